#pragma once
// The goods kardex TFRepKardexKala (the main window's action Kardex_Kala; the openers of the
// warehouse stock report, the price list and the invoice line dialog): every movement of
// one goods item in one warehouse over a period, in the ledger's order, with the balance
// brought forward ("مانده کالا از قبل"), the period's receipts and dispatches and the
// running balance, read from dbo.Kardex_Kala and dbo.MandehKala (the quantity kardex).
// F3 chooses the warehouse and then the goods item, F2 the goods item of the warehouse
// (both with the goods tree picker),
// F5 computes, Ctrl+P prints "RepKardex_Kala", the print button's menu exports under the
// group's switch, Esc closes; a double click or the keypad's plus opens a row's warehouse
// document. Any change of either date marks the report stale
// (TEST_MOD): a print then computes first, so that grid and paper show one period.

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "core/UScreenOpener.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class SolarDateEdit;
}

class TFRepKardexKala : public TQxForm, public TStepTaker {
    Q_OBJECT
public:
    explicit TFRepKardexKala(QWidget* owner = nullptr);

    bool TEST_MOD = false;          // a criterion changed since the last computation
    QString DefKalaCode, DefKalaName; // the goods item to choose first (the price list's)
    db::MemTable Result;            // the rows of the last computation, Mandeh rounded to 3 decimals
    double MandehAzGhabl = 0, Sum_Enter = 0, Sum_Exit = 0;

    QLabel* L_CODE_ANBAR_K;         // the warehouse's code
    QLabel* L_NAME_ANBAR_K;
    QLabel* L_CODE_KALA_K;          // the goods item's display code
    QLabel* L_NAME_KALA_K;
    QLabel* L_Anbar_Part;           // the goods item's shelf in the warehouse
    ui::SolarDateEdit* AzEdit_K;
    ui::SolarDateEdit* TaEdit_K;
    QPushButton* B_PISH_K;          // "محاسبه  F5"
    QToolButton* B_Print;           // "چاپ گزارش  Ctrl+P" with the exports
    QPushButton* B_Back;            // "بازگشت  Esc"
    grid::GridView* cxGrid1;
    QLineEdit* E_MandeAzGhabl_K;    // "مانده کالا از قبل :"
    QLineEdit* EdInput;             // "جمع ورودي :"
    QLineEdit* EdOutPut;            // "جمع خروجي :"
    QLineEdit* EdMandeh;            // "مانده :"

    // The goods code behind the shown display code.
    QString K_Code;

    Q_INVOKABLE void Select_Anbar();
    Q_INVOKABLE void Select_Kala();
    // The computation with the shown warehouse, goods item and period.
    Q_INVOKABLE void B_PISH_KClick();
    // Opened from a document line: the period from the inventory default, computed.
    Q_INVOKABLE void InitWhenCalledfromForm();
    void Print();
    // The document behind the current row, by the focused column (a double click, the
    // keypad's plus): a warehouse document through OpenGhabzDocument, an open viewer
    // replaced. The invoice editor is not built yet: an invoice column opens nothing.
    void OpenDocument();
    TScreenOpener* Dispatcher = nullptr;   // the documents' opener (the main window's when null)

    void TakeStep(const TScreenStep& step) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The goods tree picker on that page ("ANBAR" with the default goods item, "KALA_ONLY"
    // with the shown warehouse), its pick taken over.
    void pick(const QString& page);
    void takePick(const SKalaOnlyValue& v);
    void showTotals();
    void exportTo(grid::ExportFormat f);
    bool shown_ = false;
};

void RegisterInventoryReportScreens();

// The shelf name of the goods item in the warehouse (AnbarPart of its Inventory row), empty
// when there is none.
QString KardexShelfName(const QString& aCode, const QString& kCode);
// The kardex a stock list's row opens: one kardex at a time (an open one is freed), the
// row's warehouse, goods item and shelf, the period from three calendar months back to
// today, computed.
TActionDef KardexOfRowOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                              const QString& shelf);

inline const QString kMsgKardexNoWarehouse = QStringLiteral("ابتدا انبار را وارد کنيد");
inline const QString kMsgKardexBadFrom = QStringLiteral("تاريخ شروع را درست وارد کنيد");
inline const QString kMsgKardexBadTo = QStringLiteral("تاريخ نهايي را درست وارد کنيد");
inline const QString kMsgKardexNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
