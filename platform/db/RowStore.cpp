#include "platform/db/RowStore.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <limits>

namespace db {

namespace {

// Server type ids (pg_type.oid) that need a conversion of their own.
enum : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26,
    Float4Oid = 700, Float8Oid = 701, MoneyOid = 790, DateOid = 1082, TimeOid = 1083,
    TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700,
};

enum class Storage : quint8 { Variant, Int32, Int64, Float, Bool, Numeric, Date, Time, DateTime, Text, Bytes };

// A cell of a typed column: its value is in the column's vector, it is null, or it is a
// QVariant kept beside the column.
enum CellState : quint8 { Held = 0, Null = 1, Beside = 2 };

FieldKind kindOf(Oid t)
{
    switch (t) {
    case BoolOid: return FieldKind::Boolean;
    case ByteaOid: return FieldKind::Bytes;
    case Int8Oid: return FieldKind::LargeInt;
    case Int2Oid:
    case Int4Oid:
    case OidOid: return FieldKind::Integer;
    case Float4Oid:
    case Float8Oid: return FieldKind::Float;
    case NumericOid:
    case MoneyOid: return FieldKind::Numeric;
    case DateOid: return FieldKind::Date;
    case TimeOid: return FieldKind::Time;
    case TimestampOid:
    case TimestampTzOid: return FieldKind::DateTime;
    default: return FieldKind::String;
    }
}

Storage storageOf(Oid t)
{
    switch (t) {
    case BoolOid: return Storage::Bool;
    case ByteaOid: return Storage::Bytes;
    case Int2Oid:
    case Int4Oid: return Storage::Int32;
    case Int8Oid:
    case OidOid: return Storage::Int64;
    case Float4Oid:
    case Float8Oid: return Storage::Float;
    case NumericOid: return Storage::Numeric;
    case DateOid: return Storage::Date;
    case TimeOid: return Storage::Time;
    case TimestampOid:
    case TimestampTzOid: return Storage::DateTime;
    case MoneyOid: return Storage::Text;  // the server's money type comes formatted ("$1.00")
    default: return Storage::Text;
    }
}

// UTF-8 texts packed in large blocks; a text never spans two blocks.
struct TextRef {
    quint32 block, offset, length;
};

class TextArena {
public:
    TextRef Add(const char* p, qsizetype n)
    {
        if (n > kBlock / 4) {  // a long text gets a block of its own
            blocks_.push_back(std::make_unique<char[]>(size_t(n)));
            std::memcpy(blocks_.back().get(), p, size_t(n));
            return {quint32(blocks_.size() - 1), 0, quint32(n)};
        }
        if (current_ < 0 || used_ + n > kBlock) {
            blocks_.push_back(std::make_unique<char[]>(kBlock));
            current_ = qsizetype(blocks_.size()) - 1;
            used_ = 0;
        }
        std::memcpy(blocks_[current_].get() + used_, p, size_t(n));
        const TextRef r{quint32(current_), quint32(used_), quint32(n)};
        used_ += n;
        return r;
    }
    QString Get(TextRef r) const { return QString::fromUtf8(blocks_[r.block].get() + r.offset, r.length); }
    void Clear()
    {
        blocks_.clear();
        current_ = -1;
        used_ = 0;
    }

private:
    static constexpr qsizetype kBlock = qsizetype(1) << 18;
    std::vector<std::unique_ptr<char[]>> blocks_;
    qsizetype current_ = -1, used_ = 0;
};

// numeric text as the server writes it ("-12.5000", "0.1", "7") held exactly as a count of
// 1/10000 and the number of decimals written. Anything else (more decimals, NaN, beyond
// the 64-bit count, a form the server would not write) is not held this way.
bool parseNumeric(const char* s, qsizetype n, qint64* raw, qint8* decimals)
{
    qsizetype i = 0;
    const bool neg = n > 0 && s[0] == '-';
    if (neg)
        ++i;
    const qsizetype intStart = i;
    unsigned __int128 v = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + unsigned(s[i] - '0');
        if (v > (unsigned __int128)(std::numeric_limits<qint64>::max()))
            return false;
        ++i;
    }
    const qsizetype intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && s[intStart] == '0'))
        return false;
    int dec = 0;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9' && dec < 5) {
            v = v * 10 + unsigned(s[i] - '0');
            ++dec;
            ++i;
        }
        if (dec == 0 || dec > 4)
            return false;
    }
    if (i != n)
        return false;
    for (int k = dec; k < 4; ++k)
        v *= 10;
    if (v > (unsigned __int128)(std::numeric_limits<qint64>::max()))
        return false;
    const qint64 r = qint64(v);
    if (neg && r == 0)
        return false;  // "-0" is not the server's text
    *raw = neg ? -r : r;
    *decimals = qint8(dec);
    return true;
}

QString numericText(qint64 raw, int decimals)
{
    // Written backwards into a buffer and made a string once (a numeric column's cells are
    // read back as text by the thousand).
    const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    if (decimals > 0) {
        const int shown = std::min(decimals, 4);
        quint64 f = a % 10000;
        char four[4];
        for (int i = 3; i >= 0; --i, f /= 10)
            four[i] = char('0' + f % 10);
        p -= shown;
        std::memcpy(p, four, size_t(shown));
        *--p = '.';
    }
    quint64 w = a / 10000;
    do {
        *--p = char('0' + w % 10);
        w /= 10;
    } while (w);
    if (raw < 0)
        *--p = '-';
    return QString::fromLatin1(p, qsizetype(end - p));
}

QTime parseTime(QStringView s, int* consumed)
{
    // hh:mm:ss[.ffffff]
    if (s.size() < 8) {
        *consumed = 0;
        return {};
    }
    const int h = s.mid(0, 2).toInt(), m = s.mid(3, 2).toInt(), sec = s.mid(6, 2).toInt();
    int i = 8, ms = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        int digits = 0;
        while (i < s.size() && s[i].isDigit()) {
            if (digits < 3)
                ms = ms * 10 + (s[i].unicode() - '0');
            ++digits;
            ++i;
        }
        for (; digits < 3; ++digits)
            ms *= 10;
    }
    *consumed = i;
    return QTime(h, m, sec, ms);
}

int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QDate parseDate(const char* raw, int len)
{
    // "YYYY-MM-DD"; years past 9999, BC dates and infinity go the long way.
    if (len == 10 && raw[4] == '-' && raw[7] == '-') {
        const int y = digits(raw, 4), m = digits(raw + 5, 2), d = digits(raw + 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(QString::fromLatin1(raw, len), Qt::ISODate);
}

QDateTime parseTimestamp(const char* raw, int len, bool withZone)
{
    const QString s = QString::fromLatin1(raw, len);
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid() || s.size() < 19)
        return QDateTime();  // infinity and the like
    int used = 0;
    const QTime t = parseTime(QStringView(s).mid(11), &used);
    if (!withZone)
        return QDateTime(d, t);
    // "+03:30", "+05", "-08"
    const QStringView zone = QStringView(s).mid(11 + used);
    int offset = 0;
    if (!zone.isEmpty()) {
        const int sign = zone[0] == u'-' ? -1 : 1;
        const int zh = zone.mid(1, 2).toInt();
        const int zm = zone.size() >= 6 ? zone.mid(4, 2).toInt() : 0;
        offset = sign * (zh * 3600 + zm * 60);
    }
    return QDateTime(d, t, Qt::OffsetFromUTC, offset).toLocalTime();
}

qint64 parseInteger(const char* raw, int len)
{
    // The server writes integers plainly: an optional minus and digits.
    qsizetype i = 0;
    const bool neg = len > 0 && raw[0] == '-';
    if (neg)
        ++i;
    quint64 v = 0;
    for (; i < len; ++i)
        v = v * 10 + quint64(raw[i] - '0');
    return neg ? qint64(quint64(0) - v) : qint64(v);
}

// The strings a column made lately from the server's text, found again by the text itself,
// so that a value repeated down a column (a zero, a quantity, a day, a balance that comes
// back, a party's name) shares one string rather than making a new one a cell. A string
// shares its text and reads the same; only short texts are kept. Each text has one place,
// chosen by a hash of its bytes, and a new text there takes the place of the old: a lookup
// is one comparison whatever the number of places. A large result gets more places (a
// column of a few dozen quantities or a few thousand balances then rarely makes a string
// twice), a small one a few.
class RecentTexts {
public:
    // Places for a result of `rows` rows.
    void Size(qsizetype rows)
    {
        const int want = rows >= kLargeResult ? kLargeSlots : kSmallSlots;
        if (int(slots_.size()) != want)
            slots_.assign(size_t(want), Slot{});
    }
    // The text's string as a value. A value shares the string with its place (one count
    // of the string's references a cell, the least a shared string takes).
    template <typename Make>
    QVariant Get(const char* raw, int len, Make make)
    {
        if (len > kLongest)
            return make(raw, len);
        if (slots_.empty())
            Size(0);
        // FNV-1a over the text's bytes.
        quint32 h = 2166136261u;
        for (int i = 0; i < len; ++i)
            h = (h ^ quint8(raw[i])) * 16777619u;
        Slot& s = slots_[(h ^ (h >> 15)) & (quint32(slots_.size()) - 1)];
        if (s.len != len || std::memcmp(s.raw, raw, size_t(len)) != 0) {
            s.len = len;
            std::memcpy(s.raw, raw, size_t(len));
            s.text = make(raw, len);
        }
        return QVariant(s.text);
    }

private:
    static constexpr int kLongest = 40, kSmallSlots = 8, kLargeSlots = 256;
    static constexpr qsizetype kLargeResult = 1000;
    struct Slot {
        int len = -1;
        char raw[kLongest];
        QString text;
    };
    std::vector<Slot> slots_;
};

QString latin1Text(const char* raw, int len) { return QString::fromLatin1(raw, len); }
QString utf8Text(const char* raw, int len) { return QString::fromUtf8(raw, len); }

} // namespace

struct RowStore::Column {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    Storage storage = Storage::Variant;
    Oid wire = 0;
    std::vector<quint8> state;   // typed columns only
    std::vector<QVariant> vars;  // Variant
    std::vector<qint32> i32;     // Int32
    std::vector<qint64> i64;     // Int64, Numeric (count of 1/10000)
    std::vector<qint8> dec;      // Numeric: decimals written
    std::vector<double> f64;     // Float
    std::vector<quint8> flags;   // Bool
    std::vector<QDate> dates;
    std::vector<QTime> times;
    std::vector<QDateTime> stamps;
    std::vector<TextRef> texts;
    std::vector<QByteArray> bytes;
    TextArena arena;
    QHash<qsizetype, QVariant> beside;
    RecentTexts recent;          // the strings wireValue made last

    // Room for `n` cells in all, so that a result of known size is taken without the
    // columns growing again and again.
    void reserve(size_t n)
    {
        switch (storage) {
        case Storage::Variant: vars.reserve(n); return;
        case Storage::Int32: i32.reserve(n); break;
        case Storage::Int64: i64.reserve(n); break;
        case Storage::Numeric: i64.reserve(n); dec.reserve(n); break;
        case Storage::Float: f64.reserve(n); break;
        case Storage::Bool: flags.reserve(n); break;
        case Storage::Date: dates.reserve(n); break;
        case Storage::Time: times.reserve(n); break;
        case Storage::DateTime: stamps.reserve(n); break;
        case Storage::Text: texts.reserve(n); break;
        case Storage::Bytes: bytes.reserve(n); break;
        }
        state.reserve(n);
    }

    // One cell more at the end, null.
    void growNull()
    {
        switch (storage) {
        case Storage::Variant: vars.emplace_back(); return;
        case Storage::Int32: i32.push_back(0); break;
        case Storage::Int64: i64.push_back(0); break;
        case Storage::Numeric: i64.push_back(0); dec.push_back(0); break;
        case Storage::Float: f64.push_back(0); break;
        case Storage::Bool: flags.push_back(0); break;
        case Storage::Date: dates.emplace_back(); break;
        case Storage::Time: times.emplace_back(); break;
        case Storage::DateTime: stamps.emplace_back(); break;
        case Storage::Text: texts.push_back({0, 0, 0}); break;
        case Storage::Bytes: bytes.emplace_back(); break;
        }
        state.push_back(Null);
    }

    void clearRows()
    {
        state.clear();
        vars.clear();
        i32.clear();
        i64.clear();
        dec.clear();
        f64.clear();
        flags.clear();
        dates.clear();
        times.clear();
        stamps.clear();
        texts.clear();
        bytes.clear();
        arena.Clear();
        beside.clear();
    }

    // The wire text of a non-null cell as the column's next cell, at `row`.
    void appendWire(qsizetype row, const char* raw, int len)
    {
        quint8 st = Held;
        switch (storage) {
        case Storage::Int32: i32.push_back(qint32(parseInteger(raw, len))); break;
        case Storage::Int64: i64.push_back(parseInteger(raw, len)); break;
        case Storage::Float: {
            // "Infinity", "-Infinity" and "NaN" as well as digits (QByteArray::toDouble
            // reads the words as 0).
            double d = 0;
            std::from_chars(raw, raw + len, d);
            f64.push_back(d);
            break;
        }
        case Storage::Bool: flags.push_back(raw[0] == 't'); break;
        case Storage::Numeric: {
            qint64 v = 0;
            qint8 d = 0;
            if (!parseNumeric(raw, len, &v, &d)) {
                beside.insert(row, QString::fromLatin1(raw, len));
                st = Beside;
            }
            i64.push_back(v);
            dec.push_back(d);
            break;
        }
        case Storage::Date: dates.push_back(parseDate(raw, len)); break;
        case Storage::Time: {
            int used = 0;
            times.push_back(parseTime(QString::fromLatin1(raw, len), &used));
            break;
        }
        case Storage::DateTime: stamps.push_back(parseTimestamp(raw, len, wire == TimestampTzOid)); break;
        case Storage::Text: texts.push_back(arena.Add(raw, len)); break;
        case Storage::Bytes: {
            size_t n = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &n);
            bytes.emplace_back(reinterpret_cast<const char*>(b), qsizetype(n));
            PQfreemem(b);
            break;
        }
        case Storage::Variant: vars.emplace_back(QString::fromUtf8(raw, len)); return;
        }
        state.push_back(st);
    }

    // A non-null cell's server text as the value this column reads back once it holds it
    // (appendWire, then value), made at once without holding the cell: a numeric held or
    // kept beside reads back as the server's own text either way.
    QVariant wireValue(const char* raw, int len)
    {
        switch (storage) {
        case Storage::Int32: return int(qint32(parseInteger(raw, len)));
        case Storage::Int64: return qlonglong(parseInteger(raw, len));
        case Storage::Float: {
            double d = 0;
            std::from_chars(raw, raw + len, d);
            return d;
        }
        case Storage::Bool: return bool(raw[0] == 't');
        case Storage::Numeric: return recent.Get(raw, len, latin1Text);
        case Storage::Date: return parseDate(raw, len);
        case Storage::Time: {
            int used = 0;
            return parseTime(QString::fromLatin1(raw, len), &used);
        }
        case Storage::DateTime: return parseTimestamp(raw, len, wire == TimestampTzOid);
        case Storage::Text:
        case Storage::Variant: return recent.Get(raw, len, utf8Text);
        case Storage::Bytes: {
            size_t n = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &n);
            QByteArray out(reinterpret_cast<const char*>(b), qsizetype(n));
            PQfreemem(b);
            return out;
        }
        }
        return {};
    }

    QVariant value(qsizetype row) const
    {
        if (storage == Storage::Variant)
            return vars[row];
        switch (state[row]) {
        case Null: return QVariant();
        case Beside: return beside.value(row);
        default: break;
        }
        switch (storage) {
        case Storage::Int32: return int(i32[row]);
        case Storage::Int64: return qlonglong(i64[row]);
        case Storage::Float: return f64[row];
        case Storage::Bool: return bool(flags[row]);
        case Storage::Numeric: return numericText(i64[row], dec[row]);
        case Storage::Date: return dates[row];
        case Storage::Time: return times[row];
        case Storage::DateTime: return stamps[row];
        case Storage::Text: return arena.Get(texts[row]);
        case Storage::Bytes: return bytes[row];
        case Storage::Variant: break;
        }
        return {};
    }

    // Holds `v` in the column's own type when it reads back the same; else beside.
    void set(qsizetype row, const QVariant& v)
    {
        if (storage == Storage::Variant) {
            vars[row] = v;
            return;
        }
        if (state[row] == Beside)
            beside.remove(row);
        if (!v.isValid()) {
            state[row] = Null;
            return;
        }
        bool held = true;
        const int t = v.typeId();
        switch (storage) {
        case Storage::Int32: held = t == QMetaType::Int; if (held) i32[row] = v.toInt(); break;
        case Storage::Int64: held = t == QMetaType::LongLong; if (held) i64[row] = v.toLongLong(); break;
        case Storage::Float: held = t == QMetaType::Double; if (held) f64[row] = v.toDouble(); break;
        case Storage::Bool: held = t == QMetaType::Bool; if (held) flags[row] = v.toBool(); break;
        case Storage::Numeric:
            if (t == QMetaType::QString) {
                const QByteArray s = v.toString().toLatin1();
                held = parseNumeric(s.constData(), s.size(), &i64[row], &dec[row]) && numericText(i64[row], dec[row]) == v.toString();
            } else {
                held = false;
            }
            break;
        case Storage::Date: held = t == QMetaType::QDate; if (held) dates[row] = v.toDate(); break;
        case Storage::Time: held = t == QMetaType::QTime; if (held) times[row] = v.toTime(); break;
        case Storage::DateTime: held = t == QMetaType::QDateTime; if (held) stamps[row] = v.toDateTime(); break;
        case Storage::Text:
            held = t == QMetaType::QString && !v.toString().isNull();
            if (held) {
                const QByteArray u = v.toString().toUtf8();
                texts[row] = arena.Add(u.constData(), u.size());
            }
            break;
        case Storage::Bytes: held = t == QMetaType::QByteArray; if (held) bytes[row] = v.toByteArray(); break;
        case Storage::Variant: break;
        }
        if (held) {
            state[row] = Held;
        } else {
            state[row] = Beside;
            beside.insert(row, v);
        }
    }
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;
RowStore::RowStore(RowStore&&) noexcept = default;
RowStore& RowStore::operator=(RowStore&&) noexcept = default;

void RowStore::Clear()
{
    cols_.clear();
    rows_ = 0;
    values_.clear();
}

void RowStore::AddColumn(const QString& name, FieldKind kind)
{
    auto c = std::make_unique<Column>();
    c->name = name;
    c->kind = kind;
    c->vars.resize(size_t(rows_));
    cols_.push_back(std::move(c));
}

void RowStore::BeginWire(const pg_result* r)
{
    Clear();
    const int nf = PQnfields(r);
    for (int f = 0; f < nf; ++f) {
        auto c = std::make_unique<Column>();
        c->wire = PQftype(r, f);
        c->name = QString::fromUtf8(PQfname(r, f));
        c->kind = kindOf(c->wire);
        c->storage = storageOf(c->wire);
        // Value rows share their texts' strings: places for them by the result's size (a
        // result read whole comes with all its rows).
        if (keepValues_ && (c->storage == Storage::Numeric || c->storage == Storage::Text))
            c->recent.Size(PQntuples(r));
        cols_.push_back(std::move(c));
    }
}

const QString& RowStore::ColumnName(int c) const { return cols_[size_t(c)]->name; }
FieldKind RowStore::ColumnKind(int c) const { return cols_[size_t(c)]->kind; }

void RowStore::ConformColumns(int count)
{
    if (count < 0)
        count = 0;
    if (int(cols_.size()) > count)
        cols_.resize(size_t(count));
    while (int(cols_.size()) < count)
        AddColumn(QString(), FieldKind::Unknown);
}

void RowStore::InsertColumn(int at, const QString& name, FieldKind kind)
{
    auto c = std::make_unique<Column>();
    c->name = name;
    c->kind = kind;
    c->vars.resize(size_t(rows_));
    cols_.insert(cols_.begin() + std::clamp(at, 0, int(cols_.size())), std::move(c));
}

void RowStore::RemoveColumn(int c)
{
    if (c >= 0 && c < int(cols_.size()))
        cols_.erase(cols_.begin() + c);
}

void RowStore::AppendWire(const pg_result* r, int row)
{
    const int nf = int(cols_.size());
    if (keepValues_) {
        if (row == 0)
            if (const int n = PQntuples(r); n > 1)
                values_.reserve(values_.size() + n);
        // Each value made in its place in the row. Only an empty text can be NULL, so the
        // NULL flag is asked of those alone.
        QVector<QVariant> out;
        out.reserve(nf);
        for (int f = 0; f < nf; ++f) {
            const int len = PQgetlength(r, row, f);
            if (len == 0 && PQgetisnull(r, row, f))
                out.emplaceBack();
            else
                out.emplaceBack(cols_[size_t(f)]->wireValue(PQgetvalue(r, row, f), len));
        }
        values_.append(std::move(out));
        ++rows_;
        return;
    }
    const qsizetype at = rows_;
    // A result read whole comes with all its rows: room for them at its first.
    if (row == 0)
        if (const int n = PQntuples(r); n > 1)
            for (auto& c : cols_)
                c->reserve(size_t(at) + size_t(n));
    for (int f = 0; f < nf; ++f) {
        Column& c = *cols_[size_t(f)];
        const int len = PQgetlength(r, row, f);
        if (len == 0 && PQgetisnull(r, row, f))
            c.growNull();
        else
            c.appendWire(at, PQgetvalue(r, row, f), len);
    }
    ++rows_;
}

void RowStore::AppendRow(const QVector<QVariant>& values)
{
    const qsizetype at = rows_;
    for (size_t f = 0; f < cols_.size(); ++f) {
        cols_[f]->growNull();
        if (qsizetype(f) < values.size())
            cols_[f]->set(at, values[qsizetype(f)]);
    }
    ++rows_;
}

void RowStore::ClearRows()
{
    for (auto& c : cols_)
        c->clearRows();
    rows_ = 0;
    values_.clear();
}

QList<QVector<QVariant>> RowStore::TakeValueRows()
{
    QList<QVector<QVariant>> out;
    if (keepValues_) {
        out = std::move(values_);
        values_.clear();
    } else {
        out.reserve(rows_);
        for (qsizetype i = 0; i < rows_; ++i)
            out.append(RowValues(i));
    }
    return out;
}

QVariant RowStore::Value(qsizetype row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= int(cols_.size()))
        return {};
    if (keepValues_)
        return values_[row].value(col);
    return cols_[size_t(col)]->value(row);
}

void RowStore::SetValue(qsizetype row, int col, const QVariant& v) { cols_[size_t(col)]->set(row, v); }

QVector<QVariant> RowStore::RowValues(qsizetype row) const
{
    if (keepValues_)
        return values_.value(row);
    QVector<QVariant> out(qsizetype(cols_.size()));
    for (size_t f = 0; f < cols_.size(); ++f)
        out[qsizetype(f)] = cols_[f]->value(row);
    return out;
}

void RowStore::SetRow(qsizetype row, const QVector<QVariant>& values)
{
    for (size_t f = 0; f < cols_.size(); ++f)
        cols_[f]->set(row, values.value(qsizetype(f)));
}

void RowStore::ClearRow(qsizetype row)
{
    for (auto& c : cols_)
        c->set(row, QVariant());
}

bool RowStore::IsNull(qsizetype row, int col) const
{
    const Column& c = *cols_[size_t(col)];
    if (c.storage == Storage::Variant)
        return c.vars[row].isNull();
    return c.state[row] == Null || (c.state[row] == Beside && c.beside.value(row).isNull());
}

bool RowStore::CurrencyAt(qsizetype row, int col, Currency* out) const
{
    const Column& c = *cols_[size_t(col)];
    if (c.storage == Storage::Variant || c.state[row] != Held)
        return false;
    switch (c.storage) {
    case Storage::Numeric: *out = Currency::FromRaw(c.i64[row]); return true;
    case Storage::Int32: *out = Currency::FromRials(c.i32[row]); return true;
    default: return false;
    }
}

bool RowStore::TextAt(qsizetype row, int col, QString* out) const
{
    const Column& c = *cols_[size_t(col)];
    if (c.storage != Storage::Text || c.state[row] != Held)
        return false;
    *out = c.arena.Get(c.texts[size_t(row)]);
    return true;
}

bool RowStore::BooleanAt(qsizetype row, int col, bool* out) const
{
    const Column& c = *cols_[size_t(col)];
    if (c.storage != Storage::Bool || c.state[row] != Held)
        return false;
    *out = c.flags[size_t(row)] != 0;
    return true;
}

bool RowStore::DateTimeAt(qsizetype row, int col, QDateTime* out) const
{
    const Column& c = *cols_[size_t(col)];
    if (c.storage == Storage::Variant || c.state[row] != Held)
        return false;
    switch (c.storage) {
    case Storage::DateTime: *out = c.stamps[size_t(row)]; return true;
    case Storage::Date: *out = c.dates[size_t(row)].startOfDay(); return true;
    default: return false;
    }
}

bool RowStore::IntegerAt(qsizetype row, int col, qint64* out) const
{
    const Column& c = *cols_[size_t(col)];
    if (c.storage == Storage::Variant || c.state[row] != Held)
        return false;
    switch (c.storage) {
    case Storage::Int32: *out = c.i32[row]; return true;
    case Storage::Int64: *out = c.i64[row]; return true;
    case Storage::Numeric: *out = c.i64[row] / Currency::Scale; return true;
    default: return false;
    }
}

} // namespace db
