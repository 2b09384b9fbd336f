/*
 * Runs the derived dialog's Activate from the form's show hook.
 */
#include "warehouse/variants/UPickerDialog.h"

void TPickerDialog::FormShow() { Activate(); }
