/*
 * Compiles a filter text into a tree and tests rows against it. Lexer cuts the text into tokens,
 * Parser builds Nodes from them by recursive descent, bindNode gives field references their column
 * and kind, and evalNode walks the tree for a row. The order is Parse, Bind, Eval: a reference
 * that was not bound keeps index -1 and reads as null. Eval leaves the tree unchanged, so one
 * bound filter serves many rows. Logic is two-valued: a test on null yields true or false, never
 * "unknown".
 */
#include "platform/db/FilterExpr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/FarsiFold.h"

#include <QRegularExpression>

namespace db {

// One node type for the whole tree; `kind` decides which members count. And, Or and Compare have
// two kids, Not and IsNull one. Like holds the text and then the pattern, In the tested value and
// then the list items. A Literal whose value was left unset is NULL.
struct FilterExpr::Node {
    enum Kind { And, Or, Not, Compare, Like, IsNull, In, FieldRef, Literal } kind;
    QString op;              // Compare: = <> < > <= >=
    bool negate = false;     // IS NOT NULL, NOT LIKE, NOT IN
    QString name;            // FieldRef
    int index = -1;          // FieldRef after Bind
    FieldKind fieldKind = FieldKind::Unknown;
    QVariant value;          // Literal
    std::vector<std::unique_ptr<Node>> kids;
};

namespace {

using Node = FilterExpr::Node;

// `s` is the content without its quotes or brackets, and is empty for End, parentheses and commas.
struct Tok {
    enum T { End, Ident, String, Number, Op, LParen, RParen, Comma } t;
    QString s;
};

// Keeps one token of lookahead in cur_. The constructor already reads the first token, so it can
// raise Error. The text is held by reference and has to outlive the lexer.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) { advance(); }
    const Tok& peek() const { return cur_; }
    Tok take() { Tok t = cur_; advance(); return t; }
    // Only looks, without consuming; callers follow up with take(). A bracketed or quoted name is
    // no keyword here, so a field called Or can be written [Or].
    bool keyword(const char* kw) const
    {
        return cur_.t == Tok::Ident && !quotedIdent_ && cur_.s.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

private:
    void advance()
    {
        quotedIdent_ = false;
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        if (i_ >= s_.size()) { cur_ = {Tok::End, {}}; return; }
        const QChar c = s_[i_];
        if (c == u'\'') {
            QString v;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    throw Error(QStringLiteral("Unterminated string in filter: %1").arg(s_));
                if (s_[i_] == u'\'') {
                    // A doubled quote stands for one quote inside the string: 'it''s' reads as
                    // it's.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') { v += u'\''; i_ += 2; continue; }
                    ++i_;
                    break;
                }
                v += s_[i_++];
            }
            cur_ = {Tok::String, v};
            return;
        }
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            // The name runs to the first closing mark, with no escape for it, and may hold spaces:
            // [Total Sum].
            const qsizetype end = s_.indexOf(close, i_ + 1);
            if (end < 0)
                throw Error(QStringLiteral("Unterminated name in filter: %1").arg(s_));
            cur_ = {Tok::Ident, s_.mid(i_ + 1, end - i_ - 1)};
            quotedIdent_ = true;
            i_ = end + 1;
            return;
        }
        // The sign belongs to the number, as the language has no arithmetic: "-5" is one token. A
        // minus or point without a digit right after it does not start a number.
        if (c.isDigit() || ((c == u'-' || c == u'.') && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            qsizetype j = i_ + 1;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == u'.'))
                ++j;
            cur_ = {Tok::Number, s_.mid(i_, j - i_)};
            i_ = j;
            return;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i_ + 1;
            // Points are part of a name, so "a.b" is one identifier and is looked up whole by
            // Bind.
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == u'_' || s_[j] == u'.'))
                ++j;
            cur_ = {Tok::Ident, s_.mid(i_, j - i_)};
            i_ = j;
            return;
        }
        if (c == u'(') { ++i_; cur_ = {Tok::LParen, {}}; return; }
        if (c == u')') { ++i_; cur_ = {Tok::RParen, {}}; return; }
        if (c == u',') { ++i_; cur_ = {Tok::Comma, {}}; return; }
        // Two-character operators come first, or "<=" would be read as "<" followed by "=". "!="
        // is turned into "<>", so evaluation knows one spelling.
        for (const char* op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String o(op);
            if (QStringView(s_).mid(i_).startsWith(o)) {
                i_ += o.size();
                cur_ = {Tok::Op, o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o)};
                return;
            }
        }
        throw Error(QStringLiteral("Unexpected '%1' in filter: %2").arg(c).arg(s_));
    }

    const QString& s_;
    qsizetype i_ = 0;
    Tok cur_;
    bool quotedIdent_ = false;
};

// Each precedence level has its method: orExpr calls andExpr, which calls notExpr, which calls
// predicate. OR therefore binds loosest and NOT tightest: a OR NOT b AND c means a OR ((NOT b) AND
// c).
class Parser {
public:
    explicit Parser(const QString& s) : text_(s), lex_(s) {}

    std::unique_ptr<Node> parse()
    {
        auto n = orExpr();
        // Tokens left over, as in "a = 1 b", are an error instead of being ignored.
        if (lex_.peek().t != Tok::End)
            fail();
        return n;
    }

private:
    [[noreturn]] void fail() { throw Error(QStringLiteral("Syntax error in filter: %1").arg(text_)); }

    static std::unique_ptr<Node> make(Node::Kind k)
    {
        auto n = std::make_unique<Node>();
        n->kind = k;
        return n;
    }

    std::unique_ptr<Node> orExpr()
    {
        auto left = andExpr();
        while (lex_.keyword("OR")) {
            lex_.take();
            auto n = make(Node::Or);
            n->kids.push_back(std::move(left));
            n->kids.push_back(andExpr());
            // The node so far becomes the left kid of the next one: a OR b OR c gives Or(Or(a, b),
            // c). andExpr does the same.
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Node> andExpr()
    {
        auto left = notExpr();
        while (lex_.keyword("AND")) {
            lex_.take();
            auto n = make(Node::And);
            n->kids.push_back(std::move(left));
            n->kids.push_back(notExpr());
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Node> notExpr()
    {
        if (lex_.keyword("NOT")) {
            lex_.take();
            auto n = make(Node::Not);
            // Calls itself, so NOT NOT a is allowed. The NOT covers the whole predicate behind it:
            // NOT a = 1 negates the comparison.
            n->kids.push_back(notExpr());
            return n;
        }
        return predicate();
    }

    std::unique_ptr<Node> operand()
    {
        Tok t = lex_.take();
        switch (t.t) {
        case Tok::String: {
            auto n = make(Node::Literal);
            n->value = t.s;
            return n;
        }
        case Tok::Number: {
            auto n = make(Node::Literal);
            n->value = t.s;  // kept as text; compared as a number against numeric fields
            return n;
        }
        case Tok::Ident: {
            // The value stays unset, which makes this literal null.
            if (t.s.compare(u"NULL", Qt::CaseInsensitive) == 0)
                return make(Node::Literal);
            if (t.s.compare(u"TRUE", Qt::CaseInsensitive) == 0 || t.s.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
                auto n = make(Node::Literal);
                n->value = t.s.compare(u"TRUE", Qt::CaseInsensitive) == 0;
                return n;
            }
            auto n = make(Node::FieldRef);
            n->name = t.s;
            return n;
        }
        default:
            fail();
        }
    }

    std::unique_ptr<Node> predicate()
    {
        // A parenthesis opens a full expression again and is not an operand, so no comparison can
        // follow its closing mark.
        if (lex_.peek().t == Tok::LParen) {
            lex_.take();
            auto n = orExpr();
            if (lex_.take().t != Tok::RParen)
                fail();
            return n;
        }
        auto left = operand();
        bool negate = false;
        if (lex_.keyword("IS")) {
            lex_.take();
            if (lex_.keyword("NOT")) { lex_.take(); negate = true; }
            if (!lex_.keyword("NULL"))
                fail();
            lex_.take();
            auto n = make(Node::IsNull);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            return n;
        }
        // This is the NOT inside "x NOT LIKE" and "x NOT IN"; one in front of the predicate was
        // taken by notExpr. With neither LIKE nor IN behind it, it ends in fail() below.
        if (lex_.keyword("NOT")) {
            lex_.take();
            negate = true;
        }
        if (lex_.keyword("LIKE")) {
            lex_.take();
            auto n = make(Node::Like);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            n->kids.push_back(operand());
            return n;
        }
        if (lex_.keyword("IN")) {
            lex_.take();
            if (lex_.take().t != Tok::LParen)
                fail();
            auto n = make(Node::In);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            for (;;) {
                // At least one item is needed: for IN () operand() meets the closing parenthesis
                // and fails.
                n->kids.push_back(operand());
                const Tok t = lex_.take();
                if (t.t == Tok::RParen)
                    break;
                if (t.t != Tok::Comma)
                    fail();
            }
            return n;
        }
        if (negate)
            fail();
        if (lex_.peek().t != Tok::Op)
            return left;  // a field or literal standing alone is read as a truth value
        auto n = make(Node::Compare);
        n->op = lex_.take().s;
        n->kids.push_back(std::move(left));
        n->kids.push_back(operand());
        return n;
    }

    const QString& text_;
    Lexer lex_;
};

// Goes through the tree depth first and stops with an error at the first unknown name. Binding
// again overwrites the earlier index and kind.
void bindNode(Node& n, const std::function<int(QStringView)>& indexOf, const std::function<FieldKind(int)>& kindOf)
{
    if (n.kind == Node::FieldRef) {
        n.index = indexOf(n.name);
        if (n.index < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(n.name));
        n.fieldKind = kindOf(n.index);
    }
    for (auto& k : n.kids)
        bindNode(*k, indexOf, kindOf);
}

// QVector::value() returns a null variant for an index outside the row, so a short row reads as
// null there.
QVariant valueOf(const Node& n, const QVector<QVariant>& row) { return n.kind == Node::FieldRef ? row.value(n.index) : n.value; }

// The field decides how both sides are compared: Price > 10 and 10 < Price both use the kind of
// Price, though the 10 is kept as text. With two fields the left one decides, with two literals
// the kind is Unknown.
FieldKind kindOf(const Node& a, const Node& b)
{
    if (a.kind == Node::FieldRef)
        return a.fieldKind;
    if (b.kind == Node::FieldRef)
        return b.fieldKind;
    return FieldKind::Unknown;
}

// Texts are compared in their one comparison form (FarsiFold): ي is ی, ك is ک.
bool isText(const QVariant& v, FieldKind k)
{
    // Strings of an Unknown kind count as text too, which covers literal against literal. Under a
    // numeric or date kind a string is passed on unfolded.
    return k == FieldKind::String || (k == FieldKind::Unknown && v.typeId() == QMetaType::QString);
}
QVariant compared(const QVariant& v, FieldKind k) { return isText(v, k) ? QVariant(FarsiFold(v.toString())) : v; }

bool evalNode(const Node& n, const QVector<QVariant>& row, bool ci)
{
    switch (n.kind) {
    case Node::And:
        return evalNode(*n.kids[0], row, ci) && evalNode(*n.kids[1], row, ci);
    case Node::Or:
        return evalNode(*n.kids[0], row, ci) || evalNode(*n.kids[1], row, ci);
    case Node::Not:
        // Plain negation, nulls included: for a null Price, Price > 5 is false and NOT Price > 5
        // is true.
        return !evalNode(*n.kids[0], row, ci);
    case Node::IsNull: {
        const QVariant v = valueOf(*n.kids[0], row);
        // Empty text counts as null here, so Name IS NULL also finds rows where Name is ''. Text
        // of spaces does not count.
        const bool isNull = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        return isNull != n.negate;
    }
    case Node::Like: {
        const QVariant v = valueOf(*n.kids[0], row);
        // The value is matched as it is displayed, so a Numeric 12.50 is LIKE '12.5'. Folding the
        // pattern leaves the wildcards alone, as fold() returns characters below 0x00AD unchanged.
        // A null matches nothing, so NOT LIKE accepts it.
        const bool m = !v.isNull()
            && FilterExpr::Like(FarsiFold(ValueConv::AsString(v, n.kids[0]->fieldKind)),
                                FarsiFold(valueOf(*n.kids[1], row).toString()), ci);
        return m != n.negate;
    }
    case Node::In: {
        const QVariant v = valueOf(*n.kids[0], row);
        bool found = false;
        // Item 0 is the tested value; the list starts at 1 and the search ends at the first hit.
        // The kind is worked out per item, as an item may itself be a field. A null is never
        // found, so NOT IN accepts it.
        for (size_t i = 1; i < n.kids.size() && !found; ++i) {
            const FieldKind k = kindOf(*n.kids[0], *n.kids[i]);
            found = !v.isNull() && CompareValues(compared(v, k), compared(valueOf(*n.kids[i], row), k), k, ci) == 0;
        }
        return found != n.negate;
    }
    case Node::Compare: {
        const QVariant a = valueOf(*n.kids[0], row);
        const QVariant b = valueOf(*n.kids[1], row);
        // Two nulls are equal, and a null differs from a value. The ordering operators are false
        // as soon as one side is null, "<=" and ">=" included.
        if (a.isNull() || b.isNull())
            return n.op == u"=" ? (a.isNull() && b.isNull()) : (n.op == u"<>" ? a.isNull() != b.isNull() : false);
        const FieldKind k = kindOf(*n.kids[0], *n.kids[1]);
        // Name = 'ab*' is a prefix match on text.
        if ((n.op == u"=" || n.op == u"<>") && n.kids[1]->kind == Node::Literal && b.typeId() == QMetaType::QString
            && (k == FieldKind::String || k == FieldKind::Unknown)) {
            const QString pat = b.toString();
            // Only a star at the end has this effect, and only in a literal on the right. For
            // 'ab*' the prefix is "ab": "abc" satisfies "=" and fails "<>". A star further in is
            // compared as a plain character; LIKE is the operator with full wildcards.
            if (pat.endsWith(u'*')) {
                const bool m = FarsiFold(ValueConv::AsString(a, k))
                                   .startsWith(FarsiFold(pat.left(pat.size() - 1)), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
                return (n.op == u"=") == m;
            }
        }
        const int c = CompareValues(compared(a, k), compared(b, k), k, ci);
        if (n.op == u"=") return c == 0;
        if (n.op == u"<>") return c != 0;
        if (n.op == u"<") return c < 0;
        if (n.op == u">") return c > 0;
        if (n.op == u"<=") return c <= 0;
        // Only ">=" is left, as the lexer produces no other operator.
        return c >= 0;
    }
    case Node::FieldRef:
        // A field standing alone: null is false, and text that AsBoolean cannot read raises Error,
        // so Eval can throw.
        return ValueConv::AsBoolean(row.value(n.index));
    case Node::Literal:
        return ValueConv::AsBoolean(n.value);
    }
    return false;
}

} // namespace

// Defined here, where Node is a complete type, which unique_ptr needs in order to delete the tree.
FilterExpr::~FilterExpr() = default;

std::unique_ptr<FilterExpr> FilterExpr::Parse(const QString& text)
{
    std::unique_ptr<FilterExpr> f(new FilterExpr);
    // The temporary Parser refers to `text` only until this statement ends. The nodes hold copies
    // of their names and values, so the filter does not depend on the text afterwards.
    f->root_ = Parser(text).parse();
    return f;
}

void FilterExpr::Bind(const std::function<int(QStringView)>& indexOf, const std::function<FieldKind(int)>& kindOf)
{
    bindNode(*root_, indexOf, kindOf);
}

bool FilterExpr::Eval(const QVector<QVariant>& row, bool ci) const { return evalNode(*root_, row, ci); }

// The pattern has to cover the whole text: "ab" does not match "xab". For "abcd" and "a*d", the
// star is noted at starP 1 and starT 1; "d" fails against "b" and then "c", each time moving starT
// on by one, and fits at t = 3.
bool FilterExpr::Like(const QString& text, const QString& pattern, bool ci)
{
    // Iterative wildcard match with backtracking on the last run.
    auto eq = [ci](QChar a, QChar b) { return ci ? a.toCaseFolded() == b.toCaseFolded() : a == b; };
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == u'_' || eq(pattern[p], text[t]))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) {
            // The run is first tried as empty: p moves past the star while t stays.
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            // A mismatch after a star lets the run take one more character and tries the rest of
            // the pattern again. Going back to the last star is enough, because a longer run for
            // an earlier one could not open a match that this one misses.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars may remain, as they match nothing: "ab" fits "ab*" but
    // not "ab?".
    while (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%'))
        ++p;
    return p == pattern.size();
}

} // namespace db
