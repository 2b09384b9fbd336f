#pragma once
// Scanning of SQL text for `:Name` parameters and `&Name` macros, skipping quoted
// strings, quoted identifiers, dollar-quoted bodies, comments, `::` casts and `:=`.

#include <QString>
#include <QStringList>
#include <functional>

namespace db::sqlparse {

struct Token {
    enum Kind { Param, Macro } kind;
    qsizetype pos;     // position of ':' or '&'
    qsizetype length;  // including the sign
    QString name;
};

QList<Token> Scan(QStringView sql);

// What the text of a statement shows about it: whether it only reads (one statement, a
// SELECT, WITH, VALUES, TABLE or SHOW with no word that changes data or locks rows), and
// the names of the functions it calls (lower case, without their schema).
struct Shape {
    bool reads = false;
    QStringList calls;
};
Shape ShapeOf(QStringView sql);

// Replaces each macro by macroText(name).
QString ExpandMacros(QStringView sql, const std::function<QString(const QString&)>& macroText);

// Replaces each `:Name` by `$n`, numbering distinct names (compared without case) in order
// of first appearance; `names` receives them in that order.
QString ToPositional(QStringView sql, QStringList* names);

// The statement's first word in lower case, after blanks, comments and opening
// parentheses ("select" for "/* x */ (SELECT 1)"); empty when it starts with no word.
QString FirstKeyword(QStringView sql);

} // namespace db::sqlparse
