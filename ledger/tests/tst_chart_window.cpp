// The chart window driven as a person drives it: the create cycle at each level with
// New_Acc_Code's refusals (the editor shown again with the entries kept, -2 under a
// subsidiary account with voucher lines offering a new subsidiary account), renaming with
// the level's indentation and the subsidiary's choice, deletion's checks, statuses and
// foreign-key reasons, the new code given to the users' lists, the year rule that stops
// changes while browsing goes on, and what a user who may see nothing finds.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "ledger/UAccCode.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UChart.h"
#include "ledger/USath.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ledger/tests/ChartWorld.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using List = TFAccCode::List;
using Page = TFAccCode_NE::Page;

// The texts of the messages shown (the editor's own showings left out).
QStringList messages(const qxtest::DialogScript& s)
{
    // The result keeps the order of showing, so callers compare it with the exact sequence
    // expected. Without the filter, each return of the editor would add an entry and the counts in
    // the tests below would be wrong.
    QStringList t;
    for (const auto& d : s.ShownDialogs())
        if (d.className != u"TFAccCode_NE")
            t << d.text;
    return t;
}

// Only wraps the text and doubles no quote inside it, so the argument must hold none. The callers
// pass account codes made of digits.
QString quoted(const QString& s) { return u'\'' + s + u'\''; }

} // namespace

// Drives the real window and editor against one company database that the test functions share. Qt
// Test runs the slots in the order of declaration and nothing puts the rows back in between, so a
// later function sees accounts, turnover and users left by an earlier one. A new case should take
// codes that no other function uses, or set its own starting values as deleting() does.
class TstChartWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // These guards are held by pointer so that their lifetime runs from initTestCase() to
    // cleanupTestCase() and not with the test object. Tests that change such a setting further put
    // a local guard of their own on top.
    std::unique_ptr<qxtest::Kept<QString>> visAcc;
    std::unique_ptr<qxtest::Kept<quint8>> flags;
    std::unique_ptr<qxtest::Kept<bool>> visActive;
    std::unique_ptr<qxtest::LevelLengths> lengths;

    // Gives the scalar as text, so counts are compared as "0" or "1" and a boolean joined to text
    // in SQL arrives as the server's "true" or "false".
    QString value(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // Writes the row straight into the table, past the editor and its checks. Only code and name
    // are given; the other columns take what the table supplies.
    void detail(const QString& code)
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES (%1, 'حساب آزمون')").arg(quoted(code)));
    }

private slots:
    // The guards are made before the settings are changed, since a guard made later would hold the
    // test's value. The voucher line on 10010003 is what aNewSubsidiaryInstead() later needs for
    // its refusal.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("chartwindow"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Account"});
        visAcc = std::make_unique<qxtest::Kept<QString>>(&TSession::VisAcc);
        flags = std::make_unique<qxtest::Kept<quint8>>(YearStateFlags);
        visActive = std::make_unique<qxtest::Kept<bool>>(&TCompanyOptions::VisUserIsActive);
        // The session sees the whole chart and the per-user lists are off, so most tests deal with
        // the accounts alone. grantingTheNewCode() and nothingToSee() set these two differently
        // for themselves.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, false);
        lengths = std::make_unique<qxtest::LevelLengths>();
        // A voucher line on the heading of documents in collection.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (1);"
                                       "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) "
                                       "  SELECT A_Num, '10010003', false, 100 FROM dbo.HeadS WHERE M_Num = 1"));
    }
    void cleanupTestCase()
    {
        // Released in the reverse order of creation, with the database world last, so the guards
        // go while it still exists.
        lengths.reset();
        visActive.reset();
        flags.reset();
        visAcc.reset();
        w.reset();
    }
    // Qt Test calls this before each test function. theYearRule() ends with the carried-balances
    // flag set, for instance, and this clears it before browsing() starts. Only the year's state
    // is reset here, not the database rows.
    void init()
    {
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
    }

    void theLevelsWindow()
    {
        TFSath levels;
        QCOMPARE(levels.Grid->DataSet()->RecordCount(), 4);
        QCOMPARE(levels.Grid->ShownFields(), (QStringList{"Acc_Lvl", "Lvl_Name", "Len", "Parent_len", "Lvl_Len"}));
        levels.Grid->DataSet()->Last();
        // The last level shows the full code length, the parent's length and the level's own
        // width: 13 = 8 + 5.
        QCOMPARE(levels.L_LvlLen->text() + u'/' + levels.L_ParentLen->text() + u'/' + levels.L_Len->text(), QStringLiteral("13/8/5"));
        QVERIFY(!levels.B_New->isEnabled() && !levels.B_Edit->isEnabled() && !levels.B_Delete->isEnabled());
    }

    // The first three rows form a chain: 1005 is made, then 10050001 under it, then 1005000100001
    // under that, so their order matters. The last three are refused for length, missing parent
    // and duplicate code, and must bring the editor back with what was typed.
    void creatingAtEachLevel()
    {
        const QString kept = QStringLiteral("again");  // the editor came back with the entries
        const struct {
            const char* what;
            List list;
            const char* at;     // the account the lists stand on
            const char* code;
            const char* name;
            // Put into the editor only on the subsidiary page; the other pages ignore it.
            bool mayHaveDetails;
            QString outcome;    // the message of the call
            const char* after;  // the current account of the list afterwards, or "again"
        } cases[] = {
            {"general", List::Koll, "1001", "1005", "کل آزمون", false, OutcomeText(kNewAccCode, kNewAccCreated), "1005"},
            {"subsidiary", List::Moein, "1005", "10050001", "معین آزمون", true, OutcomeText(kNewAccCode, kNewAccCreated), "10050001"},
            {"detail", List::Tafzil, "10050001", "1005000100001", "تفصیل آزمون", false, OutcomeText(kNewAccCode, kNewAccCreated),
             "1005000100001"},
            {"wrong length", List::Koll, "1001", "105", "طول نادرست", false, OutcomeText(kNewAccCode, kNewAccWrongLength), "again"},
            {"no parent", List::Moein, "1001", "10090001", "بی والد", false, OutcomeText(kNewAccCode, kNewAccNoParent), "again"},
            {"duplicate", List::Koll, "1001", "1002", "دوباره", false,
             QStringLiteral("کد حساب نمي توان تکراري باشد.لطفا\" دوباره سعي فرماييد "), "again"},
        };
        for (const auto& c : cases) {
            TFAccCode form;
            // A fresh form is placed on the starting account, because the editor opens from where
            // the lists stand. In the "no parent" row that is 1001, while the typed code 10090001
            // points to a general account 1009 that does not exist.
            QVERIFY2(form.ShowAccount(QString::fromLatin1(c.at)), c.at);
            QString codeAgain, nameAgain;
            bool canChildAgain = false;
            qxtest::DialogScript script;
            // The whole script is queued before NewAccount() is called, because that call does not
            // return until its dialogs are done. The steps are used in the order the dialogs
            // appear: the editor, the message, then the editor again if the entry was refused.
            script.Do([&](QDialog& d) {
                      // The cast is unchecked and relies on the editor being the dialog at this
                      // place in the script. A step added before it must keep that order.
                      auto& dlg = static_cast<TFAccCode_NE&>(d);
                      // List and Page are compared as numbers, so both enumerations must number
                      // the three levels alike.
                      QCOMPARE(int(dlg.CurrentPage()), int(c.list));
                      dlg.CodeBox()->setText(QString::fromLatin1(c.code));
                      dlg.NameBox()->setText(QString::fromUtf8(c.name));
                      if (dlg.CurrentPage() == Page::MoeinPage)
                          dlg.CanChildChoice()->SetValue(c.mayHaveDetails);
                      dlg.Confirm();
                  })
                .Answer(mrClose);
            const bool refused = QString::fromLatin1(c.after) == kept;
            // The third step is queued only for refusals, since after a success no editor follows.
            // Rejecting the second showing ends the create cycle without another attempt.
            if (refused)
                script.Do([&](QDialog& d) {
                    auto& dlg = static_cast<TFAccCode_NE&>(d);
                    codeAgain = dlg.CodeBox()->text();
                    nameAgain = dlg.NameBox()->text();
                    // True outright on the general and detail pages. On the subsidiary page the
                    // choice must still be "no", which is what the "no parent" row entered.
                    canChildAgain = dlg.CurrentPage() != Page::MoeinPage || !dlg.CanChildChoice()->Value().toBool();
                    dlg.reject();
                });
            form.NewAccount(c.list);
            // A dialog for which the script had no step is reported here, before the messages are
            // compared, so the failure names the dialog that came too many.
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QVERIFY2(messages(script) == QStringList{c.outcome}, c.what);
            if (refused) {
                QCOMPARE(codeAgain, QString::fromLatin1(c.code));
                QCOMPARE(nameAgain, QString::fromUtf8(c.name));
                QVERIFY(canChildAgain);
            } else {
                // After a success the list must have moved from the starting account to the new
                // one, for example from 1001 to 1005.
                QCOMPARE(form.CurrentCode(c.list), QString::fromLatin1(c.after));
            }
        }
        // The general row passed false and still stores true, and the detail account stores false:
        // the flag follows the level there, and only the subsidiary row's choice comes from the
        // editor.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Acc_Code || ':' || Can_Child, ' ' ORDER BY Acc_Code) "
                                      "FROM dbo.Accounting_Code WHERE Acc_Code LIKE '1005%'")),
                 QStringLiteral("1005:true 10050001:true 1005000100001:false"));
        // Whatever the editor shows first: from the general list, the group of the current
        // general account and the next code under it.
        TFAccCode form;
        QVERIFY(form.ShowAccount(QStringLiteral("1001")));
        QStringList proposal;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& dlg = static_cast<TFAccCode_NE&>(d);
            // The rows above left 1005 as the last general account of group 1, so the proposal is
            // 1006 although the list stands on 1001. It counts on from the last child, not from
            // the current account.
            proposal << dlg.ChooserCode(0)->text() << dlg.CodeBox()->text();
            dlg.reject();
        });
        form.NewAccount(List::Koll);
        QCOMPARE(proposal, (QStringList{"1", "1006"}));
    }

    // A detail account under a subsidiary account that has voucher lines: refused with -2,
    // and the editor offers a new subsidiary account under the same general account.
    void aNewSubsidiaryInstead()
    {
        // Four dialogs are expected in turn: the editor for the detail account, the refusal, the
        // editor on the subsidiary page, and the success message. The starting account 10010003
        // carries the voucher line added in initTestCase().
        TFAccCode form;
        QVERIFY(form.ShowAccount(QStringLiteral("10010003")));
        QStringList offered;
        qxtest::DialogScript script;
        script.Do([](QDialog& d) {
                  auto& dlg = static_cast<TFAccCode_NE&>(d);
                  dlg.CodeBox()->setText(QStringLiteral("1001000300001"));
                  dlg.NameBox()->setText(QStringLiteral("زیر حساب دارای کارکرد"));
                  dlg.Confirm();
              })
            .Answer(mrClose)
            .Do([&](QDialog& d) {
                auto& dlg = static_cast<TFAccCode_NE&>(d);
                // The offer is read before anything is typed. It must hold the page, the title,
                // group 1, general account 1001 and the code after 10010003, which is 10010004.
                // Only the name is then filled in, so the account is created under the offered
                // code.
                offered << QString::number(int(dlg.CurrentPage())) << dlg.L_Title->text() << dlg.ChooserCode(0)->text()
                        << dlg.ChooserCode(1)->text() << dlg.CodeBox()->text();
                dlg.NameBox()->setText(QStringLiteral("اسناد در جریان وصول دوم"));
                dlg.Confirm();
            })
            .Answer(mrClose);
        form.NewAccount(List::Tafzil);
        QCOMPARE(messages(script), (QStringList{OutcomeText(kNewAccCode, kNewAccParentHasLines), OutcomeText(kNewAccCode, kNewAccCreated)}));
        QCOMPARE(offered, (QStringList{QString::number(Page::MoeinPage), QStringLiteral("ايجاد حساب معين"), "1", "1001", "10010004"}));
        QCOMPARE(form.CurrentCode(List::Moein), QStringLiteral("10010004"));
        // The subsidiary account replaces the refused detail account: the code typed first must
        // not have been stored as well.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '1001000300001'")), QStringLiteral("0"));
    }

    // Stored names are trimmed and then indented by the length of the level's code: 4 spaces for a
    // general account, 8 for a subsidiary and 13 for a detail account. The expected texts
    // therefore contain exact runs of spaces, which must be kept when the table is edited.
    void renamingIndentsByLevel()
    {
        // Gives 10030005 turnover, so that its choice about detail accounts is locked while that
        // of 10020003 stays open.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 40 WHERE Acc_Code = '10030005'"));
        const struct {
            List list;
            const char* code;
            const char* name;
            bool choiceOpen;     // subsidiary: whether the choice may change
            int choose;          // subsidiary: the item chosen, -1 none
            const char* stored;  // name:Can_Child
        } cases[] = {
            {List::Koll, "1004", " موجودی مواد ", false, -1, "    موجودی مواد:true"},
            {List::Moein, "10010002", "بانک‌ها", false, -1, "        بانک‌ها:true"},                // may: kept
            {List::Moein, "10020003", "چک‌های برگشتی", true, 0, "        چک‌های برگشتی:true"},     // no turnover: may change
            {List::Moein, "10030005", "مالیات خرید", false, -1, "        مالیات خرید:false"},      // turnover: kept
            {List::Tafzil, "1001000100001", "صندوق اصلی  ", false, -1, "             صندوق اصلی:false"},
        };
        for (const auto& c : cases) {
            TFAccCode form;
            QVERIFY2(form.ShowAccount(QString::fromLatin1(c.code)), c.code);
            QStringList seen;
            qxtest::DialogScript script;
            // The question comes before the editor here, so the yes is queued first and the
            // closing message last.
            script.Answer(mrYes)
                .Do([&](QDialog& d) {
                    auto& dlg = static_cast<TFAccCode_NE&>(d);
                    seen << dlg.L_Title->text() << dlg.NameBox()->text();
                    // Counts as locked only if the code box and every chooser are disabled and
                    // each chooser shows the right part of the code. For 1001000100001 the
                    // choosers must read 1, 1001 and 10010001, the first 1, 4 and 8 digits.
                    bool locked = !dlg.CodeBox()->isEnabled();
                    for (int i = 0; i < dlg.ChooserCount(); ++i)
                        locked = locked && !dlg.Chooser(i)->isEnabled() && dlg.ChooserCode(i)->text() == QString::fromLatin1(c.code).left(i == 0 ? 1 : i == 1 ? 4 : 8);
                    seen << (locked ? "locked" : "open");
                    if (dlg.CurrentPage() == Page::MoeinPage) {
                        seen << (dlg.CanChildChoice()->isEnabled() ? "choice open" : "choice kept");
                        if (c.choose >= 0)
                            dlg.CanChildChoice()->SetItemIndex(c.choose);
                    }
                    dlg.NameBox()->setText(QString::fromUtf8(c.name));
                    dlg.Confirm();
                })
                .Answer(mrClose);
            form.EditAccount(c.list);
            QCOMPARE(messages(script), (QStringList{QStringLiteral("آيا مطمئن هستيد که ميخواهيد حساب مورد نظر را اصلاح نماييد؟"),
                                                    kRenameAccount.done}));
            static const char* const titles[] = {"اصلاح مشخصات حساب کل", "اصلاح مشخصات حساب معين", "اصلاح مشخصات حساب تفصيل"};
            // The titles are indexed by the list's number, so their order must follow the List
            // enumeration. Reading with value() gives an empty text if the editor never came,
            // which makes the comparison fail instead of going out of range.
            QCOMPARE(seen.value(0), QString::fromUtf8(titles[c.list]));
            QCOMPARE(seen.value(2), QStringLiteral("locked"));
            if (c.list == List::Moein)
                QCOMPARE(seen.value(3), c.choiceOpen ? QStringLiteral("choice open") : QStringLiteral("choice kept"));
            QCOMPARE(value(QStringLiteral("SELECT Acc_Name || ':' || Can_Child FROM dbo.Accounting_Code WHERE Acc_Code = %1")
                               .arg(quoted(QString::fromLatin1(c.code)))),
                     QString::fromUtf8(c.stored));
            QCOMPARE(form.CurrentCode(c.list), QString::fromLatin1(c.code));  // the list shows it again, trimmed
            // The indentation belongs to the stored name only; the list's data must give the name
            // without it.
            QCOMPARE(form.MsLists[c.list].FieldByName(u"Acc_Name").AsString(), QString::fromUtf8(c.name).trimmed());
        }
    }

    void deleting()
    {
        // Without the turnover an earlier case gave a detail account of 1003.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 0, Bestan = 0 WHERE Acc_Code LIKE '1003%'"));
        const QString cannot = QStringLiteral(" شما نمي توانيد آن را حذف نماييد .");
        const struct {
            List list;
            const char* code;
            const char* setup;   // %1 the account; a detail account is made first
            // Tells on which side of the question a refusal falls. Turnover is refused at once
            // without asking, while child accounts and foreign keys come to light only after a
            // yes.
            bool asked;          // the question comes
            QString message;     // empty: the general delete error
            bool gone;
        } cases[] = {
            {List::Tafzil, "8002000100031", "", true, OutcomeText(kDelAccCode, kDelAccDeleted), true},
            {List::Tafzil, "8002000100032", "UPDATE dbo.Accounting_Code SET Bestan = 7 WHERE Acc_Code = %1", false,
             QStringLiteral("اين کد داراي کارکرد است و شما قادر به حذف آن نمي باشيد"), false},
            {List::Koll, "1003", "", true, OutcomeText(kDelAccCode, -2), false},
            {List::Tafzil, "8002000100033", "UPDATE dbo.AutoCode SET Acc_FO_Takhfif = %1", true,
             QStringLiteral("کد مورد نظر به عنوان سرفصل حسابداري تخفيف فروش به سيستم معرفي شده است \r\n") + cannot, false},
            {List::Tafzil, "8002000100034", "UPDATE dbo.AutoCode SET Acc_KH_Tkhafif = %1", true,
             QStringLiteral("کد مورد نظر به عنوان سرفصل حسابداري تخفيف خريد به سيستم معرفي شده است \r\n") + cannot, false},
            {List::Tafzil, "8002000100035", "UPDATE dbo.AutoCode SET Acc_Cashier = %1", true, QString(), false},
        };
        for (const auto& c : cases) {
            const QString code = QString::fromLatin1(c.code);
            // Each detail row gets an account of its own, so a reference or turnover set up for
            // one case cannot affect the next. The general account 1003 is already in the chart.
            if (c.list == List::Tafzil)
                detail(code);
            if (*c.setup)
                w->co().ExecSQL(QString::fromLatin1(c.setup).arg(quoted(code)));
            TFAccCode form;
            QVERIFY2(form.ShowAccount(code), c.code);
            qxtest::DialogScript script;
            // The yes is queued only when a question is expected. Left in for the turnover case,
            // it would be spent on the refusal message and shift the script by one.
            if (c.asked)
                script.Answer(mrYes);
            script.Answer(mrClose);
            form.DeleteAccount(c.list);
            QStringList expected;
            if (c.asked)
                expected << QStringLiteral("آيا مطمئن هستيد؟");
            const QStringList shown = messages(script);
            QCOMPARE(shown.size(), expected.size() + 1);
            // The general error is checked only up to the state 23503, a foreign-key violation in
            // PostgreSQL, because the server's own wording follows it. The reference from
            // Acc_Cashier is the case without a named reason.
            if (c.message.isEmpty())
                QVERIFY2(shown.last().startsWith(kMsgDeleteFailed + QStringLiteral("\r\n23503\r\n")), qPrintable(shown.last()));
            else
                QCOMPARE(shown.last(), c.message);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = %1").arg(quoted(code))),
                     c.gone ? QStringLiteral("0") : QStringLiteral("1"));
            // Both sides must agree: a deleted account is no longer the current one, and a refused
            // deletion leaves the list standing on it.
            QCOMPARE(form.CurrentCode(c.list).isEmpty() || form.CurrentCode(c.list) != code, c.gone);
        }
        // No on the question: nothing happens.
        detail(QStringLiteral("8002000100036"));
        TFAccCode form;
        QVERIFY(form.ShowAccount(QStringLiteral("8002000100036")));
        qxtest::DialogScript script;
        script.Answer(mrNo);
        form.DeleteAccount(List::Tafzil);
        // The question is the only dialog; no result message follows a no.
        QCOMPARE(messages(script).size(), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '8002000100036'")), QStringLiteral("1"));
    }

    // The new code goes into the users' lists by the company's default.
    void grantingTheNewCode()
    {
        qxtest::Kept<bool> keepActive(&TCompanyOptions::VisUserIsActive);
        qxtest::Kept<QString> keepDefault(&TCompanyOptions::VAccDef);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        // The users cover the kinds of list there are: everything (ALL), none yet (NULL) and a
        // list of codes. The acting user 5001 is cut down to 1001 so that an added code shows in
        // his list too.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Users (User_code, Vi_Acc) VALUES ('6201', 'ALL'), ('6202', NULL), ('6203', '1001');"
                                       "UPDATE dbo.Users SET Vi_Acc = '1001' WHERE User_code = '5001'"));
        // The second row builds on the first. With A, 2003 goes to 5001, 6202 and 6203, while ALL
        // stays as it is. With Q answered no, 2004 is added for 5001 alone, giving 1001,2003,2004,
        // and the others keep what the first row gave them.
        const struct {
            const char* byDefault;
            const char* code;
            bool asked;
            const char* lists;  // 5001, 6201, 6202, 6203
        } cases[] = {
            {"A", "2003", false, "1001,2003 ALL 2003 1001,2003"},
            {"Q", "2004", true, "1001,2003,2004 ALL 2003 1001,2003"},  // No: only the user himself
        };
        for (const auto& c : cases) {
            SetCompanyOption(&TCompanyOptions::VAccDef, QString::fromLatin1(c.byDefault));
            TFAccCode form;
            QVERIFY(form.ShowAccount(QStringLiteral("2001")));
            qxtest::DialogScript script;
            script.Do([&](QDialog& d) {
                      auto& dlg = static_cast<TFAccCode_NE&>(d);
                      dlg.CodeBox()->setText(QString::fromLatin1(c.code));
                      dlg.NameBox()->setText(QStringLiteral("حساب تازه"));
                      dlg.Confirm();
                  })
                .Answer(mrClose);
            // The question comes after the message that the account was created, so its answer is
            // queued last.
            if (c.asked)
                script.Answer(mrNo);
            form.NewAccount(List::Koll);
            QCOMPARE(messages(script).size(), c.asked ? 2 : 1);
            // string_agg leaves NULL values out, so without coalesce a user with no list would
            // vanish from the text and the rest would seem to move up one place.
            QCOMPARE(value(QStringLiteral("SELECT string_agg(coalesce(Vi_Acc, '-'), ' ' ORDER BY User_code) FROM dbo.Users "
                                          "WHERE User_code IN ('5001', '6201', '6202', '6203')")),
                     QString::fromLatin1(c.lists));
        }
    }

    // While the year takes no changes the strips and their keys do nothing; the lists,
    // the group buttons and the balances go on working.
    void theYearRule()
    {
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 500, Bestan = 200 WHERE Acc_Code = '2001'"));
        const struct {
            bool active;
            quint8 flags;
            bool changes;
        } cases[] = {
            {true, 0, true},
            {false, 0, false},
            {true, kYearNextCreated, false},
            {true, kYearBalancesCarried, true},  // carried balances stop only the vouchers
        };
        for (const auto& c : cases) {
            // The year's state is set before the form is built, so the window is seen as it opens
            // in that state.
            w->dm0.ThisYearIsActive = c.active;
            YearStateFlags = c.flags;
            TFAccCode form;
            form.show();
            form.activateWindow();
            // The key press below goes to a list with the focus, which needs an active window and
            // not merely a visible one.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(form.StripsEnabled(), c.changes);
            for (const auto& l : form.Lists)
                QCOMPARE(l.strip->isEnabled(), c.changes);
            qxtest::DialogScript script;
            script.Reject();
            form.Lists[List::Koll].grid->setFocus();
            // F2 on the general list must open one dialog when changes are allowed, which the
            // script rejects, and none otherwise.
            QTest::keyClick(form.Lists[List::Koll].grid, Qt::Key_F2);
            QCOMPARE(script.ShownDialogs().size(), c.changes ? 1 : 0);
            // The commands are also called directly, past the disabled strips and keys, to show
            // that they refuse by themselves and without a dialog.
            if (!c.changes) {
                form.DeleteAccount(List::Moein);
                form.EditAccount(List::Koll);
                QCOMPARE(script.ShownDialogs().size(), 0);
            }
            // Browsing.
            form.GroupButtons->button(2)->click();
            QCOMPARE(form.CurrentGroup(), QStringLiteral("2"));
            QCOMPARE(form.CurrentCode(List::Koll), QStringLiteral("2001"));
            QCOMPARE(form.CurrentCode(List::Moein), QStringLiteral("20010001"));
            // Account 2001 has 500 debit and 200 credit, so the balance is 300 on the debit side.
            // Its subsidiary 20010001 has no turnover and so shows no side at all.
            QCOMPARE(form.Lists[List::Koll].balance->Value(), Currency(300));
            QCOMPARE(form.Lists[List::Koll].nature->text(), QStringLiteral("بد"));
            QCOMPARE(form.Lists[List::Moein].nature->text(), QStringLiteral("ندارد"));
        }
    }

    // The group buttons, the lists' sums and their saved layouts.
    void browsing()
    {
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 10, Bestan = 25 WHERE Acc_Code = '50010001';"
                                       "UPDATE dbo.Accounting_Code SET Bedeh = 4, Bestan = 0 WHERE Acc_Code = '50010002'"));
        {
            // The inner block destroys the first window after its layout is saved, so the second
            // one can get the width and the hidden column only from what was stored.
            TFAccCode form;
            QCOMPARE(form.B_Groups[0]->text(), QStringLiteral("دارایی‌های جاری"));
            QCOMPARE(form.B_Groups[8]->isChecked(), false);
            QCOMPARE(form.CurrentGroup(), QStringLiteral("1"));
            QVERIFY(form.ShowAccount(QStringLiteral("50010001")));
            QCOMPARE(form.CurrentGroup(), QStringLiteral("5"));
            // The buttons are counted from 0 and the groups from 1, so group 5 is button 4.
            QVERIFY(form.B_Groups[4]->isChecked());
            // The footer adds up the whole list, 10 + 4 = 14 debit and 25 credit, while the
            // balance below belongs to the current account 50010001 alone: 25 - 10 = 15 on the
            // credit side. Taken from the sums it would be 11.
            QCOMPARE(form.Lists[List::Moein].grid->SummaryValue(QStringLiteral("Bedeh")).value<Currency>(), Currency(14));
            QCOMPARE(form.Lists[List::Moein].grid->SummaryValue(QStringLiteral("Bestan")).value<Currency>(), Currency(25));
            QCOMPARE(form.Lists[List::Moein].balance->Value(), Currency(15));
            QCOMPARE(form.Lists[List::Moein].nature->text(), QStringLiteral("بس"));
            form.Lists[List::Tafzil].grid->SetColumnWidth(QStringLiteral("Acc_Name"), 333);
            form.Lists[List::Tafzil].grid->ShowColumn(QStringLiteral("Bestan"), false);
            form.SaveListLayout(List::Tafzil);
        }
        TFAccCode form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Lists[List::Tafzil].grid->ColumnWidth(QStringLiteral("Acc_Name")), 333);
        QVERIFY(!form.Lists[List::Tafzil].grid->IsColumnShown(QStringLiteral("Bestan")));
        // A layout belongs to one list: hiding the column in the detail list must leave it shown
        // in the subsidiary list.
        QVERIFY(form.Lists[List::Moein].grid->IsColumnShown(QStringLiteral("Bestan")));
        form.Lists[List::Tafzil].grid->ResetLayout();
        QTest::keyClick(form.Lists[List::Moein].grid, Qt::Key_Escape);  // Esc closes the window
        QVERIFY(!form.isVisible());
    }

    // At the window's smallest size every group's name shows whole: a name longer than its
    // button goes on two lines (the button is tall enough for them), never cut.
    void groupNamesWhole()
    {
        TFAccCode form;
        form.resize(form.minimumSize());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        int wrapped = 0;
        for (QToolButton* b : form.B_Groups) {
            if (b->text().isEmpty())
                continue;
            const QFontMetrics fm = b->fontMetrics();
            const int room = b->width() - kGroupPadding;
            const QString shown = AccGroupCaption(b->text(), fm, room);
            QVERIFY2(!shown.contains(u'…'), qPrintable(shown));
            const QStringList lines = shown.split(u'\n');
            QVERIFY(lines.size() <= 2);
            for (const QString& line : lines)
                QVERIFY2(fm.horizontalAdvance(line) <= room, qPrintable(line));
            // Joining the lines with a space must give back the full name, so a break may only
            // replace a space and no character may be lost.
            QCOMPARE(QString(lines.join(u' ')), b->text());
            QVERIFY(b->height() >= lines.size() * fm.lineSpacing());
            wrapped += lines.size() == 2 ? 1 : 0;
        }
        // Keeps the test from passing on one-line names alone, in which case the wrapping would
        // not have been tried.
        QVERIFY(wrapped > 0);  // the standard chart has names longer than their buttons
    }

    // A user whose list holds no group: buttons without names, empty lists, and the change
    // and delete commands find no account.
    void nothingToSee()
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Users (User_code, Vi_Acc) VALUES ('6301', NULL)"));
        qxtest::Kept<QString> keep(&TSession::VisAcc);
        // The session value is now a user's code instead of ALL, so the lists are limited by that
        // user's stored list, which is NULL here.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("6301"));
        TFAccCode form;
        for (QToolButton* b : form.B_Groups)
            QVERIFY(b->text().isEmpty());
        QVERIFY(form.CurrentGroup().isEmpty());
        // No answers are queued because no dialog may come; the count at the end covers the change
        // and delete commands of all three lists.
        qxtest::DialogScript script;
        for (List l : {List::Koll, List::Moein, List::Tafzil}) {
            QVERIFY(form.CurrentCode(l).isEmpty());
            form.EditAccount(l);
            form.DeleteAccount(l);
        }
        QCOMPARE(script.ShownDialogs().size(), 0);
    }

    // Without the right the command is refused before anything is shown.
    void theRights()
    {
        // Logging in again replaces the rights the other tests rely on, so the session is guarded
        // for this function.
        qxtest::KeptSession session;
        w->LoggedIn(QStringLiteral("5001"), {"F_Account.TI_View"});
        TFAccCode form;
        QVERIFY(form.ShowAccount(QStringLiteral("1001")));
        qxtest::DialogScript script;
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        form.NewAccount(List::Koll);
        form.EditAccount(List::Koll);
        form.DeleteAccount(List::Koll);
        // Three refusals and nothing else: neither the rename question nor the delete question may
        // come before the check of the right.
        QCOMPARE(messages(script), (QStringList{kOperationRefusal, kOperationRefusal, kOperationRefusal}));
    }
};

// The class is declared in this source file, so the moc output has to be included after it for its
// slots and meta-object to be built.
QX_TEST_CLASS(TstChartWindow)
#include "tst_chart_window.moc"
