#pragma once
// The expiry kardex TFRepKardexKala_Exp ("کاردکس تا ريخ انقضا کالا", the main window's
// action Kardex_Exp): the kardex of one batch of one goods item in one warehouse, on the
// kardex frame. F3 chooses the warehouse, F2 the goods item and batch of the shown warehouse
// (the picker in batch mode, which refuses a goods node); a pick computes at once with the
// inventory default period. F5 computes, Ctrl+P prints "RepKardex_Kala_Exp", a double click
// or the keypad's plus opens a row's document. Any change of a period box marks the report
// stale (a print computes first).

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "reports/inventory/UKardexView.h"

class TFRepKardexKala_Exp : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepKardexKala_Exp(QWidget* owner = nullptr);

    bool TEST_MOD = false;
    // The labels L_CODE_ANBAR_K, L_NAME_ANBAR_K, L_CODE_KALA_K, L_NAME_KALA_K, Lb_BatchNo,
    // Lb_ManuDate, Lb_ExpDate; the period AzEdit_K, TaEdit_K; the buttons.
    TKardexPage Head;
    TKardexView* View;

    Q_INVOKABLE void Select_Anbar();
    void Select_Kala();
    void Compute();
    void Print();
    // What the print sets in its template, from the page shown.
    TKardexTemplate PrintTemplate() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pick(const QString& page);
};
