/*
 * Holds the create, change and delete commands for banks, cash boxes, expense headings and income
 * headings as TOperation data, along with the cash box and heading dialogs and the registration of
 * the treasury screens. TreasuryKind ties a kind to its table, field prefix, commands and titles,
 * and the code that works for several kinds looks them up there. Dialogs and commands meet in a
 * TRecord: a prefix and a suffix make a field name such as S_Code, which both sides must spell
 * alike. CreateTreasuryItem runs the whole path, from the access check through the next code, the
 * dialog and the create command to the grant of the new code.
 */
#include "treasury/UTreasury.h"
#include "treasury/UViewCheqe.h"
#include "treasury/UReturnCheqe.h"
#include "treasury/UCheqePardakhty.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/URepCHaqePardakhty.h"
#include "treasury/UAlert.h"
#include "treasury/URepDaryaftee.h"
#include "treasury/URep_Vajh.h"
#include "treasury/URepCheqeReturn.h"
#include "treasury/URepAnalyzePCheqe.h"
#include "treasury/USelect_Vajh.h"
#include "treasury/USetInFlowCheqe.h"
#include "treasury/UInFlowAction.h"
#include "treasury/UEditResidVajh.h"

#include "treasury/UBYearCheqe.h"
#include "treasury/UDirectSabteInSanad_NE.h"
#include "treasury/UPrintCheqeList.h"
#include "treasury/UFraction_Card.h"
#include "treasury/UGetVajh.h"
#include "treasury/UPurchasep.h"
#include "treasury/UResidVajh.h"
#include "treasury/UResidListWithFactors.h"
#include "treasury/UVajhFactor.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UChanges.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UBank.h"
#include "treasury/UBank_NE.h"
#include "treasury/UTreasuryList.h"
#include "treasury/UDastecheqe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Shown under the cash box's balance, to tell the user that the opening balance is posted to the
// opening voucher by itself.
const QString kNoteOpening = QStringLiteral("موجودی افتتاحیه بصورت خوردکار در سند افتتاحیه ثبت می گردد.");

// Builds the create command shared by expense and income headings. The names code, name, note and
// balance are the procedure's parameters; fCode, fName and fNote are the record fields that fill
// the first three. The pk and ix names are the table's keys, matched when the database itself
// refuses a duplicate. The noun in what goes into the messages, and headingsWhat is its plural for
// the text about the missing parent heading.
TOperation newHeading(const char* create, const char* code, const char* name, const char* note, const char* balance,
                      const char* fCode, const char* fName, const char* fNote, const char* pk, const char* ix,
                      const QString& what, const QString& headingsWhat, const char* table)
{
    // One text for the two ways a taken name shows up, the procedure's -4 and a violation of ix;
    // both also point to the name field.
    const QString nameTaken = QStringLiteral("نام %1 نمي توان تکراري باشد").arg(what);
    return TOperation{
        .preset = TOpPreset::Create,
        .procedure = QString::fromLatin1(create),
        .args = {TArg(code, fCode), TArg(name, fName), TArg(note, fNote, true), Const(balance, QVariant())},
        .outcomes = {{-10, QStringLiteral("در ايجاد %1 جديد اشکالي بوجود آمده است").arg(what)},
                     {-5, QStringLiteral("ابتدا بايد سرفصل %1 را به سيستم معرفي نمائيد").arg(headingsWhat)},
                     {-4, nameTaken, fName},
                     {-3, QStringLiteral("کد %1 قبلاً استفاده شده است").arg(what)}},
        .error = kMsgInsertFailed,
        .keys = {{pk, QStringLiteral("کد %1 نمي توان تکراري باشد").arg(what)}, {ix, nameTaken, fName}},
        .activity = {AcKindCreate, QStringLiteral("ايجاد ") + what, QString::fromLatin1(fCode)},
        .done = QStringLiteral("%1 جديد به درستي ايجاد شد").arg(what),
        .locate = QString::fromLatin1(fCode),
        .changes = {QString::fromLatin1(table)},
    };
}

// Builds a change command that runs an UPDATE instead of a procedure, so there are no result codes
// to map and a taken name shows up only as a violation of ix. The arguments carry field names
// alone, so the statement's parameters must be spelled like the record's fields: :H_Name is filled
// from H_Name.
TOperation editHeading(const char* statement, const char* fCode, const char* fName, const char* fNote, const char* ix,
                       const QString& what, const QString& done, const char* table)
{
    const QString nameTaken = QStringLiteral("نام %1 نمي توان تکراري باشد").arg(what);
    // A QString copy for the lambda below to capture by value: the finished operation is kept in a
    // global and run long after this function's parameters are gone.
    const QString index = QString::fromLatin1(ix);
    return TOperation{
        .preset = TOpPreset::Change,
        .statement = QString::fromLatin1(statement),
        .args = {fCode, fName, OrNull(fNote)},
        .failure = kMsgInsertFailed,
        // The name's key: its text and the server's error number; any other error the
        // preset's text (written to the error log by the run).
        .errorMessage = [nameTaken, index](const db::Error& e) {
            return e.IsKeyViolation(index) ? nameTaken + u'\n' + e.SqlState() : kMsgInsertFailed;
        },
        .activity = {AcKindEdit, QStringLiteral("اصلاح ") + what, QString::fromLatin1(fCode)},
        .done = done,
        .locate = QString::fromLatin1(fCode),
        .changes = {QString::fromLatin1(table)},
    };
}

// Builds the delete command; the procedure decides whether the heading may go. It answers -1 when
// the heading has been used, -2 when invoices use it for shortage and surplus, and -5 on an error.
// There is no locate field as in the other two builders, since no row is left to stand on.
TOperation delHeading(const char* proc, const char* param, const char* fCode, const QString& what, const char* table)
{
    return TOperation{
        .preset = TOpPreset::Delete,
        .procedure = QString::fromLatin1(proc),
        .args = {TArg(param, fCode)},
        .outcomes = {{-5, QStringLiteral("در حذف اين %1 خطايي صورت گرفته است!").arg(what)},
                     {-2, QStringLiteral("%1 مورد نظر به عنوان کسري و اضافي در فاکتورها تعريف شده است!\r"
                                         "شما نمي توانيد آن را حذف کنيد").arg(what)},
                     {-1, QStringLiteral("%1 مورد نظر داراي کارکرد مي باشد!").arg(what)}},
        .error = kMsgDeleteFailed,
        .errorDetail = true,
        .activity = {AcKindDelete, QStringLiteral("حذف ") + what, QString::fromLatin1(fCode)},
        .done = QStringLiteral("%1 مورد نظر به درستي حذف شد!").arg(what),
        .changes = {QString::fromLatin1(table)},
    };
}

// These texts must stay above the commands that use them: globals of one source file that are
// initialized at run time are built in the order of their definition, and the commands copy the
// texts while they are built.
const QString kSandoghNameTaken = QStringLiteral("نام صندوق نمي توان تکراري باشد");
const QString kSandoghNoCapital = QStringLiteral(
    "براي ثبت موجودي افتتاحيه صندوق ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد");
// Shared by the cash box and bank change commands: the opening voucher is final, so an opening
// balance can no longer be corrected.
const QString kOpeningFinal = QStringLiteral("سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد");

} // namespace

// Two refusals concern the opening balance: -2 means the opening capital account has not been set,
// -1 that the opening voucher is already issued and must first be made non-final. A taken name
// arrives as -4 or as a violation of IX_Sandogh, and both lead to the S_Name box.
const TOperation kNewSandogh{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_Sandogh;1"),
    .args = {TArg("S_CODE", "S_Code"), TArg("S_NAME", "S_Name"), TArg("S_NOTE", "S_Note", true),
             TArg("S_BYMOJODY", "S_BYMojody"), Const("S_L_BALANCE", QVariant())},
    .outcomes = {{-10, "در ايجاد صندوق جديد اشکالي بوجود آمده است"},
                 {-5, "ابتدا بايد سرفصل صندوقها را به سيستم معرفي نمائيد"},
                 {-4, kSandoghNameTaken, "S_Name"},
                 {-3, "کد صندوق قبلاً استفاده شده است"},
                 {-2, kSandoghNoCapital},
                 {-1, "سند افتتاحيه صادر شده است براي ثبت موجودي افتتاحيه داخل صندوق ابتدا بايد سند افتتاحيه به صورت غير قطعي در آيد"}},
    .error = kMsgInsertFailed,
    .keys = {{"PK_Sandogh", QStringLiteral("کد صندوق نمي توان تکراري باشد")}, {"IX_Sandogh", kSandoghNameTaken, "S_Name"}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد صندوق"), QStringLiteral("S_Code")},
    .done = QStringLiteral("صندوق جديد به درستي ايجاد شد"),
    .locate = QStringLiteral("S_Code"),
    .changes = {QStringLiteral("Sandogh")},
};

// A database error of the change is shown and logged as every other command's is.
const TOperation kEditSandogh{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_Sandogh;1"),
    .args = {TArg("O_S_Code", "S_Code"), TArg("N_S_Name", "S_Name"), TArg("N_S_Note", "S_Note"),
             TArg("N_S_BYMojody", "S_BYMojody")},
    .outcomes = {{-10, "عمل اصلاح صنوق با مشکل مواجه شد"},
                 {-4, "نام صندوق نمي تواند تکراري باشد", "S_Name"},
                 {-3, "صندوقي با کد مورد نظر شما وجود ندارد"},
                 {-2, kSandoghNoCapital},
                 {-1, kOpeningFinal}},
    .errorDetail = true,
    .keys = {{"IX_Sandogh", kSandoghNameTaken, "S_Name"}},
    .activity = {AcKindEdit, QStringLiteral("اصلاح صندوق"), QStringLiteral("S_Code")},
    .done = QStringLiteral("اطلاعات صندوق مورد نظر اصلاح گرديد "),
    .locate = QStringLiteral("S_Code"),
    .changes = {QStringLiteral("Sandogh")},
};

// The codes belong to this procedure alone. Here -4 means that the cash box is set as the payer of
// invoice costs, while in kNewSandogh it means a taken name, so entries cannot be moved from one
// command to another. The -2 refusal is about an opening balance already posted in a final
// voucher, and -3 about a shareholder's share kept in this cash box.
const TOperation kDelSandogh{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("del_Sandogh;1"),
    .args = {TArg("S_CODE", "S_Code")},
    .outcomes = {{-5, "در حذف اين صندوق خطايي صورت گرفته است!"},
                 {-4, "صندوق مورد نظر به عنوان حساب پرداخت کننده هزينه فاکتور به سيستم معرفي شده است و نمي توان حذف شود"},
                 {-3, "صندوق مورد نظر به عنوان محل نگهداري سهم سهامدار در نظر گرفته شده است و حذف نمي شود"},
                 {-2, "صندوق مورد نظر داراي موجودي افتتاحيه ميباشد \rولي سند افتتاحيه که موجودي در آن ثبت شده است قطعي شده"},
                 {-1, "صندوق مورد نظر داراي کارکرد مي باشد!"}},
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف صندوق"), QStringLiteral("S_Code")},
    .done = QStringLiteral("صندوق مورد نظر به درستي حذف شد!"),
    .changes = {QStringLiteral("Sandogh")},
};

// The two spellings are different things: H_CODE is the procedure's parameter, H_Code the record's
// field.
const TOperation kNewHazineh = newHeading("New_Hazineh;1", "H_CODE", "H_NAME", "H_NOTE", "H_L_BALANCE", "H_Code", "H_Name",
                                          "H_Note", "PK_Hazineh", "IX_Hazineh", QStringLiteral("هزينه"),
                                          QStringLiteral("هزينه ها"), "Hazineh");
// The code only finds the row and is not itself changed, so whatever refers to the heading by its
// code keeps doing so.
const TOperation kEditHazineh = editHeading("UPDATE dbo.Hazineh SET H_Name = :H_Name, H_Note = :H_Note WHERE H_Code = :H_Code",
                                            "H_Code", "H_Name", "H_Note", "IX_Hazineh", QStringLiteral("هزينه"),
                                            QStringLiteral("اطلاعات هزينه مورد نظر اصلاح گرديد "), "Hazineh");
const TOperation kDelHazineh = delHeading("del_Hazineh;1", "H_CODE", "H_Code", QStringLiteral("هزينه"), "Hazineh");
// The income commands come from the same three builders with the prefix D; a change in a builder
// reaches both kinds of heading.
const TOperation kNewDaramad = newHeading("New_Daramad;1", "D_CODE", "D_NAME", "D_NOTE", "D_L_BALANCE", "D_Code", "D_Name",
                                          "D_Note", "PK_Daramad", "IX_Daramad", QStringLiteral("درآمد"),
                                          QStringLiteral("درآمدها"), "Daramad");
const TOperation kEditDaramad = editHeading("UPDATE dbo.Daramad SET D_Name = :D_Name, D_Note = :D_Note WHERE D_Code = :D_Code",
                                            "D_Code", "D_Name", "D_Note", "IX_Daramad", QStringLiteral("درآمد"),
                                            QStringLiteral("اطلاعات درآمد مورد نظر اصلاح  گرديد"), "Daramad");
const TOperation kDelDaramad = delHeading("del_Daramad;1", "D_CODE", "D_Code", QStringLiteral("درآمد"), "Daramad");

namespace {
// A taken card number or IBAN can be reported by the bank procedures, as -6 and -7, or by the
// indexes IX_Bank_NuCard and IX_Bank_NuIBAN. Either way the user gets the same text and is led to
// the same box.
const QString kCardTaken = QStringLiteral("شماره کارت بانک نمي توان تکراري باشد");
const QString kIbanTaken = QStringLiteral("شماره شباي بانک نمي توان تکراري باشد");
} // namespace

// A bank is unique by its name, branch and current account together, so two accounts at one branch
// are two banks; the refusal leads to B_Name as the first of the three. The -8 refusal means that
// the parent code for the new bank has already been used in postings. The codes -1 and -2 concern
// the opening balance, as they do for a cash box.
const TOperation kNewBank{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_Bank;1"),
    .args = {TArg("B_CODE", "B_Code"), TArg("B_NAME", "B_Name"), TArg("B_SHOBE", "B_Shobe"), TArg("B_JARY", "B_Jary"),
             TArg("B_NOTE", "B_Note", true), TArg("B_TEL", "B_Tel", true), TArg("B_FAX", "B_Fax", true),
             TArg("B_ADD", "B_Add", true), TArg("B_BYMOJODY", "B_BYMojody"), Const("B_L_BALANCE", QVariant()),
             TArg("B_NuCard", "B_NUCard", true), TArg("B_NuIBAN", "B_NUIBAN", true), TArg("B_Active", "B_Active")},
    .outcomes = {{-10, "در ايجاد بانک جديد اشکالي بوجود آمده است"},
                 {-8, "با کد والدي که براي ايجاد بانک استفاده مي شود کارشده است"},
                 {-7, kIbanTaken, "B_NUIBAN"},
                 {-6, kCardTaken, "B_NUCard"},
                 {-5, "ابتدا بايد سرفصل بانکها را به سيستم معرفي نمائيد"},
                 {-4, "نام بانک و شعبه و جاري بانک نمي توان تکراري باشد", "B_Name"},
                 {-3, "کد بانک قبلاً استفاده شده است"},
                 {-2, "براي ثبت موجودي افتتاحيه بانک ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد"},
                 {-1, "سند افتتاحيه صادر شده است براي ثبت موجودي افتتاحيه داخل بانک ابتدا بايد سند افتتاحيه به صورت غير قطعي در آيد"}},
    .error = kMsgInsertFailed,
    .keys = {{"PK_Bank", QStringLiteral("کد بانک نمي توان تکراري باشد")},
             {"IX_Bank", QStringLiteral("نميتوان بانکي را که داراي نام و شعبه و جاري يکسان باشد براي سيستم بطور تکراري تعريف کرد"),
              "B_Name"},
             {"IX_Bank_NuCard", kCardTaken, "B_NUCard"},
             {"IX_Bank_NuIBAN", kIbanTaken, "B_NUIBAN"}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد بانک"), QStringLiteral("B_Code")},
    .done = QStringLiteral("بانک جديد به درستي ايجاد شد"),
    .locate = QStringLiteral("B_Code"),
    .changes = {QStringLiteral("Bank")},
};

// The codes -11 and -14 refuse to make the bank inactive, because it still holds a balance or
// because it is the account that keeps the shareholders' share. Both -12 and -13 say that cheques
// drawn on this bank are recorded, but only -13 leads to the account box, B_Jary. The balance
// argument is a fixed 0 here, where the create command sends an empty value. B_Code is given once,
// since parameter and field share that name.
const TOperation kEditBank{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_Bank;1"),
    .args = {TArg("B_Code"), TArg("N_B_Name", "B_Name"), TArg("N_B_Shobe", "B_Shobe"), TArg("N_B_Jary", "B_Jary"),
             TArg("N_B_Tel", "B_Tel"), TArg("N_B_Fax", "B_Fax"), TArg("N_B_Add", "B_Add"), TArg("N_B_Note", "B_Note"),
             TArg("N_B_BYMojody", "B_BYMojody"), Const("N_B_L_Balance", 0), TArg("N_B_NuCard", "B_NUCard", true),
             TArg("N_B_NuIBAN", "B_NUIBAN", true), TArg("N_B_Active", "B_Active")},
    .status = QStringLiteral("Return_Value"),
    .outcomes = {{-14, "بانک مورد نظر به عنوان حساب نکهدارنده سهم سهامداران معرفی شده است و امکان راکد شدن وجود ندارد "},
                 {-13, "یک یا چند چک پرداختی از این بانک ثبت شده است", "B_Jary"},
                 {-12, "یک یا چند چک پرداختی از این بانک ثبت شده است "},
                 {-11, "این بانک دارای موجودی است ، امکان راکد شدن وجود ندارد"},
                 {-10, "عمل اصلاح بانک با مشکل مواجه شد"},
                 {-7, kIbanTaken, "B_NUIBAN"},
                 {-6, kCardTaken, "B_NUCard"},
                 {-4, "نام بانک، شعبه و جاري نمي تواند تکراري باشد", "B_Name"},
                 {-3, "بانکي با کد مورد نظر شما وجود ندارد"},
                 {-2, "براي ثبت موجودي افتتاحيه بانک ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد"},
                 {-1, kOpeningFinal}},
    .errorDetail = true,
    .keys = {{"IX_Bank", QStringLiteral("نميتوان بانکي را که داراي نام و شعبه و جاري يکسان باشد براي سيستم بطور تکراري تعريف کرد"),
              "B_Name"},
             {"IX_Bank_NuCard", kCardTaken, "B_NUCard"},
             {"IX_Bank_NuIBAN", kIbanTaken, "B_NUIBAN"}},
    .activity = {AcKindEdit, QStringLiteral("اصلاح بانک"), QStringLiteral("B_Code")},
    .done = QStringLiteral("اطلاعات بانک مورد نظر اصلاح  گرديد"),
    .locate = QStringLiteral("B_Code"),
    .changes = {QStringLiteral("Bank")},
};

// A database error shows the delete failure, the server's state and its message.
const TOperation kDelBank{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("del_Bank;1"),
    .args = {TArg("B_CODE", "B_Code")},
    .outcomes = {{-5, "در حذف اين بانک خطايي صورت گرفته است"},
                 {-4, "بانک مورد نظر به عنوان محل نگهداري سهم سهامدار در نظر گرفته شده است و حذف نمي شود"},
                 {-3, "بانک مورد نظر داراي موجودي افتتاحيه ميباشد \rولي سند افتتاحيه که موجودي در آن ثبت شده است قطعي شده"},
                 {-2, "يک يا چند فقره چک پرداختي از حساب اين بانک ثبت شده است. شما نميتوانيد آن را حذف کنيد"},
                 {-1, "بانک مورد نظر داراي کارکرد مي باشد"}},
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف بانک"), QStringLiteral("B_Code")},
    .done = QStringLiteral("بانک مورد نظر به درستي حذف شد"),
    .changes = {QStringLiteral("Bank"), QStringLiteral("CashSandogh")},
};

// The one place that links a kind to its table, field prefix, user list, commands and dialog
// titles. The table is built on the first call, and the returned reference stays valid until the
// program ends.
const TTreasuryKindInfo& TreasuryKind(TTreasuryKind kind)
{
    // The rows are picked by the enum's integer value, so they must stand in the order of
    // TTreasuryKind, and a new kind needs its row at the matching place. A row out of order would
    // pair one kind's dialog with another kind's commands.
    static const TTreasuryKindInfo kinds[] = {
        {QStringLiteral("Bank"), QStringLiteral("B"), TVisList::Bank, &kNewBank, &kEditBank, &kDelBank,
         QStringLiteral("ايجاد بانک"), QStringLiteral("تغيير بانک")},
        {QStringLiteral("Sandogh"), QStringLiteral("S"), TVisList::Sandogh, &kNewSandogh, &kEditSandogh, &kDelSandogh,
         QStringLiteral("ايجاد صندوق"), QStringLiteral("اصلاح مشخصات صندوق")},
        {QStringLiteral("Hazineh"), QStringLiteral("H"), TVisList::Hazineh, &kNewHazineh, &kEditHazineh, &kDelHazineh,
         QStringLiteral("ايجاد هزينه"), QStringLiteral("اصلاح مشخصات هزينه")},
        {QStringLiteral("Daramad"), QStringLiteral("D"), TVisList::Daramad, &kNewDaramad, &kEditDaramad, &kDelDaramad,
         QStringLiteral("ايجاد درآمد"), QStringLiteral("اصلاح مشخصات درآمد")},
    };
    return kinds[int(kind)];
}

// The database function works out the code from the table name, for example "Bank" for a bank. No
// row gives an empty string, and a database error is left to the caller, which is why
// CreateTreasuryItem wraps the call in TryDatabase. A code that turns out to be taken is still
// refused by the create command, as -3 or by the primary key.
QString NextTreasuryCode(TTreasuryKind kind)
{
    const auto rows = FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.NextTreasuryCode($1)"), {TreasuryKind(kind).table}).rows;
    return rows.isEmpty() ? QString() : rows.first().at(0).toString();
}

// Tests and tells in one call: when it returns true the user has already seen the message, so a
// caller must not show another.
bool RefusedInNextYear()
{
    // YearStateFlags is a set of bits; only the one for a created next year counts here.
    if (!(YearStateFlags & kYearNextCreated))
        return false;
    ShowMsg(kMsgNextYearMade);
    return true;
}

namespace {

// QLineEdit applies the limit to pasted text and to text set by code too, not just to typing.
QLineEdit* textBox(QWidget* parent, const char* name, int length)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

// Whether the opening balance may be typed: the company's first fiscal year, open for changes.
bool openingTyped() { return FDM0 && FDM0->ThisYearIsFirst && YearTakesChanges(); }

} // namespace

// ---- TFSandogh_NE

TFSandogh_NE::TFSandogh_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FSandogh_NE"));
    // The code is a label because the user does not type it: it comes from NextTreasuryCode or
    // from the stored record. It is not bound through Row like the boxes, so Load and Store carry
    // it themselves.
    CODE_SANDOGH = ui::Named(new QLabel(this), "CODE_SANDOGH");
    AddRow(QStringLiteral("کد صندوق:"), CODE_SANDOGH);
    NAME_SANDOGH = Row(QStringLiteral("نام صندوق:"), QStringLiteral("S_Name"), textBox(this, "NAME_SANDOGH", 50), TFieldKind::Text);
    NOTE_SANDOGH = Row(QStringLiteral("شرح:"), QStringLiteral("S_Note"), textBox(this, "NOTE_SANDOGH", 50), TFieldKind::Text);
    BYMOJODY_SANDOGH = ui::Named(new ui::CurrencyEdit(this), "BYMOJODY_SANDOGH");
    // The opening balance is entered in whole units.
    BYMOJODY_SANDOGH->SetDecimals(0);
    BYMOJODY_SANDOGH->SetThousandKey(true);
    Row(QStringLiteral("موجودي اوليه در زمان افتتاح حساب :"), QStringLiteral("S_BYMojody"), BYMOJODY_SANDOGH, TFieldKind::Money);
    AddRow({}, new QLabel(kNoteOpening, this), true);
    // Outside the company's first fiscal year, or when the year takes no changes, the balance can
    // still be read but not typed.
    BYMOJODY_SANDOGH->setEnabled(openingTyped());
    B_Ok->setText(QStringLiteral("تأييد     Ctrl+S"));
    SetTitles(TreasuryKind(TTreasuryKind::Sandogh).newTitle, TreasuryKind(TTreasuryKind::Sandogh).editTitle);
    Require(NAME_SANDOGH, QStringLiteral("نام صندوق جديد را وارد کنيد؟"));
    AskOnLeave(NAME_SANDOGH);
    SetFirstBox(NAME_SANDOGH);
}

void TFSandogh_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    CODE_SANDOGH->setText(r.Text(u"S_Code"));
    // A record made by CreateTreasuryItem holds nothing but the code, so a new cash box starts
    // with a balance of zero.
    if (!r.Has(u"S_BYMojody"))
        BYMOJODY_SANDOGH->SetValue(Currency());
}

void TFSandogh_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    // Puts the key back beside the typed values: Edit_Sandogh finds its row by S_Code, and both
    // the create and the change command name it as their locate field.
    r.Set(QStringLiteral("S_Code"), CODE_SANDOGH->text().trimmed());
}

bool TFSandogh_NE::Validate()
{
    // Once the next year exists no other input could pass, so the dialog is closed with reject
    // instead of being left open for a correction. RefusedInNextYear has already told the user
    // why.
    if (RefusedInNextYear()) {
        reject();
        return false;
    }
    return true;
}

// ---- TFHeading_NE

TFHeading_NE::TFHeading_NE(QWidget* owner, TTreasuryKind kind) : TEditDialog(owner), kind_(kind)
{
    // One dialog serves two kinds, and whatever is not Hazineh gets the income names and texts. It
    // must therefore be built with Hazineh or Daramad only, as NewTreasuryDialog does.
    const bool expense = kind == TTreasuryKind::Hazineh;
    const QString what = expense ? QStringLiteral("هزينه") : QStringLiteral("درآمد");
    // Makes the field names that the commands read: for an expense heading "H" and "_Name" give
    // H_Name, for an income heading "D" gives D_Name.
    const QString px = TreasuryKind(kind).prefix;
    // The class is the same for both kinds, so the object name is what tells them apart;
    // CreateTreasuryItem passes it on to RunOperation.
    setObjectName(expense ? QStringLiteral("FHazineh_NE") : QStringLiteral("FDaramad_NE"));
    CODE_HEADING = ui::Named(new QLabel(this), expense ? "CODE_HAZINEH" : "CODE_DARAMAD");
    AddRow(QStringLiteral("کد %1:").arg(what), CODE_HEADING);
    NAME_HEADING = Row(QStringLiteral("نام %1:").arg(what), px + QStringLiteral("_Name"),
                       textBox(this, expense ? "NAME_HAZINEH" : "NAME_DARAMAD", 50), TFieldKind::Text);
    NOTE_HEADING = Row(QStringLiteral("شرح:"), px + QStringLiteral("_Note"),
                       textBox(this, expense ? "NOTE_HAZINEH" : "NOTE_DARAMAD", 50), TFieldKind::Text);
    B_Ok->setText(QStringLiteral("تأييد     Ctrl+S"));
    SetTitles(TreasuryKind(kind).newTitle, TreasuryKind(kind).editTitle);
    Require(NAME_HEADING, QStringLiteral("نام %1 جديد را وارد کنيد؟").arg(what));
    AskOnLeave(NAME_HEADING);
    SetFirstBox(NAME_HEADING);
}

void TFHeading_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    // The field follows the kind given at construction, H_Code or D_Code; the label is not bound
    // through Row, so the base does not fill it.
    CODE_HEADING->setText(r.Text(TreasuryKind(kind_).prefix + QStringLiteral("_Code")));
}

void TFHeading_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    // Without this the record would lack the code by which the change command's WHERE clause finds
    // the heading.
    r.Set(TreasuryKind(kind_).prefix + QStringLiteral("_Code"), CODE_HEADING->text().trimmed());
}

bool TFHeading_NE::Validate()
{
    // The same rule as for a cash box: after the next year has been created the dialog closes
    // without saving.
    if (RefusedInNextYear()) {
        reject();
        return false;
    }
    return true;
}

// The caller must hold the dialog or leave it to owner, its Qt parent. Deleting it before the
// parent is fine, since a QObject takes itself off its parent's list; CreateTreasuryItem does so
// through a unique_ptr.
TEditDialog* NewTreasuryDialog(QWidget* owner, TTreasuryKind kind)
{
    switch (kind) {
    case TTreasuryKind::Bank:
        return new TFBank_NE(owner);
    case TTreasuryKind::Sandogh:
        return new TFSandogh_NE(owner);
    // Both headings share the return after the switch, which also gives the function a result on
    // every path. With no default label, a compiler can warn when a new kind is not handled.
    case TTreasuryKind::Hazineh:
    case TTreasuryKind::Daramad:
        break;
    }
    return new TFHeading_NE(owner, kind);
}

namespace {

// Each kind has its own set of rights, so a user may be allowed to create banks but not cash
// boxes. Income leaves the switch and is answered by the last return.
bool mayCreate(TTreasuryKind kind)
{
    switch (kind) {
    case TTreasuryKind::Bank:
        return UserAccess.F_Bank.Has(TI_Create);
    case TTreasuryKind::Sandogh:
        return UserAccess.F_Sandogh.Has(TI_Create);
    case TTreasuryKind::Hazineh:
        return UserAccess.F_Hazineh.Has(TI_Create);
    case TTreasuryKind::Daramad:
        break;
    }
    return UserAccess.F_Daramad.Has(TI_Create);
}

} // namespace

// Returns the new code, or an empty string when the user has no right, cancels the dialog, or the
// code or the create command fails. The order matters: the right is checked before the database is
// asked for anything, and the code is in the record before the dialog opens, so that its Load can
// show it.
QString CreateTreasuryItem(QWidget* owner, TTreasuryKind kind, bool announce, const std::function<void(const QString&)>& made)
{
    if (!mayCreate(kind)) {
        ShowRefusal(TRefusal::Operation);
        return {};
    }
    const TTreasuryKindInfo& k = TreasuryKind(kind);
    const QString codeField = k.prefix + QStringLiteral("_Code");
    TRecord rec;
    if (!TryDatabase(k.table, kMsgInsertFailed, [&] { rec.Set(codeField, NextTreasuryCode(kind)); }))
        return {};
    std::unique_ptr<TEditDialog> dlg(NewTreasuryDialog(owner, kind));
    dlg->setWindowTitle(k.newTitle);
    if (!dlg->Edit(rec))
        return {};
    // The record edited in the dialog is the command's only source of values; its fields are
    // matched to the procedure's parameters by the TArg pairs of the kind's create command.
    const TOpResult r = RunOperation(*k.create, rec, dlg->objectName());
    if (!r.Ok())
        return {};
    if (announce && !k.create->done.isEmpty())
        ShowMsg(k.create->done);
    // Read back from the record, because that is the value the create command was given.
    const QString code = rec.Text(codeField);
    // Runs before the grant below, so the callback cannot count on the new code being in the
    // users' lists yet. An empty function is skipped.
    if (made)
        made(code);
    // The new code in the users' lists by the company's default; the look-ups hear of it.
    TryDatabase(k.table, QString(), [&] {
        // The look-ups are told only when GrantNewCode returns true; otherwise no announcement is
        // made here.
        if (GrantNewCode(k.vis, code))
            changes::Announce({k.table});
    });
    // Returned even when the grant step has failed: the item itself exists by then, and an empty
    // string would tell the caller that it does not.
    return code;
}

// Runs seal and puts its result into stored, returning true only when that has succeeded. On
// failure stored keeps its earlier value, so a caller must look at the result before saving the
// record.
bool SealBankPassword(const QString& who, const std::function<QString()>& seal, QVariant& stored)
{
    bool sealed = false;
    TryDatabase(who, QString(), [&] {
        try {
            const QString cipher = seal();
            // An empty result is stored as a null value, not as an empty text.
            stored = cipher.isEmpty() ? QVariant() : QVariant(cipher);
            // Set last, so an exception from seal leaves it false, whichever handler deals with
            // it.
            sealed = true;
        } catch (const ESecretUnavailable& e) {
            // Caught inside the lambda, so TryDatabase does not see this error and the user reads
            // the exception's own text; other exceptions pass on to TryDatabase.
            ShowMsg(e.Text());
        }
    });
    return sealed;
}

// Brings the treasury registrations together in one call. The three lists kept in the shared list
// unit are registered here by class name, the others through a function of their own unit. A new
// screen needs its line here, or the form registry will not know its name.
void RegisterTreasuryScreens()
{
    RegisterScreen<TFSandogh>(QStringLiteral("TFSandogh"));
    RegisterScreen<TFHazineh>(QStringLiteral("TFHazineh"));
    RegisterScreen<TFDaramad>(QStringLiteral("TFDaramad"));
    RegisterBankScreen();
    RegisterResidVajhScreen();
    RegisterEditResidVajhScreen();
    RegisterPurchasepScreen();
    RegisterBYearCheqeScreen();
    RegisterGetVajh();
    RegisterFractionCard();
    RegisterDirectSabteInSanadScreens();
    RegisterDirectSabteInSanadEditor();
    RegisterChequeBookScreens();
    RegisterViewCheqeScreen();
    RegisterVajhFactorScreen();
    RegisterResidListWithFactorsScreen();
    RegisterReturnCheqeScreen();
    RegisterCheqePardakhtyScreen();
    RegisterCheqeDaryafteeScreen();
    RegisterRepCHaqePardakhtyScreen();
    RegisterRepDaryafteeScreen();
    RegisterAlertScreen();
    RegisterRep_VajhScreen();
    RegisterRepCheqeReturnScreen();
    RegisterRepAnalyzePCheqeScreen();
    // Covers two screens, TFSelect_Vajh and TFSelect_NEVajh.
    RegisterTreasuryChoosers();
    RegisterDastecheqeScreens();
    RegisterSetInFlowCheqeScreen();
    RegisterInFlowActionScreen();
}
