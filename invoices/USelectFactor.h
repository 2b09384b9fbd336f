#pragma once
// The invoice kind choosers of the main window's FactorSelect and EditSelect: a heading and
// five buttons, one for each invoice kind and the sales proforma, each running the main
// window's action of that kind (new invoices; or view and edit, with the proformas' view
// and delete). The digits 1 to 5 anywhere in the chooser move the focus to their button and
// run it; Esc closes it. Closed, it is freed.

#include <QWidget>

class QLabel;
class QPushButton;

class TFSelectFactorKind : public QWidget {
    Q_OBJECT
public:
    QLabel* Label1;          // the heading
    QPushButton* Button[5];  // 1 purchase, 2 sale, 3 purchase return, 4 sales return, 5 proforma
    // The main window's actions the buttons run, in the buttons' order.
    const QStringList& Actions() const { return actions_; }
    // Button `digit` (1 to 5) focused and its action run.
    void RunKind(int digit);

protected:
    TFSelectFactorKind(QWidget* parent, const QString& heading, const QString& name, QStringList actions);
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList actions_;
};

class TFSelect_Factor : public TFSelectFactorKind {
    Q_OBJECT
public:
    explicit TFSelect_Factor(QWidget* parent = nullptr);
};

class TFSelect_NEFactor : public TFSelectFactorKind {
    Q_OBJECT
public:
    explicit TFSelect_NEFactor(QWidget* parent = nullptr);
};

void RegisterInvoiceKindChoosers();
