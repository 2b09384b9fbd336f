#pragma once
// The create-and-edit dialog of a fixed asset ("ايجاد و اصلاح دارايي هاي ثابت"): the
// asset's description, its depreciation (kind, method, useful life, declining rate,
// salvage value) and one of two pages for what it cost: a purchase (the seller, the date,
// the count and the amount) or an asset already owned (its cost, book value and the
// accumulated depreciation between them). Editing hides both pages and the depreciation:
// only the descriptive fields change then.
//
// The dialog checks what it takes (Validate, in the order the users know) and proposes a
// declining rate from the life and the salvage value; the window books the asset.

#include "core/UBaseForm.h"
#include "core/UTarafHesab.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <functional>
#include <optional>

// The declining rate proposed for a base (cost), a salvage value and a life in years:
// (1 - (salvage / base)^(1 / life)) * 100 as a whole number; nothing when the life is not
// above 0, the salvage value not above 0 or the base not above 0.
std::optional<int> ProposedDecliningRate(double base, double salvage, int years);

// The counter-party picker as the asset dialogs open it: on the view's page, the account
// demanded under the heading, all parties listed. The account and the name chosen; empty
// ones when the picker had nothing to choose from (its message shown); nothing after
// Cancel.
std::optional<std::pair<QString, QString>> PickAssetCounterParty(QWidget* owner, TTarafHesabViewKind view,
                                                                 const QString& heading);

class TFAssets_NE : public TEditDialog {
    Q_OBJECT
public:
    // Kind: 0 purchase (page TAB_KHARID), 1 an asset already owned (TAB_SABT), -1 editing.
    explicit TFAssets_NE(int kind, QWidget* owner = nullptr);

    int Kind_Create;

    QLabel* L_KOD;
    QLineEdit* E_NAME;
    ui::LookupBox* DB_LOOKUP_HAZ;
    QLineEdit* E_TAHVIL;
    QLineEdit* E_SEREIAL;
    QLineEdit* E_ASTEGHRAR;
    QLineEdit* E_SHARH;
    ui::SolarDateEdit* ED_BAHREVARY;
    ui::SolarDateEdit* ED_SABT;
    ui::RadioGroup* R_VAZ;
    ui::RadioGroup* R_NOE;
    ui::RadioGroup* RMashhod;
    QGroupBox* GB_Estehlak;
    QRadioButton* R_B_MOSTAGHIM;
    QRadioButton* R_B_NOZOLY;
    ui::DigitEdit* E_OMR;
    ui::DigitEdit* E_DARSAD;
    ui::CurrencyEdit* C_ASGHAT;

    QStackedWidget* PAGE_ASLY;
    QWidget* TAB_KHARID;
    ui::SolarDateEdit* ED_KHARID_KHARID;
    ui::DigitEdit* CxNumOfKharid;
    ui::CurrencyEdit* C_KHARID;
    QLabel* L_KOD_FOROSHANDE;
    QLabel* L_NAME_FOROSHANDE;
    QPushButton* B_SELLER;
    QWidget* TAB_SABT;
    ui::CurrencyEdit* C_H_KHARID;
    ui::CurrencyEdit* C_ARZESH;
    ui::CurrencyEdit* C_ASTEHLAK;
    ui::SolarDateEdit* ED_KHARID_SABT;
    ui::DigitEdit* CxNumOfSabt;

    // The cost centres the look-up offers (ExC_Code, ExC_Name).
    db::Query MSExpCenter;

    // The defaults of a new asset: registration and start of use today, the purchase date
    // today (purchase) or yesterday (already owned), straight-line.
    void SetDefaults();
    // " انتخاب  Ctrl+F3": the seller through the counter-party picker, under the creditors
    // heading, all parties listed.
    void ChooseSeller();
    // Straight-line or declining; depreciable or not.
    void MethodChanged();
    void KindChanged();
    // The declining rate proposed whenever the life, the salvage value or the base changes.
    void ProposeRate();

    bool Validate() override;

private:
    bool editing() const { return Kind_Create < 0; }
    bool purchase() const { return Kind_Create == 0; }
};
