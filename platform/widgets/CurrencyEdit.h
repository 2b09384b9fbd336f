#pragma once
// An amount editor: digits with thousands separators, an optional fixed number of
// decimals and a suffix (such as "ريال"), always left to right. Value() reads the text
// exactly, without floating point. It takes Persian and Arabic-Indic digits and the signs
// "٫" (decimal) and "٬" (thousands) as typed on a Persian keyboard, and refuses a key that
// would make text it cannot read: a letter, a second point, more decimals than it keeps,
// an amount beyond the range. Text it cannot read (put there by the program, or a lone
// sign) is never taken as 0.

#include "platform/db/Currency.h"

#include <QLineEdit>

namespace ui {

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    void SetDecimals(int d) { decimals_ = d; reformat(); }     // -1: as many as typed
    int Decimals() const { return decimals_; }
    void SetThousands(bool on) { thousands_ = on; reformat(); }
    void SetSuffix(const QString& s) { suffix_ = s; reformat(); }
    // The amount; 0 for an empty box. Raises std::invalid_argument for text it cannot read.
    Currency Value() const;
    // The amount, or nothing for text it cannot read.
    std::optional<Currency> TryValue() const;
    void SetValue(Currency c);
    // The value's text as the editor shows it.
    QString Format(Currency c) const;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class AmountValidator;
    // The typed text in the form Currency::Parse reads (suffix, separators and blanks gone,
    // Persian digits and signs made Latin).
    QString plainText(const QString& text) const;
    void reformat();
    int decimals_ = -1;
    bool thousands_ = true;
    QString suffix_;
};

} // namespace ui
