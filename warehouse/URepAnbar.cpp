/*
 * Builds the one-warehouse stock screen in code and drives it from an overlay chooser.
 * ChooseWarehouse copies the chooser's row and kind into A_Code, A_Name and Kind; loadMain and
 * loadDetails then query with these fields, so reloads and prints work on the applied choice and
 * not on what the chooser shows. The main rows must be loaded before the details, because the
 * detail filter reads the current row of MsMain. Detail rows are fetched for the whole warehouse
 * at once and narrowed in memory as the current row moves. TEST_MOD marks a chooser state that is
 * not applied yet, and Print applies it first.
 */
#include "warehouse/URepAnbar.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UNameFind.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "core/UScreenOpener.h"
#include "platform/widgets/Placement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both as the registry key tested in OpenKardex and as the form class of the action, so the
// test and the opening can't drift apart.
const QString kKardexScreen = QStringLiteral("TFRepKardexKala");

// The main rows: every stock row of the warehouse whose goods item is active, with the
// code and name the company's settings choose.
const QString kMainSql = QStringLiteral(
    "SELECT i.K_Code,\n"
    "       CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode\n"
    "            ELSE k.K_Code END AS K_UserCode,\n"
    "       CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END AS K_Name1,\n"
    "       i.Mojodi, i.kala_Min, i.Kala_Max, i.L_P_Kharid, i.L_P_Forosh, i.BYearMojodi, k.K_NuInBox,\n"
    "       CASE WHEN k.K_NuInBox > 0 THEN round(i.Mojodi / k.K_NuInBox, 2) END AS NuBox\n"
    "FROM dbo.Inventory i JOIN dbo.KalaId k ON k.K_Code = i.K_Code\n"
    "WHERE i.A_Code = :A_Code AND coalesce(k.Active, true) AND (:OnlyStock = 0 OR i.Mojodi <> 0)\n"
    "ORDER BY 3, 1");

} // namespace

// Builds the widgets, queries and connections but loads nothing: the main and detail queries get
// their SQL here and their parameters only in loadMain and loadDetails. The chooser is created
// hidden, and FormShow opens it.
TFRepAnbar::TFRepAnbar(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepAnbar"));
    setWindowTitle(QStringLiteral("گزارش موجودي تمام کالاها در يک انبار"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    L_ACode = ui::Named(new QLabel(this), "L_ACode");
    L_AName = ui::Named(new QLabel(this), "L_AName");
    for (QLabel* l : {L_ACode, L_AName}) {
        l->setToolTip(QStringLiteral("F2 = انتخاب انبار"));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        // A QLabel has no double-click signal, so the event filter catches the double click that
        // reopens the chooser.
        l->installEventFilter(this);
    }
    top->addWidget(new QLabel(QStringLiteral("کد انبار :"), this));
    top->addWidget(L_ACode);
    top->addWidget(new QLabel(QStringLiteral("نام انبار :"), this));
    top->addWidget(L_AName, 1);
    B_Calc = ui::Named(new QPushButton(QStringLiteral(" محاسبه مقادیر F5"), this), "B_Calc");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش   Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    if (QMenu* m = B_Print->menu())
        m->addAction(QStringLiteral("شكل نموداري گزارش"), this, &TFRepAnbar::PrintChart);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    top->addWidget(B_Calc);
    top->addWidget(B_Print);
    top->addWidget(B_Back);
    root->addLayout(top);
    root->addWidget(new QLabel(QStringLiteral("برای انتخاب یک انبار دیگر بر روی کد یا نام انبار قبلی دابل کلیک کنید."), this));

    MsMain.SetConnection(&company());
    MsMain.SetSQL(kMainSql);
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&MsMain);
    Grid->SetColumns({{QStringLiteral("L_P_Forosh"), QStringLiteral("آخرين في فروش"), 100, true, true},
                      {QStringLiteral("L_P_Kharid"), QStringLiteral("آخرين في خريد"), 100, true, true},
                      {QStringLiteral("NuBox"), QStringLiteral("تعداد در بسته"), 80, true, true},
                      {QStringLiteral("Mojodi"), QStringLiteral("موجودي کالا"), 90, true, true},
                      {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 280, true, true},
                      {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true},
                      {QStringLiteral("Kala_Max"), QStringLiteral("حداکثر"), 70, false, true},
                      {QStringLiteral("kala_Min"), QStringLiteral("حداقل"), 70, false, true}});
    Grid->SetFilterRowVisible(true);
    Grid->SetLayoutName(QStringLiteral("FRepAnbar"), QStringLiteral("cxGrid1"));
    // The name is built when the function is called, so it carries the warehouse chosen by then;
    // A_Name is still empty while the constructor runs.
    Grid->SetExportName([this] { return QStringLiteral(" گزارش موجودي تمام کالاها در  انبار ") + A_Name; });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 3);

    MsModel.SetConnection(&company());
    // The left join to the colour stock decides the row count. A model with stock 10 split into
    // colours of 6 and 4 gives two rows, 6 and 4; a model without colour rows gives one row with
    // the model's own 10 and a null colour.
    MsModel.SetSQL(QStringLiteral(
        "SELECT mi.K_Code, m.M_Name, c.C_Name, coalesce(cm.Mojodi, mi.Mojodi) AS T_Qty\n"
        "FROM dbo.Model_Inventory mi JOIN dbo.Model m ON m.M_Code = mi.M_Code\n"
        "LEFT JOIN dbo.Color_Model_Inventory cm ON cm.A_Code = mi.A_Code AND cm.K_Code = mi.K_Code AND cm.M_Code = mi.M_Code\n"
        "LEFT JOIN dbo.Color c ON c.C_Code = cm.C_Code\n"
        "WHERE mi.A_Code = :A_Code ORDER BY mi.K_Code, m.M_Name, c.C_Name"));
    MsExp.SetConnection(&company());
    MsExp.SetSQL(QStringLiteral("SELECT K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi FROM dbo.Exp_Inventory "
                                "WHERE A_Code = :A_Code ORDER BY K_Code, Exp_Date, BatchNo"));
    MsSerial.SetConnection(&company());
    MsSerial.SetSQL(QStringLiteral("SELECT K_Code, SerialNu, Mojodi, BWar, EWar FROM dbo.S_Inventory "
                                   "WHERE A_Code = :A_Code ORDER BY K_Code, SerialNu"));
    Details = ui::Named(new QTabWidget(this), "Details");
    G_Model = ui::Named(new grid::GridView(Details), "G_Model");
    G_Model->SetDataSet(&MsModel);
    G_Model->SetColumns({{QStringLiteral("M_Name"), QStringLiteral("طرح"), 160, true, true},
                         {QStringLiteral("C_Name"), QStringLiteral("رنگ"), 140, true, true},
                         {QStringLiteral("T_Qty"), QStringLiteral("تعداد"), 90, true, true}});
    G_Exp = ui::Named(new grid::GridView(Details), "G_Exp");
    G_Exp->SetDataSet(&MsExp);
    G_Exp->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 90, true, true},
                       {QStringLiteral("BatchNo"), QStringLiteral("شماره بچ"), 140, true, true},
                       {QStringLiteral("Exp_Date"), QStringLiteral("تاريخ ميلادي"), 110, true, true},
                       {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ فارسي"), 100, true, true}});
    G_Serial = ui::Named(new grid::GridView(Details), "G_Serial");
    G_Serial->SetDataSet(&MsSerial);
    G_Serial->SetColumns({{QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 120, true, true},
                          {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 120, true, true},
                          {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 80, true, true},
                          {QStringLiteral("SerialNu"), QStringLiteral("شماره سريال"), 160, true, true}});
    for (grid::GridView* g : {G_Model, G_Exp, G_Serial})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of the tabs matters: loadDetails shows and hides them by index, 0 for models, 1
    // for expiry and 2 for serials.
    Details->addTab(G_Model, QStringLiteral("طرح و رنگ"));
    Details->addTab(G_Exp, QStringLiteral("تاريخ انقضا"));
    Details->addTab(G_Serial, QStringLiteral("سريال"));
    // Hidden until loadDetails finds detail rows for a warehouse.
    Details->setVisible(false);
    Details->setMinimumHeight(170);
    root->addWidget(Details, 1);
    // The detail rows of the current goods item only.
    for (db::Query* q : {&MsModel, &MsExp, &MsSerial})
        q->OnFilterRecord = [this](db::DataSet& ds) {
            // With no current main row no detail row passes. The match is on K_Code, since the
            // K_UserCode shown in the list can be another code, depending on the company's
            // setting.
            return MsMain.Active() && !MsMain.IsEmpty()
                   && ds.FieldByName(u"K_Code").AsString() == MsMain.FieldByName(u"K_Code").AsString();
        };

    auto* keys = new QHBoxLayout;
    K_Search = ui::Named(new QPushButton(QStringLiteral("Shift+F = جستجوي کالا"), this), "K_Search");
    K_Chooser = ui::Named(new QPushButton(QStringLiteral(" F2 = انتخاب انبار"), this), "K_Chooser");
    for (QPushButton* b : {K_Search, K_Chooser}) {
        b->setFlat(true);
        // Without a focus policy a click on these hint buttons leaves the keyboard focus where it
        // was, normally in the list.
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);

    // The chooser, over the disabled screen.
    Pn_Chooser = ui::Named(new QFrame(this), "Pn_Chooser");
    Pn_Chooser->setFrameShape(QFrame::Box);
    // The panel is in no layout and lies over its sibling widgets, which would show through
    // without a filled background.
    Pn_Chooser->setAutoFillBackground(true);
    auto* cv = new QVBoxLayout(Pn_Chooser);
    auto* caption = new QLabel(QStringLiteral("انتخاب انبار"), Pn_Chooser);
    QFont strong = caption->font();
    strong.setBold(true);
    caption->setFont(strong);
    caption->setAlignment(Qt::AlignCenter);
    cv->addWidget(caption);
    G_Anbar = ui::Named(new grid::GridView(Pn_Chooser), "G_Anbar");
    G_Anbar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list works on the shared data set of FDM1, not on a copy. Its current row is the
    // chooser's selection, and ChooseWarehouse reads it from there.
    G_Anbar->SetDataSet(&FDM1->TAnbarID);
    G_Anbar->SetColumns({{QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 70, true, true},
                         {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 220, true, true}});
    // Lets Enter in the warehouse list choose the current row, handled in eventFilter.
    G_Anbar->installEventFilter(this);
    cv->addWidget(G_Anbar, 1);
    Rg_Kind = new ui::RadioGroup(QStringLiteral("  نحوه گزارش گيري  "),
                                 {QStringLiteral("تمام کالاها"), QStringLiteral("فقط کالاهايي که موجودي دارند")}, Pn_Chooser);
    Rg_Kind->setObjectName(QStringLiteral("Rg_Kind"));
    // The item's index is the value of Kind: 0 lists all goods, 1 only those with stock.
    // Reordering the items would change the query and the print group.
    Rg_Kind->SetItemIndex(0);
    cv->addWidget(Rg_Kind);
    auto* cb = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), Pn_Chooser), "B_Choose");
    B_ChooserBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), Pn_Chooser), "B_ChooserBack");
    cb->addStretch(1);
    cb->addWidget(B_Choose);
    cb->addWidget(B_ChooserBack);
    cv->addLayout(cb);
    Pn_Chooser->resize(380, 360);
    Pn_Chooser->hide();

    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Calc, &QPushButton::clicked, this, &TFRepAnbar::Refresh);
    connect(K_Search, &QPushButton::clicked, this, &TFRepAnbar::Search);
    connect(K_Chooser, &QPushButton::clicked, this, &TFRepAnbar::OpenChooser);
    connect(B_Choose, &QPushButton::clicked, this, &TFRepAnbar::ChooseWarehouse);
    // Going back enables the screen again but leaves A_Code, A_Name, Kind and the loaded rows as
    // they were. TEST_MOD isn't cleared either, so after the chooser was reopened a later Print
    // first applies its current row and kind.
    connect(B_ChooserBack, &QPushButton::clicked, this, [this] {
        Pn_Chooser->hide();
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != Pn_Chooser)
                w->setEnabled(true);
        Grid->setFocus();
    });
    connect(G_Anbar, &QAbstractItemView::doubleClicked, this, &TFRepAnbar::ChooseWarehouse);
    connect(Rg_Kind, &ui::RadioGroup::Changed, this, [this] { TEST_MOD = true; });
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFRepAnbar::OpenKardex);
    // The details have to follow both a move to another row and a reload of the main rows, hence
    // the two signals on one slot.
    connect(&MsMain, &db::DataSet::CurrentChanged, this, &TFRepAnbar::followRow);
    connect(&MsMain, &db::DataSet::Reset, this, &TFRepAnbar::followRow);

    // The last prices only for those who may see them; the count in boxes only with the
    // second unit.
    Grid->SetColumnVisible(QStringLiteral("L_P_Forosh"), UserAccess.DeSodereSanad);
    Grid->SetColumnVisible(QStringLiteral("L_P_Kharid"), UserAccess.DeSodereSanad);
    Grid->SetColumnVisible(QStringLiteral("NuBox"), CompanyOptions().P_WithR2);
    resize(900, 620);
}

// The saved layout is restored first, because it may bring back a price column that was visible
// when the user still had the right. The step after it only hides columns: a user with the right
// keeps the layout's own choice.
void TFRepAnbar::FormShow()
{
    Grid->RestoreLayout();
    // The rights as they are now (the columns' visibility is the user's).
    if (!UserAccess.DeSodereSanad) {
        Grid->SetColumnVisible(QStringLiteral("L_P_Forosh"), false);
        Grid->SetColumnVisible(QStringLiteral("L_P_Kharid"), false);
    }
    OpenChooser();
    // OpenChooser has just set the flag. Clearing it means that a user who leaves the first
    // chooser without a change and then prints is told there is no data, instead of getting a
    // warehouse that was never chosen.
    TEST_MOD = false;
}

// No layout moves the chooser, so it is centred again after each resize.
void TFRepAnbar::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    centreChooser();
}

void TFRepAnbar::centreChooser()
{
    ui::CentreInParent(Pn_Chooser);
}

// Refreshes the warehouse list, disables the rest of the screen and shows the chooser on top. The
// applied warehouse and its rows stay untouched until ChooseWarehouse runs.
void TFRepAnbar::OpenChooser()
{
    TryDatabase(objectName(), {}, [this] {
        db::Query& anbar = FDM1->TAnbarID;
        // An open list is only read again with the parameter it already has; the user's visible
        // warehouses are bound when it is first opened.
        if (anbar.Active()) {
            anbar.Refresh();
        } else {
            anbar.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
            anbar.Open();
        }
    });
    // The kind starts from all goods at each opening, even if the applied Kind is 1.
    Rg_Kind->SetItemIndex(0);
    // The direct children are disabled one by one rather than the form itself, since a disabled
    // parent would disable the chooser too. Widgets deeper down follow their disabled parents.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Pn_Chooser)
            w->setEnabled(false);
    centreChooser();
    Pn_Chooser->show();
    Pn_Chooser->raise();
    G_Anbar->setFocus();
    TEST_MOD = true;
}

// Applies the chooser: copies its values into the fields, loads the main rows, then the details,
// and gives the screen back. Reached from the button, a double click, Enter, and from Print when a
// choice is pending.
void TFRepAnbar::ChooseWarehouse()
{
    db::Query& anbar = FDM1->TAnbarID;
    // With no warehouse to choose, the user is told and nothing changes: the chooser stays as it
    // is and the earlier choice remains.
    if (!anbar.Active() || anbar.IsEmpty()) {
        ShowMsg(kMsgRepAnbarNoWarehouse);
        return;
    }
    // The trimmed code is what the queries, the labels, the reports and the kardex all receive.
    A_Code = anbar.FieldByName(u"A_Code").AsString().trimmed();
    A_Name = anbar.FieldByName(u"A_Name").AsString().trimmed();
    // A radio group with nothing selected would give -1; qMax turns it into 0, all goods.
    Kind = qMax(0, Rg_Kind->ItemIndex());
    L_ACode->setText(A_Code);
    L_AName->setText(A_Name);
    loadMain();
    TEST_MOD = false;
    loadDetails();
    Pn_Chooser->hide();
    // Counterpart of the loop in OpenChooser. It enables the direct children without remembering
    // their former state, so a direct child that should stay disabled for another reason would
    // need its own handling here and in the back button.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Pn_Chooser)
            w->setEnabled(true);
    Grid->setFocus();
}

// Reopens the main rows from A_Code and Kind, closing the query before new parameters are bound.
void TFRepAnbar::loadMain()
{
    TryDatabase(objectName(), {}, [this] {
        MsMain.Close();
        // Kind goes in as :OnlyStock. With 0 the stock condition is true for each row; with 1 only
        // stock other than 0 passes, so a goods item at -3 is still listed while one at 0 is not.
        BindParams(MsMain, {{"A_Code", A_Code}, {"OnlyStock", qint64(Kind)}});
        MsMain.Open();
    });
    // The rows a name search was walking through have been replaced, so the search state is marked
    // fresh.
    Find.fresh = true;
}

// Loads the three detail queries for the whole warehouse, decides which tabs are shown, then
// narrows the rows to the current goods item. Moving through the main list therefore needs no
// further query.
void TFRepAnbar::loadDetails()
{
    // They start as false, so a tab is shown only after its query was opened and found to have
    // rows.
    bool model = false, exp = false, serial = false;
    TryDatabase(objectName(), {}, [&] {
        for (db::Query* q : {&MsModel, &MsExp, &MsSerial}) {
            // The filter must be off while emptiness is measured, or the tabs would depend on the
            // current goods item. If only another goods item has serials, the serial tab still
            // appears and its list is empty for this one.
            q->SetFiltered(false);
            q->Close();
            q->ParamByName(u"A_Code").SetAsString(A_Code);
            q->Open();
        }
        model = !MsModel.IsEmpty();
        exp = !MsExp.IsEmpty();
        serial = !MsSerial.IsEmpty();
        for (db::Query* q : {&MsModel, &MsExp, &MsSerial})
            q->SetFiltered(true);
    });
    // Each detail level is shown while the warehouse has rows of it.
    Details->setTabVisible(0, model);
    Details->setTabVisible(1, exp);
    Details->setTabVisible(2, serial);
    Details->setVisible(model || exp || serial);
    followRow();
}

// The filter condition depends on the current row of MsMain, which the detail queries don't watch.
// Switching the filter off and on makes them test their rows again. Queries not open yet are
// skipped, because the main rows can signal before the details are first loaded.
void TFRepAnbar::followRow()
{
    for (db::Query* q : {&MsModel, &MsExp, &MsSerial})
        if (q->Active()) {
            q->SetFiltered(false);
            q->SetFiltered(true);
        }
}

// Reads the rows again for the applied warehouse and kind, ignoring any unapplied change in the
// chooser. Before a first choice there is no code to query with, so the chooser is opened instead.
void TFRepAnbar::Refresh()
{
    if (A_Code.isEmpty()) {
        ShowMsg(kMsgRepAnbarChoose);
        OpenChooser();
        return;
    }
    loadMain();
    loadDetails();
}

// Prints through the shared report of FDM1: apply a pending choice, check for rows, let a report
// of the group be selected, load it, fill it and show it. An empty name or a failed load ends it
// without a message from here.
void TFRepAnbar::Print()
{
    // ChooseWarehouse clears the flag itself, except when there is no warehouse and it returns
    // early; the second reset covers that case.
    if (TEST_MOD) {
        ChooseWarehouse();
        TEST_MOD = false;
    }
    if (!MsMain.Active() || MsMain.IsEmpty()) {
        ShowMsg(kMsgRepAnbarNothingToPrint);
        return;
    }
    // The kind selects the report group, so lists of all goods and lists of goods in stock have
    // separate designs.
    const QString name = FDM1->CreateSelectReport(Kind == 1 ? QStringLiteral("RepAllKala_Anbar_Moj") : QStringLiteral("RepAllKala_Anbar_Kol"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The values are set after LoadReport and before ShowMyReport, on the report that was just
    // loaded.
    r.SetVariable(QStringLiteral("A_Code"), A_Code);
    // The text object is called Aname in these reports but A_Name in the chart, so the two names
    // can't be swapped.
    r.SetObjectText(QStringLiteral("Aname"), A_Name);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Needs only an applied warehouse: it doesn't look at the loaded rows, pass the kind on or apply a
// pending choice as Print does.
void TFRepAnbar::PrintChart()
{
    if (A_Code.isEmpty()) {
        ShowMsg(kMsgRepAnbarNothingToPrint);
        return;
    }
    if (!FDM1->LoadReport(QStringLiteral("CH_Allkala_Anbar_Kol.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    r.SetVariable(QStringLiteral("A_Code"), A_Code.trimmed());
    r.SetObjectText(QStringLiteral("A_Name"), A_Name);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepAnbar::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }

void TFRepAnbar::Search() { AskNameFind(Find, MsMain, *Grid, QStringLiteral("K_Name1"), font()); }

// Continues with the same Find state that Search fills, on the same column.
void TFRepAnbar::SearchNext() { NextNameFind(Find, MsMain, *Grid, QStringLiteral("K_Name1")); }

// Only builds the action and opens nothing. It reads the current row of MsMain, so the caller must
// make sure there is one, as OpenKardex does.
TActionDef TFRepAnbar::KardexOpening(const QString& shelf) const
{
    const QDate today = sys::Clock::Today();
    TActionDef def;
    def.formClass = kKardexScreen;
    // One kardex at a time: an open one is freed first.
    def.find = TFindKind::Replace;
    auto text = [](const char* field, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Field, .target = QString::fromLatin1(field), .value = value};
    };
    // The kardex starts three months back. The months are subtracted on the Gregorian date before
    // the conversion, and QDate falls back to the last day of a shorter month: 31 May 2024 gives
    // 29 February 2024, which is then turned into Persian text.
    const QString from = DateToFarsiStr(today.addMonths(-3));
    // The order counts: the dates, warehouse, goods item and shelf are filled in before the call
    // to B_PISH_KClick, which would otherwise run on empty fields.
    def.steps = {text("AzEdit_K", from),
                 text("TaEdit_K", DateToFarsiStr(today)),
                 text("L_CODE_ANBAR_K", A_Code),
                 text("L_NAME_ANBAR_K", A_Name),
                 text("L_CODE_KALA_K", MsMain.FieldByName(u"K_Code").AsString()),
                 text("L_NAME_KALA_K", MsMain.FieldByName(u"K_Name1").AsString()),
                 text("L_Anbar_Part", shelf),
                 {.kind = TScreenStep::Call, .target = QStringLiteral("B_PISH_KClick")},
                 {.kind = TScreenStep::Place}};
    return def;
}

// Opens the kardex of the current row, with the shelf name looked up first. Without a row, an
// opener or a registered kardex screen it does nothing.
void TFRepAnbar::OpenKardex()
{
    if (!MsMain.Active() || MsMain.IsEmpty())
        return;
    // The kardex belongs to the stock reports: nothing until they register it.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener || !IsFormRegistered(kKardexScreen))
        return;
    QString shelf;
    // The inner join gives no row when the stock row has no shelf; the name then stays empty and
    // the kardex opens all the same.
    TryDatabase(objectName(), {}, [&] {
        const auto rows = company()
                              .Execute(QStringLiteral("SELECT p.AP_Name FROM dbo.Inventory i JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID "
                                                      "WHERE i.A_Code = $1 AND i.K_Code = $2"),
                                       {A_Code, MsMain.FieldByName(u"K_Code").AsString()})
                              .rows;
        if (!rows.isEmpty())
            shelf = rows.first().first().toString();
    });
    // Tested after the other conditions, so the refusal appears only when there is a row and a
    // kardex screen to open.
    if (!UserAccess.FR_KardexKala) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    opener->OpenScreen(KardexOpening(shelf));
}

// Handles the double click on the warehouse labels and Enter in the chooser's list. Returning true
// ends the event there, so the widget itself doesn't act on it as well.
bool TFRepAnbar::eventFilter(QObject* o, QEvent* e)
{
    if ((o == L_ACode || o == L_AName) && e->type() == QEvent::MouseButtonDblClick) {
        OpenChooser();
        return true;
    }
    if (o == G_Anbar && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ChooseWarehouse();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// Keys reach the form when the focused widget hasn't consumed them. The order of the tests gives
// the open chooser priority over the report's own keys.
void TFRepAnbar::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // While the chooser is open only Escape has a meaning here, the same as its back button. F5,
    // F2, F6, Ctrl+P and Shift+F go to the base form, so the report can't be reloaded or printed
    // from under the chooser.
    if (Pn_Chooser->isVisible()) {
        if (e->key() == Qt::Key_Escape)
            B_ChooserBack->click();
        else
            TQxForm::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if (ctrl && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    if (shift && e->key() == Qt::Key_F) {
        Search();
        return;
    }
    switch (e->key()) {
    case Qt::Key_F5:
        Refresh();
        return;
    case Qt::Key_F2:
        OpenChooser();
        return;
    case Qt::Key_F6:
        SearchNext();
        return;
    default:
        TQxForm::keyPressEvent(e);
    }
}

// Makes the screen available in the registry under its class name, the name an opening action has
// to use.
void RegisterRepAnbarScreens() { RegisterScreen<TFRepAnbar>(QStringLiteral("TFRepAnbar")); }
