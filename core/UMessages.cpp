/*
 * Shows the program's modal message boxes and its small one-value prompts. The message helpers all
 * end in FarsiMessageDlg, which builds a TMsgDlgForm, centres it, beeps and returns the result
 * code of the button pressed; ShowMsg and AskMsg choose language and direction from the text
 * itself. Each prompt builds an InputFrame, hands it an editor through Finish, then calls Run and
 * reads the editor only after OK. The date and number prompts check the value at that point: a
 * refused one is reported through ShowMsg and the prompt returns false instead of asking again.
 */
#include "core/UMessages.h"

#include "core/Fonts.h"
#include "core/USolarDate.h"
#include "platform/system/Clock.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/NumberText.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Sound.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace {

// What a message kind brings to the dialog. The icon field is filled even for the kind that shows
// none, so hasIcon has to be tested first.
struct KindInfo {
    const char* english;
    const char16_t* persian;
    QStyle::StandardPixmap icon;
    bool hasIcon;
    ui::BeepKind sound;
};

const KindInfo& kindInfo(TMsgDlgType k)
{
    // The kind is the index, so the rows must keep the order of the enum's values, with mtCustom
    // last.
    static const KindInfo info[] = {
        {"Warning", u"اخطار", QStyle::SP_MessageBoxWarning, true, ui::BeepKind::Exclamation},
        {"Error", u"اشکال", QStyle::SP_MessageBoxCritical, true, ui::BeepKind::Hand},
        {"Information", u"اطلاع", QStyle::SP_MessageBoxInformation, true, ui::BeepKind::Exclamation},
        {"Confirm", u"تاييد", QStyle::SP_MessageBoxQuestion, true, ui::BeepKind::Question},
        {"", u"", QStyle::SP_MessageBoxInformation, false, ui::BeepKind::Plain},
    };
    // A value above mtCustom falls to the last row: no title word, no icon and the plain beep.
    return info[k <= mtCustom ? k : mtCustom];
}

// One button's captions, its closing code and its part in the dialog; isCancel makes it a
// candidate for Esc.
struct ButtonInfo {
    const char* english;
    const char16_t* persian;
    int result;  // mrNone: pressing does not close
    bool isDefault;
    bool isCancel;
};

// The row number is the button's bit in TMsgDlgButtons, so the order is fixed: the constructor and
// the mb constants index by it. A new row also needs the loops up to 12 and Btns to grow.
const ButtonInfo kButtons[12] = {
    {"&Yes", u"&بله", mrYes, true, false},
    {"&No", u"&خير", mrNo, false, true},
    {"OK", u"بازگشت", mrOk, true, false},
    {"Cancel", u"انصراف", mrCancel, false, true},
    {"&Abort", u"&خاتمه", mrAbort, false, true},
    {"&Retry", u"&تلاش مجدد", mrNone, true, false},
    {"&Ignore", u"&چشم پوشي", mrIgnore, false, true},
    {"&All", u"&همه", mrAll, false, false},
    {"N&o to All", u"همگي &خير", mrNoToAll, false, true},
    {"Yes to &All", u"همگي &بله", mrYesToAll, true, false},
    {"&Help", u"&کمک", mrNone, false, false},
    {"&Close", u"&بستن", mrClose, false, false},
};

constexpr int kStartClientWidth = 304;   // a form without a resource: 320 by 240 with its frame
constexpr int kStartClientHeight = 201;
// The buttons stand 5 below the strip's top and are 25 high, which leaves 6 under them.
constexpr int kBtnStripHeight = 36;

QFont dialogFont()
{
    // The message-box font's size, with the interface family that stands for Tahoma.
    const QFont sys = QApplication::font("QMessageBox");
    return MapFont(QStringLiteral("Tahoma"), sys.pointSize());
}

// Dynamic property the constructor sets on each button from isCancel; the Esc handling reads it
// back.
const char* kCancelProp = "qx_cancel";

} // namespace

// True as soon as one character is not a Latin letter, blank, comma or full stop, so digits, other
// signs and line breaks count as well: "Not found." gives false, "Error 5" gives true. Empty text
// gives false and is shown left to right in English.
bool HasFarsiLetters(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' || u == ',' || u == '.';
        if (!latin)
            return true;
    }
    return false;
}

// The kind's word comes first and the caption follows in brackets: mtError with "Stock" in English
// reads "Error (Stock)" between the frame marks. mtCustom has no word, so only the caption is
// left.
QString TMsgDlgForm::TitleFor(TMsgDlgType kind, const QString& caption, bool rightToLeft)
{
    const KindInfo& k = kindInfo(kind);
    QString title = rightToLeft ? QString::fromUtf16(k.persian) : QString::fromLatin1(k.english);
    if (!caption.isEmpty())
        title += QStringLiteral(" (") + caption + QStringLiteral(") ");
    return QStringLiteral(" .:[  ") + title + QStringLiteral("  ]:.");
}

// Builds everything at fixed places without a layout: the holders, icon and text first, then the
// buttons, and last the size, which depends on the text's measure. The window flags give a title
// but no close button.
TMsgDlgForm::TMsgDlgForm(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, const QString& caption,
                         bool rightToLeft, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      kind_(kind), text_(text)
{
    setObjectName(QStringLiteral("MsgDlgForm"));
    const QFont font = dialogFont();
    setFont(font);
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(TitleFor(kind, caption, rightToLeft));
    ui::SetDialogText(*this, text);

    int cw = kStartClientWidth, ch = kStartClientHeight;

    BtnHolder = new QWidget(this);
    BtnHolder->setObjectName(QStringLiteral("BtnHolder"));
    MsgHolder = new QWidget(this);
    MsgHolder->setObjectName(QStringLiteral("MsgHolder"));
    // A plain child widget does not paint its palette's window colour unless this is on; without
    // it the white set below would not show.
    MsgHolder->setAutoFillBackground(true);
    QPalette pal = MsgHolder->palette();
    pal.setColor(QPalette::Window, Qt::white);
    MsgHolder->setPalette(pal);

    Img = new QLabel(MsgHolder);
    Img->setObjectName(QStringLiteral("Img"));
    const KindInfo& k = kindInfo(kind);
    if (k.hasIcon)
        Img->setPixmap(style()->standardIcon(k.icon).pixmap(32, 32));

    // Each line of the message is a line of the label, whatever breaks it (CR, LF or both);
    // in right to left every line sits at the right edge, a Latin one too (absolute
    // alignment: a plain right would be mirrored to the left).
    const QStringList lines = ui::TextLines(text);
    Txt = new QLabel(lines.join(u'\n'), MsgHolder);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setWordWrap(false);
    Txt->setTextFormat(Qt::PlainText);
    Txt->setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop);
    Txt->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

    // Buttons in bit order; in right to left the first stands rightmost.
    int count = 0;
    // Counted beforehand because in right to left the first button's place depends on how many
    // follow it.
    for (int bit = 0; bit < 12; ++bit)
        count += buttons.Has(bit) ? 1 : 0;
    int n = 0;
    for (int bit = 0; bit < 12; ++bit) {
        if (!buttons.Has(bit))
            continue;
        ++n;
        const ButtonInfo& b = kButtons[bit];
        auto* btn = new QPushButton(rightToLeft ? QString::fromUtf16(b.persian) : QString::fromLatin1(b.english), BtnHolder);
        btn->setObjectName(QStringLiteral("Btn%1").arg(bit));
        btn->setCursor(Qt::PointingHandCursor);
        // A step is the 75 of a button plus a gap of 8. With two buttons the first stands at 91
        // and the second at 8 in right to left, and the other way round in left to right.
        const int left = rightToLeft ? (count - n) * 83 + 8 : (n - 1) * 83 + 8;
        btn->setGeometry(left, 5, 75, 25);
        btn->setAutoDefault(true);
        btn->setDefault(b.isDefault);
        btn->setProperty(kCancelProp, b.isCancel);
        ui::SetButtonResult(*btn, b.result);
        connect(btn, &QPushButton::clicked, this, [this, btn] { pressButton(btn); });
        // Entries of buttons that were not asked for stay null; the loops over Btns test for that.
        Btns[bit] = btn;
    }
    // Tab order: bit order, Retry first.
    QList<QPushButton*> order;
    if (Btns[mbRetry])
        order << Btns[mbRetry];
    for (int bit = 0; bit < 12; ++bit)
        if (Btns[bit] && bit != mbRetry)
            order << Btns[bit];
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Size the dialog to the text.
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, fm.horizontalAdvance(line));
    // As tall as the lines the label draws, so that no line is cut. A line wider than the
    // screen could show is wrapped at the screen's width instead of running off it.
    int textHeight = int(lines.size()) * fm.lineSpacing() + 4;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int widestShown = screen ? screen->availableGeometry().width() - 80 : widest;  // the box adds 64 and its frame
    if (widest > widestShown) {
        widest = widestShown;
        Txt->setWordWrap(true);
        // Asked only after word wrap is on, since the label counts wrapped lines only then.
        textHeight = Txt->heightForWidth(widest) + 4;
    }
    // The label's share of the starting size: 304 - 56 = 248 wide and 201 - 57 = 144 high. The
    // formulas below swap it for the text's measure, so the width becomes widest + 64, at least
    // 320, and the height textHeight + 65. A widest line of 300 gives 364, one of 100 gives 320.
    const int labelW0 = cw - 56, labelH0 = ch - 57;
    const int stripWidth = cw;
    cw = qMax(cw - labelW0 + widest + 8, stripWidth + 16);
    ch = ch + 8 - labelH0 + textHeight;
    setFixedSize(cw, ch);

    BtnHolder->setGeometry(0, ch - kBtnStripHeight, cw, kBtnStripHeight);
    MsgHolder->setGeometry(0, 0, cw, ch - kBtnStripHeight);
    // Mirrored by hand, as setGeometry ignores the layout direction. The icon takes 8 to 40 from
    // the reading edge and the text starts at 48.
    Img->setGeometry(rightToLeft ? cw - 40 : 8, 8, 32, 32);
    Txt->setGeometry(rightToLeft ? 8 : 48, 8, cw - 56, ch - 57);

    // The first in tab order gets the focus, so Enter at once presses Retry where there is one,
    // otherwise the lowest bit: Yes in a Yes and No question.
    if (!order.isEmpty())
        order.first()->setFocus();
}

// Clicks and keys both end here. done() closes the dialog with the code the caller gets back; a
// button with mrNone, such as Help, leaves it open.
void TMsgDlgForm::pressButton(QPushButton* b)
{
    const int r = ui::ButtonResult(*b);
    if (r != mrNone)
        done(r);
}

// Title, message and button captions between lines of 27 dashes. The message is the text as it was
// passed in, with its own line breaks, and the captions lose the & that marks their shortcut key.
QString TMsgDlgForm::CopyText() const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString divider = QString(27, u'-') + crlf;
    QString captions;
    for (QPushButton* b : Btns)
        if (b)
            captions += QString(b->text()).remove(u'&') + QStringLiteral("   ");
    return divider + windowTitle() + crlf + divider + text_ + crlf + divider + captions + crlf + divider;
}

void TMsgDlgForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        ui::MessageBeep(ui::BeepKind::Plain);
        QApplication::clipboard()->setText(CopyText());
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Esc presses Cancel where the dialog has one (a question with No and Cancel is
        // stopped by Esc), else the first cancel button, else closes with 2.
        if (Btns[mbCancel]) {
            pressButton(Btns[mbCancel]);
            return;
        }
        // Searched in bit order: a Yes and No question answers No, while Abort beside Ignore gives
        // Abort. A box with only Close has no cancel button, so Esc returns mrCancel there and not
        // mrClose.
        for (QPushButton* b : Btns)
            if (b && b->property(kCancelProp).toBool()) {
                pressButton(b);
                return;
            }
        done(mrCancel);
        return;
    }
    // Enter is kept from QDialog, which would click the default button; here it acts on the
    // focused button, and does nothing when no button has the focus.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
            pressButton(b);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TMsgDlgForm::closeEvent(QCloseEvent* e)
{
    // No close box; a close from the window system counts as Esc without a cancel button.
    setResult(mrCancel);
    QDialog::closeEvent(e);
}

// Blocks until the dialog is closed. Centring comes after construction because the constructor
// fixes the final size, and the beep comes just before the modal loop so that sound and box appear
// together.
int FarsiMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, const QString& caption,
                    bool rightToLeft)
{
    TMsgDlgForm dlg(text, kind, buttons, caption, rightToLeft, ui::DialogParent());
    ui::CentreOnMainWindow(dlg);
    ui::MessageBeep(kindInfo(kind).sound);
    return ui::ExecModal(dlg);
}

void ShowMsg(const QString& text, const QString& caption)
{
    FarsiMessageDlg(text, mtInformation, {mbClose}, caption, HasFarsiLetters(text));
}

// Only the text decides the direction and the language of title and buttons; the caption is not
// looked at.
int AskMsg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, const QString& caption)
{
    return FarsiMessageDlg(text, kind, buttons, caption, HasFarsiLetters(text));
}

// Only the Yes button gives true. No and Esc both give false, so the question should be worded
// with No as the harmless answer.
bool AskYesNo(const QString& text) { return AskMsg(text, mtWarning, {mbYes, mbNo}) == mrYes; }

namespace {
// The amount boxes say what they refuse through the program's message box.
const bool kAmountMessages = (ui::SetAmountMessageHandler([](const QString& text) { ShowMsg(text); }), true);
} // namespace

// ---------------------------------------------------------------------------------------
// Input dialogs

namespace {

// The shared frame of the input dialogs, in dialog units of the caller's font.
class InputFrame : public QDialog {
public:
    InputFrame(const QFont& font, const QString& caption, const QString& prompt)
        : QDialog(ui::DialogParent(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setObjectName(QStringLiteral("InputQueryForm"));
        setFont(font);
        setLayoutDirection(Qt::RightToLeft);
        setWindowTitle(caption);
        ui::SetDialogText(*this, prompt);
        const QFontMetrics fm(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The average width of the 52 letters, which with the font's height is the base for the
        // dialog units below.
        x_ = fm.horizontalAdvance(letters) / 52;
        y_ = fm.height();
        label_ = new QLabel(prompt, this);
        label_->setWordWrap(true);
        label_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        const int w = hu(264);
        label_->setGeometry(hu(8), vu(8), w, label_->heightForWidth(w));
    }

    // A horizontal unit is a quarter of the average letter width and a vertical one an eighth of
    // the font height. The added 2 and 4 round to the nearest pixel: 50 units at a width of 7 are
    // 87.5 and give 88.
    int hu(int a) const { return (a * x_ + 2) / 4; }
    int vu(int b) const { return (b * y_ + 4) / 8; }

    // Places the editor under the prompt and the two buttons under it. Without
    // enterValidates, Enter in the editor does not press OK: only the button does.
    void Finish(QWidget* editor, int cancelOffset, bool enterValidates = true)
    {
        // Finish has to run once before Run: it creates the buttons and fixes the size by which
        // the dialog is centred.
        enterValidates_ = enterValidates;
        // The frame owns the editor from here on and deletes it with itself, so the callers never
        // delete theirs. It also comes before the size hint, which then follows the frame's font.
        editor->setParent(this);
        const int h = editor->sizeHint().height();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of 5.
        editor->setGeometry(hu(8), label_->geometry().bottom() + 1 + 5, hu(264), h);
        auto* ok = new QPushButton(QStringLiteral("قبول"), this);
        auto* cancel = new QPushButton(QStringLiteral("بازگشت"), this);
        const int top = editor->geometry().bottom() + 1 + 15;
        ok->setGeometry(editor->x(), top, hu(50), vu(14));
        // The offset is in pixels, not dialog units, and counts from the editor's left edge, not
        // from the end of the first button.
        cancel->setGeometry(editor->x() + cancelOffset, top, hu(50), vu(14));
        ok->setDefault(enterValidates);
        // Buttons in a dialog are auto-default unless told otherwise, so both must be switched off
        // or Enter in the editor could still click one.
        ok->setAutoDefault(enterValidates);
        cancel->setAutoDefault(enterValidates);
        ui::SetButtonResult(*ok, mrOk);
        ui::SetButtonResult(*cancel, mrCancel);
        connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
        connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
        // Must be set before the mirroring below, which computes each place from width().
        setFixedSize(hu(280), cancel->geometry().bottom() + 1 + 13);
        // The places above are measured from the reading side: in the right-to-left dialog
        // the prompt, the box and "قبول" start at the right edge.
        if (layoutDirection() == Qt::RightToLeft)
            for (QWidget* w : {static_cast<QWidget*>(label_), editor, static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
                w->move(width() - w->x() - w->width(), w->y());
        editor->setFocus();
    }

    int Run()
    {
        ui::CentreOnScreen(*this);
        return ui::ExecModal(*this);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The callers compare only with mrOk, so Esc and the window's close button both count as
        // no answer.
        if (e->key() == Qt::Key_Escape) {
            done(mrCancel);
            return;
        }
        // Enter is swallowed here unless a button has the focus, so a value is not accepted by a
        // stray Enter while typing.
        if (!enterValidates_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
                b->click();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    bool enterValidates_ = true;
    int x_ = 8, y_ = 16;
    QLabel* label_;
};

} // namespace

// Any text is accepted with OK, an empty one too. On cancel the result is false and out keeps its
// old value.
bool InputQueryText(const QFont& font, const QString& caption, const QString& prompt, const QString& defaultText,
                    QString& out)
{
    InputFrame f(font, caption, prompt);
    auto* e = new QLineEdit(defaultText);
    e->setLayoutDirection(Qt::RightToLeft);
    f.Finish(e, 65);
    e->selectAll();
    if (f.Run() != mrOk)
        return false;
    out = e->text();
    return true;
}

bool InputQueryDate(const QFont& font, const QString& caption, const QString& prompt, QString& out)
{
    InputFrame f(font, caption, prompt);
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("DateEdit"));
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Year of four digits, month of two, day of two; unfilled places show "_" and make
    // the date invalid.
    e->setInputMask(QStringLiteral("9999/99/00;_"));
    // Offers today's date in the Persian calendar. The mask is already set, so the text is fitted
    // into its places.
    e->setText(DateToFarsiStr(sys::Clock::Now()));
    f.Finish(e, 80);
    if (f.Run() != mrOk)
        return false;
    // displayText() keeps the "_" of unfilled places, which text() would drop: a month typed as
    // "5_" stays visibly incomplete and fails the check.
    const QString text = e->displayText();
    if (!IsValidFarsiDate(text)) {
        ShowMsg(kInputDateMessage);
        // A refused date empties out, while a cancelled prompt leaves it alone; both return false.
        out.clear();
        return false;
    }
    out = text;
    return true;
}

// The box starts unticked whatever out holds. False means the prompt was cancelled, not that the
// box was left unticked; the tick itself is in out.
bool InputQueryCheck(const QFont& font, const QString& caption, const QString& prompt, const QString& checkCaption,
                     bool& out)
{
    InputFrame f(font, caption, prompt);
    auto* c = new QCheckBox(checkCaption);
    c->setLayoutDirection(Qt::LeftToRight);
    c->setChecked(false);
    f.Finish(c, 80);
    if (f.Run() != mrOk)
        return false;
    out = c->isChecked();
    return true;
}

namespace {

// The integer prompt's box: digits typed on a Persian keyboard read as digits.
class IntegerSpinBox : public QSpinBox {
protected:
    QValidator::State validate(QString& text, int& pos) const override
    {
        // Works on a copy, so the digits stay on screen as they were typed. The cursor position is
        // cut to the copy's length in case the conversion shortens it.
        QString t = ui::LatinNumber(text);
        int at = std::min(pos, int(t.size()));
        return QSpinBox::validate(t, at);
    }
    // Must convert the same way as validate(), or digits accepted there would not be read as a
    // number here.
    int valueFromText(const QString& text) const override { return QSpinBox::valueFromText(ui::LatinNumber(text)); }
};

} // namespace

bool InputQueryAmount(const QFont& font, const QString& caption, const QString& prompt, Currency defaultValue,
                      Currency minimum, Currency maximum, Currency& out)
{
    InputFrame f(font, caption, prompt);
    auto* e = new ui::CurrencyEdit;
    e->SetSuffix(QStringLiteral("ريال"));
    e->SetValue(defaultValue);
    // Enter does not confirm an amount; the user has to press the button.
    f.Finish(e, 65, false);
    e->selectAll();
    if (f.Run() != mrOk)
        return false;
    const std::optional<Currency> typed = e->TryValue();
    const Currency v = typed.value_or(Currency());
    // A maximum of zero means no upper limit: with 0 and 0 any amount from zero up passes. Text
    // that cannot be read as an amount is refused like one out of range.
    if (!typed || v < minimum || (!maximum.IsZero() && v > maximum)) {
        // A refusal sets -1, a cancel leaves out untouched, and both return false.
        out = Currency(-1);
        ShowMsg(kInputRangeMessage);
        return false;
    }
    out = v;
    return true;
}

bool InputQueryFloat(const QFont& font, const QString& caption, const QString& prompt, double defaultValue, int decimals,
                     double minimum, double maximum, double& out)
{
    InputFrame f(font, caption, prompt);
    auto* e = new ui::CurrencyEdit;
    e->SetThousands(false);
    e->SetDecimals(decimals);
    // The number passes through Currency on its way in and out, so it is no finer than that type
    // can hold.
    e->SetValue(Currency::FromDouble(defaultValue));
    f.Finish(e, 65);
    e->selectAll();
    if (f.Run() != mrOk)
        return false;
    const std::optional<Currency> typed = e->TryValue();
    const double v = typed.value_or(Currency()).ToDouble();
    // Unlike the amount prompt, a maximum of zero is a real limit here and refuses everything
    // above zero.
    if (!typed || v < minimum || v > maximum) {
        // Callers should go by the return value: -1 may itself lie within the limits.
        out = -1.0;
        ShowMsg(kInputRangeMessage);
        return false;
    }
    out = v;
    return true;
}

bool InputQueryInt(const QFont& font, const QString& caption, const QString& prompt, int defaultValue, int minimum,
                   int maximum, int& out)
{
    InputFrame f(font, caption, prompt);
    auto* s = new IntegerSpinBox;
    s->setLayoutDirection(Qt::LeftToRight);
    // The full range also comes before setValue, since a spin box starts at 0 to 99 and would cut
    // a default of 150 to 99. With the caller's limits set here, a value outside them would be
    // altered silently instead of being reported.
    s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());  // the check below decides
    s->setValue(defaultValue);
    f.Finish(s, 65, false);
    s->selectAll();
    if (f.Run() != mrOk)
        return false;
    const int v = s->value();
    // Both limits are included, and zero has no special meaning for either.
    if (v < minimum || v > maximum) {
        out = -1;
        ShowMsg(kInputRangeMessage);
        return false;
    }
    out = v;
    return true;
}
