// The card-terminal link: which terminal a payment row goes to in each edition, every
// terminal kind's texts and mark, the banks' components through fakes, and the protocols
// against stand-in terminals on loopback and on a pseudo-terminal.

#include "core/UDM_Ravudu.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "platform/devices/TerminalStandIn.h"
#include "platform/devices/TerminalTags.h"
#include "ravudu/UPosTerminal.h"
#include "ravudu/UTerminalComponent.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QSettings>
#include <QTest>

namespace {

// initTestCase ties this account to bank 901, and that tie leads a payment row to a terminal.
// cashBoxRowSendsNothing sends 10100001 instead, which gets no such row here.
const QString kBankAcc = QStringLiteral("10100002");
const QString kAddr = QStringLiteral("127.0.0.9");
// This is the opening of the text shown when a send breaks off with an error. The tests append a
// carriage return, a line feed and the error itself, so a refusal by the bank is told apart from a
// broken link.
const QString kFailed = QStringLiteral("خطا در ارسال داده جهت دستگاه POS");

// What the fake components answer, and every call they were given.
struct FakeState {
    // The defaults are successes: 100 for MT and 1 for CT. The refused cases put 7 and 0 in their
    // place.
    int mt = 100, ct = 1;
    // A default PaymentResult counts as a paid transaction; editions() relies on it for the
    // success text.
    TTerminalComponent::PaymentResult ap;
    QString sa, sp = QStringLiteral("00");
    TTerminalComponent::SaleResponse sm{QStringLiteral("00"), {}, {}};
    QStringList calls;
    // Counts runs of the factory, not calls to the component. A zero therefore proves that the
    // link stopped before it even built a component, which an empty call list alone would not
    // show.
    int creations = 0;
};

class FakeComponent : public TTerminalComponent {
public:
    explicit FakeComponent(FakeState& s) : s_(s) {}
    int MT_SendToPOS(const QString& kind, const QString& name, const QString& id, const QString& amount,
                     const QString& desc, QString& ok) override
    {
        s_.calls << QStringList{kind, name, id, amount, desc}.join(u'|');
        ok = QStringLiteral("ok");
        return s_.mt;
    }
    // The two output strings stay untouched, so the texts expected for CT rest on the returned
    // number alone.
    int CT_SendToCityPOS(const QString& kind, const QString& port, const QString& id, const QString& amount,
                         const QString& desc, QString&, QString&) override
    {
        s_.calls << QStringList{kind, port, id, amount, desc}.join(u'|');
        return s_.ct;
    }
    // The time argument is left out of the recorded string, which keeps the expected call
    // independent of the clock.
    PaymentResult AP_DoSyncPayment(const QString& ip, int port, int timeout, const QString& amount, const QString& tashim,
                                   const QString& invoice, const QDateTime&) override
    {
        s_.calls << QStringList{ip, QString::number(port), QString::number(timeout), amount, tashim, invoice}.join(u'|');
        return s_.ap;
    }
    QString SA_Sale(const QString& serial, const QString& acceptor, const QString& terminal, const QString& address,
                    int a, int b, const QString& amount) override
    {
        s_.calls << QStringList{serial, acceptor, terminal, address, QString::number(a), QString::number(b), amount}.join(u'|');
        return s_.sa;
    }
    QString SP_Sale(int port, const QString& ip, int sw, const QString& amount) override
    {
        s_.calls << QStringList{QString::number(port), ip, QString::number(sw), amount}.join(u'|');
        return s_.sp;
    }
    SaleResponse SM_Sale(const QString& ip, int port, const QString& a, const QString& b, const QString& amount) override
    {
        s_.calls << QStringList{ip, QString::number(port), a, b, amount}.join(u'|');
        return s_.sm;
    }

private:
    // The state is held by reference because the link is handed a new component by the factory,
    // while the test reads the calls from the fixture afterwards.
    FakeState& s_;
};

// Builds the smallest reply with a result code: "51" gives {"ReturnCode":"51"}. The code goes in
// without escaping, so pass plain digits.
QByteArray jsonAnswer(const char* code) { return QByteArray(R"({"ReturnCode":")") + code + R"("})"; }

} // namespace

// The slots share one company database, one fake state and the program's component registrations.
// Qt Test runs them in the order of declaration, so a slot that changes a registration or the
// bank's row must leave things fit for the slots after it.
class TstPosTerminal : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The registered factories reach this object through a captured this, so it must outlive their
    // registration.
    FakeState fake;
    qxtest::Kept<QString> serial{&TRetailOptions::IRKishSerialNu}, acceptor{&TRetailOptions::IRKishAcceptorID}, terminal{&TRetailOptions::IRKishTerminalID};

    // The station's one terminal for the bank account.
    void station(const QString& kind, const QString& portKind, const QString& address, int port = 0, bool active = true)
    {
        // Deleting first leaves exactly one row, so a test never meets the terminal of the test
        // before. Note the columns: P2P_PortID takes the address and P2P_BaudRate the port number,
        // so station("SM", "L", kAddr, 9000) stores 9000 as the baud rate and FindPosTerminal
        // returns it as the port.
        w->year(QStringLiteral("DELETE FROM dbo.Cash_P2P;"
                               "INSERT INTO dbo.Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, P2P_PortID, "
                               "P2P_BaudRate, P2P_IsActive) VALUES ('S1', '%1', '%2', '%3', '%4', %5, %6)")
                    .arg(kBankAcc, kind, portKind, address, QString::number(port),
                         active ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // mark is the send's own return value, whether the payment row gets its mark; shown holds the
    // message texts in the order they appeared. The two are independent: a CT sale shows success
    // and yet leaves mark false.
    struct Sent {
        bool mark = false;
        QStringList shown;
    };
    Sent send(const Currency& amount = Currency(150000), const QString& edition = QStringLiteral("QXPOS"),
              const QString& acc = kBankAcc)
    {
        // The script has to exist before the send, since it is what collects the messages, and its
        // texts are copied out before it goes out of scope.
        qxtest::DialogScript script;
        Sent s;
        s.mark = SendPaymentRowToTerminal(acc, amount, edition, QStringLiteral("S1"));
        s.shown = script.Texts();
        return s;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("posterminal"));
        w->Chart();
        w->year(QStringLiteral(
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('901', 'ملت');"
            "INSERT INTO dbo.Bank_Acc (B_Code, Acc_Code, P_Code) VALUES ('901', '10100002', '1010');"
            "INSERT INTO dbo.Cash (Ch_Code, Ch_Name) VALUES ('S1', 'صندوق یک')"));
        for (const char* kind : {"MT", "CT", "AP", "SA", "SP", "SM"})
            RegisterTerminalComponent(QLatin1String(kind), [this] {
                // A new component is made on each request, but all of them write to the one fake,
                // so calls add up over several sends within a slot.
                ++fake.creations;
                return std::make_unique<FakeComponent>(fake);
            });
        // Distinct values, so that a swapped pair would show in the SA call, which must begin
        // SN1|AC1|TR1.
        SetRetailOption(&TRetailOptions::IRKishSerialNu, QStringLiteral("SN1"));
        SetRetailOption(&TRetailOptions::IRKishAcceptorID, QStringLiteral("AC1"));
        SetRetailOption(&TRetailOptions::IRKishTerminalID, QStringLiteral("TR1"));
    }
    void cleanupTestCase()
    {
        // The factories hold a pointer to this object and the registry outlasts it, so they are
        // replaced by null before the object goes away.
        for (const char* kind : {"MT", "CT", "AP", "SA", "SP", "SM"})
            RegisterTerminalComponent(QLatin1String(kind), nullptr);
        w.reset();
    }
    // Runs before each slot, not before each case inside one; kinds() therefore resets the state
    // in its own loop.
    void init() { fake = FakeState(); }

    void cashBoxRowSendsNothing()
    {
        // An active terminal is set up on purpose, so the account is the one thing left that can
        // stop the send.
        station(QStringLiteral("MT"), QStringLiteral("L"), kAddr);
        const Sent s = send(Currency(150000), QStringLiteral("QXPOS"), QStringLiteral("10100001"));
        QVERIFY(!s.mark);
        QCOMPARE(s.shown, QStringList{});
        QCOMPARE(fake.creations, 0);
    }

    void amountsBelowTheTerminals()
    {
        station(QStringLiteral("SP"), QStringLiteral("L"), kAddr);
        // Currency(1) is still refused and Currency(2) further down goes through, so the test pins
        // the limit from both sides, with zero and a negative amount as well.
        for (const Currency& a : {Currency(1), Currency(0), Currency::FromRaw(9999), Currency(-5)}) {
            const Sent s = send(a);
            QCOMPARE(s.shown, QStringList{kMsgPosAmountTooSmall});
        }
        // No component was built for the four refused amounts, so the amount is checked before the
        // factory runs.
        QCOMPARE(fake.creations, 0);
        send(Currency(2));
        // The station row stores port 0, and 8020 is what the link puts in its place for SP.
        QCOMPARE(fake.calls, QStringList{QStringLiteral("8020|127.0.0.9|1|2")});
    }

    void editions()
    {
        // The retail edition: the bank's row, only with an address; the kind's own port.
        w->year(QStringLiteral("UPDATE dbo.Bank SET TB_IsPos2PCActive = true, TB_Pos2PcKind = 'AP', "
                               "TB_Pos2PCPortKind = 'L', TB_Pos2PCAddr = NULL WHERE B_Code = '901'"));
        // The bank's terminal is active but has no address, which ends the send silently instead
        // of with an error text.
        QCOMPARE(send(Currency(150000), QStringLiteral("ravudu")).shown, QStringList{});
        QCOMPARE(fake.creations, 0);
        w->year(QStringLiteral("UPDATE dbo.Bank SET TB_Pos2PCAddr = '127.0.0.9' WHERE B_Code = '901'"));
        QCOMPARE(send(Currency(150000), QStringLiteral("RAVUDU")).shown, QStringList{QStringLiteral("تراکنش به درستی انجام شد")});
        // The station may still hold the SP row of the previous slot. The call has AP's form and
        // port 17000, so the retail edition took the terminal from dbo.Bank.
        QCOMPARE(fake.calls, QStringList{QStringLiteral("127.0.0.9|17000|120000|150000|POSVajh|12321")});
        w->year(QStringLiteral("UPDATE dbo.Bank SET TB_IsPos2PCActive = false WHERE B_Code = '901'"));
        QCOMPARE(send(Currency(150000), QStringLiteral("RAVUDU")).shown, QStringList{});
        // Still 1 from the sale above: switching the bank's terminal off stops the link before it
        // builds a second component.
        QCOMPARE(fake.creations, 1);

        // The point-of-sale edition: the station's active row; 0 for the kind's port.
        station(QStringLiteral("MI"), QStringLiteral("L"), kAddr, 0);
        // The edition is written in lower case here and in capitals below; both find the station's
        // row.
        auto t = FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("qxpos"), QStringLiteral("S1"));
        QVERIFY(t);
        QCOMPARE(t->port, 1024);
        QCOMPARE(t->kind, QStringLiteral("MI"));
        QCOMPARE(t->address, kAddr);
        station(QStringLiteral("MT"), QStringLiteral("L"), kAddr, 0);
        // MT has no port of its own to fall back on, so a stored 0 stays 0. Its component is given
        // an address and no port.
        QCOMPARE(FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("QXPOS"), QStringLiteral("S1"))->port, 0);
        station(QStringLiteral("SM"), QStringLiteral("L"), kAddr, 9000);
        // A stored port wins over the kind's own: 9000 is returned here, while kinds() stores 0
        // for SM and sees 8888.
        QCOMPARE(FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("QXPOS"), QStringLiteral("S1"))->port, 9000);
        QVERIFY(!FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("QXPOS"), QStringLiteral("S2")));
        // An inactive row gives the same result as no row, the case of station S2 just above.
        station(QStringLiteral("SM"), QStringLiteral("L"), kAddr, 9000, false);
        QVERIFY(!FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("QXPOS"), QStringLiteral("S1")));
        // Other editions keep no terminals.
        station(QStringLiteral("SM"), QStringLiteral("L"), kAddr, 9000);
        // The row was made active again just before, so the edition's name is the only reason left
        // for sending nothing.
        for (const char* e : {"BRANCH", "CORVANTISEN"})
            QCOMPARE(send(Currency(150000), QLatin1String(e)).shown, QStringList{});
        // The one call is the AP sale at the top of this slot. FindPosTerminal looks a terminal up
        // without calling its component.
        QCOMPARE(fake.calls.size(), 1);
    }

    // Every kind on the station: what it shows, whether it marks the row, what its component
    // was given.
    void kinds()
    {
        using Setup = std::function<void(FakeState&)>;
        // setup changes the fake's answer before the send; left empty, the successful defaults
        // stand, except for SA, whose cases each bring their own reply.
        struct Case {
            const char* name;
            const char* kind;
            const char* portKind;
            Setup setup;
            bool mark;
            QString shown;   // empty: nothing shown
            QString call;    // empty: the component is not called
        };
        const QString desc = QStringLiteral("Vosk Technique, Whatever You want");
        // The space at the end belongs to the text and is compared. SP and SM share this message.
        const QString spOk = QStringLiteral("تراکنش بدرستی انجام شد ");
        // The port kind matters for some kinds only: MT, CT, AP and PA refuse the ones they lack
        // with a text of their own, while SP, SM and SA are given the address even on C or U. The
        // SA code is read from between the RespCode tags, so a leading x does no harm, but a bare
        // 00 without tags ends as the unknown error. Of all the cases, MT's sale alone marks the
        // row.
        const QList<Case> cases{
            {"MT sale", "MT", "L", {}, true, QStringLiteral("تراکنش با موفقيت انجام شد"),
             QStringLiteral("tcp/ip|127.0.0.9|123|150000|") + desc},
            {"MT refused", "MT", "L", [](FakeState& f) { f.mt = 7; }, false, QStringLiteral("خطا در تراکنش"),
             QStringLiteral("tcp/ip|127.0.0.9|123|150000|") + desc},
            {"MT on COM", "MT", "C", {}, false, QStringLiteral("برای دستگاه ملت ارتباط COM پشتیبانی نمی گردد"), {}},
            {"MT on USB", "MT", "U", {}, false, QStringLiteral("برای دستگاه ملت ارتباط USB پشتیبانی نمی گردد"), {}},
            {"CT sale", "CT", "L", {}, false, QStringLiteral("تراکنش شما با موفقیت ثبت شد"),
             QStringLiteral("L|127.0.0.9|123|150000|") + desc},
            {"CT refused", "CT", "L", [](FakeState& f) { f.ct = 0; }, false, QStringLiteral("خطا در انجام تراکنش"),
             QStringLiteral("L|127.0.0.9|123|150000|") + desc},
            {"CT on COM", "CT", "C", {}, false, QStringLiteral("برای دستگاه شهر ارتباط COM پشتیبانی نمی گردد"), {}},
            {"AP refused", "AP", "L", [](FakeState& f) { f.ap = {3, QStringLiteral("کارت نامعتبر")}; }, false,
             QStringLiteral("کارت نامعتبر"), QStringLiteral("127.0.0.9|17000|120000|150000|POSVajh|12321")},
            {"AP on USB", "AP", "U", {}, false, QStringLiteral("برای دستگاه آسان پرداخت ارتباط USB پشتیبانی نمی گردد"), {}},
            {"SP sale", "SP", "C", {}, false, spOk, QStringLiteral("8020|127.0.0.9|1|150000")},
            {"SP refused", "SP", "L", [](FakeState& f) { f.sp = QStringLiteral("51"); }, false,
             QStringLiteral("ایجاد خطا در تراکنش\rکد :51"), QStringLiteral("8020|127.0.0.9|1|150000")},
            {"SM sale", "SM", "U", {}, false, spOk, QStringLiteral("127.0.0.9|8888|5000,4000,5000|120000, 5000, 5000|150000")},
            {"SM refused", "SM", "L",
             [](FakeState& f) { f.sm = {QStringLiteral("55"), QStringLiteral("رمز اشتباه"), QStringLiteral("دوباره")}; }, false,
             QStringLiteral("رمز اشتباه\rدوباره"), QStringLiteral("127.0.0.9|8888|5000,4000,5000|120000, 5000, 5000|150000")},
            {"SA -202", "SA", "L", [](FakeState& f) { f.sa = QStringLiteral("<R><RespCode>-202</RespCode></R>"); }, false,
             QStringLiteral("پارامترهای  تنظیم شده صحیح نمی باشد"), QStringLiteral("SN1|AC1|TR1|127.0.0.9|1100|200|150000")},
            {"SA sale", "SA", "C", [](FakeState& f) { f.sa = QStringLiteral("<RespCode>00</RespCode>"); }, false,
             QStringLiteral("تراکنش با موفقیت انجام شد"), QStringLiteral("SN1|AC1|TR1|127.0.0.9|1100|200|150000")},
            {"SA cancelled", "SA", "L", [](FakeState& f) { f.sa = QStringLiteral("x<RespCode>-1</RespCode>"); }, false,
             QStringLiteral("عملیات توسط کاربر کنسل شد"), QStringLiteral("SN1|AC1|TR1|127.0.0.9|1100|200|150000")},
            {"SA without tags", "SA", "L", [](FakeState& f) { f.sa = QStringLiteral("00"); }, false,
             QStringLiteral("خطای ناشناخته"), QStringLiteral("SN1|AC1|TR1|127.0.0.9|1100|200|150000")},
            {"PA on USB", "PA", "U", {}, false, QStringLiteral("برای دستگاه تجارت پارسیان ارتباط USB پشتیبانی نمی گردد"), {}},
            {"SK", "SK", "L", {}, false, {}, {}},
            {"unknown kind", "ZZ", "L", {}, false, {}, {}},
        };
        for (const Case& c : cases) {
            fake = FakeState();
            // An empty std::function throws when it is called, so cases without a setup must skip
            // this step.
            if (c.setup)
                c.setup(fake);
            station(QLatin1String(c.kind), QLatin1String(c.portKind), kAddr);
            const Sent s = send();
            QVERIFY2(s.mark == c.mark, c.name);
            // An empty expectation means that no message appeared at all; a message with an empty
            // text would give a list of one and fail.
            QVERIFY2(s.shown == (c.shown.isEmpty() ? QStringList{} : QStringList{c.shown}),
                     qPrintable(QLatin1String(c.name) + u' ' + s.shown.join(u'/')));
            QVERIFY2(fake.calls == (c.call.isEmpty() ? QStringList{} : QStringList{c.call}),
                     qPrintable(QLatin1String(c.name) + u' ' + fake.calls.join(u'/')));
        }
    }

    void iranKishNotSet()
    {
        qxtest::Kept<QString> keep{&TRetailOptions::IRKishTerminalID};
        SetRetailOption(&TRetailOptions::IRKishTerminalID, {});
        station(QStringLiteral("SA"), QStringLiteral("L"), kAddr);
        // One blank option of the three is enough for the refusal, and the count below shows that
        // it comes before a component is built.
        QCOMPARE(send().shown, QStringList{kMsgIranKishNotSet});
        QCOMPARE(fake.creations, 0);
    }

    // A kind whose component is missing, or whose component raises, shows the failure text
    // with the error and leaves the row unmarked.
    void componentFailures()
    {
        // Registering null takes the fake away, and the link then reports the kind as missing.
        RegisterTerminalComponent(QStringLiteral("MT"), nullptr);
        station(QStringLiteral("MT"), QStringLiteral("L"), kAddr);
        Sent s = send();
        QVERIFY(!s.mark);
        // The error line is built from the error's class name, two bars and its message.
        QCOMPARE(s.shown, QStringList{kFailed + QStringLiteral("\r\nError! EComponentMissing||No component is installed for terminal kind MT")});

        // Only the MT call is overridden, as the station's kind is MT and the link reaches no
        // other method.
        struct Raising : TTerminalComponent {
            int MT_SendToPOS(const QString&, const QString&, const QString&, const QString&, const QString&,
                             QString&) override
            {
                throw std::runtime_error("the server is not running");
            }
        };
        RegisterTerminalComponent(QStringLiteral("MT"), [] { return std::make_unique<Raising>(); });
        s = send();
        QVERIFY(!s.mark);
        // A standard exception takes the same route, and its class name appears without the std
        // namespace.
        QCOMPARE(s.shown, QStringList{kFailed + QStringLiteral("\r\nError! runtime_error||the server is not running")});
        // Puts back the factory from initTestCase, because registrations belong to the program and
        // not to the slot.
        RegisterTerminalComponent(QStringLiteral("MT"), [this] { return std::make_unique<FakeComponent>(fake); });
    }

    void jsonTerminal()
    {
        dev::TcpTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete([](const QByteArray& d) { return d.endsWith('}'); });
        // The answers are used up in order, one for each request: 00 for the send of 2, then 51
        // for the default amount.
        peer.Answer({dev::StandInAnswer::Bytes(jsonAnswer("00")), dev::StandInAnswer::Bytes(jsonAnswer("51"))});
        // Any port kind: the kind always goes over TCP.
        station(QStringLiteral("MI"), QStringLiteral("C"), QStringLiteral("127.0.0.1"), peer.Port());
        QCOMPARE(send(Currency(2)).shown, QStringList{QStringLiteral("RET_OK")});
        QCOMPARE(send().shown, QStringList{QStringLiteral("ERR_POS_FAILED_TRANSACTION")});
        const auto got = peer.Requests();
        QCOMPARE(got.size(), 2);
        // The amount travels as a JSON string in quotes, not as a number.
        QVERIFY(got[0].contains(R"("Amount":"2")"));

        // A refused connection is the link's own failure, not an unexpected error.
        station(QStringLiteral("MI"), QStringLiteral("L"), QStringLiteral("127.0.0.1"), dev::TcpTerminalStandIn::ClosedPort());
        const Sent s = send();
        QCOMPARE(s.shown.size(), 1);
        // The comparison stops at the bars, because the socket's own message after them depends on
        // the system.
        QVERIFY2(s.shown[0].startsWith(kFailed + QStringLiteral("\r\nError! ESocketError||")), qPrintable(s.shown[0]));
    }

    void tagTerminalOverTcp()
    {
        dev::TcpTerminalStandIn peer;
        QVERIFY(peer.Start());
        // The argument tells the two links apart: true for TCP here, false for the serial port
        // below.
        peer.SetRequestComplete(dev::TagRequestComplete(true));
        peer.Answer({dev::StandInAnswer::Bytes("0018RP0000000051PD0011")});
        station(QStringLiteral("PA"), QStringLiteral("L"), QStringLiteral("127.0.0.1"), peer.Port());
        const Sent s = send();
        QVERIFY(!s.mark);
        QCOMPARE(s.shown, QStringList{QStringLiteral("موجودی کافی نمی باشد")});
        // value(0) gives an empty array when nothing arrived, so a missing request fails the check
        // instead of reading past the list.
        QVERIFY(peer.Requests().value(0).endsWith("PD0011\r\n"));

        station(QStringLiteral("PA"), QStringLiteral("L"), QStringLiteral("127.0.0.1"), dev::TcpTerminalStandIn::ClosedPort());
        const Sent refused = send();
        QCOMPARE(refused.shown.size(), 1);
        // A PA terminal that refuses the connection shows the bare error, without the failure text
        // that MI puts before it.
        QVERIFY2(refused.shown[0].startsWith(QStringLiteral("Error! ESocketError||")), qPrintable(refused.shown[0]));
    }

    // A user reads the terminals as the link does, and writes no station terminal himself.
    void aUserReadsTheTerminals()
    {
        // Both terminals are written before the user signs in, since the user's own rights would
        // not allow it.
        station(QStringLiteral("MI"), QStringLiteral("L"), kAddr);
        w->year(QStringLiteral("UPDATE dbo.Bank SET TB_IsPos2PCActive = true, TB_Pos2PcKind = 'SP', "
                               "TB_Pos2PCPortKind = 'L', TB_Pos2PCAddr = '127.0.0.9' WHERE B_Code = '901'"));
        w->SignedIn(QStringLiteral("5000"));
        const auto t = FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("QXPOS"), QStringLiteral("S1"));
        QVERIFY(t);
        QCOMPARE(t->port, 1024);
        // The retail edition needs no station, so none is passed. The bank's row is of kind SP and
        // stores no port here, which gives 8020.
        QCOMPARE(FindPosTerminal(QStringLiteral("901"), kBankAcc, QStringLiteral("RAVUDU"), {})->port, 8020);
        try {
            w->co().ExecSQL(QStringLiteral("UPDATE dbo.Cash_P2P SET P2P_PortID = '10.0.0.1'"));
            QFAIL("the user wrote a station terminal");
        } catch (const db::Error& e) {
            // 42501 is PostgreSQL's code for insufficient privilege, so the update failed for want
            // of rights and not through a mistake in the statement.
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
        // Later slots call station(), which has to write this table again.
        w->SignedOut();
    }

    // The serial port's name as stored (COM3) stands for the device the station's settings
    // name for it.
    void tagTerminalOnSerialPort()
    {
        dev::PtyTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete(dev::TagRequestComplete(false));
        // The first reply carries the code 51 before its closing byte; the second has nothing in
        // that place, so its code is read as empty text.
        peer.Answer({dev::StandInAnswer::Bytes("00160000000000" "51" "\x03"),
                     dev::StandInAnswer::Bytes("00160000000000" "\x03")});
        // The mapping has to be stored before the send, which looks the port's name up when it
        // opens the device.
        OpenServerIniForWriting()->setValue(QStringLiteral("SerialPorts/COM3"), peer.DevicePath());
        // Upper and lower case do not matter in the lookup. A name without a setting comes back as
        // it is, so a device path can also be stored directly.
        QCOMPARE(SerialDeviceForPort(QStringLiteral("com3")), peer.DevicePath());
        QCOMPARE(SerialDeviceForPort(QStringLiteral("COM4")), QStringLiteral("COM4"));
        QCOMPARE(SerialDeviceForPort(QStringLiteral("/dev/ttyS1")), QStringLiteral("/dev/ttyS1"));
        station(QStringLiteral("PA"), QStringLiteral("C"), QStringLiteral("COM3"));
        QCOMPARE(send().shown, QStringList{QStringLiteral("موجودی کافی نمی باشد")});
        // A reply too short for a code: the conversion error, with the send's failure text.
        QCOMPARE(send().shown, QStringList{kFailed + QStringLiteral("\r\n'' is not a valid integer value")});
        // The settings file outlasts this slot, so the mapping is taken out again.
        OpenServerIniForWriting()->remove(QStringLiteral("SerialPorts"));
        // Both requests reached the device, so the second failure arose in reading the reply and
        // not in sending.
        QCOMPARE(peer.Requests().size(), 2);
    }
};

QX_TEST_CLASS(TstPosTerminal)
#include "tst_pos_terminal.moc"
