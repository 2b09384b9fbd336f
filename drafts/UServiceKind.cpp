#include "drafts/UServiceKind.h"

#include "core/UDM2.h"
#include "documents/UDocumentKind.h"
#include "shell/UDefined_Value.h"

namespace {

// A service kind's row: what every document kind has from the document kinds' table, the
// service invoice's own beside it.
TServiceKind withDocument(TDocKind kind, TServiceKind r)
{
    const TDocumentKind& d = DocumentKind(kind);
    r.fsKind = d.storedKind;
    r.sale = d.sale;
    r.activity = d.activity;
    r.debtorHeading = d.debtorHeading;
    r.pickerList = d.pickerList;
    r.partyButton = d.partyButton;
    r.partyPanel = d.partyPanel;
    r.caption = d.caption;
    r.viewCaption = d.viewCaption;
    r.rights = d.rights;
    return r;
}

const TServiceKind* serviceRows()
{
    using K = TDocKind;
    static const TServiceKind r[] = {
        withDocument(K::ServicePurchase, {.mode = Type_FS::S_FS_KH,
         .editMode = Type_EdBillS::EBS_KH,
         .voucherActionKind = 10,
         .linkKind = QStringLiteral("KH_S"),
         .itemKinds = {QStringLiteral("0"), QStringLiteral("2")},
         .priceColumn = QStringLiteral("Ks_PrKh"),
         .vajhProcedure = QStringLiteral("Sodore_vajh_Pardakhtee;1"),
         .vajhDirection = 1,
         .vajhActivity = QStringLiteral("پرداخت وجه"),
         .vajhWords = QStringLiteral("خريد"),
         .lineTitle = QStringLiteral("انتخاب كالا جهت خريد خدمات"),
         .noteValues = DFT_FKH_Khadamat,
         .lineValues = DFT_Kh_Khadamat,
         .completionKind = 13,
         .changeDate = &TAccess::FGM_KHS_ChangeDate,
         .rightNew = "101401",
         .rightView = "101402",
         .rightEdit = "101403",
         .rightCancel = "101404",
         .rightChangeDate = "101405"}),
        withDocument(K::ServiceSale, {.mode = Type_FS::S_FS_FO,
         .editMode = Type_EdBillS::EBS_FO,
         .voucherActionKind = 9,
         .linkKind = QStringLiteral("FO_S"),
         .itemKinds = {QStringLiteral("1"), QStringLiteral("2")},
         .priceColumn = QStringLiteral("Ks_PrFo"),
         .vajhProcedure = QStringLiteral("Sodore_vajh_Daryaftee;1"),
         .vajhDirection = 0,
         .vajhActivity = QStringLiteral("دریافت وجه"),
         .vajhWords = QStringLiteral("فروش"),
         .lineTitle = QStringLiteral("انتخاب كالا جهت فروش خدمات"),
         .noteValues = DFT_FFo_Khadamat,
         .lineValues = DFT_Fo_Khadamat,
         .completionKind = 13,
         .changeDate = &TAccess::FGM_FOS_ChangeDate,
         .rightNew = "101501",
         .rightView = "101502",
         .rightEdit = "101503",
         .rightCancel = "101504",
         .rightChangeDate = "101505"}),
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
