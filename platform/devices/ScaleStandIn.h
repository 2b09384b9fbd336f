#pragma once
// The tests' stand-ins for the scale maker's component and database: a messenger that
// records what it was asked to send (and fails with a set text), and a database that
// records every login and statement with its parameters, answers reads from the test's
// own function and counts the commits. Install() registers a fake sharing the returned
// state; RegisterScaleMessenger/RegisterScaleDatabase(nullptr) removes it.

#include "platform/devices/ScaleDatabase.h"
#include "platform/devices/ScaleMessenger.h"

#include <QStringList>

namespace dev {

struct ScaleMessageSent {
    QString address;
    int port = 0;
    QString text;
};

class FakeScaleMessenger : public ScaleMessenger {
public:
    struct State {
        QList<ScaleMessageSent> sent;
        QString failWith;  // not empty: each send fails with this message
    };
    explicit FakeScaleMessenger(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void SendMessage(const QString& address, int port, const QString& text) override;
    static std::shared_ptr<State> Install();

private:
    std::shared_ptr<State> state_;
};

struct ScaleStatement {
    QString sql;
    QVariantList params;
    // The statement and its parameters as one text: "sql [p1, p2]" (a null "NULL").
    QString Text() const;
};

class FakeScaleDatabase : public ScaleDatabase {
public:
    struct State {
        QList<ScaleDbLogin> logins;
        QList<ScaleStatement> statements;  // reads and writes, in order
        int commits = 0;
        int disconnects = 0;
        QString failConnect;  // not empty: Connect fails with this message
        // The rows of a read (none when not set) and a write's count (1 when not set).
        std::function<QList<QVariantList>(const QString& sql, const QVariantList& params)> select;
        std::function<int(const QString& sql, const QVariantList& params)> execute;
        // The statements' texts (ScaleStatement::Text), in order.
        QStringList Texts() const;
    };
    explicit FakeScaleDatabase(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void Connect(const ScaleDbLogin& login) override;
    QList<QVariantList> Select(const QString& sql, const QVariantList& params) override;
    int Execute(const QString& sql, const QVariantList& params) override;
    void Commit() override;
    void Disconnect() override;
    static std::shared_ptr<State> Install();

private:
    std::shared_ptr<State> state_;
    bool connected_ = false;
};

} // namespace dev
