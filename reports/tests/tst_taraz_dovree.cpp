// The periodic trial balances over a fixture year (a chart of four levels, vouchers in
// several months, one final, one unbalanced, a closing voucher at the year's end, and a
// second voucher set): dbo.usp_TarazDovre against a recomputation from the lines at each
// level, over whole months and part-months, with and without the closing vouchers, with
// RepKind 1, in both sets, for every voucher and for a selection; the screen through its
// picker chain, the closing remainders, the name filter with its footer, the voucher
// picker of the set's own headers (the empty selection refused, the selection kept when
// another window opens), the drill-downs with the rights of the opener's set, print and
// export.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScreenSteps.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepTarazDovree.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "reports/tests/TarazFixture.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The rows as "code:G_Bedeh/G_Bestan D_Bedeh/D_Bestan M_Bedeh/M_Bestan", as shown.
QStringList rowsOf(TFRepTarazDovree& f)
{
    // Reads the view rows, not the stored ones, so a name filter on the screen narrows what the
    // tests compare. The order is that of the view, and the expected lists rely on it.
    QStringList out;
    const db::MemTable& t = f.Result;
    // Amounts pass through Currency and a double into QString::number, which keeps six significant
    // digits: 1000 gives "1000", but 1000000 would give "1e+06". Expected amounts in these tests
    // therefore stay short.
    auto num = [&](int r, const char* field) {
        return QString::number(db::ValueConv::AsCurrency(t.ViewValue(r, t.FieldByName(QString::fromLatin1(field)).Index())).ToDouble());
    };
    for (int r = 0; r < t.ViewRowCount(); ++r)
        out << t.ViewValue(r, t.FieldByName(u"Acc_Code").Index()).toString() + u':' + num(r, "G_Bedeh") + u'/' + num(r, "G_Bestan")
                   + u' ' + num(r, "D_Bedeh") + u'/' + num(r, "D_Bestan") + u' ' + num(r, "M_Bedeh") + u'/' + num(r, "M_Bestan");
    return out;
}

// Fills the period panel with Jalali dates and confirms it, which also applies whatever stands in
// the name filter box. The panel must be in front already, after the last pick or after F6. A
// failed check ends this helper, not the slot that called it.
void period(TFRepTarazDovree& f, const QString& from, const QString& to)
{
    QVERIFY(f.PSearchOption->isVisible());
    f.AzEdit->SetDate(from);
    f.TaEdit->SetDate(to);
    QTest::mouseClick(f.BtnPeriodOk, Qt::LeftButton);
}

} // namespace

// The slots share one company database, built once and filled with the small fixture, and Qt Test
// runs them in the order of declaration. The screen slots expect exact fixture rows, so a slot
// that adds data has to take it out again. Rights and paths are process globals, held in Kept
// objects that put them back when the slot ends.
class TstTarazDovree : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    db::Connection& co() { return w->co(); }
    // Runs a query that yields one value and gives it as text. The comparisons fold a whole result
    // set into one string with string_agg, so a single call checks rows, amounts and order
    // together.
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

private slots:
    // The world comes first because the fixture SQL runs on its connection. Both groups of screens
    // are registered because the later slots open ledgers and trial balances through the
    // dispatcher, not by constructing them.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("tarazd"));
        RegisterLedgerScreens();
        RegisterTarazDovreeScreens();
        co().ExecSQL(TarazFixtureSql());
    }

    // The procedure against the lines: three levels, periods of whole months and inside
    // months, the closing box, RepKind, both sets, every voucher, a selection and none.
    void procedureEqualsTheLines()
    {
        // The whole year; two whole months; a period cut inside a month at both ends (1405/02/10
        // to 1405/03/25); one that starts inside a month and stops a day before the year's end;
        // and the last day alone, where all that is earlier falls into the opening columns.
        const QStringList periods[] = {{"2026-03-21", "2027-03-20"}, {"2026-04-21", "2026-06-21"},   // 1405/02..03
                                       {"2026-04-30", "2026-06-15"}, {"2026-05-01", "2027-03-19"},
                                       {"2027-03-20", "2027-03-20"}};
        // Counts the "; " separators of the results, so a result of n rows adds n - 1 and a single
        // row adds nothing. It guards against a run in which both sides agree only because both
        // are empty.
        int rows = 0;
        // Headings of one, four and eight digits, whose children are the next level down. With two
        // sets, five periods, the closing box, RepKind and four selections this makes 800
        // comparisons.
        for (const char* heading : {"1", "3", "1001", "10010001", "10010002"})
            for (int set : {1, 2})
                for (const QStringList& p : periods)
                    for (int close : {1, 0})
                        for (int kind : {0, 1})
                            for (const char* nums : {"NULL", "'{101,103,105}'", "'{201}'", "'{}'"}) {
                                // The second set lives in tables of the same name with a 2 at the
                                // end, so the suffix turns dbo.Sanad and dbo.HeadS into dbo.Sanad2
                                // and dbo.HeadS2.
                                const QString two = set == 2 ? QStringLiteral("2") : QString();
                                // Recomputes each child of the heading from the lines whose code
                                // starts with its own. Vouchers dated before the start go to the
                                // opening pair, later ones to the period pair, and "< end + 1"
                                // takes in the whole last day. With the box off, a closing voucher
                                // drops out of the period pair only, and only in set 1; one dated
                                // before the start still counts as opening. NULL selects every
                                // voucher, an empty array none. RepKind 1 keeps the rows whose
                                // total debit and credit differ.
                                const QString want = text(QStringLiteral(
                                    "SELECT coalesce(string_agg(a.Acc_Code || ' ' || t.gd || '/' || t.gc || ' ' || t.dd || '/' || t.dc, '; ' "
                                    "  ORDER BY a.Acc_Code), '') FROM dbo.Accounting_Code a CROSS JOIN LATERAL ("
                                    "  SELECT coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date < '%2'), 0)::dbo.money4 AS gd, "
                                    "         coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date < '%2'), 0)::dbo.money4 AS gc, "
                                    "         coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date >= '%2'), 0)::dbo.money4 AS dd, "
                                    "         coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date >= '%2'), 0)::dbo.money4 AS dc "
                                    "  FROM dbo.Sanad%7 s JOIN dbo.HeadS%7 h ON h.A_Num = s.Num "
                                    "  WHERE s.Acc_Code LIKE a.Acc_Code || '%' AND h.User_Date < '%3'::date + 1 "
                                    "    AND (%6::integer[] IS NULL OR h.A_Num = ANY (%6::integer[])) "
                                    "    AND (%4 = 1 OR h.User_Date < '%2' OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v "
                                    "         WHERE %8 = 1 AND v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc'))) t "
                                    "WHERE a.P_Code = '%1' AND (%5 <> 1 OR t.gd + t.dd <> t.gc + t.dc)")
                                                              .arg(QLatin1String(heading), p[0], p[1])
                                                              .arg(close)
                                                              .arg(kind)
                                                              .arg(QLatin1String(nums), two)
                                                              .arg(set));
                                // The placeholders are numbered in the order of the arg calls, not
                                // of the parameters: the procedure takes heading, start, end,
                                // RepKind (%5), set (%7), closing box (%4) and selection (%6). A
                                // new argument has to keep both orders in step.
                                const QString got = text(QStringLiteral(
                                    "SELECT coalesce(string_agg(Acc_Code || ' ' || G_Bedeh || '/' || G_Bestan || ' ' || D_Bedeh || '/' "
                                    "  || D_Bestan, '; ' ORDER BY Acc_Code), '') "
                                    "FROM dbo.usp_TarazDovre('%1', '%2', '%3', %5, %7, %4, %6)")
                                                             .arg(QLatin1String(heading), p[0], p[1])
                                                             .arg(close)
                                                             .arg(kind)
                                                             .arg(QLatin1String(nums))
                                                             .arg(set));
                                QVERIFY2(got == want, qPrintable(QStringLiteral("%1 set %2 %3..%4 close %5 kind %6 nums %7: %8 <> %9")
                                                                     .arg(QLatin1String(heading))
                                                                     .arg(set)
                                                                     .arg(p[0], p[1])
                                                                     .arg(close)
                                                                     .arg(kind)
                                                                     .arg(QLatin1String(nums), got, want)));
                                rows += got.count(u';');
                            }
        // With an empty selection and RepKind 1 both sides are empty strings, which compare equal;
        // this floor shows that enough of the 800 cases had several rows.
        QVERIFY(rows > 100);
        // An empty heading gives nothing.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_TarazDovre('', '2026-03-21', '2027-03-20')")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
    }

    // Many headings in one call: the rows of the one-heading calls of its headings, in the
    // order given (each heading once, empty codes skipped), for every case; none at all
    // gives nothing.
    void headingsInOneCall()
    {
        // The second array is worked out by hand from the first and fed to the one-heading
        // procedure, so the rule for duplicates and blanks is stated here and not computed.
        struct Case {
            const char* given;    // the array handed over
            const char* alone;    // its headings, each once, in order
        };
        // In the first case the empty code and the second 10010002 fall away, and the first
        // 10010002 keeps its place ahead of 1001 and 1, so the order is neither sorted nor by
        // level. In the last case "0" stands in both arrays: it is a heading like the others, not
        // an empty code.
        const Case cases[] = {{"{10010002,\"\",1001,10010002,1}", "{10010002,1001,1}"},
                              {"{3,10010001}", "{3,10010001}"},
                              {"{1001,10010001,0}", "{1001,10010001,0}"}};
        int rows = 0;
        for (const Case& c : cases)
            for (int set : {1, 2})
                for (const char* p : {"'2026-03-21', '2027-03-20'", "'2026-04-30', '2026-06-15'"})
                    for (int close : {1, 0})
                        for (int kind : {0, 1})
                            for (const char* nums : {"NULL", "'{101,103,105}'", "'{}'"}) {
                                // Both procedures take the same tail of arguments (start, end,
                                // RepKind, set, closing box, selection), so one string serves both
                                // calls and the two sides cannot drift apart.
                                const QString args = QStringLiteral("%1, %2, %3, %4, %5").arg(QLatin1String(p)).arg(kind).arg(set).arg(close).arg(QLatin1String(nums));
                                // Sorted by the heading's place in the array and then by the place
                                // of the row in that call's output. The row order of the
                                // one-heading procedure is thus part of the expectation, and so is
                                // AccName, which the first test leaves out. Where there are no
                                // rows string_agg gives NULL on both sides, and these compare
                                // equal.
                                const QString want = text(QStringLiteral(
                                    "SELECT string_agg(t.Acc_Code || ' ' || t.AccName || ' ' || t.G_Bedeh || '/' || t.G_Bestan || ' ' "
                                    "  || t.D_Bedeh || '/' || t.D_Bestan, '; ' ORDER BY h.n, t.ordinality) "
                                    "FROM unnest('%1'::text[]) WITH ORDINALITY AS h(code, n) "
                                    "CROSS JOIN LATERAL dbo.usp_TarazDovre(h.code, %2) WITH ORDINALITY AS t")
                                                              .arg(QLatin1String(c.alone), args));
                                // Ordered by ordinality alone, the order in which the procedure
                                // returns its rows. Sorting by code here would hide a wrong
                                // sequence of headings.
                                const QString got = text(QStringLiteral(
                                    "SELECT string_agg(t.Acc_Code || ' ' || t.AccName || ' ' || t.G_Bedeh || '/' || t.G_Bestan || ' ' "
                                    "  || t.D_Bedeh || '/' || t.D_Bestan, '; ' ORDER BY t.ordinality) "
                                    "FROM dbo.usp_TarazDovreHeadings('%1', %2) WITH ORDINALITY AS t")
                                                             .arg(QLatin1String(c.given), args));
                                QVERIFY2(got == want, qPrintable(QStringLiteral("%1 %2: %3 <> %4").arg(QLatin1String(c.given), args, got, want)));
                                rows += got.count(u';');
                            }
        // The sum runs over 144 calls, 48 of them with an empty selection.
        QVERIFY(rows > 500);
        // An empty array, an array of an empty and a blank code, no array, and an array holding
        // only NULL. The calls pass three arguments, so they also rely on the defaults of the
        // remaining four.
        for (const char* none : {"'{}'", "'{\"\", \" \"}'", "NULL", "'{NULL}'"})
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_TarazDovreHeadings(%1, '2026-03-21', '2027-03-20')")
                              .arg(QLatin1String(none))),
                     QStringLiteral("0"));
    }

    // Many headings over a wide chart (most detail accounts asked: summed by code length)
    // against a recomputation from the lines, headings of two levels at once, each case.
    void headingsOverAWideChart()
    {
        // Adds many accounts to the shared database for this slot alone; the matching drop stands
        // at its end.
        co().ExecSQL(TarazWideChartSql());
        int rows = 0;
        for (int set : {1, 2})
            for (const char* p : {"'2026-03-21', '2027-03-20'", "'2026-04-30', '2026-06-15'"})
                for (int close : {1, 0})
                    for (int kind : {0, 1})
                        for (const char* nums : {"NULL", "'{105,106}'", "'{203}'"}) {
                            // The literal carries its own quotes, so the queries write %1 bare.
                            // The order is deliberate in effect: 10010003 comes before 1001, whose
                            // code it extends, so lines below 10010003 count under its own
                            // children and again in the rows of 1001.
                            const QString heads = QStringLiteral("'{10010003,1001,3001}'");
                            // The same recomputation as in the one-heading test, for several
                            // parents at once: array_position puts the rows in the order of the
                            // headings, then by code. The period comes in as a one-row VALUES list
                            // f(f, t), and its dates need a cast there, since bare literals would
                            // be text. The replace below makes '2026-03-21', '2027-03-20' into
                            // '2026-03-21'::timestamp, '2027-03-20'::timestamp.
                            const QString want = text(QStringLiteral(
                                "SELECT string_agg(a.Acc_Code || ' ' || t.gd || '/' || t.gc || ' ' || t.dd || '/' || t.dc, '; ' "
                                "  ORDER BY array_position(%1::text[], a.P_Code::text), a.Acc_Code) "
                                "FROM dbo.Accounting_Code a CROSS JOIN LATERAL ("
                                "  SELECT coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date < f.f), 0)::dbo.money4 AS gd, "
                                "         coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date < f.f), 0)::dbo.money4 AS gc, "
                                "         coalesce(sum(s.BEDEH) FILTER (WHERE h.User_Date >= f.f), 0)::dbo.money4 AS dd, "
                                "         coalesce(sum(s.BESTAN) FILTER (WHERE h.User_Date >= f.f), 0)::dbo.money4 AS dc "
                                "  FROM (VALUES (%2)) AS f(f, t), dbo.Sanad%6 s JOIN dbo.HeadS%6 h ON h.A_Num = s.Num "
                                "  WHERE s.Acc_Code LIKE a.Acc_Code || '%' AND h.User_Date < f.t::date + 1 "
                                "    AND (%5::integer[] IS NULL OR h.A_Num = ANY (%5::integer[])) "
                                "    AND (%3 = 1 OR h.User_Date < f.f OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v "
                                "         WHERE %7 = 1 AND v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc'))) t "
                                "WHERE a.P_Code = ANY (%1::text[]) AND (%4 <> 1 OR t.gd + t.dd <> t.gc + t.dc)")
                                                      .arg(heads, QString::fromLatin1(p).replace(QStringLiteral("', '"), QStringLiteral("'::timestamp, '")) + QStringLiteral("::timestamp"))
                                                      .arg(close)
                                                      .arg(kind)
                                                      .arg(QLatin1String(nums), set == 2 ? QStringLiteral("2") : QString())
                                                      .arg(set));
                            // Here the placeholders follow the parameters one for one, with
                            // RepKind and the set ahead of the closing box; the query above
                            // numbers the box before RepKind, so the two arg chains differ.
                            const QString got = text(QStringLiteral(
                                "SELECT string_agg(t.Acc_Code || ' ' || t.G_Bedeh || '/' || t.G_Bestan || ' ' || t.D_Bedeh || '/' "
                                "  || t.D_Bestan, '; ' ORDER BY t.ordinality) "
                                "FROM dbo.usp_TarazDovreHeadings(%1, %2, %3, %4, %5, %6) WITH ORDINALITY AS t")
                                                     .arg(heads, QLatin1String(p))
                                                     .arg(kind)
                                                     .arg(set)
                                                     .arg(close)
                                                     .arg(QLatin1String(nums)));
                            // The message names the case only, without the two texts, which can
                            // run to hundreds of rows here.
                            QVERIFY2(got == want, qPrintable(QStringLiteral("set %1 %2 close %3 kind %4 nums %5")
                                                                 .arg(set)
                                                                 .arg(QLatin1String(p))
                                                                 .arg(close)
                                                                 .arg(kind)
                                                                 .arg(QLatin1String(nums))));
                            rows += got.count(u';');
                        }
        // There are 48 calls, so this floor means more than 200 rows a call on average, which the
        // small fixture could not give.
        QVERIFY(rows > 10000);
        // Dropped before the totals are checked, so that the check and the screen slots after it
        // meet the small fixture alone.
        co().ExecSQL(TarazWideChartDropSql());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
    }

    // The subsidiary-detail window through its picker chain: the rows with their closing
    // remainders, RepKind, the name filter and its footer; the voucher picker.
    void screenAndSelection()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        // Declared after the dispatcher and the area, and so destroyed before them; the window
        // never holds a pointer to a dispatcher that is gone.
        TFRepTarazDovree_MT f;
        f.Dispatcher = &d;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("تراز دوره اي معين - تفصيل"));
        QVERIFY(f.P_Code->isVisible());
        // The window opens on its picker with the top panel disabled, and the panel comes to life
        // only once a period has been confirmed.
        QVERIFY(!f.TopPanel->isEnabled());
        // One pick for each level, from the top down; each code extends the one before. The last
        // pick brings up the period panel that the helper expects.
        TarazPick(f, QStringLiteral("1"));
        TarazPick(f, QStringLiteral("1001"));
        TarazPick(f, QStringLiteral("10010001"));
        QCOMPARE(f.SelectedMoein, QStringLiteral("10010001"));
        // The start is the second month, so the first month's voucher shows as opening.
        period(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/12/29"));
        QVERIFY(f.TopPanel->isEnabled());
        // The last pair is the net of the first two on one side: 1000 opening debit less 1000
        // period credit leaves 0/0, and 0 + 200 leaves 200/0.
        QCOMPARE(rowsOf(f), (QStringList{"1001000100001:1000/0 0/1000 0/0", "1001000100002:0/0 200/0 200/0"}));
        // Without the closing voucher; only the rows with a remainder.
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        f.RG_Kind->SetItemIndex(1);
        QTest::keyClick(&f, Qt::Key_F5);
        // Without the closing voucher the period credit falls from 1000 to 50, so that voucher
        // carried 950, and the remainder is 1000 - 50 = 950. Both rows have a remainder, so
        // RepKind 1 keeps both.
        QCOMPARE(rowsOf(f), (QStringList{"1001000100001:1000/0 0/50 950/0", "1001000100002:0/0 200/0 200/0"}));
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
        // With the closing voucher back the first account nets to zero, and RepKind 1 drops it.
        QCOMPARE(rowsOf(f), (QStringList{"1001000100002:0/0 200/0 200/0"}));
        // Set back before the filter is applied, so that the two rows found after clearing the
        // filter include the account with no remainder.
        f.RG_Kind->SetItemIndex(0);

        // The name filter narrows the rows and the footer.
        QTest::keyClick(&f, Qt::Key_F6);
        f.ED_Desc->setText(QStringLiteral("فرعي"));   // the comparison form: ی = ي
        QTest::mouseClick(f.BtnPeriodOk, Qt::LeftButton);
        QCOMPARE(rowsOf(f), (QStringList{"1001000100002:0/0 200/0 200/0"}));
        QCOMPARE(db::ValueConv::AsCurrency(f.cxGrid1->SummaryValue(QStringLiteral("D_Bedeh"))), Currency::FromDouble(200));
        QTest::mouseClick(f.BtnClearFilter, Qt::LeftButton);
        QCOMPARE(f.Result.ViewRowCount(), 2);

        // The selected vouchers: the box unticked and disabled, the picker of the set's own
        // headers in the period; none ticked is refused.
        f.RG_Sanad->Button(1)->click();
        QVERIFY(f.S_Panel->isVisible());
        QVERIFY(!f.chkWithCloseSanad->isChecked() && !f.chkWithCloseSanad->isEnabled());
        // The period still starts in the second month, so voucher 101 is not offered although its
        // amount appears as opening.
        QCOMPARE(f.S_Panel->List.RecordCount(), 4);   // 102 … 105
        QCOMPARE(f.S_Panel->List.FieldByName(u"M_Num").AsInteger(), 105);
        // Answers are queued ahead of the click that raises the message, because a modal box would
        // otherwise hold the test.
        script.Answer(mrOk);
        QTest::mouseClick(f.S_Panel->BtnOk, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgNoVoucherTicked);
        QVERIFY(f.S_Panel->isVisible());
        TarazTick(*f.S_Panel, 103);
        TarazTick(*f.S_Panel, 105);
        QTest::mouseClick(f.S_Panel->BtnOk, Qt::LeftButton);
        QVERIFY(!f.S_Panel->isVisible());
        // The comparison includes the order: 105 stands before 103, though 103 was ticked first.
        QCOMPARE(f.MSTableData1, TVoucherSelection(QList<qint64>{105, 103}));
        // (the closing voucher 105 is ticked, but the box is off in this mode: only 103 counts)
        QCOMPARE(rowsOf(f), (QStringList{"1001000100001:0/0 0/50 0/50", "1001000100002:0/0 0/0 0/0"}));
        // Another trial balance window opened: this one keeps its own selection.
        {
            // The second window starts with no selection, and F5 in the first has to give the same
            // rows as before while the other is still open.
            TFRepTarazDovree_GK other;
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            QVERIFY(!other.MSTableData1);
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(rowsOf(f), (QStringList{"1001000100001:0/0 0/50 0/50", "1001000100002:0/0 0/0 0/0"}));
        }
        // Back to every voucher: the box enabled without its tick.
        f.RG_Sanad->Button(0)->click();
        QVERIFY(f.chkWithCloseSanad->isEnabled() && !f.chkWithCloseSanad->isChecked());
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);

        // The second set lists its own headers.
        TFRepTarazDovree_MT s2;
        // Set before the window is shown, so that the picker, the rows and the voucher list all
        // work on the second set.
        s2.Sanad_Kind = 2;
        s2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s2));
        TarazPick(s2, QStringLiteral("1"));
        TarazPick(s2, QStringLiteral("1001"));
        TarazPick(s2, QStringLiteral("10010001"));
        period(s2, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        QCOMPARE(rowsOf(s2), (QStringList{"1001000100001:0/0 40/0 40/0", "1001000100002:0/0 5/0 5/0"}));
        s2.RG_Sanad->Button(1)->click();
        QCOMPARE(s2.S_Panel->List.RecordCount(), 2);
        TarazTick(*s2.S_Panel, 202);
        QTest::mouseClick(s2.S_Panel->BtnOk, Qt::LeftButton);
        // Voucher 202 accounts for the 5 of the second account; the 40 of the first came from the
        // other header and disappears with it.
        QCOMPARE(rowsOf(s2), (QStringList{"1001000100001:0/0 0/0 0/0", "1001000100002:0/0 5/0 5/0"}));

        // Esc: panels first, then the window.
        QTest::keyClick(&s2, Qt::Key_F6);
        QTest::keyClick(&s2, Qt::Key_Escape);
        QVERIFY(!s2.PSearchOption->isVisible());
        QTest::keyClick(&s2, Qt::Key_Escape);
        QVERIFY(!s2.isVisible());
        // F5 with the labels empty: the date message and the period panel.
        TFRepTarazDovree_KM k;
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        // Queued here but meant for F5 further down; Esc and the back button raise no message that
        // would use it up.
        script.Answer(mrOk);
        QTest::keyClick(&k, Qt::Key_Escape);   // the picker's back: the period panel in front
        QVERIFY(k.PSearchOption->isVisible());
        // Going back leaves the period unconfirmed and the date labels empty, which is the state
        // F5 has to refuse.
        QTest::mouseClick(k.BtnPeriodBack, Qt::LeftButton);
        QTest::keyClick(&k, Qt::Key_F5);
        QCOMPARE(script.LastText(), kMsgTarazBadFromLabel);
        QVERIFY(k.PSearchOption->isVisible());
    }

    // Enter opens the next level pre-positioned (only to the front when open), "+" the
    // row's ledger in this window's set and period; the rights of the opener's set.
    void drillDowns()
    {
        // Each flag changed below is held first. The first-set flags for these windows read Dovree
        // and the second-set ones Doree, so a flag has to be looked up by its exact name.
        qxtest::Kept<bool> km(UserAccess.FR_TarazDovree_KM), km2(UserAccess.FR_TarazDoree_KM2), mt(UserAccess.FR_TarazDovree_MT),
            koll(UserAccess.FR_Koll), koll2(UserAccess.FR_Kol2);
        // Set 1 is granted and set 2 refused for the same targets, so each outcome below shows
        // which set's right was asked for.
        UserAccess.FR_TarazDovree_KM = UserAccess.FR_TarazDovree_MT = UserAccess.FR_Koll = true;
        UserAccess.FR_TarazDoree_KM2 = UserAccess.FR_Kol2 = false;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        TFRepTarazDovree_GK g;
        g.Dispatcher = &d;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        TarazPick(g, QStringLiteral("1"));
        period(g, QStringLiteral("1405/01/01"), QStringLiteral("1405/06/31"));
        // The remainder is 1500 - 250 = 1250. The half year ends before the closing voucher, so it
        // plays no part in these figures.
        QVERIFY2(rowsOf(g).contains(QStringLiteral("1001:0/0 1500/250 1250/0")), qPrintable(rowsOf(g).join(u',')));
        QVERIFY(g.Result.Locate(u"Acc_Code", QStringLiteral("1001")));
        // Locate moves the current record of the table; the grid takes it over here, before the
        // key is sent to it.
        g.cxGrid1->SyncSelection();
        QTest::keyClick(g.cxGrid1, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList());
        // The opener is a window of its own outside the area, so the one found is the window that
        // Enter opened.
        QCOMPARE(area.subWindowList().size(), 1);
        auto* k = qobject_cast<TFRepTarazDovree_KM*>(area.subWindowList().first()->widget());
        QVERIFY(k);
        QCOMPARE(k->Sanad_Kind, 1);
        QCOMPARE(k->SelectedGroup + u'|' + k->SelectedKoll, QStringLiteral("1|1001"));
        QCOMPARE(k->LB_AzDate->text() + u'|' + k->LB_TaDate->text(), QStringLiteral("1405/01/01|1405/06/31"));
        QVERIFY(!k->P_Code->isVisible() && !k->PSearchOption->isVisible());
        // The two subsidiaries add up to the row that was opened: 1200 + 300 = 1500 debit, 50 +
        // 200 = 250 credit, and remainders of 1150 + 100 = 1250.
        QVERIFY2(rowsOf(*k).contains(QStringLiteral("10010001:0/0 1200/50 1150/0"))
                     && rowsOf(*k).contains(QStringLiteral("10010002:0/0 300/200 100/0")),
                 qPrintable(rowsOf(*k).join(u',')));
        // Open already: to the front with the message; it keeps its account.
        script.Answer(mrOk);
        QTest::keyClick(g.cxGrid1, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgTarazJariOneAtATime);
        QCOMPARE(area.subWindowList().size(), 1);
        // KM → MT pre-positioned on the row's subsidiary.
        k->Dispatcher = &d;
        QVERIFY(k->Result.Locate(u"Acc_Code", QStringLiteral("10010002")));
        QTest::keyClick(k->cxGrid1, Qt::Key_Return);
        QTRY_COMPARE(area.findChildren<TFRepTarazDovree_MT*>().size(), 1);
        auto* m = area.findChildren<TFRepTarazDovree_MT*>().first();
        QCOMPARE(m->SelectedMoein, QStringLiteral("10010002"));
        // This subsidiary has a single detail account, whose figures equal the 10010002 row one
        // level up.
        QCOMPARE(rowsOf(*m), (QStringList{"1001000200001:0/0 300/200 100/0"}));
        // "+": the general ledger of the row, in this window's set and period.
        QVERIFY(g.Result.Locate(u"Acc_Code", QStringLiteral("1001")));
        QTest::keyClick(g.cxGrid1, Qt::Key_Plus);
        QTRY_COMPARE(area.findChildren<TFRepKoll*>().size(), 1);
        auto* l = area.findChildren<TFRepKoll*>().first();
        QCOMPARE(l->AccountCode(), QStringLiteral("1001"));
        QCOMPARE(l->AzLb->text() + u'|' + l->TaLb->text() + u'|' + QString::number(l->Sanad_Kind),
                 QStringLiteral("1405/01/01|1405/06/31|1"));
        // Both windows must be gone before the second-set part: one still open would be counted by
        // the final checks, and an open KM window would answer Enter with the one-at-a-time
        // message in place of the refusal.
        delete ScreenFrame(l);
        delete ScreenFrame(k);
        // The second set: the target's and the ledger's second-set rights.
        g.Sanad_Kind = 2;
        QTest::keyClick(&g, Qt::Key_F5);
        QVERIFY(g.Result.Locate(u"Acc_Code", QStringLiteral("1001")));
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(g.cxGrid1, Qt::Key_Return);
        QTest::keyClick(g.cxGrid1, Qt::Key_Plus);
        // One refusal for Enter and one for "+", although the same targets opened under set 1 a
        // moment ago.
        QCOMPARE(script.Texts(), (QStringList{kScreenRefusal, kScreenRefusal}));
        QCOMPARE(area.findChildren<TFRepTarazDovree_KM*>().size(), 0);
        QCOMPARE(area.findChildren<TFRepKoll*>().size(), 0);
    }

    // The six main-window actions: the right, the voucher set, one window at a time.
    void mainWindowActions()
    {
        qxtest::Kept<bool> gk(UserAccess.FR_TarazDovree_GK), mt(UserAccess.FR_TarazDovree_MT), mt2(UserAccess.FR_TarazDoree_MT2);
        UserAccess.FR_TarazDovree_GK = UserAccess.FR_TarazDovree_MT = true;
        UserAccess.FR_TarazDoree_MT2 = false;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        // Looks the action up by name and runs it as the main window would. An unknown name runs
        // nothing, so a misspelt one shows only in the checks that follow.
        auto run = [&](const char* name) {
            for (const TMainActionRow& row : MainActionRows())
                if (QLatin1String(row.name) == QLatin1String(name))
                    d.Run(MainActionDef(row));
        };
        script.Answer(mrOk);
        run("TarazDoreeMT_Grade2");
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        UserAccess.FR_TarazDoree_MT2 = true;
        run("TarazDoreeMT_Grade2");
        run("Rep_TarazDovree_GK");
        // Two different trial balances may be open together; the limit is one window of each kind.
        QCOMPARE(area.subWindowList().size(), 2);
        QCOMPARE(area.findChildren<TFRepTarazDovree_MT*>().first()->Sanad_Kind, 2);
        QCOMPARE(area.findChildren<TFRepTarazDovree_GK*>().first()->Sanad_Kind, 1);
        script.Clear();
        script.Answer(mrOk);
        // The first-set window is refused because the second-set one is open: both are the same
        // class, and its right is granted, so the message can only be the one-at-a-time text.
        run("Rep_TarazDovree_MT");
        QCOMPARE(script.Texts(), QStringList{OneAtATimeText(TMsg::R10)});
        QCOMPARE(area.subWindowList().size(), 2);
    }

    // Print: the template "RepTaraz_D" with the band bound to "FrxTaraz", the filtered rows
    // and the ten variables, rendered to PDF; nothing to print; the export's name; the
    // saved layout.
    void printExportLayout()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        // The templates are read from the RepSource folder beside the test program; the held path
        // comes back at the end of the slot.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        // A modal preview is a dialog the script can catch, and it keeps the print call from
        // returning until the script has closed it.
        r.PreviewSettings().modal = true;
        // The template is loaded and checked on its own first, so a fault in it is reported with
        // its own text and not as a failed print.
        QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QStringLiteral("RepTaraz_D.fr3")), qPrintable(r.LastError()));
        QVERIFY2(r.Check().isEmpty(), qPrintable(r.Check().join(u'|')));
        TFRepTarazDovree_KM f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        TarazPick(f, QStringLiteral("1"));
        TarazPick(f, QStringLiteral("1001"));
        // Typed before the period is confirmed, so that one click applies both the dates and the
        // filter, and a single subsidiary remains.
        f.ED_Desc->setText(QStringLiteral("صندوق"));
        period(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        QCOMPARE(f.Result.ViewRowCount(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("taraz.pdf"));
        QStringList texts;
        // Runs while the preview is open: it gathers the texts of the prepared pages, writes the
        // PDF and closes the dialog. The texts are compared after the print call has returned.
        script.Do([&](QDialog& dlg) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            QVERIFY(r.ExportPdf(pdf));
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepTaraz_D"));
        const QString joined = texts.join(u'|');
        // The filtered-out subsidiary must be absent from the paper too, which shows that printing
        // goes by the view and not by all loaded rows.
        QVERIFY2(joined.contains(QStringLiteral("10010001")) && !joined.contains(QStringLiteral("10010002"))
                     && joined.contains(QStringLiteral("1405/01/01")),
                 qPrintable(joined));
        // Taken from the filtered row: the detail accounts seen earlier give 1000 + 200 = 1200
        // debit, and against 1000 credit, closing voucher included, a remainder of 200.
        QCOMPARE(r.Variable(QStringLiteral("BedKol")).toString(), Currency::FromDouble(1200).ToString());
        QCOMPARE(r.Variable(QStringLiteral("SBed")).toString(), Currency::FromDouble(200).ToString());
        // The account is the heading picked, not the row printed. AzDate holds the Gregorian date,
        // 2026/03/21 for 1405/01/01, while FTaDate holds the Jalali text.
        QCOMPARE(r.Variable(QStringLiteral("AccCode")).toString(), QStringLiteral("1001"));
        QCOMPARE(r.Variable(QStringLiteral("AzDate")).toString(), QStringLiteral("2026/03/21"));
        QCOMPARE(r.Variable(QStringLiteral("FTaDate")).toString(), QStringLiteral("1405/12/29"));
        QVERIFY(QFile(pdf).size() > 1000);
        // The blank at the end belongs to the name and is compared with it.
        QCOMPARE(f.cxGrid1->ExportName(), QStringLiteral("گزارش تراز دوره اي "));
        // Nothing to print.
        QTest::keyClick(&f, Qt::Key_F6);
        // A filter that matches no name empties the view though rows are loaded; printing then
        // gives the message and no preview.
        f.ED_Desc->setText(QStringLiteral("نیست"));
        QTest::mouseClick(f.BtnPeriodOk, Qt::LeftButton);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgTarazNothingToPrint});
        // The layout under the window's name and "cxGrid1".
        f.cxGrid1->SetColumnWidth(QStringLiteral("D_Bedeh"), 151);
        QVERIFY(f.cxGrid1->SaveLayout());
        // A second window made while the first is still open must show the width, so it comes from
        // the saved layout and not from the first grid.
        TFRepTarazDovree_KM again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.cxGrid1->ColumnWidth(QStringLiteral("D_Bedeh")), 151);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QX_TEST_CLASS(TstTarazDovree)
#include "tst_taraz_dovree.moc"
