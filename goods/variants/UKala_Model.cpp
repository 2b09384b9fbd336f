/*
 * Gives models to a goods item and takes them away, with the free models in one pane and the
 * chosen ones in the other. Over all goods, Selected_KCode and Sazandeh_Code follow the goods
 * list; over one, they stay as the caller gave them. ReopenModels reads both panes from these two
 * codes. A move takes model codes from a pane through codesOf, makes a record of each and passes
 * them to RunMoves; if that returns true, the shared lists are refreshed and both panes reopened.
 */
#include "goods/variants/UKala_Model.h"
#include "goods/variants/UGoodsAssign.h"
#include "core/URecord.h"

#include "core/UAccess.h"
#include "core/UAssignPanes.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UVariantParts.h"
#include "core/UListForm.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This text and the next close a move of several rows; a single row is answered by the operation's
// own outcome text.
const QString kMsgAssigned = QStringLiteral("طرح هاي انتخاب شده به کالاي مورد نظر تخصيص داده شد.");
const QString kMsgRemoved = QStringLiteral("تخصيص طرح هاي انتخاب شده از کالا حذف شد.");
// Removing a model from a goods item also removes that item's colours for the model, so this is
// asked for each such model on its own.
const QString kMsgHasColours = QStringLiteral(
    "توجه :\rبه طرح انتخابي رنگ نيز تخصيص داده شده است و با حذف اين طرح بندي از کالا رنگ بندي آن نيز حذف مي شود.\r"
    "آيا هنوز هم مايل به ادامه عمليات هستيد؟");

// The goods tracked by model that have a producer and that the user may see.
const QString kGoodsSql = QStringLiteral(
    "WITH p AS (SELECT dbo.UserKalaList(:ViKala) AS Vis),\n"
    "     v AS (SELECT s.String AS K_Code FROM p CROSS JOIN dbo.SpilitString(p.Vis, ',') s)\n"
    "SELECT K.K_Code, K.K_Name1, K.M_Code, S.SZ_Name\n"
    "FROM p CROSS JOIN dbo.KalaId K JOIN dbo.Sazandeh S ON S.M_Code = K.M_Code\n"
    "WHERE K.Model_Flag AND (upper(btrim(p.Vis)) = 'ALL' OR K.K_Code IN (SELECT v.K_Code FROM v))\n"
    "  AND (:Maker = '' OR K.M_Code = :Maker)\n"
    "ORDER BY K.K_Code");

// A closed query counts as having no rows, so callers need no separate test after a failed or
// skipped opening.
bool hasRows(const db::DataSet& q) { return q.Active() && !q.IsEmpty(); }

} // namespace

// A goods item must already be defined in some warehouse before it can take a model; otherwise the
// procedure answers -2. On a database error the SQLSTATE is added after the general text.
const TOperation kCreateKalaModel{
    .procedure = QStringLiteral("Create_Kala_Model;1"),
    .args = {"K_Code", "M_Code"},
    .outcomes = {{1, "طرح انتخاب شده به کالاي مورد نظر نسبت داده شد."},
                 {-5, "خطا در ذخيره داده در پايگاه داده"},
                 {-3, "کد طرح کالا اشتباه است"},
                 {-2, "کالاي مورد نظر در هيچ انباري تعريف نشده است"},
                 {-1, "کد کالا اشتباه است"}},
    .failure = QStringLiteral("خطا در ذخيره داده در پايگاه داده"),
    .errorMessage = [](const db::Error& e) { return kMsgInsertFailed + u' ' + e.SqlState(); },
};

// The procedure itself refuses, with -1, a model that already has activity for the goods item;
// nothing on the screen tests for this beforehand.
const TOperation kRemoveAssignModel{
    .procedure = QStringLiteral("RemoveAssignModel;1"),
    .args = {"K_Code", "M_Code"},
    .outcomes = {{1, "طرح مورد نظر از کالا برداشته شد."},
                 {-1, "اين طرح کالا داراي کارکرد است و شما قادر به حذف ان نيستيد"}},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
};

TFKala_Model::TFKala_Model(QWidget* owner, const TKalaModelOpen& open)
    : TGoodsAssignDialog(owner, "FKala_Model", QStringLiteral("تعيين طرح هاي کالا"), open.Selected_KCode),
      KM_FormOption(open.KM_FormOption), Sazandeh_Code(open.Sazandeh_Code)
{
    // MsKala got its connection in the base constructor, so only its text is set here. The two
    // model queries run on company() and take their parameters at each opening, in ReopenModels.
    MsKala.SetSQL(kGoodsSql);
    MsFree.SetConnection(&company());
    MsFree.SetStoredProcName(QStringLiteral("GoodsFreeModels"));
    MsChosen.SetConnection(&company());
    MsChosen.SetStoredProcName(QStringLiteral("GoodsModels"));

    // The goods area (over all goods).
    Filter = new TProducerFilter(QStringLiteral("   انتخاب  "),
                                 {QStringLiteral("همه کالا ها"), QStringLiteral("کالا هاي مربوط به سازنده")}, Pn_Goods);
    B_NewModel = variants::Button(Pn_Goods, QStringLiteral("ايجاد طرح كالا براي سازنده"), "B_NewModel");
    auto* top = new QHBoxLayout;
    top->addWidget(Filter->Choice);
    top->addWidget(Filter->Producer, 1, Qt::AlignBottom);
    top->addWidget(B_NewModel, 0, Qt::AlignBottom);
    GoodsPane()->addLayout(top);
    E_KalaFilter = ui::Named(new QLineEdit(Pn_Goods), "E_KalaFilter");
    GoodsPane()->addLayout(variants::SearchRow(Pn_Goods, QStringLiteral("جستجوي کالا :"), E_KalaFilter));
    AddGoodsList({{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, true, true},
                  {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                  {QStringLiteral("SZ_Name"), QStringLiteral("توليد کننده"), 200, true, true}},
                 160);

    // The header (over one goods item).
    QHBoxLayout* header = OneGoodsHeader("Pn_Header");
    // The header widget is private to the base, so it is reached through the label that was
    // created inside it.
    Pn_Header = L_KCode->parentWidget();
    header->addWidget(new QLabel(QStringLiteral("معرفي طرح  هاي مختلف براي کالا :"), Pn_Header));
    header->addSpacing(16);
    header->addWidget(new QLabel(QStringLiteral("کد کالا :"), Pn_Header));
    header->addWidget(L_KCode);
    header->addSpacing(16);
    header->addWidget(new QLabel(QStringLiteral("نام کالا :"), Pn_Header));
    header->addWidget(L_KName, 1);

    // The models.
    G_Free = ListGrid(this, "G_Free", &MsFree,
                      {{QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 60, true, true},
                       {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 150, true, true},
                       {QStringLiteral("Has_Color"), QStringLiteral("رنگ بندي"), 70, true, true}});
    G_Chosen = ListGrid(this, "G_Chosen", &MsChosen,
                        {{QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 60, true, true},
                         {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 150, true, true},
                         {QStringLiteral("Mojodi"), QStringLiteral("کل موجودي"), 80, true, true}});
    E_FreeFilter = ui::Named(new QLineEdit(this), "E_FreeFilter");
    E_ChosenFilter = ui::Named(new QLineEdit(this), "E_ChosenFilter");
    B_Assign = variants::Button(this, QStringLiteral(" تخصيص طرح به کالا +"), "B_Assign");
    B_AssignAll = variants::Button(this, QStringLiteral("++"), "B_AssignAll");
    B_Remove = variants::Button(this, QStringLiteral(" سلب طرح از کالا -"), "B_Remove");
    B_RemoveAll = variants::Button(this, QStringLiteral("--"), "B_RemoveAll");
    // G_Free and both filter boxes must exist by now: the bands take them as arguments, and
    // AddPanes also reads G_Free from the field.
    AddPanes(variants::Band(this, QStringLiteral("ليست طرح بندي موجود براي کالا "), G_Free, E_FreeFilter),
             {B_Assign, B_AssignAll, B_Remove, B_RemoveAll},
             variants::Band(this, QStringLiteral("ليست طرح بندي هاي تعيين شده براي کالا"), G_Chosen, E_ChosenFilter), G_Chosen,
             180, QStringLiteral("بازگشت   Esc"));

    // Each box narrows its list by name, not by code. Apply is called again after a list is
    // reopened, so text already typed goes on filtering the new rows.
    kalaFilter_ = new TPatternBox(E_KalaFilter, G_Kala, this);
    kalaFilter_->SetTarget(&MsKala, QStringLiteral("K_Name1"));
    freeFilter_ = new TPatternBox(E_FreeFilter, G_Free, this);
    freeFilter_->SetTarget(&MsFree, QStringLiteral("M_Name"));
    chosenFilter_ = new TPatternBox(E_ChosenFilter, G_Chosen, this);
    chosenFilter_->SetTarget(&MsChosen, QStringLiteral("M_Name"));

    // Each side gets its grid, its query, its two buttons and the actions for the selected rows
    // and for all rows. codesOf later asks this object for the keys.
    panes_ = new TAssignPanes(this, {G_Free, &MsFree, B_Assign, B_AssignAll, [this] { AssignSelected(); }, [this] { AssignAll(); }},
                              {G_Chosen, &MsChosen, B_Remove, B_RemoveAll, [this] { RemoveSelected(); }, [this] { RemoveAll(); }});
    connect(B_NewModel, &QPushButton::clicked, this, &TFKala_Model::NewModel);
    connect(Filter, &TProducerFilter::Changed, this, &TFKala_Model::openGoods);
    panes_->UpdateButtons();
    // The mode can be applied only here, not in the base constructor, where OverAllGoods is still
    // pure virtual and the areas to show or hide are not built.
    applyMode();
}

void TFKala_Model::applyMode() { ShowMode(900, 660, 470); }

bool TFKala_Model::OverAllGoods() const { return KM_FormOption == TKalaModelOption::KM_ShowAllKala; }

void TFKala_Model::StartOverAllGoods()
{
    // A producer given by the caller has no meaning over all goods; from here on it is taken from
    // the current row.
    Sazandeh_Code.clear();
    openGoods(QString());
}

void TFKala_Model::openGoods(const QString& producer)
{
    // An empty producer lists the goods of every producer, since the statement drops the condition
    // when Maker is ''. The rows are also limited to the goods the session's user may see, or not
    // limited when that setting is ALL.
    TryDatabase(objectName(), {}, [&] {
        MsKala.Close();
        BindParams(MsKala, {{"ViKala", Session().VisKala}, {"Maker", producer}});
        MsKala.Open();
    });
    kalaFilter_->Apply();
    // The signals of the opening may have brought the panes along already; GoodsMoved then finds
    // nothing new and the second call does nothing. If the list is closed or empty, this call
    // closes the panes of the goods item shown before.
    FollowGoods();
    // The focus moves to the list only when a producer was chosen and has goods; otherwise it
    // stays where the user is working.
    if (!producer.isEmpty() && hasRows(MsKala))
        G_Kala->setFocus();
}

// The producer counts as well as the code, because the free models are read by producer. When the
// answer is true, Sazandeh_Code is already updated; FollowGoods then sets Selected_KCode, so
// Reload finds both codes in step.
bool TFKala_Model::GoodsMoved(const QString& code)
{
    // In the goods list M_Code is the producer's code. In the two model lists and in both
    // operations the same name means the model's code, so the two must not be mixed.
    const QString maker = hasRows(MsKala) ? MsKala.FieldByName(u"M_Code").AsString().trimmed() : QString();
    // The same row still counts as moved when it has a code but the chosen list is closed, as
    // after a failed reading, so the panes are tried again. With an empty code closed panes are
    // the expected state.
    if (code == Selected_KCode && maker == Sazandeh_Code && (code.isEmpty() || MsChosen.Active()))
        return false;
    Sazandeh_Code = maker;
    return true;
}

void TFKala_Model::Reload() { ReopenModels(); }

void TFKala_Model::ReopenModels()
{
    MsFree.Close();
    MsChosen.Close();
    // With both codes empty the panes simply stay closed. One code is enough to open them, unlike
    // a move, for which codesGiven wants both.
    if (!Selected_KCode.trimmed().isEmpty() || !Sazandeh_Code.trimmed().isEmpty())
        TryDatabase(objectName(), {}, [this] {
            BindParams(MsFree, {{"Maker", Sazandeh_Code.trimmed()}, {"K_Code", Selected_KCode.trimmed()}});
            MsFree.Open();
            BindParams(MsChosen, {{"K_Code", Selected_KCode.trimmed()}});
            MsChosen.Open();
        });
    freeFilter_->Apply();
    chosenFilter_->Apply();
    // Done even when nothing was opened, so that the buttons match the closed panes.
    panes_->UpdateButtons();
}

bool TFKala_Model::codesGiven() const
{
    if (Selected_KCode.trimmed().isEmpty() || Sazandeh_Code.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("خطا"));
        return false;
    }
    return true;
}

QList<int> TFKala_Model::codesOf(bool chosen, bool all) const
{
    QList<int> codes;
    // Both lists hold the model's code under the same field name, so one loop serves either side.
    for (const QVariant& v : chosen ? panes_->AssignedKeys(QStringLiteral("M_Code"), all)
                                    : panes_->FreeKeys(QStringLiteral("M_Code"), all))
        codes << v.toInt();
    return codes;
}

void TFKala_Model::AssignSelected()
{
    // The rows are tested first, so an empty pane is passed over in silence and the error message
    // appears only when there is something to move.
    if (!hasRows(MsFree) || !codesGiven())
        return;
    const QList<int> models = codesOf(false, false);
    // One selected model runs as a single operation with its own result text; three run as a batch
    // that ends with kMsgAssigned.
    assign(models, models.size() > 1);
}

void TFKala_Model::AssignAll()
{
    if (!hasRows(MsFree) || !codesGiven())
        return;
    // The list is read again so that the move covers the models free now, not those from when the
    // pane was opened. Painting is held back meanwhile to keep the grid from flickering.
    setUpdatesEnabled(false);
    TryDatabase(objectName(), {}, [this] { MsFree.Refresh(); });
    const QList<int> models = codesOf(false, true);
    setUpdatesEnabled(true);
    // The flag is true even for a single row, so assigning all always ends with the closing text.
    assign(models, true);
}

void TFKala_Model::RemoveSelected()
{
    if (!hasRows(MsChosen) || !codesGiven())
        return;
    const QList<int> models = codesOf(true, false);
    remove(models, models.size() > 1);
}

void TFKala_Model::RemoveAll()
{
    if (!hasRows(MsChosen) || !codesGiven())
        return;
    setUpdatesEnabled(false);
    TryDatabase(objectName(), {}, [this] { MsChosen.Refresh(); });
    const QList<int> models = codesOf(true, true);
    setUpdatesEnabled(true);
    remove(models, true);
}

void TFKala_Model::assign(const QList<int>& models, bool several)
{
    QList<TRecord> records;
    // An empty list makes no records; RunMoves then returns false and nothing is read again.
    for (int m : models)
        records << TRecord{{QStringLiteral("K_Code"), Selected_KCode.trimmed()}, {QStringLiteral("M_Code"), m}};
    if (RunMoves(kCreateKalaModel, records, several, kMsgAssigned)) {
        RefreshModelColourLists(objectName());
        ReopenModels();
    }
}

void TFKala_Model::remove(const QList<int>& models, bool several)
{
    const QString goods = Selected_KCode.trimmed();
    // What the user agrees to is asked before anything is written.
    QList<TRecord> records;
    for (int m : models) {
        int colours = 0;
        // If the count cannot be read, the whole removal is dropped. Nothing has been written by
        // then, as the operations start only after the loop.
        if (!TryDatabase(objectName(), kMsgDeleteFailed, [&] {
                colours = FunctionValue(company(), QStringLiteral("GoodsModelColourCount"), {{"K_Code", goods}, {"M_Code", m}})
                              .toInt();
            }))
            return;
        // A refusal leaves out this model only. With models 4, 7 and 9, where only 7 has colours
        // and the user says no, 4 and 9 are still removed. If every model is refused, no records
        // remain and RunMoves does nothing.
        if (colours > 0 && !AskYesNo(kMsgHasColours))
            continue;
        records << TRecord{{QStringLiteral("K_Code"), goods}, {QStringLiteral("M_Code"), m}};
    }
    if (RunMoves(kRemoveAssignModel, records, several, kMsgRemoved)) {
        // The removal may have taken colour assignments with it, so the shared lists are refreshed
        // along with the panes.
        RefreshModelColourLists(objectName());
        ReopenModels();
    }
}

void TFKala_Model::NewModel()
{
    const QString producer = Filter->Code();
    // A model is created for a producer, so without one chosen in the filter the button does
    // nothing. The filter's producer is used here, not that of the current goods row.
    if (producer.isEmpty())
        return;
    if (!UserAccess.F_Model.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    CreateModel(this, producer, objectName());
    // The free list is refreshed only if it is open; a closed one has no goods item or producer to
    // be read for.
    if (MsFree.Active())
        TryDatabase(objectName(), {}, [this] { MsFree.Refresh(); });
    freeFilter_->Apply();
    panes_->UpdateButtons();
}

// The dialog lives on the stack until the modal run ends. Its constructor has already set the size
// for the mode, so it can be centred before it is shown.
void ShowKalaModels(QWidget* owner, const TKalaModelOpen& open)
{
    TFKala_Model f(owner, open);
    ui::CentreInWorkArea(&f);
    ui::ExecModal(f);
}
