#pragma once
// Small helpers of the report tests: texts of a PDF as pdftotext reads them, an entry of
// a zip file (XLSX), a row set in memory, the texts a prepared page shows.

#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "tests/support/ZipRead.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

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

} // namespace rtk
