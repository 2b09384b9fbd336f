// The current trial balances over the fixture year of the trial-balance tests:
// dbo.usp_TarazJari against a recomputation from the lines at each level, both sets, with
// and without the closing vouchers, RepKind 1, every voucher, a selection and none, also
// in the light form of the totals triggers and after the switch back; the screen through
// its picker chain, its totals (of the whole result, whatever the name filter), the voucher
// picker read once with its note and its kept selection, the drill-downs with the rights
// of the opener's set, the main-window actions and print.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFast.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepTarazJari.h"
#include "reports/tests/TarazFixture.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The rows as "code:Bedeh/Bestan M_Bedeh/M_Bestan", as shown.
QStringList jariRows(TFRepTarazJari& f)
{
    QStringList out;
    const db::MemTable& t = f.Result;
    auto num = [&](int r, const char* field) {
        return QString::number(db::ValueConv::AsCurrency(t.ViewValue(r, t.FieldByName(QString::fromLatin1(field)).Index())).ToDouble());
    };
    for (int r = 0; r < t.ViewRowCount(); ++r)
        out << t.ViewValue(r, t.FieldByName(u"Acc_Code").Index()).toString() + u':' + num(r, "Bedeh") + u'/' + num(r, "Bestan")
                   + u' ' + num(r, "M_Bedeh") + u'/' + num(r, "M_Bestan");
    return out;
}

// The lines' debit and credit on each account a and under it, as a recomputation: of the
// vouchers %4 (NULL every one) of the set %6 (tables with the suffix %5), the closing
// vouchers left out unless %2.
const QLatin1String kLineSums(
    "FROM dbo.Accounting_Code a CROSS JOIN LATERAL ("
    "  SELECT coalesce(sum(s.BEDEH), 0)::dbo.money4 AS d, coalesce(sum(s.BESTAN), 0)::dbo.money4 AS c "
    "  FROM dbo.Sanad%5 s JOIN dbo.HeadS%5 h ON h.A_Num = s.Num "
    "  WHERE s.Acc_Code LIKE a.Acc_Code || '%' "
    "    AND (%4::integer[] IS NULL OR h.A_Num = ANY (%4::integer[])) "
    "    AND (%2 OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v "
    "         WHERE %6 = 1 AND v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc'))) t ");

QString totals(TFRepTarazJari& f)
{
    return f.LbSumBedeh->text() + u'/' + f.LbSumBestan->text() + u' ' + f.LbMande->text() + u' ' + f.STash->text();
}

} // namespace

class TstTarazJari : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

    // The procedure against the lines for every case; returns the rows compared.
    int compareWithLines(const QString& when)
    {
        int rows = 0;
        for (const char* heading : {"0", "1", "3", "1001", "10010001", "10010002"})
            for (int set : {1, 2})
                for (const char* close : {"true", "false"})
                    for (int kind : {0, 1})
                        for (const char* nums : {"NULL", "'{101,103,105}'", "'{201}'", "'{}'"}) {
                            const QString two = set == 2 ? QStringLiteral("2") : QString();
                            const QString want = text((QStringLiteral("SELECT coalesce(string_agg(a.Acc_Code || ' ' || t.d || '/' || t.c, "
                                                                      "'; ' ORDER BY a.Acc_Code), '') ")
                                                       + kLineSums + QStringLiteral("WHERE a.P_Code = '%1' AND (%3 <> 1 OR t.d <> t.c)"))
                                                          .arg(QLatin1String(heading), QLatin1String(close))
                                                          .arg(kind)
                                                          .arg(QLatin1String(nums), two)
                                                          .arg(set));
                            const QString got = text(QStringLiteral(
                                "SELECT coalesce(string_agg(Acc_Code || ' ' || Bedeh || '/' || Bestan, '; ' ORDER BY Acc_Code), '') "
                                "FROM dbo.usp_TarazJari('%1', %3, %5, %2, %4)")
                                                         .arg(QLatin1String(heading), QLatin1String(close))
                                                         .arg(kind)
                                                         .arg(QLatin1String(nums))
                                                         .arg(set));
                            if (got != want) {
                                qWarning("%s: %s set %d close %s kind %d nums %s: %s <> %s", qPrintable(when), heading, set, close,
                                         kind, nums, qPrintable(got), qPrintable(want));
                                return -1;
                            }
                            rows += got.isEmpty() ? 0 : got.count(u';') + 1;
                        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("tarazj"));
        RegisterLedgerScreens();
        RegisterTarazJariScreens();
        co().ExecSQL(TarazFixtureSql());
    }

    // Every case against the lines, in the full form, in the light form after a bulk
    // import, and after the switch back; an empty heading gives nothing.
    void procedureEqualsTheLines()
    {
        QVERIFY(compareWithLines(QStringLiteral("full")) > 200);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_TarazJari('')")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_TarazJari(NULL)")), QStringLiteral("0"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = true"));
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (106, 106, '2026-08-03', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES "
            "(106, '1001000100002', false, 70, 0), (106, '3001000100001', true, 0, 70);"
            "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (203, 203, '2026-08-03', false);"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (203, '1001000200001', false, 9, 0);"));
        QVERIFY(compareWithLines(QStringLiteral("light")) > 200);
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = false; SELECT dbo._RebuildLedgerTotals()"));
        QVERIFY(compareWithLines(QStringLiteral("switched back")) > 200);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 106; DELETE FROM dbo.HeadS WHERE A_Num = 106;"
                                    "DELETE FROM dbo.Sanad2 WHERE Num = 203; DELETE FROM dbo.HeadS2 WHERE A_Num = 203;"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
    }

    // A code extending a detail account's (an account under it by code, whatever parent it
    // names) rolls up into it: the detail accounts of its subsidiary are then no leaves,
    // and the whole year of the first set is no longer their own kept totals alone.
    void anAccountUnderADetailAccount()
    {
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, P_Code, Acc_Level) "
            "VALUES ('10010001000011', 'زیر تفصیل', '30010001', 4);"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (108, 108, '2026-08-03', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES "
            "(108, '10010001000011', false, 7, 0), (108, '3001000100001', true, 0, 7);"));
        QVERIFY(compareWithLines(QStringLiteral("an account under a detail account")) > 200);
        QCOMPARE(text(QStringLiteral("SELECT Bedeh FROM dbo.usp_TarazJari('10010001') WHERE Acc_Code = '1001000100001'")),
                 text(QStringLiteral("SELECT (sum(BEDEH) FILTER (WHERE Acc_Code LIKE '1001000100001%'))::dbo.money4 FROM dbo.Sanad")));
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 108; DELETE FROM dbo.HeadS WHERE A_Num = 108;"
                                    "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '10010001000011';"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
    }

    // Many headings in one call: the rows of the one-heading calls of its headings, in the
    // order given (each heading once, empty codes skipped; a heading under another and the
    // groups' parent, whose code ranges hold others'), for every case, also in the light
    // form; none at all gives nothing.
    void headingsInOneCall()
    {
        struct Case {
            const char* given;    // the array handed over
            const char* alone;    // its headings, each once, in order
        };
        const Case cases[] = {{"{10010002,\"\",1001,10010002,1}", "{10010002,1001,1}"},
                              {"{3,10010001}", "{3,10010001}"},
                              {"{1001,10010001,0,3}", "{1001,10010001,0,3}"}};
        const auto compare = [&](const char* when) {
            int rows = 0;
            for (const Case& c : cases)
                for (int set : {1, 2})
                    for (const char* close : {"true", "false"})
                        for (int kind : {0, 1})
                            for (const char* nums : {"NULL", "'{101,103,105}'", "'{}'"}) {
                                const QString args = QStringLiteral("%1, %2, %3, %4").arg(kind).arg(set).arg(QLatin1String(close), QLatin1String(nums));
                                const QString want = text(QStringLiteral(
                                    "SELECT string_agg(t.Acc_Code || ' ' || t.Acc_Name || ' ' || t.Bedeh || '/' || t.Bestan, '; ' "
                                    "  ORDER BY h.n, t.ordinality) "
                                    "FROM unnest('%1'::text[]) WITH ORDINALITY AS h(code, n) "
                                    "CROSS JOIN LATERAL dbo.usp_TarazJari(h.code, %2) WITH ORDINALITY AS t")
                                                              .arg(QLatin1String(c.alone), args));
                                const QString got = text(QStringLiteral(
                                    "SELECT string_agg(t.Acc_Code || ' ' || t.Acc_Name || ' ' || t.Bedeh || '/' || t.Bestan, '; ' "
                                    "  ORDER BY t.ordinality) FROM dbo.usp_TarazJariHeadings('%1', %2) WITH ORDINALITY AS t")
                                                             .arg(QLatin1String(c.given), args));
                                if (got != want) {
                                    qWarning("%s: %s %s: %s <> %s", when, c.given, qPrintable(args), qPrintable(got), qPrintable(want));
                                    return -1;
                                }
                                rows += got.count(u';');
                            }
            return rows;
        };
        const int full = compare("full");
        QVERIFY2(full > 200, qPrintable(QString::number(full)));
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = true"));
        const int light = compare("light");
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = false"));
        QCOMPARE(light, full);
        for (const char* none : {"'{}'", "'{\"\", \" \"}'", "NULL", "'{NULL}'", "'{1001000100001}'"})
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_TarazJariHeadings(%1)").arg(QLatin1String(none))), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
    }

    // Many headings over a wide chart (most detail accounts asked: summed by code length,
    // a selection or the second set; the whole year of set 1 from the kept turnovers,
    // rolled up, or the detail accounts' own as they stand) against a recomputation from
    // the lines: headings of two levels at once, and subsidiaries alone.
    void headingsOverAWideChart()
    {
        co().ExecSQL(TarazWideChartSql());
        int rows = 0;
        for (const char* given : {"'{10010003,1001,3001}'", "'{10010002,10010003,30010001,10010001}'"})
            for (int set : {1, 2})
                for (const char* close : {"true", "false"})
                    for (int kind : {0, 1})
                        for (const char* nums : {"NULL", "'{105,106}'", "'{203}'"}) {
                            const QString heads = QLatin1String(given);
                            const QString want = text((QStringLiteral("SELECT string_agg(a.Acc_Code || ' ' || t.d || '/' || t.c, '; ' "
                                                                      "  ORDER BY array_position(%1::text[], a.P_Code::text), a.Acc_Code) ")
                                                       + kLineSums + QStringLiteral("WHERE a.P_Code = ANY (%1::text[]) AND (%3 <> 1 OR t.d <> t.c)"))
                                                      .arg(heads, QLatin1String(close))
                                                      .arg(kind)
                                                      .arg(QLatin1String(nums), set == 2 ? QStringLiteral("2") : QString())
                                                      .arg(set));
                            const QString got = text(QStringLiteral(
                                "SELECT string_agg(t.Acc_Code || ' ' || t.Bedeh || '/' || t.Bestan, '; ' ORDER BY t.ordinality) "
                                "FROM dbo.usp_TarazJariHeadings(%1, %2, %3, %4, %5) WITH ORDINALITY AS t")
                                                     .arg(heads)
                                                     .arg(kind)
                                                     .arg(set)
                                                     .arg(QLatin1String(close), QLatin1String(nums)));
                            QVERIFY2(got == want, qPrintable(QStringLiteral("%5 set %1 close %2 kind %3 nums %4")
                                                                 .arg(set)
                                                                 .arg(QLatin1String(close))
                                                                 .arg(kind)
                                                                 .arg(QLatin1String(nums))
                                                                 .arg(heads)));
                            rows += got.count(u';');
                        }
        QVERIFY(rows > 5000);
        co().ExecSQL(TarazWideChartDropSql());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")), QStringLiteral("0"));
    }

    // The subsidiary-detail window: its rows, remainders and totals, the closing box, RepKind,
    // the name filter leaving the totals, the voucher picker read once and its selection.
    void screenTotalsAndSelection()
    {
        qxtest::DialogScript script;
        TFRepTarazJari_MT f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("تراز جاري معين - تفصيل"));
        QVERIFY(f.P_Code->isVisible() && !f.PSearchOption->isVisible());
        QVERIFY(f.TopPanel->isEnabled());   // MT leaves the window enabled under the picker
        TarazPick(f, QStringLiteral("1"));
        TarazPick(f, QStringLiteral("1001"));
        TarazPick(f, QStringLiteral("10010001"));
        QVERIFY(!f.P_Code->isVisible());
        QCOMPARE(jariRows(f), (QStringList{"1001000100001:1000/1000 0/0", "1001000100002:200/0 200/0"}));
        QCOMPARE(totals(f), QStringLiteral("1,200/1,000 200 ") + kTarazNatureDebit);
        qxtest::SaveScreenshot(f, QStringLiteral("taraz_jari_mt"));
        // Without the closing voucher; RepKind 1.
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(jariRows(f), (QStringList{"1001000100001:1000/50 950/0", "1001000100002:200/0 200/0"}));
        QCOMPARE(totals(f), QStringLiteral("1,200/50 1,150 ") + kTarazNatureDebit);
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        f.RG_Kind->SetItemIndex(1);
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        QCOMPARE(jariRows(f), (QStringList{"1001000100002:200/0 200/0"}));
        f.RG_Kind->SetItemIndex(0);
        QTest::keyClick(&f, Qt::Key_F5);

        // The name filter: fewer rows, the same totals.
        QTest::keyClick(&f, Qt::Key_F6);
        QVERIFY(f.PSearchOption->isVisible() && f.ED_Desc->hasFocus() && !f.AzEdit->isVisible());
        f.ED_Desc->setText(QStringLiteral("فرعي"));   // ي = ی
        QTest::keyClick(f.ED_Desc, Qt::Key_Return);
        QVERIFY(!f.PSearchOption->isVisible());
        QCOMPARE(jariRows(f), (QStringList{"1001000100002:200/0 200/0"}));
        QCOMPARE(totals(f), QStringLiteral("1,200/1,000 200 ") + kTarazNatureDebit);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.Result.ViewRowCount(), 1);   // a run keeps the filter
        QCOMPARE(totals(f), QStringLiteral("1,200/1,000 200 ") + kTarazNatureDebit);
        QTest::mouseClick(f.BtnClearFilter, Qt::LeftButton);
        QCOMPARE(f.Result.ViewRowCount(), 2);

        // The selected vouchers: the set's headers read once, the focused one's note.
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Note = 'سند افتتاحیه' WHERE A_Num = 105"));
        f.RG_Sanad->Button(1)->click();
        QVERIFY(f.S_Panel->isVisible());
        QVERIFY(!f.chkWithCloseSanad->isChecked() && !f.chkWithCloseSanad->isEnabled());
        QCOMPARE(f.S_Panel->List.RecordCount(), 5);
        QCOMPARE(f.S_Panel->List.FieldByName(u"M_Num").AsInteger(), 105);
        QCOMPARE(f.S_Panel->NoteLabel->text(), QString());   // read before the note was written
        script.Answer(mrOk);
        QTest::mouseClick(f.S_Panel->BtnOk, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgNoVoucherTicked);
        TarazTick(*f.S_Panel, 103);
        TarazTick(*f.S_Panel, 105);
        qxtest::SaveScreenshot(f, QStringLiteral("taraz_jari_vouchers"));
        QTest::mouseClick(f.S_Panel->BtnOk, Qt::LeftButton);
        QVERIFY(!f.S_Panel->isVisible());
        QCOMPARE(f.MSTableData1, TVoucherSelection(QList<qint64>{105, 103}));
        // 105 is the closing voucher: with a selection the closing vouchers stay out.
        QCOMPARE(jariRows(f), (QStringList{"1001000100001:0/50 0/50", "1001000100002:0/0 0/0"}));
        QCOMPARE(totals(f), QStringLiteral("0/50 50 ") + kTarazNatureCredit);
        {
            TFRepTarazJari_KM other;
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            QVERIFY(!other.MSTableData1);
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(jariRows(f), (QStringList{"1001000100001:0/50 0/50", "1001000100002:0/0 0/0"}));
        }
        // MT: removing the name filter goes back to every voucher.
        QTest::mouseClick(f.BtnClearFilter, Qt::LeftButton);
        QCOMPARE(f.RG_Sanad->ItemIndex(), 0);
        QVERIFY(f.chkWithCloseSanad->isEnabled());

        // The second set's own headers; equal totals give no nature.
        TFRepTarazJari_KM s2;
        s2.Sanad_Kind = 2;
        s2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s2));
        QVERIFY(!s2.TopPanel->isEnabled());
        TarazPick(s2, QStringLiteral("1"));
        TarazPick(s2, QStringLiteral("1001"));
        QCOMPARE(jariRows(s2), (QStringList{"10010001:45/0 45/0", "10010002:0/5 0/5", "10010003:0/0 0/0"}));
        QCOMPARE(totals(s2), QStringLiteral("45/5 40 ") + kTarazNatureDebit);
        QCOMPARE(s2.S_Panel->List.RecordCount(), 2);
        TFRepTarazJari_GK g2;
        g2.Sanad_Kind = 2;
        g2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g2));
        TarazPick(g2, QStringLiteral("3"));
        QCOMPARE(totals(g2), QStringLiteral("0/40 40 ") + kTarazNatureCredit);
        f.RG_Kind->SetItemIndex(0);

        // An empty list: the level's message and the same list again.
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10010009', 'بی تفصیل')"));
        TFRepTarazJari_MT m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        TarazPick(m, QStringLiteral("1"));
        TarazPick(m, QStringLiteral("1001"));
        TarazPick(m, QStringLiteral("10010009"));
        QCOMPARE(m.SelectedMoein, QStringLiteral("10010009"));
        QCOMPARE(jariRows(m), QStringList());
        QCOMPARE(totals(m), QStringLiteral("0/0 0 "));
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '10010009'"));
        script.Clear();
        script.Answer(mrOk);
        m.OpenPicker(3);
        m.SEdit3->setText(QStringLiteral("99"));
        QTest::keyClick(m.DbGrid1, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("کد مــــــــــــــــــعين داراي تفصيل نمي باشد. کد ديگري انتخاب کنيد")});
        QVERIFY(m.P_Code->isVisible());

        // Esc: the row filter, then the window.
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(!m.P_Code->isVisible());
        QTest::keyClick(&m, Qt::Key_F6);
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(!m.PSearchOption->isVisible() && m.isVisible());
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(!m.isVisible());
    }

    // Enter opens the next level pre-positioned with this window's set, "+" the row's
    // ledger on its default period; the rights of the opener's set.
    void drillDowns()
    {
        qxtest::Kept<bool> km(UserAccess.FR_TarazJari_KM), km2(UserAccess.FR_TarazJari_KM2), mt(UserAccess.FR_TarazJari_MT),
            moein(UserAccess.FR_Moein), koll2(UserAccess.FR_Kol2);
        UserAccess.FR_TarazJari_KM = UserAccess.FR_TarazJari_MT = UserAccess.FR_Moein = true;
        UserAccess.FR_TarazJari_KM2 = UserAccess.FR_Kol2 = false;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        TFRepTarazJari_GK g;
        g.Dispatcher = &d;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        TarazPick(g, QStringLiteral("1"));
        QVERIFY2(jariRows(g).contains(QStringLiteral("1001:1500/1200 300/0")), qPrintable(jariRows(g).join(u',')));
        QVERIFY(g.Result.Locate(u"Acc_Code", QStringLiteral("1001")));
        QTest::mouseClick(g.cxHeader1->findChild<QPushButton*>(QStringLiteral("cxHeader1Section1")), Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(area.subWindowList().size(), 1);
        auto* k = qobject_cast<TFRepTarazJari_KM*>(area.subWindowList().first()->widget());
        QVERIFY(k);
        QCOMPARE(k->SelectedGroup + u'|' + k->SelectedKoll, QStringLiteral("1|1001"));
        QVERIFY(!k->P_Code->isVisible());
        QCOMPARE(jariRows(*k), (QStringList{"10010001:1200/1000 200/0", "10010002:300/200 100/0", "10010003:0/0 0/0"}));
        QCOMPARE(k->S_Panel->List.RecordCount(), 5);
        script.Answer(mrOk);
        QTest::keyClick(g.cxGrid1, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgTarazJariOneAtATime);
        QCOMPARE(area.subWindowList().size(), 1);
        // KM → MT pre-positioned; KM's "+" opens the subsidiary ledger.
        k->Dispatcher = &d;
        QVERIFY(k->Result.Locate(u"Acc_Code", QStringLiteral("10010002")));
        QTest::keyClick(k->cxGrid1, Qt::Key_Return);
        QTRY_COMPARE(area.findChildren<TFRepTarazJari_MT*>().size(), 1);
        QCOMPARE(jariRows(*area.findChildren<TFRepTarazJari_MT*>().first()), (QStringList{"1001000200001:300/200 100/0"}));
        QTest::keyClick(k->cxGrid1, Qt::Key_Plus);
        QTRY_COMPARE(area.findChildren<TFRepMoein*>().size(), 1);
        auto* l = area.findChildren<TFRepMoein*>().first();
        QCOMPARE(l->AccountCode(), QStringLiteral("10010002"));
        QVERIFY(!l->AzEdit->text().trimmed().isEmpty());   // its own default period
        // The second set: the target's and the ledger's second-set rights.
        delete ScreenFrame(k);
        g.Sanad_Kind = 2;
        QTest::keyClick(&g, Qt::Key_F5);
        QVERIFY(g.Result.Locate(u"Acc_Code", QStringLiteral("1001")));
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(g.cxGrid1, Qt::Key_Return);
        QTest::keyClick(g.cxGrid1, Qt::Key_Plus);
        QCOMPARE(script.Texts(), (QStringList{kScreenRefusal, kScreenRefusal}));
        QCOMPARE(area.findChildren<TFRepTarazJari_KM*>().size(), 0);
    }

    // The six main-window actions: the right, the voucher set, one window at a time.
    void mainWindowActions()
    {
        qxtest::Kept<bool> gk(UserAccess.FR_TarazJari_GK), mt(UserAccess.FR_TarazJari_MT), mt2(UserAccess.FR_TarazJari_MT2),
            km2(UserAccess.FR_TarazJari_KM2);
        UserAccess.FR_TarazJari_GK = UserAccess.FR_TarazJari_MT = UserAccess.FR_TarazJari_KM2 = true;
        UserAccess.FR_TarazJari_MT2 = false;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        auto run = [&](const char* name) {
            for (const TMainActionRow& row : MainActionRows())
                if (QLatin1String(row.name) == QLatin1String(name))
                    d.Run(MainActionDef(row));
        };
        script.Answer(mrOk);
        run("TarazJariMT_Grade2");
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        run("TarazJariKM_Grade2");
        run("Rep_TarazJari_GK");
        QCOMPARE(area.subWindowList().size(), 2);
        QCOMPARE(area.findChildren<TFRepTarazJari_KM*>().first()->Sanad_Kind, 2);
        QCOMPARE(area.findChildren<TFRepTarazJari_GK*>().first()->Sanad_Kind, 1);
        script.Clear();
        script.Answer(mrOk);
        run("Rep_TarazJari_GK");
        QCOMPARE(script.Texts(), QStringList{OneAtATimeText(TMsg::R9)});
        QCOMPARE(area.subWindowList().size(), 2);
    }

    // Print: the template "RepTarazJ" with the shown rows in "FrxTaraz" and the whole
    // result's totals; the first print after a run recomputes, nothing to print; export.
    void printAndExport()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetupReportEngine();
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        TFRepTarazJari_KM f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        TarazPick(f, QStringLiteral("1"));
        TarazPick(f, QStringLiteral("1001"));
        QTest::keyClick(&f, Qt::Key_F6);
        f.ED_Desc->setText(QStringLiteral("صندوق"));
        QTest::mouseClick(f.BtnPeriodOk, Qt::LeftButton);
        QCOMPARE(f.Result.ViewRowCount(), 1);
        QVERIFY(f.TEST_MOD);
        QStringList texts;
        script.Do([&](QDialog& dlg) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.name + u'=' + i.text;
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!f.TEST_MOD);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepTarazJ"));
        const QString joined = texts.join(u'|');
        QVERIFY2(joined.contains(QStringLiteral("MCode=10010001")) && !joined.contains(QStringLiteral("MCode=10010002"))
                     && joined.contains(QStringLiteral("KBedKol=1,500")) && joined.contains(QStringLiteral("KBesKol=1,200"))
                     && joined.contains(QStringLiteral("KMande=300")) && joined.contains(QStringLiteral("STash=") + kTarazNatureDebit)
                     && joined.contains(QStringLiteral("SBedeh=1,200")),
                 qPrintable(joined + script.Texts().join(u'|')));
        QCOMPARE(r.Variable(QStringLiteral("AccCode")).toString(), QStringLiteral("1001"));
        QCOMPARE(f.cxGrid1->ExportName(), QStringLiteral("گزارش تراز جاري  "));
        QTest::keyClick(&f, Qt::Key_F6);
        f.ED_Desc->setText(QStringLiteral("نیست"));
        QTest::mouseClick(f.BtnPeriodOk, Qt::LeftButton);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgTarazNothingToPrint});
    }

    // More rows than the grid shows: the scroll bar takes its width from the stretched name
    // column, and every other column stays whole in the window.
    void columnsWholeBesideTheScrollBar()
    {
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) "
                                    "SELECT '10010001' || lpad(n::text, 5, '0'), 'صندوق ' || n FROM generate_series(10, 49) n"));
        {
            TFRepTarazJari_MT f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            TarazPick(f, QStringLiteral("1"));
            TarazPick(f, QStringLiteral("1001"));
            TarazPick(f, QStringLiteral("10010001"));
            QCOMPARE(f.Result.ViewRowCount(), 42);
            QTest::qWait(50);
            qxtest::SaveScreenshot(f, QStringLiteral("taraz_jari_scrolled"));
            grid::GridView& g = *f.cxGrid1;
            QVERIFY(g.verticalScrollBar()->isVisible());
            QCOMPARE(g.horizontalScrollBar()->maximum(), 0);
            QVERIFY2(g.horizontalHeader()->length() <= g.viewport()->width(),
                     qPrintable(QStringLiteral("%1 of %2").arg(g.horizontalHeader()->length()).arg(g.viewport()->width())));
            for (int c = 0; c < g.horizontalHeader()->count(); ++c) {
                const int at = g.horizontalHeader()->sectionViewportPosition(c);
                QVERIFY2(at >= 0 && at + g.horizontalHeader()->sectionSize(c) <= g.viewport()->width(), qPrintable(QString::number(c)));
            }
        }
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Accounting_Code WHERE P_Code = '10010001' AND Acc_Code >= '1001000100010'"));
    }
};

QX_TEST_CLASS(TstTarazJari)
#include "tst_taraz_jari.moc"
