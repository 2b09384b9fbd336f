// The status-change browser as a person uses it, over documents issued by the status
// procedures: it opens on the newest document of kind 1; the fifth list item browses kind
// 6 and the paid side kind 5; the navigator stays put at either end; a number of no
// document clears the window and selects the number; Del on a typed number that was not
// loaded cancels nothing; a document whose cheque moved on is refused with the two-line
// message and lists exactly that cheque; -2 with a final voucher; a closed year refused
// before any question; a cancellation removes the document's articles and collection
// row; the drill-down's call opens a kind-6 document at position 4 by its number.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "treasury/tests/ChequeStatusFixture.h"
#include "platform/grid/GridView.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UViewCheqe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace qxtest;

using namespace chequefixture;

class TstViewCheqe : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    QString box, bank, inflow;
    int links = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    // A received cheque of the payer on hand (type '0') or a paid one (type '1').
    QString cheque(const QString& no, char type = '0')
    {
        const QString link = text(QStringLiteral("SELECT dbo._NewLink('OPEN_CHEQUE', %1)").arg(900 + ++links));
        exec(type == '0' ? QStringLiteral("SELECT dbo._NewCheques(ARRAY[ROW('0', 0, 1, '%1', '2024-06-01', 100000, NULL, '%2', '%3', "
                                          "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque], NULL, %4, NULL)")
                               .arg(no, kParty, kNotesLeaf, link)
                         : QStringLiteral("SELECT dbo._NewCheques(ARRAY[ROW('1', 7, 1, '%1', '2024-06-01', 100000, NULL, "
                                          "'3001000200001', '%2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '%3')::dbo.NewCheque], "
                                          "NULL, %4, NULL)")
                               .arg(no, kParty, bank, link));
        return current(no);
    }
    // One move issued as one document: its number.
    QString issue(const QString& id, int status, const QString& target, const char* proc = "Daryaftee", int kind = 0,
                  const QString& action = {})
    {
        const QString tmp = text(QStringLiteral("SELECT dbo.NewHeadTemp(4, 1)"));
        [&] { QCOMPARE(text(QStringLiteral("SELECT dbo.N_TmpCsc_Record(%1, %2, %3, '%4', 'يادداشت')").arg(tmp, id).arg(status).arg(target)),
                       QStringLiteral("1")); }();
        if (!action.isEmpty())
            exec(QStringLiteral("SELECT dbo.N_TmpInFlow_Record(%1, %2, ActionType => '%3')").arg(tmp, id, action));
        const QString call = QString::fromLatin1(proc) == u"Daryaftee"
                                 ? QStringLiteral("SELECT return_value || '/' || Nu_Csc FROM dbo.Sodore_Csc_Daryaftee(%1, 0, 0, %2)").arg(tmp).arg(kind)
                                 : QStringLiteral("SELECT return_value || '/' || Nu_Csc FROM dbo.Sodore_Csc_%1(%2, 0, 0)")
                                       .arg(QString::fromLatin1(proc), tmp);
        const QString r = text(call);
        [&] { QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1")); }();
        return r.section(u'/', 1);
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("viewcheqe"));
        w->LoggedIn(QStringLiteral("5001"), {"F_ViewCheqe"});
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
        const chequefixture::TAccounts a = chequefixture::SetUp(*w);
        box = a.box;
        bank = a.bank;
        inflow = a.inflow;
        exec(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 10000000 WHERE Acc_Code = '%1'").arg(bank));
        // 1 and 2 into collection (kind 3: no collection lines), then 1's cheque collected
        // (kind 2); 4 bounced and kept (kind 3), then cashed (kind 6); 6 a paid cheque passed.
        issue(cheque(QStringLiteral("A1")), 1, inflow);                                  // 1
        issue(cheque(QStringLiteral("A2")), 1, inflow);                                  // 2
        issue(current(QStringLiteral("A1")), 3, bank, "InFlow", 0, QStringLiteral("3")); // 3
        issue(cheque(QStringLiteral("B1")), 2, kBouncedLeaf);                            // 4
        issue(current(QStringLiteral("B1")), 5, box, "Daryaftee", 2);                    // 5
        issue(cheque(QStringLiteral("P1"), '1'), 8, bank, "Pardakhty");                   // 6
        // The first two are kind 1 as the collection screens issue them.
        exec(QStringLiteral("UPDATE dbo.H_Csc SET CscKind = 1 WHERE Nu_Csc IN (1, 2)"));
    }
    void cleanupTestCase() { w.reset(); }

    // Opening: the newest document of kind 1, its summary and lines; the fifth item and the
    // paid side; the navigator at both ends; a number of no document.
    void browsing()
    {
        DialogScript script;
        TFViewCheqe f;
        f.show();
        QCOMPARE(f.EdNumber->text(), QStringLiteral("2"));
        QCOMPARE(f.LTitle->text(), QStringLiteral("در جريان وصول قرار دادن"));
        QCOMPARE(f.LCount->text(), QStringLiteral("1"));
        QCOMPARE(f.MsLines.FieldByName(u"Ch_No").AsString(), QStringLiteral("A2"));
        QCOMPARE(f.MsLines.FieldByName(u"F_status").AsString(), QStringLiteral("در جريان وصول"));
        QCOMPARE(f.LDesc->text(), QString());
        QVERIFY(f.BPrint->isEnabled() && f.BCancelDoc->isEnabled());
        SaveScreenshot(f, QStringLiteral("view_cheqe"));
        click(f.BNext);
        QCOMPARE(f.EdNumber->text(), QStringLiteral("2"));
        click(f.BPrior);
        QCOMPARE(f.EdNumber->text(), QStringLiteral("1"));
        click(f.BPrior);
        QCOMPARE(f.EdNumber->text(), QStringLiteral("1"));
        click(f.BLast);
        QCOMPARE(f.EdNumber->text(), QStringLiteral("2"));
        f.CbKind->setCurrentIndex(4);
        QCOMPARE(f.SearchedKind(), 6);
        QCOMPARE(f.EdNumber->text(), QStringLiteral("5"));
        QCOMPARE(f.MsLines.FieldByName(u"Ch_No").AsString(), QStringLiteral("B1"));
        QTest::mouseClick(f.RbPaid, Qt::LeftButton);
        QVERIFY(!f.CbKind->isEnabled());
        QCOMPARE(f.LTitle->text(), QStringLiteral("عمليات بر روي اسناد پرداختي"));
        QCOMPARE(f.EdNumber->text(), QStringLiteral("6"));
        QCOMPARE(f.MsLines.FieldByName(u"Ch_No").AsString(), QStringLiteral("P1"));
        // A number of no document of the kind.
        f.EdNumber->setFocus();
        f.EdNumber->setText(QStringLiteral("2"));
        QTest::keyClick(f.EdNumber, Qt::Key_Return);
        QCOMPARE(f.Loaded(), 0);
        QCOMPARE(f.MsLines.RecordCount(), 0);
        QCOMPARE(f.LSum->text(), QString());
        QCOMPARE(f.EdNumber->selectedText(), QStringLiteral("2"));
        QVERIFY(!f.BCancelDoc->isEnabled() && !f.BPrint->isEnabled());
        // Not a whole number: nothing loads.
        f.EdNumber->setText(QStringLiteral("99999999999"));
        QTest::keyClick(f.EdNumber, Qt::Key_Return);
        QCOMPARE(f.Loaded(), 0);
        QCOMPARE(script.Unexpected(), QStringList());
        QCOMPARE(int(script.ShownDialogs().size()), 0);
    }

    // Cancelling: Del on a typed number not loaded cancels nothing; a closed year is refused
    // before any question; a document whose cheque moved on is refused and lists it; the
    // later document first, then the earlier one; -2 with a final voucher.
    void cancelling()
    {
        TFViewCheqe f;
        f.show();
        QApplication::setActiveWindow(&f);
        QCOMPARE(f.Loaded(), 2);
        {
            DialogScript script;
            f.EdNumber->setFocus();
            f.EdNumber->setText(QStringLiteral("1"));
            QTest::keyClick(f.EdNumber, Qt::Key_Delete);
            click(f.BCancelDoc);
            QCOMPARE(int(script.ShownDialogs().size()), 0);
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Csc WHERE Nu_Csc = 1")), QStringLiteral("1"));
        }
        f.EdNumber->setText(QStringLiteral("1"));
        QTest::keyClick(f.EdNumber, Qt::Key_Return);
        QCOMPARE(f.Loaded(), 1);
        {
            DialogScript script;
            YearStateFlags = kYearBalancesCarried;
            script.Answer(mrOk);
            QTest::keyClick(f.Grid, Qt::Key_Delete);
            YearStateFlags = 0;
            QCOMPARE(script.Texts(), QStringList{kMsgYearClosed});
        }
        {
            DialogScript script;
            QStringList listed;
            script.Answer(mrYes).Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
                auto* c = qobject_cast<TFChangesOfCheqe*>(&d);
                QVERIFY(c);
                for (c->MsChanges.First(); !c->MsChanges.Eof(); c->MsChanges.Next())
                    listed << c->MsChanges.FieldByName(u"Ch_No").AsString();
                click(c->BReturn);
            });
            click(f.BCancelDoc);
            QCOMPARE(script.Texts().mid(0, 3),
                     (QStringList{QStringLiteral("آيا مطمئن به حذف هستيد ؟"), kMsgCscMovedOn, kMsgCscShowMovedOn}));
            QCOMPARE(listed, QStringList{QStringLiteral("A1")});
            QCOMPARE(f.Loaded(), 1);
        }
        // A final voucher: -2.
        f.EdNumber->setText(QStringLiteral("3"));
        f.CbKind->setCurrentIndex(1);
        QCOMPARE(f.Loaded(), 3);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = (SELECT S_A_NUM FROM dbo.H_Csc WHERE Nu_Csc = 3)"));
        {
            DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            click(f.BCancelDoc);
            QCOMPARE(script.Texts().value(1), kMsgCscVoucherFinal);
        }
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        {
            DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            click(f.BCancelDoc);
            QCOMPARE(script.Texts().value(1), kMsgCscCancelled);
            QCOMPARE(f.Loaded(), 0);
            QCOMPARE(f.MsLines.RecordCount(), 0);
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Csc WHERE Nu_Csc = 3")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT ActionType FROM dbo.InFlow i JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId "
                                     "WHERE c.Ch_No = 'A1'")),
                 QStringLiteral("1"));
        f.CbKind->setCurrentIndex(0);
        f.EdNumber->setText(QStringLiteral("1"));
        QTest::keyClick(f.EdNumber, Qt::Key_Return);
        {
            DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            QApplication::setActiveWindow(&f);   // the messages took the activation
            QTest::keyClick(f.Grid, Qt::Key_Delete);
            QCOMPARE(script.Texts().value(1), kMsgCscCancelled);
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.InFlow i JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId "
                                     "WHERE c.Ch_No = 'A1'")),
                 QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT Ch_Status FROM dbo.Cheqe WHERE Ch_No = 'A1' AND Ch_IsLastStatus")), QStringLiteral("0"));
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); }, {"_CheckVoucherBalance", "_CheckAutoArticles"}),
                 QString());
    }

    // The drill-down's call: a kind-6 document at list position 4 by its number, and the
    // paid side.
    void fromAnotherForm()
    {
        TFViewCheqe f;
        f.InitFromAnotherForm(QStringLiteral("5"), QStringLiteral("D"), 4);
        f.show();
        QCOMPARE(f.CbKind->currentIndex(), 4);
        QCOMPARE(f.Loaded(), 5);
        QCOMPARE(f.MsLines.FieldByName(u"Ch_No").AsString(), QStringLiteral("B1"));
        TFViewCheqe g;
        g.InitFromAnotherForm(QStringLiteral("6"), QStringLiteral("P"), 0);
        g.show();
        QVERIFY(g.RbPaid->isChecked());
        QCOMPARE(g.Loaded(), 6);
    }
};

QX_TEST_CLASS(TstViewCheqe)
#include "tst_view_cheqe.moc"
