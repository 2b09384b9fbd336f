/*
 * Shows debit and credit totals for one party or for all of them, in a detailed and a summed mode
 * that each have their own query and grid. TPartyTotalsForm builds the common window from a
 * TPartyTotalsKind; the two derived windows supply that record, their columns and their own
 * extras. The SQL text is fixed once in the constructor, and Compute binds just the mode letter
 * and the party before it opens the query of the current mode. The chosen party lives in the text
 * of LbCode, so choosing or removing one means changing the labels and computing again. The first
 * show restores the grid layouts and then runs the first computation.
 */
#include "reports/accounting/URepMandeAllKol.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UTarafHesab.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UListReport.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTotalsFooter = QStringLiteral("###,###,###,###,###,###,### ريال");

// The tooltip announces the choice of a party, which eventFilter starts on a double click.
QLabel* totalsPartyLabel(QWidget* parent, const char* name, int width)
{
    QLabel* l = ui::FramedLabel(parent, name, width);
    l->setToolTip(QStringLiteral(" انتخاب شخص"));
    return l;
}

} // namespace

// Kind is a copy, so the temporary record passed by a derived constructor may go away afterwards.
// The grids get no columns here: the derived constructor sets them once this one has finished, and
// that must happen before the first show restores the layouts.
TPartyTotalsForm::TPartyTotalsForm(QWidget* owner, const TPartyTotalsKind& kind) : TQxForm(owner), Kind(kind)
{
    setObjectName(QString::fromLatin1(Kind.name));
    setWindowTitle(Kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window destroys it, so a pointer to it must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    Rg_Mode = ui::Named(new ui::RadioGroup(QString(), Kind.modes, this), "Rg_Mode");
    Rg_Mode->SetItems(Kind.modes, 2);
    // The starting mode is chosen before the signal is connected, so Compute cannot run while the
    // queries and Pages are still not set up.
    Rg_Mode->SetItemIndex(0);
    connect(Rg_Mode, &ui::RadioGroup::Changed, this, [this] { Compute(); });
    LbCode = totalsPartyLabel(this, "LbCode", 80);
    LbName = totalsPartyLabel(this, "LbName", 240);
    // A QLabel has no double click signal, so the form watches both labels through eventFilter.
    for (QLabel* l : {LbCode, LbName})
        l->installEventFilter(this);
    B_Remove = ui::Named(new QPushButton(QStringLiteral("حذف شخص"), this), "B_Remove");
    // In a dialog, Enter can press an auto-default button; switching that off keeps Enter from
    // clearing the party by accident.
    B_Remove->setAutoDefault(false);
    connect(B_Remove, &QPushButton::clicked, this, &TPartyTotalsForm::RemoveParty);

    // Both queries share the application's connection, so FDM1 must exist before this window is
    // built.
    for (db::Query* q : {&MSRep, &MSRepS})
        q->SetConnection(&FDM1->MSConnection1);
    MSRep.SetSQL(querySql(false));
    MSRepS.SetSQL(querySql(true));
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    GridD = ui::Named(new grid::GridView(Pages), "GridD");
    GridS = ui::Named(new grid::GridView(Pages), "GridS");
    // The layouts are keyed by the object name as well as the grid name, so setObjectName has to
    // stay ahead of these two calls.
    GridD->SetLayoutName(objectName(), Kind.detailedGrid);
    GridS->SetLayoutName(objectName(), Kind.summedGrid);
    for (grid::GridView* g : {GridD, GridS}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->SetFilterRowVisible(true);
        // Passed as a function rather than a value, so the right is looked up when the grid calls
        // it and is not frozen at construction.
        g->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
        InstallSaveLayoutMenu(this, g);
        Pages->addWidget(g);
    }
    GridD->SetDataSet(&MSRep);
    GridS->SetDataSet(&MSRepS);
    // With a single export name, index 1 is missing and value() falls back to nameD, so both grids
    // share that name.
    const QString nameD = Kind.exportNames.value(0), nameS = Kind.exportNames.value(1, nameD);
    GridD->SetExportName([nameD] { return nameD; });
    GridS->SetExportName([nameS] { return nameS; });

    // The export callback picks its grid when it is called: with exportsDetailed it is GridD even
    // in the summed mode, otherwise the grid on show. Printing goes through the virtual
    // PrintReport, whose base version does nothing.
    const TListReportButtons buttons = NewListReportButtons(
        this, [this] { Compute(); }, [this] { PrintReport(); },
        [this] { return Kind.exportsDetailed ? GridD : CurrentGrid(); });
    B_Compute = buttons.compute;
    B_Print = buttons.print;
    B_Back = buttons.back;

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Rg_Mode);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("کد شخص :"), this));
    top->addWidget(LbCode);
    top->addWidget(new QLabel(QStringLiteral("نام شخص:"), this));
    top->addWidget(LbName);
    top->addWidget(B_Remove);
    root->addLayout(top);
    root->addWidget(Pages, 1);
    root->addLayout(buttons.layout);
    resize(900, 560);
}

// Both modes return the same column names, so a grid can bind to any of them whichever mode the
// text is built for.
QString TPartyTotalsForm::querySql(bool summed) const
{
    // The balance and the nature by the window's rule; the join and the order as the window
    // asks (program text alone: the mode and the party are bound).
    const bool nature = !summed || Kind.natureSummed;
    // The text is placed between quotes inside the SQL, so it has to be a program constant without
    // an apostrophe. An empty one becomes an empty SQL string.
    const QString even = Kind.evenNature.isEmpty() ? QStringLiteral("''") : QStringLiteral("'") + Kind.evenNature + u'\'';
    // coalesce gives an empty name to a row that the left join keeps without a matching party.
    QString sql = QStringLiteral("SELECT r.Guy_Code, r.Acc_Code, r.Acc_Name, r.P_Name, r.SumBedeh, r.SumBestan, "
                                 "coalesce(g.G_Name::text, '') AS G_Name, ");
    // Debit 500 and credit 700 give a Mande of 200 and the nature 'بس'; 700 and 500 give 200 and
    // 'بد'; 300 and 300 give 0 and the evenNature text. Where the nature is not wanted, typed
    // nulls keep the two columns in the result.
    sql += nature ? QStringLiteral("abs(r.SumBedeh - r.SumBestan)::dbo.money4 AS Mande, "
                                   "CASE WHEN r.SumBedeh > r.SumBestan THEN 'بد' WHEN r.SumBedeh < r.SumBestan THEN 'بس' ELSE %1 END AS Tash ")
                        .arg(even)
                  : QStringLiteral("NULL::dbo.money4 AS Mande, NULL::text AS Tash ");
    // The casts give the parameters a type even when GCode is bound as null.
    sql += QStringLiteral("FROM dbo.GuyMandeh_AllCode(CAST(:Kind AS text), CAST(:GCode AS text)) r ");
    sql += Kind.innerJoin ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    sql += QStringLiteral(" dbo.Guys g ON g.Guy_Code = r.Guy_Code");
    // Without this clause the order of the summed rows is left to the database, as it is for the
    // detailed rows.
    if (summed && Kind.summedByCode)
        sql += QStringLiteral(" ORDER BY r.Guy_Code");
    return sql;
}

// Index 1 alone means summed; any other index counts as detailed.
bool TPartyTotalsForm::Summed() const { return Rg_Mode->ItemIndex() == 1; }

grid::GridView* TPartyTotalsForm::CurrentGrid() const { return Summed() ? GridS : GridD; }

void TPartyTotalsForm::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // Qt sends show events again, for example when a minimised window is restored; the flag keeps
    // a later one from resetting the layouts and rerunning the query.
    if (shown_)
        return;
    shown_ = true;
    GridD->RestoreLayout();
    GridS->RestoreLayout();
    Compute();
}

// Runs the query of the current mode only. The other query keeps its earlier rows until its mode
// is chosen, and the change of mode then calls this method again.
void TPartyTotalsForm::Compute()
{
    const bool summed = Summed();
    Pages->setCurrentWidget(CurrentGrid());
    db::Query& q = summed ? MSRepS : MSRep;
    const QString code = LbCode->text().trimmed();
    TryDatabase(objectName(), kMsgDbError, [&] {
        // The query is closed before its parameters change, and Open then runs it with the new
        // mode and party.
        q.Close();
        q.ParamByName(u"Kind").SetAsString(summed ? QStringLiteral("S") : QStringLiteral("D"));
        if (code.isEmpty())
            q.ParamByName(u"GCode").Clear();   // every party
        else
            q.ParamByName(u"GCode").SetAsString(code);
        q.Open();
    });
    CurrentGrid()->SyncSelection();
}

// A chosen party replaces both labels, the answer SK_NonSelected shows a message and clears them,
// and no answer at all leaves them as they were. Compute follows in each case, so the third simply
// refreshes the present party.
void TPartyTotalsForm::ChooseParty()
{
    // The options are reread before the picker opens; a missing FDM1 just skips that step.
    if (FDM1)
        TryDatabaseLogged(objectName(), [] { FDM1->TOptions.Reopen(); });
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.kindIndex = 2;   // every party
    if (const auto th = SelectTarafHesab(this, o)) {
        if (th->TH_SelectedKind == SK_NonSelected) {
            ShowMsg(kMsgPartyTotalsNoParty);
            LbCode->clear();
            LbName->clear();
        } else {
            LbCode->setText(th->TH_Code.trimmed());
            LbName->setText(th->TH_Name.trimmed());
        }
    }
    Compute();
}

// An empty LbCode is what makes Compute bind a null party, so clearing the labels is enough to
// widen the report to every party.
void TPartyTotalsForm::RemoveParty()
{
    LbCode->clear();
    LbName->clear();
    Compute();
}

bool TPartyTotalsForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == LbCode || o == LbName)) {
        ChooseParty();
        // The double click ends here; other events go on to the base class filter.
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

// ---- the comprehensive party balance -----------------------------------------------------

namespace {

// The balance and nature appear in both modes, and equal totals show an empty nature. Each mode
// has its own export name.
TPartyTotalsKind comprehensiveKind()
{
    return {.name = "FRep_GMandehAllCode", .caption = QStringLiteral("گزارش جامع تفضيل يگانه"),
            .modes = {QStringLiteral("نمايش با جزئيات"), QStringLiteral("نمايش بصورت سرجمع")}, .innerJoin = true,
            .summedByCode = false, .natureSummed = true, .evenNature = QString(), .detailedGrid = QStringLiteral("cxGrid1"),
            .summedGrid = QStringLiteral("cxGrid2"), .prints = false, .drillDown = true, .exportsDetailed = false,
            .exportNames = {QStringLiteral("گزارش جامع تفضيل شناور بر حسب نمایش با جزئیات"),
                            QStringLiteral("گزارش جامع تفضيل شناور بر حسب نمایش به صورت سر جمع")}};
}

TPartyTotalsKind debitCreditKind()
{
    // With equal totals, such as 300 and 300, the detailed mode shows 'بس' beside a balance of 0.
    // The name cxGrid1 is the summed grid here but the detailed one in the other window; the
    // form's object name keeps their saved layouts apart.
    return {.name = "FRepMandeAllKol", .caption = QStringLiteral("گزارش مانده بدهکار و بستانکار اشخاص"),
            .modes = {QStringLiteral("نمايش مشروح"), QStringLiteral("نمايش سرجمع")}, .innerJoin = false,
            .summedByCode = true, .natureSummed = false, .evenNature = QStringLiteral("بس"),
            .detailedGrid = QStringLiteral("cxGrid3"), .summedGrid = QStringLiteral("cxGrid1"), .prints = true,
            .drillDown = false, .exportsDetailed = true, .exportNames = {QStringLiteral("نمايش آخرين گردش مشتريان")}};
}

} // namespace

TFRep_GMandehAllCode::TFRep_GMandehAllCode(QWidget* owner) : TPartyTotalsForm(owner, comprehensiveKind())
{
    // The column names must match the names selected in querySql. The summed grid below leaves out
    // the account columns, since its rows stand for parties.
    GridD->SetColumns({{QStringLiteral("Mande"), QStringLiteral("مانده"), 110, true, true},
                       {QStringLiteral("Tash"), QStringLiteral("تشخيص"), 50, true, true},
                       {QStringLiteral("SumBestan"), QStringLiteral("جمع بستانکار"), 110, true, true},
                       {QStringLiteral("SumBedeh"), QStringLiteral("جمع بدهکار"), 110, true, true},
                       {QStringLiteral("P_Name"), QStringLiteral("نام حساب والد"), 120, true, true},
                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 130, true, true},
                       {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 60, true, true},
                       {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true}});
    GridS->SetColumns({{QStringLiteral("Mande"), QStringLiteral("مانده"), 120, true, true},
                       {QStringLiteral("Tash"), QStringLiteral("تشخيص"), 50, true, true},
                       {QStringLiteral("SumBestan"), QStringLiteral("جمع بستانکار"), 120, true, true},
                       {QStringLiteral("SumBedeh"), QStringLiteral("جمع بدهکار"), 120, true, true},
                       {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 220, true, true},
                       {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 70, true, true}});
    // Only the detailed grid is connected, because a summed row does not show a single account
    // whose ledger could open.
    connect(GridD, &QAbstractItemView::doubleClicked, this, &TFRep_GMandehAllCode::OpenLedgerOfRow);
    // Ctrl+S, as Ctrl+P and the print button, does nothing here.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
}

void TFRep_GMandehAllCode::OpenLedgerOfRow()
{
    // This check comes before the access check, so a double click on an empty grid passes silently
    // instead of showing a refusal.
    if (!MSRep.Active() || MSRep.IsEmpty())
        return;
    if (!UserAccess.FR_Tafzil) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // Level 4 is the detail ledger and set 1 the first voucher set; account code and name are
    // those of the current record of MSRep.
    OpenLedger({.level = 4, .code = MSRep.FieldByName(u"Acc_Code").AsString().trimmed(),
                .name = MSRep.FieldByName(u"Acc_Name").AsString().trimmed(), .set = 1, .replace = false},
               Dispatcher);
}

// ---- the debtor and creditor balances of parties -------------------------------------

TFRepMandeAllKol::TFRepMandeAllKol(QWidget* owner) : TPartyTotalsForm(owner, debitCreditKind())
{
    // The debit column alone carries a sum, which is why this grid needs its footer shown.
    GridD->SetColumns({{QStringLiteral("Tash"), QStringLiteral("تشخيص"), 50, true, true},
                       {QStringLiteral("Mande"), QStringLiteral("مانده کل"), 110, true, true},
                       {QStringLiteral("SumBestan"), QStringLiteral("مانده بستانکار"), 110, true, true},
                       {QStringLiteral("SumBedeh"), QStringLiteral("مانده بدهکار"), 120, true, true, grid::SummaryKind::Sum,
                        kTotalsFooter},
                       {QStringLiteral("P_Name"), QStringLiteral("حساب والد"), 120, true, true},
                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 130, true, true},
                       {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
                       {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 60, true, true}});
    GridD->SetFooterVisible(true);
    // There are no Mande and Tash columns here, because natureSummed is false for this window and
    // the summed query returns nulls for both.
    GridS->SetColumns({{QStringLiteral("SumBestan"), QStringLiteral("مانده بستانکار"), 130, true, true},
                       {QStringLiteral("SumBedeh"), QStringLiteral("مانده بدهکار"), 130, true, true},
                       {QStringLiteral("G_Name"), QStringLiteral("نام حساب"), 240, true, true},
                       {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 70, true, true}});
    // F2 chooses a party, as a double click on its labels does.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // F2 works from whichever child has the focus, but not from another window.
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, &TPartyTotalsForm::ChooseParty);
}

void TFRepMandeAllKol::PrintReport()
{
    // The query and the report name follow the same mode. The mode and party sent further down are
    // read from the controls Compute uses, and an empty party again goes out as null.
    const db::Query& q = Summed() ? MSRepS : MSRep;
    report::Report* r = LoadListReport(q.Active() && q.ViewRowCount() > 0,
                                       Summed() ? QStringLiteral("bed&bes_kol") : QStringLiteral("bed&bes_details"));
    // A null report ends the print before any parameter is set.
    if (!r)
        return;
    // The paper shows what the grid shows: the mode and the party.
    const auto set = ReportQueryParams(*r, QStringLiteral("MSRep"));
    set(QStringLiteral("Kind"), Summed() ? QStringLiteral("S") : QStringLiteral("D"));
    set(QStringLiteral("GCode"), LbCode->text().trimmed().isEmpty() ? QVariant() : QVariant(LbCode->text().trimmed()));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void RegisterPartyTotalsScreens()
{
    RegisterScreen<TFRep_GMandehAllCode>(QStringLiteral("TFRep_GMandehAllCode"));
    RegisterScreen<TFRepMandeAllKol>(QStringLiteral("TFRepMandeAllKol"));
}
