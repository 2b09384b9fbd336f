// The goods lookup lists of the company data module: their columns per business kind,
// the user's goods visibility ("ALL" in any case, a list, empty), the stock and search
// rules, the warehouse and transfer lists.

#include "core/UDM1.h"
#include "core/USession.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QScopeGuard>
#include <QTest>

using namespace qxtest;

namespace {

// Joins the rows in the order the query delivers them, so a comparison checks the sorting as well
// as the contents. With the warehouse a row reads 1/K1, without it K1; an empty set gives an empty
// string. The walk moves the cursor to the end, so a field read afterwards needs Locate() unless
// the last row is the one wanted.
QString rows(db::DataSet& d, bool withWarehouse = true)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << (withWarehouse ? d.FieldByName(u"A_Code").AsString() + u'/' : QString()) + d.FieldByName(u"K_Code").AsString();
    return out.join(u' ');
}

// Counts columns by the start of their name, whatever its case, so P_Fo takes in P_Fo2 and its
// neighbours. A count shows a column that is there twice as well as one that is missing.
int fieldsLike(const db::DataSet& d, const QString& prefix)
{
    int n = 0;
    for (const QString& f : d.FieldNames())
        n += f.startsWith(prefix, Qt::CaseInsensitive) ? 1 : 0;
    return n;
}

} // namespace

// One company world with five goods, two warehouses and four users is built once and shared by the
// tests, which add to it and change its options as they run. The lists' SQL depends on the
// business kind and the name option, so the tests set these first, call BuildGoodsLookupSql(), and
// only then open a list. RefreshMsKalaInFDM1() and OpenKalaList() are the two ways the lists get
// opened, and rows() turns the outcome into one comparable string.
class TstGoodsLookup : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Works on the databases of w, so it is declared after it and goes before it, here and in
    // cleanupTestCase().
    std::unique_ptr<TFDM1> d;

    // Opens a list for all warehouses. The list is closed first so that it does not keep rows
    // fetched under the former SQL or user. The refresh opens most lists itself; one that is still
    // closed afterwards gets its user and order by hand.
    void openAll(db::Query& list, const QString& user)
    {
        SetSessionValue(&TSession::VisKala, user);
        list.Close();
        d->RefreshMsKalaInFDM1();
        if (!list.Active()) {  // the lists Refresh leaves alone
            list.ParamByName(u"ViKCode").SetAsString(user);
            list.SetMacro(u"ORDER", kala::kOrderByWarehouseAndCode);
            list.Open();
        }
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goods"), qxtest::SignedIn);
        // The goods differ by one rule each. K2 is off in VisibilityOnFactorSearch and has stock
        // only in warehouse 2, so 2/K2 shows and 1/K2 does not. K3 comes from outside and has no
        // Inventory row for warehouse 2. K4 is inactive and stays hidden in spite of its stock of
        // 9. K5 alone has the type 'Ma'. The users' lists are 'all', empty, two codes with a blank
        // between them, and NULL.
        w->year(QStringLiteral(
            "INSERT INTO AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('1', 'مرکزی', true), ('2', 'فروشگاه', false);"
            "INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('درجه یک');"
            "INSERT INTO Kala_Prop2 (KPr_Name) VALUES ('بزرگ');"
            "INSERT INTO KalaId (K_Code, K_Name1, K_CodeUser, Barcode, K_PropID1, K_PropID2, VisibilityOnFactorSearch, "
            "                    K_ProviderKind, CtrMojodi, Active, K_Type, P_Fo2) VALUES "
            "  ('K1', 'کاشی', 'U1', '111', 1, 1, true, 'I', false, true, 'GO', 12),"
            "  ('K2', 'سرامیک', 'U2', '222', NULL, NULL, false, 'I', false, true, 'GO', 0),"
            "  ('K3', 'سنگ', 'U3', '333', NULL, NULL, true, 'E', true, true, 'GO', 0),"
            "  ('K4', 'شیشه', 'U4', '444', NULL, NULL, true, 'I', false, false, 'GO', 0),"
            "  ('K5', 'خاک', 'U5', '555', NULL, NULL, true, 'I', false, true, 'Ma', 0);"
            "INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('1', 'K1', 5), ('2', 'K1', 0), ('1', 'K2', 0), ('2', 'K2', 3),"
            "  ('1', 'K3', 1), ('1', 'K4', 9), ('1', 'K5', 2), ('2', 'K5', 1);"
            "INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, User_Active, Vi_Kala) VALUES "
            "  ('1001', 'a', 'a', '70000', true, 'all'), ('1002', 'b', 'b', '70000', true, ''), "
            "  ('1003', 'c', 'c', '70000', true, 'K1, K3'), ('1004', 'd', 'd', '70000', true, NULL);"));
        qxtest::DialogScript script;
        d = std::make_unique<TFDM1>();
        d->DataModuleCreate();
        QVERIFY(d->MSConnection1.Connected());
    }
    void cleanupTestCase()
    {
        d.reset();
        w.reset();
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        SetSessionValue(&TSession::VisKala, {});
    }

    // The server's own visibility test, which the other lookups use: "ALL" and codes with
    // letters whatever their case; an empty or missing list shows nothing.
    void visibilityTest_data()
    {
        QTest::addColumn<QString>("list");  // SQL literal
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("visible");
        QTest::newRow("ALL") << "'ALL'" << "7" << true;
        QTest::newRow("all, blanks around") << "' all '" << "7" << true;
        QTest::newRow("listed") << "'3,7,12'" << "7" << true;
        QTest::newRow("listed, blank around the code") << "'3,7,12'" << " 7 " << true;
        // 17 contains the digit 7, so a plain search for the code inside the text would find it;
        // the codes have to be compared whole.
        QTest::newRow("not listed") << "'3,17,12'" << "7" << false;
        QTest::newRow("letters, other case") << "'a1,B2'" << "b2" << true;
        QTest::newRow("empty") << "''" << "7" << false;
        QTest::newRow("missing") << "NULL" << "7" << false;
    }
    void visibilityTest()
    {
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(bool, visible);
        // The list goes in without quotes because the rows bring their own, which lets one of them
        // pass a real NULL.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo.IsVisible(%1, '%2')").arg(list, code)).toBool(), visible);
    }

    void columnsPerBusinessKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("properties");
        QTest::addColumn<QString>("name");  // K1's name with the full-name choice on
        QTest::newRow("distribution") << 9 << 0 << "کاشی";
        QTest::newRow("stone") << 4 << 1 << "کاشی درجه یک بزرگ";
        QTest::newRow("tiles") << 3 << 2 << "کاشی درجه یک بزرگ";
        QTest::newRow("clothing") << 12 << 5 << "کاشی درجه یک بزرگ";
    }
    void columnsPerBusinessKind()
    {
        QFETCH(int, kind);
        QFETCH(int, properties);
        QFETCH(QString, name);
        w->year(QStringLiteral("UPDATE Options SET KalaNameShow = 'FN'"));
        SetInstallationValue(&TInstallation::BusinessKind, kind);
        d->BuildGoodsLookupSql();
        for (db::Query* q : {&d->MsKalaExits, &d->MsKalaExistsToGhabz, &d->MSKalaProMavad, &d->MsTrans_MC, &d->MsqTransKala}) {
            openAll(*q, QStringLiteral("1001"));
            QCOMPARE(fieldsLike(*q, QStringLiteral("KPr_Name")), properties);
            // qMax keeps the probe meaningful for a kind without properties: 0 looks for Kpr1_ID
            // and expects none, while 5 looks for Kpr5_ID, the last one, and expects it once.
            QCOMPARE(fieldsLike(*q, QStringLiteral("Kpr") + QString::number(qMax(properties, 1)) + QStringLiteral("_ID")),
                     properties ? 1 : 0);
            // Every list tells own goods from an outside supplier's, whatever the name choice.
            QCOMPARE(fieldsLike(*q, QStringLiteral("K_ProviderKind")), 1);
            // The P_Fo columns belong to MsKalaExits alone, and the two transfer lists go without
            // the List_Pr columns.
            QCOMPARE(fieldsLike(*q, QStringLiteral("P_Fo")), q == &d->MsKalaExits ? 4 : 0);
            QCOMPARE(fieldsLike(*q, QStringLiteral("List_Pr")), q == &d->MsTrans_MC || q == &d->MsqTransKala ? 0 : 3);
        }
        QVERIFY(d->MsKalaExits.Locate(u"K_Code", QStringLiteral("K1")));
        QCOMPARE(d->MsKalaExits.FieldByName(u"K_Name1").AsString(), name);
        QCOMPARE(d->MsKalaExits.FieldByName(u"P_Fo2").AsCurrency(), Currency(12));
        w->year(QStringLiteral("UPDATE Options SET KalaNameShow = 'KN'"));
        // The name choice is worked into the SQL when it is built, so a changed KalaNameShow shows
        // only after a new build and a reopened list.
        d->BuildGoodsLookupSql();
        openAll(d->MsKalaExits, QStringLiteral("1001"));
        QVERIFY(d->MsKalaExits.Locate(u"K_Code", QStringLiteral("K1")));
        QCOMPARE(d->MsKalaExits.FieldByName(u"K_Name1").AsString(), QStringLiteral("کاشی"));
    }

    void visibility_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("warehouseRows");
        QTest::addColumn<QString>("transferRows");
        QTest::addColumn<QString>("modelRows");
        // The transfer goes from warehouse 1 to 2. K1 and K5 have rows in both and show in a
        // search, so they are left; K3 is missing in warehouse 2. The model list also drops 2/K2,
        // which the warehouse lists show for its stock of 3.
        QTest::newRow("ALL in lower case") << "1001" << "1/K1 1/K3 1/K5 2/K1 2/K2 2/K5" << "K1 K5" << "1/K1 1/K3 1/K5 2/K1 2/K5";
        // The lists are the session's own: another code passed shows the manager's "ALL".
        QTest::newRow("another code") << "9999" << "1/K1 1/K3 1/K5 2/K1 2/K2 2/K5" << "K1 K5" << "1/K1 1/K3 1/K5 2/K1 2/K5";
        QTest::newRow("two codes") << "1003" << "1/K1 1/K3 2/K1" << "K1" << "1/K1 1/K3 2/K1";
        QTest::newRow("empty list") << "1002" << "" << "" << "";
        QTest::newRow("no list") << "1004" << "" << "" << "";
    }
    void visibility()
    {
        QFETCH(QString, user);
        QFETCH(QString, warehouseRows);
        QFETCH(QString, transferRows);
        QFETCH(QString, modelRows);
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        // The user logged in, his data module opened as his login.
        const bool own = user != u"9999";
        // What a list shows follows from the login of the data module's connection, not from the
        // code put into the session. So a real user needs a new TFDM1 made after SignedIn(), while
        // 9999 keeps the manager's module.
        if (own) {
            w->SignedIn(user);
            d = std::make_unique<TFDM1>();
            qxtest::DialogScript script;
            d->DataModuleCreate();
        }
        // A failed QCOMPARE returns from the function at once. The guard still signs the manager
        // in again and gives him a new module, without which the tests that follow would run with
        // a restricted user.
        auto back = qScopeGuard([&] {
            if (!own)
                return;
            w->SignedIn(QStringLiteral("5000"));
            d = std::make_unique<TFDM1>();
            qxtest::DialogScript script;
            d->DataModuleCreate();
        });
        d->BuildGoodsLookupSql();
        d->MsqTransKala.ParamByName(u"S_ACode").SetAsString(QStringLiteral("1"));
        d->MsqTransKala.ParamByName(u"D_ACode").SetAsString(QStringLiteral("2"));
        SetSessionValue(&TSession::VisKala, user);
        d->RefreshMsKalaInFDM1();  // never given a warehouse: all of them, by warehouse and code
        for (db::Query* q : {&d->MsKalaExits, &d->MsKalaExistsForEdit, &d->MsKalaExistsToGhabz, &d->MsKalaExistsForEditGhabz,
                             &d->MsKalaExistsForFZ, &d->MsKalaExistsForEditFZ})
            QCOMPARE(rows(*q), warehouseRows);
        QCOMPARE(rows(d->MsqTransKala, false), transferRows);
        QCOMPARE(rows(d->MsTrans_MC), modelRows);
        QVERIFY(!d->MSKalaProMavad.Active());
    }

    void warehouseListRules()
    {
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        d->BuildGoodsLookupSql();
        SetSessionValue(&TSession::VisKala, QStringLiteral("1001"));
        db::Query& q = d->MsKalaExistsToGhabz;
        d->OpenKalaList(q, QStringLiteral("1"));
        // The names خاک, سنگ and کاشی in alphabetical order give K5, K3, K1, the reverse of the
        // codes.
        QCOMPARE(rows(q), QStringLiteral("1/K5 1/K3 1/K1"));  // by name
        QVERIFY(q.Locate(u"K_Code", QStringLiteral("K1")));
        QVERIFY(q.FieldByName(u"Ctrl").AsBoolean());           // the warehouse controls its stock
        QCOMPARE(q.FieldByName(u"Mojodi").AsFloat(), 5.0);
        QVERIFY(q.Locate(u"K_Code", QStringLiteral("K3")));
        QVERIFY(!q.FieldByName(u"Ctrl").AsBoolean());          // an outside supplier's goods
        d->OpenKalaList(q, QStringLiteral("2"));
        QCOMPARE(rows(q), QStringLiteral("2/K5 2/K2 2/K1"));  // K2 only where it is in stock
        QVERIFY(q.Locate(u"K_Code", QStringLiteral("K1")));
        QVERIFY(!q.FieldByName(u"Ctrl").AsBoolean());

        // A refresh keeps the warehouse it was given and drops the screen's conditions.
        q.Close();
        q.SetMacro(u"Filter", kala::kNameSearch);
        q.ParamByName(u"SearchText").SetAsString(QStringLiteral("%سر%"));
        q.Open();
        QCOMPARE(rows(q), QStringLiteral("2/K2"));
        // Names and codes are searched in their one form: Arabic letters, Persian digits.
        q.Close();
        q.ParamByName(u"SearchText").SetAsString(QStringLiteral("%سراميك%"));
        q.Open();
        QCOMPARE(rows(q), QStringLiteral("2/K2"));
        q.Close();
        q.SetMacro(u"Filter", kala::kCodeSearch);
        // K2's own codes begin with letters, so the row is found by its barcode 222, typed here in
        // Persian digits.
        q.ParamByName(u"SearchText").SetAsString(QStringLiteral("۲۲%"));
        q.Open();
        QCOMPARE(rows(q), QStringLiteral("2/K2"));
        d->RefreshMsKalaInFDM1();
        QCOMPARE(rows(q), QStringLiteral("2/K5 2/K2 2/K1"));

        // Group condition and the shown code.
        w->year(QStringLiteral("UPDATE KalaId SET K_GI = '0102' WHERE K_Code = 'K1'; UPDATE Options SET KalaCodeShow = 'UC'"));
        q.Close();
        q.SetMacro(u"GI_Condition", kala::kGroupCondition);
        // K1 was put into group 0102, and asking for 01 finds it: a group code takes in the groups
        // below it. The shown code changes to U1 with the reopening alone, without a new
        // BuildGoodsLookupSql().
        q.ParamByName(u"GI_Code").SetAsString(QStringLiteral("01"));
        q.Open();
        QCOMPARE(rows(q), QStringLiteral("2/K1"));
        QCOMPARE(q.FieldByName(u"K_UserCode").AsString(), QStringLiteral("U1"));
        w->year(QStringLiteral("UPDATE Options SET KalaCodeShow = 'AC'"));

        // Production lists raw materials and products only.
        d->OpenKalaList(d->MSKalaProMavad, QStringLiteral("1"));
        QCOMPARE(rows(d->MSKalaProMavad), QStringLiteral("1/K5"));
        // The model and serial transfer list names the warehouse.
        d->OpenKalaList(d->MsTrans_MC, QStringLiteral("2"));
        QCOMPARE(rows(d->MsTrans_MC), QStringLiteral("2/K5 2/K1"));
        QCOMPARE(d->MsTrans_MC.FieldByName(u"A_Name").AsString(), QStringLiteral("فروشگاه"));
    }

    void servicesAndOtherLists()
    {
        w->year(QStringLiteral("INSERT INTO Ks_Group (Ks_GName) VALUES ('نصب');"
                               "INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_Kind) VALUES ('S1', 'نصب کاشی', 1, '1'), "
                               "('S2', 'حمل', 1, NULL), ('S3', 'خرید خدمات', 1, '0');"
                               "INSERT INTO KalaOCode (K_OCode, K_Code) VALUES ('X1', 'K1'), ('X4', 'K4');"));
        d->MsKalaSExists.Open();
        // Until Ks_Kinds is set the list holds the services of kind '1' and of no kind, sorted by
        // name, so S2 comes before S1. S3 has kind '0' and shows only when that kind is asked for.
        QCOMPARE(Column(d->MsKalaSExists, u"Ks_Code"), (QStringList{"S2", "S1"}));
        d->MsKalaSExists.Close();
        d->MsKalaSExists.ParamByName(u"Ks_Kinds").SetAsString(QStringLiteral("0"));
        d->MsKalaSExists.Open();
        QCOMPARE(Column(d->MsKalaSExists, u"Ks_Code"), QStringList{"S3"});
        d->MSKalaOKode.Open();
        QCOMPARE(Column(d->MSKalaOKode, u"K_OCode"), QStringList{"X1"});  // active goods only
    }
};

QX_TEST_CLASS(TstGoodsLookup)
#include "tst_goodslookup.moc"
