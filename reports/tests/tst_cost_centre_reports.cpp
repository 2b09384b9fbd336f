// The cost-centre reports on a fixture of two cost centres sharing a free detail account,
// lines before, in and after a period on both, and a closing voucher: the statement of one
// free detail account in one cost centre through its picker (cancel changes nothing), with
// the closing voucher always counted; the per-account turnovers of the cross-centre list
// and of a centre's chosen accounts against a recomputation from the lines, the comma list
// split on the server; the print with its parameters, the export name and the layout.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "ledger/USearchFreeTafzil.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/accounting/URepFreeTafzil.h"
#include "reports/accounting/UTafzilAllinCenter.h"
#include "parties/UPickPanel.h"
#include "reports/tests/LedgerFixture.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

QString amt(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

} // namespace

class TstCostCentreReports : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QString a1, b1, a2;   // 10001 in 7500, 10001 in 7501, 10002 in 7500

    QString codeOf(const char* centre, const char* free)
    {
        return w->yearValue(QStringLiteral("SELECT Acc_Code FROM dbo.Expense_AccCode WHERE ExC_Code = '%1' AND FT_Code = '%2'")
                                .arg(QLatin1String(centre), QLatin1String(free)))
            .toString()
            .trimmed();
    }

    // The picker's two steps, by keys: the centre, then its free detail account.
    // The box of a check box (at the leading side: the right in a right-to-left window).
    static QPoint tickBox(const QWidget& w) { return QPoint(w.width() - 8, w.height() / 2); }

    // What a print shows: the prepared pages' texts (the preview closed unseen).
    static QString printed(qxtest::DialogScript& script, QWidget& f)
    {
        QStringList texts;
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& p : FDM1->frxReport1.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        return texts.join(u'|');
    }

    static void choose(qxtest::DialogScript& script, const QString& centre, const QString& free)
    {
        script.Do([centre, free](QDialog& d) {
            auto& p = dynamic_cast<TFSearchFreeTafzil&>(d);
            QVERIFY(p.MSCenter.Locate(u"ExC_Code", centre));
            p.G_Center->SyncSelection();
            QTest::keyClick(p.G_Center, Qt::Key_Return);
            QVERIFY(p.MSTafzil.Locate(u"FT_Code", free));
            p.G_Tafzil->SyncSelection();
            QTest::keyClick(p.G_Tafzil, Qt::Key_Return);
        });
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("costcentres"));
        RegisterCostCentreReportScreens();
        RegisterCostCentreListScreens();
        w->year(QStringLiteral("SELECT dbo.New_ExpenseCenter('7500', 'مرکز اداری', NULL);"
                               "SELECT dbo.New_ExpenseCenter('7501', 'کارگاه', NULL);"
                               "SELECT dbo.New_ExpenseCenter('7502', 'انبار', NULL);"
                               "SELECT dbo.New_FreeTafzil('10001', 'پروژه یک');"
                               "SELECT dbo.New_FreeTafzil('10002', 'پروژه دو');"
                               "SELECT dbo.AssignTafzilToExpense('10001', '7500');"
                               "SELECT dbo.AssignTafzilToExpense('10002', '7500');"
                               "SELECT dbo.AssignTafzilToExpense('10001', '7501');"));
        a1 = codeOf("7500", "10001");
        b1 = codeOf("7501", "10001");
        a2 = codeOf("7500", "10002");
        QVERIFY(!a1.isEmpty() && !b1.isEmpty() && !a2.isEmpty());
        // 301 before the period, 302 and 303 in it, 304 the closing voucher, 305 after.
        w->year(QStringLiteral(
                    "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (301, 301, '2026-03-25', false), "
                    "(302, 302, '2026-04-25', false), (303, 303, '2026-05-10', false), (304, 304, '2026-06-10', false), "
                    "(305, 305, '2026-07-05', false);"
                    "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                    "(301, '%1', false, 1000, 0, 'هزینه قبل'), (301, '10010002', true, 0, 1000, 'x'), "
                    "(302, '%1', false, 300, 0, 'خرید مصالح'), (302, '%2', false, 500, 0, 'دستمزد'), "
                    "(302, '10010002', true, 0, 800, 'x'), "
                    "(303, '%1', true, 0, 100, 'برگشت'), (303, '%3', false, 100, 0, 'انتقال'), "
                    "(304, '%1', true, 0, 1200, 'بستن حساب'), (304, '%2', true, 0, 500, 'بستن حساب'), "
                    "(304, '%3', true, 0, 100, 'بستن حساب'), (304, '10010002', false, 1800, 0, 'x'), "
                    "(305, '%1', false, 40, 0, 'بعد'), (305, '10010002', true, 0, 40, 'x');"
                    "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (304, 304, 'CloseAcc');")
                    .arg(a1, b1, a2));
    }

    // The statement of one free detail account in one centre: picker, period, rows with the
    // running balance, totals with the closing voucher counted, the footer's nature; F2
    // cancelled changes nothing; the searches; F3 and Esc.
    void statement()
    {
        qxtest::DialogScript script;
        TFRepFreeTafzil f;
        QVERIFY(f.chkWithCloseSanad->isHidden());
        choose(script, QStringLiteral("7500"), QStringLiteral("10001"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(f.PSearchOption->isVisible());
        QCOMPARE(f.LbCode[4]->text(), a1);
        QCOMPARE(f.LbName[4]->text(), w->yearValue(QStringLiteral("SELECT dbo.AccFullName('%1')").arg(a1)).toString());
        QVERIFY(f.LbName[4]->text().contains(QStringLiteral("مرکز اداری")));
        period(f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
        QCOMPARE(rowsOf(f), (QStringList{"302:بد:1300", "303:بد:1200", "304:-:0"}));
        QCOMPARE(totalsOf(f), amt(1000) + "/0/" + amt(1000) + "/بد|" + amt(300) + u'/' + amt(1300) + "/0/بستانکار");
        QCOMPARE(f.varStringStatus, QStringLiteral("بستانکار"));
        QCOMPARE(f.Grid1->SummaryValue(QStringLiteral("Tash")).toString(), QStringLiteral("بستانکار"));
        QCOMPARE(f.Grid1->ColumnCaption(QStringLiteral("ShDate")), QStringLiteral("تاريخ صدور"));

        // The picker cancelled: nothing changes.
        script.Do([](QDialog& d) { d.reject(); });
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(script.Unexpected(), QStringList());
        QVERIFY(!f.PSearchOption->isVisible());
        QCOMPARE(f.LbCode[4]->text(), a1);
        QCOMPARE(rowsOf(f), (QStringList{"302:بد:1300", "303:بد:1200", "304:-:0"}));

        // The other centre's account of the same free detail account.
        choose(script, QStringLiteral("7501"), QStringLiteral("10001"));
        QTest::mouseDClick(f.LbName[4], Qt::LeftButton);
        QVERIFY(f.PSearchOption->isVisible());
        period(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        QCOMPARE(f.LbCode[4]->text(), b1);
        QCOMPARE(rowsOf(f), (QStringList{"302:بد:500", "304:-:0"}));
        QCOMPARE(f.varStringStatus, QStringLiteral("صفر"));

        // The searches of the period panel, then F3 resets them.
        QTest::keyClick(&f, Qt::Key_F3);
        QVERIFY(f.PSearchOption->isVisible());
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/12/29"));
        f.Edit1->setText(QStringLiteral("دستمزد"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(rowsOf(f), (QStringList{"302:بد:500"}));
        QTest::keyClick(&f, Qt::Key_F3);
        QVERIFY(f.Edit1->text().isEmpty());
        // Bad dates: the frame's messages.
        f.AzEdit->clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgLedgerBadFrom);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.PSearchOption->isVisible());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // Print: the template with its query's parameters and texts; the export name; the
    // layout under the screen's name.
    void printExportLayout()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QStringLiteral("Rep_FreeTafzil.fr3")), qPrintable(r.LastError()));
        QVERIFY2(r.Check().isEmpty(), qPrintable(r.Check().join(u'|')));
        TFRepFreeTafzil f;
        choose(script, QStringLiteral("7500"), QStringLiteral("10001"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(f.PSearchOption->isVisible());
        period(f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
        QStringList texts;
        QString base;
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            base = FDM1->BaseRepFileName;
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(base, QStringLiteral("Rep_FreeTafzil"));
        const QString joined = texts.join(u'|');
        QVERIFY2(joined.contains(QStringLiteral("1405/01/12")) && joined.contains(f.AccountName()) && joined.contains(a1)
                     && joined.contains(QStringLiteral("خرید مصالح")) && joined.contains(QStringLiteral("بستن حساب")),
                 qPrintable(joined + script.Texts().join(u'#')));
        QVERIFY2(!joined.contains(QStringLiteral("هزینه قبل")) && !joined.contains(QStringLiteral("دستمزد")), qPrintable(joined));
        QCOMPARE(r.Variable(QStringLiteral("BED_GHABL")).toString(), f.BedGhabl.ToString());
        QCOMPARE(f.Grid1->ExportName(),
                 QStringLiteral("گزارش تفصيل يگانه  ") + f.AccountName() + QStringLiteral("در يک مرکز هزينه"));
        f.Grid1->SetColumnWidth(QStringLiteral("S_Bedeh"), 157);
        QVERIFY(f.Grid1->SaveLayout());
        QCOMPARE(f.Grid1->LayoutGridName(), QStringLiteral("cxGrid1"));
        QCOMPARE(f.Grid1->LayoutFormName(), QStringLiteral("FRepFreeTafzil"));
        QVERIFY(IsFormRegistered(QStringLiteral("TFRepFreeTafzil")));
    }

    // The turnovers per account: the cross-centre list of one free detail account and the
    // accounts of a comma list, each equal to the sums of its lines over the whole year
    // (every state, the closing vouchers included); the list is split on the server.
    void turnovers()
    {
        auto c = w->UserSession(QStringLiteral("5077"));
        const auto lines = [&](const QString& code) {
            return w->yearValue(QStringLiteral("SELECT sum(BEDEH)::text || '/' || sum(BESTAN)::text FROM dbo.Sanad WHERE Acc_Code = '%1'")
                                    .arg(code))
                .toString();
        };
        const auto money = [](const QVariant& v) { return QString::number(v.toString().toDouble()); };
        {
            const auto rows = c->Execute(QStringLiteral("SELECT * FROM dbo.usp_RepFTafzillInAllCenter($1)"), {QStringLiteral("10001")}).rows;
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows.at(0).at(1).toString(), a1);
            QCOMPARE(rows.at(1).at(1).toString(), b1);
            QVERIFY(rows.at(0).at(0).toString().contains(QStringLiteral("مرکز اداری")));
            QCOMPARE(rows.at(0).at(2).toString(), QStringLiteral("پروژه یک"));
            for (const auto& r : rows) {
                const QStringList l = lines(r.at(1).toString()).split(u'/');
                QCOMPARE(money(r.at(3)) + u'/' + money(r.at(4)), money(l.at(0)) + u'/' + money(l.at(1)));
            }
            QCOMPARE(money(rows.at(0).at(3)) + u'/' + money(rows.at(0).at(4)), QStringLiteral("1340/1300"));
            QVERIFY(c->Execute(QStringLiteral("SELECT * FROM dbo.usp_RepFTafzillInAllCenter($1)"), {QStringLiteral("99999")}).rows.isEmpty());
        }
        {
            // In the list's order, each once; blanks and unknown codes dropped; no text of
            // the list reaches the statement.
            const auto rows = c->Execute(QStringLiteral("SELECT * FROM dbo.usp_RepSelectedFreeTafzil($1)"),
                                         {a2 + QStringLiteral(", ") + a1 + QStringLiteral(",,x');DROP TABLE dbo.Sanad;--,") + a2})
                                  .rows;
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows.at(0).at(0).toString() + u'|' + rows.at(1).at(0).toString(), a2 + u'|' + a1);
            QCOMPARE(money(rows.at(0).at(2)) + u'/' + money(rows.at(0).at(3)), QStringLiteral("100/100"));
            QCOMPARE(money(rows.at(1).at(2)) + u'/' + money(rows.at(1).at(3)), QStringLiteral("1340/1300"));
            QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("پروژه دو"));
            QVERIFY(c->Execute(QStringLiteral("SELECT * FROM dbo.usp_RepSelectedFreeTafzil('')")).rows.isEmpty());
        }
        c.reset();
    }

    // One free detail account in every centre: the panel's search, its empty message, the
    // turnover per centre, the print with the code, the export name, Esc.
    void crossCentre()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        qxtest::DialogScript script;
        TFTafzilAllinCenter f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.Panel->IsOpen());
        QVERIFY(!f.Grid->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        // Nothing printed yet.
        script.Answer(mrOk);
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
        QVERIFY(!f.Panel->IsOpen());
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.LastText(), kMsgLedgerNothingToPrint);
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.Panel->IsOpen());
        f.Edit1->setText(QStringLiteral("زز"));
        QVERIFY(!f.Panel->HasRows());
        script.Answer(mrOk);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClick(f.Panel->Grid, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgNothingToChoose);
        QTest::keyClick(f.Edit1, Qt::Key_Delete);
        f.Edit1->setText(QStringLiteral("يک"));   // the comparison form: ي = ی
        QCOMPARE(f.MsList.RecordCount(), 1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClick(f.Panel->Grid, Qt::Key_Return);
        QVERIFY(!f.Panel->IsOpen());
        QVERIFY(f.Grid->isEnabled());
        QCOMPARE(f.LbCode->text() + u'|' + f.LbName->text(), QStringLiteral("10001|پروژه یک"));
        QCOMPARE(f.Result.RecordCount(), 2);
        QStringList got;
        for (f.Result.First(); !f.Result.Eof(); f.Result.Next())
            got << f.Result.FieldByName(u"Acc_Code").AsString() + u':' + f.Result.FieldByName(u"Bedeh").AsCurrency().ToString() + u'/'
                       + f.Result.FieldByName(u"Bestan").AsCurrency().ToString();
        QCOMPARE(got, (QStringList{a1 + QStringLiteral(":1340.0000/1300.0000"), b1 + QStringLiteral(":500.0000/500.0000")}));
        QVERIFY(f.Grid->SummaryText(QStringLiteral("Bedeh")).contains(QStringLiteral("1,840")));
        const QString joined = printed(script, f);
        QVERIFY2(joined.contains(a1) && joined.contains(b1) && joined.contains(QStringLiteral("کارگاه")), qPrintable(joined));
        QCOMPARE(f.Grid->ExportName(), QStringLiteral("عملکرد تفصيل يگانه پروژه یکدر تمام مراکز هزينه "));
        QCOMPARE(f.Grid->LayoutGridName(), QStringLiteral("cxGrid1"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // One centre with ticked accounts: a centre without any gives its message; nothing
    // ticked empties the grid without a call; the ticked ones and all of them; the print.
    void chosenAccounts()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        qxtest::DialogScript script;
        TFRep_MultiFTafzil f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.Panel->IsOpen());
        QCOMPARE(QApplication::focusWidget(), f.Panel->Grid);
        QVERIFY(f.MsList.Locate(u"ExC_Code", QStringLiteral("7502")));
        f.Panel->Grid->SyncSelection();
        script.Answer(mrOk);
        QTest::keyClick(f.Panel->Grid, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgCentreHasNoTafzil);
        QCOMPARE(f.CheckList->count(), 0);
        QCOMPARE(f.LbName->text(), QStringLiteral("انبار"));
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgCentreHasNoTafzil});

        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.MsList.Locate(u"ExC_Code", QStringLiteral("7500")));
        f.Panel->Grid->SyncSelection();
        QTest::keyClick(f.Panel->Grid, Qt::Key_Return);
        QCOMPARE(f.CheckList->count(), 2);
        QCOMPARE(f.CheckList->item(0)->text() + u'|' + f.CheckList->item(1)->text(), QStringLiteral("پروژه یک|پروژه دو"));
        // Nothing ticked: an empty grid, the server not asked.
        QVERIFY(!f.MsResult.Active());
        QVERIFY(f.TmpSelectedCode.isEmpty());
        // The first ticked by a click on its box.
        const QRect r0 = f.CheckList->visualItemRect(f.CheckList->item(0));
        QTest::mouseClick(f.CheckList->viewport(), Qt::LeftButton, {}, QPoint(r0.right() - 8, r0.center().y()));
        if (f.CheckList->item(0)->checkState() != Qt::Checked)
            QTest::mouseClick(f.CheckList->viewport(), Qt::LeftButton, {}, QPoint(r0.left() + 8, r0.center().y()));
        QCOMPARE(f.CheckList->item(0)->checkState(), Qt::Checked);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.TmpSelectedCode, a1);
        QCOMPARE(f.MsResult.RecordCount(), 1);
        QCOMPARE(f.MsResult.FieldByName(u"Bedeh").AsCurrency().ToString() + u'/' + f.MsResult.FieldByName(u"Bestan").AsCurrency().ToString(),
                 QStringLiteral("1340.0000/1300.0000"));
        QTest::mouseClick(f.CheckAll, Qt::LeftButton, {}, tickBox(*f.CheckAll));
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        QCOMPARE(f.TmpSelectedCode, a1 + u',' + a2);
        QCOMPARE(f.MsResult.RecordCount(), 2);
        const QString joined = printed(script, f);
        QVERIFY2(joined.contains(a1) && joined.contains(a2) && joined.contains(QStringLiteral("مرکز اداری"))
                     && joined.contains(f.LbCode->text()),
                 qPrintable(joined));
        QCOMPARE(f.Grid->ExportName(), QStringLiteral("صورت حساب مرکز هزينه مرکز اداری"));
        QCOMPARE(f.Grid->LayoutGridName(), QStringLiteral("cxGrid2"));
        // Everything unticked: the grid empties again.
        QTest::mouseClick(f.CheckAll, Qt::LeftButton, {}, tickBox(*f.CheckAll));
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY(!f.MsResult.Active());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // The main window's three actions: refused without their rights, each opening its
    // screen once (a second request only to the front).
    void actions()
    {
        qxtest::Kept<bool> one(UserAccess.F_FreeTafzilRep), all(UserAccess.F_AllTafzil), multi(UserAccess.F_MultiTafzil);
        UserAccess.F_FreeTafzilRep = UserAccess.F_AllTafzil = UserAccess.F_MultiTafzil = false;
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        RegisterMainActions(d);
        for (const char* name : {"RepTafzilInCenter", "RepTafzilInAllCenter", "RepSelectedTafzilInCenter"}) {
            script.Clear();
            script.Answer(mrOk);
            d.Execute(QString::fromLatin1(name));
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        }
        QCOMPARE(area.subWindowList().size(), 0);
        UserAccess.F_FreeTafzilRep = UserAccess.F_AllTafzil = UserAccess.F_MultiTafzil = true;
        script.Clear();
        script.Do([](QDialog& dlg) { dlg.reject(); });   // the statement's picker, cancelled
        for (const char* name : {"RepTafzilInCenter", "RepTafzilInAllCenter", "RepSelectedTafzilInCenter"}) {
            d.Execute(QString::fromLatin1(name));
            d.Execute(QString::fromLatin1(name));
        }
        QTRY_VERIFY(script.PendingAnswers() == 0);
        QCOMPARE(area.subWindowList().size(), 3);
        QCOMPARE(area.findChildren<TFRepFreeTafzil*>().size(), 1);
        QCOMPARE(area.findChildren<TFTafzilAllinCenter*>().size(), 1);
        QCOMPARE(area.findChildren<TFRep_MultiFTafzil*>().size(), 1);
        QVERIFY(area.findChildren<TFRepFreeTafzil*>().first()->LbCode[4]->text().isEmpty());
    }
};

QX_TEST_CLASS(TstCostCentreReports)
#include "tst_cost_centre_reports.moc"
