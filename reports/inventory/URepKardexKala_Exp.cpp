/*
 * Sets up the shared lot window for one batch of a goods item and answers what the base asks of
 * it: the criteria of a computation and the filled print template. The constructor names the
 * header labels, and Criteria and PrintTemplate read them back by those names, so a label renamed
 * in one place must be renamed in the others.
 */
#include "reports/inventory/URepKardexKala_Exp.h"

#include "platform/widgets/Boxes.h"

#include <QLabel>

TFRepKardexKala_Exp::TFRepKardexKala_Exp(QWidget* owner)
    : TKardexLotForm(owner, {.form = QStringLiteral("FRepKardexKala_Exp"),
                             .title = QStringLiteral("کاردکس تا ريخ انقضا کالا"),
                             .table = QStringLiteral("RepKardexKala_Exp"),
                             .exportName = QStringLiteral("گزارش کاردکس کالا "),
                             .pickKind = TShowFormType::Kala_Exp,
                             .goodsPage = QStringLiteral("KALA_EXP"),
                             .lotLabels = {{QStringLiteral("شماره توليد :"), "Lb_BatchNo"}, {QStringLiteral("توليد :"), "Lb_ManuDate"},
                                           {QStringLiteral("انقضاء:"), "Lb_ExpDate"}},
                             .lotLabel = "Lb_BatchNo",
                             .values = [](const TGoodsTreeResult& r) {
                                 // The last three values keep the order of lotLabels above:
                                 // number, manufacture date, expiry date.
                                 const SKalaExpValue& v = r.KalaExp;
                                 return QStringList{v.A_code, v.A_Name, v.K_code, v.K_Name, v.BatchNO,
                                                    KardexBatchDate(v.Manu_Date), KardexBatchDate(v.Exp_Date)};
                             }})
{
}

TKardexCriteria TFRepKardexKala_Exp::Criteria() const
{
    // The batch number alone identifies the lot here; the two dates shown beside it don't take
    // part.
    return {.kind = TKardexKind::Batch, .aCode = Head.Text("L_CODE_ANBAR_K"), .kCode = Head.Text("L_CODE_KALA_K"),
            .batch = Head.Text("Lb_BatchNo")};
}

TKardexTemplate TFRepKardexKala_Exp::PrintTemplate() const
{
    const QString az = Head.period.from->text().trimmed(), ta = Head.period.to->text().trimmed(),
                  batch = Head.Text("Lb_BatchNo");
    // The batch number goes under the template's parameter Exp_Date.
    TKardexTemplate t{.group = QStringLiteral("RepKardex_Kala_Exp"), .query = QStringLiteral("EXPKardex")};
    // The period is converted by KardexDateParam for the query, while the printed texts below
    // start from the box contents.
    t.params = {{QStringLiteral("ACode"), Head.Text("L_CODE_ANBAR_K")},
                {QStringLiteral("KCode"), Head.Text("L_CODE_KALA_K")},
                {QStringLiteral("Exp_Date"), batch},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("taDate"), KardexDateParam(ta)}};
    t.AddPeriodTexts(az, ta, QStringLiteral("azDate"));
    // The same string as the parameter Exp_Date, so the printed heading names the batch queried.
    t.texts.append({QStringLiteral("ExpDate"), batch});
    t.texts.append({QStringLiteral("NKala"), Head.Label("L_NAME_KALA_K")->text()});
    t.texts.append({QStringLiteral("NAnbar"), Head.Label("L_NAME_ANBAR_K")->text()});
    return t;
}
