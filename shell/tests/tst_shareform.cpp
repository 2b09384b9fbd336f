// The shared dialog: the calling contract, Esc and its close check, the voucher-number
// rule and the voucher pages, and the master-data pages with the procedures their openers
// call.

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "tests/company/CompanyWorld.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "shell/UAccess.h"
#include "shell/UDefined_Value.h"
#include "shell/UShareForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

// Helpers of the shared dialog's tests (the other test files of the dialog declare them too).
namespace sharetest {
// The default for dialogClass sits on this declaration and not on the definition below, because
// C++ accepts a default argument only once in a scope. A test file that redeclares the function
// without it has to pass the class name itself.
QStringList messages(const qxtest::DialogScript& script, const char* dialogClass = "TFShareForm");
int runPage(TFShareForm& f, QWidget* page, qxtest::DialogScript& script, std::function<void(TFShareForm&)> act,
            const QList<int>& answers = {});

// The messages shown, without the dialogs under test themselves.
QStringList messages(const qxtest::DialogScript& script, const char* dialogClass)
{
    // Filters on the exact class name, so the modal dialog under test drops out while the message
    // boxes it raised stay, in the order they were shown.
    QStringList out;
    for (const auto& d : script.ShownDialogs())
        if (d.className != QLatin1String(dialogClass))
            out << d.text;
    return out;
}

// Opens the dialog on a page the way every caller does, lets `act` play the user (the
// messages it brings up take the answers, in order), and gives the modal result.
int runPage(TFShareForm& f, QWidget* page, qxtest::DialogScript& script, std::function<void(TFShareForm&)> act,
            const QList<int>& answers)
{
    // The page is chosen before ShowModal because what the dialog prepares on showing depends on
    // the current page, such as the last and proposed numbers on Tb_NewSanadNU.
    f.cxPageControl1->setCurrentWidget(page);
    // ShowModal blocks until the dialog closes, so the user's part is queued beforehand. The cast
    // is unchecked: the first dialog to appear must be the TFShareForm itself, and the answers
    // queued after this step go to the messages that act provokes.
    script.Do([act](QDialog& d) { act(static_cast<TFShareForm&>(d)); });
    for (int a : answers)
        script.Answer(a);
    return f.ShowModal();
}

} // namespace sharetest

using namespace sharetest;

namespace {

// Sends the main Return key, not the keypad Enter, which Qt reports as a different key code.
void pressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Kept as a literal so that the test compares the exact wording of the cost-centre question.
const QString kAskNoExpenseCenterText =
    QStringLiteral("شما هیچ مرکز هزینه ای انتخاب نکرده اید آیا مایل به ادامه هستید ؟");

// Runs a stored procedure the way the openers do after OK and gives its return value. Parameters
// left out of args are not assigned, as when New_GuyRegion gets just a name. A null or non-numeric
// return value becomes 0, so a check for a positive code fails on it too.
int callProc(db::Connection& c, const QString& name, const QList<std::pair<QString, QVariant>>& args)
{
    db::StoredProc p(&c);
    p.SetStoredProcName(name);
    p.Prepare();
    for (const auto& [n, v] : args)
        p.ParamByName(n).SetValue(v);
    p.ExecProc();
    return p.ReturnValue().toInt();
}

} // namespace

// The tests of this class share one company database and the process-wide globals FDM0, FDM1,
// UserAccess and ShareFormPeers. A test that changes one of them has to put it back, or the next
// one starts from a different state.
class TstShareFrame : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("frame"));
        // The numbers are chosen for the tests below: voucher 1 is fixed, 2, 6 and 7 are open, and
        // 3 has no flag at all. The highest is 7, so 8 is proposed, and 4 and 5 are the gaps. In
        // HeadS2 the highest is 41, so the next is 42.
        w->year(QStringLiteral("INSERT INTO HeadS (M_Num, Fiexd) VALUES (1, true), (2, false), (3, NULL), (6, false), (7, false);"
                               "INSERT INTO HeadS2 (M_Num) VALUES (40), (41);"));
    }
    void cleanupTestCase()
    {
        ShareFormPeers() = {};
        UserAccess.FGM_SelectSanad = false;
        w.reset();
    }
    // Qt Test calls init before each test function and again before each data row, so the right
    // granted by one row does not carry over into the next.
    void init() { UserAccess.FGM_SelectSanad = false; }

    void registersBothScreens()
    {
        // The screens must be registered first, since the factory finds them by class name.
        RegisterShareScreens();
        QWidget owner;
        // Declared after owner and therefore destroyed before it. In the reverse order the parent
        // would delete the child and the unique_ptr would delete it a second time.
        std::unique_ptr<QWidget> share(CreateRegisteredForm(QStringLiteral("TFShareForm"), &owner));
        QVERIFY(qobject_cast<TFShareForm*>(share.get()));
        QCOMPARE(share->parentWidget(), &owner);
        QCOMPARE(qobject_cast<TFShareForm*>(share.get())->cxPageControl1->count(), 20);
        std::unique_ptr<QWidget> values(CreateRegisteredForm(QStringLiteral("TFDefined_Value"), &owner));
        QVERIFY(qobject_cast<TFDefined_Value*>(values.get()));
    }

    void pagesKeepTheirOrderNumbers()
    {
        // The position of a page is part of its contract: code that picks a page by index, as the
        // cash box and heading test does with 0 to 2, breaks when a page is inserted or moved.
        TFShareForm f;
        const QStringList order{"Tb_Sandogh", "Tb_Hazineh", "Tb_Daramad", "Tb_Unit", "Tb_GroupS", "Tb_GetSanadNumber",
                                "Tb_NewSanadNU", "Tb_NewSanadNuForGhate",
                                "Tb_CopySanad", "Tb_GuyRegion_NE", "Tb_ResidPrintFactor",
                                "Tb_SanadDesc", "Tb_EditPayrollAgent", "Tb_DataOfFormula",
                                "Tb_SearchFactor", "Tb_PayInsurance", "Tb_CreditVajh",
                                "Tb_SelectBrFactor", "Tb_SelectDraftKind", "Tb_ChooseExpenseCenter"};
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(f.cxPageControl1->widget(i)->objectName(), order[i]);
    }

    void sanadNumberRule_data()
    {
        QTest::addColumn<QString>("text");
        // The smallest number the caller accepts: 1 normally, -1 for a user with the right to
        // choose special vouchers. It moves just the lower bound; the upper one stays the same.
        QTest::addColumn<int>("lowest");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << 1 << kMsgSanadEmpty;
        QTest::newRow("blanks") << "   " << 1 << kMsgSanadEmpty;
        QTest::newRow("letters") << "12a" << 1 << kMsgSanadNotNumeric;
        QTest::newRow("fraction") << "1.5" << 1 << kMsgSanadNotNumeric;
        QTest::newRow("one") << "1" << 1 << QString();
        // The upper bound is 2147483600 inclusive, 47 below the largest 32-bit integer, so both
        // 2147483601 and 2147483647 are refused although they still fit an int.
        QTest::newRow("highest") << "2147483600" << 1 << QString();
        QTest::newRow("one above") << "2147483601" << 1 << kMsgSanadRange;
        QTest::newRow("int max") << "2147483647" << 1 << kMsgSanadRange;
        // Twenty digits overflow a 64-bit integer, yet the answer is the range message and not the
        // one for non-numeric text. A failed conversion alone is therefore not enough to call the
        // text non-numeric.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 1 << kMsgSanadRange;
        QTest::newRow("zero") << "0" << 1 << kMsgSanadRange;
        QTest::newRow("zero with the right") << "0" << -1 << QString();
        QTest::newRow("minus one with the right") << "-1" << -1 << QString();
        QTest::newRow("minus two with the right") << "-2" << -1 << kMsgSanadRange;
    }
    void sanadNumberRule()
    {
        QFETCH(QString, text);
        QFETCH(int, lowest);
        QFETCH(QString, message);
        QCOMPARE(SanadNumberProblem(text, lowest), message);
    }

    void getSanadNumberThroughTheCallingContract()
    {
        qxtest::DialogScript script;
        // The voucher exists and is open: the question, and OK on Yes; the caller reads the field.
        TFShareForm f;
        f.setWindowTitle(QStringLiteral("انتخاب شماره سند"));
        const int r = runPage(
            f, f.Tb_GetSanadNumber, script,
            [](TFShareForm& d) {
                // focusWidget gives the child that last received the focus within the dialog, so
                // it works even when the test window is not the active one.
                QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxNuSanad));
                // The x is dropped by the field, which leaves 6, an open voucher in the test data.
                QTest::keyClicks(d.CxNuSanad, QStringLiteral("6x"));  // digits only
                QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            },
            {mrYes});
        QCOMPARE(r, int(mrOk));
        QCOMPARE(f.CxNuSanad->text(), QStringLiteral("6"));
        QCOMPARE(messages(script), QStringList{kAskSanadSure});
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The checks run in the order range, existence, fixed. With the right, 0 passes the range and
    // then fails because there is no voucher 0; without it, the same 0 stops at the range. Voucher
    // 3 has a null flag and is treated as fixed, and 4 is a gap in the numbers.
    void getSanadNumberChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("message");
        QTest::newRow("range") << "2147483601" << false << kMsgSanadRange;
        QTest::newRow("zero without the right") << "0" << false << kMsgSanadRange;
        QTest::newRow("zero with the right: no such voucher") << "0" << true << kMsgSanadMissing;
        QTest::newRow("fixed") << "1" << false << kMsgSanadFixed;
        QTest::newRow("not set counts as fixed") << "3" << false << kMsgSanadFixed;
        QTest::newRow("missing") << "4" << false << kMsgSanadMissing;
    }
    void getSanadNumberChecks()
    {
        QFETCH(QString, number);
        QFETCH(bool, right);
        QFETCH(QString, message);
        // Set after init has cleared it, and before the click that reads it.
        UserAccess.FGM_SelectSanad = right;
        qxtest::DialogScript script;
        TFShareForm f;
        f.cxPageControl1->setCurrentWidget(f.Tb_GetSanadNumber);
        f.CxNuSanad->setText(number);
        // The handler is called directly, with no modal loop, so a refused number shows as exactly
        // one message, an unchanged result of 0 and the focus back in the field.
        f.B_GetSanadOkClick();
        QCOMPARE(script.Texts(), QStringList{message});
        QCOMPARE(f.result(), 0);  // still open
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.CxNuSanad));
    }

    void enterInAnEmptyNumberOpensThePicker()
    {
        qxtest::DialogScript script;
        QList<int> kinds;
        QString answer;
        // The callback stands in for the picker and records the voucher set asked for. It holds
        // references to local variables, so it must be removed before this function ends.
        ShareFormPeers().FindOpenSanad = [&](QWidget* owner, int kind) {
            kinds << kind;
            // QVERIFY expands to a plain return on failure, which does not compile in a lambda
            // that returns a QString. The inner lambda returns nothing and so can hold the check.
            [&] { QVERIFY(qobject_cast<TFShareForm*>(owner)); }();
            return answer;
        };
        TFShareForm f;
        // Set to 2 on purpose: this page still asks the picker for set 1, so the dialog's
        // SanadKind has no influence here.
        f.SanadKind = 2;
        f.cxPageControl1->setCurrentWidget(f.Tb_GetSanadNumber);
        pressEnter(f.CxNuSanad);
        QCOMPARE(kinds, QList<int>{1});  // the main voucher set
        QVERIFY(f.CxNuSanad->text().isEmpty());
        // "0" opens it too; a choice lands in the field; Ctrl+F3 opens it from anywhere.
        answer = QStringLiteral("7");
        f.CxNuSanad->setText(QStringLiteral("0"));
        pressEnter(f.CxNuSanad);
        QCOMPARE(f.CxNuSanad->text(), QStringLiteral("7"));
        // The field holds 7 at this point. The picker now gives an empty answer, and that answer
        // replaces the 7, so leaving the picker without a choice clears the field.
        answer.clear();
        QTest::keyClick(&f, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(kinds.size(), 3);
        QVERIFY(f.CxNuSanad->text().isEmpty());
        QVERIFY(script.ShownDialogs().isEmpty());
        ShareFormPeers() = {};
    }

    void newSanadNumber()
    {
        qxtest::DialogScript script;
        {
            // No vouchers: last "0", proposed 1, no missing numbers.
            qxtest::CompanyWorld empty(QStringLiteral("frame_empty"));
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(f.Tb_NewSanadNU);
            // FormShow fills the page without a modal loop. With no voucher the last number counts
            // as 0, and 0 + 1 gives the proposed 1.
            f.FormShow();
            QCOMPARE(f.L_LastSanad->text(), QStringLiteral("0"));
            QCOMPARE(f.CxNewSanadNumber->text(), QStringLiteral("1"));
            QCOMPARE(f.LookupMissSanad->count(), 0);
        }
        // The inner world is gone, so the globals are pointed back at the modules of the class's
        // world before another dialog reads them.
        FDM1 = &w->dm1;
        FDM0 = &w->dm0;
        TFShareForm f;
        f.edtSgDataSanad->setText(QStringLiteral("1403/02/31"));
        const int r = runPage(f, f.Tb_NewSanadNU, script, [](TFShareForm& d) {
            // With vouchers 1, 2, 3, 6 and 7 the last number is 7, the proposal is 7 + 1 = 8, and
            // the missing list holds the unused numbers below 7, which are 4 and 5.
            QCOMPARE(d.L_LastSanad->text(), QStringLiteral("7"));
            QCOMPARE(d.CxNewSanadNumber->text(), QStringLiteral("8"));
            QStringList missing;
            for (int i = 0; i < d.LookupMissSanad->count(); ++i)
                missing << d.LookupMissSanad->itemText(i);
            QCOMPARE(missing, (QStringList{"4", "5"}));
            // A missing number chosen in the list is copied when the list is left.
            d.LookupMissSanad->setCurrentIndex(1);
            // Choosing in the list does not fill the number yet; the exit handler does the copy.
            // Index 1 is the second gap, 5.
            d.LookupMissSanadExit();
            QCOMPARE(d.CxNewSanadNumber->text(), QStringLiteral("5"));
            // A date that is no Solar date is refused, also when Enter confirms from it.
            d.edtSgDataSanad->setText(QStringLiteral("1403/13/01"));
            // Enter in the number goes on to the date, and Enter in the date confirms. The refusal
            // comes from month 13 and leaves the focus in the date.
            pressEnter(d.CxNewSanadNumber);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.edtSgDataSanad));
            pressEnter(d.edtSgDataSanad);
            // A date outside the fiscal year is refused too, as the voucher's date change refuses it.
            FDM0->BeginYearDate = FarsiStrToDate(QStringLiteral("1403/01/01")).startOfDay();
            FDM0->EndYearDate = FarsiStrToDate(QStringLiteral("1403/12/30")).startOfDay();
            d.edtSgDataSanad->setText(QStringLiteral("1402/12/29"));
            pressEnter(d.edtSgDataSanad);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.edtSgDataSanad));
            d.edtSgDataSanad->setText(QStringLiteral("1403/12/30"));   // 1403 is a leap year
            pressEnter(d.edtSgDataSanad);
        }, {mrOk, mrOk, mrYes});
        // The data module belongs to the shared world, so the limits are cleared again for the
        // tests that follow.
        w->dm0.BeginYearDate = w->dm0.EndYearDate = QDateTime();
        QCOMPARE(r, int(mrOk));
        QCOMPARE(messages(script), (QStringList{kMsgBadDate, kMsgBeforeYear, kAskNewSanad}));
        QCOMPARE(f.CxNewSanadNumber->text(), QStringLiteral("5"));
    }

    void newSanadNumberForGhate()
    {
        qxtest::DialogScript script;
        // Gives 40 for set 2 and nothing for any other. If the page asked for the wrong set, the
        // field would stay empty and the comparisons with 40 would fail.
        ShareFormPeers().FindOpenSanad = [](QWidget*, int kind) { return kind == 2 ? QStringLiteral("40") : QString(); };
        {
            // The second set: the next number of HeadS2; a new voucher asks "sure".
            TFShareForm f;
            f.SanadKind = 2;
            f.cxPageControl1->setCurrentWidget(f.Tb_NewSanadNuForGhate);
            f.FormShow();
            // The highest number in HeadS2 is 41, so 42 is proposed. HeadS, where the next would
            // be 8, plays no part when SanadKind is 2.
            QCOMPARE(f.CX_NewSanadForGhate->text(), QStringLiteral("42"));
            QVERIFY(f.CX_NewSanadForGhate->isEnabled());
            QVERIFY(!f.B_SelectGhate->isEnabled());
            f.CX_NewSanadForGhate->clear();
            f.B_GhateOkClick();
            QCOMPARE(script.LastText(), kMsgSanadEmpty);
            f.CX_NewSanadForGhate->setText(QStringLiteral("42"));
            script.Answer(mrYes);
            f.B_GhateOkClick();
            QCOMPARE(script.LastText(), kAskSure);
            QCOMPARE(f.result(), int(mrOk));
        }
        // Drops the messages of the first block, because the check below compares the complete
        // list of texts.
        script.Clear();
        {
            // From the open vouchers: nothing chosen asks for a choice and opens the picker (F2 too).
            TFShareForm f;
            f.SanadKind = 2;
            f.cxPageControl1->setCurrentWidget(f.Tb_NewSanadNuForGhate);
            f.FormShow();
            // The two choices exclude each other: switching to an existing voucher disables the
            // new number and enables the picker button.
            f.Rz_GheireGhate->setChecked(true);
            QVERIFY(!f.CX_NewSanadForGhate->isEnabled());
            QVERIFY(f.B_SelectGhate->isEnabled());
            script.Answer(mrOk);
            // One click does two things: it shows the request to choose and then opens the picker,
            // whose 40 lands in the field. The voucher is not confirmed yet, so a second click is
            // needed.
            f.B_GhateOkClick();
            QCOMPARE(script.Texts(), QStringList{kMsgChooseNumber});
            QCOMPARE(f.CXNUGGhate->text(), QStringLiteral("40"));
            f.CXNUGGhate->clear();
            QTest::keyClick(&f, Qt::Key_F2);
            QCOMPARE(f.CXNUGGhate->text(), QStringLiteral("40"));
            // For an existing voucher the question is kAskNewSanad, while the new number above
            // asks kAskSure. No leaves the result at 0.
            script.Answer(mrNo);
            f.B_GhateOkClick();
            QCOMPARE(script.LastText(), kAskNewSanad);
            QCOMPARE(f.result(), 0);
        }
        ShareFormPeers() = {};
    }

    void copySanadChecks()
    {
        qxtest::DialogScript script;
        TFShareForm f;
        f.cxPageControl1->setCurrentWidget(f.Tb_CopySanad);
        QCOMPARE(f.Rz_SelectData->ItemIndex(), 0);
        QVERIFY(f.Rz_CreateSanad->isChecked());
        // Each click stops at the first problem, so the four clicks give one message each: source
        // empty, destination empty, destination out of range, and at last the question.
        f.B_CopySanadOkClick();
        f.Cx_SSanad->setText(QStringLiteral("2"));
        f.B_CopySanadOkClick();
        f.Cx_DSanad->setText(QStringLiteral("2147483601"));
        f.B_CopySanadOkClick();
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.Cx_DSanad));
        f.Cx_DSanad->setText(QStringLiteral("6"));
        // The choice must survive OK, since the caller reads it from the dialog after it has
        // closed.
        f.Rz_SelectData->SetItemIndex(2);
        script.Answer(mrYes);
        f.B_CopySanadOkClick();
        QCOMPARE(script.Texts(), (QStringList{kMsgSourceEmpty, kMsgDestEmpty, kMsgSanadRange, kAskSure}));
        QCOMPARE(f.result(), int(mrOk));
        QCOMPARE(f.Rz_SelectData->ItemIndex(), 2);
    }

    void escAsksOnlyWhenTheMainTextIsTyped()
    {
        qxtest::DialogScript script;
        {
            // A typed unit name: the question; No keeps the dialog, Yes closes with Abort.
            TFShareForm f;
            // The first Esc takes No and the second takes Yes, so the same text is asked about
            // twice.
            const int r = runPage(f, f.Tb_Unit, script, [](TFShareForm& d) {
                d.NAME_UNIT->setText(QStringLiteral("کارتن"));
                QTest::keyClick(&d, Qt::Key_Escape);
                QVERIFY(d.isVisible());
                QTest::keyClick(&d, Qt::Key_Escape);
            }, {mrNo, mrYes});
            QCOMPARE(r, int(mrAbort));
            QCOMPARE(messages(script), (QStringList{kAskLeave, kAskLeave}));
        }
        script.Clear();
        {
            TFShareForm f;
            const int r = runPage(f, f.Tb_Unit, script, [](TFShareForm& d) { QTest::keyClick(&d, Qt::Key_Escape); });
            QCOMPARE(r, int(mrAbort));
            QVERIFY(messages(script).isEmpty());
        }
        {
            // Other pages close at once; their cancel buttons give Cancel.
            TFShareForm f;
            f.CxSanadDesc->setPlainText(QStringLiteral("متن"));
            // Text typed on this page is given up without a question. The caller can still tell
            // the two ways out apart: Esc gives mrAbort, the cancel button mrCancel.
            QCOMPARE(runPage(f, f.Tb_SanadDesc, script, [](TFShareForm& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
                     int(mrAbort));
            TFShareForm g;
            QCOMPARE(runPage(g, g.Tb_SanadDesc, script, [](TFShareForm& d) { d.B_SanadDescCancel->click(); }), int(mrCancel));
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    void ctrlSOnlyOnItsPages()
    {
        qxtest::DialogScript script;
        TFShareForm f;
        // Page 19 confirms with its button only; page 18 with its button too, page 4 with Ctrl+S.
        f.cxPageControl1->setCurrentWidget(f.Tb_EditPayrollAgent);
        // A value above zero would be accepted by the button, so the result of 0 after Ctrl+S
        // shows that the key is ignored here and not that the value was refused.
        f.Ed_AgentValue->SetValue(Currency::FromRials(5));
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.result(), 0);
        f.cxPageControl1->setCurrentWidget(f.Tb_GroupS);
        f.Name_GroupS->setText(QStringLiteral("نصب"));
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.result(), int(mrOk));
    }
};

// A separate class with its own database, so that the flags for the first year and the next year
// do not reach the voucher tests. Each test that depends on these flags sets them itself.
class TstShareMaster : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("master"));
        // The single cost centre, 01, is what smallRecords expects to find in its list and chooses
        // by key.
        w->year(QStringLiteral("INSERT INTO AnbarID (A_Code, A_Name) VALUES ('1', 'انبار مرکزی'), ('2', 'انبار فروشگاه');"
                               "INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES ('01', 'اداری');"));
        w->dm1.TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
    }
    void cleanupTestCase()
    {
        YearStateFlags = 0;
        w.reset();
    }

    void cashBoxInTheFirstYear()
    {
        qxtest::DialogScript script;
        // In the first year the opening balance can be typed, so Enter in the description goes on
        // to it instead of to the confirm button.
        w->dm0.ThisYearIsFirst = true;
        YearStateFlags = 0;
        TFShareForm f;
        const int r = runPage(f, f.Tb_Sandogh, script, [](TFShareForm& d) {
            QVERIFY(d.BYMOJODY_SANDOGH->isEnabled());
            d.B_SandoghOkClick();   // no name
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.NAME_SANDOGH));
            d.NAME_SANDOGH->setText(QStringLiteral("صندوق اصلی"));
            pressEnter(d.NAME_SANDOGH);
            pressEnter(d.NOTE_SANDOGH);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.BYMOJODY_SANDOGH));
            // '-' is ignored, '+' multiplies by 1,000.
            QTest::keyClicks(d.BYMOJODY_SANDOGH, QStringLiteral("-25"));
            QTest::keyClick(d.BYMOJODY_SANDOGH, Qt::Key_Plus);
            QCOMPARE(d.BYMOJODY_SANDOGH->Value(), Currency::FromRials(25000));
            pressEnter(d.BYMOJODY_SANDOGH);
            pressEnter(d.focusWidget());   // Enter on the confirm button presses it
        }, {mrOk});
        QCOMPARE(r, int(mrOk));
        QCOMPARE(messages(script), QStringList{QStringLiteral("نام صندوق جديد را وارد کنيد؟")});
    }

    void cashBoxAndHeadingsWhenTheNextYearExists_data()
    {
        // The number serves both as the page index and as the index into the arrays of fields
        // below, so the rows rely on the order of the first three pages.
        QTest::addColumn<int>("page");
        QTest::newRow("cash box") << 0;
        QTest::newRow("expense heading") << 1;
        QTest::newRow("income heading") << 2;
    }
    void cashBoxAndHeadingsWhenTheNextYearExists()
    {
        QFETCH(int, page);
        qxtest::DialogScript script;
        w->dm0.ThisYearIsFirst = false;
        YearStateFlags = 1;
        TFShareForm f;
        QLineEdit* names[] = {f.NAME_SANDOGH, f.NAME_HAZINEH, f.NAME_DARAMAD};
        QLineEdit* notes[] = {f.NOTE_SANDOGH, f.NOTE_HAZINEH, f.NOTE_DARAMAD};
        QPushButton* oks[] = {f.B_SandoghOk, f.B_HazinehOk, f.B_DaramadOk};
        // The lambda captures by reference, which works because runPage returns only after the
        // dialog has closed, while the arrays and page still exist.
        const int r = runPage(f, f.cxPageControl1->widget(page), script, [&](TFShareForm& d) {
            // Not the first year: no opening balance; Enter in the description goes to the button.
            if (page == 0)
                QVERIFY(!d.BYMOJODY_SANDOGH->isEnabled());
            // A name is filled in so that the missing-name check cannot be what stops the
            // confirmation.
            names[page]->setText(QStringLiteral("نام"));
            pressEnter(notes[page]);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(oks[page]));
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        }, {mrOk});
        // Although the user confirmed, the result is mrCancel once the next year exists, so a
        // caller that saves on mrOk adds nothing. Just the start of the message is compared,
        // because more text follows the line break.
        QCOMPARE(r, int(mrCancel));
        QCOMPARE(messages(script).size(), 1);
        QVERIFY(script.LastText().startsWith(QStringLiteral("سال مالي آتي ايجاد شده است\r\n")));
        YearStateFlags = 0;
    }

    void unitGroupAndRegionWithTheirProcedures()
    {
        qxtest::DialogScript script;
        {
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(f.Tb_Unit);
            f.B_UnitOkClick();
            QCOMPARE(script.LastText(), QStringLiteral("نام واحد جديد را وارد کنيد؟"));
            f.NAME_UNIT->setText(QStringLiteral("کیلوگرم"));
            f.RzRadioButton2->setChecked(true);
            // Letters are refused in the tax identifier.
            QTest::keyClicks(f.Cx_TaxCode, QStringLiteral("1a6b4"));
            QCOMPARE(f.Cx_TaxCode->text(), QStringLiteral("164"));
            f.B_UnitOkClick();
            QCOMPARE(f.result(), int(mrOk));
            // The unit list's work on OK.
            const int code = callProc(w->co(), QStringLiteral("New_Unit"),
                                      {{"Sn_UnitID", 0}, {"U_Name", f.NAME_UNIT->text()}, {"U_PointFlag", f.RzRadioButton2->isChecked()},
                                       {"Tax_UnitID", f.Cx_TaxCode->text()}});
            QVERIFY(code > 0);
            // The three columns are joined in one text, with the boolean written as true. A null
            // in one of them makes the whole result null, so a column that was not stored fails
            // the comparison.
            QCOMPARE(w->yearValue(QStringLiteral("SELECT Name || '/' || PointFlag || '/' || Tax_UnitID FROM Unit1 WHERE U_Code1 = %1").arg(code)).toString(),
                     QStringLiteral("کیلوگرم/true/164"));
        }
        {
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(f.Tb_GroupS);
            // Enter in this single field is the confirmation itself, so an empty name brings the
            // message at once.
            pressEnter(f.Name_GroupS);
            QCOMPARE(script.LastText(), QStringLiteral("نام گروه كالاي خدماتي را وارد کنيد؟"));
            f.Name_GroupS->setText(QStringLiteral("نصب و راه اندازی"));
            pressEnter(f.Name_GroupS);
            QCOMPARE(f.result(), int(mrOk));
            QVERIFY(callProc(w->co(), QStringLiteral("New_KalaS_Group"), {{"Ks_GName", f.Name_GroupS->text()}}) > 0);
        }
        {
            // This procedure returns 1 for success and not the new key, so the key is read back as
            // the highest GR_Id. The region is added before FormShow, which loads the list of
            // possible parents.
            QCOMPARE(callProc(w->co(), QStringLiteral("New_GuyRegion"), {{"GR_Name", QStringLiteral("شمال")}}), 1);
            const int parent = w->yearValue(QStringLiteral("SELECT max(GR_Id) FROM Guy_Region")).toInt();
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(f.Tb_GuyRegion_NE);
            f.FormShow();
            QCOMPARE(f.L_ParentRegion->count(), 1);
            f.B_RegionOkClick();
            QCOMPARE(script.LastText(), QStringLiteral("نام ناحيه را وارد نمائيد."));
            f.Cx_RName->setText(QStringLiteral("شمال غرب"));
            QVERIFY(f.L_ParentRegion->SetKeyValue(parent));
            f.E_RDsec->setPlainText(QStringLiteral("مسیر دوم"));
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(f.result(), int(mrOk));
            QCOMPARE(callProc(w->co(), QStringLiteral("New_GuyRegion"),
                              {{"GR_Name", f.Cx_RName->text()}, {"PGR_Id", f.L_ParentRegion->KeyValue()},
                               {"GR_Desc", f.E_RDsec->toPlainText()}}),
                     1);
            const int id = w->yearValue(QStringLiteral("SELECT max(GR_Id) FROM Guy_Region")).toInt();
            QCOMPARE(w->yearValue(QStringLiteral("SELECT PGR_Id FROM Guy_Region WHERE GR_Id = %1").arg(id)).toInt(), parent);
        }
    }

    void smallRecords()
    {
        qxtest::DialogScript script;
        {
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(f.Tb_EditPayrollAgent);
            // The value is still zero. Enter moves to the check box, and because that is unticked,
            // the next Enter confirms and meets the refusal of values not above zero.
            pressEnter(f.Ed_AgentValue);
            QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.RzCheckBox1));
            pressEnter(f.RzCheckBox1);   // no alternative name: confirm
            QCOMPARE(script.LastText(), QStringLiteral("مقدار عامل نمي توان برابر يا کوچکتر از صفر باشد"));
            // Ticking the box enables the description, and the confirming Enter then belongs to
            // that field.
            f.RzCheckBox1->setChecked(true);
            QVERIFY(f.Ed_AgentDesc->isEnabled());
            f.Ed_AgentValue->SetValue(Currency::FromRials(120));
            pressEnter(f.Ed_AgentDesc);
            QCOMPARE(f.result(), int(mrOk));
        }
        {
            // A cost centre: nothing chosen and Yes closes with Cancel, No goes back to the list.
            TFShareForm f;
            script.Clear();
            const int r = runPage(f, f.Tb_ChooseExpenseCenter, script, [](TFShareForm& d) {
                QCOMPARE(d.LookupMH->count(), 1);
                // An open drop-down list takes the keyboard in Qt, so it is closed before the next
                // step; otherwise Ctrl+S might not reach the dialog.
                d.LookupMH->hidePopup();
                d.B_ExpenseCenterOkClick();
                d.LookupMH->hidePopup();
                QVERIFY(d.isVisible());
                QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            }, {mrNo, mrYes});
            QCOMPARE(r, int(mrCancel));
            TFShareForm g;
            // With a centre chosen there is no question, so the list checked below still holds
            // just the two from the first dialog.
            QCOMPARE(runPage(g, g.Tb_ChooseExpenseCenter, script, [](TFShareForm& d) {
                         d.LookupMH->SetKeyValue(QStringLiteral("01"));
                         d.B_ExpenseCenterOkClick();
                     }),
                     int(mrOk));
            QCOMPARE(g.LookupMH->KeyValue().toString(), QStringLiteral("01"));
            QCOMPARE(messages(script), (QStringList{kAskNoExpenseCenterText, kAskNoExpenseCenterText}));
            QVERIFY(script.Unexpected().isEmpty());
        }
    }
};

QX_TEST_CLASS(TstShareFrame)
QX_TEST_CLASS(TstShareMaster)

#include "tst_shareform.moc"
