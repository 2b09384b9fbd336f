#include "invoices/UTransferFileRead.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace {

const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kRowNs = QStringLiteral("#RowsetSchema");
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");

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
    if (bytes.size() > kTransferFileLimit)
        return QStringLiteral("حجم فايل انتقال بيش از حد مجاز است");
    struct TColumn {
        QString name;
        db::FieldKind kind = db::FieldKind::String;
    };
    QList<TColumn> columns;
    QHash<QString, int> index;
    QList<QVariantList> rows;
    QXmlStreamReader xml(bytes);
    bool inSchema = false, inData = false, sawRoot = false;
    int attributeType = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto ns = xml.namespaceUri();
            const auto name = xml.name();
            if (!sawRoot) {
                if (name != QLatin1String("xml"))
                    return QStringLiteral("فايل انتخاب شده فايل انتقال فاکتور نيست");
                sawRoot = true;
            } else if (ns == kSchemaNs && name == QLatin1String("Schema")) {
                inSchema = true;
            } else if (inSchema && ns == kSchemaNs && name == QLatin1String("AttributeType")) {
                const QString column = xml.attributes().value(QStringLiteral("name")).toString();
                if (column.isEmpty() || index.contains(column))
                    return QStringLiteral("ستونهاي فايل انتقال درست تعريف نشده اند");
                index.insert(column, int(columns.size()));
                attributeType = int(columns.size());
                columns.append({column});
            } else if (inSchema && ns == kSchemaNs && name == QLatin1String("datatype") && attributeType >= 0) {
                columns[attributeType].kind = kindOf(xml.attributes().value(kTypeNs, QStringLiteral("type")).toString());
            } else if (ns == kRowsetNs && name == QLatin1String("data")) {
                if (columns.isEmpty())
                    return QStringLiteral("ستونهاي فايل انتقال درست تعريف نشده اند");
                for (const QString& needed : kTransferImportColumns)
                    if (!index.contains(needed))
                        return QStringLiteral("ستون %1 در فايل انتقال وجود ندارد").arg(needed);
                inData = true;
            } else if (inData && ns == kRowNs && name == QLatin1String("row")) {
                QVariantList values(columns.size());
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    const auto at = index.constFind(a.name().toString());
                    if (at == index.cend())
                        return QStringLiteral("ستون %1 در تعريف فايل انتقال وجود ندارد").arg(a.name().toString());
                    const auto v = valueOf(a.value().toString(), columns[*at].kind);
                    if (!v)
                        return QStringLiteral("مقدار \"%1\" در ستون %2 فايل انتقال درست نيست")
                            .arg(a.value().toString(), columns[*at].name);
                    values[*at] = *v;
                }
                rows.append(values);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.namespaceUri() == kSchemaNs && xml.name() == QLatin1String("Schema"))
                inSchema = false;
            else if (xml.namespaceUri() == kSchemaNs && xml.name() == QLatin1String("AttributeType"))
                attributeType = -1;
            else if (xml.namespaceUri() == kRowsetNs && xml.name() == QLatin1String("data"))
                inData = false;
        }
    }
    if (xml.hasError())
        return QStringLiteral("ساختار فايل انتقال درست نيست: %1 (سطر %2)").arg(xml.errorString()).arg(xml.lineNumber());
    if (!sawRoot || columns.isEmpty())
        return QStringLiteral("فايل انتخاب شده فايل انتقال فاکتور نيست");
    for (const QString& needed : kTransferImportColumns)
        if (!index.contains(needed))
            return QStringLiteral("ستون %1 در فايل انتقال وجود ندارد").arg(needed);
    into.ClearFields();
    for (const TColumn& c : columns)
        into.AddField(c.name, c.kind);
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
    return ReadTransferDocument(f.read(kTransferFileLimit + 1), into);
}

QString TransferFileFilter(const QString& kindTag)
{
    const QString tag = kindTag.toUpper();
    return QStringLiteral("Transfer File (*.F%1)").arg(tag);
}
