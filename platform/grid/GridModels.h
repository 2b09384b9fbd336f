#pragma once
// The item models under the grid views: a table over db::DataSetModel and a tree over a
// dataset whose rows carry a key and a parent key. Both show numbers grouped, booleans as
// check boxes, and tell the delegate which cells are numbers (drawn left to right).

#include "platform/db/DataSetModel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <vector>

namespace grid {

// Extra item data role: true for a cell that holds a number.
inline constexpr int NumberRole = Qt::UserRole + 101;

// What a grid view needs of its model, whichever shape it has.
class GridModel {
public:
    virtual ~GridModel() = default;
    virtual db::DataSet* ModelDataSet() const = 0;
    virtual void SetModelDataSet(db::DataSet* ds) = 0;
    // The fields to show as model columns, in order; empty: every visible field.
    virtual void SetModelColumns(const QStringList& fields) = 0;
    virtual void SetModelCaption(const QString& field, const QString& caption) = 0;
    virtual void SetReadOnlyFields(const QSet<QString>& lowerCaseNames) = 0;
    // The field name of a model column; empty for none.
    virtual QString ColumnField(int column) const = 0;
    // The dataset's visible row number of an index, and back.
    virtual int ViewRowOf(const QModelIndex& index) const = 0;
    virtual QModelIndex IndexOfViewRow(int viewRow, int column) const = 0;
    // The dataset's visible rows in the order the view shows them, top to bottom.
    virtual QList<int> ViewRowsInOrder() const = 0;
    // The flat model over the dataset (row colours and display texts are set there).
    virtual db::DataSetModel& FlatModel() = 0;
};

class GridTableModel : public db::DataSetModel, public GridModel {
    Q_OBJECT
public:
    explicit GridTableModel(QObject* parent = nullptr);

    db::DataSet* ModelDataSet() const override { return GetDataSet(); }
    void SetModelDataSet(db::DataSet* ds) override { SetDataSet(ds); }
    void SetModelColumns(const QStringList& fields) override { SetColumns(fields); }
    void SetModelCaption(const QString& field, const QString& caption) override { SetCaption(field, caption); }
    void SetReadOnlyFields(const QSet<QString>& names) override;
    QString ColumnField(int column) const override;
    int ViewRowOf(const QModelIndex& index) const override { return index.isValid() ? index.row() : -1; }
    QModelIndex IndexOfViewRow(int viewRow, int column) const override { return index(viewRow, column); }
    QList<int> ViewRowsInOrder() const override;
    db::DataSetModel& FlatModel() override { return *this; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A choice column: its cells show the text of their value's item and are edited in
    // place (the grid's delegate), whatever the grid's editing; empty items remove it.
    void SetChoices(const QString& field, const QList<QPair<int, QString>>& items);
    const QList<QPair<int, QString>>* Choices(const QString& field) const;

private:
    QSet<QString> readOnly_;
    QHash<QString, QList<QPair<int, QString>>> choices_;   // by lower-case field
};

class DataSetTreeModel : public QAbstractItemModel, public GridModel {
    Q_OBJECT
public:
    explicit DataSetTreeModel(QObject* parent = nullptr);

    // Each row hangs under the first row whose key equals its parent key; a row whose parent
    // key is empty, names no row, or would close a loop is a top-level row.
    void SetTreeFields(const QString& keyField, const QString& parentField);
    const QString& KeyField() const { return keyField_; }
    const QString& ParentField() const { return parentField_; }

    db::DataSet* ModelDataSet() const override { return flat_.GetDataSet(); }
    void SetModelDataSet(db::DataSet* ds) override { flat_.SetDataSet(ds); }
    void SetModelColumns(const QStringList& fields) override { flat_.SetColumns(fields); }
    void SetModelCaption(const QString& field, const QString& caption) override;
    void SetReadOnlyFields(const QSet<QString>& names) override { flat_.SetReadOnlyFields(names); }
    QString ColumnField(int column) const override { return flat_.ColumnField(column); }
    int ViewRowOf(const QModelIndex& index) const override;
    QModelIndex IndexOfViewRow(int viewRow, int column) const override;
    QList<int> ViewRowsInOrder() const override;
    db::DataSetModel& FlatModel() override { return flat_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    // Node i shows the dataset's visible row i.
    struct Node {
        int parent = -1;       // node index
        int rowInParent = 0;
        QList<int> children;   // node indexes
        QString key, parentKey;
    };
    void rebuild();
    void build();
    void rowsChanged(int first, int last);
    QString fieldText(int viewRow, int fieldIndex) const;

    GridTableModel flat_;          // the rows and their cells; the tree only arranges them
    QString keyField_, parentField_;
    std::vector<Node> nodes_;
    QList<int> roots_;
};

// Draws number cells left to right inside the right-to-left grid, and every cell's text in
// the digit family (ui::DigitFontFamily) when the program has named one.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace grid
