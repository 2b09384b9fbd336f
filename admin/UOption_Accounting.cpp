/*
 * Lets the user decide which accounts the program posts to, which headings get automatic accounts
 * for an entity, and whether invoices are posted in summary or in detail. The table in pages()
 * drives most of it: settingsForm() turns it into settings pages, the constructor makes the
 * widgets from these, and loadPage() looks up the same entry to choose the heading list. Picking a
 * page ends in loadPage(), which must fill the shared heading query before the page reads its
 * stored row. Saves go through TSettingsPage, while the entity page runs its own two operations
 * and reads its lists again. The shared tables of FDM1 are re-read after saves and on closing, so
 * FDM1 must exist before the dialog does.
 */
#include "admin/UOption_Accounting.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USettingsPage.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ShowWhole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One lookup of a map page: the map's table and column, what it is called on the page, and
// whether it takes a heading (or a leaf account).
struct ColumnSpec {
    const char* table;  // "AutoCode" or "AutoHesab"
    // Also makes the lookup's object name: "Acc_FO" becomes "L_Acc_FO", by which Lookup() finds
    // it. A column must therefore stand on one page only.
    const char* column;
    const char* caption;
    // True takes the box's list from MsCodeSarfasl, which changes with the page; false takes it
    // from MsCodeHesab, which is the same for all pages.
    bool heading;
};

// A page of the map: its name and caption, the heading list it offers (kAllHeadings, an
// entity's code, or kNoHeadings), what it explains, its lookups, and whether it writes
// AutoHesab before AutoCode.
struct PageSpec {
    // The key by which mapPage(), Page() and loadPage() find the page. It is read as Latin-1,
    // unlike the caption and the note, which are UTF-8.
    const char* name;
    const char* caption;
    // A positive number goes to dbo.MapHeadings as the entity, for example 101 for TbFactor;
    // kAllHeadings sends null instead.
    int headings;
    const char* note;
    QList<ColumnSpec> columns;
    bool hesabFirst = false;
};

// Neither marker may equal an entity code used in the table below, where the codes run from 101 to
// 106. With kNoHeadings the heading query is left alone altogether.
constexpr int kAllHeadings = 0;
constexpr int kNoHeadings = -1;

const QString kMsgApplied = QStringLiteral("تغييرات مورد نظر شما اعمال شد");
const QString kAskUnregister = QStringLiteral("با انجام اين عمل ديگر کد حسابداري بصورت خودکار براي اين موجوديت ايجاد نمي گردد")
                               + QStringLiteral("\r\n") + QStringLiteral("آيا مطمئن هستيد؟");
const QString kMsgReadOnlyEntity = QStringLiteral("ايجاد کد حسابداري براي اين موجوديت به سبب صحت درستي اطلاعات الزامي است");

// The map's pages in their order, and the invoice posting mode's summary accounts
// (TbCollapsHesab) last.
const QList<PageSpec>& pages()
{
    // Built once at the first call and kept until the program ends, so the pointers mapPage()
    // gives out stay valid. The order matters: an entry's index is also its row in PageList2 and
    // its tab in PageControl2.
    static const QList<PageSpec> p = {
        {"TbVijeh", "سرفصل هاي حسابداري ويژه", kAllHeadings,
         "سرفصل هايي که حسابهاي تفصيلي اشخاص، صندوقها، اسناد و هزينه ها و درآمدها زير آنها ايجاد مي شود.",
         {{"AutoCode", "Acc_Bedeh", "بدهکاران", true},
          {"AutoCode", "Acc_Bestan", "بستانکاران", true},
          {"AutoCode", "Acc_Sandogh", "صندوقها", true},
          {"AutoCode", "Acc_AsnadDaryafty", "اسناد دريافتني", true},
          {"AutoCode", "Acc_AsnadPardakhty", "اسناد پرداختني", true},
          {"AutoCode", "Acc_Hazine", "هزينه ها", true},
          {"AutoCode", "Acc_Daramad", "درآمدها", true}}},
        {"TbPersonnel", "حسابهاي مرتبط با امور پرسنلي", 102,
         "سرفصل هاي حقوق و دستمزد که براي هر پرسنل حسابي زير آنها ايجاد مي شود، و حسابهاي پرداختني حقوق.",
         {{"AutoCode", "Acc_HoghoghPersonnel", "هزينه حقوق پرسنل", true},
          {"AutoCode", "Acc_KarmozdPersonnel", "هزينه کارمزد و پورسانت پرسنل", true},
          {"AutoCode", "Acc_SalaryInsurance", "هزينه بيمه سهم کارفرما", true},
          {"AutoCode", "Acc_SalaryTax", "هزينه ماليات حقوق", true},
          {"AutoCode", "Acc_SalaryMoreAgent", "ساير تعهدات و کسور قانوني", true},
          {"AutoCode", "Acc_HoghooghPardakti", "حقوق پرداختني پرسنل", true},
          {"AutoCode", "Acc_MosaedePersonnel", "مساعده پرسنل", true},
          {"AutoHesab", "Acc_BimePardakhti", "بيمه پرداختني", false},
          {"AutoHesab", "Acc_TaxPardakhti", "ماليات حقوق پرداختني", false},
          {"AutoHesab", "Acc_Mosaede_Pardakht", "حساب پرداخت مساعده", false}}},
        {"TbFinal", "حسابهاي مرتبط با عمليات پايان دوره", kNoHeadings,
         "حسابهايي که در بستن حسابهاي موقت، محاسبه سود و زيان دوره و بستن و افتتاح سال مالي به کار مي روند.",
         {{"AutoCode", "AccCodeLAP", "خلاصه سود و زيان", false},
          {"AutoCode", "TarazeEftetahi", "تراز افتتاحيه", false},
          {"AutoCode", "TarazeEkhtetami", "تراز اختتاميه", false}}},
        {"TbSarmayeh", "حسابهاي مرتبط با سرمايه", 104,
         "سرمايه اوليه سهامداران، سرمايه اوليه شرکت که مانده هاي اول دوره در مقابل آن ثبت مي شود، و سود و زيان تقسيم نشده.",
         {{"AutoCode", "Acc_Sarmayeh_Avaliyeh", "سرمايه اوليه سهامداران", true},
          {"AutoHesab", "AccCode_Sarmayeh", "سرمايه اوليه شرکت", false},
          {"AutoHesab", "Acc_NotDivideSood", "سود و زيان تقسيم نشده", false}}},
        {"TbFactor_Hazineh", "حساب مقابل طرف هزينه حمل در فاکتورها", kNoHeadings,
         "در صدور فاکتور، هزينه حمل بدهکار و اين حسابها بستانکار مي شوند.",
         {{"AutoHesab", "Acc_Tarafe_H_KH", "مقابل هزينه حمل کالاي خريداري شده", false},
          {"AutoHesab", "Acc_Tarafe_H_FO", "مقابل هزينه حمل کالاي فروش رفته", false}}},
        {"TbFactor", "سرفصل حسابداري فاکتورها", 101,
         "در ثبت مشروح فاکتورها براي هر کالا حسابي زير اين سرفصلها ايجاد مي شود تا سود و زيان هر کالا ديده شود.",
         {{"AutoCode", "Acc_KH", "خريد", true},
          {"AutoCode", "Acc_BKH", "برگشت از خريد و تخفيفات", true},
          {"AutoCode", "Acc_KH_Tkhafif", "تخفيفات نقدي خريد", true},
          {"AutoCode", "Acc_KH_Hazine", "هزينه حمل کالاي خريداري شده", true},
          {"AutoCode", "Acc_FO", "فروش", true},
          {"AutoCode", "Acc_BFO", "برگشت از فروش و تخفيفات", true},
          {"AutoCode", "Acc_FO_Takhfif", "تخفيفات نقدي فروش", true},
          {"AutoCode", "Acc_FO_Hazine", "هزينه حمل کالاي فروش رفته", true},
          {"AutoCode", "Acc_Mojodi_begin_year", "موجودي کالاي ابتداي دوره", true}}},
        {"TbFactor_S", "حسابهاي مرتبط با فاکتور خدمات", 106,
         "براي هر خدمت فروشي يا خريدني حسابي زير سرفصل آن ايجاد مي شود؛ تخفيف کلي فاکتورهاي خدمات در اين حسابها ثبت مي شود.",
         {{"AutoCode", "Acc_FO_S_Kala", "خدمات قابل فروش", true},
          {"AutoCode", "Acc_KH_S_Kala", "خدمات خريداري شده", true},
          {"AutoHesab", "Acc_Takh_Kh_S", "تخفيف کلي خريد خدمات (درآمد)", false},
          {"AutoHesab", "Acc_Takh_FO_S", "تخفيف کلي فروش خدمات (هزينه)", false}},
         true},
        {"TbBank", "حسابهاي مرتبط با بانک  و اسناد برات", 105,
         "براي هر بانک حسابي زير اين سرفصلها ايجاد مي شود.",
         {{"AutoCode", "Acc_Bank_Jary", "حساب جاري بانکها", true},
          {"AutoCode", "Acc_Bank_InFlow", "اسناد در جريان وصول", true},
          {"AutoCode", "Acc_Bank_Hazineh", "کارمزد خدمات بانکي", true}}},
        {"TbAssets", "حسابهاي مرتبط با دارايي هاي ثابت", 103,
         "براي هر دارايي ثابت حسابي زير اين سرفصلها ايجاد مي شود؛ سود و زيان فروش و واگذاري در دو حساب پايين ثبت مي شود.",
         {{"AutoCode", "Acc_Assets_Arzesh", "بهاي تمام شده دارايي هاي ثابت", true},
          {"AutoCode", "Acc_Assets_Zakhireh", "استهلاک انباشته", true},
          {"AutoCode", "Acc_Assets_Hazineh", "هزينه استهلاک", true},
          {"AutoHesab", "Acc_AssetsActionDaramad", "درآمد عمليات دارايي هاي ثابت", false},
          {"AutoHesab", "Acc_AssetsActionHazine", "هزينه عمليات دارايي هاي ثابت", false}}},
        {"TbTakhfif", "حسابهاي مرتبط با تخفيفات", kNoHeadings,
         "تخفيف فاکتورهاي برگشتي و تخفيف داده شده يا گرفته شده در دريافت و پرداخت وجه.",
         {{"AutoHesab", "Acc_Bkh_T_Kolly", "تخفيف برگشت از خريد", false},
          {"AutoHesab", "Acc_Bfo_T_Kolly", "تخفيف برگشت از فروش", false},
          {"AutoHesab", "Acc_Takh_DVajh", "تخفيف اعطايي در دريافت وجه", false},
          {"AutoHesab", "Acc_Takh_PVajh", "تخفيف دريافتي در پرداخت وجه", false}}},
        {"TbZayeat", "حسابهاي مرتبط با كسورات کالا", kNoHeadings,
         "اسناد ضايعات، مصرف داخلي، کسري و کالاي جايزه هزينه خود را بدهکار و حساب کالا را بستانکار مي کنند.",
         {{"AutoHesab", "Acc_Zayeat_Hazineh", "هزينه ضايعات کالا", false},
          {"AutoHesab", "Acc_Hesabe_Zayeat", "حساب کالاي ضايعاتي", false},
          {"AutoHesab", "Acc_KMasraf_Hazineh", "هزينه مصرف داخلي", false},
          {"AutoHesab", "Acc_Hesabe_Masraf", "حساب کالاي مصرف داخلي", false},
          {"AutoHesab", "Acc_KMafghod_Hazineh", "هزينه کسري کالا", false},
          {"AutoHesab", "Acc_Hesabe_Mafghod", "حساب کالاي کسري", false},
          {"AutoHesab", "Acc_Award_Hazineh", "هزينه کالاي جايزه", false},
          {"AutoHesab", "Acc_Hesabe_Award", "حساب کالاي جايزه", false}}},
        {"TbTovlid", "حسابهاي مرتبط با توليد كالا", kAllHeadings,
         "هزينه هاي هر توليد، مواد ارسالي به توليد، محصولات دريافتي از توليد و کالاي در جريان ساخت.",
         {{"AutoCode", "Acc_HazainehTovlid", "هزينه هاي توليد", true},
          {"AutoCode", "Acc_ManuF_H", "مواد ارسالي به توليد", true},
          {"AutoCode", "Acc_ManuF_R", "محصولات دريافتي از توليد", true},
          {"AutoCode", "Acc_InManuf_Mojodi", "کالاي در جريان ساخت", true}}},
        {"TbTax", "حسابهاي مرتبط با ماليات بر ارزش افزوده", kNoHeadings,
         "اين دو حساب را در اضافات و کسورات فاکتورها انتخاب کنيد تا ماليات و عوارض در فاکتورها منظور شود.",
         {{"AutoHesab", "Acc_MaliatBarArzeshKH", "ماليات و عوارض خريد", false},
          {"AutoHesab", "Acc_MaliatBarArzeshFO", "ماليات و عوارض فروش", false}}},
        {"TbVisitorAcc", "حسابهاي مرتبط با بازاريابها", kAllHeadings,
         "براي هر بازارياب حسابي زير سرفصل کميسيون پرداختني ايجاد مي شود.",
         {{"AutoCode", "Acc_WagePardakhti", "کميسيون پرداختني بازاريابها", true},
          {"AutoHesab", "Acc_KarmozdVisitor", "هزينه کميسيون بازاريابها", false}}},
        {"Tb_Aghsat_Acc", "حسابهاي مرتبط با فروش اقساط", kAllHeadings,
         "بدهکاران اقساط، و درآمد و هزينه فروش اقساطي.",
         {{"AutoCode", "Acc_AghsatBedeh", "بدهکاران اقساط", true},
          {"AutoHesab", "Acc_Daramad_Aghsat", "درآمد فروش اقساطي", false},
          {"AutoHesab", "Acc_Hazineh_Aghsat", "هزينه فروش اقساطي", false}}},
        {"Tb_Tolid_Acc", "حساب مرتبط با هزينه هاي توليد", kNoHeadings,
         "در ثبت اسناد توليد، هزينه هاي توليد در اين حساب ثبت مي شود.",
         {{"AutoHesab", "Acc_Tovlid_Hazineh", "هزينه هاي توليد", false}}},
        {"Tb_Cheqe", "حساب مرتبط با اسناد دريافتني و اسناد پرداختني", kNoHeadings,
         "چکهاي مدت دار دريافتي و پرداختي و چکهاي برگشتي نزد صندوق.",
         {{"AutoHesab", "Acc_Cheqe_Daryafty", "چکهاي دريافتني مدت دار", false},
          {"AutoHesab", "Acc_Cheqe_Pardakhty", "چکهاي پرداختني مدت دار", false},
          {"AutoHesab", "Acc_Cheqe_Bargashty", "چکهاي برگشتي", false}}},
        {"Tb_Loyality", "حسابهاي مرتبط با وفاداري مشتري", kAllHeadings,
         "حسابهاي انتظامي کارتهاي امتياز، و هزينه تبديل امتياز به اعتبار و کارتهاي هديه.",
         {{"AutoCode", "Acc_ControlLoyalCard", "کارتهاي امتياز نزد مشتريان", true},
          {"AutoCode", "Acc_TControlLoyalCard", "طرف حساب کارتهاي امتياز", true},
          {"AutoHesab", "Acc_LoyaltiHazineh", "هزينه تبديل امتياز به اعتبار", false},
          {"AutoHesab", "Acc_GiftCardHazineh", "هزينه کارتهاي هديه", false}}},
        {"Tb_Credit", "حسابهاي مرتبط با کارت های اعتباری", kAllHeadings,
         "براي هر دارنده کارت خريد حسابي زير اين سرفصلها ايجاد مي شود که مانده کارت را نگه مي دارد.",
         {{"AutoCode", "Acc_GCreditCard", "کارتهاي خريد - بستانکاران", true},
          {"AutoCode", "Acc_GDebitCard", "کارتهاي خريد - بدهکاران", true},
          {"AutoCode", "Acc_ControlCreditCard", "کارتهاي اعتباري نزد مشتريان", true},
          {"AutoCode", "Acc_TControlCreditCard", "طرف حساب کارتهاي اعتباري", true}}},
        {"Tb_Loan", "حسابهاي مرتبط با وام هاي پرداختني", kAllHeadings,
         "براي هر وام دريافتي حسابي زير اين سرفصلها ايجاد مي شود.",
         {{"AutoCode", "Acc_VamPardakhtani", "وامهاي پرداختني", true},
          {"AutoCode", "Acc_MakharejeVam", "هزينه هاي انتقالي وام", true},
          {"AutoCode", "Acc_HazinehVan", "هزينه وامهاي دريافتي", true}}},
        {"Tb_Booth", "حساب مرتبط با تامین کنندگان کالا", kAllHeadings,
         "براي هر قرارداد با تامين کننده کالا حساب تفصيلي جديدي زير اين سرفصلها ايجاد مي شود.",
         {{"AutoCode", "Acc_BoExhBes", "بستانکاران تامين کنندگان", true},
          {"AutoCode", "Acc_BoExhDaramad", "درآمد تامين کنندگان", true}}},
        {"TbCollapsHesab", "حسابهاي لازم براي ثبت فاکتورها به صورت خلاصه", kNoHeadings,
         "در ثبت خلاصه، هر فاکتور يکجا در اين حسابها ثبت مي شود؛ براي ثبت مشروح لازم نيستند.",
         {{"AutoHesab", "Acc_Kh_Kolly", "خريد", false},
          {"AutoHesab", "Acc_Bkh_Kolly", "برگشت از خريد و تخفيفات", false},
          {"AutoHesab", "Acc_Kh_T_Kolly", "تخفيفات نقدي خريد", false},
          {"AutoHesab", "Acc_Kh_H_Kolly", "هزينه حمل کالاي خريداري شده", false},
          {"AutoHesab", "Acc_Fo_Kolly", "فروش", false},
          {"AutoHesab", "Acc_Bfo_Kolly", "برگشت از فروش و تخفيفات", false},
          {"AutoHesab", "Acc_Fo_T_Kolly", "تخفيفات نقدي فروش", false},
          {"AutoHesab", "Acc_Fo_H_Kolly", "هزينه حمل کالاي فروش رفته", false}}},
    };
    return p;
}

// The entries 0 to 20 become tabs of the map; entry 21, TbCollapsHesab, is taken by
// buildModePage() through this same number. A new map page goes before that entry and raises the
// number by one, otherwise the wrong page lands on the posting mode's side.
constexpr int kMapPages = 21;

// Writes columns of one of the map's rows; the columns and their codes travel as lists
// joined by commas (account codes are digits), an empty code NULL.
const TOperation kSetPostingAccounts{
    .procedure = QStringLiteral("Set_PostingAccounts;1"),
    .args = {"Tbl", "Cols", "Codes"},
    .failure = kMsgInsertFailed,
    .errorDetail = true,
};

// Both arguments come from the record B_RegisterClick() builds: the chosen entity and the account
// code of the current candidate row.
const TOperation kNewJary{
    .procedure = QStringLiteral("New_Jary;1"),
    .args = {"E_Code", "J_Code"},
    .failure = kMsgInsertFailed,
    .errorDetail = true,
};

// Zero counts as success here. The result -1 gets the same message that B_UnregisterClick() shows
// by itself when the row it has read is marked J_ReadOnly.
const TOperation kDelJary{
    .procedure = QStringLiteral("Del_Jary;1"),
    .args = {"E_Code", "J_Code"},
    .success = TSuccess::NonNegative,
    .outcomes = {{-1, kMsgReadOnlyEntity}},
    .failure = kMsgDeleteFailed,
    .errorDetail = true,
};

QPushButton* button(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

TRecord PostingAccounts(const QString& table, const QStringList& columns, const TRecord& values)
{
    // Codes and columns are paired by position, so an empty code must keep its place. With the
    // columns Acc_KH and Acc_FO and the codes "601" and none, Cols is "Acc_KH,Acc_FO" and Codes is
    // "601,".
    QStringList codes;
    for (const QString& c : columns)
        codes << values.Value(c).toString().trimmed();
    return {{QStringLiteral("Tbl"), table}, {QStringLiteral("Cols"), columns.join(u',')}, {QStringLiteral("Codes"), codes.join(u',')}};
}

// Finds TbCollapsHesab as well, since it is the last entry of the table. TbCollapsOption is not in
// the table and gives null, which is how loadPage() knows that it needs no heading list.
const PageSpec* mapPage(const QString& name)
{
    for (const PageSpec& p : pages())
        if (QLatin1String(p.name) == name)
            return &p;
    return nullptr;
}

// The settings table of the dialog: the map's pages (their lookups written through
// dbo.Set_PostingAccounts) and the invoice posting mode (Options.Collaps); each page
// changed by the two built-in users only.
const TSettingsForm& settingsForm()
{
    // The lambda runs once, at the first use, and the result lives as long as the program. Every
    // settings page of the dialog is made from this one object.
    static const TSettingsForm form = [] {
        TSettingsForm f{
            .tables = {{.name = "AutoCode", .key = "R_ID", .op = &kSetPostingAccounts, .opRecord = PostingAccounts},
                       {.name = "AutoHesab", .key = "R_ID", .op = &kSetPostingAccounts, .opRecord = PostingAccounts},
                       {.name = "Options", .error = kMsgInsertFailed}},
            .buttons = {.cancelFirst = true, .trailing = true},
        };
        for (const PageSpec& p : pages()) {
            // Both tables are listed even where a page has columns of just one of them. Only their
            // order varies: TbFactor_S is the one page that puts AutoHesab first.
            TSettingsPageSpec page{.name = p.name,
                                   .caption = p.caption,
                                   .title = p.caption,
                                   .note = p.note,
                                   .right = &TFOption_Accounting::UserMayChange,
                                   .tables = p.hesabFirst ? QStringList{"AutoHesab", "AutoCode"} : QStringList{"AutoCode", "AutoHesab"}};
            // The words "headings" and "accounts" are compared again in settingsPage(), where
            // anything other than "headings" gets the account list.
            for (const ColumnSpec& c : p.columns)
                page.fields << TSettingField{.column = c.column,
                                             .caption = QString::fromUtf8(c.caption) + QStringLiteral(" :"),
                                             .kind = TSettingKind::Lookup,
                                             .table = c.table,
                                             .list = c.heading ? "headings" : "accounts",
                                             .name = QStringLiteral("L_") + QLatin1String(c.column)};
            f.pages << page;
        }
        // Items and values pair by position: the first item, summary, stores true and the second,
        // detail, stores false. The fallback false thus means detail. buildModePage() takes the
        // two buttons by the same positions.
        f.pages << TSettingsPageSpec{
            .name = "TbCollapsOption",
            .note = "در ثبت مشروح، هر فاکتور با يک سطر براي هر کالا در سند ثبت مي شود؛ "
                    "در ثبت خلاصه، فاکتور يکجا در حسابهاي ثبت خلاصه ثبت مي شود.",
            .right = &TFOption_Accounting::UserMayChange,
            .fields = {{.column = "Collaps", .kind = TSettingKind::Radio, .table = "Options",
                        .items = {"ذخيره فاکتورها در سند بصورت خلاصه", "ذخيره فاکتورها در سند بصورت مشروح"},
                        .values = {true, false}, .fallback = false, .name = "RgCollaps"}}};
        return f;
    }();
    return form;
}

} // namespace

// Without an owner the main window becomes the parent. The five queries share FDM1's connection;
// their texts are set here, the widgets are built on them, and only FormCreate() at the end opens
// data. The entity names wait for the first showing.
TFOption_Accounting::TFOption_Accounting(QWidget* owner)
    : QDialog(owner ? owner : ui::MainWindow()),
      MsCodeSarfasl(&FDM1->MSConnection1),
      MsCodeHesab(&FDM1->MSConnection1),
      MsExistCode(&FDM1->MSConnection1),
      MsSelectedCode(&FDM1->MSConnection1),
      TEntity(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FOption_Accounting"));
    setWindowTitle(QStringLiteral("تنظيمات حسابداري"));
    setLayoutDirection(Qt::RightToLeft);

    // One query feeds the heading lookups of all pages, so its Entity parameter has to be set
    // again whenever another page with headings is shown.
    MsCodeSarfasl.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name FROM dbo.MapHeadings(:Entity)"));
    // Without a parameter this list does not depend on the page: FormCreate() opens it once and
    // loadPage() leaves it as it is.
    MsCodeHesab.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name FROM dbo.V_MapAccounts ORDER BY Acc_Code"));
    MsExistCode.SetSQL(QStringLiteral("SELECT Acc_Code, AccName, Acc_Level FROM dbo.EntityCandidates(:ECode)"));
    MsSelectedCode.SetSQL(QStringLiteral("SELECT E_Code, J_Code, JaryName, J_ReadOnly FROM dbo.EntityHeadings(:ECode)"));
    TEntity.SetSQL(QStringLiteral("SELECT E_Code, E_Name FROM dbo.Entity ORDER BY E_Code"));

    auto* root = new QVBoxLayout(this);
    // A bare tab bar with a separate stack, because the stack has one page more than the bar has
    // tabs: the blank one at index 0. Tab i therefore belongs to stack page i + 1, as in
    // PickOuterPage() and in the click handler below.
    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setExpanding(false);
    PageBody1 = new QStackedWidget(this);
    PageBody1->setObjectName(QStringLiteral("PageBody1"));
    PageBody1->addWidget(new QWidget(PageBody1));  // nothing picked yet

    // The map's pages: the list at the right, the page beside it.
    PG0TbAccCode = new QWidget(PageBody1);
    PG0TbAccCode->setObjectName(QStringLiteral("PG0TbAccCode"));
    {
        auto* l = new QHBoxLayout(PG0TbAccCode);
        PageList2 = new QListWidget(PG0TbAccCode);
        PageList2->setObjectName(QStringLiteral("PageList2"));
        PageControl2 = new QTabWidget(PG0TbAccCode);
        PageControl2->setObjectName(QStringLiteral("PageControl2"));
        // The user chooses in PageList2 instead; the tab widget only holds the pages.
        PageControl2->tabBar()->hide();
        for (int i = 0; i < kMapPages; ++i) {
            const PageSpec& p = pages()[i];
            PageControl2->addTab(settingsPage(QString::fromLatin1(p.name)), QString::fromUtf8(p.caption));
            PageList2->addItem(QString::fromUtf8(p.caption));
        }
        // Must follow the loop, since the hint measures the rows already present. A widest row of
        // 300 pixels with a frame of 1 gives 300 + 2 + 8 = 310.
        PageList2->setFixedWidth(PageList2->sizeHintForColumn(0) + 2 * PageList2->frameWidth() + 8);
        l->addWidget(PageList2);
        l->addWidget(PageControl2, 1);
        // A click is reported for the row that is already current too, so clicking the shown
        // page's name reads that page again.
        connect(PageList2, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { PickInnerPage(QString::fromLatin1(pages()[PageList2->row(item)].name)); });
        // Moving through the list with the keyboard gives no click, so the change of row has to
        // pick the page. A row whose page is already in front is left alone.
        connect(PageList2, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && row != PageControl2->currentIndex())
                PickInnerPage(QString::fromLatin1(pages()[row].name));
        });
    }
    PG0TbEntity = buildEntityPage();
    PG0TbEmkanat = buildModePage();
    // One loop fills both the stack and the tab bar, which keeps their order the same and the
    // offset of one between them valid.
    for (auto [page, caption] : {std::pair{PG0TbAccCode, "تنظيمات کدهاي حسابداري"},
                                 std::pair{PG0TbEntity, "ايجاد خودکار کد حسابداري"},
                                 std::pair{PG0TbEmkanat, "نحوه ثبت فاکتورها"}}) {
        PageBody1->addWidget(page);
        PageControl1->addTab(QString::fromUtf8(caption));
    }
    // The click is used rather than a change of tab: the bar marks its first tab as current from
    // the start, so a first click on it would change nothing and the blank page would stay. A
    // click beside the tabs reports -1.
    connect(PageControl1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0)
            PickOuterPage(PageBody1->widget(i + 1));
    });

    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    // Otherwise a push button in a dialog can become the default one, and Enter in a field would
    // close the dialog.
    B_Back->setAutoDefault(false);
    connect(B_Back, &QPushButton::clicked, this, &TFOption_Accounting::B_BackClick);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(B_Back);
    root->addWidget(PageControl1);
    root->addWidget(PageBody1, 1);
    root->addLayout(bottom);

    // Comes after all pages are built, because it disables the entity page, empties its radio
    // group and reloads every lookup it finds.
    FormCreate();
    // The map's pages scroll where the screen is smaller than the tallest of them.
    ui::FitOnScreen(*this);
}

TFOption_Accounting::~TFOption_Accounting() = default;

// A page of the settings table, its lookups over the heading or the account list; its save
// reads the shared copies again whatever came of it, and after a success the session's
// headings; cancel reads them again with the page.
TSettingsPage* TFOption_Accounting::settingsPage(const QString& name)
{
    auto* page = new TSettingsPage(settingsForm(), name, this);
    const QList<std::pair<QString, QString>> columns = {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                                        {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}};
    for (const TSettingField& f : page->Spec().fields) {
        // Null for a field that is no lookup, such as the Collaps radio group, because the posting
        // mode's page is made here as well.
        auto* box = page->Box<ui::LookupBox>(f.column);
        if (!box)
            continue;
        // Clearing a box is how a mapping is removed: the column is then saved with an empty code.
        box->SetClearable(true, QStringLiteral("انتخاب نشده"));
        box->setMinimumWidth(320);
        // The boxes share the two queries and hold no query of their own, so reopening
        // MsCodeSarfasl for one page affects the source of the heading boxes on every page.
        box->SetListSource(f.list == u"headings" ? &MsCodeSarfasl : &MsCodeHesab, QStringLiteral("Acc_Code"),
                           QStringLiteral("Acc_Name"), columns);
    }
    page->Rules.after = [this](bool) { refreshSharedTables(); };
    page->Rules.saved = [this](TSettingsPage&) {
        // FDM2 may not exist yet. A failure to re-read the headings does not hold back the
        // message, since the save itself has succeeded.
        if (FDM2)
            TryDatabase(objectName(), QString(), [] { FDM2->RefReshSarfaslCode(); });
        ShowMsg(kMsgApplied);
    };
    // The name is captured by value, because the reference parameter is gone by the time the
    // button is pressed. The shared tables are read first so that the page is filled from fresh
    // rows.
    page->Rules.cancel = [this, name](TSettingsPage&) {
        refreshSharedTables();
        loadPage(name);
    };
    return page;
}

QWidget* TFOption_Accounting::buildEntityPage()
{
    auto* page = new QWidget(PageBody1);
    page->setObjectName(QStringLiteral("PG0TbEntity"));
    auto* l = new QVBoxLayout(page);
    // Created without items: the names come from TEntity in FormShow(), and until then there is
    // nothing to choose.
    RgEntity = new ui::RadioGroup(QStringLiteral("  انتخاب موجوديت  "), {}, page);
    RgEntity->setObjectName(QStringLiteral("RgEntity"));
    connect(RgEntity, &ui::RadioGroup::Changed, this, &TFOption_Accounting::ChooseEntity);
    l->addWidget(RgEntity);

    // Builds one searchable grid with its caption. The grid and the search box are passed as
    // references to pointers, so each call sets the dialog's own members, for instance GridExist
    // and E_SearchExist.
    auto list = [&](const QString& caption, grid::GridView*& grid, QLineEdit*& search, const char* gridName,
                    const char* searchName, const QList<grid::GridColumn>& cols, db::Query& q, const QString& field) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(caption, page));
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("جستجو در نام حساب :"), page));
        search = ui::Named(new QLineEdit(page), searchName);
        row->addWidget(search, 1);
        box->addLayout(row);
        grid = ui::Named(new grid::GridView(page), gridName);
        grid->SetColumns(cols);
        grid->SetDataSet(&q);
        // The candidates' columns give 110 + 220 + 50 = 380 and so a minimum of 480; the
        // registered headings give 330 and so 430.
        int width = 0;
        for (const grid::GridColumn& c : cols)
            width += c.width;
        grid->setMinimumWidth(width + 100);  // the columns whole, beside the row marks and the scroll bar
        box->addWidget(grid, 1);
        new grid::IncrementalSearch(search, grid, field);
        // Enter or Down leaves the box for the list (after the search's own handling).
        ui::EnterMovesTo(search, grid);
        // The pointer itself is copied into the handler, as the helper's reference parameter does
        // not outlive the call.
        ui::OnKey(search, Qt::Key_Down, [list = grid] { list->setFocus(); });
        return box;
    };
    auto* lists = new QHBoxLayout;
    QVBoxLayout* exist = list(QStringLiteral("ليست حسابهاي موجود جهت انتخاب"), GridExist, E_SearchExist, "GridExist",
                              "E_SearchExist",
                              {{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110},
                               {QStringLiteral("AccName"), QStringLiteral("نام حساب"), 220},
                               {QStringLiteral("Acc_Level"), QStringLiteral("سطح"), 50}},
                              MsExistCode, QStringLiteral("AccName"));
    QVBoxLayout* selected = list(QStringLiteral("حسابهاي انتخاب شده جهت ايجاد کد حسابداري خودکار"), GridSelected,
                                 E_SearchSelected, "GridSelected", "E_SearchSelected",
                                 {{QStringLiteral("J_Code"), QStringLiteral("کد حساب"), 110},
                                  {QStringLiteral("JaryName"), QStringLiteral("نام حساب"), 220}},
                                 MsSelectedCode, QStringLiteral("JaryName"));
    auto* middle = new QVBoxLayout;
    B_Register = button(page, QStringLiteral("ثبت سرفصل"), QStringLiteral("B_Register"));
    B_Unregister = button(page, QStringLiteral("حذف سرفصل"), QStringLiteral("B_Unregister"));
    connect(B_Register, &QPushButton::clicked, this, &TFOption_Accounting::B_RegisterClick);
    connect(B_Unregister, &QPushButton::clicked, this, &TFOption_Accounting::B_UnregisterClick);
    middle->addStretch();
    middle->addWidget(B_Register);
    middle->addWidget(B_Unregister);
    middle->addStretch();
    // Right to left: the registered headings at the right, the candidates at the left.
    lists->addLayout(selected, 1);
    lists->addLayout(middle);
    lists->addLayout(exist, 1);
    l->addLayout(lists, 1);
    return page;
}

QWidget* TFOption_Accounting::buildModePage()
{
    auto* page = new QWidget(PageBody1);
    page->setObjectName(QStringLiteral("PG0TbEmkanat"));
    auto* l = new QVBoxLayout(page);
    CollapsPageControl = ui::Named(new QTabWidget(page), "CollapsPageControl");
    TSettingsPage* mode = settingsPage(QStringLiteral("TbCollapsOption"));
    TbCollapsOption = mode;
    auto* collaps = mode->Box<ui::RadioGroup>(u"Collaps");
    // Button 0 is summary and button 1 is detail only because settingsForm() lists the items in
    // that order; a change there must be repeated here.
    RbCollapsSummary = ui::Named(collaps->Button(0), "RbCollapsSummary");
    RbCollapsDetail = ui::Named(collaps->Button(1), "RbCollapsDetail");
    B_CollapsApply = mode->ApplyButton();
    B_CollapsCancel = mode->CancelButton();
    // Its cancel does nothing: the mode is read when its page is picked.
    mode->Rules.cancel = [](TSettingsPage&) {};
    // The entry just behind the map's own pages, at index 21.
    TbCollapsHesab = settingsPage(QString::fromLatin1(pages()[kMapPages].name));
    CollapsPageControl->addTab(TbCollapsOption, QStringLiteral("تنظيمات مربوط به سند فاکتورها"));
    CollapsPageControl->addTab(TbCollapsHesab, QStringLiteral("حسابهاي لازم براي ثبت فاکتورها به صورت خلاصه"));
    // Connected only after both tabs are in. Adding the first tab already changes the current one,
    // and the loader would then run before FormCreate() has opened the data.
    connect(CollapsPageControl, &QTabWidget::currentChanged, this, &TFOption_Accounting::CollapsPageControlChange);
    l->addWidget(CollapsPageControl);
    return page;
}

// ---------------------------------------------------------------------------------------
// Lookups by name

QWidget* TFOption_Accounting::Page(const QString& name) const
{
    // Gives null for a name that no page has; PickInnerPage() then finds no tab for it and
    // returns.
    return name == QLatin1String("TbCollapsOption") ? TbCollapsOption : findChild<QWidget*>(name);
}

QPushButton* TFOption_Accounting::ApplyButton(const QString& page) const
{
    return findChild<QPushButton*>(page + QStringLiteral("_Apply"));
}

QPushButton* TFOption_Accounting::CancelButton(const QString& page) const
{
    return findChild<QPushButton*>(page + QStringLiteral("_Cancel"));
}

ui::LookupBox* TFOption_Accounting::Lookup(const QString& column) const
{
    // loadPage() uses the result without a test. That holds because it asks only for columns of
    // pages(), and each page there has its boxes built in the constructor.
    return findChild<ui::LookupBox*>(QStringLiteral("L_") + column);
}

// The codes are compared as text. The method is static because settingsForm() stores its address
// as the right of each page, without a dialog at hand; the entity buttons call it themselves as
// well.
bool TFOption_Accounting::UserMayChange() { return Session().UserCode == u"5000" || Session().UserCode == u"4999"; }

// ---------------------------------------------------------------------------------------
// Creation, showing, closing

void TFOption_Accounting::FormCreate()
{
    if (!UserMayChange())
        PG0TbEntity->setEnabled(false);  // the settings pages are off by their own right
    refreshSharedTables();
    TryDatabase(objectName(), QString(), [&] {
        TEntity.Open();
        RgEntity->SetItems({}, 5);
        // A null entity asks for all headings, so the boxes have a full list to start from.
        // loadPage() replaces it with the page's own entity.
        BindParams(MsCodeSarfasl, {{QStringLiteral("Entity"), QVariant()}});
        MsCodeSarfasl.Open();
        MsCodeHesab.Open();
    });
    // The boxes were tied to their queries before these were open, so they have to take up the
    // rows now. This runs even if opening failed.
    for (ui::LookupBox* box : findChildren<ui::LookupBox*>())
        box->Reload();
}

// Runs at creation, after each save, on cancel and on closing. The three tables that are reopened
// share one attempt: if the first fails, the other two are not reached, but the lookups below are
// still refreshed.
void TFOption_Accounting::refreshSharedTables()
{
    // The map and the options are read here (opened when the module has not opened them);
    // the lookups of the module are read again when open.
    TryDatabase(objectName(), QString(), [] {
        FDM1->TAutoCode.Reopen();
        FDM1->TAutoHesab.Reopen();
        FDM1->TOptions.Reopen();
    });
    RefreshShared({&FDM1->TDaramad, &FDM1->THazineh, &FDM1->Tbank, &FDM1->TSandogh}, objectName());
}

void TFOption_Accounting::FormShow()
{
    QStringList names;
    // TEntity is closed when its opening failed; the radio group is then simply empty. Otherwise
    // the names appear in the order of E_Code.
    if (TEntity.Active())
        for (TEntity.First(); !TEntity.Eof(); TEntity.Next())
            names << TEntity.FieldByName(u"E_Name").AsString();
    RgEntity->SetItems(names, 5);
}

void TFOption_Accounting::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window gets a show event each time it is shown, also after being hidden. Without this flag
    // the entity list would be filled anew and the user's page would jump back to the blank one.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
    // No outer page shows until one is picked; the map's list starts at its first page.
    PageBody1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    // Marking the first row must not count as a pick: no page is read until the user opens one.
    const QSignalBlocker block(PageList2);
    PageList2->setCurrentRow(0);
}

void TFOption_Accounting::B_BackClick()
{
    // The two refreshes are tried separately, so that a failure of one stops neither the other nor
    // the closing.
    TryDatabase(objectName(), QString(), [] { FDM1->ModuleRefresh(); });
    if (FDM2)
        TryDatabase(objectName(), QString(), [] { FDM2->RefReshSarfaslCode(); });
    // The base class is named on purpose: reject() of this dialog calls B_BackClick(), and going
    // through it would loop without end.
    QDialog::reject();
}

// Qt calls this for Esc and for the window's close button, so both leave by the same path as the
// back button and refresh the modules.
void TFOption_Accounting::reject() { B_BackClick(); }

void TFOption_Accounting::done(int r)
{
    // QDialog::reject() ends here too. The flag lets the refresh and the closing of TEntity happen
    // once, even if done() is called again.
    if (!closed_) {
        closed_ = true;
        refreshSharedTables();
        TEntity.Close();
    }
    QDialog::done(r);
}

// ---------------------------------------------------------------------------------------
// Pages

void TFOption_Accounting::PickOuterPage(QWidget* page)
{
    // Rejects both the blank page, at 0, and a widget that is not in the stack, at -1. The entity
    // page, for example, is at 2 and gets tab 1.
    const int i = PageBody1->indexOf(page);
    if (i <= 0)
        return;
    PageControl1->setCurrentIndex(i - 1);
    PageBody1->setCurrentIndex(i);
    // Called directly and not through a signal, so picking the page that is already shown reads it
    // again.
    PageControl1Change();
}

void TFOption_Accounting::PageControl1Change()
{
    QWidget* page = PageBody1->currentWidget();
    if (page == PG0TbAccCode) {
        // The map opens at the invoice headings, not at the first row of its list. The entity page
        // has no branch here, because its lists are read when an entity is chosen.
        PickInnerPage(QStringLiteral("TbFactor"));
    } else if (page == PG0TbEmkanat) {
        // If the other tab was in front, the change would already run the loader; if not, no
        // signal would come. Blocking it and loading by hand gives exactly one load in both cases.
        const QSignalBlocker block(CollapsPageControl);
        CollapsPageControl->setCurrentWidget(TbCollapsOption);
        loadPage(TbCollapsOption->objectName());
    }
}

void TFOption_Accounting::PickInnerPage(const QString& name)
{
    if (name == u"TbCollapsOption" || name == u"TbCollapsHesab") {
        QWidget* page = Page(name);
        // Setting a tab that is current already gives no signal, so the loader has to be called
        // directly.
        if (CollapsPageControl->currentWidget() == page)
            CollapsPageControlChange();
        else
            CollapsPageControl->setCurrentWidget(page);  // runs the loader
        return;
    }
    QWidget* page = Page(name);
    const int i = PageControl2->indexOf(page);
    if (i < 0)
        return;
    {
        // The row changes before the tab does. Unblocked, the list's handler would see a row that
        // differs from the tab, pick the same page from within this call and load it twice.
        const QSignalBlocker block(PageList2);
        PageList2->setCurrentRow(i);
    }
    PageControl2->setCurrentIndex(i);
    PageControl2Change();
}

void TFOption_Accounting::PageControl2Change() { loadPage(PageControl2->currentWidget()->objectName()); }

void TFOption_Accounting::CollapsPageControlChange() { loadPage(CollapsPageControl->currentWidget()->objectName()); }

void TFOption_Accounting::loadPage(const QString& name)
{
    auto* page = findChild<TSettingsPage*>(name);
    if (!page)
        return;
    // The heading list of a map page: its entity's registered headings, or every heading.
    if (const PageSpec* p = mapPage(name); p && p->headings != kNoHeadings) {
        // TbFactor binds 101 and TbVijeh binds null. The query is closed before the new value is
        // bound and then opened again. If that fails, the page is not loaded and keeps what it
        // showed before.
        const bool ok = TryDatabase(objectName(), QString(), [&] {
            MsCodeSarfasl.Close();
            BindParams(MsCodeSarfasl,
                       {{QStringLiteral("Entity"), p->headings == kAllHeadings ? QVariant() : QVariant(p->headings)}});
            MsCodeSarfasl.Open();
        });
        if (!ok)
            return;
        // The heading boxes take up the new list before the page loads, so that the stored codes
        // meet the list that belongs to them. The account boxes are left out, as their list has
        // not changed.
        for (const ColumnSpec& c : p->columns)
            if (c.heading)
                Lookup(QString::fromLatin1(c.column))->Reload();
    }
    // Each lookup shows its column's code of the stored row; an empty column none.
    page->Load();
}

void TFOption_Accounting::ApplyPage(const QString& name)
{
    // Does nothing for a name that is not a settings page, for example the entity page, whose
    // buttons write at once.
    if (auto* page = findChild<TSettingsPage*>(name))
        page->Save();
}

void TFOption_Accounting::CancelPage(const QString& name)
{
    if (auto* page = findChild<TSettingsPage*>(name))
        page->Cancel();
}

void TFOption_Accounting::ApplyCollaps() { ApplyPage(TbCollapsOption->objectName()); }

// ---------------------------------------------------------------------------------------
// The entity headings

void TFOption_Accounting::ChooseEntity(int index)
{
    if (index < 0 || index >= RgEntity->Count() || !TEntity.Active())
        return;
    // The first entity of the table with the item's name.
    const QString name = RgEntity->Button(index)->text();
    // Reset first: if no row has the name, the code stays 0, which the register and unregister
    // buttons take as "no entity chosen".
    entity_ = 0;
    for (TEntity.First(); !TEntity.Eof(); TEntity.Next())
        if (TEntity.FieldByName(u"E_Name").AsString() == name) {
            entity_ = TEntity.FieldByName(u"E_Code").AsInteger();
            break;
        }
    readEntityLists();
    E_SearchExist->clear();
    E_SearchSelected->clear();
}

void TFOption_Accounting::readEntityLists()
{
    TryDatabase(objectName(), QString(), [&] {
        // Used after an entity is chosen and after each registering or removal, whether or not
        // that succeeded, so the two grids are filled from the database and not adjusted by hand.
        for (db::Query* q : {&MsExistCode, &MsSelectedCode}) {
            q->Close();
            BindParams(*q, {{QStringLiteral("ECode"), entity_}});
            q->Open();
        }
    });
}

void TFOption_Accounting::B_RegisterClick()
{
    // Returns without a message when no entity is chosen, no candidate is listed or the user lacks
    // the right. The account taken is the query's current row, the query the grid is bound to.
    if (entity_ == 0 || !MsExistCode.Active() || MsExistCode.IsEmpty() || !UserMayChange())
        return;
    const TRecord rec{{QStringLiteral("E_Code"), entity_},
                      {QStringLiteral("J_Code"), MsExistCode.FieldByName(u"Acc_Code").AsString()}};
    RunOperation(kNewJary, rec, objectName());
    readEntityLists();
}

void TFOption_Accounting::B_UnregisterClick()
{
    if (entity_ == 0 || !MsSelectedCode.Active() || MsSelectedCode.IsEmpty() || !UserMayChange())
        return;
    // Asked before the read-only test, so the user confirms first and may still be told that this
    // heading has to stay.
    if (AskMsg(kAskUnregister, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    // A heading marked read-only stops here, and Del_Jary is not run for it.
    if (MsSelectedCode.FieldByName(u"J_ReadOnly").AsBoolean()) {
        ShowMsg(kMsgReadOnlyEntity);
        return;
    }
    const TRecord rec{{QStringLiteral("E_Code"), entity_},
                      {QStringLiteral("J_Code"), MsSelectedCode.FieldByName(u"J_Code").AsString()}};
    RunOperation(kDelJary, rec, objectName());
    readEntityLists();
}

// Makes the dialog available from the form registry under this text; whoever opens it by name
// needs the same spelling.
void RegisterAccountingOptionScreens() { RegisterScreen<TFOption_Accounting>(QStringLiteral("TFOption_Accounting")); }
