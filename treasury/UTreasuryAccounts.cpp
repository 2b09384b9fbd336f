/*
 * Lists the leaf accounts under a chart heading that belong to cash boxes or to banks, and turns
 * the result into a choice in a look-up. The listing routine wraps the opening one so that a
 * database error is shown instead of raised, then goes by the number of rows found. The label
 * routine reads the finished choice back out of the look-up.
 */
#include "treasury/UTreasuryAccounts.h"

#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/widgets/Boxes.h"

#include <QLabel>
#include "platform/db/Query.h"

void OpenTreasuryAccounts(db::Query& q, TTreasuryAccounts kind, const QString& heading, bool activeOnly,
                          const QString& list)
{
    const bool bank = kind == TTreasuryAccounts::Bank;
    q.Close();
    // Both texts bind the same three parameters, so the lines below serve either. The cash box
    // text only tests :Active for null, which a bound boolean passes, so activeOnly changes
    // nothing there.
    q.SetSQL(bank ? QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, b.B_Code AS Owner_Code, "
                                   "b.B_Name AS Owner_Name FROM dbo.Accounting_Code a JOIN dbo.Bank b ON b.B_Acc_Code = a.Acc_Code "
                                   "WHERE a.P_Code = :Heading AND NOT a.Has_Child AND a.Acc_Level >= 3 "
                                   "AND (NOT CAST(:Active AS boolean) OR b.B_Active) AND dbo.SessionSees('Vi_Bank', :List, b.B_Code) "
                                   "ORDER BY a.Acc_Code")
                  : QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, s.S_Code AS Owner_Code, "
                                   "s.S_Name AS Owner_Name FROM dbo.Accounting_Code a JOIN dbo.Sandogh s ON s.S_Acc_Code = a.Acc_Code "
                                   "WHERE a.P_Code = :Heading AND NOT a.Has_Child AND a.Acc_Level >= 3 "
                                   "AND CAST(:Active AS boolean) IS NOT NULL AND dbo.SessionSees('Vi_Sandogh', :List, s.S_Code) "
                                   "ORDER BY a.Acc_Code"));
    q.ParamByName(u"Heading").SetAsString(heading);
    q.ParamByName(u"Active").SetAsBoolean(activeOnly);
    // An empty list falls back to the session's own list for the kind, so a caller that passes
    // none is still held to what the user may see.
    q.ParamByName(u"List").SetAsString(list.isEmpty() ? (bank ? Session().VisBank : Session().VisSandogh) : list);
    q.Open();
}

TTreasuryListed ListTreasuryAccounts(ui::LookupBox* box, db::Query& q, TTreasuryAccounts kind, const QString& heading,
                                     bool activeOnly, const QString& who)
{
    const bool opened = TryDatabase(who, {}, [&] { OpenTreasuryAccounts(q, kind, heading, activeOnly); });
    // Done after a failure too, so that no choice from the heading listed before stays in the
    // look-up.
    box->Reload();
    box->setCurrentIndex(-1);
    if (!opened)
        return TTreasuryListed::Failed;
    if (q.RecordCount() == 0) {
        ShowMsg(kMsgTreasuryNoAccounts);
        return TTreasuryListed::None;
    }
    if (q.RecordCount() == 1) {
        q.First();
        box->SetKeyValue(q.FieldByName(u"Acc_Code").AsString());
        return TTreasuryListed::One;
    }
    box->setFocus();
    box->DropDown();
    return TTreasuryListed::Many;
}

void ShowTreasuryChoice(const ui::LookupBox* box, QLabel* code, QLabel* name)
{
    code->setText(box->HasChoice() ? box->KeyValue().toString() : QString());
    name->setText(box->HasChoice() ? box->currentText().trimmed() : QString());
}
