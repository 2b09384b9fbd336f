#include "core/USession.h"

#include "core/UDM0.h"
#include "core/UScramble.h"
#include "core/UTextUtils.h"

QString UserCode;
QString CurrentUserCode;
int UserSpid = 0;
QString UserFamily;
Currency MaxValueToConfirm;
QString VisGuys, VisKala, VisAcc;
QString VisAnbar, VisBank, VisSandogh, VisHazineh, VisDaramad;
std::function<QString(const QString&)> UserLoginPassword;

void ClearSession()
{
    UserCode.clear();
    CurrentUserCode.clear();
    UserSpid = 0;
    UserFamily.clear();
    MaxValueToConfirm = Currency();
    for (QString* v : {&VisGuys, &VisKala, &VisAcc, &VisAnbar, &VisBank, &VisSandogh, &VisHazineh, &VisDaramad})
        v->clear();
}

QString UserServerPassword(const QString& userCode)
{
    const db::Result r =
        FDM0->MDB_Connection.Execute(QStringLiteral("SELECT dbo.QX_UserLoginPassword($1)"), {userCode.trimmed().toLower()});
    if (r.rows.isEmpty() || r.rows.first().first().isNull())
        throw db::Error(QStringLiteral("The installation has no login secret"));
    return r.rows.first().first().toString();
}

QString ScrambledLoginName(const QString& loginName)
{
    const TScrambleKey k = UserNameScrambleKey();
    return RawTextToHex(ScrambleText(UnicodeToAnsi(loginName), k.StartKey, k.Multiplier, k.Addend));
}

QString LoginNameFromScrambled(const QString& stored)
{
    const TScrambleKey k = UserNameScrambleKey();
    return AnsiToUnicode(UnscrambleText(HexToRawText(stored), k.StartKey, k.Multiplier, k.Addend));
}
