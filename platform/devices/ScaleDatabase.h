#pragma once
// The scale maker's own database (the Dibal scales' goods table and its sales tables),
// reached through an adapter of this interface: connect with a login, run parameterised
// statements ("?" for each parameter, in order), commit. The database server it lives on
// is not one this system reaches; an adapter over its client registers here
// (RegisterScaleDatabase), and the tests register the recording fake (ScaleStandIn.h).
// With nothing registered no connection is made.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace dev {

// Where and as whom to connect: the integrated login of the workstation's user, or a
// login of the database server with its password.
struct ScaleDbLogin {
    QString server;
    QString database;
    bool integrated = true;
    QString user;
    QString password;
};

class ScaleDatabase {
public:
    virtual ~ScaleDatabase();
    // Opens the connection and a transaction; raises on failure.
    virtual void Connect(const ScaleDbLogin& login) = 0;
    // A statement that reads: its rows, each a list of the columns' values.
    virtual QList<QVariantList> Select(const QString& sql, const QVariantList& params) = 0;
    // A statement that writes: the rows it touched.
    virtual int Execute(const QString& sql, const QVariantList& params) = 0;
    // Commits what the statements wrote; raises on failure.
    virtual void Commit() = 0;
    // Closes the connection; what was not committed is rolled back.
    virtual void Disconnect() = 0;
};

using ScaleDatabaseFactory = std::function<std::unique_ptr<ScaleDatabase>()>;

// Installs the adapter (nullptr removes it).
void RegisterScaleDatabase(ScaleDatabaseFactory factory);
// A new adapter; nullptr when none is registered.
std::unique_ptr<ScaleDatabase> CreateScaleDatabase();

} // namespace dev
