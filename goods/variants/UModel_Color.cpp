/*
 * Assigns colours to models: a grid of models on top drives two colour lists below, one with the
 * colours the model can still get and one with those it has. A change of producer reopens the
 * models, and a change of the current model closes both colour lists and reads them for the new
 * code. The code whose colours are on view is kept in shownModel_, which the moves use as their
 * model and which stops repeated signals from reading again. After a successful move the shared
 * lists and both colour lists are read afresh, since the current model has not changed and no
 * signal would do it.
 */
#include "goods/variants/UModel_Color.h"
#include "core/URecord.h"

#include "core/UAssignPanes.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UVariantParts.h"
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

// It becomes the dialog's object name, which the database calls below pass on as the name of the
// screen.
const QString kWho = QStringLiteral("FModel_Color");

// Builds the text for a database error: the general insert message, then the server's message and
// the SQL state, separated by a space.
QString withDetail(const db::Error& e) { return kMsgInsertFailed + e.Message() + u' ' + e.SqlState(); }

const QString kFreeBand = QStringLiteral("ليست رنگ هاي موجود براي طرح :");
const QString kChosenBand = QStringLiteral("ليست رنگهاي انتخاب شده براي طرح :");

} // namespace

// Outcome -3 sets an order of work: a model must be assigned to at least one goods item before it
// can be given colours.
const TOperation kCreateModelColor{
    .procedure = QStringLiteral("Create_Model_Color;1"),
    .args = {"M_Code", "C_Code"},
    .outcomes = {{1, "انجام شد."},
                 {-5, "خطا در ذخيره داده در پايگاه داده"},
                 {-3, "طرحي را که ميخواهيد رنگبندي کنيد به هيچ کالايي تخصيص داده نشده است"},
                 {-2, "کد طرح کالا اشتباه است"},
                 {-1, "کد رنگ اشتباه است"}},
    .failure = QStringLiteral("خطا در ذخيره داده در پايگاه داده"),
    .errorMessage = withDetail,
};

// Success is the one code listed. The failure text tells the user that the colour has movements
// and cannot be removed.
const TOperation kRemoveAssignColorFromModel{
    .procedure = QStringLiteral("RemoveAssignColorFromModel;1"),
    .args = {"M_Code", "C_Code"},
    .outcomes = {{1, "حذف شد."}},
    .failure = QStringLiteral("رنگ مورد نظر داراي کارکرد است و شما قادر به حذف ان نيستيد"),
    .error = kMsgDeleteFailed,
};

TFModel_Color::TFModel_Color(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("تخصيص رنگ به طرح کالا"));
    setLayoutDirection(Qt::RightToLeft);

    MsModel.SetConnection(&company());
    MsModel.SetStoredProcName(QStringLiteral("ColouredModels"));
    BindParams(MsModel, {{"Maker", QString()}});
    MsFree.SetConnection(&company());
    // Both lists come from the same procedure and differ only in Given: false for the available
    // colours, true for the assigned ones. M_Code is missing here because no model is known yet;
    // reopenColours sets it before each opening.
    MsFree.SetStoredProcName(QStringLiteral("ModelColours"));
    BindParams(MsFree, {{"Given", false}});
    MsChosen.SetConnection(&company());
    MsChosen.SetStoredProcName(QStringLiteral("ModelColours"));
    BindParams(MsChosen, {{"Given", true}});

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Filter = new TProducerFilter(QStringLiteral("   انتخاب  "),
                                 {QStringLiteral("همه طرح ها"), QStringLiteral("طرح هاي مربوط به سازنده")}, this);
    top->addWidget(Filter->Choice);
    top->addWidget(Filter->Producer, 1, Qt::AlignBottom);
    root->addLayout(top);
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    root->addLayout(variants::SearchRow(this, QStringLiteral("جستجوي طرح کالا:"), E_Search));

    G_Model = ui::Named(new grid::GridView(this), "G_Model");
    G_Model->SetDataSet(&MsModel);
    G_Model->SetColumns({{QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 70, true, true},
                         {QStringLiteral("M_Name"), QStringLiteral("نام طرح کالا"), 200, true, true},
                         {QStringLiteral("M_Desc"), QStringLiteral("شرح"), 260, true, true}});
    G_Model->setMinimumHeight(160);
    root->addWidget(G_Model, 2);

    auto* lists = new QHBoxLayout;
    G_Free = ui::Named(new grid::GridView(this), "G_Free");
    G_Free->SetDataSet(&MsFree);
    G_Chosen = ui::Named(new grid::GridView(this), "G_Chosen");
    G_Chosen->SetDataSet(&MsChosen);
    for (grid::GridView* g : {G_Free, G_Chosen})
        g->SetColumns({{QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 70, true, true},
                       {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 180, true, true}});
    Gb_Free = variants::Band(this, kFreeBand, G_Free);
    Gb_Chosen = variants::Band(this, kChosenBand, G_Chosen);
    B_Assign = variants::Button(this, QStringLiteral(" تخصيص رنگ به طرح +"), "B_Assign");
    B_Remove = variants::Button(this, QStringLiteral(" سلب رنگ از طرح -"), "B_Remove");
    lists->addWidget(Gb_Free, 1);
    lists->addLayout(variants::ButtonColumn({B_Assign, B_Remove}));
    lists->addWidget(Gb_Chosen, 1);
    root->addLayout(lists, 3);

    auto* bottom = new QHBoxLayout;
    B_Back = variants::Button(this, QStringLiteral("بازگشت"), "B_Back");
    bottom->addStretch(1);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);

    // The keypad keys move the current colour; the moves say nothing without one.
    panes_ = new TAssignPanes(this, {G_Free, &MsFree, B_Assign, nullptr, [this] { AssignColour(); }, {}, false},
                              {G_Chosen, &MsChosen, B_Remove, nullptr, [this] { RemoveColour(); }, {}, false});
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(Filter, &TProducerFilter::Changed, this, &TFModel_Color::openModels);
    // Moving to another row and a reset of the whole set both end in the same slot, which drops
    // the repeats.
    connect(&MsModel, &db::DataSet::CurrentChanged, this, &TFModel_Color::modelChanged);
    connect(&MsModel, &db::DataSet::Reset, this, &TFModel_Color::modelChanged);
    E_Search->installEventFilter(this);

    // Opened after the connections and the panes exist, because opening leads to modelChanged,
    // which may update the panes' buttons.
    openModels(QString());
    resize(760, 620);
}

QString TFModel_Color::ModelCode() const
{
    // An empty code means that there is no current model, because the list is closed or has no
    // rows; the other methods test for that value.
    return MsModel.Active() && !MsModel.IsEmpty() ? MsModel.FieldByName(u"M_Code").AsString().trimmed() : QString();
}

void TFModel_Color::openModels(const QString& producer)
{
    TryDatabase(objectName(), {}, [&] {
        // The set is closed before the new producer is bound. If opening then fails, the list
        // stays closed and the model code is empty.
        MsModel.Close();
        BindParams(MsModel, {{"Maker", producer}});
        MsModel.Open();
    });
    // Called directly so that the colour lists are also cleared when the opening failed. If the
    // signals have already done the work, the call returns at once.
    modelChanged();
    if (!producer.isEmpty() && MsModel.Active() && !MsModel.IsEmpty())
        G_Model->setFocus();
}

void TFModel_Color::modelChanged()
{
    const QString code = ModelCode();
    // With model 12 on view and its lists open, another signal for 12 is ignored. If the lists are
    // closed because a reading failed, the same code goes through and the reading is tried again.
    if (code == shownModel_ && (code.isEmpty() || MsFree.Active()))
        return;
    shownModel_ = code;
    reopenColours();
}

void TFModel_Color::reopenColours()
{
    // Both lists are closed before the titles change, so the colours of the previous model do not
    // remain under the new model's name if the reading fails.
    MsFree.Close();
    MsChosen.Close();
    const QString name = shownModel_.isEmpty() ? QString() : MsModel.FieldByName(u"M_Name").AsString();
    Gb_Free->setTitle(kFreeBand + u' ' + name);
    Gb_Chosen->setTitle(kChosenBand + u' ' + name);
    if (!shownModel_.isEmpty())
        TryDatabase(objectName(), {}, [this] {
            for (db::StoredProc* q : {&MsFree, &MsChosen}) {
                q->ParamByName(u"M_Code").SetAsString(shownModel_);
                q->Open();
            }
        });
    // Comes last, and also without a model, so that the buttons reflect the lists as they now
    // stand.
    panes_->UpdateButtons();
}

void TFModel_Color::AssignColour()
{
    if (shownModel_.isEmpty() || !MsFree.Active() || MsFree.IsEmpty())
        return;
    const TRecord rec{{QStringLiteral("M_Code"), shownModel_.toInt()},
                      {QStringLiteral("C_Code"), MsFree.FieldByName(u"C_Code").AsInteger()}};
    // The lists are read again only on success; after a refusal they stay as they were, with the
    // current colour still selected.
    if (RunOperation(kCreateModelColor, rec, objectName()).Ok()) {
        RefreshModelColourLists(objectName());
        reopenColours();
    }
}

void TFModel_Color::RemoveColour()
{
    // The same silent guard as in AssignColour, here on the list of assigned colours, since the
    // keypad key can arrive without a row.
    if (shownModel_.isEmpty() || !MsChosen.Active() || MsChosen.IsEmpty())
        return;
    const TRecord rec{{QStringLiteral("M_Code"), shownModel_.toInt()},
                      {QStringLiteral("C_Code"), MsChosen.FieldByName(u"C_Code").AsInteger()}};
    if (RunOperation(kRemoveAssignColorFromModel, rec, objectName()).Ok()) {
        RefreshModelColourLists(objectName());
        reopenColours();
    }
}

void TFModel_Color::FormShow()
{
    G_Model->setFocus();
}

bool TFModel_Color::eventFilter(QObject* o, QEvent* e)
{
    // The release of the key is used because by then the edit already holds the typed character,
    // so the search runs on the full text. Enter and Down move to the grid instead of searching.
    if (o == E_Search && e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            G_Model->setFocus();
        else
            G_Model->SearchText(QStringLiteral("M_Name"), E_Search->text());
        // The event is passed on, so the edit still handles the key itself.
        return false;
    }
    return QDialog::eventFilter(o, e);
}

void ShowModelColours(QWidget* owner)
{
    // The dialog lives on the stack: the call blocks until it is closed, and its queries and
    // widgets go with it on return.
    TFModel_Color f(owner);
    ui::CentreInWorkArea(&f);
    ui::ExecModal(f);
}
