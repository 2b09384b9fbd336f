#pragma once
// Passwords the program stores in the company database to send them to a peer later (a
// payment gateway's or a terminal's password, a party's card and club site passwords, the
// SMS gateway's, the branch's at the centre, a proposed party's for the app). The server
// keeps them (db/company/layer/014_core_peer_secrets.sql): each column is named in
// dbo.SecretColumns with the rights that write it and the rights that open it; the server
// makes the stored form of a typed password (dbo.SealSecret) and opens one stored password
// (dbo.OpenSecret), each for a user whose group holds such a right, with the
// installation's key that no session is handed. A workstation holds nothing that opens them.
//
// A screen that stores a typed password asks for its stored form and hands that to its
// procedure:
//   const QString stored = SealPeerSecret(FDM1->MSConnection1, kRightBankNew, "dbo.Bank_EPayment", "Pass", {}, typed);
// a sender opens the one it sends when it sends:
//   pass = OpenPeerSecret(FDM1->MSConnection1, kRightSendSms, "dbo.Options_SMS", "G_Pass", "1");
// A refusal, or a stored text that does not open, raises ESecretUnavailable with the Persian
// text to show; a password that cannot be opened is never given back empty. Faults of the
// link to the server raise db::Error.
//
// Older stored forms: "SK2:" texts the workstations once enciphered with the installation's
// key are opened at the upgrade that keeps the key in the company database and stored in the
// server's form ("SK3:"); "SK1:" texts (a computer's own former key, [Security]
// InstallationKey) and unmarked texts (the shipped AES format, else the password kept in
// clear) are opened by the workstation that reads them, and stored again by the server at
// the editor's next save (SecretForStorage).

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
}

// The bank account's gateway and instrument dialogs (treasury/UBankPayLinks), opened by the
// bank-account list for a new row (new bank) or a changed one (change bank).
inline const QString kRightBankNew = QStringLiteral("201101");
inline const QString kRightBankEdit = QStringLiteral("201102");

// The SMS sender, which sends the gateway's password.
inline const QString kRightSendSms = QStringLiteral("6302");

inline const QString kMsgSecretRefused = QStringLiteral("کاربر محترم ، شما اختيار استفاده از رمزهای ذخیره شده را نداريد");
inline const QString kMsgSecretUnreadable =
    QStringLiteral("رمز ذخیره شده قابل خواندن نیست. لطفاً رمز را دوباره وارد نمایید.");

// A password the server would not seal or open for the right asked, or a stored text that
// cannot be opened: Text() is what the screen shows.
class ESecretUnavailable : public std::runtime_error {
public:
    explicit ESecretUnavailable(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// A password the program sends to a peer and the server keeps (a column of the company
// database's dbo.SecretColumns), opened by the server (dbo.OpenSecret, on the company
// connection `c`) for the session's user when `right` is a right of his group that opens
// it (sends it, or shows it in its editor); the table ("schema.table"), the column and the row (the value of its row
// column) are named, and only that password is given. An empty or missing one gives an
// empty text.
//   pass = OpenPeerSecret(FDM1->MSConnection1, kRightSendSms, "dbo.Options_SMS", "G_Pass", "1");
// A refusal or a text that does not open raises ESecretUnavailable.
QString OpenPeerSecret(db::Connection& c, const QString& right, const QString& table, const QString& column,
                       const QString& row);
// Work of a screen on stored passwords (opening or sealing them): a refusal or a text that
// does not open is shown (its own text), a database error shown with `message` (the
// server's message when it is empty) and written to the error log under `who`; false then.
bool TrySecretWork(const QString& who, const QString& message, const std::function<void()>& work);
// The same for a screen: a refusal or a text that does not open is shown, a database error
// shown and written to the error log under `who`; nothing then.
std::optional<QString> OpenPeerSecretShown(const QString& who, db::Connection& c, const QString& right,
                                           const QString& table, const QString& column, const QString& row);

// The stored form of a password typed in a screen for `column` of `table` ("schema.table"),
// made by the server (dbo.SealSecret) for the session's user when `right` is a right of his
// group that writes that column; `row` names the row (the value of its row column; empty
// for a row still to be made). An empty password gives an empty text. A refusal raises
// ESecretUnavailable.
QString SealPeerSecret(db::Connection& c, const QString& right, const QString& table, const QString& column,
                       const QString& row, const QString& typed);

// What an edit dialog stores for a password: the typed one when one was typed; else the
// stored text `stored` of the row, once in the server's form (an older form is opened here
// and stored again by the server, so a text kept in clear or with a computer's own key is
// protected at the next save). A text this workstation cannot open raises
// ESecretUnavailable (the password is to be typed again).
QString SecretForStorage(db::Connection& c, const QString& right, const QString& table, const QString& column,
                         const QString& row, const QString& typed, const QString& stored);

// A password kept in this workstation's own settings (the scale database's, [Dibal] Pass of
// the server settings file, an owner-only file): as typed there, in the shipped AES format
// or with this computer's former key ("SK1:"). A text made with the installation's key
// ("SK2:") no longer opens on a workstation (no session is handed the key): ESecretUnavailable
// says it is to be typed again.
QString OpenWorkstationSecret(const QString& stored);
