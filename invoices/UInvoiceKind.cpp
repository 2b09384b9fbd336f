/*
 * Translates an invoice kind into the codes, names, rights and texts that screens, tables and the
 * server use, and translates such codes back into kinds. The data sits in two tables: the rows
 * below, and the document kinds' table reached through doc(); both are selected by the kind's
 * numeric value. Forward converters read an entry directly, while reverse converters scan kAll
 * through find(), so both directions share the same data. Reverse converters from the program's
 * own enums count on a match; those from integers or text return an empty optional when nothing
 * matches.
 */
#include "invoices/UInvoiceKind.h"

#include "core/UShareFormPeers.h"
#include "documents/UDocumentKind.h"

#include <type_traits>

namespace invoice_kind {

namespace {

// One row per kind, in TInvoiceKind's order.
struct TKindRow {
    Type_Factors factors;
    SF_kind sf;
    Type_EBill eBill;
    ParentFormKind pf;
    int server;
    const char* fKind;
    int actionKind;
    const char* rights;
    const char* printCounter;
};

// row() picks an entry by position, so moving or inserting a row without the same change in
// TInvoiceKind gives kinds each other's codes. The server code does not follow the position:
// Purchase is at index 1 with server code 0, and SaleReturn is at index 2 with code 3.
const TKindRow kRows[] = {
    {Type_Factors::F_Fo, SF_kind::SF_FO, Type_EBill::TEB_FO, ParentFormKind::FFo, 1, "fo", 1, "F_FO_Access", "Fo_PrintNU"},
    {Type_Factors::F_KH, SF_kind::SF_KH, Type_EBill::TEB_KH, ParentFormKind::FKh, 0, "kh", 2, "F_KH_Access", "Kh_PrintNU"},
    {Type_Factors::F_BFO, SF_kind::SF_BFO, Type_EBill::TEB_BFO, ParentFormKind::FBFo, 3, "bfo", 3, "F_BFO_Access", "BFo_PrintNU"},
    {Type_Factors::F_BKH, SF_kind::SF_BKH, Type_EBill::TEB_BKH, ParentFormKind::FBKh, 2, "bkh", 4, "F_BKH_Access", "BKH_PrintNU"},
};

// The fields every document kind has are the document kinds' table's.
const TDocumentKind& doc(TInvoiceKind k) { return DocumentKind(TDocKind(int(k))); }

const TKindRow& row(TInvoiceKind k) { return kRows[int(k)]; }

// Takes a predicate over either a kind or a table row, and chooses between them at compile time.
// One callable with TInvoiceKind gets the kind itself, which suits values kept in the document
// kinds' table; any other gets row(k). The first match in kAll's order wins.
template <class Pred>
std::optional<TInvoiceKind> find(Pred pred)
{
    for (const TInvoiceKind k : kAll) {
        if constexpr (std::is_invocable_v<Pred, TInvoiceKind>) {
            if (pred(k))
                return k;
        } else if (pred(row(k))) {
            return k;
        }
    }
    return std::nullopt;
}

TKindTables makeTables(TInvoiceKind k)
{
    const QString tag = Tag(k);
    TKindTables t;
    t.Header = QStringLiteral("dbo.H_") + tag;
    t.Lines = QStringLiteral("dbo.D_") + tag;
    t.NumberColumn = QStringLiteral("Nu") + tag;
    t.IdColumn = QStringLiteral("Id_") + tag;
    t.PriceColumn = QStringLiteral("Price_") + tag;
    t.DateColumn = tag + QStringLiteral("_Date");
    t.DescColumn = tag + QStringLiteral("_Desc");
    // Read from the row, not built from the tag, because its letter case is irregular: BFo_PrintNU
    // beside BKH_PrintNU.
    t.PrintCounterColumn = QString::fromLatin1(row(k).printCounter);
    t.PartyColumn = PartyOwes(k) ? QStringLiteral("Debit_AccCode") : QStringLiteral("Credit_AccCode");
    // Returns leave both expense names empty, so code that builds SQL from them has to look at the
    // kind first.
    if (k == TInvoiceKind::Sale || k == TInvoiceKind::Purchase) {
        t.ExpenseAmountColumn = QStringLiteral("Pr_Haz_Haml_") + tag;
        t.ExpenseAccountColumn = QStringLiteral("Acc_Tarafe_H_") + tag;
    }
    t.StockNumberColumn = GoodsGoOut(k) ? QStringLiteral("Nu_Havaleh") : QStringLiteral("Nu_Resid");
    t.StockLines = GoodsGoOut(k) ? QStringLiteral("D_Havaleh") : QStringLiteral("D_Resid");
    return t;
}

} // namespace

Type_Factors ToTypeFactors(TInvoiceKind k) { return row(k).factors; }
TInvoiceKind FromTypeFactors(Type_Factors t) { return *find([t](const TKindRow& r) { return r.factors == t; }); }

SF_kind ToSFKind(TInvoiceKind k, bool proforma)
{
    // The flag counts only for a sale or a purchase. A return falls through to its ordinary mode,
    // so SaleReturn gives SF_BFO with or without it.
    if (proforma && k == TInvoiceKind::Sale)
        return SF_kind::SF_PishFactor_Fo;
    if (proforma && k == TInvoiceKind::Purchase)
        return SF_kind::SF_PishFactor_KH;
    return row(k).sf;
}

TInvoiceKind FromSFKind(SF_kind s)
{
    // Proforma modes have no row in the table, so they are settled before the lookup, which counts
    // on finding one. The proforma mark is lost on the way: SF_PishFactor_Fo gives Sale, and
    // ToSFKind(Sale) then gives SF_FO.
    if (s == SF_kind::SF_PishFactor_Fo)
        return TInvoiceKind::Sale;
    if (s == SF_kind::SF_PishFactor_KH)
        return TInvoiceKind::Purchase;
    return *find([s](const TKindRow& r) { return r.sf == s; });
}

bool IsProformaMode(SF_kind s) { return s == SF_kind::SF_PishFactor_Fo || s == SF_kind::SF_PishFactor_KH; }

Type_EBill ToTypeEBill(TInvoiceKind k) { return row(k).eBill; }
TInvoiceKind FromTypeEBill(Type_EBill t) { return *find([t](const TKindRow& r) { return r.eBill == t; }); }
ParentFormKind ToPFKind(TInvoiceKind k) { return row(k).pf; }
TInvoiceKind FromPFKind(ParentFormKind p) { return *find([p](const TKindRow& r) { return r.pf == p; }); }

QString DraftDType(TInvoiceKind k) { return doc(k).storedType; }
std::optional<TInvoiceKind> FromDraftDType(const QString& dType)
{
    const QString t = dType.trimmed();
    return find([&t](TInvoiceKind k) { return t == DraftDType(k); });
}

int ServerKind(TInvoiceKind k) { return row(k).server; }
std::optional<TInvoiceKind> FromServerKind(int code)
{
    return find([code](const TKindRow& r) { return r.server == code; });
}

QString FKindText(TInvoiceKind k) { return QString::fromLatin1(row(k).fKind); }
std::optional<TInvoiceKind> FromFKindText(const QString& text)
{
    // The input is lowered but the table's text is not, so fKind must stay in lower case. " BFO "
    // becomes "bfo" and gives SaleReturn.
    const QString t = text.trimmed().toLower();
    return find([&t](const TKindRow& r) { return t == QLatin1String(r.fKind); });
}

int ActionKind(TInvoiceKind k) { return row(k).actionKind; }
std::optional<TInvoiceKind> FromActionKind(int code)
{
    return find([code](const TKindRow& r) { return r.actionKind == code; });
}

QString Tag(TInvoiceKind k) { return doc(k).tag; }
std::optional<TInvoiceKind> FromTag(const QString& tag)
{
    const QString t = tag.trimmed().toUpper();
    return find([&t](TInvoiceKind k) { return t == Tag(k); });
}

const TKindTables& Tables(TInvoiceKind k)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference. The entries must stand in the enum's order because the kind's number is
    // the index.
    static const TKindTables tables[] = {makeTables(TInvoiceKind::Sale), makeTables(TInvoiceKind::Purchase),
                                         makeTables(TInvoiceKind::SaleReturn), makeTables(TInvoiceKind::PurchaseReturn)};
    return tables[int(k)];
}

bool PartyOwes(TInvoiceKind k) { return doc(k).partyOwes; }
bool GoodsGoOut(TInvoiceKind k) { return doc(k).goodsGoOut; }

const AccessToAmaliat& Rights(TInvoiceKind k, const TAccess& access) { return access.*(doc(k).rights); }

AccessToAmaliat& Rights(TInvoiceKind k, TAccess& access)
{
    // std::as_const selects the const overload; without it this function would call itself without
    // end. Casting const away is valid because the caller passed a non-const TAccess.
    return const_cast<AccessToAmaliat&>(Rights(k, std::as_const(access)));
}

QString RightCode(TInvoiceKind k, TypeAmaliat member)
{
    // The row holds the right's name, and its position among the access entries leads to the
    // codes, where the member is the index. A name that is not found gives a null string, so the
    // negative index is never used.
    const int i = FindAccessEntry(QString::fromLatin1(row(k).rights));
    return i < 0 ? QString() : QString::fromLatin1(AccessEntries()[size_t(i)].Codes[size_t(member)]);
}

QString ActivityText(TInvoiceKind k) { return doc(k).activity; }
QString Caption(TInvoiceKind k) { return doc(k).name; }

} // namespace invoice_kind
