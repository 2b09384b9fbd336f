/*
 * Turns the ticks of a check list into text of "0" and "1" characters and back, and answers
 * whether one position of such a text is set. The two layouts differ in length and captions, which
 * the functions at the top give by kind; the conversions take the length from their caller and
 * know nothing of the kind. Ticks are counted from bit 0 while positions are counted from 1, so
 * position 3 is bit 2 and character 2. Lengths, caption lists and the header's enumerations have
 * to agree in count and order, since a stored text holds nothing but places.
 */
#include "ravudu/UCapability.h"

namespace TCapability {

// 20 and 31 are also the counts of captions in CapabilityItems. A new right goes at the end of its
// list and raises the number here; put in the middle, it would give the later characters of stored
// texts another meaning.
int CapabilityLength(Kind k) { return k == Kind::P ? 20 : 31; }
int AccessibilityLength(Kind k) { return k == Kind::P ? 2 : 0; }

QStringList CapabilityItems(Kind k)
{
    if (k == Kind::P)
        return {QStringLiteral("ثبت فاكتور فروش"),
                QStringLiteral("ثبت فاکتور برگشت از فروش"),
                QStringLiteral("تغيير في كالا"),
                QStringLiteral("ثبت تخفيف"),
                QStringLiteral("مشاهده موجودي كالا هنگام انتخاب"),
                QStringLiteral("دريافت اسناد مدتي (چك) از مشتري"),
                QStringLiteral("دريافت ساير وجوه"),
                QStringLiteral("پرداخت وجه در هنگام صدور فاکتور برگشتي"),
                QStringLiteral("چاپ مجدد يك فاكتور"),
                QStringLiteral("حذف فاكتور صادر شده"),
                QStringLiteral("اصلاح فاکتور صادر شده"),
                QStringLiteral("مشاهده تمام فاكتورها"),
                QStringLiteral("مشاهده عملكرد هر صندوقدار"),
                QStringLiteral("مشاهده عملكرد هر صندوق"),
                QStringLiteral("مشاهده گزارش كاركرد روزانه"),
                QStringLiteral("مشاهده ليست قيمت کالاهاي موجود"),
                QStringLiteral("مشاهده گزارش موجودي کالاهاي يک انبار"),
                QStringLiteral("مشاهده گزارش موجودي يک کالا در تمام انبارها"),
                QStringLiteral("مشاهده کاردکس کالا"),
                QStringLiteral("ثبت مشتری جدید")};
    return {QStringLiteral("ايجاد و اصلاح اشخاص"),
            QStringLiteral("ايجاد و اصلاح واحد کالا"),
            QStringLiteral("ايجاد و اصلاح انبار"),
            QStringLiteral("ايجاد و اصلاح گروه و بخش کالا"),
            QStringLiteral("ايجاد و اصلاح کالا"),
            QStringLiteral("ارتباط کالا و انبار"),
            QStringLiteral("ايجاد فاکتور خرده فروشي"),
            QStringLiteral("اصلاح فاکتور خرده فروشي"),
            QStringLiteral("حذف فاکتور خرده فروشي"),
            QStringLiteral("مشاهده فاکتور خرده فروشي"),
            QStringLiteral(" دريافت وجه در فاکتور خرده فروشي"),
            QStringLiteral("صدور فاکتور برگشت از فروش"),
            QStringLiteral("مشاهده موجودي کالا در انبار هنگام انتخاب کالا"),
            QStringLiteral("مشاهده قيمت خريد کالا هنگام انتخاب کالا"),
            QStringLiteral("دسترسي به ليست مشتريان جهت انتخاب مشتري از ليست"),
            QStringLiteral("دسترسي به ليست انبارها جهت انتخاب کالا از انبار خاص"),
            QStringLiteral("تغيير قيمت فروش در فاکتور خرده فروشي"),
            QStringLiteral("ثبت تخفيف برای هر کالا در فاکتور خرده فروشي(بدون محدودیت)"),
            QStringLiteral("دريافت اسناد مدتي به عنوان وجه فاکتور"),
            QStringLiteral("صدور فاکتور بدون تسويه کامل وجه"),
            QStringLiteral("مشاهده گزارش کارکرد روزانه"),
            QStringLiteral("مشاهده گزارش عملکرد صندوقدار"),
            QStringLiteral("مشاهده صورت حساب اشخاص"),
            QStringLiteral("مشاهده ليست بدهکاران"),
            QStringLiteral("طراحي گزارشات"),
            QStringLiteral("پشتيبان گيري اطلاعات"),
            QStringLiteral("ايجاد و اصلاح توليد کننده کالا"),
            QStringLiteral("امکان اصلاح قيمت فروش کالاها"),
            QStringLiteral("پرداخت وجه در هنگام صدور فاکتور برگشتي"),
            QStringLiteral("استخراج گزارشات به فايل اکسل"),
            QStringLiteral("ثبت تخفیف زمان دریافت وجه (با امکان تعیین درصد مجاز)")};
}

QStringList AccessibilityItems(Kind k)
{
    if (k == Kind::P)
        return {QStringLiteral("دسترسي به ليست انبارها جهت كالا از انبار خاص"),
                QStringLiteral("دسترسي به ليست مشتريان جهت انتخاب مشتري از ليست")};
    // Kind R has accessibility length 0, so the empty list matches it.
    return {};
}

QString Encode(const QBitArray& ticked, int length)
{
    // Starting from all "0" gives the full length even when fewer ticks come in: ticks 1,0,1 with
    // length 5 give "10100". Ticks past the length are left out.
    QString s(length, QLatin1Char('0'));
    for (int i = 0; i < length && i < ticked.size(); ++i)
        if (ticked.testBit(i))
            s[i] = QLatin1Char('1');
    return s;
}

QBitArray Decode(const QString& stored, int length)
{
    // The bits start cleared, so places beyond the end of the stored text stay unticked: "101"
    // read at length 5 gives 1,0,1,0,0.
    QBitArray bits(length);
    for (int i = 0; i < length && i < stored.size(); ++i)
        bits.setBit(i, stored.at(i) == QLatin1Char('1'));
    return bits;
}

// The range is tested before the character is read, so position 0, a position past the end and an
// empty text give false instead of reading outside the string. With "101", position 3 is granted
// and position 4 is not.
bool Granted(const QString& stored, int pos) { return pos >= 1 && pos <= stored.size() && stored.at(pos - 1) == QLatin1Char('1'); }

}  // namespace TCapability
