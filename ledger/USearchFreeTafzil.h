#pragma once
// The picker of a cost centre's free detail account, in two steps: the cost centres
// (page Tb_Center), then the chosen cost centre's assignments (page Tb_Tafzil); its result
// is the assignment's posting account.
//
// The callers' contract (the voucher line dialog opens it with F4):
//
//   if (const auto c = ChooseFreeTafzil(this))   // modal, centred on the main window
//       useAccount(c->Acc_Code, c->Acc_Name);    // nothing when cancelled
//
// or, by hand: create it, set Page1 to Tb_Center, show it modally and, after OK, read the
// current row of MSTafzil (Acc_Code, Acc_Name); then free it.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <optional>

class TPatternBox;

struct TFreeTafzilChoice {
    QString Acc_Code;  // the assignment's posting account
    QString Acc_Name;
    QString ExC_Code;
    QString FT_Code;
    QString FT_Name;
};

class TFSearchFreeTafzil : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSearchFreeTafzil(QWidget* owner = nullptr);

    QStackedWidget* Page1;
    QWidget* Tb_Center;
    QWidget* Tb_Tafzil;
    QLineEdit* Edit1;  // "جستجو در کد :"
    QLineEdit* Edit2;  // "جستجو در نام :"
    QLabel* Label2;    // the chosen cost centre's name
    grid::GridView* G_Center;
    grid::GridView* G_Tafzil;
    db::Query MSCenter;  // ExC_Code, ExC_Name, ExC_AccCode
    db::StoredProc MSTafzil;  // Acc_Code, Acc_Name, ExC_Code, FT_Name, FT_Code

    // Confirms the current page: the cost centre chosen (on to its assignments) or the
    // assignment chosen (OK).
    void Confirm();
    // Back to the cost centres (F2, a double click on the title).
    void BackToCenters();
    // The current row of MSTafzil.
    TFreeTafzilChoice Choice() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void applyFilter();
    void clearBoxes();
    TPatternBox* codeKeys_;
    TPatternBox* nameKeys_;
};

// Opens the picker on the cost centres; the choice after OK.
std::optional<TFreeTafzilChoice> ChooseFreeTafzil(QWidget* owner);
