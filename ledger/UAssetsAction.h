#pragma once
// The inputs of an operation on an asset ("عمليات بر روي دارايي"): a sale (FormKind 0: the
// price and the buyer), a gift (1: the customary value and the gift expense account) or
// putting aside (2: nothing but the optional voucher description), beside the asset's
// values. The window posts the operation after OK.

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/widgets/Forward.h"

class QWidget;

class TFAssetsAction : public TEditDialog {
    Q_OBJECT
public:
    explicit TFAssetsAction(int formKind, QWidget* owner = nullptr);

    int FormKind;

    QLabel* Label1;                        // title
    QWidget* P_Price;                      // the price and counter-party panel
    QLabel* Label3;                        // the price's caption
    ui::CurrencyEdit* cxCurrencyEdit1;     // the price
    QLabel* Label4;                        // the counter-party's name
    QLabel* Label5;                        // its account
    QPushButton* dxButton2;                // choose the counter-party
    QLabel* Label15;                       // the asset's name
    QLabel* Label16;                       // its description
    QLabel* Label18;                       // useful life in days
    QLabel* Label17;                       // remaining life in days
    QLabel* cxPriceKH;                     // cost
    QLabel* CxArzeshDaftary;               // book value
    QLabel* Cx_EstehlakAnbashte;           // accumulated depreciation
    QCheckBox* CheckBox1;                  // a description of one's own
    QLineEdit* CxDesc;

    // The asset's values as the window's row holds them.
    void SetAsset(const QString& name, const QString& note, int lifeDays, int remainingDays, Currency cost, Currency book);
    // The counter-party picker: a party for a sale, an account for a gift, under the
    // debtors heading.
    void ChooseCounterParty();
    bool Validate() override;

protected:
    void showEvent(QShowEvent* e) override;
};
