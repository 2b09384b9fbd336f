// An invoice's goods line written from the line dialog's values: the quantities by unit,
// the amounts and the description, and the existing line changed in place.

#include "invoices/UInvoiceLines.h"

#include "core/UCompanyOptions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

namespace {

// Writes goods lines into a temporary invoice of a test company and reads the stored row back as
// one text to compare. The seed rows give one store and two goods, packed by 3 and by 12. The
// company and the temporary invoice are made once and shared by the tests, while the stored lines
// are deleted after each test, so each one starts with an empty invoice. The helpers build the two
// inputs, the goods and the dialog's line, and both must be given the same pack size.
const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag, Point_Flag)
        VALUES ('G3', 'پيچ', false, 'I', 3, false, false, false, false),
               ('G12', 'مهره', false, 'I', 12, false, false, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G3'), ('101', 'G12');)";

} // namespace

class TstInvoiceLines : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<bool> profit_{&TCompanyOptions::CalcProfitOnFO};
    // Id of the temporary invoice, taken in initTestCase; the tests write and select their lines
    // by it.
    int doc = 0;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // The pack size comes from the caller and not from the seeded goods row, which lets a test use
    // G3 with a size of 0.
    static TLineGoods goods(const QString& code, int inBox)
    {
        TLineGoods g;
        g.A_Code = QStringLiteral("101");
        g.K_Code = code;
        g.K_NuInBox = Quantity(inBox);
        return g;
    }
    static TSelectKalaLine line(const QString& code, TKalaPacking packing, double qty, Quantity inBox, int price,
                                int discount)
    {
        TSelectKalaLine l;
        l.A_Code = QStringLiteral("101");
        l.K_Code = code;
        l.Packing = packing;
        l.Qty = Quantity::FromDouble(qty);
        // The main quantity depends on the packing: 2 packs of 12 give 24, while 10 single units
        // stay 10.
        l.MainQty = line_rules::MainUnitQty(packing, l.Qty, inBox);
        l.UnitPrice = Currency::FromRials(price);
        l.Takhfif = Currency::FromRials(discount);
        l.KalaDesc = QStringLiteral("بسته");
        return l;
    }

private slots:
    void initTestCase()
    {
        // The company must exist before the seed rows go in and before the database can hand out
        // the invoice id.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("invoicelines"));
        w->year(QString::fromUtf8(kRows));
        doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        SetCompanyOption(&TCompanyOptions::CalcProfitOnFO, false);
    }
    void cleanupTestCase() { w.reset(); }
    // Qt Test calls this after each data row as well. A line left behind would mix with the next
    // row's under the same id, and updatedInPlace needs to start with no line.
    void cleanup() { w->year(QStringLiteral("DELETE FROM dbo.TmpDFactor")); }

    void written_data()
    {
        QTest::addColumn<QString>("goods");
        QTest::addColumn<int>("inBox");
        QTest::addColumn<bool>("packs");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("expected"); // K_Qty1/K_Qty2/Price/Takhfif/K_Desc
        // The second quantity is counted in packs and rounded to three decimals: 10 / 3 gives
        // 3.333.
        QTest::newRow("10 units at 3 a pack") << "G3" << 3 << false << 10.0 << "10/3.333/1000/200/بسته";
        QTest::newRow("2 packs of 12") << "G12" << 12 << true << 2.0 << "24/2/1000/200/بسته";
        // With a pack size of 0 the pack quantity is stored as 0 instead of dividing by zero.
        QTest::newRow("no pack size") << "G3" << 0 << false << 5.0 << "5/0/1000/200/بسته";
    }
    void written()
    {
        QFETCH(QString, goods);
        QFETCH(int, inBox);
        QFETCH(bool, packs);
        QFETCH(double, qty);
        QFETCH(QString, expected);
        const TInvoiceLineContext c{.TmpId = doc};
        const TSelectKalaLine l =
            line(goods, packs ? TKalaPacking::SP_Pack : TKalaPacking::SP_Kala, qty, Quantity(inBox), 1000, 200);
        // The class name is needed because the fetched local goods hides the helper of that name.
        QVERIFY(AddTempInvoiceRow(c, TstInvoiceLines::goods(goods, inBox), l) > 0);
        // trim_scale drops trailing zeros, so the expected text doesn't depend on the scale of the
        // columns. A NULL in any part makes the whole text NULL and fails the comparison.
        QCOMPARE(
            text(QStringLiteral("SELECT trim_scale(K_Qty1) || '/' || trim_scale(K_Qty2) || '/' || trim_scale(Price) "
                                "|| '/' || trim_scale(Takhfif) || '/' || K_Desc FROM dbo.TmpDFactor WHERE Id = %1")
                     .arg(doc)),
            expected);
    }

    void updatedInPlace()
    {
        const TInvoiceLineContext c{.TmpId = doc};
        // With no line stored yet the update must report false, which tells a caller that the line
        // still has to be added.
        QVERIFY(!UpdateExistingLine(c, goods(QStringLiteral("G12"), 12),
                                    line(QStringLiteral("G12"), TKalaPacking::SP_Kala, 1, Quantity(12), 10, 0)));
        QVERIFY(AddTempInvoiceRow(c, goods(QStringLiteral("G12"), 12),
                                  line(QStringLiteral("G12"), TKalaPacking::SP_Kala, 1, Quantity(12), 10, 0))
                > 0);
        // Same goods with another packing, quantity and price: the existing line is still found.
        QVERIFY(UpdateExistingLine(c, goods(QStringLiteral("G12"), 12),
                                   line(QStringLiteral("G12"), TKalaPacking::SP_Pack, 3, Quantity(12), 900, 50)));
        // The new values replace the old ones and are not added to them: 3 packs of 12 give 36,
        // not 37. The count of 1 also shows that neither update inserted a line. max() is there
        // because the count makes this an aggregate query.
        QCOMPARE(
            text(QStringLiteral("SELECT count(*) || '/' || trim_scale(max(K_Qty1)) || '/' || trim_scale(max(K_Qty2)) "
                                "|| '/' || trim_scale(max(Price)) FROM dbo.TmpDFactor WHERE Id = %1")
                     .arg(doc)),
            QStringLiteral("1/36/3/900"));
    }
};

QX_TEST_CLASS(TstInvoiceLines)
#include "tst_invoice_lines.moc"
