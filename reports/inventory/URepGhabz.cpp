/*
 * Runs one list report of warehouse documents for two kinds of document, with everything that
 * differs between them held in a TGhabzReportKind record. The two labels for person and goods, the
 * two dates and the view kind are the criteria; changing one sets TEST_MOD, which marks the shown
 * rows as stale. Calc_BYear checks the dates, turns the labels into a two-digit Scope, sets title
 * and columns, and lets runReport bind the arguments and open MsRep behind the grid. Printing and
 * the chart compute first when TEST_MOD is set, stop if it is still set afterwards, and then
 * choose their template by Scope and view kind.
 */
#include "reports/inventory/URepGhabz.h"
#include "reports/inventory/URepAlInventory.h"
#include "reports/inventory/UMinMaxMojodi.h"
#include "reports/inventory/URepMojodi.h"
#include "reports/inventory/URepVariousGhabz.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/UKardexView.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/UGhabzAnbar.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference. The family text serves twice: as the beginning of the template name in family() and
// as the name of the dataset whose parameters Print fills, so a change here must be matched in the
// templates.
const TGhabzReportKind& HavalehReportKind()
{
    static const TGhabzReportKind k{.form = QStringLiteral("FRepHavaleh"),
                                    .function = QStringLiteral("Rep_HavalehAnbar"),
                                    .word = QStringLiteral("حواله"),
                                    .designCaption = QStringLiteral("گزارش حواله"),
                                    .partyPreset = 0,
                                    .nuSanad = false,
                                    .family = QStringLiteral("Havale"),
                                    .exportName = QStringLiteral("گزارش حواله کالا "),
                                    .document = Type_EditGhbazAnbar::ED_Havaleh_Kala,
                                    .printCaption = QStringLiteral(" چاپ گزارش  Ctrl+P")};
    return k;
}

// Here nuSanad is true, which adds the NuSanad column to the grid and is passed to the chart as
// its Receipt parameter. The empty designCaption leaves the title blank until the first Calc_BYear
// writes one.
const TGhabzReportKind& ResidReportKind()
{
    static const TGhabzReportKind k{.form = QStringLiteral("FRepResid"),
                                    .function = QStringLiteral("Rep_ResidAnbar"),
                                    .word = QStringLiteral("رسيد"),
                                    .designCaption = QString(),
                                    .partyPreset = 1,
                                    .nuSanad = true,
                                    .family = QStringLiteral("Resid"),
                                    .exportName = QStringLiteral("گزارش رسيد کالا"),
                                    .document = Type_EditGhbazAnbar::ED_Resid_Kala,
                                    .printCaption = QStringLiteral("  چاپ گزارش  Ctrl+P")};
    return k;
}

namespace {

// The report's statement: the kind's function with its fourteen arguments (a null one is
// no condition).
QString ghabzReportSql(const TGhabzReportKind& k)
{
    // A function name cannot be a bound parameter, so it is put into the text from the kind
    // record, while every criterion stays a parameter. The casts give each argument a type even
    // when its value is null.
    return QStringLiteral("SELECT * FROM dbo.%1(CAST(:Tot AS text), CAST(:TCode AS text), CAST(:KCode AS text),\n"
                          "    CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), CAST(:K_Sazandeh AS text),\n"
                          "    CAST(:K_Group AS text), CAST(:K_GroupItem AS text), CAST(:K_Prop1 AS integer),\n"
                          "    CAST(:K_Prop2 AS integer), CAST(:K_Prop3 AS integer), CAST(:K_Prop4 AS integer),\n"
                          "    CAST(:ProKind AS text), CAST(:ProCode AS integer))")
        .arg(k.function);
}

} // namespace

// Builds the window and wires it up without running the report. The order matters in places:
// widgets are created before the connections and event filters that use them.
TFRepGhabz::TFRepGhabz(const TGhabzReportKind& kind, QWidget* owner) : TQxForm(owner), Kind(kind)
{
    // Set before anything else because SetLayoutName below takes objectName() as part of its key,
    // which keeps the saved grid layouts of the two kinds apart.
    setObjectName(kind.form);
    setWindowTitle(kind.designCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // The header strip of the four pickers' keys.
    auto* strip = new QHBoxLayout;
    const char* keys[4] = {"Ctrl+1 = انتخاب يک شخص", "Ctrl+2 = انتخاب همه اشخاص", "Ctrl+3 = انتخاب يک کالا",
                           "Ctrl+4 = انتخاب همه کالاها"};
    // The index fixes the meaning: the connections below tie 0 to picking a person, 1 to all
    // persons, 2 to picking goods and 3 to all goods. Without a focus policy the buttons leave the
    // keyboard focus where it was when clicked.
    for (int i = 0; i < 4; ++i) {
        Header[i] = new QPushButton(QString::fromUtf8(keys[i]), this);
        Header[i]->setObjectName(QStringLiteral("cxHeader1_%1").arg(i + 1));
        Header[i]->setFocusPolicy(Qt::NoFocus);
        strip->addWidget(Header[i], 1);
    }
    root->addLayout(strip);

    auto* criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    AzDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "AzDate");
    criteria->addWidget(AzDate);
    criteria->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    TaDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "TaDate");
    criteria->addWidget(TaDate);
    RadioGroup1 = new ui::RadioGroup(QString(), {QStringLiteral("همه داده ها"), QStringLiteral("بصورت سرجمع")}, this,
                                     Qt::Horizontal);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // Index 0 lists the single lines and index 1 the summed rows; the rest of the class tests for
    // 1.
    RadioGroup1->SetItemIndex(0);
    criteria->addWidget(RadioGroup1);
    ChAnbar = ui::Named(new QCheckBox(QStringLiteral("نام انبار"), this), "ChAnbar");
    ChGhabz = ui::Named(new QCheckBox(QStringLiteral("ش قبض"), this), "ChGhabz");
    // Both boxes are ticked before their toggled signals are connected, since those handlers use
    // cxGrid1, which does not exist yet at this point.
    ChAnbar->setChecked(true);
    ChGhabz->setChecked(true);
    criteria->addWidget(ChAnbar);
    criteria->addWidget(ChGhabz);
    criteria->addStretch(1);
    root->addLayout(criteria);

    auto* picks = new QHBoxLayout;
    L_TCode = ui::FramedLabel(this, "L_TCode", 90);
    L_TName = ui::FramedLabel(this, "L_TName", 200);
    L_KCode = ui::FramedLabel(this, "L_KCode", 90);
    L_KName = ui::FramedLabel(this, "L_KName", 200);
    B_DelGuy = ui::Named(new QPushButton(QStringLiteral("حذف شخص"), this), "B_DelGuy");
    B_DelKala = ui::Named(new QPushButton(QStringLiteral("حذف کالا"), this), "B_DelKala");
    picks->addWidget(new QLabel(QStringLiteral("شخص :"), this));
    picks->addWidget(L_TCode);
    picks->addWidget(L_TName, 1);
    picks->addWidget(B_DelGuy);
    picks->addSpacing(12);
    picks->addWidget(new QLabel(QStringLiteral("کالا :"), this));
    picks->addWidget(L_KCode);
    picks->addWidget(L_KName, 1);
    picks->addWidget(B_DelKala);
    root->addLayout(picks);
    // A QLabel has no double-click signal, so eventFilter watches these four to open the pickers.
    for (QLabel* l : {L_TCode, L_TName, L_KCode, L_KName})
        l->installEventFilter(this);

    MsRep.SetConnection(&FDM1->MSConnection1);
    MsRep.SetSQL(ghabzReportSql(kind));
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&MsRep);
    QList<grid::GridColumn> columns{
        {QStringLiteral("Qty"), QStringLiteral("تعداد"), 90, true, true, grid::SummaryKind::Sum, QStringLiteral("###############")},
        {QStringLiteral("Note"), QStringLiteral("شرح"), 200, true, true},
        {QStringLiteral("T_Name"), QStringLiteral("نام شخص"), 180, true, true},
        {QStringLiteral("K_Name"), QStringLiteral("نام کالا"), 200, true, true},
        {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 120, true, true},
        {QStringLiteral("shdate"), QStringLiteral("تاريخ"), 90, true, true},
        {QStringLiteral("NuGhabz"), QStringLiteral("ش قبض"), 80, true, true}};
    // Appended after the shared columns, so both kinds keep the same order for the rest.
    if (kind.nuSanad)
        columns.append({QStringLiteral("NuSanad"), QStringLiteral("ش سند"), 80, false, true});
    cxGrid1->SetColumns(columns);
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->SetExportName([this] { return Kind.exportName; });
    grid::InstallGridMenu(*cxGrid1);
    cxGrid1->installEventFilter(this);
    root->addWidget(cxGrid1, 1);

    auto* buttons = new QHBoxLayout;
    B_Calc = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر   F5"), this), "B_Calc");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); }, kind.printCaption);
    B_Print->setObjectName(QStringLiteral("B_Print"));
    ChartItem = B_Print->menu()->addAction(QStringLiteral("نمايش نموداري گزارش"), this, &TFRepGhabz::PrintChart);
    // Whether a chart is possible depends on the criteria at that moment, so it is decided anew
    // each time the menu is about to open.
    connect(B_Print->menu(), &QMenu::aboutToShow, this, &TFRepGhabz::updateChartItem);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    buttons->addStretch(1);
    buttons->addWidget(B_Calc);
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    PKala = new TGoodsChooser(this);

    // The lambda keeps the button's checked argument away from fromLabels; a direct connection
    // would pass clicked's bool into it.
    connect(Header[0], &QPushButton::clicked, this, [this] { Select_Guys(); });
    connect(Header[1], &QPushButton::clicked, this, &TFRepGhabz::ClearGuy);
    connect(Header[2], &QPushButton::clicked, this, [this] { Select_Kala(); });
    connect(Header[3], &QPushButton::clicked, this, &TFRepGhabz::ClearKala);
    connect(B_DelGuy, &QPushButton::clicked, this, &TFRepGhabz::ClearGuy);
    connect(B_DelKala, &QPushButton::clicked, this, &TFRepGhabz::ClearKala);
    connect(B_Calc, &QPushButton::clicked, this, &TFRepGhabz::Calc_BYear);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TFRepGhabz::View_Cell);
    // These handlers only show or hide a column of the rows already loaded, so they leave TEST_MOD
    // alone.
    connect(ChAnbar, &QCheckBox::toggled, this, [this](bool on) { cxGrid1->SetColumnVisible(QStringLiteral("A_Name"), on); });
    connect(ChGhabz, &QCheckBox::toggled, this, [this](bool on) { cxGrid1->SetColumnVisible(QStringLiteral("NuGhabz"), on); });
    // Every criterion marks the result stale: both dates, the view kind, the pickers.
    WatchKardexPeriod({AzDate, TaDate}, [this] { TEST_MOD = true; });
    connect(RadioGroup1, &ui::RadioGroup::Changed, this, [this] { TEST_MOD = true; });
    // The labels must be filled before Calc_BYear, because WorkScope and the KCode argument are
    // read from their text.
    connect(PKala, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) {
        L_KCode->setText(code);
        L_KName->setText(name);
        Calc_BYear();
        AzDate->setFocus();
    });
    connect(PKala, &TGoodsChooser::Closed, this, [this] { AzDate->setFocus(); });
    AzDate->installEventFilter(this);
    TaDate->installEventFilter(this);
    ChartItem->setVisible(false);
    resize(980, 620);
}

// Prepares the period, the saved column layout and the focus; the report itself is not run here.
void TFRepGhabz::FormShow()
{
    SetKardexPeriod({AzDate, TaDate}, true);
    cxGrid1->RestoreLayout();
    AzDate->setFocus();
}

// A false result makes Calc_BYear return before it touches Scope, title or rows. TEST_MOD then
// keeps its value, which is how loadTemplate and PrintChart notice the refusal.
bool TFRepGhabz::Review_Report() { return CheckKardexPeriod({AzDate, TaDate}); }

// The tens digit tells one item of goods (1) from all (2), the units digit one person (1) from all
// (2). With a goods code and no person the result is 10 + 2 = 12. A label holding only spaces
// counts as empty.
int TFRepGhabz::WorkScope() const
{
    const bool oneKala = !L_KCode->text().trimmed().isEmpty(), oneGuy = !L_TCode->text().trimmed().isEmpty();
    return (oneKala ? 10 : 20) + (oneGuy ? 1 : 2);
}

// Stores the scope of this run in Scope, which printing and the chart go by later, whereas
// WorkScope() reads the labels as they are now.
void TFRepGhabz::Calc_BYear()
{
    if (!Review_Report())
        return;
    Scope = WorkScope();
    // The captions stand in the order of the scopes 11, 12, 21, 22, the same order as the stems in
    // family(). Scope 21 gives index 2, all goods of one person, and %1 becomes the kind's word.
    const QString captions[4] = {QStringLiteral("گزارش ،%1 يک کالا از يک شخص"), QStringLiteral("گزارش %1 يک کالا از همه اشخاص"),
                                 QStringLiteral("گزارش %1 همه کالاها از يک شخص"), QStringLiteral("گزارش %1 همه کالاها از همه اشخاص")};
    const int at = Scope == 11 ? 0 : Scope == 12 ? 1 : Scope == 21 ? 2 : 3;
    setWindowTitle(captions[at].arg(Kind.word));
    // Inside an MDI area the subwindow has a title of its own, which is set along with the
    // window's. inherits() compares the class name, so no QMdiSubWindow header is needed.
    if (QWidget* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->setWindowTitle(windowTitle());
    // A name column is shown only where it can differ from row to row: persons for 12 and 22,
    // goods for 21 and 22. The note belongs to scope 11 alone, and viewKindLayout may still hide
    // it afterwards.
    cxGrid1->SetColumnVisible(QStringLiteral("Note"), Scope == 11);
    cxGrid1->SetColumnVisible(QStringLiteral("T_Name"), Scope == 12 || Scope == 22);
    cxGrid1->SetColumnVisible(QStringLiteral("K_Name"), Scope == 21 || Scope == 22);
    TGhabzArgs a;
    // Sums are requested only when the second view kind is chosen and the scope is not 11; one
    // item of goods for one person is always asked for line by line.
    a.tot = Scope != 11 && RadioGroup1->ItemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    // An empty QVariant is bound as null and so sets no condition. For scope 12 the goods code is
    // sent (12 / 10 = 1) and the person is left null (12 % 10 = 2).
    a.tCode = Scope % 10 == 1 ? QVariant(L_TCode->text().trimmed()) : QVariant();
    a.kCode = Scope / 10 == 1 ? QVariant(L_KCode->text().trimmed()) : QVariant();
    runReport(a);
}

// Takes the person, goods and other conditions from the argument record but reads the dates from
// the window, so the caller must have passed Review_Report first. Members that Calc_BYear does not
// fill, such as maker or group, go out with the record's defaults.
void TFRepGhabz::runReport(const TGhabzArgs& a)
{
    TryDatabase(objectName(), {}, [&] {
        // The previous result is closed before the new values are bound, and Open then runs the
        // statement with them.
        MsRep.Close();
        MsRep.ParamByName(u"Tot").SetValue(a.tot);
        MsRep.ParamByName(u"TCode").SetValue(a.tCode);
        MsRep.ParamByName(u"KCode").SetValue(a.kCode);
        // The edits hold solar date text, while the statement casts these arguments to timestamp,
        // so they are converted here.
        MsRep.ParamByName(u"AzDate").SetValue(FarsiStrToDate(AzDate->text().trimmed()));
        MsRep.ParamByName(u"TaDate").SetValue(FarsiStrToDate(TaDate->text().trimmed()));
        MsRep.ParamByName(u"K_Sazandeh").SetValue(a.maker);
        MsRep.ParamByName(u"K_Group").SetValue(a.group);
        MsRep.ParamByName(u"K_GroupItem").SetValue(a.item);
        for (int i = 0; i < 4; ++i)
            MsRep.ParamByName(QStringLiteral("K_Prop%1").arg(i + 1)).SetValue(a.props[i]);
        MsRep.ParamByName(u"ProKind").SetValue(a.proKind);
        MsRep.ParamByName(u"ProCode").SetValue(a.proCode);
        MsRep.Open();
        // Leaves the cursor on the last row of the result.
        MsRep.Last();
    });
    // From here on printing and the chart use the loaded rows without computing again, until a
    // criterion sets the flag.
    TEST_MOD = false;
    viewKindLayout();
}

// Fits the columns to the view kind after each run. Date, warehouse and document number describe
// single lines, so the summed view hides them. The user's ticks in the two boxes are overwritten
// by every run.
void TFRepGhabz::viewKindLayout()
{
    const bool lines = RadioGroup1->ItemIndex() != 1;
    // The note column follows the scope in the line view; the summed view hides it.
    if (!lines)
        cxGrid1->SetColumnVisible(QStringLiteral("Note"), false);
    cxGrid1->SetColumnVisible(QStringLiteral("shdate"), lines);
    ChAnbar->setChecked(lines);
    ChGhabz->setChecked(lines);
    // toggled fires only when a box really changes. A box already in the wanted state would leave
    // its column as it was, for example as a saved layout restored it, so both columns are also
    // set directly.
    cxGrid1->SetColumnVisible(QStringLiteral("A_Name"), lines);
    cxGrid1->SetColumnVisible(QStringLiteral("NuGhabz"), lines);
}

// Runs the party chooser and then computes whatever its outcome. Called from a double click on the
// labels, it first closes the result, so the old rows are gone while the chooser is open.
void TFRepGhabz::Select_Guys(bool fromLabels)
{
    if (fromLabels)
        MsRep.Close();
    TEST_MOD = true;
    TryDatabase(objectName(), {}, [] { FDM1->TOptions.Reopen(); });
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.kindIndex = Kind.partyPreset;
    // No value means the chooser gave no answer, and the labels keep the earlier person. An answer
    // of kind SK_NonSelected shows a message and empties the labels, so the run below covers all
    // persons.
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (th) {
        if (th->TH_SelectedKind == SK_NonSelected) {
            ShowMsg(kMsgGhabzNoSuitableParty);
            L_TCode->clear();
            L_TName->clear();
        } else {
            L_TCode->setText(th->TH_Code.trimmed());
            L_TName->setText(th->TH_Name.trimmed());
        }
    }
    Calc_BYear();
    AzDate->setFocus();
}

// Emptying the code label is what turns the scope to all persons. Label changes raise no signal
// that marks the rows stale, so the flag is set by hand, and it stays set if the dates are
// refused.
void TFRepGhabz::ClearGuy()
{
    L_TCode->clear();
    L_TName->clear();
    TEST_MOD = true;
    Calc_BYear();
}

// Only opens the panel, unlike Select_Guys, which computes itself. A choice comes back through the
// Chosen handler in the constructor, which fills the labels and computes; the Closed handler just
// returns the focus to the first date.
void TFRepGhabz::Select_Kala(bool fromLabels)
{
    if (fromLabels)
        MsRep.Close();
    TEST_MOD = true;
    PKala->Open();
}

void TFRepGhabz::ClearKala()
{
    L_KCode->clear();
    L_KName->clear();
    TEST_MOD = true;
    Calc_BYear();
}

// Opens the document of the current row, but only from the NuGhabz cell, so a double click
// elsewhere in the grid does nothing.
void TFRepGhabz::View_Cell()
{
    if (!MsRep.Active() || MsRep.IsEmpty() || cxGrid1->CurrentField().compare(u"NuGhabz", Qt::CaseInsensitive) != 0)
        return;
    const qint32 number = MsRep.FieldByName(u"NuGhabz").AsInteger();
    // A Dispatcher set on this window takes precedence over the general screen opener. Without
    // either, or with document number 0, there is nothing to open.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (number == 0 || !opener)
        return;
    OpenGhabzDocument(*opener, Kind.document, number, TGhabzOpenRule::Replace);
}

// Builds the template family from the kind, the scope and the view kind. For the kind with family
// Havale, scope 12 in the summed view gives "Havale_1KAT_Tot"; scope 11 never gets the _Tot
// ending, in line with the Tot argument in Calc_BYear.
QString TFRepGhabz::family() const
{
    static const char* stems[4] = {"_1K1T", "_1KAT", "_AK1T", "_AKAT"};
    const int at = Scope == 11 ? 0 : Scope == 12 ? 1 : Scope == 21 ? 2 : 3;
    return Kind.family + QString::fromLatin1(stems[at])
           + (Scope != 11 && RadioGroup1->ItemIndex() == 1 ? QStringLiteral("_Tot") : QString());
}

// Brings the rows up to date, lets a template be selected and loads it, in that order, so no
// template is asked for when there is nothing to print. Null means the caller must stop. The
// pointer refers to the report object held by FDM1; the caller does not own it.
report::Report* TFRepGhabz::loadTemplate(const QString& family)
{
    if (TEST_MOD) {
        Calc_BYear();
        if (TEST_MOD)
            return nullptr;   // the run's checks refused
    }
    if (!MsRep.Active() || MsRep.IsEmpty()) {
        ShowMsg(kMsgKardexNothingToPrint);
        return nullptr;
    }
    const QString name = FDM1->CreateSelectReport(family);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return nullptr;
    report::Report& r = FDM1->frxReport1;
    r.SetObjectText(QStringLiteral("AzDate"), AzDate->text().trimmed());
    r.SetObjectText(QStringLiteral("TaDate"), TaDate->text().trimmed());
    return &r;
}

// A template need not contain every dataset or parameter; what it lacks is skipped silently. The
// dataset name is looked up before Params is asked for it.
void TFRepGhabz::setTemplateParam(report::Report& r, const QString& query, const char* param, const QVariant& v)
{
    if (r.DataSetNames().contains(query, Qt::CaseInsensitive))
        if (db::Param* p = r.Params(query).Find(QString::fromLatin1(param)))
            p->SetValue(v);
}

void TFRepGhabz::Print()
{
    report::Report* r = loadTemplate(family());
    if (!r)
        return;
    // The code is passed only when the run was for a single item of goods; otherwise the
    // template's own KCode value is left untouched. The same holds for TCode below.
    if (Scope / 10 == 1)
        setTemplateParam(*r, Kind.family, "KCode", L_KCode->text().trimmed());
    if (Scope % 10 == 1)
        setTemplateParam(*r, Kind.family, "TCode", L_TCode->text().trimmed());
    // The template's dataset gets real dates, while loadTemplate has put the same period into its
    // text objects as typed.
    setTemplateParam(*r, Kind.family, "AzDate", FarsiStrToDate(AzDate->text().trimmed()));
    setTemplateParam(*r, Kind.family, "TaDate", FarsiStrToDate(TaDate->text().trimmed()));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Uses WorkScope() rather than Scope, because the menu can open before the changed criteria have
// been computed. A chart needs the summed view and at least one side, goods or persons, left open.
void TFRepGhabz::updateChartItem()
{
    ChartItem->setVisible(WithGoods && RadioGroup1->ItemIndex() == 1 && WorkScope() != 11);
}

void TFRepGhabz::PrintChart()
{
    if (TEST_MOD) {
        Calc_BYear();
        if (TEST_MOD)
            return;
    }
    // Checked again after the possible run above, which may have changed Scope. Past this point
    // only 12, 21 and 22 remain, so the last file below stands for 22.
    if (Scope == 11 || RadioGroup1->ItemIndex() != 1)
        return;
    const QString file = Scope == 12 ? QStringLiteral("CH_BFO_1KAT.fr3") : Scope == 21 ? QStringLiteral("CH_BFO_AK1T.fr3")
                                                                                         : QStringLiteral("CH_BFO_AKAT.fr3");
    if (!FDM1->LoadReport(file))
        return;
    report::Report& r = FDM1->frxReport1;
    // Both kinds share the three chart files, so the Receipt parameter tells the dataset which of
    // them is wanted. Parameters the file does not have are skipped.
    if (r.DataSetNames().contains(QStringLiteral("BFO"), Qt::CaseInsensitive)) {
        auto& ps = r.Params(QStringLiteral("BFO"));
        auto set = [&](const char* param, const QVariant& v) {
            if (db::Param* p = ps.Find(QString::fromLatin1(param)))
                p->SetValue(v);
        };
        set("Receipt", Kind.nuSanad);
        if (Scope == 12)
            set("KCode", L_KCode->text().trimmed());
        if (Scope == 21)
            set("TCode", L_TCode->text().trimmed());
        set("AzDate", FarsiStrToDate(AzDate->text().trimmed()));
        set("TaDate", FarsiStrToDate(TaDate->text().trimmed()));
    }
    r.SetObjectText(QStringLiteral("AzDate"), AzDate->text().trimmed());
    r.SetObjectText(QStringLiteral("TaDate"), TaDate->text().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepGhabz::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }

// Handles input on child widgets that would otherwise keep it to themselves. Returning true ends
// the event there; everything else goes on to the base class.
bool TFRepGhabz::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == L_TCode || o == L_TName) {
            Select_Guys(true);
            return true;
        }
        if (WithGoods && (o == L_KCode || o == L_KName)) {
            Select_Kala(true);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter leads from the first date to the second, and from there starts the computation.
        if (o == AzDate && enter) {
            TaDate->setFocus();
            return true;
        }
        if (o == TaDate && enter) {
            B_Calc->setFocus();
            Calc_BYear();
            return true;
        }
        // Only the plus key of the numeric pad opens the document; the one on the main keyboard
        // still reaches the grid.
        if (o == cxGrid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            View_Cell();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// While the goods panel is visible, Esc closes the panel instead of the window, and the shortcuts
// below are out of reach, so no computation or printing starts behind it.
void TFRepGhabz::keyPressEvent(QKeyEvent* e)
{
    if (PKala->isVisible()) {
        if (e->key() == Qt::Key_Escape)
            PKala->Close();
        else
            TQxForm::keyPressEvent(e);
        return;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        // Ctrl with 1 to 4 of the main keyboard or of the numeric pad (the keypad's digits
        // come with the keypad modifier).
        switch (e->key()) {
        case Qt::Key_1:
            Select_Guys();
            return;
        case Qt::Key_2:
            ClearGuy();
            return;
        case Qt::Key_3:
            // Without goods the key does nothing, yet it is still consumed by the return and does
            // not reach the base class.
            if (WithGoods)
                Select_Kala();
            return;
        case Qt::Key_4:
            if (WithGoods)
                ClearKala();
            return;
        case Qt::Key_P:
            Print();
            return;
        default:
            break;
        }
    }
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        Calc_BYear();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// One call registers the two windows of this report and, through their own functions, the other
// inventory reports. The texts are the keys under which the screens are found, so they must match
// what the openers ask for.
void RegisterGhabzReportScreens()
{
    RegisterScreen<TFRepHavaleh>(QStringLiteral("TFRepHavaleh"));
    RegisterScreen<TFRepResid>(QStringLiteral("TFRepResid"));
    RegisterVariousGhabzScreens();
    RegisterStockConditionScreens();
    RegisterMinMaxStockScreens();
    RegisterAllInventoryScreen();
}
