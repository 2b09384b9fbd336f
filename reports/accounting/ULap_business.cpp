/*
 * Builds and runs the profit and loss screen of a trading firm. Calculate checks the dates, reads
 * the trading figures for the period and goods filters into Figures, writes them to the
 * statement's labels, then lets fillLines load the other income and expenses before the net result
 * is worked out. Print sends the kept Figures and Result to the report, and recalculates first
 * when TEST_MOD marks them as stale. A goods picker lies over the form; while it is open the
 * filter panel is disabled, and ClosePicker gives it back.
 */
#include "reports/accounting/ULap_business.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountReport.h"
#include "reports/accounting/UStatementParts.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QFrame>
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

// The statement's rows: caption and the print variable that names its field.
struct TStatementRow {
    // UTF-8 text, decoded with fromUtf8 when the row is built.
    const char* caption;
    // Plain Latin-1 name. It becomes the label's name and the key in Fields, and setField looks
    // the label up by it, so a rename has to be made in Calculate and Print as well.
    const char* field;
};
// The order here is the order on screen: the constructor gives each entry the next grid row, from
// 0 for "Ed_Fo" down to 18 for "ED_Soode_Na_Vije". Upper and lower case in the names must match
// the setField calls exactly.
const TStatementRow kRows[] = {
    {"فروش طي دوره :", "Ed_Fo"},
    {"ارسال به شعبه :", "ED_ErsalToBr"},
    {"برگشت از فروش :", "ED_Bfo"},
    {"تخفيفات نقدي فروش :", "ED_FO_T"},
    {"هزينه کالاي فروخته شده :", "ED_FO_H"},
    {"برگشت از شعب:", "ED_ReturnAzBr"},
    {"جمع برگشتي و تخفيفات :", "ED_S_Bfo_T_FO"},
    {"فروش خالص :", "ED_Fo_KHales"},
    {"موجودي کالا در آغاز دوره :", "ED_BYM"},
    {"خريد طي دوره :", "ED_KH"},
    {"هزينه کالاي خريداري شده :", "ED_KH_H"},
    {"برگشت از خريد :", "ED_BKH"},
    {"تخفيفات نقدي خريد :", "ED_T_KH"},
    {"جمع برگشتي و تخفيفات:", "ED_SUM_Bkh_TKH"},
    {"خريد خالص :", "ED_KH_KHalaes"},
    {"بهاي تمام شده کالاي آماده به فروش :", "ED_Kaalaye_Amadeh"},
    {"موجودي کالا در پايان دوره :", "ED_EYM"},
    {"بهاي تمام شده کالاي فروش رفته :", "ED_Kalayae_forosh_Rafteh"},
    {"سود يا زيان ناويژه عملياتي :", "ED_Soode_Na_Vije"},
};



// A flat list of a statement line: names and figures, no headers or grid lines.
grid::GridView* lineGrid(QWidget* parent, const char* name, db::MemTable* rows)
{
    // The rows also carry Acc_Code, which gets no column here; DrillDown reads it from the table,
    // not from the grid.
    auto* g = ui::Named(new grid::GridView(parent), name);
    g->SetColumns({{QStringLiteral("Item_Name"), QStringLiteral("نام حساب"), 260, true, true},
                   {QStringLiteral("Calc_Mandeh"), QStringLiteral("مانده"), 150, true, true}});
    g->SetDataSet(rows);
    g->horizontalHeader()->hide();
    g->setShowGrid(false);
    // With both scroll bars off, the grid has to be as tall as its rows; fillLines sets that
    // height after each load.
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

// The missing time makes Qt use midnight, so both ends of the period reach the database as the
// start of their day. The text is trimmed here, which lets fillLines pass the raw text of the date
// boxes.
QVariant solarDate(const QString& text) { return QDateTime(FarsiStrToDate(text.trimmed()), QTime()); }

// The layout of the profit and loss reset for a firm of business kind 0 while it has no
// account rows yet (one arranged by the layout dialog stays).
const TOperation kResetProfitLayout{
    .procedure = QStringLiteral("Set_Rpt_Bill;1"),
    .args = {"Rep_Kind", "ChartKind"},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .changes = {QStringLiteral("Rpt_Bill_D")},
};

} // namespace

// Sets up the queries first, then the filter panel, statement, side panels, buttons and picker,
// and connects signals only once the widgets exist. The lookup queries are only prepared here;
// FormShow opens the group and maker lists, a group choice opens the sections and OpenPicker opens
// the goods.
TFLap_business::TFLap_business(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FLap_business"));
    setWindowTitle(QStringLiteral("سود و زيان موسسات بازرگاني"));
    setLayoutDirection(Qt::RightToLeft);
    for (db::Query* q : {&MsGroup, &MsSection, &MsMaker, &MsKala})
        q->SetConnection(&FDM1->MSConnection1);
    MsGroup.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"));
    // Sections are the level 2 rows under one group. GI_PCode has no value until the LcGroup
    // handler below sets it and opens the query.
    MsSection.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :GI_PCode ORDER BY GI_Code"));
    MsMaker.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY M_Code"));
    // The active goods the session sees, by the company's code and name choice.
    MsKala.SetSQL(QStringLiteral(
        "SELECT k.K_Code, CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
        "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END AS K_UserCode, "
        "CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END AS K_Name1 "
        "FROM dbo.KalaId k CROSS JOIN dbo.SessionVisibility() v "
        "WHERE k.Active AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code)) ORDER BY k.K_Code"));

    auto* root = new QVBoxLayout(this);
    auto* top = ui::Named(new QFrame(this), "PTop");
    auto* tg = new QGridLayout(top);
    AzEdit = ui::Named(new ui::SolarDateEdit(top, ui::SolarDateEdit::Entry::AfterCentury), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(top, ui::SolarDateEdit::Entry::AfterCentury), "TaEdit");
    LcGroup = ui::Named(new ui::LookupBox(top), "LcGroup");
    LcSection = ui::Named(new ui::LookupBox(top), "LcSection");
    LcMaker = ui::Named(new ui::LookupBox(top), "LcMaker");
    LcGroup->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("كد گروه")}});
    LcSection->SetListSource(&MsSection, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                             {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("كد بخش")}});
    LcMaker->SetListSource(&MsMaker, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"),
                           {{QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده")}, {QStringLiteral("M_Code"), QStringLiteral("كد سازنده")}});
    for (ui::LookupBox* b : {LcGroup, LcSection, LcMaker})
        b->SetClearable(true);
    // A section means nothing without its group, so the box stays disabled until one is chosen.
    // Calculate also tests isEnabled before it uses the section.
    LcSection->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{AzEdit, TaEdit})
        w->setMaximumWidth(110);
    for (QWidget* w : std::initializer_list<QWidget*>{LcGroup, LcSection, LcMaker})
        w->setMinimumWidth(160);
    LbKCode = ui::Named(new QLabel(top), "LbKCode");
    LbKName = ui::Named(new QLabel(top), "LbKName");
    for (QLabel* l : {LbKCode, LbKName}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(100);
        l->setToolTip(QStringLiteral("F2 = انتخاب کالا"));
        // A QLabel has no double-click signal, so the picker is opened from eventFilter.
        l->installEventFilter(this);
    }
    tg->addWidget(new QLabel(QStringLiteral("از تاريخ :"), top), 0, 0);
    tg->addWidget(AzEdit, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), top), 0, 2);
    tg->addWidget(TaEdit, 0, 3);
    tg->addWidget(new QLabel(QStringLiteral("گروه کالا :"), top), 1, 0);
    tg->addWidget(LcGroup, 1, 1);
    tg->addWidget(new QLabel(QStringLiteral("بخش کالا :"), top), 1, 2);
    tg->addWidget(LcSection, 1, 3);
    tg->addWidget(new QLabel(QStringLiteral("سازنده :"), top), 1, 4);
    tg->addWidget(LcMaker, 1, 5);
    tg->addWidget(new QLabel(QStringLiteral("کالا (F2) :"), top), 2, 0);
    tg->addWidget(LbKCode, 2, 1);
    tg->addWidget(LbKName, 2, 2, 1, 4);
    root->addWidget(top);

    auto* body = new QHBoxLayout;
    auto* statement = new QGroupBox(QStringLiteral("ارقام به ريال"), this);
    auto* sg = new QGridLayout(statement);
    // Counts the grid rows, so a new entry in kRows moves the later ones down without further
    // changes.
    int row = 0;
    for (const TStatementRow& r : kRows) {
        sg->addWidget(new QLabel(QString::fromUtf8(r.caption), statement), row, 0);
        QLabel* l = StatementAmountLabel(statement, QString::fromLatin1(r.field));
        // Fields lets setField reach a label by its name; the label itself belongs to the group
        // box it was created in.
        Fields.insert(QString::fromLatin1(r.field), l);
        sg->addWidget(l, row, 1);
        ++row;
    }
    body->addWidget(statement, 1);
    auto* lines = new QVBoxLayout;
    // Both tables are set up before lineGrid binds a grid to them. fillLines repeats this call
    // before each refill.
    CreateStatementLine(Income);
    CreateStatementLine(Expense);
    PIncome = ui::Named(new QGroupBox(QStringLiteral("  درآمد هاي عملياتي و غير عملياتي طي دوره :"), this), "PIncome");
    auto* il = new QVBoxLayout(PIncome);
    GridIncome = lineGrid(PIncome, "GridIncome", &Income);
    il->addWidget(GridIncome);
    auto* is = new QHBoxLayout;
    is->addWidget(new QLabel(QStringLiteral("جمع کل درآمد هاي عملياتي و غير عملياتي طي دوره :"), PIncome));
    LbSumIncome = StatementAmountLabel(PIncome, QStringLiteral("LbSumIncome"));
    is->addWidget(LbSumIncome);
    il->addLayout(is);
    PExpense = ui::Named(new QGroupBox(QStringLiteral("  هزينه هاي عملياتي و غير عملياتي طي دوره :"), this), "PExpense");
    auto* el = new QVBoxLayout(PExpense);
    GridExpense = lineGrid(PExpense, "GridExpense", &Expense);
    el->addWidget(GridExpense);
    auto* es = new QHBoxLayout;
    es->addWidget(new QLabel(QStringLiteral("جمع کل هزينه هاي عملياتي و غير عملياتي طي دوره :"), PExpense));
    LbSumExpense = StatementAmountLabel(PExpense, QStringLiteral("LbSumExpense"));
    es->addWidget(LbSumExpense);
    el->addLayout(es);
    lines->addWidget(PIncome);
    lines->addWidget(PExpense);
    auto* result = new QHBoxLayout;
    LbResultCaption = ui::Named(new QLabel(this), "LbResultCaption");
    LbResultCaption->setStyleSheet(QStringLiteral("font-weight: bold"));
    LbResult = StatementAmountLabel(this, QStringLiteral("LbResult"));
    result->addWidget(LbResultCaption);
    result->addWidget(LbResult);
    result->addStretch(1);
    lines->addLayout(result);
    lines->addStretch(1);
    body->addLayout(lines, 1);
    root->addLayout(body, 1);
    // Both side panels start hidden and appear only when fillLines finds rows for them. Calculate
    // relies on this visibility when it adds up the net result.
    PIncome->hide();
    PExpense->hide();

    const TStatementButtons buttons = AddStatementButtons(this, root);
    BtnCalc = buttons.calc;
    BtnPrint = buttons.print;
    BtnExit = buttons.exit;

    // The goods picker, over the form.
    PPicker = ui::Named(new QFrame(this), "PPicker");
    PPicker->setFrameShape(QFrame::Box);
    // The picker is in no layout and lies on top of the statement. A child widget does not paint
    // its own background by default, so without this the labels beneath would show through.
    PPicker->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(PPicker);
    pl->addWidget(new QLabel(QStringLiteral("انتخاب کالا"), PPicker));
    auto* ps = new QHBoxLayout;
    EdSearchName = ui::Named(new QLineEdit(PPicker), "EdSearchName");
    EdSearchCode = ui::Named(new QLineEdit(PPicker), "EdSearchCode");
    EdSearchName->setPlaceholderText(QStringLiteral("نام کالا"));
    EdSearchCode->setPlaceholderText(QStringLiteral("کد کالا"));
    ps->addWidget(EdSearchName);
    ps->addWidget(EdSearchCode);
    pl->addLayout(ps);
    GridKala = ui::Named(new grid::GridView(PPicker), "GridKala");
    GridKala->SetColumns({{QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 110, true, true},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true}});
    GridKala->SetDataSet(&MsKala);
    pl->addWidget(GridKala, 1);
    auto* pb = new QHBoxLayout;
    BtnPick = ui::Named(new QPushButton(QStringLiteral("انتخاب"), PPicker), "BtnPick");
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PPicker), "BtnBack");
    pb->addWidget(BtnPick);
    pb->addWidget(BtnBack);
    pb->addStretch(1);
    pl->addLayout(pb);
    PPicker->resize(460, 360);
    // Hidden until OpenPicker; keyPressEvent and resizeEvent use its visibility to tell whether a
    // pick is in progress.
    PPicker->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{EdSearchName, EdSearchCode, GridKala, LcGroup, LcSection, LcMaker})
        w->installEventFilter(this);
    // In a Qt dialog an auto-default button can be pressed by Enter from another field; these two
    // opt out, as Enter in the picker has its own meaning in eventFilter.
    for (QPushButton* b : {BtnPick, BtnBack})
        b->setAutoDefault(false);

    ui::ChainDateRange(AzEdit, TaEdit, [this] { BtnCalc->setFocus(); });
    // textEdited fires for typing but not for setText, so a period set by code does not mark the
    // figures as stale through this connection.
    for (ui::SolarDateEdit* e : {AzEdit, TaEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    // Reloads the sections whenever the group changes. With a group chosen, focus goes on to the
    // section box; with the group cleared, the section box is disabled and focus skips to the
    // maker.
    connect(LcGroup, &ui::LookupBox::Chosen, this, [this] {
        TryDatabase(objectName(), {}, [this] {
            // The query is closed and opened again so that it runs with the new group code. The
            // old section belonged to the previous group, so the box is then set to no choice.
            MsSection.Close();
            MsSection.ParamByName(u"GI_PCode").SetValue(LcGroup->KeyValue());
            MsSection.Open();
            LcSection->Reload();
            LcSection->setCurrentIndex(-1);
        });
        LcSection->setEnabled(LcGroup->HasChoice());
        (LcGroup->HasChoice() ? static_cast<QWidget*>(LcSection) : LcMaker)->setFocus();
    });
    // Both search boxes feed the same slot, which rebuilds the whole filter from the two texts
    // each time.
    connect(EdSearchName, &QLineEdit::textChanged, this, &TFLap_business::filterGoods);
    connect(EdSearchCode, &QLineEdit::textChanged, this, &TFLap_business::filterGoods);
    connect(GridKala, &QAbstractItemView::doubleClicked, this, &TFLap_business::Pick);
    connect(BtnPick, &QPushButton::clicked, this, &TFLap_business::Pick);
    connect(BtnBack, &QPushButton::clicked, this, &TFLap_business::ClosePicker);
    // 6 and 7 are the statement lines of income and expense; fillLines uses the same 7 in
    // Item_PCode to recognise an expense.
    connect(GridIncome, &QAbstractItemView::doubleClicked, this, [this] { DrillDown(6); });
    connect(GridExpense, &QAbstractItemView::doubleClicked, this, [this] { DrillDown(7); });
    connect(BtnCalc, &QPushButton::clicked, this, &TFLap_business::Calculate);
    connect(BtnPrint, &QPushButton::clicked, this, &TFLap_business::Print);
    connect(BtnExit, &QPushButton::clicked, this, &TFLap_business::CloseScreen);

    SetDefaultReportPeriod(AzEdit, TaEdit);
    // A firm of business kind 0 takes the standard profit and loss layout while it has none.
    if (Installation().BusinessKind == 0) {
        // Starts as false so that a failed query does not lead to a reset: the layout is replaced
        // only after the database has confirmed that no rows of kind S exist.
        bool empty = false;
        TryDatabase(objectName(), {}, [&] {
            empty = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM dbo.Rpt_Bill_D WHERE Rep_Kind = 'S')"))
                        .toBool();
        });
        if (empty)
            RunOperation(kResetProfitLayout, {{QStringLiteral("Rep_Kind"), QStringLiteral("S")}, {QStringLiteral("ChartKind"), CompanyOptions().Accountingkind}},
                         objectName());
    }
    resize(1000, 680);
}

void TFLap_business::FormShow()
{
    // Nothing has been calculated at this point, so a Print straight after opening calculates
    // first.
    TEST_MOD = true;
    // The lists are opened before Reload, which fills the boxes from them. Index -1 then leaves
    // both without a choice, which Calculate passes on as no filter.
    TryDatabase(objectName(), {}, [this] {
        MsGroup.Open();
        MsMaker.Open();
        LcGroup->Reload();
        LcMaker->Reload();
        LcGroup->setCurrentIndex(-1);
        LcMaker->setCurrentIndex(-1);
    });
    AzEdit->setFocus();
}

// Writes an amount into the label registered under this name, with digit grouping. A name that is
// not in Fields is silently skipped, so a misspelt one shows up only as a label that never
// changes.
void TFLap_business::setField(const char* name, Currency value)
{
    if (QLabel* l = Fields.value(QString::fromLatin1(name)))
        l->setText(CurrToGroupedStr(value));
}

// Runs in a fixed order: dates, trading figures, statement labels, side lines, net result. An
// invalid date or a reversed period ends it with a message before any figure is touched, and focus
// goes to a date box.
void TFLap_business::Calculate()
{
    const QString from = AzEdit->text().trimmed(), to = TaEdit->text().trimmed();
    if (!IsValidFarsiDate(from)) {
        ShowMsg(kMsgLapBadStart);
        AzEdit->setFocus();
        return;
    }
    if (!IsValidFarsiDate(to)) {
        ShowMsg(kMsgLapBadEnd);
        TaEdit->setFocus();
        return;
    }
    // Compared as dates, and only after both texts have passed the validity check, since the
    // conversion needs a valid date.
    if (FarsiStrToDate(to) < FarsiStrToDate(from)) {
        ShowMsg(kMsgLapOrder);
        AzEdit->setFocus();
        return;
    }
    // Only a notice: a period of one day is allowed and the calculation goes on.
    if (from == to)
        ShowMsg(kMsgLapSameDay);
    // The call's own figures: an error here is the program-wide handler's.
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.usp_Calc_Profit(CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), "
                            "CAST(:K_Code AS text), CAST(:K_Group AS text), CAST(:K_Item AS text), CAST(:K_Sazandeh AS text))"));
    q.ParamByName(u"AzDate").SetValue(solarDate(from));
    q.ParamByName(u"TaDate").SetValue(solarDate(to));
    const QString goods = LbKCode->text().trimmed();
    // Each filter without a choice is sent as NULL, not as an empty string. With only a maker
    // chosen, for example, K_Code, K_Group and K_Item are NULL and K_Sazandeh carries the maker's
    // code.
    q.ParamByName(u"K_Code").SetValue(goods.isEmpty() ? QVariant() : QVariant(goods));
    q.ParamByName(u"K_Group").SetValue(LcGroup->HasChoice() ? LcGroup->KeyValue() : QVariant());
    q.ParamByName(u"K_Item").SetValue(LcSection->isEnabled() && LcSection->HasChoice() ? LcSection->KeyValue() : QVariant());
    q.ParamByName(u"K_Sazandeh").SetValue(LcMaker->HasChoice() ? LcMaker->KeyValue() : QVariant());
    q.Open();
    // Reads from the current row of q, so it may be used only after Open and while q is still
    // open.
    auto money = [&](const char* f) { return q.FieldByName(QString::fromLatin1(f)).AsCurrency(); };
    // The figures are stored in the member, not in a local, so that Print can send the same
    // numbers without asking the database again.
    TTradingFigures& t = Figures;
    t.fo = money("_Fo");
    t.ersalToBr = money("_ErsalToBr");
    t.bfo = money("_Bfo");
    t.tFo = money("_T_Fo");
    t.hFo = money("_H_Fo");
    t.returnAzBr = money("_ReturnAzBr");
    t.byMojodi = money("_BY_Mojodi");
    t.kh = money("_Kh");
    t.hKh = money("_H_Kh");
    t.bkh = money("_Bkh");
    t.tKh = money("_T_Kh");
    t.eyMojodi = money("_EY_Mojodi");
    setField("Ed_Fo", t.fo);
    setField("ED_ErsalToBr", t.ersalToBr);
    setField("ED_Bfo", t.bfo);
    setField("ED_FO_T", t.tFo);
    setField("ED_FO_H", t.hFo);
    setField("ED_ReturnAzBr", t.returnAzBr);
    // The subtotals come from the methods of the figures struct, here and in Print alike, so
    // screen and paper share one calculation.
    setField("ED_S_Bfo_T_FO", t.SalesReturns());
    setField("ED_Fo_KHales", t.NetSales());
    setField("ED_BYM", t.byMojodi);
    setField("ED_KH", t.kh);
    setField("ED_KH_H", t.hKh);
    setField("ED_BKH", t.bkh);
    setField("ED_T_KH", t.tKh);
    setField("ED_SUM_Bkh_TKH", t.PurchaseReturns());
    setField("ED_KH_KHalaes", t.NetPurchases());
    setField("ED_Kaalaye_Amadeh", t.Available());
    setField("ED_EYM", t.eyMojodi);
    setField("ED_Kalayae_forosh_Rafteh", t.CostOfSales());
    setField("ED_Soode_Na_Vije", t.Gross());

    // The other income and expenses only while no group, section or maker narrows it.
    const bool narrowed = LcGroup->HasChoice() || LcMaker->HasChoice() || (LcSection->isEnabled() && LcSection->HasChoice());
    // Must come before the result: it sets the two side totals and decides which panels are shown,
    // and the lines below read both.
    fillLines(!narrowed);
    Result = t.Gross();
    // isVisibleTo asks whether the panel would show if the form did, so the result does not depend
    // on the form being on screen; isVisible would be false in a hidden form.
    if (PExpense->isVisibleTo(this))
        Result = Result - Hazineh_NotAction;
    if (PIncome->isVisibleTo(this))
        Result = Result + Daramad_NotAction;
    // The amount is shown without a sign, and caption and colour tell the direction. With a gross
    // of 500, expenses of 700 and other income of 100, Result is 500 - 700 + 100 = -100, which
    // appears as 100 in red under the loss caption.
    if (Result == Currency()) {
        LbResultCaption->setText(QStringLiteral("بدون عملکرد"));
        LbResult->setStyleSheet(QStringLiteral("color: black"));
        LbResult->setText(CurrToGroupedStr(Currency()));
    } else if (Currency() < Result) {
        LbResultCaption->setText(QStringLiteral("سود ويژه"));
        LbResult->setStyleSheet(QStringLiteral("color: blue"));
        LbResult->setText(CurrToGroupedStr(Result));
    } else {
        LbResultCaption->setText(QStringLiteral("زيان ويژه"));
        LbResult->setStyleSheet(QStringLiteral("color: red"));
        LbResult->setText(CurrToGroupedStr(Currency() - Result));
    }
    // The labels now match the filters, so Print can use them as they are until something sets the
    // flag again.
    TEST_MOD = false;
    // The view is logged only for a session that has a user code, because the code is turned into
    // a number for the log.
    if (!Session().UserCode.isEmpty())
        SabteUserActivity(Session().UserCode.toInt(), AcKindView, QStringLiteral("گزارش سود و زیان"), QStringLiteral("0"));
}

// Loads the other income and expense lines for the period, adds up their totals and sizes the
// panels. When shown is false it leaves both totals at zero and both panels hidden, so nothing is
// added to the gross figure.
void TFLap_business::fillLines(bool shown)
{
    // Cleared before anything else because the totals are built up with += below; otherwise a
    // second calculation would add to the first.
    Hazineh_NotAction = Daramad_NotAction = Currency();
    CreateStatementLine(Income);
    CreateStatementLine(Expense);
    if (!shown) {
        PIncome->hide();
        PExpense->hide();
        return;
    }
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    // 'S' is the same report kind whose layout the constructor checks for in Rpt_Bill_D.
    q.SetSQL(QStringLiteral("SELECT Item_PCode, Item_Code, Acc_Code, Item_Name, Calc_Mandeh "
                            "FROM dbo.usp_Calc_Rpt_Bill('S', 0, CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), 1)"));
    q.ParamByName(u"AzDate").SetValue(solarDate(AzEdit->text()));
    q.ParamByName(u"TaDate").SetValue(solarDate(TaEdit->text()));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // Rows without an item code are left out of both the lists and the totals.
        if (q.FieldByName(u"Item_Code").IsNull())
            continue;
        const bool expense = q.FieldByName(u"Item_PCode").AsInteger() == 7;
        const Currency m = q.FieldByName(u"Calc_Mandeh").AsCurrency();
        (expense ? Expense : Income)
            .AppendRecord({q.FieldByName(u"Acc_Code").AsString().trimmed(), q.FieldByName(u"Item_Name").AsString().trimmed(),
                           QVariant::fromValue(m)});
        (expense ? Hazineh_NotAction : Daramad_NotAction) += m;
    }
    // Each panel grows to show its rows: 31 pixels, 17 a row, and its total's strip.
    auto size = [](QGroupBox* p, grid::GridView* g, db::MemTable& t, QLabel* sum, Currency total, int strip) {
        // A side without rows loses its whole panel. Its total is then still zero, so leaving it
        // out of the net result changes nothing.
        p->setVisible(!t.IsEmpty());
        if (t.IsEmpty())
            return;
        // Makes the first line current in the table and then in the grid, so that both agree on
        // the row DrillDown will read.
        t.First();
        g->SyncSelection();
        // Three rows give 31 + 17 * 3 = 82 pixels. The expense panel is then at least 82 + 36 + 40
        // = 158 high, the income panel 157.
        g->setFixedHeight(31 + 17 * t.RecordCount());
        sum->setText(CurrToGroupedStr(total));
        p->setMinimumHeight(g->height() + strip + 40);
    };
    size(PExpense, GridExpense, Expense, LbSumExpense, Hazineh_NotAction, 36);
    size(PIncome, GridIncome, Income, LbSumIncome, Daramad_NotAction, 35);
}

// Opens the goods picker in the middle of the form. The previous goods are dropped at once, so
// leaving the picker without a pick means calculating without a goods filter.
void TFLap_business::OpenPicker()
{
    TEST_MOD = true;
    LbKCode->clear();
    LbKName->clear();
    TryDatabase(objectName(), {}, [this] {
        // Closing first forces a fresh read of the goods, even if the list was still open.
        MsKala.Close();
        MsKala.Open();
    });
    // Keeps the dates and filters from being changed behind the picker. ClosePicker enables the
    // panel again, so the picker has to be closed through it and not just hidden.
    findChild<QFrame*>(QStringLiteral("PTop"))->setEnabled(false);
    // Clearing a box that held text emits textChanged, and filterGoods then removes the filter
    // left from the last search.
    EdSearchName->clear();
    EdSearchCode->clear();
    // Half of the spare space goes on each side: on a form of 1000 by 680 the picker of 460 by 360
    // lands at 270, 160.
    PPicker->move((width() - PPicker->width()) / 2, (height() - PPicker->height()) / 2);
    PPicker->show();
    PPicker->raise();
    EdSearchName->setFocus();
}

// Narrows the goods list on the client side, without running the query again. With both boxes
// filled a row must match both conditions; with one filled its condition stands alone.
void TFLap_business::filterGoods()
{
    QStringList parts;
    for (const auto& [box, field] : {std::pair{EdSearchName, QStringLiteral("K_Name1")}, std::pair{EdSearchCode, QStringLiteral("K_UserCode")}}) {
        const QString f = SearchFilterExpression(box->text(), field);
        // An empty expression must not be added, or the join would leave an AND with nothing
        // beside it.
        if (!f.isEmpty())
            parts << f;
    }
    MsKala.SetFilter(parts.join(QStringLiteral(" AND ")));
    // With both boxes empty filtering is switched off, and the full list returns.
    MsKala.SetFiltered(!parts.isEmpty());
}

// Takes the current goods row into the two labels. With no row to take it shows a message and
// closes the picker, leaving the labels as OpenPicker cleared them.
void TFLap_business::Pick()
{
    if (!MsKala.Active() || MsKala.IsEmpty()) {
        ShowMsg(kMsgLapNoGoods);
        ClosePicker();
        return;
    }
    // The stored code is K_Code, not the K_UserCode shown in the grid, because Calculate sends
    // this label's text as the K_Code parameter. Both fields have to be read before ClosePicker
    // closes the query.
    LbKCode->setText(MsKala.FieldByName(u"K_Code").AsString().trimmed());
    LbKName->setText(MsKala.FieldByName(u"K_Name1").AsString().trimmed());
    ClosePicker();
}

// The common way out of the picker, for a pick, the back button and Esc. Focus goes to the
// calculate button, so the next step is at hand.
void TFLap_business::ClosePicker()
{
    MsKala.Close();
    PPicker->hide();
    findChild<QFrame*>(QStringLiteral("PTop"))->setEnabled(true);
    BtnCalc->setFocus();
}

// Opens the ledger of the account on the current row of the income or expense list, for the period
// in the date boxes.
void TFLap_business::DrillDown(int line)
{
    db::MemTable& t = line == 7 ? Expense : Income;
    if (!t.Active() || t.IsEmpty())
        return;
    const QString code = t.FieldByName(u"Acc_Code").AsString().trimmed();
    const int level = StatementLedgerLevel(objectName(), code);
    // An account whose ledger level comes out below 2 has nothing opened for it.
    if (level < 2)
        return;
    OpenLedger({.level = level, .code = code, .name = t.FieldByName(u"Item_Name").AsString().trimmed(), .set = 1,
                .from = AzEdit->text(), .to = TaEdit->text(), .replace = true},
               Dispatcher);
}

// Prints the figures that Calculate left in the members, after refreshing them if they are marked
// as stale.
void TFLap_business::Print()
{
    if (TEST_MOD)
        Calculate();
    TEST_MOD = false;
    // An empty name or a report that fails to load ends the print quietly.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepLap_Business"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& rep = FDM1->frxReport1;
    const TTradingFigures& t = Figures;
    // The names must match the variables in the report layout. Mab_Sode_Zian is the net result
    // without its sign: a Result of -100 is sent as 100, and the caption set below says whether it
    // is a profit or a loss.
    const std::pair<const char*, Currency> values[] = {
        {"Ed_Fo", t.fo}, {"ED_Bfo", t.bfo}, {"ED_FO_T", t.tFo}, {"ED_FO_H", t.hFo}, {"ED_S_Bfo_T_FO", t.SalesReturns()},
        {"ED_Fo_KHales", t.NetSales()}, {"ED_BYM", t.byMojodi}, {"ED_KH", t.kh}, {"ED_KH_H", t.hKh}, {"ED_BKH", t.bkh},
        {"ED_T_KH", t.tKh}, {"ED_SUM_Bkh_TKH", t.PurchaseReturns()}, {"ED_KH_KHalaes", t.NetPurchases()},
        {"ED_Kaalaye_Amadeh", t.Available()}, {"ED_EYM", t.eyMojodi}, {"ED_MKM", Currency()},
        {"ED_Kalayae_forosh_Rafteh", t.CostOfSales()}, {"ED_Soode_Na_Vije", t.Gross()},
        {"Mab_Sode_Zian", Currency() < Result ? Result : Currency() - Result}};
    for (const auto& [n, v] : values)
        rep.SetVariable(QString::fromLatin1(n), QVariant::fromValue(v));
    rep.SetObjectText(QStringLiteral("L_Sode_Zian"), LbResultCaption->text());
    rep.SetObjectText(QStringLiteral("Memo6"), AzEdit->text());
    rep.SetObjectText(QStringLiteral("Memo7"), TaEdit->text());
    // frxReport1 belongs to the data module and is not this form's own, so its modal setting is
    // kept aside and put back after the preview.
    const bool modal = rep.PreviewSettings().modal;
    rep.PreviewSettings().modal = true;
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    rep.PreviewSettings().modal = modal;
}

void TFLap_business::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        Calculate();
        return;
    }
    if (e->key() == Qt::Key_F2) {
        OpenPicker();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    // Esc closes the picker first; only when it is not open does the key reach the base form.
    if (e->key() == Qt::Key_Escape && PPicker->isVisible()) {
        ClosePicker();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// Handles the double click on the goods labels and the keys inside the picker. Returning true
// stops the event there; whatever is not handled here goes on to the base form, including the keys
// of the three lookup boxes.
bool TFLap_business::eventFilter(QObject* o, QEvent* e)
{
    if ((o == LbKCode || o == LbKName) && e->type() == QEvent::MouseButtonDblClick) {
        OpenPicker();
        return true;
    }
    // The checks below cast to QKeyEvent, which is valid only for key events, so other types leave
    // here.
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (o == EdSearchName || o == EdSearchCode) {
        // Enter in a search box does not pick yet; it moves to the grid, where a second Enter
        // takes the current row.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            GridKala->setFocus();
            return true;
        }
        // Delete empties the whole box instead of removing one character.
        if (k->key() == Qt::Key_Delete) {
            static_cast<QLineEdit*>(o)->clear();
            return true;
        }
    }
    if (o == GridKala && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        Pick();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void TFLap_business::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    // OpenPicker centres the picker itself, so only an open one has to be moved when the form
    // changes size.
    if (PPicker->isVisible())
        PPicker->move((width() - PPicker->width()) / 2, (height() - PPicker->height()) / 2);
}

// The registered name starts with T, while the object name set in the constructor is
// "FLap_business"; the database and ledger helpers are given the latter.
void RegisterLapBusinessScreen() { RegisterScreen<TFLap_business>(QStringLiteral("TFLap_business")); }
