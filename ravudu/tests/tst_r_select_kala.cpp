// The retail goods line dialog driven by keys and clicks on the copy of an issued retail
// invoice: the quantity in packs checked in main units, the line total cut to whole rials,
// an outside supplier's goods never short, the OK checks in their order with their texts,
// the Enter order and the unit switch, the discount panel by the rule in force and the
// cashier, the variant choices opened in order, and the close check (a new line's model and
// expiry rows removed, a stored line whose rows were changed refused with its text).

#include "ravudu/UR_SelectKala.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "invoices/USelectKala.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/USelectModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Goods of the dialog's cases in the world's warehouse 101 (it controls its stock): a pack
// of 12, an outside supplier's goods, and goods with models (VM), expiry dates (VE),
// serials (VS) and both models and expiry dates (VX).
const char* kSelectKalaRows = R"(
    INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (91, 'عدد');
    INSERT INTO dbo.Unit2 (U_Code2, Name) VALUES (92, 'کارتن');
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, U_Code1, U_Code2, Model_Flag,
                            Serial_flag, Exp_Flag, Point_Flag) VALUES
        ('P12', 'نوشابه', true, 'I', 12, 91, 92, false, false, false, false),
        ('E1', 'کالاي امانی', true, 'E', 0, 91, NULL, false, false, false, false),
        ('VM', 'پيراهن', true, 'I', 0, 91, NULL, true, false, false, false),
        ('VE', 'دارو', true, 'I', 0, 91, NULL, false, false, true, false),
        ('VS', 'گوشي', true, 'I', 0, 91, NULL, false, true, false, false),
        ('VX', 'کرم', true, 'I', 0, 91, NULL, true, false, true, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) SELECT '101', k, 50
        FROM unnest(ARRAY['P12', 'E1', 'VM', 'VE', 'VS', 'VX']) k;
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'آبي', 'a', false), (2, 'سبز', 'b', false);
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES
        ('101', 'VM', 1, 20), ('101', 'VM', 2, 20), ('101', 'VX', 1, 20);)";

// The rows of okChecks_data fill this by position, so a new field must go at the end or all the
// rows shift. stock is what the line claims to have, not what the warehouse table holds.
struct OkCase {
    QString goods;
    double qty, price, discount, stock, lastPurchase;
    bool checks = true;        // the cashier context's switch for stock and price checks
    bool typable = true;       // the unit price may be typed
    bool alertOnPrice = true;  // RPBarcode_AlertOnPrice
    QStringList texts;         // the texts shown, then the classes of the dialogs opened
    bool accepted = false;
};

} // namespace

// Needed for the struct to travel through a test data column and QFETCH. It stands outside the
// namespaces, as the macro requires.
Q_DECLARE_METATYPE(OkCase)

class TstRSelectKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built on top of w, which is why cleanupTestCase lets go of it first.
    std::unique_ptr<qxtest::RetailWorld> r;
    std::unique_ptr<db::Connection> clerk;
    qxtest::Kept<bool> withPacks_{&TCompanyOptions::P_WithR2};
    qxtest::Kept<bool> alertOnPrice_{&TCompanyOptions::RPBarcode_AlertOnPrice};
    // Watches over a whole slot, or one data row of it, for dialogs that no test expected;
    // cleanup() turns any it found into a failure.
    std::unique_ptr<qxtest::DialogScript> guard;
    int tmp = 0;   // the copy of an issued invoice

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // Gives a new line as the caller would fill it, with RecordId left alone. The flags and the
    // pack size repeat what kSelectKalaRows stores for the goods, so a change there has to be made
    // here too. The stock comes from the parameter, which lets a test claim 5 while the inventory
    // table says 50.
    TRSelectKalaLine line(const QString& goods, double stock = 50)
    {
        TRSelectKalaLine l;
        l.S_ACode = QStringLiteral("101");
        l.S_AName = QStringLiteral("فروشگاه");
        l.S_KCode = goods;
        l.S_KName = text(QStringLiteral("SELECT K_Name1 FROM dbo.KalaId WHERE K_Code = '%1'").arg(goods));
        l.S_KMojodi = stock;
        l.SKala_InBox = goods == u"P12" ? 12 : 0;
        l.SKala_Have_Model = goods == u"VM" || goods == u"VX";
        l.SKala_Have_Exp = goods == u"VE" || goods == u"VX";
        l.SKala_Have_Serial = goods == u"VS";
        l.TmpFactorId = tmp;
        // The Persian date of 10 May 2024, the day of the shift that initTestCase opens.
        l.DateOfFactor = QStringLiteral("1403/02/21");
        return l;
    }
    // Types into a box as a person does: its text selected, then the keys.
    static void type(QWidget* box, const QString& keys)
    {
        box->setFocus();
        // Only a line edit has its text selected, so there the keys replace the old text. A box of
        // another class keeps its text and takes the keys at its cursor.
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        for (const QChar ch : keys) {
            // QTest::keyClick takes a plain char, which cannot hold a Persian letter. Such letters
            // are sent as a key press that carries the letter as its text.
            if (ch.unicode() < 128) {
                QTest::keyClick(box, ch.toLatin1());
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(box, &press);
            }
        }
    }
    QString subRows(const QString& table)
    {
        // Puts a table's rows into one string: a model row for 3 of VX on a line not yet stored
        // reads VX:0=3. The cast to numeric(19,0) drops the decimals, the order is fixed so that
        // strings can be compared, and no rows give an empty string.
        return text(QStringLiteral("SELECT coalesce(string_agg(K_Code || ':' || TmpDetail_RowId::text || '=' || Qty::numeric(19,0), ' ' "
                                   "ORDER BY K_Code, AutoId), '') FROM dbo.%1 WHERE TmpHeader_id = %2")
                        .arg(table)
                        .arg(tmp));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("rselectkala"));
        r = std::make_unique<qxtest::RetailWorld>(*w);
        w->year(QString::fromUtf8(kSelectKalaRows));
        const int shift = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 5, 10));
        // One line of 3 at 1000 paid with 3000 in cash, so the invoice is settled when it is
        // copied.
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 3, 1000}}, .cash = 3000});
        clerk = w->UserSession(QStringLiteral("6402"), {QStringLiteral("920102")});
        // Runs on the clerk's connection, so the copy is made by a user and not by the connection
        // that set the world up. The subquery turns the id returned by Issue into the invoice
        // number the function takes.
        tmp = clerk->ExecuteValue(QStringLiteral("SELECT dbo.Create_View_Ravudu((SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = $1), "
                                                 "'S1', 'C1', 0)"),
                                  {rId})
                  .toInt();
        // Without a valid id, the later statements filtered by it would match no rows and fail far
        // from the cause.
        QVERIFY(tmp > 0);
    }
    void cleanupTestCase()
    {
        // The clerk's session and the retail world both rest on the company world, so they go
        // first.
        clerk.reset();
        r.reset();
        w.reset();
    }
    // Runs before each slot and before each data row, so a row never sees the choices or rules
    // that the row before it left behind.
    void init()
    {
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
        SetCompanyOption(&TCompanyOptions::RPBarcode_AlertOnPrice, true);
        // productionQuestion registers a routine that captures its local variables by reference;
        // it must not stay registered once that slot has ended.
        RSpotProductionPeer() = nullptr;
        FDM1->S_F_K = SF_kind::SF_FO;
        // The R1 line copied from the invoice stays, while lines added by the tests go. Removing
        // the discount rules matters as well: one left over from discountPanel would keep the
        // panel hidden in the slots after it.
        w->year(QStringLiteral("DELETE FROM dbo.Tmp_Model; DELETE FROM dbo.Tmp_Exp; DELETE FROM dbo.Tmp_Serial; "
                               "DELETE FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code <> 'R1'; DELETE FROM dbo.RavuduDiscount_H")
                    .arg(tmp));
        guard = std::make_unique<qxtest::DialogScript>();
    }
    void cleanup()
    {
        // The list is taken before the guard is destroyed, and the check comes last, so the guard
        // is gone even when the check fails.
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    // Two packs of 12 are 24 units for the stock check and the total; '/' switches to the
    // pack, a click on the main unit back. With 24 in stock the line is taken and read back
    // in packs through the registered dialog.
    void packsCountInMainUnits()
    {
        TFR_SelectKala d;
        // A stock of 20 lies between the two readings of the quantity: 2 main units would pass,
        // but 2 packs of 12 make 24 and must be refused.
        TRSelectKalaLine l = line(QStringLiteral("P12"), 20);
        l.UnitPrice = Currency::FromRials(100);
        d.Fill(l);
        d.show();
        QCOMPARE(d.Lb_Pack1->text(), QStringLiteral("عدد"));
        QCOMPARE(d.Lb_Pack2->text(), QStringLiteral(" /کارتن"));
        QCOMPARE(d.Lb_MainUnit->text(), QStringLiteral("هر عدد"));
        QCOMPARE(d.SKalaPakageList, (QStringList{"عدد", "کارتن"}));
        // The slash acts as a command and does not enter the box, so the text stays 2 while the
        // unit changes to the pack.
        type(d.CxQuantity, QStringLiteral("2/"));
        QCOMPARE(d.Lb_SelectedPack->text(), QStringLiteral("کارتن"));
        QCOMPARE(d.CxQuantity->text(), QStringLiteral("2"));
        // 2 packs × 12 × 100 rials = 2400.
        QCOMPARE(d.cxSumPrice->Value(), Currency::FromRials(2400));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgLineAboveStock});
        QVERIFY(d.isVisible());
        // After the refusal the cashier can type a new quantity at once.
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxQuantity));
        QTest::mouseClick(d.Lb_Pack1, Qt::LeftButton);
        QCOMPARE(d.Lb_SelectedPack->text(), QStringLiteral("عدد"));
        // The number 2 stays and only its unit changes, so the total falls to 2 × 100 = 200.
        QCOMPARE(d.cxSumPrice->Value(), Currency::FromRials(200));
        d.hide();

        // Registration lets ShowRSelectKala find the dialog. It is undone further down by setting
        // the peer to null.
        RegisterRSelectKala();
        // Exactly the 24 units that two packs need: a line may use up the whole stock.
        l.S_KMojodi = 24;
        // Queued before the call, because ShowRSelectKala returns only after the dialog has
        // closed; the steps inside have to come from the script.
        script.Do([](QDialog& dlg) {
            auto& s = dynamic_cast<TFR_SelectKala&>(dlg);
            type(s.CxQuantity, QStringLiteral("2"));
            QTest::mouseClick(s.Lb_Pack2, Qt::LeftButton);
            type(s.KalaDesc, QStringLiteral("باز شده"));
            QTest::mouseClick(s.Btn_OK, Qt::LeftButton);
        });
        QCOMPARE(int(ShowRSelectKala(nullptr, l)), int(TRSelectKalaResult::Ok));
        // The line comes back in the unit the cashier chose: 2 with packing 2 and 12 in a box, not
        // 24 main units.
        QCOMPARE(l.Quantity, 2.0);
        QCOMPARE(l.SKala_Packing, 2);
        QCOMPARE(l.SKala_InBox, 12.0);
        QCOMPARE(l.UnitPrice, Currency::FromRials(100));
        QCOMPARE(l.KalaDesc, QStringLiteral("باز شده"));
        // Shows that the queued steps were really used, so the result did not come from a dialog
        // that never opened.
        QCOMPARE(script.PendingAnswers(), 0);
        RSelectKalaPeer() = nullptr;

        // Without the company's second unit there is no pack to switch to.
        SetCompanyOption(&TCompanyOptions::P_WithR2, false);
        TFR_SelectKala plain;
        plain.Fill(line(QStringLiteral("P12")));
        plain.show();
        QVERIFY(plain.Lb_Pack2->text().isEmpty());
        type(plain.CxQuantity, QStringLiteral("2/"));
        // The slash has no effect when there is no second unit, although the goods still have 12
        // in a box.
        QCOMPARE(int(plain.SKala_Packing), int(TKalaPacking::SP_Kala));
        QCOMPARE(plain.Lb_SelectedPack->text(), QStringLiteral("عدد"));
        plain.hide();
    }

    // The line total is quantity × unit price cut to whole rials, less the discount.
    void lineTotalTruncated_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<qint64>("total");
        // 3 × 3333.5 = 10000.5, cut to 10000. Rounding up would give 10001.
        QTest::newRow("3 × 3333.5") << "3" << "3333.5" << "" << qint64(10000);
        // 3 × 3333.7 = 10001.1, cut to 10001, and less 500 it is 9501.
        QTest::newRow("3 × 3333.7 less 500") << "3" << "3333.7" << "500" << qint64(9501);
        QTest::newRow("nothing typed") << "" << "1000" << "" << qint64(0);
    }
    void lineTotalTruncated()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(qint64, total);
        TFR_SelectKala d;
        d.Fill(line(QStringLiteral("R1")));
        d.show();
        type(d.CxQuantity, qty);
        // type() with an empty text only selects what is in the box; the Backspace then removes
        // it, so the box is really empty.
        if (qty.isEmpty())
            QTest::keyClick(d.CxQuantity, Qt::Key_Backspace);
        type(d.CxUnitPrice, price);
        type(d.CxTakhfif, discount);
        QCOMPARE(d.cxSumPrice->Value(), Currency::FromRials(total));
        // The value could be whole while the text still showed decimals, so the text is checked on
        // its own.
        QVERIFY(!d.cxSumPrice->text().contains(u'.'));
        d.hide();
    }

    // The OK checks in their order, each with its text and the field it returns to; the
    // variant checks open their choice.
    void okChecks_data()
    {
        QTest::addColumn<OkCase>("c");
        // For the variant checks the dialog's class name follows the message in the list of texts,
        // which also fixes their order: first the text, then the choice.
        const QString model = QStringLiteral("TFFactorModel"), exp = QStringLiteral("TFFactorExp"),
                      serial = QStringLiteral("TFFactorSerial");
        QTest::newRow("no quantity") << OkCase{"R1", 0, 1000, 0, 50, 0, true, true, true, {kMsgLineNoQty}};
        QTest::newRow("a negative quantity") << OkCase{"R1", -2, 1000, 0, 50, 0, true, true, true, {kMsgLineNegQty}};
        QTest::newRow("a negative price") << OkCase{"R1", 2, -5, 0, 50, 0, true, true, true, {kMsgLineNegPrice}};
        // The price of 400 lies under the last purchase price of 500. The next two rows repeat
        // these numbers with one switch off each, and either switch alone lets the line through.
        QTest::newRow("below the purchase price")
            << OkCase{"R1", 2, 400, 0, 50, 500, true, true, true, {kMsgRSKBelowPurchase}};
        QTest::newRow("below the purchase price, checks off") << OkCase{"R1", 2, 400, 0, 50, 500, false, true, true, {}, true};
        QTest::newRow("below the purchase price, no alert") << OkCase{"R1", 2, 400, 0, 50, 500, true, true, false, {}, true};
        QTest::newRow("no price, typable") << OkCase{"R1", 2, 0, 0, 50, 0, true, true, true, {kMsgLineNoPrice}};
        // With a fixed price the cashier can do nothing about a zero, so the text differs from the
        // one for a price he may type.
        QTest::newRow("no price, fixed") << OkCase{"R1", 2, 0, 0, 50, 0, true, false, true, {kMsgRSKNotPriced}};
        // 2 × 100 - 200 = 0, which is under the smallest total of 1.
        QTest::newRow("a total below 1") << OkCase{"R1", 2, 100, 200, 50, 0, true, true, true, {kMsgRSKNumbers}};
        // The product is about 1e19, more than a signed 64-bit number can hold. The stock of 1e8
        // is far above the quantity, so the stock plays no part in the refusal.
        QTest::newRow("numbers that cannot be multiplied")
            << OkCase{"R1", 9999999, 999999999999.0, 0, 1e8, 0, true, true, true, {kMsgRSKNumbers}};
        QTest::newRow("above the stock") << OkCase{"R1", 6, 100, 0, 5, 0, true, true, true, {kMsgLineAboveStock}};
        QTest::newRow("above the stock, checks off") << OkCase{"R1", 6, 100, 0, 5, 0, false, true, true, {}, true};
        // The same 6 at 100 as above, with a stock of 0: goods of provider kind E pass with the
        // checks still on.
        QTest::newRow("an outside supplier's goods above its stock") << OkCase{"E1", 6, 100, 0, 0, 0, true, true, true, {}, true};
        // init() has emptied the choice tables, so 0 are chosen where 2 are needed. The expiry and
        // serial rows work in the same way.
        QTest::newRow("models not chosen")
            << OkCase{"VM", 2, 100, 0, 50, 0, true, true, true, {kMsgLineModelsWrong, model}};
        QTest::newRow("expiry dates not chosen")
            << OkCase{"VE", 2, 100, 0, 50, 0, true, true, true, {kMsgLineBatchesWrong, exp}};
        QTest::newRow("serials not chosen")
            << OkCase{"VS", 2, 100, 0, 50, 0, true, true, true, {kMsgLineSerialsWrong, serial}};
        // From here on a row breaks two rules at once, and the one text it expects shows which
        // check runs first.
        QTest::newRow("no quantity and a negative price: the quantity first")
            << OkCase{"R1", 0, -5, 0, 50, 0, true, true, true, {kMsgLineNoQty}};
        // 400 is under 500, and 1 × 400 - 400 = 0 would fail the total as well.
        QTest::newRow("below the purchase price and a total below 1: the price first")
            << OkCase{"R1", 1, 400, 400, 50, 500, true, true, true, {kMsgRSKBelowPurchase}};
        QTest::newRow("no price above the stock: the price first")
            << OkCase{"R1", 6, 0, 0, 5, 0, true, true, true, {kMsgLineNoPrice}};
        // 6 × 100 - 600 = 0 fails the total, and 6 is also more than the stock of 5.
        QTest::newRow("a total below 1 above the stock: the total first")
            << OkCase{"R1", 6, 100, 600, 5, 0, true, true, true, {kMsgRSKNumbers}};
        QTest::newRow("models before the stock: the stock first")
            << OkCase{"VM", 6, 100, 0, 5, 0, true, true, true, {kMsgLineAboveStock}};
        // Passes all the checks with little room on the price: 1000 against a last purchase price
        // of 900, a total of 1900, and 2 of 50 in stock.
        QTest::newRow("a line that passes") << OkCase{"R1", 2, 1000, 100, 50, 900, true, true, true, {}, true};
    }
    void okChecks()
    {
        QFETCH(OkCase, c);
        SetCompanyOption(&TCompanyOptions::RPBarcode_AlertOnPrice, c.alertOnPrice);
        TRSelectKalaLine l = line(c.goods, c.stock);
        l.S_K_LPKharid = Currency::FromDouble(c.lastPurchase);
        l.CheckStockAndPrice = c.checks;
        l.PriceTypable = c.typable;
        TFR_SelectKala d;
        d.Fill(l);
        d.show();
        // The numbers are set directly rather than typed, so the negative quantity and price
        // arrive as they stand in the table.
        d.CxQuantity->SetValue(Currency::FromDouble(c.qty));
        d.CxUnitPrice->SetValue(Currency::FromDouble(c.price));
        d.CxTakhfif->SetValue(Currency::FromDouble(c.discount));
        qxtest::DialogScript script;
        // A choice left short asks whether to leave it: Yes.
        for (const QString& t : c.texts)
            if (t.startsWith(u"TF"))
                script.Reject().Answer(mrYes);
            else
                script.Answer(mrOk);
        // All the answers are queued by now. The click runs the checks and their dialogs to the
        // end before it returns.
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        QStringList shown;
        // A choice dialog is known by its class and a message by its text, which matches the way
        // the table lists them.
        for (const auto& s : script.ShownDialogs())
            shown << (s.className.startsWith(u"TF") ? s.className : s.text);
        // Only as many entries as the row lists are compared, since leaving a choice short adds a
        // question that the table does not list.
        QVERIFY2(shown.mid(0, c.texts.size()) == c.texts, qPrintable(shown.join(u'|')));
        // An answer left over would mean that an expected dialog never opened.
        QCOMPARE(script.PendingAnswers(), 0);
        QCOMPARE(d.result() == QDialog::Accepted, c.accepted);
        QCOMPARE(d.isVisible(), !c.accepted);
        // A refusal returns to its field: the price ones to the price when it may be typed.
        if (!c.accepted && !c.texts.value(1).startsWith(u"TF")) {
            const QString t = c.texts.value(0);
            // The numbers check counts as a price fault when there is no discount; with one, the
            // next step sends the focus to the discount box.
            const bool priceCheck = t == kMsgLineNegPrice || t == kMsgRSKBelowPurchase || t == kMsgLineNoPrice
                                    || t == kMsgRSKNotPriced || (t == kMsgRSKNumbers && c.discount == 0);
            // For example, 2 × 100 less 200 returns to the discount, the product that is too large
            // returns to the price, and a missing price that is fixed returns to the quantity, as
            // the price box cannot be used.
            QWidget* expected = t == kMsgRSKNumbers && c.discount > 0 ? static_cast<QWidget*>(d.CxTakhfif)
                                : priceCheck && c.typable ? static_cast<QWidget*>(d.CxUnitPrice)
                                                          : d.CxQuantity;
            QCOMPARE(d.focusWidget(), expected);
        }
        d.hide();
    }

    // Above the stock with a production formula: only once production registers its
    // routine is the question asked; Yes produces and the stock it leaves lets the line
    // through on the next OK.
    void productionQuestion()
    {
        // Gives R1 a production formula. Without one there would be nothing to produce, and the
        // question could not come up in either round.
        w->year(QStringLiteral("INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind) VALUES ('R1', 'R2', 2, 'TO')"));
        TRSelectKalaLine l = line(QStringLiteral("R1"), 4);
        l.UnitPrice = Currency::FromRials(1000);
        // The formula is there in both rounds, so the registered routine is the only difference
        // between the plain refusal and the question.
        for (bool registered : {false, true}) {
            double asked = 0;
            // Stands in for production: it notes the quantity it was asked for and raises the
            // line's stock from 4 to 10.
            if (registered)
                RSpotProductionPeer() = [&](QWidget*, TRSelectKalaLine& p, double mainQty) {
                    asked = mainQty;
                    p.S_KMojodi = 10;
                };
            TFR_SelectKala d;
            d.Fill(l);
            d.show();
            type(d.CxQuantity, QStringLiteral("10"));
            qxtest::DialogScript script;
            script.Answer(registered ? mrYes : mrOk);
            QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{registered ? kMsgRSKProduce : kMsgLineAboveStock});
            // Yes does not finish the line by itself; the dialog stays open with the new stock.
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxQuantity));
            if (registered) {
                // The routine is given the whole quantity of the line, 10, and not the 6 that are
                // short.
                QCOMPARE(asked, 10.0);
                // The routine changed the line it was handed, and the dialog took the new stock
                // over from there.
                QCOMPARE(d.S_KMojodi, Quantity(10));
                // 10 is no longer above the stock of 10, so the same quantity now passes without a
                // question.
                QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
                QCOMPARE(d.result(), int(QDialog::Accepted));
            }
            d.hide();
        }
        // init() does not clean this table, so the formula is removed here; R1 is used by other
        // slots too.
        w->year(QStringLiteral("DELETE FROM dbo.KalaSector"));
    }

    // Enter walks quantity, price, discount and then finishes; a fixed price is skipped,
    // and without the discount panel the quantity finishes. '-' is not typed into the
    // discount.
    void enterOrder()
    {
        {
            TFR_SelectKala d;
            d.Fill(line(QStringLiteral("R1")));
            d.show();
            QVERIFY(d.Panel6->isVisible());
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxQuantity));
            // The touch keyboard's keys go to the quantity, its Enter too.
            d.activateWindow();
            // Keyboard focus moves only within an active window, so the focus checks below would
            // be unreliable without this wait.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // The touch key puts its digit at the cursor, so the old text is selected first to be
            // replaced.
            d.CxQuantity->selectAll();
            // The keys are found by the text on them, so Enter on the touch keyboard is looked up
            // just like a digit.
            for (const QString& t : {QStringLiteral("2"), QStringLiteral("Enter")})
                for (QToolButton* b : d.PTouch->findChildren<QToolButton*>())
                    if (b->text() == t)
                        QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(d.CxQuantity->text(), QStringLiteral("2"));
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxUnitPrice));
            type(d.CxUnitPrice, QStringLiteral("1000"));
            QTest::keyClick(d.CxUnitPrice, Qt::Key_Enter);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxTakhfif));
            QTest::keyClick(d.CxTakhfif, Qt::Key_Backspace);
            QVERIFY(d.CxTakhfif->text().isEmpty());
            // Leaving the emptied box turns it into 0, so it does not stay blank.
            QTest::keyClick(d.CxTakhfif, Qt::Key_Tab);
            QCOMPARE(d.CxTakhfif->text(), QStringLiteral("0"));
            // The minus sign is dropped and the digits are kept, so the discount is 50.
            type(d.CxTakhfif, QStringLiteral("-50"));
            QCOMPARE(d.CxTakhfif->Value(), Currency::FromRials(50));
            // 2 × 1000 - 50 = 1950.
            QCOMPARE(d.cxSumPrice->Value(), Currency::FromRials(1950));
            QTest::keyClick(d.CxTakhfif, Qt::Key_F6);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.KalaDesc));
            // The key is sent straight to the discount box although F6 moved the focus to the
            // description, because finishing on Enter belongs to the discount box.
            QTest::keyClick(d.CxTakhfif, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        {
            TRSelectKalaLine l = line(QStringLiteral("R1"));
            l.PriceTypable = false;
            l.UnitPrice = Currency::FromRials(1000);
            TFR_SelectKala d;
            d.Fill(l);
            d.show();
            QVERIFY(!d.CxUnitPrice->isEnabled());
            // The price box is disabled, so Enter passes over it and goes to the discount.
            QTest::keyClick(d.CxQuantity, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxTakhfif));
            d.hide();
        }
        {
            TRSelectKalaLine l = line(QStringLiteral("R1"));
            l.PriceTypable = false;
            l.MayGiveDiscount = false;
            l.UnitPrice = Currency::FromRials(1000);
            TFR_SelectKala d;
            d.Fill(l);
            d.show();
            QVERIFY(!d.Panel6->isVisible());
            // Price and discount are both out of reach, so the quantity is the last field and
            // Enter finishes the line.
            QTest::keyClick(d.CxQuantity, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
    }

    // The discount panel: hidden for MainFormKind 1, for a cashier without the discount
    // capability and while any retail discount rule is in force.
    void discountPanel()
    {
        // Builds a new dialog for each question, because the line is handed over in Fill. The
        // state is read before hide(), after which no child counts as visible.
        const auto shown = [&](const TRSelectKalaLine& l) {
            TFR_SelectKala d;
            d.Fill(l);
            d.show();
            const bool on = d.Panel6->isVisible();
            d.hide();
            return on;
        };
        TRSelectKalaLine l = line(QStringLiteral("R1"));
        QVERIFY(shown(l));
        l.MainFormKind = 1;
        // Each condition is put back before the next is tried, so a hidden panel has a single
        // cause.
        QVERIFY(!shown(l));
        l.MainFormKind = 0;
        l.MayGiveDiscount = false;
        QVERIFY(!shown(l));
        l.MayGiveDiscount = true;
        // The rule runs from yesterday to tomorrow and through the whole day, so the result does
        // not depend on when the test runs.
        w->year(QStringLiteral("INSERT INTO dbo.RavuduDiscount_H (Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime, Dis_ToTime, "
                               "Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty) VALUES ('همه', current_date - 1, current_date + 1, "
                               "'00:00:00', '23:59:59', 'L', 2, 0)"));
        QVERIFY(!shown(l));
    }

    // Finishing opens the first choice not yet right: the models (chosen here in the model
    // dialog), then the expiry dates; choosing the models for 3 makes them right, a new
    // quantity makes them wrong again.
    void finishingOrder()
    {
        TRSelectKalaLine l = line(QStringLiteral("VX"));
        l.UnitPrice = Currency::FromRials(500);
        l.MayGiveDiscount = false;
        TFR_SelectKala d;
        d.Fill(l);
        d.show();
        // VX has models and expiry dates but no serials. A choice the goods do not need counts as
        // right from the start; the other two wait for rows.
        QVERIFY(!d.Is_Correct_Selected_Model && !d.Is_Correct_Selected_Exp && d.Is_Correct_Selected_Serial);
        type(d.CxQuantity, QStringLiteral("3"));
        QTest::keyClick(d.CxQuantity, Qt::Key_Return);
        // The discount panel is hidden for this cashier, which makes the price the last field;
        // Enter there finishes.
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxUnitPrice));
        qxtest::DialogScript script;
        // Both handlers are queued before the key: ChooseAvailable in the first opens the quantity
        // dialog that the second one serves.
        script.Do([](QDialog& m) {
            // The cast to a reference throws if another dialog opened, so a wrong order cannot
            // pass unseen.
            auto& f = dynamic_cast<TFFactorModel&>(m);
            QVERIFY(FDM1->MsModelExist.Locate(u"M_Name", QStringLiteral("آبي")));
            f.ChooseAvailable();
        });
        script.Do([](QDialog& q) {
            auto& s = dynamic_cast<TFSelectModel&>(q);
            s.CxQuantity->setText(QStringLiteral("3"));
            s.Confirm();
        });
        QTest::keyClick(d.CxUnitPrice, Qt::Key_Return);
        // The model dialog and its quantity dialog, and no third one: a finished choice does not
        // lead on to the expiry dates by itself. That takes the next Enter.
        QCOMPARE(script.ShownDialogs().size(), 2);
        QCOMPARE(script.ShownDialogs().at(0).className, QStringLiteral("TFFactorModel"));
        QCOMPARE(script.ShownDialogs().at(0).title, QStringLiteral("انتخاب طرح هاي محتلف کالاي  کرم"));
        QVERIFY(d.Is_Correct_Selected_Model);
        // The 0 is the row id used while the line has not been stored.
        QCOMPARE(subRows(QStringLiteral("Tmp_Model")), QStringLiteral("VX:0=3"));
        script.Clear();
        // Rejects the expiry dialog and answers Yes to the question whether to leave the choice
        // short.
        script.Reject().Answer(mrYes);
        QTest::keyClick(d.CxUnitPrice, Qt::Key_Return);
        QCOMPARE(script.ShownDialogs().size(), 2);
        // The models are right by now, so the same key passes them and opens the next choice.
        QCOMPARE(script.ShownDialogs().at(0).className, QStringLiteral("TFFactorExp"));
        QVERIFY(!d.Is_Correct_Selected_Exp);
        // The stored model rows still add up to 3, which no longer matches a quantity of 4.
        type(d.CxQuantity, QStringLiteral("4"));
        QVERIFY(!d.Is_Correct_Selected_Model);
        d.hide();
    }

    // Closing a new line's dialog removes the model and expiry rows chosen in it (not
    // those of other lines); its serials are left to the line's own check.
    void closingNewLine()
    {
        // A second line with the same goods in the same invoice copy. Removing rows by goods or by
        // invoice alone would take its rows too.
        const qint64 other = w->yearValue(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'VX', K_Qty => 2, Price => 500)")
                                              .arg(tmp))
                                 .toLongLong();
        // Row id 0 marks the choices of the line being entered, and the id from above marks those
        // of the stored line; both tables get one of each.
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) VALUES "
                               "(%1, 0, '101', 'VX', '1', 3), (%1, %2, '101', 'VX', '1', 2);"
                               "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty) VALUES "
                               "(%1, 0, '101', 'VX', 'B1', 3), (%1, %2, '101', 'VX', 'B1', 2);")
                    .arg(tmp)
                    .arg(other));
        TFR_SelectKala d;
        d.Fill(line(QStringLiteral("VX")));
        d.show();
        type(d.CxQuantity, QStringLiteral("3"));
        qxtest::DialogScript script;
        QTest::keyClick(d.CxQuantity, Qt::Key_Escape);
        // Escape on a new line closes at once, without a question.
        QVERIFY(script.ShownDialogs().isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // The rows with id 0 are gone, and the 2 of the stored line are left in both tables.
        QCOMPARE(subRows(QStringLiteral("Tmp_Model")), QStringLiteral("VX:%1=2").arg(other));
        QCOMPARE(subRows(QStringLiteral("Tmp_Exp")), QStringLiteral("VX:%1=2").arg(other));
    }

    // A stored line of 3 whose model (then expiry) rows were changed to 4 cannot be closed:
    // with 3 shown the rows must be put back, with 4 shown OK would save them. Rows that
    // make the stored quantity again let it close, and Cancel answers Cancelled.
    void closingChangedLine_data()
    {
        // putBack is the text when the box still shows the stored 3; saveThem is the text when the
        // box already shows the new 4.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("putBack");
        QTest::addColumn<QString>("saveThem");
        QTest::newRow("models") << "Tmp_Model"
                                << "شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و "
                                   "بايد طرح کالاها را به فرم اوليه باز گردانيد."
                                << "شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد طرح ها را به حالت "
                                   "قبل در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند";
        QTest::newRow("expiry dates")
            << "Tmp_Exp"
            << "شما تعداد تاريخ انقضاهاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد تاريخ "
               "انقضاي کالاها را به فرم اوليه باز گردانيد."
            << "شما تعداد تاريخ انقضاهاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد تاريخ انقضاها را به حالت قبل "
               "در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند";
    }
    // Walks one stored line through two refused closings and one that succeeds; the data rows run
    // it for the models and then for the expiry dates.
    void closingChangedLine()
    {
        QFETCH(QString, table);
        QFETCH(QString, putBack);
        QFETCH(QString, saveThem);
        const qint64 row = w->yearValue(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'VX', K_Qty => 3, Price => 500)")
                                            .arg(tmp))
                               .toLongLong();
        // Both tables get rows for the full 3, so the table under test is the one that later
        // disagrees.
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) VALUES "
                               "(%1, %2, '101', 'VX', '1', 3);"
                               "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty) VALUES "
                               "(%1, %2, '101', 'VX', 'B1', 3);")
                    .arg(tmp)
                    .arg(row));
        TRSelectKalaLine l = line(QStringLiteral("VX"));
        // The id of the stored line is what sets this case apart from a new line: its rows are
        // looked up by this id and not by 0.
        l.RecordId = int(row);
        l.Quantity = 3;
        l.UnitPrice = Currency::FromRials(500);
        TFR_SelectKala d;
        d.Fill(l);
        d.show();
        // The stored line's rows make its 3: both choices start right.
        QVERIFY(d.Is_Correct_Selected_Model && d.Is_Correct_Selected_Exp);
        // The rows are changed in the database while the dialog is open, so the close check has to
        // read them again; the state found by Fill still says 3. init() emptied the table, so this
        // line's row is the only one changed.
        w->year(QStringLiteral("UPDATE dbo.%1 SET Qty = 4 WHERE TmpHeader_id = %2").arg(table).arg(tmp));
        qxtest::DialogScript script;
        // One answer for each of the two refusals below.
        script.Answer(mrOk).Answer(mrOk);
        // The box shows 3 and the rows make 4, so the cashier is told to put the rows back.
        QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton);
        QVERIFY(d.isVisible());
        // The box and the rows now agree on 4, but the stored line still has 3, so closing is
        // refused with the other text.
        type(d.CxQuantity, QStringLiteral("4"));
        QTest::keyClick(d.CxQuantity, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CxQuantity));
        // Checked once at the end, so both the texts and their order are covered.
        QCOMPARE(script.Texts(), (QStringList{putBack, saveThem}));
        // Brings the rows back to the stored 3, which is what allows the next closing.
        w->year(QStringLiteral("UPDATE dbo.%1 SET Qty = 3 WHERE TmpHeader_id = %2").arg(table).arg(tmp));
        d.hide();

        RegisterRSelectKala();
        script.Clear();
        // The second opening goes through the registered dialog, so the answer Cancelled is
        // checked as a caller receives it.
        script.Do([](QDialog& dlg) { QTest::mouseClick(dynamic_cast<TFR_SelectKala&>(dlg).Btn_Cancel, Qt::LeftButton); });
        QCOMPARE(int(ShowRSelectKala(nullptr, l)), int(TRSelectKalaResult::Cancelled));
        RSelectKalaPeer() = nullptr;
        // Cancelling a stored line keeps its rows, whereas closing a new line removes them.
        QCOMPARE(subRows(table), QStringLiteral("VX:%1=3").arg(row));
    }

    // The dialog as the cashier sees it (the program is right to left as a whole).
    void looks()
    {
        // The direction belongs to the whole program, so the old one is kept and put back at the
        // end for the slots and classes that follow.
        const Qt::LayoutDirection direction = QApplication::layoutDirection();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        TRSelectKalaLine l = line(QStringLiteral("P12"));
        l.Quantity = 2;
        l.UnitPrice = Currency::FromRials(125000);
        l.Takhfif = Currency::FromRials(5000);
        l.KalaDesc = QStringLiteral("بسته بندي ويژه");
        TFR_SelectKala d;
        d.Fill(l);
        d.show();
        // Gives the event loop time to lay out and paint the window before its picture is taken.
        QTest::qWait(50);
        qxtest::SaveScreenshot(d, QStringLiteral("screen-R_SelectKala"));
        // findChildren also returns deeper widgets, so the parent is compared: only visible direct
        // children must lie inside the dialog. A child that sticks out is named in the failure.
        for (QWidget* b : d.findChildren<QWidget*>())
            if (b->isVisibleTo(&d) && b->parentWidget() == &d)
                QVERIFY2(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())), qPrintable(b->objectName()));
        // Lets a person look at the dialog: QX_LOOK=5 keeps it open for five seconds. Unset or not
        // a number, it reads as 0 and there is no wait.
        const int lookSeconds = qEnvironmentVariableIntValue("QX_LOOK");
        if (lookSeconds > 0)
            QTest::qWait(lookSeconds * 1000);
        d.hide();
        QApplication::setLayoutDirection(direction);
    }
};

QX_TEST_CLASS(TstRSelectKala)
#include "tst_r_select_kala.moc"
