#include "drafts/UDraftKind.h"

#include "core/UDM2.h"
#include "goods/search/USearchKala.h"

namespace {

const TDraftKind* rows()
{
    static const TDraftKind r[] = {
        {.mode = Type_Draft::SDK_PishFactorForosh,
         .dKind = QStringLiteral("1"),
         .dType = QStringLiteral("1"),
         .sale = true,
         .caption = QStringLiteral("ثبت پيش فاکتور فروش"),
         .partyButton = QStringLiteral("انتخاب خريدار  Ctrl+F3"),
         .debtorHeading = true,
         .pickerList = 0,
         .visitorPage = true,
         .lineMode = SF_kind::SF_PishFactor_Fo,
         .contextKind = 4,
         .name = QStringLiteral("پيش فاكتور فروش"),
         .closingName = QStringLiteral("پيش فاكتور فروش "),
         .activity = QStringLiteral("پیش فاکتور فروش"),
         .additions = {QStringLiteral("1"), QStringLiteral("1"), 111, QStringLiteral("موارد اضافه شونده بر مبلغ پيش فاکتور فروش")},
         .deductions = {QStringLiteral("1"), QStringLiteral("0"), 110, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور فروش")},
         .rights = &TAccess::F_Fo_PishFactor,
         .rightNew = "10160101",
         .rightView = "10160102",
         .rightCorrect = "10160104",
         .rightCancel = "10160103"},
        {.mode = Type_Draft::SDK_PishFactorKharid,
         .dKind = QStringLiteral("1"),
         .dType = QStringLiteral("0"),
         .sale = false,
         .caption = QStringLiteral("ثبت پيش فاكتور خريد"),
         .partyButton = QStringLiteral("انتخاب فروشنده  Ctrl+F3"),
         .debtorHeading = false,
         .pickerList = 1,
         .visitorPage = false,
         .lineMode = SF_kind::SF_PishFactor_KH,
         .contextKind = 5,
         .name = QStringLiteral("پيش فاكتور خريد"),
         .closingName = QStringLiteral("پيش فاكتور خريد "),
         .activity = QStringLiteral("پیش فاکتور خرید"),
         .additions = {QStringLiteral("0"), QStringLiteral("1"), 101, QStringLiteral("موارد اضافه شونده بر مبلغ پيش فاکتور خريد")},
         .deductions = {QStringLiteral("0"), QStringLiteral("0"), 100, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور خريد")},
         .rights = &TAccess::F_Kh_PishFactor,
         .rightNew = "10160201",
         .rightView = "10160202",
         .rightCorrect = "10160204",
         .rightCancel = "10160203"},
        {.mode = Type_Draft::SDK_SefaresheForosh,
         .dKind = QStringLiteral("2"),
         .dType = QStringLiteral("0"),
         .sale = true,
         .caption = QStringLiteral("ثبت سفارش فروش"),
         .partyButton = QStringLiteral("انتخاب خريدار  Ctrl+F3"),
         .debtorHeading = true,
         .pickerList = 0,
         .visitorPage = true,
         .lineMode = SF_kind::SF_PishFactor_Fo,
         .contextKind = 4,
         .name = QStringLiteral("سفارش فروش"),
         .closingName = QStringLiteral("سفارش فروش "),
         .activity = QStringLiteral("سفارش فروش"),
         .additions = {QStringLiteral("1"), QStringLiteral("1"), 111, QStringLiteral("موارد اضافه شونده بر مبلغ سفارش فروش")},
         .deductions = {QStringLiteral("1"), QStringLiteral("0"), 110, QStringLiteral("موارد کسر شونده از مبلغ سفارش فروش")},
         .rights = &TAccess::F_FoOrder,
         .rightNew = "10160301",
         .rightView = "10160302",
         .rightCorrect = "10160304",
         .rightCancel = "10160303"},
        // The inquiry's additions and deductions: the purchase lists, titled as the purchase
        // proforma's.
        {.mode = Type_Draft::SDK_EstelameKharid,
         .dKind = QStringLiteral("3"),
         .dType = QStringLiteral("0"),
         .sale = false,
         .caption = QStringLiteral("ثبت استعلام كالا جهت خريد"),
         .partyButton = QStringLiteral("انتخاب فروشنده  Ctrl+F3"),
         .debtorHeading = false,
         .pickerList = -1,
         .visitorPage = false,
         .lineMode = SF_kind::SF_PishFactor_KH,
         .contextKind = 5,
         .name = QStringLiteral("استعلام خريد"),
         .closingName = QStringLiteral("استعلام خريد "),
         .activity = QStringLiteral("استعلام خرید"),
         .additions = {QStringLiteral("0"), QStringLiteral("1"), 101, QStringLiteral("موارد اضافه شونده بر مبلغ پيش فاکتور خريد")},
         .deductions = {QStringLiteral("0"), QStringLiteral("0"), 100, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور خريد")},
         .rights = &TAccess::F_Estelam,
         .rightNew = "10160401",
         .rightView = "10160402",
         .rightCorrect = "10160404",
         .rightCancel = "10160403"},
    };
    return r;
}

} // namespace

QString TDraftKind::partyHeading() const { return debtorHeading ? CompanyOptions().Acc_Bedeh : CompanyOptions().Acc_Bestan; }

F_kind TDraftKind::searchKind() const { return sale ? F_kind::FK_FO : F_kind::FK_KH; }

bool TDraftKind::canNew() const { return rights && (UserAccess.*rights).Has(FA_New); }

const TDraftKind* DraftKind(Type_Draft mode)
{
    for (int i = 0; i < 4; ++i)
        if (rows()[i].mode == mode)
            return &rows()[i];
    return nullptr;
}

const TDraftKind* DraftKindOfCodes(int dKind, int dType)
{
    for (int i = 0; i < 4; ++i) {
        const TDraftKind& k = rows()[i];
        if (k.storedKind() == dKind && (dKind == 2 || k.storedType() == dType))
            return &k;
    }
    return nullptr;
}
