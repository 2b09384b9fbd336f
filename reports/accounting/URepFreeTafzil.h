#pragma once
// The statement of one free detail account within one cost centre, TFRepFreeTafzil, on the
// account report frame (ledger/UAccountReport): the account is chosen in the free-detail
// picker (ledger/USearchFreeTafzil: a cost centre, then one of its free detail accounts),
// which gives the posting account of that pairing; its full name comes from
// dbo.AccFullName. Then the frame's period panel with the description and amount
// searches, the brought-forward, the lines with the running balance and the period totals,
// always with the closing vouchers (there is no closing-voucher choice), the first voucher
// set only. The footer of the nature column shows the nature of the period turnover.

#include "ledger/UAccountReport.h"

class TFRepFreeTafzil : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepFreeTafzil(QWidget* owner = nullptr);

    QString varStringStatus;   // the period turnover's nature, the footer of "تشخيص"

    // F2: the free-detail picker; on OK the account and its full name, then the period panel.
    Q_INVOKABLE void OpenPicker(int level) override;
    void Compute() override;

protected:
    void OpenStart() override;

private:
    void showStatus();
};

void RegisterCostCentreReportScreens();

inline const QString kFreeTafzilCaption = QStringLiteral("گزارش يک تفضيل يگانه در يک مرکز هزينه");
