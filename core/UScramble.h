#pragma once
// Two reversible text transformations: a keyed byte scrambler (user names are stored and
// looked up scrambled) and AES texts in hexadecimal.
//
// The keys are settings of the installation's server INI, section [Security]:
//   UserNameKeyStart, UserNameKeyMultiplier, UserNameKeyAddend   the user-name key
//   CashierKeyStart, CashierKeyMultiplier, CashierKeyAddend      the cashiers' user-name key
//   TextPassword                                                 the default AES password
// (these have built-in defaults, shared by every installation, and are never written by
// the program), and
//   InstallationKey    the key with which an older version of the program enciphered, on
//                      this computer, the secrets it stored: 64 hexadecimal digits, read
//                      only (the secrets are now enciphered with the installation's key
//                      that the server keeps, core/USecrets.h)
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
// The key of the user names of the sale stations' cashiers and the retail program's users
// (Cashier.Chr_Username): one for every program that writes or reads them. It hides the
// names from a casual look only: every reader holds it.
TScrambleKey CashierNameScrambleKey();

// A name as the users' tables keep it: through the single-byte code page, scrambled with
// the key and written as hexadecimal text (two upper-case digits per byte), so that any
// scrambled byte, 0 among them, can be kept in a text column; and the name back.
QString ScrambledHex(const QString& text, const TScrambleKey& key);
QString UnscrambledHex(const QString& hex, const TScrambleKey& key);
// Cashier.Chr_Username as stored: the name trimmed, in the form above with the cashiers'
// key; and the name back for editing.
QString StoredCashierName(const QString& name, const TScrambleKey& key = CashierNameScrambleKey());
QString CashierNameFromStored(const QString& stored, const TScrambleKey& key = CashierNameScrambleKey());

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

// Secrets enciphered with a 32-byte key, AES-256-GCM with a random nonce: upper-case
// hexadecimal digits of the nonce (12 bytes), the cipher text (the secret's UTF-8 bytes)
// and the tag (16 bytes). The same secret gives another text each time, and a text made
// with another key, or altered, is refused (EAesError) rather than read as meaningless
// text. core/USecrets.h says which key and which mark a stored secret has.
QString SealSecret(const QString& secret, const QByteArray& key);
QString OpenSealedSecret(const QString& sealed, const QByteArray& key);
// This computer's former key for stored secrets ([Security] InstallationKey), empty when
// it has none or the setting is not 64 hexadecimal digits. Nothing makes or writes it.
QByteArray FormerInstallationKey();
