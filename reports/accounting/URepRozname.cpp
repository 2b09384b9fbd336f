/*
 * Shows the journal over a period, in one of five kinds and for one of two voucher sets, both
 * fixed when the window is opened. The first show opens a period panel over the disabled window;
 * Accept checks the dates, copies them to the labels AzLb and TaLb, closes the panel and calls
 * Compute. Compute and Print take the period from those labels, never from the date edits, while
 * the mode and the searches are read straight from the panel's controls. A row leads to its
 * voucher through OpenVoucher. RegisterJournalScreens maps each action name to a kind and a
 * voucher set.
 */
#include "reports/accounting/URepRozname.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "ledger/UAccountReport.h"
#include "ledger/USanad.h"
#include "ledger/USanadGrade2.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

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
#include <QVBoxLayout>

// The letter is picked by the numeric value of the kind, so the array has to stay in the order of
// the enum. Values outside 0 to 4 are clamped: 7 would give "a". Compute and Print both send this
// letter.
QString TFRepRozname::KindLetter(TRozNameKind k)
{
    static const char* const letters[] = {"k", "m", "t", "e", "a"};
    return QString::fromLatin1(letters[qBound(0, int(k), 4)]);
}

// Indexed and clamped like KindLetter. Each kind has its own name, so the column layout of one
// does not overwrite that of another.
QString TFRepRozname::LayoutGrid(TRozNameKind k)
{
    static const char* const names[] = {"cxGrid1_TrKoll", "cxGrid1_TrMoein", "cxGrid1_TrTafzil", "cxGrid1_TrEstandard",
                                        "cxGrid1_TrAll"};
    return QString::fromLatin1(names[qBound(0, int(k), 4)]);
}

namespace {
// Shared by the whole program: each new journal window overwrites it, and before the first one it
// is TrKoll. With several windows open it tells which was built last, not which is in front.
TRozNameKind g_lastKind = TRozNameKind::TrKoll;

int helpContextOf(TRozNameKind k)
{
    switch (k) {
    case TRozNameKind::TrEstandard: return 18101410;
    case TRozNameKind::TrKoll: return 1810141110;
    case TRozNameKind::TrAll: return 1810141111;
    // The subsidiary and detail kinds share this help page.
    default: return 18101411;
    }
}
} // namespace

TRozNameKind LastJournalKind() { return g_lastKind; }

// The kind and the voucher set are taken from the request and decide the help page, the saved
// layout, the searches and the query parameters. The window shows no rows yet; that waits for
// Accept or F5.
TFRepRozname::TFRepRozname(QWidget* owner, const TRozNameOpen& open)
    : TQxForm(owner), RozName_Kind(open.RozName_Kind), Sanad_Kind(open.Sanad_Kind)
{
    g_lastKind = RozName_Kind;
    HelpContext = helpContextOf(RozName_Kind);
    setObjectName(QStringLiteral("FRepRozname"));
    setWindowTitle(QStringLiteral("گزارشات دفتر روزنامه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(NewReportPeriodLabels(this, AzLb, TaLb));

    auto* shown = new QGroupBox(QStringLiteral(" طريقه نمايش "), this);
    auto* sv = new QHBoxLayout(shown);
    CheckBox2 = ui::Named(new QCheckBox(QStringLiteral("نام حساب"), shown), "CheckBox2");
    CheckBox3 = ui::Named(new QCheckBox(QStringLiteral("شرح در سند"), shown), "CheckBox3");
    // Both boxes start checked because both columns start visible. Their signals are connected
    // further down, so nothing reaches Grid1 before it exists.
    CheckBox2->setChecked(true);
    CheckBox3->setChecked(true);
    sv->addWidget(CheckBox2);
    sv->addWidget(CheckBox3);
    top->addWidget(shown);
    top->addStretch(1);

    BitBtn3 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر F5"), this), "BitBtn3");
    BitBtn2 = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BitBtn1");
    top->addWidget(BitBtn3);
    top->addWidget(BitBtn2);
    top->addWidget(BitBtn1);
    root->addLayout(top);

    MSQuery1.SetConnection(&FDM1->MSConnection1);
    // The casts give each parameter a type, which matters for the two searches that may be bound
    // as null. Moein and Tafzil are selected although Grid1 has no column for them.
    MSQuery1.SetSQL(QStringLiteral(
        "SELECT M_Num, User_Date, Acc_Code, Acc_Name, Note, Bedeh, Bestan, Moein, Tafzil "
        "FROM dbo.usp_RepRozname(CAST(:Kind AS text), CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), "
        "CAST(:S_Kind AS integer), CAST(:Search_Text AS text), CAST(:Search_Price AS numeric), CAST(:S_Type AS integer))"));
    Grid1 = ui::Named(new grid::GridView(this), "Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->SetDataSet(&MSQuery1);
    const QString sumFormat = QStringLiteral("###,###,###,###,###.ريال");
    Grid1->SetColumns({{QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 130, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 130, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("Note"), QStringLiteral("شرح در سند"), 260, true, true},
                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 200, true, true},
                       {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
                       {QStringLiteral("User_Date"), QStringLiteral("تاريخ سند"), 80, true, true},
                       {QStringLiteral("M_Num"), QStringLiteral("سند"), 60, true, true}});
    Grid1->SetFooterVisible(true);
    Grid1->SetFilterRowVisible(true);
    Grid1->SetExportName([] { return QStringLiteral("دفتر روزنامه"); });
    Grid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid1);
    // Lets the form see the keypad plus before the grid handles it.
    Grid1->installEventFilter(this);
    root->addWidget(Grid1, 1);

    cxHeader1 = ui::Named(new QFrame(this), "cxHeader1");
    cxHeader1->setFrameShape(QFrame::StyledPanel);
    auto* fh = new QHBoxLayout(cxHeader1);
    fh->setContentsMargins(2, 2, 2, 2);
    auto* section = new QPushButton(QStringLiteral("تغيير محدوده تاريخ  Ctrl+F3"), cxHeader1);
    section->setObjectName(QStringLiteral("cxHeader1Section0"));
    section->setFlat(true);
    // A click on this button does not take the keyboard focus away from the grid.
    section->setFocusPolicy(Qt::NoFocus);
    fh->addWidget(section, 1);
    connect(section, &QPushButton::clicked, this, &TFRepRozname::OpenPeriod);
    root->addWidget(cxHeader1);

    // The period panel: the dates left to right, the description search right to left.
    const TReportPeriodPanel panel = NewReportPeriodPanel(this, true, "dxButton1", "dxButton2");
    // The parts of the panel are kept as members for the later steps. The frame has to stay a
    // direct child of the form: OpenPeriod disables every other direct child, and a disabled
    // parent would disable the panel as well.
    PSearchOption = panel.frame;
    AzEdit = panel.from;
    TaEdit = panel.to;
    Edit1 = panel.text;
    SEdit1 = panel.price;
    RadioGroup1 = panel.mode;
    dxButton1 = panel.accept;
    dxButton2 = panel.back;
    AzEdit->setLayoutDirection(Qt::LeftToRight);
    TaEdit->setLayoutDirection(Qt::LeftToRight);
    Edit1->setLayoutDirection(Qt::RightToLeft);

    connect(dxButton1, &QPushButton::clicked, this, &TFRepRozname::Accept);
    connect(dxButton2, &QPushButton::clicked, this, &TFRepRozname::closePanel);
    connect(BitBtn3, &QPushButton::clicked, this, &TFRepRozname::Compute);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // The boxes only show or hide a column of the rows already loaded; the query does not run
    // again.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { Grid1->SetColumnVisible(QStringLiteral("Acc_Name"), on); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) { Grid1->SetColumnVisible(QStringLiteral("Note"), on); });
    connect(Grid1, &QAbstractItemView::doubleClicked, this, &TFRepRozname::OpenVoucher);
    resize(980, 640);
}

// OpenPeriod, Compute and Print all ask this, so a kind without searches has its fields disabled
// and its search values sent as null in both the query and the report.
bool TFRepRozname::searches() const
{
    return RozName_Kind == TRozNameKind::TrTafzil || RozName_Kind == TRozNameKind::TrAll;
}

void TFRepRozname::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // Only the first show opens the panel and restores the layout. The layout name depends on the
    // kind and must be set before the restore, and stretchNote comes after it so that the restored
    // widths do not have the last word.
    if (shown_)
        return;
    shown_ = true;
    OpenPeriod();
    Grid1->SetLayoutName(objectName(), LayoutGrid(RozName_Kind));
    Grid1->RestoreLayout();
    stretchNote();
}

void TFRepRozname::stretchNote()
{
    // The description takes the width the other columns leave.
    const int note = Grid1->ModelColumn(QStringLiteral("Note"));
    // Qt expects an existing section here, so a missing column or a header without sections is
    // skipped.
    if (note >= 0 && note < Grid1->horizontalHeader()->count())
        Grid1->horizontalHeader()->setSectionResizeMode(note, QHeaderView::Stretch);
}

void TFRepRozname::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    // Keeps the panel centred: a panel 400 wide in a window 980 wide sits at 290. A panel larger
    // than the window stays at 0 rather than moving off the edge. The panel exists by then, since
    // the constructor creates it before it calls resize.
    PSearchOption->move(qMax(0, (width() - PSearchOption->width()) / 2), qMax(0, (height() - PSearchOption->height()) / 2));
}

// Each opening starts afresh, with the first mode, empty searches and the default dates. The
// labels keep the last accepted period, so leaving through the back button does not change the
// dates used by Compute.
void TFRepRozname::OpenPeriod()
{
    RadioGroup1->SetItemIndex(0);
    Edit1->clear();
    SEdit1->clear();
    // The TrEstandard kind is held to the first mode, which was selected just above.
    RadioGroup1->setEnabled(RozName_Kind != TRozNameKind::TrEstandard);
    Edit1->setEnabled(searches());
    SEdit1->setEnabled(searches());
    // The default period every time: the last typed dates are not kept.
    SetDefaultReportPeriod(AzEdit, TaEdit);
    // Only direct children are switched, because Qt disables their descendants with them. Going
    // deeper would also overwrite the states just given to Edit1, SEdit1 and RadioGroup1.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(w == PSearchOption);
    PSearchOption->move(qMax(0, (width() - PSearchOption->width()) / 2), qMax(0, (height() - PSearchOption->height()) / 2));
    PSearchOption->show();
    PSearchOption->raise();
    // Focus comes last, when the panel is enabled and visible.
    AzEdit->setFocus();
}

// Undoes what OpenPeriod did to the other children. Both the accept and the back path use it, and
// it does not compute anything itself.
void TFRepRozname::closePanel()
{
    PSearchOption->hide();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
}

// A date that fails keeps the panel open and puts the focus on that field. The labels change only
// when both dates are valid, so the period never ends up half updated.
void TFRepRozname::Accept()
{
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
    // The labels must be set before Compute, which reads the period from them.
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    closePanel();
    Compute();
    // The grid can take the focus only now, because closePanel has enabled it again.
    Grid1->setFocus();
}

void TFRepRozname::Compute()
{
    const bool search = searches();
    const QString text = search ? Edit1->text().trimmed() : QString();
    // An empty or unreadable amount becomes zero, and zero is bound as null further down, so
    // neither stops the report.
    const Currency price = search ? SEdit1->TryValue().value_or(Currency()) : Currency();
    TryDatabase(objectName(), {}, [&] {
        MSQuery1.Close();
        MSQuery1.ParamByName(u"Kind").SetAsString(KindLetter(RozName_Kind));
        // The flag tells which end of the period is meant: true for the start, false for the end.
        MSQuery1.ParamByName(u"AzDate").SetAsDate(ReportPeriodBound(AzLb->text(), true));
        MSQuery1.ParamByName(u"TaDate").SetAsDate(ReportPeriodBound(TaLb->text(), false));
        // A missing selection, index -1, is sent as the first mode, 0.
        MSQuery1.ParamByName(u"S_Kind").SetAsInteger(qMax(0, RadioGroup1->ItemIndex()));
        if (text.isEmpty())
            MSQuery1.ParamByName(u"Search_Text").Clear();
        else
            MSQuery1.ParamByName(u"Search_Text").SetAsString(text);
        if (price == Currency())
            MSQuery1.ParamByName(u"Search_Price").Clear();
        else
            MSQuery1.ParamByName(u"Search_Price").SetAsCurrency(price);
        MSQuery1.ParamByName(u"S_Type").SetAsInteger(Sanad_Kind);
        MSQuery1.Open();
    });
    Grid1->SyncSelection();
    // Repeated here for the case where the earlier call found no section to stretch.
    stretchNote();
}

// Sends the report the same kind, period, mode, voucher set and searches that Compute sends to
// MSQuery1, but it needs an open query with rows first.
void TFRepRozname::Print()
{
    if (!MSQuery1.Active() || MSQuery1.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepRozname"));
    // An empty name ends the print without a message, and LoadReport is then not called at all.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    {
        // The report's query is called Factor and has parameter names of its own: the mode is Num
        // here but S_Kind in MSQuery1, and the end date is spelled taDate. The two sets of names
        // cannot be merged without changing the report too.
        const auto set = ReportQueryParams(r, QStringLiteral("Factor"));
        set(QStringLiteral("Kind"), KindLetter(RozName_Kind));
        set(QStringLiteral("AzDate"), ReportPrintDate(AzLb->text()));
        set(QStringLiteral("taDate"), ReportPrintDate(TaLb->text()));
        set(QStringLiteral("Num"), QString::number(qMax(0, RadioGroup1->ItemIndex())));
        set(QStringLiteral("S_Type"), Sanad_Kind);
        // The print lists what the screen lists: the searches as the screen sent them.
        const bool search = searches();
        const QString text = search ? Edit1->text().trimmed() : QString();
        const Currency price = search ? SEdit1->TryValue().value_or(Currency()) : Currency();
        set(QStringLiteral("Search_Text"), text.isEmpty() ? QVariant() : QVariant(text));
        set(QStringLiteral("Search_Price"), price == Currency() ? QVariant() : QVariant(price.ToString()));
    }
    // The headings show the dates as they stand in the labels, while the query above received them
    // through ReportPrintDate.
    r.SetObjectText(QStringLiteral("AzDate"), AzLb->text());
    r.SetObjectText(QStringLiteral("TaDate"), TaLb->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepRozname::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*Grid1, f, this); }

void TFRepRozname::OpenVoucher()
{
    if (!MSQuery1.Active() || MSQuery1.IsEmpty())
        return;
    // The same test on Sanad_Kind selects the access right here and the voucher window below, so
    // the two must change together. Any value other than 2 is treated as the first set.
    if ((Sanad_Kind == 2 ? UserAccess.FSanad2 : UserAccess.FSanad) == TAccessForms::NoAccess) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    const int m = MSQuery1.FieldByName(u"M_Num").AsInteger();
    if (Sanad_Kind == 2)
        ShowSanad2(m);
    else
        ShowSanad(m);
}

bool TFRepRozname::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == AzLb || o == TaLb)) {
        OpenPeriod();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter walks through the panel: start date, end date, description, amount, accept button.
    // Where the searches are disabled, as for TrKoll, the end date leads straight to the accept
    // button.
    if (enter && (o == AzEdit || o == TaEdit || o == Edit1 || o == SEdit1)) {
        if (o == AzEdit)
            TaEdit->setFocus();
        else if (o == TaEdit && Edit1->isEnabled())
            Edit1->setFocus();
        else if (o == Edit1)
            SEdit1->setFocus();
        else
            dxButton1->setFocus();
        return true;
    }
    // The modifier tells the keypad plus from the one on the main keys, which goes on to the grid
    // as usual.
    if (o == Grid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        OpenVoucher();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

// Receives the keys that the focused child did not use itself.
void TFRepRozname::keyPressEvent(QKeyEvent* e)
{
    // Esc closes the screen at once, also while the period panel is open.
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    // Only Ctrl is tested, so a further modifier does no harm: Ctrl+Shift+P prints too.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_F3) {
        OpenPeriod();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        // F5 runs the report again for the period in the labels; dates typed in the panel but not
        // accepted have no effect.
        Compute();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterJournalScreens()
{
    using K = TRozNameKind;
    // Each action carries the request passed to the constructor. MoeinRozanameGrade2, for example,
    // gives TrMoein and set 2, so the window uses the layout cxGrid1_TrMoein, binds Kind to "m"
    // and S_Type to 2, and opens vouchers through ShowSanad2.
    RegisterScreen<TFRepRozname, TRozNameOpen>(QStringLiteral("TFRepRozname"),
                                               {{"Rezname_InEstandard", {K::TrEstandard, 1}},
                                                {"Rezname_InKoll", {K::TrKoll, 1}},
                                                {"Rezname_InMoein", {K::TrMoein, 1}},
                                                {"Rezname_InTafzil", {K::TrTafzil, 1}},
                                                {"Rezname_InAll", {K::TrAll, 1}},
                                                {"EstandardRozname_Grade2", {K::TrEstandard, 2}},
                                                {"KollRoznameGrade2", {K::TrKoll, 2}},
                                                {"MoeinRozanameGrade2", {K::TrMoein, 2}},
                                                {"TafzilRoznameGrade2", {K::TrTafzil, 2}},
                                                {"AllRoznameGrade2", {K::TrAll, 2}}});
}
