// Changing goods prices: the markup and its rounding, the tier texts, the price dialog
// with its checks and its callers, the change by group on the server (arithmetic, scopes,
// codes, history, rights), the group price panel and the change of the chosen goods.

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/UKala.h"
#include "goods/UGoodsScreens.h"
#include "goods/prices/UChangePrice.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGroupPricePanel.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/db/MemTable.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Whole rials only; the fractions in these tests arise from percentages.
Currency money(qint64 rials) { return Currency::FromRials(rials); }

// thePanel compares the entire text, so the line breaks and the blank after the first one count as
// well.
const QString kAskGroup = QStringLiteral("با انجام این عمل همه کالا های مربوط به این گروه تغییر قیمت خواهند داشت\r\n"
                                         " و امکان محاسبه قیمت قبلی توسط سیستم وجود ندارد\r\n"
                                         "آیا مطمئن به انجام این کار می باشید؟");

} // namespace

// The world is built once, but init() writes the goods, groups and rights afresh before each test,
// so a test may change prices freely. Within one test the changes add up, and later figures build
// on earlier calls.
class TstPriceChanges : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> visKala_{&TSession::VisKala};

    // The seven prices as one text in the order KH/Fo/Re/Fo2/Fo3/Fo4/Fo5; the first goods starts
    // as 12345/15000/16000/17000/0/0/0. The cast to numeric(19,0) rounds to whole rials, and
    // concat_ws skips a NULL, which would make the text one part shorter.
    QString prices(const char* code)
    {
        return w->yearValue(QStringLiteral("SELECT concat_ws('/', K_PrKH::numeric(19,0), K_PrFo::numeric(19,0), "
                                           "K_PrRe::numeric(19,0), P_Fo2::numeric(19,0), P_Fo3::numeric(19,0), "
                                           "P_Fo4::numeric(19,0), P_Fo5::numeric(19,0)) FROM dbo.KalaId WHERE K_Code = '%1'")
                                .arg(QString::fromLatin1(code)))
            .toString();
    }
    // The history rows: code kind old>new, in order.
    QString history()
    {
        return w->yearValue(QStringLiteral("SELECT string_agg(K_Code || ' ' || PrKind || ' ' || OldPr::numeric(19,0) || '>' "
                                           "|| NewPr::numeric(19,0), ', ' ORDER BY phd_rID) FROM dbo.PHistory_D"))
            .toString();
    }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    // Runs the group change and returns the server's number: the goods in the scope, or a negative
    // code when it refuses. A null QString is sent as NULL and an empty one as '', two cases the
    // server tests need apart.
    int byGroup(const QString& kid, const QString& value, const QString& kind, const QString& op, int round,
                const QString& dir, int percent, const QString& amount)
    {
        // The first arg() fills %1 to %4 in a single pass, the following ones the lowest number
        // left. A call for all goods becomes UpdateKPriceByGroup('AL', NULL, '  Fo,  F3', '+', 2,
        // 'UP', 10, 0, '5000').
        return w->yearValue(QStringLiteral("SELECT dbo.UpdateKPriceByGroup(%1, %2, '%3', '%4', %5, '%6', %7, %8, '5000')")
                                .arg(kid.isNull() ? QStringLiteral("NULL") : u'\'' + kid + u'\'',
                                     value.isNull() ? QStringLiteral("NULL") : u'\'' + value + u'\'', kind, op)
                                .arg(round)
                                .arg(dir)
                                .arg(percent)
                                .arg(amount))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("pricechanges"));
        // The same user code that byGroup passes and whose Vi_Kala init() resets.
        w->LoggedIn(QStringLiteral("5000"), {"F_Kala"});
        FDM0->ThisYearIsActive = true;
        RegisterGoodsScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        SetSessionValue(&TSession::VisKala, QStringLiteral("5000"));
        // Rows that refer to others are deleted before them: history and stock first, then goods,
        // then groups and units. The goods are picked for the scopes: two sections under group 12
        // and one under 96, the word لامپ in two names of different groups, and a third goods
        // without a user code. KalaCodeShow is reset because theChosenGoods changes it.
        w->year(QStringLiteral(
            "DELETE FROM dbo.PHistory_D; DELETE FROM dbo.PHistory_H; DELETE FROM dbo.UsersActivity;"
            "DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.GI_Kala; DELETE FROM dbo.Unit1;"
            "UPDATE dbo.Users SET Vi_Kala = 'ALL' WHERE User_code = '5000';"
            "UPDATE dbo.Options SET KalaCodeShow = 'AC' WHERE rowID = 1;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1), ('96', 'شعبه', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'برقی', '12', 2),"
            " ('12002', 'آشپزخانه', '12', 2), ('96001', 'خود شعبه', '96', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5) VALUES"
            " ('12-001-00000001', 'لامپ کم مصرف', '12001', 1, 'U100', 12345, 15000, 16000, 17000, 0, 0, 0),"
            " ('12-002-00000001', 'قابلمه', '12002', 1, 'U200', 1000, 1200, 1300, 1400, 1500, 1600, 1700),"
            " ('96-001-00000001', 'لامپ شعبه', '96001', 1, NULL, 500, 600, 700, 800, 0, 0, 0);"));
    }

    // The markup over the purchase price, halves to the even multiple of 1, 10 or 100 rials.
    void markupFigures()
    {
        // 12345 plus 10 percent is 13579.5, halfway between two rials, and the even one is 13580.
        QCOMPARE(MarkupPrice(money(12345), 10, 0)->ToPlainString(), QStringLiteral("13580"));
        QCOMPARE(MarkupPrice(money(12345), 10, 1)->ToPlainString(), QStringLiteral("13580"));
        // In hundreds this is 135.795, which goes to 136 and so to 13600.
        QCOMPARE(MarkupPrice(money(12345), 10, 2)->ToPlainString(), QStringLiteral("13600"));
        // 1250 is 12.5 hundreds and goes down to the even 12; 1350 in the next line is 13.5 and
        // goes up to the even 14. Plain rounding up of halves would give 1300 here.
        QCOMPARE(MarkupPrice(money(1000), 25, 2)->ToPlainString(), QStringLiteral("1200"));
        QCOMPARE(MarkupPrice(money(1000), 35, 2)->ToPlainString(), QStringLiteral("1400"));
        // Without a purchase price or without a percentage there is no result at all, so a caller
        // has to test it before using the value.
        QVERIFY(!MarkupPrice(Currency(), 10, 0));
        QVERIFY(!MarkupPrice(money(1000), 0, 0));
    }

    // The tiers as one text: a blank before each code, one more in front without KH.
    void tierTexts()
    {
        TTierTicks t{};
        QCOMPARE(PriceKindText(t), QString());
        t[TierFo] = true;
        // Two blanks, one for the code and one more because KH is absent. The server tests below
        // pass tiers in this same form, blanks included.
        QCOMPARE(PriceKindText(t), QStringLiteral("  Fo"));
        t = {};
        t[TierKH] = t[TierRe] = true;
        QCOMPARE(PriceKindText(t), QStringLiteral(" KH,  Re"));
        // The text follows the order of the tiers, not of the ticking. The second sale price P_Fo2
        // has no code among the six.
        t = {true, true, true, true, true, true};
        QCOMPARE(PriceKindText(t), QStringLiteral(" KH,  Fo,  Re,  F3,  F4,  F5"));
    }

    // The dialog: the markup by its rounding, the purchase box with its tick, the checks in
    // their order, the question about wholesale above retail.
    void theDialog()
    {
        qxtest::DialogScript script;
        TFEditPrice d;
        // The order is that of prices(): purchase first, then Fo, Re and the second to fifth sale
        // prices. Empty braces stand for an amount of zero.
        d.SetPrices({money(12345), money(15000), money(16000), money(17000), {}, {}, {}});
        QVERIFY(!d.cx_prKH->isEnabled());
        d.cxCheckBox2->setChecked(true);
        QVERIFY(d.cx_prKH->isEnabled());
        QCOMPARE(d.PurchaseToWrite().ToPlainString(), QStringLiteral("12345"));
        d.cxCheckBox2->setChecked(false);
        // -1 means that the purchase price is to be left as it is. UpdateKPriceByOne reads -1 the
        // same way for each price, so 0 remains a price that can be written.
        QCOMPARE(d.PurchaseToWrite().ToPlainString(), QStringLiteral("-1"));
        d.Percent[0]->setValue(10);
        // The base is the purchase price even while its box is disabled: 12345 plus 10 percent,
        // without the rounding tick, gives 13580.
        d.ComputePrice(0);
        QCOMPARE(d.Cx_prFo->Value().ToPlainString(), QStringLiteral("13580"));
        d.cxCheckBox1->setChecked(true);
        QCOMPARE(int(d.NuRound()), 1);
        d.Rg_Round->SetItemIndex(1);
        // With the tick set the rounding code is the chosen item plus one: item 0 gave 1, item 1
        // gives 2. These are the codes MarkupPrice takes.
        QCOMPARE(int(d.NuRound()), 2);
        d.Percent[1]->setValue(10);
        d.Percent[2]->setValue(0);
        d.ComputeAll();   // F5: every percent; a percent of 0 leaves its price
        QCOMPARE(d.Cx_prFo->Value().ToPlainString(), QStringLiteral("13600"));
        QCOMPARE(d.Cx_prRe->Value().ToPlainString(), QStringLiteral("13600"));
        // Percent[2] is 0, so MarkupPrice has no result and the 17000 set at the start stays.
        QCOMPARE(d.Cx_PrFo2->Value().ToPlainString(), QStringLiteral("17000"));

        // The checks, in order.
        d.cx_prKH->SetValue(money(-1));
        script.Answer(mrOk);
        QVERIFY(!d.CheckPriceTiers());
        QCOMPARE(script.LastText(), QStringLiteral("قيمت خريد کالا نمي توان منفي باشد"));
        // After the message the negative amount has been replaced by 0 in the box.
        QCOMPARE(d.cx_prKH->Value().ToPlainString(), QStringLiteral("0"));
        // Purchase 2000 against a sale price of 1500; the remaining prices are in order, so only
        // this check can speak.
        d.SetPrices({money(2000), money(1500), money(3000), money(3000), {}, {}, {}});
        script.Answer(mrOk);
        QVERIFY(!d.CheckPriceTiers());
        QCOMPARE(script.LastText(), QStringLiteral("قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد"));
        d.SetPrices({money(1000), money(2500), money(2000), money(3000), {}, {}, {}});
        // Wholesale 2500 above retail 2000 is a question and no refusal: the same prices fail
        // after No and pass after Yes.
        script.Answer(mrNo);
        QVERIFY(!d.CheckPriceTiers());
        QVERIFY(script.LastText().startsWith(QStringLiteral("شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید")));
        script.Answer(mrYes);
        QVERIFY(d.CheckPriceTiers());
        // Retail 2000 against a consumer price of 1900. Wholesale is below retail here, so the
        // question does not come first.
        d.SetPrices({money(1000), money(1500), money(2000), money(1900), {}, {}, {}});
        script.Answer(mrOk);
        QVERIFY(!d.CheckPriceTiers());
        QCOMPARE(script.LastText(), QStringLiteral("قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد"));
        // The sixth value is the fourth sale price. Retail and consumer price are equal on
        // purpose: 2000 against 2000 passes the check before, which refuses only a higher retail
        // price.
        d.SetPrices({money(1000), money(1500), money(2000), money(2000), {}, money(-5), {}});
        script.Answer(mrOk);
        QVERIFY(!d.CheckPriceTiers());
        QCOMPARE(script.LastText(), QStringLiteral("قيمت فروش چهارم کالا نمي توان منفي باشد"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The goods screen's correction: the focused row's prices in, the purchase price only
    // when ticked, the history of what changed, the list read again, the message and the
    // activity; cancelled: nothing.
    void theGoodsScreensCorrection()
    {
        qxtest::DialogScript script;
        TFKala f;
        // The correction works on the list's current row, so the row has to be found before the
        // action is triggered.
        QVERIFY(f.TKalaId.Locate(u"K_Code", QStringLiteral("12-001-00000001")));
        auto* item = f.findChild<QAction*>(QStringLiteral("A_EditPrice"));
        QVERIFY(item && item->isEnabled());
        QString seen;
        // Runs inside item->trigger(), while the dialog is open, so it may write to seen by
        // reference.
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFEditPrice&>(dlg);
            seen = d.LName->text() + u'|' + d.cx_prKH->Value().ToPlainString() + u'|' + d.Cx_PrFo2->Value().ToPlainString();
            d.Percent[0]->setValue(10);
            d.ComputePrice(0);
            // Typed by hand, while the wholesale price comes from the percentage, so both ways of
            // entry reach the database in one correction.
            d.Cx_prRe->SetValue(money(16500));
            d.Confirm();
        });
        script.Answer(mrOk);
        item->trigger();
        QCOMPARE(seen, QStringLiteral("لامپ کم مصرف|12345|17000"));
        QCOMPARE(script.Texts().last(), kMsgPriceCorrected);
        QCOMPARE(prices("12-001-00000001"), QStringLiteral("12345/13580/16500/17000/0/0/0"));
        // One line for each tier that changed. The purchase price was not ticked and the consumer
        // price kept its 17000, so neither appears.
        QCOMPARE(history(), QStringLiteral("12-001-00000001 FO 15000>13580, 12-001-00000001 RE 16000>16500"));
        // Read from the screen's own list and not from the database: the list has to be loaded
        // again for this to hold.
        QCOMPARE(f.TKalaId.FieldByName(u"K_PrFo").AsCurrency().ToPlainString(), QStringLiteral("13580"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Desc = 'اصلاح قیمت کالا'")), 1);

        // The purchase price ticked: written as well.
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = static_cast<TFEditPrice&>(dlg);
            d.cxCheckBox2->setChecked(true);
            d.cx_prKH->SetValue(money(12000));
            d.Confirm();
        });
        script.Answer(mrOk);
        item->trigger();
        QCOMPARE(prices("12-001-00000001"), QStringLiteral("12000/13580/16500/17000/0/0/0"));

        // Cancelled: nothing written, no message.
        script.Clear();
        script.Reject();
        item->trigger();
        // The one text is the dialog's own; no message follows it.
        QCOMPARE(script.Texts().size(), 1);
        // One document for each of the two confirmed corrections, none for the cancelled one.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.PHistory_H")), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The invoice line's call: the line's price in the disabled purchase box, the sale
    // prices the goods row's; the purchase price written only when ticked.
    void theInvoiceLinesCall()
    {
        qxtest::DialogScript script;
        QWidget owner;
        // Filled by EditLinePrices with the prices as confirmed, for the caller to take over.
        TGoodsPrices p;
        bool disabled = false;
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFEditPrice&>(dlg);
            // 1100 is the line's price while the goods row has 1000, and 1300 is the row's own
            // retail price, so the two sources can be told apart.
            disabled = !d.cx_prKH->isEnabled() && d.cx_prKH->Value() == money(1100) && d.Cx_prRe->Value() == money(1300);
            d.Cx_prFo->SetValue(money(1250));
            d.Confirm();
        });
        QVERIFY(EditLinePrices(&owner, QStringLiteral("12-002-00000001"), QStringLiteral("قابلمه"), money(1100), p));
        QVERIFY(disabled);
        // The caller gets the line's 1100 back although the row keeps 1000, because the purchase
        // box was not ticked. The new 1250 lies between 1100 and 1300 and so raises no question.
        QCOMPARE(p.kh.ToPlainString(), QStringLiteral("1100"));
        QCOMPARE(p.fo.ToPlainString(), QStringLiteral("1250"));
        QCOMPARE(prices("12-002-00000001"), QStringLiteral("1000/1250/1300/1400/1500/1600/1700"));
    }

    // The server's arithmetic: percentage or amount, added or deducted, rounded up or down
    // below 10 .. 10,000, kept at 0; each changed tier in the history of one document.
    void groupArithmetic()
    {
        // The arguments are old price, sign, percent, amount, rounding code and direction. One
        // decimal is kept so that an unrounded half stays visible.
        auto price = [&](const char* expr) {
            return w->yearValue(QStringLiteral("SELECT (%1)::numeric(19,1)").arg(QString::fromLatin1(expr))).toString();
        };
        // Code 0 leaves 13579.5 as it is. Code n rounds to a multiple of ten to the power n: 13580
        // or 13570 for 1, 13600 for 2, 13000 downward for 3, 20000 upward for 4.
        QCOMPARE(price("dbo._ChangedPrice(12345, '+', 10, 0, 0, 'UP')"), QStringLiteral("13579.5"));
        QCOMPARE(price("dbo._ChangedPrice(12345, '+', 10, 0, 1, 'UP')"), QStringLiteral("13580.0"));
        QCOMPARE(price("dbo._ChangedPrice(12345, '+', 10, 0, 1, 'DN')"), QStringLiteral("13570.0"));
        QCOMPARE(price("dbo._ChangedPrice(12345, '+', 10, 0, 2, 'UP')"), QStringLiteral("13600.0"));
        QCOMPARE(price("dbo._ChangedPrice(12345, '+', 10, 0, 3, 'DN')"), QStringLiteral("13000.0"));
        QCOMPARE(price("dbo._ChangedPrice(12345, '+', 10, 0, 4, 'UP')"), QStringLiteral("20000.0"));
        QCOMPARE(price("dbo._ChangedPrice(1000, '-', 25, 0, 0, 'UP')"), QStringLiteral("750.0"));
        // The amount is added first and the sum rounded afterwards: 1000 + 250 = 1250, then up to
        // 1300.
        QCOMPARE(price("dbo._ChangedPrice(1000, '+', 0, 250, 2, 'UP')"), QStringLiteral("1300.0"));
        // 1000 less 1500 would be negative and is held at 0.
        QCOMPARE(price("dbo._ChangedPrice(1000, '-', 0, 1500, 0, 'UP')"), QStringLiteral("0.0"));
        // A price that is already a multiple of 100 stays; rounding up does not add a step.
        QCOMPARE(price("dbo._ChangedPrice(13600, '+', 0, 0, 2, 'UP')"), QStringLiteral("13600.0"));

        // Whole goods, the wholesale and the third price, 10 percent to 100 rials.
        QCOMPARE(byGroup("AL", QString(), "  Fo,  F3", "+", 2, "UP", 10, "0"), 3);
        QCOMPARE(prices("12-001-00000001"), QStringLiteral("12345/16500/16000/17000/0/0/0"));
        // 1200 becomes 1320 and goes up to 1400; the third price 1500 becomes 1650 and goes up to
        // 1700.
        QCOMPARE(prices("12-002-00000001"), QStringLiteral("1000/1400/1300/1400/1700/1600/1700"));
        QCOMPARE(prices("96-001-00000001"), QStringLiteral("500/700/700/800/0/0/0"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.PHistory_H")), 1);
        // Four lines in one document. The third price of the other two goods is 0, and 10 percent
        // of it changes nothing, so it leaves no line.
        QCOMPARE(history(), QStringLiteral("12-001-00000001 FO 15000>16500, 12-002-00000001 FO 1200>1400, "
                                           "12-002-00000001 F3 1500>1700, 96-001-00000001 FO 600>700"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT PrH_User FROM dbo.PHistory_H")).toString(), QStringLiteral("5000"));
    }

    // The scopes and the codes: group, section, name, goods code; unknown kinds and
    // missing values -1, no tier or a value outside its range -2, nothing to change -10;
    // the tier text is only compared with the six codes.
    void groupScopesAndCodes()
    {
        QCOMPARE(byGroup("KG", "12", " KH", "-", 0, "UP", 0, "100"), 2);
        // Group 12 takes in the goods of both its sections, hence the 2 above; the goods under 96
        // keep their 500.
        QCOMPARE(prices("96-001-00000001"), QStringLiteral("500/600/700/800/0/0/0"));
        QCOMPARE(prices("12-001-00000001").section(u'/', 0, 0), QStringLiteral("12245"));
        QCOMPARE(byGroup("KI", "12002", "  Re", "+", 0, "UP", 0, "50"), 1);
        // The 900 is left from the group call before, 1000 less 100. Only this goods lies in
        // section 12002, and its retail price goes from 1300 to 1350.
        QCOMPARE(prices("12-002-00000001"), QStringLiteral("900/1200/1350/1400/1500/1600/1700"));
        // The name is matched as a part and without the blanks around it, so both lamps are found
        // although they belong to different groups.
        QCOMPARE(byGroup("KN", " لامپ ", "  F4", "+", 0, "UP", 0, "10"), 2);
        QCOMPARE(prices("96-001-00000001"), QStringLiteral("500/600/700/800/0/10/0"));
        QCOMPARE(byGroup("KC", "96-001-00000001", "  F5", "+", 0, "UP", 0, "5"), 1);
        QCOMPARE(prices("96-001-00000001"), QStringLiteral("500/600/700/800/0/10/5"));

        // Counted before the refused calls; the comparison after them shows that none of them left
        // a document.
        const int docs = count(QStringLiteral("SELECT count(*) FROM dbo.PHistory_H"));
        QCOMPARE(byGroup("XX", "1", "  Fo", "+", 0, "UP", 10, "0"), -1);
        // An empty value and NULL are both taken as missing, for a scope that needs one.
        QCOMPARE(byGroup("KG", "", "  Fo", "+", 0, "UP", 10, "0"), -1);
        QCOMPARE(byGroup("KG", QString(), "  Fo", "+", 0, "UP", 10, "0"), -1);
        // One value out of range in each call: no tier, a text that is not made of the six codes,
        // a sign other than plus or minus, a rounding code above 4, a percentage above 100.
        QCOMPARE(byGroup("AL", QString(), "", "+", 0, "UP", 10, "0"), -2);
        QCOMPARE(byGroup("AL", QString(), "K_PrKH = 0; DROP TABLE dbo.KalaId", "+", 0, "UP", 10, "0"), -2);
        QCOMPARE(byGroup("AL", QString(), "  Fo", "*", 0, "UP", 10, "0"), -2);
        QCOMPARE(byGroup("AL", QString(), "  Fo", "+", 5, "UP", 10, "0"), -2);
        QCOMPARE(byGroup("AL", QString(), "  Fo", "+", 0, "UP", 101, "0"), -2);
        // The scope is valid but holds no goods, which has a code of its own.
        QCOMPARE(byGroup("KC", "no-such", "  Fo", "+", 0, "UP", 10, "0"), -10);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.PHistory_H")), docs);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 3);
        // A change that changes nothing (0 percent and amount 0) keeps no empty document.
        QCOMPARE(byGroup("AL", QString(), "  Fo", "+", 0, "UP", 0, "0"), 3);
        // The 3 returned above counts the goods in the scope and not the changed ones, so a
        // positive number does not mean that history was written.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.PHistory_H")), docs);
    }

    // Only the two group rights may call it; the one-goods change takes any of five.
    void theServerChecksTheRights()
    {
        // True only for SQLSTATE 42501, PostgreSQL's code for insufficient privilege. A call that
        // succeeds and one that fails for another reason both give false, so a misspelt statement
        // cannot pass as a refusal.
        auto refused = [](db::Connection& c, const QString& sql) {
            try {
                c.Execute(sql);
            } catch (const db::Error& e) {
                return e.SqlState() == u"42501";
            }
            return false;
        };
        // The argument stays '5010' in the calls of the other users too. Those succeed although
        // 5010 itself is refused, so the decision rests on the session and not on this text.
        const QString group = QStringLiteral("SELECT dbo.UpdateKPriceByGroup('AL', NULL, '  Fo', '+', 0, 'UP', 1, 0, '5010')");
        // Of the seven prices only the second, the wholesale price, is given; -1 leaves the
        // others.
        const QString one = QStringLiteral("SELECT dbo.UpdateKPriceByOne('5010', '12-001-00000001', -1, 15100, -1, -1, -1, -1, -1)");
        {
            auto c = w->UserSession(QStringLiteral("5010"), {QStringLiteral("211401")});
            QVERIFY(refused(*c, group));
            QVERIFY(refused(*c, one));
        }
        int user = 5011;
        for (const char* right : {"211409", "211418"}) {
            // Each right gets a new user, counted up from 5011, so no user holds two rights and
            // each right is tested by itself. The second call raises prices already raised by the
            // first, which the returned 3 does not depend on.
            auto c = w->UserSession(QString::number(user++), {QString::fromLatin1(right)});
            QVERIFY2(c->Execute(group).rows.first().first().toInt() == 3, right);
        }
        for (const char* right : {"211408", "211418", "30141901", "900210", "8003"}) {
            auto c = w->UserSession(QString::number(user++), {QString::fromLatin1(right)});
            // The price is already 15100 from the second round on, yet the answer stays 1: it
            // counts the goods found and not a difference.
            QVERIFY2(c->Execute(one).rows.first().first().toInt() == 1, right);
        }
    }

    // The panel: its scopes, its checks in order, the name count question, the last
    // question, one call; closed after the call with the success text; an error of the
    // call is shown with the server's state and message.
    void thePanel()
    {
        qxtest::DialogScript script;
        // Declared before the panels it owns, so each panel is destroyed first.
        QWidget owner;
        {
            TFGroupPricePanel p(&owner);
            QVERIFY(!p.CxGroup->isEnabled() && !p.E_Name->isEnabled());
            p.Rb_Group->click();
            // A scope enables only its own entries, and the section box waits until a group has
            // been chosen.
            QVERIFY(p.CxGroup->isEnabled() && !p.CxItem->isEnabled());
            script.Answer(mrOk);
            // False means that the panel stays open. The answer is queued beforehand because
            // Confirm does not return until its message is closed.
            QVERIFY(!p.Confirm());
            QCOMPARE(script.LastText(), QStringLiteral("لطفا گروه کالاها را مشخص نمائيد."));
            QVERIFY(p.CxGroup->SetKeyValue(QStringLiteral("12")));
            p.GroupChosen();
            QVERIFY(p.CxItem->isEnabled());
            QVERIFY(p.CxItem->SetKeyValue(QStringLiteral("12002")));
            p.Change->Sp_Percent->setValue(10);
            script.Answer(mrOk);
            QVERIFY(!p.Confirm());
            QCOMPARE(script.LastText(), QStringLiteral("نوع مبالغی را که خواهان تغییر آن هستید انتخاب نمایید"));
            p.Change->Tiers->Items[TierFo]->setChecked(true);
            p.Change->Rg_Round->SetItemIndex(1);
            // With a group and a section both set, the narrower one is sent, as KI.
            QCOMPARE(p.Arguments().filterKid, QStringLiteral("KI"));
            QCOMPARE(p.Arguments().priceKind, QStringLiteral("  Fo"));
            script.Answer(mrNo);
            QVERIFY(!p.Confirm());
            QCOMPARE(script.LastText(), kAskGroup);
            QCOMPARE(prices("12-002-00000001"), QStringLiteral("1000/1200/1300/1400/1500/1600/1700"));
            // Yes is for the last question, OK for the success text; both have to be queued before
            // Confirm runs.
            script.Answer(mrYes).Answer(mrOk);
            QVERIFY(p.Confirm());
            QCOMPARE(script.LastText(), kMsgGroupPriceDone);
            // 1320 is already a multiple of 10 and stays. Item 1 is therefore 10 rials here, while
            // item 1 in the price dialog gives code 2, which is 100.
            QCOMPARE(prices("12-002-00000001"), QStringLiteral("1000/1320/1300/1400/1500/1600/1700"));
            QCOMPARE(prices("12-001-00000001"), QStringLiteral("12345/15000/16000/17000/0/0/0"));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Desc = 'تغییر قیمت گروهی کالا' "
                                          "AND Ref_Nu = 'لوازم-آشپزخانه'")),
                     1);
            // Closing reset the panel.
            QVERIFY(p.Rb_All->isChecked());
            QCOMPARE(p.Change->Sp_Percent->value(), 0);
            QVERIFY(!p.Change->Tiers->AnyTicked());
        }
        {
            // By name: the count question first, then the deduction by an amount.
            TFGroupPricePanel p(&owner);
            p.Rb_Name->click();
            script.Clear();
            script.Answer(mrOk);
            QVERIFY(!p.Confirm());
            QCOMPARE(script.LastText(), QStringLiteral("قسمتي از نام کالا را تعيين نماييد."));
            p.E_Name->setText(QStringLiteral("لامپ"));
            // No to the first question ends the attempt, so the last question is not reached and
            // only one answer is needed.
            script.Answer(mrNo);
            QVERIFY(!p.Confirm());
            QCOMPARE(script.LastText(), QStringLiteral("تعداد کالاهاي مورد تغيير 2 عدد مي باشد. آيا عمليات را ادامه مي دهيد"));
            p.Change->Rg_Op->SetItemIndex(1);
            p.Change->Rb_Amount->click();
            p.Change->E_Amount->SetValue(money(100));
            p.Change->Tiers->Items[TierRe]->setChecked(true);
            // Three boxes in turn: the number of goods, the last question, the success text.
            script.Answer(mrYes).Answer(mrYes).Answer(mrOk);
            QVERIFY(p.Confirm());
            // Retail 16000 less 100; the lamp of the other group goes from 700 to 600 in the same
            // call.
            QCOMPARE(prices("12-001-00000001"), QStringLiteral("12345/15000/15900/17000/0/0/0"));
            QCOMPARE(prices("96-001-00000001"), QStringLiteral("500/600/600/800/0/0/0"));
        }
        {
            // The operation kept for the next showing on the same screen.
            TFGroupPricePanel p(&owner);
            QCOMPARE(p.Change->Rg_Op->ItemIndex(), 1);
            // An error of the call: shown with the server's state and message; the panel closes.
            p.Change->Sp_Percent->setValue(5);
            // A new panel starts with all goods as its scope, so the last question is the only one
            // before the call.
            p.Change->Tiers->Items[TierKH]->setChecked(true);
            // Renaming the function makes the server's call fail with a real database error while
            // the panel itself works as usual.
            w->year(QStringLiteral("ALTER FUNCTION dbo.UpdateKPriceByGroup RENAME TO updatekpricebygroup_away"));
            script.Clear();
            script.Answer(mrYes).Answer(mrOk);
            const bool closed = p.Confirm();
            // Given back its name before the checks, because a failing QVERIFY returns at once and
            // the next test needs the function. The result is held in closed for the same reason.
            w->year(QStringLiteral("ALTER FUNCTION dbo.updatekpricebygroup_away RENAME TO UpdateKPriceByGroup"));
            QVERIFY(closed);
            QCOMPARE(script.Texts().size(), 2);
            // The database error's text with its state and the server's message.
            QVERIFY(script.Texts().last().startsWith(kMsgChangeFailed + QStringLiteral("\r\n")));
            // PostgreSQL folds unquoted names to lower case, so the case of the name in its
            // message must not matter.
            QVERIFY(script.Texts().last().contains(QStringLiteral("updatekpricebygroup"), Qt::CaseInsensitive));
            QVERIFY(w->log().contains(QStringLiteral("UpdateKPriceByGroup")));
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The chosen goods: replaced by amounts through the one-goods change (with its
    // history), changed by percentage under "KC" with the goods code (a goods item without
    // the shown code too); no success text after a failure; the entries cleared.
    void theChosenGoods()
    {
        w->year(QStringLiteral("UPDATE dbo.Options SET KalaCodeShow = 'UC' WHERE rowID = 1"));
        qxtest::DialogScript script;
        TFChangePrice f;
        f.RefreshList();
        QCOMPARE(qxtest::Column(f.MtKala, u"K_Code"),
                 (QStringList{"12-001-00000001", "12-002-00000001", "96-001-00000001"}));

        // The replace page: its checks.
        f.Pages->setCurrentWidget(f.Tb_Replace);
        f.Tick(QStringLiteral("12-002-00000001"), true);
        script.Answer(mrOk);
        // A goods is ticked but no price, and the replace page refuses that before any question.
        QVERIFY(!f.Apply());
        QCOMPARE(script.LastText(), QStringLiteral("هیچ قیمتی برای تفییر انتخاب نشده است"));
        // The index counts as in prices(), from 0: 1 is the wholesale price and 6 the fifth sale
        // price.
        f.Replace[1]->setChecked(true);
        f.Amount[1]->SetValue(money(1250));
        f.Replace[6]->setChecked(true);
        f.Amount[6]->SetValue(money(1900));
        script.Answer(mrNo);
        QVERIFY(!f.Apply());
        QCOMPARE(prices("12-002-00000001"), QStringLiteral("1000/1200/1300/1400/1500/1600/1700"));
        script.Clear();
        // Two questions and then the success text. The earlier attempt ended with No at the first
        // of them.
        script.Answer(mrYes).Answer(mrYes).Answer(mrOk);
        QVERIFY(f.Apply());
        QCOMPARE(script.LastText(), kMsgGroupPriceDone);
        QCOMPARE(prices("12-002-00000001"), QStringLiteral("1000/1250/1300/1400/1500/1600/1900"));
        // The one-goods change records the replaced tiers as the group change does, each with its
        // old and new price.
        QCOMPARE(history(), QStringLiteral("12-002-00000001 FO 1200>1250, 12-002-00000001 F5 1700>1900"));
        QVERIFY(!f.Replace[1]->isChecked());
        // Ticks and entries are gone after a success, so the next change has to be set up again
        // from the list on.
        QVERIFY(f.TickedCodes().isEmpty());

        // The change page: 10 percent on the wholesale price, below 10 up, for a goods item
        // with a shown code and one without.
        f.Pages->setCurrentWidget(f.Tb_Change);
        f.Tick(QStringLiteral("12-001-00000001"), true);
        f.Tick(QStringLiteral("96-001-00000001"), true);
        QVERIFY(f.MtKala.Locate(u"K_Code", QStringLiteral("96-001-00000001")));
        QCOMPARE(f.MtKala.FieldByName(u"K_UserCode").AsString(), QString());
        // Neither "درصد" nor "مبلغ" is chosen at first.
        QVERIFY(!f.Change->Rb_Percent->isChecked() && !f.Change->Rb_Amount->isChecked());
        // Has to be chosen here, whereas the group price panel worked with a percentage without
        // this click.
        f.Change->Rb_Percent->click();
        f.Change->Sp_Percent->setValue(10);
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(!f.Apply());
        QCOMPARE(script.LastText(), QStringLiteral("نوع مبالغی را که خواهان تغییر آن هستید انتخاب نمایید"));
        f.Change->Tiers->Items[TierFo]->setChecked(true);
        f.Change->Rg_Round->SetItemIndex(1);
        script.Answer(mrYes).Answer(mrYes).Answer(mrOk);
        QVERIFY(f.Apply());
        QCOMPARE(script.LastText(), kMsgGroupPriceDone);
        QCOMPARE(prices("12-001-00000001"), QStringLiteral("12345/16500/16000/17000/0/0/0"));
        // 600 plus 10 percent is 660, already a multiple of 10. The goods has no user code, so it
        // can only have been found by its goods code.
        QCOMPARE(prices("96-001-00000001"), QStringLiteral("500/660/700/800/0/0/0"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Desc = 'تغییر قیمت گروهی کالا'")), 2);

        // A failure: its message, and no success text.
        f.Tick(QStringLiteral("12-002-00000001"), true);
        // The success before cleared the choice, so percentage and tier are entered once more.
        f.Change->Rb_Percent->click();
        f.Change->Sp_Percent->setValue(10);
        f.Change->Tiers->Items[TierFo]->setChecked(true);
        w->year(QStringLiteral("ALTER FUNCTION dbo.UpdateKPriceByGroup RENAME TO updatekpricebygroup_away"));
        script.Clear();
        script.Answer(mrYes).Answer(mrYes).Answer(mrOk);
        f.Apply();
        // Renamed back right after the call, ahead of checks that might end the test early.
        w->year(QStringLiteral("ALTER FUNCTION dbo.updatekpricebygroup_away RENAME TO UpdateKPriceByGroup"));
        // The two questions and the failure text. The third answer closes that text, where the
        // success text would otherwise stand.
        QCOMPARE(script.Texts().size(), 3);
        QCOMPARE(script.Texts().last(), QStringLiteral("خطا در اجرا پروسه"));
        QVERIFY(!script.Texts().contains(kMsgGroupPriceDone));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstPriceChanges)
#include "tst_price_changes.moc"
