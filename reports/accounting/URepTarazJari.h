#pragma once
// The current trial balances: for one parent account, every account of the next level with
// its debit and credit over the vouchers of the year (every voucher of the set, or those
// ticked one by one) and its remainder. The periodic trial balance's window without a
// period (URepTarazDovree.h), one per pair of levels:
//   TFRepTarazJari_GK  a group's general accounts       ("تراز جاري گروه - کل")
//   TFRepTarazJari_KM  a general account's subsidiaries ("تراز جاري کل - معين")
//   TFRepTarazJari_MT  a subsidiary's detail accounts   ("تراز جاري معين - تفصيل")
// The rows come from dbo.usp_TarazJariHeadings with the window's one heading; the totals under the grid are the sums of that one
// result's rows, whatever the name filter (F6) shows. The voucher picker lists the set's
// headers, read once when the window is first shown or opened pre-positioned. Enter opens
// the next level pre-positioned (TarazOpening), "+" the row's ledger on its default period.

#include "reports/accounting/URepTarazDovree.h"

class TFRepTarazJari : public TFRepTarazDovree {
    Q_OBJECT
public:
    TFRepTarazJari(const TTarazDovreeKind& kind, QWidget* owner);

    QLabel* LbSumBedeh;    // "جمع بدهکار"
    QLabel* LbSumBestan;   // "جمع بستانکار"
    QLabel* LbMande;       // the net remainder
    QLabel* STash;         // its nature: "بدهکار", "بستانکار" or empty
    Currency SumBedeh, SumBestan, Mande;

    void OpenPeriod() override;
    void AcceptPeriod() override;
    void Compute() override;
    void Print() override;

protected:
    void run() override;
    void showEvent(QShowEvent* e) override;
};

class TFRepTarazJari_GK : public TFRepTarazJari {
    Q_OBJECT
public:
    explicit TFRepTarazJari_GK(QWidget* owner = nullptr);
};
class TFRepTarazJari_KM : public TFRepTarazJari {
    Q_OBJECT
public:
    explicit TFRepTarazJari_KM(QWidget* owner = nullptr);
};
class TFRepTarazJari_MT : public TFRepTarazJari {
    Q_OBJECT
public:
    explicit TFRepTarazJari_MT(QWidget* owner = nullptr);
};

void RegisterTarazJariScreens();

inline const QString kTarazNatureDebit = QStringLiteral("بدهکار");
inline const QString kTarazNatureCredit = QStringLiteral("بستانکار");
