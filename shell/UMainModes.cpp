#include "shell/UMainModes.h"

#include "core/ErrorLog.h"
#include "core/UDM2.h"

#include <QHash>

namespace {

// The fields of the screens not built yet, with their first values.
QHash<QString, QVariant>& pending()
{
    static QHash<QString, QVariant> p = {
        {QStringLiteral("Final_Sanad_Closing"), 0},  // TFFinalSanad: 0 the opening voucher, 1 the closing one
        // TFRepForosh, TFRepBKHarid, TFRepBForosh: 11 one goods item for one party, 12 one
        // goods item for all parties, 21 all goods for one party, 22 all goods for all parties.
        {QStringLiteral("RepForosh_Scope"), 22},
        {QStringLiteral("RepBKHarid_Scope"), 22},
        {QStringLiteral("RepBForosh_Scope"), 22},
        // TFBrResidVajh, TFRepListPrVajh: the branch payments' direction (Type_ResidVajh).
        {QStringLiteral("Selected_ResidVajh_Kind"), 0},
    };
    return p;
}

TModeSetter kept(const QString& name)
{
    return [name](const QVariant& v) { pending()[name] = v; };
}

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

QHash<QString, TModeSetter>& registry()
{
    static QHash<QString, TModeSetter> r = [] {
        QHash<QString, TModeSetter> known = {
            {QStringLiteral("PropertyFactor.Factor_CFAF"), global(PropertyFactor.Factor_CFAF)},
            {QStringLiteral("PropertyPishFactor.Factor_CFAF"), global(PropertyPishFactor.Factor_CFAF)},
            {QStringLiteral("PropertyResidVajh.Nu_CalledForm"), global(PropertyResidVajh.Nu_CalledForm)},
            {QStringLiteral("PropertyResidVajh.TmpSerry_CallForm"), global(PropertyResidVajh.TmpSerry_CallForm)},
            {QStringLiteral("PropertyResidVajh.RV_CFAF"), global(PropertyResidVajh.RV_CFAF)},
        };
        for (auto it = pending().cbegin(); it != pending().cend(); ++it)
            known.insert(it.key(), kept(it.key()));
        return known;
    }();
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

QVariant ModeFieldValue(const QString& name) { return pending().value(name); }
