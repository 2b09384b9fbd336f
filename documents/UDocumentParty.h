#pragma once
// The counter-party of a document window: who the document is made out to, as the
// counter-party picker (core/UTarafHesab.h) gives it, and how the window shows it.
//
//  - PartyOfChoice: a party of record or a personnel member (their code, account under the
//    demanded heading, name, phone, address, credit; a party's price group, region, mobile,
//    printed title and reminder), an account alone (its account, its name), or nobody;
//  - ShowDocumentParty: the labels a window has (name, phone, credit, account, code, address)
//    filled from it, the others left alone; a party of record's balance read from
//    usp_Guy_ReView into the balance and its mark ("بد" debtor, "بس" creditor);
//  - the name's face with or without a reminder, the reminder's balloon "يادآوري :" under the
//    name, and the party's status popup (TFAlert's party page, core/UStatusPopup.h).
//
// TDocumentWindow::ChooseDocumentParty runs the picker on the window's kind and keeps the
// choice in its Party.

#include "platform/db/Currency.h"

#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
struct TPartyStatus;
struct TTarafHesabValue;
namespace ui {
class SolarDateEdit;
}

inline const QString kMsgPartyBadCode = QStringLiteral("کد شخص يا شرکت مورد نظر صحيح نمي باشد");
inline const QString kMsgPartyNoneSuitable =
    QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
inline const QString kMarkDebtor = QStringLiteral("بد");
inline const QString kMarkCreditor = QStringLiteral("بس");

enum class TPartyKind { Guy, Account, None, Personnel };

struct TDocumentParty {
    TPartyKind kind = TPartyKind::None;
    QString code, account, name, tel, addr, credit;   // credit: as the screens show it (PartyCreditText)
    QString mobile, printTitle, reminder;
    int group = 0, region = 0;

    // A counter-party with an account: the document may be made out to it.
    bool Chosen() const { return kind != TPartyKind::None && !account.trimmed().isEmpty(); }
};

// The choice of the picker as the document's party (kind None when nothing suitable was chosen).
TDocumentParty PartyOfChoice(const TTarafHesabValue& th);

// The labels a window shows its party in; null ones are not the window's.
struct TPartyLabels {
    QLabel* name = nullptr;
    QLabel* tel = nullptr;
    QLabel* credit = nullptr;
    QLabel* account = nullptr;
    QLabel* code = nullptr;
    QLabel* balance = nullptr;
    QLabel* mark = nullptr;
    QLineEdit* address = nullptr;
    QLabel* addressLabel = nullptr;
    // Where a party of record's balance goes instead of the balance labels.
    std::function<void(const struct TBalanceMark&)> balanceTo = {};
};
// The party into the labels: a party of record or a member with its details (the party's
// balance read and shown), an account with its account and the others cleared, nobody with
// every label cleared. False after a database error reading the balance (shown).
bool ShowDocumentParty(const TPartyLabels& labels, const TDocumentParty& party, const QString& who);

// A party's balance (usp_Guy_ReView): the amount and its mark ("بد", "بس", or empty when it
// is settled; -1 told with kMsgPartyBadCode, another status settled). Nothing after a
// database error (shown).
struct TBalanceMark {
    Currency amount;
    QString mark;
};
std::optional<TBalanceMark> ReadBalanceMark(const QString& who, const QString& guyCode);

// The balance into the amount and its mark (0 and no mark when settled); false after a
// database error. Without the labels the party is only checked.
bool ShowPartyBalance(const QString& who, const QString& guyCode, QLabel* amount, QLabel* mark);
void ShowPartyFace(QLabel* name, bool note);
void ShowPartyReminder(QLabel* anchor, const QString& text);
void OpenPartyStatement(QWidget* owner, const TPartyStatus& party);
// A party's credit as the document screens show it: grouped by thousands ("5,000,000"); an
// empty amount stays empty and a text that is not an amount is shown as it came.
QString PartyCreditText(const QString& amount);

// The header events of the windows that show a party: a double click on the party's name
// shows its reminder (true: taken); leaving the date box with an invalid date tells it and
// comes back to the box.
inline const QString kMsgDocumentDateNotRight = QStringLiteral("تاريخ را بصورت صحيح وارد");
bool DraftHeaderEvent(QWidget* form, QObject* o, QEvent* e, QLabel* name, const QString& reminder, ui::SolarDateEdit* date);
