/*
 * Splits the quantity of one model on a factor line among colours. The available colours come from
 * FDM1's query MsColorExists, the chosen ones from the dialog's own MsChosen. The Selected_ codes
 * and the row ids must be set before Activate(), which opens both lists and works out the total.
 * Choosing, editing and deleting go through SubRows() to the stored rows, and RefreshLists() then
 * reads everything back. Reopening MsColorExists moves its cursor, so the methods copy the values
 * they need from a row first.
 */
#include "warehouse/variants/UFactorColor.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UVariantCreation.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace variants;

namespace {

const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف اين رنگ کالا از فاکتور هستيد؟");
const QString kAskLeave = QStringLiteral("تعداد رنگهاي انتخاب شده با تعداد طرح کالا برابر نيست. آيا مايل به خروج هستيد؟");

} // namespace

TFFactorColor::TFFactorColor(QWidget* owner)
    : TVariantSplitDialog(owner, {.availableTitle = QStringLiteral("رنگهاي موجود"),
                                  .chosenTitle = QStringLiteral("رنگهاي انتخاب شده"),
                                  .searchTitle = QStringLiteral("                     جستجوي رنگ :                        "),
                                  .searchName = QStringLiteral("نام رنگ کالا :"),
                                  .searchCode = QStringLiteral("کد رنگ کالا :"),
                                  .deleteSection = QStringLiteral("F3 = حذف رنگ کالا"),
                                  .newButton = QStringLiteral("ايجاد رنگ"),
                                  .assignButton = QStringLiteral("تخصيص رنگ به طرح"),
                                  .okButton = QStringLiteral("تاييد  Ctrl+S"),
                                  .nameField = QStringLiteral("C_Name"),
                                  .codeField = QStringLiteral("C_Code"),
                                  .askLeave = kAskLeave}),
      MsChosen(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FFactorColor"));
    // Set here for ChooseAvailable() and DeleteChosen(), which show these texts.
    noneToChoose_ = kMsgNoColor;
    askDelete_ = kAskDelete;
    setWindowTitle(kColorChoiceCaption);
    LModelName = NewShownBox(this, "LModelName");
    EdMCode = NewShownBox(this, "EdMCode");
    EdMCode->setLayoutDirection(Qt::LeftToRight);
    InfoRight()->addRow(QStringLiteral("نام طرح :"), LModelName);
    InfoLeft()->addRow(QStringLiteral("کد طرح :"), EdMCode);
    G_Available->setObjectName(QStringLiteral("G_Colors"));
    G_Chosen->setObjectName(QStringLiteral("G_ChosenColors"));

    MsChosen.setObjectName(QStringLiteral("MsChosen"));
    // This query lives in the data module and not in the dialog, so its rows and position may
    // change with whoever else opens it.
    G_Available->SetDataSet(&FDM1->MsColorExists);
    G_Available->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي رنگ"), 80, true, true},
                             {QStringLiteral("C_Desc"), QStringLiteral("شرح رنگ"), 120, true, true},
                             {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 120, true, true},
                             {QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 60, true, true}});
    G_Chosen->SetDataSet(&MsChosen);
    G_Chosen->SetColumns({{QStringLiteral("Qty"), QStringLiteral("تعداد"), 70, true, true},
                          {QStringLiteral("C_Desc"), QStringLiteral("شرح رنگ"), 120, true, true},
                          {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 120, true, true},
                          {QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 60, true, true}});
    connect(BtnNew, &QPushButton::clicked, this, &TFFactorColor::NewColorClick);
    connect(BtnAssign, &QPushButton::clicked, this, &TFFactorColor::AssignColorClick);
    // Both states are worked out once, here. The colour creator and the TFModel_Color form must
    // therefore be registered before this dialog is constructed, or the buttons stay off.
    BtnNew->setEnabled(bool(NewColorForModelPeer()));
    BtnAssign->setEnabled(IsFormRegistered(QStringLiteral("TFModel_Color")));
}

// Built anew on each call from the present codes and row ids, so a change to them counts from the
// next call on and nothing has to be kept in step.
TSubRowStore TFFactorColor::SubRows() const
{
    return {{Owner, TmpFactorId, LineRowID, Selected_ACode, Selected_KCode}, kWho, Wording};
}

std::unique_ptr<TFSelectColor_Exp> TFFactorColor::NewQuantityDialog() { return std::make_unique<TFSelectColor_Exp>(this); }

bool TFFactorColor::CanChangeColour(const QString& code)
{
    // RefuseDispatchedColor answers true when the change is refused, hence the negation.
    // EditChosen() and DeleteChosen() both ask here before they touch a row.
    return !RefuseDispatchedColor(Selected_KCode, Selected_MCode, code);
}

void TFFactorColor::openAvailable()
{
    db::Query& q = FDM1->MsColorExists;
    // Closed first so that the new parameters apply to a fresh result; the query may still be open
    // from an earlier line or model.
    q.Close();
    BindParams(q, {{"A_Code", Selected_ACode}, {"K_Code", Selected_KCode}, {"M_Code", Selected_MCode}});
    q.Open();
}

Quantity TFFactorColor::ChosenTotal() const { return SubRows().ColourTotal(ModelRowID, Selected_MCode); }

void TFFactorColor::Activate()
{
    EdACode->setText(Selected_ACode);
    EdKCode->setText(Selected_KCode);
    EdMCode->setText(Selected_MCode);
    TryDatabase(kWho, {}, [this] {
        openAvailable();
        SubRows().OpenColours(MsChosen, ModelRowID, Selected_MCode);
        // The total is read from the stored rows, not added up from the grid.
        SetSelected(ChosenTotal());
    });
    // Outside the database block, so the focus is set even when the lists could not be opened.
    FocusNameBox();
}

void TFFactorColor::RefreshLists()
{
    TryDatabase(kWho, {}, [this] {
        db::Query& q = FDM1->MsColorExists;
        // The current colour is remembered before openAvailable() closes the query. Without an
        // open query or a row the value stays invalid and the search below is skipped.
        const QVariant at = q.Active() && !q.IsEmpty() ? q.FieldByName(u"C_Code").Value() : QVariant();
        openAvailable();
        if (at.isValid())
            q.Locate(u"C_Code", at);
        SubRows().OpenColours(MsChosen, ModelRowID, Selected_MCode);
        SetSelected(ChosenTotal());
    });
}

void TFFactorColor::fillQuantityDialog(TFSelectColor_Exp& d)
{
    // Reads the current row, so the caller must have placed the query on the wanted colour. The
    // caller also sets the selectable quantity, which differs between a new choice and an edit.
    const db::Query& colors = FDM1->MsColorExists;
    d.ShowColorPage();
    d.SelectedA_Code = Selected_ACode;
    d.SelectedK_Code = Selected_KCode;
    d.EdCCode->setText(colors.FieldByName(u"C_Code").AsString());
    d.EdCName->setText(colors.FieldByName(u"C_Name").AsString());
    d.SetColorStock(Quantity::FromValue(colors.FieldByName(u"Mojodi").Value()));
    SetQuantityDecimals(d.CxCQuantity, Selected_KCode);
}

void TFFactorColor::ChooseAvailable()
{
    db::Query& colors = FDM1->MsColorExists;
    if (!colors.Active() || colors.IsEmpty()) {
        ShowMsg(noneToChoose_);
        return;
    }
    const QString code = colors.FieldByName(u"C_Code").AsString();
    const std::unique_ptr<TFSelectColor_Exp> d = NewQuantityDialog();
    fillQuantityDialog(*d);
    // What is still open: with 10 requested and 7 selected, 3 can be entered.
    d->SetSelectable(Request() - Selected());
    if (MsChosen.Active() && MsChosen.Locate(u"C_Code", code)) {
        const Quantity had = Quantity::FromValue(MsChosen.FieldByName(u"Qty").Value());
        d->SetEnteredQty(had);
        // The entered quantity replaces the old one, so the old one is free again. With 10
        // requested and 7 selected, 3 of them in this colour, up to 10 - 7 + 3 = 6 can be entered.
        d->SetSelectable(Request() - Selected() + had);
        ShowMsg(kMsgFoundAgain);
    }
    // The model row's row of the colour changes, else a new row is made.
    if (ui::ExecModal(*d) == QDialog::Accepted && SubRows().SaveColour(ModelRowID, Selected_MCode, code, d->EnteredQty()))
        RefreshLists();
    // Reached after a cancelled dialog or a failed save as well, not only after a successful one.
    AfterChoice();
}

void TFFactorColor::EditChosen()
{
    if (!MsChosen.Active() || MsChosen.IsEmpty())
        return;
    const QString code = MsChosen.FieldByName(u"C_Code").AsString();
    // The row id goes to SaveColour() so that exactly this row is changed; ChooseAvailable()
    // passes none and leaves the row to be found by colour.
    const qint64 row = MsChosen.FieldByName(u"RowId").AsLargeInt();
    const Quantity had = Quantity::FromValue(MsChosen.FieldByName(u"Qty").Value());
    if (!CanChangeColour(code))
        return;
    // Reopened so that the dialog shows the present stock. fillQuantityDialog() reads the current
    // row, so the edit ends here if the query fails or no longer lists the colour.
    if (!TryDatabase(kWho, {}, [this] { openAvailable(); }) || !FDM1->MsColorExists.Locate(u"C_Code", code))
        return;
    const std::unique_ptr<TFSelectColor_Exp> d = NewQuantityDialog();
    fillQuantityDialog(*d);
    d->SetSelectable(Request() - Selected() + had);
    d->SetEnteredQty(had);
    if (ui::ExecModal(*d) != QDialog::Accepted)
        return;
    SubRows().SaveColour(ModelRowID, Selected_MCode, code, d->EnteredQty(), row);
    RefreshLists();
}

void TFFactorColor::DeleteChosen()
{
    if (!MsChosen.Active() || MsChosen.IsEmpty())
        return;
    const QString code = MsChosen.FieldByName(u"C_Code").AsString();
    const QVariant row = MsChosen.FieldByName(u"RowId").Value();
    // The user is asked first; a colour that may not be changed is refused only after a Yes.
    if (!AskQuestion(askDelete_) || !CanChangeColour(code))
        return;
    // The row id picks the row to delete; the colour code served only for the check above.
    if (SubRows().Delete(TSubRowKind::Colour, row))
        RefreshLists();
}

void TFFactorColor::NewColorClick()
{
    if (!UserAccess.F_Color.Has(TI_Create)) {
        ShowMsg(kMsgNoPermission);
        return;
    }
    const int made = NewColorForModel(this, Selected_MCode);
    // The query and its key field go along so that the new colour can be found in the available
    // list.
    AfterCreate(FDM1->MsColorExists, u"C_Code", made);
}

void TFFactorColor::AssignColorClick()
{
    // A plain yes-or-no right, unlike F_Color above, which is asked for one operation.
    if (!UserAccess.F_ModelColor) {
        ShowMsg(kMsgNoFlagRight);
        return;
    }
    if (OpenRegisteredInWorkArea(QStringLiteral("TFModel_Color"), this))
        RefreshLists();
    // The focus returns to the code box whether or not the form could be opened; the lists are
    // read again only if it was.
    FocusCodeBox();
}
