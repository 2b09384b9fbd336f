// Issued receipts and payments corrected and cancelled on the server, as a clerk's own
// login calls the procedures: the copy for correction, the correction under the same link
// and voucher (amounts changed, a cheque removed and another added, the counter-party
// changed, the settlement row still resolving), its refusals (a cheque moved on, a copy
// made before another correction, an overdrawn cash box with the old payment counted back,
// an emptied copy, a final voucher), the cancellation (articles, link, cheque moves,
// leaves, settlement rows and the sale's receipt number gone) and its refusals, the later
// use test, the description and date writes and the rights each asks for. The voucher,
// link, document and cheque checks stay empty.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kParty = QStringLiteral("1002000100001");   // a party under Acc_Bedeh
const QString kOther = QStringLiteral("1002000100002");   // another party
const QString kNotes = QStringLiteral("1002000200001");   // received notes
const QString kPaidNotes = QStringLiteral("3001000200001"); // paid notes

} // namespace

class TstVajhEditDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;    // every right of receipts and payments
    std::unique_ptr<db::Connection> viewer;   // issue only: no correction, cancellation or date
    std::unique_ptr<db::Connection> stranger; // no right of the treasury
    QString box, bank;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // The checks, the sale the receipts settle left out (a bare row without its own
    // articles).
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckChequeHolders"},
                                      QStringLiteral("to_jsonb(c)->>'code' IS DISTINCT FROM 'FO 9'")),
                 QString());
    }
    // Everything a correction or a cancellation may change, in one text: a refusal leaves
    // it as it was.
    QString state()
    {
        return text(QStringLiteral(
            "SELECT (SELECT string_agg(Nu_Vajh || ':' || Tot_Vajh::numeric(19,0) || ':' || Acc_TarafHesab || ':' || Vajh_Stamp, ' ' "
            "        ORDER BY Nu_Vajh) FROM dbo.H_Vajh) || '|' || "
            "(SELECT string_agg(V_kind || ':' || V_Price::numeric(19,0), ' ' ORDER BY V_SysNo) FROM dbo.D_Vajh) || '|' || "
            "(SELECT count(*) || ':' || coalesce(sum(BEDEH), 0)::numeric(19,0) FROM dbo.Sanad) || '|' || "
            "(SELECT count(*) FROM dbo.LinkNumber) || '|' || "
            "(SELECT string_agg(Ch_AutoId || ':' || Ch_Status || ':' || Ch_IsLastStatus, ' ' ORDER BY Ch_AutoId) FROM dbo.Cheqe) || '|' || "
            "(SELECT count(*) FROM dbo.D_Fo_Liqui) || '|' || "
            "(SELECT string_agg(SerialForm || ':' || UseStatuse, ' ' ORDER BY SerialForm) FROM dbo.D_DCheqe)"));
    }
    int document(int dir)
    {
        return Call(*clerk, dir == 0 ? QStringLiteral("New_TmpH_Daryaft_Vajh;1") : QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {})
            .toInt();
    }
    int cashLine(int doc, int dir, const QString& cash, double price, const QString& party = kParty)
    {
        return Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                    {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price},
                     {"V_Date", QDateTime(QDate(2024, 5, 1), QTime(0, 0))}, {"Se_Acc", dir == 0 ? party : cash},
                     {"Dt_Acc", dir == 0 ? cash : party}})
            .toInt();
    }
    int chequeLine(int doc, int dir, const QString& no, double price, const QString& party = kParty)
    {
        return Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                    {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price},
                     {"V_Date", QDateTime(QDate(2024, 6, 1), QTime(0, 0))}, {"Se_Acc", dir == 0 ? party : kPaidNotes},
                     {"Dt_Acc", dir == 0 ? kNotes : party}, {"Ch_Jary", dir == 0 ? QVariant(QStringLiteral("4455")) : QVariant()},
                     {"Ch_P_AccBank", dir == 1 ? QVariant(bank) : QVariant()}})
            .toInt();
    }
    // A give-back (kind 2) or assignment (3) of the cheque row `id`.
    int existingLine(int doc, const QString& kind, const QString& id)
    {
        return Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                    {{"V_Id", doc}, {"V_kind", kind}, {"V_No", QStringLiteral("x")},
                     {"V_Price", text(QStringLiteral("SELECT Ch_Price FROM dbo.Cheqe WHERE Ch_AutoId = %1").arg(id)).toDouble()},
                     {"Se_Acc", kNotes}, {"Dt_Acc", kParty}, {"AutoId_SelectedExistsCheqe", id}})
            .toInt();
    }
    QString issue(int dir, int doc, int number)
    {
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = coalesce(Acc_TarafHesab, '%1') WHERE Id_Vajh = %2")
                           .arg(kParty)
                           .arg(doc));
        return text(QStringLiteral("SELECT return_value FROM dbo.%1(TmpId => %2, Nu_Vajh => %3, Sg_Nu_Sanad => 0)")
                        .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee") : QStringLiteral("Sodore_vajh_Pardakhtee"))
                        .arg(doc)
                        .arg(number));
    }
    // The copy for correction, as the editor asks for it: its id or the code.
    int copy(int dir, int number, db::Connection* c = nullptr)
    {
        return Call(c ? *c : *clerk, dir == 0 ? QStringLiteral("Create_View_DVajh;1") : QStringLiteral("Create_View_PVajh;1"),
                    {{dir == 0 ? "Nu_DVajh" : "Nu_PVajh", number}})
            .toInt();
    }
    // The correction as the editor calls it (the voucher passed as NULL): "code/voucher".
    QString correct(int dir, int tmp, int number, db::Connection* c = nullptr)
    {
        db::StoredProc sp(c ? c : clerk.get());
        sp.SetStoredProcName(dir == 0 ? QStringLiteral("Correction_vajh_Daryaftee;1") : QStringLiteral("Correction_vajh_Pardakhtee;1"));
        sp.ParamByName(u"TmpId").SetValue(tmp);
        sp.ParamByName(u"Nu_Vajh").SetValue(number);
        sp.ParamByName(u"Sg_Nu_Sanad").SetValue(QVariant());
        sp.ExecProc();
        return sp.ReturnValue().toString() + u'/' + sp.ParamByName(u"Sg_Nu_Sanad").Value().toString();
    }
    QString cancelCall(int dir, int number)
    {
        return QStringLiteral("SELECT return_value FROM dbo.%1(%2)").arg(dir == 0 ? QStringLiteral("Del_D_Vajh") : QStringLiteral("Del_P_Vajh")).arg(number);
    }
    QString cancel(int dir, int number) { return clerk->ExecScalar(cancelCall(dir, number)).toString(); }
    QString articles(int number)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                   "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'VAJH' AND l.DocId = %1").arg(number));
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    // Cheque `no` moved on to collection (1) by an operation of its own: that operation's link.
    QString moveOn(const QString& no)
    {
        const QString link = text(QStringLiteral("SELECT dbo._NewLink('CSC', (SELECT count(*) + 1 FROM dbo.LinkNumber))"));
        [&] { QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo._MoveCheques(ARRAY[ROW(%1, 1, '%2', '%2', '%2', '%2', NULL, NULL, "
                                           "NULL)::dbo.ChequeMove], NULL, %3, NULL, -7)")
                                .arg(current(no), kNotes, link)),
                           QStringLiteral("1")); }();
        return link;
    }
    void moveBack(const QString& link)
    {
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo._UndoChequeMoves(%1, -7)").arg(link)), QStringLiteral("1"));
        exec(QStringLiteral("DELETE FROM dbo.LinkNumber WHERE LinkId = %1").arg(link));
    }
    // A receipt (number 1) of cash 1,000,000 and two new cheques, 5501 of 300,000 and 5502
    // of 200,000, settling sale 9 in part.
    void receipt()
    {
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 1000000), 1);
        QCOMPARE(chequeLine(doc, 0, QStringLiteral("5501"), 300000), 1);
        QCOMPARE(chequeLine(doc, 0, QStringLiteral("5502"), 200000), 1);
        clerk->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (%1, 9, 800000)").arg(doc));
        QCOMPARE(issue(0, doc, 1), QStringLiteral("1"));
        exec(QStringLiteral("UPDATE dbo.H_FO SET Nu_Money = 1 WHERE NuFO = 9"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("vajhedit"));
        clerk = w->UserSession(QStringLiteral("5201"), {QStringLiteral("120101"), QStringLiteral("120103"), QStringLiteral("120104"),
                                                        QStringLiteral("120106"), QStringLiteral("120201"), QStringLiteral("120203"),
                                                        QStringLiteral("120204"), QStringLiteral("120206")});
        viewer = w->UserSession(QStringLiteral("5202"), {QStringLiteral("120101"), QStringLiteral("120201")});
        stranger = w->UserSession(QStringLiteral("5203"), {QStringLiteral("201001")});
    }
    void cleanupTestCase()
    {
        clerk.reset();
        viewer.reset();
        stranger.reset();
        w.reset();
    }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.D_Fo_Liqui; DELETE FROM dbo.H_FO; DELETE FROM dbo.Cheqe; "
                            "DELETE FROM dbo.H_Vajh; DELETE FROM dbo.D_VB; DELETE FROM dbo.Special_Voucher WHERE S_Type = 'CloseAcc';"));
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.D_DCheqe; DELETE FROM dbo.H_DCheqe; DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; DELETE FROM dbo.Sandogh; "
            "DELETE FROM dbo.Accounting_Code WHERE Acc_Level = 4 AND P_Code IN ('10010001', '10010002', '80020003') "
            "  AND Acc_Code <> '1001000100001'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('1002000100002', 'بهرام'), "
            "  ('1002000200001', 'اسناد دريافتني'), ('3001000200001', 'اسناد پرداختني') ON CONFLICT DO NOTHING; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, AlertOnNegativeBank = NULL, "
            "  Year_BeginDate = NULL, Year_LastDate = NULL; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', "
            "  Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
            "UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = '60020006'; "
            "INSERT INTO dbo.H_FO (NuFO) VALUES (9); INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure) VALUES (9, 2000000);"));
        QCOMPARE(Call(co(), QStringLiteral("New_Sandogh"), {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}})
                     .toInt(),
                 1);
        QCOMPARE(Call(co(), QStringLiteral("New_Bank"),
                      {{"B_CODE", QStringLiteral("1001")}, {"B_NAME", QStringLiteral("ملت")}, {"B_SHOBE", QStringLiteral("مرکزي")},
                       {"B_JARY", QStringLiteral("123")}})
                     .toInt(),
                 1);
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        exec(QStringLiteral("INSERT INTO dbo.H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES ('1001', '1', 2); "
                            "INSERT INTO dbo.D_DCheqe (H_DCheqeID, Bank_ID, SerialForm) "
                            "SELECT Row_ID, '1001', s FROM dbo.H_DCheqe, unnest(ARRAY['178010', '178011']) s;"));
    }

    // The copy carries the header, every line and the issued voucher's keys; a number of
    // the other direction, none, or a voucher without lines are refused.
    void copyOfAVoucher()
    {
        receipt();
        const int tmp = copy(0, 1);
        QVERIFY(tmp > 0);
        QCOMPARE(text(QStringLiteral("SELECT t.Nu_Vajh || '/' || (t.S_A_Num = v.S_A_Num) || '/' || (t.Nu_LinkId = v.IdLinkNumber) || '/' "
                                     "|| t.Acc_TarafHesab || '/' || t.Tot_Vajh::numeric(19,0) || '/' || t.Items_Vajh || '/' || t.Vajh_Stamp "
                                     "FROM dbo.TmpHVajh t JOIN dbo.H_Vajh v ON v.Nu_Vajh = t.Nu_Vajh WHERE t.Id_Vajh = %1").arg(tmp)),
                 QStringLiteral("1/true/true/%1/1500000/3/0").arg(kParty));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_kind || ':' || V_Price::numeric(19,0) || ':' || coalesce(V_No, '-'), ' ' "
                                     "ORDER BY V_SysNo) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(tmp)),
                 QStringLiteral("0:1000000:- 1:300000:5501 1:200000:5502"));
        QCOMPARE(copy(1, 1), -1);
        QCOMPARE(copy(0, 7), -1);
        exec(QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (8, 0)"));
        QCOMPARE(copy(0, 8), -2);
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.Create_View_DVajh(1)")), QStringLiteral("42501"));
    }

    // A correction: the cash amount changed, cheque 5502 removed and 5503 added, the
    // counter-party changed: the same link and voucher, the new articles only, the cheque
    // rows rewritten, the settlement row still on the link with the new amount.
    void correction()
    {
        receipt();
        const QString keys = text(QStringLiteral("SELECT IdLinkNumber || '/' || S_A_Num FROM dbo.H_Vajh WHERE Nu_Vajh = 1"));
        const QString voucher = text(QStringLiteral("SELECT h.M_Num FROM dbo.HeadS h JOIN dbo.H_Vajh v ON v.S_A_Num = h.A_Num"));
        const int tmp = copy(0, 1);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 1200000 WHERE V_Id = %1 AND V_kind = '0'; "
                                      "DELETE FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_No = '5502'; "
                                      "UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%2' WHERE Id_Vajh = %1")
                           .arg(tmp)
                           .arg(kOther));
        QCOMPARE(chequeLine(tmp, 0, QStringLiteral("5503"), 400000, kOther), 1);
        QCOMPARE(correct(0, tmp, 1), QStringLiteral("1/") + voucher);
        QCOMPARE(text(QStringLiteral("SELECT IdLinkNumber || '/' || S_A_Num FROM dbo.H_Vajh WHERE Nu_Vajh = 1")), keys);
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) || '/' || Sum_Naghd::numeric(19,0) || '/' || Sum_Cheqe::numeric(19,0) "
                                     "|| '/' || Items_Vajh || '/' || Acc_TarafHesab || '/' || Vajh_Stamp FROM dbo.H_Vajh WHERE Nu_Vajh = 1")),
                 QStringLiteral("1900000/1200000/700000/3/%1/1").arg(kOther));
        QCOMPARE(articles(1), QStringLiteral("%1:1200000:0 %2:0:1200000 %3:300000:0 %2:0:300000 %3:400000:0 %2:0:400000")
                                  .arg(box, kOther, kNotes));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No || ':' || Ch_SeAcc || ':' || (IdLinkNumber = %1), ' ' ORDER BY Ch_No) "
                                     "FROM dbo.Cheqe").arg(keys.section(u'/', 0, 0))),
                 QStringLiteral("5501:%1:true 5503:%1:true").arg(kOther));
        QCOMPARE(text(QStringLiteral("SELECT d.Nu_Fo || '/' || d.PureVajh::numeric(19,0) || '/' || d.HowMoney::numeric(19,0) || '/' || "
                                     "(d.LinkId = v.IdLinkNumber) || '/' || f.Fo_Vajh::numeric(19,0) "
                                     "FROM dbo.D_Fo_Liqui d JOIN dbo.H_Vajh v ON v.Nu_Vajh = d.Nu_Vajh JOIN dbo.H_Fo_Liqui f ON f.Nu_Fo = d.Nu_Fo")),
                 QStringLiteral("9/1900000/800000/true/800000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
        checksHold();
    }

    // A payment's correction: a leaf its cheque used is freed and used again, an overdraw
    // is found with the old payment's own amounts counted back, before the call and by the
    // server; the give-back of a received cheque comes back to the same row.
    void paymentCorrection()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        {
            const int doc = document(0);
            QCOMPARE(cashLine(doc, 0, box, 1000000), 1);
            QCOMPARE(chequeLine(doc, 0, QStringLiteral("5501"), 300000), 1);
            QCOMPARE(issue(0, doc, 1), QStringLiteral("1"));
        }
        const QString received = current(QStringLiteral("5501"));
        const int doc = document(1);
        QCOMPARE(cashLine(doc, 1, box, 600000), 1);
        QCOMPARE(chequeLine(doc, 1, QStringLiteral("178010"), 100000), 1);
        QCOMPARE(existingLine(doc, QStringLiteral("2"), received), 1);
        QCOMPARE(issue(1, doc, 2), QStringLiteral("1"));
        const int tmp = copy(1, 2);
        QCOMPARE(text(QStringLiteral("SELECT AutoId_SelectedExistsCheqe FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '2'").arg(tmp)),
                 received);
        const QString less = QStringLiteral("SELECT coalesce(string_agg(B_Acc || ':' || Request::numeric(19,0) || ':' || Mojodi::numeric(19,0), ' '), '') "
                                            "FROM dbo.LessVNaghd_OC_PVajh(%1, 2)").arg(tmp);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 1000000 WHERE V_Id = %1 AND V_kind = '0'").arg(tmp));
        QCOMPARE(text(less), QString());   // 400,000 left, 600,000 counted back
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 1000001 WHERE V_Id = %1 AND V_kind = '0'").arg(tmp));
        QCOMPARE(text(less), box + QStringLiteral(":1000001:1000000"));
        const QString before = state();
        QCOMPARE(correct(1, tmp, 2), QStringLiteral("-10/"));
        QCOMPARE(state(), before);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 1000000 WHERE V_Id = %1 AND V_kind = '0'").arg(tmp));
        QVERIFY(correct(1, tmp, 2).startsWith(QStringLiteral("1/")));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialForm || ':' || UseStatuse, ' ' ORDER BY SerialForm) FROM dbo.D_DCheqe")),
                 QStringLiteral("178010:1 178011:0"));
        QCOMPARE(text(QStringLiteral("SELECT Ch_Status FROM dbo.Cheqe WHERE Ch_No = '5501' AND Ch_IsLastStatus")), QStringLiteral("4"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_No = '5501'")), QStringLiteral("2"));
        checksHold();
    }

    // The correction's refusals, each leaving every row as it was and the copy in place.
    void correctionRefusals()
    {
        receipt();
        const int tmp = copy(0, 1);
        const QString before = state();
        auto refused = [&](const QString& code, int t = 0) {
            QCOMPARE(correct(0, t ? t : tmp, 1), code + u'/');
            QCOMPARE(state(), before);
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(t ? t : tmp)), QStringLiteral("1"));
        };
        // A cheque of the voucher moved on meanwhile.
        const QString link = moveOn(QStringLiteral("5502"));
        const QString moved = state();
        QCOMPARE(correct(0, tmp, 1), QStringLiteral("-15/"));
        QCOMPARE(state(), moved);
        moveBack(link);
        // The voucher final; the copy of another voucher; a party that is not postable; a
        // cash line on an account that is not a cash box's; a discount without its account.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        refused(QStringLiteral("-2"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        QCOMPARE(correct(0, tmp, 2), QStringLiteral("-1/"));
        refused(QStringLiteral("-10"), document(0));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '10020001' WHERE Id_Vajh = %1").arg(tmp));
        refused(QStringLiteral("-6"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2; "
                                      "UPDATE dbo.TmpDVajh SET Dt_Acc = '%3' WHERE V_Id = %2 AND V_kind = '0'")
                           .arg(kParty)
                           .arg(tmp)
                           .arg(kOther));
        refused(QStringLiteral("-5"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET Dt_Acc = '%1' WHERE V_Id = %2 AND V_kind = '0'").arg(box).arg(tmp));
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = NULL"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Takhfif = 10 WHERE Id_Vajh = %1").arg(tmp));
        refused(QStringLiteral("-4"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Takhfif = 0 WHERE Id_Vajh = %1").arg(tmp));
        // An assignment of a cheque no longer current is not a receipt's line; a give-back of
        // a received cheque in a receipt is of the wrong type: -7.
        QCOMPARE(existingLine(tmp, QStringLiteral("2"), current(QStringLiteral("5501"))), 1);
        refused(QStringLiteral("-7"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id = %1 AND V_kind = '2'").arg(tmp));
        // Two copies: the first saved, the second refused.
        const int second = copy(0, 1);
        QVERIFY(correct(0, second, 1).startsWith(QStringLiteral("1/")));
        QCOMPARE(correct(0, tmp, 1), QStringLiteral("-10/"));
        // An emptied copy points to the cancellation.
        const int emptied = copy(0, 1);
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id = %1").arg(emptied));
        QCOMPARE(correct(0, emptied, 1), QStringLiteral("-3/"));
        // Without the right, also called directly.
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT return_value FROM dbo.Correction_vajh_Daryaftee(%1, 1, NULL)").arg(emptied)),
                 QStringLiteral("42501"));
        // A copy dropped unsaved leaves the voucher as it was.
        const QString kept = state();
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(emptied));
        QCOMPARE(state().section(u'|', 0, 5), kept.section(u'|', 0, 5));
        checksHold();
    }

    // The cancellation of a receipt of cash, a new cheque and the give-back of a paid
    // cheque, then of the payment that paid it: no article of their links left, the links
    // gone, the give-back undone (the paid cheque current again), the new cheques' rows and
    // the leaf freed, the settlement row gone with the invoice's amount lowered and its
    // receipt number cleared.
    void cancellation()
    {
        const int pay = document(1);
        QCOMPARE(chequeLine(pay, 1, QStringLiteral("178010"), 700000), 1);
        QCOMPARE(issue(1, pay, 1), QStringLiteral("1"));
        const QString paid = current(QStringLiteral("178010"));
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 1000000), 1);
        QCOMPARE(chequeLine(doc, 0, QStringLiteral("5501"), 300000), 1);
        QCOMPARE(existingLine(doc, QStringLiteral("2"), paid), 1);
        clerk->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (%1, 9, 800000)").arg(doc));
        QCOMPARE(issue(0, doc, 2), QStringLiteral("1"));
        exec(QStringLiteral("UPDATE dbo.H_FO SET Nu_Money = 2 WHERE NuFO = 9"));
        QCOMPARE(text(QStringLiteral("SELECT Fo_Vajh::numeric(19,0) FROM dbo.H_Fo_Liqui WHERE Nu_Fo = 9")), QStringLiteral("800000"));
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.H_Vajh WHERE Nu_Vajh = 2"));

        QCOMPARE(cancel(0, 2), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE Act_Code = %1").arg(link)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE LinkId = %1").arg(link)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = 2")), QStringLiteral("0"));
        QCOMPARE(current(QStringLiteral("178010")), paid);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_No = '5501' OR IdLinkNumber = %1").arg(link)),
                 QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.D_Fo_Liqui) || '/' || f.Fo_Vajh::numeric(19,0) || '/' || "
                                     "coalesce(h.Nu_Money::text, 'null') FROM dbo.H_Fo_Liqui f JOIN dbo.H_FO h ON h.NuFO = f.Nu_Fo")),
                 QStringLiteral("0/0/null"));
        checksHold();
        QCOMPARE(cancel(1, 1), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialForm || ':' || UseStatuse, ' ' ORDER BY SerialForm) || '/' || "
                                     "(SELECT count(*) FROM dbo.Cheqe) || '/' || (SELECT count(*) FROM dbo.Sanad) FROM dbo.D_DCheqe")),
                 QStringLiteral("178010:0 178011:0/0/0"));
        // The number may be issued again.
        const int again = document(0);
        QCOMPARE(cashLine(again, 0, box, 5), 1);
        QCOMPARE(issue(0, again, 2), QStringLiteral("1"));
        checksHold();
    }

    // The cancellation's refusals, each leaving every row as it was: no such voucher, the
    // other direction, a final voucher, a cheque moved on, a reconciled bank line, a line
    // ticked in a statement, a copy held by a live session, no right.
    void cancellationRefusals()
    {
        receipt();
        {
            const int doc = document(0);
            QCOMPARE(cashLine(doc, 0, bank, 5000), 1);
            QCOMPARE(issue(0, doc, 2), QStringLiteral("1"));
        }
        const QString before = state();
        auto refused = [&](int dir, int number, const QString& code) {
            QCOMPARE(cancel(dir, number), code);
            QCOMPARE(state(), before);
        };
        refused(0, 5, QStringLiteral("-1"));
        refused(1, 1, QStringLiteral("-1"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        refused(0, 1, QStringLiteral("-2"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        const QString link = moveOn(QStringLiteral("5501"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.CanEditResideVajh(1, 0)")), QStringLiteral("-3"));
        QCOMPARE(cancel(0, 1), QStringLiteral("-3"));
        moveBack(link);
        QCOMPARE(text(QStringLiteral("SELECT dbo.CanEditResideVajh(1, 0) || '/' || dbo.CanEditResideVajh(2, 0) || '/' || "
                                     "dbo.CanEditResideVajh(3, 0)")),
                 QStringLiteral("1/1/-1"));
        exec(QStringLiteral("INSERT INTO dbo.D_VB (Acc_Bank, Nu_A_Sanad, Sanad_RowID, Verified) "
                            "SELECT s.Acc_Code, s.Num, s.ID, true FROM dbo.Sanad s JOIN dbo.H_Vajh v ON v.IdLinkNumber = s.Act_Code "
                            "WHERE v.Nu_Vajh = 2 AND s.Acc_Code = '%1' "
                            "ON CONFLICT (Sanad_RowID) DO UPDATE SET Verified = true").arg(bank));
        const QString reconciled = state();
        QCOMPARE(cancel(0, 2), QStringLiteral("-3"));
        QCOMPARE(state(), reconciled);
        exec(QStringLiteral("UPDATE dbo.D_VB SET Verified = false"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.CanEditResideVajh(2, 0)")), QStringLiteral("1"));
        exec(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = true WHERE Acc_Code = '%1'").arg(bank));
        QCOMPARE(cancel(0, 2), QStringLiteral("-3"));
        exec(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = false; DELETE FROM dbo.D_VB"));
        // A copy held by the clerk's live session refuses; one nobody holds goes with it.
        const int tmp = copy(0, 1);
        QVERIFY(tmp > 0);
        const QString copied = state();
        QCOMPARE(cancel(0, 1), QStringLiteral("-4"));
        QCOMPARE(state(), copied);
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Vajh_Session = NULL WHERE Id_Vajh = %1").arg(tmp));
        QCOMPARE(SqlStateOf(*viewer, cancelCall(0, 1)), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, cancelCall(1, 1)), QStringLiteral("42501"));
        QCOMPARE(state(), copied);
        QCOMPARE(cancel(0, 1), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
        checksHold();
    }

    // The description and the date of an issued voucher: the direction's rights, the
    // year's closing voucher, the fiscal year's bounds.
    void descriptionAndDate()
    {
        receipt();
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhNote"), {{"Nu_Vajh", 1}, {"Note", QStringLiteral("شرح 'نو'")}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT Note_Vajh FROM dbo.H_Vajh WHERE Nu_Vajh = 1")), QStringLiteral("شرح 'نو'"));
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhNote"), {{"Nu_Vajh", 4}, {"Note", QStringLiteral("x")}}).toInt(), -1);
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.Edit_VajhNote(1, 'x')")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.Edit_VajhDate(1, '2024-05-03')")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.H_Vajh SET Note_Vajh = 'x'")), QStringLiteral("42501"));
        exec(QStringLiteral("UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20'"));
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhDate"), {{"Nu_Vajh", 1}, {"Tarikh", QDateTime(QDate(2024, 7, 1), QTime(0, 0))}})
                     .toInt(),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT dbo.pdate(Tarikh_Vajh) FROM dbo.H_Vajh WHERE Nu_Vajh = 1")), QStringLiteral("1403/04/11"));
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhDate"), {{"Nu_Vajh", 1}, {"Tarikh", QDateTime(QDate(2024, 3, 19), QTime(0, 0))}})
                     .toInt(),
                 -3);
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhDate"), {{"Nu_Vajh", 1}, {"Tarikh", QDateTime(QDate(2025, 3, 21), QTime(0, 0))}})
                     .toInt(),
                 -3);
        exec(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) "
                            "SELECT A_Num, M_Num, 'CloseAcc', 'Per' FROM dbo.HeadS ORDER BY A_Num DESC LIMIT 1"));
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhNote"), {{"Nu_Vajh", 1}, {"Note", QStringLiteral("x")}}).toInt(), -2);
        QCOMPARE(Call(*clerk, QStringLiteral("Edit_VajhDate"), {{"Nu_Vajh", 1}, {"Tarikh", QDateTime(QDate(2024, 7, 2), QTime(0, 0))}})
                     .toInt(),
                 -2);
        QCOMPARE(text(QStringLiteral("SELECT Note_Vajh || '/' || dbo.pdate(Tarikh_Vajh) FROM dbo.H_Vajh WHERE Nu_Vajh = 1")),
                 QStringLiteral("شرح 'نو'/1403/04/11"));
    }
};

QX_TEST_CLASS(TstVajhEditDb)
#include "tst_vajh_edit_db.moc"
