#pragma once
// The calling contract of the status popup (TFAlert of treasury/, which fills it at
// start-up): a small modal window showing one summary at a glance, on one of its pages:
//   - a party's account (code, name, account code, credit as text, address): its debit and
//     credit totals, balance and side, and its cheques (usp_Guy_ReView;1);
//   - the banks' estimated position at a date (usp_VajhNaghd_ReView;1);
//   - one received or paid cheque's history, read through the connection of the fiscal
//     year that holds it, its drill-downs off when that is not the company's current year;
//   - the phone book's search form, whose answer is a structured filter (below).
// The invoice, draft and receipt forms, the party statement, the cheque reports and the
// phone book open it so:
//
//   ShowPartyStatus(this, {.code = g, .name = n, .account = a, .credit = c});
//   if (const auto f = AskPhoneBookFilter(this)) f->Bind(q, ...);
//
// Each call returns false (nothing shown) while treasury/ has not filled the contract.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
namespace db {
class Connection;
class Query;
}

struct TPartyStatus {
    QString code;      // Guy_Code
    QString name;
    QString account;   // the party's account code
    QString credit;    // its credit limit, as text
    QString address{};
};

struct TChequeStatus {
    db::Connection* connection = nullptr;   // the year's; nullptr: the company's current one
    qint64 id = 0;                          // Cheqe.Ch_AutoId
    bool received = true;                   // the received page, else the paid page
    bool drillDowns = true;                 // false for a cheque of another year
};

// What the phone book's search asks: each typed text contained in its column (all joined
// by AND), and optionally the birthdays from today to today plus `birthdayDays` (month and
// day, across the turn of the year). The texts are bound values of the phone book's query.
struct TPhoneBookFilter {
    enum class Column { Name, Mail, Tel_1, Tel_2, Site };
    struct Contains {
        Column column;
        QString text;
    };
    QList<Contains> contains;
    int birthdayDays = 0;   // 0: no birthday condition
    QDate today{};          // the window's first day (the form's today)

    bool IsEmpty() const { return contains.isEmpty() && birthdayDays <= 0; }
    // The condition over dbo.Telephone aliased `alias` ("true" when empty), its values as
    // parameters :PB0, :PB1, ... that Bind sets.
    QString Condition(const QString& alias) const;
    void Bind(db::Query& q) const;
};

bool ShowPartyStatus(QWidget* owner, const TPartyStatus& party);
bool ShowBankStatus(QWidget* owner);
bool ShowChequeStatus(QWidget* owner, const TChequeStatus& cheque);
// nullopt when the user stopped the search, or while the popup is not registered.
std::optional<TPhoneBookFilter> AskPhoneBookFilter(QWidget* owner);

// What treasury/ fills (RegisterAlertScreen); tests may put stand-ins here.
struct TStatusPopupPeer {
    std::function<void(QWidget*, const TPartyStatus&)> party;
    std::function<void(QWidget*)> bank;
    std::function<void(QWidget*, const TChequeStatus&)> cheque;
    std::function<std::optional<TPhoneBookFilter>(QWidget*)> phoneBook;
};
TStatusPopupPeer& StatusPopupPeer();
