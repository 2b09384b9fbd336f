// Card deductions: the card dialog on the simulated reader (identification refusals, the
// checks of a deduction in their order, the transaction and the receipt line in one unit
// of work, the balance read again), and the receipt's issue with a credit card's and a
// prepaid card's lines (their articles, the memorandum pair, the transactions committed).

#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/devices/MifareReader.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UFraction_Card.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The account of person 00001. initTestCase() spells the same digits out in its SQL, init() puts
// it on the receipt's header, and issueWithCardLines() expects it on the credit side, so the three
// must change together.
const QString kParty = QStringLiteral("1002000100001");
// Used on both sides of a read: the program gets it through CardSectorKeyPeer(), and card() puts
// it on the simulated card.
const QByteArray kKey = QByteArray::fromHex("A0A1A2A3A4A5");

// A card block is 16 bytes, so the text is padded with zero bytes or cut to that length:
// "CK_Credit" gives 9 bytes and 7 zeros. The cut counts UTF-8 bytes, not characters.
QByteArray block(const QString& text)
{
    QByteArray b = text.toUtf8();
    b.resize(16, '\0');
    return b;
}

} // namespace

// Runs the card dialog against a test company's database and a simulated reader, then issues
// receipts from what the dialog stored. The tests share one database, one reader state and one
// TCard, all built in initTestCase(), so each test uses card serials of its own and its counts
// don't see the others' transactions. A test puts a card in place with card(), identifies it with
// open(), takes money with deduct(), and then checks the rows by SQL rather than trusting the
// dialog alone.
class TstCards : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Constructed with the class, so it takes the hook as it was before initTestCase() replaces
    // it.
    qxtest::Kept<TCardSectorKeyFn> key_{CardSectorKeyPeer()};
    // Shared with the reader inside TCard: what a test writes here is what the dialog reads next,
    // which is how a card is swapped in the middle of a test.
    std::shared_ptr<dev::SimulatedMifareReader::State> reader;
    // The temporary receipt made by init(). open() hands it to the dialog, and cardLines() counts
    // on it.
    int tmp = 0;
    // The detail accounts of person 00001 under the credit and the prepaid card accounts, expected
    // later on the receipt lines and in the ledger.
    QString creditAcc, debitAcc;

    // A NULL arrives as an empty string; the ledger checks in issueWithCardLines() rely on this.
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // A card on the reader: its serial, kind and PIN, and its row.
    void card(const QString& serial, const QString& kind, const QString& pin, const QString& type, const QString& status,
              int balance, const QString& expiry = QStringLiteral("1499/12/29"), const QString& owner = QStringLiteral("00001"))
    {
        // Makes card() a full reset: a second call with the same serial starts with no
        // transactions and a fresh balance. The first arg() fills %1 to %4 in one pass, leaving %5
        // for the balance and %6 for the expiry.
        exec(QStringLiteral("DELETE FROM dbo.GCard_TAction WHERE CardSN = '%1'; DELETE FROM dbo.GCard WHERE CardSn = '%1'; "
                            "INSERT INTO dbo.GCard (CardSn, CardType, GuyCode, LastStatus, LastValue, ExpShDate) "
                            "VALUES ('%1', '%2', '%3', '%4', %5, '%6')")
                 .arg(serial, type, owner, status)
                 .arg(balance)
                 .arg(expiry));
        // The row holds the serial as hex text, the reader as raw bytes: "0A0B0C01" becomes the
        // four bytes 0A 0B 0C 01. Both must name the same card.
        reader->cardSerial = QByteArray::fromHex(serial.toLatin1());
        reader->sectorKey = kKey;
        // Kind and PIN are put only on the card, while the type (N or M) is only in the row, so a
        // test can vary the two independently.
        reader->blocks[6] = block(kind);
        reader->blocks[2] = block(pin);
    }
    // The dialog for the temporary receipt, identified; the texts it showed.
    std::unique_ptr<TFFraction_Card> open(QStringList* texts = nullptr, const QList<int>& answers = {})
    {
        auto f = std::make_unique<TFFraction_Card>();
        // These fields are filled before the dialog is shown. The account set here comes back as
        // Se_Acc of the stored line, and code 00001 is the person whose card is expected; a card
        // of 00002 brings up the other-owner question.
        f->TmpVajhID = tmp;
        f->BestanCodeTarafHesab = QStringLiteral("30010001");
        f->Cx_Code->setText(QStringLiteral("00001"));
        f->Cx_Name->setText(QStringLiteral("آرش"));
        f->show();
        // In an inactive window setFocus() would not take effect at once, and deduct() depends on
        // it.
        QApplication::setActiveWindow(f.get());
        // The script has to exist, with its answers queued, before the click: a message box runs
        // its own event loop inside mouseClick(), and nothing after that line runs until the box
        // is closed.
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        QTest::mouseClick(f->B_Identify, Qt::LeftButton);
        if (texts)
            *texts = script.Texts();
        return f;
    }
    // Types the PIN and the amount and deducts (Enter in the amount); the texts shown.
    QStringList deduct(TFFraction_Card& f, const QString& pin, int amount, const QList<int>& answers = {mrOk})
    {
        qxtest::DialogScript script;
        // One mrOk is the default because a success shows a message as well as a refusal.
        for (int a : answers)
            script.Answer(a);
        f.Cx_PassUser->setText(pin);
        f.Cx_CValue->setFocus();
        f.Cx_CValue->SetValue(Currency(amount));
        QTest::keyClick(f.Cx_CValue, Qt::Key_Return);
        // QVERIFY2 returns without a value when it fails, which is not allowed in a function
        // returning QStringList, hence the void lambda. A failure is recorded, but deduct() still
        // goes on and returns the texts.
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        return script.Texts();
    }
    // Counts committed and uncommitted transactions alike.
    int actions(const QString& serial) { return text(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE CardSN = '%1'").arg(serial)).toInt(); }
    // Reads the stored balance, not the dialog's. The cast drops the decimals so that the text
    // compares as "5000".
    QString balance(const QString& serial) { return text(QStringLiteral("SELECT LastValue::numeric(19,0) FROM dbo.GCard WHERE CardSn = '%1'").arg(serial)); }
    // Kind 4 marks a card line; only the current temporary receipt is looked at.
    int cardLines() { return text(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '4'").arg(tmp)).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("cards"));
        w->LoggedIn(QStringLiteral("5001"), {"F_ResidVajh_D"});
        // Bounds a century apart, so that today lies within the working year.
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        // Person 00002 is there only to own the foreign card in refusals(). The accounts set in
        // AutoCode and AutoHesab decide where a card's money is posted; refusals() takes the gift
        // card account away for one case and puts it back.
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00001', 'آرش'), ('00002', 'بهرام'); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) "
            "  SELECT '00001', Acc_Code, P_Code FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
            "UPDATE dbo.AutoCode SET Acc_GCreditCard = '30020007', Acc_GDebitCard = '10020005', "
            "  Acc_ControlCreditCard = '90010003', Acc_TControlCreditCard = '90010004'; "
            "UPDATE dbo.AutoHesab SET Acc_GiftCardHazineh = '80020010';"));
        creditAcc = text(QStringLiteral("SELECT dbo._DetailAccount('30020007', 'guys', '00001', 'آرش', true)"));
        debitAcc = text(QStringLiteral("SELECT dbo._DetailAccount('10020005', 'guys', '00001', 'آرش', true)"));
        // Two empty strings would compare as equal later on, so a missing account has to stop the
        // run here.
        QVERIFY(!creditAcc.isEmpty() && !debitAcc.isEmpty());
        CardSectorKeyPeer() = [] { return kKey; };
        reader = std::make_shared<dev::SimulatedMifareReader::State>();
        // The lambda holds its own reference to the state, so the simulated reader and the tests
        // work on the same object. The factory is in place only while TCard is constructed and is
        // removed straight afterwards.
        dev::SetMifareReaderFactory([st = reader] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        int ok = 0;
        FDM1->MyCreditCard = std::make_unique<TCard>("USB", ok, 0, 0);
        dev::SetMifareReaderFactory(nullptr);
        QCOMPARE(ok, 1);
        // With the printout off, the success message is the only dialog after a deduction, which
        // fits the single answer deduct() queues. printout() turns it on for itself.
        SetCompanyOption(&TCompanyOptions::DoRepGActionFraction, false);
        SetCompanyOption(&TCompanyOptions::GCard_FractionAutoSend, false);
    }
    void cleanupTestCase()
    {
        // The card object hangs on the global FDM1, so it is released while the company world
        // still stands.
        FDM1->MyCreditCard.reset();
        w.reset();
    }
    void init()
    {
        // Qt runs this before each test function and each data row. issueWithCardLines() also
        // calls it directly to get a second receipt.
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh"));
        tmp = text(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        // The header's party becomes the credit side of the articles when the receipt is issued.
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(tmp));
    }

    // A cancelled, a deactivated and an expired card are refused when identified, the
    // serial cleared; the expiry day itself passes.
    void identification_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("expiryDays");   // from today
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "B" << 10 << kMsgCardCancelled;
        QTest::newRow("deactivated") << "D" << 10 << kMsgCardDeactivated;
        QTest::newRow("expired") << "A" << -1 << kMsgCardExpired;
        // An empty message means that no dialog is expected.
        QTest::newRow("its expiry day") << "A" << 0 << QString();
    }
    void identification()
    {
        QFETCH(QString, status);
        QFETCH(int, expiryDays);
        QFETCH(QString, message);
        // The expiry is counted from the program's own clock, so the cases on either side of the
        // limit hold on whatever day the test runs.
        card(QStringLiteral("0A0B0C01"), QStringLiteral("CK_Credit"), QStringLiteral("1234"), QStringLiteral("N"), status, 5000,
             DateToFarsiStr(sys::Clock::Today().addDays(expiryDays)));
        QStringList texts;
        auto f = open(&texts, message.isEmpty() ? QList<int>{} : QList<int>{mrOk});
        // An empty list joins to an empty string, so this one comparison covers the refusals and
        // the card that passes.
        QCOMPARE(texts.join(u'|'), message);
        // The serial must be empty exactly when a message was shown: true and true for the expired
        // card, false and false on the expiry day.
        QCOMPARE(f->Cx_SNCard->text().isEmpty(), !message.isEmpty());
        // The balance is shown for a refused card too.
        QCOMPARE(f->Cx_Mande->text(), QStringLiteral("5,000"));
    }

    // The refusals of a deduction, each before any transaction: another party's card (No),
    // an uncommitted deduction, a wrong PIN, an amount above the balance, the card changed
    // on the reader, a gift card without its account, a loyalty card.
    void refusals()
    {
        const QString sn = QStringLiteral("0A0B0C02");
        // The card belongs to 00002 while the dialog is opened for 00001. The question comes up at
        // the deduction, not at identification, so its text is among those deduct() returns.
        card(sn, QStringLiteral("CK_Credit"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000,
             QStringLiteral("1499/12/29"), QStringLiteral("00002"));
        auto f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 100, {mrNo}), QStringList{kMsgCardOtherOwner});
        QVERIFY(f->Cx_SNCard->text().isEmpty());

        card(sn, QStringLiteral("CK_Credit"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000);
        f = open();
        QCOMPARE(deduct(*f, QStringLiteral("9999"), 100), QStringList{kMsgCardBadPin});
        QCOMPARE(f->focusWidget(), f->Cx_PassUser);
        // One above the balance of 5000; deductionAndItsUnitOfWork() shows that exactly 5000
        // passes. The same dialog is used on, since a refusal leaves the card identified.
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 5001), QStringList{kMsgCardShort});
        // Only the reader changes, not the row: the deduction reads the card again and compares it
        // with the one identified.
        reader->cardSerial = QByteArray::fromHex("0A0B0C99");
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 100), QStringList{kMsgCardChanged});
        QCOMPARE(actions(sn), 0);

        // Also puts the right serial back on the reader after the swap above.
        card(sn, QStringLiteral("CK_Credit"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000);
        // Inserted directly and without a receipt link, which is what makes it uncommitted. The
        // count of 1 below is this row itself.
        exec(QStringLiteral("INSERT INTO dbo.GCard_TAction (CardSN, TA_ActionKind, TA_Value) VALUES ('%1', 'F', 10)").arg(sn));
        f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 100), QStringList{kMsgCardNotCommitted});
        QCOMPARE(actions(sn), 1);

        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_GiftCardHazineh = NULL"));
        card(sn, QStringLiteral("CK_Gift"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000);
        f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 100), QStringList{kMsgCardNoAccount});
        // Put back before the loyalty card, so that its refusal cannot come from the missing gift
        // account. The gift card in deductionAndItsUnitOfWork() needs it as well.
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_GiftCardHazineh = '80020010'"));
        card(sn, QStringLiteral("CK_Loyalty"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000);
        f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 100), QStringList{kMsgCardNoAccount});
        QCOMPARE(actions(sn), 0);
        QCOMPARE(balance(sn), QStringLiteral("5000"));
        // The temporary receipt has been the same since init(), so this covers all the attempts
        // above, while card() cleared the transactions each time.
        QCOMPARE(cardLines(), 0);
    }

    // The whole balance taken: the transaction and the kind-4 line (the card's account,
    // the transaction's number, its description), the balance read again as 0, PIN and
    // amount cleared. A line that cannot be stored (no such temporary receipt) leaves no
    // transaction and the balance as it was.
    void deductionAndItsUnitOfWork()
    {
        const QString sn = QStringLiteral("0A0B0C03");
        card(sn, QStringLiteral("CK_Credit"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000);
        // Both values are taken here before they are overwritten below. The family name is
        // expected back as the transaction's TA_User.
        qxtest::Kept<QString> exe{&TInstallation::AppExeName}, family{&TSession::UserFamily};
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("Corvantisen"));
        SetSessionValue(&TSession::UserFamily, QStringLiteral("رضايي"));
        auto f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1234"), 5000), QStringList{kMsgCardDone});
        // After a success the dialog holds the transaction's number here.
        const QString nu = f->CardTAction;
        QCOMPARE(text(QStringLiteral("SELECT TA_Value::numeric(19,0) || '/' || TA_ActionKind || TA_ActionType || '/' || TA_User "
                                     "FROM dbo.GCard_TAction WHERE TA_NU = %1").arg(nu)),
                 QStringLiteral("5000/FC/رضايي"));
        // Joined into one text so that a failure shows the whole line. The transaction number is
        // expected twice, in Ch_UserCode and in the description, so %2 occurs twice in the
        // pattern.
        QCOMPARE(text(QStringLiteral("SELECT V_No || '|' || V_Price::numeric(19,0) || '|' || Ch_UserCode || '|' || Dt_Acc || '|' || "
                                     "Se_Acc || '|' || V_Desc FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '4'").arg(tmp)),
                 QStringLiteral("%1|5000|%2|%3|30010001|برداشت از کارت اعتباري - تراکنش %2").arg(sn, nu, creditAcc));
        QCOMPARE(balance(sn), QStringLiteral("0"));
        QCOMPARE(f->Cx_Mande->text(), QStringLiteral("0"));
        QVERIFY(f->Cx_PassUser->text().isEmpty());

        const QString other = QStringLiteral("0A0B0C04");
        card(other, QStringLiteral("CK_Gift"), QStringLiteral("77"), QStringLiteral("N"), QStringLiteral("A"), 3000);
        f = open();
        // Changed only after identification, so the deduction passes the card's own checks and
        // fails on storing the line. A transaction left behind would show below as a count of 1
        // and a balance of 2000.
        f->TmpVajhID = 999999;
        const QStringList texts = deduct(*f, QStringLiteral("77"), 1000);
        QCOMPARE(texts, QStringList{kMsgCardLineFailed});
        QCOMPARE(actions(other), 0);
        QCOMPARE(balance(other), QStringLiteral("3000"));
    }

    // With the deduction's printout on: after the success message the transaction's
    // receipt ("ResidGCard.fr3", its data set Tranc by TNU) is previewed with the number of
    // copies the company sets.
    void printout()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal), printing(&TCompanyOptions::DoRepGActionFraction);
        qxtest::Kept<quint8> copiesKept(&TCompanyOptions::GActionFractionNuPrint);
        // A modal preview runs inside the key press below, where the script can reach it as a
        // dialog.
        rep.PreviewSettings().modal = true;
        SetCompanyOption(&TCompanyOptions::DoRepGActionFraction, true);
        SetCompanyOption(&TCompanyOptions::GActionFractionNuPrint, 2);
        const QString sn = QStringLiteral("0A0B0C09");
        card(sn, QStringLiteral("CK_Credit"), QStringLiteral("1234"), QStringLiteral("N"), QStringLiteral("A"), 5000);
        auto f = open();
        QStringList items;
        int copies = 0;
        qxtest::DialogScript script;
        // The first step closes the success message, the second handles the preview. Items and
        // copies are read while the preview is open, and closing it then lets keyClick() return.
        // deduct() is not used here because it can only queue plain answers.
        script.Answer(mrOk).Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    items << i.name + u'=' + i.text;
            copies = rep.PrintSettings().copies;
            d.done(QDialog::Rejected);
        });
        f->Cx_PassUser->setText(QStringLiteral("1234"));
        f->Cx_CValue->setFocus();
        f->Cx_CValue->SetValue(Currency(1500));
        QTest::keyClick(f->Cx_CValue, Qt::Key_Return);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // value(0) gives an empty string if nothing was shown, so the comparison fails instead of
        // the index being out of range.
        QCOMPARE(script.Texts().value(0), kMsgCardDone);
        const QString all = items.join(u'|');
        // Each entry is "name=text" and has to match as a whole, not merely contain the number.
        QVERIFY2(items.contains(QStringLiteral("MNumber=شماره تراکنش : ") + f->CardTAction), qPrintable(all));
        QVERIFY2(items.contains(QStringLiteral("MCard=شماره کارت : ") + sn), qPrintable(all));
        QVERIFY2(items.contains(QStringLiteral("MTitle=رسيد برداشت از کارت")), qPrintable(all));
        QCOMPARE(copies, 2);
    }

    // Receipts with a credit card's line (type N) and a prepaid card's (type M): the line Dr
    // the card's account / Cr the header's party, for M the memorandum pair as well; the
    // ledger checks empty; the transactions committed by the receipt's link, and the card
    // takes a new deduction.
    void issueWithCardLines_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("credit card (N)") << "N";
        QTest::newRow("prepaid card (M)") << "M";
    }
    void issueWithCardLines()
    {
        QFETCH(QString, type);
        const QString sn = type == u"N" ? QStringLiteral("0A0B0C05") : QStringLiteral("0A0B0C06");
        // Both cards are CK_Credit on the reader; the type in the row alone decides which accounts
        // are used.
        card(sn, QStringLiteral("CK_Credit"), QStringLiteral("1"), type, QStringLiteral("A"), 8000);
        auto f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1"), 3000), QStringList{kMsgCardDone});
        const int number = text(QStringLiteral("SELECT dbo.NextVajhNumber()")).toInt();
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_Daryaftee(%1, %2, 0)").arg(tmp).arg(number)),
                 QStringLiteral("1"));
        // Gives "account:debit:credit" for each article in the order of their IDs, found through
        // the link number of the issued receipt.
        const QString arts = text(QStringLiteral(
            "SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' ORDER BY s.ID) "
            "FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code WHERE l.DocKind = 'VAJH' AND l.DocId = %1").arg(number));
        const QString cardAcc = type == u"N" ? creditAcc : debitAcc;
        // For type N this is the whole voucher: 3000 debited to the card's account and 3000
        // credited to the party.
        QString expected = QStringLiteral("%1:3000:0 %2:0:3000").arg(cardAcc, kParty);
        // Type M adds a second balanced pair of 3000, debited under 90010004 and credited under
        // 90010003.
        if (type == u"M") {
            const QString t = text(QStringLiteral("SELECT dbo._DetailAccount('90010004', 'guys', '00001', 'آرش', false)"));
            const QString c = text(QStringLiteral("SELECT dbo._DetailAccount('90010003', 'guys', '00001', 'آرش', false)"));
            QVERIFY(!t.isEmpty() && !c.isEmpty());
            expected += QStringLiteral(" %1:3000:0 %2:0:3000").arg(t, c);
        }
        QCOMPARE(arts, expected);
        // Each check returns a row per problem. With no rows string_agg gives NULL, read as an
        // empty text; otherwise the failure prints the rows themselves.
        for (const char* check : {"_CheckVoucherBalance", "_CheckDocumentArticles"})
            QCOMPARE(text(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo.%1() c").arg(QString::fromLatin1(check))),
                     QString());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('%1', NULL, NULL)").arg(sn)), QStringLiteral("0"));
        // The transaction must carry the link number of this very receipt.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction t JOIN dbo.H_Vajh h ON h.IdLinkNumber = t.DVajh_LinkID "
                                     "WHERE t.CardSN = '%1' AND h.Nu_Vajh = %2").arg(sn).arg(number)),
                 QStringLiteral("1"));
        // The committed deduction stays with its receipt: no cancellation (-3), and a
        // correction keeps its line as it was (-15 when the copy changes it).
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Del_D_Vajh(%1)").arg(number)), QStringLiteral("-3"));
        // Makes a temporary copy of the issued receipt and returns its number. Handed back
        // untouched, the copy is accepted.
        const QString kept = text(QStringLiteral("SELECT dbo.Create_View_DVajh(%1)").arg(number));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Correction_vajh_Daryaftee(%1, %2, NULL)").arg(kept).arg(number)),
                 QStringLiteral("1"));
        const QString changed = text(QStringLiteral("SELECT dbo.Create_View_DVajh(%1)").arg(number));
        // The line was stored with 3000, so the copy now differs from the committed transaction.
        exec(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 2000 WHERE V_Id = %1 AND V_kind = '4'").arg(changed));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Correction_vajh_Daryaftee(%1, %2, NULL)").arg(changed).arg(number)),
                 QStringLiteral("-15"));
        // Neither the accepted correction nor the refused one may break the link between
        // transaction and receipt.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction t JOIN dbo.H_Vajh h ON h.IdLinkNumber = t.DVajh_LinkID "
                                     "WHERE t.CardSN = '%1' AND h.Nu_Vajh = %2").arg(sn).arg(number)),
                 QStringLiteral("1"));
        // The next deduction needs a new temporary receipt, and open() reads tmp, so this must
        // come first.
        init();
        f = open();
        QCOMPARE(deduct(*f, QStringLiteral("1"), 1000), QStringList{kMsgCardDone});
        // 8000 less 3000 and then 1000; it also shows that the attempted cancellation and
        // corrections returned nothing to the card.
        QCOMPARE(balance(sn), QStringLiteral("4000"));
    }

    // The card transaction on the server: no such card -1, inactive -2, above the balance
    // -3, a number taken -4; equal to the balance passes.
    void newActionCodes()
    {
        card(QStringLiteral("0A0B0C07"), QStringLiteral("CK_Credit"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("D"), 100);
        card(QStringLiteral("0A0B0C08"), QStringLiteral("CK_Credit"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("A"), 100);
        // Calls the server function without the dialog, so the codes are tested apart from the
        // dialog's own checks. Only the last case passes a transaction number.
        auto code = [&](const QString& sn, int value, int nu = 0) {
            return text(QStringLiteral("SELECT return_value FROM dbo.GCard_NewAction('%1', %2, 'F', 'C', NULL, NULL, %3)")
                            .arg(sn)
                            .arg(nu)
                            .arg(value));
        };
        QCOMPARE(code(QStringLiteral("FFFF"), 10), QStringLiteral("-1"));
        QCOMPARE(code(QStringLiteral("0A0B0C07"), 10), QStringLiteral("-2"));
        // 101 against a balance of 100 is refused, and the next call takes exactly 100.
        QCOMPARE(code(QStringLiteral("0A0B0C08"), 101), QStringLiteral("-3"));
        QCOMPARE(code(QStringLiteral("0A0B0C08"), 100), QStringLiteral("1"));
        const QString taken = text(QStringLiteral("SELECT max(TA_NU) FROM dbo.GCard_TAction"));
        // The call above emptied the card, and 10 against a balance of 0 would be refused with -3.
        // Raising it to 50 leaves the taken number as the only reason to refuse.
        exec(QStringLiteral("UPDATE dbo.GCard SET LastValue = 50 WHERE CardSn = '0A0B0C08'"));
        QCOMPARE(code(QStringLiteral("0A0B0C08"), 10, taken.toInt()), QStringLiteral("-4"));
        // Still 50, not 40: the refused transaction took nothing.
        QCOMPARE(balance(QStringLiteral("0A0B0C08")), QStringLiteral("50"));
    }
};

QX_TEST_CLASS(TstCards)
#include "tst_cards.moc"
