#include "treasury/UBankPayLinks.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UOperation.h"
#include "core/URecord.h"
#include "core/USecrets.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "treasury/UTreasury.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kMsgEpCode = QStringLiteral("لطفا کد درگاه را وارد نمایید.");
const QString kMsgEpName = QStringLiteral("لطفا نام درگاه را وارد نمایید.");
const QString kMsgEpUser = QStringLiteral("لطفا نام کاربری را وارد نمایید");
const QString kMsgEpPass = QStringLiteral("لطفا رمز عبور را وارد نمایید");

// What the two dialogs share: the caption with the bank's name, the bank's name above the
// boxes, the masked password box with the row's stored text behind it, and the keys.
class TPayLinkDialog : public TEditDialog {
public:
    TPayLinkDialog(QWidget* owner, const char* name, const QString& caption, const QString& bankName, const char* bankLabel,
                   QString table, QString column)
        : TEditDialog(owner), table_(std::move(table)), column_(std::move(column))
    {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(caption + QStringLiteral(" - ") + bankName);
        ui::FitTitle(*this);
        AddRow({}, ui::Named(new QLabel(bankName, this), bankLabel), true);
        B_Ok->setText(QStringLiteral("تأييد"));
        B_Cancel->setText(QStringLiteral("انصراف"));
        // Esc closes without asking, as "abort".
        AskOnEscape([] { return false; });
    }

    // A box of the form, its text read from left to right where `leftToRight`.
    QLineEdit* Box(const char* name, bool leftToRight)
    {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setMaxLength(245);
        if (leftToRight)
            e->setLayoutDirection(Qt::LeftToRight);
        return e;
    }
    // The password's box: masked, never loaded from the record.
    QLineEdit* PasswordRow(const char* name)
    {
        pass_ = Box(name, true);
        pass_->setEchoMode(QLineEdit::Password);
        AddRow(QStringLiteral("رمز عبور :"), pass_);
        return pass_;
    }
    // Enter in each box of the chain gives the focus to the next one.
    static void EnterChain(const QList<QWidget*>& chain)
    {
        for (qsizetype i = 0; i + 1 < chain.size(); ++i)
            ui::EnterMovesTo(chain[i], chain[i + 1]);
    }
    bool HasStoredPassword() const { return !stored_.isEmpty(); }

    // Shows the dialog on the record; on OK stores the boxes and the password's stored form
    // back into it.
    bool Ask(QWidget* owner, TRecord& r)
    {
        const QVariant id = r.Value(u"RowID");
        const QString row = id.isNull() ? QString() : id.toString();
        const QString who = owner ? owner->objectName() : objectName();
        if (!row.isEmpty()) {
            // The stored password is read only for the dialog, which never shows it.
            TryDatabase(who, QString(), [&] {
                const auto rows = FDM1->MSConnection1
                                      .Execute(QStringLiteral("SELECT %1 FROM %2 WHERE RowID = $1").arg(column_, table_), {id})
                                      .rows;
                stored_ = rows.isEmpty() ? QString() : rows.first().at(0).toString();
            });
        }
        pass_->clear();
        pass_->setPlaceholderText(stored_.isEmpty() ? QString() : QStringLiteral("********"));
        if (!Edit(r))
            return false;
        QVariant pass;
        if (!SealBankPassword(who, [&] {
                return SecretForStorage(FDM1->MSConnection1, row.isEmpty() ? kRightBankNew : kRightBankEdit, table_, column_,
                                        row, pass_->text(), stored_);
            }, pass))
            return false;
        r.Set(column_, pass);
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter presses the focused button, else does nothing; only the OK button confirms.
        if (ui::EnterPressesFocusedButton(e, this))
            return;
        if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))
            return;
        TEditDialog::keyPressEvent(e);
    }

private:
    QString table_, column_;
    QLineEdit* pass_ = nullptr;
    QString stored_;
};

class TFEPayment : public TPayLinkDialog {
public:
    TFEPayment(QWidget* owner, const QString& bankName)
        : TPayLinkDialog(owner, "FEPayment", QStringLiteral("درگاه پرداخت الکترونیکی"), bankName, "RzEpNAme",
                         QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"))
    {
        Cx_EPCode = Row(QStringLiteral("کد درگاه :"), QStringLiteral("PayLinkID"), Box("Cx_EPCode", true), TFieldKind::Text);
        Cx_EPName = Row(QStringLiteral("نام درگاه :"), QStringLiteral("PayLinkName"), Box("Cx_EPName", false), TFieldKind::Text);
        Cx_EpKind = Row(QStringLiteral("نوع درگاه :"), QStringLiteral("PayLinkKind"), ui::Named(new QComboBox(this), "Cx_EpKind"),
                        TFieldKind::Choice);
        Cx_EpKind->addItem(QStringLiteral("SIZPay - درگاه پرداخت اینترنتی سیزپی "), QStringLiteral("ESP"));
        Cx_EPUser = Row(QStringLiteral("نام کاربری :"), QStringLiteral("UserName"), Box("Cx_EPUser", true), TFieldKind::Text);
        Cx_EpPass = PasswordRow("Cx_EpPass");
        Cx_EpDesc = Row(QStringLiteral("شرح :"), QStringLiteral("PayLinkDesc"), Box("Cx_EpDesc", false), TFieldKind::Text);
        Ch_EPActive = WideRow(QStringLiteral("Active"), ui::Named(new QCheckBox(QStringLiteral("درگاه فعال می باشد ."), this), "Ch_EPActive"),
                              TFieldKind::Boolean);
        Require(Cx_EPCode, kMsgEpCode);
        Require(Cx_EPName, kMsgEpName);
        Require(Cx_EPUser, kMsgEpUser);
        EnterChain({Cx_EPCode, Cx_EPName, Cx_EpKind, Cx_EPUser, Cx_EpPass, Cx_EpDesc, Ch_EPActive, B_Ok});
        SetFirstBox(Cx_EPCode);
    }
    QLineEdit *Cx_EPCode, *Cx_EPName;
    QComboBox* Cx_EpKind;
    QLineEdit *Cx_EPUser, *Cx_EpPass, *Cx_EpDesc;
    QCheckBox* Ch_EPActive;

    void Load(const TRecord& r) override
    {
        TPayLinkDialog::Load(r);
        // A kind the list does not offer shows as the first one.
        if (Cx_EpKind->currentIndex() < 0)
            Cx_EpKind->setCurrentIndex(0);
    }
    bool Validate() override
    {
        // A stored password stays when the box is left empty.
        if (Cx_EpPass->text().isEmpty() && !HasStoredPassword())
            return Refuse(Cx_EpPass, kMsgEpPass);
        return true;
    }
};

class TFBankTerminal : public TPayLinkDialog {
public:
    TFBankTerminal(QWidget* owner, const QString& bankName)
        : TPayLinkDialog(owner, "FBankTerminal", QStringLiteral("ابزارهای پرداخت در سامانه مودیان"), bankName, "RzTP",
                         QStringLiteral("dbo.Bank_Terminal"), QStringLiteral("TPass"))
    {
        Cx_TID = Row(QStringLiteral("شماره پایانه :"), QStringLiteral("TID"), Box("Cx_TID", true), TFieldKind::Text);
        Cx_TIinn = Row(QStringLiteral("شماره سوئیچ :"), QStringLiteral("TIinn"), Box("Cx_TIinn", true), TFieldKind::Text);
        Cx_TAcceptorNu =
            Row(QStringLiteral("شماره پذیرنده :"), QStringLiteral("TAcceptorNu"), Box("Cx_TAcceptorNu", true), TFieldKind::Text);
        Ch_TKind = Row(QStringLiteral("نوع :"), QStringLiteral("TKind"), ui::Named(new QComboBox(this), "Ch_TKind"), TFieldKind::Choice);
        Ch_TKind->addItem(QStringLiteral("POS"), 0);
        Ch_TKind->addItem(QStringLiteral("WEB"), 1);
        Cx_TUserName = Row(QStringLiteral("نام کاربری :"), QStringLiteral("TUserName"), Box("Cx_TUserName", true), TFieldKind::Text);
        Cx_TPass = PasswordRow("Cx_TPass");
        Require(Cx_TID, kMsgEpCode);
        // The password's next stop is the confirm button.
        EnterChain({Cx_TID, Cx_TIinn, Cx_TAcceptorNu, Ch_TKind, Cx_TUserName, Cx_TPass, B_Ok});
        SetFirstBox(Cx_TID);
    }
    QLineEdit *Cx_TID, *Cx_TIinn, *Cx_TAcceptorNu;
    QComboBox* Ch_TKind;
    QLineEdit *Cx_TUserName, *Cx_TPass;

    void Load(const TRecord& r) override
    {
        TPayLinkDialog::Load(r);
        // Any kind but "WEB" shows as "POS".
        if (Ch_TKind->currentIndex() < 0)
            Ch_TKind->setCurrentIndex(0);
    }
};

} // namespace

bool AskEPayment(QWidget* owner, const QString& bankName, TRecord& gateway)
{
    TFEPayment d(owner, bankName);
    return d.Ask(owner, gateway);
}

bool AskBankTerminal(QWidget* owner, const QString& bankName, TRecord& terminal)
{
    TFBankTerminal d(owner, bankName);
    return d.Ask(owner, terminal);
}
