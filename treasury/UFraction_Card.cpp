/*
 * Takes an amount off a customer's card and enters it as a line of a temporary receipt.
 * ShowFractionCard fills in the document and the party and runs the dialog; Identify reads the
 * card and its database row into the fields and members that Deduct then checks. An empty card
 * number field is the shared sign that no usable card is identified. Deduct makes its checks
 * before the first write, then RunCardDeduction runs two operations in order, since the receipt
 * line quotes the number the card transaction returns. The free functions below need the shared
 * data module but no dialog.
 */
#include "treasury/UFraction_Card.h"

#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used both as the dialog's object name and as the name handed to the database and operation
// calls, so changing it changes both.
const QString kWho = QStringLiteral("FFraction_Card");
const QString kInsertFailed = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي");

} // namespace

// The card transaction: a deduction of the amount, its number out.
const TOperation kCardNewAction{
    .procedure = QStringLiteral("GCard_NewAction;1"),
    .args = {TArg("CardSN"), Const("TA_NU", 0), Const("TA_ActionKind", QStringLiteral("F")),
             Const("TA_ActionType", QStringLiteral("C")), OrNull("TA_User"), TArg("TA_Date"), TArg("TA_Value"),
             TArg("TA_Desc"), Const("TA_ParentNU", QVariant()), Const("LinkID", QVariant())},
    .outputs = {QStringLiteral("TA_NU")},
    .outcomes = {{-1, "شماره کارت معتبر نيست"},
                 {-2, "کارت غير فعال است"},
                 {-3, "مقدار شارژ کارت به اندازه مورد نياز نمي باشد"},
                 {-4, "شماره تراکنش تکراري است"}},
    .error = kInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("GCard"), QStringLiteral("GCard_TAction")},
};
// The receipt line that carries it.
const TOperation kCardLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = {TArg("V_Id"), Const("V_kind", QStringLiteral("4")), TArg("V_No"), TArg("V_Price"), TArg("V_Date"),
             TArg("V_Desc"), TArg("Ch_UserCode"), TArg("Se_Acc"), TArg("Dt_Acc")},
    .outcomes = {{-1, kMsgCardLineFailed}},
    .failure = kMsgCardLineFailed,
    .error = kInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};

// The edition is read once, here, and kept in AppName for the choice of user in Deduct. Number,
// code, name and balance cannot be typed: the first and last are filled by Identify, the other two
// by the opener, which leaves the PIN and the amount as the only input.
TFFraction_Card::TFFraction_Card(QWidget* owner)
    : QDialog(owner ? owner : ui::DialogParent()), AppName(Edition())
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Makes a left-to-right field for digits and codes inside the right-to-left dialog.
    // AlignAbsolute keeps the text at the physical right edge, since Qt otherwise mirrors left and
    // right alignment by layout direction.
    auto latin = [&](const char* name) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        return e;
    };
    Cx_SNCard = latin("Cx_SNCard");
    Cx_SNCard->setReadOnly(true);
    Cx_Code = latin("Cx_Code");
    Cx_Code->setReadOnly(true);
    Cx_Name = ui::Named(new QLineEdit(this), "Cx_Name");
    Cx_Name->setReadOnly(true);
    Cx_Name->setMinimumWidth(220);
    Cx_Mande = ui::Named(new QLabel(this), "Cx_Mande");
    Cx_Mande->setFrameShape(QFrame::Panel);
    Cx_Mande->setFrameShadow(QFrame::Sunken);
    Cx_Mande->setLayoutDirection(Qt::LeftToRight);
    Cx_Mande->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    Cx_PassUser = latin("Cx_PassUser");
    Cx_PassUser->setEchoMode(QLineEdit::Password);
    Cx_PassUser->setMaxLength(20);
    Cx_CValue = ui::Named(new ui::CurrencyEdit(this), "Cx_CValue");
    Cx_CValue->SetDecimals(0);
    Cx_CValue->setLayoutDirection(Qt::LeftToRight);
    Cx_CValue->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    form->addRow(QStringLiteral("شماره کارت :"), Cx_SNCard);
    form->addRow(QStringLiteral("کد شخص :"), Cx_Code);
    form->addRow(QStringLiteral("نام شخص :"), Cx_Name);
    form->addRow(QStringLiteral("مانده کارت :"), Cx_Mande);
    form->addRow(QStringLiteral("رمز کارت :"), Cx_PassUser);
    form->addRow(QStringLiteral("مبلغ :"), Cx_CValue);
    root->addLayout(form);
    // The panel starts hidden, and a hidden widget takes no room in a Qt layout, so the dialog is
    // sized without it.
    PProgress = new QWidget(this);
    auto* pl = new QVBoxLayout(PProgress);
    pl->addWidget(new QLabel(QStringLiteral("اطلاعات کارت در حال بروزرسانی می باشد "), PProgress));
    Progress = new QProgressBar(PProgress);
    Progress->setRange(0, 1000);
    pl->addWidget(Progress);
    PProgress->hide();
    root->addWidget(PProgress);
    auto* buttons = new QHBoxLayout;
    B_Identify = ui::Named(new QPushButton(QStringLiteral("شناسايي کارت"), this), "B_Identify");
    B_Deduct = ui::Named(new QPushButton(QStringLiteral("کسر از کارت"), this), "B_Deduct");
    B_Return = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "B_Return");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // click one of them. Enter is given its own meaning in eventFilter, so this must stay off.
    for (QPushButton* b : {B_Identify, B_Deduct, B_Return}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(B_Identify, &QPushButton::clicked, this, &TFFraction_Card::Identify);
    connect(B_Deduct, &QPushButton::clicked, this, &TFFraction_Card::Deduct);
    connect(B_Return, &QPushButton::clicked, this, &QDialog::accept);
    Cx_PassUser->installEventFilter(this);
    Cx_CValue->installEventFilter(this);
    adjustSize();
}

// Runs from its button, from Deduct when no card is identified, and again after a deduction.
// Whenever the card turns out unusable the number field ends up empty, which sends the next Deduct
// back here instead of on to a write.
void TFFraction_Card::Identify()
{
    Cx_Mande->setText(QStringLiteral("0"));
    Cx_SNCard->setText(FDM1->MyCreditCard ? FDM1->MyCreditCard->GetCardID() : QString());
    const QString serial = Cx_SNCard->text().trimmed();
    // Without a reader or a card number the field stays empty and the shown balance stays 0; no
    // message appears.
    if (serial.isEmpty())
        return;
    if (const auto k = ReadCardKind())
        SCardType = *k;
    QString status, expiry;
    bool found = false;
    // The return for an unknown serial leaves only the lambda. The status then stays empty and the
    // code falls through to the last branch below, the same way a failed query does.
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT CardType, GuyCode, LastStatus, LastValue, ExpShDate FROM dbo.GCard WHERE CardSn = :Sn"));
        q.ParamByName(u"Sn").SetAsString(serial);
        q.Open();
        if (q.IsEmpty())
            return;
        found = true;
        GuyCode = q.FieldByName(u"GuyCode").AsString().trimmed();
        MandeOFCard = q.FieldByName(u"LastValue").AsCurrency();
        SCardPayType = q.FieldByName(u"CardType").AsString().trimmed();
        status = q.FieldByName(u"LastStatus").AsString().trimmed();
        expiry = q.FieldByName(u"ExpShDate").AsString().trimmed();
    });
    // Shown before the status is judged, so a cancelled, deactivated or expired card still
    // displays its balance although its number is cleared.
    if (found)
        Cx_Mande->setText(ui::GroupDigits(ui::DropZeroFraction(MandeOFCard.ToPlainString())));
    if (status == QStringLiteral("B")) {
        ShowMsg(kMsgCardCancelled);
        Cx_SNCard->clear();
    } else if (status == QStringLiteral("D")) {
        ShowMsg(kMsgCardDeactivated);
        Cx_SNCard->clear();
    } else if (status == QStringLiteral("A")) {
        // The expiry day itself is still valid (the Solar texts sort as dates).
        if (DateToFarsiStr(sys::Clock::Today()) > expiry) {
            // An active card with an empty ExpShDate lands here too, because an empty text sorts
            // before today's date.
            ShowMsg(kMsgCardExpired);
            Cx_SNCard->clear();
        } else {
            PProgress->show();
            Progress->setValue(1000);
            PProgress->hide();
        }
    } else {
        // Reached for an unknown serial, a failed read and a status other than A, B or D. No
        // message is shown from here; the number is cleared and the remembered balance goes back
        // to 0.
        Cx_SNCard->clear();
        MandeOFCard = Currency();
    }
}

bool TFFraction_Card::pinMatches() { return CardPinMatches(Cx_PassUser->text()); }

// The checks run in a fixed order: owner, uncommitted transaction, amount, PIN, balance, card
// still present, account. The first that fails ends the attempt with nothing written. The balance
// check relies on what Identify read earlier; the procedure has its own refusal, -3, for a balance
// that no longer suffices.
void TFFraction_Card::Deduct()
{
    const QString serial = Cx_SNCard->text().trimmed();
    // With no card identified, the press only identifies it; the user sees the owner and balance
    // and has to press again to deduct.
    if (serial.isEmpty()) {
        Identify();
        return;
    }
    // A card of another person is allowed once the user confirms it. A refusal clears the number,
    // so the next attempt reads the card afresh. Both codes are compared trimmed.
    if (GuyCode != Cx_Code->text().trimmed() && !AskYesNo(kMsgCardOtherOwner)) {
        Cx_SNCard->clear();
        return;
    }
    // A failed query returns at once, so `open` being false further down means the database
    // answered that nothing is pending, not that the question went unanswered.
    bool open = false;
    if (!TryDatabase(kWho, {}, [&] {
            open = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.GCardNotCommitRec($1, NULL, NULL))"),
                                                    {serial})
                       .toBool();
        }))
        return;
    if (open) {
        ShowMsg(kMsgCardNotCommitted);
        return;
    }
    // A field without a valid value counts as 0, so an empty, a zero and a negative amount are
    // refused by the same test.
    const Currency amount = Cx_CValue->TryValue().value_or(Currency());
    if (amount <= Currency()) {
        ShowMsg(kMsgCardNoAmount);
        Cx_CValue->setFocus();
        return;
    }
    if (!pinMatches()) {
        ShowMsg(kMsgCardBadPin);
        Cx_PassUser->setFocus();
        return;
    }
    // The whole balance may be used: with 500 on the card, 500 passes and 501 is refused.
    if (MandeOFCard < amount) {
        ShowMsg(kMsgCardShort);
        return;
    }
    // The number, owner and balance date from Identify, while the PIN was just read from the card
    // now in the reader. This check ties the two together: if the cards were swapped in between,
    // the PIN of one would otherwise release the money of the other.
    if (!FDM1->MyCreditCard || FDM1->MyCreditCard->GetCardID().trimmed() != serial) {
        ShowMsg(kMsgCardChanged);
        return;
    }
    // The card's account before any transaction: a credit card's owner's account, a gift
    // card's expense; a loyalty card, or one whose kind could not be read, takes none.
    QString account;
    if (SCardType == SCK_Credit || SCardType == SCK_Gift)
        account = CardLineAccount(serial, SCardType == SCK_Gift, kWho);
    // Also reached when the account lookup failed or found nothing, since CardLineAccount returns
    // an empty text in those cases. Stopping here keeps a card transaction from being made without
    // an account for its receipt line.
    if (account.isEmpty()) {
        ShowMsg(kMsgCardNoAccount);
        return;
    }
    // Stays empty when the edition is none of those tested, or when no cashier row is open. FDM2
    // is tested before its dataset is touched, and the dataset must be active before it is asked
    // whether it is empty.
    QString user;
    const QString& edition = AppName;
    if (edition == QStringLiteral("CORVANTISEN"))
        user = Session().UserFamily;
    else if ((edition == QStringLiteral("QXPOS") || edition == QStringLiteral("RAVUDU")) && FDM2 && FDM2->TCashier.Active()
             && !FDM2->TCashier.IsEmpty())
        user = FDM2->TCashier.FieldByName(u"Chr_Famil").AsString();
    // A disabled dialog takes no clicks or keys, so a second Enter cannot start another deduction
    // while this one runs. The fields are usable again before the result is judged, so a failed
    // attempt can be corrected.
    setEnabled(false);
    const QList<TOpResult> done = RunCardDeduction({.serial = serial,
                                                    .user = user,
                                                    .date = sys::Clock::Now(),
                                                    .amount = amount,
                                                    .actionDesc = QStringLiteral("برداشت از کارت در هنگام دريافت وجه"),
                                                    .tmpVajhID = TmpVajhID,
                                                    .creditAccount = BestanCodeTarafHesab,
                                                    .debitAccount = account,
                                                    .gift = SCardType == SCK_Gift},
                                                   kWho);
    setEnabled(true);
    // Two is the number of operations in RunCardDeduction's chain; a step added there changes this
    // count too. On failure the amount and the typed PIN are left in place.
    if (!ChainDone(done, 2))
        return;
    CardTAction = done.first().out.Text(u"TA_NU");
    ShowMsg(kMsgCardDone);
    // Printing and the message come after both operations are done, and each depends on a company
    // option. Both use the number the card transaction returned.
    if (CompanyOptions().DoRepGActionFraction)
        print(CardTAction);
    if (CompanyOptions().GCard_FractionAutoSend)
        SendAutoSmsStore({.kind = 4, .partyCode = Cx_Code->text().trimmed(), .number = CardTAction});
    // Reads the card again so that the balance shown, and the one the next check uses, is that
    // after the deduction. Amount and PIN are then cleared, so another deduction needs both typed
    // anew.
    Identify();
    Cx_CValue->SetValue(Currency());
    Cx_PassUser->clear();
}

void TFFraction_Card::print(const QString& number) { PrintCardDeduction(number); }

// Takes its values ready checked: it tests neither PIN, balance nor account, so a caller has to do
// that first. The result holds the outcomes of the steps for the caller to judge, with the
// transaction number in the first one's output.
QList<TOpResult> RunCardDeduction(const TCardDeduction& d, const QString& who)
{
    const TRecord action{{QStringLiteral("CardSN"), d.serial},
                         {QStringLiteral("TA_User"), d.user},
                         {QStringLiteral("TA_Date"), d.date},
                         {QStringLiteral("TA_Value"), QVariant::fromValue(d.amount)},
                         {QStringLiteral("TA_Desc"), d.actionDesc}};
    // Description and Ch_UserCode are only placeholders here, because the number they carry does
    // not exist until the first operation has run.
    const TRecord line{{QStringLiteral("V_Id"), d.tmpVajhID},
                       {QStringLiteral("V_No"), d.serial},
                       {QStringLiteral("V_Price"), QVariant::fromValue(d.amount)},
                       {QStringLiteral("V_Date"), d.date},
                       {QStringLiteral("V_Desc"), QString()},
                       {QStringLiteral("Ch_UserCode"), QString()},
                       {QStringLiteral("Se_Acc"), d.creditAccount},
                       {QStringLiteral("Dt_Acc"), d.debitAccount}};
    // The flag is copied so that the step's function holds its own value and does not refer back
    // to `d`.
    const bool gift = d.gift;
    return RunOperationChain({{&kCardNewAction, action},
                              {&kCardLine, line,
                               [gift](TRecord& rec, const QList<TOpResult>& before) {
                                   // With a returned number of 1520 and a gift card, Ch_UserCode
                                   // becomes 1520 and the description is the gift text ending in
                                   // 1520. This is what links the receipt line to its card
                                   // transaction.
                                   const QString nu = before.first().out.Text(u"TA_NU");
                                   rec.Set(QStringLiteral("Ch_UserCode"), nu);
                                   rec.Set(QStringLiteral("V_Desc"),
                                           (gift ? QStringLiteral("برداشت از کارت هديه - تراکنش ")
                                                 : QStringLiteral("برداشت از کارت اعتباري - تراکنش "))
                                               + nu);
                               }}},
                             who);
}

// An empty result means there was no reader or the block could not be read; SCK_None means it was
// read but holds none of the three known texts. The texts must match exactly, case included, after
// trimming.
std::optional<TCardType> ReadCardKind()
{
    QVariant value;
    QChar kind;
    if (!FDM1->MyCreditCard || !FDM1->MyCreditCard->_ReadBlockData(6, {}, u'-', value, kind))
        return std::nullopt;
    const QString t = value.toString().trimmed();
    if (t == QStringLiteral("CK_Credit"))
        return SCK_Credit;
    if (t == QStringLiteral("CK_Gift"))
        return SCK_Gift;
    if (t == QStringLiteral("CK_Loyalty"))
        return SCK_Loyalty;
    return SCK_None;
}

bool CardPinMatches(const QString& typed)
{
    // The PIN read from the card is compared and dropped at once: never shown, logged or
    // kept; the typed one is cleared after each deduction.
    QVariant value;
    QChar kind;
    // No reader or a failed read counts as a wrong PIN, so the caller shows the same message for
    // both.
    if (!FDM1->MyCreditCard || !FDM1->MyCreditCard->_ReadBlockData(2, {}, u'-', value, kind))
        return false;
    // The two texts are compared as they stand, without the trimming ReadCardKind does, so a blank
    // typed after the PIN makes a mismatch.
    const bool same = value.toString() == typed;
    value.clear();
    return same;
}

// An empty result covers a failed query, a null and a blank account alike; callers need only test
// for empty before they go on.
QString CardLineAccount(const QString& serial, bool gift, const QString& who)
{
    QString account;
    TryDatabase(who, {}, [&] {
        account = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.GCardLineAccount($1, $2)"), {serial, gift})
                      .toString()
                      .trimmed();
    });
    return account;
}

void PrintCardDeduction(const QString& number)
{
    // The report object is shared by the whole data module, so the layout has to be loaded before
    // its parameter and variable are set. If loading fails nothing is printed, and the deduction
    // already stored is not affected.
    if (!FDM1->LoadReport(QStringLiteral("ResidGCard.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    r.Params(QStringLiteral("Tranc")).ByName(u"TNU").SetAsString(number);
    r.SetVariable(QStringLiteral("Type"), 0);
    // At least one copy is printed: an option of 0 gives 1, an option of 3 gives 3.
    FDM1->PrintCopies = qMax(1, int(CompanyOptions().GActionFractionNuPrint));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Enter, on the main keys or the keypad, moves from the PIN to the amount and from the amount
// starts the deduction. Returning true ends the key press here, so neither the field nor the
// dialog acts on it as well.
bool TFFraction_Card::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == Cx_PassUser) {
                Cx_CValue->setFocus();
                return true;
            }
            if (o == Cx_CValue) {
                Deduct();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFFraction_Card::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject on Escape; here it closes with accept, the same as the return button,
    // so an accepted result does not mean that a deduction was made.
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The dialog lives only for this call and nothing is handed back, so the caller finds the outcome
// in the temporary document's lines. The document number and the party's account must be set
// before the dialog runs, because Deduct passes them straight on to the receipt line.
void ShowFractionCard(QWidget* owner, const TFractionCardOpen& open)
{
    TFFraction_Card f(owner);
    if (!open.caption.isEmpty())
        f.setWindowTitle(open.caption);
    f.TmpVajhID = open.TmpVajhID;
    f.BestanCodeTarafHesab = open.BestanCodeTarafHesab;
    f.Cx_Name->setText(open.Cx_Name);
    f.Cx_Code->setText(open.Cx_Code.trimmed());
    ui::ExecModal(f);
}

void RegisterFractionCard()
{
    RegisterScreen<TFFraction_Card>(QStringLiteral("TFFraction_Card"));
}
