// The debtors' and creditors' lists over parties with balances of both signs on their
// debtors', creditors' and third accounts and a closing voucher: each list against the
// balance the party's statement ends on, for 'ACC' and 'All'; the visibility list; the
// ticks with their captions and footers; the note through its procedure (refused on the
// server without either list's right) and its colour; the drill-down into the statement;
// print and chart to PDF; the one-list message. The SMS of the balance through a stand-in
// sender, the payment links against the TLS stand-in service.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFast.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "invoices/UInvoicePayLink.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/localserver/LocalServer.h"
#include "platform/net/HttpStandIn.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "parties/URepGuys.h"
#include "reports/accounting/URepAccNotInGuysACc.h"
#include "reports/accounting/URepBillList.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepMandeAllKol.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The rows as "code:balance".
QStringList rowsOf(const TFRepBillList& f)
{
    // Walks the view rows, so the result keeps the order and filter the grid shows, and a QCOMPARE
    // on it checks the sorting as well as the figures. Balances pass through Currency before they
    // become text, which gives whole amounts without decimals, e.g. "3101:300".
    QStringList out;
    const db::MemTable& r = f.RepBillList;
    const int c = r.FieldByName(u"G_Code").Index(), m = r.FieldByName(u"mandeh").Index();
    for (int i = 0; i < r.ViewRowCount(); ++i)
        out << r.ViewValue(i, c).toString() + u':' + QString::number(db::ValueConv::AsCurrency(r.ViewValue(i, m)).ToDouble());
    return out;
}

// Runs the list function directly on the server, bypassing the screen. In the tests kind 0 yields
// the debtors and 1 the creditors, while repKind is "ACC" or "All". The query runs on the
// connection passed in, so a list can be read as another user and that user's visibility applies.
QStringList listOf(db::Connection& c, int kind, const char* repKind)
{
    QStringList out;
    for (const auto& r : c.Execute(QStringLiteral("SELECT G_Code, mandeh::float8 FROM dbo.usp_List_Hesab($1, $2, 0)"),
                                   {kind, QString::fromLatin1(repKind)}).rows)
        out << r.at(0).toString() + u':' + QString::number(r.at(1).toDouble());
    return out;
}

// The row is a position in the current view, not a party code: in the debtors' list for 'ACC', 0
// is 3101, 1 is 3103, 2 is 3104 and 3 is 3105. The cell is made current first because the space
// key acts on the grid's current cell. Going through the keyboard lets the caption and footers
// follow the tick as they do for a user.
void tickRow(TFRepBillList& f, int row)
{
    const QModelIndex cell = f.cxGrid3->model()->index(row, f.cxGrid3->ModelColumn(QStringLiteral("Chk")));
    f.cxGrid3->setCurrentIndex(cell);
    QTest::keyClick(f.cxGrid3, Qt::Key_Space);
}


} // namespace

// The test slots share one company world and its database. QtTest runs initTestCase first and then
// the slots in declaration order, so a slot that changes accounts, options or notes the others
// read has to put them back. Session values, options and peers are wrapped in Kept objects, which
// restore them when the scope ends, also after a failed check.
class TstPartyLists : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // A party's balance as its statement ends on the year (its closing totals).
    QString statementEnd(const QString& code, const char* kind)
    {
        // Debit minus credit keeps the sign here: 3101 gives 300 for 'ACC', while 3102 gives -700.
        // The lists hold magnitudes, so a caller has to drop the sign before comparing.
        const auto r = w->co()
                           .Execute(QStringLiteral("SELECT (S_Bedeh - S_Bestan)::float8 FROM dbo.CalcGuyMandeForBillGuy($1, $2, NULL, 0, 0)"),
                                    {code, QString::fromLatin1(kind)})
                           .rows;
        return QString::number(r.first().first().toDouble());
    }

private slots:
    void initTestCase()
    {
        // The world has to exist before anything else in this slot, since the login and the
        // fixture both go through it.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("billlist"));
        // The three rights cover both lists and the statement they drill down into. Tests that
        // need a refusal switch off a single right for a moment or open a session of another user.
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "FR_BedehkaranList", "FR_BestankaranList"});
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        // The screens are registered here because later tests open the lists and the statement
        // through the action dispatcher instead of constructing them. The detail ledger is
        // registered separately, in the test that opens it.
        RegisterPartyStatement();
        RegisterBillListScreen();
        RegisterAccNotInGuysScreen();
        SetupReportEngine();
        // Report templates are looked up in RepSource beside the test executable, so the print
        // tests depend on that folder being there at run time.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        // 3101 a debtor on its two party accounts (+300), +1000 on a third account; 3102 a
        // creditor (-700) with +900 on a third account (a debtor over all of them); 3103 a
        // debtor of 400 whose closing voucher credits it back; 3104 a debtor without a
        // mobile; 3105 a debtor with a print title; 3106 even.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES "
            "  ('1002000131011', 'a'), ('3001000131011', 'a'), ('1001000131011', 'a'), ('3001000131021', 'b'), "
            "  ('1001000131021', 'b'), ('1002000131031', 'c'), ('1002000131041', 'd'), ('1002000131051', 'e'), "
            "  ('1002000131061', 'f');"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, mobile, Tel, Addr, Note, Print_Title) VALUES "
            "  ('3101', 'آرش', 0, '09121110001', '021-1', 'تهران', 'بدحساب', NULL), "
            "  ('3102', 'بيژن', 1, '09121110002', NULL, NULL, NULL, NULL), "
            "  ('3103', 'پرويز', 0, '0912', NULL, NULL, NULL, NULL), "
            "  ('3104', 'تينا', 0, NULL, NULL, NULL, NULL, NULL), "
            "  ('3105', 'ثريا', 0, '09121110005', NULL, NULL, NULL, 'شرکت ثريا'), "
            "  ('3106', 'جمشيد', 0, '09121110006', NULL, NULL, NULL, NULL);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('3101', '1002000131011', '10020001'), "
            "  ('3101', '3001000131011', '30010001'), ('3101', '1001000131011', '10010001'), "
            "  ('3102', '3001000131021', '30010001'), ('3102', '1001000131021', '10010001'), "
            "  ('3103', '1002000131031', '10020001'), ('3104', '1002000131041', '10020001'), "
            "  ('3105', '1002000131051', '10020001'), ('3106', '1002000131061', '10020001');"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (501, 501, '2026-04-01', false), "
            "  (502, 502, '2026-05-01', false), (503, 503, '2027-03-19', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "  (501, '1002000131011', false, 500, 0, 'x'), (501, '3001000131011', true, 0, 200, 'x'), "
            "  (501, '1001000131011', false, 1000, 0, 'x'), (501, '3001000131021', true, 0, 700, 'x'), "
            "  (501, '1001000131021', false, 900, 0, 'x'), (501, '1002000131031', false, 400, 0, 'x'), "
            "  (501, '1002000131041', false, 50, 0, 'x'), (502, '1002000131051', false, 80, 0, 'x'), "
            "  (502, '1002000131061', false, 60, 0, 'x'), (502, '1002000131061', true, 0, 60, 'x'), "
            "  (501, '10010002', true, 0, 1950, 'x'), (502, '10010002', true, 0, 80, 'x'), "
            "  (503, '1002000131031', true, 0, 400, 'بستن حساب'), (503, '10010002', false, 400, 0, 'x');"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (503, 503, 'CloseAcc');"));
    }

    // The lists against the statements' closing balances, both account choices; the closing
    // voucher left out; the kept turnover and the line sums agree; a user's visibility list.
    void lists()
    {
        // For 3101 the two party accounts give 500 - 200 = 300. For 3103 the 400 stays although
        // voucher 503 credits it back, because closing vouchers are left out. 3106 has 60 on both
        // sides and so appears in neither list.
        QCOMPARE(listOf(w->co(), 0, "ACC"), (QStringList{"3101:300", "3103:400", "3104:50", "3105:80"}));
        QCOMPARE(listOf(w->co(), 1, "ACC"), (QStringList{"3102:700"}));
        // With the third accounts added, 3101 becomes 300 + 1000 = 1300, and 3102 turns from a
        // creditor of 700 into a debtor of 900 - 700 = 200. That empties the creditors' list, as
        // the next check expects.
        QCOMPARE(listOf(w->co(), 0, "All"), (QStringList{"3101:1300", "3102:200", "3103:400", "3104:50", "3105:80"}));
        QCOMPARE(listOf(w->co(), 1, "All"), QStringList());
        for (const char* kind : {"ACC", "All"})
            for (const QString& row : listOf(w->co(), 0, kind) + listOf(w->co(), 1, kind)) {
                // A row such as "3102:700" is split at the colon into code and amount. The
                // statement ends on -700 for this party, hence the absolute value in the
                // comparison; which side a party is on was already settled by the exact lists
                // above.
                const QString code = row.section(u':', 0, 0);
                const double listed = row.section(u':', 1).toDouble();
                const double end = statementEnd(code, kind).toDouble();
                QCOMPARE(std::abs(end), listed);
            }
        // The light form of the totals reads the lines instead, to the same figures.
        w->year(QStringLiteral("CREATE OR REPLACE FUNCTION dbo._LightVoucherTriggers() RETURNS boolean LANGUAGE sql STABLE AS $$ SELECT true $$"));
        // The result is kept in a variable and the function put back before the comparison.
        // QCOMPARE leaves the slot when it fails, and the replaced function would otherwise stay
        // in the database for the remaining tests.
        const QStringList light = listOf(w->co(), 0, "All");
        w->year(QStringLiteral("CREATE OR REPLACE FUNCTION dbo._LightVoucherTriggers() RETURNS boolean LANGUAGE sql STABLE AS $$ SELECT false $$"));
        QCOMPARE(light, (QStringList{"3101:1300", "3102:200", "3103:400", "3104:50", "3105:80"}));
        // A user who sees two parties.
        auto clerk = w->UserSession(QStringLiteral("5811"), {QStringLiteral("301301")});
        // The visibility list is written after the clerk's session was opened and still takes
        // effect, so it is read when the list is queried. Of the four debtors just 3101 and 3104
        // remain; 3103 and 3105 are dropped without an error.
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Guys = '3101,3104' WHERE User_code = '5811'"));
        QCOMPARE(listOf(*clerk, 0, "ACC"), (QStringList{"3101:300", "3104:50"}));
    }

    // The parties' totals over all their accounts, per account and per party, one party or
    // all: the closing voucher left out, as the statements and the lists read them.
    void partyTotalsAllAccounts()
    {
        // Builds "party:account:debit:credit" with the last four digits of the account, or "-"
        // where the function returns no account. Kind "D" gives a row per account and "S" one per
        // party; a null code asks for every party. The LIKE keeps out parties that do not belong
        // to this fixture.
        auto rows = [&](const char* kind, const QVariant& code) {
            QStringList out;
            for (const auto& r : w->co().Execute(QStringLiteral("SELECT Guy_Code, coalesce(Acc_Code, '-'), coalesce(P_Name, '-'), "
                                                                "SumBedeh::float8, SumBestan::float8 FROM dbo.GuyMandeh_AllCode($1, $2) "
                                                                "WHERE Guy_Code LIKE '310%'"),
                                                 {QString::fromLatin1(kind), code}).rows)
                out << QStringList{r.at(0).toString(), r.at(1).toString().right(4), QString::number(r.at(3).toDouble()),
                                   QString::number(r.at(4).toDouble())}.join(u':');
            return out;
        };
        // The three accounts of 3101 share their last four digits, 1011, so the rows are told
        // apart by their totals: 1000 on the third account, 500 on the debtors' and 200 in credit
        // on the creditors' one.
        QCOMPARE(rows("D", QStringLiteral("3101")), (QStringList{"3101:1011:1000:0", "3101:1011:500:0", "3101:1011:0:200"}));
        // Both sides are turnovers and not a net balance: 3101 has 500 + 1000 = 1500 in debit and
        // 200 in credit, and 3106 appears with 60 on each side although it is even. 3103 shows no
        // credit, since the closing entry of 400 is left out.
        QCOMPARE(rows("S", QVariant()),
                 (QStringList{"3101:-:1500:200", "3102:-:900:700", "3103:-:400:0", "3104:-:50:0", "3105:-:80:0", "3106:-:60:60"}));
        // Nine is the number of account links in the fixture: three for 3101, two for 3102 and one
        // for each of the other four parties.
        QCOMPARE(rows("D", QVariant()).size(), 9);
        // Each party's totals are its statement's over all its accounts.
        for (const QString& r : rows("S", QVariant())) {
            // The statement is asked for 'All', the choice that includes the third accounts; with
            // 'ACC' 3101 would come out at 500:200 and not match. Section 2 onwards of
            // "3101:-:1500:200" is "1500:200", the same form the statement's two totals are joined
            // into.
            const auto end = w->co().Execute(QStringLiteral("SELECT S_Bedeh::float8, S_Bestan::float8 FROM dbo.CalcGuyMandeForBillGuy($1, 'All', NULL, 0, 0)"),
                                             {r.section(u':', 0, 0)}).rows;
            QCOMPARE(QString::number(end.first().at(0).toDouble()) + u':' + QString::number(end.first().at(1).toDouble()),
                     r.section(u':', 2));
        }
    }

    // The two windows of the parties' totals: each mode with its balance and nature rule,
    // the join, the order; the party chosen and removed; the print of one party; the detail
    // ledger of a row.
    void partyTotalsWindows()
    {
        // Renders a view row as "party:balance:nature", with "-" for a null balance so that a
        // missing value can't be mistaken for zero. It takes the query as an argument because each
        // window keeps separate queries for the detailed and the summed mode, MSRep and MSRepS.
        auto shown = [](const db::Query& q) {
            QStringList out;
            const int c = q.FieldByName(u"Guy_Code").Index(), m = q.FieldByName(u"Mande").Index(),
                      t = q.FieldByName(u"Tash").Index();
            for (int i = 0; i < q.ViewRowCount(); ++i)
                if (q.ViewValue(i, c).toString().startsWith(u"310"))
                    out << q.ViewValue(i, c).toString() + u':'
                               + (q.ViewValue(i, m).isNull() ? QStringLiteral("-")
                                                              : QString::number(db::ValueConv::AsCurrency(q.ViewValue(i, m)).ToDouble()))
                               + u':' + q.ViewValue(i, t).toString();
            return out;
        };
        qxtest::DialogScript script;
        {
            TFRepMandeAllKol f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QCOMPARE(f.GridD->LayoutGridName(), QStringLiteral("cxGrid3"));
            const QStringList d = shown(f.MSRep);
            QCOMPARE(d.size(), 9);
            // The balance is shown without sign and the nature column tells the side: the
            // creditors' account of 3101 reads 200 with the creditor mark. In this window an even
            // account also gets the creditor mark, whereas the second window leaves its nature
            // blank.
            QVERIFY(d.contains(QStringLiteral("3106:0:بس")) && d.contains(QStringLiteral("3101:200:بس")));
            QTest::mouseClick(f.Rg_Mode->Button(1), Qt::LeftButton);
            QVERIFY(f.Summed());
            // In the summed mode this window gives neither balance nor nature, hence "-" and an
            // empty last part. The second window does fill both in the same mode.
            QCOMPARE(shown(f.MSRepS), (QStringList{"3101:-:", "3102:-:", "3103:-:", "3104:-:", "3105:-:", "3106:-:"}));
            // One party through the picker; nothing chosen: the message, every party again.
            qxtest::Kept<TSelectTarafHesabFn> picker(SelectTarafHesabPeer());
            // The lambda below captures this value by reference, so changing its kind later in the
            // test changes what the picker returns without installing it again.
            TTarafHesabValue chosen;
            chosen.TH_SelectedKind = SK_GuyCode;
            chosen.TH_Code = QStringLiteral("3101");
            chosen.TH_Name = QStringLiteral("آرش");
            // Stands in for the party picker. It answers just when the window opens it with the
            // parties' view and kind index 2; a call with other settings gets nothing back, and
            // the checks on the labels after it would fail.
            SelectTarafHesabPeer() = [&chosen](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
                if (o.viewKind != THVK_Guys || o.kindIndex != 2)
                    return std::nullopt;
                return chosen;
            };
            QTest::mouseDClick(f.LbName, Qt::LeftButton);
            QCOMPARE(f.LbCode->text() + u'|' + f.LbName->text(), QStringLiteral("3101|آرش"));
            QCOMPARE(shown(f.MSRepS), QStringList{"3101:-:"});
            // Going back to the detailed mode keeps the chosen party, so the list holds the three
            // accounts of 3101 instead of nine rows.
            QTest::mouseClick(f.Rg_Mode->Button(0), Qt::LeftButton);
            QCOMPARE(shown(f.MSRep).size(), 3);
            // The print lists the party chosen only.
            report::Report& r = FDM1->frxReport1;
            // With a modal preview the click on the print button returns after the preview has
            // closed. The handler queued below reads the prepared pages while it is open and
            // closes it, so the collected texts are complete when they are checked.
            r.PreviewSettings().modal = true;
            QStringList texts;
            script.Do([&](QDialog& dlg) {
                for (const report::PreparedPage& pg : r.Prepared().pages)
                    for (const report::PreparedItem& i : pg.items)
                        texts << i.text;
                dlg.done(mrCancel);
            });
            // QTest clicks the centre of a widget unless told otherwise. This button also carries
            // a menu in some of the windows, so the click is aimed at a point 12 pixels from its
            // right edge.
            QTest::mouseClick(f.B_Print, Qt::LeftButton, {}, QPoint(f.B_Print->width() - 12, f.B_Print->height() / 2));
            QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("bed&bes_details"));
            const QString joined = texts.join(u'|');
            QVERIFY2(joined.contains(QStringLiteral("3101")) && !joined.contains(QStringLiteral("3102")), qPrintable(joined));
            // The picker now returns a value whose kind says that nothing was selected, which
            // differs from returning no value at all. The window answers with its message, clears
            // the party and lists all nine rows again.
            chosen.TH_SelectedKind = SK_NonSelected;
            script.Clear();
            script.Answer(mrOk);
            // The window is made active and the grid focused before F2 is sent, so the key arrives
            // as it would for a user working in the grid. F2 is another way to the picker, besides
            // the double click on the labels.
            QApplication::setActiveWindow(&f);
            f.GridD->setFocus();
            QTest::keyClick(f.GridD, Qt::Key_F2);
            QCOMPARE(script.Texts(), QStringList{kMsgPartyTotalsNoParty});
            QVERIFY(f.LbCode->text().isEmpty());
            QCOMPARE(shown(f.MSRep).size(), 9);
            // A party is chosen once more, this time by a double click on the code label, so that
            // the remove button has something to clear.
            chosen.TH_SelectedKind = SK_GuyCode;
            QTest::mouseDClick(f.LbCode, Qt::LeftButton);
            QTest::mouseClick(f.B_Remove, Qt::LeftButton);
            QVERIFY(f.LbCode->text().isEmpty());
            QCOMPARE(shown(f.MSRep).size(), 9);
            QCOMPARE(f.GridD->ExportName(), QStringLiteral("نمايش آخرين گردش مشتريان"));
        }
        {
            script.Clear();
            // The area and the dispatcher are declared before the form because the form keeps a
            // plain pointer to the dispatcher. Locals are destroyed in reverse order, so the form
            // goes first and its pointer stays valid for as long as it lives.
            QMdiArea area;
            TActionDispatcher d(&area, &area);
            RegisterLedgerScreens();
            TFRep_GMandehAllCode f;
            f.Dispatcher = &d;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(shown(f.MSRep).contains(QStringLiteral("3106:0:")));
            QTest::mouseClick(f.Rg_Mode->Button(1), Qt::LeftButton);
            // The sum for 3101 is 1500 - 200 = 1300 with the debtor mark, the same balance the
            // debtors' list shows for 'All'.
            QCOMPARE(shown(f.MSRepS).first(), QStringLiteral("3101:1300:بد"));
            QCOMPARE(f.GridS->ExportName(), QStringLiteral("گزارش جامع تفضيل شناور بر حسب نمایش به صورت سر جمع"));
            // Nothing to print.
            QTest::keyClick(f.GridS, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(script.Texts(), QStringList());
            QTest::mouseClick(f.Rg_Mode->Button(0), Qt::LeftButton);
            // Locate moves the data to the account of 3103, and SyncSelection then brings the
            // grid's selection to that row. The ledger opened below is expected to be for this
            // account.
            QVERIFY(f.MSRep.Locate(u"Acc_Code", QStringLiteral("1002000131031")));
            f.GridD->SyncSelection();
            qxtest::Kept<bool> tafzil(UserAccess.FR_Tafzil);
            // The refusal is tested before the success, on the same row, so that the right is the
            // one thing that differs between the two calls. The Kept object above restores the
            // flag.
            UserAccess.FR_Tafzil = false;
            script.Answer(mrClose);
            f.OpenLedgerOfRow();
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
            UserAccess.FR_Tafzil = true;
            f.OpenLedgerOfRow();
            // The sub-window count is retried for a while instead of being compared at once, which
            // allows for a ledger that opens after the call has returned.
            QTRY_COMPARE(area.subWindowList().size(), 1);
            auto* ledger = qobject_cast<TFAccountReport*>(area.subWindowList().first()->widget());
            QVERIFY(ledger);
            QCOMPARE(ledger->AccountCode(), QStringLiteral("1002000131031"));
            // An open detail ledger is only brought to the front.
            f.OpenLedgerOfRow();
            QCOMPARE(area.subWindowList().size(), 1);
            area.closeAllSubWindows();
        }
    }

    // The note through its procedure: refused on the server without either list's right.
    void noteProcedure()
    {
        // This user holds a right that belongs to neither list. The attempt goes straight to the
        // server, so it shows that the refusal does not depend on the screen hiding the edit.
        auto outsider = w->UserSession(QStringLiteral("5812"), {QStringLiteral("301101")});
        QString error;
        try {
            outsider->Execute(QStringLiteral("SELECT dbo.Set_Guy_Note('3104', 'x')"));
        } catch (const db::Error& e) {
            error = e.SqlState();
        }
        // 42501 is PostgreSQL's state for insufficient privilege. Comparing the state and not the
        // message keeps a different failure, such as a missing function, from passing as a
        // refusal.
        QCOMPARE(error, QStringLiteral("42501"));
        // Nor may a user write the column himself.
        error.clear();
        // The variable was cleared just before, as otherwise the state left by the first refusal
        // would satisfy the second check even if this UPDATE went through.
        try {
            outsider->Execute(QStringLiteral("UPDATE dbo.Guys SET Note = 'x' WHERE Guy_Code = '3104'"));
        } catch (const db::Error& e) {
            error = e.SqlState();
        }
        QCOMPARE(error, QStringLiteral("42501"));
        auto creditors = w->UserSession(QStringLiteral("5813"), {QStringLiteral("301302")});
        // The procedure returns the number of parties it changed and trims the text, so the blanks
        // around the note are gone in the next check. An empty text is stored as NULL, and an
        // unknown code such as 9999 returns 0 without raising an error.
        QCOMPARE(creditors->Execute(QStringLiteral("SELECT dbo.Set_Guy_Note('3104', '  پيگيري  ')")).rows.first().first().toInt(), 1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT Note FROM dbo.Guys WHERE Guy_Code = '3104'")).toString(), QStringLiteral("پيگيري"));
        QCOMPARE(creditors->Execute(QStringLiteral("SELECT dbo.Set_Guy_Note('3104', '')")).rows.first().first().toInt(), 1);
        QVERIFY(w->yearValue(QStringLiteral("SELECT Note FROM dbo.Guys WHERE Guy_Code = '3104'")).isNull());
        QCOMPARE(creditors->Execute(QStringLiteral("SELECT dbo.Set_Guy_Note('9999', 'x')")).rows.first().first().toInt(), 0);
    }

    // The debtors' list: the rows, the account choice, the ticks with their captions and
    // footers, the note's colour, balloon and edit.
    void debtorsScreen()
    {
        qxtest::DialogScript script;
        TFRepBillList f(nullptr, {.BillListDebtors = true});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("ليست بدهکاران"));
        QCOMPARE(f.HelpContext, 181215);
        // The grid's layout name carries the kind of the list, True for debtors and False for
        // creditors, so the two lists keep separate layouts although they are one form class.
        QCOMPARE(f.cxGrid3->LayoutGridName(), QStringLiteral("cxGrid3_True"));
        QVERIFY(f.P_SelectAll->isVisible() && f.B_Sms->isVisible() && f.cxGrid3->IsColumnShown(QStringLiteral("Chk")));
        QCOMPARE(rowsOf(f), (QStringList{"3101:300", "3103:400", "3104:50", "3105:80"}));
        QVERIFY(!f.TEST_MOD);
        // The footer adds up the four debtors: 300 + 400 + 50 + 80 = 830.
        QCOMPARE(f.cxGrid3->SummaryText(QStringLiteral("mandeh")), QStringLiteral("830 ريال"));
        // Every account of the party.
        QTest::mouseClick(f.Rg_AccKind->Button(1), Qt::LeftButton);
        // Changing the account choice just raises TEST_MOD; the rows wait for the compute button
        // or F5. The flag tells that the options have moved on since the rows were read.
        QVERIFY(f.TEST_MOD);
        QTest::mouseClick(f.B_Compute, Qt::LeftButton);
        QCOMPARE(rowsOf(f), (QStringList{"3101:1300", "3102:200", "3103:400", "3104:50", "3105:80"}));
        QTest::mouseClick(f.Rg_AccKind->Button(0), Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rowsOf(f).size(), 4);

        // Tick all, untick all; one tick.
        QTest::mouseClick(f.Chk_SelectAll, Qt::LeftButton, {}, QPoint(f.Chk_SelectAll->width() - 8, f.Chk_SelectAll->height() / 2));
        QCOMPARE(f.Chk_SelectAll->text(), QStringLiteral("(4) رکورد های انتخاب شده"));
        QCOMPARE(f.cxGrid3->SummaryText(QStringLiteral("Chk")), QStringLiteral("تعداد انتخاب : 4"));
        QCOMPARE(f.cxGrid3->SummaryText(QStringLiteral("Addr")), QStringLiteral("جمع رکوردهای انتخابی : 830 ریال"));
        QTest::mouseClick(f.Chk_SelectAll, Qt::LeftButton, {}, QPoint(f.Chk_SelectAll->width() - 8, f.Chk_SelectAll->height() / 2));
        QCOMPARE(f.Chk_SelectAll->text(), kBillListSelectAll);
        QCOMPARE(f.cxGrid3->SummaryText(QStringLiteral("Chk")), QStringLiteral("تعداد انتخاب : 0"));
        // Row 1 is 3103, so the count becomes 1 and the sum of ticked rows 400. The caption of the
        // box follows a single tick too, not just the click that ticks all rows.
        tickRow(f, 1);
        QCOMPARE(f.TickedCount(), 1);
        QCOMPARE(f.Chk_SelectAll->text(), QStringLiteral("(1) رکورد های انتخاب شده"));
        QCOMPARE(f.cxGrid3->SummaryText(QStringLiteral("Addr")), QStringLiteral("جمع رکوردهای انتخابی : 400 ریال"));

        // The note: the code drawn apart, the balloon on the code column, the edit.
        f.RepBillList.MoveToViewRow(0);
        f.cxGrid3->SyncSelection();
        const QModelIndex code = f.cxGrid3->model()->index(0, f.cxGrid3->ModelColumn(QStringLiteral("G_Code")));
        QCOMPARE(code.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xCA, 0xE4));
        QCOMPARE(code.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
        // Row 2 is 3104, which has no note, so its code cell keeps the plain white background.
        // This shows that the colour depends on the note and is not a property of the column.
        const QModelIndex plain = f.cxGrid3->model()->index(2, f.cxGrid3->ModelColumn(QStringLiteral("G_Code")));
        QCOMPARE(plain.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        f.cxGrid3->setCurrentIndex(code);
        QTest::mouseClick(f.cxGrid3->viewport(), Qt::LeftButton, {}, f.cxGrid3->visualRect(code).center());
        QTest::mouseDClick(f.cxGrid3->viewport(), Qt::LeftButton, {}, f.cxGrid3->visualRect(code).center());
        QVERIFY(f.FactorAssist);
        QCOMPARE(f.FactorAssist->Title() + u'|' + f.FactorAssist->Text(), QStringLiteral("يادآوري :|بدحساب"));
        f.FactorAssist->close();
        // The ellipsis of the note column on the fourth row (3105): the dialog with the note, the list anew.
        const QModelIndex note = f.cxGrid3->model()->index(3, f.cxGrid3->ModelColumn(QStringLiteral("NOTE")));
        // The button is looked up once the note cell is current, as a child of the grid's viewport
        // with a fixed object name. Renaming the button, or giving it another parent, breaks this
        // lookup.
        f.cxGrid3->setCurrentIndex(note);
        auto* ellipsis = f.cxGrid3->viewport()->findChild<QToolButton*>(QStringLiteral("B_NoteEllipsis"));
        QVERIFY(ellipsis && ellipsis->isVisible());
        // The text is queued before the click because the note dialog is answered while the click
        // is still being processed; queued afterwards it would come too late.
        script.Input(QStringLiteral("تماس گرفته شود"));
        QTest::mouseClick(ellipsis, Qt::LeftButton);
        QCOMPARE(script.ShownDialogs().last().title, kMsgBillListNoteCaption);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT Note FROM dbo.Guys WHERE Guy_Code = '3105'")).toString(),
                 QStringLiteral("تماس گرفته شود"));
        // The list is read anew after the edit, so the party is located again before its fields
        // are checked. Both the text and the NoteSet flag have to follow the new note.
        QVERIFY(f.RepBillList.Locate(u"G_Code", QStringLiteral("3105")));
        QCOMPARE(f.RepBillList.FieldByName(u"NOTE").AsString(), QStringLiteral("تماس گرفته شود"));
        QVERIFY(f.RepBillList.FieldByName(u"NoteSet").AsBoolean());
        // The note is taken away again so that later tests meet 3105 as the fixture made it.
        w->year(QStringLiteral("UPDATE dbo.Guys SET Note = NULL WHERE Guy_Code = '3105'"));
        // The back button closes.
        QTest::mouseClick(f.B_Back, Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }

    // The creditors' list: no SMS, no ticks, no ticked rows' sum.
    void creditorsScreen()
    {
        // The same form class serves the creditors; the flag passed here decides on title, help
        // page, columns and buttons. The footer under the address stays empty, as without ticks
        // there is nothing to sum there.
        TFRepBillList f(nullptr, {.BillListDebtors = false});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("ليست بستانکاران"));
        QCOMPARE(f.HelpContext, 181216);
        QCOMPARE(f.cxGrid3->LayoutGridName(), QStringLiteral("cxGrid3_False"));
        QVERIFY(!f.P_SelectAll->isVisible() && !f.B_Sms->isVisible() && !f.cxGrid3->IsColumnShown(QStringLiteral("Chk")));
        QCOMPARE(rowsOf(f), (QStringList{"3102:700"}));
        QCOMPARE(f.cxGrid3->SummaryText(QStringLiteral("Addr")), QString());
        QCOMPARE(f.cxGrid3->ExportName(), QStringLiteral("ليست بستانکاران"));
        // Esc closes.
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.cxGrid3, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // The drill-down: the statement positioned on the party and computed; refused without
    // FR_Bill_G. The actions and the one-list message, the open list's kind unchanged.
    void drillDownAndActions()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        // Finds the action by its name in the main action table and runs it through the
        // dispatcher, the way the menu would. An unknown name runs nothing, and the window count
        // after the call would show it.
        auto run = [&](const char* name) {
            for (const TMainActionRow& row : MainActionRows())
                if (QLatin1String(row.name) == QLatin1String(name))
                    d.Run(MainActionDef(row));
        };
        qxtest::Kept<QDateTime> yearEnd(YearEndDate);
        // The year ends one day after the closing voucher of 2027-03-19, so that voucher lies
        // inside the year. The balance of 400 expected below for 3103 thus depends on it being
        // left out by its type and not by its date; with it the statement would end on 0.
        YearEndDate = QDateTime(QDate(2027, 3, 20), QTime(0, 0));
        run("RepListBedehKaran");
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = qobject_cast<TFRepBillList*>(area.subWindowList().first()->widget());
        QVERIFY(f && f->BillListDebtors);
        QCOMPARE(f->Label7->text(), QStringLiteral("اين گزارش ليست تمام اشخاص تجاري که بدهکار مي باشند را نمايش مي دهد."));
        // The drill-down needs a dispatcher to open the statement, so the form is given the one
        // that owns this area.
        f->Dispatcher = &d;
        // The second list: the message, the debtors' list brought forward as it is.
        script.Answer(mrOk);
        run("RepListBestankaran");
        QCOMPARE(script.Texts(), QStringList{OneAtATimeText(TMsg::R6)});
        QCOMPARE(area.subWindowList().size(), 1);
        // Both lists are one form class, so asking for the second while the first is open gives a
        // message and no new window. The open form has to keep its kind, otherwise the debtors'
        // window would turn into the creditors' list under the user.
        QVERIFY(f->BillListDebtors);
        script.Clear();
        // The statement of 3103 over its default period: the year's balance the list shows.
        QVERIFY(f->RepBillList.Locate(u"G_Code", QStringLiteral("3103")));
        f->cxGrid3->SyncSelection();
        // The row is asked from the data after Locate instead of being written as a number, so the
        // test does not depend on where 3103 stands in the view.
        const QModelIndex name = f->cxGrid3->model()->index(f->RepBillList.CurrentViewRow(), f->cxGrid3->ModelColumn(QStringLiteral("G_Name")));
        f->cxGrid3->setCurrentIndex(name);
        QTest::keyClick(f->cxGrid3, Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(area.subWindowList().size(), 2);
        // The statement is searched by its type among the sub-windows, which avoids relying on
        // their order.
        TFRepSoratHesabGugs* s = nullptr;
        for (QMdiSubWindow* sub : area.subWindowList())
            if (auto* x = qobject_cast<TFRepSoratHesabGugs*>(sub->widget()))
                s = x;
        QVERIFY(s);
        QCOMPARE(s->Label2->text() + u'|' + s->Label4->text(), QStringLiteral("3103|پرويز"));
        // The area is not shown in this test, so isVisible would be false for every widget in it.
        // isHidden tells whether the panel itself was hidden, which is what the positioned
        // statement should have done.
        QVERIFY(s->P_Guys->isHidden() && s->PSearchOption->isHidden());
        QCOMPARE(s->EdMandeh->text(), CurrToGroupedStr(Currency(400)));
        // Without the right: the refusal, nothing opens.
        qxtest::Kept<bool> bill(UserAccess.FR_Bill_G);
        // With the right taken away the same key press gives the refusal text. The Kept object
        // above gives the right back at the end of the slot.
        UserAccess.FR_Bill_G = false;
        script.Answer(mrClose);
        QTest::keyClick(f->cxGrid3, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        area.closeAllSubWindows();
    }

    // Print "RepList" and the chart "CH_List.fr3", each laid out and written to PDF.
    void printAndChart()
    {
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QTemporaryDir dir;
        TFRepBillList f(nullptr, {.BillListDebtors = true});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QStringList texts;
        QString base, pdf;
        // Builds a handler for the preview dialog: it collects the texts, notes the template's
        // name and writes the PDF before closing. The file name is captured by value because the
        // handler runs after this lambda has returned, when its parameter no longer exists; the
        // other variables outlive both and are captured by reference.
        auto grab = [&](const QString& file) {
            return [&, file](QDialog& d) {
                texts.clear();
                for (const report::PreparedPage& p : r.Prepared().pages)
                    for (const report::PreparedItem& i : p.items)
                        texts << i.text;
                base = FDM1->BaseRepFileName;
                pdf = dir.filePath(file);
                QVERIFY2(r.ExportPdf(pdf), qPrintable(r.LastError()));
                d.done(mrCancel);
            };
        };
        script.Do(grab(QStringLiteral("list.pdf")));
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(base, QStringLiteral("RepList"));
        // The print receives the kind of list and the account choice as text parameters. The
        // second reads "Acc" here, unlike the "ACC" that the direct queries above pass, and the
        // comparison is case sensitive.
        QCOMPARE(r.Params(QStringLiteral("MS_ListKind")).Find(QStringLiteral("List_Kind"))->Value().toString(), QStringLiteral("0"));
        QCOMPARE(r.Params(QStringLiteral("MS_ListKind")).Find(QStringLiteral("repkind"))->Value().toString(), QStringLiteral("Acc"));
        const QString joined = texts.join(u'|');
        // 3103 with its name must be on paper, and 3102 must not, since it is a creditor under
        // this account choice.
        QVERIFY2(joined.contains(QStringLiteral("3103")) && joined.contains(QStringLiteral("پرويز")) && !joined.contains(QStringLiteral("3102")),
                 qPrintable(joined));
        QVERIFY(QFile(pdf).size() > 1000);
        // The chart, from its menu item.
        QAction* chart = f.B_Print->menu()->findChild<QAction*>(QStringLiteral("N_Chart"));
        QVERIFY(chart);
        script.Do(grab(QStringLiteral("chart.pdf")));
        chart->trigger();
        // The bars of the chart are made of block characters, so they show up among the prepared
        // texts. Finding one proves that at least one bar was laid out.
        QVERIFY2(texts.join(u'|').contains(QStringLiteral("█")), qPrintable(texts.join(u'|')));
        QVERIFY(QFile(pdf).size() > 1000);
        // An empty list: nothing to print.
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = '10010002'"));
        // The flag is raised by hand because the heading was changed behind the form's back.
        // Printing then reads the rows anew and meets the empty list instead of the four old rows.
        f.TEST_MOD = true;
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.B_Print, Qt::LeftButton, {}, QPoint(f.B_Print->width() - 12, f.B_Print->height() / 2));
        QCOMPARE(script.Texts(), QStringList{kMsgLedgerNothingToPrint});
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001'"));
    }

    // The SMS of the balance: disabled without a sender; with a stand-in, the ticked
    // parties with a valid mobile get the expanded text, print title else name; the empty
    // template, the empty cases and a failed send.
    void sms()
    {
        qxtest::Kept<TSendSmsToAllFn> peer(SendSmsToAllPeer());
        qxtest::Kept<bool> link(&TCompanyOptions::Send_PGatewayLink);
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, false);
        // A null sender stands for an installation without SMS. The payment links are switched off
        // as well, since that option alone is enough to enable the button, as the payment link
        // test shows.
        SendSmsToAllPeer() = nullptr;
        {
            TFRepBillList f(nullptr, {.BillListDebtors = true});
            QVERIFY(!f.B_Sms->isEnabled());
        }
        QStringList numbers, texts;
        bool answer = true;
        SendSmsToAllPeer() = [&](const QStringList& n, const QStringList& t) {
            numbers = n;
            texts = t;
            return answer;
        };
        qxtest::DialogScript script;
        TFRepBillList f(nullptr, {.BillListDebtors = true});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.B_Sms->isEnabled());
        QVERIFY(!f.N_PayLink->isVisible());
        auto press = [&] { QTest::mouseClick(f.B_Sms, Qt::LeftButton, {}, QPoint(f.B_Sms->width() - 12, f.B_Sms->height() / 2)); };
        // A template of blanks counts as empty, and the message about it comes before the one
        // about missing recipients: at this point no row is ticked either.
        w->year(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_BedehList_SmsText = '   '"));
        script.Answer(mrOk);
        press();
        QCOMPARE(script.Texts(), QStringList{kMsgBillListNoTemplate});
        // GName, Mandeh and Tarikh are replaced by the name, the balance and today's date. X
        // stands for an unknown placeholder, which vanishes from the text, as the expected
        // messages end right after the date.
        w->year(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_BedehList_SmsText = '{GName}: {Mandeh} ريال تا {Tarikh}{X}'"));
        // Nothing ticked.
        script.Clear();
        script.Answer(mrOk);
        press();
        QCOMPARE(script.Texts(), QStringList{kMsgBillListNoRecipient});
        QVERIFY(numbers.isEmpty());
        // Ticked: 3103 (a number too short) and 3104 (none) only: nobody.
        tickRow(f, 1);
        tickRow(f, 2);
        script.Clear();
        script.Answer(mrOk);
        press();
        QCOMPARE(script.Texts(), QStringList{kMsgBillListNoRecipient});
        // With 3101 and 3105 (its print title).
        tickRow(f, 0);
        tickRow(f, 3);
        // The fixed day 2026-06-01 is 1405/03/11 in the Solar Hijri calendar, the date expected in
        // the messages. The guard on the next line restores the real clock even when a check
        // fails.
        sys::Clock::SetFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        auto real = qScopeGuard([] { sys::Clock::SetReal(); });
        script.Clear();
        script.Answer(mrOk);
        press();
        QCOMPARE(script.Texts(), QStringList{kMsgBillListSmsSent});
        QCOMPARE(numbers, (QStringList{"09121110001", "09121110005"}));
        // Numbers and texts are parallel lists, so the order matters. 3105 is addressed by its
        // print title instead of its name, while 3101 has no title and falls back to the name.
        QCOMPARE(texts, (QStringList{QStringLiteral("آرش: 300 ريال تا 1405/03/11"), QStringLiteral("شرکت ثريا: 80 ريال تا 1405/03/11")}));
        // The sender's failure: no success text.
        answer = false;
        script.Clear();
        press();
        QCOMPARE(script.Texts(), QStringList());
        // An empty list.
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = '10010002'"));
        // Computing again empties the list and with it the ticks, so the sender has nobody to
        // write to and the message is the one for missing recipients. The heading is put back
        // afterwards.
        QTest::mouseClick(f.B_Compute, Qt::LeftButton);
        script.Clear();
        script.Answer(mrOk);
        press();
        QCOMPARE(script.Texts(), QStringList{kMsgBillListNoRecipient});
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001'"));
    }

    // The accounts under the party headings no party holds: each box alone and all three;
    // the screen's run, its footer, and the print with the boxes as they are now.
    void accountsNotLinked()
    {
        // Four accounts under the debtors' heading differ in their holder: 9001 has none, 9002
        // belongs to personnel, 9003 to a shareholder and 9004 to an entry in Visitor_Acc. Voucher
        // 539 moves 70 between the first two, which gives the screen an amount to show and keeps
        // the books balanced.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000139001', 'بي صاحب'), "
            "  ('1002000139002', 'پرسنل'), ('1002000139003', 'سهامدار'), ('1002000139004', 'بازارياب');"
            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('P39', 'کارمند');"
            "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('P39', '10020001', '1002000139002');"
            "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('S39', 'سهامدار آزمون');"
            "INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('S39', '10020001', '1002000139003');"
            "INSERT INTO dbo.Visitor_Acc (V_Code, P_Code, Acc_Code) VALUES ('V39', '10020001', '1002000139004');"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (539, 539, '2026-06-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (539, '1002000139001', false, 70, 0, 'x'), "
            "  (539, '1002000139002', true, 0, 70, 'x');"));
        // Returns the last digits of the listed accounts. The pattern also lets through the
        // accounts of the parties 3101 to 3106, so if one of them were wrongly listed its digit
        // would appear and break the comparison.
        auto listed = [&](int per, int sah, int vis) {
            QStringList out;
            for (const auto& r : w->co().Execute(QStringLiteral("SELECT right(Acc_Code, 1) FROM dbo.AccBedBesNotInGuysACc($1, $2, $3) "
                                                                "WHERE Acc_Code LIKE '100200013900%' OR Acc_Code LIKE '1002000131%'"),
                                                 {per, sah, vis}).rows)
                out << r.at(0).toString();
            return out.join(u',');
        };
        // A flag of 1 removes the accounts held by that group: the first drops 2, the second 3 and
        // the third 4. Account 1 has no holder and remains in all five combinations.
        QCOMPARE(listed(0, 0, 0), QStringLiteral("1,2,3,4"));
        QCOMPARE(listed(1, 0, 0), QStringLiteral("1,3,4"));
        QCOMPARE(listed(0, 1, 0), QStringLiteral("1,2,4"));
        QCOMPARE(listed(0, 0, 1), QStringLiteral("1,2,3"));
        QCOMPARE(listed(1, 1, 1), QStringLiteral("1"));

        qxtest::DialogScript script;
        TFRepAccNotInGuysACc f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.TEST_MOD);
        QVERIFY(f.MsReport.Locate(u"Acc_Code", QStringLiteral("1002000139002")));
        // A tick alone runs nothing; F5 runs.
        QTest::mouseClick(f.Cx_Per, Qt::LeftButton, {}, QPoint(f.Cx_Per->width() - 8, f.Cx_Per->height() / 2));
        // The tick raises TEST_MOD while the personnel account is still in the rows, which proves
        // that nothing was queried yet.
        QVERIFY(f.Cx_Per->isChecked() && f.TEST_MOD);
        QVERIFY(f.MsReport.Locate(u"Acc_Code", QStringLiteral("1002000139002")));
        QTest::mouseClick(f.B_Compute, Qt::LeftButton);
        QVERIFY(!f.MsReport.Locate(u"Acc_Code", QStringLiteral("1002000139002")));
        QVERIFY(f.MsReport.Locate(u"Acc_Code", QStringLiteral("1002000139001")));
        // AsCurrency reads the current row, so this relies on the Locate just before it having
        // moved to account 1002000139001, the one debited with 70.
        QCOMPARE(f.MsReport.FieldByName(u"Bedeh").AsCurrency(), Currency(70));
        QVERIFY(!f.cxGrid3->SummaryText(QStringLiteral("Bedeh")).isEmpty());
        // The print takes the boxes as they are now, though the grid shows the run before.
        QTest::mouseClick(f.Cx_saham, Qt::LeftButton, {}, QPoint(f.Cx_saham->width() - 8, f.Cx_saham->height() / 2));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& pg : r.Prepared().pages)
                for (const report::PreparedItem& i : pg.items)
                    texts << i.text;
            d.done(mrCancel);
        });
        QTest::mouseClick(f.B_Print, Qt::LeftButton, {}, QPoint(f.B_Print->width() - 12, f.B_Print->height() / 2));
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Rep_AccNotInGuyList"));
        QCOMPARE(r.Params(QStringLiteral("Rep")).Find(QStringLiteral("WithSahAcc"))->Value().toInt(), 1);
        QCOMPARE(r.Params(QStringLiteral("Rep")).Find(QStringLiteral("WithPerAcc"))->Value().toInt(), 1);
        QCOMPARE(r.Params(QStringLiteral("Rep")).Find(QStringLiteral("WithVisAcc"))->Value().toInt(), 0);
        const QString joined = texts.join(u'|');
        QVERIFY2(joined.contains(QStringLiteral("1002000139001")) && !joined.contains(QStringLiteral("1002000139003")),
                 qPrintable(joined));
        QCOMPARE(f.cxGrid3->ExportName(), QStringLiteral("ليست کدهاي حسابداري منتسب نشده به اشخاص"));
        // Removes the voucher so that its amounts do not reach other tests. The accounts and their
        // holders stay, but without lines they carry no balance.
        w->year(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 539; DELETE FROM dbo.HeadS WHERE A_Num = 539;"));
    }

    // The payment links against the TLS stand-in: per ticked party with a valid mobile one
    // request with the reference, the amount and the password opened for the list's right;
    // the success and both failure texts.
    void payLinks()
    {
        // The reference is the party's code followed by the Solar Hijri date and the time to the
        // second: 3101 + 14050311 + 090507. Two links for one party made within the same second
        // would therefore share a reference.
        QCOMPARE(TFRepBillList::PayLinkReference(QStringLiteral("3101"), QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7))),
                 QStringLiteral("310114050311090507"));
        // This test logs in as another user, so the whole session is kept and restored at the end.
        // The visibility is widened for that user, as the list would otherwise depend on whatever
        // the world gave him.
        qxtest::KeptSession keep;
        w->LoggedIn(QStringLiteral("5000"), {"FR_BedehkaranList"});
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Guys = 'ALL' WHERE User_code = '5000'"));
        w->SignedIn(QStringLiteral("5000"));
        auto signOut = qScopeGuard([this] { w->SignedOut(); });
        QTemporaryDir dir;
        localsrv::LocalServer::MakeCertificate(dir.filePath(QStringLiteral("svc.crt")), dir.filePath(QStringLiteral("svc.key")),
                                               QStringLiteral("127.0.0.1"));
        const auto read = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray cert = read(dir.filePath(QStringLiteral("svc.crt"))), key = read(dir.filePath(QStringLiteral("svc.key")));
        net::HttpsStandIn svc;
        QVERIFY(svc.Start(cert, key));
        QByteArray reply = R"({"ResCod":"1","Message":"ok"})";
        // The handler captures the reply by reference, so assigning a new body below changes what
        // the service answers to the next request without a restart.
        svc.SetHandler([&reply](const net::HttpStandIn::Request&) {
            net::HttpStandIn::Reply r;
            r.contentType = "application/json; charset=utf-8";
            r.body = reply;
            return r;
        });
        qxtest::Kept<net::TPayLinkTransport> transport(BillListPayLinkTransport());
        // The form takes its address and timeout from this transport instead of the real service.
        // The new certificate is added as trusted, since no public authority vouches for it and
        // the handshake would fail.
        BillListPayLinkTransport() = {.baseUrl = svc.BaseUrl() + u'/', .timeoutMs = 10000,
                                      .extraTrusted = QSslCertificate::fromData(cert, QSsl::Pem)};
        qxtest::Kept<bool> option(&TCompanyOptions::Send_PGatewayLink);
        qxtest::Kept<int> active(&TCompanyOptions::PGetWayActiveID);
        qxtest::Kept<QString> name(&TCompanyOptions::PayLinkName), user(&TCompanyOptions::PayLinkUserName);
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, true);
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 1);
        SetCompanyOption(&TCompanyOptions::PayLinkName, QStringLiteral("link1"));
        SetCompanyOption(&TCompanyOptions::PayLinkUserName, QStringLiteral("shop"));
        // The gateway number matches the active one set above; with another number the form would
        // not find the password that the request body is expected to carry.
        w->Gateway(1, QStringLiteral("p@ss"));
        qxtest::Kept<TSendSmsToAllFn> peer(SendSmsToAllPeer());
        SendSmsToAllPeer() = nullptr;
        qxtest::DialogScript script;
        TFRepBillList f(nullptr, {.BillListDebtors = true});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // There is no SMS sender here, yet the button is enabled because the payment link option
        // is on. In the SMS test the same option was off and the menu item hidden.
        QVERIFY(f.B_Sms->isEnabled() && f.N_PayLink->isVisible());
        tickRow(f, 0);   // 3101, 300
        tickRow(f, 2);   // 3104, no mobile: skipped
        // Date and time are fixed to the second, because the reference in the request contains
        // both.
        sys::Clock::SetFixed(QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7)));
        auto real = qScopeGuard([] { sys::Clock::SetReal(); });
        // No: nothing is sent.
        script.Answer(mrNo);
        f.N_PayLink->trigger();
        QCOMPARE(svc.Requests().size(), 0);
        script.Clear();
        // Two answers are queued, the first for the question and the second for the closing
        // message. The texts are then compared in that order.
        script.Answer(mrYes).Answer(mrOk);
        f.N_PayLink->trigger();
        QCOMPARE(script.Texts(), (QStringList{kMsgPayLinkAsk, kMsgPayLinkSent}));
        // Two rows were ticked but one request arrived, since 3104 has no mobile number.
        QCOMPARE(svc.Requests().size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(svc.Requests().last().body).object();
        QCOMPARE(body.value(u"InvoiceNo").toString(), QStringLiteral("310114050311090507"));
        QCOMPARE(body.value(u"MobileNo").toString(), QStringLiteral("09121110001"));
        QCOMPARE(body.value(u"Password").toString(), QStringLiteral("p@ss"));
        QCOMPARE(body.value(u"UserName").toString(), QStringLiteral("shop"));
        // Going through QVariant lets the amount be a JSON number or a string; calling toString on
        // the JSON value directly would give an empty text for a number.
        QCOMPARE(body.value(u"Amount").toVariant().toString(), QStringLiteral("300"));
        // The service's refusal with its message; a refusal without one.
        reply = R"({"ResCod":"0","Message":"شماره نامعتبر"})";
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.N_PayLink->trigger();
        QCOMPARE(script.Texts(), (QStringList{kMsgPayLinkAsk, QStringLiteral("شماره نامعتبر")}));
        // A message of "0" counts as no message, so the form falls back to its general failure
        // text instead of showing a bare zero.
        reply = R"({"ResCod":"0","Message":"0"})";
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.N_PayLink->trigger();
        QCOMPARE(script.Texts(), (QStringList{kMsgPayLinkAsk, kMsgPayLinkFailed}));
        // Three confirmed runs made one request each, so a refusal is not retried.
        QCOMPARE(svc.Requests().size(), 3);
        // The password never reaches the log.
        QVERIFY(!w->log().contains(QStringLiteral("p@ss")));
    }
};

QX_TEST_CLASS(TstPartyLists)
#include "tst_party_lists.moc"
