// Shipments of dispatch notes on the server: the remainder a shipment may carry (per goods
// item of a warehouse), the sending state kept in ErsalKamel, a shipment deleted, the
// rights a user's login needs, two users shipping the same note at once, and the
// transport companies' procedure with its codes.

#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/ShipmentFixture.h"

#include <QTest>

using namespace qxtest;

class TstShipmentProcs : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QString state(int note) { return text(QStringLiteral("SELECT ErsalKamel FROM dbo.H_Ghabz WHERE Id_Ghabz = %1").arg(note)); }
    QString left(int note)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(K_Code || ':' || trim_scale(NotSendItm_Qty)::text, ' '), '') "
                                   "FROM dbo.Havaleh_NotSendItem(%1)")
                        .arg(note));
    }
    int shipments() { return value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz_Ersal")).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("shipprocs"));
        w->Chart();
        exec(QString::fromUtf8(shipfix::kRows));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { exec(QStringLiteral("DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.Transportation")); }

    // A line of 10 shipped as 6 stays unsent; 5 more is refused with nothing written; 4
    // more sends it in full. A goods item on two lines is counted whole; a line of another
    // note, a quantity of 0 and uneven arrays are refused. Deleting a shipment sends its
    // goods back.
    void remainderAndState()
    {
        const int note = shipfix::Note(w->co(), 7, {{"P", 10}, {"Q", 3}, {"Q", 2}});
        const int other = shipfix::Note(w->co(), 8, {{"P", 1}});
        const QList<qint64> rows = shipfix::Lines(w->co(), note);
        QCOMPARE(left(note), QStringLiteral("P:10 Q:5"));
        QCOMPARE(value(shipfix::Ship(note, {rows[0]}, {6})).toInt(), 1);
        QCOMPARE(state(note), QStringLiteral("N"));
        QCOMPARE(left(note), QStringLiteral("P:4 Q:5"));
        QCOMPARE(value(shipfix::Ship(note, {rows[0]}, {5})).toInt(), -1);
        QCOMPARE(value(shipfix::Ship(note, {rows[0], rows[0]}, {3, 2})).toInt(), -1);
        QCOMPARE(value(shipfix::Ship(note, {shipfix::Lines(w->co(), other)[0]}, {1})).toInt(), -1);
        QCOMPARE(value(shipfix::Ship(note, {rows[1]}, {0})).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.New_SendGhabz(%1, '1403/01/15', '', '', '', '', '', '', '', '', "
                                      "ARRAY[%2]::bigint[], ARRAY[1, 2]::numeric[])")
                           .arg(note)
                           .arg(rows[0]))
                     .toInt(),
                 -1);
        QCOMPARE(shipments(), 1);
        // P's last 4, and Q's 5 as 4 from its first line and 1 from its second: Q counts over both lines.
        QCOMPARE(value(shipfix::Ship(note, {rows[0], rows[1], rows[2]}, {4, 4, 1})).toInt(), 2);
        QCOMPARE(state(note), QStringLiteral("Y"));
        QCOMPARE(left(note), QString());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(K_Qty1)::text, ' ' ORDER BY RowID) "
                                     "FROM dbo.D_Havaleh_Ersal WHERE Ersal_ID = 2")),
                 QStringLiteral("P:4 Q:5"));
        QCOMPARE(text(QStringLiteral("SELECT Ersal_ShDate || '|' || DriverName || '|' || Extra2 FROM dbo.H_Ghabz_Ersal "
                                     "WHERE Id_Ersal = 2")),
                 QStringLiteral("1403/01/15|راننده|بارنامه"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_SendGhabz(1)")).toInt(), 1);
        QCOMPARE(state(note), QStringLiteral("N"));
        QCOMPARE(left(note), QStringLiteral("P:6"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.D_Havaleh_Ersal WHERE Ersal_ID = 1")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_SendGhabz(1)")).toInt(), -1);
        // A bad date is refused by the server, not stored.
        QCOMPARE(SqlStateOf(w->co(), QStringLiteral("SELECT dbo.New_SendGhabz(%1, '1403/13/01', '', '', '', '', '', '', '', '', "
                                                    "ARRAY[%2]::bigint[], ARRAY[1]::numeric[])")
                                         .arg(note)
                                         .arg(rows[0])),
                 QStringLiteral("22007"));
        // A dispatch note's shipments go with it.
        exec(QStringLiteral("DELETE FROM dbo.Stock_Move WHERE Id_Ghabz = %1; DELETE FROM dbo.H_Ghabz WHERE Id_Ghabz = %1").arg(note));
        QCOMPARE(shipments(), 0);
    }

    // The rights, on the server: a shipment needs 111201, its deletion 111202; the tables
    // are the procedures' alone; the transport companies are written behind 111201.
    void rights()
    {
        const int note = shipfix::Note(w->co(), 7, {{"P", 10}});
        const qint64 row = shipfix::Lines(w->co(), note)[0];
        auto none = w->UserSession(QStringLiteral("6301"), {QStringLiteral("111202")});
        auto maker = w->UserSession(QStringLiteral("6302"), {QStringLiteral("111201")});
        QCOMPARE(SqlStateOf(*none, shipfix::Ship(note, {row}, {1})), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*none, QStringLiteral("SELECT dbo.New_Transportation('شرکت', '', '', '', '1', '', '', '', '')")),
                 QStringLiteral("42501"));
        QCOMPARE(maker->ExecScalar(shipfix::Ship(note, {row}, {1})).toInt(), 1);
        QCOMPARE(SqlStateOf(*maker, QStringLiteral("SELECT dbo.Del_SendGhabz(1)")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*maker, QStringLiteral("DELETE FROM dbo.D_Havaleh_Ersal")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*maker, QStringLiteral("UPDATE dbo.H_Ghabz_Ersal SET DriverName = 'x'")), QStringLiteral("42501"));
        QCOMPARE(none->ExecScalar(QStringLiteral("SELECT dbo.Del_SendGhabz(1)")).toInt(), 1);
        QCOMPARE(maker->ExecScalar(QStringLiteral("SELECT dbo.New_Transportation('شرکت', '', '', '', '1', '', '', '', '')")).toInt(), 1);
        QCOMPARE(SqlStateOf(*none, QStringLiteral("UPDATE dbo.Transportation SET TM_Name = 'x'")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*none, QStringLiteral("DELETE FROM dbo.Transportation")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*maker, QStringLiteral("UPDATE dbo.Transportation SET TM_Name = 'x'")), QString());
        QCOMPARE(SqlStateOf(*maker, QStringLiteral("DELETE FROM dbo.Transportation")), QString());
        none.reset();
        maker.reset();
    }

    // Two users shipping the whole remainder of the same note at once: the second waits for
    // the first, then is refused with nothing written.
    void twoUsersAtOnce()
    {
        const int note = shipfix::Note(w->co(), 7, {{"P", 10}});
        const qint64 row = shipfix::Lines(w->co(), note)[0];
        auto first = w->UserSession(QStringLiteral("6303"), {QStringLiteral("111201")});
        {
            db::Transaction t(*first);
            QCOMPARE(first->ExecScalar(shipfix::Ship(note, {row}, {10})).toInt(), 1);
            SecondSession second(*w, shipfix::Ship(note, {row}, {10}));
            QVERIFY(second.WaitsForLock(w->co()));
            t.Commit();
            second.Finish();
            QCOMPARE(second.Error(), QString());
            QCOMPARE(second.Result().toInt(), -1);
        }
        QCOMPARE(shipments(), 1);
        QCOMPARE(state(note), QStringLiteral("Y"));
        first.reset();
    }

    // The transport companies: 1; -3 a code used (trimmed), an empty code is none; -4 a
    // name used in its comparison form.
    void transportCompanies()
    {
        const auto add = [&](const char* name, const char* code) {
            return value(QStringLiteral("SELECT dbo.New_Transportation('%1', '%2', 'مدیر', '0912-1', '', '', '', 'تهران', "
                                        "'خیابان')")
                             .arg(QString::fromUtf8(name), QString::fromUtf8(code)))
                .toInt();
        };
        QCOMPARE(add("باربری كيان", " 11 "), 1);
        QCOMPARE(add("باربری دیگر", "11"), -3);
        QCOMPARE(add(" باربری کیان", "12"), -4);
        QCOMPARE(add("باربری دوم", ""), 1);
        QCOMPARE(add("باربری سوم", ""), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(T_Code || '/' || TC_Name, ' | ' ORDER BY RowID) FROM dbo.Transportation")),
                 QStringLiteral("11/باربری كيان | /باربری دوم | /باربری سوم"));
    }
};

QX_TEST_CLASS(TstShipmentProcs)
#include "tst_shipment_procs.moc"
