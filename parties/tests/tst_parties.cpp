// The party operations on the standard chart: creation with the detail account under the
// heading of the party's nature, the opening balance in the opening voucher, a template's
// accounts, every status of the three procedures with its message, the key errors by
// their whole names, the visibility grant, dormancy only without a balance, and the card
// and site passwords kept enciphered.

#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "parties/UParties.h"
#include "parties/tests/PartyEntries.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

namespace {

using qxtest::party;

} // namespace

// Qt Test calls each private slot that returns void and takes no arguments, with initTestCase()
// first, cleanupTestCase() last and init() before each test. All tests share one company database
// through w, and init() empties the party tables, so a test can count on its first account ending
// in 00001. Tests call the C++ party functions, then read the tables back with SQL to see what was
// written.
class TstParties : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built with the test object, so before initTestCase() overwrites the same two company
    // options.
    qxtest::Kept<QString> bedeh{&TCompanyOptions::Acc_Bedeh}, bestan{&TCompanyOptions::Acc_Bestan};

    // A NULL result becomes an empty string in text() and 0 in count(). Where NULL itself is the
    // expected answer, a test has to use value().isNull().
    QVariant value(const QString& sql) { return w->yearValue(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    int count(const QString& sql) { return value(sql).toInt(); }
    // Makes the opening voucher, the one with A_Num = -1, and sets whether it is final. The
    // function call has to come first: with no such row the UPDATE would change nothing and report
    // no error.
    void openingVoucher(bool final)
    {
        w->year(QStringLiteral("SELECT dbo._OpeningVoucher(); UPDATE dbo.HeadS SET Fiexd = %1 WHERE A_Num = -1")
                    .arg(final ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // The opening articles of a party: "account:debit:credit" in account order.
    QString opening(const char* code)
    {
        // The join through LinkNumber picks this party's articles out of voucher -1, which all
        // parties share. With no articles string_agg gives NULL, so the result is an empty string.
        // The code goes into the SQL without quotes, so it must be all digits.
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                   "ORDER BY s.Acc_Code) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'OPEN_PARTY' AND l.DocId = %1 AND s.Num = -1")
                        .arg(QString::fromLatin1(code)));
    }
    // The party's accounts as "heading/account", for example "10020001/1002000100001", in account
    // order; empty if the party has none.
    QString accountOf(const char* code)
    {
        return text(QStringLiteral("SELECT string_agg(P_Code || '/' || Acc_Code, ' ' ORDER BY Acc_Code) FROM dbo.Guys_Acc "
                                   "WHERE G_Code = '%1'")
                        .arg(QString::fromLatin1(code)));
    }
    // A hand-written line on an account, in a voucher of its own.
    void lineOn(const QString& acc)
    {
        // One statement does both inserts: RETURNING hands the new A_Num to the second one, so the
        // line lands in the voucher just made. The coalesce starts the numbering at 1 when HeadS
        // is empty. No LinkNumber row is written, so opening() does not see this line.
        w->year(QStringLiteral("WITH h AS (INSERT INTO dbo.HeadS (M_Num, User_Date, Fiexd) "
                               "SELECT coalesce(max(M_Num), 0) + 1, localtimestamp, false FROM dbo.HeadS RETURNING A_Num) "
                               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) SELECT A_Num, '%1', false, 10 FROM h")
                    .arg(acc));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("parties"));
        // The same two headings that init() writes into dbo.AutoCode, so the program's options and
        // the database agree on where party accounts go.
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Accounts are deleted by length and prefix: 13 characters under the 8-character headings
        // 10020001 and 30010001. The headings stay, and numbering below them starts again.
        // AutoCode and AutoHesab are set anew because some tests blank them. Shareholders, users
        // and accounts under 50010001 are not touched here, so a test that adds them has to remove
        // or reset them itself.
        w->year(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.Special_Voucher; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber;"
            "DELETE FROM dbo.Guy_Group_Member; DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Personnel_Acc; DELETE FROM dbo.Guys;"
            "DELETE FROM dbo.Personnel; DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001');"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002';"
            "DELETE FROM dbo.UsersActivity;"));
    }

    // The first account lies under the heading of the party's nature, named after it.
    void aNewPartyGetsItsAccountUnderItsNaturesHeading()
    {
        // Each expected dialog gets its answer before the call that opens it, and LastText() then
        // gives the message to compare. The closing check on Unexpected() makes a test fail on a
        // dialog it did not foresee.
        qxtest::DialogScript script;
        // Kinds 0 and 2 share heading 10020001 and its running number, so 2003 gets 00002 after
        // 2001 took 00001. Kind 1 goes under 30010001, where 2002 is the first and gets 00001.
        const struct {
            const char* code;
            int kind;
            const char* account;
        } cases[] = {{"2001", 0, "10020001/1002000100001"}, {"2002", 1, "30010001/3001000100001"},
                     {"2003", 2, "10020001/1002000100002"}};
        for (const auto& c : cases) {
            script.Answer(mrClose);
            PartyEntry e = party(c.code, "شخص", c.kind);
            // Party names must differ, or creation is refused with -4, so the code is added to the
            // common name.
            e.G_Name += QString::fromLatin1(c.code);
            QCOMPARE(CreateParty(e), 1);
            QCOMPARE(script.LastText(), kMsgPartyCreated);
            QCOMPARE(accountOf(c.code), QString::fromLatin1(c.account));
        }
        QCOMPARE(text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '3001000100001'")),
                 QStringLiteral("شخص2002"));
        // For this seller the function finds the account when asked with 1 and gives NULL when
        // asked with 0. GuysCode() goes the other way, from account to party.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Guy_AccCode('2002', 1)")), QStringLiteral("3001000100001"));
        QVERIFY(value(QStringLiteral("SELECT dbo.Guy_AccCode('2002', 0)")).isNull());
        QCOMPARE(text(QStringLiteral("SELECT dbo.GuysCode('1002000100002')")), QStringLiteral("2003"));
        // The highest code so far is 2003, so the next one is 2004. The database function and the
        // C++ function must suggest the same.
        QCOMPARE(text(QStringLiteral("SELECT G_Code FROM dbo.Last_Guy_Code()")), QStringLiteral("2004"));
        QCOMPARE(SuggestPartyCode(), QStringLiteral("2004"));
        // A retail buyer stays retail; any other nature is stored wholesale.
        PartyEntry retailSeller = party("2004", "فروشنده خرده", 1);
        retailSeller.BuyerKind = QStringLiteral("S");
        script.Answer(mrClose);
        QCOMPARE(CreateParty(retailSeller), 1);
        QCOMPARE(text(QStringLiteral("SELECT BuyerKind FROM dbo.Guys WHERE Guy_Code = '2004'")), QStringLiteral("M"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The opening balance is an article pair of the opening voucher against the opening
    // capital; with a final opening voucher or without a capital account nothing is
    // written; a missing opening voucher is made.
    void theOpeningBalanceGoesIntoTheOpeningVoucher()
    {
        qxtest::DialogScript script;
        PartyEntry debtor = party("3001", "بدهکار اول");
        debtor.BYPrice = Currency::FromRials(5000);
        // With the voucher final, a party with an opening balance is refused as a whole, not
        // created without its balance.
        openingVoucher(true);
        script.Answer(mrClose);
        QCOMPARE(CreateParty(debtor), -1);
        QCOMPARE(script.LastText(), kMsgPartyOpeningFinal);
        // The final voucher has to go first, or the next call would still meet it and not get as
        // far as the missing capital account.
        w->year(QStringLiteral("DELETE FROM dbo.Special_Voucher; DELETE FROM dbo.HeadS;"
                               "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = NULL"));
        script.Answer(mrClose);
        QCOMPARE(CreateParty(debtor), -2);
        QCOMPARE(script.LastText(), kMsgPartyNoCapital);
        // Neither refusal left a party behind, which is also why the same entry, code and name
        // included, can be created further down.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 0);
        w->year(QStringLiteral("UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002'"));
        // No opening voucher yet: the posting makes it.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.HeadS")), 0);
        script.Answer(mrClose);
        QCOMPARE(CreateParty(debtor), 1);
        QCOMPARE(script.LastText(), kMsgPartyCreated);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.HeadS WHERE A_Num = -1")), 1);
        // The 5000 is a debit on the party's own account and a credit on the capital account
        // 50010002.
        QCOMPARE(opening("3001"), QStringLiteral("1002000100001:5000:0 50010002:0:5000"));
        PartyEntry creditor = party("3002", "بستانکار اول", 1);
        creditor.BYPrice = Currency::FromRials(700);
        // BYKind turns the sides round: the party is credited with 700 and the capital account
        // debited.
        creditor.BYKind = true;
        script.Answer(mrClose);
        QCOMPARE(CreateParty(creditor), 1);
        QCOMPARE(opening("3002"), QStringLiteral("3001000100001:0:700 50010002:700:0"));
        // The voucher head carries the totals of both parties' articles: 5000 + 700 = 5700 on each
        // side.
        QCOMPARE(text(QStringLiteral("SELECT T_BEDEH::numeric(19,0) || '/' || T_BESTAN::numeric(19,0) FROM dbo.HeadS WHERE A_Num = -1")),
                 QStringLiteral("5700/5700"));
        const auto b = ReadPartyBalance(QStringLiteral("3001"));
        QVERIFY(b.has_value());
        QCOMPARE(b->Bedeh, Currency::FromRials(5000));
        QCOMPARE(b->Bestan, Currency());
        // The SQL functions must give the same balance as ReadPartyBalance(): 5000 debit less 0
        // credit. The text has four decimals because the amounts are kept with that scale.
        QCOMPARE(text(QStringLiteral("SELECT dbo.GuysBedeh('3001', 'ACC', NULL, 0, 0) - dbo.GuysBestan('3001', 'ACC', NULL, 0, 0)")),
                 QStringLiteral("5000.0000"));
        // The credit check: no limit without a credit, else the balance and the new debit.
        w->year(QStringLiteral("UPDATE dbo.Guys SET G_Credit = 6000 WHERE Guy_Code = '3001'"));
        // Party 3001 owes 5000 with a limit of 6000. A new debit of 1000 reaches the limit exactly
        // and passes; 1001 goes over it and fails. Party 3002 has no credit set, so even 99999
        // passes.
        QCOMPARE(value(QStringLiteral("SELECT dbo.G_HaveCredit('3001', localtimestamp, 1000)")).toBool(), true);
        QCOMPARE(value(QStringLiteral("SELECT dbo.G_HaveCredit('3001', localtimestamp, 1001)")).toBool(), false);
        QCOMPARE(value(QStringLiteral("SELECT dbo.G_HaveCredit('3002', localtimestamp, 99999)")).toBool(), true);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Every opening item has one counter-account: with more than one shareholder a party's
    // opening balance goes against the opening balance account, as opening stock does.
    void severalShareholdersOpenAgainstTheOpeningBalance()
    {
        qxtest::DialogScript script;
        // Two shareholders, and TarazeEftetahi pointing at an account of its own. The 800 is then
        // credited to 5001000100009 and not to the capital account 50010002.
        w->year(QStringLiteral(
            "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'يک'), ('2', 'دو');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('5001000100009', 'تراز افتتاحیه');"
            "UPDATE dbo.AutoCode SET TarazeEftetahi = '5001000100009'"));
        PartyEntry debtor = party("3101", "بدهکار دوم");
        debtor.BYPrice = Currency::FromRials(800);
        script.Answer(mrClose);
        QCOMPARE(CreateParty(debtor), 1);
        QCOMPARE(opening("3101"), QStringLiteral("1002000100001:800:0 5001000100009:0:800"));
        // init() leaves shareholders, TarazeEftetahi and this account alone. Left in place, they
        // would send the opening balances of later tests to the wrong counter-account. The voucher
        // lines go before the account they stand on.
        w->year(QStringLiteral("DELETE FROM dbo.Sanad; DELETE FROM dbo.LinkNumber; DELETE FROM dbo.Guys_Acc;"
                               "DELETE FROM dbo.Guys; DELETE FROM dbo.SahamDaran; UPDATE dbo.AutoCode SET TarazeEftetahi = NULL;"
                               "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '5001000100009'"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A template's accounts are shared; the same account for a second party breaks
    // IX_Guys_Acc, which is told apart from the name key IX_Guys.
    void aTemplatesAccountsAreSharedOnce()
    {
        qxtest::DialogScript script;
        // An employee whose account already lies under the debtor heading. The party made from
        // this template must take over 1002000100077 and not get a new account 1002000100001.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('77', 'کارمند آزمون');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100077', 'کارمند آزمون');"
            "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('77', '10020001', '1002000100077')"));
        PartyEntry e = party("4001", "کارمند به عنوان مشتری");
        e.TemplateKind = QStringLiteral("PERSONNEL");
        e.TemplateCode = QStringLiteral("77");
        script.Answer(mrClose);
        QCOMPARE(CreateParty(e), 1);
        QCOMPARE(accountOf("4001"), QStringLiteral("10020001/1002000100077"));
        PartyEntry again = party("4002", "کارمند دوباره");
        // The kind is in lower case this time. The call still gets as far as the clash over the
        // employee's account, so the kind is matched without regard to case.
        again.TemplateKind = QStringLiteral("personnel");
        again.TemplateCode = QStringLiteral("77");
        script.Answer(mrClose);
        // A broken key comes back as 0, unlike the procedures' own refusals, which are negative.
        // The message depends on the key's whole name, since IX_Guys is the beginning of
        // IX_Guys_Acc.
        QCOMPARE(CreateParty(again), 0);
        QCOMPARE(script.LastText(), kMsgPartyKeyAccount);
        QVERIFY(w->log().contains(QStringLiteral("IX_Guys_Acc"), Qt::CaseInsensitive));
        // A shareholder's accounts lie under no party heading: the party takes them.
        w->year(QStringLiteral(
            "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('8', 'سهامدار آزمون');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('5001000100008', 'سهامدار آزمون');"
            "INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('8', '50010001', '5001000100008')"));
        // The account keeps its own heading 50010001 in Guys_Acc, and Guy_AccCode() finds it
        // although it is under neither of the two party headings.
        PartyEntry holder = party("4004", "سهامدار به عنوان مشتری");
        holder.TemplateKind = QStringLiteral("SAHAM");
        holder.TemplateCode = QStringLiteral("8");
        script.Answer(mrClose);
        QCOMPARE(CreateParty(holder), 1);
        QCOMPARE(accountOf("4004"), QStringLiteral("50010001/5001000100008"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.Guy_AccCode('4004', 0)")), QStringLiteral("5001000100008"));
        // Removes the shareholder data that init() does not clear. Party 4004 goes as well, so
        // that 4001 is the one party left for the count at the end of the test.
        w->year(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = '4004'; DELETE FROM dbo.Guys WHERE Guy_Code = '4004';"
                               "DELETE FROM dbo.Sahamdaran_Acc; DELETE FROM dbo.SahamDaran;"
                               "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '5001000100008'"));
        // A template without accounts: no account made.
        PartyEntry none = party("4003", "بدون حساب");
        none.TemplateKind = QStringLiteral("SAHAM");
        none.TemplateCode = QStringLiteral("9");
        script.Answer(mrClose);
        // Shareholder 9 has no accounts to share. The call fails with -10 and takes the new party
        // back, so the count stays at 1.
        QCOMPARE(CreateParty(none), -10);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Every refusal of the create call, with its message and nothing written.
    void theCreateCallsRefusals()
    {
        qxtest::DialogScript script;
        // Written with the Arabic letters kaf and yeh, while the case named "name" below uses the
        // Persian ones. The two strings differ in their code points and must still count as one
        // name.
        PartyEntry first = party("5001", "كيك");
        first.mobile = QStringLiteral("09120000001");
        first.G_RFIDCode = QStringLiteral("C-1");
        script.Answer(mrClose);
        QCOMPARE(CreateParty(first), 1);
        struct Case {
            PartyEntry e;
            int status;
            QString message;
        };
        // Each entry clashes with the first party in one field alone, so each status can come from
        // that field only.
        PartyEntry code = party("5001", "دیگری");
        PartyEntry name = party("5002", "کیک");   // the same name in its folded form
        PartyEntry club = party("5003", "سوم");
        club.G_RFIDCode = QStringLiteral("C-1");
        PartyEntry mobile = party("5004", "چهارم");
        mobile.mobile = QStringLiteral("09120000001");
        PartyEntry noHeading = party("5005", "فروشنده بی سرفصل", 1);
        const QList<Case> cases = {{code, -3, kMsgPartyCodeExists},
                                   {name, -4, kMsgPartyNameExists},
                                   {club, -5, kMsgPartyClubExists},
                                   {mobile, -15, kMsgPartyMobileExists}};
        for (const Case& c : cases) {
            script.Answer(mrClose);
            QCOMPARE(CreateParty(c.e), c.status);
            QCOMPARE(script.LastText(), c.message);
        }
        // Without a heading for sellers there is nowhere to put the account. The heading is
        // restored right after, because the next refusal needs one that exists.
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bestan = NULL"));
        script.Answer(mrClose);
        QCOMPARE(CreateParty(noHeading), -10);
        QCOMPARE(script.LastText(), kMsgPartyAccountFailed);
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bestan = '30010001'"));
        // A heading that carries a voucher line of its own can take no accounts below it, hence
        // -8.
        lineOn(QStringLiteral("30010001"));
        script.Answer(mrClose);
        QCOMPARE(CreateParty(noHeading), -8);
        QCOMPARE(script.LastText(), kMsgPartyHeadingUsed);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity")), 0);   // nobody logged in
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The change call: its statuses, the activity written before it, the opening balance
    // adjusted, the nature's account kept fitting.
    void theChangeCall()
    {
        qxtest::KeptSession keep;
        w->LoggedIn(QStringLiteral("5000"));
        qxtest::DialogScript script;
        openingVoucher(false);
        PartyEntry a = party("6001", "الف");
        a.BYPrice = Currency::FromRials(100);
        PartyEntry b = party("6002", "ب");
        b.mobile = QStringLiteral("0911");
        b.Tel = QStringLiteral("021-1");
        b.Fax = QStringLiteral("021-2");
        b.G_RFIDCode = QStringLiteral("K9");
        for (const PartyEntry& e : {a, b}) {
            script.Answer(mrClose);
            QCOMPARE(CreateParty(e), 1);
        }
        // The amount and side changed: the articles again.
        a.BYPrice = Currency::FromRials(300);
        a.BYKind = true;
        a.Addr = QStringLiteral("تهران");
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("6001"), a), 1);
        QCOMPARE(script.LastText(), kMsgPartyChanged);
        QCOMPARE(opening("6001"), QStringLiteral("1002000100001:0:300 50010002:300:0"));
        QCOMPARE(text(QStringLiteral("SELECT Addr FROM dbo.Guys WHERE Guy_Code = '6001'")), QStringLiteral("تهران"));
        // Another party's numbers and card.
        const struct {
            QString PartyEntry::*field;
            const char* value;
            int status;
        } taken[] = {{&PartyEntry::G_RFIDCode, "K9", -3},
                     {&PartyEntry::mobile, "0911", -4},
                     {&PartyEntry::Tel, "021-1", -5},
                     {&PartyEntry::Fax, "021-2", -6}};
        for (const auto& t : taken) {
            // A fresh copy of the entry each time, so one taken value never carries over to the
            // next case.
            PartyEntry e = a;
            e.*t.field = QString::fromLatin1(t.value);
            script.Answer(mrClose);
            QCOMPARE(UpdateParty(QStringLiteral("6001"), e), t.status);
            QCOMPARE(script.LastText(), OutcomeText(kEditGuys, t.status));
        }
        // A nature with its own heading, while the accounts carry only the opening balance:
        // the account moves with the opening balance.
        PartyEntry seller = a;
        seller.G_Kind = 1;
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("6001"), seller), 1);
        // The party now has the first account under 30010001, its opening articles are on that
        // account, and the old account 1002000100001 is gone.
        QCOMPARE(accountOf("6001"), QStringLiteral("30010001/3001000100001"));
        QCOMPARE(opening("6001"), QStringLiteral("3001000100001:0:300 50010002:300:0"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'")), 0);
        // With other lines the nature stays.
        lineOn(QStringLiteral("3001000100001"));
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("6001"), a), -7);
        // The opening voucher final: the balance cannot change; the capital account gone.
        seller.BYPrice = Currency::FromRials(50);
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("6001"), seller), -2);
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1; "
                               "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = NULL"));
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("6001"), seller), -123);
        QCOMPARE(script.LastText(), OutcomeText(kEditGuys, -123));
        QCOMPARE(opening("6001"), QStringLiteral("3001000100001:0:300 50010002:300:0"));
        // A party another user deleted: refused, and the activity is there all the same.
        script.Answer(mrClose);
        // The activity row is written before the procedure runs, so it stays even though the party
        // does not exist and the change is refused with -1.
        QCOMPARE(UpdateParty(QStringLiteral("6999"), a), -1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ac_Kind || ':' || Ref_Nu || ':' || Ac_Desc, ' ' ORDER BY RowId) "
                                     "FROM dbo.UsersActivity WHERE Ac_Kind = 2 AND Ref_Nu = '6999'")),
                 QStringLiteral("2:6999:اصلاح شخص"));
        // One row of kind 1 for each of the two parties created; the changes are logged as kind 2.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Kind = 1")), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The delete call's statuses; a deleted party takes its own accounts and opening
    // balance with it.
    void theDeleteCall()
    {
        qxtest::DialogScript script;
        openingVoucher(false);
        PartyEntry a = party("7001", "حذفی");
        a.BYPrice = Currency::FromRials(40);
        PartyEntry b = party("7002", "با گردش");
        PartyEntry c = party("7003", "بکار رفته");
        // Only 7001 has an opening balance, so once it is deleted no voucher lines may be left at
        // all.
        for (const PartyEntry& e : {a, b, c}) {
            script.Answer(mrClose);
            QCOMPARE(CreateParty(e), 1);
        }
        // A final opening voucher protects its articles, so the party that owns some cannot go.
        // The same call succeeds as soon as the voucher is open again.
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        script.Answer(mrClose);
        QCOMPARE(DeleteParty(QStringLiteral("7001")), -3);
        QCOMPARE(script.LastText(), OutcomeText(kDelGuy, -3));
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        script.Answer(mrClose);
        QCOMPARE(DeleteParty(QStringLiteral("7001")), 1);
        QCOMPARE(script.LastText(), kMsgPartyDeleted);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Sanad")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind = 'OPEN_PARTY'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'")), 0);
        lineOn(dbo7002());
        script.Answer(mrClose);
        QCOMPARE(DeleteParty(QStringLiteral("7002")), -1);
        QCOMPARE(script.LastText(), OutcomeText(kDelGuy, -1));
        // A table made just for this test stands for any other record that refers to a party.
        // Party 7003 has no voucher lines, so -5 can come only from this reference.
        w->year(QStringLiteral("CREATE TABLE dbo.TstUse (G varchar(5) REFERENCES dbo.Guys (Guy_Code)); "
                               "INSERT INTO dbo.TstUse VALUES ('7003')"));
        script.Answer(mrClose);
        QCOMPARE(DeleteParty(QStringLiteral("7003")), -5);
        QCOMPARE(script.LastText(), OutcomeText(kDelGuy, -5));
        // Must be dropped here: its row refers to 7003 and would stop init() from emptying
        // dbo.Guys before the next test.
        w->year(QStringLiteral("DROP TABLE dbo.TstUse"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }
    // Gives the account of party 7002. Being a slot with a return value, it is not run as a test.
    QString dbo7002() { return text(QStringLiteral("SELECT dbo.Guy_AccCode('7002', 0)")); }

    // VGuysDef by its first letter, while the visibility lists are in force.
    void theNewPartyIsGrantedByTheCompanyDefault()
    {
        qxtest::KeptSession keep;
        qxtest::Kept<bool> keptActive(&TCompanyOptions::VisUserIsActive);
        qxtest::Kept<QString> keptDef(&TCompanyOptions::VGuysDef);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        w->LoggedIn(QStringLiteral("8101"));
        // Three starting points: 8101, the user logged in, has no list, 8102 has a list with one
        // code, and 8103 sees all. init() does not clear dbo.Users, so earlier rows are removed
        // first.
        w->year(QStringLiteral("DELETE FROM dbo.Users WHERE User_code IN ('8101', '8102', '8103');"
                               "INSERT INTO dbo.Users (User_code, Vi_Guys) VALUES ('8101', NULL), ('8102', '11'), ('8103', 'ALL')"));
        const auto lists = [this] {
            // Without the coalesce a NULL list would make the whole term NULL, and string_agg
            // would leave that user out.
            return text(QStringLiteral("SELECT string_agg(User_code || '=' || coalesce(Vi_Guys, '-'), ' ' ORDER BY User_code) "
                                       "FROM dbo.Users WHERE User_code IN ('8101', '8102', '8103')"));
        };
        qxtest::DialogScript script;
        // N grants the new party to its creator only, A to everybody, X to nobody. Q asks: No
        // works like N, Yes like A. The lists grow from case to case, so each expected text builds
        // on the one before and the order matters. ALL is never extended.
        const struct {
            const char* def;
            int answer;
            const char* code;
            const char* after;
        } cases[] = {
            {"N", 0, "8201", "8101=8201 8102=11 8103=ALL"},
            {"Q", mrNo, "8202", "8101=8201,8202 8102=11 8103=ALL"},
            {"A", 0, "8203", "8101=8201,8202,8203 8102=11,8203 8103=ALL"},
            {"Q", mrYes, "8204", "8101=8201,8202,8203,8204 8102=11,8203,8204 8103=ALL"},
            {"X", 0, "8205", "8101=8201,8202,8203,8204 8102=11,8203,8204 8103=ALL"},
        };
        for (const auto& c : cases) {
            SetCompanyOption(&TCompanyOptions::VGuysDef, QString::fromLatin1(c.def));
            script.Answer(mrClose);
            // An answer of 0 means that no question may appear. Only the two Q cases queue a
            // second reply, which matches the count of two questions after the loop.
            if (c.answer)
                script.Answer(c.answer);
            PartyEntry e = party(c.code, "دسترسی");
            e.G_Name += QString::fromLatin1(c.code);
            QCOMPARE(CreateParty(e), 1);
            QCOMPARE(lists(), QString::fromLatin1(c.after));
        }
        QCOMPARE(script.Texts().count(kMsgPartyVisibilityAsk), 2);
        // One user's list, or everybody's, by the grant itself.
        GrantPartyVisibility(QStringLiteral("8205"), QStringLiteral("8102"));
        QCOMPARE(lists(), QStringLiteral("8101=8201,8202,8203,8204 8102=11,8203,8204,8205 8103=ALL"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // An active party goes dormant only with both totals read and equal.
    void dormancyNeedsAZeroBalanceThatWasRead()
    {
        qxtest::DialogScript script;
        openingVoucher(false);
        PartyEntry e = party("9001", "راکد");
        e.BYPrice = Currency::FromRials(10);
        script.Answer(mrClose);
        QCOMPARE(CreateParty(e), 1);
        // Still 10 in debit, so the change is refused with 0 and nothing is saved.
        e.G_Active = false;
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("9001"), e), 0);
        QCOMPARE(script.LastText(), kMsgPartyDormantBalance);
        // A balance that cannot be read is no zero balance.
        e.BYPrice = Currency();
        // With the function renamed the totals cannot be read. The result is 0 again, so only the
        // message tells a failed read from an open balance. The name is put back before the test
        // goes on, and the party must still be active.
        w->year(QStringLiteral("ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_guy_review_away"));
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("9001"), e), 0);
        QCOMPARE(script.LastText(), kMsgPartyDbError);
        script.Answer(mrClose);
        QVERIFY(!ReadPartyBalance(QStringLiteral("9001")).has_value());
        w->year(QStringLiteral("ALTER FUNCTION dbo.usp_guy_review_away(text) RENAME TO usp_Guy_ReView"));
        QCOMPARE(value(QStringLiteral("SELECT G_Active FROM dbo.Guys WHERE Guy_Code = '9001'")).toBool(), true);
        // A status other than 0 is no balance either.
        script.Answer(mrClose);
        QVERIFY(!ReadPartyBalance(QStringLiteral("9999")).has_value());
        QCOMPARE(script.LastText(), kMsgPartyDbError);
        // Without the opening balance (taken off first), dormancy is allowed.
        e.G_Active = true;
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("9001"), e), 1);
        e.G_Active = false;
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("9001"), e), 1);
        QCOMPARE(value(QStringLiteral("SELECT G_Active FROM dbo.Guys WHERE Guy_Code = '9001'")).toBool(), false);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Through a user's own login: the procedures ask for his right on the parties, and the
    // table is written by them alone.
    void theServerChecksTheRights()
    {
        // A separate connection under the clerk's own login. The one right he is given lets
        // New_Guy through, while the change and delete procedures turn him away.
        std::unique_ptr<db::Connection> clerk = w->UserSession(QStringLiteral("5411"), {QStringLiteral("201001")});
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.New_Guy('9201', 'با اختیار')")).toInt(), 1);
        QCOMPARE(accountOf("9201"), QStringLiteral("10020001/1002000100001"));
        // True only for SQLSTATE 42501, PostgreSQL's code for insufficient privilege. A statement
        // that succeeds or fails for another reason gives false, so a plain SQL mistake cannot
        // pass as a refusal.
        const auto refused = [&](const QString& sql) {
            try {
                clerk->ExecSQL(sql);
            } catch (const db::Error& e) {
                return e.SqlState() == u"42501";
            }
            return false;
        };
        QVERIFY(refused(QStringLiteral("SELECT dbo.Edit_Guys('9201', 'بی اختیار')")));
        QVERIFY(refused(QStringLiteral("SELECT dbo.Del_Guy('9201')")));
        // Writing to the table directly is refused even for an insert, although the clerk may
        // create parties through the procedure.
        QVERIFY(refused(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('9202', 'از کنار')")));
        QVERIFY(refused(QStringLiteral("UPDATE dbo.Guys SET G_Credit = 1")));
        clerk.reset();
        // The name is still the one New_Guy stored, so the refused change left no trace.
        QCOMPARE(text(QStringLiteral("SELECT G_Name FROM dbo.Guys WHERE Guy_Code = '9201'")), QStringLiteral("با اختیار"));
    }

    // The card and site passwords are stored enciphered, never in clear, and read back.
    void thePasswordsAreKeptEnciphered()
    {
        qxtest::KeptSession keep;
        w->SignedIn(QStringLiteral("5000"));
        qxtest::DialogScript script;
        PartyEntry e = party("9101", "عضو باشگاه");
        e.G_RFIDPass = QStringLiteral(" 4321 ");   // taken as typed
        e.LoyaltySitePass = QStringLiteral("site-pass");
        script.Answer(mrClose);
        QCOMPARE(CreateParty(e), 1);
        // Read straight from the table, without ReadPartySecrets(), to see the stored form: it
        // starts with SK3: and contains no part of the clear text. The card is searched for 4321
        // without its blanks, so a trimmed copy would be found too.
        const QString card = text(QStringLiteral("SELECT G_RFIDPass FROM dbo.Guys WHERE Guy_Code = '9101'"));
        const QString site = text(QStringLiteral("SELECT LoyaltySitePass FROM dbo.Guys WHERE Guy_Code = '9101'"));
        QVERIFY(card.startsWith(QStringLiteral("SK3:")));
        QVERIFY(site.startsWith(QStringLiteral("SK3:")));
        QVERIFY(!card.contains(QStringLiteral("4321")) && !site.contains(QStringLiteral("site")));
        TPartySecrets s = ReadPartySecrets(QStringLiteral("9101"));
        // The blanks around 4321 come back as well, so a password is not trimmed before it is
        // enciphered.
        QCOMPARE(s.G_RFIDPass, QStringLiteral(" 4321 "));
        QCOMPARE(s.LoyaltySitePass, QStringLiteral("site-pass"));
        e.G_RFIDPass = QStringLiteral("9999");
        // A password of blanks only counts as no password: it replaces the old site-pass and reads
        // back empty.
        e.LoyaltySitePass = QStringLiteral("   ");   // blanks only: none
        script.Answer(mrClose);
        QCOMPARE(UpdateParty(QStringLiteral("9101"), e), 1);
        s = ReadPartySecrets(QStringLiteral("9101"));
        QCOMPARE(s.G_RFIDPass, QStringLiteral("9999"));
        QCOMPARE(s.LoyaltySitePass, QString());
        w->SignedOut();
        QVERIFY(script.Unexpected().isEmpty());
    }
};

// The class with its Q_OBJECT is defined in this source file and not in a header, so the generated
// moc code has to be included below it.
QX_TEST_CLASS(TstParties)
#include "tst_parties.moc"
