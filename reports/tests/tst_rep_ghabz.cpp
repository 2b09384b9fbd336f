// The receipt and dispatch reports on a small ledger: two goods items and two parties with
// dispatch notes from a sale invoice, a note without invoice and a transfer (and an opening
// row, a row out of the period, a goods item the user does not see): the server's lines and
// sums; the window's four scopes by its keys and pickers (caption, columns, rows), scope 11
// always lines and printed by "Havale_1K1T", the summed view, a to-date change rerun before
// a print, the drill-down with its right and the viewer replaced, the export refused
// without the group's switch; the receipt report's hidden voucher number and its summed
// row that opens nothing; the goods chooser of a user who sees three goods.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/URepGhabz.h"
#include "reports/inventory/URepKardexKala.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "reports/tests/ReportTestHelpers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/documents/UEditGhabzAnbar.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// "goods|party|qty|number" of each row, in the report's order.
QStringList ghabzRows(db::Query& q)
{
    QStringList out;
    if (!q.Active())
        return out;
    const int k = q.FieldByName(u"K_Code").Index(), t = q.FieldByName(u"T_Code").Index(), n = q.FieldByName(u"Qty").Index(),
              g = q.FieldByName(u"NuGhabz").Index();
    for (int i = 0; i < q.ViewRowCount(); ++i)
        out << q.ViewValue(i, k).toString() + u'|' + q.ViewValue(i, t).toString() + u'|'
                   + QString::number(q.ViewValue(i, n).toDouble()) + u'|' + q.ViewValue(i, g).toString();
    return out;
}

QString ghabzColumns(TFRepGhabz& f)
{
    QStringList out;
    for (const char* c : {"Note", "T_Name", "K_Name", "A_Name", "shdate", "NuGhabz", "NuSanad"})
        if (f.cxGrid1->IsColumnShown(QString::fromLatin1(c)))
            out << QString::fromLatin1(c);
    return out.join(u',');
}

void ghabzType(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A date typed into a box as a person does: the box selected whole, the digits typed.
void ghabzDate(ui::SolarDateEdit* box, const char* digits)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

// The goods chooser by keys: part of the name typed, Enter to the list, Enter to take it.
void ghabzChoose(TFRepGhabz& f, const QString& name)
{
    QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
    QVERIFY(f.PKala->isVisible());
    QVERIFY(!f.cxGrid1->isEnabled());
    ghabzType(f.PKala->E_Name, name);
    QTest::keyClick(f.PKala->E_Name, Qt::Key_Return);
    QTest::keyClick(f.PKala->G_Kala, Qt::Key_Return);
    QVERIFY(!f.PKala->isVisible());
    QVERIFY(f.cxGrid1->isEnabled());
}


} // namespace

class TstRepGhabz : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};
    // The party the stand-in picker gives next (empty: the nothing-selected answer), and the
    // list kind it was opened with.
    QString nextParty;
    int pickerKind = -9;

    void pickParty(const QString& code) { nextParty = code; }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("repghabz"));
        RegisterInventoryReportScreens();
        RegisterGhabzEditScreens();
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetCompanyOption(&TCompanyOptions::RepInventory_BdateKind, {});
        SetCompanyOption(&TCompanyOptions::RepInventory_DayAgo, 41);   // from 1403/01/01
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');
            INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پیچ سر تخت'), ('K2', 'مهره ریز'), ('K3', 'واشر'), ('K4', 'میخ');
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102']) a,
                unnest(ARRAY['K1', 'K2', 'K3', 'K4']) k;
            INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000190001', 'فرشید'), ('1002000190002', 'بهمن');
            INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('2001', 'فرشید'), ('2002', 'بهمن');
            INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2001', '1002000190001', '10020001'),
                ('2002', '1002000190002', '10020001');
            INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (310, 310, '2024-04-01', false);
            INSERT INTO dbo.H_KH (NuKH, KH_Date, Credit_AccCode, S_A_Num) VALUES (7, '2024-04-01', '1002000190002', 310);
            CREATE FUNCTION pg_temp.move(k text, a text, dir integer, q numeric, d timestamp, kind text, o integer, dk text,
                                         dn integer, party text, num integer)
            RETURNS bigint LANGUAGE sql AS $$
                WITH e AS (SELECT Id_Ghabz FROM dbo.H_Ghabz WHERE Type_ghabz = CASE WHEN dir = 1 THEN 0 ELSE 1 END AND NuGhabz = num),
                n AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Note, Taraf_AccCode)
                      SELECT num, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d), 'سند ' || num, nullif(party, '')
                      WHERE NOT EXISTS (SELECT FROM e) RETURNING Id_Ghabz),
                h AS (SELECT Id_Ghabz FROM e UNION ALL SELECT Id_Ghabz FROM n)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ord0,
                                            Doc_Kind, Doc_No, Taraf_AccCode, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, 'U', kind, o,
                       nullif(dk, ''), nullif(dn, 0), nullif(party, ''), false
                FROM h RETURNING Move_ID $$;
            -- The opening and a purchase (with its voucher), a receipt without invoice.
            SELECT pg_temp.move('K1', '101', 1, 30, '2024-03-20', 'BYM', 0, '', 0, '', 101);
            SELECT pg_temp.move('K1', '101', 1, 20, '2024-04-01', 'KH', 1, 'KH', 7, '1002000190002', 102);
            SELECT pg_temp.move('K3', '101', 1, 5, '2024-04-02', 'GH8', 1, '', 0, '1002000190002', 103);
            -- A sale of two lines, a note without invoice, a transfer, a sale after the
            -- period, a goods item the user does not see.
            SELECT pg_temp.move('K1', '101', -1, 3, '2024-04-05', 'FO', 1, 'FO', 12, '1002000190001', 1);
            SELECT pg_temp.move('K2', '101', -1, 2, '2024-04-05', 'FO', 1, 'FO', 12, '1002000190001', 1);
            SELECT pg_temp.move('K1', '101', -1, 4, '2024-04-10', 'GH7', 1, '', 0, '1002000190002', 2);
            SELECT pg_temp.move('K1', '101', -1, 1, '2024-04-12', 'TBH', 1, '', 0, '', 3);
            SELECT pg_temp.move('K1', '102', 1, 1, '2024-04-12', 'TBR', 1, '', 0, '', 104);
            SELECT pg_temp.move('K1', '101', -1, 6, '2024-04-20', 'FO', 1, 'FO', 13, '1002000190001', 4);
            SELECT pg_temp.move('K1', '101', -1, 9, '2024-06-01', 'FO', 1, 'FO', 14, '1002000190001', 5);
            SELECT pg_temp.move('K4', '101', -1, 8, '2024-04-06', 'FO', 1, 'FO', 15, '1002000190001', 6);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95792', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5792', 'انباردار', '95792', 'ALL', 'K1,K2,K3');)"));
        w->SignedIn(QStringLiteral("5792"));
        kept = std::make_unique<qxtest::KeptSession>();
        sys::Clock::SetFixed(QDateTime(QDate(2024, 4, 30), QTime(10, 0)));   // 1403/02/11
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            pickerKind = o.viewKind == THVK_Guys ? o.kindIndex : -1;
            TTarafHesabValue v;
            v.TH_SelectedKind = nextParty.isEmpty() ? SK_NonSelected : SK_GuyCode;
            v.TH_Code = nextParty;
            v.TH_Name = nextParty == u"2001" ? QStringLiteral("فرشید") : QStringLiteral("بهمن");
            return v;
        };
    }
    void cleanupTestCase()
    {
        SelectTarafHesabPeer() = {};
        sys::Clock::SetReal();
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The functions: lines of every origin in the period (no opening, nothing after it, no
    // goods item the user does not see), in date, number and row order; a party by its code
    // or its account; the sums per goods item and party; the receipts' voucher number.
    void serverRows()
    {
        db::Query q;
        q.SetConnection(&FDM1->MSConnection1);
        auto run = [&](const QString& sql) {
            q.Close();
            q.SetSQL(sql);
            q.Open();
            return ghabzRows(q);
        };
        const QString period = QStringLiteral("AzDate => '2024-04-01', TaDate => '2024-04-30 00:00'");
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_HavalehAnbar('0', %1)").arg(period)),
                 (QStringList{"K1|1002000190001|3|1", "K2|1002000190001|2|1", "K1|1002000190002|4|2", "K1||1|3",
                              "K1|1002000190001|6|4"}));
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_HavalehAnbar('0', TCode => '2001', KCode => 'K1', %1)").arg(period)),
                 (QStringList{"K1|1002000190001|3|1", "K1|1002000190001|6|4"}));
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_HavalehAnbar('1', %1)").arg(period)),
                 (QStringList{"K2|1002000190001|2|0", "K1||1|0", "K1|1002000190002|4|0", "K1|1002000190001|9|0"}));
        QCOMPARE(q.FieldByName(u"A_Name").AsString() + q.FieldByName(u"shdate").AsString() + q.FieldByName(u"Note").AsString(),
                 QString());
        // The day of the to-date counts whole; the party's name is its account's.
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_HavalehAnbar('0', TCode => '1002000190002', "
                                    "AzDate => '2024-04-10 18:00', TaDate => '2024-04-10')")),
                 QStringList{"K1|1002000190002|4|2"});
        QCOMPARE(q.FieldByName(u"T_Name").AsString() + u'|' + q.FieldByName(u"shdate").AsString() + u'|'
                     + q.FieldByName(u"A_Name").AsString() + u'|' + q.FieldByName(u"K_Name").AsString(),
                 QStringLiteral("بهمن|1403/01/22|مرکزی|پیچ سر تخت"));
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_ResidAnbar('0', %1)").arg(period)),
                 (QStringList{"K1|1002000190002|20|102", "K3|1002000190002|5|103", "K1||1|104"}));
        q.First();
        QCOMPARE(q.FieldByName(u"NuSanad").AsInteger(), 310);
        q.Next();
        QVERIFY(q.FieldByName(u"NuSanad").IsNull());
        // The goods filters: the business's own goods, a supplier's (none here), a group.
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_ResidAnbar('0', %1, ProKind => 'i')").arg(period)).size(), 3);
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_ResidAnbar('0', %1, ProKind => 'E', ProCode => 41)").arg(period)),
                 QStringList());
        QCOMPARE(run(QStringLiteral("SELECT * FROM dbo.Rep_ResidAnbar('0', %1, K_Group => '10')").arg(period)), QStringList());
    }

    // The dispatch report by keys: the four scopes, scope 11 lines whatever the view kind and
    // its print, the summed view, the chart item, the party picker's preset.
    void scopesAndPrint()
    {
        qxtest::DialogScript script;
        TFRepHavaleh f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش حواله"));
        QCOMPARE(f.AzDate->text() + u'|' + f.TaDate->text(), QStringLiteral("1403/01/01|1403/02/11"));
        QVERIFY(!f.MsRep.Active());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش حواله همه کالاها از همه اشخاص"));
        QCOMPARE(ghabzColumns(f), QStringLiteral("T_Name,K_Name,A_Name,shdate,NuGhabz"));
        QCOMPARE(ghabzRows(f.MsRep).size(), 5);
        QCOMPARE(f.cxGrid1->SummaryText(QStringLiteral("Qty")), QStringLiteral("16"));

        ghabzChoose(f, QStringLiteral("پیچ"));
        QCOMPARE(f.L_KCode->text(), QStringLiteral("K1"));
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش حواله يک کالا از همه اشخاص"));
        QCOMPARE(ghabzColumns(f), QStringLiteral("T_Name,A_Name,shdate,NuGhabz"));
        QCOMPARE(ghabzRows(f.MsRep).size(), 4);

        pickParty(QStringLiteral("2001"));
        QTest::keyClick(&f, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(pickerKind, 0);
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش ،حواله يک کالا از يک شخص"));
        QCOMPARE(ghabzColumns(f), QStringLiteral("Note,A_Name,shdate,NuGhabz"));
        QCOMPARE(ghabzRows(f.MsRep), (QStringList{"K1|1002000190001|3|1", "K1|1002000190001|6|4"}));

        // Scope 11 summed: still lines, the note and date hidden, printed by "Havale_1K1T".
        QTest::mouseClick(f.RadioGroup1->Button(1), Qt::LeftButton);
        QVERIFY(f.TEST_MOD);
        QTest::mouseClick(f.B_Calc, Qt::LeftButton);
        QCOMPARE(ghabzRows(f.MsRep), (QStringList{"K1|1002000190001|3|1", "K1|1002000190001|6|4"}));
        QCOMPARE(ghabzColumns(f), QString());
        QVERIFY(!f.ChAnbar->isChecked() && !f.ChGhabz->isChecked());
        QTest::mouseClick(f.ChGhabz, Qt::LeftButton);
        QCOMPARE(ghabzColumns(f), QStringLiteral("NuGhabz"));
        f.B_Print->menu()->popup(f.B_Print->mapToGlobal(QPoint()));
        QVERIFY(!f.ChartItem->isVisible());
        f.B_Print->menu()->hide();
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        QString kCode, tCode;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            kCode = r.Params(QStringLiteral("Havale")).Find(u"KCode")->Value().toString();
            tCode = r.Params(QStringLiteral("Havale")).Find(u"TCode")->Value().toString();
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Havale_1K1T"));
        QCOMPARE(kCode + u'|' + tCode, QStringLiteral("K1|2001"));
        QVERIFY2(texts.contains(QStringLiteral("1403/01/01")) && texts.contains(QStringLiteral("6")), qPrintable(texts.join(u'|')));

        // All goods of the party summed; then all goods and parties summed.
        QTest::keyClick(&f, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش حواله همه کالاها از يک شخص"));
        QCOMPARE(ghabzRows(f.MsRep), (QStringList{"K2|1002000190001|2|0", "K1|1002000190001|9|0"}));
        f.B_Print->menu()->popup(f.B_Print->mapToGlobal(QPoint()));
        QVERIFY(f.ChartItem->isVisible());
        f.B_Print->menu()->hide();
        QTest::mouseClick(f.Header[1], Qt::LeftButton);
        QCOMPARE(ghabzRows(f.MsRep), (QStringList{"K2|1002000190001|2|0", "K1||1|0", "K1|1002000190002|4|0", "K1|1002000190001|9|0"}));
        script.Clear();
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Havale_AKAT_Tot"));
        QVERIFY2(texts.contains(QStringLiteral("9")) && texts.contains(QStringLiteral("مهره ریز")), qPrintable(texts.join(u'|')));
        script.Clear();
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        f.ChartItem->trigger();
        QVERIFY(r.FileName().endsWith(QStringLiteral("CH_BFO_AKAT.fr3")));
        QVERIFY2(texts.contains(QStringLiteral("مهره ریز")), qPrintable(texts.join(u'|')));

        // The picker answering that nothing was selected: its message, the party cleared.
        pickParty(QString());
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.Header[0], Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgGhabzNoSuitableParty});
        QVERIFY(f.L_TCode->text().isEmpty());
        qxtest::SaveScreenshot(f, QStringLiteral("rep_havaleh"));
    }

    // A to-date change marks the result stale: Ctrl+P reruns first. A bad date stops the run
    // and prints nothing.
    void toDateReruns()
    {
        qxtest::DialogScript script;
        TFRepHavaleh f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(ghabzRows(f.MsRep).size(), 5);
        ghabzDate(f.TaDate, "14030125");   // 2024-04-13
        QVERIFY(f.TEST_MOD);
        script.Answer(mrCancel);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!f.TEST_MOD);
        QCOMPARE(ghabzRows(f.MsRep).size(), 4);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Havale_AKAT"));
        ghabzDate(f.AzDate, "14031399");
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexBadFrom});
        // Enter in the from-date goes to the to-date, Enter there runs.
        ghabzDate(f.AzDate, "14030101");
        QTest::keyClick(f.AzDate, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.TaDate);
        QTest::keyClick(f.TaDate, Qt::Key_Return);
        QVERIFY(!f.TEST_MOD);
        QCOMPARE(ghabzRows(f.MsRep).size(), 4);
    }

    // The document of a row on the number column, with the dispatch notes' view right, an
    // open viewer replaced; without the right the refusal; another column opens nothing.
    // The export without the group's switch is refused.
    void drillDownAndExport()
    {
        qxtest::KeptSession keep;
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        TFRepHavaleh f;
        f.Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_F5);
        auto dclick = [&](int row, const QString& field) {
            const QModelIndex i = f.cxGrid1->model()->index(row, f.cxGrid1->ModelColumn(field));
            f.cxGrid1->setCurrentIndex(i);
            const QPoint at = f.cxGrid1->visualRect(i).center();
            QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        };
        UserAccess.F_HavalehAnbar = {};
        script.Answer(mrClose);
        dclick(2, QStringLiteral("NuGhabz"));
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area.subWindowList().size(), 0);
        UserAccess.F_HavalehAnbar = std::remove_reference_t<decltype(UserAccess.F_HavalehAnbar)>::All();
        dclick(2, QStringLiteral("Qty"));
        QCOMPARE(area.subWindowList().size(), 0);
        dclick(2, QStringLiteral("NuGhabz"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* v = area.findChild<TFEditGhabzAnbar*>();
        QVERIFY(v);
        QCOMPARE(v->EdGhabzNu->text(), QStringLiteral("2"));
        f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(0, f.cxGrid1->ModelColumn(QStringLiteral("NuGhabz"))));
        QTest::keyClick(f.cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area.findChildren<TFEditGhabzAnbar*>().size(), 1);
        QCOMPARE(area.findChild<TFEditGhabzAnbar*>()->EdGhabzNu->text(), QStringLiteral("1"));

        const auto flags = GroupWorkFlags;
        GroupWorkFlags = 0;
        script.Clear();
        script.Answer(mrClose);
        f.B_Print->menu()->actions().first()->trigger();
        GroupWorkFlags = flags;
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        QCOMPARE(f.cxGrid1->ExportName(), QStringLiteral("گزارش حواله کالا "));
    }

    // The receipt report: its own captions and party preset, the voucher number hidden; a
    // summed row (number 0, its column shown again) opens nothing. The goods chooser lists
    // the three goods the user sees.
    void receipts()
    {
        qxtest::KeptSession keep;
        UserAccess.F_ResidAnbar = std::remove_reference_t<decltype(UserAccess.F_ResidAnbar)>::All();
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        TFRepResid f;
        f.Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QString());
        pickParty(QStringLiteral("2002"));
        QTest::keyClick(&f, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(pickerKind, 1);
        QCOMPARE(f.windowTitle(), QStringLiteral("گزارش رسيد همه کالاها از يک شخص"));
        QCOMPARE(ghabzRows(f.MsRep), (QStringList{"K1|1002000190002|20|102", "K3|1002000190002|5|103"}));
        QVERIFY(!f.cxGrid1->IsColumnShown(QStringLiteral("NuSanad")));
        QCOMPARE(f.MsRep.FieldByName(u"NuSanad").IsNull(), true);   // the last row: no invoice

        QTest::mouseClick(f.RadioGroup1->Button(1), Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(ghabzRows(f.MsRep), (QStringList{"K3|1002000190002|5|0", "K1|1002000190002|20|0"}));
        QTest::mouseClick(f.ChGhabz, Qt::LeftButton);
        const QModelIndex i = f.cxGrid1->model()->index(0, f.cxGrid1->ModelColumn(QStringLiteral("NuGhabz")));
        f.cxGrid1->setCurrentIndex(i);
        QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, f.cxGrid1->visualRect(i).center());
        QCOMPARE(area.subWindowList().size(), 0);

        QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
        QStringList goods;
        for (int r = 0; r < f.PKala->MsKalaId.ViewRowCount(); ++r)
            goods << f.PKala->MsKalaId.ViewValue(r, f.PKala->MsKalaId.FieldByName(u"K_Code").Index()).toString();
        goods.sort();
        QCOMPARE(goods, (QStringList{"K1", "K2", "K3"}));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.PKala->isVisible());
        QVERIFY(f.isVisible());
        QCOMPARE(script.Texts(), QStringList());
    }

    // The main window's actions: each report its own window, one of each at a time (a second
    // opening brings it forward); without the right the refusal.
    void openings()
    {
        qxtest::KeptSession keep;
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        auto run = [&](const char* name) { qxtest::RunMainAction(d, name); };
        UserAccess.FR_Havale = true;
        UserAccess.FR_Resid = false;
        run("RepHavaleh");
        run("RepHavaleh");
        QCOMPARE(area.findChildren<TFRepHavaleh*>().size(), 1);
        QCOMPARE(area.findChild<TFRepHavaleh*>()->objectName(), QStringLiteral("FRepHavaleh"));
        script.Answer(mrClose);
        run("RepResid");
        QCOMPARE(area.findChildren<TFRepResid*>().size(), 0);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        UserAccess.FR_Resid = true;
        run("RepResid");
        QCOMPARE(area.findChildren<TFRepResid*>().size(), 1);
        QCOMPARE(area.subWindowList().size(), 2);
        QCOMPARE(area.activeSubWindow()->widget()->objectName(), QStringLiteral("FRepResid"));
        run("RepHavaleh");
        QCOMPARE(area.activeSubWindow()->widget()->objectName(), QStringLiteral("FRepHavaleh"));
    }
};

QX_TEST_CLASS(TstRepGhabz)
#include "tst_rep_ghabz.moc"
