#pragma once
// Who an account belongs to, for the screens that show a document's counter-party (the
// issued receipt and payment editor, the invoice view and the invoice loaders): the first
// match of a party (Guys_Acc), a member of staff (Personnel_Acc), a shareholder
// (Sahamdaran_Acc), else the account itself. The code is a bound value.

#include <QString>

namespace db {
class Connection;
}

enum class TAccountOwnerKind { None, Party, Personnel, Shareholder, Account };

struct TAccountOwner {
    TAccountOwnerKind kind = TAccountOwnerKind::None;
    QString account;        // the account looked up
    QString code;           // the party's, member's or shareholder's code; empty for an account
    QString name, tel, address;
    QString credit;         // a party's credit, an account's L_Bedeh; empty otherwise
    int loyaltyScore = 0;   // a party's
};

// The counter-party of `account` (kind None when the account is empty or unknown). A
// database error is raised.
TAccountOwner AccountOwner(db::Connection& conn, const QString& account);
