/*
 * Walks the user through a balance sheet in up to three steps held as pages of one stacked widget:
 * close the temporary accounts, show the statement, then delete the closing voucher or keep it.
 * Page changes go through GoToStep and the stack's currentChanged signal to stepChanged, which
 * fills the five lists on arriving at the statement and closes them elsewhere. The lists, their
 * sums, the typed date and the voucher set are shared state: compute writes the first two from the
 * last two, and the drill-down and the print reuse them. The closing leaves its voucher number in
 * the window, and the deletion works from that number alone. The second voucher set opens directly
 * on the statement with the navigation hidden.
 */
#include "reports/accounting/URepTarazName.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountReport.h"
#include "reports/accounting/UStatementParts.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Captions of one statement line, stored as UTF-8 bytes and so read with QString::fromUtf8. The
// first titles the group box and, trimmed, becomes Line_Name in print; the second stands before
// the line's total.
struct TLineCaption {
    const char* list;
    const char* total;
};
// The order is fixed by the query: entry i belongs to Item_PCode i + 1 and to Lines[i], Sums[i],
// Grids[i] and LbSums[i]. Entries 0 and 1 are summed as assets, 2 to 4 as liabilities and equity,
// so moving an entry here without the rest would put a caption over another line's figures.
const TLineCaption kLineCaptions[5] = {
    {"دارايي هاي جاري   ", "جمع دارايي هاي جاري :  "},
    {"دارايي هاي غير جاري   ", "جمع دارايي هاي غير جاري :  "},
    {"بدهي هاي جاري ", "جمع بدهي هاي جاري :  "},
    {"بدهي هاي غير جاري ", "جمع بدهي هاي غير جاري :"},
    {"حقوق صاحبان سهام", "جمع حقوق صاحبان سهام :  "},
};



// AlignLeading follows the layout direction, so in this right-to-left window the text starts at
// the right edge. The parent owns the label.
QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return l;
}

// The temporary closing: the status table of the wizard.
const TOperation kCloseTemporary{
    .procedure = QStringLiteral("Sodore_Sanad_CloseTmpAcc;1"),
    .args = {"Close_Sanad_Date", Const("NuSanad", 0)},
    .outputs = {QStringLiteral("NuSanad")},
    .outcomes = {{-1, "خطا در مقدار دهي اوليه پروسه بستن حسابهاي موقت"},
                 {-2, "در حسابهاي شما سندي وجود دارد که داراي کارکرد است ولي قطعي نشده!\n"
                      "در ابتدا بايد تمامي اسناد خود را به حالت قطعي در آوريد"},
                 {-3, "در حسابهاي شما رسيد يا حواله انبار قطعي نشده وجود دارد\n"
                      "در ابتدا بايد تمامي رسيد و حواله هاي خود را به حالت قطعي در آوريد"},
                 {-4, "در حسابهاي شما سندي با تاريخ بزرگتر از تاريخ پيشنهادي براي بستن حسابهاي موقت وجود دارد\n"
                      "در ابتدا بايد تاريخ سند هاي خود را اصلاح نماييد"},
                 {-5, "براي بستن حسابها در ابتدا بايد حساب خلاصه سود و زيان را به سيستم معرفي نماييد"},
                 {-6, "حساب خلاصه سود و زيان معرفي شده به سيستم داراي مانده ميباشد\n"
                      "در ابتدا بايد مانده اين حسابها صفر گردد"},
                 {-7, "بدهکار و بستانکار اسناد شما برابر نمي باشد"},
                 {-8, "در ابتدا بايد حساب سود و زيان تقسيم نشده را به سيستم معرفي نماييد"},
                 {-9, "در حسابهاي موقت اسناد ثبت شده شما ، حسابي وجود دارد که مانده ان\n"
                      "با ماهيت حساب يکسان نيست. در ابتدا بايد حسابهايتان را کنترل نموده و اشتباهات را اصلاح نماييد"},
                 {-20, "خطا در بستن حسابهاي موقت"}},
    .failure = QStringLiteral("خطا در بستن حسابهاي موقت"),
    .changes = {QStringLiteral("HeadS"), QStringLiteral("Sanad")},
};

// The deletion of that closing voucher.
const TOperation kDeleteClosing{
    .procedure = QStringLiteral("Del_Sanad;1"),
    .args = {"Sanad_Nu"},
    .outcomes = {{-1, "شماره سند شما معتبر نبوده و سندي با اين شماره وجود ندارد"},
                 {-2, "سندي را که خواهان حذف آن هستبد داراي رکوردي است \n"
                      "که بصورت خودکار صادر شده است، شما نميتوانيد سند را حذف کنيد"},
                 {-10, "خطا در حذف سند"}},
    .failure = QStringLiteral("خطا در حذف سند"),
    .changes = {QStringLiteral("HeadS"), QStringLiteral("Sanad")},
};

} // namespace

// Builds the three pages and the navigation, and only then connects the signals and reads the
// date. The order in which pages join the stack gives the step numbers used everywhere else: 0
// closing, 1 statement, 2 deletion.
TFRepTarazName::TFRepTarazName(QWidget* owner) : TQxForm(owner)
{
    // The object name is also passed to TryDatabase, RunOperation and StatementLedgerLevel, so it
    // has to be set before readReportDate runs at the end of the constructor.
    setObjectName(QStringLiteral("FRepTarazName"));
    setWindowTitle(QStringLiteral("گزارش ترازنامه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("تاريخ آخرين سند قطعي حسابداري شما :"), this));
    EdDate = ui::Named(new ui::SolarDateEdit(this), "EdDate");
    EdDate->setMaximumWidth(110);
    top->addWidget(EdDate);
    top->addSpacing(20);
    top->addWidget(new QLabel(
        QStringLiteral("نحوه ارزش گذاري کالا در هنگام محاسبه سود و زيان شرکت تا تاريخ مورد نظر"), this));
    LbArzeshKind = ui::Named(new QLabel(this), "LbArzeshKind");
    LbArzeshKind->setStyleSheet(QStringLiteral("color: navy; font-weight: bold"));
    top->addWidget(LbArzeshKind);
    top->addStretch(1);
    root->addLayout(top);

    cxPageControl1 = ui::Named(new QStackedWidget(this), "cxPageControl1");
    // Steps 1 and 3: a text and the step's one button.
    auto textPage = [this](const QString& text, const QString& caption, const char* name) {
        // The page joins the stack at the end of this lambda, so the place of each textPage call
        // relative to addWidget(p2) decides its step number. The button is returned unconnected;
        // its action is attached further down.
        auto* page = new QWidget(cxPageControl1);
        auto* l = new QVBoxLayout(page);
        l->addWidget(wrapped(text, page));
        auto* button = ui::Named(new QPushButton(caption, page), name);
        auto* row = new QHBoxLayout;
        row->addWidget(button);
        row->addStretch(1);
        l->addLayout(row);
        l->addStretch(1);
        cxPageControl1->addWidget(page);
        return button;
    };
    // Step 1: what the closing does.
    BtnCloseTmp = textPage(QStringLiteral(
        "ترازنامه تنها زماني مقادير معتبر دارد که حسابهاي موقت (درآمد و هزينه) بسته شده و سود يا زيان شرکت تا "
        "تاريخ گزارش محاسبه شده باشد. سيستم مي تواند اين کار را خود در يک سند بستن حسابهاي موقت انجام دهد.\n\n"
        "حسابهاي اشخاص در اقلام بدهکاران و بستانکاران به صورت گردش کلي حسابها نمايش داده مي شوند، نه به تفکيک "
        "مانده هر شخص."), QStringLiteral("بستن حسابهاي موقت و محاسبه ارزش ويژه"), "BtnCloseTmp");

    // Step 2: the statement.
    auto* p2 = new QWidget(cxPageControl1);
    auto* l2 = new QVBoxLayout(p2);
    LbHeading = ui::Named(new QLabel(p2), "LbHeading");
    LbHeading->setAlignment(Qt::AlignCenter);
    LbHeading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
    l2->addWidget(LbHeading);
    auto* halves = new QHBoxLayout;
    auto* right = new QVBoxLayout;   // assets: lines 1 and 2 (the first column of a right-to-left row)
    auto* left = new QVBoxLayout;    // liabilities and equity: lines 3, 4, 5
    // Index i runs from 0 to 4 while object names and DrillDown count from 1: the third pass
    // builds cxGrid3 and LbSum3 over Lines[2] and puts the box in the left half.
    for (int i = 0; i < 5; ++i) {
        // The table gets its fields before the grid is bound to it. compute() repeats this call on
        // the same table object, so the binding made here serves for the life of the window.
        CreateStatementLine(Lines[i]);
        auto* box = new QGroupBox(QString::fromUtf8(kLineCaptions[i].list), p2);
        auto* bl = new QVBoxLayout(box);
        auto* g = new grid::GridView(box);
        g->setObjectName(QStringLiteral("cxGrid%1").arg(i + 1));
        g->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
                       {QStringLiteral("Item_Name"), QStringLiteral("نام حساب"), 200, true, true},
                       {QStringLiteral("Calc_Mandeh"), QStringLiteral("مانده"), 130, true, true}});
        g->SetDataSet(&Lines[i]);
        g->setSortingEnabled(false);
        // i is captured by value because the loop variable is gone by the time a double click
        // arrives.
        connect(g, &QAbstractItemView::doubleClicked, this, [this, i] { DrillDown(i + 1); });
        Grids[i] = g;
        bl->addWidget(g);
        auto* sl = new QHBoxLayout;
        sl->addWidget(new QLabel(QString::fromUtf8(kLineCaptions[i].total), box));
        LbSums[i] = StatementAmountLabel(box, QStringLiteral("LbSum%1").arg(i + 1));
        sl->addWidget(LbSums[i]);
        sl->addStretch(1);
        bl->addLayout(sl);
        (i < 2 ? right : left)->addWidget(box, 1);
    }
    auto* ta = new QHBoxLayout;
    ta->addWidget(new QLabel(QStringLiteral("جمع دارايي :"), p2));
    LbSumAssets = StatementAmountLabel(p2, QStringLiteral("LbSumAssets"));
    ta->addWidget(LbSumAssets);
    ta->addStretch(1);
    right->addLayout(ta);
    auto* tl = new QHBoxLayout;
    tl->addWidget(new QLabel(QStringLiteral("جمع بدهي و سرمايه :"), p2));
    LbSumLiabilities = StatementAmountLabel(p2, QStringLiteral("LbSumLiabilities"));
    tl->addWidget(LbSumLiabilities);
    tl->addStretch(1);
    left->addLayout(tl);
    halves->addLayout(right, 1);
    halves->addLayout(left, 1);
    l2->addLayout(halves, 1);
    // Added between the two textPage calls, which makes the statement index 1; stepChanged and the
    // second set's opening both rely on that number.
    cxPageControl1->addWidget(p2);

    // Step 3: the choice between deleting the closing voucher and keeping it.
    BtnDeleteTmp = textPage(QStringLiteral(
        "اگر سند بستن حسابهاي موقت را حذف کنيد، همه حسابها به حالت پيش از گزارش باز مي گردند و ترازنامه بعدي دوباره "
        "از ابتداي سال محاسبه مي شود.\n\n"
        "اگر سند را نگه داريد، حسابهاي موقت بسته شده صفر مي مانند و با عمليات بعدي دوباره پر مي شوند؛ در اين حالت "
        "ترازنامه ها و صورتهاي سود و زيان بعدي تفاوت با اين گزارش را نشان مي دهند."),
        QStringLiteral("حذف سند بسته شدن حسابهاي موقت"), "BtnDeleteTmp");
    root->addWidget(cxPageControl1, 1);

    auto* buttons = new QHBoxLayout;
    dxButton2 = ui::Named(new QPushButton(QStringLiteral("مرحله قبلي"), this), "dxButton2");
    dxButton3 = ui::Named(new QPushButton(QStringLiteral(" مرحله بعدي "), this), "dxButton3");
    BtnPrint = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش  Ctrl+P"), this), "BtnPrint");
    BtnExit = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BtnExit");
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton3);
    buttons->addStretch(1);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnExit);
    root->addLayout(buttons);
    for (QPushButton* b : {dxButton2, dxButton3, BtnPrint, BtnExit, BtnCloseTmp, BtnDeleteTmp})
        b->setAutoDefault(false);

    // Connected after all the pages are in. A stacked widget emits currentChanged when its first
    // page is added, and stepChanged would then use dxButton2 and dxButton3 before they exist.
    connect(cxPageControl1, &QStackedWidget::currentChanged, this, &TFRepTarazName::stepChanged);
    // No bounds are checked here, since GoToStep clamps the index.
    connect(dxButton2, &QPushButton::clicked, this, [this] { GoToStep(cxPageControl1->currentIndex() - 1); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { GoToStep(cxPageControl1->currentIndex() + 1); });
    connect(BtnCloseTmp, &QPushButton::clicked, this, &TFRepTarazName::CloseTemporaryAccounts);
    connect(BtnDeleteTmp, &QPushButton::clicked, this, &TFRepTarazName::DeleteClosingVoucher);
    connect(BtnPrint, &QPushButton::clicked, this, &TFRepTarazName::Print);
    connect(BtnExit, &QPushButton::clicked, this, &TFRepTarazName::CloseScreen);

    // A first reading with the default set; SetSanadKind reads the date again once an opening
    // action has chosen the set.
    readReportDate();
    // A year closed for changes takes no closing and no deletion.
    if (!FDM0->ThisYearIsActive) {
        // stepChanged switches only the two navigation buttons, so these two stay disabled for the
        // life of the window while the statement itself remains available.
        BtnCloseTmp->setEnabled(false);
        BtnDeleteTmp->setEnabled(false);
    }
    // Page 0 is already current and its change came before the connection, so the state of the
    // first step is set by hand.
    dxButton2->setEnabled(false);
    resize(1000, 640);
}

// Any value other than 2 becomes 1. The date is read again because each set has its own voucher
// heads, and this replaces whatever was typed in EdDate. Call it before moving to the statement,
// since compute() takes both the set and the date as they stand at that moment.
void TFRepTarazName::SetSanadKind(int set)
{
    Sanad_Kind = set == 2 ? 2 : 1;
    readReportDate();
}

// The date of the latest final voucher of the window's set (none while no voucher is
// final); the date typed over it is the one the window then works with.
void TFRepTarazName::readReportDate()
{
    // A table name cannot be a bound parameter, so it is joined into the text; it comes from these
    // two constants and not from input.
    const QString heads = Sanad_Kind == 2 ? QStringLiteral("dbo.HeadS2") : QStringLiteral("dbo.HeadS");
    TryDatabase(objectName(), {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT max(User_Date)::date FROM ") + heads
                                       + QStringLiteral(" WHERE coalesce(Fiexd, true)"))
                              .rows;
        // max() over no matching rows still returns one row holding NULL, which becomes an invalid
        // date and empties the field. A voucher whose Fiexd is null counts as final through the
        // coalesce.
        const QDate d = rows.isEmpty() ? QDate() : rows.first().at(0).toDate();
        EdDate->SetDate(d.isValid() ? DateToFarsiStr(d) : QString());
    });
}

// Shows the stock valuation method and puts the main set on its first step. The second set is left
// where its opening action placed it: going to step 0 would take it off the statement, and its
// hidden navigation buttons would give no way back.
void TFRepTarazName::FormShow()
{
    // The option is normalised before the lookup, so " f " is found as "F" and an empty one counts
    // as "A". A letter outside the table gives an empty label.
    Co_ArzeshKind = CompanyOptions().Arzesh_Kind.trimmed().toUpper();
    if (Co_ArzeshKind.isEmpty())
        Co_ArzeshKind = QStringLiteral("A");
    static const QHash<QString, QString> words{{QStringLiteral("A"), QStringLiteral("روش ميانگين موجودي")},
                                               {QStringLiteral("F"), QStringLiteral("روش FIFo")},
                                               {QStringLiteral("L"), QStringLiteral("روش LIFO")},
                                               {QStringLiteral("P"), QStringLiteral("روش آخرین قیمت خرید")}};
    LbArzeshKind->setText(words.value(Co_ArzeshKind));
    // The second set came straight to step 2 (its opening); the main set starts at step 1.
    if (Sanad_Kind != 2)
        GoToStep(0);
}

// Clamps the step to 0..2, so 3 becomes 2 and -1 becomes 0. Setting the index that is already
// current emits no signal, hence the direct call to stepChanged: FormShow asks for step 0 while
// page 0 is showing and still gets its buttons and lists set.
void TFRepTarazName::GoToStep(int step)
{
    step = std::clamp(step, 0, 2);
    if (cxPageControl1->currentIndex() == step)
        stepChanged(step);
    else
        cxPageControl1->setCurrentIndex(step);
}

// Runs on each page change, whether it comes from GoToStep or from setCurrentIndex. Entering the
// statement computes it afresh, so a closing made in the first step shows in the figures; entering
// either other step drops the lists.
void TFRepTarazName::stepChanged(int step)
{
    if (step == 1) {
        // Enabled ahead of compute(), so the way back is open even if the query ends in an error
        // and the lines after it are not reached.
        dxButton2->setEnabled(true);
        compute();
        LbHeading->setText(QStringLiteral("گزارش تراز نامه تا تاريخ  ") + EdDate->text());
        dxButton3->setEnabled(true);
        return;
    }
    // The lists are rebuilt by compute() on the next visit. Until then DrillDown and Print pass
    // over them through their Active() tests.
    closeLists();
    if (step == 0) {
        dxButton2->setEnabled(false);
        dxButton3->setEnabled(true);
    } else {
        dxButton2->setEnabled(true);
        dxButton3->setEnabled(false);
    }
}

void TFRepTarazName::closeLists()
{
    for (db::MemTable& t : Lines)
        t.Close();
}

// Empties the five lists and sums, then refills them from one query for the typed date and the
// window's set. The reset comes before the date check, so a refused date leaves no rows of an
// earlier run in the lists.
void TFRepTarazName::compute()
{
    for (int i = 0; i < 5; ++i) {
        CreateStatementLine(Lines[i]);
        Sums[i] = Currency();
    }
    const QString date = EdDate->text().trimmed();
    if (!IsValidFarsiDate(date)) {
        ShowMsg(kMsgTarazNameBadDate);
        EdDate->setFocus();
        return;
    }
    // The call's own figures: an error here is the program-wide handler's.
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT Item_PCode, Item_Code, Acc_Code, Item_Name, Calc_Mandeh, Sum_Mandeh "
                            "FROM dbo.usp_Calc_Rpt_Bill('T', 0, NULL, CAST(:TaDate AS timestamp), CAST(:S_Type AS integer))"));
    // QDateTime turns an invalid QTime into midnight when the date is valid, so the parameter is
    // the start of the typed day.
    q.ParamByName(u"TaDate").SetAsDateTime(QDateTime(FarsiStrToDate(date), QTime()));
    q.ParamByName(u"S_Type").SetAsInteger(Sanad_Kind);
    q.Open();
    // The field references are taken once and read the current record, so they follow q as the
    // loop moves on.
    const db::Field& fl = q.FieldByName(u"Item_PCode");
    const db::Field& fi = q.FieldByName(u"Item_Code");
    const db::Field& fc = q.FieldByName(u"Acc_Code");
    const db::Field& fn = q.FieldByName(u"Item_Name");
    const db::Field& fm = q.FieldByName(u"Calc_Mandeh");
    const db::Field& fs = q.FieldByName(u"Sum_Mandeh");
    // Keeps the bound grids from following each appended row; the loop after the filling calls
    // EnableControls once for each table.
    for (db::MemTable& t : Lines)
        t.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        // Item_PCode is the statement line, 1 to 5, and becomes an array index one lower: 4 goes
        // to Lines[3]. The range check keeps any other value from indexing outside the arrays.
        const int line = fl.AsInteger();
        if (line < 1 || line > 5)
            continue;
        Sums[line - 1] = fs.AsCurrency();
        if (!fi.IsNull())
            Lines[line - 1].AppendRecord({fc.AsString().trimmed(), fn.AsString().trimmed(), QVariant::fromValue(fm.AsCurrency())});
    }
    for (int i = 0; i < 5; ++i) {
        Lines[i].EnableControls();
        if (!Lines[i].IsEmpty())
            Lines[i].First();
        Grids[i]->SyncSelection();
        LbSums[i]->setText(CurrToGroupedStr(Sums[i]));
    }
    // With sums of 500, 1500, 300, 700 and 1000 the two labels read 2,000 each: 500 + 1500 on one
    // side, 300 + 700 + 1000 on the other.
    LbSumAssets->setText(CurrToGroupedStr(Sums[0] + Sums[1]));
    LbSumLiabilities->setText(CurrToGroupedStr(Sums[2] + Sums[3] + Sums[4]));
    // Reached only after the query has succeeded, so a refused date leaves no activity entry;
    // neither does a session without a user code.
    if (!Session().UserCode.isEmpty())
        SabteUserActivity(Session().UserCode.toInt(), AcKindView, QStringLiteral("گزارش ترازنامه"), QStringLiteral("0"));
}

// Asks, checks the date, refuses a second closing, looks for accounts that would block it, and
// only then runs the procedure. Each refusal returns before anything is written, and the window
// stays on the first step.
void TFRepTarazName::CloseTemporaryAccounts()
{
    if (AskMsg(kMsgTarazNameAskClose, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const QString date = EdDate->text().trimmed();
    if (!IsValidFarsiDate(date)) {
        ShowMsg(kMsgTarazNameBadDate);
        EdDate->setFocus();
        return;
    }
    if (FIsCreateCloseTempoaryAccSanad) {
        ShowMsg(kMsgTarazNameClosedOnce);
        return;
    }
    // The temporary accounts whose balance runs against their nature, listed under the
    // closing's own refusal (which the procedure gives without them).
    QStringList against;
    // If this check itself fails the closing is not attempted, because an empty list would then
    // not mean that there are no conflicts.
    if (!TryDatabase(objectName(), {}, [&] {
            for (const auto& row : FDM1->MSConnection1
                                               .Execute(QStringLiteral("SELECT Acc_Code, Acc_Name FROM dbo.TmpClosingNatureConflicts(CAST($1 AS date))"),
                                                        {FarsiStrToDate(date)})
                                               .rows)
                against << row.value(0).toString().trimmed() + QStringLiteral("  ") + row.value(1).toString().trimmed();
        }))
        return;
    // One conflicting account is enough to stop. The text of outcome -9 is reused as the heading,
    // followed by one line of code and name per account.
    if (!against.isEmpty()) {
        ShowMsg(OutcomeText(kCloseTemporary, -9) + QStringLiteral("\n\n") + against.join(u'\n'));
        return;
    }
    const TOpResult r = RunOperation(kCloseTemporary, {{QStringLiteral("Close_Sanad_Date"), QDateTime(FarsiStrToDate(date), QTime())}},
                                     objectName());
    if (!r.Ok())
        return;
    // NuSanad goes in as 0 and comes back as the number of the voucher made. DeleteClosingVoucher
    // needs it, and there 0 means that no closing was made from this window.
    const int number = r.out.Value(u"NuSanad").toInt();
    ShowMsg(kMsgTarazNameClosed + QString::number(number));
    // The number and both flags are stored before GoToStep(1). The voucher already exists by now,
    // so an error while computing the statement must not lose the means of deleting it. Clearing
    // the deleted flag allows the new voucher to be removed in its turn.
    FClosedTemporarySanadNumber = number;
    FIsCreateCloseTempoaryAccSanad = true;
    FIsDeleteClosedTempoaryAccsanad = false;
    GoToStep(1);
}

// Deletes only the voucher that this window created, by its remembered number. The number is kept
// after a deletion, so the flag is what tells "already deleted" from "none made", each with its
// own message. Success ends the window; a failed operation leaves the flags alone, so it can be
// tried again.
void TFRepTarazName::DeleteClosingVoucher()
{
    if (FClosedTemporarySanadNumber == 0) {
        ShowMsg(kMsgTarazNameNoClosing);
        return;
    }
    if (FIsDeleteClosedTempoaryAccsanad) {
        ShowMsg(kMsgTarazNameDeletedOnce);
        return;
    }
    const TOpResult r = RunOperation(kDeleteClosing, {{QStringLiteral("Sanad_Nu"), FClosedTemporarySanadNumber}}, objectName());
    if (!r.Ok())
        return;
    ShowMsg(kMsgTarazNameDeleted);
    FIsCreateCloseTempoaryAccSanad = false;
    FIsDeleteClosedTempoaryAccsanad = true;
    CloseScreen();
}

void TFRepTarazName::DrillDown(int line)
{
    if (line < 1 || line > 5)
        return;
    db::MemTable& t = Lines[line - 1];
    if (!t.Active() || t.IsEmpty())
        return;
    const QString code = t.FieldByName(u"Acc_Code").AsString().trimmed();
    const QString name = t.FieldByName(u"Item_Name").AsString().trimmed();
    // The level is worked out from the account code, because the list holds no level of its own.
    // Below 2 no ledger is opened.
    const int level = StatementLedgerLevel(objectName(), code);
    if (level < 2)
        return;
    OpenLedger({.level = level, .code = code, .name = name, .set = Sanad_Kind, .replace = true}, Dispatcher);
}

// Prints the figures already computed, without querying again. An empty report name or a layout
// that does not load ends the method before the shared report is touched.
void TFRepTarazName::Print()
{
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepTarazName"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The figures shown, line by line: the layout tables hold no figures to read.
    db::MemTable rows;
    // Both this table's name and the SetDataSet call below use the name FrxTarazName, and the
    // field names are what the layout can refer to; change them together with the layout.
    rows.setObjectName(QStringLiteral("FrxTarazName"));
    rows.AddField(QStringLiteral("Item_PCode"), db::FieldKind::Integer);
    rows.AddField(QStringLiteral("Line_Name"), db::FieldKind::String);
    rows.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    rows.AddField(QStringLiteral("Item_Name"), db::FieldKind::String);
    rows.AddField(QStringLiteral("Calc_Mandeh"), db::FieldKind::Numeric);
    rows.AddField(QStringLiteral("Sum_Mandeh"), db::FieldKind::Numeric);
    rows.CreateTable();
    for (int i = 0; i < 5; ++i) {
        db::MemTable& t = Lines[i];
        if (!t.Active())
            continue;
        // The lists carry no line number or total, so both are added to each row: two accounts in
        // the fourth line give two rows with Item_PCode 4 and the same Sums[3].
        for (t.First(); !t.Eof(); t.Next())
            rows.AppendRecord({i + 1, QString::fromUtf8(kLineCaptions[i].list).trimmed(), t.FieldByName(u"Acc_Code").AsString(),
                               t.FieldByName(u"Item_Name").AsString(), QVariant::fromValue(t.FieldByName(u"Calc_Mandeh").AsCurrency()),
                               QVariant::fromValue(Sums[i])});
    }
    report::Report& rep = FDM1->frxReport1;
    rep.SetDataSet(QStringLiteral("FrxTarazName"), &rows);
    rep.SetObjectText(QStringLiteral("Tadate"), EdDate->text());
    // The two grand totals use the same additions as the labels in compute(); a change in how
    // lines are divided between the sides has to be made in both places.
    rep.SetVariable(QStringLiteral("SumAssets"), QVariant::fromValue(Sums[0] + Sums[1]));
    rep.SetVariable(QStringLiteral("SumLiabilities"), QVariant::fromValue(Sums[2] + Sums[3] + Sums[4]));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    // The report object belongs to FDM1 and outlives this method, while rows is destroyed on
    // return, so the pointer has to be taken back here.
    rep.SetDataSet(QStringLiteral("FrxTarazName"), nullptr);
}

// Takes Ctrl+P, also with further modifiers held, and leaves the other keys, Esc included, to the
// base form.
void TFRepTarazName::keyPressEvent(QKeyEvent* e)
{
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// Registers one window class under two actions that differ in the voucher set and in whether the
// steps are shown.
void RegisterTarazNameScreen()
{
    RegisterScreen<TFRepTarazName>(QStringLiteral("TFRepTarazName"),
                                   {{"RepTaraznameh", [](TFRepTarazName& f) { f.SetSanadKind(1); }},
                                    // The second set's statement opens on its balance sheet, without the steps.
                                    {"Reptarazname2", [](TFRepTarazName& f) {
                                         // The set comes first, as it also loads that set's date.
                                         // Changing the page then triggers stepChanged and so
                                         // compute(), which needs both. With the navigation
                                         // hidden, the closing and deletion pages are out of reach
                                         // for this set.
                                         f.SetSanadKind(2);
                                         f.cxPageControl1->setCurrentIndex(1);
                                         f.dxButton2->setVisible(false);
                                         f.dxButton3->setVisible(false);
                                     }}});
}
