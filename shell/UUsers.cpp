#include "shell/UUsers.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"
#include "shell/UApkAppUser.h"
#include "shell/UGroupUser.h"
#include "shell/UUserActivity.h"
#include "shell/UVisibility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kMsgDeletedUserName = QStringLiteral(
    "قبلاً كاربري با اين نام در سيستم شما وجود داشته كه براي آن فعاليت ثبت شده است\r\n"
    "شما نمي توانيد از اين نام كاربري براي ايجاد كاربر جديد استفاده نماييد.");
const QString kMsgUserNameTaken = QStringLiteral("نام كاربر پيشنهادي شما تكراري است.");
const QString kMsgCodeTaken = QStringLiteral("کد کاربر نمي توان تکراري باشد");
const QString kMsgNameTaken = QStringLiteral("نام کاربر نمي توان تکراري باشد");
const QString kMsgNameNotValid = QStringLiteral(
    "نام كاربر مورد نظر، از نظر سيستم معتبر نمي باشد\r\nلطفاً كلمه ديگري را به عنوان نام كاربر وارد نماييد.");
const QString kFirstUser = QStringLiteral("5000");

db::Connection& company() { return FDM1->MSConnection1; }

// Characters the login name and password boxes accept.
QValidator* loginValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[#%*.0-9@A-Za-z_]*")), parent);
}

QLineEdit* latinBox(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

// What New_User and Edit_User take from the editor: empty group and note as NULL.
void fillUserParams(db::StoredProc& sp, const TFUsers_NE& dlg, const QString& code, const QString& scrambled)
{
    sp.ParamByName(u"User_code").SetAsString(code);
    sp.ParamByName(u"User_famil").SetAsString(dlg.E_Famil->text().trimmed());
    sp.ParamByName(u"User_Name").SetAsString(scrambled);
    sp.ParamByName(u"User_Pass").SetAsString(dlg.E_Pass->text().trimmed());
    const QString group = dlg.GroupCode();
    if (group.isEmpty())
        sp.ParamByName(u"Gw_Code").Clear();
    else
        sp.ParamByName(u"Gw_Code").SetAsString(group);
    const QString note = dlg.E_Note->text().trimmed();
    if (note.isEmpty())
        sp.ParamByName(u"User_Note").Clear();
    else
        sp.ParamByName(u"User_Note").SetAsString(note);
    sp.ParamByName(u"User_Active").SetAsBoolean(dlg.R_Active->isChecked());
}

// Runs New_User or Edit_User with what the editor holds; its result.
int execUserProc(const QString& name, const TFUsers_NE& dlg, const QString& code, const QString& scrambled)
{
    db::StoredProc sp(&company());
    sp.SetStoredProcName(name);
    sp.Prepare();
    fillUserParams(sp, dlg, code, scrambled);
    // A new user's row under his code and login name, after a lost reply: he was made.
    if (name.startsWith(u"New_User"))
        sp.SetReadBack(db::SqlText("SELECT 1 FROM dbo.Users WHERE User_code = btrim(:User_code) AND User_Name = upper(:User_Name)"));
    sp.ExecProc();
    return sp.ReturnValue().toInt();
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
    E_Code = new QLineEdit(Tb_User);
    E_Code->setObjectName(QStringLiteral("E_Code"));
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_Famil = new QLineEdit(Tb_User);
    E_Famil->setObjectName(QStringLiteral("E_Famil"));
    E_Famil->setMaxLength(50);
    E_UserName = latinBox(Tb_User, 50);
    E_UserName->setObjectName(QStringLiteral("E_UserName"));
    E_UserName->setValidator(loginValidator(E_UserName));
    E_Pass = latinBox(Tb_User, 20);
    E_Pass->setObjectName(QStringLiteral("E_Pass"));
    E_Pass->setValidator(loginValidator(E_Pass));
    E_Pass->setEchoMode(QLineEdit::Password);
    E_Pass2 = latinBox(Tb_User, 20);
    E_Pass2->setObjectName(QStringLiteral("E_Pass2"));
    E_Pass2->setValidator(loginValidator(E_Pass2));
    E_Pass2->setEchoMode(QLineEdit::Password);
    Ch_ShowPass = new QCheckBox(QStringLiteral("!  مشاهده رمز عبور"), Tb_User);
    Ch_ShowPass->setFocusPolicy(Qt::NoFocus);
    L_Group = new QComboBox(Tb_User);
    L_Group->setObjectName(QStringLiteral("L_Group"));
    L_Group->setToolTip(QStringLiteral("شما مي خواهيد کاربر جديد جزو کداميک از گروههاي تعريف شده باشد"));
    L_Group->setPlaceholderText(QStringLiteral("انتخاب نام گروه کاري"));
    R_Active = new QRadioButton(QStringLiteral("کاربر فعال"), Tb_User);
    R_DeActive = new QRadioButton(QStringLiteral("کاربر غير فعال"), Tb_User);
    R_Active->setChecked(true);
    auto* state = new QHBoxLayout;
    state->addWidget(R_Active);
    state->addWidget(R_DeActive);
    E_Note = new QLineEdit(Tb_User);
    E_Note->setObjectName(QStringLiteral("E_Note"));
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
    uf->addRow(QString(), state);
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
    Ch_ApkActive = new QCheckBox(QStringLiteral("فعال جهت دسترسی"), Tb_Apk);
    Ch_ApkActive->setObjectName(QStringLiteral("Ch_ApkActive"));
    Ch_ApkActive->setChecked(true);
    E_BDate = latinBox(Tb_Apk, 10);
    E_BDate->setObjectName(QStringLiteral("E_BDate"));
    E_BDate->setInputMask(QStringLiteral("9999/99/99"));
    E_BDate->setText(QStringLiteral("14"));
    E_EDate = latinBox(Tb_Apk, 10);
    E_EDate->setObjectName(QStringLiteral("E_EDate"));
    E_EDate->setInputMask(QStringLiteral("9999/99/99"));
    E_EDate->setText(QStringLiteral("14"));
    E_Mobile = latinBox(Tb_Apk, 11);
    E_Mobile->setObjectName(QStringLiteral("E_Mobile"));
    E_Mobile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), E_Mobile));
    E_Mobile->setText(QStringLiteral("09000000000"));
    E_ImeCode = latinBox(Tb_Apk, 30);
    E_ImeCode->setObjectName(QStringLiteral("E_ImeCode"));
    E_ImeCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]{0,30}")), E_ImeCode));
    L_ActionKind = new QComboBox(Tb_Apk);
    L_ActionKind->setObjectName(QStringLiteral("L_ActionKind"));
    L_ActionKind->addItem(QStringLiteral("صدور درخواست فروش"), QStringLiteral("D"));
    L_ActionKind->addItem(QStringLiteral("صدور فــاکتور فــــروش"), QStringLiteral("F"));
    L_ActionKind->setCurrentIndex(-1);
    B_DelApk = new QPushButton(QStringLiteral("حذف دسترسی"), Tb_Apk);
    B_DelApk->setObjectName(QStringLiteral("B_DelApk"));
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
    for (QLineEdit* e : {E_UserName, E_Pass, E_Pass2})
        e->installEventFilter(this);
    SetPage(UserPage);
}

bool TFUsers_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        SetEnglishKeyboard();
    else if (e->type() == QEvent::FocusOut)
        SetFarsiKeyboard();
    return TEditDialog::eventFilter(o, e);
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
    const QString keep = GroupCode();
    L_Group->clear();
    db::Query q(&company());
    q.SetSQL(QStringLiteral("SELECT GW_Code, GW_Name FROM dbo.GroupWorks ORDER BY GW_Code"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        L_Group->addItem(q.FieldByName(u"GW_Name").AsString(), q.FieldByName(u"GW_Code").AsString());
    SetGroupCode(keep);
}

QString TFUsers_NE::GroupCode() const { return L_Group->currentIndex() < 0 ? QString() : L_Group->currentData().toString(); }

void TFUsers_NE::SetGroupCode(const QString& code) { L_Group->setCurrentIndex(code.isEmpty() ? -1 : L_Group->findData(code)); }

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
            L_Group->showPopup();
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
    if (AskMsg(QStringLiteral("آیا مطمئن به حذف دسترسی هستید؟"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    try {
        db::Query q(&company());
        q.SetSQL(QStringLiteral("DELETE FROM dbo.Apk_AppUser WHERE AU_UCode = :Code"));
        q.ParamByName(u"Code").SetAsString(UCode);
        q.ExecSQL();
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"));
        return;
    }
    ShowMsg(QStringLiteral("دسترسی کاربر مورد نظر حذف شد"));
    reject();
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

void TFUsers::FormShow()
{
    ShowListPage();
    E_Search->clear();
    E_Search->setFocus();
}

void TFUsers::refreshShared()
{
    try {
        if (FDM2 && FDM2->TUsers.Active())
            FDM2->TUsers.Refresh();
    } catch (const db::Error& e) {
        LogException(objectName(), e);
    }
}

QString TFUsers::CurrentCode() const
{
    if (!MsUsers.Active() || MsUsers.IsEmpty())
        return {};
    return MsUsers.FieldByName(u"User_code").AsString();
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

bool TFUsers::askFreeLoginName(TFUsers_NE& dlg, const QString& exceptCode, QString& scrambled,
                               const std::function<void()>& confirmed)
{
    for (;;) {
        if (ui::ExecModal(dlg) != QDialog::Accepted)
            return false;
        if (confirmed)
            confirmed();
        scrambled = ScrambledLoginName(dlg.E_UserName->text().trimmed());
        const QString taken = duplicateNameMessage(scrambled, exceptCode);
        if (taken.isEmpty())
            return true;
        ShowMsg(taken);
    }
}

QString TFUsers::duplicateNameMessage(const QString& scrambled, const QString& exceptCode)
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

void TFUsers::NewRecord()
{
    TFUsers_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("ايجاد کاربران"));
    dlg.SetPage(TFUsers_NE::UserPage);
    QString code;
    QString scrambled;
    try {
        dlg.LoadGroups();
        dlg.E_Code->setText(NextUserCode());
        // The dialog comes back while the login name is taken; a cancel ends the command.
        if (!askFreeLoginName(dlg, QString(), scrambled, [this] { RefreshList(); })) {
            E_Search->clear();
            E_Search->setFocus();
            return;
        }
        code = dlg.E_Code->text().trimmed();
        const db::Result used = company().Execute(QStringLiteral("SELECT count(*) FROM dbo.Users WHERE User_code = $1"), {code});
        if (used.rows.first().first().toInt() > 0) {
            const QString next = NextUserCode();
            if (AskMsg(QStringLiteral("کد کاربر تکراري مي باشد.آيا مايل مي باشيد که اين کاربر با کد ") + next
                           + QStringLiteral(" ايجاد شود؟"),
                       mtWarning, {mbYes, mbNo})
                != mrYes)
                return;
            code = next;
        }
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(kMsgInsertFailed);
        return;
    }
    int result = 0;
    try {
        result = execUserProc(QStringLiteral("New_User;1"), dlg, code, scrambled);
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(e.IsKeyViolation(u"PK_Users") ? kMsgCodeTaken : kMsgInsertFailed);
        RefreshList();
        refreshShared();
        return;
    }
    switch (result) {
    case 1:
        refreshShared();
        OpenList();
        MsUsers.Locate(u"User_code", code);
        ShowMsg(QStringLiteral("کاربر جديد به درستي ايجاد شد"));
        break;
    case -10:
        ShowMsg(QStringLiteral("در ايجاد کاربر جديد اشکالي بوجود آمده است"));
        break;
    case -3:
        ShowMsg(kMsgNameNotValid);
        break;
    case -2:
        ShowMsg(kMsgNameTaken);
        break;
    case -1:
        ShowMsg(kMsgCodeTaken);
        break;
    default:
        ShowMsg(QStringLiteral("در ايجاد کاربر جديد اشکالي بوجود آمده است"));
        break;
    }
    E_Search->clear();
    E_Search->setFocus();
}

void TFUsers::EditRecord()
{
    if (!MsUsers.Active() || MsUsers.IsEmpty() || MsUsers.FieldByName(u"User_IsDelete").AsBoolean())
        return;
    const QString code = CurrentCode();
    TFUsers_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("اصلاح کاربران"));
    dlg.SetPage(TFUsers_NE::UserPage);
    QString scrambled;
    try {
        dlg.LoadGroups();
        dlg.E_Code->setText(code);
        dlg.E_Famil->setText(MsUsers.FieldByName(u"User_famil").AsString());
        const QString stored = MsUsers.FieldByName(u"User_Name").AsString();
        dlg.E_UserName->setText(stored.isEmpty() ? QString() : LoginNameFromScrambled(stored));
        (MsUsers.FieldByName(u"User_Active").AsBoolean() ? dlg.R_Active : dlg.R_DeActive)->setChecked(true);
        dlg.E_Note->setText(MsUsers.FieldByName(u"User_Note").AsString());
        dlg.SetGroupCode(MsUsers.FieldByName(u"Gw_Code").AsString());
        dlg.L_Group->setEnabled(code != kFirstUser);
        // The login name must stay unique: refused as on creation, and the dialog comes back.
        if (!askFreeLoginName(dlg, code, scrambled))
            return;
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(kMsgInsertFailed);
        return;
    }
    int result = 0;
    try {
        result = execUserProc(QStringLiteral("Edit_User;1"), dlg, code, scrambled);
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(kMsgInsertFailed);
        RefreshList();
        return;
    }
    RefreshList();
    if (OnDetailPage())
        ShowDetails();
    switch (result) {
    case 1:
        refreshShared();
        ShowMsg(QStringLiteral("اطلاعات به درستي اصلاح گرديد"));
        break;
    case -2:
        ShowMsg(kMsgUserNameTaken);
        break;
    case -3:
        ShowMsg(kMsgNameNotValid);
        break;
    default:
        ShowMsg(kMsgInsertFailed);
        break;
    }
}

void TFUsers::DeleteRecord()
{
    if (!MsUsers.Active() || MsUsers.IsEmpty() || MsUsers.FieldByName(u"User_IsDelete").AsBoolean())
        return;
    const QString code = CurrentCode();
    if (AskMsg(QStringLiteral("مطمئن به حذف اين کاربر هستيد؟"), mtWarning, {mbYes, mbNo}) != mrYes) {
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
    int result = 0;
    try {
        db::StoredProc sp(&company());
        sp.SetStoredProcName(QStringLiteral("Del_User;1"));
        sp.Prepare();
        sp.ParamByName(u"User_Code").SetAsString(code);
        sp.ExecProc();
        result = sp.ReturnValue().toInt();
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي") + QStringLiteral("\r\n") + e.SqlState()
                + QStringLiteral("\r\n") + e.Message());
        return;
    }
    // Any negative result is a failure.
    if (result < 0) {
        ShowMsg(QStringLiteral("خطا در حذف كاربر از بانك اطلاعاتي"));
    } else {
        if (result == 0) {
            ShowMsg(QStringLiteral("دسترسي هاي كاربر به درستي از بانك اطلاعاتي حذف گرديد"));
            RefreshList();
        }
        ShowMsg(QStringLiteral(" کاربر مورد نظر به درستي حذف شد"));
    }
    RefreshList();
    refreshShared();
    if (OnDetailPage())
        ShowDetails();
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
    RegisterForm(QStringLiteral("TFUsers"), [](QWidget* owner) -> QWidget* { return new TFUsers(owner); });
    RegisterForm(QStringLiteral("TFGroup_User"), [](QWidget* owner) -> QWidget* { return new TFGroup_User(owner); });
    RegisterForm(QStringLiteral("TFUserActivity"), [](QWidget* owner) -> QWidget* { return new TFUserActivity(owner); });
    RegisterForm(QStringLiteral("TFUser_Access"), [](QWidget* owner) -> QWidget* { return new TFUser_Access(owner); });
}
