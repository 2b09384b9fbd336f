// The entry boxes: the Solar date box's text, check and entry selections; what the Latin
// and digit boxes accept and the layout switch; the lookup box's choice by key and its
// wheel; the radio group's values.

#include "platform/db/MemTable.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A window holding the boxes, active, so that they take the focus as on a screen.
struct Window : QWidget {
    QVBoxLayout* l = new QVBoxLayout(this);
    template <class W>
    W* add(W* w)
    {
        l->addWidget(w);
        return w;
    }
    bool activate()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
};

// Gives the box the focus with the Tab key, as a person moving through the form does.
void enter(QWidget* box)
{
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::qWait(1);
    QCoreApplication::processEvents();
}

} // namespace

class TstBoxes : public QObject {
    Q_OBJECT
private slots:
    void solarDateTextAndCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nothing") << "" << "" << false;
        QTest::newRow("the century only") << "14" << "14//" << false;
        QTest::newRow("a date") << "1403/12/30" << "1403/12/30" << true;   // 1403 is a leap year
        QTest::newRow("the 30th of a common year's last month") << "1404/12/30" << "1404/12/30" << false;
        QTest::newRow("month 13") << "1403/13/01" << "1403/13/01" << false;
    }
    void solarDateTextAndCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, date);
        QFETCH(bool, valid);
        ui::SolarDateEdit e;
        e.setText(typed);
        QCOMPARE(e.Date(), date);
        QCOMPARE(e.IsEmpty(), date.isEmpty());
        QCOMPARE(e.IsValid(), valid);
        QCOMPARE(e.layoutDirection(), Qt::LeftToRight);
    }

    void solarDateEntrySelection()
    {
        Window w;
        auto* all = w.add(new ui::SolarDateEdit(&w));
        auto* monthDay = w.add(new ui::SolarDateEdit(&w, ui::SolarDateEdit::Entry::MonthAndDay));
        auto* century = w.add(new ui::SolarDateEdit(&w, ui::SolarDateEdit::Entry::AfterCentury));
        for (auto* e : {all, monthDay, century})
            e->setText(QStringLiteral("1403/05/10"));
        QVERIFY(w.activate());
        enter(all);
        QCOMPARE(all->selectedText(), QStringLiteral("1403/05/10"));
        enter(monthDay);
        QCOMPARE(monthDay->selectedText(), QStringLiteral("05/10"));
        enter(century);
        QCOMPARE(century->selectedText(), QStringLiteral("03/05/10"));
    }

    void latinAndDigitBoxes()
    {
        ui::LatinEdit login(nullptr, 5, QStringLiteral("0-9A-Za-z_"));
        int pos = 0;
        QString t = QStringLiteral("ali_1");
        QCOMPARE(login.validator()->validate(t, pos), QValidator::Acceptable);
        t = QStringLiteral("علی");
        QCOMPARE(login.validator()->validate(t, pos), QValidator::Invalid);
        t = QStringLiteral("a b");
        QCOMPARE(login.validator()->validate(t, pos), QValidator::Invalid);
        QCOMPARE(login.maxLength(), 5);
        ui::LatinEdit any;
        t = QStringLiteral("a b@c.com");
        QCOMPARE(any.validator()->validate(t, pos), QValidator::Acceptable);
        ui::DigitEdit mobile(nullptr, 11);
        t = QStringLiteral("09121234567");
        QCOMPARE(mobile.validator()->validate(t, pos), QValidator::Acceptable);
        t = QStringLiteral("0912a");
        QCOMPARE(mobile.validator()->validate(t, pos), QValidator::Invalid);
        t = QStringLiteral("091212345678");
        QCOMPARE(mobile.validator()->validate(t, pos), QValidator::Invalid);
        QCOMPARE(mobile.layoutDirection(), Qt::LeftToRight);

        // The English layout while a Latin box has the focus, the other one after.
        QStringList switched;
        ui::LatinEdit::SetLayoutSwitch([&](bool english) { switched << (english ? "en" : "fa"); });
        Window w;
        auto* a = w.add(new ui::LatinEdit(&w));
        auto* b = w.add(new QLineEdit(&w));
        QVERIFY(w.activate());
        enter(a);
        enter(b);
        ui::LatinEdit::SetLayoutSwitch({});
        QCOMPARE(switched, (QStringList{"en", "fa"}));
    }

    void lookupByKey()
    {
        db::MemTable groups;
        groups.AddField(QStringLiteral("GW_Code"), db::FieldKind::String);
        groups.AddField(QStringLiteral("GW_Name"), db::FieldKind::String);
        groups.CreateTable();
        groups.AppendRecord({"70000", "مديران"});
        groups.AppendRecord({"70001", "فروشندگان"});
        ui::LookupBox box;
        box.SetListSource(&groups, QStringLiteral("GW_Code"), QStringLiteral("GW_Name"),
                          {{QStringLiteral("GW_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GW_Code"), QStringLiteral("کد گروه")}});
        QVERIFY(!box.HasChoice());
        QVERIFY(box.KeyValue().isNull());
        QVERIFY(box.SetKeyValue(QStringLiteral("70001")));
        QCOMPARE(box.currentText(), QStringLiteral("فروشندگان"));
        // The choice stays when the list is read again, and goes with its row.
        groups.AppendRecord({"70002", "انبارداران"});
        box.Reload();
        QCOMPARE(box.KeyValue().toString(), QStringLiteral("70001"));
        QVERIFY(!box.SetKeyValue(QStringLiteral("80000")));
        QVERIFY(box.KeyValue().isNull());
        QVERIFY(!box.SetKeyValue(QVariant()));
        // Delete clears the choice only in a box that may be left empty.
        QVERIFY(box.SetKeyValue(QStringLiteral("70001")));
        QSignalSpy chosen(&box, &ui::LookupBox::Chosen);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.KeyValue().toString(), QStringLiteral("70001"));
        box.SetClearable(true, QStringLiteral("انتخاب نشده"));
        QTest::keyClick(&box, Qt::Key_Delete);
        QVERIFY(box.KeyValue().isNull());
        QCOMPARE(chosen.count(), 1);
    }

    // Each column of the drop-down shows its own field, the listed field also when it is
    // not the first column or not among them; a Control key goes to the window.
    void lookupColumnsAndWindowKeys()
    {
        db::MemTable rows;
        rows.AddField(QStringLiteral("A_Code"), db::FieldKind::String);
        rows.AddField(QStringLiteral("A_Name"), db::FieldKind::String);
        rows.AddField(QStringLiteral("Ctrl"), db::FieldKind::String);
        rows.CreateTable();
        rows.AppendRecord({"101", "انبار يک", "بله"});
        rows.AppendRecord({"102", "انبار دو", "خير"});
        struct Case {
            QList<std::pair<QString, QString>> columns;
            QStringList firstRow;   // the texts of the first row, column by column
        };
        const Case cases[] = {
            {{{QStringLiteral("Ctrl"), QStringLiteral("کنترل")}, {QStringLiteral("A_Name"), QStringLiteral("نام انبار")}}, {"بله", "انبار يک"}},
            {{{QStringLiteral("A_Code"), QStringLiteral("کد انبار")}}, {"101", "انبار يک"}},
        };
        for (const Case& c : cases) {
            ui::LookupBox box;
            box.SetListSource(&rows, QStringLiteral("A_Code"), QStringLiteral("A_Name"), c.columns);
            QStringList first;
            for (int col = 0; col < box.model()->columnCount(); ++col)
                first << box.model()->index(0, col).data().toString();
            QCOMPARE(first, c.firstRow);
            QVERIFY(box.SetKeyValue(QStringLiteral("102")));
            QCOMPARE(box.currentText(), QStringLiteral("انبار دو"));
            QCOMPARE(box.KeyValue().toString(), QStringLiteral("102"));
            auto* view = qobject_cast<QTableView*>(box.view());
            QVERIFY(view);
            QCOMPARE(view->isColumnHidden(1), c.columns.size() == 1);
        }
        struct Keys : Window {
            QStringList seen;
            void keyPressEvent(QKeyEvent* e) override
            {
                if (e->key() != Qt::Key_Control)
                    seen << QKeySequence(e->keyCombination()).toString();
            }
        } w;
        auto* box = w.add(new ui::LookupBox(&w));
        box->SetListSource(&rows, QStringLiteral("A_Code"), QStringLiteral("A_Name"), {{QStringLiteral("A_Name"), QStringLiteral("نام")}});
        QVERIFY(w.activate());
        enter(box);
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w.seen, (QStringList{"Ctrl+S", "Ctrl+P"}));
    }

    void wheelOnlyWithTheFocus()
    {
        db::MemTable rows;
        rows.AddField(QStringLiteral("K"), db::FieldKind::String);
        rows.CreateTable();
        for (const char* k : {"1", "2", "3"})
            rows.AppendRecord({k});
        Window w;
        auto* other = w.add(new QLineEdit(&w));
        auto* box = w.add(new ui::LookupBox(&w));
        box->SetListSource(&rows, QStringLiteral("K"), QStringLiteral("K"), {{QStringLiteral("K"), QStringLiteral("K")}});
        box->setCurrentIndex(0);
        QVERIFY(w.activate());
        enter(other);
        // The program-wide input rule (installed by the test main as by main()) keeps the
        // wheel from a box without the focus.
        auto wheel = [box] {
            QWheelEvent e(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &e);
        };
        wheel();
        QCOMPARE(box->currentIndex(), 0);
        enter(box);
        wheel();
        QCOMPARE(box->currentIndex(), 1);
    }

    void radioValues()
    {
        ui::RadioGroup g(QString(), {QStringLiteral("فعال"), QStringLiteral("غير فعال")}, nullptr, Qt::Horizontal);
        QVERIFY(g.Value().isNull());
        QCOMPARE(g.ItemIndex(), -1);
        QVERIFY(g.SetValue(1));  // by index while no values are given
        QCOMPARE(g.ItemIndex(), 1);
        g.SetValues({true, false});
        QVERIFY(g.SetValue(true));
        QCOMPARE(g.ItemIndex(), 0);
        QCOMPARE(g.Value(), QVariant(true));
        QVERIFY(!g.SetValue(QStringLiteral("x")));
        QVERIFY(g.isFlat());
        // Items given anew, in rows of three: none chosen, the signal still follows them.
        QSignalSpy changed(&g, &ui::RadioGroup::Changed);
        g.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 3);
        QCOMPARE(g.Count(), 4);
        QCOMPARE(g.ItemIndex(), -1);
        g.SetItemIndex(3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(g.Value(), QVariant(3));
        // Back to none chosen; the next choice is one again.
        g.SetItemIndex(-1);
        QCOMPARE(g.ItemIndex(), -1);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().toInt(), -1);
        g.SetItemIndex(-1);
        QCOMPARE(changed.count(), 2);
        g.SetItemIndex(0);
        QCOMPARE(g.ItemIndex(), 0);
        g.Button(1)->click();
        QCOMPARE(g.ItemIndex(), 1);   // still exclusive
    }

    // Enter without Control presses the focused button of a window that hands its keys to it;
    // the window takes such an Enter whatever has the focus, and no other key.
    void enterPressesTheFocusedButton()
    {
        struct TWindow : QDialog {
            QStringList passed;
            void keyPressEvent(QKeyEvent* e) override
            {
                // The modifier's own press (the test presses Control before the key) aside.
                if (!ui::EnterPressesFocusedButton(e, this) && e->key() != Qt::Key_Control)
                    passed << QKeySequence(e->keyCombination()).toString();
            }
        } w;
        auto* layout = new QVBoxLayout(&w);
        auto* on = new QPushButton(QStringLiteral("on"), &w);
        auto* off = new QPushButton(QStringLiteral("off"), &w);
        auto* edit = new QLineEdit(&w);
        for (QWidget* c : {static_cast<QWidget*>(on), static_cast<QWidget*>(off), static_cast<QWidget*>(edit)})
            layout->addWidget(c);
        off->setEnabled(false);
        on->setAutoDefault(false);
        QSignalSpy onClicks(on, &QPushButton::clicked), offClicks(off, &QPushButton::clicked);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        struct TCase {
            QWidget* focus;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int onClicks, passed;
        };
        const TCase cases[] = {
            {on, Qt::Key_Return, Qt::NoModifier, 1, 0},
            {on, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
            {on, Qt::Key_Return, Qt::ControlModifier, 0, 1},
            {on, Qt::Key_F2, Qt::NoModifier, 0, 1},
            {edit, Qt::Key_Return, Qt::NoModifier, 0, 0},
        };
        for (const TCase& c : cases) {
            onClicks.clear();
            w.passed.clear();
            c.focus->setFocus();
            QTest::keyClick(&w, c.key, c.mods);
            QCOMPARE(onClicks.size(), c.onClicks);
            QCOMPARE(int(w.passed.size()), c.passed);
        }
        // A disabled button with the focus is not pressed: the Enter is still taken.
        off->setEnabled(true);
        off->setFocus();
        off->setEnabled(false);
        w.passed.clear();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QVERIFY(ui::EnterPressesFocusedButton(&enter, &w));
        QCOMPARE(offClicks.size(), 0);
    }
};

QX_TEST_CLASS(TstBoxes)
#include "tst_boxes.moc"
