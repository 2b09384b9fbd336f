// Page controls sized to the page they show: the tab widget follows the page chosen, a
// grid below it takes the room a short page leaves, and a stack told its page keeps the
// others' size out in the directions named only.

#include "platform/widgets/Pages.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A page of `lines` entry boxes, one under another.
QWidget* page(int lines)
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    for (int i = 0; i < lines; ++i)
        l->addWidget(new QLineEdit(p));
    return p;
}

} // namespace

class TstPages : public QObject {
    Q_OBJECT
private slots:
    void tabsFollowTheirPage()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* tabs = new QTabWidget(&w);
        tabs->addTab(page(1), QStringLiteral("جستجو"));
        tabs->addTab(page(6), QStringLiteral("جزئيات"));
        ui::FollowCurrentPage(tabs);
        auto* grid = new QTableView(&w);
        l->addWidget(tabs);
        l->addWidget(grid, 1);
        w.resize(600, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int shortTabs = tabs->height(), shortGrid = grid->height();
        // The tall page chosen by its tab, as a person does: the tabs grow, the grid gives way.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
        QTRY_VERIFY(tabs->height() > shortTabs + 100);
        QVERIFY(grid->height() < shortGrid - 100);
        // Back to the one-line page: the room comes back to the grid.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        QTRY_COMPARE(tabs->height(), shortTabs);
        QTRY_COMPARE(grid->height(), shortGrid);
    }

    void stackSizedToOnePage()
    {
        QStackedWidget stack;
        QWidget* narrow = page(1);
        QWidget* wide = page(8);
        wide->setMinimumWidth(500);
        stack.addWidget(narrow);
        stack.addWidget(wide);
        const QSize both = stack.sizeHint();
        ui::SizeToPage({narrow, wide}, narrow);   // the height only
        QVERIFY(stack.sizeHint().height() < both.height() - 100);
        QCOMPARE(stack.sizeHint().width(), both.width());
        ui::SizeToPage({narrow, wide}, narrow, Qt::Horizontal | Qt::Vertical);
        QVERIFY(stack.sizeHint().width() < 500);
    }
};

QX_TEST_CLASS(TstPages)
#include "tst_pages.moc"
