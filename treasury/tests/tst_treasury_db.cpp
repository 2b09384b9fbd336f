// The treasury's master data on the server: code proposals, a cash box's account and its
// opening balance in the opening voucher (against the one opening counter-account) with
// every refusal writing nothing, the headings' creation, renames and deletion refusals,
// the bank's accounts under its three headings and the change refusals, the rights the
// procedures ask for, the visibility grant, and the account statement's brought forward,
// period sums and rows by voucher date and by entry date.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>
#include <tuple>

namespace {

// The SQL state of what the work raised, empty when it raised nothing.
template <class F>
QString raised(F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.SqlState();
    }
    return {};
}

} // namespace

class TstTreasuryDb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<db::Connection> viewer;   // a user who sees no item of any kind

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return w->co().ExecScalar(sql).toInt(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // What the writes of a refused call would have touched.
    QString footprint()
    {
        return text(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.Sandogh) || '/' || (SELECT count(*) FROM dbo.Bank) || '/' || "
            "(SELECT count(*) FROM dbo.Hazineh) || '/' || (SELECT count(*) FROM dbo.Accounting_Code) || '/' || "
            "(SELECT count(*) FROM dbo.Sanad) || '/' || (SELECT count(*) FROM dbo.LinkNumber) || '/' || "
            "(SELECT count(*) FROM dbo.Bank_Acc)"));
    }
    // The opening articles of a record's link: "account:debit:credit" in line order.
    QString opening(const char* kind, const char* code)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                   "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = '%1' AND l.DocId = %2 AND s.Num = -1")
                        .arg(QString::fromLatin1(kind), QString::fromLatin1(code)));
    }
    void freshTables()
    {
        exec(QStringLiteral(
            "UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.Sanad; DELETE FROM dbo.LinkNumber; DELETE FROM dbo.Cheqe; "
            "UPDATE dbo.SahamDaran SET Variz_Sahm_Be = NULL; DELETE FROM dbo.SahamDaran; DELETE FROM dbo.OU; "
            "DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; DELETE FROM dbo.Sandogh; DELETE FROM dbo.Hazineh; "
            "DELETE FROM dbo.Daramad; "
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) > 8; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10100001', Acc_Bank_Jary = '10100002', Acc_Bank_InFlow = '10100003', "
            "  Acc_Bank_Hazineh = '80100002', Acc_Hazine = '80100003', Acc_Daramad = '60100002', TarazeEftetahi = '20100003'; "
            "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '20100002', Acc_Tarafe_H_FO = NULL, Acc_Tarafe_H_KH = NULL;"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("treasury_db"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Hazineh", "F_Daramad", "F_Bank"});
        w->Chart();
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100003', 'در جريان وصول'), "
                            "('80100002', 'کارمزد بانکي'), ('80100003', 'هزينه هاي اداري'), ('60100002', 'درآمدهاي متفرقه'), "
                            "('20100002', 'سرمايه'), ('20100003', 'تراز افتتاحيه') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code IN ('10100001', '10100002', '10100003', "
                            "'80100002', '80100003', '60100002'); "
                            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true"));
        viewer = w->UserSession(QStringLiteral("5311"));
        for (const char* user : {"7001", "7002", "7003"})
            w->UserSession(QString::fromLatin1(user)).reset();
    }
    void cleanupTestCase() { viewer.reset(); }

    void init() { freshTables(); }

    // The first code of each kind in an empty table, the greatest code by its number plus
    // one after that (whatever the user sees: the server reads the whole table).
    void codeProposals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("cash boxes, none") << "Sandogh" << "" << "2000";
        QTest::newRow("cash boxes, 999 and 1000")
            << "Sandogh" << "INSERT INTO dbo.Sandogh (S_Code, S_Name) VALUES ('999', 'الف'), ('1000', 'ب')" << "1001";
        QTest::newRow("banks, none") << "Bank" << "" << "1000";
        QTest::newRow("banks, 1000 and 998")
            << "Bank" << "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('998', 'الف'), ('1000', 'ب')" << "1001";
        QTest::newRow("expenses, none") << "Hazineh" << "" << "25000";
        QTest::newRow("expenses, 25007") << "Hazineh" << "INSERT INTO dbo.Hazineh (H_Code, H_Name) VALUES ('25007', 'الف'), ('9', 'ب')"
                                         << "25008";
        QTest::newRow("incomes, none") << "Daramad" << "" << "30000";
    }
    void codeProposals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fill);
        QFETCH(QString, proposal);
        if (!fill.isEmpty())
            exec(fill);
        // A user who sees none of them is proposed the same code.
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = '1', Vi_Sandogh = '1', Vi_Hazineh = '1', Vi_Daramad = '1' "
                            "WHERE User_code = '5311'"));
        QCOMPARE(viewer->ExecScalar(QStringLiteral("SELECT dbo.NextTreasuryCode('%1')").arg(kind)).toString(), proposal);
    }

    // A cash box with an opening balance: its account under Acc_Sandogh, the two articles
    // of its OPEN_CASH link in the opening voucher against the opening capital (one
    // shareholder) or the opening balance (two), posted again under the same link when the
    // balance changes; the delete takes the link and the account with it.
    void cashBoxOpening()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2000', 'صندوق مرکزی', NULL, 5000000)")), 1);
        QCOMPARE(text(QStringLiteral("SELECT s.S_Name || ':' || coalesce(s.S_Note, 'NULL') || ':' || a.P_Code || ':' || "
                                     "btrim(a.Acc_Name) FROM dbo.Sandogh s JOIN dbo.Accounting_Code a ON a.Acc_Code = s.S_Acc_Code")),
                 QStringLiteral("صندوق مرکزی:NULL:10100001:صندوق مرکزی"));
        const QString acc = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2000'"));
        QCOMPARE(acc, QStringLiteral("1010000100001"));
        QCOMPARE(opening("OPEN_CASH", "2000"), acc + QStringLiteral(":5000000:0 20100002:0:5000000"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_Sandogh('2000', 'صندوق اصلی', '', 3000000)")), 1);
        QCOMPARE(opening("OPEN_CASH", "2000"), acc + QStringLiteral(":3000000:0 20100002:0:3000000"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind = 'OPEN_CASH'")), 1);
        QCOMPARE(text(QStringLiteral("SELECT btrim(Acc_Name) || ':' || (SELECT S_Note FROM dbo.Sandogh) FROM dbo.Accounting_Code "
                                     "WHERE Acc_Code = '%1'").arg(acc)),
                 QStringLiteral("صندوق اصلی:"));
        // Two shareholders: the counter-account is the opening balance.
        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'الف'), ('2', 'ب')"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق فروشگاه', 'شعبه', 700)")), 1);
        QCOMPARE(opening("OPEN_CASH", "2001"), QStringLiteral("1010000100002:700:0 20100003:0:700"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Sandogh('2000')")), 1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '%1') "
                                     "FROM dbo.LinkNumber WHERE DocKind = 'OPEN_CASH'").arg(acc)),
                 QStringLiteral("1/0"));
    }

    // Each refusal of the creation with its code, and nothing written.
    void cashBoxRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("code");
        QTest::newRow("-1 opening voucher final")
            << "SELECT dbo._OpeningVoucher(); UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"
            << "SELECT dbo.New_Sandogh('2001', 'دوم', NULL, 10)" << -1;
        QTest::newRow("-2 no counter-account") << "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = NULL"
                                               << "SELECT dbo.New_Sandogh('2001', 'دوم', NULL, 10)" << -2;
        QTest::newRow("-3 code taken") << "" << "SELECT dbo.New_Sandogh('۲۰۰۰', 'دوم')" << -3;
        QTest::newRow("-4 name taken, in the comparison form") << "" << "SELECT dbo.New_Sandogh('2001', 'صندوق اول', NULL, 10)"
                                                               << -4;
        QTest::newRow("-5 no heading") << "UPDATE dbo.AutoCode SET Acc_Sandogh = NULL" << "SELECT dbo.New_Sandogh('2001', 'دوم')"
                                       << -5;
    }
    void cashBoxRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, call);
        QFETCH(int, code);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2000', 'صندوق اول')")), 1);
        if (!setup.isEmpty())
            exec(setup);
        const QString before = footprint();
        QCOMPARE(number(call), code);
        QCOMPARE(footprint(), before);
    }

    // The delete's refusals: postings, a final opening voucher, a shareholder's deposit,
    // the invoices' expense payer.
    void cashBoxDeleteRefusals()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2000', 'صندوق اول', NULL, 100)")), 1);
        const QString acc = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Sandogh('2000')")), -2);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name, Variz_Sahm_Be) VALUES ('1', 'الف', '%1')").arg(acc));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Sandogh('2000')")), -3);
        exec(QStringLiteral("UPDATE dbo.SahamDaran SET Variz_Sahm_Be = NULL; UPDATE dbo.AutoHesab SET Acc_Tarafe_H_KH = '%1'").arg(acc));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Sandogh('2000')")), -4);
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Tarafe_H_KH = NULL; "
                            "SELECT dbo._PostArticles(dbo._NewLink('DS', 77), 0, localtimestamp(0), ARRAY["
                            "ROW('%1', 0, 10, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', 1, 10, 'x', NULL, 'b')::dbo.PostLine])")
                 .arg(acc));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Sandogh('2000')")), -1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Sandogh('2999')")), -5);
    }

    // Headings: made under their map headings; a rename to a name taken is refused by the
    // key, a rename without the change right by the server; the deletion's refusals.
    void headings()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Hazineh('25000', 'حمل', NULL)")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Hazineh('25001', 'پذيرايي', 'چاي')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Daramad('30000', 'اجاره', NULL)")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Hazineh('25002', 'حمل')")), -4);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Hazineh('25000', 'ديگر')")), -3);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(h.H_Code || ':' || a.P_Code, ' ' ORDER BY h.H_Code) FROM dbo.Hazineh h "
                                     "JOIN dbo.Accounting_Code a ON a.Acc_Code = h.H_Acc_Code")),
                 QStringLiteral("25000:80100003 25001:80100003"));
        QCOMPARE(text(QStringLiteral("SELECT a.P_Code FROM dbo.Daramad d JOIN dbo.Accounting_Code a ON a.Acc_Code = d.D_Acc_Code")),
                 QStringLiteral("60100002"));
        QCOMPARE(raised([&] { exec(QStringLiteral("UPDATE dbo.Hazineh SET H_Name = 'پذیرایی' WHERE H_Code = '25000'")); }),
                 QStringLiteral("23505"));
        QCOMPARE(text(QStringLiteral("SELECT H_Name FROM dbo.Hazineh WHERE H_Code = '25000'")), QStringLiteral("حمل"));
        {
            auto clerk = w->UserSession(QStringLiteral("5312"), {QStringLiteral("201401")});
            QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("UPDATE dbo.Hazineh SET H_Name = 'باربري' WHERE H_Code = '25000'")); }),
                     QStringLiteral("42501"));
            auto editor = w->UserSession(QStringLiteral("5313"), {QStringLiteral("201402")});
            editor->ExecSQL(QStringLiteral("UPDATE dbo.Hazineh SET H_Name = 'باربري', H_Note = NULL WHERE H_Code = '25000'"));
        }
        QCOMPARE(text(QStringLiteral("SELECT btrim(a.Acc_Name) FROM dbo.Hazineh h JOIN dbo.Accounting_Code a ON a.Acc_Code = h.H_Acc_Code "
                                     "WHERE h.H_Code = '25000'")),
                 QStringLiteral("باربري"));
        const QString acc = text(QStringLiteral("SELECT H_Acc_Code FROM dbo.Hazineh WHERE H_Code = '25001'"));
        exec(QStringLiteral("INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (0, true, '%1', 'پذيرايي')").arg(acc));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Hazineh('25001')")), -2);
        exec(QStringLiteral("DELETE FROM dbo.OU; SELECT dbo._PostArticles(dbo._NewLink('DS', 78), 0, localtimestamp(0), ARRAY["
                            "ROW('%1', 0, 10, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', 1, 10, 'x', NULL, 'b')::dbo.PostLine])")
                 .arg(acc));
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Hazineh('25001')")), -1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Hazineh('25000')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Daramad('30000')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Daramad('30000')")), -5);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE P_Code IN ('60100002')")), 0);
    }

    // A bank: its row, its three accounts, and the creation's refusals.
    void bankCreation()
    {
        const QString make = QStringLiteral("SELECT dbo.New_Bank('%1', '%2', 'مرکزی', '%3', NULL, '021-1', NULL, 'تهران', %4, NULL, %5, %6, 1)");
        QCOMPARE(number(make.arg(u"1000", u"ملت", u"123/45", u"2000", u"'6104'", u"'IR01'")), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(a.P_Code, ' ' ORDER BY a.P_Code) FROM dbo.Bank_Acc a WHERE a.B_Code = '1000'")),
                 QStringLiteral("10100002 10100003 80100002"));
        QCOMPARE(text(QStringLiteral("SELECT b.B_Acc_Code = a.Acc_Code FROM dbo.Bank b JOIN dbo.Bank_Acc a ON a.B_Code = b.B_Code "
                                     "AND a.P_Code = '10100002'")),
                 QStringLiteral("true"));
        QCOMPARE(opening("OPEN_BANK", "1000"), text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank")) + QStringLiteral(":2000:0 20100002:0:2000"));
        QCOMPARE(text(QStringLiteral("SELECT B_Tel || ':' || B_Add || ':' || B_NUCard || ':' || B_NUIBAN || ':' || B_Active FROM dbo.Bank")),
                 QStringLiteral("021-1:تهران:6104:IR01:true"));
        const QString before = footprint();
        QCOMPARE(number(make.arg(u"1000", u"تجارت", u"1", u"0", u"NULL", u"NULL")), -3);
        QCOMPARE(number(make.arg(u"1001", u"ملت", u"123/45", u"0", u"NULL", u"NULL")), -4);
        QCOMPARE(number(make.arg(u"1001", u"تجارت", u"1", u"0", u"'6104'", u"NULL")), -6);
        QCOMPARE(number(make.arg(u"1001", u"تجارت", u"1", u"0", u"NULL", u"'IR01'")), -7);
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Jary = NULL"));
        QCOMPARE(number(make.arg(u"1001", u"تجارت", u"1", u"0", u"NULL", u"NULL")), -5);
        // A heading with voucher lines of its own cannot take the bank's account.
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Jary = '10100002', Acc_Bank_InFlow = '20100003'; "
                            "SELECT dbo._PostArticles(dbo._NewLink('DS', 79), 0, localtimestamp(0), ARRAY["
                            "ROW('20100003', 0, 10, 'x', NULL, 'a')::dbo.PostLine, ROW('60100001', 1, 10, 'x', NULL, 'b')::dbo.PostLine])"));
        const QString withLine = footprint();
        QCOMPARE(number(make.arg(u"1001", u"تجارت", u"1", u"0", u"NULL", u"NULL")), -8);
        QCOMPARE(footprint(), withLine);
        QVERIFY(before != withLine);
    }

    // The change's refusals: -11 a balance, -12 a paid cheque not cleared, -13 the account
    // number of paid cheques, -14 a shareholders' bank, -1 the opening voucher final.
    void bankChange()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('1000', 'ملت', 'مرکزی', '12', B_BYMOJODY => 500)")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('1001', 'تجارت', 'مرکزی', '34')")), 1);
        const QString acc0 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1000'"));
        const QString acc1 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        const QString edit = QStringLiteral("SELECT Return_Value FROM dbo.Edit_Bank('%1', '%2', 'مرکزی', '%3', N_B_BYMojody => %4, N_B_Active => %5)");
        QCOMPARE(number(edit.arg(u"1000", u"ملت", u"12", u"500", u"0")), -11);
        QCOMPARE(number(edit.arg(u"1001", u"ملت", u"12", u"0", u"1")), -4);
        QCOMPARE(number(edit.arg(u"1009", u"ملت", u"12", u"0", u"1")), -3);
        exec(QStringLiteral("INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_P_AccBank) VALUES ('1', 7, true, '%1')").arg(acc1));
        QCOMPARE(number(edit.arg(u"1001", u"تجارت", u"34", u"0", u"0")), -12);
        QCOMPARE(number(edit.arg(u"1001", u"تجارت", u"35", u"0", u"1")), -13);
        exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_Status = 8"));
        QCOMPARE(number(edit.arg(u"1001", u"تجارت", u"35", u"0", u"1")), -13);
        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name, Variz_Sahm_Be) VALUES ('1', 'الف', '%1')").arg(acc1));
        QCOMPARE(number(edit.arg(u"1001", u"تجارت", u"34", u"0", u"0")), -14);
        exec(QStringLiteral("DELETE FROM dbo.SahamDaran"));
        QCOMPARE(number(edit.arg(u"1001", u"تجارت بازار", u"34", u"0", u"0")), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT btrim(a.Acc_Name), ',') FROM dbo.Bank_Acc x "
                                     "JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code WHERE x.B_Code = '1001'")),
                 QStringLiteral("تجارت بازار"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        QCOMPARE(number(edit.arg(u"1000", u"ملت", u"12", u"900", u"1")), -1);
        QCOMPARE(opening("OPEN_BANK", "1000"), acc0 + QStringLiteral(":500:0 20100002:0:500"));
    }

    // Every writing procedure asks for its right on the server; the tables refuse a
    // user's own writes.
    void rights()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2000', 'صندوق')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Hazineh('25000', 'حمل')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('1000', 'ملت', 'مرکزی', '12')")), 1);
        const QString before = footprint();
        auto nobody = w->UserSession(QStringLiteral("5314"), {QStringLiteral("201204")});
        for (const char* sql : {"SELECT dbo.New_Sandogh('2001', 'دوم')", "SELECT dbo.Edit_Sandogh('2000', 'دوم', '', 0)",
                                "SELECT dbo.del_Sandogh('2000')", "SELECT dbo.New_Hazineh('25001', 'دوم')",
                                "SELECT dbo.del_Hazineh('25000')", "SELECT dbo.New_Daramad('30000', 'دوم')",
                                "SELECT dbo.del_Daramad('30000')", "SELECT dbo.New_Bank('1001', 'تجارت', 'مرکزی', '34')",
                                "SELECT dbo.Edit_Bank('1000', 'تجارت', 'مرکزی', '34')",
                                "SELECT dbo.Set_RecVerify((SELECT S_Acc_Code FROM dbo.Sandogh), '{1}', true)",
                                "SELECT dbo.Grant_New_Code('sandogh', '2000')",
                                "INSERT INTO dbo.Sandogh (S_Code, S_Name) VALUES ('2002', 'سوم')",
                                "UPDATE dbo.Bank SET B_Active = false", "INSERT INTO dbo.Hazineh (H_Code, H_Name) VALUES ('1', 'x')"})
            QVERIFY2(raised([&] { nobody->ExecSQL(QString::fromUtf8(sql)); }) == u"42501", sql);
        nobody.reset();
        QCOMPARE(footprint(), before);
    }

    // The new code goes into the lists of every user (A), of the creator (N), or as the
    // question says; "ALL" stays, an empty list becomes the code, a list grows by it.
    void visibilityGrant_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("code");
        QTest::newRow("cash box") << "sandogh" << "Vi_Sandogh" << "2000";
        QTest::newRow("expense heading") << "hazineh" << "Vi_Hazineh" << "25000";
        QTest::newRow("income heading") << "daramad" << "Vi_Daramad" << "30000";
        QTest::newRow("bank") << "bank" << "Vi_Bank" << "1000";
    }
    void visibilityGrant()
    {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QString, code);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2000', 'صندوق')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Hazineh('25000', 'حمل')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Daramad('30000', 'اجاره')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('1000', 'ملت', 'مرکزی', '12')")), 1);
        exec(QStringLiteral("UPDATE dbo.Users SET %1 = CASE User_code WHEN '7001' THEN 'ALL' WHEN '7002' THEN NULL "
                            "ELSE '11,12' END WHERE User_code IN ('7001', '7002', '7003')").arg(column));
        const QString lists = QStringLiteral("SELECT string_agg(User_code || '=' || coalesce(%1, 'NULL'), ' ' ORDER BY User_code) "
                                             "FROM dbo.Users WHERE User_code IN ('7001', '7002', '7003')").arg(column);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Grant_New_Code('%1', '%2', '7003')").arg(kind, code)), 1);
        QCOMPARE(text(lists), QStringLiteral("7001=ALL 7002=NULL 7003=11,12,%1").arg(code));
        QVERIFY(number(QStringLiteral("SELECT dbo.Grant_New_Code('%1', '%2')").arg(kind, code)) >= 1);
        QCOMPARE(text(lists), QStringLiteral("7001=ALL 7002=%1 7003=11,12,%1").arg(code));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Grant_New_Code('%1', '99999')").arg(kind)), -2);
    }

    // The statement of one account over lines before, on and after the From date: by
    // voucher date and by entry date the brought forward counts strictly before that day,
    // and the rows and the period sums take the range by the same date.
    void statementDates()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Sandogh('2000', 'صندوق')")), 1);
        const QString acc = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh"));
        // Vouchers dated 1, 10 and 20 of a month; the lines entered on 2, 10 and 25.
        int link = 80;
        for (auto [day, entered, amount] : {std::tuple{"2026-04-01", "2026-04-02", 100}, std::tuple{"2026-04-10", "2026-04-10", 20},
                                            std::tuple{"2026-04-20", "2026-04-25", 3}}) {
            exec(QStringLiteral("SELECT dbo._PostArticles(dbo._NewLink('DS', %1), 0, '%2', ARRAY["
                                "ROW('%3', 0, %4, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', 1, %4, 'x', NULL, 'b')::dbo.PostLine]); "
                                "UPDATE dbo.Sanad SET tarikh = '%5 09:00' WHERE Act_Code = (SELECT LinkId FROM dbo.LinkNumber "
                                "WHERE DocKind = 'DS' AND DocId = %1)")
                     .arg(++link).arg(QString::fromLatin1(day), acc).arg(amount).arg(QString::fromLatin1(entered)));
        }
        const QString sums = QStringLiteral("SELECT b.Bedeh::numeric(19,0) || '/' || p.Bedeh::numeric(19,0) || '/' || "
                                            "(SELECT string_agg(Bedeh::numeric(19,0)::text, ',') FROM dbo.usp_RepSpecialAccCode('%1', %2, "
                                            "'2026-04-30', '2', %3)) FROM dbo.AccBroughtForward('%1', %2, %3) b, "
                                            "dbo.AccPeriodSums('%1', %2, '2026-04-30', %3) p");
        // By voucher date from the 10th: the 1st before, the 10th and 20th in the range.
        QCOMPARE(text(sums.arg(acc, u"'2026-04-10'", u"false")), QStringLiteral("100/23/20,3"));
        // By entry date from the 10th: the line entered on the 2nd before, the 10th and 25th in.
        QCOMPARE(text(sums.arg(acc, u"'2026-04-10'", u"true")), QStringLiteral("100/23/20,3"));
        // From the 2nd: by voucher date one line before; by entry date none (entered that day).
        QCOMPARE(text(sums.arg(acc, u"'2026-04-02'", u"false")), QStringLiteral("100/23/20,3"));
        QCOMPARE(text(sums.arg(acc, u"'2026-04-02'", u"true")), QStringLiteral("0/123/100,20,3"));
        // Ticks: set through the procedure (one statement), also on a final voucher; the
        // filter keeps the rows, never the sums.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_RecVerify('%1', ARRAY(SELECT ID FROM dbo.Sanad WHERE BEDEH = 20), true)").arg(acc)), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Bedeh::numeric(19,0)::text, ',') FROM dbo.usp_RepSpecialAccCode('%1', NULL, NULL, '1')").arg(acc)),
                 QStringLiteral("20"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Bedeh::numeric(19,0)::text, ',') FROM dbo.usp_RepSpecialAccCode('%1', NULL, NULL, '0')").arg(acc)),
                 QStringLiteral("100,3"));
        // Lines of another account are left alone.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_RecVerify('%1', ARRAY(SELECT ID FROM dbo.Sanad), true)").arg(acc)), 2);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify")), 3);
        auto teller = w->UserSession(QStringLiteral("5315"), {QStringLiteral("201405")});
        QCOMPARE(raised([&] { teller->ExecSQL(QStringLiteral("SELECT dbo.Set_RecVerify('%1', '{1}', false)").arg(acc)); }),
                 QStringLiteral("42501"));
        teller.reset();
        auto cashier = w->UserSession(QStringLiteral("5316"), {QStringLiteral("201205")});
        QCOMPARE(cashier->ExecScalar(QStringLiteral("SELECT dbo.Set_RecVerify('%1', ARRAY(SELECT ID FROM dbo.Sanad), false)").arg(acc)).toInt(), 3);
        cashier.reset();
    }
};

QX_TEST_CLASS(TstTreasuryDb)
#include "tst_treasury_db.moc"
