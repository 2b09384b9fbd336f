/*
 * Shows personnel with their account balances in a grid, for the kind picked in a radio group:
 * all, debtors or creditors. The first show and each change of kind run through kindChanged into
 * Compute, which reopens the query behind the grid. Selecting rows then updates SelectedSum, which
 * the footer and selectedText share. Printing works on the same open query, while a double click
 * or the keypad plus turns its current record into a list of steps that opens that person's
 * statement.
 */
#include "reports/accounting/URepBillList_Personel.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountReport.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UListReport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

TFRepBillList_Personel::TFRepBillList_Personel(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepBillList_Personel"));
    setWindowTitle(QStringLiteral("ليست پرسنل بدهکار و بستانکار"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the form, so a pointer kept elsewhere dangles afterwards unless it is
    // guarded, for example by QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    Rg_Kind = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("تمامي پرسنل "), QStringLiteral("بدهکاران"),
                                                       QStringLiteral("بستانکاران")}, this),
                        "Rg_Kind");
    Rg_Kind->SetItems({QStringLiteral("تمامي پرسنل "), QStringLiteral("بدهکاران"), QStringLiteral("بستانکاران")}, 3);
    // Values follow the order of the captions, not their numbers: index 0 (all) gives 2, index 1
    // (debtors) gives 0, index 2 (creditors) gives 1. Reordering the captions means reordering
    // these too, since the query and the report both receive the value.
    Rg_Kind->SetValues({2, 0, 1});
    Rg_Kind->SetItemIndex(0);
    // Connected after the initial index is set, because kindChanged uses the grid and the query,
    // which are only set up further down.
    connect(Rg_Kind, &ui::RadioGroup::Changed, this, &TFRepBillList_Personel::kindChanged);

    MsReport.SetConnection(&FDM1->MSConnection1);
    MsReport.SetSQL(QStringLiteral("SELECT * FROM dbo.usp_List_Personell(CAST(:Kind AS integer))"));
    cxGrid3 = ui::Named(new grid::GridView(this), "cxGrid3");
    cxGrid3->SetLayoutName(objectName(), QStringLiteral("cxGrid3"));
    cxGrid3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid3->SetFilterRowVisible(true);
    cxGrid3->SetDataSet(&MsReport);
    cxGrid3->SetColumns({{QStringLiteral("P_Tel"), QStringLiteral("تلفن"), 110, true, true},
                         {QStringLiteral("tash"), QStringLiteral("تشخيص"), 50, true, true},
                         {QStringLiteral("mandeh"), QStringLiteral("مانده حساب"), 130, true, true, grid::SummaryKind::Sum,
                          QStringLiteral("###,###,###,###,###.ريال")},
                         {QStringLiteral("P_FName"), QStringLiteral("نام پدر"), 220, true, true, grid::SummaryKind::Count},
                         {QStringLiteral("P_Name"), QStringLiteral("نام پرسنل"), 200, true, true},
                         {QStringLiteral("P_Code"), QStringLiteral("کد پرسنل"), 70, true, true}});
    // The text ignores the data set it is handed and reads SelectedSum, so this footer cell
    // depends on the selection and not on the rows loaded.
    cxGrid3->SetSummaryFunction(QStringLiteral("P_FName"), [this](const db::DataSet&) { return selectedText(); });
    cxGrid3->SetExportName([this] { return windowTitle(); });
    cxGrid3->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    InstallSaveLayoutMenu(this, cxGrid3);
    connect(cxGrid3, &QAbstractItemView::doubleClicked, this, [this] { DrillDown(); });
    cxGrid3->installEventFilter(this);

    const TListReportButtons buttons = NewListReportButtons(
        this, [this] { Compute(); }, [this] { PrintReport(); }, [this] { return cxGrid3; });
    B_Compute = buttons.compute;
    B_Print = buttons.print;
    B_Back = buttons.back;

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Rg_Kind);
    top->addStretch(1);
    root->addLayout(top);
    root->addWidget(cxGrid3, 1);
    root->addLayout(buttons.layout);
    resize(900, 560);
}

// With no value in the group the kind falls back to 2, the whole personnel, so callers always have
// a number to send.
int TFRepBillList_Personel::Kind() const { return Rg_Kind->Value().isNull() ? 2 : Rg_Kind->Value().toInt(); }

// The list is filled on the first show and not in the constructor. The shown_ flag makes later
// shows, such as after hiding the window, keep the chosen kind and the loaded rows.
void TFRepBillList_Personel::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    TEST_MOD = true;
    {
        // Signals are held back so that resetting the index cannot start a computation of its own;
        // the explicit kindChanged below does the one that is wanted.
        const QSignalBlocker quiet(Rg_Kind);
        Rg_Kind->SetItemIndex(0);
    }
    // The layout comes back before kindChanged, whose choice of footer and nature column for the
    // current kind must have the last word over saved settings.
    cxGrid3->RestoreLayout();
    kindChanged();
}

void TFRepBillList_Personel::kindChanged()
{
    // The sums for the debtors or the creditors; the nature for all personnel.
    const bool all = Kind() == 2;
    cxGrid3->SetFooterVisible(!all);
    cxGrid3->SetColumnVisible(QStringLiteral("tash"), all);
    Compute();
}

void TFRepBillList_Personel::Compute()
{
    TryDatabase(objectName(), kMsgDbError, [this] {
        // The query is closed before the parameter changes, so reopening it fetches rows for the
        // new kind.
        MsReport.Close();
        MsReport.ParamByName(u"Kind").SetAsInteger(Kind());
        MsReport.Open();
    });
    TEST_MOD = false;
    // Reset here as well because selectionChanged returns early for kind 2 and would leave the sum
    // of the previous list standing.
    SelectedSum = Currency();
    cxGrid3->SyncSelection();
    // No row is selected after a computation: the selected rows' sum starts at 0. The
    // grid's selection model follows its model: followed anew each time.
    cxGrid3->clearSelection();
    // The unique connection keeps repeated computations on the same selection model from stacking
    // up calls. Qt supports it for a member function slot, not for a lambda.
    connect(cxGrid3->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFRepBillList_Personel::selectionChanged,
            Qt::UniqueConnection);
    // Called directly, since clearing happened before a new model was connected, and clearing an
    // empty selection emits nothing.
    selectionChanged();
    const int name = cxGrid3->ModelColumn(QStringLiteral("P_Name"));
    // The column can be missing, and Qt does not accept a section index outside the header.
    if (name >= 0 && name < cxGrid3->horizontalHeader()->count())
        cxGrid3->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
}

void TFRepBillList_Personel::selectionChanged()
{
    if (Kind() == 2 || !MsReport.Active())
        return;
    Currency sum;
    const int m = MsReport.FieldByName(u"mandeh").Index();
    // Selection arrives as one index per cell, so the set reduces it to distinct rows. Two
    // selected rows of 1,500 and 2,000 add up to 3,500, however many columns each spans.
    QSet<int> rows;
    for (const QModelIndex& i : cxGrid3->selectionModel()->selectedIndexes())
        rows.insert(cxGrid3->Model()->ViewRowOf(i));
    for (int r : rows)
        if (r >= 0 && r < MsReport.ViewRowCount())
            sum = sum + db::ValueConv::AsCurrency(MsReport.ViewValue(r, m));
    SelectedSum = sum;
    // The footer's texts are worked out again from the new sum.
    cxGrid3->SetSummaryFunction(QStringLiteral("P_FName"), [this](const db::DataSet&) { return selectedText(); });
}

QVariant TFRepBillList_Personel::selectedText() const
{
    return QStringLiteral("جمع ردیف های انتخابی : ") + CurrToGroupedStr(SelectedSum) + QStringLiteral(" ریال");
}

void TFRepBillList_Personel::PrintReport()
{
    // TEST_MOD marks a list not computed since the first show began; Compute clears it, so a print
    // normally reuses the rows on screen.
    if (TEST_MOD)
        Compute();
    report::Report* r = LoadListReport(MsReport.Active() && MsReport.ViewRowCount() > 0, QStringLiteral("BillList_Personel"));
    if (!r)
        return;
    r->SetVariable(QStringLiteral("Kind"), Kind());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Needs an open query standing on a record, which DrillDown checks first. The values are copied
// into the steps and the finish callback captures nothing, so the result does not depend on the
// list afterwards.
TActionDef TFRepBillList_Personel::StatementOpening() const
{
    TActionDef def;
    def.formClass = kPersonnelStatementScreen;
    def.findName = QStringLiteral("FRepSoratHesabPersonnel");
    def.find = TFindKind::Replace;
    const QString code = MsReport.FieldByName(u"P_Code").AsString().trimmed();
    auto text = [](const char* child, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Text, .target = QString::fromLatin1(child), .value = value};
    };
    auto call = [](const char* routine) { return TScreenStep{.kind = TScreenStep::Call, .target = QString::fromLatin1(routine)}; };
    // The whole fiscal year up to the report end date, whatever the statement's own default.
    def.steps = {text("Label2", code), text("Label4", MsReport.FieldByName(u"P_Name").AsString().trimmed()),
                 text("AzLb", DateToFarsiStr(YearBeginDate)), text("TaLb", DateToFarsiStr(YearEndDate)),
                 call("Compute_Mandeh_az_Ghabl"),
                 {.kind = TScreenStep::CallWith, .target = QStringLiteral("CreateRepHesabPersonnel"), .value = QVariantList{code}},
                 call("CalcSummery"), {.kind = TScreenStep::Place}};
    def.finish = [](QWidget* statement) {
        if (auto* g = statement->findChild<QWidget*>(QStringLiteral("cxGrid1")))
            g->setFocus();
    };
    return def;
}

void TFRepBillList_Personel::DrillDown()
{
    // An empty list ends quietly before the right is tested, so the refusal appears only when
    // there is a person to open.
    if (!MsReport.Active() || MsReport.IsEmpty())
        return;
    if (!UserAccess.F_Personnel.Has(P_SoratHesabInForm)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // The personnel statement belongs to the payroll screens: nothing until they register it.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener || !IsFormRegistered(kPersonnelStatementScreen))
        return;
    opener->OpenScreen(StatementOpening());
}

bool TFRepBillList_Personel::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxGrid3 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The modifier tells the keypad plus from the one on the main keyboard, which goes on to
        // the base class. Returning true keeps the handled key from the grid.
        if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            DrillDown();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterBillListPersonelScreen() { RegisterScreen<TFRepBillList_Personel>(QStringLiteral("TFRepBillList_Personel")); }
