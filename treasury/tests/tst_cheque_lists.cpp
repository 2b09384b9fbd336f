// Existing cheques in receipts and payments as a cashier uses them: the lists the one builder
// makes for each form (the counter-party with its pair or alone, the Sayad column, the
// assign dialog's filters, the cheques the document names left out); a payment to a party
// that gives back a cheque it paid us (on its paired account) and assigns another party's
// cheque, picked in the two dialogs and issued through the voucher form; a receipt that
// takes back a paid cheque; the search and range of the assign dialog; the cheque another
// clerk assigned meanwhile; give-back lines neither edited nor kept from deletion.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UExistingCheques.h"
#include "treasury/UResidVajh.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhModati.h"
#include "treasury/UVajhOdati.h"
#include "treasury/UVajhVosoli.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kArash = QStringLiteral("1002000100001");      // the debtor-side account
const QString kArashPair = QStringLiteral("3001000100009");  // its creditor-side pair
const QString kBahram = QStringLiteral("3001000100002");
const QString kNotesLeaf = QStringLiteral("1002000200001");
const QString kPayableLeaf = QStringLiteral("3001000200001");

} // namespace

class TstChequeLists : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    qxtest::Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    std::unique_ptr<TFResidVajh> f;
    QString bank, pickedAccount, pickedName;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckChequeHolders"}),
                 QString());
    }
    // A cheque brought in by a receipt from `payer` (received) or paid to `payee` from the
    // bank (paid), issued on the server: its current row's id.
    QString cheque(bool received, const QString& party, const QString& no, int price, const QString& userCode = {},
                   const QDate& due = QDate(2024, 6, 1))
    {
        const int doc = Call(co(), received ? QStringLiteral("New_TmpH_Daryaft_Vajh;1") : QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {})
                            .toInt();
        [&] {
            QCOMPARE(Call(co(), QStringLiteral("N_TmpVajh_Record;1"),
                          {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price},
                           {"V_Date", QDateTime(due, QTime(0, 0))}, {"Se_Acc", received ? party : kPayableLeaf},
                           {"Dt_Acc", received ? kNotesLeaf : party}, {"Ch_UserCode", userCode.isEmpty() ? QVariant() : QVariant(userCode)},
                           {"Ch_Jary", received ? QVariant(QStringLiteral("4455")) : QVariant()},
                           {"Ch_Place", QStringLiteral("ملت")}, {"Ch_P_AccBank", received ? QVariant() : QVariant(bank)}})
                         .toInt(),
                     1);
        }();
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(party).arg(doc));
        db::StoredProc sp(&co());
        sp.SetStoredProcName(received ? QStringLiteral("Sodore_vajh_Daryaftee;1") : QStringLiteral("Sodore_vajh_Pardakhtee;1"));
        sp.ParamByName(u"TmpId").SetValue(doc);
        sp.ParamByName(u"Nu_Vajh").SetValue(text(QStringLiteral("SELECT dbo.NextVajhNumber()")).toInt());
        sp.ParamByName(u"Sg_Nu_Sanad").SetValue(0);
        sp.ExecProc();
        [&] { QCOMPARE(sp.ReturnValue().toInt(), 1); }();
        return current(no);
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    // The cheque's current row: "type/state/holder/source/previous is the old row/first".
    QString state(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_Type || '/' || Ch_Status || '/' || Ch_DtAcc || '/' || Ch_SeAcc FROM dbo.Cheqe "
                                   "WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    QString articles(int n)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                   "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'VAJH' AND l.DocId = %1").arg(n));
    }
    // The numbers a list holds, in its order.
    static QString numbers(db::DataSet& ds)
    {
        QStringList n;
        for (ds.First(); !ds.Eof(); ds.Next())
            n << ds.FieldByName(u"Ch_No").AsString();
        ds.First();
        return n.join(u' ');
    }
    // The voucher form of the direction with the counter-party the picker gives.
    void open(Type_ResidVajh kind, const QString& account, const QString& name)
    {
        pickedAccount = account;
        pickedName = name;
        f.reset();
        qxtest::DialogScript script;
        f = std::make_unique<TFResidVajh>(nullptr, TResidVajhOpen{kind});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(f->L_AccCode->text(), account);
    }
    // The kind panel's button of a kind pressed with the dialog answered by `act` and the
    // boxes after it; the texts shown.
    QStringList kind(QPushButton* button, qxtest::DialogScript::Action act, const QList<int>& answers = {})
    {
        QApplication::setActiveWindow(f.get());
        f->cxGrid1->setFocus();
        QTest::keyClick(f.get(), Qt::Key_F2);
        [&] { QVERIFY(f->PKind->isVisible()); }();
        qxtest::DialogScript script;
        script.Do(act);
        for (int a : answers)
            script.Answer(a);
        QTest::mouseClick(button, Qt::LeftButton);
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        QStringList t = script.Texts();
        t.removeFirst();   // the dialog's own
        return t;
    }
    QStringList press(QWidget* target, QKeySequence key, const QList<int>& answers)
    {
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        QApplication::setActiveWindow(f.get());
        QTest::keySequence(target, key);
        QApplication::processEvents();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        return script.Texts();
    }
    // Ticks the assign list's row of a cheque number by its tick box and Space, as a person does.
    static void tick(TFVajhVosoli& d, const QString& no)
    {
        QVERIFY(d.MtList.Locate(u"Ch_No", no));
        const QModelIndex at = d.cxGrid1->model()->index(d.MtList.RecNo() - 1, d.cxGrid1->ModelColumn(QStringLiteral("Sel")));
        d.cxGrid1->setFocus();
        d.cxGrid1->setCurrentIndex(at);
        QTest::keyClick(d.cxGrid1, Qt::Key_Space);
        QApplication::processEvents();
        QVERIFY(d.MtList.Locate(u"Ch_No", no));
        QVERIFY(d.MtList.FieldByName(u"Sel").AsBoolean());
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("chequelists"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_ResidVajh_P"});
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        exec(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001', Acc_Sandogh = '10010001', "
            "  Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', Acc_AsnadDaryafty = '10020002', "
            "  Acc_AsnadPardakhty = '30010002'; "
            "UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = '60020006'; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, AlertOnNegativeBank = NULL; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'آرش'), ('%2', 'آرش'), ('%3', 'بهرام') "
            "  ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00001', 'آرش'), ('00002', 'بهرام'); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', '%1', '10020001'), ('00001', '%2', '30010001'), "
            "  ('00002', '%3', '30010001');")
                 .arg(kArash, kArashPair, kBahram));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = pickedAccount == kBahram ? QStringLiteral("00002") : QStringLiteral("00001");
            v.TH_Name = pickedName;
            v.TH_Dem_AccCode = pickedAccount;
            return v;
        };
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
    }
    void cleanupTestCase()
    {
        f.reset();
        w.reset();
    }
    void init()
    {
        f.reset();
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.Cheqe;"));
    }

    // The lists each form gets: a payment's give-back list holds the cheques the party paid
    // from either of its accounts (the editor's its account's alone), the assign list every
    // other payer's; the Sayad identifier only in the voucher form's; a cheque a line names
    // already is left out; the four filters narrow the assign list, each value bound.
    void lists()
    {
        cheque(true, kArashPair, QStringLiteral("5501"), 1000000);
        cheque(true, kArash, QStringLiteral("5502"), 2000000);
        const QString b1 = cheque(true, kBahram, QStringLiteral("7001"), 500000, {}, QDate(2024, 6, 1));
        cheque(true, kBahram, QStringLiteral("7002"), 800000, {}, QDate(2024, 7, 1));
        cheque(false, kArash, QStringLiteral("9001"), 300000);
        const int doc = Call(co(), QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {}).toInt();
        auto list = [&](TChequeListParent parent, TChequeListKind kind, bool payment, const QString& party,
                        const TChequeListFilter& filter = {}) {
            db::Query& q = OpenExistingCheques({.parent = parent, .kind = kind, .payment = payment, .tmpId = doc, .party = party,
                                                .filter = filter});
            return numbers(q) + (q.FindField(u"Ch_Sayad") ? QStringLiteral(" +sayad") : QString());
        };
        using P = TChequeListParent;
        using K = TChequeListKind;
        QCOMPARE(list(P::ResidVajh, K::GiveBack, true, kArash), QStringLiteral("5501 5502 +sayad"));
        QCOMPARE(list(P::EditResidVajh, K::GiveBack, true, kArash), QStringLiteral("5502"));
        QCOMPARE(list(P::BrResidVajh, K::GiveBack, true, kArash), QStringLiteral("5501 5502"));
        QCOMPARE(list(P::ResidVajh, K::GiveBack, false, kArashPair), QStringLiteral("9001 +sayad"));
        QCOMPARE(list(P::ResidVajh, K::GiveBack, false, kBahram), QStringLiteral(" +sayad"));
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash), QStringLiteral("7001 7002 +sayad"));
        QCOMPARE(list(P::GetVajh, K::Assign, true, kArash), QStringLiteral("7001 7002"));
        QCOMPARE(list(P::EditResidVajh, K::Assign, true, kArash), QStringLiteral("5501 7001 7002"));
        QCOMPARE(&ExistingChequeList(P::EditResidVajh, K::Assign), &FDM1->MsExistsVosoliForEdit);
        QCOMPARE(&ExistingChequeList(P::ResidVajh, K::GiveBack), &FDM1->MsExistsOdat);
        // The filters, each alone and together.
        using C = TChequeListFilter;
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash, {.from = QDate(2024, 6, 15)}), QStringLiteral("7002 +sayad"));
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash, {.to = QDate(2024, 6, 1)}), QStringLiteral("7001 +sayad"));
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash, {.amount = Currency(800000), .compare = C::Smaller}),
                 QStringLiteral("7001 +sayad"));
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash, {.amount = Currency(800000), .compare = C::Equal}),
                 QStringLiteral("7002 +sayad"));
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash, {.amount = Currency(500000), .compare = C::Greater}),
                 QStringLiteral("7002 +sayad"));
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash, {.owner = kArashPair}), QStringLiteral(" +sayad"));
        QCOMPARE(list(P::EditResidVajh, K::Assign, true, kArash, {.owner = QStringLiteral("x' OR '1'='1")}), QString());
        // The assign row's columns: the receipt that brought it, the payer's name, the state.
        db::Query& q = OpenExistingCheques({.parent = P::ResidVajh, .kind = K::Assign, .payment = true, .tmpId = doc, .party = kArash});
        QVERIFY(q.Locate(u"Ch_AutoId", b1));
        QCOMPARE(q.FieldByName(u"AccName").AsString() + u'/' + q.FieldByName(u"Status").AsString() + u'/'
                     + q.FieldByName(u"Shdate").AsString(),
                 QStringLiteral("بهرام/وصول نشده/1403/03/12"));
        QVERIFY(q.FieldByName(u"Nu_Vajh").AsInteger() > 0);
        // A cheque a line of the document names is not offered again.
        QCOMPARE(RunOperation(kNewAssignedLine, AssignedLineRecord(doc, kArash, q), QStringLiteral("test")).code, 1);
        QCOMPARE(list(P::ResidVajh, K::Assign, true, kArash), QStringLiteral("7002 +sayad"));
    }

    // A payment to Arash: the give-back of the cheque he paid from his creditor-side account
    // (found by its number in the give-back dialog), the assignment of Bahram's cheque
    // (ticked in the assign dialog, which then lists it no more); neither line is edited;
    // Ctrl+S issues: the given-back cheque back with its payer on the pair (4), the assigned
    // one with Arash (6), their old rows no longer current, the articles and the checks.
    void payment()
    {
        cheque(true, kArashPair, QStringLiteral("5501"), 1000000);
        cheque(true, kArash, QStringLiteral("5502"), 2000000);
        const QString assignedRow = cheque(true, kBahram, QStringLiteral("7001"), 500000, QStringLiteral("11"));
        const QString givenRow = current(QStringLiteral("5501"));
        open(Type_ResidVajh::R_PV, kArash, QStringLiteral("آرش"));
        QVERIFY(f->Tabs->isTabEnabled(2) && f->Tabs->isTabEnabled(3));

        QString title, listed;
        QStringList shown = kind(f->B_KindOdat, [&](QDialog& d) {
            auto& o = static_cast<TFvajhOdati&>(d);
            title = o.L_Title->text() + o.L_Party->text();
            listed = numbers(*o.cxGrid1->DataSet());
            QApplication::setActiveWindow(&o);
            QTest::keyClicks(o.EdSearch, QStringLiteral("55"));
            QTest::keyClick(o.EdSearch, Qt::Key_Return);   // no cheque numbered so
            o.EdSearch->setText(QStringLiteral("5501"));
            QTest::keyClick(o.EdSearch, Qt::Key_Return);
            QVERIFY(o.EdSearch->text().isEmpty());
            qxtest::SaveScreenshot(o, QStringLiteral("cheque-giveback"));
            QTest::mouseClick(o.B_Odat, Qt::LeftButton);
        }, {mrOk});
        QCOMPARE(shown, QStringList{kMsgGiveBackNotFound});
        QCOMPARE(title, kGiveBackTitlePayment + QStringLiteral("آرش"));
        QCOMPARE(listed, QStringLiteral("5501 5502"));
        QCOMPARE(f->Tabs->currentIndex(), 2);
        QVERIFY(f->GridOdat->isVisible() && !f->cxGrid1->isVisible());
        QCOMPARE(f->MsOdat.RecordCount(), 1);
        QCOMPARE(text(QStringLiteral("SELECT V_kind || '/' || V_No || '/' || V_Price::numeric(19,0) || '/' || Se_Acc || '/' || Dt_Acc || "
                                     "'/' || AutoId_SelectedExistsCheqe || '/' || T_PS_AutoId || '/' || T_FS_AutoId FROM dbo.TmpDVajh "
                                     "WHERE V_Id = %1").arg(f->TmpVajhID)),
                 QStringLiteral("2/5501/1000000/%1/%2/%3/%3/%3").arg(kNotesLeaf, kArash, givenRow));
        QCOMPARE(f->L_SumOdat->text(), QStringLiteral("1,000,000"));

        shown = kind(f->B_KindVosol, [&](QDialog& d) {
            auto& v = static_cast<TFVajhVosoli&>(d);
            listed = numbers(v.MtList);
            QApplication::setActiveWindow(&v);
            tick(v, QStringLiteral("7001"));
            qxtest::SaveScreenshot(v, QStringLiteral("cheque-assign"));
            QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
            QCOMPARE(v.MtList.RecordCount(), 0);
            QTest::keyClick(&v, Qt::Key_Escape);
        });
        QVERIFY(shown.isEmpty());
        QCOMPARE(listed, QStringLiteral("7001"));   // not Arash's own cheques
        QCOMPARE(f->Tabs->currentIndex(), 3);
        QCOMPARE(f->MsVosol.RecordCount(), 1);
        QCOMPARE(f->MsVosol.FieldByName(u"Ch_Place").AsString(), QStringLiteral("ملت"));
        QCOMPARE(f->L_SumVosol->text(), QStringLiteral("500,000"));
        QCOMPARE(f->L_Tot->text(), QStringLiteral("1,500,000"));
        qxtest::SaveScreenshot(*f, QStringLiteral("voucher-assign-tab"));

        // Given-back and assigned cheques are added or deleted, never changed.
        QCOMPARE(press(f->GridVosol, QKeySequence(Qt::Key_F4), {mrOk}), QStringList{kMsgVajhNotEditable});
        press(f->GridVosol, QKeySequence(Qt::CTRL | Qt::Key_3), {});
        QCOMPARE(f->Tabs->currentIndex(), 2);
        QCOMPARE(press(f->GridOdat, QKeySequence(Qt::Key_F4), {mrOk}), QStringList{kMsgVajhNotEditable});

        const int n = f->EdNumber->text().toInt();
        shown = press(f->GridOdat, QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QVERIFY2(shown.value(0).startsWith(kMsgVajhIssued + QString::number(n)), qPrintable(shown.join(u'|')));
        QCOMPARE(state(QStringLiteral("5501")), QStringLiteral("0/4/%1/%2").arg(kArashPair, kNotesLeaf));
        QCOMPARE(state(QStringLiteral("7001")), QStringLiteral("0/6/%1/%2").arg(kArash, kNotesLeaf));
        for (const QString& row : {givenRow, assignedRow})
            QCOMPARE(text(QStringLiteral("SELECT c.Ch_IsLastStatus || '/' || n.PS_AutoId || '/' || n.FS_AutoId || '/' || "
                                         "(n.Vajh_Id = h.Id_Vajh) || '/' || (n.IdLinkNumber = h.IdLinkNumber) FROM dbo.Cheqe c "
                                         "JOIN dbo.Cheqe n ON n.PS_AutoId = c.Ch_AutoId JOIN dbo.H_Vajh h ON h.Nu_Vajh = %2 "
                                         "WHERE c.Ch_AutoId = %1").arg(row).arg(n)),
                     QStringLiteral("false/%1/%1/true/true").arg(row));
        QCOMPARE(articles(n), QStringLiteral("%1:1000000:0 %2:0:1000000 %3:500000:0 %2:0:500000").arg(kArashPair, kNotesLeaf, kArash));
        checksHold();
        // The next payment's lists offer neither.
        db::Query& q = OpenExistingCheques({.parent = TChequeListParent::ResidVajh, .kind = TChequeListKind::Assign, .payment = true,
                                            .tmpId = f->TmpVajhID, .party = kBahram});
        QCOMPARE(numbers(q), QStringLiteral("5502"));
    }

    // A receipt from Arash holding three received cheques typed as a series in the cheque
    // dialog (the number, the due date a Solar month on and the endorsement number moving on
    // after each save) and the give-back of a cheque paid to him, issued by Ctrl+S: the three
    // first rows on hand on the notes leaf from him with the receipt's voucher and link; the
    // paid cheque's new row in state 9 after its old row, no longer current; the articles.
    void seriesAndGiveBack()
    {
        cheque(false, kArash, QStringLiteral("9001"), 300000);
        const QString paid = current(QStringLiteral("9001"));
        open(Type_ResidVajh::R_DV, kArash, QStringLiteral("آرش"));
        QString proposed;
        const QStringList shown = kind(f->B_KindCheqe, [&](QDialog& d) {
            auto& c = static_cast<TFVajhModati&>(d);
            QApplication::setActiveWindow(&c);
            c.CxBankName->setEditText(QStringLiteral("ملت"));
            c.CxJary->setText(QStringLiteral("4455"));
            c.CxCheqeNo->setText(QStringLiteral("1001"));
            c.EdTarikh->SetDate(QStringLiteral("1403/01/31"));
            c.CxCheqeUserCode->setText(QStringLiteral("5"));
            for (int price : {1000000, 2000000, 3000000}) {
                c.CxPrice->SetValue(Currency(price));
                c.cxCheqeDesk->setFocus();   // entered: the description is made
                QTest::keyClick(c.cxCheqeDesk, Qt::Key_Return);
            }
            proposed = c.CxCheqeNo->text() + u'/' + c.EdTarikh->text() + u'/' + c.CxCheqeUserCode->text();
            QTest::mouseClick(c.BtnReturn, Qt::LeftButton);
        });
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'|')));
        QCOMPARE(proposed, QStringLiteral("1004/1403/04/31/8"));
        QCOMPARE(f->MsModati.RecordCount(), 3);
        kind(f->B_KindOdat, [&](QDialog& d) {
            auto& o = static_cast<TFvajhOdati&>(d);
            QApplication::setActiveWindow(&o);
            o.cxGrid1->setFocus();
            QTest::keyClick(o.cxGrid1, Qt::Key_Return);
        });
        QCOMPARE(f->MsOdat.RecordCount(), 1);
        QCOMPARE(f->L_Tot->text(), QStringLiteral("6,300,000"));
        const int n = f->EdNumber->text().toInt();
        const QStringList issued = press(f->GridOdat, QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QVERIFY2(issued.value(0).startsWith(kMsgVajhIssued + QString::number(n)), qPrintable(issued.join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_No || '/' || c.Ch_Type || '/' || c.Ch_Status || '/' || c.Ch_IsLastStatus || '/' "
                                     "|| c.FS_AutoId || '/' || c.Ch_DtAcc || '/' || c.Ch_SeAcc || '/' || c.Ch_ShDate || '/' || c.Ch_UserCode "
                                     "|| '/' || (c.Vajh_Id = h.Id_Vajh) || '/' || (c.IdLinkNumber = h.IdLinkNumber), ' ' ORDER BY c.Ch_No) "
                                     "FROM dbo.Cheqe c JOIN dbo.H_Vajh h ON h.Nu_Vajh = %1 WHERE c.Ch_No LIKE '100_'").arg(n)),
                 QStringLiteral("1001/0/0/true/0/%1/%2/1403/01/31/5/true/true 1002/0/0/true/0/%1/%2/1403/02/31/6/true/true "
                                "1003/0/0/true/0/%1/%2/1403/03/31/7/true/true").arg(kNotesLeaf, kArash));
        QCOMPARE(state(QStringLiteral("9001")), QStringLiteral("1/9/%1/%2").arg(kArash, kPayableLeaf));
        QCOMPARE(text(QStringLiteral("SELECT c.PS_AutoId || '/' || c.FS_AutoId || '/' || (c.Vajh_Id = h.Id_Vajh) || '/' || "
                                     "(c.IdLinkNumber = h.IdLinkNumber) || '/' || (SELECT o.Ch_IsLastStatus FROM dbo.Cheqe o "
                                     "WHERE o.Ch_AutoId = %1) FROM dbo.Cheqe c JOIN dbo.H_Vajh h ON h.Nu_Vajh = %2 "
                                     "WHERE c.Ch_No = '9001' AND c.Ch_IsLastStatus").arg(paid).arg(n)),
                 QStringLiteral("%1/%1/true/true/false").arg(paid));
        QCOMPARE(articles(n), QStringLiteral("%3:300000:0 %2:0:300000 %1:1000000:0 %2:0:1000000 %1:2000000:0 %2:0:2000000 "
                                             "%1:3000000:0 %2:0:3000000").arg(kNotesLeaf, kArash, kPayableLeaf));
        checksHold();
    }

    // A receipt from Arash (his creditor-side account) takes back the cheque paid to his
    // debtor-side account: 7 to 9, Dr the notes-payable leaf / Cr the party.
    void receipt()
    {
        cheque(false, kArash, QStringLiteral("9001"), 300000);
        const QString paid = current(QStringLiteral("9001"));
        open(Type_ResidVajh::R_DV, kArashPair, QStringLiteral("آرش"));
        // A receipt gives back but assigns nothing: its fourth tab is the card deductions'.
        QVERIFY(f->Tabs->isTabEnabled(2) && f->B_KindVosol->isHidden());
        QString title;
        kind(f->B_KindOdat, [&](QDialog& d) {
            auto& o = static_cast<TFvajhOdati&>(d);
            title = o.L_Title->text();
            QApplication::setActiveWindow(&o);
            o.cxGrid1->setFocus();
            QTest::keyClick(o.cxGrid1, Qt::Key_Return);
        });
        QCOMPARE(title, kGiveBackTitleReceipt);
        QCOMPARE(f->MsOdat.RecordCount(), 1);
        const int n = f->EdNumber->text().toInt();
        const QStringList shown = press(f->GridOdat, QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk});
        QVERIFY2(shown.value(0).startsWith(kMsgVajhIssued + QString::number(n)), qPrintable(shown.join(u'|')));
        QCOMPARE(state(QStringLiteral("9001")), QStringLiteral("1/9/%1/%2").arg(kArash, kPayableLeaf));
        QCOMPARE(text(QStringLiteral("SELECT PS_AutoId || '/' || FS_AutoId FROM dbo.Cheqe WHERE Ch_No = '9001' AND Ch_IsLastStatus")),
                 QStringLiteral("%1/%1").arg(paid));
        QCOMPARE(articles(n), QStringLiteral("%1:300000:0 %2:0:300000").arg(kPayableLeaf, kArash));   // off the receiver
        checksHold();
        // Nothing is left to take back: the picker says so and stores nothing.
        f->SelectTaraf();
        const QStringList again = kind(f->B_KindOdat, [&](QDialog& d) {
            QTest::mouseClick(static_cast<TFvajhOdati&>(d).B_Odat, Qt::LeftButton);
        }, {mrOk});
        QCOMPARE(again, QStringList{kMsgGiveBackEmpty});
        QCOMPARE(f->MsOdat.RecordCount(), 0);
    }

    // The assign dialog's search walks through the hits of the chosen column and says when
    // there are no more; the range asks first, loses every tick and narrows the list;
    // clearing it asks again and lists everything; assigning with nothing ticked stores
    // nothing.
    void assignSearchAndRange()
    {
        cheque(true, kBahram, QStringLiteral("7001"), 500000, QStringLiteral("21"), QDate(2024, 6, 1));
        cheque(true, kBahram, QStringLiteral("7002"), 800000, QStringLiteral("22"), QDate(2024, 7, 1));
        cheque(true, kBahram, QStringLiteral("8001"), 900000, QStringLiteral("31"), QDate(2024, 8, 1));
        open(Type_ResidVajh::R_PV, kArash, QStringLiteral("آرش"));
        const QStringList shown = kind(f->B_KindVosol, [&](QDialog& d) {
            auto& v = static_cast<TFVajhVosoli&>(d);
            QApplication::setActiveWindow(&v);
            QCOMPARE(v.Co_Filter->currentIndex(), 0);
            auto current = [&] { return v.MtList.FieldByName(u"Ch_No").AsString(); };
            QTest::keyClicks(v.EdSearch, QStringLiteral("70"));
            QTest::keyClick(v.EdSearch, Qt::Key_Return);
            QCOMPARE(current(), QStringLiteral("7001"));
            QTest::keyClick(v.cxGrid1, Qt::Key_F6);
            QCOMPARE(current(), QStringLiteral("7002"));
            QTest::keyClick(v.cxGrid1, Qt::Key_F6);   // no further hit
            QVERIFY(v.EdSearch->hasFocus());
            // The endorsement number; a changed column clears the text.
            v.Co_Filter->setCurrentIndex(1);
            QVERIFY(v.EdSearch->text().isEmpty());
            QTest::keyClicks(v.EdSearch, QStringLiteral("9"));
            QTest::keyClick(v.EdSearch, Qt::Key_Return);
            // Ticks are lost by the range, which keeps the amounts above 600,000 up to July.
            tick(v, QStringLiteral("7001"));
            v.EdTaDate->setText(QStringLiteral("1403/04/15"));
            v.EdMablagh->SetValue(Currency(600000));
            QTest::mouseClick(v.Rb_Greater, Qt::LeftButton);
            QTest::mouseClick(v.dxButton1, Qt::LeftButton);   // No: nothing changes
            QCOMPARE(v.MtList.RecordCount(), 3);
            QTest::mouseClick(v.dxButton1, Qt::LeftButton);
            QCOMPARE(numbers(v.MtList), QStringLiteral("7002"));
            QTest::mouseClick(v.dxButton4, Qt::LeftButton);
            QCOMPARE(numbers(v.MtList), QStringLiteral("7001 7002 8001"));
            QVERIFY(v.EdMablagh->Value() == Currency());
            for (v.MtList.First(); !v.MtList.Eof(); v.MtList.Next())
                QVERIFY(!v.MtList.FieldByName(u"Sel").AsBoolean());
            QTest::keyClick(&v, Qt::Key_S, Qt::ControlModifier);   // nothing ticked
            QCOMPARE(v.MtList.RecordCount(), 3);
            QTest::keyClick(&v, Qt::Key_Escape);
        }, {mrOk, mrOk, mrNo, mrYes, mrYes});
        QCOMPARE(shown, (QStringList{kMsgAssignNoMore, kMsgAssignUserCodeNotFound, kMsgAssignAskRange, kMsgAssignAskRange,
                                     kMsgAssignAskRange}));
        QCOMPARE(f->MsVosol.RecordCount(), 0);
    }

    // Two clerks take the same cheque: another clerk's payment assigns it and is issued
    // while it waits in this form; this form's issue is refused with the changed-cheques
    // text and writes nothing. A line deleted (F3) leaves the document.
    void assignedMeanwhile()
    {
        const QString row = cheque(true, kBahram, QStringLiteral("7001"), 500000);
        cheque(true, kBahram, QStringLiteral("7002"), 600000);
        open(Type_ResidVajh::R_PV, kArash, QStringLiteral("آرش"));
        kind(f->B_KindVosol, [&](QDialog& d) {
            auto& v = static_cast<TFVajhVosoli&>(d);
            QApplication::setActiveWindow(&v);
            tick(v, QStringLiteral("7001"));
            tick(v, QStringLiteral("7002"));
            QTest::keyClick(&v, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(&v, Qt::Key_Escape);
        });
        QCOMPARE(f->MsVosol.RecordCount(), 2);
        QVERIFY(f->MsVosol.Locate(u"V_No", QStringLiteral("7002")));
        QCOMPARE(press(f->GridVosol, QKeySequence(Qt::Key_F3), {mrYes}), QStringList{kMsgVajhAskDeleteLine});
        QCOMPARE(f->MsVosol.RecordCount(), 1);
        QCOMPARE(f->MsVosol.FieldByName(u"V_No").AsString(), QStringLiteral("7001"));

        std::unique_ptr<db::Connection> other = w->UserSession(QStringLiteral("5102"), {QStringLiteral("120201")});
        const int doc = Call(*other, QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {}).toInt();
        QCOMPARE(Call(*other, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("3")}, {"V_No", QStringLiteral("7001")}, {"V_Price", 500000},
                       {"Se_Acc", kNotesLeaf}, {"Dt_Acc", kArashPair}, {"AutoId_SelectedExistsCheqe", row}})
                     .toInt(),
                 1);
        other->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kArashPair).arg(doc));
        QCOMPARE(other->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_Pardakhtee(TmpId => %1, Nu_Vajh => %2, "
                                                  "Sg_Nu_Sanad => 0)").arg(doc).arg(text(QStringLiteral("SELECT dbo.NextVajhNumber()")))).toInt(),
                 1);
        other.reset();
        const QString before = text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh"));
        QCOMPARE(press(f->GridVosol, QKeySequence(Qt::CTRL | Qt::Key_S), {mrOk}), QStringList{kMsgVajhChangedCheques});
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh")), before);
        QCOMPARE(f->MsVosol.RecordCount(), 1);
    }
};

QX_TEST_CLASS(TstChequeLists)
#include "tst_cheque_lists.moc"
