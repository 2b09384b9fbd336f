#pragma once
// The debtors' and creditors' lists TFRepBillList ("FRepBillList"): one window, opened by
// either action with its kind (TBillListOpen); only one list window at a time (the main
// window's one-list message brings the open one forward, its kind unchanged).
//   - the parties the user sees with a debit (debtors) or a credit (creditors) balance over
//     the year, as their statement ends on it (dbo.usp_List_Hesab: the party's debtors' and
//     creditors' accounts or all of them; the instalments box), copied into RepBillList with
//     an unbound tick column;
//   - the debtors' list alone: the ticks (one by one, or all by "انتخاب همه رکورد ها") with
//     their count and sum in the footer, the SMS of the balance to the ticked parties (the
//     template Rpt_BedehList_SmsText through SendSmsToAll, core/USms.h; the button stays
//     disabled while no SMS service is registered) and, in its drop-down, the payment links
//     (platform/net/PayLinkService, the gateway's stored password opened for the list's
//     right only to send);
//   - the note: its balloon on the code column, its edit by the ellipsis of the note column
//     (dbo.Set_Guy_Note, either list's right on the server), the code drawn apart while the
//     party has one;
//   - the drill-down: the party statement positioned on the party and computed over its
//     default period (OpenPartyStatement, reports/accounting/URepSoratHesabGuys.h);
//   - print "RepList" (the template's MS_ListKind), the chart "CH_List.fr3", the exports.
// The layout is kept per kind ("cxGrid3_True", "cxGrid3_False").

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/net/PayLinkService.h"

#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TNoteBalloon;
class TScreenOpener;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
}

// The kind the opening action gives: the debtors' list (true) or the creditors' (false).
struct TBillListOpen {
    bool BillListDebtors = true;
};

class TFRepBillList : public TQxForm {
    Q_OBJECT
public:
    TFRepBillList(QWidget* owner, const TBillListOpen& open);
    ~TFRepBillList() override;

    const bool BillListDebtors;
    bool TEST_MOD = true;           // the list is to be computed again before a print
    QPointer<TNoteBalloon> FactorAssist;

    QLabel* Label7;                 // the description (its panel hidden; its font serves the balloon and the dialog)
    QCheckBox* Chk_Aghsat;          // "اعمال اقساط در صورتحساب"
    ui::RadioGroup* Rg_AccKind;     // "انتخاب کد حساب ": ACC, All
    QFrame* P_SelectAll;            // the tick-all box's panel
    QCheckBox* Chk_SelectAll;       // "انتخاب همه رکورد ها"
    grid::GridView* cxGrid3;
    db::Query MsReport;             // dbo.usp_List_Hesab
    db::MemTable RepBillList;       // its rows with the tick "Chk"
    QPushButton* B_Compute;         // "محاسبه مقادیر   F5"
    QToolButton* B_Print;           // print, the chart and the exports below
    QToolButton* B_Sms;             // "ارسال پيامک", its drop-down the payment links
    QAction* N_PayLink;             // "ارسال پیامک لینک پرداخت"
    QPushButton* B_Back;            // "بازگشت  Esc"
    TScreenOpener* Dispatcher = nullptr;   // the statement's opener (the main window's when null)

    // The values the server takes.
    int ListKind() const { return BillListDebtors ? 0 : 1; }
    QString RepKind() const;
    int BillWithAghsat() const;

    void Compute();
    void PrintReport();
    void ShowChart();
    void SelectAll(bool on);
    void EditNote();
    // The double click and the keypad "+": the note's balloon on the code column, else the
    // party statement.
    void DrillDown();
    void SendSms();
    void SendPayLinks();
    // The ticked rows in list order, their count and the sum of their balances.
    QList<int> TickedRows() const;
    int TickedCount() const;
    Currency TickedSum() const;
    // The reference of a payment link: the party's code and the digits of the time.
    static QString PayLinkReference(const QString& code, const QDateTime& at);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void updateTickCaption();
    void loadRows();
    QString currentCode() const;
    bool filling_ = false;
};

// Where the payment links go: the master option PayLinkServiceURL unless a test sets one.
net::TPayLinkTransport& BillListPayLinkTransport();

void RegisterBillListScreen();

inline const QString kRightDebtorsList = QStringLiteral("301301");
inline const QString kRightCreditorsList = QStringLiteral("301302");
inline const QString kMsgBillListNoTemplate = QStringLiteral("هيچ الگويي براي ارسال پيامک تعريف نشده است.");
inline const QString kMsgBillListNoRecipient = QStringLiteral("موردي براي ارسال پيامک وجود ندارد!!");
inline const QString kMsgBillListSmsSent = QStringLiteral("پيامکهاي مورد نظر به درستي ارسال گرديد");
inline const QString kMsgBillListNoteCaption = QStringLiteral("ورود شرح");
inline const QString kMsgBillListNotePrompt = QStringLiteral("شرح");
inline const QString kBillListSelectAll = QStringLiteral("انتخاب همه رکورد ها");
