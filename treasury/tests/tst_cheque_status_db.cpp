// Cheque status-change documents on the server, as a clerk's own login stages and issues
// them: the batch's sums kept from its lines, the walks of received cheques (into
// collection and out of it with a charge, bounced, given back, cashed, assigned and taken
// back) with their articles, collection rows, returned cheques and new rows; paid cheques
// passed and taken back, and the banks' balance refusal with its shortage list; the
// refusals, each leaving nothing written; two sessions issuing the same cheque; the
// cancellation and its refusals; the document's lines as the browser reads them; the
// rights each procedure asks for. The voucher, link and cheque checks stay empty.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kParty = QStringLiteral("1002000100001");   // the payer, under Acc_Bedeh
const QString kPayee = QStringLiteral("3001000100001");   // another party, under Acc_Bestan
const QString kNotes = QStringLiteral("1002000200001");   // the notes-receivable leaf
const QString kNotesPayable = QStringLiteral("3001000200001"); // the notes-payable leaf
const QString kBouncedAcc = QStringLiteral("10020003");      // Acc_Cheqe_Bargashty

} // namespace

class TstChequeStatusDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;      // the treasury's rights
    std::unique_ptr<db::Connection> stranger;   // receipts only
    QString box, bank, inflow, charge;          // the cash box's, the bank's, its in-collection and charge accounts
    int vajh = 0;                               // the last receipt or payment number

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckChequeHolders"}),
                 QString());
    }
    QString written()
    {
        return text(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_Csc) || '/' || (SELECT count(*) FROM dbo.D_Csc) || '/' || "
            "(SELECT count(*) FROM dbo.Cheqe) || '/' || (SELECT count(*) FROM dbo.Sanad) || '/' || "
            "(SELECT count(*) FROM dbo.LinkNumber) || '/' || (SELECT count(*) FROM dbo.InFlow) || '/' || "
            "(SELECT count(*) FROM dbo.CheqeReturns) || '/' || (SELECT count(*) FROM dbo.TmpDCsc) || '/' || "
            "(SELECT string_agg(ActionType::text, ',' ORDER BY IF_ID) FROM dbo.InFlow)"));
    }
    // A receipt (dir 0) or payment (1) of the party with one line per cheque: its cheques'
    // current rows.
    QStringList cheques(int dir, const QList<QPair<QString, double>>& list)
    {
        const int doc = Call(*clerk, dir == 0 ? QStringLiteral("New_TmpH_Daryaft_Vajh;1") : QStringLiteral("New_TmpH_Pardakhte_Vajh;1"),
                             {})
                            .toInt();
        for (const auto& c : list)
            [&] { QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                          {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", c.first}, {"V_Price", c.second},
                           {"V_Date", QDateTime(QDate(2024, 6, 1), QTime(0, 0))}, {"Se_Acc", dir == 0 ? kParty : kNotesPayable},
                           {"Dt_Acc", dir == 0 ? kNotes : kParty},
                           {"Ch_Jary", dir == 0 ? QVariant(QStringLiteral("4455")) : QVariant()},
                           {"Ch_Place", dir == 0 ? QVariant(QStringLiteral("ملت")) : QVariant()},
                           {"Ch_P_AccBank", dir == 1 ? QVariant(bank) : QVariant()}})
                         .toInt(),
                     1); }();
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        const QString issued = Call(*clerk, dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee;1") : QStringLiteral("Sodore_vajh_Pardakhtee;1"),
                                    {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}})
                                   .toString();
        [&] { QCOMPARE(issued, QStringLiteral("1")); }();
        QStringList ids;
        for (const auto& c : list)
            ids << current(c.first);
        return ids;
    }
    QString received(const QString& no, double price = 1000000) { return cheques(0, {{no, price}}).value(0); }
    // Money into an account by a cash receipt.
    void fill(const QString& acc, double price)
    {
        const int doc = Call(*clerk, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price}, {"Se_Acc", kParty}, {"Dt_Acc", acc}})
                     .toInt(),
                 1);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        QCOMPARE(Call(*clerk, QStringLiteral("Sodore_vajh_Daryaftee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}})
                     .toInt(),
                 1);
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    // The cheque's current row: "state/holder/source/its voucher is its document's".
    QString state(const QString& no)
    {
        return text(QStringLiteral("SELECT c.Ch_Status || '/' || c.Ch_DtAcc || '/' || c.Ch_SeAcc || '/' || "
                                   "CASE WHEN c.CSC_S_A_Num IS NULL THEN 'none' ELSE coalesce((c.CSC_S_A_Num = h.S_A_NUM)::text, 'false') END "
                                   "FROM dbo.Cheqe c LEFT JOIN dbo.H_Csc h ON h.IdLinkNumber = c.IdLinkNumber "
                                   "WHERE c.Ch_No = '%1' AND c.Ch_IsLastStatus").arg(no));
    }
    int batch(db::Connection* c = nullptr, int type = 1)
    {
        return Call(c ? *c : *clerk, QStringLiteral("NewHeadTemp;1"), {{"KindofTmp", 4}, {"TypeTemp", type}}).toInt();
    }
    int stage(int tmp, const QString& id, int status, const QString& target, const QString& note = {}, double cost = 0,
              db::Connection* c = nullptr)
    {
        return Call(c ? *c : *clerk, QStringLiteral("N_TmpCsc_Record;1"),
                    {{"CscID", tmp}, {"ch_AutoId", id}, {"New_Status", status}, {"Ch_DtAccCode", target},
                     {"ch_CSC_Note", note.isEmpty() ? QVariant() : QVariant(note)},
                     {"CscCostPrice", cost > 0 ? QVariant(cost) : QVariant()},
                     {"CscCostDesc", cost > 0 ? QVariant(QStringLiteral("کارمزد وصول")) : QVariant()}})
            .toInt();
    }
    int action(int tmp, const QString& id, const QString& type, double expense = 0)
    {
        return Call(*clerk, QStringLiteral("N_TmpInFlow_Record;1"),
                    {{"CscID", tmp}, {"ch_AutoId", id}, {"ActionType", type}, {"ActionExpense", expense},
                     {"ActionDate", QDateTime(QDate(2024, 7, 1), QTime(0, 0))}})
            .toInt();
    }
    // The issue as the screens call it: "return_value/Nu_Csc"; side 'D' (with the list
    // kind), 'P' or 'I'.
    QString issue(char side, int tmp, int kind = 0, int number = 0, db::Connection* c = nullptr)
    {
        db::StoredProc sp(c ? c : clerk.get());
        sp.SetStoredProcName(side == 'D' ? QStringLiteral("Sodore_Csc_Daryaftee;1")
                             : side == 'P' ? QStringLiteral("Sodore_Csc_Pardakhty;1")
                                           : QStringLiteral("Sodore_Csc_InFlow;1"));
        sp.ParamByName(u"TmpCscID").SetValue(tmp);
        sp.ParamByName(u"Nu_Csc").SetValue(number);
        sp.ParamByName(u"Sg_Nu_Sanad").SetValue(0);
        if (side == 'D')
            sp.ParamByName(u"CscD_Kind").SetValue(kind);
        sp.ExecProc();
        return sp.ReturnValue().toString() + u'/' + sp.ParamByName(u"Nu_Csc").Value().toString();
    }
    QString issueCall(char side, int tmp, int kind = 0)
    {
        return side == 'D' ? QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_Daryaftee(%1, 0, 0, %2)").arg(tmp).arg(kind)
               : side == 'P' ? QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_Pardakhty(%1, 0, 0)").arg(tmp)
                             : QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_InFlow(%1, 0, 0)").arg(tmp);
    }
    // Issues one move of one cheque and checks it: "number".
    QString move(char side, const QString& id, int status, const QString& target, int kind = 0)
    {
        const int tmp = batch();
        [&] { QCOMPARE(stage(tmp, id, status, target), 1); }();
        const QString r = issue(side, tmp, kind);
        [&] { QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1")); }();
        return r.section(u'/', 1);
    }
    // The articles of document number `nu`: "account:debit:credit" in line order.
    QString articles(const QString& nu)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || "
                                   "s.BESTAN::numeric(19,0), ' ' ORDER BY s.ID), '') "
                                   "FROM dbo.H_Csc h JOIN dbo.Sanad s ON s.Act_Code = h.IdLinkNumber WHERE h.Nu_Csc = %1").arg(nu));
    }
    QString doc(const QString& nu)
    {
        return text(QStringLiteral("SELECT CscKind || '/' || Csc_Items || '/' || SumPrice::numeric(19,0) || '/' || Csc_ShDate "
                                   "FROM dbo.H_Csc WHERE Nu_Csc = %1").arg(nu));
    }
    QString inflowRow(const QString& no)
    {
        return text(QStringLiteral("SELECT string_agg(i.ActionType || '/' || i.BankCode || '/' || coalesce(i.IF_NuResid, '-') || '/' || "
                                   "dbo.pdate(i.IF_Date) || '/' || i.ActionExpense::numeric(19,0) || '/' || "
                                   "(i.Action_S_A_Num IS NOT NULL), ' ' ORDER BY i.IF_ID) "
                                   "FROM dbo.InFlow i JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId WHERE c.Ch_No = '%1'").arg(no));
    }
    QString returns(const QString& no)
    {
        return text(QStringLiteral("SELECT string_agg(r.ChR_Place || '/' || r.ChR_Status || '/' || x.Ch_Status, ' ' ORDER BY r.ChR_RowID) "
                                   "FROM dbo.CheqeReturns r JOIN dbo.Cheqe x ON x.Ch_AutoId = r.Ch_AutoId WHERE x.Ch_No = '%1'").arg(no));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("chequestatus"));
        clerk = w->UserSession(QStringLiteral("5201"), {QStringLiteral("120101"), QStringLiteral("120201"), QStringLiteral("1204"),
                                                        QStringLiteral("1205"), QStringLiteral("1207"), QStringLiteral("1213"),
                                                        QStringLiteral("120901")});
        stranger = w->UserSession(QStringLiteral("5202"), {QStringLiteral("120101")});
    }
    void cleanupTestCase()
    {
        clerk.reset();
        stranger.reset();
        w.reset();
    }

    void init()
    {
        vajh = 0;
        exec(QStringLiteral("DELETE FROM dbo.TmpHCsc; DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.CheqeReturns; DELETE FROM dbo.InFlow; "
                            "DELETE FROM dbo.H_Csc; DELETE FROM dbo.Cheqe; DELETE FROM dbo.H_Vajh;"));
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.H_DCheqe; DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; DELETE FROM dbo.Sandogh; "
            "DELETE FROM dbo.Guys_Acc WHERE G_Code IN ('00001', '00002'); DELETE FROM dbo.Guys WHERE Guy_Code IN ('00001', '00002'); "
            "DELETE FROM dbo.Accounting_Code WHERE Acc_Level = 4 AND P_Code IN ('10010001', '10010002', '10010003', '80020003') "
            "  AND Acc_Code <> '1001000100001'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'آرش'), ('%2', 'بهرام') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00001', 'آرش'), ('00002', 'بهرام'); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', '%1', '10020001'), ('00002', '%2', '30010001'); "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, AlertOnNegativeBank = NULL; "
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001', Acc_Sandogh = '10010001', "
            "  Acc_Bank_Jary = '10010002', Acc_Bank_InFlow = '10010003', Acc_Bank_Hazineh = '80020003', "
            "  Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
            "UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '%3';")
                 .arg(kParty, kPayee, kBouncedAcc));
        QCOMPARE(Call(co(), QStringLiteral("New_Sandogh"), {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}})
                     .toInt(),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        inflow = text(QStringLiteral("SELECT Acc_Code FROM dbo.Bank_Acc WHERE B_Code = '1001' AND P_Code = '10010003'"));
        QVERIFY(!box.isEmpty() && !bank.isEmpty() && !inflow.isEmpty());
    }

    // The batch's count and total follow its lines as they are staged, staged again (one
    // line per cheque, its collection line kept), deleted directly and discarded with the
    // header; the writers refuse what they cannot store.
    void staging()
    {
        const QStringList ids = cheques(0, {{QStringLiteral("101"), 1000000}, {QStringLiteral("102"), 250000}});
        const int tmp = batch();
        const QString sums = QStringLiteral("SELECT Csc_Items || '/' || SumPrice::numeric(19,0) FROM dbo.TmpHCsc WHERE Id_Csc = %1").arg(tmp);
        QCOMPARE(text(sums), QStringLiteral("0/0"));
        QCOMPARE(stage(tmp, ids[0], 1, inflow), 1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpInFlow_Record;1"),
                      {{"CscID", tmp}, {"ch_AutoId", ids[0]}, {"IF_NuResid", QStringLiteral("77")},
                       {"IF_Date", QDateTime(QDate(2024, 6, 20), QTime(0, 0))}, {"BankCode", QStringLiteral("1001")},
                       {"Ch_Place", true}})
                     .toInt(),
                 1);
        QCOMPARE(stage(tmp, ids[1], 6, kPayee), 1);
        QCOMPARE(text(sums), QStringLiteral("2/1250000"));
        QCOMPARE(stage(tmp, ids[0], 5, box), 1);
        QCOMPARE(text(sums), QStringLiteral("2/1250000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || string_agg(New_Status::text, ',' ORDER BY ch_AutoId) FROM dbo.TmpDCsc "
                                     "WHERE CscID = %1").arg(tmp)),
                 QStringLiteral("2/5,6"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDInFlow WHERE Tmp_Id = %1").arg(tmp)), QStringLiteral("1"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDCsc WHERE CscID = %1 AND ch_AutoId = %2").arg(tmp).arg(ids[0]));
        QCOMPARE(text(sums), QStringLiteral("1/250000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDInFlow WHERE Tmp_Id = %1").arg(tmp)), QStringLiteral("0"));
        // Refused: no such batch, no such cheque, no state; a collection line without its
        // staged line, of no bank, of an action that is none.
        QCOMPARE(stage(0, ids[0], 1, inflow), -1);
        QCOMPARE(stage(tmp, QStringLiteral("999999"), 1, inflow), -1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpCsc_Record;1"), {{"CscID", tmp}, {"ch_AutoId", ids[0]}}).toInt(), -1);
        QCOMPARE(action(tmp, ids[0], QStringLiteral("3")), -1);
        QCOMPARE(action(tmp, ids[1], QStringLiteral("5")), -1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpInFlow_Record;1"), {{"CscID", tmp}, {"ch_AutoId", ids[1]}, {"BankCode", QStringLiteral("9")}})
                     .toInt(),
                 -1);
        // The sums are the database's; a stranger to the cheque screens writes no batch.
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.TmpHCsc SET SumPrice = 0 WHERE Id_Csc = %1").arg(tmp)),
                 QStringLiteral("42501"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHCsc SET CscDesc = 'یادداشت', CscDate = '2024-06-10' WHERE Id_Csc = %1").arg(tmp));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.NewHeadTemp(4, 1)")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("DELETE FROM dbo.TmpDCsc WHERE CscID = %1").arg(tmp)), QStringLiteral("42501"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHCsc WHERE Id_Csc = %1").arg(tmp));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDCsc WHERE CscID = %1").arg(tmp)), QStringLiteral("0"));
    }

    // 0 -> 1 -> 3: into collection (its row made, the document of kind 3 without
    // collection lines), then collected through the collection actions with a charge (the
    // bank's charge account made on demand).
    void collected()
    {
        const QString id = received(QStringLiteral("201"));
        const QString n1 = move('D', id, 1, inflow);
        QCOMPARE(doc(n1).section(u'/', 0, 2), QStringLiteral("3/1/1000000"));
        QCOMPARE(articles(n1), QStringLiteral("%1:1000000:0 %2:0:1000000").arg(inflow, kNotes));
        QCOMPARE(state(QStringLiteral("201")), QStringLiteral("1/%1/%2/true").arg(inflow, kNotes));
        QCOMPARE(inflowRow(QStringLiteral("201")), QStringLiteral("1/1001/-/%1/0/false").arg(text(QStringLiteral("SELECT dbo.pdate(localtimestamp)"))));
        checksHold();
        const int tmp = batch(nullptr, 2);
        QCOMPARE(stage(tmp, current(QStringLiteral("201")), 3, bank, QStringLiteral("وصول چک ۲۰۱"), 5000), 1);
        QCOMPARE(action(tmp, current(QStringLiteral("201")), QStringLiteral("3"), 5000), 1);
        const QString r = issue('I', tmp);
        QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1"));
        const QString n2 = r.section(u'/', 1);
        QCOMPARE(n2.toInt(), n1.toInt() + 1);
        charge = text(QStringLiteral("SELECT Acc_Code FROM dbo.Bank_Acc WHERE B_Code = '1001' AND P_Code = '80020003'"));
        QVERIFY(!charge.isEmpty());
        QCOMPARE(doc(n2).section(u'/', 0, 0), QStringLiteral("2"));
        QCOMPARE(articles(n2), QStringLiteral("%1:1000000:0 %2:0:1000000 %3:5000:0 %1:0:5000").arg(bank, inflow, charge));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(s.NOTE, '|' ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.H_Csc h "
                                     "ON h.IdLinkNumber = s.Act_Code WHERE h.Nu_Csc = %1").arg(n2)),
                 QStringLiteral("وصول چک ۲۰۱|وصول چک ۲۰۱|کارمزد وصول|کارمزد وصول"));
        QCOMPARE(state(QStringLiteral("201")), QStringLiteral("3/%1/%2/true").arg(bank, inflow));
        QCOMPARE(inflowRow(QStringLiteral("201")).section(u'/', 0, 0), QStringLiteral("3"));
        QVERIFY(inflowRow(QStringLiteral("201")).endsWith(QStringLiteral("/5000/true")));
        checksHold();
    }

    // 0 -> 1 -> 2 -> 4: into collection with its collection line (the document of kind 1,
    // the form's number and date), bounced by the bank onto the payer (a returned cheque),
    // given back to him: no article (he holds it already) and no second returned row.
    void bouncedByTheBank()
    {
        const QString id = received(QStringLiteral("301"));
        int tmp = batch();
        QCOMPARE(stage(tmp, id, 1, inflow), 1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpInFlow_Record;1"),
                      {{"CscID", tmp}, {"ch_AutoId", id}, {"IF_NuResid", QStringLiteral("77")},
                       {"IF_Date", QDateTime(QDate(2024, 6, 20), QTime(0, 0))}, {"BankCode", QStringLiteral("1001")},
                       {"Ch_Place", true}})
                     .toInt(),
                 1);
        QString r = issue('D', tmp);
        QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1"));
        QCOMPARE(doc(r.section(u'/', 1)).section(u'/', 0, 0), QStringLiteral("1"));
        QCOMPARE(inflowRow(QStringLiteral("301")), QStringLiteral("1/1001/77/1403/03/31/0/false"));
        tmp = batch(nullptr, 2);
        QCOMPARE(stage(tmp, current(QStringLiteral("301")), 2, kParty), 1);
        QCOMPARE(action(tmp, current(QStringLiteral("301")), QStringLiteral("2")), 1);
        r = issue('I', tmp);
        QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1"));
        QCOMPARE(articles(r.section(u'/', 1)), QStringLiteral("%1:1000000:0 %2:0:1000000").arg(kParty, inflow));
        QCOMPARE(state(QStringLiteral("301")), QStringLiteral("2/%1/%2/true").arg(kParty, inflow));
        QCOMPARE(inflowRow(QStringLiteral("301")).section(u'/', 0, 0), QStringLiteral("2"));
        QCOMPARE(returns(QStringLiteral("301")), QStringLiteral("C/0/2"));
        checksHold();
        const QString n = move('D', current(QStringLiteral("301")), 4, kParty, 2);
        QCOMPARE(doc(n).section(u'/', 0, 0), QStringLiteral("6"));
        QCOMPARE(articles(n), QString());
        QCOMPARE(state(QStringLiteral("301")), QStringLiteral("4/%1/%1/none").arg(kParty));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.CheqeReturns")), QStringLiteral("1"));
        checksHold();
    }

    // The put-in screen's batch (kind 2 of the on-hand list): two cheques with form 55, one
    // in the city centre and one not; a line whose collection line is deleted directly is
    // refused with -4 and nothing is written; staged again, both go in (the document of
    // kind 1, two collection rows, the articles into the bank's in-collection account).
    void putInNeedsItsCollectionLine()
    {
        const QStringList ids = cheques(0, {{QStringLiteral("501"), 400000}, {QStringLiteral("502"), 600000}});
        const int tmp = batch(nullptr, 2);
        const auto line = [&](const QString& id, bool centre) {
            return Call(*clerk, QStringLiteral("N_TmpInFlow_Record;1"),
                        {{"CscID", tmp}, {"ch_AutoId", id}, {"IF_NuResid", QStringLiteral("55")},
                         {"IF_Date", QDateTime(QDate(2024, 6, 20), QTime(0, 0))}, {"BankCode", QStringLiteral("1001")},
                         {"Ch_Place", centre}})
                .toInt();
        };
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(stage(tmp, ids[k], 1, inflow), 1);
            QCOMPARE(line(ids[k], k == 0), 1);
        }
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDInFlow WHERE Tmp_Id = %1 AND Ch_AutoId = %2").arg(tmp).arg(ids[1]));
        const QString before = written();
        QCOMPARE(issue('D', tmp).section(u'/', 0, 0), QStringLiteral("-4"));
        QCOMPARE(written(), before);
        QCOMPARE(state(QStringLiteral("502")).section(u'/', 0, 0), QStringLiteral("0"));
        QCOMPARE(line(ids[1], false), 1);
        const QString r = issue('D', tmp);
        QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1"));
        const QString n = r.section(u'/', 1);
        QCOMPARE(doc(n).section(u'/', 0, 2), QStringLiteral("1/2/1000000"));
        QCOMPARE(articles(n), QStringLiteral("%1:400000:0 %2:0:400000 %1:600000:0 %2:0:600000").arg(inflow, kNotes));
        QCOMPARE(inflowRow(QStringLiteral("501")), QStringLiteral("1/1001/55/1403/03/31/0/false"));
        QCOMPARE(inflowRow(QStringLiteral("502")), QStringLiteral("1/1001/55/1403/03/31/0/false"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(i.Ch_Place::text, ',' ORDER BY c.Ch_No) FROM dbo.InFlow i "
                                     "JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId")),
                 QStringLiteral("true,false"));
        checksHold();
    }

    // 0 -> 2 -> 5 (kept as bounced, then cashed), 0 -> 6 -> 2 and 6 -> 0 (assigned, then
    // bounced back or returned to the notes account it came from), 0 -> 2 onto the payer
    // and back to him (2 -> 4, a returned row each time it lands on him once); the give-back
    // by a payment voucher and by 0 -> 4 debit the same account.
    void walks()
    {
        const QStringList ids = cheques(0, {{QStringLiteral("401"), 100000}, {QStringLiteral("402"), 200000},
                                            {QStringLiteral("403"), 300000}, {QStringLiteral("404"), 400000},
                                            {QStringLiteral("405"), 500000}, {QStringLiteral("406"), 600000}});
        QString n = move('D', ids[0], 2, kBouncedAcc);
        QCOMPARE(articles(n), QStringLiteral("%1:100000:0 %2:0:100000").arg(kBouncedAcc, kNotes));
        QCOMPARE(returns(QStringLiteral("401")), QString());
        n = move('D', current(QStringLiteral("401")), 5, box, 2);
        QCOMPARE(articles(n), QStringLiteral("%1:100000:0 %2:0:100000").arg(box, kBouncedAcc));
        QCOMPARE(state(QStringLiteral("401")), QStringLiteral("5/%1/%2/true").arg(box, kBouncedAcc));
        checksHold();

        n = move('D', ids[1], 6, kPayee);
        QCOMPARE(doc(n).section(u'/', 0, 0), QStringLiteral("3"));
        n = move('D', current(QStringLiteral("402")), 2, kBouncedAcc, 1);
        QCOMPARE(doc(n).section(u'/', 0, 0), QStringLiteral("4"));
        QCOMPARE(articles(n), QStringLiteral("%1:200000:0 %2:0:200000").arg(kBouncedAcc, kPayee));
        move('D', ids[2], 6, kPayee);
        n = move('D', current(QStringLiteral("403")), 0, kNotes, 1);
        QCOMPARE(articles(n), QStringLiteral("%1:300000:0 %2:0:300000").arg(kNotes, kPayee));
        QCOMPARE(state(QStringLiteral("403")), QStringLiteral("0/%1/%2/true").arg(kNotes, kPayee));
        checksHold();

        n = move('D', ids[3], 2, kParty);
        QCOMPARE(articles(n), QStringLiteral("%1:400000:0 %2:0:400000").arg(kParty, kNotes));
        QCOMPARE(returns(QStringLiteral("404")), QStringLiteral("C/0/2"));
        move('D', current(QStringLiteral("404")), 4, kParty, 2);
        QCOMPARE(returns(QStringLiteral("404")), QStringLiteral("C/0/2"));
        checksHold();

        // The give-back: by the status change, and by a payment voucher's give-back line.
        n = move('D', ids[4], 4, kParty);
        QCOMPARE(articles(n), QStringLiteral("%1:500000:0 %2:0:500000").arg(kParty, kNotes));
        const int payment = Call(*clerk, QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {}).toInt();
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", payment}, {"V_kind", QStringLiteral("2")}, {"V_No", QStringLiteral("406")}, {"V_Price", 600000},
                       {"Se_Acc", kNotes}, {"Dt_Acc", kParty}, {"AutoId_SelectedExistsCheqe", ids[5]}})
                     .toInt(),
                 1);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(payment));
        QCOMPARE(Call(*clerk, QStringLiteral("Sodore_vajh_Pardakhtee;1"), {{"TmpId", payment}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}})
                     .toInt(),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT s.Acc_Code, ',') FROM dbo.Sanad s JOIN dbo.H_Vajh h "
                                     "ON h.IdLinkNumber = s.Act_Code WHERE h.Nu_Vajh = %1 AND s.BEDEH > 0").arg(vajh)),
                 kParty);
        checksHold();
    }

    // Paid cheques: two passed cheques on one bank one rial over its balance: -6, the
    // shortage list shows the bank and its shortage, the batch stays; with the balance
    // equal to their sum they pass (Dr the notes-payable leaf / Cr the bank); a third taken
    // back (Cr the receiver the payment credited).
    void paid()
    {
        fill(bank, 1000000);
        const QStringList ids = cheques(1, {{QStringLiteral("501"), 600000}, {QStringLiteral("502"), 400001},
                                            {QStringLiteral("503"), 70000}});
        const int tmp = batch(nullptr, 2);
        QCOMPARE(stage(tmp, ids[0], 8, bank), 1);
        QCOMPARE(stage(tmp, ids[1], 8, bank), 1);
        const QString before = written();
        QCOMPARE(issue('P', tmp).section(u'/', 0, 0), QStringLiteral("-6"));
        QCOMPARE(written(), before);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(B_Kasry::numeric(19,0) || '/' || Sum_Cheqe::numeric(19,0) || '/' || "
                                     "B_Mandeh::numeric(19,0) || '/' || B_Acc || '/' || B_Name, ' ') FROM dbo.LessB_O_CSC(%1)").arg(tmp)),
                 QStringLiteral("1/1000001/1000000/%1/ملت").arg(bank));
        fill(bank, 1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LessB_O_CSC(%1)").arg(tmp)), QStringLiteral("0"));
        const QString r = issue('P', tmp);
        QCOMPARE(r.section(u'/', 0, 0), QStringLiteral("1"));
        QCOMPARE(doc(r.section(u'/', 1)).section(u'/', 0, 2), QStringLiteral("5/2/1000001"));
        QCOMPARE(articles(r.section(u'/', 1)),
                 QStringLiteral("%1:600000:0 %2:0:600000 %1:400001:0 %2:0:400001").arg(kNotesPayable, bank));
        QCOMPARE(state(QStringLiteral("501")), QStringLiteral("8/%1/%2/true").arg(bank, kNotesPayable));
        checksHold();
        const QString n = move('P', ids[2], 9, kParty);
        QCOMPARE(articles(n), QStringLiteral("%1:70000:0 %2:0:70000").arg(kNotesPayable, kParty));
        QCOMPARE(state(QStringLiteral("503")).section(u'/', 0, 0), QStringLiteral("9"));
        checksHold();
    }

    // Refusals, each leaving nothing written and the batch staged: a charge without the
    // bank-services heading; a target that breaks its move (written directly: a cash box
    // into collection, an account for a paid cheque's pass); a batch of bounced cheques
    // holding one on hand; a paid cheque in a received batch; a number in use; no batch;
    // nothing staged.
    void refusals()
    {
        const QStringList ids = cheques(0, {{QStringLiteral("601"), 100000}, {QStringLiteral("602"), 200000},
                                            {QStringLiteral("604"), 300000}});
        const QString paidId = cheques(1, {{QStringLiteral("603"), 50000}}).value(0);
        move('D', ids[1], 1, inflow);
        const QString first = move('D', ids[0], 6, kPayee);
        struct Case {
            const char* name;
            char side;
            int kind;
            QString id;
            int status;
            QString target;
            double cost;
            int number;
            const char* expected;
        };
        const QString inCollection = current(QStringLiteral("602")), assigned = current(QStringLiteral("601"));
        const QList<Case> cases = {
            {"charge without its heading", 'I', 0, inCollection, 3, bank, 5000, 0, "-6"},
            {"a cash box into collection", 'D', 0, ids[2], 1, box, 0, 0, "-4"},
            {"a bank's current account into collection", 'D', 0, ids[2], 1, bank, 0, 0, "-4"},
            {"given back to another account", 'D', 0, ids[2], 4, kPayee, 0, 0, "-4"},
            {"bounced onto a party not its payer", 'D', 0, ids[2], 2, kPayee, 0, 0, "-4"},
            {"assigned back to another account", 'D', 1, assigned, 0, kPayee, 0, 0, "-4"},
            {"bounced list with an on-hand cheque", 'D', 2, ids[2], 5, box, 0, 0, "-1"},
            {"assigned list with an on-hand cheque", 'D', 1, ids[2], 2, kBouncedAcc, 0, 0, "-1"},
            {"a paid cheque in a received batch", 'D', 0, paidId, 6, kPayee, 0, 0, "-1"},
            {"a pass to another account", 'P', 0, paidId, 8, box, 0, 0, "-4"},
            {"a number in use", 'D', 1, assigned, 2, kBouncedAcc, 0, first.toInt(), "-2"},
            {"collected into a cash box", 'I', 0, inCollection, 3, box, 0, 0, "-3"},
            {"in collection, a number in use", 'I', 0, inCollection, 3, bank, 0, first.toInt(), "-4"},
            {"in collection, an assigned cheque", 'I', 0, assigned, 3, bank, 0, 0, "-5"},
        };
        for (const Case& c : cases) {
            if (c.cost > 0)
                exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = NULL"));
            const int tmp = batch();
            clerk->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpDCsc (CscID, ch_AutoId, New_Status, Ch_DtAccCode, CscCostPrice) "
                                          "VALUES (%1, %2, %3, '%4', %5)")
                               .arg(tmp)
                               .arg(c.id)
                               .arg(c.status)
                               .arg(c.target)
                               .arg(c.cost));
            if (c.side == 'I')
                QCOMPARE(action(tmp, c.id, QString::number(c.status == 0 ? 4 : c.status), c.cost), 1);
            const QString before = written();
            QCOMPARE(issue(c.side, tmp, c.kind, c.number).section(u'/', 0, 0), QString::fromLatin1(c.expected));
            QVERIFY2(written() == before, c.name);
            exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = '80020003'"));
        }
        // No batch; nothing staged.
        QCOMPARE(issue('D', 999999).section(u'/', 0, 0), QStringLiteral("-3"));
        QCOMPARE(issue('I', 999999).section(u'/', 0, 0), QStringLiteral("-1"));
        QCOMPARE(issue('P', batch()).section(u'/', 0, 0), QStringLiteral("-5"));
        QCOMPARE(issue('I', batch()).section(u'/', 0, 0), QStringLiteral("-2"));
        checksHold();
    }

    // The same cheque issued from two sessions at once: the second waits for the first and
    // is refused once it committed (-1, in collection -5), its lines kept.
    void sameChequeAtOnce()
    {
        const QString id = received(QStringLiteral("701"));
        std::unique_ptr<db::Connection> other = w->UserSession(QStringLiteral("5203"), {QStringLiteral("1204"), QStringLiteral("1207")});
        const int mine = batch(), theirs = batch(other.get());
        QCOMPARE(stage(mine, id, 6, kPayee), 1);
        QCOMPARE(stage(theirs, id, 5, box, {}, 0, other.get()), 1);
        clerk->StartTransaction();
        QCOMPARE(clerk->ExecScalar(issueCall('D', mine)).toString(), QStringLiteral("1"));
        SecondSession second(*w, issueCall('D', theirs));
        QVERIFY(second.WaitsForLock(co()));
        clerk->Commit();
        second.Finish();
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toString(), QStringLiteral("-1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDCsc WHERE CscID = %1").arg(theirs)), QStringLiteral("1"));
        QCOMPARE(state(QStringLiteral("701")).section(u'/', 0, 1), QStringLiteral("6/") + kPayee);
        // In collection: the cheque collected meanwhile.
        const QString c = received(QStringLiteral("702"));
        move('D', c, 1, inflow);
        const int a = batch(), b = batch();
        QCOMPARE(stage(a, current(QStringLiteral("702")), 3, bank), 1);
        QCOMPARE(action(a, current(QStringLiteral("702")), QStringLiteral("3")), 1);
        QCOMPARE(stage(b, current(QStringLiteral("702")), 2, kParty), 1);
        QCOMPARE(action(b, current(QStringLiteral("702")), QStringLiteral("2")), 1);
        QCOMPARE(issue('I', a).section(u'/', 0, 0), QStringLiteral("1"));
        QCOMPARE(issue('I', b).section(u'/', 0, 0), QStringLiteral("-5"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDCsc WHERE CscID = %1").arg(b)), QStringLiteral("1"));
        checksHold();
    }

    // The rights: each issuing procedure and the cancellation refuse a session without
    // their right; a batch that only puts cheques into collection takes the collection
    // screen's right too, a bounced batch only the bounced cheques' right.
    void rights()
    {
        const QString id = received(QStringLiteral("801"));
        const int tmp = batch();
        QCOMPARE(stage(tmp, id, 1, inflow), 1);
        for (const QString& call : {issueCall('D', tmp), issueCall('D', tmp, 2), issueCall('P', tmp), issueCall('I', tmp),
                                    QStringLiteral("SELECT dbo.Del_Csc(1)")})
            QCOMPARE(SqlStateOf(*stranger, call), QStringLiteral("42501"));
        auto putter = w->UserSession(QStringLiteral("5204"), {QStringLiteral("1206")});
        QCOMPARE(SqlStateOf(*putter, issueCall('D', tmp, 2)), QStringLiteral("42501"));
        QCOMPARE(putter->ExecScalar(issueCall('D', tmp)).toString(), QStringLiteral("1"));
        const int other = batch();
        QCOMPARE(stage(other, current(QStringLiteral("801")), 3, bank), 1);
        QCOMPARE(SqlStateOf(*putter, issueCall('D', other)), QStringLiteral("42501"));
        auto bouncer = w->UserSession(QStringLiteral("5205"), {QStringLiteral("1213")});
        QCOMPARE(SqlStateOf(*bouncer, issueCall('D', other)), QStringLiteral("42501"));
        QCOMPARE(bouncer->ExecScalar(issueCall('D', other, 2)).toString(), QStringLiteral("-1"));
    }

    // A returned cheque's money: the receipt issued and the row settled with its link in one
    // unit; a row settled meanwhile issues nothing; a refused receipt settles nothing; the
    // bounced cheques' right alone is enough.
    void returnedChequeMoney()
    {
        const QString id = received(QStringLiteral("951"));
        move('D', id, 2, kParty);
        const QString row = text(QStringLiteral("SELECT ChR_RowID FROM dbo.CheqeReturns"));
        auto receipt = [&](double price) {
            const int doc = Call(*clerk, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
            Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                 {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price}, {"Se_Acc", kParty}, {"Dt_Acc", box}});
            clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1', Tarikh_Vajh = '2024-07-10' "
                                          "WHERE Id_Vajh = %2").arg(kParty).arg(doc));
            return doc;
        };
        const QString call = QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.Sodore_ReturnCheqe_Vajh(%1, %2, 0, %3, "
                                            "'دريافت وجه چک برگشتي')");
        auto bouncer = w->UserSession(QStringLiteral("5206"), {QStringLiteral("1213")});
        // A refused receipt (no party): nothing settled.
        const int bad = receipt(1000000);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = NULL WHERE Id_Vajh = %1").arg(bad));
        ++vajh;
        QVERIFY(bouncer->ExecScalar(call.arg(bad).arg(vajh).arg(row)).toString() != QStringLiteral("1/%1").arg(vajh));
        QCOMPARE(text(QStringLiteral("SELECT ChR_Status FROM dbo.CheqeReturns")), QStringLiteral("0"));
        const int doc = receipt(1000000);
        QCOMPARE(bouncer->ExecScalar(call.arg(doc).arg(vajh).arg(row)).toString(), QStringLiteral("1/%1").arg(vajh));
        QCOMPARE(text(QStringLiteral("SELECT r.ChR_Status || '/' || (r.ChR_GetMoneyLinkID = v.IdLinkNumber) || '/' || "
                                     "dbo.pdate(r.ChR_ChangeStatusDate) || '/' || r.ChR_Desc FROM dbo.CheqeReturns r, dbo.H_Vajh v "
                                     "WHERE v.Nu_Vajh = %1").arg(vajh)),
                 QStringLiteral("1/true/1403/04/20/دريافت وجه چک برگشتي"));
        const QString before = text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh"));
        QCOMPARE(bouncer->ExecScalar(call.arg(receipt(1000000)).arg(vajh + 1).arg(row)).toString(),
                 QStringLiteral("-10/%1").arg(vajh + 1));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh")), before);
        QCOMPARE(SqlStateOf(*stranger, call.arg(doc).arg(vajh + 1).arg(row)), QStringLiteral("42501"));
        checksHold();
    }

    // The cancellation: refused while a cheque of the document moved on (and its later
    // changes listed), then the later document first: the rows before it current again,
    // its articles, collection action and returned row gone, then the earlier one with its
    // collection row; -2 with the voucher final; -1 once a returned row was settled;
    // -5 for no document. A cancelled receipt that settled a returned cheque opens it again.
    void cancel()
    {
        const QString id = received(QStringLiteral("901"));
        const QString n1 = move('D', id, 1, inflow);
        const int tmp = batch();
        QCOMPARE(stage(tmp, current(QStringLiteral("901")), 2, kParty, QStringLiteral("برگشتي")), 1);
        QCOMPARE(action(tmp, current(QStringLiteral("901")), QStringLiteral("2")), 1);
        const QString n2 = issue('I', tmp).section(u'/', 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No || '/' || Ch_Price::numeric(19,0), ' ') FROM dbo.CscLaterChanges(%1)").arg(n1)),
                 QStringLiteral("901/1000000"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No || '/' || F_status || '/' || Source || '/' || DesT || '/' || "
                                     "coalesce(Ch_CSC_Note, '-'), ' ') FROM dbo.usp_ReviewCsc(%1)").arg(n2)),
                 QStringLiteral("901/برگشت شده/%1/آرش/برگشتي").arg(text(QStringLiteral("SELECT Acc_Name FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(inflow)).trimmed()));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_ReviewCsc(NULL)")), QStringLiteral("0"));
        const QString del = QStringLiteral("SELECT dbo.Del_Csc(%1)");
        QCOMPARE(clerk->ExecScalar(del.arg(n1)).toString(), QStringLiteral("-1"));
        // Final voucher.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = (SELECT S_A_NUM FROM dbo.H_Csc WHERE Nu_Csc = %1)").arg(n2));
        QCOMPARE(clerk->ExecScalar(del.arg(n2)).toString(), QStringLiteral("-2"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        // A settled returned row.
        exec(QStringLiteral("UPDATE dbo.CheqeReturns SET ChR_Status = 1"));
        QCOMPARE(clerk->ExecScalar(del.arg(n2)).toString(), QStringLiteral("-1"));
        exec(QStringLiteral("UPDATE dbo.CheqeReturns SET ChR_Status = 0"));
        QCOMPARE(clerk->ExecScalar(del.arg(n2)).toString(), QStringLiteral("1"));
        QCOMPARE(state(QStringLiteral("901")), QStringLiteral("1/%1/%2/true").arg(inflow, kNotes));
        QCOMPARE(inflowRow(QStringLiteral("901")), QStringLiteral("1/1001/-/%1/0/false").arg(text(QStringLiteral("SELECT dbo.pdate(localtimestamp)"))));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.CheqeReturns")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Csc WHERE Nu_Csc = %1").arg(n2)), QStringLiteral("0"));
        checksHold();
        QCOMPARE(clerk->ExecScalar(del.arg(n1)).toString(), QStringLiteral("1"));
        QCOMPARE(state(QStringLiteral("901")).section(u'/', 0, 1), QStringLiteral("0/") + kNotes);
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON "
                                     "l.LinkId = s.Act_Code WHERE l.DocKind = 'CSC') FROM dbo.InFlow")),
                 QStringLiteral("0/0"));
        QCOMPARE(clerk->ExecScalar(del.arg(n1)).toString(), QStringLiteral("-5"));
        checksHold();

        // A receipt that settled a returned cheque, cancelled: the cheque is due again.
        move('D', current(QStringLiteral("901")), 2, kParty);
        fill(box, 1000000);
        exec(QStringLiteral("UPDATE dbo.CheqeReturns SET ChR_Status = 1, ChR_GetMoneyLinkID = "
                            "(SELECT IdLinkNumber FROM dbo.H_Vajh WHERE Nu_Vajh = %1)").arg(vajh));
        QCOMPARE(Call(co(), QStringLiteral("Del_D_Vajh;1"), {{"Nu_Vajh", vajh}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT ChR_Status || '/' || coalesce(ChR_GetMoneyLinkID::text, '-') FROM dbo.CheqeReturns")),
                 QStringLiteral("0/-"));
    }
};

QX_TEST_CLASS(TstChequeStatusDb)
#include "tst_cheque_status_db.moc"
