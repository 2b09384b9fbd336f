/*
 * Builds the user dialog, whose user page and Android page lie in one stack above a shared row of
 * buttons. Row ties a box to a column of the record, and the Load and Store of the base class
 * carry those columns; the login name is left out of that and converted in the overrides here.
 * page_ decides which checks Validate runs, and SetPage keeps it in step with the page shown.
 * Before the user page is shown, LoadGroups has to fill the group lookup.
 */
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/widgets/Boxes.h"
#include "shell/UUsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The characters of login names and passwords.
const QString kLoginCharacters = QStringLiteral("#%*.0-9@A-Za-z_");
// The shortest password the screen and the server (dbo._UserCheck) accept.
constexpr int kMinPasswordLength = 4;
} // namespace

// ---- TFUsers_NE

TFUsers_NE::TFUsers_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FUsers_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح مشخصات کاربران"));
    auto* root = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    root->addWidget(Pages);

    Tb_User = new QWidget;
    // Row and AddRow take no layout, so this one must be set before the first row is added.
    RowsInto(new QFormLayout(Tb_User));
    E_Code = Row(QStringLiteral("کد کاربر:"), QStringLiteral("User_code"), ui::Named(new QLineEdit(Tb_User), "E_Code"), TFieldKind::Text);
    // The code is assigned, not typed: the list's CmdNew writes it, and the focus passes over it.
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_Famil = Row(QStringLiteral("نام و نام خانوادگي:"), QStringLiteral("User_famil"), ui::Named(new QLineEdit(Tb_User), "E_Famil"),
                  TFieldKind::Text);
    E_Famil->setMaxLength(50);
    // The login name is shown plain and kept scrambled (Load, Store).
    E_UserName = ui::Named(new ui::LatinEdit(Tb_User, 50, kLoginCharacters), "E_UserName");
    auto* userRow = new QWidget(Tb_User);
    auto* ur = new QHBoxLayout(userRow);
    ur->setContentsMargins(0, 0, 0, 0);
    ur->addWidget(E_UserName, 1);
    ur->addWidget(new QLabel(QStringLiteral("* انگليسي"), userRow));
    // AddRow names no column, so the base Load and Store leave this box alone.
    AddRow(QStringLiteral("نام کاربر:"), userRow);
    E_Pass = Row(QStringLiteral("رمز ورود:"), QStringLiteral("User_Pass"), ui::Named(new ui::LatinEdit(Tb_User, 20, kLoginCharacters), "E_Pass"),
                 TFieldKind::Latin);
    // The repeated password has no column either: it serves only the comparison in
    // ValidateUserEntries and never enters the record.
    E_Pass2 = ui::Named(new ui::LatinEdit(Tb_User, 20, kLoginCharacters), "E_Pass2");
    AddRow(QStringLiteral("تکرار رمز :"), E_Pass2);
    E_Pass->setEchoMode(QLineEdit::Password);
    E_Pass2->setEchoMode(QLineEdit::Password);
    Ch_ShowPass = new QCheckBox(QStringLiteral("!  مشاهده رمز عبور"), Tb_User);
    Ch_ShowPass->setFocusPolicy(Qt::NoFocus);
    AddRow({}, Ch_ShowPass);
    L_Group = Row(QStringLiteral("انتخاب نام گروه کاري"), QStringLiteral("Gw_Code"), ui::Named(new ui::LookupBox(Tb_User), "L_Group"),
                  TFieldKind::Choice);
    L_Group->setToolTip(QStringLiteral("شما مي خواهيد کاربر جديد جزو کداميک از گروههاي تعريف شده باشد"));
    L_Group->setPlaceholderText(QStringLiteral("انتخاب نام گروه کاري"));
    Rg_State = Row({}, QStringLiteral("User_Active"),
                   ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("کاربر فعال"), QStringLiteral("کاربر غير فعال")}, Tb_User,
                                                Qt::Horizontal), "Rg_State"),
                   TFieldKind::Choice);
    // The values follow the order of the captions: button 0 stores true (active), button 1 stores
    // false (inactive).
    Rg_State->SetValues({true, false});
    R_Active = Rg_State->Button(0);
    R_DeActive = Rg_State->Button(1);
    R_Active->setChecked(true);
    E_Note = Row(QStringLiteral("شرح:"), QStringLiteral("User_Note"), ui::Named(new QLineEdit(Tb_User), "E_Note"), TFieldKind::Text);
    E_Note->setMaxLength(254);
    Pages->addWidget(Tb_User);
    Require(E_Famil, QStringLiteral("نام و نام خانوادگي کاربر جديد را وارد کنيد؟"));
    Require(E_UserName, QStringLiteral("نام کاربر وارد کنيد"));
    Require(E_Pass, QStringLiteral("رمز ورود کاربر وارد کنيد"));
    Require(E_Pass2, QStringLiteral("تکرار مجدد رمز ورود را جهت تاييد درستي آن وارد نماييد"));
    // Both boxes switch together, so the password and its repetition can be compared by eye.
    connect(Ch_ShowPass, &QCheckBox::toggled, this, [this](bool on) {
        E_Pass->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        E_Pass2->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    // Checking R_Active unchecks this button again. That raises toggled once more, with on false,
    // so the handler does not loop.
    connect(R_DeActive, &QRadioButton::toggled, this, [this](bool on) {
        if (on && E_Code->text().trimmed() == kFirstUser) {
            ShowMsg(QStringLiteral("کاربر اول نمي تواند غير فعال شود"));
            R_Active->setChecked(true);
        }
    });

    buildApkPage();
    root->addWidget(ButtonRow());
    // Comes after the button row, because SetPage also writes the caption of the OK button.
    SetPage(UserPage);
}

void TFUsers_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    // A record without the column leaves the box as it was, while an empty stored name clears it.
    if (r.Has(u"User_Name")) {
        const QString stored = r.Text(u"User_Name");
        E_UserName->setText(stored.isEmpty() ? QString() : LoginNameFromScrambled(stored));
    }
}

void TFUsers_NE::Store(TRecord& r) const
{
    // The base class stores the tied boxes first; the login name is then trimmed and scrambled,
    // the reverse of what Load does.
    TEditDialog::Store(r);
    r.Set(QStringLiteral("User_Name"), ScrambledLoginName(E_UserName->text().trimmed()));
}

void TFUsers_NE::SetPage(Page p)
{
    // The first box, the visible page and the choice made in Validate all follow this value, so
    // change pages through this method and not through Pages directly.
    page_ = p;
    SetFirstBox(p == UserPage ? static_cast<QWidget*>(E_Famil) : Ch_ApkActive);
    Pages->setCurrentWidget(p == UserPage ? Tb_User : Tb_Apk);
    B_Ok->setText(p == UserPage ? QStringLiteral("تأييد    Ctrl+S") : QStringLiteral("تایید  Ctrl+S"));
}

void TFUsers_NE::LoadGroups()
{
    groups_.SetConnection(&FDM1->MSConnection1);
    groups_.SetStoredProcName(QStringLiteral("GroupList"));
    // Opened anew at each call, so groups created since the last time are offered. groups_ is a
    // member because the lookup is handed a pointer to it and needs it after this method ends.
    groups_.Reopen();
    L_Group->SetListSource(&groups_, QStringLiteral("GW_Code"), QStringLiteral("GW_Name"),
                           {{QStringLiteral("GW_Name"), QStringLiteral("نام گروه")},
                            {QStringLiteral("GW_Code"), QStringLiteral("کد گروه")}});
}

QString TFUsers_NE::GroupCode() const { return L_Group->KeyValue().toString(); }

// An empty code becomes a null key, meaning no choice, and GroupCode gives it back as empty text.
void TFUsers_NE::SetGroupCode(const QString& code) { L_Group->SetKeyValue(code.isEmpty() ? QVariant() : QVariant(code)); }

bool TFUsers_NE::ValidateUserEntries()
{
    // Refused in any mix of upper and lower case, and with blanks around it.
    if (E_UserName->text().trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0)
        return Refuse(E_UserName, QStringLiteral("Cant use this user name. Please select another!"));
    // Counted on the text as typed, without trimming: three characters are refused and four pass.
    if (E_Pass->text().size() < kMinPasswordLength)
        return Refuse(E_Pass, QStringLiteral("رمز ورود دست کم ۴ کاراکتر است"));
    if (E_Pass->text() != E_Pass2->text()) {
        AskMsg(QStringLiteral("رمزهاي عبوري را که وارد نموده ايد برابر نيستند ، لطفاً آنها را مجدداً وارد نماييد"), mtWarning,
               {mbOK});
        // Both are emptied, since it cannot be known which of the two was mistyped.
        E_Pass->clear();
        E_Pass2->clear();
        E_Pass->setFocus();
        return false;
    }
    if (GroupCode().isEmpty()) {
        ShowMsg(QStringLiteral("گروه کاری کاربر را مشخص نمایید."));
        // The list drops down only where a choice can be made; for the first user the lookup is
        // disabled.
        if (L_Group->isEnabled())
            L_Group->DropDown();
        return false;
    }
    return true;
}

bool TFUsers_NE::Validate() { return page_ == UserPage ? ValidateUserEntries() : ValidateApkEntries(); }

