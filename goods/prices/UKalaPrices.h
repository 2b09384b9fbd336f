#pragma once
// TFKalaPrices "تعیین قیمت های کالا": per goods item, the retail price pairs of the table
// KalaPrices (a single sale price K_PriceFO and the consumer price K_PriceMasraf that goes
// with it; any number of pairs per goods item). The left side lists the user's visible
// active goods, filtered by group, section and producer on the server and searched by name
// and shown code; the right side holds the pairs of the goods row in front: added with
// their two checks, their consumer price changed in the grid (written at once, unchecked),
// deleted after a question. Every change is written as it is made; closing saves nothing
// more. The Excel button opens TFImportExcel on its page "Tb_Discount" through the registry
// (disabled while that screen is not registered) and reads the goods again after OK.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TGoodsFilter;

class TFKalaPrices : public TQxDialog {
    Q_OBJECT
public:
    explicit TFKalaPrices(QWidget* owner = nullptr);

    db::Query MSKala;
    db::Table TKalaPrices;
    TGoodsFilter* Filter;          // CxGroup, CxItem, CxSazande
    QToolButton* SpeedButton1;     // hint "فيلتر گذاري = F6"
    QToolButton* SpeedButton2;     // hint "حذف فيلتر = F5"
    QToolButton* SpeedButton3;     // the Excel import, hint "فراخواني ليست اشخاص از فايل اکسل"
    QLineEdit* cxTextEdit2;        // "جستجوي نام کالا :"
    QLineEdit* cxTextEdit4;        // "جستجوي کد کالا :"
    grid::GridView* ViewSelect;    // the goods
    QLabel* L_Code;                // "کد کالا :"
    QLabel* L_Name;                // "نام کالا :"
    grid::GridView* View1;         // the pairs
    QToolButton* View1Del;         // "حذف", hint "F3": the pair in front
    ui::CurrencyEdit* Cx_FOPrice;  // "قیمت فروش تکی :"
    ui::CurrencyEdit* Cx_MPrice;   // "قیمت مصرف کننده :"
    QPushButton* Sp_New;           // the add button
    QPushButton* dxButton1;        // "بازگشت   Esc"

    // The goods row in front: its code and name and its pairs.
    void GoodsChanged();
    // The add button, with its two checks.
    void AddPair();
    // The question, then the pair in front is deleted.
    void DeletePair();
    void ApplyFilter();
    void ClearFilter();
    void NameSearch();
    void CodeSearch();
    void ImportExcel();
    // Ctrl+S.
    void SaveClose();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void FormShow() override;

private:
    void openGoods();
    QString shownCode_;
};
