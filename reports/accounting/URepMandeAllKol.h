#pragma once
// The parties' balances over all their accounts (dbo.GuyMandeh_AllCode: the year's debit and
// credit totals per account or per party, the closing vouchers left out), for one chosen
// party or every party, in two windows that differ in what surrounds the same call:
//   TFRep_GMandehAllCode "گزارش جامع تفضيل يگانه": the parties that have a record (inner
//     join), the balance and nature in both modes (equal totals: no nature), the detail
//     ledger of a row's account on a double click, no print;
//   TFRepMandeAllKol "گزارش مانده بدهکار و بستانکار اشخاص": every row (an account whose party
//     record is gone with an empty name), the summed mode by party code, the balance and
//     nature in the detailed mode only (equal totals: "بس"), the debit footer, the prints
//     "bed&bes_details" / "bed&bes_kol" with the window's mode and party.
// The party comes from the counter-party picker (core/UTarafHesab.h); "حذف شخص" clears it.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TScreenOpener;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
}

// What makes one of the two windows.
struct TPartyTotalsKind {
    const char* name;                 // "FRep_GMandehAllCode"
    QString caption;
    QStringList modes;                // the detailed mode's caption, the summed mode's
    bool innerJoin = true;            // only the parties that have a record
    bool summedByCode = false;        // the summed mode in party code order
    bool natureSummed = true;         // balance and nature in the summed mode too
    QString evenNature;               // the nature of equal totals
    QString detailedGrid, summedGrid; // the layouts' grid names
    bool prints = false;
    bool drillDown = false;
    bool exportsDetailed = false;     // the exports always write the detailed grid
    QStringList exportNames;          // by mode (one name: both)
};

class TPartyTotalsForm : public TQxForm {
    Q_OBJECT
public:
    TPartyTotalsForm(QWidget* owner, const TPartyTotalsKind& kind);

    const TPartyTotalsKind Kind;
    ui::RadioGroup* Rg_Mode;         // detailed (0), summed (1)
    QLabel* LbCode;                  // "کد شخص :"
    QLabel* LbName;                  // "نام شخص:"
    QPushButton* B_Remove;           // "حذف شخص"
    QStackedWidget* Pages;
    grid::GridView* GridD;           // the detailed mode's grid
    grid::GridView* GridS;           // the summed mode's
    db::Query MSRep;                 // the detailed mode's rows
    db::Query MSRepS;                // the summed mode's
    QPushButton* B_Compute;          // "محاسبه مقادیر  F5"
    QToolButton* B_Print;            // print, its drop-down the exports
    QPushButton* B_Back;             // "بازگشت  Esc"
    TScreenOpener* Dispatcher = nullptr;

    bool Summed() const;
    void Compute();
    // The picker over the parties (all preselected); the report runs again whatever came back.
    void ChooseParty();
    void RemoveParty();
    virtual void PrintReport() {}
    grid::GridView* CurrentGrid() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QString querySql(bool summed) const;

private:
    bool shown_ = false;
};

class TFRep_GMandehAllCode : public TPartyTotalsForm {
    Q_OBJECT
public:
    explicit TFRep_GMandehAllCode(QWidget* owner = nullptr);
    // A detailed row's account in its detail ledger (FR_Tafzil; an open one to the front).
    void OpenLedgerOfRow();
};

class TFRepMandeAllKol : public TPartyTotalsForm {
    Q_OBJECT
public:
    explicit TFRepMandeAllKol(QWidget* owner = nullptr);
    void PrintReport() override;
};

void RegisterPartyTotalsScreens();

inline const QString kMsgPartyTotalsNoParty = QStringLiteral("لطفا") + u'"'
                                              + QStringLiteral(" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
