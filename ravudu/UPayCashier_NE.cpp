/*
 * Records one manual payment to a cashier or receipt from one, with its shift, cash box, account,
 * amount and description. The constructor prepares the queries and wiring, the first showEvent
 * opens the lists, and LoadShifts rereads the open shifts as the date changes. The saving commands
 * meet in SaveCashierPayment, which runs CheckCashierPayment, issues the document, prints if asked
 * and closes the dialog as accepted. The index of Cb_Kind drives the side caption, the proposed
 * description, the stored letter and the printed title, so its two entries must keep their order.
 */
#include "ravudu/UPayCashier_NE.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Placement.h"
#include "ravudu/UShiftTexts.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One movement, posted at once; 100 recorded.
const TOperation kSabteCashierPayment{
    .procedure = QStringLiteral("Sabte_CashierPayment;1"),
    .args = {"PSh_HID", "ch_code", "chr_Code", "PayKind", "PayDesc", "PayValue", "AccCodeTaraf", "sg_NuSanad"},
    .changes = {QStringLiteral("CashierPeymant")},
};

}  // namespace

// Builds the form without reading the database: the queries get their connection and text here and
// are opened in showEvent, once the account filter's parameter is known.
TFPayCashier_NE::TFPayCashier_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FPayCashier_NE"));
    setWindowTitle(QStringLiteral("دریافت و پرداخت وجه دستی به صندوقدار"));
    setLayoutDirection(Qt::RightToLeft);
    for (db::Query* q : {&MsShift, &MsCash, &MsCashier, &MsAcc})
        q->SetConnection(&FDM1->MSConnection1);
    // The open shifts of the day, newest description first.
    MsShift.SetSQL(QStringLiteral(
        "SELECT h.PSh_ID, h.PSh_Desc, d.PS_DName FROM dbo.Pos_ShiftH h JOIN dbo.D_Pos_Schedule d ON d.Row_Id = h.PS_DRowID "
        "WHERE h.ShiftDate = :Day AND h.CloseAtDate IS NULL ORDER BY h.PSh_Desc DESC, h.PSh_ID DESC"));
    MsCash.SetSQL(QStringLiteral("SELECT Ch_Code, Ch_Name FROM dbo.Cash ORDER BY Ch_Code"));
    MsCashier.SetSQL(QStringLiteral("SELECT Chr_Code, Chr_Name, Chr_Famil FROM dbo.Cashier ORDER BY Chr_Famil, Chr_Code"));
    // The cash accounts right under the cash-box heading that the user may see.
    MsAcc.SetSQL(QStringLiteral(
        "SELECT a.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, a.Has_Child FROM dbo.Accounting_Code a "
        "WHERE a.P_Code = (SELECT c.Acc_Sandogh FROM dbo.AutoCode c WHERE c.R_ID = 1) AND NOT a.Has_Child "
        "AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), a.Acc_Code) ORDER BY a.Acc_Code"));

    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* day = new QHBoxLayout;
    B_NextDay = ui::Named(new QToolButton(this), "B_NextDay");
    B_NextDay->setText(QStringLiteral("›"));
    E_Date = ui::Named(new ui::SolarDateEdit(this), "E_Date");
    B_PrevDay = ui::Named(new QToolButton(this), "B_PrevDay");
    B_PrevDay->setText(QStringLiteral("‹"));
    // Right to left: the previous day on the right, the next on the left.
    day->addWidget(B_PrevDay);
    day->addWidget(E_Date);
    day->addWidget(B_NextDay);
    day->addStretch();
    form->addRow(QStringLiteral("تاریخ :"), day);
    Cb_Shift = ui::Named(new ui::LookupBox(this), "Cb_Shift");
    Cb_Shift->SetListSource(&MsShift, QStringLiteral("PSh_ID"), QStringLiteral("PS_DName"),
                            {{QStringLiteral("PS_DName"), QStringLiteral("نام شیفت")},
                             {QStringLiteral("PSh_Desc"), QStringLiteral("شرح شیفت")},
                             {QStringLiteral("PSh_ID"), QStringLiteral("کد شیفت")}});
    form->addRow(QStringLiteral("شیفت :"), Cb_Shift);
    Cb_Cash = ui::Named(new ui::LookupBox(this), "Cb_Cash");
    Cb_Cash->SetListSource(&MsCash, QStringLiteral("Ch_Code"), QStringLiteral("Ch_Name"),
                           {{QStringLiteral("Ch_Name"), QStringLiteral("نام صندوق")}, {QStringLiteral("Ch_Code"), QStringLiteral("كد صندوق")}});
    form->addRow(QStringLiteral("صندوق :"), Cb_Cash);
    Cb_Cashier = ui::Named(new ui::LookupBox(this), "Cb_Cashier");
    Cb_Cashier->SetListSource(&MsCashier, QStringLiteral("Chr_Code"), QStringLiteral("Chr_Famil"),
                              {{QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوادگي صندوقدار")},
                               {QStringLiteral("Chr_Name"), QStringLiteral("نام صندوقدار")},
                               {QStringLiteral("Chr_Code"), QStringLiteral("كد صندوقدار")}});
    form->addRow(QStringLiteral("صندوقدار :"), Cb_Cashier);
    Cb_Kind = ui::Named(new QComboBox(this), "Cb_Kind");
    // Index 0 is a payment and index 1 a receipt. The code tests the index and not the text, so
    // the captions may change but not their order.
    Cb_Kind->addItems({QStringLiteral("  پـرداخـت وجه"), QStringLiteral("  دریـافـت وجه")});
    form->addRow(QStringLiteral("نوع :"), Cb_Kind);
    auto* acc = new QHBoxLayout;
    Cb_Acc = ui::Named(new ui::LookupBox(this), "Cb_Acc");
    Cb_Acc->SetListSource(&MsAcc, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                          {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")}, {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    L_Side = ui::Named(new QLabel(this), "L_Side");
    acc->addWidget(Cb_Acc, 1);
    acc->addWidget(L_Side);
    form->addRow(QStringLiteral("انتخاب حساب  :"), acc);
    L_AccCode = ui::Named(new QLabel(this), "L_AccCode");
    form->addRow(QStringLiteral("کد حساب :"), L_AccCode);
    E_Price = ui::Named(new ui::CurrencyEdit(this), "E_Price");
    E_Price->SetSuffix(QStringLiteral("ريال"));
    form->addRow(QStringLiteral("مبلغ :"), E_Price);
    E_Desc = ui::Named(new QLineEdit(this), "E_Desc");
    // The limit also cuts text set by the program, so a proposal with a long cashier or account
    // name ends at 240 characters.
    E_Desc->setMaxLength(240);
    E_Desc->setMinimumWidth(420);
    form->addRow(QStringLiteral("شرح :"), E_Desc);
    root->addLayout(form);

    auto* buttons = new QHBoxLayout;
    B_Save = ui::Named(new QToolButton(this), "B_Save");
    B_Save->setText(QStringLiteral("ثبت   Ctrl+S"));
    // A click on the button itself saves, and its arrow opens the two other ways of saving.
    B_Save->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(B_Save);
    // The key named in the caption is plain text. The shortcut itself is bound below, and giving
    // this action the same key as well would make Ctrl+P ambiguous in Qt, so that neither would
    // fire normally.
    A_SavePrint = menu->addAction(QStringLiteral("ثبت همراه با چاپ    Ctrl+P"), this, &TFPayCashier_NE::SaveAndPrint);
    A_SaveInto = menu->addAction(QStringLiteral("ثبت  در شماره سند مورد نظر  "), this, &TFPayCashier_NE::SaveIntoVoucher);
    B_Save->setMenu(menu);
    connect(B_Save, &QToolButton::clicked, this, &TFPayCashier_NE::Save);
    B_Back = ui::Named(new QToolButton(this), "B_Back");
    B_Back->setText(QStringLiteral("بازگشت    Esc "));
    connect(B_Back, &QToolButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(B_Save);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    // Binds a key sequence to a method for the whole dialog, whichever of its boxes has the focus.
    const auto key = [this](const QKeySequence& k, void (TFPayCashier_NE::*slot)()) {
        auto* s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_S), &TFPayCashier_NE::Save);
    key(QKeySequence(Qt::CTRL | Qt::Key_P), &TFPayCashier_NE::SaveAndPrint);
    key(QKeySequence(Qt::SHIFT | Qt::Key_S), &TFPayCashier_NE::SaveIntoVoucher);

    connect(B_PrevDay, &QToolButton::clicked, this, [this] { moveDay(-1); });
    connect(B_NextDay, &QToolButton::clicked, this, [this] { moveDay(1); });
    // Rereads the shifts on each change that leaves a valid date, whether typed or set by the
    // program. This is how the day buttons refresh the list, as moveDay itself does no loading.
    // Half-typed dates are passed over.
    connect(E_Date, &QLineEdit::textChanged, this, [this] {
        if (E_Date->IsValid())
            LoadShifts();
    });
    // Leaving the box with a bad date gives the message and then loads with no valid day, which
    // takes the former day's shifts out of the list. The visibility test keeps the message away
    // while the dialog is not on screen.
    connect(E_Date, &QLineEdit::editingFinished, this, [this] {
        if (!E_Date->IsValid() && isVisible()) {
            ShowMsg(QStringLiteral("تاريخ را بدرستي انتخاب نمائيد."));
            LoadShifts();
        }
    });
    // Three signals keep the code label in step with the account. The two that report a choice
    // also move on to the amount; currentIndexChanged further down just updates the label, because
    // it also fires on changes made by the program, where moving the focus would disturb the user.
    connect(Cb_Acc, &ui::LookupBox::Chosen, this, [this] {
        L_AccCode->setText(Cb_Acc->KeyValue().toString());
        if (isVisible())
            E_Price->setFocus();
    });
    connect(Cb_Acc, qOverload<int>(&QComboBox::activated), this, [this] {
        L_AccCode->setText(Cb_Acc->KeyValue().toString());
        E_Price->setFocus();
    });
    connect(Cb_Kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { sideCaption(); });
    connect(Cb_Acc, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { L_AccCode->setText(Cb_Acc->KeyValue().toString()); });
    // Every input box is watched by eventFilter, which handles Enter and the proposed description.
    // A new box needs adding here and a branch there to join the Enter walk.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Date, Cb_Shift, Cb_Cash, Cb_Cashier, Cb_Kind, Cb_Acc, E_Price, E_Desc})
        w->installEventFilter(this);
    // Sets the first caption by hand: the combo box took index 0 when its items were added, before
    // the signal was connected.
    sideCaption();
}

// Does its work on the first show only. A later show event, such as after hiding the dialog,
// leaves the entered values alone.
void TFPayCashier_NE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    ui::CentreInWorkArea(this);
    Cb_Kind->setCurrentIndex(0);
    // The parameter must be set before MsAcc is opened, as the query keeps just the accounts that
    // dbo.IsVisible accepts for this value.
    MsAcc.ParamByName(u"ViAcc").SetAsString(Session().VisAcc);
    // Each query is reopened before its box reloads, since the box takes its rows from the query.
    // The result is not tested, so after a database error the dialog still opens, and the checks
    // before saving stop an entry with missing choices.
    TryDatabase(objectName(), {}, [this] {
        MsCash.Reopen();
        MsCashier.Reopen();
        MsAcc.Reopen();
        Cb_Cash->Reload();
        Cb_Cashier->Reload();
        Cb_Acc->Reload();
    });
    // Setting the date already loads the shifts through textChanged if the text changes. The
    // direct call below covers the case where it does not.
    E_Date->SetDate(DateToFarsiStr(QDate::currentDate()));
    LoadShifts();
    Cb_Cash->setFocus();
}

// Reads the open shifts of the chosen day into Cb_Shift. For an invalid date it asks for the first
// day of 1900, so that shifts of the last valid day do not stay on offer under a date they do not
// belong to.
void TFPayCashier_NE::LoadShifts()
{
    const bool valid = E_Date->IsValid();
    MsShift.ParamByName(u"Day").SetAsDate(valid ? FarsiStrToDate(E_Date->Date()) : QDate(1900, 1, 1));
    TryDatabase(objectName(), {}, [this] {
        MsShift.Reopen();
        Cb_Shift->Reload();
    });
    // A single open shift is chosen for the user, unless the box already has a choice. With two or
    // more the box is left as it is, and CheckCashierPayment asks for a shift if none is chosen.
    if (!Cb_Shift->HasChoice() && MsShift.RecordCount() == 1)
        Cb_Shift->setCurrentIndex(0);
}

// Steps the date by whole days through QDate, so month and year ends need no care here. From an
// invalid date it counts from today: the previous-day button then gives yesterday.
void TFPayCashier_NE::moveDay(int days)
{
    const QDate d = E_Date->IsValid() ? FarsiStrToDate(E_Date->Date()) : QDate::currentDate();
    E_Date->SetDate(DateToFarsiStr(d.addDays(days)));
}

// Shows which side the chosen account takes. A receipt from the cashier brings money into the
// account, which is debited (index 1); a payment to the cashier credits it.
void TFPayCashier_NE::sideCaption()
{
    L_Side->setText(Cb_Kind->currentIndex() == 1 ? QStringLiteral("بدهکار") : QStringLiteral("بستانکار"));
}

// Writes a description from the cashier, account and date now in the boxes, replacing the text
// that was there. The direction follows the kind: a receipt reads from cashier to account, a
// payment from account to cashier. A box still empty leaves a gap in the sentence.
void TFPayCashier_NE::proposeDescription()
{
    const QString cashier = Cb_Cashier->currentText().trimmed();
    const QString account = Cb_Acc->currentText().trimmed();
    const QString day = E_Date->Date();
    if (Cb_Kind->currentIndex() == 1)
        E_Desc->setText(QStringLiteral("دریافت وجه دستی از صندوقدار ") + cashier + QStringLiteral(" به  ") + account +
                        QStringLiteral(" در تاريخ (") + day + QStringLiteral(")"));
    else
        E_Desc->setText(QStringLiteral(" پرداخت وجه دستی از  ") + account + QStringLiteral(" به صندوقدار  ") + cashier +
                        QStringLiteral(" در تاريخ (") + day + QStringLiteral(")"));
}

// Tests the form before posting and stops at the first failure, so the user gets one message and
// the focus on the box concerned. The local checks come first and the database is asked last, when
// all three keys of its question are known to be chosen.
bool TFPayCashier_NE::CheckCashierPayment()
{
    // Shows the message, moves the focus and returns false, so each check can refuse in one
    // statement. With open set it also drops down the list of a lookup box, provided the dialog is
    // visible.
    const auto refuse = [this](QWidget* box, const QString& text, bool open = false) {
        ShowMsg(text);
        if (box) {
            box->setFocus();
            if (open && isVisible())
                if (auto* l = qobject_cast<ui::LookupBox*>(box))
                    l->DropDown();
        }
        return false;
    };
    // An empty shift list is told apart from a shift not chosen: here the day itself has to
    // change, so the focus goes to the date.
    if (MsShift.IsEmpty())
        return refuse(E_Date, kMsgNoOpenShiftOnDay);
    if (!Cb_Shift->HasChoice())
        return refuse(Cb_Shift, QStringLiteral("شیفت مورد نظر را انتخاب نمائید"), true);
    if (!Cb_Cash->HasChoice())
        return refuse(Cb_Cash, QStringLiteral("صندوق مورد نظر را انتخاب نمائید"), true);
    if (!Cb_Cashier->HasChoice())
        return refuse(Cb_Cashier, QStringLiteral("صندوقدار مورد نظر را انتخاب نمائید"), true);
    if (!Cb_Acc->HasChoice())
        return refuse(Cb_Acc, QStringLiteral("حساب مورد نظر را انتخاب نمائید"), true);
    // TryValue gives no value when the box holds no usable amount, which is refused together with
    // zero and negative amounts. SaveCashierPayment relies on this when it later takes Value
    // directly.
    const std::optional<Currency> amount = E_Price->TryValue();
    if (!amount || amount->Raw() <= 0)
        return refuse(E_Price, QStringLiteral("مقدار وجه را تعیین نمائید"));
    if (E_Desc->text().trimmed().isEmpty())
        return refuse(E_Desc, QStringLiteral("شرح وجه را وارد نمائید"));
    // Asks whether this shift, cash box and cashier together already have a row in Pos_ShiftVajh;
    // another cashier's row in the same shift does not count. A failed read also refuses the save,
    // so the initial false is never taken for an answer. EXISTS gives exactly one row, which is
    // why first() can be used without a test.
    bool declared = false;
    if (!TryDatabase(objectName(), {}, [&] {
            declared = FDM1->MSConnection1
                           .Execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Pos_ShiftVajh v WHERE v.PSh_HID = $1 "
                                                   "AND v.Ch_Code = $2 AND v.Chr_Code = $3)"),
                                    {Cb_Shift->KeyValue(), Cb_Cash->KeyValue(), Cb_Cashier->KeyValue()})
                           .rows.first().first().toBool();
        }))
        return false;
    if (declared)
        return refuse(E_Date, kMsgPayCashierShiftDeclared);
    return true;
}

// The common path of saving: checks, issues the document, and on success prints if asked and
// closes. It returns false when it is already running or the checks refuse, otherwise whether the
// issue succeeded.
bool TFPayCashier_NE::SaveCashierPayment(int voucher, bool print)
{
    // Messages shown during a save run their own event loop, so a second save command could arrive
    // before the first has ended. The flag turns it away, and one movement is not posted twice.
    if (saving_)
        return false;
    saving_ = true;
    // Clears the flag on every way out, early returns and exceptions included. Without it a
    // refused check would leave the dialog unable to save again.
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{saving_};
    if (!CheckCashierPayment())
        return false;
    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.call = kSabteCashierPayment;
    // The procedure's own refusals and their messages. Code -12 can still come after
    // CheckCashierPayment has passed, as another station may close the shift between that read and
    // the posting.
    d.outcomes = {{.code = -12, .text = QStringLiteral("برای شیفت مورد نظر اختتامیه صادر شده است.")},
                  {.code = -11, .text = QStringLiteral("کد حسابداری صندوقدار صحیح نمی باشد.")},
                  {.code = -10, .text = kMsgPayCashierFailed}};
    d.failure = kMsgPayCashierFailed;
    d.error = kMsgIssueDatabaseError;
    d.success = [](const TIssueResult&) { return QStringLiteral("ثبت وجه با موفقیت انجام شد."); };
    // Runs once the movement is issued. Printing comes before accept, as Print reads its texts
    // from the boxes of this dialog while it is still open.
    d.issued = [this, print](const TIssueResult&) {
        if (print)
            Print();
        accept();
    };
    // The names must match the argument names of kSabteCashierPayment. PayKind is stored as a
    // letter: index 1 gives D and index 0 gives P, the same letters the list's query filters by,
    // so a receipt saved here appears there under kind 2.
    const TRecord rec{{QStringLiteral("PSh_HID"), Cb_Shift->KeyValue()},
                      {QStringLiteral("ch_code"), Cb_Cash->KeyValue()},
                      {QStringLiteral("chr_Code"), Cb_Cashier->KeyValue()},
                      {QStringLiteral("PayKind"), Cb_Kind->currentIndex() == 1 ? QStringLiteral("D") : QStringLiteral("P")},
                      {QStringLiteral("PayDesc"), E_Desc->text().trimmed()},
                      {QStringLiteral("PayValue"), QVariant::fromValue(E_Price->Value())},
                      {QStringLiteral("AccCodeTaraf"), Cb_Acc->KeyValue()},
                      {QStringLiteral("sg_NuSanad"), voucher}};
    return IssueDocument(d, rec).Ok();
}

// Asks for the voucher number first, then saves and prints. An empty answer means no voucher was
// chosen, and nothing is posted; the form's own checks come after the question.
void TFPayCashier_NE::SaveIntoVoucher()
{
    const std::optional<int> voucher = ChooseIssueVoucher(TVoucherChoice::Ask, this, QDate::currentDate(), {});
    if (!voucher)
        return;
    SaveCashierPayment(*voucher, true);
}

// Fills the slip from the boxes as they stand. If the report cannot be loaded it returns quietly:
// the movement is already recorded, and the caller goes on to close the dialog.
void TFPayCashier_NE::Print()
{
    if (!FDM1->LoadReport(QStringLiteral("RepPayCashier.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    const bool receipt = Cb_Kind->currentIndex() == 1;
    // The object names must match those inside RepPayCashier.fr3 letter for letter, including the
    // unusual capitals of MTYpe.
    r.SetObjectText(QStringLiteral("MCash"), Cb_Cash->currentText());
    r.SetObjectText(QStringLiteral("MCashier"), Cb_Cashier->currentText());
    r.SetObjectText(QStringLiteral("MPrice"), RialText(E_Price->Value()));
    r.SetObjectText(QStringLiteral("MDate"), QStringLiteral("شيفت ") + Cb_Shift->currentText() + QStringLiteral(" در تاريخ ") +
                                                  E_Date->Date());
    r.SetObjectText(QStringLiteral("MDesc"), E_Desc->text().trimmed());
    r.SetObjectText(QStringLiteral("MTYpe"), receipt ? QStringLiteral("دریافت وجه از صندوقدار")
                                                     : QStringLiteral("پرداخت وجه به صندوقدار"));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Sees the events of the watched boxes before they do. Returning true consumes the Enter key, so
// neither the box nor the dialog acts on it again; all other events go on to the base class.
bool TFPayCashier_NE::eventFilter(QObject* o, QEvent* e)
{
    // Entering the description proposes it; the focus coming back with the window (after
    // a message) keeps what is there.
    if (e->type() == QEvent::FocusIn && o == E_Desc) {
        // The popup reason is left out for the same purpose: closing the box's context menu
        // returns the focus to it and must not overwrite a description typed by hand.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            proposeDescription();
    }
    if (e->type() == QEvent::FocusOut && o == Cb_Kind)
        sideCaption();
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == E_Date) {
                Cb_Shift->setFocus();
                return true;
            }
            if (o == Cb_Shift) {
                Cb_Cash->setFocus();
                return true;
            }
            if (o == Cb_Cash) {
                Cb_Kind->setFocus();
                return true;
            }
            if (o == Cb_Cashier) {
                Cb_Kind->setFocus();
                return true;
            }
            // The caption is refreshed before moving on, and the account list opens at once so
            // that the keyboard user can choose without another key.
            if (o == Cb_Kind) {
                sideCaption();
                Cb_Acc->setFocus();
                Cb_Acc->DropDown();
                return true;
            }
            if (o == Cb_Acc) {
                // Brings the code label up to date here as well, in case Enter leaves the box
                // without a selection signal.
                L_AccCode->setText(Cb_Acc->KeyValue().toString());
                E_Price->setFocus();
                return true;
            }
            if (o == E_Price) {
                E_Desc->setFocus();
                return true;
            }
            // The description ends the walk, so Enter in it saves without printing.
            if (o == E_Desc) {
                Save();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Receives the keys that the focused box and the event filter left unhandled. Esc rejects the
// dialog, so the list that opened it does not reread.
void TFPayCashier_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;   // no default button: Enter walks the form
    QDialog::keyPressEvent(e);
}
