// How a dataset keeps the server's rows: every type comes back as the value it stands for,
// numbers read as numbers give what their text gives, a value a column cannot hold in its
// own type comes back unchanged, field names are found however the caller's text lives,
// and text with a NUL character never reaches the server cut short.

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/RowStore.h"
#include "platform/db/Table.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <libpq-fe.h>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(db::FieldKind)

class TstRows : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    db::Connection& c() { return dbs->Company(); }

private slots:
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("rows")); }
    void cleanupTestCase() { dbs.reset(); }

    void serverTypes_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<db::FieldKind>("kind");
        QTest::addColumn<QString>("text");     // AsString
        using K = db::FieldKind;
        const auto money = [](const char* s) { return QVariant(QString::fromLatin1(s)); };
        QTest::newRow("int4") << "42::int4" << QVariant(42) << K::Integer << "42";
        QTest::newRow("int2 negative") << "(-7)::int2" << QVariant(-7) << K::Integer << "-7";
        QTest::newRow("int8") << "9000000000::int8" << QVariant(9000000000LL) << K::LargeInt << "9000000000";
        QTest::newRow("int8 lowest") << "(-9223372036854775808)::int8" << QVariant(qlonglong(LLONG_MIN)) << K::LargeInt << "-9223372036854775808";
        QTest::newRow("oid") << "26::oid" << QVariant(26LL) << K::Integer << "26";
        QTest::newRow("money4") << "12.5::numeric(19,4)" << money("12.5000") << K::Numeric << "12.5";
        QTest::newRow("money4 small negative") << "(-0.0001)::numeric(19,4)" << money("-0.0001") << K::Numeric << "-0.0001";
        QTest::newRow("money4 highest") << "922337203685477.5807::numeric(19,4)" << money("922337203685477.5807") << K::Numeric << "922337203685477.5807";
        QTest::newRow("money4 lowest") << "(-922337203685477.5807)::numeric(19,4)" << money("-922337203685477.5807") << K::Numeric << "-922337203685477.5807";
        QTest::newRow("numeric negative, two decimals") << "(-1234.50)::numeric" << money("-1234.50") << K::Numeric << "-1234.5";
        QTest::newRow("numeric whole") << "7::numeric" << money("7") << K::Numeric << "7";
        QTest::newRow("numeric zero decimals") << "0.00::numeric" << money("0.00") << K::Numeric << "0";
        QTest::newRow("numeric five decimals") << "1.23456::numeric" << money("1.23456") << K::Numeric << "1.23456";
        QTest::newRow("numeric beyond the amounts") << "99999999999999999999::numeric" << money("99999999999999999999") << K::Numeric << "99999999999999999999";
        QTest::newRow("numeric NaN") << "'NaN'::numeric" << money("NaN") << K::Numeric << "NaN";
        QTest::newRow("float") << "0.1::float8" << QVariant(0.1) << K::Float << "0.1";
        QTest::newRow("float infinity") << "'Infinity'::float8" << QVariant(std::numeric_limits<double>::infinity()) << K::Float << "inf";
        QTest::newRow("float -infinity") << "'-Infinity'::float8" << QVariant(-std::numeric_limits<double>::infinity()) << K::Float << "-inf";
        QTest::newRow("boolean") << "true" << QVariant(true) << K::Boolean << "True";
        QTest::newRow("date") << "'2024-03-20'::date" << QVariant(QDate(2024, 3, 20)) << K::Date << "2024/03/20";
        QTest::newRow("date infinity") << "'infinity'::date" << QVariant(QDate()) << K::Date << "";
        QTest::newRow("time") << "'13:45:07.25'::time" << QVariant(QTime(13, 45, 7, 250)) << K::Time << "13:45:07.250";
        QTest::newRow("timestamp") << "'2024-03-20 13:45:07.25'::timestamp" << QVariant(QDateTime(QDate(2024, 3, 20), QTime(13, 45, 7, 250)))
                                   << K::DateTime << "2024/03/20 13:45:07";
        QTest::newRow("timestamp with zone") << "'2024-03-20 10:15:07+00'::timestamptz"
                                             << QVariant(QDateTime(QDate(2024, 3, 20), QTime(10, 15, 7), Qt::UTC).toLocalTime())
                                             << K::DateTime << QDateTime(QDate(2024, 3, 20), QTime(10, 15, 7), Qt::UTC).toLocalTime().toString(u"yyyy/MM/dd HH:mm:ss");
        QTest::newRow("persian text") << "'کالای شماره ۱'::text" << QVariant(QStringLiteral("کالای شماره ۱")) << K::String << "کالای شماره ۱";
        QTest::newRow("empty text") << "''::text" << QVariant(QString::fromUtf8("", 0)) << K::String << "";
        QTest::newRow("null") << "NULL::text" << QVariant() << K::String << "";
        QTest::newRow("bytea") << "'\\x00ff'::bytea" << QVariant(QByteArray("\x00\xff", 2)) << K::Bytes << QString::fromUtf8(QByteArray("\x00\xff", 2));
        QTest::newRow("array as text") << "'{1,2}'::int[]" << QVariant(QStringLiteral("{1,2}")) << K::String << "{1,2}";
    }
    void serverTypes()
    {
        QFETCH(QString, expr);
        QFETCH(QVariant, value);
        QFETCH(db::FieldKind, kind);
        QFETCH(QString, text);
        db::Query q(&c());
        // The value in the middle of other rows, as it is in a result of many.
        q.SetSQL(QStringLiteral("SELECT n, CASE WHEN n = 2 THEN %1 END AS v FROM generate_series(1, 3) n ORDER BY n").arg(expr));
        q.Open();
        q.Next();
        db::Field& f = q.FieldByName(u"v");
        QCOMPARE(f.Kind(), kind);
        QCOMPARE(f.Value().typeId(), value.typeId());
        QCOMPARE(f.Value(), value);
        QCOMPARE(f.IsNull(), !value.isValid());
        QCOMPARE(f.AsString(), text);
        // Numbers read as numbers give what the value's text gives.
        const auto same = [&](auto typed, auto generic) {
            std::optional<decltype(typed())> a, b;
            try { a = typed(); } catch (const std::exception&) {}
            try { b = generic(); } catch (const std::exception&) {}
            QCOMPARE(a.has_value(), b.has_value());
            if (a)
                QCOMPARE(*a, *b);
        };
        same([&] { return f.AsCurrency(); }, [&] { return db::ValueConv::AsCurrency(f.Value()); });
        same([&] { return f.AsLargeInt(); }, [&] { return db::ValueConv::AsLargeInt(f.Value()); });
        // A statement's Result (its rows made straight into values) holds the same value.
        const db::Result r = c().Execute(q.SQL());
        QCOMPARE(r.columns.at(1).kind, kind);
        QCOMPARE(r.rows.at(1).at(1).typeId(), value.typeId());
        QCOMPARE(r.rows.at(1).at(1), value);
        QCOMPARE(r.rows.at(1).at(1).isNull(), f.Value().isNull());
        QVERIFY(r.rows.at(0).at(1).isNull() && r.rows.at(2).at(1).isNull());
        // The rows around it are untouched.
        q.First();
        QVERIFY(q.FieldByName(u"v").IsNull());
        QCOMPARE(q.FieldByName(u"n").AsInteger(), 1);
        q.Last();
        QCOMPARE(q.FieldByName(u"n").AsInteger(), 3);
    }

    // A value a typed column cannot hold as it is comes back as it was written.
    void foreignValuesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("number into text") << "'a'::text" << QVariant(5);
        QTest::newRow("null text into text") << "'a'::text" << QVariant(QString());
        QTest::newRow("amount into numeric") << "1.5::numeric(19,4)" << QVariant::fromValue(Currency::FromString(u"2.25"));
        QTest::newRow("numeric text not as the server writes it") << "1.5::numeric(19,4)" << QVariant(QStringLiteral("02.50"));
        QTest::newRow("long into int4") << "1::int4" << QVariant(7LL);
        QTest::newRow("text into date") << "'2024-01-01'::date" << QVariant(QStringLiteral("1403/01/01"));
        QTest::newRow("numeric text as the server writes it") << "1.5::numeric(19,4)" << QVariant(QStringLiteral("-3.25"));
    }
    void foreignValuesComeBackUnchanged()
    {
        QFETCH(QString, expr);
        QFETCH(QVariant, written);
        PGresult* res = PQexec(c().Handle(), QStringLiteral("SELECT %1 AS v, 1 AS w").arg(expr).toUtf8().constData());
        QCOMPARE(PQresultStatus(res), PGRES_TUPLES_OK);
        db::RowStore rows;
        rows.BeginWire(res);
        rows.AppendWire(res, 0);
        rows.AppendWire(res, 0);
        PQclear(res);
        rows.SetValue(0, 0, written);
        QCOMPARE(rows.Value(0, 0).typeId(), written.typeId());
        QCOMPARE(rows.Value(0, 0), written);
        QCOMPARE(rows.Value(0, 0).toString().isNull(), written.toString().isNull());
        QCOMPARE(rows.IsNull(0, 0), written.isNull());
        QCOMPARE(rows.Value(1, 1), QVariant(1));  // the next row and column keep theirs
        rows.SetValue(0, 0, QVariant());
        QVERIFY(!rows.Value(0, 0).isValid());
    }

    // Names are found without case, whatever the caller's text is: a literal, or a text
    // made anew each time in a place another name used before.
    void fieldNamesAreFoundAnyWay()
    {
        db::Query q(&c());
        q.SetSQL(QStringLiteral("SELECT 1 AS a1, 2 AS a2, 3 AS a3, 4 AS A_Name, 5 AS a_name"));
        q.Open();
        for (int round = 0; round < 3; ++round)
            for (int i = 1; i <= 3; ++i) {
                const QString name = QStringLiteral("A") + QString::number(i);
                QCOMPARE(q.FieldByName(name).AsInteger(), i);
            }
        QCOMPARE(q.FieldByName(u"a_NAME").AsInteger(), 4);  // of two fields of one name, the first
        QCOMPARE(q.FindField(u"nope"), nullptr);
        QVERIFY_THROWS_EXCEPTION(db::Error, q.FieldByName(u"nope"));
        // Opened again with other columns, old names are not found.
        q.SetSQL(QStringLiteral("SELECT 9 AS b1"));
        q.Open();
        QCOMPARE(q.FindField(u"a1"), nullptr);
        QCOMPARE(q.FieldByName(u"B1").AsInteger(), 9);
    }

    // A deleted row stays gone when the filter changes; the filter switched off keeps the
    // cursor's row.
    void deletedRowsStayGone()
    {
        c().ExecSQL(QStringLiteral("CREATE TABLE dbo.RowsT (Code text PRIMARY KEY, Qty integer); "
                                   "INSERT INTO dbo.RowsT VALUES ('1', 5), ('2', 7), ('3', 9)"));
        db::Table t(&c());
        t.SetTableName(QStringLiteral("RowsT"));
        t.SetOrderFields(QStringLiteral("Code"));
        t.Open();
        t.Next();
        t.Delete();
        t.SetFilter(QStringLiteral("Qty > 0"));
        t.SetFiltered(true);
        QCOMPARE(t.RecordCount(), 2);
        // Switching the filter off leaves the cursor on the row it was on.
        t.Last();
        t.SetFiltered(false);
        QCOMPARE(t.RecordCount(), 2);
        QCOMPARE(t.FieldByName(u"Code").AsString(), QStringLiteral("3"));
        QStringList codes;
        for (t.First(); !t.Eof(); t.Next())
            codes << t.FieldByName(u"Code").AsString();
        QCOMPARE(codes, (QStringList{"1", "3"}));
        c().ExecSQL(QStringLiteral("DROP TABLE dbo.RowsT"));
    }

    // A table read without order fields comes by its key: a row changed on the server
    // keeps its place (the server would list its new version last).
    void tableByItsKey()
    {
        c().ExecSQL(QStringLiteral("CREATE TABLE dbo.KeyedT (Code integer PRIMARY KEY, Name text); "
                                   "INSERT INTO dbo.KeyedT VALUES (1, 'a'), (2, 'b'), (3, 'c'); "
                                   "UPDATE dbo.KeyedT SET Name = 'x' WHERE Code = 1"));
        db::Table t(&c());
        t.SetTableName(QStringLiteral("KeyedT"));
        t.Open();
        QStringList codes;
        for (t.First(); !t.Eof(); t.Next())
            codes << t.FieldByName(u"Code").AsString();
        QCOMPARE(codes, (QStringList{"1", "2", "3"}));
        c().ExecSQL(QStringLiteral("DROP TABLE dbo.KeyedT"));
    }

    // The rows in the order of their sort fields (numbers as numbers, text without case,
    // equal keys as read), kept through a filter and a new read, the cursor on its row;
    // an unknown field refused while open.
    void sortedRows()
    {
        db::Query q(&c());
        q.SetSQL(QStringLiteral("SELECT * FROM (VALUES ('b', 10, 1), ('A', 9, 2), ('b', 2, 3), ('a', 2, 4)) v (Name, Qty, Id)"));
        q.Open();
        auto ids = [&] {
            QStringList l;
            for (int r = 0; r < q.ViewRowCount(); ++r)
                l << q.ViewValue(r, 2).toString();
            return l;
        };
        QVERIFY(q.Locate(u"Id", 3));
        q.SetSortFields(QStringLiteral("Qty"));
        QCOMPARE(ids(), (QStringList{"3", "4", "2", "1"}));
        QCOMPARE(q.FieldByName(u"Id").AsInteger(), 3);
        q.SetSortFields(QStringLiteral("Name; Qty"));
        QCOMPARE(ids(), (QStringList{"4", "2", "3", "1"}));
        q.SetFilter(QStringLiteral("Qty < 10"));
        q.SetFiltered(true);
        QCOMPARE(ids(), (QStringList{"4", "2", "3"}));
        q.Close();
        q.Open();
        QCOMPARE(ids(), (QStringList{"4", "2", "3"}));
        q.First();
        QCOMPARE(q.FieldByName(u"Id").AsInteger(), 4);
        QVERIFY_THROWS_EXCEPTION(db::Error, q.SetSortFields(QStringLiteral("Nope")));
        QCOMPARE(q.SortFields(), QStringLiteral("Name; Qty"));
        q.SetFiltered(false);
        q.SetSortFields({});
        QCOMPARE(ids(), (QStringList{"1", "2", "3", "4"}));
    }

    // A result read in one piece holds the same rows as one read a row at a time (every
    // kind of column, NULLs, many rows), and so does a plain Execute's; a statement that fails after sending rows still
    // raises its error, and the connection reads on afterwards.
    void wholeResultReadsTheSame()
    {
        const QString sql = QStringLiteral(
            "SELECT n, n::bigint * 1000000000 AS big, (n / 7.0)::float8 AS f, round(n / 3.0, 4) AS num, "
            "CASE WHEN n % 5 = 0 THEN NULL ELSE 'ردیف ' || n END AS t, n % 2 = 0 AS even, "
            "DATE '2024-03-20' + n AS d FROM generate_series(1, $1) n ORDER BY n");
        db::RowStore byRow, whole;
        db::RunOptions o;
        o.into = &byRow;
        c().Run(sql, {2500}, o);
        o.into = &whole;
        o.whole = true;
        c().Run(sql, {2500}, o);
        QCOMPARE(whole.RowCount(), 2500);
        QCOMPARE(whole.ColumnCount(), byRow.ColumnCount());
        for (int col = 0; col < whole.ColumnCount(); ++col) {
            QCOMPARE(whole.ColumnName(col), byRow.ColumnName(col));
            QCOMPARE(whole.ColumnKind(col), byRow.ColumnKind(col));
        }
        for (qsizetype r = 0; r < whole.RowCount(); ++r)
            QCOMPARE(whole.RowValues(r), byRow.RowValues(r));
        QVERIFY(whole.IsNull(4, 4));
        // A plain Execute (its rows become the Result's, read whole) gives the same values.
        const db::Result r = c().Execute(sql, {2500});
        QCOMPARE(r.rows.size(), 2500);
        QCOMPARE(r.columns.size(), byRow.ColumnCount());
        for (qsizetype i = 0; i < r.rows.size(); ++i)
            QCOMPARE(r.rows[i], byRow.RowValues(i));
        QVERIFY_THROWS_EXCEPTION(db::Error, c().Execute(QStringLiteral("SELECT 1 / (2000 - n) FROM generate_series(1, 3000) n")));
        QCOMPARE(c().ExecuteValue(QStringLiteral("SELECT $1::integer + 1"), {41}).toInt(), 42);
        db::RowStore failed;
        o.into = &failed;
        QVERIFY_THROWS_EXCEPTION(db::Error, c().Run(QStringLiteral("SELECT 1 / (2000 - n) FROM generate_series(1, 3000) n"), {}, o));
        QCOMPARE(c().ExecuteValue(QStringLiteral("SELECT $1::integer + 1"), {41}).toInt(), 42);
    }

    // Values repeated down a column (zeros, days, a party's name) come back in a Result
    // as the server wrote each cell, whatever came before it in the column: the same value
    // again, two values in turn, more values in turn than a column keeps in mind, texts
    // longer than it keeps, an empty text beside NULL, numbers of many digits and negative
    // ones, Persian text; and in a large result (which keeps more of them) more distinct
    // values than it keeps, so that texts meet in one place and take it from each other.
    // Each cell against the server's own text of it and against the dataset's store; a
    // second statement on the connection starts afresh.
    void resultValuesDownAColumn_data()
    {
        QTest::addColumn<QString>("values");   // a SQL array of the values, taken in turn by row
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rows");
        QTest::newRow("numeric, one value again") << "ARRAY['0']" << "numeric" << 60;
        QTest::newRow("numeric, two in turn") << "ARRAY['0', '12.5000']" << "numeric" << 60;
        QTest::newRow("numeric, many digits and signs")
            << "ARRAY['123456789012345678901234.56789012', '-0.0001', '0', '-922337203685477.5807', '1.23456', "
               "'NaN', '12.50', '-12.5', '0.000']" << "numeric" << 60;
        QTest::newRow("numeric, prefixes of one another") << "ARRAY['1', '12', '123', '1234', '12345', '1', '12']" << "numeric" << 60;
        QTest::newRow("text, Persian, five in turn")
            << "ARRAY['کالا', 'کالای ۱', 'طرف حساب', 'ك', 'ی', 'کالا']" << "text" << 60;
        QTest::newRow("text, long beside its prefix")
            << "ARRAY[repeat('کالای بسیار دراز ', 6), repeat('کالای بسیار دراز ', 6) || 'x', left(repeat('کالای بسیار دراز ', 6), 20)]"
            << "text" << 60;
        QTest::newRow("text, empty and NULL") << "ARRAY['', NULL, '', 'a', NULL]" << "text" << 60;
        QTest::newRow("varchar, days") << "ARRAY['1403/01/01', '1403/01/01', '1403/01/02', '1403/01/02', '1403/01/03']" << "varchar" << 60;
        QTest::newRow("date, days and infinity") << "ARRAY['2024-03-20', '2024-03-20', 'infinity', '2024-03-21', NULL]" << "date" << 60;
        QTest::newRow("timestamp") << "ARRAY['2024-03-20 13:45:07.25', '2024-03-20 13:45:07.25', '2024-03-20 00:00:00']" << "timestamp" << 60;
        QTest::newRow("integer") << "ARRAY['0', '0', '-7', NULL, '2147483647']" << "integer" << 60;
        QTest::newRow("numeric, a large result, more values than it keeps")
            << "ARRAY(SELECT (g * 1.25)::text FROM generate_series(-150, 449) g)" << "numeric" << 2500;
        QTest::newRow("numeric, a large result, few values and balances")
            << "ARRAY(SELECT CASE WHEN g % 3 = 0 THEN (g % 7)::text ELSE round(g * 10.5 / 7, 3)::text END "
               "FROM generate_series(1, 1200) g)" << "numeric" << 3600;
        QTest::newRow("text, a large result, Persian names of equal length")
            << "ARRAY(SELECT 'طرف ' || lpad(g::text, 4, '0') FROM generate_series(1, 700) g) || ARRAY['', NULL]" << "text" << 2000;
        QTest::newRow("varchar, a large result, days") << "ARRAY(SELECT '1403/' || lpad((g / 30 + 1)::text, 2, '0') || '/' || lpad((g % 30 + 1)::text, 2, '0') FROM generate_series(0, 364) g ORDER BY g)" << "varchar" << 1500;
    }
    void resultValuesDownAColumn()
    {
        QFETCH(QString, values);
        QFETCH(QString, type);
        QFETCH(int, rows);
        const QString sql = QStringLiteral(
            "SELECT n, v, v::text AS t FROM generate_series(0, %3 - 1) n, "
            "LATERAL (SELECT (%1::text[])[n %% cardinality(%1::text[]) + 1]::%2 AS v) x ORDER BY n")
                                .arg(values, type).arg(rows).replace(QStringLiteral("%%"), QStringLiteral("%"));
        db::RowStore store;
        db::RunOptions o;
        o.into = &store;
        c().Run(sql, {}, o);
        const db::Result r = c().Execute(sql);
        QCOMPARE(r.rows.size(), rows);
        QCOMPARE(store.RowCount(), rows);
        const bool textual = type == u"numeric" || type == u"text" || type == u"varchar";
        for (int i = 0; i < rows; ++i) {
            const QVariant v = r.rows[i][1], server = r.rows[i][2];
            QCOMPARE(v.typeId(), store.Value(i, 1).typeId());
            QCOMPARE(v, store.Value(i, 1));
            QCOMPARE(v.isNull(), server.isNull());
            if (textual) {
                QCOMPARE(v.toString(), server.toString());
                QCOMPARE(v.toString().isNull(), server.isNull());   // an empty text is no NULL
            }
        }
        // A statement after it whose column holds other values under the same texts' lengths.
        const db::Result next = c().Execute(QStringLiteral("SELECT ('9' || n)::%1 FROM generate_series(1, 3) n").arg(
            type == u"date" || type == u"timestamp" ? QStringLiteral("text") : type));
        QCOMPARE(next.rows.size(), 3);
        QCOMPARE(next.rows[2][0].toString(), QStringLiteral("93"));
    }

    // Text after a NUL would be dropped by the server's text input: refused instead.
    // A server result reshaped (a column taken out, columns of the program's own put in
    // between) becomes a memory table's rows as they are: the fields in the new order, the
    // server's values and the program's read back as they were, a typed cell edited keeps
    // its new value, a filter applies, and emptying the table brings back its declared fields.
    void serverRowsIntoAMemoryTable()
    {
        db::RowStore rows;
        db::RunOptions into;
        into.into = &rows;
        c().Run(QStringLiteral("SELECT n AS \"Num\", 'ردیف ' || n AS \"Note\", n * 1.5 AS Gone, n % 2 = 0 AS \"Even\" "
                               "FROM generate_series(1, 3) n ORDER BY n"),
                {}, into);
        QCOMPARE(rows.RowCount(), 3);
        rows.RemoveColumn(2);
        rows.RemoveColumn(9);  // none such: nothing happens
        rows.InsertColumn(0, QStringLiteral("RID"), db::FieldKind::Integer);
        rows.InsertColumn(2, QStringLiteral("Twice"), db::FieldKind::Numeric);
        for (int r = 0; r < 3; ++r) {
            rows.SetValue(r, 0, r + 10);
            rows.SetValue(r, 2, QVariant::fromValue(Currency(2 * (r + 1))));
        }
        db::MemTable m;
        m.AddField(QStringLiteral("Declared"), db::FieldKind::String);
        m.CreateTable();
        m.AppendRecord({QStringLiteral("old")});
        int resets = 0;
        connect(&m, &db::DataSet::Reset, this, [&] { ++resets; });
        m.LoadRows(std::move(rows));
        QCOMPARE(m.FieldNames(), (QStringList{QStringLiteral("RID"), QStringLiteral("Num"), QStringLiteral("Twice"),
                                             QStringLiteral("Note"), QStringLiteral("Even")}));
        QCOMPARE(m.RecordCount(), 3);
        QCOMPARE(m.FieldByName(u"Note").Kind(), db::FieldKind::String);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(m.ViewValue(r, 0), QVariant(r + 10));
            QCOMPARE(m.ViewValue(r, 1), QVariant(r + 1));
            QCOMPARE(m.ViewValue(r, 2).value<Currency>(), Currency(2 * (r + 1)));
            QCOMPARE(m.ViewValue(r, 3).toString(), QStringLiteral("ردیف ") + QString::number(r + 1));
            QCOMPARE(m.ViewValue(r, 4), QVariant(r == 1));
        }
        QCOMPARE(resets, 2);  // closed and opened once, not a signal a row
        m.First();
        m.Edit();
        m.FieldByName(u"Even").SetValue(true);
        m.FieldByName(u"Note").SetValue(QStringLiteral("تغییر"));
        m.Post();
        QCOMPARE(m.ViewValue(0, 4), QVariant(true));
        QCOMPARE(m.FieldByName(u"Note").AsString(), QStringLiteral("تغییر"));
        m.SetFilter(QStringLiteral("Even = True"));
        m.SetFiltered(true);
        QCOMPARE(m.RecordCount(), 2);
        m.SetFiltered(false);
        m.EmptyTable();
        QCOMPARE(m.FieldNames(), QStringList{QStringLiteral("Declared")});
        QCOMPARE(m.RecordCount(), 0);
    }

    void nulInTextIsRefused()
    {
        c().ExecSQL(QStringLiteral("CREATE TABLE dbo.NulT (Note text, Pic bytea)"));
        const QString nul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
        db::Query q(&c());
        q.SetSQL(QStringLiteral("INSERT INTO dbo.NulT (Note) VALUES (:Note)"));
        q.ParamByName(u"Note").SetAsString(nul);
        try {
            q.ExecSQL();
            QFAIL("stored");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("22021"));
            QVERIFY(e.Message().contains(u"NUL"));
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, c().ExecSQL(QStringLiteral("DELETE FROM dbo.NulT") + QChar(0) + QStringLiteral(" WHERE false")));
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.NulT")).toInt(), 0);
        // Bytes go as bytes, NUL and all.
        q.SetSQL(QStringLiteral("INSERT INTO dbo.NulT (Pic) VALUES (:Pic) RETURNING Pic"));
        q.ParamByName(u"Pic").SetAsBytes(QByteArray("a\0b", 3));
        q.Open();
        QCOMPARE(q.FieldByName(u"Pic").AsBytes(), QByteArray("a\0b", 3));
        c().ExecSQL(QStringLiteral("DROP TABLE dbo.NulT"));
    }
};

QX_TEST_CLASS(TstRows)

#include "tst_rows.moc"
