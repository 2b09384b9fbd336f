/*
 * Resolves an account code to its owner through one stored procedure and copies the returned row
 * into a TAccountOwner. A blank code returns before the database is touched; a code without a row
 * keeps kind None and just the trimmed account.
 */
#include "parties/UCounterParty.h"
#include "core/URecord.h"
#include "platform/db/StoredProc.h"

#include "platform/db/Connection.h"

TAccountOwner AccountOwner(db::Connection& conn, const QString& account)
{
    TAccountOwner p;
    p.account = account.trimmed();
    if (p.account.isEmpty())
        return p;
    // The four sources in their order, the first that has a row.
    db::StoredProc owner(&conn);
    owner.SetStoredProcName(QStringLiteral("AccountOwner"));
    BindParams(owner, {{"Acc_Code", p.account}});
    owner.Open();
    if (owner.IsEmpty())
        return p;
    QVariantList row;
    // This order fixes the indexes read below: k is row.at(0), score is row.at(6).
    for (const char16_t* f : {u"k", u"code", u"name", u"tel", u"addr", u"credit", u"score"})
        row << owner.FieldByName(f).Value();
    static const TAccountOwnerKind kinds[] = {TAccountOwnerKind::None, TAccountOwnerKind::Party, TAccountOwnerKind::Personnel,
                                              TAccountOwnerKind::Shareholder, TAccountOwnerKind::Account};
    // k is the index into the table above, so 1 gives Party and 4 gives Account.
    p.kind = kinds[row.at(0).toInt()];
    p.code = row.at(1).toString().trimmed();
    p.name = row.at(2).toString().trimmed();
    p.tel = row.at(3).toString().trimmed();
    p.address = row.at(4).toString().trimmed();
    p.credit = row.at(5).toString();
    p.loyaltyScore = row.at(6).toInt();
    return p;
}
