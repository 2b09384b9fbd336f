/*
 * Two dialogs lead from a list of service items to a finished invoice line. PrepareServiceItems
 * opens the item query for one kind of invoice; the search dialog works directly on the dataset
 * its caller puts in DsKalaS, and an accepted choice is simply that dataset's current row. The
 * line dialog takes an item row in FillFromItem, lets the user set note, quantity, price and
 * discount, and accepts once the amounts hold together. In both, an event filter on the boxes
 * carries the keyboard path, and the search must have its dataset before Prefill and ShowModal.
 */
#include "drafts/USearchKalaS.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "drafts/UKalaS.h"
#include "drafts/UServiceKind.h"
#include "platform/db/Query.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Enter on the number pad carries the keypad modifier, which is masked out here so that it counts
// like the main key. Enter with Shift, Ctrl or Alt does not count.
bool isEnter(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
}

// A typed amount's value (0 for an empty or unreadable box).
Currency amountOf(const QLineEdit* box)
{
    return Currency::Parse(box->text().trimmed()).value_or(Currency());
}

const QString kSearchKalaS = QStringLiteral("TFSearchKalaS");

} // namespace

// Clears what an earlier search left behind, the row filter and the group condition, so the list
// opens with every item of the kind. The kinds travel as one text: "1" and "3" would become "1,3".
// Macros and parameter must be set before Open.
void PrepareServiceItems(db::Query& q, const TServiceKind& kind)
{
    q.Close();
    q.SetFiltered(false);
    q.SetMacro(u"GI_Condition", {});
    q.SetMacro(u"Filter", {});
    q.ParamByName(u"Ks_Kinds").SetAsString(kind.itemKinds.join(QLatin1Char(',')));
    q.Open();
}

// ---- the search dialog

TFSearchKalaS::TFSearchKalaS(QWidget* owner) : QDialog(owner), groups_(new db::Query)
{
    setObjectName(QStringLiteral("FSearchKalaS"));
    setWindowTitle(QStringLiteral("انتخاب كالاي خدماتي"));
    auto* root = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    Ed_Filter = ui::Named(new QLineEdit(this), "Ed_Filter");
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    E_Code = ui::Named(new ui::LatinEdit(this), "E_Code");
    Cx_Group = ui::Named(new ui::LookupBox(this), "Cx_Group");
    Cx_Group->SetClearable(true);
    B_New = ui::Named(new QToolButton(this), "B_New");
    B_New->setText(QStringLiteral("+"));
    B_New->setToolTip(QStringLiteral("ايجاد کالاي خدماتي جديد"));
    // Without focus the button stays out of the Tab order, and a click leaves the cursor in the
    // box where it was.
    B_New->setFocusPolicy(Qt::NoFocus);
    boxes->addWidget(new QLabel(QStringLiteral(": فيلتــــر"), this), 0, 0);
    boxes->addWidget(Ed_Filter, 0, 1, 1, 3);
    boxes->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 1, 0);
    boxes->addWidget(E_Name, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("کد کالا :"), this), 1, 2);
    boxes->addWidget(E_Code, 1, 3);
    boxes->addWidget(new QLabel(QStringLiteral("گروه کالا :"), this), 2, 0);
    boxes->addWidget(Cx_Group, 2, 1, 1, 2);
    boxes->addWidget(B_New, 2, 3, Qt::AlignLeading);
    root->addLayout(boxes);
    Grid = ui::Named(new grid::GridView(this), "Grid");
    root->addWidget(Grid, 1);
    auto* row = new QHBoxLayout;
    B_Select = ui::Named(new QPushButton(QStringLiteral("انتخاب"), this), "B_Select");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف   Esc"), this), "B_Cancel");
    // Push buttons in a dialog react to Enter by default. That is turned off because Enter has its
    // own path through the boxes in eventFilter.
    for (QPushButton* b : {B_Select, B_Cancel})
        b->setAutoDefault(false);
    row->addStretch();
    row->addWidget(B_Select);
    row->addWidget(B_Cancel);
    root->addLayout(row);
    resize(860, 460);

    groups_->SetConnection(&FDM1->MSConnection1);
    groups_->SetSQL(QStringLiteral("SELECT Ks_GCode, Ks_GName FROM dbo.Ks_Group ORDER BY Ks_GName"));
    TryDatabase(kSearchKalaS, kMsgInsertFailed, [this] { groups_->Open(); });
    Cx_Group->SetListSource(groups_, QStringLiteral("Ks_GCode"), QStringLiteral("Ks_GName"),
                            {{QStringLiteral("Ks_GName"), QStringLiteral("نام گروه")}, {QStringLiteral("Ks_GCode"), QStringLiteral("كد گروه")}});
    ApplyDefaultGridStyle(this);

    connect(B_Select, &QPushButton::clicked, this, &TFSearchKalaS::Select);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_New, &QToolButton::clicked, this, &TFSearchKalaS::NewItem);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFSearchKalaS::Select);
    connect(Cx_Group, &ui::LookupBox::Chosen, this, &TFSearchKalaS::GroupChosen);
    connect(Cx_Group, qOverload<int>(&QComboBox::activated), this, &TFSearchKalaS::GroupChosen);
    // This signal also comes when code sets the text, so Prefill and the clearing by Delete change
    // the filter without a call of their own.
    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFSearchKalaS::applyFilter);
    for (QWidget* w : {static_cast<QWidget*>(Ed_Filter), static_cast<QWidget*>(E_Name), static_cast<QWidget*>(E_Code),
                       static_cast<QWidget*>(Cx_Group), static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);
}

TFSearchKalaS::~TFSearchKalaS() { delete groups_; }

int TFSearchKalaS::ShowModal()
{
    // Without a dataset the grid stays bare, and Select then reports that there is nothing to
    // choose.
    if (DsKalaS) {
        Grid->SetDataSet(DsKalaS);
        Grid->SetColumns({{QStringLiteral("Ks_Desc"), QStringLiteral("شرح كالا"), 180, true, true},
                          {QStringLiteral("Ks_PrFo"), QStringLiteral("مبلغ فروش"), 100, true, true},
                          {QStringLiteral("Ks_PrKh"), QStringLiteral("مبلغ خريد"), 100, true, true},
                          {QStringLiteral("Ks_GName"), QStringLiteral("گروه كالا"), 130, true, true},
                          {QStringLiteral("Ks_Name"), QStringLiteral("نام كالا"), 200, true, true},
                          {QStringLiteral("Ks_Code"), QStringLiteral("كد كالا"), 70, true, true}});
    }
    return ui::ExecModal(*this);
}

void TFSearchKalaS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The focus is set once the event loop runs again, after the window has finished showing. Text
    // brought by Prefill keeps the cursor at its end, unselected, so that the user types on;
    // otherwise the filter box is selected for overwriting.
    QTimer::singleShot(0, Ed_Filter, [this] {
        if (prefilled_) {
            prefilled_->setFocus();
            prefilled_->end(false);
            return;
        }
        Ed_Filter->setFocus();
        Ed_Filter->selectAll();
    });
}

// Puts the text the user had begun to type into the box the company's search setting names. With
// setting 3 and "ab", the filter box gets "ab" and the list narrows to names matching *ab*. Other
// settings ignore the text.
void TFSearchKalaS::Prefill(const QString& typed)
{
    if (typed.isEmpty())
        return;
    switch (CompanyOptions().KindOfSearchKala) {
    case 3:   // "F"
        Ed_Filter->setText(typed);
        prefilled_ = Ed_Filter;
        break;
    case 1:   // "N"
        E_Name->setText(typed);
        prefilled_ = E_Name;
        // The search while typing hangs on key releases, which a text set by code does not cause,
        // so the row is looked up here.
        if (DsKalaS && DsKalaS->Active())
            DsKalaS->Locate(u"Ks_Name", typed, db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive);
        break;
    default: break;
    }
}

// Keeps the items whose name contains the text: " oil " is trimmed and becomes *oil*. A blank box
// switches the filter off instead of matching against two stars.
void TFSearchKalaS::applyFilter()
{
    if (!DsKalaS)
        return;
    const QString t = Ed_Filter->text().trimmed();
    if (t.isEmpty())
        DsKalaS->SetFiltered(false);
    else
        ApplyPatternFilter(QLatin1Char('*') + t + QLatin1Char('*'), DsKalaS, QStringLiteral("Ks_Name"));
}

// Runs the query again for the chosen group and returns to the item that was current, as far as it
// is still in the list. The code is noted first because closing loses the row.
void TFSearchKalaS::reopen()
{
    if (!DsKalaS)
        return;
    const QString code = DsKalaS->Active() && !DsKalaS->IsEmpty() ? DsKalaS->FieldByName(u"Ks_Code").AsString() : QString();
    TryDatabase(kSearchKalaS, kMsgInsertFailed, [&] {
        DsKalaS->Close();
        const QVariant g = Cx_Group->KeyValue();
        if (g.isNull()) {
            DsKalaS->SetMacro(u"GI_Condition", {});
        } else {
            // The condition must go in before the parameter is set, since :Ks_GCode is part of the
            // query only through this text. A cleared group gives a null key and takes the
            // condition out again.
            DsKalaS->SetMacro(u"GI_Condition", db::SqlText(" AND s.Ks_GCode = :Ks_GCode"));
            DsKalaS->ParamByName(u"Ks_GCode").SetValue(g);
        }
        DsKalaS->Open();
        // The name filter is put back before the former item is looked up, so the cursor ends on a
        // row that is in view.
        applyFilter();
        if (!code.isEmpty())
            DsKalaS->Locate(u"Ks_Code", code);
    });
}

void TFSearchKalaS::GroupChosen() { reopen(); }

// Closes with acceptance only when there is a current row for the caller to read. An empty list is
// reported and the dialog closes as cancelled.
void TFSearchKalaS::Select()
{
    if (DsKalaS && DsKalaS->Active() && !DsKalaS->IsEmpty()) {
        accept();
        return;
    }
    ShowMsg(QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد"));
    reject();
}

void TFSearchKalaS::NewItem()
{
    if (!UserAccess.F_KalaS.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TFKalaS_NE dlg(this);
    TRecord rec;
    if (!TryDatabase(kSearchKalaS, kMsgInsertFailed, [&] { dlg.PrepareNew(); }))
        return;
    // The operation runs only after the item dialog was accepted. The list is reread in either
    // case, and the new item is looked up after that, because reopen goes back to the former one.
    // An item outside the chosen group or name filter is not found and the cursor stays.
    const bool made = dlg.Edit(rec) && RunOperation(kNewKalaS, rec, kSearchKalaS).Ok();
    reopen();
    if (made && DsKalaS)
        DsKalaS->Locate(u"Ks_Code", rec.Text(u"Ks_Code"));
}

bool TFSearchKalaS::eventFilter(QObject* o, QEvent* e)
{
    // Releases serve the search, because by then the box holds the new text; presses, further
    // down, serve the moves between boxes.
    if (e->type() == QEvent::KeyRelease && DsKalaS) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == Ed_Filter && isEnter(k) && !Ed_Filter->text().trimmed().isEmpty())
            applyFilter();
        // Enter and Down are left out because they move the focus on the press, so their release
        // arrives in the next box. Down in the name box would otherwise search for an old code in
        // E_Code and lose the row just found.
        if ((o == E_Name || o == E_Code) && !isEnter(k) && k->key() != Qt::Key_Down) {
            const QLineEdit* box = static_cast<QLineEdit*>(o);
            if (!box->text().isEmpty())
                DsKalaS->Locate(o == E_Name ? u"Ks_Name" : u"Ks_Code", box->text(), db::LocateOption::PartialKey);
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == Grid && isEnter(k)) {
        Select();
        return true;
    }
    if (o == Ed_Filter) {
        if (isEnter(k) || k->key() == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
        // Delete empties the whole filter box, not one character, and reads the list again without
        // the Filter text. The group condition is not touched.
        if (k->key() == Qt::Key_Delete) {
            Ed_Filter->clear();
            if (DsKalaS)
                TryDatabase(kSearchKalaS, kMsgInsertFailed, [this] {
                    DsKalaS->Close();
                    DsKalaS->SetMacro(u"Filter", {});
                    DsKalaS->Open();
                });
            return true;
        }
    }
    if (o == E_Name && k->key() == Qt::Key_Down) {
        E_Code->setFocus();
        return true;
    }
    if ((o == E_Name && isEnter(k)) || (o == E_Code && (isEnter(k) || k->key() == Qt::Key_Down))) {
        Grid->setFocus();
        return true;
    }
    // With a group chosen the items are already narrowed, so Enter goes to the grid; without one
    // it goes on to the name box.
    if (o == Cx_Group && isEnter(k)) {
        if (Cx_Group->HasChoice())
            Grid->setFocus();
        else
            E_Name->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- the line dialog

TFSelectKalaS::TFSelectKalaS(const TServiceKind& kind, QWidget* owner) : QDialog(owner), kind_(kind)
{
    setObjectName(QStringLiteral("FSelectKalaS"));
    setWindowTitle(kind.lineTitle);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Ks_Code = ui::Named(new QLabel(this), "Ks_Code");
    Ks_Name = ui::Named(new QLabel(this), "Ks_Name");
    Ks_Unit = ui::Named(new QLabel(this), "Ks_Unit");
    // The item's two list prices are for reading only: whole amounts, locked and greyed. The price
    // that counts for the line is typed in Ks_Price.
    const auto listPrice = [this](const char* name) {
        auto* c = ui::Named(new ui::CurrencyEdit(this), name);
        c->SetDecimals(0);
        c->setReadOnly(true);
        c->setEnabled(false);
        return c;
    };
    Ks_PrKh = listPrice("Ks_PrKh");
    Ks_PrFo = listPrice("Ks_PrFo");
    auto* noteRow = new QWidget(this);
    auto* nl = new QHBoxLayout(noteRow);
    nl->setContentsMargins(0, 0, 0, 0);
    Ks_Note = ui::Named(new QLineEdit(noteRow), "Ks_Note");
    Ks_Note->setMinimumWidth(320);
    B_Note = ui::Named(new QToolButton(noteRow), "B_Note");
    B_Note->setText(QStringLiteral("..."));
    B_Note->setFocusPolicy(Qt::NoFocus);
    nl->addWidget(Ks_Note, 1);
    nl->addWidget(B_Note);
    const auto amountBox = [this](const char* name, const QString& pattern) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
        e->setLayoutDirection(Qt::LeftToRight);
        // The absolute flag keeps the digits at the right edge; without it Qt swaps left and right
        // in a right-to-left layout.
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        return e;
    };
    // Up to 12 digits and 3 decimals: 12.345 can be typed, 12.3456 cannot. All parts are optional
    // so that the box can be emptied while typing.
    Ks_Qty = amountBox("Ks_Qty", QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,3})?"));
    Ks_Price = amountBox("Ks_Price", QStringLiteral("[0-9]{0,15}"));
    Ks_Takhfif = amountBox("Ks_Takhfif", QStringLiteral("[0-9]{0,15}"));
    // The pattern lets anything through because the total is written with grouping commas.
    T_MABLAGH_KOL = amountBox("T_MABLAGH_KOL", QStringLiteral(".*"));
    T_MABLAGH_KOL->setReadOnly(true);
    T_MABLAGH_KOL->setFocusPolicy(Qt::NoFocus);
    Ks_Desc = ui::Named(new QPlainTextEdit(this), "Ks_Desc");
    Ks_Desc->setMaximumHeight(70);
    form->addRow(QStringLiteral("كد كالا :"), Ks_Code);
    form->addRow(QStringLiteral("نام كالا :"), Ks_Name);
    form->addRow(QStringLiteral("نام واحد :"), Ks_Unit);
    form->addRow(QStringLiteral("مبلغ خريد:"), Ks_PrKh);
    form->addRow(QStringLiteral("مبلغ فروش:"), Ks_PrFo);
    form->addRow(QStringLiteral("شـرح:"), noteRow);
    form->addRow(QStringLiteral("تعداد :"), Ks_Qty);
    form->addRow(QStringLiteral("مبــلغ:"), Ks_Price);
    form->addRow(QStringLiteral("تخفيف:"), Ks_Takhfif);
    form->addRow(QStringLiteral("جمع مبلغ :"), T_MABLAGH_KOL);
    form->addRow(QStringLiteral("توضيـح (F6)"), Ks_Desc);
    root->addLayout(form);
    auto* row = new QHBoxLayout;
    B_Ok = ui::Named(new QPushButton(QStringLiteral("قبول"), this), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "B_Cancel");
    for (QPushButton* b : {B_Ok, B_Cancel})
        b->setAutoDefault(false);
    row->addStretch();
    row->addWidget(B_Ok);
    row->addWidget(B_Cancel);
    root->addLayout(row);

    connect(B_Ok, &QPushButton::clicked, this, &TFSelectKalaS::Accept);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Note, &QToolButton::clicked, this, [this] {
        TFDefined_Value f(this);
        // The picker offers the same kind of values that noteChanged and NoteInsert search, all
        // three by kind_.lineValues. Leaving it without a choice keeps the note as it was.
        f.Defined_Value_Type = TDefined_Value_Type(kind_.lineValues);
        f.cxTextEdit1->setText(Ks_Note->text());
        if (f.ShowModal() != mrOk)
            return;
        QString v;
        f.GetValue(v);
        edFromCode = true;
        Ks_Note->setText(v);
        edFromCode = false;
        Ks_Note->end(false);
    });
    // The note listens to typing alone, so text set by code starts no completion. The amounts
    // below listen to every change, because FillFromItem sets the price by code and the total must
    // follow.
    connect(Ks_Note, &QLineEdit::textEdited, this, &TFSelectKalaS::noteChanged);
    for (QLineEdit* e : {Ks_Qty, Ks_Price, Ks_Takhfif})
        connect(e, &QLineEdit::textChanged, this, &TFSelectKalaS::recompute);
    for (QWidget* w : {static_cast<QWidget*>(Ks_Note), static_cast<QWidget*>(Ks_Qty), static_cast<QWidget*>(Ks_Price),
                       static_cast<QWidget*>(Ks_Takhfif), static_cast<QWidget*>(Ks_Desc)})
        w->installEventFilter(this);
    // A price of 0 is one that Accept refuses, so the line cannot be accepted until a price is
    // filled in.
    Ks_Price->setText(QStringLiteral("0"));
    recompute();
}

// Shows the item at the query's current row. For an existing line it stops after the item's own
// data and leaves note and price alone, so they are not overwritten by the item's defaults.
void TFSelectKalaS::FillFromItem(const db::Query& items, bool newLine)
{
    Ks_Code->setText(items.FieldByName(u"Ks_Code").AsString());
    Ks_Name->setText(items.FieldByName(u"Ks_Name").AsString());
    Ks_Unit->setText(items.FieldByName(u"Name").AsString());
    Ks_PrKh->SetValue(items.FieldByName(u"Ks_PrKh").AsCurrency().Truncated());
    Ks_PrFo->SetValue(items.FieldByName(u"Ks_PrFo").AsCurrency().Truncated());
    if (!newLine)
        return;
    const QString desc = items.FieldByName(u"Ks_Desc").AsString();
    edFromCode = true;
    // The note is proposed from the item's description, or from its name when there is none.
    Ks_Note->setText(desc.isEmpty() ? Ks_Name->text() : desc);
    edFromCode = false;
    // Sale and purchase lines differ in the column the price comes from. It is cut to whole units,
    // 1250.75 to 1250, which suits a box that takes digits only.
    Ks_Price->setText(QString::number(items.FieldByName(kind_.priceColumn).AsCurrency().Trunc()));
}

Currency TFSelectKalaS::Quantity() const { return amountOf(Ks_Qty); }
Currency TFSelectKalaS::Price() const { return amountOf(Ks_Price); }
Currency TFSelectKalaS::Discount() const { return amountOf(Ks_Takhfif); }
QString TFSelectKalaS::Note() const { return Ks_Note->text().trimmed(); }
QString TFSelectKalaS::Remark() const { return Ks_Desc->toPlainText().trimmed(); }

// The product is cut to whole units before the discount comes off, and the discount is for the
// whole line, not per unit. 2.5 at 1001 is 2502.5, cut to 2502; a discount of 2 leaves 2500.
Currency TFSelectKalaS::LineAmount() const
{
    return (Quantity() * Price()).Truncated() - Discount();
}

void TFSelectKalaS::recompute()
{
    T_MABLAGH_KOL->setText(grid::FormatNumber(QStringLiteral("###,###,###,###,###"), LineAmount().ToPlainString()));
}

void TFSelectKalaS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QTimer::singleShot(0, Ks_Qty, [this] { Ks_Qty->setFocus(); });
}

// Stops at the first fault, shows its text and puts the cursor in the box concerned. The tests for
// negative values cover text set by code, as the boxes' patterns let no minus be typed.
void TFSelectKalaS::Accept()
{
    const auto refuse = [](QWidget* box, const QString& text) {
        ShowMsg(text);
        box->setFocus();
    };
    const Currency qty = Quantity();
    if (qty.IsZero())
        return refuse(Ks_Qty, QStringLiteral("لطفا\" تعداد يا مقدار کالا را وارد نماييد"));
    if (qty < Currency())
        return refuse(Ks_Qty, QStringLiteral("لطفاً مقدار کالاي انتخابي جهت فاکتور را تصحيح نماييد\rاين مقدار بايد بزرگتر از صفر باشد"));
    if (Price() <= Currency())
        return refuse(Ks_Price, QStringLiteral("قيمت کالا نمي توان کوچکتر يا برابر با صفر باشد"));
    if (Discount() < Currency())
        return refuse(Ks_Takhfif, QStringLiteral("مبلغ تخفيف نمي توان کوچکتر از صفر باشد"));
    // Comes last because it needs a sound quantity, price and discount. 2 at 500 with a discount
    // of 1000 leaves 0 and is refused; a discount of 999 leaves 1 and passes.
    if (LineAmount() <= Currency())
        return refuse(Ks_Price, QStringLiteral("مبلغ تخفيف نمي توان بيشتر يا برابر با مبلغ كالا باشد"));
    if (Note().isEmpty())
        return refuse(Ks_Note, QStringLiteral("شرح خدمات را وارد کنيد."));
    accept();
}

// Completes the note from the stored values. Typing "ab" with "abcd" on record shows "abcd" with
// "cd" selected, so the next key simply replaces the proposal. A value that does not begin with
// exactly the typed letters is ignored.
void TFSelectKalaS::noteChanged()
{
    // Set by the key filter on Delete and Backspace: this one edit is not completed, or the part
    // just deleted would come straight back.
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    const QString typed = Ks_Note->text();
    if (typed.isEmpty() || !FDM2)
        return;
    QString found;
    TryDatabase(objectName(), {}, [&] { const TDefinedValueKind& v = DefinedValueKind(TDefined_Value_Type(kind_.lineValues));
        found = FDM2->Search(typed, v.Kind, v.Typ, QStringLiteral("Name")); });
    if (found.size() > typed.size() && found.startsWith(typed)) {
        edFromCode = true;
        Ks_Note->setText(found);
        edFromCode = false;
        Ks_Note->setSelection(typed.size(), found.size() - typed.size());
    }
}

// Answers the Insert key in two ways: a note that is a number is taken as the number of a stored
// value and replaced by the search result, while any other note opens the picker, just as a click
// on its button does.
void TFSelectKalaS::NoteInsert()
{
    const QString t = Ks_Note->text();
    if (!t.isEmpty() && IsNumericText(t) && FDM2) {
        QString found;
        TryDatabase(objectName(), {}, [&] { const TDefinedValueKind& v = DefinedValueKind(TDefined_Value_Type(kind_.lineValues));
        found = FDM2->Search(t, v.Kind, v.Typ, QStringLiteral("Num")); });
        edFromCode = true;
        Ks_Note->setText(found);
        edFromCode = false;
        Ks_Note->end(false);
        return;
    }
    B_Note->click();
}

bool TFSelectKalaS::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == Ks_Note) {
        // Waits until the box has dealt with the focus itself, since entering by Tab selects the
        // whole text. That selection is kept; otherwise the cursor goes to the end.
        QTimer::singleShot(0, Ks_Note, [this] {
            if (!Ks_Note->hasSelectedText())
                Ks_Note->end(false);
        });
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F6) {
        Ks_Desc->setFocus();
        return true;
    }
    if (o == Ks_Note) {
        // An empty note is left out because the key would change nothing there, and the flag would
        // stay set and swallow the completion of the next letter typed.
        if ((k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) && !Ks_Note->text().isEmpty())
            edFromCode = true;
        if (k->key() == Qt::Key_Insert) {
            NoteInsert();
            return true;
        }
    }
    if (o == Ks_Qty && k->key() == Qt::Key_Up) {
        Ks_Note->setFocus();
        return true;
    }
    if (o == Ks_Desc && k->key() == Qt::Key_Down) {
        B_Ok->setFocus();
        return true;
    }
    // Ctrl alone in the remark: the other keyboard layout (Persian is the program's own).
    if (o == Ks_Desc && k->key() == Qt::Key_Control && !k->isAutoRepeat()) {
        // Changes over once per press, as repeats of a held key are filtered out above. The event
        // is passed on so that Ctrl still works in shortcuts.
        englishKeys_ = !englishKeys_;
        if (englishKeys_)
            SetEnglishKeyboard();
        else
            SetFarsiKeyboard();
        return false;
    }
    // Enter leads from note to quantity, price and discount, and from there accepts the line. In
    // the remark it is left to the box and starts a new line, which is why Down and not Enter
    // leads from there to the button.
    if (isEnter(k)) {
        if (o == Ks_Note)
            Ks_Qty->setFocus();
        else if (o == Ks_Qty)
            Ks_Price->setFocus();
        else if (o == Ks_Price)
            Ks_Takhfif->setFocus();
        else if (o == Ks_Takhfif)
            Accept();
        else
            return QDialog::eventFilter(o, e);
        return true;
    }
    return QDialog::eventFilter(o, e);
}
