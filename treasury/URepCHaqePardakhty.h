#pragma once
// TFRepCHaqePardakhty ("گزارش چکهاي پرداختي"): the company's paid cheques (their current
// rows, dbo.Rep_PCHeqe) by kind (all, not cleared, cleared, taken back), our bank, the
// payee, the due dates and the amount with its comparison, with the footer's sum and
// count; the search by cheque number from the first row or onward; the cheque's status on
// the status popup's paid-cheque page (F6); the print of group "P_CHeqe" and the four
// exports under the group's export switch. Delete anywhere resets the filters (the rows
// stay until the next computation). The cheque-book leaves open it for a leaf: the serial
// into cxTextEdit1, dxButton3Click (compute), SpeedButton1Click (search).

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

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
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgRpcBadFrom = QStringLiteral("تاريخ شروع سررسيد را درست وارد کنيد");
inline const QString kMsgRpcBadTo = QStringLiteral("تاريخ نهايي سررسيد را درست وارد کنيد");
inline const QString kMsgRpcToBeforeFrom =
    QStringLiteral("تاريخ انتهاي سررسيد از تاريخ ابتداي سررسيد بيشتر است و اين باعث گزارش اشتباه مي گردد");
inline const QString kMsgRpcNotFound = QStringLiteral("شماره مورد نظر يافت نشد");
inline const QString kMsgRpcNotFoundAgain = QStringLiteral("شماره مورد نظر ديگر يافت نشد");
inline const QString kRpcNoDate = QStringLiteral("0000/00/00");

class TFRepCHaqePardakhty : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepCHaqePardakhty(QWidget* owner = nullptr);

    ui::RadioGroup *RgKind, *RgCompare;
    ui::LookupBox* LkBank;
    QLabel* LPayee;
    QPushButton* BPayee;
    ui::SolarDateEdit *EdFrom, *EdTo;
    ui::CurrencyEdit* EdPrice;
    QLineEdit* cxTextEdit1;   // "جستجوي شماره چک:"
    QPushButton *BCompute, *BReset, *BSearch, *BStatus, *BBack;
    QToolButton* BPrint;
    grid::GridView* Grid;
    db::Query MsList, MsTotals, MsBanks;
    bool TEST_MOD = false;
    bool NewSearch = true;
    QString PayeeCode;

    // The filters' values as dbo.Rep_PCHeqe takes them (NULL: its DEFAULT).
    QVariantMap Arguments() const;
    void ChoosePayee();
    void Reset();
    void ShowStatus();
    void Print();
    void Export(grid::ExportFormat f);

public slots:
    // "محاسبه مقادیر  F5": the dates checked, then the report.
    void dxButton3Click();
    // "شروع به جستجو از محل فعلي".
    void SpeedButton1Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString dateOf(const ui::SolarDateEdit* e) const;
    bool shown_ = false;
};

void RegisterRepCHaqePardakhtyScreen();
