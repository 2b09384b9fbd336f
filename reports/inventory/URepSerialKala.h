#pragma once
// The serial list TFRepSerialKala ("ليست تمامي سريال هاي موجود در سيستم", the main window's
// action RepListSerialKala): every serial number held in the warehouses below "900" that the
// user sees, of the goods the user sees, with its goods, warehouse, warranty dates and
// stock. F6 ("فيلتر گذاري") filters by the chosen goods group (the first two characters of
// the goods' K_GI), section (K_GI) and warehouse, each bound; F5 ("حذف فيلتر") empties the
// choosers and lists everything. The stock option and the two search boxes (serial, goods
// name) filter the loaded rows through one filter: the last one applied replaces the other.
// Enter or a double click on a row opens the serial kardex of that serial (modal); the
// print button says there is no template; its menu exports; Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class TScreenOpener;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class RadioGroup;
}

class TFRepSerialKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepSerialKala(QWidget* owner = nullptr);

    TScreenOpener* Dispatcher = nullptr;   // the serial kardex's opener (the main window's when null)

    ui::LookupBox* Co_Anbar;      // "انبار :"
    ui::LookupBox* CO_Group;      // "گروه کالا :"
    ui::LookupBox* CO_Item;       // "بخش کالا :" (enabled with a group)
    ui::RadioGroup* RG_Mojodi;    // "نمايش همه سريال ها" / "نمايش سريال هاي با موجودي بيشتر از صفر"
    QLineEdit* E_Serial;          // the serial search
    QLineEdit* E_Name;            // the goods name search
    grid::GridView* cxGrid1;      // "موجودي", "تاريخ پايان گارانتي", "تاريخ شروع گارانتي", "نام انبار", "نام کالا", "شماره سريال"
    QPushButton* B_Filter;        // "فيلتر گذاري = F6"
    QPushButton* B_NoFilter;      // "حذف فيلتر = F5"
    QToolButton* B_Print;
    QPushButton* B_Back;
    db::Query MsSerial;           // the serials (:K_Group, :K_Item, :A_Code)
    db::Query MsGroup, MsItem;

    void Filter();                // F6
    void ClearFilter();           // F5
    void OpenKardex();            // the current row's serial kardex

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load(const QVariant& group, const QVariant& item, const QVariant& warehouse);
    void applyStock();
};

inline const QString kMsgSerialListNoPrint = QStringLiteral("فايل چاپي براي اين قسمت در دسترس نمي باشد");
