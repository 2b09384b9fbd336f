// The store cash boxes and the retail options on the server: New_CashSandogh and
// Del_CashSandogh with their codes and rights, the option rows written under the retail
// options' right and refused without it, and the checks of the stored options.

#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstCashSandogh : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<db::Connection> options, banker, rightless;

    int call(db::Connection& c, const QString& sql) { return c.ExecScalar(sql).toInt(); }
    static void refused(db::Connection& c, const QString& sql)
    {
        try {
            c.ExecSQL(sql);
            QFAIL(qPrintable(QStringLiteral("not refused: ") + sql));
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("cashsandogh"));
        w->Chart();
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100003', 'بانک دوم') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) VALUES ('901', 'ملت', '10100002'), ('902', 'شهر', '10100003');"
            "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('801', 'صندوق اصلي', '10100001')"));
        options = w->UserSession(QStringLiteral("6200"), {QStringLiteral("9201")});
        banker = w->UserSession(QStringLiteral("6201"), {QStringLiteral("201101"), QStringLiteral("201102")});
        rightless = w->UserSession(QStringLiteral("6202"), {QStringLiteral("3014")});
    }
    void cleanupTestCase()
    {
        options.reset();
        banker.reset();
        rightless.reset();
        w.reset();
    }
    void init() { w->year(QStringLiteral("DELETE FROM dbo.CashSandogh")); }

    // A cash box and a bank account are listed once; a second add of an account gives -2,
    // an account that is neither a cash box's nor a bank's or a blank alias -1.
    void newCashSandogh()
    {
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.New_CashSandogh('10100001', 'صندوق', true)")), 1);
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.New_CashSandogh(' 10100002 ', 'ملت', false)")), 1);
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.New_CashSandogh('10100002', 'دوباره', true)")), -2);
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.New_CashSandogh('20100001', 'پرداختني', true)")), -1);
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.New_CashSandogh('10100003', '  ', true)")), -1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(Cs_AccCode || ':' || Cs_Alias || ':' || Cs_IsActive, ',' "
                                             "ORDER BY Cs_AccCode) FROM dbo.CashSandogh"))
                     .toString(),
                 QStringLiteral("10100001:صندوق:true,10100002:ملت:false"));
        // The bank screen registers a new bank under its own right.
        QCOMPARE(call(*banker, QStringLiteral("SELECT dbo.New_CashSandogh('10100003', 'شهر', true)")), 1);
        refused(*rightless, QStringLiteral("SELECT dbo.New_CashSandogh('10100003', 'شهر', true)"));
        refused(*rightless, QStringLiteral("INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('10100003', 'x')"));
    }

    // A free row is deleted (1); a row that is no more gives -3; the bank's "new" right
    // deletes nothing.
    void delCashSandogh()
    {
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.New_CashSandogh('10100001', 'صندوق', true)")), 1);
        const int id = w->yearValue(QStringLiteral("SELECT Cs_RowID FROM dbo.CashSandogh")).toInt();
        refused(*banker, QStringLiteral("SELECT dbo.Del_CashSandogh(%1)").arg(id));
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.Del_CashSandogh(%1)").arg(id)), 1);
        QCOMPARE(call(*options, QStringLiteral("SELECT dbo.Del_CashSandogh(%1)").arg(id)), -3);
    }

    // What the options screen writes: the option rows, a store cash box's alias and flag, a
    // bank's terminal and the three switches of Options, with the retail options' right (the
    // bank's terminal with the bank change right too), and refused without it.
    void theScreensWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("bankRight");
        QTest::newRow("retail options") << "UPDATE dbo.Options_Ravudu SET SC_DefCode = NULL, Top_Motto = 'خوش آمديد'" << false;
        QTest::newRow("weighed-item layout") << "UPDATE dbo.Options_BAB SET BAB_IsActive = true, BAB_BarLen = 13" << false;
        QTest::newRow("aggregate layout") << "UPDATE dbo.Options_TScope SET BABT_ScopKind = 'RD'" << false;
        QTest::newRow("a store cash box") << "UPDATE dbo.CashSandogh SET Cs_Alias = 'x', Cs_IsActive = false" << false;
        QTest::newRow("a bank's terminal")
            << "UPDATE dbo.Bank SET TB_IsPos2PCActive = true, TB_Pos2PcKind = 'MI', TB_Pos2PCPortKind = 'L', "
               "TB_Pos2PCAddr = '10.0.0.5' WHERE B_Code = '901'"
            << true;
        QTest::newRow("barcode switches")
            << "UPDATE dbo.Options SET RPBarcode_AlertOnMojodi = true, RPBarcode_AlertOnPrice = false, "
               "RP_SingleErrorOnNotFindBarcode = true"
            << false;
    }
    void theScreensWrites()
    {
        QFETCH(QString, sql);
        QFETCH(bool, bankRight);
        refused(*rightless, sql);
        options->ExecSQL(sql);
        if (bankRight)
            banker->ExecSQL(sql);
        else
            refused(*banker, sql);
    }

    // No user writes the columns the screens do not: a bank's name, the account of a listed
    // cash box, an option no retail screen writes.
    void otherColumnsStayClosed()
    {
        refused(*options, QStringLiteral("UPDATE dbo.Bank SET B_Name = 'x'"));
        refused(*options, QStringLiteral("UPDATE dbo.CashSandogh SET Cs_AccCode = '10100003'"));
        refused(*options, QStringLiteral("UPDATE dbo.Options SET FirstSanadNum = 77"));
    }

    // The stored checks: mottos of at most 160 characters, the first daily number 0 to
    // 1,000,000; the aggregate layout's make is 'RD'.
    void storedChecks()
    {
        options->ExecSQL(QStringLiteral("UPDATE dbo.Options_Ravudu SET NuRavuduDailyRefrence = 1000000, "
                                        "Bottom_Motto = repeat('ب', 160)"));
        for (const char* sql : {"UPDATE dbo.Options_Ravudu SET NuRavuduDailyRefrence = 1000001",
                                "UPDATE dbo.Options_Ravudu SET NuRavuduDailyRefrence = -1",
                                "UPDATE dbo.Options_Ravudu SET Top_Motto = repeat('ب', 161)"}) {
            try {
                options->ExecSQL(QString::fromUtf8(sql));
                QFAIL(sql);
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), QStringLiteral("23514"));
            }
        }
        QCOMPARE(w->yearValue(QStringLiteral("SELECT BABT_ScopKind FROM dbo.Options_TScope")).toString(), QStringLiteral("RD"));
    }
};

QX_TEST_CLASS(TstCashSandogh)
#include "tst_cash_sandogh.moc"
