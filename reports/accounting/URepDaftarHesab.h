#pragma once
// The account book TFRepDaftarHesab ("گزارش دفتر حساب"): the lines of one account of any
// level of the chart over a period, with the brought-forward, the running balance, the
// period totals and the sums of the selected rows, on the account report frame
// (ledger/UAccountReport). The account is picked from one flat list of the whole chart
// (dbo.AccountBookPickList, the session user's visibility applied on the server); its
// level chooses the ledger function (dbo.usp_RepGoroh … dbo.usp_RepTafzil), the result
// table, the print and the labels of the levels above it (by the chart's level lengths).
//
// At the detail level the lines can be ticked as reconciled ("مغايرت گيري", behind
// FVerify_Bank): a tick clicked in the grid or a mark-all stores every listed line's tick
// through dbo.Set_RecVerify (the screen's kind 'DaftarHesab', the voucher set shown: the
// second set keeps its own ticks), then the book is computed again on the same line.
//
// Other screens open the book on an account through its public entry: SelectedAccCode,
// then FormInit (the openers below).

#include "ledger/UAccountReport.h"

class QGroupBox;

class TFRepDaftarHesab : public TFAccountReport {
    Q_OBJECT
    Q_PROPERTY(QString SelectedAccCode MEMBER SelectedAccCode)
public:
    explicit TFRepDaftarHesab(QWidget* owner = nullptr);

    QString SelectedAccCode;     // public: the account FormInit opens the book on
    QString GorohName;           // the chosen group's name (printed)
    int ViewVerifyKind = 0;      // detail level: 0 every line, 1 reconciled only, 2 unreconciled only
    bool CheckItemColor = false; // the balance of unreconciled lines drawn apart
    int Level = 0;               // the level of the chosen account (0 none yet)

    QGroupBox* PVerify;              // "مغايرت گيري  Ctrl+2" (detail level only)
    QCheckBox* ChkVerify;            // "مغايرت گيري": the switch
    QPushButton* BtnAllVerified;     // "انتخاب تمام آيتمها به عنوان بدون مغايرت"
    QPushButton* BtnAllUnverified;   // "انتخاب تمام آيتمها به عنوان مغايـــــــــــر"
    ui::RadioGroup* RgViewKind;      // " نوع نمايش "
    QCheckBox* ChkItemColor;         // "نمايش آيتمهاي چك نشده با رنگ ديگر"
    QFrame* PVerifyStore;            // laid out disabled: refresh and store the current ticks
    QPushButton* BtnRefreshView;     // "بروز رساني نمايش"
    QPushButton* BtnSaveCurrent;     // "ذخيره رفع مغايرت جاري"

    // The public entry: SelectedAccCode into the code search, then the lowest listed code
    // containing it chosen as by Enter. An empty code leaves the picker open.
    Q_INVOKABLE void FormInit();
    void OpenPicker(int level) override;
    void OpenPeriod() override;
    void SelectAccount() override;
    void Compute() override;
    void Print() override;
    const TLedgerKind& Report() const override;
    // The reconciliation switch: refused without FVerify_Bank.
    void SetVerifying(bool on);
    bool Verifying() const { return verifying_; }
    // Every listed line's tick stored (force: all of them as value), the book computed
    // again and the same line made current.
    void SaveVerifyStatus(bool force, bool value = false);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fillLabels(int level, const QString& code, const QString& name);
    TLedgerKind levels_[5];
    bool verifying_ = false;
    bool filling_ = false;       // the result is being filled (its posts are no ticks)
    bool saving_ = false;
    bool pendingInit_ = false;   // FormInit asked for before the screen was shown
};

// The openers of other screens, run through a screen opener: the year closing's book of an
// account (an open book is set on the account anew and brought to the front, through the
// opener given, else the main window's) and the personnel screen's book of the insurance
// payable account (an open book only to the front).
TActionDef AccountBookOpening(const QString& code, TScreenOpener* through = nullptr);
TActionDef InsuranceBookOpening();

void RegisterAccountBookScreen();

inline const QString kAccountBookKind = QStringLiteral("DaftarHesab");
