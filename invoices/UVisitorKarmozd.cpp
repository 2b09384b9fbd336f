/*
 * Replaces a temporary invoice's commission row by running two stored procedures as one chain, the
 * delete first and the insert second. Both take their arguments by name from the same record.
 */
#include "invoices/UVisitorKarmozd.h"

#include "core/UOperationChain.h"

namespace {

// Goes by Tmp_Id alone, so the visitor saved before is cleared even when another one is written
// now. A result of 0 counts as success.
const TOperation kDelKarmozd{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_TmpBill_Karmozd;1"),
    .args = {"Tmp_Id"},
    .success = TSuccess::NonNegative,
    .errorDetail = true,
};

const TOperation kNewKarmozd{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("N_TmpBill_Karmozd;1"),
    .args = {"Tmp_Id", "V_Code", OrNull("V_AgreeID"), "K_Price", OrNull("K_SanadDesc"), "ShapeOfSabt"},
    .outcomes = {{-1, "خطا در اضافه کردن کارمزد مورد نظر به فاکتور"}},
    .errorDetail = true,
    .keys = {{"IX_TmpFKarmozd_Unique", QStringLiteral("براي هر پرسنل فقط يکبار ميتوان کارمزد ايجاد نمود\n")}},
    .changes = {QStringLiteral("TmpFKarmozd")},
};

} // namespace

bool SaveVisitorKarmozd(const QString& who, const TVisitorKarmozd& k)
{
    // An agreement id of 0 or below goes in as empty text, for the argument kNewKarmozd marks
    // OrNull.
    const TRecord rec{{QStringLiteral("Tmp_Id"), k.tmpId},
                      {QStringLiteral("V_Code"), k.visitor.trimmed()},
                      {QStringLiteral("V_AgreeID"), k.agreementId > 0 ? QVariant(k.agreementId) : QVariant(QString())},
                      {QStringLiteral("K_Price"), QVariant::fromValue(k.amount)},
                      {QStringLiteral("K_SanadDesc"), k.description},
                      {QStringLiteral("ShapeOfSabt"), k.shape}};
    return ChainDone(RunOperationChain({{&kDelKarmozd, rec}, {&kNewKarmozd, rec}}, who), 2);
}
