/*
 * Lists the cash lines of one account for a station, cashier and shift, and prints the same list.
 * The caller fills the public fields first; showEvent then copies them to the labels and the query
 * and reads the lines, so fields changed while the dialog is open don't reach the grid by
 * themselves. Print relies on the grid's query only to see whether there are lines, and gives the
 * report the same SQL with values taken from the fields again.
 */
#include "ravudu/UDetailVajh.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The cash lines of the station's and cashier's invoices not yet posted in the shift that
// went to the account; the print's statement too.
const QString kCashLines = QStringLiteral(
    "SELECT v.PV_RowID, v.PV_Serial, v.PV_Desc AS PDesc, v.PV_Jary, v.PV_Place, v.PV_Barcode, "
    "coalesce(v.PV_ShDate, r.R_FDate) AS ShDate, v.PV_Price AS Price "
    "FROM dbo.H_Ravudu r JOIN dbo.Pos_Vajh v ON v.R_Id = r.R_ID "
    "WHERE v.PV_kind = 0 AND NOT r.WithSaveSanadForosh AND r.PSh_ID = CAST(:SHID AS integer) "
    "AND r.Cash_Code = CAST(:Ch_Code AS text) AND r.Cashier_Code = CAST(:Chr_Code AS text) "
    "AND v.PV_DtAcc = CAST(:DtAcc AS text) ORDER BY r.R_Nu, v.PV_RowID");

}  // namespace

// The query gets its connection and SQL here but is not opened, because the fields that fill its
// parameters are set only after construction.
TFDetailVajh::TFDetailVajh(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FDetailVajh"));
    setWindowTitle(QStringLiteral("وجوه دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    MsLines.SetConnection(&FDM1->MSConnection1);
    MsLines.SetSQL(kCashLines);
    auto* root = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    L_Station = ui::Named(new QLabel(this), "L_Station");
    L_Cashier = ui::Named(new QLabel(this), "L_Cashier");
    L_Acc = ui::Named(new QLabel(this), "L_Acc");
    head->addRow(QStringLiteral("ایستگاه فروش :"), L_Station);
    head->addRow(QStringLiteral("صندوقدار :"), L_Cashier);
    head->addRow(QStringLiteral("صندوق وجه :"), L_Acc);
    root->addLayout(head);
    Grid = grid::NewBoundGrid(this, "Grid", &MsLines,
                              {{"PDesc", "شرح", 240, true, true}, {"ShDate", "تاربخ", 90, true, true},
                               {"Price", "مبلغ", 110, true, true, grid::SummaryKind::Sum}});
    Grid->SetFooterVisible(true);
    root->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ   Ctrl+P"), this), "B_Print");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    buttons->addStretch();
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);
    connect(B_Print, &QPushButton::clicked, this, &TFDetailVajh::Print);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TFDetailVajh::Print);
    resize(560, 420);
}

// Sets the four parameters of kCashLines for the grid. Print sets the same four on the report's
// own list, so a parameter added to the SQL has to be added in both places.
void TFDetailVajh::bind(db::Query& q) const
{
    q.ParamByName(u"SHID").SetAsInteger(ShiftID);
    q.ParamByName(u"Ch_Code").SetAsString(ChCode);
    q.ParamByName(u"Chr_Code").SetAsString(ChrCode);
    q.ParamByName(u"DtAcc").SetAsString(DtAcc);
}

void TFDetailVajh::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    L_Station->setText(ChCode);
    L_Cashier->setText(ChrCode);
    L_Acc->setText(DtAcc);
    bind(MsLines);
    // Reopen reads the lines again with the new parameters each time the dialog is shown.
    // TryDatabase wraps the read under the dialog's object name.
    TryDatabase(objectName(), {}, [this] { MsLines.Reopen(); });
    ui::CentreInWorkArea(this);
}

void TFDetailVajh::Print()
{
    // Covers both a list that was never opened, as after a failed read, and one with no lines.
    if (!MsLines.Active() || MsLines.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    if (!FDM1->LoadReport(QStringLiteral("Detail_DVajh_pos.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    // The report runs the statement itself under the name Detail, so its parameters can be set
    // only after this call. The labels on screen show codes, while the printed heading shows the
    // account's and cashier's names.
    r.SetDataSetSQL(QStringLiteral("Detail"), kCashLines);
    db::ParamList& p = r.Params(QStringLiteral("Detail"));
    p.ByName(u"SHID").SetValue(ShiftID);
    p.ByName(u"Ch_Code").SetValue(ChCode);
    p.ByName(u"Chr_Code").SetValue(ChrCode);
    p.ByName(u"DtAcc").SetValue(DtAcc);
    r.SetObjectText(QStringLiteral("MAcc"), DtAccName);
    r.SetObjectText(QStringLiteral("MCashier"), ChrName);
    r.SetObjectText(QStringLiteral("Memo1"), QStringLiteral("جزئيات وجوه دريافتي صندوقدار"));
    r.SetVariable(QStringLiteral("ShowDate"), 0);
    // The report object belongs to FDM1 and is shared, so its modal setting is kept and put back
    // after the preview. The preview is made modal because this dialog is itself shown modally.
    const bool modal = r.PreviewSettings().modal;
    r.PreviewSettings().modal = true;
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    r.PreviewSettings().modal = modal;
}

void TFDetailVajh::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
