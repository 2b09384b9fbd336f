/*
 * Loads an invoice transfer file into a memory table in one go, or refuses it with a message.
 * ReadTransferFile opens the file and hands its bytes to ReadTransferDocument, which parses them,
 * maps column names to positions and converts each value to its column's kind. The table is
 * touched only after the last value has converted, so a refusal leaves it as it was. An empty
 * result means the table is filled and stands on its first record.
 */
#include "invoices/UTransferFileRead.h"

#include "invoices/UInvoiceTransfer.h"

#include <QFile>
#include <QHash>

namespace {

// ui4 goes with the 64-bit types because its upper half, from 2147483648, does not fit a signed
// 32-bit integer, while ui2 ends at 65535 and does. A type not listed becomes String, which keeps
// its text unconverted.
db::FieldKind kindOf(const QString& type)
{
    if (type == QLatin1String("int") || type == QLatin1String("i1") || type == QLatin1String("i2") || type == QLatin1String("i4")
        || type == QLatin1String("ui1") || type == QLatin1String("ui2"))
        return db::FieldKind::Integer;
    if (type == QLatin1String("i8") || type == QLatin1String("ui4") || type == QLatin1String("ui8"))
        return db::FieldKind::LargeInt;
    if (type == QLatin1String("float") || type == QLatin1String("r4") || type == QLatin1String("r8"))
        return db::FieldKind::Float;
    if (type == QLatin1String("number"))
        return db::FieldKind::Numeric;
    if (type == QLatin1String("boolean"))
        return db::FieldKind::Boolean;
    return db::FieldKind::String;
}

// A value's text as its field keeps it: numbers with "." as the decimal point.
std::optional<QVariant> valueOf(const QString& text, db::FieldKind kind)
{
    bool ok = true;
    switch (kind) {
    case db::FieldKind::Integer:
    case db::FieldKind::LargeInt: {
        // Empty text is no number here: it refuses the file instead of turning into 0.
        const qlonglong v = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case db::FieldKind::Float:
    case db::FieldKind::Numeric: {
        const double v = text.toDouble(&ok);   // QString::toDouble reads "." whatever the locale
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case db::FieldKind::Boolean:
        if (text == QLatin1String("True") || text == QLatin1String("true") || text == QLatin1String("1"))
            return QVariant(true);
        if (text == QLatin1String("False") || text == QLatin1String("false") || text == QLatin1String("0"))
            return QVariant(false);
        return std::nullopt;
    default:
        return QVariant(text);
    }
}

} // namespace

QString ReadTransferDocument(const QByteArray& bytes, db::MemTable& into)
{
    // Checked here too, since a caller can bring bytes that never passed the file's size check.
    if (bytes.size() > kTransferFileLimit)
        return QStringLiteral("حجم فايل انتقال بيش از حد مجاز است");
    QString error;
    const std::optional<TRowset> rs = ReadRowsetXml(bytes, &error);
    if (!rs)
        return QStringLiteral("ساختار فايل انتقال درست نيست: %1").arg(error);
    if (rs->columns.isEmpty())
        return QStringLiteral("فايل انتخاب شده فايل انتقال فاکتور نيست");
    QHash<QString, int> index;
    // A repeated name would leave two columns for one index entry, so it is refused together with
    // an empty one.
    for (int i = 0; i < rs->columns.size(); ++i) {
        if (rs->columns[i].isEmpty() || index.contains(rs->columns[i]))
            return QStringLiteral("ستونهاي فايل انتقال درست تعريف نشده اند");
        index.insert(rs->columns[i], i);
    }
    for (const QString& needed : kTransferImportColumns)
        if (!index.contains(needed))
            return QStringLiteral("ستون %1 در فايل انتقال وجود ندارد").arg(needed);
    QList<db::FieldKind> kinds;
    for (const QString& t : rs->types)
        kinds << kindOf(t);
    QList<QVariantList> rows;
    for (const auto& row : rs->rows) {
        // Starts as invalid variants, so a column the row leaves out stays null.
        QVariantList values(rs->columns.size());
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const auto at = index.constFind(it.key());
            if (at == index.cend())
                return QStringLiteral("ستون %1 در تعريف فايل انتقال وجود ندارد").arg(it.key());
            const auto v = valueOf(it.value(), kinds[*at]);
            if (!v)
                return QStringLiteral("مقدار \"%1\" در ستون %2 فايل انتقال درست نيست").arg(it.value(), it.key());
            values[*at] = *v;
        }
        rows.append(values);
    }
    into.ClearFields();
    for (int i = 0; i < rs->columns.size(); ++i)
        into.AddField(rs->columns[i], kinds[i]);
    into.CreateTable();
    for (const QVariantList& r : rows)
        into.AppendRecord(r);
    into.First();
    return {};
}

QString ReadTransferFile(const QString& path, db::MemTable& into)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("فايل انتقال خوانده نشد: %1").arg(f.errorString());
    if (f.size() > kTransferFileLimit)
        return QStringLiteral("حجم فايل انتقال بيش از حد مجاز است");
    // Reading one byte past the limit lets ReadTransferDocument refuse a file that grew after its
    // size was checked.
    return ReadTransferDocument(f.read(kTransferFileLimit + 1), into);
}

QString TransferFileFilter(const QString& kindTag)
{
    const QString tag = kindTag.toUpper();
    return QStringLiteral("Transfer File (*.F%1)").arg(tag);
}
