/*
 * Builds a row of buttons that type into whatever box has the focus, by sending it made-up key
 * events as each button is clicked.
 */
#include "ravudu/UTouchPad.h"

#include "platform/widgets/Boxes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QList>
#include <QToolButton>

QWidget* NewTouchKeyboard(QWidget* parent, const char* name)
{
    auto* pad = ui::Named(new QWidget(parent), name);
    auto* tk = new QHBoxLayout(pad);
    tk->setContentsMargins(0, 0, 0, 0);
    tk->addStretch(1);
    // Code 0 marks "000", which no single key stands for; the handler turns it into three presses
    // of 0.
    const QList<std::pair<QString, int>> touchKeys{
        {QStringLiteral("1"), Qt::Key_1}, {QStringLiteral("2"), Qt::Key_2}, {QStringLiteral("3"), Qt::Key_3},
        {QStringLiteral("4"), Qt::Key_4}, {QStringLiteral("5"), Qt::Key_5}, {QStringLiteral("6"), Qt::Key_6},
        {QStringLiteral("7"), Qt::Key_7}, {QStringLiteral("8"), Qt::Key_8}, {QStringLiteral("9"), Qt::Key_9},
        {QStringLiteral("0"), Qt::Key_0}, {QStringLiteral("000"), 0},     {QStringLiteral("+"), Qt::Key_Plus},
        {QStringLiteral("←"), Qt::Key_Backspace}, {QStringLiteral("Enter"), Qt::Key_Return}};
    for (const auto& [caption, key] : touchKeys) {
        auto* b = new QToolButton(pad);
        b->setText(caption);
        // A button that took the focus on a click would become the receiver of its own key.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(32);
        tk->addWidget(b);
        // Caption and key are copied, because touchKeys is gone by the time of a click.
        QObject::connect(b, &QToolButton::clicked, pad, [caption = caption, key = key] {
            QWidget* w = QApplication::focusWidget();
            if (!w)
                return;
            const int times = key == 0 ? 3 : 1;
            for (int i = 0; i < times; ++i) {
                const int k = key == 0 ? int(Qt::Key_0) : key;
                // Backspace and Enter carry no text, or their captions could be typed.
                const QString t = key == Qt::Key_Backspace || key == Qt::Key_Return ? QString()
                                  : key == 0                                          ? QStringLiteral("0")
                                                                                      : caption;
                QKeyEvent press(QEvent::KeyPress, k, key == Qt::Key_Plus ? Qt::KeypadModifier : Qt::NoModifier, t);
                // sendEvent delivers before it returns, so the event may live on the stack.
                QApplication::sendEvent(w, &press);
                QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
                QApplication::sendEvent(w, &release);
            }
        });
    }
    return pad;
}
