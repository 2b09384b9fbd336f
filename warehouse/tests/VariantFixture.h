#pragma once
// The company the tests of the line pickers share: two warehouses (101 without stock
// control, 102 with it) and goods items of each stock-control case, their models, colours,
// batches and serials as direct rows, a temporary document, and issued receipts and
// dispatch notes written straight into the ledger (H_Ghabz, Stock_Move and its variant
// rows) as the warehouse documents will write them.
//
//   K1  own goods, no control of its own        (101: free, 102: the warehouse controls)
//   K2  own goods with control                  (controlled everywhere)
//   K3  an outside supplier's goods              (never controlled)
//   models 1 "A" (K1@101 6), 2 "B" (K1@101 4), 3 "C" with colours (K1@101 10: red 3, blue 2),
//   and model 1 with stock 3 in K1@102, K2@101 and K3@101.

#include "core/UDM1.h"
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"

#include <QString>
#include <QTest>

#include <memory>

namespace variantfixture {

inline const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'w101', false), ('102', 'w102', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES
        ('K1', 'k1', false, 'I'), ('K2', 'k2', true, 'I'), ('K3', 'k3', true, 'E');
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES
        ('101', 'K1', 50), ('102', 'K1', 50), ('101', 'K2', 50), ('101', 'K3', 50), ('102', 'K2', 50);
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES
        (1, 'A', 'model a', false), (2, 'B', 'model b', false), (3, 'C', 'model c', true);
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'red', 'r'), (2, 'blue', 'b');
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES
        ('101', 'K1', 1, 6), ('101', 'K1', 2, 4), ('101', 'K1', 3, 10),
        ('102', 'K1', 1, 3), ('101', 'K2', 1, 3), ('101', 'K3', 1, 3), ('101', 'K2', 3, 10);
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES
        ('101', 'K1', 3, 1, 3), ('101', 'K1', 3, 2, 2), ('101', 'K2', 3, 1, 3), ('101', 'K2', 3, 2, 2);)";

// A new temporary document.
inline int NewDocument(db::Connection& c)
{
    db::StoredProc sp(&c);
    sp.SetStoredProcName(QStringLiteral("New_TmpHFactor;1"));
    sp.ExecProc();
    return sp.ReturnValue().toInt();
}

// An issued warehouse document with one line (type 0 receipt, 1 dispatch note; number -1
// the opening stock); gives (Id_Ghabz, the line's RowID, its Move_ID).
struct IssuedLine {
    int id;
    qint64 rowId, moveId;
};
inline IssuedLine IssueLine(qxtest::CompanyWorld& w, int type, int number, const QString& a, const QString& k,
                            const QString& qty, qint64 rowId)
{
    const int id = w.yearValue(QStringLiteral("INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) "
                                              "VALUES (%1, %2, %3, '2024-05-01', '1403/02/12') RETURNING Id_Ghabz")
                                   .arg(number)
                                   .arg(type)
                                   .arg(type == 0 ? 8 : 7))
                       .toInt();
    const qint64 move = w.yearValue(QStringLiteral("INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, "
                                                   "Move_Date, Pool, Move_Kind, Ctrl) VALUES (%1, %2, '%3', '%4', %5, %6, "
                                                   "'2024-05-01', 'U', 'T', false) RETURNING Move_ID")
                                        .arg(id)
                                        .arg(rowId)
                                        .arg(k, a)
                                        .arg(type == 0 ? 1 : -1)
                                        .arg(qty))
                            .toLongLong();
    return {id, rowId, move};
}

// A model row of an issued line, and a colour row under it; give the new MC_RowID.
inline qint64 IssueModel(qxtest::CompanyWorld& w, const IssuedLine& l, int dir, const QString& a, const QString& k, int m,
                         const QString& qty)
{
    return w.yearValue(QStringLiteral("INSERT INTO dbo.Stock_Move_MC (Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir) "
                                      "VALUES (%1, '%2', '%3', %4, %5, '2024-05-01', %6) RETURNING MC_RowID")
                           .arg(l.moveId)
                           .arg(k, a)
                           .arg(m)
                           .arg(qty)
                           .arg(dir))
        .toLongLong();
}
inline qint64 IssueColor(qxtest::CompanyWorld& w, const IssuedLine& l, qint64 modelRow, int dir, const QString& a,
                         const QString& k, int m, int c, const QString& qty)
{
    return w.yearValue(QStringLiteral("INSERT INTO dbo.Stock_Move_MC (Move_ID, MRowID, K_Code, A_Code, M_Code, C_Code, Qty, "
                                      "Move_Date, Dir) VALUES (%1, %2, '%3', '%4', %5, %6, %7, '2024-05-01', %8) "
                                      "RETURNING MC_RowID")
                           .arg(l.moveId)
                           .arg(modelRow)
                           .arg(k, a)
                           .arg(m)
                           .arg(c)
                           .arg(qty)
                           .arg(dir))
        .toLongLong();
}
inline void IssueBatch(qxtest::CompanyWorld& w, const IssuedLine& l, int dir, const QString& a, const QString& k,
                       const QString& batch, const QString& qty)
{
    w.year(QStringLiteral("INSERT INTO dbo.Stock_Move_Exp (Move_ID, K_Code, A_Code, BatchNo, Manu_Date, Manu_ShDate, Exp_Date, "
                          "Exp_ShDate, Qty, Exp_Note, Move_Date, Dir) VALUES (%1, '%2', '%3', '%4', '2024-01-01', "
                          "'1402/10/11', '2025-01-01', '1403/10/12', %5, 'n', '2024-05-01', %6)")
               .arg(l.moveId)
               .arg(k, a, batch, qty)
               .arg(dir));
}
inline void IssueSerial(qxtest::CompanyWorld& w, const IssuedLine& l, int dir, const QString& a, const QString& k,
                        const QString& serial)
{
    w.year(QStringLiteral("INSERT INTO dbo.Stock_Move_Serial (Move_ID, K_Code, A_Code, SerialNu, BWar, EWar, Move_Date, Dir) "
                          "VALUES (%1, '%2', '%3', '%4', '1403/01/01', '1404/01/01', '2024-05-01', %5)")
               .arg(l.moveId)
               .arg(k, a, serial)
               .arg(dir));
}

// The line-dialog context of a test: the kind (FDM1->S_F_K too) and the correction flag.
inline void SetLineKind(SF_kind kind, bool correcting = false)
{
    FDM1->S_F_K = kind;
    FDM1->SelectKalaContext = TSelectKalaContext{kind, correcting, correcting ? 12 : -1, 0};
}

// What each test class of the pickers holds: the company, the guard that answers the
// dialogs a test does not expect (so that nothing waits on a person), and the current
// temporary document.
struct Bench {
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::DialogScript> guard;
    int doc = 0;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    void startGuard() { guard = std::make_unique<qxtest::DialogScript>(); }
    // Fails the test when a dialog came that it did not expect.
    void endGuard()
    {
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }
    // Each test: the guard and a new document whose lines are of the kind.
    void startTest(SF_kind kind)
    {
        startGuard();
        doc = NewDocument(w->co());
        SetLineKind(kind);
    }
    // After each: the guard's check, the temporary documents and the issued rows gone.
    void endTest(const QString& issuedRows)
    {
        endGuard();
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
        exec(issuedRows);
        SetLineKind(SF_kind::SF_FO);
    }
};

} // namespace variantfixture
