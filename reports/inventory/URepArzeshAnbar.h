#pragma once
// The value of one warehouse: TFRepArzeshAnbar ("FRepArzeshAnbar", action Arzesh_Anbar,
// which tests no right). Every goods item of the chosen warehouse with its quantity and value
// at the calculation date by the chosen method (A, F, L, P) through dbo.Arzesh_Anbar, the
// month-end states caught up first (dbo.Cost_Checkpoint_CatchUp); narrowed by one goods item
// (the goods panel, F2), a group, its section and a maker; footer sums of quantity and
// value. Computed on F5, after a goods choice and on a key in the warehouse or maker chooser
// with its list closed. Shift+F / F6 search the names (NewSearch starts false: the first
// search goes on from the row after the current one). Ctrl+P prints "RepAnbar_Arzesh" (the
// query "Rep" given only the filters chosen), the menu exports "cxGrid2".

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;
class QToolButton;
class TGoodsChooser;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

class TFRepArzeshAnbar : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepArzeshAnbar(QWidget* owner = nullptr);

    QString FindKCode;
    bool NewSearch = false;

    QLabel* L_DATE_NOW_ARZESH;
    ui::SolarDateEdit* DATE_ARZESH;
    ui::LookupBox* Co_Anbar;
    QLabel* L_CODE_KALA_ARZESH;
    QLabel* L_NAME_KALA_ARZESH;
    ui::LookupBox* CO_Group;
    ui::LookupBox* CO_Item;
    ui::LookupBox* CO_Maker;
    ui::RadioGroup* RadioGroup1;   // "نحوه ارزش گذاري : "
    QPushButton* B_Calc;
    QToolButton* B_Print;
    QPushButton* B_Back;
    grid::GridView* cxGrid2;
    TGoodsChooser* Chooser;
    db::Query MsRep;
    db::Query MsGroup, MsItem, MsMaker;

    QString ArzeshCode() const;    // "A", "F", "L", "P"
    void Compute();
    void Print();
    void OpenGoodsPanel();
    void SearchStep();
    void AskSearch();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

void RegisterWarehouseValueScreen();

inline const QString kMsgArzeshAnbarNoWarehouse = QStringLiteral("انبار را انتخاب نمایید");
