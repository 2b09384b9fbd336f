#pragma once
// The main window's notices: the counts behind the alert topics (cheques falling due,
// birthdays, stock out of its limits, unbalanced vouchers, ...), the notice of unsent
// web-shop invoices with its blinking link, the advertisement strip with its slider, and
// the operations that open the screens behind the notices. The operations go through the
// action dispatcher: while a screen is not built the operation does nothing.

#include "platform/db/SqlText.h"
#include "platform/widgets/Forward.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>

class QWidget;
class TActionDispatcher;
namespace db {
class Connection;
}
namespace net {
class IService;
}
namespace sys {
class Timer;
}

namespace notices {

// Each count takes the day its windows are measured from; day counts go to the server as
// integer parameters.
int UnsentWebInvoices(db::Connection& c);
// The number of the last voucher (highest M_Num) when it is not fixed, was entered before
// `today`, is balanced and not empty; 0 otherwise.
int LastUnfixedVoucher(db::Connection& c, const QDate& today);
int PaidChequesDue(db::Connection& c, const QDate& today, int days);
int ReceivedChequesDue(db::Connection& c, const QDate& today, int days);
// Received cheques in collection whose date lies `days` or more before `now`.
int ChequesLateInCollection(db::Connection& c, const QDateTime& now, int days);
int GoodsBelowMinimum(db::Connection& c);
int GoodsAboveMaximum(db::Connection& c);
int UnbalancedVouchers(db::Connection& c);
// Sale invoices whose settlement date has passed and that are not wholly paid.
int OverdueInvoices(db::Connection& c, const QDate& today);
int InstalmentsDue(db::Connection& c, const QDate& today, int days);
int LoanInstalmentsDue(db::Connection& c, const QDate& today, int days);
int CommitmentsDue(db::Connection& c, const QDate& today, int days);
// Phone-book entries whose birthday lies from `today` to `today` + `days`, the window
// running over the end of the year.
int BirthdaysWithin(db::Connection& c, const QDate& today, int days);
// Sale invoices not yet sent to the tax system whose time to send ends in `days` days.
int InvoicesToSendForTax(db::Connection& c, const QDate& today, int days);

// The phone book's filter (its macro `Filtering`) for the birthdays of the next `days`
// days, measured from the server's date.
db::SqlText BirthdayCondition(int days);

// The picture bytes of an advertisement: after an 8-byte header (words 1 and 256, then
// the length of the rest) when it has one, else all of them.
QByteArray AdvertisementPicture(const QByteArray& bytes);

} // namespace notices

class TNotices : public QObject {
    Q_OBJECT
public:
    // The panels go on `panel` (the right-hand panel); `company` gives the company
    // connection (null while there is none).
    TNotices(QWidget* panel, TActionDispatcher& actions, std::function<db::Connection*()> company);

    // Unsent web-shop invoices.
    QWidget* PShowWebFactor;
    QLabel* SumWebFactor;
    sys::Timer* ShowColor;      // 2 s, while unsent invoices exist
    // Makes ShowTimer the handler of the shared module's 120-second timer and starts it.
    void AttachWebTimer(sys::Timer& timer);
    void ShowTimer();
    void ShowColorTimer();
    void SumWebFactorClick();

    // The advertisement strip.
    struct AksRecord {
        QString AName;  // comment: link caption and slider hint
        QString ALink;
    };
    static constexpr int kMaxAdvertisements = 256;
    QWidget* Panel1;
    QLabel* img2;         // the slider: shows one picture at a time
    QLabel* RzURLLabel1;  // the link
    sys::Timer* Timer1;   // 10 s
    QList<AksRecord> AksRecords;
    int SliderIndex() const { return index_; }
    int PictureCount() const { return int(pictures_.size()); }
    QString LinkOfLabel() const { return link_; }
    // Fills the strip from the service; a failing service: a message, the strip keeps
    // what was added.
    // `obtain` gives the service's proxy (step one of the loading, inside its failure
    // handling).
    void LoadAdvertisements(const std::function<net::IService*()>& obtain);
    bool AddAdvertisement(const QByteArray& bytes, const QString& link, const QString& comment);
    void Timer1Timer();
    void img2Change();
    // Opens the shown advertisement's link in the desktop's browser (web addresses only).
    void img2DblClick();

    // Notice operations: each opens its screen, pre-set for the notice.
    void ShowSanad(int nuSanad);
    void ShowPCheqe(int dayAfterToday);
    void ShowDCheqe(int dayAfterToday);
    void ShowInFlow(int dayBeforeToday);
    void ShowKalaLessFromMin();
    void ShowKalaMoreThanMax();
    void ShowNotBalanceSanad();
    void ShowNotLiquidFactor();
    void ShowNotPayGhest(int dayAfterToday);
    void ShowNotPayLoan(int dayAfterToday);
    void ShowFutureCommiment(int days);
    void ShowTelephone(int days);
    void ShowTaxSend(const QDate& rdate);
    void ViewGuysBill(const QString& guyCode, const QString& guyName);
    void ViewPersonnelBill(const QString& perCode, const QString& perName);
    // The reminder pop-up for one reminder; on OK with its snooze chosen a one-time copy
    // of the reminder is added for the minutes given, and on any OK the reminder
    // assistant re-reads the reminders and is armed again. Nothing while the pop-up is
    // not built.
    void ViewReminder(int taskId);

    // The names of the notice actions in the dispatcher.
    static QStringList ActionNames();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void addActions();
    void run(const QString& name);
    void showMinMax(bool maximum);
    void showPicture();
    TActionDispatcher& actions_;
    std::function<db::Connection*()> company_;
    QList<QPixmap> pictures_;
    int index_ = -1;
    QString link_;
    bool countFailed_ = false;
    // The values the open operations hand to their screens.
    int days_ = 0;
    int number_ = 0;
    QDate date_;
    QString code_, name_;
};
