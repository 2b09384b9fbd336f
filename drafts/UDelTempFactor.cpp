/*
 * Lists stored documents of eight kinds, such as temporary invoices, warehouse notes, transfers
 * and branch orders, and lets the user filter, view, delete or print them where the kind allows
 * it. The kind given at opening picks a page; FormShow shows it and BuildList binds that page's
 * radios and dates to one of the list statements. readList copies the result into MtList, the
 * in-memory set that the ticks, deletions, detail panel and prints all work from. A deletion goes
 * to the server document by document, each in its own transaction, and the list is read again once
 * the run is through. A second, modal dialog shows the lines of one row by its id.
 */
#include "drafts/UDelTempFactor.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "drafts/UDraftStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/UTransKala.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <optional>

namespace {

// Serves as the context of database errors, as the screen's object name and, through objectName(),
// as the first part of the layout name of the grids. A new text here therefore changes all three.
const QString kWho = QStringLiteral("FDel_TempFactor");

// Page indexes.
enum : int {
    // The constructor builds the pages in the order 0 to 7, so a value here is at once the index
    // in Pages and in PageControl. It is not the screen's kind, which runs from 1 to 8: kind 1 is
    // page 0, while kinds 7 and 8 are pages 7 and 6. Translate between the two through kKinds, not
    // by subtracting one.
    PAGE_FACTOR_MOV = 0, PAGE_RES_HAV = 1, PAGE_FACTOR_PISH = 2, PAGE_TransAnbar = 3, PAGE_DelFactor = 4,
    PAGE_Sefaresh = 5, Page_Brsefaresh = 6, Page_BrDraft = 7
};

// Ties a kind to its page and texts. DelKindRow searches it by kind and buildPage by page, so both
// numbers must stay unique. The first row doubles as the answer for an unknown kind and should
// remain first.
const TDelKindRow kKinds[] = {
    {1, PAGE_FACTOR_MOV, QStringLiteral("حذف فاکتور هاي موقت بدون کارايي"), QStringLiteral("حذف فاکتورهاي موقت")},
    {2, PAGE_RES_HAV, QStringLiteral("حذف رسيد و حواله هاي قطعي نشده"), QStringLiteral("حذف رسيد و حواله کالا")},
    {3, PAGE_FACTOR_PISH, QStringLiteral("حذف پيش فاکتورهاي ثبت نشده"), QStringLiteral("نمايش پيش فاکتورهاي صادر شده")},
    {4, PAGE_TransAnbar, QStringLiteral("نمايش اسناد انتقال کالا از يک انبار به انبار ديگر"),
     QStringLiteral("نمايش فرمهاي انتقال کالا از انبار به انبار")},
    {5, PAGE_DelFactor, QStringLiteral("نمايش فاکتورهاي باطل شده"), QStringLiteral("نمايش فاکتورهاي باطل شده")},
    {6, PAGE_Sefaresh, QStringLiteral("نمايش سفارشات فروش"), QStringLiteral("نمايش و چاپ مجدد سفارشات کالا")},
    {7, Page_BrDraft, QStringLiteral("نمايش فاکتورهای موقت شعب"), QStringLiteral("نمايش و حذف فاکتورهای موقت")},
    {8, Page_Brsefaresh, QStringLiteral("نمايش سفارشات شعبه"), QStringLiteral("نمايش و چاپ مجدد سفارشات کالا")},
};

// The deletion of ticked drafts of a page: the right, the texts, the activity.
struct TDraftDeletion {
    // The D_Kind sent to Del_Draft, which is the stored document's kind and not the screen's:
    // kinds 1, 3 and 6 send 0, 1 and 2, the same values their list statements select by.
    int dKind;
    QString empty, success, wrong, failure;
    std::function<bool(const TFDel_TempFactor&)> right;
    std::function<QString(int dType)> activity;
};

// An unfinished date, with the century alone filled in. BuildList uses the dates when both boxes
// hold a valid one, so putting this text into them lifts the date condition.
const QString kAllDates = QStringLiteral("14  /  /  ");

// The list statements, each in the order its documents were made; every value a user gives
// is a parameter.
const char* const kTempSql =
    "SELECT false AS Del, Id, NuDraft, Items, Sum_Price, Sum_Takhfif, Tot_Price, Draft_ShDate AS sh_date, Note, D_Type,\n"
    "       D_Kind, NuLastStatus\n"
    "FROM dbo.H_Draft WHERE D_Kind = 0 AND (CAST(:DType AS integer) < 0 OR D_Type = CAST(:DType AS integer))\n"
    "  AND (CAST(:State AS integer) = 0 OR (CAST(:State AS integer) = 1 AND NuLastStatus IS NOT NULL)\n"
    "       OR (CAST(:State AS integer) = 2 AND NuLastStatus IS NULL))\n"
    "ORDER BY Id";
// DType and State follow one convention in the draft lists: a negative DType means any type, and
// State is the index of the radio, 0 for all, 1 for rows with a NuLastStatus, 2 for rows without
// one. With DType = -1 and State = 2, both purchase and sale proformas not yet issued are listed.
// The left join keeps a proforma that has no H_PreFactor row; the inner join drops a draft whose
// account code is unknown.
const char* const kPishSql =
    "SELECT false AS Del, Hd.Id, Hd.D_Type, Hd.D_Kind, Hd.NuDraft, ltrim(Acc.Acc_Name) AS Taraf, Hd.Draft_ShDate AS sh_date,\n"
    "       Hd.Tot_Price, CASE Hd.D_Type WHEN 0 THEN 'خريد' WHEN 1 THEN 'فروش' END AS P_Type, Hd.NuLastStatus\n"
    "FROM dbo.H_Draft Hd JOIN dbo.Accounting_Code Acc ON Hd.Draftt_AccCode = Acc.Acc_Code\n"
    "LEFT JOIN dbo.H_PreFactor Hp ON Hd.Id = Hp.D_Id\n"
    "WHERE Hd.D_Kind = 1 AND (CAST(:DType AS integer) < 0 OR Hd.D_Type = CAST(:DType AS integer))\n"
    "  AND (CAST(:State AS integer) = 0 OR (CAST(:State AS integer) = 1 AND Hd.NuLastStatus IS NOT NULL)\n"
    "       OR (CAST(:State AS integer) = 2 AND Hd.NuLastStatus IS NULL))\n"
    "ORDER BY Hd.Id";
// Az and Ta are compared as text, which follows the calendar only while both sides are zero-padded
// year/month/day: '1402/09/30' sorts before '1402/10/01', but '1402/9/30' would not. Both ends
// belong to the range. When Dated is false the two values are ignored.
const char* const kSefareshSql =
    "SELECT false AS Del, Hd.Id, Hd.D_Type, Hd.D_Kind, Hd.NuDraft, ltrim(Acc.Acc_Name) AS Taraf, Hd.Draft_ShDate AS sh_date,\n"
    "       Hd.Tot_Price, Hd.NuLastStatus\n"
    "FROM dbo.H_Draft Hd JOIN dbo.Accounting_Code Acc ON Hd.Draftt_AccCode = Acc.Acc_Code\n"
    "WHERE Hd.D_Kind = 2\n"
    "  AND (CAST(:State AS integer) = 0 OR (CAST(:State AS integer) = 1 AND Hd.NuLastStatus IS NOT NULL)\n"
    "       OR (CAST(:State AS integer) = 2 AND Hd.NuLastStatus IS NULL))\n"
    "  AND (CAST(:Exporter AS text) = '' OR Hd.Exporter = CAST(:Exporter AS text))\n"
    "  AND (NOT CAST(:Dated AS boolean) OR Hd.Draft_ShDate BETWEEN CAST(:Az AS text) AND CAST(:Ta AS text))\n"
    "ORDER BY Hd.Id";
// The type numbers are 0 purchase, 1 sale, 2 return from sale and 3 return from purchase. The
// radio of this page sends the same numbers, so a change in this CASE must be made there too.
const char* const kDelFactorSql =
    "SELECT false AS Del, Hd.Id, Hd.D_Type, Hd.D_Kind, Hd.NuDraft, ltrim(Acc.Acc_Name) AS Taraf, Hd.Draft_ShDate AS sh_date,\n"
    "       Hd.Tot_Price, CASE Hd.D_Type WHEN 0 THEN 'خريد' WHEN 1 THEN 'فروش' WHEN 2 THEN 'ب فروش' WHEN 3 THEN 'ب خريد' END\n"
    "       AS P_Type, Hd.NuDelFactor\n"
    "FROM dbo.H_Draft Hd JOIN dbo.Accounting_Code Acc ON Hd.Draftt_AccCode = Acc.Acc_Code\n"
    "WHERE Hd.D_Kind = 4 AND (CAST(:DType AS integer) < 0 OR Hd.D_Type = CAST(:DType AS integer))\n"
    "ORDER BY Hd.Id";
// A receipt or dispatch note without a party is listed too.
const char* const kGhabzSql =
    "SELECT false AS Del, HG.Id_Ghabz, HG.NuGhabz, HG.Items, HG.HG_ShDate AS sh_Date, HG.Note, ltrim(ACC.Acc_Name) AS Taraf\n"
    "FROM dbo.H_Ghabz HG LEFT JOIN dbo.Accounting_Code ACC ON HG.Taraf_AccCode = ACC.Acc_Code\n"
    "WHERE HG.Gh_Kind = CAST(:Kind AS integer)\n"
    "ORDER BY HG.Id_Ghabz";
// Has no Del column, unlike the other lists: TickAll and tickedRows find no such field and leave,
// and a transfer is deleted by the current row. The left joins keep a transfer in the list even if
// one of its warehouses is no longer found.
const char* const kTransSql =
    "SELECT T.T_Id, T.Ha_Nu, T.Re_Nu, T.T_SabtDate, T.T_Note, A_S.A_Name AS Source, A_D.A_Name AS Dest, T.Re_Id\n"
    "FROM dbo.TransAnbar T LEFT JOIN dbo.AnbarID A_D ON T.D_ACode = A_D.A_Code\n"
    "LEFT JOIN dbo.AnbarID A_S ON T.S_ACode = A_S.A_Code\n"
    "ORDER BY T.T_Id";
// Serves both branch kinds, told apart by BKind. The upper bound is the day after Ta, exclusive,
// so that a time within the last day still counts: with Ta = 2024-03-20 the test is below
// 2024-03-21, and 2024-03-20 15:00 is listed. State 1 asks for IsConverted = true and 2 for false;
// a row where it is null appears under 0 alone. The branch name is aliased Taraf so that the party
// filter works here as on the other pages.
const char* const kBranchSql =
    "SELECT false AS Del, Hd.Br_IdD, Hd.Br_DType, Hd.Br_DKind, Hd.Br_NuD, ltrim(B.BrName) AS Taraf,\n"
    "       dbo.pdate(Hd.Br_DDate) AS sh_date, Hd.Br_DSPrice, B.BrName, B.BrCode, B.BrManager, Hd.CntNum, Hd.ConvertDate,\n"
    "       Hd.IsConverted, Hd.Br_DDesc, Hd.Br_DNote\n"
    "FROM branch.Branch B JOIN branch.Br_HDraft Hd ON B.BrCode = Hd.BrCode\n"
    "WHERE Hd.Br_DKind = CAST(:BKind AS integer)\n"
    "  AND (CAST(:State AS integer) = 0 OR Hd.IsConverted = (CAST(:State AS integer) = 1))\n"
    "  AND (CAST(:DType AS integer) < 0 OR Hd.Br_DType = CAST(:DType AS integer))\n"
    "  AND (NOT CAST(:Dated AS boolean) OR (Hd.Br_DDate >= CAST(:Az AS date) AND Hd.Br_DDate < CAST(:Ta AS date) + 1))\n"
    "ORDER BY Hd.Br_IdD";
// The detail of a proforma or sales order, by the row's own id.
const char* const kDetailSql =
    "SELECT Hd.Items, Hd.Sum_Price, Hd.Sum_Takhfif, Hd.Tot_Price, ltrim(Acc.Acc_Name) AS Taraf, Hp.Customer_Title,\n"
    "       Hp.Customer_Addr, Hp.Customer_Tel, dbo.pdate(Hp.Exp_PreFactor_Date) AS Exp_PreFactor_Date, Hp.KindOfBalance,\n"
    "       Hp.GarantySharayet, Hp.DescRiption\n"
    "FROM dbo.H_Draft Hd JOIN dbo.Accounting_Code Acc ON Hd.Draftt_AccCode = Acc.Acc_Code\n"
    "LEFT JOIN dbo.H_PreFactor Hp ON Hd.Id = Hp.D_Id\n"
    "WHERE Hd.Id = CAST(:Id AS integer)";

// The number alone does not name a draft: kind and type go with it, since the callers send all
// three from the row being deleted. A status of 1 means deleted; deleteDrafts turns the negative
// ones into messages.
const TOperation kDelDraft{
    .procedure = QStringLiteral("Del_Draft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .error = kMsgDelDbError,
};
// Adds the SQL state and the server's own text to the general message, for the warehouse
// operations below. The draft operations show a fixed text instead.
QString ghabzError(const db::Error& e)
{
    return kMsgDelGhabzDbError + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
}
// Takes CHK_Ctrl besides the number, which the dispatch note operation does not. deleteGhabz
// therefore sets that field for receipts alone, and the record's field names must match the
// argument names given here.
const TOperation kDelResid{
    .procedure = QStringLiteral("Del_ResidAnbar;1"),
    .args = {TArg("NuResid"), TArg("CHK_Ctrl")},
    .errorMessage = ghabzError,
};
const TOperation kDelHavaleh{
    .procedure = QStringLiteral("Del_HavalehAnbar;1"),
    .args = {TArg("NuHavaleh")},
    .errorMessage = ghabzError,
};
// Names the transfer by its own id, not by the numbers of its two notes. The confirmation text
// tells the user that the dispatch note and the receipt made for the transfer go with it.
const TOperation kDelTrans{
    .procedure = QStringLiteral("Del_TransAnbar;1"),
    .args = {TArg("TransId"), TArg("CHK_Ctrl")},
    .errorMessage = ghabzError,
};
const TOperation kDelBrDraft{
    .procedure = QStringLiteral("Branch.Del_BrDraft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .error = kMsgDelDbError,
};

// Calls the operation in a transaction of its own: the status, or nullopt after a database
// error (logged and shown).
std::optional<int> callDelete(const TOperation& op, const TRecord& rec)
{
    // A status and a database error are kept apart: any number the procedure answers, zero and
    // negatives included, comes back as a value, while nullopt says that the call itself failed
    // and the user has already been told. Callers stop on nullopt without a message of their own.
    int code = 0;
    const bool ok = TryDatabaseTold(
        kWho,
        [&] {
            // The transaction lives inside the guarded call, so an exception leaves this scope
            // before Commit is reached. A refusal, zero or negative, also ends it without Commit;
            // a positive status is what confirms the work.
            db::Transaction work(FDM1->MSConnection1);
            TRecord out;
            code = ExecuteOperation(op, rec, FDM1->MSConnection1, out);
            if (code > 0)
                work.Commit();
        },
        [&](const db::Error& e) { ShowMsg(OperationErrorText(op, e)); });
    if (!ok)
        return std::nullopt;
    return code;
}

void activity(const QString& text, int number)
{
    // Without a signed-in user there is nobody to record the deletion for, so nothing is written.
    // This runs after callDelete has committed, in a guarded call of its own, so a failure to
    // record does not bring the deleted document back.
    if (Session().UserCode.trimmed().isEmpty())
        return;
    TryDatabaseLogged(kWho, [&] { SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindDelete, text, QString::number(number)); });
}

QLineEdit* dateBox(QWidget* parent, const char* name)
{
    // The century typed already; entering the box selects the rest.
    auto* e = ui::Named(new ui::SolarDateEdit(parent, ui::SolarDateEdit::Entry::AfterCentury), name);
    // The mask comes before the text, so that the century falls into the digit positions and the
    // slashes are fixed. The blank after the semicolon is what an unfilled position shows.
    e->setInputMask(QStringLiteral("9999/99/99; "));
    e->setText(kAllDates);
    e->setMaximumWidth(100);
    return e;
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

// A kind without a row, such as 0 or 9, gets the row of kind 1, so the caller always receives a
// valid reference. The constructor limits kind_ in the same way.
const TDelKindRow& DelKindRow(quint8 kind)
{
    for (const TDelKindRow& r : kKinds)
        if (r.kind == kind)
            return r;
    return kKinds[0];
}

// An opening kind outside 1 to 8 becomes 1. All eight pages are built whatever the kind, but no
// list is read here: that waits for FormShow. FDM1 must exist already, because the queries take
// its connection.
TFDel_TempFactor::TFDel_TempFactor(QWidget* owner, const TDelTempFactorOpen& open)
    : TQxForm(owner), kind_(open.kind >= 1 && open.kind <= 8 ? open.kind : 1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("حذف فاکتورهاي موقت"));
    resize(559, 463);
    MSQuery2.SetConnection(&FDM1->MSConnection1);
    Ms_PishDetail.SetConnection(&FDM1->MSConnection1);
    // The statement is set once; showDetail afterwards changes nothing but the Id parameter and
    // opens the query again.
    Ms_PishDetail.SetSQL(QString::fromUtf8(kDetailSql));
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    root->addWidget(PageControl, 1);
    // The order matters: buildPage appends its page to PageControl, so page i lands at index i
    // only if the pages are built from 0 upwards.
    for (int i = 0; i < 8; ++i)
        buildPage(i);

    // The detail panel of proformas and sales orders, under the list of their pages.
    auto* detail = ui::Named(new QFrame(this), "P_Detail");
    auto* dl = new QGridLayout(detail);
    D_SumPrice = valueLabel(detail, "D_SumPrice");
    D_SumTakhfif = valueLabel(detail, "D_SumTakhfif");
    D_Title = valueLabel(detail, "D_Title");
    D_Addr = valueLabel(detail, "D_Addr");
    D_Tel = valueLabel(detail, "D_Tel");
    D_Balance = valueLabel(detail, "D_Balance");
    D_Garanty = valueLabel(detail, "D_Garanty");
    D_Exp = valueLabel(detail, "D_Exp");
    D_Desc = ui::Named(new QPlainTextEdit(detail), "D_Desc");
    D_Desc->setReadOnly(true);
    D_Desc->setMaximumHeight(40);
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("جمع مبلغ فـــــــــــاکتور :"), D_SumPrice}, {QStringLiteral("جمع تخفيف فــــــــاکتور :"), D_SumTakhfif},
        {QStringLiteral("عنوان مشتـــــــــــــري :"), D_Title}, {QStringLiteral("آدرس مشتــــــــــــــري :"), D_Addr},
        {QStringLiteral("تـــــــــــــــلفن مشتري :"), D_Tel}, {QStringLiteral("نحوه ي تسويه فــــاکتور :"), D_Balance},
        {QStringLiteral("شرايط گارانتي کـــالا ها :"), D_Garanty}, {QStringLiteral("تاريخ انقضاء پيش فاکتور :"), D_Exp},
        {QStringLiteral("شــــــــــرح پيش فاکتور :"), D_Desc}};
    // Three pairs a row; the description under them across the panel.
    for (int i = 0; i + 1 < rows.size(); ++i) {
        // Column pairs of label and value, three to a row. Item 4 goes to row 4 / 3 = 1, with its
        // label in column (4 % 3) * 2 = 2 and its value in column 3. The loop stops before the
        // last item, the description, which takes row 3 and spans the five columns beside its
        // label.
        dl->addWidget(new QLabel(rows[i].first, detail), i / 3, (i % 3) * 2);
        dl->addWidget(rows[i].second, i / 3, (i % 3) * 2 + 1);
    }
    dl->addWidget(new QLabel(rows.last().first, detail), 3, 0);
    dl->addWidget(rows.last().second, 3, 1, 1, 5);
    for (int c : {1, 3, 5})
        dl->setColumnStretch(c, 1);
    root->addWidget(detail);
    // The same two kinds that showDetail lets through. A further kind with this panel needs both
    // places changed, and a list that selects Id.
    detail->setVisible(kind_ == 3 || kind_ == 6);
    // From here on a move of the current row in MtList refreshes the panel. It is connected after
    // the D_ labels are made, since showDetail writes to them without testing for null.
    MtList.AfterScroll = [this](db::DataSet&) { showDetail(); };
}

TFDel_TempFactor::~TFDel_TempFactor() = default;

// Creates the controls this page needs and keeps them in its TPage; a control the page does not
// use is not created, which is why the other methods test pointers such as all, party and az
// first. The switch chooses filters, columns and buttons, and the layout common to all pages is
// finished after it.
void TFDel_TempFactor::buildPage(int index)
{
    TPage& p = Pages[index];
    p.page = new QWidget(PageControl);
    p.page->setObjectName(QStringLiteral("Page%1").arg(index));
    PageControl->addWidget(p.page);
    auto* v = new QVBoxLayout(p.page);
    QString title;
    for (const TDelKindRow& r : kKinds)
        if (r.page == index)
            title = r.title;
    p.title = ui::Named(new QLabel(title, p.page), "L_Title");
    p.title->setAlignment(Qt::AlignCenter);
    p.title->setFrameShape(QFrame::Panel);
    v->addWidget(p.title);

    // The radios side by side, then the boxes one under the other, then the dates.
    auto* filters = new QHBoxLayout;
    v->addLayout(filters);
    auto* boxes = new QFormLayout;
    auto* dateRows = new QFormLayout;
    // The first choice is selected before Changed is connected, so setting the default does not
    // start BuildList on a half-built page. Later a change of the radio reads the list again from
    // the server.
    auto radio = [&](const char* name, const QString& caption, const QStringList& items) {
        auto* g = ui::Named(new ui::RadioGroup(caption, items, p.page), name);
        g->SetItemIndex(0);
        filters->addWidget(g);
        connect(g, &ui::RadioGroup::Changed, this, [this] { BuildList(); });
        return g;
    };
    const QStringList states = {QStringLiteral("همه موارد"), QStringLiteral("مواد صادر شده"), QStringLiteral("موارد صادر نشده")};
    // The number box searches and does not filter: eventFilter moves to the matching row while the
    // user types, and the rows of the list stay as they are.
    auto numberBox = [&](const char* name, const QString& label) {
        p.number = ui::Named(new QLineEdit(p.page), name);
        p.number->setMaximumWidth(90);
        p.number->installEventFilter(this);
        boxes->addRow(label, p.number);
    };
    auto partyBox = [&](const char* name, const QString& label) {
        p.party = ui::Named(new QLineEdit(p.page), name);
        p.party->setMinimumWidth(160);
        p.party->installEventFilter(this);
        boxes->addRow(label, p.party);
        // Filters the rows already in MtList, without going to the server. Text of blanks alone is
        // treated as no text, so it lifts the filter; otherwise the text is passed as typed.
        // Before the first list there is nothing to filter, hence the test of Active. readList
        // applies the same filter again after a reload.
        connect(p.party, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (MtList.Active())
                ApplyPatternFilter(MtList, QStringLiteral("Taraf"), t.trimmed().isEmpty() ? QString() : t);
        });
    };
    auto dates = [&](const char* az, const char* ta) {
        p.az = dateBox(p.page, az);
        p.ta = dateBox(p.page, ta);
        dateRows->addRow(QStringLiteral("از تاريخ :"), p.az);
        dateRows->addRow(QStringLiteral("تا تاريخ :"), p.ta);
        p.az->installEventFilter(this);
        p.ta->installEventFilter(this);
        p.filter = ui::Named(new QPushButton(QStringLiteral("فيلتر گذاري = F6"), p.page), "SB_Filter");
        p.clear = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر = F5"), p.page), "SB_DelK");
        auto* b = new QHBoxLayout;
        b->addWidget(p.filter);
        b->addWidget(p.clear);
        dateRows->addRow(b);
        connect(p.filter, &QPushButton::clicked, this, [this] { BuildList(); });
        // Keeps a reference to the page's TPage beyond this method, so Pages must keep its
        // elements in place for as long as the form lives. Both boxes are reset before the list is
        // built, or one old date would still be read.
        connect(p.clear, &QPushButton::clicked, this, [this, &p] {
            p.az->setText(kAllDates);
            p.ta->setText(kAllDates);
            BuildList();
        });
    };
    QList<grid::GridColumn> cols;
    // The ticks are held in the Del field of MtList, which the statements deliver as false. A page
    // that shows this column therefore needs a statement that selects Del.
    auto tick = [&] { cols << grid::GridColumn{QStringLiteral("Del"), QStringLiteral("حذف"), 40, true, false}; };
    auto col = [&](const char* f, const QString& c, int w, bool visible = true) {
        cols << grid::GridColumn{QString::fromLatin1(f), c, w, visible, true};
    };
    QString delCaption = QStringLiteral("حذف انتخابها  F3");
    switch (index) {
    case PAGE_FACTOR_MOV:
        p.kindRadio = radio("R_FACTOR_MOV", QStringLiteral(" نوع فاکتور موقت "),
                            {QStringLiteral("فروش"), QStringLiteral("خريد"), QStringLiteral("برگشت از فروش"),
                             QStringLiteral("برگشت از خريد")});
        // Turns the position of a caption into the D_Type the statement compares: the first
        // caption, sale, is 1 and the second, purchase, is 0. Captions and values must be
        // reordered together.
        p.kindRadio->SetValues({1, 0, 2, 3});
        p.stateRadio = radio("RzRadioGroup3", {}, states);
        numberBox("E_SH_FACTO_MOV", QStringLiteral("شماره:"));
        tick();
        col("NuLastStatus", QStringLiteral("آخرين وضعيت"), 80);
        col("Tot_Price", QStringLiteral("جمع فاکتور"), 100);
        col("Note", QStringLiteral("شرح"), 140);
        col("sh_date", QStringLiteral("تاريخ"), 80);
        col("NuDraft", QStringLiteral("شماره"), 60);
        col("D_Type", QString(), 40, false);
        break;
    case PAGE_RES_HAV:
        p.kindRadio = radio("R_RES_HAV", QStringLiteral(" :فاکتور"), {QStringLiteral("رسيد کالا"), QStringLiteral("حواله کالا")});
        // Receipt is 8 and dispatch note 7, matched with Gh_Kind in the list statement.
        // deleteGhabz and ShowLines test for 7 to recognise a dispatch note, because the list
        // itself carries no kind column.
        p.kindRadio->SetValues({8, 7});
        numberBox("E_SH_RES_HAV", QStringLiteral("شماره:"));
        tick();
        col("Note", QStringLiteral("شرح"), 140);
        col("Items", QStringLiteral("اقلام"), 50);
        col("sh_Date", QStringLiteral("تاريخ"), 80);
        col("Taraf", QStringLiteral("طرف حساب"), 150);
        col("NuGhabz", QStringLiteral("شماره"), 60);
        col("Id_Ghabz", QString(), 40, false);
        break;
    case PAGE_FACTOR_PISH:
        p.kindRadio = radio("R_Factor_PISH", QStringLiteral(" :فاکتور"),
                            {QStringLiteral("پيش فاکتور خريد"), QStringLiteral("پيش فاکتور فروش"), QStringLiteral("هردو")});
        // The -1 of the last choice is the negative DType that removes the type condition.
        // deleteDrafts then asks for the deletion right on both purchase and sale proformas.
        p.kindRadio->SetValues({0, 1, -1});
        p.stateRadio = radio("RzRadioGroup2", {}, states);
        numberBox("E_SH_FACTOR_PISH", QStringLiteral("شماره:"));
        partyBox("Cx_TarafName", QStringLiteral("طرف حساب:"));
        tick();
        col("NuLastStatus", QStringLiteral("آخرين عملکرد"), 80);
        col("Tot_Price", QStringLiteral("مبلغ نهايي"), 100);
        col("sh_date", QStringLiteral("تاريخ"), 80);
        col("Taraf", QStringLiteral("نام طرف حساب"), 150);
        col("NuDraft", QStringLiteral("شماره"), 60);
        col("P_Type", QStringLiteral("نوع"), 50);
        col("Id", QString(), 40, false);
        col("D_Type", QString(), 40, false);
        p.print = ui::Named(new QPushButton(QStringLiteral("چاپ پيش فاکتور انتخاب شده"), p.page), "SpeedButton1");
        delCaption = QStringLiteral("حذف انتخابها  F3");
        break;
    case PAGE_TransAnbar:
        // Transfers have no filters and no tick column: the buttons work on the current row, and a
        // double-click on one of the two note numbers opens that note.
        col("T_Note", QStringLiteral("شرح"), 150);
        col("Dest", QStringLiteral("به انبار"), 110);
        col("Re_Nu", QStringLiteral("رسيد"), 60);
        col("Source", QStringLiteral("از انبار"), 110);
        col("Ha_Nu", QStringLiteral("حواله"), 60);
        p.print = ui::Named(new QPushButton(QStringLiteral("چاپ انتقال انبار"), p.page), "SpeedButton3");
        delCaption = QStringLiteral("حذف انتقال کالا  F3");
        break;
    case PAGE_DelFactor:
        p.kindRadio = radio("R_DelFactors", QStringLiteral(" :فاکتور"),
                            {QStringLiteral(" خريد"), QStringLiteral("فروش"), QStringLiteral("برگشت از خريد"),
                             QStringLiteral("برگشت از فروش"), QStringLiteral("همه فاکتورها")});
        // The captions put return from purchase before return from sale, so 3 stands before 2
        // here. The values are the D_Type numbers of kDelFactorSql.
        p.kindRadio->SetValues({0, 1, 3, 2, -1});
        numberBox("cxTextEdit1", QStringLiteral("فاکتور شماره:\r    (مرجع)"));
        partyBox("cxTextEdit2", QStringLiteral("طرف حساب:"));
        tick();
        col("Tot_Price", QStringLiteral("مبلغ نهايي"), 100);
        col("sh_date", QStringLiteral("تاريخ"), 80);
        col("NuDelFactor", QStringLiteral("مرجع"), 60);
        col("Taraf", QStringLiteral("نام طرف حساب"), 150);
        col("NuDraft", QStringLiteral("شماره"), 60);
        col("P_Type", QStringLiteral("نوع"), 50);
        col("Id", QString(), 40, false);
        col("D_Type", QString(), 40, false);
        // An empty caption means that no delete button is made below. It agrees with DeleteTicked,
        // which has no case for cancelled invoices.
        delCaption.clear();
        break;
    case PAGE_Sefaresh:
        p.stateRadio = radio("RzRadioGroup1", {}, {QStringLiteral("همه"), QStringLiteral("مواد صادر شده"),
                                                   QStringLiteral("موارد صادر نشده")});
        p.sourceRadio = radio("RzRadioGroup4", {}, {QStringLiteral("همه موارد"), QStringLiteral("صادر شده از برنامه"),
                                                    QStringLiteral("صادر شده از وب"), QStringLiteral("صادر شده از اندروید")});
        // These go to the Exporter parameter; the three named ones are compared for equality with
        // the stored text, so they must be spelled exactly as it is stored.
        p.sourceRadio->SetValues({QString(), QStringLiteral("APP"), QStringLiteral("WEB"), QStringLiteral("APK")});
        numberBox("Cx_SNu", QStringLiteral("شماره:"));
        partyBox("cx_STaraf", QStringLiteral("طرف حساب:"));
        dates("AzEdit", "TaEdit");
        tick();
        col("NuLastStatus", QStringLiteral("آخرين عملکرد"), 80);
        col("Tot_Price", QStringLiteral("مبلغ نهايي"), 100);
        col("sh_date", QStringLiteral("تاريخ"), 80);
        col("Taraf", QStringLiteral("طرف حساب"), 150);
        col("NuDraft", QStringLiteral("شماره"), 60);
        p.print = ui::Named(new QPushButton(QStringLiteral("چاپ سفارش انتخاب شده"), p.page), "SpeedButton2");
        break;
    case Page_BrDraft:
    case Page_Brsefaresh: {
        // Both branch pages share this case. The orders page gets a party box but neither tick
        // column, amount nor delete button; the temporary invoices page gets those three and no
        // party box.
        const bool orders = index == Page_Brsefaresh;
        p.stateRadio = radio(orders ? "RzRadioGroup9" : "RzRadioGroup7", {}, states);
        p.kindRadio = radio(orders ? "RzRadioGroup10" : "RzRadioGroup8", {},
                            orders ? QStringList{QStringLiteral("همه موارد"), QStringLiteral("سفارش خرید کالا"),
                                                 QStringLiteral("درخواست برگشت کالا")}
                                   : QStringList{QStringLiteral("همه موارد"), QStringLiteral("فروش"), QStringLiteral("برگشت از فروش")});
        p.kindRadio->SetValues({-1, 0, 1});
        numberBox(orders ? "cxTextEdit7" : "cxTextEdit5", QStringLiteral("فاکتور شماره:"));
        if (orders)
            partyBox("cxTextEdit8", QStringLiteral("نام شعبه :"));
        dates(orders ? "cxMaskEdit5" : "cxMaskEdit3", orders ? "cxMaskEdit6" : "cxMaskEdit4");
        if (!orders)
            tick();
        col("CntNum", QStringLiteral("آخرين عملکرد"), 80);
        if (!orders)
            col("Br_DSPrice", QStringLiteral("مبلغ نهايي"), 100);
        col("sh_date", QStringLiteral("تاريخ"), 80);
        col("Taraf", orders ? QStringLiteral("شعبه") : QStringLiteral("نام شعبه"), 150);
        col("Br_NuD", QStringLiteral("شماره"), 60);
        col("Br_DType", QString(), 40, false);
        p.print = ui::Named(new QPushButton(QStringLiteral("چاپ سفارش انتخاب شده"), p.page),
                            orders ? "SpeedButton10" : "SpeedButton7");
        if (orders)
            delCaption.clear();
        break;
    }
    default:
        break;
    }
    filters->addLayout(boxes);
    filters->addLayout(dateRows);
    filters->addStretch(1);
    p.grid = ui::Named(new grid::GridView(p.page), index == PAGE_DelFactor ? "cxGrid1" : "Grid");
    p.grid->SetColumns(cols);
    p.grid->SetEditable(true);
    // The page index is part of the layout name, so that Grid0 and Grid5, whose columns differ, do
    // not share one layout.
    p.grid->SetLayoutName(objectName(), QStringLiteral("Grid%1").arg(index));
    // On the transfers page the clicked column decides which note is opened; on the others the
    // whole row counts, and ShowLines picks the id by the kind.
    connect(p.grid, &QAbstractItemView::doubleClicked, this, [this, index](const QModelIndex&) {
        if (index == PAGE_TransAnbar)
            OpenTransferCell(Pages[index].grid->CurrentField());
        else
            ShowLines();
    });
    v->addWidget(p.grid, 1);

    auto* commands = new QHBoxLayout;
    v->addLayout(commands);
    if (index == PAGE_FACTOR_MOV || index == PAGE_RES_HAV || index == PAGE_DelFactor) {
        p.all = ui::Named(new QCheckBox(QStringLiteral("(انتخاب همه)"), p.page), "cxCheckBoxAll");
        connect(p.all, &QCheckBox::clicked, this, [this](bool on) { TickAll(on); });
        commands->addWidget(p.all);
    }
    if (!delCaption.isEmpty()) {
        p.del = ui::Named(new QPushButton(delCaption, p.page), "B_Delete");
        connect(p.del, &QPushButton::clicked, this, [this] { DeleteTicked(); });
        commands->addWidget(p.del);
    }
    if (p.print) {
        connect(p.print, &QPushButton::clicked, this, [this] { PrintCurrent(); });
        commands->addWidget(p.print);
    }
    commands->addStretch(1);
    p.back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), p.page), "B_Back");
    connect(p.back, &QPushButton::clicked, this, [this] { close(); });
    commands->addWidget(p.back);
}

// The page is made current before the list is read and the focus set. The number box takes the
// focus for kinds 1 to 3, where a search by number can begin at once; otherwise the grid does, as
// the transfers page has no number box at all.
void TFDel_TempFactor::FormShow()
{
    const TDelKindRow& r = DelKindRow(kind_);
    setWindowTitle(r.caption);
    PageControl->setCurrentIndex(r.page);
    BuildList();
    const TPage& p = Current();
    if (p.number && (kind_ == 1 || kind_ == 2 || kind_ == 3))
        p.number->setFocus();
    else
        p.grid->setFocus();
}

// The common end of every case in BuildList. The statement is set before bind is called, because
// the parameters belong to it. The rows are copied into MtList so that ticking edits the copy and
// not the query. If the read fails, the steps after it still run on what MtList holds.
void TFDel_TempFactor::readList(const QString& sql, const std::function<void(db::Query&)>& bind)
{
    const TPage& p = Current();
    // Fresh rows arrive unticked, so the box must follow. setChecked does not emit clicked, so
    // this does not start TickAll.
    if (p.all)
        p.all->setChecked(false);
    TryDatabase(kWho, {}, [&] {
        MSQuery2.Close();
        MSQuery2.SetSQL(sql);
        bind(MSQuery2);
        MSQuery2.Open();
        MtList.CopyFrom(MSQuery2);
        MtList.First();
    });
    p.grid->SetDataSet(&MtList);
    // The text in the party box survives a reload, but no textChanged comes with it; without this
    // step the box would show a name while the list shows all parties.
    if (p.party && !p.party->text().trimmed().isEmpty())
        ApplyPatternFilter(MtList, QStringLiteral("Taraf"), p.party->text());
    // Brings the panel in line with the new list, and blanks it when the list came back empty.
    showDetail();
}

void TFDel_TempFactor::BuildList()
{
    const TPage& p = Current();
    // A page without the radio yields 0. For the type radios it is the assigned value that counts,
    // while State below is taken from the position of the choice.
    auto value = [](ui::RadioGroup* g) { return g ? g->Value().toInt() : 0; };
    // Both dates valid, else no date condition.
    auto dated = [&p] {
        return p.az && p.ta && IsValidFarsiDate(p.az->text()) && IsValidFarsiDate(p.ta->text());
    };
    switch (kind_) {
    case 1:
        readList(QString::fromUtf8(kTempSql), [&](db::Query& q) {
            q.ParamByName(u"DType").SetAsInteger(value(p.kindRadio));
            q.ParamByName(u"State").SetAsInteger(p.stateRadio->ItemIndex());
        });
        break;
    case 2:
        readList(QString::fromUtf8(kGhabzSql), [&](db::Query& q) { q.ParamByName(u"Kind").SetAsInteger(value(p.kindRadio)); });
        break;
    case 3:
        readList(QString::fromUtf8(kPishSql), [&](db::Query& q) {
            q.ParamByName(u"DType").SetAsInteger(value(p.kindRadio));
            q.ParamByName(u"State").SetAsInteger(p.stateRadio->ItemIndex());
        });
        break;
    case 4:
        readList(QString::fromUtf8(kTransSql), [](db::Query&) {});
        break;
    case 5:
        readList(QString::fromUtf8(kDelFactorSql), [&](db::Query& q) { q.ParamByName(u"DType").SetAsInteger(value(p.kindRadio)); });
        break;
    case 6: {
        // Worked out once, so that the flag and the two dates bound below always agree. One valid
        // date alone is not enough: with either box unfinished the list is not limited by date.
        const bool d = dated();
        readList(QString::fromUtf8(kSefareshSql), [&](db::Query& q) {
            q.ParamByName(u"State").SetAsInteger(p.stateRadio->ItemIndex());
            q.ParamByName(u"Exporter").SetAsString(p.sourceRadio->Value().toString());
            q.ParamByName(u"Dated").SetAsBoolean(d);
            q.ParamByName(u"Az").SetAsString(d ? p.az->text() : QString());
            q.ParamByName(u"Ta").SetAsString(d ? p.ta->text() : QString());
        });
        break;
    }
    case 7:
    case 8: {
        const bool d = dated();
        readList(QString::fromUtf8(kBranchSql), [&](db::Query& q) {
            // The branch tables number their kinds for themselves: an order is 1 here, while a
            // sales order in H_Draft is 2.
            q.ParamByName(u"BKind").SetAsInteger(kind_ == 7 ? 0 : 1);
            q.ParamByName(u"State").SetAsInteger(p.stateRadio->ItemIndex());
            q.ParamByName(u"DType").SetAsInteger(value(p.kindRadio));
            q.ParamByName(u"Dated").SetAsBoolean(d);
            // Br_DDate is a real date, so the solar text is converted first, unlike the sales
            // orders, whose dates are compared as text. The fixed date merely fills the parameter
            // when Dated is false, and the statement then ignores it.
            q.ParamByName(u"Az").SetAsDate(d ? FarsiStrToDate(p.az->text()) : QDate(2000, 1, 1));
            q.ParamByName(u"Ta").SetAsDate(d ? FarsiStrToDate(p.ta->text()) : QDate(2000, 1, 1));
        });
        break;
    }
    default:
        break;
    }
}

// Runs on each move of the current row and after each read of the list. The query is closed before
// anything else, so if opening fails it stays inactive and the helpers below return blanks; the
// figures of the previous row are not left standing beside the new one.
void TFDel_TempFactor::showDetail()
{
    if (kind_ != 3 && kind_ != 6)
        return;
    const bool row = MtList.Active() && !MtList.IsEmpty();
    TryDatabase(kWho, {}, [&] {
        Ms_PishDetail.Close();
        // With no current row, 0 is asked for in place of reading a field from an empty list.
        Ms_PishDetail.ParamByName(u"Id").SetAsInteger(row ? MtList.FieldByName(u"Id").AsInteger() : 0);
        Ms_PishDetail.Open();
    });
    auto text = [this](const char16_t* f) {
        return Ms_PishDetail.Active() && !Ms_PishDetail.IsEmpty() ? Ms_PishDetail.FieldByName(f).AsString() : QString();
    };
    auto money = [this](const char16_t* f) {
        return Ms_PishDetail.Active() && !Ms_PishDetail.IsEmpty() ? CurrToGroupedStr(Ms_PishDetail.FieldByName(f).AsCurrency())
                                                                  : QString();
    };
    D_SumPrice->setText(money(u"Sum_Price"));
    D_SumTakhfif->setText(money(u"Sum_Takhfif"));
    D_Title->setText(text(u"Customer_Title"));
    D_Addr->setText(text(u"Customer_Addr"));
    D_Tel->setText(text(u"Customer_Tel"));
    D_Balance->setText(text(u"KindOfBalance"));
    D_Garanty->setText(text(u"GarantySharayet"));
    D_Exp->setText(text(u"Exp_PreFactor_Date"));
    D_Desc->setPlainText(text(u"DescRiption"));
}

// Works through the rows and edits Del in each, with the grid's updates held back, then returns to
// the row that was current. The box is set as well, so that a call from code shows the same state
// as a click; since setChecked emits no clicked, the method does not call itself.
void TFDel_TempFactor::TickAll(bool on)
{
    const TPage& p = Current();
    if (p.all)
        p.all->setChecked(on);
    // The transfers list has no Del field, and before the first read there is no list; both cases
    // leave quietly.
    if (!MtList.Active() || MtList.FindField(u"Del") == nullptr)
        return;
    const int at = MtList.RecNo();
    MtList.DisableControls();
    for (MtList.First(); !MtList.Eof(); MtList.Next()) {
        MtList.Edit();
        MtList.FieldByName(u"Del").SetAsBoolean(on);
        MtList.Post();
    }
    MtList.SetRecNo(at);
    MtList.EnableControls();
}

// The row counts from 0 while RecNo counts from 1, so row 0 is record 1. A row outside the list is
// ignored. The ticked row is left as the current one.
void TFDel_TempFactor::Tick(int row, bool on)
{
    if (!MtList.Active() || row < 0 || row >= MtList.RecordCount())
        return;
    MtList.SetRecNo(row + 1);
    MtList.Edit();
    MtList.FieldByName(u"Del").SetAsBoolean(on);
    MtList.Post();
}

// Returns positions and not document numbers: ticks on the first and third rows give 0 and 2, and
// the callers add 1 to reach the record. Positions hold only while the list is neither reloaded,
// filtered nor sorted, which is why the deletions call BuildList after their loop and not inside
// it.
QList<int> TFDel_TempFactor::tickedRows()
{
    QList<int> out;
    if (!MtList.Active() || MtList.FindField(u"Del") == nullptr)
        return out;
    // Settles an edit still open in the grid, so that the walk does not start in the middle of a
    // tick.
    MtList.CheckBrowseMode();
    const int at = MtList.RecNo();
    int i = 0;
    for (MtList.First(); !MtList.Eof(); MtList.Next(), ++i)
        if (MtList.FieldByName(u"Del").AsBoolean())
            out << i;
    MtList.SetRecNo(at);
    return out;
}

bool TFDel_TempFactor::yearClosed()
{
    // A missing FDM0 counts as a closed year, so deletion is refused if the state cannot be known.
    // The message is shown here, and callers just return on true.
    if (FDM0 && FDM0->ThisYearIsActive)
        return false;
    ShowMsg(kMsgYearClosed);
    return true;
}

// Sends the command to the method for the kind. Kinds 5 and 8 fall to the default and delete
// nothing, in line with their pages, which have no delete button.
void TFDel_TempFactor::DeleteTicked()
{
    switch (kind_) {
    case 1:
    case 3:
    case 6: deleteDrafts(); break;
    case 2: deleteGhabz(); break;
    case 4: deleteTransfer(); break;
    case 7: deleteBranchDrafts(); break;
    default: break;
    }
}

void TFDel_TempFactor::deleteDrafts()
{
    // Indexed by D_Type, in the order purchase, sale, return from sale, return from purchase. The
    // lookup below checks the range and records an empty text for any other type.
    static const QString kTypes[] = {QStringLiteral("فاکتور خرید موقت"), QStringLiteral("فاکتور فروش موقت"),
                                     QStringLiteral("فاکتور برگشت از فروش موقت"), QStringLiteral("فاکتور برگشت از خرید موقت")};
    // Keyed by the screen's kind. The lookup uses at, which throws for a missing key, so a kind
    // that DeleteTicked sends here must have an entry.
    static const std::map<int, TDraftDeletion> kDeletions = {
        {1, {0, QStringLiteral("فاکتوري براي حذف وجود ندارد!!"), QStringLiteral("فاکتور موقت شماره "),
             QStringLiteral("شماره فاکتور موقت اشتباه مي باشد"), QStringLiteral("خطا در حذف فاکتور موقت"),
             [](const TFDel_TempFactor&) { return UserAccess.F_Del_TmpFactor.Has(FA_Del); },
             [](int t) { return t >= 0 && t < 4 ? kTypes[t] : QString(); }}},
        {3, {1, QStringLiteral("موردي براي حذف وجود ندارد!!"), QStringLiteral(" پيش فاکتور شماره "),
             QStringLiteral("شماره پيش فاکتور اشتباه مي باشد"), QStringLiteral("خطا در حذف پيش فاکتور"),
             // The kind radio's right; both with "هردو" (the server checks each row's kind again).
             [](const TFDel_TempFactor& f) {
                 const int k = f.Current().kindRadio->Value().toInt();
                 const bool buy = UserAccess.F_Kh_PishFactor.Has(FA_Del), sale = UserAccess.F_Fo_PishFactor.Has(FA_Del);
                 return k == 0 ? buy : k == 1 ? sale : buy && sale;
             },
             [](int t) { return t == 0 ? QStringLiteral("پیش فاکتور خرید") : QStringLiteral("پیش فاکتور فروش"); }}},
        {6, {2, QStringLiteral("سفارشي براي حذف وجود ندارد!!"), QStringLiteral("سفارش فروش شماره "),
             QStringLiteral("شماره  سفارش فروش اشتباه مي باشد"), QStringLiteral("خطا در حذف سفارش فروش  "),
             [](const TFDel_TempFactor&) { return UserAccess.F_FoOrder.Has(FA_Del); },
             [](int) { return QStringLiteral("سفارش فروش"); }}},
    };
    const TDraftDeletion& d = kDeletions.at(kind_);
    if (!d.right(*this)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    MtList.CheckBrowseMode();
    const bool empty = !MtList.Active() || MtList.IsEmpty();
    // The closed year is tested once per run, but at a different point: before the empty list for
    // proformas, after it for the other two. On an empty list in a closed year, proformas
    // therefore report the year and the others report that there is nothing to delete.
    if (kind_ == 3 && yearClosed())
        return;
    if (empty) {
        ShowMsg(d.empty);
        return;
    }
    if (kind_ != 3 && yearClosed())
        return;
    // Collected before the question, so with nothing ticked the user is not asked at all.
    const QList<int> rows = tickedRows();
    if (rows.isEmpty())
        return;
    if (AskMsg(kMsgDelAsk, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Each row is a separate call and transaction. With rows 0, 2 and 5 ticked, a refusal of row 2
    // shows its message and row 5 is still tried; a database error at row 2 ends the run, and row
    // 0 stays deleted.
    for (int row : rows) {
        MtList.SetRecNo(row + 1);
        const int number = MtList.FieldByName(u"NuDraft").AsInteger();
        // Read from the row and not from the radio, since one list can hold several types when the
        // radio stands on both.
        const int type = MtList.FieldByName(u"D_Type").AsInteger();
        TRecord rec;
        rec.Set(QStringLiteral("NuDraft"), number);
        rec.Set(QStringLiteral("D_Kind"), QString::number(d.dKind));
        rec.Set(QStringLiteral("D_Type"), QString::number(type));
        const std::optional<int> code = callDelete(kDelDraft, rec);
        if (!code)
            return;   // the run stops, the list stays as it is
        switch (*code) {
        case 1:
            ShowMsg(d.success + QString::number(number) + QStringLiteral(" به درستي حذف شد "));
            activity(d.activity(type), number);
            break;
        case -1: ShowMsg(d.wrong); break;
        case -2: ShowMsg(kMsgDelConverted); break;
        default: ShowMsg(d.failure); break;
        }
    }
    BuildList();
}

void TFDel_TempFactor::deleteGhabz()
{
    const TPage& p = Current();
    // The radio decides for the whole run, which holds because changing it reloads the list: the
    // rows shown are of the kind it names.
    const bool havaleh = p.kindRadio->Value().toInt() == 7;
    MtList.CheckBrowseMode();
    if (AskMsg(havaleh ? QStringLiteral("آيا مطمئن هستيد که ميخواهيد حواله هاي انتخاب شده حذف شوند؟")
                       : QStringLiteral("آيا مطمئن هستيد که ميخواهيد رسيدهاي انتخاب شده حذف شوند؟"),
               mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    if (!MtList.Active() || MtList.IsEmpty()) {
        ShowMsg(QStringLiteral("موردي براي حذف وجود ندارد!!"));
        return;
    }
    if (yearClosed())
        return;
    // The texts for a receipt whose removal would make stock negative, by goods, design, colour,
    // expiry date or serial. They are fetched with at, so any code that DeletionShortageKind
    // accepts needs an entry here, or the lookup throws.
    static const std::map<int, QString> kShort = {
        {-3, QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف رسيد نيستيد")},
        {-6, QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از طرح ها منفي ميگردد. شما قادر به حذف رسيد نيستيد")},
        {-7, QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از رنگ ها منفي ميگردد. شما قادر به حذف رسيد نيستيد")},
        {-8, QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از تاريخ انقضا ها منفي ميگردد. شما قادر به حذف رسيد نيستيد")},
        {-9, QStringLiteral("با حذف اين رسيد کالا موجودي بعضي از سريالها منفي ميگردد. شما قادر به حذف رسيد نيستيد")}};
    // Status -5 does not break the loop: the remaining ticked rows are still tried, and the screen
    // closes afterwards without reading the list again.
    bool closeAfter = false;
    // tickedRows is evaluated once, before the first deletion, and MtList is not reloaded inside
    // the loop, so the positions stay right to the end.
    for (int row : tickedRows()) {
        MtList.SetRecNo(row + 1);
        const int number = MtList.FieldByName(u"NuGhabz").AsInteger();
        TRecord rec;
        rec.Set(havaleh ? QStringLiteral("NuHavaleh") : QStringLiteral("NuResid"), number);
        if (!havaleh)
            rec.Set(QStringLiteral("CHK_Ctrl"), true);
        const std::optional<int> code = callDelete(havaleh ? kDelHavaleh : kDelResid, rec);
        if (!code)
            return;
        if (*code == 1) {
            ShowMsg(QStringLiteral("مورد انتخاب شده به درستي حذف شدند"));
            activity(havaleh ? QStringLiteral("حواله موقت") : QStringLiteral("رسید موقت"), number);
        } else if (*code == -1) {
            ShowMsg(havaleh ? QStringLiteral("شماره حواله از انبار  اشتباه است و حواله اي با اين شماره وجود ندارد")
                            : QStringLiteral("شماره رسيد کالا به انبار اشتباه است و رسيدي با اين شماره وجود ندارد"));
        } else if (*code == -2) {
            ShowMsg(havaleh ? QStringLiteral("حواله مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد")
                            : QStringLiteral("رسيد مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"));
        } else if (const auto k = DeletionShortageKind(*code)) {
            ShowMsg(kShort.at(*code));
            p.grid->setFocus();
            if (AskMsg(QStringLiteral("آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟"), mtConfirmation,
                       {mbYes, mbNo})
                == mrYes) {
                // The shortage is looked up by the number of the receipt that could not be
                // deleted, with the kind taken from the status. The dialog is shown inside the
                // loop, and the next ticked receipt follows when it returns.
                TLessMojodiCall c;
                c.kind = *k;
                c.stored = TStoredShortage::ResidAnbar;
                c.number = number;
                ShowLessMojodi(this, c);
                p.grid->setFocus();
            }
        } else if (*code == -5) {
            ShowMsg(QStringLiteral("بروز خطا در هنگام حذف قبض انبار"));
            closeAfter = true;
        } else {
            ShowMsg(QStringLiteral("بروز خطا در هنگام حذف قبض انبار"));
        }
    }
    if (closeAfter) {
        close();
        return;
    }
    BuildList();
}

// Deletes the current row, one transfer per command, since this list has no ticks. The right is
// checked first, then the empty list and the year, so the question is asked only when the deletion
// can go ahead.
void TFDel_TempFactor::deleteTransfer()
{
    if (!UserAccess.F_Del_Trans_Anbar.Has(FA_Del)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MtList.Active() || MtList.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    if (yearClosed())
        return;
    if (AskMsg(QStringLiteral("آيا مطمئن هستيد که ميخواهيد اين سند انتقال کالا از انباري به انبار ديگر حذف شود؟\r\nبا حذف اين سند، "
                              "حواله و رسيدي را که بابت انتقال کالا صادر شده بود حذف مي گردد."),
               mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    // All three numbers are taken before the call. The server needs the transfer's id alone; the
    // note numbers are for the activity records and the shortage list.
    const int id = MtList.FieldByName(u"T_Id").AsInteger();
    const int ha = MtList.FieldByName(u"Ha_Nu").AsInteger();
    const int re = MtList.FieldByName(u"Re_Nu").AsInteger();
    TRecord rec;
    rec.Set(QStringLiteral("TransId"), id);
    rec.Set(QStringLiteral("CHK_Ctrl"), true);
    const std::optional<int> code = callDelete(kDelTrans, rec);
    if (!code)
        return;
    // The same codes as for a receipt, worded for the destination warehouse. Here too, a code
    // accepted by DeletionShortageKind must have its text, because at throws on a missing one.
    static const std::map<int, QString> kShort = {
        {-3, QStringLiteral("با حذف اين سند انتقال انبار ، موجودي بعضي از کالاها در انبار مقصد منفي ميگردد. \r\n شما قادر به حذف سند انتقالي نيستيد")},
        {-6, QStringLiteral("با حذف اين سند انتقال انبار ، موجودي بعضي از طرح ها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد")},
        {-7, QStringLiteral("با حذف اين سند انتقال انبار ، موجودي بعضي از رنگ ها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد")},
        {-8, QStringLiteral("با حذف اين سند انتقال انبار ، موجودي بعضي از تاريخ انقضاها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد")},
        {-9, QStringLiteral("با حذف اين سند انتقال انبار ، موجودي بعضي از سريال کالاها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد")}};
    if (*code == 1) {
        ShowMsg(QStringLiteral("سند انتقال کالاي انتخاب شده به درستي حذف شد"));
        // One deletion leaves two activity records, one under the dispatch note's number and one
        // under the receipt's.
        activity(QStringLiteral("حواله انتقال کالا"), ha);
        activity(QStringLiteral("رسید انتقال کالا"), re);
    } else if (*code == -1) {
        ShowMsg(QStringLiteral("شماره سند انتقال کالا بين انبار ، اشتباه است و انتقالي با اين شماره وجود ندارد"));
    } else if (const auto k = DeletionShortageKind(*code)) {
        ShowMsg(kShort.at(*code));
        if (AskMsg(QStringLiteral("آيا مايل به مشاهده کسري موجودي انبار مقصد بعد از حذف سند انتقالي هستيد؟"), mtConfirmation,
                   {mbYes, mbNo})
            == mrYes) {
            TLessMojodiCall c;
            c.kind = *k;
            c.stored = TStoredShortage::ResidAnbar;
            // The receipt's number, because the missing stock is in the destination warehouse,
            // which that receipt had filled.
            c.number = re;
            ShowLessMojodi(this, c);
        }
    } else {
        ShowMsg(QStringLiteral("بروز خطا در هنگام حذف سند انتقال کالا"));
        // After -5 the screen closes at once and the list is not read again; other failures fall
        // through to BuildList.
        if (*code == -5) {
            close();
            return;
        }
    }
    BuildList();
}

void TFDel_TempFactor::deleteBranchDrafts()
{
    MtList.CheckBrowseMode();
    if (!MtList.Active() || MtList.IsEmpty()) {
        ShowMsg(QStringLiteral("فاکتور موقتی براي حذف وجود ندارد!!"));
        return;
    }
    if (yearClosed())
        return;
    for (int row : tickedRows()) {
        MtList.SetRecNo(row + 1);
        const int number = MtList.FieldByName(u"Br_NuD").AsInteger();
        TRecord rec;
        rec.Set(QStringLiteral("NuDraft"), number);
        // Matches BKind 0, by which this page's rows were selected. The type below comes from the
        // row, because the radio may stand on all types.
        rec.Set(QStringLiteral("D_Kind"), QStringLiteral("0"));
        rec.Set(QStringLiteral("D_Type"), MtList.FieldByName(u"Br_DType").AsString());
        const std::optional<int> code = callDelete(kDelBrDraft, rec);
        if (!code)
            return;
        switch (*code) {
        case 1:
            ShowMsg(QStringLiteral("سفارش فروش شماره ") + QString::number(number) + QStringLiteral(" به درستي حذف شد "));
            activity(QStringLiteral("سفارش شعب"), number);
            break;
        case -1: ShowMsg(QStringLiteral("شماره  سفارش فروش اشتباه مي باشد")); break;
        case -2: ShowMsg(kMsgDelConverted); break;
        default: ShowMsg(QStringLiteral("خطا در حذف سفارش فروش  ")); break;
        }
    }
    BuildList();
}

// Passes the id, not the visible number, to the line viewer. The id field differs by list:
// Id_Ghabz for warehouse notes, Br_IdD for branch documents and Id for drafts. For notes the
// letter H or R chooses between dispatch and receipt lines. Transfers are left out, as their
// double-click goes to OpenTransferCell.
void TFDel_TempFactor::ShowLines()
{
    if (!MtList.Active() || MtList.IsEmpty())
        return;
    using P = TFViewTmpFactor::TPage;
    if (kind_ == 2) {
        TFViewTmpFactor v(this, P::Tb_Ghabz, MtList.FieldByName(u"Id_Ghabz").AsInteger(),
                          Current().kindRadio->Value().toInt() == 7 ? u'H' : u'R');
        v.ShowModal();
    } else if (kind_ == 7 || kind_ == 8) {
        TFViewTmpFactor v(this, P::Tb_BrDraft, MtList.FieldByName(u"Br_IdD").AsInteger());
        v.ShowModal();
    } else if (kind_ != 4) {
        TFViewTmpFactor v(this, P::Tb_Temp, MtList.FieldByName(u"Id").AsInteger(), u'R', kind_);
        v.ShowModal();
    }
}

// Reacts to the two number columns only: Ha_Nu opens the dispatch note, Re_Nu the receipt, and a
// double-click on any other column does nothing. Field names are compared without regard to case.
void TFDel_TempFactor::OpenTransferCell(const QString& field)
{
    if (!MtList.Active() || MtList.IsEmpty())
        return;
    const bool dispatch = field.compare(u"Ha_Nu", Qt::CaseInsensitive) == 0;
    if (!dispatch && field.compare(u"Re_Nu", Qt::CaseInsensitive) != 0)
        return;
    TScreenOpener* d = ScreenOpener();
    if (!d)
        return;
    const int number = MtList.FieldByName(dispatch ? u"Ha_Nu" : u"Re_Nu").AsInteger();
    OpenGhabzDocument(*d, dispatch ? Type_EditGhbazAnbar::ED_Havaleh_Kala : Type_EditGhbazAnbar::ED_Resid_Kala, number,
                      TGhabzOpenRule::Front);
    // Looked up after the document has been opened and kept so that closeEvent can close it
    // together with this screen. While one is already held, it is not searched for again.
    if (!GhabzViewer)
        GhabzViewer = d->FindScreen(QStringLiteral("FEditGhabzAnbar"));
}

// Prints the current row; ticks play no part. For kinds without a print form the switch falls to
// the default, but an empty list gives its message for any kind.
void TFDel_TempFactor::PrintCurrent()
{
    const bool empty = !MtList.Active() || MtList.IsEmpty();
    if (empty) {
        ShowMsg(kMsgDelNothingToPrint);
        return;
    }
    switch (kind_) {
    case 3:
    case 6:
        // The row's own kind and type.
        PrintDraft(this, MtList.FieldByName(u"D_Kind").AsInteger(), MtList.FieldByName(u"D_Type").AsInteger(),
                   MtList.FieldByName(u"NuDraft").AsInteger());
        break;
    case 4:
        PrintTransfer(this, MtList.FieldByName(u"Ha_Nu").AsInteger(), MtList.FieldByName(u"Re_Nu").AsInteger(),
                      MtList.FieldByName(u"Source").AsString(), MtList.FieldByName(u"Dest").AsString());
        break;
    case 7:
    case 8: {
        TIssuePrint p;
        p.group = QStringLiteral("BrCntDraft");
        const int type = MtList.FieldByName(u"Br_DType").AsInteger(), kind = MtList.FieldByName(u"Br_DKind").AsInteger();
        const QString number = MtList.FieldByName(u"Br_NuD").AsString();
        // The values are captured by copy, so filling the report does not depend on MtList still
        // standing on this row, nor on the locals of this case.
        p.fill = [type, kind, number](report::Report& r) {
            r.SetVariable(QStringLiteral("D_Type"), type);
            r.SetVariable(QStringLiteral("D_Kind"), kind);
            r.SetVariable(QStringLiteral("NuPreFactor"), number);
        };
        PrintIssuedDocument(this, p);
        break;
    }
    default:
        break;
    }
}

void TFDel_TempFactor::keyPressEvent(QKeyEvent* e)
{
    // The function keys end here for every kind, even where they do nothing, so they do not reach
    // the base form. F5 and F6 act for sales orders alone.
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_F3:
        if (kind_ == 1 || kind_ == 2 || kind_ == 3 || kind_ == 4 || kind_ == 6)
            DeleteTicked();
        return;
    case Qt::Key_F5:
        // Goes through the button so that the key and the mouse run the same handler, which resets
        // both dates and then builds the list. The sales orders page does create this button, so
        // the pointer is set for kind 6.
        if (kind_ == 6)
            Current().clear->click();
        return;
    case Qt::Key_F6:
        if (kind_ == 6)
            BuildList();
        return;
    default:
        TQxForm::keyPressEvent(e);
    }
}

// Typing is handled on key release, when the box already contains the new character; moving
// between controls is handled on key press, where returning true keeps the key from being
// processed further. The watched object is never null, so comparing it with a box the page lacks
// simply fails and that box is not touched.
bool TFDel_TempFactor::eventFilter(QObject* o, QEvent* e)
{
    const TPage& p = Current();
    if (e->type() == QEvent::KeyRelease && MtList.Active()) {
        if (o == p.number && !p.number->text().isEmpty()) {
            // The column the number is sought in, by kind. For cancelled invoices it is the
            // reference number, as the label of that box says, and not the document's own number.
            // Transfers are absent because their page has no number box.
            static const std::map<int, const char16_t*> kNumber = {{1, u"NuDraft"}, {2, u"NuGhabz"}, {3, u"NuDraft"},
                                                                   {5, u"NuDelFactor"}, {6, u"NuDraft"}, {7, u"Br_NuD"},
                                                                   {8, u"Br_NuD"}};
            if (kNumber.count(kind_))
                MtList.Locate(kNumber.at(kind_), p.number->text(), db::LocateOption::PartialKey);
        } else if (o == p.party && !p.party->text().isEmpty() && kind_ != 3) {
            // The textChanged handler has already filtered the list by now; this also moves the
            // current row to the first name that begins with the text. Proformas are excluded and
            // are filtered only.
            MtList.Locate(kind_ == 8 ? u"BrName" : u"Taraf", p.party->text(),
                          db::LocateOptions(db::LocateOption::PartialKey) | db::LocateOption::CaseInsensitive);
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter leads from the number to the start date on a branch page that has dates, otherwise
        // straight to the grid.
        if (enter && o == p.number) {
            (p.az && (kind_ == 7 || kind_ == 8) ? static_cast<QWidget*>(p.az) : p.grid)->setFocus();
            return true;
        }
        if (o == p.party && (enter || (kind_ == 3 && k->key() == Qt::Key_Down))) {
            p.grid->setFocus();
            return true;
        }
        // For proformas Delete empties the whole box and not one character. clear() emits
        // textChanged, which lifts the party filter.
        if (o == p.party && kind_ == 3 && k->key() == Qt::Key_Delete) {
            p.party->clear();
            return true;
        }
        if (enter && o == p.az) {
            p.ta->setFocus();
            return true;
        }
        // Enter in the second date box finishes the range and reads the list, as the filter button
        // does. Enter in the first merely moves on to the second.
        if (enter && o == p.ta) {
            BuildList();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// The base class decides first. If it refuses, the screen stays open and so does the note viewer
// opened from it.
void TFDel_TempFactor::closeEvent(QCloseEvent* e)
{
    TQxForm::closeEvent(e);
    if (!e->isAccepted())
        return;
    if (GhabzViewer)
        GhabzViewer->close();
}

// ---------------------------------------------------------------------------------------

TFViewTmpFactor::TFViewTmpFactor(QWidget* owner, TPage page, int tempId, QChar ghabzKind, quint8 draftKind)
    : QDialog(owner, Qt::Tool), page_(page)
{
    setObjectName(QStringLiteral("FViewTmpFactor"));
    setLayoutDirection(Qt::RightToLeft);
    resize(764, 336);
    auto* v = new QVBoxLayout(this);
    Grid = ui::Named(new grid::GridView(this), "Grid");
    v->addWidget(Grid, 1);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(B_Back);
    v->addLayout(row);
    MsLines.SetConnection(&FDM1->MSConnection1);
    // Shared by the three statements, so whichever one the page selects has the same TempId
    // parameter, and the single bind at the end of the constructor fits them all.
    const QString id = QStringLiteral("CAST(:TempId AS integer)");
    switch (page) {
    case TPage::Tb_Temp:
        // This is the screen's kind, where 3 is a proforma and 5 a cancelled invoice, not the
        // stored D_Kind. For other kinds the title is not set here.
        if (draftKind == 3)
            setWindowTitle(QStringLiteral("مشاهده جزئيات پيش فاکتور"));
        else if (draftKind == 5)
            setWindowTitle(QStringLiteral("مشاهده جزئيات فاکتور حذف شده"));
        // The line total is worked out by the server after discount: Sum_Price 1000 with Takhfif
        // 150 shows 850. The joins are inner, so a line is listed only if both its goods code and
        // its warehouse code are found.
        MsLines.SetSQL(QStringLiteral("SELECT D.*, K.K_Name1, A.A_Name, D.Sum_Price - D.Takhfif AS SumPrice FROM dbo.D_Draft D\n"
                                      "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
                                      "WHERE D.Id = ")
                       + id + QStringLiteral(" ORDER BY D.RowID"));
        Grid->SetColumns({{QStringLiteral("SumPrice"), QStringLiteral("جمع مبلغ"), 100},
                          {QStringLiteral("Takhfif"), QStringLiteral("تخفبف"), 80},
                          {QStringLiteral("Price"), QStringLiteral("مبلغ"), 90},
                          {QStringLiteral("K_Qty1"), QStringLiteral("تعداد"), 60},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 160},
                          {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100},
                          {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 100},
                          {QStringLiteral("A_Code"), QString(), 40, false}});
        break;
    case TPage::Tb_Ghabz: {
        const bool h = ghabzKind == u'H';
        // Table and key column cannot be parameters, so they are put in by arg, from two pairs of
        // fixed names chosen by h. The id remains a bound parameter.
        MsLines.SetSQL(QStringLiteral("SELECT D.*, K.K_Name1, A.A_Name FROM dbo.%1 D\n"
                                      "JOIN dbo.KalaId K ON K.K_Code = D.K_Code JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n"
                                      "WHERE D.%2 = ")
                           .arg(h ? QStringLiteral("D_Havaleh") : QStringLiteral("D_Resid"),
                                h ? QStringLiteral("Id_Havaleh") : QStringLiteral("Id_Resid"))
                       + id + QStringLiteral(" ORDER BY D.RowID"));
        Grid->SetColumns({{QStringLiteral("K_Qty1"), QStringLiteral("تعداد"), 60},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 220},
                          {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110},
                          {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 120}});
        break;
    }
    case TPage::Tb_BrDraft:
        setWindowTitle(QStringLiteral("مشاهده جزئيات پيش فاکتور"));
        // The lines name their header by its id, so that a temporary invoice and an order
        // of the same number never mix.
        MsLines.SetSQL(QStringLiteral("SELECT D.*, K.K_Name1, B.BrName FROM branch.BR_DDraft D\n"
                                      "JOIN dbo.KalaId K ON D.KCode = K.K_Code JOIN branch.Branch B ON B.BrCode = D.BrCode\n"
                                      "WHERE D.Br_HDId = ")
                       + id + QStringLiteral(" ORDER BY D.RowId"));
        Grid->SetColumns({{QStringLiteral("K_Qty"), QStringLiteral("تعداد"), 60},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 220},
                          {QStringLiteral("KCode"), QStringLiteral("کد کالا"), 110},
                          {QStringLiteral("BrName"), QStringLiteral("نام انبار"), 120}});
        break;
    }
    // Comes after SetSQL, since the parameter exists only once the statement is set. The grid is
    // attached while the query is still closed; ShowModal opens it.
    MsLines.ParamByName(u"TempId").SetAsInteger(tempId);
    Grid->SetDataSet(&MsLines);
    ApplyDefaultGridStyle(this);
}

TFViewTmpFactor::~TFViewTmpFactor() = default;

// Opens the lines first: if that fails, the dialog is not shown and the caller gets mrCancel. The
// back button rejects, as Esc does in a QDialog, so leaving by either also gives mrCancel.
int TFViewTmpFactor::ShowModal()
{
    if (!TryDatabase(QStringLiteral("FViewTmpFactor"), {}, [this] { MsLines.Open(); }))
        return mrCancel;
    // Takes the window the owner sits in and, if that window has a parent of its own, the window
    // of that parent. Without an owner the position is left to the system.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        if (QWidget* top = main->parentWidget() ? main->parentWidget()->window() : nullptr)
            main = top;
        // Centre minus half the dialog's size gives its top left corner. For a window centred on
        // (960, 540) and a dialog of 764 by 336, rect().center() is (381, 167), so the dialog
        // moves to (579, 373).
        move(main->geometry().center() - rect().center());
    }
    Grid->setFocus();
    return ui::ExecModal(*this) == QDialog::Accepted ? mrOk : mrCancel;
}

// Binds eight opening names to one form class, with the kind as the sole difference. A kind used
// here needs its row in kKinds and must lie within the range the constructor accepts, or the
// screen opens as kind 1.
void RegisterDelTempFactorScreens()
{
    RegisterScreen<TFDel_TempFactor, TDelTempFactorOpen>(QStringLiteral("TFDel_TempFactor"),
                                                         {{"Delete_TmpFactor", {.kind = 1}},
                                                          {"Delete_GhabzAnbar", {.kind = 2}},
                                                          {"Delete_F_Draft", {.kind = 3}},
                                                          {"Del_TransAnbar", {.kind = 4}},
                                                          {"ViewDeleteFactor", {.kind = 5}},
                                                          {"Delete_Sefaresh", {.kind = 6}},
                                                          {"ViewBrDraft", {.kind = 7}},
                                                          {"ViewBrSefaresh", {.kind = 8}}});
}
