/*
 * Adapts the shared variant dialogs to counting stock, mostly by setting the owner, the wording
 * and a few switches in constructors and leaving the work to the base classes. The dialogs nest
 * through factory overrides: the model dialog creates its quantity dialog, that one creates the
 * colour dialog, and the colour dialog creates its own quantity dialog. Each level must therefore
 * return the stock-taking class, or the levels below it would fall back to the base behaviour. The
 * expiry dialog stands apart and brings its own input checks and its own reading of the panel.
 * RegisterStockTakingVariantDialogs hands both entry points to the counting core and has to run
 * before a count needs them.
 */
#include "reports/inventory/UStockTakingVariants.h"

#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "reports/inventory/UStockTakingCore.h"
#include "warehouse/variants/UVariantParts.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace variants;

namespace {

const QString kColorZero = QStringLiteral("لطفا\" تعداد يا مقدار رنگ مورد نظر را وارد نماييد\r"
                                          "اين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد");

} // namespace

TFStockTaking_Exp::TFStockTaking_Exp(QWidget* owner) : TFFactorExp(owner)
{
    setObjectName(QStringLiteral("FStockTaking_Exp"));
    Owner = TSubRowOwner::StockTaking;
    Wording = StockTakingWording();
    repeatNo_ = TOnSameBatch::Keep;
    datesFocus_ = EdManuShDate;
    editFocus_ = EdBatchNo;
    askDelete_ = QStringLiteral("آيا مطمن به حذف اين تاريخ انقضاي کالا هستيد؟");
    proposesBatch_ = false;
    noteLabel_->setText(QStringLiteral("توضيــــــــــــــــح کالا :"));
    // The batches are counted, not chosen from the stock: the create page alone.
    ShowCreatePage();
    G_Chosen->SetColumns({{QStringLiteral("BatchNo"), QStringLiteral("شماره توليد"), 110, true, true},
                          {QStringLiteral("Manu_Shdate"), QStringLiteral("تاريخ توليد"), 90, true, true},
                          {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ انقضا"), 90, true, true},
                          {QStringLiteral("Exp_Note"), QStringLiteral("توضيح کالا"), 140, true, true},
                          {QStringLiteral("Qty"), QStringLiteral("تعداد "), 70, true, true}});
    // A counted batch is made today and keeps 100 days.
    const QDate today = sys::Clock::Today();
    // The Gregorian and the Solar expiry box are set to the same day by hand. CheckBatchInput and
    // Entry read only the Solar one, so a change of the 100 days has to be made in both lines.
    DtExpDate->setDate(today.addDays(100));
    EdExpShDate->SetDate(DateToFarsiStr(today.addDays(100)));
    // Enter runs through the panel: quantity, the two dates, the note (which creates). These
    // come before the document pickers' keys of the same boxes.
    ui::EnterMovesTo(CxQuantity, DtManuDate);
    ui::EnterMovesTo(DtExpDate, EdNote);
    resize(820, 560);
}

// Returns false in every case, so that a check can show its message, move the focus and fail in
// one return statement.
bool TFStockTaking_Exp::refuse(QWidget* box, const QString& text)
{
    ShowMsg(text);
    box->setFocus();
    return false;
}

// The order matters: a date is tested for being filled, then for being valid, and only then are
// the two compared, because the comparison works on text and means nothing for a broken date.
// Equal dates are refused too, so a batch must expire at least one day after it was made.
bool TFStockTaking_Exp::CheckBatchInput()
{
    if (EdBatchNo->text().trimmed().isEmpty())
        return refuse(EdBatchNo, QStringLiteral("شماره توليد را وارد نمائيد"));
    // A default Quantity serves as zero here, so an empty count and a negative one are refused
    // alike.
    if (BoxQuantity(CxQuantity) <= Quantity())
        return refuse(CxQuantity, QStringLiteral("مقدار خريداري شده بايد از صفر بزرگتر باشد"));
    if (EdManuShDate->Date().trimmed().isEmpty())
        return refuse(EdManuShDate, QStringLiteral("تاريخ توليد را وارد نمائيد"));
    if (!EdManuShDate->IsValid())
        return refuse(EdManuShDate, QStringLiteral("تاريخ توليد راصحيح وارد نمائيد"));
    if (EdExpShDate->Date().trimmed().isEmpty())
        return refuse(EdExpShDate, QStringLiteral("تاريخ انقضا را وارد نمائيد"));
    if (!EdExpShDate->IsValid())
        return refuse(EdExpShDate, QStringLiteral("تاريخ انقضا را صحيح وارد نمائيد"));
    // Whole Solar texts compare as their dates.
    if (WholeFarsiDate(EdManuShDate->Date()) >= WholeFarsiDate(EdExpShDate->Date()))
        return refuse(EdManuShDate, QStringLiteral("تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد"));
    return true;
}

// Expects CheckBatchInput to have passed, since it converts the dates without testing them. Each
// date goes out twice, as a date value and as whole Solar text, both taken from the same box so
// that they cannot differ. The values are listed in the member order of TSubRowBatch; moving one
// would put it in the wrong member.
TSubRowBatch TFStockTaking_Exp::Entry() const
{
    // The Solar boxes are the count's dates.
    return {EdBatchNo->text().trimmed(),
            FarsiStrToDate(EdManuShDate->Date()),
            WholeFarsiDate(EdManuShDate->Date()),
            FarsiStrToDate(EdExpShDate->Date()),
            WholeFarsiDate(EdExpShDate->Date()),
            BoxQuantity(CxQuantity),
            EdNote->text().trimmed()};
}

TFStockTaking_Model::TFStockTaking_Model(QWidget* owner) : TFFactorModel(owner)
{
    setObjectName(QStringLiteral("FStockTaking_Model"));
    Owner = TSubRowOwner::StockTaking;
    Wording = StockTakingWording();
    foundAgain_ = QStringLiteral("اين کالا قبلا انتخاب شده است. بهتره مقادير قبلي را تغيير بدين");
    noneToChoose_ = QStringLiteral("داده ای برای انتخاب وجود ندارد");
    askDelete_ = QStringLiteral("آيا مطمن به حذف اين طرح کالا هستيد؟");
    SetLeaveRefused(QStringLiteral("تعداد وارد شده با تعداد مورد درخواست همخوانی ندارد."));
}

// Called by the base class when it needs the quantity of one model. The new dialog belongs to the
// returned unique_ptr and also has this dialog as its owner widget.
std::unique_ptr<TFSelectModel> TFStockTaking_Model::NewQuantityDialog()
{
    return std::make_unique<TFSelectModelForStockTaking>(this);
}

TFSelectModelForStockTaking::TFSelectModelForStockTaking(QWidget* owner) : TFSelectModel(owner)
{
    setObjectName(QStringLiteral("FSelectModelForStockTaking"));
    Owner = TSubRowOwner::StockTaking;
    Wording = StockTakingWording();
    // A count may find more than the system has on record, so the stock must not cap the quantity
    // of a model.
    StockLimited = false;
    AlwaysSelectable = true;
}

std::unique_ptr<TFFactorColor> TFSelectModelForStockTaking::NewColourDialog()
{
    return std::make_unique<TFStockTaking_Color>(this);
}

TFStockTaking_Color::TFStockTaking_Color(QWidget* owner) : TFFactorColor(owner)
{
    setObjectName(QStringLiteral("FStockTaking_Color"));
    Owner = TSubRowOwner::StockTaking;
    Wording = StockTakingWording();
    noneToChoose_ = kMsgNoModel;
    askDelete_ = QStringLiteral("آيا مطمن به حذف اين رنگ کالا   هستيد؟");
    SetLeaveRefused(QStringLiteral("تعداد رنگهاي انتخاب شده با تعداد طرح کالا برابر نيست"));
}

std::unique_ptr<TFSelectColor_Exp> TFStockTaking_Color::NewQuantityDialog()
{
    return std::make_unique<TFSelectColor_ExpForStockTaking>(this);
}

TFSelectColor_ExpForStockTaking::TFSelectColor_ExpForStockTaking(QWidget* owner) : TFSelectColor_Exp(owner)
{
    setObjectName(QStringLiteral("FSelectColor_ExpForStockTaking"));
}

// Only the colour page has rules of its own; on any other page the base class confirms. On the
// colour page the base Confirm is not called at all, so whatever is added there does not take
// effect here.
void TFSelectColor_ExpForStockTaking::Confirm()
{
    if (!OnColorPage()) {
        TFSelectColor_Exp::Confirm();
        return;
    }
    // Both sides are rounded to two decimals before they are compared. With 5 still selectable,
    // 5.004 becomes 5.00 and passes, 5.01 is refused as too much, and 0.004 becomes 0.00 and is
    // refused as zero. The rounded value is used for the checks only and is not written back to
    // the box.
    const Quantity q = BoxQuantity(CxCQuantity).Rounded(2);
    const QString text = q <= Quantity() ? kColorZero : q > Selectable().Rounded(2) ? kMsgMoreThanSelectable : QString();
    if (!text.isEmpty()) {
        ShowMsg(text);
        CxCQuantity->setFocus();
        return;
    }
    accept();
}

// The first function serves goods with expiry dates, the second goods with models; the order of
// the arguments tells them apart. Neither returns anything, so the dialog's closing code does not
// reach the counting core.
void RegisterStockTakingVariantDialogs()
{
    SetVariantCountDialogs(
        [](QWidget* owner, const TSerialCountRequest& r) {
            TFStockTaking_Exp d(owner);
            FillCountDialog(d, r);
            // The decimals depend on the goods, so they are set for each request and before the
            // dialog is shown. The model dialog has no such step here, as its quantities are
            // entered in a dialog of their own.
            SetQuantityDecimals(d.CxQuantity, r.line.kCode);
            ui::ExecModal(d);
        },
        [](QWidget* owner, const TSerialCountRequest& r) {
            TFStockTaking_Model d(owner);
            FillCountDialog(d, r);
            ui::ExecModal(d);
        });
}
