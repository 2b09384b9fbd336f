#pragma once
// The pieces the model and colour screens lay out alike: a caption with its search box, a
// framed list (with its name filter) and the column of buttons between two lists (the
// moves between the lists are core/UAssignPanes.h's).

#include "platform/widgets/Forward.h"

#include <QString>
#include <initializer_list>

class QWidget;

namespace variants {

// A row of the caption, the box (stretched) and as much room again after it.
QBoxLayout* SearchRow(QWidget* parent, const QString& caption, QLineEdit* box);
// A frame with the caption around the widget, with the name filter "نام طرح :" above it
// when one is given.
QGroupBox* Band(QWidget* parent, const QString& caption, QWidget* list, QLineEdit* filter = nullptr);
// A button that Enter in the dialog does not press.
QPushButton* Button(QWidget* parent, const QString& caption, const char* name);
// The buttons one under the other, centred in the column.
QBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons);

} // namespace variants
