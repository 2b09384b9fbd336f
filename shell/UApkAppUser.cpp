#include "shell/UApkAppUser.h"

#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "shell/UUsers.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QList<TArg> kApkArgs = {"AU_UCode", "AU_HostKind", "AU_BDate", "AU_EDate", "AU_Active", "AU_Mobile", "AU_ImeCode",
                              "AU_ActionKind"};

TOperation apkOperation(const char* procedure)
{
    return {
        .procedure = QString::fromLatin1(procedure),
        .args = kApkArgs,
        .outcomes = {{-4, "شماره موبایل وارد شده قبلا استفاده شده است"},
                     {-3, "کد دستگاه انتخاب شده قبلا استفاده شده است"},
                     {-2, "کد شخص انتخاب شده قبلا استفاده شده است"}},
        .failure = QStringLiteral("در ایجاد دسترسی اشکال بوجود آمده است."),
        .error = kMsgInsertFailed,
        .done = QStringLiteral("عملیات با موفقیت انجام شد"),
    };
}

const TOperation kNewApk = apkOperation("New_APKAppUser;1");
const TOperation kEditApk = apkOperation("Edit_APKAppUser;1");

} // namespace

const TOperation kDelApkAppUser{
    .statement = QStringLiteral("DELETE FROM dbo.Apk_AppUser WHERE AU_UCode = :AU_UCode"),
    .failure = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
    .done = QStringLiteral("دسترسی کاربر مورد نظر حذف شد"),
};

QString ApkAppUserResultText(int result) { return OutcomeText(kNewApk, result); }

void EditApkAccess(QWidget* owner, db::Query& grants, const QString& holderCode, const QString& hostKind,
                   const QString& caption)
{
    const QString formName = owner ? owner->objectName() : QString();
    TFUsers_NE dlg(owner);
    dlg.setWindowTitle(QStringLiteral("ایجاد دسترسی به نرم افزار ثبت سفارش"));
    dlg.SetPage(TFUsers_NE::ApkPage);
    dlg.L_ApkCaption->setText(caption);
    bool edit = false;
    TRecord rec;
    if (!TryDatabase(formName, kMsgInsertFailed, [&] {
            grants.Reopen();
            edit = grants.Locate(u"AU_UCode", holderCode);
        }))
        return;
    if (edit) {
        rec = TRecord::FromRow(grants);
        dlg.UCode = holderCode;
        dlg.B_DelApk->setEnabled(true);
    }
    if (!dlg.Edit(rec))
        return;
    rec.Set(QStringLiteral("AU_UCode"), holderCode);
    rec.Set(QStringLiteral("AU_HostKind"), hostKind);
    if (!RunOperation(edit ? kEditApk : kNewApk, rec, formName).Ok())
        return;
    ShowMsg(kNewApk.done);
    RefreshShared({&grants}, formName);
}
