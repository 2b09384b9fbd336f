/*
 * Runs a dialog that swaps a quantity of one goods item from one model, and colour where the model
 * has colours, to another in the same warehouse. SetGoods loads the same model list into the
 * outgoing and incoming sides, and PresetFromPair can then fill them from a stored pair of lines.
 * Choosing a model decides whether that side's colour row is shown, and that row's hidden state
 * later tells choice() and Confirm whether a colour is needed. Confirm checks both sides and the
 * stock before accepting, after which Outgoing, Incoming and Qty give the result. WriteModelSide,
 * a free function, stores one such choice together with its document line.
 */
#include "warehouse/documents/USelectKala_MC.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/USubRowStore.h"
#include "warehouse/variants/UVariantParts.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kWhoMC = QStringLiteral("FSelectKala_MC");

// Only models with an inventory row for this warehouse and goods item appear, on the incoming side
// too; a stock of zero does not exclude them. A null Has_Color counts as no colours.
const char* const kModels =
    "SELECT mi.M_Code::text AS M_Code, m.M_Name, mi.Mojodi, coalesce(m.Has_Color, false) AS Has_Color "
    "FROM dbo.Model_Inventory mi JOIN dbo.Model m ON m.M_Code = mi.M_Code "
    "WHERE mi.A_Code = :A AND mi.K_Code = :K ORDER BY m.M_Name, mi.M_Code";
// The model code is compared as text because it comes back from the model list as a string.
const char* const kColours =
    "SELECT ci.C_Code::text AS C_Code, c.C_Name, ci.Mojodi FROM dbo.Color_Model_Inventory ci "
    "JOIN dbo.Color c ON c.C_Code = ci.C_Code "
    "WHERE ci.A_Code = :A AND ci.K_Code = :K AND ci.M_Code::text = :M ORDER BY c.C_Name, ci.C_Code";

// A variant list whose drop-down, on opening, clears the box's text and its code label.
class TVariantList : public ui::LookupBox {
public:
    TVariantList(QWidget* parent, QLabel* code) : ui::LookupBox(parent), code_(code) {}
    // Opening the list drops the earlier choice before the user picks, so the box and its code
    // label cannot go on showing a choice that is being replaced.
    void showPopup() override
    {
        setCurrentIndex(-1);
        code_->clear();
        ui::LookupBox::showPopup();
    }

private:
    QLabel* code_;
};


// The keys that leave a list as they are: moving on, cancelling, modifiers alone.
bool passesThrough(const QKeyEvent* k)
{
    // Keys not listed here, arrows and letters included, make eventFilter open the list instead of
    // reaching the box.
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

} // namespace

// Needs the labels made by NewPickerHead. The codes are kept in a_ and k_ because the colour
// queries are bound later, when a model is chosen.
void TTransferPairDialog::ShowGoods(const QString& a, const QString& aName, const QString& k, const QString& kName,
                                    Quantity perBox)
{
    a_ = a;
    k_ = k;
    Label16->setText(a);
    Label17->setText(aName);
    Label6->setText(k);
    Label4->setText(kName);
    K_NuInBox = perBox;
}

// The labels belong to owner and are handed back through the reference parameters. The returned
// layout has no parent yet, so the caller must add it to its own layout.
QGridLayout* NewPickerHead(QWidget* owner, QLabel*& a, QLabel*& aName, QLabel*& k, QLabel*& kName)
{
    auto* head = new QGridLayout;
    a = ui::Named(new QLabel(owner), "Label16");
    aName = ui::Named(new QLabel(owner), "Label17");
    k = ui::Named(new QLabel(owner), "Label6");
    kName = ui::Named(new QLabel(owner), "Label4");
    head->addWidget(new QLabel(QStringLiteral("کد انبار :"), owner), 0, 0);
    head->addWidget(a, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("نام انبار :"), owner), 0, 2);
    head->addWidget(aName, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("کد کالا :"), owner), 1, 0);
    head->addWidget(k, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("نام کالا :"), owner), 1, 2);
    head->addWidget(kName, 1, 3);
    // The empty fifth column takes the spare width, which keeps each caption next to its value.
    head->setColumnStretch(4, 1);
    return head;
}

// Cancel is connected to reject here, but the click of ok is left for the caller to connect, as
// the constructor below does with Confirm.
QHBoxLayout* NewPickerButtons(QDialog* owner, const QString& okText, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    ok = ui::Named(new QPushButton(okText, owner), "BtnOk");
    cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), owner), "BtnCancel");
    // Without this, QDialog could treat Enter in one of the boxes as a press of a button.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    ui::SetButtonResult(*ok, QDialog::Accepted);
    ui::SetButtonResult(*cancel, QDialog::Rejected);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, owner, &QDialog::reject);
    return buttons;
}

TFSelectKala_MC::TFSelectKala_MC(QWidget* owner) : TTransferPairDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectKala_MC"));
    setWindowTitle(QStringLiteral("مشخصات کالا"));
    setLayoutDirection(Qt::RightToLeft);
    // Each side has its own pair of queries, because the sides can stand on different models with
    // different colours and each query holds one row position and one set of parameters.
    for (db::Query* q : {&MsModelKH, &MsColorKH, &MsModelVAR, &MsColorVAR})
        q->SetConnection(&FDM1->MSConnection1);
    for (db::Query* q : {&MsModelKH, &MsModelVAR})
        q->SetSQL(QString::fromUtf8(kModels));
    for (db::Query* q : {&MsColorKH, &MsColorVAR})
        q->SetSQL(QString::fromUtf8(kColours));

    auto* root = new QVBoxLayout(this);
    root->addLayout(NewPickerHead(this, Label16, Label17, Label6, Label4));

    const QList<std::pair<QString, QString>> modelCols{{QStringLiteral("M_Name"), QStringLiteral("نام")},
                                                       {QStringLiteral("Mojodi"), QStringLiteral("موجودي")}};
    const QList<std::pair<QString, QString>> colourCols{{QStringLiteral("C_Name"), QStringLiteral("نام")},
                                                        {QStringLiteral("Mojodi"), QStringLiteral("موجودي")}};
    // Caption, list and code label share one container widget, so hiding the returned widget hides
    // the whole row.
    auto row = [this](const QString& caption, ui::LookupBox* list, const QString& codeCaption, QLabel* code,
                      const char* name) {
        auto* w = ui::Named(new QWidget(this), name);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(caption, w));
        l->addWidget(list, 1);
        l->addWidget(new QLabel(codeCaption, w));
        code->setMinimumWidth(40);
        l->addWidget(code);
        return w;
    };
    // Builds one side and stores its widgets in the KH members for the outgoing side or the VAR
    // members for the incoming one. Both calls must come before side() is used, since side() only
    // hands out these pointers.
    auto makeSide = [&](const QString& title, bool out) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        // The code labels are made before the lists because each TVariantList takes its label in
        // the constructor.
        QLabel* mCode = ui::Named(new QLabel(box), out ? "Lb_Model_KH" : "Lb_Model_VAR");
        QLabel* cCode = ui::Named(new QLabel(box), out ? "Lb_Color_KH" : "Lb_Color_VAR");
        auto* m = ui::Named(new TVariantList(box, mCode), out ? "Lookup_Model_KH" : "Lookup_Model_VAR");
        auto* c = ui::Named(new TVariantList(box, cCode), out ? "Lookup_Color_KH" : "Lookup_Color_VAR");
        m->SetListSource(out ? &MsModelKH : &MsModelVAR, QStringLiteral("M_Code"), QStringLiteral("M_Name"), modelCols);
        c->SetListSource(out ? &MsColorKH : &MsColorVAR, QStringLiteral("C_Code"), QStringLiteral("C_Name"), colourCols);
        QWidget* mRow = row(QStringLiteral("طرح کالا:"), m, QStringLiteral("کد طرح:"), mCode, out ? "Pa_Model_kh" : "Pa_Model_VAR");
        QWidget* cRow = row(QStringLiteral("رنگ کالا:"), c, QStringLiteral("کد رنگ:"), cCode, out ? "Pa_Color_KH" : "Pa_Color_VAR");
        // The model row alone stands in the middle of its side; with the colour row under it.
        v->addStretch();
        v->addWidget(mRow);
        v->addWidget(cRow);
        v->addStretch();
        box->setMinimumHeight(110);
        if (out) {
            Lookup_Model_KH = m, Lookup_Color_KH = c, Lb_Model_KH = mCode, Lb_Color_KH = cCode;
            Pa_Model_kh = mRow, Pa_Color_KH = cRow;
        } else {
            Lookup_Model_VAR = m, Lookup_Color_VAR = c, Lb_Model_VAR = mCode, Lb_Color_VAR = cCode;
            Pa_Model_VAR = mRow, Pa_Color_VAR = cRow;
        }
        root->addWidget(box);
    };
    makeSide(QStringLiteral("خروجي"), true);
    makeSide(QStringLiteral("ورودي"), false);

    auto* qtyRow = new QHBoxLayout;
    CxQuantity = ui::Named(new ui::CurrencyEdit(this), "CxQuantity");
    CxQuantity->SetDecimals(-1);
    qtyRow->addWidget(new QLabel(QStringLiteral("تعداد يا مقدار :"), this));
    qtyRow->addWidget(CxQuantity);
    qtyRow->addStretch();
    root->addLayout(qtyRow);

    root->addLayout(NewPickerButtons(this, QStringLiteral("قبول"), BtnOk, BtnCancel));
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectKala_MC::Confirm);

    // The handlers capture only the out flag and look the side up again when they run, so one body
    // serves both sides.
    for (bool out : {true, false}) {
        const Side s = side(out);
        connect(s.model, &ui::LookupBox::Chosen, this, [this, out] { ModelChosen(out); });
        connect(s.colour, &ui::LookupBox::Chosen, this, [this, out] { ColorChosen(out); });
        s.model->installEventFilter(this);
        s.colour->installEventFilter(this);
        // Enter on a list with a choice takes it and goes on (a model with colours to its
        // colours; the outgoing side to the incoming one; the incoming to the quantity);
        // without one it opens the list.
        const auto focusDrop = [](ui::LookupBox* l) {
            l->setFocus();
            l->DropDown();
        };
        ui::OnEnterKey(s.model, [this, out, focusDrop] {
            const Side x = side(out);
            if (!x.model->HasChoice()) {
                x.model->DropDown();
                return;
            }
            // This must precede the test of the colour row, since it is what shows or hides that
            // row. For an outgoing model with colours the focus goes to its colours, otherwise
            // straight to the incoming model.
            ModelChosen(out);
            // isHidden tells whether the row itself was hidden. isVisible would also be false for
            // a shown row while the dialog is not on screen.
            if (!x.colourRow->isHidden())
                focusDrop(x.colour);
            else if (out)
                focusDrop(Lookup_Model_VAR);
            else
                CxQuantity->setFocus();
        });
        ui::OnEnterKey(s.colour, [this, out] {
            const Side x = side(out);
            if (!x.colour->HasChoice()) {
                x.colour->DropDown();
                return;
            }
            ColorChosen(out);
            // Unlike the step from a model, this only moves the focus to the incoming list and
            // does not open it.
            if (out)
                Lookup_Model_VAR->setFocus();
            else
                CxQuantity->setFocus();
        });
    }
    ui::EnterMovesTo(CxQuantity, BtnOk);
    // A hidden colour row means that the side needs no colour, so both start hidden until a model
    // with colours is chosen.
    Pa_Color_KH->hide();
    Pa_Color_VAR->hide();
    resize(460, 0);
}

// The braces fill Side by position, so their order must follow its fields. The const_cast is
// needed because the queries are members held by value, and the const method choice() also comes
// through here.
TFSelectKala_MC::Side TFSelectKala_MC::side(bool outgoing) const
{
    auto* self = const_cast<TFSelectKala_MC*>(this);
    if (outgoing)
        return {Lookup_Model_KH, Lookup_Color_KH, Lb_Model_KH, Lb_Color_KH, Pa_Model_kh, Pa_Color_KH, &self->MsModelKH,
                &self->MsColorKH};
    return {Lookup_Model_VAR, Lookup_Color_VAR, Lb_Model_VAR, Lb_Color_VAR, Pa_Model_VAR, Pa_Color_VAR, &self->MsModelVAR,
            &self->MsColorVAR};
}

// Call it before PresetFromPair: it fills the lists that the preset selects from, sets a_ and k_
// for the colour queries, and clears the choices on both sides.
void TFSelectKala_MC::SetGoods(const QString& a, const QString& aName, const QString& k, const QString& kName,
                               Quantity perBox)
{
    ShowGoods(a, aName, k, kName, perBox);
    SetQuantityDecimals(CxQuantity, k);
    TryDatabase(kWhoMC, QString(), [&] {
        for (bool out : {true, false}) {
            const Side s = side(out);
            s.models->Close();
            BindParams(*s.models, {{"A", a}, {"K", k}});
            s.models->Open();
            s.model->Reload();
            // Cleared after the reload, so that no row counts as chosen until the user or a preset
            // picks one.
            s.model->setCurrentIndex(-1);
            hideColours(s);
            s.modelRow->show();
        }
    });
}

// Drops the row, the choice, the code and the query together, so no colour of an earlier model
// remains when the new model has none.
void TFSelectKala_MC::hideColours(const Side& s)
{
    s.colourRow->hide();
    s.colour->setCurrentIndex(-1);
    s.colourCode->clear();
    s.colours->Close();
    s.colour->Reload();
}

// Every call leaves the side without a colour, even for the same model, so a known colour has to
// be set after it, as presetSide does.
void TFSelectKala_MC::openColours(const Side& s, const QString& model)
{
    TryDatabase(kWhoMC, QString(), [&] {
        s.colours->Close();
        BindParams(*s.colours, {{"A", a_}, {"K", k_}, {"M", model}});
        s.colours->Open();
    });
    s.colour->Reload();
    s.colour->setCurrentIndex(-1);
    s.colourCode->clear();
    s.colourRow->show();
}

void TFSelectKala_MC::ModelChosen(bool outgoing)
{
    const Side s = side(outgoing);
    const QString code = s.model->HasChoice() ? s.model->KeyValue().toString() : QString();
    s.modelCode->setText(code);
    if (code.isEmpty()) {
        hideColours(s);
        return;
    }
    // Locate must run first, because it moves the query to the chosen model's row from which
    // Has_Color is read. A code that is not found is treated as a model without colours.
    if (!s.models->Locate(u"M_Code", code) || !s.models->FieldByName(u"Has_Color").AsBoolean()) {
        hideColours(s);
        return;
    }
    openColours(s, code);
}

void TFSelectKala_MC::ColorChosen(bool outgoing)
{
    const Side s = side(outgoing);
    // The label is for display only; choice() reads the list itself.
    s.colourCode->setText(s.colour->HasChoice() ? s.colour->KeyValue().toString() : QString());
}

TModelColorChoice TFSelectKala_MC::choice(bool outgoing) const
{
    const Side s = side(outgoing);
    TModelColorChoice c;
    c.M_Code = s.model->HasChoice() ? s.model->KeyValue().toString() : QString();
    // Kept apart from C_Code so that Confirm can tell a model that needs no colour from one whose
    // colour is still to be chosen; C_Code is empty in both cases.
    c.colourRow = !s.colourRow->isHidden();
    if (c.colourRow && s.colour->HasChoice())
        c.C_Code = s.colour->KeyValue().toString();
    return c;
}

TModelColorChoice TFSelectKala_MC::Outgoing() const { return choice(true); }
TModelColorChoice TFSelectKala_MC::Incoming() const { return choice(false); }
Quantity TFSelectKala_MC::Qty() const { return BoxQuantity(CxQuantity); }

// Returns false in every case; Confirm discards the value. dropDown matters only when focus is a
// list, while a number box gets its content selected so that typing replaces it.
bool TTransferPairDialog::refuse(const QString& text, QWidget* focus, bool dropDown)
{
    ShowMsg(text);
    focus->setFocus();
    if (auto* l = qobject_cast<ui::LookupBox*>(focus); l && dropDown)
        l->DropDown();
    if (auto* e = qobject_cast<ui::CurrencyEdit*>(focus))
        e->selectAll();
    return false;
}

// The first failed check shows its message and ends the method, so accept() is reached only when
// all have passed. Both sides are known to be complete before they are compared.
void TFSelectKala_MC::Confirm()
{
    const TModelColorChoice out = Outgoing(), in = Incoming();
    if (out.M_Code.isEmpty())
        return void(refuse(kMsgMCNoOutModel, Lookup_Model_KH, true));
    if (out.colourRow && out.C_Code.isEmpty())
        return void(refuse(kMsgMCNoOutColor, Lookup_Color_KH, true));
    if (in.M_Code.isEmpty())
        return void(refuse(kMsgMCNoInModel, Lookup_Model_VAR, true));
    if (in.colourRow && in.C_Code.isEmpty())
        return void(refuse(kMsgMCNoInColor, Lookup_Color_VAR, true));
    // One colour row alone: the sides differ; none: the models decide; both: models and colours.
    const bool same = out.colourRow == in.colourRow && out.M_Code == in.M_Code && (!out.colourRow || out.C_Code == in.C_Code);
    // Moving model 5 colour 1 to model 5 colour 2 passes, since the colours differ; model 5 to
    // model 5 with no colour row on either side is refused.
    if (same)
        return void(refuse(kMsgMCSameVariant, Lookup_Model_KH, false));
    const Quantity q = Qty();
    if (q == Quantity())
        return void(refuse(kMsgMCNoQty, CxQuantity, false));
    if (q < Quantity())
        return void(refuse(kMsgMCNegativeQty, CxQuantity, false));
    // Starts at zero, so if the chosen code is not found in its query, any positive quantity is
    // refused.
    Quantity stock;
    // With a colour row the limit is the colour's own stock, not the model's. If the model has 10
    // and the colour 4, then 6 is refused and 4 passes. The figures are those read when the lists
    // were filled.
    if (out.colourRow) {
        if (MsColorKH.Locate(u"C_Code", out.C_Code))
            stock = Quantity::FromValue(MsColorKH.FieldByName(u"Mojodi").Value());
    } else if (MsModelKH.Locate(u"M_Code", out.M_Code)) {
        stock = Quantity::FromValue(MsModelKH.FieldByName(u"Mojodi").Value());
    }
    if (q > stock)
        return void(refuse(variants::ShortageText(kMsgMCAboveStock, stock), CxQuantity, false));
    accept();
}

// Fills one side from the first model of the matching line and that model's first colour.
// lineCondition goes into the SQL text as it stands and must use the alias d and the parameter
// :Row. With no match the side is left as it was.
void TFSelectKala_MC::presetSide(bool outgoing, int tmpId, const QString& lineCondition, qint64 rowId)
{
    const Side s = side(outgoing);
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT m.M_Code, (SELECT c.C_Code FROM dbo.Tmp_Color c WHERE c.Model_Ref = m.AutoId "
                            "ORDER BY c.RowId LIMIT 1) AS C_Code "
                            "FROM dbo.TmpDFactor d JOIN dbo.Tmp_Model m ON m.TmpHeader_id = d.Id AND m.Line_Ref = d.RowID "
                            "WHERE d.Id = :Id AND %1 ORDER BY d.RowID, m.AutoId LIMIT 1")
                 .arg(lineCondition));
    BindParams(q, {{"Id", tmpId}, {"Row", rowId}});
    q.Open();
    if (q.IsEmpty())
        return;
    const QString model = q.FieldByName(u"M_Code").AsString().trimmed();
    const QString colour = q.FieldByName(u"C_Code").AsString().trimmed();
    s.model->SetKeyValue(model);
    s.modelCode->setText(model);
    if (colour.isEmpty())
        return;
    // Has to come before the colour is set, because it loads the list to select from and clears
    // any choice.
    openColours(s, model);
    s.colour->SetKeyValue(colour);
    s.colourCode->setText(colour);
}

// The incoming line is found through its Takhfif, which holds the RowID of the outgoing line. For
// rowId 12 the outgoing side is row 12 of tmpHavaleh, and the incoming side is the line of
// tmpResid whose Takhfif is 12. The quantity is taken from the outgoing line alone.
void TFSelectKala_MC::PresetFromPair(int tmpHavaleh, int tmpResid, qint64 rowId)
{
    TryDatabase(kWhoMC, QString(), [&] {
        presetSide(true, tmpHavaleh, QStringLiteral("d.RowID = :Row"), rowId);
        presetSide(false, tmpResid, QStringLiteral("d.Takhfif::numeric = :Row"), rowId);
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT K_Qty1 FROM dbo.TmpDFactor WHERE Id = :Id AND RowID = :Row"));
        BindParams(q, {{"Id", qint64(tmpHavaleh)}, {"Row", qint64(rowId)}});
        q.Open();
        if (!q.IsEmpty())
            SetBoxQuantity(CxQuantity, Quantity::FromValue(q.FieldByName(u"K_Qty1").Value()));
    });
}

bool TFSelectKala_MC::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        for (bool out : {true, false}) {
            const Side s = side(out);
            // Leaving a list is choosing what it shows; not while its own drop-down holds the focus.
            if (o == s.model && !s.model->view()->isVisible())
                ModelChosen(out);
            if (o == s.colour && !s.colour->view()->isVisible())
                ColorChosen(out);
        }
        // The loss of focus is only observed and still goes on to normal handling.
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    // Any other key but those that move between boxes opens the list.
    if (passesThrough(static_cast<QKeyEvent*>(e)))
        return false;
    for (bool out : {true, false}) {
        const Side s = side(out);
        if (o == s.model || o == s.colour) {
            (o == s.model ? s.model : s.colour)->DropDown();
            // The key is used up by opening the list, so it does not also act as input to the box.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Saves the model and colour rows first and the line last, and stops with false at the first
// failure; rows already saved are not removed here.
bool WriteModelSide(int tmpId, const QString& a, const QString& k, const TModelColorChoice& c, Quantity qty,
                    const std::function<bool()>& writeLine)
{
    // The line's rows wait on row 0 for the line; the colour row and the model row it
    // belongs to stand or fall together.
    const TSubRowStore rows({TSubRowOwner::TmpLine, tmpId, 0, a, k}, kWho);
    // A model is saved along with its colour code, which may be empty. A colour without a model is
    // saved alone under model row 0, and with neither no sub-row is written.
    if (!c.M_Code.isEmpty()) {
        if (!rows.SaveModelWithColour(c.M_Code, qty, c.C_Code))
            return false;
    } else if (!c.C_Code.isEmpty() && !rows.SaveColour(0, c.M_Code, c.C_Code, qty)) {
        return false;
    }
    // With an empty goods code writeLine is not called and the result is true.
    return k.isEmpty() || writeLine();
}
