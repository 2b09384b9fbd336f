#pragma once
// The goods screen's dialogs that confirm with Ctrl+P (the change of group and section, the
// web-site fields): an edit dialog whose Ctrl+S does nothing, though its confirm button's
// caption still names it, and whose Ctrl+P confirms (the checks of Validate, then OK).

#include "core/UBaseForm.h"

class TCtrlPDialog : public TEditDialog {
    Q_OBJECT
public:
    using TEditDialog::TEditDialog;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
