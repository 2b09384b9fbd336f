// The received cheques as a clerk works on them: two cheques on hand cashed into a bank
// and a cash box and issued as one document with their rows, articles and checks, then
// the next one issued with its print; the assigned view with its receiver and receipt,
// bounced and returned to us as one document of its kind; two screens staging one cheque
// (the second refused, its batch kept); the filters as a table of cases, the notice's
// opening, the switch of views, the search by back number; the details page's checks, a
// correction on every row of a cheque, and one refused after another clerk moved it.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UChequeList.h"
#include "treasury/tests/ChequeStatusFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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

class TstCheqeDaryaftee : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    QString box, bank, inflow;
    int vajh = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    static void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QStringList said(const DialogScript& s)
    {
        QStringList t = s.Texts();
        t.removeAll(QString());
        return t;
    }

    // A receipt from the payer with one cheque, due in `days`: the receipt's number.
    int receive(const QString& no, double price, int days = 10, const QString& back = {})
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        [&] {
            QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                          {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price},
                           {"V_Date", QDateTime(sys::Clock::Today().addDays(days), QTime(0, 0))}, {"Se_Acc", kParty},
                           {"Dt_Acc", kNotesLeaf}, {"Ch_Jary", QStringLiteral("4455")}, {"Ch_Place", QStringLiteral("ملت")},
                           {"Ch_UserCode", back.isEmpty() ? QVariant() : QVariant(back)}})
                         .toInt(),
                     1);
        }();
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        const int number = ++vajh + 500;
        const int issued = Call(co, QStringLiteral("Sodore_vajh_Daryaftee;1"), {{"TmpId", doc}, {"Nu_Vajh", number}, {"Sg_Nu_Sanad", 0}}).toInt();
        [&] { QCOMPARE(issued, 1); }();
        return number;
    }
    // One move of one cheque issued on the server (another clerk's work).
    void move(const QString& no, int status, const QString& target, int kind = 0)
    {
        db::Connection& co = w->co();
        const int tmp = Call(co, QStringLiteral("NewHeadTemp;1"), {{"KindofTmp", 4}, {"TypeTemp", 1}}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpCsc_Record;1"),
                      {{"CscID", tmp}, {"ch_AutoId", current(no)}, {"New_Status", status}, {"Ch_DtAccCode", target}})
                     .toInt(),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_Daryaftee(%1, 0, 0, %2)").arg(tmp).arg(kind)),
                 QStringLiteral("1"));
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    static int rowOf(const db::DataSet& ds, const QString& no) { return ChequeRow(ds, no); }
    static QString cell(const db::DataSet& ds, const QString& no, const char16_t* field)
    {
        const int r = rowOf(ds, no);
        return r < 0 ? QString() : ds.ViewValue(r, ds.FieldByName(field).Index()).toString().trimmed();
    }
    // The new state on the cheque's row, "حالت جديد" being the grid's third column.
    static void pick(TFCheqeDaryaftee& f, const QString& no, int item) { PickChequeState(f.Grid, f.MsList, no, 2, item); }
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
    std::unique_ptr<TFCheqeDaryaftee> open()
    {
        auto f = std::make_unique<TFCheqeDaryaftee>();
        f->resize(1100, 660);
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void press(QWidget& f, QWidget* at, const QKeySequence& keys)
    {
        QApplication::setActiveWindow(&f);
        at->setFocus();
        QTest::keySequence(at, keys);
    }
    QString checks()
    {
        return text(QStringLiteral("SELECT (SELECT count(*) FROM dbo._CheckChequeHolders()) || '/' || "
                                   "(SELECT count(*) FROM dbo._CheckDocumentArticles())"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("cheqedaryaftee"));
        w->LoggedIn(QStringLiteral("5001"), {"F_D_Cheqe", "F_Sandogh", "F_Bank"});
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
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { exec(QStringLiteral("DELETE FROM dbo.TmpHCsc")); }

    // Two cheques on hand, one cashed into the bank (7) and one into the cash box (6),
    // issued with Ctrl+S today: two new rows, one document of kind 3 with two lines, the
    // articles in one voucher, the success text, a new series; then Ctrl+P issues and
    // prints the next one through group "Csc".
    void onHandIssued()
    {
        receive(QStringLiteral("A1"), 100000);
        receive(QStringLiteral("A2"), 200000);
        receive(QStringLiteral("A3"), 300000);
        const QString old1 = current(QStringLiteral("A1")), old2 = current(QStringLiteral("A2"));
        auto f = open();
        QCOMPARE(f->Grid->ChoiceTexts(QStringLiteral("NewState")).size(), 8);
        DialogScript script;
        script.Do(answer(7));
        pick(*f, QStringLiteral("A1"), 7);
        script.Do(answer(6));
        pick(*f, QStringLiteral("A2"), 6);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("2"));
        QCOMPARE(f->Batch.LSum->text(), QStringLiteral("300,000"));
        SaveScreenshot(*f, QStringLiteral("cheqe_daryaftee_staged"));
        const QString serial = f->Batch.LSerial->text();
        script.Clear();
        script.Answer(mrOk);
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY2(said(script).size() == 1 && said(script).first().startsWith(kSuccessHead), qPrintable(script.Texts().join(u'|')));
        const QString nu = text(QStringLiteral("SELECT max(Nu_Csc) FROM dbo.H_Csc"));
        QVERIFY(said(script).first().contains(nu));
        QCOMPARE(text(QStringLiteral("SELECT h.CscKind || '/' || (SELECT count(*) FROM dbo.D_Csc d WHERE d.CscId = h.Id_Csc) || '/' || "
                                     "(SELECT count(DISTINCT s.Num) FROM dbo.Sanad s WHERE s.Act_Code = h.IdLinkNumber) "
                                     "FROM dbo.H_Csc h WHERE h.Nu_Csc = %1").arg(nu)),
                 QStringLiteral("3/2/1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_No || ':' || c.Ch_Status || ':' || c.Ch_IsLastStatus || ':' || c.PS_AutoId, ' ' "
                                     "ORDER BY c.Ch_No) FROM dbo.Cheqe c WHERE c.Ch_No IN ('A1', 'A2') AND c.PS_AutoId <> 0")),
                 QStringLiteral("A1:3:true:%1 A2:5:true:%2").arg(old1, old2));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_IsLastStatus::text, ',') FROM dbo.Cheqe WHERE Ch_AutoId IN (%1, %2)").arg(old1, old2)),
                 QStringLiteral("false,false"));
        QCOMPARE(checks(), QStringLiteral("0/0"));
        QVERIFY(f->Batch.LSerial->text() != serial);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        QCOMPARE(f->Batch.LSum->text(), QStringLiteral("0"));

        // Ctrl+P: the next document issued and printed to PDF through group "Csc".
        TPrintCatch print;
        script.Clear();
        script.Do(answer(6));
        pick(*f, QStringLiteral("A3"), 6);
        script.Answer(mrOk).Do(print.Preview(QStringLiteral("cheqe_daryaftee_print.pdf")));
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        const QString next = text(QStringLiteral("SELECT max(Nu_Csc) FROM dbo.H_Csc"));
        QVERIFY(next.toInt() > nu.toInt());
        QVERIFY2(print.printed.contains(QStringLiteral("A3")) && print.printed.contains(next), qPrintable(print.printed));
    }

    // The assigned view: the receiver's name and the first row's receipt; a bounce onto
    // the bounced cheques' account and a return to us, issued as one document of kind 4.
    void assignedView()
    {
        const int r1 = receive(QStringLiteral("G1"), 50000);
        receive(QStringLiteral("G2"), 60000);
        move(QStringLiteral("G1"), 6, kPayee);
        move(QStringLiteral("G2"), 6, kPayee);
        auto f = open();
        press(*f, f->Grid, QKeySequence(Qt::Key_F3));
        QCOMPARE(f->CurrentView(), TFCheqeDaryaftee::Assigned);
        QVERIFY(!f->GbPayer->isVisible());
        QCOMPARE(cell(f->MsList, QStringLiteral("G1"), u"TName"), QStringLiteral("بهرام"));
        QCOMPARE(cell(f->MsList, QStringLiteral("G1"), u"Nu_Vajh"), QString::number(r1));
        QCOMPARE(f->Grid->ChoiceTexts(QStringLiteral("NewState")), (QStringList{"بدون تغيير", "برگشت کردن چک", "عودت کردن چک به ما"}));
        DialogScript script;
        script.Do(answer(3));
        pick(*f, QStringLiteral("G1"), 1);
        script.Do(answer(5));
        pick(*f, QStringLiteral("G2"), 2);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("2"));
        script.Clear();
        script.Answer(mrOk);
        click(f->BIssue);
        QVERIFY2(said(script).size() == 1 && said(script).first().startsWith(kSuccessHead), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT CscKind FROM dbo.H_Csc WHERE Nu_Csc = (SELECT max(Nu_Csc) FROM dbo.H_Csc)")),
                 QStringLiteral("4"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No || ':' || Ch_Status || ':' || Ch_DtAcc, ' ' ORDER BY Ch_No) FROM dbo.Cheqe "
                                     "WHERE Ch_IsLastStatus AND Ch_No IN ('G1', 'G2')")),
                 QStringLiteral("G1:2:%1 G2:0:%2").arg(kBouncedLeaf, kNotesLeaf));
        QCOMPARE(checks(), QStringLiteral("0/0"));
    }

    // Two screens stage one cheque; the first issues, the second is refused with the
    // network text and keeps its batch.
    void twoScreens()
    {
        receive(QStringLiteral("T1"), 70000);
        auto a = open();
        auto b = open();
        DialogScript script;
        script.Do(answer(6));
        pick(*a, QStringLiteral("T1"), 6);
        script.Do(answer(6));
        pick(*b, QStringLiteral("T1"), 6);
        script.Clear();
        script.Answer(mrOk);
        click(a->BIssue);
        QVERIFY(said(script).value(0).startsWith(kSuccessHead));
        script.Clear();
        script.Answer(mrOk);
        click(b->BIssue);
        QCOMPARE(said(script), QStringList{kMsgCscChanged});
        QCOMPARE(b->Batch.LCount->text(), QStringLiteral("1"));
        QCOMPARE(b->focusWidget(), static_cast<QWidget*>(b->BBack));
    }

    // The filters, each a bound condition and an empty one adding nothing; the notice's
    // opening lists only cheques on hand due by then; a view switch drops the staged lines
    // without a question; the search by back number as a prefix and past the last match.
    void filtersAndSearch()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpDCsc"));
        receive(QStringLiteral("R1"), 81000, 2, QStringLiteral("9911"));
        receive(QStringLiteral("R2"), 82000, 30, QStringLiteral("9922"));
        auto f = open();
        const auto listed = [&] {
            QStringList out;
            for (const char* no : {"R1", "R2"})
                if (rowOf(f->MsList, QString::fromLatin1(no)) >= 0)
                    out << QString::fromLatin1(no);
            return out.join(u',');
        };
        const struct {
            const char* name;
            QString from, to, price;
            bool payer;
            const char* rows;
        } cases[] = {
            {"none", {}, {}, {}, false, "R1,R2"},
            {"from", solarIn(10), {}, {}, false, "R2"},
            {"to", {}, solarIn(10), {}, false, "R1"},
            {"incomplete to", {}, QStringLiteral("14"), {}, false, "R1,R2"},
            {"amount", {}, {}, QStringLiteral("82000"), false, "R2"},
            {"empty amount", {}, {}, QStringLiteral("0"), false, "R1,R2"},
            {"payer", {}, {}, {}, true, "R1,R2"},
        };
        for (const auto& c : cases) {
            f->EdFrom->setText(c.from);
            f->EdTo->setText(c.to);
            f->EdPrice->setText(c.price);
            if (c.payer) {
                SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
                    TTarafHesabValue v;
                    v.TH_SelectedKind = SK_GuyCode;
                    v.TH_Name = QStringLiteral("آرش");
                    v.TH_Dem_AccCode = o.demandCode == QStringLiteral("30010001") ? kParty : QString();
                    return v;
                };
                click(f->BPayer);
            } else {
                click(f->BRange);
            }
            QVERIFY2(listed() == QLatin1String(c.rows), c.name);
        }
        // The payer stays after switching views (its box hidden): no assigned cheque of his.
        move(QStringLiteral("R2"), 6, kPayee);
        CodeHesab_(*f, kPayee);
        press(*f, f->Grid, QKeySequence(Qt::Key_F3));
        click(f->BRange);
        QCOMPARE(rowOf(f->MsList, QStringLiteral("R2")), -1);
        CodeHesab_(*f, kParty);
        click(f->BRange);
        QVERIFY(rowOf(f->MsList, QStringLiteral("R2")) >= 0);
        press(*f, f->Grid, QKeySequence(Qt::Key_F2));
        f->LPayer->clear();
        f->CodeHesab.clear();

        // The notice: the on-hand view, the to-date, the range.
        QVERIFY(f->setProperty("RadioGroup1", 0));
        QVERIFY(f->setProperty("TaTarikh", solarIn(5)));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "dxButton6Click"));
        QCOMPARE(listed(), QStringLiteral("R1"));

        // Staged lines go with a switch of views, without a question.
        DialogScript script;
        script.Do(answer(6));
        pick(*f, QStringLiteral("R1"), 6);
        const QString serial = f->Batch.LSerial->text();
        script.Clear();
        press(*f, f->Grid, QKeySequence(Qt::Key_F3));
        QVERIFY(said(script).isEmpty());
        QVERIFY(f->Batch.LSerial->text() != serial);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        press(*f, f->Grid, QKeySequence(Qt::Key_F2));

        // The back number as a prefix, then past the last match.
        f->EdTo->clear();
        click(f->BRange);
        f->CbSearchField->setCurrentIndex(1);
        QTest::keyClicks(f->EdSearch, QStringLiteral("991"));
        QTest::keyClick(f->EdSearch, Qt::Key_Return);
        QCOMPARE(f->MsList.FieldByName(u"Ch_No").AsString(), QStringLiteral("R1"));
        script.Answer(mrOk);
        press(*f, f->Grid, QKeySequence(Qt::Key_F6));
        QCOMPARE(said(script), QStringList{QStringLiteral("پشت نمره مورد نظر ديگر يافت نشد")});
    }

    // The details page: an empty bank refused even when the cheque had none; a correction
    // on every row of a cheque that came back from collection; one refused after another
    // clerk moved the cheque, nothing changed.
    void details()
    {
        receive(QStringLiteral("E1"), 91000, 20);
        move(QStringLiteral("E1"), 1, inflow);
        // Back from collection: a cheque of three rows, on hand again.
        {
            db::Connection& co = w->co();
            const int tmp = Call(co, QStringLiteral("NewHeadTemp;1"), {{"KindofTmp", 4}, {"TypeTemp", 2}}).toInt();
            QCOMPARE(Call(co, QStringLiteral("N_TmpCsc_Record;1"),
                          {{"CscID", tmp}, {"ch_AutoId", current(QStringLiteral("E1"))}, {"New_Status", 0}, {"Ch_DtAccCode", kNotesLeaf}})
                         .toInt(),
                     1);
            QCOMPARE(Call(co, QStringLiteral("N_TmpInFlow_Record;1"),
                          {{"CscID", tmp}, {"ch_AutoId", current(QStringLiteral("E1"))}, {"ActionType", QStringLiteral("4")},
                           {"ActionExpense", 0}, {"ActionDate", QDateTime(sys::Clock::Today(), QTime(0, 0))}})
                         .toInt(),
                     1);
            QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_InFlow(%1, 0, 0)").arg(tmp)), QStringLiteral("1"));
        }
        exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_Place = NULL WHERE Ch_No = 'E1'"));
        receive(QStringLiteral("E2"), 92000, 20);
        auto f = open();
        const int row = rowOf(f->MsList, QStringLiteral("E1"));
        QVERIFY(row >= 0);
        f->MsList.SetRecNo(row + 1);
        f->Pages->setCurrentIndex(1);
        QCOMPARE(f->EdDNo->text(), QStringLiteral("E1"));
        QVERIFY(!f->EdDNo->isEnabled() && f->BEdit->isEnabled() && !f->FilterPanel->isEnabled());
        click(f->BEdit);
        QVERIFY(f->EdDNo->isEnabled());
        DialogScript script;
        script.Answer(mrOk);
        click(f->BConfirm);
        QCOMPARE(said(script), QStringList{kMsgDcNoBank});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdDPlace));
        f->EdDPlace->setText(QStringLiteral("تجارت"));
        f->EdDNo->setText(QStringLiteral("E1X"));
        f->EdDDate->SetDate(solarIn(25));
        script.Clear();
        script.Answer(mrOk);
        click(f->BConfirm);
        QCOMPARE(said(script), QStringList{kMsgDcCorrected});
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || count(*) FILTER (WHERE Ch_No = 'E1X' AND Ch_ShDate = '%1' AND Ch_Place = 'تجارت') "
                                     "FROM dbo.Cheqe WHERE Ch_No IN ('E1', 'E1X')").arg(solarIn(25))),
                 QStringLiteral("3/3"));
        QCOMPARE(f->EdDNo->text(), QStringLiteral("E1X"));
        QCOMPARE(f->MsList.FieldByName(u"Ch_No").AsString(), QStringLiteral("E1X"));

        // Another clerk moves E2 on meanwhile: the correction is refused and changes nothing.
        f->Pages->setCurrentIndex(0);
        f->MsList.SetRecNo(rowOf(f->MsList, QStringLiteral("E2")) + 1);
        f->Pages->setCurrentIndex(1);
        click(f->BEdit);
        f->EdDNo->setText(QStringLiteral("E2X"));
        move(QStringLiteral("E2"), 5, box);
        script.Clear();
        script.Answer(mrOk);
        click(f->BConfirm);
        QCOMPARE(said(script), QStringList{kMsgCscChanged});
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_No = 'E2X'")), QStringLiteral("0"));
        QCOMPARE(f->EdDNo->text(), QStringLiteral("E2X"));
        SaveScreenshot(*f, QStringLiteral("cheqe_daryaftee_details"));
    }

    // The correction asks for the received cheques' right on the server.
    void correctionRight()
    {
        receive(QStringLiteral("K1"), 10000);
        auto clerk = w->UserSession(QStringLiteral("5311"), {QStringLiteral("1204")});
        auto other = w->UserSession(QStringLiteral("5312"), {QStringLiteral("1205")});
        const QString call = QStringLiteral("SELECT dbo.UPD_D_Cheqe(%1, 'K2', '%2', '4455', 'ملت', NULL)")
                                 .arg(current(QStringLiteral("K1")), sys::Clock::Today().toString(Qt::ISODate));
        bool refused = false;
        try {
            other->ExecScalar(call);
        } catch (const db::Error& e) {
            refused = e.SqlState() == QStringLiteral("42501");
        }
        QVERIFY(refused);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_No = 'K2'")), QStringLiteral("0"));
        QCOMPARE(clerk->ExecScalar(call).toString(), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_No = 'K2'")), QStringLiteral("1"));
    }

private:
    static void CodeHesab_(TFCheqeDaryaftee& f, const QString& code)
    {
        f.CodeHesab = code;
        f.LPayer->setText(QStringLiteral("x"));
    }
};

QX_TEST_CLASS(TstCheqeDaryaftee)
#include "tst_cheqe_daryaftee.moc"
