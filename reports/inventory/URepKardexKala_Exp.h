#pragma once
// The expiry kardex TFRepKardexKala_Exp ("کاردکس تا ريخ انقضا کالا", the main window's
// action Kardex_Exp): the kardex of one batch of one goods item in one warehouse, a lot
// kardex window (UKardexLotForm): F3 chooses the warehouse, F2 the goods item and batch of
// the shown warehouse (the picker in batch mode, which refuses a goods node); a pick
// computes at once with the inventory default period. Ctrl+P prints "RepKardex_Kala_Exp".

#include "reports/inventory/UKardexLotForm.h"

class TFRepKardexKala_Exp : public TKardexLotForm {
    Q_OBJECT
public:
    explicit TFRepKardexKala_Exp(QWidget* owner = nullptr);

    // The lot's labels Lb_BatchNo, Lb_ManuDate, Lb_ExpDate.
    TKardexTemplate PrintTemplate() const override;

protected:
    TKardexCriteria Criteria() const override;
};
