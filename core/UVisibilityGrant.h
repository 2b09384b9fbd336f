#pragma once
// A newly created code is given to the users' visibility lists of its kind (Users.Vi_*):
// accounts, parties, goods, warehouses, bank accounts, cash boxes, expense and income
// headings. One routine for every kind; the kind says which
// list, which company default and which question.
//
//   if (Message == 0)
//       GrantNewCode(TVisList::Acc, code);      // after New_Acc_Code created it

#include <QString>
#include <optional>

enum class TVisList { Acc, Guys, Kala, Anbar, Bank, Sandogh, Hazineh, Daramad };

// Appends the code to users' lists of the kind (dbo.Grant_New_Code, which asks for the
// kind's create right and a code that exists): a list "ALL"
// stays "ALL", a list that holds the code stays, an empty (NULL) list becomes the code
// alone, any other list gets "," and the code. An empty user code updates every user,
// otherwise only that user. Code and user are bound parameters. Database errors are
// raised (db::Error).
void GrantVisibility(TVisList list, const QString& code, const QString& userCode = {});
inline void GrantAccountVisibility(const QString& code, const QString& userCode)
{
    GrantVisibility(TVisList::Acc, code, userCode);
}

// After a creation: while the visibility lists are in force (VisUserIsActive), grants the
// code by the kind's company default (VAccDef, VGuysDef, VKalaDef, VAnbarDef, VBankDef,
// VSandoghDef, VHazinehDef, VDaramadDef; its first letter): "A" to every user, "N" to the logged-in user, "Q" after asking the kind's
// question (Yes every user, otherwise the logged-in user); any other value, and "N" or a
// No without a logged-in user, grant nothing. True when it granted. The treasury's lists
// are read back into the session (VisBank, VisSandogh, VisHazineh, VisDaramad), so that
// the company data module's look-ups, read again on the creation's announcement, show the
// new code.
bool GrantNewCode(TVisList list, const QString& code);
// The decision GrantNewCode takes before it grants (the question asked now), for work that
// grants inside a unit of work of its own: no value, nothing to grant; an empty text,
// every user; else the logged-in user's code. GrantVisibility(list, code, *grantee) then.
std::optional<QString> NewCodeGrantee(TVisList list);
