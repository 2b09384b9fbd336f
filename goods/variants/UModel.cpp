/*
 * Creates, edits, deletes and lists goods models, and supplies the parts that the neighbouring
 * variant screens reuse. The three operation records at the top hold the database call and its
 * messages; the list's commands and CreateModel hand them to the operation runner together with
 * the record that the dialog filled. In the dialog the producer's code travels through a label:
 * the drop-down writes it there, and storing and validation read it back. The producer filter
 * emits a code that the list binds to its procedure before reopening, where an empty code stands
 * for all producers. The list's constructor wires everything first and opens the list as its last
 * step.
 */
#include "goods/variants/UModel.h"
#include "core/URecord.h"

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "goods/UGoodsScreens.h"
#include "goods/variants/UColor.h"
#include "goods/variants/UKala_Model.h"
#include "goods/variants/UModel_Color.h"
#include "goods/variants/UNewVariant.h"
#include "core/UListForm.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include "platform/widgets/EnterKey.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FModel");


} // namespace

// Negative codes are the procedure's own refusals, while the keys map a violated constraint, by
// its name, to a message. The constraint names must therefore match those in the database, or a
// duplicate name loses its specific text.
const TOperation kNewModel{
    .procedure = QStringLiteral("New_Model;1"),
    .args = {"Maker_code", "M_Name", OrNull("M_Desc"), "Has_Color"},
    .outcomes = {{1, "طرح کالاي جديد به درستي ايجاد شد"},
                 {-1, "تعداد اشکال کالا بيش از حد شده است"},
                 {-5, "رويکرد خطا در هنگام ساخت طرح جديد کالا"}},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"PK_Model", QStringLiteral("کد طرح کالا نمي توان تکراري باشد")},
             {"IX_Model", QStringLiteral("نام طرح کالا نمي توان تکراري باشد")}},
    .changes = {QStringLiteral("Model"), QStringLiteral("Color")},
};

// The producer is not among the arguments, so an edit cannot move a model to another producer even
// though the dialog stores Maker_code in the record. The code goes in as a parameter that the
// statement itself casts to integer.
const TOperation kEditModel{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.Model SET M_Name = :M_Name, M_Desc = :M_Desc, Has_Color = :Has_Color "
                                "WHERE M_Code = CAST(:M_Code AS integer)"),
    .args = {"M_Code", "M_Name", OrNull("M_Desc"), "Has_Color"},
    .errorDetail = true,
    .keys = {{"IX_Model", TakenWithState(QStringLiteral("براي يک سازنده نمي توان دو طرح همنام ايجاد کرد!"))}},
    .done = QStringLiteral("مشخصات عوض شد"),
    .locate = QStringLiteral("M_Code"),
    .changes = {QStringLiteral("Model"), QStringLiteral("Color")},
};

// The two refusals keep references intact: -2 while colours are assigned to the model, -1 while
// goods exist with it. No success code is listed here; the success text stands in the done message
// instead.
const TOperation kDelModel{
    .procedure = QStringLiteral("Del_Model;1"),
    .args = {"M_Code"},
    .outcomes = {{-5, "بروز خطا در هنگام حذف طرح کالا"},
                 {-2, "براي طرحي را که قصد حذف آن را داريد، رنگ اختصاص يافته و شما نمي توانيد آن را حذف نماييد"},
                 {-1, "کالاهايي با اين طرح در سيستم وجود دارد و شما نميتوانيد آن را حذف کنيد"}},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .done = QStringLiteral("طرح کالاي مورد نظر به درستي حذف شد"),
    .changes = {QStringLiteral("Model"), QStringLiteral("Color")},
};

void RefreshModelColourLists(const QString& who)
{
    // Without the company data module there is nothing to read again, so the call does nothing.
    if (FDM1)
        RefreshShared({&FDM1->TModel, &FDM1->TColor, &FDM1->MsModelExist, &FDM1->MsColorExists}, who);
}

bool ModelColourLocked(const QString& mCode)
{
    // The answer is asked of the server at each call instead of being read from the list, whose
    // row may be older than the latest colour assignment or movement.
    return FunctionValue(company(), QStringLiteral("ModelColourLocked"), {{"M_Code", mCode.trimmed()}}).toBool();
}

// One closure serves the button, the shortcut and the returned Run, so the three cannot differ in
// their checks. It holds the list by reference, so Run must not be called once the list is gone;
// the two connections end with the list because it is their context object.
TVariantListButtons AddVariantListButtons(TListForm& list, const QString& assign, const QString& assignTip,
                                          const QString& exportName, const QString& printTip,
                                          std::function<bool()> allowed, std::function<void()> open)
{
    // The assignment wants a row of the list and its own right.
    const auto onAssign = [&list, allowed = std::move(allowed), open = std::move(open)] {
        // The row test comes before the right: on a closed or empty list the command ends
        // silently, and a user without the right sees the refusal only when there is a row to act
        // on.
        const db::DataSet* ds = list.ListDataSet();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        // The right is evaluated when the command runs, not when the buttons are built, so a
        // change of rights during the session takes effect here.
        if (!allowed()) {
            ShowRefusal(TRefusal::Screen);
            return;
        }
        open();
    };
    list.PageControl->tabBar()->hide();
    list.B_New->setText(QStringLiteral("جديد   F2"));
    list.B_Edit->setText(QStringLiteral("اصلاح   F4"));
    list.B_Delete->setText(QStringLiteral("حذف   F3"));
    list.B_Back->setText(QStringLiteral("بازگشت   Esc"));
    TVariantListButtons b{};
    b.Assign = list.AddButton(assign);
    b.Assign->setObjectName(QStringLiteral("B_Assign"));
    b.Assign->setToolTip(assignTip);
    b.Export = AddGoodsExportButton(list, exportName);
    b.PrintList = list.AddButton(QStringLiteral("چاپ"));
    b.PrintList->setObjectName(QStringLiteral("B_PrintList"));
    b.PrintList->setToolTip(printTip);
    b.PrintList->setEnabled(false);
    b.Run = onAssign;
    QObject::connect(b.Assign, &QPushButton::clicked, &list, onAssign);
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), &list);
    // The shortcut answers while the focus is in the list or one of its child widgets, so other
    // windows can use the same keys for themselves.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, &list, onAssign);
    return b;
}

std::function<TAfterDialog(TRecord&, TEditDialog&)> VariantRowAgain(TListForm& list, std::function<void()> first,
                                                                    TRowKey row, QString keyField, QString standalone,
                                                                    QString network)
{
    // The strings and the callback are moved into the closure because it runs long after this
    // function has returned. The list is captured by reference and must outlive the command that
    // keeps the closure.
    return [&list, first = std::move(first), row, keyField = std::move(keyField),
            standalone = std::move(standalone), network = std::move(network)](TRecord& r, TEditDialog&) {
        first();
        // The search goes by the code in the dialog's record, so it finds out whether another user
        // deleted the row while the dialog was open. Go lets the save proceed; Stop ends the
        // command before the update is run.
        if (FindAgain(list.objectName(), row, r.Text(keyField), Installation().InstallRole == TInstallRole::Standalone ? standalone : network))
            return TAfterDialog::Go;
        list.RefreshList();
        if (db::DataSet* ds = list.Grid->DataSet(); ds && ds->Active())
            ds->First();
        return TAfterDialog::Stop;
    };
}

void SetProducerList(ui::LookupBox* box, db::Query& producers)
{
    producers.SetConnection(&company());
    lookups::Producers(producers);
    // A query that is already active is not opened a second time. If opening fails, the box still
    // gets its source and columns, so a later refresh of the query followed by a reload of the box
    // can fill it.
    if (!producers.Active())
        TryDatabase(QStringLiteral("Sazandeh"), {}, [&] { producers.Open(); });
    // The box is given the address of the query, which is why the callers pass a member of the
    // filter or dialog and not a local variable.
    box->SetListSource(&producers, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"),
                       {{QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده کالا")},
                        {QStringLiteral("M_Code"), QStringLiteral("کد سازنده")}});
}

// ---- TProducerFilter

TProducerFilter::TProducerFilter(const QString& caption, const QStringList& items, QWidget* parent) : QObject(parent)
{
    // The two widgets are children of the given parent, not of the filter, so the screen can place
    // them in its own layout. The first item is selected before the signals are connected, so
    // building the filter emits nothing.
    Choice = ui::Named(new ui::RadioGroup(caption, items, parent), "Rg_Show");
    Choice->SetItemIndex(0);
    Producer = ui::Named(new ui::LookupBox(parent), "L_Producer");
    Producer->SetClearable(true);
    Producer->setMinimumWidth(220);
    Producer->setEnabled(false);
    SetProducerList(Producer, MsSazandeh);
    Producer->setCurrentIndex(-1);
    // Choosing the second item emits nothing by itself: the list keeps its present rows until a
    // producer is picked. Going back to the first item clears the choice and then emits the empty
    // code, which brings all models back.
    connect(Choice, &ui::RadioGroup::Changed, this, [this](int index) {
        if (index == 1) {
            Producer->setEnabled(true);
            // The query is read again before the box reloads from it; in the other order the
            // drop-down would offer the old producers.
            TryDatabase(QStringLiteral("Sazandeh"), {}, [this] { MsSazandeh.Refresh(); });
            Producer->Reload();
            Producer->setFocus();
            Producer->DropDown();
        } else {
            Producer->setCurrentIndex(-1);
            Producer->setEnabled(false);
            emit Changed(QString());
        }
    });
    connect(Producer, &ui::LookupBox::Chosen, this, [this] { emit Changed(Code()); });
}

QString TProducerFilter::Code() const
{
    // Both conditions are needed: with the second item chosen but no producer picked yet, the
    // result is empty, the same as for all producers.
    return Choice->ItemIndex() == 1 && Producer->HasChoice() ? Producer->KeyValue().toString() : QString();
}

// ---- TFModel_NE

TFModel_NE::TFModel_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FModel_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح طرح کالا"));
    B_Ok->setText(QStringLiteral("تاييد   Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف   Esc"));
    B_Cancel->setToolTip(QStringLiteral("Ctrl+X"));
    setMinimumWidth(440);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    L_Producer = ui::Named(new ui::LookupBox(this), "L_Producer");
    SetProducerList(L_Producer, MsSazandeh);
    L_Producer->setCurrentIndex(-1);
    L_ProducerCode = ui::Named(new QLabel(this), "L_ProducerCode");
    L_ProducerCode->setLayoutDirection(Qt::LeftToRight);
    // The window is laid out right to left, where a plain right alignment would be mirrored;
    // AlignAbsolute keeps the code on the right side while its text runs left to right.
    L_ProducerCode->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    E_Desc = ui::Named(new QLineEdit(this), "E_Desc");
    Rg_Color = ui::Named(new ui::RadioGroup(QStringLiteral("آيا اين طرح کالا داراي رنگ بندي نيز ميباشد ؟"),
                                            {QStringLiteral("&خير"), QStringLiteral("&بله")}, this, Qt::Horizontal),
                         "Rg_Color");
    // The values follow the order of the captions: index 0 is false (no colours) and index 1 is
    // true. Load and Store rely on the same order, so reordering the captions means changing all
    // three places.
    Rg_Color->SetValues({false, true});
    Rg_Color->SetItemIndex(0);
    form->addRow(QStringLiteral("انتخاب توليد کننده  کالا :"), L_Producer);
    form->addRow(QStringLiteral("کد توليد کننده کالا :"), L_ProducerCode);
    form->addRow(QStringLiteral("نام طرح :*"), E_Name);
    form->addRow(QStringLiteral("شرح طرح :"), E_Desc);
    root->addLayout(form);
    root->addWidget(Rg_Color);
    root->addWidget(ButtonRow());
    // The code label follows the drop-down.
    connect(L_Producer, &QComboBox::currentIndexChanged, this,
            [this] { L_ProducerCode->setText(L_Producer->KeyValue().toString()); });
    connect(L_Producer, &ui::LookupBox::Chosen, this, [this] {
        if (L_Producer->HasChoice())
            E_Name->setFocus();
    });
    // Enter leaves the producer only once one is chosen, then runs through name and description to
    // the OK button.
    ui::EnterMovesTo(L_Producer, E_Name, [this] { return L_Producer->HasChoice(); });
    ui::EnterMovesTo(E_Name, E_Desc);
    ui::EnterMovesTo(E_Desc, B_Ok);
    AskOnLeave([this] { return L_Producer->HasChoice(); });
    // The producer is not bound here, because its value comes from the label and not from an input
    // field; Load and Store carry it by hand.
    Fields.Add(QStringLiteral("M_Name"), E_Name, TFieldKind::Text)
        .Add(QStringLiteral("M_Desc"), E_Desc, TFieldKind::Text)
        .Add(QStringLiteral("Has_Color"), Rg_Color, TFieldKind::Choice);
}

void TFModel_NE::PresetProducer(const QString& code)
{
    if (!code.isEmpty())
        L_Producer->SetKeyValue(code);
}

void TFModel_NE::LockForEdit(bool colourLocked)
{
    L_Producer->setEnabled(false);
    Rg_Color->setEnabled(!colourLocked);
}

void TFModel_NE::Load(const TRecord& r)
{
    Fields.Load(r);
    // A new model's record has no producer: the preset one stays.
    if (!r.Value(u"Maker_code").isNull()) {
        // The key selects the row in the drop-down, whose index change also writes the label.
        // Setting the label afterwards makes the record's own trimmed code the final value, even
        // if the index did not change.
        L_Producer->SetKeyValue(r.Value(u"Maker_code"));
        L_ProducerCode->setText(r.Text(u"Maker_code").trimmed());
    }
    // A null switch, as in a new record, leaves the present choice standing.
    if (!r.Value(u"Has_Color").isNull())
        Rg_Color->SetItemIndex(r.Value(u"Has_Color").toBool() ? 1 : 0);
}

void TFModel_NE::Store(TRecord& r) const
{
    Fields.Store(r);
    // These two are set after the bound fields, so the colour switch ends up as a plain boolean
    // taken from the index, whatever the binding stored.
    r.Set(QStringLiteral("Maker_code"), L_ProducerCode->text().trimmed());
    r.Set(QStringLiteral("Has_Color"), Rg_Color->ItemIndex() == 1);
}

bool TFModel_NE::Validate()
{
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام طرح کالا را وارد کنيد"));
    // The label is tested as well as the choice because Store sends the label's text; a choice
    // with a blank code would otherwise reach the server without a producer.
    if (!L_Producer->HasChoice() || L_ProducerCode->text().trimmed().isEmpty()) {
        Refuse(L_Producer, QStringLiteral("لطفا سازنده کالا را انتخاب نماييد"));
        // On an edit the producer is locked, so its list is not dropped down.
        if (L_Producer->isEnabled())
            L_Producer->DropDown();
        return false;
    }
    return true;
}

void TFModel_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    // With a producer preset or locked there is nothing left to choose there, so typing starts at
    // the name.
    if (L_Producer->HasChoice() || !L_Producer->isEnabled())
        E_Name->setFocus();
    else
        L_Producer->setFocus();
}

TOpResult CreateModel(QWidget* owner, const QString& producer, const QString& who, TRecord* entered)
{
    TFModel_NE dlg(owner);
    dlg.PresetProducer(producer);
    ui::CentreInWorkArea(&dlg);
    TRecord rec;
    // This starting value is what a cancelled dialog returns, so a caller needs to test only the
    // result.
    TOpResult r{TOpResult::Refused, 0};
    if (dlg.Edit(rec)) {
        r = RunOperation(kNewModel, rec, who);
        // The record is handed over after OK even when the operation was refused, so its presence
        // does not prove that a model was made; the result does.
        if (entered)
            *entered = rec;
    }
    RefreshModelColourLists(who);
    return r;
}

// ---- TFModel

TFModel::TFModel(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FModel"));
    setWindowTitle(QStringLiteral("طرح کالا"));
    L_Search->hide();
    E_Search->hide();
    Filter = new TProducerFilter(QStringLiteral("  نحوه نمايش  "),
                                 {QStringLiteral("نمايش تمامي طرح هاي تعريف شده"),
                                  QStringLiteral("نمايش طرح هاي مربوط به يک سازنده خاص")},
                                 Tb_List);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(Filter->Choice);
    filterRow->addWidget(Filter->Producer, 1, Qt::AlignBottom);
    // The cast relies on the toolbar area having a vertical box layout; index 0 puts the filter
    // above what is already there.
    static_cast<QVBoxLayout*>(Tb_List->layout())->insertLayout(0, filterRow);

    const TVariantListButtons added = AddVariantListButtons(
        *this, QStringLiteral("  تخصيص طرح  Ctrl+F2"), QStringLiteral("Ctrl+F2 تخصیص طرح به کالا "),
        QStringLiteral("لیست طرح ها "), QStringLiteral("چاپ لیست طرح ها"), [] { return bool(UserAccess.F_KalaModel); },
        [this] {
            // The empty braces open the screen over all goods, as the defaults of TKalaModelOpen
            // say. The list is read again once the call returns.
            ShowKalaModels(this, {});
            RefreshList();
        });
    assign_ = added.Run;
    B_Assign = added.Assign;
    B_Export = added.Export;
    B_PrintList = added.PrintList;

    MsModel.SetConnection(&company());
    MsModel.SetStoredProcName(QStringLiteral("ModelList"));
    // The empty producer is bound before the list opens at the end of the constructor, so the
    // first reading shows the models of all producers.
    BindParams(MsModel, {{"Maker", QString()}});
    SetListDataSet(&MsModel, QStringLiteral("M_Code"));
    Grid->SetColumns({{QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 70, true, true},
                      {QStringLiteral("M_Name"), QStringLiteral("نام طرح کالا"), 200, true, true},
                      {QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده"), 200, true, true},
                      {QStringLiteral("M_Desc"), QStringLiteral("شرح طرح کالا"), 240, true, true},
                      {QStringLiteral("Has_Color"), QStringLiteral("رنگ بندي"), 70, true, true}});
    connect(Filter, &TProducerFilter::Changed, this, &TFModel::producerChanged);

    SetRights(UserAccess.F_Model);
    // A new model of the producer the list shows; a model whose colours have movements
    // keeps its colouring. A refused save ends the command after its message.
    const auto dialog = [](QWidget* owner) -> TEditDialog* {
        auto* d = new TFModel_NE(owner);
        ui::CentreInWorkArea(d);
        return d;
    };
    const auto focusGrid = [this] { Grid->setFocus(); };
    SetCommand(CmdNew, {.op = &kNewModel,
                        .dialog = dialog,
                        .prepare = [this](TRecord&, TEditDialog& d) { static_cast<TFModel_NE&>(d).PresetProducer(Filter->Code()); },
                        .after = focusGrid,
                        .againOnField = true,
                        .cancelled =
                            [this] {
                                RefreshModelColourLists(objectName());
                                RefreshList();
                            },
                        .succeeded =
                            [this](const TRecord& r, const TOpResult&) {
                                // The record holds no code for the new model, so it is found by
                                // producer and name. The name alone would not do: it is unique
                                // within one producer, so if two producers each have a model "A1",
                                // a search by name could stop at the wrong one.
                                MsModel.Locate(u"Maker_Code;M_Name", {r.Value(u"Maker_code"), r.Value(u"M_Name")});
                            }});
    SetCommand(CmdEdit, {.op = &kEditModel,
                         .dialog = dialog,
                         .prepare = [](TRecord& r, TEditDialog& d) {
                             // The lock is decided each time the dialog is prepared, for the model
                             // being edited.
                             static_cast<TFModel_NE&>(d).LockForEdit(ModelColourLocked(r.Text(u"M_Code")));
                         },
                         .confirmed = VariantRowAgain(*this, [this] { RefreshModelColourLists(objectName()); },
                                                      TRowKey{"dbo.Model", "M_Code", true},
                                                      QStringLiteral("M_Code"), QStringLiteral("اطلاعات طرح مورد نظر حذف شده است"),
                                                      QStringLiteral("اطلاعات طرح مورد نظر در شبکه اطلاعاتي حذف شده است")),
                         .after = focusGrid,
                         .againOnField = true,
                         .cancelled = [this] { RefreshList(); }});
    SetCommand(CmdDelete, {.op = &kDelModel, .confirm = QStringLiteral("مطمئن به حذف اين طرح کالا هستيد؟"), .after = focusGrid});
    OpenList();
}

void TFModel::producerChanged(const QString& code)
{
    BindParams(MsModel, {{"Maker", code}});
    OpenList();
    // A chosen producer leads on to its models; after a return to all producers the focus stays
    // where the user was.
    if (!code.isEmpty())
        Grid->setFocus();
}

void TFModel::AssignModels()
{
    // Runs the same closure as the button, with its row and rights checks.
    assign_();
}

void RegisterModelColourScreens()
{
    RegisterVariantCreation();
    RegisterScreen<TFModel>(QStringLiteral("TFModel"));
    RegisterScreen<TFColor>(QStringLiteral("TFColor"));
    RegisterScreen<TFModel_Color>(QStringLiteral("TFModel_Color"));
    // This screen takes an opening record. The named opening sets only the mode and leaves the
    // goods item and producer empty, which suits the view over all goods.
    RegisterScreen<TFKala_Model, TKalaModelOpen>(QStringLiteral("TFKala_Model"),
                                                 {{"AssigenModel", {.KM_FormOption = TKalaModelOption::KM_ShowAllKala}}});
}
