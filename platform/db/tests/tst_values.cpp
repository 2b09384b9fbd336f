// Currency arithmetic, SQL scanning and client-side datasets: no server needed.

#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/db/MemTable.h"
#include "platform/db/SqlParse.h"
#include "platform/db/SqlText.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <stdexcept>

using db::FieldKind;

// Checks the value types and text scanners of the db layer by comparing their results with
// literals worked out by hand. Qt Test runs each private slot as a test of its own, and a slot
// whose name ends in _data first fills a table whose rows are then fed one at a time to the slot
// of the same name without the suffix. QFETCH finds a column by name and type, so a change to an
// addColumn line must be made in its partner too. The slots share no members: each builds its own
// amounts, SQL text or MemTable, so they can be run singly or in a different order.
class TstValues : public QObject {
    Q_OBJECT
private slots:
    // The raw value counts ten-thousandths, so "12" gives 120000. Digits past the fourth decimal
    // are rounded, with exact halves going to the even neighbour: 0.00005 is 0.5 raw and becomes
    // 0, 0.00015 is 1.5 and becomes 2, while 0.000051 is 0.51, above the half, and becomes 1.
    void currencyParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("whole") << "12" << qint64(120000);
        QTest::newRow("negative") << "-1234.5" << qint64(-12345000);
        QTest::newRow("grouped") << "1,234.5678" << qint64(12345678);
        QTest::newRow("half to even down") << "0.00005" << qint64(0);
        QTest::newRow("half to even up") << "0.00015" << qint64(2);
        QTest::newRow("above half") << "0.000051" << qint64(1);
        QTest::newRow("negative half") << "-0.00015" << qint64(-2);
        QTest::newRow("leading dot") << ".5" << qint64(5000);
        QTest::newRow("max") << "922337203685477.5807" << std::numeric_limits<qint64>::max();
        // The lowest amount has a magnitude one greater than the highest, so a parser that built
        // the positive number first and then negated it would overflow on this row.
        QTest::newRow("min") << "-922337203685477.5808" << std::numeric_limits<qint64>::min();
    }
    void currencyParse()
    {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        const auto c = Currency::Parse(text);
        QVERIFY(c.has_value());
        QCOMPARE(c->Raw(), raw);
    }

    void currencyRefusesBadText()
    {
        // The long number is the magnitude of the lowest amount without its minus sign, one
        // ten-thousandth above the maximum. Text with no digit in it, such as the empty string or
        // a lone dot, is refused rather than read as zero.
        for (const char* bad : {"", "abc", "1.2.3", "12e3", "922337203685477.5808", "--1", "."})
            QVERIFY2(!Currency::Parse(QString::fromLatin1(bad)).has_value(), bad);
    }

    void currencyText()
    {
        // ToString keeps four decimals, while ToPlainString drops the trailing zeros.
        QCOMPARE(Currency::FromString(u"-1234.5").ToString(), QStringLiteral("-1234.5000"));
        QCOMPARE(Currency::FromString(u"-1234.5").ToPlainString(), QStringLiteral("-1234.5"));
        QCOMPARE(Currency::Min.ToString(), QStringLiteral("-922337203685477.5808"));
        QCOMPARE(Currency::FromString(u"0.1").ToPlainString(), QStringLiteral("0.1"));
        // The double sum is slightly more than 0.3; rounding to ten-thousandths removes the binary
        // error and leaves raw 3000.
        QCOMPARE(Currency::FromDouble(0.1 + 0.2).ToString(), QStringLiteral("0.3000"));
    }

    void currencyArithmetic()
    {
        const Currency a = Currency::FromString(u"10.0005"), b = Currency::FromString(u"3");
        QCOMPARE((a * b).ToString(), QStringLiteral("30.0015"));
        // A product of raws has to be divided by 10000 again, and that is where it rounds: 1 *
        // 5000 / 10000 is 0.5 and goes to the even 0. The next line gives 3 * 5000 / 10000 = 1.5,
        // which goes to 2.
        QCOMPARE((Currency::FromString(u"0.0001") * Currency::FromString(u"0.5")).ToString(), QStringLiteral("0.0000"));
        QCOMPARE((Currency::FromString(u"0.0003") * Currency::FromString(u"0.5")).ToString(), QStringLiteral("0.0002"));
        QCOMPARE((Currency(10) / Currency(3)).ToString(), QStringLiteral("3.3333"));
        // Division rounds to nearest rather than truncating: 20000 / 3 is 6666.67, so raw 6667.
        QCOMPARE((Currency(2) / qint64(3)).ToString(), QStringLiteral("0.6667"));
        QCOMPARE(Currency::FromString(u"2.5").RoundHalfEven(), qint64(2));
        QCOMPARE(Currency::FromString(u"3.5").RoundHalfEven(), qint64(4));
        QCOMPARE(Currency::FromString(u"-2.5").RoundHalfEven(), qint64(-2));
        // Trunc cuts toward zero, so a negative amount gives -7 and not the floor, -8.
        QCOMPARE(Currency::FromString(u"-7.9").Trunc(), qint64(-7));
        QCOMPARE(Currency(1000).MulDouble(0.09).ToString(), QStringLiteral("90.0000"));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Currency::Max + Currency::FromRaw(1));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency(1) / Currency());
    }

    // Every way of making an amount says so when the amount leaves the range, and tells a
    // number too large from text that is no number; none wraps.
    void currencyOverflowIsSaid_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("what");   // overflow, invalid, ok: <raw>
        // A rial is 10000 raw, so 922337203685477 gives 9223372036854770000, just under the qint64
        // maximum of 9223372036854775807. One rial more would need 9223372036854780000.
        QTest::newRow("rials, highest") << "rials 922337203685477" << "ok 9223372036854770000";
        QTest::newRow("rials, one more") << "rials 922337203685478" << "overflow";
        // This count itself fits in a qint64, so the test reads it without loss; it is scaling it
        // by 10000 that leaves the range.
        QTest::newRow("rials, most negative") << "rials -9223372036854775807" << "overflow";
        QTest::newRow("text, one ten-thousandth more") << "text 922337203685477.5808" << "overflow";
        QTest::newRow("text, thirty digits") << "text 123456789012345678901234567890" << "overflow";
        // Already more digits than an amount can hold, yet the trailing letter decides: text that
        // is no number is reported as invalid even when its digits alone would overflow.
        QTest::newRow("text, long and not a number") << "text 123456789012345678901234x" << "invalid";
        QTest::newRow("text, letters") << "text 12a" << "invalid";
        QTest::newRow("double, in range") << "double 1234.5" << "ok 12345000";
        QTest::newRow("double, beyond") << "double 1e15" << "overflow";
        QTest::newRow("double, far beyond") << "double 1e300" << "overflow";
        QTest::newRow("double, infinite") << "double inf" << "overflow";
        QTest::newRow("double, NaN") << "double nan" << "invalid";
        QTest::newRow("negating the lowest") << "negate" << "overflow";
        QTest::newRow("sum") << "sum" << "overflow";
        // The factors are 1e9 and 1e6 rials and each fits, but 1e15 is above the maximum of about
        // 9.22e14.
        QTest::newRow("product") << "product" << "overflow";
        QTest::newRow("times a count") << "times" << "overflow";
        QTest::newRow("times a rate") << "rate" << "overflow";
        // The maximum ends in .5807, so rounding goes up to 922337203685478 rials, which is out of
        // range.
        QTest::newRow("rounded to rials") << "round" << "overflow";
        QTest::newRow("total of many") << "total" << "overflow";
        // The raws are max and max - 3, so their mean is max - 1.5, ending in 5805.5, and half to
        // even gives 5806. The total has to be held in something wider than qint64 for this to
        // work, and the range is checked when a result is asked for, not in Add.
        QTest::newRow("average of amounts whose total is beyond") << "average" << "ok 9223372036854775806";
    }
    void currencyOverflowIsSaid()
    {
        QFETCH(QString, how);
        QFETCH(QString, what);
        // Takes everything after the first space as the argument; rows of a single word get an
        // empty one and don't use it.
        const QString arg = how.section(u' ', 1);
        QString got;
        try {
            Currency c;
            if (how.startsWith(u"rials"))
                c = Currency::FromRials(arg.toLongLong());
            else if (how.startsWith(u"text"))
                c = Currency::FromString(arg);
            else if (how.startsWith(u"double"))
                c = Currency::FromDouble(arg == u"inf" ? std::numeric_limits<double>::infinity()
                                         : arg == u"nan" ? std::numeric_limits<double>::quiet_NaN() : arg.toDouble());
            else if (how == u"negate")
                c = -Currency::Min;
            else if (how == u"sum")
                c = Currency::Max + Currency::FromRaw(1);
            else if (how == u"product")
                c = Currency::FromRials(1000000000) * Currency::FromRials(1000000);
            else if (how == u"times")
                c = Currency::Max * qint64(2);
            else if (how == u"rate")
                c = Currency::Max.MulDouble(1.5);
            else if (how == u"round")
                c = Currency::Max.RoundedToRial();
            else {
                CurrencyTotal t;
                t.Add(Currency::Max);
                t.Add(Currency::FromRaw(std::numeric_limits<qint64>::max() - 3));
                c = how == u"total" ? t.Total() : t.Average();
            }
            got = QStringLiteral("ok %1").arg(c.Raw());
        } catch (const CurrencyOverflow& e) {
            got = QStringLiteral("overflow");
            // The message has to name the limit, written with digit grouping, so that the user can
            // see what the largest amount is.
            QVERIFY(QString::fromUtf8(e.what()).contains(u"922,337,203,685,477.5807"));
        } catch (const std::invalid_argument&) {
            got = QStringLiteral("invalid");
        }
        QCOMPARE(got, what);
        bool outOfRange = false;
        if (how.startsWith(u"text")) {
            // Parse reports through its result and the flag instead of throwing, and must agree
            // with FromString on which failure it was. Each "text" row in the table is a failing
            // one; a row with an "ok" result would fail here.
            QVERIFY(!Currency::Parse(arg, &outOfRange));
            QCOMPARE(outOfRange, what == u"overflow");
        }
    }

    void sqlScan()
    {
        QStringList names;
        // Each colon that must not become a parameter sits in a different context: a cast, a
        // string, a quoted identifier, a dollar-quoted body, both kinds of comment, and an E
        // string whose backslash escapes the quote. If that escape were missed, the string would
        // end early and z would show up among the names.
        const QString sql = QStringLiteral(
            "SELECT a::int, ':no', \"x:y\", $q$ :inside $q$, $1 -- :comment\n"
            "/* :c */ FROM t WHERE b = :B AND c = :c_2 AND d = :b &Where E'\\':z'");
        const QString out = db::sqlparse::ToPositional(sql, &names);
        // Names match without regard to case and keep their first spelling, so :B and :b share $1
        // and :c_2 takes $2.
        QCOMPARE(names, QStringList({"B", "c_2"}));
        QVERIFY(out.contains(u"b = $1 AND c = $2 AND d = $1"));
        QVERIFY(out.contains(u"a::int"));
        QVERIFY(out.contains(u"$q$ :inside $q$"));
        QVERIFY(out.contains(u"-- :comment"));
        const QString expanded = db::sqlparse::ExpandMacros(sql, [](const QString& n) {
            return n == u"Where" ? QStringLiteral("AND 1=1") : QString();
        });
        QVERIFY(expanded.contains(u":b AND 1=1 E'"));
        // The callback would answer "!" for whatever name it was given, so its absence shows that
        // the && operator is not taken for a macro.
        QVERIFY(!db::sqlparse::ExpandMacros(u"x && y", [](const QString&) { return QStringLiteral("!"); }).contains(u'!'));
    }

    // What decides whether a statement may run again after a lost link: only a read, and
    // the functions it calls, which the catalogue then judges.
    void statementShape_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("plain select") << "SELECT * FROM dbo.Kala WHERE K_Code = $1" << true << QStringList{};
        // Calls are listed in lower case and without their schema, for quoted names as well.
        QTest::newRow("a function") << "select dbo.IsVisible($1, K_Code) FROM dbo.Kala" << true << QStringList{"isvisible"};
        QTest::newRow("a procedure as called") << R"(SELECT * FROM "dbo"."new_kala"("k_code" => $1::text))" << true << QStringList{"new_kala"};
        QTest::newRow("in parentheses") << "(SELECT 1)" << true << QStringList{};
        QTest::newRow("a trailing semicolon") << "SELECT 1;" << true << QStringList{};
        QTest::newRow("words in quotes and comments") << "SELECT 'DELETE' AS w -- update\n/* insert */" << true << QStringList{};
        QTest::newRow("insert") << "INSERT INTO t VALUES (1)" << false << QStringList{};
        // The final SELECT is not enough: a data-changing statement inside the WITH makes the
        // whole a write.
        QTest::newRow("a writing WITH") << "WITH x AS (DELETE FROM t RETURNING *) SELECT * FROM x" << false << QStringList{};
        QTest::newRow("select into") << "SELECT a INTO b FROM c" << false << QStringList{};
        QTest::newRow("locking rows") << "SELECT * FROM t FOR UPDATE" << false << QStringList{};
        QTest::newRow("locking rows shared") << "SELECT * FROM t FOR KEY SHARE" << false << QStringList{};
        // A semicolon may end the text, as in the earlier row, but a further statement after it
        // rules out a repeat.
        QTest::newRow("a second statement") << "SELECT 1; DELETE FROM t" << false << QStringList{};
        QTest::newRow("a script") << "SET x = 1" << false << QStringList{};
        QTest::newRow("empty") << "  " << false << QStringList{};
    }
    void statementShape()
    {
        QFETCH(QString, sql);
        QFETCH(bool, reads);
        QFETCH(QStringList, calls);
        const db::sqlparse::Shape s = db::sqlparse::ShapeOf(sql);
        QCOMPARE(s.reads, reads);
        // Calls are compared just for reads, so the empty lists in the other rows assert nothing.
        if (reads)
            QCOMPARE(s.calls, calls);
    }

    void sqlTextRefusesOutsideText()
    {
        QCOMPARE(db::SqlText::Identifier(u"dbo.Users").Text(), QStringLiteral("dbo.Users"));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::SqlText::Identifier(u"x; drop table y"));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::SqlText::Identifier(u"a'b"));
        const db::SqlText t = db::SqlText("A_Code < ") + db::SqlText::Number(900);
        QCOMPARE(t.Text(), QStringLiteral("A_Code < 900"));
    }

    void cursorSemantics()
    {
        db::MemTable m;
        m.AddField(QStringLiteral("N"), FieldKind::Integer);
        m.CreateTable();
        // An empty table is at both ends at once, and Next on it does no harm.
        QVERIFY(m.Eof() && m.Bof() && m.IsEmpty());
        m.Next();
        QVERIFY(m.Eof());
        for (int i = 1; i <= 3; ++i)
            m.AppendRecord({i});
        QCOMPARE(m.RecordCount(), 3);
        int sum = 0, steps = 0;
        for (m.First(); !m.Eof(); m.Next()) {
            // The field was added as "N"; lookup by name ignores case.
            sum += m.FieldByName(u"n").AsInteger();
            ++steps;
        }
        QCOMPARE(sum, 6);
        QCOMPARE(steps, 3);
        QCOMPARE(m.RecNo(), 3);  // Eof leaves the cursor on the last row
        m.Last();
        QVERIFY(m.Eof());
        // Eof is a flag beside the row position, not a place after the last row, so Prior goes
        // from row 3 straight to row 2.
        m.Prior();
        QCOMPARE(m.RecNo(), 2);
        QVERIFY_THROWS_EXCEPTION(db::Error, m.FieldByName(u"missing"));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("codes");
        QTest::newRow("like both ends") << "K_Name LIKE '*milk*'" << "1,3";
        QTest::newRow("like percent, case") << "K_Name like '%MILK%'" << "1,3";
        // A trailing * makes = a prefix match: "Milk 1L" fits, but "Skim milk" has the word later
        // on and does not.
        QTest::newRow("prefix by equals") << "K_Name = 'Milk*'" << "1";
        QTest::newRow("and") << "K_Name LIKE '*milk*' AND Price > 1000" << "3";
        // The bound equals the third price, stored as "2500.5000", so this row also checks that >=
        // includes equality.
        QTest::newRow("or, parentheses") << "(Code = '2') OR (Price >= 2500.5)" << "2,3";
        QTest::newRow("not") << "NOT Active" << "2";
        QTest::newRow("is null") << "Note IS NULL" << "1,2";
        QTest::newRow("in") << "Code IN ('1', '3')" << "1,3";
        QTest::newRow("persian") << "K_Name LIKE '*شیر*'" << "3";
        // Compared as numbers: the stored "900.0000" would not equal "900" as text.
        QTest::newRow("numeric text compare") << "Price = 900" << "1";
        QTest::newRow("single char") << "Code LIKE '_'" << "1,2,3";
    }
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, codes);
        db::MemTable m;
        m.AddField(QStringLiteral("Code"), FieldKind::String);
        m.AddField(QStringLiteral("K_Name"), FieldKind::String);
        m.AddField(QStringLiteral("Price"), FieldKind::Numeric);
        m.AddField(QStringLiteral("Active"), FieldKind::Boolean);
        m.AddField(QStringLiteral("Note"), FieldKind::String);
        m.CreateTable();
        // The null QVariant leaves Note null, which the IS NULL row relies on.
        m.AppendRecord({"1", "Milk 1L", "900.0000", true, QVariant()});
        m.AppendRecord({"2", "Bread", "1500.0000", false, QVariant()});
        m.AppendRecord({"3", "Skim milk شیر", "2500.5000", true, "x"});
        // Setting the text does not switch the filter on; SetFiltered does. Turning it off again
        // below brings back all three rows, so filtering hides rows and does not remove them.
        m.SetFilter(filter);
        m.SetFiltered(true);
        QStringList got;
        for (m.First(); !m.Eof(); m.Next())
            got << m.FieldByName(u"code").AsString();
        QCOMPARE(got.join(u','), codes);
        m.SetFiltered(false);
        QCOMPARE(m.RecordCount(), 3);
    }

    void badFilterRaises()
    {
        db::MemTable m;
        m.AddField(QStringLiteral("A"), FieldKind::String);
        m.CreateTable();
        // The error comes from SetFilter itself, before filtering is switched on, both for broken
        // syntax and for an unknown field.
        QVERIFY_THROWS_EXCEPTION(db::Error, m.SetFilter(QStringLiteral("A = ")));
        QVERIFY_THROWS_EXCEPTION(db::Error, m.SetFilter(QStringLiteral("Nope = 'x'")));
    }

    void locateAndLookup()
    {
        db::MemTable m;
        m.AddField(QStringLiteral("Code"), FieldKind::String);
        m.AddField(QStringLiteral("Year"), FieldKind::Integer);
        m.AddField(QStringLiteral("Name"), FieldKind::String);
        m.CreateTable();
        m.AppendRecord({"A1", 1402, "Alpha"});
        m.AppendRecord({"a1", 1403, "Beta"});
        m.AppendRecord({"B2", 1403, "Gamma"});
        // Several fields are separated by semicolons and matched with the values in the same
        // order; the year is what tells this row from the first.
        QVERIFY(m.Locate(u"Code;Year", {"a1", 1403}));
        QCOMPARE(m.FieldByName(u"Name").AsString(), QStringLiteral("Beta"));
        // The cursor is on row 2, whose "a1" would match as well. Landing on row 1 shows that the
        // search starts from the top and not from the current row.
        QVERIFY(m.Locate(u"Code", QVariant("A1"), db::LocateOption::CaseInsensitive));
        QCOMPARE(m.RecNo(), 1);
        QVERIFY(m.Locate(u"Name", QVariant("gam"), db::LocateOption::CaseInsensitive | db::LocateOption::PartialKey));
        QCOMPARE(m.RecNo(), 3);
        QVERIFY(!m.Locate(u"Code", QVariant("zz")));
        QCOMPARE(m.RecNo(), 3);  // a failed locate does not move
        // Lookup reads from the first row while the cursor stays on the third.
        QCOMPARE(m.Lookup(u"Year", {1402}, u"Name").toString(), QStringLiteral("Alpha"));
        QCOMPARE(m.RecNo(), 3);
    }

    void editingAndCalculatedFields()
    {
        db::MemTable m;
        m.AddField(QStringLiteral("Lvl_Len"), FieldKind::Integer);
        m.AddField(QStringLiteral("Parent_len"), FieldKind::Integer);
        m.AddCalculatedField(QStringLiteral("Len"), FieldKind::Integer);
        // Runs for an appended row and again after a Post: 4 - 1 = 3 at first, then 9 - 1 = 8.
        // Inside this hook the calculated field can be assigned without the test calling Edit.
        m.OnCalcFields = [](db::DataSet& d) {
            d.FieldByName(u"Len").SetAsInteger(d.FieldByName(u"Lvl_Len").AsInteger() - d.FieldByName(u"Parent_len").AsInteger());
        };
        m.CreateTable();
        // Gives values for the two data fields alone; the calculated one is filled by the hook.
        m.AppendRecord({4, 1});
        QCOMPARE(m.FieldByName(u"Len").AsInteger(), 3);
        m.Edit();
        m.FieldByName(u"Lvl_Len").SetAsInteger(9);
        m.Post();
        QCOMPARE(m.FieldByName(u"Len").AsInteger(), 8);
        m.Edit();
        m.FieldByName(u"Lvl_Len").SetAsInteger(100);
        m.Cancel();
        // Cancel returns to the last posted value, 9, not to the 4 the row was appended with.
        QCOMPARE(m.FieldByName(u"Lvl_Len").AsInteger(), 9);
        m.Delete();
        QVERIFY(m.IsEmpty());
        QVERIFY_THROWS_EXCEPTION(db::Error, m.FieldByName(u"Lvl_Len").SetAsInteger(1));  // not editing
    }
};

// The .moc include has to stay below the class: with Q_OBJECT in a .cpp file, the generated
// meta-object code needs the full class definition in view.
QX_TEST_CLASS(TstValues)
#include "tst_values.moc"
