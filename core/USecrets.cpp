/*
 * Seals and opens stored passwords, on the server for the protected columns and on the workstation
 * for older forms told apart by prefix. Both server calls go through askServer, which turns
 * refusals and unreadable texts into ESecretUnavailable and lets other database errors pass.
 * TrySecretWork reduces either kind of failure to false for screens. SecretForStorage joins the
 * two halves: it opens an old form locally and has the server seal the result.
 */
#include "core/USecrets.h"

#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScramble.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <functional>

namespace {

// A stored text without one of these three marks is tried as shipped AES and then taken as clear
// text.
const QString kServerMark = QStringLiteral("SK3:");
const QString kKeyMark = QStringLiteral("SK2:");
const QString kFormerMark = QStringLiteral("SK1:");

// One text the server gives for a password (sealed or opened): its refusals as
// ESecretUnavailable, every other fault of the link as it is.
QString askServer(const std::function<QString()>& ask)
{
    try {
        return ask();
    } catch (const db::Error& e) {
        if (e.SqlState() == u"42501")
            throw ESecretUnavailable(kMsgSecretRefused);
        if (e.SqlState() == u"XX001" || e.SqlState() == u"55000")
            throw ESecretUnavailable(kMsgSecretUnreadable);
        throw;
    }
}

} // namespace

QString OpenPeerSecret(db::Connection& c, const QString& right, const QString& table, const QString& column,
                       const QString& row)
{
    return askServer([&] {
        return c.Execute(QStringLiteral("SELECT dbo.OpenSecret($1, $2, $3, $4)"), {right, table, column, row})
            .rows.first()
            .first()
            .toString();
    });
}

bool TrySecretWork(const QString& who, const QString& message, const std::function<void()>& work)
{
    // A refused work still returns normally from the lambda, so this flag carries the refusal out;
    // TryDatabase sees only what the inner catch lets through.
    bool opened = true;
    const bool reached = TryDatabase(who, message, [&] {
        try {
            work();
        } catch (const ESecretUnavailable& x) {
            opened = false;
            ShowMsg(x.Text());
        }
    });
    return reached && opened;
}

std::optional<QString> OpenPeerSecretShown(const QString& who, db::Connection& c, const QString& right,
                                           const QString& table, const QString& column, const QString& row)
{
    // Stays without a value on failure; a value holding an empty text means that no password is
    // stored.
    std::optional<QString> pass;
    TrySecretWork(who, {}, [&] { pass = OpenPeerSecret(c, right, table, column, row); });
    return pass;
}

QString SealPeerSecret(db::Connection& c, const QString& right, const QString& table, const QString& column,
                       const QString& row, const QString& typed)
{
    if (typed.isEmpty())
        return {};
    return askServer([&] {
        // An empty row goes to the server as SQL NULL, not as an empty text.
        return c.Execute(QStringLiteral("SELECT dbo.SealSecret($1, $2, $3, $4, $5)"),
                         {right, table, column, row.isEmpty() ? QVariant() : QVariant(row), typed})
            .rows.first()
            .first()
            .toString();
    });
}

QString OpenWorkstationSecret(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    // Must come before the fallback below, which would otherwise hand the sealed text itself back
    // as the password.
    if (stored.startsWith(kKeyMark) || stored.startsWith(kServerMark))
        throw ESecretUnavailable(kMsgSecretUnreadable);
    if (stored.startsWith(kFormerMark)) {
        const QByteArray former = FormerInstallationKey();
        if (former.isEmpty())
            throw ESecretUnavailable(kMsgSecretUnreadable);
        try {
            return OpenSealedSecret(stored.mid(kFormerMark.size()), former);
        } catch (const EAesError&) {
            throw ESecretUnavailable(kMsgSecretUnreadable);
        }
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

QString SecretForStorage(db::Connection& c, const QString& right, const QString& table, const QString& column,
                         const QString& row, const QString& typed, const QString& stored)
{
    if (!typed.isEmpty())
        return SealPeerSecret(c, right, table, column, row, typed);
    // With nothing typed, an "SK3:" text is returned unchanged, while an "SK1:" one goes on to be
    // opened here and sealed again. An "SK2:" one raises ESecretUnavailable on opening, so nothing
    // is stored in its place.
    if (stored.isEmpty() || stored.startsWith(kServerMark))
        return stored;
    return SealPeerSecret(c, right, table, column, row, OpenWorkstationSecret(stored));
}
