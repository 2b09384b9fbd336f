#include "warehouse/variants/UVariantParts.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace variants {

namespace {

} // namespace

void Bind(db::Query& q, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

QVariantMap LineKeys(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return {{QStringLiteral("Tmp"), tmpId}, {QStringLiteral("Row"), rowId}, {QStringLiteral("A"), A_Code},
            {QStringLiteral("K"), K_Code}};
}

bool AskQuestion(const QString& text) { return AskMsg(text, mtConfirmation, {mbYes, mbNo}) == mrYes; }

int AskBatchRepeat()
{
    return AskMsg(QStringLiteral("اين شماره توليد قبلاً براي کالاي شما انتخاب شده است\r"
                                 "اگر مايل به اضافه شدن مقدار جديــد به مقدار قبلي هستيد    کليد بله\r"
                                 "اگر مايل به جـايــــــگزيني مقدار جديد با مقدار قبلي هستيد   کليد خير\r"
                                 "و در صورتيکه خواهان اصلاح مجدد تاريخ انتخاب شده هستيد کليد انصراف\r"
                                 "را فشار دهــــــــــــــــيد"),
                  mtConfirmation, {mbYes, mbNo, mbCancel});
}

QVariant Scalar(const QString& sql, const QVariantMap& params)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(sql);
    Bind(q, params);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

TRecord ServerRead(const QString& function, const TRecord& args)
{
    return FunctionValues(FDM1->MSConnection1, function, args);
}

// The sub-row writes' texts: a database error as the insert failure with the server's
// state and message, a refusal as the model and colour dialogs word it.
const TOperation kNewModelRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("N_Tmp_FactorModel;1"),
    .args = {"TmpHeader_id", "TmpDetail_RowId", "A_Code", "K_Code", "M_Code", "Qty", Const("Id_NIR", 0)},
    .outputs = {QStringLiteral("Id_NIR")},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kNewColorRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("N_Tmp_FactorColor;1"),
    .args = {"TmpHeader_id", "Model_RowId", "A_Code", "K_Code", "M_Code", "C_Code", "Qty"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kNewBatchRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("N_Tmp_FactorExp;1"),
    .args = {"TmpHeader_id", "TmpDetail_RowId", "A_Code", "K_Code", "BatchNo", "Manu_Date", "Manu_Shdate", "Exp_Date",
             "Exp_ShDate", "Qty", "Exp_Note"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kNewSerialRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("N_Tmp_FactorSerial;1"),
    .args = {"TmpHeader_id", "TmpDetail_RowId", "A_Code", "K_Code", "SerialNu", "BWar", "EWar"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
// The procedure gives nothing back: it is done when it ran.
const TOperation kLinkColorsToModel{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("Set_TmpColorRowId_ToModel;1"),
    .args = {"TmpHeader_id", "A_Code", "K_Code", "M_Code", "Parent_RowId"},
    .success = TSuccess::NonNegative,
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kEditSubRowQty{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("Edit_Tmp_SubRowQty;1"),
    .args = {"Kind", "Row_Id", "Qty"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kEditBatchQty{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("Edit_Tmp_ExpQty;1"),
    .args = {"AutoId", "Qty", "Exp_Note"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kEditBatch{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("Edit_Tmp_Exp;1"),
    .args = {"AutoId", "BatchNo", "Manu_Date", "Manu_Shdate", "Exp_Date", "Exp_ShDate", "Qty", "Exp_Note"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
const TOperation kEditSerial{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("Edit_Tmp_Serial;1"),
    .args = {"AutoID", "SerialNu", "BWar", "EWar"},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
// The procedure gives nothing back: it is done when it ran.
const TOperation kDelColorsWithoutModel{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_Non_Selected_Color;1"),
    .args = {"TmpHeader_id", "A_Code", "K_Code", "M_Code"},
    .success = TSuccess::NonNegative,
    .errorMessage = [](const db::Error& e) { return e.Message(); },
};
const TOperation kDelSubRow{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_Tmp_SubRow;1"),
    .args = {"Kind", "Row_Id"},
};

bool WriteRow(const TOperation& op, const TRecord& rec, const QString& notStored, TRecord* out)
{
    TOperation own = op;
    if (!notStored.isEmpty())
        own.failure = notStored;
    const TOpResult r = RunOperation(own, rec, kWho);
    if (r.Ok() && out)
        *out = r.out;
    return r.Ok();
}

bool WriteModelRow(const TRecord& model, const QString& notStored)
{
    return WriteModelRow(model, {}, notStored);
}

bool WriteModelRow(const TRecord& model, const TRecord& colour, const QString& notStored)
{
    TOperation newColor = kNewColorRow, newModel = kNewModelRow, link = kLinkColorsToModel;
    for (TOperation* op : {&newColor, &newModel, &link})
        if (!notStored.isEmpty())
            op->failure = notStored;
    QList<TOpStep> steps;
    if (!colour.Names().isEmpty())
        steps << TOpStep{&newColor, colour};
    steps << TOpStep{&newModel, model};
    const qsizetype modelStep = steps.size() - 1;
    steps << TOpStep{&link,
                     {{QStringLiteral("TmpHeader_id"), model.Value(u"TmpHeader_id")},
                      {QStringLiteral("A_Code"), model.Value(u"A_Code")},
                      {QStringLiteral("K_Code"), model.Value(u"K_Code")},
                      {QStringLiteral("M_Code"), model.Value(u"M_Code")},
                      {QStringLiteral("Parent_RowId"), 0}},
                     [modelStep](TRecord& rec, const QList<TOpResult>& done) {
                         rec.Set(QStringLiteral("Parent_RowId"), done[modelStep].out.Value(u"Id_NIR"));
                     }};
    return ChainDone(RunOperationChain(steps, kWho), steps.size());
}

Quantity BoxQuantity(const ui::CurrencyEdit* box)
{
    const std::optional<Currency> c = box->TryValue();
    return c ? Quantity::FromRaw(c->Raw()) : Quantity();
}

void SetBoxQuantity(ui::CurrencyEdit* box, Quantity q) { box->SetValue(Currency::FromRaw(q.Raw())); }

QString ThreeDecimals(Quantity q)
{
    const Quantity r = q.Rounded(3);
    const QString s = r.ToString();   // four decimals
    return s.left(s.size() - 1);
}

QString QuantityText(Quantity q) { return q.ToPlainString(); }

QString ShortageText(const QString& text, Quantity available)
{
    return text + QStringLiteral("\nموجودي : ") + QuantityText(available);
}

void SetQuantityDecimals(ui::CurrencyEdit* box, const QString& K_Code)
{
    box->SetDecimals(KalaTakesFractions(K_Code) ? 3 : -1);
}

namespace {

TRecord lineTotals(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return ServerRead(QStringLiteral("Tmp_LineSubTotals;1"), {{QStringLiteral("TmpHeader_id"), tmpId},
                                                               {QStringLiteral("TmpDetail_RowId"), rowId},
                                                               {QStringLiteral("A_Code"), A_Code},
                                                               {QStringLiteral("K_Code"), K_Code}});
}

// Whether an issued dispatch note took the variant (dbo.Variant_Dispatched's kinds).
bool dispatched(const char* kind, const QString& A_Code, const QString& K_Code, const QString& code,
                const QString& code2 = {})
{
    return ServerRead(QStringLiteral("Variant_Dispatched;1"), {{QStringLiteral("Kind"), QString::fromLatin1(kind)},
                                                                {QStringLiteral("A_Code"), A_Code},
                                                                {QStringLiteral("K_Code"), K_Code},
                                                                {QStringLiteral("Code"), code},
                                                                {QStringLiteral("Code2"), code2}})
        .Value(u"Used")
        .toBool();
}

} // namespace

Quantity LineModelTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return Quantity::FromValue(lineTotals(tmpId, rowId, A_Code, K_Code).Value(u"Model_Qty"));
}

Quantity LineBatchTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return Quantity::FromValue(lineTotals(tmpId, rowId, A_Code, K_Code).Value(u"Batch_Qty"));
}

int LineSerialCount(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return lineTotals(tmpId, rowId, A_Code, K_Code).Value(u"Serial_Count").toInt();
}

Quantity LineQty(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return Quantity::FromValue(lineTotals(tmpId, rowId, A_Code, K_Code).Value(u"Line_Qty"));
}

TRecord ModelRowTotals(int tmpId, qint64 modelRowId, const QString& A_Code, const QString& K_Code, const QString& M_Code)
{
    return ServerRead(QStringLiteral("Tmp_ModelRowTotals;1"), {{QStringLiteral("TmpHeader_id"), tmpId},
                                                                {QStringLiteral("Model_RowId"), modelRowId},
                                                                {QStringLiteral("A_Code"), A_Code},
                                                                {QStringLiteral("K_Code"), K_Code},
                                                                {QStringLiteral("M_Code"), M_Code}});
}

Quantity ModelColorTotal(int tmpId, qint64 modelRowId, const QString& A_Code, const QString& K_Code, const QString& M_Code)
{
    return Quantity::FromValue(ModelRowTotals(tmpId, modelRowId, A_Code, K_Code, M_Code).Value(u"Color_Qty"));
}

bool BatchesCreatedFor(SF_kind kind)
{
    return kind == SF_kind::SF_KH || kind == SF_kind::SF_BFO || kind == SF_kind::SF_PishFactor_KH;
}

bool SerialsCreatedFor(SF_kind kind) { return kind == SF_kind::SF_KH || kind == SF_kind::SF_PishFactor_KH; }

bool GuardsDispatchedReceipts(const TSelectKalaContext& c)
{
    return c.IsCorrection
        && (c.FactorKind == SF_kind::SF_KH || c.FactorKind == SF_kind::SF_BFO || c.FactorKind == SF_kind::SF_PishFactor_KH);
}

bool RefuseDispatchedModel(const QString& K_Code, const QString& M_Code)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = dispatched("M", {}, K_Code, M_Code);
    if (used)
        ShowMsg(kMsgModelDispatched);
    return used;
}

bool RefuseDispatchedColor(const QString& K_Code, const QString& M_Code, const QString& C_Code)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = dispatched("C", {}, K_Code, M_Code, C_Code);
    if (used)
        ShowMsg(kMsgColorDispatched);
    return used;
}

bool RefuseDispatchedBatch(const QString& K_Code, const QString& BatchNo)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = dispatched("E", {}, K_Code, BatchNo);
    if (used)
        ShowMsg(kMsgBatchDispatched);
    return used;
}

bool RefuseDispatchedSerial(const QString& A_Code, const QString& K_Code, const QString& SerialNu)
{
    const TSelectKalaContext& c = FDM1->SelectKalaContext;
    if (!c.IsCorrection)
        return false;
    if (c.FactorKind == SF_kind::SF_KH || c.FactorKind == SF_kind::SF_PishFactor_KH) {
        const bool used = dispatched("S", A_Code, K_Code, SerialNu);
        if (used)
            ShowMsg(kMsgSerialDispatchedPurchase);
        return used;
    }
    if (c.FactorKind == SF_kind::SF_BFO) {
        const bool used = dispatched("R", A_Code, K_Code, SerialNu);
        if (used)
            ShowMsg(kMsgSerialDispatchedReturn);
        return used;
    }
    return false;
}

bool OpenRegisteredInWorkArea(const QString& className, QWidget* owner)
{
    std::unique_ptr<QWidget> f(CreateRegisteredForm(className, owner));
    if (!f)
        return false;
    if (auto* d = qobject_cast<QDialog*>(f.get())) {
        ui::CentreInWorkArea(d);
        ui::ExecModal(*d);
    } else {
        ui::ExecScreenModal(f.release(), owner);
    }
    return true;
}

QLineEdit* NewShownBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QHBoxLayout* NewChosenBar(QWidget* parent, const QString& editText, const QString& deleteText, QLabel*& edit,
                          QLabel*& remove)
{
    auto* bar = new QHBoxLayout;
    edit = ui::Named(new QLabel(editText, parent), "HeaderEdit");
    remove = ui::Named(new QLabel(deleteText, parent), "HeaderDelete");
    for (QLabel* l : {edit, remove}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        bar->addWidget(l);
    }
    return bar;
}

QPushButton* AddConfirmRow(QWidget* dialog, QVBoxLayout* root, const QString& text)
{
    auto* row = new QHBoxLayout;
    auto* ok = ui::Named(new QPushButton(text, dialog), "BtnOk");
    ok->setAutoDefault(false);
    ui::SetButtonResult(*ok, QDialog::Accepted);
    row->addStretch();
    row->addWidget(ok);
    root->addLayout(row);
    return ok;
}

bool ChosenListCommand(QObject* o, QEvent* e, bool onList, const QLabel* edit, const QLabel* remove, QWidget* ok,
                       const std::function<void()>& change, const std::function<void()>& drop)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == edit || o == remove)) {
        o == edit ? change() : drop();
        return true;
    }
    if (!onList || e->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ok->setFocus();
        return true;
    case Qt::Key_F4:
        change();
        return true;
    case Qt::Key_F3:
        drop();
        return true;
    default:
        return false;
    }
}

} // namespace variants
