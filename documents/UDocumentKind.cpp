/*
 * Holds the table of document kinds and the lookups around it. Four row builders fill in what a
 * family of kinds shares, and the table calls them once per kind in the order of TDocKind, which
 * DocumentKind uses as the index. Rights and colours are stored as member pointers, so a row never
 * holds a user's or a company's values; the accessors read those from the current globals on each
 * call. The DocKindOf overloads turn the windows' older selectors into a kind, which then leads to
 * its row.
 */
#include "documents/UDocumentKind.h"

#include "core/UCompanyOptions.h"
#include "core/UVajhIssue.h"
#include "goods/search/USearchKala.h"

namespace {

using O = TCompanyOptions;

// An invoice kind's row: its procedures, tables and print are named after its tag.
TDocumentKind invoiceRow(TDocKind k, const char* tag, const char16_t* name, const char16_t* caption,
                         const char16_t* viewCaption, const char16_t* label, int help, bool buyer, bool sale,
                         bool owes, SF_kind mode, F_kind search, const char* draftType, const char16_t* activity,
                         AccessToAmaliat TAccess::*rights, bool TAccess::*note, bool TAccess::*handOver,
                         const int O::*header, const int O::*grid)
{
    // The tag is spliced into every server name below: "FO" gives dbo.H_FO, NuFO, Sodore_F_FO;1
    // and F_FO_S. A wrong tag therefore breaks numbering, issue, correction and print together.
    const QString t = QString::fromLatin1(tag);
    TDocumentKind r;
    r.kind = k;
    r.tag = t;
    r.name = QString::fromUtf16(name);
    r.caption = QString::fromUtf16(caption);
    r.viewCaption = QString::fromUtf16(viewCaption);
    r.label = QString::fromUtf16(label);
    r.help = help;
    // Three flags are passed because they part ways for returns. A sale return still has a buyer
    // and sale prices, yet the party does not owe and goods come in; a purchase return has a
    // seller who owes, and goods go out.
    r.partyButton = buyer ? QStringLiteral("انتخاب خريدار") : QStringLiteral("انتخاب فروشنده");
    r.partyPanel = buyer ? QStringLiteral("مشخصات خريدار:") : QStringLiteral("مشخصات فروشنده:");
    r.debtorHeading = owes;
    r.pickerList = buyer ? 0 : 1;
    r.sale = sale;
    r.partyOwes = owes;
    // Goods move against the debt: whoever owes for the document is the one who receives the
    // goods.
    r.goodsGoOut = owes;
    r.lineMode = mode;
    r.search = search;
    r.numbering = TDocNumbering::MaxPlusOne;
    r.numberTable = QStringLiteral("dbo.H_") + t;
    r.numberColumn = QStringLiteral("Nu") + t;
    r.store = TTmpStore::Invoice;
    r.newTemporary = QStringLiteral("New_TmpHFactor");
    // Only the type is set, for an invoice kept as a draft; storedKind stays empty.
    r.storedType = QString::fromLatin1(draftType);
    r.issueProcedure = QStringLiteral("Sodore_F_%1;1").arg(t);
    r.correctProcedure = QStringLiteral("Correction_F_%1;1").arg(t);
    r.copyProcedure = QStringLiteral("Create_View_%1;1").arg(t);
    r.cancelProcedure = QStringLiteral("Del_F_%1;1").arg(t);
    r.printGroup = QStringLiteral("F_%1_S").arg(t);
    r.activity = QString::fromUtf16(activity);
    r.rights = rights;
    r.noteRight = note;
    r.handOverRight = handOver;
    r.headerColour = header;
    r.gridColour = grid;
    return r;
}

// A draft kind's row: the draft procedures and print are the same for every kind.
TDocumentKind draftRow(TDocKind k, const char* dKind, const char* dType, const char16_t* name,
                       const char16_t* caption, const char16_t* viewCaption, bool sale, int pickerList,
                       const char16_t* activity, AccessToAmaliat TAccess::*rights)
{
    // Tag, label, help, note and hand-over rights and colours keep their defaults, so code reading
    // a draft's row must accept empty texts and null pointers there.
    TDocumentKind r;
    r.kind = k;
    r.name = QString::fromUtf16(name);
    r.caption = QString::fromUtf16(caption);
    r.viewCaption = QString::fromUtf16(viewCaption);
    r.partyButton = sale ? QStringLiteral("انتخاب خريدار") : QStringLiteral("انتخاب فروشنده");
    r.partyPanel = sale ? QStringLiteral("مشخصات خريدار:") : QStringLiteral("مشخصات فروشنده:");
    r.debtorHeading = sale;
    // Passed in rather than taken from the side, because the inquiry is on the purchase side but
    // uses -1, the picker's own default, where the purchase proforma uses 1.
    r.pickerList = pickerList;
    r.sale = sale;
    r.partyOwes = sale;
    r.goodsGoOut = sale;
    // Orders and inquiries borrow the proforma modes, so the line mode tells only the side of a
    // draft and not which draft it is.
    r.lineMode = sale ? SF_kind::SF_PishFactor_Fo : SF_kind::SF_PishFactor_KH;
    r.search = sale ? F_kind::FK_FO : F_kind::FK_KH;
    r.numbering = TDocNumbering::DraftNumber;
    r.store = TTmpStore::Invoice;
    r.newTemporary = QStringLiteral("New_TmpHFactor");
    // The server procedures are shared by the drafts, so these two codes are what tells them
    // apart. The type does not follow the side: a sales order is on the sale side but stores "2"
    // and "0".
    r.storedKind = QString::fromLatin1(dKind);
    r.storedType = QString::fromLatin1(dType);
    r.issueProcedure = QStringLiteral("Sabte_Draft;1");
    r.correctProcedure = QStringLiteral("Correction_Draft;1");
    r.copyProcedure = QStringLiteral("Create_View_Draft;1");
    r.cancelProcedure = QStringLiteral("Del_Draft;1");
    r.printGroup = QStringLiteral("PreFactor_S");
    r.activity = QString::fromUtf16(activity);
    r.rights = rights;
    return r;
}

// Both service kinds share their procedures and differ by storedKind, "1" for a sale and "0" for a
// purchase. The line mode, search and newTemporary keep their defaults.
TDocumentKind serviceRow(TDocKind k, bool sale)
{
    TDocumentKind r;
    r.kind = k;
    r.tag = sale ? QStringLiteral("FO_S") : QStringLiteral("KH_S");
    r.name = sale ? QStringLiteral("فاکتور فروش خدمات") : QStringLiteral("فاکتور خريد خدمات");
    r.caption = sale ? QStringLiteral("ثبت فاکتور فروش خدمات") : QStringLiteral("ثبت فاکتور خريد خدمات");
    r.viewCaption = sale ? QStringLiteral("مشاهده فاکتور فروش خدمات") : QStringLiteral("مشاهده فاکتور خريد خدمات");
    r.partyButton = sale ? QStringLiteral("انتخاب خريدار") : QStringLiteral("انتخاب فروشنده");
    r.partyPanel = sale ? QStringLiteral("مشخصات خريدار:") : QStringLiteral("مشخصات فروشنده:");
    r.debtorHeading = sale;
    r.pickerList = sale ? 0 : 1;
    r.sale = sale;
    r.partyOwes = sale;
    // Must be set for both sides, since the default is true and a service moves no goods.
    r.goodsGoOut = false;
    r.numbering = TDocNumbering::ServiceNumber;
    r.store = TTmpStore::Service;
    r.storedKind = sale ? QStringLiteral("1") : QStringLiteral("0");
    r.issueProcedure = QStringLiteral("Sodore_F_S;1");
    r.correctProcedure = QStringLiteral("Correction_F_S;1");
    r.copyProcedure = QStringLiteral("Create_View_FS;1");
    r.cancelProcedure = QStringLiteral("Del_F_S;1");
    r.printGroup = QStringLiteral("Factor_S");
    r.activity = sale ? QStringLiteral("فاکتور فروش خدمات") : QStringLiteral("فاکتور خرید خدمات");
    r.rights = sale ? &TAccess::F_FO_Services : &TAccess::F_KH_Services;
    return r;
}

// A money document's row: a receipt takes money from its party, a payment pays it; the
// party is picked among the buyers under the creditors' heading for a receipt, among the
// sellers under the debtors' heading for a payment.
TDocumentKind moneyRow(TDocKind k, bool pay)
{
    TDocumentKind r;
    r.kind = k;
    r.tag = pay ? QStringLiteral("P") : QStringLiteral("D");
    r.name = pay ? QStringLiteral("پرداخت وجه") : QStringLiteral("دريافت وجه");
    r.caption = pay ? QStringLiteral("ثبت پرداخت وجه") : QStringLiteral("ثبت دريافت وجه");
    r.viewCaption = pay ? QStringLiteral("اصلاح رسيد پرداخت وجه") : QStringLiteral("اصلاح رسيد دريافت وجه");
    r.help = pay ? 120201 : 120101;
    r.partyButton = pay ? QStringLiteral("دريافت کننده") : QStringLiteral("پرداخت کننده");
    r.partyPanel = pay ? QStringLiteral("مشخصات دريافت کننده:") : QStringLiteral("مشخصات پرداخت کننده:");
    r.debtorHeading = pay;
    r.pickerList = pay ? 1 : 0;
    // The side follows the party list, not the flow of money: a receipt picks among buyers and so
    // counts as sale, a payment among sellers.
    r.sale = !pay;
    // Cleared for both kinds; the heading alone differs between them, through debtorHeading.
    r.partyOwes = false;
    r.goodsGoOut = false;
    r.store = TTmpStore::Money;
    // Overrides the default of goods lines. Numbering is left at None, so no number table or
    // column is needed.
    r.lines = TLineKind::Money;
    r.newTemporary = pay ? QStringLiteral("New_TmpH_Pardakhte_Vajh") : QStringLiteral("New_TmpH_Daryaft_Vajh");
    r.issueProcedure = pay ? QStringLiteral("Sodore_vajh_Pardakhtee;1") : QStringLiteral("Sodore_vajh_Daryaftee;1");
    r.correctProcedure = pay ? QStringLiteral("Correction_vajh_Pardakhtee;1") : QStringLiteral("Correction_vajh_Daryaftee;1");
    r.copyProcedure = pay ? QStringLiteral("Create_View_PVajh;1") : QStringLiteral("Create_View_DVajh;1");
    r.cancelProcedure = pay ? QStringLiteral("Del_P_Vajh;1") : QStringLiteral("Del_D_Vajh;1");
    r.printGroup = pay ? QStringLiteral("P_Vajh") : QStringLiteral("D_Vajh");
    // The text comes from the money issue unit, which keeps one wording for both places.
    r.activity = VajhActivityText(pay);
    r.rights = pay ? &TAccess::F_ResidVajh_P : &TAccess::F_ResidVajh_D;
    return r;
}

const TDocumentKind* rows()
{
    using K = TDocKind;
    using A = TAccess;
    // Built on the first call and kept until the program ends, so references handed out stay
    // valid. The order must match TDocKind exactly: a kind added to the enum needs its row at the
    // same position, or every later kind would read its neighbour's row.
    static const TDocumentKind r[] = {
        invoiceRow(K::Sale, "FO", u"فاکتور فروش", u"ثبت فاکتور فروش", u"اصلاح فاکتور فروش", u"ف.فروش", 161011, true, true,
                   true, SF_kind::SF_FO, F_kind::FK_FO, "1", u"فاکتور فروش", &A::F_FO_Access, &A::User_CanSeeNote_InFo,
                   &A::User_CanSeeAnbarAgent_InFo, &O::F_Fo_Color, &O::F_Fo_GridColor),
        invoiceRow(K::Purchase, "KH", u"فاکتور خريد", u"ثبت و صدور فاکتور خريد", u"اصلاح فاکتور خريد", u"ف.خريد", 161010,
                   false, false, false, SF_kind::SF_KH, F_kind::FK_KH, "0", u"فاکتور خريد", &A::F_KH_Access,
                   &A::User_CanSeeNote_InKH, &A::User_CanSeeAnbarAgent_InKH, &O::F_Kh_Color, &O::F_Kh_GridColor),
        invoiceRow(K::SaleReturn, "BFO", u"فاکتور برگشت از فروش", u"ثبت و صدور فاکتور برگشت از فروش",
                   u"اصلاح فاکتور برگشت از فروش", u"ف.برگشت از فروش", 161014, true, true, false, SF_kind::SF_BFO,
                   F_kind::FK_BFO, "2", u"فاکتور برگشت از فروش", &A::F_BFO_Access, &A::User_CanSeeNote_InBFO,
                   &A::User_CanSeeAnbarAgent_InBFO, &O::F_Bfo_Color, &O::F_Bfo_GridColor),
        invoiceRow(K::PurchaseReturn, "BKH", u"فاکتور برگشت از خريد", u"ثبت و صدور فاکتور برگشت از خريد",
                   u"اصلاح فاکتور برگشت از خريد", u"ف.برگشت از خريد", 161013, false, false, true, SF_kind::SF_BKH,
                   F_kind::FK_BKH, "3", u" فاکتور برگشت از خريد ", &A::F_BKH_Access, &A::User_CanSeeNote_InBKH,
                   &A::User_CanSeeAnbarAgent_InBKH, &O::F_Bkh_Color, &O::F_Bkh_GridColor),
        draftRow(K::SaleProforma, "1", "1", u"پيش فاكتور فروش", u"ثبت پيش فاکتور فروش", u"اصلاح فاکتور پيش فاکتور فروش",
                 true, 0, u"پیش فاکتور فروش", &A::F_Fo_PishFactor),
        draftRow(K::PurchaseProforma, "1", "0", u"پيش فاكتور خريد", u"ثبت پيش فاكتور خريد",
                 u"اصلاح فاکتور پيش فاکتور خريد", false, 1, u"پیش فاکتور خرید", &A::F_Kh_PishFactor),
        draftRow(K::SalesOrder, "2", "0", u"سفارش فروش", u"ثبت سفارش فروش", u"اصلاح سفارش فروش", true, 0, u"سفارش فروش",
                 &A::F_FoOrder),
        draftRow(K::PurchaseInquiry, "3", "0", u"استعلام خريد", u"ثبت استعلام كالا جهت خريد", u"", false, -1,
                 u"استعلام خرید", &A::F_Estelam),
        serviceRow(K::ServicePurchase, false),
        serviceRow(K::ServiceSale, true),
        moneyRow(K::Receipt, false),
        moneyRow(K::Payment, true),
    };
    return r;
}

} // namespace

// There is no range check: Sale is index 0 and Payment, the last, is 11, so the argument must be a
// real enumerator.
const TDocumentKind& DocumentKind(TDocKind kind) { return rows()[int(kind)]; }

// The options are read on each call, so a changed heading shows without rebuilding the table.
QString TDocumentKind::partyHeading() const { return debtorHeading ? CompanyOptions().Acc_Bedeh : CompanyOptions().Acc_Bestan; }

const AccessToAmaliat& TDocumentKind::userRights() const
{
    // A reference is returned, so the empty rights need an object that outlives the call; it is
    // value-initialised and shared by every row without rights.
    static const AccessToAmaliat none{};
    return rights ? UserAccess.*rights : none;
}

QString OptionColourSheet(int c)
{
    // Since 0 means no colour, black cannot be chosen through an option.
    if (c <= 0 || c > 0xFFFFFF)
        return {};
    // Red sits in the lowest byte, the reverse of the usual web order. For 0x0080FF the low byte
    // gives 255, the next 128 and the top 0, so the result is rgb(255, 128, 0).
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

// Only invoice rows set the colour pointers; the null test gives the other kinds an empty sheet,
// as an option of 0 does.
QString TDocumentKind::headerSheet() const { return headerColour ? OptionColourSheet(CompanyOptions().*headerColour) : QString(); }
QString TDocumentKind::gridSheet() const { return gridColour ? OptionColourSheet(CompanyOptions().*gridColour) : QString(); }

TDocKind DocKindOf(Type_Factors t)
{
    switch (t) {
    case Type_Factors::F_Fo: return TDocKind::Sale;
    case Type_Factors::F_KH: return TDocKind::Purchase;
    case Type_Factors::F_BFO: return TDocKind::SaleReturn;
    case Type_Factors::F_BKH: break;
    }
    // Reached for F_BKH, and also for a value outside the enumerators, so the function always has
    // an answer.
    return TDocKind::PurchaseReturn;
}

std::optional<TDocKind> DocKindOf(Type_Draft t)
{
    switch (t) {
    case Type_Draft::SDK_PishFactorForosh: return TDocKind::SaleProforma;
    case Type_Draft::SDK_PishFactorKharid: return TDocKind::PurchaseProforma;
    case Type_Draft::SDK_SefaresheForosh: return TDocKind::SalesOrder;
    case Type_Draft::SDK_EstelameKharid: return TDocKind::PurchaseInquiry;
    // These two have no row in the table, so callers must test the result before using it as a
    // kind.
    case Type_Draft::SDK_NONE:
    case Type_Draft::SDK_RequestKhaid: break;
    }
    return std::nullopt;
}

// In this and the next three conversions only one value is tested and everything else falls to the
// other side, so an unexpected selector becomes a service purchase or a receipt.
TDocKind DocKindOf(Type_FS t) { return t == Type_FS::S_FS_FO ? TDocKind::ServiceSale : TDocKind::ServicePurchase; }
TDocKind DocKindOf(Type_EdBillS t) { return t == Type_EdBillS::EBS_FO ? TDocKind::ServiceSale : TDocKind::ServicePurchase; }
TDocKind DocKindOf(Type_ResidVajh t) { return t == Type_ResidVajh::R_PV ? TDocKind::Payment : TDocKind::Receipt; }
TDocKind DocKindOf(Type_EditResidVajh t) { return t == Type_EditResidVajh::E_R_PV ? TDocKind::Payment : TDocKind::Receipt; }

TDocKind DocKindOf(SF_kind s)
{
    switch (s) {
    case SF_kind::SF_FO:
    // This does not undo a draft row's lineMode: a sales proforma stores SF_PishFactor_Fo, which
    // comes back as Sale and not as SaleProforma.
    case SF_kind::SF_PishFactor_Fo: return TDocKind::Sale;
    case SF_kind::SF_KH:
    case SF_kind::SF_PishFactor_KH: return TDocKind::Purchase;
    case SF_kind::SF_BFO: return TDocKind::SaleReturn;
    case SF_kind::SF_BKH: break;
    }
    return TDocKind::PurchaseReturn;
}

// Both tests compare positions in TDocKind: invoices are 0 to 3 and drafts 4 to 7, while service
// and money kinds, 8 to 11, answer false to both. Reordering the enum or adding a kind inside a
// group means checking these bounds.
bool IsInvoiceKind(TDocKind k) { return k <= TDocKind::PurchaseReturn; }
bool IsDraftKind(TDocKind k) { return k >= TDocKind::SaleProforma && k <= TDocKind::PurchaseInquiry; }
