// Creating, deleting and renaming accounts as the chart window does it, through the
// company's own user logins: New_Acc_Code's statuses and the duplicate key, Del_Acc_Code's
// statuses and the foreign keys that refuse a delete with their reasons, the rename's
// indentation, and the server refusing a user without the right. Then the next free code
// under a heading and the detail account of a record.

#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "ledger/UChart.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

namespace {

const QString kWho = QStringLiteral("FAccCode");

// Runs the operation on the session, the messages answered; the texts shown joined by "|".
TOpResult run(const TOperation& op, const TRecord& r, db::Connection& c, QString& shown)
{
    qxtest::DialogScript script;
    script.Answer(mrClose).Answer(mrClose);
    const TOpResult res = RunOperation(op, r, kWho, c);
    shown = script.Texts().join(u'|');
    return res;
}

QString quoted(const QString& code) { return u'\'' + code + u'\''; }

} // namespace

class TstChartProcs : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;   // may create, change and delete accounts
    std::unique_ptr<db::Connection> nobody;  // may not

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    bool exists(const QString& code)
    {
        return value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = %1").arg(quoted(code))).toInt() == 1;
    }
    // A detail account under the expenses heading, made as a migration would.
    void detail(const QString& code)
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES (%1, 'حساب آزمون') "
                                       "ON CONFLICT DO NOTHING").arg(quoted(code)));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("chartprocs"));
        clerk = w->UserSession(QStringLiteral("5301"), {QStringLiteral("201601"), QStringLiteral("201602"), QStringLiteral("201603")});
        nobody = w->UserSession(QStringLiteral("5302"));
        // A voucher line on the heading of documents in collection.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (1);"
                                       "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) "
                                       "  SELECT A_Num, '10010003', false, 100 FROM dbo.HeadS WHERE M_Num = 1"));
    }

    // Every key the refused deletion tells by its reason is a real key on an account of a
    // table the year's database has (a table not built yet has none to name): the reasons
    // are found by the names the server reports.
    void deleteReasonsNameRealKeys()
    {
        QStringList wrong;
        for (const QString& name : AccDeleteReasonConstraints()) {
            const bool table = w->yearValue(QStringLiteral(
                "SELECT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE n.nspname = 'dbo' AND c.relkind = 'r' AND lower('%1') LIKE 'fk\\_' || replace(c.relname, '_', '\\_') || '\\_%')")
                                                 .arg(name)).toBool();
            const bool key = w->yearValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.contype = 'f' "
                                                         "AND k.conname = lower('%1') AND k.confrelid = 'dbo.accounting_code'::regclass)")
                                              .arg(name)).toBool();
            if (table && !key)
                wrong << name;
        }
        // (the paying bank of a cheque and the service accounts of the posting map are
        // columns not built yet)
        QCOMPARE(wrong, (QStringList{QStringLiteral("FK_Cheqe_Ch_P_AccBank"), QStringLiteral("FK_AutoHesab_Accounting_Acc_Kh_S"),
                                     QStringLiteral("FK_AutoHesab_Accounting_Acc_FO_S")}));
        QVERIFY(AccDeleteReasonConstraints().contains(QStringLiteral("FK_SahamDaran_Accounting_Code1")));
        QVERIFY(w->yearValue(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = 'fk_sahamdaran_accounting_code1'")).toInt() == 1);
    }
    void cleanupTestCase()
    {
        clerk.reset();
        nobody.reset();
        w.reset();
    }

    void creationAtEachLevelAndItsRefusals()
    {
        const struct {
            const char* code;
            const char* name;
            bool canChild;
            int status;
        } cases[] = {
            {"1005", "  حساب کل آزمایشی ", false, kNewAccCreated},       // a general account always may have children
            {"10050001", "معین آزمایشی", true, kNewAccCreated},
            {"1005000100001", "تفصیلی آزمایشی", true, kNewAccCreated},  // a detail account never
            {"10051", "طول نادرست", false, kNewAccWrongLength},
            {"0", "گروه تازه", true, kNewAccWrongLength},                 // groups come with the database
            {"10060001", "بی والد", false, kNewAccNoParent},
            {"1002000300001", "زیر چک‌های برگشتی", false, kNewAccNoChildren},
            {"1001000300001", "زیر حساب دارای کارکرد", false, kNewAccParentHasLines},
            {"10a50002", "حروف در کد", false, kNewAccRefused},
            {"10050002", "   ", false, kNewAccRefused},
        };
        for (const auto& c : cases) {
            const QString code = QString::fromLatin1(c.code);
            QString shown;
            const TOpResult r = run(kNewAccCode,
                                    {{"Acc_Code", code}, {"Acc_Name", QString::fromUtf8(c.name)}, {"L_Bedeh", "0"},
                                     {"L_Bestan", "0"}, {"Can_Child", c.canChild}, {"ReadOnly", false}},
                                    *clerk, shown);
            QVERIFY2(r.kind != TOpResult::Failed, c.code);
            QCOMPARE(r.code, c.status);
            QCOMPARE(shown, OutcomeText(kNewAccCode, c.status));
            QCOMPARE(exists(code), c.status == kNewAccCreated);
        }
        // What the database keeps: level, parent, children, indentation, the parent's kind
        // and nature.
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(Acc_Code || ':' || Acc_Level || ':' || P_Code || ':' || Can_Child || ':' || Has_Child "
                     "  || ':' || Acc_Type || ':' || Status || ':[' || Acc_Name || ']', ' ' ORDER BY Acc_Code) "
                     "FROM dbo.Accounting_Code WHERE Acc_Code LIKE '1005%'"))
                     .toString(),
                 QStringLiteral("1005:2:1:true:true:1:0:[    حساب کل آزمایشی] "
                                "10050001:3:1005:true:true:1:0:[        معین آزمایشی] "
                                "1005000100001:4:10050001:false:false:1:0:[             تفصیلی آزمایشی]"));

        // A code made meanwhile by someone else: the duplicate key, nothing changed.
        QString shown;
        const TOpResult dup = run(kNewAccCode, {{"Acc_Code", "1005"}, {"Acc_Name", "دوباره"}, {"L_Bedeh", "0"}, {"L_Bestan", "0"}, {"Can_Child", true}, {"ReadOnly", false}}, *clerk, shown);
        QCOMPARE(dup.kind, TOpResult::Failed);
        QCOMPARE(shown, QStringLiteral("کد حساب نمي توان تکراري باشد.لطفا\" دوباره سعي فرماييد "));
        QVERIFY(w->log().contains(QStringLiteral("pk_accounting_code")));

        // The last child goes: its parent has no children any more.
        QCOMPARE(run(kDelAccCode, {{"Acc_Code", "1005000100001"}}, *clerk, shown).code, kDelAccDeleted);
        QCOMPARE(value(QStringLiteral("SELECT Has_Child FROM dbo.Accounting_Code WHERE Acc_Code = '10050001'")).toBool(), false);
    }

    void deletionStatuses()
    {
        const struct {
            const char* what;
            const char* code;
            const char* setup;  // %1 the account
            int status;
        } cases[] = {
            {"unused", "8002000100001", "", kDelAccDeleted},
            {"voucher line", "8002000100002",
             "INSERT INTO dbo.HeadS (M_Num) VALUES (2); INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BESTAN) "
             "SELECT A_Num, %1, true, 5 FROM dbo.HeadS WHERE M_Num = 2", -1},
            {"second-set line", "8002000100003",
             "INSERT INTO dbo.HeadS2 (M_Num) VALUES (1); INSERT INTO dbo.Sanad2 (Num, Acc_Code) "
             "SELECT A_Num, %1 FROM dbo.HeadS2 WHERE M_Num = 1", -1},
            {"children", "1001", "", -2},
            {"not deletable", "8002000100004", "UPDATE dbo.Accounting_Code SET ReadOnly = true WHERE Acc_Code = %1", -3},
            {"party", "8002000100005",
             "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('G1', 'شخص آزمون');"
             "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('G1', %1, '80020001')", -4},
            {"personnel", "8002000100006",
             "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('P1', 'کارمند');"
             "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('P1', '80020001', %1)", -5},
            {"shareholder", "8002000100007",
             "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('S1', 'سهامدار');"
             "INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('S1', '80020001', %1)", -6},
            {"bank's further account", "8002000100008",
             "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('901', 'ملت');"
             "INSERT INTO dbo.Bank_Acc (B_Code, Acc_Code, P_Code) VALUES ('901', %1, '80020001')", -7},
            {"bank's own account", "8002000100009", "INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) VALUES ('902', 'ملی', %1)", -7},
            {"goods", "8002000100010",
             "INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'کالا');"
             "INSERT INTO dbo.Kala_Acc (K_Code, P_Code, Acc_Code) VALUES ('K1', '80020001', %1)", -8},
            {"fixed asset", "8002000100011",
             "INSERT INTO dbo.Assets (A_Code, A_Name) VALUES ('A1', 'دارایی');"
             "INSERT INTO dbo.Asset_Acc (A_Code, P_Code, Acc_Code) VALUES ('A1', '80020001', %1)", -9},
            {"visitor", "8002000100012", "INSERT INTO dbo.Visitor_Acc (V_Code, P_Code, Acc_Code) VALUES ('V1', '80020001', %1)", -10},
            {"cashier", "8002000100013",
             "INSERT INTO dbo.Cashier (Chr_Code) VALUES ('C1');"
             "INSERT INTO dbo.Cashier_Acc (Chr_Code, P_Code, Acc_Code) VALUES ('C1', '80020001', %1)", -11},
            {"branch", "8002000100014",
             "INSERT INTO branch.Branch (BrCode, BrName) VALUES (1, 'شعبه');"
             "INSERT INTO branch.Branch_Acc (BrCode, AccCode, P_Code) VALUES (1, %1, '80020001')", -12},
            {"gone meanwhile", "8002000100015", "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = %1", 0},
        };
        for (const auto& c : cases) {
            const QString code = QString::fromLatin1(c.code);
            detail(code);
            if (*c.setup)
                w->co().ExecSQL(QString::fromUtf8(c.setup).arg(quoted(code)));
            QString shown;
            const TOpResult r = run(kDelAccCode, {{"Acc_Code", code}}, *clerk, shown);
            QVERIFY2(r.kind != TOpResult::Failed, c.what);
            QCOMPARE(r.code, c.status);
            QCOMPARE(shown, OutcomeText(kDelAccCode, c.status));
            QVERIFY2(exists(code) == (c.status != kDelAccDeleted && c.status != 0), c.what);
        }
        QCOMPARE(OutcomeText(kDelAccCode, 0), kMsgDeleteFailed);  // nothing deleted is no success
    }

    void foreignKeysNameTheirReason()
    {
        const QString cannot = QStringLiteral(" شما نمي توانيد آن را حذف نماييد .");
        const struct {
            const char* code;
            const char* setup;  // %1 the account
            const char* reason; // empty: the general delete error
        } cases[] = {
            {"8002000100021", "UPDATE dbo.AutoCode SET Acc_FO_Takhfif = %1",
             "کد مورد نظر به عنوان سرفصل حسابداري تخفيف فروش به سيستم معرفي شده است \r\n"},
            {"8002000100022", "UPDATE dbo.AutoCode SET Acc_KH_Tkhafif = %1",
             "کد مورد نظر به عنوان سرفصل حسابداري تخفيف خريد به سيستم معرفي شده است \r\n"},
            {"8002000100023", "INSERT INTO dbo.Jary (E_Code, J_Code) VALUES (102, %1)",
             "کد مورد نظر به عنوان جاري حساب معرفي شده است \r\n"},
            {"8002000100024", "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق مرکزی', %1)",
             "کد مورد نظر به عنوان کد حسابداري صندوقها ايجاد شده است \r\n"},
            {"8002000100025", "UPDATE dbo.AutoCode SET Acc_Cashier = %1", ""},  // a map column the chart does not name
        };
        for (const auto& c : cases) {
            const QString code = QString::fromLatin1(c.code);
            detail(code);
            w->co().ExecSQL(QString::fromUtf8(c.setup).arg(quoted(code)));
            QString shown;
            const TOpResult r = run(kDelAccCode, {{"Acc_Code", code}}, *clerk, shown);
            QCOMPARE(r.kind, TOpResult::Failed);
            if (*c.reason)
                QCOMPARE(shown, QString::fromUtf8(c.reason) + cannot);
            else
                QVERIFY2(shown.startsWith(kMsgDeleteFailed + QStringLiteral("\r\n23503\r\n")) && shown.contains(u"fk_autocode_cashier"),
                         qPrintable(shown));
            QVERIFY(exists(code));
        }
    }

    void renameIndentsByLevel()
    {
        const struct {
            const char* code;
            const char* name;
            QVariant canChild;
            const char* stored;  // name:Can_Child
        } cases[] = {
            {"1001", " موجودی نقد ", QVariant(), "    موجودی نقد:true"},
            {"1002", "دریافتنی‌ها", false, "    دریافتنی‌ها:true"},             // a general account keeps may
            {"10010002", "  بانک‌های کشور", false, "        بانک‌های کشور:false"},
            {"10010003", "اسناد وصولی", QVariant(), "        اسناد وصولی:true"},  // NULL keeps it
            {"1001000100001", "صندوق اصلی  ", true, "             صندوق اصلی:false"},  // a detail account never may
        };
        for (const auto& c : cases) {
            QString shown;
            const TOpResult r = run(kRenameAccount,
                                    {{"Acc_Code", QString::fromLatin1(c.code)}, {"Acc_Name", QString::fromUtf8(c.name)},
                                     {"Can_Child", c.canChild}},
                                    *clerk, shown);
            QVERIFY2(r.Ok(), c.code);
            QCOMPARE(value(QStringLiteral("SELECT Acc_Name || ':' || Can_Child FROM dbo.Accounting_Code WHERE Acc_Code = %1")
                               .arg(quoted(QString::fromLatin1(c.code))))
                         .toString(),
                     QString::fromUtf8(c.stored));
        }
        // Lists and look-ups show the name trimmed.
        QCOMPARE(GetAccName(QStringLiteral("1001000100001")), QStringLiteral("صندوق اصلی"));
    }

    // The server refuses what the user's group does not allow, whatever the program does.
    void theServerChecksTheUsersRight()
    {
        QString shown;
        QCOMPARE(run(kNewAccCode, {{"Acc_Code", "1007"}, {"Acc_Name", "بی اجازه"}}, *nobody, shown).kind, TOpResult::Failed);
        QCOMPARE(shown, kMsgInsertFailed);
        QVERIFY(!exists(QStringLiteral("1007")));

        detail(QStringLiteral("8002000100031"));
        QCOMPARE(run(kDelAccCode, {{"Acc_Code", "8002000100031"}}, *nobody, shown).kind, TOpResult::Failed);
        QVERIFY2(shown.startsWith(kMsgDeleteFailed + QStringLiteral("\r\n42501")), qPrintable(shown));
        QVERIFY(exists(QStringLiteral("8002000100031")));

        QCOMPARE(run(kRenameAccount, {{"Acc_Code", "8002000100031"}, {"Acc_Name", "نام دیگر"}}, *nobody, shown).kind,
                 TOpResult::Failed);
        QCOMPARE(value(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '8002000100031'")).toString(),
                 QStringLiteral("حساب آزمون"));

        // Nor may anyone write accounts or their turnover around the procedures.
        for (const char* sql : {"INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1008', 'دور زدن')",
                                "UPDATE dbo.Accounting_Code SET Bedeh = 1 WHERE Acc_Code = '1001'",
                                "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '8002000100031'"}) {
            try {
                clerk->ExecSQL(QString::fromLatin1(sql));
                QFAIL(sql);
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), QStringLiteral("42501"));
            }
        }
    }

    void theNextFreeCodeUnderAHeading()
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES "
                                       "('1004000199999', 'آخرین'), ('1004000100001', 'اولین')"));
        // Children the last one by number is read among without being the last entry: an
        // own part with a letter (after the digits byte-wise), one of Persian digits, one
        // a level deeper and one whose code does not begin with its heading's (written with
        // its parent named, as a migration may); and two general-account levels filled, one
        // to its end and one all but a gap. Rolled back after the cases.
        w->co().StartTransaction();
        w->co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1003000100007', 'هفت'), ('10030001A0009', 'حرف'), "
            "('10030001۰۰۰۹۹', 'فارسی');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES "
            "('1002000100050', 'والد دیگر', 4, '10030001'), ('100300010099999', 'یک سطح پایین‌تر', 5, '10030001');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) "
            "SELECT g::text, 'پر' FROM generate_series(8001, 8999) g UNION ALL "
            "SELECT g::text, 'پر' FROM generate_series(9001, 9999) g WHERE g <> 9500 "
            "ON CONFLICT DO NOTHING"));
        const struct {
            const char* heading;
            QVariant next;
        } cases[] = {
            {"10010001", "1001000100002"},  // after the first cash box
            {"10010002", "1001000200001"},  // no children yet
            {"1001", "10010004"},
            {"10040001", "1004000100002"},  // the own part used up: the smallest free one
            {"10030001", "1003000100051"},  // after the child named under it, the others passed over
            {"9", "9500"},                  // the level used up to its end: its one gap
            {"8", QVariant()},              // and without a gap: none
            {"1001000100001", QVariant()},  // a detail account has no level below
            {"1999", QVariant()},           // no such heading
        };
        for (const auto& c : cases) {
            const QVariant got = value(QStringLiteral("SELECT dbo.Last_Code(%1)").arg(quoted(QString::fromLatin1(c.heading))));
            QVERIFY2(got.isNull() == c.next.isNull(), c.heading);
            if (!c.next.isNull())
                QCOMPARE(got.toString(), c.next.toString());
        }
        w->co().Rollback();
    }

    // The lists' visibility prelude: the key is a user's code, or "ALL" where the lists are
    // not in force.
    void theAccountsAUserMaySee()
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Users (User_code, Vi_Acc) VALUES ('6201', NULL), ('6202', '1001,10010001')"));
        const struct {
            const char* key;
            const char* list;
        } cases[] = {{"ALL", "ALL"}, {"all", "ALL"}, {"6201", ""}, {"6202", "1001,10010001"}, {"6299", "ALL"}};
        for (const auto& c : cases)
            QCOMPARE(value(QStringLiteral("SELECT dbo.UserAccList(%1)").arg(quoted(QString::fromLatin1(c.key)))).toString(),
                     QString::fromLatin1(c.list));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Acc_Code, ',' ORDER BY Acc_Code) FROM dbo.V_Koll "
                                      "WHERE P_Code = '1' AND dbo.IsVisible(dbo.UserAccList('6202'), Acc_Code)")).toString(),
                 QStringLiteral("1001"));
    }

    void aRecordsDetailAccount()
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('G7', 'فروشگاه امید');"
                                       "INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K7', 'شیر');"
                                       "INSERT INTO branch.Branch (BrCode, BrName) VALUES (7, 'شعبه هفت')"));
        auto detailAccount = [&](const char* heading, const char* kind, const char* owner, const char* name, bool create) {
            return value(QStringLiteral("SELECT dbo._DetailAccount(%1, %2, %3, %4, %5)")
                             .arg(quoted(QString::fromLatin1(heading)), quoted(QString::fromLatin1(kind)),
                                  quoted(QString::fromLatin1(owner)), quoted(QString::fromUtf8(name)),
                                  create ? QStringLiteral("true") : QStringLiteral("false")));
        };
        // None yet: NULL, unless asked to make it.
        QVERIFY(detailAccount("10020001", "Guys", "G7", "فروشگاه امید", false).isNull());
        QCOMPARE(detailAccount("10020001", "Guys", "G7", "فروشگاه امید", true).toString(), QStringLiteral("1002000100001"));
        QCOMPARE(detailAccount("10020001", "guys", "G7", "نام دیگر", true).toString(), QStringLiteral("1002000100001"));
        QCOMPARE(detailAccount("30010001", "Guys", "G7", "فروشگاه امید", true).toString(), QStringLiteral("3001000100001"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Acc_Code || ':' || P_Code || ':' || Active, ' ' ORDER BY Acc_Code) "
                                      "FROM dbo.Guys_Acc WHERE G_Code = 'G7'"))
                     .toString(),
                 QStringLiteral("1002000100001:10020001:true 3001000100001:30010001:true"));
        QCOMPARE(value(QStringLiteral("SELECT Acc_Name || ':' || Acc_Level || ':' || Status FROM dbo.Accounting_Code "
                                      "WHERE Acc_Code = '3001000100001'"))
                     .toString(),
                 QStringLiteral("             فروشگاه امید:4:1"));
        QCOMPARE(detailAccount("70010002", "Kala", "K7", "شیر", true).toString(), QStringLiteral("7001000200001"));
        QCOMPARE(detailAccount("10030002", "Branch", "7", "شعبه هفت", true).toString(), QStringLiteral("1003000200001"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Kala_Acc WHERE K_Code = 'K7'")).toInt()
                     + value(QStringLiteral("SELECT count(*) FROM branch.Branch_Acc WHERE BrCode = 7")).toInt(),
                 2);
        // Headings that cannot take it: voucher lines on it, no children allowed, no name.
        const int accounts = value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code")).toInt();
        QVERIFY(detailAccount("10010003", "Guys", "G7", "فروشگاه امید", true).isNull());
        QVERIFY(detailAccount("10020003", "Guys", "G7", "فروشگاه امید", true).isNull());
        QVERIFY(detailAccount("10020004", "Guys", "G7", "", true).isNull());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code")).toInt(), accounts);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Guys_Acc WHERE G_Code = 'G7'")).toInt(), 2);
    }
};

QX_TEST_CLASS(TstChartProcs)
#include "tst_chart_procs.moc"
