#pragma once
// The price formula of a price group, as the formula editor (TF_GuyGroup_NE) builds it
// from its buttons and the price-group window stores it: the rules of the text, without
// any widget. The database reads the same text (dbo.EvalPriceFormula,
// db/company/layer/041_parties_prices.sql).
//
// A formula is a sequence of the seven price tokens ("{PKH}" the purchase price, "{PFO1}"
// wholesale, "{PRE}" retail, "{PFO2}" .. "{PFO5}"), numbers, the operators + - * / %
// (a % b is b percent of a), parentheses, and the rounding markers "$n" (n decimals) and
// "^n" (n integer places) just before a ")". It is stored wrapped in one more pair of
// parentheses (Wrapped), and shown in Persian words (TranslateFormula).
//
//   QString f = pricef::AppendToken({}, "{PKH}");     // "{PKH}"
//   f = pricef::AppendOperator(f, u'+');              // "{PKH}+"
//   f = pricef::AppendNumber(f, "10");                // "{PKH}+10"
//   pricef::CheckFormula(f);                          // true
//   pricef::Wrapped(f);                               // "({PKH}+10)"

#include <QString>

namespace pricef {

struct TPriceToken {
    const char* code;      // "{PKH}"
    const char* display;   // its words in the display text
    const char* caption;   // its button's caption
};
// In the order the display text replaces them.
inline constexpr int kTokenCount = 7;
extern const TPriceToken kTokens[kTokenCount];

// Whether the text is one of the seven tokens.
bool IsToken(QStringView text);
// "%", "*", "+", "-", "/".
bool IsOperator(QChar c);

// The display text: the first "$" and the first "^" become "رند", then each token its
// words, the first occurrence of the first token found each time, in the order of
// kTokens. False (and `display` unchanged) when a "{" is left that starts none of them.
bool TranslateFormula(const QString& formula, QString& display);

// The confirmation check of the editor, position by position: the parentheses and the
// braces each even in number (only counted: an even number that does not pair up passes),
// no operator first, a brace only where a token may stand and only around one of the
// seven, no operator before a blank, an operator, ")" or "}" (one at the end passes), no
// digit after ")" or "}", no "/" before the digit 0.
bool CheckFormula(const QString& formula);

// The editor's buttons, each the formula after it:
// an operator replaces an operator the formula ends with, else it is appended;
QString AppendOperator(const QString& formula, QChar op);
// a token after a digit does nothing, after a token replaces it, else it is appended;
QString AppendToken(const QString& formula, const QString& token);
// the number pad's number is appended, unless the formula ends with a token;
QString AppendNumber(const QString& formula, const QString& number);
// the rounding marker of the ROUND panel: "$0" for no digits, else "$n" for a positive
// sign and "^n" otherwise (no sign chosen is taken as negative);
QString RoundMarker(int digits, bool positive);
// encloses the formula in a new pair with the marker before its ")", only when the
// formula ends with ")"; otherwise it stays as it is;
QString AppendRound(const QString& formula, const QString& marker);
// the part [start, start + length) enclosed in parentheses, or taken out: the formula
// stays as it was (false) when the result's display text cannot be made.
bool EncloseSelection(QString& formula, int start, int length);
bool DeleteSelection(QString& formula, int start, int length);

// The stored form: the formula in one more pair of parentheses; and back, without the
// first and the last character.
QString Wrapped(const QString& formula);
QString Unwrapped(const QString& stored);

} // namespace pricef
