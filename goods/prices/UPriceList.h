#pragma once
// TFPriceList "ليست قيمت كالاهاي تمامي انبارها": a child window of the main window listing
// every active goods item with its stock in all warehouses, its prices and the value of
// its stock (KArzesh = All_Inventory × L_P_Kharid), by the list prices ("طبق ليست": K_PrFo,
// K_PrKH) or by the last prices of the invoices ("آخرين قيمت ها": dbo.LastPr_FO and
// dbo.LastPr_Kh over all warehouses); the company's PriceList_Def "LA" opens the second.
//
// The list is filtered on the server by group, section, producer, four goods properties
// and non-zero stock, and on the loaded rows by name and shown code (ApplySearchFilter);
// shown as a grid or as cards, with the goods' pictures (goods without a picture row are
// then left out); printed through the group "Rep_Pricelist" (its dataset "Price" gets the
// list's statement with the name, code, group, section, producer and stock conditions, not
// the properties) and exported. In the list-price view F4 changes the focused goods'
// prices (TFEditPrice; the price-list right, not in branch mode, the year active); a double
// click opens the goods kardex TFRepKardexKala through the registry (nothing while it is
// not registered; the kardex right).

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QListView>

class TScreenOpener;
class TGoodsFilter;
struct TActionDef;
namespace db {
class DataSetModel;
}

// The card view of a goods list: one card per row, its lines "caption : value" and, when
// pictures are shown, the goods' picture.
class TGoodsCards : public QListView {
    Q_OBJECT
public:
    explicit TGoodsCards(QWidget* parent = nullptr);
    void SetDataSet(db::DataSet* ds);
    db::DataSet* DataSet() const { return ds_; }
    void SetPictures(bool on);
    bool Pictures() const { return pictures_; }
    // The card's rows of a shown row, in order: caption and value.
    QList<std::pair<QString, QString>> CardRows(int viewRow) const;
    // The same as lines "caption : value".
    QStringList CardLines(int viewRow) const;
    // The dataset's cursor on the current card and back.
    void SyncSelection();

private:
    class Delegate;
    db::DataSet* ds_ = nullptr;
    db::DataSetModel* model_;
    bool pictures_ = false;
};

class TFPriceList : public TQxForm {
    Q_OBJECT
public:
    explicit TFPriceList(QWidget* owner = nullptr);

    db::Query MSKala;
    db::StoredProc MsProp[4];
    TGoodsFilter* Filter;          // CxGroup, CxItem, CxSazande
    ui::LookupBox* CoProp[4];      // CoProp1 .. CoProp4
    QWidget* PropPanel;
    QLineEdit* Ed_Filter;          // "نام كالا :"
    QLineEdit* ED_CodeFilter;      // " كد کالا :"
    ui::RadioGroup* Rg_Stock;      // " همه کالاها", "مخالف صفر"
    ui::RadioGroup* Rg_Price;      // "آخرين قيمت ها", "طبق ليست"
    QCheckBox* RzViewPic;          // "نمایش تصویر کالا"
    ui::RadioGroup* Rg_View;       // "بصورت جدول", "بصورت کارت"
    QPushButton* B_Back;           // "بازگشت  Esc"
    QPushButton* B_Compute;        // "محاسبه مقادیر  F5"
    QToolButton* B_Clear;          // hint "حذف فيلتر = Delete"
    QToolButton* B_Print;          // "چاپ گزارش   Ctrl+P" and the four exports
    QPushButton* cxHeader1;        // "F4 = اصلاح قيمت کالا" (the list-price view only)
    QStackedWidget* Pages;
    grid::GridView* View1;         // cxGrid1
    TGoodsCards* View2;
    // The opener of the kardex; the main window's when null.
    TScreenOpener* Dispatcher = nullptr;

    bool LastPriceView() const;
    // The list statement: its filter condition with the parameters GCode, SCode, MCode,
    // P1 .. P4, NonZero, and for the print Name and Code.
    QString ListStatement(bool forPrint) const;
    // Rebuilds the statement (the price view, the pictures) and applies the filter.
    void BuildList();
    // Reopens the list with the boxes' conditions; the grid or the cards take the focus.
    void ApplyFilter();
    // Empties every filter box but the stock choice and applies the filter again.
    void ClearFilter();
    void ApplyTextFilters();
    void ChangePrice();
    void OpenKardex();
    TActionDef KardexOpening() const;
    void Print();
    void ExportGrid(grid::ExportFormat format);
    void SetPictures(bool on);
    void SetCardView(bool on);
    void SaveLayout();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bindFilter(db::ParamList& p, bool forPrint) const;
    void focusList();
    bool hasRow() const;
};
