#pragma once
// The journal TFRepRozname ("گزارشات دفتر روزنامه"): the vouchers of a period summarised at
// the level its opening names (TRozNameOpen: general, subsidiary or detail account, the
// standard journal form, or article by article), of the voucher set Sanad_Kind, from
// dbo.usp_RepRozname straight into the grid. It shares the account reports' period
// (ledger/UAccountReport.h), print, export, layouts (one per journal kind) and the voucher
// drill-down; it has no account picker, no brought-forward and no running balance.
//
// The main window's ten journal actions open it, one opening each (one journal at a time:
// an open one comes to the front with the two-kinds message, its kind unchanged).

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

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
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

// The level of the journal.
enum class TRozNameKind : quint8 { TrKoll, TrMoein, TrTafzil, TrEstandard, TrAll };

struct TRozNameOpen {
    TRozNameKind RozName_Kind = TRozNameKind::TrKoll;
    int Sanad_Kind = 1;          // 1 HeadS/Sanad, 2 HeadS2/Sanad2
};

class TFRepRozname : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepRozname(QWidget* owner = nullptr, const TRozNameOpen& open = {});

    const TRozNameKind RozName_Kind;
    int Sanad_Kind = 1;          // 1 HeadS/Sanad, 2 HeadS2/Sanad2

    QLabel* AzLb;
    QLabel* TaLb;
    QCheckBox* CheckBox2;        // "نام حساب"
    QCheckBox* CheckBox3;        // "شرح در سند"
    QPushButton* BitBtn3;        // compute
    QToolButton* BitBtn2;        // print, the exports below
    QPushButton* BitBtn1;        // close
    grid::GridView* Grid1;
    db::Query MSQuery1;
    QFrame* cxHeader1;           // the footer strip: opens the period panel

    QFrame* PSearchOption;
    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    ui::RadioGroup* RadioGroup1;
    QLineEdit* Edit1;            // "جستجو در شرح :"
    ui::CurrencyEdit* SEdit1;    // "جستجو در مبلغ :"
    QPushButton* dxButton1;      // "قبول"
    QPushButton* dxButton2;      // "بازگشت"

    // The journal kind's letter for the server ('k', 'm', 't', 'e', 'a') and its layout name.
    static QString KindLetter(TRozNameKind k);
    static QString LayoutGrid(TRozNameKind k);

    Q_INVOKABLE void OpenPeriod();
    void Accept();
    void Compute();
    void Print();
    void OpenVoucher();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void closePanel();
    void stretchNote();
    bool searches() const;       // the detail level and the article form search
    void exportTo(grid::ExportFormat f);
    bool shown_ = false;
};

// The kind of the journal made last (TrKoll before the first): the comprehensive journal's
// saved layout follows it.
TRozNameKind LastJournalKind();

void RegisterJournalScreens();
