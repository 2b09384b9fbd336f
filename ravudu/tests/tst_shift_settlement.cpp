// The end of a shift at a station on the server: the closing of a station and cashier, the
// system's side of its money per account, the amounts counted with the cashier, the state
// of a station, and the close of the whole shift.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "ravudu/UDetailVajh.h"
#include "ravudu/UPos_ShiftVajh.h"
#include "ravudu/tests/ShiftPrint.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/BranchSyncStandIn.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TstShiftSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::RetailWorld> r;
    int slot = 0;

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // The station's money rows: account, system got, paid back, manual in/out, expected.
    QString money(int shift, const QString& station)
    {
        return text(QStringLiteral(
                        "SELECT string_agg(Cs_AccCode || ':' || SysNumberGetVajh || '/' || SysAmountGetVajh::int || ':' || "
                        "SysAmountPayVajh::int || ':' || HandyGetAzChr::int || '/' || HandyPayToChr::int || ':' || "
                        "SysFinalValue::int || ':' || ChrRealVajh::int || ':' || DiffValue::int, ' ' ORDER BY Cs_AccCode) "
                        "FROM dbo.Pos_ShiftVajh WHERE PSh_HID = %1 AND Ch_Code = '%2'")
                        .arg(shift)
                        .arg(station));
    }
    QString state(int shift, const QString& station, const QString& cashier)
    {
        return text(QStringLiteral("SELECT dbo.PosStationState(%1, '%2', '%3')").arg(shift).arg(station, cashier));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("shiftsettle"));
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        slot = r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
    }
    void cleanupTestCase()
    {
        r.reset();
        w.reset();
    }

    // The closing: the total by the invoice formula, all of it unpaid; the money rows made
    // for every account that took money (cash, a return paid out, a manual movement), the
    // declared ones kept; issued once; the states as it goes.
    void closeStation()
    {
        const int shift = r->Shift(slot, QDate(2024, 6, 1));
        const QString box2 = qxtest::RetailWorld::kCashAccount2;
        r->Issue({.shift = shift, .lines = {{"R1", 2, 1000}}, .cash = 2000, .tax = 100, .unTakhfif = 100});
        r->Issue({.shift = shift, .lines = {{"R2", 2, 500}}, .cash = 600, .cheque = 400, .cashAccount = box2});
        r->Issue({.shift = shift, .lines = {{"R3", 1, 2000}}});   // on credit
        r->PayReturn(shift, QStringLiteral("R1"), 1, 700);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', 'P', 'پول خرد', 5000, '%2', 0)")
                            .arg(shift)
                            .arg(box2)),
                 100);
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotClose"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(_Count || '/' || Tot_Naghd::int, ',') FROM dbo.Pos_VNaghd(%1)").arg(shift)),
                 QStringLiteral("2/2600"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(_Count || '/' || Tot_Cheqe::int, ',') FROM dbo.Pos_VCheqe(%1)").arg(shift)),
                 QStringLiteral("1/400"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1', NULL)").arg(shift)), 123);
        QCOMPARE(text(QStringLiteral("SELECT Tot_FO::int || '/' || P_Bedehkar::int || '/' || (CloseTime IS NOT NULL) "
                                     "FROM dbo.Pos_ShiftD WHERE PSh_HID = %1").arg(shift)),
                 QStringLiteral("5000/5000/true"));
        // 10100001: 2,000 in, 700 paid back: 1,300; 10100003: 600 in, 5,000 handed over: 5,600.
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:0:-1300 10100003:1/600:0:0/5000:5600:0:-5600"));
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1', NULL)").arg(shift)), -1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Pos_ShiftD WHERE PSh_HID = %1").arg(shift)), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(-5, 'C1', 'S1', NULL)")), -123);
        // No articles, no links.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind IN ('RAV', 'SHIFT')")), 0);
        // A movement after the closing is refused.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', 'P', 'x', 5, '%2', 0)").arg(shift).arg(box2)),
                 -12);
        // Declared amounts stay when the system's side is recomputed.
        r->Declare(shift, 1200, qxtest::RetailWorld::kCashAccount, QStringLiteral("S2"), QStringLiteral("C2"));
        r->Issue({.shift = shift, .station = QStringLiteral("S2"), .cashier = QStringLiteral("C2"), .lines = {{"R1", 1, 1300}},
                  .cash = 1300});
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C2', 'S2', NULL)").arg(shift)), 123);
        QCOMPARE(text(QStringLiteral("SELECT SayByChrAmount::int || '/' || SysFinalValue::int FROM dbo.Pos_ShiftVajh "
                                     "WHERE PSh_HID = %1 AND Ch_Code = 'S2'").arg(shift)),
                 QStringLiteral("1200/1300"));
    }

    // The counted amounts in one unit: all or nothing; posted stations keep theirs.
    void countedAmounts()
    {
        const int shift = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-06-01'"));
        const QString call = QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', ARRAY[%2]::text[], ARRAY[%3]::numeric[])");
        QCOMPARE(number(call.arg(shift).arg(QStringLiteral("'10100001', '10100003'"), QStringLiteral("1300, 5590"))), 1);
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:1300:0 10100003:1/600:0:0/5000:5600:5590:-10"));
        // The second of three accounts has no row: nothing is written.
        for (const auto& [accounts, amounts] :
             {std::pair{QStringLiteral("'10100001', '10100002', '10100003'"), QStringLiteral("1, 2, 3")},
              std::pair{QStringLiteral("'10100001', '10100003'"), QStringLiteral("1, -3")},
              std::pair{QStringLiteral("'10100001', '10100001'"), QStringLiteral("1, 3")},
              std::pair{QStringLiteral("'10100001'"), QStringLiteral("1, 3")}})
            QCOMPARE(number(call.arg(shift).arg(accounts, amounts)), -1);
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:1300:0 10100003:1/600:0:0/5000:5600:5590:-10"));
        // Only the account given keeps an amount.
        QCOMPARE(number(call.arg(shift).arg(QStringLiteral("'10100003'"), QStringLiteral("5600"))), 1);
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:0:-1300 10100003:1/600:0:0/5000:5600:5600:0"));
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftD SET Fo_NuGetVajh = 1 WHERE PSh_HID = %1 AND Ch_Code = 'S1'").arg(shift));
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("Ghatee"));
        QCOMPARE(number(call.arg(shift).arg(QStringLiteral("'10100003'"), QStringLiteral("1"))), -2);
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftD SET Fo_NuGetVajh = NULL WHERE PSh_HID = %1 AND Ch_Code = 'S1'").arg(shift));
    }

    // The read-only view of a station's money: its rows with the sums, printed on its
    // template with the shift, codes and names; Esc closes it with OK.
    void stationMoneyView()
    {
        const int shift = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-06-01'"));
        TFPos_ShiftVajh f;
        f.ShiftId = shift;
        f.E_ChCode->setText(QStringLiteral("S1"));
        f.E_ChName->setText(QStringLiteral("صندوق يک"));
        f.E_ChrCode->setText(QStringLiteral("C1"));
        f.E_ChrName->setText(QStringLiteral("کريمي"));
        f.E_Shift->setText(QStringLiteral("نوبت کد : 1"));
        f.FormInit();
        f.show();
        QCOMPARE(f.MsVajh.RecordCount(), 2);
        QCOMPARE(f.Grid->SummaryText(QStringLiteral("SysFinalValue")), QStringLiteral("6,900"));
        qxtest::SaveScreenshot(f, QStringLiteral("pos-shift-vajh"));
        QString unexpected;
        const QString printed = shifttest::PrintToPdf([&] { QTest::mouseClick(f.B_Print, Qt::LeftButton); },
                                                      QStringLiteral("pos-shift-vajh.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("5,600")) && printed.contains(QStringLiteral("6,900")) &&
                     printed.contains(rtk::Squeeze(QStringLiteral("کريمي"))),
                 qPrintable(printed));
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The cash lines behind one account of a station, printed; without lines nothing prints.
    void cashRowDetail()
    {
        const int shift = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-06-01'"));
        TFDetailVajh f;
        f.ChCode = QStringLiteral("S1");
        f.ChrCode = QStringLiteral("C1");
        f.ChrName = QStringLiteral("کريمي");
        f.ShiftID = shift;
        f.DtAcc = qxtest::RetailWorld::kCashAccount2;
        f.DtAccName = QStringLiteral("صندوق دوم");
        f.show();
        QCOMPARE(f.MsLines.RecordCount(), 1);
        QCOMPARE(f.MsLines.FieldByName(u"Price").AsCurrency(), Currency(600));
        QCOMPARE(f.L_Acc->text(), qxtest::RetailWorld::kCashAccount2);
        QString unexpected;
        const QString printed = shifttest::PrintToPdf([&] { QTest::mouseClick(f.B_Print, Qt::LeftButton); },
                                                      QStringLiteral("detail-vajh.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("600")) &&
                     printed.contains(rtk::Squeeze(QStringLiteral("جزئيات وجوه دريافتي صندوقدار"))),
                 qPrintable(printed));
        TFDetailVajh none;
        none.ShiftID = shift;
        none.ChCode = QStringLiteral("S9");
        none.show();
        qxtest::DialogScript script;
        script.Accept();
        QApplication::setActiveWindow(&none);
        QTest::keyClick(&none, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اطلاعاتي براي چاپ وجود ندارد")});
    }

    // The whole shift closes once every station that sold or took returns is closed, with
    // the server's date and time; the station left open is named.
    void closeShift()
    {
        const int shift = r->Shift(slot, QDate(2024, 6, 2));
        r->Issue({.shift = shift, .lines = {{"R1", 1, 1000}}, .cash = 1000});
        r->PayReturn(shift, QStringLiteral("R2"), 1, 300, QStringLiteral("S2"), QStringLiteral("C2"));
        const QString close = QStringLiteral("SELECT return_value || '/' || coalesce(Ch_Code, '') || '/' || coalesce(Chr_Code, '') "
                                             "FROM dbo.Close_PosShift(%1)").arg(shift);
        QCOMPARE(text(close), QStringLiteral("-2/S1/C1"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
        QCOMPARE(text(close), QStringLiteral("-2/S2/C2"));   // the station with a return only
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C2', 'S2')").arg(shift)), 123);
        QVERIFY(text(QStringLiteral("SELECT CloseAtDate FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)).isEmpty());
        QCOMPARE(text(close), QStringLiteral("1//"));
        QCOMPARE(text(QStringLiteral("SELECT (CloseAtDate = current_date) || '/' || (CloseAtTime ~ '^[0-9]{2}:[0-9]{2}:[0-9]{2}$') "
                                     "FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)),
                 QStringLiteral("true/true"));
        QCOMPARE(text(close), QStringLiteral("-1//"));
        // An empty shift closes at once.
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Close_PosShift(%1)").arg(r->Shift(slot, QDate(2024, 6, 3)))),
                 QStringLiteral("1"));
    }

    // The branch exchange's calls: nothing is sent while no exchange is registered; the
    // stand-in records the calls and answers as asked.
    void branchExchange()
    {
        bool sent = true;
        QVERIFY(!SendClosedShiftDataToCenter(7, QStringLiteral("S1"), QStringLiteral("C1"), QString()));
        QVERIFY(!SendCloseOneShiftDataToCenter(7, sent));
        QVERIFY(!sent);
        {
            qxtest::BranchSyncStandIn centre;
            QVERIFY(SendClosedShiftDataToCenter(7, QStringLiteral("S1"), QStringLiteral("C1"), QString()));
            centre.answer = false;
            centre.sendShift = false;
            QVERIFY(!SendCloseOneShiftDataToCenter(7, sent));
            QVERIFY(!sent);
            QCOMPARE(centre.calls, (QStringList{QStringLiteral("closed 7 S1 C1"), QStringLiteral("shift 7")}));
        }
        QVERIFY(!BranchSyncPeer().sendClosedShift);
    }

    // Every writer asks for the shift-closing right on the server; nobody writes the tables.
    void rights()
    {
        const int shift = r->Shift(slot, QDate(2024, 6, 4));
        auto without = w->UserSession(QStringLiteral("5201"), {QStringLiteral("800801")});
        for (const QString& sql : {QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')"),
                                   QStringLiteral("SELECT dbo.UpdatePos_ShiftVajh('S1', 'C1', %1)"),
                                   QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', '{}', '{}')"),
                                   QStringLiteral("SELECT * FROM dbo.Close_PosShift(%1)")})
            QCOMPARE(qxtest::SqlStateOf(*without, sql.arg(shift)), QStringLiteral("42501"));
        auto with = w->UserSession(QStringLiteral("5202"), {QStringLiteral("8005")});
        QCOMPARE(qxtest::SqlStateOf(*with, QStringLiteral("INSERT INTO dbo.Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) "
                                                          "VALUES (%1, 'S1', 'C1')").arg(shift)),
                 QStringLiteral("42501"));
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)).toInt(), 123);
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.Close_PosShift(%1)").arg(shift)).toInt(), 1);
    }
};

QX_TEST_CLASS(TstShiftSettlement)
#include "tst_shift_settlement.moc"
