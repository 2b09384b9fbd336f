/*
 * Describes two stored-procedure writes as data, creating a producer and creating a personnel
 * member: the arguments, the text for each result code, the texts for unique keys and the activity
 * entry. Nothing runs here; these are constants that callers use directly or copy to change a
 * text.
 */
#include "core/USharedOperations.h"

#include "core/UActivity.h"
#include "core/UMessages.h"

// Outcomes -1 and -2 take their texts from kProducerKeys by position, so entry 0 must stay the
// name's and entry 1 the code's; reordering that list would swap the two messages.
const TOperation kNewSazandeh{
    .procedure = QStringLiteral("New_Sazandeh;1"),
    .args = {"SZ_Name", OrNull("SZ_B_Name"), "M_Code", "sz_Pic", OrNull("sz_PicType")},
    .outcomes = {{1, "سازنده جديد به درستي ايجاد شد"}, {-1, kProducerKeys[0].text}, {-2, kProducerKeys[1].text}},
    .failure = kMsgInsertFailed,
    .keys = kProducerKeys,
    .activity = {AcKindCreate, QStringLiteral("ايجاد توليد کننده کالا"), QStringLiteral("M_Code")},
    .locate = QStringLiteral("M_Code"),
};

// The read-back trims the entered code and name and needs both to match one row, so an entered "
// 12 " is looked up as "12".
const TOperation kNewPersonnel{
    .procedure = QStringLiteral("New_Personnel;1"),
    .args = {"P_CODE", OrNull("D_G_Code"), OrNull("D_Sh_Code"), "P_NAME", OrNull("P_FNAME"), "P_NCode", OrNull("P_TEL"),
             OrNull("P_MOBILe"), "P_ADD", OrNull("P_TITLE"), "P_SalaryRate", "P_FWDate", "P_BDATE", "P_EDATE",
             "P_S_TAAHOL", "P_S_TIMESHIFT", "P_IsActive", "P_LastWorkStatus", OrNull("P_IssueCode"), "P_ChildNo", "P_Sex",
             OrNull("P_Nation"), "P_IsMarketMan", "P_MarketManDefValue", "P_IsMessenger"},
    .readBack = db::SqlText("SELECT 1 FROM dbo.Personnel WHERE P_Code = btrim(:P_CODE) AND P_Name = btrim(:P_NAME)"),
    .outcomes = {{1, "پرسنل جديد به درستي ايجاد شد"},
                 {-1, "رويکرد خطا در هنگام ساخت پرسنل جديد"},
                 {-2, "اين نام قبلا استفاده شده لطفا از نام ديگري براي ايجاد پرسنل جديد استفاده کنيد"},
                 {-3, "اين کد قبلا استفاده شده لطفا از کد ديگري براي ايجاد پرسنل جديد استفاده کنيد"},
                 {-8, "با کد والدي که براي ايجاد پرسنل استفاده مي شود کارشده است"}},
    .failure = QStringLiteral("رويکرد خطا در هنگام ساخت پرسنل جديد"),
    .error = kMsgInsertFailed,
    // In this order: IX_Personnel_Acc before IX_Personal, neither a prefix of the other.
    .keys = {{"PK_Personal", kMsgPersonnelCodeTaken},
             {"IX_Personnel_Acc", QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است")},
             {"IX_Personal", QStringLiteral("نام پرسنل نمي توان تکراري باشد")}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد پرسنل"), QStringLiteral("P_CODE")},
    .locate = QStringLiteral("P_CODE"),
};

