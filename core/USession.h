#pragma once
// Session state: who is logged in and what he may see. Filled by the login; read by every
// screen and by the company data module. Visibility lists are "ALL", a comma-separated list
// of codes, or empty (nothing visible); VisGuys, VisKala and VisAcc hold the user's code
// (their queries look the user's lists up by it).

#include "platform/db/Currency.h"

#include <QString>

extern QString UserCode;         // Users.User_code
extern QString CurrentUserCode;
extern int UserSpid;             // server process id of the user's own connection
extern QString UserFamily;
extern Currency MaxValueToConfirm;
extern QString VisGuys, VisKala, VisAcc;
extern QString VisAnbar, VisBank, VisSandogh, VisHazineh, VisDaramad;

// The user's own server login of this session and its password, set by the login (the
// password is made anew at each login and kept only in memory). While the login is empty
// the company connection keeps the installation login.
extern QString UserLoginName;
extern QString UserLoginPassword;

// Empties the session state (nobody logged in), the server login with it.
void ClearSession();

// Users.User_Name as stored: the login name through the single-byte code page, scrambled
// with the user-name key (UserNameScrambleKey) and written as hexadecimal text (two
// upper-case digits per byte), so that any scrambled byte can be kept in a text column.
// The users screens store names in this form and the login looks them up in it.
QString ScrambledLoginName(const QString& loginName);
// The login name back from its stored form.
QString LoginNameFromScrambled(const QString& stored);
