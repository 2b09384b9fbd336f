#pragma once
// Service items and their groups: the groups list TFGroupS (modal, action NewGroupS) with its
// dialog TFGroupS_NE, the items list TFKalaS (a child window, action NewKalaS) and the item
// dialog TFKalaS_NE, which the service item picker opens too. Every write goes through the
// server's procedures (New_/Edit_/Del_KalaS_Group, New_/Edit_/Del_KalaS), each checking its
// right; an item's code comes from Last_KalaS_Code before its dialog shows.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
namespace ui {
class CurrencyEdit;
class LookupBox;
class RadioGroup;
}

extern const TOperation kNewGroupS;   // Ks_GName (the procedure numbers the group)
extern const TOperation kEditGroupS;  // Ks_GCode, Ks_GName
extern const TOperation kDelGroupS;   // Ks_GCode
extern const TOperation kNewKalaS;    // the item's columns (TFKalaS_NE's record)
extern const TOperation kEditKalaS;
extern const TOperation kDelKalaS;    // Ks_Code

// A service group's name (Ks_GName).
class TFGroupS_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFGroupS_NE(QWidget* owner = nullptr);
    QLineEdit* E_Name;
};

// Creates a service group through its dialog and kNewGroupS, with the messages of the run;
// true when one was made.
bool CreateServiceGroup(QWidget* owner);

class TFGroupS : public TListForm {
    Q_OBJECT
public:
    explicit TFGroupS(QWidget* owner = nullptr);
    ~TFGroupS() override;
    db::Query MsGroupS;
    QToolButton* B_Export;
};

// One service item: group, user code, unit, name, description, the tax box with its two
// percentages, the kind and the two prices; the code shown, never typed.
class TFKalaS_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFKalaS_NE(QWidget* owner = nullptr);

    ui::LookupBox* L_Group;
    QLabel* L_GroupCode;
    QToolButton* B_NewGroup;
    QLineEdit* E_UserCode;
    ui::LookupBox* L_Unit;
    QToolButton* B_NewUnit;
    QLineEdit* E_Name;
    QLineEdit* E_Desc;
    QCheckBox* Ch_Tax;
    QSpinBox* E_TaxRate;
    QSpinBox* E_DutyRate;
    ui::RadioGroup* Rg_Kind;  // purchase "0", sale "1", both "2"
    ui::CurrencyEdit* E_PrFo;
    ui::CurrencyEdit* E_PrKh;
    QLineEdit* E_Code;

    // The group and unit lists read again (a database error is the caller's).
    void OpenLists();
    // A new item: the lists and the next code from Last_KalaS_Code (the user code the same);
    // "000000" is told and the focus goes to cancel.
    void PrepareNew();
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void kindChosen();
    void taxTicked();
    void newGroup();
    void newUnit();
    db::Query groups_, units_;
    QLabel* taxLabel_ = nullptr;
    QLabel* dutyLabel_ = nullptr;
};

class TFKalaS : public TListForm {
    Q_OBJECT
public:
    explicit TFKalaS(QWidget* owner = nullptr);
    ~TFKalaS() override;
    db::Query MsKalaS;
    QToolButton* B_Export;
};

// Registers TFGroupS and TFKalaS under their class names.
void RegisterServiceItemScreens();
