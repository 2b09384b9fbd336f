// The receipt and payment voucher form as a cashier uses it: the counter-party from the
// picker with its balance, a cash line typed in the cash dialog opened from the kind panel,
// the sums and the party's final balance, the issue by its keys and buttons with the
// voucher and articles it writes, the next number; a bank payment with its fee issued into
// the voucher of the server's rule after the date question; the checks and refusals with
// their texts; the voucher question by the date; the closing rule.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UStatusPopup.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "tests/support/TestOutput.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "treasury/tests/CashLineScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UFraction_Card.h"
#include "treasury/UPurchasep.h"
#include "treasury/UResidVajh.h"
#include "treasury/UResidVajhCaller.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhNaghd.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QDir>
#include <memory>

namespace {

const QString kParty = QStringLiteral("1002000100001");

// A screen that opens the voucher form for its own purpose (bounced cheques, card charging).
class TCallerStandIn : public QWidget, public TResidVajhCaller {
public:
    QList<qint32> taken;
    int closed = 0;
    void TakeResidVajh(CalledResidVajhFormKind, qint32 id) override { taken << id; }
    void ResidVajhClosed(CalledResidVajhFormKind) override { ++closed; }
};

} // namespace

class TstResidVajh : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<TVoucherNumberPeer> voucherPeer_{VoucherNumberPeer()};
    qxtest::Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    qxtest::Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    std::unique_ptr<TFResidVajh> f;
    QString box, bank;
    int picked = 0;
    TSelectTarafHesabOpen lastOpen;
    int vouchersAsked = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // The form of a direction, shown; the picker gives the party.
    void open(Type_ResidVajh kind)
    {
        f.reset();
        qxtest::DialogScript script;
        f = std::make_unique<TFResidVajh>(nullptr, TResidVajhOpen{kind});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
    // A line stored through the parent interface, as the cash dialog hands it over.
    void line(const QString& account, int price, int fee = 0, const QString& ref = {})
    {
        QVERIFY(f->SaveNewVajhNaghd(TCashLine{.account = account, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                              .price = Currency(price), .fee = Currency(fee), .reference = ref,
                                              .description = QStringLiteral("بابت")}));
    }
    // Presses the keys with the dialogs answered in order; the texts shown.
    QStringList press(QKeySequence key, const QList<int>& answers)
    {
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keySequence(f.get(), key);
        QApplication::processEvents();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        return script.Texts();
    }
    // The form opened by another screen with its contract; the texts it showed on opening.
    QStringList openCalled(TPropertyResidVajh p)
    {
        p.RV_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes;
        f.reset();
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f = std::make_unique<TFResidVajh>(nullptr, TResidVajhOpen{Type_ResidVajh::R_DV, p});
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        return script.Texts();
    }
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckChequeHolders"}),
                 QString());
    }
    QString articles(int number)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                   "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'VAJH' AND l.DocId = %1").arg(number));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("residvajh"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_ResidVajh_P"});
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00001', 'آرش'); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) "
            "  SELECT '00001', Acc_Code, P_Code FROM dbo.Accounting_Code WHERE Acc_Code = '1002000100001'; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', "
            "  Acc_AsnadDaryafty = NULL; "
            "UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = '60020006';"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق يک')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            ++picked;
            lastOpen = o;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("00001");
            v.TH_Name = QStringLiteral("آرش");
            v.TH_Tell = QStringLiteral("021-555");
            v.TH_Dem_AccCode = kParty;
            return v;
        };
        VoucherNumberPeer() = [this](QWidget*) -> std::optional<int> {
            ++vouchersAsked;
            return std::nullopt;
        };
    }
    void cleanupTestCase()
    {
        f.reset();
        w.reset();
    }
    void init()
    {
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        vouchersAsked = 0;
    }

    // A cash receipt of 1,000,000 into the cash box: the picker on buyers under the
    // creditors' heading, F2 the kind panel, its cash button the cash dialog; the sums and
    // the final balance; Ctrl+S issues: the message with both numbers, the voucher and its
    // articles under one link, the checks empty, the temporary document gone, the activity
    // row, a new document with the next number.
    void cashReceipt()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh"));
        picked = 0;
        open(Type_ResidVajh::R_DV);
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت دريافت وجه"));
        QCOMPARE(picked, 1);
        QCOMPARE(lastOpen.kindIndex, 0);
        QCOMPARE(lastOpen.demandCode, CompanyOptions().Acc_Bestan);
        QCOMPARE(f->L_Name->text(), QStringLiteral("آرش"));
        QCOMPARE(f->L_AccCode->text(), kParty);
        QVERIFY(f->L_MandehSide->text().isEmpty());
        const int number = f->EdNumber->text().toInt();
        QVERIFY(number >= 1);
        const int tmp = f->TmpVajhID;

        // F2 without a kind: the kind panel; its cash button opens the dialog, in which the
        // cash box is chosen (F2), the amount typed and saved, then Esc.
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keyClick(f.get(), Qt::Key_F2);
        QVERIFY(f->PKind->isVisible());
        QVERIFY(!f->cxGrid1->isEnabled());
        qxtest::DialogScript script;
        QString title;
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFVajhNaghd&>(d);
            title = c.windowTitle();
            QApplication::setActiveWindow(&c);
            QTest::keyClick(&c, Qt::Key_F2);
            QApplication::processEvents();
            c.CxPrice->setFocus();
            QTest::keyClicks(c.CxPrice, QStringLiteral("1000000"));
            c.cxVajhDesk->setText(QStringLiteral("بابت فاکتور"));
            QTest::mouseClick(c.BtnSaveInResidVajh, Qt::LeftButton);
            QTest::keyClick(&c, Qt::Key_Escape);
        });
        QTest::mouseClick(f->B_KindNaghd, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(title, QStringLiteral("دريافت وجه نقد"));
        QVERIFY(!f->PKind->isVisible());
        QCOMPARE(f->MsNaghd.RecordCount(), 1);
        QCOMPARE(f->L_SumNaghd->text(), QStringLiteral("1,000,000"));
        QCOMPARE(f->L_Tot->text(), QStringLiteral("1,000,000"));
        QCOMPARE(f->L_Net->text(), QStringLiteral("1,000,000"));
        QCOMPARE(f->L_Final->text(), QStringLiteral("1,000,000"));
        QCOMPARE(f->L_FinalSide->text(), QStringLiteral("بس"));
        QCOMPARE(f->L_Items->text(), QStringLiteral("تعداد اقلام : 1"));

        const QStringList shown = press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(kMsgVajhIssued + QString::number(number) + QStringLiteral("\r") + kMsgVajhIssuedVoucher),
                 qPrintable(shown[0]));
        QCOMPARE(text(QStringLiteral("SELECT Type_Vajh || '/' || Tot_Vajh::numeric(19,0) || '/' || Acc_TarafHesab FROM dbo.H_Vajh "
                                     "WHERE Nu_Vajh = %1").arg(number)),
                 QStringLiteral("0/1000000/%1").arg(kParty));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_Vajh d JOIN dbo.H_Vajh h ON h.Id_Vajh = d.Id_Vajh "
                                     "WHERE h.Nu_Vajh = %1").arg(number)),
                 QStringLiteral("1"));
        QCOMPARE(articles(number), QStringLiteral("%1:1000000:0 %2:0:1000000").arg(box, kParty));
        checksHold();
        // The issue committed without the disk wait inside its locks and waited after them:
        // the session's own setting is as it was.
        QCOMPARE(FDM1->MSConnection1.ExecScalar(QStringLiteral("SHOW synchronous_commit")).toString(), QStringLiteral("on"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(tmp)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity u WHERE to_jsonb(u)::text LIKE '%دريافت وجه%'")),
                 QStringLiteral("1"));
        // A new document, the next number, no counter-party; the picker does not reopen.
        QVERIFY(f->TmpVajhID != tmp);
        QCOMPARE(f->EdNumber->text(), QString::number(number + 1));
        QVERIFY(f->L_Name->text().isEmpty());
        QCOMPARE(picked, 1);
    }

    // A cash payment as a cashier types it: F2 with no kind chosen opens the kind panel, its
    // cash button the cash dialog, in which F2 takes the cash box and the amount is typed
    // and saved; Ctrl+S issues a payment whose articles take the amount out of the box.
    void paymentByKeys()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh"));
        open(Type_ResidVajh::R_PV);
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keyClick(f.get(), Qt::Key_F2);
        QVERIFY(f->PKind->isVisible());
        qxtest::DialogScript script;
        script.Do(qxtest::TypeCashLine(QStringLiteral("250000")));
        QTest::mouseClick(f->B_KindNaghd, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(f->MsNaghd.RecordCount(), 1);
        QCOMPARE(f->L_Tot->text(), QStringLiteral("250,000"));
        const int number = f->EdNumber->text().toInt();
        const QStringList shown = press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QVERIFY2(shown.value(0).startsWith(kMsgVajhIssued + QString::number(number)), qPrintable(shown.join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT Type_Vajh || '/' || Tot_Vajh::numeric(19,0) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(number)),
                 QStringLiteral("1/250000"));
        QCOMPARE(articles(number), QStringLiteral("%1:250000:0 %2:0:250000").arg(kParty, box));
        checksHold();
    }

    // A bank payment of 2,000,000 with a fee of 15,000, dated yesterday: the voucher question
    // (No: the server's rule), the button clicked; the articles with the charge account.
    // A receipt's card page and kind button: the card dialog titled for the voucher form,
    // handed the document and the party; the card lines listed on the card page after it.
    void cardPage()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh"));
        open(Type_ResidVajh::R_DV);
        QVERIFY(f->Tabs->isTabEnabled(3));
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keyClick(f.get(), Qt::Key_F2);
        QVERIFY(f->B_KindCredit->isEnabled());
        qxtest::DialogScript script;
        QString title, code;
        int tmp = 0;
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFFraction_Card&>(d);
            QApplication::setActiveWindow(&c);
            title = c.windowTitle();
            code = c.Cx_Code->text();
            tmp = c.TmpVajhID;
            exec(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Desc, Se_Acc, Dt_Acc) "
                                "VALUES (%1, '4', '0A0B', 700, 'کارت', '30010001', '80020010')").arg(c.TmpVajhID));
            QTest::keyClick(&c, Qt::Key_Escape);
        });
        QTest::mouseClick(f->B_KindCredit, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(title, QStringLiteral("کسر وجه از کارت اعتباري يا هديه"));
        QCOMPARE(code, QStringLiteral("00001"));
        QCOMPARE(tmp, f->TmpVajhID);
        QCOMPARE(f->Tabs->currentIndex(), 3);
        QCOMPARE(f->MsCredit.RecordCount(), 1);
        QCOMPARE(f->L_SumCredit->text(), QStringLiteral("700"));

        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh"));
        f->RefreshVajhLines();
        open(Type_ResidVajh::R_PV);
        // A payment's fourth tab is its assignments'; it has no card deductions.
        QCOMPARE(f->Tabs->tabText(3), QStringLiteral("Ctrl+4  واگذاري"));
        QVERIFY(f->B_KindCredit->isHidden());
    }

    void bankPayment()
    {
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        open(Type_ResidVajh::R_PV);
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت پرداخت وجه"));
        QCOMPARE(lastOpen.kindIndex, 1);
        QCOMPARE(lastOpen.demandCode, CompanyOptions().Acc_Bedeh);
        line(bank, 2000000, 15000);
        QCOMPARE(f->L_Tot->text(), QStringLiteral("2,000,000"));
        QCOMPARE(f->L_FinalSide->text(), QStringLiteral("بد"));
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-1)));
        const int number = f->EdNumber->text().toInt();
        // The SMS service sends the payments' texts: the question, then the text of kind 4.
        qxtest::Kept<TAutoSmsPeer> sms(AutoSmsPeer());
        QList<TAutoSmsDoc> sent;
        AutoSmsPeer() = {.autoSend = [](int kind) { return kind == 4; },
                         .send = [&](const TAutoSmsDoc& d) {
                             sent << d;
                             return true;
                         }};
        qxtest::DialogScript script;
        script.Answer(mrNo).Answer(mrOk).Answer(mrYes);
        QTest::mouseClick(f->B_Sodor, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.Texts().value(0), kMsgVajhAskVoucherByDate);
        QVERIFY(script.Texts().value(1).startsWith(kMsgVajhIssued + QString::number(number)));
        QCOMPARE(script.Texts().value(2), kMsgAskSendSms);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].kind, 4);
        QCOMPARE(sent[0].partyCode, QStringLiteral("00001"));
        QCOMPARE(sent[0].number, number);
        QCOMPARE(vouchersAsked, 0);
        const QString charge = text(QStringLiteral("SELECT Acc_Code FROM dbo.Accounting_Code WHERE P_Code = '80020003' "
                                                   "AND Acc_Name LIKE '%ملت%'"));
        QVERIFY(!charge.isEmpty());
        const QString a = articles(number);
        QVERIFY2(a.contains(QStringLiteral("%1:2000000:0").arg(kParty)) && a.contains(QStringLiteral("%1:0:2000000").arg(bank))
                     && a.contains(QStringLiteral("%1:15000:0").arg(charge)) && a.contains(QStringLiteral("%1:0:15000").arg(bank)),
                 qPrintable(a));
        checksHold();
    }

    // The checks in their order with their texts, and the refusals of the procedure: nothing
    // to issue; no number; a number of 0; a taken number answered with the next free one; the
    // discount question (No stops); a discount without the discount account (the client's
    // check first).
    void refusals()
    {
        open(Type_ResidVajh::R_DV);
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{kMsgIssueNoLines});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->B_Back));
        line(box, 5000);
        f->EdNumber->clear();
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{kMsgVajhNoNumber});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdNumber));
        f->EdNumber->setText(QStringLiteral("0"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{kMsgVajhNotPositive});
        const int next = text(QStringLiteral("SELECT dbo.NextVajhNumber()")).toInt();
        f->EdNumber->setText(QString::number(next - 1));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{VajhIssueText(-2, false) + QString::number(next)});
        QCOMPARE(f->EdNumber->text(), QString::number(next));

        f->EdTakhfif->setFocus();
        QTest::keyClicks(f->EdTakhfif, QStringLiteral("50x0"));
        QTest::keyClick(f->EdTakhfif, Qt::Key_Return);
        QCOMPARE(f->L_Tot->text(), QStringLiteral("5,500"));
        QCOMPARE(f->L_Net->text(), QStringLiteral("5,000"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrNo}), QStringList{kMsgVajhAskDiscount});
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = NULL"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrYes, mrOk}),
                 (QStringList{kMsgVajhAskDiscount, VajhIssueText(-8, false)}));
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014'"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(next)), QStringLiteral("0"));
        QStringList ok = press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrYes, mrOk});
        QCOMPARE(ok.size(), 2);
        QVERIFY(ok[1].startsWith(kMsgVajhIssued + QString::number(next)));
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(next)),
                 QStringLiteral("5500"));
        checksHold();

        // A payment that would overdraw the cash box while the cash option is on: the
        // balance text, then the question of the shortage list; nothing issued.
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        open(Type_ResidVajh::R_PV);
        line(box, 900000000);
        const int pnum = f->EdNumber->text().toInt();
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk, mrNo}), (QStringList{kMsgVajhShortBalance, kMsgVajhAskShortList}));
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = NULL"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(pnum)), QStringLiteral("0"));
    }

    // The voucher question by the date: off with the own-voucher option or today's date;
    // its two texts; Yes opens the voucher dialog (here cancelled: nothing issued); Shift+S
    // the dialog without a question; today plus two days asks nothing, plus three asks.
    void voucherQuestion()
    {
        open(Type_ResidVajh::R_DV);
        line(box, 7000);
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-3)));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrYes}), QStringList{kMsgVajhAskVoucherByDate});
        QCOMPARE(vouchersAsked, 1);
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_P), {mrYes}), QStringList{kMsgVajhAskVoucherByDatePrint});
        QCOMPARE(vouchersAsked, 2);
        QCOMPARE(press(QKeySequence(Qt::SHIFT | Qt::Key_S), {}), QStringList{});
        QCOMPARE(vouchersAsked, 3);
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(3)));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrYes}), QStringList{kMsgIssueFutureDate});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdTarikh));
        QCOMPARE(vouchersAsked, 3);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(f->TmpVajhID)), QStringLiteral("1"));
    }

    // Ctrl+P on a voucher dated three days ago, the own-voucher option off: Yes to the date
    // question chooses the accounting voucher and issues into it without printing; No issues
    // into the server's voucher and prints.
    void printQuestion_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("a voucher chosen: not printed") << true;
        QTest::newRow("the server's voucher: printed") << false;
    }
    void printQuestion()
    {
        QFETCH(bool, choose);
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        const int chosen = text(QStringLiteral("SELECT coalesce(max(M_Num), 0) + 1 FROM dbo.HeadS")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (%1, localtimestamp(0))").arg(chosen));
        qxtest::Kept<TVoucherNumberPeer> peer(VoucherNumberPeer());
        VoucherNumberPeer() = [chosen](QWidget*) { return std::optional<int>(chosen); };
        open(Type_ResidVajh::R_DV);
        line(box, 8000);
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-3)));
        const int number = f->EdNumber->text().toInt();
        int previews = 0;
        qxtest::DialogScript script;
        script.Answer(choose ? mrYes : mrNo).Answer(mrOk);
        if (!choose)
            script.Do([&](QDialog& d) {
                ++previews;
                d.done(mrCancel);
            });
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.PendingAnswers(), 0);
        QCOMPARE(script.Texts().value(0), kMsgVajhAskVoucherByDatePrint);
        QVERIFY(script.Texts().value(1).startsWith(kMsgVajhIssued + QString::number(number)));
        QCOMPARE(previews, choose ? 0 : 1);
        const int into = text(QStringLiteral("SELECT h.M_Num FROM dbo.H_Vajh v JOIN dbo.HeadS h ON h.A_Num = v.S_A_Num "
                                             "WHERE v.Nu_Vajh = %1").arg(number)).toInt();
        QCOMPARE(into == chosen, choose);
        checksHold();
    }

    // Issue and print with the settings: the due-date average of lines due 30 and 10 days
    // after the voucher date with 1,000,000 and 3,000,000 is 15 days; the voucher's page.
    // F5 and the menu item hand the lines on screen to the averaging form on its cheque
    // page, averaged about today: 1,000,000 at +30 days and 3,000,000 at +10, 15 days.
    void averaging()
    {
        RegisterPurchasepScreen();
        open(Type_ResidVajh::R_DV);
        const QDate today = sys::Clock::Today();
        for (const auto& [days, price] : {std::pair{30, 1000000}, std::pair{10, 3000000}})
            QVERIFY(f->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(today.addDays(days), QTime(0, 0)),
                                                  .price = Currency(price), .description = QStringLiteral("بابت")}));
        QStringList seen;
        auto look = [&](QDialog& d) {
            auto* p = qobject_cast<TFPurchasep*>(&d);
            QVERIFY(p);
            seen << p->PageControl->currentWidget()->objectName() << p->L_TEDAD->text() << p->L_MABLAGH->text()
                 << p->L_T_ROZ->text() << p->M_DATE_RAS->text();
            d.reject();
        };
        const QStringList once{"Tb_Cheqe", "2", "4,000,000", "15", DateToFarsiStr(today.addDays(15))};
        qxtest::DialogScript s;
        s.Do(look);
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keyClick(f.get(), Qt::Key_F5);
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        QCOMPARE(seen, once);
        seen.clear();
        s.Do(look);
        QTest::mouseClick(f->B_Ras, Qt::LeftButton);
        QCOMPARE(seen, once);
        seen.clear();
        s.Do(look);
        f->A_Ras->trigger();
        QCOMPARE(seen, once);
        QVERIFY(s.Unexpected().isEmpty());
    }

    void printedVoucher()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        open(Type_ResidVajh::R_DV);
        const QDate today = sys::Clock::Today();
        for (const auto& [days, price] : {std::pair{30, 1000000}, std::pair{10, 3000000}})
            QVERIFY(f->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(today.addDays(days), QTime(0, 0)),
                                                  .price = Currency(price), .description = QStringLiteral("بابت")}));
        f->PrintOptionsDialog = [](TFResidVajh::TPrintOption& o) {
            o.DoPrintHeader = false;
            o.DoPrintRaas = true;
            return true;
        };
        const int number = f->EdNumber->text().toInt();
        QStringList texts;
        qxtest::DialogScript s;
        s.Answer(mrOk).Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.name + u'=' + i.text;
            if (!rep.Prepared().pages.isEmpty())
                report::RenderPageImage(rep.Prepared().pages.first(), 96)
                    .save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("receipt-voucher.png")));
            d.done(mrCancel);
        });
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        QCOMPARE(s.PendingAnswers(), 0);
        const QString all = texts.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("MNumber=شماره : %1").arg(number)), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("RDay=15")), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("RDate=") + DateToFarsiStr(today.addDays(15))), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("MTitle=رسيد دريافت وجه")), qPrintable(all));
    }

    // Opened by another screen: an invoice's settlement hands over the party and the
    // invoice's amount; the picker does not open, the description names the invoice; the
    // issue writes the link row (the smaller of the total and the amount), marks the
    // invoice and closes the form. A branch's money refuses a total other than the amount
    // sent and marks the branch row; the counter-party handed over as an account.
    void caller()
    {
        exec(QStringLiteral("DELETE FROM dbo.H_FO; INSERT INTO dbo.H_FO (NuFO) VALUES (71); DELETE FROM branch.BrPVajh; "
                            "INSERT INTO branch.BrPVajh (BrP_RowID, BrPv_sPrice) VALUES (5, 4000)"));
        TPropertyResidVajh p;
        p.RV_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes;
        p.RV_CFK = CalledResidVajhFormKind::CF_VajhFactor;
        p.RV_TK = CalledResidVajhTarafKind::CRT_GuyCode;
        p.TRV_GuyCode = QStringLiteral("00001");
        p.Nu_CalledForm = 71;
        p.TRV_Price = Currency(6000);
        p.CalledFromFFo = true;
        picked = 0;
        QCOMPARE(openCalled(p), QStringList{});
        QCOMPARE(picked, 0);
        QVERIFY(f->PIssue->isVisible());
        QVERIFY(!f->PConfirm->isVisible());
        QVERIFY(!f->B_Taraf->isEnabled());
        QCOMPARE(f->L_AccCode->text(), kParty);
        QCOMPARE(f->EdDesc->text(), QStringLiteral("وجه بابت فاکتور فروش شماره 71 از آرش"));
        line(box, 10000);
        QCOMPARE(f->L_CallerRest->text(), QStringLiteral("مبلغ مانده : -4,000"));
        const int number = f->EdNumber->text().toInt();
        QStringList shown = press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QVERIFY(shown.value(0).startsWith(kMsgVajhIssued + QString::number(number)));
        QCOMPARE(text(QStringLiteral("SELECT Nu_Money FROM dbo.H_FO WHERE NuFO = 71")), QString::number(number));
        QCOMPARE(text(QStringLiteral("SELECT HowMoney::numeric(19,0) FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = %1").arg(number)),
                 QStringLiteral("6000"));
        QTRY_VERIFY(!f->isVisible());

        TPropertyResidVajh b;
        b.RV_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes;
        b.RV_CFK = CalledResidVajhFormKind::CF_BRVajh;
        b.RV_TK = CalledResidVajhTarafKind::CRT_AccCode;
        b.TRV_AccCode = kParty;
        b.Nu_CalledForm = 5;
        b.TRV_Price = Currency(4000);
        QCOMPARE(openCalled(b), QStringList{});
        QCOMPARE(f->L_Name->text(), QStringLiteral("آرش"));
        QVERIFY(!f->EdTakhfif->isEnabled());
        line(box, 3000);
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}),
                 QStringList{QStringLiteral("مبلغ وجه دریافتی با میلغ رسید شده از شعبه یکسان نیست\rمبلغ وجه دریافتی از شعبه 4,000 میباشد")});
        line(box, 1000);
        const int second = f->EdNumber->text().toInt();
        shown = press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QVERIFY(shown.value(0).startsWith(kMsgVajhIssued + QString::number(second)));
        QCOMPARE(text(QStringLiteral("SELECT BrPv_LastState || '/' || cntDVajhID FROM branch.BrPVajh WHERE BrP_RowID = 5")),
                 QStringLiteral("A/%1").arg(second));
        exec(QStringLiteral("DELETE FROM dbo.H_FO WHERE NuFO = 71"));   // a bare invoice row, without its postings
        checksHold();
        QTRY_VERIFY(!f->isVisible());

        // A temporary document handed over is continued with its lines.
        const int kept = text(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        exec(QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 2500, now()::timestamp, 'x', '%2', '%3')").arg(kept).arg(kParty, box));
        b.RV_CFK = CalledResidVajhFormKind::CF_ChargeForm;
        b.TRV_TmpVajhId = kept;
        f.reset();
        f = std::make_unique<TFResidVajh>(nullptr, TResidVajhOpen{Type_ResidVajh::R_DV, b});
        QCOMPARE(f->TmpVajhID, kept);
        QCOMPARE(f->L_SumNaghd->text(), QStringLiteral("2,500"));
        f->CloseFromType = TFResidVajh::CF_DontDelTemp;
        f.reset();
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(kept));
    }

    // The counter-party handed over as a party without an account under its heading (the
    // text, nothing taken) and as an employee (the account under the receipt's heading, no
    // credit).
    void handedOver()
    {
        exec(QStringLiteral(
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00002', 'بي حساب'); "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100077', 'بهرام') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_Tel) VALUES ('100001', 'بهرام', '0912'); "
            "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) SELECT '100001', Acc_Bestan, '1002000100077' "
            "FROM dbo.AutoCode"));
        TPropertyResidVajh p;
        p.RV_TK = CalledResidVajhTarafKind::CRT_GuyCode;
        p.TRV_GuyCode = QStringLiteral("00002");
        QCOMPARE(openCalled(p), QStringList{QStringLiteral(
                                    "براي شخص يا شرکت انتخاب شده کد حسابداري مناسب ايجاد نشده است. لطفا\" شخص ديگري را انتخاب نماييد")});
        QCOMPARE(f->L_AccCode->text(), QString());
        QCOMPARE(f->CodeTarafHesabResidVajh, TFResidVajh::Ct_NonSelected);
        p.RV_TK = CalledResidVajhTarafKind::CRT_PersonnelCode;
        p.TRV_PerCode = QStringLiteral("100001");
        qxtest::Kept<QString> heading{&TCompanyOptions::Acc_Bestan};
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, text(QStringLiteral("SELECT Acc_Bestan FROM dbo.AutoCode")));
        const QStringList shown = openCalled(p);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'|')));
        QCOMPARE(f->CodeTarafHesabResidVajh, TFResidVajh::Ct_PersonnelCode);
        QCOMPARE(f->L_AccCode->text(), QStringLiteral("1002000100077"));
        QCOMPARE(f->L_Code->text(), QStringLiteral("100001"));
        QCOMPARE(f->L_Tel->text(), QStringLiteral("0912"));
        QCOMPARE(f->L_Credit->text(), QString());
        QVERIFY(f->B_Other->isEnabled());
        f.reset();
    }

    // The confirm page of a caller that lets the form only collect the lines (bounced
    // cheques: TmpSerry_CallForm 1): the caller waits disabled; a second opening is refused
    // while one is open; a total of 0 acts as cancel and hands nothing back; a confirmed
    // document is handed to the caller and kept; Esc with lines asks and discards.
    void confirmPage()
    {
        TCallerStandIn caller;
        caller.show();
        TPropertyResidVajh p;
        p.RV_CFK = CalledResidVajhFormKind::CF_ReturnCheqe;
        p.TmpSerry_CallForm = 1;
        p.RV_TK = CalledResidVajhTarafKind::CRT_AccCode;
        p.TRV_AccCode = kParty;
        p.TRV_Price = Currency(7000);
        f.reset();
        auto openIt = [&] {
            qxtest::DialogScript script;
            QPointer<TFResidVajh> r = OpenResidVajhFor(&caller, TResidVajhOpen{Type_ResidVajh::R_DV, p});
            [&] { QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|'))); }();
            return r;
        };
        QPointer<TFResidVajh> r = openIt();
        QVERIFY(r);
        QVERIFY(QTest::qWaitForWindowExposed(r.data()));
        QVERIFY(!caller.isEnabled());
        QVERIFY(r->PConfirm->isVisible());
        QVERIFY(!r->PIssue->isVisible());
        QVERIFY(!r->B_Taraf->isEnabled());
        QCOMPARE(r->L_AccCode->text(), kParty);
        QCOMPARE(r->L_CallerPrice->text(), QStringLiteral("مبلغ فاکتور : 7,000"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QVERIFY(!OpenResidVajhFor(&caller, TResidVajhOpen{Type_ResidVajh::R_DV, p}));
            QCOMPARE(script.Texts(), QStringList{kMsgVajhOneAtATimeCaller});
        }
        int first = r->TmpVajhID;
        QTest::mouseClick(r->B_Confirm, Qt::LeftButton);
        QTRY_VERIFY(!r);
        QVERIFY(caller.isEnabled());
        QCOMPARE(caller.taken, QList<qint32>{});
        QCOMPARE(caller.closed, 1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(first)), QStringLiteral("0"));

        r = openIt();
        QVERIFY(r);
        QVERIFY(r->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                              .price = Currency(7000), .fee = Currency(), .reference = {}, .description = QStringLiteral("بابت")}));
        QCOMPARE(r->L_CallerRest->text(), QStringLiteral("مبلغ مانده : 0"));
        first = r->TmpVajhID;
        {
            qxtest::DialogScript script;
            QApplication::setActiveWindow(r.data());
            r->cxGrid1->setFocus();
            QTest::keySequence(r.data(), QKeySequence(Qt::CTRL | Qt::Key_S));
            QTRY_VERIFY(!r);
            QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'|')));
        }
        QCOMPARE(caller.taken, QList<qint32>{first});
        QCOMPARE(caller.closed, 2);
        QVERIFY(caller.isEnabled());
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(first)),
                 QStringLiteral("7000"));
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(first));

        r = openIt();
        QVERIFY(r);
        QVERIFY(r->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                              .price = Currency(100), .fee = Currency(), .reference = {}, .description = QStringLiteral("بابت")}));
        first = r->TmpVajhID;
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            QApplication::setActiveWindow(r.data());
            r->cxGrid1->setFocus();
            QTest::keyClick(r.data(), Qt::Key_Escape);
            QTRY_VERIFY(!r);
            QCOMPARE(script.Texts(), QStringList{kMsgVajhAskClose});
        }
        QCOMPARE(caller.taken.size(), 1);
        QCOMPARE(caller.closed, 3);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(first)), QStringLiteral("0"));
    }

    // Closing: with lines it asks (No keeps the form and refuses a pending lock), during the
    // automatic lock the document is left unfinished; an empty document is discarded.
    // The other-features menu's status popup: Ctrl+F10 hands the counter-party (code, name,
    // account) to the party page; the bank estimate opens the bank page.
    void statusPopup()
    {
        qxtest::Kept<TStatusPopupPeer> peer(StatusPopupPeer());
        QList<TPartyStatus> parties;
        int banks = 0;
        StatusPopupPeer().party = [&](QWidget*, const TPartyStatus& p) { parties << p; };
        StatusPopupPeer().bank = [&](QWidget*) { ++banks; };
        open(Type_ResidVajh::R_DV);
        QVERIFY(f->A_Summary->isEnabled() && f->A_BankEstimate->isEnabled());
        QTest::keyClick(f.get(), Qt::Key_F10, Qt::ControlModifier);
        QCOMPARE(parties.size(), 1);
        QCOMPARE(parties.first().code, QStringLiteral("00001"));
        QCOMPARE(parties.first().name, QStringLiteral("آرش"));
        QCOMPARE(parties.first().account, kParty);
        f->A_BankEstimate->trigger();
        QCOMPARE(banks, 1);
    }

    void closing()
    {
        open(Type_ResidVajh::R_DV);
        line(box, 3000);
        const int tmp = f->TmpVajhID;
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            LockState().CanBeLock = true;
            f->close();
            QCOMPARE(script.Texts(), QStringList{kMsgVajhAskClose});
            QVERIFY(f->isVisible());
            QVERIFY(!LockState().CanBeLock);
        }
        LockState().CanBeLock = true;
        LockState().AutoLock = true;
        f->close();
        LockState().AutoLock = false;
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(tmp)), QStringLiteral("1"));
        open(Type_ResidVajh::R_PV);
        const int empty = f->TmpVajhID;
        f->close();
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(empty)), QStringLiteral("0"));
    }
};

QX_TEST_CLASS(TstResidVajh)
#include "tst_resid_vajh.moc"
