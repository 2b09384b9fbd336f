/*
 * Edits one stored line of a temporary voucher: reads it, shows it in a modal dialog and writes it
 * back with one of four UPDATE statements. EditVajhLine drives the sequence: it loads the row,
 * sets Ed_Type and the boxes, calls Activate to show the matching panel, runs the dialog, then
 * builds a record from the boxes. OK, Ctrl+S and Enter in a description box meet in confirm, which
 * accepts once ValidateEditedLine passes. Which panels are shown is shared state: validation and
 * write-back both read it to decide what applies. The dialog itself queries the database for lists
 * and duplicate checks but writes nothing.
 */
#include "treasury/UEditVajh.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/URecord.h"
#include "core/USolarDate.h"
#include "platform/db/Field.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "treasury/UTreasuryAccounts.h"
#include "treasury/UVajhModati.h"
#include "treasury/UVajhNaghd.h"
#include "treasury/UVajhParent.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The reference goes through dbo.CodeForm here, while the cheque number below is just trimmed. An
// empty result is stored as NULL in both.
const QString kCashSet = QStringLiteral(
    "V_Date = CAST(:V_Date AS timestamp), V_Price = CAST(:V_Price AS numeric), "
    "V_No = nullif(dbo.CodeForm(CAST(:V_No AS text)), ''), V_Desc = nullif(btrim(CAST(:V_Desc AS text)), '')");
// A box holding two blanks is trimmed to '' and then turned into NULL by nullif, so these text
// columns never receive an empty string. All the listed columns are assigned, so the caller must
// supply the old value for whatever the user could not edit.
const QString kChequeSet = QStringLiteral(
    "V_Date = CAST(:V_Date AS timestamp), V_Price = CAST(:V_Price AS numeric), "
    "V_No = nullif(btrim(CAST(:V_No AS text)), ''), V_Desc = nullif(btrim(CAST(:V_Desc AS text)), ''), "
    "Ch_UserCode = nullif(btrim(CAST(:Ch_UserCode AS text)), ''), Ch_Jary = nullif(btrim(CAST(:Ch_Jary AS text)), ''), "
    "Ch_Place = nullif(btrim(CAST(:Ch_Place AS text)), ''), Ch_P_AccBank = nullif(btrim(CAST(:Ch_P_AccBank AS text)), '')");
// The V_kind test keeps a cash rewrite from touching a row that is a cheque, even when the V_SysNo
// matches; kWhereCheque does the reverse.
const QString kWhereCash = QStringLiteral(" WHERE V_SysNo = CAST(:V_SysNo AS bigint) AND V_kind = '0'");
const QString kWhereCheque = QStringLiteral(" WHERE V_SysNo = CAST(:V_SysNo AS bigint) AND V_kind = '1'");

// Amounts travel as text and are cast to numeric in the SQL, so they do not pass through a binary
// floating-point parameter.
QString money(const Currency& c) { return c.ToString(); }

} // namespace

// The text is joined from kCashSet and kWhereCash at program start. Objects of one source file are
// initialised in order of definition, so those strings must stay above the operations. The names
// in args have to match the placeholders in the statement.
const TOperation kEditCashLine{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.TmpDVajh SET ") + kCashSet
                 + QStringLiteral(", Bank_Cost = CAST(:Bank_Cost AS numeric)") + kWhereCash,
    .args = {"V_SysNo", "V_Date", "V_Price", "V_No", "V_Desc", "Bank_Cost"},
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
// Used when the fee box is not offered. Bank_Cost is left out of the SET list, so a fee already
// stored stays as it is instead of being overwritten with zero.
const TOperation kEditCashLineNoFee{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.TmpDVajh SET ") + kCashSet + kWhereCash,
    .args = {"V_SysNo", "V_Date", "V_Price", "V_No", "V_Desc"},
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
const TOperation kEditChequeLine{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.TmpDVajh SET ") + kChequeSet
                 + QStringLiteral(", Ch_Sayad = nullif(btrim(CAST(:Ch_Sayad AS text)), '')") + kWhereCheque,
    .args = {"V_SysNo", "V_Date", "V_Price", "V_No", "V_Desc", "Ch_UserCode", "Ch_Jary", "Ch_Place", "Ch_P_AccBank", "Ch_Sayad"},
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
// Leaves Ch_Sayad out, so a caller that does not store the identifier cannot erase one already in
// the row.
const TOperation kEditChequeLineNoSayad{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.TmpDVajh SET ") + kChequeSet + kWhereCheque,
    .args = {"V_SysNo", "V_Date", "V_Price", "V_No", "V_Desc", "Ch_UserCode", "Ch_Jary", "Ch_Place", "Ch_P_AccBank"},
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};

namespace {

// The dialog runs right to left, which would mirror a plain AlignRight; AlignAbsolute and the
// left-to-right direction keep the digits at the physical right edge.
ui::CurrencyEdit* amountBox(QWidget* owner, const char* name)
{
    auto* c = ui::Named(new ui::CurrencyEdit(owner), name);
    c->SetDecimals(0);
    c->SetThousandKey(true);
    c->setLayoutDirection(Qt::LeftToRight);
    c->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    return c;
}

ui::SolarDateEdit* dateBox(QWidget* owner, const char* name)
{
    auto* d = ui::Named(new ui::SolarDateEdit(owner, ui::SolarDateEdit::Entry::MonthAndDay), name);
    d->setInputMask(QStringLiteral("9999/99/99"));
    d->setLayoutDirection(Qt::LeftToRight);
    return d;
}

// ltr is true for numbers and codes and false for the descriptions. The length limits what can be
// typed or set, counted in characters.
QLineEdit* lineBox(QWidget* owner, const char* name, int length, bool ltr)
{
    auto* e = ui::Named(new QLineEdit(owner), name);
    e->setMaxLength(length);
    e->setLayoutDirection(ltr ? Qt::LeftToRight : Qt::RightToLeft);
    return e;
}

} // namespace

// Builds both panels and leaves them hidden; Activate later shows the one that Ed_Type names. FDM1
// must already exist, because MsAccBank is bound to its connection here. A null owner is replaced
// by ui::DialogParent().
TFEditVajh::TFEditVajh(QWidget* owner, const TEditVajhOpen& open)
    : QDialog(owner ? owner : ui::DialogParent()), EditVajhKind(open.EditVajhKind),
      SelectedEditRecordNumber(open.SelectedEditRecordNumber), NuVajh(open.NuVajh), AccName_Taraf(open.AccName_Taraf),
      MsAccBank(&FDM1->MSConnection1), payment_(open.payment), sideKnown_(open.sideKnown)
{
    setObjectName(QStringLiteral("FEditVajh"));
    setWindowTitle(QStringLiteral("اصلاح وجه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);

    PNaghdi = ui::Named(new QWidget(this), "PNaghdi");
    auto* n = new QGridLayout(PNaghdi);
    EdTarikhNaghdi = dateBox(PNaghdi, "EdTarikhNaghdi");
    CxPricenaghdi = amountBox(PNaghdi, "CxPricenaghdi");
    PBCost = ui::Named(new QWidget(PNaghdi), "PBCost");
    auto* fee = new QHBoxLayout(PBCost);
    fee->setContentsMargins(0, 0, 0, 0);
    fee->addWidget(new QLabel(QStringLiteral("کارمزد بانک :"), PBCost));
    Cx_BCost = amountBox(PBCost, "Cx_BCost");
    fee->addWidget(Cx_BCost, 1);
    // Hidden explicitly, so showing PNaghdi does not bring the fee along. EditVajhLine turns it on
    // for lines that carry a fee.
    PBCost->hide();
    CxFishNumber = lineBox(PNaghdi, "CxFishNumber", 20, true);
    cxVajhDesk = lineBox(PNaghdi, "cxVajhDesk", 240, false);
    n->addWidget(new QLabel(QStringLiteral("تاريخ :"), PNaghdi), 0, 0);
    n->addWidget(EdTarikhNaghdi, 0, 1);
    n->addWidget(new QLabel(QStringLiteral("مبلغ :"), PNaghdi), 1, 0);
    n->addWidget(CxPricenaghdi, 1, 1);
    n->addWidget(PBCost, 1, 2);
    n->addWidget(new QLabel(QStringLiteral("شماره چک يا فيش بانکي :"), PNaghdi), 2, 0);
    n->addWidget(CxFishNumber, 2, 1);
    n->addWidget(new QLabel(QStringLiteral("توضيحات :"), PNaghdi), 3, 0);
    n->addWidget(cxVajhDesk, 3, 1, 1, 2);
    n->setColumnStretch(2, 1);
    v->addWidget(PNaghdi);

    PModati = ui::Named(new QWidget(this), "PModati");
    auto* m = new QGridLayout(PModati);
    CxCheqeNo = lineBox(PModati, "CxCheqeNo", 30, true);
    Cx_Sayad = lineBox(PModati, "Cx_Sayad", 30, true);
    // The sixteen digits of the identifier seen whole.
    Cx_Sayad->setMinimumWidth(Cx_Sayad->fontMetrics().horizontalAdvance(QString(18, u'0')) + 12);
    CxPrice = amountBox(PModati, "CxPrice");
    EdTarikh = dateBox(PModati, "EdTarikh");
    CxCheqeUserCode = lineBox(PModati, "CxCheqeUserCode", 30, true);
    cxCheqeDesk = lineBox(PModati, "cxCheqeDesk", 240, false);
    m->addWidget(new QLabel(QStringLiteral("شماره چک :"), PModati), 0, 0);
    m->addWidget(CxCheqeNo, 0, 1);
    m->addWidget(new QLabel(QStringLiteral("شناسه صياد :"), PModati), 0, 2);
    m->addWidget(Cx_Sayad, 0, 3);
    m->addWidget(new QLabel(QStringLiteral("مبلغ :"), PModati), 1, 0);
    m->addWidget(CxPrice, 1, 1);
    m->addWidget(new QLabel(QStringLiteral("تاريخ سررسيد :"), PModati), 1, 2);
    m->addWidget(EdTarikh, 1, 3);
    m->addWidget(new QLabel(QStringLiteral("کد کاربري چک :"), PModati), 2, 0);
    m->addWidget(CxCheqeUserCode, 2, 1);
    P_D_Check = ui::Named(new QWidget(PModati), "P_D_Check");
    auto* d = new QHBoxLayout(P_D_Check);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(new QLabel(QStringLiteral("بانک :"), P_D_Check));
    CxBankName = ui::Named(new QComboBox(P_D_Check), "CxBankName");
    // Editable, so a bank name missing from dbo.Bank can still be kept or typed.
    CxBankName->setEditable(true);
    d->addWidget(CxBankName, 1);
    d->addWidget(new QLabel(QStringLiteral("شماره حساب جاري :"), P_D_Check));
    CxJary = lineBox(P_D_Check, "CxJary", 50, true);
    d->addWidget(CxJary, 1);
    m->addWidget(P_D_Check, 3, 0, 1, 4);
    P_P_Check = ui::Named(new QWidget(PModati), "P_P_Check");
    auto* p = new QHBoxLayout(P_P_Check);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(new QLabel(QStringLiteral("از حساب بانکي :"), P_P_Check));
    cxExtLookupComboBox1 = ui::Named(new ui::LookupBox(P_P_Check), "cxExtLookupComboBox1");
    // The box shows Acc_Name and yields Acc_Code as its key. MsAccBank has no accounts yet at this
    // point; Activate opens it and reloads the box.
    cxExtLookupComboBox1->SetListSource(&MsAccBank, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                        {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                         {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    p->addWidget(cxExtLookupComboBox1, 1);
    Label13 = ui::Named(new QLabel(P_P_Check), "Label13");
    Label13->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    p->addWidget(Label13);
    m->addWidget(P_P_Check, 4, 0, 1, 4);
    m->addWidget(new QLabel(QStringLiteral("توضيحات :"), PModati), 5, 0);
    m->addWidget(cxCheqeDesk, 5, 1, 1, 3);
    v->addWidget(PModati);
    PNaghdi->hide();
    PModati->hide();

    auto* buttons = new QHBoxLayout;
    BtnOk = ui::Named(new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this), "BtnOk");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("انصراف  Esc"), this), "BtnCancel");
    for (QPushButton* b : {BtnOk, BtnCancel}) {
        // With auto-default off, Enter does not press a button from a box that the event filter
        // leaves alone, such as the bank name.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFEditVajh::confirm);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Chosen and activated both lead to chooseBank, which may run twice for one choice without
    // harm, as it just copies the current state. EditVajhLine also emits Chosen to force that
    // copy.
    connect(cxExtLookupComboBox1, &ui::LookupBox::Chosen, this, &TFEditVajh::chooseBank);
    connect(cxExtLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { chooseBank(); });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &TFEditVajh::confirm);
    // The two combo boxes are left out, so Enter and the Up key keep their own meaning there. A
    // box added to a panel must be listed here to get the Enter and Up navigation.
    for (QWidget* w : {static_cast<QWidget*>(EdTarikhNaghdi), static_cast<QWidget*>(CxPricenaghdi), static_cast<QWidget*>(Cx_BCost),
                       static_cast<QWidget*>(CxFishNumber), static_cast<QWidget*>(cxVajhDesk), static_cast<QWidget*>(CxCheqeNo),
                       static_cast<QWidget*>(Cx_Sayad), static_cast<QWidget*>(CxPrice), static_cast<QWidget*>(EdTarikh),
                       static_cast<QWidget*>(CxCheqeUserCode), static_cast<QWidget*>(CxJary), static_cast<QWidget*>(cxCheqeDesk)})
        w->installEventFilter(this);
}

// Ed_Type must be set before this is called. A cash line needs no lists and returns early; with
// the side unknown, a cheque line shows neither the received nor the paid part and reads nothing.
void TFEditVajh::Activate()
{
    const bool cash = Ed_Type == QLatin1String("Ed_Naghdi"), cheque = Ed_Type == QLatin1String("Ed_Modati");
    PNaghdi->setVisible(cash);
    PModati->setVisible(cheque);
    if (!cheque)
        return;
    P_D_Check->setVisible(sideKnown_ && !payment_);
    P_P_Check->setVisible(sideKnown_ && payment_);
    TryDatabase(objectName(), {}, [&] {
        if (sideKnown_ && payment_) {
            // The current bank accounts under their heading, active or not.
            const QString heading =
                FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT Acc_Bank_Jary FROM dbo.AutoCode ORDER BY R_ID LIMIT 1"))
                    .toString()
                    .trimmed();
            OpenTreasuryAccounts(MsAccBank, TTreasuryAccounts::Bank, heading, false);
            // The key is noted before Reload and set again afterwards, so refilling the list does
            // not lose the account already chosen.
            const QString chosen = cxExtLookupComboBox1->KeyValue().toString();
            cxExtLookupComboBox1->Reload();
            if (!chosen.isEmpty())
                cxExtLookupComboBox1->SetKeyValue(chosen);
            // Brings Label13 and AccName_Hesab in line with the reloaded box, clearing them if the
            // old key is no longer a choice.
            chooseBank();
        } else if (sideKnown_) {
            // Clearing an editable combo box empties its text, and the first item added becomes
            // current. The typed name is therefore saved here and put back after the loop.
            const QString typed = CxBankName->currentText();
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT DISTINCT B_Name FROM dbo.Bank ORDER BY B_Name"));
            q.Open();
            CxBankName->clear();
            for (q.First(); !q.Eof(); q.Next())
                CxBankName->addItem(q.FieldByName(u"B_Name").AsString().trimmed());
            CxBankName->setEditText(typed);
        }
    });
}

void TFEditVajh::showEvent(QShowEvent* e)
{
    // Qt shows the child widgets before the parent's show event arrives, so isVisible below tells
    // which panel is in use.
    QDialog::showEvent(e);
    if (shown_)
        return;
    // Focus is placed on the first show; a later one leaves it where the user had it.
    shown_ = true;
    if (PNaghdi->isVisible())
        CxPricenaghdi->setFocus();
    else if (PModati->isVisible())
        CxCheqeNo->setFocus();
}

// Label13 is more than a display: validation and the write-back read the account code from it. It
// must therefore be cleared when nothing is chosen, or the previous code would be saved.
void TFEditVajh::chooseBank()
{
    if (!cxExtLookupComboBox1->HasChoice()) {
        Label13->clear();
        AccName_Hesab.clear();
        return;
    }
    Label13->setText(cxExtLookupComboBox1->KeyValue().toString());
    AccName_Hesab = cxExtLookupComboBox1->currentText().trimmed();
}

QString TFEditVajh::CashDescription() const
{
    return CashLineDescription(payment_, AccName_Taraf, AccName_Hesab, EdTarikhNaghdi->text(), CxFishNumber->text());
}

// Stops at the first failing check, so the order decides which message appears. Checks on the
// boxes come before those that query the database, and a failed query also counts as not valid.
bool TFEditVajh::ValidateEditedLine()
{
    // isVisible is false until the dialog is on screen; the test on Ed_Type lets the cash branch
    // be taken before that too.
    if (PNaghdi->isVisible() || Ed_Type == QLatin1String("Ed_Naghdi")) {
        if (!EdTarikhNaghdi->IsValid())
            return RefuseVajhBox(kMsgCashBadDate, EdTarikhNaghdi);
        // An amount of -5 gets the negative message, while 0 or an entry that yields no value gets
        // the missing-amount message.
        const std::optional<Currency> price = CxPricenaghdi->TryValue();
        if (price && *price < Currency())
            return RefuseVajhBox(kMsgCashNegative, CxPricenaghdi);
        if (!price || price->IsZero())
            return RefuseVajhBox(kMsgCashNoAmount, CxPricenaghdi);
        if (cxVajhDesk->text().trimmed().isEmpty())
            return RefuseVajhBox(kMsgCashNoDescription, cxVajhDesk);
        // A reference is optional on a cash line; a blank one skips the duplicate query.
        const QString ref = CxFishNumber->text().trimmed();
        if (ref.isEmpty())
            return true;
        bool used = false;
        if (!TryDatabase(objectName(), {}, [&] {
                db::Query q(&FDM1->MSConnection1);
                // An empty NuVajh becomes NULL through nullif, since casting '' to integer would
                // raise an error.
                q.SetSQL(QStringLiteral("SELECT dbo.VajhReferenceUsed(:No, CAST(:SysNo AS bigint), CAST(nullif(:NuVajh, '') AS integer)) AS used"));
                q.ParamByName(u"No").SetAsString(ref);
                q.ParamByName(u"SysNo").SetAsString(QString::number(SelectedEditRecordNumber));
                q.ParamByName(u"NuVajh").SetAsString(NuVajh.trimmed());
                q.Open();
                used = q.FieldByName(u"used").AsBoolean();
            }))
            return false;
        return used ? RefuseVajhBox(kMsgCashReferenceUsed, CxFishNumber) : true;
    }
    if (CxCheqeNo->text().trimmed().isEmpty())
        return RefuseVajhBox(kMsgEditChequeNoNumber, CxCheqeNo);
    const std::optional<Currency> price = CxPrice->TryValue();
    if (price && *price < Currency())
        return RefuseVajhBox(kMsgCashNegative, CxPrice);
    if (!price || price->IsZero())
        return RefuseVajhBox(kMsgCashNoAmount, CxPrice);
    if (!EdTarikh->IsValid())
        return RefuseVajhBox(kMsgEditChequeBadDue, EdTarikh);
    // isVisibleTo asks whether the part would show with the dialog, so the answer does not depend
    // on the dialog being on screen. A received cheque has no such account to demand.
    if (P_P_Check->isVisibleTo(this) && Label13->text().trimmed().isEmpty()) {
        RefuseVajhBox(kMsgEditChequeNoBank, cxExtLookupComboBox1);
        return false;
    }
    if (cxCheqeDesk->text().trimmed().isEmpty())
        return RefuseVajhBox(kMsgEditChequeNoDescription, cxCheqeDesk);
    // A paid cheque's number on its bank and a Sayad identifier are refused as the cheque
    // dialog refuses them, the edited line left out; its warnings stay the dialog's.
    const bool paid = P_P_Check->isVisibleTo(this);
    const QString sayad = Cx_Sayad->text().trimmed();
    bool numberUsed = false, sayadUsed = false;
    if (!TryDatabase(objectName(), {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            // Both answers come from one query. In SQL, false AND anything is false, so a received
            // cheque gives NumberUsed false and an unchecked or blank identifier gives SayadUsed
            // false, whatever the functions return.
            q.SetSQL(QStringLiteral(
                "SELECT CAST(:Paid AS boolean) AND dbo.PaidChequeNumberUsed(:No, :Bank, CAST(:TmpId AS integer), CAST(:SysNo AS bigint)) AS NumberUsed, "
                "CAST(:Sayad_On AS boolean) AND dbo.ChequeSayadUsed(:Sayad, CAST(:TmpId AS integer), CAST(:SysNo AS bigint)) AS SayadUsed"));
            q.ParamByName(u"Paid").SetAsBoolean(paid);
            q.ParamByName(u"No").SetAsString(CxCheqeNo->text().trimmed());
            q.ParamByName(u"Bank").SetAsString(Label13->text().trimmed());
            q.ParamByName(u"TmpId").SetAsString(QString::number(ResidVajhID));
            q.ParamByName(u"SysNo").SetAsString(QString::number(SelectedEditRecordNumber));
            q.ParamByName(u"Sayad_On").SetAsBoolean(checkSayad && !sayad.isEmpty());
            q.ParamByName(u"Sayad").SetAsString(sayad);
            q.Open();
            numberUsed = q.FieldByName(u"NumberUsed").AsBoolean();
            sayadUsed = q.FieldByName(u"SayadUsed").AsBoolean();
        }))
        return false;
    // If both are in use, the number is reported first and the identifier on the next try.
    if (numberUsed)
        return RefuseVajhBox(kMsgChequeNumberUsed, CxCheqeNo);
    if (sayadUsed)
        return RefuseVajhBox(kMsgChequeSayadUsed, Cx_Sayad);
    return true;
}

// A refusal leaves the dialog open with the entries intact.
void TFEditVajh::confirm()
{
    if (ValidateEditedLine())
        accept();
}

// Handles the boxes registered in the constructor. Returning true consumes a key, so neither the
// box nor QDialog acts on it as well.
bool TFEditVajh::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && o == CxFishNumber) {
        // Replaces whatever the description holds, so a wording of one's own has to be typed after
        // leaving the reference box. The event still goes on to the box, which needs it for its
        // own focus handling.
        cxVajhDesk->setText(CashDescription());
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // In the description box of either panel Enter saves; in the other filtered boxes it
            // moves to the next one.
            if (o == cxVajhDesk || o == cxCheqeDesk) {
                confirm();
                return true;
            }
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Returns false alike for a cancelled dialog, a missing line, a refused kind and a failed read or
// write, so the caller cannot tell them apart from the result.
bool EditVajhLine(QWidget* owner, const TEditVajhOpen& open)
{
    TRecord line;
    bool found = false;
    if (!TryDatabase(QStringLiteral("FEditVajh"), {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            // Hesab_Name is the name of Se_Acc when Type_Vajh is 1 and of Dt_Acc otherwise. The
            // left join keeps a line whose account is not found, with no name, while a line
            // without its header row counts as not found. FromBank tells whether Se_Acc is listed
            // in dbo.Bank.
            q.SetSQL(QStringLiteral(
                "SELECT d.V_Id, d.V_kind, d.V_Date, d.V_Price, d.V_No, d.V_Desc, d.Bank_Cost, d.Ch_UserCode, d.Ch_Sayad, d.Ch_Jary, "
                "d.Ch_Place, d.Ch_P_AccBank, a.Acc_Name AS Hesab_Name, "
                "EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = d.Se_Acc) AS FromBank "
                "FROM dbo.TmpDVajh d JOIN dbo.TmpHVajh h ON h.Id_Vajh = d.V_Id "
                "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = CASE WHEN h.Type_Vajh = 1 THEN d.Se_Acc ELSE d.Dt_Acc END "
                "WHERE d.V_SysNo = CAST(:SysNo AS bigint)"));
            q.ParamByName(u"SysNo").SetAsString(QString::number(open.SelectedEditRecordNumber));
            q.Open();
            found = !q.IsEmpty();
            if (found)
                line = TRecord::FromRow(q);
        }))
        return false;
    if (!found)
        return false;
    const QString kind = line.Value(QStringLiteral("V_kind")).toString().trimmed();
    if (kind == QLatin1String("2") || kind == QLatin1String("3")) {
        ShowMsg(kMsgEditVajhFixedCheques);
        return false;
    }
    // Kinds other than cash (0) and cheque (1) have no panel here and end without a message.
    if (kind != QLatin1String("0") && kind != QLatin1String("1"))
        return false;
    TFEditVajh f(owner, open);
    f.ResidVajhID = line.Value(QStringLiteral("V_Id")).toInt();
    f.checkSayad = open.storeSayad;
    const auto text = [&](const char* name) { return line.Value(QString::fromLatin1(name)).toString().trimmed(); };
    const auto amount = [&](const char* name) { return db::ValueConv::AsCurrency(line.Value(QString::fromLatin1(name))); };
    const QString date = DateToFarsiStr(db::ValueConv::AsDateTime(line.Value(QStringLiteral("V_Date"))).date());
    const bool cash = kind == QLatin1String("0");
    f.Ed_Type = cash ? QStringLiteral("Ed_Naghdi") : QStringLiteral("Ed_Modati");
    f.AccName_Hesab = text("Hesab_Name");
    if (cash) {
        f.EdTarikhNaghdi->SetDate(date);
        f.CxPricenaghdi->SetValue(amount("V_Price"));
        // All three must hold: a payment, a caller that stores fees, and a bank as the source
        // account. A receipt therefore shows no fee box and is later saved with
        // kEditCashLineNoFee, which leaves Bank_Cost alone.
        const bool fee = open.payment && open.storeFee && db::ValueConv::AsBoolean(line.Value(QStringLiteral("FromBank")));
        f.PBCost->setVisible(fee);
        f.Cx_BCost->SetValue(fee ? amount("Bank_Cost") : Currency());
        f.CxFishNumber->setText(text("V_No"));
        // Filling the boxes causes no focus change, so the stored description stands until the
        // user leaves the reference box.
        f.cxVajhDesk->setText(text("V_Desc"));
    } else {
        f.CxCheqeNo->setText(text("V_No"));
        f.Cx_Sayad->setText(text("Ch_Sayad"));
        // The identifier stays readable but locked when the caller does not store it.
        f.Cx_Sayad->setEnabled(open.storeSayad);
        f.CxPrice->SetValue(amount("V_Price"));
        f.EdTarikh->SetDate(date);
        f.CxCheqeUserCode->setText(text("Ch_UserCode"));
        f.CxBankName->setEditText(text("Ch_Place"));
        f.CxJary->setText(text("Ch_Jary"));
        f.cxExtLookupComboBox1->SetKeyValue(text("Ch_P_AccBank"));
        f.cxCheqeDesk->setText(text("V_Desc"));
    }
    // Comes after Ed_Type and the boxes are set, because it picks the panel by the first and
    // preserves the bank entries while loading the lists.
    f.Activate();
    if (!cash && f.P_D_Check->isVisibleTo(&f))
        f.CxBankName->setEditText(text("Ch_Place"));
    // A paid cheque's bank account chosen once the look-up lists the accounts.
    if (!cash && f.P_P_Check->isVisibleTo(&f) && f.cxExtLookupComboBox1->SetKeyValue(text("Ch_P_AccBank")))
        emit f.cxExtLookupComboBox1->Chosen();
    if (ui::ExecModal(f) != QDialog::Accepted)
        return false;
    TRecord rec{{QStringLiteral("V_SysNo"), QString::number(open.SelectedEditRecordNumber)}};
    const auto put = [&](const char* name, const QVariant& v) { rec.Set(QString::fromLatin1(name), v); };
    if (cash) {
        // The solar text is converted back to a calendar date at midnight, so a time of day stored
        // in V_Date is not kept.
        put("V_Date", QDateTime(FarsiStrToDate(f.EdTarikhNaghdi->text()), QTime(0, 0)));
        put("V_Price", money(f.CxPricenaghdi->Value()));
        put("V_No", f.CxFishNumber->text().trimmed());
        put("V_Desc", f.cxVajhDesk->text().trimmed());
        // The dialog is closed by now and isVisible would be false for all its widgets;
        // isVisibleTo still reports whether the fee was offered.
        const bool fee = f.PBCost->isVisibleTo(&f);
        if (fee)
            put("Bank_Cost", money(f.Cx_BCost->Value()));
        // The statement follows the same flag as the record, so Bank_Cost is bound exactly when
        // the SQL names it.
        return RunOperation(fee ? kEditCashLine : kEditCashLineNoFee, rec, f.objectName()).Ok();
    }
    put("V_Date", QDateTime(FarsiStrToDate(f.EdTarikh->text()), QTime(0, 0)));
    put("V_Price", money(f.CxPrice->Value()));
    put("V_No", f.CxCheqeNo->text().trimmed());
    put("V_Desc", f.cxCheqeDesk->text().trimmed());
    put("Ch_UserCode", f.CxCheqeUserCode->text().trimmed());
    const bool received = f.P_D_Check->isVisibleTo(&f), paid = f.P_P_Check->isVisibleTo(&f);
    // kChequeSet assigns these three columns whichever side is shown, so the hidden side's values
    // are sent back as read. For a paid cheque, Ch_Jary and Ch_Place come from the row and
    // Ch_P_AccBank from Label13; with the side unknown, all three come from the row.
    put("Ch_Jary", received ? f.CxJary->text().trimmed() : text("Ch_Jary"));
    put("Ch_Place", received ? f.CxBankName->currentText().trimmed() : text("Ch_Place"));
    put("Ch_P_AccBank", paid ? f.Label13->text().trimmed() : text("Ch_P_AccBank"));
    if (open.storeSayad)
        put("Ch_Sayad", f.Cx_Sayad->text().trimmed());
    return RunOperation(open.storeSayad ? kEditChequeLine : kEditChequeLineNoSayad, rec, f.objectName()).Ok();
}
