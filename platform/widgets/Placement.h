#pragma once
// Where a window opens: the main window keeps the size of its work area (the area that
// holds its child windows) here on every resize, and a dialog or window is centred in it.

#include <QSize>

class QWidget;

namespace ui {

// The main window's work area; empty while there is no main window.
QSize WorkArea();
void SetWorkArea(QSize size);
// Moves the window so that it stands in the middle of the work area.
void CentreInWorkArea(QWidget* w);
// Moves a panel that floats over its parent to the middle of it, never above or left of the
// parent's corner (a panel larger than its parent starts at the corner).
void CentreInParent(QWidget* panel);

} // namespace ui
