#pragma once
// The goods of a warehouse section or shelf: TFRepPartKala ("FRepPartKala", action
// Rep_PartKala). On show the warehouse panel (the warehouses below "900" the user sees) lies
// over the disabled window; a warehouse chosen leads at once into the part choice
// (TF_AnbarPart on its choice page, any node choosable); a part confirmed sets the captions
// (section or shelf) and the shelf-name column by AP_HasChild and computes
// (dbo.Rep_PartKala: the goods placed on the part or on its direct children). F2 the
// warehouse panel, F3 the part choice (the warehouse panel while no warehouse is chosen),
// F5, Ctrl+P "RepPartKala" (variables Ap_ID and HasChild, memo MName), Esc.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
}

class TFRepPartKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepPartKala(QWidget* owner = nullptr);

    QLabel* LCode_Anbar;
    QLabel* LName_Anbar;
    QLabel* LCaptionCode_Part;   // "کد بخش:" / "کد قفسه:"
    QLabel* LCaptionName_Part;   // "نام بخش:" / "نام قفسه:"
    QLabel* LCode_Part;
    QLabel* LName_Part;
    bool AP_HasChild = false;
    grid::GridView* cxGrid1;
    QPushButton* B_Calc;
    QToolButton* B_Print;
    QPushButton* B_Back;
    db::Query MsRep;

    // The warehouse panel.
    QFrame* PAnbar;
    grid::GridView* G_Anbar;
    QPushButton* B_AnbarSelect;
    QPushButton* B_AnbarBack;
    db::Query MsAnbar;

    void OpenWarehousePanel();
    void TakeWarehouse();
    // The part choice; false when cancelled (nothing changed).
    bool ChoosePart();
    void Compute();
    void Print();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void closeWarehousePanel();
    void setPartCaptions();
};

void RegisterPartKalaScreen();

inline const QString kMsgPartKalaNoWarehouses = QStringLiteral("هيچ داده اي براي انتخاب وجود ندارد.");
