/*
 * Lists the journal's entries by account for a period, grouped by day, week or month, and prints
 * or exports them. The radio groups hold the codes the server function takes, and Filter, GroupBy
 * and Level hand those codes to both Compute and Print. Compute checks the two dates, fills the
 * parameters of MSQuery1 and opens it, and the grid shows the result. Print needs a computed,
 * non-empty result, but passes the report its own parameters from the controls. Choosing a
 * grouping switches the date and month columns and computes at once, while the other choices wait
 * for the next computation.
 */
#include "reports/accounting/URepDaftarRozname.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/URepRozname.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Items and values are matched by position, so both lists must keep the same order and length. The
// first item is selected from the start, which gives Value() an answer before the user touches
// anything.
ui::RadioGroup* choice(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                       const QVariantList& values)
{
    auto* g = new ui::RadioGroup(caption, items, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->SetValues(values);
    g->SetItemIndex(0);
    return g;
}

} // namespace

TFRepDaftarRozname::TFRepDaftarRozname(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepDaftarRozname"));
    setWindowTitle(QStringLiteral("گزارش جامع دفتر روزنامه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* period = new QGroupBox(QStringLiteral("  محدوده تاريخي  "), this);
    auto* pg = new QGridLayout(period);
    AzEdit = ui::Named(new ui::SolarDateEdit(period, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(period, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit");
    // The filter lets eventFilter catch Enter before the edit handles it. The dates are laid out
    // left to right although the form runs right to left.
    for (ui::SolarDateEdit* e : {AzEdit, TaEdit}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->installEventFilter(this);
    }
    pg->addWidget(new QLabel(QStringLiteral("از تاريخ  : "), period), 0, 0);
    pg->addWidget(AzEdit, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), period), 1, 0);
    pg->addWidget(TaEdit, 1, 1);
    top->addWidget(period);

    RgFilter = choice(this, "RgFilter", QStringLiteral(" طريقه نمايش "),
                      {QStringLiteral("همه اسناد"), QStringLiteral("سند افتتاحیه"), QStringLiteral("سند اختتامیه"),
                       QStringLiteral("همه اسناد به غیر از افتتاحیه و اختتامیه")},
                      {QStringLiteral("ALL"), QStringLiteral("EFT"), QStringLiteral("EKH"), QStringLiteral("AML")});
    RgGroupBy = choice(this, "RgGroupBy", QStringLiteral("نمایش مانده  حساب ها بصورت "),
                       {QStringLiteral("روزانه"), QStringLiteral("هفتگی"), QStringLiteral("ماهانه ")},
                       {QStringLiteral("D"), QStringLiteral("W"), QStringLiteral("M")});
    // The values equal the button positions here, and Compute and Print use ItemIndex directly.
    // Reordering these items would change what is sent as S_Kind.
    RadioGroup1 = choice(this, "RadioGroup1", QStringLiteral("  نحوه گزارش گيري  "),
                         {QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سند هاي قطعي"), QStringLiteral("فقط سندهاي تراز")},
                         {0, 1, 2});
    RgLevel = choice(this, "RgLevel", QStringLiteral("سطح حساب :"), {QStringLiteral("کل"), QStringLiteral("معین"), QStringLiteral("تفضیل")},
                     {QStringLiteral("k"), QStringLiteral("m"), QStringLiteral("t")});
    top->addWidget(RgFilter);
    top->addWidget(RgGroupBy);
    top->addWidget(RadioGroup1);
    auto* side = new QVBoxLayout;
    side->addWidget(RgLevel);
    CheckBox2 = ui::Named(new QCheckBox(QStringLiteral("نمایش نام حساب"), this), "CheckBox2");
    CheckBox2->setChecked(true);
    side->addWidget(CheckBox2);
    top->addLayout(side);
    top->addStretch(1);

    auto* commands = new QVBoxLayout;
    BitBtn3 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر F5"), this), "BitBtn3");
    BitBtn2 = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BitBtn1");
    commands->addWidget(BitBtn3);
    commands->addWidget(BitBtn2);
    commands->addWidget(BitBtn1);
    commands->addStretch(1);
    top->addLayout(commands);
    root->addLayout(top);

    MSQuery1.SetConnection(&FDM1->MSConnection1);
    // The month is cut from the grouping key by position: in a key beginning 1402/07, characters 6
    // and 7 give 07. For daily and weekly grouping it is an empty text. The casts fix the type of
    // each parameter, also where it is null or appears outside the function call.
    MSQuery1.SetSQL(QStringLiteral(
        "SELECT rID, S_Type, S_Date, GroupBy, Acc_Code, S_Bed, S_Bes, Acc_Name, "
        "CASE WHEN CAST(:GroupBy AS text) = 'M' THEN substr(GroupBy, 6, 2) ELSE '' END AS Month "
        "FROM dbo.usp_RepRozname(RepKind => CAST(:RepKind AS text), AzDate => CAST(:AzDate AS text), "
        "TaDate => CAST(:TaDate AS text), S_Kind => CAST(:S_Kind AS integer), Search_Text => CAST(:Search_Text AS text), "
        "Search_Price => CAST(:Search_Price AS numeric), S_Type => CAST(:S_Type AS integer), "
        "S_Filter => CAST(:S_Filter AS text), GroupBy => CAST(:GroupBy AS text))"));
    Grid1 = ui::Named(new grid::GridView(this), "Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->SetDataSet(&MSQuery1);
    const QString sumFormat = QStringLiteral("###,###,###,###,###.ريال");
    // Month starts hidden because the grouping starts as daily; showEvent and groupingChosen
    // change that later.
    Grid1->SetColumns({{QStringLiteral("S_Bes"), QStringLiteral("بستانکار"), 140, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("S_Bed"), QStringLiteral("بدهکار"), 140, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 420, true, true},
                       {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                       {QStringLiteral("S_Date"), QStringLiteral("تاريخ سند"), 90, true, true},
                       {QStringLiteral("Month"), QStringLiteral("ماه"), 50, false, true}});
    Grid1->SetFooterVisible(true);
    Grid1->SetFilterRowVisible(true);
    Grid1->SetExportName([] { return QStringLiteral("دفتر روزنامه"); });
    // The right is asked for through a callback, so it is evaluated when the grid needs it and not
    // once at construction.
    Grid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid1);
    root->addWidget(Grid1, 1);

    connect(BitBtn3, &QPushButton::clicked, this, &TFRepDaftarRozname::Compute);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { Grid1->SetColumnVisible(QStringLiteral("Acc_Name"), on); });
    // Each button's clicked signal is used, so clicking the grouping already selected computes
    // again, while setting the index in code computes nothing.
    for (int i = 0; i < RgGroupBy->Count(); ++i)
        connect(RgGroupBy->Button(i), &QAbstractButton::clicked, this, &TFRepDaftarRozname::groupingChosen);
    resize(1000, 640);
}

QString TFRepDaftarRozname::Filter() const { return RgFilter->Value().toString(); }
QString TFRepDaftarRozname::GroupBy() const { return RgGroupBy->Value().toString(); }
QString TFRepDaftarRozname::Level() const { return RgLevel->Value().toString(); }

QString TFRepDaftarRozname::ServerDate(const QString& solar, bool start)
{
    // The flag tells which end of the period is wanted: true for the first day, false for the
    // last. The result is zero-padded text, so a bound of 5 July 2024 is sent as 2024/07/05.
    return ReportPeriodBound(solar, start).toString(QStringLiteral("yyyy/MM/dd"));
}

void TFRepDaftarRozname::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // The preparation runs at the first showing only; later showings keep the period the user has
    // entered and the grid as it stands.
    if (shown_)
        return;
    shown_ = true;
    SetDefaultReportPeriod(AzEdit, TaEdit);
    // The layout of the kind of the journal made last.
    Grid1->SetLayoutName(objectName(), TFRepRozname::LayoutGrid(LastJournalKind()));
    Grid1->RestoreLayout();
    // The month column comes with monthly grouping only.
    Grid1->SetColumnVisible(QStringLiteral("Month"), GroupBy() == u"M");
    AzEdit->setFocus();
}

void TFRepDaftarRozname::groupingChosen()
{
    // Daily grouping shows the date and hides the month, monthly does the reverse, and weekly
    // hides both, since neither belongs to a whole week.
    const QString g = GroupBy();
    Grid1->SetColumnVisible(QStringLiteral("S_Date"), g == u"D");
    Grid1->SetColumnVisible(QStringLiteral("Month"), g == u"M");
    Compute();
}

void TFRepDaftarRozname::Compute()
{
    // The start is checked before the end, and the first bad date gets the message and the focus.
    // Nothing is closed before both are valid, so the previous result stays in the grid.
    if (!IsValidFarsiDate(AzEdit->text().trimmed())) {
        ShowMsg(kMsgLedgerBadFrom);
        AzEdit->setFocus();
        return;
    }
    if (!IsValidFarsiDate(TaEdit->text().trimmed())) {
        ShowMsg(kMsgLedgerBadTo);
        TaEdit->setFocus();
        return;
    }
    TryDatabase(objectName(), {}, [&] {
        // The query is closed first, so that opening it below runs it again with the new values.
        MSQuery1.Close();
        MSQuery1.ParamByName(u"RepKind").SetAsString(Level());
        MSQuery1.ParamByName(u"AzDate").SetAsString(ServerDate(AzEdit->text(), true));
        MSQuery1.ParamByName(u"TaDate").SetAsString(ServerDate(TaEdit->text(), false));
        // The names cross over here: S_Kind takes the choice of the radio group, and S_Type
        // further down takes the voucher set in Sanad_Kind. With no button selected, the index -1
        // becomes 0, all vouchers.
        MSQuery1.ParamByName(u"S_Kind").SetAsInteger(qMax(0, RadioGroup1->ItemIndex()));
        // The server function takes search values, but this screen has no fields for them, so the
        // text is cleared and the price is 0.
        MSQuery1.ParamByName(u"Search_Text").Clear();
        MSQuery1.ParamByName(u"Search_Price").SetAsInteger(0);
        MSQuery1.ParamByName(u"S_Type").SetAsInteger(Sanad_Kind);
        MSQuery1.ParamByName(u"S_Filter").SetAsString(Filter());
        MSQuery1.ParamByName(u"GroupBy").SetAsString(GroupBy());
        MSQuery1.Open();
    });
    Grid1->SyncSelection();
    Grid1->setFocus();
}

void TFRepDaftarRozname::Print()
{
    // Only the presence of rows is tested here. The report is not given these rows, but the
    // parameters set further down.
    if (!MSQuery1.Active() || MSQuery1.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepDaftarRozname"));
    // An empty name or a report that does not load ends the printing before any parameter is set.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    {
        // The parameters are read from the controls at the moment of printing. The dates are not
        // validated again as in Compute, so dateOf sends the word Default for one that is not
        // valid. The spelling taDate belongs to the query parameter, while the text object below
        // is named TaDate.
        const auto set = ReportQueryParams(r, QStringLiteral("Factor"));
        auto dateOf = [](const QString& solar) {
            return IsValidFarsiDate(solar.trimmed()) ? FarsiStrToDate(solar.trimmed()).toString(QStringLiteral("yyyy/MM/dd"))
                                                     : QStringLiteral("Default");
        };
        set(QStringLiteral("RepKind"), Level());
        set(QStringLiteral("AzDate"), dateOf(AzEdit->text()));
        set(QStringLiteral("taDate"), dateOf(TaEdit->text()));
        set(QStringLiteral("S_Kind"), qMax(0, RadioGroup1->ItemIndex()));
        set(QStringLiteral("S_Type"), Sanad_Kind);
        set(QStringLiteral("S_Filter"), Filter());
    }
    // The printed headings show the solar date as entered, unlike the parameters above, which
    // carry the converted one. For an invalid date the template's text is left alone.
    if (IsValidFarsiDate(AzEdit->text().trimmed()))
        r.SetObjectText(QStringLiteral("AzDate"), AzEdit->text().trimmed());
    if (IsValidFarsiDate(TaEdit->text().trimmed()))
        r.SetObjectText(QStringLiteral("TaDate"), TaEdit->text().trimmed());
    // The grouping's letter: the template's variables hold values, not expressions, so the
    // letter goes bare where an expression would quote it.
    r.SetVariable(QStringLiteral("GroupBy"), GroupBy());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepDaftarRozname::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*Grid1, f, this); }

bool TFRepDaftarRozname::eventFilter(QObject* o, QEvent* e)
{
    // Enter walks from the start date to the end date and then to the compute button, without
    // computing yet. Returning true consumes the key, so neither the edit nor the form sees it.
    if (e->type() == QEvent::KeyPress && (o == AzEdit || o == TaEdit)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == AzEdit)
                TaEdit->setFocus();
            else
                BitBtn3->setFocus();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepDaftarRozname::keyPressEvent(QKeyEvent* e)
{
    // Each handled key returns at once and is not passed on to the inherited handler. F5 and
    // Ctrl+P call the same methods as the buttons, so the same checks apply.
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        Compute();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterComprehensiveJournalScreen()
{
    RegisterScreen<TFRepDaftarRozname>(QStringLiteral("TFRepDaftarRozname"));
}
