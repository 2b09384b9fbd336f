#pragma once
// The periodic trial balances: for one parent account and one period, every account of the
// next level with its debit and credit brought forward (G_…), within the period (D_…) and
// its closing remainder (M_…). Three child windows, one per pair of levels:
//   TFRepTarazDovree_GK  a group's general accounts       ("تراز دوره اي گروه - کل")
//   TFRepTarazDovree_KM  a general account's subsidiaries ("تراز دوره اي کل - معين")
//   TFRepTarazDovree_MT  a subsidiary's detail accounts   ("تراز دوره اي معين - تفصيل")
// The main window opens each on the first voucher set or, by its "Grade2" actions, the
// second (Sanad_Kind). Enter on a row opens the next level pre-positioned on it
// (TarazOpening, UTarazCore.h), "+" the row's ledger (OpenLedger) in this window's set and
// period. The rows come from dbo.usp_TarazDovreHeadings with the window's one heading (the
// month totals through the period reader; a ticked selection from those vouchers' lines;
// the same statement reads many headings at once); the window's own ticked vouchers
// go with it as an array, every voucher as NULL.
//
// States: the account picker P_Code open (the window starts so, the period panel behind
// it), the period panel PSearchOption open, the voucher picker S_Panel open, the result.

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "reports/accounting/UTarazCore.h"

#include <QMap>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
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

// What one of the three windows is (the table of differences between them).
struct TTarazDovreeKind {
    QString name;            // "FRepTarazDovree_MT"
    QString caption;
    int level;               // the parent's level: 1 GK, 2 KM, 3 MT
    QString activity;        // the activity record's description
    QString next;            // the class Enter opens ("" for MT)
    int ledgerLevel;         // the ledger "+" opens: 2, 3 or 4
    QString plusCaption, enterCaption;
    QString computeCaption, closeCaption;
    int helpContext;
    // The current trial balances (URepTarazJari.h) share the window without a period: no
    // period labels or date boxes, the name filter alone in PSearchOption.
    bool period = true;
    QString nameField = QStringLiteral("AccName");   // the result's name column
    QString emptyListMessage{};   // an empty account list chosen from ("" : nothing happens)
    bool clearFilterResetsVouchers = false;   // removing the name filter goes back to every voucher
};

class TFRepTarazDovree : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
    Q_PROPERTY(QString GAccCode MEMBER GAccCode)
    Q_PROPERTY(QString KAccCode MEMBER KAccCode)
    Q_PROPERTY(QString MAccCode MEMBER MAccCode)
public:
    TFRepTarazDovree(const TTarazDovreeKind& kind, QWidget* owner);

    const TTarazDovreeKind Kind;
    int Sanad_Kind = 1;
    QString GAccCode, KAccCode, MAccCode;
    QString SelectedGroup, SelectedKoll, SelectedMoein;
    bool TEST_MOD = false;
    TVoucherSelection MSTableData1;   // the vouchers of the last computation (nullopt: every one)

    // The labels of the top panel, by level (1 group, 2 general, 3 subsidiary).
    QMap<int, QLabel*> LbCode, LbName;
    ui::RadioGroup* RG_Kind;         // " طريقه نمايش "
    ui::RadioGroup* RG_Sanad;        // "محاسبه گزارش"
    QPushButton* BtnSelectSanad;     // "انتخاب سند"
    QCheckBox* chkWithCloseSanad;    // "همراه با سند بستن حساب ها"
    QCheckBox* CheckBox3;            // " شرح در سند"
    QPushButton* BitBtn3;            // compute
    QToolButton* BitBtn4;            // print, the exports below
    QPushButton* BitBtn5;            // close
    QLabel* LB_AzDate;
    QLabel* LB_TaDate;
    QPushButton* BtnFilter;
    QPushButton* BtnClearFilter;
    grid::GridView* cxGrid1;
    db::MemTable Result;
    QFrame* cxHeader1;
    QFrame* TopPanel;
    QWidget* PeriodStrip;            // the strip above the grid: the period labels, the filter buttons

    QFrame* PSearchOption;
    QWidget* PeriodEdits;            // the panel's caption and date boxes
    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    QLineEdit* ED_Desc;
    QPushButton* BtnPeriodOk;
    QPushButton* BtnPeriodBack;

    QFrame* P_Code;
    QLineEdit* SEdit2;               // "عنوان حساب :"
    QLineEdit* SEdit3;               // "شماره حساب :"
    grid::GridView* DbGrid1;
    db::Query MsCode;
    QPushButton* BtnPickOk;
    QPushButton* BtnPickBack;

    TVoucherPicker* S_Panel;
    TScreenOpener* Dispatcher = nullptr;   // the drill-downs' opener (the main window's when null)

    Q_INVOKABLE void InitForm();
    void OpenPicker(int level);
    void ChooseAccount();
    virtual void OpenPeriod();
    virtual void AcceptPeriod();
    virtual void Compute();
    virtual void Print();
    void NextLevel();
    void OpenRowLedger();
    // The parent code sent to the server: SelectedGroup, SelectedKoll or SelectedMoein.
    QString ParentCode() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    virtual void run();
    void showPanel(QFrame* panel);
    void setWorking(bool on);
    void applyNameFilter();
    void clearNameFilter();
    void loadCodes(int level, bool byName);
    int pickerLevel_ = 1;

private:
    void hidePanel(QFrame* panel);
    void centrePanels();
    void pickerBack();
    void periodBack();
    void sanadModeChanged(int index);
    void exportTo(grid::ExportFormat f);
    void setLevelLabels(int level, const QString& code, const QString& name);
    bool initialised_ = false;   // InitForm ran (a drill-down): the show opens no picker
    bool shown_ = false;
};

class TFRepTarazDovree_GK : public TFRepTarazDovree {
    Q_OBJECT
public:
    explicit TFRepTarazDovree_GK(QWidget* owner = nullptr);
};
class TFRepTarazDovree_KM : public TFRepTarazDovree {
    Q_OBJECT
public:
    explicit TFRepTarazDovree_KM(QWidget* owner = nullptr);
};
class TFRepTarazDovree_MT : public TFRepTarazDovree {
    Q_OBJECT
public:
    explicit TFRepTarazDovree_MT(QWidget* owner = nullptr);
};

void RegisterTarazDovreeScreens();

inline const QString kMsgTarazBadFrom = QStringLiteral("تاريخ شروع را درست وارد کنيد");
inline const QString kMsgTarazBadTo = QStringLiteral("تاريخ نهايي را درست وارد کنيد");
inline const QString kMsgTarazBadFromLabel = QStringLiteral("تاريخ شروع گزارش را درست وارد کنيد");
inline const QString kMsgTarazBadToLabel = QStringLiteral("تاريخ پايان گزارش را درست کنيد");
inline const QString kMsgTarazNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
