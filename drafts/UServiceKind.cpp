#include "drafts/UServiceKind.h"

#include "core/UDM2.h"
#include "shell/UDefined_Value.h"

namespace {

const TServiceKind* serviceRows()
{
    static const TServiceKind r[] = {
        {.mode = Type_FS::S_FS_KH,
         .editMode = Type_EdBillS::EBS_KH,
         .fsKind = QStringLiteral("0"),
         .sale = false,
         .voucherActionKind = 10,
         .linkKind = QStringLiteral("KH_S"),
         .activity = QStringLiteral("فاکتور خرید خدمات"),
         .debtorHeading = false,
         .pickerList = 1,
         .partyButton = QStringLiteral("انتخاب فروشنده"),
         .partyPanel = QStringLiteral("مشخصات فروشنده:"),
         .itemKinds = {QStringLiteral("0"), QStringLiteral("2")},
         .priceColumn = QStringLiteral("Ks_PrKh"),
         .vajhProcedure = QStringLiteral("Sodore_vajh_Pardakhtee;1"),
         .vajhDirection = 1,
         .vajhActivity = QStringLiteral("پرداخت وجه"),
         .vajhWords = QStringLiteral("خريد"),
         .caption = QStringLiteral("ثبت فاکتور خريد خدمات"),
         .viewCaption = QStringLiteral("مشاهده فاکتور خريد خدمات"),
         .lineTitle = QStringLiteral("انتخاب كالا جهت خريد خدمات"),
         .noteValues = DFT_FKH_Khadamat,
         .lineValues = DFT_Kh_Khadamat,
         .completionKind = 13,
         .rights = &TAccess::F_KH_Services,
         .changeDate = &TAccess::FGM_KHS_ChangeDate,
         .rightNew = "101401",
         .rightView = "101402",
         .rightEdit = "101403",
         .rightCancel = "101404",
         .rightChangeDate = "101405"},
        {.mode = Type_FS::S_FS_FO,
         .editMode = Type_EdBillS::EBS_FO,
         .fsKind = QStringLiteral("1"),
         .sale = true,
         .voucherActionKind = 9,
         .linkKind = QStringLiteral("FO_S"),
         .activity = QStringLiteral("فاکتور فروش خدمات"),
         .debtorHeading = true,
         .pickerList = 0,
         .partyButton = QStringLiteral("انتخاب خريدار"),
         .partyPanel = QStringLiteral("مشخصات خريدار:"),
         .itemKinds = {QStringLiteral("1"), QStringLiteral("2")},
         .priceColumn = QStringLiteral("Ks_PrFo"),
         .vajhProcedure = QStringLiteral("Sodore_vajh_Daryaftee;1"),
         .vajhDirection = 0,
         .vajhActivity = QStringLiteral("دریافت وجه"),
         .vajhWords = QStringLiteral("فروش"),
         .caption = QStringLiteral("ثبت فاکتور فروش خدمات"),
         .viewCaption = QStringLiteral("مشاهده فاکتور فروش خدمات"),
         .lineTitle = QStringLiteral("انتخاب كالا جهت فروش خدمات"),
         .noteValues = DFT_FFo_Khadamat,
         .lineValues = DFT_Fo_Khadamat,
         .completionKind = 13,
         .rights = &TAccess::F_FO_Services,
         .changeDate = &TAccess::FGM_FOS_ChangeDate,
         .rightNew = "101501",
         .rightView = "101502",
         .rightEdit = "101503",
         .rightCancel = "101504",
         .rightChangeDate = "101505"},
    };
    return r;
}

} // namespace

QString TServiceKind::partyHeading() const { return debtorHeading ? CompanyOptions().Acc_Bedeh : CompanyOptions().Acc_Bestan; }

bool TServiceKind::offers(const QString& itemKind) const
{
    const QString k = itemKind.trimmed();
    return itemKinds.contains(k.isEmpty() ? QStringLiteral("2") : k);
}

bool TServiceKind::canNew() const { return (UserAccess.*rights).Has(FA_New); }
bool TServiceKind::canView() const { return (UserAccess.*rights).Has(FA_View); }
bool TServiceKind::canEdit() const { return (UserAccess.*rights).Has(FA_Edit); }
bool TServiceKind::canCancel() const { return (UserAccess.*rights).Has(FA_Del); }
bool TServiceKind::canChangeDate() const { return UserAccess.*changeDate; }

const TServiceKind& ServiceKind(Type_FS mode) { return serviceRows()[mode == Type_FS::S_FS_FO ? 1 : 0]; }

const TServiceKind& ServiceKind(Type_EdBillS mode) { return serviceRows()[mode == Type_EdBillS::EBS_FO ? 1 : 0]; }

const TServiceKind* ServiceKindOfCode(const QString& fsKind)
{
    const QString k = fsKind.trimmed();
    for (int i = 0; i < 2; ++i)
        if (serviceRows()[i].fsKind == k)
            return &serviceRows()[i];
    return nullptr;
}
