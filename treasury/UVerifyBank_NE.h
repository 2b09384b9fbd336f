#pragma once
// TFVerifyBank_NE ("ايجاد و اصلاح"): the bank's side of one operation being reconciled: the
// bank's date (a Solar date, today unless given), its document number and description,
// and the reconciliation's own note (the caller fills it). OK takes what was typed,
// without checks; Enter in the bank's description confirms. The description completes
// from the bank documents' stored values (kind DFT_BankSanad) as it is typed; Insert
// takes a value by its number or opens the values' list.

#include "core/UBaseForm.h"

class QLineEdit;
class TDescriptionBox;
namespace ui {
class SolarDateEdit;
}

class TFVerifyBank_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFVerifyBank_NE(QWidget* owner = nullptr);

    ui::SolarDateEdit* EdBankDate;   // "تاريـــــخ موثر بانک :"   (Bank_ShDate)
    QLineEdit* EdBankNumber;         // "شمـاره سند بانک :"        (Bank_Sanad_Nu)
    QLineEdit* EdBankDesc;           // "شـــرح سند بانک :"        (Bank_Desc)
    QLineEdit* EdVerifyDesc;         // "توضيح مربوط به رفع مغايرت :" (Verify_Desc)
    TDescriptionBox* Completion;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
