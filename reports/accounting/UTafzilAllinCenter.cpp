/*
 * Two report screens on one base: the user picks a row in a panel, its code and name go into two
 * labels, and a grid lists the debit and credit amounts computed for it. The base builds the
 * labels, buttons, grid and F2 strip and handles the keys; each derived constructor supplies the
 * columns, the queries and the Panel, which the base uses without a null check. The first show
 * opens MsList and then the panel, whose Chosen signal runs Choose, and Choose ends in Compute. F5
 * runs Compute again on the labels or ticks as they stand, and Print refuses while there are no
 * rows.
 */
#include "reports/accounting/UTafzilAllinCenter.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "ledger/UAccountReport.h"
#include "parties/UPickPanel.h"
#include "platform/db/Currency.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A function rather than a stored reference, so FDM1 is looked up at each use and need not exist
// at program start.
db::Connection& costCentreDb() { return FDM1->MSConnection1; }

// The column that takes the width the others leave.
void stretchList(grid::GridView* g, const QString& field)
{
    const int c = g->ModelColumn(field);
    // The header may lack the section, for a field that is not among the columns; Qt expects an
    // existing index in setSectionResizeMode.
    if (c >= 0 && c < g->horizontalHeader()->count())
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
}

// The amount is parsed from its text. Text that Parse rejects becomes a default Currency, so the
// row is still listed.
Currency kept(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

const QString kListSumFormat = QStringLiteral("###,###,###,###,###,###,###.ريال");

} // namespace

TFCostCentreList::TFCostCentreList(QWidget* owner, const QString& name, const QString& caption, const QString& codeCaption,
                                   const QString& nameCaption, const QString& f2)
    : TQxForm(owner)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    // Holds everything above the F2 strip. The strip is a child of the form itself, which is why
    // covered() has to name both.
    body_ = new QWidget(this);
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    root->addWidget(body_, 1);

    auto* top = new QHBoxLayout;
    auto* box = new QGroupBox(QStringLiteral("  انتخاب حساب  "), body_);
    auto* g = new QGridLayout(box);
    LbCode = new QLabel(box);
    LbName = new QLabel(box);
    for (QLabel* l : {LbCode, LbName}) {
        l->setFrameShape(QFrame::StyledPanel);
        // QLabel has no double-click signal, so the form watches both labels and opens the panel
        // from eventFilter.
        l->installEventFilter(this);
    }
    LbCode->setMinimumWidth(110);
    LbName->setMinimumWidth(220);
    g->addWidget(new QLabel(codeCaption, box), 0, 0);
    g->addWidget(LbCode, 0, 1);
    g->addWidget(new QLabel(nameCaption, box), 0, 2);
    g->addWidget(LbName, 0, 3);
    g->setColumnStretch(3, 1);
    top->addWidget(box, 1);
    auto* commands = new QVBoxLayout;
    BitBtn3 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر F5"), body_), "BitBtn3");
    // The lambdas capture this and not the grid: Grid is assigned further down and is read when an
    // export runs.
    BitBtn4 = NewPrintButton(body_, [this] { Print(); }, [this](grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn5 = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), body_), "BitBtn5");
    for (QWidget* b : {static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(BitBtn4), static_cast<QWidget*>(BitBtn5)})
        commands->addWidget(b);
    top->addLayout(commands);
    body->addLayout(top);

    // In no layout yet: the derived constructor puts it in place, either alone or beside its check
    // list.
    Grid = ui::Named(new grid::GridView(body_), "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetFilterRowVisible(true);
    Grid->SetFooterVisible(true);
    // Given as a function, so the right is read when the grid asks for it and is not fixed at
    // construction.
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });

    auto* strip = ui::Named(new QFrame(this), "cxHeader1");
    strip->setFrameShape(QFrame::StyledPanel);
    auto* sh = new QHBoxLayout(strip);
    sh->setContentsMargins(2, 2, 2, 2);
    auto* section = ui::Named(new QPushButton(f2, strip), "cxHeader1Section0");
    section->setFlat(true);
    // A click on the strip leaves the keyboard focus where it was, and Tab passes it by.
    section->setFocusPolicy(Qt::NoFocus);
    sh->addWidget(section, 1);
    root->addWidget(strip);

    // The call is made at the click, when the derived object is complete, so its own Compute runs.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Compute(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(section, &QPushButton::clicked, this, &TFCostCentreList::OpenPanel);
    resize(900, 600);
}

// The cast relies on the QVBoxLayout the constructor gives body_. Widgets land under the row with
// the labels and buttons, so the order of place calls is the order on screen.
void TFCostCentreList::place(QWidget* w, int stretch) { static_cast<QVBoxLayout*>(body_->layout())->addWidget(w, stretch); }

// The strip is found by its object name; if that is changed in the constructor, this list holds a
// null pointer.
QList<QWidget*> TFCostCentreList::covered() const { return {body_, findChild<QFrame*>(QStringLiteral("cxHeader1"))}; }

void TFCostCentreList::OpenPanel()
{
    // F2, the strip and a double click on a label all lead here, so a second request while the
    // panel is open does nothing.
    if (Panel->IsOpen())
        return;
    Panel->Refilter();
    Panel->Open(covered());
    // Comes after Open so that the list has the last word on the focus. Screens that leave
    // listFirst_ unset keep the focus Open has arranged.
    if (listFirst_)
        Panel->Grid->setFocus();
}

void TFCostCentreList::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // Qt sends a show event each time the window is shown again; the flag keeps the layout, the
    // query and the automatic opening of the panel to the first one.
    if (shown_)
        return;
    shown_ = true;
    // Waits until here because the layout name is set in the derived constructor, after the base
    // one has finished.
    Grid->RestoreLayout();
    TryDatabase(objectName(), {}, [&] { MsList.Open(); });
    OpenPanel();
}

void TFCostCentreList::keyPressEvent(QKeyEvent* e)
{
    // While the panel is open the shortcuts below are off: Esc must not close the whole screen,
    // nor F5 compute for a row not yet chosen.
    if (Panel->IsOpen()) {
        TQxForm::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    // Tests the Ctrl bit alone, so Ctrl+Shift+P prints too.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        Compute();
        return;
    }
    if (e->key() == Qt::Key_F2) {
        OpenPanel();
        return;
    }
    TQxForm::keyPressEvent(e);
}

bool TFCostCentreList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == LbCode || o == LbName)) {
        OpenPanel();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------

TFTafzilAllinCenter::TFTafzilAllinCenter(QWidget* owner)
    : TFCostCentreList(owner, QStringLiteral("FTafzilAllinCenter"), QStringLiteral("گزارش عملکرد يک تفضيل يگانه در تمام مراکز هزينه"),
                       QStringLiteral("کد تفضيل :"), QStringLiteral("نام تفضيل :"), QStringLiteral("F2 = انتخاب حساب تفضيل"))
{
    LbCode->setObjectName(QStringLiteral("LbCodeTafzil"));
    LbName->setObjectName(QStringLiteral("LbNameTafzil"));
    Result.setObjectName(QStringLiteral("RepTafzilInACenter"));
    // Numbers the rows from 1 in the order they arrive; it has no column in the grid.
    Result.AddField(QStringLiteral("RID"), db::FieldKind::Integer);
    Result.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    Result.AddField(QStringLiteral("AccName"), db::FieldKind::String);
    Result.AddField(QStringLiteral("Bedeh"), db::FieldKind::Numeric);
    Result.AddField(QStringLiteral("Bestan"), db::FieldKind::Numeric);
    Result.AddField(QStringLiteral("AccName_Koll"), db::FieldKind::String);
    Result.CreateTable();
    // The grid keeps pointing at this member table; Compute refills the same object, so the link
    // is made once.
    Grid->SetDataSet(&Result);
    Grid->SetColumns({{QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 130, true, true, grid::SummaryKind::Sum, kListSumFormat},
                      {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 130, true, true, grid::SummaryKind::Sum, kListSumFormat},
                      {QStringLiteral("AccName_Koll"), QStringLiteral("نام حساب"), 360, true, true},
                      {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب تفضيل"), 120, true, true}});
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // Evaluated at export time, so the name carries the account chosen then.
    Grid->SetExportName([this] {
        return QStringLiteral("عملکرد تفصيل يگانه ") + LbName->text().trimmed() + QStringLiteral("در تمام مراکز هزينه ");
    });
    place(Grid, 1);

    MsList.SetConnection(&costCentreDb());
    MsList.SetSQL(QStringLiteral("SELECT FT_Code, FT_Name FROM dbo.FreeTafzil ORDER BY FT_Code"));
    Panel = new TPickPanel(this, QStringLiteral("انتخاب حساب"), &MsList,
                           {{QStringLiteral("FT_Name"), QStringLiteral("نام تفضيل"), 300, true, true},
                            {QStringLiteral("FT_Code"), QStringLiteral("کد تفضيل"), 100, true, true}},
                           "P_Tafzil");
    Edit1 = Panel->AddSearch(QStringLiteral("نام تفضيل :"), QStringLiteral("FT_Name"), "Edit1");
    connect(Panel, &TPickPanel::Chosen, this, &TFTafzilAllinCenter::Choose);
    connect(Panel, &TPickPanel::Closed, this, [this] { BitBtn5->setFocus(); });
}

void TFTafzilAllinCenter::Choose()
{
    // With no row to take, the panel stays open and the labels keep the previous choice.
    if (!Panel->HasRows()) {
        ShowMsg(kMsgNothingToChoose);
        return;
    }
    // The labels are filled before Compute, which reads the code back from LbCode rather than from
    // the list.
    LbCode->setText(MsList.FieldByName(u"FT_Code").AsString().trimmed());
    LbName->setText(MsList.FieldByName(u"FT_Name").AsString().trimmed());
    Panel->Close();
    Compute();
}

void TFTafzilAllinCenter::Compute()
{
    // Emptied before the query, so a failure leaves an empty list and not the figures of the
    // account chosen before.
    Result.CreateTable();
    TryDatabase(objectName(), {}, [&] {
        // Columns are taken by position, so the order the function returns matters. Its first
        // column goes last: a row (K, C, N, 500, 0) is stored as RID 1, Acc_Code C, AccName N,
        // Bedeh 500, Bestan 0, AccName_Koll K.
        const auto rows =
            costCentreDb().Execute(QStringLiteral("SELECT * FROM dbo.usp_RepFTafzillInAllCenter($1)"), {LbCode->text().trimmed()}).rows;
        int rid = 0;
        for (const auto& r : rows)
            Result.AppendRecord({++rid, r.value(1), r.value(2), QVariant::fromValue(kept(r.value(3))),
                                 QVariant::fromValue(kept(r.value(4))), r.value(0)});
    });
    if (!Result.IsEmpty())
        Result.First();
    Grid->SyncSelection();
    // Done after each computation, since neither the constructor nor the first show sets the
    // stretching column.
    stretchList(Grid, QStringLiteral("AccName_Koll"));
}

void TFTafzilAllinCenter::Print()
{
    if (!Result.Active() || Result.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepTafzilInAllCenter"));
    // An empty name or a failed load ends the printing here, before any parameter is set.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The report receives the account code as a parameter, not the rows of Result, which serve
    // here for the empty check alone.
    ReportQueryParams(FDM1->frxReport1, QStringLiteral("Tafzil"))(QStringLiteral("FT_Code"), LbCode->text().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// ---------------------------------------------------------------------------------------

TFRep_MultiFTafzil::TFRep_MultiFTafzil(QWidget* owner)
    : TFCostCentreList(owner, QStringLiteral("FRep_MultiFTafzil"), QStringLiteral("صورت حساب يک مرکز هزينه با تفضيل هاي انتخابي"),
                       QStringLiteral("کد مرکز هزينه :"), QStringLiteral("نام مرکز هزينه :"), QStringLiteral("F2 = انتخاب مرکز هزينه"))
{
    // Makes OpenPanel put the focus in the list of centres.
    listFirst_ = true;
    LbCode->setObjectName(QStringLiteral("LbCodeExc"));
    LbName->setObjectName(QStringLiteral("LbNameExc"));
    BitBtn3->setText(QStringLiteral("محاسبه مقادیر  F5"));
    auto* row = new QWidget(body_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* pick = new QGroupBox(QStringLiteral("انتخاب تفضيل"), row);
    auto* pv = new QVBoxLayout(pick);
    CheckList = ui::Named(new QListWidget(pick), "CheckList");
    CheckAll = ui::Named(new QCheckBox(QStringLiteral("انتخاب همه موارد"), pick), "CheckAll");
    pv->addWidget(CheckList, 1);
    pv->addWidget(CheckAll);
    pick->setMinimumWidth(260);
    h->addWidget(pick);
    h->addWidget(Grid, 1);
    place(row, 1);

    MsResult.SetConnection(&costCentreDb());
    // The parameter is one text holding the ticked codes joined by commas; the cast states its
    // type to the server.
    MsResult.SetSQL(QStringLiteral("SELECT Acc_Code, AccName, Bedeh, Bestan FROM dbo.usp_RepSelectedFreeTafzil(CAST(:TmpAccCodeF AS text))"));
    Grid->SetDataSet(&MsResult);
    Grid->SetColumns({{QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 130, true, true},
                      {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 130, true, true},
                      {QStringLiteral("AccName"), QStringLiteral("نام تفضيل يگانه"), 300, true, true},
                      {QStringLiteral("Acc_Code"), QStringLiteral("کد حسابداري"), 120, true, true}});
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid2"));
    // Turns off the footer the base switched on, as no column here has a sum.
    Grid->SetFooterVisible(false);
    Grid->SetExportName([this] { return QStringLiteral("صورت حساب مرکز هزينه ") + LbName->text().trimmed(); });

    MsList.SetConnection(&costCentreDb());
    MsList.SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name, ExC_AccCode FROM dbo.ExpenseCenter ORDER BY ExC_Code"));
    MsTafzil.SetConnection(&costCentreDb());
    // The order of these rows is also the order of the check list, and Compute pairs the two by
    // position.
    MsTafzil.SetSQL(QStringLiteral("SELECT f.FT_Code, f.FT_Name, e.ExC_Code, e.Acc_Code FROM dbo.FreeTafzil f "
                                   "JOIN dbo.Expense_AccCode e ON e.FT_Code = f.FT_Code "
                                   "WHERE e.ExC_Code = CAST(:ExC_Code AS text) ORDER BY f.FT_Code"));
    Panel = new TPickPanel(this, QStringLiteral("انتخاب مرکز هزینه"), &MsList,
                           {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزينه"), 300, true, true},
                            {QStringLiteral("ExC_AccCode"), QStringLiteral("کد مرکز هزينه"), 100, true, true},
                            {QStringLiteral("ExC_Code"), QString(), 0, false, true}},
                           "P_Center");
    Edit1 = Panel->AddSearch(QStringLiteral("نام مرکز هزينه :"), QStringLiteral("ExC_Name"), "Edit1");
    connect(Panel, &TPickPanel::Chosen, this, &TFRep_MultiFTafzil::Choose);
    connect(Panel, &TPickPanel::Closed, this, [this] { BitBtn3->setFocus(); });
    // clicked follows the user's action and not a setChecked in code. Ticks changed one by one do
    // not alter this box.
    connect(CheckAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < CheckList->count(); ++i)
            CheckList->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
}

void TFRep_MultiFTafzil::Choose()
{
    if (!Panel->HasRows()) {
        ShowMsg(kMsgNothingToChoose);
        return;
    }
    LbName->setText(MsList.FieldByName(u"ExC_Name").AsString().trimmed());
    LbCode->setText(MsList.FieldByName(u"ExC_AccCode").AsString().trimmed());
    // The label shows ExC_AccCode, but the query for the list is keyed by ExC_Code, so that is
    // read separately.
    const QString centre = MsList.FieldByName(u"ExC_Code").AsString().trimmed();
    // Cleared outside the database call, so a failed query leaves no items of the previous centre.
    CheckList->clear();
    TryDatabase(objectName(), {}, [&] {
        MsTafzil.Close();
        MsTafzil.ParamByName(u"ExC_Code").SetAsString(centre);
        MsTafzil.Open();
        for (MsTafzil.First(); !MsTafzil.Eof(); MsTafzil.Next()) {
            auto* item = new QListWidgetItem(MsTafzil.FieldByName(u"FT_Name").AsString().trimmed(), CheckList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws no check box for an item until it has been given a check state.
            item->setCheckState(Qt::Unchecked);
        }
    });
    Panel->Close();
    // Follows Close because the handler of Closed moves the focus to BitBtn3.
    CheckList->setFocus();
    // Every item is still unticked, so for a centre with rows this closes MsResult and clears the
    // grid of the previous centre; figures come with F5 after ticking.
    Compute();
}

void TFRep_MultiFTafzil::Compute()
{
    TmpSelectedCode.clear();
    // Also met on F5 before any centre is chosen, because MsTafzil is first opened in Choose.
    if (!MsTafzil.Active() || MsTafzil.IsEmpty()) {
        ShowMsg(kMsgCentreHasNoTafzil);
        return;
    }
    QStringList codes;
    MsTafzil.First();
    // Item i belongs to row i, so list and dataset advance together and the loop stops at the
    // shorter. With Acc_Code 101, 102, 103 and the first and third ticked, TmpSelectedCode becomes
    // "101,103". Sorting the list or skipping a row in Choose would pair ticks with wrong codes.
    for (int i = 0; i < CheckList->count() && !MsTafzil.Eof(); ++i, MsTafzil.Next())
        if (CheckList->item(i)->checkState() == Qt::Checked)
            codes << MsTafzil.FieldByName(u"Acc_Code").AsString().trimmed();
    Panel->Close();
    TmpSelectedCode = codes.join(u',');
    // Closed even when nothing is ticked: the grid is then empty and Print refuses.
    MsResult.Close();
    if (!codes.isEmpty()) {
        // A failure is only logged: the call is cancelled and the grid stays empty.
        TryDatabaseLogged(objectName(), [&] {
            MsResult.ParamByName(u"TmpAccCodeF").SetAsString(TmpSelectedCode);
            MsResult.Open();
        });
    }
    Grid->SyncSelection();
    stretchList(Grid, QStringLiteral("AccName"));
}

void TFRep_MultiFTafzil::Print()
{
    if (!MsResult.Active() || MsResult.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepSelectedFTafzil"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // Uses the codes saved by the last Compute, so ticks changed since then do not make the print
    // differ from the grid.
    ReportQueryParams(r, QStringLiteral("Tafzil"))(QStringLiteral("TmpAccCodeF"), TmpSelectedCode);
    // Written into report objects found by these names, so the template has to be loaded first.
    r.SetObjectText(QStringLiteral("AccCode"), LbCode->text().trimmed());
    r.SetObjectText(QStringLiteral("Accname"), LbName->text().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void RegisterCostCentreListScreens()
{
    // Registered under the class name with its leading T, whereas the window's object name, used
    // for its saved layout, has none.
    RegisterScreen<TFTafzilAllinCenter>(QStringLiteral("TFTafzilAllinCenter"));
    RegisterScreen<TFRep_MultiFTafzil>(QStringLiteral("TFRep_MultiFTafzil"));
}
