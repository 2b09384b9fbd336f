#pragma once
// The retail dialogs' touch keyboard: a row of digit keys, "000", "+", Backspace and Enter
// that take no focus and send their key to the box that has it, as a typed key would.

class QWidget;

// The keyboard as a panel owned by `parent`, named `name`.
QWidget* NewTouchKeyboard(QWidget* parent, const char* name = "PTouch");
