// The cheque line dialog as a person uses it, with a parent of the test's own that stores
// through the shared line writer: a series of received cheques (numbers, due dates one
// Solar month apart, endorsement numbers counting up) issued as a receipt; paid cheques
// proposed from the bank's free leaves in turn, marked used by the payment, the same
// number refused on that bank and taken on another; the checks in their order, the Sayad
// identifier by mode, the questions (repeated cheque, black list, another open cheque
// that day, a repeated endorsement number); the line editor's two refusals; and in the
// voucher form the cheque tab, F4 on a cheque line and the paid cheque printed on its
// bank's layout.

#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/tests/LedgerFixture.h"
#include "core/FiscalYear.h"
#include "core/UGlobals.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/report/Exports.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UEditResidVajh.h"
#include "treasury/UEditVajh.h"
#include "treasury/UPrintCheqe.h"
#include "treasury/UResidVajh.h"
#include "treasury/UVajhModati.h"
#include "shell/UDefined_Value.h"
#include "treasury/UExistingCheques.h"
#include "treasury/UVajhOdati.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

// Both accounts end in the person's code 00001. This one hangs under 10020001; the next is the
// leaf for the same person under 10020002, which initTestCase enters in AutoCode as
// Acc_AsnadDaryafty. Change one of these strings and the fixture rows and the expected results
// must change with it.
const QString kParty = QStringLiteral("1002000100001");
const QString kReceivable = QStringLiteral("1002000200001");

// Stands where a voucher form would: the dialog hands each finished cheque to SaveNewVajhModati,
// which writes it to the temporary document in doc, always against kParty. open() copies doc and
// payment into the dialog's opening values once, while a save reads them again here, so both are
// set before open() is called. Cash lines are answered with false and nothing is redrawn, since
// there is no list to show.
class Parent : public TVajhLineParent {
public:
    int doc = 0;
    bool payment = false;
    bool SaveNewVajhNaghd(const TCashLine&) override { return false; }
    bool SaveNewVajhModati(const TChequeLine& line) override
    {
        return StoreChequeLine(doc, payment, kParty, line, QStringLiteral("test"));
    }
    void RefreshVajhLines() override {}
};

} // namespace

// All tests share one company database, made in initTestCase and emptied of vouchers and cheques
// by init before each test. A test usually makes a temporary document with document(), opens the
// dialog on it with open(), fills and saves cheques through the small helpers, then reads the
// result back with SQL, and issue() turns the document into a voucher. Dialogs that block are
// answered by a DialogScript whose answers are queued before the action that raises them.
class TstVajhModati : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    // Taken when the object is constructed, so before initTestCase installs its own picker and
    // widens the year; the two dates in the next line work the same way.
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    QString bank, bank2;

    // Results are compared as text. A NULL comes back as an empty string, and numbers print as the
    // database writes them, which is why amounts are cast to numeric(19,0) before they are
    // compared with figures such as "2000".
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // The database function creates the temporary heading and returns its id, which later serves
    // as V_Id of the lines and TmpId of the issue. An answer that is not a number gives 0.
    int document(bool payment)
    {
        return text(payment ? QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()") : QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()"))
            .toInt();
    }
    // Shows the dialog and makes it the active window, because the focus checks and key presses of
    // the tests need an active window to be meaningful.
    std::unique_ptr<TFVajhModati> open(Parent& p, TVajhModatiMode mode = TVajhModatiMode::Voucher)
    {
        auto f = std::make_unique<TFVajhModati>(nullptr, &p, TVajhModatiOpen{.mode = mode, .payment = p.payment, .ResidVajhID = p.doc});
        f->show();
        // QVERIFY expands to a plain return, which does not compile in a function that returns a
        // value; the lambda gives it a void function to leave. A failed wait is recorded, but the
        // dialog is still returned.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // A received cheque's drawee typed; then the number, amount and due date.
    void drawee(TFVajhModati& f, const QString& bankName = QStringLiteral("ملت"), const QString& jary = QStringLiteral("4455"))
    {
        f.CxBankName->setEditText(bankName);
        f.CxJary->setText(jary);
    }
    // A null number leaves the box as the dialog proposed it, and an empty due date leaves the
    // date as it stands; that is how the series tests check what the dialog moved on by itself.
    // The test is isNull, so an empty but non-null number would clear the box. The amount is
    // written every time because a save clears it.
    void cheque(TFVajhModati& f, const QString& no, int price, const QString& due)
    {
        if (!no.isNull())
            f.CxCheqeNo->setText(no);
        f.CxPrice->SetValue(Currency(price));
        if (!due.isEmpty())
            f.EdTarikh->SetDate(due);
    }
    // Enter in the description (entered, so that it is made): the save.
    void save(TFVajhModati& f)
    {
        // Moving the focus first matters: the description is made on entering its box, and a save
        // without one is refused. Nothing is reported back, so callers count the stored lines or
        // read the script's texts to learn whether the cheque was taken.
        QApplication::setActiveWindow(&f);
        f.cxCheqeDesk->setFocus();
        QTest::keyClick(f.cxCheqeDesk, Qt::Key_Return);
    }
    // Counts lines of the temporary document only, so it shows what the dialog stored before
    // anything is issued.
    int lines(int doc) { return text(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(doc)).toInt(); }
    // Puts the party on the temporary heading, then calls the issuing function for the direction.
    // The answer joins the return value and the voucher number, so "1/7" means the call returned 1
    // and the voucher got number 7.
    QString issue(bool payment, int doc, int number)
    {
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        return text(QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.%1(TmpId => %2, Nu_Vajh => %3, Sg_Nu_Sanad => 0)")
                        .arg(payment ? QStringLiteral("Sodore_vajh_Pardakhtee") : QStringLiteral("Sodore_vajh_Daryaftee"))
                        .arg(doc)
                        .arg(number));
    }
    // Runs four check functions of the database after an issue; an empty string means that none of
    // them reported a failure. It is called from void test slots, and a failure here does not stop
    // the calling test.
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckChequeHolders"}),
                 QString());
    }
    void chooseBank(TFVajhModati& f, const QString& account)
    {
        QApplication::setActiveWindow(&f);
        // An open popup holds the keyboard, so it is closed before the box takes the focus. The
        // order after that matters too: the key value is set while the box has the focus, and only
        // then does the focus move on to the number, which may by now hold the bank's next free
        // leaf.
        f.cxExtLookupComboBox1->hidePopup();
        f.cxExtLookupComboBox1->setFocus();
        f.cxExtLookupComboBox1->SetKeyValue(account);
        f.CxCheqeNo->setFocus();   // leaving the look-up takes its choice
    }

private slots:
    void initTestCase()
    {
        // Comes first because exec() and text() work through this world. The session is then given
        // sight of all accounts, banks and cash desks, so that no list in the dialogs is narrowed
        // by the user's rights.
        w = std::make_unique<CompanyWorld>(QStringLiteral("vajhmodati"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank", "F_ResidVajh_D", "F_ResidVajh_P"});
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        // A span of a hundred years, so that both today's date and the Solar 1403 due dates (2024
        // and 2025) lie inside the financial year, whenever the tests run.
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        // The party account may already exist, hence ON CONFLICT; the link row reads P_Code from
        // the account instead of assuming it. The AutoCode parents decide which leaves the dialog
        // offers: with 10020002 for notes received, the heading's one account is kReceivable.
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00001', 'آرش'); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) "
            "  SELECT '00001', Acc_Code, P_Code FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', "
            "  Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002';"));
        // The banks are made after AutoCode has its bank parent. Their account codes are then read
        // back and not written out, so the tests do not depend on how New_Bank numbers them.
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1002', 'صادرات', 'مرکزي', '456')")), QStringLiteral("1"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        bank2 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1002'"));
        // Replaces the party picker with a function that answers at once. The voucher form asks
        // for its party while opening, and with this it gets kParty and the name without a dialog
        // for the script to answer.
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("00001");
            v.TH_Name = QStringLiteral("آرش");
            v.TH_Dem_AccCode = kParty;
            return v;
        };
    }
    // Ends the world here and not in the destructor: as the first member it would otherwise be
    // destroyed last, after the kept values.
    void cleanupTestCase() { w.reset(); }
    // Banks, defined values and the cheque layouts in H_CheqeChap are not cleared here, so a test
    // that adds such rows must cope with finding them already present.
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.Cheqe; DELETE FROM dbo.H_Vajh; DELETE FROM dbo.H_DCheqe; "
                            "DELETE FROM dbo.CheqeBlackListJary;"));
        EmptyVoucherStore(w->co());
        // Both questions are off unless a test turns them on. Resetting them here also covers a
        // test that stopped at a failed check before it could switch its option back.
        SetCompanyOption(&TCompanyOptions::AlertOnRepeririveCheqe, false);
        SetCompanyOption(&TCompanyOptions::CanRepeatBNCheqe, false);
    }

    // Three received cheques as a series: the heading's one account chosen by itself, the
    // number, the due date and the endorsement number moving on after each save (the
    // amount and description cleared, the drawee kept), the description made on entering
    // it; issued as a receipt, each a current row on hand on the notes leaf from the payer.
    void receivedSeries()
    {
        Parent p;
        p.doc = document(false);
        auto f = open(p);
        QCOMPARE(f->windowTitle(), QStringLiteral("دريافت وجه مدتي - چک"));
        // The direction decides the panels: a receipt shows the drawee's boxes, a payment the
        // choice of one's own bank. paidLeaves checks the reverse.
        QVERIFY(f->P_D_Check->isVisible() && !f->P_P_Check->isVisible() && !f->Co_Cheqe->isVisible());
        QCOMPARE(f->cxRadioGroup1->ItemIndex(), 0);
        QCOMPARE(f->Label4->text(), kReceivable);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->CxBankName));
        drawee(*f);
        // With this box ticked the number moves on after a save: 1001 is typed once and the next
        // two cheques take 1002 and 1003 untouched.
        f->Ch_Input->setChecked(true);
        // The 31st is a deliberate choice of day: the first six Solar months have 31 days, so
        // three steps of a month give 01/31, 02/31 and 03/31 with no shortening.
        cheque(*f, QStringLiteral("1001"), 1000000, QStringLiteral("1403/01/31"));
        f->CxCheqeUserCode->setText(QStringLiteral("5"));
        f->cxCheqeDesk->setFocus();
        QCOMPARE(f->cxCheqeDesk->text(), QStringLiteral("چ ش [ 1001 ] به تاريخ (1403/01/31) - پشت نويس 5"));
        DialogScript script;
        // The first cheque is saved by the key alone and not through save(), since the description
        // has the focus already and its made text was just compared.
        QTest::keyClick(f->cxCheqeDesk, Qt::Key_Return);
        for (int price : {2000000, 3000000}) {
            // An amount box that yields no value at all would give 1 here and fail; only a real
            // zero passes as cleared.
            QCOMPARE(f->CxPrice->TryValue().value_or(Currency(1)), Currency());
            QVERIFY(f->cxCheqeDesk->text().isEmpty());
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->CxCheqeNo));
            cheque(*f, QString(), price, QString());
            save(*f);
        }
        // No question or message appeared in three saves. The number box then stands one past the
        // last stored cheque, 1003 + 1.
        QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(f->CxCheqeNo->text(), QStringLiteral("1004"));
        qxtest::SaveScreenshot(*f, QStringLiteral("cheque-dialog-received"));
        QCOMPARE(f->CxBankName->currentText(), QStringLiteral("ملت"));
        // For a receipt Se_Acc is the payer and Dt_Acc the notes leaf; a payment has its party in
        // Dt_Acc. string_agg skips NULL and joining with NULL gives NULL, so a line with one
        // missing value would vanish from the result and fail the comparison.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_No || ':' || dbo.pdate(V_Date) || ':' || Ch_UserCode || ':' || Ch_Jary || ':' || "
                                     "Ch_Place || ':' || Se_Acc || ':' || Dt_Acc, ' ' ORDER BY V_SysNo) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(p.doc)),
                 QStringLiteral("1001:1403/01/31:5:4455:ملت:%1:%2 1002:1403/02/31:6:4455:ملت:%1:%2 1003:1403/03/31:7:4455:ملت:%1:%2")
                     .arg(kParty, kReceivable));
        f.reset();
        QCOMPARE(issue(false, p.doc, 1), QStringLiteral("1/1"));
        // The join has no condition between cheque and voucher, so every row of Cheqe is listed
        // beside voucher 1. The two comparisons at the end of each item then show whether the
        // cheque belongs to it; a stray cheque would show up as false.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_No || '/' || c.Ch_Status || '/' || c.Ch_IsLastStatus || '/' || c.Ch_DtAcc || '/' "
                                     "|| c.Ch_SeAcc || '/' || c.Ch_ShDate || '/' || (c.Vajh_Id = h.Id_Vajh) || '/' "
                                     "|| (c.IdLinkNumber = h.IdLinkNumber), ' ' ORDER BY c.Ch_No) "
                                     "FROM dbo.Cheqe c JOIN dbo.H_Vajh h ON h.Nu_Vajh = 1")),
                 QStringLiteral("1001/0/true/%1/%2/1403/01/31/true/true 1002/0/true/%1/%2/1403/02/31/true/true "
                                "1003/0/true/%1/%2/1403/03/31/true/true").arg(kReceivable, kParty));
        checksHold();
        // The next dialog proposes the endorsement number after the greatest.
        Parent q;
        q.doc = document(false);
        auto g = open(q);
        QCOMPARE(g->CxCheqeUserCode->text(), QStringLiteral("8"));
    }

    // Paid cheques on a bank whose free leaves are 178010 and 178011: proposed in turn,
    // then the number after the last; issued, both leaves used. 178010 again on the same
    // bank is refused, on the other bank taken.
    void paidLeaves()
    {
        // One heading with two leaves. The second insert takes every row of H_DCheqe, which works
        // because init has emptied that table and only the heading just made is there.
        exec(QStringLiteral("INSERT INTO dbo.H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES ('1001', '1', 2); "
                            "INSERT INTO dbo.D_DCheqe (H_DCheqeID, Bank_ID, SerialForm) "
                            "SELECT Row_ID, '1001', s FROM dbo.H_DCheqe, unnest(ARRAY['178010', '178011']) s;"));
        Parent p;
        p.payment = true;
        p.doc = document(true);
        auto f = open(p);
        QCOMPARE(f->windowTitle(), QStringLiteral("پرداخت وجه مدتي - چک"));
        QVERIFY(!f->P_D_Check->isVisible() && f->P_P_Check->isVisible() && !f->Ch_Input->isVisible());
        QCOMPARE(f->Label4->text(), kPayable);
        chooseBank(*f, bank);
        // Choosing the bank does three things checked here: its account is shown, its first free
        // leaf becomes the number, and the list of free leaves holds both.
        QCOMPARE(f->Label13->text(), bank);
        QCOMPARE(f->CxCheqeNo->text(), QStringLiteral("178010"));
        QCOMPARE(f->MSDCheqe.RecordCount(), 2);
        DialogScript script;
        cheque(*f, QString(), 700000, QStringLiteral("1403/05/10"));
        save(*f);
        QCOMPARE(f->CxCheqeNo->text(), QStringLiteral("178011"));
        // The date moves on a month for a paid cheque as well, though the box that starts a
        // received series is not shown here.
        QCOMPARE(f->EdTarikh->text(), QStringLiteral("1403/06/10"));
        cheque(*f, QString(), 800000, QString());
        save(*f);
        // After the last leaf the proposal is simply the number before it plus one: 178011 gives
        // 178012, which is no leaf in the table.
        QCOMPARE(f->CxCheqeNo->text(), QStringLiteral("178012"));
        qxtest::SaveScreenshot(*f, QStringLiteral("cheque-dialog-paid"));
        QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|')));
        f.reset();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_No || ':' || Ch_P_AccBank || ':' || Se_Acc || ':' || Dt_Acc, ' ' ORDER BY V_SysNo) "
                                     "FROM dbo.TmpDVajh WHERE V_Id = %1").arg(p.doc)),
                 QStringLiteral("178010:%1:%2:%3 178011:%1:%2:%3").arg(bank, kPayable, kParty));
        QCOMPARE(issue(true, p.doc, 2), QStringLiteral("1/2"));
        // The leaves are looked at only after the issue; the temporary lines alone are not what
        // this checks. The query has no bank filter, so it also shows that no other leaves exist.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialForm || ':' || UseStatuse, ' ' ORDER BY RowID) FROM dbo.D_DCheqe")),
                 QStringLiteral("178010:1 178011:1"));
        checksHold();

        Parent q;
        q.payment = true;
        q.doc = document(true);
        f = open(q);
        chooseBank(*f, bank);
        // A new document on the same bank finds both leaves used, so nothing is offered and the
        // number has to be typed.
        QCOMPARE(f->MSDCheqe.RecordCount(), 0);
        cheque(*f, QStringLiteral("178010"), 500000, QString());
        // Queued before the save, because the message is modal and save() does not return until it
        // has been answered.
        script.Answer(mrOk);
        save(*f);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeNumberUsed});
        QCOMPARE(lines(q.doc), 0);
        chooseBank(*f, bank2);
        // The number and amount are entered again after the change of bank. The same number passes
        // now: it has to be unique within one bank, not across banks.
        cheque(*f, QStringLiteral("178010"), 500000, QString());
        save(*f);
        QCOMPARE(lines(q.doc), 1);
        // A line of this document holds the number on that bank now.
        cheque(*f, QStringLiteral("178010"), 500000, QString());
        // Drops the texts of the first refusal, so the list compared below holds just the message
        // of this save.
        script.Clear();
        script.Answer(mrOk);
        save(*f);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeNumberUsed});
    }

    // A received cheque's boxes by the keyboard: the bank name completes from the banks'
    // defined values as it is typed, Enter walks down the boxes in their order and Up back;
    // the button beside the name opens the banks' picker.
    void keysAndBankName()
    {
        // Declared before the data module it covers for, so the new module is destroyed first and
        // the former pointer is put back after that. The dialog is made later still and is gone
        // before both.
        qxtest::Kept<TFDM2*> keptDm2(FDM2);
        auto dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // The row is inserted with the Kind and Typ that the program's own table gives for bank
        // names, so it is found by the same key the dialog uses.
        const TDefinedValueKind& k = DefinedValueKind(DFT_Bank);
        exec(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'ملت', %1, %2) ON CONFLICT DO NOTHING")
                 .arg(k.Kind)
                 .arg(k.Typ));
        Parent p;
        p.doc = document(false);
        auto f = open(p);
        QApplication::setActiveWindow(f.get());
        f->CxBankName->setFocus();
        // Keys go where the keyboard sends them: to the box that has the focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->CxBankName));
        // The letters are sent as text with an unknown key, since QTest's character clicks take
        // only ASCII. They go one at a time because completion happens per keystroke: two letters
        // give the whole name, with the added last letter selected, so that further typing
        // replaces it.
        for (const QChar c : QStringLiteral("مل"))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(f->CxBankName->currentText(), QStringLiteral("ملت"));
        QCOMPARE(f->CxBankName->lineEdit()->selectedText(), QStringLiteral("ت"));
        // Backspace takes the completed part away and completes nothing again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(f->CxBankName->currentText(), QStringLiteral("مل"));
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("ت"), Qt::NoModifier);
        QCOMPARE(f->CxBankName->currentText(), QStringLiteral("ملت"));
        // Gives the name of the focused box, or an empty string when nothing has the focus, so a
        // lost focus shows as a gap in the sequence instead of a crash.
        const auto at = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        QStringList down, up;
        // Ten presses lead from the bank name to the description. One more would be Enter in the
        // description, which saves; the count of stored lines below confirms that walking down
        // stored nothing.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            down << at();
        }
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            up << at();
        }
        QCOMPARE(down.join(u' '), QStringLiteral("CxJary Cx_City Cx_BrCode Cx_BrName CxCheqeNo Cx_SayadNu CxPrice EdTarikh "
                                                 "CxCheqeUserCode cxCheqeDesk"));
        QCOMPARE(up.join(u' '), QStringLiteral("CxCheqeUserCode EdTarikh CxPrice Cx_SayadNu CxCheqeNo Cx_BrName Cx_BrCode Cx_City "
                                               "CxJary"));
        QCOMPARE(lines(p.doc), 0);
        DialogScript script;
        // The picker blocks inside the click, so its closing is queued first. value(0) yields an
        // empty entry if no dialog was shown, which fails the comparison cleanly.
        script.Reject();
        QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        QCOMPARE(script.ShownDialogs().value(0).className, QStringLiteral("TFDefined_Value"));
    }

    // The checks before a save, in their order, each leaving nothing stored.
    void checksInOrder()
    {
        Parent p;
        p.doc = document(false);
        auto f = open(p);
        DialogScript script;
        // One step of the chain: click save, expect exactly this message, the focus on the box at
        // fault and nothing stored. The button is clicked in place of save(), because save()
        // enters the description and would have it made, and the empty description could then not
        // be tested.
        const auto refused = [&](const QString& message, QWidget* focus) {
            script.Clear();
            script.Answer(mrOk);
            QTest::mouseClick(f->BtnSaveInResidVajh, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{message});
            QCOMPARE(f->focusWidget(), focus);
            QCOMPARE(lines(p.doc), 0);
        };
        // From here each step mends only the box just refused. The next message can then appear
        // only if that check comes after the ones already passed, which is what proves the order.
        refused(kMsgChequeNoNumber, f->CxCheqeNo);
        f->CxCheqeNo->setText(QStringLiteral("77"));
        refused(kMsgChequeNoAmount, f->CxPrice);
        f->CxPrice->SetValue(Currency(1000));
        // Month 13 is put in as plain text and not through SetDate, so the box really holds a date
        // that does not exist when the save reads it.
        f->EdTarikh->setText(QStringLiteral("1403/13/01"));
        refused(kMsgChequeBadDue, f->EdTarikh);
        f->EdTarikh->SetDate(QStringLiteral("1403/02/01"));
        f->cxCheqeDesk->clear();
        refused(kMsgChequeNoDescription, f->cxCheqeDesk);
        f->cxCheqeDesk->setText(QStringLiteral("بابت"));
        refused(kMsgChequeNoBankName, f->CxBankName);
        f->CxBankName->setEditText(QStringLiteral("ملت"));
        refused(kMsgChequeNoJary, f->CxJary);
        f->CxJary->setText(QStringLiteral("4455"));
        // With the last box filled the same click stores the line and asks nothing, so the six
        // refusals above are all that stood in the way.
        script.Clear();
        QTest::mouseClick(f->BtnSaveInResidVajh, Qt::LeftButton);
        QVERIFY(script.Texts().isEmpty());
        QCOMPARE(lines(p.doc), 1);
        // A paid cheque without its bank.
        Parent q;
        // A payment needs the chosen bank where a receipt needs bank name and account number.
        // Number, amount and description are given, so the missing bank is the only thing left to
        // refuse.
        q.payment = true;
        q.doc = document(true);
        auto g = open(q);
        cheque(*g, QStringLiteral("5"), 1000, QString());
        g->cxCheqeDesk->setText(QStringLiteral("بابت"));
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(g->BtnSaveInResidVajh, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeNoBank});
    }

    // The questions: a received cheque like one in the document (No keeps it out, Yes
    // stores it), a black-listed drawer account (No stops with the bank name focused), a
    // repeated endorsement number while the company asks (0 never repeats), and another
    // open paid cheque of the bank that day while the company asks (Yes goes back to the
    // date).
    void questions()
    {
        Parent p;
        p.doc = document(false);
        auto f = open(p);
        DialogScript script;
        // Writes the whole cheque again before each try, since a save clears or moves on some of
        // the boxes. Endorsement number 0 never counts as repeated, which keeps that question out
        // of this part.
        const auto typed = [&] {
            drawee(*f);
            cheque(*f, QStringLiteral("9001"), 50000, QStringLiteral("1403/04/01"));
            f->CxCheqeUserCode->setText(QStringLiteral("0"));
        };
        typed();
        save(*f);
        QCOMPARE(lines(p.doc), 1);
        typed();
        // No keeps the second copy out and the count stays 1; the same cheque again with Yes
        // brings it to 2. The comparison is with a line of this document, as nothing has been
        // issued yet.
        script.Answer(mrNo);
        save(*f);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeAskRepeated});
        QCOMPARE(lines(p.doc), 1);
        typed();
        script.Clear();
        script.Answer(mrYes);
        save(*f);
        QCOMPARE(lines(p.doc), 2);

        // The list holds the account in Persian digits and the dialog gets 7788 in Latin ones, so
        // the match also shows that the two forms count as equal. Cheque number 9100 is new, which
        // leaves the black list as the only question.
        exec(QStringLiteral("INSERT INTO dbo.CheqeBlackListJary (JaryCode, Ch_BankName) VALUES ('۷۷۸۸', 'ملي')"));
        drawee(*f, QStringLiteral("ملي"), QStringLiteral("7788"));
        cheque(*f, QStringLiteral("9100"), 60000, QString());
        script.Clear();
        script.Answer(mrNo);
        save(*f);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeAskBlackList});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->CxBankName));
        QCOMPARE(lines(p.doc), 2);

        // Endorsement numbers: 12 stored once, asked the second time; 0 never asked.
        SetCompanyOption(&TCompanyOptions::CanRepeatBNCheqe, true);
        // Puts back the drawee that is not on the black list, or the question above would come
        // again with each of the following saves.
        drawee(*f);
        for (const QString& user : {QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0")}) {
            // The number is built from the count of stored lines, giving 922, 923 and 924, so no
            // cheque repeats another and only the endorsement number is under test.
            cheque(*f, QStringLiteral("92") + QString::number(lines(p.doc)), 70000, QString());
            f->CxCheqeUserCode->setText(user);
            script.Clear();
            save(*f);
            QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|')));
        }
        cheque(*f, QStringLiteral("9300"), 70000, QString());
        f->CxCheqeUserCode->setText(QStringLiteral("12"));
        script.Clear();
        script.Answer(mrNo);
        save(*f);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeAskUserCode});
        // Two lines from the first part and three from the loop make 5; the second 12 was answered
        // with No and added nothing.
        QCOMPARE(lines(p.doc), 5);
        SetCompanyOption(&TCompanyOptions::CanRepeatBNCheqe, false);

        // Another open paid cheque of the bank due that day.
        Parent q;
        q.payment = true;
        q.doc = document(true);
        auto g = open(q);
        chooseBank(*g, bank);
        cheque(*g, QStringLiteral("300"), 90000, QStringLiteral("1403/08/01"));
        save(*g);
        // The first cheque is issued so that the next document meets an open cheque of the bank,
        // not a line of its own.
        g.reset();
        QCOMPARE(issue(true, q.doc, 7), QStringLiteral("1/7"));
        Parent r;
        r.payment = true;
        r.doc = document(true);
        g = open(r);
        chooseBank(*g, bank);
        SetCompanyOption(&TCompanyOptions::AlertOnRepeririveCheqe, true);
        cheque(*g, QStringLiteral("301"), 90000, QStringLiteral("1403/08/01"));
        script.Clear();
        // Yes has the opposite effect here to the repeated-cheque question: there it stores the
        // line, here it sends the user back to the date and stores nothing.
        script.Answer(mrYes);
        save(*g);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeAskSameDay});
        QCOMPARE(g->focusWidget(), static_cast<QWidget*>(g->EdTarikh));
        QCOMPARE(lines(r.doc), 0);
        // The boxes still hold the cheque after the refusal, so it is saved again as it stands,
        // this time with No, which stores it.
        script.Clear();
        script.Answer(mrNo);
        save(*g);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeAskSameDay});
        QCOMPARE(lines(r.doc), 1);
        SetCompanyOption(&TCompanyOptions::AlertOnRepeririveCheqe, false);
        // Same bank and day a third time, but with the option off: the question depends on the
        // option, not on what is stored.
        cheque(*g, QStringLiteral("302"), 90000, QStringLiteral("1403/08/01"));
        script.Clear();
        save(*g);
        QVERIFY(script.Texts().isEmpty());
        QCOMPARE(lines(r.doc), 2);
    }

    // The Sayad identifier: an empty one is never looked up; one a stored cheque or a line
    // of the document holds is refused in voucher mode, not in the editor's mode. The line
    // editor refuses a paid cheque's number used on its bank and a used Sayad identifier,
    // the edited line left out.
    void sayadAndEditor()
    {
        Parent p;
        p.payment = true;
        p.doc = document(true);
        auto f = open(p);
        chooseBank(*f, bank);
        DialogScript script;
        // Two cheques with the Sayad box left empty. If an empty identifier were compared like any
        // other, the second would be refused as a repeat of the first.
        for (const QString& no : {QStringLiteral("11"), QStringLiteral("12")}) {
            cheque(*f, no, 1000, QString());
            save(*f);
        }
        QCOMPARE(lines(p.doc), 2);
        cheque(*f, QStringLiteral("13"), 1000, QString());
        f->Cx_SayadNu->setText(QStringLiteral("1111222233334444"));
        save(*f);
        QCOMPARE(lines(p.doc), 3);
        cheque(*f, QStringLiteral("14"), 1000, QString());
        f->Cx_SayadNu->setText(QStringLiteral("1111222233334444"));
        script.Answer(mrOk);
        save(*f);
        QCOMPARE(script.Texts(), QStringList{kMsgChequeSayadUsed});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Cx_SayadNu));
        QCOMPARE(lines(p.doc), 3);
        f.reset();
        // The same document and the same identifier, opened in the editor's mode with the other
        // save button. Enter in the description saves here too, and cheque 14, refused a moment
        // ago, becomes the fourth line.
        f = open(p, TVajhModatiMode::Edit);
        chooseBank(*f, bank);
        QVERIFY(f->BtnSaveInEditResidVajh->isVisible() && !f->BtnSaveInResidVajh->isVisible());
        cheque(*f, QStringLiteral("14"), 1000, QString());
        f->Cx_SayadNu->setText(QStringLiteral("1111222233334444"));
        script.Clear();
        save(*f);
        QVERIFY(script.Texts().isEmpty());
        QCOMPARE(lines(p.doc), 4);
        f.reset();

        // The line editor: cheque 11 given 12's number, then 13's Sayad identifier; cheque
        // 12 keeps its own number.
        const qint64 line11 = text(QStringLiteral("SELECT V_SysNo FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_No = '11'").arg(p.doc)).toLongLong();
        const qint64 line12 = text(QStringLiteral("SELECT V_SysNo FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_No = '12'").arg(p.doc)).toLongLong();
        // Opens the line editor on one stored line, applies the change and clicks OK. The expected
        // messages appear while that click is still running, so their answers are queued behind
        // the editor's own step. After a refusal the editor stays open and is rejected to end the
        // call; the result is true only when the line was saved.
        const auto edit = [&](qint64 line, const std::function<void(TFEditVajh&)>& change, QStringList answers) {
            DialogScript s;
            s.Do([&](QDialog& d) {
                auto& e = static_cast<TFEditVajh&>(d);
                change(e);
                QTest::mouseClick(e.BtnOk, Qt::LeftButton);
                if (e.isVisible())
                    e.reject();
            });
            for (int i = 0; i < answers.size(); ++i)
                s.Answer(mrOk);
            const bool done = EditVajhLine(nullptr, TEditVajhOpen{.payment = true, .SelectedEditRecordNumber = line});
            QStringList texts = s.Texts();
            // The script notes a text for each dialog in the order shown. The first is the editor
            // itself, so it is dropped and only the messages remain to compare.
            texts.removeFirst();
            [&] { QCOMPARE(texts, answers); }();
            return done;
        };
        QVERIFY(!edit(line11, [](TFEditVajh& e) { e.CxCheqeNo->setText(QStringLiteral("12")); }, {kMsgChequeNumberUsed}));
        QVERIFY(!edit(line11, [](TFEditVajh& e) { e.Cx_Sayad->setText(QStringLiteral("1111222233334444")); }, {kMsgChequeSayadUsed}));
        // Cheque 12 is saved with its number unchanged. Were the edited line not left out of the
        // search, it would find itself and be refused like cheque 11.
        QVERIFY(edit(line12, [](TFEditVajh& e) { e.CxPrice->SetValue(Currency(2000)); }, {}));
        QCOMPARE(text(QStringLiteral("SELECT V_Price::numeric(19,0) FROM dbo.TmpDVajh WHERE V_SysNo = %1").arg(line12)), QStringLiteral("2000"));
    }

    // In the voucher form: the cheque kind opens the cheque dialog, its lines in the cheque
    // tab (Ctrl+2), F4 on one the line editor's cheque panel; a payment's cheque printed on
    // its bank's layout ("cheqechap.fr3": the due date and the amount in words), and the
    // missing template's message.
    void voucherForm()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        // The templates are read from a RepSource folder beside the test program; the end of this
        // test points the path elsewhere to provoke the missing template.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        // A modal preview runs and closes inside the click that opens it, so what its step
        // collects is complete by the time the click returns.
        rep.PreviewSettings().modal = true;
        // Each bank gets a layout so that the print dialog has something to leave out: it must
        // list the one of bank 1001 and not the other.
        exec(QStringLiteral("INSERT INTO dbo.H_CheqeChap (B_Code, C_Name) VALUES ('1001', 'مدل ملت'), ('1002', 'مدل صادرات')"));
        auto f = std::make_unique<TFResidVajh>(nullptr, TResidVajhOpen{Type_ResidVajh::R_PV});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        DialogScript script;
        script.Do([&](QDialog& d) {
            auto* c = qobject_cast<TFVajhModati*>(&d);
            // The dialog works on the form's own temporary document, so a cheque saved there would
            // become a line of this voucher.
            QVERIFY(c && c->IsPaid() && c->ResidVajhID == f->TmpVajhID && c->BtnSaveInResidVajh->isVisible());
            d.done(QDialog::Rejected);
        });
        QVERIFY(f->B_KindCheqe->isEnabled());
        QCOMPARE(f->AccCodeTarafResidVajh, kParty);   // the picker opened with the form
        QTest::keyClick(f.get(), Qt::Key_F2);         // the kind panel
        QVERIFY(f->PKind->isVisible());
        QTest::mouseClick(f->B_KindCheqe, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.ShownDialogs().size(), 1);
        // The cheque tab comes to the front although the dialog was rejected and nothing was
        // stored.
        QCOMPARE(f->Tabs->currentIndex(), 1);
        QVERIFY(f->cxGrid2->isVisible() && !f->cxGrid1->isVisible());
        // The form is itself a line parent like the test's own, so the line is handed over
        // directly, as the dialog would do. 22 July 2024 is 1403/05/01, the date looked for on the
        // printed cheque further down.
        QVERIFY(f->SaveNewVajhModati(TChequeLine{.account = kPayable, .number = QStringLiteral("4321"), .price = Currency(12500000),
                                                 .due = QDateTime(QDate(2024, 7, 22), QTime(0, 0)),
                                                 .description = QStringLiteral("بابت"), .bankAccount = bank}));
        QCOMPARE(f->MsModati.RecordCount(), 1);
        QCOMPARE(f->L_SumCheqe->text(), QStringLiteral("12,500,000"));
        qxtest::SaveScreenshot(*f, QStringLiteral("voucher-form-cheques"));
        QApplication::setActiveWindow(f.get());
        QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::Key_1));
        QVERIFY(f->cxGrid1->isVisible() && !f->cxGrid2->isVisible());
        QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::Key_2));
        QVERIFY(f->cxGrid2->isVisible());

        // F4: the line editor on the cheque.
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& e = static_cast<TFEditVajh&>(d);
            QVERIFY(e.PModati->isVisible() && !e.PNaghdi->isVisible() && e.P_P_Check->isVisible());
            QCOMPARE(e.CxCheqeNo->text(), QStringLiteral("4321"));
            QCOMPARE(e.Label13->text(), bank);
            e.reject();
        });
        QApplication::setActiveWindow(f.get());
        // The focus goes to the cheque grid first, so that F4 acts on the cheque line.
        f->cxGrid2->setFocus();
        QTest::keyClick(f.get(), Qt::Key_F4);
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFEditVajh"));

        // The print column: the layout dialog, then the preview.
        QStringList texts;
        const QString pdf = QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("paid-cheque.pdf"));
        // Removes what an earlier run may have left, so the check of the file at the end can only
        // pass on a PDF written now.
        QFile::remove(pdf);
        bool pdfWritten = false;
        QString pdfError;
        script.Clear();
        // Three dialogs follow one click on the print cell, queued in the order they appear: this
        // layout dialog, the message raised from inside it while no layout is chosen, and the
        // preview after its OK.
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFChapCheqe&>(d);
            QCOMPARE(c.windowTitle(), QStringLiteral("چاپ چک"));
            // The layouts of the cheque's bank only, its one layout chosen.
            QCOMPARE(c.L_Cheqe->count(), 1);
            QCOMPARE(c.L_Cheqe->currentText(), QStringLiteral("مدل ملت"));
            QCOMPARE(c.CheqeDesc->text(), QStringLiteral("آرش"));
            qxtest::SaveScreenshot(c, QStringLiteral("cheque-print-dialog"));
            // No layout chosen: Ctrl+P refuses with the focus on the list.
            QApplication::setActiveWindow(&c);
            c.L_Cheqe->setCurrentIndex(-1);
            c.CheqeDesc->setFocus();
            QTest::keyClick(c.CheqeDesc, Qt::Key_P, Qt::ControlModifier);
            QVERIFY(c.isVisible());
            QCOMPARE(c.focusWidget(), static_cast<QWidget*>(c.L_Cheqe));
            c.L_Cheqe->setCurrentIndex(0);
            // The payee's text is changed from the proposed name, so that its appearance on the
            // cheque shows the dialog's text being printed and not the party's name.
            c.CheqeDesc->setText(QStringLiteral("آقاي آرش"));
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        });
        script.Answer(mrOk);
        // Runs while the preview is open. Every printed item is noted as name=text for the checks
        // below, and the prepared pages are written as picture and PDF before the preview is
        // closed.
        script.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.name + u'=' + i.text;
            if (!rep.Prepared().pages.isEmpty())
                report::RenderPageImage(rep.Prepared().pages.first(), 96)
                    .save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("paid-cheque.png")));
            pdfWritten = report::WritePdf(rep.Prepared(), pdf, QStringLiteral("cheque"), pdfError);
            d.done(QDialog::Rejected);
        });
        // Looks the print column up by its field name, so the test does not depend on the column
        // order. If it is missing, -1 gives an invalid index and the check below stops the test
        // before the click.
        const QModelIndex cell = f->cxGrid2->View()->model()->index(0, [&] {
            for (int c = 0; c < f->cxGrid2->View()->model()->columnCount(); ++c)
                if (f->cxGrid2->Model()->ColumnField(c).compare(QLatin1String("PrintCheqe"), Qt::CaseInsensitive) == 0)
                    return c;
            return -1;
        }());
        QVERIFY(cell.isValid());
        // Item views take their mouse events on the viewport, so the click goes there, at the
        // centre of the cell.
        QTest::mouseClick(f->cxGrid2->View()->viewport(), Qt::LeftButton, {}, f->cxGrid2->View()->visualRect(cell).center());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // Entry 0 is the layout dialog; entry 1 is the message it raised over itself.
        QCOMPARE(script.Texts().value(1), kMsgChequeLayoutNotChosen);
        const QString all = texts.join(u'|');
        // texts.contains compares a whole item, so the date in words and the payee must match
        // exactly. The checks on the joined text look only for the beginning of an item and allow
        // the layout to print something after the amount.
        QVERIFY2(texts.contains(QStringLiteral("DDate=") + FarsiDateToWords(QStringLiteral("1403/05/01"))), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("Vajh=آقاي آرش")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("MDPrice=") + text(QStringLiteral("SELECT dbo.SayFarsi(12500000)"))), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("MDate=1403/05/01")), qPrintable(all));
        QVERIFY2(pdfWritten, qPrintable(pdfError));
        QFile out(pdf);
        // Only the file's opening marker is read, enough to show that a PDF was written and not an
        // empty file.
        QVERIFY(out.open(QIODevice::ReadOnly) && out.read(5) == "%PDF-");

        // Without the template: its message, nothing printed.
        SetAppPath(&TAppPaths::ReportPath, QDir::tempPath() + QStringLiteral("/no-reports/"));
        script.Clear();
        // The layout dialog still comes first and is accepted; the template is looked for after
        // that, and the message names the full path it tried.
        script.Accept().Answer(mrOk);
        f->PrintCheque();
        QCOMPARE(script.LastText(), kMsgChequeTemplateMissing + AppPaths().ReportPath + kChequeTemplate);
        f.reset();
    }
    // The issued payment's editor: during an edit the paid cheque ("چاپ چک", the cheque
    // tab) prints from the copy, so an amount changed and not yet saved is what prints.
    void editorCheque()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        qxtest::Kept<bool> active(FDM0->ThisYearIsActive);
        FDM0->ThisYearIsActive = true;
        // voucherForm adds the same layout and init does not clear the table. Adding it only when
        // absent lets this test run alone or after that one, with one layout for the bank in
        // either case.
        if (text(QStringLiteral("SELECT count(*) FROM dbo.H_CheqeChap WHERE B_Code = '1001'")) == QStringLiteral("0"))
            exec(QStringLiteral("INSERT INTO dbo.H_CheqeChap (B_Code, C_Name) VALUES ('1001', 'مدل ملت')"));
        Parent p;
        p.payment = true;
        p.doc = document(true);
        // Stores the line without any dialog, since here the cheque is only the starting point: it
        // is issued as payment 7 and then opened for correction.
        QVERIFY(p.SaveNewVajhModati(TChequeLine{.account = kPayable, .number = QStringLiteral("5511"), .price = Currency(12500000),
                                                .due = QDateTime(QDate(2024, 7, 22), QTime(0, 0)),
                                                .description = QStringLiteral("بابت"), .bankAccount = bank}));
        QCOMPARE(issue(true, p.doc, 7), QStringLiteral("1/7"));
        auto f = std::make_unique<TFEditResidVajh>(nullptr, TEditResidVajhOpen{Type_EditResidVajh::E_R_PV});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->Edit1->setFocus();
        // Typing the voucher number and pressing Enter loads the issued voucher into the form.
        QTest::keyClicks(f->Edit1, QStringLiteral("7"));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        QVERIFY(f->BtnPrintCheqe->isVisible());
        QTest::keyClick(f.get(), Qt::Key_2, Qt::ControlModifier);
        DialogScript script;
        script.Answer(mrOk);
        QTest::mouseClick(f->BtnEdit, Qt::LeftButton);
        // A positive number is the id of the temporary copy that the edit works on. If the edit
        // did not start, the output shows the voucher's id and any dialogs that came up.
        QVERIFY2(f->TmpEditVajhNumber > 0, qPrintable(QString::number(f->FID) + u'|' + script.Texts().join(u'|') + u'|' +
                                                     script.Unexpected().join(u'|')));
        // The copy's cheque as the line editor leaves it before the save.
        exec(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 13000000 WHERE V_Id = %1").arg(f->TmpEditVajhNumber));
        f->RefreshVajhLines();
        QStringList texts;
        script.Clear();
        // The layout dialog is confirmed as it opens; its single layout is chosen already.
        script.Do([&](QDialog& d) { QTest::mouseClick(static_cast<TFChapCheqe&>(d).B_Ok, Qt::LeftButton); });
        script.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.name + u'=' + i.text;
            d.done(QDialog::Rejected);
        });
        QTest::mouseClick(f->BtnPrintCheqe, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        const QString all = texts.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("MDPrice=") + text(QStringLiteral("SELECT dbo.SayFarsi(13000000)"))), qPrintable(all));
        // The issued line is still at 12,500,000, so the new amount on the cheque came from the
        // copy and printing saved nothing.
        QCOMPARE(text(QStringLiteral("SELECT V_Price::numeric(19,0) FROM dbo.D_Vajh WHERE Ch_NO = '5511'")), QStringLiteral("12500000"));
        f.reset();

        // A receipt from the payee being corrected takes the unpaid cheque back from the
        // give-back list of the edit (F2 on its tab): the copy changed, the save enabled.
        Parent r;
        // Receipt 8 from the same party, with a received cheque of its own. Paid cheque 5511 from
        // above is still issued and unpaid, and is the one to be taken back.
        r.doc = document(false);
        QVERIFY(r.SaveNewVajhModati(TChequeLine{.account = kReceivable, .number = QStringLiteral("6611"), .price = Currency(400000),
                                                .due = QDateTime(QDate(2024, 8, 1), QTime(0, 0)),
                                                .jary = QStringLiteral("4455"), .bankName = QStringLiteral("ملت")}));
        QCOMPARE(issue(false, r.doc, 8), QStringLiteral("1/8"));
        f = std::make_unique<TFEditResidVajh>(nullptr, TEditResidVajhOpen{Type_EditResidVajh::E_R_DV});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->Edit1->setFocus();
        QTest::keyClicks(f->Edit1, QStringLiteral("8"));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f->BtnEdit, Qt::LeftButton);
        // Starting the edit makes the copy but leaves the save disabled; it becomes available only
        // once something in the copy has changed.
        QVERIFY(f->TmpEditVajhNumber > 0 && !f->BtnSave->isEnabled());
        QTest::keyClick(f.get(), Qt::Key_3, Qt::ControlModifier);
        QStringList offered;
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& o = static_cast<TFvajhOdati&>(d);
            // Read while the dialog is open, before the click takes a cheque from it. Only 5511
            // may be offered: cheque 6611 came from the party and is not one of the company's own
            // to be given back.
            db::DataSet* list = &ExistingChequeList(TChequeListParent::EditResidVajh, TChequeListKind::GiveBack);
            for (int i = 0; i < list->RecordCount(); ++i)
                offered << list->ViewValue(i, list->FieldByName(u"Ch_No").Index()).toString().trimmed();
            QTest::mouseClick(o.B_Odat, Qt::LeftButton);
        });
        QTest::keyClick(f.get(), Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(offered, QStringList{QStringLiteral("5511")});
        QCOMPARE(f->MsLines.RecordCount(), 1);
        QVERIFY(f->BtnSave->isEnabled());
        f.reset();
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included here, after the class.
QX_TEST_CLASS(TstVajhModati)
#include "tst_vajh_modati.moc"
