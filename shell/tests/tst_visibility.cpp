// Visibility lists: what the editor stores for a user and kind ("ALL" shown as every item
// and stored back as the explicit list, removals, an emptied list), the unsaved-changes
// question, the company defaults, and the lookups applying the stored lists.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "tests/company/CompanyWorld.h"
#include "shell/UVisibility.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QButtonGroup>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

QStringList codes(db::DataSet& d)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(u"Code").AsString();
    return out;
}

void tick(db::MemTable& t, const QString& code)
{
    QVERIFY(t.Locate(u"Code", code));
    t.Edit();
    t.FieldByName(u"Sel").SetAsBoolean(true);
    t.Post();
}

} // namespace

class TstVisibility : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString stored(const char* column, const char* user = "6000")
    {
        return w->yearValue(QStringLiteral("SELECT %1 FROM Users WHERE User_code = '%2'").arg(QLatin1String(column), QLatin1String(user)))
            .toString();
    }
    // The rows a lookup of the company data module lets through for a list.
    QStringList lookup(db::Query& q, const char16_t* param, const QString& list, const char16_t* field)
    {
        q.Close();
        q.ParamByName(param).SetAsString(list);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(field).AsString();
        q.Close();
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("visibility"));
        w->year(QStringLiteral(
            "INSERT INTO Bank (B_Code, B_Name) VALUES ('901', 'ملت'), ('902', 'ملی'), ('903', 'صادرات');"
            "INSERT INTO AnbarID (A_Code, A_Name) VALUES ('101', 'اصلی'), ('102', 'فرعی'), ('950', 'امانی');"
            "INSERT INTO Guys (Guy_Code, G_Name, G_Active) VALUES ('1', 'علی', true), ('2', 'رضا', true), ('3', 'قدیم', false);"
            "UPDATE Options SET VisUserIsActive = true"));
        // The editor works as the manager's own login: the server holds his rights.
        w->SignedIn(QStringLiteral("5000"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral("DELETE FROM Users WHERE User_code NOT IN ('4999', '5000', '5001');"
                               "INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, Vi_Bank, Vi_Anbar, Vi_Guys) VALUES "
                               "('6000', 'رضا', 'AA', '70000', 'ALL', '102,950', 'ALL'), "
                               "('6001', 'مینا', 'AB', '70000', '', '', '2')"));
    }

    void theEditorStoresExplicitLists()
    {
        TFUser_Access f;
        qxtest::DialogScript script;
        f.SelectUser(QStringLiteral("6000"));
        // Warehouses: a code of 900 or above is kept in the working list but never shown.
        QCOMPARE(f.WorkingList, (QStringList{"102", "950"}));
        QCOMPARE(codes(f.Chosen[0]), QStringList{"102"});
        QCOMPARE(codes(f.Offered[0]), QStringList{"101"});
        // "ALL": every bank chosen; saving unchanged stores the explicit list.
        script.Answer(mrOk);
        f.SelectPage(4);
        QCOMPARE(codes(f.Chosen[4]), (QStringList{"901", "902", "903"}));
        QVERIFY(f.SaveList());
        QCOMPARE(script.LastText(), QStringLiteral("ثبت بدرستی انجام شد"));
        QCOMPARE(stored("Vi_Bank"), QStringLiteral("901,902,903"));
        // Removing one, then moving to another kind: asked, Yes saves for this user and kind.
        tick(f.Chosen[4], QStringLiteral("902"));
        f.RemoveTicked();
        QCOMPARE(codes(f.Offered[4]), QStringList{"902"});
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.SelectPage(1);
        QCOMPARE(script.Texts().first(), QStringLiteral("تغییرات وارد شده، اعمال نشده است.آیا مایل به ذخیره هستید؟"));
        QCOMPARE(stored("Vi_Bank"), QStringLiteral("901,903"));
        // Parties: only active ones exist for the list.
        QCOMPARE(codes(f.Chosen[1]), (QStringList{"1", "2"}));
        // Emptying a list stores an empty text; answering No to the question drops a change.
        TFUser_Access::TickAll(f.Chosen[1], true);
        f.RemoveTicked();
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(f.SaveList());
        QCOMPARE(stored("Vi_Guys"), QString());
        tick(f.Offered[1], QStringLiteral("1"));
        f.AddTicked();
        script.Clear();
        script.Answer(mrNo);
        f.SelectUser(QStringLiteral("6001"));
        QCOMPARE(stored("Vi_Guys"), QString());
        QCOMPARE(f.WorkingList, QStringList{"2"});
    }

    // What the procedure stores a list for: a user the editor offers, a list of Users.
    void theProcedureStoresOnlyAnOfferedUsersList_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("result");
        QTest::newRow("a user's list") << "6001" << "vi_BANK" << 1;
        QTest::newRow("the first user") << "5000" << "Vi_Bank" << -1;
        QTest::newRow("the second built-in user") << "4999" << "Vi_Bank" << -1;
        QTest::newRow("a deleted user") << "6002" << "Vi_Bank" << -1;
        QTest::newRow("no such user") << "6999" << "Vi_Bank" << -1;
        QTest::newRow("not a list") << "6001" << "User_Pass" << -10;
        QTest::newRow("the group") << "6001" << "Gw_Code" << -10;
    }
    void theProcedureStoresOnlyAnOfferedUsersList()
    {
        QFETCH(QString, user);
        QFETCH(QString, column);
        QFETCH(int, result);
        w->year(QStringLiteral("INSERT INTO Users (User_code, User_famil, Gw_Code, User_IsDelete) VALUES ('6002', 'رفته', '70000', true)"));
        const auto lists = [this] {
            return w->yearValue(QStringLiteral("SELECT string_agg(User_code || coalesce(Vi_Bank, '-') || coalesce(Gw_Code, '-'), ',' "
                                               "ORDER BY User_code) FROM Users")).toString();
        };
        const QString before = lists();
        QCOMPARE(w->co().Execute(QStringLiteral("SELECT dbo.Set_User_Visibility($1, $2, 'B9')"), {user, column})
                     .rows.first().first().toInt(), result);
        QCOMPARE(lists() == before, result != 1);
        if (result == 1)
            QCOMPARE(stored("Vi_Bank", "6001"), QStringLiteral("B9"));
    }

    // A user whose group lacks the users-settings right: the server refuses the save, the
    // screen says so once and logs it, nothing is stored and the change stays to be saved.
    void aRefusedSaveStoresNothing()
    {
        w->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش') ON CONFLICT DO NOTHING;"
                               "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6002', 'فروشنده', '100', true)"));
        w->SignedIn(QStringLiteral("6002"));
        auto back = qScopeGuard([this] { w->SignedIn(QStringLiteral("5000")); });
        TFUser_Access f;
        qxtest::DialogScript script;
        f.SelectUser(QStringLiteral("6001"));
        f.SelectPage(4);
        tick(f.Offered[4], QStringLiteral("902"));
        f.AddTicked();
        script.Answer(mrOk);
        QVERIFY(!f.SaveList());
        QCOMPARE(script.Texts(), QStringList{kMsgInsertFailed});
        QVERIFY(f.UpdateChange);
        QCOMPARE(stored("Vi_Bank", "6001"), QString());
        QVERIFY(w->log().contains(QStringLiteral("شما اختيار انجام اين عمل را نداريد")));
    }

    void theGoodsFilterLimitsTheOfferedGoods()
    {
        w->year(QStringLiteral(
            "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('01', 'لبنیات', NULL, 1), ('0101', 'شیر', '01', 2), "
            "('02', 'نان', NULL, 1);"
            "INSERT INTO KalaId (K_Code, K_Name1, K_GI) VALUES ('K1', 'شیر کم چرب', '0101'), ('K2', 'نان سنگک', '02'), "
            "('K3', 'ماست', '01');"
            "UPDATE Users SET Vi_Kala = 'K2' WHERE User_code = '6000'"));
        TFUser_Access f;
        f.SelectUser(QStringLiteral("6000"));
        f.SelectPage(2);
        QCOMPARE(codes(f.Offered[2]), (QStringList{"K1", "K3"}));
        f.L_GroupKala->setCurrentIndex(f.L_GroupKala->findData(QStringLiteral("01")));
        QCOMPARE(f.L_SectionKala->count(), 1);
        f.ApplyGoodsFilter();
        QCOMPARE(codes(f.Offered[2]), (QStringList{"K1", "K3"}));
        f.L_SectionKala->setCurrentIndex(0);
        f.ApplyGoodsFilter();
        QCOMPARE(codes(f.Offered[2]), QStringList{"K1"});
        // The chosen list is not filtered, so saving keeps what was chosen.
        QCOMPARE(f.BuildVisibilityList(2), QStringLiteral("K2"));
        // The warehouse page drops the condition; the boxes keep their values.
        f.SelectPage(0);
        f.SelectPage(2);
        QCOMPARE(codes(f.Offered[2]), (QStringList{"K1", "K3"}));
        QCOMPARE(f.L_SectionKala->currentIndex(), 0);
        w->year(QStringLiteral("DELETE FROM KalaId; DELETE FROM GI_Kala"));
    }

    void theLookupsApplyTheLists()
    {
        w->year(QStringLiteral("UPDATE Users SET Vi_Bank = '901,903', Vi_Guys = '' WHERE User_code = '6000'"));
        TFDM1& dm = w->dm1;
        QCOMPARE(lookup(dm.Tbank, u"ViBank", stored("Vi_Bank"), u"B_Code"), (QStringList{"901", "903"}));
        QCOMPARE(lookup(dm.Tbank, u"ViBank", QStringLiteral("ALL"), u"B_Code"), (QStringList{"901", "902", "903"}));
        QCOMPARE(lookup(dm.Tbank, u"ViBank", stored("Vi_Bank", "6001"), u"B_Code"), QStringList{});
        // Parties are read through the session's own list (the manager's "ALL"), whatever
        // user's code is passed.
        QCOMPARE(lookup(dm.TGuys, u"ViGuys", QStringLiteral("6000"), u"Guy_Code"), (QStringList{"1", "2", "3"}));
        QCOMPARE(lookup(dm.TGuys, u"ViGuys", QStringLiteral("6001"), u"Guy_Code"), (QStringList{"1", "2", "3"}));
        QCOMPARE(lookup(dm.TAnbarID, u"ViAnbar", stored("Vi_Anbar"), u"A_Code"), QStringList{"102"});
    }

    // The server holds each session's own lists: a user without any right who passes "ALL",
    // another user's code or another user's list to a picker's statement or a report sees
    // only what his own lists let through; in the business kinds 0 and 1 everybody sees
    // everything (a list the program passes still narrows).
    void theServerHoldsTheSessionsLists()
    {
        const QString accounts = w->yearValue(QStringLiteral(
            "SELECT string_agg(Acc_Code, ',' ORDER BY Acc_Code) FROM (SELECT Acc_Code FROM Accounting_Code ORDER BY Acc_Code LIMIT 3) a"))
                                     .toString();
        const QStringList acc = accounts.split(u',');
        QCOMPARE(acc.size(), 3);
        w->year(QStringLiteral(
            "INSERT INTO Sandogh (S_Code, S_Name) VALUES ('801', 'صندوق یک'), ('802', 'صندوق دو') ON CONFLICT DO NOTHING;"
            "UPDATE Bank SET B_Acc_Code = CASE B_Code WHEN '901' THEN '%2' WHEN '902' THEN '%3' END;"
            "DELETE FROM Cheqe;"
            "INSERT INTO Cheqe (Ch_No, Ch_Type, Ch_Status, Ch_Date, Ch_Price, Ch_P_AccBank) VALUES "
            "('11', '1', 7, '2024-04-01', 10, '%2'), ('12', '1', 7, '2024-04-02', 20, '%3');"
            "INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش') ON CONFLICT DO NOTHING;"
            "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active, Vi_Bank, Vi_Sandogh, Vi_Anbar, Vi_Guys, Vi_Acc) "
            "VALUES ('6100', 'صندوقدار', '100', true, '901', '801', '101', '1', '%1');"
            "UPDATE Users SET Vi_Bank = 'ALL', Vi_Sandogh = 'ALL', Vi_Anbar = 'ALL', Vi_Guys = 'ALL', Vi_Acc = 'ALL' "
            "WHERE User_code = '6000'").arg(acc[0], acc[1], acc[2]));
        w->SignedIn(QStringLiteral("6100"));
        auto back = qScopeGuard([this] {
            w->year(QStringLiteral("SELECT dbo.QX_KeepBusinessKind(8); DELETE FROM Cheqe"));
            w->SignedIn(QStringLiteral("5000"));
        });
        TFDM1& dm = w->dm1;
        const auto rows = [this](const QString& sql, const QString& passed) {
            QStringList out;
            for (const auto& r : w->co().Execute(sql, {passed}).rows)
                out << r.first().toString();
            return out;
        };
        // What each reader lets through, and the statement of each that the tests give the
        // passed value to (the pickers' own statements and the reports' functions).
        struct Reader {
            const char* name;
            std::function<QStringList(const QString&)> read;
            QStringList own, all;
        };
        const QString treasuryList = QStringLiteral("SELECT S_Code FROM dbo.Sandogh WHERE dbo.SessionSees('Vi_Sandogh', $1, S_Code) "
                                                    "ORDER BY S_Code");
        const QString accountPicker = QStringLiteral("SELECT a.Acc_Code FROM dbo.Accounting_Code a WHERE a.Acc_Code = ANY (string_to_array('%1', ',')) "
                                                     "AND dbo.IsVisible((SELECT dbo.UserAccList($1)), a.Acc_Code) ORDER BY a.Acc_Code").arg(accounts);
        const QString accountBook = QStringLiteral("SELECT Acc_Code FROM dbo.AccountBookPickList() WHERE Acc_Code = ANY (string_to_array('%1', ',')) "
                                                   "AND CAST($1 AS text) IS NOT NULL").arg(accounts);
        const Reader readers[] = {
            {"the banks' picker", [&](const QString& v) { return lookup(dm.Tbank, u"ViBank", v, u"B_Code"); },
             {"901"}, {"901", "902", "903"}},
            {"the paid cheques' report", [&](const QString& v) {
                 return rows(QStringLiteral("SELECT CH_NO FROM dbo.Rep_PCHeqe() WHERE CAST($1 AS text) IS NOT NULL ORDER BY CH_NO"), v); },
             {"11"}, {"11", "12"}},
            {"the cash boxes' picker", [&](const QString& v) { return lookup(dm.TSandogh, u"ViSandogh", v, u"S_Code"); },
             {"801"}, {"801", "802"}},
            {"the cash boxes' list", [&](const QString& v) { return rows(treasuryList, v); }, {"801"}, {"801", "802"}},
            {"the warehouses' picker", [&](const QString& v) { return lookup(dm.TAnbarID, u"ViAnbar", v, u"A_Code"); },
             {"101"}, {"101", "102"}},
            {"a stock report's warehouses", [&](const QString& v) {
                 return rows(QStringLiteral("SELECT unnest(dbo._SeenWarehousesOf(ARRAY['101', '102'])) WHERE CAST($1 AS text) IS NOT NULL"), v); },
             {"101"}, {"101", "102"}},
            {"the parties' picker", [&](const QString& v) { return lookup(dm.TGuys, u"ViGuys", v, u"Guy_Code"); },
             {"1"}, {"1", "2", "3"}},
            {"an accounts' picker", [&](const QString& v) { return rows(accountPicker, v); }, {acc[0]}, acc},
            {"the account book's list", [&](const QString& v) { return rows(accountBook, v); }, {acc[0]}, acc},
        };
        // Banks, cash boxes and warehouses take a list, parties and accounts a user's code.
        const QStringList passed = {QStringLiteral("ALL"), QStringLiteral("6000"), QStringLiteral("901,902,903,801,802,101,102"),
                                    QStringLiteral("6100"), QStringLiteral("no such user")};
        for (const Reader& r : readers)
            for (const QString& v : passed) {
                const QStringList got = r.read(v);
                // What he passes narrows at most: his own list, or less.
                QVERIFY2(std::all_of(got.cbegin(), got.cend(), [&](const QString& c) { return r.own.contains(c); }),
                         qPrintable(QStringLiteral("%1 with \"%2\": %3").arg(QLatin1String(r.name), v, got.join(u','))));
                if (v == u"ALL")
                    QVERIFY2(got == r.own, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(r.name), got.join(u','))));
            }
        // The business kinds without lists: everything, whatever the user's lists.
        for (int kind : {0, 1}) {
            w->year(QStringLiteral("SELECT dbo.QX_KeepBusinessKind(%1)").arg(kind));
            for (const Reader& r : readers)
                QVERIFY2(r.read(QStringLiteral("ALL")) == r.all, qPrintable(QStringLiteral("kind %1, %2").arg(kind).arg(QLatin1String(r.name))));
            QCOMPARE(lookup(dm.Tbank, u"ViBank", QStringLiteral("902"), u"B_Code"), QStringList{"902"});
        }
    }

    // Only the superuser sets the installation's business kind: neither a user without
    // rights nor the company's administrator may, in the company's database or in QX_MDB.
    void theBusinessKindIsTheServersAlone()
    {
        w->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش') ON CONFLICT DO NOTHING;"
                               "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6100', 'صندوقدار', '100', true)"));
        for (const char* user : {"6100", "5000"}) {
            auto year = w->UserConnection(QString::fromLatin1(user));
            auto master = w->UserConnection(QString::fromLatin1(user), w->dbs.MasterName());
            for (auto [c, sql] : std::initializer_list<std::pair<db::Connection*, const char*>>{
                     {year.get(), "SELECT dbo.QX_KeepBusinessKind(0)"},
                     {year.get(), "INSERT INTO dbo.InstallationOptions (Id, BusinessKind) VALUES (1, 0)"},
                     {year.get(), "UPDATE dbo.InstallationOptions SET BusinessKind = 0"},
                     {year.get(), "DELETE FROM dbo.InstallationOptions"},
                     {master.get(), "SELECT dbo.QX_SetBusinessKind(0)"},
                     {master.get(), "UPDATE dbo.Options SET BusinessKind = 0"}})
                QVERIFY2(qxtest::SqlStateOf(*c, QString::fromLatin1(sql)) == u"42501", qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(user), QLatin1String(sql))));
            // He reads it: the start-up and the lists do.
            QCOMPARE(year->ExecScalar(QStringLiteral("SELECT dbo.SessionBusinessKind()")).toInt(), 8);
        }
    }

    void theDefaultsAreStored()
    {
        TFUser_Access f;
        QVERIFY(f.Ch_VisActive->isChecked());
        QVERIFY(f.Tb_Editor->isEnabled());
        f.G_Def[1]->button(0)->setChecked(true);   // parties: the creating user only
        f.G_Def[4]->button(1)->setChecked(true);   // banks: every user
        f.G_Def[2]->button(2)->setChecked(true);   // goods: ask
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f.SaveDefaults();
        QCOMPARE(w->yearValue(QStringLiteral("SELECT VGuysDef || VBankDef || VKalaDef || VisUserIsActive::text FROM Options"))
                     .toString(),
                 QStringLiteral("NAQtrue"));
        f.Ch_VisActive->setChecked(false);
        QVERIFY(!f.Tb_Editor->isEnabled());
    }
};

QX_TEST_CLASS(TstVisibility)
#include "tst_visibility.moc"
