#pragma once
// The report expression language: a small language of our own, read and checked before
// anything runs, and evaluated over the values of report/Values.h.
//
//   [Kala."K_Name"]  Kala.K_Name  <Kala."K_Name">    a field of a data set's current row
//   <Title>                                          a variable (also <Page>, <TotalPages>,
//                                                    <Date>, <Time>, <Now>, <Line>)
//   12   12.5   'text'  'it''s'   true false null    constants (12.5 is an exact amount)
//   + - * /  div mod   = <> < > <= >=   and or not   operators; "+" also joins texts
//   if(cond, a, b)                                   only the chosen side is evaluated
//   SUM(x) MIN(x) MAX(x) AVG(x) COUNT()              over the rows of a data band, in
//   SUM(x, MasterData1)  COUNT(MasterData1)          footers, summaries and page footers
//   FormatNumber(x, 2) …                             registered functions (Functions.h)
//
// Names of functions, variables, data sets and fields are matched without case. An
// unknown function, a wrong number of arguments or bad syntax is an error when the
// expression is read; an unknown variable or field when it is checked or evaluated.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace report {

class EvalContext;
struct Node;

// An aggregate call in an expression.
struct Aggregate {
    enum class Func { Sum, Count, Min, Max, Avg };
    Func func = Func::Sum;
    std::shared_ptr<const Node> argument;   // null for COUNT()
    QString band;                           // the data band named in the call, or empty
    QVariant EvaluateArgument(EvalContext& ctx) const;
};

// Whether a text is a name as expressions read one: a letter or "_" first, then letters,
// digits and "_".
bool IsName(const QString& text);

// What an expression reads while it is evaluated.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant Variable(const QString& name) = 0;
    virtual QVariant Field(const QString& dataSet, const QString& field) = 0;
    // The aggregate's value so far; by default aggregates are refused.
    virtual QVariant AggregateValue(const Aggregate& aggregate);
};

class Expression {
public:
    // Reads an expression; raises report::Error with a message for the designer.
    static std::shared_ptr<const Expression> Parse(const QString& text);

    QVariant Evaluate(EvalContext& ctx) const;
    const QString& Text() const { return text_; }
    // What it refers to, each once, as written.
    const QStringList& Variables() const { return variables_; }
    const QList<QPair<QString, QString>>& Fields() const { return fields_; }
    const QList<std::shared_ptr<Aggregate>>& Aggregates() const { return aggregates_; }
    bool UsesVariable(const QString& name) const;

private:
    friend class Parser;
    QString text_;
    std::shared_ptr<const Node> root_;
    QStringList variables_;
    QList<QPair<QString, QString>> fields_;
    QList<std::shared_ptr<Aggregate>> aggregates_;
};

// A text with [expression] parts: "فاکتور شماره [<Num>] از [Heads.\"FDate\"]".
class TextExpr {
public:
    struct Part {
        QString literal;
        std::shared_ptr<const Expression> expression;   // set for an expression part
    };
    // Raises report::Error for an unclosed "[" or a bad expression inside.
    static TextExpr Parse(const QString& text);
    // The text as it is, with no expressions.
    static TextExpr Literal(const QString& text);

    const QList<Part>& Parts() const { return parts_; }
    bool HasExpressions() const;
    // The expression when the text is exactly one "[…]", else nullptr.
    const Expression* Single() const;
    QList<const Expression*> Expressions() const;

private:
    QList<Part> parts_;
};

} // namespace report
