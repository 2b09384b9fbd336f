#pragma once
// The consumption reports: TFRepUseKala ("FRepUseKala", action RepFz). The lines of the
// issued consumption, waste and shortage documents (the stock-take shortages too) between
// two dates through dbo.Rep_FZ, row by row or summed per goods item and account, narrowed by
// one goods item (Ctrl+1, the goods panel; Ctrl+2 all goods), one account (TFFindCode, a
// double click on the account labels; the report is computed again whether or not the
// picker was confirmed), a group, its section, a maker, the goods properties the business
// kind shows and, for business kind 8 only, an outside supplier. Computed once on show and
// on F5, a document-kind button, Enter in the end date, a goods or account chosen or
// cleared. The output form applies at the next computation. Ctrl+P prints "Rep_Fz".

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class TGoodsChooser;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

class TFRepUseKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepUseKala(QWidget* owner = nullptr);

    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    QLabel* Label11;               // goods code
    QLabel* Label9;                // goods name
    QPushButton* B_ClearKala;      // "حذف کالا"
    QLabel* Label3;                // account code
    QLabel* Label2;                // account name
    QPushButton* B_ClearAcc;       // "حذف شخص"
    ui::LookupBox* CxGroup;
    ui::LookupBox* CxItem;
    ui::LookupBox* cxSazande;
    ui::RadioGroup* RgProvider;    // " تامین کننده ": "داخلی", "خارجی"
    ui::LookupBox* CxBoExh;
    QWidget* PProp;
    QLabel* LProp[4];
    ui::LookupBox* CoProp[4];
    ui::RadioGroup* RgOutput;      // "همه داده ها", "بصورت سرجمع"
    ui::RadioGroup* RgKind;        // " انتخاب از فاکتورهاي  "
    QPushButton* B_Calc;
    QToolButton* B_Print;
    QPushButton* B_Back;
    grid::GridView* cxGrid1;
    TGoodsChooser* Chooser;
    db::Query MsRep;
    db::Query MsGroup, MsItem, MsMaker, MsBoExh, MsProp[4];

    // The document kind passed: 1 consumption, 2 waste, 3 shortage, 0 all.
    int FzKind() const;
    // The print variable Number of the business kind (0: not set).
    static int PrintNumber(int businessKind);
    bool Compute();
    void Print();
    void ChooseAccount();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void clearGoods();
    bool summedComputed_ = false;
};

void RegisterUseKalaScreen();

inline const QString kMsgUseKalaNoSupplier = QStringLiteral("تامین کننده را انتخاب نمایید");
