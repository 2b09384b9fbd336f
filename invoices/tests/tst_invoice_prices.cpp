// The default unit price of a new line: each kind under each value of its options, with
// and without a party, with and without the party's price group, and simple accounting,
// which applies no price groups.

#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "invoices/UInvoicePrices.h"
#include "platform/db/Query.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

// Sets the price options, asks for the default price of one goods item and compares it with the
// row's expected amount. The price can come from the goods' own list and last prices, from the
// party's group formula or from earlier documents seeded in a test company, and the amounts are
// chosen to tell these sources apart. The options are global, so each data row sets them all again
// before the call. A second test covers how the goods' prices are read from a query row.
Q_DECLARE_METATYPE(TInvoiceKind)

namespace {

Currency rials(int v) { return Currency::FromDouble(v); }

} // namespace

class TstInvoicePrices : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> foKind{&TCompanyOptions::Fo_DefKindKalaPrice}, foValue{&TCompanyOptions::Fo_DefValueKalaPrice}, khKind{&TCompanyOptions::Kh_DefKindKalaPrice};
    qxtest::Kept<int> business{&TInstallation::BusinessKind};

    // Each price differs from the others and from those of the seeded documents, so a wrong result
    // shows which source was used.
    TDefaultPriceGoods goods()
    {
        TDefaultPriceGoods g;
        g.K_Code = QStringLiteral("G1");
        g.List_PrKh = rials(500);
        g.List_PrFo = rials(1000);
        g.List_PrRe = rials(1200);
        g.P_Fo2 = rials(1300);
        g.P_Fo3 = rials(1400);
        g.P_Fo4 = rials(1500);
        g.P_Fo5 = rials(1600);
        g.L_P_Kharid = rials(550);
        g.L_P_Forosh = rials(1050);
        return g;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("invoiceprices"));
        // One document of each kind, all for account 10100010, at 900 for the sale, 700 for the
        // purchase, 650 for the sale return and 600 for the purchase return. Account 10100011 has
        // none. Headers go in before lines, and the lines take their id from the header table
        // without a condition, which works while each table holds a single header. The group
        // formula adds 10 percent: 1000 + 100 = 1100.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100010', 'آرش'), ('10100011', 'بهرام');"
            "INSERT INTO dbo.Guy_Group (GG_Id, GG_Name, GG_Formula) VALUES (1, 'عمده', '({PFO1}+({PFO1}%10))');"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Group) VALUES ('1201', 'آرش', 1), ('1202', 'بهرام', NULL);"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, K_PrFo) VALUES ('G1', 'پيچ', 'I', 1000);"
            "INSERT INTO dbo.H_FO (NuFO, FO_Date, Debit_AccCode) VALUES (1, '2024-03-21', '10100010');"
            "INSERT INTO dbo.D_FO (Id_FO, K_Code, K_Qty1, Price_FO) SELECT Id_FO, 'G1', 1, 900 FROM dbo.H_FO;"
            "INSERT INTO dbo.H_KH (NuKH, KH_Date, Credit_AccCode) VALUES (1, '2024-03-21', '10100010');"
            "INSERT INTO dbo.D_KH (Id_KH, K_Code, K_Qty1, Price_KH) SELECT Id_KH, 'G1', 1, 700 FROM dbo.H_KH;"
            "INSERT INTO dbo.H_BFO (NuBFO, BFO_Date, Credit_AccCode) VALUES (1, '2024-03-21', '10100010');"
            "INSERT INTO dbo.D_BFO (Id_BFO, K_Code, K_Qty1, Price_BFO) SELECT Id_BFO, 'G1', 1, 650 FROM dbo.H_BFO;"
            "INSERT INTO dbo.H_BKH (NuBKH, BKH_Date, Debit_AccCode) VALUES (1, '2024-03-21', '10100010');"
            "INSERT INTO dbo.D_BKH (Id_BKH, K_Code, K_Qty1, Price_BKH) SELECT Id_BKH, 'G1', 1, 600 FROM dbo.H_BKH;"));
    }
    void cleanupTestCase() { w.reset(); }

    void defaultPrice_data()
    {
        // As the columns are streamed by position, a new option needs its column here and its
        // value in each row.
        QTest::addColumn<TInvoiceKind>("kind");
        QTest::addColumn<QString>("kindOption");    // Fo_DefKindKalaPrice or Kh_DefKindKalaPrice
        QTest::addColumn<QString>("valueOption");   // Fo_DefValueKalaPrice
        QTest::addColumn<QString>("party");         // "1201" with a price group, "1202" without, "" none
        QTest::addColumn<int>("business");
        QTest::addColumn<int>("price");
        const TInvoiceKind fo = TInvoiceKind::Sale;
        // The group price wins over the option: ZE alone would give 0, but party 1201 gets 1100.
        QTest::newRow("sale: the party's group price first") << fo << "ZE" << "" << "1201" << 8 << 1100;
        // Same party and group, but business kind 0 skips the formula, so the list price of 1000
        // stands.
        QTest::newRow("sale: no group price in simple accounting") << fo << "LI" << "FO" << "1201" << 0 << 1000;
        QTest::newRow("sale, no group: ZE") << fo << "ZE" << "" << "1202" << 8 << 0;
        // Without a party the search covers sales to anybody and finds 900. With a party it stays
        // with that party: 1202 has bought nothing, so the next row expects 0 and not 900.
        QTest::newRow("sale: LA with no party, the last sale to anybody") << fo << "LA" << "" << "" << 8 << 900;
        QTest::newRow("sale, no group: LA") << fo << "LA" << "" << "1202" << 8 << 0;
        QTest::newRow("sale: LI RE") << fo << "LI" << "RE" << "" << 8 << 1200;
        QTest::newRow("sale: LI FO") << fo << "LI" << "FO" << "1202" << 8 << 1000;
        QTest::newRow("sale: LI 02") << fo << "LI" << "02" << "" << 8 << 1300;
        QTest::newRow("sale: LI 03") << fo << "LI" << "03" << "" << 8 << 1400;
        QTest::newRow("sale: LI 04") << fo << "LI" << "04" << "" << 8 << 1500;
        QTest::newRow("sale: LI 05") << fo << "LI" << "05" << "" << 8 << 1600;
        // A list code or an option kind that isn't known gives a price of 0, not an error or some
        // other list.
        QTest::newRow("sale: LI of no list") << fo << "LI" << "06" << "" << 8 << 0;
        QTest::newRow("sale: an unknown kind") << fo << "XX" << "FO" << "" << 8 << 0;
        const TInvoiceKind kh = TInvoiceKind::Purchase;
        // The party has a price group, yet the result is 0: groups don't apply to purchases.
        QTest::newRow("purchase: ZE") << kh << "ZE" << "" << "1201" << 8 << 0;
        QTest::newRow("purchase: LA") << kh << "LA" << "" << "1201" << 8 << 700;
        // The list price of a purchase is List_PrKh, and the value option is left empty because it
        // plays no part here.
        QTest::newRow("purchase: LI") << kh << "LI" << "" << "1201" << 8 << 500;
        QTest::newRow("purchase: no group price") << kh << "XX" << "" << "1201" << 8 << 0;
        // Returns don't follow the options: LI with FO would give 1000, but the party's last sale
        // return gives 650.
        QTest::newRow("sale return: the party's last") << TInvoiceKind::SaleReturn << "LI" << "FO" << "1201" << 8 << 650;
        // Without a party a return takes the goods' last price, L_P_Forosh for a sale return and
        // L_P_Kharid for a purchase return. The seeded return at 650 is not used, unlike the sale
        // with no party above.
        QTest::newRow("sale return: no party") << TInvoiceKind::SaleReturn << "LI" << "FO" << "" << 8 << 1050;
        QTest::newRow("purchase return: the party's last") << TInvoiceKind::PurchaseReturn << "ZE" << "" << "1201" << 8 << 600;
        QTest::newRow("purchase return: no party") << TInvoiceKind::PurchaseReturn << "ZE" << "" << "" << 8 << 550;
    }
    void defaultPrice()
    {
        QFETCH(TInvoiceKind, kind);
        QFETCH(QString, kindOption);
        QFETCH(QString, valueOption);
        QFETCH(QString, party);
        QFETCH(int, business);
        QFETCH(int, price);
        // One column feeds the option of both sales and purchases, so a row needn't say which of
        // the two it means.
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, kindOption);
        SetCompanyOption(&TCompanyOptions::Kh_DefKindKalaPrice, kindOption);
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, valueOption);
        SetInstallationValue(&TInstallation::BusinessKind, business);
        // For an empty party code nothing else is filled in, which is the case of an invoice with
        // no party chosen yet.
        TDefaultPriceParty p;
        p.Code = party;
        if (party == u"1201") {
            // This is the account on the seeded documents, through which the party's last price is
            // found.
            p.AccCode = QStringLiteral("10100010");
            p.GroupId = 1;
        } else if (party == u"1202") {
            // GroupId keeps its default here, matching the NULL group of this party in the seed.
            p.AccCode = QStringLiteral("10100011");
        }
        QCOMPARE(DefaultKalaPrice(kind, goods(), p), rials(price));
    }

    void goodsRowColumns()
    {
        db::Query q(&w->co());
        // The row is made of literals, so the test depends on the column names alone and not on
        // any seeded goods.
        q.SetSQL(QStringLiteral("SELECT 'G1' AS K_Code, 500 AS List_PrKh, 1000 AS List_PrFo, 1200 AS List_PrRe, 1300 AS P_Fo2, "
                                "1400 AS P_Fo3, 1500 AS P_Fo4, 1600 AS P_Fo5, 550 AS L_P_Kharid, 1050 AS L_P_Forosh"));
        q.Open();
        const TDefaultPriceGoods g = DefaultPriceGoodsOf(q);
        QCOMPARE(g.K_Code, QStringLiteral("G1"));
        // The seven list prices add up to 8500, so a column that isn't read leaves the sum short.
        QCOMPARE(g.List_PrKh + g.List_PrFo + g.List_PrRe + g.P_Fo2 + g.P_Fo3 + g.P_Fo4 + g.P_Fo5, rials(8500));
        QCOMPARE(g.L_P_Kharid + g.L_P_Forosh, rials(1600));
        // A query without the price columns must still work: the missing prices stay at zero and
        // nothing is raised.
        db::Query bare(&w->co());
        bare.SetSQL(QStringLiteral("SELECT 'G2' AS K_Code"));
        bare.Open();
        QCOMPARE(DefaultPriceGoodsOf(bare).List_PrFo, Currency());
    }
};

QX_TEST_CLASS(TstInvoicePrices)
#include "tst_invoice_prices.moc"
