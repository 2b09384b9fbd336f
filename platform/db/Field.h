#pragma once
// Fields and parameters of the data-access layer. A Field reads (and, while its dataset
// is being edited, writes) one column of the dataset's current row.

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

class DataSet;
class RowStore;

enum class FieldKind { Unknown, String, Integer, LargeInt, Float, Numeric, Boolean, Date, Time, DateTime, Bytes };

// Converts a stored value to the kinds the program reads. Shared by Field and Param.
struct ValueConv {
    static QString AsString(const QVariant& v, FieldKind kind);
    static qint64 AsLargeInt(const QVariant& v);
    static double AsFloat(const QVariant& v);
    static Currency AsCurrency(const QVariant& v);
    static bool AsBoolean(const QVariant& v);
    static QDateTime AsDateTime(const QVariant& v);
};

class Field {
public:
    Field(DataSet* owner, int index, QString name, FieldKind kind, bool calculated = false)
        : owner_(owner), index_(index), name_(std::move(name)), kind_(kind), calculated_(calculated) {}

    const QString& FieldName() const { return name_; }
    FieldKind Kind() const { return kind_; }
    int Index() const { return index_; }
    bool Calculated() const { return calculated_; }
    QString DisplayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void SetDisplayLabel(const QString& l) { label_ = l; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const { return int(AsLargeInt()); }
    qint64 AsLargeInt() const;
    double AsFloat() const { return ValueConv::AsFloat(Value()); }
    Currency AsCurrency() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const { return Value().toByteArray(); }

    // Writes into the current row's edit buffer (the dataset must be in Edit or Insert
    // state, or be computing calculated fields).
    void SetValue(const QVariant& v);
    void SetAsString(const QString& s) { SetValue(s); }
    void SetAsInteger(qint64 n) { SetValue(QVariant::fromValue(n)); }
    void SetAsFloat(double d) { SetValue(d); }
    void SetAsCurrency(Currency c) { SetValue(c.ToString()); }
    void SetAsBoolean(bool b) { SetValue(b); }
    void SetAsDateTime(const QDateTime& d) { SetValue(d); }
    void Clear() { SetValue(QVariant()); }

private:
    template <class T, class Slow>
    T typedRead(bool (RowStore::*at)(qsizetype, int, T*) const, Slow slow) const;

    DataSet* owner_;
    int index_;
    QString name_;
    FieldKind kind_;
    bool calculated_;
    bool visible_ = true;
    QString label_;
};

enum class ParamDirection { Input, Output, InputOutput, Result };

class Param {
public:
    Param() = default;
    Param(QString name, ParamDirection dir = ParamDirection::Input, QString serverType = {})
        : name_(std::move(name)), dir_(dir), serverType_(std::move(serverType)) {}

    const QString& Name() const { return name_; }
    ParamDirection Direction() const { return dir_; }
    void SetDirection(ParamDirection d) { dir_ = d; }
    const QString& ServerType() const { return serverType_; }
    bool Assigned() const { return assigned_; }

    void SetValue(const QVariant& v) { value_ = v; assigned_ = true; }
    void SetAsString(const QString& s) { SetValue(s); }
    void SetAsInteger(qint64 n) { SetValue(QVariant::fromValue(n)); }
    void SetAsFloat(double d) { SetValue(d); }
    void SetAsCurrency(Currency c) { SetValue(c.ToString()); }
    void SetAsBoolean(bool b) { SetValue(b); }
    void SetAsDate(const QDate& d) { SetValue(d); }
    void SetAsDateTime(const QDateTime& d) { SetValue(d); }
    void SetAsBytes(const QByteArray& b) { SetValue(b); }
    void Clear() { value_ = QVariant(); assigned_ = true; }
    void Unassign() { value_ = QVariant(); assigned_ = false; }

    const QVariant& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    QString AsString() const { return ValueConv::AsString(value_, FieldKind::Unknown); }
    int AsInteger() const { return int(ValueConv::AsLargeInt(value_)); }
    qint64 AsLargeInt() const { return ValueConv::AsLargeInt(value_); }
    double AsFloat() const { return ValueConv::AsFloat(value_); }
    Currency AsCurrency() const { return ValueConv::AsCurrency(value_); }
    bool AsBoolean() const { return ValueConv::AsBoolean(value_); }
    QDateTime AsDateTime() const { return ValueConv::AsDateTime(value_); }

    // The value as it goes to the server: money as exact text, dates and times as ISO
    // text without a time zone.
    QVariant BindValue() const;

private:
    QString name_;
    ParamDirection dir_ = ParamDirection::Input;
    QString serverType_;
    QVariant value_;
    bool assigned_ = false;
};

// A list of parameters found by name without regard to case.
class ParamList {
public:
    Param& ByName(QStringView name);              // raises db::Error when absent
    Param* Find(QStringView name);
    const Param* Find(QStringView name) const;
    Param& Add(const Param& p);
    void Clear() { items_.clear(); }
    // Keeps the values of parameters whose names stay, drops the others, adds the new.
    void Reshape(const QStringList& names);
    qsizetype Count() const { return items_.size(); }
    Param& operator[](qsizetype i) { return items_[i]; }
    const Param& operator[](qsizetype i) const { return items_[i]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    QList<Param> items_;
};

} // namespace db
