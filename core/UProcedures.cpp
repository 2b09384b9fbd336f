/*
 * Answers whether a procedure exists from a per-connection set of names, so that repeated
 * questions cost one query. HasProcedure turns the asked name into the stored form and looks it up
 * in the set that catalogueOf finds or reads.
 */
#include "core/UProcedures.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QObject>
#include <QSet>

namespace {

struct Catalogue {
    int pid = 0;
    QString database;
    QSet<QString> names;   // lower case, without the schema
};

QHash<const db::Connection*, Catalogue>& catalogues()
{
    static QHash<const db::Connection*, Catalogue> c;
    return c;
}

// "New_Heads;1", "dbo.New_Heads" → "new_heads".
QString bareName(const QString& name)
{
    QString n = name.section(u';', 0, 0).trimmed();
    if (n.contains(u'.'))
        n = n.section(u'.', -1);
    return n.toLower();
}

// Returns a pointer into the shared hash, which a later insert or removal can invalidate, so use
// it at once and do not keep it.
const Catalogue* catalogueOf(db::Connection& c)
{
    auto& all = catalogues();
    const auto it = all.constFind(&c);
    // An entry counts only for the same server process and database; a difference in either leads
    // to a new read that replaces it.
    if (it != all.constEnd() && it->pid == c.ServerPid() && it->database == c.Database())
        return &*it;
    Catalogue cat{c.ServerPid(), c.Database(), {}};
    try {
        const db::Result r = c.Execute(QStringLiteral("SELECT DISTINCT lower(p.proname) FROM pg_proc p "
                                                      "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'dbo'"),
                                       {}, db::LostCause::ServiceQuery);
        for (const db::DataSet::Row& row : r.rows)
            cat.names.insert(row.value(0).toString());
    } catch (const db::Error& e) {
        // Asked again at the next look; until then the procedures count as missing.
        LogException(QStringLiteral("Procedures"), e);
        return nullptr;
    }
    static QSet<const db::Connection*> watched;
    // Connected once per connection object, since a re-read would otherwise add the same handlers
    // again.
    if (!watched.contains(&c)) {
        // A session's catalogue goes with the session, and with the connection.
        watched.insert(&c);
        QObject::connect(&c, &db::Connection::ConnectedChanged, &c, [p = &c] { catalogues().remove(p); });
        // The dying connection's pointer serves only as a key here and is not dereferenced.
        QObject::connect(&c, &QObject::destroyed, [p = &c] {
            catalogues().remove(p);
            watched.remove(p);
        });
    }
    return &*all.insert(&c, cat);
}

} // namespace

bool HasProcedure(db::Connection& c, const QString& name)
{
    if (!c.Connected())
        return false;
    const Catalogue* cat = catalogueOf(c);
    return cat && cat->names.contains(bareName(name));
}

bool YearHasProcedure(const QString& name) { return FDM1 && HasProcedure(FDM1->MSConnection1, name); }
