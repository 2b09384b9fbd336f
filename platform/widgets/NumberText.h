#pragma once
// Numbers as the screens show them.

#include <QString>

namespace ui {

// A plain number's text with "," between groups of three digits of its whole part
// ("-1234567.5" → "-1,234,567.5"); any other text comes back unchanged.
QString GroupDigits(const QString& number);

// A number as typed on a Persian keyboard, in the form the program reads: Persian (۰–۹)
// and Arabic-Indic (٠–٩) digits become 0–9, the Arabic decimal sign "٫" becomes ".", and
// thousands separators ("," and "٬"), blanks and invisible marks go. Any other character
// stays as it is.
QString LatinNumber(QStringView typed);

} // namespace ui
