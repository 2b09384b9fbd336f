// The voucher window's flows through the voucher store, as a person drives them with the
// dialog script answering: opening on an empty voucher table, entering an article from the
// panel (its refusals, an account outside the user's list, the limit read at each save) and
// through F2 and Ctrl+F2, changing one with F4 (in place, or through the store's delete
// and insert, both or neither), deleting with F3, finalising the last voucher and an older
// one, unfinalising, the date and the description written to the loaded voucher, the
// searches F7 and F8, the voucher finder, printing and exporting, and the read-only rule.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UFindSanad.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherStore.h"
#include "platform/grid/GridView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ledger/ULedgerActions.h"
#include "shell/UMainActions.h"
#include "core/UFormRegistry.h"
#include "shell/UShareForm.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCash = QStringLiteral("1001000100001");
const QString kBank = QStringLiteral("1001000200001");
const QString kLimited = QStringLiteral("8002000100001");

} // namespace

class TstVoucherWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<int> len1{&TCompanyOptions::LvlLen1}, len2{&TCompanyOptions::LvlLen2}, len3{&TCompanyOptions::LvlLen3}, len4{&TCompanyOptions::LvlLen4};
    qxtest::Kept<QString> vis{&TSession::VisAcc}, reports{&TAppPaths::ReportPath};
    qxtest::Kept<quint8> flags{YearStateFlags};
    QTemporaryDir folder;

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    int count(const QString& sql) { return value(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }
    // A voucher numbered n with articles (code, side 0/1, amount), written through the store.
    void voucher(int n, std::initializer_list<std::tuple<const char*, int, int>> articles = {})
    {
        w->year(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate) "
                               "VALUES (%1, localtimestamp(0), dbo.pdate(localtimestamp(0)))").arg(n));
        for (const auto& [code, side, amount] : articles)
            w->year(QStringLiteral("SELECT dbo.N_Sanad_Record((SELECT A_Num FROM dbo.HeadS WHERE M_Num = %1), '%2', %3, "
                                   "%4, NULL, NULL, 'آرتیکل آزمون')")
                        .arg(n).arg(QString::fromLatin1(code)).arg(side).arg(amount));
    }
    void clear()
    {
        w->year(QStringLiteral("DELETE FROM dbo.D_VB; UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.EsSanad; "
                               "DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS"));
    }
    // The window as the main window's edit action opens it.
    std::unique_ptr<TFSanad> window()
    {
        auto f = std::make_unique<TFSanad>();
        f->Show_Form();
        f->show();
        return f;
    }
    // Shows the line dialog's values and confirms it (the script's step).
    static qxtest::DialogScript::Action line(const QString& code, int side, Currency amount, const QString& note)
    {
        return [=](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            QVERIFY(l);
            if (l->SEdit1->isEnabled())
                l->SEdit1->setText(code);
            l->SetSide(side);
            l->OEdit1->SetValue(amount);
            l->Edit1->setText(note);
            qxtest::DialogScript quiet;
            l->Confirm();
            QVERIFY2(quiet.ShownDialogs().isEmpty(), qPrintable(quiet.LastText()));
        };
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("vwindow"));
        RegisterShareScreens();  // the shared dialog's voucher pages
        w->LoggedIn(QStringLiteral("5000"), {"FSanad", "FR_Create_Sanad", "DeSodereSanad", "FGM_ChangeDateSanad",
                                             "FGM_ChangeArticleType"});
        SetCompanyOption(&TCompanyOptions::LvlLen1, 1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, 4);
        SetCompanyOption(&TCompanyOptions::LvlLen3, 8);
        SetCompanyOption(&TCompanyOptions::LvlLen4, 13);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        YearStateFlags = 0;
        w->dm0.ThisYearIsActive = true;
        w->dm0.BeginYearDate = QDate::currentDate().addDays(-200).startOfDay();
        w->dm0.EndYearDate = QDate::currentDate().addDays(160).startOfDay();
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, L_Bedeh) VALUES ('8002000100001', 'هزینه محدود', 1000), "
            "  ('1001000200001', 'بانک آزمون', 0) ON CONFLICT DO NOTHING"));
        SetAppPath(&TAppPaths::ReportPath, folder.path() + u'/');
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/Repsanad.fr3"),
                            folder.filePath(QStringLiteral("Repsanad.fr3"))));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { clear(); }

    // On an empty voucher table the window makes the first voucher and shows it; a number
    // that does not exist keeps the voucher loaded.
    void openingOnAnEmptyTable()
    {
        qxtest::DialogScript script;
        auto f = window();
        QCOMPARE(count(QStringLiteral("dbo.HeadS")), 1);
        QCOMPARE(f->H_M_Num, 1);
        QCOMPARE(f->SEdit1->text(), QStringLiteral("1"));
        QVERIFY(f->KeyBar->isEnabled() && f->Pnl_New->isEnabled());
        f->SEdit1->setText(QStringLiteral("99"));
        script.Answer(mrClose);
        QTest::keyClick(f->SEdit1, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgSanadNotFound);
        QCOMPARE(f->H_M_Num, 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Ctrl+N: a voucher of a chosen number through the shared dialog's number page, loaded,
    // with the window's own activity entry; a number in use is refused with its message.
    void newVoucherWithNumber()
    {
        voucher(1);
        auto f = window();
        auto number = [](int n) {
            return [n](QDialog& d) {
                auto& dlg = dynamic_cast<TFShareForm&>(d);
                dlg.CxNewSanadNumber->setText(QString::number(n));
                d.done(mrOk);
            };
        };
        {
            qxtest::DialogScript script;
            script.Do(number(7)).Answer(mrOk);  // and the notice that it is the last voucher
            f->NewVoucherWithNumber();
            QCOMPARE(script.LastText(), kMsgSanadIsLast);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE M_Num = 7")), 1);
            QCOMPARE(f->H_M_Num, 7);
            QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Kind = 1 AND Ac_Desc = 'ایجاد سند حسابداری' "
                                          "AND Ref_Nu = '7'")), 1);
            QVERIFY(script.Unexpected().isEmpty());
        }
        qxtest::DialogScript script;
        script.Do(number(7)).Answer(mrOk);
        f->NewVoucherWithNumber();
        QCOMPARE(script.LastText(), kMsgSanadDuplicate);
        QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE M_Num = 7")), 1);
    }

    // The panel's refusals, each with its message and what it resets; an account outside
    // the user's list is refused as a heading is; the limit is tested with the totals of
    // each save.
    void panelEntry()
    {
        voucher(1);
        auto f = window();
        const struct {
            const char* name;
            QString code;
            const char* bed;
            const char* bes;
            QString message;
            const char* bedAfter;
            const char* besAfter;
        } cases[] = {
            {"negative credit", kCash, "0", "-5", kMsgNegativeAmount, "0", "0"},
            {"both negative", kCash, "-3", "-5", kMsgNegativeAmount, "0", "0"},
            {"both sides", kCash, "5", "5", kMsgOneSideOnly, "0", "0"},
            {"no amount", kCash, "0", "0", kMsgAmountRequired, "0", "0"},
            {"heading", QStringLiteral("1001"), "5", "0", kMsgLastLevelOnly, "5", "0"},
            {"outside the list", kBank, "5", "0", kMsgLastLevelOnly, "5", "0"},
            {"past the limit", kLimited, "101", "0", kMsgDebitLimit, "101", "0"},
        };
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '1001000100001,8002000100001' WHERE User_code = '5000'"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("5000"));
        // The totals change after the window opened: the save reads them again.
        w->year(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 900 WHERE Acc_Code = '8002000100001'"));
        for (const auto& c : cases) {
            f->E_AccCode->setText(c.code);
            f->L_AccName->setText(QStringLiteral("نام"));
            f->E_Note->setText(QStringLiteral("شرح"));
            f->E_Bed->setText(QString::fromLatin1(c.bed));
            f->E_Bes->setText(QString::fromLatin1(c.bes));
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrClose);
            f->NewArticleFromPanel();
            QCOMPARE(script.LastText(), c.message);
            QCOMPARE(f->E_Bed->Value(), Currency::FromString(QString::fromLatin1(c.bedAfter)));
            QCOMPARE(f->E_Bes->Value(), Currency::FromString(QString::fromLatin1(c.besAfter)));
        }
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), 0);
        // A debit article saved: the store's row, the totals shown, the panel cleared.
        f->E_AccCode->setText(kCash);
        QTest::keyClick(f->E_AccCode, Qt::Key_Return);
        QVERIFY(!f->L_AccName->text().isEmpty());
        f->E_Note->setText(QStringLiteral("دريافت نقدي"));
        f->E_Bed->setText(QStringLiteral("1500"));
        qxtest::DialogScript script;
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->E_Bes, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgArticleSaved);
        QCOMPARE(value(QStringLiteral("SELECT BEDEH::text || '/' || Acc_Code FROM dbo.Sanad")).toString(),
                 QStringLiteral("1500.0000/") + kCash);
        QCOMPARE(f->L_TBed->text(), QStringLiteral("1,500"));
        // The debit amount in maroon, the empty credit in the grid's own colour.
        const auto colour = [&](const char* field) {
            return f->DBGrid1->model()->index(0, f->DBGrid1->ModelColumn(QString::fromLatin1(field))).data(Qt::ForegroundRole);
        };
        QCOMPARE(colour("BEDEH").value<QColor>(), QColor(Qt::darkRed));
        QVERIFY(!colour("BESTAN").isValid());
        QVERIFY(f->E_AccCode->text().isEmpty());
        QCOMPARE(f->Last_Note, QStringLiteral("دريافت نقدي"));
        // Up to the limit (900 + 100), then 1 more: each save reads the totals the first one changed.
        for (const char* amount : {"100", "1"}) {
            f->E_AccCode->setText(kLimited);
            f->L_AccName->setText(QStringLiteral("هزینه محدود"));
            f->E_Note->setText(QStringLiteral("هزینه"));
            f->E_Bed->setText(QString::fromLatin1(amount));
            script.Clear();
            script.Answer(mrYes).Answer(mrClose);
            f->NewArticleFromPanel();
        }
        QCOMPARE(script.LastText(), kMsgDebitLimit);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE Acc_Code = '8002000100001'")), 1);
    }

    // F2 and Ctrl+F2 through the line dialog; the activity is recorded; a final voucher and a
    // user who may only view refuse.
    void newAndRepeatedArticles()
    {
        voucher(1);
        auto f = window();
        qxtest::DialogScript script;
        script.Do(line(kCash, 0, Currency(700), QStringLiteral("اول")));
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE BEDEH = 700")), 1);
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Kind = 1 AND Ac_Desc = 'ایجاد رکورد'")), 1);
        // Ctrl+F2: the focused article's account, its side and the last amount proposed.
        QString proposed;
        script.Do([&](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            QVERIFY(l && !l->SEdit1->isEnabled());
            proposed = l->Code() + u'/' + QString::number(l->Side()) + u'/' + l->Amount().ToPlainString();
            line({}, 1, Currency(700), QStringLiteral("دوم"))(d);
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(proposed, kCash + QStringLiteral("/0/700"));
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), 2);
        QVERIFY(f->CheckBox1);
        QVERIFY(script.Unexpected().isEmpty());
        // A user who may only view.
        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess.FSanad = TAccessForms::ReadOnly;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QCOMPARE(script.LastText(), kMsgNoChangeRight);
        f->CheckBox1 = true;
    }

    // F4: the amount alone keeps the article's ID; another account gives it a new one through
    // the store; a delete the store refuses, or an insert that fails after it, changes nothing.
    void changingAnArticle()
    {
        w->year(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('8002000100002', 'هزینه دو') "
                               "ON CONFLICT DO NOTHING"));
        voucher(1, {{"1001000100001", 0, 100}, {"8002000100002", 1, 100}});
        auto f = window();
        f->SetOrder(TFSanad::TArticleOrder::Entry);
        const qint64 first = value(QStringLiteral("SELECT min(ID) FROM dbo.Sanad")).toLongLong();
        QVERIFY(f->MsArticles.Locate(u"ID", first));
        qxtest::DialogScript script;
        script.Do(line({}, 0, Currency(150), QStringLiteral("تغيير مبلغ")));
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QCOMPARE(value(QStringLiteral("SELECT BEDEH::text FROM dbo.Sanad WHERE ID = %1").arg(first)).toString(),
                 QStringLiteral("150.0000"));
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Kind = 2 AND Ac_Desc = 'ویرایش سند'")), 1);
        // Another side: the store's delete and insert, a new ID.
        QVERIFY(f->MsArticles.Locate(u"ID", first));
        script.Do([](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            l->SetSide(1);
            l->Confirm();
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE ID = %1").arg(first)), 0);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE BESTAN = 150 AND Acc_Code = '%1'").arg(kCash)), 1);
        // The insert fails after the delete (a cost centre that is not there): both undone.
        const qint64 moved = value(QStringLiteral("SELECT max(ID) FROM dbo.Sanad")).toLongLong();
        QVERIFY(f->MsArticles.Locate(u"ID", moved));
        script.Do([](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            l->SetSide(0);
            l->ExtLookup1->setText(QStringLiteral("ZZZZZ"));
            l->Confirm();
        }).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QVERIFY(script.LastText().startsWith(kMsgInsertFailed));
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE ID = %1").arg(moved)), 1);
        // A delete the store refuses (the voucher became final meanwhile): its message, nothing changed.
        QVERIFY(f->MsArticles.Locate(u"ID", moved));
        script.Do([this](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            l->SetSide(0);
            l->Confirm();
            w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        }).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE ID = %1").arg(moved)), 1);
        QVERIFY(!script.LastText().isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
        f->CheckBox1 = true;
    }

    // F3: a protected article refuses before the database; a manual one is deleted after Yes.
    void deletingAnArticle()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        w->year(QStringLiteral("UPDATE dbo.Sanad SET Edit_FLag = true WHERE ID = (SELECT min(ID) FROM dbo.Sanad)"));
        auto f = window();
        f->SetOrder(TFSanad::TArticleOrder::Entry);
        f->MsArticles.First();
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QCOMPARE(script.Texts(), QStringList{kMsgAutoArticle});
        f->MsArticles.Last();
        script.Answer(mrYes);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), 1);
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Kind = 3 AND Ac_Desc = 'حذف رکورد'")), 1);
        QVERIFY(script.Unexpected().isEmpty());
        f->CheckBox1 = true;
    }

    // Finalising the last voucher makes a new last voucher and shows it; an older voucher
    // also ends on the last one; an unbalanced one is refused. Unfinalising with reconciled
    // articles asks twice and takes them off the list.
    void finalisingAndUnfinalising()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        voucher(2, {{"1001000100001", 0, 100}});
        auto f = window();
        QCOMPARE(f->H_M_Num, 2);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.LastText(), kMsgNotBalanced);
        w->year(QStringLiteral("SELECT dbo.N_Sanad_Record((SELECT A_Num FROM dbo.HeadS WHERE M_Num = 2), '%1', 1, 100)")
                    .arg(kCash));
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.LastText(), QStringLiteral("سند جاري با شماره 2 صادر شد"));
        QCOMPARE(f->H_M_Num, 3);
        QVERIFY(!f->Fixed);
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Desc = 'قطعی کردن سند'")), 1);
        // An older voucher: final, and the window on the last one.
        f->SEdit1->setText(QStringLiteral("1"));
        QTest::keyClick(f->SEdit1, Qt::Key_Return);
        script.Answer(mrYes).Answer(mrClose);
        f->Finalise();
        QCOMPARE(f->H_M_Num, 3);
        QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE Fiexd")), 2);
        // Unfinalising voucher 1 with a reconciled article.
        w->year(QStringLiteral("INSERT INTO dbo.D_VB (Nu_A_Sanad, Sanad_RowID, Verified) "
                               "SELECT s.Num, s.ID, true FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE h.M_Num = 1"));
        f->LoadVoucher(1);
        QVERIFY(f->Fixed);
        script.Clear();
        script.Answer(mrYes).Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
        QCOMPARE(script.Texts(), (QStringList{kAskUnfinaliseReconciled, kAskUnfinalise,
                                              QStringLiteral("اين سند براي ويرايش مجدد آماده ميباشد\rفراموش نکنيد که سند را "
                                                             "دوباره به حالت قطعي در آوريد")}));
        QVERIFY(!f->Fixed);
        QCOMPARE(count(QStringLiteral("dbo.D_VB WHERE Verified")), 0);
        // Without the right.
        f->LoadVoucher(2);
        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess.DeSodereSanad = false;
        script.Answer(mrClose);
        f->Unfinalise();
        QCOMPARE(script.LastText(), kMsgNoUnfinaliseRight);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A finalising the server fails shows the error and keeps the voucher loaded and open
    // (not the last voucher in its place); a line F4 moves to the other side stays the
    // focused line, though it now stands elsewhere in the grid.
    void failedFinalisingAndMovedLine()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        voucher(2, {{"1001000100001", 0, 100}});
        auto f = window();
        f->SEdit1->setText(QStringLiteral("1"));
        QTest::keyClick(f->SEdit1, Qt::Key_Return);
        QCOMPARE(f->H_M_Num, 1);
        w->year(QStringLiteral(
            "CREATE FUNCTION dbo.TstFailFinal() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'down'; END $$; "
            "CREATE TRIGGER TstFailFinal BEFORE UPDATE ON dbo.HeadS FOR EACH ROW "
            "WHEN (NEW.Fiexd AND NOT coalesce(OLD.Fiexd, false)) EXECUTE FUNCTION dbo.TstFailFinal()"));
        qxtest::DialogScript script;
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ControlModifier);
        w->year(QStringLiteral("DROP TRIGGER TstFailFinal ON dbo.HeadS; DROP FUNCTION dbo.TstFailFinal()"));
        QVERIFY2(script.LastText().startsWith(kMsgOperationDbError), qPrintable(script.LastText()));
        QCOMPARE(f->H_M_Num, 1);
        QVERIFY(!f->Fixed);
        QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE Fiexd")), 0);

        // The debit line (first in nature order) moved to the credit side comes after the
        // credit line that stood second.
        const qint64 debit = value(QStringLiteral("SELECT min(ID) FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                                                  "WHERE h.M_Num = 1"))
                                 .toLongLong();
        QVERIFY(f->MsArticles.Locate(u"ID", debit));
        QCOMPARE(f->MsArticles.RecNo(), 1);
        script.Do([](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            l->SetSide(1);
            l->Confirm();
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        const qint64 moved = value(QStringLiteral("SELECT max(ID) FROM dbo.Sanad")).toLongLong();
        QCOMPARE(f->MsArticles.FieldByName(u"ID").AsLargeInt(), moved);
        QCOMPARE(f->MsArticles.RecNo(), 2);
        QVERIFY(script.Unexpected().isEmpty());
        f->CheckBox1 = true;
    }

    // The date and the description go to the loaded voucher, whatever the number box holds.
    void dateAndDescription()
    {
        voucher(1);
        voucher(2);
        auto f = window();
        f->LoadVoucher(1);
        f->SEdit1->setText(QStringLiteral("2"));   // typed, not loaded
        const QString today = DateToFarsiStr(QDate::currentDate());
        const QString earlier = DateToFarsiStr(QDate::currentDate().addDays(-3));
        qxtest::DialogScript script;
        script.Input(earlier);
        f->ChangeDate();
        QCOMPARE(value(QStringLiteral("SELECT User_FDate FROM dbo.HeadS WHERE M_Num = 1")).toString(), earlier);
        QCOMPARE(value(QStringLiteral("SELECT User_FDate FROM dbo.HeadS WHERE M_Num = 2")).toString(), today);
        QCOMPARE(f->E_Date->text(), earlier);
        // Outside the year, and a later date answered Yes (to correct it): nothing written.
        const struct {
            QDate date;
            int answer;
            QString message;
        } refused[] = {{QDate::currentDate().addDays(-300), mrClose, kMsgBeforeYear},
                       {QDate::currentDate().addDays(200), mrNo, kMsgAfterYear},
                       {QDate::currentDate().addDays(2), mrYes, kAskFutureDate}};
        for (const auto& r : refused) {
            script.Clear();
            script.Input(DateToFarsiStr(r.date)).Answer(r.answer).Answer(mrClose);
            f->ChangeDate();
            QVERIFY(script.Texts().contains(r.message));
            QCOMPARE(value(QStringLiteral("SELECT User_FDate FROM dbo.HeadS WHERE M_Num = 1")).toString(), earlier);
        }
        script.Clear();
        script.Do([](QDialog& d) {
            auto* s = qobject_cast<TFShareForm*>(&d);
            QVERIFY(s);
            s->CxSanadDesc->setPlainText(QStringLiteral("  سند افتتاحيه شعبه  "));
            s->cxTextEdit5->setText(QStringLiteral("حسابدار آزمون"));
            s->done(mrOk);
        });
        f->Describe();
        QCOMPARE(value(QStringLiteral("SELECT Note || '/' || AccuntManName FROM dbo.HeadS WHERE M_Num = 1")).toString(),
                 QStringLiteral("سند افتتاحيه شعبه/حسابدار آزمون"));
        QCOMPARE(value(QStringLiteral("SELECT count(Note) FROM dbo.HeadS WHERE M_Num = 2")).toInt(), 0);
        QCOMPARE(f->E_SanadNote->text(), QStringLiteral("سند افتتاحيه شعبه"));
    }

    // The vouchers of both sets, their lines and their links are the store's procedures'
    // alone: a user's own login without rights changes none of them directly (not a
    // voucher's final state, not its totals), while the window, on the login of a user
    // holding the voucher rights, saves, changes, dates, describes, deletes and finalises.
    void theStoreAloneWritesVouchers()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        w->year(QStringLiteral("INSERT INTO dbo.HeadS2 (M_Num, User_Date) VALUES (1, localtimestamp(0)); "
                               "SELECT dbo.N_Sanad_Record2(1, '%1', 0, 100, NULL, 'خط')").arg(kCash));
        const QString key = value(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1")).toString();
        auto nobody = w->UserSession(QStringLiteral("5431"));
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (77, localtimestamp)"),
                 QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"),
                 QStringLiteral("UPDATE dbo.HeadS SET T_BEDEH = 5, T_BESTAN = 5"),
                 QStringLiteral("UPDATE dbo.HeadS SET Note = 'x'"),
                 QStringLiteral("DELETE FROM dbo.HeadS"),
                 QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (%1, '%2', false, 5, 0)")
                     .arg(key, kCash),
                 QStringLiteral("UPDATE dbo.Sanad SET BEDEH = 5"),
                 QStringLiteral("DELETE FROM dbo.Sanad"),
                 QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = true"),
                 QStringLiteral("UPDATE dbo.Sanad2 SET BEDEH = 5"),
                 QStringLiteral("DELETE FROM dbo.Sanad2"),
                 QStringLiteral("INSERT INTO dbo.LinkNumber (DocKind, DocId) VALUES ('FO', 1)"),
                 // and the store's own procedures without their right
                 QStringLiteral("SELECT dbo.Set_Voucher_Note(%1, 'x', 'y')").arg(key),
                 QStringLiteral("SELECT dbo.Set_Voucher_Date(%1, localtimestamp)").arg(key),
                 QStringLiteral("SELECT dbo.Edit_Sanad_Record((SELECT min(ID) FROM dbo.Sanad), 0, 5)"),
             })
            QCOMPARE(qxtest::SqlStateOf(*nobody, sql) + u' ' + sql, QStringLiteral("42501 ") + sql);
        nobody.reset();
        QCOMPARE(value(QStringLiteral("SELECT T_BEDEH::text || '/' || Fiexd FROM dbo.HeadS WHERE M_Num = 1")).toString(),
                 QStringLiteral("100.0000/false"));
        // A user of the vouchers: change, the date, unfinalising.
        w->UserSession(QStringLiteral("5432"), {QStringLiteral("40020101"), QStringLiteral("40020102"),
                                                QStringLiteral("40020103"), QStringLiteral("40020106")});
        w->SignedIn(QStringLiteral("5432"));
        auto f = window();
        QCOMPARE(f->H_M_Num, 1);
        qxtest::DialogScript script;
        // The panel: a new article.
        f->E_AccCode->setText(kCash);
        QTest::keyClick(f->E_AccCode, Qt::Key_Return);
        f->E_Note->setText(QStringLiteral("دريافت"));
        f->E_Bed->setText(QStringLiteral("40"));
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->E_Bes, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgArticleSaved);
        const qint64 added = value(QStringLiteral("SELECT max(ID) FROM dbo.Sanad")).toLongLong();
        // F4 in place: its amount.
        QVERIFY(f->MsArticles.Locate(u"ID", added));
        script.Clear();
        script.Do(line({}, 0, Currency(45), QStringLiteral("پرداخت")));
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QCOMPARE(value(QStringLiteral("SELECT BEDEH::text || '/' || NOTE FROM dbo.Sanad WHERE ID = %1").arg(added)).toString(),
                 QStringLiteral("45.0000/پرداخت"));
        // The date and the description.
        const QString earlier = DateToFarsiStr(QDate::currentDate().addDays(-2));
        script.Clear();
        script.Input(earlier);
        QTest::mouseClick(f->B_ChangeDate, Qt::LeftButton);
        script.Do([](QDialog& d) {
            auto* s = qobject_cast<TFShareForm*>(&d);
            QVERIFY(s);
            s->CxSanadDesc->setPlainText(QStringLiteral("سند آزمون"));
            s->done(mrOk);
        });
        f->A_Describe->trigger();
        QCOMPARE(value(QStringLiteral("SELECT User_FDate || '/' || Note FROM dbo.HeadS WHERE M_Num = 1")).toString(),
                 earlier + QStringLiteral("/سند آزمون"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // F3, then finalising (the next voucher made on his login too).
        QVERIFY(f->MsArticles.Locate(u"ID", added));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE ID = %1").arg(added)), 0);
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QTest::mouseClick(f->B_Fix, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("سند جاري با شماره 1 صادر شد"));
        QCOMPARE(f->H_M_Num, 2);
        QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE M_Num = 1 AND Fiexd")), 1);
        f.reset();
        w->SignedOut();
        w->year(QStringLiteral("DELETE FROM dbo.Sanad2; DELETE FROM dbo.HeadS2"));
    }

    // F8 finds text inside the code, name, description or amount; F7 only a whole value.
    void searching()
    {
        voucher(1, {{"1001000100001", 0, 2500}, {"1001000100001", 1, 2500}});
        w->year(QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'خريد لوازم' WHERE BESTAN > 0"));
        auto f = window();
        const struct {
            const char* text;
            bool whole;
            bool found;
        } cases[] = {{"لوازم", false, true}, {"لوازم", true, false}, {"خريد لوازم", true, true},
                     {"250", false, true}, {"250", true, false}, {"2500", true, true}, {"نيست", false, false}};
        for (const auto& c : cases) {
            f->Rb_FromStart->setChecked(true);
            f->E_Search->setText(QString::fromUtf8(c.text));
            qxtest::DialogScript script;
            script.Answer(mrClose);
            QTest::keyClick(f->E_Search, c.whole ? Qt::Key_F7 : Qt::Key_F8);
            QCOMPARE(script.ShownDialogs().isEmpty(), c.found);
            if (!c.found)
                QCOMPARE(script.LastText(), kMsgNotFoundInVoucher);
            QCOMPARE(f->FindVlaueInRecord, c.found);
        }
        f->E_Search->setText(QStringLiteral("لوازم"));
        QTest::keyClick(f->E_Search, Qt::Key_F8);
        QCOMPARE(f->MsArticles.FieldByName(u"NOTE").AsString(), QStringLiteral("خريد لوازم"));
        QVERIFY(f->Rb_FromHere->isChecked());
    }

    // Printing: nothing to print on an empty voucher; otherwise the template with the loaded
    // voucher and its state. Exporting: refused without the group's switch, else the file.
    void printAndExport()
    {
        voucher(1);
        auto f = window();
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.LastText(), kMsgNothingToPrint);
        w->year(QStringLiteral("SELECT dbo.N_Sanad_Record((SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1), '%1', 0, 100)")
                    .arg(kCash));
        f->RefreshAll();
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        int pages = 0;
        script.Clear();
        script.Do([&](QDialog& d) {
            pages = r.PageCount();
            d.done(mrCancel);
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(pages, 1);
        QCOMPARE(r.Params(QStringLiteral("heads")).ByName(u"NuSanad").Value().toInt(), f->H_A_Num);
        // Printing straight to a printer on a computer where none was ever chosen (a new
        // installation): the preview instead, not a failed print.
        {
            qxtest::Kept<quint8> output(&TCompanyOptions::P_PrinterOutPut);
            qxtest::Kept<bool> dialog(&TCompanyOptions::P_ShowPrintOption);
            SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
            SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
            bool preview = false;
            script.Clear();
            script.Do([&](QDialog& d) {
                preview = d.findChild<report::PreviewWindow*>() != nullptr;
                d.done(mrCancel);
            });
            QTest::keyClick(f->DBGrid1, Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(preview && script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        }

        qxtest::Kept<quint8> groupFlags(GroupWorkFlags);
        GroupWorkFlags = 0;
        script.Clear();
        script.Answer(mrClose);
        f->Export(0);
        QCOMPARE(script.LastText(), kOperationRefusal);
        GroupWorkFlags = GW_CanExporteport;
        QTemporaryDir out;
        QString proposed;
        script.Do([&](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            QVERIFY(fd);
            proposed = fd->selectedFiles().value(0);
            fd->selectFile(out.filePath(QStringLiteral("v.txt")));
            static_cast<QDialog*>(fd)->accept();
        });
        f->Export(3);   // text
        QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("سند شماره 1")));
        QFile file(out.filePath(QStringLiteral("v.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header, the article and the footer's totals.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].contains(kCash));
        QVERIFY(lines[2].split(u';').contains(QStringLiteral("100")));
        f->CheckBox1 = true;
    }

    // Automatic articles: shown as such, filtered with their own totals, not deleted, changed
    // only in description and comment. Stepping: PageUp on the first voucher stays, "+" and
    // "-" in the number box step.
    void automaticArticlesAndStepping()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        voucher(2);
        voucher(3);
        w->year(QStringLiteral(
            "WITH l AS (INSERT INTO dbo.LinkNumber (NuFO) VALUES (12) RETURNING LinkId) "
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Auto_Create, Act_Code) "
            "SELECT h.A_Num, '1001000100001', v.t, v.d, v.b, 'فروش', true, l.LinkId FROM dbo.HeadS h, l, "
            "(VALUES (false, 40, 0), (true, 0, 40)) AS v(t, d, b) WHERE h.M_Num = 1"));
        auto f = window();
        f->LoadVoucher(1);
        const struct {
            TFSanad::TArticleFilter filter;
            QAction* TFSanad::*item;
            int rows;
            const char* total;
        } cases[] = {{TFSanad::TArticleFilter::Automatic, &TFSanad::A_Auto, 2, "40"},
                     {TFSanad::TArticleFilter::Manual, &TFSanad::A_Manual, 2, "100"},
                     {TFSanad::TArticleFilter::All, &TFSanad::A_All, 4, "140"}};
        for (const auto& c : cases) {
            f->SetFilter(c.filter);
            QCOMPARE(f->MsArticles.RecordCount(), c.rows);
            QCOMPARE(f->L_TBed->text(), QString::fromLatin1(c.total));
            QVERIFY((f.get()->*c.item)->isChecked());
        }
        QVERIFY(f->MsArticles.Locate(u"Auto_Create", true));
        QCOMPARE(f->MsArticles.FieldByName(u"SodorKind").AsString(), QStringLiteral("اتوماتيک"));
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QCOMPARE(script.LastText(), kMsgAutoArticle);
        bool amountOpen = true;
        script.Do([&](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            amountOpen = l->OEdit1->isEnabled() || l->ListBox1->isEnabled();
            l->Edit1->setText(QStringLiteral("فروش نقدي"));
            l->Confirm();
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QVERIFY(!amountOpen);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE Auto_Create AND NOTE = 'فروش نقدي'")), 1);
        QCOMPARE(count(QStringLiteral("dbo.Sanad WHERE Auto_Create")), 2);

        QTest::keyClick(f->DBGrid1, Qt::Key_PageUp);
        QCOMPARE(f->H_M_Num, 1);
        QTest::keyClick(f->DBGrid1, Qt::Key_PageDown);
        QCOMPARE(f->H_M_Num, 2);
        QTest::keyClick(f->SEdit1, Qt::Key_Plus);
        QCOMPARE(f->H_M_Num, 3);
        QTest::keyClick(f->SEdit1, Qt::Key_Minus);
        QCOMPARE(f->H_M_Num, 2);
        QVERIFY(script.Unexpected().isEmpty());
        f->CheckBox1 = true;
    }

    // How other screens open the window: registered under its class name (the main window's
    // voucher actions find what they name), the number box loaded by Enter typed into it or
    // by SEdit1KeyDown called by name, and the drill-down routine.
    void openers()
    {
        voucher(1);
        voucher(2);
        RegisterVoucherScreens();
        QVERIFY(IsFormRegistered(QStringLiteral("TFSanad")));
        RegisterLedgerActions();
        for (const QString& p : MainActionStepProblems())
            QVERIFY2(!p.contains(QStringLiteral("TFSanad")), qPrintable(p));
        auto f = window();
        QCOMPARE(f->H_M_Num, 2);
        f->SEdit1->setText(QStringLiteral("1"));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "SEdit1KeyDown", Qt::DirectConnection, Q_ARG(int, Qt::Key_Return)));
        QCOMPARE(f->H_M_Num, 1);
        f->SEdit1->setText(QStringLiteral("2"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f->SEdit1, &enter);
        QCOMPARE(f->H_M_Num, 2);
        QVERIFY(QMetaObject::invokeMethod(f.get(), "Show_Form"));
        // The voucher finder on every voucher, by Ctrl+Space and by the find button: its
        // choice is loaded; given up, the voucher stays.
        {
            qxtest::DialogScript finder;
            QString page;
            const auto choose = [&](int number) {
                return [&, number](QDialog& d) {
                    auto& ff = dynamic_cast<TFFindSanad&>(d);
                    page = ff.PageName();
                    QVERIFY(ff.MTKol.Locate(u"M_Num", number));
                    ff.SelectKol();
                };
            };
            QVERIFY(f->B_Find->isVisible());
            finder.Do(choose(1));
            QTest::keyClick(f->DBGrid1, Qt::Key_Space, Qt::ControlModifier);
            QCOMPARE(page, QStringLiteral("find_kol_sanad"));
            QCOMPARE(f->H_M_Num, 1);
            QCOMPARE(f->SEdit1->text(), QStringLiteral("1"));
            // Placed just under the button where the screen has room, never off its top or left edge.
            bool placed = false;
            finder.Do([&](QDialog& d) {
                const QRect area = f->B_Find->screen()->availableGeometry();
                const int below = f->B_Find->mapToGlobal(QPoint(0, f->B_Find->height())).y();
                const QRect at = d.frameGeometry();
                placed = at.left() >= area.left() && at.top() >= area.top()
                         && (at.top() == below || below + at.height() > area.bottom());
                choose(2)(d);
            });
            f->B_Find->click();
            QVERIFY(placed);
            QCOMPARE(f->H_M_Num, 2);
            finder.Reject();
            f->B_Find->click();
            QCOMPARE(f->H_M_Num, 2);
            QCOMPARE(finder.ShownDialogs().size(), 3);
            QVERIFY(finder.Unexpected().isEmpty());
        }
        // The grid's layout is kept under the form's name and "DBGrid1", and comes back.
        QCOMPARE(f->DBGrid1->LayoutFormName() + u'/' + f->DBGrid1->LayoutGridName(), QStringLiteral("FSanad/DBGrid1"));
        f->DBGrid1->ShowColumn(QStringLiteral("Comment"), false);
        f->SaveGridLayout();
        {
            auto again = window();
            QVERIFY(!again->DBGrid1->IsColumnShown(QStringLiteral("Comment")));
            again->DBGrid1->ResetLayout();
        }

        qxtest::DialogScript script;
        {
            qxtest::Kept<TAccess> access(UserAccess);
            UserAccess.FSanad = TAccessForms::NoAccess;
            script.Answer(mrClose);
            ShowSanad(1);
            QCOMPARE(script.LastText(), kScreenRefusal);
        }
        ShowSanad(1);
        TFSanad* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFSanad*>(top); s && s != f.get() && s->isVisible())
                shown = s;
        QVERIFY(shown);
        QCOMPARE(shown->H_M_Num, 1);
        shown->CheckBox1 = true;
        shown->close();
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The read-only rule: in a year that takes no voucher changes, in "View" (a caller's
    // opening) as well, and in branch mode; browsing and printing stay.
    // Esc closes the window with its frame in the main window's area: no empty child
    // window stays behind.
    void escapeLeavesNoFrame()
    {
        voucher(1);
        QMdiArea area;
        auto* f = new TFSanad;
        f->Show_Form();
        QMdiSubWindow* sub = area.addSubWindow(f);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        f->CheckBox1 = true;
        QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
        QTRY_VERIFY(area.subWindowList().isEmpty());
    }

    // The panel's description takes what is typed into it.
    void descriptionTakesTypedText()
    {
        voucher(1);
        auto f = window();
        f->E_AccCode->setText(kCash);
        QTest::keyClick(f->E_AccCode, Qt::Key_Return);
        f->E_Note->clear();
        // One key a character, as the keyboard sends it: a Persian letter's key is its own
        // code, a capital Latin letter comes with Shift.
        for (QChar ch : QStringLiteral("خرید نقدی SA"))
            QTest::sendKeyEvent(QTest::Click, f->E_Note, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(f->E_Note->text(), QStringLiteral("خرید نقدی SA"));
        f->CheckBox1 = true;
    }

    void readOnlyRule()
    {
        {
            // An empty voucher table in a year that takes no changes stays empty.
            qxtest::Kept<bool> active(w->dm0.ThisYearIsActive);
            w->dm0.ThisYearIsActive = false;
            qxtest::DialogScript script;
            auto f = window();
            QCOMPARE(count(QStringLiteral("dbo.HeadS")), 0);
            QCOMPARE(f->H_A_Num, 0);
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        const auto locked = [](TFSanad& f) {
            return !f.KeyBar->isEnabled() && !f.Pnl_New->isEnabled() && !f.B_ChangeDate->isEnabled()
                   && !f.A_NewSanad->isVisible() && !f.A_Describe->isVisible() && f.ReadOnly();
        };
        {
            qxtest::Kept<bool> active(w->dm0.ThisYearIsActive);
            w->dm0.ThisYearIsActive = false;
            auto f = window();
            QVERIFY(locked(*f));
            TFSanad viewed(nullptr, {.view = true});
            viewed.SEdit1->setText(QStringLiteral("1"));
            viewed.Show_Form();
            QCOMPARE(viewed.H_M_Num, 1);
            QVERIFY(locked(viewed));
            qxtest::DialogScript script;
            QTest::keyClick(viewed.DBGrid1, Qt::Key_F3);
            QTest::keyClick(viewed.DBGrid1, Qt::Key_F2);
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        {
            YearStateFlags = kYearBalancesCarried;
            auto f = window();
            QVERIFY(locked(*f));
            // Finalising and unfinalising hold in a read-only window.
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrClose);
            QTest::mouseClick(f->B_Fix, Qt::LeftButton);
            QCOMPARE(script.LastText(), QStringLiteral("سند جاري با شماره 1 صادر شد"));
            QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE M_Num = 1 AND Fiexd")), 1);
            f->LoadVoucher(1);
            script.Clear();
            script.Answer(mrYes).Answer(mrClose);
            QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
            QCOMPARE(count(QStringLiteral("dbo.HeadS WHERE M_Num = 1 AND Fiexd")), 0);
            QVERIFY(script.Unexpected().isEmpty());
            YearStateFlags = 0;
        }
        {
            // Branch mode: read-only whatever the year; the menu still prints.
            qxtest::Kept<bool> branch(&TInstallation::BranchMode);
            SetInstallationValue(&TInstallation::BranchMode, true);
            auto f = window();
            QVERIFY(locked(*f));
            FDM1->frxReport1.PreviewSettings().modal = true;
            qxtest::DialogScript script;
            script.Do([](QDialog& d) { d.done(mrCancel); });
            f->A_Print->trigger();
            QCOMPARE(script.ShownDialogs().size(), 1);
            QTest::keyClick(f->DBGrid1, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(script.ShownDialogs().size(), 1);
        }
        auto open = window();
        QVERIFY(!locked(*open));
    }
};

QX_TEST_CLASS(TstVoucherWindow)
#include "tst_voucher_window.moc"
