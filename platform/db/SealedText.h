#pragma once
// Texts enciphered with a 32-byte key, AES-256-GCM with a random nonce: the hexadecimal
// digits (upper case) of the nonce (12 bytes), the cipher text (the text's UTF-8 bytes) and
// the tag (16 bytes). The workstations stored the peers' passwords in this form before the
// server kept them ("SK2:" with the installation's key); the upgrade that keeps the key in
// a company database opens what is left in it (db::KeepInstallationKey).

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {

// The sealed form of `text`; another each time (the nonce). Empty when the key is not 32
// bytes or the cipher fails.
std::optional<QString> SealGcmText(const QString& text, const QByteArray& key);
// The text a sealed form holds; nothing when it is malformed, made with another key or
// altered.
std::optional<QString> OpenGcmText(const QString& sealed, const QByteArray& key);

} // namespace db
