/*
 * Runs the modal dialog for entering cash lines, received or paid, and stores such a line in a
 * temporary document. Choosing cash box or bank lists the accounts under that kind's heading; the
 * chosen account's code and name then go into two labels, from which the check, the generated
 * description and the stored line read them. Saving checks the input, packs it into a TCashLine
 * and hands it to the parent, which answers whether it was stored. The dialog itself does not call
 * StoreCashLine. An event filter links the boxes by Enter, Up and focus changes, so much of the
 * control flow sits there rather than in signal handlers.
 */
#include "treasury/UVajhNaghd.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "treasury/UTreasury.h"
#include "treasury/UTreasuryAccounts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

// Apart from the constant V_kind, the arguments are named after the keys of the record
// StoreCashLine builds, so a key renamed in one place must be renamed in the other.
const TOperation kNewCashLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = {TArg("V_Id"), Const("V_kind", QStringLiteral("0")), OrNull("V_No"), TArg("V_Price"), TArg("V_Date"),
             OrNull("V_Desc"), TArg("Se_Acc"), TArg("Dt_Acc"), TArg("Bank_Cost")},
    .outcomes = {{-1, "خطا در ثبت وجه نقد"}},
    .failure = QStringLiteral("خطا در ثبت وجه نقد"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};

// Swaps the two account sides by direction. For a payment from account 101 to party 205, Se_Acc is
// 101 and Dt_Acc is 205; for a receipt between the same two, Se_Acc is 205 and Dt_Acc is 101. The
// fee goes along for a payment; a receipt sends a null Bank_Cost whatever line.fee holds. The
// result is true when RunOperation reports success.
bool StoreCashLine(int tmpId, bool payment, const QString& party, const TCashLine& line, const QString& who)
{
    const TRecord rec{{QStringLiteral("V_Id"), tmpId},
                      {QStringLiteral("V_No"), line.reference.trimmed()},
                      {QStringLiteral("V_Price"), QVariant::fromValue(line.price)},
                      {QStringLiteral("V_Date"), line.date},
                      {QStringLiteral("V_Desc"), line.description.trimmed()},
                      {QStringLiteral("Se_Acc"), payment ? line.account : party.trimmed()},
                      {QStringLiteral("Dt_Acc"), payment ? party.trimmed() : line.account},
                      {QStringLiteral("Bank_Cost"), payment ? QVariant::fromValue(line.fee) : QVariant()}};
    return RunOperation(kNewCashLine, rec, who).Ok();
}

namespace {

const QString kCaptionReceipt = QStringLiteral("دريافت وجه نقد");
const QString kCaptionPayment = QStringLiteral("پرداخت وجه نقد");
const QString kListReceipt = QStringLiteral("  دريــــافت وجه نقد به  :  ");
const QString kListPayment = QStringLiteral("  پــــرداخت وجه نقد از   :  ");

} // namespace

TFVajhNaghd::TFVajhNaghd(QWidget* owner, TVajhLineParent* parent, const TVajhNaghdOpen& open)
    : QDialog(owner ? owner : ui::DialogParent()), KindMainForm(open.kind), AccName_Taraf(open.AccName_Taraf),
      MsAccCode(&FDM1->MSConnection1), parent_(parent), payment_(open.payment), editMode_(open.editMode)
{
    // Named before anything else because the database calls further down, here and in the other
    // methods, pass objectName() along.
    setObjectName(QStringLiteral("FVajhNaghd"));
    setWindowTitle(QStringLiteral("دريافت و پرداخت وجه نقد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* kinds = new QVBoxLayout;
    auto* listTitle = ui::Named(new QLabel(this), "LbKind");
    kinds->addWidget(listTitle);
    RzListBox1 = ui::Named(new QListWidget(this), "RzListBox1");
    RzListBox1->addItems({QStringLiteral("صنـــــــــــدوق   F2"), QStringLiteral("بـــــــــــــــانک   F3")});
    // Room for two rows, the frame above and below, and 4 pixels more: with a row hint of 18 and a
    // frame of 1 that gives 36 + 2 + 4 = 42. The items must already be in the list, since
    // sizeHintForRow gives -1 for a row that does not exist.
    RzListBox1->setMaximumHeight(RzListBox1->sizeHintForRow(0) * 2 + 2 * RzListBox1->frameWidth() + 4);
    kinds->addWidget(RzListBox1);
    top->addLayout(kinds);

    auto* acc = new QGridLayout;
    L_AccSelected = ui::Named(new ui::LookupBox(this), "L_AccSelected");
    L_AccSelected->SetListSource(&MsAccCode, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                 {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                  {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    L_AccSelected->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    SB_New = ui::Named(new QToolButton(this), "SB_New");
    SB_New->setText(QStringLiteral("+"));
    SB_New->setToolTip(QStringLiteral("ايجاد حساب جديد"));
    Label4 = ui::Named(new QLabel(this), "Label4");
    // The code beside its caption, whatever direction its digits give it.
    Label4->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Label5 = ui::Named(new QLabel(this), "Label5");
    acc->addWidget(new QLabel(QStringLiteral("حساب :"), this), 0, 0);
    acc->addWidget(L_AccSelected, 0, 1);
    acc->addWidget(SB_New, 0, 2);
    acc->addWidget(new QLabel(QStringLiteral("کد حساب :"), this), 1, 0);
    acc->addWidget(Label4, 1, 1, 1, 2);
    acc->addWidget(new QLabel(QStringLiteral("نام حساب :"), this), 2, 0);
    acc->addWidget(Label5, 2, 1, 1, 2);
    top->addLayout(acc, 1);
    v->addLayout(top);

    auto* g = new QGridLayout;
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    EdTarikh->setInputMask(QStringLiteral("9999/99/99"));
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    // The caller's date wins; a blank one falls back to today's date in Solar form.
    EdTarikh->SetDate(open.date.trimmed().isEmpty() ? DateToFarsiStr(sys::Clock::Today()) : open.date.trimmed());
    CxPrice = ui::Named(new ui::CurrencyEdit(this), "CxPrice");
    CxPrice->SetDecimals(0);
    CxPrice->SetThousandKey(true);
    CxPrice->setLayoutDirection(Qt::LeftToRight);
    CxPrice->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    PBCost = ui::Named(new QWidget(this), "PBCost");
    auto* fee = new QHBoxLayout(PBCost);
    fee->setContentsMargins(0, 0, 0, 0);
    fee->addWidget(new QLabel(QStringLiteral("کارمزد بانک :"), PBCost));
    Cx_BCost = ui::Named(new ui::CurrencyEdit(PBCost), "Cx_BCost");
    Cx_BCost->SetDecimals(0);
    Cx_BCost->SetThousandKey(true);
    Cx_BCost->setLayoutDirection(Qt::LeftToRight);
    Cx_BCost->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    fee->addWidget(Cx_BCost, 1);
    // Hidden until RzListBox1DblClick lists the bank accounts of a payment. Line and the Enter key
    // in CxPrice both test this visibility, so it decides more than the layout.
    PBCost->hide();
    CxFishNumber = ui::Named(new QLineEdit(this), "CxFishNumber");
    CxFishNumber->setMaxLength(20);
    CxFishNumber->setLayoutDirection(Qt::LeftToRight);
    cxVajhDesk = ui::Named(new QLineEdit(this), "cxVajhDesk");
    cxVajhDesk->setLayoutDirection(Qt::RightToLeft);
    g->addWidget(new QLabel(QStringLiteral("تاريخ :"), this), 0, 0);
    g->addWidget(EdTarikh, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("مبلغ :"), this), 1, 0);
    g->addWidget(CxPrice, 1, 1);
    g->addWidget(PBCost, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("شماره چک يا فيش بانکي :"), this), 2, 0);
    g->addWidget(CxFishNumber, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("توضيحات :"), this), 3, 0);
    g->addWidget(cxVajhDesk, 3, 1, 1, 2);
    g->setColumnStretch(2, 1);
    v->addLayout(g);

    auto* buttons = new QHBoxLayout;
    BtnSaveInResidVajh = ui::Named(new QPushButton(QStringLiteral("ذخيره"), this), "BtnSaveInResidVajh");
    BtnSaveInEditResidVajh = ui::Named(new QPushButton(QStringLiteral("ذخيره"), this), "BtnSaveInEditResidVajh");
    BtnReturn = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "BtnReturn");
    // In a QDialog an auto-default button is pressed by Enter in another box. With that switched
    // off, Enter is left to the event filter, which uses it to step through the fields.
    for (QPushButton* b : {BtnSaveInResidVajh, BtnSaveInEditResidVajh, BtnReturn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // One of the two save buttons shows. Both run Save, which picks the parent's method by
    // editMode_ and not by the button pressed.
    BtnSaveInResidVajh->setVisible(!editMode_);
    BtnSaveInEditResidVajh->setVisible(editMode_);
    v->addLayout(buttons);
    listTitle->setText(payment_ ? kListPayment : kListReceipt);
    setWindowTitle(payment_ ? kCaptionPayment : kCaptionReceipt);

    connect(BtnSaveInResidVajh, &QPushButton::clicked, this, &TFVajhNaghd::Save);
    connect(BtnSaveInEditResidVajh, &QPushButton::clicked, this, &TFVajhNaghd::Save);
    connect(BtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB_New, &QToolButton::clicked, this, &TFVajhNaghd::newAccount);
    connect(RzListBox1, &QListWidget::itemDoubleClicked, this, &TFVajhNaghd::RzListBox1DblClick);
    // A choice can arrive through either of two signals, Chosen or the combo box's own activated.
    // Chosen may leave nothing selected, so there the focus moves on only when HasChoice confirms
    // an account.
    connect(L_AccSelected, &ui::LookupBox::Chosen, this, [this] {
        chooseAccount();
        if (L_AccSelected->HasChoice())
            EdTarikh->setFocus();
    });
    connect(L_AccSelected, qOverload<int>(&QComboBox::activated), this, [this](int) {
        chooseAccount();
        EdTarikh->setFocus();
    });
    auto key = [this](const QKeySequence& k, std::function<void()> f) {
        auto* s = new QShortcut(k, this);
        // Window context lets the shortcut work whichever box of the dialog has the focus.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(f));
    };
    key(QKeySequence(Qt::Key_F2), [this] {
        RzListBox1->setFocus();
        // The row has to be set before the call, because RzListBox1DblClick takes the kind from
        // currentRow: 0 for the cash box, 1 for the bank.
        RzListBox1->setCurrentRow(0);
        RzListBox1DblClick();
    });
    key(QKeySequence(Qt::Key_F3), [this] {
        RzListBox1->setFocus();
        RzListBox1->setCurrentRow(1);
        RzListBox1DblClick();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    // The key steps and focus reactions in eventFilter reach just the widgets listed here, so a
    // new input box has to be added to this list as well as to the filter.
    for (QWidget* w : {static_cast<QWidget*>(RzListBox1), static_cast<QWidget*>(L_AccSelected), static_cast<QWidget*>(EdTarikh),
                       static_cast<QWidget*>(CxPrice), static_cast<QWidget*>(Cx_BCost), static_cast<QWidget*>(CxFishNumber),
                       static_cast<QWidget*>(cxVajhDesk)})
        w->installEventFilter(this);

    // The headings whose accounts the two kinds list.
    TryDatabase(objectName(), {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT Acc_Sandogh, Acc_Bank_Jary FROM dbo.AutoCode ORDER BY R_ID LIMIT 1"));
        q.Open();
        // Without a row, or when the query fails, both headings stay empty and the dialog still
        // opens.
        if (!q.IsEmpty()) {
            Sarfasl_Sandogh = q.FieldByName(u"Acc_Sandogh").AsString().trimmed();
            Sarfasl_Bank = q.FieldByName(u"Acc_Bank_Jary").AsString().trimmed();
        }
    });
    RzListBox1->setCurrentRow(0);
}

// The first show preselects the bank row. Later show events return early, so a dialog shown again
// keeps the kind the user has chosen.
void TFVajhNaghd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    RzListBox1->setCurrentRow(1);
    // Matches the row just set, so that the preselection does not count as a change of kind when
    // the list loses the focus; listedRow_ then decides whether accounts still need listing.
    ListValue = 1;
    RzListBox1->setFocus();
}

// Makes the selected row the current kind and lists its accounts; the F2 and F3 keys, Enter, a
// double click, leaving the list and newAccount all end here. The labels are emptied first, so an
// account of the former kind cannot be saved under the new one: ValidateCashLine refuses while
// Label4 is empty.
void TFVajhNaghd::RzListBox1DblClick()
{
    Label4->clear();
    Label5->clear();
    const bool bank = RzListBox1->currentRow() == 1;
    Selected_Sarfasl = bank ? Sarfasl_Bank : Sarfasl_Sandogh;
    PBCost->setVisible(bank && payment_);
    // A fee typed for a bank must not linger unseen once the cash box is chosen.
    if (!bank)
        Cx_BCost->SetValue(Currency());
    // Both marks are set before the focus can move to EdTarikh; otherwise the list's FocusOut
    // would see a changed row and list the same accounts again.
    ListValue = listedRow_ = RzListBox1->currentRow();
    if (ListTreasuryAccounts(L_AccSelected, MsAccCode, bank ? TTreasuryAccounts::Bank : TTreasuryAccounts::Sandogh,
                             Selected_Sarfasl, bank, objectName())
        == TTreasuryListed::One) {
        // With a single account there is nothing to choose, so it is taken at once and the user
        // goes on to the date.
        chooseAccount();
        EdTarikh->setFocus();
    }
}

void TFVajhNaghd::chooseAccount() { ShowTreasuryChoice(L_AccSelected, Label4, Label5); }

// Builds the text from the party part, an optional reference, the date and the account part. A
// receipt from A into B with reference 12 reads "دريافت از A طي فيش {12} در تاريخ (1400/01/05) به
// B". Without a party the first part is empty and the verb moves into the account part.
QString CashLineDescription(bool payment, const QString& party, const QString& account, const QString& date,
                            const QString& reference)
{
    const QString n = party.trimmed(), a = account.trimmed(), s = reference.trimmed();
    QString first, second;
    if (!payment) {
        first = n.isEmpty() ? QString() : QStringLiteral("دريافت از ") + n;
        second = n.isEmpty() ? QStringLiteral("دريافت به ") + a : QStringLiteral(" به ") + a;
    } else {
        first = n.isEmpty() ? QString() : QStringLiteral("پرداخت به ") + n;
        second = n.isEmpty() ? QStringLiteral("پرداخت از ") + a : QStringLiteral(" از ") + a;
    }
    if (!s.isEmpty())
        return first + QStringLiteral(" طي فيش {") + s + QStringLiteral("} در تاريخ (") + date + u')' + second;
    return first + QStringLiteral(" در تاريخ (") + date + u')' + second;
}

// Returns false in every case, so a check can show its message and fail in one return statement.
// The focus is set after the message; the text is selected only if the box is a QLineEdit, and a
// null box gets the message alone.
bool RefuseVajhBox(const QString& text, QWidget* box)
{
    ShowMsg(text);
    if (box) {
        box->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
    }
    return false;
}

QString TFVajhNaghd::GeneratedDescription() const
{
    return CashLineDescription(payment_, AccName_Taraf, Label5->text(), EdTarikh->text(), CxFishNumber->text());
}

// Checks run from account to amount to description, and the first failure stops with the focus on
// its box. The database is asked last, when the cheap checks have passed.
bool TFVajhNaghd::ValidateCashLine()
{
    if (!L_AccSelected->HasChoice() || Label4->text().trimmed().isEmpty()) {
        // Called without returning its result, because the list has to drop down after the box has
        // received the focus.
        RefuseVajhBox(kMsgCashNoAccount, L_AccSelected);
        L_AccSelected->DropDown();
        return false;
    }
    // TryValue may yield no amount at all. The negative test comes first to give its own message:
    // -5 is refused as negative, while 0 and an empty value are refused as a missing amount.
    const std::optional<Currency> price = CxPrice->TryValue();
    if (price && *price < Currency())
        return RefuseVajhBox(kMsgCashNegative, CxPrice);
    if (!price || price->IsZero())
        return RefuseVajhBox(kMsgCashNoAmount, CxPrice);
    if (cxVajhDesk->text().trimmed().isEmpty())
        return RefuseVajhBox(kMsgCashNoDescription, cxVajhDesk);
    const QString ref = CxFishNumber->text().trimmed();
    // The reference is optional, so a blank one skips the look-up. If the look-up itself fails the
    // line is refused, since it is then unknown whether the number was used.
    if (!ref.isEmpty()) {
        bool used = false;
        if (!TryDatabase(objectName(), {}, [&] {
                db::Query q(&FDM1->MSConnection1);
                q.SetSQL(QStringLiteral("SELECT dbo.VajhReferenceUsed(:No) AS used"));
                q.ParamByName(u"No").SetAsString(ref);
                q.Open();
                used = q.FieldByName(u"used").AsBoolean();
            }))
            return false;
        if (used)
            return RefuseVajhBox(kMsgCashReferenceUsed, CxFishNumber);
    }
    return true;
}

// Reads the boxes as they stand, without checking; Save calls it after ValidateCashLine. The
// account is the code in Label4, the date gets the time 00:00, and a missing amount becomes zero.
// The fee counts only while its box is visible.
TCashLine TFVajhNaghd::Line() const
{
    const QDate d = FarsiStrToDate(EdTarikh->text());
    return {.account = Label4->text().trimmed(),
            .date = QDateTime(d, QTime(0, 0)),
            .price = CxPrice->TryValue().value_or(Currency()),
            .fee = PBCost->isVisible() ? Cx_BCost->TryValue().value_or(Currency()) : Currency(),
            .reference = CxFishNumber->text().trimmed(),
            .description = cxVajhDesk->text().trimmed()};
}

void TFVajhNaghd::Save()
{
    // The check runs before the test for a parent, so its messages appear even without one;
    // nothing is stored then.
    if (!ValidateCashLine() || !parent_)
        return;
    const TCashLine line = Line();
    const bool stored = editMode_ ? parent_->SaveNewVajhNaghdInEditResid(line) : parent_->SaveNewVajhNaghd(line);
    // A line the parent refused keeps what was typed.
    if (stored)
        ResetCashLine();
}

// Prepares the next line of a series: amount, fee, reference and description are emptied, while
// kind, account and date stay for reuse.
void TFVajhNaghd::ResetCashLine()
{
    CxPrice->SetValue(Currency());
    Cx_BCost->SetValue(Currency());
    CxFishNumber->clear();
    cxVajhDesk->clear();
    EdTarikh->setFocus();
}

void TFVajhNaghd::newAccount()
{
    const bool bank = RzListBox1->currentRow() == 1;
    const QString code = bank ? CreateNewBank(this) : CreateNewSandogh(this);
    // Lists again only if an account list is already open and a code came back; an empty code
    // leaves the present list and choice alone.
    if (MsAccCode.Active() && !code.isEmpty())
        RzListBox1DblClick();
}

bool TFVajhNaghd::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == RzListBox1) {
        // Remembers the row on entering the list, for comparison on leaving. Entering on row 0 and
        // leaving on row 1 lists the bank accounts.
        ListValue = RzListBox1->currentRow();
    } else if (e->type() == QEvent::FocusOut && o == RzListBox1) {
        // Leaving the list with another kind chosen, or with no account of the kind listed
        // yet, lists the kind's accounts (a message box taking the focus is no leaving).
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && (RzListBox1->currentRow() != ListValue || (Label4->text().trimmed().isEmpty() && listedRow_ != RzListBox1->currentRow())))
            QMetaObject::invokeMethod(this, &TFVajhNaghd::RzListBox1DblClick, Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusOut && o == CxFishNumber) {
        // The description is rebuilt each time this box loses the focus, so wording typed by hand
        // lasts until the user returns to the reference and leaves it again.
        cxVajhDesk->setText(GeneratedDescription());
    } else if (e->type() == QEvent::FocusOut && o == L_AccSelected) {
        chooseAccount();
    } else if (e->type() == QEvent::FocusOut && o == EdTarikh) {
        // The visibility test keeps the message from appearing when the box loses the focus
        // because the dialog is closing. Message and refocusing are queued so that they do not
        // interrupt the focus change under way.
        if (!EdTarikh->IsValid() && isVisible()) {
            QMetaObject::invokeMethod(this, [this] {
                ShowMsg(kMsgCashBadDate);
                EdTarikh->setFocus();
            }, Qt::QueuedConnection);
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        const bool up = k == Qt::Key_Up;
        if (o == RzListBox1 && enter) {
            RzListBox1DblClick();
            return true;
        }
        // Without a choice Enter is not consumed here and goes on to the look-up box.
        if (o == L_AccSelected && enter && L_AccSelected->HasChoice()) {
            chooseAccount();
            EdTarikh->setFocus();
            return true;
        }
        if (o == EdTarikh && (enter || up)) {
            (enter ? static_cast<QWidget*>(CxPrice) : static_cast<QWidget*>(L_AccSelected))->setFocus();
            return true;
        }
        // Enter stops at the fee box when it is shown, and otherwise goes straight to the
        // reference.
        if (o == CxPrice && (enter || up)) {
            if (up)
                EdTarikh->setFocus();
            else
                (PBCost->isVisible() ? static_cast<QWidget*>(Cx_BCost) : static_cast<QWidget*>(CxFishNumber))->setFocus();
            return true;
        }
        if (o == Cx_BCost && enter) {
            CxFishNumber->setFocus();
            return true;
        }
        if (o == CxFishNumber && (enter || up)) {
            (enter ? static_cast<QWidget*>(cxVajhDesk) : static_cast<QWidget*>(CxPrice))->setFocus();
            return true;
        }
        if (o == cxVajhDesk && (enter || up)) {
            if (enter)
                Save();
            else
                CxFishNumber->setFocus();
            return true;
        }
    }
    // Focus events and unhandled keys pass on to the widget, which still needs them for its own
    // work; only the keys handled above are swallowed by returning true.
    return QDialog::eventFilter(o, e);
}

void ShowVajhNaghd(QWidget* owner, TVajhLineParent* parent, const TVajhNaghdOpen& open)
{
    // The dialog lives on the stack for the length of this call and keeps a plain pointer to the
    // parent, which must outlive it.
    TFVajhNaghd f(owner, parent, open);
    ui::ExecModal(f);
    // Runs however the dialog was closed, as several lines may have been saved before Esc.
    if (parent)
        parent->RefreshVajhLines();
}
