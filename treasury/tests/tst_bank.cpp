// The bank accounts: del_Bank's refusals and what a clean delete takes with it; the
// gateway and instrument procedures (duplicate codes, a kept password, the bank change
// right on the server); and the bank screen as a person drives it: F2 with the code over
// every bank, the store cash-box question and the visibility lists, every code of the
// create and the change shown; F4 on a bank deleted meanwhile and a database error; F3's
// refusals and the clean delete; the instruments' and gateways' pages with their keys and
// the enciphered password; F7 and F8 on the focused bank, the list's print right, the
// import button; the statement with the from-date's lines in the period under both date
// rules, the ticks written all or nothing, the drill-down to the payment, receipt and
// voucher, the print rendered to PDF and the export under the group's switch.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/tests/StatementPrint.h"
#include "treasury/UBank.h"
#include "treasury/UBank_NE.h"
#include "treasury/UDastecheqe.h"
#include "treasury/UPrintCheqeList.h"
#include "core/UScreenOpener.h"
#include "ledger/UAccStatement.h"
#include "ledger/UVoucherOpen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTest>
#include <tuple>
#include <memory>

namespace {

// Turns a failed statement into a value a check can compare: it runs the callable and gives back
// the SQLSTATE of the db::Error it throws. A statement that succeeds gives an empty string, so a
// check for a given state fails when nothing was refused. Exceptions of other types pass through.
template <class F>
QString raised(F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.SqlState();
    }
    return {};
}

// Names the headings that the cash boxes and banks of these tests are created under. The UPDATE on
// Accounting_Code touches only rows already there, so the chart of accounts must be loaded before
// this runs. ON CONFLICT lets the capital account exist already.
const QString kBankSetup = QStringLiteral(
    "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('20100002', 'سرمايه') ON CONFLICT DO NOTHING; "
    "UPDATE dbo.AutoCode SET Acc_Sandogh = '10100001', Acc_Bank_Jary = '10100002', Acc_Bank_InFlow = NULL, "
    "  Acc_Bank_Hazineh = NULL; "
    "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '20100002'; "
    "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code IN ('10100001', '10100002'); "
    "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true");

// The order matters. Vouchers are made non-final first, because a test may have left the opening
// voucher final, and rows that point at a bank or its accounts go before the bank itself. The last
// statement drops accounts with codes longer than 8 characters, the ones made under the headings;
// 8-digit ones such as 10100002 and 20100002 stay for the next test.
const QString kCleanBanks = QStringLiteral(
    "UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.Sanad; DELETE FROM dbo.LinkNumber; DELETE FROM dbo.Cheqe; "
    "UPDATE dbo.SahamDaran SET Variz_Sahm_Be = NULL; DELETE FROM dbo.SahamDaran; DELETE FROM dbo.CashSandogh; "
    "DELETE FROM dbo.Bank_EPayment; DELETE FROM dbo.Bank_Terminal; DELETE FROM dbo.H_CheqeChap; "
    "DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) > 8");

} // namespace

// Calls the bank procedures directly by SQL, with no window, and judges them by their return codes
// and the rows left behind. The test functions share one company database, made once in
// initTestCase; init empties the bank tables before each of them, so each makes its own banks and
// none relies on another's rows. The small helpers all go through the one connection of the
// company world.
class TstBankDb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // A value that does not convert reads as 0, so calls that answer with a new row's id are
    // checked with "> 0" instead of for a particular number.
    int number(const QString& sql) { return w->co().ExecScalar(sql).toInt(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // The account code is given by the server when the bank is made, so tests read it back from
    // the bank's row instead of working it out. The bank must exist by then.
    QString bankAcc(const char* code)
    {
        return text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '%1'").arg(QString::fromLatin1(code)));
    }

private slots:
    // Order counts here: the world gives the connection, Chart() loads the accounts, and only then
    // can kBankSetup mark the two headings as able to have children.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("bank_db"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank"});
        w->Chart();
        exec(kBankSetup);
    }
    // Qt Test calls this before each test function, which is why the tests can reuse the codes
    // 1000, 1001 and so on.
    void init() { exec(kCleanBanks); }

    // -1 a line, -2 a paid cheque, -3 a final opening voucher, -4 a shareholders' bank,
    // -5 no bank; each refusal keeps the bank; a clean bank goes with its rows.
    void deleteRefusals()
    {
        // The code serves as name suffix and account number too, so no two banks share name,
        // branch and account number. Only 1002 gets an opening balance (700), which is what ties
        // it to the opening voucher and makes the -3 case possible; the others pass 0.
        for (const char* code : {"1000", "1001", "1002", "1003", "1004"})
            QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('%1', 'بانک %1', 'مرکزی', '%1', B_BYMOJODY => %2)")
                                .arg(QString::fromLatin1(code))
                                .arg(QByteArray(code) == "1002" ? 700 : 0)),
                     1);
        // A balanced voucher of 10: side 0 on the bank's account, side 1 on the capital account.
        // This one line is what makes bank 1000 answer -1.
        exec(QStringLiteral("SELECT dbo._PostArticles(dbo._NewLink('DS', 501), 0, localtimestamp(0), ARRAY["
                            "ROW('%1', 0, 10, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', 1, 10, 'x', NULL, 'b')::dbo.PostLine])")
                 .arg(bankAcc("1000")));
        // The cheque is tied to bank 1001 by the bank's account code in Ch_P_AccBank, not by the
        // bank's own code.
        exec(QStringLiteral("INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_P_AccBank) VALUES ('1', 8, true, '%1')")
                 .arg(bankAcc("1001")));
        // The opening voucher is the one numbered -1. Making it final blocks 1002, whose 700 was
        // posted there, and leaves alone the banks with no opening balance.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name, Variz_Sahm_Be) VALUES ('1', 'الف', '%1')").arg(bankAcc("1003")));
        // One bank for each refusal, each with a single obstacle, so a wrong code points at one
        // check in the procedure. 1009 was not created and stands for the missing bank.
        for (auto [code, status] : {std::pair{"1000", -1}, std::pair{"1001", -2}, std::pair{"1002", -3}, std::pair{"1003", -4},
                                    std::pair{"1009", -5}})
            QCOMPARE(number(QStringLiteral("SELECT dbo.del_Bank('%1')").arg(QString::fromLatin1(code))), status);
        // Five banks were made and five must remain: a refusal that had already removed something
        // would show here.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank")), 5);

        // The clean one: its accounts, store cash box, gateways and instruments go too.
        const QString acc = bankAcc("1004");
        // The store cash box is tied to the bank by account code, while the gateway and the
        // instrument below take the bank's code. The delete has to find dependants both ways.
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_CashSandogh('%1', 'کارتخوان', true)").arg(acc)), 1);
        QVERIFY(number(QStringLiteral("SELECT dbo.New_BankEPaymenr('1004', 'G1', 'درگاه', 'ESP', 'u', 'SK2:x')")) > 0);
        QVERIFY(number(QStringLiteral("SELECT dbo.New_Bank_Terminal('1004', '77')")) > 0);
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Bank('1004')")), 1);
        // Six counts joined into one text, so a failure shows at once which table kept something.
        // The cash box, gateway and instrument counts need no filter: init emptied those tables
        // and only bank 1004 was given rows in them.
        QCOMPARE(text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.Bank WHERE B_Code = '1004') || '/' || "
                                     "(SELECT count(*) FROM dbo.Bank_Acc WHERE B_Code = '1004') || '/' || "
                                     "(SELECT count(*) FROM dbo.CashSandogh) || '/' || (SELECT count(*) FROM dbo.Bank_EPayment) || '/' || "
                                     "(SELECT count(*) FROM dbo.Bank_Terminal) || '/' || "
                                     "(SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '%1')")
                     .arg(acc)),
                 QStringLiteral("0/0/0/0/0/0"));
        // An open opening voucher: the balance's articles and link leave with the bank.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        // The same call answered -3 while the opening voucher was final; with the voucher open
        // again the bank and its 700 may go.
        QCOMPARE(number(QStringLiteral("SELECT dbo.del_Bank('1002')")), 1);
        // The link of an opening balance carries the bank's code as its document id, here 1002.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind = 'OPEN_BANK' AND DocId = 1002")), 0);
    }

    // New_BankEPaymenr's -2 for a code the account has and -1 for an empty one; the change
    // keeps a password not given; the deletes answer -1 for a row the account lacks; every
    // procedure refuses a user without the bank change right.
    void gatewaysAndInstruments()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('1000', 'ملت', 'مرکزی', '1')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('1001', 'تجارت', 'مرکزی', '2')")), 1);
        // The id is kept because the change and delete calls below address the gateway by row,
        // together with the bank's code.
        const int g = number(QStringLiteral("SELECT dbo.New_BankEPaymenr('1000', 'G1', 'درگاه', 'ESP', 'u', 'SK2:old')"));
        QVERIFY(g > 0);
        // The spaces around G1 do not make it a new code: it is compared trimmed, so this is a
        // duplicate. The two blanks on the next call count as an empty code for the same reason.
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_BankEPaymenr('1000', ' G1 ', 'دوم')")), -2);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_BankEPaymenr('1000', '  ', 'دوم')")), -1);
        // A gateway code is unique within its bank only, so G1 may be used again under 1001.
        QVERIFY(number(QStringLiteral("SELECT dbo.New_BankEPaymenr('1001', 'G1', 'دوم')")) > 0);
        const int g2 = number(QStringLiteral("SELECT dbo.New_BankEPaymenr('1000', 'G2', 'سوم')"));
        // Renaming G2 to G1 inside bank 1000 meets the existing G1 and gives -2, the same answer
        // as on creation.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_BankEPayment(%1, '1000', 'G1', 'سوم')").arg(g2)), -2);
        // Row g belongs to 1000. Asked for through 1001 it counts as not there, even though the
        // row id is valid.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_BankEPayment(%1, '1001', 'G9', 'سوم')").arg(g)), -1);
        // G1 keeps its own code here, which must not count as a duplicate of itself. The password
        // is passed as NULL, meaning "not given".
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_BankEPayment(%1, '1000', 'G1', 'نو', 'ESP', 'v', NULL, 'شرح', false)").arg(g)), 1);
        // Name, user, description and the active mark have the new values, while Pass still reads
        // SK2:old from the creation: the NULL did not overwrite it.
        QCOMPARE(text(QStringLiteral("SELECT PayLinkName || ':' || UserName || ':' || Pass || ':' || PayLinkDesc || ':' || Active "
                                     "FROM dbo.Bank_EPayment WHERE RowID = %1").arg(g)),
                 QStringLiteral("نو:v:SK2:old:شرح:false"));
        // The delete checks the owner as the change does: the wrong bank gives -1 and leaves the
        // row, and the right bank then removes it. The instrument calls below follow the same
        // pattern.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_BankEPayment('1001', %1)").arg(g)), -1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_BankEPayment('1000', %1)").arg(g)), 1);
        QVERIFY(number(QStringLiteral("SELECT dbo.New_Bank_Terminal('1000', '55')")) > 0);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Bank_Terminal('1001', '55')")), -1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Bank_Terminal('1000', '55')")), 1);

        const QString before = text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.Bank_EPayment) || '/' || "
                                                   "(SELECT count(*) FROM dbo.Bank_Terminal) || '/' || (SELECT count(*) FROM dbo.Bank)"));
        // A fresh instrument, together with gateway g2, gives the refused calls real rows to aim
        // at, so that a refusal can only come from the missing right and not from a missing row.
        QVERIFY(number(QStringLiteral("SELECT dbo.New_Bank_Terminal('1000', '56')")) > 0);
        const int t = number(QStringLiteral("SELECT RowID FROM dbo.Bank_Terminal WHERE TID = '56'"));
        // A second session under another user, with its own short list of rights. The statements
        // below run through it, while the counts afterwards are read through the world's own
        // connection.
        auto creator = w->UserSession(QStringLiteral("5314"), {QStringLiteral("201101"), QStringLiteral("201103")});
        // The six procedures are followed by two plain DELETEs on the tables, so going round the
        // procedures is refused as well. 42501 is PostgreSQL's insufficient_privilege; a failed
        // check prints the statement that got another result.
        for (const QString& sql : {QStringLiteral("SELECT dbo.New_BankEPaymenr('1000', 'G7', 'x')"),
                                   QStringLiteral("SELECT dbo.Edit_BankEPayment(%1, '1000', 'G7')").arg(g2),
                                   QStringLiteral("SELECT dbo.Del_BankEPayment('1000', %1)").arg(g2),
                                   QStringLiteral("SELECT dbo.New_Bank_Terminal('1000', '57')"),
                                   QStringLiteral("SELECT dbo.Edit_Bank_Terminal(%1, '58')").arg(t),
                                   QStringLiteral("SELECT dbo.Del_Bank_Terminal('1000', '56')"),
                                   QStringLiteral("DELETE FROM dbo.Bank_EPayment"), QStringLiteral("DELETE FROM dbo.Bank_Terminal")})
            QVERIFY2(raised([&] { creator->ExecSQL(sql); }) == u"42501", qPrintable(sql));
        creator.reset();
        // The instrument and the gateway are still there after the refusals, including the DELETEs
        // that had no WHERE clause.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank_Terminal WHERE TID = '56'")), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank_EPayment WHERE RowID = %1").arg(g2)), 1);
        Q_UNUSED(before);
    }
};

// A stand-in for the spreadsheet import until its screen registers: the page it was
// opened on, accepted.
class TStandInImport : public QDialog {
    Q_OBJECT
public:
    // The test finds the pages by object name, so these names are what matters. Tb_Guy is added
    // first and is therefore the current page of a new QTabWidget; seeing Tb_Bank current later
    // shows that the bank screen switched to it.
    explicit TStandInImport(QWidget* owner = nullptr) : QDialog(owner)
    {
        auto* pages = new QTabWidget(this);
        pages->setObjectName(QStringLiteral("PageControl"));
        for (const char* name : {"Tb_Guy", "Tb_Bank"}) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            pages->addTab(page, QString::fromLatin1(name));
        }
    }
};

// Records what the screen asks the main window to open.
class TRecordingOpener : public TScreenOpener {
public:
    // Each request as "form class:name", or "form class:opening" when it came through OpenScreen,
    // in the order made. One list for both ways lets a test compare the whole sequence at once.
    QStringList opened;
    void Run(const TActionDef& def) override { opened << def.formClass + u':' + def.name; }
    QWidget* OpenScreen(const TActionDef& def) override
    {
        opened << def.formClass + u':' + def.opening;
        // No window is made, so the caller gets a null widget and has nothing further to fill in.
        return nullptr;
    }
    // Reports no screen as open, so a request is not answered by raising a window that is already
    // there.
    QWidget* FindScreen(const QString&) const override { return nullptr; }
    void BringToFront(QWidget*) override {}
};

// Drives TFBank with real key presses and clicks in a company database of its own. A DialogScript
// is loaded with the answers first, then the key is pressed; the dialogs are dealt with while the
// press is still running, so texts, rows and the session can be checked on the next line. What a
// user may see lives both in dbo.Users and in the session, and tests that change it set the two
// together.
class TstBankScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return w->co().ExecScalar(sql).toInt(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // Sends a key to where a person's typing would go: the focused widget. The window is made
    // active first, because QApplication::focusWidget() depends on it, and focus is pulled into
    // the form if it rests elsewhere.
    static void press(QWidget& f, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::setActiveWindow(&f);
        if (!f.isAncestorOf(QApplication::focusWidget()))
            f.setFocus();
        // A widget is not its own ancestor, so focus resting on the form itself counts as none,
        // and the next widget in the focus chain takes it.
        if (QWidget* w = f.focusWidget(); !w || !f.isAncestorOf(w))
            f.nextInFocusChain()->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key(key), mods);
    }
    // A line box of a dialog, by its name.
    static QLineEdit* box(QDialog& d, const char* name)
    {
        // The dialogs' boxes are reached by object name. A wrong name ends the run with that name
        // in the message instead of a null pointer being used further on.
        auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!e)
            qFatal("no box %s", name);
        return e;
    }
    // Builds the step that fills in the bank editor and presses OK. The strings are copied into
    // the lambda, so temporaries may be passed, but `code` is a pointer and its target must
    // outlive the script's run. The cast to a reference throws if another dialog appears in the
    // editor's place.
    static qxtest::DialogScript::Action bank(const QString& name, const QString& jary, QString* code = nullptr)
    {
        return [=](QDialog& dlg) {
            auto& d = dynamic_cast<TFBank_NE&>(dlg);
            // Read before OK is pressed: this is the code the dialog proposes, not one read back
            // from the database.
            if (code)
                *code = d.L_Code->text();
            d.E_Name->setText(name);
            d.E_Shobe->setText(QStringLiteral("مرکزی"));
            d.E_Jary->setText(jary);
            QTest::mouseClick(d.B_Ok, Qt::LeftButton);
        };
    }
    // Makes a bank behind the screen's back, so an open list needs F5 to show it. Bank 1000 is
    // named "بانک 1000" with account number 1000, which later checks rely on. A failing QCOMPARE
    // leaves only this helper; the calling test runs on with the failure recorded.
    void makeBank(const char* code)
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_Bank('%1', 'بانک %1', 'مرکزی', '%1')").arg(QString::fromLatin1(code))), 1);
    }

private slots:
    // Besides the database, this sets the program's global state the screen consults: the user's
    // rights and the year's flags. F_Kala is among the rights because the list's print asks for
    // it; chequeMenuAndPrint takes it away to see the refusal.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("bank_screen"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank", "FVerify_Bank", "FSanad", "F_DasteCheqe", "F_Kala", "Bank_ImportFromExcel"});
        w->Chart();
        w->dm0.ThisYearIsActive = true;
        w->dm0.ThisYearIsFirst = true;
        YearStateFlags = 0;
        exec(kBankSetup);
    }
    // The list of visible banks is reset in both places, the Users table and the session, and the
    // visibility option is switched off; newBank changes all three.
    void init()
    {
        exec(kCleanBanks);
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = 'ALL'"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, false);
    }

    // F2: the code over every bank though the user sees two; Yes makes the store cash box;
    // 'N' grants the creator alone; an empty list takes ",code" and still shows it; 'A'
    // keeps "ALL" and fills a NULL list; 'Q' asks (Yes every user, No the creator).
    void newBank()
    {
        // The codes leave a gap on purpose. The highest is 1005, so the next must be 1006; a code
        // worked out from the banks this user sees (1000 and 1001) would be 1002.
        for (const char* code : {"1000", "1001", "1005"})
            makeBank(code);
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = '1000,1001' WHERE User_code = '5001'; "
                            "UPDATE dbo.Users SET Vi_Bank = '1005' WHERE User_code <> '5001'"));
        // The session holds its own copy of the list, so it is set to the same value as the user's
        // row.
        SetSessionValue(&TSession::VisBank, QStringLiteral("1000,1001"));
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        SetCompanyOption(&TCompanyOptions::VBankDef, QStringLiteral("N"));
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // 1005 exists but is not in the user's list, so it must not be shown.
        QCOMPARE(qxtest::Column(f.MSList, u"B_Code"), (QStringList{QStringLiteral("1000"), QStringLiteral("1001")}));
        QCOMPARE(f.PageControl->count(), 5);
        QCOMPARE(f.PageControl->tabText(1), QStringLiteral("جزئيات"));
        QCOMPARE(f.PageControl->tabText(2), QStringLiteral("صورت حساب بانک"));
        qxtest::DialogScript script;
        QString code;
        // Three answers for three dialogs in turn: the editor filled in, Yes to the store cash-box
        // question, and the closing message shut.
        script.Do(bank(QStringLiteral("ملت"), QStringLiteral("77"), &code)).Answer(mrYes).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(code, QStringLiteral("1006"));
        QVERIFY2(script.Texts().contains(QStringLiteral("بانک جديد به درستي ايجاد شد\r\nآيا مي خواهيد بانک ايجاد شده به عنوان يکي از "
                                                        "کارتخوانهاي فروشگاه تعريف گردد؟")),
                 qPrintable(script.Texts().join(u'|')));
        QCOMPARE(script.LastText(), QStringLiteral("بانک مورد نظر بعنوان صندوق فروشگاهي تعيين گرديد."));
        // The two tables are joined without a condition on the account: a cash box on the wrong
        // account then reads as false instead of giving no row at all.
        QCOMPARE(text(QStringLiteral("SELECT c.Cs_AccCode = b.B_Acc_Code AND c.Cs_Alias = 'ملت' AND c.Cs_IsActive FROM dbo.CashSandogh c, "
                                     "dbo.Bank b WHERE b.B_Code = '1006'")),
                 QStringLiteral("true"));
        // With the option at N the new code is added to the creator's list, in the session too,
        // and the other users' lists stay at 1005.
        QCOMPARE(Session().VisBank, QStringLiteral("1000,1001,1006"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT Vi_Bank, '|') FROM dbo.Users WHERE User_code <> '5001'")), QStringLiteral("1005"));
        // The list is read again after the creation and stands on the new bank.
        QCOMPARE(f.MSList.FieldByName(u"B_Code").AsString(), QStringLiteral("1006"));
        QVERIFY(script.Unexpected().isEmpty());

        // An empty list takes the code alone (as a NULL one does), and the list shows the bank.
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = '' WHERE User_code = '5001'"));
        SetSessionValue(&TSession::VisBank, QString());
        script.Clear();
        script.Do(bank(QStringLiteral("صادرات"), QStringLiteral("78"))).Answer(mrNo);
        press(f, Qt::Key_F2);
        QCOMPARE(text(QStringLiteral("SELECT Vi_Bank FROM dbo.Users WHERE User_code = '5001'")), QStringLiteral("1007"));
        QCOMPARE(qxtest::Column(f.MSList, u"B_Code"), QStringList{QStringLiteral("1007")});
        // The question was answered No this time, so the only cash box is still the one made for
        // bank 1006.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashSandogh")), 1);

        // 'A': "ALL" stays, NULL takes the code; 'Q' Yes every user, No the creator.
        SetCompanyOption(&TCompanyOptions::VBankDef, QStringLiteral("A"));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = 'ALL' WHERE User_code = '5001'; "
                            "UPDATE dbo.Users SET Vi_Bank = NULL WHERE User_code <> '5001'"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        script.Clear();
        script.Do(bank(QStringLiteral("تجارت"), QStringLiteral("79"))).Answer(mrNo);
        press(f, Qt::Key_F2);
        // The creator's ALL already covers the new bank and is left as it is; the NULL lists
        // become 1008. A list left NULL would show up as "-", and the ORDER BY keeps the joined
        // text the same from run to run.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT coalesce(Vi_Bank, '-'), '|' ORDER BY coalesce(Vi_Bank, '-')) FROM dbo.Users")),
                 QStringLiteral("1008|ALL"));
        SetCompanyOption(&TCompanyOptions::VBankDef, QStringLiteral("Q"));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = '1000' WHERE User_code = '5001'; "
                            "UPDATE dbo.Users SET Vi_Bank = '1005' WHERE User_code <> '5001'"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("1000"));
        // Two creations under Q. The first answer (No) is for the store cash box, the second for
        // visibility. Yes for bank 1009 turns the others' 1005 into 1005,1009; No for bank 1010
        // leaves them at 1005,1009, so both rounds expect the same text.
        for (auto [answer, name, jary, others] : {std::tuple{int(mrYes), "سپه", "80", "1005,1009"}, std::tuple{int(mrNo), "ملی", "81", "1005,1009"}}) {
            script.Clear();
            script.Do(bank(QString::fromUtf8(name), QString::fromLatin1(jary))).Answer(mrNo).Answer(answer);
            press(f, Qt::Key_F2);
            QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT Vi_Bank, '|') FROM dbo.Users WHERE User_code <> '5001'")),
                     QString::fromLatin1(others));
        }
        // The creator gets the code whichever way the question is answered: 1000, then 1009, then
        // 1010.
        QCOMPARE(Session().VisBank, QStringLiteral("1000,1009,1010"));
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, false);
    }

    // New_Bank's codes shown by their texts, and its IX_Bank key once in the error log with
    // no row: a stand-in of the procedure answers what the test sets (qx.bank_status; 0
    // breaks the key).
    void newBankRefusals()
    {
        makeBank("1000");
        exec(QStringLiteral(
            "ALTER FUNCTION dbo.New_Bank(text, text, text, text, text, text, text, text, dbo.money4, dbo.money4, text, text, integer) "
            "RENAME TO New_Bank_kept; "
            "CREATE FUNCTION dbo.New_Bank(B_CODE text, B_NAME text, B_SHOBE text, B_JARY text, B_NOTE text DEFAULT NULL, "
            "  B_TEL text DEFAULT NULL, B_FAX text DEFAULT NULL, B_ADD text DEFAULT NULL, B_BYMOJODY dbo.money4 DEFAULT 0, "
            "  B_L_BALANCE dbo.money4 DEFAULT NULL, B_NuCard text DEFAULT NULL, B_NuIBAN text DEFAULT NULL, B_Active integer DEFAULT 1) "
            "RETURNS integer LANGUAGE plpgsql AS $$ DECLARE st integer := current_setting('qx.bank_status')::integer; BEGIN "
            "  IF st = 0 THEN INSERT INTO dbo.Bank (B_Code, B_Name, B_Shobe, B_Jary) SELECT '9999', b.B_Name, b.B_Shobe, b.B_Jary "
            "    FROM dbo.Bank b LIMIT 1; END IF; RETURN st; END $$"));
        const auto restore = qScopeGuard([this] {
            exec(QStringLiteral(
                "DROP FUNCTION dbo.New_Bank(text, text, text, text, text, text, text, text, dbo.money4, dbo.money4, text, text, integer); "
                "ALTER FUNCTION dbo.New_Bank_kept(text, text, text, text, text, text, text, text, dbo.money4, dbo.money4, text, text, "
                "integer) RENAME TO New_Bank"));
        });
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const std::pair<int, const char*> cases[] = {
            {-1, "سند افتتاحيه صادر شده است براي ثبت موجودي افتتاحيه داخل بانک ابتدا بايد سند افتتاحيه به صورت غير قطعي در آيد"},
            {-2, "براي ثبت موجودي افتتاحيه بانک ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد"},
            {-3, "کد بانک قبلاً استفاده شده است"},
            {-4, "نام بانک و شعبه و جاري بانک نمي توان تکراري باشد"},
            {-5, "ابتدا بايد سرفصل بانکها را به سيستم معرفي نمائيد"},
            {-6, "شماره کارت بانک نمي توان تکراري باشد"},
            {-7, "شماره شباي بانک نمي توان تکراري باشد"},
            {-8, "با کد والدي که براي ايجاد بانک استفاده مي شود کارشده است"},
            {-10, "در ايجاد بانک جديد اشکالي بوجود آمده است"},
            {0, "نميتوان بانکي را که داراي نام و شعبه و جاري يکسان باشد براي سيستم بطور تکراري تعريف کرد"}};
        for (const auto& [status, message] : cases) {
            exec(QStringLiteral("SET qx.bank_status = '%1'").arg(status));
            // The log grows through all the rounds; remembering its length lets this round's check
            // look at what this round added.
            const QString logBefore = w->log();
            qxtest::DialogScript script;
            // A refusal shows the dialog again with what was typed: the second time it is
            // cancelled.
            script.Do(bank(QStringLiteral("ملت"), QStringLiteral("55"))).Answer(mrClose).Reject();
            press(f, Qt::Key_F2);
            QVERIFY2(script.Texts().contains(QString::fromUtf8(message)), qPrintable(QString::number(status) + script.Texts().join(u'|')));
            // Neither a refusal code nor the failed insert may leave a second bank behind.
            QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank")), 1);
            if (status == 0) {
                const QString logged = w->log().mid(logBefore.size());
                QVERIFY2(logged.contains(QStringLiteral("ix_bank")), qPrintable(logged));
                // The error is to be logged once: a second report of the same failure on its way
                // up would make this count 2.
                QCOMPARE(logged.count(QStringLiteral("Occure an error in Form :(")), 1);
            }
        }
    }

    // F4 on a bank deleted while the editor is open; the change's codes and its database
    // error with its number.
    void changeBank()
    {
        makeBank("1000");
        makeBank("1001");
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MSList.Locate(u"B_Code", QStringLiteral("1001")));
        qxtest::DialogScript script;
        // The bank is deleted after the editor has opened with its data and just before OK, so the
        // change itself is what meets the missing row.
        script.Do([this](QDialog& dlg) {
                  exec(QStringLiteral("SELECT dbo.del_Bank('1001')"));
                  QTest::mouseClick(dynamic_cast<TFBank_NE&>(dlg).B_Ok, Qt::LeftButton);
              })
            .Answer(mrClose);
        press(f, Qt::Key_F4);
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات بانک مورد نظر حذف شده است"));
        // A name taken: -4 with its text; a database error: the change failure with the
        // server's state.
        makeBank("1002");
        // makeBank wrote past the screen, so the list has to be read again before Locate can find
        // 1002.
        press(f, Qt::Key_F5);
        QVERIFY(f.MSList.Locate(u"B_Code", QStringLiteral("1002")));
        script.Clear();
        // Gives 1002 the name, branch and account number of 1000; the helper fills the same branch
        // that makeBank uses, so all three match. After the refusal the editor comes back, and
        // Reject closes it.
        script.Do(bank(QStringLiteral("بانک 1000"), QStringLiteral("1000"))).Answer(mrClose).Reject();
        press(f, Qt::Key_F4);
        QVERIFY(script.Texts().contains(QStringLiteral("نام بانک، شعبه و جاري نمي تواند تکراري باشد")));
        // Makes every update of a bank fail with a known state, so the database-error path can be
        // seen. The function lives in pg_temp and so belongs to this connection's session.
        exec(QStringLiteral("CREATE FUNCTION pg_temp.no_change() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "RAISE EXCEPTION 'held' USING ERRCODE = 'P0001'; END $$; "
                            "CREATE TRIGGER tst_no_change BEFORE UPDATE ON dbo.Bank FOR EACH ROW EXECUTE FUNCTION pg_temp.no_change()"));
        script.Clear();
        script.Do(bank(QStringLiteral("بانک نو"), QStringLiteral("1002"))).Answer(mrClose).Reject();
        press(f, Qt::Key_F4);
        // Dropped before the checks, so that a failing check does not leave the trigger on the
        // table for later tests.
        exec(QStringLiteral("DROP TRIGGER tst_no_change ON dbo.Bank"));
        // The failure text and the server's state may share one message with other words, so the
        // joined texts are searched for parts instead of being compared whole.
        QVERIFY2(script.Texts().join(u'|').contains(kMsgChangeFailed), qPrintable(script.Texts().join(u'|')));
        QVERIFY(script.Texts().join(u'|').contains(QStringLiteral("P0001")));
    }

    // Every code of Edit_Bank shown by its text, through a stand-in of the procedure that
    // answers what the test sets (qx.bank_status).
    void changeCodes()
    {
        makeBank("1000");
        const QString sig = QStringLiteral("(text, text, text, text, text, text, text, text, dbo.money4, dbo.money4, text, text, integer)");
        exec(QStringLiteral(
                 "ALTER FUNCTION dbo.Edit_Bank%1 RENAME TO Edit_Bank_kept; "
                 "CREATE FUNCTION dbo.Edit_Bank(B_Code text, N_B_Name text, N_B_Shobe text, N_B_Jary text, N_B_Tel text DEFAULT NULL, "
                 "  N_B_Fax text DEFAULT NULL, N_B_Add text DEFAULT NULL, N_B_Note text DEFAULT NULL, N_B_BYMojody dbo.money4 DEFAULT 0, "
                 "  N_B_L_Balance dbo.money4 DEFAULT 0, N_B_NuCard text DEFAULT NULL, N_B_NuIBAN text DEFAULT NULL, "
                 "  N_B_Active integer DEFAULT 1, OUT Return_Value integer) "
                 "LANGUAGE plpgsql AS $$ BEGIN Return_Value := current_setting('qx.bank_status')::integer; END $$")
                 .arg(sig));
        // Puts the real procedure back however the test ends. The signature is captured by value
        // along with `this`.
        const auto restore = qScopeGuard([this, sig] {
            exec(QStringLiteral("DROP FUNCTION dbo.Edit_Bank%1; ALTER FUNCTION dbo.Edit_Bank_kept%1 RENAME TO Edit_Bank").arg(sig));
        });
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const std::pair<int, const char*> cases[] = {
            {1, "اطلاعات بانک مورد نظر اصلاح  گرديد"},
            {-1, "سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد"},
            {-3, "بانکي با کد مورد نظر شما وجود ندارد"},
            {-4, "نام بانک، شعبه و جاري نمي تواند تکراري باشد"},
            {-6, "شماره کارت بانک نمي توان تکراري باشد"},
            {-7, "شماره شباي بانک نمي توان تکراري باشد"},
            {-10, "عمل اصلاح بانک با مشکل مواجه شد"},
            {-11, "این بانک دارای موجودی است ، امکان راکد شدن وجود ندارد"},
            {-12, "یک یا چند چک پرداختی از این بانک ثبت شده است "},
            {-13, "یک یا چند چک پرداختی از این بانک ثبت شده است"},
            {-14, "بانک مورد نظر به عنوان حساب نکهدارنده سهم سهامداران معرفی شده است و امکان راکد شدن وجود ندارد "}};
        for (const auto& [status, message] : cases) {
            exec(QStringLiteral("SET qx.bank_status = '%1'").arg(status));
            qxtest::DialogScript script;
            script.Do(bank(QStringLiteral("بانک 1000"), QStringLiteral("1000"))).Answer(mrClose).Reject();
            press(f, Qt::Key_F4);
            QVERIFY2(script.Texts().contains(QString::fromUtf8(message)), qPrintable(QString::number(status) + script.Texts().join(u'|')));
        }
    }

    // F3: the refusal of a bank with lines, the clean bank gone with its store cash box.
    void deleteBank()
    {
        makeBank("1000");
        makeBank("1001");
        const QString acc0 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1000'"));
        const QString acc1 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        // Two statements that set the two banks apart: 1000 gets a voucher line and must be
        // refused, 1001 gets only a store cash box, which does not hold back a delete.
        exec(QStringLiteral("SELECT dbo._PostArticles(dbo._NewLink('DS', 601), 0, localtimestamp(0), ARRAY["
                            "ROW('%1', 0, 10, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', 1, 10, 'x', NULL, 'b')::dbo.PostLine]); "
                            "SELECT dbo.New_CashSandogh('%2', 'کارتخوان', true)")
                 .arg(acc0, acc1));
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MSList.Locate(u"B_Code", QStringLiteral("1000")));
        qxtest::DialogScript script;
        // Yes to the question, then the message with the refusal is closed.
        script.Answer(mrYes).Answer(mrClose);
        press(f, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("مطمئن به حذف اين بانک هستيد؟"), QStringLiteral("بانک مورد نظر داراي کارکرد مي باشد")}));
        QVERIFY(f.MSList.Locate(u"B_Code", QStringLiteral("1001")));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        // The second delete goes through the button, the first went through F3, so both ways into
        // the same action are covered.
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("بانک مورد نظر به درستي حذف شد"));
        // Read from the screen's own list with no F5 in between: the screen refreshes itself after
        // a delete.
        QCOMPARE(qxtest::Column(f.MSList, u"B_Code"), QStringList{QStringLiteral("1000")});
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashSandogh")), 0);
    }

    // The instruments' and gateways' pages: F3 and F4 leave the bank alone; Ctrl+F3 on an
    // empty grid does nothing; new, change (the password masked and kept when none is
    // typed, stored in the "SK3:" form the server makes, never in the grid) and delete by their keys.
    void gatewaysAndInstruments()
    {
        makeBank("1000");
        qxtest::KeptSession keep;
        w->SignedIn(QStringLiteral("5000"));
        // Declared after `keep`, so it runs before it: the user is signed out first, and then the
        // kept session is put back.
        auto signOut = qScopeGuard([this] { w->SignedOut(); });
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        f.PageControl->setCurrentWidget(f.Tb_EPayment);
        // The bank's own change and delete buttons are off on this page, and the plain F3 and F4
        // that follow must open no dialog. The page's own actions need Ctrl.
        QVERIFY(!f.B_Edit->isEnabled() && !f.B_Delete->isEnabled());
        f.G_EPayment->setFocus();
        press(f, Qt::Key_F3);
        press(f, Qt::Key_F4);
        QVERIFY(script.ShownDialogs().isEmpty());
        // The new gateway's dialog: it names the bank it belongs to and starts as active. The
        // password is typed in clear here so that the stored value can be searched for it.
        script.Do([](QDialog& d) {
                  QCOMPARE(d.windowTitle(), QStringLiteral("درگاه پرداخت الکترونیکی - بانک 1000"));
                  QCOMPARE(d.findChild<QLabel*>(QStringLiteral("RzEpNAme"))->text(), QStringLiteral("بانک 1000"));
                  QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("Ch_EPActive"))->isChecked());
                  QTest::keyClicks(box(d, "Cx_EPCode"), QStringLiteral("G1"));
                  box(d, "Cx_EPName")->setText(QStringLiteral("سیزپی"));
                  QTest::keyClicks(box(d, "Cx_EPUser"), QStringLiteral("shop"));
                  QTest::keyClicks(box(d, "Cx_EpPass"), QStringLiteral("s3cret!"));
                  qxtest::SaveScreenshot(d, QStringLiteral("screen-FBank-gateway"));
                  QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("B_Ok")), Qt::LeftButton);
              })
            .Answer(mrClose);
        f.G_EPayment->setFocus();
        press(f, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(script.LastText(), QStringLiteral("درگاه پرداخت الکترونیکی بدرستی ایجاد شد ."));
        const QString stored = text(QStringLiteral("SELECT Pass FROM dbo.Bank_EPayment"));
        // Two conditions: the stored form has the server's prefix, and the typed text does not
        // appear anywhere in it.
        QVERIFY2(stored.startsWith(QStringLiteral("SK3:")) && !stored.contains(QStringLiteral("s3cret")), qPrintable(stored));
        // The page's dataset has no password field at all, so not even the sealed value reaches
        // the grid.
        QVERIFY(!f.MsEPayment.FindField(u"Pass"));
        QCOMPARE(qxtest::Column(f.MsEPayment, u"PayLinkID"), QStringList{QStringLiteral("G1")});
        script.Clear();
        // An existing password is not shown, not even as dots: the box opens empty. Only the name
        // is changed and the box is left empty, which must mean "keep", not "clear".
        script.Do([](QDialog& d) {
                  QVERIFY(box(d, "Cx_EpPass")->text().isEmpty());
                  QCOMPARE(box(d, "Cx_EpPass")->echoMode(), QLineEdit::Password);
                  QCOMPARE(box(d, "Cx_EPCode")->text(), QStringLiteral("G1"));
                  QCOMPARE(box(d, "Cx_EPUser")->text(), QStringLiteral("shop"));
                  box(d, "Cx_EPName")->setText(QStringLiteral("درگاه نو"));
                  QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("B_Ok")), Qt::LeftButton);
              })
            .Answer(mrClose);
        QTest::mouseClick(f.Tb_EPayment->findChild<QPushButton*>(QStringLiteral("B_EEdit")), Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("اصلاح بدرستی انجام شد "));
        // Comparing with the value stored before shows that the sealed text itself was left alone,
        // not merely sealed again from the same password.
        QCOMPARE(text(QStringLiteral("SELECT PayLinkName || ':' || (Pass = '%1') FROM dbo.Bank_EPayment").arg(stored)),
                 QStringLiteral("درگاه نو:true"));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        f.G_EPayment->setFocus();
        press(f, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آیا مطمئن به حذف این درگاه هستید ؟"),
                                              QStringLiteral("عملیات حذف بدرستی انجام شد ")}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank_EPayment")), 0);

        // The instruments: nothing to delete; new, a number taken, change, delete.
        f.PageControl->setCurrentWidget(f.Tb_Terminal);
        QCOMPARE(f.L_TCode->text(), QStringLiteral("1000"));
        script.Clear();
        f.G_Terminal->setFocus();
        press(f, Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(script.ShownDialogs().isEmpty());
        // Makes the step that fills in the instrument dialog. Choosing the second entry of the
        // kind list is what gives the 1 in TKind further down. An empty `pass` types nothing.
        const auto terminal = [](const char* tid, const char* pass) {
            return [=](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("ابزارهای پرداخت در سامانه مودیان - بانک 1000"));
                box(d, "Cx_TID")->setText(QString::fromLatin1(tid));
                d.findChild<QComboBox*>(QStringLiteral("Ch_TKind"))->setCurrentIndex(1);
                QTest::keyClicks(box(d, "Cx_TPass"), QString::fromLatin1(pass));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("B_Ok")), Qt::LeftButton);
            };
        };
        // The script covers both key presses below: number 55 is accepted the first time, and the
        // same number again is refused with the error message.
        script.Do(terminal("55", "pin-1")).Answer(mrClose).Do(terminal("55", "")).Answer(mrClose);
        press(f, Qt::Key_F2, Qt::ControlModifier);
        press(f, Qt::Key_F2, Qt::ControlModifier);
        // The filter keeps only texts with at least one character, so that dialogs that have no
        // message text do not appear among the two results.
        QCOMPARE(script.Texts().filter(QRegularExpression(QStringLiteral("."))),
                 (QStringList{QStringLiteral("عملیات بدرستی انجام شد. ."), QStringLiteral("عملیات با خطا مواجه شد")}));
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FBank-terminals"));
        const QString tpass = text(QStringLiteral("SELECT TPass FROM dbo.Bank_Terminal"));
        QVERIFY(tpass.startsWith(QStringLiteral("SK3:")));
        // Opening the sealed value with its table and column names gives back what was typed, so
        // the password is stored in a form the server can read again.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo._OpenSealed('dbo.bank_terminal', 'tpass', '%1')").arg(tpass)).toString(),
                 QStringLiteral("pin-1"));
        script.Clear();
        script.Do(terminal("56", "")).Answer(mrClose);
        press(f, Qt::Key_F4, Qt::ControlModifier);
        // The number changed to 56 while the sealed password equals the one read before the
        // change: leaving the box empty keeps it here too.
        QCOMPARE(text(QStringLiteral("SELECT TID || ':' || TKind || ':' || (TPass = '%1') FROM dbo.Bank_Terminal").arg(tpass)),
                 QStringLiteral("56:1:true"));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        press(f, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank_Terminal")), 0);
        // Ctrl+F3 removed the instrument and not the bank it belongs to.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Bank")), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // F7 opens the focused bank's layouts, F8 the cheque-book screen with the bank; with no
    // bank both say so; the list's print is refused without its right.
    void chequeMenuAndPrint()
    {
        makeBank("1000");
        makeBank("1001");
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The second bank is chosen on purpose: code that took the first row instead of the
        // focused one would give 1000 below.
        QVERIFY(f.MSList.Locate(u"B_Code", QStringLiteral("1001")));
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FBank-list"));
        // Enter in the list: the details of the bank; Esc back to the list.
        f.Grid->setFocus();
        QTest::keyClick(f.Grid, Qt::Key_Return);
        QCOMPARE(f.PageControl->currentWidget(), f.Tb_Info);
        QCOMPARE(f.D_Name->text(), QStringLiteral("بانک 1001"));
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FBank-details"));
        // Esc on an inner page goes back to the list; the next check but one makes sure it did not
        // close the screen.
        press(f, Qt::Key_Escape);
        QCOMPARE(f.PageControl->currentWidget(), f.Tb_List);
        QVERIFY(f.isVisible());
        // Registration is global to the program and may already have been done, so it is checked
        // first.
        if (!IsFormRegistered(QStringLiteral("TF_PrintCheqeList")))
            RegisterChequeBookScreens();
        qxtest::DialogScript script;
        QString seen;
        // The layouts' list sits inside the dialog and is looked up as a child by its type. `seen`
        // stays empty if it is not there, which fails the comparison below.
        script.Do([&seen](QDialog& d) {
            if (auto* l = d.findChild<TF_PrintCheqeList*>())
                seen = l->BankCode;
            d.reject();
        });
        f.Grid->setFocus();
        press(f, Qt::Key_F7);
        QCOMPARE(seen, QStringLiteral("1001"));

        RegisterDastecheqeScreens();
        QMdiArea area;
        // The real dispatcher with a workspace of its own, so that F8 opens the actual cheque-book
        // screen and its fields can be read.
        TActionDispatcher actions(&area, &area);
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&actions);
        // Declared after the dispatcher, so it runs before the dispatcher is destroyed and the
        // global opener is not left pointing at it.
        auto back = qScopeGuard([before] { SetScreenOpener(before); });
        press(f, Qt::Key_F8);
        auto* books = qobject_cast<TFDastecheqe*>(actions.ScreenVariable(QStringLiteral("TFDastecheqe")));
        QVERIFY(books);
        QCOMPARE(books->BankCode + u'|' + books->BankName, QStringLiteral("1001|بانک 1001"));
        QCOMPARE(books->windowTitle(), QStringLiteral("ليست دسته چك هاي مربوط به بانك بانک 1001"));
        QVERIFY(books->MsList.Active());
        books->close();

        // The banks are removed past the screen, accounts first, and F5 then gives the empty list
        // that both actions must cope with.
        exec(QStringLiteral("DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank"));
        press(f, Qt::Key_F5);
        script.Clear();
        script.Answer(mrClose).Answer(mrClose);
        f.A_PrintCheqe->trigger();
        f.A_DasteCheqe->trigger();
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("هيچ بانکي تعريف نشده است"), QStringLiteral("هيچ بانکي تعريف نشده است")}));
        // The right is taken away only around the click and put back before the check, so a
        // failure does not leave the user without it for the tests that follow.
        const quint32 kept = UserAccess.Raw(FindAccessEntry(QStringLiteral("F_Kala")));
        UserAccess.SetRaw(FindAccessEntry(QStringLiteral("F_Kala")), 0);
        script.Clear();
        script.Answer(mrClose);
        QTest::mouseClick(f.B_PrintBanks, Qt::LeftButton);
        UserAccess.SetRaw(FindAccessEntry(QStringLiteral("F_Kala")), kept);
        QVERIFY(script.LastText().startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
    }

    // The import button: off while the import screen is not registered; on OK the list is
    // read again and the end told.
    void importButton()
    {
        {
            // Works whichever state the registry is in: the button has to agree with it. The form
            // used for the rest of the test is a new one, made after the registration.
            TFBank f;
            QCOMPARE(f.B_Import->isEnabled(), IsFormRegistered(QStringLiteral("TFImportExcel")));
        }
        if (!IsFormRegistered(QStringLiteral("TFImportExcel")))
            RegisterScreen<TStandInImport>(QStringLiteral("TFImportExcel"));
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.B_Import->isEnabled());
        qxtest::DialogScript script;
        QString page;
        // The bank appears while the import dialog is open, as a real import would add it. The
        // list was empty before, so seeing 1000 afterwards shows it was read again.
        script.Do([this, &page](QDialog& d) {
                  page = d.findChild<QTabWidget*>(QStringLiteral("PageControl"))->currentWidget()->objectName();
                  makeBank("1000");
                  d.accept();
              })
            .Answer(mrClose);
        QTest::mouseClick(f.B_Import, Qt::LeftButton);
        QCOMPARE(page, QStringLiteral("Tb_Bank"));
        QCOMPARE(script.LastText(), QStringLiteral("عملیات فراخوانی به اتمام رسید"));
        QCOMPARE(qxtest::Column(f.MSList, u"B_Code"), QStringList{QStringLiteral("1000")});
    }

    // The statement: a line on the from-date in the period under both date rules, the
    // brought forward before it; the mark-all ticks through the one write, all or nothing.
    void statement()
    {
        makeBank("1000");
        const QString acc = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1000'"));
        // Raised before use, so the links are 701 (100 on side 0), 702 (100 on side 1) and 703 (30
        // on side 1). The drill-down part refers to 701 and 702 by number.
        int link = 700;
        for (auto [day, side, amount] : {std::tuple{"2026-03-01", 0, 100}, std::tuple{"2026-04-01", 1, 100},
                                         std::tuple{"2026-04-02", 1, 30}}) {
            // %5 is the amount in both lines and %6 the opposite side (1 - side), so each voucher
            // balances against the capital account.
            exec(QStringLiteral("SELECT dbo._PostArticles(dbo._NewLink('DS', %1), 0, '%2', ARRAY["
                                "ROW('%3', %4, %5, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', %6, %5, 'x', NULL, 'b')::dbo.PostLine])")
                     .arg(++link).arg(QString::fromLatin1(day), acc).arg(side).arg(amount).arg(1 - side));
        }
        // The lines' entry days are their vouchers' days.
        exec(QStringLiteral("UPDATE dbo.Sanad s SET tarikh = h.User_Date FROM dbo.HeadS h WHERE h.A_Num = s.Num"));
        TFBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int kept = CompanyOptions().ViewRep_Date_Kind;
        auto back = qScopeGuard([kept] { SetCompanyOption(&TCompanyOptions::ViewRep_Date_Kind, kept); });
        // The vouchers' and the lines' dates were made equal above, so both rules must give the
        // same statement.
        for (int kind : {0, 1}) {
            SetCompanyOption(&TCompanyOptions::ViewRep_Date_Kind, kind);
            f.PageControl->setCurrentWidget(f.Tb_Detail);
            f.E_FromDate->SetDate(QStringLiteral("1405/01/12"));   // 2026-04-01
            f.E_ToDate->SetDate(QStringLiteral("1405/02/31"));
            QTest::mouseClick(f.B_Refresh, Qt::LeftButton);
            // The debit of 1 March lies before the from-date and is brought forward as 100. The
            // credit of 100 on the from-date brings the balance to 0, shown as "-", and the credit
            // of 30 then leaves a credit balance, shown as "بس".
            QCOMPARE(f.BF_Bedeh->text(), QStringLiteral("100"));
            QCOMPARE(qxtest::Column(f.RepStatement, u"Tash"), (QStringList{QStringLiteral("-"), QStringLiteral("بس")}));
            QCOMPARE(f.L_Jary->text(), QStringLiteral("1000"));
        }
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FBank-statement"));
        // The second row, with its credit balance, is the one that counts as being against the
        // nature of the account.
        QVERIFY(AgainstNature(f.RepStatement.ViewValue(1, f.RepStatement.FieldByName(u"Tash").Index()).toString(), f.AccStatus));
        QVERIFY(!f.G_Statement->isColumnHidden(f.G_Statement->ModelColumn(QStringLiteral("RecVerify"))));
        f.Rg_MarkAll->SetItemIndex(0);
        // Choosing the item writes at once, with no save. Two lines are ticked and not three: the
        // one before the from-date is not in the statement and stays as it was.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify AND Acc_Code = '%1'").arg(acc)), 2);
        // The last line's write fails: no tick changes.
        exec(QStringLiteral("CREATE FUNCTION pg_temp.no_tick() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "IF NEW.BESTAN = 30 THEN RAISE EXCEPTION 'held'; END IF; RETURN NEW; END $$; "
                            "CREATE TRIGGER tst_no_tick BEFORE UPDATE ON dbo.Sanad FOR EACH ROW EXECUTE FUNCTION pg_temp.no_tick()"));
        qxtest::DialogScript script;
        script.Answer(mrClose);
        // This would clear both ticks. The trigger refuses the line of 30, and the count below
        // stays at 2, so the line of 100 was not cleared on its own either.
        f.Rg_MarkAll->SetItemIndex(1);
        // Removed before the checks, because the save further down has to write the same lines.
        exec(QStringLiteral("DROP TRIGGER tst_no_tick ON dbo.Sanad"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify AND Acc_Code = '%1'").arg(acc)), 2);
        QCOMPARE(script.ShownDialogs().size(), 1);

        // The drill-down ('+' on the keypad): "وجه" of the credit line to the payment editor,
        // of the debit line to the receipt editor; "سند" to the voucher.
        exec(QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (55, 1), (56, 0); "
                            "UPDATE dbo.LinkNumber SET NuMoney = 55 WHERE DocKind = 'DS' AND DocId = 702; "
                            "UPDATE dbo.LinkNumber SET NuMoney = 56 WHERE DocKind = 'DS' AND DocId = 701"));
        f.E_FromDate->SetDate(QStringLiteral("1404/12/10"));   // 2026-03-01
        QTest::mouseClick(f.B_Refresh, Qt::LeftButton);
        // The wider period brings the March line in as the first row: 56 for link 701, 55 for 702,
        // and 0 for 703, which has no money document.
        QCOMPARE(qxtest::Column(f.RepStatement, u"NuMoney"),
                 (QStringList{QStringLiteral("56"), QStringLiteral("55"), QStringLiteral("0")}));
        // Nothing before the first line: no side, 0.
        QCOMPARE(f.BF_Tash->text() + u'|' + f.BF_Mandeh->text(), QStringLiteral("ندارد|0"));
        TRecordingOpener opener;
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&opener);
        auto restore = qScopeGuard([before] { SetScreenOpener(before); });
        // Makes the given cell current and presses the keypad's plus there. The column is looked
        // up by field name, so the order of the columns in the grid does not matter.
        const auto drill = [&](int row, const char* column) {
            const QModelIndex at = f.G_Statement->model()->index(row, f.G_Statement->ModelColumn(QString::fromLatin1(column)));
            f.G_Statement->setCurrentIndex(at);
            QTest::keyClick(f.G_Statement, Qt::Key_Plus, Qt::KeypadModifier);
        };
        // Four presses but three openings below: the third row's document number is 0, so there is
        // nothing to open for it.
        drill(1, "NuMoney");
        drill(0, "NuMoney");
        drill(2, "NuMoney");
        drill(1, "M_Num");
        // The same editor is asked for with a different ending by side, P for the credit line and
        // D for the debit line.
        QCOMPARE(opener.opened, (QStringList{QStringLiteral("TFEditResidVajh:ArticleSource_NuMoney_P"),
                                             QStringLiteral("TFEditResidVajh:ArticleSource_NuMoney_D"),
                                             QStringLiteral("TFSanad:") + QString::fromLatin1(kViewVoucherOpening)}));

        // The tick filters, at the next run: the unticked line alone; the ticked lines alone,
        // their balance running from the brought forward over them only.
        f.Rg_ViewKind->SetItemIndex(1);
        press(f, Qt::Key_F5);
        // The March line came into the period after the ticks were set, so it is the only one
        // without a tick.
        QCOMPARE(qxtest::Column(f.RepStatement, u"NuMoney"), QStringList{QStringLiteral("56")});
        f.Rg_ViewKind->SetItemIndex(2);
        press(f, Qt::Key_F5);
        QCOMPARE(qxtest::Column(f.RepStatement, u"NuMoney"), (QStringList{QStringLiteral("55"), QStringLiteral("0")}));
        // The unticked debit of 100 is left out of the running balance: 0 brought forward, 100
        // after the first credit, 130 after the second. With the debit counted it would be 0 and
        // 30.
        QCOMPARE(qxtest::Column(f.RepStatement, u"Mandeh"), (QStringList{QStringLiteral("100"), QStringLiteral("130")}));
        f.Rg_ViewKind->SetItemIndex(0);
        // The save writes every row's tick as the statement shows it: the first line ticked in
        // its cell, the second unticked.
        press(f, Qt::Key_F5);
        // Edits the rows through the dataset as a cell edit would. The third row is not touched
        // and has to keep its tick through the save.
        for (auto [row, tick] : {std::pair{0, true}, std::pair{1, false}}) {
            f.RepStatement.MoveToViewRow(row);
            f.RepStatement.Edit();
            f.RepStatement.FieldByName(u"RecVerify").SetValue(tick);
            f.RepStatement.Post();
        }
        QTest::mouseClick(f.B_SaveVerify, Qt::LeftButton);
        // The sort puts the debit first and then the larger credit, and the cast drops the
        // decimals, so the text has one fixed form: the first line ticked, the second cleared, the
        // third as before.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(BEDEH::numeric(19,0) || '/' || BESTAN::numeric(19,0) || ':' || RecVerify, ' ' "
                                     "ORDER BY BEDEH DESC, BESTAN DESC) FROM dbo.Sanad WHERE Acc_Code = '%1'").arg(acc)),
                 QStringLiteral("100/0:true 0/100:false 0/30:true"));

        // Ctrl+P from the from-date on: the shipped template prints the bank's heading, the
        // brought forward and the lines of the period only.
        f.E_FromDate->SetDate(QStringLiteral("1405/01/12"));
        QTest::mouseClick(f.B_Refresh, Qt::LeftButton);
        {
            QString unexpected;
            // The helper returns the printed text squeezed, which is why the expected phrases are
            // squeezed too before they are looked for.
            const QString printed = treasurytest::PrintStatement(f, f.G_Statement, QStringLiteral("Rep_Bank"),
                                                                 QStringLiteral("statement-Bank.pdf"), unexpected);
            QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
            // (pdftotext turns the heading's brackets about: the account number is looked
            // for beside the "ج".)
            QVERIFY2(printed.contains(QRegularExpression(QStringLiteral("ج\\W*1000"))), qPrintable(printed));
            for (const QString& shown : {QStringLiteral("بانک 1000 مرکزی"), QStringLiteral("بدهکار 100"),
                                         QStringLiteral("1405/01/12"), QStringLiteral("1405/01/13")})
                QVERIFY2(printed.contains(rtk::Squeeze(shown)), qPrintable(shown + u'|' + printed));
            // The March line counts in the 100 brought forward, but its own date must not be
            // printed, as it lies before the from-date.
            QVERIFY2(!printed.contains(QStringLiteral("1404/12/10")), qPrintable(printed));
        }

        // Export: refused without the group's switch; with it the save dialog proposes
        // "صورت حساب بانک " and the bank.
        {
            // Puts the group's switches back at the end of the block, also when a check fails in
            // between.
            qxtest::Kept<quint8> flags{GroupWorkFlags};
            QList<QAction*> exports = f.B_PrintStatement->menu()->actions();
            QVERIFY(!exports.isEmpty());
            GroupWorkFlags = 0;
            qxtest::DialogScript script;
            script.Answer(mrClose);
            exports.first()->trigger();
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
            GroupWorkFlags = GW_CanExporteport;
            QString proposed;
            script.Clear();
            // Only the proposed name is taken, and the dialog is then cancelled, so no file is
            // written. If it is another kind of dialog, or nothing is selected, the name stays
            // empty and the check below fails.
            script.Do([&proposed](QDialog& d) {
                if (auto* fd = qobject_cast<QFileDialog*>(&d))
                    proposed = fd->selectedFiles().value(0);
                d.reject();
            });
            exports.first()->trigger();
            // The folder is cut off, and only the start of the name is compared, so the rest of
            // it, such as an extension, is left open.
            QVERIFY2(QFileInfo(proposed).fileName().startsWith(QStringLiteral("صورت حساب بانک بانک 1000")), qPrintable(proposed));
        }
        press(f, Qt::Key_Escape);
        QCOMPARE(f.PageControl->currentWidget(), f.Tb_List);
    }
};

QX_TEST_CLASS(TstBankDb)
QX_TEST_CLASS(TstBankScreen)

#include "tst_bank.moc"
