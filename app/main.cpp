// corvantisen: the program. Its own file name is the edition (links to it under the
// names RAVUDU, QXPOS, BRANCH and VURORURID run the other editions).

#include "app/UStartup.h"
#include "core/Fonts.h"
#include "platform/widgets/InputGuards.h"
#include "platform/widgets/Translations.h"
#include "platform/system/Keyboard.h"
#include "platform/system/Signals.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    TApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Voskarin"));
    app.setApplicationName(QStringLiteral("Accounting system"));
    app.setLayoutDirection(Qt::RightToLeft);
    SetupApplicationFont();
    ui::InstallInputGuards(app);
    ui::InstallQtTranslations(app);
    sys::QuitOnTerminationSignals();
    const int rc = RunProgram();
    // The person's keyboard layouts as they were before the program switched them.
    kbd::RestoreLayouts();
    return rc;
}
