/*
 * Builds the ledger statement of one cashier's account by configuring the shared account report
 * frame and replacing some of its handlers. Control runs from the chooser to the period panel and
 * then to the computation: SelectCashier shows the list, ChooseCashier copies the picked account
 * code and name into the labels and opens the period, and StatementCompute runs the frame's
 * Compute. The labels are the shared state: L_AccCode shows whether a cashier has been picked, and
 * AzLb whether a period start has been set. Each missing step sends the user back to the panel
 * that supplies it.
 */
#include "ravudu/URepSoratHesabCashier.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fixed description handed to the frame's constructor. Level 4 is the only entry in the chain,
// and the same 4 is the key under which ChooseCashier looks up the frame's code and name labels,
// so the two must change together.
TLedgerKind cashierKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepSoratHesabCashier"), .caption = QStringLiteral("صورتحساب صندوقدار"), .level = 4,
                  .chain = {4}, .function = QStringLiteral("usp_RepTafzil"), .resultTable = QStringLiteral("RepBillCashier")};
    k.searchEdits = k.selectedSums = true;
    // The trailing 1 of the F2 entry is the command id that OwnCommand compares with before
    // opening the chooser.
    k.keys = {{Qt::Key_F3, QStringLiteral("F3 = تغيير پارامترهاي گزارش"), TLedgerKey::Period},
              {Qt::Key_F2, QStringLiteral(" F2 = انتخاب طرف حساب"), TLedgerKey::Own, 1}};
    k.report = QStringLiteral("RepBillCashier");
    k.reportQuery = QStringLiteral("Tafzil");
    k.pCode = QStringLiteral("TafzilCode");
    k.pMode = QStringLiteral("S_Kind");
    k.pSet = QStringLiteral("S_Type");
    k.tFrom = QStringLiteral("AzDate");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("TName");
    k.tCode = QStringLiteral("TCode");
    k.exportWord = QStringLiteral("صورت حساب ");
    // Each caption names what its mode filters, in the ledgers' numbering: 1 the final
    // vouchers, 2 the balanced ones.
    k.modeCaptions = {QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سند هاي قطعي"), QStringLiteral("فقط سندهاي تراز")};
    return k;
}

} // namespace

TFRepSoratHesabCashier::TFRepSoratHesabCashier(QWidget* owner) : TFAccountReport(cashierKind(), owner)
{
    // The frame's account and shown boxes are hidden because the account comes only from the
    // chooser, through the "who" box built below.
    AccountsBox->hide();
    ShownBox->hide();
    // Every voucher line of the account counts, the closing vouchers' too.
    chkWithCloseSanad->setChecked(true);

    auto* who = new QGroupBox(QStringLiteral("  مشخصات صندوقدار  "), this);
    auto* wg = new QGridLayout(who);
    L_AccCode = ui::FramedLabel(who, "L_AccCode", 110);
    L_Name = ui::FramedLabel(who, "L_Name", 240);
    wg->addWidget(new QLabel(QStringLiteral("کد حساب :"), who), 0, 0);
    wg->addWidget(L_AccCode, 0, 1);
    wg->addWidget(new QLabel(QStringLiteral("صندوقدارشرکت :"), who), 0, 2);
    wg->addWidget(L_Name, 0, 3);
    wg->setColumnStretch(3, 1);
    // The filter lets eventFilter catch a double click on either label and reopen the chooser.
    for (QLabel* l : {L_AccCode, L_Name})
        l->installEventFilter(this);
    TopBar->insertWidget(0, who, 1);

    // The frame's own connections from these three senders to this window are dropped first;
    // otherwise its handler would run beside the new one, and a click on BitBtn1 could accept a
    // period that Accept refuses.
    disconnect(Grid1, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(Grid1, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabCashier::ViewVoucher);
    disconnect(BitBtn3, &QPushButton::clicked, this, nullptr);
    connect(BitBtn3, &QPushButton::clicked, this, &TFRepSoratHesabCashier::StatementCompute);
    disconnect(BitBtn1, &QPushButton::clicked, this, nullptr);
    connect(BitBtn1, &QPushButton::clicked, this, &TFRepSoratHesabCashier::Accept);
    BitBtn3->setText(QStringLiteral("محاسبه مقادیر F5"));

    MsCashier.SetConnection(&FDM1->MSConnection1);
    // ChooseCashier reads Chr_AccCode and Chr_Name from this result, and the chooser's grid shows
    // all four columns, so a column removed here breaks both.
    MsCashier.SetSQL(QStringLiteral("SELECT Chr_AccCode, Chr_Famil, Chr_Name, Chr_Code FROM dbo.Cashier "
                                    "WHERE Chr_Kind = 'P' AND Chr_IsActive ORDER BY Chr_Famil, Chr_Code"));
    chooser_ = TStatementChooser::Make(this, "P_Cashier", QStringLiteral("انتخاب صندوقدار"), QStringLiteral("نام صندوقدار :"),
                                       QStringLiteral("کد صندوقدار :"), &MsCashier, QStringLiteral("Chr_Name"), QStringLiteral("Chr_Code"),
                                       {{QStringLiteral("Chr_Code"), QStringLiteral("کد صندوقدار"), 90, true, true},
                                        {QStringLiteral("Chr_Name"), QStringLiteral("نام صندوقدار"), 120, true, true},
                                        {QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوادگي"), 140, true, true},
                                        {QStringLiteral("Chr_AccCode"), QStringLiteral("کد حسابداري"), 100, true, true}});
    chooser_.clearOnDelete = true;
    // The public pointers are second names for the chooser's widgets, so they can be set, and
    // their signals connected, only after Make has returned.
    P_Cashier = chooser_.panel;
    E_Name = chooser_.name;
    E_Code = chooser_.code;
    cxGrid2 = chooser_.grid;
    B_Choose = chooser_.choose;
    B_ChooserBack = chooser_.back;
    P_Cashier->resize(520, 420);
    connect(B_Choose, &QPushButton::clicked, this, &TFRepSoratHesabCashier::ChooseCashier);
    connect(B_ChooserBack, &QPushButton::clicked, this, &TFRepSoratHesabCashier::hideChooser);
    connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabCashier::ChooseCashier);
    // Opening the list goes through TryDatabase. ChooseCashier tests Active as well as IsEmpty, so
    // a list that did not open is answered like an empty one.
    TryDatabase(objectName(), {}, [this] { MsCashier.Open(); });
    resize(1000, 640);
}

void TFRepSoratHesabCashier::OpenStart() { SelectCashier(); }

// The period panel is put away before the chooser appears, and the chooser is centred and reset on
// every entry, whether it comes from F2, a double click on a label or a computation without a
// cashier.
void TFRepSoratHesabCashier::SelectCashier()
{
    entered_ = true;
    hidePanel(PSearchOption, false);
    showPanel(P_Cashier);
    centreChooser();
    chooser_.Reset(&MsCashier);
}

void TFRepSoratHesabCashier::hideChooser()
{
    hidePanel(P_Cashier, true);
    BitBtn5->setFocus();
}

void TFRepSoratHesabCashier::centreChooser() { chooser_.Centre(); }

void TFRepSoratHesabCashier::resizeEvent(QResizeEvent* e)
{
    TFAccountReport::resizeEvent(e);
    // Centred again after the frame has handled the new size, so the chooser follows the window.
    centreChooser();
}

void TFRepSoratHesabCashier::ChooseCashier()
{
    if (!MsCashier.Active() || MsCashier.IsEmpty()) {
        ShowMsg(kMsgCashierStatementEmptyList);
        hideChooser();
        return;
    }
    const QString code = MsCashier.FieldByName(u"Chr_AccCode").AsString().trimmed();
    const QString name = MsCashier.FieldByName(u"Chr_Name").AsString().trimmed();
    L_AccCode->setText(code);
    L_Name->setText(name);
    // The frame's level 4 labels get the same values as the visible ones; writing only one pair
    // would let the heading and the frame's account differ.
    LbCode.value(4)->setText(code);
    LbName.value(4)->setText(name);
    hidePanel(P_Cashier, false);
    OpenPeriod();
}

void TFRepSoratHesabCashier::Accept()
{
    const QString from = AzEdit->text().trimmed(), to = TaEdit->text().trimmed();
    // The order is tested only when both dates are valid; otherwise BitBtn1Click gets the input as
    // it is. From 1403/02/10 to 1403/02/01 stops here with the focus on the start, while two equal
    // dates pass.
    if (IsValidFarsiDate(from) && IsValidFarsiDate(to) && WholeFarsiDate(from) > WholeFarsiDate(to)) {
        ShowMsg(kMsgCashierStatementOrder);
        AzEdit->setFocus();
        return;
    }
    BitBtn1Click();
}

void TFRepSoratHesabCashier::StatementCompute()
{
    if (L_AccCode->text().trimmed().isEmpty()) {
        ShowMsg(kMsgCashierStatementNone);
        SelectCashier();
        return;
    }
    // The start is read from the accepted period's label AzLb, not from the edit box AzEdit.
    if (!IsValidFarsiDate(AzLb->text().trimmed())) {
        ShowMsg(kMsgCashierStatementNoStart);
        OpenPeriod();
        return;
    }
    Compute();
    Grid1->setFocus();
}

void TFRepSoratHesabCashier::ViewVoucher()
{
    // No voucher behind a line numbered 0.
    if (!Result.Active() || Result.IsEmpty() || Result.FieldByName(u"M_Num").AsInteger() == 0)
        return;
    OpenVoucher();
}

void TFRepSoratHesabCashier::OwnCommand(int id)
{
    if (id == 1)
        SelectCashier();
}

void TFRepSoratHesabCashier::keyPressEvent(QKeyEvent* e)
{
    // While the chooser is open, keys skip the frame's handler and go straight to TQxForm, so F5
    // and the frame's shortcuts do not act behind it.
    if (P_Cashier->isVisible()) {
        if (e->key() == Qt::Key_Escape) {
            hideChooser();
            return;
        }
        TQxForm::keyPressEvent(e);
        return;
    }
    // F5 computes only with the options panel closed; with it open the key goes on to the frame.
    if (!PSearchOption->isVisible() && e->key() == Qt::Key_F5) {
        StatementCompute();
        return;
    }
    TFAccountReport::keyPressEvent(e);
}

bool TFRepSoratHesabCashier::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == L_AccCode || o == L_Name)) {
        SelectCashier();
        return true;
    }
    if (chooser_.Key(o, e, [this] { ChooseCashier(); }))
        return true;
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only the plus of the numeric keypad opens the voucher; the one on the main keyboard
        // carries no keypad modifier and passes on.
        if (o == Grid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            ViewVoucher();
            return true;
        }
    }
    return TFAccountReport::eventFilter(o, e);
}

void RegisterCashierStatement() { RegisterScreen<TFRepSoratHesabCashier>(QStringLiteral("TFRepSoratHesabCashier")); }
