#pragma once
// The settings pages. A settings dialog is a table and the dialog's own rules: the table
// names each page (its caption, the right that lets the user change it, its fields) and
// each field (its column, caption and kind, and the settings table that keeps the column);
// one page class builds a page from its rows, shows the stored row and writes it back.
//
//   const TSettingsForm& form()
//   {
//       static const TSettingsForm f{
//           .tables = {{.name = "Options_Ravudu", .key = "R_ID", .upsert = true}},
//           .pages = {{.name = "Tb_FactorOption", .caption = "تنظيمات فاکتور خرده فروشي",
//                      .fields = {{.column = "SC_DefCode", .caption = "مشتري پيش فرض :",
//                                  .kind = TSettingKind::Lookup, .name = "Lk_Guys"}, …}}}};
//       return f;
//   }
//   auto* page = new TSettingsPage(form(), "Tb_FactorOption", tabs);
//   page->Rules.saved = [] { ShowMsg(…); };
//
// A settings table is a row of the year database (a one-row table kept under R_ID 1, or
// the year's Options) or of the master database (a company's row of Co_Options by its
// Co_Id). A page reads each of its tables' row when it is loaded and shows every field's
// column through a field map (core/URecord.h); a field whose stored value is NULL, or a
// choice whose value matches none of its items, shows the field's fallback when it has one
// and is otherwise left as it was. A save stores the page's boxes into one record per table
// and writes the page's tables in one unit of work: a transaction on each database the page
// touches, the master's committed before the year's and only when every write of the page
// succeeded, so that a failure leaves both as they were. A table is written by an upsert of
// its row (made when missing) or by an update of the row that is there (a save that finds
// no row fails with the table's failure text), or through a declared operation of its own.
// Values are always bound; the statements' texts hold only the table's program-given names.
//
// The dialog's own rules (TSettingsRules) come around these steps: the checks before a save,
// the values a page derives or keeps, what follows a load (the enablings) and a save (the
// session's copies, the message), and what cancel does. A page the user may not change
// shows its boxes off, and its save does nothing. The page's fields lie in scrolling body
// above its buttons, so the buttons stay in view on a small screen (ui::FitOnScreen).

#include "core/UOperation.h"
#include "core/URecord.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QFormLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
namespace db {
class Connection;
}

// The database a settings table lives in.
enum class TSettingsDb { Year, Master };

struct TSettingsTable {
    QString name{};                           // in schema dbo
    TSettingsDb db = TSettingsDb::Year;
    QString key{};                            // the row's key column ("R_ID", "Co_Id"); empty: the table's only row
    std::function<QVariant()> keyValue{};     // the key's value (the active company); 1 when none is given
    bool upsert = false;                      // the row is made when missing; else it must be there
    QString error{};                          // a database error's text; the change-failed text when empty
    QString failure{};                        // no row to update; the database-error text when empty
    QList<TKeyMessage> keys{};                // constraints by name, with their texts
    QStringList changes{};                    // announced after a save that wrote the table
    // Written through a declared operation in place of the statement: its record from the
    // page's columns of the table and their values.
    const TOperation* op = nullptr;
    std::function<TRecord(const QString& table, const QStringList& columns, const TRecord& values)> opRecord{};
};

// How a field is edited, and the field-map kind its value travels as:
//   Check      a check box (its caption beside it)             Boolean, or the (on, off) values
//   Number     a spin box from low to high, or a box of `digits` digits   Integer
//   Money      an amount box                                   Money
//   Text       a line (high: its longest length)               Text
//   Latin      a Latin line of the `allowed` characters        Latin
//   Date       a Solar date box                                SolarText
//   Lookup     a drop-down over a dataset the dialog gives     Choice
//   Radio      a radio group of `items` (its caption framed)   Choice (the items' values)
//   List       a drop-down of `items`                          Choice (the items' values)
//   TypedList  a drop-down of items the dialog gives that also takes typed text   Text
enum class TSettingKind { Check, Number, Money, Text, Latin, Date, Lookup, Radio, List, TypedList };

struct TSettingField {
    QString column{};
    QString caption{};
    TSettingKind kind = TSettingKind::Text;
    QString table{};          // the settings table; the form's first when empty
    QStringList items{};      // a radio group's or list's items
    QVariantList values{};    // what they stand for (their indexes when empty); a check's (on, off)
    QVariant initial{};       // shown when the page is made
    QVariant fallback{};      // shown for a stored NULL or a value that matches no item
    int low = 0, high = 0;    // a number's range; a text's longest length (high)
    int digits = 0;           // a number typed as up to this many digits
    QString allowed{};        // a Latin line's characters ("0-9A-Za-z_")
    QString list{};           // a look-up's list, by the dialog's name for it
    QString place{};          // the part of the page it lies in; the page's own form when empty
    QString name{};           // the box's object name; the column when empty
};

struct TSettingsPageSpec {
    QString name{};                     // the page's object name
    QString caption{};                  // its tab's or list's caption
    QString title{};                    // a bold line over the fields
    QString note{};                     // a note under it
    std::function<bool()> right{};      // whether the user may change the page (always when none)
    QStringList tables{};               // in the order its save writes them; the fields' order when empty
    QString first{};                    // the column whose box takes the focus after a load
    QList<TSettingField> fields{};
};

// A page's save and cancel buttons: their captions, their object names ("%1" the page's
// name), and where they stand in their row.
struct TSettingsButtons {
    QString apply = QStringLiteral("اعمال تغييرات");
    QString cancel = QStringLiteral("لغو تغييرات");
    QString applyName = QStringLiteral("%1_Apply");
    QString cancelName = QStringLiteral("%1_Cancel");
    bool cancelFirst = false;   // cancel before save (in reading order)
    bool trailing = false;      // at the row's end (after a stretch)
};

// A settings dialog's table.
struct TSettingsForm {
    QList<TSettingsTable> tables{};
    QList<TSettingsPageSpec> pages{};
    TSettingsButtons buttons{};
    const TSettingsTable* Table(QStringView name) const;
    const TSettingsPageSpec* Page(QStringView name) const;
};

class TSettingsPage;

// The dialog's own rules around a page's steps.
struct TSettingsRules {
    std::function<bool(TSettingsPage&)> check{};    // before a save; false stops it (the check said why)
    std::function<void(TSettingsPage&)> store{};    // the values derived or kept (Values), before they are written
    std::function<void(TSettingsPage&)> loaded{};   // after a load showed the values (enablings)
    std::function<void(TSettingsPage&)> saved{};    // after the commit (the session's copies, the message)
    std::function<void(bool ok)> after{};           // after every save that reached the database, saved or not
    std::function<void(TSettingsPage&)> cancel{};   // what cancel does; the page loaded again when none
};

class TSettingsPage : public QWidget {
    Q_OBJECT
public:
    TSettingsPage(const TSettingsForm& form, const QString& page, QWidget* parent = nullptr);

    const TSettingsPageSpec& Spec() const { return spec_; }
    TSettingsRules Rules;

    // The box of a column, and as its type.
    QWidget* Box(QStringView column) const;
    template <class W>
    W* Box(QStringView column) const
    {
        return qobject_cast<W*>(Box(column));
    }
    // A part of the page (its object name the place's), with its form: laid in the page's
    // body in the order the fields first name it, unless the dialog puts it elsewhere.
    QWidget* Place(const QString& name) const;
    // Puts `with` where `part` (a place) lies in the body; the place is then the dialog's.
    void PutInPlaceOf(QWidget* part, QWidget* with);
    // A widget beside the column's box, in its row.
    void Beside(QStringView column, QWidget* w);
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* CancelButton() const { return cancel_; }

    bool MayChange() const;
    // Reads the page's tables and shows their values (only the columns named, when any);
    // false after a database error (shown).
    bool Load(const QStringList& only = {});
    // Checks, stores and writes the page as one unit of work; true when it was saved.
    bool Save();
    // The cancel rule, or the page loaded again.
    void Cancel();

    // The stored value of a column, as the last load read it (null when it read none).
    QVariant Loaded(QStringView column) const;
    // While a save runs (from the store rule on): the values about to be written to a table.
    TRecord& Values(const QString& table);

protected:
    // Enter moves on to the next box, or presses the button that has the focus.
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Bound {
        TSettingField field;
        QString table;
        TFieldMap::Binding binding;
    };
    QWidget* makeBox(const TSettingField& f);
    QFormLayout* formOf(const QString& place);
    QString tableOf(QStringView column) const;
    const Bound* bound(QStringView column) const;
    QStringList tablesInOrder() const;
    db::Connection& connectionOf(const TSettingsTable& t) const;
    QVariant keyOf(const TSettingsTable& t) const;
    void showValue(const Bound& b, const QVariant& stored) const;
    QVariant valueOf(const Bound& b) const;
    bool write();

    const TSettingsForm& form_;
    const TSettingsPageSpec& spec_;
    QList<Bound> bound_;
    QMap<QString, QWidget*> places_;
    QMap<QString, QFormLayout*> forms_;
    QMap<QString, TRecord> loaded_, values_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QPushButton* apply_;
    QPushButton* cancel_;
};
