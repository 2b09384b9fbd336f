// Caption-and-box pairs flowed across a grid, and a floating panel centred over its parent.

#include "platform/widgets/GridCells.h"
#include "platform/widgets/Placement.h"
#include "tests/support/TestMain.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TstGridCells : public QObject {
    Q_OBJECT
private slots:
    // Each pair takes the next two columns; after `perRow` pairs the next row starts at
    // column 0, from the row the flow was given.
    void captionFlow_data()
    {
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("pairs");
        QTest::newRow("two a row") << 2 << 0 << 5;
        QTest::newRow("three a row") << 3 << 0 << 10;
        QTest::newRow("from row 2") << 2 << 2 << 3;
    }

    void captionFlow()
    {
        QFETCH(int, perRow);
        QFETCH(int, firstRow);
        QFETCH(int, pairs);
        QWidget w;
        auto* grid = new QGridLayout(&w);
        ui::CaptionFlow add(grid, &w, perRow, firstRow);
        QList<QLineEdit*> boxes;
        for (int i = 0; i < pairs; ++i)
            boxes << add(QStringLiteral("c%1").arg(i), new QLineEdit(&w));
        for (int i = 0; i < pairs; ++i) {
            const int row = firstRow + i / perRow, column = (i % perRow) * 2;
            auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, column)->widget());
            QVERIFY(caption);
            QCOMPARE(caption->text(), QStringLiteral("c%1").arg(i));
            QCOMPARE(caption->parentWidget(), &w);
            QCOMPARE(grid->itemAtPosition(row, column + 1)->widget(), boxes[i]);
        }
        QCOMPARE(add.Row(), firstRow + pairs / perRow);
    }

    // A smaller panel stands in the middle of its parent; a larger one at the parent's corner
    // on the side it does not fit.
    void centreInParent_data()
    {
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("fits") << QSize(200, 100) << QPoint(100, 100);
        QTest::newRow("too wide") << QSize(500, 100) << QPoint(0, 100);
        QTest::newRow("too tall") << QSize(200, 400) << QPoint(100, 0);
    }

    void centreInParent()
    {
        QFETCH(QSize, panel);
        QFETCH(QPoint, at);
        QWidget w;
        w.resize(400, 300);
        auto* p = new QFrame(&w);
        p->resize(panel);
        ui::CentreInParent(p);
        QCOMPARE(p->pos(), at);
    }
};

QX_TEST_CLASS(TstGridCells)
#include "tst_gridcells.moc"
