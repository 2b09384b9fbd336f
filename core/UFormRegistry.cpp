/*
 * Maps screen class names to factories, so a caller can open a screen by name without including
 * its header. Four process-wide tables are filled by the Register functions and read by the
 * lookups, which report an unknown key as null, false or an empty list. Registration has to come
 * before lookup, and registering a key again replaces its earlier entry.
 */
#include "core/UFormRegistry.h"

#include <QHash>
#include <QWidget>

namespace {

struct Entry {
    TFormFactory factory;
    const QMetaObject* meta = nullptr;
};

// Built on the first call, so a registration made during another file's static initialisation
// finds it ready.
QHash<QString, Entry>& registry()
{
    static QHash<QString, Entry> r;
    return r;
}

// Keyed by action, then screen class.
QHash<QString, QHash<QString, TFormFactory>>& openings()
{
    static QHash<QString, QHash<QString, TFormFactory>> o;
    return o;
}

QHash<QString, QHash<QString, TFormReopening>>& reopenings()
{
    static QHash<QString, QHash<QString, TFormReopening>> o;
    return o;
}

// Keyed by screen class, then the arguments' type.
QHash<QString, QHash<QByteArray, TFormFactoryWith>>& factoriesWith()
{
    static QHash<QString, QHash<QByteArray, TFormFactoryWith>> f;
    return f;
}

} // namespace

void RegisterFormWith(const QString& className, const char* argsType, TFormFactoryWith factory)
{
    factoriesWith()[className].insert(QByteArray(argsType), std::move(factory));
}

// argsType is compared by its text, not its address, and is the only check made on args: the
// pointer reaches the factory untyped, so both sides must name the same type.
QWidget* CreateRegisteredFormWith(const QString& className, const char* argsType, QWidget* owner, const void* args)
{
    const auto c = factoriesWith().constFind(className);
    if (c == factoriesWith().constEnd())
        return nullptr;
    const auto f = c->constFind(QByteArray(argsType));
    if (f == c->constEnd())
        return nullptr;
    QWidget* w = (*f)(owner, args);
    if (w && w->objectName().isEmpty())
        w->setObjectName(FormComponentName(className));
    return w;
}

void RegisterForm(const QString& className, TFormFactory factory, const QMetaObject* meta)
{
    registry().insert(className, {std::move(factory), meta});
}

bool IsFormRegistered(const QString& className) { return registry().contains(className); }

// An unknown class yields a default Entry, so null covers both an unregistered screen and one
// registered without meta.
const QMetaObject* RegisteredFormMeta(const QString& className) { return registry().value(className).meta; }

QWidget* CreateRegisteredForm(const QString& className, QWidget* owner)
{
    const auto it = registry().constFind(className);
    if (it == registry().constEnd())
        return nullptr;
    QWidget* w = it->factory(owner);
    if (w && w->objectName().isEmpty())
        w->setObjectName(FormComponentName(className));
    return w;
}

QStringList RegisteredForms()
{
    QStringList l = registry().keys();
    l.sort();
    return l;
}

// Drops one leading T: "TFReporter" gives "FReporter", while a name without it stays as it is.
QString FormComponentName(const QString& className)
{
    return className.startsWith(u'T') ? className.mid(1) : className;
}

void RegisterOpening(const QString& action, const QString& className, TFormFactory open)
{
    openings()[action].insert(className, std::move(open));
}

const TFormFactory* FindOpening(const QString& action, const QString& className)
{
    const auto a = openings().constFind(action);
    if (a == openings().constEnd())
        return nullptr;
    const auto c = a->constFind(className);
    // Points into the table itself: use it before the next registration, which may move the entry.
    return c == a->constEnd() ? nullptr : &*c;
}

void RegisterReopening(const QString& action, const QString& className, TFormReopening again)
{
    reopenings()[action].insert(className, std::move(again));
}

const TFormReopening* FindReopening(const QString& action, const QString& className)
{
    const auto a = reopenings().constFind(action);
    if (a == reopenings().constEnd())
        return nullptr;
    const auto c = a->constFind(className);
    return c == a->constEnd() ? nullptr : &*c;
}

QStringList OpeningsOf(const QString& className)
{
    QStringList l;
    for (auto it = openings().cbegin(); it != openings().cend(); ++it)
        if (it->contains(className))
            l << it.key();
    // Hash order is arbitrary; sorting makes the result repeatable.
    l.sort();
    return l;
}
