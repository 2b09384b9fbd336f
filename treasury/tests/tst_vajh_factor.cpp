// The settlement of sale invoices as the cashier meets it: the settlement list with its
// kinds, filters and customers' balances, money received for an invoice twice through the
// receipt form (the second time for what is left), invoices settled without money (the
// remainder on the server, one settled meanwhile told, the right on both sides), the due
// date on both headers, the closed year, the capillary receipt's checks, the receipt of a
// settlement row in the editor, the reminder texts and their sender; the invoice chooser of
// a receipt; the receipts-and-invoices list's allocations with their checks, one per
// receipt also for two users at once, the release, and the rights by installation.

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UYearRule.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UEditResidVajh.h"
#include "treasury/UResidListWithFactors.h"
#include "treasury/UResidVajh.h"
#include "treasury/USelectFactorForVajh.h"
#include "treasury/UTreasury.h"
#include "treasury/UVajhFactor.h"
#include "treasury/UVajhParent.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kParty = QStringLiteral("1002000100001");   // آرش, under Acc_Bedeh
const QString kOther = QStringLiteral("1002000100002");   // بهرام
const QString kThird = QStringLiteral("1002000100003");   // کاوه

// The main window's opener as far as the list needs it: the action's opening made, its
// steps and its finish run, the screen shown.
class TOpenerStandIn : public TScreenOpener {
public:
    QPointer<QWidget> last;
    void Run(const TActionDef& def) override { OpenScreen(def); }
    QWidget* OpenScreen(const TActionDef& def) override
    {
        const TFormFactory* make = FindOpening(def.opening.isEmpty() ? def.name : def.opening, def.formClass);
        if (!make)
            return nullptr;
        QWidget* w = (*make)(nullptr);
        for (const TScreenStep& s : def.steps)
            ApplyScreenStep(w, s);
        if (def.finish)
            def.finish(w);
        w->show();
        last = w;
        return w;
    }
    QWidget* FindScreen(const QString&) const override { return nullptr; }
    void BringToFront(QWidget*) override {}
};

} // namespace

class TstVajhFactor : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk, viewer;
    Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    Kept<TSendSmsToAllFn> sms_{SendSmsToAllPeer()};
    Kept<QString> exe_{&TInstallation::AppExeName};
    QString box;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // An issued sale invoice of `pure` for the account, with its settlement header.
    void invoice(int nu, int pure, const QString& acc, const QString& date, const QString& usance = QStringLiteral("NULL"))
    {
        exec(QStringLiteral("INSERT INTO dbo.H_FO (NuFO, Debit_AccCode, FO_ShDate, Usance) VALUES (%1, '%2', '%3', %4); "
                            "INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Usance) VALUES (%1, %5, %4)")
                 .arg(nu)
                 .arg(acc, date, usance)
                 .arg(pure));
    }
    void settled(int nu, int receipt, int amount, int extra = 0, const QString& side = QStringLiteral("NULL"))
    {
        exec(QStringLiteral("INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, Nu_Fo, PureVajh, HowMoney, InAdditionValue, InAdditionKind) "
                            "VALUES (%1, %2, %3, %3, %4, %5)")
                 .arg(receipt)
                 .arg(nu)
                 .arg(amount)
                 .arg(extra)
                 .arg(side));
    }
    // A cash receipt (dir 0) or payment (1) of the party, issued: its number.
    int money(int dir, const QString& party, int price)
    {
        const int doc = w->co()
                            .ExecScalar(dir == 0 ? QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")
                                                 : QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()"))
                            .toInt();
        [&] {
            QCOMPARE(Call(w->co(), QStringLiteral("N_TmpVajh_Record;1"),
                          {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price},
                           {"V_Date", QDateTime(sys::Clock::Today(), QTime(0, 0))}, {"Se_Acc", dir == 0 ? party : box},
                           {"Dt_Acc", dir == 0 ? box : party}})
                         .toInt(),
                     1);
        }();
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(party).arg(doc));
        const QString r = text(QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.%1(TmpId => %2, Nu_Vajh => "
                                              "dbo.NextVajhNumber(), Sg_Nu_Sanad => 0)")
                                   .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee") : QStringLiteral("Sodore_vajh_Pardakhtee"))
                                   .arg(doc));
        [&] { QVERIFY2(r.startsWith(QStringLiteral("1/")), qPrintable(r)); }();
        return r.section(u'/', 1).toInt();
    }
    QString allocate(db::Connection& c, int receipt, int nu, int amount, int extra = 0, const QString& side = QStringLiteral("NULL"))
    {
        return c.ExecScalar(QStringLiteral("SELECT dbo.AllocateVajhToFactor(%1, %2, %3, %4, %5, NULL)")
                                .arg(receipt)
                                .arg(nu)
                                .arg(amount)
                                .arg(extra)
                                .arg(side))
            .toString();
    }
    QString fovajh(int nu) { return text(QStringLiteral("SELECT Fo_Vajh::numeric(19,0) FROM dbo.H_Fo_Liqui WHERE Nu_Fo = %1").arg(nu)); }

    std::unique_ptr<TFVajhFactor> list()
    {
        DialogScript script;
        auto f = std::make_unique<TFVajhFactor>(nullptr);
        f->show();
        QApplication::setActiveWindow(f.get());
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        return f;
    }
    // The list's invoice numbers in shown order.
    static QString shown(TFVajhFactor& f)
    {
        QStringList out;
        const int nu = f.MtList.FieldByName(u"Nu_Fo").Index();
        for (int i = 0; i < f.MtList.ViewRowCount(); ++i)
            out << f.MtList.ViewValue(i, nu).toString();
        return out.join(u' ');
    }
    static void choose(TFVajhFactor& f, QRadioButton* kind)
    {
        QTest::mouseClick(kind, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Ticks the row of an invoice by its tick box and Space.
    static void tick(TFVajhFactor& f, int nu)
    {
        QVERIFY(f.MtList.Locate(u"Nu_Fo", nu));
        const QModelIndex at = f.cxGrid1->model()->index(f.MtList.RecNo() - 1, f.cxGrid1->ModelColumn(QStringLiteral("Sel")));
        f.cxGrid1->setFocus();
        f.cxGrid1->setCurrentIndex(at);
        QTest::keyClick(f.cxGrid1, Qt::Key_Space);
        QApplication::processEvents();
        QVERIFY(f.MtList.Locate(u"Nu_Fo", nu));
        QVERIFY(f.MtList.FieldByName(u"Sel").AsBoolean());
    }
    // Keys on the screen with the dialogs answered in order (or as `script` says); the texts shown.
    static QStringList pressWith(QWidget& f, QKeySequence key, const std::function<void(DialogScript&)>& setup)
    {
        DialogScript script;
        if (setup)
            setup(script);
        QApplication::setActiveWindow(&f);
        QTest::keySequence(&f, key);
        QApplication::processEvents();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        return script.Texts();
    }
    static QStringList press(QWidget& f, QKeySequence key, const QList<int>& answers = {})
    {
        return pressWith(f, key, [&](DialogScript& s) {
            for (int a : answers)
                s.Answer(a);
        });
    }
    static QStringList click(QAbstractButton* b, const QList<int>& answers = {})
    {
        DialogScript script;
        for (int a : answers)
            script.Answer(a);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        return script.Texts();
    }
    // An amount typed into the chooser's list.
    static void amount(TFSelectFactorForVajh& d, int nu, const QString& typed)
    {
        QVERIFY(d.MtChosen.Locate(u"Nu_Fo", nu));
        d.MtChosen.Edit();
        d.MtChosen.FieldByName(u"HowMoney").SetAsString(typed);
        d.MtChosen.Post();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("vajhfactor"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_IVajhFactor", "FC_VajhWithBalance"});
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        RegisterTreasuryScreens();
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('1002000100002', 'بهرام'), "
            "  ('1002000100003', 'کاوه') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guy_Group (GG_Name) VALUES ('عمده'); "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, mobile, Print_Title, G_Group) VALUES "
            "  ('00001', 'آرش', '09121234567', 'جناب آرش', (SELECT max(GG_Id) FROM dbo.Guy_Group)), "
            "  ('00002', 'بهرام', '0912123456', NULL, NULL), ('00003', 'کاوه', '08121234567', '', NULL); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT '0000' || right(Acc_Code, 1), Acc_Code, P_Code "
            "  FROM dbo.Accounting_Code WHERE Acc_Code IN ('1002000100001', '1002000100002', '1002000100003'); "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, AlertOnNegativeBank = NULL; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003'; "
            "UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = '60020006';"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق يک')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        clerk = w->UserSession(QStringLiteral("5201"), {QStringLiteral("121101"), QStringLiteral("12110201"),
                                                        QStringLiteral("12110202")});
        viewer = w->UserSession(QStringLiteral("5202"), {QStringLiteral("121101")});
    }
    void cleanupTestCase()
    {
        clerk.reset();
        viewer.reset();
        w.reset();
    }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.D_Fo_Liqui; DELETE FROM dbo.H_FO; DELETE FROM dbo.H_Vajh; "
                            "DELETE FROM dbo.AnbarExit_D; DELETE FROM dbo.AnbarExit_H; DELETE FROM dbo.Cap_BalanceKind;"));
        EmptyVoucherStore(w->co());
        FDM0->ThisYearIsActive = true;
        YearStateFlags = 0;
        SendSmsToAllPeer() = nullptr;
    }

    // On the server, as the clerk's own login: the settlement without money writes what is
    // left of the invoice as a row of receipt 0 and refuses once nothing is left or without a
    // description; the allocation's checks in their order with the effective amounts; a
    // receipt's second allocation refused, also when two sessions allocate it at once; the
    // release; every writer refused without its right.
    void serverSettlement()
    {
        invoice(1, 1000, kParty, QStringLiteral("1403/01/10"));
        invoice(2, 5000, kParty, QStringLiteral("1403/01/11"));
        settled(1, 77, 400);
        QCOMPARE(fovajh(1), QStringLiteral("400"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.SettleFactorWithoutVajh(1, '  ')")).toString(), QStringLiteral("-3"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.SettleFactorWithoutVajh(1, 'بخشودگي')")).toString(), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT Nu_Vajh || '/' || PureVajh::numeric(19,0) || '/' || HowMoney::numeric(19,0) || '/' || "
                                     "InAdditionDesc FROM dbo.D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = 0")),
                 QStringLiteral("0/600/600/بخشودگي"));
        QCOMPARE(fovajh(1), QStringLiteral("1000"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.SettleFactorWithoutVajh(1, 'x')")).toString(), QStringLiteral("-2"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.SettleFactorWithoutVajh(99, 'x')")).toString(), QStringLiteral("-1"));
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.SettleFactorWithoutVajh(2, 'x')")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, Nu_Fo) VALUES (0, 2)")),
                 QStringLiteral("42501"));

        // Allocations of a receipt of 1,000.
        const int r = money(0, kParty, 1000);
        struct Case {
            int amount, extra;
            const char* side;
            const char* result;
        };
        const Case cases[] = {{1200, 0, "NULL", "-6"}, {1000, 100, "'Bed'", "-6"}, {900, 0, "'Bed'", "-5"}, {900, 100, "NULL", "-5"},
                              {0, 0, "NULL", "-4"},    {1000, 100, "'Bes'", "1"}};
        for (const Case& c : cases)
            QCOMPARE(allocate(*clerk, r, 2, c.amount, c.extra, QString::fromLatin1(c.side)), QString::fromLatin1(c.result));
        QCOMPARE(fovajh(2), QStringLiteral("900"));
        QCOMPARE(text(QStringLiteral("SELECT PureVajh::numeric(19,0) || '/' || (LinkId = (SELECT IdLinkNumber FROM dbo.H_Vajh "
                                     "WHERE Nu_Vajh = %1))::text FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = %1").arg(r)),
                 QStringLiteral("1000/true"));
        QCOMPARE(allocate(*clerk, r, 1, 10), QStringLiteral("-2"));
        QCOMPARE(allocate(*clerk, 999, 2, 10), QStringLiteral("-1"));
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.ReleaseVajhFromFactor(%1, 2)").arg(r)), QStringLiteral("42501"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.ReleaseVajhFromFactor(%1, 2)").arg(r)).toString(), QStringLiteral("1"));
        QCOMPARE(fovajh(2), QStringLiteral("0"));
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.ReleaseVajhFromFactor(%1, 2)").arg(r)).toString(), QStringLiteral("-1"));
        QCOMPARE(allocate(*clerk, r, 2, 900, 100, QStringLiteral("'Bed'")), QStringLiteral("1"));
        QCOMPARE(fovajh(2), QStringLiteral("1000"));
        QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.AllocateVajhToFactor(%1, 1, 1, 0, NULL, NULL)").arg(r)),
                 QStringLiteral("42501"));

        // Two sessions allocating one receipt at once: the second waits and is refused.
        const int r2 = money(0, kParty, 500);
        std::unique_ptr<db::Connection> first = w->yearConnection();
        first->StartTransaction();
        QCOMPARE(first->ExecScalar(QStringLiteral("SELECT dbo.AllocateVajhToFactor(%1, 2, 100, 0, NULL, NULL)").arg(r2)).toString(),
                 QStringLiteral("1"));
        {
            SecondSession second(*w, QStringLiteral("SELECT dbo.AllocateVajhToFactor(%1, 1, 100, 0, NULL, NULL)").arg(r2));
            QVERIFY(second.WaitsForLock(w->co()));
            first->Commit();
            second.Finish();
            QCOMPARE(second.Result().toString(), QStringLiteral("-2"));
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = %1").arg(r2)), QStringLiteral("1"));
    }

    // The unsettled list keeps an invoice with no due date and one with a blank one; the
    // settled list and its refinement; the invoice-date filter only with both dates valid;
    // the due-date and exit-number filters; each customer's balance with its side; the
    // tick column and F7 only on the unsettled list; the selected rows' sum.
    void listAndFilters()
    {
        invoice(1, 1000, kParty, QStringLiteral("1403/01/10"));
        invoice(2, 2000, kOther, QStringLiteral("1403/02/10"), QStringLiteral("''"));
        invoice(3, 3000, kThird, QStringLiteral("1403/03/10"), QStringLiteral("'   '"));
        invoice(4, 4000, kParty, QStringLiteral("1403/04/10"), QStringLiteral("'1403/05/01'"));
        invoice(5, 500, kOther, QStringLiteral("1403/05/10"));
        settled(5, 0, 500);
        invoice(6, 600, kThird, QStringLiteral("1403/06/10"));
        settled(6, 12, 600);
        exec(QStringLiteral("INSERT INTO dbo.AnbarExit_H (AeH_ID, AeH_Nu) VALUES (50, 7001), (51, 7002); "
                            "INSERT INTO dbo.AnbarExit_D (AeD_HID, ID_FO) SELECT 50, Id_FO FROM dbo.H_FO WHERE NuFO IN (2, 4); "
                            "INSERT INTO dbo.AnbarExit_D (AeD_HID, ID_FO) SELECT 51, Id_FO FROM dbo.H_FO WHERE NuFO = 3;"));
        money(0, kParty, 700);   // آرش has paid 700: his balance is on the credit side
        money(1, kOther, 300);   // بهرام was paid 300: the debit side

        std::unique_ptr<TFVajhFactor> f = list();
        // Shown by itself: the last 30 days' invoices, none here.
        QCOMPARE(shown(*f), QString());
        for (ui::SolarDateEdit* d : {f->AzDate, f->TaDate})
            d->clear();
        QTest::keyClick(f.get(), Qt::Key_F6);
        QCOMPARE(shown(*f), QStringLiteral("1 2 3 4 5 6"));
        QVERIFY(!f->cxGrid1->IsColumnShown(QStringLiteral("Sel")));
        QVERIFY(!f->B_F7->isVisible());
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 1));
        QCOMPARE(f->MtList.FieldByName(u"Mandeh").AsCurrency(), Currency(700));
        QCOMPARE(f->MtList.FieldByName(u"Tashkhis").AsString(), QStringLiteral("بس"));
        QCOMPARE(f->MtList.FieldByName(u"GG_Name").AsString(), QStringLiteral("عمده"));
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 2));
        QCOMPARE(f->MtList.FieldByName(u"Mandeh").AsCurrency(), Currency(300));
        QCOMPARE(f->MtList.FieldByName(u"Tashkhis").AsString(), QStringLiteral("بد"));
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 3));
        QCOMPARE(f->MtList.FieldByName(u"Tashkhis").AsString(), QString());

        choose(*f, f->cxRadioButton3);
        QCOMPARE(shown(*f), QStringLiteral("1 2 3 4"));
        QVERIFY(f->cxGrid1->IsColumnShown(QStringLiteral("Sel")));
        QVERIFY(f->B_F7->isVisible());
        QVERIFY(!f->Co_How->isEnabled());
        choose(*f, f->cxRadioButton2);
        QCOMPARE(shown(*f), QStringLiteral("5 6"));
        QVERIFY(f->Co_How->isEnabled());
        f->Co_How->setCurrentIndex(2);
        emit f->Co_How->activated(2);
        QCOMPARE(shown(*f), QStringLiteral("5"));
        f->Co_How->setCurrentIndex(1);
        emit f->Co_How->activated(1);
        QCOMPARE(shown(*f), QStringLiteral("6"));
        choose(*f, f->cxRadioButton1);
        QCOMPARE(f->Co_How->currentIndex(), 0);

        // One valid invoice date filters nothing; two do.
        f->AzDate->SetDate(QStringLiteral("1403/02/01"));
        QTest::keyClick(f.get(), Qt::Key_F6);
        QCOMPARE(shown(*f), QStringLiteral("1 2 3 4 5 6"));
        f->TaDate->SetDate(QStringLiteral("1403/04/30"));
        QTest::mouseClick(f->SB_Filter, Qt::LeftButton);
        QCOMPARE(shown(*f), QStringLiteral("2 3 4"));
        // The due dates, then the exit document's number.
        f->MAzDateBox->SetDate(QStringLiteral("1403/04/01"));
        f->MTaDateBox->SetDate(QStringLiteral("1403/06/01"));
        QTest::keyClick(f.get(), Qt::Key_F6);
        QCOMPARE(shown(*f), QStringLiteral("4"));
        f->MAzDateBox->clear();
        f->Ed_ExitNu->setText(QStringLiteral("7001"));
        QTest::keyClick(f->Ed_ExitNu, Qt::Key_Return);
        QCOMPARE(shown(*f), QStringLiteral("2 4"));
        // Del drops them all.
        f->cxGrid1->setFocus();
        QTest::keyClick(f.get(), Qt::Key_Delete);
        QCOMPARE(shown(*f), QStringLiteral("1 2 3 4 5 6"));
        QVERIFY(f->Ed_ExitNu->text().isEmpty() && f->AzDate->Date().isEmpty());

        // The customer search box, then the selection's sum of what is left.
        f->Ed_Search->insert(QStringLiteral("بهر"));
        QCOMPARE(shown(*f), QStringLiteral("2 5"));
        f->Ed_Search->clear();
        QCOMPARE(shown(*f), QStringLiteral("1 2 3 4 5 6"));
        f->cxGrid1->View()->selectAll();
        QApplication::processEvents();
        QCOMPARE(f->L_SelectedSum->text(), QStringLiteral("10,000"));

        // The layout kept under the form's name and "cxGrid1", and restored by the next list.
        f->cxGrid1->ShowColumn(QStringLiteral("Mobile"), true);
        QAction* save = f->cxGrid1->findChild<QAction*>(QStringLiteral("A_SaveLayout"));
        QVERIFY(save);
        save->trigger();
        QCOMPARE(f->cxGrid1->LayoutFormName() + u'/' + f->cxGrid1->LayoutGridName(), QStringLiteral("FVajhFactor/cxGrid1"));
        f.reset();
        f = list();
        QVERIFY(f->cxGrid1->IsColumnShown(QStringLiteral("Mobile")));
        f->cxGrid1->ResetLayout();
    }

    // The notice's opening: due dates from the year's start to today, no invoice dates, the
    // unsettled list applied before showing and kept when shown.
    void noticeOpening()
    {
        invoice(1, 1000, kParty, QStringLiteral("1390/01/10"), QStringLiteral("'1403/02/01'"));
        invoice(2, 1000, kParty, QStringLiteral("1390/01/10"));
        auto f = std::make_unique<TFVajhFactor>(nullptr);
        ApplyScreenStep(f.get(), steps::Field("MAzDate", QStringLiteral("1403/01/01")));
        ApplyScreenStep(f.get(), steps::Field("MTaDate", QStringLiteral("1403/12/29")));
        ApplyScreenStep(f.get(), steps::Text("AzDate", ""));
        ApplyScreenStep(f.get(), steps::Field("cxRadioButton3", true));
        ApplyScreenStep(f.get(), steps::Call("SB_FilterClick"));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCOMPARE(shown(*f), QStringLiteral("1"));
        QVERIFY(f->cxRadioButton3->isChecked());
    }

    // Ctrl+F2: the prompt with the current due date, then both headers hold the new one.
    void dueDate()
    {
        invoice(1, 1000, kParty, DateToFarsiStr(sys::Clock::Today()), QStringLiteral("'1403/01/05'"));
        std::unique_ptr<TFVajhFactor> f = list();
        QCOMPARE(shown(*f), QStringLiteral("1"));
        const QStringList texts = pressWith(*f, QKeySequence(Qt::CTRL | Qt::Key_F2), [](DialogScript& s) {
            s.Input(QStringLiteral("1403/07/15")).Answer(mrOk);
        });
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.value(0).contains(QStringLiteral("لطفا موعد تسویه فاکتور را وارد نمایید.موعد تسویه فعلی :1403/01/05")),
                 qPrintable(texts.value(0)));
        QCOMPARE(texts.value(1), kMsgVajhFactorUsanceDone);
        QCOMPARE(text(QStringLiteral("SELECT f.Usance || '/' || l.Fo_Usance FROM dbo.H_FO f JOIN dbo.H_Fo_Liqui l ON l.Nu_Fo = f.NuFO")),
                 QStringLiteral("1403/07/15/1403/07/15"));
        QCOMPARE(f->MtList.FieldByName(u"Usance").AsString(), QStringLiteral("1403/07/15"));
    }

    // F7 over three ticked invoices, one of which a receipt settled meanwhile: the two
    // others get a row for what was left of them (the remainder read on the server), the
    // third is told by number; the list of those settled without money shows them. Without
    // the allocation right F7 is refused before the question.
    void settleWithoutMoney()
    {
        const QString today = DateToFarsiStr(sys::Clock::Today());
        invoice(1, 1000, kParty, today);
        invoice(2, 2000, kOther, today);
        invoice(3, 3000, kThird, today);
        settled(1, 21, 400);
        std::unique_ptr<TFVajhFactor> f = list();
        choose(*f, f->cxRadioButton3);
        QCOMPARE(shown(*f), QStringLiteral("1 2 3"));
        for (int n : {1, 2, 3})
            tick(*f, n);
        settled(1, 22, 100);   // after the list was read
        settled(3, 23, 3000);
        QCOMPARE(press(*f, QKeySequence(Qt::Key_F7), {mrYes}), QStringList{kMsgVajhFactorAskSettle});
        QVERIFY(f->P_Settle->isVisible());
        QCOMPARE(click(f->B_SettleOk, {mrOk}), QStringList{kMsgVajhFactorNoDesc});
        f->Ed_SettleDesc->insert(QStringLiteral("تخفيف پاياني"));
        const QStringList told = click(f->B_SettleOk, {mrOk, mrOk});
        QCOMPARE(told, (QStringList{QStringLiteral("فاکتورهاي زير در اين فاصله تسويه شده اند و تسويه نشدند :\r\n3"),
                                    kMsgVajhFactorSettled}));
        QVERIFY(!f->P_Settle->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Nu_Fo || ':' || HowMoney::numeric(19,0), ' ' ORDER BY Nu_Fo) "
                                     "FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = 0")),
                 QStringLiteral("1:500 2:2000"));
        QCOMPARE(shown(*f), QString());
        choose(*f, f->cxRadioButton2);
        f->Co_How->setCurrentIndex(2);
        emit f->Co_How->activated(2);
        QCOMPARE(shown(*f), QStringLiteral("1 2"));

        // Without the allocation right.
        invoice(4, 1000, kParty, today);
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_IVajhFactor.FA_View"});
        choose(*f, f->cxRadioButton3);
        tick(*f, 4);
        QCOMPARE(press(*f, QKeySequence(Qt::Key_F7), {mrOk}), QStringList{kOperationRefusal});
        QVERIFY(!f->P_Settle->isVisible());
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_IVajhFactor", "FC_VajhWithBalance"});
    }

    // With the year closed (or its next year made) the five actions are off and their keys
    // do nothing.
    void closedYear()
    {
        invoice(1, 1000, kParty, DateToFarsiStr(sys::Clock::Today()));
        for (int way = 0; way < 2; ++way) {
            FDM0->ThisYearIsActive = way != 0;
            YearStateFlags = way == 0 ? 0 : kYearNextCreated;
            std::unique_ptr<TFVajhFactor> f = list();
            choose(*f, f->cxRadioButton3);
            tick(*f, 1);
            for (QPushButton* b : {f->B_F7, f->B_CtrlF2, f->B_F4, f->B_F2, f->B_ShiftF2})
                QVERIFY(!b->isEnabled());
            for (const QKeySequence& k : {QKeySequence(Qt::Key_F7), QKeySequence(Qt::CTRL | Qt::Key_F2), QKeySequence(Qt::Key_F4),
                                          QKeySequence(Qt::Key_F2), QKeySequence(Qt::SHIFT | Qt::Key_F2)})
                QCOMPARE(press(*f, k), QStringList());
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_Fo_Liqui")), QStringLiteral("0"));
    }

    // Shift+F2: refused for an invoice with money received, and for one whose settlement
    // kind is not the customer's group's; with a kind of his group it does nothing while the
    // capillary receipt form is not registered.
    void capillaryReceipt()
    {
        const QString today = DateToFarsiStr(sys::Clock::Today());
        exec(QStringLiteral("INSERT INTO dbo.Cap_BalanceKind (CB_ID, CB_Name, GG_ID) VALUES (1, 'نقدي', NULL), "
                            "(2, 'ويژه', (SELECT max(GG_Id) FROM dbo.Guy_Group) + 1)"));
        invoice(1, 1000, kParty, today);
        invoice(2, 1000, kParty, today);
        invoice(3, 1000, kParty, today);
        exec(QStringLiteral("UPDATE dbo.H_FO SET CapBalanceKind = CASE NuFO WHEN 2 THEN 2 ELSE 1 END"));
        settled(1, 31, 10);
        std::unique_ptr<TFVajhFactor> f = list();
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 1));
        QCOMPARE(press(*f, QKeySequence(Qt::SHIFT | Qt::Key_F2), {mrOk}), QStringList{kMsgVajhFactorHasMoney});
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 2));
        QCOMPARE(press(*f, QKeySequence(Qt::SHIFT | Qt::Key_F2), {mrOk}), QStringList{kMsgVajhFactorNoCapKind});
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 3));
        QCOMPARE(press(*f, QKeySequence(Qt::SHIFT | Qt::Key_F2)), QStringList());
        QVERIFY(f->isEnabled());

        // Once the channels register it: made with the date, the kind and the contract, the
        // list disabled until it goes.
        // (The registration outlives the test: what it fills is its own.)
        struct Seen {
            TCapDVajhOpen open;
            QPointer<QWidget> made;
        };
        auto seen = std::make_shared<Seen>();
        RegisterScreenWith<TCapDVajhOpen>(QStringLiteral("TFCap_DVajh"), [seen](QWidget*, const TCapDVajhOpen& o) -> QWidget* {
            seen->open = o;
            seen->made = new QWidget;
            return seen->made.data();
        });
        const TCapDVajhOpen& got = seen->open;
        QPointer<QWidget>& made = seen->made;
        QVERIFY(f->MtList.Locate(u"Nu_Fo", 3));
        QCOMPARE(press(*f, QKeySequence(Qt::SHIFT | Qt::Key_F2)), QStringList());
        QVERIFY(made);
        QCOMPARE(got.balanceKind, 1);
        QCOMPARE(got.date, DateToFarsiStr(sys::Clock::Today()));
        QCOMPARE(got.caller, f.get());
        QCOMPARE(int(got.PropertyResidVajh.RV_CFK), int(CalledResidVajhFormKind::CF_VajhFactor));
        QCOMPARE(int(got.PropertyResidVajh.RV_TK), int(CalledResidVajhTarafKind::CRT_GuyCode));
        QCOMPARE(got.PropertyResidVajh.TRV_GuyCode, QStringLiteral("00001"));
        QCOMPARE(got.PropertyResidVajh.TRV_Price, Currency(1000));
        QCOMPARE(got.PropertyResidVajh.Nu_CalledForm, 3);
        QVERIFY(!f->isEnabled());
        delete made.data();
        QTRY_VERIFY(f->isEnabled());
    }

    // F2 on an invoice of 1,000: the receipt form for the whole of it; 400 received settles
    // 400 and marks the invoice; the second F2 asks for the 600 left and a receipt of 700
    // settles 600 of it. F4 then opens the current settlement row's receipt in the editor,
    // the list disabled until the editor closes.
    void receiveAndEdit()
    {
        invoice(1, 1000, kParty, DateToFarsiStr(sys::Clock::Today()));
        std::unique_ptr<TFVajhFactor> f = list();
        QCOMPARE(shown(*f), QStringLiteral("1"));
        const auto receive = [&](int amount) -> int {
            press(*f, QKeySequence(Qt::Key_F2));
            TFResidVajh* r = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<TFResidVajh*>(t); x && x->isVisible())
                    r = x;
            if (!r)
                return -1;
            [&] { QVERIFY(!f->isEnabled()); }();
            r->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                          .price = Currency(amount), .description = QStringLiteral("بابت")});
            const int number = r->EdNumber->text().toInt();
            DialogScript script;
            script.Answer(mrOk);
            QTest::keyClick(r, Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            QTest::qWaitFor([&] { return f->isEnabled(); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return number;
        };
        // The caller amount the receipt form is opened with is what is left.
        QCOMPARE(f->MtList.FieldByName(u"Fo_Vajh").AsCurrency(), Currency());
        const int first = receive(400);
        QVERIFY(first > 0);
        QCOMPARE(text(QStringLiteral("SELECT Nu_Money FROM dbo.H_FO WHERE NuFO = 1")), QString::number(first));
        QCOMPARE(fovajh(1), QStringLiteral("400"));
        QTRY_COMPARE(f->MtList.FieldByName(u"Fo_Vajh").AsCurrency(), Currency(400));
        QString callerRest;
        {
            press(*f, QKeySequence(Qt::Key_F2));
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<TFResidVajh*>(t); x && x->isVisible()) {
                    callerRest = x->L_CallerRest->text();
                    x->close();
                }
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(callerRest, QStringLiteral("مبلغ مانده : 600"));
        QTRY_VERIFY(f->isEnabled());
        const int second = receive(700);
        QVERIFY(second > first);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(HowMoney::numeric(19,0)::text, ' ' ORDER BY RowID) FROM dbo.D_Fo_Liqui")),
                 QStringLiteral("400 600"));
        QCOMPARE(fovajh(1), QStringLiteral("1000"));

        // F4: the editor on the current settlement row's receipt.
        TOpenerStandIn opener;
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&opener);
        QTRY_VERIFY(f->MsDetail.Active() && f->MsDetail.RecordCount() == 2);
        f->MsDetail.First();
        QCOMPARE(press(*f, QKeySequence(Qt::Key_F4)), QStringList());
        auto* editor = qobject_cast<TFEditResidVajh*>(opener.last.data());
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("اصلاح رسيد دريافت وجه"));
        QCOMPARE(editor->Edit1->text(), QString::number(first));
        QVERIFY(!f->isEnabled());
        editor->close();
        QApplication::processEvents();
        QTRY_VERIFY(f->isEnabled());
        SetScreenOpener(before);
    }

    // The reminder's template as a table of cases, and the mobile check.
    void smsText_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("keys") << "{GName} {Mandeh} {X}" << "آرش" << "آرش 1500 ";
        QTest::newRow("date and company") << "{Tarikh}:{CoName}{CoTel}" << "آرش" << "1403/07/01:\r\nشرکت\r\n021-1";
        QTest::newRow("an open key") << "{GName} مانده {Mandeh" << "آرش" << "آرش مانده {Mandeh";
        QTest::newRow("no keys") << "سلام" << "آرش" << "سلام";
        QTest::newRow("an empty key") << "a{}b" << "آرش" << "ab";
    }
    void smsText()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(QString, expanded);
        TDebtSmsValues v;
        v.name = name;
        v.date = QStringLiteral("1403/07/01");
        v.balance = Currency(-1500);
        v.company = QStringLiteral("شرکت");
        v.telephone = QStringLiteral("021-1");
        QCOMPARE(ExpandDebtSmsText(pattern, v), expanded);
    }
    // Another length is refused silently; eleven characters with another beginning are told.
    void mobileCheck()
    {
        qxtest::DialogScript script;
        QVERIFY(CheckMobileNumber(QStringLiteral("09121234567")));
        for (const char* m : {"0912123456", "091212345678", ""})
            QVERIFY2(!CheckMobileNumber(QString::fromLatin1(m)), m);
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Accept().Accept();
        for (const char* m : {"08121234567", "9121234567 "}) {
            QVERIFY2(!CheckMobileNumber(QString::fromLatin1(m)), m);
            QCOMPARE(script.LastText(), QStringLiteral("شماره موبايل %1 صحيح نمي باشد.").arg(QString::fromLatin1(m)));
        }
        QCOMPARE(script.ShownDialogs().size(), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The reminders through the stand-in sender: the button off without a sender; the
    // template's absence and an empty choice told; the ticked customers with a good mobile
    // get their texts (the print title, else the name; the balance), the others none.
    void smsReminders()
    {
        const QString today = DateToFarsiStr(sys::Clock::Today());
        invoice(1, 1000, kParty, today);
        invoice(2, 1000, kOther, today);
        invoice(3, 1000, kThird, today);
        money(0, kParty, 250);
        {
            std::unique_ptr<TFVajhFactor> f = list();
            QVERIFY(!f->B_Sms->isEnabled());
        }
        QStringList numbers, texts;
        SendSmsToAllPeer() = [&](const QStringList& n, const QStringList& t) {
            numbers = n;
            texts = t;
            return true;
        };
        exec(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_BedehList_SmsText = NULL"));
        std::unique_ptr<TFVajhFactor> f = list();
        QVERIFY(f->B_Sms->isEnabled());
        choose(*f, f->cxRadioButton3);
        QCOMPARE(click(f->B_Sms, {mrOk}), QStringList{kMsgVajhFactorNoTemplate});
        exec(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_BedehList_SmsText = '  {GName} عزيز، مانده شما {Mandeh} ريال {Y}  '"));
        QCOMPARE(click(f->B_Sms, {mrOk}), QStringList{kMsgVajhFactorNoRecipient});
        for (int n : {1, 2, 3})
            tick(*f, n);
        // The third customer's number has eleven characters but not "09": told, and left out.
        QCOMPARE(click(f->B_Sms, {mrOk, mrOk}),
                 (QStringList{QStringLiteral("شماره موبايل 08121234567 صحيح نمي باشد."), kMsgVajhFactorSmsSent}));
        QCOMPARE(numbers, QStringList{QStringLiteral("09121234567")});
        QCOMPARE(texts, QStringList{QStringLiteral("جناب آرش عزيز، مانده شما 250 ريال ")});
    }

    // The chooser of a receipt of 700: an invoice of 1,000 with 250 settled comes as 750; a
    // chosen invoice is not offered again until removed (removing asks nothing); 300 and
    // 401 refused, 300 and 400 confirmed; after the issue the rows are settlement rows.
    // The K_Factor row is listed with its serial and counted.
    void chooser()
    {
        invoice(1, 1000, kParty, QStringLiteral("1403/01/10"));
        invoice(2, 5000, kParty, QStringLiteral("1403/01/11"));
        invoice(3, 5000, kOther, QStringLiteral("1403/01/12"));
        settled(1, 41, 250);
        const int doc = w->co().ExecScalar(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        QCOMPARE(Call(w->co(), QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", 700},
                       {"V_Date", QDateTime(sys::Clock::Today(), QTime(0, 0))}, {"Se_Acc", kParty}, {"Dt_Acc", box}})
                     .toInt(),
                 1);
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        TSelectFactorForVajhOpen open{.TmpVajhId = doc, .AccCode = kParty, .Received = Currency(700)};
        TFSelectFactorForVajh d(nullptr, open);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.Ed_Received->text(), QStringLiteral("700"));
        QTest::keyClick(&d, Qt::Key_F2);
        QVERIFY(d.P_Choose->isVisible());
        QCOMPARE(d.MsOpen.RecordCount(), 2);   // the other party's invoice is not his
        QVERIFY(d.MsOpen.Locate(u"Nu_Fo", 1));
        QTest::keyClick(d.cxGridOpen->View(), Qt::Key_Return);
        QVERIFY(!d.P_Choose->isVisible());
        QCOMPARE(d.ChosenSum(), Currency(750));
        QTest::keyClick(&d, Qt::Key_F2);
        QCOMPARE(d.MsOpen.RecordCount(), 1);   // invoice 1 is not offered again
        QCOMPARE(click(d.B_ChooseOk), QStringList());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Nu_Fo || ':' || HowMoney::numeric(19,0), ' ' ORDER BY RowID) "
                                     "FROM dbo.TmpFo_Vajh WHERE Id_Vajh = %1").arg(doc)),
                 QStringLiteral("1:750 2:5000"));
        amount(d, 1, QStringLiteral("300"));
        amount(d, 2, QStringLiteral("401"));
        QCOMPARE(click(d.B_Ok, {mrOk}), QStringList{kMsgSelFactorOverTotal});
        QVERIFY(d.isVisible());
        amount(d, 2, QStringLiteral("400"));
        QCOMPARE(press(d, QKeySequence(Qt::CTRL | Qt::Key_P)), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Nu_Fo || ':' || HowMoney::numeric(19,0), ' ' ORDER BY RowID) "
                                     "FROM dbo.TmpFo_Vajh WHERE Id_Vajh = %1").arg(doc)),
                 QStringLiteral("1:300 2:400"));

        // Removing asks nothing, and the invoice is offered again.
        {
            TFSelectFactorForVajh again(nullptr, open);
            again.show();
            QVERIFY(QTest::qWaitForWindowExposed(&again));
            QVERIFY(again.MtChosen.Locate(u"Nu_Fo", 2));
            QCOMPARE(press(again, QKeySequence(Qt::Key_F3)), QStringList());
            QCOMPARE(again.MtChosen.RecordCount(), 1);
            QTest::keyClick(&again, Qt::Key_F2);
            QCOMPARE(again.MsOpen.RecordCount(), 1);
            QTest::keyClick(&again, Qt::Key_Escape);
            QVERIFY(!again.P_Choose->isVisible());
            QVERIFY(again.isVisible());
            QTest::keyClick(&again, Qt::Key_F2);
            QApplication::processEvents();
            const QRect cell =
                again.cxGridOpen->View()->visualRect(again.cxGridOpen->model()->index(0, again.cxGridOpen->ModelColumn(QStringLiteral("Nu_Fo"))));
            QVERIFY(!cell.isEmpty());
            QTest::mouseClick(again.cxGridOpen->View()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(again.cxGridOpen->View()->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(again.MtChosen.RecordCount(), 2);
            amount(again, 2, QStringLiteral("400"));
        }
        const QString issued = text(QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.Sodore_vajh_Daryaftee(TmpId => %1, "
                                                   "Nu_Vajh => dbo.NextVajhNumber(), Sg_Nu_Sanad => 0)").arg(doc));
        QVERIFY2(issued.startsWith(QStringLiteral("1/")), qPrintable(issued));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Nu_Fo || ':' || HowMoney::numeric(19,0), ' ' ORDER BY Nu_Fo) "
                                     "FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = %1").arg(issued.section(u'/', 1))),
                 QStringLiteral("1:300 2:400"));
        QCOMPARE(fovajh(1), QStringLiteral("550"));
        QCOMPARE(fovajh(2), QStringLiteral("400"));

        // K_Factor: the calling document's row alone, with its serial, counted.
        const int doc2 = w->co().ExecScalar(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (%1, 2, 5)").arg(doc2));
        TFSelectFactorForVajh k(nullptr, {.KindForm = TSelectFactorKind::K_Factor, .TmpVajhId = doc2, .AccCode = kParty,
                                          .FactorPrice = Currency(900), .TmpFoId = 77, .Received = Currency(800)});
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QVERIFY(!k.B_F2->isEnabled() && !k.B_F3->isEnabled());
        QVERIFY(k.cxGrid1->IsColumnShown(QStringLiteral("TmpFo_ID")) && !k.cxGrid1->IsColumnShown(QStringLiteral("Nu_Fo")));
        QCOMPARE(k.MtChosen.RecordCount(), 1);
        QCOMPARE(k.MtChosen.FieldByName(u"TmpFo_ID").AsInteger(), 77);
        QCOMPARE(press(k, QKeySequence(Qt::Key_F2)), QStringList());
        QVERIFY(!k.P_Choose->isVisible());
        QCOMPARE(click(k.B_Ok, {mrOk}), QStringList{kMsgSelFactorOverTotal});
    }

    // The voucher form's command "تعيين فاکتورهاي مرتبط با وجه": nothing while the receipt
    // holds no money, then the chooser on the receipt's party and total.
    void chooserFromReceipt()
    {
        invoice(1, 1000, kParty, QStringLiteral("1403/01/10"));
        Kept<TSelectTarafHesabFn> picker(SelectTarafHesabPeer());
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("00001");
            v.TH_Name = QStringLiteral("آرش");
            v.TH_Dem_AccCode = kParty;
            return v;
        };
        std::unique_ptr<TFResidVajh> r;
        {
            DialogScript script;
            r = std::make_unique<TFResidVajh>(nullptr, TResidVajhOpen{Type_ResidVajh::R_DV});
            r->show();
            QVERIFY(QTest::qWaitForWindowExposed(r.get()));
        }
        QVERIFY(r->A_Invoices->isEnabled() && r->A_Invoices->isVisible());
        {
            DialogScript script;
            r->A_Invoices->trigger();
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        QVERIFY(r->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(sys::Clock::Today(), QTime(0, 0)),
                                              .price = Currency(800), .description = QStringLiteral("بابت")}));
        QString received, offered;
        DialogScript script;
        script.Do([&](QDialog& d) {
            auto* c = qobject_cast<TFSelectFactorForVajh*>(&d);
            if (c) {
                received = c->Ed_Received->text();
                c->show();
                QTest::qWaitForWindowExposed(c);
                QTest::keyClick(c, Qt::Key_F2);
                offered = QString::number(c->MsOpen.RecordCount());
            }
            d.reject();
        });
        r->A_Invoices->trigger();
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFSelectFactorForVajh"));
        QCOMPARE(received, QStringLiteral("800"));
        QCOMPARE(offered, QStringLiteral("1"));
    }

    // The receipts-and-invoices list: a receipt of 1,000 allocated 600 is still among those
    // not fully allocated, one with a 'Bes' row of 500 and 100 counts 400; the panel's
    // checks in order; a second allocation refused; the release with its message; the
    // rights by installation.
    void receiptsAndInvoices()
    {
        const QString today = DateToFarsiStr(sys::Clock::Today());
        invoice(1, 5000, kParty, today);
        invoice(2, 5000, kParty, today);
        const int r1 = money(0, kParty, 1000);
        const int r2 = money(0, kParty, 1000);
        const int r3 = money(0, kParty, 400);
        QCOMPARE(allocate(w->co(), r1, 1, 600), QStringLiteral("1"));
        QCOMPARE(allocate(w->co(), r3, 1, 500, 100, QStringLiteral("'Bes'")), QStringLiteral("1"));
        TFResidListWithFactors f(nullptr, {.payerName = QString()});
        {
            DialogScript script;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        }
        const auto receipts = [&] {
            QStringList out;
            const int nu = f.MsVajh.FieldByName(u"Nu_Vajh").Index();
            for (int i = 0; i < f.MsVajh.ViewRowCount(); ++i)
                out << f.MsVajh.ViewValue(i, nu).toString();
            return out.join(u' ');
        };
        QVERIFY(f.Rb_Open->isChecked());
        QCOMPARE(receipts(), QStringLiteral("%1 %2").arg(r1).arg(r2));   // r3: 400 of 400 allocated
        QTest::mouseClick(f.Rb_All, Qt::LeftButton);
        QCOMPARE(receipts(), QStringLiteral("%1 %2 %3").arg(r1).arg(r2).arg(r3));

        // r1 has its allocation already.
        QVERIFY(f.MsVajh.Locate(u"Nu_Vajh", r1));
        QCOMPARE(press(f, QKeySequence(Qt::Key_F2), {mrOk}), QStringList{kMsgRlfOneAllocation});
        // r2: the panel's checks.
        QVERIFY(f.MsVajh.Locate(u"Nu_Vajh", r2));
        QCOMPARE(press(f, QKeySequence(Qt::Key_F2)), QStringList());
        QVERIFY(f.P_Allocate->isVisible());
        QCOMPARE(f.L_AllocateTitle->text(), QStringLiteral(" انتخاب فاکتور برای دریافت وجه  با مبلغ 1,000 ریال"));
        QCOMPARE(f.MsOpen.RecordCount(), 2);
        QCOMPARE(click(f.B_AllocateOk, {mrOk}), QStringList{kMsgRlfNoAmount});
        QVERIFY(f.MsOpen.Locate(u"Nu_Fo", 2));
        QTest::keyClick(f.cxGridOpen->View(), Qt::Key_Return);
        QCOMPARE(f.Ed_HowMoney->Value(), Currency(5000));
        struct Case {
            int amount, extra, side;   // side: 0 none (unticked), 1 Bed, 2 Bes, -1 ticked without a side
            QString told;
        };
        const Case cases[] = {{1200, 0, 0, kMsgRlfOverTotal}, {900, 0, -1, kMsgRlfNoExtra}, {900, 100, -1, kMsgRlfNoSide},
                              {1000, 100, 1, kMsgRlfOverTotal}};
        for (const Case& c : cases) {
            f.Ed_HowMoney->SetValue(Currency(c.amount));
            f.Cb_Other->setChecked(c.side != 0);
            if (c.side != 0) {
                f.Ed_Extra->SetValue(Currency(c.extra));
                f.Co_Side->setCurrentIndex(c.side < 0 ? 0 : c.side);
            }
            QCOMPARE(click(f.B_AllocateOk, {mrOk}), QStringList{c.told});
            QVERIFY(f.P_Allocate->isVisible());
        }
        // Unticked after being ticked, the extra amount counts as 0.
        f.Cb_Other->setChecked(false);
        QCOMPARE(f.Ed_Extra->Value(), Currency());
        f.Cb_Other->setChecked(true);
        f.Ed_HowMoney->SetValue(Currency(1000));
        f.Ed_Extra->SetValue(Currency(100));
        f.Co_Side->setCurrentIndex(2);
        QCOMPARE(click(f.B_AllocateOk), QStringList());
        QVERIFY(!f.P_Allocate->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT Nu_Fo || ':' || HowMoney::numeric(19,0) || ':' || InAdditionValue::numeric(19,0) || ':' "
                                     "|| InAdditionKind FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = %1").arg(r2)),
                 QStringLiteral("2:1000:100:Bes"));
        QCOMPARE(fovajh(2), QStringLiteral("900"));
        QVERIFY(f.MsVajh.Locate(u"Nu_Vajh", r2));
        QCOMPARE(f.MsVajhFactors.RecordCount(), 1);
        QCOMPARE(f.MsVajhFactors.FieldByName(u"Effective").AsCurrency(), Currency(900));
        QCOMPARE(f.MsVajhFactors.FieldByName(u"Side").AsString(), QStringLiteral("بس"));

        // The release.
        QCOMPARE(press(f, QKeySequence(Qt::Key_F3), {mrYes, mrOk}),
                 (QStringList{kMsgRlfAskRelease, kMsgRlfReleased}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = %1").arg(r2)), QStringLiteral("0"));
        QCOMPARE(fovajh(2), QStringLiteral("0"));

        // The second page: the invoices with their receipts.
        f.PageControl1->setCurrentIndex(1);
        QVERIFY(f.MsFactors.Locate(u"Nu_Fo", 1));
        QCOMPARE(f.MsFactorVajh.RecordCount(), 2);

        // Rights by installation: the capillary installation reads the capillary entry.
        f.PageControl1->setCurrentIndex(0);
        QVERIFY(f.MsVajh.Locate(u"Nu_Vajh", r2));
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("vurorurid"));
        QVERIFY(!TFResidListWithFactors::MayAllocate());
        QCOMPARE(press(f, QKeySequence(Qt::Key_F2), {mrOk}), QStringList{kScreenRefusal});
        w->LoggedIn(QStringLiteral("5001"), {"F_CVajhFactor.FA_New"});
        QVERIFY(TFResidListWithFactors::MayAllocate() && !TFResidListWithFactors::MayRelease());
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("branch"));
        QVERIFY(!TFResidListWithFactors::MayAllocate());
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("ravudu"));
        w->LoggedIn(QStringLiteral("5001"), {"F_IVajhFactor", "F_CVajhFactor"});
        QVERIFY(!TFResidListWithFactors::MayAllocate() && !TFResidListWithFactors::MayRelease());
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        QVERIFY(TFResidListWithFactors::MayAllocate() && TFResidListWithFactors::MayRelease());
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_IVajhFactor", "FC_VajhWithBalance"});
    }

    // The print: the group's template with the list's rows under its filters, the dates in
    // their memos; with no rows, its message.
    void print()
    {
        Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        invoice(1, 1000, kParty, QStringLiteral("1403/02/10"));
        invoice(2, 2000, kOther, QStringLiteral("1403/03/10"));
        invoice(3, 3000, kThird, QStringLiteral("1403/05/10"));
        settled(1, 0, 1000);
        std::unique_ptr<TFVajhFactor> f = list();
        QCOMPARE(click(f->B_Print, {mrOk}), QStringList{kMsgVajhFactorNoPrint});
        f->AzDate->SetDate(QStringLiteral("1403/01/01"));
        f->TaDate->SetDate(QStringLiteral("1403/04/01"));
        choose(*f, f->cxRadioButton3);
        QCOMPARE(shown(*f), QStringLiteral("2"));
        QStringList texts;
        DialogScript script;
        script.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.name + u'=' + i.text;
            d.done(mrCancel);
        });
        QTest::mouseClick(f->B_Print, Qt::LeftButton);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.PendingAnswers(), 0);
        const QString all = texts.join(u'|');
        QVERIFY2(texts.contains(QStringLiteral("DNu=2")) && !all.contains(QStringLiteral("DNu=3")), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("DName=بهرام")), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("FAzDate=1403/01/01")) && texts.contains(QStringLiteral("FTaDate=1403/04/01")),
                 qPrintable(all));
    }

    // The settlement list's button: the receipts-and-invoices list opened with the payer
    // filter from the customer box; refused without the right.
    void openResidList()
    {
        invoice(1, 1000, kParty, DateToFarsiStr(sys::Clock::Today()));
        money(0, kParty, 1000);
        money(0, kOther, 1000);
        std::unique_ptr<TFVajhFactor> f = list();
        f->Ed_Search->insert(QStringLiteral("آرش"));
        QCOMPARE(click(f->B_ResidList), QStringList());
        TFResidListWithFactors* r = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<TFResidListWithFactors*>(t); x && x->isVisible())
                r = x;
        QVERIFY(r);
        QCOMPARE(r->Ed_PayerName->text(), QStringLiteral("آرش"));
        QCOMPARE(r->MsVajh.ViewRowCount(), 1);
        r->close();
        w->LoggedIn(QStringLiteral("5001"), {"F_IVajhFactor.FA_View"});
        QCOMPARE(click(f->B_ResidList, {mrOk}), QStringList{kScreenRefusal});
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_IVajhFactor", "FC_VajhWithBalance"});
    }
};

QX_TEST_CLASS(TstVajhFactor)
#include "tst_vajh_factor.moc"
