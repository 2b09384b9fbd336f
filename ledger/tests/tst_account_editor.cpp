// The account editor as a person uses it: the code proposed under the parent chosen (the
// last child plus one, 009 → 010 and 099 → 100, and each page's default own part from the
// level lengths), the choosers' cascade, the checks of Enter in the code box and of OK
// with their messages, a code hidden by the user's visibility list, and the value it gives.

#include "core/UCompanyOptions.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "ledger/UAccCode_NE.h"
#include "platform/widgets/Boxes.h"
#include "ledger/tests/ChartWorld.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Page = TFAccCode_NE::Page;

// What the editor showed while it was open.
struct Seen {
    QString code, name, last, selected;
    QStringList chooserCodes;
    QList<bool> choosersEnabled;
    bool accepted = false;
};

// Shows the editor on the page with the parents preselected, runs `use` on it while it is
// open (the messages it shows answered with Close: those its preselection gives while it
// shows, then those `use` brings), and closes it unless `use` did.
Seen withEditor(Page page, const QStringList& parents, int messages, const std::function<void(TFAccCode_NE&)>& use,
                QStringList* shown = nullptr, int messagesOnShow = 0)
{
    TFAccCode_NE dlg;
    dlg.SelectPage(page);
    dlg.FormKind = TAccFormKind::NewAccCode;
    dlg.ACCGroup = parents.value(0);
    dlg.AccKoll = parents.value(1);
    dlg.AccMoein = parents.value(2);
    Seen seen;
    qxtest::DialogScript script;
    if (messagesOnShow > 0) {
        script.Do([](QDialog&) {});  // the editor waits while its showing's messages are answered
        for (int i = 0; i < messagesOnShow; ++i)
            script.Answer(mrClose);
    }
    script.Do([&](QDialog&) {
        use(dlg);
        seen.code = dlg.CodeBox()->text();
        seen.name = dlg.NameBox()->text();
        seen.last = dlg.LastCode()->text();
        seen.selected = dlg.CodeBox()->selectedText();
        for (int d = 0; d < dlg.ChooserCount(); ++d) {
            seen.chooserCodes << dlg.ChooserCode(d)->text();
            seen.choosersEnabled << dlg.Chooser(d)->isEnabled();
        }
        if (dlg.isVisible())
            dlg.reject();
    });
    for (int i = 0; i < messages; ++i)
        script.Answer(mrClose);
    seen.accepted = ui::ExecModal(dlg) == QDialog::Accepted;
    if (shown) {
        *shown = script.Texts();
        shown->removeFirst();  // the editor itself
    }
    if (script.PendingAnswers() != 0)
        qWarning("fewer messages than expected");
    return seen;
}

} // namespace

class TstAccountEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::Kept<QString>> visAcc;
    std::unique_ptr<qxtest::LevelLengths> lengths;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("acceditor"));
        visAcc = std::make_unique<qxtest::Kept<QString>>(&TSession::VisAcc);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        lengths = std::make_unique<qxtest::LevelLengths>();
    }
    void cleanupTestCase()
    {
        lengths.reset();
        visAcc.reset();
        w.reset();
    }

    void theProposedCode()
    {
        const struct {
            const char* what;
            Page page;
            QStringList parents;
            const char* setup;
            const char* last;
            const char* proposed;
        } cases[] = {
            {"after 009", Page::KollPage, {"9"}, "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('9009', 'نه')", "9009",
             "9010"},
            {"after 099", Page::KollPage, {"9"}, "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('9099', 'نود و نه')",
             "9099", "9100"},
            // The own part used up: one digit too many, shown whole for the length check to refuse.
            {"after 999", Page::KollPage, {"9"}, "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('9999', 'آخر')",
             "9999", "91000"},
            {"subsidiary", Page::MoeinPage, {"1", "1001"}, "", "10010003", "10010004"},
            {"detail", Page::TafzilPage, {"1", "1001", "10010001"}, "", "1001000100001", "1001000100002"},
            {"detail after 00009", Page::TafzilPage, {"1", "1001", "10010001"},
             "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1001000100009', 'نهم')", "1001000100009",
             "1001000100010"},
            // Without a last child: 1 at the level's own width, on every page.
            {"subsidiary, none", Page::MoeinPage, {"4", "4002"}, "", "", "40020001"},
            {"detail, none", Page::TafzilPage, {"8", "8002", "80020001"}, "", "", "8002000100001"},
            {"general, none", Page::KollPage, {"4"},
             "DELETE FROM dbo.Accounting_Code WHERE P_Code = '4001'; DELETE FROM dbo.Accounting_Code WHERE P_Code = '4'", "",
             "4001"},
        };
        for (const auto& c : cases) {
            if (*c.setup)
                w->co().ExecSQL(QString::fromUtf8(c.setup));
            const Seen seen = withEditor(c.page, c.parents, 0, [](TFAccCode_NE&) {});
            QVERIFY2(seen.last == QString::fromLatin1(c.last), c.what);
            QVERIFY2(seen.code == QString::fromLatin1(c.proposed), qPrintable(seen.code));
            QCOMPARE(seen.chooserCodes, c.parents);
        }
    }

    // Choosing a parent reads the list below it; emptying it undoes what followed.
    void theChoosersCascade()
    {
        const Seen seen = withEditor(Page::TafzilPage, {}, 0, [](TFAccCode_NE& dlg) {
            QCOMPARE(dlg.L_Title->text(), QStringLiteral("ايجاد حساب تفصيل"));
            QVERIFY(!dlg.Chooser(1)->isEnabled());
            QVERIFY(dlg.Chooser(0)->SetKeyValue(QStringLiteral("3")));
            QTest::keyClick(dlg.Chooser(0), Qt::Key_Return);  // Enter takes the chooser's value
            dlg.Chooser(1)->hidePopup();
            QVERIFY(dlg.Chooser(1)->isEnabled());
            QCOMPARE(dlg.Chooser(1)->count(), 3);  // 3001, 3002, 3003
            QVERIFY(dlg.Chooser(1)->SetKeyValue(QStringLiteral("3001")));
            QTest::keyClick(dlg.Chooser(1), Qt::Key_Return);
            dlg.Chooser(2)->hidePopup();
            QVERIFY(dlg.Chooser(2)->SetKeyValue(QStringLiteral("30010002")));
            QTest::keyClick(dlg.Chooser(2), Qt::Key_Return);
            QCOMPARE(dlg.CodeBox()->text(), QStringLiteral("3001000200002"));
            QTest::keyClick(dlg.Chooser(1), Qt::Key_Backspace);  // the general account emptied
        });
        QCOMPARE(seen.chooserCodes, (QStringList{"3", "", ""}));
        QCOMPARE(seen.choosersEnabled, (QList<bool>{true, true, false}));
        QCOMPARE(seen.code, QString());
        QCOMPARE(seen.last, QString());

        // A subsidiary account that may have no detail accounts: said, and nothing proposed.
        QStringList shown;
        const Seen refused = withEditor(Page::TafzilPage, {"1", "1002", "10020003"}, 0, [](TFAccCode_NE&) {}, &shown, 1);
        QCOMPARE(shown, QStringList{QStringLiteral("براي معيني که انتخاب نموده ايد امکان ايجاد تفصيل وجود ندارد\r"
                                                   "لطفاً معين ديگري را انتخاب نماييد")});
        QCOMPARE(refused.code, QString());
    }

    void theChecksOfEnterAndOk()
    {
        const QString children = QStringLiteral("حسابي  معيني را که شما خواهان ايجاد تقضيل براي آن هستيد \rنمي توان داراي تفصيل باشد");
        const QString typed = QStringLiteral("نام تایپ شده");
        const struct {
            const char* what;
            Page page;
            QStringList parents;
            const char* code;
            bool name;      // a name typed
            bool enter;     // Enter in the code box, else OK
            QString message;
            QString nameAfter;
            bool accepted;
        } cases[] = {
            {"short code", Page::KollPage, {"1"}, "10", true, true,
             "در تعريف سطوح حسابداري طول کد کل 4 تعريف شده است\rلطفا\" کد را به صورت صحيح وارد نماييد", typed, false},
            {"short subsidiary code", Page::MoeinPage, {"1", "1001"}, "1001001", true, true,
             "در تعريف سطوح حسابداري طول کد معين 8 تعريف شده است\rلطفا\" کد را به صورت صحيح وارد نماييد", typed, false},
            {"code that exists", Page::KollPage, {"1"}, "1001", true, true, "اين حساب کل قبلاً براي سيستم تعريف شده است!",
             "موجودی نقد و بانک", false},
            {"new code", Page::KollPage, {"1"}, "1009", true, true, "", "", false},
            {"detail under a subsidiary without details", Page::TafzilPage, {"1", "1002", "10020001"}, "1002000300001", true, true,
             children, typed, false},
            {"no code", Page::MoeinPage, {"1", "1001"}, "", true, false, "لطفا\" کد حساب معين را وارد نماييد", typed, false},
            {"no name", Page::TafzilPage, {"1", "1001", "10010001"}, "1001000100007", false, false,
             "لطفا\" نام حساب تفصيل را وارد نماييد", "", false},
            {"OK on a detail under a subsidiary without details", Page::TafzilPage, {"1", "1002", "10020001"}, "1002000300001",
             true, false, children, typed, false},
            {"OK", Page::KollPage, {"1"}, "1009", true, false, "", typed, true},
        };
        for (const auto& c : cases) {
            QStringList shown;
            const Seen seen = withEditor(c.page, c.parents, c.message.isEmpty() ? 0 : 1, [&](TFAccCode_NE& dlg) {
                dlg.CodeBox()->setText(QString::fromLatin1(c.code));
                dlg.NameBox()->setText(c.name ? typed : QString());
                if (c.enter)
                    QTest::keyClick(dlg.CodeBox(), Qt::Key_Return);
                else
                    QTest::keyClick(dlg.NameBox(), Qt::Key_S, Qt::ControlModifier);
            }, &shown);
            QVERIFY2(shown == (c.message.isEmpty() ? QStringList() : QStringList{c.message}), c.what);
            QVERIFY2(seen.name == c.nameAfter, c.what);
            QVERIFY2(seen.accepted == c.accepted, c.what);
        }
        // A code that exists: its own part selected, for the person to type another.
        const Seen exists = withEditor(Page::KollPage, {"1"}, 1, [](TFAccCode_NE& dlg) {
            dlg.CodeBox()->setText(QStringLiteral("1002"));
            QTest::keyClick(dlg.CodeBox(), Qt::Key_Return);
        });
        QCOMPARE(exists.selected, QStringLiteral("002"));
        // Entering the code box starts a new code: the name typed for the last one goes.
        const Seen entered = withEditor(Page::KollPage, {"1"}, 0, [](TFAccCode_NE& dlg) {
            dlg.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            dlg.NameBox()->setText(QStringLiteral("قبلی"));
            dlg.CodeBox()->setFocus(Qt::TabFocusReason);
        });
        QCOMPARE(entered.name, QString());
    }

    // Enter in the name moves to OK, and Enter there confirms; the value of each page.
    void theValue()
    {
        const struct {
            Page page;
            QStringList parents;
            int canChild;  // subsidiary page: the choice's item, else -1
            bool value;
        } cases[] = {
            {Page::KollPage, {"1"}, -1, true},
            {Page::MoeinPage, {"1", "1001"}, -1, false},  // preset: may not have detail accounts
            {Page::MoeinPage, {"1", "1001"}, 0, true},
            {Page::TafzilPage, {"1", "1001", "10010001"}, -1, false},
        };
        for (const auto& c : cases) {
            TFormValue v;
            const Seen seen = withEditor(c.page, c.parents, 0, [&](TFAccCode_NE& dlg) {
                if (c.canChild >= 0)
                    dlg.CanChildChoice()->SetItemIndex(c.canChild);
                dlg.NameBox()->setText(QStringLiteral("  حساب تازه "));
                QTest::keyClick(dlg.NameBox(), Qt::Key_Return);
                QCOMPARE(dlg.focusWidget(), dlg.B_Ok);
                QTest::keyClick(dlg.B_Ok, Qt::Key_Return);
                v = dlg.AccCode_NE_Value();
            });
            QVERIFY(seen.accepted);
            QCOMPARE(v.SelectedAccCode, seen.code);
            QCOMPARE(v.SelectedAccName, QStringLiteral("حساب تازه"));
            QCOMPARE(v.SelectedCan_Child, c.value);
            QVERIFY(!v.SeletedReadOnly && v.SelectedL_Bedeh.IsZero() && v.SelectedL_Bestan.IsZero() && v.SelectedAcc_Type == 0);
        }
    }

    // A code the user may not see is not found by the Enter check (the create call then
    // reports the duplicate); the choosers list only what he sees.
    void whatTheUserMaySee()
    {
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Users (User_code, Vi_Acc) VALUES ('6401', '1,1002')"));
        qxtest::Kept<QString> keep(&TSession::VisAcc);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("6401"));
        QStringList shown;
        const Seen seen = withEditor(Page::KollPage, {"1"}, 0, [](TFAccCode_NE& dlg) {
            QCOMPARE(dlg.Chooser(0)->count(), 1);
            dlg.NameBox()->setText(QStringLiteral("x"));
            dlg.CodeBox()->setText(QStringLiteral("1001"));
            QTest::keyClick(dlg.CodeBox(), Qt::Key_Return);
        }, &shown);
        QCOMPARE(shown, QStringList());
        QCOMPARE(seen.name, QString());
        QCOMPARE(seen.last, QStringLiteral("1004"));  // the last code under the group counts all the same
    }
};

QX_TEST_CLASS(TstAccountEditor)
#include "tst_account_editor.moc"
