// The cash-box, heading and bank screens as a person drives them: F2 and the dialog, the
// refusals shown with their texts, the opening balance only in the first year, the
// next-year refusal, the grant of the new code to the creator's list and the look-up that
// shows it; the statement with its brought forward, running balance and sides, totals
// over every line under a tick filter, the warning rows, the selected rows' sums, the
// mark-all ticks; the bank dialog's input rules and required fields.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/tests/StatementPrint.h"
#include "treasury/UBank_NE.h"
#include "treasury/UTreasury.h"
#include "treasury/UTreasuryList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <tuple>

class TstTreasuryScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // A key on the form as a person presses it: the form's window active again after a
    // dialog closed and the focus inside the form, where its shortcuts listen.
    static void press(QWidget& f, Qt::Key key)
    {
        QApplication::setActiveWindow(&f);
        if (!f.isAncestorOf(QApplication::focusWidget()))
            f.setFocus();
        if (QWidget* w = f.focusWidget(); !w || !f.isAncestorOf(w))
            f.nextInFocusChain()->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, key);
    }

    // QTest::keyClicks handles Latin keys only; Persian text goes in as key events carrying the text.
    static void typeText(QWidget* w, const QString& text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w, &release);
        }
    }

    static qxtest::DialogScript::Action cashBox(const QString& name, qint64 balance, QString* code = nullptr,
                                                bool* balanceOn = nullptr)
    {
        return [=](QDialog& d) {
            auto& s = dynamic_cast<TFSandogh_NE&>(d);
            if (code)
                *code = s.CODE_SANDOGH->text();
            if (balanceOn)
                *balanceOn = s.BYMOJODY_SANDOGH->isEnabled();
            typeText(s.NAME_SANDOGH, name);
            if (s.BYMOJODY_SANDOGH->isEnabled())
                s.BYMOJODY_SANDOGH->SetValue(Currency::FromRials(balance));
            qxtest::SaveScreenshot(s, QStringLiteral("screen-FSandogh_NE"));
            QTest::mouseClick(s.B_Ok, Qt::LeftButton);
        };
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("treasury_screens"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Hazineh", "F_Daramad", "F_Bank", "FVerify_Sandogh", "FSanad"});
        w->Chart();
        w->dm0.ThisYearIsActive = true;
        w->dm0.ThisYearIsFirst = true;
        YearStateFlags = 0;
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('80100003', 'هزينه هاي اداري'), "
                            "('60100002', 'درآمدهاي متفرقه'), ('20100002', 'سرمايه') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10100001', Acc_Bank_Jary = '10100002', Acc_Bank_InFlow = NULL, "
                            "  Acc_Bank_Hazineh = NULL, Acc_Hazine = '80100003', Acc_Daramad = '60100002'; "
                            "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '20100002', Acc_Tarafe_H_FO = NULL, Acc_Tarafe_H_KH = NULL; "
                            "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code IN ('10100001', '10100002', '10100003', "
                            "'80100002', '80100003', '60100002'); "
                            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
                            "UPDATE dbo.Users SET Vi_Sandogh = '11', Vi_Hazineh = 'ALL', Vi_Daramad = 'ALL', Vi_Bank = 'ALL' "
                            "WHERE User_code = '5001'"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("11"));
        SetSessionValue(&TSession::VisHazineh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisDaramad, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        SetCompanyOption(&TCompanyOptions::VSandoghDef, QStringLiteral("N"));
        SetCompanyOption(&TCompanyOptions::VBankDef, QStringLiteral("Q"));
        FDM1->TSandogh.ParamByName(u"ViSandogh").SetAsString(Session().VisSandogh);
        FDM1->TSandogh.Open();
    }

    // F2 on the cash boxes: the code proposed though the user sees none, the balance in the
    // first year, the success, the new code in the creator's list and the look-up; the
    // name taken again in its comparison form is refused with its text.
    void cashBoxes()
    {
        TFSandogh f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        QString code;
        bool balanceOn = false;
        script.Do(cashBox(QStringLiteral("صندوق مرکزی"), 5000000, &code, &balanceOn)).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(code, QStringLiteral("2000"));
        QVERIFY(balanceOn);
        QCOMPARE(script.LastText(), QStringLiteral("صندوق جديد به درستي ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT S_Code || ':' || S_BYMojody::numeric(19,0) FROM dbo.Sandogh")), QStringLiteral("2000:5000000"));
        QCOMPARE(Session().VisSandogh, QStringLiteral("11,2000"));
        QCOMPARE(qxtest::Column(FDM1->TSandogh, u"S_Code"), QStringList{QStringLiteral("2000")});
        QCOMPARE(qxtest::Column(f.MSList, u"S_Code"), QStringList{QStringLiteral("2000")});
        script.Do(cashBox(QStringLiteral("صندوق مركزي"), 0, &code)).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(code, QStringLiteral("2001"));
        QVERIFY(script.Texts().contains(QStringLiteral("نام صندوق نمي توان تکراري باشد")));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sandogh")), QStringLiteral("1"));
        // A later year: the balance is not typed; the next year made: the dialog refuses.
        w->dm0.ThisYearIsFirst = false;
        script.Do(cashBox(QStringLiteral("صندوق دوم"), 10, nullptr, &balanceOn)).Answer(mrClose);
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        QVERIFY(!balanceOn);
        QCOMPARE(text(QStringLiteral("SELECT S_BYMojody::numeric(19,0) FROM dbo.Sandogh WHERE S_Code = '2001'")), QStringLiteral("0"));
        YearStateFlags = kYearNextCreated;
        script.Do(cashBox(QStringLiteral("صندوق سوم"), 0)).Answer(mrClose);
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        YearStateFlags = 0;
        w->dm0.ThisYearIsFirst = true;
        QCOMPARE(script.LastText(), kMsgNextYearMade);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sandogh")), QStringLiteral("2"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The statement of the cash box: brought forward before the From date, the running
    // balance back to 0 ("-"), totals over every line under the ticked filter, a warning
    // row, selected rows' sums, the mark-all ticks stored.
    void statement()
    {
        exec(QStringLiteral("DELETE FROM dbo.Sanad WHERE Act_Code IN (SELECT LinkId FROM dbo.LinkNumber WHERE DocKind = 'DS')"));
        const QString acc = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        int link = 100;
        for (auto [day, side, amount] : {std::tuple{"2026-03-01", 0, 100}, std::tuple{"2026-04-01", 1, 60}, std::tuple{"2026-04-02", 1, 40},
                                         std::tuple{"2026-04-03", 1, 5}}) {
            exec(QStringLiteral("SELECT dbo._PostArticles(dbo._NewLink('DS', %1), 0, '%2', ARRAY["
                                "ROW('%3', %4, %5, 'x', NULL, 'a')::dbo.PostLine, ROW('20100002', %6, %5, 'x', NULL, 'b')::dbo.PostLine])")
                     .arg(++link).arg(QString::fromLatin1(day), acc).arg(side).arg(amount).arg(1 - side));
        }
        TFSandogh f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MSList.Locate(u"S_Code", QStringLiteral("2001")));
        f.ShowDetailPage();
        f.E_FromDate->SetDate(QStringLiteral("1405/01/12"));   // 2026-04-01
        f.E_ToDate->SetDate(QStringLiteral("1405/02/31"));
        QTest::mouseClick(f.B_Refresh, Qt::LeftButton);
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FSandogh-statement"));
        QCOMPARE(f.BF_Bedeh->text(), QStringLiteral("100"));
        QCOMPARE(f.BF_Tash->text(), QStringLiteral("بد"));
        QCOMPARE(qxtest::Column(f.RepStatement, u"Tash"), (QStringList{QStringLiteral("بد"), QStringLiteral("-"), QStringLiteral("بس")}));
        QCOMPARE(f.L_SumBestan->text(), QStringLiteral("105"));
        QCOMPARE(f.L_Mandeh->text(), QStringLiteral("5"));
        // The last row's credit balance lies against the cash box's debit nature.
        QCOMPARE(f.AccStatus, 0);
        QVERIFY(!AgainstNature(f.RepStatement.ViewValue(0, f.RepStatement.FieldByName(u"Tash").Index()).toString(), f.AccStatus));
        QVERIFY(AgainstNature(f.RepStatement.ViewValue(2, f.RepStatement.FieldByName(u"Tash").Index()).toString(), f.AccStatus));
        // The two first rows selected: their sums.
        {
            QTableView* g = f.G_Statement;
            const int col = g->columnAt(g->viewport()->width() / 2);
            const auto cell = [&](int row) { return g->visualRect(g->model()->index(row, col)).center(); };
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1));
        }
        QCOMPARE(f.L_SelBestan->text(), QStringLiteral("100"));
        // Every line shown ticked by the first mark-all choice, stored; the ticked filter keeps
        // the totals whole.
        f.Rg_MarkAll->SetItemIndex(0);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify AND Acc_Code = '%1'").arg(acc)), QStringLiteral("3"));
        f.Rg_MarkAll->SetItemIndex(1);
        exec(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = true WHERE Acc_Code = '%1' AND BESTAN = 40").arg(acc));
        f.Rg_ViewKind->SetItemIndex(2);
        press(f, Qt::Key_F5);
        QCOMPARE(qxtest::Column(f.RepStatement, u"Mandeh"), QStringList{QStringLiteral("60")});
        QCOMPARE(f.L_SumBestan->text(), QStringLiteral("105"));
        // Ctrl+P: the shipped template prints the lines the statement shows, from the
        // brought forward on.
        f.Rg_ViewKind->SetItemIndex(0);
        press(f, Qt::Key_F5);
        {
            QString unexpected;
            const QString printed = treasurytest::PrintStatement(f, f.G_Statement, QStringLiteral("Rep_Sandogh"),
                                                                 QStringLiteral("statement-Sandogh.pdf"), unexpected);
            QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
            QVERIFY2(printed.contains(rtk::Squeeze(QStringLiteral("صندوق دوم"))), qPrintable(printed));
            QVERIFY2(printed.contains(QStringLiteral("1405/01/13")), qPrintable(printed));
            QVERIFY2(!printed.contains(QStringLiteral("1404/12/10")), qPrintable(printed));
        }
        press(f, Qt::Key_Escape);
        QVERIFY(!f.OnDetailPage());
    }

    // Headings: created with the first code, renamed to a name taken (refused with the
    // error number, the row kept).
    void headings()
    {
        TFHazineh f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FHazineh-list"));
        qxtest::DialogScript script;
        QString code;
        const auto fill = [&code](const QString& name) {
            return [&code, name](QDialog& d) {
                auto& h = dynamic_cast<TFHeading_NE&>(d);
                code = h.CODE_HEADING->text();
                h.NAME_HEADING->setText(name);
                h.Confirm();
            };
        };
        script.Do(fill(QStringLiteral("حمل"))).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(code, QStringLiteral("25000"));
        script.Do(fill(QStringLiteral("پذيرايي"))).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(code, QStringLiteral("25001"));
        QVERIFY(f.MSList.Locate(u"H_Code", QStringLiteral("25000")));
        script.Do(fill(QStringLiteral("پذیرایی"))).Answer(mrClose);
        press(f, Qt::Key_F4);
        QVERIFY2(script.LastText().startsWith(QStringLiteral("نام هزينه نمي توان تکراري باشد\n23505")), qPrintable(script.LastText()));
        QCOMPARE(text(QStringLiteral("SELECT H_Name FROM dbo.Hazineh WHERE H_Code = '25000'")), QStringLiteral("حمل"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The bank dialog: letters ignored in the numbers, '-' only in telephone and fax, the
    // required fields in order, and CreateNewBank sending what the dialog shows.
    void bankDialog()
    {
        {
            TFBank_NE d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClicks(d.E_Jary, QStringLiteral("12a/3-"));
            QTest::keyClicks(d.E_Tel, QStringLiteral("021-x88"));
            QCOMPARE(d.E_Jary->text(), QStringLiteral("12/3"));
            QCOMPARE(d.E_Tel->text(), QStringLiteral("021-88"));
            qxtest::DialogScript script;
            script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
            d.E_Jary->clear();
            d.Confirm();
            d.E_Name->setText(QStringLiteral("ملت"));
            d.Confirm();
            d.E_Shobe->setText(QStringLiteral("مرکزی"));
            d.Confirm();
            QCOMPARE(script.Texts(), (QStringList{QStringLiteral("نام بانک جديد را وارد کنيد؟"), QStringLiteral("نام شعبه اين بانک را وارد کنيد؟"),
                                                  QStringLiteral("شماره حساب اين بانک  را وارد کنيد؟")}));
            QCOMPARE(d.focusWidget(), d.E_Jary);
        }
        qxtest::DialogScript script;
        script.Do([](QDialog& dlg) {
                  auto& d = dynamic_cast<TFBank_NE&>(dlg);
                  d.E_Name->setText(QStringLiteral("ملت"));
                  d.E_Shobe->setText(QStringLiteral("مرکزی"));
                  d.E_Jary->setText(QStringLiteral("123"));
                  d.E_NuIBAN->setText(QStringLiteral("26010"));
                  d.E_NuCard->setText(QStringLiteral("6104"));
                  d.E_Add->setText(QStringLiteral("تهران"));
                  d.Rg_Active->SetItemIndex(0);
                  qxtest::SaveScreenshot(d, QStringLiteral("screen-FBank_NE"));
                  d.Confirm();
              })
            .Answer(mrClose)
            .Answer(mrNo);
        QCOMPARE(CreateNewBank(nullptr), QStringLiteral("1000"));
        QStringList said = script.Texts();
        said.removeAll(QString());
        QCOMPARE(said, (QStringList{QStringLiteral("بانک جديد به درستي ايجاد شد"),
                                                        QStringLiteral("آیا می خواهید به غیر از شما، دسترسی یه این بانک برای سایر کاربران نیز ایجاد شود؟")}));
        QCOMPARE(text(QStringLiteral("SELECT B_NUIBAN || ':' || B_NUCard || ':' || B_Add || ':' || B_Active FROM dbo.Bank")),
                 QStringLiteral("26010:6104:تهران:false"));
        // The same name, branch and account number again: -4 with its text.
        script.Clear();
        script.Do([](QDialog& dlg) {
                  auto& d = dynamic_cast<TFBank_NE&>(dlg);
                  d.E_Name->setText(QStringLiteral("ملت"));
                  d.E_Shobe->setText(QStringLiteral("مرکزی"));
                  d.E_Jary->setText(QStringLiteral("123"));
                  d.Confirm();
              })
            .Answer(mrClose);
        QCOMPARE(CreateNewBank(nullptr), QString());
        QCOMPARE(script.LastText(), QStringLiteral("نام بانک و شعبه و جاري بانک نمي توان تکراري باشد"));
        // Without the right: the operation refusal, no dialog.
        const quint32 kept = UserAccess.Raw(FindAccessEntry(QStringLiteral("F_Bank")));
        UserAccess.SetRaw(FindAccessEntry(QStringLiteral("F_Bank")), 0);
        script.Clear();
        script.Answer(mrClose);
        QCOMPARE(CreateNewBank(nullptr), QString());
        UserAccess.SetRaw(FindAccessEntry(QStringLiteral("F_Bank")), kept);
        QVERIFY(script.LastText().startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
    }
};

QX_TEST_CLASS(TstTreasuryScreens)
#include "tst_treasury_screens.moc"
