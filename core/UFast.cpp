#include "core/UFast.h"

#include "core/Fonts.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UReporter.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/report/Functions.h"
#include "platform/report/ReportTypes.h"

#include <QDate>
#include <QDateTime>

namespace {

struct FunctionDef {
    const char* name;
    report::ArgType arg;   // dates come as they are: a null date prints as nothing
    const char* signature;
    const char* description;
};

const FunctionDef kFunctions[] = {
    {"FarsiDate", report::ArgType::Any, "function FarsiDate(InDate:TDateTime): String", "تبديل تاريخ ميلادي به شمسي"},
    {"SayNumberAtPersian", report::ArgType::Number, "function SayNumberAtPersian(Numbar:Currency): String",
     "نمايش مبلغ با نوشتار فارسي"},
    {"SayFarsiDateAtPersian", report::ArgType::Text, "function SayFarsiDateAtPersian(MyFarsiDate:String): String",
     "نمايش تاريخ با نوشتار فارسي"},
    {"SayEnglishDateAtPersian", report::ArgType::Any, "function SayEnglishDateAtPersian(InDate:TDateTime): String",
     "نمايش تاريخ انگليسي  با نوشتار فارسي"},
};

// The Solar date of a date-time's day; empty when there is none (a field without a
// value) or its year, month and day are not a valid Gregorian date. A value that is not a
// date at all is the engine's conversion error.
QString solarOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QDate d = report::ConvertArgument(v, report::ArgType::DateTime).toDateTime().date();
    if (!d.isValid() || !QDate::isValid(d.year(), d.month(), d.day()))
        return {};
    return DateToFarsiStr(d);
}

} // namespace

T_QXFast::T_QXFast()
{
    for (const FunctionDef& f : kFunctions) {
        const QString upper = QString::fromLatin1(f.name).toUpper();
        report::Functions::Register(
            QString::fromLatin1(f.name), {f.arg}, [upper](const QVariantList& args) { return CallMethod(upper, args); },
            kVoskTechniqueCategory, QString::fromUtf8(f.description), QString::fromLatin1(f.signature));
    }
}

T_QXFast::~T_QXFast()
{
    for (const FunctionDef& f : kFunctions)
        report::Functions::Unregister(QString::fromLatin1(f.name));
}

QVariant T_QXFast::CallMethod(const QString& MethodName, const QVariantList& Params)
{
    if (Params.isEmpty())
        return {};
    const QVariant& a = Params.first();
    try {
        if (MethodName == u"FARSIDATE")
            return solarOf(a);
        if (MethodName == u"SAYNUMBERATPERSIAN") {
            const Currency amount = a.value<Currency>();
            return IsNumericText(amount.ToPlainString()) ? CurrToPersianWords(amount) : QString();
        }
        if (MethodName == u"SAYFARSIDATEATPERSIAN")
            return FarsiDateToWords(a.toString());
        if (MethodName == u"SAYENGLISHDATEATPERSIAN") {
            const QString solar = solarOf(a);
            return solar.isEmpty() ? QString() : FarsiDateToWords(solar);
        }
    } catch (const report::Error&) {
        throw;
    } catch (const std::exception& e) {
        // A text that is not a date: the template's error, shown to the person printing.
        throw report::Error(QString::fromUtf8(e.what()));
    }
    return {};
}

void SetupReportEngine()
{
    // Made once; the engine's function list it registers into is made first, so it
    // outlives this at exit.
    static const T_QXFast functions;
    report::SetFontMapper([](const QString& family) { return MapPrintFontFamily(family); });
    report::SetMessageHandler([](const QString& text) { ShowMsg(text); });
    RegisterForm(QStringLiteral("TFReporter"), [](QWidget* owner) { return new TFReporter(owner); });
}
