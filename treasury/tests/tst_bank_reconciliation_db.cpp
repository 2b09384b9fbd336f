// The bank operations kept with their voucher lines (one row per line on a bank's account,
// following its amount, side, account and date; a bank registered late gets its rows; the
// reset on unfinalising), the temporary reconciliation document and its issue and voiding
// (the statuses, the locks, the rights), and the cheque book's delete and the leaf's void.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kBankAcc = kCheques;   // the bank account's detail account

} // namespace

class TstBankReconciliationDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }
    // The operations: "line:account:type:price:date:verified" in line order.
    QString operations()
    {
        return text(QStringLiteral(
            "SELECT coalesce(string_agg(v.Sanad_RowID || ':' || v.Acc_Bank || ':' || v.Type_Sanad || ':' || "
            "v.Price_Sanad::numeric(19,0) || ':' || v.ShDate_Sanad || ':' || v.Verified, ' ' ORDER BY v.Sanad_RowID), '') "
            "FROM dbo.D_VB v"));
    }
    QString op(qint64 line)
    {
        return text(QStringLiteral("SELECT v.Type_Sanad || ':' || v.Price_Sanad::numeric(19,0) || ':' || v.ShDate_Sanad || ':' || "
                                   "v.Verified || ':' || coalesce(v.H_ID::text, '-') || ':' || coalesce(v.Bank_ShDate, '-') || ':' || "
                                   "coalesce(v.Bank_Sanad_Nu, '-') || ':' || coalesce(v.Bank_Desc, '-') || ':' || coalesce(v.Verify_Desc, '-') "
                                   "FROM dbo.D_VB v WHERE v.Sanad_RowID = %1")
                        .arg(line));
    }
    QString autoId(qint64 line) { return text(QStringLiteral("SELECT AutoId FROM dbo.D_VB WHERE Sanad_RowID = %1").arg(line)); }
    // Three lines on the bank's account in an open voucher numbered `number`, each against
    // the cash box: their ids.
    QList<qint64> bankLines(int number, const QString& date = QStringLiteral("2024-04-01"))
    {
        const int v = Voucher(co(), number, date);
        QList<qint64> lines;
        for (int i = 1; i <= 3; ++i) {
            lines << Article(co(), v, kBankAcc, i == 3, QString::number(i * 100));
            Article(co(), v, kCash, i != 3, QString::number(i * 100));
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("bankverify"));
        exec(QStringLiteral("INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1000', 'ملت', '%1')").arg(kBankAcc));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpH_VB; DELETE FROM dbo.D_VB; DELETE FROM dbo.H_VB; "
                            "DELETE FROM dbo.Special_Voucher; DELETE FROM dbo.Bank WHERE B_Code <> '1000'"));
        EmptyVoucherStore(co());
    }

    // A line on the bank's account gets one operation and one on the cash box none; the
    // operation follows its line's amount, side, account and voucher date; the line's
    // delete takes it; a reconciled one refuses the delete and keeps its figures.
    void operationsFollowTheirLines()
    {
        const int v = Voucher(co(), 1, QStringLiteral("2024-04-01"));
        const qint64 bank = Article(co(), v, kBankAcc, false, QStringLiteral("500"));
        const qint64 cash = Article(co(), v, kCash, true, QStringLiteral("500"));
        QCOMPARE(operations(), QStringLiteral("%1:%2:0:500:1403/01/13:false").arg(bank).arg(kBankAcc));
        exec(QStringLiteral("UPDATE dbo.Sanad SET BEDEH = 750 WHERE ID = %1; UPDATE dbo.Sanad SET BESTAN = 750 WHERE ID = %2")
                 .arg(bank)
                 .arg(cash));
        QCOMPARE(op(bank).left(26), QStringLiteral("0:750:1403/01/13:false:-:-"));
        exec(QStringLiteral("UPDATE dbo.Sanad SET Type = true, BEDEH = 0, BESTAN = 750 WHERE ID = %1;"
                            "UPDATE dbo.Sanad SET Type = false, BEDEH = 750, BESTAN = 0 WHERE ID = %2")
                 .arg(bank)
                 .arg(cash));
        QCOMPARE(op(bank).left(6), QStringLiteral("1:750:"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET User_Date = '2024-05-05' WHERE A_Num = %1").arg(v));
        QCOMPARE(op(bank).left(17), QStringLiteral("1:750:1403/02/16:"));
        // The two lines change accounts in one statement: the row moves with the bank's.
        exec(QStringLiteral("UPDATE dbo.Sanad SET Acc_Code = CASE WHEN ID = %1 THEN '%3' ELSE '%4' END WHERE ID IN (%1, %2)")
                 .arg(bank)
                 .arg(cash)
                 .arg(kCash, kBankAcc));
        QCOMPARE(operations(), QStringLiteral("%1:%2:0:750:1403/02/16:false").arg(cash).arg(kBankAcc));
        QCOMPARE(text(QStringLiteral("SELECT dbo.D_Sanad_Record(%1)").arg(cash)), QStringLiteral("1"));
        QCOMPARE(operations(), QString());

        // Reconciled: the store's delete refuses (-4) and the figures stay as reconciled.
        const qint64 held = Article(co(), v, kBankAcc, false, QStringLiteral("90"));
        Article(co(), v, kCash, true, QStringLiteral("90"));
        exec(QStringLiteral("UPDATE dbo.D_VB SET Verified = true WHERE Sanad_RowID = %1").arg(held));
        QCOMPARE(text(QStringLiteral("SELECT dbo.D_Sanad_Record(%1)").arg(held)), QStringLiteral("-4"));
        exec(QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'شرح', BEDEH = 95 WHERE ID = %1").arg(held));
        QCOMPARE(op(held).left(20), QStringLiteral("0:90:1403/02/16:true"));
    }

    // Many lines in one statement: one row each for the bank's lines, none for the rest.
    void oneStatementOfManyLines()
    {
        const int v = Voucher(co(), 2);
        exec(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
                            "SELECT %1, CASE WHEN g % 2 = 0 THEN '%2' ELSE '%3' END, g % 2 = 1, "
                            "       CASE WHEN g % 2 = 0 THEN 10 ELSE 0 END, CASE WHEN g % 2 = 1 THEN 10 ELSE 0 END "
                            "FROM generate_series(1, 200) g")
                 .arg(v)
                 .arg(kBankAcc, kCash));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || sum(Price_Sanad)::numeric(19,0) || '/' || bool_and(Type_Sanad = 0) "
                                     "FROM dbo.D_VB")),
                 QStringLiteral("100/1000/true"));
        exec(QStringLiteral("UPDATE dbo.Sanad SET BEDEH = BEDEH * 2, BESTAN = BESTAN * 2 WHERE Num = %1").arg(v));
        QCOMPARE(text(QStringLiteral("SELECT sum(Price_Sanad)::numeric(19,0) FROM dbo.D_VB")), QStringLiteral("2000"));
    }

    // A bank registered on an account that holds lines gets their rows at once; moved to
    // another account, the old account's rows not reconciled go and the new one's come.
    void bankRegisteredLate()
    {
        const int v = Voucher(co(), 3);
        const qint64 line = Article(co(), v, kPayable, false, QStringLiteral("40"));
        Article(co(), v, kCash, true, QStringLiteral("40"));
        QCOMPARE(operations(), QString());
        exec(QStringLiteral("INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1001', 'صادرات', '%1')").arg(kPayable));
        QCOMPARE(operations(), QStringLiteral("%1:%2:0:40:1403/01/13:false").arg(line).arg(kPayable));
        exec(QStringLiteral("UPDATE dbo.Bank SET B_Name = 'صادرات مرکزی' WHERE B_Code = '1001'"));
        QCOMPARE(operations(), QStringLiteral("%1:%2:0:40:1403/01/13:false").arg(line).arg(kPayable));
        exec(QStringLiteral("UPDATE dbo.Bank SET B_Acc_Code = NULL WHERE B_Code = '1001'"));
        QCOMPARE(operations(), QString());
    }

    // Unfinalising with the flag offers the reconciled operations again whole; without it
    // the voucher stays final (-4).
    void unfinalisingResetsWhole()
    {
        const QList<qint64> lines = bankLines(4);
        exec(QStringLiteral("INSERT INTO dbo.H_VB (ID_VB, Nu_VB, Date_VB) VALUES (7, 7, '2024-04-02');"
                            "UPDATE dbo.D_VB SET Verified = true, H_ID = 7, Bank_ShDate = '1403/01/14', Bank_Sanad_Nu = '55', "
                            "Bank_Desc = 'واریز', Verify_Desc = 'رفع' WHERE Sanad_RowID = %1;"
                            "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 4")
                 .arg(lines[0]));
        QCOMPARE(text(QStringLiteral("SELECT Msg FROM dbo.De_Sodore_Sanad(4, false)")), QStringLiteral("-4"));
        QCOMPARE(op(lines[0]), QStringLiteral("0:100:1403/01/13:true:7:1403/01/14:55:واریز:رفع"));
        QCOMPARE(text(QStringLiteral("SELECT Msg FROM dbo.De_Sodore_Sanad(4, true)")), QStringLiteral("1"));
        QCOMPARE(op(lines[0]), QStringLiteral("0:100:1403/01/13:false:-:-:-:-:-"));
    }

    // The temporary document: marking one, re-marking with new details, marking many in
    // one call (reconciled ones left out), the header's count and total; unmarking.
    // Issuing: -4 nothing marked, success with the next number and the operations
    // reconciled with their details, the temporary document consumed; a second document
    // holding an operation the first reconciled gets -2 and stays; -1 no such header.
    void reconciliationDocument()
    {
        const QList<qint64> lines = bankLines(5);
        auto clerk = w->UserSession(QStringLiteral("5401"), {QStringLiteral("1208")});
        auto value = [&](const QString& sql) { return clerk->ExecScalar(sql).toString(); };
        const QString tmp = value(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)"));
        const QString head = QStringLiteral("SELECT Items_BankVerify || '/' || Price_BankVerify::numeric(19,0) FROM dbo.TmpH_VB "
                                            "WHERE Id_BankVerify = %1");
        QCOMPARE(value(QStringLiteral("SELECT dbo.Sodore_VB(%1)::text").arg(tmp)), QStringLiteral("(0,-4)"));
        const QString mark = QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, %2, ' 1403/01/20 ', '%3', '%4', 'رفع مغايرت شماره 1')");
        QCOMPARE(value(mark.arg(tmp, autoId(lines[0]), QStringLiteral("واریز"), QStringLiteral("77"))), QStringLiteral("1"));
        QCOMPARE(value(mark.arg(tmp, autoId(lines[0]), QStringLiteral("واریز نقدی"), QStringLiteral("78"))), QStringLiteral("1"));
        QCOMPARE(value(head.arg(tmp)), QStringLiteral("1/100"));
        QCOMPARE(value(mark.arg(tmp, QStringLiteral("999999"), QString(), QString())), QStringLiteral("-1"));
        QCOMPARE(value(mark.arg(QStringLiteral("999999"), autoId(lines[1]), QString(), QString())), QStringLiteral("-1"));
        // Mark all: the three, the reconciled third left out.
        exec(QStringLiteral("UPDATE dbo.D_VB SET Verified = true WHERE Sanad_RowID = %1").arg(lines[2]));
        QCOMPARE(value(QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, NULL, '1403/01/21', '', '', 'رفع مغاير در تاريخ 1403/01/21', "
                                      "ARRAY[%2, %3, %4]::bigint[])")
                           .arg(tmp, autoId(lines[0]), autoId(lines[1]), autoId(lines[2]))),
                 QStringLiteral("1"));
        QCOMPARE(value(head.arg(tmp)), QStringLiteral("2/300"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.D_TmpVB_Record(%1, %2)").arg(tmp, autoId(lines[1]))), QStringLiteral("1"));
        QCOMPARE(value(head.arg(tmp)), QStringLiteral("1/100"));
        exec(QStringLiteral("UPDATE dbo.D_VB SET Verified = false WHERE Sanad_RowID = %1").arg(lines[2]));

        // A second document holds the first operation too, and the second.
        const QString other = value(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, NULL, '1403/01/22', NULL, NULL, NULL, ARRAY[%2, %3]::bigint[])")
                           .arg(other, autoId(lines[0]), autoId(lines[1]))),
                 QStringLiteral("1"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpH_VB SET Date_BankVerify = '2024-04-09', Desc_BankVerify = 'فروردین' "
                                      "WHERE Id_BankVerify = %1")
                           .arg(tmp));
        QCOMPARE(Call(*clerk, QStringLiteral("Sodore_VB;1"), {{"TmpNU_BankVerify", tmp.toInt()}, {"Nu_VB", 0}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT Nu_VB || '/' || dbo.pdate(Date_VB) || '/' || Desc_VB || '/' || User_VB FROM dbo.H_VB")),
                 QStringLiteral("1/1403/01/21/فروردین/5401"));
        QCOMPARE(op(lines[0]), QStringLiteral("0:100:1403/01/13:true:1:1403/01/21:-:-:رفع مغاير در تاريخ 1403/01/21"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_VB WHERE Id_BankVerify = %1").arg(tmp)), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Sodore_VB(%1)::text").arg(other)), QStringLiteral("(0,-2)"));
        QCOMPARE(value(head.arg(other)), QStringLiteral("2/300"));
        QCOMPARE(op(lines[1]).left(22), QStringLiteral("0:200:1403/01/13:false"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Sodore_VB(%1)::text").arg(tmp)), QStringLiteral("(0,-1)"));
        // Unmarked, the second document issues as number 2.
        QCOMPARE(value(QStringLiteral("SELECT dbo.D_TmpVB_Record(%1, %2)").arg(other, autoId(lines[0]))), QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Sodore_VB(%1)::text").arg(other)), QStringLiteral("(2,1)"));
        // The temporary header: the screen deletes its own; no right, no header.
        const QString third = value(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpH_VB WHERE Id_BankVerify = %1").arg(third));
        auto stranger = w->UserSession(QStringLiteral("5402"), {QStringLiteral("121002")});
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, %2)").arg(other, autoId(lines[2]))),
                 QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.Sodore_VB(%1)").arg(other)), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("UPDATE dbo.TmpH_VB SET Items_BankVerify = 0")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("UPDATE dbo.D_VB SET Verified = true")), QStringLiteral("42501"));
    }

    // Two sessions finalise documents holding the same operation: the second waits for the
    // first's locks and then finds it reconciled (-2), its document left as it was.
    void finalisingRacesOnTheSameOperation()
    {
        const QList<qint64> lines = bankLines(6);
        const QString a = text(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)"));
        const QString b = text(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)"));
        exec(QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, %2); SELECT dbo.N_TmpVB_Record(%3, %2)").arg(a, autoId(lines[0]), b));
        auto first = w->yearConnection();
        first->ExecSQL(QStringLiteral("BEGIN"));
        QCOMPARE(first->ExecScalar(QStringLiteral("SELECT (dbo.Sodore_VB(%1)).return_value").arg(a)).toInt(), 1);
        {
            SecondSession second(*w, QStringLiteral("SELECT (dbo.Sodore_VB(%1)).return_value").arg(b));
            QVERIFY(second.WaitsForLock(co()));
            first->ExecSQL(QStringLiteral("COMMIT"));
            second.Finish();
            QCOMPARE(second.Result().toInt(), -2);
        }
        QCOMPARE(text(QStringLiteral("SELECT Items_BankVerify FROM dbo.TmpH_VB WHERE Id_BankVerify = %1").arg(b)), QStringLiteral("1"));
    }

    // Voiding: the right asked on the server; -1 no such document; the operations back as
    // not reconciled, whole, and the document gone; -2 once the year is closed.
    void voidingPutsOperationsBack()
    {
        const QList<qint64> lines = bankLines(7);
        const QString tmp = text(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)"));
        exec(QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, NULL, '1403/01/20', 'ب', '9', 'ر', ARRAY[%2, %3]::bigint[])")
                 .arg(tmp, autoId(lines[0]), autoId(lines[1])));
        QCOMPARE(text(QStringLiteral("SELECT (dbo.Sodore_VB(%1)).Nu_VB").arg(tmp)), QStringLiteral("1"));
        {
            auto clerk = w->UserSession(QStringLiteral("5403"), {QStringLiteral("1208"), QStringLiteral("121001")});
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Del_VB(1)")), QStringLiteral("42501"));
            auto keeper = w->UserSession(QStringLiteral("5404"), {QStringLiteral("121002")});
            QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.Del_VB(2)")).toInt(), -1);
            exec(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) "
                                "SELECT A_Num, M_Num, 'CloseAcc', 'Per' FROM dbo.HeadS WHERE M_Num = 7"));
            QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.Del_VB(1)")).toInt(), -2);
            exec(QStringLiteral("DELETE FROM dbo.Special_Voucher"));
            QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.Del_VB(1)")).toInt(), 1);
        }
        QCOMPARE(op(lines[0]), QStringLiteral("0:100:1403/01/13:false:-:-:-:-:-"));
        QCOMPARE(op(lines[1]), QStringLiteral("0:200:1403/01/13:false:-:-:-:-:-"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_VB")), QStringLiteral("0"));
    }

    // A cheque book: deleted with its leaves while all are free; a voided or used leaf
    // refuses (-1); a leaf a payment takes while the delete waits for the leaves' lock is
    // seen. A leaf's void: free ones only. The rights on the server.
    void chequeBookDeleteAndLeafVoid()
    {
        exec(QStringLiteral("DELETE FROM dbo.D_DCheqe; DELETE FROM dbo.H_DCheqe"));
        const QString book = QStringLiteral(
            "SELECT return_value FROM dbo.New_DasteCheqe('1000', '%1', 3, '&%1-1&%1-2&%1-3')");
        QCOMPARE(text(book.arg(QStringLiteral("A"))), QStringLiteral("1"));
        QCOMPARE(text(book.arg(QStringLiteral("B"))), QStringLiteral("1"));
        const QString a = text(QStringLiteral("SELECT Row_ID FROM dbo.H_DCheqe WHERE DCheqeSerial_ID = 'A'"));
        const QString b = text(QStringLiteral("SELECT Row_ID FROM dbo.H_DCheqe WHERE DCheqeSerial_ID = 'B'"));
        const QString leaf = text(QStringLiteral("SELECT RowID FROM dbo.D_DCheqe WHERE SerialForm = 'A-2'"));
        auto clerk = w->UserSession(QStringLiteral("5405"), {QStringLiteral("20110501")});
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Del_DasteCheqe(%1)").arg(a)), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Void_DCheqeLeaf(%1, %2)").arg(a, leaf)), QStringLiteral("42501"));
        auto keeper = w->UserSession(QStringLiteral("5406"), {QStringLiteral("20110503"), QStringLiteral("20110506")});
        auto value = [&](const QString& sql) { return keeper->ExecScalar(sql).toString(); };
        QCOMPARE(value(QStringLiteral("SELECT dbo.Void_DCheqeLeaf(%1, %2)").arg(b, leaf)), QStringLiteral("-2"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Void_DCheqeLeaf(%1, %2)").arg(a, leaf)), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT UseStatuse || LastStatuse FROM dbo.D_DCheqe WHERE RowID = %1").arg(leaf)),
                 QStringLiteral("16"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Void_DCheqeLeaf(%1, %2)").arg(a, leaf)), QStringLiteral("-1"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_DasteCheqe(%1)").arg(a)), QStringLiteral("-1"));
        // A payment takes a leaf of book B while the delete waits for the leaves.
        auto payment = w->yearConnection();
        payment->ExecSQL(QStringLiteral("BEGIN; UPDATE dbo.D_DCheqe SET UseStatuse = 1, LastStatuse = '7' WHERE SerialForm = 'B-3'"));
        {
            SecondSession del(*w, QStringLiteral("SELECT dbo.Del_DasteCheqe(%1)").arg(b));
            QVERIFY(del.WaitsForLock(co()));
            payment->ExecSQL(QStringLiteral("COMMIT"));
            del.Finish();
            QCOMPARE(del.Result().toInt(), -1);
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_DCheqe WHERE H_DCheqeID = %1").arg(b)), QStringLiteral("3"));
        exec(QStringLiteral("UPDATE dbo.D_DCheqe SET UseStatuse = 0, LastStatuse = '0' WHERE SerialForm = 'B-3'"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_DasteCheqe(%1)").arg(b)), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_DCheqe WHERE H_DCheqeID = %1").arg(b)), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_DasteCheqe(%1)").arg(b)), QStringLiteral("-2"));
    }
};

QX_TEST_CLASS(TstBankReconciliationDb)
#include "tst_bank_reconciliation_db.moc"
