#pragma once
// Helpers the list screens share: the grid's popup menu (exports, columns, saving and
// resetting the layout) and the incremental search box.

#include <QObject>
#include <QString>

class QLineEdit;
class QMenu;
class QWidget;

namespace grid {

class GridBase;

// Adds the grid's commands to a menu: the four exports (shown only while the grid may
// export, GridBase::CanExport), a submenu of the columns to show or hide, saving and
// resetting the layout.
void AddGridCommands(QMenu& menu, GridBase& grid);
// A menu of those commands, owned by `parent`.
QMenu* CreateGridMenu(GridBase& grid, QWidget* parent);
// The grid opens that menu on a right click (a new menu each time, so that it shows the
// columns and the export switch as they are then).
void InstallGridMenu(GridBase& grid);

// Typing in the box moves the grid to the first row whose column text begins with what
// was typed; Up, Down, Page Up and Page Down move the grid's row while the box keeps the
// focus.
class IncrementalSearch : public QObject {
    Q_OBJECT
public:
    // field empty: the grid's current column.
    IncrementalSearch(QLineEdit* box, GridBase* grid, const QString& field = {});
    void SetField(const QString& field) { field_ = field; }
    const QString& Field() const { return field_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* box_;
    GridBase* grid_;
    QString field_;
};

} // namespace grid
