/*
 * Links received sums to sales invoices and shows the links from both sides. The first page lists
 * receipts with the invoices of the focused one, the second lists invoices with their receipts;
 * each master dataset reloads its detail on scroll. Allocate opens an overlay panel with the
 * payer's open invoices, ConfirmAllocate checks the amounts and runs the server procedure, and
 * Release removes the link. Both changes end in LoadReceipts, which keeps the focused receipt when
 * it is still listed. The client checks give quick messages, and the procedures answer with result
 * codes of their own.
 */
#include "treasury/UResidListWithFactors.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UYearRule.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FResidListWithFactors");

// A receipt's allocated sum: its settlement rows' effective amounts.
const QString kAllocated =
    QStringLiteral("coalesce((SELECT sum(dbo.FoLiquiAmount(d.HowMoney, d.InAdditionValue, d.InAdditionKind)) "
                   "FROM dbo.D_Fo_Liqui d WHERE d.Nu_Vajh = v.Nu_Vajh), 0)");

// The bar buttons take no focus, so clicking one leaves the focused grid or box as it was.
QPushButton* barButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

// A number box keeps the rows whose number is the typed text.
void numberFilter(db::DataSet& ds, const QString& field, const QString& text)
{
    // The match is exact, not by prefix: "12" keeps number 12 but not 120, and "007" finds 7.
    // Blank or non-numeric text switches the filter off. Only the parsed number goes into the
    // filter expression, never the typed text.
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (t.isEmpty() || !ok) {
        ds.SetFiltered(false);
        return;
    }
    ds.SetFilter(QStringLiteral("%1 = %2").arg(field).arg(n));
    ds.SetFiltered(true);
}

} // namespace

// The argument names must equal the keys ConfirmAllocate puts in its record; the two under OrNull
// go out as NULL when blank. The negative outcomes are the procedure's refusals, and -2, -4, -5
// and -6 repeat checks already made on the client, so they matter when another user changed the
// data in between.
const TOperation kAllocateVajhToFactor{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("AllocateVajhToFactor"),
    .args = {"Nu_Vajh", "Nu_Fo", "HowMoney", "InAdditionValue", OrNull("InAdditionKind"), OrNull("InAdditionDesc")},
    .outcomes = {{-1, kMsgRowGoneMeanwhile},
                 {-2, kMsgRlfOneAllocation},
                 {-3, kMsgRowGoneMeanwhile},
                 {-4, kMsgRlfNoAmount},
                 {-5, kMsgRlfNoSide},
                 {-6, kMsgRlfOverTotal}},
    .error = QStringLiteral("خطا در ثبت داد ها"),
    .errorDetail = true,
    .changes = {QStringLiteral("D_Fo_Liqui"), QStringLiteral("H_Fo_Liqui")},
};

// The pair of receipt and invoice numbers identifies the link to remove. Outcome 1 reports success
// to the user, and -1 says the link was already gone.
const TOperation kReleaseVajhFromFactor{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("ReleaseVajhFromFactor"),
    .args = {"Nu_Vajh", "Nu_Fo"},
    .outcomes = {{1, kMsgRlfReleased}, {-1, kMsgRowGoneMeanwhile}},
    .errorDetail = true,
    .changes = {QStringLiteral("D_Fo_Liqui"), QStringLiteral("H_Fo_Liqui")},
};

// Nothing is loaded in here: the signals are connected after the tabs are added and the radio
// button is set, so neither triggers a query. The payer name handed in is only stored, and
// FormShow types it into the box once the receipts are there.
TFResidListWithFactors::TFResidListWithFactors(QWidget* owner, const TResidListWithFactorsOpen& open)
    : TQxForm(owner), MsVajh(&FDM1->MSConnection1), MsVajhFactors(&FDM1->MSConnection1), MsFactors(&FDM1->MSConnection1),
      MsFactorVajh(&FDM1->MSConnection1), MsOpen(&FDM1->MSConnection1), payerName_(open.payerName)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("ليست وجوه دريافتي و فاکتورها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PageControl1 = ui::Named(new QTabWidget(this), "PageControl1");
    root->addWidget(PageControl1, 1);

    // The invoices of one receipt.
    auto* p1 = new QWidget(PageControl1);
    auto* v1 = new QVBoxLayout(p1);
    auto* bar = new QHBoxLayout;
    B_F2 = barButton(p1, "B_F2", QStringLiteral("F2 = اضافه"));
    B_F3 = barButton(p1, "B_F3", QStringLiteral("F3 = حذف"));
    bar->addWidget(B_F2);
    bar->addWidget(B_F3);
    bar->addSpacing(20);
    Rb_All = ui::Named(new QRadioButton(QStringLiteral("تمامي وجوه"), p1), "Rb_All");
    Rb_Open = ui::Named(new QRadioButton(QStringLiteral("وجه های مرتبط نشده"), p1), "Rb_Open");
    Rb_Open->setChecked(true);
    bar->addWidget(Rb_All);
    bar->addWidget(Rb_Open);
    bar->addStretch(1);
    v1->addLayout(bar);
    auto* f1 = new QHBoxLayout;
    // Nine digits at most, so a typed number always fits a 32-bit integer.
    Ed_VajhNu = ui::Named(new ui::LatinEdit(p1, 9, QStringLiteral("0-9")), "Ed_VajhNu");
    Ed_VajhNu->setMaximumWidth(90);
    Ed_PayerName = ui::Named(new QLineEdit(p1), "Ed_PayerName");
    f1->addWidget(new QLabel(QStringLiteral("شماره رسيد :"), p1));
    f1->addWidget(Ed_VajhNu);
    f1->addWidget(new QLabel(QStringLiteral("نام پرداخت کننده :"), p1));
    f1->addWidget(Ed_PayerName);
    f1->addStretch(1);
    v1->addLayout(f1);
    auto* gVajh = new QGroupBox(QStringLiteral("ليست وجه هاي دريافتي"), p1);
    auto* gv = new QVBoxLayout(gVajh);
    cxGridVajh = ui::Named(new grid::GridView(gVajh), "cxGridVajh");
    cxGridVajh->SetColumns({
        {.field = QStringLiteral("Nu_Vajh"), .caption = QStringLiteral("شماره رسيد"), .width = 75},
        {.field = QStringLiteral("M_Num"), .caption = QStringLiteral("شماره سند"), .width = 70},
        {.field = QStringLiteral("Tot_Vajh"), .caption = QStringLiteral("مبلغ کل"), .width = 115},
        {.field = QStringLiteral("PayerName"), .caption = QStringLiteral("پرداخت کننده"), .width = 170},
        {.field = QStringLiteral("Note_Vajh"), .caption = QStringLiteral("شرح"), .width = 150, .visible = false},
        {.field = QStringLiteral("Takhfif_Vajh"), .caption = QStringLiteral("تخفيف"), .width = 90},
        {.field = QStringLiteral("ShDate_Vajh"), .caption = QStringLiteral("تاريخ"), .width = 85},
        {.field = QStringLiteral("Acc_TarafHesab"), .caption = QStringLiteral("کد حساب"), .width = 110},
    });
    cxGridVajh->SetDataSet(&MsVajh);
    gv->addWidget(cxGridVajh);
    v1->addWidget(gVajh, 3);
    cxGridVajhFactors = ui::Named(new grid::GridView(p1), "cxGridVajhFactors");
    cxGridVajhFactors->SetColumns({
        {.field = QStringLiteral("Nu_Fo"), .caption = QStringLiteral("شماره فاکتور"), .width = 80},
        {.field = QStringLiteral("FO_ShDate"), .caption = QStringLiteral("تاريخ فاکتور"), .width = 85},
        {.field = QStringLiteral("M_Num"), .caption = QStringLiteral("شماره سند"), .width = 70, .visible = false},
        {.field = QStringLiteral("Note"), .caption = QStringLiteral("يادداشت"), .width = 120, .visible = false},
        {.field = QStringLiteral("FactorPrice"), .caption = QStringLiteral("مبلغ فاکتور"), .width = 115},
        {.field = QStringLiteral("HowMoney"), .caption = QStringLiteral("مبلغ دريافتي"), .width = 115, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("InAdditionValue"), .caption = QStringLiteral("مبلغ موثر "), .width = 100,
         .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Side"), .caption = QStringLiteral("ماهيت"), .width = 45},
        {.field = QStringLiteral("Effective"), .caption = QStringLiteral("مبلغ کل"), .width = 115, .summary = grid::SummaryKind::Sum},
    });
    cxGridVajhFactors->SetFooterVisible(true);
    cxGridVajhFactors->SetDataSet(&MsVajhFactors);
    v1->addWidget(cxGridVajhFactors, 2);
    PageControl1->addTab(p1, QStringLiteral("فاکتورهاي فروش مربوط به يک وجه"));

    // The receipts of one invoice.
    auto* p2 = new QWidget(PageControl1);
    auto* v2 = new QVBoxLayout(p2);
    auto* f2 = new QHBoxLayout;
    Ed_FactorNu = ui::Named(new ui::LatinEdit(p2, 9, QStringLiteral("0-9")), "Ed_FactorNu");
    Ed_FactorNu->setMaximumWidth(90);
    Ed_CustomerName = ui::Named(new QLineEdit(p2), "Ed_CustomerName");
    f2->addWidget(new QLabel(QStringLiteral("شماره فاکتور :"), p2));
    f2->addWidget(Ed_FactorNu);
    f2->addWidget(new QLabel(QStringLiteral("نام مشتري :"), p2));
    f2->addWidget(Ed_CustomerName);
    f2->addStretch(1);
    v2->addLayout(f2);
    auto* gFo = new QGroupBox(QStringLiteral("ليست فاکتورهاي فروش"), p2);
    auto* gf = new QVBoxLayout(gFo);
    cxGridFactors = ui::Named(new grid::GridView(gFo), "cxGridFactors");
    cxGridFactors->SetColumns({
        {.field = QStringLiteral("Fo_Pure"), .caption = QStringLiteral("مبلغ کل"), .width = 115},
        {.field = QStringLiteral("Fo_Vajh"), .caption = QStringLiteral("مبلغ دريافتي"), .width = 115},
        {.field = QStringLiteral("Fo_Usance"), .caption = QStringLiteral("مهلت تسويه"), .width = 85},
        {.field = QStringLiteral("Nu_Fo"), .caption = QStringLiteral("شماره فاکتور"), .width = 80},
        {.field = QStringLiteral("M_Num"), .caption = QStringLiteral("شماره سند"), .width = 70},
        {.field = QStringLiteral("Note"), .caption = QStringLiteral("يادداشت"), .width = 120, .visible = false},
        {.field = QStringLiteral("FO_ShDate"), .caption = QStringLiteral("تاريخ فاکتور"), .width = 85},
        {.field = QStringLiteral("GName"), .caption = QStringLiteral("نام مشتري"), .width = 170},
    });
    cxGridFactors->SetDataSet(&MsFactors);
    gf->addWidget(cxGridFactors);
    v2->addWidget(gFo, 3);
    cxGridFactorVajh = ui::Named(new grid::GridView(p2), "cxGridFactorVajh");
    cxGridFactorVajh->SetColumns({
        {.field = QStringLiteral("HowMoney"), .caption = QStringLiteral("مبلغ دريافتي براي فاکتور"), .width = 115,
         .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("PureVajh"), .caption = QStringLiteral("مبلغ کل وجه"), .width = 115},
        {.field = QStringLiteral("PayerName"), .caption = QStringLiteral("پرداخت کننده"), .width = 170},
        {.field = QStringLiteral("ShDate_Vajh"), .caption = QStringLiteral("تاريخ رسيد"), .width = 85},
        {.field = QStringLiteral("M_Num"), .caption = QStringLiteral("شماره سند"), .width = 70},
        {.field = QStringLiteral("Nu_Vajh"), .caption = QStringLiteral("شماره رسيد"), .width = 75},
        {.field = QStringLiteral("Note_Vajh"), .caption = QStringLiteral("شرح"), .width = 120, .visible = false},
        {.field = QStringLiteral("Takhfif_Vajh"), .caption = QStringLiteral("تخفيف"), .width = 90, .visible = false},
    });
    cxGridFactorVajh->SetFooterVisible(true);
    cxGridFactorVajh->SetDataSet(&MsFactorVajh);
    v2->addWidget(cxGridFactorVajh, 2);
    PageControl1->addTab(p2, QStringLiteral("وجوه دريافتي مربوط به يک فاکتور فروش"));

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    B_Close = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Close");
    B_Close->setAutoDefault(false);
    foot->addWidget(B_Close);
    root->addLayout(foot);

    // The allocation panel, over the first page.
    P_Allocate = ui::Named(new QGroupBox(this), "P_Allocate");
    P_Allocate->setAutoFillBackground(true);
    auto* pa = new QVBoxLayout(P_Allocate);
    L_AllocateTitle = ui::Named(new QLabel(P_Allocate), "L_AllocateTitle");
    pa->addWidget(L_AllocateTitle);
    cxGridOpen = ui::Named(new grid::GridView(P_Allocate), "cxGridOpen");
    cxGridOpen->SetColumns({
        {.field = QStringLiteral("Remain"), .caption = QStringLiteral("مانده فاکتور"), .width = 115},
        {.field = QStringLiteral("FO_ShDate"), .caption = QStringLiteral("تاريخ"), .width = 85},
        {.field = QStringLiteral("Nu_Fo"), .caption = QStringLiteral("شماره فاکتور"), .width = 80},
    });
    cxGridOpen->SetDataSet(&MsOpen);
    cxGridOpen->setMinimumHeight(140);
    pa->addWidget(cxGridOpen, 1);
    auto* pg = new QGridLayout;
    Ed_HowMoney = ui::Named(new ui::CurrencyEdit(P_Allocate), "Ed_HowMoney");
    Ed_HowMoney->SetThousandKey(true);
    Cb_Other = ui::Named(new QCheckBox(QStringLiteral("درج مبالغ دیگر"), P_Allocate), "Cb_Other");
    Ed_Extra = ui::Named(new ui::CurrencyEdit(P_Allocate), "Ed_Extra");
    Ed_Extra->SetThousandKey(true);
    Co_Side = ui::Named(new QComboBox(P_Allocate), "Co_Side");
    // The empty first entry means no side chosen yet: its data is an empty string, which
    // ConfirmAllocate refuses when the extra amount is ticked. The codes Bed and Bes are stored in
    // the rows and tested again in the SQL of MsVajhFactors, so they must stay alike.
    Co_Side->addItem(QString(), QString());
    Co_Side->addItem(QStringLiteral("بدهکار"), QStringLiteral("Bed"));
    Co_Side->addItem(QStringLiteral("بستانکار"), QStringLiteral("Bes"));
    Ed_ExtraDesc = ui::Named(new QLineEdit(P_Allocate), "Ed_ExtraDesc");
    Ed_ExtraDesc->setMaxLength(240);
    pg->addWidget(new QLabel(QStringLiteral("مبلغ دریافتی بابت این فاکتور:"), P_Allocate), 0, 0);
    pg->addWidget(Ed_HowMoney, 0, 1);
    pg->addWidget(Cb_Other, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("مبلغ مورد محاسبه به غیر از مبلغ فاکتور :"), P_Allocate), 1, 0);
    pg->addWidget(Ed_Extra, 1, 1);
    pg->addWidget(Co_Side, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("شرح :"), P_Allocate), 2, 0);
    pg->addWidget(Ed_ExtraDesc, 2, 1, 1, 2);
    pa->addLayout(pg);
    auto* pb = new QHBoxLayout;
    B_AllocateOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), P_Allocate), "B_AllocateOk");
    B_AllocateCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), P_Allocate), "B_AllocateCancel");
    for (QPushButton* b : {B_AllocateOk, B_AllocateCancel})
        b->setAutoDefault(false);
    pb->addStretch(1);
    pb->addWidget(B_AllocateOk);
    pb->addWidget(B_AllocateCancel);
    pa->addLayout(pb);
    P_Allocate->setFixedSize(560, 360);
    P_Allocate->hide();
    // These three stay disabled until Cb_Other is ticked; its handler below switches them
    // together.
    for (QWidget* w : {static_cast<QWidget*>(Ed_Extra), static_cast<QWidget*>(Co_Side), static_cast<QWidget*>(Ed_ExtraDesc)})
        w->setEnabled(false);

    // The invoice amount is worked out from the header's parts: with Sum_Price 1000, Sum_Takhfif
    // 50, UnTakhfif 10, Tot_Af 20, Tot_Ka 5 and Sum_Tax 90 it is 1000 - 60 + 20 - 5 + 90 = 1045.
    // The left join keeps invoices that have no HeadS row yet. ConfirmAllocate reads the Effective
    // column by name.
    MsVajhFactors.SetSQL(QStringLiteral(
        "SELECT d.Nu_Fo, f.FO_ShDate, hs.M_Num, f.Note, "
        "(f.Sum_Price - (f.Sum_Takhfif + f.UnTakhfif) + f.Tot_Af - f.Tot_Ka + f.Sum_Tax) AS FactorPrice, d.HowMoney, "
        "d.InAdditionValue, CASE d.InAdditionKind WHEN 'Bes' THEN 'بس' WHEN 'Bed' THEN 'بد' ELSE '' END AS Side, "
        "dbo.FoLiquiAmount(d.HowMoney, d.InAdditionValue, d.InAdditionKind)::dbo.money4 AS Effective "
        "FROM dbo.D_Fo_Liqui d JOIN dbo.H_FO f ON f.NuFO = d.Nu_Fo LEFT JOIN dbo.HeadS hs ON hs.A_Num = f.S_A_Num "
        "WHERE d.Nu_Vajh = :NuVajh ORDER BY d.RowID"));
    // The mirror of the query above, keyed by invoice. Payer and document number come through left
    // joins, so a missing account or document blanks a cell instead of dropping the receipt.
    MsFactorVajh.SetSQL(QStringLiteral(
        "SELECT d.HowMoney, d.PureVajh, btrim(a.Acc_Name) AS PayerName, dbo.pdate(v.Tarikh_Vajh) AS ShDate_Vajh, hs.M_Num, d.Nu_Vajh, v.Note_Vajh, "
        "v.Takhfif_Vajh FROM dbo.D_Fo_Liqui d JOIN dbo.H_Vajh v ON v.Nu_Vajh = d.Nu_Vajh "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.Acc_TarafHesab LEFT JOIN dbo.HeadS hs ON hs.A_Num = v.S_A_Num "
        "WHERE d.Nu_Fo = :NuFo ORDER BY d.RowID"));
    MsFactors.SetSQL(QStringLiteral(
        "SELECT l.Fo_Pure, l.Fo_Vajh, l.Fo_Usance, l.Nu_Fo, hs.M_Num, f.Note, f.FO_ShDate, btrim(a.Acc_Name) AS GName "
        "FROM dbo.H_Fo_Liqui l JOIN dbo.H_FO f ON f.NuFO = l.Nu_Fo LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Debit_AccCode "
        "LEFT JOIN dbo.HeadS hs ON hs.A_Num = f.S_A_Num ORDER BY l.Nu_Fo"));
    // Offers only invoices with something left to pay: Fo_Pure 500 with Fo_Vajh 200 appears with
    // Remain 300, while 500 with 500 does not appear. The invoice's debit account must be among
    // those either function returns for the receipt's account. Invoices already linked to this
    // receipt are left out.
    MsOpen.SetSQL(QStringLiteral(
        "SELECT l.Nu_Fo, l.Fo_Pure - l.Fo_Vajh AS Remain, f.FO_ShDate FROM dbo.H_Fo_Liqui l JOIN dbo.H_FO f ON f.NuFO = l.Nu_Fo "
        "WHERE l.Fo_Pure > l.Fo_Vajh "
        "AND f.Debit_AccCode IN (SELECT b.Acc_Code FROM dbo.AccBedehOneHesab(:Acc) b "
        "UNION SELECT s.Acc_Code FROM dbo.AccBestanOneHesab(:Acc) s) "
        "AND NOT EXISTS (SELECT 1 FROM dbo.D_Fo_Liqui d WHERE d.Nu_Vajh = :NuVajh AND d.Nu_Fo = l.Nu_Fo) ORDER BY l.Nu_Fo"));

    payer_ = new TPatternBox(Ed_PayerName, cxGridVajh->View(), this);
    payer_->SetTarget(&MsVajh, QStringLiteral("PayerName"));
    customer_ = new TPatternBox(Ed_CustomerName, cxGridFactors->View(), this);
    customer_->SetTarget(&MsFactors, QStringLiteral("GName"));
    connect(Ed_VajhNu, &QLineEdit::textChanged, this, [this](const QString& t) { numberFilter(MsVajh, QStringLiteral("Nu_Vajh"), t); });
    connect(Ed_FactorNu, &QLineEdit::textChanged, this,
            [this](const QString& t) { numberFilter(MsFactors, QStringLiteral("Nu_Fo"), t); });
    // The open invoices are watched on the inner view, because key events reach the widget that
    // has the focus and not the GridView around it.
    for (QWidget* w : {static_cast<QWidget*>(Ed_VajhNu), static_cast<QWidget*>(Ed_FactorNu), static_cast<QWidget*>(Ed_HowMoney),
                       static_cast<QWidget*>(Ed_Extra), static_cast<QWidget*>(Co_Side), static_cast<QWidget*>(cxGridOpen->View())})
        w->installEventFilter(this);

    // Moving the focused row reloads the detail grid; the load methods also call these loaders
    // themselves, which covers an empty result.
    MsVajh.AfterScroll = [this](db::DataSet&) { loadAllocations(); };
    MsFactors.AfterScroll = [this](db::DataSet&) { loadInvoiceReceipts(); };
    // One of the two radio buttons is enough: they exclude each other, so any switch toggles
    // Rb_All once. Connecting both would load the list twice.
    connect(Rb_All, &QRadioButton::toggled, this, [this](bool) { LoadReceipts(); });
    // Every page change reloads its master list, so links made or removed on the first page show
    // up on the second.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            LoadInvoices();
        else
            LoadReceipts();
    });
    connect(B_F2, &QPushButton::clicked, this, &TFResidListWithFactors::Allocate);
    connect(B_F3, &QPushButton::clicked, this, &TFResidListWithFactors::Release);
    connect(B_Close, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_AllocateOk, &QPushButton::clicked, this, &TFResidListWithFactors::ConfirmAllocate);
    connect(B_AllocateCancel, &QPushButton::clicked, this, &TFResidListWithFactors::CloseAllocate);
    // A double click proposes the invoice's whole remainder as the amount, just as Enter in this
    // grid does in eventFilter. The user can lower it before confirming.
    connect(cxGridOpen->View(), &QAbstractItemView::doubleClicked, this, [this] {
        if (MsOpen.Active() && !MsOpen.IsEmpty()) {
            Ed_HowMoney->SetValue(MsOpen.FieldByName(u"Remain").AsCurrency());
            Ed_HowMoney->setFocus();
        }
    });
    // Unticking also wipes the three inputs, so no old extra amount or side comes back on the next
    // tick. CloseAllocate relies on this to reset them.
    connect(Cb_Other, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(Ed_Extra), static_cast<QWidget*>(Co_Side), static_cast<QWidget*>(Ed_ExtraDesc)})
            w->setEnabled(on);
        if (on) {
            Ed_Extra->setFocus();
        } else {
            Ed_Extra->SetValue(Currency());
            Co_Side->setCurrentIndex(0);
            Ed_ExtraDesc->clear();
        }
    });
    // The year rule is read once for the buttons. Allocate and Release test it again, because the
    // F2 and F3 keys reach them without passing through the buttons.
    const bool year = YearTakesChanges(TYearWork::Data);
    B_F2->setEnabled(year);
    B_F3->setEnabled(year);
    resize(900, 620);
}

TFResidListWithFactors::~TFResidListWithFactors() = default;

// The edition decides which right counts: two of them look at F_IVajhFactor, a third at
// F_CVajhFactor, and any other edition may not allocate at all. MayRelease follows the same split
// with the delete right.
bool TFResidListWithFactors::MayAllocate()
{
    const QString e = Edition();
    if (e == u"CORVANTISEN" || e == u"BRANCH")
        return UserAccess.F_IVajhFactor.Has(FA_New);
    if (e == u"VURORURID")
        return UserAccess.F_CVajhFactor.Has(FA_New);
    return false;
}

bool TFResidListWithFactors::MayRelease()
{
    const QString e = Edition();
    if (e == u"CORVANTISEN" || e == u"BRANCH")
        return UserAccess.F_IVajhFactor.Has(FA_Del);
    if (e == u"VURORURID")
        return UserAccess.F_CVajhFactor.Has(FA_Del);
    return false;
}

// Runs its load on every show. The radio button and the tab may already stand as wanted and then
// send no signal, so LoadReceipts is called outright. The payer name goes in last, when there are
// rows for it to act on.
void TFResidListWithFactors::FormShow()
{
    PageControl1->setCurrentIndex(0);
    Rb_Open->setChecked(true);
    LoadReceipts();
    if (!payerName_.isEmpty())
        Ed_PayerName->setText(payerName_);
    cxGridVajh->setFocus();
}

void TFResidListWithFactors::LoadReceipts()
{
    // The focused number has to be read before the dataset is closed. 0 can stand for no row,
    // because the query lists only numbers above 0.
    int keep = 0;
    if (MsVajh.Active() && !MsVajh.IsEmpty())
        keep = MsVajh.FieldByName(u"Nu_Vajh").AsInteger();
    TryDatabase(kWho, {}, [&] {
        MsVajh.Close();
        // The text is rebuilt on each load, since the open-only choice adds a condition. That
        // condition keeps receipts with something unallocated: a total of 1000 with 600 allocated
        // stays, with 1000 allocated it goes. Receipts without any link count as 0 allocated
        // through the coalesce. Both places are filled by a single arg call.
        MsVajh.SetSQL(QStringLiteral("SELECT v.Nu_Vajh, hs.M_Num, v.Tot_Vajh, btrim(a.Acc_Name) AS PayerName, v.Note_Vajh, "
                                     "v.Takhfif_Vajh, dbo.pdate(v.Tarikh_Vajh) AS ShDate_Vajh, v.Acc_TarafHesab, %1 AS Allocated "
                                     "FROM dbo.H_Vajh v LEFT JOIN dbo.HeadS hs ON hs.A_Num = v.S_A_Num "
                                     "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.Acc_TarafHesab "
                                     "WHERE v.Type_Vajh = 0 AND v.Nu_Vajh > 0 %2 ORDER BY v.Nu_Vajh")
                          .arg(kAllocated, Rb_Open->isChecked() ? QStringLiteral("AND v.Tot_Vajh > ") + kAllocated : QString()));
        MsVajh.Open();
    });
    // The new rows must meet what is still typed in the two boxes, so the payer pattern and the
    // number filter are applied again before the old row is looked up.
    payer_->Apply();
    numberFilter(MsVajh, QStringLiteral("Nu_Vajh"), Ed_VajhNu->text());
    // The receipt may have left the list, for instance after being fully allocated in the
    // open-only view; the focus then stays where the reload put it.
    if (keep && MsVajh.Active())
        MsVajh.Locate(u"Nu_Vajh", keep);
    loadAllocations();
}

void TFResidListWithFactors::loadAllocations()
{
    // Closing comes first, so that without a focused receipt, or after a failed query, the lower
    // grid is empty and does not show the invoices of another receipt.
    MsVajhFactors.Close();
    if (!MsVajh.Active() || MsVajh.IsEmpty())
        return;
    TryDatabase(kWho, {}, [&] {
        MsVajhFactors.ParamByName(u"NuVajh").SetAsInteger(MsVajh.FieldByName(u"Nu_Vajh").AsInteger());
        MsVajhFactors.Open();
    });
}

void TFResidListWithFactors::LoadInvoices()
{
    TryDatabase(kWho, {}, [&] {
        MsFactors.Close();
        MsFactors.Open();
    });
    customer_->Apply();
    numberFilter(MsFactors, QStringLiteral("Nu_Fo"), Ed_FactorNu->text());
    loadInvoiceReceipts();
}

// Works like loadAllocations, for the second page: the old rows go first, and they come back only
// for a focused invoice.
void TFResidListWithFactors::loadInvoiceReceipts()
{
    MsFactorVajh.Close();
    if (!MsFactors.Active() || MsFactors.IsEmpty())
        return;
    TryDatabase(kWho, {}, [&] {
        MsFactorVajh.ParamByName(u"NuFo").SetAsInteger(MsFactors.FieldByName(u"Nu_Fo").AsInteger());
        MsFactorVajh.Open();
    });
}

// Hands out the focused receipt for Allocate, ConfirmAllocate and Release. On false the outputs
// are untouched and the callers stop. The const_cast only allows reading through the dataset's
// accessors; nothing is changed.
bool TFResidListWithFactors::receipt(int& nuVajh, QString& account, Currency& total) const
{
    auto& ds = const_cast<db::Query&>(MsVajh);
    if (!ds.Active() || ds.IsEmpty())
        return false;
    nuVajh = ds.FieldByName(u"Nu_Vajh").AsInteger();
    account = ds.FieldByName(u"Acc_TarafHesab").AsString().trimmed();
    total = ds.FieldByName(u"Tot_Vajh").AsCurrency();
    return true;
}

void TFResidListWithFactors::Allocate()
{
    // F2 also arrives while the second page or the panel itself is showing, and in a year closed
    // to changes; those cases end without a message. A missing right is told to the user.
    if (PageControl1->currentIndex() != 0 || P_Allocate->isVisible() || !YearTakesChanges(TYearWork::Data))
        return;
    if (!MayAllocate()) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    int nu = 0;
    QString account;
    Currency total;
    if (!receipt(nu, account, total))
        return;
    // A receipt can be linked to one invoice at a time, so an existing link must be released
    // first. The procedure has its own outcome for this, -2.
    if (MsVajhFactors.Active() && !MsVajhFactors.IsEmpty()) {
        ShowMsg(kMsgRlfOneAllocation);
        return;
    }
    L_AllocateTitle->setText(QStringLiteral(" انتخاب فاکتور برای دریافت وجه  با مبلغ ") + ui::GroupDigits(total.ToPlainString())
                             + QStringLiteral(" ریال"));
    // The two parameters are set by name, and :Acc serves both places where it stands in the
    // query. Closing first makes sure the new receipt's values are used.
    TryDatabase(kWho, {}, [&] {
        MsOpen.Close();
        MsOpen.ParamByName(u"Acc").SetAsString(account);
        MsOpen.ParamByName(u"NuVajh").SetAsInteger(nu);
        MsOpen.Open();
    });
    // The panel is no modal dialog, so what should rest meanwhile is disabled here by hand.
    // CloseAllocate has to enable the same widgets again.
    cxGridVajhFactors->setEnabled(false);
    B_Close->setEnabled(false);
    P_Allocate->move((width() - P_Allocate->width()) / 2, (height() - P_Allocate->height()) / 2);
    P_Allocate->show();
    P_Allocate->raise();
    cxGridOpen->setFocus();
}

void TFResidListWithFactors::CloseAllocate()
{
    P_Allocate->hide();
    Ed_HowMoney->SetValue(Currency());
    // If the box was ticked, its handler clears the extra amount, side and text; if it was not,
    // they are blank already. The amount has no such handler and is reset above.
    Cb_Other->setChecked(false);
    cxGridVajhFactors->setEnabled(true);
    B_Close->setEnabled(true);
    cxGridVajh->setFocus();
}

// Each refusal shows its message, puts the focus on the input concerned and leaves the panel open
// with what was typed. Nothing is sent until all the checks have passed.
void TFResidListWithFactors::ConfirmAllocate()
{
    int nu = 0;
    QString account;
    Currency total;
    if (!receipt(nu, account, total))
        return;
    if (!MsOpen.Active() || MsOpen.IsEmpty()) {
        ShowMsg(kMsgRlfNoData);
        return;
    }
    const Currency amount = Ed_HowMoney->Value();
    if (amount == Currency()) {
        ShowMsg(kMsgRlfNoAmount);
        Ed_HowMoney->setFocus();
        return;
    }
    const bool other = Cb_Other->isChecked();
    // With the box unticked, extra is zero and side is empty whatever the inputs hold, so the
    // checks below apply only to a ticked box.
    const Currency extra = other ? Ed_Extra->Value() : Currency();
    const QString side = other ? Co_Side->currentData().toString() : QString();
    if (other && extra == Currency()) {
        ShowMsg(kMsgRlfNoExtra);
        Ed_Extra->setFocus();
        return;
    }
    if (other && side.isEmpty()) {
        ShowMsg(kMsgRlfNoSide);
        Co_Side->setFocus();
        return;
    }
    // Bed adds the extra amount and Bes takes it off: 700 with an extra 50 counts as 750 or as
    // 650. Without a side the amount counts alone.
    Currency sum = side == u"Bed" ? amount + extra : side == u"Bes" ? amount - extra : amount;
    if (MsVajhFactors.Active()) {
        const int eff = MsVajhFactors.FieldByName(u"Effective").Index();
        // Adds what the receipt has already given to invoices. Allocate opens the panel only when
        // there are no such rows, so this normally adds nothing.
        for (int i = 0; i < MsVajhFactors.AllRowCount(); ++i)
            sum += db::ValueConv::AsCurrency(MsVajhFactors.AllRow(i).value(eff));
    }
    // Using up the receipt exactly is allowed: for a total of 1000 a sum of 1000 passes and 1001
    // is refused.
    if (total < sum) {
        ShowMsg(kMsgRlfOverTotal);
        cxGridVajh->setFocus();
        return;
    }
    TRecord r;
    r.Set(QStringLiteral("Nu_Vajh"), nu);
    r.Set(QStringLiteral("Nu_Fo"), MsOpen.FieldByName(u"Nu_Fo").AsInteger());
    // The money goes out as text made from the Currency values, so no floating-point rounding
    // comes in on the way.
    r.Set(QStringLiteral("HowMoney"), amount.ToString());
    r.Set(QStringLiteral("InAdditionValue"), extra.ToString());
    r.Set(QStringLiteral("InAdditionKind"), side);
    r.Set(QStringLiteral("InAdditionDesc"), other ? Ed_ExtraDesc->text().trimmed() : QString());
    // After a failure or refusal the panel stays open, so the user can correct the input and
    // confirm again.
    if (!RunOperation(kAllocateVajhToFactor, r, kWho).Ok())
        return;
    CloseAllocate();
    LoadReceipts();
}

void TFResidListWithFactors::Release()
{
    if (PageControl1->currentIndex() != 0 || P_Allocate->isVisible() || !YearTakesChanges(TYearWork::Data))
        return;
    if (!MayRelease()) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    int nu = 0;
    QString account;
    Currency total;
    // Needs a focused receipt as well as a linked invoice; if either is missing, the key does
    // nothing.
    if (!receipt(nu, account, total) || !MsVajhFactors.Active() || MsVajhFactors.IsEmpty())
        return;
    if (!AskYesNo(kMsgRlfAskRelease))
        return;
    TRecord r;
    r.Set(QStringLiteral("Nu_Vajh"), nu);
    r.Set(QStringLiteral("Nu_Fo"), MsVajhFactors.FieldByName(u"Nu_Fo").AsInteger());
    // The result is not tested, because the list is reloaded either way: when the link had already
    // gone, the reload shows the present state.
    RunOperation(kReleaseVajhFromFactor, r, kWho);
    LoadReceipts();
}

void TFResidListWithFactors::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape:
            // Escape closes the panel first and is accepted, so the base form does not see the
            // key. With no panel open it goes on to the base class.
            if (P_Allocate->isVisible()) {
                CloseAllocate();
                e->accept();
                return;
            }
            break;
        case Qt::Key_F2:
            Allocate();
            e->accept();
            return;
        case Qt::Key_F3:
            Release();
            e->accept();
            return;
        default:
            break;
        }
    }
    TQxForm::keyPressEvent(e);
}

bool TFResidListWithFactors::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Delete empties the whole number box instead of one character, and in the receipt box it
        // clears the payer name too. The resulting textChanged lifts the number filter.
        if (k->key() == Qt::Key_Delete && (o == Ed_VajhNu || o == Ed_FactorNu)) {
            static_cast<QLineEdit*>(o)->clear();
            if (o == Ed_VajhNu)
                Ed_PayerName->clear();
            return true;
        }
        if (enter && o == cxGridOpen->View()) {
            if (MsOpen.Active() && !MsOpen.IsEmpty()) {
                Ed_HowMoney->SetValue(MsOpen.FieldByName(u"Remain").AsCurrency());
                Ed_HowMoney->setFocus();
            }
            return true;
        }
        // Enter leads through the panel in order: amount, then the extra amount, side and
        // description when the box is ticked, otherwise straight to the confirm button.
        if (enter && o == Ed_HowMoney) {
            if (Cb_Other->isChecked())
                Ed_Extra->setFocus();
            else
                B_AllocateOk->setFocus();
            return true;
        }
        if (enter && o == Ed_Extra) {
            Co_Side->setFocus();
            // The list is opened at once, as a side must be picked whenever an extra amount is
            // entered.
            Co_Side->showPopup();
            return true;
        }
        if (enter && o == Co_Side) {
            Ed_ExtraDesc->setFocus();
            return true;
        }
        // Enter or Down leaves a number box for the grid it filters, so a receipt or invoice can
        // be found and reached from the keyboard alone.
        if ((enter || k->key() == Qt::Key_Down) && (o == Ed_VajhNu || o == Ed_FactorNu)) {
            (o == Ed_VajhNu ? cxGridVajh : cxGridFactors)->setFocus();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterResidListWithFactorsScreen()
{
    // Registered together with its open parameters, so a caller can hand over a payer name and
    // start with the list narrowed to it.
    RegisterScreenWith<TResidListWithFactorsOpen>(
        QStringLiteral("TFResidListWithFactors"),
        [](QWidget* owner, const TResidListWithFactorsOpen& open) -> QWidget* { return new TFResidListWithFactors(owner, open); });
}
