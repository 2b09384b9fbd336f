#pragma once
// The colours of models: TFModel_Color ("تخصيص رنگ به طرح کالا") lists the models that come
// in colours, and beside the current one the colours it may still have and the colours it
// has. Giving a colour is Create_Model_Color;1, which makes the colour's stock rows beside
// the model's in every goods item and warehouse; taking it away is
// RemoveAssignColorFromModel;1, refused while the colour has movements with the model.
//
// Openers test the right to assign colours to models (UserAccess.F_ModelColor) first.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TAssignPanes;
class TProducerFilter;

extern const TOperation kCreateModelColor;            // M_Code, C_Code
extern const TOperation kRemoveAssignColorFromModel;  // M_Code, C_Code

class TFModel_Color : public TQxDialog {
    Q_OBJECT
public:
    explicit TFModel_Color(QWidget* owner = nullptr);

    db::StoredProc MsModel;   // M_Code, M_Name, M_Desc of the models with colours (:Maker, empty for all)
    db::StoredProc MsFree;    // C_Code, C_Name of the colours the current model has not (:M_Code)
    db::StoredProc MsChosen;  // C_Code, C_Name of the colours it has (:M_Code)
    TProducerFilter* Filter;
    QLineEdit* E_Search;       // "جستجوي طرح کالا:"
    grid::GridView* G_Model;
    grid::GridView* G_Free;    // "ليست رنگ هاي موجود براي طرح :"
    grid::GridView* G_Chosen;  // "ليست رنگهاي انتخاب شده براي طرح :"
    QGroupBox* Gb_Free;
    QGroupBox* Gb_Chosen;
    QPushButton* B_Assign;     // " تخصيص رنگ به طرح +"
    QPushButton* B_Remove;     // " سلب رنگ از طرح -"
    QPushButton* B_Back;

    // The current model's code; empty with no model.
    QString ModelCode() const;
    // The current available colour to the model, and the model's current colour away.
    void AssignColour();
    void RemoveColour();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openModels(const QString& producer);
    void modelChanged();
    void reopenColours();

    QString shownModel_;
    TAssignPanes* panes_ = nullptr;
};

// The screen as its openers show it: in the middle of the work area, modal, freed after.
void ShowModelColours(QWidget* owner);
