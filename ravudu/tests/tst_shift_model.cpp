// The shift model on the stations' side: the retail invoices the world issues as a station
// does (stock, card, money), the work check before a correction or deletion, the store
// options' copy, the back office's cashier context, and the deletes that the invoices'
// tables hold back.

#include "branch/UDM_Branch.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UServerIni.h"
#include "ravudu/UPosCashierContext.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

using namespace TCapability;

class TstShiftModel : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::RetailWorld> r;
    std::unique_ptr<TFDM_Branch> branch;
    std::unique_ptr<qxtest::Kept<bool>> branchMode;
    int slot = 0;

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // A station's context for the shift, of the slot's hours.
    TPosCashierContext station(int shift, const QDate& day, const QString& az, const QString& ta)
    {
        TPosCashierContext c;
        c.ShiftID = shift;
        c.ShiftDate = day;
        c.ShiftStartTime = az;
        c.ShiftEndTime = ta;
        c.ChCode = QStringLiteral("S1");
        c.ChrCode = QStringLiteral("C1");
        c.DataModule = FDM1;
        return c;
    }
    // The check's outcome: its code (0 passed), the previous shift and the texts shown.
    struct Outcome {
        int code;
        int prev;
        QStringList texts;
    };
    Outcome check(TPosCashierContext c)
    {
        qxtest::DialogScript script;
        script.Accept();
        qint16 code = 0;
        int prev = 0;
        const bool ok = branch->ChkCashierShift(c, code, prev);
        if (ok)
            code = 0;
        return {code, prev, script.Texts()};
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("shiftmodel"));
        w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_Edit", "F_RavuduAccess.FAR_View"});
        r = std::make_unique<qxtest::RetailWorld>(*w);
        branch = std::make_unique<TFDM_Branch>();
        branchMode = std::make_unique<qxtest::Kept<bool>>(&TInstallation::BranchMode);
        SetInstallationValue(&TInstallation::BranchMode, false);
        slot = r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
    }
    void cleanupTestCase()
    {
        branchMode.reset();
        branch.reset();
        r.reset();
        w.reset();
    }

    // An invoice of three lines: its dispatch note in the ledger and the kardex under the
    // invoice's number, the invariants hold, no article and no link; the card's deduction
    // committed by the invoice; the money lines and the additions and deductions with it.
    void issuedInvoice()
    {
        const int links = number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber"));
        const int shift = r->Shift(slot, QDate(2024, 5, 10));
        const int rId = r->Issue({.shift = shift,
                                  .lines = {{QStringLiteral("R1"), 2, 1000}, {QStringLiteral("R2"), 3, 500, 100},
                                            {QStringLiteral("R3"), 1, 2000}},
                                  .cash = 4000, .card = 1400, .addition = 50, .deduction = 50});
        QCOMPARE(text(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo._CheckStock() c")), QString());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo._CheckNegativeStock() c")), QString());
        const int nu = number(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(k.K_Code || ':' || m.K_Qty1::int, ',' ORDER BY k.K_Code) FROM dbo.Stock_Move m "
                                     "JOIN dbo.H_Ghabz g ON g.Id_Ghabz = m.Id_Ghabz JOIN dbo.KalaId k ON k.K_Code = m.K_Code "
                                     "JOIN dbo.H_Ravudu r ON r.Nu_Havaleh = g.NuGhabz "
                                     "WHERE r.R_ID = %1 AND m.Move_Kind = 'RAV' AND m.Doc_Kind = 'RAV' AND g.Type_ghabz = 1")
                         .arg(rId)),
                 QStringLiteral("R1:2,R2:3,R3:1"));
        QCOMPARE(number(QStringLiteral("SELECT NuRavudu FROM dbo.Kardex_Kala('101', 'R2', '2024-03-20', '2025-03-20', false) "
                                       "WHERE NuRavudu <> 0")),
                 nu);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber")), links);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad")), 0);
        QCOMPARE(text(QStringLiteral("SELECT SumPrice::int || '/' || SumTakhfif::int || '/' || Tot_Af::int || '/' || "
                                     "WithSaveSanadForosh || '/' || (IdLinkNumber IS NULL) FROM dbo.H_Ravudu WHERE R_ID = %1")
                         .arg(rId)),
                 QStringLiteral("5500/100/50/false/true"));
        QCOMPARE(number(QStringLiteral("SELECT Pos_RID FROM dbo.GCard_TAction WHERE CardSN = '%1'").arg(qxtest::RetailWorld::kCard)),
                 rId);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Pos_Vajh WHERE R_Id = %1").arg(rId)), 2);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.D_OU_Ravudu WHERE R_ID = %1").arg(rId)), 2);
        // A return paid out: its receipt comes back in, under the sale-return invoice.
        const int paid = r->PayReturn(shift, QStringLiteral("R1"), 1, 1000);
        QCOMPARE(text(QStringLiteral("SELECT b.PSh_ID || '/' || b.PBV_Price::int || '/' || (SELECT count(*) FROM dbo.D_BFO d "
                                     "WHERE d.Id_BFO = h.Id_BFO) || '/' || g.Type_ghabz FROM dbo.Pos_BVajh b "
                                     "JOIN dbo.H_BFO h ON h.Id_BFO = b.HBFO_Id JOIN dbo.H_Ghabz g ON g.NuGhabz = h.Nu_Resid "
                                     "WHERE b.PBV_RowID = %1").arg(paid)),
                 QStringLiteral("%1/1000/1/0").arg(shift));
        QCOMPARE(number(QStringLiteral("SELECT sum(m.K_Qty1 * m.Dir)::int FROM dbo.Stock_Move m WHERE m.K_Code = 'R1' "
                                       "AND m.Move_Kind IN ('RAV', 'RAVB')")),
                 -1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo._CheckStock() c")), QString());
        // The lines, the money lines and the items go with their invoice; the committed card
        // deduction holds the invoice back until its delete answers for it.
        QVERIFY(!qxtest::SqlStateOf(w->co(), QStringLiteral("DELETE FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)).isEmpty());
    }

    // The hours of a slot, with a slot past midnight ending on the next day.
    void hoursOver_data()
    {
        QTest::addColumn<QString>("az");
        QTest::addColumn<QString>("ta");
        QTest::addColumn<int>("days");   // the server's date after the shift's
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("over");
        QTest::newRow("within") << "08:00:00" << "16:00:00" << 0 << "15:59:59" << false;
        QTest::newRow("at the end") << "08:00:00" << "16:00:00" << 0 << "16:00:00" << true;
        QTest::newRow("next day") << "08:00:00" << "16:00:00" << 1 << "09:00:00" << true;
        QTest::newRow("night, evening") << "22:00:00" << "02:00:00" << 0 << "23:30:00" << false;
        QTest::newRow("night, after midnight") << "22:00:00" << "02:00:00" << 1 << "01:00:00" << false;
        QTest::newRow("night, at the end") << "22:00:00" << "02:00:00" << 1 << "02:00:00" << true;
        QTest::newRow("night, two days on") << "22:00:00" << "02:00:00" << 2 << "01:00:00" << true;
        QTest::newRow("before the day") << "08:00:00" << "16:00:00" << -1 << "17:00:00" << false;
    }
    void hoursOver()
    {
        QFETCH(QString, az);
        QFETCH(QString, ta);
        QFETCH(int, days);
        QFETCH(QString, now);
        QFETCH(bool, over);
        const QDate d(2024, 5, 10);
        QCOMPARE(ShiftHoursOver(d, az, ta, d.addDays(days), now), over);
    }

    // The work check on the server: the closing issued, the hours over (a station's, not a
    // supervisor's), and in branch mode the earlier shift's money and the centre's
    // restriction; outside branch mode neither of the last two.
    void workCheck()
    {
        const QDate today = QDate::fromString(text(QStringLiteral("SELECT to_char(current_date, 'YYYY-MM-DD')")), u"yyyy-MM-dd");
        const int allDay = r->Slot(QStringLiteral("00:00:00"), QStringLiteral("23:59:59"), today.addDays(-10), today.addDays(10));
        const int earlier = r->Shift(allDay, today.addDays(-1));
        const int shift = r->Shift(allDay, today);
        // Yesterday's shift, over for a station, open to a supervisor.
        const auto past = station(earlier, today.addDays(-1), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
        Outcome o = check(past);
        QCOMPARE(o.code, -2);
        QVERIFY(o.texts.value(0).contains(QStringLiteral("ساعت کاری شیف شما به پایان رسیده است")));
        TPosCashierContext supervisor = past;
        supervisor.Supervisor = true;
        QCOMPARE(check(supervisor).code, 0);
        const auto now = station(shift, today, QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
        QCOMPARE(check(now).code, 0);

        // An unposted invoice in the earlier shift and no declared money: only in branch mode.
        r->Issue({.shift = earlier, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        QCOMPARE(check(now).code, 0);
        w->year(QStringLiteral("INSERT INTO branch.Br_Option (RID, BrLastState, Br_CntCode) VALUES (1, 'Y', 'B7')"));
        QCOMPARE(check(now).code, 0);
        SetInstallationValue(&TInstallation::BranchMode, true);
        o = check(now);
        QCOMPARE(o.code, -3);
        QCOMPARE(o.prev, earlier);
        QVERIFY(o.texts.value(0).contains(QStringLiteral("اطلاعات وجوه دریافتی مربوط به شیفت قبل را وارد ننموده اید")));
        // Declared: then the centre's restriction; lifted: it passes.
        r->Declare(earlier, 1000);
        o = check(now);
        QCOMPARE(o.code, -4);
        QVERIFY(o.texts.value(0).contains(QStringLiteral("از سمت مرکز بر روی عملکرد شما محدودیت ایجاد شده است")));
        w->year(QStringLiteral("UPDATE branch.Br_Option SET BrLastState = NULL"));
        QCOMPARE(check(now).code, 0);
        // A supervisor's context is refused in branch mode too.
        w->year(QStringLiteral("UPDATE branch.Br_Option SET BrLastState = 'Y'"));
        supervisor.ShiftID = shift;
        QCOMPARE(check(supervisor).code, -4);
        SetInstallationValue(&TInstallation::BranchMode, false);
        w->year(QStringLiteral("DELETE FROM branch.Br_Option"));

        // The station's closing issued: -1, for a supervisor too.
        w->year(QStringLiteral("INSERT INTO dbo.Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) VALUES (%1, 'S1', 'C1')").arg(shift));
        o = check(now);
        QCOMPARE(o.code, -1);
        QVERIFY(o.texts.value(0).contains(QStringLiteral("جهت شیفت کاری شما سند اختتام صادر شده است")));
        QCOMPARE(check(supervisor).code, -1);
        // No context: refused with the insert-failed text.
        o = check(TPosCashierContext{});
        QCOMPARE(o.code, 0);
        QCOMPARE(o.texts, QStringList{QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي")});
    }

    // Every store option copied; an empty price column read "RE", a repeated barcode true
    // only for "R"; the check clears the two money switches first. In branch mode the
    // branch's code at the centre, empty without a row.
    void refreshStoreOptions()
    {
        w->year(QStringLiteral("UPDATE dbo.Options_Store SET D_Sandogh = '10100001', D_Cheqe = '10100002', D_Bon = 'B', "
                               "D_Credit = 'C', CalcTaxIsEnable = true, PrintTitleVisible = true, IsMarketManActiveInStore = true, "
                               "EnableF5 = true, IsVisibleTouchOnPOS = true, AutoGetCashierMoneyAfterCloseCash = true, "
                               "SaveAnynomusGuysFactor = true, CoEnNameDispaly = 'Shop', P_ActionOnIllegalCreadit = 'W', "
                               "PosFactorPrice = NULL, OnRepeatBarcode = 'R'"));
        TPosCashierContext c;
        branch->RefreshStoreOptions(c);
        QCOMPARE(QStringList({c.D_Sandogh, c.D_Cheqe, c.D_Bon, c.D_Credit, c.CoEnNameDispaly, c.P_ActionOnIllegalCreadit,
                              c.PosFactorPrice}),
                 QStringList({"10100001", "10100002", "B", "C", "Shop", "W", "RE"}));
        QVERIFY(c.CalcTaxIsEnable && c.PrintTitleVisible && c.IsMarketManActiveInStore && c.EnableF5 && c.IsVisibleTouchOnPOS
                && c.AutoGetCashierMoneyAfterCloseCash && c.SaveAnynomusGuysFactor && c.OnRepeatBarcode);
        w->year(QStringLiteral("UPDATE dbo.Options_Store SET PosFactorPrice = 'P2', OnRepeatBarcode = 'A', "
                               "AutoGetCashierMoneyAfterCloseCash = NULL, SaveAnynomusGuysFactor = false, CalcTaxIsEnable = NULL"));
        branch->RefreshStoreOptions(c);
        QCOMPARE(c.PosFactorPrice, QStringLiteral("P2"));
        QVERIFY(!c.OnRepeatBarcode && !c.AutoGetCashierMoneyAfterCloseCash && !c.SaveAnynomusGuysFactor && !c.CalcTaxIsEnable);

        qxtest::Kept<QString> cnt(FDM1->CntCodeInBranch);
        FDM1->CntCodeInBranch = QStringLiteral("old");
        branch->RefreshStoreOptions(c);
        QCOMPARE(FDM1->CntCodeInBranch, QStringLiteral("old"));
        SetInstallationValue(&TInstallation::BranchMode, true);
        branch->RefreshStoreOptions(c);
        QCOMPARE(FDM1->CntCodeInBranch, QString());
        w->year(QStringLiteral("INSERT INTO branch.Br_Option (RID, Br_CntCode) VALUES (1, 'B7')"));
        branch->RefreshStoreOptions(c);
        QCOMPARE(FDM1->CntCodeInBranch, QStringLiteral("B7"));
        SetInstallationValue(&TInstallation::BranchMode, false);
        w->year(QStringLiteral("DELETE FROM branch.Br_Option"));
    }

    // The supervisor's context of an invoice: its station, cashier and shift, the slot's
    // end, the station's settings; no context for an invoice that is not there.
    void contextOfInvoice()
    {
        const int night = r->Slot(QStringLiteral("22:00:00"), QStringLiteral("02:00:00"), QDate(2024, 3, 20), QDate(2025, 3, 20));
        const int shift = r->Shift(night, QDate(2024, 6, 1));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R3"), 1, 2000}}, .cash = 2000});
        w->year(QStringLiteral("UPDATE dbo.Options_Ravudu SET SC_DefCode = 'G9'; UPDATE dbo.Options_Store SET PosFactorPrice = NULL"));
        TPosCashierContext c;
        QVERIFY(PosContext::FillForInvoice(c, rId));
        QCOMPARE(c.ShiftID, shift);
        QCOMPARE(c.ChCode, QStringLiteral("S1"));
        QCOMPARE(c.ChrCode, QStringLiteral("C1"));
        QCOMPARE(c.ShiftDate, QDate(2024, 6, 1));
        QCOMPARE(c.ShiftEndTime, QStringLiteral("02:00:00"));
        QVERIFY(c.Supervisor && c.WorkOnCompanyDb);
        QCOMPARE(c.DefaultAnbar, QStringLiteral("101"));
        QCOMPARE(c.Printer1.Name, QStringLiteral("چاپگر"));
        QCOMPARE(c.Printer1.Qty, 2);
        QCOMPARE(c.Printer1.FileName, QStringLiteral("Factor.fr3"));
        QVERIFY(!c.Printer2.IsActive);
        QCOMPARE(c.PosFactorPrice, QStringLiteral("RE"));
        QVERIFY(!PosContext::FillForInvoice(c, rId + 1000));
        QVERIFY(c.IsEmpty());
    }

    // The flags of a user holding the correction (920102) and the view (920104) only, over
    // both layouts: correct and reprint on, delete off, nothing else.
    void flagsFromRights_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("granted");
        QTest::newRow("P") << int(Kind::P) << QList<int>{P_Discount, P_Reprint, P_CorrectInvoice, P_SeeAllInvoices};
        QTest::newRow("R") << int(Kind::R) << QList<int>{R_EditInvoice, R_SeeInvoice, R_LineDiscount};
    }
    void flagsFromRights()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, granted);
        const QBitArray flags = PosContext::FlagsFromRights(Kind(kind));
        QCOMPARE(flags.size(), CapabilityLength(Kind(kind)));
        QList<int> on;
        for (int i = 0; i < flags.size(); ++i)
            if (flags.testBit(i))
                on << i + 1;
        std::sort(granted.begin(), granted.end());
        QCOMPARE(on, granted);
        TPosCashierContext c;
        c.CapKind = Kind(kind);
        c.Capability = flags;
        // By name: the flags of the context's own layout only.
        if (c.CapKind == Kind::P) {
            QVERIFY(c.Can(P_CorrectInvoice) && c.Can(P_Reprint) && !c.Can(P_DeleteInvoice));
            QVERIFY(!c.Can(R_EditInvoice));
        } else {
            QVERIFY(c.Can(R_EditInvoice) && c.Can(R_SeeInvoice) && !c.Can(R_DeleteInvoice));
            QVERIFY(!c.Can(P_CorrectInvoice));
        }
    }

    // The installation's retail kind chooses the layout of the full edition.
    void backOfficeKind()
    {
        const bool existed = QFileInfo::exists(ServerIniPath());
        auto ini = OpenServerIniForWriting();
        ini->setValue(QStringLiteral("Install/RavuduKind"), QStringLiteral("Store"));
        ini->sync();
        QCOMPARE(PosContext::BackOfficeKind(), Kind::P);
        // An invoice's context follows it: the positions of kind "P", no walk-in customer.
        const int rId = number(QStringLiteral("SELECT max(R_ID) FROM dbo.H_Ravudu"));
        w->year(QStringLiteral("UPDATE dbo.Options_Ravudu SET SC_DefCode = 'G9'"));
        TPosCashierContext c;
        QVERIFY(PosContext::FillForInvoice(c, rId));
        QCOMPARE(c.CapKind, Kind::P);
        QVERIFY(c.Can(P_CorrectInvoice) && c.Can(P_Reprint) && !c.Can(P_DeleteInvoice) && !c.Can(R_EditInvoice));
        QCOMPARE(c.WalkInCustomer, QString());
        ini->setValue(QStringLiteral("Install/RavuduKind"), QStringLiteral("Ravudu"));
        ini->sync();
        QCOMPARE(PosContext::BackOfficeKind(), Kind::R);
        QVERIFY(PosContext::FillForInvoice(c, rId));
        QCOMPARE(c.CapKind, Kind::R);
        QVERIFY(c.Can(R_EditInvoice) && c.Can(R_SeeInvoice) && !c.Can(R_DeleteInvoice) && !c.Can(P_CorrectInvoice));
        QCOMPARE(c.WalkInCustomer, QStringLiteral("G9"));
        ini->remove(QStringLiteral("Install/RavuduKind"));
        ini->sync();
        QCOMPARE(PosContext::BackOfficeKind(), Kind::R);
        ini.reset();
        if (!existed)
            QFile::remove(ServerIniPath());
    }

    // A store cash box that a money line, a paid return or a declared amount uses stays
    // (-2); a free one goes.
    void delCashSandogh()
    {
        auto options = w->UserSession(QStringLiteral("6300"), {QStringLiteral("9201")});
        w->year(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100005', 'صندوق دوم'), "
                               "('10100006', 'صندوق سوم') ON CONFLICT DO NOTHING;"
                               "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('805', 'دوم', '10100005'), "
                               "('806', 'سوم', '10100006');"
                               "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('10100005', 'دوم'), ('10100006', 'سوم')"));
        auto del = [&](const QString& acc) {
            return options
                ->ExecScalar(QStringLiteral("SELECT dbo.Del_CashSandogh(Cs_RowID) FROM dbo.CashSandogh WHERE Cs_AccCode = '%1'").arg(acc))
                .toInt();
        };
        QCOMPARE(del(qxtest::RetailWorld::kCashAccount), -2);   // the invoices' cash lines
        const int shift = number(QStringLiteral("SELECT max(PSh_ID) FROM dbo.Pos_ShiftH"));
        r->Declare(shift, 500, QStringLiteral("10100005"));
        QCOMPARE(del(QStringLiteral("10100005")), -2);
        QCOMPARE(del(QStringLiteral("10100006")), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashSandogh WHERE Cs_AccCode IN ('10100001', '10100005')")), 2);
        options.reset();
    }

    // The invoices' tables are written by procedures only.
    void grants()
    {
        auto clerk = w->UserSession(QStringLiteral("6301"), {QStringLiteral("920101"), QStringLiteral("920102")});
        for (const QString& sql : {QStringLiteral("UPDATE dbo.H_Ravudu SET R_Note = 'x'"), QStringLiteral("DELETE FROM dbo.D_Ravudu"),
                                   QStringLiteral("DELETE FROM dbo.D_OU_Ravudu"), QStringLiteral("UPDATE dbo.Pos_Vajh SET PV_Check = true"),
                                   QStringLiteral("DELETE FROM dbo.Pos_ShiftVajh")})
            QVERIFY2(qxtest::SqlStateOf(*clerk, sql) == QStringLiteral("42501"), qPrintable(sql));
        QVERIFY(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT count(*) FROM dbo.H_Ravudu JOIN dbo.Pos_Vajh ON true")).isEmpty());
        clerk.reset();
    }
};

QX_TEST_CLASS(TstShiftModel)
#include "tst_shift_model.moc"
