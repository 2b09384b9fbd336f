#pragma once
// Qt's own dialogs (file open and save, print, colour, the standard buttons) speak
// Persian: Debian's Qt translations (qt6-translations-l10n) are installed on the
// application. Keys keep the names the captions write ("Ctrl+S", not "کنترل+S") wherever
// Qt spells a key (menus, shortcut boxes). main() and the shared test main call it once.

class QCoreApplication;

namespace ui {

// True when the Persian catalogue was found and installed.
bool InstallQtTranslations(QCoreApplication& app);

} // namespace ui
