/*
 * Reads the cell texts of an .xlsx workbook, a ZIP archive of XML parts, through libzip and
 * QXmlStreamReader. Open() must succeed first: it keeps the archive open and loads the list of
 * sheets and the shared strings. ReadSheet() then parses one sheet on request into a Sheet, a
 * sparse map of texts with the bounds of the used area. Parts are fetched through readPart(),
 * which, like the parsers, puts its message in error_.
 */
#include "platform/xlsx/Workbook.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

namespace xlsx {

namespace {

constexpr int kMaxColumn = 16384;
constexpr int kMaxRow = 1048576;

// Columns up to 16384 fit in the low 16 bits, so no two cells of a sheet share a key: row 2,
// column 3 gives 2 * 65536 + 3 = 131075.
qint64 key(int row, int column) { return (qint64(row) << 16) | qint64(column); }

// The text of a string item (<si> or <is>): its own <t>, or the <t> of its runs in order;
// phonetic runs (<rPh>) are readings, not text.
QString readStringItem(QXmlStreamReader& x)
{
    QString text;
    // The reader must stand on the item's start tag. Its name is kept so that one loop serves both
    // kinds of item and stops at the matching end tag, where the reader is left.
    const QString endName = x.name().toString();
    int phonetic = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == endName)
                break;
        }
    }
    return text;
}

// The part a relationship's target names, from the folder of the part that holds it.
QString resolveTarget(const QString& baseFolder, const QString& target)
{
    // A leading slash means the archive's root, and entry names in the archive carry no such
    // slash.
    if (target.startsWith(u'/'))
        return target.mid(1);
    // The folder must end in a slash: "xl/" and "../custom/a.xml" join and reduce to
    // "custom/a.xml".
    QStringList parts = (baseFolder + target).split(u'/', Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& p : parts) {
        if (p == u"..") {
            // A ".." above the root has nothing to remove and is dropped.
            if (!out.isEmpty())
                out.removeLast();
        } else if (p != u".") {
            out << p;
        }
    }
    return out.join(u'/');
}

} // namespace

// Counts in base 26 with A as 1 and no zero digit: "AB" is 1 * 26 + 2 = 28. Small letters count as
// capitals, and 0 means no valid column. Three letters reach 18278 at most, so the sum cannot
// overflow, and the final check cuts it to the sheet's limit.
int ColumnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxColumn ? n : 0;
}

// The inverse of ColumnNumber(), last letter first. One is subtracted because no digit is zero: 28
// gives 27 % 26 = 1, "B", then 27 / 26 = 1 gives "A", hence "AB". A column out of range gives an
// empty string.
QString ColumnLetters(int column)
{
    if (column < 1 || column > kMaxColumn)
        return {};
    QString s;
    while (column > 0) {
        const int r = (column - 1) % 26;
        s.prepend(QChar(u'A' + r));
        column = (column - 1) / 26;
    }
    return s;
}

// Splits "B12" into row 12 and column 2. On failure row and column keep their old values.
bool SplitReference(QStringView reference, int& row, int& column)
{
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter())
        ++i;
    const int c = ColumnNumber(reference.left(i));
    bool ok = false;
    const QStringView digits = reference.mid(i);
    // toInt() would accept a sign, so "A+5" is turned away by asking for a digit first.
    const int r = digits.isEmpty() || !digits[0].isDigit() ? 0 : digits.toInt(&ok);
    if (!c || !ok || r < 1 || r > kMaxRow)
        return false;
    row = r;
    column = c;
    return true;
}

// ---------------------------------------------------------------------------------------

QString Sheet::Text(int row, int column) const { return cells_.value(key(row, column)); }

// Tells a stored cell with empty text from one that was never stored; Text() gives an empty string
// for both.
bool Sheet::Has(int row, int column) const { return cells_.contains(key(row, column)); }

void Sheet::put(int row, int column, const QString& text)
{
    cells_.insert(key(row, column), text);
    // Rows start at 1, so a last row of 0 means no cell yet. The first cell sets all four bounds;
    // otherwise the minimums would stay at 0. Cells (3,2) and (1,5) give rows 1 to 3 and columns 2
    // to 5.
    if (lastRow_ == 0) {
        firstRow_ = lastRow_ = row;
        firstColumn_ = lastColumn_ = column;
        return;
    }
    firstRow_ = std::min(firstRow_, row);
    lastRow_ = std::max(lastRow_, row);
    firstColumn_ = std::min(firstColumn_, column);
    lastColumn_ = std::max(lastColumn_, column);
}

// ---------------------------------------------------------------------------------------

struct Workbook::Zip {
    // Owned by this struct, whose destructor closes it without writing anything back.
    zip_t* archive = nullptr;
    ~Zip()
    {
        if (archive)
            zip_discard(archive);
    }
};

// Defined here, where Zip is a complete type, because the unique_ptr holding it must be able to
// delete it.
Workbook::Workbook() = default;
Workbook::~Workbook() = default;

bool Workbook::IsOpen() const { return zip_ != nullptr; }

// Leaves error_ alone, so a message outlives the closing.
void Workbook::Close()
{
    zip_.reset();
    sheets_.clear();
    shared_.clear();
}

bool Workbook::Open(const QString& path)
{
    Close();
    error_.clear();
    int code = 0;
    zip_t* a = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!a) {
        // With no archive to ask, the message is built from the bare error code.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error_ = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    // Must come before the reads below, which reach the archive through zip_; from here Close()
    // releases it.
    zip_ = std::make_unique<Zip>();
    zip_->archive = a;
    if (!readWorkbook() || !readSharedStrings()) {
        const QString why = error_;
        Close();
        error_ = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    return true;
}

// Fills out with a whole uncompressed part. A missing part that is not required returns false
// without touching error_, while the other failures set it; readSharedStrings() relies on that
// difference.
bool Workbook::readPart(const QString& name, QByteArray& out, bool required)
{
    out.clear();
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip_->archive, n.constData(), 0, &st) != 0) {
        if (required)
            error_ = QStringLiteral("the part %1 is missing").arg(name);
        return false;
    }
    // The size counts only if libzip marks it valid, and it is checked before the buffer of that
    // size is allocated.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(MaxPartSize)) {
        error_ = QStringLiteral("the part %1 is too large").arg(name);
        return false;
    }
    zip_file_t* f = zip_fopen(zip_->archive, n.constData(), 0);
    if (!f) {
        error_ = QStringLiteral("the part %1 cannot be opened: %2")
                     .arg(name, QString::fromLocal8Bit(zip_strerror(zip_->archive)));
        return false;
    }
    out.resize(qsizetype(st.size));
    zip_int64_t got = 0;
    // One zip_fread() may deliver less than asked, so reading goes on until the size is reached;
    // an early end or an error shows as a short count below.
    while (got < zip_int64_t(st.size)) {
        const zip_int64_t r = zip_fread(f, out.data() + got, st.size - zip_uint64_t(got));
        if (r <= 0)
            break;
        got += r;
    }
    zip_fclose(f);
    if (got != zip_int64_t(st.size)) {
        error_ = QStringLiteral("the part %1 cannot be read").arg(name);
        out.clear();
        return false;
    }
    return true;
}

bool Workbook::readWorkbook()
{
    QByteArray rels, book;
    if (!readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), rels, true)
        || !readPart(QStringLiteral("xl/workbook.xml"), book, true))
        return false;
    // Sheets name their parts only by relationship id, so this table must be complete before they
    // are read: a target "worksheets/sheet1.xml" is stored as "xl/worksheets/sheet1.xml".
    QHash<QString, QString> targets;
    QXmlStreamReader r(rels);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship") {
            const auto at = r.attributes();
            targets.insert(at.value(QLatin1StringView("Id")).toString(),
                           resolveTarget(QStringLiteral("xl/"), at.value(QLatin1StringView("Target")).toString()));
        }
    // atEnd() also turns true on malformed XML, so only this check tells an error from a normal
    // end.
    if (r.hasError()) {
        error_ = QStringLiteral("xl/_rels/workbook.xml.rels: %1").arg(r.errorString());
        return false;
    }
    QXmlStreamReader x(book);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") {
            const auto at = x.attributes();
            // The relationship id's attribute is in the relationships' namespace (r:id).
            QString id;
            for (const QXmlStreamAttribute& a : at)
                if (a.name() == u"id")
                    id = a.value().toString();
            sheets_.append(SheetEntry{at.value(QLatin1StringView("name")).toString(), targets.value(id)});
        }
    if (x.hasError()) {
        error_ = QStringLiteral("xl/workbook.xml: %1").arg(x.errorString());
        return false;
    }
    return true;
}

// Cells refer to these strings by position from 0, so the file's order is kept and an empty item
// still takes its place.
bool Workbook::readSharedStrings()
{
    QByteArray data;
    if (!readPart(QStringLiteral("xl/sharedStrings.xml"), data, false))
        return error_.isEmpty();   // a workbook without strings has no such part
    QXmlStreamReader x(data);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
            shared_ << readStringItem(x);
    if (x.hasError()) {
        error_ = QStringLiteral("xl/sharedStrings.xml: %1").arg(x.errorString());
        return false;
    }
    return true;
}

QStringList Workbook::SheetNames() const
{
    QStringList names;
    for (const SheetEntry& s : sheets_)
        names << s.name;
    return names;
}

// The index counts from 0 in the order of SheetNames(), while the message counts from 1: index 2
// is reported as sheet 3.
std::optional<Sheet> Workbook::ReadSheet(int index)
{
    if (!zip_ || index < 0 || index >= sheets_.size()) {
        error_ = QStringLiteral("no sheet %1").arg(index + 1);
        return std::nullopt;
    }
    const SheetEntry& entry = sheets_[index];
    QByteArray data;
    if (entry.part.isEmpty() || !readPart(entry.part, data, true))
        return std::nullopt;
    Sheet sheet;
    sheet.name_ = entry.name;
    QXmlStreamReader x(data);
    int row = 0, column = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"row") {
            bool ok = false;
            const int r = x.attributes().value(QLatin1StringView("r")).toInt(&ok);
            // A row without a usable number follows the last one, and its cells start again at
            // column 1.
            row = ok && r >= 1 && r <= kMaxRow ? r : row + 1;
            column = 0;
            continue;
        }
        if (x.name() != u"c")
            continue;
        const auto at = x.attributes();
        // A cell without a reference stands right of the one before: after C5 comes D5. A
        // reference, when given, overrides both numbers.
        int r = row, c = column + 1;
        const QStringView ref = at.value(QLatin1StringView("r"));
        if (!ref.isEmpty() && !SplitReference(ref, r, c)) {
            error_ = QStringLiteral("%1: the cell reference \"%2\" cannot be read").arg(entry.part, ref.toString());
            return std::nullopt;
        }
        // Row 0 means that no row has started and the cell gave no reference of its own.
        if (r < 1) {
            error_ = QStringLiteral("%1: a cell outside any row").arg(entry.part);
            return std::nullopt;
        }
        row = r;
        column = c;
        const QString type = at.value(QLatin1StringView("t")).toString();
        QString value, inlineText;
        bool hasInline = false;
        // Consumes the cell up to its end tag. A formula is skipped; its stored result in <v> is
        // what gets read.
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::EndElement && x.name() == u"c")
                break;
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == u"v")
                value = x.readElementText();
            else if (x.name() == u"is") {
                inlineText = readStringItem(x);
                hasInline = true;
            } else if (x.name() == u"f")
                x.skipCurrentElement();
        }
        QString text;
        // The value is an index into the shared strings, so "0" means the first; one out of range
        // fails the whole sheet.
        if (type == u"s") {
            bool ok = false;
            const int i = value.trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= shared_.size()) {
                error_ = QStringLiteral("%1: the cell %2 names a string the workbook lacks").arg(entry.part, ColumnLetters(c) + QString::number(r));
                return std::nullopt;
            }
            text = shared_[i];
        } else if (type == u"inlineStr") {
            text = hasInline ? inlineText : value;
        } else if (type == u"b") {
            text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : value.isEmpty() ? QString() : QStringLiteral("FALSE");
        } else {
            text = value;   // a number (n, or no type), a formula's text (str), an error (e), a date (d)
        }
        // Cells with empty text are stored too, so they count for Has() and widen the bounds.
        sheet.put(r, c, text);
    }
    if (x.hasError()) {
        error_ = QStringLiteral("%1: %2").arg(entry.part, x.errorString());
        return std::nullopt;
    }
    return sheet;
}

} // namespace xlsx
