#pragma once
// Two reversible text transformations: a keyed byte scrambler (user names are stored and
// looked up scrambled) and AES texts in hexadecimal.
//
// The keys are settings of the installation's server INI, section [Security]:
//   UserNameKeyStart, UserNameKeyMultiplier, UserNameKeyAddend   the user-name key
//   TextPassword                                                 the default AES password
// (these have built-in defaults, shared by every installation, and are never written by
// the program), and
//   InstallationKey    this installation's own key for the secrets it stores, 64 hexadecimal
//                      digits, made at random on first use
// They are never written to the error log.

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A cipher text whose length the cipher cannot take.
class EAesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Byte scrambler: o := b XOR ((k >> 8) AND 255); k := (o + k) × multiplier + addend
// (modulo 2^64). Unscrambling advances the key with the scrambled byte, so it undoes
// scrambling with the same three values. The result has the text's length.
QByteArray ScrambleText(const QByteArray& text, qint64 startKey, qint64 multiplier, qint64 addend);
QByteArray UnscrambleText(const QByteArray& text, qint64 startKey, qint64 multiplier, qint64 addend);

struct TScrambleKey {
    qint64 StartKey = 0, Multiplier = 0, Addend = 0;
};
// Unicode texts: through the single-byte code page (UnicodeToAnsi), scrambled, and back.
// The scrambled form may hold any character of the code page, control characters and
// U+0000 among them.
QString ScrambleText(const QString& text, const TScrambleKey& key);
QString UnscrambleText(const QString& text, const TScrambleKey& key);
// The key of user login names: one for the whole system and every company database.
TScrambleKey UserNameScrambleKey();

// Two upper-case hexadecimal digits per byte, and back (pairs from the start; a last
// single digit is read alone; a pair that is not hexadecimal raises EConvertError).
QString RawTextToHex(const QByteArray& bytes);
QByteArray HexToRawText(const QString& hex);

// AES-128 in ECB mode: the 4-byte little-endian byte count of the single-byte text, then the
// text enciphered 16 bytes a block, the last block filled with zero bytes; the key is the
// first 16 bytes of the password, zero-filled. An empty password means the default text
// password. Decryption ignores the count and trims blanks and control characters from
// both ends; a wrong password gives meaningless text; a cipher of the wrong length raises
// EAesError "Invalid buffer size for decryption".
QString EncryptTextAes(const QString& text, const QString& password = {});
QString DecryptTextAes(const QString& hex, const QString& password = {});

// Secrets that the program stores to send them to a peer later (a payment gateway's or a
// terminal's password). They are enciphered with the installation key, AES-256-GCM with a
// random nonce: "SK1:" then upper-case hexadecimal digits of nonce (12 bytes), cipher text
// (the secret's UTF-8 bytes) and tag (16 bytes). The same secret gives another text each
// time, and a text stored by another installation (or altered) is refused, not read as
// meaningless text.
//
// EncryptSecretForStorage makes the installation key when there is none yet; an empty
// secret gives an empty text. DecryptStoredSecret reads a text without the "SK1:" mark as
// one stored before the installation had a key (the default text password of
// DecryptTextAes, which raises as it does). Failures raise EAesError: a key that cannot be
// made or stored, a text of another installation or altered, a malformed text.
QString EncryptSecretForStorage(const QString& secret);
QString DecryptStoredSecret(const QString& stored);
// The installation key's 32 bytes; made and stored first when `create` and there is none.
// Empty when there is none and `create` is false.
QByteArray InstallationKey(bool create);
