#pragma once
// The kardex in all warehouses TFRepKardexInAllAnbar ("کاردکس کالا در تمام انبارها", the
// main window's action RepKardexInAllAnbar): the kardex of one goods item over every
// warehouse below "900" that the user sees, on the kardex frame, without values, and under
// it the item's present stock in each of those warehouses. The goods item comes from the
// goods chooser panel (TGoodsChooser with the barcode column) that opens on show and with
// F2 (or the header section " F2 = انتخاب كالا"); a choice or "بازگشت" closes it and
// computes, for the goods of the labels (none after "بازگشت": an empty report). F5
// computes (the two date checks only), Ctrl+P prints "RepKardex_Kala" (the date message
// when a box holds no valid date), a double click or the keypad's plus opens a row's
// invoice or warehouse document, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "reports/inventory/UKardexView.h"

class TGoodsChooser;
class QPushButton;

class TFRepKardexInAllAnbar : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepKardexInAllAnbar(QWidget* owner = nullptr);

    bool TEST_MOD = false;
    // The labels L_CODE_KALA_K, L_NAME_KALA_K; the period AzEdit_K, TaEdit_K; the balance
    // brought forward E_MandeAzGhabl_K; the buttons.
    TKardexPage Head;
    TKardexView* View;
    TGoodsChooser* PKala;        // "انتخاب کالا"
    grid::GridView* G_Mojodi;    // "موجودي", "نام انبار", "کد انبار"
    db::Query MsMojodi;          // the goods item's stock per warehouse (:K_Code)
    QPushButton* K_Kala;         // " F2 = انتخاب كالا"

    // Opens the goods chooser: the goods labels emptied, the inventory default start date
    // when the box holds no valid date, today as the end.
    Q_INVOKABLE void Select_Kala();
    Q_INVOKABLE void Compute();
    void Print();
    // What the print sets in its template.
    TKardexTemplate PrintTemplate() const;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    // Wider than 877 pixels the kardex's columns fit the grid.
    void resizeEvent(QResizeEvent* e) override;

private:
    void readStock(const QString& kCode);
};

inline const QString kMsgKardexAllBadDates = QStringLiteral("براي گزارش گيري بايد تاريخ ها بدرستي وارد شوند !");
