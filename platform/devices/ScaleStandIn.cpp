#include "platform/devices/ScaleStandIn.h"

#include "platform/devices/DeviceError.h"

namespace dev {

void FakeScaleMessenger::SendMessage(const QString& address, int port, const QString& text)
{
    state_->sent << ScaleMessageSent{address, port, text};
    if (!state_->failWith.isEmpty())
        throw DeviceError("EOleException", state_->failWith);
}

std::shared_ptr<FakeScaleMessenger::State> FakeScaleMessenger::Install()
{
    auto state = std::make_shared<State>();
    RegisterScaleMessenger([state] { return std::make_unique<FakeScaleMessenger>(state); });
    return state;
}

QString ScaleStatement::Text() const
{
    QStringList values;
    for (const QVariant& v : params)
        values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    return sql + QStringLiteral(" [") + values.join(QStringLiteral(", ")) + u']';
}

QStringList FakeScaleDatabase::State::Texts() const
{
    QStringList out;
    for (const ScaleStatement& s : statements)
        out << s.Text();
    return out;
}

void FakeScaleDatabase::Connect(const ScaleDbLogin& login)
{
    state_->logins << login;
    if (!state_->failConnect.isEmpty())
        throw DeviceError("EOleException", state_->failConnect);
    connected_ = true;
}

QList<QVariantList> FakeScaleDatabase::Select(const QString& sql, const QVariantList& params)
{
    if (!connected_)
        throw DeviceError("EOleException", QStringLiteral("not connected"));
    state_->statements << ScaleStatement{sql, params};
    return state_->select ? state_->select(sql, params) : QList<QVariantList>{};
}

int FakeScaleDatabase::Execute(const QString& sql, const QVariantList& params)
{
    if (!connected_)
        throw DeviceError("EOleException", QStringLiteral("not connected"));
    state_->statements << ScaleStatement{sql, params};
    return state_->execute ? state_->execute(sql, params) : 1;
}

void FakeScaleDatabase::Commit()
{
    if (!connected_)
        throw DeviceError("EOleException", QStringLiteral("not connected"));
    ++state_->commits;
}

void FakeScaleDatabase::Disconnect()
{
    if (connected_)
        ++state_->disconnects;
    connected_ = false;
}

std::shared_ptr<FakeScaleDatabase::State> FakeScaleDatabase::Install()
{
    auto state = std::make_shared<State>();
    RegisterScaleDatabase([state] { return std::make_unique<FakeScaleDatabase>(state); });
    return state;
}

} // namespace dev
