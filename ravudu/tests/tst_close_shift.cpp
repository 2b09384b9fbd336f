// The supervisor's closing screen: the day's shifts and the stations of the chosen one, the
// station closing with its questions, the close of the whole shift, the automatic refresh,
// the detail views, the sends to the centre, the prints and the export.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UGlobals.h"
#include "core/USolarDate.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UCloseShift.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "ravudu/UPosReps.h"
#include "ravudu/UTasvie.h"
#include "ravudu/tests/ShiftPrint.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/BranchSyncStandIn.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Qt Test runs the private slots in the order they are declared, and they share one company
// database, so later tests build on earlier ones. daysAndShifts creates the shifts of the fixed
// day, stationClosing finds the first of them and closes both its stations, and detailViews and
// printsAndExport open the screen on that same day. wholeShift and autoRefresh make shifts of
// their own, five and six days later, so that they leave the fixed day's sums and states alone.
class TstCloseShift : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built from *w, so it must go first: members are destroyed in reverse order of declaration,
    // and cleanupTestCase resets the two in the same order.
    std::unique_ptr<qxtest::RetailWorld> r;
    // Ids of the morning and the evening slot. Shifts are made from them, and stationClosing uses
    // the first to find its shift again.
    int slot = 0, slot2 = 0;
    // The day the clock is fixed to. All other dates in the tests are counted from it, never from
    // the machine's calendar.
    const QDate today{2024, 6, 10};

    // A database null comes back as an empty string. The tests use this to see that a shift is
    // still open, its CloseAtDate being null.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // Asks the database itself, not the screen's table, so a check holds even where the table has
    // not been read again. The station comes before the cashier here.
    QString state(int shift, const QString& station, const QString& cashier)
    {
        return text(QStringLiteral("SELECT dbo.PosStationState(%1, '%2', '%3')").arg(shift).arg(station, cashier));
    }
    // The station table's row of the station, made current.
    bool station(TFCloseShift& f, const QString& code)
    {
        return f.MsStations.Locate(QStringLiteral("Cash_Code"), code);
    }
    // The row's background as the grid paints it, with the first row current.
    QColor colour(TFCloseShift& f, const QString& code)
    {
        station(f, code);
        // RecNo counts from 1 and model rows from 0. The row has to be taken before First(), which
        // moves the current record and would make it 0 for any station.
        const int row = f.MsStations.RecNo() - 1;
        f.MsStations.First();
        return f.G_Stations->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
    }
    // Clicks a button in the station's row, the closing button unless another is named. A failed
    // check in here leaves only this helper, and the calling test goes on to its next line.
    void press(TFCloseShift& f, const QString& code, const char* button = "B_Close")
    {
        QVERIFY(station(f, code));
        // Locate moved the dataset's current record; the grid's selection is brought to the same
        // row before the click.
        f.G_Stations->SyncSelection();
        f.G_Stations->ClickButton(QString::fromLatin1(button));
    }
    void showDay(TFCloseShift& f, QDate day)
    {
        // The date field takes the solar date as text, so the Gregorian day is converted first.
        // Setting it is followed by the filter button, as a user would do.
        f.E_Date->SetDate(DateToFarsiStr(day));
        QTest::mouseClick(f.B_Filter, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // Fixed before the world and the screens are built, so that whatever asks the clock for
        // the day gets the one the test's shifts are dated with.
        sys::Clock::SetFixed(QDateTime(today, QTime(10, 0)));
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("closeshift"));
        w->LoggedIn(QStringLiteral("5000"), {"F_CloseShift"});
        // The export switch is on for the whole run; printsAndExport takes it away for its last
        // step and puts it back.
        GroupWorkFlags = GW_CanExporteport;
        RegisterCloseShiftScreens();
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        slot = r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
        slot2 = r->Slot(QStringLiteral("16:00:00"), QStringLiteral("23:00:00"), QDate(2024, 3, 21), QDate(2025, 3, 19));
    }
    void cleanupTestCase()
    {
        // A failed check returns from its test at once, so a test that had switched branch mode on
        // may not have reached its own reset. The clock likewise goes back to real time below.
        SetInstallationValue(&TInstallation::BranchMode, false);
        r.reset();
        w.reset();
        sys::Clock::SetReal();
    }

    // The main window's action opens the screen as a child window, with today's shifts.
    void mainWindowAction()
    {
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        // The action is looked up by name among the main window's rows. Were the name missing,
        // nothing would run and the count of child windows below would be 0.
        for (const TMainActionRow& row : MainActionRows())
            if (QLatin1String(row.name) == QLatin1String("Close_Shift"))
                d.Run(MainActionDef(row));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = qobject_cast<TFCloseShift*>(area.subWindowList().first()->widget());
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("بستن شيفت"));
        QCOMPARE(f->E_Date->Date(), DateToFarsiStr(today));
        f->CloseScreen();
    }

    // Today's shifts on showing with the first one's stations and their sums; a day without
    // shifts leaves the table and the send button; a shift without sales has an empty table
    // that neither the whole-shift close nor a print acts on; a wrong day is refused.
    void daysAndShifts()
    {
        const int shift = r->Shift(slot, today);
        r->Shift(slot2, today);
        // Neither station nor cashier is given, and the sale lands on S1 with C1. Its 2 x 1000 =
        // 2000 is paid in full by 1500 cash and 500 cheque.
        r->Issue({.shift = shift, .lines = {{"R1", 2, 1000}}, .cash = 1500, .cheque = 500, .date = today});
        // No payment at all, so the whole 800 stays as debt: S1 then shows sales of 2000 + 800 =
        // 2800 and a Bedeh of 800.
        r->Issue({.shift = shift, .lines = {{"R2", 1, 800}}, .date = today});
        r->Issue({.shift = shift, .station = QStringLiteral("S2"), .cashier = QStringLiteral("C2"), .lines = {{"R3", 1, 3000}},
                  .cash = 3000, .date = today});
        // The return has a column of its own, Tot_Bfo; the sales total stays 2800 and is not
        // lowered by the 700.
        r->PayReturn(shift, QStringLiteral("R1"), 1, 700);
        // Two days ahead, so that the day between has no shift. The next-day button then passes
        // first a day without shifts and then a shift without sales.
        const int empty = r->Shift(slot, today.addDays(2));
        TFCloseShift f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.MsShift.RecordCount(), 2);
        QCOMPARE(f.ShiftId(), shift);
        QCOMPARE(f.MsStations.RecordCount(), 2);
        QVERIFY(station(f, QStringLiteral("S1")));
        QCOMPARE(f.MsStations.FieldByName(u"Tot_Fo").AsCurrency(), Currency(2800));
        QCOMPARE(f.MsStations.FieldByName(u"Tot_Bfo").AsCurrency(), Currency(700));
        QCOMPARE(f.MsStations.FieldByName(u"Bedeh").AsCurrency(), Currency(800));
        QCOMPARE(f.MsStations.FieldByName(u"_Close").AsString(), QStringLiteral("NotClose"));
        // The footer adds both stations: 2,800 of S1 and 3,000 of S2.
        QCOMPARE(f.G_Stations->SummaryText(QStringLiteral("Tot_Fo")), QStringLiteral("5,800"));
        QCOMPARE(f.G_Stations->SummaryText(QStringLiteral("Tot_Cheqe")), QStringLiteral("500"));
        // The colour of a station not closed yet. stationClosing checks the two others: closed but
        // not posted, and posted.
        QCOMPARE(colour(f, QStringLiteral("S1")), QColor(213, 219, 191));
        qxtest::SaveScreenshot(f, QStringLiteral("close-shift"));
        f.Pages->setCurrentIndex(1);
        qxtest::SaveScreenshot(f, QStringLiteral("close-shift-chart"));
        f.Pages->setCurrentIndex(0);

        qxtest::DialogScript script;
        QTest::mouseClick(f.B_NextDay, Qt::LeftButton);   // no shift that day
        QCOMPARE(f.MsShift.RecordCount(), 0);
        // The two stations are those of the shift shown before: with no shift to choose, the
        // station table is not emptied.
        QCOMPARE(f.MsStations.RecordCount(), 2);
        QVERIFY(!f.B_Send->isEnabled());
        QTest::mouseClick(f.B_NextDay, Qt::LeftButton);
        QCOMPARE(f.ShiftId(), empty);
        QCOMPARE(f.MsStations.RecordCount(), 0);
        QTest::mouseClick(f.B_CloseShift, Qt::LeftButton);
        // Not even the question is asked when the table is empty, and the query below shows that
        // the shift was not closed silently.
        QVERIFY(script.Texts().isEmpty());
        QVERIFY(text(QStringLiteral("SELECT CloseAtDate FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(empty)).isEmpty());
        // Qt matches a shortcut against the active window, so the screen is made active before the
        // key is sent.
        QApplication::setActiveWindow(&f);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اطلاعاتي براي چاپ وجود ندارد")});
        // Forgets the texts so far; the next comparison is of the whole list and would otherwise
        // still hold the print message.
        script.Clear();
        // Month 13 and day 40 do not exist. After the message the screen goes back to today and
        // its first shift, not to the day shown before, which was two days ahead.
        f.E_Date->setText(QStringLiteral("1403/13/40"));
        QTest::mouseClick(f.B_Filter, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("تاريخ را بدرستي انتخاب نمائيد.")});
        QCOMPARE(f.E_Date->Date(), DateToFarsiStr(today));
        QCOMPARE(f.ShiftId(), shift);
    }

    // The station closing: declared at the station, closed at once and the settlement
    // offered; not declared, asked first; closed already and not posted, the issued text
    // and the settlement offered again (Yes opens it); the colours follow.
    void stationClosing()
    {
        // The shift made by daysAndShifts. The slot is part of the condition because that day has
        // two shifts.
        const int shift = text(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '%1' AND PS_DRowID = %2")
                                   .arg(today.toString(Qt::ISODate))
                                   .arg(slot))
                              .toInt();
        // Only S1 is declared. This is what makes the first closing below go straight to the
        // settlement offer, while S2 gets a question first.
        r->Declare(shift, 1500, qxtest::RetailWorld::kCashAccount);
        TFCloseShift f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QString askSettle = QStringLiteral(
            "عملیات اختتام صندوق به درستی انجام شد\r\nآیا مایل هستید هماکنون عملیات مربوط به دریافت وجه صندوقدار و صدور "
            "سند حسابداری را انجام دهید؟");
        {
            qxtest::DialogScript script;
            // No refuses only the settlement; the station is closed by then, as its state NotSanad
            // shows.
            script.Answer(mrNo);
            press(f, QStringLiteral("S1"));
            QCOMPARE(script.Texts(), QStringList{askSettle});
        }
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));
        QCOMPARE(colour(f, QStringLiteral("S1")), QColor(175, 193, 235));
        {
            qxtest::DialogScript script;
            // Here No answers the question about the missing declaration, so nothing is closed and
            // S2 stays NotClose.
            script.Answer(mrNo);
            press(f, QStringLiteral("S2"));
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY(script.Texts()[0].startsWith(QStringLiteral("اختتامیه ایستگاه فروش، توسط صندوقدار صادر نشده است")));
        }
        QCOMPARE(state(shift, QStringLiteral("S2"), QStringLiteral("C2")), QStringLiteral("NotClose"));
        {
            qxtest::DialogScript script;
            // Yes closes the station without a declaration, and No then turns down the settlement
            // that is offered next.
            script.Answer(mrYes).Answer(mrNo);
            press(f, QStringLiteral("S2"));
            QCOMPARE(script.Texts().size(), 2);
            QCOMPARE(script.Texts()[1], askSettle);
        }
        QCOMPARE(state(shift, QStringLiteral("S2"), QStringLiteral("C2")), QStringLiteral("NotSanad"));
        {
            QString opened;
            qxtest::DialogScript script;
            // The answers are used in the order the dialogs appear: the notice that the station is
            // closed already, the offer, then the settlement itself. The last is read and
            // rejected, which lets the click return without posting anything.
            script.Accept().Answer(mrYes).Do([&](QDialog& d) {
                if (auto* t = qobject_cast<TF_Tasvie*>(&d))
                    opened = t->FChCode + QStringLiteral("/") + t->FChrCode + QStringLiteral("/") +
                             (t->E_Total->Value() == Currency(3000) ? QStringLiteral("3000") : QStringLiteral("?"));
                d.reject();
            });
            press(f, QStringLiteral("S2"));
            QCOMPARE(script.Texts().value(0), QStringLiteral("برای این صندوق قبلاً اختتامیه صادر شده است"));
            QCOMPARE(opened, QStringLiteral("S2/C2/3000"));
        }
        // Posted: asked whether to see its money (No), then in branch mode the send.
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftD SET Fo_NuGetVajh = 1 WHERE PSh_HID = %1 AND Ch_Code = 'S1'").arg(shift));
        // The update went straight to the database, so the screen has to read its rows again
        // before the colours can follow.
        f.LoadStations();
        QCOMPARE(colour(f, QStringLiteral("S1")), QColor(233, 177, 214));
        QCOMPARE(colour(f, QStringLiteral("S2")), QColor(175, 193, 235));
        SetInstallationValue(&TInstallation::BranchMode, true);
        {
            qxtest::BranchSyncStandIn centre;
            qxtest::DialogScript script;
            // Three dialogs for each press: No to seeing the money, Yes to the send, and the
            // result to accept. The results are therefore the texts at 2 and 5.
            script.Answer(mrNo).Answer(mrYes).Accept().Answer(mrNo).Answer(mrYes).Accept();
            press(f, QStringLiteral("S1"));
            // From here the centre reports failure. The call is recorded all the same, so both
            // presses appear in its list and only the message differs.
            centre.answer = false;
            press(f, QStringLiteral("S1"));
            QCOMPARE(centre.calls, (QStringList{QStringLiteral("closed %1 S1 C1").arg(shift), QStringLiteral("closed %1 S1 C1").arg(shift)}));
            const QStringList texts = script.Texts();
            QCOMPARE(texts.size(), 6);
            QCOMPARE(texts[2], QStringLiteral("اطلاعات شیفت کاری به درستی برای مرکز ارسال شد."));
            QVERIFY(texts[5].startsWith(QStringLiteral("در ارسال اطلاعات شیفت کاری به مرکز خطایی رخ داده است.")));
        }
        SetInstallationValue(&TInstallation::BranchMode, false);
    }

    // The whole shift: a station not closed is named and the shift stays open; once every
    // station is closed the shift closes with the server's time, once; in branch mode the
    // closed shift is sent and both answers are told.
    void wholeShift()
    {
        const QDate day = today.addDays(5);
        const int shift = r->Shift(slot, day);
        r->Issue({.shift = shift, .lines = {{"R1", 1, 1000}}, .cash = 1000, .date = day});
        // A return alone, without a sale, is enough to put S2 in the shift's table, so this shift
        // has two stations to close.
        r->PayReturn(shift, QStringLiteral("R2"), 1, 300, QStringLiteral("S2"), QStringLiteral("C2"));
        // Close_Cash takes the cashier before the station, the reverse of PosStationState in
        // state(). Only S1 is closed here, so that S2 holds the shift open.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), QStringLiteral("123"));
        SetInstallationValue(&TInstallation::BranchMode, true);
        TFCloseShift f;
        f.B_Send->setVisible(true);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        showDay(f, day);
        QCOMPARE(f.MsStations.RecordCount(), 2);
        // Sending needs a closed shift: the button stays disabled in branch mode too until the
        // close further down.
        QVERIFY(!f.B_Send->isEnabled());
        {
            qxtest::DialogScript script;
            // Yes to the question whether to close, then the refusal, which names the station and
            // the cashier that are missing.
            script.Answer(mrYes).Accept();
            QTest::mouseClick(f.B_CloseShift, Qt::LeftButton);
            const QStringList texts = script.Texts();
            QCOMPARE(texts.size(), 2);
            QVERIFY2(texts[1].contains(QStringLiteral("صندوق دو")) && texts[1].contains(QStringLiteral("احمدي")) &&
                         texts[1].endsWith(QStringLiteral("صادر نشده است. امکان بستن شيفت وجود ندارد")),
                     qPrintable(texts[1]));
        }
        QVERIFY(text(QStringLiteral("SELECT CloseAtDate FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)).isEmpty());
        // S2 is closed behind the screen, and the test does not reload it. The close that follows
        // succeeds although the table was loaded while S2 was open.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C2', 'S2')").arg(shift)), QStringLiteral("123"));
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            QTest::mouseClick(f.B_CloseShift, Qt::LeftButton);
            QCOMPARE(script.Texts().size(), 1);
        }
        QVERIFY(text(QStringLiteral("SELECT CloseAtDate FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)).isEmpty());
        {
            qxtest::DialogScript script;
            // The first click uses two dialogs, the question and the success. The second click
            // uses only one: a shift closed before is reported without asking, which is why its
            // text is at 2.
            script.Answer(mrYes).Accept().Accept();
            QTest::mouseClick(f.B_CloseShift, Qt::LeftButton);
            QCOMPARE(script.Texts().value(1), QStringLiteral("بستن شيفت با موفقيت انجام شد."));
            QTest::mouseClick(f.B_CloseShift, Qt::LeftButton);
            QCOMPARE(script.Texts().value(2), QStringLiteral("اين شيفت قبلا بسته شده است."));
        }
        // The date is compared with the server's own current_date, since the fixed clock of the
        // test does not reach the database. The time cannot be known beforehand, so only its form
        // is checked. Each half gives true or false as text, joined by the slash.
        QCOMPARE(text(QStringLiteral("SELECT (CloseAtDate = current_date) || '/' || (CloseAtTime ~ '^[0-9]{2}:[0-9]{2}:[0-9]{2}$') "
                                     "FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)),
                 QStringLiteral("true/true"));
        QVERIFY(f.B_Send->isEnabled());
        {
            qxtest::BranchSyncStandIn centre;
            qxtest::DialogScript script;
            script.Accept().Accept();
            QTest::mouseClick(f.B_Send, Qt::LeftButton);
            centre.answer = false;
            QTest::mouseClick(f.B_Send, Qt::LeftButton);
            // One click, one call, whether the centre accepts the shift or not.
            QCOMPARE(centre.calls, (QStringList{QStringLiteral("shift %1").arg(shift), QStringLiteral("shift %1").arg(shift)}));
            // value() gives an empty string for a missing text, so a dialog that did not come
            // fails the comparison instead of reading past the list.
            QCOMPARE(script.Texts().value(0), QStringLiteral("اطلاعات شیفت کاری به درستی برای مرکز ارسال شد."));
            QVERIFY(script.Texts().value(1).startsWith(QStringLiteral("در ارسال اطلاعات شیفت کاری به مرکز خطایی رخ داده است.")));
        }
        SetInstallationValue(&TInstallation::BranchMode, false);
    }

    // The automatic refresh reads the table again on the 60th tick (30th with the half
    // minute); a shift picked by double click switches it off.
    void autoRefresh()
    {
        const QDate day = today.addDays(6);
        const int shift = r->Shift(slot, day);
        r->Issue({.shift = shift, .lines = {{"R1", 1, 1000}}, .cash = 1000, .date = day});
        TFCloseShift f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        showDay(f, day);
        QCOMPARE(f.MsStations.RecordCount(), 1);
        QTest::mouseClick(f.Cb_Auto, Qt::LeftButton);
        QVERIFY(f.Cb_Auto->isChecked());
        QCOMPARE(f.E_Countdown->text(), QStringLiteral("60"));
        // Sold at a second station while the screen is open. The table must go on showing one row
        // until the countdown ends, which proves that the refresh brings the second.
        r->Issue({.shift = shift, .station = QStringLiteral("S2"), .cashier = QStringLiteral("C2"), .lines = {{"R2", 1, 500}},
                  .cash = 500, .date = day});
        // One second short of the interval: 60 - 59 = 1 is left and the table is still the old
        // one. The next second reads it again and starts over from 60.
        sys::Clock::AdvanceSeconds(59);
        QCOMPARE(f.E_Countdown->text(), QStringLiteral("1"));
        QCOMPARE(f.MsStations.RecordCount(), 1);
        sys::Clock::AdvanceSeconds(1);
        QCOMPARE(f.MsStations.RecordCount(), 2);
        QCOMPARE(f.E_Countdown->text(), QStringLiteral("60"));
        // Choosing the other interval restarts the countdown at once, with 30, and does not wait
        // for the running one to end.
        f.Cb_Interval->setCurrentIndex(1);
        QCOMPARE(f.E_Countdown->text(), QStringLiteral("30"));
        const QRect cell = f.G_Shift->visualRect(f.G_Shift->model()->index(0, 0));
        QTest::mouseClick(f.G_Shift->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f.G_Shift->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!f.Cb_Auto->isChecked());
        // Longer than the 30 second interval on purpose. A countdown still running would have
        // refreshed once and shown 20; the empty text shows that it has stopped.
        sys::Clock::AdvanceSeconds(40);
        QCOMPARE(f.E_Countdown->text(), QString());
    }

    // The detail views: a row's cash, the whole shift's sales by Ctrl+1.
    void detailViews()
    {
        TFCloseShift f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QStringList opened;
        qxtest::DialogScript script;
        // Notes the title, the station, the shift's caption and the open page, then rejects the
        // dialog so that the call which opened it returns. A dialog of another type is rejected
        // too but adds nothing, and the final comparison would show the gap.
        const auto seen = [&](QDialog& d) {
            if (auto* p = qobject_cast<TFPosReps*>(&d))
                opened << p->windowTitle() + QStringLiteral("|") + p->ChCode + QStringLiteral("|") + p->E_Shift->text() +
                              QStringLiteral("|") + QString::number(p->Pages->currentIndex());
            d.reject();
        };
        // One handler for each of the two dialogs, the row's button and the shortcut.
        script.Do(seen).Do(seen);
        press(f, QStringLiteral("S1"), "B_Naghd");
        QApplication::setActiveWindow(&f);
        QTest::keyClick(&f, Qt::Key_1, Qt::ControlModifier);
        const QString day = DateToFarsiStr(today);
        // The row's view carries its station and opens on page 2; the whole shift's has an empty
        // station and opens on page 0. The blanks around the shift's name differ between the two
        // captions and are part of what is compared.
        QCOMPARE(opened, (QStringList{QStringLiteral("جزئيات دريافت نقدي|S1|شيفت %1 در تاريخ %2|2").arg(
                                          f.MsShift.FieldByName(u"PS_DName").AsString().trimmed(), day),
                                      QStringLiteral("جزئيات فروش|| شيفت %1در تاريخ %2|0").arg(
                                          f.MsShift.FieldByName(u"PS_DName").AsString().trimmed(), day)}));
    }

    // The prints on the shipped templates with their parameters; the settlement's list;
    // the export refused without the group's switch.
    void printsAndExport()
    {
        TFCloseShift f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QString unexpected;
        QString printed = shifttest::PrintToPdf([&] { QTest::mouseClick(f.B_Print, Qt::LeftButton); },
                                                QStringLiteral("rep-detail-shift-pos.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        // The total of both stations, 2,800 + 3,000, printed with a thousands separator. The
        // Persian words are passed through Squeeze before they are looked for in the text of the
        // PDF.
        QVERIFY2(printed.contains(QStringLiteral("5,800")) && printed.contains(rtk::Squeeze(QStringLiteral("صندوق دو"))), qPrintable(printed));
        printed = shifttest::PrintToPdf([&] { f.A_PrintDaily->trigger(); }, QStringLiteral("rep-detail-pos-daily.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("5,800")) && printed.contains(rtk::Squeeze(QStringLiteral("کريمي"))), qPrintable(printed));
        printed = shifttest::PrintToPdf([&] { f.A_PrintVajh->trigger(); }, QStringLiteral("pos-shift-all-vajh.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("1,500")) && printed.contains(rtk::Squeeze(QStringLiteral("احمدي"))), qPrintable(printed));

        const int shift = f.ShiftId();
        // The constructor takes the cashier before the station. This settlement is opened
        // directly, without the station table, so the test supplies the total itself before
        // InitForm.
        TF_Tasvie t(nullptr, shift, QStringLiteral("C2"), QStringLiteral("S2"));
        t.E_Total->SetValue(Currency(3000));
        t.InitForm();
        t.show();
        printed = shifttest::PrintToPdf(
            [&] {
                QApplication::setActiveWindow(&t);
                QTest::keyClick(&t, Qt::Key_P, Qt::ControlModifier);
            },
            QStringLiteral("list-dvajh-pos.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("3,000")) && printed.contains(rtk::Squeeze(QStringLiteral("وجوه نقدي"))),
                 qPrintable(printed));

        const quint8 flags = GroupWorkFlags;
        // Clears every group switch, the export one among them. The old value is kept because the
        // flags are global.
        GroupWorkFlags = 0;
        qxtest::DialogScript script;
        script.Accept();
        f.Export(grid::ExportFormat::Html);
        QCOMPARE(script.Texts().size(), 1);
        // One dialog in all, the refusal: the export stops there and asks nothing further.
        QCOMPARE(script.ShownDialogs().size(), 1);
        GroupWorkFlags = flags;
        // Opening the settlement and printing its list must not post it, so S2 is still in the
        // state stationClosing left it in.
        QCOMPARE(state(shift, QStringLiteral("S2"), QStringLiteral("C2")), QStringLiteral("NotSanad"));
    }
};

QX_TEST_CLASS(TstCloseShift)
#include "tst_close_shift.moc"
