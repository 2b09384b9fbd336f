#pragma once
// The Radin scales' memory (TFSCale, "مديريت حافظه ترازوي رادين", one child window at a
// time): the scales above, the slots of the current scale below. The header bar makes,
// changes and deletes scales through TFScale_NE and New_Scale / Edit_Scale / Del_Scale; the
// button columns write a scale's PLU file, send it a message, or write one slot's file;
// "اختصاص کالا" opens the slot assignment (TFScale_PluList); the technical codes of the
// weighed goods come from Gen_ScaleCodes. The writers ask the goods edit right (211402).

#include "core/UListForm.h"
#include "platform/db/Query.h"

class QMenu;
class QPushButton;
class QToolButton;
class TPatternBox;

class TFSCale : public TListForm {
    Q_OBJECT
public:
    explicit TFSCale(QWidget* parent = nullptr);
    db::Query MsScale;   // Scale_ID, Scale_Name, Scale_IP, S_Location, Scale_Port, B_SendAll, B_Message
    db::Query MsPlu;     // the current scale's slots (dbo.ScaleSlots) with B_Send
    grid::GridView* G_Plu;
    QLineEdit* E_SearchKala;
    QPushButton* B_Assign;
    QToolButton* B_Export;
    QMenu* ExportMenu;
    QPushButton* B_GenCode;

    int CurrentScale() const;
    // The slot assignment on the current scale, then the slots read again.
    void AssignGoods();
    // The technical codes of the weighed goods, after the question.
    void GenerateCodes();
    // The current scale's message.
    void SendMessage();

private:
    void readSlots();
    TPatternBox* kalaFilter_;
};

void RegisterScaleScreens();
