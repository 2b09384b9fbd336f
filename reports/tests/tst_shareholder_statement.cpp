// The shareholder statement of a shareholder with lines before, on and after the start day,
// a closing voucher and a line after the period, on its two party-heading accounts and on its
// capital account: the brought-forward (the first day's line not in it), the rows and the
// running balance ending on the closing totals, the closing voucher left out of both, a
// shareholder without lines; the chooser and its messages; the drill-down with the
// shareholder's rule and the cheque column's message. The personnel list's three choices
// against the balances of the accounts' lines, the footer and nature switching, the
// selected rows' sum, the drill-down refused without its right and inert until the payroll
// screens register the personnel statement.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UFast.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "ledger/UArticleSource.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/accounting/URepBillList_Personel.h"
#include "reports/accounting/URepSoratHesabSahamdar.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The rows as "voucher:debit:credit:nature:balance".
QStringList statementRows(const TFAccountReport& f)
{
    QStringList out;
    const db::MemTable& r = f.Result;
    const int m = r.FieldByName(u"M_Num").Index(), d = r.FieldByName(u"Bedeh").Index(),
              c = r.FieldByName(u"Bestan").Index(), t = r.FieldByName(u"Tashkis").Index(),
              b = r.FieldByName(u"Mandeh").Index();
    // Amounts pass through Currency and then QString::number, which drops trailing zeros: a credit
    // of 100.0000 reads "100". The expected rows can then be written as plain numbers, without the
    // grouping used in the edit boxes.
    auto n = [&](int i, int col) { return QString::number(db::ValueConv::AsCurrency(r.ViewValue(i, col)).ToDouble()); };
    for (int i = 0; i < r.ViewRowCount(); ++i)
        out << r.ViewValue(i, m).toString() + u':' + n(i, d) + u':' + n(i, c) + u':' + r.ViewValue(i, t).toString() + u':'
                   + n(i, b);
    return out;
}

// Builds the expected text of an amount box with the program's own formatter, so the comparisons
// rest on the amounts and not on a separator written into the test.
QString grouped(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

// The personnel statement until the payroll screens register theirs: records the steps.
class PersonnelStatementStandIn : public QWidget, public TStepTaker {
public:
    // Static, because the window is created inside the form factory and the test reads the steps
    // by class name. The list is not emptied between instances, so a second opening would add to
    // it.
    static inline QStringList taken;
    explicit PersonnelStatementStandIn(QWidget* owner) : QWidget(owner)
    {
        // The object name and the four label names matter: the labels are found by name, and
        // labels() expects all four to exist.
        setObjectName(QStringLiteral("FRepSoratHesabPersonnel"));
        for (const char* n : {"Label2", "Label4", "AzLb", "TaLb"})
            (new QLabel(this))->setObjectName(QString::fromLatin1(n));
    }
    void TakeStep(const TScreenStep& step) override
    {
        // A plain call is recorded by its target, a call with arguments as target and first
        // argument, such as "CreateRepHesabPersonnel(P2)". Other kinds of step, such as setting a
        // field, leave no entry; what they did to the labels is seen through labels().
        if (step.kind == TScreenStep::Call)
            taken << step.target;
        else if (step.kind == TScreenStep::CallWith)
            taken << step.target + u'(' + step.Value().toList().value(0).toString() + u')';
    }
    QString labels() const
    {
        QStringList out;
        for (const char* n : {"Label2", "Label4", "AzLb", "TaLb"})
            out << findChild<QLabel*>(QString::fromLatin1(n))->text();
        return out.join(u'|');
    }
};

} // namespace

// The tests share one seeded year, which they read but do not write to directly. The shareholder's
// lines and the personnel's lie on different accounts, so the amounts of one report cannot disturb
// those of the other.
class TstShareholderStatement : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Picks a shareholder as a user would, with Return in the chooser's grid. The chooser must
    // already be open; afterwards it is closed and the search options are open, which is the state
    // accept() starts from. A failing QVERIFY leaves this helper only, and the calling test goes
    // on with its failure recorded.
    void choose(TFRepSoratHesabSahamdar& f, const QString& code)
    {
        QVERIFY(f.P_Sahamdar->isVisible());
        QVERIFY(f.TSahamdar.Locate(u"Sh_Code", code));
        // Locate() moves the data set; the grid is brought to the same row before Return is sent
        // to it, so that the key acts on the wanted shareholder.
        f.cxGrid2->SyncSelection();
        QTest::keyClick(f.cxGrid2, Qt::Key_Return);
        QVERIFY(!f.P_Sahamdar->isVisible());
        QVERIFY(f.PSearchOption->isVisible());
    }

    // Fills in the period and confirms it. The search options must be open, either from choose()
    // or by a double click on AzLb. The mode is the index in RadioGroup1; 0 applies no restriction
    // to final vouchers, 2 leaves only those.
    void accept(TFRepSoratHesabSahamdar& f, const QString& from, const QString& to, int mode = 0)
    {
        f.AzEdit->SetDate(from);
        f.TaEdit->SetDate(to);
        f.RadioGroup1->SetItemIndex(mode);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QVERIFY(!f.PSearchOption->isVisible());
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("sahamdar"));
        // The rights cover both reports and viewing the purchase invoice that drillDown() opens.
        // The personnel statement's right is left out, because personnelList() first expects a
        // refusal and then grants it.
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_S", "Rep_BillPersonel", "F_KH_Access.FA_View"});
        RegisterShareholderStatement();
        RegisterBillListPersonelScreen();
        SetupReportEngine();
        // S1 with an account under each party heading and its capital account; S2 without
        // lines. 601 before the period (1405/02/01), 602 on its first day, 603 within it, 604
        // the closing voucher, 605 after it, 606 on the capital account.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000160011', 's1'), ('3001000160011', 's1'), "
            "  ('1001000160011', 's1 capital');"
            "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('1001000160011', 'سهامدار يک'), ('1001000160012', 'سهامدار دو');"
            "INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('1001000160011', '10020001', '1002000160011'), "
            "  ('1001000160011', '30010001', '3001000160011'), ('1001000160011', '10010001', '1001000160011');"
            "INSERT INTO dbo.LinkNumber (LinkId, NuKH, NuCsc) OVERRIDING SYSTEM VALUE VALUES (9601, 61, NULL), (9602, NULL, 62);"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (601, 601, '2026-04-01', false), "
            "  (602, 602, '2026-04-21', false), (603, 603, '2026-05-10', false), (604, 604, '2026-05-20', false), "
            "  (605, 605, '2026-06-01', false), (606, 606, '2026-05-05', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Act_Code) VALUES "
            "  (601, '1002000160011', false, 500, 0, 'پيش', NULL), (601, '10010002', true, 0, 500, 'x', NULL), "
            "  (602, '3001000160011', true, 0, 100, 'روز اول', 9601), (602, '10010002', false, 100, 0, 'x', NULL), "
            "  (603, '1002000160011', false, 30, 0, 'درون', 9602), (603, '10010002', true, 0, 30, 'x', NULL), "
            "  (604, '1002000160011', true, 0, 430, 'بستن حساب', NULL), (604, '10010002', false, 430, 0, 'x', NULL), "
            "  (605, '1002000160011', false, 7, 0, 'بعد', NULL), (605, '10010002', true, 0, 7, 'x', NULL), "
            "  (606, '1001000160011', false, 1000, 0, 'سرمايه', NULL), (606, '10010002', true, 0, 1000, 'x', NULL);"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (604, 604, 'CloseAcc');"
            // The personnel: P1 a debtor of 600 over two accounts, P2 a creditor of 250, P3
            // without accounts.
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000160091', 'p1'), ('3001000160091', 'p1'), "
            "  ('3001000160092', 'p2');"
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_FName, P_Tel) VALUES ('P1', 'کارمند يک', 'پدر يک', '021-9'), "
            "  ('P2', 'کارمند دو', 'پدر دو', NULL), ('P3', 'کارمند سه', NULL, NULL);"
            "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('P1', '10020001', '1002000160091'), "
            "  ('P1', '30010001', '3001000160091'), ('P2', '30010001', '3001000160092');"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (691, 691, '2026-07-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "  (691, '1002000160091', false, 800, 0, 'x'), (691, '3001000160091', true, 0, 200, 'x'), "
            "  (691, '3001000160092', true, 0, 250, 'x'), (691, '10010002', true, 0, 350, 'x');"));
    }

    // The totals in one call, the rows and the running balance ending on them.
    void statement()
    {
        qxtest::DialogScript script;
        TFRepSoratHesabSahamdar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.P_Sahamdar->isVisible());
        QVERIFY(!f.Grid1->isEnabled());
        // The name search.
        f.E_Name->setText(QStringLiteral("دو"));
        // The search narrows the list from two shareholders to one; clearing the text brings S1
        // back, which choose() needs in order to locate it.
        QCOMPARE(f.TSahamdar.ViewRowCount(), 1);
        f.E_Name->clear();
        choose(f, QStringLiteral("1001000160011"));
        QCOMPARE(f.Label4->text(), QStringLiteral("سهامدار يک"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        // 500 brought forward (the first day's credit of 100 is not); the closing voucher in neither.
        QCOMPARE(f.EdBedehAzGhabl->text() + u'/' + f.EdBestanAzGhabl->text() + u'/' + f.EdMandehAzGhabl->text() + u'/'
                     + f.LaTash->text(),
                 grouped(500) + u'/' + grouped(0) + u'/' + grouped(500) + QStringLiteral("/بد"));
        // The balance runs on from the 500 brought forward: 602 credits 100 and gives 400, 603
        // debits 30 and gives 430. Voucher 604 closes the account and 605 is dated after the
        // period, so neither appears.
        QCOMPARE(statementRows(f), (QStringList{"602:0:100:بد:400", "603:30:0:بد:430"}));
        // The closing totals include the amounts brought forward: debit 500 + 30 = 530, credit 0 +
        // 100 = 100, and the difference 430 equals the last row's balance.
        QCOMPARE(f.EdBedeh->text() + u'/' + f.EdBestan->text() + u'/' + f.EdMandeh->text(),
                 grouped(530) + u'/' + grouped(100) + u'/' + grouped(430));
        QCOMPARE(statementRows(f).last().section(u':', 4), QStringLiteral("430"));
        // The server's four sums agree with the lines themselves.
        const auto sums = w->co()
                              .Execute(QStringLiteral("SELECT coalesce(sum(s.BEDEH), 0)::float8, coalesce(sum(s.BESTAN), 0)::float8 "
                                                      "FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                                                      "WHERE s.Acc_Code IN ('1002000160011', '3001000160011') AND h.A_Num <> 604 "
                                                      "AND h.User_Date < '2026-05-22'"))
                              .rows;
        // Checked against the ledger without going through the window: 500 + 30 debit and 100
        // credit make 630, the same as 530 + 100 in the boxes. The date limit is the day after
        // 1405/02/31, which keeps that whole day in and leaves 605 out.
        QCOMPARE(sums.first().at(0).toDouble() + sums.first().at(1).toDouble(), 630.0);
        // The final vouchers only: no rows, the totals as before.
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QVERIFY(f.PSearchOption->isVisible());
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 2);
        // The mode filters the rows but not the totals, so an empty list stands beside an
        // unchanged debit of 530.
        QCOMPARE(statementRows(f), QStringList());
        QCOMPARE(f.EdBedeh->text(), grouped(530));
        // The description search.
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        f.Edit1->setText(QStringLiteral("درون"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        // The balance runs over the rows shown: 500 brought forward plus the 30 of 603 gives 530.
        // The 100 credit of 602 does not match the text and is not taken off, so this differs from
        // the 430 of the full list.
        QCOMPARE(statementRows(f), (QStringList{"603:30:0:بد:530"}));
        // The print button does nothing; the exports' name.
        script.Clear();
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(f.Grid1->ExportName(), QStringLiteral("صورت حساب سهامدار"));

        // A shareholder without lines: zeros in all six boxes.
        QTest::keyClick(&f, Qt::Key_F3, Qt::ControlModifier);
        // Ctrl+F3 has opened the chooser again on the same window, so this also checks that
        // nothing of the first shareholder's figures remains.
        choose(f, QStringLiteral("1001000160012"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QCOMPARE(f.Label2->text(), QStringLiteral("1001000160012"));
        QCOMPARE(statementRows(f), QStringList());
        for (QLineEdit* e : {f.EdBedehAzGhabl, f.EdBestanAzGhabl, f.EdMandehAzGhabl, f.EdBedeh, f.EdBestan, f.EdMandeh})
            QCOMPARE(e->text(), QStringLiteral("0"));
        QCOMPARE(script.Texts(), QStringList());
    }

    // F5's checks; the chooser's empty list.
    void checks()
    {
        qxtest::DialogScript script;
        TFRepSoratHesabSahamdar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_Escape);   // the chooser closed
        QVERIFY(!f.P_Sahamdar->isVisible());
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{kMsgSahamdarNone});
        QVERIFY(f.P_Sahamdar->isVisible());
        // The code is written straight into Label2 and the chooser closed without a choice. That
        // gets F5 past the first check while no start date has been entered, so the second message
        // can be reached by itself.
        f.Label2->setText(QStringLiteral("1001000160011"));
        QTest::keyClick(&f, Qt::Key_Escape);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{kMsgSahamdarNoStart});
        QVERIFY(f.PSearchOption->isVisible());
        // An empty list of shareholders.
        f.TSahamdar.SetFilter(QStringLiteral("Sh_Code = 'none'"));
        f.TSahamdar.SetFiltered(true);
        f.SelectSahamdar();
        // The filter is set once more after the chooser opens, so the list is empty at the moment
        // of the click, whatever opening it does to the filter.
        f.TSahamdar.SetFilter(QStringLiteral("Sh_Code = 'none'"));
        f.TSahamdar.SetFiltered(true);
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.B_Choose, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgSahamdarEmptyList});
        QVERIFY(!f.P_Sahamdar->isVisible());
    }

    // The action opens the chooser; a row's document through the shareholder's rule; the
    // cheque column's message.
    void drillDown()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        // The action is taken from the program's own table by name and run through the dispatcher,
        // so its entry there is tested along with the window. With no matching row nothing opens,
        // and the window count below fails.
        for (const TMainActionRow& row : MainActionRows())
            if (QLatin1String(row.name) == QLatin1String("Bill_Sahamdar"))
                d.Run(MainActionDef(row));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = qobject_cast<TFRepSoratHesabSahamdar*>(area.subWindowList().first()->widget());
        QVERIFY(f);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(f->P_Sahamdar->isVisible());
        f->Dispatcher = &d;
        choose(*f, QStringLiteral("1001000160011"));
        accept(*f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        // The cheque column of the second row.
        f->Result.MoveToViewRow(1);
        f->Grid1->SyncSelection();
        const QModelIndex cheque = f->Grid1->model()->index(1, f->Grid1->ModelColumn(QStringLiteral("Nucsc")));
        f->Grid1->setCurrentIndex(cheque);
        script.Answer(mrOk);
        // A real double click starts with a single click, so both are sent to the same cell. The
        // message's answer is already queued, since its box would block the event.
        QTest::mouseClick(f->Grid1->viewport(), Qt::LeftButton, {}, f->Grid1->visualRect(cheque).center());
        QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, {}, f->Grid1->visualRect(cheque).center());
        QCOMPARE(script.Texts(), QStringList{kMsgSahamdarChequeLater});
        // The purchase invoice of the first row, through the statements' drill-down (the
        // invoice window opens when its folder has registered it).
        script.Clear();
        const QModelIndex kh = f->Grid1->model()->index(0, f->Grid1->ModelColumn(QStringLiteral("NuKH")));
        f->Grid1->setCurrentIndex(kh);
        // Making the cell current has also moved the data set to voucher 602: its link 9601 gives
        // purchase invoice 61. This shows which document is asked for even where no invoice window
        // can be opened.
        QCOMPARE(StatementCellDocs(f->Result, QStringLiteral("NuKH")).kh, qint64(61));
        QTest::keyClick(f->Grid1, Qt::Key_Plus, Qt::KeypadModifier);
        // Whether the invoice window exists depends on what this test program registers. With it
        // there are two windows, the statement and the invoice; without it the key leaves just the
        // statement.
        QCOMPARE(area.subWindowList().size(), IsFormRegistered(QStringLiteral("TFEditBill")) ? 2 : 1);
        area.closeAllSubWindows();
    }

    // The personnel list: the three choices against the accounts' lines, the footer and the
    // nature column, the selected rows' sum; print; the drill-down.
    void personnelList()
    {
        // Works out the list from the ledger itself, as debit minus credit over all accounts of a
        // person. The left joins keep someone without accounts, at 0 and with the nature "-". Kind
        // 0 keeps the positive balances, 1 the negative, 2 everyone; the amount is given without
        // its sign. P1 has 800 debit and 200 credit on two accounts, which gives 600.
        auto expected = [&](int kind) {
            QStringList out;
            const auto rows = w->co()
                                  .Execute(QStringLiteral(
                                      "SELECT p.P_Code, coalesce(sum(s.BEDEH - s.BESTAN), 0)::float8 FROM dbo.Personnel p "
                                      "LEFT JOIN dbo.Personnel_Acc a ON a.Personnel_Code = p.P_Code "
                                      "LEFT JOIN dbo.Sanad s ON s.Acc_Code = a.Acc_Code GROUP BY p.P_Code ORDER BY p.P_Code"))
                                  .rows;
            for (const auto& r : rows) {
                const double d = r.at(1).toDouble();
                if (kind == 2 || (kind == 0 && d > 0) || (kind == 1 && d < 0))
                    out << r.at(0).toString() + u':' + QString::number(std::abs(d)) + u':'
                               + (d > 0 ? QStringLiteral("بد") : d < 0 ? QStringLiteral("بس") : QStringLiteral("-"));
            }
            return out;
        };
        // Gives the window's rows in the same form as expected(), in the order the list shows
        // them, so the two can be compared directly.
        auto shown = [](TFRepBillList_Personel& f) {
            QStringList out;
            const db::DataSet& r = f.MsReport;
            const int c = r.FieldByName(u"P_Code").Index(), m = r.FieldByName(u"mandeh").Index(), t = r.FieldByName(u"tash").Index();
            for (int i = 0; i < r.ViewRowCount(); ++i)
                out << r.ViewValue(i, c).toString() + u':' + QString::number(db::ValueConv::AsCurrency(r.ViewValue(i, m)).ToDouble())
                           + u':' + r.ViewValue(i, t).toString();
            return out;
        };
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        for (const TMainActionRow& row : MainActionRows())
            if (QLatin1String(row.name) == QLatin1String("RepBillList_Personel"))
                d.Run(MainActionDef(row));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = qobject_cast<TFRepBillList_Personel*>(area.subWindowList().first()->widget());
        QVERIFY(f);
        f->Dispatcher = &d;
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(script.Texts(), QStringList());
        // The list is already computed when the window opens; no key or button has been used yet.
        QVERIFY(f->MsReport.Active());
        QCOMPARE(f->Kind(), 2);
        QCOMPARE(shown(*f), expected(2));
        // The written rows stand beside the computed ones so that the seeded data is checked too:
        // two lists that were both empty would still agree with each other.
        QCOMPARE(shown(*f), (QStringList{"P1:600:بد", "P2:250:بس", "P3:0:-"}));
        QVERIFY(!f->cxGrid3->FooterVisible());
        QVERIFY(f->cxGrid3->IsColumnShown(QStringLiteral("tash")));
        QTest::mouseClick(f->Rg_Kind->Button(1), Qt::LeftButton);
        // The position of the button is not the kind: the first button stands for kind 2, the
        // second for 0 and the third for 1.
        QCOMPARE(f->Kind(), 0);
        QCOMPARE(shown(*f), expected(0));
        // With debtors alone the amounts share one nature, so the footer can add them up and the
        // nature column is dropped. The full list mixes both natures and has it the other way
        // round.
        QVERIFY(f->cxGrid3->FooterVisible());
        QVERIFY(!f->cxGrid3->IsColumnShown(QStringLiteral("tash")));
        QCOMPARE(f->cxGrid3->SummaryText(QStringLiteral("P_FName")), QStringLiteral("جمع ردیف های انتخابی : 0 ریال"));
        QTest::mouseClick(f->Rg_Kind->Button(2), Qt::LeftButton);
        QCOMPARE(shown(*f), expected(1));
        const QModelIndex first = f->cxGrid3->model()->index(0, f->cxGrid3->ModelColumn(QStringLiteral("P_Name")));
        QTest::mouseClick(f->cxGrid3->viewport(), Qt::LeftButton, {}, f->cxGrid3->visualRect(first).center());
        // Nothing was selected before, and the sum read 0. Clicking the first row, P2, brings it
        // to 250, which is also the column's total, since P2 is the only creditor.
        QCOMPARE(f->cxGrid3->SummaryText(QStringLiteral("P_FName")), QStringLiteral("جمع ردیف های انتخابی : 250 ریال"));
        QCOMPARE(f->cxGrid3->SummaryText(QStringLiteral("mandeh")), QStringLiteral("250 ريال"));
        // Print with the choice's Kind.
        {
            qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
            SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
            report::Report& r = FDM1->frxReport1;
            r.PreviewSettings().modal = true;
            QStringList texts;
            // Queued before Ctrl+P, because the modal preview holds up the key press until it is
            // closed. The prepared pages are read while it is open, and the variable Kind
            // afterwards has to match the creditors' choice still set in the window.
            script.Do([&](QDialog& dlg) {
                for (const report::PreparedPage& p : r.Prepared().pages)
                    for (const report::PreparedItem& i : p.items)
                        texts << i.text;
                dlg.done(mrCancel);
            });
            QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(r.Variable(QStringLiteral("Kind")).toInt(), 1);
            QVERIFY2(texts.join(u'|').contains(QStringLiteral("کارمند دو")) && !texts.join(u'|').contains(QStringLiteral("کارمند يک")),
                     qPrintable(texts.join(u'|')));
        }
        // The drill-down: refused without the statement's bit, inert until it is registered.
        script.Clear();
        script.Answer(mrClose);
        // Three stages with the same key: no right gives the refusal; the right without a
        // registered screen gives neither window nor message; the right with the screen opens it.
        // The order matters, because the registration made further down would take away the middle
        // stage.
        QTest::keyClick(f->cxGrid3, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        qxtest::Kept<decltype(UserAccess.F_Personnel)> personnel(UserAccess.F_Personnel);
        UserAccess.F_Personnel.Include(P_SoratHesabInForm);
        script.Clear();
        QTest::keyClick(f->cxGrid3, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(area.subWindowList().size(), 1);
        RegisterForm(kPersonnelStatementScreen, [](QWidget* owner) { return new PersonnelStatementStandIn(owner); });
        qxtest::Kept<QDateTime> begin(YearBeginDate), end(YearEndDate);
        // The statement opens for the whole fiscal year, so its bounds are fixed here: 2026-03-21
        // is 1405/01/01 and 2027-03-20 is 1405/12/29, the dates read back from the labels.
        YearBeginDate = QDateTime(QDate(2026, 3, 21), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2027, 3, 20), QTime(0, 0));
        QTest::keyClick(f->cxGrid3, Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(area.subWindowList().size(), 2);
        PersonnelStatementStandIn* s = nullptr;
        // The statement is found by its type rather than by its place in the window list. The
        // class has no Q_OBJECT, so dynamic_cast is used and not qobject_cast.
        for (QMdiSubWindow* sub : area.subWindowList())
            if (auto* x = dynamic_cast<PersonnelStatementStandIn*>(sub->widget()))
                s = x;
        QVERIFY(s);
        QCOMPARE(s->labels(), QStringLiteral("P2|کارمند دو|1405/01/01|1405/12/29"));
        // The order is part of the check: the balance before the period, then the statement for
        // the person of the focused row, then the summary.
        QCOMPARE(PersonnelStatementStandIn::taken,
                 (QStringList{"Compute_Mandeh_az_Ghabl", "CreateRepHesabPersonnel(P2)", "CalcSummery"}));
        area.closeAllSubWindows();
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output is included right after it.
QX_TEST_CLASS(TstShareholderStatement)
#include "tst_shareholder_statement.moc"
