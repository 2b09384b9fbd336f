#pragma once
// Page controls that take the room of the page they show: a stack or a tab widget is as
// large as its largest page unless the others are told to take none.

#include <QList>
#include <Qt>

class QTabWidget;
class QWidget;

namespace ui {

// Only `shown` of `pages` counts for their stack's size in the directions given: the others
// take no room there. For a page chosen once, before the window is shown.
void SizeToPage(const QList<QWidget*>& pages, const QWidget* shown, Qt::Orientations directions = Qt::Vertical);

// The tab widget as tall as its current page, whichever page is chosen later: a one-line page
// leaves the rest of the window to what is below it (an invoice's goods lines).
void FollowCurrentPage(QTabWidget* tabs);

} // namespace ui
