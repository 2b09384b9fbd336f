#pragma once
// The receipt and dispatch reports: TFRepHavaleh (action RepHavaleh, window "FRepHavaleh")
// and TFRepResid (action RepResid, "FRepResid"), one window class whose differences are one
// table (TGhabzReportKind: the server function, the captions, the party list's preset, the
// receipt's hidden "ش سند", the print families and their query object, the export name, the
// document opened and its kind). The lines of the kind's documents over a period, for one
// party or all and one goods item or all, line by line or summed per goods item and party:
//   - the scope (11 one goods item and one party, 12 one goods item and all parties, 21 all
//     goods and one party, 22 all goods and all parties) is worked out at every run and sets
//     the caption and the note, party and goods columns; scope 11 is always lines;
//   - the party picker: Ctrl+1 (either keyboard part), the first header section or a double
//     click on the party labels (which closes the result first); Ctrl+2 / the second section
//     / "حذف شخص" clear it; the goods chooser (TGoodsChooser): Ctrl+3, the third section, a
//     double click on the goods labels; Ctrl+4, the fourth section, "حذف کالا" clear it;
//     every change runs the report;
//   - F5, the run button and Enter in the to-date run; every criterion marks the window
//     stale (TEST_MOD) and a print reruns first;
//   - a double click or the keypad's plus on the number column "ش قبض" opens the document
//     (OpenGhabzDocument with Replace; number 0 opens nothing);
//   - print by the family of the scope and view kind, the exports under the group's switch,
//     the chart of the summed view (not in scope 11); the grid's layout "cxGrid1".

#include "core/UBaseForm.h"
#include "core/DocumentKinds.h"
#include "platform/db/Query.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TGoodsChooser;
class TScreenOpener;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace report {
class Report;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

struct TGhabzReportKind {
    QString form;             // "FRepHavaleh"
    QString function;         // "Rep_HavalehAnbar"
    QString word;             // "حواله": the captions' word
    QString designCaption;    // the caption before the first run
    int partyPreset = 0;      // the party list's kind (0 buyers, 1 sellers)
    bool nuSanad = false;     // the hidden column "ش سند"
    QString family;           // "Havale": the print families' stem and the templates' query object
    QString exportName;       // the export's proposed file name
    Type_EditGhbazAnbar document = Type_EditGhbazAnbar::ED_Havaleh_Kala;
    QString printCaption;
};
const TGhabzReportKind& HavalehReportKind();
const TGhabzReportKind& ResidReportKind();

class TFRepGhabz : public TQxForm {
    Q_OBJECT
public:
    TFRepGhabz(const TGhabzReportKind& kind, QWidget* owner);

    const TGhabzReportKind& Kind;
    bool TEST_MOD = true;
    TScreenOpener* Dispatcher = nullptr;   // the documents' opener (the main window's when null)
    int Scope = 22;                         // of the last run

    ui::SolarDateEdit* AzDate;
    ui::SolarDateEdit* TaDate;
    QLabel* L_TCode;          // the party's code and name (empty: all parties)
    QLabel* L_TName;
    QLabel* L_KCode;          // the goods item's K_Code and name (empty: all goods)
    QLabel* L_KName;
    QPushButton* Header[4];   // cxHeader1's sections: Ctrl+1 .. Ctrl+4
    QPushButton* B_DelGuy;    // "حذف شخص"
    QPushButton* B_DelKala;   // "حذف کالا"
    ui::RadioGroup* RadioGroup1;   // "همه داده ها", "بصورت سرجمع"
    QCheckBox* ChAnbar;       // "نام انبار"
    QCheckBox* ChGhabz;       // "ش قبض"
    QPushButton* B_Calc;      // "محاسبه مقادیر   F5"
    QToolButton* B_Print;     // print, with the exports and the chart
    QAction* ChartItem;       // "نمايش نموداري گزارش"
    QPushButton* B_Back;      // "بازگشت   Esc"
    grid::GridView* cxGrid1;
    db::Query MsRep;
    TGoodsChooser* PKala;

    bool WithGoods = true;    // the goods picker (the group and section window has none)

    bool Review_Report();     // the two date checks
    virtual void Calc_BYear();   // the run
    void Select_Guys(bool fromLabels = false);
    void Select_Kala(bool fromLabels = false);
    void ClearGuy();
    void ClearKala();
    void View_Cell();         // the document of the current row, on the number column
    virtual void Print();
    void PrintChart();
    int WorkScope() const;    // the scope of the choices as they are now

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The fourteen arguments of the table functions; a null one is no condition.
    struct TGhabzArgs {
        QString tot = QStringLiteral("0");
        QVariant tCode, kCode, maker, group, item, props[4], proKind, proCode;
    };
    // Runs the report with the period of the boxes, goes to its last row, clears TEST_MOD and
    // lays the grid out by the view kind.
    void runReport(const TGhabzArgs& a);
    // The print's start: a stale result run first (nothing when its checks refuse), an empty
    // one refused, the template of the family chosen and loaded, its "AzDate" and "TaDate"
    // texts set; null when there is nothing to print.
    report::Report* loadTemplate(const QString& family);
    static void setTemplateParam(report::Report& r, const QString& query, const char* param, const QVariant& v);

private:
    void viewKindLayout();
    void exportTo(grid::ExportFormat f);
    void updateChartItem();
    QString family() const;
};

class TFRepHavaleh : public TFRepGhabz {
    Q_OBJECT
public:
    explicit TFRepHavaleh(QWidget* owner = nullptr) : TFRepGhabz(HavalehReportKind(), owner) {}
};

class TFRepResid : public TFRepGhabz {
    Q_OBJECT
public:
    explicit TFRepResid(QWidget* owner = nullptr) : TFRepGhabz(ResidReportKind(), owner) {}
};

void RegisterGhabzReportScreens();
