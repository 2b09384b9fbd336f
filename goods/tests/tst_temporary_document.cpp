// The temporary document on the server: the header's totals kept from its lines through
// writes, edits and deletes; the line writer's defaults, its stock-control copy and the
// bound of line ids; the attachment and removal of sub-rows; what a deleted header, line
// or model row takes with it; and a user's own login writing it.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstTemporaryDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    int newHeader(db::Connection& c)
    {
        db::StoredProc sp(&c);
        sp.SetStoredProcName(QStringLiteral("New_TmpHFactor;1"));
        sp.ExecProc();
        return sp.ReturnValue().toInt();
    }
    // Writes one line as the invoice screen does (only the given parameters set);
    // returns (status, line id).
    std::pair<int, qint64> line(db::Connection& c, int tmpId, const QString& a, const QString& k, const QString& qty,
                                const QString& price, const QVariantMap& more = {})
    {
        db::StoredProc sp(&c);
        sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
        sp.ParamByName(u"Tmp_Id").SetAsInteger(tmpId);
        sp.ParamByName(u"A_Code").SetAsString(a);
        sp.ParamByName(u"K_Code").SetAsString(k);
        sp.ParamByName(u"K_Qty").SetValue(qty);
        sp.ParamByName(u"Price").SetValue(price);
        sp.ParamByName(u"Id_NIR").SetValue(0);
        for (auto it = more.begin(); it != more.end(); ++it)
            sp.ParamByName(it.key()).SetValue(it.value());
        sp.ExecProc();
        return {sp.ReturnValue().toInt(), sp.ParamByName(u"Id_NIR").AsLargeInt()};
    }
    QString totals(int id)
    {
        return value(QStringLiteral("SELECT concat_ws(' ', Items, Sum_Price::numeric(19,0), Sum_Takhfif::numeric(19,0), "
                                    "Tot_Takhfif::numeric(19,0), Sum_Tax::numeric(19,0), Sum_Profit::numeric(19,0), "
                                    "Tot_Price::numeric(19,0)) FROM dbo.TmpHFactor WHERE Id = %1").arg(id))
            .toString();
    }
    int count(const QString& table, const QString& where)
    {
        return value(QStringLiteral("SELECT count(*) FROM dbo.%1 WHERE %2").arg(table, where)).toInt();
    }
    void callSub(const QString& proc, const QVariantList& args)
    {
        static const QStringList set{QStringLiteral("TmpHeader_id"), QStringLiteral("A_Code"), QStringLiteral("K_Code"),
                                     QStringLiteral("Parent_RowId")};
        static const QStringList del{QStringLiteral("TmpHeader_id"), QStringLiteral("TmpDetail_RowId"),
                                     QStringLiteral("A_Code"), QStringLiteral("K_Code")};
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(proc + QStringLiteral(";1"));
        const QStringList& names = proc.startsWith(u"Set_") ? set : del;
        for (int i = 0; i < names.size(); ++i)
            sp.ParamByName(names[i]).SetValue(args[i]);
        sp.ExecProc();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("tmpdocument"));
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'w101', false), ('102', 'w102', true);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES
                ('K1', 'k1', false, 'I'), ('K2', 'k2', true, 'I'), ('K3', 'k3', true, 'E');
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES
                ('101', 'K1', 5), ('102', 'K1', 5), ('101', 'K2', 5), ('102', 'K3', 5);)"));
    }
    void cleanupTestCase() { w.reset(); }
    void cleanup() { exec(QStringLiteral("DELETE FROM dbo.TmpHFactor")); }

    // Items and the amounts follow every write, change and deletion of lines; award lines
    // count in none of them; the overall discount enters the whole discount and the amount
    // payable.
    void totalsFollowTheLines()
    {
        const int id = newHeader(w->co());
        QVERIFY(id > 0);
        QCOMPARE(totals(id), QStringLiteral("0 0 0 0 0 0 0"));
        auto [s1, r1] = line(w->co(), id, "101", "K1", "2", "1000", {{"Takhfif", "100"}, {"K_Tax", "90"}, {"K_Duty", "10"},
                                                                     {"K_Profit", "300"}});
        QCOMPARE(s1, 1);
        QCOMPARE(totals(id), QStringLiteral("1 2000 100 100 100 300 2000"));
        auto [s2, r2] = line(w->co(), id, "101", "K2", "3", "500");
        QCOMPARE(s2, 1);
        QCOMPARE(totals(id), QStringLiteral("2 3500 100 100 100 300 3500"));
        // An award line of the first line: no amount of it counts.
        auto [s3, r3] = line(w->co(), id, "101", "K1", "1", "1000", {{"K_Kind", "A"}, {"KAward_PId", QString::number(r1)}});
        QCOMPARE(s3, 1);
        QCOMPARE(totals(id), QStringLiteral("2 3500 100 100 100 300 3500"));
        // A screen rewrites a quantity; the line's gross amount and the header follow.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 4 WHERE RowID = %1").arg(r2));
        QCOMPARE(value(QStringLiteral("SELECT Sum_Price::numeric(19,0) FROM dbo.TmpDFactor WHERE RowID = %1").arg(r2)).toString(),
                 QStringLiteral("2000"));
        QCOMPARE(totals(id), QStringLiteral("2 4000 100 100 100 300 4000"));
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = 400 WHERE Id = %1").arg(id));
        QCOMPARE(totals(id), QStringLiteral("2 4000 100 500 100 300 3600"));
        // Deleting the first line takes its award line along.
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE RowID = %1").arg(r1));
        QCOMPARE(count("TmpDFactor", QStringLiteral("Id = %1").arg(id)), 1);
        QCOMPARE(totals(id), QStringLiteral("1 2000 0 400 0 0 1600"));
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1").arg(id));
        QCOMPARE(totals(id), QStringLiteral("0 0 0 400 0 0 -400"));
        // Two documents in one statement keep their own sums.
        const int id2 = newHeader(w->co());
        line(w->co(), id, "101", "K1", "1", "10");
        line(w->co(), id2, "101", "K1", "1", "20");
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = Price * 2 WHERE Id IN (%1, %2)").arg(id).arg(id2));
        QCOMPARE(totals(id), QStringLiteral("1 20 0 400 0 0 -380"));
        QCOMPARE(totals(id2), QStringLiteral("1 40 0 0 0 0 40"));
    }

    // The line writer: a call with only the document, warehouse, goods, quantity and
    // price stores the defaults (goods line, empty description NULL, zero dimensions);
    // the line's control is the rule's; an unknown document or no goods is -1.
    void lineWriter_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("k");
        QTest::addColumn<bool>("ctrl");
        QTest::newRow("neither flag") << "101" << "K1" << false;
        QTest::newRow("warehouse controls") << "102" << "K1" << true;
        QTest::newRow("goods controls") << "101" << "K2" << true;
        QTest::newRow("outside supplier") << "102" << "K3" << false;
        QTest::newRow("not held by the warehouse") << "102" << "K2" << false;
    }
    void lineWriter()
    {
        QFETCH(QString, a);
        QFETCH(QString, k);
        QFETCH(bool, ctrl);
        const int id = newHeader(w->co());
        auto [s, r] = line(w->co(), id, a, k, "10", "7", {{"K_Desc", ""}});
        QCOMPARE(s, 1);
        QVERIFY(r > 0);
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('|', CtrMojodi, K_Kind, coalesce(K_Desc, 'NULL'), K_Qty2, K_Width, "
                                      "KAward_PId IS NULL) FROM dbo.TmpDFactor WHERE RowID = %1").arg(r))
                     .toString(),
                 QStringLiteral("%1|F|NULL|0.0000|0.0000|t").arg(ctrl ? "t" : "f"));
        QCOMPARE(line(w->co(), id + 1000, a, k, "1", "1").first, -1);
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
        sp.ParamByName(u"Tmp_Id").SetAsInteger(id);
        sp.ExecProc();
        QCOMPARE(sp.ReturnValue().toInt(), -1);
        QCOMPARE(count("TmpDFactor", QStringLiteral("Id = %1").arg(id)), 1);
    }

    // A line id above 922337203685477580 is never handed out: the line at the bound is
    // written, the next call writes nothing and answers -1 with no id, so no sub-row can
    // be attached to a line the caller would not attach.
    void lineIdBound()
    {
        const int id = newHeader(w->co());
        exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid'), 922337203685477579)"));
        auto [s1, r1] = line(w->co(), id, "101", "K1", "1", "1");
        QCOMPARE(s1, 1);
        QCOMPARE(r1, Q_INT64_C(922337203685477580));
        auto [s2, r2] = line(w->co(), id, "101", "K1", "1", "1");
        QCOMPARE(s2, -1);
        QCOMPARE(r2, Q_INT64_C(0));
        QCOMPARE(count("TmpDFactor", QStringLiteral("Id = %1").arg(id)), 1);
        exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid'), "
                            "(SELECT coalesce(max(RowID), 0) + 1 FROM dbo.TmpDFactor WHERE RowID < 900000000000000000))"));
    }

    // Sub-rows recorded before their line are attached to the line of their warehouse and
    // goods only; abandoned ones are removed by their keys; the keys hold them to their line.
    void subRows()
    {
        const int id = newHeader(w->co());
        const int other = newHeader(w->co());
        exec(QStringLiteral(R"(
            INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) VALUES
                (%1, '101', 'K1', 'M1', 2), (%1, '101', 'K1', 'M2', 3), (%1, '101', 'K2', 'M1', 1), (%2, '101', 'K1', 'M1', 5);
            INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
                SELECT %1, AutoId, '101', 'K1', 'M1', 'C1', 2 FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = 'M1' AND K_Code = 'K1';
            INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo, Qty) VALUES (%1, '101', 'K1', 'B1', 5), (%1, '102', 'K1', 'B1', 5);
            INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu) VALUES (%1, '101', 'K1', 'S1'), (%1, '101', 'K1', 'S2');)")
                 .arg(id)
                 .arg(other));
        auto [s, r] = line(w->co(), id, "101", "K1", "5", "10");
        QCOMPARE(s, 1);
        // Another document's line takes nothing of this one.
        auto [so, ro] = line(w->co(), other, "101", "K2", "1", "1");
        callSub("Set_TmpModelRowId_ToParent", {id, "101", "K2", ro});
        QCOMPARE(count("Tmp_Model", QStringLiteral("TmpHeader_id = %1 AND TmpDetail_RowId <> 0").arg(id)), 0);
        for (const char* p : {"Set_TmpModelRowId_ToParent", "Set_TmpExpRowId_ToParent", "Set_TmpSerialRowId_ToParent"})
            callSub(QString::fromLatin1(p), {id, "101", "K1", r});
        const QString mine = QStringLiteral("TmpHeader_id = %1 AND TmpDetail_RowId = %2").arg(id).arg(r);
        QCOMPARE(count("Tmp_Model", mine), 2);
        QCOMPARE(count("Tmp_Exp", mine), 1);
        QCOMPARE(count("Tmp_Serial", mine), 2);
        QCOMPARE(count("Tmp_Model", QStringLiteral("TmpHeader_id = %1 AND TmpDetail_RowId = 0").arg(other)), 1);
        // A sub-row cannot name a line of another document or a line that is not there.
        QVERIFY_THROWS_EXCEPTION(db::Error, exec(QStringLiteral("UPDATE dbo.Tmp_Serial SET TmpDetail_RowId = %1 WHERE TmpHeader_id = %2")
                                                     .arg(ro)
                                                     .arg(id)));
        // The abandoned sub-rows of row 0 go by their keys; the attached ones stay.
        for (const char* p : {"Del_Non_Selected_Model", "Del_Non_Selected_Exp", "Del_Non_Selected_Serial"})
            callSub(QString::fromLatin1(p), {id, 0, "101", "K2"});
        callSub("Del_Non_Selected_Exp", {id, 0, "102", "K1"});
        QCOMPARE(count("Tmp_Model", QStringLiteral("TmpHeader_id = %1").arg(id)), 2);
        QCOMPARE(count("Tmp_Exp", QStringLiteral("TmpHeader_id = %1").arg(id)), 1);
        QCOMPARE(count("Tmp_Color", QStringLiteral("TmpHeader_Id = %1").arg(id)), 1);

        // A model row takes its colours; a line takes its sub-rows; a header everything.
        exec(QStringLiteral("DELETE FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = 'M1'").arg(id));
        QCOMPARE(count("Tmp_Color", QStringLiteral("TmpHeader_Id = %1").arg(id)), 0);
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE RowID = %1").arg(r));
        QCOMPARE(count("Tmp_Model", QStringLiteral("TmpHeader_id = %1").arg(id)), 0);
        QCOMPARE(count("Tmp_Exp", QStringLiteral("TmpHeader_id = %1").arg(id)), 0);
        QCOMPARE(count("Tmp_Serial", QStringLiteral("TmpHeader_id = %1").arg(id)), 0);
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(other));
        for (const char* t : {"TmpDFactor", "Tmp_Model"})
            QCOMPARE(count(QString::fromLatin1(t), QStringLiteral("%1 = %2").arg(t[3] == 'D' ? "Id" : "TmpHeader_id").arg(other)), 0);
        // A colour row of a model row not yet written waits with 0 and goes with its header.
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty) VALUES (%1, '101', 'K1', 'M9', 'C1', 1)").arg(id));
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(id));
        QCOMPARE(count("Tmp_Color", QStringLiteral("TmpHeader_Id = %1").arg(id)), 0);
    }

    // A user's own login composes a document: header, line, sub-rows, their removal.
    void userLogin()
    {
        // A user holding the right to make a sale invoice (the tables' trigger asks for one
        // of the document screens' rights); without it he writes nothing.
        auto none = w->UserSession(QStringLiteral("5302"));
        QCOMPARE(qxtest::SqlStateOf(*none, QStringLiteral("SELECT dbo.New_TmpHFactor()")), QStringLiteral("42501"));
        auto c = w->UserSession(QStringLiteral("5301"), {QStringLiteral("101001")});
        const int id = newHeader(*c);
        QVERIFY(id > 0);
        c->ExecSQL(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu) VALUES (%1, '101', 'K1', 'S1')").arg(id));
        auto [s, r] = line(*c, id, "101", "K1", "1", "1");
        QCOMPARE(s, 1);
        c->ExecSQL(QStringLiteral("SELECT dbo.Set_TmpSerialRowId_ToParent(%1, '101', 'K1', %2)").arg(id).arg(r));
        c->ExecSQL(QStringLiteral("UPDATE dbo.TmpHFactor SET Note = 'n' WHERE Id = %1").arg(id));
        c->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(id));
        QCOMPARE(count("Tmp_Serial", QStringLiteral("TmpHeader_id = %1").arg(id)), 0);
    }
};

QX_TEST_CLASS(TstTemporaryDocument)
#include "tst_temporary_document.moc"
