/*
 * Looks a holder up in the grants query, lets the user fill in the Android page of TFUsers_NE, and
 * saves the record with the edit or the new procedure, depending on whether a row was found.
 * EditApkAccess drives this; buildApkPage ties the page's widgets to the AU_ fields that kApkArgs
 * names, and ValidateApkEntries holds the page's checks. Deleting takes its own path:
 * B_DelApkClick runs a statement on UCode, which EditApkAccess sets for an existing grant.
 */
#include "shell/UApkAppUser.h"

#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "shell/UUsers.h"
#include <QStackedWidget>
#include <QLineEdit>
#include <QFormLayout>
#include <QComboBox>
#include <QCheckBox>
#include "platform/widgets/Boxes.h"
#include "core/USolarDate.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The names must match the fields of the record: six come from the rows of buildApkPage, while
// AU_UCode and AU_HostKind are put in by EditApkAccess. The list stays above kNewApk and kEditApk
// because globals of one source file are initialised in order and both use it.
const QList<TArg> kApkArgs = {"AU_UCode", "AU_HostKind", "AU_BDate", "AU_EDate", "AU_Active", "AU_Mobile", "AU_ImeCode",
                              "AU_ActionKind"};

// The two procedures share arguments, messages and result codes, so their operations differ by
// name alone. Results -4, -3 and -2 say that the mobile number, the device code or the person's
// code is already in use.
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

// The placeholder has the name of the one field that B_DelApkClick passes in, so the two have to
// be renamed together.
const TOperation kDelApkAppUser{
    .statement = QStringLiteral("DELETE FROM dbo.Apk_AppUser WHERE AU_UCode = :AU_UCode"),
    .failure = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
    .done = QStringLiteral("دسترسی کاربر مورد نظر حذف شد"),
};

// kNewApk can answer for both procedures, since apkOperation gives them one table of outcomes.
QString ApkAppUserResultText(int result) { return OutcomeText(kNewApk, result); }

void EditApkAccess(QWidget* owner, db::DataSet& grants, const QString& holderCode, const QString& hostKind,
                   const QString& caption)
{
    // A null owner is allowed; the name handed to the database calls is then empty.
    const QString formName = owner ? owner->objectName() : QString();
    TFUsers_NE dlg(owner);
    dlg.setWindowTitle(QStringLiteral("ایجاد دسترسی به نرم افزار ثبت سفارش"));
    dlg.SetPage(TFUsers_NE::ApkPage);
    dlg.L_ApkCaption->setText(caption);
    bool edit = false;
    TRecord rec;
    // The grants are read again before the dialog opens, so the choice between new and edit rests
    // on current rows and not on what the owner loaded earlier. If the reading fails, the dialog
    // does not appear.
    if (!TryDatabase(formName, kMsgInsertFailed, [&] {
            grants.Reopen();
            edit = grants.Locate(u"AU_UCode", holderCode);
        }))
        return;
    // UCode and the enabled delete button belong together: the button deletes by UCode, so it may
    // work only when a grant was found.
    if (edit) {
        rec = TRecord::FromRow(grants);
        dlg.UCode = holderCode;
        dlg.B_DelApk->setEnabled(true);
    }
    if (!dlg.Edit(rec))
        return;
    // Set after the dialog, so that the holder and the host kind are the caller's, whatever the
    // row or the page put into the record.
    rec.Set(QStringLiteral("AU_UCode"), holderCode);
    rec.Set(QStringLiteral("AU_HostKind"), hostKind);
    if (!RunOperation(edit ? kEditApk : kNewApk, rec, formName).Ok())
        return;
    // The text fits an edit too, as both operations are built with the same done message.
    ShowMsg(kNewApk.done);
    RefreshShared({&grants}, formName);
}

// ---- The Android page of the users' dialog (TFUsers_NE)

void TFUsers_NE::buildApkPage()
{
    Tb_Apk = new QWidget;
    // Comes before the first row, because the rows added below go into this layout.
    RowsInto(new QFormLayout(Tb_Apk));
    L_ApkCaption = new QLabel(Tb_Apk);
    AddRow({}, L_ApkCaption, true);
    Ch_ApkActive = Row({}, QStringLiteral("AU_Active"), ui::Named(new QCheckBox(QStringLiteral("فعال جهت دسترسی"), Tb_Apk), "Ch_ApkActive"),
                       TFieldKind::Boolean);
    Ch_ApkActive->setChecked(true);
    const auto date = [this](const char* name) { return ui::Named(new ui::SolarDateEdit(Tb_Apk, ui::SolarDateEdit::Entry::AfterCentury), name); };
    E_BDate = Row(QStringLiteral("از تاريخ:"), QStringLiteral("AU_BDate"), date("E_BDate"), TFieldKind::SolarDate);
    E_EDate = Row(QStringLiteral("تا تاريخ:"), QStringLiteral("AU_EDate"), date("E_EDate"), TFieldKind::SolarDate);
    E_BDate->setText(QStringLiteral("14"));
    E_EDate->setText(QStringLiteral("14"));
    E_Mobile = Row(QStringLiteral("شماره همراه :"), QStringLiteral("AU_Mobile"), ui::Named(new ui::DigitEdit(Tb_Apk, 11), "E_Mobile"),
                   TFieldKind::Text);
    // A placeholder that ValidateApkEntries refuses by the same literal; change both together.
    E_Mobile->setText(QStringLiteral("09000000000"));
    E_ImeCode = Row(QStringLiteral("کد IME دستگاه:"), QStringLiteral("AU_ImeCode"),
                    ui::Named(new ui::LatinEdit(Tb_Apk, 30, QStringLiteral("0-9A-Za-z")), "E_ImeCode"), TFieldKind::Latin);
    L_ActionKind = Row(QStringLiteral("نوع عملکرد "), QStringLiteral("AU_ActionKind"), ui::Named(new QComboBox(Tb_Apk), "L_ActionKind"),
                       TFieldKind::Choice);
    // The letter is the item's data, kept apart from the visible text, so the wording can change
    // without changing the code.
    L_ActionKind->addItem(QStringLiteral("صدور درخواست فروش"), QStringLiteral("D"));
    L_ActionKind->addItem(QStringLiteral("صدور فــاکتور فــــروش"), QStringLiteral("F"));
    // Has to follow the addItem calls: a combo box selects its first item when it is filled from
    // empty. Index -1 lets ValidateApkEntries see that nothing was chosen.
    L_ActionKind->setCurrentIndex(-1);
    B_DelApk = ui::Named(new QPushButton(QStringLiteral("حذف دسترسی"), Tb_Apk), "B_DelApk");
    // Keeps Enter in the dialog from triggering the deletion.
    B_DelApk->setAutoDefault(false);
    B_DelApk->setEnabled(false);
    AddRow({}, B_DelApk);
    Pages->addWidget(Tb_Apk);
    connect(B_DelApk, &QPushButton::clicked, this, &TFUsers_NE::B_DelApkClick);
}

// Stops at the first entry that fails, so the user gets one message at a time, in the order of the
// page.
bool TFUsers_NE::ValidateApkEntries()
{
    if (!IsValidFarsiDate(E_BDate->text()))
        return Refuse(E_BDate, QStringLiteral("تاریخ شروع دسترسی را صحیح وارد نمایید"));
    if (!IsValidFarsiDate(E_EDate->text()))
        return Refuse(E_EDate, QStringLiteral("تاریخ پایان دسترسی را درست وارد نمایید."));
    // The dates are compared as text, which orders them correctly only while both have the year
    // first and are padded with zeros: "1403/09/01" sorts before "1403/10/01". Equal dates are
    // refused as well.
    if (E_BDate->text() >= E_EDate->text())
        return Refuse(E_BDate, QStringLiteral("تاریخ شروع نمی توان از تاریخ پاان کوچکتر باشد."));
    const QString mobile = E_Mobile->text().trimmed();
    if (mobile.isEmpty() || mobile == u"09000000000")
        return Refuse(E_Mobile, QStringLiteral("شماره همراه مورد نظر را وارد نمایید"));
    const QString ime = E_ImeCode->text().trimmed();
    // The length test sets the limit: nine characters are refused, ten are accepted.
    if (ime.isEmpty() || ime == u"0" || ime.size() < 10)
        return Refuse(E_ImeCode, QStringLiteral("کد IME دستگاه را وارد نمایید"));
    if (L_ActionKind->currentIndex() < 0) {
        ShowMsg(QStringLiteral("لطفاً نوع عملکرد نزم افزار را مشخص نمایید"));
        // The first kind is preselected after the message, so confirming again without a change
        // accepts it.
        L_ActionKind->setCurrentIndex(0);
        L_ActionKind->setFocus();
        return false;
    }
    return true;
}

void TFUsers_NE::B_DelApkClick()
{
    if (!AskYesNo(QStringLiteral("آیا مطمئن به حذف دسترسی هستید؟")))
        return;
    if (RunOperation(kDelApkAppUser, {{QStringLiteral("AU_UCode"), UCode}}, objectName()).Ok()) {
        ShowMsg(kDelApkAppUser.done);
        // Closing with reject() ends the dialog as cancelled, so EditApkAccess does not go on to
        // save the grant that was just deleted.
        reject();
    }
}
