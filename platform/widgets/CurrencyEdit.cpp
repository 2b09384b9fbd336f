#include "platform/widgets/CurrencyEdit.h"

#include "platform/widgets/NumberText.h"

#include <QDebug>
#include <QKeyEvent>
#include <QStyle>
#include <QValidator>
#include <stdexcept>

namespace ui {

// Lets through what the box can read, and the steps on the way to it (an empty box, a
// lone sign, a trailing point).
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(CurrencyEdit* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int&) const override
    {
        box_->tooLong_ = false;
        const QString t = box_->plainText(input);
        qsizetype i = 0;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        qsizetype digits = 0, decimals = 0;
        bool point = false;
        for (; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == u'.' && !point) {
                point = true;
            } else if (c.unicode() >= '0' && c.unicode() <= '9') {
                ++(point ? decimals : digits);
            } else {
                return Invalid;
            }
        }
        const int most = box_->decimals_ >= 0 ? box_->decimals_ : 4;
        if (decimals > most || (point && most == 0))
            return Invalid;
        if (digits > kAmountDigits) {
            box_->tooLong_ = true;
            return Invalid;
        }
        if (t.isEmpty())
            return Acceptable;  // an empty box is 0
        if (digits + decimals == 0)
            return Intermediate;  // "-", "."
        bool outOfRange = false;
        QString n = t;
        if (n.endsWith(u'.'))
            n.chop(1);
        if (!Currency::Parse(n, &outOfRange))
            return outOfRange ? Invalid : Intermediate;
        return Acceptable;
    }

private:
    CurrencyEdit* box_;
};

namespace {

std::function<void(const QString&)>& amountMessageHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}

} // namespace

void SetAmountMessageHandler(std::function<void(const QString& text)> handler) { amountMessageHandler() = std::move(handler); }

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    // On the left whatever the text: a Persian suffix would otherwise make the box take its
    // text for right to left and mirror the alignment.
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    setValidator(new AmountValidator(this));
    // A digit beyond the amount's length is refused and said, not silently cut.
    // It is said once the key is done: a message box shown while the refused text is still
    // in the editor would take the focus, and the reformat of the focus change would refuse
    // that text once more.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (tooLong_ && typing_)   // a key (or a paste) of the user's, not the program's text
            sayTooLong_ = true;
        tooLong_ = false;
    });
}

QString CurrencyEdit::plainText(const QString& text) const
{
    QString t = text;
    const QString suffix = suffix_.trimmed();
    if (!suffix.isEmpty()) {
        t.remove(suffix);
        // The suffix partly deleted from its end while the amount is corrected.
        for (qsizetype n = suffix.size() - 1; n > 0; --n)
            if (t.endsWith(QStringView(suffix).left(n))) {
                t.chop(n);
                break;
            }
    }
    return LatinNumber(t);
}

std::optional<Currency> CurrencyEdit::TryValue() const
{
    QString t = plainText(text());
    if (t.isEmpty())
        return Currency();
    if (t.endsWith(u'.'))
        t.chop(1);
    return Currency::Parse(t);
}

namespace {

// The width of a line editor's text with its frame and margins.
int editorWidth(const QLineEdit& e, const QString& text)
{
    const QMargins m = e.textMargins();
    return e.fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
}

} // namespace

QSize CurrencyEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    QString longest = QString(kAmountDigits, u'9');
    if (thousands_)
        for (int i = longest.size() - 3; i > 0; i -= 3)
            longest.insert(i, u',');
    if (decimals_ > 0)
        longest += u'.' + QString(decimals_, u'9');
    longest = u'-' + longest + suffix_;
    s.setWidth(std::max(s.width(), editorWidth(*this, longest)));
    return s;
}

QSize CurrencyEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(std::max(s.width(), minimumSizeHint().width()));
    return s;
}

Currency CurrencyEdit::Value() const
{
    if (const std::optional<Currency> v = TryValue())
        return *v;
    throw std::invalid_argument(QStringLiteral("«%1» مبلغ درستی نیست").arg(text()).toStdString());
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

// Text it cannot read stays as typed, for the user to put right.
void CurrencyEdit::reformat()
{
    if (const std::optional<Currency> v = TryValue())
        SetValue(*v);
}

void CurrencyEdit::keyPressEvent(QKeyEvent* e)
{
    if (thousandKey_ && e->key() == Qt::Key_Minus)
        return;
    if (thousandKey_ && e->key() == Qt::Key_Plus) {
        qint64 limit = 1;
        for (int i = 0; i < kAmountDigits - 3; ++i)
            limit *= 10;
        if (const std::optional<Currency> v = TryValue(); v && qAbs(v->RoundHalfEven()) < limit)
            SetValue(*v * qint64(1000));
        return;
    }
    typing_ = true;
    sayTooLong_ = false;
    QLineEdit::keyPressEvent(e);
    typing_ = false;
    if (!sayTooLong_)
        return;
    sayTooLong_ = false;
    if (amountMessageHandler())
        amountMessageHandler()(kMsgAmountTooLong);
    else
        qDebug("%s", qPrintable(kMsgAmountTooLong));
}

void CurrencyEdit::focusOutEvent(QFocusEvent* e)
{
    reformat();
    QLineEdit::focusOutEvent(e);
}

} // namespace ui
