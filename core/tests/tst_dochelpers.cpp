// The checks and lookups of the document screens: posting accounts, branches, goods flags,
// search patterns, goods and account lookups, vouchers and operation links, the branch
// record of a goods change, and the import of the standard report templates.

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

using qxtest::CompanyWorld;

namespace {

// One posting-account check with what it depends on. The columns must be exactly those the check
// reads: with an extra one, emptying it would not make the check fail, and a forgotten one would
// go untested.
struct AccountCheck {
    const char* name;
    std::function<bool()> check;
    const char* table;
    QStringList columns;
    // Compared with the dialog's whole text, so it must match to the letter, line breaks included.
    QString message;
};

// Returns the one shared list, because the data rows hold an index into it and take their names
// from it.
const QList<AccountCheck>& allAccountChecks()
{
    // Built on the first call and kept until the program ends. The two checks by kind need lambdas
    // to fix their argument. Where a message has a %s, the account's name is put in its place, as
    // the check itself must do.
    static const QList<AccountCheck> checks{
        {"CheckFactorAccounts", CheckFactorAccounts, "AutoCode",
         {"Acc_KH", "Acc_FO", "Acc_BKH", "Acc_BFO", "Acc_Mojodi_begin_year", "Acc_FO_Takhfif", "Acc_KH_Tkhafif",
          "Acc_KH_Hazine"},
         kMsgFactorAccounts},
        {"CheckVajhAccounts", CheckVajhAccounts, "AutoCode",
         {"Acc_Sandogh", "Acc_Bank_Jary", "Acc_AsnadDaryafty", "Acc_AsnadPardakhty", "Acc_Bedeh", "Acc_Bestan"},
         kMsgVajhAccounts},
        {"CheckVajhAccountsByKind(0)", [] { return CheckVajhAccountsByKind(0); }, "AutoCode",
         {"Acc_Sandogh", "Acc_Bank_Jary"}, kMsgVajhCashAccounts},
        {"CheckVajhAccountsByKind(1)", [] { return CheckVajhAccountsByKind(1); }, "AutoCode",
         {"Acc_AsnadDaryafty", "Acc_AsnadPardakhty"}, kMsgVajhChequeAccounts},
        {"CheckPersonnelAccounts", CheckPersonnelAccounts, "AutoCode", {"Acc_HoghooghPardakti", "Acc_KarmozdPersonnel"},
         kMsgPersonnelAccounts},
        {"CheckKalaSAccounts", CheckKalaSAccounts, "AutoCode", {"Acc_FO_S_Kala", "Acc_KH_S_Kala"}, kMsgKalaSAccounts},
        {"CheckKMasrafAccount", CheckKMasrafAccount, "AutoHesab", {"Acc_KMasraf_Hazineh"},
         QStringLiteral("حساب هزينه مصرف داخلي کالا به سيستم معرفي نشده است\r\nبراي ايجاد کد حسابداري هزينه مصرف داخلي "
                        "کالا از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نموده\r\nو در قسمت تنظيمات حسابداري ، کدهاي "
                        "ايجاد شده را به سيستم معرفي نماييد")},
        {"CheckZayeatAccount", CheckZayeatAccount, "AutoHesab", {"Acc_Zayeat_Hazineh"},
         QString(kMsgAccountNotSet).replace(QStringLiteral("%s"), kAccNameZayeat)},
        {"CheckKMafghodAccount", CheckKMafghodAccount, "AutoHesab", {"Acc_KMafghod_Hazineh"},
         QString(kMsgAccountNotSet).replace(QStringLiteral("%s"), kAccNameKMafghod)},
    };
    return checks;
}

} // namespace

class TstDocHelpers : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    // The value is pasted in as SQL, so a text needs its own quotes. With two columns and NULL the
    // statement becomes UPDATE AutoCode SET Acc_Sandogh = NULL,Acc_Bank_Jary = NULL. There is no
    // WHERE, so it changes each row of the table, and does nothing if the table is empty.
    void setAccounts(const AccountCheck& c, const QStringList& columns, const QString& value)
    {
        QStringList sets;
        for (const QString& col : columns)
            sets << col + QStringLiteral(" = ") + value;
        w->year(QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(c.table), sets.join(u',')));
    }

private slots:
    void initTestCase()
    {
        // One world serves all tests of the class, so a test that adds branches or changes a
        // shared row has to undo it for the next one.
        w = std::make_unique<CompanyWorld>(QStringLiteral("dochelpers"));
        // The goods are opposites: 101 has models and serials and is stocked in warehouse 1, while
        // 102 has an expiry date and is stocked in warehouse 2. Goods 103 are stocked but
        // inactive, so that refusing them depends on the Active flag and not on missing stock.
        // List prices and last prices differ by 10, which shows the source of a price.
        w->year(QStringLiteral(R"(
            INSERT INTO AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('1', 'مرکزی', false), ('2', 'فروشگاه', true);
            INSERT INTO Kala_Prop1 (KPr1_ID, KPr_Name) VALUES (1, 'پاستوریزه');
            INSERT INTO KalaId (K_Code, K_Name1, Barcode, K_CodeUser, K_CodeFani, K_PropID1, K_NuInBox, K_Thickness,
                                K_PrKH, K_PrFo, Model_Flag, Exp_Flag, Serial_flag, Point_Flag, K_HasDimension, Active) VALUES
                ('101', 'شیر', '6260000000017', 'U-101', 'F-101', 1, 12, 1.5, 800, 1000, true, false, true, true, 2, true),
                ('102', 'ماست', '6260000000024', NULL, NULL, NULL, 0, NULL, 700, 900, false, true, false, false, 0, true),
                ('103', 'کهنه', '6260000000031', NULL, NULL, NULL, 0, NULL, 0, 0, false, false, false, false, 0, false);
            INSERT INTO KalaOCode (K_OCode, K_Code) VALUES ('OLD-102', '102');
            INSERT INTO Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh) VALUES
                ('1', '101', 25.5, 810, 1010), ('1', '103', 3, 1, 1), ('2', '102', 4, 710, 910);
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES
                ('1010001', '  صندوق مرکزی  ', 3, '1010'), ('1010002', NULL, 3, '1010'), ('1030001', 'مشتری', 3, '1030'),
                (' ', 'کد خالی', 1, '0');  -- so that a posting account can be blank, as an old database may hold it
            INSERT INTO H_FO (NuFO, Id_FO, FO_Date, Debit_AccCode) VALUES (1, 1, '2024-03-21', '1030001');
            INSERT INTO D_FO (Id_FO, K_Code, K_Qty1, Price_FO) VALUES (1, '101', 1, 1050);
            INSERT INTO HeadS (M_Num, Fiexd) VALUES (1, NULL), (2, false), (3, true);
            INSERT INTO LinkNumber (LinkId, RefNu, RefShDate, RefNote, TaxRef) VALUES
                (1, 'R-12', '1403/01/05', 'یادداشت', 'A1;TAX-77;x'), (2, NULL, NULL, NULL, 'TAX-88');)"));
    }
    void cleanupTestCase() { w.reset(); }
    // Runs after each test and each data row, also when a check failed half-way, so the price list
    // and name settings of the invoice-line test never reach another test.
    void cleanup()
    {
        SetCompanyOption(&TCompanyOptions::Fo_DefPriceList, {});
        w->year(QStringLiteral("UPDATE Options SET KalaNameShow = 'KN'"));
    }

    // ---------------------------------------------------------------------------------
    // Posting accounts

    void accountChecks_data()
    {
        QTest::addColumn<int>("index");
        // The row carries just the index, since a check holds a function that is simpler to fetch
        // from the list than to pass as test data.
        for (int i = 0; i < allAccountChecks().size(); ++i)
            QTest::newRow(allAccountChecks()[i].name) << i;
    }
    void accountChecks()
    {
        QFETCH(int, index);
        const AccountCheck& c = allAccountChecks()[index];
        qxtest::DialogScript script;
        // Not set: the message, false.
        setAccounts(c, c.columns, QStringLiteral("NULL"));
        script.Answer(mrClose);
        // With all columns empty the check still shows a single message, not one for each column.
        QVERIFY(!c.check());
        QCOMPARE(script.Texts(), QStringList{c.message});
        // All set: true, silently.
        script.Clear();
        setAccounts(c, c.columns, QStringLiteral("'1010001'"));
        QVERIFY(c.check());
        // A successful check must be silent: no answer is queued here, and no dialog may have been
        // shown.
        QVERIFY(script.ShownDialogs().isEmpty());
        // Any one of them missing (null or blank) is enough to refuse.
        for (const QString& col : c.columns) {
            // The first column is emptied with NULL and the others with a blank, so a check of two
            // or more columns meets both forms. A check of one column meets NULL alone.
            setAccounts(c, {col}, col == c.columns.first() ? QStringLiteral("NULL") : QStringLiteral("' '"));
            script.Answer(mrClose);
            QVERIFY2(!c.check(), qPrintable(col));
            // Filled again before the next round, so that exactly one column is missing each time.
            setAccounts(c, {col}, QStringLiteral("'1010001'"));
        }
        // One message for each emptied column since the last Clear: the eight columns of
        // CheckFactorAccounts give eight.
        QCOMPARE(script.Texts().size(), c.columns.size());
        // Without the table's row.
        w->year(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        // With no row to read, the check must refuse as it does for an empty account.
        script.Answer(mrClose);
        QVERIFY(!c.check());
        // The row has to exist again for the next check, because setAccounts only updates and
        // would change nothing in an empty table.
        w->year(QStringLiteral("INSERT INTO %1 (R_ID) VALUES (1)").arg(QLatin1String(c.table)));
        QVERIFY(script.Unexpected().isEmpty());
    }

    void moneyLineKindsWithoutAccounts()
    {
        qxtest::DialogScript script;
        // These kinds have no posting accounts to check, so they pass without a dialog whatever
        // AutoCode holds.
        for (int kind : {2, 3, 4})
            QVERIFY(CheckVajhAccountsByKind(kind));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    void activeBranch()
    {
        qxtest::DialogScript script;
        script.Answer(mrClose);
        // Each step below supplies one more thing, and the next missing one is reported: a branch,
        // its active flag, the options row, and the virtual warehouse code.
        QVERIFY(!CheckActiveBranch());
        w->year(QStringLiteral("INSERT INTO branch.Branch (BrCode, BrName, BrIsActive) VALUES (1, 'شعبه یک', false)"));
        script.Answer(mrClose);
        QVERIFY(!CheckActiveBranch());
        w->year(QStringLiteral("UPDATE branch.Branch SET BrIsActive = true"));
        script.Answer(mrClose);
        QVERIFY(!CheckActiveBranch());
        w->year(QStringLiteral("INSERT INTO branch.Cr_Option (RID) VALUES (1)"));
        script.Answer(mrClose);
        // The options row now exists but its VirtualACode is not filled in, which has a message of
        // its own.
        QVERIFY(!CheckActiveBranch());
        w->year(QStringLiteral("UPDATE branch.Cr_Option SET VirtualACode = '950'"));
        QVERIFY(CheckActiveBranch());
        // The texts add up over the whole test. The same message comes twice, because having no
        // branch and having only an inactive one are treated alike.
        QCOMPARE(script.Texts(),
                 (QStringList{kMsgNoActiveBranch, kMsgNoActiveBranch, kMsgBranchOptions, kMsgBranchVirtualAnbar}));
        // goodsChangeGoesToEveryBranch starts from a company without branches, so these rows must
        // not stay.
        w->year(QStringLiteral("DELETE FROM branch.Cr_Option; DELETE FROM branch.Branch"));
    }

    // ---------------------------------------------------------------------------------
    // Goods flags and lookups

    void goodsFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("show");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("models: has them") << "models" << "101" << 1 << true << "";
        QTest::newRow("models: none, shown") << "models" << "102" << 1 << false << kMsgKalaNoModels;
        // A show value of 0 suppresses the message but not the result.
        QTest::newRow("models: none, quiet") << "models" << "102" << 0 << false << "";
        QTest::newRow("expiry: has it") << "expiry" << "102" << 1 << true << "";
        QTest::newRow("expiry: none, shown") << "expiry" << "101" << 1 << false << kMsgKalaNoExpiry;
        QTest::newRow("serials: has them") << "serials" << "101" << 1 << true << "";
        QTest::newRow("serials: none, shown") << "serials" << "102" << 1 << false << kMsgKalaNoSerials;
        // Goods that do not exist are answered like goods without the flag, with the same message.
        QTest::newRow("unknown goods") << "serials" << "999" << 1 << false << kMsgKalaNoSerials;
    }
    void goodsFlags()
    {
        QFETCH(QString, flag);
        QFETCH(QString, code);
        QFETCH(int, show);
        QFETCH(bool, result);
        QFETCH(QString, message);
        qxtest::DialogScript script;
        // An answer is queued only where a message is expected; in the other rows the dialog list
        // has to stay empty.
        if (!message.isEmpty())
            script.Answer(mrClose);
        // Any flag text other than models and expiry falls through to the serial check, so a
        // misspelt row would test serials.
        const bool got = flag == u"models"   ? CheckKalaHasModels(code, show)
                       : flag == u"expiry"   ? CheckKalaHasExpiry(code, show)
                                             : CheckKalaHasSerials(code, show);
        QCOMPARE(got, result);
        QCOMPARE(script.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void searchPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        // Without a plus or minus the text is put between two stars unchanged, so an empty text
        // leaves just the stars.
        QTest::newRow("empty: matches everything") << "" << "**";
        QTest::newRow("a word") << "milk" << "*milk*";
        // The outer blanks stay inside the stars: text without a plus or minus is neither trimmed
        // nor split.
        QTest::newRow("blanks kept without + or -") << " شیر پاستوریزه " << "* شیر پاستوریزه *";
        QTest::newRow("two words") << "a b" << "*a b*";
        QTest::newRow("plus") << "milk+bread" << "milk*bread*";
        // Once a plus or minus occurs, blanks separate words too. The pieces a, b and c each get a
        // star after them and none in front, so the match is tied to the start. The double blank
        // adds no empty piece.
        QTest::newRow("minus and blanks") << "a-b  c" << "a*b*c*";
        QTest::newRow("leading plus") << "+a" << "a*";
        // Separators with no word between them leave no pieces and so an empty pattern, unlike the
        // two stars for an empty text.
        QTest::newRow("only separators") << " + " << "";
        QTest::newRow("Persian with plus") << "شیر + کاکائو" << "شیر*کاکائو*";
    }
    void searchPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(MakeSearchPattern(text), pattern);
    }

    void lookUpGoods_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("by barcode") << "1" << "6260000000017" << "101";
        QTest::newRow("by code, trimmed") << "1" << " 101 " << "101";
        QTest::newRow("by user code") << "1" << "U-101" << "101";
        QTest::newRow("by technical code") << "1" << "F-101" << "101";
        // OLD-102 is not a code in KalaId itself; KalaOCode maps it to 102, which warehouse 2
        // stocks.
        QTest::newRow("by a secondary code") << "2" << "OLD-102" << "102";
        QTest::newRow("not stocked in the warehouse") << "1" << "102" << "";
        // An empty warehouse drops the stock condition: the same code was refused for warehouse 1
        // in the row above.
        QTest::newRow("any warehouse") << "" << "102" << "102";
        // 103 has stock in warehouse 1, so the Active flag alone keeps it out.
        QTest::newRow("inactive goods") << "1" << "103" << "";
        QTest::newRow("nothing") << "1" << "nothing" << "";
        QTest::newRow("empty text") << "1" << "" << "";
    }
    void lookUpGoods()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, text);
        QFETCH(QString, code);
        // Starts with a text so that a failed lookup is seen to clear the result and not leave the
        // previous code in it.
        QString found = QStringLiteral("previous");
        QCOMPARE(LookUpKala(warehouse, text, found), !code.isEmpty());
        QCOMPARE(found, code);
    }

    void goodsForAnInvoiceLine()
    {
        // The same record is filled by each call, so the changing values below show that a call
        // overwrites what the last one left.
        TKalaInfoForFactor info;
        // Sale without a party: the warehouse's last sale price.
        QVERIFY(GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("101"), QString(), 0, info));
        QCOMPARE(info.K_Name1, QStringLiteral("شیر"));
        QCOMPARE(info.Mojodi, Quantity::FromString(u"25.5"));
        QCOMPARE(info.K_NuInBox, Quantity(12));
        QCOMPARE(info.K_Thickness, 1.5);
        QCOMPARE(info.PriceKharid, Currency(810));
        QCOMPARE(info.PriceForosh, Currency(1010));
        QCOMPARE(info.DocPrice, Currency(1010));
        QVERIFY(info.Serial_flag && info.Model_Flag && info.Point_Flag && !info.Exp_Flag);
        QCOMPARE(info.K_HasDimension, 2);
        // Purchase: the last purchase price; a party with a last sale price changes a sale.
        QVERIFY(GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("101"), QString(), 1, info));
        // The two prices stay as they were; the kind decides which one becomes DocPrice, here the
        // purchase price.
        QCOMPARE(info.DocPrice, Currency(810));
        QVERIFY(GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1030001"), 0, info));
        // 1,050 comes from the line of the one stored invoice, whose debit account is this party.
        // It goes before the warehouse's 1,010.
        QCOMPARE(info.DocPrice, Currency(1050));
        QVERIFY(GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1030009"), 2, info));
        // This party has never bought the goods, so the warehouse's last sale price is used again.
        QCOMPARE(info.DocPrice, Currency(1010));
        // The list prices, and the full name.
        SetCompanyOption(&TCompanyOptions::Fo_DefPriceList, QStringLiteral("LI"));
        w->year(QStringLiteral("UPDATE Options SET KalaNameShow = 'FN'"));
        QVERIFY(GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("101"), QString(), 3, info));
        QCOMPARE(info.PriceKharid, Currency(800));
        QCOMPARE(info.PriceForosh, Currency(1000));
        // The list setting changes PriceKharid and PriceForosh to 800 and 1,000, but for this kind
        // DocPrice remains the warehouse's last purchase price of 810.
        QCOMPARE(info.DocPrice, Currency(810));
        // With FN the name of the goods' first property is added after the name, with a blank
        // between them.
        QCOMPARE(info.K_Name1, QStringLiteral("شیر پاستوریزه"));
        // Not in that warehouse; inactive.
        QVERIFY(!GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("102"), QString(), 0, info));
        QVERIFY(!GetKalaInfoForFactor(QStringLiteral("1"), QStringLiteral("103"), QString(), 0, info));
    }

    void accountNamesVouchersAndLinks()
    {
        // The name is stored with two blanks on either side and comes back trimmed.
        QCOMPARE(GetAccName(QStringLiteral("1010001")), QStringLiteral("صندوق مرکزی"));
        // A null name and an unknown account both give an empty text, so the result does not tell
        // them apart.
        QCOMPARE(GetAccName(QStringLiteral("1010002")), QString());
        QCOMPARE(GetAccName(QStringLiteral("9999")), QString());

        QVERIFY(IsSanadFixed(1));   // null counts as fixed
        QVERIFY(!IsSanadFixed(2));
        QVERIFY(IsSanadFixed(3));
        QVERIFY(!IsSanadFixed(4));  // no such voucher

        // All four start with a text, to show that each call writes every output even when the
        // column is null or the link does not exist.
        QString nu = QStringLiteral("x"), date = QStringLiteral("x"), note = QStringLiteral("x"), tax = QStringLiteral("x");
        GetLinkNumberRef(1, nu, date, note, tax);
        // The tax reference is what follows the first semicolon: A1;TAX-77;x gives TAX-77;x.
        // Without a semicolon, as in link 2, the whole text is taken.
        QCOMPARE((QStringList{nu, date, note, tax}),
                 (QStringList{"R-12", "1403/01/05", QStringLiteral("یادداشت"), "TAX-77;x"}));
        GetLinkNumberRef(2, nu, date, note, tax);
        QCOMPARE((QStringList{nu, date, note, tax}), (QStringList{"", "", "", "TAX-88"}));
        GetLinkNumberRef(3, nu, date, note, tax);
        QCOMPARE((QStringList{nu, date, note, tax}), (QStringList{"", "", "", ""}));
    }

    void goodsChangeGoesToEveryBranch()
    {
        AddKalaEditToBranches(QStringLiteral("101"));  // no branch: nothing
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM branch.CntEdObject")).toInt(), 0);
        w->year(QStringLiteral("INSERT INTO branch.Branch (BrCode, BrName, BrIsActive) VALUES "
                               "(1, 'یک', true), (2, 'دو', false)"));
        AddKalaEditToBranches(QStringLiteral("101"));
        // Sorting by branch code inside the aggregate makes the text independent of the order of
        // insertion. The inactive branch 2 gets its record as well, so it is not skipped.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(concat_ws('/', BrCode, EdtKind, ObjKind, ObjCode), ',' "
                                             "ORDER BY BrCode) FROM branch.CntEdObject")).toString(),
                 QStringLiteral("1/Edt/Kala/101,2/Edt/Kala/101"));
        // Leaves no change records or branches behind, because the world is shared.
        w->year(QStringLiteral("DELETE FROM branch.CntEdObject; DELETE FROM branch.Branch"));
    }

    // ---------------------------------------------------------------------------------
    // Standard report templates

    void importingTheStandardReports()
    {
        // cleanup() does not restore the report folder, so the old path is kept and set again at
        // the end.
        const QString previousPath = AppPaths().ReportPath;
        QTemporaryDir dir;
        SetAppPath(&TAppPaths::ReportPath, dir.path() + u'/');
        // A failed check here leaves the lambda only, not the test. The file is closed on return,
        // so its full size is on disk before the import reads it.
        auto write = [&](const QString& name, const QByteArray& data) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(QStringLiteral("FactorForosh.fr3"), "<report a='1'/>");
        // The extension in capitals must be accepted too. The hidden file, the text file and the
        // folder named like a template must all be passed over.
        write(QStringLiteral("Kardex.FR3"), QByteArray(3000, 'k'));
        write(QStringLiteral(".Hidden.fr3"), "h");
        write(QStringLiteral("readme.txt"), "t");
        QDir(dir.path()).mkdir(QStringLiteral("folder.fr3"));
        // The other company gets an item of its own, to show that an import for company 1 replaces
        // nothing of company 2.
        w->master(QStringLiteral("INSERT INTO Company (Co_Id, Co_Name) VALUES (2, 'دیگر');"
                                 "INSERT INTO RepItem (Co_ID, RepFileName) VALUES (1, 'Old'), (2, 'OtherCompany')"));
        // Gives the items of company 1 as one text, sorted by file name and read afresh at each
        // call. In PostgreSQL format prints a null as nothing and a boolean as t or f, while a
        // null BaseOnName becomes a dash.
        const auto catalogue = [&] {
            return w->masterValue(QStringLiteral(
                          "SELECT string_agg(format('%s/%s/%s/%s/%s/%s/%s/%s', i.RepFileName, i.RepUserName, "
                          "i.RepFileSize, length(i.RepFileData), i.IsReadOnly, i.BaseOnID, coalesce(i.BaseOnName, '-'), "
                          "g.RG_Name), ',' "
                          "ORDER BY i.RepFileName) FROM RepItem i LEFT JOIN RepGroup g ON g.RG_RowID = i.GroupID "
                          "WHERE i.Co_ID = 1"))
                .toString();
        };
        const QString log = w->log();

        // Answered No: untouched.
        qxtest::DialogScript script;
        script.Answer(mrNo);
        ImportDefaultReports(1);
        QCOMPARE(script.Texts(), QStringList{kAskImportReports});
        // The old item has a name only. The empty places between the slashes are its null columns
        // and its missing group, and f is the read-only flag.
        QCOMPARE(catalogue(), QStringLiteral("Old////f//-/"));

        // Answered Yes: the folder's templates replace the company's items, in the system
        // group, created once.
        script.Clear();
        // Answers are used in order: Yes for the question, then Close for the closing message.
        script.Answer(mrYes).Answer(mrClose);
        ImportDefaultReports(1);
        QCOMPARE(script.Texts(), (QStringList{kAskImportReports, kMsgReportsImported}));
        // File name and user name both lose the extension. The first template is 15 bytes long and
        // the second 3,000; each number appears twice, as the recorded size and as the length of
        // the stored data. The item Old is gone.
        const QString expected = QStringLiteral("FactorForosh/FactorForosh/15/15/t/0/-/") + kSystemReportGroupName
                               + QStringLiteral(",Kardex/Kardex/3000/3000/t/0/-/") + kSystemReportGroupName;
        QCOMPARE(catalogue(), expected);
        QCOMPARE(w->masterValue(QStringLiteral("SELECT count(*) FROM RepItem WHERE Co_ID = 2")).toInt(), 1);
        // The shared dataset already shows both new items, although the test did not refresh it.
        QCOMPARE(FDM1->MsRepItems.RecordCount(), 2);
        // Only the text added since the start of the test is examined, since the log holds earlier
        // entries as well.
        const QString added = w->log().mid(log.size());
        QVERIFY(added.contains(QStringLiteral("Occure an error in :(GeneralUnit ,  Delete RepItem) On:")));
        // The entry for the deletion has to come before the one for the update, as the old items
        // are removed first.
        QVERIFY(added.indexOf(QStringLiteral("Delete RepItem")) < added.indexOf(QStringLiteral("Update Report")));

        // A second import keeps the one system group.
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        ImportDefaultReports(1);
        QCOMPARE(catalogue(), expected);
        QCOMPARE(w->masterValue(QStringLiteral("SELECT count(*) FROM RepGroup WHERE Co_Id = 1 AND IsSystemGroup")).toInt(), 1);

        // A failure half-way leaves the catalogue as it was.
        write(QStringLiteral("Zbad.fr3"), "z");
        // NOT VALID makes PostgreSQL skip the rows already stored but check each new one, so
        // inserting Zbad fails during the import.
        w->master(QStringLiteral("ALTER TABLE RepItem ADD CONSTRAINT ck_test_bad CHECK (RepFileName <> 'Zbad') NOT VALID"));
        // The failure is shown and logged, never announced as a success.
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        const QString logBefore = w->log();
        ImportDefaultReports(1);
        // Dropped before the checks, so that a failing check cannot leave the constraint behind.
        w->master(QStringLiteral("ALTER TABLE RepItem DROP CONSTRAINT ck_test_bad"));
        // The import removes the old items before adding new ones, so an unchanged catalogue means
        // that the removal was undone too.
        QCOMPARE(catalogue(), expected);
        // The question and the error, with no third dialog announcing success.
        QCOMPARE(script.Texts().size(), 2);
        QVERIFY2(script.LastText().contains(QStringLiteral("ck_test_bad")), qPrintable(script.LastText()));
        QVERIFY(!script.Texts().contains(kMsgReportsImported));
        const QString logged = w->log().mid(logBefore.size());
        // Update Report is logged by a completed import and must be missing here, while the name
        // of the broken constraint is logged.
        QVERIFY2(logged.contains(QStringLiteral("ck_test_bad")) && !logged.contains(QStringLiteral("Update Report")), qPrintable(logged));

        // A company with no items is not asked.
        w->master(QStringLiteral("DELETE FROM RepItem WHERE Co_ID = 2"));
        // Without this, the folder would hold three templates and the count for company 2 below
        // would not be 2.
        QFile::remove(dir.filePath(QStringLiteral("Zbad.fr3")));
        script.Clear();
        // A single answer is enough: with nothing to replace, the question is skipped and the
        // closing message comes at once.
        script.Answer(mrClose);
        ImportDefaultReports(2);
        QCOMPARE(script.Texts(), QStringList{kMsgReportsImported});
        QCOMPARE(w->masterValue(QStringLiteral("SELECT count(*) FROM RepItem WHERE Co_ID = 2")).toInt(), 2);
        // The import has already made the group for company 2, so this call must return that
        // group's number and not make another.
        QCOMPARE(CreateSystemReportGroup(2),
                 w->masterValue(QStringLiteral("SELECT min(RG_RowID) FROM RepGroup WHERE Co_Id = 2")).toInt());
        SetAppPath(&TAppPaths::ReportPath, previousPath);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included here, after the
// class definition.
QX_TEST_CLASS(TstDocHelpers)
#include "tst_dochelpers.moc"
