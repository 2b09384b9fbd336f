// The automatic accounting operations and the posted-operation editor as a clerk drives
// them: the automatic descriptions as a table; an expense paid from the only cash box
// (F2 chooses it), posted with its message, activity and the page's reset, refused by the
// balance with the typed values kept; the set-up messages of missing headings and the
// refusal of a kind without its right; the date question (Yes then Cancel posts nothing and
// keeps the page; never asked with the own-voucher option); the print given the posting's
// DS_ID; the bank charge shown only for an expense from a bank; the bank-to-bank
// destination without its source; the account-to-account picker refusing the same
// account; a heading created from the page; and the editor opened from the viewer on a
// posting: codes in the labels, the posted amount counted back into the balance, posted
// again into its voucher under its number or into another one named, a refused posting
// leaving the old one, a final voucher refusing it, no editor without the kind's new right.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UYearRule.h"
#include "ledger/UView_DirectInsanad.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UDirectSabteInSanad_NE.h"
#include "treasury/UTreasury.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <utility>

using namespace qxtest;
using K = KindOfFormDirectSabtInSanad;

namespace {

const QString kExpense = QStringLiteral("80010001");
const QString kMsgNoRight = QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد");

} // namespace

class TstDirectScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<TVoucherNumberPeer> voucherPeer_{VoucherNumberPeer()};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    Kept<bool> cashAlert_{&TCompanyOptions::AlertOnNegativeChash}, bankAlert_{&TCompanyOptions::AlertOnNegativeBank};
    std::unique_ptr<TFDirectSabteInSanad> f;
    QString box, bank1, bank2, heading, income;
    std::optional<int> voucherAnswer;
    int vouchersAsked = 0;
    QList<TTarafHesabValue> picks;
    int picked = 0;
    QString optionAtPick;   // a company option as the picker found it

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }
    void rights(std::initializer_list<const char*> entries) { w->LoggedIn(QStringLiteral("5001"), entries); }
    void allRights()
    {
        rights({"FR_Direct_Hazineh", "FR_Direct_Daramad", "F_SabtS2B", "F_SabtB2B", "F_SabtB2S", "F_SabtS2S", "F_SabtH2H",
                "F_Sandogh", "F_Bank", "F_Hazineh", "F_Daramad"});
    }
    void open()
    {
        f = std::make_unique<TFDirectSabteInSanad>();
        f->resize(900, 560);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
    }
    // The keys pressed on the form with the dialogs answered in order; the texts shown.
    QStringList press(QKeySequence key, const QList<int>& answers = {}, QWidget* on = nullptr)
    {
        DialogScript script;
        for (int a : answers)
            script.Answer(a);
        QWidget* target = on ? on : f.get();
        QApplication::setActiveWindow(target);
        QTest::keySequence(target, key);
        QApplication::processEvents();
        closePopups();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        return script.Texts();
    }
    static void closePopups()
    {
        for (auto* box : QApplication::allWidgets())
            if (auto* c = qobject_cast<QComboBox*>(box))
                c->hidePopup();
    }
    // The heading chosen in its look-up by Enter.
    void chooseHeading(const QString& acc)
    {
        QVERIFY(f->LU_MoeinCode->SetKeyValue(acc));
        f->LU_MoeinCode->setFocus();
        QTest::keyClick(f->LU_MoeinCode, Qt::Key_Return);
        QCOMPARE(f->LbMoeinCode->text(), acc);
    }
    // Ctrl+P on `w` with the message answered and the preview closed: the messages, and the
    // posting's number and amount as the report printed them.
    std::pair<QStringList, QStringList> savePrinted(QWidget* w)
    {
        Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        QStringList printed;
        DialogScript script;
        script.Answer(mrOk).Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    if (i.name == u"MNu" || i.name == u"MPrice")
                        printed << i.text;
            d.done(mrCancel);
        });
        QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_P));
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        return {script.Texts(), printed};
    }
    // What the counter-party picker returns for an account.
    static TTarafHesabValue pick(const QString& code, const QString& name)
    {
        TTarafHesabValue v;
        v.TH_SelectedKind = SK_AccCode;
        v.TH_Name = name;
        v.TH_Dem_AccCode = code;
        return v;
    }
    // The expense page with the heading chosen (Enter in its look-up), the cash box by F2,
    // the amount typed.
    void expense(const QString& amount)
    {
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        chooseHeading(heading);
        press(QKeySequence(Qt::Key_F2));
        QCOMPARE(f->LbCodeTarafHesab->text(), box);
        QVERIFY(f->cxCurrencyEdit1->hasFocus());
        f->cxCurrencyEdit1->selectAll();
        QTest::keyClicks(f->cxCurrencyEdit1, amount);
    }
    QString posted()
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(D_Kind || ':' || D_Nu || ':' || D_Price::numeric(19,0) || ':' || "
                                   "Acc_Bedeh || ':' || Acc_Bestan, ' ' ORDER BY DS_ID), '') FROM dbo.DirectInSanad"));
    }
    void fill(const QString& acc, int price)
    {
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sabte_DirectInSanad(D_Kind => 'TD', AccCode_Bedehkar => '%1', "
                                     "AccCode_Bestankar => '%2', Price_Sanad => %3, D_Date => '2024-04-20')")
                          .arg(acc, kExpense)
                          .arg(price)),
                 QStringLiteral("1"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("directscreens"));
        allRights();
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
        sys::Clock::SetFixed(QDateTime(QDate(2024, 4, 20), QTime(10, 0)));   // 1403/02/01
        exec(QStringLiteral(
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', "
            "  Acc_Hazine = '80020001', Acc_Daramad = '60020001';"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق مرکزي')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'بانک ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1002', 'بانک صادرات', 'مرکزي', '456')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Hazineh('25000', 'هزينه حمل')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Daramad('30000', 'اجاره')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        bank1 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        bank2 = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1002'"));
        heading = text(QStringLiteral("SELECT H_Acc_Code FROM dbo.Hazineh WHERE H_Code = '25000'"));
        income = text(QStringLiteral("SELECT D_Acc_Code FROM dbo.Daramad WHERE D_Code = '30000'"));
        FDM2->RefReshSarfaslCode();
        FDM1->TOptions.Open();   // as the sign-in leaves it
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisHazineh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisDaramad, QStringLiteral("ALL"));
        RegisterDirectSabteInSanadEditor();
        VoucherNumberPeer() = [this](QWidget*) -> std::optional<int> {
            ++vouchersAsked;
            return voucherAnswer;
        };
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            optionAtPick = FDM1->TOptions.Active() ? FDM1->TOptions.FieldByName(u"RepAccount_BdateKind").AsString()
                                                   : QStringLiteral("closed");
            if (picked >= picks.size())
                return std::nullopt;
            return picks[picked++];
        };
    }
    void cleanupTestCase()
    {
        f.reset();
        FDM1->TOptions.Close();
        sys::Clock::SetReal();
        w.reset();
    }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.DirectInSanad; DELETE FROM dbo.UsersActivity"));
        EmptyVoucherStore(co());
        exec(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, "
                            "AlertOnNegativeBank = NULL"));
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        SetCompanyOption(&TCompanyOptions::AlertOnNegativeChash, false);
        SetCompanyOption(&TCompanyOptions::AlertOnNegativeBank, false);
        voucherAnswer.reset();
        vouchersAsked = 0;
        open();
    }

    void descriptions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("result");
        const int th = int(K::Fs_Hazineh), td = int(K::Fs_Daramad);
        QTest::newRow("expense, the word in the name") << th << "هزينه حمل" << "صندوق مرکزي" << " 12 "
                                                       << "هزينه حمل پرداخت شده از صندوق مرکزي در تاريخ (1403/05/10) ش.برگه هزينه { 12 }";
        QTest::newRow("expense, without the word") << th << "حمل" << "صندوق مرکزي" << ""
                                                   << " هزينه حمل پرداخت شده از صندوق مرکزي در تاريخ (1403/05/10)";
        QTest::newRow("income") << td << "اجاره" << "بانک ملت" << "7"
                                << " درآمد اجاره دريافت شده از بانک ملت در تاريخ (1403/05/10) ش.برگه درآمد { 7 }";
        QTest::newRow("cash box to bank") << int(K::Fs_VarizS2B) << "صندوق مرکزي" << "بانک ملت" << "5"
                                          << "انتقال وجه از صندوق  مرکزي به بانک   ملت در تاريخ (1403/05/10) ش.حواله { 5 }";
        QTest::newRow("cash box to bank, no reference") << int(K::Fs_VarizS2B) << "صندوق مرکزي" << "بانک ملت" << ""
                                                        << "انتقال وجه از صندوق  مرکزي به بانک   ملت در تاريخ (1403/05/10)";
        QTest::newRow("bank to cash box") << int(K::Fs_VarizB2S) << "بانک ملت" << "صندوق مرکزي" << "9"
                                          << "انتقال وجه از بانک  ملت به صندوق   مرکزي در تاريخ (1403/05/10) ش.تراکنش { 9 }";
        QTest::newRow("bank to bank, Arabic kaf") << int(K::Fs_VarizB2B) << "بانك ملت" << "بانک صادرات" << ""
                                                  << " انتقال وجه از بانک  ملت به بانک  صادرات در تاريخ (1403/05/10)";
        QTest::newRow("cash box to cash box, empty reference")
            << int(K::Fs_VarizS2S) << "صندوق مرکزي" << "صندوق شعبه" << ""
            << "انتقال وجه از صندوق  مرکزي به صندوق   شعبه در تاريخ (1403/05/10) ش.برگه {  }";
        QTest::newRow("account to account, a blank after the word")
            << int(K::FS_Hesab) << "حساب آرش" << "حساب جاري" << "3"
            << "انتقال وجه از حساب آرش به حساب  جاري در تاريخ (1403/05/10) ش.برگه { 3 }";
        QTest::newRow("account to account, a letter after the word")
            << int(K::FS_Hesab) << "حسابداري" << "آرش" << ""
            << "انتقال وجه از حساب داري به حساب  آرش در تاريخ (1403/05/10)";
    }
    void descriptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, reference);
        QFETCH(QString, result);
        const K k = K(kind);
        const QString date = QStringLiteral("1403/05/10");
        QCOMPARE(k == K::Fs_Hazineh || k == K::Fs_Daramad
                     ? DirectHeadingDescription(k == K::Fs_Daramad, source, destination, date, reference)
                     : DirectTransferDescription(k, source, destination, date, reference),
                 result);
    }

    // An expense from the only cash box: its description built on entering the field,
    // Enter there posts it (the three-line message, the row, the activity); the next entry
    // keeps the counter-account. With the cash option on, more than the box holds is
    // refused with the typed values kept, an empty box with its own text.
    void expenseFromCashBox()
    {
        expense(QStringLiteral("1000"));
        QTest::keyClick(f->cxCurrencyEdit1, Qt::Key_Return);
        QVERIFY(f->Fish->hasFocus());
        QTest::keyClicks(f->Fish, QStringLiteral("12"));
        QTest::keyClick(f->Fish, Qt::Key_Return);
        QVERIFY(f->EdNote->hasFocus());
        QCOMPARE(f->EdNote->text(), QStringLiteral("هزينه حمل پرداخت شده از صندوق مرکزي در تاريخ (1403/02/01) ش.برگه هزينه { 12 }"));
        QVERIFY(!f->PBCost->isVisible());
        DialogScript script;
        script.Answer(mrOk);
        QTest::keyClick(f->EdNote, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("ثبت مورد نظر به درستي انجام شد\rشماره سند = 1\r شماره   ثبت هزينه = 1")});
        QCOMPARE(posted(), QStringLiteral("TH:1:1000:") + heading + u':' + box);
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || ':' || Ac_Desc || ':' || Ref_Nu FROM dbo.UsersActivity")),
                 QStringLiteral("1:  ثبت هزينه:1"));
        QVERIFY(!f->LU_MoeinCode->HasChoice());
        QVERIFY(f->LbMoeinCode->text().isEmpty());
        QCOMPARE(f->LbCodeTarafHesab->text(), box);
        QCOMPARE(f->cxCurrencyEdit1->Value(), Currency());

        fill(box, 2000);   // the box then holds 1,000
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        SetCompanyOption(&TCompanyOptions::AlertOnNegativeChash, true);
        closePopups();
        chooseHeading(heading);
        f->cxCurrencyEdit1->setFocus();
        QTest::keyClicks(f->cxCurrencyEdit1, QStringLiteral("1001"));
        f->EdNote->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{kMsgDirectOverdraw});
        QCOMPARE(f->cxCurrencyEdit1->Value(), Currency(1001));
        QCOMPARE(f->LbMoeinCode->text(), heading);
        f->cxCurrencyEdit1->SetValue(Currency(1000));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}).size(), 1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad WHERE D_Kind = 'TH'")), QStringLiteral("2"));
        chooseHeading(heading);
        f->cxCurrencyEdit1->SetValue(Currency(1));
        f->EdNote->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{kMsgDirectNoBalance});
        for (const char* check : {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles"})
            QCOMPARE(text(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo.%1() c").arg(QString::fromLatin1(check))),
                     QString());
    }

    // The set-up messages of a missing heading, and a kind without its right: the refusal,
    // the page shown as it was.
    void setUp()
    {
        const QString incomeHeading = CompanyOptions().Acc_Daramad, cashHeading = CompanyOptions().Acc_Sandogh, bankHeading = CompanyOptions().Acc_Bank_Jary;
        SetCompanyOption(&TCompanyOptions::Acc_Daramad, {});
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_2), {mrOk}),
                 QStringList{QStringLiteral("براي استفاده از ثبت مستقيم درآمد  ابتدا بايد سرفصل درآمد  ها را به سيستم معرفي نماييد")});
        QCOMPARE(f->Notebook1->currentWidget(), f->Tb_Main);
        QVERIFY(!f->BtnOtherAcc->isEnabled());
        SetCompanyOption(&TCompanyOptions::Acc_Bank_Jary, {});
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_3), {mrOk}),
                 QStringList{QStringLiteral("براي استفاده از ثبت مستقيم حساب بانک ابتدا بايد سرفصل حساب بانک ها را به سيستم معرفي نماييد")});
        SetCompanyOption(&TCompanyOptions::Acc_Sandogh, {});
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_4), {mrOk}),
                 QStringList{QStringLiteral("براي استفاده از ثبت مستقيم صندوق و حساب بانک ابتدا بايد سرفصل صندوق و حساب بانک ها را به سيستم معرفي نماييد")});
        QCOMPARE(f->Notebook1->currentWidget(), f->Tb_Main);
        SetCompanyOption(&TCompanyOptions::Acc_Daramad, incomeHeading);
        SetCompanyOption(&TCompanyOptions::Acc_Sandogh, cashHeading);
        SetCompanyOption(&TCompanyOptions::Acc_Bank_Jary, bankHeading);
        QVERIFY(press(QKeySequence(Qt::CTRL | Qt::Key_2)).isEmpty());
        QVERIFY(f->BtnOtherAcc->isEnabled());
        QCOMPARE(f->LbMoein->text(), QStringLiteral("انتخاب درآمد :"));
        rights({"FR_Direct_Hazineh"});
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_3), {mrOk}), QStringList{kMsgNoRight});
        QCOMPARE(f->Notebook1->currentWidget(), f->Tb_HD);
        QCOMPARE(f->HelpContext, 171012);
        allRights();
    }

    // The date question: with the option off and another date, Yes then Cancel of the
    // voucher dialog posts nothing and keeps the page; No posts into a new voucher; with
    // the option on nothing is asked. Save with print never asks and prints the posting
    // by its DS_ID.
    void dateQuestion()
    {
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        expense(QStringLiteral("500"));
        f->Date->SetDate(QStringLiteral("1403/01/25"));
        f->EdNote->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrYes}), QStringList{kMsgDirectAskVoucher});
        QCOMPARE(vouchersAsked, 1);
        QCOMPARE(posted(), QString());
        QCOMPARE(f->cxCurrencyEdit1->Value(), Currency(500));
        QCOMPARE(f->LbMoeinCode->text(), heading);
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrNo, mrOk}).size(), 2);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad")), QStringLiteral("1"));
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        fill(box, 10);
        fill(box, 10);
        chooseHeading(heading);
        f->cxCurrencyEdit1->SetValue(Currency(700));
        f->EdNote->setText(QStringLiteral("شرح"));
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        const auto [texts, printed] = savePrinted(f.get());
        QCOMPARE(vouchersAsked, 1);
        QCOMPARE(texts.first(), QStringLiteral("ثبت مورد نظر به درستي انجام شد\rشماره سند = 4\r شماره   ثبت هزينه = 2"));
        QCOMPARE(printed, (QStringList{QStringLiteral("شماره ثبت : 2"), QStringLiteral("مبلغ : 700 ريال")}));
        closePopups();
    }

    // The bank charge: shown for an expense from a bank and sent with it; the cash-box kind
    // hides and clears it; an income never shows it.
    void bankCharge()
    {
        expense(QStringLiteral("300"));
        QVERIFY(!f->PBCost->isVisible());
        press(QKeySequence(Qt::Key_F3));
        closePopups();
        QVERIFY(f->PBCost->isVisible());
        QVERIFY(f->L_AccSelected->SetKeyValue(bank1));
        f->L_AccSelected->setFocus();
        QTest::keyClick(f->L_AccSelected, Qt::Key_Return);
        QCOMPARE(f->LbCodeTarafHesab->text(), bank1);
        f->Cx_BCost->SetValue(Currency(50000));
        f->EdNote->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}).size(), 1);
        QCOMPARE(text(QStringLiteral("SELECT Bank_Cost::numeric(19,0) FROM dbo.DirectInSanad")), QStringLiteral("50000"));
        closePopups();
        f->RzListBox1->setFocus();
        press(QKeySequence(Qt::Key_F2));
        QVERIFY(!f->PBCost->isVisible());
        QCOMPARE(f->Cx_BCost->Value(), Currency());
        press(QKeySequence(Qt::CTRL | Qt::Key_2));
        press(QKeySequence(Qt::Key_F3));
        closePopups();
        QVERIFY(!f->PBCost->isVisible());
    }

    // Bank to bank: the destination list never holds the source and follows it.
    void bankToBank()
    {
        press(QKeySequence(Qt::CTRL | Qt::Key_5));
        const TDirectTransferPage* p = f->ActiveTransfer();
        QVERIFY(p && p->kind == K::Fs_VarizB2B);
        const auto offered = [&]() -> QStringList {
            QStringList out;
            for (p->to.list->First(); !p->to.list->Eof(); p->to.list->Next())
                out << p->to.list->FieldByName(u"Acc_Code").AsString();
            return out;
        };
        QVERIFY(p->from.lookup->SetKeyValue(bank1));
        p->from.lookup->setFocus();
        QTest::keyClick(p->from.lookup, Qt::Key_Return);
        closePopups();
        QCOMPARE(p->from.code->text(), bank1);
        QVERIFY(!offered().isEmpty());
        QVERIFY(!offered().contains(bank1));
        QVERIFY(offered().contains(bank2));
        QVERIFY(p->from.lookup->SetKeyValue(bank2));
        p->from.lookup->setFocus();
        QTest::keyClick(p->from.lookup, Qt::Key_Return);
        closePopups();
        QVERIFY(!offered().contains(bank2));
        QVERIFY(offered().contains(bank1));
    }

    // Account to account: the same account on the other side is refused and the picker
    // opens again; the names go into the fields, the codes into the labels.
    void accountToAccount()
    {
        press(QKeySequence(Qt::CTRL | Qt::Key_7));
        const TDirectTransferPage* p = f->ActiveTransfer();
        QVERIFY(p && p->kind == K::FS_Hesab);
        QVERIFY(p->to.field->hasFocus());
        picks = {pick(kCash, QStringLiteral("صندوق مرکزي")), pick(kCash, QStringLiteral("صندوق مرکزي")),
                 pick(kPayable, QStringLiteral("حساب آرش"))};
        picked = 0;
        exec(QStringLiteral("UPDATE dbo.Options SET RepAccount_BdateKind = 'x1'"));
        QVERIFY(press(QKeySequence(Qt::Key_F2)).isEmpty());
        exec(QStringLiteral("UPDATE dbo.Options SET RepAccount_BdateKind = NULL"));
        QCOMPARE(optionAtPick, QStringLiteral("x1"));   // the options re-read before the picker
        QCOMPARE(p->to.code->text(), kCash);
        QVERIFY(p->from.field->hasFocus());
        QCOMPARE(press(QKeySequence(Qt::Key_F2), {mrOk}), QStringList{QStringLiteral("اين حساب به عنوان حساب مقصد انتخاب شده است.")});
        QCOMPARE(picked, 3);
        QCOMPARE(p->from.field->text(), QStringLiteral("حساب آرش"));
        QCOMPARE(p->from.code->text(), kPayable);
        p->price->SetValue(Currency(25));
        QApplication::setActiveWindow(f.get());
        p->price->setFocus();
        QTest::keyClick(p->price, Qt::Key_Return);
        QTest::keyClick(p->fish, Qt::Key_Return);
        QVERIFY(p->desc->hasFocus());
        QCOMPARE(p->desc->text(), QStringLiteral("انتقال وجه از حساب آرش به حساب  صندوق مرکزي در تاريخ (1403/02/01)"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}).size(), 1);
        QCOMPARE(posted(), QStringLiteral("HH:1:25:") + kCash + u':' + kPayable);
        QVERIFY(p->to.field->text().isEmpty() && p->from.code->text().isEmpty());
    }

    // Leaving the heading look-up with a heading moves to the kind list while no
    // counter-account is chosen; once one is, the focus stays where it went.
    void leavingHeading()
    {
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        QApplication::setActiveWindow(f.get());
        QVERIFY(f->LU_MoeinCode->SetKeyValue(heading));
        f->LU_MoeinCode->setFocus();
        f->Fish->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(f->LbMoeinCode->text(), heading);
        QVERIFY(f->RzListBox1->hasFocus());
        press(QKeySequence(Qt::Key_F2));
        QCOMPARE(f->LbCodeTarafHesab->text(), box);
        f->LU_MoeinCode->setFocus();
        f->Fish->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(f->Fish->hasFocus());
    }

    // A heading with sub-accounts: the caption "انتخاب معين :", the detail row offering the
    // leaf under it, leaving the heading going into the detail look-up, the debit on the leaf.
    void detailRow()
    {
        const QString leaf = heading + QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES ('%1', 'حمل زميني', 5, '%2')")
                 .arg(leaf, heading));
        const auto dropLeaf = qScopeGuard([&] { exec(QStringLiteral("DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(leaf)); });
        Kept<QString> vis(&TSession::VisAcc);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        closePopups();
        QApplication::setActiveWindow(f.get());
        QVERIFY(f->LU_MoeinCode->SetKeyValue(heading));
        f->LU_MoeinCode->setFocus();
        f->Fish->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        closePopups();
        QCOMPARE(f->LbMoein->text(), QStringLiteral("انتخاب معين :"));
        QCOMPARE(f->LbMoeinCode->text(), heading);
        QVERIFY(f->PDetail->isVisible());
        QVERIFY(f->LU_TafsilCode->hasFocus());
        QCOMPARE(f->LU_TafsilCode->count(), 1);
        QVERIFY(f->LU_TafsilCode->SetKeyValue(leaf));
        f->DetailChosen();
        QCOMPARE(f->LbTafsilCode->text(), leaf);
        press(QKeySequence(Qt::Key_F2));
        QCOMPARE(f->LbCodeTarafHesab->text(), box);
        f->cxCurrencyEdit1->SetValue(Currency(5));
        f->EdNote->setText(QStringLiteral("شرح"));
        QVERIFY(f->ValidatePage());
        QCOMPARE(f->AccBedehkar, leaf);
        QCOMPARE(f->AccBestankar, box);
    }

    // No balance is read with both options off, for an income, nor on the account-to-account
    // page; an expense with an option on reads one.
    void noBalanceRead()
    {
        expense(QStringLiteral("5"));
        f->EdNote->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}).size(), 1);
        QCOMPARE(f->BalanceReads, 0);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true, AlertOnNegativeBank = true"));
        SetCompanyOption(&TCompanyOptions::AlertOnNegativeChash, true);
        SetCompanyOption(&TCompanyOptions::AlertOnNegativeBank, true);
        closePopups();
        press(QKeySequence(Qt::CTRL | Qt::Key_2));
        chooseHeading(income);
        press(QKeySequence(Qt::Key_F2));
        QCOMPARE(f->LbCodeTarafHesab->text(), box);
        f->cxCurrencyEdit1->SetValue(Currency(7));
        f->EdNote->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}).size(), 1);
        QCOMPARE(f->BalanceReads, 0);
        closePopups();
        press(QKeySequence(Qt::CTRL | Qt::Key_7));
        const TDirectTransferPage* p = f->ActiveTransfer();
        QVERIFY(p && p->kind == K::FS_Hesab);
        picks = {pick(kPayable, QStringLiteral("حساب آرش")), pick(box, QStringLiteral("صندوق مرکزي"))};
        picked = 0;
        press(QKeySequence(Qt::Key_F2));
        QVERIFY(p->from.field->hasFocus());
        press(QKeySequence(Qt::Key_F2));
        QCOMPARE(p->from.code->text(), box);
        p->price->SetValue(Currency(100));
        p->desc->setText(QStringLiteral("شرح"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}).size(), 1);
        QCOMPARE(f->BalanceReads, 0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(D_Kind, ' ' ORDER BY DS_ID) FROM dbo.DirectInSanad")),
                 QStringLiteral("TH TD HH"));
        closePopups();
        expense(QStringLiteral("1"));
        f->EdNote->setText(QStringLiteral("شرح"));
        press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QCOMPARE(f->BalanceReads, 1);
    }

    // A heading made from the page (F2 in its look-up) is chosen there and granted to the
    // creator's list.
    void newHeading()
    {
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        closePopups();
        f->LU_MoeinCode->setFocus();
        DialogScript script;
        script.Do([](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("NAME_HAZINEH"));
            QVERIFY(name);
            name->setText(QStringLiteral("پذيرايي"));
            d.accept();
        });
        QTest::keyClick(f->LU_MoeinCode, Qt::Key_F2);
        QApplication::processEvents();
        closePopups();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));   // not announced
        QCOMPARE(script.PendingAnswers(), 0);
        QCOMPARE(f->focusWidget(), f->BtnOtherAcc);   // the form's focus once it is active again
        const QString acc = text(QStringLiteral("SELECT H_Acc_Code FROM dbo.Hazineh WHERE H_Name = 'پذيرايي'"));
        QVERIFY(!acc.isEmpty());
        QCOMPARE(f->LbMoeinCode->text(), acc);
        QCOMPARE(f->LU_MoeinCode->KeyValue().toString(), acc);
        QCOMPARE(f->RzListBox1->currentRow(), 0);   // F2 there made a heading, no kind change
    }

    // A cash box made from a transfer page (F2 in its look-up) and a bank account from the
    // expense page (F5 in the counter-account look-up): each granted to the creator's list
    // and chosen in its look-up with its code in the label.
    void quickCreation()
    {
        Kept<QString> cashList(&TSession::VisSandogh), bankList(&TSession::VisBank), cashDefault(&TCompanyOptions::VSandoghDef), bankDefault(&TCompanyOptions::VBankDef);
        Kept<bool> lists(&TCompanyOptions::VisUserIsActive);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        SetCompanyOption(&TCompanyOptions::VSandoghDef, QStringLiteral("N"));
        SetCompanyOption(&TCompanyOptions::VBankDef, QStringLiteral("N"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("2001"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("1001,1002"));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Sandogh = '2001', Vi_Bank = '1001,1002' WHERE User_code = '5001'"));
        press(QKeySequence(Qt::CTRL | Qt::Key_3));
        const TDirectTransferPage* p = f->ActiveTransfer();
        QVERIFY(p && p->kind == K::Fs_VarizS2B);
        QApplication::setActiveWindow(f.get());
        p->from.lookup->setFocus();
        DialogScript script;
        script.Do([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("NAME_SANDOGH"))->setText(QStringLiteral("صندوق فروشگاه"));
            d.accept();
        });
        script.Answer(mrOk);   // the creation's announcement
        QTest::keyClick(p->from.lookup, Qt::Key_F2);
        QApplication::processEvents();
        closePopups();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        const QString made = text(QStringLiteral("SELECT S_Code || ':' || S_Acc_Code FROM dbo.Sandogh WHERE S_Name = 'صندوق فروشگاه'"));
        QVERIFY(!made.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT Vi_Sandogh FROM dbo.Users WHERE User_code = '5001'")), QStringLiteral("2001,") + made.section(u':', 0, 0));
        QCOMPARE(p->from.lookup->KeyValue().toString(), made.section(u':', 1));
        QCOMPARE(p->from.code->text(), made.section(u':', 1));

        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        f->RzListBox1->setFocus();
        press(QKeySequence(Qt::Key_F3));
        closePopups();
        QApplication::setActiveWindow(f.get());
        f->L_AccSelected->setFocus();
        script.Clear();
        script.Do([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("E_Name"))->setText(QStringLiteral("بانک تجارت"));
            d.findChild<QLineEdit*>(QStringLiteral("E_Shobe"))->setText(QStringLiteral("ونک"));
            d.findChild<QLineEdit*>(QStringLiteral("E_Jary"))->setText(QStringLiteral("789"));
            d.accept();
        });
        script.Answer(mrOk);
        QTest::keyClick(f->L_AccSelected, Qt::Key_F5);
        QApplication::processEvents();
        closePopups();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        const QString bank = text(QStringLiteral("SELECT B_Code || ':' || B_Acc_Code FROM dbo.Bank WHERE B_Name = 'بانک تجارت'"));
        QVERIFY(!bank.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT Vi_Bank FROM dbo.Users WHERE User_code = '5001'")), QStringLiteral("1001,1002,") + bank.section(u':', 0, 0));
        QCOMPARE(f->LbCodeTarafHesab->text(), bank.section(u':', 1));
        QVERIFY(f->PBCost->isVisible());
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Sandogh = NULL, Vi_Bank = NULL WHERE User_code = '5001'"));
    }

    // Closing asks while the page holds a chosen account or an amount: No keeps the form.
    void closing()
    {
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        f->cxCurrencyEdit1->SetValue(Currency(10));
        QCOMPARE(press(QKeySequence(Qt::Key_Escape), {mrNo}), QStringList{kMsgAskLeaveUnsaved});
        QVERIFY(f->isVisible());
        QCOMPARE(press(QKeySequence(Qt::Key_Escape), {mrYes}), QStringList{kMsgAskLeaveUnsaved});
        QVERIFY(!f->isVisible());
    }

    // The editor from the viewer: an expense of 400 from the box holding 1,000 after it:
    // the codes in the labels; 1,401 refused, 1,400 posted again into its voucher under
    // its number; a final voucher refuses the deletion and nothing changes; without the
    // kind's new right no editor.
    void editor()
    {
        fill(box, 1400);
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sabte_DirectInSanad(D_Kind => 'TH', AccCode_Bedehkar => '%1', "
                                     "AccCode_Bestankar => '%2', Price_Sanad => 400, D_Date => '2024-04-20', Note_Sanad => 'قبلي')")
                          .arg(heading, box)),
                 QStringLiteral("1"));
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        SetCompanyOption(&TCompanyOptions::AlertOnNegativeChash, true);
        f.reset();
        TFView_DirectInsanad view;
        QVERIFY(view.B_Edit->isEnabled());
        view.E_From->SetDate(QStringLiteral("1403/01/01"));
        view.E_To->SetDate(QStringLiteral("1403/02/01"));
        view.resize(1200, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.LoadKind(K::Fs_Hazineh);
        const auto editorOf = [&]() -> TFDirectSabteInSanad_NE* {
            for (auto* e : view.findChildren<TFDirectSabteInSanad_NE*>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        view.EditCurrent();
        TFDirectSabteInSanad_NE* e = editorOf();
        QVERIFY(e);
        QCOMPARE(e->Notebook1->currentWidget(), e->Tb_HD);
        QCOMPARE(e->LU_MoeinCode->KeyValue().toString(), heading);
        QCOMPARE(e->LU_MoeinCode->currentText(), QStringLiteral("هزينه حمل"));
        QCOMPARE(e->LbMoeinCode->text(), heading);
        QCOMPARE(e->LbCodeTarafHesab->text(), box);
        QCOMPARE(e->LbNameTarafHesab->text(), QStringLiteral("صندوق مرکزي"));
        QCOMPARE(e->EdNote->text(), QStringLiteral("قبلي"));
        e->cxCurrencyEdit1->SetValue(Currency(1401));
        QApplication::setActiveWindow(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}, e), QStringList{kMsgDirectOverdraw});
        QVERIFY(e->isVisible());
        e->cxCurrencyEdit1->SetValue(Currency(1400));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}, e), QStringList{QStringLiteral("ثبت مورد نظر به درستي انجام شد\rشماره سند = 2\rشماره  ثبت هزينه = 1")});
        QApplication::processEvents();
        QVERIFY(!editorOf());
        QCOMPARE(posted(), QStringLiteral("TD:1:1400:") + box + u':' + kExpense + QStringLiteral(" TH:1:1400:") + heading + u':' + box);
        QCOMPARE(text(QStringLiteral("SELECT h.M_Num FROM dbo.DirectInSanad d JOIN dbo.HeadS h ON h.A_Num = d.Sanad_A_Num "
                                     "WHERE d.D_Kind = 'TH'")),
                 QStringLiteral("2"));
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || ':' || Ref_Nu FROM dbo.UsersActivity")), QStringLiteral("2:1"));

        // Ctrl+Shift+S moves it into the voucher named (the editor stays); a posting the
        // server refuses (a heading account that takes no articles) leaves it as it was.
        view.Reload();
        view.EditCurrent();
        e = editorOf();
        QVERIFY(e);
        voucherAnswer = 1;
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), {mrOk}, e),
                 QStringList{QStringLiteral("ثبت مورد نظر به درستي انجام شد\rشماره سند = 1\rشماره  ثبت هزينه = 1")});
        QVERIFY(e->isVisible());
        const QString inVoucher = QStringLiteral("SELECT h.M_Num || ':' || (SELECT count(*) FROM dbo.Sanad s WHERE s.Act_Code = d.IdLinkNumber) "
                                                 "FROM dbo.DirectInSanad d JOIN dbo.HeadS h ON h.A_Num = d.Sanad_A_Num WHERE d.D_Kind = 'TH'");
        QCOMPARE(text(inVoucher), QStringLiteral("1:2"));
        e->LbMoeinCode->setText(QStringLiteral("80020001"));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}, e), QStringList{kMsgDirectBadDebit});
        QVERIFY(e->isVisible());
        QCOMPARE(text(inVoucher), QStringLiteral("1:2"));
        QCOMPARE(posted(), QStringLiteral("TD:1:1400:") + box + u':' + kExpense + QStringLiteral(" TH:1:1400:") + heading + u':' + box);
        e->close();

        // Ctrl+P posts it again in its voucher and prints the new posting by its DS_ID.
        view.Reload();
        view.EditCurrent();
        e = editorOf();
        QVERIFY(e);
        QApplication::setActiveWindow(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        {
            const auto [texts, printed] = savePrinted(e);
            QCOMPARE(texts.first(), QStringLiteral("ثبت مورد نظر به درستي انجام شد\rشماره سند = 1\rشماره  ثبت هزينه = 1"));
            QCOMPARE(printed.size(), 2);
            QCOMPARE(printed.first(), QStringLiteral("شماره ثبت : 1"));
        }
        QCOMPARE(text(inVoucher), QStringLiteral("1:2"));
        QCOMPARE(posted(), QStringLiteral("TD:1:1400:") + box + u':' + kExpense + QStringLiteral(" TH:1:1400:") + heading + u':' + box);
        QApplication::processEvents();
        if ((e = editorOf()))
            e->close();

        // A final voucher: the deletion's text, nothing posted, the editor stays.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 1"));
        view.Reload();
        view.EditCurrent();
        e = editorOf();
        QVERIFY(e);
        e->cxCurrencyEdit1->SetValue(Currency(100));
        QApplication::setActiveWindow(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        QCOMPARE(press(QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}, e), QStringList{QStringLiteral("سند حاوي ثبت مورد نظر قطعي شده است.")});
        QVERIFY(e->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT D_Price::numeric(19,0) FROM dbo.DirectInSanad WHERE D_Kind = 'TH'")), QStringLiteral("1400"));
        e->close();
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));

        // The viewer lets the edit through, the editor's own right refuses it.
        rights({"FR_Direct_Hazineh.FA_View", "FR_Direct_Hazineh.FA_Edit"});
        {
            DialogScript script;
            script.Answer(mrOk);
            view.EditCurrent();
            QCOMPARE(script.Texts(), QStringList{kMsgNoRight});
        }
        QApplication::processEvents();
        QVERIFY(!editorOf());
        allRights();

        // A posting on a leaf under a heading with children: the heading in its look-up, the
        // leaf in the detail row.
        const QString leaf = heading + QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES ('%1', 'حمل زميني', 5, '%2')")
                 .arg(leaf, heading));
        const auto dropLeaf = qScopeGuard([&] {
            exec(QStringLiteral("UPDATE dbo.DirectInSanad SET Acc_Bedeh = '%2' WHERE Acc_Bedeh = '%1'; "
                                "DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '%1'")
                     .arg(leaf, heading));
        });
        Kept<QString> vis(&TSession::VisAcc);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        exec(QStringLiteral("UPDATE dbo.DirectInSanad SET Acc_Bedeh = '%1' WHERE D_Kind = 'TH'").arg(leaf));
        view.Reload();
        view.EditCurrent();
        e = editorOf();
        QVERIFY(e);
        QCOMPARE(e->LU_MoeinCode->KeyValue().toString(), heading);
        QCOMPARE(e->LbMoeinCode->text(), heading);
        QVERIFY(e->PDetail->isVisibleTo(e));
        QCOMPARE(e->LbTafsilCode->text(), leaf);
        e->close();
    }
};

QX_TEST_CLASS(TstDirectScreens)
#include "tst_direct_screens.moc"
