#pragma once
// The screens and templates name the fonts of the desktop they were designed on. They are
// mapped here, once, to fonts with Persian glyphs and the same digit shapes:
// - Tahoma, Segoe UI, Arial and other interface fonts: Noto Sans Arabic (ASCII digits
//   drawn as Latin digits, as those fonts draw them);
// - Times New Roman: Noto Naskh Arabic;
// - the Persian print fonts (Lotus, B Lotus, B Nazanin, B Titr, …), whose ASCII digits have
//   Persian shapes: Vazirmatn FD, which draws them so too. The text itself keeps its ASCII
//   digits (a search or a copy finds them as typed).
// Sizes are kept.

#include <QFont>
#include <QString>

QString MapFontFamily(const QString& designFamily);
// The family a printed page draws a template's font in. Paper shows Persian digits, as the
// templates' desktop drew them: the interface fonts and the Persian print fonts go to
// Vazirmatn FD; Times New Roman to Noto Naskh Arabic; the Latin faces a template names for
// codes and barcodes' texts (Arial, Courier New, …) keep Latin digits (Noto Sans Arabic).
QString MapPrintFontFamily(const QString& designFamily);
QFont MapFont(const QString& designFamily, int pointSize);
// Registers the fonts shipped beside the program (AppDir/fonts), sets the application-wide
// interface font and names the digit family the grids draw their cells in.
void SetupApplicationFont();
// The family standing for the Persian-digit print fonts.
inline const QString kPersianDigitFamily = QStringLiteral("Vazirmatn FD");
