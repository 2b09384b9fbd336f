/*
 * Shows the money rows of one shift, station and cashier in a grid and prints them through a
 * report. The constructor sets up the SQL and the layout without reading anything; FormInit passes
 * ShiftId and the code boxes to the query and opens it, so these must be filled first. Printing
 * does not read the grid: PrintShiftVajh hands the shift, codes and names to the shared report as
 * variables.
 */
#include "ravudu/UPos_ShiftVajh.h"

#include "core/UDM1.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFPos_ShiftVajh::TFPos_ShiftVajh(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FPos_ShiftVajh"));
    setWindowTitle(QStringLiteral("تائيديه دريافت وجه صندوقداران"));
    setLayoutDirection(Qt::RightToLeft);
    MsVajh.SetConnection(&FDM1->MSConnection1);
    // The left join keeps a row whose account code has no match in Accounting_Code; its name is
    // then null.
    MsVajh.SetSQL(QStringLiteral(
        "SELECT v.Cs_AccCode, btrim(a.Acc_Name) AS Acc_Name, v.SysAmountGetVajh, v.HandyPayToChr, v.HandyGetAzChr, "
        "v.SysAmountPayVajh, v.SysFinalValue, v.ChrRealVajh, v.DiffValue FROM dbo.Pos_ShiftVajh v "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.Cs_AccCode "
        "WHERE v.PSh_HID = CAST(:ShID AS integer) AND v.Ch_Code = CAST(:ChCode AS text) AND v.Chr_Code = CAST(:ChrCode AS text) "
        "ORDER BY v.Cs_AccCode"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    const auto box = [this, head](const QString& caption, const char* name) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setReadOnly(true);
        head->addRow(caption, e);
        return e;
    };
    E_ChCode = box(QStringLiteral("کد صندوق :"), "E_ChCode");
    E_ChName = box(QStringLiteral("نام صندوق :"), "E_ChName");
    E_ChrCode = box(QStringLiteral("کد صندوقدار :"), "E_ChrCode");
    E_ChrName = box(QStringLiteral("نام صندوقدار :"), "E_ChrName");
    E_Shift = box(QStringLiteral("شيفت :"), "E_Shift");
    root->addLayout(head);
    using grid::SummaryKind;
    Grid = grid::NewBoundGrid(this, "Grid", &MsVajh,
                              {{"Cs_AccCode", "کد حساب", 90, true, true}, {"Acc_Name", "نام حساب", 150, true, true},
                               {"SysAmountGetVajh", "مبلغ محاسبه شده در سيستم", 160, true, true, SummaryKind::Sum},
                               {"HandyPayToChr", "پرداخت دستی", 90, true, true}, {"HandyGetAzChr", "دریافت دستی", 90, true, true},
                               {"SysAmountPayVajh", "وجه برگشتی", 90, true, true},
                               {"SysFinalValue", "مبلغ نهايي", 100, true, true, SummaryKind::Sum},
                               {"ChrRealVajh", "مبلغ صندوقدار", 100, true, true, SummaryKind::Sum},
                               {"DiffValue", "تفاوت مبلغ", 100, true, true, SummaryKind::Sum}});
    // The footer holds the totals of the columns marked Sum; the hand-paid, hand-received and
    // returned columns have none.
    Grid->SetFooterVisible(true);
    root->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش Ctrl+P"), this), "B_Print");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "B_Back");
    buttons->addStretch();
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);
    connect(B_Print, &QPushButton::clicked, this, &TFPos_ShiftVajh::Print);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::accept);
    // A window shortcut works whichever child has the focus, so Ctrl+P also prints from within the
    // grid.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TFPos_ShiftVajh::Print);
    resize(960, 460);
}

void TFPos_ShiftVajh::FormInit()
{
    MsVajh.ParamByName(u"ShID").SetAsInteger(ShiftId);
    // The SQL compares the codes as text, where a trailing blank counts, so the boxes are trimmed
    // first.
    MsVajh.ParamByName(u"ChCode").SetAsString(E_ChCode->text().trimmed());
    MsVajh.ParamByName(u"ChrCode").SetAsString(E_ChrCode->text().trimmed());
    TryDatabase(objectName(), {}, [this] { MsVajh.Reopen(); });
}

void PrintShiftVajh(int shiftId, const QString& chCode, const QString& chrCode, const QString& chName, const QString& chrName)
{
    if (!FDM1->LoadReport(QStringLiteral("Pos_ShiftVajh.fr3")))
        return;
    // frxReport1 belongs to FDM1 and is shared, so what is set here outlives this call.
    report::Report& r = FDM1->frxReport1;
    r.SetVariable(QStringLiteral("pShiftID"), shiftId);
    r.SetVariable(QStringLiteral("pCHCode"), chCode);
    r.SetVariable(QStringLiteral("pChrCode"), chrCode);
    r.SetVariable(QStringLiteral("pChName"), chName);
    r.SetVariable(QStringLiteral("pChrName"), chrName);
    // The preview has to block, as it opens over a dialog that is itself modal. The previous
    // setting is put back afterwards so that other users of the shared report keep theirs.
    const bool modal = r.PreviewSettings().modal;
    r.PreviewSettings().modal = true;
    FDM1->ShowMyReport(true, false);
    r.PreviewSettings().modal = modal;
}

void TFPos_ShiftVajh::Print()
{
    PrintShiftVajh(ShiftId, E_ChCode->text(), E_ChrCode->text(), E_ChName->text(), E_ChrName->text());
}

void TFPos_ShiftVajh::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come again, for instance after hiding; centring once leaves the window
    // where the user has moved it.
    if (!shown_) {
        shown_ = true;
        ui::CentreInWorkArea(this);
    }
}

void TFPos_ShiftVajh::keyPressEvent(QKeyEvent* e)
{
    // QDialog's own Esc would reject; here it ends with the same accepted result as the back
    // button.
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
