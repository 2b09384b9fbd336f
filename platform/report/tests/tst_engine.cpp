// The layout engine over rows in memory: groups and their footers, page breaks, page
// headers and footers, "page N of M", details under masters, stretching texts, and the
// errors a template can make.

#include "ReportTestKit.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/Values.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace report;

namespace {

// The bands nest the way they belong together: GroupFooter1 sits inside GroupHeader1, and that
// inside MasterData1, whose dataSet names the rows they all read. Title is built from Kind, so
// setting Kind alone changes the printed title. SUM, AVG, MAX and COUNT stand only in the group
// footer, the summary and the page footer, and each of these sums over its own span.
const char* const kListTemplate = R"XML(<?xml version="1.0"?>
<report version="1">
 <variable name="Title"><expression>'فهرست ' + &lt;Kind&gt;</expression></variable>
 <variable name="Kind"><expression>'کالا'</expression></variable>
 <page name="Page1">
  <band name="ReportTitle1" kind="ReportTitle" height="12">
   <memo name="MTitle" width="190" height="10" fontSize="14" hAlign="Center">[&lt;Title&gt;]</memo>
  </band>
  <band name="PageHeader1" kind="PageHeader" height="8">
   <memo name="MHead" width="190" height="8">کد - نام - مبلغ</memo>
  </band>
  <band name="MasterData1" kind="MasterData" dataSet="Kala" height="6">
   <band name="GroupHeader1" kind="GroupHeader" height="7">
    <condition>[Kala."K_Group"]</condition>
    <memo name="MGroup" width="190" height="7">گروه [Kala."K_Group"]</memo>
    <band name="GroupFooter1" kind="GroupFooter" height="7">
     <memo name="MGroupSum" width="190" height="7" formatKind="Number" decimals="2">جمع [Kala."K_Group"]: [SUM([Kala."Price"])] ([Str(COUNT())])</memo>
    </band>
   </band>
   <memo name="MCode" left="160" width="30" height="6">[Kala."K_Code"]</memo>
   <memo name="MName" left="60" width="100" height="6">[Kala."K_Name"]</memo>
   <memo name="MPrice" width="60" height="6" formatKind="Number" decimals="2">[Kala."Price"]</memo>
  </band>
  <band name="Summary1" kind="Summary" height="8">
   <memo name="MTotal" width="190" height="8" formatKind="Number" decimals="2">جمع کل: [SUM(Kala.Price)] میانگین [AVG(Kala.Price)] بیشینه [Str(MAX(Kala.Qty))]</memo>
  </band>
  <band name="PageFooter1" kind="PageFooter" height="8">
   <memo name="MPage" width="95" height="8">صفحه [&lt;Page&gt;] از [&lt;TotalPages&gt;]</memo>
   <memo name="MPageSum" left="95" width="95" height="8" formatKind="Number" decimals="2">[SUM(Kala.Price)]</memo>
  </band>
 </page>
</report>
)XML";

// Raw Currency counts ten-thousandths, so i = 2 gives 20002500, which is 2000.25. The quarter in
// each price makes a lost fraction show up in the sums.
Currency priceOf(int i) { return Currency::FromRaw(qint64(i) * 10000000 + 2500); }   // i × 1000 + 0.25

// Three groups of 30 goods.
void fillGoods(db::MemTable& t, int perGroup = 30)
{
    // The old fields are cleared first because the same table is filled again, by init() and by
    // tests that want fewer rows.
    t.ClearFields();
    t.AddField(QStringLiteral("K_Group"), db::FieldKind::String);
    t.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    t.AddField(QStringLiteral("Price"), db::FieldKind::Numeric);
    t.AddField(QStringLiteral("Qty"), db::FieldKind::Integer);
    t.CreateTable();
    const QStringList groups = {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("پ")};
    int i = 0;
    // i runs on across the groups, so with 30 per group the rows 1 to 30, 31 to 60 and 61 to 90
    // each form one unbroken run of equal K_Group, which gives three groups and no more.
    for (const QString& g : groups)
        for (int k = 0; k < perGroup; ++k) {
            ++i;
            // The code is padded to three digits, K001 to K090. Qty goes round from 0 to 6, so row
            // 7 has a zero, row 8 has 1 again and the greatest value is 6.
            t.AppendRecord({g, QStringLiteral("K%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("کالای شماره %1").arg(i),
                            QVariant::fromValue(priceOf(i)), i % 7});
        }
}

// Two decimals with grouped thousands, as the template's number memos ask for: 1000.25 becomes
// "1,000.25". The expected texts go through the engine's own formatter, so these tests check the
// amounts; the format has its own test in tst_expression.cpp.
QString money(Currency c) { return value::FormatNumber(QVariant::fromValue(c), 2, true); }

} // namespace

// The tests share one table, goods, and each builds its own Report over it. A test may refill the
// table or move its cursor, since init() restores the rows before the next one.
class TstEngine : public QObject {
    Q_OBJECT
    db::MemTable goods;

    // Reads a template and ties the shared rows to it. QVERIFY2 returns only from the function it
    // stands in, so after a failed load the calling test still runs on, already marked as failed.
    void load(Report& r, const char* xml = kListTemplate)
    {
        QVERIFY2(r.LoadFromBytes(QByteArray(xml)), qPrintable(r.LastError()));
        // "Kala" has to match the band's dataSet attribute and the name used in the expressions,
        // or the rows are not found.
        r.SetDataSet(QStringLiteral("Kala"), &goods);
    }

private slots:
    // Qt Test calls init() before each test function and before each row of a data-driven one, so
    // every case starts from 90 rows.
    void init() { fillGoods(goods); }

    // Lays out the whole list once and checks it from three sides: the order of the bands, the
    // group and grand totals worked out here from priceOf(), and then each page by itself.
    void groupsFootersAndPageNumbers()
    {
        Report r;
        load(r);
        // Row 5 is neither the first nor the last, so a cursor left at either end by the layout
        // would show in the check at the end.
        goods.SetRecNo(5);
        QVERIFY2(r.Prepare(), qPrintable(r.LastError()));
        const int n = r.PageCount();
        // Rows take 540 mm, group headers and footers 42, the title 12 and the summary 8. That is
        // 602 mm, more than two whole sheets of 297 mm, so there must be at least three pages.
        QVERIFY(n >= 3);

        QCOMPARE(rtk::Texts(r, QStringLiteral("MTitle")), QStringList{QStringLiteral("فهرست کالا")});
        QCOMPARE(rtk::Texts(r, QStringLiteral("MCode")).size(), 90);
        QCOMPARE(rtk::Texts(r, QStringLiteral("MCode")).first(), QStringLiteral("K001"));
        QCOMPARE(rtk::Texts(r, QStringLiteral("MCode")).last(), QStringLiteral("K090"));
        // The groups run over page breaks, yet each header appears once, because reprintOnNewPage
        // is not set in this template.
        QCOMPARE(rtk::Sequence(r, {QStringLiteral("MGroup"), QStringLiteral("MGroupSum")}),
                 (QStringList{QStringLiteral("MGroup"), QStringLiteral("MGroupSum"), QStringLiteral("MGroup"),
                              QStringLiteral("MGroupSum"), QStringLiteral("MGroup"), QStringLiteral("MGroupSum")}));

        // Group footers show their own group, with its exact sum and count.
        QStringList sums;
        Currency total;
        for (int g = 0; g < 3; ++g) {
            Currency s;
            // These bounds repeat the numbering of fillGoods(): g = 1 covers rows 31 to 60. The
            // first group comes to 465,007.50, from 1000 × 465 and 30 quarters.
            for (int i = g * 30 + 1; i <= g * 30 + 30; ++i)
                s += priceOf(i);
            total += s;
            // COUNT() without an argument counts the rows of the group. The template passes it
            // through Str, and it prints as 30 while the sum beside it gets two decimals.
            sums << QStringLiteral("جمع %1: %2 (30)").arg(QStringList{"الف", "ب", "پ"}[g], money(s));
        }
        QCOMPARE(rtk::Texts(r, QStringLiteral("MGroupSum")), sums);
        // The total is 4,095,022.50 and a ninetieth of it is exactly 45,500.25, so the average
        // needs no rounding. The greatest Qty is 6, from i % 7.
        QCOMPARE(rtk::Texts(r, QStringLiteral("MTotal")),
                 QStringList{QStringLiteral("جمع کل: %1 میانگین %2 بیشینه 6").arg(money(total), money(total / 90))});
        QVERIFY(rtk::Texts(r.Prepared().pages.last(), QStringLiteral("MTotal")).size() == 1);

        // The first page must already show the final count n, which is known only when the last
        // page has been laid out.
        for (int p = 0; p < n; ++p) {
            const PreparedPage& page = r.Prepared().pages[p];
            QCOMPARE(rtk::Texts(page, QStringLiteral("MPage")), QStringList{QStringLiteral("صفحه %1 از %2").arg(p + 1).arg(n)});
            QCOMPARE(rtk::Texts(page, QStringLiteral("MHead")).size(), 1);
            // Nothing runs into the page footer, and the page footer sums its own page.
            Currency pageSum;
            for (const PreparedItem& it : page.items) {
                // The page footer is 8 mm high and stands on a bottom margin of 10 mm, so its top
                // is at 279 mm. Its two memos start there or lower, and everything else ends there
                // or higher. The 0.01 absorbs rounding in the coordinates.
                if (it.name == u"MPage" || it.name == u"MPageSum")
                    QVERIFY(it.rect.top() >= 297 - 10 - 8 - 0.01);
                else
                    QVERIFY2(it.rect.bottom() <= 297 - 10 - 8 + 0.01, qPrintable(it.name));
                // A printed item keeps its value beside its text, so the page's prices are added
                // as exact money and not read back from formatted text.
                if (it.name == u"MPrice")
                    pageSum += it.value.value<Currency>();
            }
            // SUM in a page footer starts again on every page, unlike the same expression in the
            // summary, which covers all rows.
            QCOMPARE(rtk::Texts(page, QStringLiteral("MPageSum")), QStringList{money(pageSum)});
        }
        // The supplied rows keep their cursor.
        QCOMPARE(goods.RecNo(), 5);
    }

    void groupHeadersRepeatAndStartPages()
    {
        Report r;
        load(r);
        // The flag is changed on the loaded template, before Prepare() lays it out.
        r.FindObject<Band>(QStringLiteral("GroupHeader1"))->reprintOnNewPage = true;
        QVERIFY(r.Prepare());
        // Every page that continues a group starts, under the page header, with its header.
        for (int p = 1; p < r.PageCount(); ++p) {
            const auto& items = r.Prepared().pages[p].items;
            // Item 0 is the page header's memo. Item 1 is a group header in both cases: the
            // repeated one when a group goes on, or the new group's own when the break falls
            // between two groups.
            QCOMPARE(items[1].name, QStringLiteral("MGroup"));
        }

        // A second report keeps the two settings apart, as the first still has reprintOnNewPage
        // set.
        Report s;
        load(s);
        s.FindObject<Band>(QStringLiteral("GroupHeader1"))->startNewPage = true;
        QVERIFY(s.Prepare());
        int starts = 0;
        for (const PreparedPage& page : s.Prepared().pages) {
            const QStringList names = rtk::Texts(page, QStringLiteral("MGroup"));
            if (!names.isEmpty()) {
                // This counts pages that hold a group header, not headers. With three groups and
                // no reprinting, the count reaches 3 only if no two groups begin on the same page.
                ++starts;
                // A group's header comes right after the page's headers.
                QVERIFY(page.items[0].name == u"MTitle" || page.items[0].name == u"MHead");
            }
        }
        QCOMPARE(starts, 3);
    }

    void bandsThatDoNotFitMoveOn()
    {
        // Six rows with their groups and the title take 90 mm. A summary of 230 mm would bring
        // that to 320, more than the sheet, but alone with 16 mm of page header and footer it
        // needs only 246.
        fillGoods(goods, 2);
        Report r;
        load(r);
        // A tall summary no longer fits under the rows: it goes to a page of its own.
        r.FindObject<Band>(QStringLiteral("Summary1"))->height = 230;
        QVERIFY(r.Prepare());
        QCOMPARE(r.PageCount(), 2);
        QCOMPARE(rtk::Texts(r.Prepared().pages[1], QStringLiteral("MTotal")).size(), 1);
        QVERIFY(rtk::Texts(r.Prepared().pages[0], QStringLiteral("MTotal")).isEmpty());
        // Page numbers and the total are right on the page that holds nothing but the summary too.
        QCOMPARE(rtk::Texts(r, QStringLiteral("MPage")),
                 (QStringList{QStringLiteral("صفحه 1 از 2"), QStringLiteral("صفحه 2 از 2")}));
        // Taller than a page: printed once, not forever.
        r.FindObject<Band>(QStringLiteral("Summary1"))->height = 400;
        // The same report is prepared a second time. A count of 2 also shows that the new pages
        // replace the earlier ones and are not added to them.
        QVERIFY(r.Prepare());
        QCOMPARE(r.PageCount(), 2);
    }

    // Joins two tables through masterFields and detailFields: for each head, the lines whose L_HId
    // equals its H_Id are printed beneath it.
    void detailsUnderMasters()
    {
        // Declared before the report, which is given their addresses, so they are destroyed after
        // it.
        db::MemTable heads, lines;
        heads.AddField(QStringLiteral("H_Id"), db::FieldKind::Integer);
        heads.AddField(QStringLiteral("H_No"), db::FieldKind::String);
        heads.CreateTable();
        lines.AddField(QStringLiteral("L_HId"), db::FieldKind::Integer);
        lines.AddField(QStringLiteral("L_Name"), db::FieldKind::String);
        lines.AddField(QStringLiteral("L_Amount"), db::FieldKind::Numeric);
        lines.CreateTable();
        heads.AppendRecord({1, QStringLiteral("F-1")});
        heads.AppendRecord({2, QStringLiteral("F-2")});
        heads.AppendRecord({3, QStringLiteral("F-3")});
        // The two lines of head 1 have a line of head 3 between them, and head 2 has none.
        // Matching has to go by key over the whole table, not by runs of neighbouring rows.
        lines.AppendRecord({1, QStringLiteral("a"), QStringLiteral("10.5")});
        lines.AppendRecord({3, QStringLiteral("b"), QStringLiteral("1.25")});
        lines.AppendRecord({1, QStringLiteral("c"), QStringLiteral("2")});
        // Heads1 names no data set, so it depends on BindBand() below. In the summary, the second
        // argument of SUM names the band whose rows are added, and COUNT takes a band name alone.
        const char* xml = R"XML(<report version="1"><page name="P">
          <band name="Heads1" kind="MasterData" height="6">
           <memo name="MHead">[Rows."H_No"]</memo>
           <band name="Lines1" kind="DetailData" dataSet="Lines" masterFields="H_Id" detailFields="L_HId" height="5">
            <memo name="MLine">[&lt;Line&gt;]. [Lines."L_Name"]</memo>
            <band name="LinesHead" kind="Header" height="5"><memo name="MLinesHead">ردیف</memo></band>
            <band name="LinesFoot" kind="Footer" height="5"><memo name="MLinesSum">[SUM(Lines.L_Amount)]</memo></band>
           </band>
          </band>
          <band name="S" kind="Summary" height="5"><memo name="MAll">[SUM(Lines.L_Amount, Lines1)] [COUNT(Heads1)]</memo></band>
        </page></report>)XML";
        Report r;
        QVERIFY(r.LoadFromBytes(QByteArray(xml)));
        r.SetDataSet(QStringLiteral("Rows"), &heads);
        r.SetDataSet(QStringLiteral("Lines"), &lines);
        // Band names are matched without regard to case. The next call is refused because
        // LinesHead is a plain Header, which has no rows of its own.
        QVERIFY(r.BindBand(QStringLiteral("heads1"), QStringLiteral("Rows")));
        QVERIFY(!r.BindBand(QStringLiteral("LinesHead"), QStringLiteral("Rows")));
        QVERIFY2(r.Prepare(), qPrintable(r.LastError()));
        // <Line> starts again at 1 under each master, so "b" is numbered 1 and not 3.
        QCOMPARE(rtk::Texts(r, QStringLiteral("MLine")),
                 (QStringList{QStringLiteral("1. a"), QStringLiteral("2. c"), QStringLiteral("1. b")}));
        // A master without details prints no detail header or footer.
        QCOMPARE(rtk::Sequence(r, {QStringLiteral("MHead"), QStringLiteral("MLinesHead"), QStringLiteral("MLinesSum")}),
                 (QStringList{"MHead", "MLinesHead", "MLinesSum", "MHead", "MHead", "MLinesHead", "MLinesSum"}));
        // The footer's sum covers one master: 10.5 + 2 = 12.5, then 1.25. The summary's covers all
        // of them, 13.75, and counts three heads, including the one without lines.
        QCOMPARE(rtk::Texts(r, QStringLiteral("MLinesSum")), (QStringList{QStringLiteral("12.5"), QStringLiteral("1.25")}));
        QCOMPARE(rtk::Texts(r, QStringLiteral("MAll")), QStringList{QStringLiteral("13.75 3")});
    }

    void textsStretchFormatAndHide()
    {
        const char* xml = R"XML(<report version="1"><page name="P">
          <band name="B" kind="MasterData" dataSet="Kala" height="6">
           <visibleWhen>Kala.Qty &lt;&gt; 3</visibleWhen>
           <memo name="MLong" width="30" height="6" autoHeight="true">[Kala."K_Name"] [Kala."K_Name"] [Kala."K_Name"]</memo>
           <memo name="MSide" left="30" width="30" height="6" stretchToBand="true" frameLines="All">x</memo>
           <memo name="MQty" left="60" width="20" height="6" hideZeros="true">[Kala.Qty]</memo>
           <memo name="MTag" left="80" width="30" height="6"><visibleWhen>Kala.Qty = 1</visibleWhen>یک</memo>
           <memo name="MPlain" left="110" width="30" height="6">[Kala.Qty]</memo>
          </band>
        </page></report>)XML";
        // Nine rows with Qty 1, 2, 3, 4, 5, 6, 0, 1, 2. The band's condition drops the third,
        // which leaves eight in print.
        fillGoods(goods, 3);
        Report r;
        load(r, xml);
        // Text set this way is printed as it stands: the brackets stay and are not read as an
        // expression. A band has no text, so the call for "B" returns false.
        QVERIFY(r.SetObjectText(QStringLiteral("MPlain"), QStringLiteral("[نام کاربر]")));
        QVERIFY(!r.SetObjectText(QStringLiteral("B"), QStringLiteral("x")));
        QVERIFY2(r.Prepare(), qPrintable(r.LastError()));
        const auto& items = r.Prepared().pages.first().items;
        // The 3 is missing with its whole row, while the zero leaves an item with empty text,
        // because hideZeros blanks the value and does not remove the memo.
        QCOMPARE(rtk::Texts(r, QStringLiteral("MQty")), (QStringList{"1", "2", "4", "5", "6", "", "1", "2"}));
        QCOMPARE(rtk::Texts(r, QStringLiteral("MTag")).size(), 2);
        QCOMPARE(rtk::Texts(r, QStringLiteral("MPlain")).first(), QStringLiteral("[نام کاربر]"));
        const PreparedItem* longText = nullptr;
        const PreparedItem* side = nullptr;
        // Only the first item of each name is kept, so both pointers belong to the first row and
        // their heights can be compared. They point into the prepared page and hold until the
        // report is prepared again.
        for (const PreparedItem& it : items) {
            if (!longText && it.name == u"MLong")
                longText = &it;
            if (!side && it.name == u"MSide")
                side = &it;
        }
        QVERIFY(longText && side);
        // Three copies of the name do not fit a width of 30 mm in one line, so the 6 mm memo grows
        // past twice its height. MSide, designed at 6 mm, takes the same height through
        // stretchToBand.
        QVERIFY(longText->rect.height() > 12);
        QCOMPARE(side->rect.height(), longText->rect.height());
        QCOMPARE(longText->style.hAlign, HAlign::Right);   // right to left by default
        QVERIFY(longText->style.rightToLeft);
    }

    void fontsGoThroughTheMapping()
    {
        Report r;
        load(r);
        r.FindObject<TextObject>(QStringLiteral("MTitle"))->fontFamily = QStringLiteral("B Lotus");
        QVERIFY(r.Prepare());
        // Looks the item up afresh at each call, because the second Prepare() builds new pages.
        const auto family = [&] {
            for (const PreparedItem& it : r.Prepared().pages.first().items)
                if (it.name == u"MTitle")
                    return it.style.family;
            return QString();
        };
        QCOMPARE(family(), QStringLiteral("Noto Naskh Arabic"));
        QCOMPARE(MapFontFamily(QStringLiteral("Tahoma")), QStringLiteral("Noto Sans Arabic"));
        // The mapper is set for the whole program, not for one report. It receives the family
        // named in the design: the result is "B Lotus Mapped", without the default mapping applied
        // first.
        SetFontMapper([](const QString& design) { return design + QStringLiteral(" Mapped"); });
        QVERIFY(r.Prepare());
        // The built-in mapping is put back before the comparison, which would leave the test on
        // failure. The family is already stored in the prepared items, so this does not change
        // what is compared.
        SetFontMapper(nullptr);
        QCOMPARE(family(), QStringLiteral("B Lotus Mapped"));
    }

    void variables()
    {
        Report r;
        load(r);
        // Names match without case, so this replaces Kind, and Title, which is computed from it,
        // follows.
        r.SetVariable(QStringLiteral("KIND"), QStringLiteral("اجناس"));
        QVERIFY(r.Prepare());
        QCOMPARE(rtk::Texts(r, QStringLiteral("MTitle")), QStringList{QStringLiteral("فهرست اجناس")});
        // A value set for Title replaces its expression altogether, so Kind no longer plays a
        // part.
        r.SetVariable(QStringLiteral("Title"), 12);
        QVERIFY(r.Prepare());
        QCOMPARE(rtk::Texts(r, QStringLiteral("MTitle")), QStringList{QStringLiteral("12")});
        // The set values must go first: with Title still fixed at 12, Kind would simply read it.
        // Once cleared, Title needs Kind and Kind needs Title, and Prepare() has to report the
        // circle and not recurse without end.
        r.ClearVariables();
        r.Model().FindVariable(QStringLiteral("Kind"))->expression = QStringLiteral("<Title>");
        QVERIFY(!r.Prepare());
        QVERIFY2(r.LastError().contains(QStringLiteral("به خودش بازمی‌گردد")), qPrintable(r.LastError()));
    }

    void errorsAreMessages_data()
    {
        // Each row puts one faulty text into a memo of the named band. checkFinds tells whether
        // the template alone gives the fault away, or whether it takes the data set's fields or
        // the values of a row.
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("checkFinds");
        QTest::newRow("unknown function") << "MasterData1" << "[Foo(1)]" << "MBad: عبارت «Foo(1)» نادرست است: تابع ناشناخته «Foo»" << true;
        QTest::newRow("bad syntax") << "MasterData1" << "جمع [1 +]" << "MBad: عبارت «1 +» نادرست است: عبارت ناتمام است" << true;
        QTest::newRow("unclosed bracket") << "MasterData1" << "[Kala.Price" << "MBad: «[» بی «]»" << true;
        QTest::newRow("unknown variable") << "MasterData1" << "[<NoVar>]" << "MBad: متغیر ناشناخته «NoVar»" << true;
        QTest::newRow("unknown data set") << "MasterData1" << "[Nope.\"X\"]" << "MBad: مجموعه داده ناشناخته «Nope»" << true;
        // The data set's name can be checked against the template, but its fields are known only
        // from the rows, so this one appears only in Prepare().
        QTest::newRow("unknown field") << "MasterData1" << "[Kala.\"NoField\"]" << "MBad: فیلد ناشناخته «Kala.NoField»" << false;
        QTest::newRow("aggregate in a data band") << "MasterData1" << "[SUM(Kala.Price)]" << "MBad: جمع و شمارش تنها" << true;
        QTest::newRow("aggregate over no band") << "Summary1" << "[SUM(Kala.Price, Nope)]" << "MBad: «Nope» باند داده نیست" << true;
        QTest::newRow("division by zero") << "MasterData1" << "[1 / (Kala.Qty - Kala.Qty)]" << "MBad: تقسیم بر صفر" << false;
        // Each row gives 922337203685477, just within the limit of 922337203685477.5807 for money,
        // so one value fits and the second addition goes beyond. Qty * 0 adds nothing to the
        // value.
        QTest::newRow("money sum beyond the range") << "Summary1" << "[SUM(922337203685477.0 + Kala.Qty * 0)]" << "MBad: عدد از اندازه بیرون است" << false;
        QTest::newRow("whole-number sum beyond 64 bits") << "Summary1" << "[SUM(9223372036854775807 + Kala.Qty * 0)]" << "MBad: عدد از اندازه بیرون است" << false;
        // The average itself would be in range, but it is taken from the sum, and the sum is not.
        QTest::newRow("average of a sum beyond") << "Summary1" << "[AVG(922337203685477.0 + Kala.Qty * 0)]" << "MBad: عدد از اندازه بیرون است" << false;
        QTest::newRow("wrong type") << "Summary1" << "[Copy(1, 'x', 2)]" << "MBad: Copy، آرگومان 2: «x» عدد نیست" << false;
    }
    void errorsAreMessages()
    {
        QFETCH(QString, band);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(bool, checkFinds);
        Report r;
        load(r);
        // The memo is added to the loaded template under the name MBad, which the expected
        // messages begin with: an error names the object it comes from.
        auto* memo = r.Model().Add<TextObject>(r.FindObject<Band>(band), QStringLiteral("MBad"));
        memo->text = text;
        QVERIFY(!r.Prepare());
        QVERIFY2(r.LastError().contains(message), qPrintable(r.LastError()));
        // A failed run leaves no pages, not even those that could have been laid out before the
        // fault.
        QCOMPARE(r.PageCount(), 0);
        QVERIFY(!r.ExportPdf(QStringLiteral("/nonexistent/never.pdf")));
        // What the designer's check finds without running any data.
        QCOMPARE(r.Check().join(u'\n').contains(message), checkFinds);
    }
};

// The moc include after this line is needed because a class with Q_OBJECT is defined here in a
// source file and not in a header.
QX_TEST_CLASS(TstEngine)
#include "tst_engine.moc"
