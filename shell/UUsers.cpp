/*
 * Declares how a user is created, edited and deleted on the server, and builds the list screen
 * that runs these operations. A command opens the dialog, which fills a record; the confirmed hook
 * then checks that record against the server, and the operation passes it to its stored procedure
 * and turns the result into a message. Login names are in scrambled form from the dialog's Store
 * onward, so the checks here compare that form. RegisterUserScreens makes this list and its sister
 * screens known to the registry.
 */
#include "shell/UUsers.h"
#include "core/URecord.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "shell/UApkAppUser.h"
#include "shell/UGroupUser.h"
#include "shell/UUserActivity.h"
#include "shell/UVisibility.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kMsgDeletedUserName = QStringLiteral(
    "قبلاً كاربري با اين نام در سيستم شما وجود داشته كه براي آن فعاليت ثبت شده است\r\n"
    "شما نمي توانيد از اين نام كاربري براي ايجاد كاربر جديد استفاده نماييد.");
const QString kMsgUserNameTaken = QStringLiteral("نام كاربر پيشنهادي شما تكراري است.");
const QString kMsgCodeTaken = QStringLiteral("کد کاربر نمي توان تکراري باشد");
const QString kMsgNameNotValid = QStringLiteral(
    "نام كاربر مورد نظر، از نظر سيستم معتبر نمي باشد\r\nلطفاً كلمه ديگري را به عنوان نام كاربر وارد نماييد.");

// ---- What the list writes

const QList<TArg> kUserArgs = {"User_code", "User_famil", "User_Name", "User_Pass", "Gw_Code", "User_Note", "User_Active"};

// A result listed in outcomes gets its own message and other failures get the general one. A
// breach of PK_Users shows the same text as result -1, so a code taken between the check in
// confirmed and the insert is told in the same way. Designated initializers must keep the order in
// which TOperation declares its members.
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
    .changes = {QStringLiteral("Users")},
};

// Results -2 and -3 mean the same as in kNewUser, a login name already held and one not accepted,
// so the two tables must be kept in step.
const TOperation kEditUser{
    .procedure = QStringLiteral("Edit_User;1"),
    .args = kUserArgs,
    .outcomes = {{-2, kMsgUserNameTaken}, {-3, kMsgNameNotValid}},
    .failure = kMsgInsertFailed,
    .done = QStringLiteral("اطلاعات به درستي اصلاح گرديد"),
    .changes = {QStringLiteral("Users")},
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
    .changes = {QStringLiteral("Users")},
};

// The create message for a login name some other user has, or empty text.
QString duplicateNameMessage(const QString& scrambled, const QString& exceptCode)
{
    // The function gives three answers: null when nobody else holds the name, true when the holder
    // is a deleted user, false when he is a living one. exceptCode keeps an edited user from
    // colliding with his own row; for a new user it is empty.
    const QVariant deleted =
        FunctionValue(company(), QStringLiteral("UserNameHolderDeleted"), {{"User_Name", scrambled}, {"Except_Code", exceptCode}});
    return deleted.isNull() ? QString() : deleted.toBool() ? kMsgDeletedUserName : kMsgUserNameTaken;
}

// Whether a user (deleted ones too) has the code.
bool codeUsed(const QString& code)
{
    return FunctionValue(company(), QStringLiteral("UserCodeUsed"), {{"User_code", code}}).toBool();
}

} // namespace

// The code is a proposal. Another user may be created while the dialog is open, so CmdNew tests it
// again with codeUsed before the insert.
QString NextUserCode()
{
    return FunctionValue(company(), QStringLiteral("NextUserCode")).toString();
}

// ---- TFUsers

namespace {

// A user edit and delete may act on: not a deleted one.
bool livingUser(const TRecord& r) { return !r.Value(u"User_IsDelete").toBool(); }

// After the dialog's OK: a login name some other user than exceptCode has is refused with
// its message, and the dialog comes back.
TAfterDialog freeLoginName(const TRecord& rec, const QString& exceptCode)
{
    // The record's User_Name was already scrambled by TFUsers_NE::Store, so it goes to the server
    // as it stands; a plain name would have to be scrambled first.
    const QString taken = duplicateNameMessage(rec.Text(u"User_Name"), exceptCode);
    if (taken.isEmpty())
        return TAfterDialog::Go;
    ShowMsg(taken);
    return TAfterDialog::Again;
}

// The cast is not checked. It holds because CmdNew and CmdEdit both create their dialog with the
// factory that returns a TFUsers_NE; a command with another dialog must not use it.
TFUsers_NE& users(TEditDialog& d) { return static_cast<TFUsers_NE&>(d); }

} // namespace

TFUsers::TFUsers(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);  // opened over the main window, which waits for it
    setObjectName(QStringLiteral("FUsers"));
    setWindowTitle(QStringLiteral("تعريف کاربران"));
    HelpContext = 201211;
    PageControl->setTabText(1, QStringLiteral("جزئيات کاربر"));
    SetSearchField(QStringLiteral("User_famil"), QStringLiteral("جستجوي نام و نام خانوادگي کاربر:"));
    E_Search->setMaxLength(50);
    B_Android = ui::Named(AddButton(QStringLiteral("دسترسی اندروید")), "B_Android");
    // Stays hidden until Forminit runs, which the "User" entry in RegisterUserScreens does.
    B_Android->setVisible(false);
    connect(B_Android, &QPushButton::clicked, this, &TFUsers::B_AndroidClick);

    AddDetail(QStringLiteral("کد کاربر:"), QStringLiteral("User_code"));
    AddDetail(QStringLiteral("نام ونام خانوادگي کاربر:"), QStringLiteral("User_famil"));
    AddDetail({}, QStringLiteral("User_Active"),
              [](const QVariant& v) { return v.toBool() ? QStringLiteral("فعال") : QStringLiteral("غير فعال"); });
    // Empty text is passed by, so only a stored name goes through the decoding.
    AddDetail(QStringLiteral("نام کاربر:"), QStringLiteral("User_Name"),
              [](const QVariant& v) { return v.toString().isEmpty() ? QString() : LoginNameFromScrambled(v.toString()); });
    AddDetail(QStringLiteral("کد گروه مورد استفاده:"), QStringLiteral("Gw_Code"));
    AddDetail(QStringLiteral("نام گروه مورد استفاده:"), QStringLiteral("GW_Name"));
    AddDetail(QStringLiteral("شرح:"), QStringLiteral("User_Note"));

    MsUsers.SetConnection(&company());
    MsUsers.SetStoredProcName(QStringLiteral("UserList"));
    // Only prepared here; B_AndroidClick hands it to EditApkAccess together with the current
    // user's code.
    MsApkAppUser.SetConnection(&company());
    MsApkAppUser.SetStoredProcName(QStringLiteral("ApkAppUsers"));
    SetListDataSet(&MsUsers, QStringLiteral("User_code"));
    Grid->SetColumns({{QStringLiteral("User_IsDelete"), QStringLiteral("حذف شده"), 60, true, true},
                      {QStringLiteral("GW_Name"), QStringLiteral("نام گروه"), 150, true, true},
                      {QStringLiteral("User_famil"), QStringLiteral("نام و نام خانوادگي کاربر"), 220, true, true},
                      {QStringLiteral("User_code"), QStringLiteral("کد کاربر"), 70, true, true}});
    // The column is read by its position, so index 6 must follow the order of the columns that
    // UserList returns.
    SetDeletedRowTest([](const db::DataSet& ds, int row) { return ds.ViewValue(row, 6).toBool(); });  // User_IsDelete
    OpenList();

    // Creating and editing share this factory, and so the same boxes and validation.
    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFUsers_NE(o); };
    SetCommand(CmdNew, {.op = &kNewUser, .dialog = dialog, .title = QStringLiteral("ايجاد کاربران"),
                        .prepare = [](TRecord&, TEditDialog& d) {
                            // E_Code is read-only in the dialog, so the code of a new user comes
                            // from here and not from typing.
                            users(d).LoadGroups();
                            users(d).E_Code->setText(NextUserCode());
                        },
                        // The list is read again, the name must be free, and a code taken meanwhile gives way to the next.
                        .confirmed = [this](TRecord& rec, TEditDialog&) {
                            // The name is tested before the code, because a refused name brings
                            // the dialog back and the code is then tested at the next OK. Again
                            // reopens the dialog, Stop gives up the creation and Go runs kNewUser.
                            RefreshList();
                            if (freeLoginName(rec, {}) == TAfterDialog::Again)
                                return TAfterDialog::Again;
                            if (!codeUsed(rec.Text(u"User_code")))
                                return TAfterDialog::Go;
                            const QString next = NextUserCode();
                            if (!AskYesNo(QStringLiteral("کد کاربر تکراري مي باشد.آيا مايل مي باشيد که اين کاربر با کد ") + next
                                          + QStringLiteral(" ايجاد شود؟")))
                                return TAfterDialog::Stop;
                            // The new code goes into the record, which is what the operation
                            // sends. If 5012 was proposed but used meanwhile and the server now
                            // gives 5013, a yes creates the user as 5013.
                            rec.Set(QStringLiteral("User_code"), next);
                            return TAfterDialog::Go;
                        },
                        .after = [this] { FocusSearch(); }});
    SetCommand(CmdEdit, {.op = &kEditUser, .dialog = dialog, .title = QStringLiteral("اصلاح کاربران"), .guard = livingUser,
                         .prepare = [](TRecord& rec, TEditDialog& d) {
                             users(d).LoadGroups();
                             // The first user stays in his group: his lookup is shown but cannot
                             // be changed.
                             users(d).L_Group->setEnabled(rec.Text(u"User_code") != kFirstUser);
                         },
                         // The login name stays unique: refused as on creation, and the dialog comes back.
                         .confirmed = [](TRecord& rec, TEditDialog&) { return freeLoginName(rec, rec.Text(u"User_code")); }});
    // Three tests stand before the procedure: guard turns away rows already marked deleted, check
    // refuses protected users, and confirm asks.
    SetCommand(CmdDelete, {.op = &kDelUser, .confirm = QStringLiteral("مطمئن به حذف اين کاربر هستيد؟"), .guard = livingUser,
                           .check = [](const TRecord& rec) {
                               const QString code = rec.Text(u"User_code");
                               if (code == kFirstUser)
                                   return TEditDialog::Refuse(nullptr, QStringLiteral("اولين کاربر قابل حذف شدن نمي باشد"));
                               // Both codes kept by the session are compared, so neither of them
                               // can be deleted from within it. Refuse gets no box, since a delete
                               // has no dialog to return to.
                               if (code == Session().CurrentUserCode.trimmed() || code == Session().UserCode.trimmed())
                                   return TEditDialog::Refuse(
                                       nullptr, QStringLiteral("شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"));
                               return true;
                           }});
}

void TFUsers::Forminit() { B_Android->setVisible(true); }

void TFUsers::B_AndroidClick()
{
    // Without a current row there is no user to grant access to, so the click does nothing.
    if (!MsUsers.Active() || MsUsers.IsEmpty())
        return;
    EditApkAccess(this, MsApkAppUser, CurrentCode(), QStringLiteral("A"),
                  QStringLiteral("دسترسی به صدور فاکتور عمده جهت کاربر : %1").arg(MsUsers.FieldByName(u"User_famil").AsString()));
}

void RegisterUserScreens()
{
    // Only TFUsers has a named entry, through which the Android button becomes visible.
    RegisterScreen<TFUsers>(QStringLiteral("TFUsers"), {{"User", [](TFUsers& f) { f.Forminit(); }}});
    RegisterScreen<TFGroup_User>(QStringLiteral("TFGroup_User"));
    RegisterScreen<TFUserActivity>(QStringLiteral("TFUserActivity"));
    RegisterScreen<TFUser_Access>(QStringLiteral("TFUser_Access"));
}
