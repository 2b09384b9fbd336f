#pragma once
// A Qt item model over a dataset, for grids: one row per visible row, one column per
// visible field (or the fields named by SetColumns). The view's current row and the
// dataset's cursor follow each other through SyncSelection in the grid layer.

#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>

namespace db {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet* ds = nullptr, QObject* parent = nullptr);

    void SetDataSet(DataSet* ds);
    DataSet* GetDataSet() const { return ds_; }
    // Field names to show, in order; empty shows every visible field.
    void SetColumns(const QStringList& fieldNames);
    void SetCaption(const QString& fieldName, const QString& caption);
    // Text shown for a value (numbers grouped, booleans as check marks …); by default the
    // field's AsString.
    std::function<QString(const Field& f, const QVariant& v)> DisplayText;
    // Colours of a whole row (for example the deleted rows of a list); false leaves the
    // view's own colours.
    std::function<bool(const DataSet& ds, int viewRow, QColor& background, QColor& text)> RowColours;
    // The picture a cell shows before its text (an icon, for example which rows may be
    // chosen); a null value shows none.
    std::function<QVariant(const DataSet& ds, int viewRow, const Field& f)> Decoration;
    // The text colour of one cell (amounts of one side drawn apart); an invalid colour
    // leaves the row's.
    std::function<QColor(const DataSet& ds, int viewRow, const Field& f)> CellTextColour;
    // The background of one cell likewise.
    std::function<QColor(const DataSet& ds, int viewRow, const Field& f)> CellBackground;
    int FieldIndex(int column) const;
    int ColumnOf(QStringView fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void SetEditable(bool e) { editable_ = e; }

private:
    void rebuildColumns();
    QPointer<DataSet> ds_;
    QStringList wanted_;
    QList<int> cols_;
    QHash<QString, QString> captions_;
    bool editable_ = false;
};

} // namespace db
