/*
 * Shows a frameless dialog of fixed size, with a painted picture above a strip that holds the back
 * button. The constructor puts the pixmap from CardPicture into a label, and showEvent places the
 * window over its parent's window, or over MainForm when there is no parent. The picture's size is
 * written out in both the constructor and CardPicture, so the two must change together.
 */
#include "shell/UContact.h"

#include "shell/UMainForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFContact::TFContact(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FContact"));
    setLayoutDirection(Qt::RightToLeft);
    // The picture takes 422 of the 463 pixels in height; the strip gets the other 41 through its
    // stretch factor.
    setFixedSize(688, 463);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(688, 422);
    Image1->setPixmap(CardPicture());
    v->addWidget(Image1);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(8, 4, 8, 4);
    B_Back = new QPushButton(QStringLiteral("بازگشت"), strip);
    B_Back->setObjectName(QStringLiteral("B_Back"));
    B_Back->setAutoDefault(false);
    h->addWidget(B_Back);
    h->addStretch();
    v->addWidget(strip, 1);

    // The cancel button: Esc does the same (QDialog rejects on Esc).
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
}

// Paints a new pixmap on each call and uses no state of the window. Later shapes cover earlier
// ones, so the background and the card come before the emblems and the text.
QPixmap TFContact::CardPicture()
{
    QPixmap pm(688, 422);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 422);
    bg.setColorAt(0, QColor(28, 74, 122));
    bg.setColorAt(1, QColor(12, 36, 64));
    p.fillRect(pm.rect(), bg);

    // The card.
    const QRectF card(64, 48, 560, 326);
    QPainterPath path;
    path.addRoundedRect(card, 18, 18);
    p.fillPath(path, QColor(250, 250, 246));
    p.setPen(QPen(QColor(200, 160, 60), 3));
    p.drawPath(path);

    // A telephone receiver and an envelope as the card's emblems.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 74, 122));
    p.drawEllipse(QRectF(card.right() - 120, card.top() + 36, 72, 72));
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // one runs from 200 to 340 degrees, the lower part of the circle.
    p.drawArc(QRectF(card.right() - 104, card.top() + 52, 40, 40), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(28, 74, 122), 3));
    p.setBrush(Qt::NoBrush);
    const QRectF env(card.right() - 116, card.top() + 140, 64, 42);
    p.drawRect(env);
    p.drawLine(env.topLeft(), env.center());
    p.drawLine(env.topRight(), env.center());

    // Title and the lines of the card.
    QFont title = p.font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(28, 74, 122));
    // The title's box runs from x = 88 to 478 and so ends 26 pixels short of the round emblem,
    // which starts at 504.
    p.drawText(QRectF(card.left() + 24, card.top() + 36, card.width() - 170, 48), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("تماس با ما"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 210, 218));
    for (int i = 0; i < 5; ++i) {
        // Widths alternate between 300 and 230 while the right edge stays at x = 474, so the bars
        // look like right-aligned lines of text.
        const qreal w = 300 - (i % 2) * 70;
        p.drawRoundedRect(QRectF(card.right() - 150 - w, card.top() + 120 + i * 36, w, 12), 6, 6);
    }
    return pm;
}

void TFContact::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred on the main window.
    QWidget* over = parentWidget() ? parentWidget()->window() : static_cast<QWidget*>(MainForm);
    if (over) {
        const QPoint c = over->geometry().center();
        // For a window at (100, 100) of 1000 by 800 the centre is (599, 499), and the dialog goes
        // to (255, 268). With neither a parent nor MainForm it stays where it was placed.
        move(c.x() - width() / 2, c.y() - height() / 2);
    }
}
