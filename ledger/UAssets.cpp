/*
 * Runs the company's fixed-asset register: a list of assets, a details page with the operations on
 * the current one, and a depreciation report with running totals. Each database change is
 * described by a constant TOperation (procedure or statement, arguments, a message per status).
 * The form's methods check the right, collect input, let the user pick a voucher where one is
 * needed, and pass the description with a record of named values to Run. The current record of
 * MsAssets is the shared state: it decides which asset is shown, depreciated, disposed of or
 * reported. Since the dialogs and refreshes can move it, methods take the asset code first.
 */
#include "ledger/UAssets.h"
#include "platform/db/StoredProc.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "ledger/UAssetsAction.h"
#include "ledger/UAssets_NE.h"
#include "core/UListForm.h"
#include "ledger/UFindSanad.h"
#include "platform/db/Error.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GridCells.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {


// Status -8 of the three disposals and the checks made beforehand in CalcEstehlakOne and
// AssetAction share this text, so the user reads the same reason whether the form or the procedure
// refuses.
const QString kMsgNotInUse = QStringLiteral("دارايي شما در حالت غير قابل استفاده قرار داشته و نمي توان براي آن عملكرد جديد ثبت نمود");
const QString kMsgNotDue = QStringLiteral("دارايي مورد نظر داراي هيچ استهلاكي براي ثبت نيست");
const QString kMsgDelDbError = QStringLiteral("Del_DB_Eroor");
// A duplicate name reads alike whether the procedure reports it (status -2) or the unique key
// IX_Assets does, on creating and on editing. Like the other texts here it must stand above the
// operations that copy it: namespace-scope objects of one source file are initialised from top to
// bottom.
const QString kMsgNameTaken = QStringLiteral("نام دارائي نمي توان تکراري باشد");
// Ends open because both depreciation methods append the voucher's number to a copy of the
// operation: with number 57 the message ends in ": 57".
const QString kDepreciationDone =
    QStringLiteral("سند استهلاك براي دارايي مورد نظر به درستي صادر شد\r\nشماره سند حاوي اطلاعات ثبت استهلاك دارايي : ");

// The statuses of the sale, gift and putting aside.
QList<TOutcome> disposalOutcomes()
{
    // The refusals common to the three disposals. No success status is listed: that text carries
    // the voucher number, so AssetAction builds it at run time and puts it in the operation's
    // done.
    return {
        {-1, "دارايي ثابتي با اين کد وجود ندارد\r\nممکن است دارايي ثابت شما در شبکه حذف شده باشد."},
        {-2, "دارايي مورد نظر شما داراي استهلاک ثبت نشده مي باشد\r\nدر ابتدا بايد توسط کليد محاسبه استهلاک ، استهلاک دارايي "
             "خود را تا آخرين روز محاسبه نماييد"},
        {-3, "حساب هاي لازم جهت عمليات اموال به سيستم معرفي نشده است\r\nدر ابتدا بايد اين حسابها را به سيستم معرفي نماييد"},
        {-4, "سرفصلهاي مربوط به دارايي ثابت در جدول کدهاي حسابداري خالي است."},
        {-5, "سرفصلهاي ارزش اسمي دارايي ثابت و يا ذخيره استهلاک دارايي ثابت به سيستم معرفي نشده است\r\nدر ابتدا بايد اين "
             "سرفصلها به سيستم معرفي شوند"},
        {-6, "مبلغ ذخيره يي که بابت استهلاک اين دارايي در اسناد حسابداري ثبت شده است با مبلغ \r\nذخيره استهلاک موجود در جدول "
             "کارکرد دارايي برابري ندارد\r\nاين موضوع ناشي از ثبت دستي ذخيره استهلاک است. در ابتدا اين اشکال را برطرف نماييد"},
        {-7, "مبلغ ارزش دفتري دارايي با مبلغ محاسبه شده از کدهاي حسابداري اسناد مربوط به استهلاک دارايي برابري ندارد\r\nاين "
             "موضوع ناشي از ثبت دستي ذخيره استهلاک است. در ابتدا اين اشکال را برطرف نماييد"},
        {-8, kMsgNotInUse},
    };
}

// The texts of each disposal: the finder's caption, the success text before the voucher
// number, the system-error text.
struct DisposalTexts {
    QString caption, done, systemError;
};
// The form kinds used throughout the disposals: 0 is the sale, 1 the gift, and any other value
// counts as putting aside. The done text ends open, to be followed by the voucher's number.
DisposalTexts disposalTexts(int formKind)
{
    switch (formKind) {
    case 0:
        return {QStringLiteral("انتخاب سند حسابداري جهت ثبت اطلاعات مربوط به فروش دارايي ثابت"),
                QStringLiteral("سند مربوط به فروش دارايي ثابت به درستي ثبت شد\r\nشماره سند حاوي اطلاعات ثبت فروش دارايي : "),
                QStringLiteral("خطا در ثبت فروش دارايي ثابت.\r\nخطاي سيستمي")};
    case 1:
        return {QStringLiteral("انتخاب سند حسابداري جهت ثبت اطلاعات مربوط به اهداء دارايي ثابت"),
                QStringLiteral("سند مربوط به اهداء دارايي ثابت به درستي ثبت شد\r\nشماره سند حاوي اطلاعات ثبت اهداء دارايي : "),
                QStringLiteral("خطا در ثبت اهداء دارايي ثابت.\r\nخطاي سيستمي")};
    default:
        return {QStringLiteral("انتخاب سند حسابداري جهت ثبت اطلاعات مربوط به کنارگذاري دارايي ثابت"),
                QStringLiteral("سند مربوط به کنارگذاري دارايي ثابت به درستي ثبت شد\r\nشماره سند حاوي اطلاعات ثبت کنارگذاري دارايي : "),
                QStringLiteral("خطا در ثبت کنارگذاري دارايي ثابت.\r\nخطاي سيستمي")};
    }
}

// Builds the description shared by the disposals, which differ in their procedure, their arguments
// and one message. formKind must be the number AssetAction uses for the same disposal, or the
// system error would name the wrong one.
TOperation disposal(const char* procedure, QList<TArg> args, int formKind)
{
    QList<TOutcome> outcomes = disposalOutcomes();
    // Status -100 is added here and not in the common list, because its text depends on the kind
    // of disposal.
    outcomes.append({-100, disposalTexts(formKind).systemError});
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = std::move(args),
        .outcomes = outcomes,
        .failure = kMsgDbError,
        .error = kMsgDbError,
        .activity = {AcKindEdit, QStringLiteral("عمليات دارايي ثابت"), QStringLiteral("A_Code")},
        .locate = QStringLiteral("A_Code"),
        .changes = {QStringLiteral("Assets")},
    };
}

QLabel* valueLabel(QWidget* parent, const char* name, bool number = false)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    // AlignAbsolute keeps digits at the physical left edge. Without it Qt mirrors AlignLeft in a
    // right-to-left layout and the numbers would move to the right.
    if (number)
        l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

// A null date has nothing to convert, so it is shown as zeros and stays distinguishable from the
// blank label of an empty list.
QString solarOrZero(const db::Field& f) { return f.IsNull() ? QStringLiteral("0000/00/00") : DateToFarsiStr(f.AsDateTime().date()); }

} // namespace

// The argument names are the keys that CreateDaraey puts in its record, so a renamed argument must
// change in both places. The readBack query finds a row only when code and name both match after
// trimming: a row with the same code under another name does not count as this asset.
const TOperation kNewAsset{
    .procedure = QStringLiteral("New_Asset;1"),
    .args = {"A_Code", "A_Name", OrNull("A_Note"), "A_KH_date", "A_Sabte_date", "A_PriceKH", "A_Arzesh_Now", "A_Ravesh_Estehlak",
             "A_Kind", "A_Darsad", "A_Arzesh_Esghat", "A_Modat_Karkerd", "A_BeginWork_Date", OrNull("A_Label"), OrNull("A_User"),
             OrNull("A_Place"), OrNull("A_ExpenseCenter"), OrNull("Acc_Code_Taraf_Arzesh"), "A_Teded", "A_visibility",
             "Sg_NuSanad"},
    .readBack = db::SqlText("SELECT 1 FROM dbo.Assets WHERE A_Code = btrim(:A_Code) AND A_Name = btrim(:A_Name)"),
    .outcomes = {{1, "دارائي جديد به درستي ايجاد شد"},
                 {-1, "سرفصلهاي لازم براي ايجاد دارايي ثابت به سيستم معرفي نشده است\rبراي معرفي سرفصل هاي مورد نظر از قسمت "
                      "تنظيمات برنامه استفاده نماييد"},
                 {-2, kMsgNameTaken},
                 {-3, "کد دارائي قبلاً استفاده شده است"},
                 {-8, "با کد والدي که براي ايجاد دارائي ثابت استفاده مي شود کارشده است"},
                 {-10, "در ايجاد دارائي جديد اشکالي بوجود آمده است"}},
    .failure = QStringLiteral("در ايجاد دارائي جديد اشکالي بوجود آمده است"),
    .error = kMsgInsertFailed,
    .keys = {{"PK_Assets", QStringLiteral("کد دارائي نمي توان تکراري باشد")}, {"IX_Assets", kMsgNameTaken}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد دارايي ثابت"), QStringLiteral("A_Code")},
    .locate = QStringLiteral("A_Code"),
    .changes = {QStringLiteral("Assets")},
};

// The argument is spelled A_CODE here, in the activity entry and in DeleteRecord's record, unlike
// the A_Code of the other operations; keep the three alike. A database error is shown with its SQL
// state and message below the general text. There is no locate field, as the asset is gone after
// success.
const TOperation kDelAsset{
    .procedure = QStringLiteral("Del_Asset;1"),
    .args = {"A_CODE"},
    .outcomes = {{1, "دارائي مورد نظر به درستي حذف شد!"},
                 {-1, "دارائي مورد نظر داراي کارکرد مي باشد!"},
                 {-2, "سندي که ثبت ارزش دارايي در آن وارد شده در حالت قطعي وجود دارد\rدر ابتدا بايد سند مورد نظر را به حالت غير "
                      "قطعي در آوريد"}},
    .failure = kMsgDeleteFailed,
    .errorMessage = [](const db::Error& e) { return kMsgDeleteFailed + u'\r' + e.SqlState() + u'\r' + e.Message(); },
    .activity = {AcKindDelete, QStringLiteral("حذف دارايي ثابت"), QStringLiteral("A_CODE")},
    .changes = {QStringLiteral("Assets")},
};

// A plain UPDATE of the six descriptive columns. Price, values, dates, depreciation method, life
// and percentage are not in the SET list, so they keep their stored values whatever the edit
// dialog holds. The code is used just to find the row and cannot be changed here.
const TOperation kEditAsset{
    .statement = QStringLiteral("UPDATE dbo.Assets SET A_Name = :A_Name, A_Note = :A_Note, A_Label = :A_Label, A_User = :A_User, "
                                "A_Place = :A_Place, A_ExpenseCenter = :A_ExpenseCenter WHERE A_Code = :A_Code"),
    .args = {"A_Code", "A_Name", OrNull("A_Note"), OrNull("A_Label"), OrNull("A_User"), OrNull("A_Place"), OrNull("A_ExpenseCenter")},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"IX_Assets", kMsgNameTaken}},
    .activity = {AcKindEdit, QStringLiteral("اصلاح دارايي ثابت"), QStringLiteral("A_Code")},
    .done = QStringLiteral("اطلاعات به درستي اصلاح گرديد"),
    .locate = QStringLiteral("A_Code"),
    .changes = {QStringLiteral("Assets")},
};

// Serves one asset and the whole register alike: CalcEstehlakOne passes the asset's code in
// Assets_Code, CalcEstehlakAll passes null. Both pass null for Act_Code. The callers work on a
// copy, because the done text needs the number of the chosen voucher.
const TOperation kAssetsEstehlak{
    .procedure = QStringLiteral("Sabte_Assets_Estehlak;1"),
    .args = {"S_A_Num", "Act_Code", "Assets_Code", "DateOfCalc"},
    .outcomes = {{-1, "سرفصل هاي حسابداري لازم جهت ثبت استهلاك دارايي هاي ثابت\r\nبه سيستم معرفي نشده اند"},
                 {-2, "بروز خطا در هنگام ثبت استهلاك دارايي ثابت\r\nاين خطا ممكن است به دلايل زير بوجود آمده باشد:\r\n1( كدهاي "
                      "حسابداري لازم براي ثبت استهلاك براي دارايي شما تعريف نشده باشند\r\nدر هنگام ثبت سند استهلاك خطايي در سند "
                      "ايجاد شده باشد"}},
    .failure = kMsgDbError,
    .error = kMsgDbError,
    .activity = {AcKindCreate, QStringLiteral("استهلاك دارايي ثابت"), QStringLiteral("Assets_Code")},
    .done = kDepreciationDone,
    .changes = {QStringLiteral("Assets")},
};

// The three disposals take different arguments: the sale a price and the account to debit, the
// gift a value and an expense account, putting aside neither. AssetAction fills one record with
// the values for all of them, under the names listed here.
const TOperation kAssetsSale = disposal("Sabte_Assets_Sale;1", {"A_Code", "A_PrForosh", "AccBedeh", OrNull("Sabt_Note"), "NuSanad"}, 0);
const TOperation kAssetsGift =
    disposal("Sabte_Assets_Gift;1", {"A_Code", "ArzeshMotaaref", "AccHazinehGift", OrNull("Sabt_Note"), "NuSanad"}, 1);
const TOperation kAssetsKG = disposal("Sabte_Assets_KG;1", {"A_Code", OrNull("Sabt_Note"), "NuSanad"}, 2);

// RowID is the action's row as DelLastAction looks it up just before. Status -3 refuses a row that
// is no longer the asset's last action, for instance when another user has added one in between.
// Success is a status of its own here (1), so no done text is needed.
const TOperation kDelAssetsLastAction{
    .procedure = QStringLiteral("del_Assets_Last_Action;1"),
    .args = {"A_Code", "RowID"},
    .outcomes = {{1, "حذف آخرين عملکرد با موفقيت انجام شد."},
                 {-1, "اين دارائي در حال استفاده مي باشد."},
                 {-2, "آخرين عملکرد اين دارائي در سال مالي قبل ثبت شده است."},
                 {-3, "عملکرد مورد نظر، آخرين عملکرد دارائي نمي باشد."},
                 {-5, "حذف آخرين عملکرد با مشکل مواجه شد."}},
    .failure = QStringLiteral("حذف آخرين عملکرد با مشکل مواجه شد."),
    .error = kMsgDelDbError,
    .activity = {AcKindDelete, QStringLiteral("حذف آخرين عملکرد دارايي ثابت"), QStringLiteral("A_Code")},
    .locate = QStringLiteral("A_Code"),
    .changes = {QStringLiteral("Assets")},
};

// RowID comes from the ActionId of the report's current row. Status -3 refuses a row that is not
// the latest depreciation, so entries can be undone only from the newest backwards.
const TOperation kDelAssetsLastEstehlak{
    .procedure = QStringLiteral("del_Assets_Last_Estehlak;1"),
    .args = {"A_Code", "RowID"},
    .outcomes = {{1, "حذف آخرين استهلاک با موفقيت انجام شد."},
                 {-1, "بدليل عدم وجود مقادير قبلي استهلاک،حذف امکان پذير نمي باشد."},
                 {-2, "سند مربوط به عمليات استهلاک مربوطه در سال مالي جاري ثبت نشده است . امکان حذف وجود ندارد."},
                 {-3, "استهلاک مورد نظر آخرين ثبت استهلاک نمي باشد."},
                 {-5, "حذف آخرين استهلاک با مشکل مواجه شد."}},
    .failure = QStringLiteral("حذف آخرين استهلاک با مشکل مواجه شد."),
    .error = kMsgDelDbError,
    .activity = {AcKindDelete, QStringLiteral("حذف آخرين استهلاک دارايي ثابت"), QStringLiteral("A_Code")},
    .locate = QStringLiteral("A_Code"),
    .changes = {QStringLiteral("Assets")},
};

// Asks the database function for a code at the moment of the call. It handles no error itself, so
// call it inside TryDatabase as CreateDaraey does.
QString NextAssetCode() { return FunctionValue(company(), QStringLiteral("NextAssetCode")).toString(); }

// Status 1, in use, is the one that allows depreciation and disposal; the others are the results
// of an action. An unknown number gives an empty text, which leaves the label blank.
QString AssetStatusName(int status)
{
    switch (status) {
    case 1: return QStringLiteral("در حال استفاده");
    case 2: return QStringLiteral("كنار گذاشته شده");
    case 3: return QStringLiteral("هديه داده شده");
    case 4: return QStringLiteral("فروخته شده");
    case 5: return QStringLiteral("كنار گذاري موقت");
    default: return {};
    }
}

// Builds the three pages in code. The order matters at the end: the rights and the first opening
// of the list come last, when the widgets, columns and data sets they touch exist.
TFAssets::TFAssets(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdRefresh | CmdPrint)
{
    setObjectName(QStringLiteral("FAssets"));
    setWindowTitle(QStringLiteral("دارائيها"));
    // The form deletes itself when closed, so it has to be created on the heap and no pointer to
    // it may be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    PageControl->setTabText(0, QStringLiteral("مشاهده اطلاعات"));
    PageControl->setTabText(1, QStringLiteral("جزئيات دارائي و عمليات برروي دارايي"));
    L_Search->setText(QStringLiteral("جستجوي نام دارائي:"));
    E_Search->setMaxLength(100);
    B_New->setText(QStringLiteral("ثبت دارايي  F2"));
    B_Edit->setText(QStringLiteral("اصلاح دارايي  F4"));
    B_Delete->setText(QStringLiteral("حذف دارايي  F3"));
    B_Back->setText(QStringLiteral("بازگشت  Esc"));
    B_Kharid = AddButton(QStringLiteral("خريد دارايي"));
    B_Kharid->setObjectName(QStringLiteral("B_Kharid"));
    auto* buy = new QMenu(B_Kharid);
    QAction* buyNew = buy->addAction(QStringLiteral("خريد دارايي"));
    QAction* buyInto = buy->addAction(QStringLiteral("خريد دارايي در سند مورد نظر"));
    buyNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    buyInto->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    B_Kharid->setMenu(buy);
    connect(buyNew, &QAction::triggered, this, [this] { CreateDaraey(0, false); });
    connect(buyInto, &QAction::triggered, this, [this] { CreateDaraey(0, true); });
    for (auto [seq, kind, ask] : {std::tuple{QKeySequence(Qt::CTRL | Qt::Key_F2), 0, false},
                                  std::tuple{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), 0, true}}) {
        auto* s = new QShortcut(seq, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The init-captures copy kind and ask. They are structured bindings, which cannot be
        // captured by plain name before C++20, and the loop's values are gone when the shortcut
        // fires.
        connect(s, &QShortcut::activated, this, [this, kind = kind, ask = ask] {
            // The shortcut is an object apart from the button and stays active when the button is
            // disabled. This test is what keeps the keys from creating an asset in a year closed
            // for changes.
            if (B_Kharid->isEnabled())
                CreateDaraey(kind, ask);
        });
    }

    MsAssets.SetConnection(&company());
    MsAssets.SetStoredProcName(QStringLiteral("AssetList"));
    // The key field named here is what CurrentKey is used for throughout: the code handed to the
    // procedures and reports.
    SetListDataSet(&MsAssets, QStringLiteral("A_Code"));
    // Right to left: the code at the right edge, the description at the left.
    Grid->SetColumns({{QStringLiteral("A_Code"), QStringLiteral("کد دارائي"), 90, true, true},
                      {QStringLiteral("A_Name"), QStringLiteral("نام دارائي"), 200, true, true},
                      {QStringLiteral("A_Arzesh_Now"), QStringLiteral("ارزش فعلي"), 130, true, true},
                      {QStringLiteral("A_Note"), QStringLiteral("شرح"), 220, true, true}});
    search_ = new TPatternBox(E_Search, Grid, this);
    search_->SetTarget(&MsAssets, QStringLiteral("A_Name"));
    // Only prepared here. It needs the code of an asset, so it stays closed until FillReport binds
    // the parameter and opens it.
    MsDetail.SetConnection(&company());
    MsDetail.SetStoredProcName(QStringLiteral("AssetDepreciations"));

    // The details page.
    {
        auto* page = new QVBoxLayout(Tb_Detail);
        auto* box = new QGroupBox(QStringLiteral("مشخصات دارائي"), Tb_Detail);
        auto* g = new QGridLayout(box);
        ui::CaptionFlow add(g, box, 2);
        L_Status = add(QStringLiteral("وضعيت دارائي"), valueLabel(box, "L_Status", false));
        L_Kind = add(QStringLiteral("نوع دارائي"), valueLabel(box, "L_Kind", false));
        L_Visibility = add(QString(), valueLabel(box, "L_Visibility", false));
        L_Method = add(QStringLiteral("روش استهلاک"), valueLabel(box, "L_Method", false));
        L_PriceKH = add(QStringLiteral("بهاي دارايي :"), valueLabel(box, "L_PriceKH", true));
        L_ArzeshNow = add(QStringLiteral("ارزش فعلي:"), valueLabel(box, "L_ArzeshNow", true));
        L_Esghat = add(QStringLiteral("ارزش در موقع اسقاط شدن:"), valueLabel(box, "L_Esghat", true));
        L_Anbashte = add(QStringLiteral("استهلاك انباشته :"), valueLabel(box, "L_Anbashte", true));
        L_Teded = add(QStringLiteral("تعداد دارائي :"), valueLabel(box, "L_Teded", true));
        L_Darsad = add(QStringLiteral("درصد استهلاک:"), valueLabel(box, "L_Darsad", true));
        L_Modat = add(QStringLiteral("تعداد سال عمر:"), valueLabel(box, "L_Modat", true));
        L_KhDate = add(QStringLiteral("تاريخ خريد :"), valueLabel(box, "L_KhDate", true));
        L_SabtDate = add(QStringLiteral("تاريخ ثبت :"), valueLabel(box, "L_SabtDate", true));
        L_Note = add(QStringLiteral("شرح:"), valueLabel(box, "L_Note", false));
        page->addWidget(box);
        auto* ops = new QGroupBox(QStringLiteral("عمليات برروي دارايي"), Tb_Detail);
        auto* og = new QGridLayout(ops);
        // Places a button in the grid at the given row and column and returns it, so that the
        // field can be connected and enabled separately.
        auto button = [&](const QString& caption, const char* name, int r, int c) {
            auto* b = ui::PlainButton(ops, caption, name);
            og->addWidget(b, r, c);
            return b;
        };
        B_CalcOne = button(QStringLiteral("محاسبه استهلاك"), "B_CalcOne", 0, 0);
        B_CalcAll = button(QStringLiteral("محاسبه استهلاك تمامي دارايي ها"), "B_CalcAll", 0, 1);
        B_Sale = button(QStringLiteral("فروش دارايي"), "B_Sale", 0, 2);
        B_Gift = button(QStringLiteral("اهداء دارايي"), "B_Gift", 1, 0);
        B_KG = button(QStringLiteral("كنار گذاري دارايي"), "B_KG", 1, 1);
        B_ReUse = button(QStringLiteral("استفاده مجدد"), "B_ReUse", 1, 2);
        B_TempOff = button(QStringLiteral("عدم استفاده موقت"), "B_TempOff", 2, 0);
        B_DelAction = button(QStringLiteral("حذف آخرين عملکرد"), "B_DelAction", 2, 1);
        B_RepAction = button(QStringLiteral("گزارش عملكرد دارايي"), "B_RepAction", 2, 2);
        B_ReUse->setEnabled(false);
        B_TempOff->setEnabled(false);
        page->addWidget(ops);
        page->addStretch();
        connect(B_CalcOne, &QPushButton::clicked, this, &TFAssets::CalcEstehlakOne);
        connect(B_CalcAll, &QPushButton::clicked, this, &TFAssets::CalcEstehlakAll);
        connect(B_Sale, &QPushButton::clicked, this, [this] { AssetAction(0); });
        connect(B_Gift, &QPushButton::clicked, this, [this] { AssetAction(1); });
        connect(B_KG, &QPushButton::clicked, this, [this] { AssetAction(2); });
        connect(B_DelAction, &QPushButton::clicked, this, &TFAssets::DelLastAction);
        connect(B_RepAction, &QPushButton::clicked, this, &TFAssets::PrintActions);
    }

    // The operations report.
    Tb_Report = ui::Named(new QWidget, "Tb_Report");
    PageControl->addTab(Tb_Report, QStringLiteral("گزارش کارکرد دارائي"));
    {
        auto* page = new QVBoxLayout(Tb_Report);
        auto* head = new QGridLayout;
        ui::CaptionFlow add(head, Tb_Report, 2);
        L_RCode = add(QStringLiteral("کد دارائي :"), valueLabel(Tb_Report, "L_RCode", true));
        L_RName = add(QStringLiteral("نام دارائي :"), valueLabel(Tb_Report, "L_RName", false));
        L_RArzeshNow = add(QStringLiteral("ارزش فــعلي:"), valueLabel(Tb_Report, "L_RArzeshNow", true));
        L_RPriceKH = add(QStringLiteral("ارزش اسمي :"), valueLabel(Tb_Report, "L_RPriceKH", true));
        L_ROmr = add(QStringLiteral("عمر مفيد (روز) :"), valueLabel(Tb_Report, "L_ROmr", true));
        L_RMandeh = add(QStringLiteral("مانده عمر (روز):"), valueLabel(Tb_Report, "L_RMandeh", true));
        page->addLayout(head);
        B_DelEstehlak = ui::Named(new QPushButton(QStringLiteral("Ctrl+F3  =  حذف آخرين استهلاک"), Tb_Report), "B_DelEstehlak");
        B_DelEstehlak->setFlat(true);
        B_DelEstehlak->setAutoDefault(false);
        page->addWidget(B_DelEstehlak);
        // An in-memory table, because the accumulated amount and the remaining value are computed
        // while reading. FillReport appends its rows by position, so the order of these fields and
        // of the values there must stay the same. ActionId has no grid column; it is kept to
        // identify the row when a depreciation is undone.
        RepAssets.AddField(QStringLiteral("RID"), db::FieldKind::Integer);
        RepAssets.AddField(QStringLiteral("SanadDate"), db::FieldKind::String);
        RepAssets.AddField(QStringLiteral("NOTE"), db::FieldKind::String);
        RepAssets.AddField(QStringLiteral("Estehlak_Price"), db::FieldKind::Numeric);
        RepAssets.AddField(QStringLiteral("Estehlak_Anbasht"), db::FieldKind::Numeric);
        RepAssets.AddField(QStringLiteral("Estehlak_Mandeh"), db::FieldKind::Numeric);
        RepAssets.AddField(QStringLiteral("ActionId"), db::FieldKind::LargeInt);
        RepAssets.CreateTable();
        G_Report = ui::Named(new grid::GridView(Tb_Report), "G_Report");
        grid::InstallGridMenu(*G_Report);
        G_Report->SetDataSet(&RepAssets);
        G_Report->SetColumns({{QStringLiteral("SanadDate"), QStringLiteral("تاريخ"), 90, true, true},
                              {QStringLiteral("NOTE"), QStringLiteral("شرح"), 300, true, true},
                              {QStringLiteral("Estehlak_Price"), QStringLiteral("مبلغ استهلاک"), 120, true, true},
                              {QStringLiteral("Estehlak_Anbasht"), QStringLiteral("استهلاک انباشته"), 120, true, true},
                              {QStringLiteral("Estehlak_Mandeh"), QStringLiteral("ارزش باقيمانده"), 120, true, true}});
        // The sum of the five column widths plus 30 pixels to spare: 90 + 300 + 3 * 120 + 30 =
        // 780. Change it together with the widths above, or columns may be cut off.
        G_Report->setMinimumWidth(90 + 300 + 3 * 120 + 30);
        page->addWidget(G_Report, 1);
        auto* row = new QHBoxLayout;
        row->addStretch();
        B_RepRefresh = ui::Named(new QPushButton(QStringLiteral("بروز رساني   F5"), Tb_Report), "B_RepRefresh");
        B_RepPrint = ui::Named(new QPushButton(QStringLiteral(" چاپ گزارش   Ctrl+P"), Tb_Report), "B_RepPrint");
        for (QPushButton* b : {B_RepRefresh, B_RepPrint}) {
            b->setAutoDefault(false);
            row->addWidget(b);
        }
        page->addLayout(row);
        connect(B_RepRefresh, &QPushButton::clicked, this, &TFAssets::FillReport);
        connect(B_RepPrint, &QPushButton::clicked, this, &TFAssets::PrintReport);
        connect(B_DelEstehlak, &QPushButton::clicked, this, &TFAssets::DelLastEstehlak);
        auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3), Tb_Report);
        // The shortcut belongs to the report page and works only while the focus is inside it, so
        // Ctrl+F3 on the other pages does not undo a depreciation.
        undo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(undo, &QShortcut::activated, this, [this] {
            if (B_DelEstehlak->isEnabled())
                DelLastEstehlak();
        });
    }
    // Connected after the third page is complete, so pageChanged cannot run while the widgets and
    // the table it reaches are still missing.
    connect(PageControl, &QTabWidget::currentChanged, this, &TFAssets::pageChanged);

    // Everything that changes the register waits for a fiscal year open for changes.
    const bool year = YearTakesChanges();
    // The year's state is read once, when the form is built; a year opened or closed later takes
    // effect when the form is opened again. B_RepAction is left out because it only prints.
    for (QWidget* b : std::initializer_list<QWidget*>{B_Kharid, B_CalcOne, B_CalcAll, B_Sale, B_Gift, B_KG, B_DelAction, B_DelEstehlak})
        b->setEnabled(year);
    SetRight(CmdNew, [year] { return year && UserAccess.F_Assets.Has(A_Create); });
    // Editing and deleting are limited to the list page. The answer depends on the current tab, so
    // it is a function asked anew by ApplyRights and not a fixed value; creating has no such
    // limit.
    SetRight(CmdEdit, [this, year] { return year && PageControl->currentIndex() == 0 && UserAccess.F_Assets.Has(A_Edit); });
    SetRight(CmdDelete, [this, year] { return year && PageControl->currentIndex() == 0 && UserAccess.F_Assets.Has(A_Delete); });
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    Grid->SetExportName([] { return QStringLiteral("لیست دارائی ها"); });
    // Last on purpose: opening the list needs the data set, the columns and the rights set above.
    OpenList();
}

// The guard to pass before reading a field of MsAssets: the data set is open and has a record.
// Active is tested first, so a closed data set is not asked whether it is empty.
bool TFAssets::current() const { return MsAssets.Active() && !MsAssets.IsEmpty(); }

// A refused right shows the common refusal.
bool TFAssets::allowedOrRefused(bool has) const
{
    // Written to stand first in a condition: a missing right shows the refusal, while the test
    // that follows it, mostly for a current record, ends the method silently.
    if (!has)
        ShowRefusal(TRefusal::Operation);
    return has;
}

void TFAssets::pageChanged(int index)
{
    // The rights to edit and delete depend on the page, so they are applied again on each change
    // of page. Without this the commands would keep the state of the page just left.
    ApplyRights();
    // Returning to the list clears the search text. The report is filled only after a silent test
    // of the right: FillReport tests it too, but would show a refusal to someone who merely
    // clicked the tab.
    if (index == 0)
        E_Search->clear();
    else if (index == 2 && current() && UserAccess.F_Assets.Has(A_RepKarkerd))
        FillReport();
}

// Refreshing follows the visible page: on the report page it rebuilds the report, elsewhere it
// rereads the list. Code that needs the list itself reread must call TListForm::RefreshList by
// name, as the create and edit methods do.
void TFAssets::RefreshList()
{
    if (PageControl->currentIndex() == 2)
        FillReport();
    else
        TListForm::RefreshList();
}

// Calls the base version by name, since the override would leave the list unread while the report
// page is in front. The labels come second because they show the record just reread.
void TFAssets::refreshAfterOperation()
{
    TListForm::RefreshList();
    ShowDetails();
}

// Fills the details labels from the current record, or blanks them when there is none. Each field
// is read only behind the test of any, so the lambda is not called on an empty list.
void TFAssets::ShowDetails()
{
    const bool any = current();
    auto field = [this](const char* name) -> const db::Field& { return MsAssets.FieldByName(QString::fromLatin1(name)); };
    const int status = any ? field("A_Status").AsInteger() : 0;
    // A_Kind true means the asset is not depreciated. Its depreciation method then has no meaning
    // and the label stays blank, whatever A_Ravesh_Estehlak holds.
    const bool notDepreciable = any && field("A_Kind").AsBoolean();
    L_Status->setText(any ? AssetStatusName(status) : QString());
    L_Kind->setText(!any ? QString() : notDepreciable ? QStringLiteral("استهلاک ناپذير") : QStringLiteral("استهلاک پذير"));
    L_Visibility->setText(!any ? QString() : field("A_visibility").AsBoolean() ? QStringLiteral("مشهود") : QStringLiteral("نامشهود"));
    L_Method->setText(!any || notDepreciable ? QString()
                      : field("A_Ravesh_Estehlak").AsBoolean() ? QStringLiteral("نزولي")
                                                               : QStringLiteral("مستقيم"));
    const Currency cost = any ? field("A_PriceKH").AsCurrency() : Currency();
    const Currency book = any ? field("A_Arzesh_Now").AsCurrency() : Currency();
    L_PriceKH->setText(any ? CurrToGroupedStr(cost) : QString());
    L_ArzeshNow->setText(any ? CurrToGroupedStr(book) : QString());
    L_Esghat->setText(any ? CurrToGroupedStr(field("A_Arzesh_Esghat").AsCurrency()) : QString());
    // Accumulated depreciation is not read from a field but derived from cost and present value: a
    // cost of 10,000,000 and a present value of 7,500,000 show 2,500,000.
    L_Anbashte->setText(any ? CurrToGroupedStr(cost - book) : QString());
    L_Teded->setText(any ? field("A_Teded").AsString() : QString());
    L_Darsad->setText(any ? field("A_Darsad").AsString() : QString());
    L_Modat->setText(any ? field("A_Modat_Karkerd").AsString() : QString());
    L_Note->setText(any ? field("A_Note").AsString() : QString());
    L_KhDate->setText(any ? solarOrZero(field("A_KH_Date")) : QString());
    L_SabtDate->setText(any ? solarOrZero(field("A_Sabte_date")) : QString());
    // An asset in use (status 1) has no action to take back, and the procedure would answer with
    // its status -1, so the button is hidden.
    B_DelAction->setVisible(any && status != 1);
}

// Creates an asset from the dialog. Kind 0 is a purchase with a seller's account; kind 1 records
// an asset already owned, with cost and present value entered separately. selectNuSanad asks for a
// voucher number, and does so after the dialog is accepted, so a cancelled dialog asks nothing
// more.
void TFAssets::CreateDaraey(int kind, bool selectNuSanad)
{
    if (!allowedOrRefused(UserAccess.F_Assets.Has(A_Create)))
        return;
    // An asset of kind 1 is refused while the opening voucher is final. If the question itself
    // fails, the method ends as well: final would still hold its initial false and would wrongly
    // let the asset through.
    if (kind == 1) {
        bool final = false;
        if (!TryDatabase(objectName(), kMsgDbError, [&] {
                final = FunctionValue(company(), QStringLiteral("OpeningVoucherFinal")).toBool();
            }))
            return;
        if (final) {
            ShowMsg(QStringLiteral("سند افتتاحيه شما صادر شده است . ") + u'\r' +
                    QStringLiteral("براي ثبت دارائي بايد سند افتتاحيه به حالت غير قطعي قرار گيرد"));
            return;
        }
    }
    QString code;
    // The code is fetched before the dialog opens, since the dialog displays it and the record
    // takes it from there. After a database error no dialog is shown.
    if (!TryDatabase(objectName(), kMsgInsertFailed, [&] { code = NextAssetCode(); }))
        return;
    TFAssets_NE dlg(kind, this);
    dlg.setWindowTitle(QStringLiteral("تعريف دارايي ثابت"));
    // The status is not among the values sent to the procedure, so it is shown but cannot be
    // chosen for a new asset.
    dlg.R_VAZ->setEnabled(false);
    dlg.L_KOD->setText(code);
    dlg.SetDefaults();
    TRecord none;
    const bool ok = dlg.Edit(none);
    // The list is reread after a cancel too, and through the base class, so that it happens even
    // with the report page in front.
    TListForm::RefreshList();
    if (!ok)
        return;
    // Stays 0 in three cases: no voucher was asked for, no chooser is registered, or the user gave
    // no number. The procedure receives 0 in each of them.
    int nuSanad = 0;
    if (selectNuSanad) {
        // The shared voucher-number choice ("انتخاب شماره سند"), as the document issue asks it.
        if (const TVoucherNumberPeer& pick = VoucherNumberPeer())
            nuSanad = pick(this).value_or(0);
    }
    const bool buy = kind == 0;
    // A purchase has one price, which becomes both cost and present value: 5,000,000 entered gives
    // 5,000,000 twice. For kind 1 the two boxes are read separately, for example a cost of
    // 5,000,000 with a present value of 3,000,000.
    const Currency cost = buy ? dlg.C_KHARID->Value() : dlg.C_H_KHARID->Value();
    const Currency book = buy ? dlg.C_KHARID->Value() : dlg.C_ARZESH->Value();
    // An empty or blank box becomes null, so "not given" stays apart from zero; "10" gives 10.
    // Text that is not a number gives 0, as toInt does.
    auto intOrNull = [](const QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().toInt()); };
    const QVariant centre = dlg.DB_LOOKUP_HAZ->HasChoice() ? dlg.DB_LOOKUP_HAZ->KeyValue() : QVariant();
    // buy decides which box supplies the purchase date and the quantity, and whether there is a
    // counter account at all. In R_NOE index 1 means not depreciable (A_Kind true), in RMashhod
    // index 0 means tangible (A_visibility true); EditRecord maps both back the same way, so
    // change them together.
    TRecord rec{
        {QStringLiteral("A_Code"), dlg.L_KOD->text().trimmed()},
        {QStringLiteral("A_Name"), dlg.E_NAME->text().trimmed()},
        {QStringLiteral("A_Note"), dlg.E_SHARH->text().trimmed()},
        {QStringLiteral("A_KH_date"), FarsiStrToDate(buy ? dlg.ED_KHARID_KHARID->Date() : dlg.ED_KHARID_SABT->Date())},
        {QStringLiteral("A_Sabte_date"), FarsiStrToDate(dlg.ED_SABT->Date())},
        {QStringLiteral("A_PriceKH"), QVariant::fromValue(cost)},
        {QStringLiteral("A_Arzesh_Now"), QVariant::fromValue(book)},
        {QStringLiteral("A_Ravesh_Estehlak"), dlg.R_B_NOZOLY->isChecked()},
        {QStringLiteral("A_Kind"), dlg.R_NOE->ItemIndex() == 1},
        {QStringLiteral("A_Darsad"), intOrNull(dlg.E_DARSAD)},
        {QStringLiteral("A_Arzesh_Esghat"), QVariant::fromValue(dlg.C_ASGHAT->Value())},
        {QStringLiteral("A_Modat_Karkerd"), intOrNull(dlg.E_OMR)},
        {QStringLiteral("A_BeginWork_Date"), FarsiStrToDate(dlg.ED_BAHREVARY->Date())},
        {QStringLiteral("A_Label"), dlg.E_SEREIAL->text()},
        {QStringLiteral("A_User"), dlg.E_TAHVIL->text()},
        {QStringLiteral("A_Place"), dlg.E_ASTEGHRAR->text()},
        {QStringLiteral("A_ExpenseCenter"), centre},
        {QStringLiteral("Acc_Code_Taraf_Arzesh"), buy ? dlg.L_KOD_FOROSHANDE->text().trimmed() : QString()},
        {QStringLiteral("A_Teded"), (buy ? dlg.CxNumOfKharid : dlg.CxNumOfSabt)->text().toInt()},
        {QStringLiteral("A_visibility"), dlg.RMashhod->ItemIndex() == 0},
        {QStringLiteral("Sg_NuSanad"), nuSanad},
    };
    Run(kNewAsset, rec);
}

void TFAssets::EditRecord()
{
    // Taken before the dialog, because the list is reread after it and its position may then
    // differ.
    const QString code = CurrentKey();
    if (code.isEmpty())
        return;
    // The kind -1 is neither of the two ways of creating an asset; the dialog serves here to edit
    // an existing one.
    TFAssets_NE dlg(-1, this);
    dlg.setWindowTitle(QStringLiteral("تغيير مشخصات دارايي ثابت"));
    auto field = [this](const char* name) -> const db::Field& { return MsAssets.FieldByName(QString::fromLatin1(name)); };
    dlg.L_KOD->setText(code);
    dlg.E_NAME->setText(field("A_Name").AsString());
    dlg.E_SHARH->setText(field("A_Note").AsString());
    // A null date is given to the date box as empty text, not as the zeros the details labels
    // show, since the box is an input and not a display.
    dlg.ED_SABT->SetDate(field("A_Sabte_date").IsNull() ? QString() : DateToFarsiStr(field("A_Sabte_date").AsDateTime().date()));
    dlg.ED_BAHREVARY->SetDate(field("A_BeginWork_Date").IsNull() ? QString()
                                                                  : DateToFarsiStr(field("A_BeginWork_Date").AsDateTime().date()));
    dlg.R_B_NOZOLY->setChecked(field("A_Ravesh_Estehlak").AsBoolean());
    dlg.R_B_MOSTAGHIM->setChecked(!field("A_Ravesh_Estehlak").AsBoolean());
    dlg.R_NOE->SetItemIndex(field("A_Kind").AsBoolean() ? 1 : 0);
    // The box knows just two states: status 1 selects index 0, and 2 to 5 (put aside, given away,
    // sold, temporarily off) all select index 1.
    dlg.R_VAZ->SetItemIndex(field("A_Status").AsInteger() == 1 ? 0 : 1);
    dlg.C_ASGHAT->SetValue(field("A_Arzesh_Esghat").AsCurrency());
    dlg.E_OMR->setText(field("A_Modat_Karkerd").AsString());
    dlg.E_DARSAD->setText(field("A_Darsad").AsString());
    dlg.E_SEREIAL->setText(field("A_Label").AsString());
    dlg.E_TAHVIL->setText(field("A_User").AsString());
    dlg.E_ASTEGHRAR->setText(field("A_Place").AsString());
    dlg.RMashhod->SetItemIndex(field("A_visibility").AsBoolean() ? 0 : 1);
    // A null expense centre leaves the lookup without a choice, and HasChoice then sends null back
    // on saving. Setting an empty key would blur that difference.
    if (!field("A_ExpenseCenter").IsNull())
        dlg.DB_LOOKUP_HAZ->SetKeyValue(field("A_ExpenseCenter").AsString());
    dlg.adjustSize();
    TRecord none;
    const bool ok = dlg.Edit(none);
    TListForm::RefreshList();
    // After the refresh the asset may be gone or no longer current. Locate returns to it by code,
    // and when it is not found nothing is written.
    if (!ok || !MsAssets.Locate(u"A_Code", code))
        return;
    Run(kEditAsset, {{QStringLiteral("A_Code"), code},
                     {QStringLiteral("A_Name"), dlg.E_NAME->text().trimmed()},
                     {QStringLiteral("A_Note"), dlg.E_SHARH->text().trimmed()},
                     {QStringLiteral("A_Label"), dlg.E_SEREIAL->text()},
                     {QStringLiteral("A_User"), dlg.E_TAHVIL->text()},
                     {QStringLiteral("A_Place"), dlg.E_ASTEGHRAR->text()},
                     {QStringLiteral("A_ExpenseCenter"), dlg.DB_LOOKUP_HAZ->HasChoice() ? dlg.DB_LOOKUP_HAZ->KeyValue() : QVariant()}});
    // Called whatever the outcome, since the refresh above may already have changed the record the
    // labels describe.
    ShowDetails();
}

void TFAssets::DeleteRecord()
{
    const QString code = CurrentKey();
    // The empty code is tested first, so an empty list raises no question. Whether the asset may
    // be deleted, for instance with recorded activity, is decided by the procedure's statuses and
    // not here.
    if (code.isEmpty() || !AskYesNo(QStringLiteral("مطمئن به حذف اين دارائي هستيد؟")))
        return;
    Run(kDelAsset, {{QStringLiteral("A_CODE"), code}});
}

void TFAssets::PrintList()
{
    // The same print command serves both pages: with the report in front it prints the report,
    // otherwise the list.
    if (PageControl->currentIndex() == 2) {
        PrintReport();
        return;
    }
    if (!current())
        return;
    // An empty name means there is no report to load, and the method then ends without a message.
    // The other print methods treat it alike.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Assets_List"));
    if (!name.isEmpty() && FDM1->LoadReport(name))
        FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFAssets::PrintActions()
{
    const QString code = CurrentKey();
    if (code.isEmpty())
        return;
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Assets_Action"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The order is load, set the parameter, show: the query Ms_Assets belongs to the report just
    // loaded, and it needs the code before the report is shown.
    FDM1->frxReport1.Params(QStringLiteral("Ms_Assets")).ByName(QStringLiteral("Assets_Code")).SetAsString(code);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFAssets::PrintReport()
{
    // Tests the rows already gathered by FillReport, so an asset without depreciation gives a
    // message instead of an empty printout.
    if (RepAssets.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Assets_Detail"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The code comes from the page's label and not from the list, so the printout is of the asset
    // the page was filled for even if the list has moved since.
    if (!L_RCode->text().isEmpty())
        FDM1->frxReport1.Params(QStringLiteral("Ms_Assets")).ByName(QStringLiteral("Assets_Code")).SetAsString(L_RCode->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Asks for the date up to which depreciation is calculated. Cancelling, unreadable text and a date
// out of range all return an invalid QDate, so callers need a single isValid test; only the
// out-of-range cases show a message.
QDate TFAssets::askDepreciationDate()
{
    QString text;
    if (!InputQueryDate(font(), QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ مرجع محاسيه استهلاک را وارد فرماييد"), text))
        return {};
    const QDate date = FarsiStrToDate(text);
    if (!date.isValid())
        return {};
    // Today itself is accepted; only a later date is refused.
    if (date > sys::Clock::Today()) {
        ShowMsg(QStringLiteral("تاريخ مورد نظر نمي توان بزرگتر از تاريخ روز جاري باشد"));
        return {};
    }
    // Both ends of the fiscal year are allowed: in a year from 1403/01/01 to 1403/12/30 these two
    // dates pass, while 1402/12/29 is refused. Without the data module or without a valid limit,
    // the test concerned is skipped.
    if (FDM0 && FDM0->BeginYearDate.isValid() && date < FDM0->BeginYearDate.date()) {
        ShowMsg(QStringLiteral("تاريخ مورد نظر نميتوان قبل از تاريخ شروع سال مالي باشد"));
        return {};
    }
    if (FDM0 && FDM0->EndYearDate.isValid() && date > FDM0->EndYearDate.date()) {
        ShowMsg(QStringLiteral("تاريخ مورد نظر نميتوان بزرگتر از تاريخ پايان سال مالي باشد"));
        return {};
    }
    return date;
}

// Returns both numbers of the chosen voucher, A_Num first and M_Num second, or nothing when none
// is chosen. They must not be swapped: depreciation passes the first to its procedure and shows
// the second, while a disposal passes and shows the second.
std::optional<std::pair<int, int>> TFAssets::ChooseOpenVoucher(const QString& caption)
{
    if (const auto v = FindSanad(this, {.page = QStringLiteral("find_open_sanad"), .heading = caption, .withoutSpecial = true}))
        return std::pair{v->A_Num, v->M_Num};
    return std::nullopt;
}

// Depreciates the current asset up to a date. The tests that need no input come first, then the
// confirmation, the date, the question whether anything is due, and last the voucher; leaving at
// any of these points writes nothing.
void TFAssets::CalcEstehlakOne()
{
    if (!allowedOrRefused(UserAccess.F_Assets.Has(A_CalcEstehlakOne)) || !current())
        return;
    const QString code = CurrentKey();
    // A flag on the asset and not its status: an asset in use can still be exempt from
    // depreciation, so both are tested.
    if (MsAssets.FieldByName(u"A_Kind").AsBoolean()) {
        ShowMsg(QStringLiteral("دارايي مورد نظر استهلاک ناپذير مي باشد."));
        return;
    }
    if (MsAssets.FieldByName(u"A_Status").AsInteger() != 1) {
        ShowMsg(kMsgNotInUse);
        return;
    }
    // Compared with Yes alone, so No and Cancel both stop here.
    if (AskMsg(QStringLiteral("ايا مطمئن به ثبت سند استهلاك دارايي مورد نظر هستيد؟"), mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    const QDate date = askDepreciationDate();
    if (!date.isValid())
        return;
    // Any row returned for this asset and date means there is depreciation to record. Asking now
    // spares the user from choosing a voucher for an operation without content. A failed query
    // ends the method, so it is not mistaken for "nothing due".
    bool due = false;
    if (!TryDatabase(objectName(), kMsgDbError, [&] {
            db::StoredProc d(&company());
            d.SetStoredProcName(QStringLiteral("AssetsDueForDepreciation"));
            BindParams(d, {{"Assets_Code", code}, {"DateOfCalc", date}});
            d.Open();
            due = !d.IsEmpty();
        }))
        return;
    if (!due) {
        ShowMsg(kMsgNotDue);
        return;
    }
    const auto voucher = ChooseOpenVoucher(QStringLiteral("انتخاب سند حسابداري جهت ثبت اطلاعات مربوط به استهلاك دارايي ثابت"));
    if (!voucher)
        return;
    // A copy, because the done text is completed with the number of this voucher; the constant
    // serves later calls too.
    TOperation op = kAssetsEstehlak;
    op.done += QString::number(voucher->second);
    // Recording depreciation changes the present value, so the labels are filled again, but only
    // after success.
    if (Run(op, {{QStringLiteral("S_A_Num"), voucher->first}, {QStringLiteral("Act_Code"), QVariant()},
                 {QStringLiteral("Assets_Code"), code}, {QStringLiteral("DateOfCalc"), date}})
            .Ok())
        ShowDetails();
}

void TFAssets::CalcEstehlakAll()
{
    // Needs a current record although the code is not used: with an empty list there is nothing to
    // depreciate.
    if (!allowedOrRefused(UserAccess.F_Assets.Has(A_CalcEstehlakAll)) || !current())
        return;
    if (AskMsg(QStringLiteral("ايا مطمئن به ثبت سند استهلاك تمامي دارايي ها مي باشيد؟"), mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return;
    const QDate date = askDepreciationDate();
    if (!date.isValid())
        return;
    // Unlike the single calculation there is no earlier question whether anything is due; the
    // outcome of the procedure has to tell.
    const auto voucher =
        ChooseOpenVoucher(QStringLiteral("انتخاب سند حسابداري جهت ثبت اطلاعات مربوط به استهلاك تمامي دارايي هاي ثابت"));
    if (!voucher)
        return;
    TOperation op = kAssetsEstehlak;
    op.done += QString::number(voucher->second);
    // The null Assets_Code is what makes this the run over the whole register; the rest of the
    // record is built as for one asset.
    if (Run(op, {{QStringLiteral("S_A_Num"), voucher->first}, {QStringLiteral("Act_Code"), QVariant()},
                 {QStringLiteral("Assets_Code"), QVariant()}, {QStringLiteral("DateOfCalc"), date}})
            .Ok())
        ShowDetails();
}

// Sells, gives away or puts aside the current asset. The form kind selects the right, the look of
// the dialog, the texts and the operation, so a new kind has to be added at each of these choices.
void TFAssets::AssetAction(int formKind)
{
    const bool has = formKind == 0 ? UserAccess.F_Assets.Has(A_Forosh)
                     : formKind == 1 ? UserAccess.F_Assets.Has(A_Gift)
                                     : UserAccess.F_Assets.Has(A_KenarGozari);
    if (!allowedOrRefused(has) || !current())
        return;
    // A disposed or temporarily unused asset is stopped before the dialog opens. The procedure has
    // the same refusal for an asset whose status changed after the list was read.
    if (MsAssets.FieldByName(u"A_Status").AsInteger() != 1) {
        ShowMsg(kMsgNotInUse);
        return;
    }
    const QString code = CurrentKey();
    TFAssetsAction dlg(formKind, this);
    dlg.SetAsset(MsAssets.FieldByName(u"A_Name").AsString(), MsAssets.FieldByName(u"A_Note").AsString(),
                 MsAssets.FieldByName(u"A_OmrMofid_Day").AsInteger(), MsAssets.FieldByName(u"A_OmrMofid_Mandeh").AsInteger(),
                 MsAssets.FieldByName(u"A_PriceKH").AsCurrency(), MsAssets.FieldByName(u"A_Arzesh_Now").AsCurrency());
    TRecord none;
    if (!dlg.Edit(none))
        return;
    const DisposalTexts texts = disposalTexts(formKind);
    const auto voucher = ChooseOpenVoucher(texts.caption);
    if (!voucher)
        return;
    // Text in the description box counts only while the check box is ticked; otherwise an empty
    // note goes to the operation, which lists it with OrNull.
    const QString note = dlg.CheckBox1->isChecked() ? dlg.CxDesc->text().trimmed() : QString();
    const QVariant price = QVariant::fromValue(dlg.cxCurrencyEdit1->Value());
    TOperation op = formKind == 0 ? kAssetsSale : formKind == 1 ? kAssetsGift : kAssetsKG;
    op.done = texts.done + QString::number(voucher->second);
    // One record for the three operations, with the price and the account each entered under two
    // names. Each description picks the arguments its procedure takes: a gift uses ArzeshMotaaref
    // and AccHazinehGift, a sale A_PrForosh and AccBedeh, putting aside none of these.
    TRecord rec{{QStringLiteral("A_Code"), code},
                {QStringLiteral("Sabt_Note"), note},
                {QStringLiteral("NuSanad"), voucher->second},
                {QStringLiteral("A_PrForosh"), price},
                {QStringLiteral("ArzeshMotaaref"), price},
                {QStringLiteral("AccBedeh"), dlg.Label5->text().trimmed()},
                {QStringLiteral("AccHazinehGift"), dlg.Label5->text().trimmed()}};
    if (Run(op, rec).Ok())
        ShowDetails();
}

// Takes back the last action on the asset, such as a sale or gift. The right is tested before the
// code, so a user without it sees the refusal even with an empty list.
void TFAssets::DelLastAction()
{
    if (!allowedOrRefused(UserAccess.F_Assets.Has(A_DelAmalkard)))
        return;
    const QString code = CurrentKey();
    if (code.isEmpty() || !AskYesNo(QStringLiteral("آيا مطمئن به حذف آخرين عملکرد هستيد ؟")))
        return;
    // The action is looked up by the asset's present status: for a sold asset, status 4, the row
    // of kind 4 is sought. A null result turns into row 0. After a database error nothing is
    // deleted.
    qint64 row = 0;
    if (!TryDatabase(objectName(), kMsgDelDbError, [&] {
            row = FunctionValue(company(), QStringLiteral("LastAssetActionRow"),
                                {{"A_Code", code}, {"Ac_Kind", MsAssets.FieldByName(u"A_Status").AsInteger()}})
                      .toLongLong();
        }))
        return;
    if (Run(kDelAssetsLastAction, {{QStringLiteral("A_Code"), code}, {QStringLiteral("RowID"), row}}).Ok())
        ShowDetails();
}

// Rebuilds the report for the current asset: the heading labels from the list's record, then one
// row per depreciation with the totals so far. L_RCode also records which asset the rows belong
// to, which PrintReport and DelLastEstehlak rely on.
void TFAssets::FillReport()
{
    if (!allowedOrRefused(UserAccess.F_Assets.Has(A_RepKarkerd)) || !current())
        return;
    const QString code = CurrentKey();
    L_RCode->setText(code);
    L_RName->setText(MsAssets.FieldByName(u"A_Name").AsString());
    const Currency cost = MsAssets.FieldByName(u"A_PriceKH").AsCurrency();
    L_RArzeshNow->setText(CurrToGroupedStr(MsAssets.FieldByName(u"A_Arzesh_Now").AsCurrency()));
    L_RPriceKH->setText(CurrToGroupedStr(cost));
    L_ROmr->setText(MsAssets.FieldByName(u"A_OmrMofid_Day").AsString());
    L_RMandeh->setText(MsAssets.FieldByName(u"A_OmrMofid_Mandeh").AsString());
    // The old rows go before the query is run, so a failed read cannot leave the previous asset's
    // depreciation under the new heading.
    RepAssets.EmptyTable();
    RepAssets.CreateTable();
    TryDatabase(objectName(), kMsgDbError, [&] {
        // Closed first so that the new code takes effect; the data set may still be open from the
        // asset shown before.
        MsDetail.Close();
        BindParams(MsDetail, {{"Asset_Code", code}});
        MsDetail.Open();
        // The running total that gives the last two amounts of each row. With a cost of 1,000 and
        // depreciation of 200 and then 300, the accumulated column shows 200 and 500 and the
        // remaining value 800 and 500.
        Currency sum;
        int rid = 0;
        for (MsDetail.First(); !MsDetail.Eof(); MsDetail.Next()) {
            const Currency amount = MsDetail.FieldByName(u"Price_Astehlak").AsCurrency();
            sum = sum + amount;
            // Values go in by position and must follow the order of the AddField calls in the
            // constructor. The row number is raised before use, so it starts at 1.
            RepAssets.AppendRecord({++rid, DateToFarsiStr(MsDetail.FieldByName(u"Astehlak_Date").AsDateTime().date()),
                                    MsDetail.FieldByName(u"Astehlak_Note").AsString(), QVariant::fromValue(amount),
                                    QVariant::fromValue(sum), QVariant::fromValue(cost - sum),
                                    MsDetail.FieldByName(u"ActionID").AsLargeInt()});
        }
    });
    // Leaves the cursor on the last row, which is the one DelLastEstehlak takes its ActionId from.
    // Without this the undo would start from another row and be refused.
    RepAssets.Last();
    G_Report->setFocus();
}

void TFAssets::DelLastEstehlak()
{
    // Works on the rows of the report and not on the list, so it needs a report that has been
    // filled and has at least one depreciation.
    if (!allowedOrRefused(UserAccess.F_Assets.Has(A_DelEstehlak)) || RepAssets.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف آخرين استهلاک هستيد ؟")))
        return;
    const qint64 row = RepAssets.FieldByName(u"ActionId").AsLargeInt();
    // The code is read from the report's label, so that it and the ActionId belong to the same
    // asset even when the list stands on another.
    if (Run(kDelAssetsLastEstehlak, {{QStringLiteral("A_Code"), L_RCode->text()}, {QStringLiteral("RowID"), row}}).Ok()) {
        TryDatabase(objectName(), kMsgDbError, [&] {
            MsDetail.Close();
            MsDetail.Open();
        });
    }
}

// Enters the form in the screen registry under its class name, by which other parts of the program
// can open it without including its header. It has to run before the first such request.
void RegisterAssetScreens() { RegisterScreen<TFAssets>(QStringLiteral("TFAssets")); }
