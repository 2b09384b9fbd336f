/*
 * Turns names and secrets into storable text and back in three ways: a keyed byte stream, AES-128
 * blocks, and sealed texts made by db::SealGcmText. The first two work on the single-byte form of
 * a text, and their stored forms share one pair of hexadecimal routines. Scrambler keys come from
 * the caller, while the default AES password and the former installation key are read from the
 * server INI at each use. Cipher and key-length failures raise EAesError, bad hexadecimal digits
 * EConvertError.
 */
#include "core/UScramble.h"

#include "core/UServerIni.h"
#include "core/UTextUtils.h"
#include "platform/db/SealedText.h"

#include <QList>
#include <QRandomGenerator>
#include <QSettings>
#include <memory>
#include <openssl/evp.h>

namespace {

// One loop serves both directions, since XOR undoes itself as long as both sides see the same key
// sequence. With start key 0x1234, multiplier 3 and addend 5, the first "A" (0x41) is XORed with
// 0x12 and gives 0x53; the key becomes (0x53 + 0x1234) × 3 + 5 = 0x379A, so a second "A" is XORed
// with 0x37 and gives 0x76.
QByteArray scramble(const QByteArray& text, qint64 startKey, qint64 multiplier, qint64 addend, bool forward)
{
    // Unsigned arithmetic: the key wraps modulo 2^64.
    quint64 k = quint64(startKey);
    const quint64 mul = quint64(multiplier), add = quint64(addend);
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Through quint8, because char may be signed: a byte of 0x80 or more would be
        // sign-extended when added to the key and give another key sequence.
        const quint8 b = quint8(text.at(i));
        const quint8 o = quint8(b ^ ((k >> 8) & 0xFFu));
        out[i] = char(o);
        // The key advances with the scrambled byte, which is the output when scrambling and the
        // input when unscrambling. Using the plain byte on one side would garble what follows the
        // first byte.
        k = ((forward ? o : b) + k) * mul + add;
    }
    return out;
}

// The group stays open on the returned object, so callers name settings without the section.
std::unique_ptr<QSettings> securitySettings()
{
    auto s = OpenServerIni();
    s->beginGroup(QStringLiteral("Security"));
    return s;
}

// A missing, blank, non-decimal or out-of-range setting gives the fallback; "0" is a value and is
// kept.
qint64 int64Setting(QSettings& s, const QString& name, qint64 fallback)
{
    bool ok = false;
    const qint64 v = s.value(name).toString().trimmed().toLongLong(&ok);
    return ok ? v : fallback;
}

// Built-in values.
constexpr qint64 kUserKeyStart = 0x2F6B1D93A4C7E805LL;
constexpr qint64 kUserKeyMultiplier = 6364136223846793005LL;
constexpr qint64 kUserKeyAddend = 1442695040888963407LL;
constexpr qint64 kCashierKeyStart = 31547;
constexpr qint64 kCashierKeyMultiplier = 40503;
constexpr qint64 kCashierKeyAddend = 19237;

// The caller's password comes first, then the INI setting, then the built-in one. Unlike the
// numeric settings, the password is not trimmed, so blanks in it count.
QByteArray textPasswordBytes(const QString& password)
{
    if (!password.isEmpty())
        return UnicodeToAnsi(password);
    auto s = securitySettings();
    const QString p = s->value(QStringLiteral("TextPassword")).toString();
    return UnicodeToAnsi(p.isEmpty() ? QStringLiteral("VevezIvuv") : p);
}

QByteArray aesKey(const QString& password)
{
    // The cipher reads 16 bytes from the key pointer whatever the array's size. A 6-byte password
    // gets ten zero bytes; a 20-byte one acts as its first 16.
    QByteArray key = textPasswordBytes(password).left(16);
    key.append(16 - key.size(), '\0');
    return key;
}

QByteArray aesEcb(const QByteArray& key, const QByteArray& data, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key.constData()), nullptr, encrypt ? 1 : 0) != 1)
        throw EAesError("The cipher could not be set up");
    // With padding off, the data must be whole 16-byte blocks, or the final call fails and this
    // throws. OpenSSL's own padding would add a block to a full text and reject the zero fill on
    // decryption.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                         reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) != 1)
        throw EAesError("The cipher failed");
    out.truncate(n + tail);
    return out;
}

} // namespace

QByteArray ScrambleText(const QByteArray& text, qint64 startKey, qint64 multiplier, qint64 addend)
{
    return scramble(text, startKey, multiplier, addend, true);
}

QByteArray UnscrambleText(const QByteArray& text, qint64 startKey, qint64 multiplier, qint64 addend)
{
    return scramble(text, startKey, multiplier, addend, false);
}

QString ScrambleText(const QString& text, const TScrambleKey& key)
{
    return AnsiToUnicode(ScrambleText(UnicodeToAnsi(text), key.StartKey, key.Multiplier, key.Addend));
}

QString UnscrambleText(const QString& text, const TScrambleKey& key)
{
    return AnsiToUnicode(UnscrambleText(UnicodeToAnsi(text), key.StartKey, key.Multiplier, key.Addend));
}

// Each value falls back on its own, so an INI that sets one of the three gives a mixed key. Names
// already stored can be read only with the three values they were written with.
TScrambleKey UserNameScrambleKey()
{
    auto s = securitySettings();
    return {int64Setting(*s, QStringLiteral("UserNameKeyStart"), kUserKeyStart),
            int64Setting(*s, QStringLiteral("UserNameKeyMultiplier"), kUserKeyMultiplier),
            int64Setting(*s, QStringLiteral("UserNameKeyAddend"), kUserKeyAddend)};
}

TScrambleKey CashierNameScrambleKey()
{
    auto s = securitySettings();
    return {int64Setting(*s, QStringLiteral("CashierKeyStart"), kCashierKeyStart),
            int64Setting(*s, QStringLiteral("CashierKeyMultiplier"), kCashierKeyMultiplier),
            int64Setting(*s, QStringLiteral("CashierKeyAddend"), kCashierKeyAddend)};
}

// The scrambled bytes go straight to hexadecimal, not back through the code page. The same name
// and key give the same text, so a stored name can be looked up by equality.
QString ScrambledHex(const QString& text, const TScrambleKey& key)
{
    return RawTextToHex(ScrambleText(UnicodeToAnsi(text), key.StartKey, key.Multiplier, key.Addend));
}

QString UnscrambledHex(const QString& hex, const TScrambleKey& key)
{
    return AnsiToUnicode(UnscrambleText(HexToRawText(hex), key.StartKey, key.Multiplier, key.Addend));
}

// Trimming must come before scrambling: a leading blank would shift the key sequence and change
// the digits of the whole name.
QString StoredCashierName(const QString& name, const TScrambleKey& key) { return ScrambledHex(name.trimmed(), key); }

QString CashierNameFromStored(const QString& stored, const TScrambleKey& key) { return UnscrambledHex(stored, key); }

QString RawTextToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QByteArray HexToRawText(const QString& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const QString pair = hex.mid(i, 2);
        bool ok = false;
        const uint v = pair.toUInt(&ok, 16);
        // toUInt would read "+5" or " 5" as 5, so signs and blanks are refused separately.
        if (!ok || pair.startsWith(u'+') || pair.startsWith(u'-') || pair.contains(u' '))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(pair).toStdString());
        out.append(char(v));
    }
    return out;
}

// A 20-byte text gives the count 14 00 00 00, then 32 enciphered bytes: 72 digits in all. The
// count is taken before the zero fill, and a text of exactly 16 bytes gets no further block.
QString EncryptTextAes(const QString& text, const QString& password)
{
    const QByteArray plain = UnicodeToAnsi(text);
    const quint32 count = quint32(plain.size());
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((count >> (8 * i)) & 0xFFu));
    QByteArray padded = plain;
    if (padded.size() % 16 != 0)
        padded.append(16 - padded.size() % 16, '\0');
    out += aesEcb(aesKey(password), padded, true);
    return RawTextToHex(out);
}

QString DecryptTextAes(const QString& hex, const QString& password)
{
    const QByteArray raw = HexToRawText(hex);
    const QByteArray cipher = raw.mid(4);
    if (cipher.size() % 16 != 0)
        throw EAesError("Invalid buffer size for decryption");
    QByteArray plain = aesEcb(aesKey(password), cipher, false);
    // Blanks and control characters off both ends (the zero fill of the last block too).
    qsizetype b = 0, e = plain.size();
    // Compared as unsigned, since letters of 0x80 and above would be negative in a signed char and
    // be trimmed away.
    while (b < e && quint8(plain.at(b)) <= 0x20)
        ++b;
    while (e > b && quint8(plain.at(e - 1)) <= 0x20)
        --e;
    return AnsiToUnicode(plain.mid(b, e - b));
}

namespace {

const QString kFormerKey = QStringLiteral("Security/InstallationKey");
constexpr int kKeyBytes = 32;

} // namespace

// The key must be exactly 32 bytes; it is neither cut nor zero-filled as the AES text password is.
QString SealSecret(const QString& secret, const QByteArray& key)
{
    if (key.size() != kKeyBytes)
        throw EAesError("The key of a stored secret is not 32 bytes");
    const std::optional<QString> sealed = db::SealGcmText(secret, key);
    if (!sealed)
        throw EAesError("The cipher failed");
    return *sealed;
}

QString OpenSealedSecret(const QString& sealed, const QByteArray& key)
{
    if (key.size() != kKeyBytes)
        throw EAesError("The key of a stored secret is not 32 bytes");
    const std::optional<QString> text = db::OpenGcmText(sealed, key);
    if (!text)
        throw EAesError("The stored secret is malformed, was not made with this key, or was altered");
    return *text;
}

QByteArray FormerInstallationKey()
{
    const QByteArray hex = OpenServerIni()->value(kFormerKey).toString().trimmed().toLatin1();
    const QByteArray key = QByteArray::fromHex(hex);
    // fromHex skips characters that are not digits and accepts an odd count, so 63 digits and one
    // stray character still yield 32 bytes. Writing the key back as text and comparing catches
    // that case.
    if (hex.size() != 2 * kKeyBytes || key.size() != kKeyBytes || key.toHex().compare(hex, Qt::CaseInsensitive) != 0)
        return {};
    return key;
}
