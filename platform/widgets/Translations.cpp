#include "platform/widgets/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// Key names as the program's captions write them ("Ctrl+S", "Shift+F8"): a menu item's or
// a tool tip's key is never spelt in the catalogue's words ("کنترل+S") beside a button that
// says "Ctrl+S". Installed after the catalogue, so it is asked first.
class KeyNamesAsWritten : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        if (context && source && qstrcmp(context, "QShortcut") == 0)
            return QString::fromLatin1(source);
        return QTranslator::translate(context, source, disambiguation, n);
    }
};

} // namespace

bool InstallQtTranslations(QCoreApplication& app)
{
    static QTranslator* qt = nullptr;
    if (qt)
        return true;
    auto* t = new QTranslator(&app);
    // qt_fa names the catalogues of every Qt module that has one (qtbase_fa among them).
    if (!t->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    QCoreApplication::installTranslator(new KeyNamesAsWritten(&app));
    qt = t;
    return true;
}

} // namespace ui
