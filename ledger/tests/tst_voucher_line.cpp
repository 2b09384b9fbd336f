// The voucher line dialog as a voucher window drives it: the code searches (the level and
// prefix F5 takes from the typed code, F6 over all codes, a non-leaf taken reopening the
// search, the tree picker's cancel, a party's own detail account through F3, a cost centre's
// free detail account through F4), the confirm's
// checks in their order with the limits read at the confirm (a changed line not counted
// twice), an account made through the account editor's create cycle, the description from
// the account's default and the last line's, and the completion and numbers of the defined
// article descriptions.

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UFindCode.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/USearchCode.h"
#include "ledger/USearchFreeTafzil.h"
#include "ledger/USearchGuyTafzil.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kCash = QStringLiteral("1001000100001");     // a detail account of the standard chart
const QString kLimited = QStringLiteral("8002000100001");  // an expense account with limits, made here

// Types text as keys with their text (Persian letters have no Latin key).
void typeInto(QWidget* box, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
    }
}

} // namespace

class TstVoucherLine : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<int> len1{&TCompanyOptions::LvlLen1}, len2{&TCompanyOptions::LvlLen2}, len3{&TCompanyOptions::LvlLen3}, len4{&TCompanyOptions::LvlLen4};
    qxtest::Kept<QString> vis{&TSession::VisAcc}, visGuys{&TSession::VisGuys};

    // A dialog in "New" mode, shown as its opener shows it (not modal, so the test drives it).
    std::unique_ptr<TFNVoucher> dialog(const QString& mode = QStringLiteral("New"))
    {
        auto d = std::make_unique<TFNVoucher>();
        d->Ftype = mode;
        d->show();
        return d;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("vline"));
        w->LoggedIn(QStringLiteral("5000"), {"FSanad", "F_Account"});
        SetCompanyOption(&TCompanyOptions::LvlLen1, 1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, 4);
        SetCompanyOption(&TCompanyOptions::LvlLen3, 8);
        SetCompanyOption(&TCompanyOptions::LvlLen4, 13);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, L_Bedeh, L_Bestan) VALUES "
            "  ('8002000100001', 'هزینه محدود', 1000, 500), ('8002000100002', 'هزینه بی حد', 0, 0);"
            "UPDATE dbo.Accounting_Code SET Bedeh = 900, Bestan = 0 WHERE Acc_Code = '8002000100001';"
            "UPDATE dbo.Accounting_Code SET Desc_In_Sanad = 'شرح صندوق' WHERE Acc_Code = '1001000100001';"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00101', 'فروشگاه نمونه'), ('00102', 'بی حساب');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100077', 'فروشگاه نمونه');"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00101', '1002000100077', '10020001');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('80030001', 'کارگاه'), "
            "  ('8003000100001', 'کارگاه - پروژه الف') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name, ExC_AccCode) VALUES ('1', 'کارگاه', '80030001');"
            "INSERT INTO dbo.FreeTafzil (FT_Code, FT_Name) VALUES ('11', 'پروژه الف');"
            "INSERT INTO dbo.Expense_AccCode (ExC_Code, FT_Code, Acc_Code) VALUES ('1', '11', '8003000100001');"
            "INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES (4, 'پرداخت قبض برق', 12, 0), "
            "  (5, 'پرداخت اجاره', 12, 0)"));
    }
    void cleanupTestCase() { w.reset(); }

    // F5 takes the level and prefix from the typed code's length; longer than a detail code
    // keeps the level searched last; F6 searches every code; letters search nothing.
    void codeSearchLevels()
    {
        const struct {
            const char* typed;
            int key;
            TSearchType type;
            const char* filter;
        } cases[] = {
            {"", Qt::Key_F5, TSearchType::SGoroh, ""},
            {"1", Qt::Key_F5, TSearchType::SKoll, "1"},
            {"100", Qt::Key_F5, TSearchType::SKoll, "1"},
            {"1001", Qt::Key_F5, TSearchType::SMoein, "1001"},
            {"10010001", Qt::Key_F5, TSearchType::STafzil, "10010001"},
            {"1001000100001", Qt::Key_F5, TSearchType::STafzil, "10010001"},
            {"10010001000010", Qt::Key_F5, TSearchType::STafzil, ""},   // the previous level
            {"1001", Qt::Key_F6, TSearchType::AllCode, ""},
        };
        auto d = dialog();
        for (const auto& c : cases) {
            d->SEdit1->setText(QString::fromLatin1(c.typed));
            TSearchType shownType{};
            QString shownFilter = QStringLiteral("?");
            qxtest::DialogScript script;
            script.Do([&](QDialog& s) {
                auto* search = qobject_cast<TFSearchCode*>(&s);
                QVERIFY(search);
                shownType = search->SearchType;
                shownFilter = search->SearchFilter;
                s.done(mrCancel);
            });
            QTest::keyClick(d->SEdit1, Qt::Key(c.key));
            QVERIFY2(script.Unexpected().isEmpty(), c.typed);
            QCOMPARE(shownType, c.type);
            QCOMPARE(shownFilter, QString::fromLatin1(c.filter));
        }
        // Letters in the code box: no search at all.
        d->SEdit1->setText(QStringLiteral("abc"));
        qxtest::DialogScript none;
        for (int key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
            QTest::keyClick(d->SEdit1, Qt::Key(key));
        QVERIFY(none.ShownDialogs().isEmpty());
    }

    // A heading taken in the code search is refused, the box emptied and the same search
    // opened again; a leaf then fills code, name and the description, and the amount is next.
    void aNonLeafTakenReopensTheSearch()
    {
        auto d = dialog();
        d->Last_Note = QStringLiteral("بابت فروش");
        qxtest::DialogScript script;
        const auto take = [](const QString& code) {
            return [code](QDialog& s) {
                auto* search = qobject_cast<TFSearchCode*>(&s);
                QVERIFY(search && search->MsCodes.Locate(u"Acc_Code", code));
                s.done(mrOk);
            };
        };
        script.Do(take(QStringLiteral("1001"))).Answer(mrClose).Do(take(kCash));
        QTest::keyClick(d->SEdit1, Qt::Key_F6);
        QCOMPARE(script.ShownDialogs().size(), 3);
        QCOMPARE(script.ShownDialogs()[1].text, kMsgLastLevelOnly);
        QCOMPARE(script.ShownDialogs()[2].className, QStringLiteral("TFSearchCode"));
        QCOMPARE(d->Code(), kCash);
        QVERIFY(!d->Label3->text().isEmpty());
        QCOMPARE(d->Edit1->text(), QStringLiteral("شرح صندوق بابت فروش"));
        QCOMPARE(d->focusWidget(), d->OEdit1);
    }

    // A cancelled tree pick empties code, name and description; F3 takes a party's own
    // detail account in two steps, and a party without one is told so. The party picker's
    // grids take the company's grid style.
    void treeAndPartyPickers()
    {
        qxtest::HouseGridStyle style;
        auto d = dialog();
        qxtest::SaveScreenshot(*d, QStringLiteral("screen-FNVoucher"));
        d->SEdit1->setText(kCash);
        d->Edit1->setText(QStringLiteral("شرح قبلی"));
        qxtest::DialogScript script;
        script.Do([](QDialog& s) {
            QVERIFY(qobject_cast<TFFindCode*>(&s));
            s.done(mrCancel);
        });
        QTest::keyClick(d->SEdit1, Qt::Key_F7);
        QVERIFY(d->Code().isEmpty() && d->Label3->text().isEmpty() && d->Edit1->text().isEmpty());

        QStringList told;
        script.Clear();
        script.Do([&](QDialog& s) {
            auto* f = qobject_cast<TFSearchGuyTafzil*>(&s);
            QVERIFY(f);
            QCOMPARE(qxtest::UnstyledGrids(s), QStringList{});
            qxtest::SaveScreenshot(s, QStringLiteral("screen-FSearchGuyTafzil"));
            QVERIFY(f->MsGuys.Locate(u"Guy_Code", QStringLiteral("00102")));
            qxtest::DialogScript inner;
            inner.Answer(mrClose);
            f->Confirm();   // a party without detail accounts
            QVERIFY(f->OnDetailPage());
            f->Confirm();
            told = inner.Texts();
            f->BackToParties();
            QVERIFY(f->MsGuys.Locate(u"Guy_Code", QStringLiteral("00101")));
            f->Confirm();
            QCOMPARE(f->L_GuyName->text(), QStringLiteral("فروشگاه نمونه"));
            f->Confirm();
        });
        QTest::keyClick(d->SEdit1, Qt::Key_F3);
        QCOMPARE(told, QStringList{kMsgNoDetailToChoose});
        QCOMPARE(d->Code(), QStringLiteral("1002000100077"));
        QCOMPARE(d->Label3->text(), QStringLiteral("فروشگاه نمونه"));

        // F4: a cost centre, then its free detail account; the account it is booked on.
        d->SEdit1->clear();
        script.Clear();
        script.Do([](QDialog& s) {
            auto* f = qobject_cast<TFSearchFreeTafzil*>(&s);
            QVERIFY(f);
            QVERIFY(f->MSCenter.Locate(u"ExC_Code", QStringLiteral("1")));
            f->Confirm();
            f->Confirm();
        });
        QTest::keyClick(d->SEdit1, Qt::Key_F4);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(d->Code(), QStringLiteral("8003000100001"));
    }

    // The confirm's checks in their order, each with its message; limits of 0 never refuse,
    // and the totals are those of the database at the confirm.
    void confirmChecksAndLimits()
    {
        const struct {
            const char* name;
            const char* code;
            bool name_;
            const char* amount;
            const char* note;
            int side;
            QString message;   // empty: accepted
        } cases[] = {
            {"heading", "1001", true, "10", "x", 0, kMsgLastLevelOnly},
            {"no code", "", false, "10", "x", 0, kMsgCodeRequired},
            {"no name", "8002000100002", false, "10", "x", 0, kMsgCodeWrong},
            {"no amount", "8002000100002", true, "0", "x", 0, kMsgAmountRequired},
            {"negative", "8002000100002", true, "-5", "x", 0, kMsgNegativeAmount},
            {"no description", "8002000100002", true, "10", " ", 0, kMsgNoteRequired},
            {"no side", "8002000100002", true, "10", "x", -1, kMsgChooseSide},
            {"debit past the limit", "8002000100001", true, "101", "x", 0, kMsgDebitLimit},
            {"debit up to the limit", "8002000100001", true, "100", "x", 0, QString()},
            {"credit past the limit", "8002000100001", true, "501", "x", 1, kMsgCreditLimit},
            {"no limit", "8002000100002", true, "99999999", "x", 1, QString()},
        };
        for (const auto& c : cases) {
            auto d = dialog();
            d->SEdit1->setText(QString::fromLatin1(c.code));
            if (!c.name_)
                d->Label3->clear();
            d->OEdit1->setText(QString::fromLatin1(c.amount));
            d->Edit1->setText(QString::fromUtf8(c.note));
            d->SetSide(c.side);
            qxtest::DialogScript script;
            script.Answer(mrClose);
            d->Confirm();
            QCOMPARE(d->result() == mrOk, c.message.isEmpty());
            QCOMPARE(script.LastText(), c.message);
        }
        // The totals as they are at the confirm, not as the dialog found them.
        auto d = dialog();
        d->SEdit1->setText(kLimited);
        d->OEdit1->setText(QStringLiteral("50"));
        d->Edit1->setText(QStringLiteral("x"));
        d->SetSide(0);
        w->year(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 960 WHERE Acc_Code = '8002000100001'"));
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d->Confirm();
        QCOMPARE(script.LastText(), kMsgDebitLimit);
        w->year(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 900 WHERE Acc_Code = '8002000100001'"));
    }

    // "Edit" mode: a line of 80 already in the totals (900) may become 180 on its own account
    // and side (900 − 80 + 180 = 1000, the limit), not 181; on the other side its own amount
    // counts for nothing.
    void editedLineCountsOnce()
    {
        const struct {
            const char* amount;
            int side;
            bool accepted;
        } cases[] = {{"180", 0, true}, {"181", 0, false}, {"500", 1, true}};
        for (const auto& c : cases) {
            qxtest::Kept<TAccess> access(UserAccess);
            UserAccess.FGM_ChangeArticleType = true;
            auto d = std::make_unique<TFNVoucher>();
            d->Ftype = QStringLiteral("Edit");
            d->SEdit1->setText(kLimited);
            d->SetSide(0);
            d->OEdit1->SetValue(Currency(80));
            d->Edit1->setText(QStringLiteral("هزینه"));
            d->show();
            d->OEdit1->setText(QString::fromLatin1(c.amount));
            d->SetSide(c.side);
            qxtest::DialogScript script;
            script.Answer(mrClose);
            d->Confirm();
            QCOMPARE(d->result() == mrOk, c.accepted);
        }
    }

    // "Edit" mode: the code box, the cost centre and the F5-F7 strip are off; without the
    // flag for changing a line's account and side also the side and the change button; a
    // protected line keeps only description and comment.
    void editModeLocks()
    {
        const struct {
            bool flag, canEdit;
            bool side, change, amount;
        } cases[] = {{true, true, true, true, true}, {false, true, false, false, true}, {true, false, false, false, false}};
        for (const auto& c : cases) {
            qxtest::Kept<TAccess> access(UserAccess);
            UserAccess.FGM_ChangeArticleType = c.flag;
            auto d = std::make_unique<TFNVoucher>();
            d->Ftype = QStringLiteral("Edit");
            d->Can_Edit_Record = c.canEdit;
            d->SEdit1->setText(kCash);
            d->show();
            QVERIFY(!d->SEdit1->isEnabled() && !d->SearchStrip->isEnabled() && !d->ExtLookup1->isEnabled());
            QCOMPARE(d->ListBox1->isEnabled(), c.side);
            QCOMPARE(d->B_ChangeCode->isEnabled(), c.change);
            QCOMPARE(d->OEdit1->isEnabled(), c.amount);
            QVERIFY(d->Edit1->isEnabled() && d->Edit2->isEnabled());
            QCOMPARE(d->B_Ok->text(), QStringLiteral("اصلاح"));
        }
        auto d = dialog();
        QVERIFY(!d->B_ChangeCode->isVisible());
        QCOMPARE(d->B_Ok->text(), QStringLiteral("ذخيره"));
    }

    // The description: the account's default and the last line's; completion from the
    // defined article descriptions, not again after '.'; Insert on a number takes that
    // description.
    void descriptions()
    {
        qxtest::Kept<TFDM2*> keep(FDM2);
        TFDM2 dm2;
        FDM2 = &dm2;
        const struct {
            const char* lastNote;
            const char* code;
            const char* expected;
        } cases[] = {{"بابت فروش", "1001000100001", "شرح صندوق بابت فروش"},
                     {"", "1001000100001", "شرح صندوق"},
                     {"بابت فروش", "8002000100002", "بابت فروش"}};
        for (const auto& c : cases) {
            auto d = dialog();
            d->Last_Note = QString::fromUtf8(c.lastNote);
            d->SEdit1->setText(QString::fromLatin1(c.code));
            QTest::keyClick(d->SEdit1, Qt::Key_Return);
            QCOMPARE(d->Edit1->text(), QString::fromUtf8(c.expected));
        }
        auto d = dialog();
        d->Edit1->setFocus();
        typeInto(d->Edit1, QStringLiteral("پرداخت ق"));
        QCOMPARE(d->Edit1->text(), QStringLiteral("پرداخت قبض برق"));
        QCOMPARE(d->Edit1->selectedText(), QStringLiteral("بض برق"));
        d->Edit1->clear();
        typeInto(d->Edit1, QStringLiteral("پرداخت"));
        QCOMPARE(d->Edit1->text(), QStringLiteral("پرداخت قبض برق"));
        QTest::keyClick(d->Edit1, Qt::Key_Backspace);   // takes the completed tail away, not completed again
        QCOMPARE(d->Edit1->text(), QStringLiteral("پرداخت"));
        d->Edit1->setText(QStringLiteral("5"));
        QTest::keyClick(d->Edit1, Qt::Key_Insert);
        QCOMPARE(d->Edit1->text(), QStringLiteral("پرداخت اجاره"));
    }

    // The creation buttons: the account editor's create cycle on the level's page; the new
    // code then fills the dialog as if typed. Without the chart's "new" right: refused.
    void creatingAnAccount()
    {
        auto d = dialog();
        int page = -1;
        qxtest::DialogScript script;
        script.Do([&](QDialog& s) {
                  auto* e = qobject_cast<TFAccCode_NE*>(&s);
                  QVERIFY(e);
                  page = int(e->CurrentPage());
                  e->CodeBox()->setText(QStringLiteral("1001000100077"));
                  e->NameBox()->setText(QStringLiteral("صندوق شعبه دوم"));
                  e->Confirm();
              })
            .Answer(mrClose);
        d->B_NewTafzil->click();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(page, int(TFAccCode_NE::TafzilPage));
        QCOMPARE(script.ShownDialogs().last().text, QStringLiteral("کد جديد ايجاد شد"));
        QCOMPARE(d->Code(), QStringLiteral("1001000100077"));
        QCOMPARE(d->Label3->text(), QStringLiteral("صندوق شعبه دوم"));
        QCOMPARE(d->LbMoeinName->text().isEmpty(), false);
        // The new account takes the line at once.
        d->OEdit1->setText(QStringLiteral("10"));
        d->Edit1->setText(QStringLiteral("x"));
        d->SetSide(0);
        script.Clear();
        d->Confirm();
        QCOMPARE(d->result(), int(mrOk));

        // A detail account under a subsidiary account with voucher lines: -2 says so and
        // closes the editor, where the chart's cycle would offer a new subsidiary account.
        w->year(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (91);"
                               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) "
                               "  SELECT A_Num, '10010003', false, 100 FROM dbo.HeadS WHERE M_Num = 91"));
        {
            auto f = dialog();
            int editors = 0;
            script.Clear();
            script.Do([&](QDialog& s) {
                      ++editors;
                      auto* e = qobject_cast<TFAccCode_NE*>(&s);
                      QVERIFY(e);
                      e->CodeBox()->setText(QStringLiteral("1001000300001"));
                      e->NameBox()->setText(QStringLiteral("زیر حساب دارای کارکرد"));
                      e->Confirm();
                  })
                .Answer(mrClose);
            QTest::mouseClick(f->B_NewTafzil, Qt::LeftButton);
            QCOMPARE(editors, 1);  // not shown again on the subsidiary page
            QCOMPARE(script.Texts().last(), QStringLiteral("سطح قبلي اين حساب داراي کارکرد است و نمي توان براي اين سطح حساب جديدي ايجاد کرد"));
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QVERIFY(f->Code().isEmpty());
            QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '1001000300001'")).toInt(), 0);
            w->year(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = (SELECT A_Num FROM dbo.HeadS WHERE M_Num = 91);"
                                   "DELETE FROM dbo.HeadS WHERE M_Num = 91"));
        }

        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess.F_Account = {};
        auto e = dialog();
        script.Clear();
        script.Answer(mrClose);
        e->B_NewKoll->click();
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
    }

    // The keys: Enter walks code → amount (debit chosen) → side → description → comment →
    // confirm; Esc cancels.
    void enterWalksTheLine()
    {
        auto d = dialog();
        d->SEdit1->setText(QStringLiteral("8002000100002"));
        QTest::keyClick(d->SEdit1, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->OEdit1);
        QTest::keyClicks(d->OEdit1, QStringLiteral("250"));
        QTest::keyClick(d->OEdit1, Qt::Key_Return);
        QCOMPARE(d->Side(), 0);
        QCOMPARE(d->focusWidget(), d->ListBox1);
        QTest::keyClick(d->ListBox1, Qt::Key_Down);
        QTest::keyClick(d->ListBox1, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Edit1);
        d->Edit1->setText(QStringLiteral("هزینه"));
        QTest::keyClick(d->Edit1, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Edit2);
        QTest::keyClick(d->Edit2, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->B_Ok);
        QTest::keyClick(d->B_Ok, Qt::Key_Return);
        QCOMPARE(d->result(), int(mrOk));
        QCOMPARE(d->Side(), 1);
        QCOMPARE(d->Amount(), Currency(250));
        QVERIFY(d->CommentOrNull().isNull());
        auto e = dialog();
        QTest::keyClick(e->SEdit1, Qt::Key_Escape);
        QCOMPARE(e->result(), int(mrCancel));
    }
};

QX_TEST_CLASS(TstVoucherLine)
#include "tst_voucher_line.moc"
