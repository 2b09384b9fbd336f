#pragma once
// An amount editor: digits with thousands separators, an optional fixed number of
// decimals and a suffix (such as "ريال"), always left to right. Value() reads the text
// exactly, without floating point. It takes Persian and Arabic-Indic digits and the signs
// "٫" (decimal) and "٬" (thousands) as typed on a Persian keyboard, and refuses a key that
// would make text it cannot read: a letter, a second point, more decimals than it keeps,
// an amount of more than kAmountDigits whole digits, which it says (kMsgAmountTooLong, through
// the amount message handler). Text it cannot read (put there by the program, or a lone
// sign) is never taken as 0.

#include "platform/db/Currency.h"

#include <QLineEdit>
#include <functional>

namespace ui {

// The whole digits an amount box takes (what every amount column holds).
inline constexpr int kAmountDigits = 14;
inline const QString kMsgAmountTooLong = QStringLiteral("مبلغ نمي تواند بيش از 14 رقم داشته باشد");
// Where the amount boxes say why they refused a key; the program sends it to its message
// box. Without a handler the text goes to the debug log.
void SetAmountMessageHandler(std::function<void(const QString& text)> handler);

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    void SetDecimals(int d) { decimals_ = d; reformat(); }     // -1: as many as typed
    int Decimals() const { return decimals_; }
    void SetThousands(bool on) { thousands_ = on; reformat(); }
    void SetSuffix(const QString& s) { suffix_ = s; reformat(); }
    // The treasury's amount keys: '-' is ignored and '+' multiplies the amount by 1,000 (an
    // amount that would grow past kAmountDigits stays as it was).
    void SetThousandKey(bool on) { thousandKey_ = on; }
    // The amount; 0 for an empty box. Raises std::invalid_argument for text it cannot read.
    Currency Value() const;
    // The amount, or nothing for text it cannot read.
    std::optional<Currency> TryValue() const;
    void SetValue(Currency c);
    // The value's text as the editor shows it.
    QString Format(Currency c) const;
    // Never narrower than the longest amount it takes, whole (every digit, the separators,
    // the decimals and the suffix): a layout never hides the leading digits.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class AmountValidator;
    // The typed text in the form Currency::Parse reads (suffix, separators and blanks gone,
    // Persian digits and signs made Latin).
    QString plainText(const QString& text) const;
    void reformat();
    mutable bool tooLong_ = false;   // the last text refused had digits beyond kAmountDigits
    bool typing_ = false;            // a key of the user's is being taken
    bool sayTooLong_ = false;        // that key was refused for its length: said after it
    int decimals_ = -1;
    bool thousands_ = true;
    bool thousandKey_ = false;
    QString suffix_;
};

} // namespace ui
