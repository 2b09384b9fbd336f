// The commitments register: the date filter (the to date included, the day after not) and
// the name search; new, change and delete through the commitment dialog; a done
// commitment's delete refused with the failure text and the row kept; the done mark and a
// second one that changes nothing; the reminder's opening with seven days; each operation
// refused without its right on the screen and on the server.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/accounting/UFutureCommiment.h"
#include "reports/accounting/UFutureCommiment_NE.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// Gives the date a number of days from the clock's today, as Farsi date text; a negative number
// lies in the past. Seeded rows and expectations both go through it, so the distances between them
// hold on whatever day the test runs.
QString solarIn(int days) { return DateToFarsiStr(sys::Clock::Today().addDays(days)); }

} // namespace

// Drives the commitments window by clicks and keys, then reads the table to see what was really
// stored. The slots share one company world and its rows, and Qt Test runs them in the order
// declared, which matters here. listAndFilter() and reminder() expect the four seeded rows;
// operations() then adds "new", marks it done and deletes "later"; rights() still needs "week" to
// be pending. A new slot that writes rows therefore belongs after the first two.
class TstFutureCommitments : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Takes a single value. A NULL would come back as empty text, and in SQL one NULL joined with
    // || makes the whole result NULL, so queries that may meet one wrap it in coalesce.
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    static QString names(const db::DataSet& ds)
    {
        // Walks the view's rows, so a filter shows in the result, and so does the order. The names
        // are joined by a space, which stays readable as long as each seeded description is one
        // word.
        QStringList out;
        for (int r = 0; r < ds.ViewRowCount(); ++r)
            out << ds.ViewValue(r, ds.FieldByName(u"CommimentDesc").Index()).toString();
        return out.join(u' ');
    }
    std::unique_ptr<TFFutureCommiment> open()
    {
        auto f = std::make_unique<TFFutureCommiment>();
        f->show();
        // QVERIFY leaves by a bare return, which a function returning a pointer cannot contain, so
        // the lambda gives it a void function to leave. A failure is recorded against the test,
        // while open() itself goes on and returns the window.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void press(QWidget& f, QWidget* at, Qt::Key key)
    {
        // A dialog closed earlier may have taken the activation with it, and a widget gets the
        // keyboard focus only in the active window, so the window is activated again before each
        // key.
        QApplication::setActiveWindow(&f);
        at->setFocus();
        QTest::keyClick(at, key);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("commitments"));
        // The form's name without a suffix covers all that operations() does: new, change, delete
        // and the done mark. rights() logs in again with single suffixed rights.
        w->LoggedIn(QStringLiteral("5001"), {"F_FutureCommiment"});
        w->dm0.ThisYearIsActive = true;
        // The tests find rows by CommimentDesc, so each description must stay unique. The due
        // dates are today -5, -2, +7 and +8: the last two sit on either side of the seven-day
        // limit. The registration date is -20 for all four. "done" uses %3 twice, so it was due
        // and done on the same day, two days ago.
        w->year(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('2001', 'فرشید'), ('2002', 'کاوه');"
                               "INSERT INTO dbo.Defined_Value (Num, Note, Kind) VALUES (1, 'پرداخت', 15);"
                               "INSERT INTO dbo.FutureCommiment (FC_RagDate, FC_GCode, FC_GName, CommimentKind, CommimentDate, "
                               "  CommimentDesc, CommimentPrice, DoState, DoDate) VALUES "
                               "  ('%1', '2001', 'فرشید', 'TU', '%2', 'overdue', 10, 'N', NULL), "
                               "  ('%1', '2001', 'فرشید', 'TO', '%3', 'done', 20, 'D', '%3'), "
                               "  ('%1', '2002', 'کاوه', 'TU', '%4', 'week', 30, 'N', NULL), "
                               "  ('%1', '2002', 'کاوه', 'TU', '%5', 'later', 40, 'N', NULL)")
                    .arg(solarIn(-20), solarIn(-5), solarIn(-2), solarIn(7), solarIn(8)));
    }
    void cleanupTestCase() { w.reset(); }

    // The list, the date filter's bounds and checks, the name search.
    void listAndFilter()
    {
        auto f = open();
        QCOMPARE(names(f->MsList), QStringLiteral("overdue done week later"));
        // The stored codes 'TU' and 'N' reach the list as words; the leading space belongs to the
        // kind's text.
        QCOMPARE(f->MsList.FieldByName(u"CKind").AsString() + u'|' + f->MsList.FieldByName(u"State").AsString(),
                 QStringLiteral(" نسبت به ما|انجام نشده"));
        qxtest::DialogScript script;
        // The answer is queued before the click because the message comes up while the click is
        // still being handled.
        script.Answer(mrOk);
        // Month 13 does not exist, so the from date is refused, and that is the one message
        // expected.
        f->EdFrom->SetDate(QStringLiteral("1400/13/01"));
        click(f->BFilter);
        QCOMPARE(script.Texts(), QStringList{kMsgFcBadFrom});
        // Today -5 is exactly the due day of "overdue", so the lower bound is tested as inclusive
        // too. The filter goes by the due date: by the registration date, -20, no row would be
        // left.
        f->EdFrom->SetDate(solarIn(-5));
        f->EdTo->SetDate(solarIn(7));
        // Drops the refusal recorded above, so the empty list below speaks for this click alone.
        script.Clear();
        click(f->BFilter);
        QVERIFY(script.Texts().isEmpty());
        QCOMPARE(names(f->MsList), QStringLiteral("overdue done week"));   // the to date in, the day after out
        // F5 in the date box lifts the filter on both sides: the from date falls back to its
        // lowest value, and "later", beyond the to date, is listed again.
        QTest::keyClick(f->EdFrom, Qt::Key_F5);
        QCOMPARE(f->EdFrom->Date(), QStringLiteral("1300/00/00"));
        QCOMPARE(f->MsList.RecordCount(), 4);
        // The search goes by the party's name, not the description: both rows of party 2002 stay.
        f->EdSearch->insert(QStringLiteral("كاوه"));   // the Arabic kaf finds the Persian one
        QCOMPARE(names(f->MsList), QStringLiteral("week later"));
        QTest::keyClick(f->EdSearch, Qt::Key_Delete);
        QCOMPARE(f->MsList.RecordCount(), 4);
        qxtest::SaveScreenshot(*f, QStringLiteral("future_commiment"));
    }

    // The reminder's opening: from the year's first day to a week ahead.
    void reminder()
    {
        // YearBeginDate is a global, so its value is kept before the test overwrites it.
        qxtest::Kept<QDateTime> begin(YearBeginDate);
        YearBeginDate = QDateTime(sys::Clock::Today().addDays(-30), QTime(0, 0));
        auto f = std::make_unique<TFFutureCommiment>();
        // setProperty returns true only for a property the class declares, and invokeMethod fails
        // for an unknown method. The names are plain strings, so a renamed property or slot would
        // still compile and be caught only here.
        QVERIFY(f->setProperty("E_Azdate", DateToFarsiStr(YearBeginDate.date())));
        QVERIFY(f->setProperty("E_TaDate", solarIn(7)));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "SpeedButton1Click"));
        f->show();
        QCOMPARE(names(f->MsList), QStringLiteral("overdue done week"));
    }

    // New, change, delete; the done one's delete refused and kept; the done mark, and again.
    void operations()
    {
        auto f = open();
        qxtest::DialogScript script;
        // The steps run inside the dialog that the F2 below opens. The cast is unchecked, so that
        // dialog must be the entry form.
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFFutureCommiment_NE&>(d);
            c.CX_Date->SetDate(solarIn(0));
            // The name is typed and no party is picked, which is why the row is stored with a NULL
            // FC_GCode.
            c.Cx_GName->setText(QStringLiteral("آرش"));
            c.Cx_Price->SetValue(Currency::FromDouble(1500));
            c.Cx_Desc->setText(QStringLiteral("new"));
            // This OK brings a message and leaves the dialog open with its entries; the second OK,
            // after the date is filled in, saves.
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);   // the execution date is blank
            c.Cx_RunDate->SetDate(solarIn(3));
            c.RZ_TO->setChecked(true);
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        });
        // Two messages come up in turn, the refused date and then the saved notice. The entry
        // dialog itself stands in Texts() as an empty string, hence three items below.
        script.Answer(mrOk).Answer(mrOk);
        press(*f, f->Grid, Qt::Key_F2);
        QCOMPARE(script.Texts(), (QStringList{QString(), kMsgCommimentBadDate, kMsgCommimentSaved}));
        QCOMPARE(text(QStringLiteral("SELECT coalesce(FC_GCode, 'NULL') || '|' || FC_GName || '|' || CommimentKind || '|' || "
                                     "CommimentPrice::int || '|' || DoState FROM dbo.FutureCommiment WHERE CommimentDesc = 'new'")),
                 QStringLiteral("NULL|آرش|TO|1500|N"));
        // Change it: a type and another amount.
        QVERIFY(f->MsList.Locate(u"CommimentDesc", QStringLiteral("new")));
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFFutureCommiment_NE&>(d);
            // Shows that the dialog was filled from the located row before anything is changed.
            QCOMPARE(c.Cx_RunDate->text(), solarIn(3));
            c.L_Kind->setCurrentIndex(0);
            c.Cx_Price->SetValue(Currency::FromDouble(2500));
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        });
        script.Answer(mrOk);
        press(*f, f->Grid, Qt::Key_F4);
        QCOMPARE(script.Texts(), (QStringList{QString(), kMsgCommimentEdited}));
        // The join on ID proves that the chosen type was stored as the key of its Defined_Value
        // row.
        QCOMPARE(text(QStringLiteral("SELECT CommimentPrice::int || '|' || d.Note FROM dbo.FutureCommiment c "
                                     "JOIN dbo.Defined_Value d ON d.ID = c.CommimentType_DefValue WHERE CommimentDesc = 'new'")),
                 QStringLiteral("2500|پرداخت"));
        // The done one: its delete fails and it stays.
        QVERIFY(f->MsList.Locate(u"CommimentDesc", QStringLiteral("done")));
        script.Clear();
        // Answers are used in order: yes to the question, then OK to the failure message.
        script.Answer(mrYes).Answer(mrOk);
        press(*f, f->Grid, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kMsgCommimentAskDelete, kMsgCommimentDeleteFailed}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.FutureCommiment WHERE CommimentDesc = 'done'")), QStringLiteral("1"));
        // Marking the done one again: nothing asked, nothing changed.
        script.Clear();
        click(f->BDone);
        QVERIFY(script.Texts().isEmpty());
        // The date is still the seeded one, two days ago.
        QCOMPARE(text(QStringLiteral("SELECT DoDate FROM dbo.FutureCommiment WHERE CommimentDesc = 'done'")), solarIn(-2));
        // Marking the new one done through its dialog: cancelled first (nothing written), then
        // the day typed, Enter to the description, Enter to OK, Enter confirms.
        QVERIFY(f->MsList.Locate(u"CommimentDesc", QStringLiteral("new")));
        QString caption;
        script.Clear();
        script.Do([&](QDialog& d) {
            auto* cancel = d.findChild<QPushButton*>(QStringLiteral("B_Cancel"));
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("انصراف"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        click(f->BDone);
        QCOMPARE(text(QStringLiteral("SELECT DoState FROM dbo.FutureCommiment WHERE CommimentDesc = 'new'")), QStringLiteral("N"));
        script.Do([&](QDialog& d) {
            // The caption is copied while the dialog is open and compared after it has closed.
            caption = d.windowTitle();
            auto* day = d.findChild<ui::SolarDateEdit*>(QStringLiteral("Cx_RunDate"));
            auto* note = d.findChild<QPlainTextEdit*>(QStringLiteral("Cx_FCDesc"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("B_Ok"));
            QVERIFY(day && note && ok);
            QCOMPARE(day->text(), QStringLiteral("14//"));   // the century given
            QCOMPARE(d.focusWidget(), day);
            qxtest::SaveScreenshot(d, QStringLiteral("future_commiment_done"));
            // The box already holds the century, so it is emptied before the full date is typed.
            day->clear();
            QTest::keyClicks(day, solarIn(1));
            QTest::keyClick(day, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), note);
            QTest::keyClicks(note, QStringLiteral("paid in cash"));
            // A plain text box would take Enter as a new line; here it has to move the focus to
            // OK.
            QTest::keyClick(note, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), ok);
            QCOMPARE(note->toPlainText(), QStringLiteral("paid in cash"));   // Enter adds no line
            QTest::keyClick(ok, Qt::Key_Return);
        });
        click(f->BDone);
        QCOMPARE(caption, QStringLiteral("ثبت تعهد"));
        QCOMPARE(text(QStringLiteral("SELECT DoState || '|' || DoDate || '|' || DoDesc FROM dbo.FutureCommiment WHERE CommimentDesc = 'new'")),
                 QStringLiteral("D|%1|paid in cash").arg(solarIn(1)));
        // Read without another Locate: the current row is still the one just marked.
        QCOMPARE(f->MsList.FieldByName(u"State").AsString(), QStringLiteral("انجام شده"));
        // The function answers -1 for a commitment already done; rights() gets 1 for a pending
        // one.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Set_FutureCommimentDone(FC_RowID, '1400/01/01', 'x') || '|' || DoDate "
                                     "FROM dbo.FutureCommiment WHERE CommimentDesc = 'new'")),
                 QStringLiteral("-1|%1").arg(solarIn(1)));
        // Delete a pending one.
        QVERIFY(f->MsList.Locate(u"CommimentDesc", QStringLiteral("later")));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        click(f->BDelete);
        QCOMPARE(script.Texts(), (QStringList{kMsgCommimentAskDelete, kMsgCommimentDeleted}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.FutureCommiment WHERE CommimentDesc = 'later'")), QStringLiteral("0"));
    }

    // Without its right each operation is refused on the screen, and on the server.
    void rights()
    {
        w->LoggedIn(QStringLiteral("5001"), {"F_FutureCommiment.TI_View"});
        auto f = open();
        // Puts the window on a real pending row, so change and delete are refused for the missing
        // right and not for want of a row.
        QVERIFY(f->MsList.Locate(u"CommimentDesc", QStringLiteral("week")));
        for (QPushButton* b : {f->BNew, f->BEdit, f->BDelete}) {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            click(b);
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        }
        // The right to create does not bring the right to mark as done.
        w->LoggedIn(QStringLiteral("5001"), {"F_FutureCommiment.TI_Create"});
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            click(f->BDone);
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        }
        w->LoggedIn(QStringLiteral("5001"), {"F_FutureCommiment"});
        auto clerk = w->UserSession(QStringLiteral("5404"), {QStringLiteral("500302")});
        // Returns the SQLSTATE of a failed statement, or empty text if it went through, so a
        // statement wrongly allowed shows up as a mismatch with 42501.
        auto state = [&](const QString& sql) {
            try {
                clerk->ExecSQL(sql);
            } catch (const db::Error& e) {
                return e.SqlState();
            }
            return QString();
        };
        const QString id = text(QStringLiteral("SELECT FC_RowID FROM dbo.FutureCommiment WHERE CommimentDesc = 'week'"));
        QCOMPARE(state(QStringLiteral("SELECT dbo.Set_FutureCommimentDone(%1, '1405/01/01', 'x')").arg(id)), QStringLiteral("42501"));
        // A direct write to the table is refused as well, so the function is no mere detour around
        // the check. The row read next is still 'N'.
        QCOMPARE(state(QStringLiteral("UPDATE dbo.FutureCommiment SET DoState = 'D'")), QStringLiteral("42501"));
        QCOMPARE(text(QStringLiteral("SELECT DoState FROM dbo.FutureCommiment WHERE FC_RowID = %1").arg(id)), QStringLiteral("N"));
        // The same call with the same values now returns 1, which shows that the clerk was refused
        // for the right and not for the arguments.
        auto doer = w->UserSession(QStringLiteral("5405"), {QStringLiteral("500301")});
        QCOMPARE(doer->ExecScalar(QStringLiteral("SELECT dbo.Set_FutureCommimentDone(%1, '1405/01/01', 'x')").arg(id)).toString(),
                 QStringLiteral("1"));
    }
};

QX_TEST_CLASS(TstFutureCommitments)
#include "tst_future_commitments.moc"
