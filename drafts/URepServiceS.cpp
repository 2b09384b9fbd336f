/*
 * Shows the sales or the purchases of service goods between two solar dates in one window class,
 * whose two forms differ through a constant table of names, titles and codes. The party, item and
 * group chosen are filters; Compute validates the dates, derives from the party and item a mode
 * (11, 12, 21 or 22), and fills the grid and the totals from two server functions given the same
 * filters. The mode also sets the title, the visible columns and the print template. TEST_MOD
 * marks filters changed since the last computation, and Print computes again when it is set. From
 * a grid row the user goes on to the invoice or the ledger document.
 */
#include "drafts/URepServiceS.h"

#include "drafts/UEditBill_S.h"
#include "drafts/UServiceKind.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UInvoiceView.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "ledger/USanad.h"
#include "parties/UPickPanel.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

// What the sale and the purchase report differ in.
struct TRepServiceKind {
    // Chooses between wordings in the constructor, the service kind opened by DrillDown and the
    // spelling of a report variable in Print.
    bool sale;
    // Also the key of the saved grid layout, so the sale and the purchase report keep separate
    // column layouts.
    const char* objectName;
    // Name of a server function, put into the SQL text by the constructor, so it must be a plain
    // identifier.
    const char* function;        // the rows
    int fKind;                   // the totals' F_Kind
    // Compute maps the mode to the index: 11 to 0, 12 to 1, 21 to 2 and 22 to 3. A change of order
    // here has to be made there too.
    QString titles[4];           // modes 11, 12, 21, 22
    // Joined with modeCode to name the template group: "FOS_" and mode 21 give "FOS_AK1T".
    const char* groupPrefix;     // the templates' groups: "FOS_" / "KHS_"
    const char* query;           // the template's query
    QString exportName;
    // Handed to the party picker as its kindIndex.
    int pickerList;              // 0 buyers, 1 sellers
    // Closing the item panel after a computation of one item for one party with no party
    // chosen any more opens the party picker.
    bool itemPanelAsksParty;
};

namespace {

// Gives the entry of one side. The table is static, so the reference stays valid after the call,
// and the sale entry has to stay first because the index is 0 for a sale and 1 for a purchase.
const TRepServiceKind& repKind(bool sale)
{
    static const TRepServiceKind kinds[] = {
        {.sale = true,
         .objectName = "FRepForoshS",
         .function = "Rep_ForoshS",
         .fKind = 1,
         .titles = {QStringLiteral("گزارش فروش يک کالاي خدماتي به يک شخص"), QStringLiteral("گزارش فروش يک کالاي خدماتي به همه اشخاص"),
                    QStringLiteral("گزارش فروش همه کالاهاي خدماتي به يک شخص"), QStringLiteral("گزارش فروش همه کالاهاي خدماتي به همه اشخاص")},
         .groupPrefix = "FOS_",
         .query = "Foroshs",
         .exportName = QStringLiteral("گزارش فروش خدمات "),
         .pickerList = 0,
         .itemPanelAsksParty = true},
        {.sale = false,
         .objectName = "FRepKHaridS",
         .function = "Rep_KHaridS",
         .fKind = 0,
         .titles = {QStringLiteral("گزارش خريد يک کالاي خدماتي از يک شخص"), QStringLiteral("گزارش خريد يک کالاي خدماتي از همه اشخاص"),
                    QStringLiteral("گزارش خريد همه کالاهاي خدماتي از يک شخص"), QStringLiteral("گزارش خريد همه کاهالاي خدماتي از همه اشخاص")},
         .groupPrefix = "KHS_",
         .query = "Kharids",
         .exportName = QStringLiteral("گزارش خريد خدمات "),
         .pickerList = 1,
         .itemPanelAsksParty = false},
    };
    return kinds[sale ? 0 : 1];
}

// Turns the mode into the suffix of a template group. The tens digit tells one item (1) or all
// items (2), the units digit one party (1) or all parties (2), so 12 gives "1KAT". The default
// branch serves 22.
const char* modeCode(int mode)
{
    switch (mode) {
    case 11: return "1K1T";
    case 12: return "1KAT";
    case 21: return "AK1T";
    default: return "AKAT";
    }
}

// Makes a framed, named label for a value. The minimum width keeps the frame's place in the row
// while the text is still empty.
QLabel* repLabel(QWidget* parent, const char* name, int width)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(width);
    return l;
}

} // namespace

// Builds the queries, widgets, item panel and keys, then loads the groups and sets the default
// dates. The order matters in places: the object name is set before the layout name that uses it,
// and the grid exists before the check boxes are connected to it.
TFRepServiceS::TFRepServiceS(QWidget* owner, bool sale) : TQxForm(owner), kind_(repKind(sale))
{
    setObjectName(QString::fromLatin1(kind_.objectName));
    setWindowTitle(sale ? QStringLiteral("گزارش فروش كالاهاي خدماتي") : QStringLiteral("گزارش خريد"));
    MsRows.SetConnection(&FDM1->MSConnection1);
    // A function name can't be a bound parameter, so it comes from the constant table through
    // arg(). The values the user chooses go in as parameters.
    MsRows.SetSQL(QStringLiteral("SELECT * FROM dbo.%1(:TCode, :KCode, :AzDate, :TaDate, :Ks_GCode)")
                      .arg(QString::fromLatin1(kind_.function)));
    MsTotals.SetConnection(&FDM1->MSConnection1);
    // The same five filters as the rows, plus F_Kind, since one function serves both sides: 1 for
    // sales, 0 for purchases.
    MsTotals.SetSQL(QStringLiteral("SELECT * FROM dbo.Summary_Rep_FactorS(:F_Kind, :TCode, :KCode, :AzDate, :TaDate, :Ks_GCode)"));
    MsGroups.SetConnection(&FDM1->MSConnection1);
    MsGroups.SetSQL(QStringLiteral("SELECT Ks_GCode, Ks_GName FROM dbo.Ks_Group ORDER BY Ks_GName"));
    MsItems.SetConnection(&FDM1->MSConnection1);
    MsItems.SetSQL(QStringLiteral("SELECT Ks_Code, Ks_Name, Ks_Desc FROM dbo.KalaS ORDER BY Ks_Name, Ks_Code"));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* f = new QGridLayout;
    AzEdit = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit");
    // The filter lets Enter lead from the start date to the end date, and from there to the
    // computation.
    for (ui::SolarDateEdit* e : {AzEdit, TaEdit}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setFixedWidth(100);
        e->installEventFilter(this);
    }
    Label2 = repLabel(this, "Label2", 110);
    Label4 = repLabel(this, "Label4", 200);
    Label11 = repLabel(this, "Label11", 110);
    Label9 = repLabel(this, "Label9", 200);
    // A QLabel has no double-click signal, so eventFilter catches the double click and opens the
    // picker of the party or of the item.
    for (QLabel* l : {Label2, Label4, Label11, Label9})
        l->installEventFilter(this);
    CxGroup = ui::Named(new ui::LookupBox(this), "CxGroup");
    // Once cleared, HasChoice() is false, and the computation runs without a group.
    CxGroup->SetClearable(true);
    auto* removeParty = ui::Named(new QPushButton(QStringLiteral("حذف شخص"), this), "B_RemoveParty");
    auto* removeItem = ui::Named(new QPushButton(QStringLiteral("حذف کالا"), this), "B_RemoveItem");
    f->addWidget(new QLabel(QStringLiteral("گزارش کارکرد از تاريخ:"), this), 0, 0);
    f->addWidget(AzEdit, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this), 0, 2);
    f->addWidget(TaEdit, 0, 3);
    auto* lCxGroup = new QLabel(QStringLiteral("&گروه :"), this);
    lCxGroup->setBuddy(CxGroup);   // Alt+the letter goes to the box; the "&" is not shown
    f->addWidget(lCxGroup, 0, 4);
    f->addWidget(CxGroup, 0, 5);
    f->addWidget(new QLabel(QStringLiteral("کد شخص :"), this), 1, 0);
    f->addWidget(Label2, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("نام شخص:"), this), 1, 2);
    f->addWidget(Label4, 1, 3, 1, 2);
    f->addWidget(removeParty, 1, 5);
    f->addWidget(new QLabel(QStringLiteral("کد کالا :"), this), 2, 0);
    f->addWidget(Label11, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 2, 2);
    f->addWidget(Label9, 2, 3, 1, 2);
    f->addWidget(removeItem, 2, 5);
    f->setColumnStretch(3, 1);
    f->setColumnStretch(5, 1);
    top->addLayout(f, 1);
    auto* side = new QVBoxLayout;
    B_Compute = ui::Named(new QPushButton(sale ? QStringLiteral("محاسبه مقادیر   F5") : QStringLiteral("محاسبه مقادیر  F5"), this),
                          "B_Compute");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat fmt) { ExportUnderSwitch(*Grid, fmt, this); },
                             sale ? QStringLiteral(" چاپ گزارش   Ctrl+P") : QStringLiteral(" چاپ گزارش  Ctrl+p"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    Ch_Factor = ui::Named(new QCheckBox(QStringLiteral("ش فاکتور"), this), "Ch_Factor");
    Ch_Sanad = ui::Named(new QCheckBox(QStringLiteral("ش سند"), this), "Ch_Sanad");
    Ch_Factor->setChecked(true);
    Ch_Sanad->setChecked(true);
    side->addWidget(B_Compute);
    side->addWidget(B_Print);
    side->addWidget(B_Back);
    side->addWidget(Ch_Factor);
    side->addWidget(Ch_Sanad);
    top->addLayout(side);
    root->addLayout(top);
    root->addWidget(new QLabel(QStringLiteral("Ctrl+1 = انتخاب يک شخص     Ctrl+2 = انتخاب همه اشخاص     Ctrl+3 = انتخاب يک کالا     "
                                              "Ctrl+4 = انتخاب همه کالاها"),
                               this));

    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->horizontalHeader()->setMinimumSectionSize(40);
    const QString rial = QStringLiteral("###,###,###,###,###,###,###.ريال");
    Grid->SetColumns({
        {.field = QStringLiteral("nufactor"), .caption = QStringLiteral("ش فاکتور"), .width = 60, .summary = grid::SummaryKind::Count,
         .summaryFormat = sale ? QStringLiteral("تعداد مراتب : ###############") : QStringLiteral("ت ردیف : ###############")},
        {.field = QStringLiteral("nusanad"), .caption = QStringLiteral("ش سند"), .width = 55},
        {.field = QStringLiteral("shdate"), .caption = QStringLiteral("تاريخ"), .width = 75},
        {.field = QStringLiteral("k_name"), .caption = QStringLiteral("نام کالا"), .width = 110},
        {.field = QStringLiteral("t_name"), .caption = QStringLiteral("نام شخص"), .width = 110},
        {.field = QStringLiteral("note"), .caption = QStringLiteral("شرح"), .width = 120},
        {.field = QStringLiteral("qty"), .caption = QStringLiteral("تعداد"), .width = 55, .summary = grid::SummaryKind::Sum,
         .summaryFormat = QStringLiteral("ج تعداد : ###############")},
        {.field = QStringLiteral("price"), .caption = QStringLiteral("في"), .width = 80},
        {.field = QStringLiteral("takhfif"), .caption = QStringLiteral("تخفيف"), .width = 70, .summary = grid::SummaryKind::Sum,
         .summaryFormat = rial},
        {.field = QStringLiteral("tax"), .caption = QStringLiteral("مالیات"), .width = 70, .summary = grid::SummaryKind::Sum,
         .summaryFormat = rial},
        {.field = QStringLiteral("pricekoll"), .caption = QStringLiteral("جمع مبلغ"), .width = 100, .summary = grid::SummaryKind::Sum,
         .summaryFormat = rial},
    });
    Grid->SetDataSet(&MsRows);
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    // The layout is restored after SetColumns, as it applies to columns that must already exist.
    Grid->SetLayoutName(objectName(), QStringLiteral("Grid"));
    Grid->RestoreLayout();
    Grid->installEventFilter(this);
    root->addWidget(Grid, 1);

    auto* totals = new QHBoxLayout;
    // Adds a caption and its value label to the bottom row and returns the label for Compute to
    // fill. AlignAbsolute keeps AlignLeft at the physical left, where a right-to-left layout would
    // otherwise mirror it.
    const auto total = [&](const char* name, const QString& caption) {
        totals->addWidget(new QLabel(caption, this));
        QLabel* l = repLabel(this, name, 90);
        l->setLayoutDirection(Qt::LeftToRight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
        totals->addWidget(l, 1);
        return l;
    };
    L_Tedad = total("L_Tedad", QStringLiteral("تعداد مراتب :"));
    L_Qty = total("L_Qty", QStringLiteral("جمع تعداد :"));
    L_Takhfif = total("L_Takhfif", QStringLiteral("جمع تخفيف :"));
    L_Tax = total("L_Tax", QStringLiteral("جمع مالیات :"));
    L_Koll = total("L_Koll", QStringLiteral("جمع کل :"));
    root->addLayout(totals);

    connect(B_Compute, &QPushButton::clicked, this, &TFRepServiceS::Compute);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(removeParty, &QPushButton::clicked, this, &TFRepServiceS::ClearParty);
    connect(removeItem, &QPushButton::clicked, this, &TFRepServiceS::ClearItem);
    // Connected after both boxes were ticked and the grid was made, so the handlers don't run
    // during construction with no grid to act on. They change only the column's visibility, not
    // the rows.
    connect(Ch_Factor, &QCheckBox::toggled, this, [this](bool on) { Grid->SetColumnVisible(QStringLiteral("nufactor"), on); });
    connect(Ch_Sanad, &QCheckBox::toggled, this, [this](bool on) { Grid->SetColumnVisible(QStringLiteral("nusanad"), on); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFRepServiceS::DrillDown);

    // The panel is a child of the window that starts hidden; PickItem opens it over the other
    // widgets. Its list is MsItems, whose current row ChooseItem reads.
    PKala = new TPickPanel(this, QStringLiteral("انتخاب کالا"), &MsItems,
                           {{QStringLiteral("Ks_Name"), QStringLiteral("نام کالا"), 260, true, true},
                            {QStringLiteral("Ks_Code"), QStringLiteral("کد کالا"), 90, true, true}},
                           "PKala");
    E_KName = PKala->AddSearch(QStringLiteral("نام کالا :"), QStringLiteral("Ks_Name"), "E_KName");
    E_KCode = PKala->AddSearch(QStringLiteral("کد کالا :"), QStringLiteral("Ks_Code"), "E_KCode", true);
    PKala->resize(460, 420);
    PKala->hide();
    connect(PKala, &TPickPanel::Chosen, this, &TFRepServiceS::ChooseItem);
    connect(PKala, &TPickPanel::Closed, this, &TFRepServiceS::ItemPanelClosed);
    // textEdited comes only from the user's typing, not from text set by code, so filling in the
    // default dates below doesn't count as a change through these two connections.
    connect(AzEdit, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(CxGroup, &QComboBox::currentIndexChanged, this, [this] { TEST_MOD = true; });
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_F5), [this] { Compute(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_Escape), [this] { PKala->IsOpen() ? PKala->Close() : CloseScreen(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_1), [this] { PickParty(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_2), [this] { ClearParty(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_3), [this] { PickItem(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_4), [this] { ClearItem(); }},
    };
    // The table is local to the constructor, so each handler takes its own copy of key and run.
    // The context makes a key work while the focus is in the window or in one of its children.
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // While the item panel is open only Esc (closing it) is the window's.
        connect(s, &QShortcut::activated, this, [this, key = k.key, run = k.run] {
            if (!PKala->IsOpen() || key == QKeySequence(Qt::Key_Escape))
                run();
        });
    }
    ApplyDefaultGridStyle(this);
    // The groups are opened before the box is given them as its list.
    TryDatabase(objectName(), {}, [this] { MsGroups.Open(); });
    CxGroup->SetListSource(&MsGroups, QStringLiteral("Ks_GCode"), QStringLiteral("Ks_GName"),
                           {{QStringLiteral("Ks_GName"), QStringLiteral("نام گروه")}, {QStringLiteral("Ks_GCode"), QStringLiteral("كد گروه")}});
    const QDate today = sys::Clock::Today();
    // addMonths counts Gregorian months and stops at the end of a shorter month: from 31 May 2024
    // it goes back to 29 February 2024. Only then is the day written as a solar date.
    AzEdit->SetDate(DateToFarsiStr(today.addMonths(-3)));
    TaEdit->SetDate(DateToFarsiStr(today));
}

// Reads the filters and refills the rows and totals. A wrong date gives a message, puts the focus
// on its box and returns false before anything else changes, so the mode, title and rows stay as
// they were. Otherwise the result is that of TryDatabase.
bool TFRepServiceS::Compute()
{
    const QString az = AzEdit->text().trimmed(), ta = TaEdit->text().trimmed();
    if (!IsValidFarsiDate(az)) {
        ShowMsg(QStringLiteral("تاريخ شروع را درست وارد کنيد"));
        AzEdit->setFocus();
        return false;
    }
    if (!IsValidFarsiDate(ta)) {
        ShowMsg(QStringLiteral("تاريخ نهايي را درست وارد کنيد"));
        TaEdit->setFocus();
        return false;
    }
    const bool party = !PartyCode.isEmpty(), item = !ItemCode.isEmpty();
    // An empty code means all. With a party and no item the mode is 21; with an item and no party
    // it is 12.
    Mode = party ? (item ? 11 : 21) : (item ? 12 : 22);
    setWindowTitle(kind_.titles[Mode == 11 ? 0 : Mode == 12 ? 1 : Mode == 21 ? 2 : 3]);
    // A column that would repeat one chosen value is hidden: the party's name when one party is
    // chosen, the item's name when one item is. The note shows only with both chosen. In mode 12,
    // for example, t_name is shown while k_name and note are hidden.
    Grid->SetColumnVisible(QStringLiteral("note"), Mode == 11);
    Grid->SetColumnVisible(QStringLiteral("t_name"), Mode == 12 || Mode == 22);
    Grid->SetColumnVisible(QStringLiteral("k_name"), Mode == 21 || Mode == 22);
    TEST_MOD = false;
    // A filter without a choice is sent as the text DEFAULT, not as null or an empty string. The
    // item and the group follow the same rule.
    const QString tCode = party ? PartyCode : QStringLiteral("DEFAULT");
    const QString kCode = item ? ItemCode : QStringLiteral("DEFAULT");
    const QString group = CxGroup->HasChoice() ? CxGroup->KeyValue().toString() : QStringLiteral("DEFAULT");
    // The server gets Gregorian ISO dates: 1 Farvardin 1403 goes out as 2024-03-20.
    const QString from = FarsiStrToDate(az).toString(Qt::ISODate), to = FarsiStrToDate(ta).toString(Qt::ISODate);
    return TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        // Both queries get identical filters, so that the totals describe the same selection as
        // the rows. They are closed first, so that the Open calls below run with the new values.
        for (db::Query* q : {&MsRows, &MsTotals}) {
            q->Close();
            q->ParamByName(u"TCode").SetAsString(tCode);
            q->ParamByName(u"KCode").SetAsString(kCode);
            q->ParamByName(u"AzDate").SetAsString(from);
            q->ParamByName(u"TaDate").SetAsString(to);
            q->ParamByName(u"Ks_GCode").SetAsString(group);
        }
        // Stands outside the loop because only the totals' SQL has this parameter.
        MsTotals.ParamByName(u"F_Kind").SetAsInteger(kind_.fKind);
        MsRows.Open();
        // Leaves the last row current, so a drill-down by key right after a computation starts
        // from there.
        MsRows.Last();
        MsTotals.Open();
        const auto num = [this](const char16_t* f) { return MsTotals.FieldByName(QStringView(f)).AsCurrency(); };
        // These figures come from the server's summary, not from the grid's footer. The count and
        // the quantity are shown as delivered; the money amounts are grouped.
        L_Tedad->setText(MsTotals.FieldByName(u"tedad").AsString());
        L_Qty->setText(MsTotals.FieldByName(u"s_qty").AsString());
        L_Takhfif->setText(CurrToGroupedStr(num(u"s_takhfif")));
        L_Tax->setText(CurrToGroupedStr(num(u"s_tax")));
        L_Koll->setText(CurrToGroupedStr(num(u"s_pricekoll")));
    });
}

// Chooses one party and computes at once. Leaving the picker without a result changes nothing,
// whereas SK_NonSelected, reported when no suitable party exists, clears the party, and the
// computation then covers all parties.
void TFRepServiceS::PickParty()
{
    RefreshShared({&FDM1->TOptions}, objectName());
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.kindIndex = kind_.pickerList;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (!th)
        return;
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"));
        PartyCode.clear();
        PartyName.clear();
    } else {
        PartyCode = th->TH_Code.trimmed();
        PartyName = th->TH_Name;
    }
    Label2->setText(PartyCode);
    Label4->setText(PartyName);
    TEST_MOD = true;
    Compute();
    AzEdit->setFocus();
}

// Opens the item panel with a freshly read list. The rows are computed with the item chosen so
// far; the new one is taken in ChooseItem.
void TFRepServiceS::PickItem()
{
    TEST_MOD = true;
    QList<QWidget*> covered;
    // Only the window's direct children are handed over, without the panel itself and without
    // children that are windows of their own, such as dialogs.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != PKala && !w->isWindow())
            covered.append(w);
    PKala->Open(covered);
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        MsItems.Close();
        MsItems.Open();
    });
    Compute();
    // The search boxes are emptied before Refilter, so the filter works from empty boxes and not
    // from an earlier search. The focus is set last because Compute may have moved it to a wrong
    // date.
    E_KName->clear();
    E_KCode->clear();
    PKala->Refilter();
    E_KName->setFocus();
}

// Takes the panel's current row as the item, or tells the user that there are none and keeps the
// earlier item. Both ways close the panel.
void TFRepServiceS::ChooseItem()
{
    if (!PKala->HasRows()) {
        ShowMsg(QStringLiteral("هيچ کالايي تعريف نشده است. لطفا ابتدا براي سيستم کالا ايجاد نمائيد"));
    } else {
        ItemCode = MsItems.FieldByName(u"Ks_Code").AsString().trimmed();
        ItemName = MsItems.FieldByName(u"Ks_Name").AsString();
        Label11->setText(ItemCode);
        Label9->setText(ItemName);
    }
    PKala->Close();
}

// Runs on the panel's Closed signal. Mode is still that of the last computation that passed the
// date check, so it can be 11 with no party left: removing the party while a date is wrong empties
// PartyCode, but Compute returns before it sets the mode.
void TFRepServiceS::ItemPanelClosed()
{
    E_KName->clear();
    E_KCode->clear();
    AzEdit->setFocus();
    if (kind_.itemPanelAsksParty && Mode == 11 && PartyCode.isEmpty())
        PickParty();
}

// Goes back to all parties and computes at once, which turns mode 11 into 12 and 21 into 22.
void TFRepServiceS::ClearParty()
{
    PartyCode.clear();
    PartyName.clear();
    Label2->clear();
    Label4->clear();
    Compute();
}

// The counterpart for the item: mode 11 becomes 21, and 12 becomes 22.
void TFRepServiceS::ClearItem()
{
    ItemCode.clear();
    ItemName.clear();
    Label11->clear();
    Label9->clear();
    Compute();
}

// Acts on the current row by the current column: the invoice number opens the invoice, the
// document number the ledger document, and other columns do nothing. The first test covers the
// time before any computation, when the query isn't open, and an empty result.
void TFRepServiceS::DrillDown()
{
    if (!MsRows.Active() || MsRows.IsEmpty())
        return;
    const QString field = Grid->CurrentField();
    if (field.compare(u"nufactor", Qt::CaseInsensitive) == 0) {
        // The side of the report decides whose viewing right is asked and which action name is
        // run, so a sale row is judged by the sales invoice's right.
        const TServiceKind& k = ServiceKind(kind_.sale ? Type_EdBillS::EBS_FO : Type_EdBillS::EBS_KH);
        if (!k.canView()) {
            ShowRefusal(TRefusal::Screen);
            return;
        }
        if (!CheckKalaSAccounts())
            return;
        // Read into a local and captured by value, so finish doesn't depend on which row is
        // current when it runs.
        const qint64 n = MsRows.FieldByName(u"nufactor").AsInteger();
        TActionDef def;
        def.name = kind_.sale ? QStringLiteral("ViewFS_FO") : QStringLiteral("ViewFS_KH");
        def.formClass = QStringLiteral("TFEditBill_S");
        // The opener hands over a plain QWidget; the cast finds its invoice interface, and a form
        // without one is left as it opened.
        def.finish = [n](QWidget* w) {
            if (auto* v = dynamic_cast<TInvoiceView*>(w))
                v->ViewInvoiceNumber(n, Qt::NoModifier);
        };
        if (TScreenOpener* o = ScreenOpener()) {
            // An open view window gives way to this invoice's.
            if (QWidget* open = o->FindScreen(QStringLiteral("FEditBill_S")))
                open->close();
            o->Run(def);
        }
    } else if (field.compare(u"nusanad", Qt::CaseInsensitive) == 0 && !MsRows.FieldByName(u"nusanad").IsNull()) {
        ShowSanad(MsRows.FieldByName(u"nusanad").AsInteger());
    }
}

// Prints through the template group of the side and mode. Changed filters are computed first, and
// nothing is printed if that fails or if there are no rows. The rows serve only for this test: the
// report gets the filters as parameters of its own query.
bool TFRepServiceS::Print()
{
    if (TEST_MOD && !Compute())
        return false;
    TEST_MOD = false;
    if (!MsRows.Active() || MsRows.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return false;
    }
    TIssuePrint p;
    p.group = QString::fromLatin1(kind_.groupPrefix) + QString::fromLatin1(modeCode(Mode));
    const QString query = QString::fromLatin1(kind_.query);
    // These are copies because fill captures by value: it works on the filters as they were at
    // this moment and reads no member of the window.
    const QString tCode = PartyCode, kCode = ItemCode, az = AzEdit->text().trimmed(), ta = TaEdit->text().trimmed();
    const QString group = CxGroup->HasChoice() ? CxGroup->KeyValue().toString() : QString();
    const bool sale = kind_.sale;
    p.fill = [=](report::Report& r) {
        // Unlike Compute, which sends DEFAULT, this leaves the party, item and group parameters
        // unset when nothing is chosen.
        if (!tCode.isEmpty())
            SetPrintParam(r, query, u"TCode", tCode);
        if (!kCode.isEmpty())
            SetPrintParam(r, query, u"KCode", kCode);
        // The parameter gets a real date value, not the solar text. A text that isn't a valid date
        // is replaced by the word Default, so no null date is passed.
        SetPrintParam(r, query, u"AzDate", IsValidFarsiDate(az) ? QVariant(FarsiStrToDate(az)) : QVariant(QStringLiteral("Default")));
        SetPrintParam(r, query, u"taDate", IsValidFarsiDate(ta) ? QVariant(FarsiStrToDate(ta)) : QVariant(QStringLiteral("Default")));
        if (!group.isEmpty())
            SetPrintParam(r, query, u"Ks_GCode", group);
        // The variable's name differs in case between the two sides, while TaDate is the same for
        // both. Both get the solar text as typed.
        r.SetVariable(sale ? QStringLiteral("AzDate") : QStringLiteral("AZDate"), az);
        r.SetVariable(QStringLiteral("TaDate"), ta);
    };
    return PrintIssuedDocument(this, p);
}

// Handles the labels' double clicks, Enter in the date boxes and the keypad's plus in the grid.
// Returning true ends the event there; everything else returns false and goes on to its widget.
bool TFRepServiceS::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Label2 || o == Label4) {
            PickParty();
            return true;
        }
        if (o == Label9 || o == Label11) {
            PickItem();
            return true;
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == AzEdit && enter) {
        TaEdit->setFocus();
        return true;
    }
    if (o == TaEdit && enter) {
        Compute();
        return true;
    }
    // The modifier test leaves the plus of the main keyboard to the grid.
    if (o == Grid && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        DrillDown();
        return true;
    }
    return false;
}

// Registers the two form names on the same class; the flag alone makes one the sales report and
// the other the purchase report.
void RegisterServiceReportScreens()
{
    RegisterForm(QStringLiteral("TFRepForoshS"), [](QWidget* owner) -> QWidget* { return new TFRepServiceS(owner, true); });
    RegisterForm(QStringLiteral("TFRepKHaridS"), [](QWidget* owner) -> QWidget* { return new TFRepServiceS(owner, false); });
}
