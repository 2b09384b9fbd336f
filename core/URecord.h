#pragma once
// Records and field maps: how a screen's values travel between a dataset's row, an edit
// dialog's boxes and a declared operation's arguments (UOperation.h).
//
// A TRecord holds values by column name (names compared without case, as field lookups
// are). A TFieldMap binds each box of a dialog to a column with a kind that says how the
// box shows the column's value and what value it gives back:
//
//   kind       box                                 shows                gives back
//   Text       QLineEdit, QPlainTextEdit, an editable QComboBox
//                                                  the value's text     trimmed text, NULL when empty
//   Latin      ui::LatinEdit (any QLineEdit)       the value's text     as Text
//   SolarDate  ui::SolarDateEdit (any QLineEdit)   a date as Solar text the date at midnight, NULL when not a date
//   SolarText  ui::SolarDateEdit (any QLineEdit)   the Solar text       the Solar text, NULL when empty
//   Money      ui::CurrencyEdit                    the exact amount     Currency
//   Quantity   ui::CurrencyEdit                    the exact quantity   Quantity (as exact text)
//   Integer    QSpinBox, QLineEdit                 the number           the number, NULL when empty
//   Boolean    QCheckBox, any checkable button     ticked or not        true or false
//   Choice     ui::LookupBox, QComboBox, ui::RadioGroup
//                                                  the item of the value the item's value, NULL when none
//
//   Fields.Add("GW_Name", E_Name, TFieldKind::Text);
//   Fields.Load(TRecord::FromRow(MsGroups));    // the row into the boxes
//   TRecord r; Fields.Store(r);                 // the boxes into a record

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

class QWidget;
namespace db {
class Connection;
class DataSet;
class Query;
class StoredProc;
}

class TRecord {
public:
    TRecord() = default;
    TRecord(std::initializer_list<std::pair<QString, QVariant>> values);
    // Every field of the dataset's current row.
    static TRecord FromRow(const db::DataSet& ds);

    bool Has(QStringView name) const { return find(name) >= 0; }
    // The value; null when the record has no such name.
    QVariant Value(QStringView name) const;
    QString Text(QStringView name) const { return Value(name).toString(); }
    void Set(const QString& name, const QVariant& value);
    QStringList Names() const;

private:
    int find(QStringView name) const;
    QList<std::pair<QString, QVariant>> values_;
};

// A statement's or procedure's values from a record, bound by name in one call in place
// of one ParamByName a value:
//
//   q.SetSQL("UPDATE dbo.Tmp_Model SET Qty = :Qty WHERE AutoId = :Row");
//   BindParams(q, {{"Qty", qty.ToValue()}, {"Row", row}});
//   q.ExecSQL();
//
// A query's every :Name parameter takes the record's field of that name, and every field
// of the record must name a parameter: a parameter without its field (a renamed column)
// or a field without its parameter (a misspelt one) is the program's error, raised before
// anything is sent, as for a declared operation's argument. A procedure's arguments are
// set from the record's fields (a field the procedure has no argument for raises); the
// arguments the record does not name keep what they had, their defaults when never set.
// Money (Currency) and quantities (Quantity::ToValue) go as exact text, dates as ISO text.
void BindParams(db::Query& q, const TRecord& values);
void BindParams(db::StoredProc& sp, const TRecord& values);
// A server function that answers with out values (one row), called with its arguments
// bound by name from args (as BindParams binds them): its out values by name. A database
// error is raised. What a screen reads of the server in place of a statement of its own.
TRecord FunctionValues(db::Connection& c, const QString& function, const TRecord& args);

// The value of a server function that gives one value (a count, the next free code, a
// setting), named as a procedure is ("NextUserCode", "dbo.Notice_Birthdays") and called
// with the record's fields as its arguments by name (through db::StoredProc: an argument
// the function lacks raises, one the record leaves out keeps its default). A screen names
// the function instead of writing a SELECT of its own; null when the function gives no row.
QVariant FunctionValue(db::Connection& c, const QString& function, const TRecord& args = {});

enum class TFieldKind { Text, Latin, SolarDate, SolarText, Money, Quantity, Integer, Boolean, Choice };

class TFieldMap {
public:
    struct Binding {
        QString column;
        QWidget* box;
        TFieldKind kind;
    };

    TFieldMap& Add(const QString& column, QWidget* box, TFieldKind kind);
    // Each bound column the record has goes into its box; the others are left alone.
    void Load(const TRecord& r) const;
    // Every box's value into the record under its column.
    void Store(TRecord& r) const;
    const QList<Binding>& Bindings() const { return bindings_; }
    // The box bound to the column, or null.
    QWidget* Box(QStringView column) const;

    // One box's value as its kind gives it back, and the value shown in it.
    static QVariant ValueOf(const Binding& b);
    static void Show(const Binding& b, const QVariant& value);

private:
    QList<Binding> bindings_;
};
