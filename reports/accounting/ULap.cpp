/*
 * Works out the net profit or loss of a period from account rows returned by a database function,
 * and shows them as an income list and an expense list. Calculate fills the tables Daramad and
 * Hazineh, the two sums and Result; the grids are bound to these tables, and Print passes the same
 * tables and sums to the shared report, so Calculate has to run before there is anything to print.
 * ClearReport empties this state when the account level changes, because the rows were chosen for
 * the old level.
 */
#include "reports/accounting/ULap.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountReport.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UStatementParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Leaves the table empty and open for new rows. The constructor and each Calculate call it, so the
// old fields are cleared first; otherwise they would be added a second time. The field order is a
// contract with AppendRecord in Calculate, which passes its values by position.
void createList(db::MemTable& t)
{
    t.ClearFields();
    t.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("Acc_Name"), db::FieldKind::String);
    t.AddField(QStringLiteral("Acc_Level"), db::FieldKind::Integer);
    t.AddField(QStringLiteral("Type"), db::FieldKind::Boolean);
    for (const char* f : {"Bedeh", "Bestan", "Moein", "Tafzil", "koll"})
        t.AddField(QString::fromLatin1(f), db::FieldKind::Numeric);
    t.CreateTable();
}

grid::GridView* listGrid(QWidget* parent, const char* name, db::MemTable* rows)
{
    auto* g = ui::Named(new grid::GridView(parent), name);
    // Calculate hides columns by position, counted from zero: Moein is 4 and Tafzil is 5. A column
    // inserted before them shifts both numbers. Acc_Level and Type are in the table but have no
    // column here.
    g->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                   {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                   {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 110, false, true},
                   {QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 110, false, true},
                   {QStringLiteral("Moein"), QStringLiteral("معين"), 120, true, true},
                   {QStringLiteral("Tafzil"), QStringLiteral("تفضيل"), 120, true, true},
                   {QStringLiteral("koll"), QStringLiteral("کل"), 120, true, true}});
    g->SetDataSet(rows);
    return g;
}

// The period's ends as dates; the report frame's wide range for a text that is no date.
QVariant periodEnd(const QString& text, bool start)
{
    const QString t = text.trimmed();
    const QDate d = IsValidFarsiDate(t) ? FarsiStrToDate(t) : (start ? QDate(1970, 1, 1) : QDate(2050, 1, 1));
    // The null QTime makes QDateTime use midnight, so both ends of the period carry the start of
    // their day.
    return QDateTime(d, QTime());
}

} // namespace

TFlap::TFlap(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("Flap"));
    setWindowTitle(QStringLiteral("محاسبه سود و زيان در شرکتهاي خدماتي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("سطح حساب :"), this));
    CbLevel = ui::Named(new QComboBox(this), "CbLevel");
    CbLevel->addItems({QStringLiteral("کل"), QStringLiteral("معين"), QStringLiteral("تفضيل")});
    top->addWidget(CbLevel);
    auto* range = new QGroupBox(QStringLiteral("  محدوده تاريخ  "), this);
    auto* rl = new QHBoxLayout(range);
    AzEdit = ui::Named(new ui::SolarDateEdit(range, ui::SolarDateEdit::Entry::AfterCentury), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(range, ui::SolarDateEdit::Entry::AfterCentury), "TaEdit");
    rl->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), range));
    rl->addWidget(AzEdit);
    rl->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), range));
    rl->addWidget(TaEdit);
    top->addWidget(range);
    top->addStretch(1);
    root->addLayout(top);

    // The tables get their fields before listGrid binds the grids to them.
    createList(Daramad);
    createList(Hazineh);
    auto* income = new QGroupBox(QStringLiteral("حسابهاي درآمد"), this);
    auto* il = new QVBoxLayout(income);
    cxGrid1 = listGrid(income, "cxGrid1", &Daramad);
    il->addWidget(cxGrid1);
    root->addWidget(income, 1);
    auto* expense = new QGroupBox(QStringLiteral("حسابهاي هزينه"), this);
    auto* el = new QVBoxLayout(expense);
    cxGrid2 = listGrid(expense, "cxGrid2", &Hazineh);
    el->addWidget(cxGrid2);
    root->addWidget(expense, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("جمع درآمد :"), this));
    LbDaramad = StatementAmountLabel(this, QStringLiteral("LbDaramad"));
    totals->addWidget(LbDaramad);
    totals->addWidget(new QLabel(QStringLiteral("جمع هزينه :"), this));
    LbHazineh = StatementAmountLabel(this, QStringLiteral("LbHazineh"));
    totals->addWidget(LbHazineh);
    LbResultCaption = ui::Named(new QLabel(this), "LbResultCaption");
    LbResultCaption->setStyleSheet(QStringLiteral("font-weight: bold"));
    LbResult = StatementAmountLabel(this, QStringLiteral("LbResult"));
    totals->addWidget(LbResultCaption);
    totals->addWidget(LbResult);
    totals->addStretch(1);
    root->addLayout(totals);

    const TStatementButtons buttons = AddStatementButtons(this, root);
    BtnCalc = buttons.calc;
    BtnPrint = buttons.print;
    BtnExit = buttons.exit;

    ui::ChainDateRange(AzEdit, TaEdit, [this] { BtnCalc->setFocus(); });
    AzEdit->installEventFilter(this);
    TaEdit->installEventFilter(this);
    // Connected after addItems, which already selects the first entry: the handler needs AzEdit
    // and the result labels, and these did not exist at that point.
    connect(CbLevel, &QComboBox::currentIndexChanged, this, [this] {
        ClearReport();
        AzEdit->setFocus();
    });
    connect(BtnCalc, &QPushButton::clicked, this, &TFlap::Calculate);
    connect(BtnPrint, &QPushButton::clicked, this, &TFlap::Print);
    connect(BtnExit, &QPushButton::clicked, this, &TFlap::CloseScreen);
    SetDefaultReportPeriod(AzEdit, TaEdit);
    // Must follow SetDefaultReportPeriod, which is given both boxes; the start of the year then
    // replaces the default start, and the default end stays.
    AzEdit->SetDate(DateToFarsiStr(YearBeginDate.date()));
    ClearReport();
    resize(1000, 640);
}

void TFlap::FormShow() { AzEdit->setFocus(); }

// Returns to the state before a calculation. The tables may be left closed, because Calculate
// creates them anew. The constructor can call this only after the labels exist.
void TFlap::ClearReport()
{
    Daramad.Close();
    Hazineh.Close();
    SumDaramad = SumHazineh = Result = Currency();
    for (QLabel* l : {LbDaramad, LbHazineh, LbResult})
        l->setText(CurrToGroupedStr(Currency()));
    LbResultCaption->setText(QStringLiteral("سود يا زيان :"));
    LbResult->setStyleSheet(QStringLiteral("color: black"));
}

void TFlap::Calculate()
{
    const int level = CbLevel->currentIndex() + 2;   // 2 general, 3 subsidiary, 4 detail
    createList(Daramad);
    createList(Hazineh);
    // Result needs no reset here, since each of the three outcomes at the end assigns it.
    SumDaramad = SumHazineh = Currency();
    // The call's own rows: an error here is the program-wide handler's.
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.usp_Lap_Services(CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), "
                            "CAST(:ChartKind AS boolean), 4)"));
    q.ParamByName(u"AzDate").SetValue(periodEnd(AzEdit->text(), true));
    q.ParamByName(u"TaDate").SetValue(periodEnd(TaEdit->text(), false));
    q.ParamByName(u"ChartKind").SetAsBoolean(CompanyOptions().Accountingkind);
    q.Open();
    // Comes after Open, so a query that fails cannot leave the tables with their controls
    // disabled. The grids are then spared a refresh for each appended row.
    Daramad.DisableControls();
    Hazineh.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        // A Kind other than "D" counts as an expense. Income grows by credit minus debit, expense
        // by debit minus credit: an income row with debit 200 and credit 1,000 adds 800, an
        // expense row with debit 700 and credit 50 adds 650, and the two together give a profit of
        // 150.
        const bool income = q.FieldByName(u"Kind").AsString() == u"D";
        const Currency d = q.FieldByName(u"Bedeh").AsCurrency(), c = q.FieldByName(u"Bestan").AsCurrency();
        // The totals over every level: the general accounts carry the whole turnover.
        if (income)
            SumDaramad += c - d;
        else
            SumHazineh += d - c;
        // The level is tested after the sums, so it narrows the lists and leaves the totals alone.
        // With the second entry chosen, level is 3: a row of level 3 is listed, a row of level 4
        // is only summed. The last value appended, koll, is debit plus credit, so 200 and 1,000
        // give 1,200.
        const int lvl = q.FieldByName(u"Acc_Level").AsInteger();
        if (lvl > level)
            continue;
        (income ? Daramad : Hazineh)
            .AppendRecord({q.FieldByName(u"Acc_Code").AsString(), q.FieldByName(u"Acc_Name").AsString(), lvl,
                           q.FieldByName(u"Type").AsBoolean(), QVariant::fromValue(d), QVariant::fromValue(c),
                           QVariant::fromValue(q.FieldByName(u"Moein").AsCurrency()),
                           QVariant::fromValue(q.FieldByName(u"Tafzil").AsCurrency()), QVariant::fromValue(d + c)});
    }
    Daramad.EnableControls();
    Hazineh.EnableControls();
    for (grid::GridView* g : {cxGrid1, cxGrid2}) {
        // Codes of levels deeper than the chosen one have no use in the list: level 2 hides both
        // columns, level 3 only the second, level 4 neither.
        g->setColumnHidden(4, level < 3);   // "معين"
        g->setColumnHidden(5, level < 4);   // "تفضيل"
    }
    LbDaramad->setText(CurrToGroupedStr(SumDaramad));
    LbHazineh->setText(CurrToGroupedStr(SumHazineh));
    // The signed totals decide: equal magnitudes of opposite sign are no tie.
    if (SumHazineh < SumDaramad) {
        // Result is kept as a positive amount, and the caption and colour tell profit from loss.
        // Income of -300 against expenses of 100 takes the second branch and shows a loss of 400.
        Result = SumDaramad - SumHazineh;
        LbResultCaption->setText(QStringLiteral("سود ويژه :"));
        LbResult->setStyleSheet(QStringLiteral("color: blue"));
    } else if (SumDaramad < SumHazineh) {
        Result = SumHazineh - SumDaramad;
        LbResultCaption->setText(QStringLiteral("زيان ويژه :"));
        LbResult->setStyleSheet(QStringLiteral("color: red"));
    } else {
        Result = Currency();
        LbResultCaption->setText(QStringLiteral("سود يا زيان :"));
        LbResult->setStyleSheet(QStringLiteral("color: black"));
    }
    LbResult->setText(CurrToGroupedStr(Result));
    // Logged last, so a calculation broken off by an error leaves no entry; without a user code
    // nothing is logged.
    if (!Session().UserCode.isEmpty())
        SabteUserActivity(Session().UserCode.toInt(), AcKindView, QStringLiteral("سود و زيان شرکتهاي خدماتي"), QStringLiteral("0"));
}

void TFlap::Print()
{
    static const char* const groups[] = {"Rep_Sood_KHadamati_Kol", "Rep_Sood_KHadamati_Moein", "Rep_Sood_KHadamati_Tafzil"};
    // The groups stand in the order of the entries in CbLevel, so the index picks the report group
    // of that level; qBound keeps an index of -1, no selection, inside the array.
    const QString name = FDM1->CreateSelectReport(QString::fromLatin1(groups[qBound(0, CbLevel->currentIndex(), 2)]));
    // An empty name or a report that does not load ends the print before the shared report is
    // given any data.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The lists as the screen shows them; the print does not calculate again.
    report::Report& rep = FDM1->frxReport1;
    // These names belong to the report's side and must match its template. Some differ from the
    // members, such as Hazieneh for Hazineh, so renaming a member must not change them.
    rep.SetDataSet(QStringLiteral("Daramad"), &Daramad);
    rep.SetDataSet(QStringLiteral("Hazieneh"), &Hazineh);
    rep.SetVariable(QStringLiteral("SDaramad"), SumDaramad.ToDouble());
    rep.SetVariable(QStringLiteral("SHazieneh"), SumHazineh.ToDouble());
    // A box without a valid date prints as blank, although Calculate puts the wide range's end in
    // its place.
    rep.SetObjectText(QStringLiteral("AzDAte"), IsValidFarsiDate(AzEdit->text().trimmed()) ? AzEdit->text() : QString());
    rep.SetObjectText(QStringLiteral("TaDate"), IsValidFarsiDate(TaEdit->text().trimmed()) ? TaEdit->text() : QString());
    // The caption is printed with the amount, because Result alone does not say whether it is a
    // profit or a loss.
    rep.SetObjectText(QStringLiteral("LResult"), LbResultCaption->text() + u' ' + LbResult->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    // The report object is shared through FDM1 while the tables belong to this screen, so they are
    // detached to leave no pointer to them behind.
    rep.SetDataSet(QStringLiteral("Daramad"), nullptr);
    rep.SetDataSet(QStringLiteral("Hazieneh"), nullptr);
}

void TFlap::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        Calculate();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    TQxForm::keyPressEvent(e);
}

bool TFlap::eventFilter(QObject* o, QEvent* e)
{
    // Leaving a date box with a text that is no date: its message, and back to it.
    if (e->type() == QEvent::FocusOut && (o == AzEdit || o == TaEdit)) {
        // The cast holds because the condition above admits only the two date boxes.
        auto* box = static_cast<ui::SolarDateEdit*>(o);
        const QString t = box->text().trimmed();
        if (!IsValidFarsiDate(t)) {
            ShowMsg(o == AzEdit ? kMsgLapServicesBadStart : kMsgLapServicesBadEnd);
            box->setFocus();
        }
    }
    // The event is passed on even after a message, so the box still gets its own focus handling.
    return TQxForm::eventFilter(o, e);
}

// The screen is registered under the class name TFlap, which is not the object name Flap set in
// the constructor.
void RegisterLapServicesScreen() { RegisterScreen<TFlap>(QStringLiteral("TFlap")); }
