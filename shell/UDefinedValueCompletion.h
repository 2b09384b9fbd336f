#pragma once
// Completion of a text box from one list of the user-defined values (TFDefined_Value's
// lists, looked up through TFDM2::Search): as the user types, the first value of the list
// whose note begins with the typed text (in the comparison form) is put into the box with
// the added part selected, so that the next key replaces it. Delete or Backspace on a
// non-empty text suppresses the completion of the change that follows. Insert takes the
// value whose number is the typed number, or, when the box holds no number, opens the
// list's picker; `picked` runs after the picker closed, for the box's form to move on.
// Text the program puts into the box (SetText, setText) is never completed.
//
//   auto* c = new TDefinedValueCompletion(CxBankName, DFT_Bank, QStringLiteral("انتخاب نام بانک"));
//   c->picked = [this] { (CxBankName->text().trimmed().isEmpty() ? CxBankName : CxJary)->setFocus(); };

#include "shell/UDefined_Value.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QLineEdit;

class TDefinedValueCompletion : public QObject {
    Q_OBJECT
public:
    // Attaches to the box (and lives as long as it does).
    TDefinedValueCompletion(QLineEdit* edit, TDefined_Value_Type type, QString pickerCaption);

    std::function<void()> picked;
    // Values offered after the list's own when none of them begins with the text.
    void SetFallback(QStringList values) { fallback_ = std::move(values); }

    // The picker on the list, its search box holding the box's text; OK puts the chosen
    // value into the box.
    void Pick();
    // Insert: the value of the typed number, else the picker.
    void Insert();
    // The value whose note begins with `text`, empty when there is none (or no session).
    QString Complete(const QString& text) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void edited(const QString& text);

    QLineEdit* edit_;
    TDefined_Value_Type type_;
    QString caption_;
    QStringList fallback_;
    bool suppress_ = false;
};
