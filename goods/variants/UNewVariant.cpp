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

// The code of the row the statement finds (its :Name parameters from the map), 0 for none.
int codeOf(const QString& sql, const QVariantMap& params)
{
    int code = 0;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        if (!q.IsEmpty())
            code = q.Fields(0).AsInteger();
    });
    return code;
}

} // namespace

int NewModelForGoodsItem(QWidget* owner, const QString& K_Code, const QString& Sazandeh_Code)
{
    TRecord entered;
    const TOpResult made = CreateModel(owner, Sazandeh_Code, kWho, &entered);
    if (!made.Ok() || !AskYesNo(kAskGiveModel))
        return 0;
    // The model of that name (as its unique key compares names) of the producer entered.
    const int code = codeOf(QStringLiteral("SELECT M_Code FROM dbo.Model WHERE dbo.FarsiFold(M_Name) = "
                                           "dbo.FarsiFold(btrim(:Name)) AND coalesce(Maker_Code, '') = :Maker"),
                            {{QStringLiteral("Name"), entered.Value(u"M_Name").toString()},
                             {QStringLiteral("Maker"), entered.Value(u"Maker_code").toString()}});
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
    static const TOperation kNew = newColorForModel();
    if (!RunOperation(kNew, rec, kWho).Ok() || !AskYesNo(kAskGiveColor))
        return 0;
    const int code = codeOf(QStringLiteral("SELECT C_Code FROM dbo.Color WHERE dbo.FarsiFold(C_Name) = dbo.FarsiFold(btrim(:Name))"),
                            {{QStringLiteral("Name"), rec.Value(u"C_Name").toString()}});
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
