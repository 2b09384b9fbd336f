#pragma once
// The slot assignment of the Radin scales (TFScale_PluList, "اختصاص کالا به ترازو", modal):
// the chosen scale's slots with their "ايجاد" (assign), "حذف" (empty) and "ارسال" (one
// slot's file) buttons, the keypad + and − keys, and the goods panel that offers the goods
// a slot may take: active, with a technical code or a barcode, a retail price above 0, in
// the user's goods visibility, and not yet in a slot of this scale. Each change goes to
// Set_ScaleSlot at once.

#include <QDialog>

#include "platform/db/Query.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TPatternBox;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
}

inline const QString kMsgScaleNoGoods =
    QStringLiteral("هيچ کالايي تعريف نشده است. لطفا ابتدا براي سيستم کالا ايجاد نمائيد");
inline const QString kMsgScaleSlotEmptied = QStringLiteral("ارتباط به درستی حذف شد.");
inline const QString kAskScaleSlotEmpty = QStringLiteral("آیا مطمئن به حذف هستید");

class TFScale_PluList : public QDialog {
    Q_OBJECT
public:
    TFScale_PluList(QWidget* owner, int scaleId);
    ui::LookupBox* Cb_Scale;
    grid::GridView* G_Slots;
    QPushButton* B_SendAll;
    QPushButton* B_Back;
    QGroupBox* P_Kala;
    QLineEdit* E_KalaCode;
    QLineEdit* E_KalaName;
    grid::GridView* G_Kala;
    QPushButton* B_Choose;
    QPushButton* B_PanelCancel;
    db::Query MsScales;  // Scale_ID, Scale_Name
    db::Query MsSlots;   // Plu_Num, ItemCode, K_Name1 and the button fields
    db::Query MsKala;    // the goods the current slot may take

    int ChosenScale() const;
    // The goods panel for the current slot (the empty-list text when there is none).
    void OpenPanel();
    // The panel's goods into the current slot.
    void ChooseGoods();
    // Empties the current slot after the question.
    void EmptySlot();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void readSlots();
    TPatternBox* codeFilter_;
    TPatternBox* nameFilter_;
};
