#pragma once
// The dialog the choices of a line's models, colours, batches and serials are: each takes
// what the opener set (codes, names, quantities) when it first shows, in Activate, after the
// program's grid style is laid on it.

#include <QDialog>

class QShowEvent;

class TPickerDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Opens the lists and sums the chosen rows (once, when the dialog first shows).
    virtual void Activate() = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activated_ = false;
};
