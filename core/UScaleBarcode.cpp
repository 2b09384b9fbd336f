/*
 * Recognises barcodes printed by a scale and splits them into goods code, weight, unit price,
 * discount and tax by the positions in a layout. The layout is a plain value, filled from the
 * company options or by the caller, and the decoding reads nothing else. A text must first pass
 * IsScaleBarcodeCandidate; after that, one unreadable part rejects the whole barcode.
 */
#include "core/UScaleBarcode.h"

#include "core/UDM2.h"

namespace {

// The characters at a 1-based start and a length; nullopt when they run beyond the text.
std::optional<QString> ScalePart(const QString& text, int start, int len)
{
    // A length of 0 means the layout lacks this part, which is an empty text and not a failure. In
    // a 13-character text, start 3 with length 5 gives characters 3 to 7, while start 10 with
    // length 5 would need a 14th and gives nullopt.
    if (len <= 0)
        return QString();
    if (start < 1 || start - 1 + len > text.size())
        return std::nullopt;
    return text.mid(start - 1, len);
}

// Accepts only 0 to 9, not the other digits Unicode knows, such as Persian ones. An empty text
// passes, which lets absent parts through.
bool AllDigits(const QString& s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A numeric part as an amount; nullopt for a part beyond the text or with a non-digit.
std::optional<Currency> ScaleNumber(const QString& text, int start, int len)
{
    const auto part = ScalePart(text, start, len);
    if (!part || !AllDigits(*part))
        return std::nullopt;
    if (part->isEmpty())
        return Currency();
    return Currency::Parse(*part);
}

}  // namespace

TScaleBarcodeLayout SessionScaleBarcodeLayout()
{
    TScaleBarcodeLayout l;
    l.IsActive = CompanyOptions().BAB_IsActive;
    l.ScalePerfix = CompanyOptions().BAB_ScalePerfix;
    l.BarLen = CompanyOptions().BAB_BarLen;
    l.KCodeSP = CompanyOptions().BAB_KCodeSP;
    l.KCodeLen = CompanyOptions().BAB_KCodeLen;
    l.WeightLen = CompanyOptions().BAB_WeightLen;
    l.IntSP = CompanyOptions().BAB_IntSP;
    l.IntLen = CompanyOptions().BAB_IntLen;
    l.DecSP = CompanyOptions().BAB_DecSP;
    l.DecLen = CompanyOptions().BAB_DecLen;
    l.KPriceIsRial = CompanyOptions().BAB_KPriceIsRial;
    l.KPriceSP = CompanyOptions().BAB_KPriceSP;
    l.KPriceLen = CompanyOptions().BAB_KPriceLen;
    l.DiscountPriceSP = CompanyOptions().BAB_DiscountPriceSP;
    l.DiscountPriceLen = CompanyOptions().BAB_DiscountPriceLen;
    l.TaxPriceSP = CompanyOptions().BAB_TaxPriceSP;
    l.TaxPriceLen = CompanyOptions().BAB_TaxPriceLen;
    return l;
}

bool IsScaleBarcodeCandidate(const QString& text, const TScaleBarcodeLayout& layout)
{
    // A layout without a prefix recognises nothing: an empty text would begin every code.
    if (!layout.IsActive || layout.ScalePerfix.isEmpty() || layout.BarLen <= 0 || text.size() != layout.BarLen)
        return false;
    // With the prefix set to 255 the start of the text is not compared, and the length alone
    // decides.
    return layout.ScalePerfix == u"255" || text.startsWith(layout.ScalePerfix);
}

// Checks only the code's own part, so it can give a code for a text that DecodeScaleBarcode
// rejects over its weight or prices.
QString GetScaleKalaCode(const QString& text, const TScaleBarcodeLayout& layout)
{
    if (!IsScaleBarcodeCandidate(text, layout))
        return {};
    return ScalePart(text, layout.KCodeSP, layout.KCodeLen).value_or(QString());
}

std::optional<TScaleBarcode> DecodeScaleBarcode(const QString& text, const TScaleBarcodeLayout& layout)
{
    if (!IsScaleBarcodeCandidate(text, layout))
        return std::nullopt;
    TScaleBarcode b;
    const auto code = ScalePart(text, layout.KCodeSP, layout.KCodeLen);
    if (!code || code->isEmpty())
        return std::nullopt;
    b.KCode = *code;

    const auto whole = ScalePart(text, layout.IntSP, layout.IntLen);
    const auto fraction = ScalePart(text, layout.DecSP, layout.DecLen);
    if (!whole || !fraction || !AllDigits(*whole) || !AllDigits(*fraction))
        return std::nullopt;
    // Whole part 01 and fraction 250 make 01.250; without a whole part, .250 is parsed as 0.250.
    // With neither, Weight keeps its initial value.
    QString weight = *whole;
    if (layout.DecLen > 0)
        weight += u'.' + *fraction;
    if (!weight.isEmpty()) {
        const auto w = Currency::Parse(weight.startsWith(u'.') ? u'0' + weight : weight);
        if (!w)
            return std::nullopt;
        b.Weight = *w;
    }
    b.HasWeight = layout.WeightLen > 0;

    const auto price = ScaleNumber(text, layout.KPriceSP, layout.KPriceLen);
    const auto discount = ScaleNumber(text, layout.DiscountPriceSP, layout.DiscountPriceLen);
    const auto tax = ScaleNumber(text, layout.TaxPriceSP, layout.TaxPriceLen);
    if (!price || !discount || !tax)
        return std::nullopt;
    // Tells a layout without a price part from a printed price of zero.
    b.HasUnitPrice = layout.KPriceLen > 0;
    // A price not printed in rials is multiplied by ten: 1500 becomes 15000.
    b.UnitPrice = layout.KPriceIsRial ? *price : *price * 10;
    b.Discount = *discount;
    b.Tax = *tax;
    return b;
}
