// The received-cheque status dialog as a person uses it, over a table of operations and
// lists: the title, the page, the target and the new state each gives (an assigned cheque
// given back comes back to the account it was assigned from with state 0; an on-hand or
// bounced one goes to its first row's account with state 4), the description composed
// with the change date and its closing mark; then the refusals: the bounce without its
// account, a missing heading and a bank list without in-collection accounts (only
// "انصراف" left), a party without its kind's account, an empty and a blank description.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "treasury/tests/ChequeStatusFixture.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

using namespace qxtest;

using namespace chequefixture;

namespace {

// Solar Hijri date handed to every dialog as DateOfSabt. The operations test expects it back in
// parentheses at the end of the composed description.
const QString kDate = QStringLiteral("1403/04/01");
// U+200F has no visible glyph, so a description that lacks it looks the same on screen yet fails
// the endsWith check in operations.
const QChar kRlm(0x200F);

} // namespace

// The cases share one company world and three cheques built once in initTestCase. Several rows
// confirm a dialog on the same cheque, so they rely on a confirmation leaving the cheque's stored
// state as it was. A case that changes a setting has to put it back itself, because no per-test
// setup rebuilds the data.
class TstChequeStatusDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    // The first three hold Ch_AutoId values and the last three hold account codes. All are kept as
    // text because they are pasted into SQL or compared with DestAccCode, and all are empty until
    // initTestCase has run.
    QString onHand, assigned, bounced, box, bank, inflow;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // The dialog for one operation on one cheque; `act` runs while it is shown (after its
    // activation), `messages` answers what it shows meanwhile. The modal result.
    int run(TFCheqeDaryaftee_CSC& dlg, int kind, const QString& id, TSelectedCheqeKind list,
            const std::function<void(TFCheqeDaryaftee_CSC&)>& act, DialogScript& script, int messages = 0)
    {
        // Set before ShowFrom, since the dialog composes its description with this date.
        dlg.DateOfSabt = kDate;
        // ShowFrom blocks until the dialog closes, so the work to do inside it has to be queued
        // first. The processEvents call lets the activation finish, along with any message it
        // raises, before act touches the controls.
        script.Do([&](QDialog&) {
            QApplication::processEvents();
            act(dlg);
        });
        // These answers are queued behind the step above because the activation's messages open
        // while that step is still processing events. A message that act itself provokes gets its
        // answer queued inside act.
        for (int i = 0; i < messages; ++i)
            script.Answer(mrOk);   // what its activation shows
        // The number and due date are read from the same row as the id, so the heading in the
        // description can be checked against known data: cheque 101 gives "101" and "1403/03/12".
        return dlg.ShowFrom(nullptr, qint16(kind), id.toDouble(),
                            text(QStringLiteral("SELECT Ch_No FROM dbo.Cheqe WHERE Ch_AutoId = %1").arg(id)),
                            text(QStringLiteral("SELECT Ch_ShDate FROM dbo.Cheqe WHERE Ch_AutoId = %1").arg(id)), list);
    }
    // The click is synchronous. A message box it opens runs inside this call, so the answer must
    // already be in the script when click is called.
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QString cheque(const QString& no)
    {
        // The lookup goes by number but takes only the row flagged as the last status, so an id
        // read before a move should be looked up again after it.
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("chequedialog"));
        w->LoggedIn(QStringLiteral("5001"), {"F_D_Cheqe"});
        // "ALL" opens every account, bank, cash box and party to the user. onlyCancelLeft later
        // empties VisSandogh to get a user who sees no cash box.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        const chequefixture::TAccounts a = chequefixture::SetUp(*w);
        box = a.box;
        bank = a.bank;
        inflow = a.inflow;
        // Three cheques of the payer: on hand, assigned to the seller, bounced and kept.
        const QString link = text(QStringLiteral("SELECT dbo._NewLink('CSC', 1)"));
        // The due dates are Gregorian here and Solar Hijri in the expected texts: 2024-06-01
        // becomes 1403/03/12, and the next two days follow. Changing a date or number here means
        // changing the prefixes in operations_data as well.
        exec(QStringLiteral("SELECT dbo._NewCheques(ARRAY["
                            "ROW('0', 0, 1, '101', '2024-06-01', 1000000, 'يک', '%1', '%2', '11', '4455', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque, "
                            "ROW('0', 0, 2, '102', '2024-06-02', 2000000, NULL, '%1', '%2', '12', '4455', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque, "
                            "ROW('0', 0, 3, '103', '2024-06-03', 3000000, NULL, '%1', '%2', '13', '4455', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque"
                            "], NULL, %3, NULL)")
                 .arg(kParty, kNotesLeaf, link));
        // Cheque 102 moves to state 6 at the payee and 103 to state 2 at the bounced cheques'
        // account, while 101 stays on hand. Both moves also name kNotesLeaf, the account that "5
        // assigned back to us" expects as its target.
        exec(QStringLiteral("SELECT dbo._MoveCheques(ARRAY["
                            "ROW(%1, 6, '%2', '%3', NULL, NULL, NULL, NULL, NULL)::dbo.ChequeMove, "
                            "ROW(%4, 2, '%5', '%3', NULL, NULL, NULL, NULL, NULL)::dbo.ChequeMove], NULL, %6, NULL, -1)")
                 .arg(cheque(QStringLiteral("102")), kPayee, kNotesLeaf, cheque(QStringLiteral("103")), kBouncedLeaf, link));
        // Read only after the moves, so that each id belongs to the row now flagged as last.
        onHand = cheque(QStringLiteral("101"));
        assigned = cheque(QStringLiteral("102"));
        bounced = cheque(QStringLiteral("103"));
    }
    // Releases the world while the test run is still active instead of leaving it to the
    // destruction of the test object.
    void cleanupTestCase() { w.reset(); }

    // Each operation on each list it is offered on: title, page, target, name, new state.
    void operations_data()
    {
        // The list column is the numeric TSelectedCheqeKind and also picks the cheque: 0 on hand,
        // 1 assigned, 2 bounced. The target is a keyword that operations turns into an account
        // code. The name is literal, except that "bank" stands for the bank's full name and an
        // empty one is read from the account table.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("1 to a party") << 1 << 0 << "واگذار کردن چک به يک شخص يا شرکت" << 0 << "payee" << "بهرام" << 6
                                      << "واگذار کردن چک [ 101,به تاريخ1403/03/12 ] به بهرام";
        QTest::newRow("2 to an account") << 2 << 0 << "واگذار کردن چک به يک کد حسابداري " << 1 << "payee" << "بهرام" << 6
                                         << "واگذار کردن چک [ 101,به تاريخ1403/03/12 ] به حساب بهرام";
        // With an empty name the prefix stops just before the account name, which the endsWith
        // check then covers.
        QTest::newRow("3 bounced, kept") << 3 << 0 << "برگشت کردن چک ، اضافه کردن چک به دفتر اسناد برگشتي" << 2 << "bounced"
                                         << "" << 2 << "برگشت کردن چک [ 101,به تاريخ1403/03/12 ] به ";
        QTest::newRow("3 bounced onto the payer") << 3 << 1 << "برگشت کردن چک ، اضافه کردن چک به دفتر اسناد برگشتي" << 2
                                                  << "party" << "آرش" << 2 << "برگشت کردن چک [ 102,به تاريخ1403/03/13 ] به آرش";
        // Shares page 3 with operation 7, but the target and state differ: the in-collection
        // account with state 1 here, the bank account with state 3 there.
        QTest::newRow("4 into collection") << 4 << 0 << "در جريان وصول قرار دادن چک" << 3 << "inflow" << "bank" << 1
                                           << "در جريان وصول چک [ 101,به تاريخ1403/03/12 ] نزد بانک ";
        QTest::newRow("5 on hand back to its owner") << 5 << 0 << "عودت کردن چک به صاحبش" << 2 << "party" << "آرش" << 4
                                                     << "عودت کردن چک [ 101,به تاريخ1403/03/12 ] به آرش";
        // The one row of operation 5 that ends in state 0 rather than 4: cheque 102 returns to the
        // notes account, while 101 and 103 go to the payer.
        QTest::newRow("5 assigned back to us") << 5 << 1 << "برگرداندن چک به ما - اضافه شدن چک به اسناد دريافتي" << 2 << "notes"
                                               << "" << 0 << "عودت کردن چک [ 102,به تاريخ1403/03/13 ] به ";
        QTest::newRow("5 bounced back to its owner") << 5 << 2 << "عودت کردن چک برگشتي به صاحبش" << 2 << "party" << "آرش" << 4
                                                     << "عودت کردن چک [ 103,به تاريخ1403/03/14 ] به آرش";
        QTest::newRow("6 into a cash box") << 6 << 2 << "نقد کردن چک به صندوق" << 4 << "box" << "صندوق يک" << 5
                                           << "نقد کردن چک [ 103,به تاريخ1403/03/14 ] به صندوق يک";
        QTest::newRow("7 into a bank") << 7 << 0 << "نقد کردن چک به بانک" << 3 << "bank" << "bank" << 3
                                       << "نقد کردن چک [ 101,به تاريخ1403/03/12 ] به ";
    }
    void operations()
    {
        QFETCH(int, kind);
        QFETCH(int, list);
        QFETCH(QString, title);
        QFETCH(int, page);
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, prefix);
        const QString id = list == 0 ? onHand : list == 1 ? assigned : bounced;
        // Any keyword not matched above falls through to the bank account, so a mistyped target
        // would be tested as "bank".
        const QString wanted = target == "payee"     ? kPayee
                               : target == "bounced" ? kBouncedLeaf
                               : target == "party"   ? kParty
                               : target == "inflow"  ? inflow
                               : target == "notes"   ? kNotesLeaf
                               : target == "box"     ? box
                                                     : bank;
        DialogScript script;
        TFCheqeDaryaftee_CSC dlg(nullptr);
        QString shownTitle;
        int shownPage = -1;
        const int result = run(
            dlg, kind, id, TSelectedCheqeKind(list),
            [&](TFCheqeDaryaftee_CSC& d) {
                // Title and page are captured while the dialog is up and before a target is
                // chosen, then compared once it has closed.
                shownTitle = d.LTitle->text();
                shownPage = d.Pages->currentIndex();
                if (kind == 3 && list == 1)
                    d.RgBounce->Button(1)->click();   // give it back to its owner
                // The party page is driven by keyboard alone: part of the name "بهرام" is typed,
                // Return moves the focus to the grid, and a second Return takes the row. The other
                // pages go through the fixture's helper.
                if (kind == 1) {
                    d.EdGuySearch->insert(QStringLiteral("بهر"));
                    QTest::keyClick(d.EdGuySearch, Qt::Key_Return);
                    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.GridGuys));
                    QTest::keyClick(d.GridGuys, Qt::Key_Return);
                } else {
                    ChooseStatusTarget(d, kind);
                }
                // Whichever way the target was chosen, the focus must land on the description,
                // ready for editing.
                QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.EdDesc));
                QApplication::processEvents();
                if (kind == 4 || kind == 5)
                    SaveScreenshot(d, QStringLiteral("cheque_status_dialog_%1_%2").arg(kind).arg(list));
                click(d.BOk);
            },
            script);
        // Checked first, because a message nobody scripted would explain whatever fails after it.
        QCOMPARE(script.Unexpected(), QStringList());
        QCOMPARE(result, int(mrOk));
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownPage, page);
        // The dialog object outlives its modal loop, so the chosen values can still be read after
        // it has closed.
        TCSCFormValue v;
        dlg.GetCSC_Value(v);
        QCOMPARE(v.NewCheqeStatus, qint16(status));
        QCOMPARE(v.DestAccCode, wanted);
        const QString wantedName = name == "bank" ? QStringLiteral("ملت مرکزي (ج 123 )") + QChar(0x200F)   // a right-to-left mark closes the name
                                   : name.isEmpty() ? text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code "
                                                                          "WHERE Acc_Code = '%1'").arg(wanted))
                                                    : name;
        QCOMPARE(v.NameDest, wantedName);
        // Start and end are checked separately. For "1 to a party" the text must open with the
        // row's prefix and close with "بهرام در (1403/04/01)" plus the mark. For a bank, the name
        // brings its own mark, so two occur in the text.
        QVERIFY2(v.NoteInSanad.startsWith(prefix), qPrintable(v.NoteInSanad));
        QVERIFY(v.NoteInSanad.endsWith(wantedName + QStringLiteral(" در (") + kDate + QStringLiteral(")") + kRlm));
        QCOMPARE(v.CodeDest, QString());
        // Only operations 3 and 5 set a help topic; the other rows expect 0.
        QCOMPARE(dlg.HelpContext, kind == 3 ? 17161010 : kind == 5 ? 17161011 : 0);
    }

    // The bounce kept without the bounced cheques' account: its message, then the confirm
    // refused without a target until the return choice gives one.
    void bounceWithoutItsAccount()
    {
        // Cleared before the dialog is shown, because the message about it comes up on activation.
        // That is the one message passed to run.
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = NULL"));
        DialogScript script;
        TFCheqeDaryaftee_CSC dlg(nullptr);
        const int result = run(
            dlg, 3, onHand, Daryaftee_Mojod,
            [&](TFCheqeDaryaftee_CSC& d) {
                // A description is filled in so that the missing target is the only thing left for
                // the confirm to refuse.
                d.EdDesc->setText(QStringLiteral("برگشت"));
                script.Answer(mrOk);
                click(d.BOk);
                QVERIFY(d.isVisible());
                // The return choice supplies the payer's account, so the same confirm button that
                // was just refused now closes the dialog.
                d.RgBounce->Button(1)->click();
                click(d.BOk);
            },
            script, 1);
        // Restored before the first check, since a failing QCOMPARE leaves the function at once
        // and later cases need this account.
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '%1'").arg(kBouncedLeaf));
        QCOMPARE(result, int(mrOk));
        // The first entry of Texts belongs to the dialog itself, so mid(1) leaves just the
        // messages, in the order they appeared.
        QCOMPARE(script.Texts().mid(1), (QStringList{kMsgCscNoBounceAccount, kMsgCscNoTarget}));
        TCSCFormValue v;
        dlg.GetCSC_Value(v);
        QCOMPARE(v.DestAccCode, kParty);
    }

    // A missing heading, banks without in-collection accounts, no cash box: the message,
    // the confirm off, the focus on "انصراف".
    void onlyCancelLeft_data()
    {
        // Each row breaks one precondition with setup and repairs it with undo. The undo
        // statements write literal codes, so these must match what the fixture put there.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("message");
        QTest::newRow("4 without the in-collection heading")
            << 4 << "UPDATE dbo.AutoCode SET Acc_Bank_InFlow = NULL" << "UPDATE dbo.AutoCode SET Acc_Bank_InFlow = '10010003'"
            << CscHeadingMessage(QStringLiteral("درجريان وصول"), QStringLiteral("در جريان وصول"));
        QTest::newRow("7 without the current-account heading")
            << 7 << "UPDATE dbo.AutoCode SET Acc_Bank_Jary = NULL" << "UPDATE dbo.AutoCode SET Acc_Bank_Jary = '10010002'"
            << CscHeadingMessage(QStringLiteral("حساب جاري بانک"), QStringLiteral("حساب جاري بانک"));
        // Setup files the in-collection accounts under 10010002, where P_Code no longer tells them
        // from the accounts already there. Undo therefore finds them by the 10010003 prefix of
        // Acc_Code, which setup leaves alone.
        QTest::newRow("4 no bank with an in-collection account")
            << 4 << "UPDATE dbo.Bank_Acc SET P_Code = '10010002' WHERE P_Code = '10010003'"
            << "UPDATE dbo.Bank_Acc SET P_Code = '10010003' WHERE Acc_Code LIKE '10010003%'" << kMsgCscNoInFlowBanks;
        // The same change as the row above, but operation 7 reports it with a different message.
        QTest::newRow("7 no bank with an in-collection account")
            << 7 << "UPDATE dbo.Bank_Acc SET P_Code = '10010002' WHERE P_Code = '10010003'"
            << "UPDATE dbo.Bank_Acc SET P_Code = '10010003' WHERE Acc_Code LIKE '10010003%'" << kMsgCscNoBanks;
        // Both statements do nothing; the condition comes from the session value that the test
        // body empties for operation 6.
        QTest::newRow("6 no cash box") << 6 << "SELECT 1" << "SELECT 1" << kMsgCscNoBoxes;
    }
    void onlyCancelLeft()
    {
        QFETCH(int, kind);
        QFETCH(QString, setup);
        QFETCH(QString, undo);
        QFETCH(QString, message);
        exec(setup);
        // Saved and put back for every row, though only operation 6 changes it.
        const QString keep = Session().VisSandogh;
        if (kind == 6)
            SetSessionValue(&TSession::VisSandogh, QString());   // the user sees no cash box
        DialogScript script;
        TFCheqeDaryaftee_CSC dlg(nullptr);
        bool okOff = false, cancelFocused = false;
        const int result = run(
            dlg, kind, onHand, Daryaftee_Mojod,
            [&](TFCheqeDaryaftee_CSC& d) {
                // Button state and focus are recorded before the cancel click, as they mean
                // nothing once the dialog has closed.
                okOff = !d.BOk->isEnabled();
                cancelFocused = d.focusWidget() == d.BCancel;
                click(d.BCancel);
            },
            script, 1);
        // Database and session are both repaired before any comparison can end the function early.
        exec(undo);
        SetSessionValue(&TSession::VisSandogh, keep);
        QCOMPARE(script.Texts().mid(1), QStringList{message});
        QVERIFY(okOff);
        QVERIFY(cancelFocused);
        QCOMPARE(result, int(mrCancel));
    }

    // A party whose kind has no account: the message, and the confirm takes its default
    // account; an empty and a blank description are refused.
    void partyAndDescription()
    {
        DialogScript script;
        TFCheqeDaryaftee_CSC dlg(nullptr);
        const int result = run(
            dlg, 1, onHand, Daryaftee_Mojod,
            [&](TFCheqeDaryaftee_CSC& d) {
                d.EdGuySearch->insert(QStringLiteral("کاوه"));
                QTest::keyClick(d.EdGuySearch, Qt::Key_Return);
                // Queued ahead of the Return on the grid, because choosing this party raises the
                // missing-account message inside that key press.
                script.Answer(mrOk);
                QTest::keyClick(d.GridGuys, Qt::Key_Return);
                d.EdDesc->clear();
                script.Answer(mrOk);
                click(d.BOk);
                // Three spaces must be refused just like an empty text. This attempt confirms with
                // Return in the edit instead of the button, so both routes are shown to reach the
                // same check.
                d.EdDesc->setText(QStringLiteral("   "));
                script.Answer(mrOk);
                QTest::keyClick(d.EdDesc, Qt::Key_Return);
                QVERIFY(d.isVisible());
                d.EdDesc->setText(QStringLiteral("واگذاري به کاوه"));
                click(d.BOk);
            },
            script);
        // One message for the party, then the same one twice: once for the empty and once for the
        // blank description.
        QCOMPARE(script.Texts().mid(1), (QStringList{kMsgCscPartyNoAccount, kMsgCscNoDescription, kMsgCscNoDescription}));
        QCOMPARE(result, int(mrOk));
        TCSCFormValue v;
        dlg.GetCSC_Value(v);
        QCOMPARE(v.DestAccCode, QStringLiteral("3001000100002"));
        // The typed text comes back exactly, with no date or closing mark added on confirming.
        QCOMPARE(v.NoteInSanad, QStringLiteral("واگذاري به کاوه"));
        QCOMPARE(v.NewCheqeStatus, qint16(6));
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file needs
// its generated code compiled in the same unit.
QX_TEST_CLASS(TstChequeStatusDialog)
#include "tst_cheque_status_dialog.moc"
