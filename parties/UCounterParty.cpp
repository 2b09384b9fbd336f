#include "parties/UCounterParty.h"

#include "platform/db/Connection.h"

TAccountOwner AccountOwner(db::Connection& conn, const QString& account)
{
    TAccountOwner p;
    p.account = account.trimmed();
    if (p.account.isEmpty())
        return p;
    // One statement, the four sources in their order, the first that has a row.
    const db::Result r = conn.Execute(QStringLiteral(
        "SELECT k, code, name, tel, addr, credit, score FROM ("
        " SELECT 1 AS k, g.Guy_Code AS code, g.G_Name AS name, g.Tel AS tel, g.Addr AS addr, "
        "        g.G_Credit::numeric::text AS credit, g.LoyaltyScore::integer AS score "
        " FROM dbo.Guys_Acc a JOIN dbo.Guys g ON g.Guy_Code = a.G_Code WHERE a.Acc_Code = $1 "
        " UNION ALL SELECT 2, p.P_Code, p.P_Name, p.P_Tel, p.P_Add, NULL, 0 "
        " FROM dbo.Personnel_Acc a JOIN dbo.Personnel p ON p.P_Code = a.Personnel_Code WHERE a.Acc_Code = $1 "
        " UNION ALL SELECT 3, s.Sh_Code, s.Sh_Name, s.Sh_Tel, s.Sh_Add, NULL, 0 "
        " FROM dbo.Sahamdaran_Acc a JOIN dbo.SahamDaran s ON s.Sh_Code = a.Sh_Code WHERE a.Acc_Code = $1 "
        " UNION ALL SELECT 4, NULL, btrim(c.Acc_Name), NULL, NULL, c.L_Bedeh::numeric::text, 0 "
        " FROM dbo.Accounting_Code c WHERE c.Acc_Code = $1"
        ") x ORDER BY k LIMIT 1"),
        {p.account});
    if (r.rows.isEmpty())
        return p;
    const auto& row = r.rows.first();
    static const TAccountOwnerKind kinds[] = {TAccountOwnerKind::None, TAccountOwnerKind::Party, TAccountOwnerKind::Personnel,
                                              TAccountOwnerKind::Shareholder, TAccountOwnerKind::Account};
    p.kind = kinds[row.at(0).toInt()];
    p.code = row.at(1).toString().trimmed();
    p.name = row.at(2).toString().trimmed();
    p.tel = row.at(3).toString().trimmed();
    p.address = row.at(4).toString().trimmed();
    p.credit = row.at(5).toString();
    p.loyaltyScore = row.at(6).toInt();
    return p;
}
