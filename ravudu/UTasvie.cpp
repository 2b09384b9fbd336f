/*
 * Settles one cashier's station in a shift and posts the result. InitForm reads the names, the
 * deferred lines and the amount received, then readMoney copies the stored rows of Pos_ShiftVajh
 * into VajhNaghd, the memory table the cash grid edits. Both saves run through post, which asks,
 * compares the counted amounts with the expected ones, writes them, posts, prints and, in a
 * branch, sends the shift to the centre. ReconcileCash is the side path for a difference and ends
 * by reading the rows again. Shift, station and cashier codes are the key shared by the statements
 * and server calls.
 */
#include "ravudu/UTasvie.h"

#include "core/UBranchSync.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "ravudu/UDetailVajh.h"
#include "ravudu/UPosReps.h"
#include "ravudu/UPos_ShiftVajh.h"
#include "ravudu/UShiftTexts.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The station's and cashier's invoices not yet settled in the shift.
#define QX_UNPAID "r.PSh_ID = CAST(:SHID AS integer) AND r.Cash_Code = CAST(:Ch_Code AS text) " \
                  "AND r.Cashier_Code = CAST(:Chr_Code AS text) AND NOT r.Is_Paid"

// PV_kind 0 is cash, so this takes the other kinds, line by line in the order of the invoices. The
// grid G_Cheqe and the printout's "Cheqe" data set both use this text, so a renamed column has to
// change in both places.
const QString kDeferredLines = QStringLiteral(
    "SELECT v.PV_RowID, v.PV_Desc, v.PV_Price, v.PV_Jary, v.PV_Place, v.PV_Serial, dbo.pdate(v.PV_Date) AS Sh_Date "
    "FROM dbo.Pos_Vajh v JOIN dbo.H_Ravudu r ON r.R_ID = v.R_Id WHERE v.PV_kind <> 0 AND " QX_UNPAID
    " ORDER BY r.R_Nu, v.PV_RowID");
// PV_ShDate is part of the grouping, so an account whose lines carry two such dates gives two
// rows. PV_Desc holds the number of lines as text here, not a description. The LEFT JOIN keeps an
// account that has no name in Accounting_Code.
const QString kCashByAccount = QStringLiteral(
    "SELECT v.PV_kind, v.PV_DtAcc, btrim(a.Acc_Name) AS Acc_Name, v.PV_ShDate, sum(v.PV_Price) AS PV_Price, "
    "count(*)::text AS PV_Desc, dbo.pdate(current_date) AS Sh_Date "
    "FROM dbo.Pos_Vajh v JOIN dbo.H_Ravudu r ON r.R_ID = v.R_Id LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.PV_DtAcc "
    "WHERE v.PV_kind = 0 AND " QX_UNPAID " GROUP BY v.PV_kind, v.PV_DtAcc, a.Acc_Name, v.PV_ShDate ORDER BY v.PV_DtAcc");
// Returns carry the shift, station and cashier themselves, so no invoice is joined and Is_Paid
// plays no part. ORDER BY 1 sorts by the account code, the first column.
const QString kReturnsByAccount = QStringLiteral(
    "SELECT b.PBV_DtAcc, btrim(a.Acc_Name) AS Acc_Name, sum(b.PBV_Price) AS PBV_Price, count(*)::text AS PBV_Desc "
    "FROM dbo.Pos_BVajh b LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = b.PBV_DtAcc "
    "WHERE b.PSh_ID = CAST(:SHID AS integer) AND b.PBV_Cash_Code = CAST(:Ch_Code AS text) "
    "AND b.PBV_Cashier_Code = CAST(:Chr_Code AS text) AND NOT b.Is_Waste GROUP BY b.PBV_DtAcc, a.Acc_Name ORDER BY 1");

// The counted amounts of the station, all of them in one call.
const TOperation kSetCounted{
    .procedure = QStringLiteral("Set_PosShiftCounted;1"),
    .args = {"PSh_ID", "Ch_Code", "Chr_Code", "Accounts", "Amounts"},
    .outcomes = {{-2, kMsgInsertFailed}, {-1, kMsgInsertFailed}},
    .failure = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("Pos_ShiftVajh")},
};

// The settlement's posting.
const TOperation kGetPosVajh{
    .procedure = QStringLiteral("GetPosVajh;1"),
    .args = {"Ch_Code", "Chr_Code", "PSH_ID", "Sg_Nu_Sanad"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Sg_Nu_Sanad"), QStringLiteral("BadDocs")},
    .changes = {QStringLiteral("H_Ravudu"), QStringLiteral("Pos_ShiftD"), QStringLiteral("Pos_ShiftVajh")},
};

const QString kMsgAskClose = QStringLiteral("آيا مطمئن به بستن شيفت هستيد ؟");
const QString kMsgAskReconcile = QStringLiteral(
    "مقادير محاسبه شده در سيستم با مقادير وارد شده يکسان نيست \rآيا مايل به مغايرت گيري مقادير مي باشيد؟");
const QString kMsgAskNoMoney = QStringLiteral(
    "تمامی فاکتورهای صندوقدار بدون وجه بوده و هیچ وجهی برای تسویه وجود ندارد. \rآیا مایل به اختتام صندوق این صندوقدار می باشید؟");
const QString kMsgNoMoneyDone = QStringLiteral("اختتام صندوق این صندوقدار بدرستی انجام شد.");

// One value of a statement with bound parameters.
QVariant scalar(const QString& sql, const QList<std::pair<QString, QVariant>>& params)
{
    // The statement must name its column v, since that is the field read at the end. Each name in
    // params is bound, so callers pass just the parameters the statement holds, as InitForm does
    // with p[1] and p[2].
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(sql);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetValue(value);
    q.Open();
    // No row gives an invalid QVariant, whose text is empty: a station code absent from dbo.Cash
    // leaves an empty name and raises nothing.
    return q.IsEmpty() ? QVariant() : q.FieldByName(u"v").Value();
}

// The numbers of the documents a refusal names (a text array), one list.
QString docNumbers(const QVariant& v)
{
    // The array may arrive as a list or as the database's text form, and both end as the same
    // joined list.
    if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return v.toStringList().join(QStringLiteral("، "));
    QString t = v.toString().trimmed();
    // The text "{12,15}" loses its braces, is split at the comma and becomes "12، 15". An empty
    // array "{}" leaves an empty text, because SkipEmptyParts drops the one empty piece.
    if (t.startsWith(u'{') && t.endsWith(u'}'))
        t = t.mid(1, t.size() - 2);
    return t.split(u',', Qt::SkipEmptyParts).join(QStringLiteral("، "));
}

}  // namespace

// The cashier's code comes before the station's in the arguments. Both are trimmed, so the
// statements compare them without padding. The constructor builds the window and sets the
// statements but reads no data; InitForm has to run before the dialog is shown.
TF_Tasvie::TF_Tasvie(QWidget* owner, int shiftId, const QString& chrCode, const QString& chCode)
    : QDialog(owner), FShiftID(shiftId), FChCode(chCode.trimmed()), FChrCode(chrCode.trimmed())
{
    setObjectName(QStringLiteral("F_Tasvie"));
    setWindowTitle(QStringLiteral("تسويه و بستن شيفت"));
    setLayoutDirection(Qt::RightToLeft);
    for (db::Query* q : {&MsShiftVajh, &MsCheqe, &MsNaghd, &MsBVajh})
        q->SetConnection(&FDM1->MSConnection1);
    // These are stored rows, one set per shift, station and cashier, and not sums made here. The
    // shift's column is PSh_HID in this table, while the invoices and the returns call it PSh_ID.
    MsShiftVajh.SetSQL(QStringLiteral(
        "SELECT v.Cs_AccCode, btrim(a.Acc_Name) AS AccName, v.SayByChrNumber, v.SayByChrAmount, v.HandyPayToChr, "
        "v.HandyGetAzChr, v.SysNumberGetVajh, v.SysAmountGetVajh, v.SysNumberPayVajh, v.SysAmountPayVajh, v.ChrRealVajh, "
        "v.DiffValue, v.SysFinalValue FROM dbo.Pos_ShiftVajh v LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.Cs_AccCode "
        "WHERE v.PSh_HID = CAST(:SHID AS integer) AND v.Ch_Code = CAST(:Ch_Code AS text) "
        "AND v.Chr_Code = CAST(:Chr_Code AS text) ORDER BY v.Cs_AccCode"));
    MsCheqe.SetSQL(kDeferredLines);
    MsNaghd.SetSQL(kCashByAccount);
    MsBVajh.SetSQL(kReturnsByAccount);

    auto* root = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    // The three amounts are for reading only. The opener sets the total and the unpaid amount,
    // InitForm the received one, and Print takes all three from these boxes.
    const auto amount = [this, head](const QString& caption, const char* name) {
        auto* e = ui::Named(new ui::CurrencyEdit(this), name);
        e->setReadOnly(true);
        head->addRow(caption, e);
        return e;
    };
    E_Total = amount(QStringLiteral("مبلغ کل فاکتورها :"), "E_Total");
    E_Unpaid = amount(QStringLiteral("مبلغ دريافت نشده (بدهکاران ) :"), "E_Unpaid");
    E_Received = amount(QStringLiteral("مبلغ دريافتي توسط صندوقدار :"), "E_Received");
    root->addLayout(head);

    using grid::SummaryKind;
    root->addWidget(new QLabel(QStringLiteral("وجوه نقدي"), this));
    // VajhNaghd has no fields yet when the grid is bound; readMoney adds them later under the same
    // names, so a column renamed here must be renamed there too. ChrRealVajh is the one column
    // whose last flag is false: it takes the amount counted by hand, which CheckDeclaredAmounts
    // and writeCounted read back.
    G_Naghd = grid::NewBoundGrid(
        this, "G_Naghd", &VajhNaghd,
        {{"Detail", "ريز وجوه", 70, true, true},
         {"AccName", "نام صندوق", 150, true, true},
         {"SysAmountGetVajh", "مبلغ دریافتی - فروش", 120, true, true, SummaryKind::Sum},
         {"HandyPayToChr", "پرداخت دستی", 90, true, true},
         {"HandyGetAzChr", "دریافت دستی", 90, true, true},
         {"SysAmountPayVajh", "وجه برگشتی", 90, true, true},
         {"SysFinalValue", "جمع قابل دریافت", 110, true, true, SummaryKind::Sum},
         {"ChrRealVajh", "واقعی نزد صندوقدار", 120, true, false, SummaryKind::Sum},
         {"SysNumberGetVajh", {}, -1, false, true},
         {"SysNumberPayVajh", {}, -1, false, true},
         {"Cs_AccCode", {}, -1, false, true}});
    G_Naghd->SetEditable(true);
    G_Naghd->SetFooterVisible(true);
    G_Naghd->SetButtonColumn(QStringLiteral("Detail"), QStringLiteral("جزئیات"), [this] { ShowDetail(); });
    root->addWidget(G_Naghd, 1);
    root->addWidget(new QLabel(QStringLiteral("وجوه مدتي"), this));
    G_Cheqe = grid::NewBoundGrid(this, "G_Cheqe", &MsCheqe,
                                 {{"PV_Desc", "شرح", 160, true, true, SummaryKind::Count},
                                  {"PV_Price", "مبلغ", 110, true, true, SummaryKind::Sum},
                                  {"PV_Jary", "شماره حساب", 100, true, true},
                                  {"PV_Place", "نام بانك", 100, true, true},
                                  {"PV_Serial", "شماره چك", 100, true, true},
                                  {"Sh_Date", "تاريخ چك", 90, true, true}});
    G_Cheqe->SetFooterVisible(true);
    root->addWidget(G_Cheqe, 1);

    auto* buttons = new QHBoxLayout;
    B_Save = ui::Named(new QToolButton(this), "B_Save");
    B_Save->setText(QStringLiteral("ثبت   Ctrl+S"));
    // With this mode a press on the button itself saves, and the arrow beside it opens the menu
    // with the save into a chosen voucher.
    B_Save->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(B_Save);
    A_SaveInto = menu->addAction(QStringLiteral("ثبت  در شماره سند مورد نظر  "));
    A_SaveInto->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    A_SaveInto->setShortcutContext(Qt::WindowShortcut);
    // The action sits in a menu that is normally closed. Adding it to the dialog as well makes its
    // shortcut work without opening the menu.
    addAction(A_SaveInto);
    B_Save->setMenu(menu);
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش    Ctrl+P"), this), "B_Print");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف     Esc"), this), "B_Cancel");
    buttons->addStretch();
    buttons->addWidget(B_Save);
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Cancel);
    root->addLayout(buttons);
    connect(B_Save, &QToolButton::clicked, this, &TF_Tasvie::Save);
    connect(A_SaveInto, &QAction::triggered, this, &TF_Tasvie::SaveIntoVoucher);
    connect(B_Print, &QPushButton::clicked, this, &TF_Tasvie::Print);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This shortcut belongs to the dialog and not to B_Save, so it still fires when the button is
    // disabled; post tests the button for that reason.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TF_Tasvie::Save);
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TF_Tasvie::Print);
    resize(1000, 620);
}

// Sets the three key parameters, so a query passed here must hold :SHID, :Ch_Code and :Chr_Code
// under exactly these names.
void TF_Tasvie::bind(db::Query& q) const
{
    q.ParamByName(u"SHID").SetAsInteger(FShiftID);
    q.ParamByName(u"Ch_Code").SetAsString(FChCode);
    q.ParamByName(u"Chr_Code").SetAsString(FChrCode);
}

// The station's money rows into VajhNaghd (made again each time).
void TF_Tasvie::readMoney()
{
    bind(MsShiftVajh);
    // The read comes before anything is cleared: when it fails, the rows already in VajhNaghd stay
    // as they were.
    if (!TryDatabase(objectName(), {}, [this] { MsShiftVajh.Reopen(); }))
        return;
    // The order of the AddField calls is the order of the values in AppendRecord below. A field
    // added in one place and not at the same position in the other would shift all the values
    // after it.
    VajhNaghd.ClearFields();
    VajhNaghd.AddField(QStringLiteral("RID"), db::FieldKind::Integer);
    VajhNaghd.AddField(QStringLiteral("Detail"), db::FieldKind::Boolean);
    VajhNaghd.AddField(QStringLiteral("Cs_AccCode"), db::FieldKind::String);
    VajhNaghd.AddField(QStringLiteral("AccName"), db::FieldKind::String);
    for (const char* f : {"SayByChrNumber", "SysNumberGetVajh", "SysNumberPayVajh"})
        VajhNaghd.AddField(QString::fromLatin1(f), db::FieldKind::Integer);
    for (const char* f : {"SayByChrAmount", "HandyPayToChr", "HandyGetAzChr", "SysAmountGetVajh", "SysAmountPayVajh",
                          "ChrRealVajh", "DiffValue", "SysFinalValue"})
        VajhNaghd.AddField(QString::fromLatin1(f), db::FieldKind::Numeric);
    VajhNaghd.CreateTable();
    int rid = 0;
    for (MsShiftVajh.First(); !MsShiftVajh.Eof(); MsShiftVajh.Next()) {
        const auto v = [this](const char* f) { return MsShiftVajh.FieldByName(QString::fromLatin1(f)).Value(); };
        // The values go in by position: the row number counted from 1, the detail flag, code and
        // name, then the three counts and the eight amounts.
        VajhNaghd.AppendRecord({++rid, true, v("Cs_AccCode"), v("AccName"), v("SayByChrNumber"), v("SysNumberGetVajh"),
                                v("SysNumberPayVajh"), v("SayByChrAmount"), v("HandyPayToChr"), v("HandyGetAzChr"),
                                v("SysAmountGetVajh"), v("SysAmountPayVajh"), v("ChrRealVajh"), v("DiffValue"),
                                v("SysFinalValue")});
    }
    // Puts the first account back as the current row, the one ShowDetail would open.
    VajhNaghd.First();
}

// Call it after construction and before showing the dialog. The statements in the first block
// share one guard, so one that raises skips those after it, while readMoney has a guard of its own
// and is still tried.
void TF_Tasvie::InitForm()
{
    NuSanad = 0;
    TryDatabase(objectName(), {}, [this] {
        const QList<std::pair<QString, QVariant>> p{
            {QStringLiteral("SHID"), FShiftID}, {QStringLiteral("Ch_Code"), FChCode}, {QStringLiteral("Chr_Code"), FChrCode}};
        FChName = scalar(QStringLiteral("SELECT Ch_Name AS v FROM dbo.Cash WHERE Ch_Code = CAST(:Ch_Code AS text)"), {p[1]})
                      .toString();
        FChrName = scalar(QStringLiteral("SELECT Chr_Name AS v FROM dbo.Cashier WHERE Chr_Code = CAST(:Chr_Code AS text)"),
                          {p[2]})
                       .toString();
        bind(MsCheqe);
        MsCheqe.Reopen();
        // All money lines of the unpaid invoices less the returns paid out.
        const QVariant got = scalar(
            QStringLiteral("SELECT coalesce((SELECT sum(v.PV_Price) FROM dbo.Pos_Vajh v JOIN dbo.H_Ravudu r ON r.R_ID = v.R_Id "
                           "WHERE " QX_UNPAID "), 0) - coalesce((SELECT sum(b.PBV_Price) FROM dbo.Pos_BVajh b "
                           "WHERE b.PSh_ID = CAST(:SHID AS integer) AND b.PBV_Cash_Code = CAST(:Ch_Code AS text) "
                           "AND b.PBV_Cashier_Code = CAST(:Chr_Code AS text) AND NOT b.Is_Waste), 0) AS v"),
            p);
        // Cash and deferred lines both count. Lines of 500,000 and 200,000 with a return of 50,000
        // give 650,000. Each sum is wrapped in coalesce because a sum over no rows is NULL, and
        // NULL less anything would leave no amount at all.
        E_Received->SetValue(Currency::FromString(got.toString()));
    });
    readMoney();
}

// Compares row by row, with no tolerance, and returns how many rows differ. Zero means every row
// agrees, and so does an empty table.
int TF_Tasvie::CheckDeclaredAmounts() const
{
    // The method changes no amount, but walking the rows moves the table's cursor, which a const
    // table does not allow.
    auto& t = const_cast<db::MemTable&>(VajhNaghd);
    t.CheckBrowseMode();
    int differ = 0;
    // The grid shows the same table, so its current row is remembered here and restored after the
    // walk.
    const db::DataSet::Bookmark at = t.GetBookmark();
    for (t.First(); !t.Eof(); t.Next()) {
        const auto c = [&t](const char* f) { return t.FieldByName(QString::fromLatin1(f)).AsCurrency(); };
        // Expected is sales money less what was taken from the cashier by hand and paid back for
        // returns, plus what was handed to the cashier. With 1,000,000 sold, 300,000 taken, 50,000
        // returned and 200,000 handed over it is 850,000; a count of 840,000 makes the row differ.
        // The stored DiffValue and SysFinalValue are not consulted.
        if (c("SysAmountGetVajh") - (c("HandyGetAzChr") + c("SysAmountPayVajh")) + c("HandyPayToChr") != c("ChrRealVajh"))
            ++differ;
    }
    t.GotoBookmark(at);
    return differ;
}

// Stop ends the save, Written means the server took the amounts, and NoMoney means there was
// nothing to write and the user agreed to close anyway. The caller must tell the last two apart,
// since NoMoney changes the voucher choice, the success text and the printing.
TF_Tasvie::Counted TF_Tasvie::writeCounted()
{
    VajhNaghd.CheckBrowseMode();
    // A deferred query that was never opened counts as empty. With deferred lines but no cash rows
    // the question is skipped, and the call goes out with two empty arrays.
    if (VajhNaghd.IsEmpty() && (!MsCheqe.Active() || MsCheqe.IsEmpty()))
        return AskYesNo(kMsgAskNoMoney) ? Counted::NoMoney : Counted::Stop;
    QStringList accounts;
    QStringList amounts;
    // One pass fills both lists, so the first amount belongs to the first account and so on. The
    // arrays are parallel, and skipping a row in one list alone would give amounts to the wrong
    // accounts.
    for (VajhNaghd.First(); !VajhNaghd.Eof(); VajhNaghd.Next()) {
        accounts << VajhNaghd.FieldByName(u"Cs_AccCode").AsString().trimmed();
        amounts << VajhNaghd.FieldByName(u"ChrRealVajh").AsCurrency().ToString();
    }
    VajhNaghd.First();
    const TRecord rec{{QStringLiteral("PSh_ID"), FShiftID},
                      {QStringLiteral("Ch_Code"), FChCode},
                      {QStringLiteral("Chr_Code"), FChrCode},
                      {QStringLiteral("Accounts"), db::ArrayText(accounts)},
                      {QStringLiteral("Amounts"), QStringLiteral("{%1}").arg(amounts.join(u','))}};
    // RunOperation is given the outcome texts of kSetCounted, so a refusal needs no message of its
    // own here.
    return RunOperation(kSetCounted, rec, objectName()).Ok() ? Counted::Written : Counted::Stop;
}

// NoMoney also counts as true: the user has agreed and the save may go on.
bool TF_Tasvie::UpdateTablePosVajh() { return writeCounted() != Counted::Stop; }

// Posts the settlement and says whether it went through. An empty successText announces the
// voucher number the server returns; the station without money passes its own sentence instead.
bool TF_Tasvie::issue(const QString& successText)
{
    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.call = kGetPosVajh;
    // -12 is told below, with the documents the server names.
    d.outcomes = {{.code = -11, .text = QStringLiteral("كد حسابداري صندوقدار صحيح نمي باشد")},
                  {.code = -10, .text = QStringLiteral("هيچ موردي براي صدور وجود ندارد")},
                  {.code = -12}};
    d.failure = kMsgInsertFailed;
    // The number is read from the call's output and not from NuSanad, which may be 0 when the
    // voucher is new.
    d.success = [successText](const TIssueResult& r) {
        return successText.isEmpty() ? QStringLiteral("شيفت مورد نظر تسويه شد\rشماره سند  = ") + r.out.Text(u"Sg_Nu_Sanad")
                                     : successText;
    };
    const TRecord rec{{QStringLiteral("Ch_Code"), FChCode},
                      {QStringLiteral("Chr_Code"), FChrCode},
                      {QStringLiteral("PSH_ID"), FShiftID},
                      {QStringLiteral("Sg_Nu_Sanad"), NuSanad}};
    const TIssueResult r = IssueDocument(d, rec);
    // The outcome -12 carries no text in the list above, so it is told here with the documents
    // from BadDocs, "{12,15}" being shown as "12، 15".
    if (r.kind == TIssueResult::Refused && r.code == -12)
        ShowMsg(kMsgInsertFailed + QStringLiteral("\r\n") + docNumbers(r.out.Value(u"BadDocs")));
    return r.Ok();
}

// Every step may end the save, and the order matters: the counted amounts are written before the
// posting call, and printing and sending follow only a posting that succeeded.
void TF_Tasvie::post(bool chosenVoucher)
{
    // Ctrl+S reaches this even after a settlement, when the button is disabled. The test keeps a
    // second posting from starting.
    if (!B_Save->isEnabled() || !AskYesNo(kMsgAskClose))
        return;
    // A difference does not forbid the settlement. Yes opens the reconciliation and ends this
    // save, so the user has to save again; No goes on with the amounts as entered.
    if (CheckDeclaredAmounts() > 0 && AskMsg(kMsgAskReconcile, mtConfirmation, {mbYes, mbNo}) == mrYes) {
        ReconcileCash();
        return;
    }
    const Counted counted = writeCounted();
    if (counted == Counted::Stop)
        return;
    // The voucher is asked for only once amounts have been written. Cancel returns before the
    // posting: the counted amounts stay stored, and the next save writes them anew.
    if (chosenVoucher && counted == Counted::Written) {
        const std::optional<int> voucher = ChooseIssueVoucher(TVoucherChoice::Ask, this, QDate::currentDate(), {});
        if (!voucher)
            return;
        NuSanad = *voucher;
    }
    // After a refusal the buttons stay enabled, so the user can correct the cause and save again.
    if (!issue(counted == Counted::NoMoney ? kMsgNoMoneyDone : QString()))
        return;
    // A station without money has no amounts to print, so its closing ends without this report.
    if (counted == Counted::Written)
        PrintShiftVajh(FShiftID, FChCode, FChrCode, FChName, FChrName);
    // The posting is already done at this point. A failed send changes only the message, and the
    // buttons below are disabled in both cases.
    if (Installation().BranchMode)
        ShowMsg(SendClosedShiftDataToCenter(FShiftID, FChCode, FChrCode, QDate::currentDate().toString(u"yyyy/MM/dd"))
                    ? kMsgSentToCentre
                    : kMsgSendFailed);
    // The dialog stays open after the settlement, with printing still available; only the two ways
    // of saving are closed.
    B_Save->setEnabled(false);
    A_SaveInto->setEnabled(false);
}

void TF_Tasvie::Save() { post(false); }

void TF_Tasvie::SaveIntoVoucher() { post(true); }

void TF_Tasvie::ReconcileCash()
{
    QString shiftText;
    // The text is just a caption for the page below. If it cannot be read it stays empty and the
    // page opens all the same.
    TryDatabase(objectName(), {}, [&] {
        shiftText = scalar(QStringLiteral("SELECT 'شيفت ' || d.PS_DName || ' در تاريخ ' || dbo.pdate(h.ShiftDate) AS v "
                                          "FROM dbo.Pos_ShiftH h JOIN dbo.D_Pos_Schedule d ON d.Row_Id = h.PS_DRowID "
                                          "WHERE h.PSh_ID = CAST(:SHID AS integer)"),
                           {{QStringLiteral("SHID"), FShiftID}})
                        .toString();
    });
    TFPosReps f(this);
    // Open passes the shift and picks the cash page, SetCashMode then switches that page, and only
    // after both does the modal run begin.
    f.Open({.ShiftId = FShiftID, .ChCode = FChCode, .ChrCode = FChrCode, .Cash = FChName, .Cashier = FChrName,
            .Shift = shiftText, .Caption = QStringLiteral("جزئيات دريافت نقدي"), .Page = TFPosReps::PCash});
    f.SetCashMode(1);
    ui::ExecModal(f);
    // Runs however the page was closed. The function is called for what it does on the server, so
    // its value is dropped.
    TryDatabase(objectName(), {}, [this] {
        scalar(QStringLiteral("SELECT dbo.UpdatePos_ShiftVajh(CAST(:Ch_Code AS text), CAST(:Chr_Code AS text), "
                              "CAST(:SHID AS integer)) AS v"),
               {{QStringLiteral("SHID"), FShiftID}, {QStringLiteral("Ch_Code"), FChCode}, {QStringLiteral("Chr_Code"), FChrCode}});
    });
    // Reads the rows again after the server call. The table is rebuilt from Pos_ShiftVajh, so a
    // count typed in the grid but not yet written gives way to the stored one.
    readMoney();
}

// Works on the current row of VajhNaghd, the account whose button was pressed, and hands the view
// the same shift, station and cashier as this dialog.
void TF_Tasvie::ShowDetail()
{
    TFDetailVajh f(this);
    f.ChCode = FChCode;
    f.ChrCode = FChrCode;
    f.ChrName = FChrName;
    f.ShiftID = FShiftID;
    f.DtAcc = VajhNaghd.FieldByName(u"Cs_AccCode").AsString();
    f.DtAccName = VajhNaghd.FieldByName(u"AccName").AsString();
    f.KindVajh = TFDetailVajh::KindCash;
    ui::ExecModal(f);
}

void TF_Tasvie::Print()
{
    // The cash rows decide whether there is anything to print; deferred lines alone do not open
    // the report.
    if (VajhNaghd.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    if (!FDM1->LoadReport(QStringLiteral("list_DVajh_pos.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    // The names are those of the data sets inside the report file. The report gets the statement
    // texts with parameters of its own and does not read the grids, so a count typed but not saved
    // does not appear in these sets.
    for (const auto& [name, sql] : {std::pair{QStringLiteral("Cheqe"), kDeferredLines},
                                    std::pair{QStringLiteral("Naghd"), kCashByAccount},
                                    std::pair{QStringLiteral("BVajh"), kReturnsByAccount}}) {
        r.SetDataSetSQL(name, sql);
        SetPrintParam(r, name, u"SHID", FShiftID);
        SetPrintParam(r, name, u"Ch_Code", FChCode);
        SetPrintParam(r, name, u"Chr_Code", FChrCode);
    }
    // The object names must match those in list_DVajh_pos.fr3. Names and amounts come from this
    // dialog and not from a statement.
    r.SetObjectText(QStringLiteral("MCash"), FChName);
    r.SetObjectText(QStringLiteral("MCashier"), FChrName);
    r.SetObjectText(QStringLiteral("Pricekol"), RialText(E_Total->Value()));
    r.SetObjectText(QStringLiteral("Daryafti"), RialText(E_Received->Value()));
    r.SetObjectText(QStringLiteral("Bedehi"), RialText(E_Unpaid->Value()));
    r.SetVariable(QStringLiteral("ShowDate"), 1);
    // The report object belongs to FDM1 and is shared with its other users, so the modal setting
    // is changed for this preview and then put back.
    const bool modal = r.PreviewSettings().modal;
    r.PreviewSettings().modal = true;
    FDM1->ShowMyReport(true, false);
    r.PreviewSettings().modal = modal;
}

void TF_Tasvie::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once. Only the first time centres it, so a place the user
    // has moved it to is kept.
    if (!shown_) {
        shown_ = true;
        ui::CentreInWorkArea(this);
    }
}

void TF_Tasvie::keyPressEvent(QKeyEvent* e)
{
    // Leaves without a question, like the cancel button, and counts typed since the last save are
    // not written.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
