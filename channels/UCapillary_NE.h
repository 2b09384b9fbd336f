#pragma once
// The capillary-distribution dialog TFCapillary_NE. It holds, for now, its region page
// TB_Region, on which the region window creates and changes regions: the name Cx_RName
// (required), the parent L_ParentRegion (key GR_Id), the description E_RDsec, the visitor
// L_Visitor (key V_Code), the visit manager L_Manage (key P_Code) and the days between
// visits CX_Sch. Choosing a parent copies those of the parent's visitor, visit manager and
// interval that are set and locks them. The dialog writes nothing; its opener reads the
// boxes by their names after OK.

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class DigitEdit;
class LookupBox;
} // namespace ui

class TFCapillary_NE : public QDialog {
    Q_OBJECT
public:
    explicit TFCapillary_NE(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* TB_Region;
    QLineEdit* Cx_RName;
    ui::LookupBox* L_ParentRegion;
    QPlainTextEdit* E_RDsec;
    ui::LookupBox* L_Visitor;
    ui::LookupBox* L_Manage;
    ui::DigitEdit* CX_Sch;
    QPushButton* B_RegionOk;
    QPushButton* B_RegionCancel;

    db::Query MSRegion;    // GR_Id, GR_Name, GR_Visitor, GR_ManageOfVisit, GR_VisitSchID
    db::Query MSVisitor;   // V_Code, V_Name
    db::Query MSPersonel;  // P_Code, P_Name

    // The region page's OK: a name is required; for a new region (the parent box enabled)
    // each entered and enabled visit manager, visitor and interval is confirmed for all
    // sub-regions, and No returns to its box.
    void CHK_Region();
    // A parent chosen: its visitor, visit manager and interval (above 0), where set, are
    // filled in and locked; the others are unlocked.
    void L_ParentRegionPropertiesEditValueChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool styled_ = false;
};

void RegisterChannelScreens();
