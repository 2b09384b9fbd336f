#pragma once
// Numbers as the screens show them.

#include <QFont>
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

// The family whose ASCII digits have Persian shapes, for the places that show numbers to
// be read (grid cells, printed pages); empty until the program names one. The texts keep
// their ASCII digits: a search, a copy or an export finds them as typed.
void SetDigitFontFamily(const QString& family);
QString DigitFontFamily();
// The font in the digit family at its own size and weight; unchanged while none is named.
QFont InDigitFamily(const QFont& font);

// A number's text without a fraction that is only zeros ("50.000" → "50", "-3.00" → "-3");
// "2.500" and any other text come back unchanged. A whole quantity shown as "50.000"
// reads as fifty thousand to a Persian reader.
QString DropZeroFraction(const QString& number);

} // namespace ui
