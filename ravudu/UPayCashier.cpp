/*
 * Lists the cashiers' money movements and lets the user narrow them by day and kind, record a new
 * one and delete one. The range bar holds the filter: its callback runs readList, which binds the
 * bar's values to MsPay and then refreshes the list. Recording goes through the modal
 * TFPayCashier_NE, and deleting goes through the kDelCashierPayment operation, which takes its
 * arguments from the current row. MsPay must therefore have its parameters bound before it becomes
 * the list's data set, and must keep selecting the columns that the delete needs.
 */
#include "ravudu/UPayCashier.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UDayRangeBar.h"
#include "ravudu/UPayCashier_NE.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The movement, its articles, its direct operation and its link; 10 deleted.
const TOperation kDelCashierPayment{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_CashierPayment;1"),
    .args = {TArg("CP_ID", "ChP_rId"), "PSh_HID", TArg("Ch_Code", "ch_code"), TArg("Chr_Code", "chr_Code")},
    .outcomes = {{-2, QStringLiteral("سند حاوی ثبت این انتقال وجه قطعی شده است. امکان حذف وجود ندارد")},
                 {-1, QStringLiteral("شماره ی مورد نظر صحیح نمی باشد")},
                 {-10, QStringLiteral("حذف انتقال وجه با مشکل مواجه شد")}},
    .failure = QStringLiteral("حذف انتقال وجه با مشکل مواجه شد"),
    .error = kMsgIssueDatabaseError,
    .errorDetail = true,
    .done = QStringLiteral("حذف انتقال وجه با موفقیت انجام شد."),
    .changes = {QStringLiteral("CashierPeymant")},
};

}  // namespace

// Builds the list on the base form's own buttons and grid. The search box and the tab bar are
// hidden, since this list has one page and is narrowed through the range bar instead.
TFPayCashier::TFPayCashier(QWidget* owner) : TListForm(owner, CmdNew | CmdDelete | CmdExport)
{
    setObjectName(QStringLiteral("FPayCashier"));
    setWindowTitle(QStringLiteral("دریافت و پرداخت وجه به صندوقدار"));
    setMinimumSize(800, 600);
    PageControl->tabBar()->hide();
    L_Search->hide();
    E_Search->hide();
    B_New->setText(QStringLiteral("ثبت  F2 "));
    B_Delete->setText(QStringLiteral("حذف   F3"));
    B_Back->setText(QStringLiteral("بازگشت   Esc"));

    // The bar must exist before the first readList below, because readList binds through it. The
    // order of the three captions gives the 0, 1 and 2 that the query tests as :Kind.
    Bar = new TDayRangeBar(*this, {QStringLiteral("همه وجوه"), QStringLiteral("پرداخت وجه"), QStringLiteral("دریافت وجه")}, 0,
                           [this] { readList(); });
    // These point at the bar's own widgets, so a change made through them is a change of the bar's
    // filter.
    Rg_Kind = Bar->Kinds;
    E_AzDate = Bar->AzDate;
    E_TaDate = Bar->TaDate;
    B_Filter = ui::Named(new QPushButton(QStringLiteral("اعمال فيلتر"), Tb_List), "B_Filter");
    B_NoFilter = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر"), Tb_List), "B_NoFilter");
    Bar->Row->addWidget(B_Filter);
    Bar->Row->addWidget(B_NoFilter);

    MsPay.SetConnection(&FDM1->MSConnection1);
    // With :Dated false the day test passes for every row. With it true both end days count in
    // full, because Pay_Date is cast to a date first: a movement at 23:50 on :TaDate is still
    // listed. The left joins keep a movement whose cashier, cash box, account or voucher row is
    // not found, while the inner join on Pos_ShiftH drops one without its shift. ChP_rId, PSh_HID,
    // ch_code and chr_Code are also arguments of the delete, so they must stay in the select list
    // even if their columns go from the grid.
    MsPay.SetSQL(QStringLiteral(
        "SELECT p.ChP_rId, p.PayKind, CASE p.PayKind WHEN 'P' THEN 'پرداخت' ELSE 'دریافت' END AS PayKindName, p.PayValue, "
        "p.Pay_DNuInSanad, hs.M_Num AS Pay_NuSanad, btrim(a.Acc_Name) AS Acc_Name, c.Ch_Name, r.Chr_Famil, r.Chr_Name, "
        "dbo.pdate(s.ShiftDate) AS ShiftDate, p.PayDesc, dbo.pdate(p.Pay_Date) AS Pay_ShDate, p.PayTime, p.AccCodeTaraf, "
        "p.ch_code, p.chr_Code, s.PSh_Desc, p.PSh_HID "
        "FROM dbo.CashierPeymant p JOIN dbo.Pos_ShiftH s ON s.PSh_ID = p.PSh_HID "
        "LEFT JOIN dbo.Cashier r ON r.Chr_Code = p.chr_Code LEFT JOIN dbo.Cash c ON c.Ch_Code = p.ch_code "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = p.AccCodeTaraf LEFT JOIN dbo.HeadS hs ON hs.A_Num = p.Pay_NuSanad "
        "WHERE (NOT :Dated OR p.Pay_Date::date BETWEEN :AzDate AND :TaDate) "
        "AND (:Kind = 0 OR (:Kind = 1 AND p.PayKind = 'P') OR (:Kind = 2 AND p.PayKind = 'D')) "
        "ORDER BY p.ChP_rId DESC"));
    // Binds the parameters before MsPay is handed to the list, so that the query has its filter
    // values when it is opened.
    readList();
    SetListDataSet(&MsPay, QStringLiteral("ChP_rId"));
    Grid->SetColumns({{QStringLiteral("PayKindName"), QStringLiteral("نوع پرداخت"), 80, true, true},
                      {QStringLiteral("PayValue"), QStringLiteral("مبلغ"), 100, true, true},
                      {QStringLiteral("Pay_DNuInSanad"), QStringLiteral("شماره انتقال"), 80, true, true},
                      {QStringLiteral("Pay_NuSanad"), QStringLiteral("شماره سند"), 70, true, true},
                      {QStringLiteral("Acc_Name"), QStringLiteral("نام طرف حساب"), 130, true, true},
                      {QStringLiteral("Ch_Name"), QStringLiteral("نام صندوق"), 100, true, true},
                      {QStringLiteral("Chr_Famil"), QStringLiteral("صندوقدار"), 100, true, true},
                      {QStringLiteral("ShiftDate"), QStringLiteral("تاریخ شیفت"), 80, true, true},
                      {QStringLiteral("PayDesc"), QStringLiteral("شرح"), 220, false, true},
                      {QStringLiteral("Pay_ShDate"), QStringLiteral("تاریخ"), 80, false, true},
                      {QStringLiteral("PayTime"), QStringLiteral("زمان"), 70, false, true},
                      {QStringLiteral("AccCodeTaraf"), QStringLiteral("کد طرف حساب"), 90, false, true},
                      {QStringLiteral("ch_code"), QStringLiteral("کد صندوق"), 70, false, true},
                      {QStringLiteral("chr_Code"), QStringLiteral("کد صندوقدار"), 70, false, true},
                      {QStringLiteral("Chr_Name"), QStringLiteral("نام صندوقدار"), 90, false, true},
                      {QStringLiteral("PSh_Desc"), QStringLiteral("شرح شیفت"), 160, false, true},
                      {QStringLiteral("PSh_HID"), QStringLiteral("کد شیفت"), 60, false, true}});
    Grid->SetExportName([] { return QStringLiteral("دریافت و پرداخت وجه به صندوقدار"); });
    SetCommand(CmdDelete, {.op = &kDelCashierPayment, .confirm = QStringLiteral("آیا مطمئن به حذف هستید؟")});
    // The rights are functions, so UserAccess is read when a right is asked for and not once at
    // construction.
    SetRight(CmdNew, [] { return UserAccess.FP_PayCashier.Has(FA_New); }, TRefusal::Screen);
    SetRight(CmdDelete, [] { return UserAccess.FP_PayCashier.Has(FA_Del); }, TRefusal::Screen);
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    // The same table name stands in the changes of both the delete and the posting operation. A
    // rename has to be made in all three places, or the list stops matching what they announce.
    WatchTables({QStringLiteral("CashierPeymant")});
    connect(B_Filter, &QPushButton::clicked, this, &TFPayCashier::ApplyDates);
    connect(B_NoFilter, &QPushButton::clicked, this, &TFPayCashier::DropDates);
}

// Carries the bar's filter into the query. The refresh waits until the list has its data set,
// which the constructor attaches just after its own first call.
void TFPayCashier::readList()
{
    Bar->Bind(MsPay);
    if (ListDataSet())
        RefreshList();
}

// The base form's show runs first. Then both ends of the range get today, so the proposed range is
// a single day.
void TFPayCashier::FormShow()
{
    TListForm::FormShow();
    const QString today = DateToFarsiStr(QDate::currentDate());
    Bar->Propose(today, today);
    Grid->setFocus();
}

void TFPayCashier::ApplyDates() { Bar->Apply(); }

void TFPayCashier::DropDates() { Bar->Drop(); }

// The dialog ends as Accepted only once its movement has been issued, so leaving by Esc or the
// back button causes no reread here.
void TFPayCashier::NewRecord()
{
    TFPayCashier_NE d(this);
    if (ui::ExecModal(d) == QDialog::Accepted)
        RefreshList();
}


void RegisterPayCashierScreens() { RegisterScreen<TFPayCashier>(QStringLiteral("TFPayCashier")); }
