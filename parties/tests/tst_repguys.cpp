// The party reports: the last-activity report's parameters and figures (balance kind,
// comparison, price group, region with its sub-regions, the clear button), the credit
// report's (the credit box, above or below), the note balloon in place of the statement
// for a party with a note, the statement opened through a stand-in registered here (its
// labels and routines, one at a time, refused without the right), and the two templates.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UFast.h"
#include "core/UFormRegistry.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "parties/URegion.h"
#include "parties/URepGuys.h"
#include "parties/UselectTarafHesab.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the rows by view index, so the result follows the filter and the order shown, and a
// position set by Locate is not needed. Codes are trimmed before joining, which lets callers
// compare with plain text such as "1201,1202". An empty view gives an empty string.
QString codes(db::DataSet& ds)
{
    QStringList out;
    const int f = ds.FieldByName(u"Guy_Code").Index();
    for (int r = 0; r < ds.ViewRowCount(); ++r)
        out << ds.ViewValue(r, f).toString().trimmed();
    return out.join(u',');
}

// The statement window as far as the reports reach it: its labels and grid, and the
// routines it is asked to run, recorded.
class StatementStandIn : public QWidget, public TStepTaker {
public:
    // Static because the window is made by the registered routine and may be replaced or freed
    // before the test looks at what it was asked to do.
    static inline QStringList taken;
    static inline int alive = 0;
    explicit StatementStandIn(QWidget* owner) : QWidget(owner)
    {
        // Each new window starts the record afresh, so taken holds the steps of the latest window
        // alone, however many were opened before it.
        ++alive;
        taken.clear();
        // The labels are looked up by object name, so these names have to match the ones the
        // opening code fills in.
        for (const char* l : {"Label2", "Label4", "AzLb", "TaLb"})
            (new QLabel(this))->setObjectName(QString::fromLatin1(l));
        // A plain line edit under the grid's name is enough here; no rows are read from it.
        auto* g = new QLineEdit(this);
        g->setObjectName(QStringLiteral("cxGrid1"));
    }
    ~StatementStandIn() override { --alive; }
    // Only the target is kept, in the order of arrival, so a comparison with a list also checks
    // the order of the steps.
    void TakeStep(const TScreenStep& step) override { taken << step.target; }
    // The label found is used without a null check, so the name must be one of the four made in
    // the constructor.
    QString text(const char* label) const { return findChild<QLabel*>(QString::fromLatin1(label))->text(); }
};

// The printed texts of a memo over the prepared pages.
QStringList printed(report::Report& r, const QString& memo)
{
    // Goes page by page and item by item, so a memo in a row band yields one text for each printed
    // row, in print order. The report must have been prepared first; a memo that was not printed
    // gives an empty list.
    QStringList out;
    for (const report::PreparedPage& page : r.Prepared().pages)
        for (const report::PreparedItem& i : page.items)
            if (i.name == memo)
                out << i.text;
    return out;
}

} // namespace

// The slots run in the order they are declared and share the one company database that
// initTestCase fills. Each slot builds its own windows, but changes to the data carry over, so a
// slot that alters rows has to put them back.
class TstRepGuys : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // A member, not a local, because initTestCase overwrites the session value for the slots that
    // follow it.
    qxtest::Kept<QString> visGuys{&TSession::VisGuys};
    // Database ids, read back by name in initTestCase because the rows are inserted without giving
    // one.
    int tehran = 0, vanak = 0, karaj = 0, group = 0;

    // Finds the row by party code among the rows in view, then has the model turn the view row and
    // the field's column into an index. A party that is filtered out gives an invalid index, which
    // callers must expect.
    QModelIndex cell(grid::GridView* g, const QString& code, const QString& field)
    {
        db::DataSet& ds = *g->DataSet();
        const int f = ds.FieldByName(u"Guy_Code").Index();
        for (int r = 0; r < ds.ViewRowCount(); ++r)
            if (ds.ViewValue(r, f).toString().trimmed() == code)
                return g->Model()->IndexOfViewRow(r, g->ModelColumn(field));
        return {};
    }
    // A failed check returns from this helper only, and the calling slot runs on with the old
    // current cell. The message therefore carries the code, the field, its model column and the
    // codes listed, enough to tell a missing row from a missing column.
    void standOn(grid::GridView* g, const QString& code, const QString& field)
    {
        const QModelIndex i = cell(g, code, field);
        QVERIFY2(i.isValid(), qPrintable(code + u' ' + field + u' ' + QString::number(g->ModelColumn(field)) + u' ' + codes(*g->DataSet())));
        g->setCurrentIndex(i);
    }

private slots:
    void initTestCase()
    {
        // Comes first: the login and the fixture statements below all go through this object.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("repguys"));
        // FR_Bill_G is the right to the statement; drillDown takes it away for one step to see the
        // refusal.
        w->LoggedIn(QStringLiteral("5001"), {"F_LastBill", "F_GuyCredit", "FR_Bill_G"});
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        RegisterPartyScreens();
        // 1201 debtor 1,500,000 with a note, 1202 debtor 1,000,000, 1203 debtor 999,999,
        // 1204 creditor 2,000,000, 1205 no articles; 1201 and 1202 have credit limits.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "SELECT dbo.New_Guy('1201', 'آرش', 0, G_Credit => 1000000, Note => 'چک برگشتی دارد');"
            "SELECT dbo.New_Guy('1202', 'بهرام', 0, G_Credit => 2000000); SELECT dbo.New_Guy('1203', 'پرویز', 0);"
            "SELECT dbo.New_Guy('1204', 'تینا', 0); SELECT dbo.New_Guy('1205', 'ژاله', 0);"
            "SELECT dbo.New_GuyRegion('تهران'); SELECT dbo.New_GuyRegion('کرج');"
            "SELECT dbo.New_GuyRegion('ونک', (SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'تهران'));"
            "INSERT INTO dbo.Guy_Group (GG_Name, GGP_Id, GG_IsPriceGroup) VALUES ('عمده', 0, true), ('تبلیغ', 0, false);"
            "INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (1, '2024-04-10'), (2, '2024-05-20');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.A_Num, a.Acc_Code, v.cr > 0, v.dr, v.cr FROM (VALUES "
            "  ('1201', 1, 1000000, 0), ('1201', 2, 500000, 0), ('1202', 1, 1000000, 0), ('1203', 1, 999999, 0),"
            "  ('1204', 2, 0, 2000000)) v (g, m, dr, cr) "
            "JOIN dbo.HeadS h ON h.M_Num = v.m JOIN dbo.Guys_Acc a ON a.G_Code = v.g"));
        // 1201's received cheques: 300,000 on hand; 200,000 sent for collection (its second
        // row no longer names the payer); 50,000 given back; a paid cheque of 70,000 to it.
        w->year(QStringLiteral(
            "WITH acc AS (SELECT min(Acc_Code) AS a FROM dbo.Guys_Acc WHERE G_Code = '1201'), "
            "first AS (INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Price, Ch_SeAcc) "
            "          SELECT '0', 0, false, 200000, a FROM acc RETURNING Ch_AutoId), "
            "given AS (INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Price, Ch_SeAcc) "
            "          SELECT '0', 0, false, 50000, a FROM acc RETURNING Ch_AutoId) "
            "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Price, Ch_SeAcc, PS_AutoId, FS_AutoId) "
            "SELECT '0', 0, true, 300000, a, 0, 0 FROM acc "
            "UNION ALL SELECT '0', 1, true, 200000, NULL, Ch_AutoId, Ch_AutoId FROM first "
            "UNION ALL SELECT '0', 4, true, 50000, NULL, Ch_AutoId, Ch_AutoId FROM given "
            "UNION ALL SELECT '1', 7, true, 70000, a, 0, 0 FROM acc"));
        auto region = [&](const char* name) {
            return w->co().ExecScalar(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = '%1'").arg(QString::fromUtf8(name))).toInt();
        };
        // ونک was inserted with تهران as its parent, while کرج stands on its own, so a filter on
        // تهران must reach two regions and one on کرج only itself.
        tehran = region("تهران");
        vanak = region("ونک");
        karaj = region("کرج");
        group = w->co().ExecScalar(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'عمده'")).toInt();
        // Region and group overlap in one party on purpose of the filters: 1201 is in تهران, 1202
        // in ونک, 1203 in کرج, and the group holds 1202 and 1204. تهران alone gives 1201 and 1202,
        // the group alone 1202 and 1204, both together just 1202. 1205 has neither.
        w->year(QStringLiteral("UPDATE dbo.Guys SET G_Region = %1 WHERE Guy_Code = '1201';"
                               "UPDATE dbo.Guys SET G_Region = %2 WHERE Guy_Code = '1202';"
                               "UPDATE dbo.Guys SET G_Region = %3 WHERE Guy_Code = '1203';"
                               "UPDATE dbo.Guys SET G_Group = %4 WHERE Guy_Code IN ('1202', '1204')")
                    .arg(tehran)
                    .arg(vanak)
                    .arg(karaj)
                    .arg(group));
    }
    void cleanupTestCase() { w.reset(); }

    // The parameters the choices give and the parties they list.
    void lastBill_data()
    {
        // kindItem and compareItem are positions in the choice boxes, not the parameters:
        // positions 0, 1, 2 of the kind give list kinds 2, 0, 1, and positions 0, 1, 2 of the
        // comparison give L, E, S.
        QTest::addColumn<int>("kindItem");
        QTest::addColumn<int>("compareItem");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("listKind");
        QTest::addColumn<QString>("compareKind");
        QTest::addColumn<QString>("listed");
        // The limit is inclusive: 1202 owes exactly 1,000,000 and is listed, 1203 with 999,999 is
        // not. The amount is typed with separators here and without them in the next row.
        QTest::newRow("debtors at least 1,000,000") << 1 << 0 << "1,000,000" << 0 << "L" << "1201,1202";
        // 1202 sits on the limit again and is listed from this side too; 1201 with 1,500,000 drops
        // out.
        QTest::newRow("debtors at most 1,000,000") << 1 << 2 << "1000000" << 0 << "S" << "1202,1203";
        // An empty amount counts as 0, so at least 0 leaves every creditor in, which is 1204.
        QTest::newRow("creditors") << 2 << 0 << "" << 1 << "L" << "1204";
        // The amount is compared whatever its side: 1204 matches 2,000,000 though it is a credit
        // balance.
        QTest::newRow("all equal to 2,000,000") << 0 << 1 << "2000000" << 2 << "E" << "1204";
        // A creditor does not count as below zero. Only 1205, which has no lines and so a balance
        // of 0, is at most 0.
        QTest::newRow("all, empty amount at most 0") << 0 << 2 << "" << 2 << "S" << "1205";
    }
    void lastBill()
    {
        QFETCH(int, kindItem);
        QFETCH(int, compareItem);
        QFETCH(QString, amount);
        // A new window for each data row, so that no choice is left over from the row before.
        TFRepLastBillGuy f;
        QVERIFY(!f.MsReport.Active());   // empty until the first calculation
        QCOMPARE(f.Rg_Compare->Value().toString(), QStringLiteral("S"));
        QCOMPARE(f.RepKind(), QStringLiteral("ACC"));
        // Both choices and the amount are in place before Enter, so the list checked below is
        // calculated from all three.
        f.Rg_Compare->SetItemIndex(compareItem);
        f.Rg_ListKind->SetItemIndex(kindItem);
        f.E_Amount->setText(amount);
        QTest::keyClick(f.E_Amount, Qt::Key_Return);   // Enter in the amount box calculates
        // QTEST compares with the column of that name in the current data row.
        QTEST(f.ListKind(), "listKind");
        QTEST(f.CompareKind(), "compareKind");
        QCOMPARE(f.GroupId(), 0);
        QCOMPARE(f.RegionId(), 0);
        QTEST(codes(f.MsReport), "listed");
    }

    // One window goes through the whole slot, so each step builds on the choices the previous one
    // left; the order of the steps matters.
    void lastBillFigures()
    {
        TFRepLastBillGuy f;
        // Preset: at most an empty amount, the parties without a balance.
        f.Rg_Compare->SetItemIndex(0);   // a click calculates: at least 0
        // No Calculate call was made: the change of the comparison alone has opened the data set.
        QVERIFY(f.MsReport.Active());
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203,1204,1205"));
        f.Rg_ListKind->SetItemIndex(1);
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203"));
        f.Rg_ListKind->SetItemIndex(0);
        // A party with a note has its code in maroon.
        QCOMPARE(cell(f.cxGrid1, QStringLiteral("1201"), QStringLiteral("Guy_Code")).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0x80, 0, 0));
        // Without a note the same column keeps another colour.
        QVERIFY(cell(f.cxGrid1, QStringLiteral("1202"), QStringLiteral("Guy_Code")).data(Qt::ForegroundRole).value<QColor>()
                != QColor(0x80, 0, 0));
        // The colour marks the code cell alone, not the rest of the row of a party with a note.
        QVERIFY(cell(f.cxGrid1, QStringLiteral("1201"), QStringLiteral("G_Name")).data(Qt::ForegroundRole).value<QColor>()
                != QColor(0x80, 0, 0));
        // FieldByName reads the current record, so each party has to be located before its figures
        // are checked.
        QVERIFY(f.MsReport.Locate(u"Guy_Code", QStringLiteral("1201")));
        // 1,000,000 from the first document and 500,000 from the second. The amount carries no
        // sign here; the side is in tash.
        QCOMPARE(f.MsReport.FieldByName(u"mandeh").AsString(), QStringLiteral("1500000"));
        QCOMPARE(f.MsReport.FieldByName(u"tash").AsString(), QStringLiteral("بد"));
        // 1201 has lines on 10 April and 20 May 2024; the later day counts, shown as solar date
        // text.
        QCOMPARE(f.MsReport.FieldByName(u"L_ActDate").AsString(), DateToFarsiStr(QDate(2024, 5, 20)));
        QVERIFY(f.MsReport.Locate(u"Guy_Code", QStringLiteral("1204")));
        QCOMPARE(f.MsReport.FieldByName(u"mandeh").AsString(), QStringLiteral("2000000"));
        QCOMPARE(f.MsReport.FieldByName(u"tash").AsString(), QStringLiteral("بس"));
        QVERIFY(f.MsReport.Locate(u"Guy_Code", QStringLiteral("1205")));
        // A party without lines has a null date and a dash for the side, yet still appears in the
        // list.
        QVERIFY(f.MsReport.FieldByName(u"L_ActDate").IsNull());
        QCOMPARE(f.MsReport.FieldByName(u"tash").AsString(), QStringLiteral("-"));
        // The footer nets the balances shown: debtors 1,500,000 + 1,000,000 + 999,999 less
        // the creditor's 2,000,000, not the sum of the amounts (5,499,999).
        QCOMPARE(db::ValueConv::AsCurrency(f.cxGrid1->SummaryValue(QStringLiteral("mandeh"))), Currency::FromRials(1499999));
        // The value and the displayed text are checked apart, since the text also has to group the
        // digits.
        QVERIFY2(f.cxGrid1->SummaryText(QStringLiteral("mandeh")).contains(QStringLiteral("1,499,999")),
                 qPrintable(f.cxGrid1->SummaryText(QStringLiteral("mandeh"))));
        f.Rg_ListKind->SetItemIndex(2);  // the creditors alone: a credit total
        QCOMPARE(db::ValueConv::AsCurrency(f.cxGrid1->SummaryValue(QStringLiteral("mandeh"))), Currency::FromRials(-2000000));
        f.Rg_ListKind->SetItemIndex(0);

        // The price group and the region (its sub-regions too); the clear button empties both.
        QVERIFY(f.L_Group->SetKeyValue(group));
        // The key was set from code, so the list is calculated explicitly before it is read.
        f.Calculate();
        QCOMPARE(codes(f.MsReport), QStringLiteral("1202,1204"));
        qxtest::DialogScript script;
        // The answer is handed over before ChooseRegion opens the dialog, because the call returns
        // only when the region has been chosen. The cast to a reference throws if a dialog of
        // another type comes up.
        script.Do([&](QDialog& d) {
            auto& r = dynamic_cast<TFFindRegion&>(d);
            r.E_Code->setText(QString::number(tehran));
            // Setting the text from code sends no key event, so a key release follows it. A
            // release types nothing, and the id in the box stays as it was.
            QTest::keyRelease(r.E_Code, Qt::Key_1);
            QTest::keyClick(r.Tree, Qt::Key_Return);
        });
        f.ChooseRegion();
        QCOMPARE(f.E_Region->text(), QStringLiteral("تهران"));
        QCOMPARE(f.RegionId(), tehran);
        f.Calculate();
        QCOMPARE(codes(f.MsReport), QStringLiteral("1202"));   // in ونک under تهران, and of the group
        // Index -1 means no group; the region stays, so 1201 of تهران itself joins 1202.
        f.L_Group->setCurrentIndex(-1);
        f.Calculate();
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202"));
        // The region is given by its id alone, without the dialog; the calculation follows the id
        // box.
        f.E_RegionId->setText(QString::number(karaj));
        f.Calculate();
        QCOMPARE(codes(f.MsReport), QStringLiteral("1203"));
        QVERIFY(f.L_Group->SetKeyValue(group));
        // The click calculates by itself: the full list is checked below without a call to
        // Calculate.
        f.B_ClearFilter->click();
        QCOMPARE(f.GroupId(), 0);
        QCOMPARE(f.RegionId(), 0);
        QVERIFY(f.E_Region->text().isEmpty());
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203,1204,1205"));

        // The last activity is the day of the latest dated line on the party's accounts,
        // also once a day's lines are taken away (its totals then hold nothing).
        const auto lastDays = [&] {
            // Asks the list routine directly and folds the result into one string of code:date
            // pairs, with "-" for no date. The order by code makes two such strings comparable.
            return w->co().ExecScalar(QStringLiteral("SELECT string_agg(Guy_Code || ':' || coalesce(L_ActDate, '-'), ' ' ORDER BY Guy_Code) "
                                                     "FROM dbo.usp_List_Guys(2, '', 0, 0, 0, 'All')")).toString();
        };
        const auto fromLines = [&] {
            // The same string worked out from the document lines themselves, as an independent
            // reference. The left join keeps a party without lines, so 1205 appears here as
            // "1205:-" too.
            return w->co().ExecScalar(QStringLiteral(
                "SELECT string_agg(g.Guy_Code || ':' || coalesce(dbo.pdate(l.d), '-'), ' ' ORDER BY g.Guy_Code) FROM dbo.Guys g "
                "LEFT JOIN (SELECT a.G_Code, max(h.User_Date) AS d FROM dbo.Guys_Acc a JOIN dbo.Sanad s ON s.Acc_Code = a.Acc_Code "
                "           JOIN dbo.HeadS h ON h.A_Num = s.Num GROUP BY a.G_Code) l ON l.G_Code = g.Guy_Code")).toString();
        };
        QCOMPARE(lastDays(), fromLines());
        // Moves 1201's line of the second document aside. The temporary table belongs to the
        // database session, so the statement that puts the line back must run in the same one.
        w->year(QStringLiteral("CREATE TEMPORARY TABLE kept AS SELECT s.* FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                               "JOIN dbo.Guys_Acc a ON a.Acc_Code = s.Acc_Code WHERE h.M_Num = 2 AND a.G_Code = '1201';"
                               "DELETE FROM dbo.Sanad WHERE ID IN (SELECT ID FROM kept)"));
        QCOMPARE(lastDays(), fromLines());
        // With the line of 20 May gone, the date has to fall back to 10 April and not stay at the
        // day whose line was removed.
        QVERIFY(lastDays().contains(QStringLiteral("1201:") + DateToFarsiStr(QDate(2024, 4, 10))));
        // Puts the line back for the slots that follow, which expect 1201 to owe 1,500,000. The ID
        // column is left out, so the row gets a new one.
        w->year(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT Num, Acc_Code, Type, BEDEH, BESTAN FROM kept;"
                               "DROP TABLE kept"));
        QCOMPARE(lastDays(), fromLines());

        // The party search filters by every word of the name; Delete clears it.
        f.E_Search->setText(QStringLiteral("هرا"));
        // The text is found inside a word as well: it is the middle of بهرام, and no other name
        // has it.
        QCOMPARE(codes(f.MsReport), QStringLiteral("1202"));
        QTest::keyClick(f.E_Search, Qt::Key_Delete);
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203,1204,1205"));
        // No dialog other than the scripted region choice may have come up during the slot.
        QCOMPARE(script.Unexpected(), QStringList{});
    }

    // The window's keys: F5 calculates, Esc closes.
    void keys()
    {
        // On the heap because closing the window deletes it; a local would be destroyed a second
        // time at the end of the slot.
        auto* f = new TFRepLastBillGuy;
        QPointer<TFRepLastBillGuy> alive(f);
        f->show();
        f->activateWindow();
        // Keyboard shortcuts act only in the active window, so the keys wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->cxGrid1->setFocus();
        QTest::keyClick(f->cxGrid1, Qt::Key_F5);
        QVERIFY(f->MsReport.Active());
        QTest::keyClick(f->cxGrid1, Qt::Key_Escape);
        // A deferred delete waits for the event loop, which does not run here, so it is delivered
        // by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);   // closing frees it
    }

    // Two parties have a limit: 1201 owes 1,500,000 against 1,000,000, so it is above, and 1202
    // owes 1,000,000 against 2,000,000, so it is below. The other three are listed only while the
    // credit box is unticked.
    void credit()
    {
        TFRepGuyCredit f;
        f.resize(900, 500);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Calculated when shown; the credit box unticked: no limit, whatever the choice shows.
        QVERIFY(f.MsReport.Active());
        QVERIFY(!f.Cb_Credit->isChecked() && !f.Rg_Credit->isEnabled());
        QCOMPARE(f.Rg_Credit->Value().toString(), QStringLiteral("L"));
        QCOMPARE(f.ListKind(), QString());
        QCOMPARE(f.BillWithAghsat(), 0);
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203,1204,1205"));
        QVERIFY(f.MsReport.Locate(u"Guy_Code", QStringLiteral("1204")));
        // This report signs the balance: a creditor is negative here, where the last-activity
        // report gives 2000000 and a separate side.
        QCOMPARE(f.MsReport.FieldByName(u"mandeh").AsString(), QStringLiteral("-2000000"));
        QVERIFY(f.MsReport.Locate(u"Guy_Code", QStringLiteral("1201")));
        QCOMPARE(f.MsReport.FieldByName(u"Credit").AsString(), QStringLiteral("1000000"));
        // Only the cheque on hand counts; the 50,000 given back and the 70,000 paid to the party
        // are in neither figure.
        QCOMPARE(f.MsReport.FieldByName(u"ExistsCheqe").AsString(), QStringLiteral("300000"));
        // The cheque sent for collection counts for 1201 although its latest row names no payer;
        // the account stands on its first row only.
        QCOMPARE(f.MsReport.FieldByName(u"InFlowCheqe").AsString(), QStringLiteral("200000"));
        QVERIFY(f.MsReport.Locate(u"Guy_Code", QStringLiteral("1202")));
        QCOMPARE(f.MsReport.FieldByName(u"ExistsCheqe").AsString(), QStringLiteral("0"));
        // The choice can still be moved from code while disabled, but it must not reach the
        // parameter or the list until the box is ticked.
        f.Rg_Credit->SetItemIndex(1);
        QCOMPARE(f.ListKind(), QString());
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203,1204,1205"));

        f.Cb_Credit->setChecked(true);   // calculates, the choice comes on
        QVERIFY(f.Rg_Credit->isEnabled());
        QCOMPARE(f.ListKind(), QStringLiteral("S"));
        QCOMPARE(codes(f.MsReport), QStringLiteral("1202"));
        f.Rg_Credit->SetItemIndex(0);
        QCOMPARE(f.ListKind(), QStringLiteral("L"));
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201"));
        // Only the parameter is checked here, turning from 0 to 1.
        f.Cb_Aghsat->setChecked(true);
        QCOMPARE(f.BillWithAghsat(), 1);
        f.Cb_Credit->setChecked(false);
        QVERIFY(!f.Rg_Credit->isEnabled());
        QCOMPARE(f.ListKind(), QString());
        QCOMPARE(codes(f.MsReport), QStringLiteral("1201,1202,1203,1204,1205"));
    }

    // The note in a balloon instead of the statement; the statement through the registry,
    // nothing while it is not registered, refused without the right, one at a time.
    void drillDown()
    {
        // Declared before the dispatcher and the reports, so it is destroyed after them; the
        // reports hold a plain pointer to the dispatcher.
        QMdiArea area;
        area.resize(1200, 700);
        TActionDispatcher opener(&area, &area);
        TFRepLastBillGuy f;
        f.Dispatcher = &opener;
        f.resize(1000, 500);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // At least 0 brings all five parties into view; the preset would list 1205 alone, and
        // standOn would find no cell.
        f.Rg_Compare->SetItemIndex(0);
        qxtest::DialogScript script;

        // Not registered: nothing at all.
        QVERIFY(!IsFormRegistered(kPartyStatementScreen));
        // 1202 has no note, so this drill-down heads for the statement and not for the balloon.
        standOn(f.cxGrid1, QStringLiteral("1202"), QStringLiteral("Guy_Code"));
        f.DrillDown();
        QCOMPARE(area.subWindowList().size(), 0);
        QCOMPARE(script.Texts(), QStringList{});

        // Comes after the step above, which needs the screen to be unregistered.
        RegisterForm(kPartyStatementScreen, [](QWidget* owner) -> QWidget* { return new StatementStandIn(owner); });
        // The party code of a party with a note: the balloon, no statement.
        standOn(f.cxGrid1, QStringLiteral("1201"), QStringLiteral("Guy_Code"));
        // visualRect answers in viewport coordinates, which is also where an item view takes its
        // mouse events.
        const QPoint at = f.cxGrid1->visualRect(f.cxGrid1->currentIndex()).center();
        QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(f.FactorAssist);
        QVERIFY(f.FactorAssist->isVisible());
        QCOMPARE(f.FactorAssist->Title(), QStringLiteral("يادآوري :"));
        QCOMPARE(f.FactorAssist->Text(), QStringLiteral("چک برگشتی دارد"));
        QCOMPARE(f.FactorAssist->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(area.subWindowList().size(), 0);
        f.FactorAssist->hide();

        // Another column of that party: the statement, with the party and the year.
        standOn(f.cxGrid1, QStringLiteral("1201"), QStringLiteral("G_Name"));
        // The plus key of the keypad drills down from the grid just as the double click does.
        QTest::keyClick(f.cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(area.subWindowList().size(), 1);
        auto* s = dynamic_cast<StatementStandIn*>(area.subWindowList().first()->widget());
        QVERIFY(s);
        QCOMPARE(s->text("Label2"), QStringLiteral("1201"));
        QCOMPARE(s->text("Label4"), QStringLiteral("آرش"));
        QCOMPARE(s->text("AzLb"), DateToFarsiStr(YearBeginDate));
        QCOMPARE(s->text("TaLb"), DateToFarsiStr(YearEndDate));
        // The order counts as well as the names, since the list keeps the steps as they arrived.
        QCOMPARE(StatementStandIn::taken,
                 (QStringList{"Compute_Mandeh_az_Ghabl", "CreateRepSoratHesabGugs", "CalcSummery"}));
        QCOMPARE(s->objectName(), QStringLiteral("FRepSoratHesabGugs"));

        // A second one replaces the first.
        standOn(f.cxGrid1, QStringLiteral("1202"), QStringLiteral("Guy_Code"));
        f.DrillDown();
        // Lets pending events finish, so the replaced window is not still counted as alive.
        QCoreApplication::processEvents();
        QCOMPARE(StatementStandIn::alive, 1);
        QCOMPARE(area.subWindowList().size(), 1);
        // The earlier pointer belongs to the window that was replaced and must be fetched anew
        // before use.
        s = dynamic_cast<StatementStandIn*>(area.subWindowList().first()->widget());
        QCOMPARE(s->text("Label2"), QStringLiteral("1202"));

        // Without the statement's right: the refusal, and the open one stays.
        {
            // In a block of its own, so the right is back before the credit report opens a
            // statement further down.
            qxtest::Kept<bool> right{UserAccess.FR_Bill_G};
            UserAccess.FR_Bill_G = false;
            standOn(f.cxGrid1, QStringLiteral("1203"), QStringLiteral("Guy_Code"));
            f.DrillDown();
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
            // Also shows that the open window was left in place: a replacement would have carried
            // 1203.
            QCOMPARE(s->text("Label2"), QStringLiteral("1202"));
        }

        // The credit report shows the note from the name column.
        TFRepGuyCredit c;
        c.Dispatcher = &opener;
        c.resize(1000, 500);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // The columns are the other way round in this report: the code opens the statement even
        // for a party with a note, and the name shows the balloon.
        standOn(c.cxGrid1, QStringLiteral("1201"), QStringLiteral("Guy_Code"));
        c.DrillDown();
        QVERIFY(!c.FactorAssist);
        // Three steps and not a running total, because the new window cleared the record.
        QCOMPARE(StatementStandIn::taken.size(), 3);
        QCOMPARE(dynamic_cast<StatementStandIn*>(area.subWindowList().first()->widget())->text("Label2"), QStringLiteral("1201"));
        standOn(c.cxGrid1, QStringLiteral("1201"), QStringLiteral("G_Name"));
        c.DrillDown();
        QVERIFY(c.FactorAssist && c.FactorAssist->isVisible());
        QCOMPARE(c.FactorAssist->Text(), QStringLiteral("چک برگشتی دارد"));
        c.FactorAssist->hide();
    }

    // Printing: nothing to print on an empty list; the templates with the window's values.
    void printing()
    {
        qxtest::DialogScript script;
        TFRepLastBillGuy f;
        // Nothing has been calculated yet, so there are no rows and the message takes the place of
        // a printout.
        f.PrintReport();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اطلاعاتي براي چاپ وجود ندارد")});
        {
            // Exports need the group's switch.
            qxtest::Kept<decltype(GroupWorkFlags)> flags{GroupWorkFlags};
            GroupWorkFlags = 0;
            // Only the last text is compared, since the message about the empty list is still in
            // the script's record.
            f.ExportClick(grid::ExportFormat::Text);
            QCOMPARE(script.LastText(), kOperationRefusal);
        }

        SetupReportEngine();
        // The kind is set last on purpose of the calculation it sets off: by then the comparison
        // and the amount are in place, and no call to Calculate follows.
        f.Rg_Compare->SetItemIndex(0);
        f.E_Amount->setText(QStringLiteral("1000000"));
        f.Rg_ListKind->SetItemIndex(1);
        report::Report r;
        // The template is read from the program's own directory, so RepSource has to lie there
        // when the test runs.
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepLastBill.fr3"))));
        r.SetConnection(&w->co());
        // Hands the window's values to the report, so it has to come after the choices are made
        // and before Prepare.
        f.SetUpReport(r);
        QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
        QCOMPARE(printed(r, QStringLiteral("MCode")), (QStringList{"1201", "1202"}));
        // 1,500,000 of 1201 and 1,000,000 of 1202.
        QCOMPARE(printed(r, QStringLiteral("MSumMandeh")), QStringList{"2,500,000"});

        TFRepGuyCredit c;
        // This window is never shown, so ticking the box is what calculates; with the first choice
        // in force, only 1201 is above its limit.
        c.Cb_Credit->setChecked(true);
        report::Report rc;
        QVERIFY(rc.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepGuyCredit.fr3"))));
        rc.SetConnection(&w->co());
        c.SetUpReport(rc);
        QVERIFY2(rc.Prepare(), qPrintable(rc.Errors().join(u'\n')));
        QCOMPARE(printed(rc, QStringLiteral("MCode")), QStringList{"1201"});
        c.Cb_Credit->setChecked(false);
        // The same report is set up and prepared again. Five codes, not six, show that the new
        // pages replace those of the first run.
        c.SetUpReport(rc);
        QVERIFY2(rc.Prepare(), qPrintable(rc.Errors().join(u'\n')));
        QCOMPARE(printed(rc, QStringLiteral("MCode")).size(), 5);
    }
};

QX_TEST_CLASS(TstRepGuys)
#include "tst_repguys.moc"
