// The bounced cheques' screen as a person uses it: without the bounced cheques' account the
// message and an empty list; five cheques staged through the new-state cells and the
// status dialog (into a cash box, into a bank, into collection, back to the payer, to an
// account) and issued as one document; nothing staged refused before any call; the change
// date two days ahead passing and three days ahead asked; the date question into a chosen
// voucher; the issue with its print; an unlisted result shown as a failure with the batch
// kept; a new range, a switch of lists and the close question; then the returned list:
// the money of a returned cheque received through the receipt form and its row settled,
// No to the save question, a row settled meanwhile from another connection, and the
// receipt's cancellation putting the cheque back on the list.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UResidVajh.h"
#include "treasury/UReturnCheqe.h"
#include "treasury/UVajhChecks.h"
#include "treasury/tests/ChequeStatusFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qxtest;
using namespace chequefixture;

namespace {

const QString kSuccessHead = QStringLiteral("تغييرات مورد نظر اعمال شد\rشماره رسيد تغيير وضعيت چکهاي دريافتي  = ");

QString solarIn(int days) { return DateToFarsiStr(sys::Clock::Today().addDays(days)); }

} // namespace

class TstReturnCheqe : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<TVoucherNumberPeer> voucherPeer_{VoucherNumberPeer()};
    Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    QString box, bank, inflow, link;
    int next_ = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    static void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // A received cheque of the payer, bounced and kept on the bounced cheques' account.
    QString bounced(const QString& no, qint64 price, int dueDays = 10)
    {
        ++next_;
        exec(QStringLiteral("SELECT dbo._NewCheques(ARRAY[ROW('0', 0, %1, '%2', '%3', %4, 'برگشتي', '%5', '%6', '1%1', '4455', 'ملت', "
                            "NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque], NULL, %7, NULL)")
                 .arg(next_)
                 .arg(no, sys::Clock::Today().addDays(dueDays).toString(Qt::ISODate))
                 .arg(price)
                 .arg(kParty, kNotesLeaf, link));
        const QString id = current(no);
        exec(QStringLiteral("SELECT dbo._MoveCheques(ARRAY[ROW(%1, 2, '%2', '%3', NULL, NULL, NULL, NULL, NULL)::dbo.ChequeMove], "
                            "NULL, %4, NULL, -1)")
                 .arg(id, kBouncedLeaf, kNotesLeaf, link));
        return current(no);
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    int rowOf(TFReturnCheqe& f, const QString& no) { return ChequeRow(f.MsList, no); }
    // Picks the new state on the cheque's row as a person does; the status dialog is then
    // answered by `dialog` through the script.
    static void pick(TFReturnCheqe& f, const QString& no, int item) { PickChequeState(f.Grid, f.MsList, no, 0, item); }
    // The status dialog's answer for an operation of the bounced list.
    static DialogScript::Action answer(int kind)
    {
        return [kind](QDialog& d0) {
            QApplication::processEvents();
            auto& d = static_cast<TFCheqeDaryaftee_CSC&>(d0);
            ChooseStatusTarget(d, kind);
            QApplication::processEvents();
            QTest::mouseClick(d.BOk, Qt::LeftButton);
        };
    }
    std::unique_ptr<TFReturnCheqe> open(DialogScript& script)
    {
        auto f = std::make_unique<TFReturnCheqe>();
        f->resize(1100, 640);
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        (void)script;
        return f;
    }
    // Keys as the user presses them in the screen's window, the grid holding the focus.
    static void press(TFReturnCheqe& f, const QKeySequence& keys)
    {
        QApplication::setActiveWindow(&f);
        f.Grid->setFocus();
        QTest::keySequence(f.Grid, keys);
    }
    int documents() { return text(QStringLiteral("SELECT count(*) FROM dbo.H_Csc")).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("returncheqe"));
        w->LoggedIn(QStringLiteral("5001"), {"F_R_Cheqe", "F_ResidVajh_D", "F_Sandogh", "F_Bank"});
        w->dm0.ThisYearIsActive = true;
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        const TAccounts a = SetUp(*w);
        box = a.box;
        bank = a.bank;
        inflow = a.inflow;
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        link = text(QStringLiteral("SELECT dbo._NewLink('CSC', 900000)"));
    }
    void cleanupTestCase() { w.reset(); }

    // Without the bounced cheques' account: its message and an empty list.
    void withoutBouncedAccount()
    {
        bounced(QStringLiteral("N1"), 5000);
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = NULL"));
        {
            DialogScript script;
            script.Answer(mrOk);
            auto f = open(script);
            QCOMPARE(script.Texts(), QStringList{kMsgRcNoBouncedAccount});
            QCOMPARE(f->MsList.RecordCount(), 0);
        }
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '%1'").arg(kBouncedLeaf));
        DialogScript script;
        auto f = open(script);
        QVERIFY(script.Texts().isEmpty());
        QVERIFY(rowOf(*f, QStringLiteral("N1")) >= 0);
        QCOMPARE(f->Grid->ChoiceTexts(QStringLiteral("NewState")),
                 (QStringList{"بدون تغيير", "وصول به صندوق", "وصول به بانک", "درجريان وصول قرار دادن",
                              "عودت کردن چک برگشتي  به صاحبش", "واگذار کردن چک برگشتي به حساب خاص"}));
    }

    // Nothing staged: refused before any call; the change date two days ahead passes the
    // date check, three days ahead asks and Yes goes back to the date.
    void refusedBeforeTheCall()
    {
        DialogScript script;
        auto f = open(script);
        const int before = documents();
        const QString serial = f->Batch.LSerial->text();
        f->EdDate->SetDate(solarIn(2));
        script.Answer(mrOk);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(script.Texts(), QStringList{kMsgIssueNoLines});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->BBack));
        script.Clear();
        f->EdDate->SetDate(solarIn(3));
        script.Answer(mrYes);
        click(f->BIssue);
        QCOMPARE(script.Texts(), QStringList{kMsgIssueFutureDate});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdDate));
        QCOMPARE(documents(), before);
        QCOMPARE(f->Batch.LSerial->text(), serial);
        // The returned list is never issued: nothing is staged there either.
        script.Clear();
        press(*f, QKeySequence(Qt::Key_F3));
        QCOMPARE(f->CurrentList(), TFReturnCheqe::Returned);
        f->EdDate->SetDate(solarIn(0));
        script.Answer(mrOk);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(script.Texts(), QStringList{kMsgIssueNoLines});
        QCOMPARE(documents(), before);
    }

    // Five cheques, each with its own new state through its cell and the status dialog,
    // issued as one document of kind 6: the cash box, the bank, the collection row, the
    // returned row of the cheque given back, the account; the footer starts a new batch.
    void issuedAsOneDocument()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHCsc"));
        const QStringList nos{"C1", "C2", "C3", "C4", "C5"};
        for (int i = 0; i < nos.size(); ++i)
            bounced(nos[i], 100000 * (i + 1), 20 + i);
        DialogScript script;
        auto f = open(script);
        const int items[] = {1, 2, 3, 4, 5};   // 6 cash box, 7 bank, 4 collection, 5 back, 2 account
        const int kinds[] = {6, 7, 4, 5, 2};
        for (int i = 0; i < 5; ++i) {
            script.Do(answer(kinds[i]));
            pick(*f, nos[i], items[i]);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        }
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("5"));
        QCOMPARE(f->Batch.LSum->text(), QStringLiteral("1,500,000"));
        QCOMPARE(f->MsList.ViewValue(rowOf(*f, QStringLiteral("C1")), f->MsList.FieldByName(u"NewDesc").Index()).toString(),
                 QStringLiteral("صندوق يک"));
        QVERIFY(f->HasUnsavedWork());
        SaveScreenshot(*f, QStringLiteral("return_cheqe_staged"));
        const QString serial = f->Batch.LSerial->text();
        script.Answer(mrOk);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY2(script.Texts().size() == 6, qPrintable(script.Texts().join(u'|')));
        QVERIFY2(script.Texts().last().startsWith(kSuccessHead), qPrintable(script.Texts().last()));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || max(CscKind) || '/' || max(Csc_Items) FROM dbo.H_Csc WHERE Id_Csc = "
                                     "(SELECT max(Id_Csc) FROM dbo.H_Csc)")),
                 QStringLiteral("1/6/5"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_No || ':' || c.Ch_Status || ':' || c.Ch_DtAcc, ' ' ORDER BY c.Ch_No) "
                                     "FROM dbo.Cheqe c WHERE c.Ch_IsLastStatus AND c.Ch_No LIKE 'C_'")),
                 QStringLiteral("C1:5:%1 C2:3:%2 C3:1:%3 C4:4:%4 C5:6:%5").arg(box, bank, inflow, kParty, kPayee));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.InFlow i JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId "
                                     "WHERE c.Ch_No = 'C3' AND i.ActionType = 1")),
                 QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.CheqeReturns r JOIN dbo.Cheqe c ON c.Ch_AutoId = r.Ch_AutoId "
                                     "WHERE c.Ch_No = 'C4' AND r.ChR_Status = 0 AND r.ChR_Place = 'C'")),
                 QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckChequeHolders()")), QStringLiteral("0"));
        QVERIFY(f->Batch.LSerial->text() != serial);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        QCOMPARE(rowOf(*f, QStringLiteral("C1")), -1);
        QVERIFY(!f->HasUnsavedWork());
    }

    // A change date other than today with each operation's own voucher off: the question;
    // Yes issues into the voucher the dialog names. Then the print: the template of group
    // "Csc" shows the new document's number and cheque.
    void chosenVoucherAndPrint()
    {
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        bounced(QStringLiteral("V1"), 70000);
        bounced(QStringLiteral("V2"), 80000);
        int asked = 0;
        VoucherNumberPeer() = [&](QWidget*) -> std::optional<int> {
            ++asked;
            return 0;
        };
        DialogScript script;
        auto f = open(script);
        script.Do(answer(6));
        pick(*f, QStringLiteral("V1"), 1);
        f->EdDate->SetDate(solarIn(-1));
        f->EdNote->setText(QStringLiteral("نقد شدن"));
        script.Answer(mrYes).Answer(mrOk);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY2(script.Texts().value(1) == kMsgCscDateQuestion, qPrintable(script.Texts().join(u'|')));
        QCOMPARE(asked, 1);
        QVERIFY2(script.Texts().last().startsWith(kSuccessHead), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT Csc_ShDate || '/' || CscDesc FROM dbo.H_Csc WHERE Id_Csc = (SELECT max(Id_Csc) FROM dbo.H_Csc)")),
                 solarIn(-1) + QStringLiteral("/نقد شدن"));
        // The split button's item asks the voucher without the date question.
        script.Clear();
        script.Do(answer(6));
        pick(*f, QStringLiteral("V2"), 1);
        script.Answer(mrOk);
        BIssueMenu(*f)->actions().first()->trigger();
        QCOMPARE(asked, 2);
        QVERIFY2(script.Texts().last().startsWith(kSuccessHead), qPrintable(script.Texts().join(u'|')));
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);

        // The print after an issue (Ctrl+P): the template of group "Csc" with the number.
        bounced(QStringLiteral("P1"), 90000);
        f->SetList(TFReturnCheqe::Bounced);
        f->RunRange();
        TPrintCatch print;
        script.Clear();
        script.Do(answer(6));
        pick(*f, QStringLiteral("P1"), 1);
        script.Answer(mrOk).Do(print.Preview(QStringLiteral("return_cheqe_print.pdf")));
        click(f->BIssuePrint);
        const QString number = text(QStringLiteral("SELECT max(Nu_Csc) FROM dbo.H_Csc"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY2(print.printed.contains(QStringLiteral("P1")) && print.printed.contains(number), qPrintable(print.printed));
    }

    // An unlisted result of the issue is a failure: its text, the batch kept.
    void unlistedResult()
    {
        bounced(QStringLiteral("U1"), 60000);
        exec(QStringLiteral("ALTER FUNCTION dbo.Sodore_Csc_Daryaftee RENAME TO Sodore_Csc_Daryaftee_kept; "
                            "CREATE FUNCTION dbo.Sodore_Csc_Daryaftee(TmpCscID integer DEFAULT NULL, INOUT Nu_Csc integer DEFAULT 0, "
                            "INOUT Sg_Nu_Sanad integer DEFAULT 0, CscD_Kind integer DEFAULT 0, OUT return_value integer) "
                            "LANGUAGE sql AS $$ SELECT 0, 0, -77 $$; GRANT EXECUTE ON FUNCTION dbo.Sodore_Csc_Daryaftee TO PUBLIC;"));
        DialogScript script;
        auto f = open(script);
        script.Do(answer(6));
        pick(*f, QStringLiteral("U1"), 1);
        const QString serial = f->Batch.LSerial->text();
        script.Clear();
        script.Answer(mrOk);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_S));
        exec(QStringLiteral("DROP FUNCTION dbo.Sodore_Csc_Daryaftee; "
                            "ALTER FUNCTION dbo.Sodore_Csc_Daryaftee_kept RENAME TO Sodore_Csc_Daryaftee;"));
        QCOMPARE(script.Texts(), QStringList{kMsgCscIssueFailed});
        QCOMPARE(f->Batch.LSerial->text(), serial);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("1"));
    }

    // A new range with staged lines asks: No keeps them, Yes drops them; switching lists
    // drops them without a question; closing with staged lines asks and No keeps the screen.
    void rangeSwitchAndClose()
    {
        bounced(QStringLiteral("R1"), 40000);
        DialogScript script;
        auto f = open(script);
        script.Do(answer(6));
        pick(*f, QStringLiteral("R1"), 1);
        script.Clear();
        script.Answer(mrNo);
        click(f->BRange);
        QCOMPARE(script.Texts(), QStringList{kMsgCscNewRange});
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("1"));
        script.Clear();
        script.Answer(mrYes);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(script.Texts(), QStringList{kMsgCscNewRange});
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        QCOMPARE(f->MsList.ViewValue(rowOf(*f, QStringLiteral("R1")), f->MsList.FieldByName(u"NewState").Index()).toInt(), 0);
        // The amount filter as a bound value.
        f->EdPrice->setText(QStringLiteral("40000"));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(f->MsList.RecordCount(), 1);
        f->EdPrice->clear();

        script.Clear();
        script.Do(answer(6));
        pick(*f, QStringLiteral("R1"), 1);
        const int temp = f->Batch.TempId();
        script.Clear();
        click(f->RgList->Button(1));
        QVERIFY(script.Texts().isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHCsc WHERE Id_Csc = %1").arg(temp)), QStringLiteral("0"));
        press(*f, QKeySequence(Qt::Key_F2));
        QCOMPARE(f->CurrentList(), TFReturnCheqe::Bounced);
        script.Do(answer(6));
        pick(*f, QStringLiteral("R1"), 1);
        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QCOMPARE(script.Texts(), QStringList{kMsgCscUnsaved});
        QVERIFY(f->isVisible());
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("1"));
        const int kept = f->Batch.TempId();
        script.Clear();
        script.Answer(mrYes);
        click(f->BBack);
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHCsc WHERE Id_Csc = %1").arg(kept)), QStringLiteral("0"));
    }

    // The payer filter through the counter-party picker (its creditors' heading, all
    // parties), bound; the search by cheque number from the first row, then on after it.
    void payerFilterAndSearch()
    {
        QString wanted = kPayee;
        TSelectTarafHesabOpen asked;
        SelectTarafHesabPeer() = [&](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            asked = o;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Name = QStringLiteral("نام");
            v.TH_Dem_AccCode = wanted;
            return v;
        };
        bounced(QStringLiteral("S10"), 1000);
        bounced(QStringLiteral("S11"), 1000);
        DialogScript script;
        auto f = open(script);
        const int all = f->MsList.RecordCount();
        QVERIFY(all >= 2);
        press(*f, QKeySequence(Qt::CTRL | Qt::Key_F3));
        QCOMPARE(asked.demandCode, CompanyOptions().Acc_Bestan);
        QCOMPARE(asked.kindIndex, 2);
        QCOMPARE(f->LPayer->text(), QStringLiteral("نام"));
        QCOMPARE(f->MsList.RecordCount(), 0);
        wanted = QStringLiteral("x' OR '1'='1");
        click(f->BPayer);
        QCOMPARE(f->MsList.RecordCount(), 0);
        wanted = kParty;
        click(f->BPayer);
        QCOMPARE(f->MsList.RecordCount(), all);
        QVERIFY(script.Texts().isEmpty());

        f->EdSearch->setFocus();
        QTest::keyClicks(f->EdSearch, QStringLiteral("S1"));
        QTest::keyClick(f->EdSearch, Qt::Key_Return);
        QCOMPARE(f->MsList.FieldByName(u"Ch_No").AsString(), QStringLiteral("S10"));
        QTest::keyClick(f->Grid, Qt::Key_F6);
        QCOMPARE(f->MsList.FieldByName(u"Ch_No").AsString(), QStringLiteral("S11"));
        script.Answer(mrOk);
        click(f->BSearch);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("شماره مورد نظر ديگر يافت نشد")});
    }

    // The returned list: "دريافت وجه" opens the receipt form for the payer's first-row
    // account and the amount; its confirm hands the receipt back, Yes issues it with its
    // note and settles the row with its link, and the cheque leaves the list. No leaves the
    // receipt unissued; a row settled meanwhile issues nothing.
    void returnedMoney()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh"));
        const QString before = text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh"));
        DialogScript script;
        auto f = open(script);
        press(*f, QKeySequence(Qt::Key_F3));
        const int row = rowOf(*f, QStringLiteral("C4"));
        QVERIFY(row >= 0);
        QCOMPARE(f->Grid->ChoiceTexts(QStringLiteral("NewState")), (QStringList{"بدون تغيير", "دريافت وجه"}));
        const auto receive = [&](bool save) -> QString {
            pick(*f, QStringLiteral("C4"), 1);
            QPointer<TFResidVajh> r = f->findChild<TFResidVajh*>();
            if (!r)
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* rv = qobject_cast<TFResidVajh*>(top); rv && rv->isVisible())
                        r = rv;
            if (!r)
                return QStringLiteral("no form");
            if (f->isEnabled() || r->L_AccCode->text() != kParty || !r->L_CallerPrice->text().endsWith(QStringLiteral("400,000")))
                return QStringLiteral("form %1 %2 %3").arg(f->isEnabled()).arg(r->L_AccCode->text(), r->L_CallerPrice->text());
            if (!r->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                               .price = Currency(400000), .fee = Currency(), .reference = {},
                                               .description = QStringLiteral("بابت")}))
                return QStringLiteral("no line");
            script.Answer(save ? mrYes : mrNo);
            if (save)
                script.Answer(mrOk);
            QApplication::setActiveWindow(r.data());
            QTest::mouseClick(r->B_Confirm, Qt::LeftButton);
            for (int i = 0; i < 50 && r; ++i)
                QTest::qWait(20);
            return r ? QStringLiteral("still open") : QString();
        };
        QCOMPARE(receive(false), QString());
        QCOMPARE(script.Texts().last(), kMsgRcAskSave);
        QVERIFY(f->isEnabled());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh")), before);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("1"));
        QVERIFY(rowOf(*f, QStringLiteral("C4")) >= 0);

        // Settled meanwhile from another connection: nothing issued.
        auto other = w->UserSession(QStringLiteral("5301"), {QStringLiteral("1213")});
        exec(QStringLiteral("UPDATE dbo.CheqeReturns SET ChR_Status = 1"));
        script.Clear();
        QCOMPARE(receive(true), QString());
        QCOMPARE(script.Texts().value(1), kMsgCscIssueFailed);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh")), before);
        exec(QStringLiteral("UPDATE dbo.CheqeReturns SET ChR_Status = 0"));

        script.Clear();
        QCOMPARE(receive(true), QString());
        QVERIFY2(script.Texts().value(1).startsWith(kMsgVajhIssued), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT r.ChR_Status || '/' || (r.ChR_GetMoneyLinkID = v.IdLinkNumber) || '/' || r.ChR_Desc "
                                     "|| '/' || v.Note_Vajh FROM dbo.CheqeReturns r, dbo.H_Vajh v "
                                     "WHERE v.Nu_Vajh = (SELECT max(Nu_Vajh) FROM dbo.H_Vajh)")),
                 QStringLiteral("1/true/نقد شدن چک به شماره وجه%1/وجه مربوط به چک برگشتي شماره C4 -  از  آرش")
                     .arg(text(QStringLiteral("SELECT max(Nu_Vajh) FROM dbo.H_Vajh"))));
        QCOMPARE(rowOf(*f, QStringLiteral("C4")), -1);
        SaveScreenshot(*f, QStringLiteral("return_cheqe_returned"));
        // Cancelling that receipt puts the cheque back on the list.
        QCOMPARE(Call(w->co(), QStringLiteral("Del_D_Vajh;1"), {{"Nu_Vajh", text(QStringLiteral("SELECT max(Nu_Vajh) FROM dbo.H_Vajh"))}})
                     .toInt(),
                 1);
        click(f->BRange);
        QVERIFY(rowOf(*f, QStringLiteral("C4")) >= 0);
    }

private:
    static QMenu* BIssueMenu(TFReturnCheqe& f) { return f.BIssue->menu(); }
};

QX_TEST_CLASS(TstReturnCheqe)
#include "tst_return_cheqe.moc"
