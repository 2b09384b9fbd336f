/*
 * Builds the layout pieces that the model and colour screens share; the widgets made here get a
 * parent, while the returned layouts wait for the caller to put them into its own.
 */
#include "goods/variants/UVariantParts.h"

#include "platform/widgets/Boxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace variants {

QBoxLayout* SearchRow(QWidget* parent, const QString& caption, QLineEdit* box)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(box, 1);
    row->addStretch(1);
    return row;
}

QGroupBox* Band(QWidget* parent, const QString& caption, QWidget* list, QLineEdit* filter)
{
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    // With no filter no row is made, and the list takes the whole frame.
    if (filter) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("نام طرح :"), box));
        row->addWidget(filter, 1);
        l->addLayout(row);
    }
    l->addWidget(list);
    return box;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    return ui::PlainButton(parent, caption, name);
}

QBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    // Equal stretches above and below hold the buttons in the middle at whatever height the lists
    // beside them have.
    column->addStretch(1);
    for (QPushButton* b : buttons)
        column->addWidget(b);
    column->addStretch(1);
    return column;
}

} // namespace variants
