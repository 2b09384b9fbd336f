#include "warehouse/variants/UPickerDialog.h"

#include "core/UBaseForm.h"

void TPickerDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (activated_)
        return;
    activated_ = true;
    ApplyDefaultGridStyle(this);
    Activate();
}
