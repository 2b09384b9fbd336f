// Model/colour and serial transfers inside a warehouse: the two issue procedures' every
// answer on stock that came in through the ledger's writer, a refusal writing nothing, the
// variants moving while the goods' own stock stays, the new serial's warranty, the fiscal
// year's bounds, the right held by the server and two sessions issuing at once. The stock
// checks are empty after every step.

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/USelectKala_MC.h"
#include "warehouse/documents/USelectKala_S.h"
#include "warehouse/documents/UTransModel.h"
#include "warehouse/documents/UTransSerial.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Warehouses 101 (stock control on) and 102; goods VM by model (1 "A" and 4 "D" without
// colours, 3 "C" with colours 1 red and 2 blue), VS by serial.
const char* const kVariantRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'w101', true), ('102', 'w102', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Color_Flag, Exp_Flag, Serial_flag, K_NuInBox) VALUES
        ('VM', 'vm', false, 'I', true, true, false, false, 2), ('VS', 'vs', false, 'I', false, false, false, true, 4);
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'VM', 0), ('101', 'VS', 0), ('102', 'VS', 0);
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (3, 'C', 'c', true), (4, 'D', 'd', false);
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'red', 'r'), (2, 'blue', 'b');
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'VM', 1, 0), ('101', 'VM', 3, 0), ('101', 'VM', 4, 0);
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES
        ('101', 'VM', 3, 1, 0), ('101', 'VM', 3, 2, 0);
    UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20';)";

// Each outcome of the stock writer is mapped to a negative number, so Make can tell a receipt that
// was written from any refusal by testing for a result above 0. count_M and count_C share -5, and
// count_E and count_S share -10.
const char* const kWriterCodes =
    R"({"count_M": -5, "count_C": -5, "count_E": -10, "count_S": -10, "serial_known": -11, "serial_out": -12,
        "short_K": -3, "short_M": -4, "short_C": -6, "short_E": -7, "short_S": -8, "no_inventory": -13})";

// The texts of a prepared report.
QStringList printed(report::Report& r)
{
    // Flattens the prepared pages into one list, in page order and then item order, so a test can
    // look for a text without knowing where it is printed. The report has to be prepared already;
    // one with no pages gives an empty list.
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& i : p.items)
            out << i.text;
    return out;
}

} // namespace

// The world and the temporary documents built row by row; shared by the screens' tests.
class VariantWorld {
public:
    // Filled by Make and released by each test class in its cleanupTestCase. The helpers below
    // that reach the database dereference it without a check, so Make has to run first.
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Stock in 101 through receipts 1 and 2: VM 10 (model A 6, model C 4 all red); VS the
    // serials S1 and S2; in 102 VS's S9 through receipt 3.
    void Make(const char* tag)
    {
        w = std::make_unique<qxtest::CompanyWorld>(QString::fromLatin1(tag));
        // The rows start with a stock of 0 everywhere. The quantities come in through the writer
        // below, so the ledger and the stock tables agree from the start and Checked can demand
        // empty results.
        w->year(QString::fromLatin1(kVariantRows));
        int t = Doc(QStringLiteral("2024-05-01"));
        // The quantities have to add up level by level: the line's 10 is model A's 6 plus model
        // C's 4, and those 4 are covered by one colour row of 4 red.
        const qint64 vm = Line(t, "101", "VM", "10");
        Model(t, vm, "101", "VM", 1, "6");
        // Model returns the AutoId of its row, which Colour needs as its parent. The inner call
        // therefore writes the model row before the colour row that refers to it.
        Colour(t, Model(t, vm, "101", "VM", 3, "4"), "101", "VM", 3, 1, "4");
        QVERIFY(Writer(t, 1) > 0);
        t = Doc(QStringLiteral("2024-05-01"));
        // A line of goods kept by serial needs one serial row for each unit: quantity 2, so S1 and
        // S2.
        const qint64 vs = Line(t, "101", "VS", "2");
        Serial(t, vs, "101", "VS", "S1");
        Serial(t, vs, "101", "VS", "S2");
        QVERIFY(Writer(t, 2) > 0);
        t = Doc(QStringLiteral("2024-05-01"));
        // S9 is put in warehouse 102, so that the tests have a serial which is known to the system
        // but not in stock in 101.
        Serial(t, Line(t, "102", "VS", "1"), "102", "VS", "S9");
        QVERIFY(Writer(t, 3) > 0);
        Checked();
    }

    // Asks the server for a new temporary header, dates it and returns its id, the key the line,
    // model, colour and serial rows hang on. The default date lies inside the fiscal year set by
    // kVariantRows and equals the default date of IssueCall.
    int Doc(const QString& date = QStringLiteral("2024-05-10"))
    {
        const int t = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        w->year(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = '%1' WHERE Id = %2").arg(date).arg(t));
        return t;
    }
    // Returns the new line's RowID. The partner is stored in Takhfif: a receipt line carries the
    // RowID of the dispatch line it belongs to, while a dispatch line or a plain receipt leaves it
    // 0. qty goes into the SQL without quotes, so it must be a number in SQL's notation, such as
    // "1.5".
    qint64 Line(int t, const char* a, const char* k, const char* qty, qint64 partner = 0)
    {
        return w->yearValue(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Takhfif) "
                                           "VALUES (%1, '%2', '%3', %4, %5) RETURNING RowID")
                                .arg(t)
                                .arg(QLatin1String(a), QLatin1String(k), QLatin1String(qty))
                                .arg(partner))
            .toLongLong();
    }
    // Takes the RowID returned by Line and returns the AutoId that Colour needs. The quantity is
    // not compared with the line's here, which lets the refusal tests build documents that do not
    // add up.
    qint64 Model(int t, qint64 row, const char* a, const char* k, int m, const char* qty)
    {
        return w->yearValue(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                                           "VALUES (%1, %2, '%3', '%4', '%5', %6) RETURNING AutoId")
                                .arg(t)
                                .arg(row)
                                .arg(QLatin1String(a), QLatin1String(k))
                                .arg(m)
                                .arg(QLatin1String(qty)))
            .toLongLong();
    }
    // Hangs on the model row's AutoId, not on the line's RowID. Passing the RowID would tie the
    // colour to the wrong parent.
    void Colour(qint64 t, qint64 modelRow, const char* a, const char* k, int m, int c, const char* qty)
    {
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                               "VALUES (%1, %2, '%3', '%4', '%5', '%6', %7)")
                    .arg(t)
                    .arg(modelRow)
                    .arg(QLatin1String(a), QLatin1String(k))
                    .arg(m)
                    .arg(c)
                    .arg(QLatin1String(qty)));
    }
    // The warranty dates are text in the Persian calendar, year/month/day, and 0000/00/00 stands
    // for no date.
    void Serial(int t, qint64 row, const char* a, const char* k, const char* s, const char* b = "0000/00/00",
                const char* e = "0000/00/00")
    {
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar) "
                               "VALUES (%1, %2, '%3', '%4', '%5', '%6', '%7')")
                    .arg(t)
                    .arg(row)
                    .arg(QLatin1String(a), QLatin1String(k), QLatin1String(s), QLatin1String(b), QLatin1String(e)));
    }
    // Posts temporary document t as a receipt with the given number. It is used only to bring
    // stock in; the transfers under test go through Issue or through the screens.
    int Writer(int t, int number)
    {
        return w->yearValue(QStringLiteral("SELECT dbo._StockIssue(TempId => %1, Type_ghabz => 0::smallint, GH_Kind => 8::smallint, "
                                           "NuGhabz => %2, Pool => 'U', Move_Kind => 'GH8', Codes => '%3'::jsonb)")
                                .arg(t)
                                .arg(number)
                                .arg(QLatin1String(kWriterCodes)))
            .toInt();
    }
    // Only builds the statement, so that the tests of rights and of two sessions can run the same
    // call on connections of their own. The order is dispatch number, receipt number, note,
    // temporary dispatch id, temporary receipt id and date; both pairs put the dispatch first.
    static QString IssueCall(const char* proc, int havaleh, int resid, int th, int tr, const QString& date = QStringLiteral("2024-05-10"))
    {
        return QStringLiteral("SELECT dbo.%1(%2, %3, 'note', %4, %5, '%6')")
            .arg(QLatin1String(proc))
            .arg(havaleh)
            .arg(resid)
            .arg(th)
            .arg(tr)
            .arg(date);
    }
    int Issue(const char* proc, int havaleh, int resid, int th, int tr, const QString& date = QStringLiteral("2024-05-10"))
    {
        return w->yearValue(IssueCall(proc, havaleh, resid, th, tr, date)).toInt();
    }
    // A NULL from the server becomes an empty string here, which is why some queries use coalesce
    // and others rely on their tables holding rows.
    QString Value(const QString& sql) { return w->yearValue(sql).toString(); }
    void Checked()
    {
        // Both functions return one row for each discrepancy, so a count of 0 means the stock is
        // consistent. A failing QCOMPARE marks the test as failed but leaves only this helper; the
        // calling test goes on with its next line.
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")), QStringLiteral("0"));
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo._CheckNegativeStock()")), QStringLiteral("0"));
    }
    // The documents, the ledger and every stock table a transfer touches.
    QString Snapshot()
    {
        // Joins everything into one string, so a single comparison before and after shows whether
        // anything was written. trim_scale drops trailing zeros, so 4.000 and 4 read the same. In
        // SQL one NULL part would make the whole text NULL, so each stock table must hold at least
        // one row, which it does after Make. The temporary documents are left out on purpose:
        // building one does not change the snapshot.
        return Value(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_Ghabz) || '/' || (SELECT count(*) FROM dbo.Stock_Move) || '/' || "
            "(SELECT string_agg(A_Code || K_Code || ':' || trim_scale(Mojodi), ',' ORDER BY A_Code, K_Code) FROM dbo.Inventory) || '/' || "
            "(SELECT string_agg(M_Code || ':' || trim_scale(Mojodi), ',' ORDER BY M_Code) FROM dbo.Model_Inventory) || '/' || "
            "(SELECT string_agg(M_Code::text || C_Code::text || ':' || trim_scale(Mojodi), ',' ORDER BY M_Code, C_Code) FROM dbo.Color_Model_Inventory) || '/' || "
            "(SELECT string_agg(A_Code || SerialNu || ':' || Mojodi, ',' ORDER BY A_Code, SerialNu) FROM dbo.S_Inventory)"));
    }
};

// Calls the issue procedures directly, without a screen. QTest runs the slots in the order of
// their declaration and they share one database, so the expected stock in a later slot depends on
// what the earlier ones issued. The document numbers are kept apart for the same reason: Make uses
// 1 to 3 and the successful transfers here take numbers from 110 upwards. QObject has to stay the
// first base class, as moc requires.
class TstVariantTransferProc : public QObject, public VariantWorld {
    Q_OBJECT

    // A model pair: out of model m (colour c, 0 none), into model m2 (colour c2), qty.
    qint64 modelPair(int th, int tr, int m, int c, int m2, int c2, const char* qty, const char* inQty = nullptr)
    {
        // The dispatch side is written first because its RowID is the partner stored in the
        // receipt line. inQty replaces the quantity of the receipt's model and colour rows only;
        // the receipt line keeps qty, so a different inQty gives a receipt whose models do not add
        // up to the line.
        const qint64 h = Line(th, "101", "VM", qty);
        const qint64 mh = Model(th, h, "101", "VM", m, qty);
        if (c)
            Colour(th, mh, "101", "VM", m, c, qty);
        const qint64 r = Line(tr, "101", "VM", qty, h);
        const qint64 mr = Model(tr, r, "101", "VM", m2, inQty ? inQty : qty);
        if (c2)
            Colour(tr, mr, "101", "VM", m2, c2, inQty ? inQty : qty);
        // The dispatch line's RowID goes back to the caller, who can hang a second receipt line on
        // it.
        return h;
    }

private slots:
    void initTestCase() { Make("varianttransfer"); }
    void cleanupTestCase() { w.reset(); }

    // Every refusal of the model transfer, with its code, writes nothing.
    void modelRefusals_data()
    {
        // The codes -1 to -12 each name one cause. -20 is the common answer to input the screens
        // are not expected to send: a number of 0, a date outside the year, and receipt lines not
        // paired one to one with dispatch lines of the same quantity.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("no dispatch header") << "nohavaleh" << -1;
        QTest::newRow("no receipt header") << "noresid" << -2;
        QTest::newRow("empty dispatch side") << "emptyh" << -3;
        QTest::newRow("empty receipt side") << "emptyr" << -4;
        QTest::newRow("goods short") << "goods" << -5;
        QTest::newRow("model short") << "model" << -6;
        QTest::newRow("colour short") << "colour" << -7;
        QTest::newRow("dispatch models not adding up") << "counth" << -8;
        QTest::newRow("receipt models not adding up") << "countr" << -9;
        QTest::newRow("equal numbers") << "equal" << -10;
        QTest::newRow("dispatch number taken") << "takenh" << -11;
        QTest::newRow("receipt number taken") << "takenr" << -12;
        QTest::newRow("number 0") << "zero" << -20;
        QTest::newRow("date after the year") << "after" << -20;
        QTest::newRow("date before the year") << "before" << -20;
        QTest::newRow("receipt line without its partner") << "unpaired" << -20;
        QTest::newRow("partner of another quantity") << "qty" << -20;
        QTest::newRow("two receipt lines for one dispatch line") << "twice" << -20;
    }
    void modelRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        // Taken before the temporary documents are built, which is possible because the snapshot
        // does not cover them.
        const QString before = Snapshot();
        int th = Doc(), tr = Doc();
        int havaleh = 100, resid = 101;
        QString date = QStringLiteral("2024-05-10");
        const auto is = [&](const char* k) { return kind == QLatin1String(k); };
        // With VM at 10, model A at 6 and C at 4 all red: 11 is more than the goods and the model
        // hold, and the goods' answer comes first; 7 fits the goods but not model A; 4 of C fits
        // goods and model, but it is asked for in blue, which has 0. For "counth" the model row is
        // cut to 3 under a line of 4; for "countr" the receipt line says 2 and its model row 1.
        if (is("goods"))
            modelPair(th, tr, 1, 0, 4, 0, "11");
        else if (is("model"))
            modelPair(th, tr, 1, 0, 4, 0, "7");
        else if (is("colour"))
            modelPair(th, tr, 3, 2, 1, 0, "4");
        else if (is("counth"))
            modelPair(th, tr, 3, 1, 1, 0, "4"), w->year(QStringLiteral("UPDATE dbo.Tmp_Model SET Qty = 3 WHERE TmpHeader_id = %1").arg(th));
        else if (is("countr"))
            modelPair(th, tr, 1, 0, 4, 0, "2", "1");
        else if (is("unpaired"))
            Model(tr, Line(tr, "101", "VM", "1"), "101", "VM", 4, "1"), Model(th, Line(th, "101", "VM", "1"), "101", "VM", 1, "1");
        else if (is("qty")) {
            // The receipt line names its partner correctly and its own model adds up to 2, so the
            // only thing wrong is that the dispatch line has 1.
            const qint64 h = Line(th, "101", "VM", "1");
            Model(th, h, "101", "VM", 1, "1");
            Model(tr, Line(tr, "101", "VM", "2", h), "101", "VM", 4, "2");
        } else if (is("twice")) {
            // Both receipt lines are complete and name the same dispatch line, so 1 unit going out
            // would come in as 2.
            const qint64 h = modelPair(th, tr, 1, 0, 4, 0, "1");
            Model(tr, Line(tr, "101", "VM", "1", h), "101", "VM", 4, "1");
        } else if (!is("emptyh") && !is("emptyr"))
            modelPair(th, tr, 1, 0, 4, 0, "1");
        // Only the other side gets a line here, so that exactly one of the two documents is empty.
        if (is("emptyh"))
            Line(tr, "101", "VM", "1");
        if (is("emptyr"))
            Line(th, "101", "VM", "1");
        // The ids are replaced only after valid documents have been built under the real ones, so
        // the missing header is the only fault in the call.
        if (is("nohavaleh"))
            th = 999999;
        if (is("noresid"))
            tr = 999998;
        if (is("equal"))
            resid = havaleh;
        // Numbers 2 and 3 belong to receipts posted by Make. The other number of the pair stays
        // free (101 or 100), so the answer shows which of the two was found taken.
        if (is("takenh"))
            havaleh = 2;
        if (is("takenr"))
            resid = 3;
        if (is("zero"))
            havaleh = 0;
        // One day after Year_LastDate, 2025-03-20, and below one day before Year_BeginDate,
        // 2024-03-20: the nearest dates that must be refused.
        if (is("after"))
            date = QStringLiteral("2025-03-21");
        if (is("before"))
            date = QStringLiteral("2024-03-19");
        QCOMPARE(Issue("Sodore_TransModel", havaleh, resid, th, tr, date), code);
        QCOMPARE(Snapshot(), before);
        Checked();
    }

    // Two pairs issued: two documents of the model transfer's kind and both numbers, the
    // models and colours moved, the goods' own stock unchanged, the temporary documents gone.
    void modelIssued()
    {
        // Read before the issue and compared afterwards: each pair takes out and brings in the
        // same quantity of VM, so the goods' own stock must not move.
        const QString goods = Value(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'VM'"));
        const int th = Doc(), tr = Doc();
        // The first pair takes C's 4 red into A, the second takes 1.5 of A into C blue. The first
        // uses up red completely, so it also covers a dispatch of the whole stock.
        modelPair(th, tr, 3, 1, 1, 0, "4");
        modelPair(th, tr, 1, 0, 3, 2, "1.5");
        QCOMPARE(Issue("Sodore_TransModel", 110, 111, th, tr), 1);
        // Type 1 is the dispatch and type 0 the receipt; both carry kind 43, that of the model
        // transfer.
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(NuGhabz || ':' || Type_ghabz || ':' || GH_Kind, ',' ORDER BY NuGhabz) "
                                      "FROM dbo.H_Ghabz WHERE NuGhabz IN (110, 111)")),
                 QStringLiteral("110:1:43,111:0:43"));
        // DISTINCT folds the ledger rows of all lines into one text for each side. Both end in
        // 110: the receipt's rows carry the dispatch number too, not their own 111.
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(DISTINCT Move_Kind || Pool || Doc_Kind || Doc_No, ',') FROM dbo.Stock_Move m "
                                      "JOIN dbo.H_Ghabz h USING (Id_Ghabz) WHERE h.NuGhabz IN (110, 111)")),
                 QStringLiteral("TMHNTM110,TMRNTM110"));
        // Not a transfer between warehouses: the clean-up's list of transfers leaves it out.
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TransAnbar WHERE Ha_Nu IN (110, 111) OR Re_Nu IN (110, 111)")),
                 QStringLiteral("0"));
        QCOMPARE(Value(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'VM'")), goods);
        // Model A: 6 + 4 - 1.5 = 8.5. Model C: 4 - 4 + 1.5 = 1.5, which in the colours below is
        // red 0 and blue 1.5. Model D took no part and stays at 0.
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(M_Code || ':' || trim_scale(Mojodi), ',' ORDER BY M_Code) FROM dbo.Model_Inventory")),
                 QStringLiteral("1:8.5,3:1.5,4:0"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(C_Code || ':' || trim_scale(Mojodi), ',' ORDER BY C_Code) FROM dbo.Color_Model_Inventory")),
                 QStringLiteral("1:0,2:1.5"));
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id IN (%1, %2)").arg(th).arg(tr)), QStringLiteral("0"));
        Checked();
    }

    // The serial transfer: a new serial replaces an old one with its warranty; a serial not in
    // stock, one known elsewhere, one of the same warehouse, serials that do not match their
    // line, a date outside the year: -20, never -7, -8 or -9, and nothing written.
    void serialRefusals_data()
    {
        // S1 and S2 are in stock in 101 and S9 in 102; S5 and S6 are known nowhere. Apart from the
        // one fault each row names, the values would make a valid transfer.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("date");
        QTest::newRow("incoming serial in another warehouse") << "S1" << "S9" << "2024-05-10";
        QTest::newRow("incoming serial in this warehouse") << "S1" << "S2" << "2024-05-10";
        QTest::newRow("the same serial both sides") << "S1" << "S1" << "2024-05-10";
        QTest::newRow("outgoing serial not in stock") << "S5" << "S6" << "2024-05-10";
        QTest::newRow("outgoing serial of another warehouse") << "S9" << "S6" << "2024-05-10";
        QTest::newRow("no incoming serial") << "S1" << "" << "2024-05-10";
        QTest::newRow("date after the year") << "S1" << "S6" << "2025-03-21";
    }
    void serialRefusals()
    {
        QFETCH(QString, out);
        QFETCH(QString, in);
        QFETCH(QString, date);
        const QString before = Snapshot();
        const int th = Doc(), tr = Doc();
        // One unit and one serial on each side, with the receipt line paired to the dispatch line,
        // so a refusal comes from the serials or the date and not from the pairing.
        const qint64 h = Line(th, "101", "VS", "1");
        Serial(th, h, "101", "VS", out.toLatin1().constData());
        const qint64 r = Line(tr, "101", "VS", "1", h);
        // Without a serial row the receipt line still says 1, so the serials do not match their
        // line.
        if (!in.isEmpty())
            Serial(tr, r, "101", "VS", in.toLatin1().constData());
        // The same two numbers serve every row of the table, which works only because a refused
        // transfer leaves them free.
        QCOMPARE(Issue("Sodore_TransSerial", 120, 121, th, tr, date), -20);
        QCOMPARE(Snapshot(), before);
    }

    void serialIssued()
    {
        const int th = Doc(), tr = Doc();
        const qint64 h = Line(th, "101", "VS", "1");
        Serial(th, h, "101", "VS", "S1");
        // The warranty is given only on the receipt side. Start and end on the same day are a
        // valid one-day warranty.
        Serial(tr, Line(tr, "101", "VS", "1", h), "101", "VS", "S7", "1403/05/01", "1403/05/01");
        QCOMPARE(Issue("Sodore_TransSerial", 122, 123, th, tr), 1);
        // The old serial's row stays in the table with a stock of 0 instead of being deleted. S2
        // is listed to show that the goods' other serial was not touched.
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(SerialNu || ':' || trim_scale(Mojodi) || ':' || BWar || ':' || EWar, ',' ORDER BY SerialNu) "
                                      "FROM dbo.S_Inventory WHERE A_Code = '101'")),
                 QStringLiteral("S1:0:0000/00/00:0000/00/00,S2:1:0000/00/00:0000/00/00,S7:1:1403/05/01:1403/05/01"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(DISTINCT GH_Kind::text, ',') FROM dbo.H_Ghabz WHERE NuGhabz IN (122, 123)")),
                 QStringLiteral("44"));
        // 2 - 1 + 1 = 2: replacing a serial leaves the goods' quantity as it was.
        QCOMPARE(Value(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'VS'")),
                 QStringLiteral("2"));
        Checked();
    }

    // The server holds the rights: 1104 for the model transfer, 1113 for the serial one.
    void rights()
    {
        const int th = Doc(), tr = Doc();
        modelPair(th, tr, 1, 0, 4, 0, "1");
        const QString before = Snapshot();
        {
            // This user holds only the serial transfer's right. 42501 is PostgreSQL's SQLSTATE for
            // insufficient privilege: the call fails with an error and returns no refusal code.
            std::unique_ptr<db::Connection> c = w->UserSession(QStringLiteral("6001"), {QStringLiteral("1113")});
            QCOMPARE(qxtest::SqlStateOf(*c, IssueCall("Sodore_TransModel", 130, 131, th, tr)), QStringLiteral("42501"));
        }
        QCOMPARE(Snapshot(), before);
        {
            // The documents hold models, not serials, yet the answer is the missing right, so the
            // right is checked before the content. The same user then issues the model transfer
            // with the same numbers and documents, which shows that the two refused calls used up
            // neither.
            std::unique_ptr<db::Connection> c = w->UserSession(QStringLiteral("6002"), {QStringLiteral("1104")});
            QCOMPARE(qxtest::SqlStateOf(*c, IssueCall("Sodore_TransSerial", 130, 131, th, tr)), QStringLiteral("42501"));
            QCOMPARE(c->ExecScalar(IssueCall("Sodore_TransModel", 130, 131, th, tr)).toInt(), 1);
        }
        Checked();
    }

    // Two clerks issue transfers of the same goods with the same numbers at once: the second
    // waits for the first and is then told the dispatch number is taken; with fresh numbers
    // it goes through. Neither leaves half a transfer.
    void twoClerksAtOnce()
    {
        // Each clerk has a pair of documents of their own; only the goods and the document numbers
        // are shared.
        const int ta = Doc(), ra = Doc(), tb = Doc(), rb = Doc();
        modelPair(ta, ra, 1, 0, 4, 0, "1");
        modelPair(tb, rb, 1, 0, 4, 0, "1");
        // The first clerk works on a separate connection with an open transaction, so the locks
        // taken by the issue are held until the Commit below.
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(IssueCall("Sodore_TransModel", 140, 141, ta, ra)).toInt(), 1);
        qxtest::SecondSession second(*w, IssueCall("Sodore_TransModel", 140, 141, tb, rb));
        // The result is only stored here and verified after the commit and Finish. A QVERIFY at
        // this point would leave the function on failure with the first transaction still open and
        // the second session waiting for it.
        const bool waiting = second.WaitsForLock(w->co());
        a->Commit();
        second.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        // Once it gets the lock, the second session sees the committed document 140 and answers
        // -11, the code for a dispatch number already taken, rather than failing with a database
        // error.
        QCOMPARE(second.Result().toInt(), -11);
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE NuGhabz IN (140, 141)")), QStringLiteral("2"));
        // The second clerk's temporary documents survived the refusal, so the same tb and rb can
        // be issued under new numbers.
        QCOMPARE(Issue("Sodore_TransModel", 142, 143, tb, rb), 1);
        Checked();
    }

    // The year's bounds are written once and never widened afterwards.
    void yearBoundsOnce()
    {
        // The proposed range would be wider at both ends. The bounds set by kVariantRows must
        // remain, as the refusals of dates outside the year rest on them.
        w->year(QStringLiteral("SELECT dbo.Set_YearBounds('2020-01-01', '2030-01-01')"));
        QCOMPARE(Value(QStringLiteral("SELECT Year_BeginDate || ' ' || Year_LastDate FROM dbo.Options")),
                 QStringLiteral("2024-03-20 2025-03-20"));
    }
};


// The screens: the numbers, the pickers' checks, pairs added, deleted, edited and followed
// between the grids, the issue with its activity rows and print, the failures, closing.
class TstVariantTransferScreen : public QObject, public VariantWorld {
    Q_OBJECT
    std::unique_ptr<TFTransVariant> f;
    // Created before initTestCase overwrites the session values and the year's bounds, and
    // released in cleanupTestCase, so the changes stay within this class.
    std::unique_ptr<qxtest::Kept<QString>> visAnbar, visKala;
    std::unique_ptr<qxtest::Kept<QDateTime>> yearBegin, yearEnd;

    void openModel()
    {
        // The old screen has to be destroyed first. Assigning directly would construct the new
        // form while the old one still existed, and the goods list both use lives in the shared
        // FDM1.
        f.reset();
        f = std::make_unique<TFTransModel>();
        choose("101");
    }
    void openSerial()
    {
        f.reset();
        f = std::make_unique<TFTransSerial>();
        choose("101");
    }
    // Qt's combo box sends activated only when a user picks an item, not when code sets the value.
    // It is therefore emitted by hand; otherwise the form would not react to the new warehouse.
    void choose(const char* a)
    {
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QString::fromLatin1(a)));
        emit f->cxLookupAnbar->activated(f->cxLookupAnbar->currentIndex());
    }
    // A list's item chosen as a click in its drop-down does.
    static void pick(ui::LookupBox* box, const QString& key)
    {
        // The key has to be in the list. If it is not, the check fails with the key as its message
        // and nothing is activated.
        QVERIFY2(box->SetKeyValue(key), qPrintable(key));
        emit box->activated(box->currentIndex());
    }
    // The model picker's choice, then "قبول".
    static qxtest::DialogScript::Action modelChoice(const QString& outM, const QString& outC, const QString& inM,
                                                    const QString& inC, const QString& qty)
    {
        // Captures by value because the action runs later, when the picker opens, after the
        // arguments are gone. The model is chosen before its colour, since the colour list depends
        // on the model. An empty colour means a model without colours, whose colour box is left
        // alone.
        return [=](QDialog& d) {
            auto& p = static_cast<TFSelectKala_MC&>(d);
            pick(p.Lookup_Model_KH, outM);
            if (!outC.isEmpty())
                pick(p.Lookup_Color_KH, outC);
            pick(p.Lookup_Model_VAR, inM);
            if (!inC.isEmpty())
                pick(p.Lookup_Color_VAR, inC);
            p.CxQuantity->setText(qty);
            QTest::mouseClick(p.BtnOk, Qt::LeftButton);
        };
    }
    // Changes only the quantity and relies on the models and colours already chosen in the picker,
    // so it suits a second attempt or the editing of an existing pair.
    static qxtest::DialogScript::Action qtyAndOk(const QString& qty)
    {
        return [=](QDialog& d) {
            auto& p = static_cast<TFSelectKala_MC&>(d);
            p.CxQuantity->setText(qty);
            QTest::mouseClick(p.BtnOk, Qt::LeftButton);
        };
    }
    // A pair through Enter in the search box on the goods' code and the picker.
    void addPair(const char* k, const qxtest::DialogScript::Action& a)
    {
        // The script must be in place before Enter is sent, because the picker opens while the key
        // is being handled. After that, Unexpected has to be empty: a message from the picker or
        // the form would show up there.
        qxtest::DialogScript s;
        s.Do(a);
        f->cxTextEdit1->setText(QString::fromLatin1(k));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
    }
    // One entry for each line in RowID order: goods, quantity, second unit, partner. A receipt
    // line could read VM:4:2:17, where 17 is the RowID of its dispatch line; on a dispatch line
    // the last part is 0. coalesce turns a document without lines into an empty text.
    QString side(int tmpId)
    {
        return Value(QStringLiteral("SELECT coalesce(string_agg(K_Code || ':' || trim_scale(K_Qty1) || ':' || trim_scale(K_Qty2) "
                                    "|| ':' || round(Takhfif::numeric), ',' ORDER BY RowID), '') FROM dbo.TmpDFactor WHERE Id = %1")
                         .arg(tmpId));
    }
    // The pairs: each dispatch line's RowID with its partner's model and quantity.
    QString pairs()
    {
        // Reads like 3/1>3/2:4, that is 4 units from model 3 colour 1 into model 3 colour 2; the
        // slash and colour are missing for a model without colours. The sides are matched by the
        // partner in Takhfif and not by position. The inner joins drop a dispatch line that has no
        // partner or no model row, so a half-written pair shows as a missing entry.
        return Value(QStringLiteral(
            "SELECT coalesce(string_agg(hm.M_Code || coalesce('/' || hc.C_Code, '') || '>' || rm.M_Code "
            "       || coalesce('/' || rc.C_Code, '') || ':' || trim_scale(h.K_Qty1), ',' ORDER BY h.RowID), '') "
            "FROM dbo.TmpDFactor h JOIN dbo.TmpDFactor r ON r.Id = %2 AND round(r.Takhfif::numeric) = h.RowID "
            "JOIN dbo.Tmp_Model hm ON hm.Line_Ref = h.RowID LEFT JOIN dbo.Tmp_Color hc ON hc.Model_Ref = hm.AutoId "
            "JOIN dbo.Tmp_Model rm ON rm.Line_Ref = r.RowID LEFT JOIN dbo.Tmp_Color rc ON rc.Model_Ref = rm.AutoId "
            "WHERE h.Id = %1")
                         .arg(f->TmpHavalehID)
                         .arg(f->TmpResidID));
    }

private slots:
    void initTestCase()
    {
        // A world of its own, so the stock is again the one Make describes, whatever the procedure
        // tests issued.
        Make("varianttransferscreen");
        w->LoggedIn(QStringLiteral("5000"), {"F_TransModelColor", "F_TransSerial"});
        visAnbar = std::make_unique<qxtest::Kept<QString>>(&TSession::VisAnbar);
        visKala = std::make_unique<qxtest::Kept<QString>>(&TSession::VisKala);
        yearBegin = std::make_unique<qxtest::Kept<QDateTime>>(YearBeginDate);
        yearEnd = std::make_unique<qxtest::Kept<QDateTime>>(YearEndDate);
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        // The same bounds as in the Options row, now for the program's side. The fixed clock
        // stands on 2025-03-19, one day before the end, so today's date is still inside the year
        // on whatever day the tests run.
        YearBeginDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2025, 3, 20), QTime(23, 59));
        sys::Clock::SetFixed(QDateTime(QDate(2025, 3, 19), QTime(10, 0)));
        FDM1->BuildGoodsLookupSql();
        // The last warehouse document is number 57.
        const int t = Doc(QStringLiteral("2024-05-02"));
        // Receipt 57 brings S8 into 102, so warehouse 101 keeps the stock the tests count on,
        // while the next free numbers become 58 and 59.
        Serial(t, Line(t, "102", "VS", "1"), "102", "VS", "S8");
        QVERIFY(Writer(t, 57) > 0);
    }
    void cleanupTestCase()
    {
        // The screen goes first, while the session values and the database it works with still
        // exist; the world goes last.
        f.reset();
        sys::Clock::SetReal();
        yearBegin.reset();
        yearEnd.reset();
        visAnbar.reset();
        visKala.reset();
        w.reset();
    }

    // The numbers follow the series (dispatch 58, receipt 59); the warehouse list; the goods
    // list holds the warehouse's goods of the form's kind; equal numbers are refused before
    // the server is asked.
    void numbersAndLists()
    {
        // Nothing has been issued after number 57 yet, so the proposals are 57 + 1 and 57 + 2. A
        // test that issues a document has to come after this one.
        openModel();
        QCOMPARE(f->EdNuHavaleh->text(), QStringLiteral("58"));
        QCOMPARE(f->EdNuResid->text(), QStringLiteral("59"));
        QVERIFY(f->TmpHavalehID > 0 && f->TmpResidID > 0 && f->TmpHavalehID != f->TmpResidID);
        QCOMPARE(qxtest::Column(f->MsAnbar, u"A_Code"), (QStringList{"101", "102"}));
        QCOMPARE(qxtest::Column(FDM1->MsTrans_MC, u"K_Code"), QStringList{"VM"});
        addPair("VM", modelChoice("1", "", "4", "", "1"));
        // The receipt is set to the dispatch's own 58. Ctrl+S then tries to issue; the pair added
        // before makes sure that an empty transfer is not the reason for the refusal.
        f->EdNuResid->setText(QStringLiteral("58"));
        const QString before = Snapshot();
        qxtest::DialogScript s;
        s.Accept();
        QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("شماره رسيد و حواله نبايد يکسان باشد")});
        QCOMPARE(Snapshot(), before);
        // The goods list sits in FDM1 and is filled again for each form: only VM has models, only
        // VS has serials.
        openSerial();
        QCOMPARE(qxtest::Column(FDM1->MsTrans_MC, u"K_Code"), QStringList{"VS"});
    }

    // Both transfers as pictures for the eye, the model transfer with a pair.
    void pictures()
    {
        openModel();
        addPair("VM", modelChoice("1", "", "4", "", "1"));
        QCOMPARE(f->HavalehCount(), 1);
        for (bool model : {true, false}) {
            if (!model)
                openSerial();
            f->resize(1100, 650);
            f->show();
            // A list left open would cover the form in the picture. The short wait afterwards lets
            // Qt process its events and paint the window.
            f->cxLookupAnbar->hidePopup();
            QTest::qWait(50);
            qxtest::SaveScreenshot(*f, model ? QStringLiteral("screen-FTransModel") : QStringLiteral("screen-FTransSerial"));
            f->hide();
        }
    }

    // The model picker: the same colourless model on both sides refused, then a quantity above
    // the outgoing colour's stock, and the pairs it lets through.
    void modelPicker()
    {
        openModel();
        {
            qxtest::DialogScript s;
            // The refused choice leaves the picker open, so the script closes the message and then
            // rejects the picker itself. Texts has an entry for each dialog shown: index 0 is the
            // picker and index 1 its message.
            s.Do(modelChoice("1", "", "1", "", "1")).Accept().Reject();
            f->cxTextEdit1->setText(QStringLiteral("VM"));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
            QCOMPARE(s.Texts().at(1), kMsgMCSameVariant);
        }
        QCOMPARE(side(f->TmpHavalehID), QString());
        {
            qxtest::DialogScript s;
            // The same model on both sides is allowed here because the colours differ, red into
            // blue. 4.5 exceeds the 4 red in stock; the second attempt sets only the quantity to
            // 4, exactly the stock, which shows that the choices were kept and that the limit
            // itself is allowed.
            s.Do(modelChoice("3", "1", "3", "2", "4.5")).Accept().Do(qtyAndOk(QStringLiteral("4")));
            f->cxTextEdit1->setText(QStringLiteral("VM"));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
            QCOMPARE(s.Texts().at(1), kMsgMCAboveStock + QStringLiteral("\nموجودي : 4"));
            QVERIFY(s.Unexpected().isEmpty());
        }
        addPair("VM", modelChoice("1", "", "3", "2", "1.5"));
        QCOMPARE(pairs(), QStringLiteral("3/1>3/2:4,1>3/2:1.5"));
        // The receipt line carries its partner; the second unit is the quantity by the box of 2.
        const QString h = Value(QStringLiteral("SELECT string_agg(RowID::text, ',' ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1")
                                    .arg(f->TmpHavalehID));
        // With 2 to a box, 4 gives 2 and 1.5 gives 0.75 in the second unit. The two RowIDs are
        // taken from the dispatch side, so the check also covers which line each receipt line is
        // paired with.
        QCOMPARE(side(f->TmpResidID), QStringLiteral("VM:4:2:%1,VM:1.5:0.75:%2").arg(h.section(u',', 0, 0), h.section(u',', 1, 1)));
        // Counts the pairs: 2, although the two documents together hold four lines.
        QCOMPARE(f->LbItems->text(), QStringLiteral("تعداد اقلام : 2"));
    }

    // The model picker's rows and keys: a model with colours shows its side's colour row and
    // Enter goes on to it; opening a list's drop-down clears its box and code label; a model
    // without colours hides the row again; Enter in the quantity goes to "قبول".
    void modelPickerRows()
    {
        TFSelectKala_MC d;
        // isVisible is true only if the parents are shown as well, so without this the checks on
        // the panels would fail even for a row that is switched on.
        d.show();
        d.SetGoods(QStringLiteral("101"), QStringLiteral("w101"), QStringLiteral("VM"), QStringLiteral("vm"), Quantity(2));
        QVERIFY(d.Pa_Model_kh->isVisible() && !d.Pa_Color_KH->isVisible() && !d.Pa_Color_VAR->isVisible());
        // Model 4 is offered for the outgoing side although its stock is 0; the quantity check is
        // what stops it from being dispatched.
        QCOMPARE(qxtest::Column(d.MsModelKH, u"M_Code"), (QStringList{"1", "3", "4"}));
        pick(d.Lookup_Model_KH, QStringLiteral("3"));
        QVERIFY(d.Pa_Color_KH->isVisible());
        QCOMPARE(d.Lb_Model_KH->text(), QStringLiteral("3"));
        // Blue (2) comes before red (1), so the list does not follow the codes.
        QCOMPARE(qxtest::Column(d.MsColorKH, u"C_Code"), (QStringList{"2", "1"}));
        d.Lookup_Model_KH->setFocus();
        QTest::keyClick(d.Lookup_Model_KH, Qt::Key_Return);
        QVERIFY(d.Lookup_Color_KH->view()->isVisible());
        d.Lookup_Color_KH->hidePopup();
        pick(d.Lookup_Color_KH, QStringLiteral("1"));
        QCOMPARE(d.Lb_Color_KH->text(), QStringLiteral("1"));
        // Opening the list drops the earlier choice, so the box and its code label must both be
        // empty until something is picked again.
        d.Lookup_Color_KH->DropDown();
        QCOMPARE(d.Lookup_Color_KH->currentText(), QString());
        QCOMPARE(d.Lb_Color_KH->text(), QString());
        d.Lookup_Color_KH->hidePopup();
        pick(d.Lookup_Model_KH, QStringLiteral("1"));
        QVERIFY(!d.Pa_Color_KH->isVisible());
        // For a model without colours the picker must report no colour, or the pair would be
        // written with a colour row its model cannot have.
        QCOMPARE(d.Outgoing().C_Code, QString());
        d.CxQuantity->setFocus();
        QTest::keyClick(d.CxQuantity, Qt::Key_Return);
        // Asks the dialog for its own focus widget. Unlike the application's focus widget, this
        // does not depend on the window being active on the machine running the tests.
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.BtnOk));
    }

    // A number another document took meanwhile: the message, both numbers proposed again,
    // the transfer kept.
    void numberTaken()
    {
        openModel();
        addPair("VM", modelChoice("1", "", "4", "", "1"));
        // 57 was used in initTestCase and 300 is free, so the message must be the one about the
        // dispatch number.
        f->EdNuHavaleh->setText(QStringLiteral("57"));
        f->EdNuResid->setText(QStringLiteral("300"));
        const int th = f->TmpHavalehID;
        qxtest::DialogScript s;
        s.Accept();
        QVERIFY(!f->IssueTransfer(false));
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("شماره حواله پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد")});
        // Both boxes held typed numbers; the dispatch box must now show the highest number in the
        // database plus 1. The temporary id and the pair stay the same, so the user can issue
        // again without entering anything anew.
        QCOMPARE(f->EdNuHavaleh->text(), QString::number(Value(QStringLiteral("SELECT max(NuGhabz) + 1 FROM dbo.H_Ghabz")).toInt()));
        QCOMPARE(f->TmpHavalehID, th);
        QCOMPARE(f->HavalehCount(), 1);
    }

    // Deleting the third dispatch line takes exactly its partner, whatever the receipt lines'
    // order; moving in either grid moves the other to the partner; F3 on a detail row asks
    // for the goods line.
    void deleteAndFollow()
    {
        openModel();
        const int th = f->TmpHavalehID, tr = f->TmpResidID;
        QList<qint64> rows;
        for (int i = 0; i < 4; ++i) {
            // The lines are written straight into the tables, because adding pairs through the
            // picker would give both sides the same order. RefreshGrids then brings them to the
            // screen.
            const qint64 h = Line(th, "101", "VM", "1");
            Model(th, h, "101", "VM", 1, "1");
            rows << h;
        }
        // The receipt lines are in the order of partners 2, 0, 3, 1, so apart from none of them
        // does a receipt line stand at the same position as its dispatch line. Following or
        // deleting by row number would hit a wrong line.
        for (int i : {2, 0, 3, 1})
            Model(tr, Line(tr, "101", "VM", "1", rows[i]), "101", "VM", 4, "1");
        f->RefreshGrids();
        // Two steps down from the first row lead to the third dispatch line, rows[2]. Its partner
        // is the first receipt line.
        f->MsHavaleh.First();
        QTest::keyClick(f->TvHavaleh, Qt::Key_Down);
        QTest::keyClick(f->TvHavaleh, Qt::Key_Down);
        QCOMPARE(f->MsHavaleh.FieldByName(u"RowID").AsLargeInt(), rows[2]);
        QCOMPARE(f->MsResid.FieldByName(u"Partner").AsLargeInt(), rows[2]);
        // Now the other way round: the last receipt line belongs to rows[1], so the dispatch grid
        // has to move to its second line.
        f->MsResid.Last();
        QCOMPARE(f->MsHavaleh.FieldByName(u"RowID").AsLargeInt(), rows[1]);
        // Back to the third dispatch line; the receipt grid follows to its first line. F3 is then
        // pressed in the receipt grid, so the deletion also has to find the dispatch line from the
        // partner.
        f->MsHavaleh.SetRecNo(3);
        {
            qxtest::DialogScript s;
            s.Accept();
            QTest::keyClick(f->TvHavalehDetail, Qt::Key_F3);
            QCOMPARE(s.Texts(), QStringList{kMsgVariantChooseGoodsRow});
        }
        {
            qxtest::DialogScript s;
            s.Answer(mrYes);
            QTest::keyClick(f->TvResid, Qt::Key_F3);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("آيا مطمئن به حذف اين کالا هستيد؟")});
        }
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(RowID::text, ',' ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1").arg(th)),
                 QStringLiteral("%1,%2,%3").arg(rows[0]).arg(rows[1]).arg(rows[3]));
        // The receipt side loses its first line and keeps 0, 3, 1 in its own order. Had the third
        // receipt line been deleted by position, the partner rows[3] would be missing instead.
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(round(Takhfif::numeric)::text, ',' ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1").arg(tr)),
                 QStringLiteral("%1,%2,%3").arg(rows[0]).arg(rows[3]).arg(rows[1]));
    }

    // Editing a pair with a coloured model: the colour row shows at once with its colour; the
    // pair is written anew (new ids, the new partner, the second unit of a new pair).
    void editPair()
    {
        openModel();
        addPair("VM", modelChoice("3", "1", "1", "", "2"));
        // Remembers the RowIDs of both sides, to show afterwards that the edited dispatch line has
        // a new one.
        const QString before = Value(QStringLiteral("SELECT string_agg(RowID::text, ',') FROM dbo.TmpDFactor WHERE Id IN (%1, %2)")
                                         .arg(f->TmpHavalehID)
                                         .arg(f->TmpResidID));
        bool colourShown = false;
        QString colour;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            auto& p = static_cast<TFSelectKala_MC&>(d);
            // Read before the script touches anything, so the values are those the form loaded
            // into the picker from the existing pair.
            colourShown = p.Pa_Color_KH->isVisible();
            colour = p.Lookup_Color_KH->KeyValue().toString();
            qtyAndOk(QStringLiteral("3"))(d);
        });
        QTest::keyClick(f->TvHavaleh, Qt::Key_F4);
        QVERIFY(s.Unexpected().isEmpty());
        QVERIFY(colourShown);
        QCOMPARE(colour, QStringLiteral("1"));
        QCOMPARE(pairs(), QStringLiteral("3/1>1:3"));
        const QString h = Value(QStringLiteral("SELECT RowID FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpHavalehID));
        QVERIFY(!before.contains(h));
        // The receipt line has to name the new dispatch RowID, since the old one no longer exists.
        // The second unit is worked out again: 3 by the box of 2 is 1.5.
        QCOMPARE(side(f->TmpResidID), QStringLiteral("VM:3:1.5:") + h);
        QCOMPARE(side(f->TmpHavalehID), QStringLiteral("VM:3:1.5:0"));
    }

    // A receipt side whose model row is refused: neither side of the pair is written.
    void failedSideWritesNothing()
    {
        openModel();
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
             // Model 4's stock row is deleted only once the picker is open and its lists are
             // loaded. The choice is therefore still possible, and the failure comes when the
             // receipt's model row is written, after the picker's checks.
             w->year(QStringLiteral("DELETE FROM dbo.Model_Inventory WHERE A_Code = '101' AND K_Code = 'VM' AND M_Code = 4"));
             modelChoice("1", "", "4", "", "1")(d);
         }).Accept();
        f->cxTextEdit1->setText(QStringLiteral("VM"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        // Put back before the comparisons, since a failing QCOMPARE would leave the function and
        // the later tests need this row.
        w->year(QStringLiteral("INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'VM', 4, 0)"));
        QCOMPARE(s.Texts().last(), QStringLiteral("خطا در ذخيره اطلاعات در بانک\rلطفا با verozizi تماس بگيريد"));
        // Two empty sides with the bar between them: the dispatch line, which was not at fault,
        // must not remain either.
        QCOMPARE(side(f->TmpHavalehID) + u'|' + side(f->TmpResidID), QStringLiteral("|"));
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.Tmp_Model WHERE TmpHeader_id IN (%1, %2)")
                           .arg(f->TmpHavalehID)
                           .arg(f->TmpResidID)),
                 QStringLiteral("0"));
    }

    // The issue: its message with both numbers, two activity rows, the models moved and the
    // goods' stock kept, the print of both documents, a new transfer; closing leaves no header.
    void issueAndPrint()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        openModel();
        addPair("VM", modelChoice("1", "", "4", "", "2"));
        const QString goods = Value(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'VM'"));
        const QString models = Value(QStringLiteral("SELECT string_agg(M_Code || ':' || trim_scale(Mojodi), ',' ORDER BY M_Code) FROM dbo.Model_Inventory"));
        const int th = f->TmpHavalehID, tr = f->TmpResidID;
        const QString h = f->EdNuHavaleh->text(), r = f->EdNuResid->text();
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        // With a modal preview the print opens as a dialog the script can take hold of. Kept holds
        // the setting for the length of this test.
        rep.PreviewSettings().modal = true;
        QStringList texts;
        qxtest::DialogScript s;
        s.Accept().Do([&](QDialog& d) {
            // The texts are collected while the preview is open and then checked after it is
            // closed.
            texts = printed(rep);
            d.done(mrCancel);
        });
        QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(s.Texts().first(), QStringLiteral("جابجايي کالاي مورد نظر به درستي انجام شد\rشماره حواله = %1\rشماره رسيد  = %2").arg(h, r));
        QVERIFY2(texts.contains(QStringLiteral("101")), qPrintable(texts.join(u'|') + u'#' + w->log()));
        QVERIFY(texts.contains(QStringLiteral("خارج شونده : شماره حواله ") + h));
        QVERIFY(texts.contains(QStringLiteral("وارد شونده : شماره رسيد ") + r));
        QVERIFY(texts.contains(QStringLiteral("A")) && texts.contains(QStringLiteral("D")));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(btrim(Ac_Desc) || ':' || Ref_Nu, ',' ORDER BY Ref_Nu) FROM dbo.UsersActivity "
                                      "WHERE Ref_Nu IN ('%1', '%2')").arg(h, r)),
                 QStringLiteral("حواله جابجایی طرح و رنگ کالا:%1,رسید جابجایی طرح و رنگ کالا:%2").arg(h, r));
        QCOMPARE(Value(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'VM'")), goods);
        QVERIFY(Value(QStringLiteral("SELECT string_agg(M_Code || ':' || trim_scale(Mojodi), ',' ORDER BY M_Code) FROM dbo.Model_Inventory")) != models);
        Checked();
        // After a successful issue the form starts a new transfer with new temporary documents,
        // and the next dispatch number follows the receipt just issued: after 58 and 59 it is 60.
        QVERIFY(f->TmpHavalehID != th && f->TmpResidID != tr);
        QCOMPARE(f->EdNuHavaleh->text(), QString::number(r.toInt() + 1));
        const int nh = f->TmpHavalehID, nr = f->TmpResidID;
        // The new transfer begins without a warehouse, so it must be chosen again before goods can
        // be added. Model 4 can now be dispatched because the first issue brought 2 of it in.
        QVERIFY(!f->cxLookupAnbar->HasChoice());
        choose("101");
        addPair("VM", modelChoice("4", "", "1", "", "1"));
        QCOMPARE(f->HavalehCount(), 1);
        f->close();
        // th and tr were removed by the issue, nh and nr by closing the form with a pair still in
        // it.
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id IN (%1, %2, %3, %4)").arg(th).arg(tr).arg(nh).arg(nr)),
                 QStringLiteral("0"));
    }

    // The serial picker's checks in order, on the goods' serials in 101.
    void serialChecks_data()
    {
        // An empty message means the picker accepts the input. 1403/13/01 has no such month and
        // 1403/02/32 no such day, while 1403/05/31 is a real date, the day before 1403/06/01, so
        // that row tests only the order. With an end of 0000/00/00 there is nothing to compare and
        // the start may be any valid date.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no outgoing serial") << "" << "S7" << "1403/05/01" << "1403/05/01" << kMsgSNoOut;
        QTest::newRow("no incoming serial") << "S1" << "" << "1403/05/01" << "1403/05/01" << kMsgSNoIn;
        QTest::newRow("start not a date") << "S1" << "S7" << "1403/13/01" << "0000/00/00" << kMsgSBadStart;
        QTest::newRow("end not a date") << "S1" << "S7" << "0000/00/00" << "1403/02/32" << kMsgSBadEnd;
        QTest::newRow("start after end") << "S1" << "S7" << "1403/06/01" << "1403/05/31" << kMsgSStartAfterEnd;
        QTest::newRow("serial of another warehouse") << "S1" << "S9" << "1403/05/01" << "1403/05/01" << kMsgSKnown;
        QTest::newRow("serial of this warehouse") << "S1" << "S2" << "1403/05/01" << "1403/05/01" << kMsgSKnown;
        QTest::newRow("one day") << "S1" << "S7" << "1403/05/01" << "1403/05/01" << "";
        QTest::newRow("no end skips the order") << "S1" << "S7" << "1403/06/01" << "0000/00/00" << "";
        QTest::newRow("no dates") << "S1" << "S7" << "0000/00/00" << "0000/00/00" << "";
    }
    void serialChecks()
    {
        QFETCH(QString, out);
        QFETCH(QString, in);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        TFSelectKala_S d;
        d.show();
        d.SetGoods(QStringLiteral("101"), QStringLiteral("w101"), QStringLiteral("VS"), QStringLiteral("vs"), Quantity(4));
        // Only the serials of warehouse 101 are offered; S8 and S9 are in 102. The list still
        // holds S1 because the test that transfers it away comes later.
        QCOMPARE(qxtest::Column(d.MsSerials, u"SerialNu"), (QStringList{"S1", "S2"}));
        if (!out.isEmpty()) {
            d.cxTextEdit2->setText(out);
            // Down in the search box takes the serial found into the selection. Typing alone is
            // not relied on, and with an empty out the selection must still be empty after
            // opening.
            QTest::keyClick(d.cxTextEdit2, Qt::Key_Down);
        }
        QCOMPARE(d.CxSelectedSerial->text(), out);
        d.CxSerialNu->setText(in);
        d.cxBWar->setText(start);
        d.CxEWar->setText(end);
        qxtest::DialogScript s;
        s.Accept();
        QTest::mouseClick(d.BtnOk, Qt::LeftButton);
        QCOMPARE(s.Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The dialog may close as accepted only if no message was shown; after a message it must
        // stay unaccepted.
        QCOMPARE(d.result() == QDialog::Accepted, message.isEmpty());
    }

    // A serial transfer issued: the old serial out of stock,
    // the new one in with its warranty; a date after the year's end reaches the server and is
    // refused; an answer the screen does not list is a failure that keeps the documents.
    void serialTransfer()
    {
        openSerial();
        {
            qxtest::DialogScript s;
            s.Do([](QDialog& d) {
                auto& p = static_cast<TFSelectKala_S&>(d);
                p.cxTextEdit2->setText(QStringLiteral("S1"));
                QTest::keyClick(p.cxTextEdit2, Qt::Key_Return);
                p.CxSerialNu->setText(QStringLiteral("S7"));
                p.cxBWar->setText(QStringLiteral("1403/05/01"));
                p.CxEWar->setText(QStringLiteral("1403/05/01"));
                // Enter in the last date field confirms the picker, so this test covers the way
                // through the keyboard where the checks above use the button.
                QTest::keyClick(p.CxEWar, Qt::Key_Return);
            });
            f->cxTextEdit1->setText(QStringLiteral("VS"));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
            // Exactly one entry in Texts, the picker itself, so no message came between the input
            // and the written pair.
            QVERIFY2(s.Unexpected().isEmpty() && s.Texts().size() == 1, qPrintable(s.Texts().join(u'|')));
        }
        // Ordered by document, dispatch first. Only the incoming serial carries the warranty, and
        // one unit by the box of 4 is 0.25 on both sides.
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(s.SerialNu || ':' || s.BWar || ':' || s.EWar || ':' || trim_scale(d.K_Qty2), ',' "
                                      "ORDER BY d.Id) FROM dbo.Tmp_Serial s JOIN dbo.TmpDFactor d ON d.Id = s.TmpHeader_id AND d.RowID = s.Line_Ref "
                                      "WHERE d.Id IN (%1, %2)").arg(f->TmpHavalehID).arg(f->TmpResidID)),
                 QStringLiteral("S1:0000/00/00:0000/00/00:0.25,S7:1403/05/01:1403/05/01:0.25"));
        // A date after the year's end is not refused here: the server refuses it.
        f->EdTarikh->setText(QStringLiteral("1404/01/01"));
        {
            qxtest::DialogScript s;
            s.Accept();
            QVERIFY(!f->IssueTransfer(false));
            QCOMPARE(s.Texts(), QStringList{kMsgVariantTransferFailed});
        }
        // An unlisted answer of the server (-8 means nothing to the serial transfer).
        w->year(QStringLiteral("ALTER FUNCTION dbo.Sodore_TransSerial(integer, integer, text, integer, integer, timestamp) "
                               "RENAME TO Sodore_TransSerial_Kept"));
        w->year(QStringLiteral("CREATE FUNCTION dbo.Sodore_TransSerial(Sg_Nu_Havaleh integer, Sg_Nu_Resid integer, \"Desc\" text, "
                               "TmpHavalehId integer, TmpResidId integer, TransDate timestamp) RETURNS integer LANGUAGE sql AS $$ SELECT -8 $$"));
        // Back inside the year, so the failure that follows can only come from the answer -8.
        f->EdTarikh->setText(QStringLiteral("1403/12/28"));
        const int th = f->TmpHavalehID;
        {
            qxtest::DialogScript s;
            s.Accept();
            QVERIFY(!f->IssueTransfer(false));
            QCOMPARE(s.Texts(), QStringList{kMsgVariantTransferFailed});
        }
        w->year(QStringLiteral("DROP FUNCTION dbo.Sodore_TransSerial(integer, integer, text, integer, integer, timestamp)"));
        w->year(QStringLiteral("ALTER FUNCTION dbo.Sodore_TransSerial_Kept(integer, integer, text, integer, integer, timestamp) "
                               "RENAME TO Sodore_TransSerial"));
        QCOMPARE(f->TmpHavalehID, th);
        QCOMPARE(f->HavalehCount(), 1);
        {
            qxtest::DialogScript s;
            s.Accept();
            // The same temporary documents that were refused twice are now issued, which proves
            // that the failures left them complete.
            QVERIFY(f->IssueTransfer(true));
            QVERIFY(s.Texts().first().startsWith(QStringLiteral("جابجايي کالاي مورد نظر به درستي انجام شد")));
            QCOMPARE(s.ShownDialogs().size(), 1);
        }
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(SerialNu || ':' || trim_scale(Mojodi) || ':' || EWar, ',' ORDER BY SerialNu) FROM dbo.S_Inventory "
                                      "WHERE SerialNu IN ('S1', 'S7')")),
                 QStringLiteral("S1:0:0000/00/00,S7:1:1403/05/01"));
        Checked();
    }
};

// Both classes are run from this one program. The .moc include that follows is needed because the
// Q_OBJECT classes are defined in a .cpp file, where moc's code has to be compiled together with
// them.
QX_TEST_CLASS(TstVariantTransferProc)
QX_TEST_CLASS(TstVariantTransferScreen)

#include "tst_variant_transfer.moc"
