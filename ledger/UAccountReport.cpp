/*
 * Runs the ledger screens: an account is picked level by level, a period is accepted, and the
 * account's lines appear with a running balance, the brought forward and the totals. OpenPicker,
 * SelectAccount, OpenPeriod, BitBtn1Click and Compute follow one another. The labels hold the
 * accepted choice: Compute and Print read the account and the period from them, not from the
 * picker or the date edits. TEST_MOD is true from the opening of a panel until BitBtn1Click.
 * LedgerOpening enters the same path from outside, filling the labels and edits by object name and
 * then calling BitBtn1Click.
 */
#include "ledger/UAccountReport.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccStatement.h"
#include "ledger/USanad.h"
#include "ledger/USanadGrade2.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridModels.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GridCells.h"
#include "platform/widgets/Placement.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The column that takes the width the others leave (once the grid has its columns).
void stretch(grid::GridView* g, const QString& field)
{
    // Qt expects an existing section here, so a field the grid doesn't have, or a header not yet
    // built, leaves the widths as they are.
    const int c = g->ModelColumn(field);
    if (c >= 0 && c < g->horizontalHeader()->count())
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
}

// The captions of a level's labels.
const char* const kLevelWord[] = {"", "گروه", "کل", "معين", "تفضيل"};
// Indexed by account level, with an empty entry at 0. The suffixes make up the label names, such
// as LbCodeMoein for level 3, in the constructor and again in LedgerOpening, whose steps find the
// labels by those names: both must keep using this table.
const char* const kLevelLabel[] = {"", "Goroh", "Koll", "Moein", "Tafzil"};

QDate boundOf(const QString& solar, bool start) { return ReportPeriodBound(solar, start); }

// Text that doesn't parse as an amount counts as zero.
Currency money(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

// The side a balance stands on.
QString sideOf(Currency debit, Currency credit)
{
    // The full words, for the label beside the totals; the table's Tash column holds the short
    // forms. A debit of 500 against a credit of 700 gives the credit word, equal sums the word for
    // zero.
    return credit > debit ? QStringLiteral("بستانکار") : debit > credit ? QStringLiteral("بدهکار") : QStringLiteral("صفر");
}

// The debit, the credit and the balance between them.
void showSides(QLineEdit* bed, QLineEdit* bes, QLineEdit* balance, Currency debit, Currency credit)
{
    bed->setText(CurrToGroupedStr(debit));
    bes->setText(CurrToGroupedStr(credit));
    // The box shows the size only: a debit of 300 and a credit of 500 show 200, and a separate
    // label has to tell the side.
    balance->setText(CurrToGroupedStr(debit > credit ? debit - credit : credit - debit));
}

QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    // AlignAbsolute keeps left as left; without it Qt may mirror the alignment in a right-to-left
    // layout.
    e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setMinimumWidth(130);
    // Tab passes the totals by, while a click still allows an amount to be selected and copied.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

} // namespace

// Builds the whole screen once from Kind. The parts a kind doesn't ask for are not made, and later
// code takes a null Edit1, SEdit1 or SelectedBede to mean just that, so those pointers must stay
// null when the part is absent.
TFAccountReport::TFAccountReport(const TLedgerKind& kind, QWidget* owner) : TQxForm(owner), Kind(kind)
{
    setObjectName(Kind.name);
    setWindowTitle(Kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    HelpContext = 1810141112;
    auto* root = new QVBoxLayout(this);

    // The account labels and the period.
    auto* top = TopBar = new QHBoxLayout;
    auto* accounts = AccountsBox = new QGroupBox(QStringLiteral("  انتخاب حساب  "), this);
    auto* ag = new QGridLayout(accounts);
    int row = 0;
    // One row of labels for each level the picker walks through, and one for the report's own
    // level if the chain lacks it. AccountCode and AccountName dereference that level's label
    // without a test, so it has to exist.
    QList<int> levels = Kind.chain;
    if (!levels.contains(Kind.level))
        levels << Kind.level;
    for (int lvl : levels) {
        auto* code = new QLabel(accounts);
        code->setObjectName(QStringLiteral("LbCode") + QLatin1String(kLevelLabel[lvl]));
        auto* name = new QLabel(accounts);
        name->setObjectName(QStringLiteral("LbName") + QLatin1String(kLevelLabel[lvl]));
        for (QLabel* l : {code, name}) {
            l->setFrameShape(QFrame::StyledPanel);
            // A label has no double-click signal; the form's eventFilter sees the event and opens
            // the picker of that level.
            l->installEventFilter(this);
        }
        code->setMinimumWidth(110);
        name->setMinimumWidth(200);
        ag->addWidget(new QLabel(QStringLiteral("کد ") + QString::fromUtf8(kLevelWord[lvl]) + QStringLiteral(" :"), accounts), row, 0);
        ag->addWidget(code, row, 1);
        ag->addWidget(new QLabel(QStringLiteral("نام ") + QString::fromUtf8(kLevelWord[lvl]) + QStringLiteral(" :"), accounts), row, 2);
        ag->addWidget(name, row, 3);
        ++row;
        LbCode[lvl] = code;
        LbName[lvl] = name;
    }
    ag->setColumnStretch(3, 1);
    top->addWidget(accounts, 1);

    top->addWidget(NewReportPeriodLabels(this, AzLb, TaLb));

    auto* shown = ShownBox = new QGroupBox(QStringLiteral(" طريقه نمايش "), this);
    auto* sv = new QVBoxLayout(shown);
    CheckBox3 = ui::Named(new QCheckBox(QStringLiteral("شرح در سند"), shown), "CheckBox3");
    chkWithCloseSanad = ui::Named(new QCheckBox(QStringLiteral("همراه با سند بستن حساب ها"), shown), "chkWithCloseSanad");
    CheckBox3->setChecked(true);
    chkWithCloseSanad->setChecked(true);
    sv->addWidget(CheckBox3);
    sv->addWidget(chkWithCloseSanad);
    top->addWidget(shown);

    auto* commands = new QVBoxLayout;
    BitBtn3 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر F5"), this), "BitBtn3");
    BitBtn4 = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn5 = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BitBtn5");
    commands->addWidget(BitBtn3);
    commands->addWidget(BitBtn4);
    commands->addWidget(BitBtn5);
    top->addLayout(commands);
    root->addLayout(top);

    // The result table and its grid.
    Result.setObjectName(Kind.resultTable);
    // The fields are made here so that the grid binds to a table that has them; Compute makes them
    // anew at each run.
    CreateLedgerResult(Result);
    Grid1 = ui::Named(new grid::GridView(this), "Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->SetDataSet(&Result);
    Grid1->SetColumns({{QStringLiteral("Tash"), QStringLiteral("تشخيص"), 50, true, true},
                       {QStringLiteral("Mandeh"), QStringLiteral("مانده"), 120, true, true},
                       {QStringLiteral("S_Bestan"), QStringLiteral("بستانکار"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                       {QStringLiteral("S_Bedeh"), QStringLiteral("بدهکار"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                       {QStringLiteral("NOTE"), QStringLiteral("شرح"), 300, true, true},
                       {QStringLiteral("ShDate"), QStringLiteral("تاريخ"), 80, true, true},
                       {QStringLiteral("M_Num"), QStringLiteral("سند"), 60, true, true}});
    Grid1->SetFooterVisible(true);
    Grid1->SetFilterRowVisible(true);
    Grid1->SetLayoutName(Kind.name, QStringLiteral("cxGrid1"));
    // Worked out when the grid asks for it, so the export takes the name of the account shown at
    // that moment.
    Grid1->SetExportName([this] { return Report().exportWord + AccountName(); });
    Grid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    if (Kind.selectedSums)
        Grid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (Kind.colourRows)
        // A balance running against the account's nature: red.
        Grid1->SetRowColours([this](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
            const QString tash = ds.ViewValue(viewRow, ds.FieldByName(u"Tash").Index()).toString();
            // AccStatus is read at each drawing and comes from the picked account: 0 for a debit
            // nature, 1 for a credit one. With 0 a row on the credit side turns red; a row with a
            // zero balance carries neither side and stays plain.
            if ((tash == QStringLiteral("بس") && AccStatus == 0) || (tash == QStringLiteral("بد") && AccStatus == 1)) {
                background = QColor(255, 79, 79);
                text = QColor(128, 0, 64);
                return true;
            }
            return false;
        });
    grid::InstallGridMenu(*Grid1);

    Grid1->installEventFilter(this);
    root->addWidget(Grid1, 1);

    // The brought-forward and the period totals.
    TotalsPanel = ui::Named(new QWidget(this), "TotalsPanel");
    auto* totals = new QGridLayout(TotalsPanel);
    totals->setContentsMargins(0, 0, 0, 0);
    EdBedehAzGhabl = amountBox(this, "EdBedehAzGhabl");
    EdBestanAzGhabl = amountBox(this, "EdBestanAzGhabl");
    EdMandehAzGhabl = amountBox(this, "EdMandehAzGhabl");
    LaTash = new QLabel(this);
    // The object name depends on the level, while the code reaches the label through the same
    // pointer at every level.
    LaTash->setObjectName(Kind.level == 4 ? QStringLiteral("LaTash") : QStringLiteral("Label10"));
    EdBedeh = amountBox(this, "EdBedeh");
    EdBestan = amountBox(this, "EdBestan");
    EdMandeh = amountBox(this, "EdMandeh");
    Label22 = ui::Named(new QLabel(this), "Label22");
    totals->addWidget(ui::Named(new QLabel(QStringLiteral("مانده ابتدای دوره"), this), "LbBrought"), 0, 0);
    ui::CaptionCells(totals, this, 0, 1,
                     {{QStringLiteral("بدهکار :"), EdBedehAzGhabl},
                      {QStringLiteral("بستانکار :"), EdBestanAzGhabl},
                      {QStringLiteral("مانده :"), EdMandehAzGhabl}});
    totals->addWidget(LaTash, 0, 7);
    totals->addWidget(new QLabel(Kind.level == 3 ? QStringLiteral("عملكرد حساب :") : QString(), this), 1, 0);
    ui::CaptionCells(totals, this, 1, 1,
                     {{QStringLiteral("جمع بدهکار"), EdBedeh},
                      {QStringLiteral("جمع بستانکار"), EdBestan},
                      {QStringLiteral("مانده پایان دوره :"), EdMandeh}});
    totals->addWidget(Label22, 1, 7);
    if (Kind.selectedSums) {
        SelectedBede = amountBox(this, "SelectedBede");
        SelectedBestan = amountBox(this, "SelectedBestan");
        SelectedMande = amountBox(this, "SelectedMande");
        totals->addWidget(new QLabel(QStringLiteral("جمع رديف هاي انتخابي "), this), 2, 0);
        ui::CaptionCells(totals, this, 2, 1,
                         {{QStringLiteral("بدهکار :"), SelectedBede},
                          {QStringLiteral("بستانکار :"), SelectedBestan},
                          {QStringLiteral("مانده :"), SelectedMande}});
    }
    totals->setColumnStretch(8, 1);
    root->addWidget(TotalsPanel);

    // The footer strip: the screen's keys.
    cxHeader1 = ui::Named(new QFrame(this), "cxHeader1");
    cxHeader1->setFrameShape(QFrame::StyledPanel);
    auto* fh = new QHBoxLayout(cxHeader1);
    fh->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < Kind.keys.size(); ++i) {
        auto* b = new QPushButton(Kind.keys[i].caption, cxHeader1);
        b->setObjectName(QStringLiteral("cxHeader1Section%1").arg(i));
        b->setFlat(true);
        // A click on a key button leaves the focus where it was, so the grid goes on taking the
        // keyboard.
        b->setFocusPolicy(Qt::NoFocus);
        fh->addWidget(b, 1);
        // The button captures the index and runs the same Kind.keys entry as the keyboard does in
        // keyPressEvent.
        connect(b, &QPushButton::clicked, this, [this, i] { run(Kind.keys[i]); });
    }
    root->addWidget(cxHeader1);

    // The account picker.
    P_code = ui::Named(new QFrame(this), "P_code");
    P_code->setFrameShape(QFrame::Box);
    // The picker floats over the grid outside the form's layout; without a filled background the
    // widgets beneath would show through.
    P_code->setAutoFillBackground(true);
    auto* cv = new QVBoxLayout(P_code);
    auto* caption = new QLabel(QStringLiteral("انتخاب حساب"), P_code);
    QFont strong = caption->font();
    strong.setBold(true);
    caption->setFont(strong);
    caption->setAlignment(Qt::AlignCenter);
    cv->addWidget(caption);
    auto* sg = new QGridLayout;
    SEdit2 = ui::Named(new QLineEdit(P_code), "SEdit2");
    SEdit3 = ui::Named(new ui::LatinEdit(P_code), "SEdit3");
    SEdit3->setLayoutDirection(Qt::LeftToRight);
    ui::CaptionCells(sg, P_code, 0, 0, {{QStringLiteral("عنوان حساب :"), SEdit2}});
    ui::CaptionCells(sg, P_code, 1, 0, {{QStringLiteral("شماره حساب :"), SEdit3}});
    cv->addLayout(sg);
    MsCode.SetConnection(&company());
    // Acc_Level and Status are not shown in the grid but must stay in the list: SelectAccount
    // decides its next step from the first and takes the account's nature from the second.
    MsCode.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name, Acc_Level, Status FROM dbo.LedgerPickList(:Lvl, :Parent, :Ordered)"));
    DbGrid1 = ui::Named(new grid::GridView(P_code), "DbGrid1");
    DbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrid1->SetDataSet(&MsCode);
    DbGrid1->SetColumns({{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 260, true, true},
                         {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true}});
    DbGrid1->installEventFilter(this);
    cv->addWidget(DbGrid1, 1);
    auto* pb = new QHBoxLayout;
    dxButton2 = ui::Named(new QPushButton(QStringLiteral("انتخاب"), P_code), "dxButton2");
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_code), "dxButton1");
    pb->addStretch(1);
    pb->addWidget(dxButton2);
    pb->addWidget(dxButton1);
    cv->addLayout(pb);
    P_code->resize(440, 420);
    P_code->hide();
    for (QLineEdit* e : {SEdit2, static_cast<QLineEdit*>(SEdit3)})
        e->installEventFilter(this);
    connect(SEdit2, &QLineEdit::textChanged, this, [this](const QString& t) {
        FilterStr = t.trimmed();
        ApplySearchFilter(FilterStr, &MsCode, QStringLiteral("Acc_Name"));
    });
    connect(SEdit3, &QLineEdit::textChanged, this, [this](const QString& t) {
        ApplySearchFilter(t.trimmed(), &MsCode, QStringLiteral("Acc_Code"));
    });
    connect(dxButton2, &QPushButton::clicked, this, &TFAccountReport::SelectAccount);
    connect(dxButton1, &QPushButton::clicked, this, &TFAccountReport::pickerBack);
    connect(DbGrid1, &QAbstractItemView::doubleClicked, this, &TFAccountReport::SelectAccount);

    // The period panel.
    const TReportPeriodPanel panel = NewReportPeriodPanel(this, Kind.searchEdits, "BitBtn1", "BitBtn2", Kind.modeCaptions);
    PSearchOption = panel.frame;
    PeriodLayout = panel.layout;
    AzEdit = panel.from;
    TaEdit = panel.to;
    Edit1 = panel.text;
    SEdit1 = panel.price;
    RadioGroup1 = panel.mode;
    BitBtn1 = panel.accept;
    BitBtn2 = panel.back;
    connect(BitBtn1, &QPushButton::clicked, this, &TFAccountReport::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFAccountReport::periodBack);

    // The F5 button shares the handler of the panel's accept button: the date edits keep their
    // values while the panel is hidden, so the last period is simply computed again.
    connect(BitBtn3, &QPushButton::clicked, this, &TFAccountReport::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // Connected to clicked rather than toggled, so that setChecked from code doesn't flip the
    // column.
    connect(CheckBox3, &QCheckBox::clicked, this,
            [this] { Grid1->SetColumnVisible(QStringLiteral("NOTE"), !Grid1->IsColumnShown(QStringLiteral("NOTE"))); });
    connect(Grid1, &QAbstractItemView::doubleClicked, this, &TFAccountReport::OpenVoucher);

    // Only a default: the steps of LedgerOpening write over these dates when the caller gives its
    // own.
    SetDefaultReportPeriod(AzEdit, TaEdit);
    resize(980, 640);
}

// Makes the two labels that show the accepted period and hands them back through the references.
// Only the event filter is installed here; what a double-click does is up to the eventFilter of
// the form passed in.
QGroupBox* NewReportPeriodLabels(QWidget* form, QLabel*& from, QLabel*& to)
{
    auto* period = new QGroupBox(QStringLiteral("  محدوده تاريخ  "), form);
    auto* pg = new QGridLayout(period);
    from = ui::Named(new QLabel(period), "AzLb");
    to = ui::Named(new QLabel(period), "TaLb");
    for (QLabel* l : {from, to}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(form);
    }
    ui::CaptionRows(pg, period, 0, 0, {{QStringLiteral("از تاريخ :"), from}, {QStringLiteral("تا تاريخ :"), to}});
    return period;
}

// Builds the period panel hidden and returns its parts; the caller connects the two buttons, and
// the form passed in receives the edits' key events. The text and amount edits are made only with
// searches true, and always as a pair, which is why callers may test one for both.
TReportPeriodPanel NewReportPeriodPanel(QWidget* form, bool searches, const char* acceptName, const char* backName,
                                        const QStringList& modes)
{
    TReportPeriodPanel p;
    p.frame = ui::Named(new QFrame(form), "PSearchOption");
    p.frame->setFrameShape(QFrame::Box);
    p.frame->setAutoFillBackground(true);
    auto* pv = p.layout = new QVBoxLayout(p.frame);
    auto* dg = new QGridLayout;
    p.from = ui::Named(new ui::SolarDateEdit(p.frame, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit");
    p.to = ui::Named(new ui::SolarDateEdit(p.frame, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit");
    ui::CaptionRows(dg, p.frame, 0, 0, {{QStringLiteral("از تاريخ :"), p.from}, {QStringLiteral("تا تاريخ :"), p.to}});
    p.from->installEventFilter(form);
    p.to->installEventFilter(form);
    if (searches) {
        p.text = ui::Named(new QLineEdit(p.frame), "Edit1");
        p.price = ui::Named(new ui::CurrencyEdit(p.frame), "SEdit1");
        p.price->SetDecimals(0);
        ui::CaptionRows(dg, p.frame, 2, 0,
                        {{QStringLiteral("جستجو در شرح :"), p.text}, {QStringLiteral("جستجو در مبلغ :"), p.price}});
        p.text->installEventFilter(form);
        p.price->installEventFilter(form);
    }
    pv->addLayout(dg);
    // The position of a caption is the mode number Compute sends to the database, so the order
    // matters: the second caption gives mode 1. Captions passed in modes replace the three default
    // ones and must keep to the numbers their database function expects.
    p.mode = new ui::RadioGroup(QStringLiteral("  نحوه گزارش گيري  "),
                                modes.isEmpty() ? QStringList{QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سند هاي قطعي"),
                                                              QStringLiteral("فقط سندهاي تراز")}
                                                : modes,
                                p.frame);
    p.mode->setObjectName(QStringLiteral("RadioGroup1"));
    p.mode->SetItemIndex(0);
    pv->addWidget(p.mode);
    auto* ob = new QHBoxLayout;
    p.accept = ui::Named(new QPushButton(QStringLiteral("قبول"), p.frame), acceptName);
    p.back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), p.frame), backName);
    ob->addStretch(1);
    ob->addWidget(p.accept);
    ob->addWidget(p.back);
    pv->addLayout(ob);
    p.frame->resize(340, searches ? 320 : 250);
    p.frame->hide();
    return p;
}

std::function<void(const QString&, const QVariant&)> ReportQueryParams(report::Report& r, const QString& query)
{
    // A report without this query gets a setter that does nothing, so the caller can set its
    // values without asking first.
    if (!r.DataSetNames().contains(query, Qt::CaseInsensitive))
        return [](const QString&, const QVariant&) {};
    // The setter keeps a pointer into the report's own parameter list: it must not be used after
    // the report is gone or another one is loaded into it.
    db::ParamList* p = &r.Params(query);
    return [p](const QString& n, const QVariant& v) {
        // A parameter the report doesn't declare is skipped, so one list of calls serves reports
        // with different parameters.
        if (db::Param* x = p->Find(n))
            x->SetValue(v);
    };
}

QDate ReportPeriodBound(const QString& solar, bool start)
{
    // The text is tested before it is converted. A blank or malformed bound opens the range on
    // that side instead of emptying it: as a start it becomes 1970-01-01, as an end 2050-01-01.
    const QDate d = IsValidFarsiDate(solar.trimmed()) ? FarsiStrToDate(solar.trimmed()) : QDate();
    return d.isValid() ? d : start ? QDate(1970, 1, 1) : QDate(2050, 1, 1);
}

QVariant ReportPrintDate(const QString& solar)
{
    // No open bound is put in here, unlike ReportPeriodBound: the variant holds a date for a valid
    // text and a string otherwise, so its type depends on the label.
    return IsValidFarsiDate(solar.trimmed()) ? QVariant(FarsiStrToDate(solar.trimmed())) : QVariant(QStringLiteral("Default"));
}

void SetDefaultReportPeriod(ui::SolarDateEdit* from, ui::SolarDateEdit* to)
{
    // From the year's first day ("BY") or so many days ago, to the session's report end.
    const QDate today = sys::Clock::Today();
    // The option is compared trimmed and without regard to case. With any other value the start
    // counts back from today: a RepAccount_DayAgo of 30 gives the date 30 days ago.
    from->SetDate(DateToFarsiStr(CompanyOptions().RepAccount_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                     ? YearBeginDate.date()
                                     : today.addDays(-CompanyOptions().RepAccount_DayAgo)));
    to->SetDate(DateToFarsiStr(YearEndDate.date()));
}

// The labels are the only record of the chosen account. The level is that of Report(), not of
// Kind, so a kind returned there must have a level whose labels the constructor made.
QString TFAccountReport::AccountCode() const { return LbCode.value(Report().level)->text().trimmed(); }
QString TFAccountReport::AccountName() const { return LbName.value(Report().level)->text().trimmed(); }

void TFAccountReport::FormShow()
{
    // The layout is restored first, so that the stretch of the note column is applied to the
    // restored columns.
    Grid1->RestoreLayout();
    stretch(Grid1, QStringLiteral("NOTE"));
    // Read by pickerBack and by the Escape key, which behave differently on the first picker;
    // pickerBack clears it.
    opening_ = true;
    // A caller's drill-down has computed already; otherwise the picker's top level.
    if (!entered_)
        OpenStart();
}

// The chain must hold at least one level: first() has no fallback for an empty list.
void TFAccountReport::OpenStart() { OpenPicker(Kind.chain.first()); }

void TFAccountReport::resizeEvent(QResizeEvent* e)
{
    // The two panels belong to no layout, so nothing but this keeps them in the middle when the
    // form changes size.
    TQxForm::resizeEvent(e);
    centrePanels();
}

void TFAccountReport::centrePanels()
{
    for (QFrame* p : {P_code, PSearchOption})
        ui::CentreInParent(p);
}

void TFAccountReport::showPanel(QFrame* panel)
{
    // Makes the panel modal within the form: its siblings are disabled, and their children with
    // them, until hidePanel enables them again. The panel itself is enabled here, since an earlier
    // showPanel for the other panel has disabled it.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(w == panel);
    centrePanels();
    panel->show();
    // The panel overlaps its siblings, so it has to be brought above them.
    panel->raise();
}

// With enable false the rest of the form stays disabled, which suits a caller that puts up the
// other panel next, as SelectAccount does.
void TFAccountReport::hidePanel(QFrame* panel, bool enable)
{
    // Hidden before the loop. The loop passes over both panels, separate windows and hidden
    // widgets; isVisibleTo asks about visibility relative to the form, so it also works while the
    // form itself is not yet shown.
    panel->hide();
    if (enable)
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != P_code && w != PSearchOption && !w->isWindow() && w->isVisibleTo(this))
                w->setEnabled(true);
}

void TFAccountReport::OpenPicker(int level)
{
    // Marks a choice begun but not accepted: Print sees it and runs BitBtn1Click first, which
    // clears it.
    TEST_MOD = true;
    pickerLevel_ = level;
    FilterStr.clear();
    {
        // Clearing the edits would send textChanged and filter the list of the previous level,
        // which is about to be closed.
        const QSignalBlocker b2(SEdit2), b3(SEdit3);
        SEdit2->clear();
        SEdit3->clear();
    }
    // The parent is the code chosen one step up the chain. With a chain of 2, 3, 4, level 3 is at
    // 1 and takes the code in the label of level 2; level 2 is at 0, has no parent, and the
    // parameter is set to null below.
    const int at = Kind.chain.indexOf(level);
    const QString parent = at > 0 ? LbCode.value(Kind.chain.at(at - 1))->text().trimmed() : QString();
    TryDatabase(objectName(), {}, [&] {
        // The last search must go before the list is opened again, or it would hide accounts of
        // the new level.
        MsCode.SetFiltered(false);
        MsCode.SetFilter(QString());
        MsCode.Close();
        MsCode.ParamByName(u"Lvl").SetAsInteger(level);
        if (at > 0)
            MsCode.ParamByName(u"Parent").SetAsString(parent);
        else
            MsCode.ParamByName(u"Parent").Clear();
        MsCode.ParamByName(u"Ordered").SetAsBoolean(Kind.ordered);
        MsCode.Open();
    });
    // On the account the label already shows.
    if (MsCode.Active() && !LbCode.value(level)->text().trimmed().isEmpty())
        MsCode.Locate(u"Acc_Code", LbCode.value(level)->text().trimmed());
    DbGrid1->SyncSelection();
    stretch(DbGrid1, QStringLiteral("Acc_Name"));
    showPanel(P_code);
    // The focus comes last: the edit can't take it before showPanel has enabled and shown its
    // panel.
    SEdit2->setFocus();
}

// The picker for a plain list instead of the chart's levels. No parameter is set, so the SQL in
// MsCode must need none from here, and pickerLevel_ is left as it was. The code in locate is the
// row to stand on, empty for none.
void TFAccountReport::OpenListPicker(const QString& locate)
{
    TEST_MOD = true;
    FilterStr.clear();
    {
        const QSignalBlocker b2(SEdit2), b3(SEdit3);
        SEdit2->clear();
        SEdit3->clear();
    }
    TryDatabase(objectName(), {}, [&] {
        MsCode.SetFiltered(false);
        MsCode.SetFilter(QString());
        MsCode.Close();
        MsCode.Open();
    });
    if (MsCode.Active() && !locate.isEmpty())
        MsCode.Locate(u"Acc_Code", locate);
    DbGrid1->SyncSelection();
    // The list is expected to have a P_Name column; without one stretch does nothing.
    stretch(DbGrid1, QStringLiteral("P_Name"));
    showPanel(P_code);
    SEdit2->setFocus();
}

void TFAccountReport::clearBelow(int level)
{
    // Accounts chosen below the given level belonged to the former parent, so their labels are
    // emptied: choosing at level 2 clears 3 and 4. Both maps are filled together in the
    // constructor, so a key of one is found in the other.
    for (auto it = LbCode.begin(); it != LbCode.end(); ++it)
        if (it.key() > level) {
            it.value()->clear();
            LbName.value(it.key())->clear();
        }
}

void TFAccountReport::SelectAccount()
{
    // The level is taken from the chosen row itself, not from pickerLevel_. A closed or empty list
    // gives 0, which shows the kind's message and starts again from the top of the chain.
    const int level = MsCode.Active() && !MsCode.IsEmpty() ? MsCode.FieldByName(u"Acc_Level").AsInteger() : 0;
    if (level == 0) {
        ShowMsg(Kind.emptyMessage);
        OpenPicker(Kind.chain.first());
        return;
    }
    LbCode.value(level)->setText(MsCode.FieldByName(u"Acc_Code").AsString().trimmed());
    LbName.value(level)->setText(MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    // Done before the next picker opens, so that no label of a lower level is left from another
    // account.
    clearBelow(level);
    if (level == Kind.level) {
        // A blank or non-numeric status reads as 0, the debit nature.
        AccStatus = MsCode.FieldByName(u"Status").AsString().trimmed().toInt();
        // The form stays disabled, since the period panel takes over at once.
        hidePanel(P_code, false);
        OpenPeriod();
        return;
    }
    const int at = Kind.chain.indexOf(level);
    // With a chain of 2, 3, 4 and a choice at level 2, the position is 0 and the next picker is
    // that of level 3. Past the chain's end the report's own level is taken.
    OpenPicker(Kind.chain.value(at + 1, Kind.level));
}

void TFAccountReport::pickerBack()
{
    // Kept before it is cleared, because both decisions below depend on the state at entry.
    const bool wasOpening = opening_;
    opening_ = false;
    hidePanel(P_code, !wasOpening || Kind.level == 4);
    if (!wasOpening)
        BitBtn5->setFocus();
}

void TFAccountReport::OpenPeriod()
{
    TEST_MOD = true;
    // The mode and the searches start afresh each time, while the dates stay, so the next account
    // is offered the period used last.
    RadioGroup1->SetItemIndex(0);
    // The amount edit is made together with Edit1, so one test covers both.
    if (Edit1) {
        Edit1->clear();
        SEdit1->clear();
    }
    showPanel(PSearchOption);
    AzEdit->setFocus();
}

void TFAccountReport::periodBack()
{
    hidePanel(PSearchOption, true);
    BitBtn5->setFocus();
}

// The single way to a computation: the panel's accept button, the F5 button and key, Print and the
// last steps of LedgerOpening all come here.
void TFAccountReport::BitBtn1Click()
{
    TEST_MOD = false;
    // Tells FormShow that an account is already there, so that it doesn't open the picker over it.
    entered_ = true;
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
    // Copied only when both dates have passed: a refused date leaves the former period in the
    // labels, in agreement with the rows still shown.
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    // Both panels are closed whichever was open, since Ctrl+P can lead here from either one. The
    // form must be enabled again before the grid can take the focus below.
    hidePanel(PSearchOption, true);
    hidePanel(P_code, true);
    Compute();
    Grid1->setFocus();
}

void TFAccountReport::Compute()
{
    const QString code = AccountCode();
    const QDate from = boundOf(AzLb->text(), true), to = boundOf(TaLb->text(), false);
    // With no mode chosen the index is negative; it counts as 0, the first mode.
    const int mode = qMax(0, RadioGroup1->ItemIndex());
    const bool withClose = chkWithCloseSanad->isChecked();
    // Zeroed before the query, so that a failed read or an empty answer shows zeros and not the
    // sums of the previous account.
    BedGhabl = BesGhabl = SumBedeh = SumBestan = Currency();
    const TLedgerKind& report = Report();
    // The old rows go before the database is asked: if the fill fails, the grid is empty instead
    // of showing another account's lines.
    CreateLedgerResult(Result, ResultTicks);
    TryDatabase(objectName(), {}, [&] {
        const auto sums = company()
                              .Execute(QStringLiteral("SELECT Before_Bedeh::text, Before_Bestan::text, Bedeh::text, Bestan::text "
                                                      "FROM dbo.AccLedgerSums($1, $2, $3, $4, $5, $6)"),
                                       {code, from, to, mode, Sanad_Kind, withClose})
                              .rows;
        if (!sums.isEmpty()) {
            // The four columns are read by position, in the order of the SELECT above: debit and
            // credit before the period, then debit and credit within it.
            BedGhabl = money(sums.first().at(0));
            BesGhabl = money(sums.first().at(1));
            SumBedeh = money(sums.first().at(2));
            SumBestan = money(sums.first().at(3));
        }
        // The detail function also takes the tick filter.
        QVariantList args{code, from, to, mode, Edit1 ? Edit1->text().trimmed() : QString(),
                          QVariant::fromValue(SEdit1 ? SEdit1->TryValue().value_or(Currency()) : Currency()), Sanad_Kind, withClose};
        // Values are matched by position with the cast types in FillLedgerResult. There are eight
        // for each level, and the tick filter must be the ninth.
        if (report.level == 4)
            args << VerifyKind;
        // The running balance counts debit as positive: 300 debit and 500 credit brought forward
        // start it at -200, on the credit side.
        FillLedgerResult(Result, company(), report.function, args, BedGhabl - BesGhabl);
    });
    // Stands on the last line, where the running balance has reached its closing value.
    if (!Result.IsEmpty())
        Result.Last();
    Grid1->SyncSelection();
    stretch(Grid1, QStringLiteral("NOTE"));
    EdBedehAzGhabl->setText(CurrToGroupedStr(BedGhabl));
    EdBestanAzGhabl->setText(CurrToGroupedStr(BesGhabl));
    // Mandeh holds the size and M_Type the side: 0 debit, 1 credit, 2 none. With 300 debit and 500
    // credit, Mandeh is 200 and M_Type 1.
    if (BesGhabl < BedGhabl) {
        Mandeh = BedGhabl - BesGhabl;
        M_Type = 0;
        LaTash->setText(QStringLiteral("بد"));
    } else if (BedGhabl < BesGhabl) {
        Mandeh = BesGhabl - BedGhabl;
        M_Type = 1;
        LaTash->setText(QStringLiteral("بس"));
    } else {
        Mandeh = Currency();
        M_Type = 2;
        LaTash->setText(QStringLiteral("ندارد"));
    }
    EdMandehAzGhabl->setText(CurrToGroupedStr(Mandeh));
    EdBedeh->setText(CurrToGroupedStr(SumBedeh));
    EdBestan->setText(CurrToGroupedStr(SumBestan));
    Label22->setText(sideOf(SumBedeh, SumBestan));
    // The closing balance takes in the brought forward. Here credit is positive, against the sign
    // of the running balance, but only the size is shown. With 300 and 500 brought forward and
    // 1000 and 400 in the period, end is 900 - 1300 = -400, shown as 400.
    const Currency end = (BesGhabl + SumBestan) - (BedGhabl + SumBedeh);
    EdMandeh->setText(CurrToGroupedStr(end < Currency() ? -end : end));
    updateSelected();
}

void TFAccountReport::ShowStatementBroughtForward(Currency debit, Currency credit)
{
    // Kept as well as shown, because Print passes these two to the report. The side label, Mandeh
    // and M_Type are not touched here; StartStatementBalance sets them.
    BedGhabl = debit;
    BesGhabl = credit;
    showSides(EdBedehAzGhabl, EdBestanAzGhabl, EdMandehAzGhabl, debit, credit);
}

void TFAccountReport::StartStatementBalance(Currency debit, Currency credit)
{
    // Equal sums leave the side label blank, where Compute writes a word, and set M_Type to 2.
    LaTash->setText(debit > credit ? QStringLiteral("بد") : credit > debit ? QStringLiteral("بس") : QString());
    Mandeh = debit > credit ? debit - credit : credit - debit;
    M_Type = debit > credit ? 0 : credit > debit ? 1 : 2;
}

void TFAccountReport::ShowStatementClosing(Currency debit, Currency credit)
{
    // Nothing is added to the sums passed in: the balance shown is their plain difference, whereas
    // Compute adds the brought forward to its closing balance.
    SumBedeh = debit;
    SumBestan = credit;
    showSides(EdBedeh, EdBestan, EdMandeh, debit, credit);
    Label22->setText(sideOf(debit, credit));
}

void TFAccountReport::updateSelected()
{
    if (!SelectedBede)
        return;
    // The grid's selection model follows its model: followed anew after each computation.
    connect(Grid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFAccountReport::updateSelected,
            Qt::UniqueConnection);
    Currency d, c;
    // The field names come from Kind, so a result table with other debit and credit columns can be
    // summed too.
    const int fd = Result.FieldByName(Kind.debitField).Index(), fc = Result.FieldByName(Kind.creditField).Index();
    QSet<int> rows;
    // The selection lists cells, not rows: a row selected across seven columns appears seven
    // times. The set counts it once.
    for (const QModelIndex& i : Grid1->selectionModel()->selectedIndexes())
        rows.insert(Grid1->Model()->ViewRowOf(i));
    // -1 stands for an index that belongs to no row of the view, and must not be used to read a
    // value.
    rows.remove(-1);
    for (int r : rows) {
        d += db::ValueConv::AsCurrency(Result.ViewValue(r, fd));
        c += db::ValueConv::AsCurrency(Result.ViewValue(r, fc));
    }
    const Currency m = d - c;
    SelectedBede->setText(CurrToGroupedStr(d));
    SelectedBestan->setText(CurrToGroupedStr(c));
    SelectedMande->setText(CurrToGroupedStr(m < Currency() ? -m : m));
}

void TFAccountReport::OpenVoucher()
{
    // Reached by a double-click and by the keypad's plus; both open the voucher of the table's
    // current row, so there has to be one.
    if (!Result.Active() || Result.IsEmpty())
        return;
    // Without the voucher right of the set nothing opens.
    if ((Sanad_Kind == 2 ? UserAccess.FSanad2 : UserAccess.FSanad) == TAccessForms::NoAccess)
        return;
    const int m = Result.FieldByName(u"M_Num").AsInteger();
    if (Sanad_Kind == 2)
        ShowSanad2(m);
    else
        ShowSanad(m);
}

void TFAccountReport::Print()
{
    // A panel opened since the last run means the choices may differ from the rows shown, so they
    // are accepted and computed before printing.
    if (TEST_MOD)
        BitBtn1Click();
    TEST_MOD = false;
    if (!Result.Active() || Result.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    const TLedgerKind& report = Report();
    // An empty name means there is no report to load, and printing ends quietly.
    const QString name = FDM1->CreateSelectReport(report.report);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The query object's parameters, the period as dates ("Default" for a label that is no
    // valid date).
    {
        // Made only after LoadReport, because the setter points into the parameters of the loaded
        // report.
        const auto set = ReportQueryParams(r, report.reportQuery);
        const auto dateOf = ReportPrintDate;
        set(report.pCode, AccountCode());
        set(QStringLiteral("AzDate"), dateOf(AzLb->text()));
        set(QStringLiteral("taDate"), dateOf(TaLb->text()));
        set(report.pMode, qMax(0, RadioGroup1->ItemIndex()));
        set(report.pSet, Sanad_Kind);
        // Only a screen with the search edits sends the two search values; an amount that can't be
        // read goes as zero.
        if (Edit1) {
            set(QStringLiteral("Search_Text"), Edit1->text().trimmed());
            set(QStringLiteral("Search_Price"), SEdit1->TryValue().value_or(Currency()).ToString());
        }
        set(QStringLiteral("WithCloseVoucher"), chkWithCloseSanad->isChecked());
    }
    r.SetObjectText(report.tFrom, AzLb->text());
    r.SetObjectText(report.tTo, TaLb->text());
    r.SetObjectText(report.tName, AccountName());
    r.SetObjectText(report.tCode, AccountCode());
    // The stored sums, as last set by Compute or ShowStatementBroughtForward, are passed as text;
    // the database isn't asked for them again here.
    r.SetVariable(QStringLiteral("BED_GHABL"), BedGhabl.ToString());
    r.SetVariable(QStringLiteral("BES_GHABL"), BesGhabl.ToString());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFAccountReport::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*Grid1, f, this); }

void TFAccountReport::run(const TLedgerKey& k)
{
    switch (k.kind) {
    case TLedgerKey::Picker:
        OpenPicker(k.level);
        break;
    case TLedgerKey::Period:
        OpenPeriod();
        break;
    case TLedgerKey::Own:
        // For a key of this kind the level field is simply handed on, and OwnCommand gives it its
        // meaning.
        OwnCommand(k.level);
        break;
    }
}

bool TFAccountReport::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == AzLb || o == TaLb) {
            OpenPeriod();
            return true;
        }
        // A code or name label reacts only if its level is in the chain; the label of a level
        // added for the report alone opens nothing.
        for (auto it = LbCode.begin(); it != LbCode.end(); ++it)
            if ((o == it.value() || o == LbName.value(it.key())) && Kind.chain.contains(it.key())) {
                OpenPicker(it.key());
                return true;
            }
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == SEdit2 || o == SEdit3) {
        // Delete empties the whole search box, not one character, and so brings back the full
        // list.
        if (k->key() == Qt::Key_Delete) {
            static_cast<QLineEdit*>(o)->clear();
            return true;
        }
        // Enter goes from either box to the list, while Down goes first from the name box to the
        // number box and from there to the list.
        if (enter || (o == SEdit3 && k->key() == Qt::Key_Down)) {
            DbGrid1->setFocus();
            return true;
        }
        if (o == SEdit2 && k->key() == Qt::Key_Down) {
            SEdit3->setFocus();
            return true;
        }
    } else if (o == DbGrid1 && enter) {
        SelectAccount();
        return true;
    } else if (enter && (o == AzEdit || o == TaEdit || o == Edit1 || o == SEdit1)) {
        // Enter walks from the start date to the end date, the search text, the amount and the
        // accept button. Without the search edits it goes from the end date straight to the
        // button.
        if (o == AzEdit)
            TaEdit->setFocus();
        else if (o == TaEdit && Edit1)
            Edit1->setFocus();
        else if (o == Edit1)
            SEdit1->setFocus();
        else
            BitBtn1->setFocus();
        return true;
    } else if (o == Grid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        // Only the keypad's plus opens the voucher; the plus of the main keyboard is passed on.
        OpenVoucher();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void TFAccountReport::keyPressEvent(QKeyEvent* e)
{
    // Escape closes one layer at a time: the picker, then the period panel, and the screen itself
    // when neither is open.
    if (e->key() == Qt::Key_Escape) {
        if (P_code->isVisible()) {
            P_code->hide();
            if (!opening_) {
                hidePanel(P_code, true);
                BitBtn5->setFocus();
            }
        } else if (PSearchOption->isVisible()) {
            periodBack();
        } else {
            CloseScreen();
        }
        return;
    }
    // Print from any state: with the picker or the panel open it accepts the period first.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    // With a panel open the keys below are held back, so F5 or a screen key can't start a run
    // behind it.
    if (P_code->isVisible() || PSearchOption->isVisible()) {
        TQxForm::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_F5) {
        BitBtn1Click();
        return;
    }
    // Only the required modifiers are tested, and further ones don't matter: an entry without
    // modifiers also answers when Ctrl is held. The first match wins, so of two entries on one key
    // the one with more modifiers must come first.
    for (const TLedgerKey& k : Kind.keys)
        if (k.key == e->key() && (e->modifiers() & k.modifiers) == k.modifiers) {
            run(k);
            return;
        }
    TQxForm::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------

void CreateLedgerResult(db::MemTable& result, bool ticks)
{
    // The order of the fields is bound to the SELECT in FillLedgerResult: leaving out RID, Tash
    // and Mandeh, which are made while loading, the rest must match its columns one by one, as
    // LoadRunningRows requires.
    result.ClearFields();
    for (auto [name, k] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"RID", db::FieldKind::Integer}, {"M_Num", db::FieldKind::Integer}, {"ShDate", db::FieldKind::String},
             {"Acc_Code", db::FieldKind::String}, {"Type", db::FieldKind::Boolean}, {"S_Bedeh", db::FieldKind::Numeric},
             {"S_Bestan", db::FieldKind::Numeric}, {"NOTE", db::FieldKind::String}, {"Tash", db::FieldKind::String},
             {"Mandeh", db::FieldKind::Numeric}})
        result.AddField(QString::fromLatin1(name), k);
    // These two also serve as the sign that ticks are wanted: FillLedgerResult looks for SRecID
    // and adds both columns to its query.
    if (ticks) {
        result.AddField(QStringLiteral("RecVerify"), db::FieldKind::Boolean);
        result.AddField(QStringLiteral("SRecID"), db::FieldKind::String);
    }
    result.CreateTable();
}

void FillLedgerResult(db::MemTable& result, db::Connection& conn, const QString& function, const QVariantList& args,
                      Currency start)
{
    // The type of each argument by position, which tells the server exactly what each bound value
    // is. An argument added or moved in Compute needs the same change here.
    static const char* const types[] = {"text", "timestamp", "timestamp", "integer", "text", "numeric", "integer", "boolean", "text"};
    QStringList call;
    // Eight arguments give casts for $1 to $8, nine add the tick filter as text. The limit of 9 is
    // the length of the list of types.
    for (int i = 0; i < args.size() && i < 9; ++i)
        call << QStringLiteral("CAST($%1 AS %2)").arg(i + 1).arg(QLatin1String(types[i]));
    const bool ticks = result.FindField(u"SRecID") != nullptr;
    // The aliases stand in quotes because PostgreSQL folds unquoted names to lower case, and the
    // result's names must equal the table's fields exactly. The function's name can't be a bound
    // value, so it is written into the text; the arguments are bound.
    LoadRunningRows(conn, result,
                    QStringLiteral("SELECT M_Num AS \"M_Num\", coalesce(ShDate, '') AS \"ShDate\", Acc_Code AS \"Acc_Code\", "
                                   "Type AS \"Type\", Bedeh AS \"S_Bedeh\", Bestan AS \"S_Bestan\", coalesce(Note, '') AS \"NOTE\"%1 "
                                   "FROM dbo.%2(%3)")
                        .arg(ticks ? QStringLiteral(", RecVerify AS \"RecVerify\", btrim(SRecID) AS \"SRecID\"") : QString(),
                             function, call.join(QStringLiteral(", "))),
                    args, start,
                    {QStringLiteral("RID"), QStringLiteral("Tash"), QStringLiteral("Mandeh"), QStringLiteral("S_Bedeh"),
                     QStringLiteral("S_Bestan")});
}

TActionDef LedgerOpening(const TLedgerCall& call)
{
    static const char* const screens[] = {"", "", "TFRepKoll", "TFRepMoein", "TFRepTafzil"};
    // Keeps the index on a real screen: a level of 1 opens the one for 2, a level of 7 the one for
    // 4.
    const int level = qBound(2, call.level, 4);
    TActionDef def;
    def.formClass = QString::fromLatin1(screens[level]);
    // The name without its leading T: TFRepKoll is looked for as FRepKoll.
    def.findName = def.formClass.mid(1);
    def.find = call.replace ? TFindKind::Replace : TFindKind::Find;
    // The ledger's right for the caller's voucher set.
    def.right = [level, two = call.set == 2] {
        if (two)
            return level == 4 ? bool(UserAccess.FR_Tafzil2) : level == 3 ? bool(UserAccess.FR_Moein2) : bool(UserAccess.FR_Kol2);
        return level == 4 ? bool(UserAccess.FR_Tafzil) : level == 3 ? bool(UserAccess.FR_Moein) : bool(UserAccess.FR_Koll);
    };
    auto text = [](const QString& child, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Text, .target = child, .value = value};
    };
    // Comes before the step that computes, because Compute passes Sanad_Kind to the database.
    def.steps.push_back({.kind = TScreenStep::Field, .target = QStringLiteral("Sanad_Kind"), .value = call.set});
    def.steps.push_back(text(QStringLiteral("LbCode") + QLatin1String(kLevelLabel[level]), call.code.trimmed()));
    def.steps.push_back(text(QStringLiteral("LbName") + QLatin1String(kLevelLabel[level]), call.name.trimmed()));
    // The labels of the levels above from the chart's level lengths (they only place the
    // pickers).
    TryDatabase(QStringLiteral("LedgerOpening"), {}, [&] {
        // Each upper code is the beginning of the account's own. If level 2 has a length of 3 and
        // level 3 a length of 5, opening 1010203 at level 4 finds 101 and 10102. Opening at level
        // 2 finds no rows.
        const auto rows = company()
                              .Execute(QStringLiteral("SELECT l.Acc_Lvl, a.Acc_Code, ltrim(a.Acc_Name) FROM dbo.Accounting_Lvl l "
                                                      "JOIN dbo.Accounting_Code a ON a.Acc_Code = left($1, l.Lvl_Len) "
                                                      "WHERE l.Acc_Lvl < $2 AND l.Acc_Lvl >= 2 ORDER BY l.Acc_Lvl"),
                                       {call.code.trimmed(), level})
                              .rows;
        for (const auto& r : rows) {
            const int l = r.at(0).toInt();
            def.steps.push_back(text(QStringLiteral("LbCode") + QLatin1String(kLevelLabel[l]), r.at(1).toString()));
            // Opening at level 4, level 2 gets only its code and level 3 its code and name;
            // opening at level 3, level 2 gets both.
            if (l == 3 || level == 3)
                def.steps.push_back(text(QStringLiteral("LbName") + QLatin1String(kLevelLabel[l]), r.at(2).toString()));
        }
    });
    def.steps.push_back({.kind = TScreenStep::Hide, .target = QStringLiteral("P_code")});
    def.steps.push_back({.kind = TScreenStep::Hide, .target = QStringLiteral("PSearchOption")});
    // Without a date from the caller the edit keeps the default period set by the constructor.
    if (!call.from.isEmpty())
        def.steps.push_back(text(QStringLiteral("AzEdit"), call.from));
    if (!call.to.isEmpty())
        def.steps.push_back(text(QStringLiteral("TaEdit"), call.to));
    // Has to follow the steps that fill the labels and dates, since BitBtn1Click copies the dates
    // and computes at once from what it finds.
    def.steps.push_back({.kind = TScreenStep::Call, .target = QStringLiteral("BitBtn1Click")});
    def.steps.push_back({.kind = TScreenStep::Place});
    return def;
}

void OpenLedger(const TLedgerCall& call, TScreenOpener* opener)
{
    // Without an opener from the caller the general one is used; if there is none either, nothing
    // opens.
    if (!opener)
        opener = ScreenOpener();
    // Run, not OpenScreen: the ledger's right is tested before anything opens.
    if (opener)
        opener->Run(LedgerOpening(call));
}
