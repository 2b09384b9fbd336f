/*
 * Each function looks its key up in the server INI and returns the built-in default when it is
 * absent.
 */
#include "core/UAdminAccount.h"

#include "core/UServerIni.h"

QString DefaultAdminUser()
{
    return OpenServerIni()->value(QStringLiteral("NewCompany/DefaultAdminUser"), QStringLiteral("Vedidev")).toString();
}

QString DefaultAdminPassword()
{
    return OpenServerIni()->value(QStringLiteral("NewCompany/DefaultAdminPassword"), QStringLiteral("Vedidev")).toString();
}
