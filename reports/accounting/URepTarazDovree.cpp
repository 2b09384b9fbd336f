/*
 * Shows a periodic trial balance for the accounts directly under one chosen account: amounts
 * brought forward, movement within the period and closing remainders, each split into debit and
 * credit. One window class serves three account levels and takes its captions, depth and
 * drill-down targets from Kind. The user walks down the levels in the account picker and sets
 * dates in the period panel; AcceptPeriod or Compute then calls run, which fills Result from the
 * server. The grid, Print and the drill-downs all read Result, while the account and period labels
 * hold the accepted choices. A caller can skip the panels by setting the account codes and calling
 * InitForm before the window is shown.
 */
#include "reports/accounting/URepTarazDovree.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/USession.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/URecord.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountReport.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridModels.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UVoucherSetOpenings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by account level, which starts at 1, so entry 0 is an empty filler.
const char* const kWord[] = {"", "گـروه", "کـــل", "معين"};
const char* const kNameWord[] = {"", "گـروه", "کــــل", "معين"};
// The picker's colour at each level.
const int kPickerColour[] = {0, 12040119, 14201265, 14201281};

// A period label as the server takes it: the date, or the bounds the reports use for a
// label that is no valid date.
QDate boundOf(const QString& solar, bool start)
{
    // An empty or half-typed label gives the wide bound for its side: 1970-01-01 for a start,
    // 2050-01-01 for an end. InitForm relies on this, as it loads the voucher picker from the
    // labels before Compute has checked them.
    const QDate d = IsValidFarsiDate(solar.trimmed()) ? FarsiStrToDate(solar.trimmed()) : QDate();
    return d.isValid() ? d : start ? QDate(1970, 1, 1) : QDate(2050, 1, 1);
}

// The number holds blue in the high byte, then green, then red in the low byte, the reverse of the
// usual RGB order. For example 14201281 is hex D8B1C1, which gives red 193, green 177 and blue
// 216.
QColor delphiColour(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

// The opening flag, one per window class: set when a window of the class is shown,
// cleared by the account picker's back button.
QHash<QString, bool>& openingFlags()
{
    // Created on first use and shared by all windows of the program, so two open windows with the
    // same Kind.name read and clear the same flag. Looking up a name that was never set gives
    // false.
    static QHash<QString, bool> flags;
    return flags;
}

// The order is a contract: run appends its values in this order after the code and the name, and
// Print adds up the columns by position. A field added or moved here must be moved in both places
// too.
const QStringList kAmounts = {QStringLiteral("G_Bedeh"), QStringLiteral("G_Bestan"), QStringLiteral("D_Bedeh"),
                              QStringLiteral("D_Bestan"), QStringLiteral("M_Bedeh"), QStringLiteral("M_Bestan")};

// Gives a table the layout code, name, then the six amounts. Print builds its own table through
// the same function, so the rows it copies from Result have matching columns.
void createResult(db::MemTable& t)
{
    t.ClearFields();
    t.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("AccName"), db::FieldKind::String);
    for (const QString& f : kAmounts)
        t.AddField(f, db::FieldKind::Numeric);
    t.CreateTable();
}

} // namespace

TFRepTarazDovree::TFRepTarazDovree(const TTarazDovreeKind& kind, QWidget* owner) : TQxForm(owner), Kind(kind)
{
    // Kind.name is used three times: as the object name, as the key of the saved grid layout and
    // as the key of the opening flag. A new kind needs a name of its own, or it shares layout and
    // flag with another window.
    setObjectName(Kind.name);
    setWindowTitle(Kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    HelpContext = Kind.helpContext;
    auto* root = new QVBoxLayout(this);

    // The top panel: the chosen accounts, the display and computation choices, the commands.
    TopPanel = ui::Named(new QFrame(this), "TopPanel");
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    auto* accounts = new QGroupBox(QStringLiteral("  انتخاب حساب  "), TopPanel);
    auto* ag = new QGridLayout(accounts);
    // One code and name pair is made for each level down to the window's own, so the KM window has
    // levels 1 and 2. LbCode and LbName hold nothing for deeper levels, and code that looks up a
    // label must stay within Kind.level.
    for (int lvl = 1; lvl <= Kind.level; ++lvl) {
        auto* code = new QLabel(accounts);
        auto* name = new QLabel(accounts);
        code->setObjectName(QStringLiteral("LbCode%1").arg(lvl));
        name->setObjectName(QStringLiteral("LbName%1").arg(lvl));
        for (QLabel* l : {code, name}) {
            l->setFrameShape(QFrame::StyledPanel);
            // The filter lets a double click on either label reopen the picker at that label's
            // level; QLabel has no double-click signal to connect to.
            l->installEventFilter(this);
        }
        code->setMinimumWidth(100);
        name->setMinimumWidth(200);
        ag->addWidget(new QLabel(QStringLiteral("کد ") + QString::fromUtf8(kWord[lvl]) + QStringLiteral(" :"), accounts), lvl, 0);
        ag->addWidget(code, lvl, 1);
        ag->addWidget(new QLabel(QStringLiteral("نام ") + QString::fromUtf8(kNameWord[lvl]) + QStringLiteral(" :"), accounts), lvl, 2);
        ag->addWidget(name, lvl, 3);
        LbCode[lvl] = code;
        LbName[lvl] = name;
    }
    ag->setColumnStretch(3, 1);
    top->addWidget(accounts, 1);

    RG_Kind = new ui::RadioGroup(QStringLiteral(" طريقه نمايش "),
                                 {QStringLiteral("تمامي ركوردها"), QStringLiteral("ركوردهايي با مانده حساب بزرگتر از صفر")},
                                 TopPanel);
    RG_Kind->setObjectName(QStringLiteral("RG_Kind"));
    RG_Kind->SetItemIndex(0);
    auto* showBox = new QVBoxLayout;
    showBox->addWidget(RG_Kind);
    CheckBox3 = ui::Named(new QCheckBox(QStringLiteral(" شرح در سند"), TopPanel), "CheckBox3");
    CheckBox3->setChecked(true);
    showBox->addWidget(CheckBox3);
    top->addLayout(showBox);

    auto* computeBox = new QGroupBox(QStringLiteral("محاسبه گزارش"), TopPanel);
    auto* cv = new QVBoxLayout(computeBox);
    RG_Sanad = new ui::RadioGroup(QString(), {QStringLiteral("همه اسناد"), QStringLiteral("اسناد انتخابی")}, computeBox);
    RG_Sanad->setObjectName(QStringLiteral("RG_Sanad"));
    RG_Sanad->SetItemIndex(0);
    BtnSelectSanad = ui::Named(new QPushButton(QStringLiteral("انتخاب سند"), computeBox), "BtnSelectSanad");
    // Matches the starting mode, every voucher. sanadModeChanged enables the button when the
    // selected-vouchers mode is chosen.
    BtnSelectSanad->setEnabled(false);
    chkWithCloseSanad = ui::Named(new QCheckBox(QStringLiteral("همراه با سند بستن حساب ها"), computeBox), "chkWithCloseSanad");
    chkWithCloseSanad->setChecked(true);
    auto* cr = new QHBoxLayout;
    cr->addWidget(RG_Sanad);
    cr->addWidget(BtnSelectSanad);
    cv->addLayout(cr);
    cv->addWidget(chkWithCloseSanad);
    top->addWidget(computeBox);

    auto* commands = new QVBoxLayout;
    BitBtn3 = ui::Named(new QPushButton(Kind.computeCaption, TopPanel), "BitBtn3");
    BitBtn4 = NewPrintButton(TopPanel, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش   Ctrl+P"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn5 = ui::Named(new QPushButton(Kind.closeCaption, TopPanel), "BitBtn5");
    for (QWidget* b : {static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(BitBtn4), static_cast<QWidget*>(BitBtn5)})
        commands->addWidget(b);
    top->addLayout(commands);
    root->addWidget(TopPanel);

    // The strip above the grid: the period labels and the filter buttons.
    PeriodStrip = ui::Named(new QWidget(this), "PeriodStrip");
    auto* strip = new QHBoxLayout(PeriodStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    LB_AzDate = ui::Named(new QLabel(this), "LB_AzDate");
    LB_TaDate = ui::Named(new QLabel(this), "LB_TaDate");
    for (QLabel* l : {LB_AzDate, LB_TaDate}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
    }
    strip->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    strip->addWidget(LB_AzDate);
    strip->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    strip->addWidget(LB_TaDate);
    BtnFilter = ui::Named(new QPushButton(QStringLiteral("فيلتر"), this), "BtnFilter");
    BtnFilter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
    BtnClearFilter = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر"), this), "BtnClearFilter");
    for (QPushButton* b : {BtnFilter, BtnClearFilter}) {
        // Without focus of their own, the two buttons leave the keyboard focus where it was when
        // they are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        strip->addWidget(b);
    }
    strip->addStretch(1);
    root->addWidget(PeriodStrip);

    // The result and its grid.
    Result.setObjectName(QStringLiteral("FrxTaraz"));
    createResult(Result);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&Result);
    cxGrid1->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
                         {QStringLiteral("AccName"), QStringLiteral("نام حساب"), 220, true, true},
                         {QStringLiteral("G_Bedeh"), QStringLiteral("بده از قبل"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                         {QStringLiteral("G_Bestan"), QStringLiteral("بس از قبل"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                         {QStringLiteral("D_Bedeh"), QStringLiteral("بده طي دوره"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                         {QStringLiteral("D_Bestan"), QStringLiteral("بس طي دوره"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                         {QStringLiteral("M_Bedeh"), QStringLiteral("بده آخر دوره"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                         {QStringLiteral("M_Bestan"), QStringLiteral("بس آخر روره"), 120, true, true, grid::SummaryKind::Sum, kRialSumFormat}});
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetLayoutName(Kind.name, QStringLiteral("cxGrid1"));
    cxGrid1->SetExportName([] { return QStringLiteral("گزارش تراز دوره اي "); });
    cxGrid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*cxGrid1);
    // Lets eventFilter catch Enter and plus in the grid before the grid handles them itself.
    cxGrid1->installEventFilter(this);
    root->addWidget(cxGrid1, 1);

    // The strip of the drill-down keys.
    cxHeader1 = ui::Named(new QFrame(this), "cxHeader1");
    cxHeader1->setFrameShape(QFrame::StyledPanel);
    auto* fh = new QHBoxLayout(cxHeader1);
    fh->setContentsMargins(2, 2, 2, 2);
    auto* plus = ui::Named(new QPushButton(Kind.plusCaption, cxHeader1), "cxHeader1Section0");
    fh->addWidget(plus, 1);
    connect(plus, &QPushButton::clicked, this, &TFRepTarazDovree::OpenRowLedger);
    // The last level has no next window, so it gets no button for Enter; NextLevel tests the same
    // field for the key.
    if (!Kind.next.isEmpty()) {
        auto* enter = ui::Named(new QPushButton(Kind.enterCaption, cxHeader1), "cxHeader1Section1");
        fh->addWidget(enter, 1);
        connect(enter, &QPushButton::clicked, this, &TFRepTarazDovree::NextLevel);
    }
    for (QPushButton* b : cxHeader1->findChildren<QPushButton*>()) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    root->addWidget(cxHeader1);

    // The period panel, visible from the start.
    PSearchOption = ui::Named(new QFrame(this), "PSearchOption");
    PSearchOption->setFrameShape(QFrame::Box);
    PSearchOption->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(PSearchOption);
    PeriodEdits = ui::Named(new QWidget(PSearchOption), "PeriodEdits");
    auto* pe = new QVBoxLayout(PeriodEdits);
    pe->setContentsMargins(0, 0, 0, 0);
    auto* pcap = new QLabel(QStringLiteral("  محدوده تاريخ  "), PeriodEdits);
    pcap->setAlignment(Qt::AlignCenter);
    pe->addWidget(pcap);
    auto* dg = new QGridLayout;
    AzEdit = ui::Named(new ui::SolarDateEdit(PeriodEdits, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(PeriodEdits, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit");
    dg->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), PeriodEdits), 0, 0);
    dg->addWidget(AzEdit, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), PeriodEdits), 1, 0);
    dg->addWidget(TaEdit, 1, 1);
    pe->addLayout(dg);
    pv->addWidget(PeriodEdits);
    auto* fg = new QHBoxLayout;
    ED_Desc = ui::Named(new QLineEdit(PSearchOption), "ED_Desc");
    fg->addWidget(new QLabel(QStringLiteral("جستجو در شرح :"), PSearchOption));
    fg->addWidget(ED_Desc, 1);
    pv->addLayout(fg);
    auto* ob = new QHBoxLayout;
    BtnPeriodOk = ui::Named(new QPushButton(QStringLiteral("قبول"), PSearchOption), "BtnPeriodOk");
    BtnPeriodBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PSearchOption), "BtnPeriodBack");
    ob->addStretch(1);
    ob->addWidget(BtnPeriodOk);
    ob->addWidget(BtnPeriodBack);
    pv->addLayout(ob);
    PSearchOption->resize(340, 200);
    // Enter steps from the start date to the end date, then to the description, and there accepts
    // the panel; eventFilter does the stepping.
    for (QWidget* e : {static_cast<QWidget*>(AzEdit), static_cast<QWidget*>(TaEdit), static_cast<QWidget*>(ED_Desc)})
        e->installEventFilter(this);

    // The account picker.
    P_Code = ui::Named(new QFrame(this), "P_Code");
    P_Code->setFrameShape(QFrame::Box);
    P_Code->setAutoFillBackground(true);
    auto* kv = new QVBoxLayout(P_Code);
    auto* kcap = new QLabel(QStringLiteral("انتخاب حساب"), P_Code);
    QFont strong = kcap->font();
    strong.setBold(true);
    kcap->setFont(strong);
    kcap->setAlignment(Qt::AlignCenter);
    kv->addWidget(kcap);
    auto* sg = new QGridLayout;
    SEdit2 = ui::Named(new QLineEdit(P_Code), "SEdit2");
    SEdit3 = ui::Named(new ui::LatinEdit(P_Code), "SEdit3");
    SEdit3->setLayoutDirection(Qt::LeftToRight);
    sg->addWidget(new QLabel(QStringLiteral("عنوان حساب :"), P_Code), 0, 0);
    sg->addWidget(SEdit2, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("شماره حساب :"), P_Code), 1, 0);
    sg->addWidget(SEdit3, 1, 1);
    kv->addLayout(sg);
    MsCode.SetConnection(&FDM1->MSConnection1);
    // One query serves both orders. With ByName true the rows are sorted by name and then code;
    // with ByName false the CASE yields NULL for every row, so the code alone decides the order.
    MsCode.SetSQL(QStringLiteral("SELECT p.Acc_Code, p.Acc_Name, p.Acc_Level FROM dbo.LedgerPickList(:Lvl, :Parent) p "
                                 "ORDER BY CASE WHEN CAST(:ByName AS boolean) THEN p.Acc_Name END, ltrim(p.Acc_Code)"));
    DbGrid1 = ui::Named(new grid::GridView(P_Code), "DbGrid1");
    DbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrid1->SetDataSet(&MsCode);
    DbGrid1->SetColumns({{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 260, true, true},
                         {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true}});
    DbGrid1->installEventFilter(this);
    kv->addWidget(DbGrid1, 1);
    auto* kb = new QHBoxLayout;
    BtnPickOk = ui::Named(new QPushButton(QStringLiteral("قبول"), P_Code), "BtnPickOk");
    BtnPickBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_Code), "BtnPickBack");
    kb->addStretch(1);
    kb->addWidget(BtnPickOk);
    kb->addWidget(BtnPickBack);
    kv->addLayout(kb);
    P_Code->resize(440, 420);
    P_Code->hide();
    for (QLineEdit* e : {SEdit2, SEdit3})
        e->installEventFilter(this);

    S_Panel = new TVoucherPicker(this);

    // The wiring.
    connect(SEdit2, &QLineEdit::textChanged, this,
            [this](const QString& t) { ApplyPatternFilter(t.trimmed(), &MsCode, QStringLiteral("Acc_Name")); });
    connect(SEdit3, &QLineEdit::textChanged, this,
            [this](const QString& t) { ApplyPatternFilter(t.trimmed(), &MsCode, QStringLiteral("Acc_Code")); });
    connect(BtnPickOk, &QPushButton::clicked, this, &TFRepTarazDovree::ChooseAccount);
    connect(BtnPickBack, &QPushButton::clicked, this, &TFRepTarazDovree::pickerBack);
    connect(DbGrid1, &QAbstractItemView::doubleClicked, this, &TFRepTarazDovree::ChooseAccount);
    connect(BtnPeriodOk, &QPushButton::clicked, this, &TFRepTarazDovree::AcceptPeriod);
    connect(BtnPeriodBack, &QPushButton::clicked, this, &TFRepTarazDovree::periodBack);
    connect(BitBtn3, &QPushButton::clicked, this, &TFRepTarazDovree::Compute);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(BtnFilter, &QPushButton::clicked, this, &TFRepTarazDovree::OpenPeriod);
    connect(BtnClearFilter, &QPushButton::clicked, this, [this] {
        hidePanel(PSearchOption);
        clearNameFilter();
    });
    connect(CheckBox3, &QCheckBox::clicked, this,
            [this] { cxGrid1->SetColumnVisible(Kind.nameField, !cxGrid1->IsColumnShown(Kind.nameField)); });
    connect(RG_Sanad, &ui::RadioGroup::Changed, this, &TFRepTarazDovree::sanadModeChanged);
    connect(BtnSelectSanad, &QPushButton::clicked, this, [this] { showPanel(S_Panel); });
    // The list is stored before Compute, because run takes the vouchers from MSTableData1. The
    // window is enabled first so that the button can take the focus.
    S_Panel->Confirmed = [this](const QList<qint64>& nums) {
        MSTableData1 = nums;
        setWorking(true);
        BitBtn3->setFocus();
        Compute();
    };
    // Going back leaves the vouchers confirmed earlier in force and computes nothing.
    S_Panel->Back = [this] {
        setWorking(true);
        BitBtn3->setFocus();
    };

    // Fills the edits and not the period labels. The labels stay empty until AcceptPeriod copies
    // the edits or a caller sets them, and Compute refuses to run without them.
    SetDefaultPeriod(*AzEdit, *TaEdit);
    resize(1080, 640);
}

// The account whose children the report lists: the chosen code at the window's own level. At level
// 1 this is the group, and the rows are the accounts of level 2 under it.
QString TFRepTarazDovree::ParentCode() const
{
    return Kind.level == 1 ? SelectedGroup : Kind.level == 2 ? SelectedKoll : SelectedMoein;
}

// Does its set-up on the first showing only. If InitForm has run by then, the panels are not
// opened, as the caller has already settled the accounts.
void TFRepTarazDovree::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    setWindowTitle(Kind.caption);
    cxGrid1->RestoreLayout();
    // The name takes the width the amounts leave.
    const int name = cxGrid1->ModelColumn(Kind.nameField);
    // ModelColumn may find no such column, and a header section must exist before its resize mode
    // can be set.
    if (name >= 0 && name < cxGrid1->horizontalHeader()->count())
        cxGrid1->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
    if (Kind.period)
        openingFlags()[Kind.name] = true;
    if (initialised_)
        return;
    // The period panel behind the picker at the group level.
    if (Kind.period)
        showPanel(PSearchOption);
    // Opened after the period panel so that the picker is raised in front of it.
    OpenPicker(1);
}

void TFRepTarazDovree::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    centrePanels();
}

void TFRepTarazDovree::centrePanels()
{
    // The lower bound of 0 keeps a panel's top left corner in view when the window is smaller than
    // the panel. With a width of 400 and the 440 wide picker, the sum gives -20 and the panel is
    // placed at 0.
    for (QFrame* p : {P_Code, PSearchOption, static_cast<QFrame*>(S_Panel)})
        p->move(qMax(0, (width() - p->width()) / 2), qMax(0, (height() - p->height()) / 2));
}

// The top panel and the key strip (and, on GK and KM, the grid) while a panel is open.
void TFRepTarazDovree::setWorking(bool on)
{
    TopPanel->setEnabled(on);
    cxHeader1->setEnabled(on);
    // On level 3 the grid is never disabled here, so its rows stay usable under an open panel. On
    // levels 1 and 2 it follows the top panel.
    if (Kind.level < 3 || on)
        cxGrid1->setEnabled(on);
}

void TFRepTarazDovree::showPanel(QFrame* panel)
{
    // The subsidiary level leaves the window working under the period panel (the periodic
    // ones) or under the account picker (the current ones).
    const bool keepsWorking = Kind.level == 3 && panel == (Kind.period ? static_cast<QFrame*>(PSearchOption) : P_Code);
    // Showing one panel does not hide another, which is how the period panel can wait behind the
    // picker. Nothing here enables the window again: the code that closes the panel must call
    // setWorking(true).
    if (!keepsWorking)
        setWorking(false);
    centrePanels();
    panel->show();
    panel->raise();
}

// Hides the panel and no more; it does not touch the enabled state that showPanel may have
// changed.
void TFRepTarazDovree::hidePanel(QFrame* panel) { panel->hide(); }

// Records a chosen account and drops everything below it, both in the labels and in the Selected
// codes. Choosing another group in the MT window, for example, empties the koll and the moein,
// since they belonged to the old group. The level must lie between 1 and Kind.level, as the labels
// are used without a test for null.
void TFRepTarazDovree::setLevelLabels(int level, const QString& code, const QString& name)
{
    LbCode.value(level)->setText(code);
    LbName.value(level)->setText(name);
    for (int l = level + 1; l <= Kind.level; ++l) {
        LbCode.value(l)->clear();
        LbName.value(l)->clear();
    }
    if (level == 1) {
        SelectedGroup = code;
        SelectedKoll.clear();
        SelectedMoein.clear();
    } else if (level == 2) {
        SelectedKoll = code;
        SelectedMoein.clear();
    } else {
        SelectedMoein = code;
    }
}

// Reads the accounts of one level under the parent chosen one level up, so setLevelLabels must
// have stored that parent first. Level 2 reads under SelectedGroup and level 3 under SelectedKoll.
void TFRepTarazDovree::loadCodes(int level, bool byName)
{
    const QString parent = level == 2 ? SelectedGroup : level == 3 ? SelectedKoll : QString();
    TryDatabase(objectName(), {}, [&] {
        // The old filter goes before the list is read again, so it cannot hide rows of the new
        // level. If a search box still has text, the filter is put back below, the name box taking
        // precedence over the code box.
        MsCode.SetFiltered(false);
        MsCode.SetFilter(QString());
        MsCode.Close();
        MsCode.ParamByName(u"Lvl").SetAsInteger(level);
        if (level > 1)
            MsCode.ParamByName(u"Parent").SetAsString(parent);
        else
            MsCode.ParamByName(u"Parent").Clear();
        // A group has no parent, so the parameter is set to NULL instead of an empty text.
        MsCode.ParamByName(u"ByName").SetAsBoolean(byName);
        MsCode.Open();
    });
    // The boxes' filters again over the list read anew.
    if (!SEdit2->text().trimmed().isEmpty())
        ApplyPatternFilter(SEdit2->text().trimmed(), &MsCode, QStringLiteral("Acc_Name"));
    else if (!SEdit3->text().trimmed().isEmpty())
        ApplyPatternFilter(SEdit3->text().trimmed(), &MsCode, QStringLiteral("Acc_Code"));
    DbGrid1->SyncSelection();
    const int c = DbGrid1->ModelColumn(QStringLiteral("Acc_Name"));
    if (c >= 0 && c < DbGrid1->horizontalHeader()->count())
        DbGrid1->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
}

// Opens the picker at the wanted level, or higher if the accounts above are not chosen yet. Asking
// for level 3 with no koll and no group falls to 2 and then to 1; the two tests must stay in this
// order for that to work.
void TFRepTarazDovree::OpenPicker(int level)
{
    // Marks that the choices may have changed since the last computation. Print tests the mark and
    // computes again first; AcceptPeriod clears it.
    TEST_MOD = true;
    level = qBound(1, level, Kind.level);
    if (level == 3 && SelectedKoll.isEmpty())
        level = 2;
    if (level == 2 && SelectedGroup.isEmpty())
        level = 1;
    pickerLevel_ = level;
    {
        // Clearing the boxes would otherwise fire textChanged and filter the list of the previous
        // level just before it is replaced.
        const QSignalBlocker b2(SEdit2), b3(SEdit3);
        SEdit2->clear();
        SEdit3->clear();
    }
    loadCodes(level, level > 1);
    QPalette p = P_Code->palette();
    p.setColor(QPalette::Window, delphiColour(kPickerColour[level]));
    P_Code->setPalette(p);
    showPanel(P_Code);
    // Comes after showPanel because eventFilter reloads the list on focus only while the picker is
    // visible. The focus on the code box brings the list into code order.
    SEdit3->setFocus();
}

// Takes the current row of the picker and either goes one level deeper or finishes. In the KM
// window a group row (level 1) leads to the picker for level 2, and a row of level 2 ends the
// choice.
void TFRepTarazDovree::ChooseAccount()
{
    if (!MsCode.Active() || MsCode.ViewRowCount() == 0) {
        // With an empty list nothing can be chosen. A kind with a message shows it and reopens the
        // same level; a kind without one ignores the request.
        if (!Kind.emptyListMessage.isEmpty()) {
            ShowMsg(Kind.emptyListMessage);
            OpenPicker(pickerLevel_);
        }
        return;
    }
    // The level comes from the row itself and not from pickerLevel_, so labels and codes are
    // stored where the account really belongs.
    const int level = MsCode.FieldByName(u"Acc_Level").AsInteger();
    setLevelLabels(level, MsCode.FieldByName(u"Acc_Code").AsString().trimmed(), MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    if (level >= Kind.level) {
        P_Code->hide();
        if (Kind.period)
            OpenPeriod();
        else
            Compute();
        return;
    }
    OpenPicker(level + 1);
}

// Leaves the picker without choosing. The first time after the window is shown this leads on to
// the period panel; later it closes both panels and gives the window back.
void TFRepTarazDovree::pickerBack()
{
    P_Code->hide();
    // A reference, so that clearing it below changes the shared flag and not a copy.
    bool& opening = openingFlags()[Kind.name];
    if (opening) {
        // The first showing: the period panel to the front; the top panel stays disabled
        // until it is accepted or dismissed.
        opening = false;
        PSearchOption->show();
        PSearchOption->raise();
        AzEdit->setFocus();
        return;
    }
    PSearchOption->hide();
    setWorking(true);
    BitBtn5->setFocus();
}

void TFRepTarazDovree::OpenPeriod()
{
    // Set even if the user later goes back without a change, so the next Print computes once more.
    TEST_MOD = true;
    P_Code->hide();
    showPanel(PSearchOption);
    AzEdit->setFocus();
}

// Dismisses the panel without reading the edits: the labels, and so the period of the report, stay
// as they were.
void TFRepTarazDovree::periodBack()
{
    PSearchOption->hide();
    setWorking(true);
    cxGrid1->setFocus();
}

// Takes over the period only when both dates are valid. A bad date brings a message, puts the
// focus in its box and leaves the panel open and the labels untouched.
void TFRepTarazDovree::AcceptPeriod()
{
    TEST_MOD = false;
    if (!IsValidFarsiDate(AzEdit->text().trimmed())) {
        ShowMsg(kMsgTarazBadFrom);
        AzEdit->setFocus();
        return;
    }
    if (!IsValidFarsiDate(TaEdit->text().trimmed())) {
        ShowMsg(kMsgTarazBadTo);
        TaEdit->setFocus();
        return;
    }
    LB_AzDate->setText(AzEdit->text().trimmed());
    LB_TaDate->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    // The voucher picker is given the new period too, so that it is loaded for the same dates as
    // the report. The labels must be set before this line, as both bounds are read from them.
    S_Panel->Load(Sanad_Kind, boundOf(LB_AzDate->text(), true), boundOf(LB_TaDate->text(), false));
    run();
    // Comes after run so that the description search works on the rows just read.
    applyNameFilter();
    setWorking(true);
    cxGrid1->setFocus();
}

// Computes from the labels and not from the edits in the period panel. A label without a valid
// date stops the work with a message and opens that panel.
void TFRepTarazDovree::Compute()
{
    if (LbCode.value(Kind.level)->text().trimmed().isEmpty())
        OpenPicker(Kind.level);
    if (!IsValidFarsiDate(LB_AzDate->text().trimmed())) {
        ShowMsg(kMsgTarazBadFromLabel);
        OpenPeriod();
        return;
    }
    if (!IsValidFarsiDate(LB_TaDate->text().trimmed())) {
        ShowMsg(kMsgTarazBadToLabel);
        OpenPeriod();
        return;
    }
    run();
    // If the picker is open, the focus stays in it and is not pulled to the grid.
    if (!P_Code->isVisible())
        cxGrid1->setFocus();
}

void TFRepTarazDovree::run()
{
    // The window's own list in the selected-vouchers mode (an empty one takes no voucher),
    // every voucher otherwise.
    const bool selected = RG_Sanad->ItemIndex() == 1;
    // No value means every voucher, while an empty list means none. With vouchers 12 and 15
    // confirmed the list is {12, 15}; in the selected mode with nothing confirmed yet, value_or
    // turns the missing value into an empty list.
    const TVoucherSelection chosen = selected ? TVoucherSelection(MSTableData1.value_or(QList<qint64>())) : std::nullopt;
    // Storing it back means that a run over every voucher also forgets the earlier selection.
    // Returning to the selected mode then starts from an empty list until the voucher picker is
    // confirmed.
    MSTableData1 = chosen;
    createResult(Result);
    TryDatabase(objectName(), {}, [&] {
        db::Query rows;
        rows.SetConnection(&FDM1->MSConnection1);
        rows.SetSQL(QStringLiteral("SELECT Acc_Code, AccName, G_Bedeh, G_Bestan, D_Bedeh, D_Bestan "
                                   "FROM dbo.usp_TarazDovreHeadings(CAST(:Headings AS text[]), CAST(:AzDate AS timestamp), "
                                   "CAST(:TaDate AS timestamp), CAST(:RepKind AS integer), CAST(:S_Type AS integer), "
                                   "CAST(:WithCloseVoucher AS integer), CAST(:SanadNums AS integer[]))"));
        // The server takes an array of headings, and this window sends its single parent account.
        // The choice to show only accounts with a remainder is sent as RepKind, so those rows are
        // left out by the server and not by a filter on Result.
        BindParams(rows, {{"Headings", db::ArrayText(QStringList{ParentCode()})},
                          {"AzDate", boundOf(LB_AzDate->text(), true)},
                          {"TaDate", boundOf(LB_TaDate->text(), false)},
                          {"RepKind", RG_Kind->ItemIndex() == 1 ? 1 : 0},
                          {"S_Type", Sanad_Kind},
                          {"WithCloseVoucher", chkWithCloseSanad->isChecked() ? 1 : 0},
                          {"SanadNums", SelectionParam(chosen)}});
        rows.Open();
        // The fields are looked up once; the references then give the values of whichever row the
        // loop has reached.
        const db::Field& fc = rows.FieldByName(u"Acc_Code");
        const db::Field& fn = rows.FieldByName(u"AccName");
        const db::Field& gd = rows.FieldByName(u"G_Bedeh");
        const db::Field& gc = rows.FieldByName(u"G_Bestan");
        const db::Field& dd = rows.FieldByName(u"D_Bedeh");
        const db::Field& dc = rows.FieldByName(u"D_Bestan");
        // Holds back the bound grid while rows are appended. It needs the matching EnableControls
        // after the loop.
        Result.DisableControls();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // The query returns only the brought-forward and period amounts. The closing pair is
            // worked out here from those four, so a change to how it is formed belongs in
            // TarazRemainder and not in the SQL.
            const TTarazRemainder m = TarazRemainder(gd.AsCurrency(), gc.AsCurrency(), dd.AsCurrency(), dc.AsCurrency());
            Result.AppendRecord({fc.AsString().trimmed(), fn.AsString(), QVariant::fromValue(gd.AsCurrency()),
                                 QVariant::fromValue(gc.AsCurrency()), QVariant::fromValue(dd.AsCurrency()),
                                 QVariant::fromValue(dc.AsCurrency()), QVariant::fromValue(m.debit),
                                 QVariant::fromValue(m.credit)});
        }
        Result.EnableControls();
    });
    if (Result.Active() && !Result.IsEmpty())
        Result.First();
    cxGrid1->SyncSelection();
    // Each run is entered in the activity log under the kind's own text. Without a signed-in user
    // there is no code to log, and the entry is skipped.
    if (!Session().UserCode.isEmpty())
        SabteUserActivity(Session().UserCode.toInt(), AcKindView, Kind.activity, QStringLiteral("0"));
}

// Searches the name column of Result, not the server, so changing the text does not need new rows.
// Blank text removes the filter through clearNameFilter, with whatever else that does for the
// kind.
void TFRepTarazDovree::applyNameFilter()
{
    const QString t = ED_Desc->text().trimmed();
    if (t.isEmpty())
        clearNameFilter();
    else
        ApplyPatternFilter(t, &Result, Kind.nameField);
}

void TFRepTarazDovree::clearNameFilter()
{
    Result.SetFiltered(false);
    Result.SetFilter(QString());
    // For kinds with this flag, removing the filter also returns to the mode of every voucher. The
    // radio button is clicked as a user would do it, and only if that mode is not already on.
    if (Kind.clearFilterResetsVouchers && RG_Sanad->ItemIndex() != 0)
        RG_Sanad->Button(0)->click();
}

// Choosing the selected vouchers opens the voucher picker with no ticks and switches the
// closing-voucher option off, since the list itself then decides which vouchers count. Going back
// to every voucher enables the option again but does not restore its tick.
void TFRepTarazDovree::sanadModeChanged(int index)
{
    if (index == 1) {
        S_Panel->ClearTicks();
        chkWithCloseSanad->setChecked(false);
        chkWithCloseSanad->setEnabled(false);
        BtnSelectSanad->setEnabled(true);
        showPanel(S_Panel);
    } else {
        chkWithCloseSanad->setEnabled(true);
        BtnSelectSanad->setEnabled(false);
    }
}

// Opens the report on accounts given by the caller, who must set GAccCode, and KAccCode and
// MAccCode as far as the level needs them, beforehand. Each code is looked up in the list of its
// level; one that is not found opens the picker there, with the levels above already filled in.
void TFRepTarazDovree::InitForm()
{
    // Set before anything can return, so that showEvent does not open its panels over what is
    // decided here.
    initialised_ = true;
    if (GAccCode.trimmed().isEmpty())
        return;
    loadCodes(1, false);
    if (!MsCode.Locate(u"Acc_Code", GAccCode.trimmed())) {
        OpenPicker(1);
        return;
    }
    // Must come before the next loadCodes, which takes its parent from the code stored here.
    setLevelLabels(1, GAccCode.trimmed(), MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    if (Kind.level >= 2) {
        loadCodes(2, true);
        if (!MsCode.Locate(u"Acc_Code", KAccCode.trimmed())) {
            OpenPicker(2);
            return;
        }
        setLevelLabels(2, KAccCode.trimmed(), MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    }
    if (Kind.level >= 3) {
        loadCodes(3, true);
        if (!MsCode.Locate(u"Acc_Code", MAccCode.trimmed())) {
            OpenPicker(3);
            return;
        }
        setLevelLabels(3, MAccCode.trimmed(), MsCode.FieldByName(u"Acc_Name").AsString().trimmed());
    }
    // All codes were found, so neither panel is needed: the window is enabled and the report
    // computed at once, for the period in the labels.
    P_Code->hide();
    PSearchOption->hide();
    setWorking(true);
    S_Panel->Load(Sanad_Kind, boundOf(LB_AzDate->text(), true), boundOf(LB_TaDate->text(), false));
    Compute();
}

// Opens the trial balance one level deeper for the current row, with the same voucher set and
// period. It does nothing without a next window, without a row or without an opener; a Dispatcher
// set on this window is preferred to the general one.
void TFRepTarazDovree::NextLevel()
{
    if (Kind.next.isEmpty() || !Result.Active() || Result.IsEmpty())
        return;
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener)
        return;
    const QString row = Result.FieldByName(u"Acc_Code").AsString().trimmed();
    TTarazCall call{.form = Kind.next, .set = Sanad_Kind, .from = LB_AzDate->text(), .to = LB_TaDate->text()};
    call.group = LbCode.value(1)->text().trimmed();
    // The row is a child of the chosen account, so it fills the level below. From GK the row
    // becomes the koll under the labelled group; from KM the group and the koll come from the
    // labels and the row becomes the moein.
    if (Kind.level == 1) {
        call.koll = row;
    } else {
        call.koll = LbCode.value(2)->text().trimmed();
        call.moein = row;
    }
    opener->Run(TarazOpening(call));
}

void TFRepTarazDovree::OpenRowLedger()
{
    if (!Result.Active() || Result.IsEmpty())
        return;
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener)
        return;
    // The ledger level is that of the row and not of the window: the kinds below give 2, 3 and 4
    // for the window levels 1, 2 and 3.
    opener->Run(LedgerOpening({.level = Kind.ledgerLevel, .code = Result.FieldByName(u"Acc_Code").AsString().trimmed(),
                               .name = Result.FieldByName(Kind.nameField).AsString().trimmed(), .set = Sanad_Kind,
                               .from = LB_AzDate->text(), .to = LB_TaDate->text()}));
}

void TFRepTarazDovree::Print()
{
    // A panel was opened since the last accepted period, so the panels are closed and the rows
    // computed again before they are printed.
    if (TEST_MOD) {
        PSearchOption->hide();
        P_Code->hide();
        setWorking(true);
        Compute();
    }
    TEST_MOD = false;
    // Counts the rows left after filtering, so a filter that hides everything also ends with the
    // message.
    if (!Result.Active() || Result.ViewRowCount() == 0) {
        ShowMsg(kMsgTarazNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepTaraz_D"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The rows the name filter left, and their sums.
    db::MemTable shown;
    shown.setObjectName(QStringLiteral("FrxTaraz"));
    createResult(shown);
    // The report reads a separate table, which leaves Result, its filter and the grid's current
    // row out of the printing.
    CopyShownRows(Result, shown);
    Currency sums[6];
    // Columns 0 and 1 are the code and the name, so the amounts start at 2. The sums follow
    // kAmounts: 0 and 1 are brought forward, 2 and 3 the period, 4 and 5 the closing remainders.
    for (int r = 0; r < shown.AllRowCount(); ++r)
        for (int i = 0; i < 6; ++i)
            sums[i] += db::ValueConv::AsCurrency(shown.AllRow(r).value(2 + i));
    report::Report& rep = FDM1->frxReport1;
    rep.SetDataSet(QStringLiteral("FrxTaraz"), &shown);
    rep.BindBand(QStringLiteral("MasterData1"), QStringLiteral("FrxTaraz"));
    rep.SetVariable(QStringLiteral("SBed"), sums[4].ToString());
    rep.SetVariable(QStringLiteral("SBes"), sums[5].ToString());
    rep.SetVariable(QStringLiteral("BedKol"), sums[2].ToString());
    rep.SetVariable(QStringLiteral("BesKol"), sums[3].ToString());
    rep.SetVariable(QStringLiteral("AccCode"), ParentCode());
    rep.SetVariable(QStringLiteral("Accname"), LbName.value(Kind.level)->text());
    // These two are calendar dates converted from the labels, while FAzDate and FTaDate below
    // carry the solar text as the user sees it.
    rep.SetVariable(QStringLiteral("AzDate"), boundOf(LB_AzDate->text(), true).toString(QStringLiteral("yyyy/MM/dd")));
    rep.SetVariable(QStringLiteral("TaDate"), boundOf(LB_TaDate->text(), false).toString(QStringLiteral("yyyy/MM/dd")));
    rep.SetVariable(QStringLiteral("FAzDate"), LB_AzDate->text());
    rep.SetVariable(QStringLiteral("FTaDate"), LB_TaDate->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    // The table is a local object and the report lives on in FDM1, so it must be detached before
    // this method ends or the report would keep a dangling pointer.
    rep.SetDataSet(QStringLiteral("FrxTaraz"), nullptr);
}

void TFRepTarazDovree::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }

// Handles the mouse and keyboard shortcuts of the child widgets. Returning true stops the event
// there; the focus cases fall through, so the widgets still receive their own focus event.
bool TFRepTarazDovree::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == LB_AzDate || o == LB_TaDate) {
            OpenPeriod();
            return true;
        }
        // The code and name labels share the level as their key, so a double click on either one
        // opens the picker at that level. The name filter is removed first, as the rows are about
        // to change.
        for (auto it = LbCode.begin(); it != LbCode.end(); ++it)
            if (o == it.value() || o == LbName.value(it.key())) {
                clearNameFilter();
                OpenPicker(it.key());
                return true;
            }
    }
    if (e->type() == QEvent::FocusIn && (o == SEdit2 || o == SEdit3) && P_Code->isVisible()) {
        // The order of the list follows the box in use: by name for the name box, by code for the
        // code box.
        loadCodes(pickerLevel_, o == SEdit2);
    } else if (e->type() == QEvent::FocusIn && (o == AzEdit || o == TaEdit)) {
        auto* d = static_cast<QLineEdit*>(o);
        // Selects what follows the first five characters, so in 1402/07/15 the part 07/15 is ready
        // to be typed over and the year stays. The call is queued because the filter runs before
        // the edit handles the focus itself, which could change the selection again. With d as
        // context, the call is dropped if the edit is gone by then.
        QMetaObject::invokeMethod(d, [d] { d->setSelection(5, d->text().size() - 5); }, Qt::QueuedConnection);
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == SEdit2 || o == SEdit3) {
        if (o == SEdit3 && k->key() == Qt::Key_Delete) {
            SEdit3->clear();
            return true;
        }
        // Enter in a search box only moves to the list; a second Enter there chooses the account.
        if (enter || k->key() == Qt::Key_Down) {
            DbGrid1->setFocus();
            return true;
        }
    } else if (o == DbGrid1 && enter) {
        ChooseAccount();
        return true;
    } else if (o == AzEdit && enter) {
        TaEdit->setFocus();
        return true;
    } else if (o == TaEdit && enter) {
        ED_Desc->setFocus();
        return true;
    } else if (o == ED_Desc && enter) {
        AcceptPeriod();
        return true;
    } else if (o == cxGrid1 && enter) {
        // On the last level NextLevel returns at once, but Enter is still consumed here.
        NextLevel();
        return true;
    } else if (o == cxGrid1 && k->key() == Qt::Key_Plus) {
        OpenRowLedger();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepTarazDovree::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape goes to the picker first, then the period panel, then the voucher picker, and
        // closes the window only when none of them is visible. The order matters because the
        // picker can lie over the period panel.
        if (P_Code->isVisible())
            pickerBack();
        else if (PSearchOption->isVisible())
            periodBack();
        else if (S_Panel->isVisible())
            S_Panel->BtnBack->click();
        else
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
    if (e->key() == Qt::Key_F6) {
        OpenPeriod();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------

namespace {

// The level 1 window: the user chooses a group and the rows are its level 2 accounts. The text in
// next must match the name under which the KM window is registered below, because the opener
// receives it as the form to open.
TTarazDovreeKind gkKind()
{
    return {.name = QStringLiteral("FRepTarazDovree_GK"), .caption = QStringLiteral("تراز دوره اي گروه - کل"), .level = 1,
            .activity = QStringLiteral("تراز دوره ای گروه - کل"), .next = QStringLiteral("TFRepTarazDovree_KM"),
            .ledgerLevel = 2, .plusCaption = QStringLiteral("+   گزارش دفتر کل  "),
            .enterCaption = QStringLiteral("Enter گزارش تراز دوره اي کل معين   "),
            .computeCaption = QStringLiteral("محاسبه مقادیر   F5"), .closeCaption = QStringLiteral("بازگشت   Esc"),
            .helpContext = 18101515};
}
// The level 2 window. The user chooses a group and then a koll; Enter leads to the MT window, and
// plus to the level 3 ledger of the row.
TTarazDovreeKind kmKind()
{
    return {.name = QStringLiteral("FRepTarazDovree_KM"), .caption = QStringLiteral("تراز دوره اي کل - معين"), .level = 2,
            .activity = QStringLiteral("تراز دوره ای کل-معین"), .next = QStringLiteral("TFRepTarazDovree_MT"),
            .ledgerLevel = 3, .plusCaption = QStringLiteral("+   گزارش دفتر معين "),
            .enterCaption = QStringLiteral("Enter گزارش تراز دوره اي معين تفصيل  "),
            .computeCaption = QStringLiteral("محاسبه مقادیر  F5"), .closeCaption = QStringLiteral("بازگشت  Esc"),
            .helpContext = 18101516};
}
// The level 3 window and the end of the chain: the empty next removes the Enter button and makes
// NextLevel do nothing. Plus still opens the ledger, here at level 4.
TTarazDovreeKind mtKind()
{
    return {.name = QStringLiteral("FRepTarazDovree_MT"), .caption = QStringLiteral("تراز دوره اي معين - تفصيل"), .level = 3,
            .activity = QStringLiteral("تراز دوره ای معین - تفضیل"), .next = QString(), .ledgerLevel = 4,
            .plusCaption = QStringLiteral("+   گزارش دفتر تفصيل "), .enterCaption = QString(),
            .computeCaption = QStringLiteral("محاسبه مقادیر  F5"), .closeCaption = QStringLiteral("بازگشت  Esc"),
            .helpContext = 18101517};
}

} // namespace

// The three classes add no behaviour; each one fixes the kind, so that it can be registered and
// opened under its own name.
TFRepTarazDovree_GK::TFRepTarazDovree_GK(QWidget* owner) : TFRepTarazDovree(gkKind(), owner) {}
TFRepTarazDovree_KM::TFRepTarazDovree_KM(QWidget* owner) : TFRepTarazDovree(kmKind(), owner) {}
TFRepTarazDovree_MT::TFRepTarazDovree_MT(QWidget* owner) : TFRepTarazDovree(mtKind(), owner) {}

// Must run before these windows are opened by name. The first text of each line is the name that
// Kind.next refers to, so renaming a window means changing both.
void RegisterTarazDovreeScreens()
{
    RegisterOnVoucherSets<TFRepTarazDovree_GK>("TFRepTarazDovree_GK", "Rep_TarazDovree_GK", "TarazDoreeGK_Grade2");
    RegisterOnVoucherSets<TFRepTarazDovree_KM>("TFRepTarazDovree_KM", "Rep_TarazDovree_KM", "TarazDoreeKM_Grade2");
    RegisterOnVoucherSets<TFRepTarazDovree_MT>("TFRepTarazDovree_MT", "Rep_TarazDovree_MT", "TarazDoreeMT_Grade2");
}
