/*
 * Moves rows between two lists shown side by side, and builds on that a working list kept in
 * memory. The pane base holds no rows itself: it turns button clicks and keypad keys into the
 * screen's callbacks and sets its buttons again after each reset of either data set. In the
 * working list, choosing a free row opens the quantity panel, confirming appends a row to rows_,
 * and removing takes it out. After either change the memory table is rebuilt from rows_ first,
 * then the free query is read again without the keys in rows_.
 */
#include "core/UAssignPanes.h"

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/ArrayText.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAssignPanes::TAssignPanes(QObject* parent, Side free, Side assigned, int options)
    : QObject(parent), free_(std::move(free)), assigned_(std::move(assigned)), options_(options)
{
    // Both sides are wired first; the closing UpdateButtons covers a data set opened before this
    // object existed, whose Reset nobody here heard.
    wire(free_);
    wire(assigned_);
    UpdateButtons();
}

void TAssignPanes::wire(const Side& s)
{
    // Either button may be null; the side then still has its keypad key, which the event filter on
    // the grid serves.
    if (s.one)
        connect(s.one, &QPushButton::clicked, this, [run = s.moveOne] { run(); });
    if (s.all)
        connect(s.all, &QPushButton::clicked, this, [run = s.moveAll] { run(); });
    connect(s.ds, &db::DataSet::Reset, this, &TAssignPanes::UpdateButtons);
    s.grid->installEventFilter(this);
}

void TAssignPanes::FollowAssigned(QPushButton* b)
{
    followers_ << b;
    UpdateButtons();
}

bool TAssignPanes::HasRows(const db::DataSet& ds) { return ds.Active() && !ds.IsEmpty(); }

void TAssignPanes::UpdateButtons()
{
    // With MovesSayWhy nothing is touched, the followers included, so each button keeps the state
    // its screen gave it.
    if (options_ & MovesSayWhy)
        return;
    const bool free = HasRows(*free_.ds), assigned = HasRows(*assigned_.ds);
    for (QPushButton* b : {free_.one, free_.all})
        if (b)
            b->setEnabled(free);
    for (QPushButton* b : {assigned_.one, assigned_.all})
        if (b)
            b->setEnabled(assigned);
    for (QPushButton* b : std::as_const(followers_))
        b->setEnabled(assigned);
}

QVariantList TAssignPanes::Keys(const Side& side, const QString& field, bool all)
{
    db::DataSet& ds = *side.ds;
    QVariantList keys;
    const int f = ds.FieldByName(field).Index();
    if (all) {
        for (int r = 0; r < ds.RecordCount(); ++r)
            keys << ds.ViewValue(r, f);
        return keys;
    }
    // A selection counts only from two rows up: view rows 2, 5 and 7, listed in that order, give
    // the keys of 7, 5 and 2. With one row or none selected the key comes from the data set's
    // current record, so the caller needs a list that has one.
    const QList<int> rows = side.grid->SelectedViewRows();
    if (rows.size() > 1) {
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            keys << ds.ViewValue(*it, f);
        return keys;
    }
    keys << ds.FieldByName(field).Value();
    return keys;
}

bool TAssignPanes::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(o, e);
    const auto* k = static_cast<const QKeyEvent*>(e);
    const bool pad = k->modifiers() & Qt::KeypadModifier;
    for (const Side* s : {&free_, &assigned_}) {
        if (o != s->grid)
            continue;
        const bool isFree = s == &free_;
        // The keypad flag is required, so plus and minus on the main keyboard stay with the grid.
        if (pad && k->key() == (isFree ? Qt::Key_Plus : Qt::Key_Minus)) {
            // A screen that sets CtrlAll must give moveAll, since calling an empty std::function
            // throws. Without the option, Ctrl with the key does what the key does alone.
            if ((options_ & CtrlAll) && (k->modifiers() & Qt::ControlModifier))
                s->moveAll();
            else if ((options_ & MovesSayWhy) || !s->keyWantsRows || HasRows(*s->ds))
                s->moveOne();
            // The key is swallowed even when no move ran, so the grid never acts on it.
            return true;
        }
        // The keypad flag is masked out before the test for no modifiers, so an arrow that carries
        // it still changes the list while Ctrl or Shift with an arrow stays with the grid.
        if ((options_ & Arrows) && k->key() == (isFree ? Qt::Key_Right : Qt::Key_Left)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            (isFree ? assigned_ : free_).grid->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------
// The working list

namespace {

const QString kSearchCaption = QStringLiteral("جستجوي کالا :");

QGroupBox* framed(const QString& title, QWidget* parent, QLayout* inside)
{
    auto* box = new QGroupBox(title, parent);
    // setLayout also makes the box the parent of the widgets in the layout, which were created as
    // children of the dialog.
    box->setLayout(inside);
    return box;
}

} // namespace

TWorkingList::TWorkingList(QWidget* owner, TWorkingListSpec spec) : QObject(owner), spec_(std::move(spec)), owner_(owner)
{
    auto pane = [&](QLineEdit*& search, const char* searchName, grid::GridView*& grid, const char* gridName,
                    db::DataSet* ds, const QList<grid::GridColumn>& columns) {
        auto* l = new QVBoxLayout;
        auto* row = new QHBoxLayout;
        search = ui::Named(new QLineEdit(owner), searchName);
        row->addWidget(new QLabel(kSearchCaption, owner));
        row->addWidget(search, 1);
        l->addLayout(row);
        grid = grid::NewBoundGrid(owner, gridName, ds, columns);
        l->addWidget(grid, 1);
        return l;
    };
    lists_ = new QHBoxLayout;
    lists_->addWidget(framed(QStringLiteral("کالاهاي موجود "), owner,
                             pane(FreeSearch, "E_SearchKala", FreeGrid, "G_Kala", spec_.free, spec_.freeColumns)),
                      1);
    auto* middle = new QVBoxLayout;
    Add = ui::Named(new QPushButton(spec_.add, owner), "B_AddKala");
    Remove = ui::Named(new QPushButton(spec_.remove, owner), "B_RemoveKala");
    middle->addStretch();
    middle->addWidget(Add);
    middle->addWidget(Remove);
    middle->addStretch();
    lists_->addLayout(middle);
    lists_->addWidget(framed(spec_.workingTitle, owner,
                             pane(WorkingSearch, spec_.workingSearch, WorkingGrid, spec_.workingGrid, spec_.working,
                                  spec_.workingColumns)),
                      1);

    // The panel is only a child of the owner here and is in no layout until the dialog places it.
    Panel = ui::Named(new QGroupBox(owner), spec_.panel);
    panelRow_ = new QHBoxLayout(Panel);
    Qty = ui::Named(new QDoubleSpinBox(Panel), "E_Qty");
    Qty->setRange(0, 100);
    Qty->setSingleStep(0.5);
    Ok = ui::Named(new QPushButton(QStringLiteral("تائيد"), Panel), spec_.ok);
    Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), Panel), spec_.cancel);
    panelRow_->addWidget(new QLabel(QStringLiteral("تعداد :"), Panel));
    panelRow_->addWidget(Qty, 1);
    panelRow_->addWidget(Ok);
    panelRow_->addWidget(Cancel);
    Panel->hide();
    // In a dialog an auto-default button is clicked by Enter; switched off, Enter is left to the
    // handlers of the grid and the panel's boxes.
    for (QPushButton* b : {Add, Remove, Ok, Cancel})
        b->setAutoDefault(false);

    freeFilter_ = new TPatternBox(FreeSearch, FreeGrid, this);
    freeFilter_->SetTarget(spec_.free, spec_.freeName);
    workingFilter_ = new TPatternBox(WorkingSearch, WorkingGrid, this);
    workingFilter_->SetTarget(spec_.working, spec_.workingName);
    // Neither side has a moveAll, which holds only because CtrlAll is not among the options and
    // the "all" buttons are null.
    new TAssignPanes(this, {FreeGrid, spec_.free, Add, nullptr, [this] { Choose(); }, {}, false},
                     {WorkingGrid, spec_.working, Remove, nullptr, [this] { RemoveCurrent(); }, {}, false},
                     TAssignPanes::MovesSayWhy);
    connect(FreeGrid, &QAbstractItemView::doubleClicked, this, &TWorkingList::Choose);
    connect(WorkingGrid, &QAbstractItemView::doubleClicked, this, &TWorkingList::RemoveCurrent);
    ui::OnEnterKey(FreeGrid, [this] { Choose(); });
    // Enter in the quantity confirms, or goes on to the dialog's own box in the panel.
    ui::OnEnterKey(Qty, [this] {
        if (own_.isEmpty())
            Confirm();
        else
            own_.first()->setFocus();
    });
    connect(Ok, &QPushButton::clicked, this, &TWorkingList::Confirm);
    // Cancelling leaves rows_ alone, so neither list needs reading again.
    connect(Cancel, &QPushButton::clicked, this, [this] {
        Qty->setValue(0);
        Panel->hide();
    });
}

void TWorkingList::AddToPanel(const QString& caption, QWidget* box, int stretch)
{
    // New boxes go in front of the confirm button, so they stand in the order of the calls; the
    // quantity gives up its stretch to them.
    int at = panelRow_->indexOf(Ok);
    panelRow_->setStretchFactor(Qty, 0);
    if (!caption.isEmpty())
        panelRow_->insertWidget(at++, new QLabel(caption, Panel));
    box->setParent(Panel);
    panelRow_->insertWidget(at, box, stretch);
    if (box->focusPolicy() == Qt::NoFocus)
        return;
    own_ << box;
    // Enter in the last of them confirms; in another it goes on to the next.
    ui::OnEnterKey(box, [this, box] {
        // The place is looked up when Enter is pressed, so boxes added later count. With boxes A
        // and B, Enter goes from the quantity to A, from A to B, and in B it confirms.
        const qsizetype i = own_.indexOf(box);
        if (i + 1 < own_.size())
            own_[i + 1]->setFocus();
        else
            Confirm();
    });
}

void TWorkingList::SetRows(QList<QVariantList> rows)
{
    // The free list is not read here; ReadFree has to follow for it to drop the new keys.
    rows_ = std::move(rows);
    showRows();
}

void TWorkingList::showRows()
{
    // The table is only a picture of rows_ and is made anew each time. Values go in by position,
    // so a row's order must match the table's fields. The search is applied last, to the finished
    // rows.
    spec_.working->CreateTable();
    for (const QVariantList& r : std::as_const(rows_))
        spec_.working->AppendRecord(r);
    spec_.working->First();
    workingFilter_->Apply();
}

void TWorkingList::ReadFree()
{
    QStringList taken;
    for (const QVariantList& r : std::as_const(rows_))
        taken << r.value(0).toString();
    // A copy takes the keys, so spec_.freeParams stays as the dialog gave it. A row's first value
    // must be its key.
    TRecord params = spec_.freeParams;
    params.Set(QStringLiteral("Taken"), db::ArrayText(taken));
    TryDatabase(owner_->objectName(), {}, [&] {
        spec_.free->Close();
        BindParams(*spec_.free, params);
        spec_.free->Open();
    });
    freeFilter_->Apply();
}

void TWorkingList::Choose()
{
    db::Query& free = *spec_.free;
    if (!free.Active() || free.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        return;
    }
    Panel->setTitle(free.FieldByName(spec_.freeName).AsString());
    // Goods sold by weight take three decimals, the others whole numbers.
    Qty->setDecimals(free.FieldByName(spec_.weighed).AsBoolean() ? 3 : 0);
    Qty->setValue(0);
    // Runs while the panel is still hidden and after the quantity is reset, so the dialog's boxes
    // are filled before the user sees them.
    if (prepare)
        prepare();
    Panel->show();
    Qty->setFocus();
    Qty->selectAll();
}

void TWorkingList::Confirm()
{
    if (!Panel->isVisible() || spec_.free->IsEmpty())
        return;
    // The smallest quantity that passes is 0.001 for goods sold by weight and 1 for the others;
    // the box itself stops at 100.
    if (Qty->value() <= 0) {
        TEditDialog::Refuse(Qty, QStringLiteral("تعداد موردنظر را وارد نمائید."));
        return;
    }
    const std::optional<QVariantList> row = take ? take() : std::nullopt;
    if (!row)
        return;
    // The row must be in rows_ before ReadFree collects the keys, or the goods just added would be
    // offered again.
    rows_.append(*row);
    showRows();
    Qty->setValue(0);
    Panel->hide();
    ReadFree();
    FreeGrid->setFocus();
}

void TWorkingList::RemoveCurrent()
{
    if (spec_.working->IsEmpty()) {
        ShowMsg(kMsgNothingToDelete);
        return;
    }
    // The row's goods by its key (a shown code may be empty or shared).
    const QString key = spec_.working->FieldByName(spec_.key).AsString();
    // The key was copied out before showRows rebuilds the table it came from. Should several rows
    // share it, they all go.
    rows_.removeIf([&](const QVariantList& r) { return r.value(0).toString() == key; });
    showRows();
    ReadFree();
}
