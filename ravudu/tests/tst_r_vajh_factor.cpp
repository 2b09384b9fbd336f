// The retail payment form on a temporary invoice and money document of its own, in both
// installation kinds: the opening (adjustments, cash rows, cheque panel, previous
// balance), the amounts' rules, the issue's checks and writes, Back, F2 to a terminal, the
// term cheque dialog with the bank-name completion, the card tab on the simulated reader and
// the points tab.

#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/devices/MifareReader.h"
#include "platform/devices/TerminalStandIn.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UPosCashierContext.h"
#include "ravudu/UR_VajhFactor.h"
#include "ravudu/UR_VajhModati.h"
#include "ravudu/UTerminalComponent.h"
#include "ravudu/tests/ShiftPrint.h"
#include "shell/UDefinedValueCompletion.h"
#include "shell/UDefined_Value.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <memory>

namespace {

// Accounts and parties shared by the fixture rows and the expected strings. A value changed here
// must also change in the SQL literals of initTestCase(), which spell the same codes out again.
const QString kPartyAcc = QStringLiteral("20100001");
const QString kParty = QStringLiteral("00001");
// context() puts this code into WalkInCustomer, and initTestCase() writes the same code as
// SC_DefCode and as a row of Guys. The three have to agree, or the walk-in cases of issueChecks()
// would run as a named party.
const QString kWalkIn = QStringLiteral("00009");
// The account that initTestCase() ties to bank 901 in Bank_Acc. It is the second cash row of the
// form, so CashAmount(1) and CashRows()[1] mean this account in the tests.
const QString kBankAcc = QStringLiteral("10100002");
// One key for both sides: CardSectorKeyPeer() hands it to the program and cardTab() stores it in
// the simulated card's state. If the two differed, no case could read its blocks.
const QByteArray kKey = QByteArray::fromHex("A0A1A2A3A4A5");

// Builds one 16-byte card block: the UTF-8 text followed by zero bytes. Text longer than 16 bytes
// would be cut by the resize; the longest used here, CK_Loyalty, has 10.
QByteArray block(const QString& text)
{
    QByteArray b = text.toUtf8();
    b.resize(16, '\0');
    return b;
}

// The Mellat component's fake: every sale answered 100 (taken), the amounts kept.
class MarkingComponent : public TTerminalComponent {
public:
    // Holds a reference to the test's own list, so that list has to outlive the component and any
    // factory that can still build one. terminal() therefore unregisters the factory before its
    // list goes out of scope.
    explicit MarkingComponent(QStringList& calls) : calls_(calls) {}
    // Keeps the amount exactly as the form passes it, as text, and leaves the other arguments
    // unrecorded. The result 100 together with the filled ok string is what makes the form mark
    // the row.
    int MT_SendToPOS(const QString&, const QString&, const QString&, const QString& amount, const QString&, QString& ok) override
    {
        calls_ << amount;
        ok = QStringLiteral("ok");
        return 100;
    }
    // This and the overrides below exist because the interface demands them. They return zero or
    // empty results and record nothing, so a call that went to the wrong kind of terminal would
    // show as a missing entry in the list.
    int CT_SendToCityPOS(const QString&, const QString&, const QString&, const QString&, const QString&, QString&, QString&) override
    {
        return 0;
    }
    PaymentResult AP_DoSyncPayment(const QString&, int, int, const QString&, const QString&, const QString&, const QDateTime&) override
    {
        return {};
    }
    QString SA_Sale(const QString&, const QString&, const QString&, const QString&, int, int, const QString&) override { return {}; }
    QString SP_Sale(int, const QString&, int, const QString&) override { return {}; }
    SaleResponse SM_Sale(const QString&, int, const QString&, const QString&, const QString&) override { return {}; }

private:
    QStringList& calls_;
};

} // namespace

// The database world, the retail fixture and the simulated reader are built once in
// initTestCase(); init() then gives each test function and data row two new temporary documents.
// open() shows the form on those documents, and the checks read the result back with cashLines()
// and adjustments(). Options, tables and adjustment items are shared by the whole class, so a test
// that changes them puts them back or relies on init() for it.
class TstRVajhFactor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built on *w and keeps using it, so it is released before w in cleanupTestCase(). Declared
    // after w, it would also be destroyed first if that function never ran.
    std::unique_ptr<qxtest::RetailWorld> retail;
    // These members cover the globals that the tests overwrite: the program name in context(), the
    // user's family name and the sector key in initTestCase(), and the SMS store in cardTab().
    qxtest::Kept<QString> exe_{&TInstallation::AppExeName}, family_{&TSession::UserFamily};
    qxtest::Kept<TCardSectorKeyFn> key_{CardSectorKeyPeer()};
    qxtest::Kept<TAutoSmsStoreFn> sms_{AutoSmsStorePeer()};
    // Shared with the reader inside FDM1->MyCreditCard. A test changes the card lying on the
    // reader by writing to this state; the TCard object stays the same through all tests.
    std::shared_ptr<dev::SimulatedMifareReader::State> reader;
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();   // the forms' owner
    // Ids of the current temporary invoice (tmpF) and money document (tmpV), replaced by init()
    // before each test. SQL text built from them is valid within one test run only.
    int tmpF = 0, tmpV = 0;
    // Ids the server gave to the four adjustment items, kept so the expected strings can be put
    // together without assuming particular numbers.
    int ouAdd = 0, ouAuto = 0, ouFixed = 0, ouDed = 0;

    // The first value of a query as text. A NULL comes back as an empty string, which is why a
    // string_agg over no rows can be compared with QString().
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    void exec(const QString& sql) { w->year(sql); }

    // The context of kind R or P with the given positions granted.
    void context(TCapability::Kind kind, std::initializer_list<int> positions, int maxFree = 0)
    {
        // Starts from an empty context, so positions granted by an earlier call do not leak into
        // this one.
        PosCashierContext = TPosCashierContext{};
        PosCashierContext.ShiftID = 1;
        PosCashierContext.ChCode = QStringLiteral("S1");
        PosCashierContext.CapKind = kind;
        PosCashierContext.Capability = QBitArray(TCapability::CapabilityLength(kind));
        // Positions count from 1 and bits from 0: position 7 sets bit 6, position 20 sets bit 19.
        // The array has to be sized for the kind beforehand.
        for (int p : positions)
            PosCashierContext.Capability.setBit(p - 1);
        // The discount limit in percent of the goods: with 10, issueChecks() finds a discount of
        // 1,001 on 10,000 refused.
        PosCashierContext.Max_FreeOf_Kala = maxFree;
        PosCashierContext.WalkInCustomer = kWalkIn;
        // The program name moves together with the kind, because the form takes its AppName from
        // it. Setting one without the other would mix the two installations in one test.
        SetInstallationValue(&TInstallation::AppExeName, kind == TCapability::Kind::R ? QStringLiteral("RAVUDU") : QStringLiteral("QXPOS"));
    }
    // The form on the fixture documents, shown.
    std::unique_ptr<TFR_VajhFactor> open(const Currency& goods, const Currency& stillToPay, const QString& party = kParty,
                                         QStringList* shown = nullptr)
    {
        // The script has to exist before the form is shown, since the opening itself can raise a
        // message, as it does for an unknown party.
        qxtest::DialogScript script;
        auto f = std::make_unique<TFR_VajhFactor>(host.get());
        // Everything the opening works from is filled in before show(). The form is constructed
        // with nothing but its owner, so a value set later would miss the opening.
        f->FR_TmpVajhID = tmpV;
        f->FR_TmpHFID = tmpF;
        // A fixed day well away from today, so openingWithoutAdjustments() can tell a line dated
        // on the invoice from one dated now.
        f->FR_TmpVajhDate = QDateTime(QDate(2024, 5, 10), QTime(0, 0));
        f->FR_BestanCodeTarafHesab = kPartyAcc;
        f->FR_GuyCode = party;
        // goods is the invoice total and stillToPay the amount the form puts into the default cash
        // row. With 10,000 and 6,000 the row starts at 6,000 and the remainder is 4,000; the tests
        // choose the two apart to begin with a shortage or with change due.
        f->Ed_TotKalaPrice->SetValue(goods);
        f->Ed_Mandeh->SetValue(stillToPay);
        f->Ed_Takhfif->SetValue(Currency());
        f->show();
        // Focus is given only inside the active window. Without this, setFocus() in the helpers
        // would not make the box the application's focus widget.
        QApplication::setActiveWindow(f.get());
        if (shown)
            *shown = script.Texts();
        return f;
    }
    void activeAdjustments(bool on)
    {
        // Touches use type 1 alone. The points item has use type 4 and is switched by the tests
        // that need it.
        exec(QStringLiteral("UPDATE dbo.OU SET OU_IsActive = %1 WHERE OU_Use_Type = 1").arg(on ? "true" : "false"));
    }
    QString cashLines()
    {
        // The money lines of kind 0 in the order they were written, as account:amount. The cast to
        // numeric(19,0) removes the decimals of the money type, so 50000 compares as "50000". No
        // lines gives an empty string.
        return text(QStringLiteral("SELECT string_agg(Dt_Acc || ':' || V_Price::numeric(19,0), ',' ORDER BY V_SysNo) "
                                   "FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '0'").arg(tmpV));
    }
    QString adjustments()
    {
        // The saved adjustments in the order they were written, as item:amount. The order matters
        // in issueWrites(), where the points row is expected ahead of the grid's rows.
        return text(QStringLiteral("SELECT string_agg(OU_Id || ':' || OU_Price::numeric(19,0), ',' ORDER BY RowID) "
                                   "FROM dbo.TmpFOU WHERE H_Id = %1").arg(tmpF));
    }
    // Types Persian text key by key.
    static void keys(QWidget* w, const QString& text)
    {
        // QTest::keyClicks works out key codes from Latin characters, so Persian letters are sent
        // as an unknown key that carries its text. One event per letter lets the bank-name
        // completion run after every keystroke.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Types an amount into a box as a person does, and leaves it.
    static void type(QLineEdit* e, int amount)
    {
        // The old content is selected first, so the typed digits replace it. Focus stays in the
        // box; where a rule runs on Return, as with the discount, the test sends that key itself.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::number(amount));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("rvajhfactor"));
        // The world has to exist before the login, and the login before the retail fixture that is
        // built on it.
        w->LoggedIn(QStringLiteral("5001"), {"F_RavuduAccess.FAR_Edit", "F_RavuduAccess.FAR_Vajh"});
        // Checked later as TA_User of the card transaction, so the name must be in the session
        // before any card test.
        SetSessionValue(&TSession::UserFamily, QStringLiteral("کريمي"));
        // A year wide enough to hold both today and the fixed invoice date, as the tests write
        // lines on either.
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        retail = std::make_unique<qxtest::RetailWorld>(*w);
        retail->Money();
        // Party 00001 has the 950 points that points() counts on, 00002 owns the foreign cards of
        // cardTab(), and 00009 is the walk-in customer. 10100001 is the default cash box, 10100002
        // the bank account and 10100003 the cheque account. Options_Store is updated first and
        // gets a row only when it has none, so the fixture works with or without an existing row.
        exec(QStringLiteral(
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, LoyaltyScore) VALUES ('00001', 'آرش', 950), ('00002', 'بهرام', 0), "
            "  ('00009', 'مشتري نقدي', 0);"
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('901', 'ملت');"
            "INSERT INTO dbo.Bank_Acc (B_Code, Acc_Code, P_Code) VALUES ('901', '10100002', '1010');"
            "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('10100002', 'بانک ملت');"
            "UPDATE dbo.Options_Ravudu SET S_DefCode = '10100001', SC_DefCode = '00009', CH_DefCode = '10100003';"
            "UPDATE dbo.Options_Store SET D_Sandogh = '10100001', D_Cheqe = '10100003' WHERE R_ID = 1;"
            "INSERT INTO dbo.Options_Store (R_ID, D_Sandogh, D_Cheqe) SELECT 1, '10100001', '10100003' "
            "  WHERE NOT EXISTS (SELECT 1 FROM dbo.Options_Store);"));
        // Four items of use type 1, inserted in the order the grid is expected to list them:
        // AdjAmount(0) is this one, which adds to the invoice and has no automatic amount.
        ouAdd = text(QStringLiteral("INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) "
                                    "VALUES (1, true, '60100001', 'بسته بندي') RETURNING OU_Id")).toInt();
        // Calculated automatically as 2.5 percent of the goods: 250 on 10,000 and 25,000 on
        // 1,000,000.
        ouAuto = text(QStringLiteral("INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_AutoCalc, OU_DefPercent) "
                                     "VALUES (1, true, '60100001', 'خدمات', true, 2.5) RETURNING OU_Id")).toInt();
        // Automatic too, but with percent 0, so its fixed price of 7,000 is used whatever the
        // goods total is.
        ouFixed = text(QStringLiteral("INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_AutoCalc, "
                                      "OU_DefPercent, OU_DefPrice) VALUES (1, true, '60100001', 'ارسال', true, 0, 7000) "
                                      "RETURNING OU_Id")).toInt();
        // OU_Kind false makes this a deduction. It is row 3 of the grid and lowers the payable.
        ouDed = text(QStringLiteral("INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) "
                                    "VALUES (1, false, '80100001', 'تخفيف مشتري') RETURNING OU_Id")).toInt();
        // Set before the TCard is built below, so the card object never works with another key.
        CardSectorKeyPeer() = [] { return kKey; };
        reader = std::make_shared<dev::SimulatedMifareReader::State>();
        // The factory is in place just while the TCard is constructed. The lambda hands the shared
        // state to the reader it creates, and clearing the factory afterwards keeps later code
        // from getting a simulated reader by chance.
        dev::SetMifareReaderFactory([st = reader] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        int ok = 0;
        FDM1->MyCreditCard = std::make_unique<TCard>("USB", ok, 0, 0);
        dev::SetMifareReaderFactory(nullptr);
        // Stops here when the reader did not open; the card tests would otherwise fail later with
        // less telling messages.
        QCOMPARE(ok, 1);
        // Printing the receipt and sending the SMS are off by default. cardTab() and
        // cardLineFailsAndPrint() turn on the one they look at.
        SetCompanyOption(&TCompanyOptions::DoRepGActionFraction, false);
        SetCompanyOption(&TCompanyOptions::GCard_FractionAutoSend, false);
    }
    void cleanupTestCase()
    {
        // The card object goes while its reader state still exists, and the retail fixture before
        // the world it was built on.
        FDM1->MyCreditCard.reset();
        PosCashierContext = TPosCashierContext{};
        retail.reset();
        w.reset();
    }
    void init()
    {
        // Runs before each data row as well, so no row sees the documents of the one before. Tests
        // that open the form several times still share one pair of documents and delete lines
        // themselves where it matters.
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.TmpHFactor;"));
        tmpF = text(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        tmpV = text(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kPartyAcc).arg(tmpV));
        // Adjustments start switched off. With them off, the payable is the goods less the
        // discount, which keeps the amounts in most tests simple.
        activeAdjustments(false);
        context(TCapability::Kind::R, {TCapability::R_ReceiveCheques, TCapability::R_UnsettledInvoice});
    }

    // Without active adjustments the grid is hidden and the whole amount sits in the
    // default cash row; the issue writes one cash line of it, dated now in RAVUDU and on the
    // invoice's date in QXPOS.
    void openingWithoutAdjustments_data()
    {
        QTest::addColumn<bool>("ravudu");
        QTest::newRow("RAVUDU") << true;
        QTest::newRow("QXPOS") << false;
    }
    void openingWithoutAdjustments()
    {
        QFETCH(bool, ravudu);
        if (!ravudu)
            context(TCapability::Kind::P, {TCapability::P_ReceiveOther});
        // The walk-in customer with the whole amount already in the default row: nothing remains
        // to pay, so the issue has no question to ask in either installation.
        auto f = open(50000, 50000, kWalkIn);
        QCOMPARE(f->AppName, ravudu ? QStringLiteral("RAVUDU") : QStringLiteral("QXPOS"));
        QVERIFY(f->EKView->isHidden());
        QCOMPARE(f->CashAmount(0)->Value(), Currency(50000));
        QCOMPARE(f->Remainder(), Currency());
        qxtest::DialogScript script;
        QTest::mouseClick(f->B_Sodor, Qt::LeftButton);
        // An empty list proves the issue went through without any message or question, not just
        // that it ended with OK.
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(f->result(), int(mrOk));
        QCOMPARE(cashLines(), QStringLiteral("10100001:50000"));
        // The date is cast on the server and compared in ISO form. The RAVUDU row reads the clock
        // at the moment of the check, through the same Clock the program offers.
        const QString day = text(QStringLiteral("SELECT V_Date::date FROM dbo.TmpDVajh WHERE V_Id = %1").arg(tmpV));
        QCOMPARE(day, ravudu ? sys::Clock::Today().toString(Qt::ISODate) : QStringLiteral("2024-05-10"));
    }

    // With adjustments: the automatic amounts (2.5 % of 1,000,002 is 25,000; percent 0 takes
    // the fixed price), the cash rows by kind and position 7, the cheque panel by the
    // positions, the previous balance with its marks.
    void openingWithAdjustments()
    {
        activeAdjustments(true);
        // 2.5 percent of 1,000,002 is 25,000.05, so the expected 25,000 also shows that automatic
        // amounts are taken to whole rials.
        auto f = open(1000002, 1000002);
        QVERIFY(!f->EKView->isHidden());
        QStringList rows;
        for (int i = 0; i < f->AdjRows().size(); ++i)
            rows << f->AdjRows()[i].desc + u'=' + f->AdjAmount(i)->Value().ToPlainString();
        QCOMPARE(rows.join(u'|'), QStringLiteral("بسته بندي=0|خدمات=25000|ارسال=7000|تخفيف مشتري=0"));
        QStringList cash;
        for (const auto& r : f->CashRows())
            cash << r.accCode;
        // This order fixes the row numbers used throughout the tests: 0 is the default cash box, 1
        // the bank account, 2 the third account.
        QCOMPARE(cash.join(u','), QStringLiteral("10100001,10100002,10100003"));
        QVERIFY(!f->PCheqe->isHidden());
        QCOMPARE(f->Payable(), Currency(1000002 + 25000 + 7000));
        QCOMPARE(f->Tashkhis->text(), QString());

        // QXPOS without any position: one cash row, and both the cheque panel and its button out
        // of reach. The call with both positions below brings back all three rows and the panel.
        context(TCapability::Kind::P, {});
        f = open(1000, 1000);
        QCOMPARE(f->CashRows().size(), 1);
        QVERIFY(f->PCheqe->isHidden());
        QVERIFY(!f->B_Cheqe->isEnabled());
        context(TCapability::Kind::P, {TCapability::P_ReceiveCheques, TCapability::P_ReceiveOther});
        f = open(1000, 1000);
        QCOMPARE(f->CashRows().size(), 3);
        QVERIFY(!f->PCheqe->isHidden());

        // The previous balance: a debtor, a creditor, an unknown party.
        exec(QStringLiteral("CREATE TABLE dbo.test_balance (d numeric, c numeric); INSERT INTO dbo.test_balance VALUES (4500, 1000);"
                            "ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_Guy_ReView_real;"
                            "CREATE FUNCTION dbo.usp_Guy_ReView(Guy_Code text, OUT return_value integer, OUT _SumBedeh dbo.money4, "
                            "OUT _SumBestan dbo.money4) LANGUAGE sql AS $$ SELECT CASE WHEN Guy_Code = '00001' THEN 0 ELSE -1 END, "
                            "d::dbo.money4, c::dbo.money4 FROM dbo.test_balance $$;"));
        f = open(1000, 1000);
        // 4,500 debit less 1,000 credit leaves 3,500 owed by the party, hence the debtor's mark.
        QCOMPARE(f->L_SH_MANDE->text(), QStringLiteral("ريال 3,500"));
        QCOMPARE(f->Tashkhis->text(), QStringLiteral("بد"));
        // Now 200 less 1,000 is -800. The label shows the size without a sign, and the mark alone
        // tells that the party is in credit.
        exec(QStringLiteral("UPDATE dbo.test_balance SET d = 200"));
        f = open(1000, 1000);
        QCOMPARE(f->L_SH_MANDE->text(), QStringLiteral("ريال 800"));
        QCOMPARE(f->Tashkhis->text(), QStringLiteral("بس"));
        QStringList shown;
        // Party 00003 is not in the fixture and makes the function answer -1. The message appears
        // while the form opens, so it is fetched through the shown argument.
        f = open(1000, 1000, QStringLiteral("00003"), &shown);
        QCOMPARE(shown, QStringList{kMsgRVFBadGuy});
        QCOMPARE(f->Tashkhis->text(), QString());
        QCOMPARE(f->L_SH_MANDE->text(), QStringLiteral("ريال 0"));
        // The substitute is dropped before the real function is renamed, as both have the same
        // name and argument type.
        exec(QStringLiteral("DROP FUNCTION dbo.usp_Guy_ReView(text); DROP TABLE dbo.test_balance;"
                            "ALTER FUNCTION dbo.usp_Guy_ReView_real(text) RENAME TO usp_Guy_ReView;"));
    }

    // The discount's rules: a payable below zero refused and reset; with only the default row
    // used it follows the payable; with money on a second row the whole discount comes off
    // the default row, or the message when it holds less.
    void discountRules()
    {
        auto f = open(10000, 10000);
        qxtest::DialogScript script;
        // 10,000 less 12,000 would make the payable -2,000. The discount is put back to zero, so
        // the later steps start from a full payable.
        type(f->Ed_Takhfif, 12000);
        QTest::keyClick(f->Ed_Takhfif, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{kMsgRVFDiscountBelowZero});
        QCOMPARE(f->Ed_Takhfif->Value(), Currency());
        script.Clear();
        // No other row holds money, so the default row follows the payable: 10,000 less 1,000 is
        // 9,000.
        type(f->Ed_Takhfif, 1000);
        QTest::keyClick(f->Ed_Takhfif, Qt::Key_Return);
        QCOMPARE(f->CashAmount(0)->Value(), Currency(9000));
        QCOMPARE(f->Remainder(), Currency());

        // 6,000 in the default row and 4,000 on the bank row cover the 10,000 exactly. A discount
        // of 1,500 then leaves 4,500 and 4,000, the new payable of 8,500.
        f = open(10000, 6000);
        type(f->CashAmount(1), 4000);
        QCOMPARE(f->Remainder(), Currency());
        type(f->Ed_Takhfif, 1500);
        QTest::keyClick(f->Ed_Takhfif, Qt::Key_Return);
        QCOMPARE(f->CashAmount(0)->Value(), Currency(4500));
        // The whole 5,000 is held against the 4,500 in the row, not just the 3,500 by which the
        // discount grew. It does not fit, so the message comes and the row keeps its amount.
        type(f->Ed_Takhfif, 5000);
        QTest::keyClick(f->Ed_Takhfif, Qt::Key_Return);
        // One text in the list also shows that the 1,500 entered just before was accepted
        // silently, since the script was last cleared before the first valid discount.
        QCOMPARE(script.Texts(), QStringList{kMsgRVFDiscountRows});
        QCOMPARE(f->CashAmount(0)->Value(), Currency(4500));
    }

    // The "+" key on a cash row, the percent discount and the commission, rounded half to
    // even.
    void plusAndPercents()
    {
        auto f = open(10000, 0);
        // The touch keyboard types into the focused row.
        f->CashAmount(1)->setFocus();
        // Buttons are found by their caption. The box goes from 7 to 7,000 and, with the last
        // digit taken off by the arrow, to 700.
        for (const QString& t : {QStringLiteral("7"), QStringLiteral("000"), QStringLiteral("←")})
            for (QToolButton* b : f->PTouch->findChildren<QToolButton*>())
                if (b->text() == t)
                    QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f->CashAmount(1)->Value(), Currency(700));
        QCOMPARE(f->Remainder(), Currency(9300));
        // 13,000 against a payable of 10,000 gives a remainder of -3,000. The plus key adds the
        // remainder to the row, but 0 less 3,000 would be negative, so the row stays at 0.
        type(f->CashAmount(0), 0);
        type(f->CashAmount(1), 13000);
        QCOMPARE(f->Remainder(), Currency(-3000));
        f->CashAmount(0)->setFocus();
        QTest::keyClick(f->CashAmount(0), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(f->CashAmount(0)->Value(), Currency());
        // Here the row holds exactly the surplus: 3,000 plus the remainder of -3,000 gives 0, and
        // the invoice is settled by the 10,000 of the other row.
        type(f->CashAmount(0), 3000);
        type(f->CashAmount(1), 10000);
        QCOMPARE(f->Remainder(), Currency(-3000));
        QTest::keyClick(f->CashAmount(0), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(f->CashAmount(0)->Value(), Currency());
        QCOMPARE(f->Remainder(), Currency());

        // Halves to the even rial: 4.5 to 4, 5.5 to 6, 500.5 to 500, 501.5 to 502.
        const QList<std::pair<int, double>> percents{{900, 0.5}, {1100, 0.5}, {1001, 50}, {1003, 50}};
        QStringList discounts;
        for (const auto& [goods, percent] : percents) {
            f = open(goods, goods);
            f->Ed_TakhfifPercent->setValue(percent);
            discounts << f->Ed_Takhfif->Value().ToPlainString();
        }
        QCOMPARE(discounts.join(u','), QStringLiteral("4,6,500,502"));
        // Setting the percent back to 0 clears the amount as well; the last form still held a
        // discount of 502.
        f->Ed_TakhfifPercent->setValue(0);
        QCOMPARE(f->Ed_Takhfif->Value(), Currency());
        // The commission on the goods less the discount: 5 % of 10,010 is 500.5, to 500.
        f = open(10010, 10010);
        f->Ed_PorsantPercent->setValue(5);
        // Called directly, so the check does not depend on which event would trigger the
        // calculation after the percent is set from code.
        f->CalcPorsant();
        QCOMPARE(f->Cx_PorsantPrice->Value(), Currency(500));
    }

    // The marketer and the courier: their panels by the options, the marketer's default
    // percent and commission, F7 opening the cheques and F6 going to the percent; what the
    // opener reads after OK.
    void marketerCourierAndKeys()
    {
        exec(QStringLiteral("INSERT INTO dbo.Personnel (P_Code, P_Name, P_IsMarketMan, P_MarketManDefValue, P_IsMessenger) VALUES "
                            "('700001', 'بازارياب يک', true, 4, false), ('700002', 'پيک يک', false, 0, true) ON CONFLICT DO NOTHING;"
                            "UPDATE dbo.Options_Ravudu SET IsMarketManActiveInRavudu = false, IsMessengerActiveInRavudu = false"));
        // The form is opened again after each change of the options, as the panels are arranged
        // during the opening.
        auto f = open(10000, 10000);
        QVERIFY(f->PVisitor->isHidden());
        QVERIFY(!f->Pages->isTabVisible(0));
        exec(QStringLiteral("UPDATE dbo.Options_Ravudu SET IsMarketManActiveInRavudu = true, IsMessengerActiveInRavudu = true"));
        f = open(10000, 10000);
        QVERIFY(!f->PVisitor->isHidden());
        QVERIFY(f->Pages->isTabVisible(0));
        QCOMPARE(f->Pages->currentIndex(), 0);
        f->Co_MarketMan->SetKeyValue(QStringLiteral("700001"));
        // QComboBox emits activated for a user's choice, not when the index is changed by code, so
        // the signal is sent by hand to run what a real selection would run.
        emit f->Co_MarketMan->activated(f->Co_MarketMan->currentIndex());
        QCOMPARE(f->Ed_PorsantPercent->value(), 4);
        // The marketer's default of 4 percent on goods of 10,000.
        QCOMPARE(f->Cx_PorsantPrice->Value(), Currency(400));
        f->Co_MessangerMan->SetKeyValue(QStringLiteral("700002"));
        f->Ed_Takhfif->setFocus();
        QTest::keyClick(f->Ed_Takhfif, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), f->Ed_TakhfifPercent);
        {
            qxtest::DialogScript script;
            // The Escape key is queued beforehand, because F7 opens a modal dialog and the click
            // does not return until that dialog is closed.
            script.Key(Qt::Key_Escape);
            QTest::keyClick(f->Ed_TakhfifPercent, Qt::Key_F7);
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(script.ShownDialogs().first().title, QStringLiteral("دريافت چک مدتي"));
        }
        QVERIFY(f->Issue());
        // Read after Issue() has succeeded, the way the opener does it: the form keeps the chosen
        // codes and the commission.
        QCOMPARE(f->MarketMan(), QStringLiteral("700001"));
        QCOMPARE(f->MessangerMan(), QStringLiteral("700002"));
        QCOMPARE(f->Cx_PorsantPrice->Value(), Currency(400));
        // Options are not reset by init(), so both panels are switched off again for the tests
        // that follow.
        exec(QStringLiteral("UPDATE dbo.Options_Ravudu SET IsMarketManActiveInRavudu = false, IsMessengerActiveInRavudu = false"));
    }

    // The issue's checks in order, and what a success writes.
    void issueChecks()
    {
        // A payable of 0.
        auto f = open(0, 0);
        qxtest::DialogScript script;
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{kMsgRVFPayableBelowZero});
        script.Clear();
        // RAVUDU's discount limit: 10 % of 10,000.
        context(TCapability::Kind::R, {TCapability::R_UnsettledInvoice}, 10);
        f = open(10000, 10000);
        // One rial above the limit of 1,000. The amount is accepted on entry, and the refusal
        // comes from Issue().
        type(f->Ed_Takhfif, 1001);
        QTest::keyClick(f->Ed_Takhfif, Qt::Key_Return);
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{kMsgRVFDiscountLimit});
        script.Clear();
        // The walk-in customer still to pay.
        context(TCapability::Kind::R, {TCapability::R_UnsettledInvoice});
        // 9,000 of 10,000 paid. A walk-in customer may not leave 1,000 open, and the text names
        // the goods total, not the missing part.
        f = open(10000, 9000, kWalkIn);
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{RVFGoodsTotalText(10000)});
        script.Clear();
        // Change due of 1000 with 5000 in the default row: asked, Yes leaves 4000.
        f = open(10000, 5000, kWalkIn);
        type(f->CashAmount(1), 6000);
        // 5,000 and 6,000 make 11,000 for 10,000 of goods. The answer is queued before Issue()
        // because the question is modal. On Yes the change of 1,000 is taken from the default row,
        // and the bank row is left as typed.
        script.Answer(mrYes);
        QVERIFY(f->Issue());
        QCOMPARE(script.Texts(), QStringList{RVFChangeQuestion(1000)});
        QCOMPARE(cashLines(), QStringLiteral("10100001:4000,10100002:6000"));
        script.Clear();
        // ... with 500 in it: the amounts are to be corrected.
        f = open(10000, 500, kWalkIn);
        type(f->CashAmount(1), 10500);
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{RVFChangeRefusal(1000)});
        script.Clear();
        // A named party is asked the same question; No stops.
        f = open(10000, 11000);
        script.Answer(mrNo);
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{RVFChangeQuestion(1000)});
        script.Clear();
        // A named party (position 20) still to pay: the tax system's text.
        f = open(10000, 9000);
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{kMsgRVFUnpaidTax});
        script.Clear();
        // ... and without position 20 the goods total.
        context(TCapability::Kind::R, {});
        f = open(10000, 9000);
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts(), QStringList{RVFGoodsTotalText(10000)});
    }

    // A success writes one cash line per used row and the used adjustments with the points
    // row; the same item twice stops with the duplicate text and writes nothing; Back saves
    // the adjustments and no cash line.
    void issueWrites()
    {
        activeAdjustments(true);
        auto f = open(1000000, 0);
        type(f->AdjAmount(0), 2000);   // بسته بندي
        type(f->AdjAmount(3), 5000);   // the deduction
        // The points are set directly on the form's members, without going through the points tab,
        // because this test is about what the issue writes. points() covers the tab itself.
        f->edtSumOfPointDiscount->SetValue(Currency(1000));
        f->ScoreToDis_UsedPoints = 200;
        // Inserted after the form was opened and still found, so Issue() looks the points item up
        // at the moment of writing.
        exec(QStringLiteral("INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (4, false, '80100001', 'امتياز')"));
        // 1,029,000. The points discount is not part of the payable; it counts as payment instead,
        // and 1,000,000 + 28,000 + 1,000 brings the remainder to 0.
        QCOMPARE(f->Payable(), Currency(1000000 + 2000 + 25000 + 7000 - 5000));
        type(f->CashAmount(0), 1000000);
        // Row 1 is left empty on purpose: the check on cashLines() then shows that an unused row
        // writes no line.
        type(f->CashAmount(2), 28000);
        QCOMPARE(f->Remainder(), Currency());
        qxtest::DialogScript script;
        QVERIFY(f->Issue());
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(cashLines(), QStringLiteral("10100001:1000000,10100003:28000"));
        const QString points = text(QStringLiteral("SELECT OU_Id FROM dbo.OU WHERE OU_Use_Type = 4"));
        // The points row comes first, followed by the grid's rows in their own order.
        QCOMPARE(adjustments(), QStringLiteral("%1:1000,%2:2000,%3:25000,%4:7000,%5:5000")
                                    .arg(points).arg(ouAdd).arg(ouAuto).arg(ouFixed).arg(ouDed));
        QCOMPARE(text(QStringLiteral("SELECT SUsedPoint::int || '|' || OU_SanadDesc FROM dbo.TmpFOU WHERE OU_Id = %1").arg(points)),
                 QStringLiteral("200|تبدیل امتیاز به تخفیف"));
        QCOMPARE(text(QStringLiteral("SELECT OU_DefKind FROM dbo.TmpFOU WHERE OU_Id = %1").arg(ouAuto)), QStringLiteral("P"));
        // The use-type-4 item would otherwise stay for the rest of this test and for later ones,
        // since init() does not remove it.
        exec(QStringLiteral("DELETE FROM dbo.TmpFOU; DELETE FROM dbo.OU WHERE OU_Use_Type = 4"));

        // The item of an earlier row twice (a second heading of the same description is
        // made to look like it): the duplicate text, nothing of the issue written.
        exec(QStringLiteral("DELETE FROM dbo.TmpDVajh"));
        f = open(10000, 10000);
        type(f->AdjAmount(0), 100);
        // 17,350 is the full payable, with 250 as 2.5 percent of 10,000. The remainder has to be
        // 0, or Issue() would stop at an earlier check and never reach the writing.
        f->CashAmount(0)->SetValue(Currency(10000 + 100 + 250 + 7000));
        // AdjRows() gives read-only access, so the cast is needed to copy row 0 over row 1. Both
        // rows then name the same item, which the form's own data would not produce.
        const_cast<TFR_VajhFactor::TAdjRow&>(f->AdjRows()[1]) = f->AdjRows()[0];
        QVERIFY(!f->Issue());
        QCOMPARE(script.Texts().size(), 1);
        // Only the beginning is compared, as the message continues with further text.
        QVERIFY2(script.LastText().startsWith(kMsgRVFOUTwice), qPrintable(script.LastText()));
        // Neither kind of line is left behind although the duplicate shows up at the second row:
        // the issue is written as a whole or not at all.
        QCOMPARE(cashLines(), QString());
        QCOMPARE(adjustments(), QString());
        script.Clear();

        // Back.
        f = open(10000, 10000);
        type(f->AdjAmount(0), 300);
        // Escape acts as Back. The typed 300 and the two automatic amounts are saved, while the
        // deduction, still 0, gets no row.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QCOMPARE(f->result(), int(mrCancel));
        QCOMPARE(adjustments(), QStringLiteral("%1:300,%2:250,%3:7000").arg(ouAdd).arg(ouAuto).arg(ouFixed));
        QCOMPARE(cashLines(), QString());
    }

    // F2 on a bank row sends its amount to the terminal and marks the row; on a cash box's
    // row it sends nothing.
    void terminal()
    {
        QStringList calls;
        // The factory captures the local list by reference and has to be unregistered before this
        // test returns.
        RegisterTerminalComponent(QStringLiteral("MT"), [&calls] { return std::make_unique<MarkingComponent>(calls); });
        // In RAVUDU the terminal is set up on the bank, so the cash row reaches it through its
        // account and Bank_Acc.
        exec(QStringLiteral("UPDATE dbo.Bank SET TB_IsPos2PCActive = true, TB_Pos2PcKind = 'MT', TB_Pos2PCPortKind = 'L', "
                            "TB_Pos2PCAddr = '127.0.0.9' WHERE B_Code = '901'"));
        auto f = open(10000, 4000);
        type(f->CashAmount(1), 6000);
        qxtest::DialogScript script;
        script.Answer(mrOk).Answer(mrOk);
        // Row 0 is the cash box. The empty call list and the unset mark are checked before the
        // bank row is tried, so a call made here could not be mistaken for that one.
        QTest::keyClick(f->CashAmount(0), Qt::Key_F2);
        QCOMPARE(calls, QStringList());
        QVERIFY(!f->CashRows()[0].check);
        QTest::keyClick(f->CashAmount(1), Qt::Key_F2);
        QCOMPARE(calls.size(), 1);
        // The amount is looked for inside the text, leaving its padding and layout open.
        QVERIFY2(calls.first().contains(u"6000"), qPrintable(calls.first()));
        QVERIFY(f->CashRows()[1].check);
        RegisterTerminalComponent(QStringLiteral("MT"), nullptr);

        // QXPOS: the station's tag terminal over TCP takes the bank row's amount; its
        // refusal is shown and marks nothing.
        dev::TcpTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete(dev::TagRequestComplete(true));
        peer.Answer({dev::StandInAnswer::Bytes("0018RP0000000051PD0011")});
        // In QXPOS the terminal belongs to the station: the row is keyed by S1, the ChCode from
        // context(), together with the bank account. For the network kind the TCP port is stored
        // in P2P_BaudRate, which is why the peer's port goes there.
        exec(QStringLiteral("DELETE FROM dbo.Cash_P2P; INSERT INTO dbo.Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, "
                            "P2P_PortID, P2P_BaudRate, P2P_IsActive) VALUES ('S1', '%1', 'PA', 'L', '127.0.0.1', %2, true)")
                 .arg(kBankAcc)
                 .arg(peer.Port()));
        context(TCapability::Kind::P, {TCapability::P_ReceiveOther});
        f = open(10000, 4000);
        type(f->CashAmount(1), 6000);
        QTest::keyClick(f->CashAmount(1), Qt::Key_F2);
        // LastText() is used because the script still holds the texts of the RAVUDU part.
        QCOMPARE(script.LastText(), QStringLiteral("موجودی کافی نمی باشد"));
        QCOMPARE(peer.Requests().size(), 1);
        QVERIFY2(peer.Requests().first().contains("6000"), peer.Requests().first().constData());
        // A refused payment leaves the row unmarked, although the request did reach the terminal.
        QVERIFY(!f->CashRows()[1].check);
        exec(QStringLiteral("DELETE FROM dbo.Cash_P2P"));
    }

    // The term cheque dialog.
    void termCheques()
    {
        auto f = open(100000, 0);
        // Without a received-cheque account the button says so and opens nothing.
        f->CheqeAccCode.clear();
        {
            qxtest::DialogScript script;
            QTest::mouseClick(f->B_Cheqe, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{kMsgRVFNoChequeAccount});
        }
        // A card line in the same document. The dialog lists cheques, and the count checked
        // further down proves that this line is left out.
        exec(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, Se_Acc, Dt_Acc) "
                            "VALUES (%1, '4', 'C1', 100, '%2', '10100001')").arg(tmpV).arg(kPartyAcc));
        // The dialog is built without the payment form, so the test fills in what an opener hands
        // over. The account in L_CheqeAcc ends up as Dt_Acc of every cheque saved here.
        TFR_VajhModati d(host.get());
        d.FR_TmpVajhID = tmpV;
        d.FR_BestanCodeTarafHesab = kPartyAcc;
        d.L_CheqeAcc->setText(QStringLiteral("10100003"));
        d.show();
        QApplication::setActiveWindow(&d);
        qxtest::DialogScript script;
        // Fills all five fields each time and saves with F2. The calls below spoil one field at a
        // time, so each message can be traced to its own check and no value is left over from the
        // previous call.
        auto saveWith = [&](const QString& no, int amount, const QString& due, const QString& desc, const QString& jary) {
            d.CxCheqeNo->setText(no);
            d.CxPrice->SetValue(Currency(amount));
            d.EdTarikh->setText(due);
            d.cxCheqeDesk->setText(desc);
            d.CxJary->setText(jary);
            QTest::keyClick(&d, Qt::Key_F2);
        };
        // A due date 30 days ahead of the clock, written in the solar calendar the field expects.
        const QString due = DateToFarsiStr(sys::Clock::Today().addDays(30));
        saveWith({}, 100, due, QStringLiteral("شرح"), QStringLiteral("77"));
        saveWith(QStringLiteral("11"), -5, due, QStringLiteral("شرح"), QStringLiteral("77"));
        saveWith(QStringLiteral("11"), 0, due, QStringLiteral("شرح"), QStringLiteral("77"));
        // Month 13 and day 40: right in shape, but not a date.
        saveWith(QStringLiteral("11"), 100, QStringLiteral("1403/13/40"), QStringLiteral("شرح"), QStringLiteral("77"));
        // A single space counts as empty, here and for the next field.
        saveWith(QStringLiteral("11"), 100, due, QStringLiteral(" "), QStringLiteral("77"));
        saveWith(QStringLiteral("11"), 100, due, QStringLiteral("شرح"), QStringLiteral(" "));
        QCOMPARE(script.Texts(), (QStringList{kMsgRVMNoNumber, kMsgRVMNegative, kMsgRVMNoAmount, kMsgRVMBadDue,
                                              kMsgRVMNoDescription, kMsgRVMNoJary}));
        script.Clear();
        // Two good cheques in a row without closing the dialog. Their columns Ch_UserCode and
        // Ch_Place stay NULL, shown as N in the check.
        saveWith(QStringLiteral("11"), 5000, due, QStringLiteral("شرح"), QStringLiteral("77"));
        saveWith(QStringLiteral("12"), 7000, due, QStringLiteral("شرح دو"), QStringLiteral("77"));
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_No || '|' || V_Price::numeric(19,0) || '|' || coalesce(Ch_UserCode, 'N') "
                                     "|| '|' || coalesce(Ch_Place, 'N') || '|' || Ch_Jary || '|' || Dt_Acc || '|' || Se_Acc, ',' "
                                     "ORDER BY V_SysNo) FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '1'").arg(tmpV)),
                 QStringLiteral("11|5000|N|N|77|10100003|%1,12|7000|N|N|77|10100003|%1").arg(kPartyAcc));
        QCOMPARE(d.Count(), QStringLiteral("2"));   // the card line is not counted
        // After a save the amount and the number are cleared for the next cheque, while the
        // account number in CxJary stays.
        QVERIFY(d.CxPrice->Value() == Currency() && d.CxCheqeNo->text().isEmpty());
        QCOMPARE(d.CxJary->text(), QStringLiteral("77"));
        // The description is rebuilt on entry.
        d.CxCheqeNo->setText(QStringLiteral("99"));
        d.EdTarikh->setText(QStringLiteral("1403/05/01"));
        d.cxCheqeDesk->setText(QStringLiteral("دستي"));
        // Focus goes to another field first, because the text is rebuilt when the description
        // receives focus. The typed text is replaced by one made from the number and the due date.
        d.CxJary->setFocus();
        d.cxCheqeDesk->setFocus();
        QCOMPARE(d.cxCheqeDesk->text(), QStringLiteral("چ ش [ 99 ] به تاريخ (1403/05/01)"));
        // The bank name: completed from the defined values, Backspace suppressing once; the
        // picker puts its choice in.
        exec(QStringLiteral("INSERT INTO dbo.Defined_Value (Kind, Typ, Num, Note) VALUES (%1, %2, 1, 'پاسارگاد'), (%1, %2, 2, 'پارسيان')")
                 .arg(DefinedValueKind(DFT_Bank).Kind)
                 .arg(DefinedValueKind(DFT_Bank).Typ));
        // The global FDM2 points to a data module of this test from here on, before the completion
        // and the picker are used.
        qxtest::Kept<TFDM2*> keep(FDM2);
        TFDM2 dm2;
        FDM2 = &dm2;
        d.CxBankName->clear();
        d.CxBankName->setFocus();
        QCOMPARE(d.BankCompletion->Complete(QStringLiteral("پاس")), QStringLiteral("پاسارگاد"));
        // After three typed letters the rest of the name is filled in and selected, so a further
        // key would overwrite the suggestion.
        keys(d.CxBankName, QStringLiteral("پاس"));
        QCOMPARE(d.CxBankName->text(), QStringLiteral("پاسارگاد"));
        QCOMPARE(d.CxBankName->selectedText(), QStringLiteral("ارگاد"));
        // Backspace removes the selected rest and is not completed again; otherwise the suggestion
        // could never be deleted. The next letter brings it back.
        QTest::keyClick(d.CxBankName, Qt::Key_Backspace);
        QCOMPARE(d.CxBankName->text(), QStringLiteral("پاس"));
        keys(d.CxBankName, QStringLiteral("ا"));
        QCOMPARE(d.CxBankName->text(), QStringLiteral("پاسارگاد"));
        // Insert takes the typed number as the Num of the defined value: 2 gives the second name
        // inserted above.
        d.CxBankName->setText(QStringLiteral("2"));
        QTest::keyClick(d.CxBankName, Qt::Key_Insert);
        QCOMPARE(d.CxBankName->text(), QStringLiteral("پارسيان"));
        d.CxBankName->clear();
        // Queued before the click, as the picker is modal. A failed check inside the lambda leaves
        // the lambda alone, and the test goes on to the checks after the click.
        script.Do([](QDialog& picker) {
            QCOMPARE(picker.windowTitle(), QStringLiteral("انتخاب نام بانک"));
            auto* p = qobject_cast<TFDefined_Value*>(&picker);
            QVERIFY(p);
            p->cxTextEdit1->setText(QStringLiteral("پاسا"));
            p->B_SelectClick();
        });
        QTest::mouseClick(d.B_BankName, Qt::LeftButton);
        QCOMPARE(d.CxBankName->text(), QStringLiteral("پاسارگاد"));
        // The choice also moves the focus on to the next field to fill.
        QCOMPARE(d.focusWidget(), d.CxJary);
        script.Clear();
        // Delete: a row goes without a question; an empty list says so.
        QTest::keyClick(&d, Qt::Key_F3);
        QCOMPARE(d.Count(), QStringLiteral("1"));
        QTest::keyClick(&d, Qt::Key_F3);
        QCOMPARE(d.Count(), QStringLiteral("0"));
        QCOMPARE(script.Texts(), QStringList());
        QTest::keyClick(&d, Qt::Key_F3);
        QCOMPARE(script.Texts(), QStringList{kMsgRVMNothingToDelete});
    }

    // The card tab on simulated cards, one case a row.
    void cardTab_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        // Days from today to the card's expiry date. 0 is still valid on that day and -1 is
        // expired.
        QTest::addColumn<int>("expiryDays");
        QTest::addColumn<QString>("owner");
        // 0 means that no question is expected, and cardTab() then queues no answer.
        QTest::addColumn<int>("answer");     // to the owner question
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("swap");      // another card on the reader before the deduction
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("lines");      // kind-4 lines written
        const QString ok = QStringLiteral("1234");
        QTest::newRow("another party's, No") << "CK_Credit" << "A" << 10 << "00002" << int(mrNo) << ok << false << false
                                             << QStringList{kMsgRVFCardOtherOwner} << 0;
        QTest::newRow("cancelled") << "CK_Credit" << "B" << 10 << kParty << 0 << ok << false << false
                                   << QStringList{kMsgCardCancelled} << 0;
        QTest::newRow("deactivated") << "CK_Credit" << "D" << 10 << kParty << 0 << ok << false << false
                                     << QStringList{kMsgCardDeactivated} << 0;
        QTest::newRow("expired") << "CK_Credit" << "A" << -1 << kParty << 0 << ok << false << false
                                 << QStringList{kMsgCardExpired} << 0;
        QTest::newRow("pending") << "CK_Credit" << "A" << 0 << kParty << 0 << ok << true << false
                                 << QStringList{kMsgCardNotCommitted} << 0;
        QTest::newRow("wrong PIN") << "CK_Credit" << "A" << 0 << kParty << 0 << QStringLiteral("9") << false << false
                                   << QStringList{kMsgCardBadPin} << 0;
        // The serial changes after the card was identified, so the deduction must compare the card
        // again and not rely on the first reading.
        QTest::newRow("changed card") << "CK_Credit" << "A" << 0 << kParty << 0 << ok << false << true
                                      << QStringList{kMsgRVFCardChanged} << 0;
        // cardTab() clears the gift card's expense account for every row, which is what this row
        // needs to be refused.
        QTest::newRow("gift without account") << "CK_Gift" << "A" << 0 << kParty << 0 << ok << false << false
                                              << QStringList{kMsgRVFGiftNoAccount} << 0;
        QTest::newRow("loyalty") << "CK_Loyalty" << "A" << 0 << kParty << 0 << ok << false << false
                                 << QStringList{kMsgCardNoAccount} << 0;
        // The owner question is itself among the shown texts, so it is expected here although the
        // line is written.
        QTest::newRow("another party's, Yes") << "CK_Credit" << "A" << 0 << "00002" << int(mrYes) << ok << false << false
                                              << QStringList{kMsgRVFCardOtherOwner} << 1;
        QTest::newRow("success") << "CK_Credit" << "A" << 0 << kParty << 0 << ok << false << false << QStringList{} << 1;
    }
    void cardTab()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(int, expiryDays);
        QFETCH(QString, owner);
        QFETCH(int, answer);
        QFETCH(QString, pin);
        QFETCH(bool, pending);
        QFETCH(bool, swap);
        QFETCH(QStringList, texts);
        QFETCH(int, lines);
        const QString sn = QStringLiteral("0A0B0C21");
        // Sets the card up anew for each row, with its transactions deleted before the card
        // itself. Both card account settings lead to 2020, which has to allow children because the
        // owner's detail account is made under it. The balance starts at 5,000.
        exec(QStringLiteral(
            "DELETE FROM dbo.GCard_TAction WHERE CardSN = '%1'; DELETE FROM dbo.GCard WHERE CardSn = '%1';"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('2020', 'کارتها') ON CONFLICT DO NOTHING;"
            "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code = '2020';"
            "UPDATE dbo.AutoCode SET Acc_GCreditCard = '2020', Acc_GDebitCard = '2020';"
            "UPDATE dbo.AutoHesab SET Acc_GiftCardHazineh = NULL;"
            "INSERT INTO dbo.GCard (CardSn, CardType, GuyCode, LastStatus, LastValue, ExpShDate) VALUES ('%1', 'N', '%2', '%3', 5000, '%4')")
                 .arg(sn, owner, status, DateToFarsiStr(sys::Clock::Today().addDays(expiryDays))));
        // The owner's account under 2020, which is later expected on the debit side of the money
        // line. It follows the card's owner, not the invoice's party.
        const QString acc = text(QStringLiteral("SELECT dbo._DetailAccount('2020', 'guys', '%1', 'کارت', true)").arg(owner));
        QVERIFY(!acc.isEmpty());
        // An open transaction on the card, with value 10 so that the count of 3,000 below does not
        // include it.
        if (pending)
            exec(QStringLiteral("INSERT INTO dbo.GCard_TAction (CardSN, TA_ActionKind, TA_Value) VALUES ('%1', 'F', 10)").arg(sn));
        // The same serial as in the database, turned from hex text into the raw bytes the reader
        // reports.
        reader->cardSerial = QByteArray::fromHex(sn.toLatin1());
        reader->sectorKey = kKey;
        // Block 6 carries the card's kind and block 2 its PIN.
        reader->blocks[6] = block(kind);
        reader->blocks[2] = block(QStringLiteral("1234"));
        QStringList sent;
        // Collects the SMS requests in a local list instead of storing them, and reports success.
        AutoSmsStorePeer() = [&sent](const TAutoSmsStore& s) {
            sent << QStringLiteral("%1|%2|%3").arg(s.kind).arg(s.partyCode, s.number);
            return true;
        };
        SetCompanyOption(&TCompanyOptions::GCard_FractionAutoSend, true);
        auto f = open(10000, 0);
        QVERIFY(!f->TabCard->isHidden() || f->Pages->isTabVisible(1));
        qxtest::DialogScript script;
        if (answer)
            script.Answer(answer);
        QTest::mouseClick(f->B_Identify, Qt::LeftButton);
        f->Cx_PassUser->setText(pin);
        f->Cx_CValue->SetValue(Currency(3000));
        // Between identification and deduction, which is the moment a card could be exchanged.
        if (swap)
            reader->cardSerial = QByteArray::fromHex("0A0B0C99");
        // A card turned down at identification leaves the panel disabled. There is then nothing to
        // confirm, and the texts shown so far are the result.
        if (f->PDeduct->isEnabled()) {
            f->Cx_CValue->setFocus();
            QTest::keyClick(f->Cx_CValue, Qt::Key_Return);
        }
        // Switched off before the checks, since a failing one returns at once and would leave the
        // option on for other rows.
        SetCompanyOption(&TCompanyOptions::GCard_FractionAutoSend, false);
        QCOMPARE(script.Texts(), texts);
        const int done = text(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE CardSN = '%1' AND TA_Value = 3000").arg(sn)).toInt();
        // The card transaction, the money line and the balance are checked together: either all
        // three changed or none, 5,000 becoming 2,000 on success.
        QCOMPARE(done, lines);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '4'").arg(tmpV)).toInt(), lines);
        QCOMPARE(text(QStringLiteral("SELECT LastValue::numeric(19,0) FROM dbo.GCard WHERE CardSn = '%1'").arg(sn)),
                 lines ? QStringLiteral("2000") : QStringLiteral("5000"));
        if (lines) {
            QCOMPARE(f->Cx_SumCredit->Value(), Currency(3000));
            QCOMPARE(f->L_CardMande->text(), QStringLiteral("2,000"));
            QCOMPARE(f->Remainder(), Currency(10000 - 3000));
            // The message goes to the party of the invoice, even in the row where the card belongs
            // to somebody else, and carries the transaction number.
            QCOMPARE(sent, QStringList{QStringLiteral("4|%1|%2").arg(kParty, f->CardTAction)});
            // Joined through Ch_UserCode, so the row is found only if the money line carries the
            // number of its card transaction.
            QCOMPARE(text(QStringLiteral("SELECT Dt_Acc || '|' || Se_Acc || '|' || V_Desc || '|' || TA_User FROM dbo.TmpDVajh, dbo.GCard_TAction "
                                         "WHERE V_Id = %1 AND V_kind = '4' AND TA_NU::text = Ch_UserCode").arg(tmpV)),
                     QStringLiteral("%1|%2|برداشت از کارت اعتباري - تراکنش %3|%4").arg(acc, kPartyAcc, f->CardTAction, Session().UserFamily));
        } else
            QCOMPARE(sent, QStringList());
    }

    // A line that cannot be written leaves no transaction and the balance as it was; the
    // receipt is printed when the option asks.
    void cardLineFailsAndPrint()
    {
        const QString sn = QStringLiteral("0A0B0C22");
        // The expense account is filled here, so a gift card is accepted in this test. The expiry
        // date lies far ahead and plays no part.
        exec(QStringLiteral("DELETE FROM dbo.GCard_TAction WHERE CardSN = '%1'; DELETE FROM dbo.GCard WHERE CardSn = '%1';"
                            "UPDATE dbo.AutoHesab SET Acc_GiftCardHazineh = '80100001';"
                            "INSERT INTO dbo.GCard (CardSn, CardType, GuyCode, LastStatus, LastValue, ExpShDate) "
                            "VALUES ('%1', 'N', '00001', 'A', 5000, '1499/12/29')").arg(sn));
        // Serial, kind and PIN are replaced; the sector key in the shared state is the one that
        // cardTab() stored.
        reader->cardSerial = QByteArray::fromHex(sn.toLatin1());
        reader->blocks[6] = block(QStringLiteral("CK_Gift"));
        reader->blocks[2] = block(QStringLiteral("1234"));
        auto f = open(10000, 0);
        QTest::mouseClick(f->B_Identify, Qt::LeftButton);
        // Makes the server refuse a card line at the moment it is written. NOT VALID skips the
        // rows already in the table, which could themselves be of kind 4.
        exec(QStringLiteral("ALTER TABLE dbo.TmpDVajh ADD CONSTRAINT CK_test_no_card CHECK (V_kind <> '4') NOT VALID"));
        {
            qxtest::DialogScript script;
            f->Cx_PassUser->setText(QStringLiteral("1234"));
            f->Cx_CValue->SetValue(Currency(1000));
            f->Deduct();
            QCOMPARE(script.Texts().size(), 1);
        }
        // Dropped before the comparisons, so a failure there does not block card lines for the
        // rest of the class.
        exec(QStringLiteral("ALTER TABLE dbo.TmpDVajh DROP CONSTRAINT CK_test_no_card"));
        // The refused line takes the card transaction with it: no row remains and the balance is
        // still 5,000.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE CardSN = '%1'").arg(sn)).toInt(), 0);
        QCOMPARE(text(QStringLiteral("SELECT LastValue::numeric(19,0) FROM dbo.GCard WHERE CardSn = '%1'").arg(sn)),
                 QStringLiteral("5000"));

        qxtest::Kept<bool> print(&TCompanyOptions::DoRepGActionFraction);
        SetCompanyOption(&TCompanyOptions::DoRepGActionFraction, true);
        QString unexpected;
        // The same form deducts again without a new identification; only the PIN and the amount
        // are entered afresh. Messages that should not appear are collected in unexpected.
        const QString printed = shifttest::PrintToPdf(
            [&] {
                f->Cx_PassUser->setText(QStringLiteral("1234"));
                f->Cx_CValue->SetValue(Currency(1000));
                f->Deduct();
            },
            QStringLiteral("ResidGCard_retail.pdf"), unexpected);
        QCOMPARE(unexpected, QString());
        QVERIFY(!printed.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT V_Desc FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '4'").arg(tmpV)),
                 QStringLiteral("برداشت از کارت هديه - تراکنش ") + f->CardTAction);
    }

    // On the server the retail correction's right (920102) lets its user deduct from a card
    // and write the money lines; a user with neither it nor a receipt's right may not.
    void serverRights()
    {
        // Runs a call and returns the SQLSTATE of its error, or an empty string when it went
        // through.
        auto raised = [](auto&& f) -> QString {
            try {
                f();
            } catch (const db::Error& e) {
                return e.SqlState();
            }
            return {};
        };
        exec(QStringLiteral("DELETE FROM dbo.GCard_TAction WHERE CardSN = 'SRV1'; DELETE FROM dbo.GCard WHERE CardSn = 'SRV1';"
                            "INSERT INTO dbo.GCard (CardSn, CardType, GuyCode, LastStatus, LastValue, ExpShDate) "
                            "VALUES ('SRV1', 'N', '00001', 'A', 5000, '1499/12/29')"));
        // Text shared by both users, so the different outcome comes from their rights alone.
        const QString deduct = QStringLiteral("SELECT return_value FROM dbo.GCard_NewAction('SRV1', 0, 'F', 'C', 'x', localtimestamp(0), 100, 'x')");
        const QString line = QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 100, localtimestamp(0), 'x', '%2', '10100001')")
                                 .arg(tmpV)
                                 .arg(kPartyAcc);
        auto clerk = w->UserSession(QStringLiteral("5401"), {QStringLiteral("920102")});
        QCOMPARE(clerk->ExecScalar(deduct).toInt(), 1);
        QCOMPARE(raised([&] { clerk->ExecSQL(line); }), QString());
        // The right covers removing a money line too, not just writing it.
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_Kind = '0'").arg(tmpV)); }),
                 QString());
        auto other = w->UserSession(QStringLiteral("5402"), {QStringLiteral("920104")});
        // 42501 is PostgreSQL's code for insufficient privilege, so the refusal is one of rights
        // and not of data.
        QCOMPARE(raised([&] { other->ExecSQL(deduct); }), QStringLiteral("42501"));
        QCOMPARE(raised([&] { other->ExecSQL(line); }), QStringLiteral("42501"));
        // 100 off 5,000 once: the clerk's deduction counted and the refused one left no trace.
        QCOMPARE(text(QStringLiteral("SELECT LastValue::numeric(19,0) FROM dbo.GCard WHERE CardSn = 'SRV1'")), QStringLiteral("4900"));
    }

    // The form and the cheque dialog held on screen for a look (QX_LOOK=seconds, under a
    // real display).
    void lookAtForm()
    {
        // An unset or non-numeric variable reads as 0, so an ordinary run skips this.
        const int seconds = qEnvironmentVariableIntValue("QX_LOOK");
        if (seconds <= 0)
            QSKIP("QX_LOOK not set");
        activeAdjustments(true);
        // An active scheme and a points item are needed for the points tab to take part in the
        // view.
        exec(QStringLiteral("DELETE FROM dbo.Lu_NPointH; DELETE FROM dbo.OU WHERE OU_Use_Type = 4;"
                            "INSERT INTO dbo.Lu_NPointH (NP_Kind, RequirePoint, GainedCredit, NP_AzDate, NP_TaDate) "
                            "VALUES ('DI', 100, 50000, localtimestamp - interval '1 day', localtimestamp + interval '1 day');"
                            "INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (4, false, '80100001', 'امتياز')"));
        context(TCapability::Kind::R, {TCapability::R_ReceiveCheques, TCapability::R_UnsettledInvoice});
        auto f = open(1000002, 0);
        type(f->CashAmount(0), 900000);
        type(f->CashAmount(1), 100000);
        // qWait keeps the event loop running, so the form paints and reacts while it is being
        // looked at.
        QTest::qWait(seconds * 1000);
        f->Pages->setCurrentWidget(f->TabCard);
        QTest::qWait(seconds * 1000);
        exec(QStringLiteral("DELETE FROM dbo.Lu_NPointH; DELETE FROM dbo.OU WHERE OU_Use_Type = 4;"));
        // Owned by the form and declared after it, so it is destroyed before its owner.
        TFR_VajhModati d(f.get());
        d.FR_TmpVajhID = tmpV;
        d.L_CheqeAcc->setText(QStringLiteral("10100003"));
        d.show();
        QTest::qWait(seconds * 1000);
    }

    // The points: 100 points per 50,000 rials; 250 shows 100,000 and is validated to 200;
    // Up at 900 with 950 stays; a discount of 0 writes no row; without a use-type-4 item the
    // row names -1 (which the server refuses); in QXPOS an earlier save is loaded.
    void points()
    {
        exec(QStringLiteral("DELETE FROM dbo.Lu_NPointH; DELETE FROM dbo.OU WHERE OU_Use_Type = 4;"
                            "INSERT INTO dbo.Lu_NPointH (NP_Kind, RequirePoint, GainedCredit, NP_AzDate, NP_TaDate) "
                            "VALUES ('DI', 100, 50000, localtimestamp - interval '1 day', localtimestamp + interval '1 day');"
                            "INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (4, false, '80100001', 'امتياز')"));
        auto f = open(1000000, 1000000);
        QVERIFY(f->Pages->isTabVisible(2));
        QCOMPARE(f->Pages->currentWidget(), f->TabPoints);
        QCOMPARE(f->L_PointScore->text(), QStringLiteral("950"));
        QCOMPARE(f->L_PointScheme->text(), QStringLiteral("طرح تبدیل 100 امتیاز به  50,000  ریال تخفیف فعال است."));
        // 250 points hold two full steps of 100, worth 2 x 50,000. The value shown ignores the
        // remaining 50 points even before Return corrects the box to 200.
        f->Sp_Points->setValue(250);
        QCOMPARE(f->L_PointValue->text(), QStringLiteral("100,000"));
        {
            qxtest::DialogScript script;
            f->Sp_Points->setFocus();
            QTest::keyClick(f->Sp_Points, Qt::Key_Return);
            QCOMPARE(script.Texts(), QStringList{kMsgRVFPointsStep});
        }
        QCOMPARE(f->Sp_Points->value(), 200);
        // One step is 100 points. Up would lead to 1,000, more than the 950 the party has, so the
        // value stays; Down gives 800.
        f->Sp_Points->setValue(900);
        QTest::keyClick(f->Sp_Points, Qt::Key_Up);
        QCOMPARE(f->Sp_Points->value(), 900);
        QTest::keyClick(f->Sp_Points, Qt::Key_Down);
        QCOMPARE(f->Sp_Points->value(), 800);
        // 800 points are 8 steps of 50,000. The default row already covers the whole 1,000,000, so
        // the discount shows up as a surplus of 400,000.
        QTest::mouseClick(f->B_UsePoints, Qt::LeftButton);
        QCOMPARE(f->edtSumOfPointDiscount->Value(), Currency(400000));
        QCOMPARE(f->Remainder(), Currency(-400000));
        QTest::mouseClick(f->B_NoPoints, Qt::LeftButton);
        QCOMPARE(f->edtSumOfPointDiscount->Value(), Currency());
        // Leaving with Escape saves the adjustments, and with the discount back at 0 there is
        // nothing to save.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QCOMPARE(adjustments(), QString());

        // The item gone meanwhile: the row names -1, which the server refuses.
        f = open(1000000, 600000);
        f->Sp_Points->setValue(800);
        QTest::mouseClick(f->B_UsePoints, Qt::LeftButton);
        exec(QStringLiteral("UPDATE dbo.OU SET OU_IsActive = false WHERE OU_Use_Type = 4"));
        {
            qxtest::DialogScript script;
            QVERIFY(!f->Issue());
            QCOMPARE(script.Texts(), QStringList{kMsgRVFOUFailed});
        }
        // The refusal of the points row leaves no cash line behind either. The same form can then
        // be issued once the item is active again.
        QCOMPARE(cashLines(), QString());
        exec(QStringLiteral("UPDATE dbo.OU SET OU_IsActive = true WHERE OU_Use_Type = 4"));
        QVERIFY(f->Issue());
        const QString ou = text(QStringLiteral("SELECT OU_Id FROM dbo.OU WHERE OU_Use_Type = 4"));
        QCOMPARE(adjustments(), QStringLiteral("%1:400000").arg(ou));

        // QXPOS loads the earlier save: the tab, the points and the discount.
        context(TCapability::Kind::P, {TCapability::P_ReceiveOther});
        // Same temporary invoice as the issue above, so its saved points row is there to be
        // loaded.
        f = open(1000000, 600000);
        QVERIFY(f->Pages->isTabVisible(2));
        QCOMPARE(f->edtSumOfPointDiscount->Value(), Currency(400000));
        QCOMPARE(f->Sp_Points->value(), 800);
        // The 800 points of the saved row may be used again on top of the party's 950, which makes
        // 1,750.
        QCOMPARE(f->Sp_Points->maximum(), 800 + 950);
        QCOMPARE(f->ScoreToDis_UsedPoints, 800);
    }
};

QX_TEST_CLASS(TstRVajhFactor)
#include "tst_r_vajh_factor.moc"
