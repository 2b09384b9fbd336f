// The expression language: what it computes, what it refuses, and the functions the
// program registers.

#include "platform/report/Expression.h"
#include "platform/report/Functions.h"
#include "platform/report/ReportTypes.h"
#include "platform/report/Values.h"
#include "tests/support/TestMain.h"

#include <QTest>

namespace {

// Variables and one data set's current row, as the engine would give them.
class Ctx : public report::EvalContext {
public:
    // The name is lowered before comparing, so <Qty> and <qty> give the same value, while the
    // error shows the name as it was written.
    QVariant Variable(const QString& name) override
    {
        const QString n = name.toLower();
        // A 64-bit whole number here and a Currency for price, so that <Qty> * <Price> mixes the
        // two kinds: 3 × 1250.75 = 3752.25.
        if (n == u"qty")
            return QVariant::fromValue(qint64(3));
        if (n == u"price")
            return QVariant::fromValue(Currency::FromString(u"1250.75"));
        if (n == u"title")
            return QStringLiteral("فروش");
        throw report::Error(QStringLiteral("متغیر ناشناخته «%1»").arg(name));
    }
    QVariant Field(const QString& ds, const QString& field) override
    {
        // The data set is checked before the field, so a wrong data set is reported as such
        // whatever field follows it.
        if (ds.compare(u"Kala", Qt::CaseInsensitive) != 0)
            throw report::Error(QStringLiteral("مجموعه داده ناشناخته «%1»").arg(ds));
        if (field.compare(u"Name", Qt::CaseInsensitive) == 0)
            return QStringLiteral("چای");
        if (field.compare(u"Code", Qt::CaseInsensitive) == 0)
            return QStringLiteral("K-7");
        throw report::Error(QStringLiteral("فیلد ناشناخته «%1.%2»").arg(ds, field));
    }
};

// Parses, evaluates against a fresh Ctx and turns the result into text, so the tables below can
// state every result as a string. Errors from either step pass through to the caller.
QString eval(const QString& text)
{
    Ctx ctx;
    return report::value::ToText(report::Expression::Parse(text)->Evaluate(ctx));
}

// The message of the error an expression gives, read or run.
QString errorOf(const QString& text)
{
    // Reading and running share one try block, so a test need not know at which of the two an
    // error arises.
    try {
        eval(text);
    } catch (const report::Error& e) {
        return e.Message();
    }
    // An empty text means that nothing was thrown. It contains none of the expected messages, so
    // an expression wrongly accepted fails in refuses().
    return {};
}

} // namespace

class TstExpression : public QObject {
    Q_OBJECT

private slots:
    void evaluates_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("result");
        QTest::newRow("precedence") << "1 + 2 * 3 - 4 / 2" << "5";
        QTest::newRow("parentheses") << "(1 + 2) * 3" << "9";
        // In binary floating point 0.1 + 0.2 differs from 0.3. The comparison holds only because
        // decimals are computed as decimals.
        QTest::newRow("decimals are exact") << "0.1 + 0.2 = 0.3" << "True";
        QTest::newRow("division of whole numbers") << "10 / 4" << "2.5";
        // The / operator keeps the fraction, as 10 / 4 shows, while div and mod give 3 and 1. Str
        // makes them texts, so + joins them to 31 and does not add them to 4.
        QTest::newRow("div and mod") << "str(7 div 2) + str(7 mod 2)" << "31";
        QTest::newRow("money times count") << "<Qty> * <Price>" << "3752.25";
        // The sign binds to <Qty> alone: -3 + 1 = -2, where negating the whole sum would give -4.
        QTest::newRow("unary minus") << "-<Qty> + 1" << "-2";
        QTest::newRow("text joins") << "'a' + 'b' + 1" << "ab1";
        QTest::newRow("quote in text") << "'it''s'" << "it's";
        QTest::newRow("persian text and variable") << "<Title> + ' ' + Str(12)" << "فروش 12";
        QTest::newRow("bracketed field") << "[Kala.\"Name\"] + '/' + Kala.Code" << "چای/K-7";
        QTest::newRow("angle field, names without case") << "<KALA.\"name\">" << "چای";
        QTest::newRow("if picks a side") << "if(<qty> > 2, 'many', 'few')" << "many";
        // The side not chosen is never evaluated, otherwise 1 / 0 would raise its error.
        QTest::newRow("if leaves the other side") << "iif(1 = 1, 'x', 1 / 0)" << "x";
        QTest::newRow("logic") << "not (1 > 2) and (2 >= 2 or false)" << "True";
        // Read as true or (false and false), which is True. Grouped from the left, it would be
        // False.
        QTest::newRow("and binds tighter than or") << "true or false and false" << "True";
        // When a text meets a number, the text is read as a number, so the two are equal although
        // their kinds differ.
        QTest::newRow("text against number") << "'10' = 10" << "True";
        QTest::newRow("texts compare") << "'b' > 'a'" << "True";
        QTest::newRow("null is the empty value") << "null = ''" << "True";
        QTest::newRow("FormatNumber") << "FormatNumber(1234567.5, 2)" << "1,234,567.50";
        // 2.345 lies exactly between 2.34 and 2.35 and goes to the even last digit. Rounding half
        // up would give 2.35.
        QTest::newRow("Round half to even") << "Round(2.345, 2)" << "2.34";
        // Positions count from 1, so three characters from position 2 are b, c and d.
        QTest::newRow("Copy") << "Copy('abcdef', 2, 3)" << "bcd";
        // Length counts characters, not bytes: the four letters take eight bytes in UTF-8.
        QTest::newRow("Length of persian") << "Length('سلام')" << "4";
        QTest::newRow("IsNull") << "IsNull(null, 'x')" << "x";
        QTest::newRow("Abs of money") << "Abs(-12.5)" << "12.5";
    }
    void evaluates()
    {
        QFETCH(QString, expr);
        QFETCH(QString, result);
        QCOMPARE(eval(expr), result);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown function") << "Foo(1)" << "تابع ناشناخته «Foo»";
        // The message states the number of arguments the function takes, here 3, not the 2 that
        // were given.
        QTest::newRow("argument count") << "Copy('a', 1)" << "تابع «Copy» 3 آرگومان می‌گیرد";
        QTest::newRow("unfinished") << "1 +" << "عبارت ناتمام است";
        QTest::newRow("unclosed parenthesis") << "(1 + 2" << "«)» انتظار می‌رفت";
        QTest::newRow("unclosed text") << "'abc" << "رشته بسته نشده است";
        QTest::newRow("bare name") << "abc + 1" << "نام ناشناخته «abc»";
        QTest::newRow("stray character") << "1 $ 2" << "نویسه «$» شناخته نیست";
        // "1" is already a complete expression. What is left after it is an error and is not
        // silently dropped.
        QTest::newRow("trailing tokens") << "1 2" << "«2» بی‌جاست";
        QTest::newRow("aggregate in aggregate") << "SUM(SUM(1))" << "درون جمع دیگری";
        QTest::newRow("aggregate outside a footer") << "SUM(<Qty>)" << "تنها در پانویس‌ها";
        QTest::newRow("division by zero") << "1 / 0" << "تقسیم بر صفر";
        QTest::newRow("whole numbers beyond 64 bits") << "9223372036854775807 + 1" << "عدد از اندازه بیرون است";
        // The first product is 1.6 × 10^19, already past the 64-bit limit of about 9.22 × 10^18,
        // so it must be refused and not wrap round.
        QTest::newRow("whole-number product beyond") << "4000000000 * 4000000000 * 4000000000" << "عدد از اندازه بیرون است";
        // The highest amount of money plus its smallest step, one ten-thousandth.
        QTest::newRow("money beyond the range") << "922337203685477.5807 + 0.0001" << "عدد از اندازه بیرون است";
        // The inner part gives -9223372036854775808, which still fits. Its positive counterpart is
        // one above the highest whole number, so only the outer minus fails.
        QTest::newRow("negating the lowest whole number") << "-(-9223372036854775807 - 1)" << "عدد از اندازه بیرون است";
        // The whole number fits 64 bits by itself, but adding 0.5 turns it into money, whose range
        // ends near 922 trillion.
        QTest::newRow("whole number as money beyond the range") << "1000000000000000 + 0.5" << "عدد از اندازه بیرون است";
        QTest::newRow("text is no number") << "'a' * 2" << "«a» عدد نیست";
        QTest::newRow("unknown variable") << "<Nope>" << "متغیر ناشناخته «Nope»";
        QTest::newRow("unknown field") << "Kala.\"Nope\"" << "فیلد ناشناخته «Kala.Nope»";
    }
    void refuses()
    {
        QFETCH(QString, expr);
        QFETCH(QString, message);
        const QString got = errorOf(expr);
        QVERIFY2(got.contains(message), qPrintable(got));
    }

    void registeredFunctionsConvertTheirArguments()
    {
        using report::ArgType;
        // A declared Number reaches the function as Currency even when the expression passes text:
        // '12.5' doubles to 25, and adding 1 gives 26.
        QVERIFY(report::Functions::Register(QStringLiteral("Twice"), {ArgType::Number},
                                            [](const QVariantList& a) { return QVariant::fromValue(a[0].value<Currency>() * 2); }));
        QVERIFY(report::Functions::Register(QStringLiteral("YearOf"), {ArgType::DateTime},
                                            [](const QVariantList& a) { return a[0].toDateTime().date().year(); }));
        // A plain count instead of a list of types declares no types, so this function turns its
        // arguments into text itself.
        QVERIFY(report::Functions::Register(QStringLiteral("Both"), 2, [](const QVariantList& a) {
            return report::value::ToText(a[0]) + u'|' + report::value::ToText(a[1]);
        }));
        QCOMPARE(eval(QStringLiteral("twice('12.5') + 1")), QStringLiteral("26"));
        QCOMPARE(eval(QStringLiteral("YearOf('2024/03/20')")), QStringLiteral("2024"));
        QCOMPARE(eval(QStringLiteral("Both(1, 'x')")), QStringLiteral("1|x"));
        // A failed conversion is reported with the function's registered name and the argument's
        // position, counted from 1.
        QVERIFY(errorOf(QStringLiteral("Twice('abc')")).contains(QStringLiteral("Twice، آرگومان 1: «abc» عدد نیست")));
        QVERIFY(errorOf(QStringLiteral("YearOf('x')")).contains(QStringLiteral("«x» تاریخ نیست")));

        // The language keeps its own words; an unregistered name is unknown again.
        QVERIFY(!report::Functions::Register(QStringLiteral("Sum"), 1, [](const QVariantList&) { return QVariant(); }));
        QVERIFY(!report::Functions::Register(QStringLiteral("if"), 3, [](const QVariantList&) { return QVariant(); }));
        // Names are matched without case here and in Find(), while the signature keeps the
        // spelling used at registration.
        report::Functions::Unregister(QStringLiteral("TWICE"));
        QVERIFY(errorOf(QStringLiteral("Twice(1)")).contains(QStringLiteral("تابع ناشناخته")));
        const auto info = report::Functions::Find(QStringLiteral("yearof"));
        QVERIFY(info);
        QCOMPARE(info->signature, QStringLiteral("YearOf(DateTime)"));
        // The registry is shared by the whole program, so the names added here are taken out again
        // and no other test sees them.
        report::Functions::Unregister(QStringLiteral("YearOf"));
        report::Functions::Unregister(QStringLiteral("Both"));
    }

    void textWithExpressions()
    {
        // Brackets nest inside an expression, and a bracket within quotes does not close it. The
        // text therefore splits into five parts: literal, <Qty>, literal, the joined name,
        // literal.
        const auto t = report::TextExpr::Parse(QStringLiteral("فاکتور [<Qty>] از [[Kala.\"Name\"] + ']'] تمام"));
        QCOMPARE(t.Parts().size(), 5);
        QCOMPARE(t.Parts()[0].literal, QStringLiteral("فاکتور "));
        // A parsed expression lists the fields it reads, as pairs with the field's name second,
        // and this needs no data.
        QCOMPARE(t.Parts()[3].expression->Fields().size(), 1);
        QCOMPARE(t.Parts()[3].expression->Fields()[0].second, QStringLiteral("Name"));
        // Single() is for a text that is one expression and nothing else; literal text around it
        // makes it false.
        QVERIFY(!t.Single());
        QVERIFY(report::TextExpr::Parse(QStringLiteral("[<Qty>]")).Single());
        QVERIFY(!report::TextExpr::Parse(QStringLiteral("بی عبارت")).HasExpressions());
        QVERIFY_THROWS_EXCEPTION(report::Error, report::TextExpr::Parse(QStringLiteral("جمع [<Qty>")));
        QVERIFY_THROWS_EXCEPTION(report::Error, report::TextExpr::Parse(QStringLiteral("[]")));
    }

    void numberFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("thousands");
        QTest::addColumn<QString>("text");
        const auto money = [](const char* s) { return QVariant::fromValue(Currency::FromString(QString::fromLatin1(s))); };
        // A tie goes to the even neighbour: 1234567.5 goes up to 1,234,568, while 2.5 in the next
        // row goes down to 2.
        QTest::newRow("money to rials, half to even") << money("1234567.5") << 0 << true << "1,234,568";
        QTest::newRow("half to even down") << money("2.5") << 0 << true << "2";
        // With -1 the value keeps the decimals it has. A fixed count rounds or pads, as -1234 with
        // two decimals becomes -1,234.00.
        QTest::newRow("money as it is") << money("1250000.25") << -1 << true << "1,250,000.25";
        QTest::newRow("negative whole number") << QVariant::fromValue(qint64(-1234)) << 2 << true << "-1,234.00";
        QTest::newRow("float") << QVariant(1234.5678) << -1 << true << "1,234.5678";
        QTest::newRow("no grouping") << money("1234567") << 0 << false << "1234567";
        // Text that holds a number is formatted like one, cut from four decimals to two by
        // rounding.
        QTest::newRow("numeric text") << QVariant(QStringLiteral("98765.4321")) << 2 << true << "98,765.43";
    }
    void numberFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(bool, thousands);
        QFETCH(QString, text);
        QCOMPARE(report::value::FormatNumber(value, decimals, thousands), text);
    }
};

QX_TEST_CLASS(TstExpression)
#include "tst_expression.moc"
