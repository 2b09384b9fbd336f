#pragma once
// The stock of one goods item in every warehouse: TFRepKala (the main window's action
// MojodiInAllAnbar; the goods lines of the proforma and invoice windows through
// StockInAllWarehousesOpening). One row per warehouse below "900" that the user sees, with
// the shelf, the last prices (with the special right DeSodereSanad only), the count in boxes
// (with the second unit only), and under the current warehouse its models and colours, its
// expiry batches and its serials, each level shown only when the goods item has such rows.
// F2 opens the goods choice (name and code search, the report kind), F5 refreshes the
// goods item shown (and chooses while the choice is open), Ctrl+P prints
// "RepKala_AllAnbar_Kol" / "RepKala_AllAnbar_Moj", the print button's menu exports under the
// group's switch and draws the chart, a double click or the keypad's plus opens the goods
// kardex of the current warehouse, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QFrame;
class TGoodsChooser;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TScreenOpener;
struct TActionDef;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class RadioGroup;
}

class TFRepKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepKala(QWidget* owner = nullptr);

    bool TEST_MOD = false;        // the choice was opened or its kind changed since the last report
    TScreenOpener* Dispatcher = nullptr;   // the kardex's opener (the main window's when null)

    QLabel* Label2;               // "کد کالا :" (the goods code K_Code)
    QLabel* Label4;               // "نام کالا :"
    QPushButton* B_Calc;          // " محاسبه مقادیر    F5"
    QToolButton* B_Print;         // "چاپ گزارش Ctrl+P" with the exports and the chart
    QPushButton* B_Back;          // "بازگشت  Esc"
    grid::GridView* cxGrid1;      // the warehouses
    QTabWidget* Details;          // the detail levels of the current warehouse
    grid::GridView* G_Model;      // "تعداد", "نام رنگ", "نام طرح"
    grid::GridView* G_Exp;        // "موجودي", "تاريخ شمسي", "تاريخ ميلادي", "شماره بچ"
    grid::GridView* G_Serial;     // "تاريخ پايان پشتيباني", "تاريخ شروع پشتيباني", "موجودي", "شماره سريال"

    db::Query MsMain;             // the warehouses of the goods item (:K_Code, :OnlyStock)
    db::Query MsModel;            // its models and colours (:K_Code)
    db::Query MsExp;              // its expiry batches (:K_Code)
    db::Query MsSerial;           // its serials (:K_Code)

    // The goods choice over the disabled screen (the shared goods chooser with the report
    // kind under its list).
    TGoodsChooser* Pn_Kala;       // "انتخاب کالا"
    ui::RadioGroup* RG_Kind;      // "  نحوه گزارش گيري  "

    Q_INVOKABLE void FormInit();      // opens the goods choice
    Q_INVOKABLE void CreateReport();  // the report for the goods code of Label2
    void OpenPanel();
    void ClosePanel();
    void Refresh();                   // " محاسبه مقادیر    F5"
    void Print();
    void PrintChart();
    void OpenKardex();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadMain();
    void followRow();
    void exportTo(grid::ExportFormat f);
    int kind_ = 0;                // the report kind of the shown report
    bool shown_ = false;
};

// The opening of the goods lines of the proforma and invoice windows: right 301402, an
// open window brought to the front and nothing else, otherwise the report of that goods.
TActionDef StockInAllWarehousesOpening(const QString& kCode, const QString& kName);

inline const QString kMsgRepKalaNoGoods = QStringLiteral("هنوز هيچ کالايي براي سيستم تعريف نشده است. \rلطفا") + u'"'
                                          + QStringLiteral(" ابتدا انبارها و کالاهاي خود را تعريف نماييد");
inline const QString kMsgRepKalaChoose = QStringLiteral("کالای مورد نظر را انتخاب نمایید");
inline const QString kMsgRepKalaNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
