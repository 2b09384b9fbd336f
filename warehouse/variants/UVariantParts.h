#pragma once
// What the line pickers share (the model, colour, expiry-batch and serial dialogs and the
// line detail viewer): their messages, the quantity boxes' numbers, the sums of a line's
// sub-rows, the declared writes of the sub-rows, and the checks that keep what issued
// dispatch notes took of a corrected invoice.

#include "core/DocumentKinds.h"
#include "core/UAccess.h"
#include "core/URecord.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QEvent;
class QObject;
class QWidget;
struct TOperation;
struct TSelectKalaContext;
enum class SF_kind;
namespace db {
class Connection;
class Error;
class Query;
class StoredProc;
}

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
// The repeat question of an expiry batch the line has already: mrYes adds, mrNo replaces,
// mrCancel changes nothing.
int AskBatchRepeat();

// Binds the :Name parameters of a query from the map.
void Bind(db::Query& q, const QVariantMap& params);
// The parameters :Tmp, :Row, :A and :K of a line's sub-rows.
QVariantMap LineKeys(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
// One value a statement gives on the company connection, its :Name parameters bound from
// the map (NULL without a row).
QVariant Scalar(const QString& sql, const QVariantMap& params);
// What a reading server function (dbo.Tmp_LineSubTotals and its peers) gives: its out
// values by name, its arguments bound by name from args; throws db::Error.
TRecord ServerRead(const QString& function, const TRecord& args);

// The declared writes of a line's sub-rows (core/UOperation: one transaction, the status
// told, a database error as the insert failure with the server's state and message).
// Their records name the procedures' arguments.
extern const TOperation kNewModelRow;        // N_Tmp_FactorModel: Id_NIR, the new row's id
extern const TOperation kNewColorRow;        // N_Tmp_FactorColor
extern const TOperation kNewBatchRow;        // N_Tmp_FactorExp
extern const TOperation kNewSerialRow;       // N_Tmp_FactorSerial
extern const TOperation kLinkColorsToModel;  // the model's colour rows without a model row take Parent_RowId
extern const TOperation kEditSubRowQty;      // Kind 'M' (a model row) or 'C' (a colour row), Row_Id, Qty
extern const TOperation kEditBatchQty;       // AutoId, Qty, Exp_Note
extern const TOperation kEditBatch;          // the whole batch row
extern const TOperation kEditSerial;         // AutoID, SerialNu, BWar, EWar
extern const TOperation kDelColorsWithoutModel;  // the model's colour rows that belong to no model row
extern const TOperation kDelSubRow;          // Kind 'M', 'C', 'E' (batch) or 'S' (serial), Row_Id

// Runs one of them as the logged-in user under kWho; a refusal is told with notStored when
// one is given (else the operation's own text). True when it was done; out: its outputs.
bool WriteRow(const TOperation& op, const TRecord& rec, const QString& notStored = {}, TRecord* out = nullptr);
// A new model row (kNewModelRow's record) and the colour rows chosen for the model before
// it, which take the new row, as one unit of work; a refusal is told with notStored.
bool WriteModelRow(const TRecord& model, const QString& notStored);
// The colour row (when colour is not empty: kNewColorRow's record), then the model row with
// the colour attached, as one unit of work.
bool WriteModelRow(const TRecord& model, const TRecord& colour, const QString& notStored);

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

// The sums of a line's sub-rows (the document, the line's row id, 0 for a line not yet
// written, its warehouse and goods item): what the opener reads after a picker closed.
Quantity LineModelTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
Quantity LineBatchTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
int LineSerialCount(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
// The quantity the line itself holds (0 while it is not written).
Quantity LineQty(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code);
// The colour rows of a model row (0: the model has no row yet) of the document, and the
// quantity the model row holds (Color_Qty, Model_Qty).
TRecord ModelRowTotals(int tmpId, qint64 modelRowId, const QString& A_Code, const QString& K_Code, const QString& M_Code);
Quantity ModelColorTotal(int tmpId, qint64 modelRowId, const QString& A_Code, const QString& K_Code,
                         const QString& M_Code);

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
// The commands of a chosen list and its bar, for an event filter: a click on a section of
// the bar, and on the list (onList: o is one of its grids) Enter to the confirm button, F4
// (change) and F3 (remove). True when e was one of them and ran.
bool ChosenListCommand(QObject* o, QEvent* e, bool onList, const QLabel* edit, const QLabel* remove, QWidget* ok,
                       const std::function<void()>& change, const std::function<void()>& drop);

} // namespace variants
