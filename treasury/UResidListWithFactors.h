#pragma once
// TFResidListWithFactors ("ليست وجوه دريافتي و فاکتورها"): how issued receipts and issued
// sale invoices settle each other, on two pages: the receipts with the invoices each was
// allocated to, and the invoices with the receipts that settled each. A receipt is
// allocated to one invoice by hand (dbo.AllocateVajhToFactor, under the receipt's lock: one
// allocation per receipt, its total never exceeded) and released
// (dbo.ReleaseVajhFromFactor). The settlement list opens it, once, with its payer-name
// filter.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPatternBox;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
}

// How the settlement list opens it.
struct TResidListWithFactorsOpen {
    QString payerName;      // the first page's payer-name filter; empty for none
};

extern const TOperation kAllocateVajhToFactor;
extern const TOperation kReleaseVajhFromFactor;

inline const QString kMsgRlfOneAllocation = QStringLiteral(
    "با توجه به فعال بودن سامانه مودیان ، امکان انتساب یک  رسید وجه به چندین فاکتور وجود ندارد");
inline const QString kMsgRlfNoData = QStringLiteral("داده اي براي انتخاب وجود ندارد.");
inline const QString kMsgRlfNoAmount = QStringLiteral("مبلغ دریافتی فاکتور انتخاب شده را وارد نمایید.");
inline const QString kMsgRlfNoExtra = QStringLiteral("مبلغ مورد محاسبه را وارد نمایید.");
inline const QString kMsgRlfNoSide = QStringLiteral("ماهیت مبلغ را مشخص نمایید.");
inline const QString kMsgRlfOverTotal = QStringLiteral(
    "با انتخاب اين فاکتور،مجموع مبلغ فاکتورهاي انتخابي با مبلغ رسيد وجه ناهمخواني پيدا مي کند.");
inline const QString kMsgRlfAskRelease = QStringLiteral("آيا مطمئن به حذف هستيد؟");
inline const QString kMsgRlfReleased = QStringLiteral("حذف اختصاص فاکتور بدرستي انجام شد.");

class TFResidListWithFactors : public TQxForm {
    Q_OBJECT
public:
    TFResidListWithFactors(QWidget* owner, const TResidListWithFactorsOpen& open = {});
    ~TFResidListWithFactors() override;

    db::Query MsVajh, MsVajhFactors, MsFactors, MsFactorVajh, MsOpen;
    QTabWidget* PageControl1;
    QRadioButton *Rb_All, *Rb_Open;            // "تمامي وجوه", "وجه های مرتبط نشده"
    QLineEdit *Ed_VajhNu, *Ed_PayerName, *Ed_FactorNu, *Ed_CustomerName;
    grid::GridView *cxGridVajh, *cxGridVajhFactors, *cxGridFactors, *cxGridFactorVajh;
    QPushButton *B_F2, *B_F3, *B_Close;
    // The allocation panel.
    QWidget* P_Allocate;
    QLabel* L_AllocateTitle;
    grid::GridView* cxGridOpen;
    ui::CurrencyEdit *Ed_HowMoney, *Ed_Extra;
    QCheckBox* Cb_Other;                       // "درج مبالغ دیگر"
    QComboBox* Co_Side;                        // "بدهکار" 'Bed', "بستانکار" 'Bes'
    QLineEdit* Ed_ExtraDesc;
    QPushButton *B_AllocateOk, *B_AllocateCancel;

    // Whether the installation's rights allow allocating (bit 1) or releasing (bit 8).
    static bool MayAllocate();
    static bool MayRelease();
    void LoadReceipts();
    void LoadInvoices();
    void Allocate();          // F2
    void ConfirmAllocate();   // "تاييد"
    void CloseAllocate();
    void Release();           // F3

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadAllocations();
    void loadInvoiceReceipts();
    bool receipt(int& nuVajh, QString& account, Currency& total) const;

    TPatternBox *payer_ = nullptr, *customer_ = nullptr;
    QString payerName_;
};

void RegisterResidListWithFactorsScreen();
