// The second voucher set's window as a person drives it, the dialog script answering:
// opening on an empty table, stepping (the opening voucher skipped), lines through F2,
// Ctrl+F2 and the side panel (an account outside the user's list refused as the line
// dialog refuses it), F4 in place or through the store's delete and insert (both or
// neither), F3, the guards of a final voucher and of a user who may only look,
// finalising, unfinalising with and without the flag, the date change of the managers'
// group, the searches, printing and exporting without the footer, and the openers.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/USanadGrade2.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ledger/ULedgerActions.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCash = QStringLiteral("1001000100001");
const QString kBank = QStringLiteral("1001000200001");
const QString kLimited = QStringLiteral("8002000100001");

} // namespace

class TstSecondWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<int> len1{&TCompanyOptions::LvlLen1}, len2{&TCompanyOptions::LvlLen2}, len3{&TCompanyOptions::LvlLen3}, len4{&TCompanyOptions::LvlLen4};
    qxtest::Kept<QString> vis{&TSession::VisAcc}, reports{&TAppPaths::ReportPath};
    qxtest::Kept<quint8> flags{YearStateFlags};
    qxtest::Kept<bool> admin{IsAdminGroup};
    QTemporaryDir folder;

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    int count(const QString& sql) { return value(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }
    qint64 id(const QString& where) { return value(QStringLiteral("SELECT max(ID) FROM dbo.Sanad2 WHERE ") + where).toLongLong(); }
    // A voucher numbered n (its key its number) with lines (code, side 0/1, amount).
    void voucher(int n, std::initializer_list<std::tuple<const char*, int, int>> lines = {})
    {
        w->year(QStringLiteral("INSERT INTO dbo.HeadS2 (M_Num, User_Date, User_FDate) "
                               "VALUES (%1, localtimestamp(0), dbo.pdate(localtimestamp(0)))").arg(n));
        for (const auto& [code, side, amount] : lines)
            w->year(QStringLiteral("SELECT dbo.N_Sanad_Record2(%1, '%2', %3, %4, NULL, 'سطر آزمون')")
                        .arg(n).arg(QString::fromLatin1(code)).arg(side).arg(amount));
    }
    std::unique_ptr<TFSanadGrade2> window()
    {
        auto f = std::make_unique<TFSanadGrade2>();
        f->Show_Form();
        f->show();
        return f;
    }
    // Fills the line dialog and confirms it (the script's step); it must take the line.
    static qxtest::DialogScript::Action line(const QString& code, int side, Currency amount, const QString& note)
    {
        return [=](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            QVERIFY(l);
            if (!code.isEmpty())
                l->SEdit1->setText(code);
            l->SetSide(side);
            l->OEdit1->SetValue(amount);
            l->Edit1->setText(note);
            qxtest::DialogScript quiet;
            l->Confirm();
            QVERIFY2(quiet.ShownDialogs().isEmpty(), qPrintable(quiet.LastText()));
        };
    }
    // Every second-set voucher is keyed by its number.
    void keysHold() { QCOMPARE(count(QStringLiteral("dbo.HeadS2 WHERE A_Num <> M_Num")), 0); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("vwindow2"));
        w->LoggedIn(QStringLiteral("5000"), {"FSanad2", "DeSodereSanad", "FGM_ChangeArticleType"});
        SetCompanyOption(&TCompanyOptions::LvlLen1, 1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, 4);
        SetCompanyOption(&TCompanyOptions::LvlLen3, 8);
        SetCompanyOption(&TCompanyOptions::LvlLen4, 13);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        YearStateFlags = 0;
        IsAdminGroup = true;
        w->dm0.ThisYearIsActive = true;
        w->dm0.BeginYearDate = QDate::currentDate().addDays(-200).startOfDay();
        w->dm0.EndYearDate = QDate::currentDate().addDays(160).startOfDay();
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, L_Bedeh) VALUES ('8002000100001', 'هزینه محدود', 1000), "
            "  ('1001000200001', 'بانک آزمون', 0), ('8002000100002', 'هزینه دو', 0) ON CONFLICT DO NOTHING"));
        SetAppPath(&TAppPaths::ReportPath, folder.path() + u'/');
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/Repsanad2.fr3"),
                            folder.filePath(QStringLiteral("Repsanad2.fr3"))));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral("DELETE FROM dbo.D_VB; UPDATE dbo.HeadS2 SET Fiexd = false; DELETE FROM dbo.Sanad2; "
                               "DELETE FROM dbo.HeadS2"));
    }

    // On an empty table the window makes the first voucher (its key its number) and shows
    // it; a number that does not exist keeps the voucher; an opener's "View" shows its own
    // voucher, not the last.
    void opening()
    {
        {
            qxtest::DialogScript script;
            auto f = window();
            QCOMPARE(count(QStringLiteral("dbo.HeadS2")), 1);
            QCOMPARE(f->H_M_Num, 1);
            QCOMPARE(f->H_A_Num, 1);
            QVERIFY(f->CheckBox1->isChecked() && !f->CheckBox2->isChecked());
            keysHold();
            f->SEdit1->setText(QStringLiteral("99"));
            script.Answer(mrClose);
            QTest::keyClick(f->SEdit1, Qt::Key_Return);
            QCOMPARE(script.LastText(), kMsgSanadNotFound);
            QCOMPARE(f->H_M_Num, 1);
            QCOMPARE(f->SEdit1->text(), QStringLiteral("1"));
            QVERIFY(script.Unexpected().isEmpty());
        }
        voucher(2);
        TFSanadGrade2 viewed(nullptr, {.view = true});
        QVERIFY(viewed.SEdit1->text().isEmpty());
        viewed.SEdit1->setText(QStringLiteral("1"));
        viewed.Show_Form();
        QCOMPARE(viewed.H_M_Num, 1);
        QCOMPARE(count(QStringLiteral("dbo.HeadS2")), 2);
    }

    // Page Down and Page Up, '+' and '-' in the number box: one step, staying at either end,
    // the opening voucher (-1) never reached; an unlisted number goes to the last; with one
    // voucher nothing moves.
    void stepping()
    {
        w->year(QStringLiteral("INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date) VALUES (-1, -1, localtimestamp(0))"));
        voucher(1);
        qxtest::DialogScript script;
        {
            auto f = window();
            QCOMPARE(f->H_M_Num, 1);
            QTest::keyClick(f->DBGrid1, Qt::Key_PageUp);
            QCOMPARE(f->H_M_Num, 1);   // alone beside the opening voucher: nothing
        }
        voucher(2);
        voucher(3);
        auto f = window();
        QCOMPARE(f->H_M_Num, 3);
        QTest::keyClick(f->DBGrid1, Qt::Key_PageDown);
        QCOMPARE(f->H_M_Num, 3);
        for (int expected : {2, 1, 1}) {
            QTest::keyClick(f->DBGrid1, Qt::Key_PageUp);
            QCOMPARE(f->H_M_Num, expected);
        }
        QTest::keyClick(f->SEdit1, Qt::Key_Plus);
        QCOMPARE(f->H_M_Num, 2);
        QCOMPARE(f->SEdit1->selectedText(), QStringLiteral("2"));
        QTest::keyClick(f->SEdit1, Qt::Key_Minus);
        QCOMPARE(f->H_M_Num, 1);
        f->SEdit1->setText(QStringLiteral("77"));
        QTest::keyClick(f->DBGrid1, Qt::Key_PageUp);
        QCOMPARE(f->H_M_Num, 3);
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // F2 and Ctrl+F2 through the line dialog, each line in Sanad2 through the store and no
    // activity recorded; Ctrl+F2 proposes the current line's account and side with the
    // last amount. A final voucher, a user who may only look: F2 and Ctrl+F2 do nothing.
    void newAndRepeatedLines()
    {
        voucher(1);
        auto f = window();
        const int activity = count(QStringLiteral("dbo.UsersActivity"));
        qxtest::DialogScript script;
        script.Do(line(kCash, 0, Currency(700), QStringLiteral("اول")));
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("SELECT Num || '/' || Acc_Code || '/' || BEDEH FROM dbo.Sanad2")).toString(),
                 QStringLiteral("1/") + kCash + QStringLiteral("/700.0000"));
        QCOMPARE(f->Last_Note, QStringLiteral("اول"));
        QCOMPARE(f->L_TBed->text(), QStringLiteral("700"));
        QCOMPARE(f->DBGrid1->SummaryText(QStringLiteral("BEDEH")), QStringLiteral("700 ريال"));
        QVERIFY(!f->CheckBox1->isChecked());
        QCOMPARE(f->MsArticles.FieldByName(u"ID").AsLargeInt(), id(QStringLiteral("true")));
        QString proposed;
        script.Do([&](QDialog& d) {
            auto* l = qobject_cast<TFNVoucher*>(&d);
            QVERIFY(l && !l->SEdit1->isEnabled());
            proposed = l->Code() + u'/' + QString::number(l->Side()) + u'/' + l->Amount().ToPlainString() + u'/' + l->Note();
            line({}, 1, Currency(700), QStringLiteral("دوم"))(d);
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(proposed, kCash + QStringLiteral("/0/700/اول"));
        QCOMPARE(count(QStringLiteral("dbo.Sanad2 WHERE BESTAN = 700")), 1);
        QVERIFY(f->CheckBox1->isChecked());
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity")), activity);
        QVERIFY(script.Unexpected().isEmpty());

        // Silent guards: finalised meanwhile (the header is read again), or view only.
        w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = true"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QTest::keyClick(f->DBGrid1, Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(f->Fixed && f->CheckBox2->isChecked());
        w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false"));
        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess.FSanad2 = TAccessForms::ReadOnly;
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        f->K_Repeat->click();
        QVERIFY(script.ShownDialogs().size() == 2);
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 2);
    }

    // F3 and F4 tell why they refuse: a final voucher first, then a user who may only look;
    // on a voucher without lines they do nothing.
    void editGuards()
    {
        voucher(1);
        voucher(2, {{"1001000100001", 0, 100}});
        auto f = window();
        qxtest::DialogScript script;
        f->LoadVoucher(1);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QTest::keyClick(f->DBGrid1, Qt::Key_F4);
        QVERIFY(script.ShownDialogs().isEmpty());
        f->LoadVoucher(2);
        qxtest::Kept<TAccess> access(UserAccess);
        const struct {
            bool final;
            TAccessForms right;
            QString message;
        } cases[] = {{true, TAccessForms::ReadOnly, kMsgFixedNoEdit},
                     {true, TAccessForms::FullAccess, kMsgFixedNoEdit},
                     {false, TAccessForms::ReadOnly, kMsgNoEditForYou}};
        for (const auto& c : cases) {
            w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = %1").arg(c.final ? "true" : "false"));
            UserAccess.FSanad2 = c.right;
            for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4}) {
                script.Clear();
                script.Answer(mrClose);
                QTest::keyClick(f->DBGrid1, key);
                QCOMPARE(script.Texts(), QStringList{c.message});
            }
        }
        w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false"));
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 1);
    }

    // F4: the amount alone keeps the line's ID; another side or account gives it a new one
    // through D_Sanad_Record2 and N_Sanad_Record2 in one transaction, so that a delete the
    // store refuses (a protected line) or an insert that fails after it keeps the line.
    void changingALine()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"8002000100002", 1, 100}});
        auto f = window();
        f->SetOrder(TFSanadGrade2::TArticleOrder::Entry);
        const qint64 first = value(QStringLiteral("SELECT min(ID) FROM dbo.Sanad2")).toLongLong();
        // Changes the line in the dialog; the messages shown after it.
        const auto edit = [&](qint64 line, const std::function<void(TFNVoucher&)>& change) -> QString {
            if (!f->MsArticles.Locate(u"ID", line))
                return QStringLiteral("no line %1").arg(line);
            qxtest::DialogScript script;
            script.Do([&](QDialog& d) {
                if (auto* l = qobject_cast<TFNVoucher*>(&d)) {
                    change(*l);
                    l->Confirm();
                }
            }).Answer(mrClose);
            QTest::keyClick(f->DBGrid1, Qt::Key_F4);
            return script.Texts().mid(1).join(u'|');
        };
        QCOMPARE(edit(first, [](TFNVoucher& l) {
                     l.OEdit1->SetValue(Currency(150));
                     l.Edit1->setText(QStringLiteral("تغيير مبلغ"));
                 }),
                 QString());
        QCOMPARE(value(QStringLiteral("SELECT BEDEH || '/' || NOTE FROM dbo.Sanad2 WHERE ID = %1").arg(first)).toString(),
                 QStringLiteral("150.0000/تغيير مبلغ"));
        QCOMPARE(value(QStringLiteral("SELECT T_BEDEH::text FROM dbo.HeadS2")).toString(), QStringLiteral("150.0000"));
        QCOMPARE(f->MsArticles.FieldByName(u"ID").AsLargeInt(), first);
        // Another side: a new ID, the old one gone.
        QCOMPARE(edit(first, [](TFNVoucher& l) { l.SetSide(1); }), QString());
        QCOMPARE(count(QStringLiteral("dbo.Sanad2 WHERE ID = %1").arg(first)), 0);
        const qint64 second = id(QStringLiteral("BESTAN = 150 AND Acc_Code = '%1'").arg(kCash));
        QVERIFY(second > first);
        QCOMPARE(f->MsArticles.FieldByName(u"ID").AsLargeInt(), second);
        // Another account: a new ID again.
        QCOMPARE(edit(second, [](TFNVoucher& l) { l.SEdit1->setText(QStringLiteral("1001000200001")); }), QString());
        const qint64 third = id(QStringLiteral("Acc_Code = '1001000200001'"));
        QVERIFY(third > second);
        QCOMPARE(count(QStringLiteral("dbo.Sanad2 WHERE ID = %1").arg(second)), 0);
        // The insert fails after the delete: both undone, the line as it was.
        w->year(QStringLiteral(
            "CREATE FUNCTION dbo.tst_refuse_line() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.NOTE = 'نشود' THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$; "
            "CREATE TRIGGER tst_refuse_line BEFORE INSERT ON dbo.Sanad2 FOR EACH ROW EXECUTE FUNCTION dbo.tst_refuse_line()"));
        const QString failed = edit(third, [](TFNVoucher& l) {
            l.SetSide(0);
            l.Edit1->setText(QStringLiteral("نشود"));
        });
        w->year(QStringLiteral("DROP TRIGGER tst_refuse_line ON dbo.Sanad2; DROP FUNCTION dbo.tst_refuse_line()"));
        QVERIFY2(failed.startsWith(kMsgInsertFailed) && failed.contains(QStringLiteral("refused by the test")), qPrintable(failed));
        QCOMPARE(value(QStringLiteral("SELECT Type::text || '/' || NOTE FROM dbo.Sanad2 WHERE ID = %1").arg(third)).toString(),
                 QStringLiteral("true/تغيير مبلغ"));
        // A delete the store refuses (a protected line): its message, the line kept, none added.
        w->year(QStringLiteral("UPDATE dbo.Sanad2 SET Edit_FLag = true WHERE ID = %1").arg(third));
        QCOMPARE(edit(third, [](TFNVoucher& l) { l.SetSide(0); }),
                 QStringLiteral("رکورد مورد نظر توسط سيستم ايجاد شده و قابل حذف نمي باشد"));
        QCOMPARE(count(QStringLiteral("dbo.Sanad2 WHERE ID = %1 AND Type").arg(third)), 1);
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 2);
        QCOMPARE(value(QStringLiteral("SELECT T_BEDEH || '/' || T_BESTAN FROM dbo.HeadS2")).toString(),
                 QStringLiteral("0.0000/250.0000"));
    }

    // F3 asks, then deletes through D_Sanad_Record2; its refusals are shown.
    void deletingALine()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        w->year(QStringLiteral("UPDATE dbo.Sanad2 SET Edit_FLag = true WHERE ID = (SELECT min(ID) FROM dbo.Sanad2)"));
        auto f = window();
        f->SetOrder(TFSanadGrade2::TArticleOrder::Entry);
        qxtest::DialogScript script;
        f->MsArticles.First();
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kAskDeleteArticle, QStringLiteral("رکورد مورد نظر توسط سيستم ايجاد شده و قابل حذف نمي باشد")}));
        f->MsArticles.Last();
        script.Clear();
        script.Answer(mrNo);
        f->K_Delete->click();
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 2);
        script.Answer(mrYes);
        f->K_Delete->click();
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 1);
        QCOMPARE(f->L_TBes->text(), QStringLiteral("0"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The side panel's line: its refusals in order (an account outside the user's list as a
    // heading is, the line dialog's checks and the limit read now), a saved line with its
    // notice and the panel cleared, the Enter chain, and the guards.
    void panelEntry()
    {
        voucher(1);
        auto f = window();
        f->Pc_Side->setCurrentWidget(f->Tb_New);
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '1001000100001,8002000100001' WHERE User_code = '5000'"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("5000"));
        w->year(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 900 WHERE Acc_Code = '8002000100001'"));
        const struct {
            const char* name;
            QString code;
            QString accName;
            int side;
            const char* amount;
            const char* note;
            QString message;
        } cases[] = {
            {"outside the list", kBank, QStringLiteral("بانک آزمون"), 0, "5", "شرح", kMsgLastLevelOnly},
            {"heading", QStringLiteral("1001"), QStringLiteral("نام"), 0, "5", "شرح", kMsgLastLevelOnly},
            {"no code", QString(), QString(), 0, "5", "شرح", kMsgCodeRequired},
            {"no name", kCash, QString(), 0, "5", "شرح", kMsgCodeWrong},
            {"no amount", kCash, QStringLiteral("صندوق"), 0, "0", "شرح", kMsgAmountRequired},
            {"negative", kCash, QStringLiteral("صندوق"), 0, "-5", "شرح", kMsgNegativeAmount},
            {"no note", kCash, QStringLiteral("صندوق"), 0, "5", "", kMsgNoteRequired},
            {"no side", kCash, QStringLiteral("صندوق"), -1, "5", "شرح", kMsgChooseSide},
            {"past the limit", kLimited, QStringLiteral("هزینه محدود"), 0, "101", "شرح", kMsgDebitLimit},
        };
        for (const auto& c : cases) {
            f->E_AccCode->setText(c.code);
            f->L_AccName->setText(c.accName);
            f->Lb_Side->setCurrentRow(c.side);
            f->E_Price->setText(QString::fromLatin1(c.amount));
            f->E_Note->setText(QString::fromUtf8(c.note));
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrClose);
            f->B_Save->click();
            QVERIFY2(script.Texts() == (QStringList{kAskSaveArticle, c.message}), c.name);
        }
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 0);
        // No answers No: nothing asked further.
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            f->B_Save->click();
            QCOMPARE(script.Texts().size(), 1);
        }
        // Typed code, Enter to the side list (debit), the description, the amount, Enter saves.
        f->ClearPanel();
        f->E_AccCode->setText(kLimited);
        QTest::keyClick(f->E_AccCode, Qt::Key_Return);
        QCOMPARE(f->L_AccName->text(), QStringLiteral("هزینه محدود"));
        QCOMPARE(f->Lb_Side->currentRow(), 0);
        QTest::keyClick(f->Lb_Side, Qt::Key_Return);
        f->E_Note->setText(QStringLiteral("هزینه اداري"));
        QTest::keyClick(f->E_Note, Qt::Key_Return);
        f->E_Price->setText(QStringLiteral("100"));
        qxtest::DialogScript script;
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->E_Price, Qt::Key_Return);
        QCOMPARE(script.Texts(), (QStringList{kAskSaveArticle, kMsgArticleSaved}));
        QCOMPARE(value(QStringLiteral("SELECT Acc_Code || '/' || BEDEH || '/' || NOTE || '/' || (Comment IS NULL) FROM dbo.Sanad2"))
                     .toString(),
                 kLimited + QStringLiteral("/100.0000/هزینه اداري/true"));
        QVERIFY(f->E_AccCode->text().isEmpty() && f->L_AccName->text().isEmpty() && f->E_Note->text().isEmpty());
        QCOMPARE(f->E_Price->Value(), Currency());
        QCOMPARE(f->Last_price, Currency(100));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        w->year(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 0 WHERE Acc_Code = '8002000100001'"));
        // The guards after the question: a final voucher, then a user who may only look.
        qxtest::Kept<TAccess> access(UserAccess);
        const struct {
            bool final;
            TAccessForms right;
            QString message;
        } guards[] = {{true, TAccessForms::FullAccess, kMsgFixedNoEdit}, {false, TAccessForms::ReadOnly, kMsgNoEditForYou}};
        for (const auto& g : guards) {
            w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = %1").arg(g.final ? "true" : "false"));
            UserAccess.FSanad2 = g.right;
            f->E_AccCode->setText(kCash);
            f->L_AccName->setText(QStringLiteral("صندوق"));
            f->E_Price->setText(QStringLiteral("5"));
            f->E_Note->setText(QStringLiteral("شرح"));
            script.Clear();
            script.Answer(mrYes).Answer(mrClose);
            f->SaveFromPanel();
            QCOMPARE(script.Texts(), (QStringList{kAskSaveArticle, g.message}));
        }
        w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false"));
        QCOMPARE(count(QStringLiteral("dbo.Sanad2")), 1);
    }

    // Ctrl+S: an unbalanced or an empty voucher refused; the last voucher final makes a new
    // open one (keyed by its number) and shows it; an older one moves to the last.
    void finalising()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        voucher(2, {{"1001000100001", 0, 100}});
        auto f = window();
        QCOMPARE(f->H_M_Num, 2);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgNotBalanced});
        w->year(QStringLiteral("SELECT dbo.N_Sanad_Record2(2, '%1', 1, 100)").arg(kCash));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        f->B_Fix->click();
        QCOMPARE(script.Texts(), (QStringList{kAskFinalise, QStringLiteral("سند جاري با شماره 2 صادر شد")}));
        QCOMPARE(count(QStringLiteral("dbo.HeadS2 WHERE M_Num = 2 AND Fiexd")), 1);
        QCOMPARE(f->H_M_Num, 3);
        QCOMPARE(f->H_A_Num, 3);
        QVERIFY(!f->Fixed && f->MsArticles.IsEmpty());
        keysHold();
        // The new voucher is empty (and balanced): refused after the question.
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        f->Finalise();
        QCOMPARE(script.Texts(), (QStringList{kAskFinalise, kMsgEmptyVoucher}));
        // An older voucher: final, and the window on the last one, which is open.
        f->LoadVoucher(1);
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        f->Finalise();
        QCOMPARE(f->H_M_Num, 3);
        QCOMPARE(count(QStringLiteral("dbo.HeadS2")), 3);
        QCOMPARE(count(QStringLiteral("dbo.HeadS2 WHERE Fiexd")), 2);
        // Already final.
        f->LoadVoucher(1);
        QVERIFY(f->CheckBox2->isChecked() && !f->B_Fix->isEnabled() && !f->B_ChangeDate->isEnabled());
        script.Clear();
        script.Answer(mrClose);
        f->Finalise();
        QCOMPARE(script.Texts(), QStringList{kMsgAlreadyFixed});
        QVERIFY(script.Unexpected().isEmpty());
        keysHold();
    }

    // Shift+S on a final voucher: without the flag refused; with it, two questions (three
    // with reconciled lines, which the store then refuses) and the voucher open again.
    void unfinalising()
    {
        voucher(1, {{"1001000100001", 0, 100}, {"1001000100001", 1, 100}});
        voucher(2);
        w->year(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = true WHERE M_Num = 1"));
        auto f = window();
        f->LoadVoucher(1);
        QVERIFY(f->Fixed);
        qxtest::DialogScript script;
        {
            qxtest::Kept<TAccess> access(UserAccess);
            UserAccess.DeSodereSanad = false;
            script.Answer(mrClose);
            QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgNoUnfinaliseRight});
            QVERIFY(f->Fixed);
        }
        // Reconciled lines: asked, then the store's refusal; still final.
        w->year(QStringLiteral("INSERT INTO dbo.D_VB (Nu_Sanad2, Sanad2_RowID, Verified) "
                               "SELECT s.Num, s.ID, true FROM dbo.Sanad2 s WHERE s.Num = 1 LIMIT 1"));
        script.Clear();
        script.Answer(mrYes).Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
        QCOMPARE(script.Texts().value(0), kAskUnfinaliseReconciled);
        QCOMPARE(script.Texts().value(1), kAskUnfinalise);
        QVERIFY(script.Texts().value(2).startsWith(QStringLiteral("سندي را که شما خواهان غير قطعي کردن آن هستيد")));
        QCOMPARE(count(QStringLiteral("dbo.HeadS2 WHERE M_Num = 1 AND Fiexd")), 1);
        w->year(QStringLiteral("DELETE FROM dbo.D_VB"));
        // No to the question: nothing.
        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
        QVERIFY(f->Fixed);
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
        QCOMPARE(script.Texts(), (QStringList{kAskUnfinalise, QStringLiteral("اين سند براي ويرايش مجدد آماده ميباشد\rفراموش "
                                                                             "نکنيد که سند را دوباره به حالت قطعي در آوريد")}));
        QVERIFY(!f->Fixed && !f->CheckBox2->isChecked() && f->B_Fix->isEnabled());
        QCOMPARE(count(QStringLiteral("dbo.HeadS2 WHERE Fiexd")), 0);
        // On an open voucher Shift+S does nothing.
        script.Clear();
        QTest::keyClick(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier);
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // The date change: the managers' group only, written to the loaded voucher; a date
    // outside the year refused.
    void changingTheDate()
    {
        voucher(1);
        voucher(2);
        auto f = window();
        f->LoadVoucher(1);
        f->SEdit1->setText(QStringLiteral("2"));   // typed, not loaded
        const QString today = DateToFarsiStr(QDate::currentDate());
        const QString earlier = DateToFarsiStr(QDate::currentDate().addDays(-3));
        qxtest::DialogScript script;
        {
            qxtest::Kept<bool> managers(IsAdminGroup);
            IsAdminGroup = false;
            script.Answer(mrClose);
            f->B_ChangeDate->click();
            QCOMPARE(script.Texts(), QStringList{kMsgManagersDateOnly});
        }
        script.Clear();
        script.Input(earlier);
        f->B_ChangeDate->click();
        QCOMPARE(value(QStringLiteral("SELECT User_FDate FROM dbo.HeadS2 WHERE M_Num = 1")).toString(), earlier);
        QCOMPARE(value(QStringLiteral("SELECT User_FDate FROM dbo.HeadS2 WHERE M_Num = 2")).toString(), today);
        QCOMPARE(value(QStringLiteral("SELECT User_Date::date = current_date - 3 FROM dbo.HeadS2 WHERE M_Num = 1")).toBool(), true);
        QCOMPARE(f->E_Date->text(), earlier);
        script.Clear();
        script.Input(DateToFarsiStr(QDate::currentDate().addDays(-300))).Answer(mrClose);
        f->ChangeDate();
        QVERIFY(script.Texts().contains(kMsgBeforeYear));
        QCOMPARE(value(QStringLiteral("SELECT User_FDate FROM dbo.HeadS2 WHERE M_Num = 1")).toString(), earlier);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // F8 finds text inside a value, F7 only a whole value; the order menu.
    void searchingAndOrder()
    {
        voucher(1, {{"1001000100001", 1, 2500}, {"1001000100001", 0, 2500}});
        w->year(QStringLiteral("UPDATE dbo.Sanad2 SET NOTE = 'خريد لوازم' WHERE BESTAN > 0"));
        auto f = window();
        // By nature the debit comes first, by entry the credit entered first.
        QCOMPARE(f->MsArticles.FieldByName(u"BEDEH").AsCurrency(), Currency(2500));
        f->A_ByEntry->trigger();
        QCOMPARE(f->MsArticles.RecNo(), 2);
        f->MsArticles.First();
        QCOMPARE(f->MsArticles.FieldByName(u"BESTAN").AsCurrency(), Currency(2500));
        f->A_ByNature->trigger();
        const struct {
            const char* text;
            bool whole;
            bool found;
        } cases[] = {{"لوازم", false, true}, {"لوازم", true, false}, {"خريد لوازم", true, true},
                     {"250", false, true}, {"250", true, false}, {"2500", true, true}};
        for (const auto& c : cases) {
            f->Rb_FromStart->setChecked(true);
            f->E_Search->setText(QString::fromUtf8(c.text));
            qxtest::DialogScript script;
            script.Answer(mrClose);
            QTest::keyClick(f->E_Search, c.whole ? Qt::Key_F7 : Qt::Key_F8);
            QCOMPARE(script.ShownDialogs().isEmpty(), c.found);
            if (!c.found)
                QCOMPARE(script.LastText(), kMsgNotFoundInVoucher);
        }
        f->E_Search->setText(QStringLiteral("لوازم"));
        QTest::keyClick(f->E_Search, Qt::Key_Return);
        QCOMPARE(f->MsArticles.FieldByName(u"NOTE").AsString(), QStringLiteral("خريد لوازم"));
        QVERIFY(f->Rb_FromHere->isChecked());
    }

    // Printing with the group "Repsanad2" on the voucher's number; exporting refused without
    // the group's switch, else the lines without the footer.
    void printAndExport()
    {
        voucher(1);
        auto f = window();
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(f->DBGrid1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.LastText(), kMsgNothingToPrint);
        w->year(QStringLiteral("SELECT dbo.N_Sanad_Record2(1, '%1', 0, 100, NULL, 'چاپي')").arg(kCash));
        f->RefreshAll();
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        int pages = 0;
        QString state;
        script.Clear();
        script.Do([&](QDialog& d) {
            pages = r.PageCount();
            d.done(mrCancel);
        });
        f->A_Print->trigger();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(pages, 1);
        QCOMPARE(r.Params(QStringLiteral("heads")).ByName(u"NuSanad").Value().toInt(), 1);

        qxtest::Kept<quint8> groupFlags(GroupWorkFlags);
        GroupWorkFlags = 0;
        script.Clear();
        script.Answer(mrClose);
        f->A_Text->trigger();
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
        f->A_Text->trigger();
        QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("سند شماره 1")));
        QFile file(out.filePath(QStringLiteral("v.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header and the line; no footer of totals.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].contains(kCash));
    }

    // Registered under its class name (the main window's EditSanad2 finds it), the grid's
    // layout under "Grid1", the drill-down routine, and the read-only rule.
    void openersAndReadOnly()
    {
        voucher(1);
        voucher(2);
        RegisterSecondVoucherScreens();
        QVERIFY(IsFormRegistered(QStringLiteral("TFSanadGrade2")));
        RegisterLedgerActions();
        for (const QString& p : MainActionStepProblems())
            QVERIFY2(!p.contains(QStringLiteral("TFSanadGrade2")), qPrintable(p));
        auto f = window();
        QCOMPARE(f->DBGrid1->LayoutFormName() + u'/' + f->DBGrid1->LayoutGridName(), QStringLiteral("FSanadGrade2/Grid1"));
        f->DBGrid1->ShowColumn(QStringLiteral("NOTE"), false);
        f->SaveGridLayout();
        {
            auto again = window();
            QVERIFY(!again->DBGrid1->IsColumnShown(QStringLiteral("NOTE")));
            again->DBGrid1->ResetLayout();
        }
        f->SEdit1->setText(QStringLiteral("1"));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "SEdit1KeyDown", Qt::DirectConnection, Q_ARG(int, Qt::Key_Return)));
        QCOMPARE(f->H_M_Num, 1);
        f.reset();

        qxtest::DialogScript script;
        {
            qxtest::Kept<TAccess> access(UserAccess);
            UserAccess.FSanad2 = TAccessForms::NoAccess;
            script.Answer(mrClose);
            ShowSanad2(1);
            QCOMPARE(script.LastText(), kScreenRefusal);
        }
        ShowSanad2(1);
        TFSanadGrade2* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFSanadGrade2*>(top); s && s->isVisible())
                shown = s;
        QVERIFY(shown);
        QCOMPARE(shown->H_M_Num, 1);
        shown->close();
        QVERIFY(script.Unexpected().isEmpty());

        // A year that takes no voucher changes: browsing only, no first voucher made.
        init();
        qxtest::Kept<bool> active(w->dm0.ThisYearIsActive);
        w->dm0.ThisYearIsActive = false;
        auto locked = window();
        QCOMPARE(count(QStringLiteral("dbo.HeadS2")), 0);
        QVERIFY(locked->ReadOnly() && !locked->K_New->isEnabled() && !locked->Tb_New->isEnabled()
                && !locked->B_Fix->isEnabled() && locked->K_Print->isEnabled());
        QTest::keyClick(locked->DBGrid1, Qt::Key_F2);
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstSecondWindow)
#include "tst_second_window.moc"
