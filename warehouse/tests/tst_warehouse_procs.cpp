// The warehouse procedures and the stock schema on the server: the code Create_Anbar
// gives, the control switch refused while stock is negative (and its right), the codes of
// Del_AnberID and Create_All_Kala_in_Anbar, and the keys of the movement ledger's rows.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

// Calls the server's warehouse functions in one company database shared by the whole class, and
// compares the codes they return, the rows they leave and the SQL states of refused statements.
// The world is built once, so each test first resets the tables through warehouses() and then adds
// what it needs with goods(), stock() or plain SQL. Results are read back through value() on the
// main connection, while errorOf() and stateOf() turn a thrown db::Error into a string that can be
// compared. Locks and user rights cannot be seen from that one session, so those tests open
// further connections to the same world. The slots ending in _data supply the rows for the test of
// the same name.
class TstWarehouseProcs : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Runs on the main connection, so inside a transaction opened on it this also sees what is not
    // yet committed.
    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // The warehouses there (codes joined by ","), each named after its code.
    void warehouses(const QString& codes)
    {
        // Rows that refer to others go first: model and colour rows before their ledger lines,
        // stock rows before the shelves they name, and shelves inside a section before the
        // sections. TmpHFactor, Model and Color are not emptied here; the tests that fill them do
        // that themselves.
        exec(QStringLiteral("DELETE FROM dbo.Stock_Move_MC; DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz;"
                            "DELETE FROM dbo.Color_Model_Inventory; DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Inventory;"
                            "DELETE FROM dbo.TmpDFactor; DELETE FROM dbo.Cash; DELETE FROM dbo.AnbarPart WHERE AP_Under IS NOT NULL;"
                            "DELETE FROM dbo.AnbarPart; DELETE FROM dbo.AnbarID; DELETE FROM dbo.KalaId"));
        // "100,101" becomes the rows ('100', 'w100') and ('101', 'w101'). An empty list inserts
        // nothing and leaves the table empty, which the "empty table" case of codeRule needs.
        w->co().Execute(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name) "
                                       "SELECT s, 'w' || s FROM unnest(string_to_array($1, ',')) s WHERE s <> ''"),
                        {codes});
    }
    // The single arg() fills both places marked %1, so the code also ends the name.
    void goods(const QString& code) { exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('%1', 'کالا %1')").arg(code)); }
    void stock(const QString& a, const QString& k, int mojodi)
    {
        // arg(a, k) fills %1 and %2 in one pass, which leaves %3 as the lowest marker for the
        // number.
        exec(QStringLiteral("INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('%1', '%2', %3)").arg(a, k).arg(mojodi));
    }
    // The SQL state a statement of the session fails with (empty when it passes).
    static QString stateOf(db::Connection& c, const char* sql)
    {
        // A statement that passes gives an empty string, which differs from "42501", so a write
        // that was wrongly allowed fails the caller's check.
        try {
            // Read as Latin-1, so statements handed to stateOf() must stay free of Persian text;
            // those with such text go through QStringLiteral instead.
            c.ExecSQL(QString::fromLatin1(sql));
        } catch (const db::Error& e) {
            return e.SqlState();
        }
        return {};
    }
    // Gives the name of the broken constraint, or the SQL state when the error names none, and an
    // empty string when the statement passes. Call it outside a transaction: PostgreSQL aborts the
    // transaction around a failed statement, and the checks after it would then fail too.
    QString errorOf(const QString& sql)
    {
        try {
            exec(sql);
        } catch (const db::Error& e) {
            // In lower case, so the expected names do not depend on how the schema spells them.
            return e.Constraint().isEmpty() ? e.SqlState() : e.Constraint().toLower();
        }
        return {};
    }

private slots:
    void initTestCase() { w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("warehouseprocs")); }
    void cleanupTestCase() { w.reset(); }

    // New warehouses take three-digit codes from 100 to 899 compared as text: the next
    // after the largest of them; codes of other forms and the system's from '900' up
    // neither count nor block; the given codes of company creation stay.
    void codeRule_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("rv");
        // The code of the row found under the new name; empty when no row may have been written.
        QTest::addColumn<QString>("code");
        QTest::newRow("empty table") << "" << "" << 1 << "100";
        // 999 lies above the range, so the largest code that counts is 100 and the next is 101.
        QTest::newRow("beside 100 and 999") << "100,999" << "" << 1 << "101";
        // Only 150 has the right form: 7 and 95 are too short, 0120 and 5000 too long, 900 and 999
        // belong to the system, and A1 and 12a hold letters. 150 + 1 gives 151.
        QTest::newRow("other forms left out") << "7,95,0120,150,900,999,5000,A1,12a" << "" << 1 << "151";
        // The codes from 101 to 898 are free here, yet the answer is -1: gaps are not filled, and
        // the number after 899 would enter the system's range.
        QTest::newRow("899 taken") << "100,899,999" << "" << -1 << "";
        // A given code is taken as it is, even outside the range used for new ones.
        QTest::newRow("given 999") << "100" << "999" << 1 << "999";
        QTest::newRow("given and there") << "100" << "100" << -2 << "";
    }
    void codeRule()
    {
        QFETCH(QString, codes);
        QFETCH(QString, given);
        QFETCH(int, rv);
        QFETCH(QString, code);
        warehouses(codes);
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QStringLiteral("Create_Anbar;1"));
        sp.ParamByName(u"A_Name").SetAsString(QStringLiteral("انبار تازه"));
        // A cleared parameter asks the procedure to choose the code; a set one is the caller's own
        // choice.
        if (given.isEmpty())
            sp.ParamByName(u"A_Code").Clear();
        else
            sp.ParamByName(u"A_Code").SetAsString(given);
        sp.ExecProc();
        QCOMPARE(sp.ReturnValue().toInt(), rv);
        // string_agg over no rows is null, so coalesce turns a refused creation into the empty
        // string expected. Two rows of that name would give a joined list and fail as well.
        QCOMPARE(value(QStringLiteral("SELECT coalesce(string_agg(A_Code, ','), '') FROM dbo.AnbarID WHERE A_Name = 'انبار تازه'"))
                     .toString(),
                 code);
        // A_Code also carries the result back, so after a success it must hold the code of the row
        // just written, whether chosen or given.
        if (rv == 1)
            QCOMPARE(sp.ParamByName(u"A_Code").AsString(), code);
    }

    // A change of the control, either way, is refused while a stock row of the warehouse is
    // negative, and nothing is written; the name and keeper alone may change.
    void controlRefusedWithNegativeStock_data()
    {
        QTest::addColumn<bool>("from");
        QTest::newRow("switching on") << false;
        QTest::newRow("switching off") << true;
    }
    void controlRefusedWithNegativeStock()
    {
        QFETCH(bool, from);
        warehouses(QStringLiteral("100,101"));
        // Both warehouses start from the same setting, so the same change can be refused for 100
        // and accepted for 101.
        exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = %1").arg(from ? "true" : "false"));
        goods(QStringLiteral("K1"));
        goods(QStringLiteral("K2"));
        stock(QStringLiteral("100"), QStringLiteral("K1"), 3);
        // The rows of warehouse 100 add up to 3 - 1 = 2, so a check on the total would let the
        // change through; one negative row has to be enough.
        stock(QStringLiteral("100"), QStringLiteral("K2"), -1);
        stock(QStringLiteral("101"), QStringLiteral("K1"), 5);
        const QString to = from ? QStringLiteral("false") : QStringLiteral("true");
        QCOMPARE(value(QStringLiteral("SELECT dbo.Edit_Anbar('100', 'نو', %1, '7')").arg(to)).toInt(), -2);
        // The refused call also carried a new name and keeper 7. The old name, a null keeper shown
        // as "-" and the old setting prove that none of the three was written.
        QCOMPARE(value(QStringLiteral("SELECT A_Name || ':' || coalesce(M_PCode, '-') || ':' || CtrlMojodi FROM dbo.AnbarID "
                                      "WHERE A_Code = '100'")).toString(),
                 QStringLiteral("w100:-:%1").arg(from ? "true" : "false"));
        // The control kept: name and keeper written.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Edit_Anbar('100', ' نو ', %1, '7')").arg(from ? "true" : "false")).toInt(), 1);
        // Another warehouse without negative stock switches.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Edit_Anbar('101', 'دوم', %1, '')").arg(to)).toInt(), 1);
        // The name sent with spaces around it comes back trimmed, and the empty keeper given for
        // 101 is stored as null.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(A_Code || ':' || A_Name || ':' || coalesce(M_PCode, '-') || ':' || CtrlMojodi, ' ' "
                                      "ORDER BY A_Code) FROM dbo.AnbarID")).toString(),
                 QStringLiteral("100:نو:7:%1 101:دوم:-:%2").arg(from ? "true" : "false", to));
        // An unknown warehouse gives -1, and the keeper may be left out of the call.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Edit_Anbar('555', 'x', true)")).toInt(), -1);
    }

    // The check holds the warehouse's stock rows: an issue that locks a row waits for it,
    // and the server asks for the right to edit warehouses.
    void controlHoldsTheStockRowsAndItsRight()
    {
        warehouses(QStringLiteral("100,101"));
        goods(QStringLiteral("K1"));
        stock(QStringLiteral("100"), QStringLiteral("K1"), 2);
        auto other = w->yearConnection();
        // Keeps the locks taken by Edit_Anbar until the rollback; without it they would end with
        // the statement, and the other session would find the row free.
        db::Transaction t(w->co());
        QCOMPARE(value(QStringLiteral("SELECT dbo.Edit_Anbar('100', 'w100', true)")).toInt(), 1);
        // Makes the wait for a lock end in an error after 100 ms; without a limit the select below
        // would block this single thread before it reaches the rollback.
        other->ExecSQL(QStringLiteral("SET lock_timeout = '100ms'"));
        QString state;
        try {
            // FOR NO KEY UPDATE is the lock an ordinary UPDATE takes when it leaves the key
            // columns alone, so it stands in for an issue changing the stock.
            other->ExecSQL(QStringLiteral("SELECT 1 FROM dbo.Inventory WHERE A_Code = '100' FOR NO KEY UPDATE"));
        } catch (const db::Error& e) {
            state = e.SqlState();
        }
        // 55P03 is PostgreSQL's state for a lock that could not be obtained in time.
        QCOMPARE(state, QStringLiteral("55P03"));
        // Frees the row locks and also undoes the switch made on warehouse 100.
        t.Rollback();
        other.reset();

        auto clerk = w->UserSession(QStringLiteral("5601"), {QStringLiteral("211101")});
        QString refused;
        try {
            clerk->ExecScalar(QStringLiteral("SELECT dbo.Edit_Anbar('100', 'x', false)"));
        } catch (const db::Error& e) {
            refused = e.SqlState();
        }
        // 42501 is PostgreSQL's state for insufficient privilege.
        QCOMPARE(refused, QStringLiteral("42501"));
        // The table is written by the procedures alone.
        try {
            // Emptied before the statement runs; otherwise the 42501 left from the call above
            // would satisfy the next check even if this update went through.
            refused.clear();
            clerk->ExecSQL(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = true"));
        } catch (const db::Error& e) {
            refused = e.SqlState();
        }
        QCOMPARE(refused, QStringLiteral("42501"));
        // The right that did not allow editing does allow creating, and the code follows the
        // largest one there: 101 gives 102.
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT A_Code FROM dbo.Create_Anbar('با حق')")).toString(), QStringLiteral("102"));
        // The stock tables by their kinds: the ledger and the documents are read, a document's
        // note and full-dispatch mark are what a screen writes, the line views only read.
        exec(QStringLiteral("INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) "
                            "VALUES (9, 9, 1, 7, now(), '1403/01/01')"));
        // No movement has been entered, so the count is 0; what matters is that the clerk may read
        // both the ledger and the line view.
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Stock_Move m JOIN dbo.D_Havaleh d USING (RowID)")).toInt(), 0);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.H_Ghabz SET Note = 'شرح', ErsalKamel = 'Y' WHERE Id_Ghabz = 9"));
        // PostgreSQL checks table privileges before it looks at rows, so the deletes are refused
        // even where the table is empty.
        for (const char* write : {"UPDATE dbo.H_Ghabz SET NuGhabz = 10 WHERE Id_Ghabz = 9",
                                  "INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo) VALUES ('100', 'K1', 'B1')",
                                  "DELETE FROM dbo.Stock_Move", "DELETE FROM dbo.AnbarPart"}) {
            // The statement itself is the failure message, so the output tells which write of the
            // list was not refused.
            QVERIFY2(stateOf(*clerk, write) == QStringLiteral("42501"), write);
        }
        clerk.reset();
        exec(QStringLiteral("DELETE FROM dbo.H_Ghabz"));
        // The stock rows are the procedures' and the ledger's: a user reads them and writes a
        // row's shelf (with the right to goods and warehouses), minimum, maximum and
        // consignment price, never its stock, nor a row made or deleted.
        auto keeper = w->UserSession(QStringLiteral("5602"), {QStringLiteral("2119")});
        // The single stock row still holds 2.
        QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT sum(Mojodi)::integer FROM dbo.Inventory WHERE K_Code = 'K1'")).toInt(), 2);
        QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT (SELECT count(*) FROM dbo.Model_Inventory) "
                                                   "+ (SELECT count(*) FROM dbo.Color_Model_Inventory)")).toInt(), 0);
        keeper->ExecSQL(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = NULL, kala_Min = 1, Kala_Max = 9, L_P_Omdeh = 5 "
                                       "WHERE A_Code = '100' AND K_Code = 'K1'"));
        // 1 + 9 + 5 = 15 shows that the minimum, the maximum and the price were all written.
        QCOMPARE(value(QStringLiteral("SELECT (kala_Min + Kala_Max + L_P_Omdeh)::integer FROM dbo.Inventory "
                                      "WHERE A_Code = '100' AND K_Code = 'K1'")).toInt(), 15);
        // The stock columns are refused on the very row whose shelf and limits the same user has
        // just changed, so the right is held per column and not for the table as a whole.
        for (const char* write : {"UPDATE dbo.Inventory SET Mojodi = 7 WHERE A_Code = '100' AND K_Code = 'K1'",
                                  "UPDATE dbo.Inventory SET Receive_Fa = 1",
                                  "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1')",
                                  "DELETE FROM dbo.Inventory WHERE A_Code = '100'",
                                  "INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('100', 'K1', 1)",
                                  "UPDATE dbo.Model_Inventory SET Mojodi = 1", "DELETE FROM dbo.Model_Inventory",
                                  "INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code) VALUES ('100', 'K1', 1, 1)",
                                  "UPDATE dbo.Color_Model_Inventory SET Mojodi = 1", "DELETE FROM dbo.Color_Model_Inventory"}) {
            QVERIFY2(stateOf(*keeper, write) == QStringLiteral("42501"), write);
        }
        keeper.reset();
        // One row with a stock of 2, as entered at the start: none of the refused writes left a
        // trace.
        QCOMPARE(value(QStringLiteral("SELECT count(*) || ':' || sum(Mojodi)::integer FROM dbo.Inventory")).toString(), QStringLiteral("1:2"));
    }

    void deleteCodes_data()
    {
        // SQL run once the warehouses 100, 101 and 999 and the goods item K1 are there; empty when
        // the case needs nothing more.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("delKala");
        QTest::addColumn<int>("rv");
        QTest::addColumn<QString>("left");  // the warehouses left
        QTest::newRow("deleted") << "" << "101" << false << 1 << "100,999";
        QTest::newRow("no such warehouse") << "" << "555" << false << -1 << "100,101,999";
        // Together with the next case this shows what the flag does: the same stock row blocks the
        // deletion with -2 when it is false and goes along with the warehouse when it is true.
        QTest::newRow("goods rows without movements")
            << "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1')" << "101" << false << -2 << "100,101,999";
        QTest::newRow("with its goods rows")
            << "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1')" << "101" << true << 1 << "100,999";
        // With 100 gone, 101 is the last warehouse below 900. The remaining 999 does not count, so
        // the answer is -3.
        QTest::newRow("the only warehouse below 900") << "DELETE FROM dbo.AnbarID WHERE A_Code = '100'" << "101" << false << -3 << "101,999";
        // A movement blocks the deletion even when the goods rows may go. The document is entered
        // before the ledger line that carries its Id_Ghabz.
        QTest::newRow("a movement")
            << "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1');"
               "INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES (1, 1, 0, 8, now(), '1403/01/01');"
               "INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl) "
               "VALUES (1, 1, 'K1', '101', 1, 2, now(), 'U', 'GH8', false)"
            << "101" << true << -4 << "100,101,999";
        // Stock without any movement is enough for -5, and a fraction such as 0.5 counts as stock.
        QTest::newRow("stock") << "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K1', 0.5)" << "101" << true << -5
                               << "100,101,999";
        // There is no stock row here; the line of the temporary invoice alone holds the warehouse
        // back.
        QTest::newRow("on a temporary invoice")
            << "INSERT INTO dbo.TmpHFactor (Id) VALUES (1); INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code) VALUES (1, '101', 'K1')"
            << "101" << true << -6 << "100,101,999";
        QTest::newRow("a retail station's default")
            << "INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Defult_A_Code) VALUES ('1', 'صندوق', '101')" << "101" << false << -8
            << "100,101,999";
    }
    void deleteCodes()
    {
        QFETCH(QString, setup);
        QFETCH(QString, code);
        QFETCH(bool, delKala);
        QFETCH(int, rv);
        QFETCH(QString, left);
        // warehouses() does not empty this table. It is cleared at both ends because a failed
        // comparison returns early and skips the last line, which would leave the header with Id 1
        // in the way of a later case.
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
        warehouses(QStringLiteral("100,101,999"));
        goods(QStringLiteral("K1"));
        if (!setup.isEmpty())
            exec(setup);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_AnberID('%1', %2)").arg(code, delKala ? "true" : "false")).toInt(), rv);
        // The sorted list also shows that the call removed no other warehouse.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(A_Code, ',' ORDER BY A_Code) FROM dbo.AnbarID")).toString(), left);
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
    }

    // Another session working on the warehouse: -7.
    void deleteWhileInUse()
    {
        warehouses(QStringLiteral("100,101"));
        auto other = w->yearConnection();
        // Declared after the connection and so destroyed before it, also when the comparison below
        // fails and returns early.
        db::Transaction t(*other);
        other->ExecSQL(QStringLiteral("SELECT 1 FROM dbo.AnbarID WHERE A_Code = '101' FOR UPDATE"));
        // The call has to answer at once: the lock is released only by the rollback after it, in
        // this same thread, so a call that waited would never return.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_AnberID('101')")).toInt(), -7);
        t.Rollback();
    }

    void allGoodsCodes()
    {
        warehouses(QStringLiteral("100,101"));
        // The warehouse exists but there are no goods yet, so this check has to come before the
        // goods are added.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Create_All_Kala_in_Anbar('101')")).toInt(), -2);
        goods(QStringLiteral("K1"));
        goods(QStringLiteral("K2"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Create_All_Kala_in_Anbar('555')")).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Create_All_Kala_in_Anbar('101')")).toInt(), 1);
        // Only the named warehouse gets rows, one for each goods item; 100 stays without any.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(A_Code || K_Code, ',' ORDER BY K_Code) FROM dbo.Inventory")).toString(),
                 QStringLiteral("101K1,101K2"));
        // Every goods item now has its row in 101, so a second run finds nothing to add and says
        // so with -3.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Create_All_Kala_in_Anbar('101')")).toInt(), -3);
    }

    // The ledger's keys: a colour row needs the model row of its line and model; the model
    // rows of a model with colours are there too; the line views split by direction.
    void ledgerKeys()
    {
        warehouses(QStringLiteral("100"));
        goods(QStringLiteral("K1"));
        stock(QStringLiteral("100"), QStringLiteral("K1"), 0);
        exec(QStringLiteral(
            "DELETE FROM dbo.Model; DELETE FROM dbo.Color;"
            "INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (1, 'طرح ۱', true), (2, 'طرح ۲', false);"
            "INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز');"
            "INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES "
            "  (1, 1, 0, 8, now(), '1403/01/01'), (2, 2, 1, 7, now(), '1403/01/02');"
            "INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl) "
            "  VALUES (1, 11, 'K1', '100', 1, 10, now(), 'U', 'GH8', false), (2, 12, 'K1', '100', -1, 4, now(), 'U', 'GH7', false)"));
        // The inserts do not set Move_ID, so it is read back by the RowID they did set.
        const QString move1 = value(QStringLiteral("SELECT Move_ID FROM dbo.Stock_Move WHERE RowID = 11")).toString();
        const QString move2 = value(QStringLiteral("SELECT Move_ID FROM dbo.Stock_Move WHERE RowID = 12")).toString();
        // The markers stand without quotes, so "NULL" goes in as the SQL word and the numbers as
        // numbers.
        const QString mc = QStringLiteral("INSERT INTO dbo.Stock_Move_MC (Move_ID, MRowID, K_Code, A_Code, M_Code, C_Code, Qty, Move_Date, Dir) "
                                          "VALUES (%1, %2, 'K1', '100', %3, %4, %5, now(), %6)");
        exec(mc.arg(move1, "NULL", "1", "NULL", "6", "1"));
        exec(mc.arg(move1, "NULL", "2", "NULL", "4", "1"));
        // Read before the colour row is added: that row has M_Code 1 too, and this query would
        // then match two rows.
        const QString m1 = value(QStringLiteral("SELECT MC_RowID FROM dbo.Stock_Move_MC WHERE M_Code = 1")).toString();
        const QString m2 = value(QStringLiteral("SELECT MC_RowID FROM dbo.Stock_Move_MC WHERE M_Code = 2")).toString();
        // The valid colour row, naming the row of its own model on its own line; each refused
        // insert below departs from a valid row in one respect.
        exec(mc.arg(move1, m1, "1", "1", "6", "1"));
        const QString c1 = value(QStringLiteral("SELECT MC_RowID FROM dbo.Stock_Move_MC WHERE C_Code = 1")).toString();
        QCOMPARE(errorOf(mc.arg(move1, "NULL", "1", "1", "6", "1")), QStringLiteral("ck_stock_move_mc_kind"));  // no model row named
        QCOMPARE(errorOf(mc.arg(move1, m2, "1", "1", "6", "1")), QStringLiteral("fk_stock_move_mc_modelrow"));   // another model's row
        QCOMPARE(errorOf(mc.arg(move1, c1, "1", "1", "6", "1")), QStringLiteral("fk_stock_move_mc_modelrow"));   // a colour row
        QCOMPARE(errorOf(mc.arg(move2, m1, "1", "1", "6", "-1")), QStringLiteral("fk_stock_move_mc_modelrow"));  // another line's row
        QCOMPARE(errorOf(mc.arg(move1, "NULL", "1", "NULL", "6", "-1")), QStringLiteral("fk_stock_move_mc_line"));  // against its line
        // Id_Ghabz is new, but the number 1, the type 0 and the kind 8 repeat those of document 1.
        QCOMPARE(errorOf(QStringLiteral("INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) "
                                        "VALUES (3, 1, 0, 8, now(), '1403/01/01')")),
                 QStringLiteral("ix_h_ghabz"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(RowID || ':' || Id_Resid || ':' || K_Qty1, ' ') FROM dbo.D_Resid")).toString(),
                 QStringLiteral("11:1:10.0000"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(RowID || ':' || Id_Havaleh, ' ') FROM dbo.D_Havaleh")).toString(),
                 QStringLiteral("12:2"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(M_Code || ':' || Resid_RowID || ':' || Qty, ' ' ORDER BY M_Code) "
                                      "FROM dbo.M_Resid")).toString(),
                 QStringLiteral("1:11:6.0000 2:11:4.0000"));
        // The colour view must lead back to the model row m1 and to document 1.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(C_Code || ':' || (MResid_RowID = %1) || ':' || ID_Resid, ' ') FROM dbo.C_Resid")
                           .arg(m1)).toString(),
                 QStringLiteral("1:true:1"));
        // A goods item's shelf belongs to its own warehouse.
        exec(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'w101');"
                            "INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name) VALUES (1, '100', 'بخش'), (2, '101', 'بخش');"
                            "INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name, AP_Under) VALUES (3, '100', 'قفسه', 1)"));
        // Shelf 2 exists but belongs to 101, while the stock row is of 100.
        QCOMPARE(errorOf(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = 2 WHERE A_Code = '100'")), QStringLiteral("fk_inventory_anbarpart"));
        exec(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = 3 WHERE A_Code = '100'"));
        // Section 1 belongs to 100, so a shelf of 101 cannot stand under it.
        QCOMPARE(errorOf(QStringLiteral("INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name, AP_Under) VALUES (4, '101', 'قفسه', 1)")),
                 QStringLiteral("fk_anbarpart_section"));
        // The name differs from that of shelf 3 only in the form of its last letter, yet the
        // unique index takes the two as the same name within the section.
        QCOMPARE(errorOf(QStringLiteral("INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name, AP_Under) VALUES (4, '100', 'قفسة', 1)")),
                 QStringLiteral("ix_anbarpart"));
        // Stock rows let go of their shelves first, then the shelves leave their section, and the
        // sections go last; another order would break the keys just tested.
        exec(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = NULL; DELETE FROM dbo.AnbarPart WHERE AP_Under IS NOT NULL;"
                            "DELETE FROM dbo.AnbarPart"));
        // A line's rows go with it.
        exec(QStringLiteral("DELETE FROM dbo.Stock_Move WHERE RowID = 11"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Stock_Move_MC")).toInt(), 0);
    }
};

QX_TEST_CLASS(TstWarehouseProcs)
#include "tst_warehouse_procs.moc"
