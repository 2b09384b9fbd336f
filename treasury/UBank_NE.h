#pragma once
// A bank account's dialog: code (shown, given by the caller), name, branch, account
// number, Sheba and card numbers, state, telephone, fax, address, description and the
// opening balance (typed only in the company's first fiscal year while it takes changes).
// It collects and checks; its caller writes (kNewBank, kEditBank in treasury/UTreasury.h;
// the quick creation CreateNewBank).

#include "core/UBaseForm.h"

class QLabel;
class QLineEdit;
namespace ui {
class CurrencyEdit;
class RadioGroup;
}

class TFBank_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFBank_NE(QWidget* owner = nullptr);
    QLabel* L_Code;
    QLineEdit *E_Name, *E_Shobe, *E_Jary, *E_NuIBAN, *E_NuCard, *E_Tel, *E_Fax, *E_Add, *E_Note;
    ui::RadioGroup* Rg_Active;     // "راکد" 0, "فعال" 1
    ui::CurrencyEdit* E_BYMojody;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;
};
