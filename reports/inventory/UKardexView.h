#pragma once
// The kardex frame TKardexView that every quantity kardex window shows: the result table
// (one row per ledger row of the period, each row's balance the server's, rounded to three
// decimals), its grid (filter row, no editing, the window's saved layout), the balance
// brought forward and the period's totals, the computation from dbo.MandehKala and the
// kardex function of the kind asked, the drill-down from a row to its document (a double
// click or the keypad's plus, by the focused column), the print of a kardex template and the
// grid's exports. The windows keep their own labels, period boxes and buttons; the period
// helpers below give them the inventory default, the checks and the stale mark (any change
// of a period box).
//
//   View = new TKardexView(this, "RepKardexKala");
//   View->UseLayout(objectName(), "cxGrid1");
//   WatchKardexPeriod({AzEdit_K, TaEdit_K}, [this] { TEST_MOD = true; });
//   if (CheckKardexPeriod({AzEdit_K, TaEdit_K}))
//       View->Compute({.kind = TKardexKind::Goods, .aCode = a, .kCode = k}, {AzEdit_K, TaEdit_K});

#include "platform/db/MemTable.h"

#include <QDate>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <utility>

class QGridLayout;
class QKeyEvent;
class QPushButton;
class QToolButton;
class QLabel;
class QLineEdit;
class TScreenOpener;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class SolarDateEdit;
}

// Which ledger a kardex reads: the goods item's (dbo.Kardex_Kala), its models and colours
// (dbo.Kardex_Model_Color), one batch (dbo.Kardex_Exp) or one serial (dbo.Kardex_Serial).
enum class TKardexKind : quint8 { Goods, ModelColor, Batch, Serial };

struct TKardexCriteria {
    TKardexKind kind = TKardexKind::Goods;
    QString aCode = {};    // empty: every warehouse below "900" that the session's user sees
    QString kCode = {};
    QString mCode = {};    // ModelColor: empty for the goods item as a whole
    QString cCode = {};    // ModelColor: empty for the whole model
    QString batch = {};    // Batch
    QString serial = {};   // Serial
};

// A window's two period boxes.
struct TKardexPeriod {
    ui::SolarDateEdit* from = nullptr;
    ui::SolarDateEdit* to = nullptr;
};

// Every change a person makes in either box calls `changed` (the window's TEST_MOD).
void WatchKardexPeriod(const TKardexPeriod& p, std::function<void()> changed);
// The inventory default: the from-date the fiscal year's first day when RepInventory_BdateKind
// is "BY", else RepInventory_DayAgo days back (only when it holds no valid date, unless
// `always`); the to-date today.
void SetKardexPeriod(const TKardexPeriod& p, bool always);
// The two date checks of a computation, each with its message and the focus on its box.
bool CheckKardexPeriod(const TKardexPeriod& p);
// A period box's date for a template's parameter: the day, or the text "Default".
QVariant KardexDateParam(const QString& solar);

// The depth of a model tree pick: 2 a colour, 1 a model, 0 the goods item, -1 nothing.
int KardexPickDepth(const QString& kCode, const QString& mCode, const QString& cCode);
// A batch's date from the picker (a date-time text) as a Solar date; any other text as it is.
QString KardexBatchDate(const QString& picked);

// A label of a kardex header showing a chosen code or name (framed, with the key's hint).
QLabel* NewKardexLabel(QWidget* parent, const char* name, const QString& hint = {});
// A kardex page's header and period: rows of labels (a caption and the label's name each),
// the period boxes with the from-date's caption, the page's own balance brought forward
// (none when `opening` is null) and the buttons "محاسبه مقادیر  F5", "چاپ گزارش  Ctrl+P"
// (its drop-down the exports) and "بازگشت  Esc".
struct TKardexPageSpec {
    QList<QList<std::pair<QString, const char*>>> rows = {};
    QString fromCaption = {};
    const char* from = "AzEdit_K";
    const char* to = "TaEdit_K";
    const char* opening = nullptr;
    bool enterComputes = false;   // Enter in the to-date computes
};
struct TKardexPage {
    QWidget* page = nullptr;
    QList<QLabel*> labels;     // in the page description's order
    TKardexPeriod period;
    QLineEdit* opening = nullptr;
    QPushButton* compute = nullptr;
    QToolButton* print = nullptr;
    QPushButton* back = nullptr;
    QLabel* Label(const char* name) const;
    QString Text(const char* name) const;   // the label's text, trimmed
    void ClearLabels() const;
};
// `hint(name)` gives a label its hint; Enter in the from-date goes to the to-date, in the
// to-date to the compute button (or presses it).
TKardexPage BuildKardexPage(QWidget* parent, const TKardexPageSpec& spec, const std::function<void()>& print,
                            const std::function<void(grid::ExportFormat)>& exportTo,
                            const std::function<QString(const QString&)>& hint = {});

// The keys of a kardex window: Esc, Ctrl+P, F5, F3, F2 (a key without its routine is not
// taken). True when the key was taken.
struct TKardexKeys {
    std::function<void()> close = {}, print = {}, compute = {}, warehouse = {}, goods = {};
};
bool KardexKeyPress(QKeyEvent* e, const TKardexKeys& keys);

// What a kardex print sets in its template.
struct TKardexTemplate {
    QString group = {};   // the template group ("RepKardex_Kala")
    QString query = {};   // the template's query ("Kardex")
    QList<std::pair<QString, QVariant>> params = {};   // set where the query has them
    QList<std::pair<QString, QString>> texts = {};     // text objects
    QStringList hidden = {};                           // text objects hidden
    // The period's Solar texts: the from-date into `fromText`, the to-date into "TaDate",
    // each when it is a valid date.
    void AddPeriodTexts(const QString& from, const QString& to, const QString& fromText = QStringLiteral("AzDate"));
};

class TKardexView : public QWidget {
    Q_OBJECT
public:
    // `table`: the result table's name ("RepKardexKala"). A valued view (the goods ledger
    // only) shows each row's values from the costing engine, the retail and production
    // numbers and the party, and drills down into those documents too.
    TKardexView(QWidget* parent, const QString& table, bool valued = false);
    const bool Valued;

    db::MemTable Result;
    grid::GridView* Grid;
    QLineEdit* E_MandeAzGhabl;   // "مانده کالا از قبل :" (hidden where the pages have their own)
    QLineEdit* EdInput;          // "جمع ورودي :"
    QLineEdit* EdOutPut;         // "جمع خروجي :"
    QLineEdit* EdMandeh;         // "مانده :"
    double MandehAzGhabl = 0, Sum_Enter = 0, Sum_Exit = 0;
    TScreenOpener* Dispatcher = nullptr;   // the documents' opener (the main window's when null)

    // The balance brought forward is shown in the pages' own boxes: the frame's is hidden.
    void HideOpening();
    // The kardex of the criteria over the period: the balances (the balance brought forward
    // into `opening`, the frame's own box when null) and the rows, the last one current.
    void Compute(const TKardexCriteria& c, const TKardexPeriod& p, QLineEdit* opening = nullptr);
    // No result: the table without rows, the balances cleared.
    void Clear(QLineEdit* opening = nullptr);
    bool HasRows() const;
    // The document behind the current row by the focused column: an invoice column its
    // invoice in the edit form, any other the row's receipt (a row with Vorodi) or dispatch
    // note (with Khoroji); a number 0 opens nothing; an open editor is replaced. A valued
    // view also opens the retail invoice's viewer (modal) and the production documents'
    // viewer (an open one only comes to the front), each only once its screen is built.
    void OpenDocument();
    // The grid's layout kept under the window's name and `key`, the design when none is kept.
    void UseLayout(const QString& form, const QString& key);
    void SetExportName(const QString& name);
    // The windows' width rule (a window wider than 877 pixels fits, else not): fitting, the
    // visible columns share the grid's width in the proportion of their own widths; not,
    // they keep their own widths.
    void FitColumns(bool fit);
    void ExportTo(grid::ExportFormat f);
    // False with "اطلاعاتي براي چاپ وجود ندارد" while there are no rows.
    bool PrintReady() const;
    // The template of the group with its query's parameters and texts, the balance brought
    // forward in "MGhabl" and the variable "mghabl".
    void Print(const TKardexTemplate& t);
    // The balance brought forward as the boxes show it.
    static QString Amount(double v);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void createTable();
    QString exportName_;
    QLabel* openingCaption_ = nullptr;
    QList<int> baseWidths_;   // the columns' own widths
};

struct TActionDef;
// The valued kardex's drill-downs into a retail invoice (its viewer modal, a new one every
// time) and a production document (the view right of production documents; an open viewer
// only comes to the front).
TActionDef KardexRetailAction(qint32 number);
TActionDef KardexProductionAction(qint32 number);

inline const QString kMsgKardexNoWarehouse = QStringLiteral("ابتدا انبار را وارد کنيد");
inline const QString kMsgKardexBadFrom = QStringLiteral("تاريخ شروع را درست وارد کنيد");
inline const QString kMsgKardexBadTo = QStringLiteral("تاريخ نهايي را درست وارد کنيد");
inline const QString kMsgKardexNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
