/*
 * Carries named values between data sets, dialog boxes and database calls. A TRecord is an ordered
 * list of fields whose names are compared without case; FromRow fills it from a data set's row. A
 * TFieldMap ties columns to boxes: Load shows a record in them and Store reads them back, with
 * Show and ValueOf as opposite conversions chosen by the binding's kind. BindParams then hands the
 * record to a query or procedure, and FunctionValues and FunctionValue run a procedure and bring
 * its results back.
 */
#include "core/URecord.h"

#include "core/USolarDate.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTime>

// ---- TRecord

TRecord::TRecord(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Going through Set means that a repeated name does not add a field: {"Code", 1}, {"code", 2}
    // gives one field named Code with the value 2.
    for (const auto& [name, value] : values)
        Set(name, value);
}

TRecord TRecord::FromRow(const db::DataSet& ds)
{
    TRecord r;
    // A closed or empty data set gives a record without fields, which differs from a row whose
    // values are null.
    if (!ds.Active() || ds.IsEmpty())
        return r;
    for (int i = 0; i < ds.FieldCount(); ++i)
        r.Set(ds.Fields(i).FieldName(), ds.Fields(i).Value());
    return r;
}

int TRecord::find(QStringView name) const
{
    for (int i = 0; i < values_.size(); ++i)
        if (QStringView(values_[i].first).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A missing field and a field holding null both read as null here; use Has where the difference
// matters, as Load does.
QVariant TRecord::Value(QStringView name) const
{
    const int i = find(name);
    return i < 0 ? QVariant() : values_[i].second;
}

// Replacing a value keeps the field's position and its first spelling.
void TRecord::Set(const QString& name, const QVariant& value)
{
    const int i = find(name);
    if (i < 0)
        values_.append({name, value});
    else
        values_[i].second = value;
}

QStringList TRecord::Names() const
{
    QStringList l;
    for (const auto& v : values_)
        l << v.first;
    return l;
}

// ---- TFieldMap

namespace {

QVariant nullIfEmpty(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

QString textOf(QWidget* box)
{
    // The date box is asked first, so that its own Date() is used even if it also counts as a line
    // edit.
    if (auto* d = qobject_cast<ui::SolarDateEdit*>(box))
        return d->Date();
    if (auto* e = qobject_cast<QLineEdit*>(box))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(box); c && c->isEditable())
        return c->currentText();
    return {};
}

void setTextOf(QWidget* box, const QString& t)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        p->setPlainText(t);
    else if (auto* c = qobject_cast<QComboBox*>(box); c && c->isEditable())
        c->setCurrentText(t);
}

// Dates are turned into Farsi date text; a value of another type is taken as text already in the
// wanted form.
QString solarTextOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return DateToFarsiStr(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateToFarsiStr(v.toDateTime());
    return v.toString();
}

} // namespace

// Returns the map so that calls can be chained. Columns are not checked for repeats: Box finds the
// first binding, while in Store the later one wins.
TFieldMap& TFieldMap::Add(const QString& column, QWidget* box, TFieldKind kind)
{
    bindings_.append({column, box, kind});
    return *this;
}

QWidget* TFieldMap::Box(QStringView column) const
{
    for (const Binding& b : bindings_)
        if (QStringView(b.column).compare(column, Qt::CaseInsensitive) == 0)
            return b.box;
    return nullptr;
}

// Reads one box according to its kind. Blank text gives null, not an empty string, and so does a
// box of a type that the kind does not handle.
QVariant TFieldMap::ValueOf(const Binding& b)
{
    QWidget* box = b.box;
    switch (b.kind) {
    case TFieldKind::Text:
    case TFieldKind::Latin:
    case TFieldKind::SolarText:
        return nullIfEmpty(textOf(box).trimmed());
    case TFieldKind::SolarDate: {
        // A text that is not a date (left half typed on a page not in use) gives NULL;
        // the dialog's checks refuse it where it matters.
        const QString t = textOf(box).trimmed();
        if (!IsValidFarsiDate(t))
            return {};
        // The column value is a date with time, set to midnight of the chosen day.
        return QDateTime(FarsiStrToDate(t), QTime(0, 0));
    }
    case TFieldKind::Money:
        if (auto* c = qobject_cast<ui::CurrencyEdit*>(box))
            return QVariant::fromValue(c->Value());
        return {};
    case TFieldKind::Quantity:
        // The raw number is carried over without rescaling, so a raw 25000 stays 25000. Show does
        // the same in reverse; both must change together.
        if (auto* c = qobject_cast<ui::CurrencyEdit*>(box))
            return Quantity::FromRaw(c->Value().Raw()).ToValue();
        return {};
    case TFieldKind::Integer:
        // A spin box has a number at all times, so only a text box can give null for this kind.
        if (auto* s = qobject_cast<QSpinBox*>(box))
            return QVariant(qint64(s->value()));
        if (const QString t = textOf(box).trimmed(); !t.isEmpty())
            return QVariant(t.toLongLong());
        return {};
    case TFieldKind::Boolean:
        if (auto* c = qobject_cast<QAbstractButton*>(box))
            return c->isChecked();
        return {};
    case TFieldKind::Choice:
        if (auto* l = qobject_cast<ui::LookupBox*>(box))
            return l->KeyValue();
        if (auto* g = qobject_cast<ui::RadioGroup*>(box))
            return g->Value();
        // The item's stored data is the value, not its text or position; with nothing selected the
        // value is null.
        if (auto* c = qobject_cast<QComboBox*>(box))
            return c->currentIndex() < 0 ? QVariant() : c->currentData();
        return {};
    }
    return {};
}

void TFieldMap::Show(const Binding& b, const QVariant& v)
{
    QWidget* box = b.box;
    switch (b.kind) {
    case TFieldKind::Text:
    case TFieldKind::Latin:
        setTextOf(box, v.isNull() ? QString() : v.toString());
        break;
    case TFieldKind::SolarDate:
    case TFieldKind::SolarText:
        setTextOf(box, solarTextOf(v));
        break;
    case TFieldKind::Money:
        if (auto* c = qobject_cast<ui::CurrencyEdit*>(box))
            c->SetValue(db::ValueConv::AsCurrency(v));
        break;
    case TFieldKind::Quantity:
        if (auto* c = qobject_cast<ui::CurrencyEdit*>(box))
            c->SetValue(Currency::FromRaw(Quantity::FromValue(v).Raw()));
        break;
    case TFieldKind::Integer:
        // A spin box cannot be blank, so null is shown as 0, limited to the box's range; a text
        // box is emptied.
        if (auto* s = qobject_cast<QSpinBox*>(box))
            s->setValue(v.toInt());
        else
            setTextOf(box, v.isNull() ? QString() : QString::number(v.toLongLong()));
        break;
    case TFieldKind::Boolean:
        if (auto* c = qobject_cast<QAbstractButton*>(box))
            c->setChecked(db::ValueConv::AsBoolean(v));
        break;
    case TFieldKind::Choice:
        // For a plain combo box, null or a value that no item holds clears the selection.
        if (auto* l = qobject_cast<ui::LookupBox*>(box))
            l->SetKeyValue(v);
        else if (auto* g = qobject_cast<ui::RadioGroup*>(box))
            g->SetValue(v);
        else if (auto* c = qobject_cast<QComboBox*>(box))
            c->setCurrentIndex(v.isNull() ? -1 : c->findData(v));
        break;
    }
}

// A column absent from the record leaves its box alone, while one present with null is shown as
// null.
void TFieldMap::Load(const TRecord& r) const
{
    for (const Binding& b : bindings_)
        if (r.Has(b.column))
            Show(b, r.Value(b.column));
}

// Only the mapped columns are written. Other fields of the record, such as a key without a box,
// keep their values.
void TFieldMap::Store(TRecord& r) const
{
    for (const Binding& b : bindings_)
        r.Set(b.column, ValueOf(b));
}

// Demands an exact match in both directions before it sets anything: with parameters A and B, a
// record of A and C fails for B, and one of A, B and C fails for C.
void BindParams(db::Query& q, const TRecord& values)
{
    QStringList unused = values.Names();
    for (db::Param& p : q.Params()) {
        if (!values.Has(p.Name()))
            throw db::Error(QStringLiteral("the values bound have no field for the parameter %1").arg(p.Name()));
        unused.removeIf([&](const QString& n) { return n.compare(p.Name(), Qt::CaseInsensitive) == 0; });
    }
    if (!unused.isEmpty())
        throw db::Error(QStringLiteral("the statement has no parameter for %1").arg(unused.join(u", ")));
    for (db::Param& p : q.Params())
        p.SetValue(values.Value(p.Name()));
}

// Driven by the record, not by the procedure: a parameter that the record does not name is not
// touched here.
void BindParams(db::StoredProc& sp, const TRecord& values)
{
    for (const QString& name : values.Names())
        sp.ParamByName(name).SetValue(values.Value(name));
}

namespace {
void RunFunction(db::StoredProc& sp, const QString& function, const TRecord& args)
{
    // The name is set before binding, because the parameters looked up by name belong to that
    // function.
    sp.SetStoredProcName(function);
    BindParams(sp, args);
    sp.ExecProc();
}
} // namespace

TRecord FunctionValues(db::Connection& c, const QString& function, const TRecord& args)
{
    db::StoredProc sp(&c);
    RunFunction(sp, function, args);
    TRecord out;
    // Whatever is not purely input is collected, under the parameter's own name, and copied out
    // before the procedure object goes.
    for (const db::Param& p : sp.Params())
        if (p.Direction() != db::ParamDirection::Input)
            out.Set(p.Name(), p.Value());
    return out;
}

QVariant FunctionValue(db::Connection& c, const QString& function, const TRecord& args)
{
    db::StoredProc sp(&c);
    RunFunction(sp, function, args);
    return sp.ReturnValue();
}
