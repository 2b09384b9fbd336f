#pragma once
// Enter (either key, with no modifier but the keypad's) in a control runs a call instead of
// reaching the control or its window: a barcode box that looks its code up and stays, a
// list whose Enter moves the focus on.

#include <functional>

class QWidget;

namespace ui {

// The filter belongs to the control and goes with it.
void OnEnterKey(QWidget* control, std::function<void()> run);

} // namespace ui
