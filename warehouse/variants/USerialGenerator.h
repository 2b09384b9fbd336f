#pragma once
// The serial numbers the serial dialog makes for a line: a prefix of the goods item and the
// day, a batch letter that tells the runs of one prefix apart, and a counter of four digits.
//
//   prefix  the goods code's characters 1–2, 4–6 and 12–15 (group, section number, the
//           number's last four digits) read as one integer in upper-case hexadecimal of at
//           least seven digits; a year letter ("A" for 2019, "B" for 2020, and on, "Z" then
//           "A" again); a month letter ("A" to "L"); a day code ("0A" to "0Z" for days 1 to
//           26, "1A" to "1E" for 27 to 31);
//   batch   one character after the highest one that stored serials of the prefix carry
//           right after it, "A" while there is none;
//   serial  prefix, batch letter, counter ("%04d").
//
// 10-001-00000023 on 5 March 2021: prefix "5F60827CC0E", first serial "5F60827CC0EA0001".

#include <QDate>
#include <QString>
#include <QStringList>

namespace variants {

QString SerialPrefix(const QString& K_Code, const QDate& day);
// The batch letter of a new run, from the stored serials that begin with the prefix (the
// others are ignored).
QChar NextSerialBatch(const QString& prefix, const QStringList& stored);
QString MakeSerial(const QString& prefix, QChar batch, int counter);

} // namespace variants
