#pragma once
// A form laid out in a grid: caption-and-box cells, each caption in its column and its box in
// the next; a row of them from the given column on (CaptionCells), one a row from the given
// row down (CaptionRows), or a given number of them a row, filling the grid row by row
// (CaptionFlow).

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

// Each call puts a caption and its box in the next pair of columns of the grid, `perRow`
// pairs a row from column 0 and the given row down, and gives the box back:
//
//   ui::CaptionFlow add(grid, panel, 2);
//   L_Code = add(QStringLiteral("کد :"), valueLabel(panel, "L_Code"));
class CaptionFlow {
public:
    CaptionFlow(QGridLayout* grid, QWidget* parent, int perRow, int row = 0)
        : grid_(grid), parent_(parent), perRow_(perRow), row_(row)
    {
    }

    template <class Box>
    Box* operator()(const QString& caption, Box* box)
    {
        grid_->addWidget(new QLabel(caption, parent_), row_, pair_ * 2);
        grid_->addWidget(box, row_, pair_ * 2 + 1);
        if (++pair_ == perRow_) {
            pair_ = 0;
            ++row_;
        }
        return box;
    }
    // The row the next pair goes in.
    int Row() const { return row_; }

private:
    QGridLayout* grid_;
    QWidget* parent_;
    int perRow_;
    int row_;
    int pair_ = 0;
};

} // namespace ui
