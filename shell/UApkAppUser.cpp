#include "shell/UApkAppUser.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Modal.h"
#include "shell/UUsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString ApkAppUserResultText(int result)
{
    switch (result) {
    case -10:
        return QStringLiteral("در ایجاد دسترسی اشکال بوجود آمده است.");
    case -4:
        return QStringLiteral("شماره موبایل وارد شده قبلا استفاده شده است");
    case -3:
        return QStringLiteral("کد دستگاه انتخاب شده قبلا استفاده شده است");
    case -2:
        return QStringLiteral("کد شخص انتخاب شده قبلا استفاده شده است");
    default:
        // Success is a positive result; anything else the procedure did not list is a failure.
        return result > 0 ? QStringLiteral("عملیات با موفقیت انجام شد") : ApkAppUserResultText(-10);
    }
}

void EditApkAccess(QWidget* owner, db::Query& grants, const QString& holderCode, const QString& hostKind,
                   const QString& caption)
{
    const QString formName = owner ? owner->objectName() : QString();
    bool edit = false;
    TFUsers_NE dlg(owner);
    dlg.setWindowTitle(QStringLiteral("ایجاد دسترسی به نرم افزار ثبت سفارش"));
    dlg.SetPage(TFUsers_NE::ApkPage);
    dlg.L_ApkCaption->setText(caption);
    try {
        grants.Close();
        grants.Open();
        if (grants.Locate(u"AU_UCode", holderCode)) {
            edit = true;
            dlg.Ch_ApkActive->setChecked(grants.FieldByName(u"AU_Active").AsBoolean());
            dlg.E_BDate->setText(DateToFarsiStr(grants.FieldByName(u"AU_BDate").AsDateTime()));
            dlg.E_EDate->setText(DateToFarsiStr(grants.FieldByName(u"AU_EDate").AsDateTime()));
            dlg.E_Mobile->setText(grants.FieldByName(u"AU_Mobile").AsString());
            dlg.E_ImeCode->setText(grants.FieldByName(u"AU_ImeCode").AsString());
            dlg.L_ActionKind->setCurrentIndex(grants.FieldByName(u"AU_ActionKind").AsString() == u"F" ? 1 : 0);
            dlg.UCode = holderCode;
            dlg.B_DelApk->setEnabled(true);
        }
    } catch (const db::Error& e) {
        LogException(formName, e);
        ShowMsg(kMsgInsertFailed);
        return;
    }
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return;
    int result = 0;
    try {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(edit ? QStringLiteral("Edit_APKAppUser;1") : QStringLiteral("New_APKAppUser;1"));
        sp.Prepare();
        sp.ParamByName(u"AU_UCode").SetAsString(holderCode);
        sp.ParamByName(u"AU_HostKind").SetAsString(hostKind);
        sp.ParamByName(u"AU_BDate").SetAsDateTime(QDateTime(FarsiStrToDate(dlg.E_BDate->text()), QTime(0, 0)));
        sp.ParamByName(u"AU_EDate").SetAsDateTime(QDateTime(FarsiStrToDate(dlg.E_EDate->text()), QTime(0, 0)));
        sp.ParamByName(u"AU_Active").SetAsBoolean(dlg.Ch_ApkActive->isChecked());
        sp.ParamByName(u"AU_Mobile").SetAsString(dlg.E_Mobile->text().trimmed());
        sp.ParamByName(u"AU_ImeCode").SetAsString(dlg.E_ImeCode->text().trimmed());
        sp.ParamByName(u"AU_ActionKind").SetAsString(dlg.L_ActionKind->currentData().toString());
        sp.ExecProc();
        result = sp.ReturnValue().toInt();
    } catch (const db::Error& e) {
        LogException(formName, e);
        ShowMsg(kMsgInsertFailed);
        return;
    }
    ShowMsg(ApkAppUserResultText(result));
    if (result > 0) {
        try {
            grants.Close();
            grants.Open();
        } catch (const db::Error& e) {
            LogException(formName, e);
        }
    }
}
