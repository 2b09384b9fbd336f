#pragma once
// The chooser of whom a statement on the account report frame is for (the shareholder's,
// the cashier's): a framed panel over the window with its caption, the name and code
// searches filtering the list by the search pattern, the list's grid and the "انتخاب" and
// "بازگشت" buttons. Enter or Down in a search box goes to the grid, Enter in the grid (or a
// double click) chooses; with clearOnDelete, Delete empties a search box.

#include "platform/grid/GridBase.h"
#include "platform/widgets/Forward.h"

#include <QList>
#include <QString>
#include <functional>

class QEvent;
class QObject;
class QWidget;
namespace db {
class DataSet;
}

struct TStatementChooser {
    QFrame* panel = nullptr;
    QLineEdit* name = nullptr;   // E_Name
    QLineEdit* code = nullptr;   // E_Code
    grid::GridView* grid = nullptr;   // cxGrid2
    QPushButton* choose = nullptr;   // B_Choose
    QPushButton* back = nullptr;     // B_ChooserBack
    bool clearOnDelete = false;

    // The panel made on `form` (hidden), its boxes' keys going to `form`'s event filter;
    // the searches filter `list` on nameField and codeField.
    static TStatementChooser Make(QWidget* form, const char* panelName, const QString& caption, const QString& nameCaption,
                                  const QString& codeCaption, db::DataSet* list, const QString& nameField,
                                  const QString& codeField, const QList<grid::GridColumn>& columns);
    // The searches emptied (without filtering), the list unfiltered, the name box focused.
    void Reset(db::DataSet* list) const;
    // Centred in its window.
    void Centre() const;
    // The keys of the chooser's boxes and grid (from the form's event filter): true when
    // taken; Enter in the grid runs `chosen`.
    bool Key(QObject* o, QEvent* e, const std::function<void()>& chosen) const;
};
