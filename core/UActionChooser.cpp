/*
 * Builds a column of numbered buttons and runs the chosen action through the screen opener. A
 * click and a typed digit both end in RunChoice, which uses the digit to index Button and
 * actions_. The constructor fills these two lists side by side, and they must stay equal in length
 * and order.
 */
#include "core/UActionChooser.h"

#include "core/UScreenOpener.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TActionChooser::TActionChooser(QWidget* parent, const QString& heading, const QString& name,
                               const QList<TChoice>& choices)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QString(heading).remove(QChar(0x0640)).simplified());   // without the stretching
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(heading, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    v->addWidget(Label1);
    for (int i = 0; i < choices.size(); ++i) {
        auto* b = new QPushButton(choices[i].caption, this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setMinimumHeight(30);
        v->addWidget(b);
        Button.append(b);
        actions_.append(choices[i].action);
        connect(b, &QPushButton::clicked, this, [this, i] { RunChoice(i + 1); });
    }
    // Three choices give a height of 50 + 40 * 3 = 170.
    resize(300, 50 + 40 * int(choices.size()));
}

void TActionChooser::RunChoice(int digit)
{
    // Digits count from 1, so 0 or a number past the last button must be turned away before the
    // lists are indexed.
    if (digit < 1 || digit > Button.size())
        return;
    Button[digit - 1]->setFocus();
    // An action whose screen is not registered does nothing.
    if (TScreenOpener* opener = ScreenOpener())
        opener->ExecuteAction(actions_.at(digit - 1));
}

void TActionChooser::keyPressEvent(QKeyEvent* e)
{
    // Reached by the keys the buttons leave (a focused button takes Space and Enter).
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const int d = t.at(0).digitValue();   // '1' and '۱' alike
        // digitValue gives -1 for a character that is not a digit, and 0 has no button.
        if (d >= 1) {
            RunChoice(d);
            return;
        }
    }
    e->accept();   // every other key: nothing
}
