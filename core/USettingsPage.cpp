/*
 * Builds a settings page from its table, shows the stored rows in it and writes them back. The
 * constructor makes one box per field, groups the boxes into forms by place, and records each in
 * bound_ with its table and field-map binding; loading, saving and the column look-ups work
 * through that list. Load fills loaded_ and passes each value through showValue; Save gathers the
 * boxes through valueOf into values_, lets the store rule amend them and hands them to write. The
 * constructor does not load, so the caller sets Rules and fills the look-up lists first, then
 * calls Load.
 */
#include "core/USettingsPage.h"

#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UChanges.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

// Table names match in any case, page names only exactly. The pointer leads into the form's own
// list, so it holds only while that list is unchanged.
const TSettingsTable* TSettingsForm::Table(QStringView name) const
{
    for (const TSettingsTable& t : tables)
        if (QStringView(t.name).compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TSettingsPageSpec* TSettingsForm::Page(QStringView name) const
{
    for (const TSettingsPageSpec& p : pages)
        if (p.name == name)
            return &p;
    return nullptr;
}

namespace {

// The page's body scrolls; it asks for the room its fields take (not the scroll area's
// own small default), so that on a screen large enough the page looks as it would without
// it, and the window decides how much of it shows (ui::FitOnScreen).
class TPageScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize inner = widget() ? widget()->sizeHint() : QSize();
        const int frame = 2 * frameWidth();
        // Room for the vertical scroll bar is counted even when none shows, so that its appearing
        // does not take width from the fields.
        return QSize(inner.width() + frame + verticalScrollBar()->sizeHint().width(), inner.height() + frame);
    }
    QSize minimumSizeHint() const override
    {
        const QSize inner = widget() ? widget()->minimumSizeHint() : QSize();
        // The height may shrink to 120 pixels, less when the content is lower: content of 400
        // gives 120, content of 80 gives 80. The width never shrinks below the content's minimum.
        return QSize(inner.width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                     std::min(inner.height(), 120));
    }
};

TFieldKind fieldKind(TSettingKind k)
{
    switch (k) {
    case TSettingKind::Check: return TFieldKind::Boolean;
    case TSettingKind::Number: return TFieldKind::Integer;
    case TSettingKind::Money: return TFieldKind::Money;
    case TSettingKind::Text: return TFieldKind::Text;
    case TSettingKind::TypedList: return TFieldKind::Text;
    case TSettingKind::Latin: return TFieldKind::Latin;
    case TSettingKind::Date: return TFieldKind::SolarText;
    case TSettingKind::Lookup:
    case TSettingKind::Radio:
    case TSettingKind::List: return TFieldKind::Choice;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return TFieldKind::Text;
}

// A row that takes the form's whole width: its caption is its own.
bool wide(TSettingKind k) { return k == TSettingKind::Check || k == TSettingKind::Radio; }

// Null equals only null. Otherwise the texts are compared too, because a column and a
// program-given value may differ in type: the number 1 and the text "1" count as the same.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b || a.toString() == b.toString();
}

// Whether a choice's box offers the value among its items.
bool offers(const TSettingField& f, QWidget* box, const QVariant& v)
{
    // A look-up's items come from its filled box, not from the field, so the box must be filled
    // before a load; while it is empty no stored code matches.
    if (auto* l = qobject_cast<ui::LookupBox*>(box)) {
        for (int i = 0; i < l->count(); ++i)
            if (l->itemData(i, Qt::UserRole).toString() == v.toString())
                return true;
        return false;
    }
    for (int i = 0; i < f.items.size(); ++i) {
        // The value item i stands for: its entry in values, else its index for a radio group, else
        // its own text for a list without values. With three radio items and no values, a stored 2
        // matches the last item and a stored 3 matches none. A list whose values run short gives
        // null for the rest, which is skipped.
        const QVariant mine = i < f.values.size() ? f.values[i]
                              : f.kind == TSettingKind::Radio ? QVariant(i)
                              : f.values.isEmpty() ? QVariant(f.items[i])
                                                   : QVariant();
        if (!mine.isNull() && sameValue(mine, v))
            return true;
    }
    return false;
}

} // namespace

// The form and the page's spec are kept by reference, so the form must outlive the page, and the
// page name must be one the form has.
TSettingsPage::TSettingsPage(const TSettingsForm& form, const QString& page, QWidget* parent)
    : QWidget(parent), form_(form), spec_(*form.Page(page))
{
    setObjectName(spec_.name);
    InstallLatinLayoutSwitch();
    auto* root = new QVBoxLayout(this);
    auto* scroll = new TPageScroll(this);
    scroll->setObjectName(spec_.name + QStringLiteral("_Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    body_ = new QWidget(scroll);
    body_->setObjectName(spec_.name + QStringLiteral("_Body"));
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    if (!spec_.title.isEmpty()) {
        auto* title = new QLabel(spec_.title, body_);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        bodyLayout_->addWidget(title);
    }
    if (!spec_.note.isEmpty()) {
        auto* note = new QLabel(spec_.note, body_);
        note->setObjectName(spec_.name + QStringLiteral("_Note"));
        note->setWordWrap(true);
        bodyLayout_->addWidget(note);
    }
    for (const TSettingField& f : spec_.fields) {
        // The box is made as a child of the body; adding it to the form moves it under the widget
        // of its place.
        QWidget* box = makeBox(f);
        QFormLayout* form = formOf(f.place);
        if (wide(f.kind) || f.caption.isEmpty())
            form->addRow(box);
        else
            form->addRow(f.caption, box);
        // The table is settled here once, so the later steps need not know about the form's
        // default.
        const QString table = f.table.isEmpty() ? form_.tables.value(0).name : f.table;
        bound_.append({f, table, {f.column, box, fieldKind(f.kind)}});
        // Shown at once, so it is what the user sees until a load finds a row with this column.
        if (f.initial.isValid())
            TFieldMap::Show(bound_.last().binding, f.initial);
    }
    // Takes up the spare height below the forms, so that they stay together at the top.
    bodyLayout_->addStretch(1);
    scroll->setWidget(body_);
    // The page's own background shows through, as on a page that does not scroll.
    scroll->viewport()->setAutoFillBackground(false);
    body_->setAutoFillBackground(false);
    root->addWidget(scroll, 1);

    const TSettingsButtons& b = form_.buttons;
    apply_ = new QPushButton(b.apply, this);
    apply_->setObjectName(b.applyName.arg(spec_.name));
    cancel_ = new QPushButton(b.cancel, this);
    cancel_->setObjectName(b.cancelName.arg(spec_.name));
    auto* row = new QHBoxLayout;
    if (b.trailing)
        row->addStretch(1);
    row->addWidget(b.cancelFirst ? cancel_ : apply_);
    row->addWidget(b.cancelFirst ? apply_ : cancel_);
    if (!b.trailing)
        row->addStretch(1);
    root->addLayout(row);
    connect(apply_, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    // Disabling the page disables its children, the buttons included. The right is asked here once
    // for the look of the page, and again by each Save.
    if (!MayChange())
        setEnabled(false);
}

QWidget* TSettingsPage::makeBox(const TSettingField& f)
{
    QWidget* parent = body_;
    QWidget* box = nullptr;
    switch (f.kind) {
    case TSettingKind::Check:
        box = new QCheckBox(f.caption, parent);
        break;
    case TSettingKind::Number:
        // A digit count takes precedence over the range; low and high are then not used.
        if (f.digits > 0) {
            box = new ui::DigitEdit(parent, f.digits);
        } else {
            auto* s = new QSpinBox(parent);
            s->setRange(f.low, f.high);
            box = s;
        }
        break;
    case TSettingKind::Money:
        box = new ui::CurrencyEdit(parent);
        break;
    case TSettingKind::Text: {
        auto* e = new QLineEdit(parent);
        // Zero sets no limit here and leaves the line edit's own default length.
        if (f.high > 0)
            e->setMaxLength(f.high);
        box = e;
        break;
    }
    case TSettingKind::Latin:
        box = new ui::LatinEdit(parent, f.high, f.allowed);
        break;
    case TSettingKind::Date:
        box = new ui::SolarDateEdit(parent);
        break;
    case TSettingKind::Lookup:
        box = new ui::LookupBox(parent);
        break;
    case TSettingKind::Radio: {
        auto* g = new ui::RadioGroup(f.caption, f.items, parent);
        if (!f.values.isEmpty())
            g->SetValues(f.values);
        box = g;
        break;
    }
    case TSettingKind::List:
    case TSettingKind::TypedList: {
        auto* c = new QComboBox(parent);
        // An item of a typed list carries no data, since what counts is the text in the box. A
        // plain list's item carries its value, or its own text when the field gives no values.
        for (int i = 0; i < f.items.size(); ++i)
            c->addItem(f.items[i], f.kind == TSettingKind::TypedList ? QVariant()
                                   : f.values.isEmpty()                   ? QVariant(f.items[i])
                                                                          : f.values.value(i));
        c->setEditable(f.kind == TSettingKind::TypedList);
        // A combo box selects its first item as soon as one is added; clearing that keeps the page
        // from showing, and a save from writing, a choice nobody made.
        c->setCurrentIndex(-1);
        box = c;
        break;
    }
    }
    box->setObjectName(f.name.isEmpty() ? f.column : f.name);
    return box;
}

// Finds the form of a place or makes it on first use, so places follow one another in the order
// the fields first name them. Fields with an empty place share the page's own form.
QFormLayout* TSettingsPage::formOf(const QString& place)
{
    if (QFormLayout* f = forms_.value(place))
        return f;
    auto* part = new QWidget(body_);
    part->setObjectName(place.isEmpty() ? spec_.name + QStringLiteral("_Form") : place);
    auto* form = new QFormLayout(part);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    bodyLayout_->addWidget(part);
    places_.insert(place, part);
    forms_.insert(place, form);
    return form;
}

QWidget* TSettingsPage::Place(const QString& name) const { return places_.value(name); }

void TSettingsPage::PutInPlaceOf(QWidget* part, QWidget* with)
{
    with->setParent(body_);
    // replaceWidget hands back the layout item that held the old widget, and the caller owns it.
    // Deleting it leaves the widget itself alive, still a child of the body but no longer laid
    // out.
    delete bodyLayout_->replaceWidget(part, with);
}

// The first call for a column wraps its box in a cell with a horizontal layout. On a later call
// the box's parent is that cell, whose layout is not a form, so the new widget is added after the
// earlier ones. An unknown column does nothing, and the widget keeps the parent it had.
void TSettingsPage::Beside(QStringView column, QWidget* w)
{
    const Bound* b = bound(column);
    if (!b)
        return;
    QWidget* box = b->binding.box;
    auto* form = qobject_cast<QFormLayout*>(box->parentWidget()->layout());
    QWidget* cell = box->parentWidget();
    if (form) {
        // The box's row takes a cell of its own, the box and what goes beside it.
        cell = new QWidget(box->parentWidget());
        auto* l = new QHBoxLayout(cell);
        l->setContentsMargins(0, 0, 0, 0);
        delete form->replaceWidget(box, cell);
        // The box takes the spare width; what stands beside it keeps its own size.
        l->addWidget(box, 1);
    }
    w->setParent(cell);
    if (auto* l = qobject_cast<QHBoxLayout*>(cell->layout()))
        l->addWidget(w);
}

QWidget* TSettingsPage::Box(QStringView column) const
{
    const Bound* b = bound(column);
    return b ? b->binding.box : nullptr;
}

// The first field with the column wins, in any case of letters. When two tables of a page have a
// column of the same name, look-ups by column reach only the one listed first.
const TSettingsPage::Bound* TSettingsPage::bound(QStringView column) const
{
    for (const Bound& b : bound_)
        if (QStringView(b.field.column).compare(column, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QString TSettingsPage::tableOf(QStringView column) const
{
    const Bound* b = bound(column);
    return b ? b->table : QString();
}

// The spec's tables come first, then those that only fields name, in field order: a spec of B with
// fields in A, B and C gives B, A, C. A table listed in the spec without fields is still loaded,
// and a store rule can fill its record.
QStringList TSettingsPage::tablesInOrder() const
{
    QStringList tables = spec_.tables;
    for (const Bound& b : bound_)
        if (!tables.contains(b.table, Qt::CaseInsensitive))
            tables << b.table;
    return tables;
}

bool TSettingsPage::MayChange() const { return !spec_.right || spec_.right(); }

db::Connection& TSettingsPage::connectionOf(const TSettingsTable& t) const
{
    return t.db == TSettingsDb::Master ? FDM0->MDB_Connection : FDM1->MSConnection1;
}

// Asked anew at each load and each write, so the key follows the program's state at that moment.
QVariant TSettingsPage::keyOf(const TSettingsTable& t) const { return t.keyValue ? t.keyValue() : QVariant(1); }

// ---------------------------------------------------------------------------------------
// Loading

void TSettingsPage::showValue(const Bound& b, const QVariant& stored) const
{
    const TSettingField& f = b.field;
    QVariant v = stored;
    if (f.kind == TSettingKind::Lookup && v.typeId() == QMetaType::QString)
        v = v.toString().trimmed();   // codes kept in fixed-length columns
    // Anything but the first value counts as off: with the pair ("Y", "N"), "Y" checks the box and
    // "N" or "X" clears it. A null is left for the fallback below.
    if (f.kind == TSettingKind::Check && f.values.size() == 2 && !v.isNull())
        v = sameValue(v, f.values[0]);
    const bool choice = f.kind == TSettingKind::Lookup || f.kind == TSettingKind::Radio || f.kind == TSettingKind::List;
    if (v.isNull() || (choice && !offers(f, b.binding.box, v))) {
        // The fallback goes to the box as it is, without the on/off translation above. A radio
        // group without one keeps the button it has.
        if (f.fallback.isValid())
            TFieldMap::Show(b.binding, f.fallback);
        else if (f.kind == TSettingKind::Lookup || f.kind == TSettingKind::List || !choice)
            TFieldMap::Show(b.binding, v);   // a drop-down and a plain box show nothing
        return;
    }
    TFieldMap::Show(b.binding, v);
}

bool TSettingsPage::Load(const QStringList& only)
{
    // Rows are gathered aside and taken over only when every table was read, so a database error
    // leaves both loaded_ and the boxes as they were.
    QMap<QString, TRecord> rows;
    const bool read = TryDatabase(window()->objectName(), QString(), [&] {
        for (const QString& name : tablesInOrder()) {
            const TSettingsTable* t = form_.Table(name);
            db::Query q(&connectionOf(*t));
            if (t->key.isEmpty()) {
                q.SetSQL(QStringLiteral("SELECT * FROM dbo.%1 LIMIT 1").arg(t->name));
            } else {
                q.SetSQL(QStringLiteral("SELECT * FROM dbo.%1 WHERE %2 = :Key ORDER BY %2 LIMIT 1").arg(t->name, t->key));
                BindParams(q, {{QStringLiteral("Key"), keyOf(*t)}});
            }
            q.Open();
            rows.insert(name, TRecord::FromRow(q));
        }
    });
    if (!read)
        return false;
    // All tables are read and loaded_ is replaced whole even when only some columns are to be
    // shown, so Loaded also gives fresh values for columns whose boxes were skipped.
    loaded_ = rows;
    for (const Bound& b : std::as_const(bound_)) {
        if (!only.isEmpty() && !only.contains(b.field.column, Qt::CaseInsensitive))
            continue;
        const TRecord& row = loaded_[b.table];
        // A row that is not there leaves the page as it shows.
        if (row.Has(b.field.column))
            showValue(b, row.Value(b.field.column));
    }
    // Runs after a partial load too, so the rule must not take every box as freshly filled.
    if (Rules.loaded)
        Rules.loaded(*this);
    if (!spec_.first.isEmpty())
        if (QWidget* box = Box(spec_.first))
            box->setFocus();
    return true;
}

// A save does not touch loaded_, so this keeps giving the values from before it until the page is
// loaded again.
QVariant TSettingsPage::Loaded(QStringView column) const
{
    const QString table = tableOf(column);
    return loaded_.value(table).Value(column);
}

void TSettingsPage::Cancel()
{
    // The rule replaces the reload; one that also wants the stored values back calls Load itself.
    if (Rules.cancel)
        Rules.cancel(*this);
    else
        Load();
}

// ---------------------------------------------------------------------------------------
// Saving

QVariant TSettingsPage::valueOf(const Bound& b) const
{
    const TSettingField& f = b.field;
    const QVariant v = TFieldMap::ValueOf(b.binding);
    // The reverse of showValue: with the pair ("Y", "N") a checked box is written as "Y" and a
    // cleared one as "N".
    if (f.kind == TSettingKind::Check && f.values.size() == 2)
        return v.toBool() ? f.values[0] : f.values[1];
    return v;
}

// Makes an empty record for a name it does not know, but write goes only through the page's own
// tables, so such a record is never written.
TRecord& TSettingsPage::Values(const QString& table) { return values_[table]; }

bool TSettingsPage::Save()
{
    if (!MayChange())
        return false;
    // Runs before the values are gathered, so the rule must read the boxes; Values still holds
    // what the previous save left.
    if (Rules.check && !Rules.check(*this))
        return false;
    values_.clear();
    for (const QString& t : tablesInOrder())
        values_.insert(t, TRecord());
    // The boxes are stored before the store rule runs, so what the rule sets for a column replaces
    // what its box gave.
    for (const Bound& b : std::as_const(bound_))
        values_[b.table].Set(b.field.column, valueOf(b));
    if (Rules.store)
        Rules.store(*this);
    const bool ok = write();
    // Comes before the failure return so that it runs either way; the announcement and the saved
    // rule follow only a success.
    if (Rules.after)
        Rules.after(ok);
    if (!ok)
        return false;
    QStringList changed;
    for (const QString& name : tablesInOrder())
        changed << form_.Table(name)->changes;
    if (!changed.isEmpty())
        changes::Announce(changed);
    if (Rules.saved)
        Rules.saved(*this);
    return true;
}

// Each table of the page in its order, in one unit of work over the databases it touches:
// the master's transaction is committed first, the year's last, and neither unless every
// write succeeded.
bool TSettingsPage::write()
{
    const QString who = window()->objectName();
    const QStringList tables = tablesInOrder();
    bool master = false, year = false;
    // Only a database that some table of the page lives in gets a transaction.
    for (const QString& name : tables)
        (form_.Table(name)->db == TSettingsDb::Master ? master : year) = true;
    // Kept outside the try block so that the handler can word the error for the table being
    // written. It is still null when opening a transaction fails, and the general change texts are
    // used then.
    const TSettingsTable* current = nullptr;
    QString refusal;
    try {
        std::optional<db::Transaction> onMaster, onYear;
        if (master)
            onMaster.emplace(FDM0->MDB_Connection);
        if (year)
            onYear.emplace(FDM1->MSConnection1);
        for (const QString& name : tables) {
            current = form_.Table(name);
            const TRecord& values = values_[name];
            const QStringList columns = values.Names();
            // With no column to set the statement would be malformed, so the table is passed over.
            if (columns.isEmpty())
                continue;
            db::Connection& conn = connectionOf(*current);
            // The operation runs on the connection whose transaction is already open, so it is
            // committed together with the page's other tables. opRecord must be given whenever op
            // is.
            if (current->op) {
                TRecord out;
                const TRecord rec = current->opRecord(name, columns, values);
                const int code = ExecuteOperation(*current->op, rec, conn, out);
                if (!IsSuccess(*current->op, code)) {
                    refusal = OutcomeText(*current->op, code);
                    break;
                }
                continue;
            }
            TRecord bind = values;
            QStringList sets, params;
            for (const QString& c : columns)
                params << u':' + c;
            db::Query q(&conn);
            if (current->upsert) {
                for (const QString& c : columns)
                    sets << c + QStringLiteral(" = EXCLUDED.") + c;
                // For key R_ID and columns A and B this reads: INSERT INTO dbo.T AS t (R_ID, A, B)
                // VALUES (:R_ID, :A, :B) ON CONFLICT (R_ID) DO UPDATE SET A = EXCLUDED.A, B =
                // EXCLUDED.B. The key needs a unique constraint, and must not also be a column of
                // the page, or the INSERT would name it twice.
                q.SetSQL(QStringLiteral("INSERT INTO dbo.%1 AS t (%2, %3) VALUES (:%2, %4) ON CONFLICT (%2) DO UPDATE SET %5")
                             .arg(current->name, current->key, columns.join(QStringLiteral(", ")),
                                  params.join(QStringLiteral(", ")), sets.join(QStringLiteral(", "))));
                bind.Set(current->key, keyOf(*current));
            } else {
                for (const QString& c : columns)
                    sets << c + QStringLiteral(" = :") + c;
                QString where;
                // Without a key the statement has no WHERE and changes every row, which suits only
                // a table of one row.
                if (!current->key.isEmpty()) {
                    where = QStringLiteral(" WHERE %1 = :%1").arg(current->key);
                    bind.Set(current->key, keyOf(*current));
                }
                q.SetSQL(QStringLiteral("UPDATE dbo.%1 SET %2%3").arg(current->name, sets.join(QStringLiteral(", ")), where));
            }
            BindParams(q, bind);
            q.ExecSQL();
            // PostgreSQL counts the rows an UPDATE matched, changed or not, so saving unaltered
            // values is no failure; zero means the row is not there.
            if (q.RowsAffected() == 0) {
                refusal = current->failure.isEmpty() ? kMsgDbError : current->failure;
                break;
            }
        }
        // A refusal skips both commits, the writes of the earlier tables included.
        if (refusal.isEmpty()) {
            if (onMaster)
                onMaster->Commit();
            if (onYear)
                onYear->Commit();
        }
    } catch (const db::Error& e) {
        LogException(who, e);
        TOperation texts{.preset = TOpPreset::Change, .error = current ? current->error : QString(), .errorDetail = true};
        if (current)
            texts.keys = current->keys;
        ShowMsg(current && current->op ? OperationErrorText(*current->op, e) : OperationErrorText(texts, e));
        return false;
    }
    // Shown after the try block, when the transaction objects are already gone, so none is open
    // while the message is up.
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Keys

void TSettingsPage::keyPressEvent(QKeyEvent* e)
{
    if (ui::EnterPressesFocusedButton(e, this)) {
        // On a button the key has already done its work, so the focus stays there; from another
        // box it moves on.
        if (!qobject_cast<QPushButton*>(focusWidget()))
            focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}
