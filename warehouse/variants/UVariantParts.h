#pragma once
// What the line pickers share (the model, colour, expiry-batch and serial dialogs and the
// line detail viewer): their messages, the quantity boxes' numbers, the sums of a temporary
// line's sub-rows, the chosen lists' bar and keys, and the checks that keep what issued
// dispatch notes took of a corrected invoice. The sub-rows themselves are the sub-row
// store's (USubRowStore.h).

#include "core/DocumentKinds.h"
#include "core/UAccess.h"
#include "core/URecord.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

#include <QString>

#include <functional>

class QWidget;
struct TSelectKalaContext;
enum class SF_kind;

namespace variants {

// The colour choice's caption (the model's name follows), and the row dialogs' button while
// it creates a row and while it changes one.
inline const QString kColorChoiceCaption = QStringLiteral("انتخاب رنگهاي مختلف براي  ");
inline const QString kRowCreate = QStringLiteral("ايجاد");
inline const QString kRowEdit = QStringLiteral("اصلاح");

// The name the pickers log their database errors under.
inline const QString kWho = QStringLiteral("FVariantPickers");

// Messages of the model and colour dialogs.
inline const QString kMsgFoundAgain = QStringLiteral("اين کالا قبلاََ فاکتور شده بود. بهتره مقادير قبلي را تغيير بدين");
inline const QString kMsgNotStored = QStringLiteral("خطا در ذخيره اطلاعات در بانک\rلطفا با verozizi تماس بگيريد");
inline const QString kMsgNoModel = QStringLiteral("هيچ طرحي براي کالا تعريف نشده است");
inline const QString kMsgNoColor = QStringLiteral("هيچ رنگي براي طرح کالا تعريف نشده است");
inline const QString kMsgModelDispatched =
    QStringLiteral("از این طرح در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد");
inline const QString kMsgColorDispatched =
    QStringLiteral("از این رنگ در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد");
// The program's own refusals of a screen and of a command.
inline const QString& kMsgNoFlagRight = kScreenRefusal;
inline const QString& kMsgNoPermission = kOperationRefusal;
inline const QString kMsgMoreThanSelectable = QStringLiteral("مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است");
// Messages of the expiry and serial dialogs.
inline const QString kMsgBatchDispatched =
    QStringLiteral("از این سری ساخت در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد");
inline const QString kMsgSerialDispatchedPurchase =
    QStringLiteral("از این سریال در جدول حواله ها استفاده شده است. امکان اصلاح یا حذف وجود ندارد");
inline const QString kMsgSerialDispatchedReturn =
    QStringLiteral("از این سریال در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد");
inline const QString kMsgCreated = QStringLiteral("ايجاد به درستي انجام شد");
inline const QString kMsgEdited = QStringLiteral("اصلاح به درستي انجام شد");
inline const QString kMsgAddingExceedsRequest =
    QStringLiteral("با اضافه کردن ، تعداد مورد ثبت بيشتر از تعداد درخواست خواهد شد و اين کار امکان پذير نيست");
inline const QString kMsgReplacingExceedsRequest =
    QStringLiteral("با جايگزين شدن ،تعداد مورد ثبت بيشتر از تعداد درخواست خواهد شد و اين کار امکان پذير نيست");
inline const QString kMsgInvalidDate = QStringLiteral("لطفاً يک تاريخ منطقي وارد نماييد");
// The header sections of the chosen lists.
inline const QString kEditChosen = QStringLiteral("F4 = اصلاح تعداد انتخابي");
inline const QString kEditChosenItem = QStringLiteral("F4 = اصلاح آيتم انتخابي");
inline const QString kDeleteChosenItem = QStringLiteral("F3 = حذف آيتم کالا");

// A question (yes/no); true on Yes.
bool AskQuestion(const QString& text);
// The repeat question of an expiry batch the line has already: mrYes, mrNo or mrCancel.
int AskBatchRepeat();

// What a reading server function (dbo.Variant_Dispatched and its peers) gives: its out
// values by name, its arguments bound by name from args; throws db::Error.
TRecord ServerRead(const QString& function, const TRecord& args);

// The quantity a box holds (its text read exactly; 0 for text it cannot read).
Quantity BoxQuantity(const ui::CurrencyEdit* box);
void SetBoxQuantity(ui::CurrencyEdit* box, Quantity q);
// A quantity as the dialogs show what may still be chosen: three decimals ("6.000").
QString ThreeDecimals(Quantity q);
// A quantity as a stock or a sum shows: the shortest exact text ("6", "2.5").
QString QuantityText(Quantity q);
// A refusal for a quantity above the stock, with the quantity that is there on a line of
// its own ("…\nموجودي : 4"), so that the clerk sees how much may be taken.
QString ShortageText(const QString& text, Quantity available);
// The quantity box of a goods item: three decimals when it takes fractions, else as typed.
void SetQuantityDecimals(ui::CurrencyEdit* box, const QString& K_Code);

// The sums of a temporary line's sub-rows (the document, the line's row id, 0 for a line not
// yet written, its warehouse and goods item): what the opener reads after a picker closed
// (the sub-row store's totals, USubRowStore.h).
Quantity LineModelTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
Quantity LineBatchTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
int LineSerialCount(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
// The quantity the line itself holds (0 while it is not written).
Quantity LineQty(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);

// The page an invoice line of the kind opens the expiry choice on: the create page for the
// kinds that bring goods in (purchase, sale return, purchase proforma), else the choose page.
bool BatchesCreatedFor(SF_kind kind);
// The same for the serial choice: the create page for purchase and purchase proforma (a
// sale return takes back serials that were sold).
bool SerialsCreatedFor(SF_kind kind);

// While an issued purchase, sale return or purchase proforma is corrected
// (FDM1->SelectKalaContext), the models, colours and batches of its goods items that
// dispatch notes took stay as they are.
bool GuardsDispatchedReceipts(const TSelectKalaContext& c);
// Each check refuses (true, after its message) when the context guards and a dispatch
// note's row holds the line's goods item with that model, colour of the model, or batch.
bool RefuseDispatchedModel(const QString& K_Code, const QString& M_Code);
bool RefuseDispatchedColor(const QString& K_Code, const QString& M_Code, const QString& C_Code);
bool RefuseDispatchedBatch(const QString& K_Code, const QString& BatchNo);
// While an issued invoice is corrected: a purchase or purchase proforma keeps a serial of
// the line's goods item that any dispatch note took; a sale return keeps one dispatched from
// the line's warehouse whose stock there is 0.
bool RefuseDispatchedSerial(const QString& A_Code, const QString& K_Code, const QString& SerialNu);

// Opens a registered screen (the colours of the models) modally in the main window's work
// area; false while it is not registered.
bool OpenRegisteredInWorkArea(const QString& className, QWidget* owner);

// A read-only box for the dialogs' shown values.
QLineEdit* NewShownBox(QWidget* parent, const char* name);

// The bar under a chosen list: its two sections (HeaderEdit and HeaderDelete), which a
// click runs, in a row of their own.
QHBoxLayout* NewChosenBar(QWidget* parent, const QString& editText, const QString& deleteText, QLabel*& edit,
                          QLabel*& remove);
// The confirm button (BtnOk, accepting) at the end of its row under the dialog's rows.
QPushButton* AddConfirmRow(QWidget* dialog, QVBoxLayout* root, const QString& text);
// The commands of a chosen list: on the grid Enter goes to the confirm button, F4 changes
// and F3 removes (as a double click changes); a click on a section of the bar runs its
// command.
void WireChosenList(grid::GridView* list, QWidget* ok, const std::function<void()>& change,
                    const std::function<void()>& drop);
void WireChosenBar(QLabel* edit, QLabel* remove, const std::function<void()>& change, const std::function<void()>& drop);

} // namespace variants
