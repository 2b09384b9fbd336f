#pragma once
// A form laid out in a grid: caption-and-box cells, each caption in its column and its box in
// the next; a row of them from the given column on (CaptionCells), or one a row from the
// given row down (CaptionRows).

#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <initializer_list>
#include <utility>

namespace ui {

inline void CaptionCells(QGridLayout* grid, QWidget* parent, int row, int column,
                         std::initializer_list<std::pair<QString, QWidget*>> cells)
{
    for (const auto& [caption, box] : cells) {
        grid->addWidget(new QLabel(caption, parent), row, column++);
        grid->addWidget(box, row, column++);
    }
}

inline void CaptionRows(QGridLayout* grid, QWidget* parent, int row, int column,
                        std::initializer_list<std::pair<QString, QWidget*>> cells)
{
    for (const auto& [caption, box] : cells) {
        grid->addWidget(new QLabel(caption, parent), row, column);
        grid->addWidget(box, row++, column + 1);
    }
}

} // namespace ui
