#pragma once
// Application-wide rules for input that would otherwise change values by accident:
// - spin boxes, combo boxes and date boxes take the mouse wheel only while they have the
//   focus; over an unfocused one the wheel scrolls what holds it (a page, a list), and the
//   wheel never gives them the focus;
// - Tab leaves a grid (a table, tree or list) for the next control rather than moving
//   from cell to cell;
// - a read-only box (line, spin, text) is filled with the window's colour, so that it does
//   not look like one to type in;
// - a combo box's list drops under its box (above it when there is no room below), as wide
//   as its entries need, from the box's reading side; a table list (a look-up's columns)
//   in the digit family, as grid cells.
// main() and the shared test main install them once.

class QApplication;

namespace ui {

void InstallInputGuards(QApplication& app);

} // namespace ui
