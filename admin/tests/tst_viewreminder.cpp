// The reminder pop-up and what the main window does around it: a due reminder shown by
// the reminder assistant with its sound handed to the main window's player (this binary
// has no sound output: nothing plays and nothing breaks), a click on its topic opening
// the pop-up filled from the row, the snooze copy and its day, and the re-arming of the
// 20-second timer.

#include "admin/UViewReminder.h"
#include "core/UAssistant.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/USession.h"
#include "platform/media/SoundPlayer.h"
#include "platform/system/Clock.h"
#include "shell/UMainForm.h"
#include "shell/UNotices.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDateTime at(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// What a person does in the pop-up: the snooze with its minutes, or not, then OK or Cancel.
qxtest::DialogScript::Action answer(bool snooze, const QString& minutes, bool ok)
{
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TF_ViewReminder&>(d);
        if (snooze) {
            f.RzRadioButton2->setChecked(true);
            f.E_Count->setText(minutes);
        }
        (ok ? f.B_Ok : f.B_Cancel)->click();
    };
}

} // namespace

class TstViewReminder : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM2> dm2;
    QTemporaryDir dir;

    db::Connection& co() { return w->co(); }
    // The rows after the fixture's, as "user|desc|status|day|time|detail|recurrences".
    QStringList addedRows()
    {
        db::Query q(&co());
        q.SetSQL(QStringLiteral(
            "SELECT UserCode || '|' || TR_Desc || '|' || TR_Status || '|' || TR_BeginDate || '|' || TR_DueDate || '|' || TR_Time"
            "  || '|' || coalesce(TR_Detail, '-') || '|' || (SELECT count(*) FROM dbo.Task_Recu WHERE TR_ID = RowId) "
            "FROM dbo.TaskRemider WHERE RowId > 10 ORDER BY RowId"));
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.Fields(0).AsString();
        return rows;
    }

private slots:
    void initTestCase()
    {
        // No sound output in this binary, whatever the machine has (before anything here
        // asks Qt Multimedia).
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
        QVERIFY(dir.isValid());
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("viewrem"));
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        RegisterReminderScreens();
        SetAppPath(&TAppPaths::AppPath, QCoreApplication::applicationDirPath());  // the character files
        w->LoggedIn(QStringLiteral("1001"));
        SetCompanyOption(&TCompanyOptions::TaskReminderIsActive, true);
    }
    void cleanupTestCase()
    {
        dm2.reset();
        w.reset();
        SetAppPath(&TAppPaths::AppPath, {});
        SetCompanyOption(&TCompanyOptions::TaskReminderIsActive, false);
    }
    void init()
    {
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Task_Recu; DELETE FROM dbo.TaskRemider;"));
        co().Execute(QStringLiteral(
            "INSERT INTO dbo.TaskRemider (RowId, UserCode, TR_Desc, TR_Detail, TR_BeginDate, TR_DueDate, TR_Time, TR_Status, TR_RiminderAlarm) "
            "VALUES (1, '1001', 'تماس با بانک', 'شماره حساب را بپرسید', '2026-01-05', '2026-01-20', '10:30', 'I', $1),"
            "       (2, '1001', 'جلسه', NULL, '2026-01-05', '2026-01-05', '23:50', 'N', NULL)"),
            {dir.filePath(QStringLiteral("alarm.wav"))});
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Task_Recu (TR_ID, Rc_Kind, Rc_Every) VALUES (1, 'd', 0);"
                                    "SELECT setval(pg_get_serial_sequence('dbo.taskremider', 'rowid'), 10)"));
    }
    void cleanup() { sys::Clock::SetReal(); }

    // A reminder due at 10:30 is shown at the first tick of that minute, its sound goes to
    // the main window's player, and its topic opens the pop-up, which snoozes it.
    void dueReminderThroughTheMainWindow()
    {
        QFile alarm(dir.filePath(QStringLiteral("alarm.wav")));
        QVERIFY(alarm.open(QIODevice::WriteOnly));
        alarm.write("RIFF");
        alarm.close();
        sys::Clock::SetFixed(at(QStringLiteral("2026-01-07 10:29:50")));
        TMainForm form;
        TAssistants& a = FDM2->Assistants();
        a.FindReminderJob();
        sys::Clock::AdvanceSeconds(10 + 20);  // the minute reached, then the first tick
        QVERIFY(a.TaskAssis && a.TaskAssis->isVisible());
        QCOMPARE(a.TaskAssis->TopicText(0), QStringLiteral("ساعت 10:30 تماس با بانک"));
        QCOMPARE(form.MediaPlayer->FileName(), alarm.fileName());
        QVERIFY(!media::SoundPlayer::HasOutput());
        QVERIFY(!form.MediaPlayer->Playing());

        qxtest::DialogScript script;
        QString shownDesc, shownDetail, shownTime;
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TF_ViewReminder&>(d);
            shownDesc = f.desc->text();
            shownDetail = f.cxMemo1->toPlainText();
            shownTime = f.cxTextEdit1->text();
            answer(true, QStringLiteral("15"), true)(d);
        });
        a.TaskShowTimer->Stop();
        a.TaskAssis->ClickTopic(0);
        QCOMPARE(script.ShownDialogs().value(0).objectName, QStringLiteral("F_ViewReminder"));
        QCOMPARE(script.ShownDialogs().value(0).title, QStringLiteral("يادآوري"));
        QCOMPARE(shownDesc, QStringLiteral("تماس با بانک"));
        QCOMPARE(shownDetail, QStringLiteral("شماره حساب را بپرسید"));
        QCOMPARE(shownTime, QStringLiteral("10:30"));
        // A one-time copy at 10:45 the same day; the timer is armed again for it.
        QCOMPARE(addedRows(), QStringList{QStringLiteral("1001|تماس با بانک|I|2026-01-07|2026-01-07|10:45|-|0")});
        QVERIFY(a.TaskShowTimer->Enabled());
        QVERIFY(script.Unexpected().isEmpty());
    }

    void snooze_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("task");
        QTest::addColumn<bool>("snooze");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("armed");
        QTest::newRow("over midnight") << "2026-01-05 23:50:30" << 2 << true << true
                                       << QStringList{QStringLiteral("1001|جلسه|N|2026-01-06|2026-01-06|00:05|-|0")} << false;
        QTest::newRow("no snooze: re-armed only") << "2026-01-05 10:00:00" << 1 << false << true << QStringList{} << true;
        QTest::newRow("cancel") << "2026-01-05 10:00:00" << 1 << true << false << QStringList{} << false;
        QTest::newRow("no such reminder") << "2026-01-05 10:00:00" << 99 << true << true << QStringList{} << true;
    }
    void snooze()
    {
        QFETCH(QString, now);
        QFETCH(int, task);
        QFETCH(bool, snooze);
        QFETCH(bool, ok);
        QFETCH(QStringList, rows);
        QFETCH(bool, armed);
        sys::Clock::SetFixed(at(now));
        TMainForm form;
        TAssistants& a = FDM2->Assistants();
        a.TaskShowTimer->Stop();
        qxtest::DialogScript script;
        QString shownDesc = QStringLiteral("?");
        script.Do([&](QDialog& d) {
            shownDesc = dynamic_cast<TF_ViewReminder&>(d).desc->text();
            answer(snooze, QStringLiteral("15"), ok)(d);
        });
        form.Notices->ViewReminder(task);
        QCOMPARE(addedRows(), rows);
        QCOMPARE(a.TaskShowTimer->Enabled(), armed);
        QCOMPARE(shownDesc.isEmpty(), task == 99);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void popupRefusesASnoozeWithoutMinutes()
    {
        TF_ViewReminder f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.RzRadioButton1->isChecked());
        QCOMPARE(f.E_Count->text(), QStringLiteral("1"));
        f.RzRadioButton2->setChecked(true);
        QVERIFY(f.E_Count->hasFocus());
        f.E_Count->clear();
        qxtest::DialogScript script;
        script.Accept();
        f.B_Ok->click();
        QCOMPARE(script.Texts(), QStringList{TF_ViewReminder::kNoMinutes});
        QVERIFY(f.isVisible());
        QCOMPARE(f.result(), 0);
        QTest::keyClicks(f.E_Count, QStringLiteral("5x"));
        QCOMPARE(f.E_Count->text(), QStringLiteral("5"));  // digits only
        QTest::keyClick(f.E_Count, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.B_Ok);
        // The minutes box lies in the caption's run of blanks: after the caption's first
        // words (on the right) and inside the button.
        QStyleOptionButton opt;
        opt.initFrom(f.RzRadioButton2);
        const QRect text = f.style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, f.RzRadioButton2);
        const int head = f.RzRadioButton2->fontMetrics().horizontalAdvance(QStringLiteral("لطفاً ظرف زمان"));
        QVERIFY(f.RzRadioButton2->rect().contains(f.E_Count->geometry()));
        QVERIFY(f.E_Count->geometry().right() < text.right() - head);
        QVERIFY(f.E_Count->geometry().left() > text.left());
        qxtest::SaveScreenshot(f, QStringLiteral("view-reminder"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }
};

QX_TEST_CLASS(TstViewReminder)
#include "tst_viewreminder.moc"
