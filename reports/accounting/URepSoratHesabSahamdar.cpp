/*
 * Shows one shareholder's account over a Solar period on the shared account report frame. The
 * chooser puts the shareholder's code and name into two labels, the options panel supplies the
 * period, the mode and the searches, and a computation reads all of these from the widgets. It
 * runs in a fixed order: the four sums are fetched in one call and kept in members, the rows are
 * built from the opening pair, and the closing pair is shown last. Changing the shareholder or the
 * period does not recompute by itself here; that takes the compute button or F5.
 */
#include "reports/accounting/URepSoratHesabSahamdar.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "ledger/UAccStatement.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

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

namespace {

TLedgerKind shareholderKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepSoratHesabSahamdar"), .caption = QStringLiteral("نمايش صورتحساب  سهامداران"),
                  .level = 4, .chain = {4}, .resultTable = QStringLiteral("RepBillSahamdar")};
    k.searchEdits = true;
    // The 1 in this entry is the command id that comes back in OwnCommand, so the two must change
    // together.
    k.keys = {{Qt::Key_F3, QStringLiteral(" Ctrl+F3 = انتخاب سهامدار"), TLedgerKey::Own, 1, Qt::ControlModifier}};
    k.modeCaptions = {QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سندهاي تراز"), QStringLiteral("فقط سند هاي قطعي")};
    k.exportWord = QStringLiteral("صورت حساب سهامدار");
    k.debitField = QStringLiteral("Bedeh");
    k.creditField = QStringLiteral("Bestan");
    return k;
}

// A period label as the server takes it: the date, or NULL for a label that is no date.
QVariant shareholderDate(const QString& solar)
{
    // The null variant still carries the QDate type, so the parameter is bound as a missing date
    // and not as an untyped value.
    const QString t = solar.trimmed();
    return IsValidFarsiDate(t) ? QVariant(FarsiStrToDate(t)) : QVariant(QMetaType::fromType<QDate>());
}

// Text that does not parse counts as zero. The sums arrive as text, through the casts in
// readTotals, so no floating-point step can round them.
Currency shareholderMoney(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

// The statement grid's columns at their designed widths.
QList<grid::GridColumn> shareholderColumns()
{
    const QString sumFormat = QStringLiteral("###,###,###,###,###.ريال");
    return {{QStringLiteral("Mandeh"), QStringLiteral("مانده حساب"), 110, true, true},
            {QStringLiteral("Tashkis"), QStringLiteral("تشخيص"), 55, true, true},
            {QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 110, true, true, grid::SummaryKind::Sum, sumFormat},
            {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 110, true, true, grid::SummaryKind::Sum, sumFormat},
            {QStringLiteral("NOTE"), QStringLiteral("شرح سند"), 200, true, true},
            {QStringLiteral("ShDate"), QStringLiteral("تاريخ سند"), 80, true, true},
            {QStringLiteral("M_Num"), QStringLiteral("شماره سند"), 70, true, true},
            {QStringLiteral("NuBFO"), QStringLiteral("ب فروش"), 50, true, true},
            {QStringLiteral("NuBKH"), QStringLiteral("ب خريد"), 50, true, true},
            {QStringLiteral("NuFO"), QStringLiteral("فروش"), 50, true, true},
            {QStringLiteral("NuKH"), QStringLiteral("خريد"), 50, true, true},
            {QStringLiteral("NuMoney"), QStringLiteral("وجه"), 50, true, true},
            {QStringLiteral("Nucsc"), QStringLiteral("ت.چک"), 50, true, true}};
}

} // namespace

TFRepSoratHesabSahamdar::TFRepSoratHesabSahamdar(QWidget* owner) : TFAccountReport(shareholderKind(), owner)
{
    AccountsBox->hide();
    ShownBox->hide();
    chkWithCloseSanad->setChecked(false);

    auto* who = new QGroupBox(QStringLiteral("  مشخصات سهامدار  "), this);
    auto* wg = new QGridLayout(who);
    Label2 = ui::FramedLabel(who, "Label2", 110);
    Label4 = ui::FramedLabel(who, "Label4", 240);
    wg->addWidget(new QLabel(QStringLiteral("کد :"), who), 0, 0);
    wg->addWidget(Label2, 0, 1);
    wg->addWidget(new QLabel(QStringLiteral("نام :"), who), 0, 2);
    wg->addWidget(Label4, 0, 3);
    wg->setColumnStretch(3, 1);
    // The double-click on either label is caught in eventFilter and reopens the chooser.
    for (QLabel* l : {Label2, Label4})
        l->installEventFilter(this);
    TopBar->insertWidget(0, who, 1);

    // The statement table and its grid.
    CreateRepBill(Result);
    Grid1->SetColumns(shareholderColumns());
    Grid1->SetExportName([this] { return Kind.exportWord; });
    if (auto* l = findChild<QLabel*>(QStringLiteral("LbBrought")))
        l->setText(QStringLiteral("نقل حساب از قبل :"));
    // Drops whatever the frame connected from this signal to this object; otherwise a double-click
    // could run the frame's handler as well as ViewCell. The compute button below is rewired for
    // the same reason.
    disconnect(Grid1, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(Grid1, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabSahamdar::ViewCell);
    disconnect(BitBtn3, &QPushButton::clicked, this, nullptr);
    connect(BitBtn3, &QPushButton::clicked, this, &TFRepSoratHesabSahamdar::statementCompute);
    BitBtn3->setText(QStringLiteral("محاسبه مقادیر  F5"));

    // The chooser.
    TSahamdar.setObjectName(QStringLiteral("TSahamdar"));
    TSahamdar.SetConnection(&FDM1->MSConnection1);
    TSahamdar.SetSQL(QStringLiteral("SELECT Sh_Code::text AS Sh_Code, Sh_Name::text AS Sh_Name FROM dbo.SahamDaran ORDER BY Sh_Name"));
    chooser_ = TStatementChooser::Make(this, "P_Sahamdar", QStringLiteral("انتخاب سهامدار"), QStringLiteral("نام سهامدار :"),
                                       QStringLiteral("کد سهامدار :"), &TSahamdar, QStringLiteral("Sh_Name"), QStringLiteral("Sh_Code"),
                                       {{QStringLiteral("Sh_Name"), QStringLiteral("نام سهامدار"), 260, true, true},
                                        {QStringLiteral("Sh_Code"), QStringLiteral("کد سهامدار "), 130, true, true}});
    // These members are only shortcuts to the chooser's own widgets, so they must be taken after
    // Make has built them.
    P_Sahamdar = chooser_.panel;
    E_Name = chooser_.name;
    E_Code = chooser_.code;
    cxGrid2 = chooser_.grid;
    B_Choose = chooser_.choose;
    B_ChooserBack = chooser_.back;
    P_Sahamdar->resize(460, 420);
    connect(B_Choose, &QPushButton::clicked, this, &TFRepSoratHesabSahamdar::ChooseSahamdar);
    connect(B_ChooserBack, &QPushButton::clicked, this, &TFRepSoratHesabSahamdar::hideChooser);
    connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabSahamdar::ChooseSahamdar);
    TryDatabase(objectName(), {}, [this] { TSahamdar.Open(); });

    MsReport.setObjectName(QStringLiteral("MsReport"));
    MsReport.SetConnection(&FDM1->MSConnection1);
    // The row order matters: FillRepBill receives the rows in RowID order, together with the
    // opening balance they start from.
    MsReport.SetSQL(QStringLiteral(
        "SELECT * FROM dbo.rep_Bill_Sahamdar(CAST(:SH_Code AS text), CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), "
        "CAST(:S_Kind AS integer), CAST(:S_Text AS text), CAST(:S_Price AS numeric)) ORDER BY RowID"));
    resize(1000, 640);
}

void TFRepSoratHesabSahamdar::OpenStart() { SelectSahamdar(); }

// Reached at opening, by Ctrl+F3, by a double-click on the labels and from CHeck_Con when no
// shareholder is set. The labels keep the present shareholder until another one is chosen.
void TFRepSoratHesabSahamdar::SelectSahamdar()
{
    entered_ = true;
    hidePanel(PSearchOption, false);
    showPanel(P_Sahamdar);
    centreChooser();
    chooser_.Reset(&TSahamdar);
    const int name = cxGrid2->ModelColumn(QStringLiteral("Sh_Name"));
    // The lookup can give no usable column, so the index is checked against the header before the
    // resize mode is set.
    if (name >= 0 && name < cxGrid2->horizontalHeader()->count())
        cxGrid2->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
    E_Name->setFocus();
}

void TFRepSoratHesabSahamdar::hideChooser()
{
    // The flag is true where the user returns to the statement, as here and in statementCompute,
    // and false where one panel gives way to another.
    hidePanel(P_Sahamdar, true);
    BitBtn5->setFocus();
}

void TFRepSoratHesabSahamdar::centreChooser() { chooser_.Centre(); }

void TFRepSoratHesabSahamdar::resizeEvent(QResizeEvent* e)
{
    TFAccountReport::resizeEvent(e);
    centreChooser();
    // After the layout has given the grid its new width.
    QMetaObject::invokeMethod(this, [this] { fitColumns(); }, Qt::QueuedConnection);
}

void TFRepSoratHesabSahamdar::fitColumns()
{
    // Above 800 pixels the shown columns share the grid's width in the proportions of their
    // designed widths; below it they keep those widths.
    QHeaderView* h = Grid1->horizontalHeader();
    if (h->count() == 0)
        return;
    // The designed widths are taken afresh on each call, not from the header, so repeated resizing
    // does not accumulate rounding losses.
    const QList<grid::GridColumn> cols = shareholderColumns();
    int total = 0;
    for (const grid::GridColumn& c : cols)
        if (Grid1->IsColumnShown(c.field))
            total += c.width;
    // Integer division rounds each width down. With all thirteen columns shown the designed widths
    // add up to 1035; in a room of 900 the description gets 200 * 900 / 1035 = 173 and the balance
    // 110 * 900 / 1035 = 95.
    const int room = Grid1->viewport()->width() - 2;
    const bool fit = width() > 800 && total > 0 && room > 0;
    // Matches the floor of 24 used below; a larger minimum in the header would override the narrow
    // widths computed here.
    h->setMinimumSectionSize(24);
    for (const grid::GridColumn& c : cols) {
        const int i = Grid1->ModelColumn(c.field);
        if (i < 0 || i >= h->count() || !Grid1->IsColumnShown(c.field))
            continue;
        // A section in stretch mode ignores resizeSection, so the mode is set first. The user can
        // still drag a column, until the next call sets the widths again.
        h->setSectionResizeMode(i, QHeaderView::Interactive);
        h->resizeSection(i, fit ? qMax(24, c.width * room / total) : c.width);
    }
}

void TFRepSoratHesabSahamdar::ChooseSahamdar()
{
    // Covers a list that did not open as well as one without rows. In both cases the labels stay
    // as they were.
    if (!TSahamdar.Active() || TSahamdar.IsEmpty()) {
        ShowMsg(kMsgSahamdarEmptyList);
        hideChooser();
        return;
    }
    Label2->setText(TSahamdar.FieldByName(u"Sh_Code").AsString().trimmed());
    Label4->setText(TSahamdar.FieldByName(u"Sh_Name").AsString().trimmed());
    hidePanel(P_Sahamdar, false);
    SearchOption();
}

void TFRepSoratHesabSahamdar::SearchOption()
{
    entered_ = true;
    hidePanel(P_Sahamdar, false);
    OpenPeriod();
}

void TFRepSoratHesabSahamdar::OpenPeriod() { TFAccountReport::OpenPeriod(); }

// Each failed check opens the panel where the value is entered, the shareholder first. Only the
// start date is required: an end label that is no date goes to the server as NULL.
bool TFRepSoratHesabSahamdar::CHeck_Con()
{
    if (Label2->text().trimmed().isEmpty()) {
        ShowMsg(kMsgSahamdarNone);
        SelectSahamdar();
        return false;
    }
    if (!IsValidFarsiDate(AzLb->text().trimmed())) {
        ShowMsg(kMsgSahamdarNoStart);
        SearchOption();
        return false;
    }
    return true;
}

// The checked way into Compute, used by the button and F5. Compute itself checks nothing, so a
// caller that goes to it directly must have set the shareholder and the period.
void TFRepSoratHesabSahamdar::statementCompute()
{
    if (!CHeck_Con())
        return;
    Compute();
    hidePanel(PSearchOption, true);
    Grid1->setFocus();
}

void TFRepSoratHesabSahamdar::Compute()
{
    // Must come first: it fills the opening sums that the rows start from and also the closing
    // sums that CalcSummery shows.
    Compute_Mandeh_az_Ghabl();
    CreateRepSoratHesabSahamdar();
    CalcSummery();
    updateSelected();
}

void TFRepSoratHesabSahamdar::readTotals()
{
    // Cleared before the call, so a failure or an empty answer leaves zeros and not the sums of
    // the shareholder shown before.
    broughtBedeh_ = broughtBestan_ = endBedeh_ = endBestan_ = Currency();
    TryDatabase(objectName(), {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT Before_Bedeh::text, Before_Bestan::text, Bedeh::text, Bestan::text "
                                                      "FROM dbo.SahamdarTotals($1, $2, $3)"),
                                       {Label2->text().trimmed(), shareholderDate(AzLb->text()), shareholderDate(TaLb->text())})
                              .rows;
        if (rows.isEmpty())
            return;
        // The positions follow the order of the SELECT list: opening debit, opening credit,
        // closing debit, closing credit.
        broughtBedeh_ = shareholderMoney(rows.first().at(0));
        broughtBestan_ = shareholderMoney(rows.first().at(1));
        endBedeh_ = shareholderMoney(rows.first().at(2));
        endBestan_ = shareholderMoney(rows.first().at(3));
    });
}

void TFRepSoratHesabSahamdar::Compute_Mandeh_az_Ghabl()
{
    entered_ = true;
    // The four sums in one call; the closing totals (CalcSummery) show the rest.
    readTotals();
    ShowStatementBroughtForward(broughtBedeh_, broughtBestan_);
}

void TFRepSoratHesabSahamdar::CreateRepSoratHesabSahamdar()
{
    const Currency d = broughtBedeh_, c = broughtBestan_;
    StartStatementBalance(d, c);
    CreateRepBill(Result);
    const QString search = Edit1->text().trimmed();
    // An amount that cannot be read becomes zero, and zero means no amount search, so rows cannot
    // be searched for an amount of zero.
    const Currency price = SEdit1->TryValue().value_or(Currency());
    TryDatabase(objectName(), {}, [&] {
        MsReport.Close();
        MsReport.ParamByName(u"SH_Code").SetAsString(Label2->text().trimmed());
        MsReport.ParamByName(u"AzDate").SetValue(shareholderDate(AzLb->text()));
        MsReport.ParamByName(u"TaDate").SetValue(shareholderDate(TaLb->text()));
        // With no mode selected the index is negative and is sent as 0, the first mode, which
        // takes all vouchers.
        MsReport.ParamByName(u"S_Kind").SetAsInteger(qMax(0, RadioGroup1->ItemIndex()));
        // No search: the function's defaults.
        if (search.isEmpty())
            MsReport.ParamByName(u"S_Text").Clear();
        else
            MsReport.ParamByName(u"S_Text").SetAsString(search);
        if (price == Currency())
            MsReport.ParamByName(u"S_Price").Clear();
        else
            MsReport.ParamByName(u"S_Price").SetAsCurrency(price);
        MsReport.Open();
        // The opening balance is debit minus credit: 500 brought forward as debit and 200 as
        // credit start the rows at 300, while a creditor starts below zero. The rows are copied
        // into Result, so the query can be closed straight after.
        FillRepBill(Result, MsReport, d - c);
        MsReport.Close();
    });
    // The cursor goes to the last row before the grid is synchronised, so the statement opens at
    // its end.
    if (!Result.IsEmpty())
        Result.Last();
    Grid1->SyncSelection();
    fitColumns();
}

// The closing sums come from readTotals, which passes only the code and the two dates. The mode
// and the searches therefore narrow the rows but not these totals.
void TFRepSoratHesabSahamdar::CalcSummery() { ShowStatementClosing(endBedeh_, endBestan_); }

void TFRepSoratHesabSahamdar::ViewCell()
{
    if (!Result.Active() || Result.IsEmpty())
        return;
    const QString field = Grid1->CurrentField();
    // The cheque column has no document to open and answers with a message; the other columns go
    // through StatementCellDocs.
    if (field.compare(u"Nucsc", Qt::CaseInsensitive) == 0) {
        ShowMsg(kMsgSahamdarChequeLater);
        return;
    }
    show_Details(StatementCellDocs(Result, field));
}

void TFRepSoratHesabSahamdar::show_Details(const TStatementDocs& docs)
{
    // An opener set on this screen wins over the general one. With neither, nothing happens.
    if (TScreenOpener* d = Dispatcher ? Dispatcher : ScreenOpener())
        ShowStatementDocument(*d, docs, TStatementKind::Shareholder, this);
}

void TFRepSoratHesabSahamdar::OwnCommand(int id)
{
    if (id == 1)
        SelectSahamdar();
}

void TFRepSoratHesabSahamdar::keyPressEvent(QKeyEvent* e)
{
    if (P_Sahamdar->isVisible()) {
        if (e->key() == Qt::Key_Escape) {
            hideChooser();
            return;
        }
        // Goes past the frame's handler on purpose, so its shortcuts do not act on the statement
        // while the chooser lies over it.
        TQxForm::keyPressEvent(e);
        return;
    }
    // Only while the options panel is hidden; with the panel open, F5 is left to the frame's
    // handler.
    if (!PSearchOption->isVisible() && e->key() == Qt::Key_F5) {
        statementCompute();
        return;
    }
    TFAccountReport::keyPressEvent(e);
}

bool TFRepSoratHesabSahamdar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == Label2 || o == Label4)) {
        SelectSahamdar();
        return true;
    }
    // The chooser sees the event before the grid shortcut and the frame do, and an event it
    // handles stops here. The callback lets it choose the current shareholder just as the button
    // does.
    if (chooser_.Key(o, e, [this] { ChooseSahamdar(); }))
        return true;
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The keypad modifier limits this to the numeric pad's plus; the plus of the main keys
        // passes on to the frame.
        if (o == Grid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            ViewCell();
            return true;
        }
    }
    return TFAccountReport::eventFilter(o, e);
}

void RegisterShareholderStatement() { RegisterScreen<TFRepSoratHesabSahamdar>(QStringLiteral("TFRepSoratHesabSahamdar")); }
