#pragma once
// The stock by group and section with a condition on the quantity: TFRepKalaMinMax
// ("FRepKalaMinMax", action Rep_KalaMinMax: per goods item with the last prices, dbo.RPT_Mojodi)
// and TFRepModelMinMax ("FRepModelMinMax", action Rep_ModelMinMax: per goods item, model and
// colour, dbo.RPT_Mojodi_Model), one window class whose differences are one table
// (TMojodiReportKind). The filters: the warehouses the user sees below "900", the group, its
// sections, the producer and the four goods properties by the business kind (the goods
// window only), each with its clear button; the quantity panel " موجودي " with its three
// radios (none chosen: no condition), the amount (passed as entered, an empty one as 0) and
// "پاك كردن مقادير ". The goods window computes at once after a change of the warehouse,
// group, producer or a property and after the clear buttons of the first four (a section
// alone computes nothing); the model window only on F5, its button and Enter in the amount,
// and reruns before a print when a criterion changed. The goods window's panel of negative
// stock (the check box "نمایش مرجع کالاها یا موجودی منفی") lists, for a row below 0, the
// sales behind it (dbo.fn_NegativebalanceSource), and is emptied on any other row.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class LookupBox;
}

// How many of the four goods property boxes the business kind shows: none for kinds below 2
// and 8 to 11, two for 3, one for 4 and 5, all four otherwise.
int ShownGoodsProperties(int businessKind);
// Whether a key in a filter list whose list is closed moves on to the next box: Enter and
// any typed character; not the keys that open, walk or clear the list, nor the window's.
bool MovesOnKey(const QKeyEvent* k);

struct TMojodiReportKind {
    QString form;           // "FRepKalaMinMax"
    QString caption;
    bool goods = true;      // the goods window: producer, properties, prices, negative stock
    QString printGroup;     // "RepMojodiKala"
    QString exportName;
};
const TMojodiReportKind& KalaMinMaxKind();
const TMojodiReportKind& ModelMinMaxKind();

class TFRepMojodiBase : public TQxForm {
    Q_OBJECT
public:
    TFRepMojodiBase(const TMojodiReportKind& kind, QWidget* owner);

    const TMojodiReportKind& Kind;
    bool TEST_MOD = true;
    ui::LookupBox* Co_Anbar;
    ui::LookupBox* Co_Group;
    ui::LookupBox* Co_Item;
    ui::LookupBox* Co_Sazande;      // the goods window only
    QWidget* PProperty;             // the goods window only
    QLabel* LProp[4];
    ui::LookupBox* CoProp[4];
    QPushButton* ClearButton[4];    // warehouse, group, section, producer
    QRadioButton* RZ_B;             // "بــزرگتر از ( > )"
    QRadioButton* Rz_E;             // "مــساوي ( = )"
    QRadioButton* Rz_S;             // "كوچكتر از ( < )"
    QLineEdit* ED_Mojodi;
    QPushButton* B_ClearAmount;     // "پاك كردن مقادير "
    QPushButton* B_Calc;            // "محاسبه مقادیر  F5"
    QToolButton* B_Print;
    QPushButton* B_Back;
    grid::GridView* cxGrid1;
    db::Query MsRep;
    db::Query MSAnbar, MsGroup, MsItem, MsMaker, MsProp[4];
    // The negative stock's sources (the goods window).
    QCheckBox* ChNegative;
    QWidget* PDetail;
    grid::GridView* ViewDetail;
    db::Query MsDetail;

    QString MeghdarKind() const;   // "M", "E", "L", or empty for none
    void Compute();
    void Print();
    void ClearAmount();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void changed(bool compute);
    void groupChosen();
    void followRow();
    void exportTo(grid::ExportFormat f);
    QWidget* afterGroup() const;
    QWidget* firstCondition() const;
};

class TFRepKalaMinMax : public TFRepMojodiBase {
    Q_OBJECT
public:
    explicit TFRepKalaMinMax(QWidget* owner = nullptr) : TFRepMojodiBase(KalaMinMaxKind(), owner) {}
};

class TFRepModelMinMax : public TFRepMojodiBase {
    Q_OBJECT
public:
    explicit TFRepModelMinMax(QWidget* owner = nullptr) : TFRepMojodiBase(ModelMinMaxKind(), owner) {}
};

void RegisterStockConditionScreens();
