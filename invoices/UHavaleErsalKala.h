#pragma once
// The shipment parts of one line of a temporary sale invoice: TFHavaleErsalKala (caption
// "ايجاد و اصلاح"), opened by the line dialog's "حواله ارسال". Each part (date, waybill,
// driver, vehicle, weighbridge receipt, quantity) is a row of TmpGhabzErsal on the line
// (row id 0 for a line not written yet, attached when it is); together they may not exceed
// the line's quantity in main units. At the sale's issue each part becomes a shipment of
// the invoice's dispatch note.

#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "platform/db/Quantity.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

extern const TOperation kNewShipmentPart;  // a TmpGhabzErsal row of the line
extern const TOperation kDelShipmentPart;  // by AutoID and the line's keys

class TFHavaleErsalKala : public QDialog {
    Q_OBJECT
public:
    explicit TFHavaleErsalKala(QWidget* owner = nullptr);

    int TmpFactorId = 0;
    qint64 TmpDetailRowID = 0;   // 0 for a new line
    QString Selected_ACode, Selected_KCode;
    bool Fractions = false;      // the goods takes decimals

    QLabel* LAnbarName;
    QLabel* LKalaName;
    ui::CurrencyEdit* EdRequest;   // "تعداد مورد درخواست :" in main units
    ui::CurrencyEdit* EdSelected;  // "تـــعداد وارد شده : "
    ui::SolarDateEdit* E_date;     // "تاريخ ارسال :"
    QLineEdit *edtNuBarName, *edtDriverTel, *E_Driver, *E_CarNu, *edtBaskool, *E_CarName, *edtOther, *E_Desc;
    ui::CurrencyEdit* CxQuantity;  // "تعداد کالا  :"
    grid::GridView* cxGrid1;       // "لیست حواله ها"
    QPushButton *B_Copy, *B_Delete;  // the footer's sections 0 (F4) and 1 (F3)
    QPushButton *B_Add, *B_Ok, *B_Cancel;
    db::Query MsList;

    // The requested quantity (main units) and the line's keys.
    void SetRequest(Quantity q);
    // Opens the list for the line's keys and computes EdSelected.
    void initFrom();
    void RefreshEditValue();
    void ClearItem();
    // "ايجاد": the five checks, then the part.
    void AddItem();
    void CopyItem();     // F4
    void DeleteItem();   // F3

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Quantity selected() const;
};
