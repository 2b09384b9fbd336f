// The producer and model reports of the various goods window: the active goods the session
// sees of one producer (KalaId.M_Code), plainly, with their stock in the warehouses below
// "900" the session sees (dbo.VisibleGoodsStock), with their stock in each of those
// warehouses (every row, in goods and warehouse order) and in one warehouse; and the models
// of the producer's goods with their stock summed over those warehouses (Model_Inventory).
// Screen, print and chart run one statement with the same bound producer and warehouse.

#include "reports/inventory/URep_KalaVarous.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// These row numbers are the keys of ListPages and MakerPages and also choose the statement, the
// template names and the grid columns, so a new row needs its branch in those places too.
constexpr int kMakerRow = 4, kMakerStockRow = 5, kEachWarehouseRow = 6, kOneWarehouseRow = 7, kModelRow = 12;

// Picks among three texts: rows 4 and 5 share the first, row 12 has its own, and rows 6 and 7
// share the last with a different warehouse condition in %1. Another row number would fall through
// to the one-warehouse text.
QString makerStatement(int row)
{
    if (row == kMakerRow || row == kMakerStockRow)
        return QStringLiteral("SELECT g.K_Code, g.K_UserCode, g.Barcode, g.K_Name1, g.All_Inventory\n"
                              "FROM dbo.VisibleGoodsStock() g JOIN dbo.KalaId k ON k.K_Code = g.K_Code\n"
                              "WHERE k.M_Code = :M_Code\n"
                              "ORDER BY g.K_Code");
    // M_Code in this result is the model's code. The producer is bound as :M_code with a small c,
    // and makerValues follows that spelling for row 12.
    if (row == kModelRow)
        return QStringLiteral("SELECT g.K_Code, g.K_UserCode, m.M_Code, sum(i.Mojodi) AS All_Mojodi, m.M_Name, g.K_Name1\n"
                              "FROM dbo.VisibleGoods() g JOIN dbo.Model_Inventory i ON i.K_Code = g.K_Code\n"
                              "JOIN dbo.Model m ON m.M_Code = i.M_Code\n"
                              "WHERE g.M_Code = :M_code AND g.Active IS TRUE AND i.A_Code < '900' AND dbo.SessionSeesWarehouse(i.A_Code)\n"
                              "GROUP BY g.K_Code, g.K_UserCode, m.M_Code, m.M_Name, g.K_Name1\n"
                              "ORDER BY g.K_Code, m.M_Code");
    // Row 7 asks for exactly the chosen warehouse, so the bound at '900' does not apply to it, and
    // its text alone contains :A_Code.
    return QStringLiteral("SELECT g.K_Code, g.K_UserCode, g.K_Name1, g.Barcode, g.M_Code, i.Mojodi, i.A_Code, w.A_Name\n"
                          "FROM dbo.VisibleGoods() g JOIN dbo.Inventory i ON i.K_Code = g.K_Code\n"
                          "JOIN dbo.AnbarID w ON w.A_Code = i.A_Code\n"
                          "WHERE g.M_Code = :M_Code AND g.Active IS TRUE AND dbo.SessionSeesWarehouse(i.A_Code) AND %1\n"
                          "ORDER BY g.K_Code, i.A_Code")
        .arg(row == kEachWarehouseRow ? QStringLiteral("i.A_Code < '900'") : QStringLiteral("i.A_Code = :A_Code"));
}

// Builds the name and value pairs that screen, print and chart bind. The names must match the
// placeholders makerStatement writes for the same row.
QList<std::pair<QString, QVariant>> makerValues(const TFRep_KalaVaroius::TMakerPage& p, int row)
{
    QList<std::pair<QString, QVariant>> v{{QString::fromLatin1(row == kModelRow ? "M_code" : "M_Code"), p.maker->KeyValue().toString()}};
    // The warehouse box is made for row 7 only, so A_Code is bound just where the statement has
    // that placeholder.
    if (p.warehouse)
        v.append({QStringLiteral("A_Code"), p.warehouse->KeyValue().toString()});
    return v;
}

} // namespace

// Fills the callbacks of one report row and returns the changed copy. The lambdas keep the row
// number and look up the page in MakerPages when they run, so buildMakerPages must have filled it
// by then.
TVariousReport MakerReportRow(TVariousReport r, int row)
{
    const QString query = QString::fromLatin1(row == kModelRow ? "Model" : "Sazandeh");
    const QString text = QString::fromLatin1(row == kModelRow ? "Name" : "Sazname");
    r.statement = [row](TFRep_KalaVaroius& w, db::Query& q) {
        const TFRep_KalaVaroius::TMakerPage& p = w.MakerPages[row];
        // The producer is asked for first, then the warehouse, whose pointer is null on the other
        // pages. Returning false here leaves the earlier result of q alone, since q is closed only
        // after both tests.
        for (ui::LookupBox* b : {p.maker, p.warehouse})
            if (b && !b->HasChoice()) {
                ShowMsg(b == p.maker ? QStringLiteral("نام سازنده مورد نظر را وارد کنيد") : QStringLiteral("نام انبار مورد نظر را وارد کنيد"));
                b->setFocus();
                return false;
            }
        q.Close();
        // The text goes in before the values, because the parameters found by name belong to this
        // text.
        q.SetSQL(makerStatement(row));
        for (const auto& [name, value] : makerValues(p, row))
            q.ParamByName(name).SetValue(value);
        q.Open();
        return true;
    };
    r.print = [row, query, text](TFRep_KalaVaroius& w, report::Report& rep) {
        const TFRep_KalaVaroius::TMakerPage& p = w.MakerPages[row];
        // The values come from the boxes at the moment of printing, not from the rows in the grid,
        // so a choice changed since the last run shows in the print.
        FillVariousTemplate(rep, query, makerStatement(row), makerValues(p, row), text, p.maker->currentText());
    };
    // A chart runs its own statement over the screen's.
    if (row == kEachWarehouseRow || row == kOneWarehouseRow)
        r.chart = [row](TFRep_KalaVaroius& w, report::Report& rep) {
            const TFRep_KalaVaroius::TMakerPage& p = w.MakerPages[row];
            // No statement is handed over here, yet the same pairs are, so on row 7 the warehouse
            // still goes along with the producer.
            FillVariousTemplate(rep, QStringLiteral("Sazandeh"), QString(), makerValues(p, row), QStringLiteral("Sazname"),
                                p.maker->currentText());
        };
    // Reads the lists again, so that producers added meanwhile appear, and leaves the boxes
    // without a choice; the statement callback then refuses to run until the user picks one.
    r.choose = [row](TFRep_KalaVaroius& w) {
        const TFRep_KalaVaroius::TMakerPage& p = w.MakerPages[row];
        TryDatabase(w.objectName(), {}, [&] {
            // One query feeds the producer boxes of the five pages, but only the box of this page
            // is reloaded.
            w.MsSazandeh.Close();
            w.MsSazandeh.Open();
            p.maker->Reload();
            p.maker->setCurrentIndex(-1);
            if (p.warehouse) {
                FDM1->TAnbarID.Close();
                FDM1->TAnbarID.Open();
                p.warehouse->Reload();
                p.warehouse->setCurrentIndex(-1);
            }
        });
        // This stands outside TryDatabase, so the focus moves even when a list could not be read.
        p.maker->setFocus();
    };
    return r;
}

void TFRep_KalaVaroius::buildMakerPages()
{
    MsSazandeh.SetConnection(&FDM1->MSConnection1);
    // The code as second sort key keeps producers of equal name in a fixed order.
    MsSazandeh.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name, M_Code"));
    const QList<std::pair<QString, QString>> makerColumns{{QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده")},
                                                          {QStringLiteral("M_Code"), QStringLiteral("کد سازنده")}};
    const QList<std::pair<QString, QString>> warehouseColumns{{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                                              {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}};
    // The texts are only object names for the producer boxes; the row constant beside each decides
    // what its page shows.
    const std::pair<int, const char*> rows[] = {{kMakerRow, "Lookup_Sazande"},
                                                {kMakerStockRow, "Lookup_One_Anbar"},
                                                {kEachWarehouseRow, "Lookup_One_One"},
                                                {kOneWarehouseRow, "Lookup_Sazande_All"},
                                                {kModelRow, "Lookup_M_C_KHas"}};
    const grid::GridColumn code{QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120};
    const grid::GridColumn name{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 280};
    const grid::GridColumn barcode{QStringLiteral("Barcode"), QStringLiteral("بارکد"), 120};
    const grid::GridColumn stock{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 100, true, true, grid::SummaryKind::Sum};
    for (const auto& [row, lookupName] : rows) {
        // ListPages must already hold these rows, with criteria panel, grid and compute button
        // built.
        const TListPage& lp = ListPages.at(row);
        auto* h = new QHBoxLayout(lp.criteria);
        h->setContentsMargins(0, 0, 0, 0);
        TMakerPage p;
        h->addWidget(new QLabel(QStringLiteral("نام سازنده:"), lp.criteria));
        p.maker = ui::Named(new ui::LookupBox(lp.criteria), lookupName);
        p.maker->setMinimumWidth(200);
        p.maker->SetListSource(&MsSazandeh, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"), makerColumns);
        h->addWidget(p.maker);
        connect(p.maker, &ui::LookupBox::Chosen, this, [this] { TEST_MOD = true; });
        QPushButton* compute = lp.compute;
        if (row == kOneWarehouseRow) {
            h->addWidget(new QLabel(QStringLiteral("نام انبار:"), lp.criteria));
            p.warehouse = ui::Named(new ui::LookupBox(lp.criteria), "Lookup_Anbar_All");
            p.warehouse->setMinimumWidth(160);
            p.warehouse->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"), warehouseColumns);
            h->addWidget(p.warehouse);
            // Every criterion sets TEST_MOD, the warehouse too.
            connect(p.warehouse, &ui::LookupBox::Chosen, this, [this] { TEST_MOD = true; });
            // The Enter handlers outlive this pass of the loop, so they capture widget pointers by
            // value and not p, which is a local. Enter leads from producer to warehouse to the
            // compute button.
            ui::LookupBox* warehouse = p.warehouse;
            ui::OnEnterKey(p.maker, [warehouse] { warehouse->setFocus(); });
            ui::OnEnterKey(p.warehouse, [compute] { compute->setFocus(); });
        } else {
            ui::OnEnterKey(p.maker, [compute] { compute->setFocus(); });
        }
        h->addStretch(1);
        grid::GridView* g = lp.grid;
        if (row == kMakerRow) {
            g->SetColumns({barcode, name, code});
        } else if (row == kMakerStockRow) {
            // The statement is the one of the plain producer report; this extra column is what
            // brings the stock into view.
            g->SetColumns({{QStringLiteral("All_Inventory"), QStringLiteral("کل موجودي"), 100, true, true, grid::SummaryKind::Sum},
                           barcode, name, code});
        } else if (row == kEachWarehouseRow) {
            g->SetColumns({stock, barcode, name, code, {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 140},
                           {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 70, false}});
        } else if (row == kOneWarehouseRow) {
            g->SetColumns({stock, barcode, name, code});
        } else {
            g->SetColumns({{QStringLiteral("All_Mojodi"), QStringLiteral("موجودي"), 100, true, true, grid::SummaryKind::Sum},
                           {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 180},
                           {QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 80},
                           name, code});
        }
        // Row 4 has no summed column, so a footer would have nothing to show there; the other four
        // rows have one each.
        g->SetFooterVisible(row != kMakerRow);
        // The page is stored by value, but the copy holds the same widget pointers, which the
        // callbacks read later.
        MakerPages.insert(row, p);
    }
}
