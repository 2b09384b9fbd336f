#pragma once
// The free detail accounts assigned to one cost centre (Exp_Code, set by the opener before
// Init): assign more (F2, the free-detail window's selection page) and remove one (F3).

#include "core/UListForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TPatternBox;

class TFAssignFreeTafzil : public TListForm {
    Q_OBJECT
public:
    explicit TFAssignFreeTafzil(QWidget* owner = nullptr);

    QLabel* LCenter;  // the cost centre's name
    db::StoredProc MSAssigned;  // FT_Code, FT_Name, Acc_Code
    QString Exp_Code;

    void Init();
    void NewRecord() override;
    void DeleteRecord() override;

private:
    TPatternBox* search_;
};
