#pragma once
// Units of measure: the list TFunit over the company data module's shared units table
// (TFDM1.TUnit, which watches Unit1, so the goods screens see a change at once) and the
// dialog TFUnit_NE. New units through New_Unit;1, a change written to the row directly with
// the goods of that first unit turned decimal when the unit is, deletion through
// Del_Unit;1. The tax identifier may be typed into the grid with the edit right. In branch
// mode and in an independent branch the units come from the centre: F2, F3 and F4 do nothing.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/widgets/Forward.h"

extern const TOperation kNewUnit;   // Sn_UnitID, U_Name (Name), U_PointFlag (PointFlag), Tax_UnitID
extern const TOperation kEditUnit;  // U_Code1, Name, PointFlag, Tax_UnitID (and the decimal update)
extern const TOperation kDelUnit;   // UnitID (U_Code1)

// A unit's name, whether it takes decimals, its tax identifier (Name, PointFlag, Tax_UnitID).
class TFUnit_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFUnit_NE(QWidget* owner = nullptr);
    QLineEdit* NAME_UNIT;
    ui::RadioGroup* Rg_Point;  // not decimal, decimal
    QLineEdit* Cx_TaxCode;
    bool Validate() override;
};

// The new unit's record for kNewUnit, from the dialog (false when it was cancelled).
bool AskNewUnit(QWidget* owner, TRecord& rec);

class TFunit : public TListForm {
    Q_OBJECT
public:
    explicit TFunit(QWidget* owner = nullptr);
    ~TFunit() override;

    QToolButton* B_Export;
    QPushButton* B_PrintList;

private:
    TPatternBox* search_;
};
