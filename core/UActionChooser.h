#pragma once
// A chooser of main-window actions: a heading and one button per action, numbered 1 … n.
// A click, or the button's digit typed anywhere in the chooser (Latin or Persian), focuses
// the button and runs its action through the screen opener, so the action's own rights,
// checks and refusals apply; the chooser stays open. Esc closes it; other keys do nothing.
// Closed, it is freed. The invoice kind choosers and the treasury choosers are its kinds.

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

class TActionChooser : public QWidget {
    Q_OBJECT
public:
    struct TChoice {
        QString caption;
        QString action;   // the main window's action of that name
    };
    QLabel* Label1;                // the heading
    QList<QPushButton*> Button;    // Button[k] is digit k + 1
    // The main window's actions the buttons run, in the buttons' order.
    const QStringList& Actions() const { return actions_; }
    // Button `digit` (1 … n) focused and its action run; another digit does nothing.
    void RunChoice(int digit);

protected:
    TActionChooser(QWidget* parent, const QString& heading, const QString& name, const QList<TChoice>& choices);
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList actions_;
};
