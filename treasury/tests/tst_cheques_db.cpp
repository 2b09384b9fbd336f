// The cheque state engine on the server: new cheques' first rows, a set of moves with the
// articles they return, the refusal of a row that is no longer current (named twice,
// missing, or moved by another session meanwhile), the undo of an operation and its
// refusal once a later one moved the cheque on, one current row per cheque; the status
// texts, the same on the server and in the program.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"
#include "core/UTextUtils.h"
#include "platform/db/Currency.h"
#include "treasury/UChequeStatus.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kPayer = QStringLiteral("1002000100001");
const QString kNotes = QStringLiteral("1001000100001");
const QString kPayee = QStringLiteral("3001000100001");

} // namespace

class TstChequesDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }
    int links = 0;
    QString link() { return text(QStringLiteral("SELECT dbo._NewLink('CSC', %1)").arg(++links)); }
    // Two received cheques of the payer held on the notes account, under link `l`: their ids.
    QStringList received(const QString& l)
    {
        return text(QStringLiteral(
                        "SELECT array_to_string(dbo._NewCheques(ARRAY["
                        "  ROW('0', 0, 1, '178010', '2024-05-01', 1000000, 'يک', '%1', '%2', '11', '4455', 'ملت', NULL, NULL, NULL, "
                        "      '1234567890123456', NULL)::dbo.NewCheque, "
                        "  ROW('0', 0, 2, '178011', '2024-06-01', 2000000, NULL, '%1', '%2', '12', '4455', 'ملت', NULL, NULL, NULL, "
                        "      NULL, NULL)::dbo.NewCheque], NULL, %3, 7), ',')")
                        .arg(kPayer, kNotes, l))
            .split(u',');
    }
    // The move of row `id` to state `status`, to `holder` from `from`, posting Dr holder / Cr
    // from; refused with -7: "status/new ids/articles".
    QString moveSql(const QString& id, int status, const QString& holder, const QString& from, const QString& l)
    {
        return QStringLiteral("SELECT Status || '/' || array_to_string(NewIds, ',') || '/' || "
                              "coalesce((SELECT string_agg(x.Acc_Code || ':' || x.Side || ':' || x.Amount::numeric(19,0) || ':' || x.Role, ' ') "
                              "          FROM unnest(Lines) x), '') "
                              "FROM dbo._MoveCheques(ARRAY[ROW(%1, %2, '%3', '%4', '%3', '%4', 'party', NULL, 'واگذاري')::dbo.ChequeMove], "
                              "NULL, %5, 8, -7)")
            .arg(id)
            .arg(status)
            .arg(holder, from, l);
    }
    QString row(const QString& id)
    {
        return text(QStringLiteral("SELECT Ch_Status || '/' || Ch_IsLastStatus || '/' || PS_AutoId || '/' || FS_AutoId || '/' || "
                                   "Ch_DtAcc || '/' || Ch_SeAcc || '/' || coalesce(CSC_S_A_Num, 0) FROM dbo.Cheqe WHERE Ch_AutoId = %1")
                        .arg(id));
    }
    QString count() { return text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe")); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("chequesdb"));
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'آرش'), ('%2', 'اسناد'), ('%3', 'بهرام') "
                            "ON CONFLICT DO NOTHING")
                 .arg(kPayer, kNotes, kPayee));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { exec(QStringLiteral("DELETE FROM dbo.Cheqe")); }

    // The number a series proposes after a cheque's.
    void nextChequeNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("next");
        QTest::newRow("prefixed") << "A-0099" << "A-0100";
        QTest::newRow("one digit") << "7" << "8";
        QTest::newRow("two digits") << "99" << "100";
        QTest::newRow("letters") << "AB" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("leaf") << "178010" << "178011";
        QTest::newRow("a thousand") << "999" << "1000";
        QTest::newRow("suffix") << "18593/178010/18" << "";
        QTest::newRow("not a number at the end") << "12A" << "";
    }
    void nextChequeNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, next);
        QCOMPARE(NextChequeNumber(number), next);
    }

    // The texts of the ten states agree between the server and the program.
    void statusTexts()
    {
        const QString server = text(QStringLiteral("SELECT string_agg(Ch_Status || ':' || Ch_Type || ':' || Status_Name, ' ' ORDER BY Ch_Status) "
                                                   "FROM dbo.ChequeStatuses()"));
        QStringList mine;
        for (int s = 0; s <= 9; ++s)
            mine << QStringLiteral("%1:%2:%3").arg(s).arg(IsReceivedChequeStatus(s) ? 0 : 1).arg(ChequeStatusText(s));
        QCOMPARE(server, mine.join(u' '));
        QCOMPARE(text(QStringLiteral("SELECT dbo.ChequeStatusText(6)")), ChequeStatusText(int(TChequeStatus::Assigned)));
        QCOMPARE(ChequeStatusText(10), QString());
    }

    // The amount in words on the server, word for word the printed documents' function, over
    // the numbers' shapes (teens, round hundreds and groups, empty groups between, fifteen
    // digits); nothing for a negative amount or a fraction.
    void amountInWords()
    {
        for (const char* a : {"0", "1", "9", "10", "11", "19", "20", "21", "99", "100", "101", "110", "115", "200", "999", "1000",
                              "1001", "1010", "12000", "100000", "1000000", "1000001", "2000300", "15000000", "123456789",
                              "1000000000", "9000000000001", "999999999999999"}) {
            const QString amount = QString::fromLatin1(a);
            QCOMPARE(text(QStringLiteral("SELECT dbo.SayFarsi(%1)").arg(amount)),
                     AmountToPersianWords(amount));
        }
        QCOMPARE(text(QStringLiteral("SELECT dbo.SayFarsi(-5) || '/' || dbo.SayFarsi(2.5) || '/' || dbo.SayFarsi(1e15)")),
                 QStringLiteral("//"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.SayFarsi(1250000.0000)")), CurrToPersianWords(Currency(1250000)));
    }

    // New cheques, then moves: the old row stops being current, the new row names it and the
    // chain's first row, holds the move's accounts and voucher; the articles come back for
    // the caller's posting. A second move keeps the first row as the chain's.
    void moves()
    {
        const QString l1 = link(), l2 = link(), l3 = link();
        const QStringList ids = received(l1);
        QCOMPARE(ids.size(), 2);
        QCOMPARE(row(ids[0]), QStringLiteral("0/true/0/0/%1/%2/7").arg(kNotes, kPayer));
        QCOMPARE(text(QStringLiteral("SELECT Ch_ShDate || '/' || Ch_Sayad || '/' || Ch_No FROM dbo.Cheqe WHERE Ch_AutoId = %1").arg(ids[0])),
                 QStringLiteral("1403/02/12/1234567890123456/178010"));
        const QString moved = text(moveSql(ids[0], 6, kPayee, kNotes, l2));
        const QStringList parts = moved.split(u'/');
        QCOMPARE(parts.value(0), QStringLiteral("1"));
        const QString assigned = parts.value(1);
        QCOMPARE(parts.value(2), QStringLiteral("%1:0:1000000:party %2:1:1000000:cheque").arg(kPayee, kNotes));
        QCOMPARE(row(ids[0]), QStringLiteral("0/false/0/0/%1/%2/7").arg(kNotes, kPayer));
        QCOMPARE(row(assigned), QStringLiteral("6/true/%1/%1/%2/%3/8").arg(ids[0], kPayee, kNotes));
        QCOMPARE(text(QStringLiteral("SELECT Ch_No || '/' || Ch_Price::numeric(19,0) || '/' || IdLinkNumber FROM dbo.Cheqe WHERE Ch_AutoId = %1")
                          .arg(assigned)),
                 QStringLiteral("178010/1000000/%1").arg(l2));
        const QString back = text(moveSql(assigned, 0, kNotes, kPayee, l3)).split(u'/').value(1);
        QCOMPARE(row(back), QStringLiteral("0/true/%1/%2/%3/%4/8").arg(assigned, ids[0], kNotes, kPayee));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_IsLastStatus")), QStringLiteral("2"));
    }

    // A row that is no longer current, a cheque named twice and a missing row refuse the
    // whole set with the caller's code, nothing written.
    void refusals()
    {
        const QString l = link();
        const QStringList ids = received(l);
        QCOMPARE(text(moveSql(ids[0], 6, kPayee, kNotes, l)).left(2), QStringLiteral("1/"));
        const QString before = count();
        QCOMPARE(text(moveSql(ids[0], 4, kPayer, kNotes, l)), QStringLiteral("-7//"));
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo._MoveCheques(ARRAY[ROW(%1, 6, '%2', '%3', '%2', '%3', NULL, NULL, NULL)::dbo.ChequeMove, "
                                     "ROW(%1, 6, '%2', '%3', '%2', '%3', NULL, NULL, NULL)::dbo.ChequeMove], NULL, %4, 8, -7)")
                          .arg(ids[1], kPayee, kNotes, l)),
                 QStringLiteral("-7"));
        QCOMPARE(text(moveSql(QStringLiteral("999999"), 6, kPayee, kNotes, l)), QStringLiteral("-7//"));
        QCOMPARE(count(), before);
        QCOMPARE(row(ids[1]).left(7), QStringLiteral("0/true/"));
        // One current row per cheque, whatever writes the table.
        QCOMPARE(SqlStateOf(co(), QStringLiteral("INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, PS_AutoId, FS_AutoId) VALUES ('0', 0, %1, %1)")
                                      .arg(ids[1])),
                 QStringLiteral("23505"));
    }

    // Two sessions moving the same cheque at once: the second waits for the first and is
    // refused once the first committed.
    void sameChequeAtOnce()
    {
        const QString l = link();
        const QString id = received(l).value(0);
        std::unique_ptr<db::Connection> first = w->yearConnection();
        first->StartTransaction();
        QCOMPARE(first->ExecScalar(moveSql(id, 6, kPayee, kNotes, l)).toString().left(2), QStringLiteral("1/"));
        SecondSession second(*w, moveSql(id, 4, kPayer, kNotes, l));
        QVERIFY(second.WaitsForLock(co()));
        first->Commit();
        second.Finish();
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toString(), QStringLiteral("-7//"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_IsLastStatus AND Ch_Status = 6")), QStringLiteral("1"));
    }

    // The undo of an operation: its rows removed, the previous rows current again; refused
    // while a later operation moved the cheque on; the new cheques' operation removes them.
    void undo()
    {
        const QString l1 = link(), l2 = link(), l3 = link();
        const QStringList ids = received(l1);
        const QString assigned = text(moveSql(ids[0], 6, kPayee, kNotes, l2)).split(u'/').value(1);
        text(moveSql(assigned, 0, kNotes, kPayee, l3));
        const QString undo = QStringLiteral("SELECT Status || '/' || Removed FROM dbo._UndoChequeMoves(%1, -5)");
        QCOMPARE(text(undo.arg(l2)), QStringLiteral("-5/0"));
        QCOMPARE(text(undo.arg(l1)), QStringLiteral("-5/0"));
        QCOMPARE(text(undo.arg(l3)), QStringLiteral("1/1"));
        QCOMPARE(row(assigned).left(7), QStringLiteral("6/true/"));
        QCOMPARE(text(undo.arg(l2)), QStringLiteral("1/1"));
        QCOMPARE(row(ids[0]).left(7), QStringLiteral("0/true/"));
        QCOMPARE(text(undo.arg(l1)), QStringLiteral("1/2"));
        QCOMPARE(count(), QStringLiteral("0"));
        QCOMPARE(text(undo.arg(l1)), QStringLiteral("1/0"));
    }

    // A new cheque book: its leaves in their order, free; a leaf another book of the bank
    // holds counted and not stored again; the bank's book number twice, a leaf too long,
    // no bank and no leaf refused; the right of a new cheque book checked.
    void newChequeBook()
    {
        exec(QStringLiteral("INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('951', 'ملت') ON CONFLICT DO NOTHING"));
        const QString sql = QStringLiteral("SELECT return_value || '/' || RepetedSerial FROM dbo.New_DasteCheqe('%1', '%2', 0, '%3')");
        QCOMPARE(text(sql.arg(QStringLiteral("951"), QStringLiteral("B1"), QStringLiteral("&18593/178010/18&18593/178011/18&&18593/178012/18"))),
                 QStringLiteral("1/0"));
        QCOMPARE(text(QStringLiteral("SELECT h.PageNum || ':' || string_agg(d.SerialForm || '-' || d.UseStatuse, ',' ORDER BY d.RowID) "
                                     "FROM dbo.H_DCheqe h JOIN dbo.D_DCheqe d ON d.H_DCheqeID = h.Row_ID "
                                     "WHERE h.Bank_ID = '951' AND h.DCheqeSerial_ID = 'B1' GROUP BY h.PageNum")),
                 QStringLiteral("3:18593/178010/18-0,18593/178011/18-0,18593/178012/18-0"));
        QCOMPARE(text(sql.arg(QStringLiteral("951"), QStringLiteral("B2"), QStringLiteral("&18593/178012/18&18593/178013/18"))),
                 QStringLiteral("1/1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_DCheqe WHERE Bank_ID = '951'")), QStringLiteral("4"));
        QCOMPARE(text(sql.arg(QStringLiteral("951"), QStringLiteral("B1"), QStringLiteral("&1"))), QStringLiteral("-2/0"));
        QCOMPARE(text(sql.arg(QStringLiteral("951"), QStringLiteral("B3"), QStringLiteral("&123456789012345678901"))),
                 QStringLiteral("-1/0"));
        QCOMPARE(text(sql.arg(QStringLiteral("999"), QStringLiteral("B3"), QStringLiteral("&1"))), QStringLiteral("-1/0"));
        QCOMPARE(text(sql.arg(QStringLiteral("951"), QStringLiteral("B3"), QStringLiteral("&&"))), QStringLiteral("-1/0"));
        {
            auto clerk = w->UserSession(QStringLiteral("5321"), {QStringLiteral("201102")});
            QCOMPARE(SqlStateOf(*clerk, sql.arg(QStringLiteral("951"), QStringLiteral("B4"), QStringLiteral("&1"))),
                     QStringLiteral("42501"));
            auto keeper = w->UserSession(QStringLiteral("5322"), {QStringLiteral("20110501")});
            QCOMPARE(keeper->ExecScalar(sql.arg(QStringLiteral("951"), QStringLiteral("B4"), QStringLiteral("&1"))).toString(),
                     QStringLiteral("1/0"));
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_DCheqe WHERE Bank_ID = '951'")), QStringLiteral("3"));
    }

    // Cheque print layouts: the paper of 210 by 100 mm accepted with its elements and
    // picture, 211 and 101 refused, a top of 101 refused; a name used twice -3; the removal
    // takes the elements with it; both under the bank change right.
    void layouts()
    {
        exec(QStringLiteral("INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('951', 'ملت') ON CONFLICT DO NOTHING"));
        // name, length, width, picture, the date's top (the others fixed).
        const auto call = [](const QString& name, int length, int width, const QString& pic, int dateTop) {
            return QStringLiteral("SELECT dbo.New_SetCheqe('%1', %2, %3, '951', %4, %5, 40, 150, 'Tahoma', 12, "
                                  "30, 45, 160, 'Tahoma', 14, 50, 20, 180, 'B Nazanin', 11, 0, 0, 0, '', 10, "
                                  "20, 25, 120, 'Tahoma', 12)")
                .arg(name)
                .arg(length)
                .arg(width)
                .arg(pic)
                .arg(dateTop);
        };
        QCOMPARE(text(call(QStringLiteral(" ملت ۱ "), 210, 100, QStringLiteral("'\\x424d01'::bytea"), 10)), QStringLiteral("100"));
        QCOMPARE(text(QStringLiteral("SELECT h.C_Length || '/' || h.C_Width || '/' || encode(h.C_Pic, 'hex') || '/' || "
                                     "d.T_date || ',' || d.W_date || ',' || d.L_date || ',' || d.FN_date || ',' || d.FS_date || '/' || "
                                     "d.T_dprice || ',' || d.L_dprice || ',' || d.W_dprice || '/' || d.T_invajh || ',' || d.L_invajh || ',' || "
                                     "d.W_invajh || '/' || d.FS_ddate "
                                     "FROM dbo.H_CheqeChap h JOIN dbo.D_CheqeChap d ON d.cid = h.CId WHERE h.C_Name = 'ملت ۱'")),
                 QStringLiteral("210/100/424d01/10,40,150,Tahoma,12/50,20,180/20,25,120/10"));
        QCOMPARE(text(call(QStringLiteral("ملت ۱"), 200, 90, QStringLiteral("NULL"), 10)), QStringLiteral("-3"));
        QCOMPARE(text(call(QStringLiteral("ملت ۲"), 211, 100, QStringLiteral("NULL"), 10)), QStringLiteral("-1"));
        QCOMPARE(text(call(QStringLiteral("ملت ۲"), 210, 101, QStringLiteral("NULL"), 10)), QStringLiteral("-1"));
        QCOMPARE(text(call(QStringLiteral("ملت ۲"), 210, 100, QStringLiteral("NULL"), 101)), QStringLiteral("-1"));
        QCOMPARE(text(call(QStringLiteral("  "), 210, 100, QStringLiteral("NULL"), 10)), QStringLiteral("-1"));
        QCOMPARE(text(call(QStringLiteral("ملت ۲"), 180, 80, QStringLiteral("NULL"), 100)), QStringLiteral("100"));
        const QString second = text(QStringLiteral("SELECT CId FROM dbo.H_CheqeChap WHERE C_Name = 'ملت ۲'"));
        {
            auto clerk = w->UserSession(QStringLiteral("5323"), {QStringLiteral("20110501")});
            QCOMPARE(SqlStateOf(*clerk, call(QStringLiteral("ملت ۳"), 210, 100, QStringLiteral("NULL"), 10)), QStringLiteral("42501"));
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Del_SetCheqe(%1)").arg(second)), QStringLiteral("42501"));
            auto keeper = w->UserSession(QStringLiteral("5324"), {QStringLiteral("201102")});
            QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.Del_SetCheqe(%1)").arg(second)).toString(), QStringLiteral("1"));
        }
        QCOMPARE(text(QStringLiteral("SELECT dbo.Del_SetCheqe(%1)").arg(second)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_CheqeChap WHERE cid = %1").arg(second)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(C_Name, ',') FROM dbo.H_CheqeChap WHERE B_Code = '951'")), QStringLiteral("ملت ۱"));
    }
};

QX_TEST_CLASS(TstChequesDb)
#include "tst_cheques_db.moc"
