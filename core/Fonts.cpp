/*
 * Picks substitutes for font names by normalising the name and asking the font database which
 * families exist. The answers therefore depend on what is registered, so SetupApplicationFont has
 * to run before the other functions are relied on. MapFont and the print mapping both build on
 * MapFontFamily.
 */
#include "core/Fonts.h"

#include "platform/system/Paths.h"
#include "platform/widgets/NumberText.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

namespace {
const QString kUiFamily = QStringLiteral("Noto Sans Arabic");
const QString kLatinPrintFamily = QStringLiteral("Noto Naskh Arabic");

// The Persian fonts whose ASCII digits have Persian shapes.
bool persianDigitFont(const QString& f)
{
    static const QStringList names = {QStringLiteral("lotus"),  QStringLiteral("nazanin"), QStringLiteral("mitra"),
                                      QStringLiteral("zar"),    QStringLiteral("titr"),    QStringLiteral("yekan"),
                                      QStringLiteral("koodak"), QStringLiteral("traffic"), QStringLiteral("homa"),
                                      QStringLiteral("roya"),   QStringLiteral("yagut"),   QStringLiteral("compset")};
    // Expects a trimmed, lower-case name: "b nazanin" is looked up as "nazanin". A name starting
    // with "b " counts even when the rest is not listed.
    const QString base = f.startsWith(u"b ") ? f.mid(2) : f;
    return names.contains(base) || f.startsWith(u"b ");
}
} // namespace

QString MapFontFamily(const QString& designFamily)
{
    const QString f = designFamily.trimmed().toLower();
    // Without the Persian-digit family a print font falls to the Naskh face, and without that to
    // the interface family, which is returned unchecked.
    if (persianDigitFont(f) && QFontDatabase::hasFamily(kPersianDigitFamily))
        return kPersianDigitFamily;
    if ((persianDigitFont(f) || f == u"times new roman") && QFontDatabase::hasFamily(kLatinPrintFamily))
        return kLatinPrintFamily;
    return kUiFamily;
}

QString MapPrintFontFamily(const QString& designFamily)
{
    const QString f = designFamily.trimmed().toLower();
    static const QStringList latinFaces = {QStringLiteral("arial"), QStringLiteral("courier"), QStringLiteral("courier new"),
                                           QStringLiteral("consolas"), QStringLiteral("verdana")};
    // "Arial" ends at the interface family here, while "Tahoma" goes on to the Persian-digit
    // family below.
    if (f == u"times new roman" || latinFaces.contains(f))
        return MapFontFamily(designFamily);
    return QFontDatabase::hasFamily(kPersianDigitFamily) ? kPersianDigitFamily : MapFontFamily(designFamily);
}

QFont MapFont(const QString& designFamily, int pointSize)
{
    QFont f(MapFontFamily(designFamily));
    // Zero or a negative size keeps QFont's default size.
    if (pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}

void SetupApplicationFont()
{
    const QDir shipped(sys::JoinPath(sys::AppDir(), QStringLiteral("fonts")));
    // Registration must precede the mapping below, which asks hasFamily. When the digit family is
    // already installed, the whole shipped folder is skipped.
    if (!QFontDatabase::hasFamily(kPersianDigitFamily))
        for (const QString& file : shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
            QFontDatabase::addApplicationFont(shipped.filePath(file));
    QApplication::setFont(MapFont(QStringLiteral("Tahoma"), 9));
    if (QFontDatabase::hasFamily(kPersianDigitFamily))
        ui::SetDigitFontFamily(kPersianDigitFamily);
}
