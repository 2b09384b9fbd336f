/*
 * Presents a dataset to Qt views as a flat table, reading each cell from the dataset on demand and
 * keeping no copy of the rows. The state of its own that matters is a list mapping each shown
 * column to a field index, and nearly every method goes through it. That list is rebuilt inside a
 * model reset whenever the dataset, its contents or the wanted names change. Dataset signals are
 * passed on as model signals, while edits travel the other way, through the dataset's cursor and
 * its edit and post cycle.
 */
#include "platform/db/DataSetModel.h"

namespace db {

DataSetModel::DataSetModel(DataSet* ds, QObject* parent) : QAbstractTableModel(parent) { SetDataSet(ds); }

void DataSetModel::SetDataSet(DataSet* ds)
{
    beginResetModel();
    // The old dataset is disconnected before the pointer changes; otherwise its signals would
    // still reach this model and be answered with the new dataset's rows.
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds_) {
        // Field indexes may differ after a reopening, so the columns are worked out again between
        // the two reset calls and views never see old indexes with new rows.
        connect(ds_, &DataSet::Reset, this, [this] {
            beginResetModel();
            rebuildColumns();
            endResetModel();
        });
        connect(ds_, &DataSet::RowChanged, this, [this](int row) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        connect(ds_, &DataSet::RowInserted, this, [this](int row) {
            beginInsertRows({}, row, row);
            endInsertRows();
        });
        connect(ds_, &DataSet::RowRemoved, this, [this](int row) {
            beginRemoveRows({}, row, row);
            endRemoveRows();
        });
    }
    rebuildColumns();
    endResetModel();
}

void DataSetModel::SetColumns(const QStringList& fieldNames)
{
    beginResetModel();
    wanted_ = fieldNames;
    rebuildColumns();
    endResetModel();
}

void DataSetModel::SetCaption(const QString& fieldName, const QString& caption)
{
    // Keyed in lower case, as headerData looks it up, so a caption can be set before the dataset
    // opens or the column is shown.
    captions_.insert(fieldName.toLower(), caption);
    const int c = ColumnOf(fieldName);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

// Callers wrap this in a model reset, since the column count may change. A closed dataset leaves
// no columns. Wanted names without a field are skipped and later ones move up: for A, B, C with B
// absent, column 1 is C.
void DataSetModel::rebuildColumns()
{
    cols_.clear();
    if (!ds_ || !ds_->Active())
        return;
    if (wanted_.isEmpty()) {
        for (int i = 0; i < ds_->FieldCount(); ++i)
            if (ds_->Fields(i).Visible())
                cols_ << i;
    } else {
        for (const QString& n : wanted_)
            if (Field* f = ds_->FindField(n))
                cols_ << f->Index();
    }
}

int DataSetModel::FieldIndex(int column) const { return cols_.value(column, -1); }

int DataSetModel::ColumnOf(QStringView fieldName) const
{
    if (!ds_ || !ds_->Active())
        return -1;
    for (int c = 0; c < cols_.size(); ++c)
        if (ds_->Fields(cols_[c]).FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() || !ds_ || !ds_->Active() ? 0 : ds_->ViewRowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cols_.size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!ds_ || !ds_->Active() || !index.isValid() || index.column() >= cols_.size())
        return {};
    const int fi = cols_[index.column()];
    const Field& f = ds_->Fields(fi);
    const QVariant v = ds_->ViewValue(index.row(), fi);
    switch (role) {
    case Qt::DisplayRole:
        // Booleans give no text here; the check state role below draws them.
        if (f.Kind() == FieldKind::Boolean)
            return {};
        return DisplayText ? DisplayText(f, v) : ValueConv::AsString(v, f.Kind());
    case Qt::EditRole:
        return v;
    case Qt::DecorationRole:
        return Decoration ? Decoration(*ds_, index.row(), f) : QVariant();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The cell's own colour comes first; an invalid one falls through to the row's colours.
        if (role == Qt::ForegroundRole && CellTextColour)
            if (const QColor c = CellTextColour(*ds_, index.row(), f); c.isValid())
                return c;
        if (role == Qt::BackgroundRole && CellBackground)
            if (const QColor c = CellBackground(*ds_, index.row(), f); c.isValid())
                return c;
        QColor back, text;
        if (RowColours && RowColours(*ds_, index.row(), back, text))
            return role == Qt::BackgroundRole ? back : text;
        return {};
    }
    case Qt::CheckStateRole:
        if (f.Kind() == FieldKind::Boolean)
            return ValueConv::AsBoolean(v) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        switch (f.Kind()) {
        case FieldKind::Integer:
        case FieldKind::LargeInt:
        case FieldKind::Float:
        case FieldKind::Numeric:
            // On the cell's right whatever the direction: the units of a column's
            // amounts one under another, as on a ledger's page.
            return int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal || !ds_ || !ds_->Active() || section >= cols_.size())
        return QAbstractTableModel::headerData(section, o, role);
    const Field& f = ds_->Fields(cols_[section]);
    return captions_.value(f.FieldName().toLower(), f.DisplayLabel());
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    if (editable_ && ds_ && ds_->CanModify())
        fl |= Qt::ItemIsEditable;
    if (ds_ && ds_->Active() && index.isValid() && ds_->Fields(cols_[index.column()]).Kind() == FieldKind::Boolean)
        fl |= Qt::ItemIsUserCheckable;
    return fl;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!editable_ || !ds_ || !index.isValid())
        return false;
    // Fields write to the dataset's current row, so the cursor must move before Edit. Each changed
    // cell is posted by itself.
    ds_->MoveToViewRow(index.row());
    ds_->Edit();
    QVariant v = value;
    // A check box sends a Qt::CheckState number, so 2 becomes true, while 0 and 1 become false.
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    ds_->Fields(cols_[index.column()]).SetValue(v);
    ds_->Post();
    return true;
}

} // namespace db
