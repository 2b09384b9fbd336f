#pragma once
// Keys of the controls. Enter (either key, with no modifier but the keypad's) in a control
// runs a call instead of reaching the control or its window: a barcode box that looks its
// code up and stays, a list whose Enter moves the focus on. Shift with a digit of the main
// row names a group of a window's details page.

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// The filter belongs to the control and goes with it.
void OnEnterKey(QWidget* control, std::function<void()> run);
// Enter in the control gives the focus to the next box of its row of boxes.
// With `when`, only while it holds; otherwise the key reaches the control.
void EnterMovesTo(QWidget* control, QWidget* next, std::function<bool()> when = {});
// The same for another key (Qt::Key, no modifier but the keypad's): an arrow that moves on.
void OnKey(QWidget* control, int key, std::function<void()> run);

// Enter (either key) without Control in a window: presses the push button that has the
// window's focus, when it is enabled. True when the key was such an Enter: the window takes
// it whether or not a button had the focus.
bool EnterPressesFocusedButton(const QKeyEvent* e, QWidget* window);

// The digit of a main-row key pressed with Shift (3 for Shift+3, whether the layout gives
// the digit or its sign: "#", "$", "%", "^", "&", "*"), else -1. Not with Control.
int ShiftDigit(const QKeyEvent* e);

} // namespace ui
