// The workbook reader on files that libxlsxwriter wrote: shared strings (rich ones too),
// inline strings (its constant-memory mode), numbers as their text, booleans, formula
// results, the sheets in order with Persian names, the used range; and files it cannot
// read, which give an error and no cells.

#include "platform/xlsx/Workbook.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>
#include <zip.h>

namespace {

// Writes the test workbook: sheet "سریال ها" with column A and a few other cells, and a
// second sheet. In constant-memory mode libxlsxwriter writes its strings inline.
bool writeBook(const QString& path, bool inlineStrings)
{
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, QStringLiteral("سریال ها").toUtf8().constData());
    lxw_worksheet* second = workbook_add_worksheet(wb, "Other");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    // Rows 2 to 6 (0-based 1 to 5); row 1 stays empty, so the used range starts at row 2.
    worksheet_write_string(ws, 1, 0, "SN-0001", nullptr);
    worksheet_write_string(ws, 1, 2, QStringLiteral("شماره سريال").toUtf8().constData(), nullptr);
    worksheet_write_number(ws, 2, 0, 12345, nullptr);
    worksheet_write_number(ws, 2, 1, 1.5, nullptr);
    worksheet_write_boolean(ws, 3, 1, 1, nullptr);
    worksheet_write_formula_num(ws, 3, 2, "=B3*2", nullptr, 3);
    if (!inlineStrings) {
        lxw_rich_string_tuple a{bold, const_cast<char*>("AB")}, b{nullptr, const_cast<char*>("-77")};
        lxw_rich_string_tuple* rich[] = {&a, &b, nullptr};
        worksheet_write_rich_string(ws, 4, 0, rich, nullptr);
    } else {
        worksheet_write_string(ws, 4, 0, "AB-77", nullptr);
    }
    worksheet_write_blank(ws, 5, 3, bold);   // a formatted empty cell widens the used range
    worksheet_write_string(second, 0, 0, "X", nullptr);
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

class TstWorkbook : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void references()
    {
        QCOMPARE(xlsx::ColumnNumber(u"A"), 1);
        QCOMPARE(xlsx::ColumnNumber(u"z"), 26);
        QCOMPARE(xlsx::ColumnNumber(u"AA"), 27);
        QCOMPARE(xlsx::ColumnNumber(u"XFD"), 16384);
        QCOMPARE(xlsx::ColumnNumber(u"XFE"), 0);
        QCOMPARE(xlsx::ColumnNumber(u"A1"), 0);
        QCOMPARE(xlsx::ColumnLetters(703), QStringLiteral("AAA"));
        for (int c : {1, 26, 27, 52, 53, 702, 703, 16384})
            QCOMPARE(xlsx::ColumnNumber(xlsx::ColumnLetters(c)), c);
        int r = 0, c = 0;
        QVERIFY(xlsx::SplitReference(u"B12", r, c));
        QCOMPARE(r, 12);
        QCOMPARE(c, 2);
        for (const char16_t* bad : {u"12", u"B", u"B0", u"B-1", u"1B", u"B1048577"})
            QVERIFY2(!xlsx::SplitReference(QStringView(bad), r, c), qPrintable(QString::fromUtf16(bad)));
    }

    // The same cells whether the strings are shared or inline.
    void cellsAsText_data()
    {
        QTest::addColumn<bool>("inlineStrings");
        QTest::newRow("shared strings") << false;
        QTest::newRow("inline strings") << true;
    }
    void cellsAsText()
    {
        QFETCH(bool, inlineStrings);
        const QString path = dir.filePath(inlineStrings ? QStringLiteral("inline.xlsx") : QStringLiteral("shared.xlsx"));
        QVERIFY(writeBook(path, inlineStrings));
        xlsx::Workbook book;
        QVERIFY2(book.Open(path), qPrintable(book.Error()));
        QCOMPARE(book.SheetNames(), (QStringList{QStringLiteral("سریال ها"), QStringLiteral("Other")}));
        const std::optional<xlsx::Sheet> s = book.ReadSheet(0);
        QVERIFY2(s, qPrintable(book.Error()));
        QCOMPARE(s->Name(), QStringLiteral("سریال ها"));
        QCOMPARE(s->Text(2, 1), QStringLiteral("SN-0001"));
        QCOMPARE(s->Text(2, 3), QStringLiteral("شماره سريال"));
        QCOMPARE(s->Text(3, 1), QStringLiteral("12345"));   // a number as the file writes it
        QCOMPARE(s->Text(3, 2), QStringLiteral("1.5"));
        QCOMPARE(s->Text(4, 2), QStringLiteral("TRUE"));
        QCOMPARE(s->Text(4, 3), QStringLiteral("3"));       // a formula's stored result
        QCOMPARE(s->Text(5, 1), QStringLiteral("AB-77"));   // a rich string's runs joined
        QVERIFY(s->Has(6, 4));
        QCOMPARE(s->Text(6, 4), QString());
        QVERIFY(!s->Has(1, 1));
        QCOMPARE(s->FirstRow(), 2);
        QCOMPARE(s->LastRow(), 6);
        QCOMPARE(s->FirstColumn(), 1);
        QCOMPARE(s->LastColumn(), 4);
        const std::optional<xlsx::Sheet> other = book.ReadSheet(1);
        QVERIFY(other);
        QCOMPARE(other->Text(1, 1), QStringLiteral("X"));
        QCOMPARE(other->CellCount(), 1);
        QVERIFY(!book.ReadSheet(2));
    }

    // What it cannot read gives false with a reason, and nothing.
    void unreadableFiles()
    {
        xlsx::Workbook book;
        QVERIFY(!book.Open(dir.filePath(QStringLiteral("missing.xlsx"))));
        QVERIFY(!book.Error().isEmpty());
        QVERIFY(!book.IsOpen());

        const QString text = dir.filePath(QStringLiteral("text.xlsx"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SN-1\nSN-2\n");
        f.close();
        QVERIFY(!book.Open(text));
        QVERIFY(book.SheetNames().isEmpty());

        // A zip archive that is no workbook.
        const QString plain = dir.filePath(QStringLiteral("plain.xlsx"));
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(plain).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        QVERIFY(z);
        static const char kText[] = "hello";
        zip_source_t* src = zip_source_buffer(z, kText, sizeof kText - 1, 0);
        QVERIFY(zip_file_add(z, "readme.txt", src, ZIP_FL_ENC_UTF_8) >= 0);
        QVERIFY(zip_close(z) == 0);
        QVERIFY(!book.Open(plain));
        QVERIFY(book.Error().contains(QStringLiteral("xl/")));

        // A workbook whose sheet part is broken XML: the list of sheets, but no sheet.
        const QString good = dir.filePath(QStringLiteral("good.xlsx"));
        QVERIFY(writeBook(good, false));
        z = zip_open(QFile::encodeName(good).constData(), 0, &err);
        QVERIFY(z);
        static const char kBroken[] = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>";
        src = zip_source_buffer(z, kBroken, sizeof kBroken - 1, 0);
        QVERIFY(zip_file_add(z, "xl/worksheets/sheet1.xml", src, ZIP_FL_OVERWRITE) >= 0);
        QVERIFY(zip_close(z) == 0);
        QVERIFY2(book.Open(good), qPrintable(book.Error()));
        QVERIFY(!book.ReadSheet(0));
        QVERIFY(book.Error().contains(QStringLiteral("sheet1.xml")));
    }
};

QX_TEST_CLASS(TstWorkbook)
#include "tst_workbook.moc"
