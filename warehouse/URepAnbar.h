#pragma once
// The stock of every active goods item held in one warehouse: TFRepAnbar (the main
// window's action MojodiInOneAnbar). A chooser over the warehouses the user sees picks the
// warehouse and the kind (every goods item, or only those whose stock is not 0); the list
// shows each goods item's stock, last prices (with the special right DeSodereSanad only),
// count in boxes (with the second unit only), and under it the detail of the current goods
// item: its models and colours, its expiry batches, its serials, each shown while the
// warehouse has such rows. Search by name (Shift+F, F6 on), prints of the groups
// "RepAllKala_Anbar_Moj" / "RepAllKala_Anbar_Kol" and the chart "CH_Allkala_Anbar_Kol.fr3",
// exports under the group's switch, and the goods kardex of a row (a double click), opened
// through the registry: nothing until the stock reports register TFRepKardexKala.

#include "core/UMessages.h"
#include "core/UBaseForm.h"
#include "core/UNameFind.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TScreenOpener;
struct TActionDef;

class TFRepAnbar : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepAnbar(QWidget* owner = nullptr);

    // The chosen warehouse and kind (0 every goods item, 1 only those with stock).
    QString A_Code, A_Name;
    int Kind = 0;
    bool TEST_MOD = false;        // the chooser was opened or its kind changed: applied before a print
    TNameFind Find;               // Shift+F, F6
    TScreenOpener* Dispatcher = nullptr;   // the kardex's opener (the main window's when null)

    db::Query MsMain;             // the main rows (:A_Code, :OnlyStock)
    db::Query MsModel;            // K_Code, M_Name, C_Name, T_Qty of the warehouse (:A_Code)
    db::Query MsExp;              // K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi (:A_Code)
    db::Query MsSerial;           // K_Code, SerialNu, Mojodi, BWar, EWar (:A_Code)

    QFrame* Pn_Chooser;           // "انتخاب انبار"
    grid::GridView* G_Anbar;      // TFDM1.TAnbarID
    ui::RadioGroup* Rg_Kind;      // "  نحوه گزارش گيري  "
    QPushButton* B_Choose;        // "انتخاب"
    QPushButton* B_ChooserBack;   // "بازگشت"
    QLabel* L_ACode;              // "کد انبار :"
    QLabel* L_AName;              // "نام انبار :"
    QPushButton* B_Back;          // "بازگشت  Esc"
    QPushButton* B_Calc;          // " محاسبه مقادیر F5"
    QToolButton* B_Print;         // "چاپ گزارش   Ctrl+P" with the exports and the chart
    grid::GridView* Grid;         // the main rows
    QTabWidget* Details;          // the detail levels of the current row
    grid::GridView* G_Model;      // "طرح", "رنگ", "تعداد"
    grid::GridView* G_Exp;        // "موجودي", "شماره بچ", "تاريخ ميلادي", "تاريخ فارسي"
    grid::GridView* G_Serial;     // "تاريخ پايان گارانتي", "تاريخ شروع گارانتي", "موجودي", "شماره سريال"
    QPushButton* K_Search;        // "Shift+F = جستجوي کالا"
    QPushButton* K_Chooser;       // " F2 = انتخاب انبار"

    void OpenChooser();
    // "انتخاب": the chooser's warehouse and kind.
    void ChooseWarehouse();
    void Refresh();
    void Print();
    void PrintChart();
    void Search();
    void SearchNext();
    void OpenKardex();
    // The kardex action a row opens (its fields and the computation).
    TActionDef KardexOpening(const QString& shelf) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadMain();
    void loadDetails();
    void followRow();
    void centreChooser();
    void exportTo(grid::ExportFormat f);
};

void RegisterRepAnbarScreens();

inline const QString kMsgRepAnbarNoWarehouse = QStringLiteral("هنوز هيچ انباري براي سيستم تعريف نشده است. \rلطفا")
                                               + u'"' + QStringLiteral(" ابتدا انبارها و کالاهاي خود را تعريف نماييد");
inline const QString kMsgRepAnbarChoose = QStringLiteral("لطفا انبار را انتخاب كنيد.");
inline const QString& kMsgRepAnbarNothingToPrint = kMsgNoDataToPrint;
