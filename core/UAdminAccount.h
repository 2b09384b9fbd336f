#pragma once
// The administrator account a new company database gets (the first user "5000", in the
// managers' group): its login name and its password when the creator chose none. Both are
// installation settings (server INI, section [NewCompany]) with these defaults; the login
// offers them while the company has no other user.

#include <QString>

QString DefaultAdminUser();      // [NewCompany] DefaultAdminUser, default "Vedidev"
QString DefaultAdminPassword();  // [NewCompany] DefaultAdminPassword, default "Vedidev"
