/*
 * Holds a table of rows in memory with a cursor, filtering, sorting and buffered editing, while
 * loading and saving are left to DoOpen, DoPost and DoDelete. Rows stay in store_ in load order;
 * view_ lists the store indexes of the visible rows in display order, and cur_ is a position in
 * view_, or -1 for none. ids_ runs parallel to store_ and gives each row its bookmark. state_
 * decides whether a field reads and writes the store or editBuf_, which reaches the store only
 * through Post. Moves, sorts and reloads first settle a pending edit through CheckBrowseMode, and
 * generation_ lets Post and Delete notice that the rows were replaced under them.
 */
#include "platform/db/DataSet.h"

#include "platform/db/Error.h"
#include "platform/db/FilterExpr.h"

#include <algorithm>
#include <cstring>

namespace db {

namespace {

bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return true;
    default:
        // Currency gets its type id when it is registered at run time, so it cannot be a case
        // label.
        return v.typeId() == qMetaTypeId<Currency>();
    }
}

// Compares as exact amounts. If either conversion throws, both sides are converted again as
// doubles, so an amount is never compared with a double.
int compareNumbers(const QVariant& a, const QVariant& b)
{
    try {
        const Currency x = ValueConv::AsCurrency(a), y = ValueConv::AsCurrency(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    } catch (const std::exception&) {
        const double x = ValueConv::AsFloat(a), y = ValueConv::AsFloat(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
}

} // namespace

int CompareValues(const QVariant& a, const QVariant& b, FieldKind kind, bool ci)
{
    // Null sorts before every value, and two nulls are equal.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::Numeric:
    case FieldKind::Float:
        return compareNumbers(a, b);
    case FieldKind::Boolean:
        return int(ValueConv::AsBoolean(a)) - int(ValueConv::AsBoolean(b));
    case FieldKind::Date:
    case FieldKind::DateTime: {
        const QDateTime x = ValueConv::AsDateTime(a), y = ValueConv::AsDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        break;
    }
    // Reached for the remaining kinds, text among them. Two numbers are still compared by value,
    // since as text "10" would come before "9".
    if (isNumberType(a) && isNumberType(b))
        return compareNumbers(a, b);
    return QString::compare(ValueConv::AsString(a, kind), ValueConv::AsString(b, kind),
                            ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

DataSet::DataSet(QObject* parent) : QObject(parent) {}
DataSet::~DataSet() = default;

void DataSet::CheckActive() const
{
    if (state_ == State::Inactive)
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset (%1)").arg(objectName()));
}

// Destroys the old Field objects, so a Field pointer taken earlier dangles after this. A field's
// index is also its column in store_, which is why calculated fields are numbered after the loaded
// ones. The name slots hold such indexes and are emptied with them.
void DataSet::buildFields(const QList<Column>& cols)
{
    fields_.clear();
    byName_.clear();
    for (NameSlot& slot : nameSlots_)
        slot = NameSlot();
    int i = 0;
    auto add = [&](const Column& c, bool calculated) {
        fields_.push_back(std::make_unique<Field>(this, i, c.name, c.kind, calculated));
        const QString key = c.name.toCaseFolded();
        if (!byName_.contains(key))  // with two fields of one name the first counts
            byName_.insert(key, i);
        ++i;
    };
    for (const Column& c : cols)
        add(c, false);
    for (const Column& c : calcColumns_)
        add(c, true);
}

// The rows DoOpen read become the dataset's, with the calculated fields after them.
void DataSet::takeRows(RowStore&& rows)
{
    // Refresh keeps the existing fields, so the loaded columns must be brought to their number
    // before the calculated ones are added; otherwise field indexes and store columns would no
    // longer agree.
    rows.ConformColumns(FieldCount() - int(calcColumns_.size()));
    for (const Column& c : calcColumns_)
        rows.AddColumn(c.name, c.kind);
    store_ = std::move(rows);
    ids_.resize(size_t(store_.RowCount()));
    // nextId_ is not reset, so a bookmark taken before a reload does not land on some other row
    // after it.
    for (Bookmark& id : ids_)
        id = nextId_++;
    ++generation_;
}

void DataSet::SetColumns(const QList<Column>& cols)
{
    buildFields(cols);
    RowStore rows;
    for (const Column& c : cols)
        rows.AddColumn(c.name, c.kind);
    takeRows(std::move(rows));
    view_.clear();
}

// The row enters the store but not view_, so it is not visible until the view is rebuilt. No
// calculation is run and no signal sent.
void DataSet::AppendRowDirect(const Row& values)
{
    store_.AppendRow(values);
    ids_.push_back(nextId_++);
}

void DataSet::ClearRows()
{
    store_.ClearRows();
    ids_.clear();
    view_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
}

void DataSet::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    RowStore rows;
    // Nothing has been changed yet, so if DoOpen throws the dataset is still closed.
    DoOpen(rows);
    QList<Column> cols;
    for (int c = 0; c < rows.ColumnCount(); ++c)
        cols.append({rows.ColumnName(c), rows.ColumnKind(c)});
    buildFields(cols);
    takeRows(std::move(rows));
    state_ = State::Browse;
    // Calculated values are stored before the view is built, because the filter and the sort read
    // them from the store.
    if (OnCalcFields && !calcColumns_.isEmpty())
        for (qsizetype i = 0; i < store_.RowCount(); ++i)
            calcRow(i);
    if (filtered_) {
        try {
            // Needs the fields built above. If the filter cannot be bound, the dataset is closed
            // again, with the usual close events, before the error goes on.
            bindFilter();
        } catch (...) {
            Close();
            throw;
        }
    }
    rebuildView(false);
    emit Reset();
    emit StateChanged();
    if (AfterOpen)
        AfterOpen(*this);
    scrolled();
}

// An edit still pending at this point is dropped, not posted. The Field objects stay until the
// next buildFields.
void DataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    DoClose();
    store_.ClearRows();
    ids_.clear();
    view_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    editBuf_.clear();
    modified_ = false;
    // Tells a Post or Delete that is waiting in DoPost or DoDelete that its row indexes are no
    // longer valid.
    ++generation_;
    emit Reset();
    emit StateChanged();
    if (AfterClose)
        AfterClose(*this);
}

void DataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    // Read after CheckBrowseMode, since a post can move the cursor.
    const int recNo = RecNo();
    RowStore rows;
    DoOpen(rows);
    takeRows(std::move(rows));
    if (OnCalcFields && !calcColumns_.isEmpty())
        for (qsizetype i = 0; i < store_.RowCount(); ++i)
            calcRow(i);
    rebuildView(false);
    if (!view_.empty()) {
        // Keeps the position, not the row: at record 12, a reload that brings 5 rows leaves the
        // cursor on the fifth.
        cur_ = std::clamp(recNo, 1, int(view_.size())) - 1;
        eof_ = bof_ = false;
    }
    emit Reset();
    scrolled();
}

void DataSet::RecalculateRow(int viewRow)
{
    if (!OnCalcFields || calcColumns_.isEmpty() || viewRow < 0 || viewRow >= int(view_.size()))
        return;
    // Only the calculated values change; the row is neither filtered nor sorted again.
    calcRow(view_[size_t(viewRow)]);
    notify(&DataSet::RowChanged, viewRow);
}

void DataSet::RecalculateAll()
{
    if (!OnCalcFields || calcColumns_.isEmpty() || !Active())
        return;
    for (qsizetype i = 0; i < store_.RowCount(); ++i)
        calcRow(i);
    // While controls are disabled nothing is sent, as EnableControls emits Reset itself.
    if (disableCount_ == 0)
        emit Reset();
}

// Points field access at one store row for the length of the callback: in CalcFields state,
// fieldValue and setFieldValue use calcRowIndex_ instead of the cursor or the edit buffer. The
// caller must have checked that OnCalcFields is set.
void DataSet::calcRow(qsizetype rowIndex)
{
    const State saved = state_;
    state_ = State::CalcFields;
    calcRowIndex_ = rowIndex;
    OnCalcFields(*this);
    calcRowIndex_ = -1;
    state_ = saved;
}

bool DataSet::rowVisible(qsizetype rowIndex)
{
    if (!filtered_)
        return true;
    if (filter_) {
        // Copies only the columns the expression names, as collected by bindFilter; the other
        // cells of filterRow_ stay empty.
        for (int f : filterFields_)
            filterRow_[f] = store_.Value(rowIndex, f);
        if (!filter_->Eval(filterRow_, filterCi_))
            return false;
    }
    // Runs only for rows that passed the expression, so a row must satisfy both.
    if (OnFilterRecord) {
        const State saved = state_;
        state_ = State::CalcFields;  // read-only access to the row under test
        calcRowIndex_ = rowIndex;
        const bool ok = OnFilterRecord(*this);
        calcRowIndex_ = -1;
        state_ = saved;
        return ok;
    }
    return true;
}

void DataSet::rebuildView(bool keepPosition)
{
    // Taken before view_ is cleared, because GetBookmark reads the cursor's row through it.
    Bookmark keep = keepPosition ? GetBookmark() : 0;
    view_.clear();
    view_.reserve(size_t(store_.RowCount()));
    for (qsizetype i = 0; i < store_.RowCount(); ++i)
        if (ids_[size_t(i)] != 0 && rowVisible(i))
            view_.push_back(int(i));
    sortView();
    cur_ = view_.empty() ? -1 : 0;
    eof_ = bof_ = view_.empty();
    // If the kept row is no longer visible, the cursor stays on the first row.
    if (keepPosition && keep)
        GotoBookmark(keep);
}

void DataSet::sortView()
{
    if (sortText_.isEmpty() || view_.size() < 2)
        return;
    QList<int> idx;
    // Unknown names are passed over here. SetSortFields refuses them on an open dataset, but a
    // sort set while closed arrives unchecked.
    for (QStringView part : QStringView(sortText_).split(u';', Qt::SkipEmptyParts))
        if (const int i = indexOf(part.trimmed()); i >= 0)
            idx << i;
    const size_t n = view_.size(), k = size_t(idx.size());
    if (k == 0)
        return;
    // Each key read once (a text key as its text, compared as CompareValues compares
    // text), then the rows ordered by their keys.
    std::vector<QVariant> keys(n * k);
    std::vector<QString> texts(n * k);
    std::vector<char> isText(k);
    for (size_t c = 0; c < k; ++c) {
        const FieldKind kind = fields_[size_t(idx[int(c)])]->Kind();
        isText[c] = kind == FieldKind::String;
    }
    for (size_t r = 0; r < n; ++r)
        for (size_t c = 0; c < k; ++c) {
            QVariant v = store_.Value(view_[r], idx[int(c)]);
            if (isText[c] && !v.isNull())
                texts[r * k + c] = v.toString();
            keys[r * k + c] = std::move(v);
        }
    std::vector<size_t> order(n);
    for (size_t r = 0; r < n; ++r)
        order[r] = r;
    // Stable, so rows with equal keys keep their store order. Null text keys go to CompareValues,
    // which puts them first.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t c = 0; c < k; ++c) {
            const QVariant& x = keys[a * k + c];
            const QVariant& y = keys[b * k + c];
            const int d = isText[c] && !x.isNull() && !y.isNull()
                ? QString::compare(texts[a * k + c], texts[b * k + c], Qt::CaseInsensitive)
                : CompareValues(x, y, fields_[size_t(idx[int(c)])]->Kind(), true);
            if (d != 0)
                return d < 0;
        }
        return false;
    });
    std::vector<int> sorted(n);
    for (size_t r = 0; r < n; ++r)
        sorted[r] = view_[order[r]];
    view_.swap(sorted);
}

void DataSet::SetSortFields(const QString& fields)
{
    const QString was = sortText_;
    sortText_ = fields.trimmed();
    if (!Active() || sortText_ == was)
        return;
    try {
        // Run only for its exception on an unknown name. It comes before CheckBrowseMode, so a bad
        // name does not cause a pending edit to be posted.
        keyIndexes(sortText_);
    } catch (...) {
        sortText_ = was;
        throw;
    }
    CheckBrowseMode();
    rebuildView(true);
    emit Reset();
    scrolled();
}

// Announces the current row. While controls are disabled it only notes that a move happened, and
// EnableControls later announces the final position once.
void DataSet::scrolled()
{
    if (disableCount_ > 0) {
        scrollPending_ = true;
        return;
    }
    emit CurrentChanged(cur_);
    if (AfterScroll && Active())
        AfterScroll(*this);
}

// Row signals are dropped, not queued, while controls are disabled; the Reset from EnableControls
// stands in for them.
void DataSet::notify(void (DataSet::*sig)(int), int row)
{
    if (disableCount_ == 0)
        emit(this->*sig)(row);
}

void DataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    // On an empty view the cursor is -1 and both end flags are set.
    cur_ = view_.empty() ? -1 : 0;
    eof_ = view_.empty();
    bof_ = true;
    scrolled();
}

void DataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    cur_ = int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    scrolled();
}

void DataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    if (view_.empty()) {
        eof_ = true;
        return;
    }
    bof_ = false;
    if (cur_ + 1 < int(view_.size())) {
        ++cur_;
        eof_ = false;
        scrolled();
    } else {
        // eof_ is set by the attempt to step past the last row, not by reaching it, and the cursor
        // stays there. With three rows, the third Next after First sets it, so a loop that tests
        // it sees every row.
        eof_ = true;
    }
}

void DataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    if (view_.empty()) {
        bof_ = true;
        return;
    }
    eof_ = false;
    if (cur_ > 0) {
        --cur_;
        bof_ = false;
        scrolled();
    } else {
        bof_ = true;
    }
}

void DataSet::MoveBy(int n)
{
    // Ends early once an end flag is set. Every row passed is announced by scrolled, unlike
    // SetRecNo, which announces one move.
    while (n > 0 && !Eof()) { Next(); --n; }
    while (n < 0 && !Bof()) { Prior(); ++n; }
}

void DataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    if (view_.empty())
        return;
    // recNo counts from 1 and is clamped: with 5 rows, 0 gives the first row and 99 the fifth.
    cur_ = std::clamp(recNo, 1, int(view_.size())) - 1;
    eof_ = bof_ = false;
    scrolled();
}

// Returns -1 for an unknown name. Although const, it writes to the name slots, so it must not be
// called from two threads at once.
int DataSet::indexOf(QStringView name) const
{
    // A name is resolved once: the slot of the caller's text (a literal lies at the same
    // address each call) keeps a copy of that text and the field it names, so a later
    // call costs one exact comparison of a few characters. The copy, not the address,
    // decides: the caller's text may have been freed and its place reused for another name.
    const size_t slot = ((quintptr(name.data()) >> 4) ^ size_t(name.size())) % kNameSlots;
    NameSlot& s = nameSlots_[slot];
    if (s.data == name.data() && s.text.size() == name.size() && s.index >= 0
        && std::memcmp(s.text.constData(), name.data(), size_t(name.size()) * sizeof(QChar)) == 0)
        return s.index;
    const int found = byName_.value(name.toString().toCaseFolded(), -1);
    // Only names that were found are kept; an unknown one goes through the case-folded lookup each
    // time.
    if (found >= 0)
        s = NameSlot{name.data(), name.toString(), found};
    return found;
}

int DataSet::fieldIndexOrThrow(QStringView name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return i;
}

Field& DataSet::FieldByName(QStringView name) { return *fields_[fieldIndexOrThrow(name)]; }
const Field& DataSet::FieldByName(QStringView name) const { return *fields_[fieldIndexOrThrow(name)]; }

// Returns null for an unknown name, where FieldByName throws. The dataset keeps ownership of the
// field.
Field* DataSet::FindField(QStringView name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : fields_[size_t(i)].get();
}

QStringList DataSet::FieldNames() const
{
    QStringList l;
    for (const auto& f : fields_)
        l << f->FieldName();
    return l;
}

// The list outlives Close, so a field is to be added once, not before each Open.
void DataSet::AddCalculatedField(const QString& name, FieldKind kind)
{
    if (Active())
        throw Error(QStringLiteral("Calculated fields are added before the dataset is opened"));
    calcColumns_.append({name, kind});
}

QVariant DataSet::fieldValue(int idx) const
{
    if (state_ == State::Inactive)
        throw Error(QStringLiteral("%1: dataset is closed").arg(objectName()));
    // Comes before the cursor test, since a row being inserted into an empty dataset has values
    // but no cursor position.
    if (state_ == State::Edit || state_ == State::Insert)
        return editBuf_.value(idx);
    if (state_ == State::CalcFields && calcRowIndex_ >= 0)
        return store_.Value(calcRowIndex_, idx);
    if (cur_ < 0)
        return {};
    return store_.Value(view_[cur_], idx);
}

// Gives the store row that holds the current values, or -1 when they are in the edit buffer or
// there is no row.
qsizetype DataSet::fieldRow() const
{
    switch (state_) {
    case State::Browse:
        return cur_ < 0 ? -1 : view_[size_t(cur_)];
    case State::CalcFields:
        return calcRowIndex_;
    default:
        return -1;
    }
}

void DataSet::setFieldValue(int idx, const QVariant& v)
{
    // Calculated values go straight into the store and leave modified_ alone, so calculating never
    // makes a row look edited.
    if (state_ == State::CalcFields && calcRowIndex_ >= 0) {
        store_.SetValue(calcRowIndex_, idx, v);
        return;
    }
    if (state_ != State::Edit && state_ != State::Insert)
        throw Error(QStringLiteral("%1: dataset is not in edit or insert mode").arg(objectName()));
    editBuf_[idx] = v;
    // CheckBrowseMode reads this flag to choose between posting and cancelling.
    modified_ = true;
}

// Resolves the names in the expression to field indexes and records them for rowVisible. It needs
// the fields built, so a filter set on a closed dataset is bound later, by Open or SetFiltered.
void DataSet::bindFilter()
{
    filterFields_.clear();
    filterRow_ = Row(FieldCount());
    if (filter_)
        filter_->Bind(
            [this](QStringView n) {
                Field* f = FindField(n);
                if (f)
                    filterFields_.push_back(f->Index());
                return f ? f->Index() : -1;
            },
            [this](int i) { return fields_[i]->Kind(); });
}

void DataSet::SetFilter(const QString& filter)
{
    std::unique_ptr<FilterExpr> f;
    if (!filter.trimmed().isEmpty()) {
        // Parsed before any member changes, so if Parse throws the old filter is still in force.
        // Blank text leaves f null, which removes the expression but not OnFilterRecord.
        f = FilterExpr::Parse(filter);
    }
    std::swap(filter_, f);
    if (Active()) {
        try {
            bindFilter();
        } catch (...) {
            std::swap(filter_, f);
            throw;
        }
    }
    filterText_ = filter;
    if (Active() && filtered_) {
        CheckBrowseMode();
        rebuildView(false);
        emit Reset();
        scrolled();
    }
}

void DataSet::SetFiltered(bool on)
{
    if (on == filtered_)
        return;
    filtered_ = on;
    if (Active()) {
        CheckBrowseMode();
        if (on)
            bindFilter();
        // Switched off, the row at the cursor stays visible and stays current: a row chosen
        // from a filtered list is still the row read after the filter is dropped.
        rebuildView(!on);
        emit Reset();
        scrolled();
    }
}

void DataSet::SetFilterCaseInsensitive(bool ci)
{
    filterCi_ = ci;
    if (Active() && filtered_) {
        rebuildView(false);
        emit Reset();
        scrolled();
    }
}

// Takes names separated by semicolons, with spaces around them ignored, and throws on the first
// unknown one. Empty text gives an empty list, which rowMatches accepts for every row.
QList<int> DataSet::keyIndexes(QStringView keyFields) const
{
    QList<int> idx;
    for (QStringView part : keyFields.split(u';', Qt::SkipEmptyParts))
        idx << fieldIndexOrThrow(part.trimmed());
    return idx;
}

bool DataSet::rowMatches(qsizetype storeRow, const QList<int>& idx, const QVariantList& values, LocateOptions opts) const
{
    const bool ci = opts.testFlag(LocateOption::CaseInsensitive);
    for (qsizetype k = 0; k < idx.size(); ++k) {
        const QVariant a = store_.Value(storeRow, idx[k]);
        // If fewer values than keys are given, value() yields a null, which then matches only a
        // null cell unless the key is compared by prefix.
        const QVariant& b = values.value(k);
        const FieldKind kind = fields_[idx[k]]->Kind();
        // A partial key applies to text only; with it "Teh" finds "Tehran". Other kinds are still
        // compared whole.
        if (opts.testFlag(LocateOption::PartialKey) && (kind == FieldKind::String || kind == FieldKind::Unknown)) {
            if (a.isNull() || !ValueConv::AsString(a, kind).startsWith(b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive))
                return false;
            continue;
        }
        if (a.isNull() != b.isNull())
            return false;
        if (!a.isNull() && CompareValues(a, b, kind, ci) != 0)
            return false;
    }
    return true;
}

bool DataSet::Locate(QStringView keyFields, const QVariantList& values, LocateOptions opts)
{
    CheckActive();
    CheckBrowseMode();
    const QList<int> idx = keyIndexes(keyFields);
    // Searches from the top of the view in display order, whatever the cursor's place, so rows
    // hidden by the filter are not found. Without a match the cursor stays where it was.
    for (int v = 0; v < int(view_.size()); ++v) {
        if (rowMatches(view_[v], idx, values, opts)) {
            cur_ = v;
            eof_ = bof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

QVariant DataSet::Lookup(QStringView keyFields, const QVariantList& values, QStringView resultField)
{
    CheckActive();
    const QList<int> idx = keyIndexes(keyFields);
    const int res = fieldIndexOrThrow(resultField);
    // Unlike Locate, neither moves the cursor nor ends an edit. It reads stored values, so changes
    // still in the edit buffer are not seen, and text must match in case.
    for (int v : view_)
        if (rowMatches(v, idx, values, {}))
            return store_.Value(v, res);
    return {};
}

void DataSet::Insert()
{
    CheckActive();
    if (!CanModify())
        throw Error(QStringLiteral("%1: cannot modify a read-only dataset").arg(objectName()));
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    // A position in the view, before the current row. Taken after CheckBrowseMode and
    // BeforeInsert, as both can move the cursor.
    insertAt_ = cur_ < 0 ? 0 : cur_;
    editBuf_ = Row(FieldCount());
    state_ = State::Insert;
    // Cleared before OnNewRecord, so a default written there through setFieldValue marks the row
    // modified, and CheckBrowseMode will then post it instead of dropping it.
    modified_ = false;
    if (OnNewRecord)
        OnNewRecord(*this);
    emit StateChanged();
    if (AfterInsert)
        AfterInsert(*this);
}

void DataSet::Append()
{
    Insert();
    // Insert has set the place before the current row; Post is what reads insertAt_, so replacing
    // it here is enough.
    insertAt_ = int(view_.size());
}

void DataSet::Edit()
{
    CheckActive();
    if (!CanModify())
        throw Error(QStringLiteral("%1: cannot modify a read-only dataset").arg(objectName()));
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (cur_ < 0)
        throw Error(QStringLiteral("%1: cannot edit an empty dataset").arg(objectName()));
    if (BeforeEdit)
        BeforeEdit(*this);
    // Copied after BeforeEdit, so changes that handler makes to the stored row are included. The
    // store keeps the old values until Post, which is what lets Cancel simply drop the buffer.
    editBuf_ = store_.RowValues(view_[cur_]);
    state_ = State::Edit;
    modified_ = false;
    emit StateChanged();
    if (AfterEdit)
        AfterEdit(*this);
}

void DataSet::Post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (BeforePost)
        BeforePost(*this);
    // Copied after BeforePost, so values set by that handler are written too.
    Row row = editBuf_;
    const quint64 generation = generation_;
    if (state_ == State::Insert) {
        DoPost(row, nullptr);  // may raise: the row stays in insert state
        // If the rows were replaced during DoPost, cur_ and the old row indexes mean nothing for
        // the new store, so the row must not be added again.
        if (generation != generation_)
            return reopenedWhilePosting();
        store_.AppendRow(row);
        ids_.push_back(nextId_++);
        const int rowIndex = int(store_.RowCount()) - 1;
        const int at = std::clamp(insertAt_, 0, int(view_.size()));
        // The store grows at its end and only the view gets the chosen place: with view 0, 1, 2
        // and at 1, the new store row 3 gives 0, 3, 1, 2. Neither the sort nor the filter is
        // applied to it until the next rebuild.
        view_.insert(view_.begin() + at, rowIndex);
        cur_ = at;
        // Set before calcRow, which restores the state it finds, and before the signal, so that
        // listeners read the stored row and not the buffer.
        state_ = State::Browse;
        if (OnCalcFields && !calcColumns_.isEmpty())
            calcRow(rowIndex);
        notify(&DataSet::RowInserted, at);
    } else {
        // DoPost gets the stored values next to the new ones; a null pointer in the branch above
        // marks an insert.
        const Row old = store_.RowValues(view_[cur_]);
        DoPost(row, &old);
        if (generation != generation_)
            return reopenedWhilePosting();
        store_.SetRow(view_[cur_], row);
        state_ = State::Browse;
        if (OnCalcFields && !calcColumns_.isEmpty())
            calcRow(view_[cur_]);
        notify(&DataSet::RowChanged, cur_);
    }
    eof_ = bof_ = false;
    editBuf_.clear();
    modified_ = false;
    emit StateChanged();
    if (AfterPost)
        AfterPost(*this);
    scrolled();
}

// A lost link made the program reconnect and open the dataset again while its row was
// being written; the rows are now the server's, the written one among them.
void DataSet::reopenedWhilePosting()
{
    // state_ is left as the reopening set it; only the remains of the edit are cleared.
    editBuf_.clear();
    modified_ = false;
    if (AfterPost && Active())
        AfterPost(*this);
}

void DataSet::Cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Insert did not move the cursor, so the row that was current before it is current again.
    state_ = State::Browse;
    editBuf_.clear();
    modified_ = false;
    emit StateChanged();
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::Delete()
{
    CheckActive();
    if (!CanModify())
        throw Error(QStringLiteral("%1: cannot modify a read-only dataset").arg(objectName()));
    // A row not yet posted exists only in the buffer, so deleting it is a cancel. In Edit state
    // the changes are dropped and the stored row is then deleted.
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    if (state_ == State::Edit)
        Cancel();
    if (cur_ < 0)
        throw Error(QStringLiteral("%1: cannot delete from an empty dataset").arg(objectName()));
    if (BeforeDelete)
        BeforeDelete(*this);
    const int rowIndex = view_[cur_];
    const quint64 generation = generation_;
    // Runs before the local removal, so if it throws the row is still here.
    DoDelete(store_.RowValues(rowIndex));
    if (generation != generation_)
        return;  // opened again meanwhile (a reconnect): the rows are the server's
    // The row is blanked, not taken out, because removing it would shift the store indexes held in
    // view_ and ids_.
    store_.ClearRow(rowIndex);
    ids_[size_t(rowIndex)] = 0;  // dead row: bookmarks to it fail
    // Listeners need the place the row had, before the cursor is corrected: deleting the last of
    // three rows reports 2 and leaves cur_ at 1.
    const int removedAt = cur_;
    view_.erase(view_.begin() + cur_);
    if (cur_ >= int(view_.size()))
        cur_ = int(view_.size()) - 1;
    eof_ = bof_ = view_.empty();
    notify(&DataSet::RowRemoved, removedAt);
    if (AfterDelete)
        AfterDelete(*this);
    scrolled();
}

// Ends a pending edit before the caller moves on. If Post throws, the exception passes through the
// caller, so the move does not happen and the edit stays open.
void DataSet::CheckBrowseMode()
{
    if (state_ == State::Edit || state_ == State::Insert) {
        if (modified_)
            Post();
        else
            Cancel();
    }
}

// Names the row and not its position, so it stays good through sorting and filtering. 0 means no
// row.
DataSet::Bookmark DataSet::GetBookmark() const
{
    if (cur_ < 0)
        return 0;
    return ids_[size_t(view_[cur_])];
}

bool DataSet::GotoBookmark(Bookmark b)
{
    if (!b)
        return false;
    // Only visible rows are searched, so a bookmark to a row that is deleted or filtered out
    // returns false and leaves the cursor alone.
    for (int v = 0; v < int(view_.size()); ++v)
        if (ids_[size_t(view_[v])] == b) {
            cur_ = v;
            eof_ = bof_ = false;
            scrolled();
            return true;
        }
    return false;
}

void DataSet::DisableControls() { ++disableCount_; }

void DataSet::EnableControls()
{
    // Calls nest: two DisableControls need two EnableControls, and a surplus one is ignored. Reset
    // goes out before the pending move, so views have reloaded by the time they are told the
    // current row.
    if (disableCount_ > 0 && --disableCount_ == 0) {
        emit Reset();
        if (scrollPending_) {
            scrollPending_ = false;
            scrolled();
        }
    }
}

QVariant DataSet::ViewValue(int viewRow, int field) const
{
    if (viewRow < 0 || viewRow >= int(view_.size()))
        return {};
    // The row under edit shows its unsaved values. A row being inserted has no place in view_
    // until Post, so it needs no case here.
    if ((state_ == State::Edit) && viewRow == cur_)
        return editBuf_.value(field);
    return store_.Value(view_[viewRow], field);
}

} // namespace db
