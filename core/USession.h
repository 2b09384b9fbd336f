#pragma once
// Session state: who is logged in and what he may see. Filled by the login; read by every
// screen and by the company data module. Visibility lists are "ALL", a comma-separated list
// of codes, or empty (nothing visible); VisGuys, VisKala and VisAcc hold the user's code
// (their queries look the user's lists up by it).

#include "platform/db/Currency.h"

#include <QString>
#include <functional>

extern QString UserCode;         // Users.User_code, also the user's own server login
extern QString CurrentUserCode;
extern int UserSpid;             // server process id of the user's own connection
extern QString UserFamily;
extern Currency MaxValueToConfirm;
extern QString VisGuys, VisKala, VisAcc;
extern QString VisAnbar, VisBank, VisSandogh, VisHazineh, VisDaramad;

// The password of a user's own server login, built from his user code; set by the login
// (it must agree with the master function that creates the login). While it is not set
// the company connection keeps the installation login.
extern std::function<QString(const QString& userCode)> UserLoginPassword;

// Empties the session state (nobody logged in); UserLoginPassword stays.
void ClearSession();

// The server password of a user's own login: HMAC-SHA256 of the user code keyed with the
// installation's secret, in hexadecimal, computed by the master database
// (dbo.QX_UserLoginPassword) through the installation connection FDM0->MDB_Connection, as
// the master function that creates the login (dbo._AddQXUserLogin) computes it. The secret
// itself never leaves the server. Raises db::Error when the master database cannot answer.
QString UserServerPassword(const QString& userCode);

// Users.User_Name as stored: the login name through the single-byte code page, scrambled
// with the user-name key (UserNameScrambleKey) and written as hexadecimal text (two
// upper-case digits per byte), so that any scrambled byte can be kept in a text column.
// The users screens store names in this form and the login looks them up in it.
QString ScrambledLoginName(const QString& loginName);
// The login name back from its stored form.
QString LoginNameFromScrambled(const QString& stored);
