// The shortage list as the document screens open it: every kind's page, caption and
// result (the shortage kinds over the real functions, the others over stand-in functions
// with their columns); kind 0 with its colour box and the rows read after it closed, by
// Esc and by the close box; the fiscal-year box switching to a second year's database,
// refusing a missing one and coming back; a company with one year.

#include "core/UDM0.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Scripts.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <QFontMetrics>
#include <QSet>
#include <QApplication>
#include <QTest>

namespace {

// Stand-ins for the report, treasury, costing and agreement functions the later work
// writes, with the columns the window shows; the histories read one table, each function
// its own numbers (sale 100s, purchase 200s, sale return 300s, purchase return 400s), and a
// year's own offset.
QString standIns(int offset)
{
    return QStringLiteral(R"(
        DO $$ DECLARE f regprocedure; BEGIN
            FOR f IN SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                     WHERE n.nspname = 'dbo' AND lower(p.proname) IN ('rep_forosh', 'rep_kharid', 'rep_bforosh', 'rep_bkharid',
                           'lessb_o_csc', 'lesspvajhmojodi', 'widgetinventory', 'notexitsrequestedkalainboagree') LOOP
                EXECUTE 'DROP FUNCTION ' || f;
            END LOOP;
        END $$;
        CREATE TABLE IF NOT EXISTS dbo.T_History (Fn text, Party text, Goods text, NuFactor integer);
        DELETE FROM dbo.T_History;
        INSERT INTO dbo.T_History
            SELECT f, CASE WHEN n <= 10 THEN 'P1' WHEN n <= 12 THEN 'P2' ELSE 'P1' END, CASE WHEN n = 13 THEN 'K2' ELSE 'K1' END,
                   %1 + b + n
            FROM (VALUES ('Rep_Forosh', 100), ('Rep_KHarid', 200), ('Rep_BForosh', 300), ('Rep_BKHarid', 400)) v (f, b),
                 generate_series(1, 13) n;
        DO $g$ DECLARE f record; BEGIN
            FOR f IN SELECT * FROM (VALUES ('Rep_Forosh', 12), ('Rep_KHarid', 10), ('Rep_BForosh', 10), ('Rep_BKHarid', 10)) v (fn, extra)
            LOOP
                EXECUTE format('CREATE FUNCTION dbo.%s(k integer, p_party text, p_goods text, az date, ta date, %s) '
                               'RETURNS TABLE (PriceKoll numeric, Takhfif numeric, Price numeric, Qty numeric, T_Name text, '
                               'NuFactor integer, NuSanad integer, shdate text) LANGUAGE sql AS $f$ '
                               'SELECT 1000, 10, 500, 2, h.Party, h.NuFactor, 7, ''1403/01/15'' FROM dbo.T_History h '
                               'WHERE h.Fn = %L AND h.Goods = p_goods AND (p_party IS NULL OR h.Party = p_party) AND k = 0 '
                               'AND az IS NULL AND ta IS NULL AND n1 IS NULL $f$',
                               f.fn, (SELECT string_agg('n' || i || ' text', ', ') FROM generate_series(1, f.extra) i), f.fn);
            END LOOP;
        END $g$;
        CREATE FUNCTION dbo.LessB_O_CSC(id integer)
        RETURNS TABLE (B_Kasry numeric, Sum_Cheqe numeric, B_Mandeh numeric, B_Acc text, B_Name text) LANGUAGE sql AS $f$
            SELECT 300, 1300, 1000, '10020001', 'بانک ملت شعبه ' || id $f$;
        CREATE FUNCTION dbo.LessPVajhMojodi(id integer, x integer)
        RETURNS TABLE (Request numeric, Mojodi numeric, B_Name text, B_Acc text) LANGUAGE sql AS $f$
            SELECT 900, 250, 'صندوق ' || id, '10010001' WHERE x = 0 $f$;
        CREATE FUNCTION dbo.WidgetInventory(k text, d date, kind text, a text)
        RETURNS TABLE (receipt_nbr integer, purchase_date timestamp, qty_on_hand numeric, unit_price numeric,
                       unit_DisCount numeric, unit_Expense numeric) LANGUAGE sql AS $f$
            SELECT 41, d::timestamp, 6, 1200, 50, 20 WHERE k = 'K1' AND kind = 'BF' AND a IS NULL $f$;
        CREATE FUNCTION dbo.NotExitsRequestedKalaInBoAgree(t integer)
        RETURNS TABLE (Less numeric, request numeric, Mojodi numeric, KName1 text, K_Code text, A_Name text, A_Code text)
        LANGUAGE sql AS $f$ SELECT 3, 3, 0, 'پيچ', 'K1', 'انبار کنترلی', '101' WHERE t > 0 $f$;)")
        .arg(offset);
}

// What a page shows: the field of its first row, or "-" for none.
QString first(TFLessMojodi& f, const char* field)
{
    grid::GridView* g = f.KindGrid(f.Less_Type);
    db::DataSet* ds = g ? g->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QStringLiteral("-");
    ds->First();
    return ds->FieldByName(QString::fromLatin1(field)).AsString();
}

} // namespace

class TstLessMojodi : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM2> dm2;
    QString secondYear;
    int tempId = 0;

    void exec(const QString& sql) { w->co().ExecSQL(sql); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("lessmojodi"));
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        exec(standIns(0));
        // A receipt of 10 and a dispatch of 7 (note 5), the receipt's model rows; a
        // temporary document asking 12 with a model of 12.
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار کنترلی', true);
            INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پيچ');
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K1', 3);
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'طرح الف');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'K1', 1, 3);
            INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
                VALUES ('101', 'K1', 'B1', '2025-01-01', '1403/10/12', 3);
            WITH g AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                       VALUES (1, 0, 8, '2024-04-01', '1403/01/13') RETURNING Id_Ghabz),
                 m AS (INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl)
                       SELECT Id_Ghabz, 900001, 'K1', '101', 1, 10, '2024-04-01', 'U', 'GH8', true FROM g RETURNING Move_ID)
            INSERT INTO dbo.Stock_Move_MC (Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir)
                SELECT Move_ID, 'K1', '101', 1, 10, '2024-04-01', 1 FROM m;
            WITH g AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                       VALUES (5, 1, 7, '2024-04-02', '1403/01/14') RETURNING Id_Ghabz)
            INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl)
                SELECT Id_Ghabz, 900002, 'K1', '101', -1, 7, '2024-04-02', 'U', 'GH7', true FROM g;
            -- The stock the pages read, put back after the ledger's triggers moved it.
            UPDATE dbo.Inventory SET Mojodi = 3 WHERE A_Code = '101' AND K_Code = 'K1';
            UPDATE dbo.Model_Inventory SET Mojodi = 3 WHERE A_Code = '101' AND K_Code = 'K1' AND M_Code = 1;)"));
        tempId = w->co().ExecScalar(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-03') RETURNING Id")).toInt();
        exec(QStringLiteral(R"(
            WITH l AS (INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '101', 'K1', 12) RETURNING Id, RowID)
            INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) SELECT Id, RowID, '101', 'K1', '1', 12 FROM l;
            INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty)
                SELECT Id, RowID, '101', 'K1', 'B1', 12 FROM dbo.TmpDFactor WHERE Id = %1;
            INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
                SELECT Id, RowID, '101', 'K1', 'S-404' FROM dbo.TmpDFactor WHERE Id = %1;)")
                 .arg(tempId));
    }
    void cleanupTestCase()
    {
        if (!secondYear.isEmpty())
            db::DropDatabase(w->dbs.Admin(), secondYear);
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // Every kind shows its own page and reads its own result; the shortage kinds over the
    // real functions (the stored kinds through SetStoredDocument), the others over the
    // stand-ins; the kinds' own captions.
    void everyKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        const QString own = QStringLiteral("کالاهای آزمون");
        QTest::newRow("0 goods") << 0 << "TbLK_OnForosh" << "Less" << "9" << kLessMojodiTitle;
        QTest::newRow("1 models") << 1 << "TbLM_OnForosh" << "M_Name" << "طرح الف"
                                  << "مشاهده ليست طرح کالاهايي که کسري موجودي دارند";
        QTest::newRow("2 colours") << 2 << "TbLC_OnForosh" << "C_Name" << "-" << "مشاهده ليست رنگ کالاهايي که کسري موجودي دارند";
        QTest::newRow("3 batches") << 3 << "TbLE_OnForosh" << "Exp_ShDate" << "1403/10/12"
                                   << "مشاهده ليست تاريخ انقضاي کالاهايي که کسري موجودي دارند";
        QTest::newRow("4 serials named") << 4 << "TbLS_OnForosh" << "K_Name1" << "پيچ"
                                         << "مشاهده ليست شماره سريال کالاهايي که کسري موجودي دارند";
        QTest::newRow("5 deleting the receipt") << 5 << "TbLK_OnDel" << "requestToDel" << "10" << own;
        QTest::newRow("6 its models") << 6 << "TbLM_OnDel" << "Less" << "7" << own;
        QTest::newRow("10 correcting the note") << 10 << "TbLK_OnCorrection" << "Kasry" << "2" << own;
        QTest::newRow("14 its serials") << 14 << "TbLS_OnCorrection" << "SerialNu" << "S-404" << own;
        QTest::newRow("15 sales of one party") << 15 << "TbKalaKarkard" << "NuFactor" << "110" << own;
        QTest::newRow("16 purchases of one party") << 16 << "TbKalaKarkard" << "NuFactor" << "210" << own;
        QTest::newRow("17 sale returns of one party") << 17 << "TbKalaKarkard" << "NuFactor" << "310" << own;
        QTest::newRow("18 purchase returns of one party") << 18 << "TbKalaKarkard" << "NuFactor" << "410" << own;
        QTest::newRow("19 sales of all") << 19 << "TbKalaKarkard" << "NuFactor" << "112" << own;
        QTest::newRow("20 purchases of all") << 20 << "TbKalaKarkard" << "NuFactor" << "212" << own;
        QTest::newRow("21 sale returns of all") << 21 << "TbKalaKarkard" << "NuFactor" << "312" << own;
        QTest::newRow("22 purchase returns of all") << 22 << "TbKalaKarkard" << "NuFactor" << "412" << own;
        QTest::newRow("23 banks of cheques") << 23 << "Tbl_LBMojodi_OnCsc" << "B_Name" << "بانک ملت شعبه 23" << own;
        QTest::newRow("24 accounts, shortfall computed") << 24 << "Tbl_LessHesab_PVajh" << "Kasry" << "650" << own;
        QTest::newRow("25 as 19") << 25 << "TbKalaKarkard" << "NuFactor" << "112" << own;
        QTest::newRow("26 as 15") << 26 << "TbKalaKarkard" << "NuFactor" << "110" << own;
        QTest::newRow("27 price trend") << 27 << "TB_FlowPrice" << "KHdate" << "" << "روند قيمت خريد كالا";
        QTest::newRow("28 outside supplier") << 28 << "Tb_Booth" << "KName1" << "پيچ"
                                             << "لیست کالاهایی که تامین کننده خارجی دارند ولی قرارداد ندارند.";
    }
    void everyKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, caption);
        TFLessMojodi f;
        f.Less_Type = TLessMojodiKind(kind);
        f.setWindowTitle(QStringLiteral("کالاهای آزمون"));
        f.TempId = tempId;
        f.K_Code = QStringLiteral("K1");
        f.T_Code = QStringLiteral("P1");
        f.Tmp_CSC_ID = 23;
        f.Tmp_VajhID = 24;
        if (kind >= 5 && kind <= 9)
            QVERIFY(f.SetStoredDocument(TStoredShortage::ResidAnbar, 1));
        if (kind >= 10 && kind <= 14)
            QVERIFY(f.SetStoredDocument(TStoredShortage::H, 5));
        if (kind == 27)
            value = w->co().Execute(QStringLiteral("SELECT dbo.pdate($1::date)"), {sys::Clock::Today()}).rows.first().first().toString();
        qxtest::DialogScript script;
        qxtest::HouseGridStyle style;
        QString shown, read, title;
        QStringList unstyled;
        int rows = -1;
        script.Do([&](QDialog&) {
            shown = f.PageControl->currentWidget()->objectName();
            read = first(f, field.toLatin1().constData());
            title = f.windowTitle();
            rows = f.KindGrid(f.Less_Type)->DataSet()->RecordCount();
            unstyled = qxtest::UnstyledGrids(f);
            if (kind == 0 || page == u"TbKalaKarkard")
                qxtest::SaveScreenshot(f, QStringLiteral("screen-FLessMojodi-%1").arg(kind));
        });
        script.Key(Qt::Key_Escape);
        QCOMPARE(f.ShowModal(), int(mrOk));
        QCOMPARE(shown, page);
        QCOMPARE(unstyled, QStringList{});   // every page's grid in the company's grid style
        QCOMPARE(read, value);
        QCOMPARE(title, caption);
        if (page == u"TbKalaKarkard")
            QCOMPARE(rows, 8);   // the last eight, the highest number first
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A goods code of the longest form shows whole on every page that lists codes.
    void codesShowWhole()
    {
        TFLessMojodi f;
        // The whole code with the cell's margins.
        const int need = QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("12-001-00000001"));
        QSet<grid::GridView*> seen;
        for (int k = 0; k <= 28; ++k)
            if (grid::GridView* g = f.KindGrid(TLessMojodiKind(k)); g && !seen.contains(g) && g->ColumnWidth(QStringLiteral("K_Code")) >= 0) {
                seen << g;
                QVERIFY2(g->ColumnWidth(QStringLiteral("K_Code")) >= need + 16, qPrintable(QString::number(k)));
            }
        QVERIFY(!seen.isEmpty());
    }

    // The stored kinds' functions by letter and document; a document without such a
    // function is refused and writes nothing. A caller's own statement is opened as it
    // stands; a kind above 28 shows nothing and still closes.
    void storedStatements()
    {
        QCOMPARE(StoredShortageFunction(TLessMojodiKind::LK_OnDel, TStoredShortage::ResidAnbar), QStringLiteral("LessK_OD_ResidAnbar"));
        QCOMPARE(StoredShortageFunction(TLessMojodiKind::LS_OnDel, TStoredShortage::KH), QStringLiteral("LessS_OD_KH"));
        QCOMPARE(StoredShortageFunction(TLessMojodiKind::LE_OnCorrection, TStoredShortage::R), QStringLiteral("LessE_OC_R"));
        QCOMPARE(StoredShortageFunction(TLessMojodiKind::LC_OnCorrection, TStoredShortage::FZ), QStringLiteral("LessC_OC_FZ"));
        QVERIFY(StoredShortageFunction(TLessMojodiKind::LK_OnDel, TStoredShortage::H).isEmpty());
        QVERIFY(StoredShortageFunction(TLessMojodiKind::LK_OnCorrection, TStoredShortage::ResidAnbar).isEmpty());
        QVERIFY(StoredShortageFunction(TLessMojodiKind::LK_OnForosh, TStoredShortage::R).isEmpty());
        TFLessMojodi f;
        f.Less_Type = TLessMojodiKind::LK_OnDel;
        QVERIFY(!f.SetStoredDocument(TStoredShortage::FO, 1));
        QVERIFY(f.MsLessOnDel.SQL().isEmpty());

        f.MsLessOnDel.SetSQL(QStringLiteral("SELECT * FROM dbo.LessK_OD_ResidAnbar(:Nu, :Ctrl)"));
        f.MsLessOnDel.ParamByName(u"Nu").SetAsInteger(1);
        f.MsLessOnDel.ParamByName(u"Ctrl").SetAsBoolean(false);
        qxtest::DialogScript script;
        script.Key(Qt::Key_Escape);
        QCOMPARE(f.ShowModal(), int(mrOk));
        QCOMPARE(f.MsLessOnDel.FieldByName(u"Less").AsString(), QStringLiteral("7"));

        TFLessMojodi none;
        none.Less_Type = TLessMojodiKind(29);
        script.Key(Qt::Key_Escape);
        QCOMPARE(none.ShowModal(), int(mrOk));
        QVERIFY(!none.MsLessMojodi.Active());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Kind 0 as an invoice screen opens it: the colour box shown, ticked, the window left
    // by Esc: OK, the box and the short goods read after it closed; by the close box:
    // cancel. An empty result shows an empty grid and the window stays.
    void kindZeroForTheInvoice()
    {
        qxtest::DialogScript script;
        script.Do([](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>(QStringLiteral("Rz_ChangeColor"));
            QVERIFY(box && box->isVisible());
            box->setChecked(true);
        });
        script.Key(Qt::Key_Escape);
        TLessMojodiCall c;
        c.tempId = tempId;
        c.colourBox = true;
        const TLessMojodiAnswer a = ShowLessMojodi(nullptr, c);
        QCOMPARE(a.result, int(mrOk));
        QVERIFY(a.changeColour);
        QCOMPARE(a.shortGoods, (QList<std::pair<QString, QString>>{{QStringLiteral("101"), QStringLiteral("K1")}}));

        script.Do([](QDialog& d) { d.close(); });
        c.colourBox = false;
        const TLessMojodiAnswer b = ShowLessMojodi(nullptr, c);
        QCOMPARE(b.result, int(mrCancel));
        QVERIFY(!b.changeColour);
        QCOMPARE(b.shortGoods.size(), 1);

        // No shortage: an empty grid, the window still open until it is left.
        c.tempId = 0;
        bool open = false;
        script.Do([&](QDialog& d) { open = d.isVisible(); });
        script.Answer(mrOk);
        const TLessMojodiAnswer e = ShowLessMojodi(nullptr, c);
        QVERIFY(open);
        QCOMPARE(e.result, int(mrOk));
        QVERIFY(e.shortGoods.isEmpty());
        // A database error reaches the caller's handling: logged and shown (the function
        // the list reads is away for the while).
        exec(QStringLiteral("ALTER FUNCTION dbo.LessK_OC_FO(integer, integer, boolean) RENAME TO LessK_OC_FO_away"));
        c.kind = TLessMojodiKind::LK_OnCorrection;
        c.stored = TStoredShortage::FO;
        script.Answer(mrOk);
        const TLessMojodiAnswer x = ShowLessMojodi(nullptr, c);
        exec(QStringLiteral("ALTER FUNCTION dbo.LessK_OC_FO_away(integer, integer, boolean) RENAME TO LessK_OC_FO"));
        QCOMPARE(x.result, 0);
        QVERIFY(script.LastText().contains(u"lessk_oc_fo", Qt::CaseInsensitive));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The fiscal-year box: the company's years, the active one chosen; another year reads
    // that year's database on the spare connection; a year whose database is missing is
    // refused with its message and the list stays; the active year again reads the
    // company's database. With one year the box is disabled and empty.
    void fiscalYears()
    {
        secondYear = w->dbs.CompanyName() + QStringLiteral("_y2");
        db::DropDatabase(w->dbs.Admin(), secondYear);
        w->dbs.Admin().ExecSQL(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(secondYear, qxtest::kCompanyTemplate));
        {
            db::Connection y2;
            qxtest::Configure(y2, secondYear);
            y2.Connect();
            y2.ExecSQL(standIns(1000));
        }
        w->master(QStringLiteral("INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_Sall, Year_DbNAme) VALUES "
                                 "(11, 1, 'سال 1403', 1403, '%1'), (10, 1, 'سال 1402', 1402, '%2'), "
                                 "(9, 1, 'سال 1401', 1401, 't_missing_year_db')")
                      .arg(w->yearDb, secondYear));
        qxtest::Kept<int> year(FDM0->Active_Year_Id);
        qxtest::Kept<QString> host(FDM0->ServerHost), port(FDM0->MDB_Port), auth(FDM0->Authenticate_Type);
        FDM0->Active_Year_Id = 11;
        FDM0->ServerHost = w->co().Server();
        FDM0->MDB_Port = QString::number(w->co().Port());
        FDM0->Authenticate_Type = QStringLiteral("auServer");

        auto f = std::make_unique<TFLessMojodi>();
        f->Less_Type = TLessMojodiKind::SK_ForoshOtO;
        f->K_Code = QStringLiteral("K1");
        f->T_Code = QStringLiteral("P1");
        QStringList seen;
        auto choose = [&](int yearId) { f->CX_Years->setCurrentIndex(f->CX_Years->findData(yearId)); };
        qxtest::DialogScript script;
        script.Do([&](QDialog&) {
            seen << QString::number(f->CX_Years->count()) + (f->CX_Years->isEnabled() ? "+" : "-")
                 << f->CX_Years->itemText(0) << f->CX_Years->currentData().toString() << first(*f, "NuFactor");
            choose(10);
            seen << first(*f, "NuFactor") << FDM2->TmpConnection.Database()
                 << (f->ActiveYearsConnection() == &FDM2->TmpConnection ? "spare" : "company");
            choose(9);   // missing: the message, then the same rows
            seen << first(*f, "NuFactor") << f->CX_Years->currentData().toString();
            choose(11);
            seen << first(*f, "NuFactor") << (f->ActiveYearsConnection() == &w->co() ? "company" : "spare");
        });
        script.Answer(mrOk);
        script.Key(Qt::Key_Escape);
        QCOMPARE(f->ShowModal(), int(mrOk));
        QCOMPARE(seen, (QStringList{"3+", QStringLiteral("      سال 1403"), "11", "110", "1110", secondYear, "spare", "1110", "10",
                                    "110", "company"}));
        QCOMPARE(script.Texts().mid(1, 1), QStringList{kMsgLessMojodiNoYear});
        QVERIFY(script.Unexpected().isEmpty());
        // Closed: the spare connection let go, its own setting back.
        QVERIFY(FDM2->TmpConnection.Connected());
        f.reset();
        QVERIFY(!FDM2->TmpConnection.Connected());
        QVERIFY(FDM2->TmpConnection.Database() != secondYear);

        // One year: the box disabled and empty, the company's database read.
        w->master(QStringLiteral("DELETE FROM Years WHERE Year_Id <> 11"));
        TFLessMojodi one;
        one.Less_Type = TLessMojodiKind::SK_KharidOtA;
        one.K_Code = QStringLiteral("K1");
        script.Do([&](QDialog&) {
            QVERIFY(!one.CX_Years->isEnabled());
            QCOMPARE(one.CX_Years->count(), 0);
            QCOMPARE(first(one, "NuFactor"), QStringLiteral("212"));
        });
        script.Key(Qt::Key_Escape);
        QCOMPARE(one.ShowModal(), int(mrOk));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstLessMojodi)
#include "tst_less_mojodi.moc"
