#pragma once
// TFKalaMinMax: one window of three pages, each opened by its own action.
//   Tb_KalaMinMax  "حداقل و حداکثر موجودي کالا" (the goods screen's item): the minimum and
//                  maximum stock of every goods item in every warehouse the user sees, all,
//                  only below the minimum or only above a maximum that is not 0; F3 and F4 set
//                  them; the print group "RepKala_Min_Max" gets the list's statement in its
//                  query object "Kala".
//   Tb_RavuduPrice "قيمت گذاري کالاها در سطح فروش" (the two retail-pricing actions): the goods
//                  of one sales warehouse (codes below "900") by group, section and name with
//                  their retail price; F4 sets the price in every warehouse and the goods
//                  item's K_PrRe (through UpdateKalaPrices, so that its history is kept);
//                  the print group "RepKala_RavuduPrice".
//   Tb_PKala       "انتخاب کالا جهت تعیین پورسانت" (a child window of its own): the active goods
//                  the user sees, in two ticked lists, not counted for personnel commission
//                  and counted (Karmozd_Per above 0), and the arrows between them (1 and 0).
// The minimum and maximum and the retail page are modal and freed by their openers.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TGoodsFilter;

class TFKalaMinMax : public TQxDialog {
    Q_OBJECT
    Q_PROPERTY(QString Page READ Page WRITE SelectPage)
public:
    explicit TFKalaMinMax(QWidget* owner = nullptr);

    QStackedWidget* PageControl;
    QWidget* Tb_KalaMinMax;
    QWidget* Tb_RavuduPrice;
    QWidget* Tb_PKala;

    // The list of the first two pages.
    db::Query MsKala;
    db::StoredProc MsAnbar;             // the warehouses the user sees (the retail page's: below "900")

    // The minimum and maximum page.
    ui::LookupBox* LU_Anbar;
    ui::RadioGroup* Rg_View;       // all (F5), below the minimum (F7), above the maximum (F6)
    QPushButton* B_PrintMin;
    QPushButton* B_PrintMax;
    QPushButton* B_Print;          // "چاپ   Ctrl+P"
    QPushButton* B_SetMax;         // "        F4 = تعيين حداكثر مقدار كالا   "
    QPushButton* B_SetMin;         // "        F3 = تعيين حداقل مقدار كالا   "
    grid::GridView* GridMinMax;

    // The retail page.
    QLabel* Panel3;                // the heading the opener sets
    ui::LookupBox* LU_AnbarCode;
    TGoodsFilter* Filter;          // CxGroup, CxItem (the producer box is not shown)
    QLineEdit* E_NameSearch;       // "جستجوي نام کالا(F8) :"
    QLineEdit* E_CodeSearch;       // "جستجوي کد کالا:"
    QPushButton* B_NameFilter;     // "فيلتر گذاري = F6"
    QPushButton* B_NameClear;      // "حذف فيلتر = Delete"
    QPushButton* B_SetPrice;       // "        F4 = اصلاح قيمت کالا   "
    QPushButton* B_PrintRavudu;    // " چاپ ليست  Ctrl+P"
    grid::GridView* GridRavudu;

    // The commission page.
    db::Query MsNotChosen, MsChosen;
    db::MemTable MtNotChosen, MtChosen;
    grid::GridView* GridNotChosen;
    grid::GridView* GridChosen;
    QLineEdit* E_SearchNot;
    QLineEdit* E_SearchChosen;
    QCheckBox* Ch_AllNot;
    QCheckBox* Ch_AllChosen;
    QToolButton* B_ToChosen;
    QToolButton* B_ToNotChosen;

    QPushButton* B_Back;           // "بازگشت   Esc"

    QString Page() const;
    void SelectPage(const QString& page);

    // Reads the list of the page shown again with its conditions.
    void RefreshList();
    // F4 and F3 on the minimum and maximum page; F4 on the retail page.
    void SetMaximum();
    void SetMinimum();
    void SetRetailPrice();
    // Ctrl+P and the two print buttons (which first need rows).
    void PrintMinMax(bool needRows = false);
    void PrintRavudu();
    // The retail page's filters.
    void WarehouseChosen();
    void ApplyNameFilter();
    void ClearNameFilter();
    void CodeSearch(const QString& text);
    // The commission page: the ticked goods of one list into the other.
    void MoveTicked(bool toChosen);
    void RefreshCommission();
    // The statement and the warehouse condition the list is read with (for the print).
    QString ListStatement() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void FormShow() override;

private:
    void buildMinMaxPage();
    void buildRavuduPage();
    void buildCommissionPage();
    void bindList();
    void setLimit(bool maximum);
    void restoreLayout();
    bool currentRow() const;
    QString nameFilter_;
};
