#include "core/USecrets.h"

#include "core/UDM0.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScramble.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace {

const QString kMark = QStringLiteral("SK2:");
const QString kFormerMark = QStringLiteral("SK1:");

} // namespace

QByteArray InstallationSecretKey(const QString& right)
{
    if (!FDM0)
        throw ESecretUnavailable(kMsgSecretRefused);
    // A connection of its own, as the user's login: the master connection may be the
    // installation login's.
    db::Connection c;
    c.CopySettingsFrom(FDM0->MDB_Connection);
    c.SetDatabase(FDM0->MDB_Connection.Database());
    if (!UserLoginName.isEmpty()) {
        c.SetUsername(UserLoginName);
        c.SetPassword(UserLoginPassword);
    }
    c.Connect();
    QByteArray key;
    try {
        key = c.Execute(QStringLiteral("SELECT dbo.QX_SecretKey($1)"), {right}).rows.first().first().toByteArray();
    } catch (const db::Error& e) {
        if (e.SqlState() == u"42501")
            throw ESecretUnavailable(kMsgSecretRefused);
        throw;
    }
    if (key.size() != 32)
        throw ESecretUnavailable(kMsgSecretUnreadable);
    return key;
}

QString OpenPeerSecret(db::Connection& c, const QString& right, const QString& table, const QString& column,
                       const QString& row)
{
    try {
        return c.Execute(QStringLiteral("SELECT dbo.OpenSecret($1, $2, $3, $4)"), {right, table, column, row})
            .rows.first()
            .first()
            .toString();
    } catch (const db::Error& e) {
        if (e.SqlState() == u"42501")
            throw ESecretUnavailable(kMsgSecretRefused);
        if (e.SqlState() == u"XX001" || e.SqlState() == u"55000")
            throw ESecretUnavailable(kMsgSecretUnreadable);
        throw;
    }
}

std::optional<QString> OpenPeerSecretShown(const QString& who, db::Connection& c, const QString& right,
                                           const QString& table, const QString& column, const QString& row)
{
    std::optional<QString> pass;
    TryDatabase(who, {}, [&] {
        try {
            pass = OpenPeerSecret(c, right, table, column, row);
        } catch (const ESecretUnavailable& x) {
            ShowMsg(x.Text());
        }
    });
    return pass;
}

std::optional<QString> DecryptStoredSecretShown(const QString& who, const QString& stored, const QString& right)
{
    std::optional<QString> pass;
    TryDatabase(who, {}, [&] {
        try {
            pass = DecryptStoredSecret(stored, right);
        } catch (const ESecretUnavailable& x) {
            ShowMsg(x.Text());
        }
    });
    return pass;
}

QString EncryptSecretForStorage(const QString& secret, const QString& right)
{
    if (secret.isEmpty())
        return {};
    return kMark + SealSecret(secret, InstallationSecretKey(right));
}

QString DecryptStoredSecret(const QString& stored, const QString& right)
{
    if (stored.isEmpty())
        return {};
    const QByteArray key = InstallationSecretKey(right);
    try {
        if (stored.startsWith(kMark))
            return OpenSealedSecret(stored.mid(kMark.size()), key);
        if (stored.startsWith(kFormerMark)) {
            const QByteArray former = FormerInstallationKey();
            if (former.isEmpty())
                throw ESecretUnavailable(kMsgSecretUnreadable);
            return OpenSealedSecret(stored.mid(kFormerMark.size()), former);
        }
    } catch (const EAesError&) {
        throw ESecretUnavailable(kMsgSecretUnreadable);
    }
    // The shipped AES format, else (not such a text, or one that holds nothing) the password
    // as it was kept in clear before it was protected.
    try {
        const QString text = DecryptTextAes(stored);
        if (!text.isEmpty())
            return text;
    } catch (const std::exception&) {
    }
    return stored;
}

QString SecretForStorage(const QString& typed, const QString& stored, const QString& right)
{
    if (!typed.isEmpty())
        return EncryptSecretForStorage(typed, right);
    if (stored.isEmpty() || stored.startsWith(kMark))
        return stored;
    return EncryptSecretForStorage(DecryptStoredSecret(stored, right), right);
}
