#pragma once
// The various goods reports TFRep_KalaVaroius (the main window's action RepKalaVarious):
// one window, sixteen reports under a menu of six groups (the side pane RzGroupBar1, the
// first two groups expanded, with the close button under it, behind a splitter), each
// report on a page of the page tree PAGE_KOLY under the title bar P_ASLY. The reports are
// rows of one catalogue (kVariousReports): menu group and item, tab and page, title, the
// family's statement and print, template group, grid key and chart template. A fresh
// window shows the menu only; choosing an item shows its page. F5 computes and Ctrl+P
// prints the page in view (the sub-page on the model/colour kardex), Esc closes.
//
// The list reports share one result query (TmpQuery); their families fill their rows'
// statements. The three kardex views read every warehouse the user sees, each on its kardex
// frame: the goods kardex (Tb_KKala, its goods item from the goods chooser Panel9), the
// model/colour kardex (Tb_TKala with the sub-pages P_KALA, P_MODEL, P_COLOR, the goods tree
// picker in model mode) and the batch kardex (Tb_EKala, the picker in batch mode). Choosing a
// kardex view discards the shown kardex result. TEST_MOD is set by choosing a report and
// by every change of a page's criteria (the period boxes too): a print computes first, and
// a computation its checks refuse prints nothing.

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "platform/db/Query.h"
#include "reports/inventory/UKardexView.h"

#include <QMap>

#include <functional>

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFRep_KalaVaroius;
namespace grid {
class GridBase;
class GridView;
}
namespace report {
class Report;
}
namespace ui {
class DigitEdit;
class LookupBox;
class SolarDateEdit;
}

// One report of the window.
struct TVariousReport {
    const char* group;      // the menu group
    const char* item;       // the menu item
    int tab;                // PAGE_KOLY's index
    const char* page;       // the page's name in its tab
    const char* title;      // into P_ASLY
    const char* templateGroup;
    const char* gridKey;    // the grid's name and its layout's key
    const char* chartTemplate;   // the fixed chart template; empty: none
    // A list report's family: its statement opened on TmpQuery with the page's criteria
    // bound (false: a check refused, its message shown), and what its print and chart set
    // in the template. Empty until the family is built.
    std::function<bool(TFRep_KalaVaroius&, db::Query&)> statement = {};
    std::function<void(TFRep_KalaVaroius&, report::Report&)> print = {};
    std::function<void(TFRep_KalaVaroius&, report::Report&)> chart = {};
    // What choosing the row sets besides the page (its lists, its columns).
    std::function<void(TFRep_KalaVaroius&)> choose = {};
};
const QList<TVariousReport>& VariousReports();

// The group and section family (URep_KalaVarousGroups.cpp) and the producer and model
// family (URep_KalaVarousMakers.cpp): the catalogue row with its statement, print, chart
// and choice filled.
TVariousReport GroupReportRow(TVariousReport r, int row);
TVariousReport MakerReportRow(TVariousReport r, int row);
TVariousReport ExpiryReportRow(TVariousReport r, int row);   // URep_KalaVarousExpiry.cpp

// What a list report's print or chart sets in its template: the query `query` (when the
// template has it) takes `statement` (empty: its own) and the values bound by name; the
// text object `textObject` shows `text`.
void FillVariousTemplate(report::Report& r, const QString& query, const QString& statement,
                         const QList<std::pair<QString, QVariant>>& values, const QString& textObject, const QString& text);

class TFRep_KalaVaroius : public TQxForm {
    Q_OBJECT
public:
    explicit TFRep_KalaVaroius(QWidget* owner = nullptr);

    enum TTab { TAB_EXP, TAB_SAZANDE, TAB_GROUP, TAB_ITEMS, TAB_MODEL_COLOR, TAB_Kardexs };
    enum TSub { P_KALA, P_MODEL, P_COLOR };
    bool TEST_MOD = false;

    QSplitter* Splitter;
    QLabel* P_ASLY;                 // the chosen report's title
    QStackedWidget* PAGE_KOLY;      // hidden until a report is chosen
    QStackedWidget* Tabs[6];        // PAGE_EXP, PAGE_SAZANDE, PAGE_GROUP, PAGE_ITEMS, PAGE_MODEL_COLOR, Page_Kardex
    QTreeWidget* RzGroupBar1;       // the menu
    QPushButton* B_Close;           // "بازگشت  Esc"

    // A list report's page: its criteria row (the family's), buttons and grid over TmpQuery.
    struct TListPage {
        QWidget* page = nullptr;
        QWidget* criteria = nullptr;
        QPushButton* compute = nullptr;
        QToolButton* print = nullptr;
        grid::GridView* grid = nullptr;
    };
    QList<TListPage> ListPages;     // the thirteen list reports, in the catalogue's order
    db::Query TmpQuery;             // the list reports' one result

    // The goods kardex in all warehouses (Tb_KKala).
    TKardexPage KKala;              // L_CODE_KALA_K, L_NAME_KALA_K; AzEdit_K, TaEdit_K
    TKardexView* cxGrid1;
    // The model/colour kardex (Tb_TKala) and its sub-pages.
    QStackedWidget* PAGE_KALA;
    TKardexPage TKala[3];
    TKardexView* cxGrid3;
    // The batch kardex (Tb_EKala).
    TKardexPage EKala;              // KCode_E, KName_E, LB_BatchNo, Lb_ManuDate, Lb_ExpDate
    TKardexView* cxGrid4;

    // The goods chooser over the window.
    QFrame* Panel9;                 // "انتخاب کالا"
    QLineEdit* E_Name;
    QLineEdit* E_Code;
    grid::GridView* G_Kala;
    QPushButton* B_Select;          // "انتخاب"
    QPushButton* B_PanelBack;       // "بازگشت"
    db::Query TKalaID;              // the chooser's goods

    QList<QAction*> ChartItems;     // "شكل نموداري گزارش" of every print button

    // The group and section pages (TAB_GROUP, TAB_ITEMS), by catalogue row: the group list
    // (MsGroup) and on a section page the section list, which holds the sections of the
    // page's group (MsItem).
    struct TGroupPage {
        ui::LookupBox* group = nullptr;
        ui::LookupBox* section = nullptr;
        db::Query* sections = nullptr;
    };
    QMap<int, TGroupPage> GroupPages;
    db::Query MsGroup;
    db::Query MsItem[2];
    bool BoxCountShown = false;     // the count in boxes, once shown, stays shown

    // The producer and model pages (TAB_SAZANDE, TAB_MODEL_COLOR), by catalogue row: the
    // producer list (MsSazandeh) and on the one-warehouse page the warehouse list
    // (TFDM1.TAnbarID).
    struct TMakerPage {
        ui::LookupBox* maker = nullptr;
        ui::LookupBox* warehouse = nullptr;
    };
    QMap<int, TMakerPage> MakerPages;
    db::Query MsSazandeh;

    // The expiry pages (TAB_EXP, rows 0 to 3): each page's optional warehouse (TFDM1.TAnbarID),
    // the specific date in both calendars kept equal, today shown on the past and near pages
    // (the server's date when the report is chosen), the days ahead, the goods labels of the
    // batches in stock (filled by the goods chooser).
    QMap<int, ui::LookupBox*> ExpWarehouses;
    ui::SolarDateEdit* DarDate;
    QDateEdit* cxDateEdit1;
    QLineEdit* cxMaskEdit1;         // past expiry: today, Solar and Gregorian
    QLineEdit* cxMaskEdit2;
    QLineEdit* cxMaskEdit3;         // near expiry: today, Solar and Gregorian
    QLineEdit* cxMaskEdit4;
    ui::DigitEdit* T_ROZ;           // the days ahead
    QLabel* L_CODE;
    QLabel* L_NAME;
    // The specific date checked: a valid Solar date written into the Gregorian box; else
    // "لطفاً يک تاريخ منطقي وارد نماييد" and the focus kept in DarDate.
    bool CheckExpiryDate();

    // The report of the catalogue's row in view; -1 before the first choice.
    int Current = -1;
    void Choose(int report);        // a menu item
    void Compute();                 // the page in view (F5)
    void Print();                   // the page in view (Ctrl+P)
    void Chart();
    // The goods chooser: `batches` lists the active goods with expiry dates (the batches in
    // stock), else the active goods (the goods kardex).
    void OpenChooser(bool batches);
    void TakeChosen();              // "انتخاب"
    void CloseChooser(bool took = false);   // "بازگشت"
    // The pickers of the model/colour and batch kardexes.
    void PickModel();
    void PickBatch();
    TSub SubPage() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildGroupPages();
    void buildMakerPages();
    void buildExpiryPages();
    void computeKardex();
    void printKardex();
    void clearKardexResults();
    void centreChooser();
    QToolButton* printButton(QWidget* parent, grid::GridBase* grid);
    void addChartItem(QToolButton* print);
    bool chooserForBatches_ = false;
};

inline const QString kMsgVariousDates = QStringLiteral("براي گزارش گيري بايد تاريخ ها بدرستي وارد شوند !");
