/*
 * Creates a model or a colour from a line picker and gives it at once to the goods item or model
 * in hand. Both functions take the same path: create the row, ask whether to give it, look its
 * code up by name, run the assignment, refresh the shared lists and return the code. Leaving that
 * path early returns 0, so 0 does not tell the caller that no row was created. The pickers reach
 * both through the peer hooks, which RegisterVariantCreation fills.
 */
#include "goods/variants/UNewVariant.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/URecord.h"
#include "core/UVariantCreation.h"
#include "goods/variants/UColor.h"
#include "goods/variants/UKala_Model.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UModel_Color.h"
#include "platform/db/Query.h"
#include "platform/widgets/Placement.h"

namespace {

const QString kWho = QStringLiteral("FVariantPickers");

const QString kAskGiveModel = QStringLiteral(
    "طرح کالاي جديد به درستي ايجاد شد\r\nآيا ميخواهيد طرح ايجاد شده به كالاي شما تخصيص داده شود؟");
const QString kAskGiveColor = QStringLiteral(
    "رنگ جديد به درستي ايجاد شد\r\nآيا ميخواهيد رنگ ايجاد شده به طرح شما تخصيص داده شود؟");

// The colour list's creation, but a name the colours have already says that it needs only
// to be given to the model.
TOperation newColorForModel()
{
    // Works on a copy, so the colour list keeps its own text for a duplicate name; only the
    // IX_Color text differs here.
    TOperation op = kNewColor;
    for (TKeyMessage& k : op.keys)
        if (k.constraint == u"IX_Color")
            k.text = QStringLiteral("نام رنگ کالا نمي توان تکراري باشد\r\nرنگ مورد نظر قبلاً ايجاد شده است . كافيست شما "
                                    "رنگ مورد نظر را به طرحتان تخصيص دهيد");
    return op;
}

TOperation giveColorToModel()
{
    TOperation op = kCreateModelColor;
    for (TOutcome& o : op.outcomes)
        if (o.code == 1)
            o.text = QStringLiteral("رنگ مورد نظر به درستي به طرح شما تخصيص داده شد");
    return op;
}

// The code the server function finds by its arguments, 0 for none.
int codeOf(const QString& function, const TRecord& args)
{
    // Stays 0 when the call fails, so a failure and an unknown name look alike, and the callers
    // stop at both.
    int code = 0;
    TryDatabase(kWho, {}, [&] { code = FunctionValue(FDM1->MSConnection1, function, args).toInt(); });
    return code;
}

} // namespace

int NewModelForGoodsItem(QWidget* owner, const QString& K_Code, const QString& Sazandeh_Code)
{
    TRecord entered;
    // entered receives what the user typed; the name and producer in it are what the code is
    // looked up by below.
    const TOpResult made = CreateModel(owner, Sazandeh_Code, kWho, &entered);
    if (!made.Ok() || !AskYesNo(kAskGiveModel))
        return 0;
    // The model of that name (as its unique key compares names) of the producer entered.
    const int code = codeOf(QStringLiteral("ModelCodeByName"), {{"Name", entered.Value(u"M_Name").toString()},
                                                                {"Maker", entered.Value(u"Maker_code").toString()}});
    if (code == 0)
        return 0;
    if (!RunOperation(kCreateKalaModel, TRecord{{QStringLiteral("K_Code"), K_Code}, {QStringLiteral("M_Code"), code}}, kWho)
             .Ok())
        return 0;
    RefreshModelColourLists(kWho);
    return code;
}

int NewColorForModelRow(QWidget* owner, const QString& M_Code)
{
    TFColor_NE dlg(owner);
    ui::CentreInWorkArea(&dlg);
    TRecord rec;
    if (!dlg.Edit(rec)) {
        RefreshModelColourLists(kWho);
        return 0;
    }
    // Built at the first call and kept, since the adapted texts do not depend on the arguments.
    static const TOperation kNew = newColorForModel();
    if (!RunOperation(kNew, rec, kWho).Ok() || !AskYesNo(kAskGiveColor))
        return 0;
    const int code = codeOf(QStringLiteral("ColorCodeByName"), {{"Name", rec.Value(u"C_Name").toString()}});
    if (code == 0)
        return 0;
    static const TOperation kGive = giveColorToModel();
    if (!RunOperation(kGive, TRecord{{QStringLiteral("M_Code"), M_Code}, {QStringLiteral("C_Code"), code}}, kWho).Ok())
        return 0;
    RefreshModelColourLists(kWho);
    return code;
}

void RegisterVariantCreation()
{
    NewModelForGoodsPeer() = NewModelForGoodsItem;
    NewColorForModelPeer() = NewColorForModelRow;
}
