/*
 * Shows the list of requests to register a trading party and turns a chosen one into a party, or
 * deletes it. The form reads all requests with one query into a data set that feeds both the grid
 * and the detail boxes below it. Deleting and converting act on that data set's current record and
 * run through the two operation records, which map procedure statuses and key violations to
 * messages. A successful conversion may go on to create a mobile app user in a transaction of its
 * own and then offer to send the login by SMS.
 */
#include "parties/UConvertDraftGuy.h"

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/USms.h"
#include "parties/UParties.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/GridCells.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FConvertDraftGuy");
const QString kMsgConvertedAlready = QStringLiteral("این شخص قبلا ثبت شده است");
const QString kMsgAskAppUser =
    QStringLiteral("آیا می خواهید برای مشتری ایجاد شده کاربری دسترسی به اپلیکیشن موبایل نیز ایجاد شود؟");
const QString kMsgAskDelete = QStringLiteral("آیا مطمئن به حذف شخص هستید؟");
const QString kMsgAskSms = QStringLiteral(
    "دسترسی مورد نظر به درستی ایجاد شد.\r\nآیا تمایل دارید اطلاعات ورود به نرم افزار برای مشترک بصورت پیامک ارسال شود؟");
const QString kMsgSmsSent = QStringLiteral("پيامکهاي مورد نظر به درستي ارسال گرديد");

// The conversions of the apps' requests and of a branch's, which open the requester's password.
const QString kRightApkDraftConvert = QStringLiteral("970401");
const QString kRightBranchDraftConvert = QStringLiteral("202001");

// Either entry of the rights record opens the list (the apps' menu, the branch centre's).
bool mayConvert() { return UserAccess.F_ApkDraftGuy.Has(TI_Create) || UserAccess.F_BRDraftGuy.Has(TI_Create); }
bool mayDelete() { return UserAccess.F_ApkDraftGuy.Has(TI_View) || UserAccess.F_BRDraftGuy.Has(TI_View); }

// The request's state and channel as the list shows them.
const char* kListSql =
    "SELECT d.GD_RID, d.G_Name, d.G_Mobile, d.G_Tel, d.G_Addr, d.G_Mail, d.G_Web, d.G_PostalCode, d.G_NCode, "
    "d.G_SugUser, d.G_HasSugPass, d.Ref_IemiCode, d.Ref_Mail, d.Status, d.ConvertedCode, dbo.pdate(d.ReqDate) AS ShDate, "
    "v.V_Code, v.V_Name, b.BrName, "
    "CASE d.RefKind WHEN 'APK' THEN 'اندروید' WHEN 'App' THEN 'برنامه' WHEN 'Web' THEN 'وب سایت' WHEN 'BR' THEN 'شعبه' "
    "END AS Kind, "
    "CASE d.Status WHEN 'W' THEN 'در حال بررسی' WHEN 'C' THEN 'تبدیل شده' WHEN 'D' THEN 'حذف شده' END AS State "
    "FROM dbo.Guy_Draft d LEFT JOIN dbo.Visitor v ON v.V_Code = d.Ref_VCode "
    "LEFT JOIN branch.Branch b ON b.BrCode = d.Ref_BrCode ORDER BY d.GD_RID";

// The status of a call through a stored procedure, or nothing after a database error
// (logged and shown with the common insert text).
std::optional<int> callProc(const QString& name, const QList<std::pair<const char*, QVariant>>& args,
                            std::function<void(db::StoredProc&)> after = {})
{
    // Stays empty if the call throws before a status is read, so a caller can tell a database
    // error from any number the procedure returns.
    std::optional<int> st;
    TryDatabase(kWho, kMsgInsertFailed, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(name);
        // Values are bound by parameter name, so the order of the pairs in args doesn't matter,
        // but each name must match a parameter of the procedure.
        for (const auto& [p, v] : args)
            sp.ParamByName(QString::fromLatin1(p)).SetValue(v);
        sp.ExecProc();
        st = sp.ReturnValue().toInt();
        // Output parameters hold their values only once the procedure has run, so the callback
        // that reads them comes after ExecProc.
        if (after)
            after(sp);
    });
    return st;
}

} // namespace

// The names in args are the fields NewRecord puts in its record. Status -21 gives the same text as
// the check in NewRecord: that check sees the list as last read, while the procedure can still
// report a request converted since then.
const TOperation kConvertGuyDraft{
    .procedure = QStringLiteral("Convert_GuyDraft"),
    .args = {"GD_RID", "G_Code"},
    .outcomes = {{1, kMsgPartyCreated},          {-1, kMsgPartyOpeningFinal}, {-2, kMsgPartyNoCapital},
                 {-3, kMsgPartyCodeExists},      {-4, kMsgPartyNameExists},   {-5, kMsgPartyClubExists},
                 {-8, kMsgPartyHeadingUsed},     {-10, kMsgPartyAccountFailed}, {-15, kMsgPartyMobileExists},
                 {-21, kMsgConvertedAlready}},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    // Whole constraint names: IX_Guys_Acc is never taken for IX_Guys.
    .keys = {{"PK_Guy", kMsgPartyKeyCode}, {"IX_Guys_Acc", kMsgPartyKeyAccount}, {"IX_Guys", kMsgPartyKeyName}},
    .locate = QStringLiteral("GD_RID"),
};

// No outcomes are listed here, only the texts for a failure and a database error. DeleteRecord
// supplies the single argument.
const TOperation kDelGuyDraft{
    .procedure = QStringLiteral("Del_GuyDraft"),
    .args = {"GD_RID"},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .locate = QStringLiteral("GD_RID"),
};

// Each value is filled into its own literal before the pieces are joined. A password such as a%1b
// therefore stays as typed, whereas chained arg calls on one joined string could replace the %1
// inside it. The space after each %1 keeps the user name apart from the next caption.
QString ApkLoginSmsText(const QString& companyName, const QString& userName, const QString& password)
{
    return QStringLiteral("با سلام\r\n")
           + QStringLiteral("برای استفاده از اپلیکیشن فروشگاه %1 از نام کاربری و کلمه عبور زیر استفاده نمایید").arg(companyName)
           + QStringLiteral("\r\n") + QStringLiteral("نام کاربری : %1 ").arg(userName)
           + QStringLiteral("کلمه عبور : %1 ").arg(password);
}

TFConvertDraftGuy::TFConvertDraftGuy(QWidget* owner) : TListForm(owner, CmdNew | CmdDelete | CmdRefresh)
{
    // This name is also handed to SetLayoutName below, so it must be set first, and changing it
    // changes the name the grid's layout goes by.
    setObjectName(QStringLiteral("FConvertDraftGuy"));
    setWindowTitle(QStringLiteral("لیست اشخاص پیشنهادی برای ثبت"));
    setLayoutDirection(Qt::RightToLeft);

    // One page: the list with the focused request's details under it.
    PageControl->tabBar()->hide();
    L_Search->hide();
    E_Search->hide();
    B_New->setText(QStringLiteral("F2 = ثبت شخص درخواستی "));
    B_Delete->setText(QStringLiteral("F3 = حذف شخص درخواستی"));
    B_Back->setText(QStringLiteral("بازگشت  Esc"));
    B_Refresh = AddButton(QStringLiteral("محاسبه مقادیر   F5"));
    B_Refresh->setObjectName(QStringLiteral("B_Refresh"));
    connect(B_Refresh, &QPushButton::clicked, this, &TFConvertDraftGuy::RefreshList);

    // The cast is unchecked: it relies on the base form giving Tb_List a vertical box layout.
    auto* list = static_cast<QVBoxLayout*>(Tb_List->layout());
    L_Heading = ui::Named(new QLabel(QStringLiteral(
        " ليست تمام اشخاص تجاري که از سمت شعبه و یا یکی  از برنامه های اندروید و سایت فروش . مورد درخواست ثبت قرار گرفته اند."),
        Tb_List), "L_Heading");
    L_Heading->setWordWrap(true);
    // In this right-to-left form the leading edge is the right one, so the heading starts at the
    // right.
    L_Heading->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QFont bold = L_Heading->font();
    bold.setBold(true);
    L_Heading->setFont(bold);
    list->insertWidget(0, L_Heading);

    MsDraft.SetConnection(&FDM1->MSConnection1);
    MsDraft.SetSQL(QString::fromUtf8(kListSql));
    SetListDataSet(&MsDraft, QStringLiteral("GD_RID"));
    // Status is in the grid only as a hidden column without a caption; users read the State text
    // instead.
    Grid->SetColumns({{QStringLiteral("ConvertedCode"), QStringLiteral("کد تبدیل شده"), 90, true, true},
                      {QStringLiteral("State"), QStringLiteral("وضعیت"), 90, true, true},
                      {QStringLiteral("G_Name"), QStringLiteral("نام مشتری"), 200, true, true},
                      {QStringLiteral("ShDate"), QStringLiteral("تاریخ درخواست"), 90, true, true},
                      {QStringLiteral("V_Name"), QStringLiteral("نام بازاریاب"), 150, true, true},
                      {QStringLiteral("BrName"), QStringLiteral("نام شعبه"), 150, true, true},
                      {QStringLiteral("Kind"), QStringLiteral("محل درخواست"), 90, true, true},
                      {QStringLiteral("Status"), QString(), 40, false, true}});
    Grid->SetFilterRowVisible(true);
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // Several rows can be selected, but converting and deleting still take only the data set's
    // current record.
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetDeletedRowTest([](const db::DataSet& ds, int row) {
        // The 13 is the zero-based place of Status in the SELECT of kListSql: GD_RID is 0, G_Name
        // 1, and so on to Ref_Mail 12 and Status 13. Adding, removing or moving a column ahead of
        // Status there means changing this number too.
        return ds.ViewValue(row, 13).toString() == u"D";   // Status
    });

    auto* details = ui::Named(new QGroupBox(Tb_List), "G_Details");
    auto* grid = new QGridLayout(details);
    const auto shown = [details](const char* name) {
        auto* e = ui::Named(new QLineEdit(details), name);
        e->setReadOnly(true);
        return e;
    };
    // Ten boxes at three to a row fill grid rows 0 to 3, which is why the address below is placed
    // by hand in row 4. Its edit spans columns 1 to 5, the rest of the three caption and edit
    // pairs. An eleventh or twelfth box still fits; a thirteenth would run into the address row.
    ui::CaptionFlow box(grid, details, 3);
    E_NCode = box(QStringLiteral("کد ملی :"), shown("E_NCode"));
    E_Tel = box(QStringLiteral("تلفن:"), shown("E_Tel"));
    E_Mobile = box(QStringLiteral("موبایل:"), shown("E_Mobile"));
    E_PostalCode = box(QStringLiteral("کد پستی :"), shown("E_PostalCode"));
    E_Web = box(QStringLiteral("وب سایت :"), shown("E_Web"));
    E_Mail = box(QStringLiteral("آدرس الکترونیک :"), shown("E_Mail"));
    E_SugUser = box(QStringLiteral("نام کاربری :"), shown("E_SugUser"));
    E_SugPass = box(QStringLiteral("رمز عبور :"), shown("E_SugPass"));
    E_SugPass->setEchoMode(QLineEdit::Password);
    E_IemiCode = box(QStringLiteral("شناسه موبایل :"), shown("E_IemiCode"));
    E_RefMail = box(QStringLiteral("شناسه ایمیل :"), shown("E_RefMail"));
    grid->addWidget(new QLabel(QStringLiteral("آدرس :"), details), 4, 0);
    E_Addr = ui::Named(new QLineEdit(details), "E_Addr");
    E_Addr->setReadOnly(true);
    grid->addWidget(E_Addr, 4, 1, 1, 5);
    list->addWidget(details);

    SetRight(CmdNew, mayConvert, TRefusal::Screen);
    SetRight(CmdDelete, mayDelete, TRefusal::Screen);
    // Both signals are connected before OpenList, so those raised by the first load already reach
    // the boxes. CurrentChanged follows the focus, and Reset covers the rows being replaced as a
    // whole.
    connect(&MsDraft, &db::DataSet::CurrentChanged, this, &TFConvertDraftGuy::showDetails);
    connect(&MsDraft, &db::DataSet::Reset, this, &TFConvertDraftGuy::showDetails);
    OpenList();
}

void TFConvertDraftGuy::FormShow()
{
    TListForm::FormShow();
    // The saved layout has to be restored before the ShowColumn calls, otherwise it would override
    // them.
    Grid->RestoreLayout();
    // Every column of the list is shown whatever the saved layout hid; the state's code
    // stays hidden.
    for (const char* f : {"ConvertedCode", "State", "G_Name", "ShDate", "V_Name", "BrName", "Kind"})
        Grid->ShowColumn(QString::fromLatin1(f), true);
    Grid->ShowColumn(QStringLiteral("Status"), false);
    Grid->setFocus();
}

void TFConvertDraftGuy::showDetails()
{
    // With a closed or empty list no field is read and every box is cleared, so no details of an
    // earlier request stay on screen.
    const bool row = MsDraft.Active() && !MsDraft.IsEmpty();
    auto text = [&](const char* f) { return row ? MsDraft.FieldByName(QString::fromLatin1(f)).AsString() : QString(); };
    E_NCode->setText(text("G_NCode"));
    E_Tel->setText(text("G_Tel"));
    E_Mobile->setText(text("G_Mobile"));
    E_PostalCode->setText(text("G_PostalCode"));
    E_Addr->setText(text("G_Addr"));
    E_Web->setText(text("G_Web"));
    E_Mail->setText(text("G_Mail"));
    E_SugUser->setText(text("G_SugUser"));
    // The suggested password is the server's (dbo.SecretColumns): it goes to the app user
    // only, opened at the conversion; the masked box shows that there is one.
    E_SugPass->setText(row && MsDraft.FieldByName(u"G_HasSugPass").AsBoolean() ? QStringLiteral("********") : QString());
    E_IemiCode->setText(text("Ref_IemiCode"));
    E_RefMail->setText(text("Ref_Mail"));
}

// Does nothing on an empty list, asks for confirmation, then passes the key of the current request
// to the delete operation. Run takes care of the messages.
void TFConvertDraftGuy::DeleteRecord()
{
    if (!MsDraft.Active() || MsDraft.IsEmpty())
        return;
    if (!AskYesNo(kMsgAskDelete))
        return;
    TRecord r;
    r.Set(QStringLiteral("GD_RID"), MsDraft.FieldByName(u"GD_RID").AsInteger());
    Run(kDelGuyDraft, r);
}

// Converts the current request in steps that each can end it: the row's state, a suggested party
// code, the conversion itself, and then the optional app user. The party exists once Run succeeds,
// so whatever happens in the later steps doesn't undo it.
void TFConvertDraftGuy::NewRecord()
{
    if (!MsDraft.Active() || MsDraft.IsEmpty())
        return;
    auto field = [&](const char* f) { return MsDraft.FieldByName(QString::fromLatin1(f)).AsString(); };
    // A deleted request is passed over without a message; the list already marks such rows.
    if (field("Status") == u"D")
        return;
    // A code made up only of spaces counts as not converted.
    if (!field("ConvertedCode").trimmed().isEmpty()) {
        ShowMsg(kMsgConvertedAlready);
        return;
    }
    const QString code = SuggestPartyCode(kWho);
    if (code.isEmpty())
        return;
    // What the app user needs, read before the list is read again.
    const QString mobile = field("G_Mobile"), imei = field("Ref_IemiCode"), user = field("G_SugUser"),
                  request = field("GD_RID");
    TRecord r;
    r.Set(QStringLiteral("GD_RID"), MsDraft.FieldByName(u"GD_RID").AsInteger());
    r.Set(QStringLiteral("G_Code"), code);
    // Anything but success stops here, so neither the follow-up work nor the app user question
    // happens without a new party.
    if (!Run(kConvertGuyDraft, r).Ok())
        return;
    // Runs before the question, so it takes place even when the user declines the app access.
    AfterPartyCreated(code, kWho);
    if (AskYesNo(kMsgAskAppUser)) {
        // The requester's password, opened by the server for the conversion's right.
        const std::optional<QString> pass = OpenPeerSecretShown(
            kWho, FDM1->MSConnection1,
            UserAccess.F_ApkDraftGuy.Has(TI_Create) ? kRightApkDraftConvert : kRightBranchDraftConvert,
            QStringLiteral("dbo.Guy_Draft"), QStringLiteral("G_SugPass"), request);
        // An empty result means the password was not opened, and then no app user is created. An
        // opened but blank password is still a value and goes on.
        if (pass)
            CreateGuyInApkUser(code, mobile, imei, user, *pass);
        RefreshList();
    }
}

// Creates the app user and then its phone record as one unit, and returns true only when both are
// committed. Refusal texts are collected inside the transaction and shown after it has ended, so
// no message box holds it open.
bool TFConvertDraftGuy::CreateGuyInApkUser(const QString& GCode, const QString& MobNumber, const QString& Imei,
                                           const QString& UserName, const QString& Password)
{
    QString refusal;
    bool made = false;
    TryDatabase(kWho, kMsgInsertFailed, [&] {
        db::Transaction unit(FDM1->MSConnection1);
        // Read once, so that start and end are exactly 365 days apart. That is days, not a
        // calendar year: from 1 March 2023 the access runs to 29 February 2024, at the same time
        // of day.
        const QDateTime now = QDateTime::currentDateTime();
        int userId = 0;
        const auto st = callProc(QStringLiteral("New_APKUsers"),
                                 {{"AU_GCode", GCode}, {"AU_BDate", now}, {"AU_EDate", now.addDays(365)},
                                  {"AU_Active", true}, {"AU_KindApp", QStringLiteral("VI")}},
                                 [&](db::StoredProc& sp) { userId = sp.ParamByName(u"NuApkUser").AsInteger(); });
        // callProc has already shown the database error, so refusal stays empty and no second
        // message follows.
        if (!st)
            return;
        if (*st == -10 || *st == -3) {
            refusal = *st == -10 ? QStringLiteral("در ایجاد دسترسی اشکال بوجود آمده است.")
                                 : QStringLiteral("کد شخص انتخاب شده قبلا استفاده شده است");
            return;
        }
        // The id returned by the first call ties this phone record to the new user, so the two
        // calls can't change places.
        const auto ms = callProc(QStringLiteral("New_APKMobiles"),
                                 {{"ApU_ID", userId}, {"AM_Mobile", MobNumber}, {"AM_ImeCode", Imei},
                                  {"AM_UserName", UserName}, {"AM_Pass", Password}, {"AM_Active", true}});
        if (!ms)
            return;
        // Commit is reached only with status 1. Every other way out leaves the transaction
        // uncommitted, including the user row from the first call.
        switch (*ms) {
        case 1:
            unit.Commit();
            made = true;
            return;
        case -3:
            refusal = QStringLiteral("شماره دستگاه ") + Imei + QStringLiteral("قبلا استفاده شده است.");
            return;
        case -2:
            refusal = QStringLiteral("شماره همراه ") + MobNumber + QStringLiteral("قبلا استفاده شده است");
            return;
        default:
            refusal = QStringLiteral("ثبت شماره همراه با مشکل مواجه شد");
            return;
        }
    });
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    if (!made)
        return false;
    // Asked only after the commit, so the SMS never announces access that was not stored.
    // Declining it or failing to send it still returns true, because the access itself exists.
    if (AskYesNo(kMsgAskSms)) {
        // Without FDM0 the text goes out with an empty company name.
        const QString company = FDM0 ? FDM0->Co_Name : QString();
        if (SendSingleSmS(MobNumber, ApkLoginSmsText(company, UserName, Password)))
            ShowMsg(kMsgSmsSent);
    }
    return true;
}

void RegisterDraftGuyScreens()
{
    // The screen is registered under the class name with its leading T, unlike the object name and
    // kWho, which are both FConvertDraftGuy.
    RegisterScreen<TFConvertDraftGuy>(QStringLiteral("TFConvertDraftGuy"));
}
