/*
 * Shows issued reconciliation documents over the operations of the focused one, and voids a
 * document through a stored procedure. Moving in or opening MsDocs calls showOperations, which
 * runs MsOps again for the current ID_VB, so the lower grid follows the upper. VoidDocument passes
 * its checks in turn, runs the procedure and calls Refresh, which reopens the documents and tries
 * to return to the number that was focused.
 */
#include "treasury/UViewBankVerify.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UYearRule.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kWho = QStringLiteral("FViewBankVerify");
}

// Defined outside the unnamed namespace because the header declares it extern. Both tables are
// named as changed, since the void touches the document and its operations.
const TOperation kDelBankVerify{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_VB;1"),
    .args = {"Nu_VB"},
    .outcomes = {{-1, kMsgRowGoneMeanwhile}, {-2, kMsgYearClosed}},
    .errorDetail = true,
    .changes = {QStringLiteral("D_VB"), QStringLiteral("H_VB")},
};

TFViewBankVerify::TFViewBankVerify(QWidget* owner) : TQxForm(owner), MsDocs(&FDM1->MSConnection1), MsOps(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FViewBankVerify"));
    setWindowTitle(QStringLiteral("مشاهده و حذف عمليات رفع مغايرت بانکي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    EdSearch = ui::Named(new ui::DigitEdit(this), "EdSearch");
    EdSearch->setMaximumWidth(140);
    search->addWidget(EdSearch);
    search->addStretch(1);
    root->addLayout(search);

    MsDocs.SetSQL(QStringLiteral("SELECT h.ID_VB, h.Nu_VB, dbo.pdate(h.Date_VB) AS ShDate_VB, h.Desc_VB FROM dbo.H_VB h ORDER BY h.Nu_VB"));
    GridDocs = ui::Named(new grid::GridView(this), "GridDocs");
    GridDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDocs->SetDataSet(&MsDocs);
    GridDocs->SetColumns({{QStringLiteral("Nu_VB"), QStringLiteral("شماره رفع مغايرت"), 120, true, true},
                          {QStringLiteral("ShDate_VB"), QStringLiteral("تاريخ رفع مغايرات"), 120, true, true},
                          {QStringLiteral("Desc_VB"), QStringLiteral("توضيحات"), 260, true, true}});
    root->addWidget(GridDocs, 1);

    auto* ops = new QGroupBox(QStringLiteral("مشخصات موارد رفع مغايرت شده"), this);
    auto* ol = new QVBoxLayout(ops);
    // The inner join leaves out an operation whose voucher is not in HeadS, while one whose bank
    // account is unknown stays with an empty name. AutoId settles the order of operations of the
    // same date and voucher.
    MsOps.SetSQL(QStringLiteral(
        "SELECT v.AutoId, h.M_Num, v.ShDate_Sanad, v.Price_Sanad, v.Bank_ShDate, v.Bank_Sanad_Nu, v.Bank_Desc, "
        "       ltrim(a.Acc_Name) AS BankName "
        "FROM dbo.D_VB v JOIN dbo.HeadS h ON h.A_Num = v.Nu_A_Sanad LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.Acc_Bank "
        "WHERE v.H_ID = :ID_VB ORDER BY v.Date_Sanad, h.M_Num, v.AutoId"));
    GridOps = ui::Named(new grid::GridView(ops), "GridOps");
    GridOps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridOps->SetDataSet(&MsOps);
    GridOps->SetColumns({{QStringLiteral("M_Num"), QStringLiteral("شماره سند"), 80, true, true},
                         {QStringLiteral("ShDate_Sanad"), QStringLiteral("تاريخ"), 80, true, true},
                         {QStringLiteral("Price_Sanad"), QStringLiteral("مبلغ"), 110, true, true},
                         {QStringLiteral("Bank_ShDate"), QStringLiteral("تاريخ بانک"), 80, true, true},
                         {QStringLiteral("Bank_Sanad_Nu"), QStringLiteral("شماره سند بانک"), 100, true, true},
                         {QStringLiteral("Bank_Desc"), QStringLiteral("شرح"), 200, true, true},
                         {QStringLiteral("BankName"), QStringLiteral("نام بانک"), 160, true, true}});
    ol->addWidget(GridOps);
    root->addWidget(ops, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    B_Void = ui::Named(new QPushButton(QStringLiteral("ابطال رفع مغايرت"), this), "B_Void");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    buttons->addWidget(B_Void);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    // Both events are hooked before the Refresh below, so the first opening already fills the
    // lower grid.
    MsDocs.AfterScroll = [this](db::DataSet&) { showOperations(); };
    MsDocs.AfterOpen = [this](db::DataSet&) { showOperations(); };
    connect(EdSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        // An empty box or a number that is not listed leaves the focus where it is. The search
        // runs at each keystroke, so typing 125 tries 1, 12 and 125 in turn.
        if (MsDocs.Active() && !t.trimmed().isEmpty() && MsDocs.Locate(QStringLiteral("Nu_VB"), t.trimmed().toInt()))
            GridDocs->SyncSelection();
    });
    connect(B_Void, &QPushButton::clicked, this, &TFViewBankVerify::VoidDocument);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    Refresh();
    resize(900, 600);
}

void TFViewBankVerify::Refresh()
{
    // The number is copied before the query closes, because its fields cannot be read afterwards.
    // An empty or closed list gives an invalid value, and no row is looked for.
    const QVariant at = MsDocs.Active() && !MsDocs.IsEmpty() ? MsDocs.FieldByName(u"Nu_VB").Value() : QVariant();
    TryDatabase(kWho, {}, [this] {
        MsDocs.Close();
        MsDocs.Open();
    });
    // After a void the number is gone, so this finds nothing; after a plain refresh it returns to
    // the same document.
    if (at.isValid() && MsDocs.Active())
        MsDocs.Locate(QStringLiteral("Nu_VB"), at);
    GridDocs->SyncSelection();
    // Called directly as well because a failed reopening fires no AfterOpen, and the lower grid
    // would keep the old operations.
    showOperations();
}

void TFViewBankVerify::showOperations()
{
    TryDatabase(kWho, {}, [this] {
        MsOps.Close();
        // Without a focused document the id is 0, so the grid does not go on showing the
        // operations of an earlier one.
        MsOps.ParamByName(u"ID_VB").SetAsInteger(MsDocs.Active() && !MsDocs.IsEmpty() ? MsDocs.FieldByName(u"ID_VB").AsInteger() : 0);
        MsOps.Open();
    });
    GridOps->SyncSelection();
}

void TFViewBankVerify::VoidDocument()
{
    // The right is tested before anything else, so a user without it is refused even when the list
    // is empty.
    if (!UserAccess.F_BankVerification.Has(FA_Del)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MsDocs.Active() || MsDocs.IsEmpty())
        return;
    // Only Yes goes on; No, Cancel and a closed box all stop here.
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف هستيد ؟"), mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    // The year is tested after the question, and the procedure has its own answer, -2, for a year
    // that is closed when it runs.
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    // The procedure takes the document's number, not its ID_VB. The lists are read again only
    // after a success; any other outcome leaves the grids unchanged.
    if (RunOperation(kDelBankVerify, TRecord{{QStringLiteral("Nu_VB"), MsDocs.FieldByName(u"Nu_VB").AsInteger()}}, kWho).Ok())
        Refresh();
}

void TFViewBankVerify::keyPressEvent(QKeyEvent* e)
{
    // The keypad bit is ignored, but Escape together with Shift, Ctrl or Alt goes to the base
    // form.
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}
