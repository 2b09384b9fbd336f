#pragma once
// Stock and value at a date: TFRepArzeshKala, one window for four reports, each on a page of
// PAGE_KOL whose tabs are hidden; the main window's action chooses the page
// (RepMojodiOnDate 0, RepArzeshOnDate 1, RepCompareArzesh 2, Rep_KalaCostList 3) and runs
// PAGE_KOLChange. Page 0 the stock of the goods at a date per warehouse and shelf
// (dbo.D_Mojodi_OnDate), page 1 their value at a date by a chosen method (dbo.Arzesh_Kala),
// page 2 the average, FIFO and LIFO values of the stock of every warehouse side by side
// (dbo.Arzesh_List), page 3 the cost of the goods in stock (dbo.usp_KalaCostList). Each
// computation first lets the server build the month-end states it is missing
// (dbo.Cost_Checkpoint_CatchUp). F2 opens the goods panel (pages 0 and 1), F3 the warehouse
// list (page 0), F5 computes, Shift+F and F6 search the goods names (page 1), Ctrl+P prints
// the page (after a change of the filters, computing first), the print button's menu
// exports the page's grid and draws the chart (pages 0 and 1), Esc closes the panel or the
// window.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QFrame;
class TGoodsChooser;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

// Page 0's statement (:A_Code, :K_Code, :Requested_Date, :Today, :K_Group, :K_GroupItem,
// :K_Sazandeh, :ProKind, :ProCode): the stock rows at the date with their names, in order.
const QString& StockAtDateStatement();

class TFRepArzeshKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepArzeshKala(QWidget* owner = nullptr);

    bool TEST_MOD = true;         // the filters changed since the last computation
    QString ArzeshKind;           // the company's valuation kind, read when page 2 is entered
    QString FindKCode;            // the text of the goods-name search of page 1
    bool NewSearch = false;       // the next search step starts at the first row

    QTabWidget* PAGE_KOL;

    // Page 0: the stock at a date.
    QLabel* L_DATE_NOW_DATE;
    ui::SolarDateEdit* DATE_DATE;
    ui::LookupBox* LOOKUP_DATE;   // the warehouses the user sees
    QLabel* L_CODE_KALA_DATE;
    QLabel* L_NAME_KALA_DATE;
    ui::LookupBox* CxGroup;
    ui::LookupBox* CxItem;
    ui::LookupBox* CxSazande;
    ui::RadioGroup* RzRadioGroup1;   // " تامین کننده ": "داخلی", "خارجی"
    ui::LookupBox* CxBoExh;
    QPushButton* B_PISH_DATE;
    QToolButton* B_JAP_DATE;
    grid::GridView* cxGrid1;
    db::Query MsRep;

    // Page 1: the value at a date.
    QLabel* L_DATE_NOW_ARZESH;
    ui::SolarDateEdit* DATE_ARZESH;
    ui::LookupBox* Co_Anbar;
    QLabel* L_CODE_KALA_ARZESH;
    QLabel* L_NAME_KALA_ARZESH;
    ui::LookupBox* CO_Group;
    ui::LookupBox* CO_Item;
    ui::LookupBox* CO_Maker;
    ui::RadioGroup* RadioGroup1;     // "نحوه ارزش گذاري : "
    QPushButton* B_PISH_ARZESH;
    QToolButton* B_JAP_ARZESH;
    grid::GridView* cxGrid2;
    db::Query MsRepArzesh;

    // Page 2: the comparison of the methods.
    QPushButton* dxButton1;
    QToolButton* B_JAP_MOGHAESE;
    grid::GridView* cxGrid3;
    db::Query MsRepMoghaese;

    // Page 3: the cost list.
    QLineEdit* E_CostName;
    QPushButton* dxButton8;
    QToolButton* AdvGlowButton1;
    grid::GridView* cxGrid5;
    db::Query MSCostList;

    // The goods panel over the disabled pages (the shared goods chooser, its list the
    // goods of the stock page's warehouse when one is chosen).
    TGoodsChooser* PKala;

    db::Query MsGroup, MsItem, MsItem1, MSMaker, MsBoExh;

    Q_INVOKABLE void PAGE_KOLChange();
    void B_PISH_DATEClick();
    void B_PISH_ARZESHClick();
    void dxButton1Click();
    void dxButton8Click();
    void Print();                 // the current page's
    void ExportToChartClick();
    void OpenGoodsPanel();
    void SearchStep();            // one step of the goods-name search (F6)
    void AskSearch();             // Shift+F

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* stockPage();
    QWidget* valuePage();
    QWidget* comparisonPage();
    QWidget* costPage();
    grid::GridView* currentGrid() const;
    void catchUp();
    void groupChosen(ui::LookupBox* group, ui::LookupBox* item, db::Query& items, ui::LookupBox* maker);
    void printPage(int page);
    void exportTo(grid::ExportFormat f);
    QString arzeshCode() const;
    bool shown_ = false;
};

void RegisterValueReportScreens();

inline const QString kMsgArzeshBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد");
inline const QString kMsgArzeshNoSupplier = QStringLiteral("تامین کننده را انتخاب نمایید");
inline const QString kMsgArzeshNoGoods = QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد ") + u'\n'
                                         + QStringLiteral("ابتدا بايد کالا هاي خود را تعريف نماييد.");
inline const QString kMsgArzeshNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
inline const QString kMsgArzeshNoSearchRows = QStringLiteral("هيچ موردي براي جستجو وجود ندارد");
inline const QString kMsgArzeshNotFound = QStringLiteral("آيتم مورد نظر يافت نشد");
inline const QString kMsgArzeshNotFoundAgain = QStringLiteral("آيتم مورد نظر ديگر يافت نشد");
