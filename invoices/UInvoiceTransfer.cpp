/*
 * Writes a data set as an XML rowset and reads such a file back as text. WriteRowsetXml puts the
 * schema first, one attribute type per column, and then one element per row with the values as
 * attributes. ReadRowsetXml walks the same structure in a single pass and returns column names,
 * type names and rows keyed by column name, without converting the values. The namespace constants
 * are shared by both sides, so changing one changes what is written and what is recognised.
 * TransferFileName only builds the file's name.
 */
#include "invoices/UInvoiceTransfer.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QXmlStreamReader>

namespace {

const QString kNsS = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kNsDt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kNsRs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kNsZ = QStringLiteral("#RowsetSchema");

// An attribute value between apostrophes.
QString quoted(const QString& v)
{
    QString out;
    out.reserve(v.size() + 2);
    out += u'\'';
    // Escaping goes character by character, so the "&" of an inserted entity is not escaped a
    // second time: "a&b" becomes "a&amp;b".
    for (const QChar c : v) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        // An XML parser turns raw line breaks and tabs inside an attribute into spaces. Written as
        // character references, they survive the reading.
        case '\n': out += QStringLiteral("&#xA;"); break;
        case '\r': out += QStringLiteral("&#xD;"); break;
        case '\t': out += QStringLiteral("&#x9;"); break;
        default: out += c;
        }
    }
    out += u'\'';
    return out;
}

// The column's data type element.
QString dataType(db::FieldKind kind)
{
    switch (kind) {
    case db::FieldKind::Integer: return QStringLiteral("<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/>");
    case db::FieldKind::LargeInt: return QStringLiteral("<s:datatype dt:type='i8' dt:maxLength='8' rs:precision='19' rs:fixedlength='true'/>");
    case db::FieldKind::Float: return QStringLiteral("<s:datatype dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'/>");
    case db::FieldKind::Numeric:
        return QStringLiteral("<s:datatype dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='4' rs:precision='19' "
                              "rs:fixedlength='true'/>");
    case db::FieldKind::Boolean: return QStringLiteral("<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>");
    case db::FieldKind::Date:
    case db::FieldKind::DateTime: return QStringLiteral("<s:datatype dt:type='dateTime' rs:dbtype='timestamp' dt:maxLength='16'/>");
    // Kinds without a case of their own are declared as long strings, matching the AsString
    // default in valueText; a kind added to one switch needs its counterpart in the other.
    default: return QStringLiteral("<s:datatype dt:type='string' rs:dbtype='str' dt:maxLength='2147483647' rs:long='true'/>");
    }
}

// The value as the file writes it: numbers with ".", flags as "True"/"False".
QString valueText(const db::Field& f)
{
    const QVariant v = f.Value();
    switch (f.Kind()) {
    case db::FieldKind::Integer:
    case db::FieldKind::LargeInt: return QString::number(f.AsLargeInt());
    // Fifteen significant digits agree with the precision that dataType declares for this kind.
    case db::FieldKind::Float: return QString::number(f.AsFloat(), 'g', 15);
    case db::FieldKind::Numeric: {
        // The exact decimal text of the server, in the C locale.
        QString t = v.toString();
        // Zeros are trimmed only behind a decimal point: "12.5000" becomes "12.5" and "100.00"
        // becomes "100", while a plain "100" keeps its zeros.
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        return t;
    }
    case db::FieldKind::Boolean: return f.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case db::FieldKind::DateTime:
    case db::FieldKind::Date: return f.AsDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    default: return f.AsString();
    }
}

} // namespace

QByteArray WriteRowsetXml(db::DataSet& rows)
{
    QString x;
    x += QStringLiteral("<xml xmlns:s='%1'\n  xmlns:dt='%2'\n  xmlns:rs='%3'\n  xmlns:z='%4'>\n").arg(kNsS, kNsDt, kNsRs, kNsZ);
    x += QStringLiteral("  <s:Schema id='RowsetSchema'>\n");
    x += QStringLiteral("    <s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n");
    // The schema comes from the field list alone, so an empty data set still yields a complete
    // file with its columns. The rs:number values count from 1.
    for (int i = 0; i < rows.FieldCount(); ++i) {
        const db::Field& f = rows.Fields(i);
        x += QStringLiteral("      <s:AttributeType name=%1 rs:number='%2' rs:nullable='true' rs:writeunknown='true'>\n")
                 .arg(quoted(f.FieldName()))
                 .arg(i + 1);
        x += QStringLiteral("        ") + dataType(f.Kind()) + u'\n';
        x += QStringLiteral("      </s:AttributeType>\n");
    }
    x += QStringLiteral("      <s:extends type='rs:rowbase'/>\n    </s:ElementType>\n  </s:Schema>\n  <rs:data>\n");
    const int at = rows.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        x += QStringLiteral("    <z:row");
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const db::Field& f = rows.Fields(i);
            // A null is written by leaving its attribute out, while an empty string is written as
            // ''. A reader can thus tell them apart by whether the name is present in the row.
            if (f.IsNull())
                continue;
            x += u' ' + f.FieldName() + u'=' + quoted(valueText(f));
        }
        x += QStringLiteral("/>\n");
    }
    // Puts the caller's cursor back after the loop; without a current row there is no position to
    // return to.
    if (at > 0)
        rows.SetRecNo(at);
    x += QStringLiteral("  </rs:data>\n</xml>\n");
    // The text carries no XML declaration, and UTF-8 is what a parser assumes in that case.
    return x.toUtf8();
}

std::optional<TRowset> ReadRowsetXml(const QByteArray& xml, QString* error)
{
    QByteArray text = xml;
    // A leading UTF-8 byte order mark is dropped from the local copy, so that parsing begins at
    // the first tag.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QXmlStreamReader r(text);
    TRowset out;
    bool inData = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isDTD()) {
            // A document type may declare entities of its own: none is taken.
            if (error)
                *error = QStringLiteral("a transfer file declares no document type");
            return std::nullopt;
        }
        if (!r.isStartElement()) {
            // Leaving rs:data ends the stretch in which z:row elements count; rows elsewhere are
            // ignored.
            if (r.isEndElement() && r.namespaceUri() == kNsRs && r.name() == u"data")
                inData = false;
            continue;
        }
        if (r.namespaceUri() == kNsS && r.name() == u"AttributeType") {
            out.columns << r.attributes().value(QStringLiteral("name")).toString();
            // The type starts empty and is filled in by the datatype element nested inside. This
            // keeps columns and types equally long even when a column declares no type.
            out.types << QString();
        } else if (r.namespaceUri() == kNsS && r.name() == u"datatype" && !out.types.isEmpty()) {
            out.types.last() = r.attributes().value(kNsDt, QStringLiteral("type")).toString();
        } else if (r.namespaceUri() == kNsRs && r.name() == u"data") {
            inData = true;
        } else if (inData && r.namespaceUri() == kNsZ && r.name() == u"row") {
            QHash<QString, QString> row;
            // Only attributes without a namespace are column values. A null column has no entry in
            // the hash, so look names up with that in mind.
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.namespaceUri().isEmpty())
                    row.insert(a.name().toString(), a.value().toString());
            out.rows << row;
        }
    }
    // The loop also ends at a parse error, so this check must come before the result is used. The
    // rows gathered up to the error are discarded, whereas a well-formed file without rows returns
    // an empty rowset.
    if (r.hasError()) {
        if (error)
            *error = r.errorString();
        return std::nullopt;
    }
    return out;
}

QString TransferFileName(TInvoiceKind kind, qint32 number)
{
    const QString tag = invoice_kind::Tag(kind);
    // The tag is used twice, in the name and in the extension: a tag of "X" and number 15 give
    // "F_X_15.FX".
    return QStringLiteral("F_%1_%2.F%1").arg(tag).arg(number);
}
