// The trial balances by level over the fixture year of the trial-balance tests:
// dbo.usp_RepTarazS and dbo.usp_RepTarazF against a recomputation from the lines at each
// of the four levels, over the year and over a period inside months, the three report
// modes, both closing choices, both sets, every voucher and a selection; the six-column
// window (the period panel, the level box, its caption, the selection kept when another
// trial balance opens, its print showing only the ticked vouchers, Enter to the periodic
// trial balance with this window's set and period, the right of the set), the two-column
// window, the four main-window actions.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFast.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/NumberText.h"
#include "reports/accounting/URepTarazDovree.h"
#include "reports/accounting/URepTarazJari.h"
#include "reports/accounting/URepTarazLevel.h"
#include "reports/tests/TarazFixture.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// One row as "G_Bedeh/G_Bestan D_Bedeh/D_Bestan M_Bedeh/M_Bestan" (the six-column form) or
// "Bedeh/Bestan M/M" (the two-column one); "" when the code is not shown.
QString levelRow(TFTarazLevel& f, const QString& code)
{
    // Reads through the view, not the stored records, so filtering and order are those the grid
    // shows. A test that compares with this text also checks that the row is visible.
    const db::MemTable& t = f.Result;
    // The window's kind decides the columns. The two forms name their columns differently, and
    // asking one form for the other's fields would look up fields its result doesn't use here.
    const QStringList fields = f.Kind.six ? QStringList{"G_Bedeh", "G_Bestan", "D_Bedeh", "D_Bestan", "M_Bedeh", "M_Bestan"}
                                          : QStringList{"Bedeh", "Bestan", "Mandeh_Bedeh", "Mandeh_bestan"};
    for (int r = 0; r < t.ViewRowCount(); ++r) {
        if (t.ViewValue(r, t.FieldByName(u"Acc_Code").Index()).toString() != code)
            continue;
        QString out;
        // Odd positions are joined with "/" and even ones with a space, so 1000, 0, 500, 1200,
        // 300, 0 reads "1000/0 500/1200 300/0". The amounts pass through a double printed with
        // Qt's default six significant digits: "1000", not "1000.0000", but a value of a million
        // or more would come out in exponent form. Keep the amounts compared here small.
        for (int i = 0; i < fields.size(); ++i)
            out += (i == 0 ? QString() : i % 2 ? QStringLiteral("/") : QStringLiteral(" "))
                   + QString::number(db::ValueConv::AsCurrency(t.ViewValue(r, t.FieldByName(fields.at(i)).Index())).ToDouble());
        return out;
    }
    return QString();
}

// Fills the period panel and presses its accept button. The panel must be open, which it is after
// the first show and after each level change. The dates are Jalali text. A failed check here
// leaves only this helper; the calling test goes on with the failure recorded.
void accept(TFTarazLevel& f, const QString& from, const QString& to)
{
    QVERIFY(f.PSearchOption->isVisible());
    f.AzEdit->SetDate(from);
    f.TaEdit->SetDate(to);
    QTest::mouseClick(f.BtnPeriodOk, Qt::LeftButton);
}

// Index 0 is level 1 (the groups) and index 3 is level 4. Setting the index from code doesn't make
// a combo box emit activated, which Qt keeps for a user's choice, so the signal is sent by hand.
// The window then waits for a period, which is why the callers follow this with accept.
void chooseLevel(TFTarazLevel& f, int index)
{
    f.CB_Level->setCurrentIndex(index);
    emit f.CB_Level->activated(index);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, all on one company database. The
// expected amounts are those of the fixture, so a test that adds vouchers or accounts takes them
// out again before it ends.
class TstTarazLevel : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Usable only once initTestCase has built the world.
    db::Connection& co() { return w->co(); }
    // Brings back one value as text. The queries below fold a whole report into one string with
    // string_agg, so a single comparison covers every row and column and a failure can print both
    // sides.
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

private slots:
    // Runs once before the other tests. The world has to exist before co() is used, and the
    // screens are registered before any test asks a dispatcher to open one.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("tarazl"));
        RegisterTarazDovreeScreens();
        RegisterTarazJariScreens();
        RegisterTarazLevelScreens();
        co().ExecSQL(TarazFixtureSql());
    }

    // Both procedures against the lines: four levels, two periods, three modes, both
    // closing choices, both sets, every voucher, a selection and none.
    void proceduresEqualTheLines()
    {
        // The whole fiscal year 1405, then a period from 1405/02/10 to 1405/03/25, then one that
        // starts on 1405/02/11 and stops a day before the year's end. The later starts put earlier
        // vouchers in the before-period columns, which stay at zero when the period begins with
        // the year.
        const QStringList periods[] = {{"2026-03-21", "2027-03-20"}, {"2026-04-30", "2026-06-15"}, {"2026-05-01", "2027-03-19"}};
        int rows = 0;
        for (int level = 1; level <= 4; ++level)
            for (int set : {1, 2})
                for (const QStringList& p : periods)
                    for (int mode : {0, 1, 2})
                        for (int close : {1, 0})
                            for (const char* nums : {"NULL", "'{101,103,105}'", "'{202}'", "'{}'"}) {
                                // Table suffix of the voucher set: set 1 reads dbo.Sanad and
                                // dbo.HeadS, set 2 reads dbo.Sanad2 and dbo.HeadS2.
                                const QString two = set == 2 ? QStringLiteral("2") : QString();
                                // An account's amounts are the lines whose code starts with its
                                // own, split at the first day: earlier is G, from that day on is
                                // D. The end is "before the next day", so a time on the last day
                                // still counts. Mode 0 takes every voucher, 1 those with Fiexd, 2
                                // also the balanced ones. With close 0, a CloseAcc voucher is
                                // dropped only in set 1 and only inside the period. The lateral
                                // aggregate gives a row even without lines, so unmoved accounts
                                // are listed with zeros.
                                const QString want = text(QStringLiteral(
                                    "SELECT string_agg(a.Acc_Code || ' ' || t.gd || '/' || t.gc || ' ' || t.dd || '/' || t.dc, '; ' "
                                    "  ORDER BY a.Acc_Code) FROM dbo.Accounting_Code a CROSS JOIN LATERAL ("
                                    "  SELECT coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date < '%2'), 0)::dbo.money4 AS gd, "
                                    "         coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date < '%2'), 0)::dbo.money4 AS gc, "
                                    "         coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date >= '%2'), 0)::dbo.money4 AS dd, "
                                    "         coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date >= '%2'), 0)::dbo.money4 AS dc "
                                    "  FROM dbo.Sanad%7 s JOIN dbo.HeadS%7 h ON h.A_Num = s.Num "
                                    "  WHERE s.Acc_Code LIKE a.Acc_Code || '%' AND h.User_Date < '%3'::date + 1 "
                                    "    AND (%6::integer[] IS NULL OR h.A_Num = ANY (%6::integer[])) "
                                    "    AND (%5 = 0 OR h.Fiexd OR (%5 = 2 AND (SELECT sum(x.BEDEH) = sum(x.BESTAN) FROM dbo.Sanad%7 x "
                                    "                                           WHERE x.Num = h.A_Num))) "
                                    "    AND (%4 = 1 OR h.User_Date < '%2' OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v "
                                    "         WHERE %8 = 1 AND v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc'))) t "
                                    "WHERE a.Acc_Level = %1 OR (a.Acc_Level < %1 AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code c "
                                    "                                                     WHERE c.P_Code = a.Acc_Code))")
                                                              .arg(level)
                                                              .arg(p[0], p[1])
                                                              .arg(close)
                                                              .arg(mode)
                                                              .arg(QLatin1String(nums), two)
                                                              .arg(set));
                                // The markers are numbered by the order of the arg calls, not by
                                // the procedure's parameters: it takes the mode (%5) before the
                                // closing choice (%4), and the set (%7) before the selection (%6).
                                // Swapping two of them would still be valid SQL but would compare
                                // different reports. NULL means no selection, while '{}' selects
                                // no voucher and must give zeros.
                                const QString got = text(QStringLiteral(
                                    "SELECT string_agg(Acc_Code || ' ' || G_Bedeh || '/' || G_Bestan || ' ' || D_Bedeh || '/' "
                                    "  || D_Bestan, '; ' ORDER BY Acc_Code) FROM dbo.usp_RepTarazS(%1, '%2', '%3', %5, %4, %7, %6)")
                                                             .arg(level)
                                                             .arg(p[0], p[1])
                                                             .arg(close)
                                                             .arg(mode)
                                                             .arg(QLatin1String(nums))
                                                             .arg(set));
                                QVERIFY2(got == want, qPrintable(QStringLiteral("level %1 set %2 %3..%4 mode %5 close %6 nums %7: %8 <> %9")
                                                                     .arg(level)
                                                                     .arg(set)
                                                                     .arg(p[0], p[1])
                                                                     .arg(mode)
                                                                     .arg(close)
                                                                     .arg(QLatin1String(nums), got, want)));
                                // Counts the listed accounts by their separators: "a; b; c" has
                                // two and counts as three. An empty list still counts as one.
                                rows += got.count(u';') + 1;
                                // The two-column procedure is called without a voucher list, so it
                                // can only be held against the six-column one when that has no
                                // selection either.
                                if (QLatin1String(nums) == QLatin1String("NULL")) {
                                    // The two-column one: the period's columns of the same.
                                    const QString f = text(QStringLiteral(
                                        "SELECT string_agg(Acc_Code || ' ' || Bedeh || '/' || Bestan || ' ' || AccName, '; ' "
                                        "ORDER BY Acc_Code) FROM dbo.usp_RepTarazF(%1, '%2', '%3', %5, %4, %6)")
                                                               .arg(level)
                                                               .arg(p[0], p[1])
                                                               .arg(close)
                                                               .arg(mode)
                                                               .arg(set));
                                    // The selection is left to the parameter's default here. The
                                    // account names are compared as well, which the recomputation
                                    // above doesn't do.
                                    const QString s = text(QStringLiteral(
                                        "SELECT string_agg(Acc_Code || ' ' || D_Bedeh || '/' || D_Bestan || ' ' || AccName, '; ' "
                                        "ORDER BY Acc_Code) FROM dbo.usp_RepTarazS(%1, '%2', '%3', %5, %4, %6)")
                                                               .arg(level)
                                                               .arg(p[0], p[1])
                                                               .arg(close)
                                                               .arg(mode)
                                                               .arg(set));
                                    QCOMPARE(f, s);
                                }
                            }
        // The loops make 4 × 2 × 3 × 3 × 2 × 4 = 576 comparisons. If all the lists were empty the
        // count would be 576, so passing 1000 proves that real rows were compared and not blanks
        // with blanks.
        QVERIFY(rows > 1000);
    }

    // Articles on leaves above the detail level (a subsidiary and a general account with no
    // account under them): each level lists them beside its own accounts, so that the
    // columns' totals are the ledger's at every level, in both forms, over the year and a
    // period inside months; the detail level's window shows the subsidiary's row.
    void leavesAboveTheLevel()
    {
        // Only 3999 is a new account; the other two leaves are in the fixture. Voucher 108
        // balances (1000 = 600 + 400) and so does 109 (70 = 70). 109 falls on 1405/01/13 and 108
        // on 1405/02/22, so a period starting between them has amounts both before and inside it.
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('3999', 'کل بدون معين');"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (108, 108, '2026-05-12', false), "
            "(109, 109, '2026-04-02', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES "
            "(108, '1001000100001', false, 1000, 0), (108, '30020005', true, 0, 600), (108, '3999', true, 0, 400), "
            "(109, '80020007', false, 70, 0), (109, '30020005', true, 0, 70);"));
        // The insert names neither the level nor the child flag. This confirms what the database
        // holds for them, since the rest of the test rests on these accounts being childless at
        // levels 2 and 3.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ':' || Acc_Level || ':' || Has_Child, ' ' ORDER BY Acc_Code) "
                                     "FROM dbo.Accounting_Code WHERE Acc_Code IN ('30020005', '3999', '80020007')")),
                 QStringLiteral("30020005:3:false 3999:2:false 80020007:3:false"));
        // The second period starts on 1405/01/16, after voucher 109 and before 108.
        const QStringList periods[] = {{"2026-03-21", "2027-03-20"}, {"2026-04-05", "2026-06-15"}};
        for (const QStringList& p : periods)
            for (int level = 1; level <= 4; ++level) {
                // Totals straight from the lines, with no account table in between, so a line
                // missed or counted twice by the report shows up as a difference. The cast to
                // money4 gives both sides the same text form.
                const QString ledger = text(QStringLiteral(
                    "SELECT coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date < '%1'), 0)::dbo.money4 || '/' || "
                    "coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date < '%1'), 0)::dbo.money4 || ' ' || "
                    "coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date >= '%1'), 0)::dbo.money4 || '/' || "
                    "coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date >= '%1'), 0)::dbo.money4 "
                    "FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE h.User_Date < '%2'::date + 1")
                                                .arg(p[0], p[1]));
                const QString six = text(QStringLiteral("SELECT sum(G_Bedeh) || '/' || sum(G_Bestan) || ' ' || sum(D_Bedeh) || '/' || "
                                                        "sum(D_Bestan) FROM dbo.usp_RepTarazS(%1, '%2', '%3')")
                                             .arg(level)
                                             .arg(p[0], p[1]));
                // At level 4, leaving out the three leaves would lose 600 + 70 + 400 of credit and
                // 70 of debit from these two vouchers alone.
                QVERIFY2(six == ledger, qPrintable(QStringLiteral("level %1 %2: %3 <> %4").arg(level).arg(p[0], six, ledger)));
                // The ledger text is "G/G D/D", so everything after its first space is the
                // period's pair, the only amounts the two-column form has.
                QCOMPARE(text(QStringLiteral("SELECT sum(Bedeh) || '/' || sum(Bestan) FROM dbo.usp_RepTarazF(%1, '%2', '%3')")
                                  .arg(level)
                                  .arg(p[0], p[1])),
                         ledger.section(u' ', 1));
                // The leaves are rows of the levels below their own, not of theirs or above.
                QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code, ' ' ORDER BY Acc_Code) FROM dbo.usp_RepTarazS(%1, '%2', '%3') "
                                             "WHERE Acc_Code IN ('30020005', '3999', '80020007', '3002', '3')")
                                  .arg(level)
                                  .arg(p[0], p[1])),
                         QStringList({"3", "3002 3999", "30020005 3999 80020007", "30020005 3999 80020007"}).at(level - 1));
            }
        {
            // The block destroys the window before the vouchers it shows are deleted.
            TFTarazSix f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // Accepted twice on purpose: the panel is open when the window is first shown, and the
            // level change opens it again. The second start, 1405/01/16, moves voucher 109 before
            // the period.
            accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
            chooseLevel(f, 3);
            accept(f, QStringLiteral("1405/01/16"), QStringLiteral("1405/12/29"));
            // Voucher 109 gives the 70 of credit before the period and 108 the 600 inside it, so
            // the balance is 670 credit.
            QCOMPARE(levelRow(f, QStringLiteral("30020005")), QStringLiteral("0/70 0/600 0/670"));
            // Locate moves the table's current record, and the grid is then brought to it so that
            // the picture shows the leaf's row. The short wait lets the window repaint.
            QVERIFY(f.Result.Locate(u"Acc_Code", QStringLiteral("30020005")));
            f.cxGrid1->SyncSelection();
            QTest::qWait(50);
            qxtest::SaveScreenshot(f, QStringLiteral("taraz_six_leaves"));
            QCOMPARE(levelRow(f, QStringLiteral("3999")), QStringLiteral("0/0 0/400 0/400"));
        }
        // Lines go first, then their headers, then the account, so nothing is left pointing at a
        // deleted row. 30020005 and 80020007 stay because the fixture owns them.
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num IN (108, 109); DELETE FROM dbo.HeadS WHERE A_Num IN (108, 109);"
                                    "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '3999'"));
    }

    // The six-column window: the period panel first, the level box, the caption, the modes,
    // the selection kept when another trial balance opens and printed as shown.
    void sixColumns()
    {
        // The path is global, so its old value is taken before the next line changes it.
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        // The report templates are looked for beside the test program. The path is set before the
        // report engine is set up and before anything is printed.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetupReportEngine();
        qxtest::DialogScript script;
        TFTarazSix f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // While the period panel is open the toolbar and the header strip are disabled, so no
        // report can be asked for before a period is accepted.
        QVERIFY(f.PSearchOption->isVisible() && !f.TopPanel->isEnabled() && !f.cxHeader1->isEnabled());
        QVERIFY(f.AzEdit->hasFocus());
        qxtest::SaveScreenshot(f, QStringLiteral("taraz_six_period"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/12/29"));
        QVERIFY(!f.PSearchOption->isVisible() && f.TopPanel->isEnabled());
        QCOMPARE(f.windowTitle(), QStringLiteral("تراز شش ستوني در سطح گروه از تاريخ 1405/02/01 تا تاريخ 1405/12/29"));
        // The balance columns net the other four: 1000 + 500 - 1200 = 300, shown as a debit.
        QCOMPARE(levelRow(f, QStringLiteral("1")), QStringLiteral("1000/0 500/1200 300/0"));
        // The same netting with a credit result: 950 - 1000 - 300 = -350, shown as 350 in the
        // credit column and 0 in the debit one.
        QCOMPARE(levelRow(f, QStringLiteral("3")), QStringLiteral("0/1000 950/300 0/350"));
        qxtest::SaveScreenshot(f, QStringLiteral("taraz_six"));
        // Without the closing voucher; final vouchers only.
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
        // The closing voucher had credited this group with 1200 - 250 = 950. Without it the
        // balance is 1000 + 500 - 250 = 1250. The amounts before the period don't change.
        QCOMPARE(levelRow(f, QStringLiteral("1")), QStringLiteral("1000/0 500/250 1250/0"));
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        // A level change empties the labels and opens the panel; its back leaves them so.
        chooseLevel(f, 2);
        // The labels hold the accepted period, so they stay empty until a period is accepted for
        // the new level.
        QVERIFY(f.PSearchOption->isVisible() && f.AzLb->text().isEmpty() && f.TaLb->text().isEmpty());
        // Set while the panel is still open; the change takes effect with the next read, done by
        // F5 below.
        f.RG_SKind->SetItemIndex(1);
        QTest::mouseClick(f.BtnPeriodBack, Qt::LeftButton);
        QVERIFY(f.AzLb->text().isEmpty() && f.BitBtn5->hasFocus());
        // The labels are empty after the back button, so the period must come from the date boxes,
        // which still hold the earlier dates. The caption below proves it.
        QTest::keyClick(&f, Qt::Key_F5);   // "قبول" with the date boxes
        QCOMPARE(f.windowTitle(), QStringLiteral("تراز شش ستوني در سطح معين از تاريخ 1405/02/01 تا تاريخ 1405/12/29"));
        QCOMPARE(levelRow(f, QStringLiteral("10010001")), QStringLiteral("0/0 200/0 200/0"));   // 102 alone is final
        f.RG_SKind->SetItemIndex(0);
        QTest::keyClick(&f, Qt::Key_F5);
        // With every voucher again: 1000 + 200 - 1000 = 200 debit. The balance equals that of the
        // final-only read while the columns differ, so the whole row is compared.
        QCOMPARE(levelRow(f, QStringLiteral("10010001")), QStringLiteral("1000/0 200/1000 200/0"));

        // The selected vouchers of the period: the closing box off; none ticked is refused.
        f.RG_Sanad->Button(1)->click();
        // A selection names its vouchers one by one, so the closing choice can't be used with it.
        QVERIFY(f.S_Panel->isVisible() && !f.chkWithCloseSanad->isEnabled());
        QCOMPARE(f.S_Panel->List.RecordCount(), 4);   // 102 … 105
        // The answer is queued before the click because the message is modal: the click doesn't
        // return until the box is closed.
        script.Answer(mrOk);
        QTest::mouseClick(f.S_Panel->BtnOk, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgNoVoucherTicked);
        TarazTick(*f.S_Panel, 103);
        TarazTick(*f.S_Panel, 105);
        QTest::mouseClick(f.S_Panel->BtnOk, Qt::LeftButton);
        // The numbers come back as 105, 103 although 103 was ticked first, so the order isn't that
        // of the ticking.
        QCOMPARE(f.MSTableData1, TVoucherSelection(QList<qint64>{105, 103}));
        // The selection also limits the amounts before the period: the 1000 of opening debit
        // belongs to a voucher that isn't ticked, so it is gone.
        QCOMPARE(levelRow(f, QStringLiteral("10010001")), QStringLiteral("0/0 0/50 0/50"));
        // An account the ticked vouchers don't touch keeps its row, with zeros.
        QCOMPARE(levelRow(f, QStringLiteral("30010001")), QStringLiteral("0/0 0/0 0/0"));
        {
            // Two more trial balances are opened while this one holds its selection. F5 then makes
            // this window read again, so the comparison tests the stored selection and not rows
            // already on screen.
            TFRepTarazJari_MT other;
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            TFTarazSix another;
            another.show();
            QVERIFY(QTest::qWaitForWindowExposed(&another));
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(levelRow(f, QStringLiteral("10010001")), QStringLiteral("0/0 0/50 0/50"));
        }
        // The print reads the same selection.
        report::Report& r = FDM1->frxReport1;
        // A modal preview runs inside the key press, so by the time keyClick returns the script
        // has read the pages and closed the dialog, and the texts can be checked at once.
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Clear();
        // Collects each printed item as "name=text" from all prepared pages, then closes the
        // preview. It must be queued before the print key is sent.
        script.Do([&](QDialog& dlg) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.name + u'=' + i.text;
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepTarazS"));
        const QString joined = texts.join(u'|');
        // The bar after the amount ends the value, so "50|" can't match a longer number such as
        // 50,000. Only the last item of the joined text has no bar after it.
        QVERIFY2(joined.contains(QStringLiteral("SDBestan=50|")) && joined.contains(QStringLiteral("SDBedeh=0|"))
                     && joined.contains(QStringLiteral("AzDate=1405/02/01")) && joined.contains(QStringLiteral("MCode=10010001")),
                 qPrintable(joined + script.Texts().join(u'|')));
        // Every voucher again: the print with them.
        f.RG_Sanad->Button(0)->click();
        // The click puts the closing voucher back in, as the total expected below needs it.
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
        // The list is filled by reference from the script, so the first print's items must go or
        // they could satisfy the second check.
        texts.clear();
        script.Clear();
        script.Do([&](QDialog& dlg) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.name + u'=' + i.text;
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        // The groups read at the start had 1200 and 300 of period credit with the closing voucher
        // included, which makes the 1,500 printed here. The thousands separator comes from the
        // report's own format.
        QVERIFY2(texts.join(u'|').contains(QStringLiteral("SDBestan=1,500|")), qPrintable(texts.join(u'|')));
        QCOMPARE(f.cxGrid1->ExportName(), QStringLiteral("تراز دوره اي"));
        // Esc closes the window, also over the period panel.
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        // A double click on the start date label opens the period panel again.
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QVERIFY(f.PSearchOption->isVisible());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // Enter on a row of levels 1 to 3: the periodic trial balance of the next pair with
    // this window's set and period; level 4 nothing; the target's right for the set.
    void drillDowns()
    {
        // The rights are global, so their old values are taken before the next lines set them.
        qxtest::Kept<bool> gk(UserAccess.FR_TarazDovree_GK), mt(UserAccess.FR_TarazDovree_MT), mt2(UserAccess.FR_TarazDoree_MT2);
        // The first set is allowed for both targets and the second refused for the MT one, so the
        // refusal at the end can only come from the set.
        UserAccess.FR_TarazDovree_GK = UserAccess.FR_TarazDovree_MT = true;
        UserAccess.FR_TarazDoree_MT2 = false;
        qxtest::DialogScript script;
        // The trial balance itself is shown outside this area. The area's windows are therefore
        // only those opened by the drill-downs, and counting them is enough.
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        TFTarazSix f;
        f.Dispatcher = &d;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        chooseLevel(f, 2);
        accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/06/31"));
        // Enter acts on the current row, so the record is located and the grid brought to it
        // before the key is sent.
        QVERIFY(f.Result.Locate(u"Acc_Code", QStringLiteral("10010002")));
        f.cxGrid1->SyncSelection();
        QTest::keyClick(f.cxGrid1, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList());
        // Waits with the event loop running, since the window may appear only after the key press
        // has been handled.
        QTRY_COMPARE(area.findChildren<TFRepTarazDovree_MT*>().size(), 1);
        auto* m = area.findChildren<TFRepTarazDovree_MT*>().first();
        // The parents are the leading parts of the code: 10010002 lies under 1001, which lies
        // under 1.
        QCOMPARE(m->SelectedGroup + u'|' + m->SelectedKoll + u'|' + m->SelectedMoein, QStringLiteral("1|1001|10010002"));
        QCOMPARE(m->LB_AzDate->text() + u'|' + m->LB_TaDate->text() + u'|' + QString::number(m->Sanad_Kind),
                 QStringLiteral("1405/01/01|1405/06/31|1"));
        QCOMPARE(m->Result.RecordCount(), 1);
        // The frame goes too, so later counts in the area see only windows opened by later steps.
        delete ScreenFrame(m);
        // The group level through the strip's section.
        chooseLevel(f, 0);
        accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/06/31"));
        QVERIFY(f.Result.Locate(u"Acc_Code", QStringLiteral("1")));
        // The first section of the header strip does the same as Enter on the current row.
        QTest::mouseClick(f.cxHeader1->findChild<QPushButton*>(QStringLiteral("cxHeader1Section0")), Qt::LeftButton);
        QTRY_COMPARE(area.findChildren<TFRepTarazDovree_GK*>().size(), 1);
        QCOMPARE(area.findChildren<TFRepTarazDovree_GK*>().first()->SelectedGroup, QStringLiteral("1"));
        // The detail level: nothing.
        chooseLevel(f, 3);
        accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/06/31"));
        QTest::keyClick(f.cxGrid1, Qt::Key_Return);
        // The one window left is the group-level one from the step before, so Enter at the detail
        // level added nothing.
        QCOMPARE(area.subWindowList().size(), 1);
        // The second set without the target's second-set right.
        f.Sanad_Kind = 2;
        chooseLevel(f, 2);
        accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/06/31"));
        QVERIFY(f.Result.Locate(u"Acc_Code", QStringLiteral("10010002")));
        script.Answer(mrOk);
        QTest::keyClick(f.cxGrid1, Qt::Key_Return);
        // The list holds every message of the test, so one entry also shows that the earlier
        // drill-downs raised none.
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area.findChildren<TFRepTarazDovree_MT*>().size(), 0);
    }

    // The two-column window: its rows and caption, the level list emptying the result, its
    // print and export name.
    void twoColumns()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetupReportEngine();
        qxtest::DialogScript script;
        TFTarazAzmayesh f;
        // The set is given before the window is shown, so the first read already uses it.
        f.Sanad_Kind = 2;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // In this form the header strip, the voucher panel and the voucher choice are null
        // pointers, so code shared by both forms must test them before use.
        QVERIFY(!f.cxHeader1 && !f.S_Panel && !f.RG_Sanad);
        chooseLevel(f, 1);
        accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        QCOMPARE(f.windowTitle(), QStringLiteral("تراز آزمايشي در سطح کل از تاريخ 1405/01/01 تا تاريخ 1405/12/29"));
        // There are no before-period columns here, so the balance is that of the period alone: 45
        // - 5 = 40 debit.
        QCOMPARE(levelRow(f, QStringLiteral("1001")), QStringLiteral("45/5 40/0"));
        QCOMPARE(levelRow(f, QStringLiteral("3001")), QStringLiteral("0/40 0/40"));
        QTest::qWait(50);
        qxtest::SaveScreenshot(f, QStringLiteral("taraz_azmayesh"));
        // Here the export name carries the level, while the six-column window exports under a
        // fixed name.
        QCOMPARE(f.cxGrid1->ExportName(), QStringLiteral("تراز آزمايشي در سطح کل"));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        // Queued before the print key, because the modal preview holds keyClick until this closes
        // it.
        script.Do([&](QDialog& dlg) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.name + u'=' + i.text;
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepTaraz_F"));
        QVERIFY2(texts.join(u'|').contains(QStringLiteral("SBedeh=45|")) && texts.join(u'|').contains(QStringLiteral("TaDate=1405/12/29")),
                 qPrintable(texts.join(u'|') + script.Texts().join(u'|')));
        // Opening the list is enough to empty the result, before any level is chosen, so the old
        // level's rows don't stay on screen under a new choice.
        f.CB_Level->showPopup();
        QCOMPARE(f.Result.RecordCount(), 0);
        f.CB_Level->hidePopup();
    }

    // The four main-window actions: the right, the voucher set, one window each.
    void mainWindowActions()
    {
        // Each form has one right for each set: FR_TarazS and FR_Doree2 for the six-column one,
        // FR_TarazF and FR_Azmayeshi2 for the two-column one. One of each pair is granted and the
        // other withheld, so a mix-up between sets or forms changes the outcome.
        qxtest::Kept<bool> s(UserAccess.FR_TarazS), f(UserAccess.FR_TarazF), s2(UserAccess.FR_Doree2), f2(UserAccess.FR_Azmayeshi2);
        UserAccess.FR_TarazS = UserAccess.FR_Azmayeshi2 = true;
        UserAccess.FR_TarazF = UserAccess.FR_Doree2 = false;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        // Finds the action by name in the main window's own table, so the set and the right tested
        // are those the program uses. An unknown name runs nothing and is caught by the counts
        // below.
        auto run = [&](const char* name) {
            for (const TMainActionRow& row : MainActionRows())
                if (QLatin1String(row.name) == QLatin1String(name))
                    d.Run(MainActionDef(row));
        };
        // Two answers, one for each refusal the next two actions raise.
        script.Answer(mrOk).Answer(mrOk);
        run("Taraz_Azmayeshi");
        run("TarazDoree_Grade2");
        QCOMPARE(script.Texts(), (QStringList{kScreenRefusal, kScreenRefusal}));
        run("Taraz_Dovree");
        run("TarazAzmayeshi_Grade2");
        QCOMPARE(area.subWindowList().size(), 2);
        QCOMPARE(area.findChildren<TFTarazSix*>().first()->Sanad_Kind, 1);
        QCOMPARE(area.findChildren<TFTarazAzmayesh*>().first()->Sanad_Kind, 2);
        // The same action again must bring back the open window: the count stays at 2.
        run("Taraz_Dovree");
        QCOMPARE(area.subWindowList().size(), 2);
    }

    // A year of large amounts: every footer sum is shown whole with its currency word, in
    // the column under it.
    void footerOfLargeSums()
    {
        // A balanced voucher of twelve-digit amounts on 1405/02/20, inside the period accepted
        // below. The sums also carry thousands separators and a currency word, so they test the
        // column widths.
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (190, 190, '2026-05-10', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES "
            "(190, '1001000100001', false, 987654321098, 0), (190, '3001000100001', true, 0, 987654321098);"));
        {
            // The window is destroyed at the end of the block, before its voucher is deleted.
            TFTarazSix f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/12/29"));
            QTest::qWait(50);
            qxtest::SaveScreenshot(f, QStringLiteral("taraz_six_large"));
            grid::GridView& g = *f.cxGrid1;
            // The text is measured in the footer's font with the digit family applied. Another
            // font would give a width that says nothing about what is shown.
            const QFontMetrics fm(ui::InDigitFamily(g.Footer()->font()));
            for (const char* field : {"G_Bedeh", "G_Bestan", "D_Bedeh", "D_Bestan", "M_Bedeh", "M_Bestan"}) {
                const QString shown = g.SummaryText(QString::fromLatin1(field));
                QVERIFY2(shown.endsWith(QStringLiteral(" ريال")), qPrintable(shown));
                // The field's position is taken from the grid's model, and the footer sum must fit
                // the width of the header section above it.
                const int width = g.horizontalHeader()->sectionSize(g.ModelColumn(QString::fromLatin1(field)));
                // Eight pixels are held back for the cell's margins, so a text that fills the
                // section exactly counts as cut.
                QVERIFY2(fm.horizontalAdvance(shown) <= width - 8,
                         qPrintable(QStringLiteral("%1: %2 in %3").arg(QString::fromLatin1(field), shown).arg(width)));
            }
        }
        // Without this, the large amounts would stay in the shared company for anything run after
        // this test.
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 190; DELETE FROM dbo.HeadS WHERE A_Num = 190"));
    }
};

// The class is declared in a source file, so the moc output for its Q_OBJECT has to be included
// here, after the declaration.
QX_TEST_CLASS(TstTarazLevel)
#include "tst_taraz_level.moc"
