/*
 * Builds a list picker on a caller's form and handles its keys. Make wires the two search boxes
 * straight to the data set, so typing filters the list without passing through the form, while key
 * presses go to the form's event filter, which hands them on to Key. The struct holds plain
 * pointers to widgets that the form owns through the panel, so copies of it share the same
 * widgets. Reset readies the picker for a new choice; showing the panel is left to the caller.
 */
#include "ledger/UStatementChooser.h"

#include "core/UTextUtils.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/GridCells.h"
#include "platform/widgets/Placement.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TStatementChooser TStatementChooser::Make(QWidget* form, const char* panelName, const QString& caption,
                                          const QString& nameCaption, const QString& codeCaption, db::DataSet* list,
                                          const QString& nameField, const QString& codeField,
                                          const QList<grid::GridColumn>& columns)
{
    TStatementChooser c;
    c.panel = ui::Named(new QFrame(form), panelName);
    c.panel->setFrameShape(QFrame::Box);
    c.panel->setAutoFillBackground(true);
    auto* cv = new QVBoxLayout(c.panel);
    auto* title = new QLabel(caption, c.panel);
    QFont strong = title->font();
    strong.setBold(true);
    title->setFont(strong);
    title->setAlignment(Qt::AlignCenter);
    cv->addWidget(title);
    auto* searches = new QGridLayout;
    c.name = ui::Named(new QLineEdit(c.panel), "E_Name");
    c.code = ui::Named(new ui::LatinEdit(c.panel), "E_Code");
    c.code->setLayoutDirection(Qt::LeftToRight);
    ui::CaptionRows(searches, c.panel, 0, 0, {{nameCaption, c.name}, {codeCaption, c.code}});
    cv->addLayout(searches);
    c.grid = ui::Named(new grid::GridView(c.panel), "cxGrid2");
    c.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grid->SetDataSet(list);
    c.grid->SetColumns(columns);
    c.grid->installEventFilter(form);
    cv->addWidget(c.grid, 1);
    auto* cb = new QHBoxLayout;
    c.choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), c.panel), "B_Choose");
    c.back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), c.panel), "B_ChooserBack");
    cb->addStretch(1);
    cb->addWidget(c.choose);
    cb->addWidget(c.back);
    cv->addLayout(cb);
    c.panel->hide();
    for (QLineEdit* e : {c.name, c.code})
        e->installEventFilter(form);
    // The lambdas copy the list pointer and the field name, not the struct, which is a local here.
    // The list must therefore live as long as the connections, which end with the form.
    QObject::connect(c.name, &QLineEdit::textChanged, form,
                     [list, nameField](const QString& t) { ApplySearchFilter(t.trimmed(), list, nameField); });
    QObject::connect(c.code, &QLineEdit::textChanged, form,
                     [list, codeField](const QString& t) { ApplySearchFilter(t.trimmed(), list, codeField); });
    return c;
}

void TStatementChooser::Reset(db::DataSet* list) const
{
    {
        // Without the blockers, clearing a box that holds text would emit textChanged and run a
        // search with empty text just before the filter is dropped below.
        const QSignalBlocker b1(name), b2(code);
        name->clear();
        code->clear();
    }
    list->SetFiltered(false);
    grid->SyncSelection();
    name->setFocus();
}

void TStatementChooser::Centre() const
{
    ui::CentreInParent(panel);
}

bool TStatementChooser::Key(QObject* o, QEvent* e, const std::function<void()>& chosen) const
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == name || o == code) {
        if (enter || k->key() == Qt::Key_Down) {
            grid->setFocus();
            return true;
        }
        if (clearOnDelete && k->key() == Qt::Key_Delete) {
            // Signals are not blocked here, so the clearing runs the search again with empty text.
            static_cast<QLineEdit*>(o)->clear();
            return true;
        }
    } else if (o == grid && enter) {
        chosen();
        return true;
    }
    // False leaves the key to the widget itself, so ordinary typing still reaches the boxes.
    return false;
}
