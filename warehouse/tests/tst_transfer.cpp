// Transfers between warehouses: the issue procedure's every answer on a company whose stock
// came in through the ledger's writer (goods, models with colours, batches, serials), a
// refusal writing nothing (also when the receipt side refuses after the dispatch side was
// written), the sub-rows arriving in the destination, the numbers unique per kind, the right
// held by the server; and the screen: its number proposals, the warehouse lists, its checks
// in order (a number that is not a whole number too), each answer's follow-up, the repeat
// rule, an unlisted answer shown as a failure with the document kept, the close question.
// The stock checks are empty after every step.

#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "platform/grid/GridView.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/UTransKala.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Warehouses 101 (no control), 102 and 103 (control); goods G1 plain, GM with models (1
// "A", 3 "C" with colours 1 red and 2 blue), GE with batches, GS with serials, GN kept in 102
// only; every goods item's stock rows in 101 and 102, G1's also in 103.
const char* const kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'w101', false), ('102', 'w102', true),
        ('103', 'w103', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Color_Flag, Exp_Flag, Serial_flag) VALUES
        ('G1', 'g1', false, 'I', false, false, false, false), ('GM', 'gm', false, 'I', true, true, false, false),
        ('GE', 'ge', false, 'I', false, false, true, false), ('GS', 'gs', false, 'I', false, false, false, true),
        ('GN', 'gn', false, 'I', false, false, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES
        ('101', 'G1', 0), ('102', 'G1', 0), ('103', 'G1', 0), ('101', 'GM', 0), ('102', 'GM', 0),
        ('101', 'GE', 0), ('102', 'GE', 0), ('101', 'GS', 0), ('102', 'GS', 0), ('102', 'GN', 0);
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'model a', false), (3, 'C', 'model c', true);
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'red', 'r'), (2, 'blue', 'b');
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES
        ('101', 'GM', 1, 0), ('101', 'GM', 3, 0), ('102', 'GM', 1, 0), ('102', 'GM', 3, 0);
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES
        ('101', 'GM', 3, 1, 0), ('101', 'GM', 3, 2, 0), ('102', 'GM', 3, 1, 0), ('102', 'GM', 3, 2, 0);)";

const char* const kCodes =
    R"({"count_M": -5, "count_C": -5, "count_E": -10, "count_S": -10, "serial_known": -11, "serial_out": -12,
        "short_K": -3, "short_M": -4, "short_C": -6, "short_E": -7, "short_S": -8, "no_inventory": -13})";

// The texts of a prepared report.
QStringList printed(report::Report& r)
{
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& i : p.items)
            out << i.text;
    return out;
}

} // namespace

// What both classes share: the world, the rows, and the temporary documents built row by row.
class TransferWorld {
public:
    std::unique_ptr<qxtest::CompanyWorld> w;

    void Make(const char* tag)
    {
        w = std::make_unique<qxtest::CompanyWorld>(QString::fromLatin1(tag));
        w->year(QString::fromLatin1(kRows));
        // Stock in 102 through receipts 1 to 4: G1 10 and GN 5; GM 10 (model A 6, model C 4:
        // red 3, blue 1); GE 10 (batches X 7, Y 3); GS 2 (serials S1, S2). A dispatch note 50
        // of one G1 leaves 9.
        int t = Doc(QStringLiteral("2024-05-01"));
        Line(t, "102", "G1", "10");
        Line(t, "102", "GN", "5");
        QCOMPARE(Writer(t, 0, 1), 1);
        t = Doc(QStringLiteral("2024-05-01"));
        const qint64 gm = Line(t, "102", "GM", "10");
        Model(t, gm, "102", "GM", 1, "6");
        const qint64 c = Model(t, gm, "102", "GM", 3, "4");
        Colour(t, c, "102", "GM", 3, 1, "3");
        Colour(t, c, "102", "GM", 3, 2, "1");
        QVERIFY(Writer(t, 0, 2) > 0);
        t = Doc(QStringLiteral("2024-05-01"));
        const qint64 ge = Line(t, "102", "GE", "10");
        Batch(t, ge, "102", "GE", "X", "7");
        Batch(t, ge, "102", "GE", "Y", "3");
        QVERIFY(Writer(t, 0, 3) > 0);
        t = Doc(QStringLiteral("2024-05-01"));
        const qint64 gs = Line(t, "102", "GS", "2");
        Serial(t, gs, "102", "GS", "S1");
        Serial(t, gs, "102", "GS", "S2");
        QVERIFY(Writer(t, 0, 4) > 0);
        t = Doc(QStringLiteral("2024-05-02"));
        Line(t, "102", "G1", "1");
        QVERIFY(Writer(t, 1, 50) > 0);
        Checked();
    }

    int Doc(const QString& date = QStringLiteral("2024-05-10"))
    {
        const int t = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        w->year(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = '%1' WHERE Id = %2").arg(date).arg(t));
        return t;
    }
    qint64 Line(int t, const char* a, const char* k, const char* qty)
    {
        return w->yearValue(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '%2', '%3', %4) "
                                           "RETURNING RowID")
                                .arg(t)
                                .arg(QLatin1String(a), QLatin1String(k), QLatin1String(qty)))
            .toLongLong();
    }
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
    void Colour(int t, qint64 modelRow, const char* a, const char* k, int m, int c, const char* qty)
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
    void Batch(int t, qint64 row, const char* a, const char* k, const char* b, const char* qty)
    {
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                               "Manu_Shdate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, %2, '%3', '%4', '%5', '2024-01-01', "
                               "'1402/10/11', '2025-01-01', '1403/10/12', %6)")
                    .arg(t)
                    .arg(row)
                    .arg(QLatin1String(a), QLatin1String(k), QLatin1String(b), QLatin1String(qty)));
    }
    void Serial(int t, qint64 row, const char* a, const char* k, const char* s)
    {
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                               "VALUES (%1, %2, '%3', '%4', '%5')")
                    .arg(t)
                    .arg(row)
                    .arg(QLatin1String(a), QLatin1String(k), QLatin1String(s)));
    }
    // The ledger's writer straight, for the stock the transfers start from.
    int Writer(int t, int type, int number)
    {
        return w->yearValue(QStringLiteral("SELECT dbo._StockIssue(TempId => %1, Type_ghabz => %2::smallint, GH_Kind => %3::smallint, "
                                           "NuGhabz => %4, Pool => 'U', Move_Kind => '%5', Codes => '%6'::jsonb)")
                                .arg(t)
                                .arg(type)
                                .arg(type == 0 ? 8 : 7)
                                .arg(number)
                                .arg(type == 0 ? QStringLiteral("GH8") : QStringLiteral("GH7"), QLatin1String(kCodes)))
            .toInt();
    }
    int Transfer(int havaleh, int resid, const char* src, const char* dst, int t)
    {
        return w->yearValue(QStringLiteral("SELECT dbo.Sodore_TransKala(%1, %2, '%3', '%4', %5, 'sender', NULL)")
                                .arg(havaleh)
                                .arg(resid)
                                .arg(QLatin1String(src), QLatin1String(dst))
                                .arg(t))
            .toInt();
    }
    QString Value(const QString& sql) { return w->yearValue(sql).toString(); }
    // The stock checks find nothing.
    void Checked()
    {
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")), QStringLiteral("0"));
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo._CheckNegativeStock()")), QStringLiteral("0"));
    }
    // What a refusal must leave as it was: the documents, the ledger and every stock table.
    QString Snapshot()
    {
        return Value(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_Ghabz) || '/' || (SELECT count(*) FROM dbo.Stock_Move) || '/' || "
            "(SELECT string_agg(A_Code || K_Code || ':' || Mojodi::numeric(19,2), ',' ORDER BY A_Code, K_Code) FROM dbo.Inventory) || '/' || "
            "(SELECT coalesce(string_agg(A_Code || M_Code || ':' || Mojodi::numeric(19,2), ',' ORDER BY A_Code, M_Code), '') FROM dbo.Model_Inventory) || '/' || "
            "(SELECT coalesce(string_agg(A_Code || BatchNo || ':' || Mojodi::numeric(19,2), ',' ORDER BY A_Code, BatchNo), '') FROM dbo.Exp_Inventory) || '/' || "
            "(SELECT coalesce(string_agg(A_Code || SerialNu || ':' || Mojodi, ',' ORDER BY A_Code, SerialNu), '') FROM dbo.S_Inventory)"));
    }
};

class TstTransferProc : public QObject, public TransferWorld {
    Q_OBJECT

private slots:
    void initTestCase() { Make("transferproc"); }
    void cleanupTestCase() { w.reset(); }

    // Every refusal, with the code it answers, writes nothing: no document, no ledger row,
    // no stock row changed.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("no header") << "header" << -1;
        QTest::newRow("no lines") << "empty" << -2;
        QTest::newRow("goods short") << "goods" << -3;
        QTest::newRow("batch short") << "batch" << -3;
        QTest::newRow("serial not in the source") << "serial" << -3;
        QTest::newRow("model short") << "model" << -4;
        QTest::newRow("models not adding up") << "modelcount" << -5;
        QTest::newRow("colour short") << "colour" << -6;
        QTest::newRow("equal numbers") << "equal" << -7;
        QTest::newRow("dispatch number taken") << "havaleh" << -8;
        QTest::newRow("receipt number taken") << "resid" << -9;
        QTest::newRow("batches not adding up") << "batchcount" << -10;
        QTest::newRow("serials not adding up") << "serialcount" << -10;
        QTest::newRow("one warehouse both sides") << "same" << -10;
        QTest::newRow("number 0") << "zero" << -10;
        QTest::newRow("goods not kept in the destination") << "nodest" << -10;
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        const QString before = Snapshot();
        int t = Doc();
        int havaleh = 100, resid = 101;
        const char *src = "102", *dst = "101";
        if (kind == QLatin1String("header")) {
            t = 999999;
        } else if (kind == QLatin1String("goods")) {
            Line(t, "102", "G1", "50");
        } else if (kind == QLatin1String("batch")) {
            Batch(t, Line(t, "102", "GE", "4"), "102", "GE", "Y", "4");
        } else if (kind == QLatin1String("serial")) {
            Serial(t, Line(t, "102", "GS", "1"), "102", "GS", "S9");
        } else if (kind == QLatin1String("model")) {
            Model(t, Line(t, "102", "GM", "7"), "102", "GM", 1, "7");
        } else if (kind == QLatin1String("modelcount")) {
            Model(t, Line(t, "102", "GM", "5"), "102", "GM", 1, "3");
        } else if (kind == QLatin1String("colour")) {
            const qint64 m = Model(t, Line(t, "102", "GM", "4"), "102", "GM", 3, "4");
            Colour(t, m, "102", "GM", 3, 1, "4");
        } else if (kind == QLatin1String("batchcount")) {
            Batch(t, Line(t, "102", "GE", "4"), "102", "GE", "X", "3");
        } else if (kind == QLatin1String("serialcount")) {
            Serial(t, Line(t, "102", "GS", "2"), "102", "GS", "S1");
        } else if (kind == QLatin1String("nodest")) {
            Line(t, "102", "GN", "2");
        } else if (kind != QLatin1String("empty")) {
            Line(t, "102", "G1", "1");
        }
        if (kind == QLatin1String("equal"))
            resid = havaleh;
        if (kind == QLatin1String("havaleh"))
            havaleh = 50;
        if (kind == QLatin1String("resid"))
            resid = 3;
        if (kind == QLatin1String("same"))
            dst = "102";
        if (kind == QLatin1String("zero"))
            havaleh = 0;
        QCOMPARE(Transfer(havaleh, resid, src, dst, t), code);
        QCOMPARE(Snapshot(), before);
        Checked();
    }

    // A transfer of goods, models with colours, batches and serials: a dispatch note out of
    // the source and a receipt into the destination, both neutral, and every sub-row in the
    // destination; a number another warehouse document holds is refused whatever its type
    // (receipts and dispatch notes are one series: receipt 1 exists).
    void issue()
    {
        const int t = Doc();
        Line(t, "102", "G1", "4");
        const qint64 gm = Line(t, "102", "GM", "5");
        Model(t, gm, "102", "GM", 1, "3");
        const qint64 c = Model(t, gm, "102", "GM", 3, "2");
        Colour(t, c, "102", "GM", 3, 1, "2");
        const qint64 ge = Line(t, "102", "GE", "4");
        Batch(t, ge, "102", "GE", "X", "3");
        Batch(t, ge, "102", "GE", "Y", "1");
        Serial(t, Line(t, "102", "GS", "1"), "102", "GS", "S2");
        QCOMPARE(Transfer(1, 60, "102", "101", t), -8);
        QCOMPARE(Transfer(59, 1, "102", "101", t), -9);
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(t)), QStringLiteral("1"));  // kept while refused
        QCOMPARE(Transfer(59, 60, "102", "101", t), 1);
        Checked();
        // The temporary document goes with the transfer, as after a receipt or dispatch note.
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(t)), QStringLiteral("0"));
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(t)), QStringLiteral("0"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(Type_ghabz || ':' || NuGhabz || ':' || GH_Kind || ':' || coalesce(SenderName, '-'), ',' "
                                      "ORDER BY Type_ghabz) FROM dbo.H_Ghabz WHERE (Type_ghabz, NuGhabz) IN ((1, 59), (0, 60))")),
                 QStringLiteral("0:60:9:sender,1:59:9:sender"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(DISTINCT Pool || Move_Kind || Doc_Kind || Doc_No, ',') FROM dbo.Stock_Move m "
                                      "JOIN dbo.H_Ghabz g ON g.Id_Ghabz = m.Id_Ghabz WHERE g.GH_Kind = 9")),
                 QStringLiteral("NTRHTR59,NTRRTR59"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(A_Code || K_Code || ':' || Mojodi::numeric(19,0), ',' ORDER BY A_Code, K_Code) "
                                      "FROM dbo.Inventory WHERE K_Code <> 'GN'")),
                 QStringLiteral("101G1:4,101GE:4,101GM:5,101GS:1,102G1:5,102GE:6,102GM:5,102GS:1,103G1:0"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(A_Code || ':' || M_Code || ':' || Mojodi::numeric(19,0), ',' ORDER BY A_Code, M_Code) "
                                      "FROM dbo.Model_Inventory")),
                 QStringLiteral("101:1:3,101:3:2,102:1:3,102:3:2"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(A_Code || ':' || C_Code || ':' || Mojodi::numeric(19,0), ',' ORDER BY A_Code, C_Code) "
                                      "FROM dbo.Color_Model_Inventory")),
                 QStringLiteral("101:1:2,101:2:0,102:1:1,102:2:1"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(A_Code || BatchNo || ':' || Mojodi::numeric(19,0), ',' ORDER BY A_Code, BatchNo) "
                                      "FROM dbo.Exp_Inventory")),
                 QStringLiteral("101X:3,101Y:1,102X:4,102Y:2"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(A_Code || SerialNu || ':' || Mojodi::integer, ',' ORDER BY A_Code, SerialNu) "
                                      "FROM dbo.S_Inventory")),
                 QStringLiteral("101S2:1,102S1:1,102S2:0"));
        // The receipt's sub-rows stand under its own lines in the destination.
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.S_Resid s JOIN dbo.H_Ghabz g ON g.Id_Ghabz = s.ID_Resid "
                                      "WHERE g.NuGhabz = 60 AND g.Type_ghabz = 0 AND s.A_Code = '101' AND s.SerialNu = 'S2'")),
                 QStringLiteral("1"));
        // The serial can come back the other way.
        const int back = Doc(QStringLiteral("2024-05-11"));
        Serial(back, Line(back, "101", "GS", "1"), "101", "GS", "S2");
        QCOMPARE(Transfer(61, 62, "101", "102", back), 1);
        Checked();
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(A_Code || SerialNu || ':' || Mojodi::integer, ',' ORDER BY A_Code, SerialNu) "
                                      "FROM dbo.S_Inventory")),
                 QStringLiteral("101S2:0,102S1:1,102S2:1"));
    }

    // The server holds the right: a user without the transfer right is refused before
    // anything is written; with it the transfer goes through.
    void right()
    {
        const QString before = Snapshot();
        const int t = Doc();
        Line(t, "102", "G1", "1");
        {
            std::unique_ptr<db::Connection> c = w->UserSession(QStringLiteral("6001"), {QStringLiteral("1101")});
            try {
                c->ExecScalar(QStringLiteral("SELECT dbo.Sodore_TransKala(70, 71, '102', '103', %1)").arg(t));
                QFAIL("issued without the right");
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), QStringLiteral("42501"));
            }
        }
        QCOMPARE(Snapshot(), before);
        {
            std::unique_ptr<db::Connection> c = w->UserSession(QStringLiteral("6002"), {QStringLiteral("1103")});
            QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.Sodore_TransKala(70, 71, '102', '103', %1)").arg(t)).toInt(), 1);
        }
        Checked();
    }

    // The deletion of a transfer: both halves and their ledger rows go, the stock of both
    // warehouses comes back; the right, an unknown transfer and a short destination refuse
    // with everything left in place; without the check goods may go short, serials never.
    void deletion()
    {
        const auto sqlState = [this](const QString& code, const QStringList& rights, const QString& sql) {
            std::unique_ptr<db::Connection> c = w->UserSession(code, rights);
            try {
                c->ExecScalar(sql);
            } catch (const db::Error& e) {
                return e.SqlState();
            }
            return QString();
        };
        const auto del = [this](int id, bool check) {
            return w->yearValue(QStringLiteral("SELECT dbo.Del_TransAnbar(%1, %2)").arg(id).arg(check ? "true" : "false")).toInt();
        };
        const auto idOf = [this](int havaleh) {
            return w->yearValue(QStringLiteral("SELECT T_Id FROM dbo.TransAnbar WHERE Ha_Nu = %1").arg(havaleh)).toInt();
        };
        const QString before = Snapshot();
        int t = Doc();
        Line(t, "102", "G1", "2");
        const qint64 gm = Line(t, "102", "GM", "2");
        Model(t, gm, "102", "GM", 1, "2");
        Batch(t, Line(t, "102", "GE", "2"), "102", "GE", "X", "2");
        QCOMPARE(Transfer(80, 81, "102", "101", t), 1);
        const int id = idOf(80);
        QCOMPARE(Value(QStringLiteral("SELECT Ha_Nu || '/' || Re_Nu || '/' || S_ACode || '/' || D_ACode || '/' || "
                                      "(Re_Id = (SELECT Id_Ghabz FROM dbo.H_Ghabz WHERE Type_ghabz = 0 AND NuGhabz = 81)) "
                                      "FROM dbo.TransAnbar WHERE T_Id = %1").arg(id)),
                 QStringLiteral("80/81/102/101/true"));
        QCOMPARE(sqlState(QStringLiteral("6003"), {QStringLiteral("110601")},
                          QStringLiteral("SELECT dbo.Del_TransAnbar(%1, true)").arg(id)),
                 QStringLiteral("42501"));
        QCOMPARE(del(999999, true), -1);
        QCOMPARE(del(id, true), 1);
        QCOMPARE(Snapshot(), before);
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.Stock_Move WHERE Doc_Kind = 'TR' AND Doc_No = 80")), QStringLiteral("0"));
        Checked();

        // A serial of the transfer dispatched again from the destination: -9 with or without
        // the check, nothing deleted.
        t = Doc();
        Serial(t, Line(t, "102", "GS", "1"), "102", "GS", "S1");
        QCOMPARE(Transfer(82, 83, "102", "101", t), 1);
        t = Doc();
        Serial(t, Line(t, "101", "GS", "1"), "101", "GS", "S1");
        QVERIFY(Writer(t, 1, 84) > 0);
        const QString kept = Snapshot();
        QCOMPARE(del(idOf(82), true), -9);
        QCOMPARE(del(idOf(82), false), -9);
        QCOMPARE(Snapshot(), kept);

        // Goods received into 103 dispatched from there: -3, both halves stay; without the
        // check the transfer goes.
        t = Doc();
        Line(t, "102", "G1", "2");
        QCOMPARE(Transfer(86, 87, "102", "103", t), 1);
        t = Doc();
        Line(t, "103", "G1", value103().constData());
        QVERIFY(Writer(t, 1, 88) > 0);
        const QString shortBefore = Snapshot();
        QCOMPARE(del(idOf(86), true), -3);
        QCOMPARE(Snapshot(), shortBefore);
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TransAnbar WHERE Ha_Nu = 86")), QStringLiteral("1"));
        QCOMPARE(del(idOf(86), false), 1);
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE GH_Kind = 9 AND NuGhabz IN (86, 87)")),
                 QStringLiteral("0"));

        // The clean-up's right deletes a receipt without the receipt's cancel right.
        t = Doc();
        Line(t, "102", "G1", "1");
        QVERIFY(Writer(t, 0, 90) > 0);
        QCOMPARE(sqlState(QStringLiteral("6004"), {QStringLiteral("1101")}, QStringLiteral("SELECT dbo.Del_ResidAnbar(90, true)")),
                 QStringLiteral("42501"));
        {
            std::unique_ptr<db::Connection> c = w->UserSession(QStringLiteral("6005"), {QStringLiteral("1105")});
            QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.Del_ResidAnbar(90, true)")).toInt(), 1);
        }
    }

private:
    // The whole stock of G1 in 103, as text.
    QByteArray value103()
    {
        return Value(QStringLiteral("SELECT Mojodi::numeric(19,0) FROM dbo.Inventory WHERE A_Code = '103' AND K_Code = 'G1'")).toLatin1();
    }
};


class TstTransferScreen : public QObject, public TransferWorld {
    Q_OBJECT
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TFTransKala> f;
    Quantity nextQty = Quantity(1);
    int dialogs = 0;
    std::unique_ptr<qxtest::Kept<QString>> visAnbar, visKala;
    std::unique_ptr<qxtest::Kept<quint8>> repeat;
    std::unique_ptr<qxtest::Kept<QDateTime>> yearBegin, yearEnd;

    // A new screen with both warehouses chosen (source 102, destination 101).
    void open(const char* src = "102", const char* dst = "101")
    {
        f.reset();
        f = std::make_unique<TFTransKala>();
        f->cxLookupAnbarS->SetKeyValue(QString::fromLatin1(src));
        f->SourceChosen();
        f->cxLookupAnbarD->SetKeyValue(QString::fromLatin1(dst));
        f->DestChosen();
    }
    // A line through the screen's own path: the goods list's row and the line dialog.
    void add(const char* k, int qty)
    {
        QVERIFY(FDM1->MsqTransKala.Locate(u"K_Code", QString::fromLatin1(k)));
        nextQty = Quantity(qty);
        f->AddCurrentGoods();
    }
    QString lines()
    {
        return Value(QStringLiteral("SELECT coalesce(string_agg(K_Code || ':' || K_Qty1::numeric(19,0), ',' ORDER BY RowID), '') "
                                    "FROM dbo.TmpDFactor WHERE Id = %1")
                         .arg(f->TmpHavalehID));
    }
    QString nextNumber() { return Value(QStringLiteral("SELECT max(NuGhabz) + 1 FROM dbo.H_Ghabz")); }

private slots:
    void initTestCase()
    {
        Make("transferscreen");
        w->LoggedIn(QStringLiteral("5000"), {"F_TransKala"});
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        visAnbar = std::make_unique<qxtest::Kept<QString>>(&TSession::VisAnbar);
        visKala = std::make_unique<qxtest::Kept<QString>>(&TSession::VisKala);
        repeat = std::make_unique<qxtest::Kept<quint8>>(&TCompanyOptions::SysActionOnRepeatKala);
        yearBegin = std::make_unique<qxtest::Kept<QDateTime>>(YearBeginDate);
        yearEnd = std::make_unique<qxtest::Kept<QDateTime>>(YearEndDate);
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        YearBeginDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2025, 3, 20), QTime(23, 59));
        sys::Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 0);
        FDM1->BuildGoodsLookupSql();
        RegisterIssueShortageList();
        TFTransKala::LineDialog() = [this](TFTransKala&, TLineDraft& l) {
            ++dialogs;
            l.qty = nextQty;
            return true;
        };
    }
    void cleanupTestCase()
    {
        f.reset();
        TFTransKala::LineDialog() = nullptr;
        IssueShortagePeer() = nullptr;
        sys::Clock::SetReal();
        yearBegin.reset();
        yearEnd.reset();
        repeat.reset();
        visAnbar.reset();
        visKala.reset();
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // The numbers follow the largest of receipts and dispatch notes together; each side's
    // list leaves out the other side's warehouse; the line commands wait for both.
    void proposalsAndWarehouses()
    {
        f = std::make_unique<TFTransKala>();
        QCOMPARE(f->EdNuHavaleh->text(), QStringLiteral("51"));
        QCOMPARE(f->EdNuResid->text(), QStringLiteral("52"));
        QVERIFY(f->TmpHavalehID > 0);
        QVERIFY(f->LbTmpId->text().endsWith(QString::number(f->TmpHavalehID)));
        QVERIFY(!f->SecSearch->isEnabled());
        f->cxLookupAnbarS->SetKeyValue(QStringLiteral("102"));
        f->SourceChosen();
        QCOMPARE(qxtest::Column(f->MsAnbarD, u"A_Code"), (QStringList{"101", "103"}));
        QVERIFY(!f->SecSearch->isEnabled());
        f->cxLookupAnbarD->SetKeyValue(QStringLiteral("103"));
        f->DestChosen();
        QCOMPARE(qxtest::Column(f->MsAnbarS, u"A_Code"), (QStringList{"101", "102"}));
        QVERIFY(f->SecSearch->isEnabled());
        // The goods kept in both: G1 alone is kept in 103.
        QCOMPARE(qxtest::Column(FDM1->MsqTransKala, u"K_Code"), QStringList{"G1"});
    }

    // The checks before the issue, in order, each stopping before the server is asked.
    void validation_data()
    {
        QTest::addColumn<QString>("havaleh");
        QTest::addColumn<QString>("resid");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("before the year") << "51" << "52" << "1402/12/28" << true
                                         << "تاريخ انتقال کالا نميتوان قبل از تاريخ شروع سال باشد";
        QTest::newRow("after the year") << "51" << "52" << "1404/01/02" << true
                                        << "تاريخ انتقال کالا نميتوان بزرگتر از تاريخ پايان سال باشد";
        QTest::newRow("no lines") << "51" << "52" << "1403/02/21" << false << "هيچ مقداري براي صدور وجود ندارد";
        QTest::newRow("no dispatch number") << " " << "52" << "1403/02/21" << true
                                            << "لطفا\" شماره حواله انتقال کالا را وارد نماييد";
        QTest::newRow("no receipt number") << "51" << "" << "1403/02/21" << true
                                           << "لطفا\" شماره رسيد انتقال کالا را وارد نماييد";
        QTest::newRow("not a number") << "5a" << "52" << "1403/02/21" << true << kMsgIssueNotInt32;
        QTest::newRow("a fraction") << "51" << "52.5" << "1403/02/21" << true << kMsgIssueNotInt32;
        QTest::newRow("past the range") << "3000000000" << "52" << "1403/02/21" << true << kMsgIssueNotInt32;
        QTest::newRow("zero") << "0" << "52" << "1403/02/21" << true
                              << "همينطوريش هم دو ميليارد و خرده اي شماره مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره کوچکتر از صفر بشين";
        QTest::newRow("negative receipt") << "51" << "-52" << "1403/02/21" << true
                                          << "همينطوريش هم دو ميليارد و خرده اي شماره مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره کوچکتر از صفر بشين";
        QTest::newRow("equal") << "51" << " 51" << "1403/02/21" << true << "شماره رسيد و حواله نبايد يکسان باشد";
    }
    void validation()
    {
        QFETCH(QString, havaleh);
        QFETCH(QString, resid);
        QFETCH(QString, date);
        QFETCH(bool, line);
        QFETCH(QString, text);
        open();
        if (line)
            add("G1", 1);
        f->EdNuHavaleh->setText(havaleh);
        f->EdNuResid->setText(resid);
        f->EdTarikh->SetDate(date);
        const QString before = Snapshot();
        qxtest::DialogScript s;
        QStringList texts{text};
        // A date after the year is also more than two days ahead: the question comes first.
        if (QDate d = FarsiStrToDate(date); d > sys::Clock::Today().addDays(2)) {
            s.Answer(mrNo);
            texts.prepend(QStringLiteral("شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"));
        }
        s.Accept();
        QVERIFY(!f->IssueTransfer(false));
        QCOMPARE(s.Texts(), texts);
        QCOMPARE(Snapshot(), before);
    }

    // A date more than two days ahead asks; Yes goes back to the date, No issues.
    void futureDate()
    {
        open();
        add("G1", 1);
        f->EdTarikh->SetDate(QStringLiteral("1403/02/24"));
        {
            qxtest::DialogScript s;
            s.Answer(mrYes);
            QVERIFY(!f->IssueTransfer(false));
            QCOMPARE(s.Texts().size(), 1);
        }
        qxtest::DialogScript s;
        s.Answer(mrNo).Accept();
        QVERIFY(f->IssueTransfer(false));
        QVERIFY(s.LastText().startsWith(QStringLiteral("انتقال کالاي مورد نظر به درستي انجام شد")));
        Checked();
    }

    // An issue: the success text with both numbers, the sender trimmed, the two activity
    // records, then a new empty transfer with a new temporary id and the next numbers.
    void issue()
    {
        open();
        add("G1", 2);
        QVERIFY(!f->cxLookupAnbarS->isEnabled() && !f->cxLookupAnbarD->isEnabled());
        f->cxTextEdit5->setText(QStringLiteral("  ali  "));
        const int tmp = f->TmpHavalehID;
        const QString h = f->EdNuHavaleh->text(), r = f->EdNuResid->text();
        QCOMPARE(h, nextNumber());
        qxtest::DialogScript s;
        s.Accept();
        QVERIFY(f->IssueTransfer(false));
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("انتقال کالاي مورد نظر به درستي انجام شد\rشماره حواله = ") + h
                                        + QStringLiteral("\r\nشماره رسيد  = ") + r});
        Checked();
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(Type_ghabz || ':' || SenderName || ':' || coalesce(ReceiverName, '-'), ',' "
                                      "ORDER BY Type_ghabz) FROM dbo.H_Ghabz WHERE (Type_ghabz, NuGhabz) IN ((1, %1), (0, %2))")
                           .arg(h, r)),
                 QStringLiteral("0:ali:-,1:ali:-"));
        QCOMPARE(Value(QStringLiteral("SELECT string_agg(Ac_Desc || ':' || Ref_Nu, ',' ORDER BY Ac_Desc) FROM dbo.UsersActivity "
                                      "WHERE Ref_Nu IN ('%1', '%2') AND Ac_Kind = 1")
                           .arg(h, r)),
                 QStringLiteral("حواله انتقال کالا:") + h + QStringLiteral(",رسید انتقال کالا:") + r);
        QVERIFY(f->TmpHavalehID != tmp);
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));  // not left behind
        QCOMPARE(f->LineCount(), 0);
        QCOMPARE(f->EdNuHavaleh->text(), nextNumber());
        QCOMPARE(f->EdNuResid->text(), QString::number(nextNumber().toInt() + 1));
        QVERIFY(f->cxLookupAnbarS->isEnabled() && !f->cxLookupAnbarS->HasChoice());
        QVERIFY(!f->SecSearch->isEnabled());
    }

    // Answers that refuse keep the transfer with its lines and temporary id; each has its
    // follow-up. The receipt side refusing (goods not kept in the destination) undoes the
    // dispatch side.
    void refusedOnScreen()
    {
        open();
        // Goods the destination does not keep are not offered; a line that became such goods.
        QVERIFY(!FDM1->MsqTransKala.Locate(u"K_Code", QStringLiteral("GN")));
        add("G1", 1);
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Code = 'GN' WHERE Id = %1").arg(f->TmpHavalehID));
        const int tmp = f->TmpHavalehID;
        const QString before = Snapshot();
        {
            qxtest::DialogScript s;
            s.Accept();
            QVERIFY(!f->IssueTransfer(false));
            QCOMPARE(s.Texts(), QStringList{kMsgTransferFailed});
        }
        QCOMPARE(Snapshot(), before);
        QCOMPARE(f->TmpHavalehID, tmp);
        QCOMPARE(lines(), QStringLiteral("GN:1"));
        QCOMPARE(f->LineCount(), 1);
        // A dispatch number taken: fresh numbers are proposed.
        open();
        add("G1", 1);
        f->EdNuHavaleh->setText(QStringLiteral("50"));
        f->EdNuResid->setText(QStringLiteral("900"));
        {
            qxtest::DialogScript s;
            s.Accept();
            QVERIFY(!f->IssueTransfer(false));
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("شماره حواله پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد")});
        }
        QCOMPARE(f->EdNuHavaleh->text(), nextNumber());
        QCOMPARE(f->EdNuResid->text(), QString::number(nextNumber().toInt() + 1));
        QCOMPARE(Snapshot(), before);
        Checked();
    }

    // A serial short in the source answers the goods-shortage code; Yes to the question
    // opens the shortage list on the serials, on the transfer's temporary id.
    void shortage()
    {
        open();
        const int tmp = f->TmpHavalehID;
        // The serial is chosen before its line exists, as the serial dialog does; the line's
        // writer attaches it.
        auto dialog = TFTransKala::LineDialog();
        TFTransKala::LineDialog() = [&](TFTransKala& s, TLineDraft& l) {
            Serial(s.TmpHavalehID, 0, "102", "GS", "S9");
            l.qty = Quantity(1);
            return true;
        };
        add("GS", 1);
        TFTransKala::LineDialog() = dialog;
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.Tmp_Serial WHERE TmpHeader_id = %1 AND TmpDetail_RowId > 0").arg(tmp)),
                 QStringLiteral("1"));
        TLessMojodiKind kind = TLessMojodiKind::LK_OnForosh;
        int shownTemp = 0;
        qxtest::DialogScript s;
        s.Accept().Answer(mrYes).Do([&](QDialog& d) {
            auto* l = qobject_cast<TFLessMojodi*>(&d);
            QVERIFY(l);
            kind = l->Less_Type;
            shownTemp = l->TempId;
            d.done(mrOk);
        });
        QVERIFY(!f->IssueTransfer(false));
        QCOMPARE(s.Texts().first(), QStringLiteral("برخي از کالاها در انبار مبدا به مقدار کافي موجودي ندارند"));
        QCOMPARE(s.Texts().at(1), QStringLiteral("آيا مايل به مشاهده کسري موجودي هستيد؟"));
        QCOMPARE(int(kind), int(TLessMojodiKind::LS_OnForosh));
        QCOMPARE(shownTemp, tmp);
        QCOMPARE(s.PendingAnswers(), 0);
        Checked();
    }

    // Issue and print: the template of "Rep_Trans_Kala" shows the receipt's lines, the
    // dispatch note's batch rows, both numbers and both warehouses.
    void print()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        open();
        auto dialog = TFTransKala::LineDialog();
        TFTransKala::LineDialog() = [&](TFTransKala& s, TLineDraft& l) {
            Batch(s.TmpHavalehID, 0, "102", "GE", "X", "1");
            l.qty = Quantity(1);
            return true;
        };
        add("GE", 1);
        TFTransKala::LineDialog() = dialog;
        const QString h = f->EdNuHavaleh->text(), r = f->EdNuResid->text();
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        QStringList texts;
        qxtest::DialogScript s;
        s.Accept().Do([&](QDialog& d) {
            texts = printed(rep);
            d.done(mrCancel);
        });
        QVERIFY(f->IssueTransfer(true));
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Texts().join(u'|')));
        QStringList shown;
        for (const auto& d : s.ShownDialogs())
            shown << d.className + u':' + d.text;
        QVERIFY2(texts.contains(QStringLiteral("شماره حواله : ") + h), qPrintable(shown.join(u'|') + u'#' + texts.join(u'|') + u'#' + w->log()));
        QVERIFY(texts.contains(QStringLiteral("شماره رسيد : ") + r));
        QVERIFY(texts.contains(QStringLiteral("w102")));
        QVERIFY(texts.contains(QStringLiteral("w101")));
        QVERIFY(texts.contains(QStringLiteral("ge")));
        QVERIFY(texts.contains(QStringLiteral("X")));
        QVERIFY(texts.contains(QStringLiteral("انقضا")));
        // Whole quantities print whole, an empty carton count prints nothing, and the two
        // who hand over and take have their signature lines.
        QVERIFY2(!texts.contains(QStringLiteral("1.0000")) && !texts.contains(QStringLiteral("0")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("امضاء تحويل دهنده")));
        QVERIFY(texts.contains(QStringLiteral("امضاء تحويل گيرنده")));
        Checked();
    }

    // An answer the procedure does not list (0, or a negative one of its own) is a
    // failure: the general text, the document as it was.
    void unlisted()
    {
        w->year(QStringLiteral("ALTER FUNCTION dbo.Sodore_TransKala(integer, integer, text, text, integer, text, text) "
                               "RENAME TO Sodore_TransKala_Kept"));
        for (const int answer : {0, -99}) {
            w->year(QStringLiteral("CREATE OR REPLACE FUNCTION dbo.Sodore_TransKala(Sg_Nu_Havaleh integer, Sg_Nu_Resid integer, "
                                   "A_Code_Source text, A_Code_Dest text, TmpId integer, SenderName text DEFAULT NULL, "
                                   "ReceiverName text DEFAULT NULL) RETURNS integer LANGUAGE sql AS $$ SELECT %1 $$")
                        .arg(answer));
            open();
            add("G1", 1);
            const int tmp = f->TmpHavalehID;
            const QString h = f->EdNuHavaleh->text();
            qxtest::DialogScript s;
            s.Accept();
            QVERIFY(!f->IssueTransfer(false));
            QCOMPARE(s.Texts(), QStringList{kMsgTransferFailed});
            QCOMPARE(f->TmpHavalehID, tmp);
            QCOMPARE(f->EdNuHavaleh->text(), h);
            QCOMPARE(lines(), QStringLiteral("G1:1"));
        }
        w->year(QStringLiteral("DROP FUNCTION dbo.Sodore_TransKala(integer, integer, text, text, integer, text, text); "
                               "ALTER FUNCTION dbo.Sodore_TransKala_Kept(integer, integer, text, text, integer, text, text) "
                               "RENAME TO Sodore_TransKala"));
        Checked();
    }

    // Each listed answer on the screen: its text (after -4 the shortage question), the
    // document kept as it was; after -8/-9 fresh numbers are proposed.
    void eachAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        const QString fresh = QStringLiteral("\rلطفا از شماره پيشنهادي سيستم استفاده کنيد");
        QTest::newRow("-2") << -2 << QStringList{QStringLiteral("هيچ موردي براي صدور وجود ندارد")};
        QTest::newRow("-4") << -4 << QStringList{QStringLiteral("برخي از طرح کالاهايي که جهت انتقال انتخاب شده اند موجودي ندارند"),
                                                 QStringLiteral("آيا مايل به مشاهده کسري موجودي هستيد؟")};
        QTest::newRow("-5") << -5 << QStringList{QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد ")};
        QTest::newRow("-6") << -6 << QStringList{QStringLiteral("برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند")};
        QTest::newRow("-7") << -7 << QStringList{QStringLiteral("شماره رسيد و حواله نبايد يکسان باشد")};
        QTest::newRow("-8") << -8 << QStringList{QStringLiteral("شماره حواله پيشنهادي تکراري است") + fresh};
        QTest::newRow("-9") << -9 << QStringList{QStringLiteral("شماره رسيد پيشنهادي تکراري است") + fresh};
        QTest::newRow("-10") << -10 << QStringList{kMsgTransferFailed};
    }
    void eachAnswer()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        w->year(QStringLiteral("ALTER FUNCTION dbo.Sodore_TransKala(integer, integer, text, text, integer, text, text) "
                               "RENAME TO Sodore_TransKala_Kept; "
                               "CREATE FUNCTION dbo.Sodore_TransKala(Sg_Nu_Havaleh integer, Sg_Nu_Resid integer, "
                               "A_Code_Source text, A_Code_Dest text, TmpId integer, SenderName text DEFAULT NULL, "
                               "ReceiverName text DEFAULT NULL) RETURNS integer LANGUAGE sql AS $$ SELECT %1 $$")
                    .arg(answer));
        open();
        nextQty = Quantity(1);
        add("G1", 1);
        f->EdNuHavaleh->setText(QStringLiteral("800"));
        f->EdNuResid->setText(QStringLiteral("801"));
        const int tmp = f->TmpHavalehID;
        const QString before = Snapshot();
        qxtest::DialogScript s;
        s.Accept();
        if (answer == -4)
            s.Answer(mrNo);
        const bool issued = f->IssueTransfer(false);
        w->year(QStringLiteral("DROP FUNCTION dbo.Sodore_TransKala(integer, integer, text, text, integer, text, text); "
                               "ALTER FUNCTION dbo.Sodore_TransKala_Kept(integer, integer, text, text, integer, text, text) "
                               "RENAME TO Sodore_TransKala"));
        QVERIFY(!issued);
        QCOMPARE(s.Texts(), texts);
        QCOMPARE(Snapshot(), before);
        QCOMPARE(f->TmpHavalehID, tmp);
        QCOMPARE(lines(), QStringLiteral("G1:1"));
        const bool fresh = answer == -8 || answer == -9;
        QCOMPARE(f->EdNuHavaleh->text(), fresh ? nextNumber() : QStringLiteral("800"));
        QCOMPARE(f->EdNuResid->text(), fresh ? QString::number(nextNumber().toInt() + 1) : QStringLiteral("801"));
        Checked();
    }

    // The repeat rule: "A" adds again, "N" says so and changes the line, "Q" asks (Yes a
    // second line, No the line changed).
    void repeatRule_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("A") << 0 << 0 << "G1:1,G1:2" << QStringList{};
        QTest::newRow("N") << 1 << int(mrOk) << "G1:2"
                           << QStringList{QStringLiteral("اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين")};
        QTest::newRow("Q yes") << 2 << int(mrYes) << "G1:1,G1:2"
                               << QStringList{QStringLiteral("اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟")};
        QTest::newRow("Q no") << 2 << int(mrNo) << "G1:2"
                              << QStringList{QStringLiteral("اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟")};
    }
    void repeatRule()
    {
        QFETCH(int, option);
        QFETCH(int, answer);
        QFETCH(QString, rows);
        QFETCH(QStringList, texts);
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, quint8(option));
        open();
        add("G1", 1);
        qxtest::DialogScript s;
        if (answer)
            s.Answer(answer);
        add("G1", 2);
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 0);
        QCOMPARE(s.Texts(), texts);
        QCOMPARE(lines(), rows);
        QCOMPARE(f->LineCount(), int(rows.count(u',') + 1));
    }

    // The search box: "#" is ignored; letters and Enter do nothing (no message) until both
    // warehouses are chosen; then Enter finds goods by barcode or a secondary code, opens the
    // line dialog, writes the line, locks the warehouses and clears the box.
    void searchBox()
    {
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Barcode = '7771' WHERE K_Code = 'G1'; "
                               "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('OC-G1', 'G1') ON CONFLICT DO NOTHING"));
        f.reset();
        f = std::make_unique<TFTransKala>();
        QTest::keyClicks(f->cxTextEdit1, QStringLiteral("7#1"));
        QCOMPARE(f->cxTextEdit1->text(), QStringLiteral("71"));
        const int before = dialogs;
        {
            qxtest::DialogScript s;
            f->cxTextEdit1->setText(QStringLiteral("7771"));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
            QTest::keyClick(f->cxTextEdit1, Qt::Key_A);
            QCOMPARE(s.Texts(), QStringList{});
        }
        QCOMPARE(dialogs, before);
        QCOMPARE(f->LineCount(), 0);
        open();
        nextQty = Quantity(1);
        for (const QString& code : {QStringLiteral("7771"), QStringLiteral("OC-G1")}) {
            f->cxTextEdit1->setText(code);
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
            QVERIFY(f->cxTextEdit1->text().isEmpty());
        }
        QCOMPARE(dialogs, before + 2);
        QCOMPARE(lines(), QStringLiteral("G1:1,G1:1"));
        QVERIFY(!f->cxLookupAnbarS->isEnabled() && !f->cxLookupAnbarD->isEnabled());
    }

    // Enter looks the text up in its fixed order over the transfer's goods list: the
    // barcode before the user code before the shown code, then a secondary code; the
    // warehouse lists are locked before the line dialog opens. The lines show the
    // "جزئيات کالا" column.
    void searchOrderAndLock()
    {
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Barcode = 'Q-1' WHERE K_Code = 'GE';"
                               "UPDATE dbo.KalaId SET K_CodeUser = 'Q-1', Barcode = 'Q-2' WHERE K_Code = 'G1';"
                               "UPDATE dbo.KalaId SET K_CodeUser = 'Q-2' WHERE K_Code = 'GE';"
                               "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('GE', 'GM') ON CONFLICT DO NOTHING"));
        open();
        QStringList locked;
        const auto kept = TFTransKala::LineDialog();
        TFTransKala::LineDialog() = [&](TFTransKala& t, TLineDraft& l) {
            locked << l.goods.K_Code + u':' + QString::number(!t.cxLookupAnbarS->isEnabled() && !t.cxLookupAnbarD->isEnabled());
            l.qty = Quantity(1);
            return true;
        };
        // Q-1: GE's barcode, G1's user code; Q-2: G1's barcode, GE's user code; GE: GE's own
        // code before GM's secondary code.
        for (const QString& code : {QStringLiteral("Q-1"), QStringLiteral("Q-2"), QStringLiteral("GE")}) {
            f->cxTextEdit1->setText(code);
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        }
        TFTransKala::LineDialog() = kept;
        QCOMPARE(locked, (QStringList{QStringLiteral("GE:1"), QStringLiteral("G1:1"), QStringLiteral("GE:1")}));
        QCOMPARE(f->TvKala->ColumnCaption(QStringLiteral("KalaDetail")), QStringLiteral("جزئيات کالا"));
        QVERIFY(f->TvKala->IsColumnShown(QStringLiteral("KalaDetail")));
        QCOMPARE(f->MsLines.FieldByName(u"KalaDetail").AsString(), QStringLiteral("طرح | انقضا | سريال"));
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Barcode = NULL, K_CodeUser = NULL WHERE K_Code IN ('G1', 'GE');"
                               "DELETE FROM dbo.KalaOCode WHERE K_OCode = 'GE'"));
    }

    // Closing with lines asks: No keeps the screen and holds the idle lock back, Yes deletes
    // the temporary document. Without lines it goes at once, taking its header.
    void closing()
    {
        open();
        add("G1", 1);
        const int tmp = f->TmpHavalehID;
        qxtest::Kept<bool> lock(LockState().CanBeLock);
        {
            qxtest::DialogScript s;
            s.Answer(mrNo);
            QVERIFY(!f->AskToClose());
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("عمل انتقال کالا ذخيره و صادر نشده است.آيا مايل به خروج هستيد؟")});
            QVERIFY(!LockState().CanBeLock);
        }
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("1"));
        {
            qxtest::DialogScript s;
            s.Answer(mrYes);
            QVERIFY(f->AskToClose());
        }
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
        open();
        const int empty = f->TmpHavalehID;
        f->close();
        QCOMPARE(Value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(empty)), QStringLiteral("0"));
    }

    // Esc asks; the question closed without an answer (by the window system) keeps the
    // transfer and its lines as No does, and holds the idle lock back.
    void closingUnanswered()
    {
        open();
        add("G1", 1);
        const int tmp = f->TmpHavalehID;
        qxtest::Kept<bool> lock(LockState().CanBeLock);
        qxtest::DialogScript s;
        s.Do([](QDialog& d) { d.close(); });
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("عمل انتقال کالا ذخيره و صادر نشده است.آيا مايل به خروج هستيد؟")});
        QVERIFY(!LockState().CanBeLock);
        QCOMPARE(f->TmpHavalehID, tmp);
        QCOMPARE(lines(), QStringLiteral("G1:1"));
    }

    // A refused number takes the focus to its own box: the receipt's refusals to the
    // receipt's number.
    void refusedNumberTakesItsBox_data()
    {
        QTest::addColumn<QString>("havaleh");
        QTest::addColumn<QString>("resid");
        QTest::addColumn<QString>("box");
        QTest::newRow("zero dispatch") << "0" << "52" << "EdNuHavaleh";
        QTest::newRow("blank receipt") << "51" << "" << "EdNuResid";
        QTest::newRow("receipt not a number") << "51" << "5x" << "EdNuResid";
        QTest::newRow("zero receipt") << "51" << "0" << "EdNuResid";
        QTest::newRow("negative receipt") << "51" << "-52" << "EdNuResid";
        QTest::newRow("equal") << "51" << "51" << "EdNuResid";
    }
    void refusedNumberTakesItsBox()
    {
        QFETCH(QString, havaleh);
        QFETCH(QString, resid);
        QFETCH(QString, box);
        open();
        add("G1", 1);
        f->EdNuHavaleh->setText(havaleh);
        f->EdNuResid->setText(resid);
        f->EdTarikh->SetDate(QStringLiteral("1403/02/21"));
        f->TvKala->setFocus();
        qxtest::DialogScript s;
        s.Accept();
        QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.Texts().size(), 1);
        QVERIFY(f->focusWidget());
        QCOMPARE(f->focusWidget()->objectName(), box);
        QCOMPARE(lines(), QStringLiteral("G1:1"));
    }
};

QX_TEST_CLASS(TstTransferProc)
QX_TEST_CLASS(TstTransferScreen)

#include "tst_transfer.moc"
