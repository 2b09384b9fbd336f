#pragma once
// The dialog the choices of a line's models, colours, batches and serials are: each takes
// what the opener set (codes, names, quantities) when it first shows, in Activate, after the
// program's grid style is laid on it.

#include "core/UBaseForm.h"

class TPickerDialog : public TQxDialog {
    Q_OBJECT
public:
    using TQxDialog::TQxDialog;
    // Opens the lists and sums the chosen rows (once, when the dialog first shows).
    virtual void Activate() = 0;

protected:
    void FormShow() override;
};
