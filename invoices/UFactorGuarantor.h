#pragma once
// The guarantor of the invoice's party ("مشخصات ضامن -" and the party's name): name, phone,
// mobile, address and description, shown read-only. The return button has the focus;
// Enter on it, a click or Esc closes the dialog; Ctrl+S does nothing (nothing to confirm).

class QString;
class QWidget;
class TRecord;

// Shows the guarantor's columns (GurantName, GurantTel, GurantMobile, GurantAddr,
// GurantDesc; a column the record lacks shows empty) until the user closes the dialog.
void ShowFactorGuarantor(QWidget* owner, const QString& partyName, const TRecord& guarantor);
