#pragma once
// The touch keys the sale stations show under their invoice (TouchKeyGroup, TouchKeyKala):
// TFTouchKey "انتساب کالا به کلید های صفحه Touch" lists the groups (at most six; F2 new,
// F3 delete with its keys, F4 rename, through TFTouchKey_NE and the groups' procedures) and
// shows the 24 keys of the current group as cards. The header strip's sections and their
// keys: Ctrl+2 puts a goods on the current key through the goods picker (a goods once per
// group), Ctrl+3 takes the goods off the key, Ctrl+4 changes the key's quantity (two
// decimals for goods sold by weight). Every key write is Set_TouchKey; the server decides
// the group count and the duplicate goods.

#include "core/UListForm.h"
#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace ui {
class CurrencyEdit;
}

class TFTouchKey_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFTouchKey_NE(QWidget* owner = nullptr);
    QLineEdit* E_Name;   // "نام سر گروه کلیدها :"

protected:
    // Enter in the name confirms, as Ctrl+S does.
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFTouchKey : public TListForm {
    Q_OBJECT
public:
    explicit TFTouchKey(QWidget* owner = nullptr);

    static constexpr int kKeys = 24;

    db::Query MsGroup;   // tkg_GID, tkg_GName
    db::Query MsKeys;    // the current group's keys: tkk_RID, K_Code, K_Qty, K_Name1, Point_Flag
    db::Query MsKala;    // the goods the user may put on a key: K_Code, ShownCode, ShownName, Point_Flag
    QLabel* L_Note;
    QToolButton* Keys[kKeys];
    QPushButton *B_AddKala, *B_RemoveKala, *B_EditQty;   // the header strip's sections
    QFrame* P_Kala;          // the goods picker
    QLineEdit* E_SCode;      // search by the shown code
    QLineEdit* E_SName;      // search by name
    grid::GridView* G_Kala;
    ui::CurrencyEdit* E_Qty; // "تعداد پیش فرض برای ثبت در فاکتور :"
    QPushButton* B_Choose;
    QPushButton* B_PickerBack;

    int CurrentGroup() const;
    // The current key (1 .. 24), and its row of MsKeys made current; 0 without a group.
    int CurrentKey();
    void SetCurrentKey(int key);
    void NewRecord() override;
    // Ctrl+2, Ctrl+3, Ctrl+4.
    void AddKala();
    void ChooseKala();
    void HidePicker();
    void RemoveKala();
    void EditQty();
    // The keys of the current group read again into the cards.
    void ReadKeys();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showCards();
    void centrePicker();
    int key_ = 1;
};

extern const TOperation kNewTouchGroup, kEditTouchGroup, kDelTouchGroup, kSetTouchKey, kPutTouchKey;

void RegisterTouchKeyScreens();
