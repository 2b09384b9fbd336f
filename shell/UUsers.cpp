#include "shell/UUsers.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "shell/UApkAppUser.h"
#include "shell/UGroupUser.h"
#include "shell/UUserActivity.h"
#include "shell/UVisibility.h"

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

const QString kMsgDeletedUserName = QStringLiteral(
    "قبلاً كاربري با اين نام در سيستم شما وجود داشته كه براي آن فعاليت ثبت شده است\r\n"
    "شما نمي توانيد از اين نام كاربري براي ايجاد كاربر جديد استفاده نماييد.");
const QString kMsgUserNameTaken = QStringLiteral("نام كاربر پيشنهادي شما تكراري است.");
const QString kMsgCodeTaken = QStringLiteral("کد کاربر نمي توان تکراري باشد");
const QString kMsgNameNotValid = QStringLiteral(
    "نام كاربر مورد نظر، از نظر سيستم معتبر نمي باشد\r\nلطفاً كلمه ديگري را به عنوان نام كاربر وارد نماييد.");
const QString kFirstUser = QStringLiteral("5000");
// The characters of login names and passwords.
const QString kLoginCharacters = QStringLiteral("#%*.0-9@A-Za-z_");
// The shortest password the screen and the server (dbo._UserCheck) accept.
constexpr int kMinPasswordLength = 4;

db::Connection& company() { return FDM1->MSConnection1; }

// The shared copy of the users table, read again after a change.
void refreshUsers() { RefreshShared({FDM2 ? &FDM2->TUsers : nullptr}, QStringLiteral("FUsers")); }

// ---- What the list writes

const QList<TArg> kUserArgs = {"User_code", "User_famil", "User_Name", "User_Pass", "Gw_Code", "User_Note", "User_Active"};

const TOperation kNewUser{
    .procedure = QStringLiteral("New_User;1"),
    .args = kUserArgs,
    // A new user's row under his code and login name, after a lost reply: he was made.
    .readBack = db::SqlText("SELECT 1 FROM dbo.Users WHERE User_code = btrim(:User_code) AND User_Name = upper(:User_Name)"),
    .outcomes = {{-10, "در ايجاد کاربر جديد اشکالي بوجود آمده است"}, {-3, kMsgNameNotValid},
                 {-2, "نام کاربر نمي توان تکراري باشد"}, {-1, kMsgCodeTaken}},
    .failure = QStringLiteral("در ايجاد کاربر جديد اشکالي بوجود آمده است"),
    .error = kMsgInsertFailed,
    .keys = {{"PK_Users", kMsgCodeTaken}},
    .done = QStringLiteral("کاربر جديد به درستي ايجاد شد"),
    .locate = QStringLiteral("User_code"),
    .refresh = refreshUsers,
};

const TOperation kEditUser{
    .procedure = QStringLiteral("Edit_User;1"),
    .args = kUserArgs,
    .outcomes = {{-2, kMsgUserNameTaken}, {-3, kMsgNameNotValid}},
    .failure = kMsgInsertFailed,
    .done = QStringLiteral("اطلاعات به درستي اصلاح گرديد"),
    .refresh = refreshUsers,
};

// 0: the user and his access to the database are gone; the row stays, marked deleted.
const TOperation kDelUser{
    .procedure = QStringLiteral("Del_User;1"),
    .args = {TArg("User_Code", "User_code")},
    .success = TSuccess::NonNegative,
    .outcomes = {{0, "دسترسي هاي كاربر به درستي از بانك اطلاعاتي حذف گرديد"}},
    .failure = QStringLiteral("خطا در حذف كاربر از بانك اطلاعاتي"),
    .error = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
    .errorDetail = true,
    .done = QStringLiteral(" کاربر مورد نظر به درستي حذف شد"),
    .refresh = refreshUsers,
};

// The create message for a login name some other user has, or empty text.
QString duplicateNameMessage(const QString& scrambled, const QString& exceptCode)
{
    db::Query q(&company());
    q.SetSQL(QStringLiteral("SELECT User_IsDelete FROM dbo.Users WHERE upper(User_Name) = upper(:Name) AND User_code <> :Code "
                            "ORDER BY User_IsDelete"));
    q.ParamByName(u"Name").SetAsString(scrambled);
    q.ParamByName(u"Code").SetAsString(exceptCode);
    q.Open();
    if (q.IsEmpty())
        return {};
    return q.FieldByName(u"User_IsDelete").AsBoolean() ? kMsgDeletedUserName : kMsgUserNameTaken;
}

// Whether a user (deleted ones too) has the code.
bool codeUsed(const QString& code)
{
    return company().Execute(QStringLiteral("SELECT count(*) FROM dbo.Users WHERE User_code = $1"), {code}).rows.first().first().toInt() > 0;
}

} // namespace

QString NextUserCode()
{
    return company().ExecScalar(QStringLiteral("SELECT dbo.NextUserCode()")).toString();
}

// ---- TFUsers_NE

TFUsers_NE::TFUsers_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FUsers_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح مشخصات کاربران"));
    auto* root = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    root->addWidget(Pages);

    Tb_User = new QWidget;
    auto* uf = new QFormLayout(Tb_User);
    E_Code = ui::Named(new QLineEdit(Tb_User), "E_Code");
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_Famil = ui::Named(new QLineEdit(Tb_User), "E_Famil");
    E_Famil->setMaxLength(50);
    E_UserName = ui::Named(new ui::LatinEdit(Tb_User, 50, kLoginCharacters), "E_UserName");
    E_Pass = ui::Named(new ui::LatinEdit(Tb_User, 20, kLoginCharacters), "E_Pass");
    E_Pass2 = ui::Named(new ui::LatinEdit(Tb_User, 20, kLoginCharacters), "E_Pass2");
    E_Pass->setEchoMode(QLineEdit::Password);
    E_Pass2->setEchoMode(QLineEdit::Password);
    Ch_ShowPass = new QCheckBox(QStringLiteral("!  مشاهده رمز عبور"), Tb_User);
    Ch_ShowPass->setFocusPolicy(Qt::NoFocus);
    L_Group = ui::Named(new ui::LookupBox(Tb_User), "L_Group");
    L_Group->setToolTip(QStringLiteral("شما مي خواهيد کاربر جديد جزو کداميک از گروههاي تعريف شده باشد"));
    L_Group->setPlaceholderText(QStringLiteral("انتخاب نام گروه کاري"));
    Rg_State = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("کاربر فعال"), QStringLiteral("کاربر غير فعال")}, Tb_User,
                                        Qt::Horizontal),
                     "Rg_State");
    Rg_State->SetValues({true, false});
    R_Active = Rg_State->Button(0);
    R_DeActive = Rg_State->Button(1);
    R_Active->setChecked(true);
    E_Note = ui::Named(new QLineEdit(Tb_User), "E_Note");
    E_Note->setMaxLength(254);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(E_UserName, 1);
    userRow->addWidget(new QLabel(QStringLiteral("* انگليسي"), Tb_User));
    uf->addRow(QStringLiteral("کد کاربر:"), E_Code);
    uf->addRow(QStringLiteral("نام و نام خانوادگي:"), E_Famil);
    uf->addRow(QStringLiteral("نام کاربر:"), userRow);
    uf->addRow(QStringLiteral("رمز ورود:"), E_Pass);
    uf->addRow(QStringLiteral("تکرار رمز :"), E_Pass2);
    uf->addRow(QString(), Ch_ShowPass);
    uf->addRow(QStringLiteral("انتخاب نام گروه کاري"), L_Group);
    uf->addRow(QString(), Rg_State);
    uf->addRow(QStringLiteral("شرح:"), E_Note);
    Pages->addWidget(Tb_User);

    connect(Ch_ShowPass, &QCheckBox::toggled, this, [this](bool on) {
        E_Pass->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        E_Pass2->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(R_DeActive, &QRadioButton::toggled, this, [this](bool on) {
        if (on && E_Code->text().trimmed() == kFirstUser) {
            ShowMsg(QStringLiteral("کاربر اول نمي تواند غير فعال شود"));
            R_Active->setChecked(true);
        }
    });

    Tb_Apk = new QWidget;
    auto* af = new QFormLayout(Tb_Apk);
    L_ApkCaption = new QLabel(Tb_Apk);
    Ch_ApkActive = ui::Named(new QCheckBox(QStringLiteral("فعال جهت دسترسی"), Tb_Apk), "Ch_ApkActive");
    Ch_ApkActive->setChecked(true);
    E_BDate = ui::Named(new ui::SolarDateEdit(Tb_Apk, ui::SolarDateEdit::Entry::AfterCentury), "E_BDate");
    E_EDate = ui::Named(new ui::SolarDateEdit(Tb_Apk, ui::SolarDateEdit::Entry::AfterCentury), "E_EDate");
    E_BDate->setText(QStringLiteral("14"));
    E_EDate->setText(QStringLiteral("14"));
    E_Mobile = ui::Named(new ui::DigitEdit(Tb_Apk, 11), "E_Mobile");
    E_Mobile->setText(QStringLiteral("09000000000"));
    E_ImeCode = ui::Named(new ui::LatinEdit(Tb_Apk, 30, QStringLiteral("0-9A-Za-z")), "E_ImeCode");
    L_ActionKind = ui::Named(new QComboBox(Tb_Apk), "L_ActionKind");
    L_ActionKind->addItem(QStringLiteral("صدور درخواست فروش"), QStringLiteral("D"));
    L_ActionKind->addItem(QStringLiteral("صدور فــاکتور فــــروش"), QStringLiteral("F"));
    L_ActionKind->setCurrentIndex(-1);
    B_DelApk = ui::Named(new QPushButton(QStringLiteral("حذف دسترسی"), Tb_Apk), "B_DelApk");
    B_DelApk->setAutoDefault(false);
    B_DelApk->setEnabled(false);
    af->addRow(L_ApkCaption);
    af->addRow(QString(), Ch_ApkActive);
    af->addRow(QStringLiteral("از تاريخ:"), E_BDate);
    af->addRow(QStringLiteral("تا تاريخ:"), E_EDate);
    af->addRow(QStringLiteral("شماره همراه :"), E_Mobile);
    af->addRow(QStringLiteral("کد IME دستگاه:"), E_ImeCode);
    af->addRow(QStringLiteral("نوع عملکرد "), L_ActionKind);
    af->addRow(QString(), B_DelApk);
    Pages->addWidget(Tb_Apk);
    connect(B_DelApk, &QPushButton::clicked, this, &TFUsers_NE::B_DelApkClick);
    root->addWidget(ButtonRow());

    Fields.Add(QStringLiteral("User_code"), E_Code, TFieldKind::Text)
        .Add(QStringLiteral("User_famil"), E_Famil, TFieldKind::Text)
        .Add(QStringLiteral("User_Pass"), E_Pass, TFieldKind::Latin)
        .Add(QStringLiteral("Gw_Code"), L_Group, TFieldKind::Choice)
        .Add(QStringLiteral("User_Active"), Rg_State, TFieldKind::Choice)
        .Add(QStringLiteral("User_Note"), E_Note, TFieldKind::Text)
        .Add(QStringLiteral("AU_Active"), Ch_ApkActive, TFieldKind::Boolean)
        .Add(QStringLiteral("AU_BDate"), E_BDate, TFieldKind::SolarDate)
        .Add(QStringLiteral("AU_EDate"), E_EDate, TFieldKind::SolarDate)
        .Add(QStringLiteral("AU_Mobile"), E_Mobile, TFieldKind::Text)
        .Add(QStringLiteral("AU_ImeCode"), E_ImeCode, TFieldKind::Latin)
        .Add(QStringLiteral("AU_ActionKind"), L_ActionKind, TFieldKind::Choice);
    SetPage(UserPage);
}

void TFUsers_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    if (r.Has(u"User_Name")) {
        const QString stored = r.Text(u"User_Name");
        E_UserName->setText(stored.isEmpty() ? QString() : LoginNameFromScrambled(stored));
    }
}

void TFUsers_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("User_Name"), ScrambledLoginName(E_UserName->text().trimmed()));
}

void TFUsers_NE::SetPage(Page p)
{
    page_ = p;
    Pages->setCurrentWidget(p == UserPage ? Tb_User : Tb_Apk);
    B_Ok->setText(p == UserPage ? QStringLiteral("تأييد    Ctrl+S") : QStringLiteral("تایید  Ctrl+S"));
}

void TFUsers_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    if (page_ == UserPage)
        E_Famil->setFocus();
    else
        Ch_ApkActive->setFocus();
}

void TFUsers_NE::LoadGroups()
{
    groups_.SetConnection(&company());
    groups_.SetSQL(QStringLiteral("SELECT GW_Code, GW_Name FROM dbo.GroupWorks ORDER BY GW_Code"));
    groups_.Reopen();
    L_Group->SetListSource(&groups_, QStringLiteral("GW_Code"), QStringLiteral("GW_Name"),
                           {{QStringLiteral("GW_Name"), QStringLiteral("نام گروه")},
                            {QStringLiteral("GW_Code"), QStringLiteral("کد گروه")}});
}

QString TFUsers_NE::GroupCode() const { return L_Group->KeyValue().toString(); }

void TFUsers_NE::SetGroupCode(const QString& code) { L_Group->SetKeyValue(code.isEmpty() ? QVariant() : QVariant(code)); }

bool TFUsers_NE::ValidateUserEntries()
{
    if (E_Famil->text().trimmed().isEmpty())
        return Refuse(E_Famil, QStringLiteral("نام و نام خانوادگي کاربر جديد را وارد کنيد؟"));
    if (E_UserName->text().trimmed().isEmpty())
        return Refuse(E_UserName, QStringLiteral("نام کاربر وارد کنيد"));
    if (E_UserName->text().trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0)
        return Refuse(E_UserName, QStringLiteral("Cant use this user name. Please select another!"));
    if (E_Pass->text().trimmed().isEmpty())
        return Refuse(E_Pass, QStringLiteral("رمز ورود کاربر وارد کنيد"));
    if (E_Pass->text().size() < kMinPasswordLength)
        return Refuse(E_Pass, QStringLiteral("رمز ورود دست کم ۴ کاراکتر است"));
    if (E_Pass2->text().trimmed().isEmpty())
        return Refuse(E_Pass2, QStringLiteral("تکرار مجدد رمز ورود را جهت تاييد درستي آن وارد نماييد"));
    if (E_Pass->text() != E_Pass2->text()) {
        AskMsg(QStringLiteral("رمزهاي عبوري را که وارد نموده ايد برابر نيستند ، لطفاً آنها را مجدداً وارد نماييد"), mtWarning,
               {mbOK});
        E_Pass->clear();
        E_Pass2->clear();
        E_Pass->setFocus();
        return false;
    }
    if (GroupCode().isEmpty()) {
        ShowMsg(QStringLiteral("گروه کاری کاربر را مشخص نمایید."));
        if (L_Group->isEnabled())
            L_Group->DropDown();
        return false;
    }
    return true;
}

bool TFUsers_NE::ValidateApkEntries()
{
    if (!IsValidFarsiDate(E_BDate->text()))
        return Refuse(E_BDate, QStringLiteral("تاریخ شروع دسترسی را صحیح وارد نمایید"));
    if (!IsValidFarsiDate(E_EDate->text()))
        return Refuse(E_EDate, QStringLiteral("تاریخ پایان دسترسی را درست وارد نمایید."));
    if (E_BDate->text() >= E_EDate->text())
        return Refuse(E_BDate, QStringLiteral("تاریخ شروع نمی توان از تاریخ پاان کوچکتر باشد."));
    const QString mobile = E_Mobile->text().trimmed();
    if (mobile.isEmpty() || mobile == u"09000000000")
        return Refuse(E_Mobile, QStringLiteral("شماره همراه مورد نظر را وارد نمایید"));
    const QString ime = E_ImeCode->text().trimmed();
    if (ime.isEmpty() || ime == u"0" || ime.size() < 10)
        return Refuse(E_ImeCode, QStringLiteral("کد IME دستگاه را وارد نمایید"));
    if (L_ActionKind->currentIndex() < 0) {
        ShowMsg(QStringLiteral("لطفاً نوع عملکرد نزم افزار را مشخص نمایید"));
        L_ActionKind->setCurrentIndex(0);
        L_ActionKind->setFocus();
        return false;
    }
    return true;
}

bool TFUsers_NE::Validate() { return page_ == UserPage ? ValidateUserEntries() : ValidateApkEntries(); }

void TFUsers_NE::B_DelApkClick()
{
    if (!AskYesNo(QStringLiteral("آیا مطمئن به حذف دسترسی هستید؟")))
        return;
    if (RunOperation(kDelApkAppUser, {{QStringLiteral("AU_UCode"), UCode}}, objectName()).Ok()) {
        ShowMsg(kDelApkAppUser.done);
        reject();
    }
}

// ---- TFUsers

TFUsers::TFUsers(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);  // opened over the main window, which waits for it
    setObjectName(QStringLiteral("FUsers"));
    setWindowTitle(QStringLiteral("تعريف کاربران"));
    HelpContext = 201211;
    PageControl->setTabText(1, QStringLiteral("جزئيات کاربر"));
    SetSearchField(QStringLiteral("User_famil"), QStringLiteral("جستجوي نام و نام خانوادگي کاربر:"));
    E_Search->setMaxLength(50);
    B_Android = AddButton(QStringLiteral("دسترسی اندروید"));
    B_Android->setObjectName(QStringLiteral("B_Android"));
    B_Android->setVisible(false);
    connect(B_Android, &QPushButton::clicked, this, &TFUsers::B_AndroidClick);

    auto* form = new QFormLayout(Tb_Detail);
    auto label = [this, form](const QString& caption) {
        auto* l = new QLabel(Tb_Detail);
        // Beside its caption, a code or a Latin name too (a plain leading alignment would
        // put left-to-right text at the far left).
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        form->addRow(caption, l);
        return l;
    };
    L_DCode = label(QStringLiteral("کد کاربر:"));
    L_DFamil = label(QStringLiteral("نام ونام خانوادگي کاربر:"));
    L_DState = label(QString());
    L_DUserName = label(QStringLiteral("نام کاربر:"));
    L_DGroupCode = label(QStringLiteral("کد گروه مورد استفاده:"));
    L_DGroupName = label(QStringLiteral("نام گروه مورد استفاده:"));
    L_DNote = label(QStringLiteral("شرح:"));

    MsUsers.SetConnection(&company());
    MsUsers.SetSQL(QStringLiteral(
        "SELECT u.User_code, u.User_famil, u.User_Name, u.Gw_Code, u.User_Active, u.User_Note, u.User_IsDelete, g.GW_Name "
        "FROM dbo.Users u JOIN dbo.GroupWorks g ON g.GW_Code = u.Gw_Code "
        "WHERE u.User_code NOT IN ('5000', '4999') ORDER BY u.User_code"));
    MsApkAppUser.SetConnection(&company());
    MsApkAppUser.SetSQL(QStringLiteral("SELECT * FROM dbo.Apk_AppUser"));
    SetListDataSet(&MsUsers, QStringLiteral("User_code"));
    Grid->SetColumns({{QStringLiteral("User_IsDelete"), QStringLiteral("حذف شده"), 60, true, true},
                      {QStringLiteral("GW_Name"), QStringLiteral("نام گروه"), 150, true, true},
                      {QStringLiteral("User_famil"), QStringLiteral("نام و نام خانوادگي کاربر"), 220, true, true},
                      {QStringLiteral("User_code"), QStringLiteral("کد کاربر"), 70, true, true}});
    SetDeletedRowTest([](const db::DataSet& ds, int row) {
        return ds.ViewValue(row, 6).toBool();  // User_IsDelete
    });
    OpenList();
}

void TFUsers::Forminit() { B_Android->setVisible(true); }

QString TFUsers::CurrentCode() const { return CurrentKey(); }

bool TFUsers::onLivingUser() const
{
    return MsUsers.Active() && !MsUsers.IsEmpty() && !MsUsers.FieldByName(u"User_IsDelete").AsBoolean();
}

void TFUsers::ShowDetails()
{
    const bool any = MsUsers.Active() && !MsUsers.IsEmpty();
    auto f = [this, any](const char16_t* name) { return any ? MsUsers.FieldByName(name).AsString() : QString(); };
    L_DCode->setText(f(u"User_code"));
    L_DFamil->setText(f(u"User_famil"));
    L_DState->setText(!any ? QString()
                      : MsUsers.FieldByName(u"User_Active").AsBoolean() ? QStringLiteral("فعال")
                                                                         : QStringLiteral("غير فعال"));
    L_DUserName->setText(any && !f(u"User_Name").isEmpty() ? LoginNameFromScrambled(f(u"User_Name")) : QString());
    L_DGroupCode->setText(f(u"Gw_Code"));
    L_DGroupName->setText(f(u"GW_Name"));
    L_DNote->setText(f(u"User_Note"));
}

bool TFUsers::askFreeLoginName(TFUsers_NE& dlg, const QString& exceptCode, TRecord& rec,
                               const std::function<void()>& confirmed)
{
    for (;;) {
        if (ui::ExecModal(dlg) != QDialog::Accepted)
            return false;
        if (confirmed)
            confirmed();
        dlg.Store(rec);
        const QString taken = duplicateNameMessage(rec.Text(u"User_Name"), exceptCode);
        if (taken.isEmpty())
            return true;
        ShowMsg(taken);
    }
}

void TFUsers::NewRecord()
{
    TFUsers_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("ايجاد کاربران"));
    dlg.SetPage(TFUsers_NE::UserPage);
    TRecord rec;
    bool confirmed = false;
    QString next;  // the next free code when the one shown was taken meanwhile
    if (!TryDatabase(objectName(), kMsgInsertFailed, [&] {
            dlg.LoadGroups();
            dlg.E_Code->setText(NextUserCode());
            // The dialog comes back while the login name is taken.
            confirmed = askFreeLoginName(dlg, QString(), rec, [this] { RefreshList(); });
            if (confirmed && codeUsed(rec.Text(u"User_code")))
                next = NextUserCode();
        }))
        return;
    if (!confirmed) {
        FocusSearch();
        return;
    }
    if (!next.isEmpty()) {
        if (!AskYesNo(QStringLiteral("کد کاربر تکراري مي باشد.آيا مايل مي باشيد که اين کاربر با کد ") + next
                      + QStringLiteral(" ايجاد شود؟")))
            return;
        rec.Set(QStringLiteral("User_code"), next);
    }
    Run(kNewUser, rec);
    FocusSearch();
}

void TFUsers::EditRecord()
{
    if (!onLivingUser())
        return;
    const QString code = CurrentCode();
    TFUsers_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("اصلاح کاربران"));
    dlg.SetPage(TFUsers_NE::UserPage);
    TRecord rec = CurrentRecord();
    bool confirmed = false;
    if (!TryDatabase(objectName(), kMsgInsertFailed, [&] {
            dlg.LoadGroups();
            dlg.Load(rec);
            dlg.L_Group->setEnabled(code != kFirstUser);
            // The login name must stay unique: refused as on creation, and the dialog comes back.
            confirmed = askFreeLoginName(dlg, code, rec);
        }))
        return;
    if (confirmed)
        Run(kEditUser, rec);
}

void TFUsers::DeleteRecord()
{
    if (!onLivingUser())
        return;
    const QString code = CurrentCode();
    if (!AskYesNo(QStringLiteral("مطمئن به حذف اين کاربر هستيد؟"))) {
        RefreshList();
        return;
    }
    if (code == kFirstUser) {
        ShowMsg(QStringLiteral("اولين کاربر قابل حذف شدن نمي باشد"));
        return;
    }
    if (code == CurrentUserCode.trimmed() || code == UserCode.trimmed()) {
        ShowMsg(QStringLiteral("شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"));
        return;
    }
    Run(kDelUser, CurrentRecord());
}

void TFUsers::B_AndroidClick()
{
    if (!MsUsers.Active() || MsUsers.IsEmpty())
        return;
    EditApkAccess(this, MsApkAppUser, CurrentCode(), QStringLiteral("A"),
                  QStringLiteral("دسترسی به صدور فاکتور عمده جهت کاربر : %1").arg(MsUsers.FieldByName(u"User_famil").AsString()));
}

void RegisterUserScreens()
{
    RegisterScreen<TFUsers>(QStringLiteral("TFUsers"), {{"User", [](TFUsers& f) { f.Forminit(); }}});
    RegisterScreen<TFGroup_User>(QStringLiteral("TFGroup_User"));
    RegisterScreen<TFUserActivity>(QStringLiteral("TFUserActivity"));
    RegisterScreen<TFUser_Access>(QStringLiteral("TFUser_Access"));
}
