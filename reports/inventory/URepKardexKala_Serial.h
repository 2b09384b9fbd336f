#pragma once
// The serial kardex TFRepKardexKala_Serial ("کاردکس سريال کالا", the main window's action
// Kardex_Serial; the serial list's drill-down through SerialKardexOpening): the kardex of
// one serial number of one goods item in one warehouse, a lot kardex window
// (UKardexLotForm) without values: F3 chooses the warehouse, F2 the goods item and serial
// of the shown warehouse (the picker in serial mode); a pick always takes the inventory
// default start date and today as the end, and computes. Ctrl+P prints "RepKardex_Serial".

#include "reports/inventory/UKardexLotForm.h"

struct TActionDef;

class TFRepKardexKala_Serial : public TKardexLotForm {
    Q_OBJECT
public:
    explicit TFRepKardexKala_Serial(QWidget* owner = nullptr);

    // The lot's labels Lb_SerialNu, Lb_Bwar, Lb_EWar.
    // For a caller that filled the seven labels: a start date three calendar months back
    // when the box holds no valid date, today as the end, computed when goods item and
    // warehouse are set.
    Q_INVOKABLE void InitWhenCalledfromForm();
    TKardexTemplate PrintTemplate() const override;

protected:
    TKardexCriteria Criteria() const override;
};

// The serial kardex of one serial, opened from another screen: an open serial kardex
// closed first, a new one centred on the main window and modal, its labels filled and
// InitWhenCalledfromForm run.
TActionDef SerialKardexOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                               const QString& serial, const QString& bWar, const QString& eWar);
