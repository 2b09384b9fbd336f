#pragma once
// Secrets the program stores in the company database to send them to a peer later (a
// payment gateway's or a terminal's password; the card and site passwords later). They
// are enciphered with the installation's key, one for every workstation of the
// installation, which the server keeps in QX_MDB and hands (dbo.QX_SecretKey) only to a
// user's own login whose group holds a right that uses the secret (dbo.SecretRights of
// the company database): each workstation reads what another stored, a workstation's
// settings hold nothing that opens them, and the installation login gets no key.
//
// Stored forms:
//   "SK2:" + SealSecret(secret, the installation's key)        written now
//   "SK1:" + SealSecret(secret, this computer's former key)    read on the computer whose
//                                                               server INI still has that key
//   any other text: the shipped AES format (DecryptTextAes, the default text password),
//   else the password as it was kept in clear before it was protected
// Every form opens only for a session that the server gives the key for the right asked:
// the program opens a stored secret for a user whose group holds a right that uses it.
//
// The rights that use a stored secret are access codes, the rows of dbo.SecretRights; a
// screen that stores or sends a secret passes the code of its action's right:
//   const QString cipher = EncryptSecretForStorage(typed, kRightBankNew);
//   const QString pass = DecryptStoredSecret(PayLinkPass, <the sending action's right>);
// A failure raises ESecretUnavailable with the Persian text to show; a secret that cannot be
// opened is never given back empty. Faults of the link to the server raise db::Error.

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
}

// The shared dialog's gateway and terminal pages, opened by the bank-account list for a
// new account (new bank) or a changed one (change bank).
inline const QString kRightBankNew = QStringLiteral("201101");
inline const QString kRightBankEdit = QStringLiteral("201102");

// The SMS sender, which sends the gateway's password.
inline const QString kRightSendSms = QStringLiteral("6302");

inline const QString kMsgSecretRefused = QStringLiteral("کاربر محترم ، شما اختيار استفاده از رمزهای ذخیره شده را نداريد");
inline const QString kMsgSecretUnreadable =
    QStringLiteral("رمز ذخیره شده قابل خواندن نیست. لطفاً رمز را دوباره وارد نمایید.");

// A key the server would not hand out, or a stored secret that cannot be opened here:
// Text() is what the screen shows.
class ESecretUnavailable : public std::runtime_error {
public:
    explicit ESecretUnavailable(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// The installation's key (32 bytes), asked of the server on the master database by the
// user's own login (UserLoginName) for the right `right`; nobody logged in: the
// installation login asks, and is refused.
QByteArray InstallationSecretKey(const QString& right);
// The stored form of a secret ("SK2:"); an empty secret stays empty.
QString EncryptSecretForStorage(const QString& secret, const QString& right);
// The secret a stored text holds; an empty text gives an empty secret.
QString DecryptStoredSecret(const QString& stored, const QString& right);
// A password the program sends to a peer and the server keeps (the company database's
// dbo.SecretColumns: the SMS gateway's, the branch's at the centre, a proposed party's for
// the app). The server enciphers it when it is written and opens it (dbo.OpenSecret, on
// the company connection `c`) for the session's user when `right` is a right of his group
// that sends it; the table ("schema.table"), the column and the row (the value of its row
// column) are named, and only that password is given. An empty or missing one gives an
// empty text.
//   pass = OpenPeerSecret(FDM1->MSConnection1, kRightSendSms, "dbo.Options_SMS", "G_Pass", "1");
// A refusal or a text that does not open raises ESecretUnavailable.
QString OpenPeerSecret(db::Connection& c, const QString& right, const QString& table, const QString& column,
                       const QString& row);
// The same for a screen: a refusal or a text that does not open is shown, a database error
// shown and written to the error log under `who`; nothing then.
std::optional<QString> OpenPeerSecretShown(const QString& who, db::Connection& c, const QString& right,
                                           const QString& table, const QString& column, const QString& row);

// DecryptStoredSecret for a screen that sends the secret at once: a refusal or a text that
// does not open is shown, a database error shown and written to the error log under `who`;
// nothing then.
std::optional<QString> DecryptStoredSecretShown(const QString& who, const QString& stored, const QString& right);

// What an edit dialog stores for a secret: the typed one when one was typed; else the
// stored text, once in the current form (an older form is opened and stored again, so a
// text kept in clear or with a computer's own key is protected at the next save).
QString SecretForStorage(const QString& typed, const QString& stored, const QString& right);
