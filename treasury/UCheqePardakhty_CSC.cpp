/*
 * Shows one paid cheque and collects what is needed to pass it or take it back, without writing to
 * the database. ShowFrom sets the operation's captions, loads the cheque and runs the dialog;
 * showEvent then queues activate, which picks the target account and composes the description.
 * Confirm checks the result and closes with mrOk, after which CSC_Value hands it over. The caller
 * sets DateOfSabt before ShowFrom and reads CSC_Value while the dialog object still exists.
 */
#include "treasury/UCheqePardakhty_CSC.h"

#include "core/GeneralUnit.h"
#include "core/UOperation.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FCheqePardakhty_CSC");

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In a right-to-left layout Qt mirrors AlignRight to the left; AlignAbsolute switches that
    // off.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(150);
    return l;
}

// The zero fraction is dropped before grouping: 1500000.00 becomes 1500000, and then its digits
// are grouped.
QString amountText(const Currency& c) { return ui::GroupDigits(ui::DropZeroFraction(c.ToPlainString())); }

} // namespace

TFCheqePardakhty_CSC::TFCheqePardakhty_CSC(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FCheqePardakhty_CSC"));
    setWindowTitle(QStringLiteral("تغيير در اسناد پرداختي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    LBanner = ui::Named(new QLabel(this), "LBanner");
    QFont bold = LBanner->font();
    bold.setBold(true);
    LBanner->setFont(bold);
    v->addWidget(LBanner);
    LHeading = ui::Named(new QLabel(this), "LHeading");
    LHeading->setFont(bold);
    v->addWidget(LHeading);

    auto* g = new QGridLayout;
    LNo = valueLabel(this, "LNo");
    LDate = valueLabel(this, "LDate");
    LDesc = valueLabel(this, "LDesc");
    LPrice = valueLabel(this, "LPrice");
    LUserCode = valueLabel(this, "LUserCode");
    LNuVajh = valueLabel(this, "LNuVajh");
    LReceiver = valueLabel(this, "LReceiver");
    LBank = valueLabel(this, "LBank");
    LAccCode = valueLabel(this, "LAccCode");
    LAccName = valueLabel(this, "LAccName");
    // These two captions stay empty here because their words depend on the operation; ShowFrom
    // fills them on each call.
    LAccCaption = ui::Named(new QLabel(this), "LAccCaption");
    LAccNameCaption = ui::Named(new QLabel(this), "LAccNameCaption");
    const struct {
        const char16_t* caption;
        QLabel* value;
    } rows[] = {{u"شماره چک :", LNo},          {u"تاريخ سررسيد :", LDate}, {u"شرح چک :", LDesc},
                {u"مبلغ چک :", LPrice},        {u"پشت نمره :", LUserCode}, {u"شماره وجه :", LNuVajh},
                {u"دريافت کننده چک :", LReceiver}, {u"از بانک :", LBank}};
    // Two caption and value pairs share a grid row. With r = 5 the pair goes to row 2, columns 2
    // and 3. The eight pairs fill rows 0 to 3, which is why the account pair below is fixed to row
    // 4; a ninth pair would land on it.
    int r = 0;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf16(row.caption), this), r / 2, (r % 2) * 2);
        g->addWidget(row.value, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    g->addWidget(LAccCaption, 4, 0);
    g->addWidget(LAccCode, 4, 1);
    g->addWidget(LAccNameCaption, 4, 2);
    g->addWidget(LAccName, 4, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* desc = new QHBoxLayout;
    desc->addWidget(new QLabel(QStringLiteral("شرح در سند :"), this));
    EdDesc = ui::Named(new QLineEdit(this), "EdDesc");
    // The limit also applies to text set by the program, so a composed description with a long
    // account name is cut at 250 characters.
    EdDesc->setMaxLength(250);
    desc->addWidget(EdDesc, 1);
    v->addLayout(desc);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "BOk");
    BCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "BCancel");
    for (QPushButton* b : {BOk, BCancel}) {
        // QDialog makes its buttons auto-default, so Enter could press one of them; with that off,
        // Enter in EdDesc is handled by eventFilter alone.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    connect(BOk, &QPushButton::clicked, this, &TFCheqePardakhty_CSC::Confirm);
    connect(BCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    EdDesc->installEventFilter(this);
    resize(640, 320);
}

// Any FormKind except 2 becomes 1, so the rest of the dialog deals with two cases. A zero CheqeID
// keeps the id already held. Clearing activated_ lets a second ShowFrom on the same object choose
// its target and description afresh, and loading before ExecModal means activate finds the
// cheque's data ready.
int TFCheqePardakhty_CSC::ShowFrom(QWidget*, qint16 FormKind, double CheqeID, const QString& ChNo)
{
    FFormKind = FormKind == 2 ? 2 : 1;
    FSelectedCheqeNo = ChNo;
    if (CheqeID != 0)
        SelectedCheqeAutoID = CheqeID;
    const bool pass = FFormKind == 1;
    LBanner->setText(pass ? QStringLiteral("پاس کردن چک = کسر شدن وجه چک از حساب بانکي") : QStringLiteral("عودت کردن چک به خودمان "));
    LHeading->setText(pass ? QStringLiteral("مشخصات چکي که مي خواهيم آن را پاس کنيم :")
                           : QStringLiteral("مشخصات چکي که ميخواهيم آن را پس بگيريم :"));
    LAccCaption->setText(pass ? QStringLiteral("کد حساب بانک :") : QStringLiteral("کد حساب دارنده :"));
    LAccNameCaption->setText(pass ? QStringLiteral("موجودي بانک :") : QStringLiteral("نام حساب دارنده :"));
    HelpContext = pass ? 171710 : 171711;
    setWhatsThis(QString::number(HelpContext));
    activated_ = false;
    loadCheque();
    return ui::ExecModal(*this);
}

// Everything is emptied first, so a failed query or an unknown id shows nothing of an earlier
// cheque and leaves found_ false, which keeps activate from choosing a target. Price and bank come
// from the cheque's own row c, the receiver and Nu_Vajh from the chain's first row f. Names and
// balance are subqueries, so a missing account gives a null and does not drop the cheque.
void TFCheqePardakhty_CSC::loadCheque()
{
    found_ = false;
    for (QLabel* l : {LNo, LDate, LDesc, LPrice, LUserCode, LNuVajh, LReceiver, LBank, LAccCode, LAccName})
        l->clear();
    bankCode_.clear();
    bankName_.clear();
    receiverCode_.clear();
    receiverName_.clear();
    BMandeh = Currency();
    price_ = Currency();
    db::Query q(&FDM1->MSConnection1);
    const bool ok = TryDatabase(kWho, {}, [&] {
        // The first row of the chain names the payment and the account it credited.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_No, c.Ch_ShDate, c.Ch_Desc, c.Ch_Price, c.Ch_UserCode, c.PS_AutoId, c.FS_AutoId, "
            "c.Ch_SeAcc, ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_SeAcc)) AS SeName, "
            "btrim(f.Ch_DtAcc) AS Ch_DtAcc, ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_DtAcc)) AS TName, "
            "nullif(btrim(c.Ch_P_AccBank), '') AS Ch_P_AccBank, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_P_AccBank)) AS BName, "
            "(SELECT a.Bedeh - a.Bestan FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_P_AccBank) AS BMandeh, "
            "(SELECT v.Nu_Vajh FROM dbo.H_Vajh v WHERE v.Id_Vajh = f.Vajh_Id) AS Nu_Vajh "
            "FROM dbo.Cheqe c JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "WHERE c.Ch_AutoId = :Id AND c.Ch_Type = '1'"));
        // The id arrives as a double, which holds whole numbers exactly up to 2^53, so the cast
        // gives back the same id within that range.
        q.ParamByName(u"Id").SetValue(qint64(SelectedCheqeAutoID));
        q.Open();
    });
    // ok is tested first, so the record count is not asked of a query that failed to open.
    if (!ok || q.RecordCount() == 0)
        return;
    found_ = true;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    price_ = q.FieldByName(u"Ch_Price").AsCurrency();
    BMandeh = q.FieldByName(u"BMandeh").AsCurrency();
    bankCode_ = s(u"Ch_P_AccBank");
    bankName_ = s(u"BName");
    receiverCode_ = s(u"Ch_DtAcc");
    receiverName_ = s(u"TName");
    LNo->setText(s(u"Ch_No"));
    LDate->setText(s(u"Ch_ShDate"));
    LDesc->setText(s(u"Ch_Desc"));
    LPrice->setText(amountText(price_));
    LUserCode->setText(s(u"Ch_UserCode"));
    LNuVajh->setText(s(u"Nu_Vajh"));
    LReceiver->setText(receiverName_);
    LBank->setText(bankName_);
    // The last pair follows the captions ShowFrom set: bank code and balance for a pass, holder
    // code and name for a take-back. Without a bank code the balance stays blank, so no amount
    // appears for an account that is not there. The holder shown is the current row's Ch_SeAcc,
    // while the take-back's target is the first row's Ch_DtAcc.
    if (FFormKind == 1) {
        LAccCode->setText(bankCode_);
        LAccName->setText(bankCode_.isEmpty() ? QString() : amountText(BMandeh));
    } else {
        LAccCode->setText(s(u"Ch_SeAcc"));
        LAccName->setText(s(u"SeName"));
    }
}

// The zero timer puts activate off until the event loop runs again, when the dialog is on screen
// and can take the focus.
void TFCheqePardakhty_CSC::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, &TFCheqePardakhty_CSC::activate);
}

void TFCheqePardakhty_CSC::activate()
{
    // A dialog can receive more than one show event while open; without this guard a later one
    // would overwrite a description the user has edited.
    if (activated_)
        return;
    activated_ = true;
    EdDesc->setFocus();
    FselectedDestAccCode.clear();
    FselectedDestName.clear();
    // A pass goes to the bank the cheque is drawn on; a take-back to the account its payment
    // credited (the first row's receiver), the exact reversal of the payment.
    if (found_ && FFormKind == 1 && !bankCode_.isEmpty()) {
        FselectedDestAccCode = bankCode_;
        FselectedDestName = bankName_;
    } else if (found_ && FFormKind == 2 && !receiverCode_.isEmpty()) {
        FselectedDestAccCode = receiverCode_;
        FselectedDestName = receiverName_;
    }
    // Without a target the description is emptied, so Confirm stops at its first check, and at the
    // target check if the user types a text anyway.
    if (FselectedDestAccCode.isEmpty()) {
        EdDesc->clear();
        return;
    }
    // For cheque 4711 a pass gives the pass words, [ 4711 ], the bank's name and the date in
    // parentheses; a take-back names the receiver instead.
    EdDesc->setText((FFormKind == 1 ? QStringLiteral("پاس کردن چک ") : QStringLiteral("عودت کردن چک ")) + QStringLiteral("[ ")
                    + FSelectedCheqeNo + QStringLiteral(" ] ")
                    + (FFormKind == 1 ? QStringLiteral("از بانک ") : QStringLiteral("از طرف ")) + FselectedDestName
                    + QStringLiteral(" در (") + DateOfSabt + QStringLiteral(")"));
    // With nothing selected and the cursor at the end, typing adds to the composed text and does
    // not replace it.
    EdDesc->deselect();
    EdDesc->end(false);
}

// BOk and Enter both come through here, and a failed check returns without closing, so the user
// can correct the text or cancel. The balance is Bedeh minus Bestan: with 900 and 250 it is 650,
// so a cheque of 700 is refused while one of exactly 650 goes through. A take-back skips this
// test.
void TFCheqePardakhty_CSC::Confirm()
{
    if (EdDesc->text().trimmed().isEmpty()) {
        ShowMsg(kMsgCscNoDescription);
        EdDesc->setFocus();
        return;
    }
    if (FselectedDestAccCode.trimmed().isEmpty()) {
        ShowMsg(kMsgCscNoTarget);
        return;
    }
    // A warning on the balance read at the opening; the issue tests it again under the lock.
    if (FFormKind == 1 && price_ > BMandeh) {
        ShowMsg(kMsgCscBankShort);
        return;
    }
    done(mrOk);
}

// A pass returns state 8 and a take-back 9; fields not set here keep the defaults of
// TCSCFormValue. The target is what activate chose and the note is the text as edited, so the
// values count as checked only after ShowFrom has returned mrOk.
TCSCFormValue TFCheqePardakhty_CSC::CSC_Value() const
{
    TCSCFormValue v;
    v.NoteInSanad = EdDesc->text();
    v.NewCheqeStatus = FFormKind == 1 ? 8 : 9;
    v.DestAccCode = FselectedDestAccCode;
    v.NameDest = FselectedDestName;
    return v;
}

// Both the main and the keypad Enter confirm; returning true keeps the key from the line edit and
// from QDialog's own Enter handling.
bool TFCheqePardakhty_CSC::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdDesc && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
