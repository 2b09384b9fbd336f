/*
 * Keeps a window benchmark off the user's display and folders by default, and answers its dialogs
 * without showing them.
 */
#include "BenchScreens.h"

#include <QDialog>
#include <QDir>

namespace bench {

RunFolders::RunFolders()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A variable that is set but empty is replaced too.
    for (const char* v : {"QX_DATA_DIR", "XDG_CONFIG_HOME", "QX_SYSCONF_DIR"})
        if (qEnvironmentVariableIsEmpty(v))
            qputenv(v, QDir(files_.path()).filePath(QString::fromLatin1(v)).toUtf8());
}

int AnswerDialogs::Exec(QDialog& dialog)
{
    // simplified() folds line breaks into spaces, so each text stays one short line.
    texts << ui::DialogText(dialog).simplified().left(80);
    return answer;
}

} // namespace bench
