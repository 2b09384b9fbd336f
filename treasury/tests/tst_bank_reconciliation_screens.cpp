// The screens of the cheque books, their leaves, the bank reconciliation and the bad cheque
// accounts, driven as the clerk does: the book list and its delete, the leaves by bank and
// kind with the cheque on each and the void, the paid cheques report opened on a leaf; the
// reconciliation's views and bands, marking one and all, the finalising checks and issue,
// the documents' void; the bad accounts' entry panel; the layout dialog's guide geometry.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UActionDispatch.h"
#include "shell/UDefined_Value.h"
#include "tests/support/DialogScript.h"
#include "treasury/tests/ChequeStatusFixture.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UBankVerify.h"
#include "treasury/UCheqeBlackListJary.h"
#include "treasury/UDCheqeList.h"
#include "treasury/UDasteCheqe_NE.h"
#include "treasury/UDastecheqe.h"
#include "treasury/UPrintCheqeList.h"
#include "treasury/URepCHaqePardakhty.h"
#include "treasury/UTreasury.h"
#include "treasury/UVerifyBank_NE.h"
#include "treasury/UViewBankVerify.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

using namespace qxtest;

// Presses the keys and buttons of the treasury screens over a real company database, then compares
// what the grids and message boxes show with what the tables hold. The set-up slot builds one
// company, a logged-in user, a bank and the shared data module, and the test slots use them in
// turn, so those that work on tables begin by emptying the ones they count. Message boxes and
// dialogs are modal, so their answers are queued in a DialogScript before the action that opens
// them. Access rights, the screen opener, the clock and the year's dates are shared by the whole
// process, and a slot that changes one puts it back.
class TstBankReconciliationScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    // Owns the module that the global FDM2 points to; the global is a plain pointer and frees
    // nothing.
    std::unique_ptr<TFDM2> dm2;
    // The ledger account the database gave to bank 1001, read back rather than written here. The
    // voucher lines are posted to it and the reconciliation screen chooses its bank by it.
    QString bankAcc;

    // The tests read and prepare tables through this connection directly, past the screens and
    // their checks.
    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }
    static void press(QWidget& f, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Focus belongs to the active window, so without this the focus widget could be none, or
        // one of a window opened earlier.
        QApplication::setActiveWindow(&f);
        // The key goes to the focused child as a real key press would, and to the form itself when
        // the focus is nowhere or in another window.
        QWidget* target = QApplication::focusWidget() && f.isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : &f;
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    // The grid's rows: one field of each, joined by blanks.
    static QString rows(db::DataSet& d, const char16_t* field) { return Column(d, field).join(u' '); }
    // Sets all bits of the entry's access byte, or none, in the process-wide rights. A test that
    // takes a right away must give it back, or later slots are refused too.
    void grant(const char* entry, bool on)
    {
        const int e = FindAccessEntry(QString::fromLatin1(entry));
        UserAccess.SetRaw(e, on ? 0xFF : 0);
    }
    // A voucher of three bank lines (100 in, 200 in, 300 out) against the cash box.
    void bankVoucher(int number)
    {
        // 2024-04-01 is 1403/01/13, the day the search test's date limits are chosen around.
        const int v = Voucher(co(), number, QStringLiteral("2024-04-01"));
        for (int i = 1; i <= 3; ++i) {
            // Only the third bank line takes the other side. The note ends in number * 10 + i, so
            // voucher 2 carries 21, 22 and 23, and a search for 23 meets the 300 line alone.
            Article(co(), v, bankAcc, i == 3, QString::number(i * 100), QStringLiteral("NOTE"),
                    QStringLiteral("'عمليات %1'").arg(number * 10 + i));
            // The cash line has the opposite side and the same amount, so each pair balances and
            // so does the voucher.
            Article(co(), v, kCash, i != 3, QString::number(i * 100));
        }
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("bankscreens"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank", "F_DasteCheqe", "Rep_DasteCheqe", "FDelBargeCheqe", "FR_P_Cheqe", "F_VBank",
                                             "F_BankVerification", "F_BlackList"});
        // A failed check in this slot makes Qt Test skip the test functions, so none of them runs
        // without its bank.
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        bankAcc = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        QVERIFY(!bankAcc.isEmpty());
        // Done before any slot runs, as the dispatcher later looks up the leaf list and the paid
        // cheques report by their registered names.
        RegisterTreasuryScreens();
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
        // The stored values' look-ups are the shared data module's.
        dm2 = std::make_unique<TFDM2>();
        // The global borrows the module from dm2, so it is valid only until cleanupTestCase.
        FDM2 = dm2.get();
    }
    void cleanupTestCase()
    {
        // The global is cleared before its module is destroyed, so it never points to a dead
        // object; the module then goes before the company world it was made in.
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // The book list of one bank: its title and books, the search by number, the delete
    // refused for a book with a voided leaf and done for a free one after the question; F7
    // under the leaf-list flag opens the leaves of the book's bank.
    void chequeBookList()
    {
        // Leaves go before the books that hold them. Both books get two leaves, and only A-2 is
        // marked used with state 6, which makes A10 the book that can't be deleted and B20 the one
        // that can.
        exec(QStringLiteral("DELETE FROM dbo.D_DCheqe; DELETE FROM dbo.H_DCheqe;"
                            "SELECT dbo.New_DasteCheqe('1001', 'A10', 2, '&A-1&A-2'); SELECT dbo.New_DasteCheqe('1001', 'B20', 2, '&B-1&B-2');"
                            "UPDATE dbo.D_DCheqe SET UseStatuse = 1, LastStatuse = '6' WHERE SerialForm = 'A-2'"));
        TFDastecheqe f;
        // The bank's code and name are set before FormInit, which makes the title and the list
        // from them.
        f.BankCode = QStringLiteral("1001");
        f.BankName = QStringLiteral("ملت");
        f.FormInit();
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("ليست دسته چك هاي مربوط به بانك ملت"));
        QCOMPARE(rows(f.MsList, u"DCheqeSerial_ID"), QStringLiteral("A10 B20"));
        // The blanks around the 2 must not count, and the match is inside the number: B20 has a 2,
        // A10 has none.
        f.E_Search->setText(QStringLiteral(" 2 "));
        QCOMPARE(rows(f.MsList, u"DCheqeSerial_ID"), QStringLiteral("B20"));
        f.E_Search->clear();
        SaveScreenshot(f, QStringLiteral("cheque-book-list"));

        DialogScript script;
        // Yes answers the question and OK closes the refusal: the used leaf is noticed only after
        // the clerk has confirmed.
        script.Answer(mrYes).Answer(mrOk);
        f.MsList.First();
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgBookDeleteAsk, kMsgBookLeafUsed}));
        script.Clear();
        script.Answer(mrNo);
        f.MsList.Last();
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(rows(f.MsList, u"DCheqeSerial_ID"), QStringLiteral("A10 B20"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.MsList.Last();
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgBookDeleted);
        QCOMPARE(rows(f.MsList, u"DCheqeSerial_ID"), QStringLiteral("A10"));
        // B20's two leaves went with their book; the two left are those of A10.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_DCheqe")), QStringLiteral("2"));

        // F2: a new book through the book dialog; the leaves another book holds are counted.
        script.Clear();
        // This runs while the book dialog is open inside the click on B_New further down; it must
        // end by closing the dialog, which the Ctrl+S does.
        script.Do([](QDialog& dlg) {
            auto& d = dynamic_cast<TFDasteCheqe_NE&>(dlg);
            QApplication::setActiveWindow(&d);
            // A check that fails in here returns from the lambda only, not from the test.
            QCOMPARE(d.L_Header->text(), QStringLiteral("تعريف دسته چك براي بانك ملت"));
            d.EdBookNo->setText(QStringLiteral("C30"));
            d.EdCount->setText(QStringLiteral("3"));
            QTest::mouseClick(d.CbPrefix, Qt::LeftButton);
            QTest::keyClicks(d.EdPrefix, QStringLiteral("A-"));
            // Prefix A-, first serial 1 and count 3 give A-1, A-2 and A-3. Book A10 already holds
            // the first two, so the closing message counts 2 repeated serials and only A-3 is
            // stored as new.
            d.EdSerial->setText(QStringLiteral("1"));
            QTest::keyClick(&d, Qt::Key_F2);
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        });
        script.Answer(mrOk);
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        // Looked at before the texts, so that a box nobody queued an answer for is printed by its
        // own words instead of showing up as a wrong last text.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.LastText(), kMsgBookSaved + QStringLiteral("تعداد 2شماره سريال به علت تكراري بودن ثبت نشد."));
        QCOMPARE(rows(f.MsList, u"DCheqeSerial_ID"), QStringLiteral("A10 C30"));

        // F7: refused without the flag; with it, the leaves of the book's bank.
        QMdiArea area;
        TActionDispatcher actions(&area, &area);
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&actions);
        // Runs on every way out, a failed check included. It is declared after the dispatcher, so
        // it is destroyed first and the global opener never points to a dispatcher that is gone.
        auto back = qScopeGuard([before] { SetScreenOpener(before); });
        grant("Rep_DasteCheqe", false);
        script.Clear();
        script.Answer(mrOk);
        press(f, Qt::Key_F7);
        QCOMPARE(script.LastText(), QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"));
        grant("Rep_DasteCheqe", true);
        QTest::mouseClick(f.B_Leaves, Qt::LeftButton);
        auto* leaves = qobject_cast<TFDCheqeList*>(actions.FindScreen(QStringLiteral("FDCheqeList")));
        // The cast gives null when the screen isn't open or is of another class; stopping here
        // keeps the lines below from using it.
        QVERIFY(leaves);
        QCOMPARE(leaves->LkBank->KeyValue().toString(), QStringLiteral("1001"));
        // A-1 and A-2 come from book A10 and A-3 from C30: the list is that of the bank, not of
        // the focused book.
        QCOMPARE(rows(leaves->MsList, u"SerialForm"), QStringLiteral("A-1 A-2 A-3"));
        leaves->close();
    }

    // The leaves: every bank's without a bank chosen; each kind's condition, voided leaves
    // only under "همه چك ها"; the serial box filters; the receiver of a cleared cheque is
    // the payee of its first row; the void of a used leaf refused, of a free one done.
    void leafList()
    {
        // Bank 1002 has one leaf, S-1, so that choosing bank 1001 has something to leave out. The
        // bank and the payee account may exist from before, hence the ON CONFLICT clauses.
        exec(QStringLiteral(
            "DELETE FROM dbo.D_DCheqe; DELETE FROM dbo.H_DCheqe; DELETE FROM dbo.Cheqe;"
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('1002', 'صادرات') ON CONFLICT DO NOTHING;"
            "SELECT dbo.New_DasteCheqe('1001', 'M1', 5, '&M-1&M-2&M-3&M-4&M-5'); SELECT dbo.New_DasteCheqe('1002', 'S1', 1, '&S-1');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('3001000100077', 'بهرام گيرنده') ON CONFLICT DO NOTHING"));
        // M-2 paid to Bahram and cleared since (its current row follows its first), M-3
        // paid, M-4 taken back, M-5 voided.
        const QString first = text(QStringLiteral(
            "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_Price, Ch_Desc, Ch_DtAcc) "
            "VALUES ('1', 7, false, 'M-2', '2024-05-01', 5000, 'اجاره', '3001000100077') RETURNING Ch_AutoId"));
        // The cheque's current row names the bank's account and points back to its first row by
        // PS_AutoId and FS_AutoId. A receiver read from this row would be the bank, so the name
        // checked below proves that the first row was used.
        const QString cleared = text(QStringLiteral(
            "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_No, Ch_Date, Ch_Price, Ch_Desc, Ch_DtAcc, PS_AutoId, FS_AutoId) "
            "VALUES ('1', 8, 'M-2', '2024-05-01', 5000, 'اجاره', '%1', %2, %2) RETURNING Ch_AutoId").arg(bankAcc, first));
        // M-1 is left untouched as the free leaf. M-2 is tied to its current cheque row, not the
        // first one.
        exec(QStringLiteral("UPDATE dbo.D_DCheqe SET UseStatuse = 1, LastStatuse = '8', CheqeLastAutoId = %1 WHERE SerialForm = 'M-2';"
                            "UPDATE dbo.D_DCheqe SET UseStatuse = 1, LastStatuse = '7' WHERE SerialForm = 'M-3';"
                            "UPDATE dbo.D_DCheqe SET UseStatuse = 1, LastStatuse = '9' WHERE SerialForm = 'M-4';"
                            "UPDATE dbo.D_DCheqe SET UseStatuse = 1, LastStatuse = '6' WHERE SerialForm = 'M-5'")
                 .arg(cleared));
        TFDCheqeList f;
        f.InitForm();
        f.show();
        QVERIFY(!f.LkBank->HasChoice());
        QCOMPARE(rows(f.MsList, u"SerialForm"), QStringLiteral("S-1 M-1 M-2 M-3 M-4 M-5"));
        f.LkBank->SetKeyValue(QStringLiteral("1001"));
        // The form filters on the Chosen signal, so the test sends it after setting the key in
        // code.
        emit f.LkBank->Chosen();
        const struct {
            // The number is the radio button's index: 0 all, 1 unused, 2 state 7, 3 state 9, 4
            // state 8. M-5, with state 6, turns up under 0 alone.
            int kind;
            const char* serials;
        } kinds[] = {{0, "M-1 M-2 M-3 M-4 M-5"}, {1, "M-1"}, {2, "M-3"}, {3, "M-4"}, {4, "M-2"}};
        // The loop must end on kind 4: the filter text, the receiver and the print checked next
        // all belong to the cleared leaf M-2 it leaves in the list.
        for (const auto& k : kinds) {
            QTest::mouseClick(f.RgKind->Button(k.kind), Qt::LeftButton);
            QCOMPARE(rows(f.MsList, u"SerialForm"), QString::fromLatin1(k.serials));
        }
        QCOMPARE(f.StrFilter, QStringLiteral("UseStatuse = 1 AND LastStatuse = '8' AND Bank_Id = '1001'"));
        // The receiver, the state's text and the cheque's date, 2024-05-01 shown as 1403/02/12,
        // are read from the focused row, here the only one.
        QCOMPARE(f.MsList.FieldByName(u"Receiver").AsString() + u'|' + f.MsList.FieldByName(u"StatusName").AsString() + u'|'
                     + f.MsList.FieldByName(u"Ch_ShDate").AsString(),
                 QStringLiteral("بهرام گيرنده|پاس شده|1403/02/12"));
        {
            // The print: group "CheqeStatus" with the filter clause, the rows the list shows.
            chequefixture::TPrintCatch print;
            DialogScript script;
            script.Do(print.Preview(QStringLiteral("cheque-leaves.pdf")));
            press(f, Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            // The variable holds a quoted string, so the quotes inside the clause are doubled: '8'
            // becomes ''8''.
            QCOMPARE(FDM1->frxReport1.Variable(QStringLiteral("FilterStr")).toString(),
                     QStringLiteral("'UseStatuse = 1 AND LastStatuse = ''8'' AND Bank_Id = ''1001'''"));
            // M-3 belongs to the same bank and differs only in its state, so its absence shows
            // that the print keeps to the list's filter.
            QVERIFY2(print.printed.contains(QStringLiteral("M-2")) && !print.printed.contains(QStringLiteral("M-3")),
                     qPrintable(print.printed));
        }
        // Back to all kinds, since the void below needs M-3 and M-1 in the list.
        QTest::mouseClick(f.RgKind->Button(0), Qt::LeftButton);
        QTest::keyClicks(f.EdSerial, QStringLiteral("-4"));
        QCOMPARE(rows(f.MsList, u"SerialForm"), QStringLiteral("M-4"));
        f.EdSerial->clear();
        SaveScreenshot(f, QStringLiteral("cheque-leaves"));

        DialogScript script;
        f.MsList.Locate(QStringLiteral("SerialForm"), QStringLiteral("M-3"));
        // As with the books, the question comes first and the refusal of the used leaf after it.
        script.Answer(mrYes).Answer(mrOk);
        press(f, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kMsgLeafVoidAsk, kMsgLeafUsed}));
        script.Clear();
        f.MsList.Locate(QStringLiteral("SerialForm"), QStringLiteral("M-1"));
        // One answer is enough, as a void that succeeds shows no message of its own.
        script.Answer(mrYes);
        QTest::mouseClick(f.L_Void, Qt::LeftButton);
        // The two columns joined: 1 for used and 6 for voided, the same pair the set-up wrote for
        // M-5.
        QCOMPARE(text(QStringLiteral("SELECT UseStatuse || LastStatuse FROM dbo.D_DCheqe WHERE SerialForm = 'M-1'")), QStringLiteral("16"));
        QCOMPARE(f.MsList.FieldByName(u"StatusName").AsString(), QStringLiteral("ابطال شده"));
        grant("FDelBargeCheqe", false);
        script.Clear();
        // Without the right there is no question, only the refusal, so a single OK is queued.
        script.Answer(mrOk);
        press(f, Qt::Key_F3);
        QVERIFY(script.LastText().startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
        grant("FDelBargeCheqe", true);

        // A double click on the cleared leaf: the paid cheques report on its serial.
        QMdiArea area;
        TActionDispatcher actions(&area, &area);
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&actions);
        auto back = qScopeGuard([before] { SetScreenOpener(before); });
        f.MsList.Locate(QStringLiteral("SerialForm"), QStringLiteral("M-2"));
        grant("FR_P_Cheqe", false);
        script.Clear();
        script.Answer(mrOk);
        // The slot is called directly instead of sending a double click; it works on the focused
        // row, M-2.
        f.OpenPaidCheques();
        QCOMPARE(script.LastText(), QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"));
        grant("FR_P_Cheqe", true);
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        f.OpenPaidCheques();
        auto* report = qobject_cast<TFRepCHaqePardakhty*>(actions.FindScreen(QStringLiteral("FRepCHaqePardakhty")));
        QVERIFY(report);
        QCOMPARE(report->cxTextEdit1->text(), QStringLiteral("M-2"));
        report->close();
    }

    // The layout dialog's guides: for each position box the frame and the one line the
    // table gives; the paper's boxes show their line alone.
    void chequeLayoutGuides()
    {
        TF_PrintCheqeList_NE d;
        // Needed for the checks below: isVisible is true for a child only while its window is
        // shown.
        d.show();
        const struct {
            int element;
            int box;   // 0 length, 1 top, 2 left
            // Both are x, y, width, height within their parent. For element 0 the frame starts at
            // 89, 105; its length line lies under it from 78 to 206, a little past both ends, and
            // its top line comes down from -9 to 114, about the frame's middle. An empty line
            // means that none may be shown.
            QRect frame, line;
        } cases[] = {
            {0, 0, {89, 105, 109, 19}, {78, 120, 128, 20}}, {0, 1, {89, 105, 109, 19}, {186, -9, 20, 123}},
            {0, 2, {89, 105, 109, 19}, {31, 104, 69, 20}},  {1, 0, {280, 3, 109, 19}, {271, 18, 126, 20}},
            {1, 1, {280, 3, 109, 19}, {}},                  {1, 2, {280, 3, 109, 19}, {31, 3, 257, 20}},
            {2, 0, {168, 72, 217, 19}, {159, 87, 235, 20}}, {2, 1, {168, 72, 217, 19}, {370, -6, 20, 87}},
            {2, 2, {168, 72, 217, 19}, {33, 71, 142, 20}},  {3, 0, {138, 55, 203, 19}, {127, 70, 222, 20}},
            {3, 1, {138, 55, 203, 19}, {328, -6, 20, 71}},  {3, 2, {138, 55, 203, 19}, {32, 52, 115, 20}},
            {4, 0, {285, 26, 132, 19}, {276, 41, 148, 20}}, {4, 1, {285, 26, 132, 19}, {404, -8, 20, 43}},
            {4, 2, {285, 26, 132, 19}, {32, 23, 262, 20}},
        };
        for (const auto& c : cases) {
            const auto& e = d.E[c.element];
            // Picks the element's length, top or left box, the one the clerk would be editing.
            d.ShowMarks(c.box == 0 ? e.W : c.box == 1 ? e.T : e.L);
            QVERIFY2(d.MarkFrame->isVisible() && d.MarkFrame->geometry() == c.frame, qPrintable(QString::number(c.element)));
            // Only element 1's top box has an empty line in the table, and there the line must be
            // hidden, not left over from the case before.
            QCOMPARE(d.MarkLine->isVisible(), !c.line.isNull());
            if (!c.line.isNull())
                QCOMPARE(d.MarkLine->geometry(), c.line);
        }
        d.ShowMarks(d.EdWidth);
        QVERIFY(!d.MarkFrame->isVisible());
        // The paper's width is marked by an upright line, 20 wide and 153 high, its length by a
        // flat one of 409 by 20.
        QCOMPARE(d.MarkLine->geometry(), QRect(415, -6, 20, 153));
        d.ShowMarks(d.EdLength);
        QCOMPARE(d.MarkLine->geometry(), QRect(33, 120, 409, 20));
    }

    // The reconciliation: the views and their bands, marking one (the dialog's OK writes
    // the line, cancel puts the cell back), mark all with the document's date, the view
    // change kept on No, the finalising checks and the issue, the document's void.
    void reconciliation()
    {
        EmptyVoucherStore(co());
        // With no documents left, the next one issued gets number 1, which the checks further down
        // rely on.
        exec(QStringLiteral("DELETE FROM dbo.TmpH_VB; DELETE FROM dbo.H_VB"));
        bankVoucher(1);
        // This day is 1403/01/22. The dialog's default date and the limit on future dates are
        // counted from the clock, so it is fixed for the whole slot.
        const QDateTime now(QDate(2024, 4, 10), QTime(10, 0));
        sys::Clock::SetFixed(now);
        auto real = qScopeGuard([] { sys::Clock::SetReal(); });
        Kept<QDateTime> begin(YearBeginDate), end(YearEndDate);
        // The bounds of the year 1403: its first day is 2024-03-20 and its last, 1403/12/30, is
        // 2025-03-20.
        YearBeginDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
        // Held by pointer so that the screen can be destroyed in the middle of the test, to see
        // what it leaves behind.
        auto f = std::make_unique<TFBankVerify>();
        f->resize(1200, 700);
        f->show();
        // Opening the screen already creates a temporary document that collects the marks; its
        // number is the one on the label.
        QVERIFY(f->ID_TmsVB > 0);
        QCOMPARE(f->L_Number->text(), QString::number(f->ID_TmsVB));
        DialogScript script;
        script.Answer(mrOk);
        press(*f, Qt::Key_F5);
        QCOMPARE(script.LastText(), kMsgBvChooseBank);
        // The key here is the bank's ledger account, not the bank code the leaf list uses.
        QVERIFY(f->LkBank->SetKeyValue(bankAcc));
        emit f->LkBank->Chosen();
        QCOMPARE(f->L_AccCode->text(), bankAcc);
        QCOMPARE(rows(f->MsList, u"Price_Sanad"), QStringLiteral("100 200 300"));
        // The views: bands and columns.
        const struct {
            int view;
            // Bands 0 and 2, the VerifiedText column and the mark-all button. In view 2, for
            // example, the state band is hidden, the bank band shown, and both VerifiedText and
            // mark all are off.
            bool stateBand, bankBand, flag, markAll;
        } views[] = {{1, true, false, false, true}, {0, true, true, true, false}, {2, false, true, false, false}};
        for (const auto& v : views) {
            f->ChangeView(v.view);
            QCOMPARE(f->Grid->BandShown(0), v.stateBand);
            QCOMPARE(f->Grid->BandShown(2), v.bankBand);
            QVERIFY(f->Grid->BandShown(1));
            QCOMPARE(f->Grid->IsColumnShown(QStringLiteral("VerifiedText")), v.flag);
            QCOMPARE(f->Grid->IsColumnShown(QStringLiteral("Bank_Desc")), v.bankBand);
            QCOMPARE(f->B_MarkAll->isEnabled(), v.markAll);
            // The state column is locked in view 2 besides its band being hidden, so no mark can
            // be set there by another way.
            QCOMPARE(f->Grid->IsColumnReadOnly(QStringLiteral("NewState")), v.view == 2);
        }
        // The marking below needs view 1, the only one of the three with mark all enabled.
        f->ChangeView(1);
        // Finalising with nothing marked: its text, no call.
        script.Clear();
        script.Answer(mrOk);
        press(*f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.LastText(), kMsgBvNothing);

        // One marked through the dialog, one cancelled.
        f->MsList.First();
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = dynamic_cast<TFVerifyBank_NE&>(dlg);
            // The text names the temporary document's number. The lambda captures nothing, so it
            // reads that number from the property n of the dialog's parent, the reconciliation
            // screen.
            QCOMPARE(d.EdVerifyDesc->text(), QStringLiteral("رفع مغايرت شماره %1 در تاريخ 1403/01/22").arg(d.parentWidget()->property("n").toInt()));
            QCOMPARE(d.EdBankDate->Date(), QStringLiteral("1403/01/22"));
            d.EdBankNumber->setText(QStringLiteral("77"));
            d.EdBankDesc->setText(QStringLiteral("واريز"));
            SaveScreenshot(d, QStringLiteral("verify-bank-dialog"));
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        });
        // Must be set before the choice below, which opens the dialog that reads it.
        f->setProperty("n", f->ID_TmsVB);
        // Choosing the state opens the dialog within this call, so when it returns the dialog is
        // closed and the line is written.
        f->Grid->Choose(QStringLiteral("NewState"), kBvReconcile);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(f->MsList.FieldByName(u"NewState").AsInteger(), kBvReconcile);
        QCOMPARE(f->L_Count->text(), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT Bank_Sanad_Nu || '/' || Bank_Desc || '/' || Bank_ShDate FROM dbo.TmpD_VB")),
                 QStringLiteral("77/واريز/1403/01/22"));
        f->MsList.Next();
        script.Clear();
        script.Key(Qt::Key_Escape);
        f->Grid->Choose(QStringLiteral("NewState"), kBvReconcile);
        // Escape puts the cell back to no change, and the count stays at the one line marked
        // before.
        QCOMPARE(f->MsList.FieldByName(u"NewState").AsInteger(), kBvNoChange);
        QCOMPARE(f->L_Count->text(), QStringLiteral("1"));

        // The view change with a mark: No keeps both.
        script.Clear();
        script.Answer(mrNo);
        QTest::mouseClick(f->RgView->Button(0), Qt::LeftButton);
        // The click had already moved the radio button, so the view and the button are checked
        // apart: after No both must stand at 1.
        QCOMPARE(f->View(), 1);
        QCOMPARE(f->RgView->ItemIndex(), 1);
        QCOMPARE(f->L_Count->text(), QStringLiteral("1"));

        // Mark all: the others with the document's date, in one call; one already
        // reconciled is left out.
        exec(QStringLiteral("UPDATE dbo.D_VB SET Verified = true WHERE Price_Sanad = 300"));
        script.Clear();
        script.Answer(mrYes);
        // A day later than the date the dialog wrote, so that the line marked by hand shows
        // whether mark all writes over it.
        f->EdDate->SetDate(QStringLiteral("1403/01/23"));
        press(*f, Qt::Key_F4);
        // The 100 line had 1403/01/22 and now has the document's date, the 200 line is new, and
        // the 300 line is missing as already reconciled. The numeric cast drops the decimals from
        // the amounts.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(v.Price_Sanad::numeric(19,0) || ':' || d.Bank_ShDate, ' ' ORDER BY v.Price_Sanad) "
                                     "FROM dbo.TmpD_VB d JOIN dbo.D_VB v ON v.AutoId = d.AutoID_ItemVB")),
                 QStringLiteral("100:1403/01/23 200:1403/01/23"));
        f->MsList.Last();
        QCOMPARE(f->MsList.FieldByName(u"NewState").AsInteger(), kBvNoChange);
        QCOMPARE(f->L_Count->text(), QStringLiteral("2"));
        // Put back, so that the 300 line counts as an open, unmarked operation when the document
        // is issued.
        exec(QStringLiteral("UPDATE dbo.D_VB SET Verified = false WHERE Price_Sanad = 300"));
        SaveScreenshot(*f, QStringLiteral("bank-verify"));

        // The date: three days ahead asks (Yes stops), two pass; before the year refused.
        const struct {
            const char* date;
            // Today is the 22nd, so the 25th is three days ahead and Yes stops there. For
            // 1404/01/02 the No passes the question and the date then meets the year's end, hence
            // the second answer.
            QList<int> answers;
            QString first;
        } dates[] = {{"1403/01/25", {mrYes}, kMsgIssueFutureDate}, {"1402/12/28", {mrOk}, kMsgBvBeforeYear},
                     {"1404/01/02", {mrNo, mrOk}, kMsgIssueFutureDate}};
        for (const auto& d : dates) {
            script.Clear();
            for (int a : d.answers)
                script.Answer(a);
            f->EdDate->SetDate(QString::fromLatin1(d.date));
            f->Finalise();
            QCOMPARE(script.Texts().value(0), d.first);
            // None of the refused dates may leave a document behind.
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_VB")), QStringLiteral("0"));
        }
        // Reads the texts of the loop's last case, so the date after the year's end must stay last
        // in the table.
        QCOMPARE(script.Texts().value(1), kMsgBvAfterYear);
        // Two days ahead: no question; the document issued and its operations reconciled.
        const int firstTemporary = f->ID_TmsVB;
        script.Clear();
        script.Answer(mrOk);
        f->EdDate->SetDate(QStringLiteral("1403/01/24"));
        f->EdDesc->setText(QStringLiteral("فروردين"));
        press(*f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgBvIssued + QStringLiteral("1")});
        QCOMPARE(text(QStringLiteral("SELECT Nu_VB || '/' || dbo.pdate(Date_VB) || '/' || Desc_VB FROM dbo.H_VB")),
                 QStringLiteral("1/1403/01/24/فروردين"));
        // Only the marked lines are reconciled and tied to the document; 300 had no mark.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Price_Sanad::numeric(19,0)::text, ' ' ORDER BY Price_Sanad) FROM dbo.D_VB "
                                     "WHERE Verified AND H_ID = 1")),
                 QStringLiteral("100 200"));
        // Issuing uses up the temporary document, and the screen goes on with a new one and the
        // lines still open.
        QVERIFY(f->ID_TmsVB != firstTemporary);
        QCOMPARE(rows(f->MsList, u"Price_Sanad"), QStringLiteral("300"));
        // The screen's temporary document goes with it.
        const int last = f->ID_TmsVB;
        f.reset();
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_VB WHERE Id_BankVerify = %1").arg(last)), QStringLiteral("0"));

        // The documents: the operations of the focused one; the void refused without the
        // right, then done: the operations back in the "not reconciled" view.
        TFViewBankVerify v;
        v.show();
        QCOMPARE(rows(v.MsDocs, u"Nu_VB"), QStringLiteral("1"));
        // Mark all wrote the bank's date of the document over the first one's details.
        QCOMPARE(rows(v.MsOps, u"Bank_ShDate"), QStringLiteral("1403/01/23 1403/01/23"));
        SaveScreenshot(v, QStringLiteral("view-bank-verify"));
        grant("F_BankVerification", false);
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(v.B_Void, Qt::LeftButton);
        QVERIFY(script.LastText().startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
        grant("F_BankVerification", true);
        script.Clear();
        // Yes to the question, OK to the closing message.
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(v.B_Void, Qt::LeftButton);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_VB")), QStringLiteral("0"));
        QCOMPARE(v.MsDocs.RecordCount(), 0);
        // A new screen starts in the view of open operations, so all three lines must be back,
        // with the bank's details removed from them.
        TFBankVerify again;
        again.LkBank->SetKeyValue(bankAcc);
        emit again.LkBank->Chosen();
        QCOMPARE(rows(again.MsList, u"Price_Sanad"), QStringLiteral("100 200 300"));
        QCOMPARE(again.MsList.FieldByName(u"Bank_Desc").AsString(), QString());
    }

    // The filtered search with its checks, the reset, and the search in the notes; the
    // documents' list moves to the number typed.
    void reconciliationSearch()
    {
        EmptyVoucherStore(co());
        exec(QStringLiteral("DELETE FROM dbo.TmpH_VB; DELETE FROM dbo.H_VB"));
        bankVoucher(2);
        TFBankVerify f;
        f.show();
        f.LkBank->SetKeyValue(bankAcc);
        emit f.LkBank->Chosen();
        DialogScript script;
        const struct {
            const char* from;
            bool deposit, withdraw;
            const char* price;
            const char* note;
            const char* rows;
            // An empty message means the search must run. With neither side ticked the result is
            // the same as with both. The last case starts on 1403/01/14, one day after the
            // voucher, and finds nothing without a message.
            const char* message;
        } cases[] = {
            {"1403/01/01", true, true, "", "", "100 200 300", ""},
            {"1403/13/01", true, true, "", "", "", "لطفاً يک تاريخ صحيح وارد نماييد"},
            {"1403/01/01", true, true, "-5", "", "", "جستجو براي مبلغ زير صفر امکان پذير نيست"},
            {"1403/01/01", false, true, "", "", "300", ""},
            {"1403/01/01", true, false, "", "", "100 200", ""},
            {"1403/01/01", false, false, "", "", "100 200 300", ""},
            {"1403/01/01", true, true, "200", "", "200", ""},
            {"1403/01/01", true, true, "", "23", "300", ""},
            {"1403/01/14", true, true, "", "", "", ""},
        };
        for (const auto& c : cases) {
            // Starts each case from the full list, whatever the one before it left.
            f.ShowOperations();
            script.Clear();
            // Only the two refused cases use this answer; in the others it is dropped by the next
            // Clear.
            script.Answer(mrOk);
            f.EdFrom->SetDate(QString::fromLatin1(c.from));
            // Typed in rather than left to the default, since the clock isn't fixed in this slot.
            f.EdTo->SetDate(QStringLiteral("1403/12/29"));
            f.CbDeposit->setChecked(c.deposit);
            f.CbWithdraw->setChecked(c.withdraw);
            f.EdPrice->setText(QString::fromLatin1(c.price));
            f.EdNumber->setText(QString::fromUtf8(c.note));
            QTest::mouseClick(f.B_Filter, Qt::LeftButton);
            QCOMPARE(script.Texts().value(0), QString::fromUtf8(c.message));
            // A refused search has its message checked, not its rows.
            if (!*c.message)
                QCOMPARE(rows(f.MsList, u"Price_Sanad"), QString::fromLatin1(c.rows));
        }
        QTest::mouseClick(f.B_Reset, Qt::LeftButton);
        QCOMPARE(rows(f.MsList, u"Price_Sanad"), QStringLiteral("100 200 300"));
        QVERIFY(f.CbDeposit->isChecked() && f.CbWithdraw->isChecked() && f.EdNumber->text().isEmpty());
        f.MsList.First();
        f.EdNoteSearch->setText(QStringLiteral("23"));
        QTest::mouseClick(f.B_NoteSearch, Qt::LeftButton);
        // The amount is compared as a number, because its text may carry decimals.
        QCOMPARE(f.MsList.FieldByName(u"Price_Sanad").AsString().toDouble(), 300.0);
        script.Clear();
        script.Answer(mrOk);
        // The second search goes on from the row just found instead of starting at the top, so it
        // finds no further 23 and says so.
        QTest::mouseClick(f.B_NoteSearch, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgBvNoteNotFound);

        // Marks, then the view changed with Yes: the marks go and the view changes.
        script.Clear();
        // The first Yes is for mark all, the second for giving up the marks when the view changes.
        script.Answer(mrYes).Answer(mrYes);
        QTest::mouseClick(f.B_MarkAll, Qt::LeftButton);
        QCOMPARE(f.L_Count->text(), QStringLiteral("3"));
        QTest::mouseClick(f.RgView->Button(2), Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgBvViewChange);
        QCOMPARE(f.View(), 2);
        QCOMPARE(f.L_Count->text(), QStringLiteral("0"));
        // The marks must leave the temporary document's table too, not just the screen's count.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpD_VB WHERE H_ID = %1").arg(f.ID_TmsVB)), QStringLiteral("0"));

        // Written straight to the table, with numbers apart from each other, so that the list has
        // a choice of rows when 12 is typed.
        exec(QStringLiteral("INSERT INTO dbo.H_VB (ID_VB, Nu_VB, Date_VB) VALUES (3, 3, '2024-04-01'), (12, 12, '2024-04-02')"));
        TFViewBankVerify v;
        QTest::keyClicks(v.EdSearch, QStringLiteral("12"));
        QCOMPARE(v.MsDocs.FieldByName(u"Nu_VB").AsInteger(), 12);
        exec(QStringLiteral("DELETE FROM dbo.H_VB"));
    }

    // The bad accounts: add and change in the panel (spaces count as filled, an empty box
    // refused with its text), duplicates taken, delete after the question; the empty
    // list's text for change and delete; the server refuses the writes without 7001.
    void badAccounts()
    {
        exec(QStringLiteral("DELETE FROM dbo.CheqeBlackListJary"));
        TFCheqeBlackListJary f;
        f.show();
        DialogScript script;
        script.Answer(mrOk).Answer(mrOk);
        press(f, Qt::Key_F4);
        press(f, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kMsgBlackEmpty, kMsgBlackEmpty}));
        // Opens the panel, fills both boxes and saves. The grid must be locked meanwhile, so that
        // the focused row can't change under the entry.
        const auto add = [&](const QString& bank, const QString& jary) {
            press(f, Qt::Key_F2);
            QVERIFY(f.P_Entry->isVisible());
            QVERIFY(!f.Grid->isEnabled());
            f.EdBankName->setText(bank);
            f.EdJary->setText(jary);
            press(f, Qt::Key_S, Qt::ControlModifier);
        };
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        add(QString(), QStringLiteral("1"));
        add(QStringLiteral("ملت"), QString());
        QCOMPARE(script.Texts(), (QStringList{kMsgBlackNoBank, kMsgBlackNoJary}));
        // Both entries were refused, so the panel is left by Escape before a good one is made.
        press(f, Qt::Key_Escape);
        QVERIFY(!f.P_Entry->isVisible());
        add(QStringLiteral("  "), QStringLiteral("110-5"));
        add(QStringLiteral("ملت"), QStringLiteral("110-5"));
        // The two blanks are stored as typed, and the same account number is accepted twice. RowID
        // gives the order in which the rows were added.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_BankName || ':' || JaryCode, '|' ORDER BY RowID) FROM dbo.CheqeBlackListJary")),
                 QStringLiteral("  :110-5|ملت:110-5"));
        f.MsList.Locate(QStringLiteral("Ch_BankName"), QStringLiteral("ملت"));
        press(f, Qt::Key_F4);
        QCOMPARE(f.L_EntryTitle->text(), QStringLiteral("اصلاح جاري بدحساب"));
        QCOMPARE(f.EdJary->text(), QStringLiteral("110-5"));
        f.EdJary->setText(QStringLiteral("220-7"));
        press(f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(text(QStringLiteral("SELECT JaryCode FROM dbo.CheqeBlackListJary WHERE Ch_BankName = 'ملت'")), QStringLiteral("220-7"));
        // Part of the bank's name is enough, and the filtered list then holds one row, the one the
        // delete below acts on.
        f.EdSearch->setText(QStringLiteral("مل"));
        QCOMPARE(rows(f.MsList, u"JaryCode"), QStringLiteral("220-7"));
        SaveScreenshot(f, QStringLiteral("bad-accounts"));
        script.Clear();
        script.Answer(mrYes);
        press(f, Qt::Key_F3);
        // The row with the blank bank name was filtered out and is still there.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.CheqeBlackListJary")), QStringLiteral("1"));

        // The bank name: completed from the bank names' values as typed, Insert with a
        // number takes that value, Insert on an empty box opens the values' list.
        const TDefinedValueKind &banks = DefinedValueKind(DFT_Bank), &documents = DefinedValueKind(DFT_BankSanad);
        QCOMPARE(documents.Kind, 10);
        // Each arg fills the lowest marker still open, so the four calls must keep the order bank
        // kind, bank type, document kind, document type.
        exec(QStringLiteral("DELETE FROM dbo.Defined_Value WHERE Kind IN (%1, %3);"
                            "INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'ملت ايران', %1, %2), (2, 'واريز نقدي', %3, %4)")
                 .arg(banks.Kind)
                 .arg(banks.Typ)
                 .arg(documents.Kind)
                 .arg(documents.Typ));
        // Sends real key events with the letter as their text, since the completion must see
        // typing; setText would change the box without any key event.
        const auto typed = [](QLineEdit* e, const QString& t) {
            e->setFocus();
            for (const QChar c : t)
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        press(f, Qt::Key_F2);
        typed(f.EdBankName, QStringLiteral("ملت"));
        // The added part is selected, so the next letter typed replaces it and the clerk can type
        // a name that isn't in the list.
        QCOMPARE(f.EdBankName->text() + u'|' + f.EdBankName->selectedText(), QStringLiteral("ملت ايران| ايران"));
        // 1 is the value's Num, and Insert puts its Note in place of it.
        f.EdBankName->setText(QStringLiteral("1"));
        QTest::keyClick(f.EdBankName, Qt::Key_Insert);
        QCOMPARE(f.EdBankName->text(), QStringLiteral("ملت ايران"));
        f.EdBankName->clear();
        QString picker;
        script.Clear();
        // Notes which dialog came and rejects it, so nothing is chosen; it runs inside the Insert
        // press below.
        script.Do([&picker](QDialog& d) {
            picker = QString::fromLatin1(d.metaObject()->className());
            d.reject();
        });
        QTest::keyClick(f.EdBankName, Qt::Key_Insert);
        QCOMPARE(picker, QStringLiteral("TFDefined_Value"));
        press(f, Qt::Key_Escape);
        {
            TFVerifyBank_NE d;
            d.show();
            // The dialog's description box completes from the bank document values, a different
            // kind from the bank names used in the panel.
            typed(d.EdBankDesc, QStringLiteral("وار"));
            QCOMPARE(d.EdBankDesc->text(), QStringLiteral("واريز نقدي"));
        }

        auto clerk = w->UserSession(QStringLiteral("5411"), {QStringLiteral("1208")});
        // This session has right 1208 but not 7001, and the three writes go to the database
        // without any screen. 42501 is PostgreSQL's code for insufficient privilege.
        for (const char* sql : {"INSERT INTO dbo.CheqeBlackListJary (JaryCode, Ch_BankName) VALUES ('1', 'ب')",
                                "UPDATE dbo.CheqeBlackListJary SET JaryCode = '2'", "DELETE FROM dbo.CheqeBlackListJary"})
            QCOMPARE(SqlStateOf(*clerk, QString::fromLatin1(sql)), QStringLiteral("42501"));
        auto keeper = w->UserSession(QStringLiteral("5412"), {QStringLiteral("7001")});
        // An empty state means the statement ran without an error.
        QCOMPARE(SqlStateOf(*keeper, QStringLiteral("DELETE FROM dbo.CheqeBlackListJary")), QString());
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so its generated code must be included
// below, or the program won't link.
QX_TEST_CLASS(TstBankReconciliationScreens)
#include "tst_bank_reconciliation_screens.moc"
