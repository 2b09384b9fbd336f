/*
 * Builds and drives the window that shows one goods item's movements across warehouses, with its
 * present stock in each of them underneath. A choice writes code and name into two labels of Head,
 * and Compute and PrintTemplate read them back from there, so the labels are this window's record
 * of the chosen item. Compute passes the code and the period to View, then reads the stock grid
 * for the same code. TEST_MOD links the steps: a new choice or a date edit sets it, a completed
 * Compute clears it, and Print recomputes while it is set.
 */
#include "reports/inventory/URepKardexInAllAnbar.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/URepKala.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The goods item's stock in each warehouse below "900" that the user sees, as the kardex
// rows read them.
const QString kAllWarehousesStockSql = QStringLiteral(
    "SELECT i.A_Code, a.A_Name, i.Mojodi::float8 AS Mojodi\n"
    "FROM dbo.Inventory i JOIN dbo.AnbarId a ON a.A_Code = i.A_Code\n"
    "WHERE i.K_Code = CAST(:K_Code AS text) AND i.A_Code < '900' AND dbo.SessionSeesWarehouse(i.A_Code)\n"
    "ORDER BY i.A_Code");

} // namespace

TFRepKardexInAllAnbar::TFRepKardexInAllAnbar(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepKardexInAllAnbar"));
    setWindowTitle(QStringLiteral("کاردکس کالا در تمام انبارها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    View = new TKardexView(this, QStringLiteral("RepKardexAllAnbar"));
    View->SetExportName(QStringLiteral("گزارش کاردکس کالا"));
    View->HideOpening();
    using Row = QList<std::pair<QString, const char*>>;
    // The strings beside the captions are the keys by which Head.Label and Head.Text find these
    // labels later. A key changed here must change in the chooser's handler, Compute and
    // PrintTemplate too.
    const TKardexPageSpec spec{.rows = {Row{{QStringLiteral("کد کالا :"), "L_CODE_KALA_K"}, {QStringLiteral("نام کالا :"), "L_NAME_KALA_K"}}},
                               .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:"),
                               .opening = "E_MandeAzGhabl_K"};
    Head = BuildKardexPage(this, spec, [this] { Print(); }, [this](grid::ExportFormat f) { View->ExportTo(f); },
                           [](const QString&) { return QStringLiteral("F2 = انتخاب كالا"); });
    K_Kala = NewHeaderKey(QStringLiteral(" F2 = انتخاب كالا"), this, "K_Kala");
    root->addWidget(K_Kala);
    root->addWidget(Head.page);
    root->addWidget(View, 1);
    connect(Head.compute, &QPushButton::clicked, this, &TFRepKardexInAllAnbar::Compute);
    connect(Head.back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(K_Kala, &QPushButton::clicked, this, &TFRepKardexInAllAnbar::Select_Kala);
    // An edited date only marks the rows stale; they stay on screen until F5 or a print computes
    // again.
    WatchKardexPeriod(Head.period, [this] { TEST_MOD = true; });

    // The query is bound to the grid while still closed; its rows come when readStock supplies
    // K_Code and opens it.
    MsMojodi.SetConnection(&FDM1->MSConnection1);
    MsMojodi.SetSQL(kAllWarehousesStockSql);
    G_Mojodi = ui::Named(new grid::GridView(this), "G_Mojodi");
    G_Mojodi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Mojodi->SetDataSet(&MsMojodi);
    G_Mojodi->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 110, true, true},
                          {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 220, true, true},
                          {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 90, true, true}});
    G_Mojodi->setMaximumHeight(140);
    G_Mojodi->setMinimumWidth(440);
    G_Mojodi->setMaximumWidth(520);
    root->addWidget(G_Mojodi, 0, Qt::AlignLeading);

    PKala = new TGoodsChooser(this);
    PKala->ShowBarcode();
    PKala->EmptyMessage = kMsgRepKalaNoGoods;
    // Both labels are written before Compute runs, because Compute takes the goods code from the
    // label and not from this signal's argument.
    connect(PKala, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) {
        Head.Label("L_CODE_KALA_K")->setText(code);
        Head.Label("L_NAME_KALA_K")->setText(name);
        Compute();
    });
    // "بازگشت" computes too, for the goods of the labels.
    connect(PKala, &TGoodsChooser::Closed, this, &TFRepKardexInAllAnbar::Compute);
    View->UseLayout(objectName(), QStringLiteral("cxGrid1"));
    setMinimumSize(800, 600);
    resize(980, 640);
}

void TFRepKardexInAllAnbar::FormShow()
{
    Select_Kala();
    // The columns fit once the window has its size.
    QMetaObject::invokeMethod(this, [this] { View->FitColumns(width() > 877); }, Qt::QueuedConnection);
}

void TFRepKardexInAllAnbar::resizeEvent(QResizeEvent* e)
{
    // Resizes before the window is visible are skipped; FormShow queues the first fit. The
    // starting width of 980 passes true, the least width of 800 passes false.
    TQxForm::resizeEvent(e);
    if (isVisible())
        View->FitColumns(width() > 877);
}

void TFRepKardexInAllAnbar::Select_Kala()
{
    // Set here explicitly, so the report counts as stale even when the period comes out unchanged.
    TEST_MOD = true;
    Head.ClearLabels();
    SetKardexPeriod(Head.period, false);
    PKala->Open();
}

void TFRepKardexInAllAnbar::Compute()
{
    // A refused period returns with TEST_MOD as it was, which is how Print learns that nothing was
    // computed.
    if (!CheckKardexPeriod(Head.period))
        return;
    const QString k = Head.Text("L_CODE_KALA_K");
    // No aCode is given, unlike in the one-warehouse kardex, so no single warehouse is named to
    // the view.
    View->Compute({.kind = TKardexKind::Goods, .kCode = k}, Head.period, Head.opening);
    readStock(k);
    TEST_MOD = false;
}

void TFRepKardexInAllAnbar::readStock(const QString& kCode)
{
    TryDatabase(objectName(), {}, [&] {
        // The query is closed first because the rows still open belong to the previous goods item.
        MsMojodi.Close();
        MsMojodi.ParamByName(u"K_Code").SetValue(kCode);
        MsMojodi.Open();
    });
    G_Mojodi->SyncSelection();
}

void TFRepKardexInAllAnbar::Print()
{
    // A recomputation its checks refuse prints nothing.
    if (TEST_MOD) {
        Compute();
        if (TEST_MOD)
            return;
    }
    if (!View->PrintReady())
        return;
    // PrintTemplate turns both texts into query parameters, so one invalid box is enough to stop
    // the print.
    if (!IsValidFarsiDate(Head.period.to->text().trimmed()) || !IsValidFarsiDate(Head.period.from->text().trimmed())) {
        ShowMsg(kMsgKardexAllBadDates);
        return;
    }
    View->Print(PrintTemplate());
}

TKardexTemplate TFRepKardexInAllAnbar::PrintTemplate() const
{
    // Parameters and printed period texts come from the same trimmed strings, so the heading names
    // the period that the template's query reads.
    const QString az = Head.period.from->text().trimmed(), ta = Head.period.to->text().trimmed();
    // No warehouse parameter: the template's query reads every warehouse.
    TKardexTemplate t{.group = QStringLiteral("RepKardex_Kala"), .query = QStringLiteral("Kardex")};
    t.params = {{QStringLiteral("KCode"), Head.Text("L_CODE_KALA_K")},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("TaDate"), KardexDateParam(ta)}};
    t.AddPeriodTexts(az, ta);
    t.texts.append({QStringLiteral("NKala"), Head.Label("L_NAME_KALA_K")->text()});
    t.hidden = {QStringLiteral("memo1"), QStringLiteral("memo8")};
    return t;
}

void TFRepKardexInAllAnbar::keyPressEvent(QKeyEvent* e)
{
    // Other keys end here too: F5 or Ctrl+P must not act on the labels that Select_Kala has just
    // emptied.
    if (PKala->isVisible()) {
        // Esc leaves the open chooser as "بازگشت" does; the window's keys wait for it.
        if (e->key() == Qt::Key_Escape)
            PKala->Close();
        return;
    }
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); },
                            .goods = [this] { Select_Kala(); }}))
        TQxForm::keyPressEvent(e);
}
