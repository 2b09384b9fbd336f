#pragma once
// Small helpers of the report tests: texts of a PDF as pdftotext reads them, an entry of
// a zip file (XLSX), a row set in memory, the texts a prepared page shows, the barcodes a
// prepared sheet shows as a barcode reader reads them.

#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "tests/support/ZipRead.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QtMath>

namespace rtk {

// Drops what differs between the drawn text and the text itself: presentation forms
// (NFKC), direction marks and blanks.
inline QString Squeeze(const QString& s)
{
    QString t = s.normalized(QString::NormalizationForm_KC);
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}\\s]"));
    return t.remove(marks);
}

// The text of one page (1-based) or of all pages (0), through pdftotext.
inline QString PdfText(const QString& path, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString& path) { return int(PdfText(path).count(u'\f')); }

inline QByteArray ZipEntry(const QString& path, const char* entry) { return qxtest::ZipEntry(path, entry); }

// The texts of the items of a page with the given object name, in order.
inline QStringList Texts(const report::PreparedPage& page, const QString& name)
{
    QStringList out;
    for (const report::PreparedItem& it : page.items)
        if (it.name == name)
            out.append(it.text);
    return out;
}

// The first item of a page with the given object name; nullptr when none.
inline const report::PreparedItem* Item(const report::PreparedPage& page, const QString& name)
{
    for (const report::PreparedItem& it : page.items)
        if (it.name == name)
            return &it;
    return nullptr;
}

inline QStringList Texts(const report::Report& r, const QString& name)
{
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        out += Texts(p, name);
    return out;
}

// Names of the items in print order over all pages, keeping only those listed.
inline QStringList Sequence(const report::Report& r, const QStringList& names)
{
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& it : p.items)
            if (names.contains(it.name))
                out.append(it.name);
    return out;
}

// Every barcode of a prepared sheet's first page as a barcode reader sees it, in the page's
// order. The page is exported as a picture at a generous resolution, and each barcode is cut
// out with a margin of white around it and read alone by zbarimg (which reports equal codes
// of one picture once).
inline QStringList DecodedBarcodes(report::Report& r, const QString& folder)
{
    constexpr int dpi = 600;
    const QStringList pages = r.ExportImages(folder, QStringLiteral("sheet"), QStringLiteral("png"), dpi);
    if (pages.isEmpty())
        return {QStringLiteral("<no picture: %1>").arg(r.LastError())};
    const QImage page(pages.first());
    const double px = dpi / 25.4;
    QStringList out;
    for (const report::PreparedItem& it : r.Prepared().pages.first().items) {
        if (it.type != report::PreparedItem::Type::Barcode)
            continue;
        // Short of the label's frame, then on a wide white quiet zone of its own.
        const QRectF mm = it.rect.adjusted(-2, -1, 2, 1);
        const QRect cut = QRect(QPoint(qFloor(mm.left() * px), qFloor(mm.top() * px)),
                                QPoint(qCeil(mm.right() * px), qCeil(mm.bottom() * px))) & page.rect();
        const int quiet = qRound(12 * px);
        QImage alone(cut.size() + QSize(2 * quiet, 2 * quiet), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.drawImage(QPoint(quiet, quiet), page, cut);
        }
        const QString file = QStringLiteral("%1/barcode%2.png").arg(folder).arg(out.size() + 1);
        if (!alone.save(file)) {
            out << QStringLiteral("<not saved: %1>").arg(file);
            continue;
        }
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        if (!zbar.waitForStarted(-1)) {
            out << QStringLiteral("<zbarimg does not start (scripts/setup installs zbar-tools)>");
            continue;
        }
        zbar.waitForFinished(-1);
        out << QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();   // empty: nothing read
    }
    return out;
}

} // namespace rtk
