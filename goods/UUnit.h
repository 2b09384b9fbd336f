#pragma once
// Units of measure: the list TFunit over the company data module's shared units table
// (TFDM1.TUnit, so the goods screens see a change at once). New units through New_Unit;1
// (the shared dialog's page Tb_Unit), a change written to the row directly with the goods
// of that first unit turned decimal when the unit is, deletion through Del_Unit;1. The tax
// identifier may be typed into the grid with the edit right. In branch mode and in an
// independent branch the units come from the centre: F2, F3 and F4 do nothing.

#include "core/UListForm.h"

class QToolButton;
class TPatternBox;

extern const TOperation kNewUnit;   // Sn_UnitID, U_Name, U_PointFlag, Tax_UnitID
extern const TOperation kEditUnit;  // U_Code1, Name, PointFlag, Tax_UnitID (and the decimal update)
extern const TOperation kDelUnit;   // UnitID

class TFunit : public TListForm {
    Q_OBJECT
public:
    explicit TFunit(QWidget* owner = nullptr);
    ~TFunit() override;

    QToolButton* B_Export;
    QPushButton* B_PrintList;

    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;

private:
    TPatternBox* search_;
};
