#include "ledger/UChart.h"
#include "core/URecord.h"

#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace {

// A digit text plus one, as long as it was or one digit longer ("099" gives "100").
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

bool allDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The foreign keys on accounts whose reason a refused delete shows.
const struct {
    const char* constraint;
    const char* reason;
} kDeleteReasons[] = {
    {"FK_Jary_Accounting_Code", "کد مورد نظر به عنوان جاري حساب معرفي شده است \r\n"},
    {"FK_Account_Mon_Accounting_Code", "کد مورد نظر در گزارشات ماهيانه حسابها داراي کارکرد است\r\n"},
    {"FK_Asset_Acc_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري دارايي هاي ثابت ايجاد شده است \r\n"},
    {"FK_AutoCode_Acc_FO_Hazine", "کد مورد نظر به عنوان سرفصل حسابداري هزينه ها به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Acc_KH_Hazine", "کد مورد نظر به عنوان سرفصل حسابداري هزينه فاکتور خريد به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Acc_Sarmayeh", "کد مورد نظر به عنوان سرفصل حسابداري سرمايه به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_AccCodeLAP", "کد مورد نظر به عنوان کد اختتاميه سال مالي به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Accounting_Code", "کد مورد نظر به عنوان سرفصل حسابداري در جريان وصول بانکها به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_AsnadDaryafty", "کد مورد نظر به عنوان سرفصل حسابداري اسناد دريافتي به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_AsnadPardakhty", "کد مورد نظر به عنوان سرفصل حسابداري اسناد پرداختي به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Bank", "کد مورد نظر به عنوان سرفصل حسابداري جاري بانکها  به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Bedeh", "کد مورد نظر به عنوان سرفصل حسابداري بدهکاران به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Bestan", "کد مورد نظر به عنوان سرفصل حسابداري بستانکاران به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_BFO", "کد مورد نظر به عنوان سرفصل حسابداري برگشت از فروش به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_BKH", "کد مورد نظر به عنوان سرفصل حسابداري برگشت از خريد به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Daramad", "کد مورد نظر به عنوان سرفصل حسابداري درآمد به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_DarayeeSabet", "کد مورد نظر به عنوان سرفصل حسابداري دارايي هاي ثابت به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_FO", "کد مورد نظر به عنوان سرفصل حسابداري فروش به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_FO_Takhfif", "کد مورد نظر به عنوان سرفصل حسابداري تخفيف فروش به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Hazine", "کد مورد نظر به عنوان سرفصل حسابداري هزينه ها به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_HoghoghPersonnel", "کد مورد نظر به عنوان سرفصل حسابداري حقوق پرسنل به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_KH", "کد مورد نظر به عنوان سرفصل حسابداري خريد به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_KH_Tkhafif", "کد مورد نظر به عنوان سرفصل حسابداري تخفيف خريد به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Mojodi_begin_year", "کد مورد نظر به عنوان سرفصل حسابداري موجودي ابتداي دوره کالاها به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_MosaedePersonnel", "کد مورد نظر به عنوان سرفصل حسابداري مساعده پرسنل به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_Sandogh", "کد مورد نظر به عنوان سرفصل حسابداري صندوق به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_TarazeEftetahi", "کد مورد نظر به عنوان سرفصل حسابداري تراز افتتاحيه به سيستم معرفي شده است \r\n"},
    {"FK_AutoCode_TarazeEkhtetami", "کد مورد نظر به عنوان سرفصل حسابداري تراز اختتاميه به سيستم معرفي شده است \r\n"},
    {"FK_Bank_Acc_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري بانکها ايجاد شده است \r\n"},
    {"FK_Bank_Accounting_Code1", "کد مورد نظر به عنوان کد حسابداري بانکها ايجاد شده است \r\n"},
    {"FK_Cheqe_Ch_P_AccBank", "کد مورد نظر به عنوان کد حسابداري بانکي که اسناد پرداختي از آن صادر شده ايجاد شده است \r\n"},
    {"FK_D_Vajh_Ch_P_AccBank", "کد مورد نظر به عنوان کد حسابداري بانکي که اسناد پرداختي از آن صادر شده ايجاد شده است \r\n"},
    {"FK_D_Vajh_Dt_Code", "کد مورد نظر به عنوان کد حسابداري مقصد در اسناد دريافتي ايجاد شده است \r\n"},
    {"FK_D_Vajh_Se_Code", "کد مورد نظر به عنوان کد حسابداري مبدا در اسناد دريافتي ايجاد شده است \r\n"},
    {"FK_Daramad_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري درآمدها ايجاد شده است \r\n"},
    {"FK_EsSanad_Accounting_Code", "کد مورد نظر در اسناد استاندارد داراي کارکرد است \r\n"},
    {"FK_Guys_Acc_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري اشخاص يا شرکتها ايجاد شده است \r\n"},
    {"FK_Hazineh_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري هزينه ها ايجاد شده است \r\n"},
    {"FK_Kala_Acc_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري کالاها ايجاد شده است \r\n"},
    {"FK_Personnel_Acc_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري پرسنل و کارمندان ايجاد شده است \r\n"},
    {"FK_Sandogh_Accounting_Code", "کد مورد نظر به عنوان کد حسابداري صندوقها ايجاد شده است \r\n"},
    {"FK_Sanad_Accounting_Code", "کد مورد نظر در اسناد حسابداري داراي عملکرد است \r\n"},
    {"FK_SahamDaran_Accounting_Code1", "کد مورد نظر به عنوان حسابي که سهامداران وجه نقد خود را به آن واريز ميکنند به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_Takh_FO_S", "کد مورد نظر به عنوان حساب تخفيف فروش خدمات به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_Takh_Kh_S", "کد مورد نظر به عنوان حساب تخفيف خريد خدمات به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_Tarafe_H_FO", "کد مورد نظر به عنوان حساب پرداخت کننده هزينه فروش کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_Tarafe_H_KH", "کد مورد نظر به عنوان حساب پرداخت کننده هزينه خريد کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_NotDivideSood", "کد مورد نظر به عنوان حساب سود و زيان تقسيم نشده به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_Kh_S", "کد مورد نظر به عنوان حساب هزينه خريد خدمات به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Accounting_Acc_FO_S", "کد مورد نظر به عنوان حساب درآمد فروش خدمات به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Kh_T_Kolly", "کد مورد نظر به عنوان حساب تخفيف خريد کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Kh_Kolly", "کد مورد نظر به عنوان حساب خريد کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Kh_H_Kolly", "کد مورد نظر به عنوان حساب هزينه خريد کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Fo_T_Kolly", "کد مورد نظر به عنوان حساب تخفيف فروش کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Fo_H_Kolly", "کد مورد نظر به عنوان حساب هزينه فروش کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Fo_Kolly", "کد مورد نظر به عنوان حساب فروش کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Bkh_Kolly", "کد مورد نظر به عنوان حساب برگشت از خريد کلي کالا به سيستم معرفي شده است \r\n"},
    {"FK_AutoHesab_Acc_Bfo_Kolly", "کد مورد نظر به عنوان حساب برگشت از فروش کلي کالا به سيستم معرفي شده است \r\n"},
};

} // namespace

int AccLevelLength(int level)
{
    const int lengths[] = {CompanyOptions().LvlLen1, CompanyOptions().LvlLen2, CompanyOptions().LvlLen3, CompanyOptions().LvlLen4, CompanyOptions().LvlLen5};
    return level >= 1 && level <= 5 ? lengths[level - 1] : 0;
}

int AccOwnWidth(int level) { return AccLevelLength(level) - AccLevelLength(level - 1); }

QString NextAccCode(const QString& parentCode, const QString& lastChildCode, int level)
{
    const QString parent = parentCode.trimmed(), last = lastChildCode.trimmed();
    const QString own = last.startsWith(parent) ? last.mid(parent.size()) : QString();
    if (allDigits(own))
        return parent + incremented(own);
    return parent + QStringLiteral("1").rightJustified(std::max(AccOwnWidth(level), 1), u'0');
}

QString LastChildAccCode(const QString& parentCode)
{
    return FunctionValue(FDM1->MSConnection1, QStringLiteral("LastChildAccCode"), {{"P_Code", parentCode.trimmed()}})
        .toString()
        .trimmed();
}

const TOperation kNewAccCode{
    .procedure = QStringLiteral("New_Acc_Code;1"),
    .args = {"Acc_Code", "Acc_Name", "L_Bedeh", "L_Bestan", "Can_Child", "ReadOnly"},
    .status = QStringLiteral("Message"),
    .readBack = "SELECT 0 AS Message FROM dbo.Accounting_Code WHERE Acc_Code = btrim(:Acc_Code)",
    .success = TSuccess::NonNegative,
    .outcomes = {
        {0, "کد جديد ايجاد شد"},
        {-1, "طول کد صحيح نمي باشد . لطفا\" دوباره سعي فرماييد"},
        {-2, "سطح قبلي اين حساب داراي کارکرد است و نمي توان براي اين سطح حساب جديدي ايجاد کرد"},
        {-3, "خطا 100"},
        {-4, "براي کد حساب شما والدي ايجاد نگرديده"},
        {-5, "براي اين کد داشتن زير سطح تعريف نشده است"},
    },
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"PK_Accounting_Code", QStringLiteral("کد حساب نمي توان تکراري باشد.لطفا\" دوباره سعي فرماييد ")}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد کد حسابداري"), QStringLiteral("Acc_Code")},
    .locate = QStringLiteral("Acc_Code"),
};

const TOperation kDelAccCode{
    .procedure = QStringLiteral("Del_Acc_Code;1"),
    .args = {"Acc_Code"},
    .status = QStringLiteral("Message"),
    .readBack = "SELECT 123 AS Message WHERE NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code WHERE Acc_Code = btrim(:Acc_Code))",
    .outcomes = {
        {123, "کد مورد نظر به درستي پاک شد"},
        {-1, "اين کد داراي کارکرد است. شما نمي توانيد آن را پاک کنيد"},
        {-2, "اين کد داراي زير مجموعه ميباشد"},
        {-3, "کد مورد نظر به صورت غیر قابل حذف ایجاد شده است"},
        {-4, "کد فوق مربوط به شخص با شرکت ميباشد / لطفا\" براي حذف آن شخص يا شرکت مورد نظر را حذف نماييد"},
        {-5, "کد فوق مربوط به پرسنل ميباشد / لطفا\" براي حذف آن پرسنل مورد نظر را حذف نماييد"},
        {-6, "کد فوق مربوط به سهامداران ميباشد / لطفا\" براي حذف آن سهامدار مورد نظر را حذف نماييد"},
        {-7, "کد فوق مربوط به بانک ميباشد / لطفا\" براي حذف آن بانک مورد نظر را حذف نماييد"},
        {-8, "کد فوق مربوط به کالا ميباشد / لطفا\" براي حذف آن کالای مورد نظر را حذف نماييد"},
        {-9, "کد فوق مربوط به دارایی ثابت ميباشد / لطفا\" براي حذف آن دارایی ثابت مورد نظر را حذف نماييد"},
        {-10, "کد فوق مربوط به ویزیتور ميباشد / لطفا\" براي حذف آن ویزیتور مورد نظر را حذف نماييد"},
        {-11, "کد فوق مربوط به صندوقدار ميباشد / لطفا\" براي حذف آن صندوقدار مورد نظر را حذف نماييد"},
        {-12, "کد فوق مربوط به شعب ميباشد / لطفا\" براي حذف آن شعبه مورد نظر را حذف نماييد"},
        {-13, "کد فوق مربوط به کالاي خدماتي ميباشد / لطفا\" براي حذف آن کالاي خدماتي مورد نظر را حذف نماييد"},
    },
    .failure = kMsgDeleteFailed,
    .errorMessage = AccDeleteErrorText,
    .activity = {AcKindDelete, QStringLiteral("حذف کد حسابداري"), QStringLiteral("Acc_Code")},
};

const TOperation kRenameAccount{
    .statement = QStringLiteral(
        "UPDATE dbo.Accounting_Code SET Acc_Name = dbo.AccIndentedName(:Acc_Name, Acc_Level), "
        "  Can_Child = CASE WHEN Acc_Level = 3 THEN coalesce(CAST(:Can_Child AS boolean), Can_Child) ELSE Can_Child END "
        "WHERE Acc_Code = :Acc_Code"),
    .args = {"Acc_Name", "Can_Child", "Acc_Code"},
    .failure = kMsgDbError,
    .activity = {AcKindEdit, QStringLiteral("اصلاح کد حسابداري"), QStringLiteral("Acc_Code")},
    .done = QStringLiteral("تغييرات مورد نظر به درستي اعمال شد"),
    .locate = QStringLiteral("Acc_Code"),
};

QStringList AccDeleteReasonConstraints()
{
    QStringList names;
    for (const auto& k : kDeleteReasons)
        names << QString::fromLatin1(k.constraint);
    return names;
}

QString AccDeleteErrorText(const db::Error& e)
{
    if (e.IsForeignKeyViolation())
        for (const auto& k : kDeleteReasons)
            if (e.Constraint().compare(QLatin1String(k.constraint), Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(k.reason) + QStringLiteral(" شما نمي توانيد آن را حذف نماييد .");
    return kMsgDeleteFailed + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
}
