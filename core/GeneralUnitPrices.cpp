// GeneralUnit: prices, tax and duty, profit, stock value, retail discount and visitor
// commission of document lines. Money is exact (Currency); where a rule cuts or rounds to
// whole rials the quotient is worked out on the exact 1/10000 counts, so that no
// intermediate rounding can move a result across a rial.

#include "core/GeneralUnit.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/system/Clock.h"

#include <array>

namespace {

// On 2.5, 3.5 and -2.5 the modes give 2, 3, -2 (Trunc), 2, 4, -2 (HalfEven) and 3, 4, -3
// (HalfAwayFromZero).
enum class Rounding { Trunc, HalfEven, HalfAwayFromZero };

// num / den in whole rials, by the rounding asked (den > 0).
Currency ratioToRials(__int128 num, __int128 den, Rounding mode)
{
    // Integer division cuts toward zero, so q is already the Trunc answer and the other modes only
    // decide whether to move it one rial further out.
    __int128 q = num / den;
    const __int128 r = num % den;  // same sign as num
    if (r != 0 && mode != Rounding::Trunc) {
        // Doubling the remainder finds the half without a fraction: 25000 / 10000 leaves q = 2 and
        // r = 5000, twice equals den, and the tie stays at 2 under HalfEven but goes to 3 under
        // HalfAwayFromZero.
        const __int128 twice = 2 * (r < 0 ? -r : r);
        const bool up = twice > den || (twice == den && (mode == Rounding::HalfAwayFromZero || (q % 2) != 0));
        // The direction comes from num, because q has no sign when it is 0: -6000 / 10000 gives q
        // = 0, twice = 12000, and the result must be -1.
        if (up)
            q += num < 0 ? -1 : 1;
    }
    // Only the products have 128 bits of room; the quotient itself has to fit in 64 bits.
    return Currency::FromRials(qint64(q));
}

// Held as a 128-bit value so that products such as kScale * kScale * 100 are worked out in 128
// bits too.
constexpr __int128 kScale = Currency::Scale;

// amount × percent / 100, in whole rials.
Currency percentOf(Currency amount, Currency percent, Rounding mode)
{
    // Each raw count carries the scale once, so the product carries it twice, and the 100 belongs
    // to the percent. 1005 rials at 9 percent is 10050000 × 90000 / 10^10 = 90.45, which Trunc
    // makes 90.
    return ratioToRials(__int128(amount.Raw()) * percent.Raw(), kScale * kScale * 100, mode);
}

Currency toRials(Currency amount, Rounding mode) { return ratioToRials(amount.Raw(), kScale, mode); }

// a / b in whole rials (b not zero).
Currency quotientInRials(Currency a, Currency b)
{
    // Integer division by zero is undefined behaviour in C++, so a zero divisor has to leave as an
    // exception before it reaches ratioToRials.
    if (b.IsZero())
        throw std::domain_error("division by zero");
    // Both counts have the same scale, which cancels, so their quotient is already in rials and
    // needs no further factor.
    __int128 num = a.Raw(), den = b.Raw();
    // The tie test in ratioToRials compares a non-negative number with den, so den must be
    // positive; moving the sign to num leaves the quotient the same.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return ratioToRials(num, den, Rounding::HalfEven);
}

bool retailEdition() { return Edition() == u"RAVUDU"; }

// Usp_KalaRate; an empty kind is left unset, an empty party passed as null.
Currency kalaRate(const QString& K_Code, const QString& AccHesab, const QString& F_Kind)
{
    // The procedure object is local rather than the unit's shared scratch one, so a caller that
    // holds the scratch procedure can ask for a rate.
    try {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("Usp_KalaRate;1"));
        sp.ParamByName(u"K_Code").SetAsString(K_Code);
        if (AccHesab.isEmpty())
            sp.ParamByName(u"AccHesab").Clear();
        else
            sp.ParamByName(u"AccHesab").SetAsString(AccHesab);
        // SK_Price goes in as null and is read back after the call as the result.
        sp.ParamByName(u"SK_Price").Clear();
        if (!F_Kind.isEmpty())
            sp.ParamByName(u"F_Kind").SetAsString(F_Kind);
        sp.ExecProc();
        return sp.ParamByName(u"SK_Price").AsCurrency();
    } catch (const std::exception&) {
        // Failures are silent here, so a caller cannot tell an error from a party without a last
        // price; both arrive as 0.
        return {};
    }
}

// Opens the goods item's row with its list prices (K_PrRe also as L_P_Omdeh); no row when
// the code is unknown.
void openListPrices(db::Query& q, const QString& K_Code)
{
    // The caller owns the query and must keep it alive while it reads the fields. K.* brings every
    // list price column, which lets the callers choose one by name at run time.
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT K.*, K.K_PrRe AS L_P_Omdeh FROM dbo.KalaId K WHERE K.K_Code = :K_Code"));
    q.ParamByName(u"K_Code").SetAsString(K_Code);
    q.Open();
}

// Gives 0 for an unknown goods item, an empty column name and a column the row does not have.
// FindField is tested for null for that last case, since the column name can come from outside
// this unit.
Currency fieldOrZero(db::Query& q, const QString& name)
{
    if (q.IsEmpty() || name.isEmpty())
        return {};
    db::Field* f = q.FindField(name);
    return f ? f->AsCurrency() : Currency();
}

// The price of a row when the party has no price of his own.
Currency defaultPrice(const QString& K_Code, const QString& GuyCode, const QString& priceColumn, Type_Factors kind)
{
    // The RAVUDU and QXPOS editions skip the company's price-kind option and always go to the list
    // prices. In the others "LA" ends here with the party's last price, and only "LI" goes on to
    // the list.
    const QString edition = Edition();
    if (edition != u"RAVUDU" && edition != u"QXPOS") {
        if (CompanyOptions().Fo_DefKindKalaPrice == u"LA")
            return GetKalaRate(K_Code, GuyCode, kind);
        if (CompanyOptions().Fo_DefKindKalaPrice != u"LI")
            return {};  // "ZE" and anything else
    }
    db::Query q;
    openListPrices(q, K_Code);
    Currency price;
    if (edition == u"RAVUDU") {
        price = fieldOrZero(q, QStringLiteral("K_PrRe"));
    } else if (edition == u"QXPOS") {
        // This is the only edition in which the caller's priceColumn has an effect.
        price = fieldOrZero(q, priceColumn);
    } else {
        // Maps the company's option value to a list column, so "02" reads P_Fo2. A value that is
        // not in the table leaves the price at 0.
        static const std::array<std::pair<const char16_t*, const char16_t*>, 6> lists{{
            {u"RE", u"K_PrRe"}, {u"FO", u"K_PrFo"}, {u"02", u"P_Fo2"}, {u"03", u"P_Fo3"}, {u"04", u"P_Fo4"}, {u"05", u"P_Fo5"}}};
        for (const auto& [value, column] : lists)
            if (CompanyOptions().Fo_DefValueKalaPrice == value)
                price = fieldOrZero(q, QString::fromUtf16(column));
    }
    return price;
}

// Walks the temporary invoice's goods lines, giving each line's values to `line`.
template <typename F>
void forEachGoodsLine(int Id, F line)
{
    // The line query stays open while the callback runs its own statements on the same connection,
    // so the callback needs separate query objects and must not move or reopen the one it is
    // given.
    db::Connection& c = FDM1->MSConnection1;
    db::Query lines(&c);
    lines.SetSQL(QStringLiteral("SELECT RowID, K_Code, K_Qty1, Price, Takhfif FROM dbo.TmpDFactor "
                                "WHERE Id = :Id AND K_Kind = 'F' ORDER BY RowID"));
    lines.ParamByName(u"Id").SetAsInteger(Id);
    lines.Open();
    for (lines.First(); !lines.Eof(); lines.Next())
        line(lines);
}

// The rate of a stepped commission for an amount: the value of the first step whose
// threshold is not below the amount, or whose next threshold is 0.
Currency steppedRate(db::Query& row, Currency amount)
{
    // With ST1 = 1000, ST2 = 5000 and ST3 = 0, an amount of 1000 takes PP1, 3000 takes PP2, and
    // 9000 also takes PP2 because no further step is set.
    for (int j = 1; j <= 10; ++j) {
        const Currency threshold = row.FieldByName(QStringLiteral("ST%1").arg(j)).AsCurrency();
        // The test for j == 10 comes first so that a field ST11 is never asked for.
        const bool last = j == 10 || row.FieldByName(QStringLiteral("ST%1").arg(j + 1)).AsCurrency().IsZero();
        if (threshold >= amount || last)
            return row.FieldByName(QStringLiteral("PP%1").arg(j)).AsCurrency();
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------
// Prices

Currency GetKalaRate(const QString& K_Code, const QString& AccHesab, Type_Factors kind)
{
    // Indexed by the numeric value of the kind, so the order must follow Type_Factors and the kind
    // must lie in 0 to 3. The retail edition uses one code for every kind and does not read the
    // table.
    static const char16_t* const kinds[] = {u"fo", u"kh", u"bfo", u"bkh"};
    const QString F_Kind = retailEdition() ? QStringLiteral("foR") : QString::fromUtf16(kinds[int(kind)]);
    return kalaRate(K_Code, AccHesab, F_Kind);
}

Currency GetKalaRateForDraft(const QString& K_Code, const QString& AccHesab, Type_Draft kind)
{
    // A draft kind matched by none of the branches keeps F_Kind empty, and kalaRate then does not
    // set that parameter at all.
    QString F_Kind;
    if (retailEdition())
        F_Kind = QStringLiteral("foR");
    else if (kind == Type_Draft::SDK_PishFactorForosh || kind == Type_Draft::SDK_SefaresheForosh)
        F_Kind = QStringLiteral("fo");
    else if (kind == Type_Draft::SDK_PishFactorKharid || kind == Type_Draft::SDK_EstelameKharid)
        F_Kind = QStringLiteral("kh");
    return kalaRate(K_Code, AccHesab, F_Kind);
}

Currency GetBrKalaRate(const QString& K_Code, qint16 BrCode, int direction)
{
    try {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("Usp_BrKalaRate;1"));
        sp.ParamByName(u"K_Code").SetAsString(K_Code);
        if (BrCode == 0)
            sp.ParamByName(u"BrCode").Clear();
        else
            sp.ParamByName(u"BrCode").SetAsInteger(BrCode);
        // Any other direction leaves F_Kind unset for the procedure.
        if (direction == 1)
            sp.ParamByName(u"F_Kind").SetAsString(QStringLiteral("Snd"));
        else if (direction == 2)
            sp.ParamByName(u"F_Kind").SetAsString(QStringLiteral("Get"));
        sp.ParamByName(u"SK_Price").Clear();
        sp.ExecProc();
        return sp.ParamByName(u"SK_Price").AsCurrency();
    } catch (const std::exception&) {
        return {};
    }
}

Currency GetPriceForGuy(const QString& GuyCode, const QString& KalaCode)
{
    try {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("CalcPriceForGuy;1"));
        sp.ParamByName(u"GuyCode").SetAsString(GuyCode);
        sp.ParamByName(u"KalaCode").SetAsString(KalaCode);
        sp.ExecProc();
        // A negative result is turned into 0, so callers need only one test for "no price of his
        // own".
        const Currency v = sp.ParamByName(u"RetValue").AsCurrency();
        return v > Currency() ? v : Currency();
    } catch (const db::Error&) {
        ShowMsg(kMsgDbError);
        return {};
    }
}

void FillKalaPricesForGuy(db::DataSet& data, const QString& GuyCode, const QString& priceColumn, bool useGuyPrice,
                          Type_Factors kind)
{
    // The rows are walked from first to last, each with its own database calls, and the dataset is
    // left at its end; a caller that needs a current row has to position it again.
    for (data.First(); !data.Eof(); data.Next()) {
        const QString code = data.FieldByName(u"K_Code").AsString();
        Currency price;
        if (useGuyPrice)
            price = GetPriceForGuy(GuyCode, code);
        // This covers both cases: price is still 0 when useGuyPrice is false, and it is 0 when the
        // party's group has no price. A group price of 12000 is kept and the default is not looked
        // up.
        if (price <= Currency())
            price = defaultPrice(code, GuyCode, priceColumn, kind);
        data.Edit();
        data.FieldByName(u"Price").SetAsCurrency(price);
        data.Post();
    }
}

bool UpdateKalaPrices(const QString& K_Code, Currency NewPrKh, Currency NewPrFo, Currency NewPrRe, Currency NewPrF2,
                      Currency NewPrF3, Currency NewPrF4, Currency NewPrF5)
{
    try {
        // The change, its history and its activity are one unit of work; a failed history
        // or activity record is its own savepoint (UActivity.h), so the change stands.
        db::Transaction work(FDM1->MSConnection1);
        // Starts as zeros, so for a code without a row the history receives seven zero prices. The
        // old prices have to be read before the procedure runs, because afterwards the row holds
        // the new ones.
        TKalaPrices old{};
        {
            // The inner block ends the life of this query before the price procedure is executed.
            db::Query q;
            openListPrices(q, K_Code);
            if (!q.IsEmpty()) {
                // The column order here is the order of the New prices handed to
                // SetKalaPriceParams and of old[0] to old[6] in the history call; a change to one
                // has to be made in all three.
                int i = 0;
                for (const char16_t* c : {u"K_PrKH", u"K_PrFo", u"K_PrRe", u"P_Fo2", u"P_Fo3", u"P_Fo4", u"P_Fo5"})
                    old[i++] = q.FieldByName(QStringView(c)).AsCurrency();
            }
        }
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("UpdateKPriceByOne;1"));
        sp.ParamByName(u"UserCode").SetAsString(Session().UserCode);
        sp.ParamByName(u"K_Code").SetAsString(K_Code);
        SetKalaPriceParams(sp, u"New", {NewPrKh, NewPrFo, NewPrRe, NewPrF2, NewPrF3, NewPrF4, NewPrF5});
        sp.ExecProc();
        // A refusal is no change: the callers must not report one.
        if (sp.ReturnValue().toInt() < 0) {
            // Rolled back before the message, so the transaction is not kept open while the user
            // reads it.
            work.Rollback();
            ShowMsg(kMsgKalaPriceError);
            return false;
        }
        SabtePrHistory(K_Code, Session().UserCode, old[0], old[1], old[2], old[3], old[4], old[5], old[6]);
        // The activity needs a numeric user code, so it is left out when the session has none. The
        // text quotes the prices as they were passed in, not as read back from the table.
        if (!Session().UserCode.isEmpty())
            SabteUserActivity(Session().UserCode.toInt(), AcKindEdit,
                              QStringLiteral("اصلاح کالاNewPF=") + NewPrRe.ToPlainString() + QStringLiteral(",NewPO=")
                                  + NewPrFo.ToPlainString(),
                              K_Code);
        work.Commit();
        return true;
    } catch (const std::exception& e) {
        // By the time this handler runs, leaving the try block has already destroyed the
        // uncommitted transaction, so logging and the message happen outside it.
        LogText(QStringLiteral("General Unit"), ExceptionMessage(e));
        ShowMsg(kMsgKalaPriceError + QStringLiteral("\r\n") + ExceptionMessage(e));
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Tax, duty, profit and value

namespace {

// The statement passed in must take :Code and name its columns HasTax, TaxRate and DutyRate; that
// is what lets goods and services share this routine.
void taxDuty(const QString& sql, const QString& code, Currency base, Currency& tax, Currency& duty)
{
    // Both rates start at 0, so an unknown code and an item without tax end in the same early exit
    // below.
    Currency taxRate, dutyRate;
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(sql);
    q.ParamByName(u"Code").SetAsString(code);
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(u"HasTax").AsBoolean()) {
        taxRate = q.FieldByName(u"TaxRate").AsCurrency();
        dutyRate = q.FieldByName(u"DutyRate").AsCurrency();
    }
    // Duty depends on the tax rate: with TaxRate 0 and DutyRate 3 both results are 0.
    if (taxRate.IsZero()) {
        tax = duty = Currency();
        return;
    }
    // Cutting each amount by itself differs from one cut on the sum: a base of 1050 at 9 and 3
    // percent gives 94 + 31 = 125, while 12 percent at once would give 126.
    tax = percentOf(base, taxRate, Rounding::Trunc);
    duty = percentOf(base, dutyRate, Rounding::Trunc);
}

} // namespace

void CalcKalaTaxDuty(const QString& K_Code, Quantity qty, Currency price, Currency discount, Currency& tax,
                     Currency& duty)
{
    // The base keeps its fraction of a rial here. A base of 11.5 at 9 percent is 1.035 and gives a
    // tax of 1.
    const Currency base = price * qty - discount;
    taxDuty(QStringLiteral("SELECT HasTax, TaxRate, DutyRate FROM dbo.KalaId WHERE K_Code = :Code"), K_Code, base, tax,
            duty);
}

void CalcKalaSTaxDuty(const QString& Ks_Code, Quantity qty, Currency price, Currency discount, Currency& tax,
                      Currency& duty)
{
    // Cutting first can change the tax: 11.5 becomes 11, and 9 percent of that is 0.99, which
    // gives 0 where a goods line would give 1. ServiceLinesTaxOperation cuts at the same two
    // places, so the two must be changed together.
    const Currency base = toRials(price * qty - discount, Rounding::Trunc);
    taxDuty(QStringLiteral("SELECT Ks_HasTax AS HasTax, Ks_TaxRate AS TaxRate, Ks_DutyRate AS DutyRate "
                           "FROM dbo.KalaS WHERE Ks_Code = :Code"),
            Ks_Code, base, tax, duty);
}

void UpdateTmpFactorTax(int Id)
{
    db::Connection& c = FDM1->MSConnection1;
    // One transaction over all lines, so an error part way does not leave some lines with new tax
    // and others with old.
    db::Transaction work(c);
    db::Query update(&c);
    update.SetSQL(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Tax = :K_Tax, K_Duty = :K_Duty WHERE Id = :Id AND RowID = :RowID"));
    forEachGoodsLine(Id, [&](db::Query& line) {
        Currency tax, duty;
        // The stored discount is cut to whole rials before the call, because CalcKalaTaxDuty
        // subtracts whatever it is given: a discount of 100.9 counts as 100.
        CalcKalaTaxDuty(line.FieldByName(u"K_Code").AsString(), Quantity::FromValue(line.FieldByName(u"K_Qty1").Value()),
                        line.FieldByName(u"Price").AsCurrency(),
                        toRials(line.FieldByName(u"Takhfif").AsCurrency(), Rounding::Trunc), tax, duty);
        update.ParamByName(u"K_Tax").SetAsCurrency(tax);
        update.ParamByName(u"K_Duty").SetAsCurrency(duty);
        update.ParamByName(u"Id").SetAsInteger(Id);
        update.ParamByName(u"RowID").SetAsInteger(line.FieldByName(u"RowID").AsLargeInt());
        update.ExecSQL();
    });
    work.Commit();
}

Currency CalcKalaProfit(const QString& K_Code, Quantity qty, Currency price, const QDateTime& date, Currency discount)
{
    db::StoredProc sp(&FDM1->MSConnection1);
    sp.SetStoredProcName(QStringLiteral("LastPr_KhAtDate;1"));
    sp.ParamByName(u"K_Code").SetAsString(K_Code);
    sp.ParamByName(u"T_Code").Clear();
    sp.ParamByName(u"AtDate").SetAsDateTime(date);
    sp.Prepare();
    sp.ExecProc();
    // The purchase price comes back as the procedure's return value, not through an output
    // parameter.
    const Currency lastPurchase = db::ValueConv::AsCurrency(sp.ReturnValue());
    if (lastPurchase <= Currency())
        return {};
    // Only the sale amount is rounded, so the profit may hold a fraction: one item at 1000.5 with
    // a purchase price of 800.25 and no discount gives 1001 - 800.25 = 200.75.
    return toRials(price * qty, Rounding::HalfAwayFromZero) - lastPurchase * qty - discount;
}

void UpdateTmpFactorProfit(int Id)
{
    db::Connection& c = FDM1->MSConnection1;
    db::Transaction work(c);
    db::Query update(&c);
    update.SetSQL(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Profit = :K_Profit WHERE Id = :Id AND RowID = :RowID"));
    // Read once before the loop, so that all lines are measured against purchase prices at the
    // same moment.
    const QDateTime now = sys::Clock::Now();
    forEachGoodsLine(Id, [&](db::Query& line) {
        // Unlike the tax update, the discount is passed on with its fraction.
        const Currency profit =
            CalcKalaProfit(line.FieldByName(u"K_Code").AsString(), Quantity::FromValue(line.FieldByName(u"K_Qty1").Value()),
                           line.FieldByName(u"Price").AsCurrency(), now, line.FieldByName(u"Takhfif").AsCurrency());
        update.ParamByName(u"K_Profit").SetAsCurrency(profit);
        update.ParamByName(u"Id").SetAsInteger(Id);
        update.ParamByName(u"RowID").SetAsInteger(line.FieldByName(u"RowID").AsLargeInt());
        update.ExecSQL();
    });
    work.Commit();
}

Currency GetKalaArzesh(const QString& K_Code, Quantity qty)
{
    if (K_Code.isEmpty())
        return {};
    db::StoredProc sp(&FDM1->MSConnection1);
    sp.SetStoredProcName(QStringLiteral("usp_SK_Arzesh;1"));
    sp.ParamByName(u"K_Code").SetAsString(K_Code);
    // The quantity travels as text with at most three decimals.
    sp.ParamByName(u"K_Qty").SetAsString(qty.Rounded(3).ToString());
    sp.ParamByName(u"Fo_Date").SetAsDateTime(sys::Clock::Now());
    sp.ExecProc();
    const Currency value = sp.ParamByName(u"K_Arzesh").AsCurrency();
    // The procedure values the whole quantity, so it is divided by the quantity to get the cost of
    // one: 10000 for 3 items gives 3333. A value of 0 or below is returned undivided; a positive
    // value with a zero quantity makes quotientInRials throw to the caller.
    if (value > Currency())
        return quotientInRials(value, Currency::FromRaw(qty.Raw()));  // the same 1/10000 scale
    return value;
}

Currency GetRavuduTakhfif(const QString& K_Code, Quantity qty, Currency price)
{
    db::Query q(&FDM1->MSConnection1);
    // The casts fix the parameter types for the server's choice of function. A SELECT without FROM
    // gives exactly one row, so no test for an empty result is needed.
    q.SetSQL(QStringLiteral("SELECT dbo.CalcRavuduTakhfif(:K_Code, :K_UPrice::numeric, :K_Qty::numeric) AS KalaTakhfif"));
    q.ParamByName(u"K_Code").SetAsString(K_Code);
    q.ParamByName(u"K_UPrice").SetAsCurrency(price);
    q.ParamByName(u"K_Qty").SetValue(qty.ToValue());
    q.Open();
    return q.FieldByName(u"KalaTakhfif").AsCurrency();
}

Currency CalcVisitorWage(int TmpFactorId, const QString& V_Code, QString& description, const QDateTime& factorDate)
{
    db::Connection& c = FDM1->MSConnection1;
    db::Query q(&c);
    // When the visitor has several agreements, the one with the lowest AgreeID decides the
    // commission kind; its dates are not looked at in this step.
    q.SetSQL(QStringLiteral("SELECT W.WK_ID, W.WK_BaseOfDecision, W.WK_ShapeOfCalc, W.WK_KindOfCalc, W.WK_TimeOfCalc "
                            "FROM dbo.WageKind W JOIN dbo.Visitor_Agreement V ON W.WK_ID = V.V_KindOfWageID "
                            "WHERE V.V_Code = :V_Code ORDER BY V.AgreeID LIMIT 1"));
    q.ParamByName(u"V_Code").SetAsString(V_Code);
    q.Open();
    if (q.IsEmpty())
        return {};
    // Only the first letter counts, in either case. The lambda reads the current row of q, so all
    // three letters must be taken before q is given its next statement.
    const auto letter = [&q](QStringView field) { return q.FieldByName(field).AsString().trimmed().left(1).toUpper(); };
    const QString base = letter(u"WK_BaseOfDecision");
    const QString shape = letter(u"WK_ShapeOfCalc");
    const QString kind = letter(u"WK_KindOfCalc");
    // Set before anything is worked out, so the description is changed even when the commission
    // comes to 0; without an agreement it keeps the caller's text.
    description = kVisitorWageDesc;

    // For base "K" the server procedure does the whole calculation. Return value 5 means CalcValue
    // holds the commission, -1 means the invoice has no lines and is reported, and any other value
    // gives 0 without a message.
    if (base == u"K") {
        try {
            db::StoredProc sp(&c);
            sp.SetStoredProcName(QStringLiteral("CalcVisitPrice;1"));
            sp.ParamByName(u"TmpFactorID").SetAsInteger(TmpFactorId);
            sp.ParamByName(u"V_Code").SetAsString(V_Code);
            sp.ParamByName(u"FactorDate").SetAsDateTime(factorDate);
            sp.ParamByName(u"CalcValue").SetAsCurrency(Currency());
            sp.ExecProc();
            const int rv = sp.ReturnValue().toInt();
            if (rv == 5)
                return sp.ParamByName(u"CalcValue").AsCurrency();
            if (rv == -1)
                ShowMsg(kMsgNoFactorLines);
            return {};
        } catch (const db::Error&) {
            ShowMsg(kMsgDbError);
            return {};
        }
    }
    if (base != u"F")
        return {};

    q.SetSQL(QStringLiteral("SELECT Sum_Price - Tot_Takhfif AS Net FROM dbo.TmpHFactor WHERE Id = :Id"));
    q.ParamByName(u"Id").SetAsInteger(TmpFactorId);
    q.Open();
    const Currency net = q.IsEmpty() ? Currency() : q.FieldByName(u"Net").AsCurrency();

    // The rate row of the visitor's agreement at invoice time that holds the invoice date.
    const bool stepped = kind == u"P";
    // Both ends of the agreement period are included and compared by day, so the time of the
    // invoice does not matter. Stepped rows are told from flat ones by PricePercent: below 1 for
    // stepped, above 0 for flat.
    q.SetSQL(QStringLiteral("SELECT F.* FROM dbo.WageFactor F JOIN dbo.Visitor_Agreement V ON F.WkID = V.V_KindOfWageID "
                            "WHERE V.V_Code = :V_Code AND V.CalcType = 'OT' "
                            "AND V.AzDate::date <= :FDate::timestamp::date AND :FDate::timestamp::date <= V.TaDate::date "
                            "AND (CASE WHEN :Stepped::boolean THEN F.PricePercent < 1 ELSE F.PricePercent > 0 END) "
                            "ORDER BY V.AgreeID, F.RowID LIMIT 1"));
    q.ParamByName(u"V_Code").SetAsString(V_Code);
    q.ParamByName(u"FDate").SetAsDateTime(factorDate);
    q.ParamByName(u"Stepped").SetAsBoolean(stepped);
    q.Open();
    // Stays 0 when no agreement row holds the invoice date, and the commission is then 0 in either
    // shape.
    Currency rate;
    if (!q.IsEmpty())
        rate = stepped ? steppedRate(q, net) : q.FieldByName(u"PricePercent").AsCurrency();
    if (kind != u"Y" && kind != u"P")
        return {};
    // Shape "D" takes the rate as a percentage of the net amount, shape "P" as a sum in rials. A
    // net of 2050 at 5 percent is 102.5 and becomes 102, the even neighbour. The "P" of the shape
    // is unrelated to the "P" of kind, which means stepped.
    if (shape == u"D")
        return percentOf(net, rate, Rounding::HalfEven);
    if (shape == u"P")
        return toRials(rate, Rounding::HalfEven);
    return {};
}

const TOperation& ServiceLinesTaxOperation()
{
    // The header sums the rows returned by the line update, because in PostgreSQL the outer UPDATE
    // would still see the old line values in the table itself. With :On false, or a tax rate of 0,
    // the inner selects find no row and coalesce writes 0; an invoice without lines gets a header
    // sum of 0.
    static const TOperation op{
        .statement = "WITH l AS (UPDATE dbo.TmpD_FS d SET "
                     "KS_Tax = coalesce((SELECT trunc(trunc(d.Ks_SumPrice - d.Ks_Takhfif) * s.Ks_TaxRate / 100) FROM dbo.KalaS s "
                     "  WHERE s.Ks_Code = d.Ks_Code AND s.Ks_HasTax AND s.Ks_TaxRate <> 0 AND CAST(:On AS boolean)), 0), "
                     "KS_Duty = coalesce((SELECT trunc(trunc(d.Ks_SumPrice - d.Ks_Takhfif) * s.Ks_DutyRate / 100) FROM dbo.KalaS s "
                     "  WHERE s.Ks_Code = d.Ks_Code AND s.Ks_HasTax AND s.Ks_TaxRate <> 0 AND CAST(:On AS boolean)), 0) "
                     "WHERE d.D_FS_Id = :Id RETURNING d.KS_Tax + d.KS_Duty AS t) "
                     "UPDATE dbo.TmpH_FS SET Fs_Sum_Tax = (SELECT coalesce(sum(t), 0) FROM l) WHERE FS_Id = :Id",
        .args = {"On", "Id"},
        .changes = {QStringLiteral("TmpD_FS"), QStringLiteral("TmpH_FS")},
    };
    return op;
}
