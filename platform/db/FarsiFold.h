#pragma once
// The one comparison form of Persian text, the same as the databases' dbo.FarsiFold: names
// and searches compare texts in this form, so that letters a Persian and an Arabic keyboard
// type differently (ي ی, ك ک, ۀ هٔ ه, Persian and Arabic digits ...) count as one. The texts
// themselves are stored and shown as typed. The table of letters is in FarsiFold.cpp and in
// db/company/migrations/0316_farsi_fold.sql; a test holds the two equal.

#include <QString>

namespace db {

// The text in its comparison form: each letter variant replaced by its one letter, Persian
// and Arabic-Indic digits by Latin digits, tatweel, vowel signs and invisible marks left
// out. Letter case is kept.
QString FarsiFold(QStringView text);

} // namespace db
