// The balance sheet over a small year: cash, a payable, capital, retained earnings, the
// profit and loss summary account, sales and an expense, and one goods item in stock
// (its opening value on its stock account, a sale of part of it). The statement's figures
// against a recomputation from the lines at two dates, from two sessions at once; the
// temporary closing: each refusal with nothing written, the right, the voucher and its
// articles (stock valued by the company's method), its deletion and the link unposted;
// the wizard driven by its buttons: the closing, the five lists and totals, the once-only
// messages, the deletion closing the window, the second set straight at step 2 with its
// own report date; the drill-down into the ledger of the row's level.

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UFast.h"
#include "core/UGlobals.h"
#include "platform/report/Report.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UCreateReport.h"
#include "reports/accounting/ULap.h"
#include "reports/accounting/ULap_business.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepTarazName.h"
#include "tests/company/CompanyWorld.h"
#include "shell/UActionDispatch.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Accounts: group, general, subsidiary, detail; the leaves post.
const char* kFixture = R"(
    UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20', Arzesh_Kind = 'A';
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES
        ('1', 'دارايي ها'), ('1101', 'نقد'), ('11010001', 'صندوق'), ('1101000100001', 'صندوق مرکزي'),
        ('1102', 'موجودي کالا'), ('11020001', 'موجودي ابتداي دوره'),
        ('3', 'بدهي هاي جاري'), ('3101', 'پرداختني'), ('31010001', 'حسابهاي پرداختني'), ('3101000100001', 'تامين کننده'),
        ('5', 'حقوق صاحبان سهام'), ('5101', 'سرمايه'), ('51010001', 'سرمايه'), ('5101000100001', 'سرمايه شريک'),
        ('5102', 'سود انباشته'), ('51020001', 'سود انباشته'), ('5102000100001', 'سود و زيان تقسيم نشده'),
        ('5103', 'خلاصه سود و زيان'), ('51030001', 'خلاصه سود و زيان'), ('5103000100001', 'خلاصه سود و زيان'),
        ('6', 'درآمدها'), ('6101', 'فروش'), ('61010001', 'فروش کالا'), ('6101000100001', 'فروش نقدي'),
        ('7', 'هزينه ها'), ('7101', 'هزينه اداري'), ('71010001', 'هزينه اداري'), ('7101000100001', 'اجاره')
        ON CONFLICT DO NOTHING;
    UPDATE dbo.Accounting_Code SET Acc_Type = CASE WHEN left(Acc_Code, 1) IN ('6', '7') THEN 2 ELSE 1 END,
        Status = CASE WHEN left(Acc_Code, 1) IN ('1', '7') THEN '0' ELSE '1' END
    WHERE Acc_Code IN ('1101', '1102', '3101', '5101', '5102', '5103', '6101', '7101');
    INSERT INTO dbo.AutoCode (R_ID) VALUES (1) ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AutoHesab (R_ID) VALUES (1) ON CONFLICT DO NOTHING;
    UPDATE dbo.AutoCode SET AccCodeLAP = '5103000100001', Acc_Mojodi_begin_year = '11020001';
    UPDATE dbo.AutoHesab SET Acc_NotDivideSood = '5102000100001';
    INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار يک') ON CONFLICT DO NOTHING;
    INSERT INTO dbo.KalaId (K_Code, K_Name1, K_PrKH, K_ProviderKind) VALUES ('G01', 'کالا يک', 40, 'I');
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G01');
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1102000100001', 'کالا يک');
    INSERT INTO dbo.Kala_Acc (K_Code, Acc_Code, P_Code) VALUES ('G01', '1102000100001', '11020001');
    CREATE FUNCTION pg_temp.row(k text, dir integer, q numeric, d timestamp, kind text, c numeric, pool text)
    RETURNS bigint LANGUAGE sql AS $$
        WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                   SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d)
                   FROM dbo.H_Ghabz RETURNING Id_Ghabz)
        INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                    Unit_Price, Unit_Cost, Ctrl, Ord0)
        SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, '101', dir, q, d, pool,
               CASE WHEN pool = 'V' THEN d END, kind, c, CASE WHEN dir = 1 THEN c END, false,
               CASE WHEN kind = 'BYM' THEN 0 ELSE 1 END
        FROM h RETURNING Move_ID $$;
    SELECT pg_temp.row('G01', 1, 20, '2024-03-20', 'BYM', 40, 'V');
    SELECT pg_temp.row('G01', -1, 5, '2024-05-10', 'FO', 100, 'V');
    -- The opening voucher (stock 800 and capital 1000), a sale of 500, rent of 200.
    INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (-1, 1, '2024-03-20', false), (2, 2, '2024-05-10', false),
        (3, 3, '2024-07-01', false);
    INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES
        (-1, '1102000100001', false, 800, 0), (-1, '1101000100001', false, 1000, 0), (-1, '5101000100001', true, 0, 1800),
        (2, '1101000100001', false, 500, 0), (2, '6101000100001', true, 0, 500),
        (3, '7101000100001', false, 200, 0), (3, '1101000100001', true, 0, 200);
    INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (-1, 1, 'OpenAcc');
    SELECT setval(pg_get_serial_sequence('dbo.heads', 'a_num'), 100);
    UPDATE dbo.HeadS SET Fiexd = true;
    -- The second set: one voucher dated later than the main set's last.
    INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (201, 201, '2024-09-01', false);
    INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES
        (201, '1101000100001', false, 70, 0), (201, '3101000100001', true, 0, 70);
    UPDATE dbo.HeadS2 SET Fiexd = true;
    -- The layout: assets cash and stock (general accounts), the payable, capital and
    -- retained earnings; line 2 and line 4 empty.
    INSERT INTO dbo.Rpt_Bill_D (Rep_Kind, Item_Code, Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, Can_Del, Sort_Nu) VALUES
        ('T', 1111, 1, '1101', 'نقد', 0, true, 2), ('T', 1112, 1, '11020001', 'موجودي کالا', 0, true, 3),
        ('T', 3111, 3, '3101', 'پرداختني', 1, true, 2),
        ('T', 5111, 5, '5101', 'سرمايه', 1, true, 2), ('T', 5112, 5, '5102000100001', 'سود انباشته', 1, true, 3);
)";

// The statement's account rows and line totals as "line:code=figure" and "line=total".
QString statement(db::Connection& c, const QString& date, int set)
{
    return c.ExecScalar(QStringLiteral("SELECT string_agg(Item_PCode || coalesce(':' || Acc_Code || '=' || trim_scale(Calc_Mandeh), '') "
                                       "|| ' (' || trim_scale(Sum_Mandeh) || ')', ' ' ORDER BY Item_PCode, Sort_Nu) "
                                       "FROM dbo.usp_Calc_Rpt_Bill('T', 0, NULL, '%1', %2)")
                                    .arg(date)
                                    .arg(set))
        .toString();
}

// The same from the lines of the set up to the date.
QString recomputed(db::Connection& c, const QString& date, int set)
{
    const QString two = set == 2 ? QStringLiteral("2") : QString();
    return c.ExecScalar(QStringLiteral(
                            "WITH f AS (SELECT d.Item_PCode, d.Sort_Nu, d.Acc_Code, "
                            "  (SELECT coalesce(sum(CASE WHEN h.Mandeh_Kind THEN s.BESTAN - s.BEDEH ELSE s.BEDEH - s.BESTAN END), 0) "
                            "   FROM dbo.Sanad%1 s JOIN dbo.HeadS%1 v ON v.A_Num = s.Num "
                            "   WHERE s.Acc_Code LIKE d.Acc_Code || '%' AND v.User_Date < '%2'::date + 1) AS m "
                            "  FROM dbo.Rpt_Bill_D d JOIN dbo.Rpt_Bill_H h ON h.RepKind = d.Rep_Kind AND h.Item_PCode = d.Item_PCode "
                            "  WHERE d.Rep_Kind = 'T') "
                            "SELECT string_agg(x.t, ' ' ORDER BY x.p, x.o) FROM ("
                            "SELECT h.Item_PCode AS p, f.Sort_Nu AS o, h.Item_PCode || coalesce(':' || f.Acc_Code || '=' || "
                            "trim_scale(f.m::dbo.money4), '') || ' (' || trim_scale(coalesce(sum(f.m) OVER (PARTITION BY h.Item_PCode), 0)"
                            "::dbo.money4) || ')' AS t "
                            "FROM dbo.Rpt_Bill_H h LEFT JOIN f ON f.Item_PCode = h.Item_PCode WHERE h.RepKind = 'T') x")
                            .arg(two, date))
        .toString();
}

} // namespace

class TstTarazName : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return co().ExecScalar(sql).toInt(); }
    // What a closing or a refusal may have written.
    QString written()
    {
        return text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.HeadS) || '/' || (SELECT count(*) FROM dbo.Sanad) || '/' || "
                                   "(SELECT count(*) FROM dbo.LinkNumber) || '/' || (SELECT count(*) FROM dbo.Special_Voucher) || '/' || "
                                   "(SELECT count(*) FROM dbo.Accounting_Code)"));
    }
    int close(const QString& date, int* voucher = nullptr)
    {
        const auto rows = co().Execute(QStringLiteral("SELECT NuSanad, RETURN_VALUE FROM dbo.Sodore_Sanad_CloseTmpAcc('%1', 0)").arg(date)).rows;
        if (voucher)
            *voucher = rows.value(0).value(0).toInt();
        return rows.value(0).value(1).toInt();
    }

    // Ctrl+P on the screen: the texts of the preview it shows, and that report rendered to
    // a PDF of the world's folder ("no PDF" among the texts when it is not).
    QStringList printOf(QWidget& screen, qxtest::DialogScript& script, const QString& file)
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetupReportEngine();
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        const QString pdf = w->tmp.filePath(file);
        script.Do([&](QDialog& dlg) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.name + u'=' + i.text;
            if (!r.ExportPdf(pdf))
                texts << r.LastError();
            dlg.done(mrCancel);
        });
        QTest::keyClick(&screen, Qt::Key_P, Qt::ControlModifier);
        if (QFileInfo(pdf).size() <= 1000)
            texts << QStringLiteral("no PDF");
        return texts;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("tarazname"));
        RegisterLedgerScreens();
        RegisterTarazNameScreen();
        co().ExecSQL(QString::fromUtf8(kFixture));
        w->dm0.ThisYearIsActive = true;
    }

    // The figures at a mid-year date, on the day before the main set's last voucher and on
    // its day (the kept turnover from there on) and at the year's end, for both sets, equal
    // the lines; two sessions computing at two dates at once each get their own.
    void figuresPerCall()
    {
        for (const char* date : {"2024-06-01", "2024-06-30", "2024-07-01", "2025-03-19"})
            for (int set : {1, 2})
                QCOMPARE(statement(co(), QLatin1String(date), set), recomputed(co(), QLatin1String(date), set));
        QCOMPARE(statement(co(), QStringLiteral("2024-06-01"), 1),
                 QStringLiteral("1:1101=1500 (2300) 1:11020001=800 (2300) 2 (0) 3:3101=0 (0) 4 (0) 5:5101=1800 (1800) 5:5102000100001=0 (1800)"));
        auto other = w->yearConnection();
        co().ExecSQL(QStringLiteral("BEGIN"));
        other->ExecSQL(QStringLiteral("BEGIN"));
        const QString mine = statement(co(), QStringLiteral("2024-06-01"), 1);
        const QString theirs = statement(*other, QStringLiteral("2024-05-01"), 1);
        QCOMPARE(statement(co(), QStringLiteral("2024-06-01"), 1), mine);
        QCOMPARE(statement(*other, QStringLiteral("2024-05-01"), 1), theirs);
        QVERIFY(mine != theirs);
        other->ExecSQL(QStringLiteral("COMMIT"));
        co().ExecSQL(QStringLiteral("COMMIT"));
    }

    // Each refusal of the closing, the first that holds, with nothing written; without the
    // balance sheet's right the server refuses.
    void closingRefusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<int>("code");
        QTest::newRow("no summary account") << "UPDATE dbo.AutoCode SET AccCodeLAP = NULL"
                                            << "UPDATE dbo.AutoCode SET AccCodeLAP = '5103000100001'" << -5;
        QTest::newRow("summary has a balance")
            << "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (90, 90, '2024-08-01', false);"
               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (90, '5103000100001', false, 10, 0), "
               "(90, '1101000100001', true, 0, 10); UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 90"
            << "UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = 90; DELETE FROM dbo.Sanad WHERE Num = 90; "
               "DELETE FROM dbo.HeadS WHERE A_Num = 90"
            << -6;
        QTest::newRow("no retained earnings") << "UPDATE dbo.AutoHesab SET Acc_NotDivideSood = NULL"
                                              << "UPDATE dbo.AutoHesab SET Acc_NotDivideSood = '5102000100001'" << -8;
        QTest::newRow("against nature")
            << "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (90, 90, '2024-08-01', false);"
               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (90, '6101000100001', false, 900, 0), "
               "(90, '1101000100001', true, 0, 900); UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 90"
            << "UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = 90; DELETE FROM dbo.Sanad WHERE Num = 90; "
               "DELETE FROM dbo.HeadS WHERE A_Num = 90"
            << -9;
        QTest::newRow("open voucher")
            << "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (90, 90, '2024-08-01', false);"
               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (90, '7101000100001', false, 5, 0), "
               "(90, '1101000100001', true, 0, 5)"
            << "DELETE FROM dbo.Sanad WHERE Num = 90; DELETE FROM dbo.HeadS WHERE A_Num = 90" << -2;
        QTest::newRow("note not invoiced") << "SELECT pg_temp.row('G01', 1, 3, '2024-08-01', 'KH', 40, 'U')"
                                           << "DELETE FROM dbo.Stock_Move WHERE Pool = 'U'" << -3;
        QTest::newRow("later voucher") << "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (90, 90, '2024-12-01', true)"
                                       << "DELETE FROM dbo.HeadS WHERE A_Num = 90" << -4;
        QTest::newRow("unbalanced")
            << "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (90, 90, '2024-08-01', false);"
               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (90, '1101000100001', false, 5, 0);"
               "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 90"
            << "UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = 90; DELETE FROM dbo.Sanad WHERE Num = 90; "
               "DELETE FROM dbo.HeadS WHERE A_Num = 90"
            << -7;
    }
    void closingRefusals()
    {
        QFETCH(QString, fault);
        QFETCH(QString, undo);
        QFETCH(int, code);
        co().ExecSQL(fault);
        const QString before = written();
        QCOMPARE(close(QStringLiteral("2024-11-01")), code);
        QCOMPARE(written(), before);
        co().ExecSQL(undo);
    }

    // Without the balance sheet's right the server refuses the closing; with it alone a
    // user closes and deletes the temporary closing, but no other voucher.
    void closingNeedsTheRight()
    {
        auto clerk = w->UserSession(QStringLiteral("5101"), {QStringLiteral("301016")});
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Sodore_Sanad_CloseTmpAcc('2024-11-01', 0)")),
                 QStringLiteral("42501"));
        clerk.reset();
        auto accountant = w->UserSession(QStringLiteral("5102"), {QStringLiteral("301015")});
        const auto rows = accountant->Execute(QStringLiteral("SELECT NuSanad, RETURN_VALUE FROM dbo.Sodore_Sanad_CloseTmpAcc('2024-11-01', 0)")).rows;
        QCOMPARE(rows.value(0).value(1).toInt(), 1);
        const int voucher = rows.value(0).value(0).toInt();
        QCOMPARE(qxtest::SqlStateOf(*accountant, QStringLiteral("SELECT dbo.Del_Sanad(2)")), QStringLiteral("42501"));
        QCOMPARE(accountant->ExecScalar(QStringLiteral("SELECT dbo.Del_Sanad(%1)").arg(voucher)).toInt(), 1);
        accountant.reset();
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Special_Voucher WHERE S_Type_Kind = 'tmp'")), 0);
    }

    // The closing at a date: the temporary accounts into the summary account, the stock at
    // its average value (15 left of 20 at 40: 600) less its account's 800, the summary into
    // retained earnings (500 - 200 - 200 = 100); the statement then balances; its deletion
    // takes the voucher and its link away and the figures return.
    void closingAndItsDeletion()
    {
        const QString before = statement(co(), QStringLiteral("2024-11-01"), 1);
        int voucher = 0;
        QCOMPARE(close(QStringLiteral("2024-11-01"), &voucher), 1);
        QCOMPARE(voucher, 4);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || trim_scale(s.BEDEH) || '/' || trim_scale(s.BESTAN), ' ' "
                                     "ORDER BY s.Acc_Code, s.BEDEH, s.BESTAN) FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                                     "WHERE h.M_Num = 4")),
                 QStringLiteral("1102000100001:0/200 5102000100001:0/100 5103000100001:0/500 5103000100001:100/0 "
                                "5103000100001:400/0 6101000100001:500/0 7101000100001:0/200"));
        QCOMPARE(text(QStringLiteral("SELECT h.User_Date::date || ' ' || h.Fiexd || ' ' || v.S_Type || ' ' || v.S_Type_Kind || ' ' || l.DocKind "
                                     "FROM dbo.HeadS h JOIN dbo.Special_Voucher v ON v.A_Num = h.A_Num "
                                     "JOIN dbo.LinkNumber l ON l.LinkId = v.LinkId WHERE h.M_Num = 4")),
                 QStringLiteral("2024-11-01 true CloseAcc tmp CLOSE"));
        QCOMPARE(statement(co(), QStringLiteral("2024-11-01"), 1),
                 QStringLiteral("1:1101=1300 (1900) 1:11020001=600 (1900) 2 (0) 3:3101=0 (0) 4 (0) 5:5101=1800 (1900) 5:5102000100001=100 (1900)"));
        QCOMPARE(statement(co(), QStringLiteral("2024-11-01"), 1), recomputed(co(), QStringLiteral("2024-11-01"), 1));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Sanad(4)")), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind = 'CLOSE'")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.HeadS WHERE M_Num = 4")), 0);
        QCOMPARE(statement(co(), QStringLiteral("2024-11-01"), 1), before);
    }

    // The wizard by its buttons: the report date (the last final voucher's), the closing
    // with its question and its message, step 2's lists and totals, the once-only
    // message, step 3's deletion closing the window.
    void wizard()
    {
        qxtest::DialogScript script;
        auto* f = new TFRepTarazName;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TFRepTarazName> alive(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->EdDate->text(), DateToFarsiStr(QDate(2024, 7, 1)));
        QCOMPARE(f->cxPageControl1->currentIndex(), 0);
        QCOMPARE(f->LbArzeshKind->text(), QStringLiteral("روش ميانگين موجودي"));
        QVERIFY(!f->dxButton2->isEnabled());
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f->BtnCloseTmp, Qt::LeftButton);
        QCOMPARE(script.Texts().value(1), kMsgTarazNameClosed + QStringLiteral("4"));
        QCOMPARE(f->FClosedTemporarySanadNumber, 4);
        QCOMPARE(f->cxPageControl1->currentIndex(), 1);
        QCOMPARE(f->Lines[0].RecordCount(), 2);
        QCOMPARE(f->LbSums[0]->text(), QStringLiteral("1,900"));
        QCOMPARE(f->LbSums[1]->text(), QStringLiteral("0"));
        QCOMPARE(f->LbSums[4]->text(), QStringLiteral("1,900"));
        QCOMPARE(f->LbSumAssets->text(), QStringLiteral("1,900"));
        QCOMPARE(f->LbSumLiabilities->text(), QStringLiteral("1,900"));
        QVERIFY(f->LbHeading->text().endsWith(f->EdDate->text()));
        // Back to step 1: a second closing only says so.
        QTest::mouseClick(f->dxButton2, Qt::LeftButton);
        QVERIFY(!f->Lines[0].Active());
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f->BtnCloseTmp, Qt::LeftButton);
        QCOMPARE(script.Texts().value(1), kMsgTarazNameClosedOnce);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Special_Voucher WHERE S_Type_Kind = 'tmp'")), 1);
        QTest::mouseClick(f->dxButton3, Qt::LeftButton);
        QTest::mouseClick(f->dxButton3, Qt::LeftButton);
        QCOMPARE(f->cxPageControl1->currentIndex(), 2);
        QVERIFY(!f->dxButton3->isEnabled());
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f->BtnDeleteTmp, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgTarazNameDeleted});
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Special_Voucher WHERE S_Type_Kind = 'tmp'")), 0);
        QVERIFY(script.Unexpected().isEmpty());

        // A new window: nothing to delete yet.
        TFRepTarazName g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.GoToStep(2);
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(g.BtnDeleteTmp, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgTarazNameNoClosing});
    }

    // The report date is the last final voucher's: none while no voucher is final, a later
    // open voucher not counted; a date typed over it is the one the statement takes, and
    // it stays through the steps.
    void reportDate()
    {
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        {
            TFRepTarazName f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY2(!IsValidFarsiDate(f.EdDate->text().trimmed()), qPrintable(f.EdDate->text()));
        }
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num IN (1, 2)"));
        TFRepTarazName f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.EdDate->text(), DateToFarsiStr(QDate(2024, 5, 10)));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        // Typed over: step 2 reads the statement at that date, and keeps it.
        f.EdDate->setFocus();
        f.EdDate->selectAll();
        QTest::keyClicks(f.EdDate, QStringLiteral("14030315"));
        QTest::mouseClick(f.dxButton3, Qt::LeftButton);
        QCOMPARE(f.cxPageControl1->currentIndex(), 1);
        QCOMPARE(f.EdDate->text(), QStringLiteral("1403/03/15"));
        QCOMPARE(f.LbHeading->text(), QStringLiteral("گزارش تراز نامه تا تاريخ  1403/03/15"));
        QCOMPARE(f.LbSums[0]->text(), QStringLiteral("2,300"));   // before the rent of 1403/04/11
        qxtest::SaveScreenshot(f, QStringLiteral("tarazname_typed_date"));
        QTest::mouseClick(f.dxButton2, Qt::LeftButton);
        QCOMPARE(f.EdDate->text(), QStringLiteral("1403/03/15"));
    }

    // The temporary closing's nature check: an account of no fixed nature (the stock take's
    // shortage and surplus account, so marked by the update and by the posting map) takes a
    // balance of either side; a real conflict is refused, and the wizard lists the accounts
    // it found, code and name, under the refusal's text. A closing's final voucher keeps
    // the fingerprint every final voucher keeps.
    void natureOfTheClosing()
    {
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo.Accounting_Code WHERE Acc_Code = "
                                     "(SELECT Acc_KMafghod_Hazineh FROM dbo.AutoHesab)")),
                 QStringLiteral("2"));
        // A month whose stock-take surplus (a credit of 700) exceeds its shortages (300).
        co().ExecSQL(QStringLiteral(
            "UPDATE dbo.Accounting_Code SET Acc_Type = 2 WHERE Acc_Code = '80020007';"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (91, 91, '2024-07-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (91, '80020007', false, 300, 0), "
            "(91, '1101000100001', true, 0, 300), (91, '1101000100001', false, 700, 0), (91, '80020007', true, 0, 700);"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 91"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpClosingNatureConflicts('2024-07-01')")), QStringLiteral("0"));
        // A real conflict: a sale account (credit nature) with a debit balance.
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (92, 92, '2024-07-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (92, '6101000100001', false, 900, 0), "
            "(92, '1101000100001', true, 0, 900); UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 92"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ' ' || Acc_Name || ' ' || trim_scale(Balance), '; ') "
                                     "FROM dbo.TmpClosingNatureConflicts('2024-07-01')")),
                 QStringLiteral("6101000100001 فروش نقدي 400"));
        qxtest::DialogScript script;
        {
            TFRepTarazName f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            const QString before = written();
            script.Answer(mrYes).Do([](QDialog& d) {
                qxtest::SaveScreenshot(d, QStringLiteral("tarazname_nature_refusal"));
                d.accept();
            });
            QTest::mouseClick(f.BtnCloseTmp, Qt::LeftButton);
            QVERIFY2(script.Texts().value(1).startsWith(QStringLiteral("در حسابهاي موقت اسناد ثبت شده شما"))
                         && script.Texts().value(1).endsWith(QStringLiteral("\n\n6101000100001  فروش نقدي")),
                     qPrintable(script.Texts().join(u'|')));
            QCOMPARE(written(), before);
            QCOMPARE(f.cxPageControl1->currentIndex(), 0);
        }
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = 92; DELETE FROM dbo.Sanad WHERE Num = 92; "
                                    "DELETE FROM dbo.HeadS WHERE A_Num = 92"));
        // Without it the balance sheet is had: the closing is made, its final voucher with
        // its fingerprint.
        int voucher = 0;
        QCOMPARE(close(QStringLiteral("2024-07-01"), &voucher), 1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckFinalVouchers() c WHERE c.M_Num = %1").arg(voucher)),
                 QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT (Fixed_Digest IS NOT NULL AND Fiexd)::text FROM dbo.HeadS WHERE M_Num = %1").arg(voucher)),
                 QStringLiteral("true"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Sanad(%1)").arg(voucher)), 1);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = 91; DELETE FROM dbo.Sanad WHERE Num = 91; "
                                    "DELETE FROM dbo.HeadS WHERE A_Num = 91"));
        // The posting map's choice of that account takes its nature away.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Set_PostingAccounts('AutoHesab', 'Acc_KMafghod_Hazineh', '80020006')")),
                 QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo.Accounting_Code WHERE Acc_Code = '80020006'")), QStringLiteral("2"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_KMafghod_Hazineh = '80020007'"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The standard layout: every general account of each line's groups, the five-group
    // chart's asset and liability lines shared; an unknown kind refused; the statement
    // follows the layout; print renders the shown figures with the date.
    void layoutAndPrint()
    {
        const QString kept = text(QStringLiteral("SELECT string_agg(format('(%L,%s,%s,%L,%L,%s,%L,%s)', Rep_Kind, Item_Code, "
                                                 "Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, Can_Del, Sort_Nu), ',') FROM dbo.Rpt_Bill_D"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_Rpt_Bill('X')")), -1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_Rpt_Bill('T')")), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Item_PCode || ':' || Acc_Code, ' ' ORDER BY Item_Code) FROM dbo.Rpt_Bill_D "
                                     "WHERE Rep_Kind = 'T' AND Acc_Code ~ '^[1-5]10[123]$'")),
                 QStringLiteral("1:1101 1:1102 3:3101 5:5101 5:5102 5:5103"));
        // Numbered from each line's base, in code order, sorted from 2.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM (SELECT Item_PCode FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'T' "
                                       "GROUP BY Item_PCode HAVING min(Item_Code) <> dbo.StatementLineBase('T', Item_PCode) + 1 "
                                       "OR min(Sort_Nu) <> 2 OR max(Item_Code) - min(Item_Code) + 1 <> count(*)) x")), 0);
        QVERIFY(statement(co(), QStringLiteral("2024-06-01"), 1).contains(QStringLiteral("1:1102=800")));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_Rpt_Bill('t', true)")), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'T' AND Item_PCode IN (2, 4)")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'T' AND Item_PCode = 3 AND Acc_Code LIKE '3%'")), 0);
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Rpt_Bill_D; INSERT INTO dbo.Rpt_Bill_D VALUES ") + kept);

        qxtest::DialogScript script;
        TFRepTarazName f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.GoToStep(1);
        const QStringList texts = printOf(f, script, QStringLiteral("tarazname.pdf"));
        const QString joined = texts.join(u'|');
        QVERIFY2(joined.contains(QStringLiteral("Tadate=") + f.EdDate->text()) && joined.contains(QStringLiteral("MCode=1101"))
                     && joined.contains(QStringLiteral("SAssets=2,100")) && joined.contains(QStringLiteral("SLiab=1,800")),
                 qPrintable(joined + script.Texts().join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("no PDF")));
    }

    // The layout dialog by its buttons: the lines of the balance sheet, the accounts of the
    // clicked line's group, each refusal of an addition, an addition numbered from the
    // line's base (the statement follows it), removing one and all (a fixed row stays), the
    // standard layout after its question.
    void layoutDialog()
    {
        const QString kept = text(QStringLiteral("SELECT string_agg(format('(%L,%s,%s,%L,%L,%s,%L,%s)', Rep_Kind, Item_Code, "
                                                 "Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, Can_Del, Sort_Nu), ',') FROM dbo.Rpt_Bill_D"));
        qxtest::DialogScript script;
        TFCreateReport f(nullptr, {.kind = QStringLiteral("T")});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.MsLines.RecordCount(), 5);
        QCOMPARE(f.CurrentLine(), 1);
        auto clickLine = [&](int row) {
            const QRect r = f.GridLines->visualRect(f.GridLines->model()->index(row, 0));
            QTest::mouseClick(f.GridLines->viewport(), Qt::LeftButton, {}, r.center());
        };
        clickLine(2);
        QCOMPARE(f.CurrentLine(), 3);
        QVERIFY(f.MsTree.Locate(u"Acc_Code", QStringLiteral("3101000100001")));
        QCOMPARE(f.MsList.RecordCount(), 1);
        auto add = [&](const QString& code) {
            QVERIFY2(f.MsTree.Locate(u"Acc_Code", code), qPrintable(code));
            QTest::mouseClick(f.BtnAdd, Qt::LeftButton);
        };
        script.Answer(mrOk).Answer(mrOk).Answer(mrOk);
        add(QStringLiteral("3"));
        add(QStringLiteral("3101000100001"));
        add(QStringLiteral("3101"));
        QCOMPARE(script.Texts(), (QStringList{kMsgLayoutGroup, kMsgLayoutParentChosen, kMsgLayoutTwice}));
        // Remove the general account, then a subsidiary goes in, numbered from the base
        // when the line is empty; its general account then refused.
        QVERIFY(f.MsList.Locate(u"Acc_Code", QStringLiteral("3101")));
        QTest::mouseClick(f.BtnRemove, Qt::LeftButton);
        QCOMPARE(f.MsList.RecordCount(), 0);
        QVERIFY(!f.BtnRemove->isEnabled());
        add(QStringLiteral("31010001"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ':' || Item_Code || ':' || Sort_Nu || ':' || Kind_Mandeh || ':' || Can_Del, ' ' "
                                     "ORDER BY Item_Code) FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'T' AND Item_PCode = 3")),
                 QStringLiteral("31010001:3111:2:1:true"));
        QCOMPARE(f.MsList.RecordCount(), 1);
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        add(QStringLiteral("3101"));
        add(QStringLiteral("3101000100001"));
        QCOMPARE(script.Texts(), (QStringList{kMsgLayoutChildChosen, kMsgLayoutParentChosen}));
        QVERIFY(statement(co(), QStringLiteral("2024-06-01"), 1).contains(QStringLiteral("3:31010001=0")));
        // A row the dialog did not add stays on removing all, and refuses alone.
        co().ExecSQL(QStringLiteral("UPDATE dbo.Rpt_Bill_D SET Can_Del = false WHERE Acc_Code = '31010001'"));
        QTest::mouseClick(f.BtnRemoveAll, Qt::LeftButton);
        QCOMPARE(f.MsList.RecordCount(), 1);
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.BtnRemove, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgLayoutCannotRemove});
        // The standard layout, after its question.
        script.Clear();
        script.Answer(mrNo);
        QTest::mouseClick(f.BtnStandard, Qt::LeftButton);
        QCOMPARE(f.MsList.RecordCount(), 1);
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f.BtnStandard, Qt::LeftButton);
        QCOMPARE(script.Texts().last(), kMsgLayoutStandardDone);
        QVERIFY(f.MsList.Locate(u"Acc_Code", QStringLiteral("3101")));
        QVERIFY(script.Unexpected().isEmpty());
        f.close();
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Rpt_Bill_D; INSERT INTO dbo.Rpt_Bill_D VALUES ") + kept);
    }

    // The second set as its action opens it: its own report date, step 2 at once, the
    // step buttons hidden; a double click on a general account opens its general ledger.
    void secondSet()
    {
        qxtest::Kept<bool> koll2(UserAccess.FR_Kol2);
        UserAccess.FR_Kol2 = true;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        TFRepTarazName f;
        f.Dispatcher = &d;
        f.setProperty("Sanad_Kind", 2);
        f.cxPageControl1->setCurrentIndex(1);
        f.dxButton2->hide();
        f.dxButton3->hide();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.EdDate->text(), DateToFarsiStr(QDate(2024, 9, 1)));
        QCOMPARE(f.cxPageControl1->currentIndex(), 1);
        QCOMPARE(f.LbSums[0]->text(), QStringLiteral("70"));
        QCOMPARE(f.LbSums[2]->text(), QStringLiteral("70"));
        QVERIFY(f.Lines[0].Locate(u"Acc_Code", QStringLiteral("1101")));
        f.Grids[0]->SyncSelection();
        const QModelIndex cell = f.Grids[0]->model()->index(0, 0);
        // The ledger runs on its own default period (which this world leaves unset: its
        // date message).
        qxtest::DialogScript script;
        script.Answer(mrOk);
        const QPoint at = f.Grids[0]->visualRect(cell).center();
        QTest::mouseClick(f.Grids[0]->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.Grids[0]->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(area.findChildren<TFRepKoll*>().size(), 1);
        TFRepKoll* k = area.findChildren<TFRepKoll*>().first();
        QCOMPARE(k->AccountCode(), QStringLiteral("1101"));
        QCOMPARE(k->property("Sanad_Kind").toInt(), 2);
    }

    // The trading figures over purchases, sales, returns, discounts, charged costs and
    // branch documents and the opening stock, by hand, without a filter and with each goods
    // filter.
    void tradingFigures()
    {
        co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'گروه', NULL, 1), ('11', 'بخش', '10', 2);
            INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('7', 'سازنده');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_PrKH, K_ProviderKind, K_GI, M_Code) VALUES ('G02', 'کالا دو', 30, 'I', '11', '7');
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G02');
            SELECT pg_temp.row('G02', 1, 10, '2024-06-01', 'KH', 30, 'V');
            SELECT pg_temp.row('G02', -1, 4, '2024-07-01', 'FO', 50, 'V');
            SELECT pg_temp.row('G02', 1, 1, '2024-07-05', 'BFO', 50, 'V');
            SELECT pg_temp.row('G02', -1, 2, '2024-07-10', 'BKH', 30, 'V');
            SELECT pg_temp.row('G02', -1, 1, '2024-08-01', 'BRS', 35, 'V');
            SELECT pg_temp.row('G02', 1, 1, '2024-08-05', 'BRR', 35, 'V');
            UPDATE dbo.Stock_Move SET Unit_DisCount = 2, Unit_Expense = 1 WHERE K_Code = 'G02' AND Move_Kind = 'KH';
            UPDATE dbo.Stock_Move SET Unit_DisCount = 5, Unit_Expense = 0.5 WHERE K_Code = 'G02' AND Move_Kind = 'FO';
            UPDATE dbo.Stock_Move SET Unit_Cost = NULL WHERE K_Code = 'G02' AND Move_Kind = 'BFO';)"));
        auto figures = [&](const QString& filter) {
            return text(QStringLiteral("SELECT concat_ws(' ', trim_scale(\"_Fo\"), trim_scale(\"_Bfo\"), trim_scale(\"_T_Fo\"), "
                                       "trim_scale(\"_H_Fo\"), trim_scale(\"_Bkh\"), trim_scale(\"_T_Kh\"), trim_scale(\"_Kh\"), "
                                       "trim_scale(\"_H_Kh\"), trim_scale(\"_BY_Mojodi\"), trim_scale(\"_EY_Mojodi\"), "
                                       "trim_scale(\"_ErsalToBr\"), trim_scale(\"_ReturnAzBr\")) "
                                       "FROM dbo.usp_Calc_Profit('2024-03-20', '2024-12-31'%1)")
                            .arg(filter));
        };
        // G02 ends with 5 of 11 received for 335 (the purchase and the branch's return): 152.2727
        // of stock, in whole rials.
        QCOMPARE(figures(QString()), QStringLiteral("700 50 20 2 60 20 300 10 800 752 35 35"));
        QCOMPARE(figures(QStringLiteral(", K_Code => 'G01'")), QStringLiteral("500 0 0 0 0 0 0 0 800 600 0 0"));
        const QString g02 = QStringLiteral("200 50 20 2 60 20 300 10 0 152 35 35");
        QCOMPARE(figures(QStringLiteral(", K_Group => '10'")), g02);
        QCOMPARE(figures(QStringLiteral(", K_Item => '11'")), g02);
        QCOMPARE(figures(QStringLiteral(", K_Sazandeh => '7'")), g02);
        // A start after the year's first day: the stock before it.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(\"_BY_Mojodi\") FROM dbo.usp_Calc_Profit('2024-06-02', '2024-12-31')")),
                 QStringLiteral("900"));
        // Units carrying parts of a rial (a purchase of 3 whose freight of 1,000 and discount
        // of 500 fall at 333.3333 and 166.6667 a unit, and a sale of 7 at 142.8571): each
        // document's figures in whole rials, as the documents hold them.
        co().ExecSQL(QStringLiteral(R"(
            SELECT pg_temp.row('G02', 1, 3, '2025-01-10', 'KH', 100, 'V');
            SELECT pg_temp.row('G02', -1, 7, '2025-01-12', 'FO', 142.8571, 'V');
            UPDATE dbo.Stock_Move SET Unit_DisCount = 166.6667, Unit_Expense = 333.3333 WHERE Value_Date = '2025-01-10';)"));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws(' ', trim_scale(\"_Fo\"), trim_scale(\"_T_Kh\"), trim_scale(\"_Kh\"), "
                                     "trim_scale(\"_H_Kh\")) FROM dbo.usp_Calc_Profit('2025-01-01', '2025-01-31')")),
                 QStringLiteral("1000 500 300 1000"));
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Stock_Move WHERE Value_Date IN ('2025-01-10', '2025-01-12'); "
                                    "DELETE FROM dbo.H_Ghabz g WHERE NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = g.Id_Ghabz)"));
    }

    // The trading statement by its keys and buttons over the figures above: the date
    // checks, the statement's arithmetic, the income and expense lines of the profit and
    // loss layout with the net result, a group hiding them, one goods item chosen through
    // the picker keeping them; the print to PDF.
    void tradingStatement()
    {
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Rpt_Bill_D (Rep_Kind, Item_Code, Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, "
                                    "Can_Del, Sort_Nu) VALUES ('S', 6111, 6, '6101', 'فروش', 1, true, 2), "
                                    "('S', 7111, 7, '7101', 'هزينه اداري', 0, true, 2) ON CONFLICT DO NOTHING"));
        // A firm of business kind 0 takes the standard layout only while it has none.
        {
            qxtest::Kept<int> kind(&TInstallation::BusinessKind);
            SetInstallationValue(&TInstallation::BusinessKind, 0);
            TFLap_business kept;
            QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'S'")), 2);
            co().ExecSQL(QStringLiteral("DELETE FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'S'"));
            TFLap_business reset;
            QVERIFY(number(QStringLiteral("SELECT count(*) FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'S' AND Acc_Code = '6101'")) == 1);
            co().ExecSQL(QStringLiteral("DELETE FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'S'; INSERT INTO dbo.Rpt_Bill_D (Rep_Kind, Item_Code, "
                                        "Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, Can_Del, Sort_Nu) VALUES "
                                        "('S', 6111, 6, '6101', 'فروش', 1, true, 2), ('S', 7111, 7, '7101', 'هزينه اداري', 0, true, 2)"));
        }
        qxtest::DialogScript script;
        TFLap_business f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.TEST_MOD);
        auto rial = [](const QLabel* l) { return l->text(); };
        // The date checks, before the order.
        f.AzEdit->SetDate(QStringLiteral("1403/13/01"));
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{kMsgLapBadStart});
        f.AzEdit->SetDate(QStringLiteral("1403/10/11"));
        f.TaEdit->SetDate(QStringLiteral("1403/01/01"));
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.BtnCalc, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgLapOrder});
        f.AzEdit->SetDate(QStringLiteral("1403/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1403/10/11"));
        script.Clear();
        QTest::mouseClick(f.BtnCalc, Qt::LeftButton);
        QVERIFY(script.Texts().isEmpty());
        QVERIFY(!f.TEST_MOD);
        // Sales 700 and 35 sent to a branch, less 35 back from it and 50 + 20 + 2; purchases
        // 300 + 10 less 60 + 20; stock 800 at the start, 752 at the end (in whole rials).
        QCOMPARE(rial(f.Fields.value(QStringLiteral("ED_Fo_KHales"))), CurrToGroupedStr(Currency::FromDouble(628)));
        QCOMPARE(rial(f.Fields.value(QStringLiteral("ED_KH_KHalaes"))), CurrToGroupedStr(Currency::FromDouble(230)));
        QCOMPARE(rial(f.Fields.value(QStringLiteral("ED_Kaalaye_Amadeh"))), CurrToGroupedStr(Currency::FromDouble(1030)));
        QCOMPARE(rial(f.Fields.value(QStringLiteral("ED_EYM"))), QStringLiteral("752"));
        QCOMPARE(rial(f.Fields.value(QStringLiteral("ED_Kalayae_forosh_Rafteh"))), QStringLiteral("278"));
        QCOMPARE(f.Figures.CostOfSales().ToDouble(), 278.0);
        QCOMPARE(f.Figures.Gross().ToDouble(), 350.0);
        QVERIFY(f.PIncome->isVisibleTo(&f) && f.PExpense->isVisibleTo(&f));
        QCOMPARE(f.Daramad_NotAction.ToDouble(), 500.0);
        QCOMPARE(f.Hazineh_NotAction.ToDouble(), 200.0);
        QCOMPARE(f.Result.ToDouble(), 650.0);
        QCOMPARE(f.LbResultCaption->text(), QStringLiteral("سود ويژه"));
        // A group: the trading figures of its goods, no income or expense lines.
        QVERIFY(f.LcGroup->SetKeyValue(QStringLiteral("10")));
        emit f.LcGroup->Chosen();
        QVERIFY(f.LcSection->isEnabled());
        QTest::mouseClick(f.BtnCalc, Qt::LeftButton);
        QVERIFY(!f.PIncome->isVisibleTo(&f) && !f.PExpense->isVisibleTo(&f));
        QCOMPARE(f.Result.ToDouble(), 50.0);
        f.LcGroup->setCurrentIndex(-1);
        emit f.LcGroup->Chosen();
        QVERIFY(!f.LcSection->isEnabled());
        // One goods item through the picker: the lines stay.
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.PPicker->isVisible());
        QVERIFY(f.TEST_MOD);
        f.EdSearchName->setText(QStringLiteral("دو"));   // (QTest types Latin letters only)
        QCOMPARE(f.MsKala.ViewRowCount(), 1);
        QTest::keyClick(f.EdSearchName, Qt::Key_Return);
        QTest::keyClick(f.GridKala, Qt::Key_Return);
        QVERIFY(!f.PPicker->isVisible());
        QCOMPARE(f.LbKCode->text(), QStringLiteral("G02"));
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY(f.PIncome->isVisibleTo(&f));
        QCOMPARE(f.Result.ToDouble(), 50.0 + 500 - 200);
        // A double click on an income row: its general ledger over this window's period.
        {
            qxtest::Kept<bool> koll(UserAccess.FR_Koll);
            UserAccess.FR_Koll = true;
            QMdiArea area;
            TActionDispatcher d(&area, &area);
            f.Dispatcher = &d;
            const QPoint at = f.GridIncome->visualRect(f.GridIncome->model()->index(0, 0)).center();
            QTest::mouseClick(f.GridIncome->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(f.GridIncome->viewport(), Qt::LeftButton, {}, at);
            QTRY_COMPARE(area.findChildren<TFRepKoll*>().size(), 1);
            TFRepKoll* k = area.findChildren<TFRepKoll*>().first();
            QCOMPARE(k->AccountCode(), QStringLiteral("6101"));
            QCOMPARE(k->AzEdit->text(), f.AzEdit->text());
            f.Dispatcher = nullptr;
        }
        // The same day: the notice, and the calculation goes on.
        f.TaEdit->SetDate(f.AzEdit->text());
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{kMsgLapSameDay});
        QVERIFY(!f.TEST_MOD);

        script.Clear();
        const QStringList texts = printOf(f, script, QStringLiteral("lap.pdf"));
        QVERIFY2(texts.contains(QStringLiteral("Memo6=") + f.AzEdit->text()) && texts.contains(QStringLiteral("L_Sode_Zian=") + f.LbResultCaption->text()),
                 qPrintable(texts.join(u'|') + script.Texts().join(u'|')));
        // The print's figures are the screen's, to the rial.
        for (const char* field : {"ED_EYM", "ED_Kalayae_forosh_Rafteh", "ED_Soode_Na_Vije"})
            QVERIFY2(texts.contains(QStringLiteral("V_%1=%2").arg(QLatin1String(field), f.Fields.value(QLatin1String(field))->text())),
                     qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("no PDF")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The service statement by level over the final vouchers: the income accounts of the
    // sales account's group outside its parent, the expenses likewise; the signed result,
    // a profit where the totals are equal in size and opposite in sign, none where they
    // are equal; a level change clears the report; the print by level to PDF.
    void serviceStatement()
    {
        co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('6201', 'درآمد خدمات'), ('62010001', 'خدمات'),
                ('6201000100001', 'خدمات فني'), ('7102', 'خريد'), ('71020001', 'خريد کالا') ON CONFLICT DO NOTHING;
            UPDATE dbo.AutoCode SET Acc_FO = '61010001', Acc_KH = '71020001';
            INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (94, 94, '2024-09-10', false), (95, 95, '2025-01-15', false),
                (96, 96, '2025-01-16', false), (97, 97, '2025-02-10', false), (98, 98, '2025-02-11', false), (99, 99, '2024-09-11', false);
            INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES
                (94, '1101000100001', false, 300, 0), (94, '6201000100001', true, 0, 300),
                (95, '1101000100001', false, 200, 0), (95, '6201000100001', true, 0, 200),
                (96, '1101000100001', false, 200, 0), (96, '7101000100001', true, 0, 200),
                (97, '6201000100001', false, 200, 0), (97, '1101000100001', true, 0, 200),
                (98, '1101000100001', false, 200, 0), (98, '7101000100001', true, 0, 200),
                (99, '7101000100001', false, 999, 0), (99, '1101000100001', true, 0, 999);
            UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num BETWEEN 94 AND 98;)"));
        qxtest::DialogScript script;
        TFlap f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto run = [&](QDate from, QDate to) {
            f.AzEdit->SetDate(DateToFarsiStr(from));
            f.TaEdit->SetDate(DateToFarsiStr(to));
            QTest::mouseClick(f.BtnCalc, Qt::LeftButton);
        };
        auto rows = [](db::MemTable& t) {
            QStringList out;
            for (t.First(); !t.Eof(); t.Next())
                out << t.FieldByName(u"Acc_Code").AsString() + u':' + QString::number(t.FieldByName(u"koll").AsCurrency().ToDouble()) + u'/'
                           + QString::number(t.FieldByName(u"Moein").AsCurrency().ToDouble()) + u'/'
                           + QString::number(t.FieldByName(u"Tafzil").AsCurrency().ToDouble());
            return out;
        };
        // The year so far: services 300 (sales under 6101 left out), rent 200 (the open
        // voucher's 999 not counted).
        run(QDate(2024, 3, 20), QDate(2024, 12, 31));
        QCOMPARE(rows(f.Daramad), QStringList{"6201:300/0/0"});
        QCOMPARE(rows(f.Hazineh), QStringList{"7101:200/0/0"});
        QVERIFY(f.cxGrid1->isColumnHidden(4) && f.cxGrid1->isColumnHidden(5));
        QCOMPARE(f.LbResultCaption->text(), QStringLiteral("سود ويژه :"));
        QCOMPARE(f.Result.ToDouble(), 100.0);
        // A level change clears; the detail level lists every level.
        f.CbLevel->setCurrentIndex(2);
        QVERIFY(!f.Daramad.Active());
        QCOMPARE(f.LbResultCaption->text(), QStringLiteral("سود يا زيان :"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rows(f.Daramad), (QStringList{"6201:300/0/0", "62010001:0/300/0", "6201000100001:0/0/300"}));
        QVERIFY(!f.cxGrid1->isColumnHidden(4) && !f.cxGrid1->isColumnHidden(5));
        QCOMPARE(f.SumDaramad.ToDouble(), 300.0);
        // Income 200, expenses -200: equal in size, a profit of 400.
        run(QDate(2025, 1, 1), QDate(2025, 1, 31));
        QCOMPARE(f.LbResultCaption->text(), QStringLiteral("سود ويژه :"));
        QCOMPARE(f.Result.ToDouble(), 400.0);
        // Both -200: no result.
        run(QDate(2025, 2, 1), QDate(2025, 2, 28));
        QCOMPARE(f.SumDaramad.ToDouble(), -200.0);
        QCOMPARE(f.SumHazineh.ToDouble(), -200.0);
        QCOMPARE(f.LbResultCaption->text(), QStringLiteral("سود يا زيان :"));
        QCOMPARE(f.LbResult->text(), QStringLiteral("0"));
        // A loss shown as a positive amount; an open voucher counts for nothing.
        run(QDate(2024, 5, 11), QDate(2024, 7, 31));
        QCOMPARE(f.LbResultCaption->text(), QStringLiteral("زيان ويژه :"));
        QCOMPARE(f.LbResult->text(), QStringLiteral("200"));
        run(QDate(2024, 9, 11), QDate(2024, 9, 11));
        QCOMPARE(f.Hazineh.RecordCount(), 0);
        QVERIFY(script.Texts().isEmpty());

        run(QDate(2024, 3, 20), QDate(2024, 12, 31));
        const QStringList texts = printOf(f, script, QStringLiteral("lap_services.pdf"));
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Rep_Sood_KHadamati_Tafzil"));
        QVERIFY2(texts.contains(QStringLiteral("M_Daramad_Acc_Code=6201000100001")) && texts.contains(QStringLiteral("M_Hazieneh_Acc_Code=7101")),
                 qPrintable(texts.join(u'|') + script.Texts().join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("no PDF")));
    }
};

QX_TEST_CLASS(TstTarazName)
#include "tst_taraz_name.moc"
