#pragma once
// A dataset: named fields and rows held in memory with a current row, filters, locate
// and, for the kinds that allow it, editing. Query, StoredProc, Table and MemTable are
// datasets; grids show any dataset through DataSetModel.
//
// Cursor semantics follow the classic record-set model the screens are written for:
// Eof() is true for an empty dataset or after Next() on the last row (the cursor stays on
// the last row); Bof() likewise at the start.

#include "platform/db/Field.h"
#include "platform/db/RowStore.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class FilterExpr;

enum class LocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };
    using Row = QVector<QVariant>;
    using Bookmark = qint64;
    using Hook = std::function<void(DataSet&)>;
    struct Column {
        QString name;
        FieldKind kind;
    };

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    void Open();
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    void SetActive(bool a) { a ? Open() : Close(); }
    // Re-reads the rows and keeps the cursor on the same row number.
    void Refresh();
    // Refresh when open, else Open.
    void Reopen() { Active() ? Refresh() : Open(); }

    // Cursor
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int n);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return view_.empty(); }
    int RecordCount() const { return int(view_.size()); }
    int RecNo() const { return cur_ < 0 ? 0 : cur_ + 1; }   // 1-based, 0 when empty
    void SetRecNo(int recNo);

    // Fields
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int i) { return *fields_.at(i); }
    const Field& Fields(int i) const { return *fields_.at(i); }
    // Names are found without regard to case; after the first look-up of a name a later
    // one costs the same however many fields there are.
    Field& FieldByName(QStringView name);             // raises db::Error when absent
    const Field& FieldByName(QStringView name) const;
    Field* FindField(QStringView name);
    QStringList FieldNames() const;
    // Calculated fields are declared before Open and filled by OnCalcFields for each row.
    void AddCalculatedField(const QString& name, FieldKind kind);
    Hook OnCalcFields;
    // Runs OnCalcFields again for one shown row (RowChanged follows) or for every row
    // (views reload), when what the calculated fields show has changed outside the row.
    void RecalculateRow(int viewRow);
    void RecalculateAll();

    // Client-side filter: comparisons (= <> < > <= >=), LIKE with '*'/'%' and '?'/'_',
    // IS [NOT] NULL, IN (...), AND, OR, NOT, parentheses; text compared without case by
    // default. "Name = 'ab*'" matches names starting with "ab". Raises db::Error on bad text.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return filterText_; }
    void SetFiltered(bool on);   // switched off, the cursor stays on its row
    bool Filtered() const { return filtered_; }
    void SetFilterCaseInsensitive(bool ci);
    std::function<bool(DataSet&)> OnFilterRecord;

    // The order of the rows read: fields joined by ';' ("K_Name1;K_Code"), ascending, each
    // compared as CompareValues compares its kind (text without regard to case), rows of
    // equal keys in the order read; empty keeps the order read. It stays through opening,
    // refreshing and filtering; the cursor keeps its row. A field the open dataset lacks
    // raises db::Error; one a later result lacks is passed over.
    void SetSortFields(const QString& fields);
    const QString& SortFields() const { return sortText_; }

    bool Locate(QStringView keyFields, const QVariantList& values, LocateOptions opts = {});
    bool Locate(QStringView keyField, const QVariant& value, LocateOptions opts = {})
    {
        return Locate(keyField, QVariantList{value}, opts);
    }
    // The value of resultField in the first row whose key fields equal values; the cursor
    // does not move. Null when no row matches.
    QVariant Lookup(QStringView keyFields, const QVariantList& values, QStringView resultField);

    // Editing (Table and MemTable; a read-only dataset raises db::Error).
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit, as leaving a row would.
    void CheckBrowseMode();
    State GetState() const { return state_; }
    bool Modified() const { return modified_; }
    virtual bool CanModify() const { return false; }

    Bookmark GetBookmark() const;
    bool GotoBookmark(Bookmark b);

    // While disabled, views are not told about cursor moves, only about the final state.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Row access by visible row number (0-based), for grid models.
    int ViewRowCount() const { return int(view_.size()); }
    QVariant ViewValue(int viewRow, int field) const;
    int CurrentViewRow() const { return cur_; }
    void MoveToViewRow(int viewRow) { SetRecNo(viewRow + 1); }

    // Every row, ignoring the filter (reports and exports of the whole result).
    int AllRowCount() const { return int(store_.RowCount()); }
    Row AllRow(int i) const { return store_.RowValues(i); }

    Hook BeforeOpen, AfterOpen, BeforeClose, AfterClose, AfterScroll;
    Hook BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit;
    Hook BeforePost, AfterPost, AfterCancel, BeforeDelete, AfterDelete;

signals:
    void Reset();                 // opened, closed, refreshed, filtered: views reload
    void RowChanged(int viewRow);
    void RowInserted(int viewRow);
    void RowRemoved(int viewRow);
    void CurrentChanged(int viewRow);
    void StateChanged();

protected:
    // Fills the columns and rows. Raise db::Error on failure.
    virtual void DoOpen(RowStore& rows) = 0;
    virtual void DoClose() {}
    // Stores a posted row (Table: on the server). `old` is null for an insert. The
    // implementation may change `row` (server defaults and keys read back).
    virtual void DoPost(Row& row, const Row* old) {}
    virtual void DoDelete(const Row& row) {}

    void CheckActive() const;
    // For MemTable: define the columns without a server.
    void SetColumns(const QList<Column>& cols);
    void AppendRowDirect(const Row& values);
    void ClearRows();

private:
    friend class Field;
    QVariant fieldValue(int idx) const;
    void setFieldValue(int idx, const QVariant& v);
    // The stored row the fields read now, or -1 when they read the edit buffer or nothing.
    qsizetype fieldRow() const;

    void buildFields(const QList<Column>& cols);
    void takeRows(RowStore&& rows);
    void reopenedWhilePosting();
    int indexOf(QStringView name) const;
    void bindFilter();
    void calcRow(qsizetype rowIndex);
    void rebuildView(bool keepPosition);
    bool rowVisible(qsizetype rowIndex);
    void scrolled();
    void notify(void (DataSet::*sig)(int), int row);
    int fieldIndexOrThrow(QStringView name) const;
    QList<int> keyIndexes(QStringView keyFields) const;
    bool rowMatches(qsizetype storeRow, const QList<int>& idx, const QVariantList& values, LocateOptions opts) const;

    std::vector<std::unique_ptr<Field>> fields_;
    QList<Column> calcColumns_;
    RowStore store_;              // every row read, and the calculated fields after the others
    std::vector<Bookmark> ids_;   // a bookmark per stored row; 0 for a deleted row
    std::vector<int> view_;       // indexes into store_
    int cur_ = -1;                // index into view_
    bool eof_ = true, bof_ = true;
    State state_ = State::Inactive;
    Row editBuf_;
    int insertAt_ = -1;           // view position of the row being inserted
    bool modified_ = false;
    qsizetype calcRowIndex_ = -1;
    Bookmark nextId_ = 1;
    quint64 generation_ = 0;      // counts opens and closes: a post learns that it was reopened
    int disableCount_ = 0;
    bool scrollPending_ = false;

    // Field names: case-folded name to index, and a small table keyed by where the
    // caller's text lies (a literal is at the same address each time), holding a copy of
    // that text and the field it resolved to.
    QHash<QString, int> byName_;
    struct NameSlot {
        const QChar* data = nullptr;
        QString text;
        int index = -1;
    };
    static constexpr size_t kNameSlots = 64;
    mutable NameSlot nameSlots_[kNameSlots];

    void sortView();
    QString sortText_;
    QString filterText_;
    bool filtered_ = false;
    bool filterCi_ = true;
    std::unique_ptr<FilterExpr> filter_;
    std::vector<int> filterFields_;  // the fields the filter reads
    mutable Row filterRow_;          // the row under test, those fields filled
};

// Compares two values as the given field kind would: numbers as numbers, text with or
// without case. Returns <0, 0, >0.
int CompareValues(const QVariant& a, const QVariant& b, FieldKind kind, bool caseInsensitive);

} // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::LocateOptions)
