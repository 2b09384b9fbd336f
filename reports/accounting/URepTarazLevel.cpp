/*
 * Shows the trial balance of a whole account level for a period, in a six-column form that also
 * splits off the amounts brought forward, and in a plainer one with four amount columns.
 * OpenPeriod blocks the window behind the period panel; AcceptPeriod checks the dates, copies them
 * to the labels AzLb and TaLb and calls run, which reads the rows by those labels. TEST_MOD is
 * raised while the labels are empty and lowered by run, so Print knows when to compute first. The
 * six-column form can also limit itself to ticked vouchers. Enter on a row opens the periodic
 * window one level down.
 */
#include "reports/accounting/URepTarazLevel.h"

#include "reports/accounting/URepTarazDovree.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Query.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/NumberText.h"
#include "reports/accounting/UVoucherSetOpenings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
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

// The same four levels, spelled separately for three uses: the level box and the export name, the
// window title, and the activity record. All three are ordered by level, so index 2 is level 3,
// and a change of order in one must be made in the others and in Level().
const char* const kLevelItem[] = {"گروه", "کل", "معين", "تفضيل"};
const char* const kLevelCaption[] = {"گروه", "کل", "معين", "تفصيل"};
const char* const kLevelActivity[] = {"گروه", "کل", "معین", "تفصیل"};

// The level box: opening its list is told (the two-column form empties its result then).
class TLevelBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Stays empty on the six-column form, hence the test before the call.
    std::function<void()> PopupOpening;
    void showPopup() override
    {
        if (PopupOpening)
            PopupOpening();
        QComboBox::showPopup();
    }
};

// Gives a null date for text that is not a valid solar date, so callers may pass a box or label as
// it stands.
QDate levelDateOf(const QString& solar)
{
    return IsValidFarsiDate(solar.trimmed()) ? FarsiStrToDate(solar.trimmed()) : QDate();
}

// The parent code of an account code: its first Parent_len characters, by the level whose
// code length it has.
QString parentOf(const QString& code)
{
    // The result stays empty when no level has the code's length. With a level whose Lvl_Len is 4
    // and Parent_len is 2, the code "1203" gives "12". The caller must pass a trimmed code, as its
    // length selects the level.
    QString parent;
    TryDatabase(QStringLiteral("TarazLevel"), {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT left($1, l.Parent_len) FROM dbo.Accounting_Lvl l "
                                                      "WHERE l.Lvl_Len = length($1) LIMIT 1"),
                                       {code})
                              .rows;
        if (!rows.isEmpty())
            parent = rows.first().at(0).toString().trimmed();
    });
    return parent;
}

} // namespace

TFTarazLevel::TFTarazLevel(const TTarazLevelKind& kind, QWidget* owner) : TQxForm(owner), Kind(kind)
{
    setObjectName(Kind.name);
    setWindowTitle(Kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    HelpContext = Kind.helpContext;
    auto* root = new QVBoxLayout(this);

    // The top panel: the level, the period, the choices, the commands.
    TopPanel = ui::Named(new QFrame(this), "TopPanel");
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    auto* levelBox = new QVBoxLayout;
    auto* lr = new QHBoxLayout;
    // Kept under its own type as well, because PopupOpening is set through it further down;
    // CB_Level is a plain QComboBox pointer to the same widget.
    auto* combo = new TLevelBox(TopPanel);
    CB_Level = ui::Named(static_cast<QComboBox*>(combo), "CB_Level");
    for (const char* item : kLevelItem)
        CB_Level->addItem(QString::fromUtf8(item));
    CB_Level->setCurrentIndex(0);
    lr->addWidget(new QLabel(QStringLiteral("سطح حساب :"), TopPanel));
    lr->addWidget(CB_Level, 1);
    levelBox->addLayout(lr);
    auto* period = new QGroupBox(QStringLiteral("  محدوده تاريخي  "), TopPanel);
    auto* pg = new QGridLayout(period);
    AzLb = ui::Named(new QLabel(period), "AzLb");
    TaLb = ui::Named(new QLabel(period), "TaLb");
    for (QLabel* l : {AzLb, TaLb}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignCenter);
        // Lets eventFilter see a double click on either date, which reopens the period panel.
        l->installEventFilter(this);
    }
    pg->addWidget(new QLabel(QStringLiteral("از تاريخ  : "), period), 0, 0);
    pg->addWidget(AzLb, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), period), 1, 0);
    pg->addWidget(TaLb, 1, 1);
    levelBox->addWidget(period);
    top->addLayout(levelBox);

    // Both boxes are made without a parent, since the form's kind decides which group box takes
    // them in the branches below.
    chkWithCloseSanad = ui::Named(new QCheckBox(QStringLiteral("همراه با سند بستن حساب ها")), "chkWithCloseSanad");
    chkWithCloseSanad->setChecked(true);
    CheckName = ui::Named(new QCheckBox(Kind.nameBoxCaption), "CheckName");
    CheckName->setChecked(true);
    // RG_Sanad, BtnSelectSanad, cxHeader1 and S_Panel are built for the six-column form alone.
    // Code shared by both forms has to test Kind.six or the pointer before it uses them.
    if (Kind.six) {
        auto* computeBox = new QGroupBox(QStringLiteral("محاسبه گزارش"), TopPanel);
        auto* cv = new QVBoxLayout(computeBox);
        RG_Sanad = new ui::RadioGroup(QString(), {QStringLiteral("همه اسناد"), QStringLiteral("اسناد انتخابی")}, computeBox);
        RG_Sanad->setObjectName(QStringLiteral("RG_Sanad"));
        RG_Sanad->SetItemIndex(0);
        BtnSelectSanad = ui::Named(new QPushButton(QStringLiteral("انتخاب سند"), computeBox), "BtnSelectSanad");
        // Stays off until sanadModeChanged sees the selected-vouchers mode.
        BtnSelectSanad->setEnabled(false);
        auto* cr = new QHBoxLayout;
        cr->addWidget(RG_Sanad);
        cr->addWidget(BtnSelectSanad);
        cv->addLayout(cr);
        chkWithCloseSanad->setParent(computeBox);
        cv->addWidget(chkWithCloseSanad);
        top->addWidget(computeBox);
        CheckName->setParent(TopPanel);
        top->addWidget(CheckName);
    } else {
        auto* show = new QGroupBox(QStringLiteral(" طريقه نمايش "), TopPanel);
        auto* sv = new QVBoxLayout(show);
        CheckName->setParent(show);
        chkWithCloseSanad->setParent(show);
        sv->addWidget(CheckName);
        sv->addWidget(chkWithCloseSanad);
        top->addWidget(show);
    }
    top->addStretch(1);
    auto* commands = new QVBoxLayout;
    BitBtn3 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), TopPanel), "BitBtn3");
    BitBtn4 = NewPrintButton(TopPanel, [this] { Print(); }, [this](grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn5 = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), TopPanel), "BitBtn5");
    for (QWidget* b : {static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(BitBtn4), static_cast<QWidget*>(BitBtn5)})
        commands->addWidget(b);
    top->addLayout(commands);
    root->addWidget(TopPanel);

    // The result and its grid.
    Result.setObjectName(QStringLiteral("Taraz"));
    // The fields have to exist before the grid is bound to the table. createResult and the column
    // list below both branch on Kind.six, and their field names must agree.
    createResult(Result);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&Result);
    // Each amount column starts 115 wide and carries a footer sum; fitFooterSums widens it later
    // if the sum needs more room.
    auto amount = [](const char* field, const char* caption) {
        return grid::GridColumn{QString::fromLatin1(field), QString::fromUtf8(caption), 115, true, true, grid::SummaryKind::Sum,
                               kRialSumFormat};
    };
    QList<grid::GridColumn> columns{{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
                                   {QStringLiteral("AccName"), QStringLiteral("نام حساب"), 200, true, true}};
    if (Kind.six)
        columns << amount("G_Bedeh", "بده از قبل") << amount("G_Bestan", "بس از قبل") << amount("D_Bedeh", "بده طي دوره")
                << amount("D_Bestan", "بس طي دوره") << amount("M_Bedeh", "بده آخر دوره") << amount("M_Bestan", "بس آخر دوره");
    else
        columns << amount("Bedeh", "بدهکار طي دوره") << amount("Bestan", "بستانکار طي دوره")
                << amount("Mandeh_Bedeh", "بدهکار آخرين دوره") << amount("Mandeh_bestan", "بستانکار آخر دوره");
    cxGrid1->SetColumns(columns);
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetLayoutName(Kind.name, QStringLiteral("cxGrid1"));
    // Evaluated when the name is asked for, so it follows the level then chosen. The + binds
    // tighter than the ?:, so the level is appended to the second name alone.
    cxGrid1->SetExportName([this] {
        return Kind.six ? QStringLiteral("تراز دوره اي") : QStringLiteral("تراز آزمايشي در سطح ") + CB_Level->currentText();
    });
    cxGrid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*cxGrid1);
    cxGrid1->installEventFilter(this);
    root->addWidget(cxGrid1, 1);

    if (Kind.six) {
        cxHeader1 = ui::Named(new QFrame(this), "cxHeader1");
        cxHeader1->setFrameShape(QFrame::StyledPanel);
        auto* fh = new QHBoxLayout(cxHeader1);
        fh->setContentsMargins(2, 2, 2, 2);
        auto* enter = ui::Named(new QPushButton(QStringLiteral("Enter  جزئيات تراز دوره اي "), cxHeader1), "cxHeader1Section0");
        enter->setFlat(true);
        // Without focus of its own, the button leaves the focus in the grid when clicked, and the
        // arrow keys and Enter go on working there.
        enter->setFocusPolicy(Qt::NoFocus);
        fh->addWidget(enter, 1);
        connect(enter, &QPushButton::clicked, this, &TFTarazLevel::NextLevel);
        root->addWidget(cxHeader1);
    }

    // The period panel.
    PSearchOption = ui::Named(new QFrame(this), "PSearchOption");
    PSearchOption->setFrameShape(QFrame::Box);
    PSearchOption->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(PSearchOption);
    auto* dates = new QGroupBox(QStringLiteral("  محدوده تاريخ  "), PSearchOption);
    auto* dg = new QGridLayout(dates);
    AzEdit = ui::Named(new ui::SolarDateEdit(dates, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(dates, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit");
    dg->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), dates), 0, 0);
    dg->addWidget(AzEdit, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), dates), 1, 0);
    dg->addWidget(TaEdit, 1, 1);
    pv->addWidget(dates);
    RG_SKind = new ui::RadioGroup(QStringLiteral("  نحوه گزارش گيري  "),
                                  {QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سند هاي قطعي"), QStringLiteral("فقط سندهاي تراز")},
                                  PSearchOption);
    RG_SKind->setObjectName(QStringLiteral("RG_SKind"));
    RG_SKind->SetItemIndex(0);
    pv->addWidget(RG_SKind);
    auto* ob = new QHBoxLayout;
    BtnPeriodOk = ui::Named(new QPushButton(QStringLiteral("قبول"), PSearchOption), "BtnPeriodOk");
    BtnPeriodBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PSearchOption), "BtnPeriodBack");
    ob->addStretch(1);
    ob->addWidget(BtnPeriodOk);
    ob->addWidget(BtnPeriodBack);
    pv->addLayout(ob);
    PSearchOption->resize(330, 260);
    PSearchOption->hide();
    for (QWidget* e : {static_cast<QWidget*>(AzEdit), static_cast<QWidget*>(TaEdit)})
        e->installEventFilter(this);

    // The wiring.
    connect(BtnPeriodOk, &QPushButton::clicked, this, &TFTarazLevel::AcceptPeriod);
    connect(BtnPeriodBack, &QPushButton::clicked, this, &TFTarazLevel::periodBack);
    // The compute button takes the same path as the panel's accept button: the dates are read from
    // the edit boxes even while the panel is hidden.
    connect(BitBtn3, &QPushButton::clicked, this, &TFTarazLevel::AcceptPeriod);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(CheckName, &QCheckBox::clicked, this,
            [this] { cxGrid1->SetColumnVisible(QStringLiteral("AccName"), !cxGrid1->IsColumnShown(QStringLiteral("AccName"))); });
    // activated comes from the user's choice alone and also when the same level is picked again,
    // so the period is asked for in either case.
    connect(CB_Level, &QComboBox::activated, this, [this] { OpenPeriod(); });
    if (!Kind.six)
        combo->PopupOpening = [this] {
            // Opening the list drops the rows of the level chosen so far. NextLevel returns on an
            // empty result, so it cannot read an old row as a code of the newly chosen level.
            createResult(Result);
            cxGrid1->SyncSelection();
        };
    if (Kind.six) {
        // The grid is the picker's parent: the picker's position counts from the grid's corner,
        // and it is disabled whenever the grid is.
        S_Panel = new TVoucherPicker(cxGrid1);
        connect(RG_Sanad, &ui::RadioGroup::Changed, this, &TFTarazLevel::sanadModeChanged);
        connect(BtnSelectSanad, &QPushButton::clicked, this, &TFTarazLevel::showPicker);
        // The ticks are stored before AcceptPeriod, whose run takes them from MSTableData1 through
        // selection(). setWorking comes before setFocus, because the button cannot take the focus
        // while the top panel is disabled.
        S_Panel->Confirmed = [this](const QList<qint64>& nums) {
            MSTableData1 = nums;
            setWorking(true);
            BitBtn3->setFocus();
            AcceptPeriod();
        };
        // Going back leaves MSTableData1 alone and computes nothing, so the list confirmed earlier
        // stays in force.
        S_Panel->Back = [this] {
            setWorking(true);
            BitBtn3->setFocus();
        };
    }

    SetDefaultPeriod(*AzEdit, *TaEdit);
    resize(1080, 640);
}

// Called before each read as well, so the table is emptied and rebuilt in one step. run appends
// its values by position: code, name, then the amounts in the order given here.
void TFTarazLevel::createResult(db::MemTable& t) const
{
    t.ClearFields();
    t.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("AccName"), db::FieldKind::String);
    const QStringList amounts = Kind.six ? QStringList{"G_Bedeh", "G_Bestan", "D_Bedeh", "D_Bestan", "M_Bedeh", "M_Bestan"}
                                         : QStringList{"Bedeh", "Bestan", "Mandeh_Bedeh", "Mandeh_bestan"};
    for (const QString& f : amounts)
        t.AddField(f, db::FieldKind::Numeric);
    t.CreateTable();
}

// The level number is the index plus one, 1 to 4. A box without a choice has index -1, which the
// bound lifts to 0, so the result is level 1 and the level arrays can be indexed with Level() - 1.
int TFTarazLevel::Level() const { return qBound(0, CB_Level->currentIndex(), 3) + 1; }

void TFTarazLevel::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // A window may be shown more than once, after being hidden for instance; the saved layout and
    // the period panel belong to the first time.
    if (shown_)
        return;
    shown_ = true;
    cxGrid1->RestoreLayout();
    OpenPeriod();
}

void TFTarazLevel::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    centrePanels();
}

void TFTarazLevel::centrePanels()
{
    // The qMax keeps the panel's top left corner in view in a small window. At 1080 by 640 the 330
    // by 260 panel goes to 375, 190; at a width of 300 the sum gives -15 and the panel is put at
    // 0.
    PSearchOption->move(qMax(0, (width() - PSearchOption->width()) / 2), qMax(0, (height() - PSearchOption->height()) / 2));
    if (S_Panel) {
        QWidget* area = cxGrid1;
        S_Panel->move(qMax(0, (area->width() - S_Panel->width()) / 2), qMax(0, (area->height() - S_Panel->height()) / 2));
    }
}

// Switches everything behind the period panel. The voucher picker goes off with the grid it lies
// in, which showPicker has to undo.
void TFTarazLevel::setWorking(bool on)
{
    TopPanel->setEnabled(on);
    cxGrid1->setEnabled(on);
    if (cxHeader1)
        cxHeader1->setEnabled(on);
}

// The labels are emptied because they stand for the period of the rows shown, which is open again
// from here. Raising TEST_MOD makes Print go through AcceptPeriod first, even if the user leaves
// the panel by its back button.
void TFTarazLevel::OpenPeriod()
{
    TEST_MOD = true;
    AzLb->clear();
    TaLb->clear();
    setWorking(false);
    centrePanels();
    PSearchOption->show();
    PSearchOption->raise();
    AzEdit->setFocus();
}

// Leaves the labels empty and TEST_MOD raised: nothing has been computed for the period, and the
// dates typed stay in their boxes.
void TFTarazLevel::periodBack()
{
    PSearchOption->hide();
    setWorking(true);
    BitBtn5->setFocus();
}

void TFTarazLevel::AcceptPeriod()
{
    // Both dates are checked before either label is written, so a wrong one leaves labels, rows
    // and panel as they were and puts the focus on the box to correct.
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
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    setWorking(true);
    // The period's vouchers, read again when the period changed (the ticks stay otherwise).
    if (S_Panel && (AzLb->text() != loadedFrom_ || TaLb->text() != loadedTo_ || !S_Panel->List.Active())) {
        // loadedFrom_ and loadedTo_ remember the period the list was read for; pressing F5 twice
        // with the same dates reads it once. The null form of S_Panel on the other kind skips all
        // this.
        S_Panel->Load(Sanad_Kind, levelDateOf(AzLb->text()), levelDateOf(TaLb->text()));
        loadedFrom_ = AzLb->text();
        loadedTo_ = TaLb->text();
    }
    // Must follow the labels, from which run takes the period for its query and for the window
    // title.
    run();
    cxGrid1->setFocus();
}

TVoucherSelection TFTarazLevel::selection() const
{
    // The window's own list in the selected-vouchers mode (an empty one takes no voucher).
    if (RG_Sanad && RG_Sanad->ItemIndex() == 1)
        return MSTableData1.value_or(QList<qint64>());
    // nullopt stands for every voucher, unlike the empty list above, and is the one answer on the
    // form without RG_Sanad.
    return std::nullopt;
}

void TFTarazLevel::run()
{
    const TVoucherSelection chosen = selection();
    // Keeps what this computation really used, for Print to send. In the every-voucher mode this
    // also drops an earlier list of ticks.
    if (Kind.six)
        MSTableData1 = chosen;
    createResult(Result);
    TryDatabase(objectName(), {}, [&] {
        db::Query rows;
        rows.SetConnection(&FDM1->MSConnection1);
        // The two procedures share six parameters, bound once below; SanadNums belongs to the
        // six-column one alone. Columns are looked up by name, so their different order in the two
        // statements does not matter. The closing remainders are not selected but worked out row
        // by row.
        if (Kind.six)
            rows.SetSQL(QStringLiteral("SELECT Acc_Code, AccName, G_Bedeh, G_Bestan, D_Bedeh, D_Bestan FROM dbo.usp_RepTarazS("
                                       "CAST(:Level AS integer), CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), "
                                       "CAST(:S_Kind AS integer), CAST(:WithCloseVoucher AS integer), CAST(:S_Type AS integer), "
                                       "CAST(:SanadNums AS integer[]))"));
        else
            rows.SetSQL(QStringLiteral("SELECT Acc_Code, Bedeh, Bestan, AccName FROM dbo.usp_RepTarazF(CAST(:Level AS integer), "
                                       "CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), CAST(:S_Kind AS integer), "
                                       "CAST(:WithCloseVoucher AS integer), CAST(:S_Type AS integer))"));
        rows.ParamByName(u"Level").SetAsInteger(Level());
        rows.ParamByName(u"AzDate").SetAsDate(levelDateOf(AzLb->text()));
        rows.ParamByName(u"TaDate").SetAsDate(levelDateOf(TaLb->text()));
        // A group without a choice has index -1, which is sent as 0, the first entry.
        rows.ParamByName(u"S_Kind").SetAsInteger(qMax(0, RG_SKind->ItemIndex()));
        rows.ParamByName(u"WithCloseVoucher").SetAsInteger(chkWithCloseSanad->isChecked() ? 1 : 0);
        rows.ParamByName(u"S_Type").SetAsInteger(Sanad_Kind);
        if (Kind.six) {
            // An array limits the rows to those vouchers, an empty one to none; NULL asks for
            // every voucher.
            if (chosen)
                rows.ParamByName(u"SanadNums").SetAsString(SelectionParam(chosen).toString());
            else
                rows.ParamByName(u"SanadNums").Clear();
        }
        rows.Open();
        const db::Field& fc = rows.FieldByName(u"Acc_Code");
        const db::Field& fn = rows.FieldByName(u"AccName");
        // The grid is held still while the rows are appended and told once at the end, at
        // EnableControls.
        Result.DisableControls();
        if (Kind.six) {
            const db::Field& gd = rows.FieldByName(u"G_Bedeh");
            const db::Field& gc = rows.FieldByName(u"G_Bestan");
            const db::Field& dd = rows.FieldByName(u"D_Bedeh");
            const db::Field& dc = rows.FieldByName(u"D_Bestan");
            for (rows.First(); !rows.Eof(); rows.Next()) {
                // The closing remainder takes in all four amounts: the pair brought forward and
                // the pair of the period.
                const TTarazRemainder m = TarazRemainder(gd.AsCurrency(), gc.AsCurrency(), dd.AsCurrency(), dc.AsCurrency());
                Result.AppendRecord({fc.AsString().trimmed(), fn.AsString(), QVariant::fromValue(gd.AsCurrency()),
                                     QVariant::fromValue(gc.AsCurrency()), QVariant::fromValue(dd.AsCurrency()),
                                     QVariant::fromValue(dc.AsCurrency()), QVariant::fromValue(m.debit), QVariant::fromValue(m.credit)});
            }
        } else {
            const db::Field& fd = rows.FieldByName(u"Bedeh");
            const db::Field& fb = rows.FieldByName(u"Bestan");
            for (rows.First(); !rows.Eof(); rows.Next()) {
                // This form has no amounts brought forward, so the first pair is zero and the
                // remainder comes from the period's debit and credit alone.
                const TTarazRemainder m = TarazRemainder(Currency(), Currency(), fd.AsCurrency(), fb.AsCurrency());
                Result.AppendRecord({fc.AsString().trimmed(), fn.AsString(), QVariant::fromValue(fd.AsCurrency()),
                                     QVariant::fromValue(fb.AsCurrency()), QVariant::fromValue(m.debit),
                                     QVariant::fromValue(m.credit)});
            }
        }
        Result.EnableControls();
    });
    // Puts the current row at the top, which is the row NextLevel reads when Enter is pressed
    // straight away.
    if (Result.Active() && !Result.IsEmpty())
        Result.First();
    cxGrid1->SyncSelection();
    // Has to wait until the rows are in, because it measures the text of their sums.
    fitFooterSums();
    setWindowTitle(Kind.runCaption + QString::fromUtf8(kLevelCaption[Level() - 1]) + QStringLiteral(" از تاريخ ") + AzLb->text()
                   + QStringLiteral(" تا تاريخ ") + TaLb->text());
    // The rows now match the labels, so Print can go ahead without another computation.
    TEST_MOD = false;
    if (!Session().UserCode.isEmpty())
        SabteUserActivity(Session().UserCode.toInt(), AcKindView, Kind.activity, QString::fromUtf8(kLevelActivity[Level() - 1]));
}

// A year's sums run to more digits than a row's amounts: an amount column too narrow for its
// footer sum with the currency word is widened to show it whole (the word would else be
// drawn over the next column's sum).
void TFTarazLevel::fitFooterSums()
{
    // Measured in the footer's own font and digit family, as another font would give other widths.
    const QFontMetrics fm(ui::InDigitFamily(cxGrid1->Footer()->font()));
    QHeaderView* h = cxGrid1->horizontalHeader();
    for (const QString& field : cxGrid1->ShownFields()) {
        if (cxGrid1->ColumnSummary(field) == grid::SummaryKind::None)
            continue;
        const int l = cxGrid1->ModelColumn(field);
        // Ten pixels are added as a margin, and columns are widened but not narrowed. In a column
        // 115 wide, a sum of 140 pixels needs 150 and widens it to 150, while one of 90 needs 100
        // and changes nothing.
        const int needed = fm.horizontalAdvance(cxGrid1->SummaryText(field)) + 10;
        if (l >= 0 && h->sectionSize(l) < needed)
            h->resizeSection(l, needed);
    }
}

// Choosing the selected mode starts from no ticks and turns the closing-voucher box off, so run
// sends 0 for it and the ticks alone decide. Going back enables the box again but does not tick
// it. Neither way computes anything by itself: the picker's confirmation or F5 does.
void TFTarazLevel::sanadModeChanged(int index)
{
    if (index == 1) {
        S_Panel->ClearTicks();
        chkWithCloseSanad->setChecked(false);
        chkWithCloseSanad->setEnabled(false);
        BtnSelectSanad->setEnabled(true);
        showPicker();
    } else {
        chkWithCloseSanad->setEnabled(true);
        BtnSelectSanad->setEnabled(false);
    }
}

void TFTarazLevel::showPicker()
{
    // The list may still be unread if the period panel was left without accepting. The labels are
    // empty then, so the dates come from the edit boxes. loadedFrom_ and loadedTo_ are not set
    // here, so the next AcceptPeriod reads the list again; a confirmed choice is already in
    // MSTableData1 by then.
    if (!S_Panel->List.Active())
        S_Panel->Load(Sanad_Kind, levelDateOf(AzEdit->text()), levelDateOf(TaEdit->text()));
    setWorking(false);
    // Must come after setWorking(false), which has just disabled the grid and the picker with it.
    cxGrid1->setEnabled(true);   // the picker lies inside the grid's area
    centrePanels();
    S_Panel->show();
    S_Panel->raise();
}

void TFTarazLevel::Print()
{
    // Raised when the period was reopened and no computation followed; the labels used below are
    // empty until AcceptPeriod fills them.
    if (TEST_MOD)
        AcceptPeriod();
    TEST_MOD = false;
    if (!Result.Active() || Result.ViewRowCount() == 0) {
        ShowMsg(kMsgTarazNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(Kind.printGroup);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The template reads its rows itself, with the window's parameters and, on the
    // six-column form, its selection: what the screen shows.
    report::Report& rep = FDM1->frxReport1;
    // These values have to mirror the ones run binds, or the paper would differ from the grid.
    db::ParamList& p = rep.Params(QStringLiteral("Taraz"));
    p.ByName(QStringLiteral("Level")).SetAsInteger(Level());
    p.ByName(QStringLiteral("AzDate")).SetAsDate(levelDateOf(AzLb->text()));
    p.ByName(QStringLiteral("TaDate")).SetAsDate(levelDateOf(TaLb->text()));
    p.ByName(QStringLiteral("S_Kind")).SetAsInteger(qMax(0, RG_SKind->ItemIndex()));
    p.ByName(QStringLiteral("WithCloseVoucher")).SetAsInteger(chkWithCloseSanad->isChecked() ? 1 : 0);
    p.ByName(QStringLiteral("S_Type")).SetAsInteger(Sanad_Kind);
    if (Kind.six) {
        // Taken from the last computation and not from selection(), since the mode may have been
        // switched after the rows were read.
        const TVoucherSelection chosen = MSTableData1;
        // Two parameters do the work of run's one nullable array: Chosen false means every
        // voucher, while Chosen true with an empty SanadNums means none.
        p.ByName(QStringLiteral("Chosen")).SetAsBoolean(bool(chosen));
        p.ByName(QStringLiteral("SanadNums")).SetAsString(db::ArrayText(chosen.value_or(QList<qint64>())));
    }
    rep.SetObjectText(QStringLiteral("AzDate"), AzLb->text());
    rep.SetObjectText(QStringLiteral("TaDate"), TaLb->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFTarazLevel::NextLevel()
{
    const int level = Level();
    // Level 4 has nothing below it, and an empty result has no row to open.
    if (level > 3 || !Result.Active() || Result.IsEmpty())
        return;
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener)
        return;
    // Indexed by level, with an unused entry at 0: a row of level 1 is a group and becomes the
    // parent in the group window.
    static const char* const forms[] = {"", "TFRepTarazDovree_GK", "TFRepTarazDovree_KM", "TFRepTarazDovree_MT"};
    const QString row = Result.FieldByName(u"Acc_Code").AsString().trimmed();
    TTarazCall call{.form = QString::fromLatin1(forms[level]), .set = Sanad_Kind, .from = AzLb->text(), .to = TaLb->text()};
    if (level == 1) {
        call.group = row;
    } else if (level == 2) {
        // The window opened needs the codes above the row as well, and they are found from the
        // row's code. At level 3 that takes two steps, and koll must be known before group, which
        // is derived from it.
        call.group = parentOf(row);
        call.koll = row;
    } else {
        call.koll = parentOf(row);
        call.group = parentOf(call.koll);
        call.moein = row;
    }
    opener->Run(TarazOpening(call));
}

// Enter leads from the first date to the second and on to the accept button, and in the grid it
// opens the next level. Returning true ends the event there, so the widget does not act on the
// same key too.
bool TFTarazLevel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == AzLb || o == TaLb)) {
        OpenPeriod();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == AzEdit && enter) {
            TaEdit->setFocus();
            return true;
        }
        if (o == TaEdit && enter) {
            BtnPeriodOk->setFocus();
            return true;
        }
        if (o == cxGrid1 && enter) {
            NextLevel();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// Gets the keys that the focused widget has not used up. Escape closes the whole window, also
// while the period panel is open, and F5 takes the dates from the edit boxes as the compute button
// does.
void TFTarazLevel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        AcceptPeriod();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------

TFTarazSix::TFTarazSix(QWidget* owner)
    : TFTarazLevel({.name = QStringLiteral("FTarazSix"), .caption = QStringLiteral("تراز دوره اي"), .six = true,
                    .runCaption = QStringLiteral("تراز شش ستوني در سطح "), .activity = QStringLiteral("گزارش تراز دوره ای"),
                    .printGroup = QStringLiteral("RepTarazS"), .nameBoxCaption = QStringLiteral("نمایش نــــــام حساب"),
                    .helpContext = 18101511},
                   owner)
{
}

// With six set to false the base builds neither the voucher choice nor the Enter button, though
// Enter in the grid still works. The initializers must keep the order in which TTarazLevelKind
// declares its members, as C++ requires of designated ones.
TFTarazAzmayesh::TFTarazAzmayesh(QWidget* owner)
    : TFTarazLevel({.name = QStringLiteral("FTarazAzmayesh"), .caption = QStringLiteral("تراز آزمايشي"), .six = false,
                    .runCaption = QStringLiteral("تراز آزمايشي در سطح "), .activity = QStringLiteral("گزارش تراز آزمایشی"),
                    .printGroup = QStringLiteral("RepTaraz_F"), .nameBoxCaption = QStringLiteral("نــــــام حساب"),
                    .helpContext = 18101510},
                   owner)
{
}

void RegisterTarazLevelScreens()
{
    // Both classes add nothing but their kind to TFTarazLevel. The voucher set each is opened on
    // arrives in Sanad_Kind, which run, Print and the voucher picker pass on.
    RegisterOnVoucherSets<TFTarazSix>("TFTarazSix", "Taraz_Dovree", "TarazDoree_Grade2");
    RegisterOnVoucherSets<TFTarazAzmayesh>("TFTarazAzmayesh", "Taraz_Azmayeshi", "TarazAzmayeshi_Grade2");
}
