// The invoice line dialog: the line sum in main units and packs, the discount
// editors, the total entry, the acceptance checks in their order by mode (stock
// control, the last purchase price, sub-rows, the sale return's last sale), and
// leaving without OK (a new line's unattached sub-rows and shipment parts
// removed, a changed stored line refused); the sub-units and the conversion offer
// of a sub-unit short in stock; the kardex of the goods.

#include "invoices/USelectKala.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Warehouse 101 controls its stock and 102 does not, which lets a test switch stock control on or
// off by its choice of warehouse. G1 comes 12 to a pack and has no serials; G2 has serials and no
// pack unit. The Inventory rows carry no stock, so a test that depends on it sets Mojodi itself.
// Party 1201 owns both accounts: open() passes 20100010, while the stored sale of
// saleReturnAfterDiscountedSale stands under 10100010.
const char* kRows = R"(
    INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (91, 'عدد');
    INSERT INTO dbo.Unit2 (U_Code2, Name) VALUES (92, 'کارتن');
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true), ('102', 'انبار دو', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, U_Code1, U_Code2, Model_Flag, Serial_flag,
                            Exp_Flag, Point_Flag)
        VALUES ('G1', 'پيچ', false, 'I', 12, 91, 92, false, false, false, false),
               ('G2', 'گوشي', false, 'I', 0, 91, NULL, false, true, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G1'), ('102', 'G1'), ('101', 'G2'), ('102', 'G2');
    UPDATE dbo.AutoCode SET Acc_Bedeh = '1010', Acc_Bestan = '2010';
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100010', 'آرش'), ('20100010', 'آرش');
    INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('1201', 'آرش');
    INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1201', '10100010', '1010'), ('1201', '20100010', '2010');)";

// One row of acceptance(): what is typed, what the stock and the last purchase price are, and the
// dialogs that must follow. The number of texts has to equal the number of dialogs shown, and
// every answer has to be used up.
struct Case {
    SF_kind mode;
    QString warehouse; // 101 controls its stock, 102 does not
    QString goods;
    double qty, price, stock, lastPurchase;
    // QDialog::Rejected in this list closes the dialog through Reject(); other values are given as
    // the answer of a question.
    QList<int> answers; // of the questions, in order
    // An empty string stands for a dialog that must appear but whose text is not compared.
    QStringList texts;  // the dialogs shown
    bool accepted;
};

// The main window's opener as the tests see it: what was asked of it.
class StandInOpener : public TScreenOpener {
public:
    // The definitions are kept as copies, Run and OpenScreen apart, so a test can read their steps
    // after the dialog has returned.
    std::vector<TActionDef> runs, opened;
    // Called inside Run, before it returns to the dialog, so a database change made here is
    // already in place when the dialog goes on. conversionOffer uses it to play the effect of the
    // conversion.
    std::function<void()> onRun;
    void Run(const TActionDef& def) override
    {
        runs.push_back(def);
        if (onRun)
            onRun();
    }
    QWidget* OpenScreen(const TActionDef& def) override
    {
        opened.push_back(def);
        // No screen is created; the tests look only at the recorded definition.
        return nullptr;
    }
    QWidget* FindScreen(const QString&) const override { return nullptr; }
    void BringToFront(QWidget*) override {}
};

// Gives the value of the first step with this target as text, or an empty string when there is
// none. A missing step therefore fails a comparison with an expected code instead of stopping the
// test.
QString stepValue(const TActionDef& def, const QString& target)
{
    for (const TScreenStep& s : def.steps)
        if (s.target == target)
            return s.Value().toString();
    return {};
}

// A box of 12 pieces (its sub-unit) and a goods item of its production formula, which is
// no sub-unit.
const char* kSectors = R"(
    INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (93, 'جعبه') ON CONFLICT DO NOTHING;
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, U_Code1, Model_Flag, Serial_flag,
                            Exp_Flag, Point_Flag)
        VALUES ('B1', 'جعبه پيچ', false, 'I', 0, 93, false, false, false, false),
               ('P1', 'پيچ تکي', false, 'I', 0, 91, false, false, false, false)
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'B1'), ('101', 'P1'), ('102', 'B1'), ('102', 'P1')
        ON CONFLICT DO NOTHING;
    DELETE FROM dbo.KalaSector;
    INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind)
        VALUES ('B1', 'P1', 12, 'SE'), ('B1', 'G1', 2, 'TO');)";

} // namespace

// This lets a whole Case travel through addColumn and QFETCH. The macro has to stand outside any
// namespace, so it comes after the unnamed one has closed and before acceptance_data() uses the
// type.
Q_DECLARE_METATYPE(Case)

class TstSelectKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Globals that init() or a test overwrites have a Kept member here. UserAccess is held whole,
    // because init(), subUnits() and kardex() set different rights in it.
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<int> business_{&TInstallation::BusinessKind};
    qxtest::Kept<quint8> discountKind_{&TCompanyOptions::KindOfKalaTakhfif};
    qxtest::Kept<bool> withPacks_{&TCompanyOptions::P_WithR2};
    // Id of the one temporary invoice header that all tests share; open() puts it into each
    // dialog's input.
    int doc = 0;
    std::unique_ptr<qxtest::DialogScript> guard; // a dialog no test expected is recorded, never waited for

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    // Builds the input of a new line; a test of a stored line adds RecordId and Qty itself. Only
    // G1 gets a pack size and only G2 serials: open(SF_FO, "G2", "102") gives SKala_InBox 0,
    // Serials true and Correct_Selected_Serial false.
    TSelectKalaOpen open(SF_kind mode, const QString& goods = QStringLiteral("G1"),
                         const QString& warehouse = QStringLiteral("101"))
    {
        TSelectKalaOpen o;
        o.Mode = mode;
        o.TmpFactorId = doc;
        o.A_Code = warehouse;
        o.A_Name = QStringLiteral("انبار");
        o.K_Code = goods;
        o.K_Name = QStringLiteral("کالا");
        o.SKala_InBox = Quantity(goods == u"G1" ? 12 : 0);
        o.Serials = goods == u"G2";
        // Goods without serials have nothing to select and count as correct from the start. G2
        // starts as not correct, which the serial row of acceptance() relies on.
        o.Correct_Selected_Serial = !o.Serials;
        o.TarafeFactorAccCode = QStringLiteral("20100010");
        return o;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("selectkala"));
        w->Chart();
        w->year(QString::fromUtf8(kRows));
        // Created once, after the rows are in. init() empties the serials, shipment parts and
        // lines between tests but leaves this header.
        doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Only the rights set here start the same in every test. User_CanSeeKalaMojodi_InKH and
        // FR_KardexKala are not among them, so the tests that need those set them on their own.
        UserAccess.User_CanSeePriceKH_InFo = true;
        UserAccess.User_CanSeeKalaMojodi_InFo = true;
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        SetCompanyOption(&TCompanyOptions::KindOfKalaTakhfif, 0);
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
        // leaving() counts the serials and shipment parts over the whole tables, so rows of
        // another test would spoil its result. Stock, sub-units and stored sales are not reset
        // here.
        w->year(QStringLiteral("DELETE FROM dbo.Tmp_Serial; DELETE FROM "
                               "dbo.TmpGhabzErsal; DELETE FROM dbo.TmpDFactor;"));
        guard = std::make_unique<qxtest::DialogScript>();
    }
    void cleanup()
    {
        // The list is taken and the guard destroyed before the check, because a failing QVERIFY2
        // returns at once. A guard left alive would still exist while init() builds the next one,
        // as the new object is made before the old one is released.
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    // The line sum by unit and discount kind; what OK gives back.
    void lineSum_data()
    {
        QTest::addColumn<bool>("packs");
        QTest::addColumn<int>("discountKind");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("expected"); // discount/sum/main units
        QTest::newRow("main units, no discount") << false << 0 << 3.0 << 1250.0 << 0.0 << "0/3750/3";
        // 3 x 1,250 = 3,750; 10 percent of it is 375, which leaves 3,375.
        QTest::newRow("10 percent of 3 at 1,250") << false << 1 << 3.0 << 1250.0 << 10.0 << "375/3375/3";
        // The price stays per main unit even when packs are typed: 2 x 12 = 24 pieces, and 24 x
        // 1,000 = 24,000.
        QTest::newRow("2 packs of 12 at 1,000") << true << 0 << 2.0 << 1000.0 << 0.0 << "0/24000/24";
        // 4 x 1,000 = 4,000; 2.5 percent is 100, which leaves 3,900. With this kind the amount
        // editor must show that 100 as well.
        QTest::newRow("both kinds: the percent shows its amount") << false << 2 << 4.0 << 1000.0 << 2.5 << "100/3900/4";
    }
    void lineSum()
    {
        QFETCH(bool, packs);
        QFETCH(int, discountKind);
        QFETCH(double, qty);
        QFETCH(double, price);
        QFETCH(double, percent);
        QFETCH(QString, expected);
        SetCompanyOption(&TCompanyOptions::KindOfKalaTakhfif, quint8(discountKind));
        TFSelectKala d;
        d.Open(open(SF_kind::SF_KH, QStringLiteral("G1"), QStringLiteral("102")));
        d.show();
        QCOMPARE(d.Lb_Pack2->text(), QStringLiteral(" /کارتن( تعداد کالا در بسته بندی :12)"));
        // After the toggle the quantity typed next counts packs, while Line() still gives it back
        // in main units.
        if (packs)
            d.TogglePacking();
        d.CxQuantity->SetValue(Currency::FromDouble(qty));
        d.CxUnitPrice->SetValue(Currency::FromDouble(price));
        // Each discount kind has its own percent editor, and TakeDiscountFromEditor is told which
        // of them to read. Kind 0 has no discount to take.
        if (discountKind == 1) {
            d.DarsadeTakhfif_OnD->SetValue(Currency::FromDouble(percent));
            d.TakeDiscountFromEditor(d.DarsadeTakhfif_OnD);
        } else if (discountKind == 2) {
            d.DarsadeTakhfif_OnPD->SetValue(Currency::FromDouble(percent));
            d.TakeDiscountFromEditor(d.DarsadeTakhfif_OnPD);
            QCOMPARE(d.PriceTakhfif_OnPD->Value(), d.Discount());
        }
        const TSelectKalaLine l = d.Line();
        // The sum is read from the widget on screen and the discount and quantity from Line(), so
        // the row covers both what is shown and what is handed back.
        QCOMPARE(
            QStringList({l.Takhfif.ToPlainString(), d.cxSumPrice->Value().ToPlainString(), l.MainQty.ToPlainString()})
                .join(u'/'),
            expected);
        d.hide();
    }

    // The dialog as a sale clerk sees it: every shown button inside the window.
    void looks()
    {
        SetCompanyOption(&TCompanyOptions::KindOfKalaTakhfif, 2);
        TSelectKalaOpen o = open(SF_kind::SF_FO, QStringLiteral("G1"), QStringLiteral("102"));
        o.Mojodi = Quantity(40);
        o.LastKharid = Currency::FromRials(1800);
        o.LastForosh = Currency::FromRials(2100);
        o.Qty = Quantity(3);
        o.UnitPrice = Currency::FromRials(2100);
        o.KalaDesc = QStringLiteral("بسته بندي ويژه");
        TFSelectKala d;
        d.Open(o);
        d.show();
        // Lets the event loop lay out and paint the window before the screenshot and the geometry
        // checks.
        QTest::qWait(50);
        qxtest::SaveScreenshot(d, QStringLiteral("screen-SelectKala"));
        // Buttons the dialog itself has hidden are skipped. The corner is mapped to the dialog,
        // since a button in a nested panel has coordinates relative to that panel.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisibleTo(&d))
                QVERIFY2(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())), qPrintable(b->text()));
        d.hide();
    }

    // Without packs the "/" does nothing.
    void noPacks()
    {
        SetCompanyOption(&TCompanyOptions::P_WithR2, false);
        TFSelectKala d;
        d.Open(open(SF_kind::SF_KH, QStringLiteral("G1"), QStringLiteral("102")));
        d.show();
        // G1 still has 12 to a pack here; it is the option alone that empties the label and keeps
        // the toggle on main units.
        QVERIFY(d.Lb_Pack2->text().isEmpty());
        d.TogglePacking();
        QCOMPARE(int(d.SKala_Packing), int(TKalaPacking::SP_Kala));
        d.hide();
    }

    // The total entry: the next whole rial, the excess as the discount.
    void totalEntry_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("expected"); // price/discount/sum
        // 1,000 / 3 is not whole, so the price goes up to 334; 3 x 334 = 1,002, and the 2 too many
        // become the discount, which brings the sum back to exactly 1,000.
        QTest::newRow("3 for 1,000") << 3.0 << "334/2/1000";
        QTest::newRow("4 for 1,000") << 4.0 << "250/0/1000";
    }
    void totalEntry()
    {
        QFETCH(double, qty);
        QFETCH(QString, expected);
        TFSelectKala d;
        d.Open(open(SF_kind::SF_KH, QStringLiteral("G1"), QStringLiteral("102")));
        d.show();
        // The quantity has to be there before EnterTotal, which divides the total by it. The input
        // is scripted beforehand too, because EnterTotal asks for it while it runs.
        d.CxQuantity->SetValue(Currency::FromDouble(qty));
        qxtest::DialogScript script;
        script.Input(QStringLiteral("1000"));
        d.EnterTotal();
        QCOMPARE(QStringList({d.UnitPrice().ToPlainString(), d.Discount().ToPlainString(), d.LineSum().ToPlainString()})
                     .join(u'/'),
                 expected);
        d.hide();
    }

    // The acceptance checks by mode.
    void acceptance_data()
    {
        QTest::addColumn<Case>("c");
        // 10 are asked for and 4 are in stock. The next two rows keep these numbers and change
        // only the mode or the warehouse, so each shows one condition that lifts the check.
        QTest::newRow("a sale above the stock of a controlling warehouse")
            << Case{SF_kind::SF_FO, "101", "G1", 10, 1000, 4, 0, {mrOk}, {kMsgLineAboveStock}, false};
        QTest::newRow("the same in a purchase") << Case{SF_kind::SF_KH, "101", "G1", 10, 1000, 4, 0, {}, {}, true};
        QTest::newRow("a sale above the stock of a warehouse without control")
            << Case{SF_kind::SF_FO, "102", "G1", 10, 1000, 4, 0, {}, {}, true};
        QTest::newRow("a purchase return above the stock")
            << Case{SF_kind::SF_BKH, "101", "G1", 10, 1000, 4, 0, {mrOk}, {kMsgLineAboveStock}, false};
        // Warehouse 102 and a quantity below the stock keep the stock check out of the way, so
        // only the price of 900 against the last purchase at 1,000 raises a question. The answer
        // alone decides between this row and the next.
        QTest::newRow("a sale below the last purchase price, No")
            << Case{SF_kind::SF_FO, "102", "G1", 1, 900, 4, 1000, {mrNo}, {kMsgLineBelowPurchase}, false};
        QTest::newRow("a sale below the last purchase price, Yes")
            << Case{SF_kind::SF_FO, "102", "G1", 1, 900, 4, 1000, {mrYes}, {kMsgLineBelowPurchase}, true};
        QTest::newRow("no quantity") << Case{SF_kind::SF_FO, "102", "G1", 0, 900, 4, 0, {mrOk}, {kMsgLineNoQty}, false};
        QTest::newRow("no price") << Case{SF_kind::SF_FO, "102", "G1", 1, 0, 4, 0, {mrOk}, {kMsgLineNoPrice}, false};
        // Three dialogs in a row: the message about the serials, the picker, which is closed
        // without a choice, and a question answered with Yes. Only the first text is compared. The
        // line is not accepted.
        QTest::newRow("a serial goods without its serials: the picker opens")
            << Case{SF_kind::SF_FO,
                    "102",
                    "G2",
                    1,
                    900,
                    4,
                    0,
                    {mrOk, QDialog::Rejected, mrYes},
                    {kMsgLineSerialsWrong, QString(), QString()},
                    false};
        QTest::newRow("the same in a proforma")
            << Case{SF_kind::SF_PishFactor_Fo, "102", "G2", 1, 900, 4, 0, {}, {}, true};
        // This row needs G1 to have no sale to the party. saleReturnAfterDiscountedSale() stores
        // one and leaves it in place, and Qt Test runs the slots in the order of their
        // declaration, so that test has to stay below this one.
        QTest::newRow("a sale return of goods never sold to the party, No")
            << Case{SF_kind::SF_BFO, "102", "G1", 1, 900, 4, 0, {mrNo}, {kMsgLineNeverSold}, false};
    }
    void acceptance()
    {
        QFETCH(Case, c);
        // Sets the same stock for all goods in all warehouses. The dialog's input gets the same
        // figure below, so the stored and the passed stock agree.
        w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = %1").arg(c.stock));
        TSelectKalaOpen o = open(c.mode, c.goods, c.warehouse);
        o.Mojodi = Quantity::FromDouble(c.stock);
        o.LastKharid = Currency::FromDouble(c.lastPurchase);
        TFSelectKala d;
        d.Open(o);
        d.show();
        d.CxQuantity->SetValue(Currency::FromDouble(c.qty));
        d.CxUnitPrice->SetValue(Currency::FromDouble(c.price));
        qxtest::DialogScript script;
        // The answers are queued before OkClick, because the dialogs open and wait inside that
        // call.
        for (int a : c.answers) {
            if (a == QDialog::Rejected)
                script.Reject();
            else
                script.Answer(a);
        }
        d.OkClick();
        QStringList texts = script.Texts();
        // The sizes are compared first; a failure returns here, so the loop below never reads past
        // the end of c.texts.
        QVERIFY2(texts.size() == c.texts.size(), qPrintable(texts.join(u'|')));
        for (int i = 0; i < texts.size(); ++i) {
            if (!c.texts[i].isEmpty())
                QCOMPARE(texts[i], c.texts[i]);
        }
        QCOMPARE(d.result() == QDialog::Accepted, c.accepted);
        // An answer left over means that the dialog asked fewer questions than the row expects.
        QCOMPARE(script.PendingAnswers(), 0);
        if (c.mode == SF_kind::SF_BFO)
            QVERIFY(!d.isVisible()); // cancelled as a whole
        d.hide();
    }

    // A sale return whose last sale to the party carried a discount: Yes lowers
    // the price by the discount per unit of that sale.
    void saleReturnAfterDiscountedSale()
    {
        // The discount of 5,000 belongs to the whole sale of 10 pieces, so it is 500 a piece. Yes
        // lowers the typed price of 2,000 to 1,500, whatever quantity is returned.
        w->year(QStringLiteral("INSERT INTO dbo.H_FO (NuFO, FO_Date, Debit_AccCode) "
                               "VALUES (501, '2024-04-29', '10100010');"
                               "INSERT INTO dbo.D_FO (Id_FO, A_Code, K_Code, K_Qty1, "
                               "Price_FO, Price_Takhfif, K_Kind) "
                               "SELECT Id_FO, '102', 'G1', 10, 2000, 5000, 'F' FROM "
                               "dbo.H_FO WHERE NuFO = 501;"));
        TFSelectKala d;
        d.Open(open(SF_kind::SF_BFO, QStringLiteral("G1"), QStringLiteral("102")));
        d.show();
        d.CxQuantity->SetValue(Currency::FromDouble(2));
        d.CxUnitPrice->SetValue(Currency::FromDouble(2000));
        qxtest::DialogScript script;
        script.Answer(mrYes);
        d.OkClick();
        QCOMPARE(script.Texts(), QStringList{kMsgLineLastDiscount});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Line().UnitPrice.ToPlainString(), QStringLiteral("1500"));
        d.hide();
    }

    // Leaving a new line removes its unattached serials and shipment parts; a
    // stored line whose serials no longer make its quantity refuses.
    void leaving()
    {
        // Detail row 0 marks the serial and the shipment part as not yet attached to a stored
        // line; these are the rows that leaving a new line has to remove.
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, "
                               "TmpDetail_RowId, A_Code, K_Code, SerialNu) VALUES "
                               "(%1, 0, '102', 'G2', 'S1');"
                               "INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, "
                               "TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate) "
                               "VALUES (%1, 0, '102', 'G2', 1, '2024-04-29');")
                    .arg(doc));
        {
            TFSelectKala d;
            d.Open(open(SF_kind::SF_FO, QStringLiteral("G2"), QStringLiteral("102")));
            d.show();
            d.CxQuantity->SetValue(Currency::FromDouble(1));
            qxtest::DialogScript script;
            d.reject();
            // No answer is scripted: a new line is left without a single question.
            QVERIFY(script.ShownDialogs().isEmpty());
            QVERIFY(!d.isVisible());
        }
        QCOMPARE(value(QStringLiteral("SELECT (SELECT count(*) FROM dbo.Tmp_Serial) + "
                                      "(SELECT count(*) FROM dbo.TmpGhabzErsal)"))
                     .toInt(),
                 0);

        // The second half needs a line that is really stored, with quantity 1 but two serials
        // attached to it.
        const qint64 row = value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, "
                                                "'102', 'G2', K_Qty => 1, "
                                                "Price => 900)")
                                     .arg(doc))
                               .toLongLong();
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, "
                               "A_Code, K_Code, SerialNu) VALUES "
                               "(%1, %2, '102', 'G2', 'S1'), (%1, %2, '102', 'G2', 'S2')")
                    .arg(doc)
                    .arg(row));
        TSelectKalaOpen o = open(SF_kind::SF_FO, QStringLiteral("G2"), QStringLiteral("102"));
        o.RecordId = row;
        o.Qty = Quantity(1);
        // The flag says the serials are right although 2 of them stand against a quantity of 1, so
        // the refusal has to come from a comparison made on leaving.
        o.Correct_Selected_Serial = true;
        TFSelectKala d;
        d.Open(o);
        d.show();
        qxtest::DialogScript script;
        script.Answer(mrOk).Answer(mrOk);
        d.reject();
        QVERIFY(d.isVisible());
        // The quantity now agrees with the 2 serials but differs from the stored 1. The first
        // obstacle is gone, and the second reject() must refuse with the other message.
        d.CxQuantity->SetValue(Currency::FromDouble(2));
        d.reject();
        QVERIFY(d.isVisible());
        const QStringList texts = script.Texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].contains(QStringLiteral("قادر به لغو عمليات نمي باشيد و بايد سريال کالاها")));
        QVERIFY(texts[1].contains(QStringLiteral("يا بايد دکمه قبول را فشرده")));
        // The dialog refuses reject() in this state, so the test closes it with hide().
        d.hide();
    }

    // The sub-units of a goods item: the list holds them with the goods itself (not the
    // components of its production formula); choosing one reads that goods into the
    // dialog as a new line, and OK gives it back with its flags.
    void subUnits()
    {
        // The script can run again for each test and data row: existing goods are skipped by ON
        // CONFLICT, and KalaSector is emptied before it is filled.
        w->year(QString::fromUtf8(kSectors));
        // The two stocks differ, so the 40 shown later proves that the stock of P1 was read and
        // not that of B1.
        w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 3 WHERE K_Code = 'B1';"
                               "UPDATE dbo.Inventory SET Mojodi = 40 WHERE K_Code = 'P1';"));
        UserAccess.User_CanSeeKalaMojodi_InKH = true;
        TSelectKalaOpen o = open(SF_kind::SF_KH, QStringLiteral("B1"), QStringLiteral("102"));
        // Any id other than 0 will do; the test wants to see it fall back to 0 once another goods
        // is chosen.
        o.RecordId = 77;
        TFSelectKala d;
        d.Open(o);
        d.show();
        QVERIFY(d.cxKalaSector->isEnabled());
        QStringList codes;
        for (int i = 0; i < d.cxKalaSector->count(); ++i)
            codes << d.cxKalaSector->itemData(i).toString();
        // B1 itself comes first, then P1 from the SE row. G1 is tied to B1 by a TO row and must
        // not be listed.
        QCOMPARE(codes, (QStringList{"B1", "P1"}));
        QCOMPARE(d.cxKalaSector->currentData().toString(), QStringLiteral("B1"));
        QTest::keyClick(d.CxQuantity, Qt::Key_Down);
        QTRY_VERIFY(d.cxKalaSector->view()->isVisible());
        d.cxKalaSector->hidePopup();
        // Qt sends activated only for a choice by the user, not for an index set by code, so the
        // signal is emitted by hand. Index 1 is P1.
        emit d.cxKalaSector->activated(1);
        QCOMPARE(d.Label6->text(), QStringLiteral("P1"));
        QCOMPARE(d.Label4->text(), QStringLiteral("پيچ تکي"));
        QCOMPARE(d.cxMojodi->text(), QStringLiteral("40"));
        QCOMPARE(d.Lb_Pack1->text(), QStringLiteral("عدد"));
        QCOMPARE(d.RecordId, qint64(0));
        QVERIFY(!d.cxKalaSector->isEnabled()); // a piece has no sub-units of its own
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxQuantity));
        d.CxQuantity->SetValue(Currency::FromDouble(5));
        d.CxUnitPrice->SetValue(Currency::FromDouble(100));
        d.OkClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const TSelectKalaLine l = d.Line();
        QCOMPARE(l.K_Code, QStringLiteral("P1"));
        QCOMPARE(l.K_Name, QStringLiteral("پيچ تکي"));
        QVERIFY(!l.Serials);

        // G1 is a component of B1 but has no sub-units of its own, so its list stays disabled.
        TFSelectKala plain;
        plain.Open(open(SF_kind::SF_KH, QStringLiteral("G1"), QStringLiteral("102")));
        plain.show();
        QVERIFY(!plain.cxKalaSector->isEnabled());
        plain.hide();
    }

    // A sale of a sub-unit above the stock of a controlling warehouse offers the
    // conversion of its master; either way the goods is read again and the line stays
    // open, and after the conversion the same quantity is accepted.
    void conversionOffer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes: the conversion of the box") << true;
        QTest::newRow("No: refused") << false;
    }
    void conversionOffer()
    {
        QFETCH(bool, yes);
        w->year(QString::fromUtf8(kSectors));
        w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 4 WHERE K_Code = 'P1'"));
        // The registration outlives the test and this one runs once per data row, hence the check.
        // The plain widget only makes the name known; StandInOpener never creates it.
        if (!IsFormRegistered(QStringLiteral("TFConvertUnit")))
            RegisterForm(QStringLiteral("TFConvertUnit"), [](QWidget* owner) { return new QWidget(owner); });
        StandInOpener opener;
        // Opening one box of 12 takes the pieces from 4 to 16, enough for the 10 of this sale.
        opener.onRun = [&] { w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 16 WHERE K_Code = 'P1'")); };
        TSelectKalaOpen o = open(SF_kind::SF_FO, QStringLiteral("P1"), QStringLiteral("101"));
        o.Mojodi = Quantity(4);
        TFSelectKala d;
        d.Opener = &opener;
        d.Open(o);
        d.show();
        d.CxQuantity->SetValue(Currency::FromDouble(10));
        d.CxUnitPrice->SetValue(Currency::FromDouble(700));
        qxtest::DialogScript script;
        script.Answer(yes ? mrYes : mrNo);
        d.OkClick();
        QCOMPARE(script.Texts(), QStringList{kMsgLineConvert});
        QCOMPARE(d.result() == QDialog::Accepted, false);
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxQuantity));
        QCOMPARE(int(opener.runs.size()), yes ? 1 : 0);
        if (!yes) {
            d.hide();
            return;
        }
        QCOMPARE(opener.runs[0].formClass, QStringLiteral("TFConvertUnit"));
        // The dialog was opened on the piece P1, so it had to find the box B1 as its master
        // through KalaSector.
        QCOMPARE(stepValue(opener.runs[0], QStringLiteral("MasterCode")), QStringLiteral("B1"));
        // 16 shows that the stock was read again after Run returned, while the price typed before
        // the offer is kept.
        QCOMPARE(d.cxMojodi->text(), QStringLiteral("16"));
        QCOMPARE(d.UnitPrice().ToPlainString(), QStringLiteral("700"));
        // 10 is now within the 16 in stock, so the second OK goes through with no further
        // question; no answer is scripted for one.
        d.OkClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // A double click on the goods name opens the kardex of the goods in its warehouse
    // through the opener, with the kardex right; nothing while the kardex is not built.
    void kardex()
    {
        StandInOpener opener;
        TFSelectKala d;
        d.Opener = &opener;
        d.Open(open(SF_kind::SF_FO, QStringLiteral("G1"), QStringLiteral("102")));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The case of a kardex that is not built can be tested only while the form is
        // unregistered. Once registered it stays so, and the block is then passed over.
        if (!IsFormRegistered(QStringLiteral("TFRepKardexKala"))) {
            QTest::mouseDClick(d.Label4, Qt::LeftButton);
            QVERIFY(opener.opened.empty());
            RegisterForm(QStringLiteral("TFRepKardexKala"), [](QWidget* owner) { return new QWidget(owner); });
        }
        // The form is known by now, so the missing right is the only thing that can stop the
        // double click, and it does so with a message.
        UserAccess.FR_KardexKala = false;
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QTest::mouseDClick(d.Label4, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgLineNoRight});
        QVERIFY(opener.opened.empty());
        UserAccess.FR_KardexKala = true;
        QTest::mouseDClick(d.Label4, Qt::LeftButton);
        // Exactly one: the earlier double clicks must have left nothing behind.
        QCOMPARE(int(opener.opened.size()), 1);
        const TActionDef& def = opener.opened[0];
        QCOMPARE(def.formClass, QStringLiteral("TFRepKardexKala"));
        QCOMPARE(stepValue(def, QStringLiteral("L_CODE_ANBAR_K")), QStringLiteral("102"));
        QCOMPARE(stepValue(def, QStringLiteral("L_CODE_KALA_K")), QStringLiteral("G1"));
        // Setting the two codes is not enough; the definition must also carry the call that starts
        // the screen from them.
        QVERIFY(std::any_of(def.steps.begin(), def.steps.end(), [](const TScreenStep& s) {
            return s.kind == TScreenStep::Call && s.target == u"InitWhenCalledfromForm";
        }));
        QCOMPARE(def.find, TFindKind::Replace);
        d.hide();
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// at the end, after the full class.
QX_TEST_CLASS(TstSelectKala)
#include "tst_select_kala.moc"
