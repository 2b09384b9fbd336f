/*
 * Lets a user mark a bank account's operations as reconciled, collects the marks in a temporary
 * document in the database, and then issues that document. ShowOperations loads MsList for the
 * chosen account; ChooseState, MarkAll and UnmarkAll write or remove lines of the document named
 * by ID_TmsVB. The hash marks_ mirrors those lines and feeds the grid's calculated state column,
 * so a change to it shows only after the rows are recalculated. ReadHeader refreshes the count and
 * total after each change, and Finalise and ChangeView rely on that total to tell whether anything
 * is marked. A successful issue starts a new temporary document with no marks.
 */
#include "treasury/UBankVerify.h"

#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/FiscalYear.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UVerifyBank_NE.h"
#include "treasury/UViewBankVerify.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FBankVerify");
// Not a column of the MsList query: it is added there as a calculated field whose value comes from
// marks_. The grid's column, its choice list and applyView all refer to it by this same name.
const QString kState = QStringLiteral("NewState");

// The columns of each band, in the grid's order.
const QStringList kBandFields[3] = {
    {kState, QStringLiteral("VerifiedText")},
    {QStringLiteral("ShDate_Sanad"), QStringLiteral("M_Num"), QStringLiteral("NOTE"), QStringLiteral("Price_Sanad"),
     QStringLiteral("TypeName")},
    {QStringLiteral("Bank_Sanad_Nu"), QStringLiteral("Bank_ShDate"), QStringLiteral("Bank_Desc")},
};

QString today() { return DateToFarsiStr(sys::Clock::Now().date()); }
QString money(const Currency& c) { return ui::GroupDigits(ui::DropZeroFraction(c.ToPlainString())); }

} // namespace

// Marks one operation with the bank details typed for it. It calls the same procedure as
// kMarkBankOperations but passes a single AutoID_ItemVB in place of the AutoIDs list, and it alone
// sends Bank_Desc and Bank_Sanad_Nu.
const TOperation kMarkBankOperation{
    .procedure = QStringLiteral("N_TmpVB_Record;1"),
    .args = {"H_ID", "AutoID_ItemVB", "Bank_shDate", "Bank_Desc", "Bank_Sanad_Nu", "Verify_Desc"},
    .outcomes = {{-1, kMsgBvMarkFailed}},
    .failure = kMsgBvMarkFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Marks many operations in one call: one date and one Verify_Desc are shared by every id in
// AutoIDs, and no bank number or bank description is sent.
const TOperation kMarkBankOperations{
    .procedure = QStringLiteral("N_TmpVB_Record;1"),
    .args = {"H_ID", "Bank_shDate", "Verify_Desc", "AutoIDs"},
    .outcomes = {{-1, kMsgBvMarkFailed}},
    .failure = kMsgBvMarkFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Serves both a single removal and a bulk one, because the ids are passed as a list: "{57}" from
// line(), or "{12,15}" from UnmarkAll.
const TOperation kUnmarkBankOperations{
    .procedure = QStringLiteral("D_TmpVB_Record;1"),
    .args = {"H_ID", "AutoIDs"},
    .outcomes = {{-1, kMsgBvMarkFailed}},
    .failure = kMsgBvMarkFailed,
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

// Receives only the temporary document's number, so the date and description have to be stored in
// its header row before this runs. Nu_VB goes in as 0 and comes back as an output, which Finalise
// shows as the issued number.
const TOperation kIssueBankVerify{
    .procedure = QStringLiteral("Sodore_VB;1"),
    .args = {"TmpNU_BankVerify", Const("Nu_VB", 0)},
    .outputs = {QStringLiteral("Nu_VB")},
    .outcomes = {{-1, "شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"},
                 {-2, "برخي از انتخابهاي شما در شبکه دچار تغيير وضعيت شده اند "},
                 {-3, "شماره پيشنهاد براي رفع مغايرتها تکراري است"},
                 {-4, "هيچ موردي براي صدور وجود ندارد"},
                 {-10, kMsgBvIssueFailed}},
    .failure = kMsgBvIssueFailed,
    .failureCode = true,
    .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .changes = {QStringLiteral("D_VB"), QStringLiteral("H_VB")},
};

TFBankVerify::TFBankVerify(QWidget* owner)
    : TQxForm(owner), MsBanks(&FDM1->MSConnection1), MsList(&FDM1->MSConnection1), MsHead(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FBankVerify"));
    setWindowTitle(QStringLiteral("عملیات رفع مغایرت بانکی"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // The account, the view, the document's date and description.
    auto* top = new QGridLayout;
    LkBank = ui::Named(new ui::LookupBox(this), "LkBank");
    LkBank->setMinimumWidth(260);
    L_AccCode = ui::FramedLabel(this, "L_AccCode", 130);
    L_AccCode->setLayoutDirection(Qt::LeftToRight);
    L_Balance = ui::FramedLabel(this, "L_Balance", 130);
    L_Balance->setLayoutDirection(Qt::LeftToRight);
    L_Number = ui::FramedLabel(this, "L_Number", 70);
    for (QLabel* l : {L_AccCode, L_Balance, L_Number})
        l->setMaximumHeight(L_Number->fontMetrics().height() + 10);
    top->addWidget(new QLabel(QStringLiteral("انتخاب بانک (F6) :"), this), 0, 0);
    top->addWidget(LkBank, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("شماره حساب بانک :"), this), 1, 0);
    top->addWidget(L_AccCode, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("مانده  :"), this), 1, 2);
    top->addWidget(L_Balance, 1, 3);
    RgView = ui::Named(new ui::RadioGroup(QStringLiteral("انتخاب نوع نمايش"),
                                          {QStringLiteral("نمايش تمامي عمليات بانکي"), QStringLiteral("نمايش عمليات مغايرت گيري نشده"),
                                           QStringLiteral("نمايش عمليات مغايرت گيري شده")},
                                          this),
                       "RgView");
    // Has to agree with the initial value of view_, which is 1. ChangeView returns at once when
    // the clicked index equals view_, so a mismatch here would make the first click on the real
    // view do nothing.
    RgView->SetItemIndex(1);
    top->addWidget(RgView, 0, 4, 3, 1);
    B_Range = ui::Named(new QPushButton(QStringLiteral("اجراي محدوده  "), this), "B_Range");
    top->addWidget(B_Range, 0, 5);
    EdNoteSearch = ui::Named(new QLineEdit(this), "EdNoteSearch");
    B_NoteSearch = ui::Named(new QPushButton(QStringLiteral("جستجو"), this), "B_NoteSearch");
    B_NoteSearch->setToolTip(QStringLiteral("شروع به جستجو از محل فعلي"));
    top->addWidget(new QLabel(QStringLiteral("جستجو در شرح :"), this), 2, 0);
    top->addWidget(EdNoteSearch, 2, 1, 1, 2);
    top->addWidget(B_NoteSearch, 2, 3);
    EdDate = ui::Named(new ui::SolarDateEdit(this), "EdDate");
    EdDate->SetDate(today());
    EdDate->setMaximumWidth(110);
    EdDesc = ui::Named(new QLineEdit(this), "EdDesc");
    EdDesc->setMaxLength(250);
    top->addWidget(new QLabel(QStringLiteral("شماره :"), this), 1, 5);
    top->addWidget(L_Number, 1, 6);
    top->addWidget(new QLabel(QStringLiteral("تاريخ رفع مغايرت :"), this), 2, 5);
    top->addWidget(EdDate, 2, 6);
    top->addWidget(new QLabel(QStringLiteral("توضيحات :"), this), 3, 0);
    top->addWidget(EdDesc, 3, 1, 1, 6);
    top->setColumnStretch(7, 1);
    root->addLayout(top);

    // The filter row.
    auto* filter = new QHBoxLayout;
    EdFrom = ui::Named(new ui::SolarDateEdit(this), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(this), "EdTo");
    for (auto* e : {EdFrom, EdTo})
        e->setMaximumWidth(100);
    auto* kinds = new QGroupBox(QStringLiteral("  نوع عملکرد  "), this);
    auto* kl = new QHBoxLayout(kinds);
    CbDeposit = ui::Named(new QCheckBox(QStringLiteral("واريز به بانک"), kinds), "CbDeposit");
    CbWithdraw = ui::Named(new QCheckBox(QStringLiteral("برداشت از بانک"), kinds), "CbWithdraw");
    kl->addWidget(CbDeposit);
    kl->addWidget(CbWithdraw);
    EdPrice = ui::Named(new ui::CurrencyEdit(this), "EdPrice");
    EdPrice->setMaximumWidth(140);
    EdNumber = ui::Named(new QLineEdit(this), "EdNumber");
    EdNumber->setMaximumWidth(120);
    B_Filter = ui::Named(new QPushButton(QStringLiteral("جستجو"), this), "B_Filter");
    B_Reset = ui::Named(new QPushButton(QStringLiteral("حذف محدوده"), this), "B_Reset");
    filter->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), this));
    filter->addWidget(EdFrom);
    filter->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), this));
    filter->addWidget(EdTo);
    filter->addWidget(kinds);
    filter->addWidget(new QLabel(QStringLiteral("مبـــلغ :"), this));
    filter->addWidget(EdPrice);
    filter->addWidget(new QLabel(QStringLiteral("شماره :"), this));
    filter->addWidget(EdNumber);
    filter->addWidget(B_Filter);
    filter->addWidget(B_Reset);
    filter->addStretch(1);
    root->addLayout(filter);

    // A NULL parameter switches its condition off, so one statement serves both the plain and the
    // filtered list. The upper date is exclusive after adding a day: a ToDate of 19 March 00:00
    // becomes "before 20 March 00:00" and keeps operations at any hour of the 19th. strpos
    // compares literally, so % and _ in the searched text are ordinary characters. AutoId closes
    // the sort so that rows with equal date and voucher number keep a fixed order.
    MsList.SetSQL(QStringLiteral(
        "SELECT v.AutoId, v.Verified, CASE WHEN v.Verified THEN 'بدون مغايرت' ELSE 'داراي مغايرت' END AS VerifiedText, "
        "       v.Type_Sanad, CASE v.Type_Sanad WHEN 0 THEN 'واريـــــز به حساب' ELSE 'برداشت از حساب' END AS TypeName, "
        "       v.Price_Sanad, v.ShDate_Sanad, v.Date_Sanad, v.Bank_ShDate, v.Bank_Sanad_Nu, v.Bank_Desc, v.Verify_Desc, "
        "       h.M_Num, s.NOTE "
        "FROM dbo.D_VB v JOIN dbo.Sanad s ON s.ID = v.Sanad_RowID JOIN dbo.HeadS h ON h.A_Num = v.Nu_A_Sanad "
        "WHERE v.Acc_Bank = :Acc AND (CAST(:Verified AS boolean) IS NULL OR v.Verified = CAST(:Verified AS boolean)) "
        "  AND (CAST(:FromDate AS timestamp) IS NULL OR v.Date_Sanad >= CAST(:FromDate AS timestamp)) "
        "  AND (CAST(:ToDate AS timestamp) IS NULL OR v.Date_Sanad < CAST(:ToDate AS timestamp) + interval '1 day') "
        "  AND (CAST(:Kind AS integer) IS NULL OR v.Type_Sanad = CAST(:Kind AS integer)) "
        "  AND (CAST(:Price AS numeric) IS NULL OR v.Price_Sanad = CAST(:Price AS numeric)) "
        "  AND (CAST(:Note AS text) IS NULL OR strpos(s.NOTE, CAST(:Note AS text)) > 0) "
        "ORDER BY v.Date_Sanad, h.M_Num, v.AutoId"));
    MsList.AddCalculatedField(kState, db::FieldKind::Integer);
    // Looks the row up in marks_ by AutoId, and an operation without an entry shows kBvNoChange.
    // With marks_ holding only 57, row 57 gives 1 and the others give 2. Code that changes marks_
    // must follow with RecalculateRow or RecalculateAll, or the cells keep their old state.
    MsList.OnCalcFields = [this](db::DataSet& d) {
        d.FieldByName(kState).SetAsInteger(marks_.value(d.FieldByName(u"AutoId").AsLargeInt(), kBvNoChange));
    };
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{kState, QStringLiteral("وضعيت جديد"), 110},
                      {QStringLiteral("VerifiedText"), QStringLiteral("رفع مغايرت"), 90, true, true},
                      {QStringLiteral("ShDate_Sanad"), QStringLiteral("تاريخ موثر"), 80, true, true},
                      {QStringLiteral("M_Num"), QStringLiteral("ش.سند"), 60, true, true},
                      {QStringLiteral("NOTE"), QStringLiteral("شرح سند"), 220, true, true},
                      {QStringLiteral("Price_Sanad"), QStringLiteral("مبلغ"), 110, true, true},
                      {QStringLiteral("TypeName"), QStringLiteral("نوع"), 110, true, true},
                      {QStringLiteral("Bank_Sanad_Nu"), QStringLiteral("ش.سند"), 80, true, true},
                      {QStringLiteral("Bank_ShDate"), QStringLiteral("تاريخ"), 80, true, true},
                      {QStringLiteral("Bank_Desc"), QStringLiteral("شرح"), 200, true, true}});
    // The choice is handed to ChooseState instead of being written to the dataset, since the
    // column has no database field behind it. The cell therefore changes only if marks_ changes.
    Grid->SetChoiceColumn(kState, {{kBvNoChange, QStringLiteral("بدون تغيير")}, {kBvReconcile, QStringLiteral("رفع مغايرت شدن")}},
                          [this](int value) { ChooseState(value); });
    // The bands over the captions: reconciliation, the system's, the bank's.
    Grid->SetBands({{QStringLiteral("رفع مغايرت"), kBandFields[0]},
                    {QStringLiteral("ثبت هاي مربوط به سيستم"), kBandFields[1]},
                    {QStringLiteral("ثبت هاي مربوط به بانک"), kBandFields[2]}});
    root->addWidget(Grid, 1);

    // The footer.
    auto* foot = new QHBoxLayout;
    L_Count = ui::FramedLabel(this, "L_Count", 70);
    L_Total = ui::FramedLabel(this, "L_Total", 140);
    L_Total->setLayoutDirection(Qt::LeftToRight);
    foot->addWidget(new QLabel(QStringLiteral("تعداد :"), this));
    foot->addWidget(L_Count);
    foot->addWidget(new QLabel(QStringLiteral("جمع مبلغ :"), this));
    foot->addWidget(L_Total);
    foot->addStretch(1);
    B_MarkAll = ui::Named(new QPushButton(QStringLiteral("تيک کردن تمام موارد (F4)"), this), "B_MarkAll");
    B_UnmarkAll = ui::Named(new QPushButton(QStringLiteral("حذف تيک تمام موارد (F3)"), this), "B_UnmarkAll");
    B_Finalise = ui::Named(new QPushButton(QStringLiteral("قطعي کردن تغييرات (Ctrl+S)"), this), "B_Finalise");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    for (QPushButton* b : {B_MarkAll, B_UnmarkAll, B_Finalise, B_Back})
        foot->addWidget(b);
    root->addLayout(foot);

    // The accounts under the current-bank heading the user may see, with their balances.
    MsBanks.SetSQL(QStringLiteral(
        "SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, coalesce(a.Bedeh, 0) - coalesce(a.Bestan, 0) AS Balance "
        "FROM dbo.Bank b JOIN dbo.Accounting_Code a ON a.Acc_Code = b.B_Acc_Code "
        "WHERE a.P_Code = (SELECT btrim(Acc_Bank_Jary) FROM dbo.AutoCode ORDER BY R_ID LIMIT 1) AND NOT a.Has_Child "
        "AND dbo.SessionSees('Vi_Bank', :ViBank, b.B_Code) ORDER BY a.Acc_Code"));
    TryDatabase(kWho, {}, [this] {
        MsBanks.ParamByName(u"ViBank").SetAsString(Session().VisBank);
        MsBanks.Open();
    });
    LkBank->SetListSource(&MsBanks, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                          {{QStringLiteral("Acc_Name"), QStringLiteral("نام بانک")}, {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    ResetFilters();

    connect(LkBank, &ui::LookupBox::Chosen, this, &TFBankVerify::bankChosen);
    // Uses clicked, which Qt emits for a user's press but not when a button is checked from code.
    // ChangeView can thus put the selection back without being called again through a check made
    // in code.
    for (int i = 0; i < RgView->Count(); ++i)
        connect(RgView->Button(i), &QAbstractButton::clicked, this, [this, i] { ChangeView(i); });
    connect(B_Range, &QPushButton::clicked, this, [this] { ShowOperations(); });
    connect(B_Filter, &QPushButton::clicked, this, &TFBankVerify::Search);
    connect(B_Reset, &QPushButton::clicked, this, [this] {
        ResetFilters();
        ShowOperations();
    });
    connect(B_NoteSearch, &QPushButton::clicked, this, &TFBankVerify::SearchNote);
    connect(B_MarkAll, &QPushButton::clicked, this, &TFBankVerify::MarkAll);
    connect(B_UnmarkAll, &QPushButton::clicked, this, &TFBankVerify::UnmarkAll);
    connect(B_Finalise, &QPushButton::clicked, this, &TFBankVerify::Finalise);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // These are the fields Enter walks through in eventFilter. A field added to that chain must be
    // listed here too, otherwise its key presses never reach the filter.
    for (QWidget* w : {static_cast<QWidget*>(LkBank), static_cast<QWidget*>(EdFrom), static_cast<QWidget*>(EdTo),
                       static_cast<QWidget*>(EdNumber), static_cast<QWidget*>(EdPrice)})
        w->installEventFilter(this);

    // Comes after the labels exist, because it writes L_Number and, through ReadHeader, L_Count
    // and L_Total. If the database gives no id, ID_TmsVB stays 0 and the form opens anyway.
    NewTemporary();
    applyView();
    resize(1120, 640);
}

TFBankVerify::~TFBankVerify() { dropTemporary(); }

// Deletes the header row of an unissued temporary document when the form is destroyed. An id of 0
// means there is nothing to remove, which is also the state Finalise sets once a document has been
// issued.
void TFBankVerify::dropTemporary()
{
    if (ID_TmsVB <= 0 || !FDM1)
        return;
    const int id = ID_TmsVB;
    // Cleared before the delete is tried, so a second call returns early even when the statement
    // fails; the local copy carries the id into the lambda.
    ID_TmsVB = 0;
    TryDatabase(kWho, {}, [id] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("DELETE FROM dbo.TmpH_VB WHERE Id_BankVerify = :Id"));
        q.ParamByName(u"Id").SetAsInteger(id);
        q.ExecSQL();
    });
}

// Asks the database for a temporary document and makes it the current one. ID_TmsVB, marks_ and
// the label are touched only after a positive id arrives, so a failure leaves them as they were.
// The marks are cleared because they belonged to the previous document.
bool TFBankVerify::NewTemporary()
{
    int id = 0;
    const bool ok = TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0) AS Id"));
        q.Open();
        id = q.FieldByName(u"Id").AsInteger();
    });
    if (!ok || id <= 0)
        return false;
    ID_TmsVB = id;
    marks_.clear();
    L_Number->setText(QString::number(id));
    MsHead.SetSQL(QStringLiteral("SELECT Items_BankVerify, Price_BankVerify FROM dbo.TmpH_VB WHERE Id_BankVerify = :Id"));
    ReadHeader();
    return true;
}

// Reads the item count and total price back from the database instead of adding them up here, so
// the footer shows what the document really holds. The query is closed first to force a fresh
// read, and a missing row or a closed query shows as "0".
void TFBankVerify::ReadHeader()
{
    TryDatabase(kWho, {}, [this] {
        MsHead.Close();
        MsHead.ParamByName(u"Id").SetAsInteger(ID_TmsVB);
        MsHead.Open();
    });
    const bool has = MsHead.Active() && !MsHead.IsEmpty();
    L_Count->setText(has ? MsHead.FieldByName(u"Items_BankVerify").AsString() : QStringLiteral("0"));
    L_Total->setText(has ? money(MsHead.FieldByName(u"Price_BankVerify").AsCurrency()) : QStringLiteral("0"));
}

// shown_ limits the initial focus to the first show; later shows leave the focus where the user
// had it.
void TFBankVerify::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    LkBank->setFocus();
}

void TFBankVerify::bankChosen()
{
    if (!LkBank->HasChoice())
        return;
    L_AccCode->setText(LkBank->KeyValue().toString());
    // Locate moves MsBanks to the chosen account so that its Balance can be read. When the account
    // isn't found, the label keeps its earlier text.
    if (MsBanks.Locate(QStringLiteral("Acc_Code"), LkBank->KeyValue()))
        L_Balance->setText(money(MsBanks.FieldByName(u"Balance").AsCurrency()));
    ShowOperations();
    EdFrom->setFocus();
}

void TFBankVerify::ResetFilters()
{
    // The default range is the whole fiscal year, and a bound that isn't known leaves its field
    // empty. Resetting only fills the fields; the caller reloads the list if that is wanted.
    EdFrom->SetDate(YearBeginDate.isValid() ? DateToFarsiStr(YearBeginDate) : QString());
    EdTo->SetDate(YearEndDate.isValid() ? DateToFarsiStr(YearEndDate) : QString());
    CbDeposit->setChecked(true);
    CbWithdraw->setChecked(true);
    EdPrice->clear();
    EdNumber->clear();
}

// Reloads the list for the chosen account and the current view. Without the filtered flag the
// filter row is ignored even though its values stay on screen, which is the case for F5, a view
// change and a new account. With the flag set, the dates are converted without a check here, so
// Search must have validated them first.
void TFBankVerify::ShowOperations(bool filtered)
{
    if (!LkBank->HasChoice()) {
        ShowMsg(kMsgBvChooseBank);
        LkBank->setFocus();
        LkBank->DropDown();
        return;
    }
    // View 0 passes NULL and so lists everything, view 1 passes false and view 2 passes true.
    const QVariant verified = view_ == 0 ? QVariant() : QVariant(view_ == 2);
    QVariant from, to, kind, price, note;
    if (filtered) {
        from = QDateTime(FarsiStrToDate(EdFrom->Date()), QTime(0, 0));
        to = QDateTime(FarsiStrToDate(EdTo->Date()), QTime(0, 0));
        // The kind matters only when exactly one box is ticked: deposit alone gives 0 and
        // withdrawal alone gives 1. Both ticked, or neither, leaves NULL and lists both kinds.
        if (CbDeposit->isChecked() != CbWithdraw->isChecked())
            kind = CbDeposit->isChecked() ? 0 : 1;
        // A price of zero counts as no filter, the same as a field that holds no value. Search has
        // already refused a negative one.
        if (const auto p = EdPrice->TryValue(); p && *p > Currency())
            price = p->ToString();
        // The number is looked for inside the voucher's note text, as the Note parameter; it isn't
        // compared with M_Num or Bank_Sanad_Nu.
        if (const QString n = EdNumber->text().trimmed(); !n.isEmpty())
            note = n;
    }
    // Remembers the current operation by its id, because row numbers change with the result. Zero
    // stands for no current row and skips the Locate after the reload.
    const qint64 at = MsList.Active() && !MsList.IsEmpty() ? MsList.FieldByName(u"AutoId").AsLargeInt() : 0;
    TryDatabase(kWho, {}, [&] {
        MsList.Close();
        MsList.ParamByName(u"Acc").SetAsString(LkBank->KeyValue().toString());
        MsList.ParamByName(u"Verified").SetValue(verified);
        MsList.ParamByName(u"FromDate").SetValue(from);
        MsList.ParamByName(u"ToDate").SetValue(to);
        MsList.ParamByName(u"Kind").SetValue(kind);
        MsList.ParamByName(u"Price").SetValue(price);
        MsList.ParamByName(u"Note").SetValue(note);
        MsList.Open();
    });
    if (at && MsList.Active())
        MsList.Locate(QStringLiteral("AutoId"), at);
    Grid->SyncSelection();
}

void TFBankVerify::Search()
{
    if (!EdFrom->IsValid()) {
        ShowMsg(kMsgBvBadDate);
        EdFrom->setFocus();
        return;
    }
    if (!EdTo->IsValid()) {
        ShowMsg(kMsgBvBadDate);
        EdTo->setFocus();
        return;
    }
    if (const auto p = EdPrice->TryValue(); p && *p < Currency()) {
        ShowMsg(kMsgBvNegativePrice);
        EdPrice->setFocus();
        return;
    }
    ShowOperations(true);
}

// Searches forward from the row after the current one, so pressing the button again finds the next
// match. On row 3 of 10 it tests rows 4 to 10 and doesn't wrap round. When nothing matches, the
// original row is restored before the message appears. The comparison is case sensitive.
void TFBankVerify::SearchNote()
{
    const QString t = EdNoteSearch->text().trimmed();
    if (t.isEmpty() || !MsList.Active() || MsList.IsEmpty())
        return;
    const int from = MsList.RecNo();
    for (int r = from + 1; r <= MsList.RecordCount(); ++r) {
        MsList.SetRecNo(r);
        if (MsList.FieldByName(u"NOTE").AsString().contains(t)) {
            Grid->SyncSelection();
            Grid->setFocus();
            return;
        }
    }
    MsList.SetRecNo(from);
    ShowMsg(kMsgBvNoteNotFound);
    EdNoteSearch->setFocus();
    EdNoteSearch->selectAll();
}

void TFBankVerify::ChangeView(int view)
{
    if (view == view_)
        return;
    // The document's total price decides whether there are marks to lose, as read by the latest
    // ReadHeader. Every method that changes marks must therefore call ReadHeader afterwards.
    const bool marked = MsHead.Active() && !MsHead.IsEmpty() && MsHead.FieldByName(u"Price_BankVerify").AsCurrency() != Currency();
    if (marked) {
        if (AskMsg(kMsgBvViewChange, mtConfirmation, {mbYes, mbNo}) != mrYes) {
            // The click has already moved the radio button, so a refusal has to set it back to the
            // view still shown.
            RgView->SetItemIndex(view_);
            return;
        }
        // Must come before the list is reloaded, since UnmarkAll collects its ids from the rows
        // loaded at that moment.
        UnmarkAll();
    }
    view_ = view;
    RgView->SetItemIndex(view);
    applyView();
    if (LkBank->HasChoice())
        ShowOperations();
}

// Fits the grid and buttons to view_. It also runs on every resize, because the header's mode
// depends on the width: in view 0 a width of 1000 gives Interactive and 1120 gives Stretch, while
// views 1 and 2 use Stretch at any width.
void TFBankVerify::applyView()
{
    const bool all = view_ == 0, open = view_ == 1;
    // View 0 shows both columns of the first band, view 1 only the new state, and view 2 neither.
    // The bank's band below is hidden in view 1 alone.
    for (const QString& f : kBandFields[0])
        Grid->SetColumnVisible(f, view_ != 2 && (f == kState || all));
    for (const QString& f : kBandFields[2])
        Grid->SetColumnVisible(f, view_ != 1);
    Grid->SetColumnReadOnly(kState, view_ == 2);
    B_MarkAll->setEnabled(open);
    B_UnmarkAll->setEnabled(open);
    // The columns fit the window when a band is hidden, or when all three are shown only
    // on a window wider than 1096 pixels.
    Grid->horizontalHeader()->setSectionResizeMode(!all || width() > 1096 ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TFBankVerify::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    applyView();
}

// Builds the key part of a record for one operation in both forms the procedures take: id 57
// becomes the number 57 for kMarkBankOperation and the array text "{57}" for
// kUnmarkBankOperations. A double holds whole numbers exactly up to 2 to the power 53, which
// bounds the ids this can carry.
TRecord TFBankVerify::line(qint64 autoId) const
{
    return TRecord{{QStringLiteral("H_ID"), ID_TmsVB}, {QStringLiteral("AutoID_ItemVB"), double(autoId)},
                   {QStringLiteral("AutoIDs"), QStringLiteral("{%1}").arg(autoId)}};
}

// Applies the state picked in the grid to the current row. An operation already verified is
// refused with a message, any value other than kBvReconcile removes the mark, and kBvReconcile
// opens the dialog for the bank's details. marks_ changes only after the database operation
// succeeds, so it doesn't run ahead of the document.
void TFBankVerify::ChooseState(int value)
{
    if (!MsList.Active() || MsList.IsEmpty() || view_ == 2)
        return;
    const qint64 id = MsList.FieldByName(u"AutoId").AsLargeInt();
    // RecNo counts from 1, while RecalculateRow is given an index from 0, so record 5 is row 4.
    const int row = MsList.RecNo() - 1;
    const auto unmark = [&] {
        if (RunOperation(kUnmarkBankOperations, line(id), kWho).Ok())
            marks_.remove(id);
    };
    if (value != kBvReconcile) {
        unmark();
    } else if (MsList.FieldByName(u"Verified").AsBoolean()) {
        ShowMsg(kMsgBvFinal);
    } else {
        TFVerifyBank_NE d(this);
        TRecord rec{{QStringLiteral("Bank_ShDate"), today()},
                    {QStringLiteral("Bank_Sanad_Nu"), QString()},
                    {QStringLiteral("Bank_Desc"), QString()},
                    {QStringLiteral("Verify_Desc"), QStringLiteral("رفع مغايرت شماره ") + QString::number(ID_TmsVB) + QStringLiteral(" در تاريخ ")
                                                       + today()}};
        d.Load(rec);
        if (ui::ExecModal(d) == mrOk) {
            d.Store(rec);
            TRecord op = line(id);
            op.Set(QStringLiteral("Bank_shDate"), rec.Value(u"Bank_ShDate").toString().trimmed());
            op.Set(QStringLiteral("Bank_Desc"), rec.Value(u"Bank_Desc").toString().trimmed());
            op.Set(QStringLiteral("Bank_Sanad_Nu"), rec.Value(u"Bank_Sanad_Nu").toString().trimmed());
            op.Set(QStringLiteral("Verify_Desc"), rec.Value(u"Verify_Desc").toString().trimmed());
            if (RunOperation(kMarkBankOperation, op, kWho).Ok())
                marks_.insert(id, kBvReconcile);
        } else {
            // Leaving the dialog without OK counts as no change, so a mark the row already had is
            // removed as well.
            unmark();
        }
    }
    // Reached on the refused and failed paths too, so the cell falls back to the state marks_
    // holds instead of showing the value just picked.
    ReadHeader();
    MsList.RecalculateRow(row);
}

void TFBankVerify::MarkAll()
{
    // The view is tested here as well as through the disabled button, because F4 calls this method
    // directly.
    if (view_ != 1 || !MsList.Active() || MsList.IsEmpty())
        return;
    const int answer = AskMsg(kMsgBvMarkAll, mtConfirmation, {mbYes, mbNo, mbCancel});
    if (answer == mrNo || answer == mrCancel)
        return;
    QStringList ids;
    QList<qint64> marked;
    const int at = MsList.RecNo();
    for (int r = 1; r <= MsList.RecordCount(); ++r) {
        MsList.SetRecNo(r);
        if (MsList.FieldByName(u"Verified").AsBoolean())
            continue;
        const qint64 id = MsList.FieldByName(u"AutoId").AsLargeInt();
        ids << QString::number(id);
        marked << id;
    }
    // The loop moved the dataset's current row, so the user's row is put back before any return or
    // database call.
    MsList.SetRecNo(at);
    if (ids.isEmpty())
        return;
    const QString date = EdDate->Date().trimmed();
    // The ids travel as one array text, so 12 and 15 become "{12,15}" and a single call covers
    // them all. The date comes from the document's date field and is repeated in the description.
    const TRecord rec{{QStringLiteral("H_ID"), ID_TmsVB},
                      {QStringLiteral("Bank_shDate"), date},
                      {QStringLiteral("Verify_Desc"), QStringLiteral("رفع مغاير در تاريخ ") + date},
                      {QStringLiteral("AutoIDs"), u'{' + ids.join(u',') + u'}'}};
    RunOperation(kMarkBankOperations, rec, kWho);
    // The cells show what the document holds: an operation reconciled meanwhile was left out.
    syncMarks();
    ReadHeader();
    MsList.RecalculateAll();
}

// Rebuilds marks_ from the lines stored for the temporary document. The bulk operations use it
// instead of trusting the ids they sent. The new hash replaces the old one only when the whole
// read succeeds, so an error halfway doesn't leave a partial set.
void TFBankVerify::syncMarks()
{
    QHash<qint64, int> held;
    const bool ok = TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT AutoID_ItemVB FROM dbo.TmpD_VB WHERE H_ID = :Id"));
        q.ParamByName(u"Id").SetAsInteger(ID_TmsVB);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            held.insert(q.Fields(0).AsLargeInt(), kBvReconcile);
    });
    if (ok)
        marks_ = held;
}

// Removes the marks of the rows now in the list with one call. It walks MsList rather than marks_,
// so a marked operation that the current filter leaves out isn't sent.
void TFBankVerify::UnmarkAll()
{
    if (!MsList.Active() || marks_.isEmpty())
        return;
    QStringList ids;
    QList<qint64> listed;
    const int at = MsList.RecNo();
    for (int r = 1; r <= MsList.RecordCount(); ++r) {
        MsList.SetRecNo(r);
        const qint64 id = MsList.FieldByName(u"AutoId").AsLargeInt();
        // An id without an entry yields 0 here, not kBvNoChange, and 0 differs from kBvReconcile,
        // so unmarked rows are skipped.
        if (marks_.value(id) == kBvReconcile) {
            ids << QString::number(id);
            listed << id;
        }
    }
    MsList.SetRecNo(at);
    if (ids.isEmpty())
        return;
    const TRecord rec{{QStringLiteral("H_ID"), ID_TmsVB}, {QStringLiteral("AutoIDs"), u'{' + ids.join(u',') + u'}'}};
    RunOperation(kUnmarkBankOperations, rec, kWho);
    syncMarks();
    ReadHeader();
    MsList.RecalculateAll();
}

// Issues the temporary document in a fixed order: check the date, confirm from a fresh header that
// something is marked, store the date and description in the header, then run the issue. A failure
// at any step returns with ID_TmsVB and the marks kept, so the user can correct and try again.
void TFBankVerify::Finalise()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    const QString date = EdDate->Date().trimmed();
    const QList<TIssueCheck> checks{
        TIssueCheck{.fails = [this] { return !EdDate->IsValid(); }, .message = kMsgBvBadDate, .focus = EdDate},
        issue::FutureDate(date, EdDate),
        issue::BeforeYear(date, EdDate, kMsgBvBeforeYear),
        issue::AfterYear(date, EdDate, kMsgBvAfterYear),
    };
    if (!PassIssueChecks(checks))
        return;
    // The total is read again just before the decision, so the test below uses the database's
    // present figure and not the one from the last change.
    ReadHeader();
    if (!MsHead.Active() || MsHead.IsEmpty() || MsHead.FieldByName(u"Price_BankVerify").AsCurrency() == Currency()) {
        ShowMsg(kMsgBvNothing);
        return;
    }
    const bool saved = TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("UPDATE dbo.TmpH_VB SET Date_BankVerify = :D, Desc_BankVerify = :Desc WHERE Id_BankVerify = :Id"));
        q.ParamByName(u"D").SetValue(QDateTime(FarsiStrToDate(date), QTime(0, 0)));
        const QString desc = EdDesc->text().trimmed();
        // An empty description is stored as NULL, not as an empty string.
        q.ParamByName(u"Desc").SetValue(desc.isEmpty() ? QVariant() : QVariant(desc));
        q.ParamByName(u"Id").SetAsInteger(ID_TmsVB);
        q.ExecSQL();
    });
    if (!saved)
        return;
    const TOpResult r = RunOperation(kIssueBankVerify, TRecord{{QStringLiteral("TmpNU_BankVerify"), ID_TmsVB}}, kWho);
    // Success needs both an Ok result and the code 1. An Ok result with another code, say 0, is
    // reported here with that code appended, and the document isn't treated as issued.
    if (!r.Ok() || r.code != 1) {
        if (r.Ok())
            ShowMsg(kMsgBvIssueFailed + QString::number(r.code));
        B_Back->setFocus();
        return;
    }
    ShowMsg(kMsgBvIssued + r.out.Value(u"Nu_VB").toString());
    // Forgets the issued document before asking for a new one. If NewTemporary then fails, the id
    // stays 0 and dropTemporary won't delete the header of a document that has been issued.
    ID_TmsVB = 0;
    NewTemporary();
    ShowOperations();
}

bool TFBankVerify::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The Enter key on the number pad carries KeypadModifier, so that flag is masked out;
        // Enter with Shift, Ctrl or Alt isn't taken.
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter) {
            // Enter moves from the bank to the from date, the to date, the number, the price and
            // finally the filter button. While the bank's list is open, Enter is left to the list
            // so that it can pick the highlighted account.
            QWidget* next = o == LkBank ? static_cast<QWidget*>(EdFrom)
                            : o == EdFrom ? static_cast<QWidget*>(EdTo)
                            : o == EdTo ? static_cast<QWidget*>(EdNumber)
                            : o == EdNumber ? static_cast<QWidget*>(EdPrice)
                            : o == EdPrice ? static_cast<QWidget*>(B_Filter)
                                           : nullptr;
            if (next && !(o == LkBank && LkBank->view()->isVisible())) {
                next->setFocus();
                return true;
            }
        }
        // Returning false passes Escape on to the lookup box, so that it can deal with its open
        // list before the key could reach keyPressEvent, where Escape closes the screen.
        if (k->key() == Qt::Key_Escape && o == LkBank && LkBank->view()->isVisible())
            return false;
    }
    return TQxForm::eventFilter(o, e);
}

// Handles the shortcuts printed on the buttons, plus F5 to reload and F6 to open the bank list.
// The methods are called directly, so a disabled button doesn't block its key and each method has
// to check its own conditions. Keys not handled here go on to the base form.
void TFBankVerify::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_S) {
        Finalise();
        return;
    }
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape: CloseScreen(); return;
        case Qt::Key_F4: MarkAll(); return;
        case Qt::Key_F3: UnmarkAll(); return;
        case Qt::Key_F5: ShowOperations(); return;
        case Qt::Key_F6:
            LkBank->setFocus();
            LkBank->DropDown();
            return;
        default: break;
        }
    }
    TQxForm::keyPressEvent(e);
}

// Registers this screen and the viewer TFViewBankVerify together, each under its class name as
// text.
void RegisterBankVerifyScreens()
{
    RegisterScreen<TFBankVerify>(QStringLiteral("TFBankVerify"));
    RegisterScreen<TFViewBankVerify>(QStringLiteral("TFViewBankVerify"));
}
