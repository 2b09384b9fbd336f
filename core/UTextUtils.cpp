/*
 * Turns texts, amounts and dates into the forms the program shows and filters by, and switches the
 * keyboard layout. One changeable format record, built on first use, is shared: amount grouping
 * reads its separators, and switching to the Persian layout writes the program's values back into
 * it. Amounts and the day and year of a date are spelled by the same three-digit routine, where
 * bad input raises EConvertError. Filter texts are built first, then put on a dataset by one
 * helper.
 */
#include "core/UTextUtils.h"

#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "platform/db/DataSet.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

// ---------------------------------------------------------------------------------------
// Format settings

namespace {

// Qt's locale formats in the formatter's letters: minutes after an hour are "n", and the
// locale's time-zone and am/pm marks are dropped (the formatter has none of its own).
QString fromQtTimeFormat(QString f)
{
    // "HH:mm:ss (t)" becomes "HH:nn:ss". The closing trim serves formats whose am/pm mark leads:
    // "AP h:mm" gives "h:nn".
    f.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    f.replace(QRegularExpression(QStringLiteral("m+")), QStringLiteral("nn"));
    f.remove(QRegularExpression(QStringLiteral("\\s*[aA][pP]?")));
    return f.trimmed();
}

} // namespace

TFormatSettings LocaleFormatSettings(const QLocale& locale)
{
    TFormatSettings s;
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts from Monday, the record from Sunday
        s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // Date letters of Qt's formats read the same in the formatter (case does not matter).
    s.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.LongDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.ShortTimeFormat = fromQtTimeFormat(locale.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = fromQtTimeFormat(locale.timeFormat(QLocale::LongFormat));
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    const QString dec = locale.decimalPoint();
    const QString grp = locale.groupSeparator();
    // The record holds one character per separator, so an empty or longer locale mark falls back
    // to '.' or ','.
    s.DecimalSeparator = dec.size() == 1 ? dec.front() : QChar(u'.');
    s.ThousandSeparator = grp.size() == 1 ? grp.front() : QChar(u',');
    s.CurrencyString = locale.currencySymbol();
    return s;
}

namespace {

// Writes only these fields; month and day names, the long date format and the time formats keep
// what they hold.
void putProgramValues(TFormatSettings& s)
{
    s.CurrencyString.clear();
    s.DecimalSeparator = u'.';
    s.ThousandSeparator = u',';
    s.ShortDateFormat = QStringLiteral("YYYY/MM/DD");
    s.CurrencyFormat = 3;
    s.CurrencyDecimals = 0;
    s.DateSeparator = u'/';
    s.TimeAMString = QStringLiteral("پيش از ظهر");
    s.TimePMString = QStringLiteral("بعد از ظهر");
}

} // namespace

TFormatSettings& FormatSettings()
{
    // The locale is laid down first so that the program's values win over it. Callers get the
    // record itself, so an assignment affects later formatting that reads it.
    static TFormatSettings s = [] {
        TFormatSettings x = LocaleFormatSettings(QLocale(QLocale::Persian, QLocale::Iran));
        putProgramValues(x);
        return x;
    }();
    return s;
}

void SetProgramFormatSettings() { putProgramValues(FormatSettings()); }

// ---------------------------------------------------------------------------------------
// Keyboard layout

QString MakeKeyboardLayoutId(quint16 language, quint16 subLanguage)
{
    // 0x29 + 1 * 1024 = 0x429, padded to "00000429". XkbLayoutName compares ids as exact text, so
    // width and case matter.
    const quint32 id = quint32(language) + quint32(subLanguage) * 1024u;
    return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
}

QString PersianLayoutId() { return MakeKeyboardLayoutId(0x29, 1); }
QString EnglishLayoutId() { return MakeKeyboardLayoutId(0x09, 1); }

namespace kbd {

QString XkbLayoutName(const QString& layoutId)
{
    if (layoutId == PersianLayoutId())
        return QStringLiteral("ir");
    if (layoutId == EnglishLayoutId())
        return QStringLiteral("us");
    return {};
}

SwitchResult ActivateLayout(const QString& layoutId) { return ActivateXkbLayout(XkbLayoutName(layoutId)); }

} // namespace kbd

void SetFarsiKeyboard()
{
    // Only Failed is reported; the format values are restored whatever the result.
    if (kbd::ActivateLayout(PersianLayoutId()) == kbd::SwitchResult::Failed)
        ShowMsg(QStringLiteral("ErrMsgfarsiKeyboard"));
    SetProgramFormatSettings();
}

void SetEnglishKeyboard() { kbd::ActivateLayout(EnglishLayoutId()); }

// ---------------------------------------------------------------------------------------
// Texts and numbers

bool IsNumericText(const QString& text)
{
    // Tests characters, not value: a minus may stand at any place and "-" alone passes, so callers
    // must still check the conversion, as NormalizeIpAddress does.
    if (text.isEmpty())
        return false;
    int dots = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++dots;
        else if (!(c >= u'0' && c <= u'9') && c != u'-')
            return false;
    }
    return dots <= 1;
}

bool NormalizeIpAddress(QString& text)
{
    bool ok = true;
    QStringList parts;
    for (int pos = 0; pos <= 12; pos += 4) {
        const QString group = text.mid(pos, 3);
        if (!IsNumericText(group))
            continue;
        bool isInt = false;
        const int v = group.toInt(&isInt);
        if (isInt && v >= 0 && v <= 255)
            parts << QString::number(v);
        else
            ok = false;
    }
    text = parts.join(u'.');
    return ok;
}

QString ReplaceChar(const QString& text, QChar c, QChar replacement)
{
    QString r = text;
    r.replace(c, replacement);
    return r;
}

QString GroupThousands(const QString& digits)
{
    QString r;
    const int n = int(digits.size());
    r.reserve(n + n / 3);
    // A separator goes in where the digits left are a multiple of three: "1234567" gives
    // "1,234,567". A sign would be counted as a digit, which is why CurrToGroupedStr takes it off
    // first.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += FormatSettings().ThousandSeparator;
        r += digits.at(i);
    }
    return r;
}

QString CurrToGroupedStr(Currency amount)
{
    QString plain = amount.ToPlainString();
    const QChar dec = FormatSettings().DecimalSeparator;
    QString sign;
    if (plain.startsWith(u'-')) {
        sign = QStringLiteral("-");
        plain.remove(0, 1);
    }
    QString fraction;
    const int dot = int(plain.indexOf(u'.'));
    if (dot >= 0) {
        fraction = dec + plain.mid(dot + 1);
        plain.truncate(dot);
    }
    return sign + GroupThousands(plain) + fraction;
}

namespace {

const char16_t* const kUnits[10] = {u"صفر", u"يک", u"دو", u"سه", u"چهار", u"پنج", u"شش", u"هفت", u"هشت", u"نه"};
// Entries 0 and 1 are not read: ThreeDigitWords skips a zero ten and takes 10 to 19 from kTeens.
const char16_t* const kTens[10] = {u"", u"", u"بيست", u"سي", u"چهل", u"پنجاه", u"شصت", u"هفتاد", u"هشتاد", u"نود"};
const char16_t* const kHundreds[10] = {u"", u"يکصد", u"دويست", u"سيصد", u"چهارصد",
                                       u"پانصد", u"ششصد", u"هفتصد", u"هشتصد", u"نهصد"};
const char16_t* const kTeens[10] = {u"ده", u"يازده", u"دوازده", u"سيزده", u"چهارده",
                                    u"پانزده", u"شانزده", u"هفده", u"هجده", u"نوزده"};
// The last name is written with a Persian ye, the others with the Arabic one.
const char16_t* const kGroups[5] = {u"", u"هزار", u"ميليون", u"ميليارد", u"تریليون"};
const char16_t* const kMonthWords[12] = {u"فروردين", u"ارديبهشت", u"خرداد", u"تير",  u"مرداد", u"شهريور",
                                         u"مهر",     u"ابان",     u"آذر",  u"دي",   u"بهمن",  u"اسفند"};
// The chop(3) calls below rely on this joiner being three characters long.
const QString kAnd = QStringLiteral(" و ");

QString w(const char16_t* s) { return QString::fromUtf16(s); }

int wholeNumber(const QString& part)
{
    // toInt alone would also accept a sign or surrounding spaces. Digits too large for int still
    // fail there and raise the same error.
    bool ok = !part.isEmpty();
    for (QChar c : part)
        ok = ok && c >= u'0' && c <= u'9';
    const int v = ok ? part.toInt(&ok) : 0;
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part).toStdString());
    return v;
}

} // namespace

// Takes 0 to 999; 1000 would index past kHundreds. Words are each followed by the joiner and the
// last joiner is cut, so 325 gives "سيصد و بيست و پنج". Zero gives an empty text.
QString ThreeDigitWords(int n)
{
    const int h = n / 100, r = n % 100;
    QString s;
    if (h > 0)
        s += w(kHundreds[h]) + kAnd;
    if (r >= 10 && r <= 19)
        return s + w(kTeens[r - 10]);
    if (r / 10 > 0)
        s += w(kTens[r / 10]) + kAnd;
    if (r % 10 > 0)
        s += w(kUnits[r % 10]) + kAnd;
    s.chop(3);
    return s;
}

QString AmountToPersianWords(const QString& digits)
{
    // Only the exact text "0" is spelled as zero; "00" or an empty text gives an empty result.
    if (digits == u"0")
        return w(kUnits[0]);
    for (QChar c : digits)
        if (!(c >= u'0' && c <= u'9'))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits).toStdString());
    QString t = digits;
    while (t.size() % 3 != 0)
        t.prepend(u'0');
    const int groups = int(t.size() / 3);
    // Leading zero groups do not count towards the limit. They are skipped below as well, so the
    // index into kGroups stays within its five names.
    int significant = groups;
    for (int g = 0; g < groups && t.mid(g * 3, 3) == u"000"; ++g)
        --significant;
    if (significant > 5)
        throw EConvertError(QStringLiteral("'%1' has more than fifteen digits").arg(digits).toStdString());
    QString s;
    for (int g = 0; g < groups; ++g) {
        const int v = wholeNumber(t.mid(g * 3, 3));
        if (v == 0)
            continue;
        // "1250000", padded to "001250000", gives 1 with the million name and 250 with the
        // thousand name, and skips 000. The units group has an empty name, so its text ends in a
        // space, which FarsiDateToWords trims.
        s += ThreeDigitWords(v) + u' ' + w(kGroups[groups - 1 - g]) + kAnd;
    }
    s.chop(3);
    return s;
}

// A minus sign or decimal point in the plain text raises EConvertError.
QString CurrToPersianWords(Currency amount) { return AmountToPersianWords(amount.ToPlainString()); }

QString FarsiMonthName(int month)
{
    if (month < 1 || month > 12)
        throw EConvertError(QStringLiteral("Month %1 is not valid").arg(month).toStdString());
    return w(kMonthWords[month - 1]);
}

QString FarsiDateToWords(const QString& date)
{
    const QStringList parts = date.split(u'/');
    QString built;
    for (int i = 0; i < parts.size(); ++i) {
        QString word;
        if (i == 1) {
            word = FarsiMonthName(wholeNumber(parts.at(i)));
        } else {
            word = AmountToPersianWords(parts.at(i)).trimmed();
            word += (i == parts.size() - 1 && parts.at(i) == u"30") ? QStringLiteral(" ام") : QStringLiteral("م");
        }
        // Each part goes in front of the earlier ones, so year/month/day is read out as day,
        // month, year.
        built = built.isEmpty() ? word : word + u' ' + built;
    }
    built = built.trimmed();
    built.chop(1);  // the year stays a cardinal number
    // A day ending in three has come out as "سه" plus "م". The day leads the text, so the first
    // match is the one to change: 23 becomes "بيست و سوم".
    const int third = int(built.indexOf(QStringLiteral("سهم")));
    if (third >= 0)
        built.replace(third, 3, QStringLiteral("سوم"));
    return built;
}

QString SearchFilterExpression(const QString& searchText, const QString& fieldName)
{
    static const QRegularExpression sep(QStringLiteral("[ +\\-]"));
    QString filter;
    // Words may match in any order: "ali-reza" on Name gives "Name LIKE '*ali*' AND Name LIKE
    // '*reza*'". Quotes are doubled to keep a word inside its literal; no words give an empty
    // filter.
    for (const QString& word : searchText.trimmed().split(sep, Qt::SkipEmptyParts)) {
        if (!filter.isEmpty())
            filter += QStringLiteral(" AND ");
        filter += fieldName + QStringLiteral(" LIKE '*") + QString(word).replace(u'\'', QStringLiteral("''")) +
                  QStringLiteral("*'");
    }
    return filter;
}

namespace {

// A case-blind filter put on the dataset (none when empty), its views redrawn once.
void setCaseBlindFilter(db::DataSet* dataSet, const QString& filter)
{
    // The guard below calls EnableControls on every way out, exceptions included, so the views do
    // not stay frozen.
    dataSet->DisableControls();
    struct Enable {
        db::DataSet* d;
        ~Enable() { d->EnableControls(); }
    } enable{dataSet};
    dataSet->SetFilterCaseInsensitive(true);
    // Filtering is off while the expression changes, and comes back only for a non-empty one.
    dataSet->SetFiltered(false);
    dataSet->SetFilter(filter);
    dataSet->SetFiltered(!filter.isEmpty());
}

} // namespace

void ApplySearchFilter(const QString& searchText, db::DataSet* dataSet, const QString& fieldName)
{
    if (dataSet)
        setCaseBlindFilter(dataSet, SearchFilterExpression(searchText, fieldName));
}

void ApplyPatternFilter(const QString& text, db::DataSet* dataSet, const QString& fieldName)
{
    if (!dataSet || !dataSet->Active())
        return;
    const QString t = text.trimmed();
    // An earlier filter callback is removed so that it does not go on filtering beside the
    // expression.
    dataSet->OnFilterRecord = nullptr;
    // Unlike ApplySearchFilter, the text stays one pattern instead of separate words. Quotes are
    // doubled last, on the finished pattern.
    setCaseBlindFilter(dataSet, t.isEmpty() ? QString()
                                            : fieldName + QStringLiteral(" LIKE '*") +
                                                  QString(MakeSearchPattern(t)).replace(u'\'', QStringLiteral("''")) +
                                                  QStringLiteral("*'"));
}

// ---------------------------------------------------------------------------------------
// Code page

namespace {

const char* const kAnsiCodePage = "windows-1256";

// Letters the code page lacks, written as the nearest one it has.
QString nearestAnsiLetters(const QString& text)
{
    QString t = text;
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u == 0x06CC)                       // Persian ye
            c = QChar(0x064A);
        else if (u >= 0x06F0 && u <= 0x06F9)   // Persian digits
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)   // Arabic-Indic digits
            c = QChar(u'0' + (u - 0x0660));
    }
    return t;
}

} // namespace

QByteArray UnicodeToAnsi(const QString& text)
{
    QStringEncoder enc(kAnsiCodePage);
    // Without the codec, both directions fall back to Latin-1.
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(nearestAnsiLetters(text));
}

// Does not undo the letter changes of UnicodeToAnsi: a Persian ye comes back as the Arabic one,
// Persian digits as Latin ones.
QString AnsiToUnicode(const QByteArray& bytes)
{
    QStringDecoder dec(kAnsiCodePage);
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QString LatinDigits(const QString& text)
{
    // Replaces one character by one, so length and positions hold: "۱۲٫۵" gives "12.5". Letters
    // are left alone, unlike in nearestAnsiLetters.
    QString t = text;
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B)
            c = QChar(u'.');
    }
    return t;
}
