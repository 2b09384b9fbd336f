/*
 * Builds the reminder pop-up in code and lays a small minutes box over the run of blanks in the
 * second radio button's caption. Choosing that radio moves the focus into the box, Enter there
 * goes on to OK, and OK closes the dialog with Accepted unless the snooze is chosen without
 * minutes. The dialog writes nothing itself: its opener reads the radio buttons and E_Count after
 * it has closed. RegisterReminderScreens has to run before the form registry can create the dialog
 * by its class name.
 */
#include "admin/UViewReminder.h"

#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/widgets/Modal.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

const QString TF_ViewReminder::kNoMinutes = QStringLiteral("لطفا ظرف زمان را به دقيقه وارد کنيد");

namespace {

// The snooze caption; the minutes box covers the run of blanks after its first words.
const QString kSnoozeHead = QStringLiteral("لطفاً ظرف زمان ");
// placeMinutesBox measures this same string, so the caption and the box stay matched only while
// both are built from these constants.
const QString kSnoozeGap = QStringLiteral("                  ");
const QString kSnoozeTail = QStringLiteral("دقيقه ديگر مجدداً اين مطلب را به من يادآوري کن.");

QLineEdit* readOnlyLine(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TF_ViewReminder::TF_ViewReminder(QWidget* parent) : QDialog(parent ? parent : ui::MainWindow())
{
    setObjectName(QStringLiteral("F_ViewReminder"));
    setWindowTitle(QStringLiteral("يادآوري"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(520);

    auto* v = new QVBoxLayout(this);
    desc = readOnlyLine(this, "desc");
    cxMemo1 = new QPlainTextEdit(this);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo1->setReadOnly(true);
    cxTextEdit1 = readOnlyLine(this, "cxTextEdit1");
    cxTextEdit1->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit1->setMaximumWidth(80);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("ساعت :"), this));
    timeRow->addWidget(cxTextEdit1);
    timeRow->addStretch();
    v->addWidget(new QLabel(QStringLiteral("شرح :"), this));
    v->addWidget(desc);
    v->addWidget(new QLabel(QStringLiteral("توضيحات :"), this));
    v->addWidget(cxMemo1);
    v->addLayout(timeRow);

    RzGroupBox1 = new QGroupBox(QStringLiteral(" تنظيم تکرار يادآوري "), this);
    RzGroupBox1->setObjectName(QStringLiteral("RzGroupBox1"));
    auto* g = new QVBoxLayout(RzGroupBox1);
    RzRadioButton1 = new QRadioButton(QStringLiteral("زمان يادآوري را بخاطر مي سپارم.  بنابراين تکرار لازم نيست."), RzGroupBox1);
    RzRadioButton1->setObjectName(QStringLiteral("RzRadioButton1"));
    RzRadioButton1->setChecked(true);
    RzRadioButton2 = new QRadioButton(kSnoozeHead + kSnoozeGap + kSnoozeTail, RzGroupBox1);
    RzRadioButton2->setObjectName(QStringLiteral("RzRadioButton2"));
    g->addWidget(RzRadioButton1);
    g->addWidget(RzRadioButton2);
    // A child of the radio button, not of the group box, so its position is in the button's
    // coordinates and it moves along with the button.
    E_Count = new QLineEdit(QStringLiteral("1"), RzRadioButton2);
    E_Count->setObjectName(QStringLiteral("E_Count"));
    E_Count->setAlignment(Qt::AlignCenter);
    E_Count->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), E_Count));
    E_Count->installEventFilter(this);
    RzRadioButton2->installEventFilter(this);
    v->addWidget(RzGroupBox1);

    auto* buttons = new QHBoxLayout;
    B_Ok = new QPushButton(QStringLiteral("تائيد"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancel = new QPushButton(QStringLiteral("انصراف"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would click one of them;
    // with that off, eventFilter decides what Enter does.
    for (QPushButton* b : {B_Ok, B_Cancel})
        b->setAutoDefault(false);
    ui::SetButtonResult(*B_Ok, QDialog::Accepted);
    ui::SetButtonResult(*B_Cancel, QDialog::Rejected);
    buttons->addStretch();
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    v->addLayout(buttons);

    setTabOrder(RzRadioButton2, E_Count);
    setTabOrder(E_Count, B_Ok);
    connect(RzRadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            E_Count->setFocus(Qt::OtherFocusReason);
    });
    connect(B_Ok, &QPushButton::clicked, this, &TF_ViewReminder::B_OkClick);
    // Esc closes with Cancel, as QDialog does.
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_ViewReminder::B_OkClick()
{
    // The minutes matter for the snooze alone: an empty box with the first radio chosen still
    // closes with OK.
    if (RzRadioButton2->isChecked() && E_Count->text().trimmed().isEmpty()) {
        ShowMsg(kNoMinutes);
        E_Count->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

bool TF_ViewReminder::eventFilter(QObject* o, QEvent* e)
{
    if (o == E_Count && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Returning true swallows the key, so neither the box nor the dialog handles it a second
        // time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            B_Ok->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // These events can move or resize the gap. The event itself still goes on to the button.
    if (o == RzRadioButton2 && (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::FontChange))
        placeMinutesBox();
    return QDialog::eventFilter(o, e);
}

void TF_ViewReminder::placeMinutesBox()
{
    // The caption runs from the indicator's side: find where its gap lies.
    QStyleOptionButton opt;
    opt.initFrom(RzRadioButton2);
    opt.text = RzRadioButton2->text();
    const QRect contents = RzRadioButton2->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, RzRadioButton2);
    const QFontMetrics fm(RzRadioButton2->font());
    const int head = fm.horizontalAdvance(kSnoozeHead), gap = fm.horizontalAdvance(kSnoozeGap);
    const int h = qMin(RzRadioButton2->height(), fm.height() + 6);
    const int y = (RzRadioButton2->height() - h) / 2;
    // Worked example, right to left: contents.right() 480, head 90 and gap 72 give x = 480 - 90 -
    // 72 + 2 = 320 and a width of 68, just inside the blanks. Left to right with contents.left()
    // 20, x = 112.
    const int x = RzRadioButton2->isRightToLeft() ? contents.right() - head - gap + 2 : contents.left() + head + 2;
    E_Count->setGeometry(x, y, qMax(24, gap - 4), h);
}

void RegisterReminderScreens()
{
    RegisterForm(QStringLiteral("TF_ViewReminder"), [](QWidget* owner) -> QWidget* { return new TF_ViewReminder(owner); });
}
