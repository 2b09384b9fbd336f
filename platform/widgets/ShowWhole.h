#pragma once
// Windows that open large enough for what they list: a list screen's grid shows its
// designed columns whole and a page of rows, a tree a page of its rows, within the screen;
// and windows whose pages scroll, no larger than the screen.

#include <QSize>

class QAbstractItemView;
class QWidget;

namespace ui {

// The rows a list shows when its window opens.
inline constexpr int kPageRows = 12;

// The size at which `window` shows `view` whole: wide enough for the view's columns (a
// grid's designed widths, a tree's widest row when it shows no header) and tall enough for
// `rows` rows, at least the window's own size hint, within the screen's work area less the
// window's frame. A window not shown yet is laid out at its size hint to measure it.
QSize SizeShowing(QWidget& window, const QAbstractItemView& view, int rows);
// Resizes a window to SizeShowing, keeping its centre and keeping it on the screen. A
// window inside another (an MDI child, sized by the main window) is left alone.
void ShowWhole(QWidget& window, const QAbstractItemView& view, int rows);
// Sizes a window not shown yet to its size hint within the screen's work area less the
// window's frame: a window whose pages scroll (the settings pages) shows whole, its
// buttons in view, on a screen smaller than what it holds; a dialog shows every control
// it has room for (left to itself a window opens at most two thirds of the screen high).
void FitOnScreen(QWidget& window);

} // namespace ui
