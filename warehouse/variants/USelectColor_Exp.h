#pragma once
// The quantity dialog of one colour (page TAB_COLOR, for the colour choice TFFactorColor)
// and of one expiry batch (page TAB_DATE, for the expiry choice TFFactorExp). It writes
// nothing: the opener creates it, sets its caption, chooses the page, fills it, shows it
// modally and reads Quantity() (and, on the expiry page, Note()) after OK.
//
//   TFSelectColor_Exp d(this);
//   d.ShowColorPage();                       // caption "مشخصات رنگ کالاي انتخاب شده"
//   d.SelectedA_Code = a; d.SelectedK_Code = k;
//   d.EdCCode->setText(...); ...; d.SetSelectable(requested - selected);
//   if (ui::ExecModal(d) == QDialog::Accepted) write(d.EnteredQty());
//
// Its checks hold the quantity above 0 and, for a line that takes goods out of controlled
// stock (StockLimitsLine), within the stock shown; the colour page also within what may
// still be chosen for the model row.

#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFSelectColor_Exp : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectColor_Exp(QWidget* owner = nullptr);

    // Warehouse and goods codes of the colour page's stock control.
    QString SelectedA_Code, SelectedK_Code;

    QStackedWidget* PageControl;
    QWidget* TAB_COLOR;
    QWidget* TAB_DATE;

    // The colour page: read-only code, name, stock and selectable quantity; the quantity.
    QLineEdit* EdCCode;        // "کد رنگ :"
    QLineEdit* EdCName;        // "نام رنگ :"
    QLineEdit* EdCMojodi;      // "موجودي رنگ : "
    QLineEdit* EdCSelectable;  // "تعداد قابل انتخاب :"
    ui::CurrencyEdit* CxCQuantity;  // "تعداد يا مقدار :"

    // The expiry page: read-only codes, stock, dates and batch; the quantity and the note.
    QLineEdit* EdKCode;        // "کد کالا :"
    QLineEdit* EdACode;        // "کد انبار :"
    QLineEdit* EdEMojodi;      // "موجودي:"
    QLineEdit* EdManuDate;     // "تاريخ توليـد:"
    QLineEdit* EdManuShDate;   // "تاريخ توليد شمسي :"
    QLineEdit* EdExpDate;      // "تاريخ انقضا:"
    QLineEdit* EdExpShDate;    // "تاريخ انقضا شمسي:"
    QLineEdit* EdBatchNo;      // "شماره بچ توليد:"
    ui::CurrencyEdit* CxEQuantity;  // "تعداد يا مقدار انتخابي:"
    QLineEdit* EdNote;         // "توضيــــح کالا :"

    void ShowColorPage();
    void ShowDatePage();
    bool OnColorPage() const;

    // The colour's stock and what may still be chosen (shown "0.000"); the batch's stock.
    void SetColorStock(Quantity stock);
    void SetSelectable(Quantity selectable);
    void SetBatchStock(Quantity stock);
    // The quantity of the active page; the trimmed note.
    Quantity EnteredQty() const;
    void SetEnteredQty(Quantity q);
    QString Note() const;
    // Three decimals for a goods item that takes fractions.
    void SetDecimals(int decimals);

    // "تاييد": the active page's checks, then OK.
    virtual void Confirm();
    Quantity Selectable() const { return selectable_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool checkColor();
    bool checkDate();
    Quantity colorStock_, selectable_, batchStock_;
};
