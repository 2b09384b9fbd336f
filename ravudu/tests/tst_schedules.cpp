// The work schedules and their slots, the cashiers' work shifts and the goods baskets'
// procedures, against the real server and driven by clicks and keys: the date and slot
// rules (the client's and the server's alike), the schedule dialog's kinds, every delete
// outcome, the work-shift dialog's lists in step, and the baskets' checks.

#include "core/UDM2.h"
#include "core/UMessages.h"
#include "invoices/USearchBasket.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UBasket.h"
#include "ravudu/UCreateShift.h"
#include "ravudu/UCreateShift_NE.h"
#include "ravudu/UMarket.h"
#include "ravudu/UMarketSchedules.h"
#include "ravudu/UPosSlots.h"
#include "ravudu/UPos_NE.h"
#include "ravudu/UWorkShift_NE.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// The tests compare these texts character by character. They use the Arabic form of the letter ye,
// so retyping one on a keyboard that gives the Persian form makes a test fail although both look
// alike.
const QString kDatesTaken = QStringLiteral("زمانبندي تعريف شده با زمانبندي ديگري تداخل تاريخي دارد");
const QString kSlotTaken = QStringLiteral("بازه زماني وارد شده قبلا استفاده شده است");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد؟");
const QString kDeleted = QStringLiteral("عمل حذف با موفقيت انجام شد");

// Clicks the middle of the widget and comes back only when the handler is done. If the handler
// opens a modal dialog, that is after the dialog has closed, so a test has to queue its script
// steps before it calls this.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Gives a script step the schedule dialog by its real type, so that its boxes and datasets can be
// reached. newSchedule() tests the type with QVERIFY2 first, so that a message box in the dialog's
// place fails the test with the texts shown so far.
TFPos_NE& pos(QDialog& d)
{
    auto* p = qobject_cast<TFPos_NE*>(&d);
    Q_ASSERT(p);
    return *p;
}

// Puts a slot into the dialog's boxes and presses Enter on the end (which adds it while
// adding is on).
void typeSlot(TFPos_NE& g, const QString& name, const QString& az, const QString& ta)
{
    // setText replaces what the boxes held, so it makes no difference whether the slot typed
    // before was taken or refused and left standing.
    g.E_NobatName->setText(name);
    g.E_AzTime->setText(az);
    g.E_TaTime->setText(ta);
    QTest::keyClick(g.E_TaTime, Qt::Key_Return);
}

// The messages a script answered, without the dialogs it filled.
QStringList messages(const qxtest::DialogScript& script)
{
    QStringList out;
    // The dialogs a script fills here are of classes beginning with TF, such as TFPos_NE or
    // TF_WorkShift_NE, and are told from message boxes by that prefix. A filled dialog under
    // another prefix would turn up among the messages and upset the expected lists.
    for (const auto& d : script.ShownDialogs())
        if (!d.className.startsWith(u"TF"))
            out << d.text;
    return out;
}

// Runs f and gives the SQLSTATE of the database error it raised, or an empty string when it ran
// through. A statement that was expected to fail but succeeded therefore compares unequal to the
// code and fails the test. Exceptions of other types pass on to the caller.
template <class F>
QString raised(F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.SqlState();
    }
    return {};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and here they build on one
// database. scheduleDates() stores the schedules that the next three tests edit, fill and delete,
// baskets() adds the goods for the basket and key tests, and createShifts() leaves the four shifts
// that shiftList() takes apart. Moving a test, or running one by itself, changes what it finds.
// Most tests follow one pattern: queue the script, press the key or button, then compare the texts
// shown, the page's datasets and the stored rows.
class TstSchedules : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Owned here, while the global FDM2 points at the same object. The pointer has to be cleared
    // before this is reset.
    std::unique_ptr<TFDM2> dm2;
    // The main window of the test at hand. The QPointer turns null when the window is destroyed,
    // so deleting it twice does no harm, but page() and activate() need openMarket() to have run
    // before.
    QPointer<TFMarket> f;

    // One value from the year's database as text. A NULL, such as string_agg gives over no rows,
    // becomes an empty string, and basketDialog() relies on this to see that a basket's lines are
    // gone.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // A missing row or a NULL reads as 0. The tests use this as "not there": scheduleId() of a
    // refused schedule has to be 0, that of a stored one greater than 0.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    // Builds the window anew each time, so that its pages load what earlier steps wrote straight
    // to the database. The entry's number is used as the row in the side bar, so the enum and the
    // order of the bar's items have to agree.
    void openMarket(TFMarket::Entry e)
    {
        delete f;
        f = new TFMarket;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QListWidget* bar = f->SideBar;
        // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not
        // to the list widget around it.
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->item(e)).center());
    }
    // The screen at the front again (offscreen, a message box leaves no window active), so
    // that its keys reach it.
    void activate()
    {
        QApplication::setActiveWindow(f);
        f->activateWindow();
    }
    TFMarketSchedules* page() { return f->SchedulePage; }
    // The name is put between quotes as it stands, so a schedule name used here must not hold an
    // apostrophe.
    int scheduleId(const QString& name)
    {
        return number(QStringLiteral("SELECT Row_Id FROM dbo.H_Pos_Schedule WHERE PS_HName = '%1'").arg(name));
    }
    // Looks by the slot's name alone, without its schedule, so a name must stand for one slot at a
    // time. createShifts() can use the morning and evening names again because the first schedule
    // and its slots are gone by then.
    int slotId(const QString& name) { return number(QStringLiteral("SELECT Row_Id FROM dbo.D_Pos_Schedule WHERE PS_DName = '%1'").arg(name)); }
    // Joins the slots in the order they were stored, as name=start-end with commas between, for
    // example "x=08:00:00-14:00:00,y=14:00:01-20:00:00". One comparison thus covers names, times,
    // number and order. A schedule without slots gives an empty string.
    QString slotsOf(const QString& schedule)
    {
        return text(QStringLiteral("SELECT string_agg(d.PS_DName || '=' || d.PS_AzTime || '-' || d.Ps_TaTime, ',' ORDER BY d.Row_Id) "
                                   "FROM dbo.D_Pos_Schedule d JOIN dbo.H_Pos_Schedule h ON h.Row_Id = d.P_RowId "
                                   "WHERE h.PS_HName = '%1'").arg(schedule));
    }
    // The schedule page's new schedule through its dialog: the name and days typed, the
    // slots added by Enter, confirmed by the button. The texts shown after the dialog.
    QStringList newSchedule(const QString& name, const QString& az, const QString& ta,
                            const QList<QStringList>& slotRows = {}, QStringList* again = nullptr)
    {
        // Three steps are queued: fill the dialog, accept one message, and look at the dialog if
        // it comes back. A stored schedule uses the first two, a refused one all three, so a step
        // left over is no sign of failure here.
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            QVERIFY2(qobject_cast<TFPos_NE*>(&d), qPrintable(script.Texts().join(u'|')));
            TFPos_NE& g = pos(d);
            g.E_SHName->setText(name);
            g.E_Azdate->setText(az);
            g.E_Tadate->setText(ta);
            for (const QStringList& s : slotRows)
                typeSlot(g, s.at(0), s.at(1), s.at(2));
            // Confirms the dialog. What follows is one message in either case, the success text or
            // the reason for the refusal, and the queued Accept answers it.
            click(g.B_Ok);
        });
        script.Accept();
        // A refused save shows the dialog again with what was typed.
        script.Do([&](QDialog& d) {
            QVERIFY2(qobject_cast<TFPos_NE*>(&d), qPrintable(script.Texts().join(u'|')));
            TFPos_NE& g = pos(d);
            // Hands back four values in this order: name, start, end and the number of slots in
            // the list. The caller may pass null when it does not expect the dialog again.
            if (again)
                *again << g.E_SHName->text() << g.E_Azdate->text() << g.E_Tadate->text()
                       << QString::number(g.MsSlots.RecordCount());
            // Leaves without saving. Without this the dialog would stay open and the click that
            // started it would not return.
            d.reject();
        });
        // The whole script runs inside this click. When it returns, the dialogs are closed and the
        // texts can be read.
        click(page()->B_New);
        return messages(script);
    }

private slots:
    void initTestCase()
    {
        // The order matters: the database first, then the login, then the data module. The global
        // FDM2 is set before DataModuleCreate() runs, and workShifts() later reaches the stations'
        // dataset through it.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("schedules"));
        w->LoggedIn(QStringLiteral("5000"), {"FP_Cash", "FP_Cashier", "FP_Schadule", "FP_Nobat", "FP_Shift", "Fp_Basket", "FN_CreateShift"});
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of the setup. The window goes first, the global pointer
        // is cleared before its object is destroyed, and the database goes last.
        delete f;
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // The slot rule on the client and on the server, the same table of cases.
    void slotRule_data()
    {
        // A row holds two slots, az to ta and a to t, and whether they collide. Both ends belong
        // to a slot, and a slot whose end is earlier than its start runs past midnight.
        QTest::addColumn<QString>("az");
        QTest::addColumn<QString>("ta");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("t");
        QTest::addColumn<bool>("collide");
        // The second 14:00:00 belongs to both slots, so they collide. The next row starts at
        // 14:00:01 and is free, which is why neighbouring slots in these tests are set one second
        // apart.
        QTest::newRow("end meets start") << "14:00:00" << "20:00:00" << "08:00:00" << "14:00:00" << true;
        QTest::newRow("a second later") << "14:00:01" << "20:00:00" << "08:00:00" << "14:00:00" << false;
        QTest::newRow("over the start") << "07:00:00" << "13:00:00" << "08:00:00" << "12:00:00" << true;
        QTest::newRow("around") << "07:00:00" << "13:00:00" << "08:00:00" << "12:00:00" << true;
        QTest::newRow("inside") << "09:00:00" << "10:00:00" << "08:00:00" << "12:00:00" << true;
        // A slot collides with its own times. An edit therefore has to leave the edited slot out
        // of the comparison, and addAndEditSlots() checks that it does.
        QTest::newRow("own times") << "08:00:00" << "12:00:00" << "08:00:00" << "12:00:00" << true;
        // 22:00:00 to 02:00:00 covers the late evening and the hours up to 02:00:00, so it shares
        // 01:00:00 to 02:00:00 with the other slot. The row "early hours, past midnight" has the
        // same two slots swapped, since the rule must not depend on which one comes first.
        QTest::newRow("past midnight, early hours") << "22:00:00" << "02:00:00" << "01:00:00" << "03:00:00" << true;
        QTest::newRow("past midnight, after it") << "22:00:00" << "02:00:00" << "03:00:00" << "08:00:00" << false;
        QTest::newRow("early hours, past midnight") << "01:00:00" << "03:00:00" << "22:00:00" << "02:00:00" << true;
        // The evening slot ends at 21:59:59, one second before the night slot starts at 22:00:00,
        // so nothing is shared.
        QTest::newRow("evening before the night") << "18:00:00" << "21:59:59" << "22:00:00" << "02:00:00" << false;
    }
    void slotRule()
    {
        QFETCH(QString, az);
        QFETCH(QString, ta);
        QFETCH(QString, a);
        QFETCH(QString, t);
        QFETCH(bool, collide);
        // The client's function and the server's are held to the same expected value. A change to
        // the rule in one of them has to be made in the other too, or the same row fails on one of
        // these two lines.
        QCOMPARE(pos_slots::SlotsCollide(az, ta, a, t), collide);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo.SlotsCollide('%1', '%2', '%3', '%4')").arg(az, ta, a, t)).toBool(), collide);
    }

    // Dates through the dialog: a collision is told and the dialog comes back with what was
    // typed; a range after the first, and a single day, are stored.
    void scheduleDates_data()
    {
        // The dates are measured against the first schedule, 1403/01/01 to 1403/01/31. Rows that
        // collide store nothing. The last two rows are stored and stay: editSchedule() edits the
        // one from 1403/02/01 and needs the one-day schedule on 1403/03/01 as its obstacle.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("az");
        QTest::addColumn<QString>("ta");
        QTest::addColumn<bool>("collide");
        QTest::newRow("shares the last day") << "دوم" << "1403/01/31" << "1403/02/15" << true;
        QTest::newRow("wholly inside") << "درون" << "1403/01/10" << "1403/01/12" << true;
        QTest::newRow("around it") << "بيرون" << "1402/12/01" << "1403/03/01" << true;
        QTest::newRow("after it") << "سوم" << "1403/02/01" << "1403/02/15" << false;
        QTest::newRow("one day") << "يك روز" << "1403/03/01" << "1403/03/01" << false;
    }
    void scheduleDates()
    {
        QFETCH(QString, name);
        QFETCH(QString, az);
        QFETCH(QString, ta);
        QFETCH(bool, collide);
        // Runs for the first row executed, whichever that is. Later rows find both the schedule
        // and the window and go straight to their own dates.
        if (!scheduleId(QStringLiteral("اول")) || !f) {
            openMarket(TFMarket::EntSchedules);
            QCOMPARE(f->Pages->currentWidget(), page());
            // The evening slot starts at 14:00:01 because 14:00:00 is still part of the morning
            // slot and would be refused.
            QCOMPARE(newSchedule(QStringLiteral("اول"), QStringLiteral("1403/01/01"), QStringLiteral("1403/01/31"),
                                 {{QStringLiteral("صبح"), QStringLiteral("08:00:00"), QStringLiteral("14:00:00")},
                                  {QStringLiteral("عصر"), QStringLiteral("14:00:01"), QStringLiteral("20:00:00")}}),
                     QStringList{QStringLiteral("ثبت زمانبندي با موفقيت انجام شد")});
            QCOMPARE(slotsOf(QStringLiteral("اول")), QStringLiteral("صبح=08:00:00-14:00:00,عصر=14:00:01-20:00:00"));
        }
        QStringList again;
        const QStringList texts = newSchedule(name, az, ta, {}, &again);
        if (collide) {
            QCOMPARE(texts, QStringList{kDatesTaken});
            // What was typed has to survive the refusal. The last value is "0" because these rows
            // type no slots.
            QCOMPARE(again, (QStringList{name, az, ta, QStringLiteral("0")}));
            QCOMPARE(scheduleId(name), 0);
        } else {
            QCOMPARE(texts, QStringList{QStringLiteral("ثبت زمانبندي با موفقيت انجام شد")});
            QVERIFY(scheduleId(name) > 0);
        }
    }

    // The dialog's own checks: slots colliding in one list, the remove that puts a slot
    // back into its boxes, the date checks in order.
    void scheduleDialog()
    {
        qxtest::DialogScript script;
        QStringList seen;
        // The dialog stays open through the whole step and is never saved. Each message appears
        // inside the click or key that causes it, so the queue of seven Accepts has to match the
        // seven refusals in number.
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = pos(d);
                  QCOMPARE(g.windowTitle(), QStringLiteral("تعريف زمانبندي كار فروشگاه"));
                  QCOMPARE(g.focusWidget(), g.E_SHName);
                  typeSlot(g, QStringLiteral("الف"), QStringLiteral("08:00:00"), QStringLiteral("14:00:00"));
                  // Starts at 14:00:00, the last second of the slot already listed. The list stays
                  // at one record and the focus goes to the start time, ready for correction.
                  typeSlot(g, QStringLiteral("ب"), QStringLiteral("14:00:00"), QStringLiteral("20:00:00"));  // refused
                  seen << QString::number(g.MsSlots.RecordCount()) << g.focusWidget()->objectName();
                  // Emptied so that the texts read after the removal can have come only from the
                  // removed slot, not from what was typed last.
                  g.E_NobatName->clear();
                  g.E_AzTime->clear();
                  g.E_TaTime->clear();
                  g.MsSlots.First();
                  click(g.B_RemoveSlot);
                  seen << g.E_NobatName->text() << g.E_AzTime->text() << g.E_TaTime->text()
                       << QString::number(g.MsSlots.RecordCount());
                  click(g.B_RemoveSlot);  // the list is empty
                  // From here the confirm button is pressed with one more thing put right each
                  // time, which shows the order of the checks: the name, then the start date, then
                  // whether both dates are valid, then their order.
                  click(g.B_Ok);
                  g.E_SHName->setText(QStringLiteral("چهارم"));
                  click(g.B_Ok);
                  // Month 13 does not exist, so the date is refused as invalid, which is a
                  // different text from that for an empty start date.
                  g.E_Azdate->setText(QStringLiteral("1404/13/01"));
                  click(g.B_Ok);
                  // The start is valid now, but the end is still empty. An empty end gets the text
                  // for an invalid date and has none of its own.
                  g.E_Azdate->setText(QStringLiteral("1404/05/01"));
                  click(g.B_Ok);
                  // Both dates are valid, but the end is a month before the start. The focus then
                  // goes to the start date.
                  g.E_Tadate->setText(QStringLiteral("1404/04/01"));
                  click(g.B_Ok);
                  seen << g.focusWidget()->objectName();
                  qxtest::SaveScreenshot(g, QStringLiteral("schedule-dialog"));
                  d.reject();
              })
            .Accept().Accept().Accept().Accept().Accept().Accept().Accept();
        click(page()->B_New);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        // In order: one slot listed and the focus after the refusal, the removed slot's name and
        // times back in the boxes, the list empty, and the focus after the last date check.
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("E_AzTime"), QStringLiteral("الف"),
                                    QStringLiteral("08:00:00"), QStringLiteral("14:00:00"), QStringLiteral("0"),
                                    QStringLiteral("E_Azdate")}));
        QCOMPARE(messages(script), (QStringList{kSlotTaken, QStringLiteral("داده اي براي حذف وجود ندارد"),
                                     QStringLiteral(" لطفا نام شيفت را وارد كنيد "),
                                     QStringLiteral(" لطفا  تاريخ شروع را وارد كنيد "),
                                     QStringLiteral("تاريخ وارد شده صحيح نمي باشد . در وارد كردن تاريخ دقت كنيد "),
                                     QStringLiteral("تاريخ وارد شده صحيح نمي باشد . در وارد كردن تاريخ دقت كنيد "),
                                     QStringLiteral("تاريخ شروع از تاريخ پايان بزرگتر است")}));
    }

    // Editing a schedule: its slots shown read-only; dates colliding are refused with
    // nothing changed and the dialog back; a free change is written.
    void editSchedule()
    {
        // F4 edits the record the page's dataset stands on, so the schedule is located first.
        QVERIFY(page()->MsSchedule.Locate(QStringLiteral("Row_Id"), scheduleId(QStringLiteral("سوم"))));
        qxtest::DialogScript script;
        bool readOnly = false;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = pos(d);
                  readOnly = !g.G_Slots->isEnabled() && !g.B_AddSlot->isEnabled() && !g.E_NobatName->isEnabled();
                  // 1403/03/01 is the day of the one-day schedule stored by scheduleDates(), so
                  // stretching the end from 1403/02/15 to that day collides.
                  g.E_Tadate->setText(QStringLiteral("1403/03/01"));
                  click(g.B_Ok);
              })
            .Accept()
            .Do([&](QDialog& d) {
                TFPos_NE& g = pos(d);
                // The refused dialog shows the date just typed, not the stored 1403/02/15.
                QCOMPARE(g.E_Tadate->text(), QStringLiteral("1403/03/01"));
                g.E_Tadate->setText(QStringLiteral("1403/02/20"));
                click(g.B_Ok);
            })
            .Accept();
        activate();
        QTest::keyClick(page()->Grid, Qt::Key_F4);
        QVERIFY(readOnly);
        QCOMPARE(messages(script), (QStringList{kDatesTaken, QStringLiteral("اصلاح با موفقيت انجام شد")}));
        QCOMPARE(text(QStringLiteral("SELECT dbo.pdate(PS_TaDate) FROM dbo.H_Pos_Schedule WHERE PS_HName = 'سوم'")),
                 QStringLiteral("1403/02/20"));
        // The server takes Gregorian dates. 2024-05-01 to 2024-06-01 takes in 2024-05-21, which is
        // 1403/03/01, so the one-day schedule is hit again, and -3 stands for colliding dates.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_Pos_Schedule(%1, 'سوم', '', '2024-05-01', '2024-06-01')")
                            .arg(scheduleId(QStringLiteral("سوم")))),
                 -3);
    }

    // Slots added to a schedule and one edited: against the stored slots and, added
    // together, against one another, on the client and on the server.
    void addAndEditSlots()
    {
        const int first = scheduleId(QStringLiteral("اول"));
        QVERIFY(page()->MsSchedule.Locate(QStringLiteral("Row_Id"), first));
        {
            qxtest::DialogScript script;
            // Four messages come out of this step: no slot entered, a clash with a stored slot, a
            // clash with a slot in the list, and success. The two slots that are free are added
            // without a message.
            script.Do([&](QDialog& d) {
                      TFPos_NE& g = pos(d);
                      QCOMPARE(g.windowTitle(), QStringLiteral("تعريف نوبت كاري براي يك زمانبندي"));
                      QVERIFY(!g.E_SHName->isEnabled());
                      QCOMPARE(g.E_SHName->text(), QStringLiteral("اول"));
                      QCOMPARE(g.focusWidget(), g.E_NobatName);
                      click(g.B_Ok);                                                                    // none yet
                      // 07:00:00 to 13:00:00 overlaps the stored morning slot from 08:00:00,
                      // although the dialog's own list is still empty. The stored slots have to be
                      // part of the check.
                      typeSlot(g, QStringLiteral("زود"), QStringLiteral("07:00:00"), QStringLiteral("13:00:00"));  // stored
                      typeSlot(g, QStringLiteral("شب"), QStringLiteral("22:00:00"), QStringLiteral("02:00:00"));
                      // Overlaps the night slot typed just before, from 01:00:00 to 02:00:00. That
                      // slot is not stored yet, so this one can be caught only against the list.
                      typeSlot(g, QStringLiteral("نيمه شب"), QStringLiteral("01:00:00"), QStringLiteral("03:00:00"));  // listed
                      typeSlot(g, QStringLiteral("سحر"), QStringLiteral("03:00:00"), QStringLiteral("06:00:00"));
                      click(g.B_Ok);
                  })
                .Accept().Accept().Accept().Accept();
            activate();
            QTest::keyClick(page()->Grid, Qt::Key_F2, Qt::ControlModifier);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(messages(script), (QStringList{QStringLiteral("هيچ نوبتي براي اين زمانبندي تعيين نشده است"), kSlotTaken,
                                                         kSlotTaken, QStringLiteral("ايجاد نوبت با موفقيت انجام شد")}));
        }
        QCOMPARE(slotsOf(QStringLiteral("اول")),
                 QStringLiteral("صبح=08:00:00-14:00:00,عصر=14:00:01-20:00:00,شب=22:00:00-02:00:00,سحر=03:00:00-06:00:00"));
        // Two stored before and two added. The slot grid has to show them without the page being
        // opened again.
        QCOMPARE(page()->Slots->MsSlot.RecordCount(), 4);
        // The server refuses what the dialog would: slots overlapping one another, or a stored one.
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Pos_ScheduleSlots(%1, ARRAY['x', 'y'], ARRAY['20:30:00', '20:40:00'], "
                                       "ARRAY['21:00:00', '21:10:00'])").arg(first)),
                 -2);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Pos_ScheduleSlots(%1, ARRAY['x'], ARRAY['13:00:00'], ARRAY['13:30:00'])").arg(first)),
                 -2);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Pos_ScheduleSlots(%1, ARRAY['x'], ARRAY['25:00:00'], ARRAY['13:30:00'])").arg(first)),
                 -1);

        // A slot edited to its own times passes; onto another's it is refused.
        QVERIFY(page()->Slots->MsSlot.Locate(QStringLiteral("Row_Id"), slotId(QStringLiteral("عصر"))));
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = pos(d);
                  QCOMPARE(g.windowTitle(), QStringLiteral("اصلاح نوبت كاري براي يك زمانبندي"));
                  QVERIFY(!g.G_Slots->isEnabled());
                  QCOMPARE(g.MsSlots.RecordCount(), 4);
                  // The morning slot runs to 14:00:00, so a start at 13:59:59 shares two seconds
                  // with it and is refused. The dialog stays open for the next try.
                  g.E_AzTime->setText(QStringLiteral("13:59:59"));
                  click(g.B_Ok);
                  // The slot's own stored start. It passes only because the edited slot is not
                  // compared with itself. The new name shows that the record was really written.
                  g.E_AzTime->setText(QStringLiteral("14:00:01"));
                  g.E_NobatName->setText(QStringLiteral("عصرگاه"));
                  click(g.B_Ok);
              })
            .Accept().Accept();
        activate();
        QTest::keyClick(page()->Slots->Grid, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(messages(script), (QStringList{kSlotTaken, QStringLiteral("اصلاح با موفقيت انجام شد")}));
        QVERIFY(slotId(QStringLiteral("عصرگاه")) > 0);
        // A start at 12:00:00 reaches into the morning slot, so the server refuses with -2 what
        // the dialog would refuse too.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_Pos_ScheduleSlot(%1, 'عصرگاه', '12:00:00', '20:00:00')")
                            .arg(slotId(QStringLiteral("عصرگاه")))),
                 -2);
    }

    // Work shifts: the lists in step, the duplicate, the removal after the question; the
    // deletes of the slot, its schedule, its station and its cashier refused meanwhile.
    void workShifts()
    {
        // Written before the window is opened, so that its pages load them. The third cashier is
        // of kind 'R' and is there to be left out: the dialog must not offer him and the server
        // must not take him.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Cash (Ch_Code, Ch_Name) VALUES ('1', 'ايستگاه يك'), ('2', 'ايستگاه دو');"
            "INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Kind, Chr_IsActive) VALUES "
            "  ('1', 'علي', 'احمدي', 'P', true), ('2', 'رضا', 'رضايي', 'P', true), ('3', 'كاربر', 'خرده', 'R', true)"));
        openMarket(TFMarket::EntShifts);
        QCOMPARE(f->Pages->currentWidget(), f->ShiftPage);
        QStringList seen;
        qxtest::DialogScript script;
        // The dialog's lists hang on one another: the schedule decides the slots, and the slot and
        // cashier together decide which stations are offered and which shifts are listed. The step
        // moves through them and notes the counts in seen.
        script.Do([&](QDialog& d) {
                  auto& s = dynamic_cast<TF_WorkShift_NE&>(d);
                  click(s.B_Add);  // no schedule chosen: nothing listed yet
                  // This schedule was stored without slots, so there is still nothing to assign.
                  // The message asks for a choice, and the focus goes back to the schedule box.
                  s.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("سوم")));
                  click(s.B_Add);  // a schedule without a slot
                  seen << s.focusWidget()->objectName();
                  s.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("اول")));
                  QCOMPARE(s.MsCashiers.RecordCount(), 2);  // the retail user is not offered
                  QVERIFY(s.MsSlots.Locate(QStringLiteral("Row_Id"), slotId(QStringLiteral("صبح"))));
                  QVERIFY(s.MsCashiers.Locate(QStringLiteral("Chr_Code"), QStringLiteral("1")));
                  QCOMPARE(s.MsStations.RecordCount(), 2);
                  QVERIFY(s.MsStations.Locate(QStringLiteral("Ch_Code"), QStringLiteral("1")));
                  seen << s.L_Cashier->text() << s.L_Station->text();
                  // Assigns the first station to the first cashier in the morning slot. For him
                  // that station moves from the offered list to the shifts, so both lists now hold
                  // one record.
                  click(s.B_Add);
                  seen << QString::number(s.MsStations.RecordCount()) << QString::number(s.MsShifts.RecordCount());
                  // Still offered to the other cashier.
                  QVERIFY(s.MsCashiers.Locate(QStringLiteral("Chr_Code"), QStringLiteral("2")));
                  // For the second cashier both stations are still offered and no shift is listed.
                  // A station is used up per cashier and slot, not for the slot as a whole.
                  seen << QString::number(s.MsStations.RecordCount()) << QString::number(s.MsShifts.RecordCount());
                  click(s.B_Remove);  // he has none
                  QVERIFY(s.MsCashiers.Locate(QStringLiteral("Chr_Code"), QStringLiteral("1")));
                  qxtest::SaveScreenshot(s, QStringLiteral("work-shift-dialog"));
                  QTest::keyClick(&s, Qt::Key_Escape);
              })
            .Accept().Accept().Accept().Accept();
        activate();
        QTest::keyClick(f->ShiftPage->Grid, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(messages(script), (QStringList{QStringLiteral("داده اي براي انتخاب وجود ندارد"),
                                                QStringLiteral("لطفا  نام شيفت راانتخاب كنيد "),
                                                     QStringLiteral("ثبت شيفت كاري  با موفقيت انجام شد"),
                                                     QStringLiteral("داده اي براي حذف وجود ندارد")}));
        QCOMPARE(seen, (QStringList{QStringLiteral("Cb_Schedule"), QStringLiteral("صندوقدار : علي"), QStringLiteral("صندوق : ايستگاه يك"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")}));
        QCOMPARE(f->ShiftPage->MsShift.RecordCount(), 1);
        const int ch = number(QStringLiteral("SELECT Ch_Id FROM dbo.Cash WHERE Ch_Code = '1'"));
        const int chr = number(QStringLiteral("SELECT Chr_Id FROM dbo.Cashier WHERE Chr_Code = '1'"));
        const int morning = slotId(QStringLiteral("صبح"));
        // The same station, cashier and slot once more gives -3. The next call uses the cashier of
        // kind 'R' and gives -1, so the server keeps him out even when the dialog is passed by.
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Pos_WorkShift(%1, %2, %3, true)").arg(ch).arg(chr).arg(morning)), -3);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Pos_WorkShift(%1, (SELECT Chr_Id FROM dbo.Cashier WHERE Chr_Code = '3'), %2, true)")
                            .arg(ch).arg(morning)),
                 -1);

        // Refused deletes while the shift stands.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PSchedule(0, NULL, %1)").arg(morning)), -3);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PSchedule(1, %1, NULL)").arg(scheduleId(QStringLiteral("اول")))), -4);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Cash(%1)").arg(ch)), -3);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Cashier(%1)").arg(chr)), -3);
        // An inactive cashier is not offered; his shift stays listed.
        w->year(QStringLiteral("UPDATE dbo.Cashier SET Chr_IsActive = false WHERE Chr_Code = '1'"));
        // The row was changed behind the page's back, so the page has to be told to read again.
        f->ShiftPage->RefreshList();
        QCOMPARE(f->ShiftPage->MsShift.RecordCount(), 1);
        {
            // The dialog is built but not shown, because only its lists are read. Of the two
            // cashiers the second is left.
            TF_WorkShift_NE s;
            s.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("اول")));
            QCOMPARE(s.MsCashiers.RecordCount(), 1);
            QCOMPARE(s.MsCashiers.FieldByName(u"Chr_Code").AsString(), QStringLiteral("2"));
        }
        w->year(QStringLiteral("UPDATE dbo.Cashier SET Chr_IsActive = true WHERE Chr_Code = '1'"));

        // The station and cashier pages tell their -3.
        openMarket(TFMarket::EntStations);
        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Id"), ch));
        // Clear() drops the texts of the earlier dialogs. Otherwise they would still be in the
        // script when its texts are compared.
        script.Clear();
        // The first answer is for the question, the second for the refusal. The refusal comes
        // after the question has been answered with yes.
        script.Answer(mrYes).Accept();
        click(f->StationPage->B_Delete);
        QCOMPARE(script.LastText(), QStringLiteral("از اين صندوق در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"));
        openMarket(TFMarket::EntCashiers);
        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Id"), chr));
        script.Clear();
        script.Answer(mrYes).Accept();
        click(f->CashierPage->B_Delete);
        QCOMPARE(script.LastText(), QStringLiteral("از اين صندوقدار در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"));

        // The slot and the schedule through the schedule page.
        openMarket(TFMarket::EntSchedules);
        QVERIFY(page()->MsSchedule.Locate(QStringLiteral("Row_Id"), scheduleId(QStringLiteral("اول"))));
        QVERIFY(page()->Slots->MsSlot.Locate(QStringLiteral("Row_Id"), morning));
        script.Clear();
        script.Answer(mrYes).Accept();
        activate();
        QTest::keyClick(page()->Slots->Grid, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(script.Texts(), (QStringList{kAskDelete, QStringLiteral("اين نوبت در جدول شيفت پرسنل استفاده شده است .امكان حذف وجود ندارد")}));
        script.Clear();
        script.Answer(mrYes).Accept();
        click(page()->B_Delete);
        QCOMPARE(script.LastText(), QStringLiteral("نوبت هاي اين زمانبندي در جدول شيفت پرسنل استفاده شده است . امكان حذف وجود ندارد"));

        // The shift removed after the question; then the slot goes, and both grids follow.
        openMarket(TFMarket::EntShifts);
        script.Clear();
        // The script holds the dialog's step and then the two answers to the question and the
        // success text, both of which appear inside the click on the remove button.
        script.Do([&](QDialog& d) {
                  auto& s = dynamic_cast<TF_WorkShift_NE&>(d);
                  s.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("اول")));
                  QVERIFY(s.MsSlots.Locate(QStringLiteral("Row_Id"), morning));
                  QVERIFY(s.MsCashiers.Locate(QStringLiteral("Chr_Id"), chr));
                  QCOMPARE(s.MsShifts.RecordCount(), 1);
                  click(s.B_Remove);
                  QCOMPARE(s.MsShifts.RecordCount(), 0);
                  // The station given free is offered again, so the count goes from one back to
                  // two.
                  QCOMPARE(s.MsStations.RecordCount(), 2);
                  click(s.B_Back);
              })
            .Answer(mrYes).Accept();
        click(f->ShiftPage->B_New);
        QCOMPARE(messages(script), (QStringList{kAskDelete, kDeleted}));
        QCOMPARE(f->ShiftPage->MsShift.RecordCount(), 0);
        openMarket(TFMarket::EntSchedules);
        QVERIFY(page()->MsSchedule.Locate(QStringLiteral("Row_Id"), scheduleId(QStringLiteral("اول"))));
        QVERIFY(page()->Slots->MsSlot.Locate(QStringLiteral("Row_Id"), morning));
        script.Clear();
        script.Answer(mrYes).Accept();
        click(page()->Slots->B_Delete);
        QCOMPARE(script.LastText(), kDeleted);
        // The morning slot is gone, which leaves the evening, the night and the early slot.
        QCOMPARE(page()->Slots->MsSlot.RecordCount(), 3);
        qxtest::SaveScreenshot(*f, QStringLiteral("schedule-page"));
        script.Clear();
        script.Answer(mrYes).Accept();
        // The schedule still has three slots. With no work shift on them they do not stand in the
        // way and go with it.
        click(page()->B_Delete);
        QCOMPARE(script.LastText(), kDeleted);
        QCOMPARE(scheduleId(QStringLiteral("اول")), 0);
        // The two schedules that are left were stored without slots, so the slot grid is empty
        // whichever of them the page now stands on.
        QCOMPARE(page()->Slots->MsSlot.RecordCount(), 0);
    }

    // With no slot in any schedule the work-shift dialog does not open.
    void noSlots()
    {
        // Takes away the remaining schedules as well. The shifts are deleted before the schedules
        // they depend on.
        w->year(QStringLiteral("DELETE FROM dbo.Pos_WorkShift; DELETE FROM dbo.H_Pos_Schedule"));
        openMarket(TFMarket::EntShifts);
        qxtest::DialogScript script;
        script.Accept();
        click(f->ShiftPage->B_New);
        // Compared with all texts, not with messages(), so that a work-shift dialog opening after
        // the message would show up as an extra entry and fail the test.
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("در ابتدا زمانبندي کار فروشگاه خود را تعريف نمائيد.")});
    }

    // The baskets' procedures: a free key only, the goods' checks, the edit in one call,
    // the goods visible to the user, the goods key's column behind its right; the invoice
    // picker lists the basket stored.
    void baskets()
    {
        // Point_Flag marks the goods that may be sold in fractions, here W1 alone. H1 is left out
        // of the users' lists of visible goods further down.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_NuInBox, Point_Flag) VALUES "
                               "('W1', 'برنج', 0, true), ('C1', 'روغن', 0, false), ('C2', 'چاي', 0, false), ('H1', 'پنهان', 0, false)"));
        const int key = number(QStringLiteral("SELECT Row_Id FROM dbo.Pos_Key_Redifinition WHERE Pos_KeyTitle = 'b'"));
        const int goodsKey = number(QStringLiteral("SELECT Row_Id FROM dbo.Pos_Key_Redifinition WHERE Pos_KeyTitle = 'F1'"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Pos_Key_Redifinition WHERE Pos_IsBasket")), 26);
        // The goods come as three arrays of equal length, read side by side: codes, quantities and
        // prices. The name and the flags stay the same, so a refusal comes from the key or from
        // the lines.
        const auto newKey = [&](int row, const QString& lines) {
            return number(QStringLiteral("SELECT dbo.New_PosKey('صبحانه', %1, true, false, %2)").arg(row).arg(lines));
        };
        const QString three = QStringLiteral("ARRAY['W1', 'C1', 'C2'], ARRAY[1.125, 2, 1]::numeric[], ARRAY[50000, 30000, 1000]::numeric[]");
        // Every entry has to give -1. After the three with bad quantities come a price of 0, the
        // same goods twice, an unknown code and an empty basket. Since nothing may be stored, the
        // key is still free for the valid basket that follows.
        const QStringList refused{
            QStringLiteral("ARRAY['C1'], ARRAY[1.5]::numeric[], ARRAY[1000]::numeric[]"),     // a fraction of a counted goods
            QStringLiteral("ARRAY['W1'], ARRAY[1.1255]::numeric[], ARRAY[1000]::numeric[]"),  // four decimals
            QStringLiteral("ARRAY['C1'], ARRAY[100.5]::numeric[], ARRAY[1000]::numeric[]"),
            QStringLiteral("ARRAY['C1'], ARRAY[1]::numeric[], ARRAY[0]::numeric[]"),
            QStringLiteral("ARRAY['C1', 'C1'], ARRAY[1, 1]::numeric[], ARRAY[1, 1]::numeric[]"),
            QStringLiteral("ARRAY['NOPE'], ARRAY[1]::numeric[], ARRAY[1]::numeric[]"),
            QStringLiteral("ARRAY[]::text[], ARRAY[]::numeric[], ARRAY[]::numeric[]"),
        };
        for (const QString& lines : refused)
            QVERIFY2(newKey(key, lines) == -1, qPrintable(lines));
        QCOMPARE(newKey(key, three), 1);
        QCOMPARE(newKey(key, three), -3);       // the key holds a basket
        QCOMPARE(newKey(goodsKey, three), -3);  // no basket key
        // The casts fix the number of decimals, so that a quantity of 2 reads 2.000 whatever scale
        // it was stored with. Sorting by RowID shows the lines in the order they were written.
        const auto lines = [&] {
            return text(QStringLiteral("SELECT string_agg(K_Code || '=' || K_Qty::numeric(12,3) || '@' || K_Price::numeric(12,0), ',' "
                                       "ORDER BY RowID) FROM dbo.Pos_Basket WHERE Pr_Row_Id = %1").arg(key));
        };
        const QString stored = lines();
        QCOMPARE(stored, QStringLiteral("W1=1.125@50000,C1=2.000@30000,C2=1.000@1000"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_PosKey('صبحانه', %1, true, false, %2)").arg(key).arg(three)), 1);
        QCOMPARE(lines(), stored);
        // New lines that fail leave the old ones.
        w->year(QStringLiteral("ALTER TABLE dbo.Pos_Basket ADD CONSTRAINT CK_Test_Price CHECK (K_Price <> 777)"));
        // 23514 is PostgreSQL's code for a violated check constraint. After it the old lines and
        // also the old name have to be there, so the edit is undone as a whole.
        QCOMPARE(raised([&] { w->year(QStringLiteral("SELECT dbo.Edit_PosKey('ديگر', %1, false, false, ARRAY['C1'], "
                                                     "ARRAY[1]::numeric[], ARRAY[777]::numeric[])").arg(key)); }),
                 QStringLiteral("23514"));
        w->year(QStringLiteral("ALTER TABLE dbo.Pos_Basket DROP CONSTRAINT CK_Test_Price"));
        QCOMPARE(lines(), stored);
        QCOMPARE(text(QStringLiteral("SELECT P_BasketName FROM dbo.Pos_Key_Redifinition WHERE Row_Id = %1").arg(key)),
                 QStringLiteral("صبحانه"));
        // The invoice's basket picker lists it.
        {
            TFSearchBasket p;
            QVERIFY(p.MsBaskets.Locate(QStringLiteral("Row_Id"), key));
            // The picker shows the sum over the lines: 1.125 × 50000 = 56250, 2 × 30000 = 60000
            // and 1 × 1000, together 117250.
            QCOMPARE(p.MsBaskets.FieldByName(u"KPrice").AsFloat(), 1.125 * 50000 + 60000 + 1000);
        }
        // A user sees only his goods; the goods key's column needs the shortcut keys' right.
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'W1,C1,C2' WHERE User_code = '5311';"
                               "UPDATE dbo.Users SET Vi_Kala = 'W1,C1,C2' WHERE User_code = '5312'"));
        auto clerk = w->UserSession(QStringLiteral("5311"), {QStringLiteral("920301"), QStringLiteral("920303")});
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'W1,C1,C2' WHERE User_code = '5311'"));
        const int other = number(QStringLiteral("SELECT Row_Id FROM dbo.Pos_Key_Redifinition WHERE Pos_KeyTitle = 'c'"));
        // H1 exists but is not among this user's goods, and the server gives the same -1 as for an
        // unknown code. The next call differs in the goods alone and succeeds.
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.New_PosKey('x', %1, false, false, ARRAY['H1'], ARRAY[1]::numeric[], "
                                                  "ARRAY[5]::numeric[])").arg(other)).toInt(),
                 -1);
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.New_PosKey('x', %1, false, false, ARRAY['C1'], ARRAY[1]::numeric[], "
                                                  "ARRAY[5]::numeric[])").arg(other)).toInt(),
                 1);
        // 42501 is PostgreSQL's code for a missing privilege. This user may make baskets but may
        // not bind goods to a key. The keeper's session below runs the same statement with another
        // right and succeeds.
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("UPDATE dbo.Pos_Key_Redifinition SET K_Code = 'C1' WHERE Row_Id = %1")
                                                 .arg(goodsKey)); }),
                 QStringLiteral("42501"));
        // Even a user who may delete baskets cannot delete from the table itself. He has to go
        // through Del_PosBasket, which gives 100 for a basket deleted and -5 when the key no
        // longer holds one.
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.Pos_Basket")); }), QStringLiteral("42501"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.Del_PosBasket(%1)").arg(other)).toInt(), 100);
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.Del_PosBasket(%1)").arg(other)).toInt(), -5);
        clerk.reset();
        auto keeper = w->UserSession(QStringLiteral("5312"), {QStringLiteral("9206")});
        keeper->ExecSQL(QStringLiteral("UPDATE dbo.Pos_Key_Redifinition SET K_Code = 'C1' WHERE Row_Id = %1").arg(goodsKey));
        keeper.reset();
        QCOMPARE(text(QStringLiteral("SELECT K_Code FROM dbo.Pos_Key_Redifinition WHERE Row_Id = %1").arg(goodsKey)), QStringLiteral("C1"));
    }

    // The basket dialog: the free keys only, the goods panel's checks, a basket of three
    // goods stored; an edit without change stores the same lines.
    void basketDialog()
    {
        // This key still holds the basket that baskets() stored, so it must not be offered. The
        // other key has none.
        const int taken = number(QStringLiteral("SELECT Row_Id FROM dbo.Pos_Key_Redifinition WHERE Pos_KeyTitle = 'b'"));
        const int key = number(QStringLiteral("SELECT Row_Id FROM dbo.Pos_Key_Redifinition WHERE Pos_KeyTitle = 'd'"));
        openMarket(TFMarket::EntBaskets);
        QCOMPARE(f->Pages->currentWidget(), f->BasketPage);
        QCOMPARE(f->BasketPage->MsBasket.RecordCount(), 1);
        // Takes one goods item through the panel. The goods must still be on offer, because taking
        // them removes them from that list. Picking the same code twice without removing it in
        // between fails at the Locate.
        const auto pick = [](TFBasket_NE& g, const QString& code, double qty, double price) {
            QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), code));
            click(g.B_AddKala);
            QVERIFY(g.P_Kala->isVisible());
            g.E_Qty->setValue(qty);
            g.E_Price->SetValue(Currency::FromDouble(price));
            click(g.B_PanelOk);
        };
        QStringList seen;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFBasket_NE&>(d);
                  QCOMPARE(g.focusWidget(), g.E_BName);
                  QVERIFY(g.MsKeys.Locate(QStringLiteral("Row_Id"), key));
                  QVERIFY(!g.MsKeys.Locate(QStringLiteral("Row_Id"), taken));
                  // Confirmed three times with one more thing filled in each time, which shows the
                  // order of the checks: the name, then the key, then at least one goods item.
                  click(g.B_Ok);
                  g.E_BName->setText(QStringLiteral("ناهار"));
                  click(g.B_Ok);
                  g.Cb_Key->SetKeyValue(key);
                  click(g.B_Ok);
                  // The goods panel: whole numbers for goods sold by count, three decimals by weight.
                  QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), QStringLiteral("C1")));
                  click(g.B_AddKala);
                  // C1 is sold by count, so the box keeps no decimals: 1.125 becomes 1, and 100.5
                  // becomes 100.
                  g.E_Qty->setValue(1.125);
                  seen << QString::number(g.E_Qty->value());
                  g.E_Qty->setValue(100.5);
                  seen << QString::number(g.E_Qty->value());
                  g.E_Qty->setValue(0);
                  // The quantity is checked before the price. With 0 the message asks for the
                  // quantity, and with 2 and no price it asks for the price. The panel stays open
                  // both times until it is cancelled.
                  click(g.B_PanelOk);
                  g.E_Qty->setValue(2);
                  click(g.B_PanelOk);  // price 0
                  click(g.B_PanelCancel);
                  pick(g, QStringLiteral("W1"), 1.125, 50000);
                  pick(g, QStringLiteral("C1"), 2, 30000);
                  pick(g, QStringLiteral("C2"), 1, 1000);
                  // Three goods are in the basket, and C1 is no longer offered, so the Locate
                  // gives false, written as "0".
                  seen << QString::number(g.MsSabad.RecordCount()) << QString::number(g.MsKala.Locate(QStringLiteral("K_Code"), QStringLiteral("C1")));
                  // Removed and chosen again.
                  g.MsSabad.Last();
                  click(g.B_RemoveKala);
                  pick(g, QStringLiteral("C2"), 1, 1000);
                  qxtest::SaveScreenshot(g, QStringLiteral("basket-dialog"));
                  click(g.B_Ok);
              })
            .Accept().Accept().Accept().Accept().Accept().Accept();
        activate();
        QTest::keyClick(f->BasketPage->Grid, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u"|")));
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("0")}));
        // The first text belongs to the basket dialog itself and is skipped. Some of these
        // messages are spelt with the Persian ye and others with the Arabic one, and each has to
        // be kept as it is.
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral("لطفا نام سبد را انتخاب كنيد"), QStringLiteral("لطفا نام كليد را وارد كنيد "),
                                                     QStringLiteral("هيچ كالايي انتخاب نشده است"), QStringLiteral("تعداد موردنظر را وارد نمائید."),
                                                     QStringLiteral("قیمت فروش مورد نظر را وارد نمائید."),
                                                     QStringLiteral("عمل ثبت سبد با موفقيت انجام شد")}));
        const auto lines = [&] {
            return text(QStringLiteral("SELECT string_agg(K_Code || '=' || K_Qty::numeric(12,3) || '@' || K_Price::numeric(12,0), ',' "
                                       "ORDER BY RowID) FROM dbo.Pos_Basket WHERE Pr_Row_Id = %1").arg(key));
        };
        QCOMPARE(lines(), QStringLiteral("W1=1.125@50000,C1=2.000@30000,C2=1.000@1000"));
        QCOMPARE(f->BasketPage->MsBasket.RecordCount(), 2);
        // After the save the page stands on the new basket, and its three goods are listed. The
        // edit and the delete below depend on that, for they act on the current record.
        QCOMPARE(f->BasketPage->CurrentKey().toInt(), key);
        QCOMPARE(f->BasketPage->MsBasketGoods.RecordCount(), 3);

        // Edited without change: the same lines again.
        script.Clear();
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFBasket_NE&>(d);
                  QCOMPARE(g.windowTitle(), QStringLiteral("اصلاح سبد كالا"));
                  QCOMPARE(g.E_BName->text(), QStringLiteral("ناهار"));
                  // An edit keeps the basket on its key. Goods already in the basket are not
                  // offered a second time, which the check for W1 shows.
                  QVERIFY(!g.Cb_Key->isEnabled());
                  QCOMPARE(g.MsSabad.RecordCount(), 3);
                  QVERIFY(!g.MsKala.Locate(QStringLiteral("K_Code"), QStringLiteral("W1")));
                  QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
              })
            .Accept();
        activate();
        QTest::keyClick(f->BasketPage->Grid, Qt::Key_F4);
        QCOMPARE(script.LastText(), QStringLiteral("اصلاح با موفقيت انجام شد"));
        QCOMPARE(lines(), QStringLiteral("W1=1.125@50000,C1=2.000@30000,C2=1.000@1000"));

        // Deleted after the question: the key is free again.
        script.Clear();
        script.Answer(mrYes).Accept();
        click(f->BasketPage->B_Delete);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف هستيد؟"), kDeleted}));
        // No lines are left, so string_agg gives NULL, which reads as an empty string.
        QCOMPARE(lines(), QString());
        QCOMPARE(f->BasketPage->MsBasket.RecordCount(), 1);
    }

    // The basket's goods by keys: Enter on the offered goods opens the panel with the goods
    // item's retail price, Enter in the quantity goes on to the price, Enter in the price
    // takes the goods (a price of 0 refused first); keypad "-" takes it out again.
    void basketGoodsByKeys()
    {
        // The dialog is used by itself, without the page and without being confirmed. The goods
        // live in its datasets only, and the baskets stored are not touched.
        TFBasket_NE g(nullptr, 0);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QApplication::setActiveWindow(&g);
        QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), QStringLiteral("W1")));
        g.G_Kala->setFocus();
        QTest::keyClick(g.G_Kala, Qt::Key_Return);
        QVERIFY(g.P_Kala->isVisible());
        // The panel shows the retail price without decimals, so the expected text is formatted the
        // same way.
        QCOMPARE(g.L_PrRe->text(), QString::number(g.MsKala.FieldByName(u"K_PrRe").AsFloat(), 'f', 0));
        g.E_Qty->setValue(1.5);
        QTest::keyClick(g.E_Qty, Qt::Key_Return);
        QCOMPARE(g.focusWidget(), g.E_Price);
        qxtest::DialogScript script;
        // Queued before the key is pressed, since the message about the price opens inside that
        // key press and would otherwise wait for an answer.
        script.Accept();
        QTest::keyClick(g.E_Price, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("قیمت فروش مورد نظر را وارد نمائید.")});
        QCOMPARE(g.MsSabad.RecordCount(), 0);
        // The panel is still open after the refusal, so setting the price and pressing Enter again
        // is enough. The quantity of 1.5 has been kept.
        g.E_Price->SetValue(Currency::FromDouble(42000));
        QTest::keyClick(g.E_Price, Qt::Key_Return);
        QVERIFY(!g.P_Kala->isVisible());
        QCOMPARE(g.MsSabad.RecordCount(), 1);
        QCOMPARE(g.MsSabad.FieldByName(u"K_Qty").AsFloat(), 1.5);
        QCOMPARE(g.MsSabad.FieldByName(u"K_Price").AsFloat(), 42000.0);
        QVERIFY(!g.MsKala.Locate(QStringLiteral("K_Code"), QStringLiteral("W1")));
        // The key is sent with the keypad modifier, as the minus of the number block. It acts on
        // the basket's current line, which is the one just added, and the goods are offered again.
        QTest::keyClick(g.G_Sabad, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(g.MsSabad.RecordCount(), 0);
        QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), QStringLiteral("W1")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The key page of the main window's window: a goods key bound from its list is written
    // at once.
    void goodsKeys()
    {
        TFBasketKey k;
        k.PageControl->setCurrentWidget(k.Tb_Key);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QCOMPARE(k.MSKey.RecordCount(), 12);
        QVERIFY(k.MSKey.Locate(QStringLiteral("Pos_KeyTitle"), QStringLiteral("F2")));
        // SetKeyValue() puts the value into the box. The signal that a user's choice would send is
        // emitted by hand on the next line, and it is the signal that leads to the write.
        QVERIFY(k.Cb_KeyName->SetKeyValue(QStringLiteral("W1")));
        emit k.Cb_KeyName->Chosen();
        // Read from the database at once, with no save in between. The list then has to stand on
        // F2 still and show the goods' name, and the box for the code has to follow the box for
        // the name.
        QCOMPARE(text(QStringLiteral("SELECT K_Code FROM dbo.Pos_Key_Redifinition WHERE Pos_KeyTitle = 'F2'")), QStringLiteral("W1"));
        QCOMPARE(k.MSKey.FieldByName(u"Pos_KeyTitle").AsString(), QStringLiteral("F2"));
        QCOMPARE(k.MSKey.FieldByName(u"K_Name1").AsString(), QStringLiteral("برنج"));
        QCOMPARE(k.Cb_KeyCode->KeyValue().toString(), QStringLiteral("W1"));
        qxtest::SaveScreenshot(k, QStringLiteral("goods-keys"));
        QTest::keyClick(&k, Qt::Key_Escape);
        QVERIFY(!k.isVisible());
    }

    // Signed in as a user who sees some goods only: the basket dialog and the key page list
    // no other goods.
    void goodsSeen()
    {
        // The user's list of visible goods is kept and written back below, because later tests
        // work as the same user.
        const QString before = text(QStringLiteral("SELECT coalesce(Vi_Kala, '') FROM dbo.Users WHERE User_code = '5000'"));
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'W1,C2' WHERE User_code = '5000'"));
        w->SignedIn(QStringLiteral("5000"));
        QStringList listed;
        {
            // The two windows live in this block, so they are gone before the user is signed out.
            TFBasket_NE g(nullptr, 0);
            for (int i = 0; i < g.MsKala.RecordCount(); ++i, g.MsKala.Next())
                listed << g.MsKala.FieldByName(u"K_Code").AsString();
            TFBasketKey k;
            k.PageControl->setCurrentWidget(k.Tb_Key);
            k.show();
            QVERIFY(QTest::qWaitForWindowExposed(&k));
            listed << QString::number(k.MSKala.RecordCount());
        }
        w->SignedOut();
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = '%1' WHERE User_code = '5000'").arg(before));
        // Compared last, after the user's list has been put back, so that a wrong list here does
        // not change what later tests see. C1 and H1 must be missing, and the key page must count
        // two goods as well.
        QCOMPARE(listed, (QStringList{QStringLiteral("W1"), QStringLiteral("C2"), QStringLiteral("2")}));
    }

    // Shifts made ahead: the dialog's checks in order, one tick at a time, a range of which
    // one day had its shift, a range of one day on the schedule's last day.
    void createShifts()
    {
        // 2024-07-22 to 2024-08-21 is 1403/05/01 to 1403/05/31. The second schedule has no slots,
        // and one shift is already there for the evening slot on 2024-07-23, which is 1403/05/02.
        w->year(QStringLiteral(
            "SELECT dbo.New_Pos_Schedule('مرداد', '', '2024-07-22', '2024-08-21', ARRAY['صبح', 'عصر'], "
            "  ARRAY['08:00:00', '14:00:01'], ARRAY['14:00:00', '20:00:00']);"
            "SELECT dbo.New_Pos_Schedule('بي نوبت', '', '2024-09-22', '2024-09-30', '{}', '{}', '{}');"
            "SELECT dbo.new_PosShift(0, (SELECT Row_Id FROM dbo.D_Pos_Schedule WHERE PS_DName = 'عصر'), '2024-07-23', 'قبلي')"));
        TFCreateShift list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.MsShift.RecordCount(), 1);
        qxtest::DialogScript script;
        QStringList seen;
        // The checks run in this order: a schedule, a schedule with slots, a ticked slot, two
        // valid dates, dates within the schedule, and the last date not before the first. The step
        // puts them right one after the other.
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFCreateShift_NE&>(d);
                  QVERIFY(!g.Cb_Schedule->HasChoice());
                  click(g.B_Save);
                  g.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("بي نوبت")));
                  click(g.B_Save);
                  g.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("مرداد")));
                  seen << g.L_AzDate->text() << g.L_TaDate->text();
                  click(g.B_Save);
                  // Clicks the first column of a row as a user would. The rectangle is in viewport
                  // coordinates, so the viewport gets the click.
                  const auto tick = [&g](int row) {
                      QTest::mouseClick(g.G_Slots->viewport(), Qt::LeftButton, {},
                                        g.G_Slots->visualRect(g.G_Slots->model()->index(row, 0)).center());
                  };
                  tick(0);
                  tick(1);  // the second tick takes the first's place
                  seen << g.MsSlots.Lookup(u"Row_Id", {slotId(QStringLiteral("صبح"))}, u"Sel").toString()
                       << g.MsSlots.Lookup(u"Row_Id", {slotId(QStringLiteral("عصر"))}, u"Sel").toString();
                  click(g.B_Save);
                  // A valid day with the end still empty gives the same message as both dates
                  // empty.
                  g.E_FirstDate->setText(QStringLiteral("1403/04/31"));
                  click(g.B_Save);
                  // Now both dates are valid, but 1403/04/31 is the day before the schedule
                  // starts. The next try ends on 1403/06/01, the day after it ends, so both edges
                  // are tested by one day.
                  g.E_LastDate->setText(QStringLiteral("1403/05/03"));
                  click(g.B_Save);
                  g.E_FirstDate->setText(QStringLiteral("1403/05/01"));
                  g.E_LastDate->setText(QStringLiteral("1403/06/01"));
                  click(g.B_Save);
                  // Both days lie within the schedule but in the wrong order. The focus goes to
                  // the last date.
                  g.E_FirstDate->setText(QStringLiteral("1403/05/04"));
                  g.E_LastDate->setText(QStringLiteral("1403/05/03"));
                  click(g.B_Save);
                  seen << g.focusWidget()->objectName();
                  // Three days, of which 1403/05/02 has its evening shift already. That day is
                  // left alone and reported, the other two are made, and the closing message
                  // follows.
                  g.E_FirstDate->setText(QStringLiteral("1403/05/01"));
                  QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
                  // A finished run empties the dialog: no date and no slots. That is why the
                  // schedule is chosen and the slot ticked again for the next run.
                  seen << g.E_FirstDate->Date() << QString::number(g.MsSlots.RecordCount());
                  // One day, the schedule's last.
                  g.Cb_Schedule->SetKeyValue(scheduleId(QStringLiteral("مرداد")));
                  tick(0);
                  g.E_FirstDate->setText(QStringLiteral("1403/05/31"));
                  g.E_LastDate->setText(QStringLiteral("1403/05/31"));
                  qxtest::SaveScreenshot(g, QStringLiteral("create-shift-dialog"));
                  click(g.B_Save);
                  click(g.B_Back);
              })
            .Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(seen, (QStringList{QStringLiteral("1403/05/01"), QStringLiteral("1403/05/31"), QStringLiteral("false"),
                                    QStringLiteral("true"), QStringLiteral("E_LastDate"), QString(), QStringLiteral("0")}));
        QCOMPARE(messages(script), (QStringList{QStringLiteral("هيچ زمانبندي انتخاب نشده است."),
                                                QStringLiteral("هيچ نوبتي براي سيستم تعريف نشده است"),
                                                QStringLiteral("هيچ نوبتي انتخاب نشده است."),
                                                QStringLiteral("تاريخ را درست وارد نمائيد"),
                                                QStringLiteral("تاريخ را درست وارد نمائيد"),
                                                QStringLiteral("تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."),
                                                QStringLiteral("تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."),
                                                QStringLiteral("آخرين تاريخ وارد شده براي ايجاد نمي تواند کوچکتر از اولين تاريخ باشد"),
                                                QStringLiteral("براي تعدادي از تاريخ ها قبلا شيفت کاري ايجاد شده است."),
                                                QStringLiteral("عمليات به اتمام رسيد."),
                                                QStringLiteral("عمليات به اتمام رسيد.")}));
        // The shift that was there before keeps its own text. The new ones have a text made from
        // the slot's and the schedule's names. One shift before, two from the range and one on the
        // last day make four.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(dbo.pdate(h.ShiftDate) || ' ' || d.PS_DName || ' ' || h.PSh_Desc, ',' "
                                     "ORDER BY h.ShiftDate, d.PS_DName) FROM dbo.Pos_ShiftH h "
                                     "JOIN dbo.D_Pos_Schedule d ON d.Row_Id = h.PS_DRowID")),
                 QStringLiteral("1403/05/01 عصر شيفت کاري نوبت عصر زمانبندي مرداد,1403/05/02 عصر قبلي,"
                                "1403/05/03 عصر شيفت کاري نوبت عصر زمانبندي مرداد,1403/05/31 صبح شيفت کاري نوبت صبح زمانبندي مرداد"));
        QCOMPARE(list.MsShift.RecordCount(), 4);
        QCOMPARE(number(QStringLiteral("SELECT count(DISTINCT PSh_Code) FROM dbo.Pos_ShiftH")), 4);
    }

    // The list's display kinds and range of days; the deletes refused for a closed shift,
    // one with an invoice, one with a paid return, and an invoice put in between the
    // question and the delete; the slot of a shift not deleted.
    void shiftList()
    {
        // Finds a shift by its day. This works because createShifts() left one shift per day, and
        // a deleted shift reads as 0.
        const auto code = [&](const QString& day) {
            return number(QStringLiteral("SELECT PSh_Code FROM dbo.Pos_ShiftH WHERE dbo.pdate(ShiftDate) = '%1'").arg(day));
        };
        const auto id = [&](const QString& day) {
            return number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE dbo.pdate(ShiftDate) = '%1'").arg(day));
        };
        // 2024-07-24 is 1403/05/03. That shift is now closed and the other three are open.
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftH SET CloseAtDate = '2024-07-24', CloseAtTime = '20:10:00' "
                               "WHERE ShiftDate = '2024-07-24'"));
        TFCreateShift list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The list opens with the open shifts. Button 0 shows all four and button 2 the closed
        // one.
        QCOMPARE(list.MsShift.RecordCount(), 3);
        list.Rg_Kind->Button(0)->click();
        QCOMPARE(list.MsShift.RecordCount(), 4);
        list.Rg_Kind->Button(2)->click();
        QCOMPARE(list.MsShift.RecordCount(), 1);
        list.Rg_Kind->Button(0)->click();
        qxtest::DialogScript script;
        script.Accept();
        // The end has month 13, so the range is refused with a message. With the end put right,
        // the two days 1403/05/02 and 1403/05/03 are left, and F5 brings back all four shifts.
        list.E_AzDate->setText(QStringLiteral("1403/05/02"));
        list.E_TaDate->setText(QStringLiteral("1403/13/03"));
        QTest::keyClick(list.E_TaDate, Qt::Key_Return);
        QCOMPARE(script.LastText(), QStringLiteral("بازه تاريخي را درست وارد نمائيد"));
        list.E_TaDate->setText(QStringLiteral("1403/05/03"));
        QTest::keyClick(list.E_TaDate, Qt::Key_Return);
        QCOMPARE(list.MsShift.RecordCount(), 2);
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F5);
        QCOMPARE(list.MsShift.RecordCount(), 4);
        qxtest::SaveScreenshot(list, QStringLiteral("shift-list"));

        // Refused before the question, each with its text.
        w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, Cash_Code, Cashier_Code, PSh_ID) VALUES (501, '1', '1', %1);"
                               "INSERT INTO dbo.Pos_BVajh (PBV_Cashier_Code, PBV_Cash_Code, PBV_Price, PSh_ID) VALUES ('1', '1', 1000, %2)")
                    .arg(id(QStringLiteral("1403/05/01")))
                    .arg(id(QStringLiteral("1403/05/02"))));
        // One shift per reason: closed, with an invoice, and with a return. Comparing the complete
        // list of texts shows that the refusal came without the question being asked.
        const QList<std::pair<QString, QString>> refused{
            {QStringLiteral("1403/05/03"), QStringLiteral("شيفت مورد نظر بسته شده است. امکان حذف وجود ندارد")},
            {QStringLiteral("1403/05/01"), QStringLiteral("در این شیفت فاکتور فروش صادر شده است. امکان حذف وجود ندارد")},
            {QStringLiteral("1403/05/02"), QStringLiteral("در این شیفت فاکتور برگشت از فروش صادر شده است. امکان حذف وجود ندارد")}};
        for (const auto& [day, message] : refused) {
            QVERIFY(list.MsShift.Locate(QStringLiteral("PSh_Code"), code(day)));
            script.Clear();
            script.Accept();
            click(list.B_Delete);
            QCOMPARE(script.Texts(), QStringList{message});
        }
        // An invoice put into the shift while the user answers: the server refuses.
        const QString last = QStringLiteral("1403/05/31");
        QVERIFY(list.MsShift.Locate(QStringLiteral("PSh_Code"), code(last)));
        script.Clear();
        // The page's own check has passed by the time the question is shown, so the invoice added
        // here can be noticed only by the server. The yes button is found by its result and not by
        // its caption.
        script.Do([&](QDialog& d) {
                  w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, Cash_Code, Cashier_Code, PSh_ID) VALUES (502, '1', '1', %1)")
                              .arg(id(last)));
                  for (QPushButton* b : d.findChildren<QPushButton*>())
                      if (ui::ButtonResult(*b) == mrYes)
                          b->click();
              })
            .Accept();
        click(list.B_Delete);
        QCOMPARE(script.Texts().last(), QStringLiteral("در این شیفت فاکتور فروش صادر شده است. امکان حذف وجود ندارد"));
        QVERIFY(code(last) > 0);
        // The slot and schedule of a shift stay.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PSchedule(0, NULL, %1)").arg(slotId(QStringLiteral("صبح")))), -2);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PSchedule(1, %1, NULL)").arg(scheduleId(QStringLiteral("مرداد")))), -2);
        // A free open shift goes after the question.
        w->year(QStringLiteral("DELETE FROM dbo.H_Ravudu WHERE R_Nu = 502"));
        // The list still stands on 1403/05/31, since the refused delete left that shift in place.
        // With its invoice gone F3 now deletes it.
        script.Clear();
        script.Answer(mrYes).Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kAskDelete, QStringLiteral("حذف شيفت با موفقيت انجام شد.")}));
        QCOMPARE(code(last), 0);
        QCOMPARE(list.MsShift.RecordCount(), 3);
        // The server refuses the closed shift by itself with -1. The shift of 1403/05/01 gives 1
        // once its invoice is gone.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PosShift(%1)").arg(code(QStringLiteral("1403/05/03")))), -1);
        w->year(QStringLiteral("DELETE FROM dbo.H_Ravudu WHERE R_Nu = 501; DELETE FROM dbo.Pos_BVajh"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PosShift(%1)").arg(code(QStringLiteral("1403/05/01")))), 1);
        // The morning slot had its one shift on 1403/05/31, which has been deleted, so the slot
        // can go now.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_PSchedule(0, NULL, %1)").arg(slotId(QStringLiteral("صبح")))), 1);
    }

    // The server: each schedule and shift procedure after its right.
    void serverRights()
    {
        auto clerk = w->UserSession(QStringLiteral("5301"), {QStringLiteral("800104")});
        // The ids and values need not exist, because the right has to be tested before anything
        // else. A procedure that looked at its arguments first would return a code instead of
        // raising 42501 and fail the test. The plain INSERT and DELETE statements make sure that
        // the tables cannot be changed past the procedures.
        const QStringList calls{
            QStringLiteral("SELECT dbo.New_Pos_Schedule('a', '', '2030-01-01', '2030-01-02', '{}', '{}', '{}')"),
            QStringLiteral("SELECT dbo.Edit_Pos_Schedule(1, 'a', '', '2030-01-01', '2030-01-02')"),
            QStringLiteral("SELECT dbo.New_Pos_ScheduleSlots(1, '{a}', '{08:00:00}', '{09:00:00}')"),
            QStringLiteral("SELECT dbo.Edit_Pos_ScheduleSlot(1, 'a', '08:00:00', '09:00:00')"),
            QStringLiteral("SELECT dbo.Del_PSchedule(1, 1, NULL)"),
            QStringLiteral("SELECT dbo.Del_PSchedule(0, NULL, 1)"),
            QStringLiteral("SELECT dbo.New_Pos_WorkShift(1, 1, 1, true)"),
            QStringLiteral("SELECT dbo.Del_PWorkShift(1)"),
            QStringLiteral("SELECT dbo.Edit_PosKey('a', 1, false, false, '{}', '{}', '{}')"),
            QStringLiteral("INSERT INTO dbo.H_Pos_Schedule (PS_HName) VALUES ('x')"),
            QStringLiteral("DELETE FROM dbo.Pos_WorkShift"),
            QStringLiteral("SELECT dbo.new_PosShift(0, 1, '2030-01-01', 'x')"),
            QStringLiteral("SELECT dbo.Del_PosShift(1)"),
            QStringLiteral("DELETE FROM dbo.Pos_ShiftH"),
        };
        for (const QString& sql : calls)
            QVERIFY2(raised([&] { clerk->ExecSQL(sql); }) == QStringLiteral("42501"), qPrintable(sql));
        clerk.reset();
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so the .moc file has to be included after it,
// or its meta-object code is missing at link time.
QX_TEST_CLASS(TstSchedules)
#include "tst_schedules.moc"
