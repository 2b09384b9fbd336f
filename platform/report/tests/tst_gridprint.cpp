// The grid's print: a report laid out from the columns a grid shows, fitted to the sheet,
// and shown in the preview.

#include "ReportTestKit.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "platform/report/PreviewWindow.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace report;

namespace {

const PreparedItem* item(const PreparedPage& page, const QString& name) { return rtk::Item(page, name); }

} // namespace

class TstGridPrint : public QObject {
    Q_OBJECT
    db::MemTable rows;

private slots:
    void initTestCase()
    {
        rows.AddField(QStringLiteral("Code"), db::FieldKind::String);
        rows.AddField(QStringLiteral("Name"), db::FieldKind::String);
        rows.AddField(QStringLiteral("Amount"), db::FieldKind::Integer);
        rows.AddField(QStringLiteral("Done"), db::FieldKind::Boolean);
        rows.AddField(QStringLiteral("Note"), db::FieldKind::String);
        rows.CreateTable();
        for (int i = 1; i <= 60; ++i)
            rows.AppendRecord({QString::number(1000 + i), QStringLiteral("حساب %1").arg(i), i * 1250000, i % 2 == 0,
                               QStringLiteral("شرح")});
    }

    // The laid-out columns follow the shown ones: order after a move, a hidden column left
    // out, captions, alignment by kind, widths in the grid's proportions filling the sheet
    // between its margins; A4 landscape, the title once, the rows as filtered.
    void columnsFollowTheGrid()
    {
        grid::GridView g;
        g.SetColumns({{"Code", "کد", 60}, {"Name", "نام", 180, true}, {"Amount", "مبلغ", 120, true},
                      {"Done", "انجام", 40}, {"Note", "شرح", 100}});
        g.SetDataSet(&rows);
        g.ShowColumn(QStringLiteral("Note"), false);
        g.MoveColumn(QStringLiteral("Amount"), 0);
        rows.SetFilter(QStringLiteral("Code <= '1030'"));
        rows.SetFiltered(true);

        Report r;
        GridPrintOptions o;
        o.title = QStringLiteral("عنوان چاپ");
        BuildGridReport(r, g, o);
        QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
        rows.SetFiltered(false);

        const PreparedPage& p1 = r.Prepared().pages.first();
        QCOMPARE(p1.size, QSizeF(297, 210));
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridTitle")), QStringList{"عنوان چاپ"});
        QCOMPARE(rtk::Texts(p1, QStringLiteral("GridCaption0")), QStringList{"مبلغ"});
        QStringList captions;
        for (int c = 0; c < 4; ++c)
            captions += rtk::Texts(p1, QStringLiteral("GridCaption%1").arg(c));
        QCOMPARE(captions, (QStringList{"مبلغ", "کد", "نام", "انجام"}));
        QVERIFY(!item(p1, QStringLiteral("GridCaption4")));

        // Right to left, edge to edge between the margins, in the proportions 120:60:180:40.
        const QList<double> share{120, 60, 180, 40};
        double right = 297 - 12.7;
        for (int c = 0; c < 4; ++c) {
            const PreparedItem* h = item(p1, QStringLiteral("GridCaption%1").arg(c));
            QVERIFY(h);
            QVERIFY(qAbs(h->rect.right() - right) < 0.01);
            QVERIFY2(qAbs(h->rect.width() - (297 - 25.4) * share[c] / 400) < 0.01, qPrintable(QString::number(h->rect.width())));
            right = h->rect.left();
        }
        QVERIFY(qAbs(right - 12.7) < 0.01);
        // The rows begin at the top margin, the title above them in the header's room.
        QVERIFY(item(p1, QStringLiteral("GridTitle"))->rect.top() >= 6.35 - 0.01);
        QVERIFY(item(p1, QStringLiteral("GridCaption0"))->rect.top() >= 12.7 - 0.01);

        QCOMPARE(rtk::Texts(r, QStringLiteral("GridCell0")).size(), 30);
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridCell0")).value(1), QStringLiteral("2,500,000"));
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridCell3")).mid(0, 2), (QStringList{"", "✓"}));
        const PreparedItem* amount = item(p1, QStringLiteral("GridCell0"));
        const PreparedItem* name = item(p1, QStringLiteral("GridCell2"));
        QCOMPARE(amount->style.hAlign, HAlign::Right);
        QVERIFY(!amount->style.rightToLeft);
        QCOMPARE(name->style.hAlign, HAlign::Right);
        QVERIFY(name->style.rightToLeft);
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridPage")).first(), QStringLiteral("صفحه 1 از %1").arg(r.PageCount()));
    }

    // Without fitting, the columns keep their screen widths; the footer's sums print.
    void screenWidthsAndSummaries()
    {
        grid::GridView g;
        g.SetColumns({{"Code", "کد", 96}, {"Amount", "مبلغ", 192, true, true, grid::SummaryKind::Sum}});
        g.SetDataSet(&rows);
        g.SetFooterVisible(true);
        Report r;
        GridPrintOptions o;
        o.fitWidth = false;
        o.orientation = Orientation::Portrait;
        BuildGridReport(r, g, o);
        QVERIFY(r.Prepare());
        const PreparedPage& p1 = r.Prepared().pages.first();
        QCOMPARE(p1.size, QSizeF(210, 297));
        QVERIFY(qAbs(item(p1, QStringLiteral("GridCaption0"))->rect.width() - 25.4) < 0.01);
        QVERIFY(qAbs(item(p1, QStringLiteral("GridCaption1"))->rect.width() - 50.8) < 0.01);
        QVERIFY(rtk::Texts(r, QStringLiteral("GridTitle")).isEmpty());
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridSummary1")), QStringList{"2,287,500,000"});
        QVERIFY(rtk::Texts(r, QStringLiteral("GridSummary0")).isEmpty());
    }

    // The preview shows the print, modal.
    void preview()
    {
        grid::GridView g;
        g.SetColumns({{"Code", "کد", 60}, {"Name", "نام", 180}});
        g.SetDataSet(&rows);
        qxtest::DialogScript script;
        int pages = 0;
        script.Do([&](QDialog& d) {
            if (auto* p = d.findChild<PreviewWindow*>())
                pages = p->PageCount();
            d.reject();
        });
        GridPrintOptions o;
        o.title = QStringLiteral("عنوان");
        PreviewGrid(g, o);
        QCOMPARE(script.ShownDialogs().size(), 1);
        QVERIFY(pages >= 2);
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstGridPrint)
#include "tst_gridprint.moc"
