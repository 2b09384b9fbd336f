/*
 * Shows and prints what a station and cashier, or a whole shift, sold, took back, received and are
 * still owed. Open stores the shift and codes, selects a page and calls FormInit, which binds
 * these values to that page's queries and reads them; the other pages stay unread. On the cash
 * page the account grid drives the list of cash lines, and a panel laid over the pages moves a
 * line to another account. Print reuses the page's SQL templates for the whole shift, so a change
 * to a template reaches both the screen and that printout. The chosen page, the account read last
 * and the line being moved are shared state that the methods rely on in that order.
 */
#include "ravudu/UPosReps.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"
#include "ravudu/UShiftTexts.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The page queries. "{r}" is the station and cashier condition on the invoice r, "{f}" the
// station and cashier arguments of a shift function; the whole shift's form (the print's
// statement for the whole shift) leaves the first out and passes NULL for the second.
const QString kStationCond = QStringLiteral(
    " AND dbo._PosCodeIs(r.Cash_Code, CAST(:ChCode AS text)) AND dbo._PosCodeIs(r.Cashier_Code, CAST(:ChrCode AS text))");
// The two casts fill the two code arguments of a shift function, so their order, station then
// cashier, has to match the function's parameters.
const QString kStationArgs = QStringLiteral("CAST(:ChCode AS text), CAST(:ChrCode AS text)");

// A line's total is its price plus tax less its own discount: 1000 + 90 - 50 gives 1040. The goods
// are a left join, so a line whose code has no goods row is still listed, without a name.
const QString kSalesKala = QStringLiteral(
    "SELECT r.R_Nu, k.K_Name1, d.K_Qty1, d.Price_Ravudu, d.Tax, d.Price_Takhfif, d.Sum_Price + d.Tax - d.Price_Takhfif AS Tot_Price, "
    "d.K_Code, r.R_FDate, r.R_NuOnDate FROM dbo.H_Ravudu r JOIN dbo.D_Ravudu d ON d.Id_R = r.R_ID "
    "LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code WHERE r.PSh_ID = CAST(:ShID AS integer){r} ORDER BY r.R_Nu, d.RowID");
// The discount column adds the invoice's own discount to the sum of its lines' discounts, for
// example 20 + 50 = 70. The net total comes from a server function that takes both parts
// separately.
const QString kSalesFactor = QStringLiteral(
    "SELECT r.R_ID, r.R_NuOnDate, r.R_Nu, r.R_FDate, btrim(a.Acc_Name) AS Taraf, r.SumPrice, r.UnTakhfif + r.SumTakhfif AS Takhfif, "
    "r.Sum_Tax, r.Tot_Af, r.Tot_Ka, dbo._RavuduTotal(r.SumPrice, r.UnTakhfif, r.SumTakhfif, r.Sum_Tax, r.Tot_Af, r.Tot_Ka) AS Tot_price "
    "FROM dbo.H_Ravudu r LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = r.Debit_AccCode "
    "WHERE r.PSh_ID = CAST(:ShID AS integer){r} ORDER BY r.R_Nu");
// An aggregate without GROUP BY returns one row even for a shift without sales, and coalesce turns
// its nulls into 0, so the labels show zeros.
const QString kSalesTot = QStringLiteral(
    "SELECT coalesce(sum(f._Count), 0)::integer AS _Count, coalesce(sum(f.SumPrice), 0) AS SumPrice, "
    "coalesce(sum(f.TotTakhfif), 0) AS TotTakhfif, coalesce(sum(f.Sum_Tax), 0) AS Sum_Tax, coalesce(sum(f.Tot_Af), 0) AS Tot_Af, "
    "coalesce(sum(f.Tot_Ka), 0) AS Tot_Ka, coalesce(sum(f.Tot_Fo), 0) AS Tot_Fo FROM dbo.Pos_FO(CAST(:ShID AS integer), {f}) f");
// The line amount here is quantity times price, 3 at 200 giving 600; tax and discounts are not in
// it. The invoice view takes its total from _PosReturns instead, so the two footers can differ.
const QString kReturnsKala = QStringLiteral(
    "SELECT h.NuBFO, k.K_Name1, d.K_Qty1, d.Price_BFO, d.K_Qty1 * d.Price_BFO AS Sum_BFO "
    "FROM dbo._PosReturns(CAST(:ShID AS integer), {f}) x JOIN dbo.H_BFO h ON h.Id_BFO = x.Id_BFO "
    "JOIN dbo.D_BFO d ON d.Id_BFO = h.Id_BFO LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code ORDER BY h.NuBFO, d.RowID");
const QString kReturnsFactor = QStringLiteral(
    "SELECT h.NuBFO, h.BFO_ShDate, btrim(a.Acc_Name) AS Kharidar, h.Sum_Price AS SumPrice, h.UnTakhfif, h.Sum_Tax, "
    "x.Tot_BFo AS Tot_price FROM dbo._PosReturns(CAST(:ShID AS integer), {f}) x JOIN dbo.H_BFO h ON h.Id_BFO = x.Id_BFO "
    "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = h.Credit_AccCode ORDER BY h.NuBFO");
const QString kReturnsTot = QStringLiteral(
    "SELECT coalesce(sum(b._Count), 0)::integer AS _Count, coalesce(sum(b.Tot_BFo), 0) AS Tot_BFo "
    "FROM dbo.Pos_BFO(CAST(:ShID AS integer), {f}) b");
// The cash lines of the shift, all accounts or the one of PV_DtAcc.
const QString kCashWhere = QStringLiteral(
    "FROM dbo.H_Ravudu r JOIN dbo.Pos_Vajh v ON v.R_Id = r.R_ID LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = v.PV_DtAcc "
    "WHERE v.PV_kind = 0 AND r.PSh_ID = CAST(:ShID AS integer){r} "
    "AND (coalesce(CAST(:PV_DtAcc AS text), '') = '' OR v.PV_DtAcc = CAST(:PV_DtAcc AS text)) ");
// This text is assembled at start-up from kCashWhere. Constants of one source file are initialised
// from top to bottom, so kCashWhere has to stay defined above it.
const QString kCashGroup = QStringLiteral(
    "SELECT v.PV_DtAcc, btrim(a.Acc_Name) AS Acc_Name, sum(v.PV_Price) AS Price, count(*)::integer AS Cnt ") + kCashWhere +
    QStringLiteral("GROUP BY v.PV_DtAcc, a.Acc_Name ORDER BY v.PV_DtAcc");
// Shares the condition of the grouped statement, so the lines of an account add up to its row
// above. The date falls back to the invoice's when the line has none; StartMove uses it in the
// proposed description.
const QString kCashLines = QStringLiteral(
    "SELECT v.PV_RowID, v.PV_Check, v.PV_Desc AS PDesc, v.PV_Price AS Price, btrim(a.Acc_Name) AS Acc_Name, "
    "to_char(r.R_Date, 'HH24:MI:SS') AS HR_Time, r.R_NuOnDate, r.R_Nu, v.PV_DtAcc, coalesce(v.PV_ShDate, r.R_FDate) AS ShDate ") +
    kCashWhere + QStringLiteral("ORDER BY r.R_Nu, v.PV_RowID");
// Takes the kinds other than 0 where the cash page takes 0, so a line cannot appear on both pages.
// Without a date text of its own a line shows its date converted by pdate.
const QString kDeferred = QStringLiteral(
    "SELECT v.PV_RowID, v.PV_Desc, v.PV_Price, v.PV_Jary, v.PV_Place, v.PV_Serial, "
    "coalesce(v.PV_ShDate, dbo.pdate(v.PV_Date)) AS Sh_Date FROM dbo.H_Ravudu r JOIN dbo.Pos_Vajh v ON v.R_Id = r.R_ID "
    "WHERE v.PV_kind <> 0 AND r.PSh_ID = CAST(:ShID AS integer){r} ORDER BY r.R_Nu, v.PV_RowID");
// The test is for inequality, so overpaid invoices are listed too. An invoice of 500 with 300
// received leaves 200, one with 700 received leaves -200, and one with exactly 500 is left out. An
// invoice without any money line counts as 0 received.
const QString kUnpaid = QStringLiteral(
    "SELECT f.R_Nu AS R_NU, f.Debit_AccCode AS Acc_Code, btrim(a.Acc_Name) AS Acc_Bedeh, f.Tot_Fo AS Tot_FO, "
    "coalesce(v.Tot_Vajh, 0) AS Tot_Vajh, f.Tot_Fo - coalesce(v.Tot_Vajh, 0) AS Mande_S, f.Cash_Code, f.Cashier_Code, "
    "f.R_NuOnDate, f.R_ID FROM dbo.Pos_SumFO(CAST(:ShID AS integer), {f}) f "
    "LEFT JOIN dbo.Pos_SumVajh(CAST(:ShID AS integer), {f}) v ON v.R_ID = f.R_ID "
    "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Debit_AccCode WHERE f.Tot_Fo <> coalesce(v.Tot_Vajh, 0) ORDER BY f.R_Nu");

// Works on its own copy of the template and replaces every occurrence, which matters for kUnpaid,
// where "{f}" stands twice. For a whole shift the codes vanish as parameters, so nothing needs to
// be bound for them.
QString stationForm(QString sql, bool whole)
{
    return sql.replace(QStringLiteral("{r}"), whole ? QString() : kStationCond)
        .replace(QStringLiteral("{f}"), whole ? QStringLiteral("NULL, NULL") : kStationArgs);
}

// The first two texts serve twice: StartMove shows them after its early test, and the move
// operation shows them when the server refuses with -1 or -2.
const QString kMsgMoveClosed = QStringLiteral("براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است.");
const QString kMsgMoveIssued = QStringLiteral("براي اين فاکتور سند صادر شده است امکان اصلاح وجود ندارد.");
const QString kMsgNoTarget = QStringLiteral("حسابي براي انتخاب وجود ندارد");

// The move of a cash line, tested again on the server under the invoice's lock.
const TOperation kMovePosVajhLine{
    .procedure = QStringLiteral("Move_PosVajhLine;1"),
    .args = {"PV_RowID", "Cs_AccCode", "PV_Desc"},
    .outcomes = {{1, QStringLiteral("انتقال وجه بدرستي انجام شد.")}, {-1, kMsgMoveClosed}, {-2, kMsgMoveIssued}, {-3, kMsgNoTarget},
                 {0, kMsgRowGoneMeanwhile}},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
};
// The reconciled tick of a cash line.
const TOperation kSetPosVajhCheck{
    .procedure = QStringLiteral("Set_PosVajhCheck;1"),
    .args = {"PV_RowID", "PV_Check"},
    .outcomes = {{0, kMsgRowGoneMeanwhile}},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
};

// Qt mirrors left alignment in a right-to-left dialog. AlignAbsolute prevents that and keeps the
// amounts on the physical left.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

using grid::GridColumn;
using grid::SummaryKind;

}  // namespace

// Builds the pages, the move panel and the statements once. No query is opened here, because the
// shift and the codes are not known before Open.
TFPosReps::TFPosReps(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FPosReps"));
    setLayoutDirection(Qt::RightToLeft);
    // All eleven queries share the company connection; a query added to the class has to join this
    // list before it can be read.
    for (db::Query* q : {&MsSalesKala, &MsSalesFactor, &MsSalesTot, &MsReturnsKala, &MsReturnsFactor, &MsReturnsTot, &MsCashGroup,
                         &MsCashLines, &MsTargets, &MsDeferred, &MsUnpaid})
        q->SetConnection(&FDM1->MSConnection1);
    // The screen keeps the station form even for a whole shift. There the codes reach the
    // statement as null parameters through bind, so the SQL need not be exchanged between two
    // calls of Open.
    MsSalesKala.SetSQL(stationForm(kSalesKala, false));
    MsSalesFactor.SetSQL(stationForm(kSalesFactor, false));
    MsSalesTot.SetSQL(stationForm(kSalesTot, false));
    MsReturnsKala.SetSQL(stationForm(kReturnsKala, false));
    MsReturnsFactor.SetSQL(stationForm(kReturnsFactor, false));
    MsReturnsTot.SetSQL(stationForm(kReturnsTot, false));
    MsCashGroup.SetSQL(stationForm(kCashGroup, false));
    MsCashLines.SetSQL(stationForm(kCashLines, false));
    MsDeferred.SetSQL(stationForm(kDeferred, false));
    MsUnpaid.SetSQL(stationForm(kUnpaid, false));
    // Offers active cash boxes whose account differs from the source, so a line cannot be moved
    // onto the account it already has.
    MsTargets.SetSQL(QStringLiteral(
        "SELECT s.Cs_RowID, s.Cs_Alias, s.Cs_AccCode, btrim(a.Acc_Name) AS Acc_Name FROM dbo.CashSandogh s "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Cs_AccCode "
        "WHERE s.Cs_IsActive AND s.Cs_AccCode <> CAST(:Acc AS text) ORDER BY s.Cs_RowID"));
    // This field has no column behind it. It puts the same caption in each row, and a click on
    // that cell starts the move.
    MsCashLines.AddCalculatedField(QStringLiteral("Islah"), db::FieldKind::String);
    MsCashLines.OnCalcFields = [](db::DataSet& ds) { ds.FieldByName(u"Islah").SetValue(QStringLiteral("اصلاح وجه")); };
    // The debt is worked out from the two amounts of the row: 500 invoiced and 300 received give
    // 200. The footer sum and the row colouring both look the field up by this name.
    MsUnpaid.AddCalculatedField(QStringLiteral("Mande"), db::FieldKind::Numeric);
    MsUnpaid.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(u"Mande").SetValue((ds.FieldByName(u"Tot_FO").AsCurrency() - ds.FieldByName(u"Tot_Vajh").AsCurrency()).ToString());
    };

    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    const auto headBox = [this, head](const QString& caption, const char* name) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setReadOnly(true);
        auto* l = new QLabel(caption, this);
        // The caption is named after its box, "L_E_Cash" for "E_Cash", because Open finds it by
        // that name when it hides the pair.
        l->setObjectName(QStringLiteral("L_") + QString::fromLatin1(name));
        head->addWidget(l);
        head->addWidget(e, 1);
        return e;
    };
    E_Cash = headBox(QStringLiteral("صندوق :"), "E_Cash");
    E_Cashier = headBox(QStringLiteral("صندوقدار :"), "E_Cashier");
    E_Shift = headBox(QStringLiteral("شيفت :"), "E_Shift");
    root->addLayout(head);

    Pages = ui::Named(new QTabWidget(this), "Pages");
    // The tabs are hidden because the caller chooses the page. The page numbers are cast straight
    // from the tab index, so the addTab calls below must keep the order of the Page values.
    Pages->tabBar()->hide();
    root->addWidget(Pages, 1);

    // Sales.
    Tb_Sales = ui::Named(new QWidget, "Tb_Sales");
    {
        auto* l = new QVBoxLayout(Tb_Sales);
        SalesPages = ui::Named(new QTabWidget(Tb_Sales), "SalesPages");
        // Created without a parent; the tab widget takes ownership when the grid is added to it
        // further down.
        G_SalesKala = grid::NewBoundGrid(nullptr, "G_SalesKala", &MsSalesKala,
                                         {{"R_Nu", "شماره", 70, true, true}, {"K_Name1", "نام کالا", 200, true, true},
                                          {"K_Qty1", "تعداد", 70, true, true}, {"Price_Ravudu", "قيمت واحد", 100, true, true},
                                          {"Tax", "ماليات", 90, true, true}, {"Price_Takhfif", "تخفيف کالا", 90, true, true},
                                          {"Tot_Price", "جمع مبلغ", 110, true, true, SummaryKind::Sum},
                                          {"K_Code", "کد کالا", 90, false, true}, {"R_FDate", "تاريخ", 80, false, true},
                                          {"R_NuOnDate", "ش.روز", 60, false, true}});
        G_SalesFactor = grid::NewBoundGrid(nullptr, "G_SalesFactor", &MsSalesFactor,
                                           {{"R_NuOnDate", "ش.فاکتور", 70, true, true}, {"R_Nu", "ش.توالي", 70, true, true},
                                            {"R_FDate", "تاريخ", 80, true, true}, {"Taraf", "خريدار", 150, true, true},
                                            {"SumPrice", " جمع مبلغ کالاها", 110, true, true, SummaryKind::Sum},
                                            {"Takhfif", "تخفيف", 90, true, true, SummaryKind::Sum},
                                            {"Sum_Tax", "ماليات", 90, true, true, SummaryKind::Sum},
                                            {"Tot_Af", "اضافات", 80, true, true, SummaryKind::Sum},
                                            {"Tot_Ka", "کسورات", 80, true, true, SummaryKind::Sum},
                                            {"Tot_price", "مبلغ کل", 110, true, true, SummaryKind::Sum}});
        for (grid::GridView* g : {G_SalesKala, G_SalesFactor})
            g->SetFooterVisible(true);
        SalesPages->addTab(G_SalesKala, QStringLiteral("نمایش بر مبنای کالا"));
        SalesPages->addTab(G_SalesFactor, QStringLiteral("نمایش بر مبنای فاکتور"));
        l->addWidget(SalesPages, 1);
        auto* tot = new QGridLayout;
        L_Count = valueLabel(Tb_Sales, "L_Count");
        L_SumPrice = valueLabel(Tb_Sales, "L_SumPrice");
        L_Takhfif = valueLabel(Tb_Sales, "L_Takhfif");
        L_Tax = valueLabel(Tb_Sales, "L_Tax");
        L_Af = valueLabel(Tb_Sales, "L_Af");
        L_Ka = valueLabel(Tb_Sales, "L_Ka");
        L_TotFo = valueLabel(Tb_Sales, "L_TotFo");
        const QList<std::pair<QString, QLabel*>> cells{{QStringLiteral("تعداد :"), L_Count},
                                                       {QStringLiteral("جمع مبلغ :"), L_SumPrice},
                                                       {QStringLiteral(" تخفيف:"), L_Takhfif},
                                                       {QStringLiteral("ماليات :"), L_Tax},
                                                       {QStringLiteral(" اضافات:"), L_Af},
                                                       {QStringLiteral(" کسورات:"), L_Ka},
                                                       {QStringLiteral("خالص فروش :"), L_TotFo}};
        for (int i = 0; i < cells.size(); ++i) {
            // Four caption and value pairs go on a row. Cell 5, for instance, lands in row 1 with
            // its caption in column 2 and its value in column 3.
            tot->addWidget(new QLabel(cells[i].first.trimmed(), Tb_Sales), i / 4, (i % 4) * 2);
            tot->addWidget(cells[i].second, i / 4, (i % 4) * 2 + 1);
        }
        l->addLayout(tot);
    }
    Pages->addTab(Tb_Sales, QStringLiteral("فروش"));

    // Returns.
    Tb_Returns = ui::Named(new QWidget, "Tb_Returns");
    {
        auto* l = new QVBoxLayout(Tb_Returns);
        ReturnsPages = ui::Named(new QTabWidget(Tb_Returns), "ReturnsPages");
        G_ReturnsKala = grid::NewBoundGrid(nullptr, "G_ReturnsKala", &MsReturnsKala,
                                           {{"NuBFO", "ش.فاکتور", 70, true, true}, {"K_Name1", "نام کالا", 200, true, true},
                                            {"K_Qty1", "تعداد", 70, true, true}, {"Price_BFO", "قيمت واحد", 100, true, true},
                                            {"Sum_BFO", "جمع مبلغ", 110, true, true, SummaryKind::Sum}});
        G_ReturnsFactor = grid::NewBoundGrid(nullptr, "G_ReturnsFactor", &MsReturnsFactor,
                                             {{"NuBFO", "ش فاکتور", 70, true, true}, {"BFO_ShDate", "تاريخ", 80, true, true},
                                              {"Kharidar", "خريدار", 150, true, true},
                                              {"SumPrice", " جمع مبلغ کالاها", 110, true, true, SummaryKind::Sum},
                                              {"UnTakhfif", "تخفیف فاکتور", 90, true, true, SummaryKind::Sum},
                                              {"Sum_Tax", "ماليات", 90, true, true, SummaryKind::Sum},
                                              {"Tot_price", "مبلغ کل", 110, true, true, SummaryKind::Sum}});
        // The sums declared with the columns appear in the footer, so it has to be switched on for
        // them to be seen.
        for (grid::GridView* g : {G_ReturnsKala, G_ReturnsFactor})
            g->SetFooterVisible(true);
        ReturnsPages->addTab(G_ReturnsKala, QStringLiteral("نمایش بر مبنای کالا"));
        ReturnsPages->addTab(G_ReturnsFactor, QStringLiteral("نمایش بر مبنای فاکتور"));
        l->addWidget(ReturnsPages, 1);
        auto* tot = new QHBoxLayout;
        L_BTot = valueLabel(Tb_Returns, "L_BTot");
        L_BCount = valueLabel(Tb_Returns, "L_BCount");
        tot->addWidget(new QLabel(QStringLiteral("جمع مبلغ :"), Tb_Returns));
        tot->addWidget(L_BTot);
        tot->addWidget(new QLabel(QStringLiteral("تعداد :"), Tb_Returns));
        tot->addWidget(L_BCount);
        tot->addStretch();
        l->addLayout(tot);
    }
    Pages->addTab(Tb_Returns, QStringLiteral("برگشت از فروش"));

    // Cash.
    Tb_Cash = ui::Named(new QWidget, "Tb_Cash");
    {
        auto* l = new QVBoxLayout(Tb_Cash);
        G_CashGroup = grid::NewBoundGrid(Tb_Cash, "G_CashGroup", &MsCashGroup,
                                         {{"Acc_Name", "نام صندوق", 220, true, true},
                                          {"Price", "مبلغ نقدي", 130, true, true, SummaryKind::Sum},
                                          {"Cnt", "تعداد فقره", 80, true, true, SummaryKind::Sum}});
        G_CashGroup->SetFooterVisible(true);
        // The account list is kept low so that the remaining height goes to the lines below it,
        // which have the stretch.
        G_CashGroup->setMaximumHeight(170);
        l->addWidget(G_CashGroup);
        Rg_CashMode = ui::Named(new ui::RadioGroup({}, {QStringLiteral("نمايش تمام وجوه حساب ها"),
                                                         QStringLiteral("نمايش وجوه حساب ها با جزئيات")},
                                                   Tb_Cash, Qt::Horizontal),
                                "Rg_CashMode");
        // Chosen before Changed is connected below, so building the page does not run a query.
        Rg_CashMode->SetItemIndex(0);
        l->addWidget(Rg_CashMode);
        auto* search = new QHBoxLayout;
        const auto box = [this, search](const QString& caption, const char* name) {
            auto* e = ui::Named(new QLineEdit(Tb_Cash), name);
            search->addWidget(new QLabel(caption, Tb_Cash));
            search->addWidget(e, 1);
            // The box passes itself, which lets one Search serve all four and tell them apart by
            // object name.
            connect(e, &QLineEdit::textChanged, this, [this, e] { Search(e); });
            return e;
        };
        E_SearchNu = box(QStringLiteral("ش.فاکتور :"), "E_SearchNu");
        E_SearchDay = box(QStringLiteral("ش.روز :"), "E_SearchDay");
        E_SearchPrice = box(QStringLiteral("مبلغ :"), "E_SearchPrice");
        E_SearchDesc = box(QStringLiteral("شرح :"), "E_SearchDesc");
        l->addLayout(search);
        G_CashLines = grid::NewBoundGrid(Tb_Cash, "G_CashLines", &MsCashLines,
                                         {{"PV_Check", "مغاير شده", 70, true, true}, {"Islah", "اصلاح وجه", 80, true, true},
                                          {"PDesc", "شرح", 220, true, true}, {"Price", "مبلغ", 110, true, true, SummaryKind::Sum},
                                          {"Acc_Name", "نام حساب", 150, true, true}, {"HR_Time", "زمان", 70, true, true},
                                          {"R_NuOnDate", "ش.روز", 60, true, true}, {"R_Nu", "ش.فاکتور", 70, true, true}});
        G_CashLines->SetFooterVisible(true);
        l->addWidget(G_CashLines, 1);
        connect(Rg_CashMode, &ui::RadioGroup::Changed, this, [this](int i) { SetCashMode(i); });
        // In details mode the lines belong to the account row under the cursor, so they are read
        // again when it changes. In the other mode they do not depend on that row, and a read
        // would be wasted.
        connect(&MsCashGroup, &db::DataSet::CurrentChanged, this, [this] {
            if (Rg_CashMode->ItemIndex() == 1)
                readCashLines();
        });
        connect(G_CashLines, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
            // The cell is recognised by its field name rather than its position, so reordering the
            // columns does not change what a click does. Lower case makes the comparison
            // independent of how the name is written.
            const QString f = G_CashLines->Model()->ColumnField(i.column()).toLower();
            if (f == u"pv_check")
                ToggleCheck();
            else if (f == u"islah")
                StartMove();
        });
        // Needed for the space key, which eventFilter turns into a tick.
        G_CashLines->installEventFilter(this);
    }
    Pages->addTab(Tb_Cash, QStringLiteral("وجوه نقد"));

    // Deferred.
    Tb_Deferred = ui::Named(new QWidget, "Tb_Deferred");
    {
        auto* l = new QVBoxLayout(Tb_Deferred);
        // The cheque number's footer counts the rows, while the amount's footer adds them up.
        G_Deferred = grid::NewBoundGrid(Tb_Deferred, "G_Deferred", &MsDeferred,
                                        {{"PV_Desc", "شرح", 200, true, true},
                                         {"PV_Price", "مبلغ", 110, true, true, SummaryKind::Sum},
                                         {"PV_Jary", "شماره حساب", 100, true, true}, {"PV_Place", "نام بانك", 110, true, true},
                                         {"PV_Serial", "شماره چك", 100, true, true, SummaryKind::Count},
                                         {"Sh_Date", "تاريخ چك", 80, true, true}});
        G_Deferred->SetFooterVisible(true);
        l->addWidget(G_Deferred, 1);
    }
    Pages->addTab(Tb_Deferred, QStringLiteral("وجوه مدت دار"));

    // Unpaid.
    Tb_Unpaid = ui::Named(new QWidget, "Tb_Unpaid");
    {
        auto* l = new QVBoxLayout(Tb_Unpaid);
        // Left without columns here; FormInit sets them on each read because the set depends on
        // whether a whole shift is shown.
        G_Unpaid = grid::NewBoundGrid(Tb_Unpaid, "G_Unpaid", &MsUnpaid, {});
        G_Unpaid->SetFooterVisible(true);
        // Rows whose debt is negative (more money than the invoice) stand out.
        G_Unpaid->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
            // ViewValue wants a field number, so the name is looked up first. The loop stops at
            // the first match, and -1 means the field is not there.
            int field = -1;
            const QStringList names = ds.FieldNames();
            for (int i = 0; i < names.size() && field < 0; ++i)
                if (names[i].compare(u"Mande", Qt::CaseInsensitive) == 0)
                    field = i;
            if (field < 0)
                return false;
            const QVariant v = ds.ViewValue(viewRow, field);
            // Zero and positive debts keep the normal colours. An invoice of 500 with 700 received
            // has -200 and is coloured.
            if (db::ValueConv::AsCurrency(v).Raw() >= 0)
                return false;
            background = QColor(255, 79, 79);
            text = QColor(128, 0, 64);
            return true;
        });
        l->addWidget(G_Unpaid, 1);
    }
    Pages->addTab(Tb_Unpaid, QStringLiteral("فاکتورهاي پرداخت نشده"));

    // The move panel over the cash page.
    Pn_Move = ui::Named(new QFrame(this), "Pn_Move");
    static_cast<QFrame*>(Pn_Move)->setFrameShape(QFrame::Box);
    // Child widgets are transparent by default. Without its own background the panel would let the
    // page beneath show through.
    Pn_Move->setAutoFillBackground(true);
    {
        auto* l = new QVBoxLayout(Pn_Move);
        L_MoveTitle = ui::Named(new QLabel(Pn_Move), "L_MoveTitle");
        l->addWidget(L_MoveTitle);
        auto* f = new QFormLayout;
        E_MoveDesc = ui::Named(new QLineEdit(Pn_Move), "E_MoveDesc");
        // The limit also applies to text set by code, so a long proposed description is cut to it.
        E_MoveDesc->setMaxLength(240);
        f->addRow(QStringLiteral("شرح :"), E_MoveDesc);
        l->addLayout(f);
        G_Targets = grid::NewBoundGrid(Pn_Move, "G_Targets", &MsTargets,
                                       {{"Cs_Alias", "نام صندوق", 150, true, true}, {"Cs_AccCode", "کد حساب", 90, true, true},
                                        {"Cs_RowID", "رديف", 50, false, true}, {"Acc_Name", "نام حساب", 160, true, true}});
        l->addWidget(G_Targets, 1);
        auto* b = new QHBoxLayout;
        B_MoveOk = ui::Named(new QPushButton(QStringLiteral("تائيد"), Pn_Move), "B_MoveOk");
        B_MoveCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), Pn_Move), "B_MoveCancel");
        b->addStretch();
        b->addWidget(B_MoveOk);
        b->addWidget(B_MoveCancel);
        l->addLayout(b);
        // The button, a double click on a target and Enter in the target grid all end in
        // ConfirmMove, so its checks cover the three ways in.
        connect(B_MoveOk, &QPushButton::clicked, this, &TFPosReps::ConfirmMove);
        connect(B_MoveCancel, &QPushButton::clicked, this, &TFPosReps::CancelMove);
        connect(G_Targets, &QAbstractItemView::doubleClicked, this, &TFPosReps::ConfirmMove);
        // Moving to another target rewrites the description with that account's name, replacing
        // what was typed before.
        connect(&MsTargets, &db::DataSet::CurrentChanged, this, [this] { proposeMoveDescription(); });
        G_Targets->installEventFilter(this);
    }
    // A child of a dialog that is not yet shown would appear together with it, so the panel is
    // hidden explicitly.
    Pn_Move->hide();

    auto* buttons = new QHBoxLayout;
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    auto* close = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Close");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(B_Print);
    buttons->addWidget(close);
    root->addLayout(buttons);
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TFPosReps::Print);
    resize(980, 620);
}

// Can be called again on the same dialog: it replaces the shift, the codes and the captions, then
// reads the chosen page.
void TFPosReps::Open(const TOpen& open)
{
    ShiftId = open.ShiftId;
    ChCode = open.ChCode.trimmed();
    ChrCode = open.ChrCode.trimmed();
    E_Cash->setText(open.Cash);
    E_Cashier->setText(open.Cashier);
    E_Shift->setText(open.Shift);
    // An empty caption leaves the window title as it is.
    if (!open.Caption.isEmpty())
        setWindowTitle(open.Caption);
    // The whole shift hides the station's and cashier's boxes.
    for (QLineEdit* e : {E_Cash, E_Cashier}) {
        // WholeShift() is asked after the codes have been stored above, so the boxes follow the
        // new call and come back when a station is opened after a whole shift.
        e->setVisible(!WholeShift());
        if (QWidget* l = findChild<QWidget*>(QStringLiteral("L_") + e->objectName()))
            l->setVisible(!WholeShift());
    }
    // The page has to be current before FormInit, which decides by the tab index what to read.
    Pages->setCurrentIndex(int(open.Page));
    FormInit();
}

// Puts the shift and the codes into a page query; it has to run before the query is reopened. An
// empty code is sent as null, not as an empty text, and that is how a whole shift reaches the
// station condition. The account of the cash statements is a separate parameter, which the cash
// methods set themselves.
void TFPosReps::bind(db::Query& q)
{
    q.ParamByName(u"ShID").SetAsInteger(ShiftId);
    q.ParamByName(u"ChCode").SetValue(ChCode.isEmpty() ? QVariant() : QVariant(ChCode));
    q.ParamByName(u"ChrCode").SetValue(ChrCode.isEmpty() ? QVariant() : QVariant(ChrCode));
}

// Reads the current page alone. It can be run again to refresh, since each branch binds its
// parameters and reopens its queries.
void TFPosReps::FormInit()
{
    switch (Page(Pages->currentIndex())) {
    case PSales:
        readSales();
        break;
    case PReturns:
        readReturns();
        break;
    case PCash:
        readCash();
        break;
    case PDeferred:
        bind(MsDeferred);
        TryDatabase(objectName(), {}, [this] { MsDeferred.Reopen(); });
        break;
    case PUnpaid: {
        bind(MsUnpaid);
        TryDatabase(objectName(), {}, [this] { MsUnpaid.Reopen(); });
        QList<GridColumn> cols{{"R_NU", "شماره فاکتور", 80, true, true}, {"Acc_Code", "کد حساب", 90, true, true},
                               {"Acc_Bedeh", "طرف حساب", 170, true, true}, {"Tot_FO", "مبلغ فاکتور", 110, true, true},
                               {"Tot_Vajh", "مبلغ وجه دریافتی", 110, true, true},
                               {"Mande", "مانده بدهی", 110, true, true, SummaryKind::Sum}};
        // The whole shift's list has no station or cashier to offer in the column chooser.
        if (!WholeShift())
            cols += QList<GridColumn>{{"Cash_Code", "کد صندوق", 70, false, true}, {"Cashier_Code", "کد صندوقدار", 70, false, true}};
        // The last two columns start hidden and are appended in both cases, after the optional
        // codes, so the visible part of the list is the same for a station and a whole shift.
        cols += QList<GridColumn>{{"R_NuOnDate", "ش.روز", 60, false, true}, {"R_ID", "R_ID", 60, false, true}};
        G_Unpaid->SetColumns(cols);
        break;
    }
    }
}

// The three sales queries take the same shift and codes, so the two grids and the totals line
// describe the same invoices.
void TFPosReps::readSales()
{
    for (db::Query* q : {&MsSalesKala, &MsSalesFactor, &MsSalesTot})
        bind(*q);
    TryDatabase(objectName(), {}, [this] {
        MsSalesKala.Reopen();
        MsSalesFactor.Reopen();
        MsSalesTot.Reopen();
    });
    // The read above may have failed, and fields can be taken only from an open query that has a
    // row.
    if (!MsSalesTot.Active() || MsSalesTot.IsEmpty())
        return;
    L_Count->setText(QString::number(MsSalesTot.FieldByName(u"_Count").AsInteger()));
    L_SumPrice->setText(RialText(MsSalesTot.FieldByName(u"SumPrice").AsCurrency()));
    L_Takhfif->setText(RialText(MsSalesTot.FieldByName(u"TotTakhfif").AsCurrency()));
    L_Tax->setText(RialText(MsSalesTot.FieldByName(u"Sum_Tax").AsCurrency()));
    L_Af->setText(RialText(MsSalesTot.FieldByName(u"Tot_Af").AsCurrency()));
    L_Ka->setText(RialText(MsSalesTot.FieldByName(u"Tot_Ka").AsCurrency()));
    L_TotFo->setText(RialText(MsSalesTot.FieldByName(u"Tot_Fo").AsCurrency()));
}

// Works like readSales for the returns. The totals come from a function of their own, not from
// adding up the grid.
void TFPosReps::readReturns()
{
    for (db::Query* q : {&MsReturnsKala, &MsReturnsFactor, &MsReturnsTot})
        bind(*q);
    TryDatabase(objectName(), {}, [this] {
        MsReturnsKala.Reopen();
        MsReturnsFactor.Reopen();
        MsReturnsTot.Reopen();
    });
    if (!MsReturnsTot.Active() || MsReturnsTot.IsEmpty())
        return;
    L_BCount->setText(QString::number(MsReturnsTot.FieldByName(u"_Count").AsInteger()));
    L_BTot->setText(RialText(MsReturnsTot.FieldByName(u"Tot_BFo").AsCurrency()));
}

void TFPosReps::readCash()
{
    bind(MsCashGroup);
    // An empty account means no restriction, so the upper grid lists all accounts of the shift
    // that received cash.
    MsCashGroup.ParamByName(u"PV_DtAcc").SetAsString(QString());
    TryDatabase(objectName(), {}, [this] { MsCashGroup.Reopen(); });
    // Goes through SetCashMode so that the columns and the lines suit the mode. No selection,
    // index -1, counts as mode 0.
    SetCashMode(Rg_CashMode->ItemIndex() < 0 ? 0 : Rg_CashMode->ItemIndex());
}

void TFPosReps::SetCashMode(int mode)
{
    // The index is set first because readCashLines reads the mode from the group and not from the
    // argument. The comparison also ends the loop should the group signal the change: the nested
    // call finds the index already equal and does not set it again.
    if (Rg_CashMode->ItemIndex() != mode)
        Rg_CashMode->SetItemIndex(mode);
    const bool details = mode == 1;
    // The two columns exclude each other. The full list mixes accounts and needs their names; the
    // details show one account, and there the move is offered.
    G_CashLines->SetColumnVisible(QStringLiteral("Acc_Name"), !details);
    G_CashLines->SetColumnVisible(QStringLiteral("Islah"), details);
    readCashLines();
}

void TFPosReps::readCashLines()
{
    const bool details = Rg_CashMode->ItemIndex() == 1;
    // The account is kept in a member because Print limits its grouped statement to the same one.
    // Outside details mode it is empty, which the SQL reads as all accounts.
    cashAccount_ = details && MsCashGroup.Active() && !MsCashGroup.IsEmpty() ? MsCashGroup.FieldByName(u"PV_DtAcc").AsString()
                                                                              : QString();
    cashAccountName_ = details && !cashAccount_.isEmpty() ? MsCashGroup.FieldByName(u"Acc_Name").AsString() : QString();
    bind(MsCashLines);
    // Details without an account show nothing rather than every line.
    MsCashLines.ParamByName(u"PV_DtAcc").SetAsString(details && cashAccount_.isEmpty() ? QStringLiteral("-") : cashAccount_);
    TryDatabase(objectName(), {}, [this] { MsCashLines.Reopen(); });
}

// Filters the lines already read, without going back to the server, by the text of one box at a
// time.
void TFPosReps::Search(QLineEdit* box)
{
    static const QHash<QString, QString> fields{{QStringLiteral("E_SearchNu"), QStringLiteral("R_Nu")},
                                                {QStringLiteral("E_SearchDay"), QStringLiteral("R_NuOnDate")},
                                                {QStringLiteral("E_SearchPrice"), QStringLiteral("Price")},
                                                {QStringLiteral("E_SearchDesc"), QStringLiteral("PDesc")}};
    // A new text replaces the previous filter: the other boxes are emptied.
    for (QLineEdit* e : {E_SearchNu, E_SearchDay, E_SearchPrice, E_SearchDesc})
        if (e != box && !e->text().isEmpty()) {
            // Without the blocker clear() would fire textChanged and enter Search again for the
            // emptied box. With "12" in the number box and a letter typed into the description,
            // that inner call would wipe the description and drop the filter.
            const QSignalBlocker quiet(e);
            e->clear();
        }
    const QString text = box->text().trimmed();
    const QString field = fields.value(box->objectName());
    // Blanks alone count as no search, so the full list comes back.
    if (text.isEmpty()) {
        MsCashLines.OnFilterRecord = nullptr;
        MsCashLines.SetFiltered(false);
        return;
    }
    // The filter runs long after this call has returned, so the field name and the text are
    // captured by value.
    MsCashLines.OnFilterRecord = [field, text](db::DataSet& ds) {
        const db::Field& f = ds.FieldByName(field);
        QString value = f.AsString();
        // An amount is matched on its shown digits (no trailing decimals).
        if (field == u"Price")
            value = f.AsCurrency().ToPlainString();
        // A match anywhere in the value is enough and case is ignored: "25" finds both 250 and
        // 1250.
        return value.contains(text, Qt::CaseInsensitive);
    };
    // Switching the filter off and on makes the rows be tested again; a filter that is already on
    // would otherwise see no change of state when a new text arrives.
    MsCashLines.SetFiltered(false);
    MsCashLines.SetFiltered(true);
}

void TFPosReps::ToggleCheck()
{
    if (!MsCashLines.Active() || MsCashLines.IsEmpty())
        return;
    // The row number is taken before the refresh so that the cursor can be put back on the same
    // line afterwards.
    const qint64 row = MsCashLines.FieldByName(u"PV_RowID").AsLargeInt();
    const bool ticked = MsCashLines.FieldByName(u"PV_Check").Value().toBool();
    // Sends the opposite of what the row shows: a ticked line is sent as unticked. A null counts
    // as unticked.
    const TRecord rec{{QStringLiteral("PV_RowID"), row}, {QStringLiteral("PV_Check"), !ticked}};
    RunOperation(kSetPosVajhCheck, rec, objectName());
    // Refreshed whatever the operation returned, so after a refusal the list shows the state held
    // on the server.
    TryDatabase(objectName(), {}, [this] { MsCashLines.Refresh(); });
    MsCashLines.Locate(u"PV_RowID", row);
}

void TFPosReps::StartMove()
{
    // A move needs a current line and details mode, where the column that starts it is visible.
    if (!MsCashLines.Active() || MsCashLines.IsEmpty() || Rg_CashMode->ItemIndex() != 1)
        return;
    // The line is remembered in members because the panel works on it after this method has
    // returned, both when proposing the description and when confirming.
    moveRow_ = MsCashLines.FieldByName(u"PV_RowID").AsLargeInt();
    moveFrom_ = MsCashLines.FieldByName(u"PV_DtAcc").AsString();
    moveFromName_ = MsCashLines.FieldByName(u"Acc_Name").AsString().trimmed();
    moveDate_ = MsCashLines.FieldByName(u"ShDate").AsString();
    int state = 0;
    // Asks the server for the state before the panel opens, so the user learns of a refusal before
    // choosing. -1 means the closing of this station and cashier already carries a sales or
    // returns number, -2 that the invoice has its own; when both hold, -1 wins. If the line is
    // gone the result reads as 0 and the panel opens; the move itself then reports the missing
    // row. A failed query ends the attempt.
    if (!TryDatabase(objectName(), {}, [&] {
            state = FDM1->MSConnection1
                        .Execute(QStringLiteral(
                                     "SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.Pos_ShiftD d WHERE d.PSh_HID = r.PSh_ID "
                                     "  AND d.Ch_Code = r.Cash_Code AND d.Chr_Code = r.Cashier_Code "
                                     "  AND (d.Fo_NuDInSanad IS NOT NULL OR d.BFO_NuDInSanad IS NOT NULL)) THEN -1 "
                                     "WHEN r.WithSaveSanadForosh AND r.S_A_Num IS NOT NULL THEN -2 ELSE 0 END "
                                     "FROM dbo.Pos_Vajh v JOIN dbo.H_Ravudu r ON r.R_ID = v.R_Id WHERE v.PV_RowID = $1"),
                                 {moveRow_})
                        .rows.value(0)
                        .value(0)
                        .toInt();
        }))
        return;
    if (state == -1) {
        ShowMsg(kMsgMoveClosed);
        return;
    }
    if (state == -2) {
        ShowMsg(kMsgMoveIssued);
        return;
    }
    // The source account is what the target list leaves out, so it is bound before the list is
    // read.
    MsTargets.ParamByName(u"Acc").SetAsString(moveFrom_);
    TryDatabase(objectName(), {}, [this] { MsTargets.Reopen(); });
    L_MoveTitle->setText(QStringLiteral("انتخاب حساب جهت انتقال وجه از حساب ") + moveFromName_);
    // The line's present text is put in first and then replaced by the proposal. It remains if
    // there is no target to propose.
    E_MoveDesc->setText(MsCashLines.FieldByName(u"PDesc").AsString());
    proposeMoveDescription();
    // With the pages disabled the user cannot pick another line or mode underneath while the panel
    // holds the remembered one.
    Pages->setEnabled(false);
    // The panel is not repositioned while hidden, so it is placed anew for the dialog's present
    // size before it is shown.
    placeMovePanel();
    Pn_Move->show();
    Pn_Move->raise();
    G_Targets->setFocus();
}

void TFPosReps::proposeMoveDescription()
{
    if (!Pn_Move->isVisible() && !Pages->isEnabled())
        return;
    // A proposal needs a target row and a move in progress; moveRow_ is 0 when there is none.
    if (!MsTargets.Active() || MsTargets.IsEmpty() || moveRow_ == 0)
        return;
    // Names the source account, the chosen target and the line's date, so the stored text tells
    // where the money came from.
    E_MoveDesc->setText(QStringLiteral("انتقال وجه نقدي از ") + moveFromName_ + QStringLiteral(" به ") +
                        MsTargets.FieldByName(u"Acc_Name").AsString().trimmed() + QStringLiteral(" در تاريخ") + moveDate_);
}

void TFPosReps::ConfirmMove()
{
    // A move is confirmed with the panel open; this also keeps a repeated signal from running it
    // again after CancelMove has hidden the panel.
    if (!Pn_Move->isVisible())
        return;
    if (!MsTargets.Active() || MsTargets.IsEmpty()) {
        ShowMsg(kMsgNoTarget);
        return;
    }
    // A description of blanks is refused, and the focus goes to the box so that it can be filled
    // at once. The text is sent trimmed.
    if (E_MoveDesc->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("شرح را وارد نماييد"));
        E_MoveDesc->setFocus();
        return;
    }
    // Built before CancelMove, which sets moveRow_ back to 0.
    const TRecord rec{{QStringLiteral("PV_RowID"), moveRow_},
                      {QStringLiteral("Cs_AccCode"), MsTargets.FieldByName(u"Cs_AccCode").AsString()},
                      {QStringLiteral("PV_Desc"), E_MoveDesc->text().trimmed()}};
    const TOpResult r = RunOperation(kMovePosVajhLine, rec, objectName());
    // -3 concerns the chosen target alone, so another can be tried in the open panel. Any other
    // refusal or failure goes on to close it and read the lists again.
    if (!r.Ok() && r.code == -3)
        return;   // the panel stays for another box
    CancelMove();
    // The amount has left one account and joined another, so the totals are read again first; the
    // lines then follow the account on the current row.
    TryDatabase(objectName(), {}, [this] { MsCashGroup.Refresh(); });
    readCashLines();
}

// Ends a move whether it was confirmed or abandoned. Nothing is written here; the pages are
// enabled again and the remembered line is forgotten.
void TFPosReps::CancelMove()
{
    Pn_Move->hide();
    Pages->setEnabled(true);
    moveRow_ = 0;
}

void TFPosReps::placeMovePanel()
{
    // Takes a fixed size unless the dialog is too small for it. At 980 by 620 the panel is 560 by
    // 360 and starts at 210, 130; at a width of 500 it shrinks to 460.
    const QSize s(qMin(width() - 40, 560), qMin(height() - 80, 360));
    Pn_Move->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

void TFPosReps::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Done on the first showing only, so a later one does not undo where the user has moved the
    // window.
    if (!centred_) {
        centred_ = true;
        ui::CentreInWorkArea(this);
    }
}

void TFPosReps::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Keeps the open panel centred while the dialog changes size. A hidden one is left alone,
    // since StartMove places it.
    if (Pn_Move->isVisible())
        placeMovePanel();
}

// Tells Export which grid the user is looking at. Sales and returns have two views each, so their
// inner tab decides as well.
grid::GridView* TFPosReps::ActiveGrid() const
{
    switch (Page(Pages->currentIndex())) {
    case PSales:
        return SalesPages->currentIndex() == 0 ? G_SalesKala : G_SalesFactor;
    case PReturns:
        return ReturnsPages->currentIndex() == 0 ? G_ReturnsKala : G_ReturnsFactor;
    case PCash:
        // The cash page has two grids; the list of lines is the one exported, with the accounts
        // above left out.
        return G_CashLines;
    case PDeferred:
        return G_Deferred;
    case PUnpaid:
        return G_Unpaid;
    }
    // Reached for a tab index outside the known pages, so the caller still receives a grid.
    return G_SalesKala;
}

void TFPosReps::Export(grid::ExportFormat format)
{
    static const QHash<int, QString> captions{{int(grid::ExportFormat::Excel), QStringLiteral("Excel استخراج به فايل")},
                                              {int(grid::ExportFormat::Html), QStringLiteral("Html استخراج به فايل")},
                                              {int(grid::ExportFormat::Text), QStringLiteral("Text استخراج به فايل")},
                                              {int(grid::ExportFormat::Xml), QStringLiteral("Xml استخراج به فايل")}};
    grid::GridView* g = ActiveGrid();
    const QString name = QStringLiteral(" گزارش  ") + captions.value(int(format));
    // The name is captured by value because the grid keeps the function beyond this call.
    g->SetExportName([name] { return name; });
    ExportUnderSwitch(*g, format, this);
}

// Picks the layout and the statement of the current page, loads the report, then hands it the
// parameters and heading texts. The data is queried by the report itself, so a filter typed on the
// cash page does not limit the printout.
void TFPosReps::Print()
{
    const Page page = Page(Pages->currentIndex());
    // The detail statement stays empty except on the cash page, where the printout lists the lines
    // beneath their accounts.
    QString file, sql, detail;
    switch (page) {
    case PSales:
        // Follows the inner tab, so the printout has the same view, goods or invoices, as the
        // screen.
        file = SalesPages->currentIndex() == 0 ? QStringLiteral("RepPosFO.fr3") : QStringLiteral("RepPosFO_factor.fr3");
        sql = SalesPages->currentIndex() == 0 ? kSalesKala : kSalesFactor;
        break;
    case PReturns:
        file = ReturnsPages->currentIndex() == 0 ? QStringLiteral("RepPosBFO.fr3") : QStringLiteral("RepPosBFO_Factor.fr3");
        sql = ReturnsPages->currentIndex() == 0 ? kReturnsKala : kReturnsFactor;
        break;
    case PCash:
        file = QStringLiteral("RepPosNVajh.fr3");
        sql = kCashGroup;
        detail = kCashLines;
        break;
    case PDeferred:
        file = QStringLiteral("RepPosMVajh.fr3");
        sql = kDeferred;
        break;
    case PUnpaid:
        file = QStringLiteral("RepPos_Bedeh.Fr3");
        sql = kUnpaid;
        break;
    }
    // The variables, statements and parameters below belong to the loaded layout, so loading comes
    // first, and a failed load ends the print.
    if (!FDM1->LoadReport(file))
        return;
    report::Report& r = FDM1->frxReport1;
    const bool whole = WholeShift();
    if (whole) {
        r.SetVariable(QStringLiteral("ShowName"), 0);
        // For a whole shift the layout's statements are replaced by forms without the code
        // parameters. For a station they are left as loaded, and the codes are bound below.
        r.SetDataSetSQL(QStringLiteral("MsRep"), stationForm(sql, true));
        if (!detail.isEmpty())
            r.SetDataSetSQL(QStringLiteral("MsDetail"), stationForm(detail, true));
    }
    // Sets only parameters the data set really has, so one helper serves the master and the detail
    // of different layouts. For a whole shift the codes are skipped.
    const auto params = [&](const QString& ds) {
        db::ParamList& p = r.Params(ds);
        if (db::Param* x = p.Find(u"ShID"))
            x->SetValue(ShiftId);
        if (!whole) {
            if (db::Param* x = p.Find(u"ChCode"))
                x->SetValue(ChCode);
            if (db::Param* x = p.Find(u"ChrCode"); x && !ChrCode.isEmpty())
                x->SetValue(ChrCode);
        }
    };
    params(QStringLiteral("MsRep"));
    if (page == PCash) {
        params(QStringLiteral("MsDetail"));
        const bool details = Rg_CashMode->ItemIndex() == 1;
        // The grouped statement is limited to the chosen account in details mode; the
        // lines follow each account row of it (their parameter reads the row's account).
        if (db::Param* x = r.Params(QStringLiteral("MsRep")).Find(u"PV_DtAcc"))
            x->SetValue(details ? cashAccount_ : QString());
    }
    // The headings are taken from the boxes on the screen; hidden boxes still hold their text, so
    // this works for a whole shift as well.
    r.SetObjectText(QStringLiteral("MShift"), E_Shift->text());
    r.SetObjectText(QStringLiteral("MCash"), E_Cash->text());
    r.SetObjectText(QStringLiteral("MChr"), E_Cashier->text());
    // These totals come from the query read for the screen and not from the report's data. If that
    // read failed or gave no row, the layout keeps its own texts.
    if (page == PSales && MsSalesTot.Active() && !MsSalesTot.IsEmpty()) {
        r.SetObjectText(QStringLiteral("MCount"), QString::number(MsSalesTot.FieldByName(u"_Count").AsInteger()));
        r.SetObjectText(QStringLiteral("MPrice"), RialText(MsSalesTot.FieldByName(u"SumPrice").AsCurrency()));
        r.SetObjectText(QStringLiteral("MTakhfif"), RialText(MsSalesTot.FieldByName(u"TotTakhfif").AsCurrency()));
        r.SetObjectText(QStringLiteral("MTax"), RialText(MsSalesTot.FieldByName(u"Sum_Tax").AsCurrency()));
        r.SetObjectText(QStringLiteral("MEzafat"), RialText(MsSalesTot.FieldByName(u"Tot_Af").AsCurrency()));
        r.SetObjectText(QStringLiteral("MKosorat"), RialText(MsSalesTot.FieldByName(u"Tot_Ka").AsCurrency()));
        r.SetObjectText(QStringLiteral("MTotFo"), RialText(MsSalesTot.FieldByName(u"Tot_Fo").AsCurrency()));
    }
    // Returns have a count and one total, so two texts are enough. The count uses the same object
    // name as in the sales layout.
    if (page == PReturns && MsReturnsTot.Active() && !MsReturnsTot.IsEmpty()) {
        r.SetObjectText(QStringLiteral("MCount"), QString::number(MsReturnsTot.FieldByName(u"_Count").AsInteger()));
        r.SetObjectText(QStringLiteral("MTotBFo"), RialText(MsReturnsTot.FieldByName(u"Tot_BFo").AsCurrency()));
    }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

bool TFPosReps::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Both the main and the keypad Enter confirm. Returning true stops the key here, before
        // the grid handles it.
        if (o == G_Targets && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            ConfirmMove();
            return true;
        }
        if (o == G_CashLines && k == Qt::Key_Space) {
            // The space key does the same as a click on the tick cell, whichever column the cursor
            // is in.
            ToggleCheck();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFPosReps::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape closes one layer at a time: first the open panel, so a move can be dropped
        // without losing the report, and with the next press the dialog.
        if (Pn_Move->isVisible()) {
            CancelMove();
            return;
        }
        reject();
        return;
    }
    // Push buttons in a dialog are default candidates in Qt, so an Enter passed on to QDialog
    // could press one of them, the closing button for instance.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}
