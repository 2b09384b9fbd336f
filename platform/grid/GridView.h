#pragma once
// The table grid: a right-to-left table view over a dataset, with the shared grid
// behaviour of GridBase, a filter row under the column captions and a footer of column
// summaries.
//
//   auto* G_Company = new grid::GridView(this);
//   G_Company->SetColumns({{"Co_Name", "نام شركت", 200}, {"sal", "سال مالي", 80}});
//   G_Company->SetDataSet(&MSCompany);

#include "platform/grid/GridBase.h"

#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <functional>

class QLineEdit;

namespace grid {

// A caption over a group of columns (a banded grid's band): it spans the group's shown
// columns wherever the user has moved or sized them, and is shown while one of them is.
struct GridBand {
    QString caption;
    QStringList fields;
};

// A horizontal header that keeps a band under the captions for the filter row, and a row
// over them for the captions of the column groups (SetCaptionBands).
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);
    void SetBandHeight(int h);
    int BandHeight() const { return band_; }
    // The groups' captions over the columns; `column` gives a field's logical section (-1
    // for none). An empty list takes the row away.
    void SetCaptionBands(const QList<GridBand>& bands, std::function<int(const QString&)> column);
    const QList<GridBand>& CaptionBands() const { return groups_; }
    int CaptionHeight() const { return groups_.isEmpty() ? 0 : captionHeight_; }
    // The group's span in the viewport over its shown columns; empty when none is shown.
    QRect CaptionRect(int band) const;
    // The width at the leading edge that frozen columns cover: a caption is written in the
    // part of its group left in view.
    void SetLeadingCover(int width);
    QSize sizeHint() const override;

signals:
    void BandMoved();

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool inGroup(int logicalIndex) const;

    int band_ = 0;
    int captionHeight_ = 0;
    int cover_ = 0;
    QList<GridBand> groups_;
    std::function<int(const QString&)> column_;
};

class GridView : public QTableView, public GridBase {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // Cells the user may change (the dataset must allow editing); read-only columns stay.
    void SetEditable(bool on);

    // A choice column: the cells of `field` (a field the screen fills, such as a calculated
    // one, not the query's) show the text of their value's item and are edited in place by a
    // drop-down of the items (a double click, a click on the current cell or a typed key),
    // even in a read-only grid. The value picked goes to `chosen` with the dataset on the
    // cell's row, not into the dataset: the screen keeps it and recalculates the row.
    void SetChoiceColumn(const QString& field, const QList<QPair<int, QString>>& items,
                         std::function<void(int value)> chosen);
    // The item texts of a choice column, in order.
    QStringList ChoiceTexts(const QString& field) const;
    // Picks `value` on the dataset's current row as the drop-down does.
    void Choose(const QString& field, int value);

    // A button column: the cells of `field`, a true-or-false field of the dataset, show a
    // button captioned `text`, live on the rows where the field is true. A click on a live
    // button, or Space on its current cell, makes its row the dataset's current row and then
    // calls `pressed` (once the event is done, so it may ask questions and read the list
    // again). The column is a command: exports and prints leave it out.
    void SetButtonColumn(const QString& field, const QString& text, std::function<void()> pressed);
    // Whether the button of the shown row `row` in the button column `field` is live.
    bool ButtonLive(const QString& field, int row) const;
    bool IsButtonColumn(const QString& field) const { return buttons_.contains(field.toLower()); }
    // The press of the current row's button, as the mouse does it, at once.
    void ClickButton(const QString& field);

    // Footer of summaries, one per column given a SummaryKind.
    void SetFooterVisible(bool on);
    bool FooterVisible() const { return footerOn_; }
    QVariant SummaryValue(const QString& field) const;
    QString SummaryText(const QString& field) const;
    // A summary the screen works out itself over the dataset (e.g. a balance whose sign is
    // in another column); it replaces the column's SummaryKind, which must not be None.
    void SetSummaryFunction(const QString& field, std::function<QVariant(const db::DataSet&)> fn);
    // Text after every summary the footer shows ("ريال"); none by default.
    void SetSummarySuffix(const QString& suffix);
    QWidget* Footer() const;

    // The filter row: what is typed under a caption keeps the rows whose text in that
    // column holds it, without regard to case, through the dataset's filter (joined with
    // AND to the filter the dataset had before). A leading operator (=, <>, >, >=, <, <=,
    // typed or chosen on the editor's menu) compares the cell with what follows instead:
    // a number column as a number once a whole number follows, another as text.
    void SetFilterRowVisible(bool on);
    bool FilterRowVisible() const { return filterOn_; }
    QLineEdit* FilterEditor(const QString& field) const;
    void SetFilterText(const QString& field, const QString& text);
    void ClearFilterRow();
    // The dataset filter the row's texts make (empty when nothing is typed).
    QString FilterRowExpression() const;

    // Captions over groups of columns (a banded grid), in a row over the columns' captions; a
    // column of no group keeps its caption over both rows. An empty list takes the row away.
    void SetBands(const QList<GridBand>& bands);
    int BandCount() const;
    // Whether the band shows: one of its columns is shown.
    bool BandShown(int band) const;
    // Its span over the header's viewport as the columns are now; empty when not shown.
    QRect BandRect(int band) const;

    // Leading columns that stay at the grid's leading edge (the right) while the others
    // scroll under them, such as a banded grid's account band: the fields given, first
    // among the columns and kept first, shown again by a view of their own over that edge.
    // It shares the grid's rows, current row and selection, and follows its scrolling, the
    // columns' widths (sized from either), shown columns, row heights, bands and filter
    // row. An empty list takes it away.
    void SetFrozenFields(const QStringList& fields);
    QStringList FrozenFields() const { return frozenFields_; }
    // The view of the frozen columns; null without any.
    QTableView* FrozenView() const;
    // Also leaves no cell of another column under the frozen ones.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // A preview of a text field under each row's cells, across the whole row, wrapped to
    // the grid's width and cut after maxLines lines; a row whose text is empty keeps its
    // height. An empty field shows no preview.
    void SetPreview(const QString& field, int maxLines);
    QString PreviewField() const { return previewField_; }
    // The lines the preview of a row (shown order) takes; 0 without a preview.
    int PreviewLineCount(int row) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void updateGeometries() override;
    void styleApplied(const GridStyleSheet& sheet) override;
    void modelWasReset() override;
    void layoutChanged() override;
    void summariesChanged() override;
    void dataSetAboutToChange() override;
    QStringList footerTexts(const QStringList& fields) const override;
    bool isCommandColumn(const QString& field) const override;

private:
    class FooterStrip;
    class CellDelegate;
    class FrozenColumns;
    struct ButtonColumn {
        QString text;
        std::function<void()> pressed;
    };
    void useCellDelegate();
    void pressButton(const QString& field, int row);
    QString previewText(int row) const;
    int previewTextWidth() const;
    QRect previewRect(int row) const;   // in the viewport; empty without a preview
    void layoutPreviewRows();
    void paintPreviews();
    void placeFooter();
    void placeFilterEditors();
    void syncFilterEditors();
    void applyFilterRow();
    void invalidateSummaries();
    bool isFrozen(const QString& field) const;
    void keepFrozenLeading();
    void syncFrozen();
    void placeFrozen();

    GridTableModel* tableModel_;
    GridHeader* gridHeader_;
    FooterStrip* footer_;
    bool footerOn_ = false, filterOn_ = false, placing_ = false, filtering_ = false;
    QHash<QString, QLineEdit*> filterEdits_;    // by lower-case field
    bool baseSaved_ = false;
    QString baseFilter_;
    bool baseFiltered_ = false;
    mutable QHash<QString, QVariant> summaries_;   // by lower-case field
    QHash<QString, std::function<QVariant(const db::DataSet&)>> summaryFns_;  // by lower-case field
    mutable bool summariesValid_ = false;
    QHash<QString, std::function<void(int)>> chosen_;   // by lower-case field
    QHash<QString, ButtonColumn> buttons_;              // by lower-case field
    QString previewField_;
    int previewLines_ = 0;
    int previewWidth_ = -1;   // the viewport's width the rows were laid out for
    FrozenColumns* frozen_ = nullptr;
    QStringList frozenFields_;
    bool syncingFrozen_ = false;
};

// A grid named `name` over the dataset with its columns, the last one taking the rest of
// the width: the lists of the dialogs and pages.
GridView* NewBoundGrid(QWidget* parent, const char* name, db::DataSet* ds, const QList<GridColumn>& columns);

} // namespace grid
