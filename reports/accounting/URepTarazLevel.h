#pragma once
// The trial balances by level: every account of one level of the chart (group, general,
// subsidiary or detail) over a period, without choosing a parent account. Two child
// windows of one design:
//   TFTarazSix       "تراز دوره اي"  six columns: brought forward, within the period and
//                    the closing remainder (dbo.usp_RepTarazS); every voucher of the set or
//                    the window's own ticked ones (the core's voucher picker), sent as an
//                    array to the screen and to its print alike;
//   TFTarazAzmayesh  "تراز آزمايشي" two columns within the period and the remainder
//                    (dbo.usp_RepTarazF), every voucher.
// The main window opens each on the first voucher set or, by its "Grade2" actions, the
// second (Sanad_Kind). Enter on a row of levels 1 to 3 opens the periodic trial balance of
// the next pair pre-positioned on the row (TarazOpening, UTarazCore.h), with this window's
// set and period.
//
// States: the period panel PSearchOption open (the window starts so), the voucher picker
// S_Panel open (TFTarazSix), the result.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "reports/accounting/UTarazCore.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

// What one of the two windows is (the table of differences between them).
struct TTarazLevelKind {
    QString name;              // "FTarazSix"
    QString caption;
    bool six;                  // six columns and the voucher selection
    QString runCaption;        // the caption after a run: "<this>گروه از تاريخ " …
    QString activity;
    QString printGroup;        // "RepTarazS", "RepTaraz_F"
    QString nameBoxCaption;
    int helpContext;
};

class TFTarazLevel : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFTarazLevel(const TTarazLevelKind& kind, QWidget* owner);

    const TTarazLevelKind Kind;
    int Sanad_Kind = 1;
    bool TEST_MOD = false;
    TVoucherSelection MSTableData1;   // TFTarazSix: the vouchers of the last run (nullopt: every one)

    QFrame* TopPanel;
    QComboBox* CB_Level;             // "سطح حساب :"
    QLabel* AzLb;
    QLabel* TaLb;
    ui::RadioGroup* RG_Sanad = nullptr;        // TFTarazSix: "همه اسناد", "اسناد انتخابی"
    QPushButton* BtnSelectSanad = nullptr;     // TFTarazSix: "انتخاب سند"
    QCheckBox* chkWithCloseSanad;    // "همراه با سند بستن حساب ها"
    QCheckBox* CheckName;            // the account-name column
    QPushButton* BitBtn3;            // compute
    QToolButton* BitBtn4;            // print, the exports below
    QPushButton* BitBtn5;            // close
    grid::GridView* cxGrid1;
    db::MemTable Result;
    QFrame* cxHeader1 = nullptr;     // TFTarazSix: the strip under the grid

    QFrame* PSearchOption;
    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    ui::RadioGroup* RG_SKind;        // "  نحوه گزارش گيري  ": S_Kind
    QPushButton* BtnPeriodOk;
    QPushButton* BtnPeriodBack;

    TVoucherPicker* S_Panel = nullptr;        // TFTarazSix
    TScreenOpener* Dispatcher = nullptr;      // the drill-down's opener (the main window's when null)

    int Level() const;               // 1 group … 4 detail
    void OpenPeriod();
    void AcceptPeriod();
    void Print();
    void NextLevel();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void run();
    void periodBack();
    void setWorking(bool on);
    void centrePanels();
    void showPicker();
    void sanadModeChanged(int index);
    void fitFooterSums();
    void createResult(db::MemTable& t) const;
    TVoucherSelection selection() const;
    bool shown_ = false;
    QString loadedFrom_, loadedTo_;   // the period the voucher list was read for
};

class TFTarazSix : public TFTarazLevel {
    Q_OBJECT
public:
    explicit TFTarazSix(QWidget* owner = nullptr);
};
class TFTarazAzmayesh : public TFTarazLevel {
    Q_OBJECT
public:
    explicit TFTarazAzmayesh(QWidget* owner = nullptr);
};

void RegisterTarazLevelScreens();
