/*
 * Serves a fixed table of four draft kinds and looks a row up either by its mode or by the kind
 * and type codes stored with a document. The rows are built once, on the first lookup, by merging
 * the matching document kind's row with the values only a draft has. Both lookups return a pointer
 * into that table, or null when no row matches, so callers must test the result before using it.
 */
#include "drafts/UDraftKind.h"

#include "core/UDM2.h"
#include "documents/UDocumentKind.h"
#include "goods/search/USearchKala.h"

namespace {

// A draft kind's row: what every document kind has from the document kinds' table, the
// draft's own beside it.
TDraftKind fromDocument(Type_Draft mode, TDocKind kind, bool visitorPage, int contextKind, TDraftOuList additions,
                        TDraftOuList deductions, const char* rightNew, const char* rightView, const char* rightCorrect,
                        const char* rightCancel)
{
    const TDocumentKind& d = DocumentKind(kind);
    // Designated initializers must keep the order in which TDraftKind declares its fields;
    // reordering them there breaks the build here.
    return {.mode = mode,
            .dKind = d.storedKind,
            .dType = d.storedType,
            .sale = d.sale,
            .caption = d.caption,
            .partyButton = d.partyButton + QStringLiteral("  Ctrl+F3"),
            .debtorHeading = d.debtorHeading,
            .pickerList = d.pickerList,
            .visitorPage = visitorPage,
            .lineMode = d.lineMode,
            .contextKind = contextKind,
            .name = d.name,
            .closingName = d.name + QStringLiteral(" "),
            .activity = d.activity,
            .additions = std::move(additions),
            .deductions = std::move(deductions),
            .rights = d.rights,
            .rightNew = rightNew,
            .rightView = rightView,
            .rightCorrect = rightCorrect,
            .rightCancel = rightCancel};
}

const TDraftKind* rows()
{
    using D = Type_Draft;
    using K = TDocKind;
    // Built on the first call and kept until the program ends, so pointers to rows stay valid;
    // texts taken from the document kinds are fixed at that moment. The last four strings of a row
    // go in as new, view, correct, cancel, which is not numeric order: in the first row correct is
    // 10160104 and cancel 10160103.
    static const TDraftKind r[] = {
        fromDocument(D::SDK_PishFactorForosh, K::SaleProforma, true, 4,
                     {QStringLiteral("1"), QStringLiteral("1"), 111, QStringLiteral("موارد اضافه شونده بر مبلغ پيش فاکتور فروش")},
                     {QStringLiteral("1"), QStringLiteral("0"), 110, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور فروش")},
                     "10160101", "10160102", "10160104", "10160103"),
        fromDocument(D::SDK_PishFactorKharid, K::PurchaseProforma, false, 5,
                     {QStringLiteral("0"), QStringLiteral("1"), 101, QStringLiteral("موارد اضافه شونده بر مبلغ پيش فاکتور خريد")},
                     {QStringLiteral("0"), QStringLiteral("0"), 100, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور خريد")},
                     "10160201", "10160202", "10160204", "10160203"),
        fromDocument(D::SDK_SefaresheForosh, K::SalesOrder, true, 4,
                     {QStringLiteral("1"), QStringLiteral("1"), 111, QStringLiteral("موارد اضافه شونده بر مبلغ سفارش فروش")},
                     {QStringLiteral("1"), QStringLiteral("0"), 110, QStringLiteral("موارد کسر شونده از مبلغ سفارش فروش")},
                     "10160301", "10160302", "10160304", "10160303"),
        // The inquiry's additions and deductions: the purchase lists, titled as the purchase
        // proforma's.
        fromDocument(D::SDK_EstelameKharid, K::PurchaseInquiry, false, 5,
                     {QStringLiteral("0"), QStringLiteral("1"), 101, QStringLiteral("موارد اضافه شونده بر مبلغ پيش فاکتور خريد")},
                     {QStringLiteral("0"), QStringLiteral("0"), 100, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور خريد")},
                     "10160401", "10160402", "10160404", "10160403"),
    };
    return r;
}

} // namespace

// Asks the company options on each call, so the heading is not frozen in the table as the captions
// are.
QString TDraftKind::partyHeading() const { return debtorHeading ? CompanyOptions().Acc_Bedeh : CompanyOptions().Acc_Bestan; }

F_kind TDraftKind::searchKind() const { return sale ? F_kind::FK_FO : F_kind::FK_KH; }

// The null test must come first: rights is a pointer to member, and applying a null one is
// undefined behaviour. A kind without rights therefore answers false.
bool TDraftKind::canNew() const { return rights && (UserAccess.*rights).Has(FA_New); }

const TDraftKind* DraftKind(Type_Draft mode)
{
    // The bound repeats the table's row count here and in DraftKindOfCodes; a row added to the
    // table needs both raised to be found.
    for (int i = 0; i < 4; ++i)
        if (rows()[i].mode == mode)
            return &rows()[i];
    return nullptr;
}

const TDraftKind* DraftKindOfCodes(int dKind, int dType)
{
    for (int i = 0; i < 4; ++i) {
        const TDraftKind& k = rows()[i];
        // For kind 2 the type is ignored, so the first row in table order with stored kind 2 wins,
        // whatever dType holds; for other kinds both codes must match.
        if (k.storedKind() == dKind && (dKind == 2 || k.storedType() == dType))
            return &k;
    }
    return nullptr;
}
