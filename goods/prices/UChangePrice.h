#pragma once
// "تغییر قیمت کالاهای انتخابی" (TFChangePrice): the prices of the goods ticked in a list,
// changed good by good: replaced by fixed amounts (page "جایگزینی قیمت", UpdateKalaPrices with
// -1 for a tier not ticked) or raised or lowered by a percentage or an amount with its
// rounding (page "اصلاح قیمت", UpdateKPriceByGroup;1 under "KC" with the goods code). The
// list: the active goods with their prices, filtered by name and code on the loaded rows
// and by group, section and producer on the server. After the loop the list is read again
// and, when no goods item failed, "تغيير قيمت با موفقيت انجام شد." is shown; then every
// amount, percent and tick is cleared.

#include "core/UBaseForm.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <array>

class TGoodsFilter;

class TFChangePrice : public TQxDialog {
    Q_OBJECT
public:
    explicit TFChangePrice(QWidget* owner = nullptr);

    db::Query MsKala;
    db::MemTable MtKala;           // the list with its tick column "Sel"
    grid::GridView* cxGrid1;
    QLineEdit* E_Name;             // "نام کالا :"
    QLineEdit* E_Code;             // " كد کالا :"
    TGoodsFilter* Filter;
    QPushButton* B_Filter;         // "فيلتر گذاري = F6"
    QPushButton* B_ClearFilter;    // "حذف فيلتر = Delete"
    QCheckBox* Ch_All;             // "انتخاب همه"
    QTabWidget* Pages;             // "جایگزینی قیمت", "اصلاح قیمت"
    QWidget* Tb_Replace;
    QWidget* Tb_Change;
    // The replace page, by tier in the order purchase, wholesale, retail, consumer, third,
    // fourth, fifth: the check boxes and the boxes cx_prKH, Cx_prFo, Cx_prRe, Cx_PrFo2 ..
    // Cx_PrFo5.
    std::array<QCheckBox*, 7> Replace{};
    std::array<ui::CurrencyEdit*, 7> Amount{};
    TPriceChangeBox* Change;
    QPushButton* B_Apply;          // "تائيد"
    QPushButton* B_Back;           // "Esc  بازگشت"

    void RefreshList();            // the server's conditions (F6)
    void ClearFilter();            // Delete
    void NameSearch();
    void CodeSearch();
    void TickAll(bool on);
    void Tick(const QString& code, bool on);
    QStringList TickedCodes();
    // "تائيد": the page's checks, the two questions, the loop. False when a check or a
    // question stopped it.
    bool Apply();
    bool CheckReplace();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void FormShow() override;

private:
    void applyLocalFilters();
    void clearEntries();
};
