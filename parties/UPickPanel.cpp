/*
 * Lays a frame over a window and lets the user narrow a borrowed data set by typing, then pick a
 * row. The boxes' text flows through Refilter into one record filter on the data set, and the grid
 * shows what passes. Open disables the covered widgets and remembers their state, and Close gives
 * it back, so the two belong together. The key handling sits in one event filter shared by the
 * boxes, the grid and the window beneath. Choosing only emits Chosen: the panel stays open until
 * Close is called.
 */
#include "parties/UPickPanel.h"

#include "core/GeneralUnit.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPickPanel::TPickPanel(QWidget* over, const QString& caption, db::DataSet* rows, const QList<grid::GridColumn>& columns,
                       const char* name)
    : QFrame(over), over_(over), rows_(rows)
{
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    v->addWidget(title);
    boxes_ = new QVBoxLayout;
    v->addLayout(boxes_);
    Grid = ui::Named(new grid::GridView(this), "G_Pick");
    Grid->SetColumns(columns);
    Grid->SetDataSet(rows_);
    v->addWidget(Grid, 1);
    auto* b = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), this), "B_Choose");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "B_Back");
    // Inside a QDialog a push button is auto-default, so Enter could press it; here Enter belongs
    // to the boxes and the grid.
    for (QPushButton* p : {B_Choose, B_Back})
        p->setAutoDefault(false);
    b->addStretch();
    b->addWidget(B_Choose);
    b->addWidget(B_Back);
    v->addLayout(b);
    connect(B_Choose, &QPushButton::clicked, this, &TPickPanel::Chosen);
    connect(B_Back, &QPushButton::clicked, this, &TPickPanel::Close);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TPickPanel::Chosen);
    Grid->installEventFilter(this);
    over_->installEventFilter(this);
    resize(560, 380);
    // A child hidden explicitly stays hidden when its parent is shown, so the panel waits for
    // Open.
    hide();
}

QLineEdit* TPickPanel::AddSearch(const QString& caption, const QString& field, const char* name, bool latin)
{
    QLineEdit* box = latin ? new ui::LatinEdit(this) : new QLineEdit(this);
    ui::Named(box, name);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, this);
    label->setMinimumWidth(110);
    row->addWidget(label);
    row->addWidget(box, 1);
    boxes_->addLayout(row);
    searches_.append({box, field});
    connect(box, &QLineEdit::textChanged, this, &TPickPanel::Refilter);
    box->installEventFilter(this);
    return box;
}

void TPickPanel::SetKeyMove(QLineEdit* box, int key, QWidget* target) { moves_[box][key] = target; }

QLabel* TPickPanel::AddHint(const QString& text)
{
    auto* l = new QLabel(text, this);
    // The button row is the layout's last item, so inserting at count() - 1 puts the hint just
    // above it, and later hints below earlier ones.
    qobject_cast<QVBoxLayout*>(layout())->insertWidget(layout()->count() - 1, l);
    return l;
}

void TPickPanel::Refilter()
{
    if (!rows_ || !rows_->Active())
        return;
    QList<std::pair<QString, QString>> filters;   // field, pattern
    for (const Search& s : searches_) {
        const QString t = s.box->text().trimmed();
        if (!t.isEmpty())
            filters.append({s.field, u'*' + MakeSearchPattern(t) + u'*'});
    }
    // The filter is switched off before its function is replaced and on again afterwards, so the
    // data set filters anew with the new patterns. The function holds its own copy of them and
    // does not read the boxes.
    rows_->SetFiltered(false);
    if (filters.isEmpty()) {
        rows_->OnFilterRecord = nullptr;
        return;
    }
    rows_->OnFilterRecord = [filters](db::DataSet& d) {
        for (const auto& [field, pattern] : filters)
            if (!MatchesSearchPattern(d.FieldByName(field).AsString(), pattern))
                return false;
        return true;
    };
    rows_->SetFiltered(true);
}

bool TPickPanel::HasRows() const { return rows_ && rows_->Active() && !rows_->IsEmpty(); }

void TPickPanel::centre()
{
    const QSize s = size().boundedTo(over_->size());
    resize(s);
    // In a window of 800 by 600 the panel of 560 by 380 lands at (120, 110).
    move((over_->width() - s.width()) / 2, (over_->height() - s.height()) / 2);
}

void TPickPanel::Open(const QList<QWidget*>& covered)
{
    covered_.clear();
    for (QWidget* w : covered) {
        // The state is noted before disabling, so a widget that was already disabled stays so
        // after Close.
        covered_.append({w, !w->testAttribute(Qt::WA_Disabled)});
        w->setEnabled(false);
    }
    centre();
    show();
    raise();
    if (!searches_.isEmpty())
        searches_.first().box->setFocus();
    else
        Grid->setFocus();
}

void TPickPanel::Close()
{
    // A second call does nothing, so Closed is not emitted twice. The widgets are restored and the
    // list emptied before the signal, which lets its handler focus them or open the panel again.
    if (!isVisible())
        return;
    hide();
    for (const auto& [w, enabled] : covered_)
        w->setEnabled(enabled);
    covered_.clear();
    emit Closed();
}

bool TPickPanel::IsOpen() const { return isVisible(); }

bool TPickPanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == over_) {
        if (e->type() == QEvent::Resize && isVisible())
            centre();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QFrame::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad flag is masked out, so Enter on the keypad counts as a plain key.
    const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return QFrame::eventFilter(o, e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (o == Grid) {
        if (enter) {
            emit Chosen();
            return true;
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box)
        return false;
    if (enter) {
        Grid->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_Delete) {
        box->clear();
        return true;
    }
    if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
        // Without an entry in moves_ Down falls back to the grid and Up to nothing; with no target
        // the key goes on to the box.
        QWidget* target = moves_.value(box).value(k->key(), k->key() == Qt::Key_Down ? Grid : nullptr);
        if (target) {
            target->setFocus();
            return true;
        }
    }
    return false;
}
