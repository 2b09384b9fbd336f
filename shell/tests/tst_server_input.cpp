// What the server refuses of a user's input, whatever screen or tool sends it: codes (goods,
// warehouses, accounts, parties, cash boxes, banks) are one code in Persian, Arabic-Indic
// and Latin digits (stored in Latin digits, so that the second spelling is refused as taken
// and either finds the one row); names over their screens' lengths, empty required values,
// negative opening balances and short passwords are refused with nothing written. Every
// call runs on a clerk's own login whose group holds the rights of the screens.

#include "core/USession.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

// Each slot works on the one company database held by w, and Qt Test runs the slots in the order
// they are declared, so rows written by one test are still there for the next. New data rows
// therefore need codes not yet used in their table. The upgrade test also depends on the first
// test: it updates the goods row 12-004-00001001 that the first data row there creates, and run
// alone it would find no such row.
class TstServerInput : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Declared after w, so that even without cleanupTestCase the connection is destroyed before
    // the world whose database it is connected to.
    std::unique_ptr<db::Connection> clerk;

    // The call's result, or its SQL state prefixed by "!" when the server raises.
    QString run(const QString& call)
    {
        // Every result is compared as text: a number comes back as "1" or "-3", a boolean as
        // "true". The mark keeps the two kinds of refusal apart, since a procedure that returns -3
        // gives "-3" while one that raises unique_violation gives "!23505". A data row thus states
        // not just that a call is refused but in which way.
        try {
            return clerk->ExecScalar(call).toString();
        } catch (const db::Error& e) {
            return QLatin1Char('!') + e.SqlState();
        }
    }
    // Reads through the world and not through the clerk's connection, so what a test sees of the
    // tables does not depend on the rights of the login under test.
    QString value(const QString& sql) { return w->yearValue(sql).toString(); }
    // What the refusals could have written.
    QString everything()
    {
        // One hash stands for all these tables, so comparing two calls shows whether a refused
        // call left something behind. The ORDER BY in each string_agg keeps the hash the same for
        // the same rows. string_agg gives null for an empty table and concat_ws skips nulls, so an
        // empty table does not turn the whole text null. Users enter by code alone, which is why
        // the test with passwords compares those separately.
        return value(QStringLiteral(
            "SELECT md5(concat_ws('|', (SELECT string_agg(K_Code || K_Name1, ',' ORDER BY K_Code) FROM dbo.KalaId), "
            "(SELECT string_agg(A_Code || A_Name, ',' ORDER BY A_Code) FROM dbo.AnbarID), "
            "(SELECT string_agg(Acc_Code || Acc_Name, ',' ORDER BY Acc_Code) FROM dbo.Accounting_Code), "
            "(SELECT string_agg(Guy_Code || G_Name || BYPrice, ',' ORDER BY Guy_Code) FROM dbo.Guys), "
            "(SELECT string_agg(Note, ',' ORDER BY ID) FROM dbo.Defined_Value), "
            "(SELECT string_agg(User_code, ',' ORDER BY User_code) FROM dbo.Users), "
            "(SELECT string_agg(S_Code || S_Name, ',' ORDER BY S_Code) FROM dbo.Sandogh), "
            "(SELECT string_agg(B_Code || B_Name, ',' ORDER BY B_Code) FROM dbo.Bank), "
            "(SELECT count(*) FROM dbo.Sanad)))"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("input"));
        // The order matters: the group comes before its access codes and its user, Guys_Acc is
        // emptied before Guys, and the goods group 12 is inserted before its child 12004. The
        // goods calls below name that child as K_GI and the unit 1 as U_Code1, so both must exist.
        // The users-settings switch is on for the rows that call New_User and Edit_User: without
        // the right to them the session would get insufficient_privilege instead of the result
        // expected.
        w->year(QStringLiteral(
            "INSERT INTO GroupWorks (GW_Code, GW_Name, GW_SeeUserOption) VALUES ('100', 'دفتر', true);"
            "INSERT INTO Group_Access (GW_Code, AC_Code) SELECT '100', c FROM unnest(ARRAY['211401', '211402', "
            "'211101', '211102', '201601', '201001', '201002', '7005', '201201', '201202', '201101', '201102']) c;"
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002';"
            "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6000', 'دفتردار', '100', true);"
            "DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys;"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'گروه', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12004', 'بخش', '12', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد');"));
        // Opened only now, because user 6000 exists only once the statements above have run.
        clerk = w->UserConnection(QStringLiteral("6000"));
    }
    void cleanupTestCase()
    {
        // The connection goes first, while the world that owns the database still exists.
        clerk.reset();
        w.reset();
    }

    // Each record's code in Latin digits, then the same code in Persian or Arabic-Indic
    // digits: the second is refused as taken, a look-up by the second finds the first, and
    // the one row holds the Latin code.
    void aCodeIsOneCodeInEveryDigits_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");   // %1 the code in other digits
        QTest::addColumn<QString>("taken");    // the second's result, or "!" and its state
        QTest::addColumn<QString>("lookup");   // %1 the code in other digits
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("stored");   // the rows holding the Latin code
        // The three-argument arg() fills all places in one pass, so a value that itself contained
        // %2 would not be filled again. An empty bar makes a goods row without a barcode to
        // compare, leaving the code as the only thing that can clash.
        const auto goods = [](const char* code, const char* bar, const char* name) {
            return QStringLiteral("SELECT dbo.New_Kala(K_Code => '%1', Barcode => '%2', K_Name1 => '%3', U_Code1 => 1, "
                                  "K_GI => '12004')")
                .arg(QString::fromUtf8(code), QString::fromUtf8(bar), QString::fromUtf8(name));
        };
        // The names differ between the two calls, so the -3 can come only from the code.
        // FnFindKala is given the Persian spelling and must answer with the Latin one that was
        // stored.
        QTest::newRow("goods code, Persian digits")
            << goods("12-004-00001001", "", "کالای یک") << goods("۱۲-۰۰۴-۰۰۰۰۱۰۰۱", "", "کالای دو") << "-3"
            << "SELECT dbo.FnFindKala('۱۲-۰۰۴-۰۰۰۰۱۰۰۱')" << "12-004-00001001"
            << "SELECT count(*) FROM dbo.KalaId WHERE K_Code = '12-004-00001001'";
        // Here the goods codes differ, ending in 11 and 12, and only the barcodes are the same
        // number, so the result is -4 and not the -3 of a taken code. The look-up goes by barcode
        // and returns the goods code of the first row.
        QTest::newRow("barcode, Persian digits")
            << goods("12-004-00000011", "1001", "کالای سه") << goods("12-004-00000012", "۱۰۰۱", "کالای چهار") << "-4"
            << "SELECT dbo.FnFindKala('۱۰۰۱')" << "12-004-00000011"
            << "SELECT count(*) FROM dbo.KalaId WHERE Barcode = '1001'";
        // Arabic-Indic digits are other characters than the Persian ones, even where they look
        // alike, as 1, 2 and 3 do. Each kind of code therefore has a data row for both sets.
        QTest::newRow("barcode, Arabic-Indic digits")
            << goods("12-004-00000021", "123", "کالای پنج") << goods("12-004-00000022", "١٢٣", "کالای شش") << "-4"
            << "SELECT dbo.FnFindKala('١٢٣')" << "12-004-00000021"
            << "SELECT count(*) FROM dbo.KalaId WHERE Barcode = '123'";
        // The look-up is an edit: it renames the warehouse by its Persian code. The last query
        // then counts rows having both the Latin code and the new name, so it gives 1 only if the
        // edit reached the row that the first call made.
        QTest::newRow("warehouse, Persian digits")
            << "SELECT return_value FROM dbo.Create_Anbar('انبار یک', '1001')"
            << "SELECT return_value FROM dbo.Create_Anbar('انبار دو', '۱۰۰۱')" << "-2"
            << "SELECT dbo.Edit_Anbar('۱۰۰۱', 'انبار یکم', false)" << "1"
            << "SELECT count(*) FROM dbo.AnbarID WHERE A_Code = '1001' AND A_Name = 'انبار یکم'";
        QTest::newRow("warehouse, Arabic-Indic digits")
            << "SELECT return_value FROM dbo.Create_Anbar('انبار سه', '123')"
            << "SELECT return_value FROM dbo.Create_Anbar('انبار چهار', '١٢٣')" << "-2"
            << "SELECT dbo.Edit_Anbar('١٢٣', 'انبار سوم', false)" << "1"
            << "SELECT count(*) FROM dbo.AnbarID WHERE A_Code = '123' AND A_Name = 'انبار سوم'";
        // Account codes have their level's length: the pairs stand as a subsidiary's own part.
        QTest::newRow("account, Persian digits")
            << "SELECT dbo.New_Acc_Code('10021001', 'حساب یک')" << "SELECT dbo.New_Acc_Code('۱۰۰۲۱۰۰۱', 'حساب دو')"
            << "!23505" << "SELECT dbo.AccFullName('۱۰۰۲۱۰۰۱') LIKE '%حساب یک'" << "true"
            << "SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '10021001'";
        // The code itself is refused by an exception, 23505, where the other kinds return a
        // negative number. The look-up compares only the end of the full name, since AccFullName
        // may put other text before the account's own name; the boolean arrives as "true".
        QTest::newRow("account, Arabic-Indic digits")
            << "SELECT dbo.New_Acc_Code('10020123', 'حساب سه')" << "SELECT dbo.New_Acc_Code('١٠٠٢٠١٢٣', 'حساب چهار')"
            << "!23505" << "SELECT dbo.AccFullName('١٠٠٢٠١٢٣') LIKE '%حساب سه'" << "true"
            << "SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '10020123'";
        QTest::newRow("party, Persian digits")
            << "SELECT dbo.New_Guy('1001', 'طرف یک', 0)" << "SELECT dbo.New_Guy('۱۰۰۱', 'طرف دو', 0)" << "-3"
            << "SELECT dbo.Edit_Guys('۱۰۰۱', 'طرف یکم')" << "1"
            << "SELECT count(*) FROM dbo.Guys WHERE Guy_Code = '1001' AND G_Name = 'طرف یکم'";
        QTest::newRow("party, Arabic-Indic digits")
            << "SELECT dbo.New_Guy('123', 'طرف سه', 0)" << "SELECT dbo.New_Guy('١٢٣', 'طرف چهار', 0)" << "-3"
            << "SELECT dbo.Edit_Guys('١٢٣', 'طرف سوم')" << "1"
            << "SELECT count(*) FROM dbo.Guys WHERE Guy_Code = '123' AND G_Name = 'طرف سوم'";
        QTest::newRow("cash box, Persian digits")
            << "SELECT dbo.New_Sandogh('2001', 'صندوق یک')" << "SELECT dbo.New_Sandogh('۲۰۰۱', 'صندوق دو')" << "-3"
            << "SELECT dbo.Edit_Sandogh('۲۰۰۱', 'صندوق یکم')" << "1"
            << "SELECT count(*) FROM dbo.Sandogh WHERE S_Code = '2001' AND S_Name = 'صندوق یکم'";
        QTest::newRow("cash box, Arabic-Indic digits")
            << "SELECT dbo.New_Sandogh('2002', 'صندوق سه')" << "SELECT dbo.New_Sandogh('٢٠٠٢', 'صندوق چهار')" << "-3"
            << "SELECT dbo.Edit_Sandogh('٢٠٠٢', 'صندوق سوم')" << "1"
            << "SELECT count(*) FROM dbo.Sandogh WHERE S_Code = '2002' AND S_Name = 'صندوق سوم'";
        // The two calls also differ in their last argument, 111 against 222, so that the code is
        // the only value they share apart from the branch text.
        QTest::newRow("bank, Persian digits")
            << "SELECT dbo.New_Bank('3001', 'بانک یک', 'مرکزي', '111')"
            << "SELECT dbo.New_Bank('۳۰۰۱', 'بانک دو', 'مرکزي', '222')" << "-3"
            << "SELECT return_value FROM dbo.Edit_Bank('۳۰۰۱', 'بانک یکم', 'مرکزي', '111')" << "1"
            << "SELECT count(*) FROM dbo.Bank WHERE B_Code = '3001' AND B_Name = 'بانک یکم'";
        QTest::newRow("bank, Arabic-Indic digits")
            << "SELECT dbo.New_Bank('3002', 'بانک سه', 'مرکزي', '333')"
            << "SELECT dbo.New_Bank('٣٠٠٢', 'بانک چهار', 'مرکزي', '444')" << "-3"
            << "SELECT return_value FROM dbo.Edit_Bank('٣٠٠٢', 'بانک سوم', 'مرکزي', '333')" << "1"
            << "SELECT count(*) FROM dbo.Bank WHERE B_Code = '3002' AND B_Name = 'بانک سوم'";
    }
    void aCodeIsOneCodeInEveryDigits()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, taken);
        QFETCH(QString, lookup);
        QFETCH(QString, found);
        QFETCH(QString, stored);
        const QString ok = run(first);
        // The procedures do not agree on their value for success, so both 1 and 0 pass. The text
        // is shown on failure, which gives the SQL state if the call raised.
        QVERIFY2(ok == u"1" || ok == u"0", qPrintable(ok));
        // Taken after the first call, which must write, and before the second, which must not. The
        // look-up has to follow the comparison, because for several kinds it is an edit that
        // changes a name and so the hash.
        const QString before = everything();
        QCOMPARE(run(second), taken);
        QCOMPARE(everything(), before);
        QCOMPARE(run(lookup), found);
        QCOMPARE(value(stored), QStringLiteral("1"));
    }

    // Values beyond a screen's length, empty where a value is required, a negative opening
    // balance, a short password: refused, nothing written.
    void refusedWithNothingWritten_data()
    {
        // An empty setup means that the call needs no row beforehand. The rows that test a change
        // create their record in setup, so that the refusal concerns the value and not a missing
        // record.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("refused");
        // The letter is U+0628, one character but two bytes in UTF-8. The text is one character
        // over a limit of 100; the rows with other limits build theirs the same way, with 51, 61,
        // 71 or 151 letters.
        const QString name101 = QString(101, QChar(0x0628));
        QTest::newRow("goods name over 100")
            << "" << QStringLiteral("SELECT dbo.New_Kala(K_Code => '12-004-00000031', K_Name1 => '%1', U_Code1 => 1, "
                                    "K_GI => '12004')").arg(name101) << "-1";
        // The same name is refused with another number when changed than when created, -123
        // against -1, so each path is checked for its own result.
        QTest::newRow("goods name over 100, changed")
            << "SELECT dbo.New_Kala(K_Code => '12-004-00000032', K_Name1 => 'کالای هفت', U_Code1 => 1, K_GI => '12004')"
            << QStringLiteral("SELECT dbo.Edit_Kala('12-004-00000032', '%1', 1)").arg(name101) << "-123";
        QTest::newRow("warehouse name over 50")
            << "" << QStringLiteral("SELECT return_value FROM dbo.Create_Anbar('%1', '150')").arg(QString(51, QChar(0x0628)))
            << "-5";
        // A single space counts as empty here, as it does for the account name and the defined
        // value below.
        QTest::newRow("warehouse name empty") << "" << "SELECT return_value FROM dbo.Create_Anbar(' ', '151')" << "-5";
        // Creating a warehouse returns -5 for an empty name, while editing one raises 22023,
        // invalid_parameter_value.
        QTest::newRow("warehouse name empty, changed")
            << "SELECT return_value FROM dbo.Create_Anbar('انبار پنج', '152')"
            << "SELECT dbo.Edit_Anbar('152', '', false)" << "!22023";
        QTest::newRow("account name over 100")
            << "" << QStringLiteral("SELECT dbo.New_Acc_Code('10020150', '%1')").arg(name101) << "-3";
        QTest::newRow("account name empty") << "" << "SELECT dbo.New_Acc_Code('10020151', ' ')" << "-3";
        QTest::newRow("account code of letters") << "" << "SELECT dbo.New_Acc_Code('1002A151', 'حساب')" << "-3";
        QTest::newRow("defined value empty") << "" << "SELECT dbo.New_Defined_Value(7, 0, '  ')" << "!22023";
        // 22001 is the state for a string too long for its place, so a value over its length is
        // told apart from an empty one, which gives 22023 in the row above.
        QTest::newRow("defined value over 70")
            << "" << QStringLiteral("SELECT dbo.New_Defined_Value(7, 0, '%1')").arg(QString(71, QChar(0x0628)))
            << "!22001";
        QTest::newRow("party opening negative")
            << "" << "SELECT dbo.New_Guy('2001', 'طرف منفی', 0, BYPrice => -5)" << "!22023";
        // The party is first created without an opening balance, so the edit is the only call that
        // brings in the negative value.
        QTest::newRow("party opening negative, changed")
            << "SELECT dbo.New_Guy('2002', 'طرف مثبت', 0)"
            << "SELECT dbo.Edit_Guys('2002', 'طرف مثبت', N_BYPrice => -5)" << "!22023";
        QTest::newRow("party name over 60")
            << "" << QStringLiteral("SELECT dbo.New_Guy('2003', '%1', 0)").arg(QString(61, QChar(0x0628))) << "!22001";
        QTest::newRow("party address over 150")
            << "" << QStringLiteral("SELECT dbo.New_Guy('2004', 'طرف نشانی', 0, Addr => '%1')").arg(QString(151, QChar(0x0628)))
            << "!22001";
        QTest::newRow("party printed title over 100, changed")
            << "SELECT dbo.New_Guy('2005', 'طرف عنوان', 0)"
            << QStringLiteral("SELECT dbo.Edit_Guys('2005', 'طرف عنوان', Print_Title => '%1')").arg(name101) << "!22001";
        QTest::newRow("password short")
            << "" << "SELECT dbo.New_User('6100', 'تازه', '4143', '123', '100')" << "-10";
        // The two rows mark the limit from both sides: the setup passes with the four characters
        // 1234, while the three of 123 above and of abc here give -10.
        QTest::newRow("password short, changed")
            << "SELECT dbo.New_User('6101', 'تازه', '4144', '1234', '100')"
            << "SELECT dbo.Edit_User('6101', 'تازه', '4144', 'abc', '100')" << "-10";
    }
    void refusedWithNothingWritten()
    {
        QFETCH(QString, setup);
        QFETCH(QString, call);
        QFETCH(QString, refused);
        // The setup must itself succeed with 1. Otherwise the call could be refused because its
        // record is missing, and the test would pass or fail for the wrong reason.
        if (!setup.isEmpty())
            QCOMPARE(run(setup), QStringLiteral("1"));
        // Both snapshots are taken after the setup, so the record it creates is part of the state
        // that must stay the same.
        const QString before = everything();
        // everything() leaves the passwords out, so a refused Edit_User that had already stored
        // the new one would show only here.
        const QString hash = value(QStringLiteral("SELECT md5(string_agg(User_Pass, ',' ORDER BY User_code)) FROM dbo.Users"));
        QCOMPARE(run(call), refused);
        QCOMPARE(everything(), before);
        QCOMPARE(value(QStringLiteral("SELECT md5(string_agg(User_Pass, ',' ORDER BY User_code)) FROM dbo.Users")), hash);
    }

    // The codes stored before the server kept them in one form, as the upgrade finds them:
    // the upgrade's own fold (its migration's text, run again here on the planted rows)
    // folds each where nothing collides, with what references it by a foreign key, its
    // name's columns and the visibility lists; a collision stays as it is on both sides.
    void codesStoredEarlierAreFoldedAtTheUpgrade()
    {
        // The migration is read from the db directory beside the test's executable, so the files
        // must be deployed there for this test to run.
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/db/company/migrations/0409_server_sealed_secrets.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString migration = QString::fromUtf8(f.readAll());
        // Only the tail of the script is run, from the creation of the folding function to the
        // end. Changing that statement's opening words in the migration makes indexOf return -1
        // and stops the test here, before anything is planted.
        const qsizetype from = migration.indexOf(QStringLiteral("CREATE FUNCTION pg_temp.code_form"));
        QVERIFY(from > 0);
        // The two digit checks are dropped so that the old spellings can be inserted, then put
        // back as NOT VALID, which leaves existing rows unchecked but checks each new or updated
        // one. Warehouse ۹۰۰۱ has no Latin twin and can be folded; ۹۰۰۲ stands beside 9002 and
        // cannot. The shelf rows, one under the other, and the payment row refer to the old codes,
        // so folding must carry them along.
        w->year(QStringLiteral(
            "ALTER TABLE dbo.Bank DROP CONSTRAINT CK_Bank_Code; ALTER TABLE dbo.Sandogh DROP CONSTRAINT CK_Sandogh_Code;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('۹۰۰۱', 'انبار قدیم'), ('۹۰۰۲', 'انبار قدیم دو'), ('9002', 'انبار نو');"
            "INSERT INTO dbo.AnbarPart (A_Code, AP_Name) VALUES ('۹۰۰۱', 'قفسه');"
            "INSERT INTO dbo.AnbarPart (A_Code, AP_Name, AP_Under) SELECT '۹۰۰۱', 'طبقه', AP_ID FROM dbo.AnbarPart WHERE AP_Name = 'قفسه';"
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('٩٨٠١', 'بانک قدیم');"
            "INSERT INTO dbo.Bank_EPayment (B_Code, PayLinkID) VALUES ('٩٨٠١', 'g-old');"
            "INSERT INTO dbo.Sandogh (S_Code, S_Name) VALUES ('۹۷۰۱', 'صندوق قدیم');"
            "ALTER TABLE dbo.Bank ADD CONSTRAINT CK_Bank_Code CHECK (B_Code ~ '^[0-9]+$') NOT VALID;"
            "ALTER TABLE dbo.Sandogh ADD CONSTRAINT CK_Sandogh_Code CHECK (S_Code ~ '^[0-9]+$') NOT VALID;"
            "UPDATE dbo.Users SET Vi_Anbar = '۹۰۰۱, ۹۰۰۲,1001', Vi_Bank = '٩٨٠١' WHERE User_code = '6000';"
            "UPDATE dbo.KalaId SET K_CodeUser = '۷۷۰۰۱' WHERE K_Code = '12-004-00001001'"));
        // Counts the foreign keys that point to the three tables. The names are in lower case
        // because PostgreSQL folds unquoted identifiers. An equal count after the fold shows that
        // no key was lost while the codes under it were changed.
        const auto keys = [&] {
            return value(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE contype = 'f' AND confrelid IN "
                                        "('dbo.anbarid'::regclass, 'dbo.bank'::regclass, 'dbo.kalaid'::regclass)"));
        };
        const QString before = keys();
        w->year(migration.mid(from));
        // The rows are found by name, since their codes are what may have changed, and the
        // ordinality keeps the answer in the order of the array. The first is folded to 9001,
        // while the colliding pair keeps ۹۰۰۲ and 9002.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(a.A_Code, ',' ORDER BY n.i) FROM unnest(ARRAY['انبار قدیم', 'انبار قدیم دو', "
                                      "'انبار نو']) WITH ORDINALITY n(name, i) JOIN dbo.AnbarID a ON a.A_Name = n.name")),
                 QStringLiteral("9001,۹۰۰۲,9002"));
        // DISTINCT leaves a single value only if the parent shelf and the one under it have both
        // moved to the new code.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DISTINCT A_Code, ',') FROM dbo.AnbarPart")), QStringLiteral("9001"));
        QCOMPARE(value(QStringLiteral("SELECT B_Code || ' ' || (SELECT B_Code FROM dbo.Bank_EPayment WHERE PayLinkID = 'g-old') "
                                      "FROM dbo.Bank WHERE B_Name = 'بانک قدیم'")),
                 QStringLiteral("9801 9801"));
        QCOMPARE(value(QStringLiteral("SELECT S_Code FROM dbo.Sandogh WHERE S_Name = 'صندوق قدیم'")), QStringLiteral("9701"));
        // The list is folded entry by entry: ۹۰۰۱ becomes 9001, ۹۰۰۲ stays because its warehouse
        // kept that code, and 1001 is Latin already. The space after the first comma is kept too.
        QCOMPARE(value(QStringLiteral("SELECT Vi_Anbar || '|' || Vi_Bank FROM dbo.Users WHERE User_code = '6000'")),
                 QStringLiteral("9001, ۹۰۰۲,1001|9801"));
        QCOMPARE(value(QStringLiteral("SELECT K_CodeUser FROM dbo.KalaId WHERE K_Code = '12-004-00001001'")), QStringLiteral("77001"));
        // The clerk still finds the goods by typing the old Persian spelling, although the column
        // now holds 77001.
        QCOMPARE(run(QStringLiteral("SELECT dbo.FnFindKala('۷۷۰۰۱')")), QStringLiteral("12-004-00001001"));
        QCOMPARE(keys(), before);
        // Both checks were left unvalidated above, so true here means that the script validated
        // them, which PostgreSQL allows only when every row satisfies them.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(conname || ':' || convalidated, ',' ORDER BY conname) FROM pg_constraint "
                                      "WHERE conname IN ('ck_bank_code', 'ck_sandogh_code')")),
                 QStringLiteral("ck_bank_code:true,ck_sandogh_code:true"));
        // Shelves and the payment row go before the warehouses and the bank they refer to. The
        // warehouses are deleted by name, which covers the folded code and both sides of the
        // collision alike.
        w->year(QStringLiteral("DELETE FROM dbo.AnbarPart; DELETE FROM dbo.Bank_EPayment WHERE PayLinkID = 'g-old';"
                               "DELETE FROM dbo.Bank WHERE B_Code = '9801'; DELETE FROM dbo.Sandogh WHERE S_Code = '9701';"
                               "DELETE FROM dbo.AnbarID WHERE A_Name IN ('انبار قدیم', 'انبار قدیم دو', 'انبار نو')"));
    }
};

// The moc output is included below because a class with Q_OBJECT defined in a .cpp file needs its
// meta-object code compiled in the same unit, after the class definition.
QX_TEST_CLASS(TstServerInput)
#include "tst_server_input.moc"
