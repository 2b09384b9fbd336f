#include "shell/UMainModes.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UDM2.h"

#include <QHash>

Act_Type_Sanad Act_Type = Act_Type_Sanad::New_Sanad;
QString Act_Type_Mosh;
TRozNameKind RozName_Kind = TRozNameKind::TrKoll;
Type_S_Asnad Kind_See = Type_S_Asnad::TrFixed;
TReportItemsKind KM_FormOption = TReportItemsKind::KM_Taraz;

quint8 Final_Sanad_Closing = 0;
quint8 BillList_Bedehkar = 1;
qint32 RepForosh_Scope = 22;
qint32 RepBKHarid_Scope = 22;
qint32 RepBForosh_Scope = 22;

namespace {

template <class T>
TModeSetter global(T& field)
{
    return [&field](const QVariant& v) {
        if constexpr (std::is_enum_v<T>)
            field = T(v.toInt());
        else
            field = v.value<T>();
    };
}

// A field of the company data module, set while it exists.
template <class T>
TModeSetter dm1(T TFDM1::*field)
{
    return [field](const QVariant& v) {
        if (FDM1)
            FDM1->*field = T(v.toInt());
    };
}

QHash<QString, TModeSetter>& registry()
{
    static QHash<QString, TModeSetter> r = {
        {QStringLiteral("Act_Type"), global(Act_Type)},
        {QStringLiteral("Act_Type_Mosh"), global(Act_Type_Mosh)},
        {QStringLiteral("RozName_Kind"), global(RozName_Kind)},
        {QStringLiteral("Kind_See"), global(Kind_See)},
        {QStringLiteral("KM_FormOption"), global(KM_FormOption)},
        {QStringLiteral("Final_Sanad_Closing"), global(Final_Sanad_Closing)},
        {QStringLiteral("BillList_Bedehkar"), global(BillList_Bedehkar)},
        {QStringLiteral("RepForosh_Scope"), global(RepForosh_Scope)},
        {QStringLiteral("RepBKHarid_Scope"), global(RepBKHarid_Scope)},
        {QStringLiteral("RepBForosh_Scope"), global(RepBForosh_Scope)},
        {QStringLiteral("PropertyFactor.Factor_CFAF"), global(PropertyFactor.Factor_CFAF)},
        {QStringLiteral("PropertyPishFactor.Factor_CFAF"), global(PropertyPishFactor.Factor_CFAF)},
        {QStringLiteral("PropertyResidVajh.Nu_CalledForm"), global(PropertyResidVajh.Nu_CalledForm)},
        {QStringLiteral("PropertyResidVajh.TmpSerry_CallForm"), global(PropertyResidVajh.TmpSerry_CallForm)},
        {QStringLiteral("PropertyResidVajh.RV_CFAF"), global(PropertyResidVajh.RV_CFAF)},
        {QStringLiteral("Selected_Factor_Kind"), dm1(&TFDM1::Selected_Factor_Kind)},
        {QStringLiteral("Selected_ResidVajh_Kind"), dm1(&TFDM1::Selected_ResidVajh_Kind)},
        {QStringLiteral("Selected_Edit_ResidVajh"), dm1(&TFDM1::Selected_Edit_ResidVajh)},
        {QStringLiteral("Selected_GhabzKala"), dm1(&TFDM1::Selected_GhabzKala)},
        {QStringLiteral("Selected_EditGhabzKala"), dm1(&TFDM1::Selected_EditGhabzKala)},
        {QStringLiteral("Selected_DraftKind"), dm1(&TFDM1::Selected_DraftKind)},
        {QStringLiteral("Selected_FS_Kind"), dm1(&TFDM1::Selected_FS_Kind)},
        {QStringLiteral("Ed_Bill_S_Kind"), dm1(&TFDM1::Ed_Bill_S_Kind)},
        {QStringLiteral("S_Fz_Kind"), dm1(&TFDM1::S_Fz_Kind)},
        {QStringLiteral("Edit_Fz_Kind"), dm1(&TFDM1::Edit_Fz_Kind)},
        {QStringLiteral("FGuysOption"), dm1(&TFDM1::FGuysOption)},
    };
    return r;
}

} // namespace

void RegisterModeField(const QString& name, TModeSetter setter) { registry().insert(name, std::move(setter)); }

bool IsModeFieldRegistered(const QString& name) { return registry().contains(name); }

void SetModeField(const QString& name, const QVariant& value)
{
    const auto it = registry().constFind(name);
    if (it == registry().constEnd()) {
        LogText(QStringLiteral("SetModeField"), QStringLiteral("no setter for the mode field ") + name);
        return;
    }
    (*it)(value);
}

QStringList ModeFieldNames()
{
    QStringList l = registry().keys();
    l.sort();
    return l;
}
