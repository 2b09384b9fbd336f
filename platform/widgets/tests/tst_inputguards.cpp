// The application-wide input rules: the mouse wheel over an unfocused value box changes
// nothing (it scrolls the page), and Tab leaves a grid.

#include "platform/widgets/InputGuards.h"
#include "platform/widgets/NumberText.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// One notch of the wheel, turned down over the widget's middle.
void wheelOver(QWidget* w)
{
    const QPointF local(w->rect().center());
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

QString valueOf(QWidget* w)
{
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return QString::number(s->value());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return static_cast<QDateEdit*>(w)->date().toString(Qt::ISODate);
}

} // namespace

class TstInputGuards : public QObject {
    Q_OBJECT
private slots:
    void wheelOnlyWithFocus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("spin box") << "spin";
        QTest::newRow("combo box") << "combo";
        QTest::newRow("date box") << "date";
    }
    void wheelOnlyWithFocus()
    {
        QFETCH(QString, kind);
        QScrollArea page;
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        auto* first = new QLineEdit;
        l->addWidget(first);
        QWidget* box = nullptr;
        if (kind == u"spin") {
            auto* s = new QSpinBox;
            s->setRange(1380, 1500);
            s->setValue(1405);
            box = s;
        } else if (kind == u"combo") {
            auto* c = new QComboBox;
            c->addItems({QStringLiteral("Fifo"), QStringLiteral("Avg"), QStringLiteral("Lifo")});
            box = c;
        } else {
            box = new QDateEdit(QDate(2025, 3, 21));
        }
        l->addWidget(box);
        l->addSpacing(2000);  // a page taller than its window
        page.setWidget(body);
        page.resize(300, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        first->setFocus();
        const QString before = valueOf(box);

        wheelOver(box);
        QCOMPARE(valueOf(box), before);
        QVERIFY(!box->hasFocus());                          // the wheel gives no focus
        QVERIFY(page.verticalScrollBar()->value() > 0);     // the page scrolled instead

        page.verticalScrollBar()->setValue(0);
        box->setFocus();
        wheelOver(box);
        QVERIFY(valueOf(box) != before);                    // with the focus it takes the wheel
        QCOMPARE(page.verticalScrollBar()->value(), 0);
    }

    void tabLeavesAGrid()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* grid = new QTableView;
        QStandardItemModel model(3, 3);
        grid->setModel(&model);
        auto* next = new QLineEdit;
        l->addWidget(grid);
        l->addWidget(next);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        grid->setFocus();
        grid->setCurrentIndex(model.index(0, 0));
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(grid->currentIndex(), model.index(0, 0));
    }

    // A read-only box is filled with the window's colour, whether it is made read only
    // before it shows or after; when it takes input again its own fill comes back.
    void readOnlyBoxesLookReadOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readOnlyFirst");
        QTest::newRow("line box, made read only when shown") << "line" << false;
        QTest::newRow("line box, read only from the start") << "line" << true;
        QTest::newRow("spin box") << "spin" << false;
        QTest::newRow("text box") << "text" << true;
    }
    void readOnlyBoxesLookReadOnly()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readOnlyFirst);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        QWidget* box = kind == u"line" ? static_cast<QWidget*>(new QLineEdit)
                       : kind == u"spin" ? static_cast<QWidget*>(new QSpinBox)
                                         : static_cast<QWidget*>(new QPlainTextEdit);
        // A box with a fill of its own (a required field) gets it back.
        QPalette own = box->palette();
        own.setColor(QPalette::Base, QColor(255, 255, 200));
        box->setPalette(own);
        l->addWidget(box);
        const auto setReadOnly = [&](bool on) { box->setProperty("readOnly", on); };
        if (readOnlyFirst)
            setReadOnly(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (!readOnlyFirst) {
            QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 200));
            setReadOnly(true);
        }
        QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
        QCOMPARE(box->palette().color(QPalette::Inactive, QPalette::Base), box->palette().color(QPalette::Inactive, QPalette::Window));
        setReadOnly(false);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 200));
    }

    // A drop-down list opens under its box, from the box's right edge in a right-to-left
    // window, as wide as its longest entry: a narrow box's list no longer covers the box
    // and the captions beside it, nor cuts its entries.
    void dropDownUnderItsBox_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("list, right to left") << false << true;
        QTest::newRow("list, left to right") << false << false;
        QTest::newRow("table, right to left") << true << true;
    }
    void dropDownUnderItsBox()
    {
        QFETCH(bool, table);
        QFETCH(bool, rightToLeft);
        QWidget w;
        w.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* l = new QHBoxLayout(&w);
        l->addWidget(new QLabel(QStringLiteral("نوع شخص :")));
        auto* combo = new QComboBox;
        combo->setFixedWidth(70);
        const QString longest = QStringLiteral("اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند");
        if (table) {
            auto* model = new QStandardItemModel(0, 2, combo);
            for (const QString& t : {QStringLiteral("حقیقی"), longest})
                model->appendRow({new QStandardItem(t), new QStandardItem(QStringLiteral("12"))});
            combo->setModel(model);
            auto* view = new QTableView;
            combo->setView(view);
            view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
            view->verticalHeader()->hide();
        } else {
            combo->addItems({QStringLiteral("حقیقی"), QStringLiteral("حقوقی"), longest});
        }
        combo->setCurrentIndex(1);
        l->addWidget(combo);
        l->addWidget(new QLabel(QStringLiteral("نوع معاملات :")));
        w.move(200, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui::SetDigitFontFamily(QStringLiteral("Vazirmatn FD"));
        combo->showPopup();
        ui::SetDigitFontFamily(QString());
        // A table list's cells in the digit family, as a grid's; a plain list as its box.
        QCOMPARE(combo->view()->font().family() == u"Vazirmatn FD", table);
        QWidget* list = combo->view()->window();
        QTRY_VERIFY(list->isVisible());
        const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        const QRect shown = list->geometry();
        combo->hidePopup();
        QCOMPARE(shown.top(), box.bottom() + 1);
        if (rightToLeft)
            QCOMPARE(shown.right(), box.right());
        else
            QCOMPARE(shown.left(), box.left());
        const int entry = QFontMetrics(combo->view()->font()).horizontalAdvance(longest);
        QVERIFY2(shown.width() > entry, qPrintable(QStringLiteral("%1 <= %2").arg(shown.width()).arg(entry)));
    }

    // Qt's own dialogs and buttons speak Persian (the test main installs the catalogue as
    // main() does).
    void qtDialogsInPersian()
    {
        QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        for (QAbstractButton* b : box.buttons())
            QVERIFY2(b->text().contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(b->text()));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != u"Look in:");
        // Keys as the captions write them, in menus too ("Ctrl+1", not "کنترل+1").
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_1).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+1"));
        QCOMPARE(QKeySequence(Qt::SHIFT | Qt::Key_F8).toString(QKeySequence::NativeText), QStringLiteral("Shift+F8"));
        QCOMPARE(QKeySequence(Qt::ALT | Qt::Key_Delete).toString(QKeySequence::NativeText), QStringLiteral("Alt+Del"));
    }
};

QX_TEST_CLASS(TstInputGuards)
#include "tst_inputguards.moc"
