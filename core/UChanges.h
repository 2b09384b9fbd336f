#pragma once
// Changes announced, not refreshed by hand: a declared operation names the tables its
// success changes (TOperation::changes) and the run announces them; the shared copies of
// the data modules and the open screens that show a table watch it and read it again.
//
//   changes::WatchDataSets(this, "Unit1", {&TUnit}, objectName());   // a shared copy
//   changes::Watch(this, {"Unit1"}, [this](const QString&) { RefreshList(); });
//
// Bulk work holds the announcements back until it ends (changes::Hold): then each table
// is announced once. A watch ends with its owner.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace db {
class DataSet;
}

namespace changes {

using Listener = std::function<void(const QString& table)>;

// Calls the listener after each announcement of one of the tables (names compared
// without case), while owner lives.
void Watch(QObject* owner, const QStringList& tables, Listener listener);
// Reads the open datasets again after each announcement of the table; a database error is
// written to the error log under `who`.
void WatchDataSets(QObject* owner, const QString& table, std::initializer_list<db::DataSet*> dataSets,
                   const QString& who);
// Tells the watchers of the tables (after the holds, when there are any).
void Announce(const QStringList& tables);

// While a hold lives, announcements wait; when the last one ends, each table announced
// meanwhile is announced once.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

} // namespace changes
