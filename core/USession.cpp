#include "core/USession.h"

#include "core/UScramble.h"
#include "core/UTextUtils.h"

QString UserCode;
QString CurrentUserCode;
int UserSpid = 0;
QString UserFamily;
Currency MaxValueToConfirm;
QString VisGuys, VisKala, VisAcc;
QString VisAnbar, VisBank, VisSandogh, VisHazineh, VisDaramad;
QString UserLoginName;
QString UserLoginPassword;

void ClearSession()
{
    UserCode.clear();
    CurrentUserCode.clear();
    UserSpid = 0;
    UserFamily.clear();
    MaxValueToConfirm = Currency();
    UserLoginName.clear();
    UserLoginPassword.clear();
    for (QString* v : {&VisGuys, &VisKala, &VisAcc, &VisAnbar, &VisBank, &VisSandogh, &VisHazineh, &VisDaramad})
        v->clear();
}

QString ScrambledLoginName(const QString& loginName) { return ScrambledHex(loginName, UserNameScrambleKey()); }

QString LoginNameFromScrambled(const QString& stored) { return UnscrambledHex(stored, UserNameScrambleKey()); }
