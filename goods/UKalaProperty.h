#pragma once
// The value list of one of the five goods properties (Kala_Prop1 .. Kala_Prop5, the shared
// tables TFDM2.MSKProp1 .. MSKProp5): search, add, rename, delete and choose. The goods
// editor opens it to choose a value (OK: ChosenId()); the main window opens it as a
// maintenance list with its choose button disabled. In branch mode the lists come from the
// centre: they can only be searched and chosen from. A value that a goods item uses cannot
// be deleted (the property's foreign key on KalaId).

#include "platform/widgets/Forward.h"

#include <QDialog>

class TPatternBox;
namespace db {
class Table;
}

enum TKalaPropertyType { KPT1, KPT2, KPT3, KPT4, KPT5 };

class TFKalaProperty : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int KalaProperty_Type READ kalaPropertyType WRITE setKalaPropertyType)
public:
    explicit TFKalaProperty(QWidget* owner = nullptr);

    TKalaPropertyType KalaProperty_Type = KPT1;
    int kalaPropertyType() const { return KalaProperty_Type; }
    void setKalaPropertyType(int t) { KalaProperty_Type = TKalaPropertyType(qBound(0, t, 4)); }

    QLineEdit* E_Search;
    grid::GridView* Grid;
    QPushButton* btnSet;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDel;
    QPushButton* btnBack;
    // The entry panel.
    QFrame* PEntry;
    QLabel* L_EntryTitle;
    QLineEdit* E_Name;
    QPushButton* btnEntryOk;
    QPushButton* btnEntryCancel;

    // The property's table, its key field and its caption.
    db::Table& Table() const;
    QString KeyField() const;
    QString Caption() const;
    // The value chosen (the current row's key); -1 without one.
    int ChosenId() const;

    void AddValue();
    void EditValue();
    void ConfirmEntry();
    void CancelEntry();
    void DeleteValue();
    void Choose();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum class Action { None, Add, Edit };
    void showEntry(bool on);
    void reread();
    Action action_ = Action::None;
    int rememberedId_ = -1;
    bool setWasOn_ = true;
    TPatternBox* search_;
};
