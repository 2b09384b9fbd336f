#pragma once
// Session state, one object (Session()): who is logged in and what he may see. Filled by
// the login; read by every screen and by the company data module. Visibility lists are
// "ALL", a comma-separated list of codes, or empty (nothing visible); VisGuys, VisKala and
// VisAcc hold the user's code (their queries look the user's lists up by it).

#include "platform/db/Currency.h"

#include <QString>

#include <utility>

struct TSession {
    QString UserCode;  // Users.User_code
    QString CurrentUserCode;
    int UserSpid = 0;  // server process id of the user's own connection
    QString UserFamily;
    Currency MaxValueToConfirm;
    QString VisGuys, VisKala, VisAcc;
    QString VisAnbar, VisBank, VisSandogh, VisHazineh, VisDaramad;
    // The user's own server login of this session and its password, set by the login (the
    // password is made anew at each login and kept only in memory). While the login is empty
    // the company connection keeps the installation login.
    QString UserLoginName;
    QString UserLoginPassword;
};
// The session in effect (read only).
const TSession& Session();
// Replaces it whole (the login; tests).
void SetSession(const TSession& session);
// Sets one value: the login, a visibility grant to the user himself, tests.
template <class V, class A = V>
void SetSessionValue(V TSession::*field, A&& value)
{
    TSession session = Session();
    session.*field = std::forward<A>(value);
    SetSession(session);
}
// Empties the session state (nobody logged in), the server login with it.
void ClearSession();

// Users.User_Name as stored: the login name through the single-byte code page, scrambled
// with the user-name key (UserNameScrambleKey) and written as hexadecimal text (two
// upper-case digits per byte), so that any scrambled byte can be kept in a text column.
// The users screens store names in this form and the login looks them up in it.
QString ScrambledLoginName(const QString& loginName);
// The login name back from its stored form.
QString LoginNameFromScrambled(const QString& stored);
