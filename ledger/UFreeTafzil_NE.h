#pragma once
// The create-and-edit dialog of a free detail account: its code (proposed on creation, the
// user may change it or leave it blank for the next free one; fixed on edit) and its name.

#include "core/UBaseForm.h"
#include "platform/widgets/Forward.h"

class TFFreeTafzil_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFFreeTafzil_NE(QWidget* owner = nullptr);

    QLineEdit* Ed_Code;  // FT_Code
    QLineEdit* Ed_Name;  // FT_Name

    bool Validate() override;

protected:
    void showEvent(QShowEvent* e) override;
};
