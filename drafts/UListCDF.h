#pragma once
// TFListCDF ("FListCDF", "لیست سفارشات فروش"): the sales orders of a date range from this
// program, the web store and the Android application, filtered by type, maker and state
// (every value a bound parameter; the party's name searched in the client), their lines
// against the stock (short lines in the warning style), a countdown that refreshes the
// list, and the conversion of the current order into an invoice: F2 (the header shown) a
// sale, or an Android return order's sale return. The conversion reads the order again
// (one converted meanwhile is refused), fills the invoice window's parameters (the party,
// its balance), opens TFFactor on its own temporary invoice, copies the order into it
// (CDF_Draft: any result but 1 closes the invoice window again), offers a new order for the
// goods short in stock (a sale), shows the invoice window and disables this one until the
// invoice window announces that it closed (kInvoiceWindowClosed): then the list is read
// again. Orders of the web store and the Android application may be deleted here.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class TFFactor;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

inline const QString kMsgOrderConverted = QStringLiteral(
    "براي اين درخواست قبلاً عملكرد ثبت شده است.\r\n دیگر نمی توانید برای این درخواست فاکتور صادر نمایید ");
inline const QString kMsgOrderBadFrom = QStringLiteral("تاریخ شروع را درست وارد نمایید");
inline const QString kMsgOrderBadTo = QStringLiteral("تاریخ پایان را درست وارد نمایید.");
inline const QString kMsgOrderAskDelete = QStringLiteral("آیا مطمئن به حذف هستید ؟");
inline const QString kMsgOrderDeleted = QStringLiteral("سفارش فروش به درستي حذف شد ");
inline const QString kMsgOrderInvoiceOpen = QStringLiteral(
    "در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده نماييد\r\nابتدا فاکتور جاري را صادر نموده و يا از آن خارج "
    "گرديد");

class TFListCDF : public TQxForm {
    Q_OBJECT
public:
    explicit TFListCDF(QWidget* owner);
    ~TFListCDF() override;

    db::Query MsOrders, MsLines;
    db::Query MsTerms;   // the current order's proforma terms (H_PreFactor), for the labels

    QRadioButton *Rb_Sale, *Rb_Return;          // "فروش", "ب.فروش"
    QComboBox* Cb_Maker;                        // "ایجاد کننده درخواست "
    QComboBox* Cb_State;
    ui::SolarDateEdit *EdFrom, *EdTo;           // "از تاريخ :", "تا تاريخ :"
    QLineEdit* EdName;                          // "جستجوي نام :"
    QPushButton *B_Refresh, *B_Back, *B_Print, *B_Details, *B_Sale, *B_Return;
    bool CanDelete = false;   // the maker filter is the web store or Android: the delete column shows
    QCheckBox* Chk_Refresh;                     // "بروزرساني"
    QPushButton *B_30, *B_60;                   // "30 ثانیه", "یک دقیقه"
    QSpinBox* Sp_Seconds;
    grid::GridView *cxGrid7, *cxGridLines;
    QLabel *L_Total, *L_Items, *L_Note, *L_TDesc, *L_Description;
    QFrame* P_Details;
    QLabel *L_Title, *L_Tel, *L_Addr, *L_Exp, *L_Balance, *L_Garanty, *L_DetailDesc;
    QPushButton* B_DetailsBack;
    QTimer* Countdown;
    int Interval = 30;

    void RefreshList();                 // F5
    void ConvertToSale();               // F2 with the sale type
    void ConvertToReturn();             // F2 with the sale-return type
    void DeleteOrder();                 // the "حذف" button column of a web or Android order
    void ShowDetails(bool on);
    void SetInterval(int seconds);
    // The invoice window of the current conversion, while it is open.
    QPointer<TFFactor> Invoice;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void convert(bool sale);
    void printList();
    void filtersChanged();
    void openLines();
    void showLabels();
    void tick();

    bool refreshing_ = false;   // RefreshList reads the current row's lines once, at its end
};

void RegisterListCDFScreens();
