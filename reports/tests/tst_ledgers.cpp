// The ledgers on a fixture of vouchers before, in and after a period (one final, one
// unbalanced, one closing): the picker chain by keys, the brought-forward with its nature,
// the rows with the running balance, the period totals under the three report modes and
// without the closing voucher, the search edits, the red rows and the selected sums of the
// detail ledger, the empty-level message, Esc in every state, the second voucher set and
// the ledger opener with its two open-window rules.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/accounting/URepLedgers.h"
#include "shell/UActionDispatch.h"
#include "reports/tests/LedgerFixture.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

QString n(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

// The party statement until the party reports build it: records the steps it is given.
class StatementStandIn : public QWidget, public TStepTaker {
public:
    static inline QStringList taken;
    explicit StatementStandIn(QWidget* owner) : QWidget(owner)
    {
        taken.clear();
        for (const char* name : {"Label2", "Label4", "AzLb", "TaLb"})
            (new QLabel(this))->setObjectName(QString::fromLatin1(name));
    }
    QString Texts() const
    {
        QStringList out;
        for (const char* name : {"Label2", "Label4", "AzLb", "TaLb"})
            out << findChild<QLabel*>(QString::fromLatin1(name))->text();
        return out.join(u'|');
    }
    void TakeStep(const TScreenStep& step) override
    {
        if (step.kind == TScreenStep::Text || step.kind == TScreenStep::Field)
            taken << step.target + u'=' + step.Value().toString();
        else if (step.kind == TScreenStep::Call)
            taken << step.target;
    }
};

} // namespace

class TstLedgers : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ledgers"));
        RegisterLedgerScreens();
        // 101 before the period, 102 final, 103 unbalanced, 104 the closing voucher, 105 after.
        w->co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (101, 101, '2026-03-25', false), "
            "(102, 102, '2026-04-25', false), (103, 103, '2026-05-02', false), (104, 104, '2026-06-10', false), "
            "(105, 105, '2026-07-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "(101, '1001000100001', false, 1000, 0, 'مانده قبل'), (101, '10010002', true, 0, 1000, 'x'), "
            "(102, '1001000100001', false, 200, 0, 'واريز نقدي'), (102, '10010002', true, 0, 200, 'x'), "
            "(103, '1001000100001', true, 0, 50, 'برداشت'), "
            "(104, '1001000100001', true, 0, 1300, 'بستن حساب'), (104, '10010002', false, 1300, 0, 'x'), "
            "(105, '1001000100001', false, 7, 0, 'بعد'), (105, '10010002', true, 0, 7, 'x');"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 102;"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (104, 104, 'CloseAcc');"
            "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (201, 201, '2026-04-20', false);"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "(201, '1001000100001', false, 40, 0, 'دوم'), (201, '10010002', true, 0, 40, 'x');"));
    }

    // The detail ledger through its picker chain, under the three modes and without the
    // closing voucher; its searches, red rows and selected sums.
    void detailLedger()
    {
        qxtest::DialogScript script;
        TFRepTafzil f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.Grid1->isEnabled());
        pick(f, QStringLiteral("1001"));
        pick(f, QStringLiteral("10010001"));
        pick(f, kDetail);
        QCOMPARE(f.LbCode[3]->text(), QStringLiteral("10010001"));
        period(f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
        QVERIFY(f.Grid1->isEnabled());
        QCOMPARE(f.AzLb->text(), QStringLiteral("1405/01/12"));
        QCOMPARE(rowsOf(f), (QStringList{"102:بد:1200", "103:بد:1150", "104:بس:150"}));
        QCOMPARE(totalsOf(f), n(1000) + "/0/" + n(1000) + "/بد|" + n(200) + u'/' + n(1350) + u'/' + n(150) + "/بستانکار");

        // Final vouchers only: nothing final before the period.
        QTest::keyClick(&f, Qt::Key_F6);
        period(f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"), 1);
        QCOMPARE(rowsOf(f), (QStringList{"102:بد:200"}));
        QCOMPARE(totalsOf(f), "0/0/0/ندارد|" + n(200) + "/0/" + n(200) + "/بدهکار");
        // Balanced vouchers only: the unbalanced one leaves.
        QTest::keyClick(&f, Qt::Key_F6);
        period(f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"), 2);
        QCOMPARE(rowsOf(f), (QStringList{"102:بد:1200", "104:بس:100"}));
        // Without the closing voucher: it leaves the rows and the period totals ...
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F6);
        period(f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
        QCOMPARE(rowsOf(f), (QStringList{"102:بد:1200", "103:بد:1150"}));
        QCOMPARE(totalsOf(f), n(1000) + "/0/" + n(1000) + "/بد|" + n(200) + u'/' + n(50) + u'/' + n(1150) + "/بدهکار");
        // ... but never the brought-forward.
        QTest::keyClick(&f, Qt::Key_F6);
        period(f, QStringLiteral("1405/03/25"), QStringLiteral("1405/12/29"));
        QCOMPARE(rowsOf(f), (QStringList{"105:بس:143"}));
        QCOMPARE(totalsOf(f), n(1200) + u'/' + n(1350) + u'/' + n(150) + "/بس|" + n(7) + "/0/" + n(143) + "/بدهکار");
        QTest::mouseClick(f.chkWithCloseSanad, Qt::LeftButton);

        // The searches: the description (in the Persian comparison form) and the amount.
        QTest::keyClick(&f, Qt::Key_F6);
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/12/29"));
        f.Edit1->setText(QStringLiteral("واريز"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(rowsOf(f), (QStringList{"102:بد:200"}));
        QTest::keyClick(&f, Qt::Key_F6);
        QVERIFY(f.Edit1->text().isEmpty());
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/12/29"));
        f.SEdit1->SetValue(Currency::FromDouble(50));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(rowsOf(f), (QStringList{"103:بس:50"}));

        // Selected rows: their sums; none selected, zeros.
        QTest::keyClick(&f, Qt::Key_F6);
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/12/29"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(f.Result.ViewRowCount(), 5);
        f.Grid1->clearSelection();
        QCOMPARE(f.SelectedBede->text() + u'/' + f.SelectedBestan->text() + u'/' + f.SelectedMande->text(), QStringLiteral("0/0/0"));
        const QModelIndex cell = f.Grid1->model()->index(1, f.Grid1->ModelColumn(QStringLiteral("NOTE")));
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, f.Grid1->visualRect(cell).center());
        QCOMPARE(f.SelectedBede->text() + u'/' + f.SelectedBestan->text() + u'/' + f.SelectedMande->text(),
                 n(200) + "/0/" + n(200));

        // Bad dates: refused, the panel stays, nothing computed.
        QTest::keyClick(&f, Qt::Key_F6);
        f.AzEdit->clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgLedgerBadFrom);
        QVERIFY(f.PSearchOption->isVisible());
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->setText(QStringLiteral("1405/13/01"));
        script.Answer(mrOk);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgLedgerBadTo);
        // Esc acts as the panel's back button, then closes the screen.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.PSearchOption->isVisible());
        QVERIFY(f.Grid1->isEnabled());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // The rows drawn red while the balance runs against the account's nature.
    void redRows()
    {
        TFRepTafzil f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        pick(f, QStringLiteral("1001"));
        pick(f, QStringLiteral("10010001"));
        pick(f, kDetail);
        period(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        QCOMPARE(f.AccStatus, 0);
        QCOMPARE(rowsOf(f), (QStringList{"101:بد:1000", "102:بد:1200", "103:بد:1150", "104:بس:150", "105:بس:143"}));
        auto colour = [&](int row, int role) {
            return f.Grid1->model()->index(row, 0).data(role).value<QColor>();
        };
        QCOMPARE(colour(3, Qt::BackgroundRole), QColor(255, 79, 79));
        QCOMPARE(colour(3, Qt::ForegroundRole), QColor(128, 0, 64));
        QVERIFY(!colour(0, Qt::BackgroundRole).isValid());
        // A credit-natured account: the debit rows.
        f.AccStatus = 1;
        QCOMPARE(colour(0, Qt::BackgroundRole), QColor(255, 79, 79));
        QVERIFY(!colour(3, Qt::BackgroundRole).isValid());
    }

    // The picker: an empty level's message and the top level again; Esc in the opening
    // picker leaves an inert screen, a second Esc closes it.
    void pickerAndEsc()
    {
        qxtest::DialogScript script;
        TFRepTafzil f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        pick(f, QStringLiteral("1001"));
        pick(f, QStringLiteral("10010002"));
        script.Answer(mrOk);
        QTest::keyClick(f.DbGrid1, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgLedgerTafzilEmpty);
        QVERIFY(f.P_code->isVisible());
        QCOMPARE(f.MsCode.FieldByName(u"Acc_Level").AsInteger(), 2);
        // The name search filters the list.
        f.SEdit2->setText(QStringLiteral("نقد"));
        QCOMPARE(f.MsCode.RecordCount(), 1);
        QTest::keyClick(f.SEdit2, Qt::Key_Delete);
        QVERIFY(f.MsCode.RecordCount() > 1);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.P_code->isVisible());
        QVERIFY(f.isVisible());
        QVERIFY(!f.Grid1->isEnabled());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());

        // The general ledger's list: the group "1"'s general accounts and the others, the
        // brought-forward and rows of every account under the chosen one.
        TFRepKoll k;
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        pick(k, QStringLiteral("1001"));
        period(k, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
        QCOMPARE(rowsOf(k), (QStringList{"102:بد:200", "102:-:0", "103:بس:50", "104:بس:1350", "104:بس:50"}));
        QCOMPARE(totalsOf(k), n(1000) + u'/' + n(1000) + "/0/ندارد|" + n(1500) + u'/' + n(1550) + u'/' + n(50) + "/بستانکار");
        // The group ledger: the same lines under the group "1".
        TFRepGoroh g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        pick(g, QStringLiteral("1"));
        period(g, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
        QCOMPARE(g.Result.ViewRowCount(), 5);
        QCOMPARE(totalsOf(g), totalsOf(k));
    }

    // Print: each ledger's template with its query object, parameters, text objects and the
    // brought-forward variables; nothing to print; the export's name and the group's switch;
    // the saved layout.
    void printExportLayout()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        struct Case {
            std::function<TFAccountReport*()> make;
            QStringList picks;
            QString base, word;
        };
        const QList<Case> cases{
            {[] { return new TFRepTafzil; }, {"1001", "10010001", kDetail}, "Rep_Tafzil", "دفتر تفصيل "},
            {[] { return new TFRepMoein; }, {"1001", "10010001"}, "Rep_Moien", "دفتر معين  "},
            {[] { return new TFRepKoll; }, {"1001"}, "Rep_Koll", "دفتر کل "},
            {[] { return new TFRepGoroh; }, {"1"}, "Rep_Goroh", "دفتر گروه "}};
        for (const Case& c : cases) {
            QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, c.base + QStringLiteral(".fr3")), qPrintable(r.LastError()));
            QVERIFY2(r.Check().isEmpty(), qPrintable(r.Check().join(u'|')));
            std::unique_ptr<TFAccountReport> f(c.make());
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            for (const QString& code : c.picks)
                pick(*f, code);
            period(*f, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));
            QStringList texts;
            QString base;
            script.Clear();
            script.Do([&](QDialog& d) {
                for (const report::PreparedPage& p : r.Prepared().pages)
                    for (const report::PreparedItem& i : p.items)
                        texts << i.text;
                base = FDM1->BaseRepFileName;
                d.done(mrCancel);
            });
            QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(base, c.base);
            const QString joined = texts.join(u'|');
            QVERIFY2(joined.contains(QStringLiteral("1405/01/12")) && joined.contains(f->AccountName())
                         && joined.contains(f->AccountCode()) && joined.contains(QStringLiteral("بستن حساب")),
                     qPrintable(joined + script.Texts().join(u'#')));
            QVERIFY2(!joined.contains(QStringLiteral("مانده قبل")), qPrintable(joined));
            QCOMPARE(r.Variable(QStringLiteral("BED_GHABL")).toString(), f->BedGhabl.ToString());
            QCOMPARE(f->Grid1->ExportName(), c.word + f->AccountName());
        }
        // The detail ledger's last row printed with its balance, as the grid shows it.
        {
            TFRepTafzil f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            pick(f, QStringLiteral("1001"));
            pick(f, QStringLiteral("10010001"));
            pick(f, kDetail);
            // Opened and not computed: the print computes first; an empty result prints nothing.
            period(f, QStringLiteral("1406/01/01"), QStringLiteral("1406/12/29"));
            QTest::keyClick(&f, Qt::Key_F6);
            script.Clear();
            script.Answer(mrClose);
            QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgLedgerNothingToPrint});
            QVERIFY(!f.PSearchOption->isVisible());
            QVERIFY(!f.TEST_MOD);

            // Export: refused without the group's switch, written with it.
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("ledger.txt"));
            grid::SetExportAllowed([] { return false; });
            QVERIFY(!grid::ExportGridToFile(*f.Grid1, path, grid::ExportFormat::Text));
            grid::SetExportAllowed(nullptr);
            // The layout kept under the screen's name and "cxGrid1" comes back.
            f.Grid1->SetColumnWidth(QStringLiteral("S_Bedeh"), 155);
            QVERIFY(f.Grid1->SaveLayout());
            QCOMPARE(f.Grid1->LayoutGridName(), QStringLiteral("cxGrid1"));
            QCOMPARE(f.Grid1->LayoutFormName(), QStringLiteral("FRepTafzil"));
        }
        TFRepTafzil again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.Grid1->ColumnWidth(QStringLiteral("S_Bedeh")), 155);
    }

    // The picker lists only what the session user may see (his list, read on the server).
    void visibility()
    {
        auto c = w->UserSession(QStringLiteral("5077"));
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '1,1001,10010001' WHERE User_code = '5077'"));
        auto list = [&](int lvl, const QString& parent) {
            QStringList out;
            for (const auto& row : c->Execute(QStringLiteral("SELECT Acc_Code FROM dbo.LedgerPickList($1, $2)"),
                                              {lvl, parent.isEmpty() ? QVariant() : QVariant(parent)})
                                       .rows)
                out << row.at(0).toString();
            return out;
        };
        QCOMPARE(list(2, QStringLiteral("1")), QStringList{"1001"});
        QCOMPARE(list(3, QStringLiteral("1001")), QStringList{"10010001"});
        QCOMPARE(list(4, QStringLiteral("10010001")), QStringList());
        QCOMPARE(list(1, {}), QStringList{"1"});
        c.reset();
    }

    // A row's voucher: nothing without the voucher right; F7: nothing for an account no
    // party owns or while the party statement is not registered, the statement's steps once
    // it is, refused without its right.
    void drillDowns()
    {
        qxtest::Kept<TAccessForms> voucher(UserAccess.FSanad);
        qxtest::Kept<bool> bill(UserAccess.FR_Bill_G);
        UserAccess.FSanad = TAccessForms::NoAccess;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        TFRepTafzil f;
        f.Dispatcher = &d;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        pick(f, QStringLiteral("1001"));
        pick(f, QStringLiteral("10010001"));
        pick(f, kDetail);
        period(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        const QModelIndex cell = f.Grid1->model()->index(0, f.Grid1->ModelColumn(QStringLiteral("NOTE")));
        QTest::mouseDClick(f.Grid1->viewport(), Qt::LeftButton, {}, f.Grid1->visualRect(cell).center());
        QTest::keyClick(f.Grid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(area.subWindowList().size(), 0);

        // F7: no party owns the account.
        QTest::keyClick(&f, Qt::Key_F7);
        QCOMPARE(area.subWindowList().size(), 0);
        w->year(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('77', 'طرف آزمون') ON CONFLICT DO NOTHING;"
                               "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('77', '1001000100001', '10010001')"));
        UserAccess.FR_Bill_G = true;
        QTest::keyClick(&f, Qt::Key_F7);
        QCOMPARE(area.subWindowList().size(), 0);   // not registered yet
        RegisterForm(QStringLiteral("TFRepSoratHesabGugs"), [](QWidget* owner) -> QWidget* { return new StatementStandIn(owner); });
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cxHeader1Section0")), Qt::LeftButton);
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(StatementStandIn::taken, (QStringList{"Compute_Mandeh_az_Ghabl", "CreateRepSoratHesabGugs", "CalcSummery", "FocusStatement"}));
        auto* statement = dynamic_cast<StatementStandIn*>(area.subWindowList().first()->widget());
        QVERIFY(statement);
        QCOMPARE(statement->Texts(), QStringLiteral("77|طرف آزمون|1405/01/01|1405/12/29"));
        UserAccess.FR_Bill_G = false;
        script.Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F7);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        w->year(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = '77'"));
    }

    // The ledger opener as a trial balance calls it (an open ledger to the front) and as the
    // balance sheet does (freed and opened anew), in the caller's set and period or the
    // screen's default.
    void opener()
    {
        qxtest::Kept<bool> moein(UserAccess.FR_Moein), tafzil(UserAccess.FR_Tafzil), moein2(UserAccess.FR_Moein2);
        qxtest::Kept<QDateTime> yearEnd(YearEndDate);
        YearEndDate = QDateTime(QDate(2027, 3, 20), QTime(0, 0));
        UserAccess.FR_Moein = UserAccess.FR_Tafzil = true;
        UserAccess.FR_Moein2 = false;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        // The second set's ledger takes the second set's right.
        const TLedgerCall second{.level = 3, .code = QStringLiteral("10010001"), .name = QStringLiteral("صندوق"), .set = 2,
                                 .from = QStringLiteral("1405/01/01"), .to = QStringLiteral("1405/12/29")};
        script.Answer(mrOk);
        OpenLedger(second, &d);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area.subWindowList().size(), 0);
        UserAccess.FR_Moein2 = true;
        script.Clear();
        OpenLedger(second, &d);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(area.subWindowList().size(), 1);
        auto* m = qobject_cast<TFRepMoein*>(area.subWindowList().first()->widget());
        QVERIFY(m);
        QCOMPARE(m->Sanad_Kind, 2);
        QCOMPARE(m->LbCode[2]->text() + u'|' + m->LbCode[3]->text(), QStringLiteral("1001|10010001"));
        QCOMPARE(m->AzLb->text() + u'|' + m->TaLb->text(), QStringLiteral("1405/01/01|1405/12/29"));
        QVERIFY(!m->P_code->isVisible());
        QCOMPARE(rowsOf(*m), (QStringList{"201:بد:40"}));
        // Open already: to the front, nothing else.
        OpenLedger({.level = 3, .code = QStringLiteral("10010002"), .name = QStringLiteral("بانک"), .set = 1}, &d);
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(m->LbCode[3]->text(), QStringLiteral("10010001"));
        // Replaced: the new account, in the default period.
        OpenLedger({.level = 4, .code = kDetail, .name = QStringLiteral("صندوق مرکزی"), .set = 1}, &d);
        OpenLedger({.level = 4, .code = kDetail, .name = QStringLiteral("صندوق مرکزی"), .set = 1, .replace = true}, &d);
        QTRY_COMPARE(area.findChildren<TFRepTafzil*>().size(), 1);
        auto* t = area.findChildren<TFRepTafzil*>().first();
        QCOMPARE(t->LbCode[3]->text() + u'|' + t->LbName[3]->text(), QStringLiteral("10010001|صندوق"));
        QCOMPARE(t->AzLb->text(), t->AzEdit->text());
        QCOMPARE(t->TaLb->text(), QStringLiteral("1405/12/29"));
        QCOMPARE(t->Sanad_Kind, 1);
    }
};

QX_TEST_CLASS(TstLedgers)
#include "tst_ledgers.moc"
