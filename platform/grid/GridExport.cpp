/*
 * Turns a snapshot of a grid (ShownGrid) into a file in one of four formats. Both entry points for
 * a grid check the export rights, take the snapshot and hand it to WriteShownGrid, which picks the
 * writer. The writers share one way of failing: false, with a reason in *error. HTML, XML and text
 * go through QSaveFile, so a failed export leaves an existing file as it was, while libxlsxwriter
 * writes the workbook to the path itself. The writers index the rows by column, so each row needs
 * at least as many values as there are fields.
 */
#include "platform/grid/GridExport.h"

#include "platform/grid/GridBase.h"
#include "platform/widgets/Modal.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <xlsxwriter.h>

namespace grid {

namespace {

// The switch is a function-local static, built on first use, so it can be set from a static
// initialiser too. It starts empty, which ExportAllowed takes as permission.
std::function<bool()>& allowedFn()
{
    static std::function<bool()> f;
    return f;
}

// A plain decimal of at most 15 significant digits goes into a spreadsheet as a number
// without losing a digit; a longer one goes as text, exact.
bool spreadsheetNumber(const QString& plain, int* decimals)
{
    // Text with an exponent, such as "1e+20", does not match and so ends up as text in the sheet.
    static const QRegularExpression re(QStringLiteral("^-?([0-9]+)(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch m = re.match(plain);
    if (!m.hasMatch())
        return false;
    QString whole = m.captured(1), frac = m.captured(2);
    // Trailing zeros of the fraction count neither as decimals nor as digits: "1200.50" gives
    // whole "1200", frac "5" and one decimal.
    while (frac.endsWith(u'0'))
        frac.chop(1);
    *decimals = int(frac.size());
    // Zeros at either end only give the scale, so they are dropped before counting: "0.00120"
    // becomes "00012" and then "12", two digits. A plain zero leaves no digits and passes too.
    QString digits = whole + frac;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return digits.size() <= 15;
}

// CellText gives no text for booleans, so theirs comes from PlainText, and a null one stays empty.
QString shownText(db::FieldKind kind, const QVariant& v)
{
    if (kind == db::FieldKind::Boolean)
        return v.isNull() ? QString() : PlainText(kind, v);
    return CellText(kind, v);
}

// Sheet row 0 holds the captions, data row r goes to sheet row r + 1 and the footer follows the
// data: with 3 rows the data fills sheet rows 1 to 3 and the footer row 4.
bool writeExcel(const ShownGrid& g, const QString& path, QString* error)
{
    // Excel workbooks are always written in the XLSX format, also where the caller names
    // the file ".xls": the older binary format is not written by this program.
    if (g.rows.size() + 1 > LXW_ROW_MAX || g.fields.size() > LXW_COL_MAX) {
        *error = QStringLiteral("Too many rows or columns for a worksheet");
        return false;
    }
    // The library creates the file in workbook_close, so without this test a missing folder would
    // come to light only after every cell was written.
    if (!QFileInfo(path).absoluteDir().exists()) {
        *error = QStringLiteral("The folder does not exist: %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    // The workbook owns its sheet and formats, and workbook_close frees them together. From here
    // on failures are therefore carried in err down to that call; an early return would leak the
    // workbook.
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) {
        *error = QStringLiteral("Cannot create the workbook");
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_right_to_left(ws);
    lxw_format* head = workbook_add_format(wb);
    format_set_bold(head);
    format_set_bg_color(head, 0xE4E4E4);
    format_set_border(head, LXW_BORDER_THIN);
    QHash<int, lxw_format*> numberFormats;
    // Keeps one format per number of decimals, so that a large grid does not add a format for each
    // cell. Two decimals give "#,##0.00", none give "#,##0".
    auto numberFormat = [&](int decimals) {
        lxw_format*& f = numberFormats[decimals];
        if (!f) {
            f = workbook_add_format(wb);
            const QByteArray nf = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
            format_set_num_format(f, nf.constData());
        }
        return f;
    };
    auto writeText = [&](lxw_row_t r, lxw_col_t c, const QString& t, lxw_format* f) {
        // A worksheet cell takes at most 32767 characters. The library refuses a longer text with
        // an error, which would end the whole export, so the text is cut instead.
        const QByteArray u = t.left(32767).toUtf8();
        return worksheet_write_string(ws, r, c, u.constData(), f);
    };
    lxw_error err = LXW_NO_ERROR;
    for (qsizetype c = 0; c < g.fields.size() && !err; ++c) {
        err = writeText(0, lxw_col_t(c), g.captions.value(c), head);
        // Pixels become character widths at 7 pixels a character, with 8 as the least: 140 pixels
        // give 20, 35 pixels give 8. A column without a positive width gets 14.
        const int px = g.widths.value(c, -1);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), px > 0 ? std::max(8.0, px / 7.0) : 14.0, nullptr);
    }
    for (qsizetype r = 0; r < g.rows.size() && !err; ++r) {
        const auto row = lxw_row_t(r + 1);
        for (qsizetype c = 0; c < g.fields.size() && !err; ++c) {
            const QVariant& v = g.rows[r].at(c);
            const db::FieldKind kind = g.kinds.value(c);
            // A null leaves its cell unwritten, so that it cannot be mistaken for 0, False or an
            // empty text.
            if (v.isNull())
                continue;
            if (kind == db::FieldKind::Boolean) {
                err = worksheet_write_boolean(ws, row, lxw_col_t(c), db::ValueConv::AsBoolean(v), nullptr);
                continue;
            }
            int decimals = 0;
            // spreadsheetNumber needs the ungrouped text. It also sets decimals, which picks the
            // cell's format, so that 12.5 shows one decimal and 12 none. A number it turns down is
            // written as the grid's text.
            const QString plain = PlainText(kind, v);
            if (IsNumberKind(kind) && spreadsheetNumber(plain, &decimals))
                err = worksheet_write_number(ws, row, lxw_col_t(c), plain.toDouble(), numberFormat(decimals));
            else
                err = writeText(row, lxw_col_t(c), shownText(kind, v), nullptr);
        }
    }
    // The footer's texts are already formatted for display, so they go in as text even below
    // number columns.
    for (qsizetype c = 0; c < g.footer.size() && !err; ++c)
        if (!g.footer[c].isEmpty())
            err = writeText(lxw_row_t(g.rows.size() + 1), lxw_col_t(c), g.footer[c], nullptr);
    // Called after a failed cell as well, because it frees the workbook. The cell's error is
    // reported ahead of one from closing, since it came first.
    const lxw_error closeErr = workbook_close(wb);
    if (err || closeErr) {
        *error = QString::fromUtf8(lxw_strerror(err ? err : closeErr));
        return false;
    }
    return true;
}

// QSaveFile writes to a temporary file, which takes the target's place here. A write that failed
// earlier makes commit give false too, so the writers need not test what f.write returns.
bool commit(QSaveFile& f, QString* error)
{
    if (!f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

// Builds the page as one string and writes it in one go. Title, captions, cells and footer pass
// through toHtmlEscaped, so that a text holding "<" or "&" shows as it is and cannot break the
// table.
bool writeHtml(const ShownGrid& g, const QString& path, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"fa\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + g.title.toHtmlEscaped()
        + QStringLiteral("</title>\n<style>\ntable { border-collapse: collapse; }\nth, td { border: 1px solid #999; "
                         "padding: 2px 6px; }\nth { background: #e4e4e4; }\ntd.n { direction: ltr; text-align: left; }\n"
                         "</style>\n</head>\n<body>\n<table>\n<thead>\n<tr>");
    for (const QString& c : g.captions)
        out += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (const QVector<QVariant>& row : g.rows) {
        out += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < g.fields.size(); ++c) {
            const db::FieldKind kind = g.kinds.value(c);
            // The page runs right to left. Number cells get the class that sets them left to
            // right, so that a minus sign stays in front of its digits.
            out += IsNumberKind(kind) ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>");
            out += shownText(kind, row.at(c)).toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody>\n");
    if (!g.footer.isEmpty()) {
        out += QStringLiteral("<tfoot>\n<tr>");
        for (qsizetype c = 0; c < g.footer.size(); ++c)
            out += (IsNumberKind(g.kinds.value(c)) ? QStringLiteral("<th class=\"n\">") : QStringLiteral("<th>"))
                   + g.footer[c].toHtmlEscaped() + QStringLiteral("</th>");
        out += QStringLiteral("</tr>\n</tfoot>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    f.write(out.toUtf8());
    return commit(f, error);
}

// Streams the document element by element. Cells repeat the field's name, so a reader can match
// them to the columns by name rather than by position.
bool writeXml(const ShownGrid& g, const QString& path, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    // Values are written plain (numbers without grouping, booleans True/False), for
    // programs to read.
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Grid"));
    w.writeAttribute(QStringLiteral("Name"), g.name);
    w.writeAttribute(QStringLiteral("Title"), g.title);
    w.writeStartElement(QStringLiteral("Columns"));
    for (qsizetype c = 0; c < g.fields.size(); ++c) {
        // An empty element closes itself and takes no writeEndElement; its attributes have to
        // follow directly.
        w.writeEmptyElement(QStringLiteral("Column"));
        w.writeAttribute(QStringLiteral("Field"), g.fields[c]);
        w.writeAttribute(QStringLiteral("Caption"), g.captions.value(c));
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Rows"));
    for (const QVector<QVariant>& row : g.rows) {
        w.writeStartElement(QStringLiteral("Row"));
        for (qsizetype c = 0; c < g.fields.size(); ++c) {
            w.writeStartElement(QStringLiteral("Cell"));
            w.writeAttribute(QStringLiteral("Field"), g.fields[c]);
            // The Null attribute tells a null from an empty text; without it both would be an
            // empty Cell.
            if (row.at(c).isNull())
                w.writeAttribute(QStringLiteral("Null"), QStringLiteral("1"));
            else
                w.writeCharacters(PlainText(g.kinds.value(c), row.at(c)));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    if (!g.footer.isEmpty()) {
        w.writeStartElement(QStringLiteral("Footer"));
        for (qsizetype c = 0; c < g.footer.size(); ++c) {
            w.writeStartElement(QStringLiteral("Cell"));
            w.writeAttribute(QStringLiteral("Field"), g.fields.value(c));
            w.writeCharacters(g.footer[c]);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // The stream writer remembers that a write failed, so one test after the last element covers
    // the whole document. cancelWriting keeps the partial file from replacing an existing one.
    if (w.hasError()) {
        f.cancelWriting();
        *error = f.errorString();
        return false;
    }
    return commit(f, error);
}

// Inner quotes are doubled before the field is wrapped: a;"b becomes "a;""b". A text without
// special characters stays unquoted.
QString textField(const QString& t)
{
    if (!t.contains(u';') && !t.contains(u'"') && !t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    QString q = t;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Writes a line of captions, a line per row and, when there is one, the footer's line. Values are
// the shown texts, so numbers are grouped here, unlike in the XML file.
bool writeText(const ShownGrid& g, const QString& path, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    // UTF-8 with a byte-order mark, so that spreadsheet programs read the Persian text;
    // lines end with CR LF. A field holding ';', '"' or a line break is quoted.
    QString out = QString(QChar(0xFEFF));
    QStringList line;
    for (const QString& c : g.captions)
        line << textField(c);
    out += line.join(u';') + QStringLiteral("\r\n");
    for (const QVector<QVariant>& row : g.rows) {
        line.clear();
        for (qsizetype c = 0; c < g.fields.size(); ++c)
            line << textField(shownText(g.kinds.value(c), row.at(c)));
        out += line.join(u';') + QStringLiteral("\r\n");
    }
    if (!g.footer.isEmpty()) {
        line.clear();
        for (const QString& t : g.footer)
            line << textField(t);
        out += line.join(u';') + QStringLiteral("\r\n");
    }
    f.write(out.toUtf8());
    return commit(f, error);
}

} // namespace

void SetExportAllowed(std::function<bool()> allowed) { allowedFn() = std::move(allowed); }

// Asks the switch at each call, so a change in the user's rights counts from the next export on
// without setting the function again.
bool ExportAllowed() { return !allowedFn() || allowedFn()(); }

// Looks at what follows the last dot, without regard to case: "list.old.XLSX" gives Excel.
std::optional<ExportFormat> FormatOfPath(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"xlsx" || ext == u"xls")
        return ExportFormat::Excel;
    if (ext == u"html" || ext == u"htm")
        return ExportFormat::Html;
    if (ext == u"xml")
        return ExportFormat::Xml;
    if (ext == u"txt" || ext == u"csv")
        return ExportFormat::Text;
    return std::nullopt;
}

QString DefaultSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Excel: return QStringLiteral("xlsx");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Xml: return QStringLiteral("xml");
    case ExportFormat::Text: return QStringLiteral("txt");
    }
    return {};
}

// The first pattern of each filter is the suffix DefaultSuffix gives, and the patterns together
// are those FormatOfPath knows. A new format has to be added to all three.
QString FileFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Excel: return QStringLiteral("Excel (*.xlsx *.xls)");
    case ExportFormat::Html: return QStringLiteral("HTML (*.html *.htm)");
    case ExportFormat::Xml: return QStringLiteral("XML (*.xml)");
    case ExportFormat::Text: return QStringLiteral("Text (*.txt *.csv)");
    }
    return {};
}

// The group's switch is asked here as well, because callers may come with data they took from a
// grid themselves and so have not passed CanExport.
bool WriteShownGrid(const ShownGrid& data, const QString& path, ExportFormat format, QString* error)
{
    QString ignored;
    // Gives the writers a string to put the reason in, also when the caller passed none.
    QString& err = error ? *error : ignored;
    if (!ExportAllowed()) {
        // Clears an older reason, so that a refusal is not taken for a failed write. A successful
        // export leaves the caller's text untouched.
        err.clear();
        return false;
    }
    switch (format) {
    case ExportFormat::Excel: return writeExcel(data, path, &err);
    case ExportFormat::Html: return writeHtml(data, path, &err);
    case ExportFormat::Xml: return writeXml(data, path, &err);
    case ExportFormat::Text: return writeText(data, path, &err);
    }
    return false;
}

// The rights are asked before Shown(), so a refused export does not collect the rows. *error keeps
// its former text in that case.
bool ExportGridToFile(const GridBase& grid, const QString& path, ExportFormat format, QString* error)
{
    if (!grid.CanExport())
        return false;
    return WriteShownGrid(grid.Shown(), path, format, error);
}

// The format is the caller's choice: a different suffix typed in the dialog changes the file's
// name, not its content.
bool ExportGridWithDialog(const GridBase& grid, ExportFormat format, QWidget* parent, bool withFooter)
{
    if (!grid.CanExport())
        return false;
    QFileDialog dlg(parent ? parent : grid.View()->window());
    dlg.setObjectName(QStringLiteral("GridExportDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog, so that the program's dialog routine (and a test's script) sees it;
    // no second box of its own for an existing file.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setNameFilter(FileFilter(format));
    // Completes a name typed without a suffix.
    dlg.setDefaultSuffix(DefaultSuffix(format));
    // Without a proposed name nothing is preselected; otherwise the dialog would offer a bare
    // ".xlsx".
    const QString base = grid.ExportName();
    if (!base.isEmpty())
        dlg.selectFile(base + u'.' + DefaultSuffix(format));
    if (ui::ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    const QString path = dlg.selectedFiles().first();
    QString error;
    // Taken after the dialog has closed, so the file holds the rows as they are at that moment. It
    // is a copy: emptying its footer makes the writers leave the footer out and does not touch the
    // grid.
    ShownGrid shown = grid.Shown();
    if (!withFooter)
        shown.footer.clear();
    if (!WriteShownGrid(shown, path, format, &error)) {
        GridMessage(QStringLiteral("فايل \"%1\" ايجاد نشد.\r\n%2").arg(path, error));
        return false;
    }
    return true;
}

} // namespace grid
