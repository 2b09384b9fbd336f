// The payment-at-issue dialog as the invoice form opens it, through the contract's entry
// point with the call record filled: the direction's buttons and pages, the temporary
// receipt made or reused, the hand-back by Esc and OK, the overall discount, the
// commission both ways, the tax by one truncating rule for goods and service lines (ticked
// for a sale before any key), the final balance, the checks before the issue (a payment
// that overdraws a cash box, the sale return's question, a commission without a marketer),
// Del with the question, the panels by the user's flags and the money area by the right.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UGetVajh.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "treasury/tests/CashLineScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UGetVajh.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhNaghd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <array>
#include <memory>

namespace {

const QString kParty = QStringLiteral("1002000100001");

} // namespace

class TstGetVajh : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TGetVajhFn> peer_{GetVajhPeer()};
    qxtest::Kept<bool> taxActive_{&TCompanyOptions::TaxIsActive};
    qxtest::Kept<TAccess> access_{UserAccess};
    QString box;
    int invoice = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // A temporary sale invoice: a taxed goods line of 1,010, an award line of the same
    // goods and an untaxed line of 100,000 with a line discount of 10,000.
    int newInvoice()
    {
        const int id = text(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, K_Code, K_Qty1, Price, Takhfif, K_Kind) VALUES "
                            "(%1, 'K1', 1, 1010, 0, 'F'), (%1, 'K1', 1, 1010, 0, 'A'), "
                            "(%1, 'K2', 1, 100000, 10000, 'F')")
                 .arg(id));
        return id;
    }
    TGetVajhCall saleCall()
    {
        TGetVajhCall c;
        c.GV_CFK = GetVajh_CallFormKind::CFK_Factor;
        c.FactorKind = Type_Factors::F_Fo;
        c.GV_VajhKind = GetVajh_VajhKind::VK_R_DV;
        c.TmpFactorId = invoice;
        c.FactorNu = 12;
        c.SumPrice = Currency(1000000);
        c.TakhfifKala = Currency(100000);
        c.AccCode_TarafHesab = kParty;
        c.Tarikh = QStringLiteral("1403/05/01");
        c.L_TarafHesab = QStringLiteral("آرش");
        return c;
    }
    // Opens the dialog through the entry point; `act` runs in it once it shows, then the
    // answers follow for the questions it asks.
    TGetVajhAnswer run(TGetVajhCall& call, std::function<void(TFGetVajh&)> act, const QList<int>& answers = {},
                       QStringList* texts = nullptr)
    {
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            // The dialog holds the window.
            auto* g = d.findChild<TFGetVajh*>();
            QVERIFY(g);
            QApplication::setActiveWindow(&d);
            act(*g);
        });
        for (int a : answers)
            script.Answer(a);
        const TGetVajhAnswer r = GetVajh(nullptr, call);
        if (texts)
            *texts = script.Texts();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        return r;
    }
    void key(TFGetVajh& g, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
        QTest::keyClick(target, k, m);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("getvajh"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_ResidVajh_P", "User_CanSeeTax_InFo",
                                             "User_CanSeeTakhfifKolli_InFo", "User_CanSeeOU_InFo", "User_CanSeeSource_InFo",
                                             "User_CanSeeFactorHazineh_InFo"});
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00001', 'آرش'); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) "
            "  SELECT '00001', Acc_Code, P_Code FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002'; "
            "UPDATE dbo.Options SET AlertOnNegativeChash = true; "
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, HasTax, TaxRate, DutyRate) VALUES ('K1', 'پیچ', true, 9, 0), "
            "  ('K2', 'مهره', false, 0, 0); "
            "INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_HasTax, Ks_TaxRate, Ks_DutyRate) VALUES ('S1', 'نصب', true, 9, 0);"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق يک')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        RegisterGetVajh();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        SetCompanyOption(&TCompanyOptions::TaxIsActive, false);
        invoice = newInvoice();
    }

    // A receipt: no assign button or page, the card's shown; a new temporary receipt made
    // with the party written; the tax box ticked on showing and the goods tax computed at
    // once (1,010 at 9 percent gives 90, the award line and the untaxed goods 0). Esc keeps
    // an earlier percent when 0 is typed, keeps an expense only above 5,000; the next
    // attempt reuses the receipt and its lines.
    void receiptAndHandBack()
    {
        TGetVajhCall call = saleCall();
        call.TakhfifPercent = Currency(5);
        call.Hazine = Currency(7000);
        QString title;
        bool assign = true, card = false, ticked = false;
        QString tax;
        TGetVajhAnswer a = run(call, [&](TFGetVajh& g) {
            title = g.windowTitle();
            assign = g.B_Vagozari->isVisible() || g.Tabs->isTabVisible(2);
            card = g.B_Credit->isVisible() && g.Tabs->isTabVisible(3);
            ticked = g.Cb_Tax->isChecked();
            tax = g.L_SumTax->text();
            g.Ed_TakhfifPercent->SetValue(Currency());
            g.Ed_Hazine->SetValue(Currency(5000));
            QVERIFY(g.SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                                 .price = Currency(200), .description = QStringLiteral("نقد")}));
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(a, TGetVajhAnswer::Back);
        QCOMPARE(title, QStringLiteral("ثبت دريافت وجه"));
        QVERIFY(!assign);
        QVERIFY(card);
        QVERIFY(ticked);
        QCOMPARE(tax, QStringLiteral("90"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Kind || K_Code || ':' || K_Tax::numeric(19,0), ' ' ORDER BY RowID) "
                                     "FROM dbo.TmpDFactor WHERE Id = %1").arg(invoice)),
                 QStringLiteral("FK1:90 AK1:0 FK2:0"));
        const int tmp = call.back.TmpFactorVajhID;
        QVERIFY(tmp > 0);
        QCOMPARE(text(QStringLiteral("SELECT Acc_TarafHesab FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(tmp)), kParty);
        QCOMPARE(call.back.TakhfifPercent, Currency(5));
        QCOMPARE(call.back.Hazine, Currency(7000));
        QVERIFY(call.back.CalcTaxEnable);
        // The expense payer by default: the sale's freight account.
        QCOMPARE(call.back.HazineAccCode, text(QStringLiteral("SELECT Acc_Tarafe_H_FO FROM dbo.AutoHesab ORDER BY R_ID LIMIT 1")));
        QVERIFY(!call.back.HazineAccCode.isEmpty());

        // The next attempt: the receipt and its line again; an expense of 5,001 kept.
        TGetVajhCall again = saleCall();
        again.TmpVajhID = tmp;
        int cash = 0;
        run(again, [&](TFGetVajh& g) {
            cash = g.MsNaghd.RecordCount();
            g.Ed_Hazine->SetValue(Currency(5001));
            g.B_Back->click();
        });
        QCOMPARE(cash, 1);
        QCOMPARE(again.back.TmpFactorVajhID, tmp);
        QCOMPARE(again.back.Hazine, Currency(5001));
    }

    // The money of a sale typed as a clerk does: F2 opens the cash dialog, in which F2
    // takes the cash box and the amount is typed and saved; Ctrl+S confirms, the money
    // document handed back holds the line.
    void cashByKeys()
    {
        TGetVajhCall call = saleCall();
        QString sum;
        const TGetVajhAnswer a = run(call, [&](TFGetVajh& g) {
            qxtest::DialogScript cash;
            cash.Do(qxtest::TypeCashLine(QStringLiteral("300")));
            key(g, Qt::Key_F2);
            QVERIFY2(cash.Unexpected().isEmpty(), qPrintable(cash.Unexpected().join(u'|')));
            sum = g.L_SumNaghd->text() + u'/' + g.L_TotVajh->text() + u'/' + QString::number(g.MsNaghd.RecordCount());
            key(g, Qt::Key_S, Qt::ControlModifier);
        });
        QCOMPARE(a, TGetVajhAnswer::Ok);
        QCOMPARE(sum, QStringLiteral("300/300/1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_kind || ':' || V_Price::numeric(19,0) || ':' || Dt_Acc, ' ') FROM dbo.TmpDVajh "
                                     "WHERE V_Id = %1").arg(call.back.TmpFactorVajhID)),
                 QStringLiteral("0:300:%1").arg(box));
    }

    // A payment (a purchase): no card button or page, the assign's shown.
    void paymentButtons()
    {
        TGetVajhCall call = saleCall();
        call.FactorKind = Type_Factors::F_KH;
        call.GV_VajhKind = GetVajh_VajhKind::VK_R_PV;
        bool card = true, assign = false;
        QString title;
        run(call, [&](TFGetVajh& g) {
            title = g.windowTitle();
            card = g.B_Credit->isVisible() || g.Tabs->isTabVisible(3);
            assign = g.B_Vagozari->isVisible() && g.Tabs->isTabVisible(2);
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(title, QStringLiteral("ثبت پرداخت وجه"));
        QVERIFY(!card);
        QVERIFY(assign);
    }

    // Discount 10 percent of 1,000,000 less 100,000 of line discounts: 90,000, written to
    // the invoice. Commission 2 percent with the overall and line discounts of 50,000 each:
    // 18,000; 18,000 typed with the percent 0 gives 2 percent.
    void discountAndCommission()
    {
        TGetVajhCall call = saleCall();
        Currency discount, commission, percent;
        run(call, [&](TFGetVajh& g) {
            g.Ed_TakhfifPercent->setFocus();
            g.Ed_TakhfifPercent->SetValue(Currency(10));
            key(g, Qt::Key_Return);
            discount = g.Ed_Takhfif->Value();
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(discount, Currency(90000));
        QCOMPARE(text(QStringLiteral("SELECT Un_Takhfif::numeric(19,0) FROM dbo.TmpHFactor WHERE Id = %1").arg(invoice)),
                 QStringLiteral("90000"));

        TGetVajhCall c2 = saleCall();
        c2.TakhfifKala = Currency(50000);
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = 50000 WHERE Id = %1").arg(invoice));
        run(c2, [&](TFGetVajh& g) {
            g.Ed_PorsantPercent->SetValue(Currency(2));
            g.B_PorsantPercent->click();
            commission = g.Ed_PorsantPrice->Value();
            g.Ed_PorsantPrice->SetValue(Currency());
            g.Ed_PorsantPercent->SetValue(Currency());
            g.Ed_PorsantPrice->SetValue(Currency(18000));
            g.CalcPorsant(false);
            percent = g.Ed_PorsantPercent->Value();
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(commission, Currency(18000));
        QCOMPARE(percent, Currency(2));
    }

    // One truncating rule for a service line: 1,010 at 9 percent gives 90, written to the
    // line and the header's sum; the server keeps the payable (FS_TotPrice) and the dialog
    // shows it again after the tax and after an overall discount of 10 percent (101).
    void serviceTax()
    {
        const int fs = text(QStringLiteral("INSERT INTO dbo.TmpH_FS (FS_Kind) VALUES ('1') RETURNING FS_Id")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpD_FS (D_FS_Id, Ks_Code, Ks_SumPrice, Ks_Takhfif) VALUES (%1, 'S1', 1010, 0)").arg(fs));
        TGetVajhCall call = saleCall();
        call.GV_CFK = GetVajh_CallFormKind::CFK_Factor_S;
        call.ServiceKind = Type_FS::S_FS_FO;
        call.TmpFactorId = fs;
        call.SumPrice = Currency(1010);
        call.TakhfifKala = Currency();
        call.CalcTaxEnable = true;
        QString taxed, discounted;
        run(call, [&](TFGetVajh& g) {
            taxed = g.L_SumTax->text() + u'/' + g.Ed_FactorPrice->text();
            g.Ed_TakhfifPercent->setFocus();
            g.Ed_TakhfifPercent->SetValue(Currency(10));
            key(g, Qt::Key_Return);
            discounted = g.Ed_Takhfif->text() + u'/' + g.Ed_FactorPrice->text();
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(taxed, QStringLiteral("90/1,100"));
        QCOMPARE(discounted, QStringLiteral("101/999"));
        QCOMPARE(text(QStringLiteral("SELECT KS_Tax::numeric(19,0) || '/' || h.Fs_Sum_Tax::numeric(19,0) || '/' || h.FS_Takhfif::numeric(19,0) "
                                     "|| '/' || h.FS_TotPrice::numeric(19,0) FROM dbo.TmpD_FS d JOIN dbo.TmpH_FS h ON h.FS_Id = d.D_FS_Id "
                                     "WHERE d.D_FS_Id = %1").arg(fs)),
                 QStringLiteral("90/90/101/999"));
    }

    // The keys of a sale: Shift+3 … Shift+8 go to the closing details' panels (tax,
    // discount, additions, marketer, reference, expense); Enter walks on through them in
    // their order; Ctrl+1 … Ctrl+4 show the money pages, a receipt having no assignment
    // page (Ctrl+3 leaves the page shown).
    void keys()
    {
        TGetVajhCall call = saleCall();
        QStringList walk, pages;
        run(call, [&](TFGetVajh& g) {
            const auto at = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
            for (Qt::Key k : {Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8}) {
                key(g, k, Qt::ShiftModifier);
                walk << at();
            }
            walk << QStringLiteral("|");
            key(g, Qt::Key_3, Qt::ShiftModifier);
            for (int i = 0; i < 3; ++i) {
                key(g, Qt::Key_Return);
                walk << at();
            }
            key(g, Qt::Key_7, Qt::ShiftModifier);
            key(g, Qt::Key_Return);
            walk << at();
            key(g, Qt::Key_8, Qt::ShiftModifier);
            key(g, Qt::Key_Return);
            walk << at();
            for (Qt::Key k : {Qt::Key_2, Qt::Key_1, Qt::Key_4, Qt::Key_3}) {
                key(g, k, Qt::ControlModifier);
                pages << QString::number(g.Tabs->currentIndex());
            }
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(walk.join(u' '), QStringLiteral("Cb_Tax Ed_TakhfifPercent Ed_Afzayandeh Cb_Visitor Ed_RefNu Ed_Hazine | "
                                                 "Ed_TakhfifPercent Ed_Takhfif Ed_Afzayandeh Ed_RefDate B_HazinePayer"));
        QCOMPARE(pages.join(u' '), QStringLiteral("1 0 3 3"));
    }

    // The final balance: previous 100 creditor, invoice 300, money 200 leave 0 with no side.
    void finalBalance()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1; INSERT INTO dbo.TmpDFactor (Id, K_Code, K_Qty1, Price, "
                            "K_Kind) VALUES (%1, 'K2', 1, 300, 'F')").arg(invoice));
        TGetVajhCall call = saleCall();
        call.L_SH_MANDE = Currency(100);
        call.Tashkhis = QStringLiteral("بس");
        QString rest, side = QStringLiteral("x");
        run(call, [&](TFGetVajh& g) {
            QVERIFY(g.SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                                 .price = Currency(200), .description = QStringLiteral("نقد")}));
            rest = g.L_FinalMande->text();
            side = g.L_FinalSide->text();
            key(g, Qt::Key_Escape);
        });
        QCOMPARE(rest, QStringLiteral("0"));
        QCOMPARE(side, QString());
    }

    // A payment that takes more from the cash box than it holds: refused with the
    // shortage message (the list declined), the dialog stays.
    void overdrawnBoxRefused()
    {
        TGetVajhCall call = saleCall();
        call.FactorKind = Type_Factors::F_KH;
        call.GV_VajhKind = GetVajh_VajhKind::VK_R_PV;
        QStringList texts;
        bool open = false;
        run(call, [&](TFGetVajh& g) {
            QVERIFY(g.SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                                 .price = Currency(1000), .description = QStringLiteral("نقد")}));
            g.B_Confirm->click();
            open = g.isVisible();
            g.B_Back->click();
        }, {mrOk, mrNo}, &texts);
        QVERIFY(open);
        QVERIFY2(texts.contains(kMsgVajhShortBalance), qPrintable(texts.join(u'|')));
    }

    // Del asks, then removes every line and the document: the answer says so and the
    // opener's receipt id is 0. A card line has no delete of its own (its card keeps the
    // transaction): only delete all takes it.
    void deleteAll()
    {
        TGetVajhCall call = saleCall();
        int tmp = 0;
        bool cardDelete = true;
        QStringList texts;
        const TGetVajhAnswer a = run(call, [&](TFGetVajh& g) {
            tmp = g.TmpVajhID;
            QVERIFY(g.SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                                 .price = Currency(200), .description = QStringLiteral("نقد")}));
            exec(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, Se_Acc, Dt_Acc) "
                                "VALUES (%1, '4', '0A0B', 100, '30010001', '80020010')").arg(tmp));
            g.RefreshVajhLines();
            key(g, Qt::Key_4, Qt::ControlModifier);
            cardDelete = !g.LinePages->currentWidget()->findChildren<QPushButton*>().isEmpty() || g.G_Credit->isHidden();
            key(g, Qt::Key_Delete);
        }, {mrYes}, &texts);
        QVERIFY(!cardDelete);
        QCOMPARE(a, TGetVajhAnswer::DeleteAll);
        QVERIFY(texts.contains(kMsgGetVajhAskDeleteAll));
        QCOMPARE(call.back.TmpFactorVajhID, 0);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(tmp)), QStringLiteral("0"));
    }

    // The sale return's question on a missing referenced bill (Yes stays on the reference
    // number); a commission without a marketer refused.
    void checksBeforeIssue()
    {
        TGetVajhCall ret = saleCall();
        ret.FactorKind = Type_Factors::F_BFO;
        ret.GV_VajhKind = GetVajh_VajhKind::VK_R_PV;
        QStringList texts;
        bool stayed = false;
        run(ret, [&](TFGetVajh& g) {
            key(g, Qt::Key_S, Qt::ControlModifier);
            stayed = g.isVisible();
            g.B_Back->click();
        }, {mrYes}, &texts);
        QVERIFY(stayed);
        QCOMPARE(texts.value(1), kMsgGetVajhAskRefBill);

        TGetVajhCall sale = saleCall();
        texts.clear();
        run(sale, [&](TFGetVajh& g) {
            g.Ed_PorsantPrice->SetValue(Currency(1000));
            g.B_Confirm->click();
            stayed = g.isVisible();
            g.B_Back->click();
        }, {mrOk}, &texts);
        QVERIFY(stayed);
        QCOMPARE(texts.value(1), kMsgGetVajhNoMarketer);
    }

    // The visitors of the party's region whose agreement covers the invoice date, active
    // ones only; "all" drops the region and keeps the agreements of kinds OC and OT with a
    // wage kind. The chosen visitor goes back with its agreement after OK, and a commission
    // with a visitor chosen is not refused.
    void visitors()
    {
        const int region = text(QStringLiteral("INSERT INTO dbo.Guy_Region (GR_Name, GR_Visitor) VALUES ('شمال', 'V1') "
                                               "RETURNING GR_Id")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.Visitor (V_Code, V_Name, V_IsActive) VALUES ('V1', 'کاوه', true), "
                            "('V2', 'بیژن', false), ('V3', 'سهراب', true); "
                            "INSERT INTO dbo.Guy_Region (GR_Name, GR_Visitor) VALUES ('جنوب', 'V2'), ('غرب', 'V3'); "
                            "INSERT INTO dbo.Visitor_Agreement (V_Code, CalcType, AzDate, TaDate) VALUES "
                            "('V1', 'OC', '2024-07-01', '2024-08-31'), ('V2', 'OC', '2024-07-01', '2024-08-31'), "
                            "('V3', 'OC', '2024-07-01', '2024-08-31'), ('V1', 'OC', '2025-01-01', '2025-02-01')"));
        TGetVajhCall call = saleCall();
        call.RegionID = region;
        QStringList listed, all;
        const TGetVajhAnswer a = run(call, [&](TFGetVajh& g) {
            for (int i = 0; i < g.Cb_Visitor->count(); ++i)
                listed << g.Cb_Visitor->itemData(i).toList().value(0).toString();
            g.Chk_AllVisitors->click();
            for (int i = 0; i < g.Cb_Visitor->count(); ++i)
                all << g.Cb_Visitor->itemData(i).toList().value(0).toString();
            g.Cb_Visitor->setCurrentIndex(all.indexOf(QStringLiteral("V3")));
            g.Ed_PorsantPrice->SetValue(Currency(1000));
            g.B_Confirm->click();
        });
        QCOMPARE(listed, QStringList{"V1"});
        QCOMPARE(all, (QStringList{"V3", "V1"}));
        QCOMPARE(a, TGetVajhAnswer::Ok);
        QCOMPARE(call.result.VisitorCode, QStringLiteral("V3"));
        QCOMPARE(call.result.CalcType, QStringLiteral("OC"));
        QVERIFY(call.result.AgreeID > 0);
        QCOMPARE(call.back.TakhfifPercent, Currency());
    }

    // The panels of each kind by the user's flags (here every flag of the kind's row on but
    // the tax's), the rows' fixed panels, the marketer by kind, the referenced bill for a
    // sale return; the money area by the direction's right to make a new document.
    void panelsAndRights_data()
    {
        QTest::addColumn<int>("kind");        // 0 sale, 1 purchase, 2 sale return, 3 purchase return, 5 sale service
        QTest::addColumn<QString>("shown");   // discount, expense, additions, reference, tax, settlement, marketer, bill
        QTest::newRow("sale") << 0 << "11110110";
        QTest::newRow("purchase") << 1 << "11110000";
        QTest::newRow("sale return") << 2 << "10110011";
        QTest::newRow("purchase return") << 3 << "10110000";
        QTest::newRow("sale service") << 5 << "10010010";
    }
    void panelsAndRights()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        const TAccess kept = UserAccess;
        for (bool TAccess::*f : {&TAccess::User_CanSeeTakhfifKolli_InFo, &TAccess::User_CanSeeFactorHazineh_InFo,
                                 &TAccess::User_CanSeeOU_InFo, &TAccess::User_CanSeeSource_InFo,
                                 &TAccess::User_CanSeeTakhfifKolli_InKH, &TAccess::User_CanSeeFactorHazineh_InKH,
                                 &TAccess::User_CanSeeOU_InKH, &TAccess::User_CanSeeSource_InKh,
                                 &TAccess::User_CanSeeTakhfifKolli_InBFO, &TAccess::User_CanSeeSource_InBFo,
                                 &TAccess::User_CanSeeTakhfifKolli_InBKH, &TAccess::User_CanSeeSource_InBKh,
                                 &TAccess::User_CanSeeTakhfifKolli_InFoS, &TAccess::User_CanSeeSource_InFoS})
            UserAccess.*f = true;
        for (bool TAccess::*f : {&TAccess::User_CanSeeTax_InFo, &TAccess::User_CanSeeTax_InKh, &TAccess::User_CanSeeTax_InBFo,
                                 &TAccess::User_CanSeeTax_InBKh, &TAccess::User_CanSeeTax_InFoS})
            UserAccess.*f = false;
        UserAccess.F_ResidVajh_D.Exclude(FA_New);
        TGetVajhCall call = saleCall();
        const bool receipt = kind == 0 || kind == 3 || kind == 5;
        call.GV_VajhKind = receipt ? GetVajh_VajhKind::VK_R_DV : GetVajh_VajhKind::VK_R_PV;
        if (kind == 5) {
            call.GV_CFK = GetVajh_CallFormKind::CFK_Factor_S;
            call.ServiceKind = Type_FS::S_FS_FO;
            call.TmpFactorId = text(QStringLiteral("INSERT INTO dbo.TmpH_FS (FS_Kind) VALUES ('1') RETURNING FS_Id")).toInt();
        } else {
            call.FactorKind = std::array{Type_Factors::F_Fo, Type_Factors::F_KH, Type_Factors::F_BFO, Type_Factors::F_BKH}[kind];
        }
        QString seen;
        bool money = false;
        run(call, [&](TFGetVajh& g) {
            for (QWidget* w : {static_cast<QWidget*>(g.PTakhfif), static_cast<QWidget*>(g.PHazine), static_cast<QWidget*>(g.POU),
                               static_cast<QWidget*>(g.PRef), static_cast<QWidget*>(g.PTax), g.PTasvieh,
                               static_cast<QWidget*>(g.PMarketer), static_cast<QWidget*>(g.Ed_RefBillNu)})
                seen += w->isVisible() ? u'1' : u'0';
            money = g.PMoney->isEnabled();
            key(g, Qt::Key_Escape);
        });
        UserAccess = kept;
        QCOMPARE(seen, shown);
        QCOMPARE(money, !receipt);
    }
};

QX_TEST_CLASS(TstGetVajh)
#include "tst_get_vajh.moc"
