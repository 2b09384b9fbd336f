/*
 * Keeps one program-wide list of watchers and calls those whose tables are announced. Announce
 * calls them at once, or collects the names while a Hold lives. The last Hold to end passes the
 * collected names on.
 */
#include "core/UChanges.h"

#include "core/UOperation.h"
#include "platform/db/DataSet.h"

#include <QPointer>

namespace changes {

namespace {

struct Watcher {
    QPointer<QObject> owner;
    QStringList tables;
    Listener listener;
};

struct State {
    QList<Watcher> watchers;
    int holds = 0;
    QStringList held;
};

State& state()
{
    static State s;
    return s;
}

bool names(const Watcher& w, const QString& table)
{
    return w.tables.contains(table, Qt::CaseInsensitive);
}

void tell(const QStringList& tables)
{
    State& s = state();
    // The watchers of now: a listener may add or end watches.
    s.watchers.removeIf([](const Watcher& w) { return w.owner.isNull(); });
    const QList<Watcher> now = s.watchers;
    for (const QString& table : tables)
        for (const Watcher& w : now)
            if (!w.owner.isNull() && names(w, table))
                w.listener(table);
}

} // namespace

void Watch(QObject* owner, const QStringList& tables, Listener listener)
{
    if (!owner)
        return;
    state().watchers.push_back({owner, tables, std::move(listener)});
}

void WatchDataSets(QObject* owner, const QString& table, std::initializer_list<db::DataSet*> dataSets,
                   const QString& who)
{
    // Copied into a list because the array behind an initializer_list does not outlive the call.
    QList<db::DataSet*> sets(dataSets);
    Watch(owner, {table}, [sets, who](const QString&) {
        for (db::DataSet* d : sets)
            RefreshShared({d}, who);
    });
}

void Announce(const QStringList& tables)
{
    State& s = state();
    // "Unit1" and then "UNIT1" leave one entry, so the table is told once.
    if (s.holds > 0) {
        for (const QString& t : tables)
            if (!s.held.contains(t, Qt::CaseInsensitive))
                s.held << t;
        return;
    }
    tell(tables);
}

Hold::Hold() { ++state().holds; }

Hold::~Hold()
{
    State& s = state();
    if (--s.holds > 0)
        return;
    // Emptied before telling, so names that a listener announces under a new hold start a fresh
    // list.
    const QStringList held = std::exchange(s.held, {});
    tell(held);
}

} // namespace changes
