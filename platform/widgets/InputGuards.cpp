#include "platform/widgets/InputGuards.h"

#include "platform/widgets/NumberText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

// The value box an object belongs to (itself, or the box whose part it is).
QWidget* valueBoxOf(QObject* o)
{
    for (QWidget* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Whether a box that takes text is read only; nothing for other widgets.
std::optional<bool> readOnlyOf(QObject* o)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(o))
        return s->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        return p->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(o))
        return t->isReadOnly();
    return std::nullopt;
}

// A read-only box is filled with the window's colour, so that it reads as a value shown
// rather than one to type; its own fill comes back when it takes input again.
void showReadOnly(QWidget* w, bool readOnly)
{
    static const char* const kOwnBase = "qxEditableBase";
    QPalette p = w->palette();
    const QVariant own = w->property(kOwnBase);
    if (readOnly) {
        if (!own.isValid())
            w->setProperty(kOwnBase, p.brush(QPalette::Active, QPalette::Base));
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setBrush(g, QPalette::Base, p.brush(g, QPalette::Window));
    } else if (own.isValid()) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setBrush(g, QPalette::Base, own.value<QBrush>());
        w->setProperty(kOwnBase, QVariant());
    } else {
        return;
    }
    w->setPalette(p);
}

// The width a combo box's list needs to show its entries whole: the shown columns (a table
// list: every column not hidden, header or cells, whichever is wider), the frames, the
// container's margins and the scroll bar when not every entry fits.
int entriesWidth(QComboBox* combo, QWidget* container)
{
    QAbstractItemView* v = combo->view();
    int w = 0;
    if (auto* t = qobject_cast<QTableView*>(v)) {
        for (int c = 0; c < t->model()->columnCount(t->rootIndex()); ++c)
            if (!t->isColumnHidden(c))
                w += std::max(v->sizeHintForColumn(c), t->horizontalHeader()->isHidden() ? 0 : t->horizontalHeader()->sectionSizeHint(c));
        if (!t->verticalHeader()->isHidden())
            w += t->verticalHeader()->sizeHint().width();
    } else {
        w = v->sizeHintForColumn(combo->modelColumn());
    }
    w += 2 * v->frameWidth();
    if (combo->count() > combo->maxVisibleItems())
        w += v->verticalScrollBar()->sizeHint().width();
    if (auto* f = qobject_cast<QFrame*>(container))
        w += 2 * f->frameWidth();
    if (QLayout* l = container->layout())
        w += l->contentsMargins().left() + l->contentsMargins().right();
    return w;
}

// A combo box's list as it is about to show: under its box (above it when there is no room
// below), never narrower than its entries, and starting where the box starts for its
// reader (the right edge in right to left), within the screen. Left to the style, the list
// opens over the box and the captions beside it, and cuts long entries to the box's width.
void placeDropDown(QComboBox* combo, QWidget* container)
{
    const QScreen* screen = combo->screen();
    if (!screen)
        return;
    // A table list is a grid: its cells in the digit family, as grid cells are.
    if (auto* table = qobject_cast<QTableView*>(combo->view()))
        table->setFont(InDigitFamily(combo->font()));
    const QRect area = screen->availableGeometry();
    const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    const QRect list = container->geometry();
    const int width = std::min(std::max({list.width(), box.width(), entriesWidth(combo, container)}), area.width());
    int x = combo->layoutDirection() == Qt::RightToLeft ? box.x() + box.width() - width : box.x();
    x = std::clamp(x, area.x(), area.x() + area.width() - width);
    int y = list.y();
    if (box.y() + box.height() + list.height() <= area.y() + area.height())
        y = box.y() + box.height();
    else if (box.y() - list.height() >= area.y())
        y = box.y() - list.height();
    container->setGeometry(x, y, width, list.height());
}

class InputGuards : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ReadOnlyChange:
            if (const auto readOnly = readOnlyOf(o))
                showReadOnly(static_cast<QWidget*>(o), *readOnly);
            break;
        case QEvent::Polish:
            if (const auto readOnly = readOnlyOf(o); readOnly && *readOnly)
                showReadOnly(static_cast<QWidget*>(o), true);
            if (auto* box = qobject_cast<QAbstractSpinBox*>(o))
                strongFocus(box);
            else if (auto* combo = qobject_cast<QComboBox*>(o))
                strongFocus(combo);
            else if (auto* view = qobject_cast<QAbstractItemView*>(o))
                view->setTabKeyNavigation(false);
            break;
        case QEvent::Show:
            // Sent before the window is mapped: the list appears where it is put here.
            if (auto* container = qobject_cast<QWidget*>(o); container && container->isWindow()
                                                              && container->inherits("QComboBoxPrivateContainer"))
                if (auto* combo = qobject_cast<QComboBox*>(container->parentWidget()))
                    placeDropDown(combo, container);
            break;
        case QEvent::Wheel:
            if (QWidget* box = valueBoxOf(o); box && !focused(box)) {
                // Not for the box: to what holds it, as if the box were not there (an event
                // the program sends is not passed on by Qt itself, so it is walked up here).
                const auto* we = static_cast<QWheelEvent*>(e);
                for (QWidget* holder = box->parentWidget(); holder; holder = holder->parentWidget()) {
                    QWheelEvent passed(holder->mapFromGlobal(we->globalPosition()), we->globalPosition(), we->pixelDelta(),
                                       we->angleDelta(), we->buttons(), we->modifiers(), we->phase(), we->inverted(),
                                       we->source());
                    QCoreApplication::sendEvent(holder, &passed);
                    if (passed.isAccepted() || holder->isWindow())
                        break;
                }
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    static bool focused(QWidget* box)
    {
        const QWidget* f = QApplication::focusWidget();
        return box->hasFocus() || (f && box->isAncestorOf(f));
    }
    static void strongFocus(QWidget* w)
    {
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
};

} // namespace

void InstallInputGuards(QApplication& app)
{
    static InputGuards* guards = nullptr;
    if (guards)
        return;
    guards = new InputGuards(&app);
    app.installEventFilter(guards);
}

} // namespace ui
