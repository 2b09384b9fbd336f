#include "platform/widgets/CurrencyEdit.h"

#include "platform/widgets/NumberText.h"


namespace ui {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    // On the left whatever the text: a Persian suffix would otherwise make the box take its
    // text for right to left and mirror the alignment.
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
}

Currency CurrencyEdit::Value() const
{
    QString t = text();
    if (!suffix_.isEmpty())
        t.remove(suffix_);
    t.remove(u',').remove(u' ');
    // Persian and Arabic-Indic digits as typed on a Persian keyboard.
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    if (t.endsWith(u'.'))
        t.chop(1);
    return Currency::Parse(t).value_or(Currency());
}

QString CurrencyEdit::Format(Currency c) const
{
    QString whole = c.ToPlainString();
    QString frac;
    const qsizetype dot = whole.indexOf(u'.');
    if (dot >= 0) {
        frac = whole.mid(dot + 1);
        whole.truncate(dot);
    }
    if (decimals_ >= 0)
        frac = frac.left(decimals_).leftJustified(decimals_, u'0');
    if (thousands_)
        whole = GroupDigits(whole);
    return (frac.isEmpty() ? whole : whole + u'.' + frac) + suffix_;
}

void CurrencyEdit::SetValue(Currency c) { setText(Format(c)); }

void CurrencyEdit::reformat() { SetValue(Value()); }

void CurrencyEdit::focusOutEvent(QFocusEvent* e)
{
    reformat();
    QLineEdit::focusOutEvent(e);
}

} // namespace ui
