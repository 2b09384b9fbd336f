#include "platform/widgets/ShowWhole.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace ui {

namespace {

// What a window manager's frame takes around a window (title bar and borders).
constexpr int kFrameWidth = 16, kFrameHeight = 40;

QRect workArea(const QWidget& w)
{
    const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QSize SizeShowing(QWidget& window, const QAbstractItemView& view, int rows)
{
    const QSize hint = window.sizeHint().expandedTo(window.minimumSizeHint());
    // What lies around the view in the window: measured with the window laid out at its
    // size hint (a window not shown yet).
    if (!window.isVisible())
        window.resize(hint);
    if (QLayout* l = window.layout())
        l->activate();
    const QSize around = window.size() - view.size();

    const QHeaderView* header = nullptr;
    int rowHeight = view.fontMetrics().height() + 6;
    int side = 0;  // a table's row header
    if (const auto* t = qobject_cast<const QTableView*>(&view)) {
        header = t->horizontalHeader();
        rowHeight = t->verticalHeader()->defaultSectionSize();
        if (t->verticalHeader()->isVisible())
            side = t->verticalHeader()->width();
    } else if (const auto* t = qobject_cast<const QTreeView*>(&view)) {
        header = t->header();
        if (t->model() && t->model()->rowCount() > 0)
            rowHeight = std::max(rowHeight, t->sizeHintForRow(0));
    }
    int columns = header && !header->isHidden() ? header->length() : 0;
    if (columns == 0 && view.model() && view.model()->columnCount() > 0)
        columns = view.sizeHintForColumn(0);
    const int headerHeight = header && !header->isHidden() ? header->sizeHint().height() : 0;
    const int frame = 2 * view.frameWidth();
    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const QSize viewSize(columns + side + bar + frame, headerHeight + rows * rowHeight + frame);

    const QRect area = workArea(window);
    return (viewSize + around)
        .expandedTo(hint)
        .boundedTo(QSize(area.width() - kFrameWidth, area.height() - kFrameHeight))
        .expandedTo(window.minimumSize());
}

void ShowWhole(QWidget& window, const QAbstractItemView& view, int rows)
{
    if (!window.isWindow())
        return;
    const QSize size = SizeShowing(window, view, rows);
    const QPoint centre = window.geometry().center();
    const QRect area = workArea(window);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(centre);
    // On the screen whole, its frame too (borders of half the frame's width at each side,
    // the rest of its height a title bar above).
    const int border = kFrameWidth / 2, title = kFrameHeight - border;
    auto within = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    r.moveLeft(within(r.left(), area.left() + border, area.x() + area.width() - border - size.width()));
    r.moveTop(within(r.top(), area.top() + title, area.y() + area.height() - border - size.height()));
    window.setGeometry(r);
}

void FitOnScreen(QWidget& window)
{
    if (!window.isWindow())
        return;
    if (QLayout* l = window.layout())
        l->activate();
    const QRect area = workArea(window);
    window.resize(window.sizeHint()
                      .expandedTo(window.minimumSizeHint())
                      .boundedTo(QSize(area.width() - kFrameWidth, area.height() - kFrameHeight)));
}

} // namespace ui
