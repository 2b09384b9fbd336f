#pragma once
// The small entry boxes every screen uses, each written once:
//   SolarDateEdit  a Solar date "YYYY/MM/DD" under the mask "9999/99/99", checked by the
//                  program's date routine (IsValidFarsiDate), with the entry rules the
//                  screens name: the whole text, the month and day, or what follows the
//                  typed century ("14") selected on entering;
//   LatinEdit      text typed on the English keyboard layout (codes, login names,
//                  passwords, addresses): left to right, only the characters allowed, the
//                  layout switched while the box has the focus;
//   DigitEdit      digits only (phone numbers, counts typed as text), left to right;
//   LookupBox      the rows of a dataset listed by one field and chosen by a key field;
//   RadioGroup     a choice among captioned round buttons, by index or by the value each
//                  item carries.
// Like every value box, these take the mouse wheel only while they have the focus (the
// program-wide rule of InputGuards.h), so that scrolling a form never changes a value.

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVariant>
#include <functional>

class QButtonGroup;
class QRadioButton;
class QLabel;
class QPushButton;
class QStandardItemModel;
namespace db {
class DataSet;
}

namespace ui {

// A widget with its object name, the name the screen's code, its tests and its openers
// find it by: E_Name = Named(new QLineEdit(this), "E_Name").
template <class W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A named push button that Enter in its window does not press (never the default button):
// a screen's command buttons.
QPushButton* PlainButton(QWidget* parent, const QString& caption, const char* name);

// A named label in a panel's frame, at least `minWidth` wide: the value boxes of the report
// windows' headers (a party's name, code, balance).
QLabel* FramedLabel(QWidget* parent, const char* name, int minWidth);
// The same for a value shown in a right-to-left window: its text at the right edge, where a
// Persian reader starts, whatever the layout direction.
QLabel* FramedValueLabel(QWidget* parent, const char* name, int minWidth = 90);

class SolarDateEdit : public QLineEdit {
    Q_OBJECT
public:
    // What entering the box selects.
    enum class Entry { SelectAll, MonthAndDay, AfterCentury };
    explicit SolarDateEdit(QWidget* parent = nullptr, Entry entry = Entry::SelectAll);

    void SetEntry(Entry e) { entry_ = e; }
    // The date as typed; empty while no digit was typed.
    QString Date() const;
    void SetDate(const QString& solar) { setText(solar); }
    bool IsEmpty() const { return Date().isEmpty(); }
    // The text is a valid Solar date.
    bool IsValid() const;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    Entry entry_;
};

// The two boxes of a date range as the report windows use them: Enter in the from box
// moves to the to box, Enter in the to box runs `run` (the window's compute).
void ChainDateRange(SolarDateEdit* from, SolarDateEdit* to, std::function<void()> run);

class LatinEdit : public QLineEdit {
    Q_OBJECT
public:
    // allowed: the characters accepted, as the inside of a regular-expression class
    // ("0-9A-Za-z_"); empty accepts every printable Latin character.
    explicit LatinEdit(QWidget* parent = nullptr, int maxLength = 0, const QString& allowed = {});

    // What switches the keyboard layout: to English on entering, back on leaving. The
    // program sets it once (the screen bases do); without it the layout stays.
    static void SetLayoutSwitch(std::function<void(bool english)> switcher);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class DigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitEdit(QWidget* parent = nullptr, int maxDigits = 0);
};

class LookupBox : public QComboBox {
    Q_OBJECT
public:
    explicit LookupBox(QWidget* parent = nullptr);

    // The drop-down shows the given columns (field, caption); the box shows listField.
    void SetListSource(db::DataSet* ds, const QString& keyField, const QString& listField,
                       const QList<std::pair<QString, QString>>& columns);
    db::DataSet* ListSource() const { return ds_; }
    // Reads the dataset's rows again, keeping the choice when its key is still there.
    void Reload();
    // The chosen row's key; null when nothing is chosen.
    QVariant KeyValue() const;
    bool SetKeyValue(const QVariant& key);
    bool HasChoice() const { return currentIndex() >= 0; }
    void DropDown() { showPopup(); }
    // A box that may be left without a choice: Delete or Backspace clears it (Chosen is
    // emitted), and the placeholder shows while nothing is chosen.
    void SetClearable(bool on, const QString& placeholder = {});

signals:
    void Chosen();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool clearable_ = false;
    db::DataSet* ds_ = nullptr;
    QString key_, list_;
    QList<std::pair<QString, QString>> columns_;
    QStandardItemModel* model_;
};

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Items top to bottom, or side by side; an empty caption draws no frame.
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr,
               Qt::Orientation orientation = Qt::Vertical);
    int ItemIndex() const;   // -1: none chosen
    void SetItemIndex(int index);   // -1 (or no such item): none chosen
    QRadioButton* Button(int index) const;
    int Count() const;
    // The items anew (none chosen), laid in rows of `columns` buttons.
    void SetItems(const QStringList& items, int columns = 1);
    // The values the items stand for (by default their indexes), for reading and setting
    // the choice by value.
    void SetValues(const QVariantList& values) { values_ = values; }
    QVariant Value() const;   // null when none is chosen
    bool SetValue(const QVariant& v);

signals:
    void Changed(int index);

private:
    QButtonGroup* group_;
    QVariantList values_;
};

} // namespace ui
