#pragma once
// The price dialog TFEditPrice "اصلاح قيمت کالا": the seven list prices of one goods item,
// each sale price typed or marked up over the purchase price by a whole percent with its
// rounding (MarkupPrice: none, "تا يک رقم" 10 rials, "تا دو رقم" 100 rials), and the checks
// in their order (CheckPriceTiers). It only edits: its three callers fill it and write the
// prices through UpdateKalaPrices (core/GeneralUnit.h) with the purchase price only when
// "اصلاح قيمت خـــريد " is ticked (-1 otherwise):
//   - the goods management screen: EditFocusedGoodsPrices (the focused row's prices; the
//     list read again, "اصلاح شما انجام شد", the activity "اصلاح قیمت کالا");
//   - the price list of all warehouses: EditGoodsPrices with the list row's prices;
//   - the invoice line dialog: EditLinePrices (the line's unit price in the purchase box,
//     which starts disabled; the six sale prices read from the goods row).

#include "core/UBaseForm.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/widgets/Forward.h"

#include <array>

class TFKala;

class TFEditPrice : public TEditDialog {
    Q_OBJECT
public:
    explicit TFEditPrice(QWidget* owner = nullptr);

    QLabel* LName;                 // the goods name, set by the caller
    QCheckBox* cxCheckBox2;        // "اصلاح قيمت خـــريد ": the purchase price box and its writing
    ui::CurrencyEdit* cx_prKH;
    ui::CurrencyEdit* Cx_prFo;
    ui::CurrencyEdit* Cx_prRe;
    ui::CurrencyEdit* Cx_PrFo2;
    ui::CurrencyEdit* Cx_PrFo3;
    ui::CurrencyEdit* Cx_PrFo4;
    ui::CurrencyEdit* Cx_PrFo5;
    // The percent boxes of the six sale prices, in the order wholesale, single sale,
    // consumer, third, fourth, fifth (Sp_Fo, Sp_RE, Sp_Fo2 .. Sp_Fo5), their buttons
    // (SB_Fo, SB_RE, SB_Fo2 .. SB_Fo5) and price boxes.
    std::array<QSpinBox*, 6> Percent{};
    std::array<QToolButton*, 6> Compute{};
    std::array<ui::CurrencyEdit*, 6> Sale{};
    QCheckBox* cxCheckBox1;        // "مبالغ رند شوند"
    ui::RadioGroup* Rg_Round;      // "تا يک رقم", "تا دو رقم"
    QPushButton* SpeedButton1;     // "بروزساني مبالغ = F5"
    QCheckBox* ChLast;             // "تاثير گذار برروي آخرين قيمت" (read by no caller)

    // 0 while the rounding box is unticked, else 1 or 2 by the choice.
    quint8 NuRound() const { return nuRound_; }
    void SetPrices(const TGoodsPrices& p);
    TGoodsPrices Prices() const;
    // The purchase price as UpdateKalaPrices takes it: the box's value when ticked, else -1.
    Currency PurchaseToWrite() const;

    // Computes sale price i (0 wholesale … 5 fifth) from its percent; the price box takes
    // the focus.
    void ComputePrice(int i);
    void ComputeAll();
    bool CheckPriceTiers();
    bool Validate() override { return CheckPriceTiers(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void roundingChanged();
    quint8 nuRound_ = 0;
};

// Shows the dialog filled with the name and the prices; on OK changes the goods item's
// prices through UpdateKalaPrices. True when they were changed: `prices` then holds what
// was written (the purchase price as it was when not ticked). Nothing is shown after it.
bool EditGoodsPrices(QWidget* owner, const QString& code, const QString& name, TGoodsPrices& prices);
// The invoice line's price change: the purchase box shows the line's unit price, disabled
// until "اصلاح قيمت خـــريد " is ticked; the six sale prices are the goods row's. True when
// the prices were changed ("اصلاح شما انجام شد" is the caller's, after it put the new prices
// into its boxes), with the new prices in `prices`.
bool EditLinePrices(QWidget* owner, const QString& code, const QString& name, Currency unitPrice, TGoodsPrices& prices);
// The goods management screen's price correction of its focused row.
void EditFocusedGoodsPrices(TFKala& screen);
