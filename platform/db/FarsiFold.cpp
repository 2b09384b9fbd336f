#include "platform/db/FarsiFold.h"

namespace db {

namespace {

// A character and what it becomes; 0: left out.
struct Fold {
    char16_t from, to;
};

constexpr Fold kLetters[] = {
    {0x064A, 0x06CC}, {0x0649, 0x06CC}, {0x0626, 0x06CC},   // ي ى ئ -> ی
    {0x0643, 0x06A9},                                      // ك -> ک
    {0x06C0, 0x0647}, {0x0629, 0x0647}, {0x06D5, 0x0647},   // ۀ ة ە -> ه
    {0x0623, 0x0627}, {0x0625, 0x0627}, {0x0671, 0x0627},   // أ إ ٱ -> ا
    {0x0624, 0x0648},                                      // ؤ -> و
    {0x0640, 0},                                           // tatweel
    {0x00AD, 0}, {0xFEFF, 0},                              // soft hyphen, byte-order mark
};

// Ranges left out: vowel signs and hamza marks (the maddah 0653 stays, as آ does), zero-width
// joiners, direction marks, embeddings and isolates.
constexpr char16_t kDropped[][2] = {
    {0x064B, 0x0652}, {0x0654, 0x065F}, {0x0670, 0x0670}, {0x200C, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069},
};

// What a character becomes: itself, another, or 0 (left out).
char16_t fold(char16_t c)
{
    if (c < 0x00AD)
        return c;
    if (c >= 0x0660 && c <= 0x0669)
        return char16_t(u'0' + (c - 0x0660));
    if (c >= 0x06F0 && c <= 0x06F9)
        return char16_t(u'0' + (c - 0x06F0));
    for (const Fold& f : kLetters)
        if (f.from == c)
            return f.to;
    for (const auto& r : kDropped)
        if (c >= r[0] && c <= r[1])
            return 0;
    return c;
}

} // namespace

QString FarsiFold(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (const char16_t c = fold(ch.unicode()))
            out += QChar(c);
    return out;
}

} // namespace db
