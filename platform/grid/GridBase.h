#pragma once
// What the table grid and the tree grid share: columns as the screen designs them, the
// layout the user makes of them (order, widths, visibility) with saving and restoring in
// the user's settings, style sheets, the "no data" text, the incremental search and the
// view's current row following the dataset's cursor both ways.
//
// Layouts are kept with QSettings under the application's organisation and name, in the
// group "GridLayouts/<form name>/<grid name>": "Fields" (every column's field, in shown
// order), "Widths" (pixels) and "Visible" ("1"/"0"), one entry per field.

#include "platform/grid/GridFormat.h"
#include "platform/grid/GridModels.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QHeaderView;

namespace grid {

struct GridStyleSheet;

// The width of a column that shows a whole text like `sample` (a goods code of the longest
// form the goods groups make by default) in the application's font, with the cell's margins.
int TextColumnWidth(const QString& sample = QStringLiteral("12-001-00000001"));

struct GridColumn {
    QString field;             // the dataset's field
    QString caption;           // empty: the field's display label
    int width = -1;            // pixels; -1: the view's default width
    bool visible = true;
    bool readOnly = false;
    SummaryKind summary = SummaryKind::None;   // footer of a table grid
    QString summaryFormat = QString();         // its display format (FormatNumber); empty: grouped
};

// What a grid shows: its visible columns in shown order, its rows as shown (the dataset's
// filter applies). Exports write this.
struct ShownGrid {
    QString name, title;
    QStringList fields, captions;
    QList<db::FieldKind> kinds;
    QList<int> widths;
    QList<QVector<QVariant>> rows;   // values, one per column
    QStringList footer;              // the footer's texts, one per column; empty without a footer
};

class GridBase {
public:
    virtual ~GridBase();

    QAbstractItemView* View() const { return view_; }
    QHeaderView* Header() const { return header_; }
    GridModel* Model() const { return model_; }

    void SetDataSet(db::DataSet* ds);
    db::DataSet* DataSet() const { return model_ ? model_->ModelDataSet() : nullptr; }

    // Columns as designed. Without SetColumns the grid shows every visible field.
    void SetColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& Columns() const { return defs_; }
    void SetColumnCaption(const QString& field, const QString& caption);
    void SetColumnWidth(const QString& field, int width);
    void SetColumnVisible(const QString& field, bool visible);
    void SetColumnReadOnly(const QString& field, bool readOnly);
    bool IsColumnReadOnly(const QString& field) const;
    // The footer's summary of a column (table grids).
    void SetColumnSummary(const QString& field, SummaryKind kind);
    SummaryKind ColumnSummary(const QString& field) const;
    // The display format of the column's summary (grid::FormatNumber), such as
    // "###,###,###,###,###.ريال" for sums in rials; empty shows the number grouped.
    void SetColumnSummaryFormat(const QString& field, const QString& format);
    QString ColumnSummaryFormat(const QString& field) const;
    QString ColumnCaption(const QString& field) const;

    // The layout as it is now (the user may have moved, sized, hidden columns).
    QStringList FieldOrder() const;    // every column, in shown order
    QStringList ShownFields() const;   // the visible columns, in shown order
    bool IsColumnShown(const QString& field) const;
    int ColumnWidth(const QString& field) const;
    // Narrows the column (down to minWidth) by what the shown columns are wider than the
    // view, so that they show whole after another column was shown (a tick column).
    void FitByNarrowing(const QString& field, int minWidth);
    // As the user does it; the last visible column cannot be hidden.
    void ShowColumn(const QString& field, bool shown);
    // To `position` among every column (0 is the first shown).
    void MoveColumn(const QString& field, int position);
    // The field of the current cell, else the first shown field.
    QString CurrentField() const;
    // The model column of a field; -1 for none.
    int ModelColumn(const QString& field) const;

    // Saved layouts. The names default to the window's and the view's object names.
    void SetLayoutName(const QString& form, const QString& grid);
    QString LayoutFormName() const;
    QString LayoutGridName() const;
    static QString LayoutSettingsGroup(const QString& form, const QString& grid);
    bool SaveLayout() const;
    // False when nothing was saved; the layout stays as it is.
    bool RestoreLayout();
    // Back to the designed layout; forgets the saved one.
    void ResetLayout();

    // Colours of whole rows, such as deleted rows drawn apart; false keeps the grid's own.
    void SetRowColours(std::function<bool(const db::DataSet& ds, int viewRow, QColor& background, QColor& text)> fn);
    // The picture of a cell before its text (the state picture of a tree's rows); a null
    // value shows none.
    void SetCellDecoration(std::function<QVariant(const db::DataSet& ds, int viewRow, const db::Field& f)> fn);
    // The text colour of single cells; an invalid colour keeps the row's.
    void SetCellTextColour(std::function<QColor(const db::DataSet& ds, int viewRow, const db::Field& f)> fn);
    void SetCellBackground(std::function<QColor(const db::DataSet& ds, int viewRow, const db::Field& f)> fn);

    // A null sheet leaves the grid as it is.
    void SetGridStyleSheet(const GridStyleSheet* sheet);
    const GridStyleSheet* GridStyle() const { return style_; }

    // The screen's own export right, besides the group's switch (SetExportAllowed);
    // CanExport is both.
    void SetExportRight(std::function<bool()> right) { exportRight_ = std::move(right); }
    bool CanExport() const;
    // The file name an export proposes, without its suffix: the screen's own when it gives
    // one (read at each export), else the window's title, else the view's name.
    void SetExportName(std::function<QString()> name) { exportName_ = std::move(name); }
    QString ExportName() const;

    ShownGrid Shown() const;
    QString NoDataText() const;
    // Moves to the first row, in shown order, whose text in the field (empty: the current
    // field) begins with `text`, without regard to case and in the texts' comparison form
    // (db::FarsiFold). False when none does.
    bool SearchText(const QString& field, const QString& text);
    // Puts the view's current row on the dataset's current row.
    void SyncSelection();
    // The dataset's view rows of the rows the user selected, in ascending order (a grid
    // that allows selecting several rows).
    QList<int> SelectedViewRows() const;

protected:
    explicit GridBase(QAbstractItemView* view);
    // Called by the view's constructor once its model and header exist: right to left,
    // whole rows selected one at a time, read-only until the screen allows editing.
    void attach(GridModel* model, QAbstractItemModel* itemModel, QHeaderView* header);
    // Paints the "no data" text over an empty grid; the view calls it after painting.
    void paintNoData();
    virtual void styleApplied(const GridStyleSheet&) {}
    // After the model was reset and the columns laid out again.
    virtual void modelWasReset() {}
    // After the columns were laid out (moved, sized, shown or hidden).
    virtual void layoutChanged() {}
    virtual void summariesChanged() {}
    // Before SetDataSet puts another dataset under the grid.
    virtual void dataSetAboutToChange() {}
    // The footer's texts of the fields, when the grid shows a footer.
    virtual QStringList footerTexts(const QStringList& fields) const { Q_UNUSED(fields); return {}; }
    // A column of commands (buttons), not data: shown, but neither exported nor printed.
    virtual bool isCommandColumn(const QString& field) const { Q_UNUSED(field); return false; }

private:
    struct ColumnState {
        QString field;
        int width = -1;
        bool visible = true;
    };
    GridColumn* findDef(const QString& field);
    const GridColumn* findDef(const QString& field) const;
    GridColumn& def(const QString& field);
    ColumnState* findState(const QString& field);
    const ColumnState* findState(const QString& field) const;
    QList<ColumnState> designLayout() const;
    void pushDefsToModel();
    void refreshColumns();
    void applyLayout();
    void headerMoved();
    void headerResized(int logical, int newSize);
    void viewMoved(const QModelIndex& current);
    void dataSetMoved();

    QAbstractItemView* view_;
    GridModel* model_ = nullptr;
    QAbstractItemModel* itemModel_ = nullptr;
    QHeaderView* header_ = nullptr;
    QList<GridColumn> defs_;
    bool explicitColumns_ = false;
    QStringList modelFields_;        // lower case, by model column
    QList<ColumnState> current_;     // every column known, in shown order
    bool applying_ = false, resetting_ = false, syncing_ = false;
    // The fields whose columns a screen stretched over the width the others leave: a reset
    // of the model (a result made again) gives its header new sections, which take them
    // back, so that the column still gives way to a scroll bar.
    QStringList stretched_;
    QString layoutForm_, layoutGrid_;
    const GridStyleSheet* style_ = nullptr;
    std::function<bool()> exportRight_;
    std::function<QString()> exportName_;
};

} // namespace grid
