#pragma once
// The serial kardex TFRepKardexKala_Serial ("کاردکس سريال کالا", the main window's action
// Kardex_Serial; the serial list's drill-down through SerialKardexOpening): the kardex of
// one serial number of one goods item in one warehouse, on the kardex frame, without
// values. F3 chooses the warehouse, F2 the goods item and serial of the shown warehouse (the
// picker in serial mode; the warehouse first when none is chosen); a pick always takes the
// inventory default start date and today as the end, and computes. F5 computes, Ctrl+P
// prints "RepKardex_Serial", a double click or the keypad's plus opens a row's invoice or
// warehouse document. Any change of a period box marks the report stale.

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "reports/inventory/UKardexView.h"

struct TActionDef;

class TFRepKardexKala_Serial : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepKardexKala_Serial(QWidget* owner = nullptr);

    bool TEST_MOD = false;
    // The labels L_CODE_ANBAR_K, L_NAME_ANBAR_K, L_CODE_KALA_K, L_NAME_KALA_K, Lb_SerialNu,
    // Lb_Bwar, Lb_EWar; the period AzEdit_K, TaEdit_K; the buttons.
    TKardexPage Head;
    TKardexView* View;

    Q_INVOKABLE void Select_Anbar();
    void Select_Kala();
    // For a caller that filled the seven labels: a start date three calendar months back
    // when the box holds no valid date, today as the end, computed when goods item and
    // warehouse are set.
    Q_INVOKABLE void InitWhenCalledfromForm();
    void Compute();
    void Print();
    TKardexTemplate PrintTemplate() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pick(const QString& page);
};

// The serial kardex of one serial, opened from another screen: an open serial kardex
// closed first, a new one centred on the main window and shown modally, its labels filled
// and InitWhenCalledfromForm run.
TActionDef SerialKardexOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                               const QString& serial, const QString& bWar, const QString& eWar);
