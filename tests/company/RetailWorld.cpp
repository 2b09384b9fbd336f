/*
 * Builds shop data for tests by sending SQL text to the year database of a CompanyWorld, which the
 * object holds by reference and so must not outlive. The constructor lays down the master rows and
 * the opening goods, and the other methods add rows that refer to them. A usual path is Slot,
 * Shift, Issue or PayReturn, then Declare and Close, with the row id from one step passed to the
 * next. Goods move only through stock(), which the constructor, Issue and PayReturn share. Money
 * and Postings add further accounts for tests that need them.
 */
#include "tests/company/RetailWorld.h"

namespace qxtest {

namespace {

// Every condition of the stock writer answers -1: the world's documents pass them all.
const QString kCodes = QStringLiteral(
    R"({"count_M":-1,"count_C":-1,"count_E":-1,"count_S":-1,"serial_known":-1,"serial_out":-1,"short_K":-1,)"
    R"("short_M":-1,"short_C":-1,"short_E":-1,"short_S":-1,"no_inventory":-1})");

// Fixed notation with four decimals, so 2 becomes "2.0000" and a large amount never turns into an
// exponent.
QString num(double v) { return QString::number(v, 'f', 4); }
QString day(QDate d) { return d.toString(u"yyyy-MM-dd"); }

}  // namespace

// The chart comes first because the rows below name its accounts. The receipt comes last because
// it needs the warehouse, the goods and their Inventory rows. It leaves 100 of each of R1, R2 and
// R3 on hand, so tests that issue more than that need another receipt.
RetailWorld::RetailWorld(CompanyWorld& w) : w_(w)
{
    w_.Chart();
    w_.year(QStringLiteral(
        "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'فروشگاه', true) ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES "
        "  ('R1', 'شير', true, 'I'), ('R2', 'نان', true, 'I'), ('R3', 'پنير', true, 'I') ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', k FROM unnest(ARRAY['R1', 'R2', 'R3']) k "
        "  ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('801', 'صندوق فروشگاه', '10100001') "
        "  ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('10100001', 'صندوق فروشگاه') ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Defult_A_Code, P1_IsActive, P1_Name, P1_Qty, P1_FileName) "
        "  VALUES ('S1', 'صندوق يک', '101', true, 'چاپگر', 2, 'Factor.fr3');"
        "INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil) VALUES ('C1', 'علي', 'کريمي');"
        "INSERT INTO dbo.GCard (CardSn, LastValue) VALUES ('CARD-1', 1000000);"
        "INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES "
        "  (0, true, '60100001', 'حمل'), (0, false, '80100001', 'تخفيف ويژه');"));
    // The goods come in by a receipt of the year's first day.
    stock({{QStringLiteral("R1"), 100, 500}, {QStringLiteral("R2"), 100, 300}, {QStringLiteral("R3"), 100, 800}}, true,
          QStringLiteral("KH"), QString(), 0, 0, QDate(2024, 3, 21));
}

// Also runs INSERT ... RETURNING, which hands back the new row's id. A null or non-numeric answer
// becomes 0, which callers can tell from an id above zero.
int RetailWorld::value(const QString& sql) { return w_.yearValue(sql).toInt(); }

// The schedule's name carries the count of schedules plus one, so repeated calls get different
// names. The times go into the SQL as given, in a form such as "08:00:00".
int RetailWorld::Slot(const QString& az, const QString& ta, QDate from, QDate to)
{
    const int schedule = value(QStringLiteral(
        "INSERT INTO dbo.H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate) VALUES ('زمانبندي ' || (SELECT count(*) + 1 "
        "FROM dbo.H_Pos_Schedule), '%1', '%2') RETURNING Row_Id").arg(day(from), day(to)));
    return value(QStringLiteral("INSERT INTO dbo.D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime) "
                                "VALUES (%1, 'نوبت', '%2', '%3') RETURNING Row_Id").arg(schedule).arg(az, ta));
}

// PSh_Code is the highest code so far plus one, starting at 1 in an empty table. Only ShiftDate
// follows d; the opening date is the database's current day, so the two usually differ.
int RetailWorld::Shift(int slot, QDate d)
{
    return value(QStringLiteral(
        "INSERT INTO dbo.Pos_ShiftH (PSh_Code, PSh_Desc, PS_DRowID, ShiftDate, OpentAtDate, OpenAtTime) "
        "VALUES ((SELECT coalesce(max(PSh_Code), 0) + 1 FROM dbo.Pos_ShiftH), 'شيفت', %1, '%2', current_date, '08:00:00') "
        "RETURNING PSh_ID").arg(slot).arg(day(d)));
}

// Works in a fixed order: a temporary header, its lines, a fresh note number, the issue, then
// removal of the temporary header. All lines use warehouse 101, and a line's discount is not
// passed on. The result is the note number, not the id that the writer returns.
int RetailWorld::stock(const QList<Line>& lines, bool in, const QString& moveKind, const QString& docKind, int docId,
                       int docNo, QDate date)
{
    const int temp = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('%1') RETURNING Id").arg(day(date)));
    for (const Line& l : lines)
        w_.year(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', '%2', %3, %4)")
                    .arg(temp)
                    .arg(l.kCode, num(l.qty), num(l.price)));
    const int number = value(QStringLiteral("SELECT dbo._NextGhabzNumber()"));
    // The document link is added as named arguments after the positional ones, and left out
    // altogether when docKind is empty, as for the constructor's receipt. An empty docKind with in
    // set also selects GH_Kind 2 below instead of 3.
    const QString doc = docKind.isEmpty()
                            ? QString()
                            : QStringLiteral(", Doc_Kind => '%1', Doc_Id => %2, Doc_No => %3").arg(docKind).arg(docId).arg(docNo);
    // A receipt of purchase (GH_Kind 2) or of a sale return (3), a dispatch of a sale (1).
    const int id = value(QStringLiteral("SELECT dbo._StockIssue(%1, %2::smallint, %3::smallint, %4, 'V', '%5', '%6'::jsonb%7)")
                             .arg(temp)
                             .arg(in ? 0 : 1)
                             .arg(in ? (docKind.isEmpty() ? 2 : 3) : 1)
                             .arg(number)
                             .arg(moveKind, kCodes, doc));
    // Zero covers a null answer as well as a refusal. Stopping here keeps a test from going on
    // with an invoice that has no stock note behind it.
    if (id <= 0)
        qFatal("the stock writer refused the retail world's document: %d", id);
    w_.year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(temp));
    return number;
}

// The header is written first since its R_ID is the key for the lines, the stock note and the
// money rows. Amounts are stored as the caller gives them; nothing here compares the money lines
// with the invoice's total.
int RetailWorld::Issue(const Invoice& inv)
{
    // The price sum is taken before discounts: 2 units at 1000 with a line discount of 100 give
    // SumPrice 2000 and SumTakhfif 100.
    double sumPrice = 0, sumDiscount = 0;
    for (const Line& l : inv.lines) {
        sumPrice += l.qty * l.price;
        sumDiscount += l.discount;
    }
    // The number comes from this object's counter, not from the table. It also sets the time of
    // day, one minute per invoice from 10:00, so invoice 3 is stamped 10:03 and invoices of one
    // date sort in order of issue.
    const int number = nextNumber_++;
    const int rId = value(QStringLiteral(
        "INSERT INTO dbo.H_Ravudu (R_Nu, R_NuOnDate, R_FDate, R_Date, Cash_Code, Cashier_Code, PSh_ID, Debit_AccCode, "
        "SumPrice, SumTakhfif, Tot_Af, Tot_Ka, Sum_Tax, UnTakhfif, WithSaveSanadForosh) "
        "VALUES (%1, %1, dbo.pdate('%2'), '%2'::timestamp + interval '10 hours' + %1 * interval '1 minute', '%3', '%4', %5, "
        "'10100001', %6, %7, %8, %9, %10, %11, false) RETURNING R_ID")
                              .arg(number)
                              .arg(day(inv.date), inv.station, inv.cashier)
                              .arg(inv.shift)
                              .arg(num(sumPrice), num(sumDiscount), num(inv.addition), num(inv.deduction), num(inv.tax),
                                   num(inv.unTakhfif)));
    for (const Line& l : inv.lines)
        w_.year(QStringLiteral("INSERT INTO dbo.D_Ravudu (Id_R, A_Code, K_Code, K_Qty1, Price_Ravudu, Sum_Price, Sum_Takhfif) "
                               "VALUES (%1, '101', '%2', %3, %4, %5, %6)")
                    .arg(rId)
                    .arg(l.kCode, num(l.qty), num(l.price), num(l.qty * l.price), num(l.discount)));
    // The note needs the invoice's id and number, and the invoice needs the note's number, so the
    // header is completed by an update once the goods have left.
    const int note = stock(inv.lines, false, QStringLiteral("RAV"), QStringLiteral("RAV"), rId, number, inv.date);
    w_.year(QStringLiteral("UPDATE dbo.H_Ravudu SET Nu_Havaleh = %1 WHERE R_ID = %2").arg(note).arg(rId));
    // The item is looked up by its flags: OU_Kind true is an addition, false a deduction. The
    // constructor provides one of each, and with no matching row the INSERT ... SELECT would write
    // nothing.
    if (inv.addition > 0)
        w_.year(QStringLiteral("INSERT INTO dbo.D_OU_Ravudu (R_ID, OU_Id, OU_Price) SELECT %1, OU_Id, %2 FROM dbo.OU "
                               "WHERE OU_Kind AND OU_Use_Type = 0 LIMIT 1").arg(rId).arg(num(inv.addition)));
    if (inv.deduction > 0)
        w_.year(QStringLiteral("INSERT INTO dbo.D_OU_Ravudu (R_ID, OU_Id, OU_Price) SELECT %1, OU_Id, %2 FROM dbo.OU "
                               "WHERE NOT OU_Kind AND OU_Use_Type = 0 LIMIT 1").arg(rId).arg(num(inv.deduction)));
    // PV_kind tells the money lines apart: 0 cash, 1 cheque, 2 card. An amount of zero writes no
    // row, so an invoice may have none, one or several kinds.
    if (inv.cash > 0)
        w_.year(QStringLiteral("INSERT INTO dbo.Pos_Vajh (R_Id, PV_kind, PV_DtAcc, PV_Price, PV_Desc, PV_Date) "
                               "VALUES (%1, 0, '%2', %3, 'نقد', '%4')").arg(rId).arg(inv.cashAccount, num(inv.cash), day(inv.date)));
    // Cheques go to account 10100002 whatever cashAccount says, with fixed cheque details, so two
    // cheque invoices differ only in invoice, amount and date.
    if (inv.cheque > 0)
        w_.year(QStringLiteral("INSERT INTO dbo.Pos_Vajh (R_Id, PV_kind, PV_DtAcc, PV_Price, PV_Desc, PV_Serial, PV_Jary, "
                               "PV_Place, PV_Date, PV_ShDate) VALUES (%1, 1, '10100002', %2, 'چک', '123456', '1001', 'ملت', "
                               "'%3', dbo.pdate('%3'))").arg(rId).arg(num(inv.cheque), day(inv.date)));
    // Three statements keep the money line, the card's transaction and its balance in step. The
    // card starts at 1000000, so a payment of 250000 leaves 750000.
    if (inv.card > 0)
        w_.year(QStringLiteral("INSERT INTO dbo.Pos_Vajh (R_Id, PV_kind, PV_DtAcc, PV_Price, PV_Desc, PV_Barcode, PV_Date) "
                               "VALUES (%1, 2, '10100001', %2, 'کارت', '%3', '%4');"
                               "INSERT INTO dbo.GCard_TAction (CardSN, TA_ActionKind, TA_Value, TA_Desc, Pos_RID) "
                               "VALUES ('%3', 'F', %2, 'فروش', %1);"
                               "UPDATE dbo.GCard SET LastValue = LastValue - %2 WHERE CardSn = '%3'")
                    .arg(rId)
                    .arg(num(inv.card), kCard, day(inv.date)));
    return rId;
}

// Every date is fixed at 2024-05-10, the default date of an Invoice, whatever day the shift has.
// The amount is qty times price, so 2 units at 1000 put 2000 in the header, the line and the
// payment alike.
int RetailWorld::PayReturn(int shift, const QString& kCode, double qty, double price, const QString& station,
                           const QString& cashier)
{
    const int nu = value(QStringLiteral("SELECT coalesce(max(NuBFO), 0) + 1 FROM dbo.H_BFO"));
    const int id = value(QStringLiteral("INSERT INTO dbo.H_BFO (NuBFO, BFO_Date, Credit_AccCode, Sum_Price, Tot_Price) VALUES "
                                        "(%1, '2024-05-10', '10100001', %2, %2) RETURNING Id_BFO").arg(nu).arg(num(qty * price)));
    w_.year(QStringLiteral("INSERT INTO dbo.D_BFO (Id_BFO, A_Code, K_Code, K_Qty1, Price_BFO, Sum_Price) VALUES (%1, '101', '%2', %3, %4, %5)")
                .arg(id)
                .arg(kCode, num(qty), num(price), num(qty * price)));
    // The goods come back in as a receipt linked to the return; the non-empty docKind makes it
    // GH_Kind 3. As with an invoice, the header must exist before the note and gets the note's
    // number afterwards.
    const int note = stock({{kCode, qty, price}}, true, QStringLiteral("RAVB"), QStringLiteral("RAVB"), id, nu, QDate(2024, 5, 10));
    w_.year(QStringLiteral("UPDATE dbo.H_BFO SET Nu_Resid = %1, BFO_ShDate = dbo.pdate(BFO_Date) WHERE Id_BFO = %2").arg(note).arg(id));
    return value(QStringLiteral("INSERT INTO dbo.Pos_BVajh (HBFO_Id, PBV_Cashier_Code, PBV_Cash_Code, PBV_DtAcc, PBV_Price, "
                                "PBV_Desc, PBV_Date, PBV_ShDate, PSh_ID) VALUES (%1, '%2', '%3', '%4', %5, 'برگشت', "
                                "'2024-05-10', dbo.pdate('2024-05-10'), %6) RETURNING PBV_RowID")
                     .arg(id)
                     .arg(cashier, station, kCashAccount, num(qty * price))
                     .arg(shift));
}

// The order inside matters: the accounts go in before the rows that name them, and cashier C2
// before the update that gives him an account, which would otherwise match no row. Each cashier's
// account is stored twice, in Cashier_Acc under heading 1030 and in Chr_AccCode. Cashier C1 and
// station S1 come from the constructor.
void RetailWorld::Money()
{
    w_.year(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100003', 'صندوق دوم'), "
        "  ('1030', 'حساب صندوقداران'), ('10300001', 'علي کريمي'), ('10300002', 'رضا احمدي') ON CONFLICT DO NOTHING;"
        "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code IN ('1010', '1030');"
        "UPDATE dbo.AutoCode SET Acc_Sandogh = '1010', Acc_Cashier = '1030';"
        "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('802', 'صندوق دوم', '10100003') ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('10100003', 'صندوق دوم') ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Defult_A_Code) VALUES ('S2', 'صندوق دو', '101');"
        "INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil) VALUES ('C2', 'رضا', 'احمدي');"
        "INSERT INTO dbo.Cashier_Acc (Chr_Code, P_Code, Acc_Code) VALUES ('C1', '1030', '10300001'), ('C2', '1030', '10300002');"
        "UPDATE dbo.Cashier SET Chr_AccCode = '10300001' WHERE Chr_Code = 'C1';"
        "UPDATE dbo.Cashier SET Chr_AccCode = '10300002' WHERE Chr_Code = 'C2';"));
}

// The same value fills both voucher columns: 1 when posted, otherwise an unquoted NULL. No voucher
// is made, so a posted row only looks settled. The closing time is the database's clock, not the
// shift's date.
void RetailWorld::Close(int shift, const QString& station, const QString& cashier, bool posted)
{
    w_.year(QStringLiteral("INSERT INTO dbo.Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime, Fo_NuDInSanad, BFO_NuDInSanad) "
                           "VALUES (%1, '%2', '%3', localtimestamp, %4, %4)")
                .arg(shift)
                .arg(station, cashier, posted ? QStringLiteral("1") : QStringLiteral("NULL")));
}

// Each call adds one row with a count of 1, so a cashier who declares money on two accounts takes
// two calls.
void RetailWorld::Declare(int shift, double amount, const QString& account, const QString& station, const QString& cashier)
{
    w_.year(QStringLiteral("INSERT INTO dbo.Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode, SayByChrNumber, SayByChrAmount) "
                           "VALUES (%1, '%2', '%3', '%4', 1, %5)")
                .arg(shift)
                .arg(station, cashier, account, num(amount)));
}

// Adds the accounts first, then marks the headings that may have children, then points the
// settings at them. Only C1 gets an account under 1040; C2 has none there.
void RetailWorld::Postings()
{
    w_.year(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('6020', 'فروش کالا'), ('6030', 'تخفيف فروش'), "
        "  ('6040', 'برگشت از فروش'), ('60100002', 'تخفيفات جمعي'), ('60100003', 'تخفيف برگشت'), "
        "  ('20100002', 'ماليات فروش'), ('1020', 'بدهکاران'), ('10200001', 'مشتري'), ('1040', 'کسر و اضافه'), "
        "  ('10400001', 'کسر و اضافه کريمي'), ('1050', 'اسناد دريافتني'), ('10500001', 'اسناد نزد صندوق');"
        "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code IN ('6020', '6030', '6040', '1020', '1040', '1050');"
        "UPDATE dbo.AutoCode SET Acc_FO = '6020', Acc_FO_Takhfif = '6030', Acc_BFO = '6040', Acc_CashierSubAdd = '1040', "
        "  Acc_AsnadDaryafty = '1050';"
        "UPDATE dbo.AutoHesab SET Acc_Fo_T_Kolly = '60100002', Acc_Bfo_T_Kolly = '60100003', "
        "  Acc_MaliatBarArzeshFO = '20100002';"
        "UPDATE dbo.Options SET Collaps = false;"
        "INSERT INTO dbo.Cashier_Acc (Chr_Code, P_Code, Acc_Code) VALUES ('C1', '1040', '10400001');"));
}

}  // namespace qxtest
