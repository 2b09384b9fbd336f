#pragma once
// Goods baskets on the shortcut keys and the goods keys (Pos_Key_Redifinition, Pos_Basket).
// The basket list (TFBasketList) serves the set-up screen's basket page and the window
// TFBasketKey alike, each with its own rights; both make and change baskets in TFBasket_NE,
// whose goods are kept in memory (MsSabad) and go to New_PosKey / Edit_PosKey as arrays.
// The goods shown are those the user sees (dbo.SessionSeesGoods), by the company's shown
// code and name.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "ravudu/UMarket.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TWorkingList;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class LookupBox;
}

// The basket keys that hold a basket, with the goods of the one selected under them.
class TFBasketList : public TMarketPage {
    Q_OBJECT
public:
    // `setup`: the set-up screen's page (its rights 800106…, its second note); else the
    // rights of TFBasketKey (920301…).
    explicit TFBasketList(QWidget* parent, bool setup);
    db::Query MsBasket;       // Row_Id, P_BasketName, Pos_KeyTitle, B_Takhfifable, B_FormaulAble
    db::Query MsBasketGoods;  // the selected basket's goods: K_Qty, K_Name1
    grid::GridView* G_Goods;
};

class TFBasket_NE : public TEditDialog {
    Q_OBJECT
public:
    // `key`: the basket's own key (an edit), 0 for a new basket (the free keys offered).
    explicit TFBasket_NE(QWidget* owner, int key);

    QLineEdit* E_BName;
    ui::LookupBox* Cb_Key;
    QCheckBox* Ch_Takhfif;
    QCheckBox* Ch_Formula;
    QLineEdit* E_SearchKala;
    QLineEdit* E_SearchSabad;
    grid::GridView* G_Kala;
    grid::GridView* G_Sabad;
    QPushButton* B_AddKala;
    QPushButton* B_RemoveKala;
    QGroupBox* P_Kala;  // the goods panel
    QDoubleSpinBox* E_Qty;
    QLabel* L_PrRe;
    ui::CurrencyEdit* E_Price;
    QPushButton* B_PanelOk;
    QPushButton* B_PanelCancel;
    db::Query MsKeys;  // Row_Id, Pos_KeyTitle
    db::Query MsKala;  // K_Code, ShownCode, ShownName, Point_Flag, K_PrRe: not yet in the basket
    db::MemTable MsSabad;  // K_Code, K_UserCode, K_Name, K_Price, K_Qty

    // The basket's stored goods, into the list (an edit).
    void LoadLines(int key);

    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

private:
    // The basket's goods (K_Code, K_UserCode, K_Name, K_Price, K_Qty), which MsSabad shows.
    TWorkingList* goods_;
};

// The window of the main window's basket and key actions: its basket page "Tb_Basket" (F2,
// F3, F4 act only there) and its key page "Tb_Key", where each goods key is bound to one
// goods, written at once; Esc closes it from either page.
class TFBasketKey : public QDialog {
    Q_OBJECT
public:
    explicit TFBasketKey(QWidget* owner = nullptr);
    QTabWidget* PageControl;
    QWidget* Tb_Basket;
    QWidget* Tb_Key;
    TFBasketList* BasketPage;
    grid::GridView* G_Keys;
    ui::LookupBox* Cb_KeyName;  // the current key's goods by name
    ui::LookupBox* Cb_KeyCode;  // the same by code
    QPushButton* B_Back;
    db::Query MSKey;   // the goods keys: Row_Id, Pos_KeyTitle, K_Code, K_Name1, Barcode
    db::Query MSKala;  // the goods the user sees: K_Code, K_Name1, Barcode
    // Binds the current goods key to the goods (written at once).
    void BindKey(const QVariant& code);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void pageShown();
    void showKey();
};

void RegisterBasketScreens();
