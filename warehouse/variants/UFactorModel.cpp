/*
 * Splits the quantity of one document line over the goods item's models, with the available models
 * in one list and the line's chosen ones, and their colours, in the other. openAvailable fills a
 * query shared through the data module; its current row feeds the quantity dialog, and an accepted
 * quantity goes to the sub-row store. RefreshLists then reads lists and total back from the
 * database, so the dialog keeps no running sum of its own. The opener has to set the line's keys
 * before Activate runs, since lists and writes take them from the fields.
 */
#include "warehouse/variants/UFactorModel.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UVariantCreation.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "goods/variants/UKala_Model.h"
#include "warehouse/variants/USelectModel.h"
#include "warehouse/variants/UVariantParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kCaption = QStringLiteral("انتخاب طرح هاي محتلف کالاي ");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف اين طرح کالا از فاکتور هستيد؟");
const QString kAskLeave = QStringLiteral("تعداد طرح هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟");

} // namespace

// The base class gets its texts here, and this constructor adds the datasets, the columns and the
// colour grid. No list is opened yet: the keys of the line are fields that the opener fills after
// construction, so opening waits for Activate.
TFFactorModel::TFFactorModel(QWidget* owner)
    : TVariantSplitDialog(owner, {.availableTitle = QStringLiteral("طرحهاي موجود"),
                                  .chosenTitle = QStringLiteral("طرحهاي انتخاب شده"),
                                  .searchTitle = QStringLiteral("                     جستجوي طرح :                        "),
                                  .searchName = QStringLiteral("نام طرح کالا :"),
                                  .searchCode = QStringLiteral("کد طرح کالا :"),
                                  .deleteSection = QStringLiteral("F3 = حذف طرح کالا"),
                                  .newButton = QStringLiteral("ايجاد طـــــــرح جديد"),
                                  .assignButton = QStringLiteral("تخصيص طرح به کالا"),
                                  .okButton = QStringLiteral("تاييد"),
                                  .nameField = QStringLiteral("M_Name"),
                                  .codeField = QStringLiteral("M_Code"),
                                  .askLeave = kAskLeave}),
      MsTmpModel(&FDM1->MSConnection1), MsTmpColor(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FFactorModel"));
    // These three texts are protected fields, not constants used in place, so that a derived
    // dialog can set its own after this constructor has run.
    foundAgain_ = kMsgFoundAgain;
    noneToChoose_ = kMsgNoModel;
    askDelete_ = kAskDelete;
    setWindowTitle(kCaption);
    G_Available->setObjectName(QStringLiteral("G_Models"));
    G_Chosen->setObjectName(QStringLiteral("G_ChosenModels"));

    MsTmpModel.setObjectName(QStringLiteral("MsTmpModel"));
    MsTmpColor.setObjectName(QStringLiteral("MsTmpColor"));
    // Ties the colour list to the current model: a move in the chosen models sets the colour
    // filter again without a new read from the database.
    MsTmpModel.AfterScroll = [this](db::DataSet&) { followModelRow(); };

    G_Available->SetDataSet(&FDM1->MsModelExist);
    G_Available->SetColumns({{QStringLiteral("Has_Color"), QStringLiteral("رنگ بندي"), 60, true, true},
                             {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 65, true, true},
                             {QStringLiteral("M_Desc"), QStringLiteral("شرح طرح"), 110, true, true},
                             {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 110, true, true},
                             {QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 60, true, true}});
    G_Chosen->SetDataSet(&MsTmpModel);
    G_Chosen->SetColumns({{QStringLiteral("Qty"), QStringLiteral("تعداد"), 70, true, true},
                          {QStringLiteral("M_Desc"), QStringLiteral("شرح طرح کالا"), 120, true, true},
                          {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 120, true, true},
                          {QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 60, true, true}});
    auto* colours = new QLabel(QStringLiteral("رنگ کالا"), this);
    G_ChosenColors = grid::NewBoundGrid(this, "G_ChosenColors", &MsTmpColor,
                                        {{QStringLiteral("Qty"), QStringLiteral("تعداد"), 70, true, true},
                                         {QStringLiteral("C_Desc"), QStringLiteral("شرح رنگ"), 120, true, true},
                                         {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 120, true, true},
                                         {QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 60, true, true}});
    // Under the chosen models, before their bar.
    ChosenColumn()->insertWidget(2, colours);
    // The label has just taken position 2, so the grid goes in at 3 and the bar moves down behind
    // both. The stretch of 1 gives the grid a share of the column's spare height.
    ChosenColumn()->insertWidget(3, G_ChosenColors, 1);
    AddChosenLevel(G_ChosenColors);

    connect(BtnNew, &QPushButton::clicked, this, &TFFactorModel::NewModelClick);
    connect(BtnAssign, &QPushButton::clicked, this, &TFFactorModel::AssignModelClick);
    // Both buttons lead to screens that register themselves elsewhere. The state is read once,
    // here, so a screen registered after this dialog is built does not enable its button.
    BtnNew->setEnabled(bool(NewModelForGoodsPeer()));
    BtnAssign->setEnabled(IsFormRegistered(QStringLiteral("TFKala_Model")));
}

// Built on each call from the fields as they stand at that moment. Changing the document, row,
// codes, Owner or Wording while the lists are open would therefore send the next write to other
// rows than those on the screen.
TSubRowStore TFFactorModel::SubRows() const
{
    return {{Owner, TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode}, kWho, Wording};
}

std::unique_ptr<TFSelectModel> TFFactorModel::NewQuantityDialog() { return std::make_unique<TFSelectModel>(this); }

// RefuseDispatchedModel answers true when the model has to stay as it is, hence the negation.
bool TFFactorModel::CanChangeModel(const QString& code) { return !RefuseDispatchedModel(Selected_KCode, code); }

// The query is closed before its parameters change, so that it runs again with the new codes. This
// loses the current row, which callers that need it must find again. Database errors are not
// caught here; the callers wrap the call in TryDatabase.
void TFFactorModel::openAvailable()
{
    db::Query& q = FDM1->MsModelExist;
    q.Close();
    BindParams(q, {{"A_Code", Selected_ACode}, {"K_Code", Selected_KCode}});
    q.Open();
}

void TFFactorModel::followModelRow()
{
    // The scroll event can come before the colours are open; there is nothing to filter then.
    if (!MsTmpColor.Active())
        return;
    // With row 57 current the filter reads "Model_RowId = 57". Without a row it uses -1, which
    // leaves the colour list empty; 0 would not do, as this dialog passes 0 for a model that has
    // no row yet.
    const qint64 row = MsTmpModel.Active() && !MsTmpModel.IsEmpty() ? MsTmpModel.FieldByName(u"AutoId").AsLargeInt() : -1;
    MsTmpColor.SetFilter(QStringLiteral("Model_RowId = %1").arg(row));
    MsTmpColor.SetFiltered(true);
}

// Asks the store for the total and does not add up the grid, so it reads the database and belongs
// inside TryDatabase, as in both callers.
Quantity TFFactorModel::ChosenTotal() const { return SubRows().Totals().models; }

void TFFactorModel::Activate()
{
    EdACode->setText(Selected_ACode);
    EdKCode->setText(Selected_KCode);
    TryDatabase(kWho, {}, [this] {
        openAvailable();
        const TSubRowStore rows = SubRows();
        // The colours open before the models, so that a scroll raised while the models open
        // already finds a set to filter. followModelRow afterwards fits the filter to the row the
        // list finally stands on.
        rows.OpenColours(MsTmpColor);
        rows.OpenModels(MsTmpModel);
        followModelRow();
        SetSelected(ChosenTotal());
    });
    FocusNameBox();
}

// Reopening puts both lists on a new position, so the current model code and row id are noted
// first and looked up again afterwards. An empty list gives an invalid QVariant, and the lookup is
// skipped. If the noted row is gone, the list stays where the reopening left it.
void TFFactorModel::RefreshLists()
{
    TryDatabase(kWho, {}, [this] {
        db::Query& q = FDM1->MsModelExist;
        const QVariant at = q.Active() && !q.IsEmpty() ? q.FieldByName(u"M_Code").Value() : QVariant();
        openAvailable();
        if (at.isValid())
            q.Locate(u"M_Code", at);
        const QVariant row = MsTmpModel.Active() && !MsTmpModel.IsEmpty() ? MsTmpModel.FieldByName(u"AutoId").Value()
                                                                          : QVariant();
        const TSubRowStore rows = SubRows();
        rows.OpenColours(MsTmpColor);
        rows.OpenModels(MsTmpModel);
        if (row.isValid())
            MsTmpModel.Locate(u"AutoId", row);
        followModelRow();
        SetSelected(ChosenTotal());
    });
}

// Takes code, name, stock and the colour flag from the current row of MsModelExist, so the caller
// must have placed that query on the wanted model. The limit, the entered quantity and the
// correction flag are left to the caller, because they differ between a new choice and a change.
void TFFactorModel::fillQuantityDialog(TFSelectModel& d, qint64 modelRow)
{
    const db::Query& models = FDM1->MsModelExist;
    d.SelectedAnbarName = LAnbarName->text();
    d.SelectedKalaName = LKalaName->text();
    d.SelectedAnbarCode = Selected_ACode;
    d.SelectedKalaCode = Selected_KCode;
    d.TmpFactorId = TmpFactorId;
    d.LineRowID = TmpDetailRowID;
    d.Owner = Owner;
    d.Wording = Wording;
    d.TmpModelRowId = modelRow;
    d.SetModel(models.FieldByName(u"M_Code").AsString(), models.FieldByName(u"M_Name").AsString(),
               Quantity::FromValue(models.FieldByName(u"Mojodi").Value()), models.FieldByName(u"Has_Color").AsBoolean());
    SetQuantityDecimals(d.CxQuantity, Selected_KCode);
}

void TFFactorModel::ChooseAvailable()
{
    db::Query& models = FDM1->MsModelExist;
    if (!models.Active() || models.IsEmpty()) {
        ShowMsg(noneToChoose_);
        return;
    }
    const QString code = models.FieldByName(u"M_Code").AsString();
    const std::unique_ptr<TFSelectModel> d = NewQuantityDialog();
    fillQuantityDialog(*d, 0);
    d->SetSelectable(Request() - Selected());
    d->Correct_Selected_Color = false;
    // A model chosen a second time turns into a correction of its existing row. The lookup also
    // moves the chosen list to that row, and the colours follow.
    if (MsTmpModel.Active() && MsTmpModel.Locate(u"M_Code", code)) {
        const Quantity had = Quantity::FromValue(MsTmpModel.FieldByName(u"Qty").Value());
        d->SetEnteredQty(had);
        // The row's own quantity is added back because the new figure replaces it. With a request
        // of 10, 7 selected in total and 3 of them on this model, the limit is 10 - 7 + 3 = 6;
        // without the addition the user could not enter more than 3.
        d->SetSelectable(Request() - Selected() + had);
        d->Correct_Selected_Color = true;
        d->TmpModelRowId = MsTmpModel.FieldByName(u"AutoId").AsLargeInt();
        ShowMsg(foundAgain_);
    }
    // The line's row of the model changes, else a new row takes the colours chosen for it.
    if (ui::ExecModal(*d) == QDialog::Accepted)
        SubRows().SaveModel(code, d->EnteredQty());
    // Left, the dialog may have removed the colours of a new model.
    RefreshLists();
    // Runs after a cancelled dialog too, and must follow RefreshLists, which brings the selected
    // total up to date.
    AfterChoice();
}

void TFFactorModel::EditChosen()
{
    if (!MsTmpModel.Active() || MsTmpModel.IsEmpty())
        return;
    const QString code = MsTmpModel.FieldByName(u"M_Code").AsString();
    const qint64 row = MsTmpModel.FieldByName(u"AutoId").AsLargeInt();
    const Quantity had = Quantity::FromValue(MsTmpModel.FieldByName(u"Qty").Value());
    if (!CanChangeModel(code))
        return;
    db::Query& models = FDM1->MsModelExist;
    // The available models are read again so that the quantity dialog shows the present stock. The
    // change ends without a message when the model is no longer in that list, since the dialog is
    // filled from its row there.
    if (!TryDatabase(kWho, {}, [this] { openAvailable(); }) || !models.Locate(u"M_Code", code))
        return;
    const std::unique_ptr<TFSelectModel> d = NewQuantityDialog();
    fillQuantityDialog(*d, row);
    d->SetSelectable(Request() - Selected() + had);
    d->SetEnteredQty(had);
    d->Correct_Selected_Color = true;
    // The row id goes along with the code here, so the write is aimed at the very row the user
    // picked.
    if (ui::ExecModal(*d) == QDialog::Accepted)
        SubRows().SaveModel(code, d->EnteredQty(), row);
    RefreshLists();
}

void TFFactorModel::DeleteChosen()
{
    if (!MsTmpModel.Active() || MsTmpModel.IsEmpty())
        return;
    const QString code = MsTmpModel.FieldByName(u"M_Code").AsString();
    const QVariant row = MsTmpModel.FieldByName(u"AutoId").Value();
    // The question comes first; after a No the dispatch check is not made at all.
    if (!AskQuestion(askDelete_) || !CanChangeModel(code))
        return;
    if (SubRows().Delete(TSubRowKind::Model, row))
        RefreshLists();
}

// Gives an empty code when the read fails, and the callers go on with that.
QString TFFactorModel::producerCode() const
{
    QString code;
    TryDatabase(kWho, {}, [&] {
        code = lookups::GoodsRow(FDM1->MSConnection1, Selected_KCode).Text(u"M_Code");
    });
    return code;
}

void TFFactorModel::AssignModelClick()
{
    if (!UserAccess.F_KalaModel) {
        ShowMsg(kMsgNoFlagRight);
        return;
    }
    const QString producer = producerCode();
    ShowKalaModels(this, {.KM_FormOption = TKalaModelOption::KM_ShowOneKala, .Selected_KCode = Selected_KCode,
                          .Sazandeh_Code = producer});
    // The assignment screen can change which models the goods item carries, so the lists are read
    // again whatever was done there.
    RefreshLists();
    FocusCodeBox();
}

// Creating a model needs the create right on models, which is separate from the right
// AssignModelClick tests. AfterCreate receives the new code with the query and field in which to
// look for it.
void TFFactorModel::NewModelClick()
{
    if (!UserAccess.F_Model.Has(TI_Create)) {
        ShowMsg(kMsgNoPermission);
        return;
    }
    const QString producer = producerCode();
    const int made = NewModelForGoods(this, Selected_KCode, producer);
    AfterCreate(FDM1->MsModelExist, u"M_Code", made);
}
