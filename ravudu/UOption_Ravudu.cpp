/*
 * Shows the retail invoice options in a tabbed dialog and writes them back. Five of the six tabs
 * are settings pages made from one table of field descriptions; the dialog fetches their boxes by
 * column name and hangs checks, corrections and after-save steps on each page's rules. The
 * remaining tab lists the store cash boxes and runs its operations at once, with a panel on the
 * same tab for adding one. The lookup queries are opened at the first show, and a tab reads its
 * data whenever it is entered. Keys are routed by the current tab and by whether the panel is
 * open.
 */
#include "ravudu/UOption_Ravudu.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "core/USelectReport.h"
#include "core/USession.h"
#include "core/USettingsPage.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/ShowWhole.h"
#include "ravudu/UPosCash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

const QString kWho = QStringLiteral("FOption_Ravudu");
const QString kSaved = QStringLiteral("تغييرات مورد نظر اعمال شد.");
const QString kSavedNetwork = QStringLiteral("مديريت محترم : براي اعمال تغييرات لحاظ شده ، از سيستم هاي تحت شبکه بخواهيد\r\n"
                                             "از برنامه خارج شده و مجدداً وارد برنامه شوند.");
const QString kLayoutSaved = QStringLiteral("اعمال تغييرات به درستي انجام شد");
const QString kLayoutSavedCashiers = QStringLiteral("در صورت اعمال تغییرات ، صندوقداران باید از سیستم فروش خارج و دوباره وارد شوند.");
const QString kMsgFirstNumber = QStringLiteral("عدد وارد شده به عنوان شماره فاكتور قابل قبول نيست");
const QString kMsgNoRow = QStringLiteral("داده اي براي انتخاب وجود ندارد.");
const QString kMsgAlias = QStringLiteral("نام مستعار حساب مورد نظر را وارد نمائيد.");
const QString kMsgPosAddr = QStringLiteral("پورت مربوط به دستگاه کارت خوان را مشخص نمائيد.");
const QString kMsgCashEdited = QStringLiteral("تغييرات بدرستي انجام شد.");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد؟");
// The display text and the scale port: # % * . digits @ Latin letters _ and nothing else.
const QString kLatinPort = QStringLiteral("#%*.0-9@A-Za-z_");

// The terminal kinds a bank account's card terminal may be, as the shared dialog offers them.
const QList<std::pair<const char*, const char*>> kPosKinds{
    {"PA", "بانک پارسیان"},          {"CT", "بانک شهر"},
    {"AP", "آسان پرداخت"},            {"MT", "بانک ملت "},
    {"MI", "بانک ملت - پروتکل 3"},   {"SA", "دستگاه شرکت ایران کیش"},
    {"SP", "پرداخت الکترونیک سپهر"}, {"SM", "بانک سداد - ملی"}};

using K = TSettingKind;

// A check box of the page's table, by its column, caption and object name.
TSettingField check(const char* column, const char* caption, const char* name, const char* table = "", const char* place = "")
{
    // Builds the common case of a tick with no limits or items. The arguments after the name are
    // for ticks that belong to another table, as the Options switches do, or to a named place on
    // the page.
    return {.column = column, .caption = caption, .kind = K::Check, .table = table, .place = place, .name = name};
}
// A number from 0 to 30 of a scale layout, named as its column.
TSettingField layoutNumber(const char* column, const char* caption, const char* place = "", int low = 0, int high = 30)
{
    // Nearly all numbers of the two barcode pages keep the range 0 to 30; the scale prefix is the
    // one that passes its own, -1 to 255.
    return {.column = column, .caption = caption, .kind = K::Number, .low = low, .high = high, .place = place};
}

// Writes the same block of fields for each printed copy by putting the copy's number into the
// column and box names. buildPrintPage composes the same names to find the boxes again, so a name
// changed here has to be changed there too.
QList<TSettingField> printFields()
{
    QList<TSettingField> f{{.column = "Top_Motto", .caption = "شعار بالاي صفحه :", .high = 160, .name = "E_TopMotto"},
                           {.column = "Bottom_Motto", .caption = "شعار پائين صفحه :", .high = 160, .name = "E_BottomMotto"}};
    // The three copies, each on its own tab; the first two with the title and the mottos.
    const char* active[] = {"Fp1_IsAvtive", "Fp2_IsActive", "Fp3_IsAvtive"};
    // The number is 1-based because it goes into the names, while the array of tick columns is
    // 0-based: copy 2 takes active[1], the columns Fp2_... and the place Tb_Copy2.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i), place = QStringLiteral("Tb_Copy") + n;
        // Takes the field by value, stamps the copy's place on it and hands it back, so each field
        // below needs no place of its own.
        auto at = [&](TSettingField x) {
            x.place = place;
            return x;
        };
        f << at({.column = active[i - 1], .caption = QStringLiteral("چاپ نسخه %1 فاکتور").arg(i), .kind = K::Check,
                 .name = QStringLiteral("Ch_Fp") + n});
        f << at({.column = QStringLiteral("Fp%1_FileName").arg(n), .caption = "نام گزارش :",
                 .name = QStringLiteral("E_Fp%1File").arg(n)});
        f << at({.column = QStringLiteral("Fp%1_PrinterName").arg(n), .caption = "چاپگر :", .kind = K::TypedList,
                 .name = QStringLiteral("Cb_Fp%1Printer").arg(n)});
        // The range starts at 0, not 1, because an unticked copy holds 0 here; printChecked
        // refuses 0 for a ticked one.
        f << at({.column = QStringLiteral("Fp%1_NuOfPrint").arg(n), .caption = "تعداد چاپ :", .kind = K::Number, .initial = 1,
                 .low = 0, .high = 100, .name = QStringLiteral("Se_Fp%1Count").arg(n)});
        // The third copy has no title or motto columns. The same limit returns as i < 2 wherever
        // the boxes are handled with a 0-based index.
        if (i < 3) {
            f << at({.column = QStringLiteral("Fp%1_PrintTitle").arg(n), .caption = "چاپ عنوان شرکت", .kind = K::Check,
                     .name = QStringLiteral("Ch_Fp%1PrintTitle").arg(n)});
            f << at({.column = QStringLiteral("Fp%1_MT_Top").arg(n), .caption = "چاپ شعار بالاي صفحه", .kind = K::Check,
                     .name = QStringLiteral("Ch_Fp%1MtTop").arg(n)});
            f << at({.column = QStringLiteral("Fp%1_MT_Bottom").arg(n), .caption = "چاپ شعار پائين صفحه", .kind = K::Check,
                     .name = QStringLiteral("Ch_Fp%1MtBottom").arg(n)});
        }
    }
    // The display's port is chosen from a fixed list, COM1 to COM14; the computer's real ports are
    // not asked for.
    QStringList ports;
    for (int p = 1; p <= 14; ++p)
        ports << QStringLiteral("COM%1").arg(p);
    // Items and values pair up by position: the first choice stores "P", the second "S".
    // Reordering one list without the other would swap the meaning of stored settings.
    f << TSettingField{.column = "PrinterOutput", .caption = "نحوه چاپ", .kind = K::Radio,
                       .items = {"ارسال مستقيم چاپ به پرينتر بدون پيش نمايش", "پيش نمايش قبل از چاپ"}, .values = {"P", "S"},
                       .place = "Devices", .name = "Rg_PrinterOutput"}
      << check("DisplayIsActive", "آيا به صفحه نمايشگر متصل است ؟", "Ch_Display", "", "Devices")
      << TSettingField{.column = "DisplayPortName", .caption = "پورت نمايشگر :", .kind = K::List, .items = ports,
                       .place = "Devices", .name = "Cb_DisplayPort"}
      << TSettingField{.column = "CoEnNameDispaly", .caption = "متن نمايشگر :", .kind = K::Latin, .allowed = kLatinPort,
                       .place = "Devices", .name = "E_DisplayText"}
      << check("BalanceIsConnect", "آيا به ترازو متصل است؟", "Ch_Balance", "", "Devices")
      << TSettingField{.column = "BalancePortName", .caption = "پورت ترازو :", .kind = K::Latin, .allowed = kLatinPort,
                       .place = "Devices", .name = "E_BalancePort"};
    return f;
}

// Describes the layout of a barcode printed for a single item, mostly as pairs of a start position
// and a length. All fields but the first tick sit in Panel_BAB, so that buildBabPages can switch
// the whole layout with one call.
QList<TSettingField> babFields()
{
    QList<TSettingField> f{
        check("BAB_IsActive", "در نرم افزار امكان خواندن باركد تفکیکی(چاپ شده توسط ترازوي ديجيتال) فعال است؟", "Ch_BabActive"),
        layoutNumber("BAB_BarLen", "كٌل طول باركد  :", "Panel_BAB"),
        layoutNumber("BAB_ScalePerfix", "کد ثابت ابتداي بارکد:", "Panel_BAB", -1, 255),
        layoutNumber("BAB_KCodeSP", "شماره كاراكتر شروع كد كالا :", "Panel_BAB"),
        layoutNumber("BAB_KCodeLen", "تعداد كاراكتر هاي مربوط به كد كالا :", "Panel_BAB"),
        layoutNumber("BAB_WeightSP", "شماره كاراكتر شروع وزن كالا :", "Panel_BAB"),
        layoutNumber("BAB_WeightLen", "تعداد كاراكتر هاي مربوط به وزن كالا :", "Panel_BAB"),
        layoutNumber("BAB_IntSP", "شماره كاراكتر شروع قسمت صحيح وزن كالا :", "Panel_BAB"),
        layoutNumber("BAB_IntLen", "تعداد كاراكتر هاي مربوط به قسمت صحيح وزن كالا :", "Panel_BAB"),
        layoutNumber("BAB_DecSP", "شماره كاراكتر شروع قسمت اعشار وزن كالا :", "Panel_BAB"),
        layoutNumber("BAB_DecLen", "تعداد كاراكتر هاي مربوط به قسمت اعشار وزن كالا :", "Panel_BAB"),
        check("BAB_WeightHaveDecimalChar", "آيا در باركد ، كاراكتر مربوز به اعشار وزن كالا هم چاپ مي شود؟",
              "BAB_WeightHaveDecimalChar", "", "Panel_BAB"),
        layoutNumber("BAB_WeightDecimalPoint", "شماره كاراكتر مربوط به نمايشگر اعشار وزن:", "Panel_BAB"),
        check("BAB_KPriceIsRial", "آيا نمايش في واحد كالا به ريال است ؟", "BAB_KPriceIsRial", "", "Panel_BAB"),
        layoutNumber("BAB_KPriceSP", "شماره كاراكتر شروع قسمت في واحد كالا:", "Panel_BAB"),
        layoutNumber("BAB_KPriceLen", "تعداد كـــاراكتر هاي مربوط به فــــــــــي واحد كالا :", "Panel_BAB"),
        check("BAB_HaveSumPrice", "در باركد تجميعي ، جمع قيمت كالا چاپ مي شود؟", "BAB_HaveSumPrice", "", "Panel_BAB"),
        layoutNumber("BAB_SumPriceSP", "شماره كاراكتر شروع قسمت جمع قيمت كالا:", "Panel_BAB"),
        layoutNumber("BAB_SumPriceLen", "تعداد كاراكتر هاي مربوط به جمع قيمت كالا :", "Panel_BAB"),
        check("BAB_HaveDiscountPrice", "در باركد تجميعي ، تخفيف كالا چاپ مي شود؟", "BAB_HaveDiscountPrice", "", "Panel_BAB"),
        layoutNumber("BAB_DiscountPriceSP", "شماره كاراكتر شروع قسمت تخفيف كالا:", "Panel_BAB"),
        layoutNumber("BAB_DiscountPriceLen", "تعداد كاراكتر هاي مربوط به تخفيف كالا :", "Panel_BAB"),
        check("BAB_HaveTaxPrice", "در باركد تجميعي ، ماليات كالا چاپ مي شود؟", "BAB_HaveTaxPrice", "", "Panel_BAB"),
        layoutNumber("BAB_TaxPriceSP", "شماره كاراكتر شروع قسمت ماليات كالا:", "Panel_BAB"),
        layoutNumber("BAB_TaxPriceLen", "تعداد كاراكتر هاي مربوط به ماليات كالا :", "Panel_BAB")};
    // The table is set in one pass at the end, so a field added to the list above cannot be left
    // without it.
    for (TSettingField& x : f)
        x.table = "Options_BAB";
    return f;
}

// Describes the layout of the barcode that stands for a whole scale receipt. These fields name no
// place, and nothing switches them by the active tick as Panel_BAB is switched.
QList<TSettingField> babtFields()
{
    QList<TSettingField> f{
        check("BABT_IsActive", "در نرم افزار امكان خواندن باركد تجميعي (چاپ شده توسط ترازوي ديجيتال) فعال است؟", "Ch_BabtActive"),
        layoutNumber("BABT_BarLen", "كٌل طول باركد تجميعي :"),
        // The aggregate layout is always the one scale maker's: shown, not chosen.
        {.column = "BABT_ScopKind", .caption = "نوع ترازو :", .kind = K::List, .items = {"رادین", "دیبال", "دیجی"},
         .values = {"RD"}, .initial = "RD", .name = "Cb_ScopKind"},
        layoutNumber("BABT_ReceiptSP", "شماره كاراكتر شروع سریال فاکتور :"),
        layoutNumber("BABT_ReceiptLen", "تعداد كاراكتر هاي مربوط به سریال فاکتور :"),
        layoutNumber("BABT_NuFactorSP", "شماره كاراكتر شروع شماره فاکتور :"),
        layoutNumber("BABT_NuFactorLen", "تعداد كاراكتر هاي مربوط به شماره فاکتور :"),
        layoutNumber("BABT_DeviceNuSP", "شماره كاراكتر شروع شماره دستگاه :"),
        layoutNumber("BABT_DeviceNuLen", "تعداد كاراكتر هاي مربوط به شماره دستگاه :"),
        layoutNumber("BABT_BoothNuSP", "شماره كاراكتر شروع شماره غرفه :"),
        layoutNumber("BABT_BoothNuLen", "تعداد كاراكتر هاي مربوط به شماره غرفه :")};
    // As in babFields, the whole list goes to one table, the scale kind included, whose value is
    // fixed when the page is stored.
    for (TSettingField& x : f)
        x.table = "Options_TScope";
    return f;
}

// The retail options' table: the one-row tables (each made when missing, under R_ID 1),
// the three barcode switches of the year's Options, and the five pages.
const TSettingsForm& optionsForm()
{
    // Built at the first call and then shared by all pages and caption lookups. The names are
    // links, not just labels: a page's name is what settingsPage and the constructor ask for, a
    // field's column is the key given to Box(), and `list` matches the name of one of the dialog's
    // queries. The table Options is not upserted like the others, since its row belongs to the
    // year.
    static const TSettingsForm form{
        .tables = {{.name = "Options_Ravudu", .key = "R_ID", .upsert = true,
                    .keys = {{"CK_Options_Ravudu_TopMotto", QStringLiteral("شعار بالاي صفحه حداکثر 160 حرف است")},
                             {"CK_Options_Ravudu_BottomMotto", QStringLiteral("شعار پائين صفحه حداکثر 160 حرف است")},
                             {"CK_Options_Ravudu_DailyRef", kMsgFirstNumber}},
                    .changes = {"Options_Ravudu"}},
                   {.name = "Options", .changes = {"Options"}},
                   {.name = "Options_BAB", .key = "R_ID", .upsert = true, .changes = {"Options_BAB"}},
                   {.name = "Options_TScope", .key = "R_ID", .upsert = true, .changes = {"Options_TScope"}}},
        .pages =
            {{.name = "Tb_FactorOption",
              .caption = "تنظيمات فاکتور خرده فروشي",
              .first = "SC_DefCode",
              .fields = {{.column = "SC_DefCode", .caption = "مشتري پيش فرض :", .kind = K::Lookup, .list = "MsGuys", .name = "Lk_Guys"},
                         {.column = "A_DefCode", .caption = "انبار پيش فرض :", .kind = K::Lookup, .list = "MsAnbar", .name = "Lk_Anbar"},
                         {.column = "S_DefCode", .caption = "صندوق پيش فرض دريافت وجه نقد :", .kind = K::Lookup,
                          .list = "MsSandoghAcc", .name = "Lk_Sandogh"},
                         {.column = "CH_DefCode", .caption = "حساب اسناد دريافتني :", .kind = K::Lookup, .list = "MsCheqeAcc",
                          .name = "Lk_Cheqe"},
                         check("CSA_SCode", "", "Ch_CSA_SCode"),
                         {.column = "BuyerKind_DefShow", .caption = "لیست پيش فرض خریداران", .kind = K::Radio,
                          .items = {"همه خریداران", "خریداران عمده", "خریداران خرده"}, .values = {"A", "M", "S"},
                          .initial = "A", .name = "Rg_BuyerKind"}}},
             {.name = "Tb_PrintOption", .caption = "گزينه هاي چاپ فاکتور خرده فروشي", .first = "Top_Motto", .fields = printFields()},
             {.name = "Tb_Emkanat",
              .caption = "امکانات فاکتور خرده فروشي",
              .first = "NuRavuduDailyRefrence",
              .fields = {{.column = "NuRavuduDailyRefrence", .caption = "شماره اولين فاکتور هر روز :", .kind = K::Number,
                          .initial = 1, .fallback = 1, .digits = 7, .name = "E_FirstNumber"},
                         check("CalcTaxIsEnable", "محاسبه ماليات بر ارزش افزوده در فاکتور خرده فروشي", "Ch_CalcTax"),
                         check("IsMessengerActiveInRavudu", "انتخاب پيک در زمان صدور فاکتور", "Ch_Messenger"),
                         check("IsMarketManActiveInRavudu", "انتخاب بازارياب و پورسانت او در زمان صدور فاکتور", "Ch_MarketMan"),
                         {.column = "ActOnRepeatBarcode", .caption = "کالاي تکراري در رديف جداگانه ثبت شود", .kind = K::Check,
                          .values = {"R", "S"}, .name = "Ch_RepeatBarcode"},
                         check("RPBarcode_AlertOnMojodi", "اخطار کمبود موجودي کالاي انتخاب شده با بارکد", "Ch_AlertMojodi", "Options"),
                         check("RPBarcode_AlertOnPrice", "اخطار کمتر بودن قيمت فروش از قيمت خريد کالاي انتخاب شده با بارکد",
                               "Ch_AlertPrice", "Options"),
                         {.column = "RP_SingleErrorOnNotFindBarcode", .caption = "بارکد يافت نشده", .kind = K::Radio,
                          .table = "Options",
                          .items = {"پيغام داده شود و تا تائيد آن کار متوقف شود",
                                    "بارکدهاي يافت نشده جمع آوري شوند و در پايان اجازه صدور فاکتور داده نشود"},
                          .values = {false, true}, .initial = false, .fallback = false, .name = "Rg_NotFound"},
                         {.column = "IsVisibleTouchOnRavudu", .kind = K::Radio, .items = {"صفحه Touch فعال", "صفحه Touch  غیر فعال"},
                          .values = {true, false}, .initial = false, .fallback = false, .name = "Rg_Touch"},
                         {.column = "R_ActionOnIllegalCreadit", .kind = K::Radio,
                          .items = {"زمان کم بودن اعتبار اشخاص زمان صدور فاکتور فقط اخطار دهد",
                                    "زمان کم بودن اعتبار اشخاص زمان صدور فاکتور، اجازه ثبت فاکتور ندهد"},
                          .values = {"A", "S"}, .initial = "A", .fallback = "S", .name = "Rg_Credit"},
                         {.column = "AutoTakhfifRndValue", .caption = "رند کردن تخفيف خودکار", .kind = K::Radio,
                          .items = {"ارقام اصلاً رند نشوند", "ارقام کمتر از 10 رند شوند", "ارقام کمتر از 100 رند شوند",
                                    "ارقام کمتر از 1000 رند شوند", "ارقام کمتر از 10000 رند شوند"},
                          .values = {0, 1, 2, 3, 4}, .initial = 0, .fallback = 0, .name = "Rg_RndValue"},
                         {.column = "AutoTakhfifRndKind", .kind = K::Radio, .items = {"به بالا رند شوند", "به پایین رند شوند"},
                          .values = {"U", "D"}, .initial = "U", .name = "Rg_RndKind"}}},
             {.name = "TB_BAB_OPtions", .caption = "تنظيمات باركد تفکیکی ترازو ", .first = "BAB_IsActive", .fields = babFields()},
             {.name = "Tb_BABFactor", .caption = "تنظيمات باركد تجميعي ترازو", .first = "BABT_IsActive", .fields = babtFields()}},
        .buttons = {.apply = QStringLiteral("اعمال تغييرات  Ctrl+S"),
                    .cancel = QStringLiteral("لغو تغييرات   Ctrl+Z"),
                    .applyName = QStringLiteral("B_Apply_%1"),
                    .cancelName = QStringLiteral("B_Cancel_%1")},
    };
    return form;
}

// Creates a cash box from an account code, an alias and the active state. Result -2 means that the
// code is already in the list.
const TOperation kNewCashSandogh{
    .preset = TOpPreset::Create,
    .procedure = "New_CashSandogh;1",
    .args = {"Cs_AccCode", "Cs_Alias", "Cs_IsActive"},
    .outcomes = {{-2, "کد وارد شده تکراري مي باشد."}, {-1, "اضافه نمودن حساب جديد با مشکل مواجه شد."}},
    .errorDetail = true,
    .changes = {"CashSandogh"},
};
// Needs only the row's key. The server refuses with -2 a box that is in use, so the client makes
// no check of its own beforehand.
const TOperation kDelCashSandogh{
    .preset = TOpPreset::Delete,
    .procedure = "Del_CashSandogh;1",
    .args = {"Cs_RowID"},
    .outcomes = {{1, "حذف حساب با موفقيت انجام شد."},
                 {-2, "حساب مورد نظر در حال استفاده است . امکان حذف وجود ندارد."},
                 {-3, "حذف حساب با مشکل مواجه شد."}},
    .errorDetail = true,
    .changes = {"CashSandogh"},
};
// Changes the alias and the active state only. The account code is left out on purpose of the
// statement: to move a box to another account it has to be deleted and created again.
const TOperation kEditCashSandogh{
    .preset = TOpPreset::Change,
    .statement = "UPDATE dbo.CashSandogh SET Cs_Alias = :Cs_Alias, Cs_IsActive = :Cs_IsActive WHERE Cs_RowID = :Cs_RowID",
    .args = {"Cs_RowID", "Cs_Alias", "Cs_IsActive"},
    .errorDetail = true,
    .changes = {"CashSandogh"},
};
// A bank account's card terminal on its bank row (by the bank's account code).
const TOperation kSetBankTerminal{
    .preset = TOpPreset::Change,
    .statement = "UPDATE dbo.Bank SET TB_IsPos2PCActive = :TB_IsPos2PCActive, TB_Pos2PcKind = :TB_Pos2PcKind, "
                 "TB_Pos2PCPortKind = :TB_Pos2PCPortKind, TB_Pos2PCAddr = :TB_Pos2PCAddr WHERE B_Acc_Code = :B_Acc_Code",
    .args = {"B_Acc_Code", "TB_IsPos2PCActive", OrNull("TB_Pos2PcKind"), OrNull("TB_Pos2PCPortKind"),
             OrNull("TB_Pos2PCAddr")},
    .errorDetail = true,
    .changes = {"Bank"},
};

QString Trimmed(const QLineEdit* e) { return e->text().trimmed(); }

QPushButton* Button(QWidget* parent, const QString& text, const char* name)
{
    return ui::Named(new QPushButton(text, parent), name);
}

// A lookup of the invoice page over its list: the name shown, the code beside it.
void ListOf(ui::LookupBox* box, db::Query& q, const QString& key, const QString& name)
{
    box->SetListSource(&q, key, name, {{name, QStringLiteral("نام")}, {key, QStringLiteral("کد")}});
    // A default may also be taken away again, leaving the setting without a code.
    box->SetClearable(true);
}

// The warehouse, bank and cash desk queries test for the word ALL, so a blank list of visible
// codes has to become that word to mean no restriction. A list such as "01,03" passes unchanged
// and is split at its commas in the SQL.
QString VisibleOrAll(const QString& list) { return list.trimmed().isEmpty() ? QStringLiteral("ALL") : list; }

}  // namespace

// On a network server the plain confirmation is followed by a blank line and the request that the
// other stations leave the program and enter again, since they read the options at entry.
// Elsewhere the first text stands alone.
QString RavuduOptionsSavedText(bool networkServer)
{
    return networkServer ? kSaved + QStringLiteral("\r\n\r\n") + kSavedNetwork : kSaved;
}

// The queries get their connection and SQL here but stay closed: their parameters are the user's
// visible codes, which showEvent binds. The pages are all built before they go into the tab
// control, so that the order of the tabs is set in one place.
TFOption_Ravudu::TFOption_Ravudu(QWidget* owner)
    : QDialog(owner),
      MsAnbar(&FDM1->MSConnection1),
      MsGuys(&FDM1->MSConnection1),
      MsSandoghAcc(&FDM1->MSConnection1),
      MsCheqeAcc(&FDM1->MSConnection1),
      MsCashSandogh(&FDM1->MSConnection1),
      MsBank(&FDM1->MSConnection1),
      MsSandogh(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("تنظيمات مربوط به فاکتور خرده فروشي"));
    setLayoutDirection(Qt::RightToLeft);
    // The dialog deletes itself when it is closed, so it has to be created with new and must not
    // be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);

    // The limit compares text, not numbers: '095' and '899' come before '900' and are listed,
    // '900' and '95' are not. The second condition lets every code pass for ALL, otherwise just
    // the codes in the list.
    MsAnbar.SetSQL(QStringLiteral("SELECT A_Code, A_Name FROM dbo.AnbarID WHERE A_Code < '900' AND "
                                  "(upper(btrim(:Vis)) = 'ALL' OR A_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
                                  "ORDER BY A_Code"));
    MsGuys.SetSQL(QStringLiteral("SELECT g.Guy_Code, g.G_Name FROM dbo.Guys g "
                                 "WHERE dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), g.Guy_Code) ORDER BY g.Guy_Code"));
    // One statement serves two lists; %1 takes the AutoCode column that holds the parent account.
    // Only accounts directly under that parent are offered, from level 2 on, that have no child
    // and cannot get one, so that a default always points to a final account.
    const QString leaves = QStringLiteral(
        "SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name FROM dbo.Accounting_Code a "
        "WHERE a.Acc_Level >= 2 AND NOT a.Has_Child AND NOT a.Can_Child "
        "AND a.P_Code = (SELECT %1 FROM dbo.AutoCode ORDER BY R_ID LIMIT 1) "
        "AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), a.Acc_Code) ORDER BY a.Acc_Code");
    MsSandoghAcc.SetSQL(leaves.arg(QStringLiteral("Acc_Sandogh")));
    MsCheqeAcc.SetSQL(leaves.arg(QStringLiteral("Acc_AsnadDaryafty")));
    // The left join keeps boxes that belong to no bank and turns the match into IsBank, which
    // EditCash uses to decide whether a card terminal comes into question.
    MsCashSandogh.SetSQL(QStringLiteral("SELECT c.Cs_RowID, c.Cs_AccCode, c.Cs_Alias, c.Cs_IsActive, "
                                        "b.B_Code IS NOT NULL AS IsBank FROM dbo.CashSandogh c "
                                        "LEFT JOIN dbo.Bank b ON b.B_Acc_Code = c.Cs_AccCode ORDER BY c.Cs_RowID"));
    // Banks whose account is already a store cash box are left out, as are banks without an
    // account. The list therefore goes out of date with every box added, and NewCash opens it anew
    // each time.
    MsBank.SetSQL(QStringLiteral(
        "SELECT b.B_Code, b.B_Name, b.B_Acc_Code FROM dbo.Bank b WHERE b.B_Acc_Code IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM dbo.CashSandogh c WHERE c.Cs_AccCode = b.B_Acc_Code) "
        "AND (upper(btrim(:Vis)) = 'ALL' OR b.B_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
        "ORDER BY b.B_Code"));
    // The same rule for the cash desks: an account is needed, and it may not be in the list of
    // boxes yet.
    MsSandogh.SetSQL(QStringLiteral(
        "SELECT s.S_Code, s.S_Name, s.S_Acc_Code FROM dbo.Sandogh s WHERE s.S_Acc_Code IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM dbo.CashSandogh c WHERE c.Cs_AccCode = s.S_Acc_Code) "
        "AND (upper(btrim(:Vis)) = 'ALL' OR s.S_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
        "ORDER BY s.S_Code"));

    auto* root = new QVBoxLayout(this);
    PageControl1 = ui::Named(new QTabWidget(this), "PageControl1");
    PageControl1->setUsesScrollButtons(false);  // every page's tab in sight
    buildInvoicePage();
    buildPrintPage();
    buildFeaturesPage();
    // The cash page is no settings page: it has no entry in optionsForm, which is why its caption
    // is written out below while the others are looked up.
    Tb_CashSandogh = buildCashPage();
    buildBabPages();
    for (QWidget* p : {Tb_FactorOption, Tb_PrintOption, Tb_Emkanat})
        PageControl1->addTab(p, optionsForm().Page(p->objectName())->caption);
    PageControl1->addTab(Tb_CashSandogh, QStringLiteral("انتخاب صندوق هاي فروشگاه"));
    for (QWidget* p : {TB_BAB_OPtions, Tb_BABFactor})
        PageControl1->addTab(p, optionsForm().Page(p->objectName())->caption);
    root->addWidget(PageControl1, 1);
    B_Close = Button(this, QStringLiteral("بازگشت    Esc"), "B_Close");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(B_Close);
    root->addLayout(bottom);
    connect(B_Close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the tabs are added: a tab control makes its first page current by itself,
    // and that signal would load the page before the lookup queries are open.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
    // The pages scroll where the screen is smaller than the tallest of them.
    ui::FitOnScreen(*this);
}

TFOption_Ravudu::~TFOption_Ravudu() = default;

// The name must be one of the pages in optionsForm. The page is made without a parent and gets one
// when it is added to the tab control.
TSettingsPage* TFOption_Ravudu::settingsPage(const char* name) { return new TSettingsPage(optionsForm(), QString::fromLatin1(name)); }

// ---------------------------------------------------------------------------------------
// The pages and their rules

void TFOption_Ravudu::buildInvoicePage()
{
    // The boxes are made by the page; the members only point to them, found by column name. They
    // stay owned by the page.
    TSettingsPage* page = settingsPage("Tb_FactorOption");
    Tb_FactorOption = page;
    Lk_Anbar = page->Box<ui::LookupBox>(u"A_DefCode");
    Lk_Guys = page->Box<ui::LookupBox>(u"SC_DefCode");
    Lk_Sandogh = page->Box<ui::LookupBox>(u"S_DefCode");
    Lk_Cheqe = page->Box<ui::LookupBox>(u"CH_DefCode");
    ListOf(Lk_Anbar, MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"));
    ListOf(Lk_Guys, MsGuys, QStringLiteral("Guy_Code"), QStringLiteral("G_Name"));
    ListOf(Lk_Sandogh, MsSandoghAcc, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"));
    ListOf(Lk_Cheqe, MsCheqeAcc, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"));
    Ch_CSA_SCode = page->Box<QCheckBox>(u"CSA_SCode");
    // The tick has no caption and is not shown, yet it remains a field of the page, and Cancel
    // reads it again together with the lookups.
    Ch_CSA_SCode->hide();
    Rg_BuyerKind = page->Box<ui::RadioGroup>(u"BuyerKind_DefShow");
    // Cancel reads the lookups again; the buyer list keeps what it shows.
    page->Rules.cancel = [](TSettingsPage& p) {
        p.Load({QStringLiteral("A_DefCode"), QStringLiteral("SC_DefCode"), QStringLiteral("S_DefCode"),
                QStringLiteral("CH_DefCode"), QStringLiteral("CSA_SCode")});
    };
    // The invoice, print and features pages share this step after a save; the two barcode pages
    // have their own.
    page->Rules.saved = [this](TSettingsPage&) { saved(); };
}

// The page makes the boxes and groups them by place; this method moves the three copies into tabs
// of their own, links each tick to the parts it governs and sets the rules for checking, storing
// and loading.
void TFOption_Ravudu::buildPrintPage()
{
    TSettingsPage* page = settingsPage("Tb_PrintOption");
    Tb_PrintOption = page;
    E_TopMotto = page->Box<QLineEdit>(u"Top_Motto");
    E_BottomMotto = page->Box<QLineEdit>(u"Bottom_Motto");
    PcCopies = ui::Named(new QTabWidget, "PcCopies");
    // This has to come before the loop: the new tab control takes the position of the first copy's
    // place, and the loop then moves that very place into the tab control.
    page->PutInPlaceOf(page->Place(QStringLiteral("Tb_Copy1")), PcCopies);
    // The names are those installed on this computer. The box is a typed list, so a printer known
    // only elsewhere can still be entered by name.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const char* active[] = {"Fp1_IsAvtive", "Fp2_IsActive", "Fp3_IsAvtive"};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        QWidget* tab = page->Place(QStringLiteral("Tb_Copy") + n);
        PcCopies->addTab(tab, QStringLiteral("نسخه %1").arg(i + 1));
        Ch_Fp[i] = page->Box<QCheckBox>(QString::fromLatin1(active[i]));
        E_FpFile[i] = page->Box<QLineEdit>(QStringLiteral("Fp%1_FileName").arg(n));
        E_FpFile[i]->setLayoutDirection(Qt::LeftToRight);
        B_FpFile[i] = new QPushButton(QStringLiteral("..."));
        B_FpFile[i]->setObjectName(QStringLiteral("B_Fp%1File").arg(n));
        page->Beside(QStringLiteral("Fp%1_FileName").arg(n), B_FpFile[i]);
        Cb_FpPrinter[i] = page->Box<QComboBox>(QStringLiteral("Fp%1_PrinterName").arg(n));
        Cb_FpPrinter[i]->addItems(printers);
        // Adding items to an empty combo box selects the first one, which would look like a chosen
        // printer; -1 takes that back.
        Cb_FpPrinter[i]->setCurrentIndex(-1);
        Se_FpCount[i] = page->Box<QSpinBox>(QStringLiteral("Fp%1_NuOfPrint").arg(n));
        // The title and motto arrays hold the first two copies only, so the index must not reach 2
        // here.
        if (i < 2) {
            Ch_PrintTitle[i] = page->Box<QCheckBox>(QStringLiteral("Fp%1_PrintTitle").arg(n));
            Ch_MtTop[i] = page->Box<QCheckBox>(QStringLiteral("Fp%1_MT_Top").arg(n));
            Ch_MtBottom[i] = page->Box<QCheckBox>(QStringLiteral("Fp%1_MT_Bottom").arg(n));
        }
        // The index is captured by value; a reference to the loop variable would be dead by the
        // time the box is clicked.
        connect(Ch_Fp[i], &QCheckBox::toggled, this, [this, i] { copyToggled(i); });
        connect(B_FpFile[i], &QPushButton::clicked, this, [this, i] {
            // A cancelled file dialog gives an empty name, and the report already entered then
            // stays.
            if (const QString name = PickReportFileName(this); !name.isEmpty())
                E_FpFile[i]->setText(name);
        });
        // Insert in a report field opens the file dialog.
        ui::OnKey(E_FpFile[i], Qt::Key_Insert, [this, i] {
            // The key goes through the button, so it does nothing while the copy is unticked and
            // the button disabled.
            if (B_FpFile[i]->isEnabled())
                B_FpFile[i]->click();
        });
    }
    Rg_PrinterOutput = page->Box<ui::RadioGroup>(u"PrinterOutput");
    Ch_Display = page->Box<QCheckBox>(u"DisplayIsActive");
    Cb_DisplayPort = page->Box<QComboBox>(u"DisplayPortName");
    E_DisplayText = page->Box<QLineEdit>(u"CoEnNameDispaly");
    Ch_Balance = page->Box<QCheckBox>(u"BalanceIsConnect");
    E_BalancePort = page->Box<QLineEdit>(u"BalancePortName");
    connect(Ch_Display, &QCheckBox::toggled, this, [this] { displayToggled(); });
    connect(Ch_Balance, &QCheckBox::toggled, this, [this] { balanceToggled(); });
    // The boxes start unticked and send no toggled signal for that, so the dependent fields are
    // disabled here by hand for the time before the first load.
    for (int i = 0; i < 3; ++i)
        copyToggled(i);
    displayToggled();
    balanceToggled();

    // A false result stops the save; printChecked has by then told the reason and set the focus.
    page->Rules.check = [this](TSettingsPage&) { return printChecked(); };
    // No print output chosen keeps the stored one; an unticked display keeps its text.
    page->Rules.store = [this](TSettingsPage& p) {
        TRecord& v = p.Values(QStringLiteral("Options_Ravudu"));
        if (v.Value(u"PrinterOutput").isNull())
            v.Set(QStringLiteral("PrinterOutput"), p.Loaded(u"PrinterOutput"));
        // displayToggled empties the text when the tick is removed. Without putting the loaded
        // value back into the record, saving with the display switched off would wipe the stored
        // text.
        if (!Ch_Display->isChecked())
            v.Set(QStringLiteral("CoEnNameDispaly"), p.Loaded(u"CoEnNameDispaly"));
    };
    // An unticked copy shows its report, printer and count as stored, off, and none of its
    // title and motto ticks.
    page->Rules.loaded = [this](TSettingsPage&) {
        // copyEnabled is used and not copyToggled, because the latter would clear the report,
        // printer and count that were just loaded.
        for (int i = 0; i < 3; ++i) {
            copyEnabled(i);
            if (i < 2 && !Ch_Fp[i]->isChecked())
                for (QCheckBox* c : {Ch_PrintTitle[i], Ch_MtTop[i], Ch_MtBottom[i]})
                    c->setChecked(false);
        }
        // A box whose state did not change in the load sends no signal, so the fields that hang on
        // these two ticks are brought into line here each time.
        displayToggled();
        balanceToggled();
    };
    page->Rules.saved = [this](TSettingsPage&) { saved(); };
}

// Most of this page works from its field descriptions alone. What is added by hand is the range of
// the first invoice number and one column that is derived from the chosen rounding.
void TFOption_Ravudu::buildFeaturesPage()
{
    TSettingsPage* page = settingsPage("Tb_Emkanat");
    Tb_Emkanat = page;
    E_FirstNumber = page->Box<QLineEdit>(u"NuRavuduDailyRefrence");
    Ch_CalcTax = page->Box<QCheckBox>(u"CalcTaxIsEnable");
    Ch_Messenger = page->Box<QCheckBox>(u"IsMessengerActiveInRavudu");
    Ch_MarketMan = page->Box<QCheckBox>(u"IsMarketManActiveInRavudu");
    Ch_RepeatBarcode = page->Box<QCheckBox>(u"ActOnRepeatBarcode");
    Ch_AlertMojodi = page->Box<QCheckBox>(u"RPBarcode_AlertOnMojodi");
    Ch_AlertPrice = page->Box<QCheckBox>(u"RPBarcode_AlertOnPrice");
    Rg_NotFound = page->Box<ui::RadioGroup>(u"RP_SingleErrorOnNotFindBarcode");
    Rg_Touch = page->Box<ui::RadioGroup>(u"IsVisibleTouchOnRavudu");
    Rg_Credit = page->Box<ui::RadioGroup>(u"R_ActionOnIllegalCreadit");
    Rg_RndValue = page->Box<ui::RadioGroup>(u"AutoTakhfifRndValue");
    Rg_RndKind = page->Box<ui::RadioGroup>(u"AutoTakhfifRndKind");
    page->Rules.check = [this](TSettingsPage&) {
        bool ok = false;
        // Empty or non-numeric text leaves ok false and is refused like a number out of range.
        // Both ends count as valid: 0 and 1000000 pass, while 1000001 is refused although it has
        // no more than seven digits.
        const qlonglong first = E_FirstNumber->text().trimmed().toLongLong(&ok);
        if (ok && first >= 0 && first <= 1000000)
            return true;
        ShowMsg(kMsgFirstNumber);
        E_FirstNumber->setFocus();
        return false;
    };
    // The discount is rounded exactly when a rounding is chosen.
    page->Rules.store = [](TSettingsPage& p) {
        TRecord& v = p.Values(QStringLiteral("Options_Ravudu"));
        // The column has no box of its own, so it is filled from the rounding choice before the
        // write: choice 0 gives false, choice 3 gives true. With nothing chosen toInt yields 0,
        // and so false.
        v.Set(QStringLiteral("RndAfterCalcAutoTakhfif"), v.Value(u"AutoTakhfifRndValue").toInt() != 0);
    };
    page->Rules.cancel = [](TSettingsPage&) {};  // the page keeps what it shows
    page->Rules.saved = [this](TSettingsPage&) { saved(); };
}

// Sets up both barcode pages. They save separately and each refreshes its own part of the options
// held in FDM2, so neither uses saved().
void TFOption_Ravudu::buildBabPages()
{
    TSettingsPage* bab = settingsPage("TB_BAB_OPtions");
    TB_BAB_OPtions = bab;
    Ch_BabActive = bab->Box<QCheckBox>(u"BAB_IsActive");
    Panel_BAB = bab->Place(QStringLiteral("Panel_BAB"));
    Ch_BabDecimalChar = bab->Box<QCheckBox>(u"BAB_WeightHaveDecimalChar");
    Ch_BabPriceIsRial = bab->Box<QCheckBox>(u"BAB_KPriceIsRial");
    Ch_BabSumPrice = bab->Box<QCheckBox>(u"BAB_HaveSumPrice");
    Ch_BabDiscount = bab->Box<QCheckBox>(u"BAB_HaveDiscountPrice");
    Ch_BabTax = bab->Box<QCheckBox>(u"BAB_HaveTaxPrice");
    // The active box enables the layout's fields; unticked, the save still writes them.
    connect(Ch_BabActive, &QCheckBox::toggled, Panel_BAB, &QWidget::setEnabled);
    // The tick starts off and sends no signal for it, so the panel is disabled by hand until a
    // load says otherwise.
    Panel_BAB->setEnabled(false);
    // Enter in the layout's last field saves.
    ui::OnEnterKey(bab->Box(u"BAB_TaxPriceSP"), [bab] { bab->Save(); });
    // The message and the refresh come after the write: a refresh that fails leaves the saved
    // layout in the database and only the copy in memory behind.
    bab->Rules.saved = [](TSettingsPage&) {
        ShowMsg(kLayoutSaved);
        TryDatabase(kWho, QString(), [] { FDM2->RefreshOptionBAB(); });
    };
    // Set directly from the tick, since toggled is not sent when the loaded state equals the one
    // already shown.
    bab->Rules.loaded = [this](TSettingsPage&) { Panel_BAB->setEnabled(Ch_BabActive->isChecked()); };

    TSettingsPage* babt = settingsPage("Tb_BABFactor");
    Tb_BABFactor = babt;
    Ch_BabtActive = babt->Box<QCheckBox>(u"BABT_IsActive");
    Cb_ScopKind = babt->Box<QComboBox>(u"BABT_ScopKind");
    // The scale kind is fixed in three steps: the box cannot be used, every load shows its first
    // item, and every store writes "RD". A different value in the database is therefore hidden on
    // load and replaced by the next save.
    Cb_ScopKind->setEnabled(false);
    babt->Rules.loaded = [this](TSettingsPage&) { Cb_ScopKind->setCurrentIndex(0); };
    babt->Rules.store = [](TSettingsPage& p) {
        p.Values(QStringLiteral("Options_TScope")).Set(QStringLiteral("BABT_ScopKind"), QStringLiteral("RD"));
    };
    babt->Rules.saved = [](TSettingsPage&) {
        // The second sentence tells that cashiers have to leave the sales system and enter again
        // before the changed layout reaches them.
        ShowMsg(kLayoutSaved + QStringLiteral("\r\n") + kLayoutSavedCashiers);
        TryDatabase(kWho, QString(), [] { FDM2->RefreshOPtionBABFactor(); });
    };
}

// Gives access to a layout number by its column, on whichever of the two barcode pages it stands.
// A column that is on neither page, or whose box is not a number, gives null, so the caller has to
// check.
QSpinBox* TFOption_Ravudu::Number(const QString& column) const
{
    for (QWidget* p : {TB_BAB_OPtions, Tb_BABFactor})
        if (auto* s = qobject_cast<TSettingsPage*>(p)->Box<QSpinBox>(column))
            return s;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Opening and loading

void TFOption_Ravudu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event also comes when the dialog is shown again; the queries are opened and the first
    // tab is chosen only once.
    if (shown_)
        return;
    // Set before the database work, so that a failure there is not repeated by the next show
    // event.
    shown_ = true;
    TryDatabase(kWho, QString(), [&] {
        // The warehouse list goes through VisibleOrAll because its SQL compares with ALL. The
        // customer and account lists are passed as they are, since dbo.UserGuyList and
        // dbo.UserAccList interpret them.
        BindParams(MsAnbar, {{QStringLiteral("Vis"), VisibleOrAll(Session().VisAnbar)}});
        MsAnbar.Open();
        BindParams(MsGuys, {{QStringLiteral("ViGuys"), Session().VisGuys}});
        MsGuys.Open();
        for (db::Query* q : {&MsSandoghAcc, &MsCheqeAcc}) {
            BindParams(*q, {{QStringLiteral("ViAcc"), Session().VisAcc}});
            q->Open();
        }
    });
    // The boxes take in their lists before pageChanged loads the stored codes, so that a code can
    // be shown by its name.
    for (ui::LookupBox* b : {Lk_Anbar, Lk_Guys, Lk_Sandogh, Lk_Cheqe})
        b->Reload();
    PageControl1->setCurrentWidget(Tb_FactorOption);
    // Called by hand, because choosing the tab that is already current sends no change signal and
    // the first page would stay unloaded.
    pageChanged();
}

// Runs at each change of tab and reads the entered tab from the database. Entries left unsaved on
// a tab are therefore replaced by the stored values on return to it.
void TFOption_Ravudu::pageChanged()
{
    QWidget* p = PageControl1->currentWidget();
    if (p == Tb_CashSandogh)
        readCash();
    else if (auto* page = qobject_cast<TSettingsPage*>(p))
        page->Load();
}

// ---------------------------------------------------------------------------------------
// The print page's controls

void TFOption_Ravudu::copyEnabled(int i)
{
    // Only switches the copy's parts on or off and leaves their contents alone. The rule after a
    // load depends on that: it shows an unticked copy's stored report, printer and count greyed
    // out.
    const bool on = Ch_Fp[i]->isChecked();
    QList<QWidget*> parts{E_FpFile[i], B_FpFile[i], Cb_FpPrinter[i], Se_FpCount[i]};
    if (i < 2)
        parts << Ch_PrintTitle[i] << Ch_MtTop[i] << Ch_MtBottom[i];
    for (QWidget* w : parts)
        w->setEnabled(on);
}

// Answers a click on a copy's tick. Ticking only enables the parts; unticking also empties them,
// so a copy ticked again starts with no report, no printer and count 0, and printChecked asks for
// each of them before a save.
void TFOption_Ravudu::copyToggled(int i)
{
    copyEnabled(i);
    if (Ch_Fp[i]->isChecked())
        return;
    E_FpFile[i]->clear();
    Cb_FpPrinter[i]->setCurrentIndex(-1);
    // Index -1 alone does not remove a name that was typed and is not in the list, so the text is
    // cleared separately.
    Cb_FpPrinter[i]->setCurrentText(QString());
    Se_FpCount[i]->setValue(0);
    if (i < 2) {
        Ch_PrintTitle[i]->setChecked(false);
        Ch_MtTop[i]->setChecked(false);
        Ch_MtBottom[i]->setChecked(false);
    }
}

// Unticking clears the port and the text on screen. The text is not lost by that: the page's store
// rule writes the loaded one back.
void TFOption_Ravudu::displayToggled()
{
    const bool on = Ch_Display->isChecked();
    Cb_DisplayPort->setEnabled(on);
    E_DisplayText->setEnabled(on);
    if (!on) {
        Cb_DisplayPort->setCurrentIndex(-1);
        E_DisplayText->clear();
    }
}

// The same pairing for the scale: its port can be entered only while the tick is on, and is
// emptied when it goes off.
void TFOption_Ravudu::balanceToggled()
{
    const bool on = Ch_Balance->isChecked();
    E_BalancePort->setEnabled(on);
    if (!on)
        E_BalancePort->clear();
}

void TFOption_Ravudu::portKindChanged()
{
    // Kind "L" is the network, where the address is an IP; any other kind is taken as a serial
    // port. Only the caption changes, and the text already typed stays.
    L_PosAddr->setText(Cb_PortKind->currentData().toString() == u"L" ? ui::RightToLeft(QStringLiteral("IP دستگاه:"))
                                                                    : QStringLiteral("پورت ارتباط :"));
}

// ---------------------------------------------------------------------------------------
// Saving

void TFOption_Ravudu::saved()
{
    // The options kept in FDM_Ravudu are read anew, so this station works with them at once. That
    // module need not exist, hence the test; the confirmation is shown in either case.
    TryDatabase(kWho, QString(), [] {
        if (FDM_Ravudu)
            FDM_Ravudu->GetRavuduOption();
    });
    ShowMsg(RavuduOptionsSavedText(Installation().InstallRole == TInstallRole::NetworkServer));
}

// The print page's checks, in order, each on its box (a copy's on its tab).
bool TFOption_Ravudu::printChecked()
{
    // Tells the reason, leads the user to the box and always returns false, so that a check can
    // simply return its result. The copy's tab is opened first, as a box on a hidden tab could not
    // be seen with the focus; -1 stands for a box outside the copies. A combo box also drops its
    // list down.
    auto refuse = [this](QWidget* box, const QString& text, int copy = -1) {
        if (copy >= 0)
            PcCopies->setCurrentIndex(copy);
        ShowMsg(text);
        box->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(box))
            c->showPopup();
        return false;
    };
    // Only ticked copies are checked, and the first gap ends the whole check. With copy 1 off and
    // copy 2 ticked without a printer, the second tab opens and its printer list drops down.
    for (int i = 0; i < 3; ++i) {
        if (!Ch_Fp[i]->isChecked())
            continue;
        if (Trimmed(E_FpFile[i]).isEmpty())
            return refuse(E_FpFile[i], QStringLiteral("نام گزارش را مشخص نمائيد."), i);
        if (Cb_FpPrinter[i]->currentText().trimmed().isEmpty())
            return refuse(Cb_FpPrinter[i], QStringLiteral("چاپگر مورد نظر را انتخاب نمائيد."), i);
        if (Se_FpCount[i]->value() == 0)
            return refuse(Se_FpCount[i], i == 0 ? QStringLiteral("تعداد چاپ را مشخص نمائيد.")
                                                : QStringLiteral("تعداد چاپ را مشخص نمائيذ."),
                          i);
    }
    // One motto text serves both copies, so a single tick on either of them makes it compulsory.
    // Unticked copies cannot ask for it, because their motto ticks are cleared on unticking and
    // after a load.
    if ((Ch_MtTop[0]->isChecked() || Ch_MtTop[1]->isChecked()) && Trimmed(E_TopMotto).isEmpty())
        return refuse(E_TopMotto, QStringLiteral("شعار بالاي صفحه را وارد نمائيد."));
    if ((Ch_MtBottom[0]->isChecked() || Ch_MtBottom[1]->isChecked()) && Trimmed(E_BottomMotto).isEmpty())
        return refuse(E_BottomMotto, QStringLiteral("شعار پائين صفحه را وارد نمائيد."));
    // A switched-off device is not checked; its fields are empty then anyway.
    if (Ch_Display->isChecked() && Cb_DisplayPort->currentText().trimmed().isEmpty())
        return refuse(Cb_DisplayPort, QStringLiteral("نام پورت نمايشگر را وارد نمائيد."));
    if (Ch_Balance->isChecked() && Trimmed(E_BalancePort).isEmpty())
        return refuse(E_BalancePort, QStringLiteral("نام پورت ترازو را وارد نمائيد."));
    return true;
}

// Saves the current tab only; changes on other tabs are not included. On the cash page the cast
// gives null and nothing happens, as that page writes its changes at once.
void TFOption_Ravudu::Apply()
{
    if (auto* page = qobject_cast<TSettingsPage*>(PageControl1->currentWidget()))
        page->Save();
}

// Takes back the current tab only. What that means is up to the page's cancel rule: the invoice
// page reads some fields again, the features page keeps what it shows.
void TFOption_Ravudu::Cancel()
{
    if (auto* page = qobject_cast<TSettingsPage*>(PageControl1->currentWidget()))
        page->Cancel();
}

// ---------------------------------------------------------------------------------------
// The store cash boxes

QWidget* TFOption_Ravudu::buildCashPage()
{
    // Builds the list of cash boxes with its three buttons, and below it the hidden panel from
    // which a bank or a cash desk is chosen as a new box. The page is returned without a parent
    // and gets one as a tab.
    auto* page = ui::Named(new QWidget, "Tb_CashSandogh");
    auto* l = new QVBoxLayout(page);
    auto* commands = new QHBoxLayout;
    B_New = Button(page, QStringLiteral("F2 = اضافه "), "B_New");
    B_Delete = Button(page, QStringLiteral("F3 = حذف"), "B_Delete");
    B_Edit = Button(page, QStringLiteral(" F4 = اصلاح "), "B_Edit");
    for (QPushButton* b : {B_New, B_Delete, B_Edit})
        commands->addWidget(b);
    commands->addStretch(1);
    l->addLayout(commands);
    GridCash = ui::Named(new grid::GridView(page), "GridCash");
    GridCash->SetColumns({{QStringLiteral("Cs_IsActive"), QStringLiteral("فعال ؟"), 50},
                          {QStringLiteral("Cs_Alias"), QStringLiteral("نام مستعار صندوق"), 220},
                          {QStringLiteral("Cs_AccCode"), QStringLiteral("کد حسابداري"), 120}});
    // Grid and commands share one query: the row selected in the grid is the current row that
    // EditCash and DeleteCash read.
    GridCash->SetDataSet(&MsCashSandogh);
    l->addWidget(GridCash, 1);
    connect(B_New, &QPushButton::clicked, this, &TFOption_Ravudu::NewCash);
    connect(B_Delete, &QPushButton::clicked, this, &TFOption_Ravudu::DeleteCash);
    connect(B_Edit, &QPushButton::clicked, this, &TFOption_Ravudu::EditCash);

    // The selection panel, over the list while it is open.
    PanelSelect = ui::Named(new QWidget(page), "PanelSelect");
    auto* pl = new QVBoxLayout(PanelSelect);
    pl->addWidget(new QLabel(QStringLiteral("انتخاب حساب به عنوان صندوق فروشگاه"), PanelSelect));
    PcSelect = ui::Named(new QTabWidget(PanelSelect), "PcSelect");
    // Builds one tab of the panel, used for the banks and again for the cash desks. The widget
    // pointers are passed by reference, so each call fills the dialog's own members; the rest says
    // which query and columns the tab shows.
    auto tab = [&](QWidget*& t, const char* name, grid::GridView*& g, const char* gridName, db::Query& q,
                   const QString& nameField, const QString& nameCaption, const QString& codeField,
                   const QString& codeCaption, QLineEdit*& alias, const char* aliasName, ui::RadioGroup*& active,
                   const char* activeName) {
        t = ui::Named(new QWidget, name);
        auto* tl = new QVBoxLayout(t);
        g = ui::Named(new grid::GridView(t), gridName);
        g->SetColumns({{nameField, nameCaption, 200}, {codeField, codeCaption, 80}});
        g->SetDataSet(&q);
        tl->addWidget(g, 1);
        auto* f = new QFormLayout;
        alias = ui::Named(new QLineEdit(t), aliasName);
        alias->setMaxLength(50);
        f->addRow(QStringLiteral("نام مستعار :"), alias);
        active = ui::Named(new ui::RadioGroup(QStringLiteral("  قابل انتخاب در دريافت وجه  "),
                                              {QStringLiteral("فعال جهت انتخاب"), QStringLiteral("غير فعال جهت انتخاب")},
                                              t),
                           activeName);
        // A new box is offered as active; SaveSelection counts only the second item, index 1, as
        // inactive.
        active->SetItemIndex(0);
        f->addRow(active);
        tl->addLayout(f);
        // The alias follows the selected row's name, so moving to another row replaces an alias
        // typed before. The lambda outlives this call: it keeps the pointer and the field name as
        // copies, and refers to the query, which is a member of the dialog.
        q.AfterScroll = [&q, alias, nameField](db::DataSet&) {
            if (q.Active() && !q.IsEmpty())
                alias->setText(q.FieldByName(nameField).AsString());
        };
        // A double click on a row is a shortcut for saving it, with the same checks as the button.
        connect(g, &QAbstractItemView::doubleClicked, this, &TFOption_Ravudu::SaveSelection);
        return tl;
    };
    tab(Tb_SelectBank, "Tb_SelectBank", GridBank, "GridBank", MsBank, QStringLiteral("B_Name"), QStringLiteral("نام بانک"),
        QStringLiteral("B_Code"), QStringLiteral("کد بانک"), E_BankAlias, "E_BankAlias", Rg_BankActive, "Rg_BankActive");
    // The cast relies on the helper above having given the tab a QVBoxLayout. The terminal's
    // fields are appended to it, and so exist on the bank tab only.
    QVBoxLayout* bankLayout = static_cast<QVBoxLayout*>(Tb_SelectBank->layout());
    tab(Tb_SelectSandogh, "Tb_SelectSandogh", GridSandogh, "GridSandogh", MsSandogh, QStringLiteral("S_Name"),
        QStringLiteral("نام صندوق"), QStringLiteral("S_Code"), QStringLiteral("کد صندوق"), E_SandoghAlias,
        "E_SandoghAlias", Rg_SandoghActive, "Rg_SandoghActive");
    // The bank tab's card terminal.
    auto* pos = new QFormLayout;
    Ch_Pos = ui::Named(new QCheckBox(QStringLiteral("متصل يه کارتخوان"), Tb_SelectBank), "Ch_Pos");
    Cb_PosKind = ui::Named(new QComboBox(Tb_SelectBank), "Cb_PosKind");
    // The caption is for the user; the two-letter code goes along as the item's data and is what
    // gets stored.
    for (const auto& [code, text] : kPosKinds)
        Cb_PosKind->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
    Cb_PortKind = ui::Named(new QComboBox(Tb_SelectBank), "Cb_PortKind");
    // "L" and "C" are the stored codes of the connection kind, and portKindChanged tests for "L"
    // to word the address caption.
    Cb_PortKind->addItem(QStringLiteral("شبکه"), QStringLiteral("L"));
    Cb_PortKind->addItem(QStringLiteral("پورت Com"), QStringLiteral("C"));
    L_PosAddr = ui::Named(new QLabel(Tb_SelectBank), "L_PosAddr");
    E_PosAddr = ui::Named(new QLineEdit(Tb_SelectBank), "E_PosAddr");
    E_PosAddr->setMaxLength(100);
    E_PosAddr->setLayoutDirection(Qt::LeftToRight);
    pos->addRow(Ch_Pos);
    pos->addRow(QStringLiteral("نوع دستگاه :"), Cb_PosKind);
    pos->addRow(QStringLiteral("نوع ارتباط :"), Cb_PortKind);
    pos->addRow(L_PosAddr, E_PosAddr);
    bankLayout->addLayout(pos);
    connect(Cb_PortKind, &QComboBox::currentIndexChanged, this, [this] { portKindChanged(); });
    // The items were added before the signal was connected, so the caption gets its first text
    // from this call.
    portKindChanged();
    PcSelect->addTab(Tb_SelectBank, QStringLiteral("Ctrl+1  انتخاب از بانک ها"));
    PcSelect->addTab(Tb_SelectSandogh, QStringLiteral("Ctrl+2   انتخاب از صندوق ها"));
    pl->addWidget(PcSelect, 1);
    auto* pb = new QHBoxLayout;
    B_SelectSave = Button(PanelSelect, QStringLiteral("ثبت   Ctrl+S"), "B_SelectSave");
    B_SelectClose = Button(PanelSelect, QStringLiteral("انصراف   Esc"), "B_SelectClose");
    pb->addWidget(B_SelectSave);
    pb->addWidget(B_SelectClose);
    pb->addStretch(1);
    pl->addLayout(pb);
    connect(B_SelectSave, &QPushButton::clicked, this, &TFOption_Ravudu::SaveSelection);
    connect(B_SelectClose, &QPushButton::clicked, this, &TFOption_Ravudu::CloseSelection);
    l->addWidget(PanelSelect, 2);
    // Hidden is also the state in which the list can be used: selecting() asks for the panel's
    // visibility.
    PanelSelect->hide();
    return page;
}

// Closing before opening makes the query run again, so that a box just added, changed or deleted
// shows up. Used when the tab is entered and after each successful operation.
void TFOption_Ravudu::readCash()
{
    TryDatabase(kWho, QString(), [&] {
        MsCashSandogh.Close();
        MsCashSandogh.Open();
    });
}

// The panel's visibility is the only record of the selection mode. There is no flag beside it that
// could disagree, so the panel must be shown and hidden only together with the locking done in
// NewCash and CloseSelection.
bool TFOption_Ravudu::selecting() const { return PanelSelect->isVisible(); }

void TFOption_Ravudu::NewCash()
{
    // Starting again while the panel is open would reread the lists and overwrite the alias
    // already typed.
    if (selecting())
        return;
    // Both lists are opened anew on every call, because they leave out accounts that have become
    // cash boxes since the last time.
    TryDatabase(kWho, QString(), [&] {
        MsBank.Close();
        BindParams(MsBank, {{QStringLiteral("Vis"), VisibleOrAll(Session().VisBank)}});
        MsBank.Open();
        MsSandogh.Close();
        BindParams(MsSandogh, {{QStringLiteral("Vis"), VisibleOrAll(Session().VisSandogh)}});
        MsSandogh.Open();
    });
    // While the panel is open the tabs, the list and its buttons are locked, so the user can
    // neither leave the page nor change a row behind the panel. CloseSelection releases exactly
    // these again.
    PageControl1->tabBar()->setEnabled(false);
    GridCash->setEnabled(false);
    for (QPushButton* b : {B_New, B_Edit, B_Delete})
        b->setEnabled(false);
    // Each tab's alias starts as its first row's name.
    for (auto [q, alias, field] : {std::tuple{&MsBank, E_BankAlias, u"B_Name"}, std::tuple{&MsSandogh, E_SandoghAlias, u"S_Name"}})
        alias->setText(q->Active() && !q->IsEmpty() ? q->FieldByName(field).AsString() : QString());
    // The panel has to be visible before its grid can take the focus, so showing comes first.
    PanelSelect->show();
    PcSelect->setCurrentWidget(Tb_SelectBank);
    GridBank->setFocus();
}

// Ends the selection after a save as well as after a cancel. It empties the aliases and the
// terminal's tick and address, so that nothing from this box is carried into the next one.
void TFOption_Ravudu::CloseSelection()
{
    E_BankAlias->clear();
    E_SandoghAlias->clear();
    Ch_Pos->setChecked(false);
    E_PosAddr->clear();
    Cb_PosKind->setCurrentIndex(0);
    PanelSelect->hide();
    PageControl1->tabBar()->setEnabled(true);
    GridCash->setEnabled(true);
    for (QPushButton* b : {B_New, B_Edit, B_Delete})
        b->setEnabled(true);
    // Comes last, because a disabled grid cannot take the focus.
    GridCash->setFocus();
}

void TFOption_Ravudu::SaveSelection()
{
    // Ctrl+S on the cash page leads here even with the panel closed, and then there is nothing to
    // save.
    if (!selecting())
        return;
    // The open tab decides whether a bank or a cash desk is saved; what was entered on the other
    // one is ignored.
    const bool bank = PcSelect->currentWidget() == Tb_SelectBank;
    db::Query& q = bank ? MsBank : MsSandogh;
    QLineEdit* alias = bank ? E_BankAlias : E_SandoghAlias;
    // An unopened query counts like an empty one, which also covers a list that could not be read
    // in NewCash.
    if (!q.Active() || q.IsEmpty()) {
        ShowMsg(kMsgNoRow);
        return;
    }
    if (Trimmed(alias).isEmpty()) {
        ShowMsg(kMsgAlias);
        alias->setFocus();
        return;
    }
    // The terminal belongs to the bank tab. A tick left there has no effect when the cash desk tab
    // is the one being saved.
    const bool pos = bank && Ch_Pos->isChecked();
    if (pos && Trimmed(E_PosAddr).isEmpty()) {
        ShowMsg(kMsgPosAddr);
        E_PosAddr->setFocus();
        return;
    }
    // The box is stored under the accounting code of the bank or cash desk, not under its own
    // code; the terminal step below finds the bank's row by the same value.
    const QString acc = q.FieldByName(bank ? u"B_Acc_Code" : u"S_Acc_Code").AsString();
    const TRecord rec{{QStringLiteral("Cs_AccCode"), acc},
                      {QStringLiteral("Cs_Alias"), alias->text()},
                      {QStringLiteral("Cs_IsActive"), (bank ? Rg_BankActive : Rg_SandoghActive)->ItemIndex() != 1}};
    // The box is created first; a bank with a terminal adds a second step that writes the
    // connection to the bank's row. One step or two, the chain counts as done only when the number
    // of completed steps matches.
    QList<TOpStep> steps{TOpStep{&kNewCashSandogh, rec}};
    if (pos)
        steps << TOpStep{&kSetBankTerminal,
                         {{QStringLiteral("B_Acc_Code"), acc},
                          {QStringLiteral("TB_IsPos2PCActive"), true},
                          {QStringLiteral("TB_Pos2PcKind"), Cb_PosKind->currentData().toString()},
                          {QStringLiteral("TB_Pos2PCPortKind"), Cb_PortKind->currentData().toString()},
                          {QStringLiteral("TB_Pos2PCAddr"), Trimmed(E_PosAddr)}}};
    // On a failure the panel stays open with everything typed, so the user can correct it and save
    // again.
    if (!ChainDone(RunOperationChain(steps, kWho), steps.size()))
        return;
    readCash();
    CloseSelection();
}

void TFOption_Ravudu::EditCash()
{
    // F4 arrives here whatever the state of the list, so the open panel and the missing row are
    // turned away before a field is read.
    if (selecting() || !MsCashSandogh.Active() || MsCashSandogh.IsEmpty())
        return;
    const int id = MsCashSandogh.FieldByName(u"Cs_RowID").AsInteger();
    const QString acc = MsCashSandogh.FieldByName(u"Cs_AccCode").AsString();
    // A bank account exactly when a bank's row holds the account.
    const bool bank = MsCashSandogh.FieldByName(u"IsBank").AsBoolean();
    // This record is both input and output: AskPosCash shows its values, and what is read from it
    // afterwards are the user's.
    TRecord cash{{QStringLiteral("Cs_Alias"), MsCashSandogh.FieldByName(u"Cs_Alias").AsString()},
                 {QStringLiteral("Cs_IsActive"), MsCashSandogh.FieldByName(u"Cs_IsActive").AsBoolean()}};
    if (bank) {
        TryDatabase(kWho, QString(), [&] {
            // The terminal's settings are kept with the bank and not with the box, so they are
            // fetched by account code. The fixed order with LIMIT 1 picks the same bank each time.
            const db::Result r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT TB_IsPos2PCActive, TB_Pos2PcKind, TB_Pos2PCPortKind, TB_Pos2PCAddr FROM dbo.Bank "
                               "WHERE B_Acc_Code = $1 ORDER BY B_Code LIMIT 1"),
                {acc});
            if (r.rows.isEmpty())
                return;
            const QVariantList& v = r.rows.first();
            cash.Set(QStringLiteral("TB_IsPos2PCActive"), v.at(0).toBool());
            cash.Set(QStringLiteral("TB_Pos2PcKind"), v.at(1).toString());
            cash.Set(QStringLiteral("TB_Pos2PCPortKind"), v.at(2).toString());
            cash.Set(QStringLiteral("TB_Pos2PCAddr"), v.at(3).toString());
        });
    }
    // A cancelled dialog ends the method before anything is written.
    if (!AskPosCash(this, bank, cash))
        return;
    // Only the alias and the active state are sent along with the key, since the account of an
    // existing box does not change.
    const TRecord edited{{QStringLiteral("Cs_RowID"), id},
                         {QStringLiteral("Cs_Alias"), cash.Value(u"Cs_Alias").toString().trimmed()},
                         {QStringLiteral("Cs_IsActive"), cash.Value(u"Cs_IsActive").toBool()}};
    QList<TOpStep> steps{TOpStep{&kEditCashSandogh, edited}};
    if (bank) {
        // Switching the terminal off also empties its kind, connection and address. A bank set to
        // "C" with a port is written with the tick off and three empty texts, which the operation
        // declares as OrNull.
        const bool on = cash.Value(u"TB_IsPos2PCActive").toBool();
        steps << TOpStep{&kSetBankTerminal,
                         {{QStringLiteral("B_Acc_Code"), acc},
                          {QStringLiteral("TB_IsPos2PCActive"), on},
                          {QStringLiteral("TB_Pos2PcKind"), on ? cash.Value(u"TB_Pos2PcKind").toString() : QString()},
                          {QStringLiteral("TB_Pos2PCPortKind"), on ? cash.Value(u"TB_Pos2PCPortKind").toString() : QString()},
                          {QStringLiteral("TB_Pos2PCAddr"), on ? cash.Value(u"TB_Pos2PCAddr").toString().trimmed() : QString()}}};
    }
    // The confirmation and the new reading follow only when every step is done: one step for a
    // cash desk, two for a bank.
    if (!ChainDone(RunOperationChain(steps, kWho), steps.size()))
        return;
    ShowMsg(kMsgCashEdited);
    readCash();
}

void TFOption_Ravudu::DeleteCash()
{
    if (selecting() || !MsCashSandogh.Active() || MsCashSandogh.IsEmpty())
        return;
    // Any answer but yes, closing the question included, keeps the box.
    if (AskMsg(kAskDelete, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const TRecord rec{{QStringLiteral("Cs_RowID"), MsCashSandogh.FieldByName(u"Cs_RowID").AsInteger()}};
    // The list is read again only after a successful delete. A refusal, such as a box in use, has
    // its text among the operation's outcomes.
    if (RunOperation(kDelCashSandogh, rec, kWho).Ok())
        readCash();
}

// ---------------------------------------------------------------------------------------
// Keys

void TFOption_Ravudu::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool cash = PageControl1->currentWidget() == Tb_CashSandogh;
    if (e->key() == Qt::Key_Escape) {
        // Esc closes one level at a time: first the open panel, and the dialog only at the next
        // press. QDialog's own handling would close everything at once.
        if (cash && selecting())
            CloseSelection();
        else
            reject();
        return;
    }
    // The same key saves the panel's selection on the cash page and the current settings page
    // elsewhere.
    if (ctrl && e->key() == Qt::Key_S) {
        if (cash)
            SaveSelection();
        else
            Apply();
        return;
    }
    if (ctrl && e->key() == Qt::Key_Z) {
        // The cash page has no pending changes to take back, so the key is consumed there without
        // effect.
        if (!cash)
            Cancel();
        return;
    }
    // Ctrl+1 and Ctrl+2 change the panel's tab and have a meaning only while it is open.
    if (cash && selecting() && ctrl && (e->key() == Qt::Key_1 || e->key() == Qt::Key_2)) {
        PcSelect->setCurrentWidget(e->key() == Qt::Key_1 ? Tb_SelectBank : Tb_SelectSandogh);
        return;
    }
    // Enter on the cash boxes' page presses the button that has the focus, or moves on
    // (the settings pages do the same themselves).
    if (ui::EnterPressesFocusedButton(e, this)) {
        // With a button in focus the key has already pressed it, and moving on would take the
        // focus from what the button opened. Only from other widgets does Enter go to the next
        // one.
        if (!qobject_cast<QPushButton*>(focusWidget()))
            focusNextChild();
        return;
    }
    // The plain function keys need the list in use: not with the panel open, where a second
    // NewCash or a delete would act behind it, and not together with Ctrl.
    if (cash && !selecting() && !ctrl) {
        if (e->key() == Qt::Key_F2)
            return NewCash();
        if (e->key() == Qt::Key_F3)
            return DeleteCash();
        if (e->key() == Qt::Key_F4)
            return EditCash();
    }
    QDialog::keyPressEvent(e);
}

// Makes the dialog available under its name, so that it can be opened through the form registry
// without its class being known there.
void RegisterRavuduOptionScreens() { RegisterScreen<TFOption_Ravudu>(QStringLiteral("TFOption_Ravudu")); }
