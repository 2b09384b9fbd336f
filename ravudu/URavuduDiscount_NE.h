#pragma once
// The retail discount rule editor (TFRavuduDiscount_NE, "تخفيفات کالا") and its goods picker
// (TFRavuduDiscountKala, "تعيين تخفيف کالاها").
//
// The editor holds a rule's days, hours (the sale stations only), description and kind: an
// invoice rule with an amount or a percentage, or a goods rule whose goods the picker
// chooses. The goods live in the editor's own list (TRavuduRuleGoods) while it is open and
// go to the writers as arrays with the save; nothing of them is stored before, and the
// list goes with the dialog. Before the save the dialog refuses days and hours that
// collide (dbo.RavuduDiscountCollision); the writers test them again under their lock.
//
// The picker works on the editor's list: the goods the user sees, not yet in the list, on
// the left; the list's goods the user sees on the right, each list with its group, section
// and producer filter (on the server) and its name and code search boxes (over the rows
// read). Cancel gives the editor its list back as it was when the picker opened.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "ravudu/URavuduDiscount.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TGoodsFilter;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

// The value box of an invoice rule and of the picker's amount panel: an amount in whole
// rials ("ريال ,0.;-ريال,0.") or a percentage of three decimals; a percentage above 100
// left in the box is put back to 1 with its message.
void SetRuleValueKind(ui::CurrencyEdit& box, bool percent);
void WatchRuleValue(ui::CurrencyEdit& box, std::function<bool()> percent);

class TFRavuduDiscount_NE : public TEditDialog {
    Q_OBJECT
public:
    // `store`: the sale stations' kind (hours shown, their collisions tested).
    TFRavuduDiscount_NE(QWidget* owner, bool store);

    bool StoreKind;
    int HeaderId = 0;                 // the rule edited; 0 a new one
    ui::RadioGroup* Rg_Kind;          // " كالاهاي مشمول اين تخفيف ": 'A', 'L'
    ui::SolarDateEdit* E_FromDate;
    ui::SolarDateEdit* E_ToDate;
    QLineEdit* E_FromTime;
    QLineEdit* E_ToTime;
    QStackedWidget* Pages;
    QWidget* Tb_Invoice;
    QWidget* Tb_Goods;
    QComboBox* Cb_FreeKind;           // "مبلغ" 0, "درصد" 1
    ui::CurrencyEdit* E_FreeQty;
    QPushButton* B_Goods;             // "تعيين کالاهاي ليست    F2"
    QLineEdit* E_Note;

    // The rule's goods while it is being edited.
    TRavuduRuleGoods Goods;

    // The kind as the radio group's choice: 'A' the invoice, 'L' the goods; switching to
    // the invoice with goods chosen asks first (No keeps the goods rule).
    void ChooseKind(const QString& kind);
    QString KindOfKala() const;
    // The goods button: the picker over Goods.
    void ChooseGoods();

    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showPage();
    TRavuduRuleDraft draft() const;
    bool loaded_ = false;             // an edit's goods are read once
    QString kind_ = QStringLiteral("A");
};

class TFRavuduDiscountKala : public QDialog {
    Q_OBJECT
public:
    TFRavuduDiscountKala(QWidget* owner, TRavuduRuleGoods& goods);

    db::MemTable MsKala;     // Sel, K_Code, K_UserCode, K_Name1, All_Inventory: the goods that may be added
    db::MemTable MsChosen;   // K_Code, K_UserCode, K_Name, K_Price, Kind, KindText: the list's goods
    grid::GridView* G_Kala;
    grid::GridView* G_Chosen;
    TGoodsFilter* LeftFilter;
    TGoodsFilter* RightFilter;
    QPushButton* B_LeftFilter;
    QPushButton* B_LeftNoFilter;
    QPushButton* B_RightFilter;
    QPushButton* B_RightNoFilter;
    QLineEdit* E_LeftName;
    QLineEdit* E_LeftCode;
    QLineEdit* E_RightName;
    QLineEdit* E_RightCode;
    QPushButton* B_AddTicked;
    QPushButton* B_AddAll;
    QPushButton* B_Remove;
    QPushButton* B_RemoveAll;
    QPushButton* B_Import;
    QGroupBox* P_Amount;     // "اعمال تخفيف براي ..."
    QComboBox* Cb_Kind;      // "درصد" 1, "مبلغ" 0
    ui::CurrencyEdit* E_Amount;
    QPushButton* B_AmountOk;
    QPushButton* B_AmountCancel;
    QPushButton* B_Ok;       // "تائيد     Ctrl+S"
    QPushButton* B_Cancel;   // "انصراف    Esc"

    void AddTicked();
    void AddAll();
    void ConfirmAmount();
    void CancelAmount();
    void RemoveFocused();
    void RemoveAll();
    void FilterLeft();
    void NoFilterLeft();
    void FilterRight();
    void NoFilterRight();
    void Import();
    void Confirm();
    void Cancel();
    // Reads both lists again (filters kept).
    void ReadLists();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override { Cancel(); }

private:
    void openPanel(const QString& caption, bool all);
    void applySearch();
    TRavuduRuleGoods& goods_;
    const TRavuduRuleGoods before_;   // Cancel puts this back
    bool addAll_ = false;
    bool leftFiltered_ = false, rightFiltered_ = false;
};
