#include "core/UAssignPanes.h"

#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"

#include <QKeyEvent>
#include <QPushButton>

TAssignPanes::TAssignPanes(QObject* parent, Side free, Side assigned, int options)
    : QObject(parent), free_(std::move(free)), assigned_(std::move(assigned)), options_(options)
{
    wire(free_);
    wire(assigned_);
    UpdateButtons();
}

void TAssignPanes::wire(const Side& s)
{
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
        if (pad && k->key() == (isFree ? Qt::Key_Plus : Qt::Key_Minus)) {
            if ((options_ & CtrlAll) && (k->modifiers() & Qt::ControlModifier))
                s->moveAll();
            else if (!s->keyWantsRows || HasRows(*s->ds))
                s->moveOne();
            return true;
        }
        if ((options_ & Arrows) && k->key() == (isFree ? Qt::Key_Right : Qt::Key_Left)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            (isFree ? assigned_ : free_).grid->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
