/*
 * Builds, checks and translates the text of a price formula as plain string work without any
 * state. The Append functions return the text after one more button, and the two selection
 * functions change the caller's string in place, but only if TranslateFormula can still read the
 * result. CheckFormula is a separate, stricter pass over the finished text. Wrapped and Unwrapped
 * convert between the edited and the stored form.
 */
#include "parties/UPriceFormula.h"

namespace pricef {

const TPriceToken kTokens[kTokenCount] = {
    {"{PKH}", "قيمت خريد هر كالا", "آخرين مبلغ خريد هر كالا"},
    {"{PFO1}", "قيمت فروش عمده هر كالا", "مبلغ فروش عمده طبق ليست"},
    {"{PRE}", "قيمت فروش خرده هر كالا", "مبلغ فروش خرده طبق ليست"},
    {"{PFO2}", "قيمت فروش دوم هر كالا", "فروش مصرف کننده"},
    {"{PFO3}", "قيمت فروش سوم هر كالا", "مبلغ فروش سوم"},
    {"{PFO4}", "قيمت فروش چهارم هر كالا", "مبلغ فروش چهام"},
    {"{PFO5}", "قيمت فروش  پنجم هر كالا", "مبلغ فروش پنجم"},
};

namespace {

const QString kRound = QStringLiteral("رند");

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

bool IsToken(QStringView text)
{
    // The braces are part of the code and case counts, so "PKH" and "{pkh}" are no tokens.
    for (const TPriceToken& t : kTokens)
        if (text == QLatin1StringView(t.code))
            return true;
    return false;
}

bool IsOperator(QChar c) { return c == u'%' || c == u'*' || c == u'+' || c == u'-' || c == u'/'; }

bool TranslateFormula(const QString& formula, QString& display)
{
    QString s = formula;
    for (QChar marker : {u'$', u'^'}) {
        const qsizetype at = s.indexOf(marker);
        if (at >= 0)
            s.replace(at, 1, kRound);
    }
    // Each pass takes one "{" away and the display words contain none, so the loop ends. In
    // "{PRE}+{PKH}" the words for "{PKH}" go in first, because it stands earlier in kTokens;
    // "{ABC}" matches nothing and ends with false.
    while (s.contains(u'{')) {
        bool found = false;
        for (const TPriceToken& t : kTokens) {
            const QString code = QString::fromLatin1(t.code);
            const qsizetype at = s.indexOf(code);
            if (at >= 0) {
                s.replace(at, code.size(), QString::fromUtf8(t.display));
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    display = s;
    return true;
}

bool CheckFormula(const QString& s)
{
    const qsizetype n = s.size();
    if ((s.count(u'(') + s.count(u')')) % 2 != 0 || (s.count(u'{') + s.count(u'}')) % 2 != 0)
        return false;
    if (n > 0 && IsOperator(s[0]))
        return false;
    // Positions outside the text give a null character, which equals none of the characters
    // tested, so the ends need no special case. An empty formula passes.
    auto at = [&](qsizetype i) { return i >= 0 && i < n ? s[i] : QChar(); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i], p = at(i - 1), next = at(i + 1);
        if (c == u'}' && (p == u')' || p == u'(' || next == u'('))
            return false;
        if (c == u'{') {
            if (next == u'(' || next == u'}' || p == u')' || p == u'}')
                return false;
            const qsizetype close = s.indexOf(u'}', i);
            if (close < 0 || !IsToken(QStringView(s).mid(i, close - i + 1)))
                return false;
            // The scan goes on after the token's "}".
            i = close;
            // After "{PKH}" the next character sees "}" as its predecessor, which is how "{PKH}5"
            // is refused at the 5.
            continue;
        }
        if (IsOperator(c) && (next == u' ' || IsOperator(next) || next == u')' || next == u'}'))
            return false;
        if (isDigit(c) && (p == u')' || p == u'}'))
            return false;
        if (c == u'/' && next == u'0')
            return false;
    }
    return true;
}

QString AppendOperator(const QString& formula, QChar op)
{
    // "{PKH}+" followed by "*" becomes "{PKH}*".
    if (!formula.isEmpty() && IsOperator(formula.back()))
        return formula.left(formula.size() - 1) + op;
    return formula + op;
}

QString AppendToken(const QString& formula, const QString& token)
{
    if (formula.isEmpty())
        return token;
    if (isDigit(formula.back()))
        return formula;
    if (formula.back() == u'}') {
        // The last "{" starts the token to be replaced: "{PKH}+{PRE}" with "{PFO1}" gives
        // "{PKH}+{PFO1}".
        const qsizetype open = formula.lastIndexOf(u'{');
        return formula.left(open < 0 ? formula.size() : open) + token;
    }
    return formula + token;
}

QString AppendNumber(const QString& formula, const QString& number)
{
    // CheckFormula refuses a digit after "}", so the number is not let in here.
    if (formula.endsWith(u'}'))
        return formula;
    return formula + number;
}

QString RoundMarker(int digits, bool positive)
{
    if (digits <= 0)
        return QStringLiteral("$0");
    return (positive ? QStringLiteral("$") : QStringLiteral("^")) + QString::number(digits);
}

QString AppendRound(const QString& formula, const QString& marker)
{
    if (!formula.endsWith(u')'))
        return formula;
    // "({PKH}+10)" with "$2" becomes "(({PKH}+10)$2)".
    return u'(' + formula + marker + u')';
}

namespace {

// Takes the candidate over only if it translates; the display text serves as the test and is
// dropped.
bool change(QString& formula, const QString& candidate)
{
    QString display;
    if (!TranslateFormula(candidate, display))
        return false;
    formula = candidate;
    return true;
}

} // namespace

bool EncloseSelection(QString& formula, int start, int length)
{
    if (length <= 0 || start < 0 || start + length > formula.size())
        return false;
    // Enclosing the first five characters of "{PKH}+10" gives "({PKH})+10"; enclosing only "PKH"
    // would give "{(PKH)}+10", which holds no known token and is refused.
    return change(formula, formula.left(start) + u'(' + formula.mid(start, length) + u')' + formula.mid(start + length));
}

bool DeleteSelection(QString& formula, int start, int length)
{
    if (length <= 0 || start < 0 || start + length > formula.size())
        return false;
    return change(formula, formula.left(start) + formula.mid(start + length));
}

QString Wrapped(const QString& formula) { return u'(' + formula + u')'; }

// Cuts one character at each end without looking at it; a text shorter than two gives an empty
// one.
QString Unwrapped(const QString& stored) { return stored.size() >= 2 ? stored.mid(1, stored.size() - 2) : QString(); }

} // namespace pricef
