#pragma once
// The cash boxes (TFSandogh), expense headings (TFHazineh) and income headings (TFDaramad):
// one list screen with two pages, told apart by their kind. The list page holds the items
// the user's visibility list lets through, with new, change and delete; the statement page
// the statement of the chosen item's account (ledger/UAccStatement): the brought forward,
// the running balance with its side, the period totals, the selected rows' sums, rows
// drawn apart whose balance lies against the account's nature, the reconciliation ticks
// (stored through dbo.Set_RecVerify, behind the reconciliation right of the kind),
// drill-down to the voucher ("سند") and to the receipt or payment ("وجه"), print and
// export. The cash boxes' and banks' statements keep their grid's layout; the headings'
// do not. The income statement's ticks are changed only by the mark-all choices. The bank
// screen (treasury/UBank) is this screen of the kind Bank with pages of its own.

#include "core/UListForm.h"
#include "ledger/UAccStatement.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "treasury/UTreasury.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TFTreasuryList : public TListForm {
    Q_OBJECT
public:
    TFTreasuryList(QWidget* owner, TTreasuryKind kind);
    TTreasuryKind Kind() const { return kind_; }

    db::Query MSList;             // the items the user sees
    db::MemTable RepStatement;    // RepSandogh, RepHazineh, RepDaramad
    QLabel *L_Code, *L_Name;
    ui::SolarDateEdit* E_FromDate;
    ui::SolarDateEdit* E_ToDate;
    QPushButton* B_Refresh;
    QToolButton* B_PrintStatement;
    QToolButton* B_Export;
    QLabel *BF_Bedeh, *BF_Bestan, *BF_Mandeh, *BF_Tash;
    grid::GridView* G_Statement;
    QTabWidget* PBottom;
    QLabel *L_SumBedeh, *L_SumBestan, *L_Mandeh;
    QLabel *L_SelBedeh, *L_SelBestan, *L_SelMandeh;
    QCheckBox* Ch_Verify;          // " مغايرت گيري"
    ui::RadioGroup* Rg_ViewKind;   // "نوع نمايش"
    QCheckBox* Ch_Color;           // "نمايش آيتمهاي چك نشده با رنگ ديگر"
    ui::RadioGroup* Rg_MarkAll;
    QPushButton* B_SaveVerify;     // "ذخيره رفع مغايرت جاري"
    QPushButton* B_RefreshView;    // "بروز رساني نمايش"

    QString SelectedAccCode;       // the account whose statement is shown
    int AccStatus = 0;             // its nature: 0 debit, 1 credit
    int ViewVerifyKind = 0;        // 0 every line, 1 ticked, 2 unticked
    bool CheckItemColor = false;
    bool TEST_MOD = false;         // the range changed since the last refresh
    TAccStatement Sums;

    void RefreshStatement();
    // Stores the ticks: every row's own tick, or the value given for every row.
    void SaveVerifyStatus(bool force, bool value);
    // Opens the document behind the current row: the voucher on "سند", the receipt or
    // payment on "وجه".
    void DrillDown();

    void NewRecord() override;
    void EditRecord() override;
    void RefreshList() override;
    void PrintList() override;
    void ShowDetails() override;
    void Back() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Whether the page shown lets the item be changed and deleted (the list's).
    virtual bool EditsTheItem() const { return !OnDetailPage(); }
    // The statement's name on print ("BName", "SName", ...).
    virtual QString StatementTitle() const;
    // The statement's heading was filled from the current item.
    virtual void StatementShown() {}

private:
    void pageChanged();
    void updateSelectedSums();
    void setVerifyMode(bool on);
    bool mayVerify() const;
    QString field(const char* column) const;
    TTreasuryKind kind_;
};

class TFSandogh : public TFTreasuryList {
    Q_OBJECT
public:
    explicit TFSandogh(QWidget* owner = nullptr) : TFTreasuryList(owner, TTreasuryKind::Sandogh) {}
};

class TFHazineh : public TFTreasuryList {
    Q_OBJECT
public:
    explicit TFHazineh(QWidget* owner = nullptr) : TFTreasuryList(owner, TTreasuryKind::Hazineh) {}
};

class TFDaramad : public TFTreasuryList {
    Q_OBJECT
public:
    explicit TFDaramad(QWidget* owner = nullptr) : TFTreasuryList(owner, TTreasuryKind::Daramad) {}
};
