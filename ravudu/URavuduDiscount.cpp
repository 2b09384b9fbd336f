#include "ravudu/URavuduDiscount.h"

#include "core/UDM1.h"
#include "core/UServerIni.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace {

db::Connection* companyConnection(db::Connection* c) { return c ? c : &FDM1->MSConnection1; }

// Whole rials of num / den (den > 0), halves to the even neighbour.
qint64 roundedQuotient(__int128 num, __int128 den)
{
    const bool negative = num < 0;
    if (negative)
        num = -num;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return qint64(negative ? -q : q);
}

}  // namespace

TRetailRule ActiveRetailRule(db::Connection* c)
{
    db::Query q(companyConnection(c));
    q.SetSQL(QStringLiteral("SELECT RD_ID, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty FROM dbo.RavuduDiscountInForce()"));
    q.Open();
    TRetailRule rule;
    if (q.IsEmpty())
        return rule;
    rule.rdId = q.FieldByName(u"RD_ID").AsInteger();
    rule.kindOfKala = q.FieldByName(u"Dis_KindOfKala").AsString();
    rule.freeKind = q.FieldByName(u"Dis_FreeKind").AsInteger();
    rule.freeQty = q.FieldByName(u"Dis_FreeQty").AsCurrency();
    return rule;
}

Currency ApplyInvoiceRule(Currency sumPrice, Currency sumTax, const TRetailRule& rule)
{
    if (!rule.IsInvoiceRule() || (sumPrice == Currency() && sumTax == Currency()))
        return {};
    if (rule.freeKind == 0)
        return rule.freeQty.RoundedToRial();
    // (sum × percentage) / 100 on the raw four-decimal values, rounded once.
    const __int128 total = __int128(sumPrice.Raw()) + sumTax.Raw();
    const __int128 den = __int128(Currency::Scale) * Currency::Scale * 100;
    return Currency::FromRials(roundedQuotient(total * rule.freeQty.Raw(), den));
}

QString RavuduKindCode()
{
    return InstallSettings::Read().ravuduKind == u"Store" ? QStringLiteral("S") : QStringLiteral("R");
}

int SaveRavuduRule(const TRavuduRuleDraft& rule, const QString& kind, db::Connection* c)
{
    const bool goods = rule.kindOfKala == u"L";
    QStringList codes, amounts;
    QList<qint64> kinds;
    if (goods)
        for (const TRavuduRuleGood& g : rule.goods) {
            codes << g.kCode;
            kinds << g.kind;
            amounts << g.price.ToString();
        }
    db::StoredProc sp(companyConnection(c));
    sp.SetStoredProcName(rule.rdId == 0 ? QStringLiteral("New_RavuduDiscount;1") : QStringLiteral("Edit_RavuduDiscount;1"));
    if (rule.rdId == 0)
        sp.ParamByName(u"SugRD_ID").SetAsInteger(0);
    else
        sp.ParamByName(u"RD_ID").SetAsInteger(rule.rdId);
    sp.ParamByName(u"Dis_FromDate").SetAsDateTime(rule.fromDate.startOfDay());
    sp.ParamByName(u"Dis_ToDate").SetAsDateTime(rule.toDate.startOfDay());
    sp.ParamByName(u"Dis_FromTime").SetAsString(rule.fromTime.trimmed().isEmpty() ? QStringLiteral("00:01:00") : rule.fromTime.trimmed());
    sp.ParamByName(u"Dis_ToTime").SetAsString(rule.toTime.trimmed().isEmpty() ? QStringLiteral("23:59:00") : rule.toTime.trimmed());
    sp.ParamByName(u"Dis_Note").SetAsString(rule.note.trimmed());
    sp.ParamByName(u"Dis_KindOfKala").SetAsString(rule.kindOfKala);
    sp.ParamByName(u"Dis_FreeKind").SetAsInteger(goods ? 2 : rule.freeKind);
    sp.ParamByName(u"Dis_FreeQty").SetAsCurrency(goods ? Currency() : rule.freeQty);
    sp.ParamByName(u"Kind").SetAsString(kind);
    sp.ParamByName(u"K_Codes").SetAsString(db::ArrayText(codes));
    sp.ParamByName(u"K_Kinds").SetAsString(db::ArrayText(kinds));
    sp.ParamByName(u"K_Amounts").SetAsString(QStringLiteral("{%1}").arg(amounts.join(u',')));
    sp.ExecProc();
    return sp.ReturnValue().toInt();
}

TRavuduRuleGoods LoadRavuduRuleGoods(int rdId, db::Connection* c)
{
    db::Query q(companyConnection(c));
    q.SetSQL(QStringLiteral("SELECT d.RD_KCode, k.K_Name1, d.RD_FreeKind, d.RD_FreeQty FROM dbo.RavuduDiscount_D d "
                            "JOIN dbo.KalaId k ON k.K_Code = d.RD_KCode WHERE d.RD_ID = :RD_ID ORDER BY d.RowID"));
    q.ParamByName(u"RD_ID").SetAsInteger(rdId);
    q.Open();
    TRavuduRuleGoods out;
    for (q.First(); !q.Eof(); q.Next())
        out.append({q.FieldByName(u"RD_KCode").AsString(), q.FieldByName(u"K_Name1").AsString(),
                    q.FieldByName(u"RD_FreeQty").AsCurrency(), q.FieldByName(u"RD_FreeKind").AsInteger()});
    return out;
}
