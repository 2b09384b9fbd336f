// The treasury's windows shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: the automatic accounting operations on each page with an entry
// under way, the posted-operation editor opened from the automatic-posting viewer, and the
// bounced cheques' window from its main-window action with a cheque's new state staged; the
// received and paid cheques' windows with their status dialogs, the details page, and the
// paid cheques report with the status popup's paid-cheque page; the cheques put in and
// in collection with the collection status dialog's pages; the two treasury choosers at
// their places; a bank's instrument and gateway dialogs; the receipt and payment windows
// with a line in each, the issued receipt's viewer, the payment taken at an invoice's issue,
// and the received cheque's bounce dialog with its choice of where the cheque goes, chosen by
// keys.
#include "app/screens/ScreenTest.h"
#include "core/UGetVajh.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UDM2.h"
#include "core/USession.h"
#include "ledger/UView_DirectInsanad.h"
#include "platform/widgets/CurrencyEdit.h"
#include "core/URecord.h"
#include "treasury/UBankPayLinks.h"
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UEditResidVajh.h"
#include "treasury/UResidVajh.h"
#include "treasury/UDirectSabteInSanad_NE.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "treasury/UPurchasep.h"
#include "treasury/UReturnCheqe.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqePardakhty.h"
#include "treasury/UCheqePardakhty_CSC.h"
#include "treasury/UInFlowAction.h"
#include "treasury/UInFlow_CSC.h"
#include "treasury/USetInFlowCheqe.h"
#include "treasury/URepCHaqePardakhty.h"
#include "treasury/USelect_NEVajh.h"
#include "treasury/USelect_Vajh.h"

#include <QTabWidget>
#include "platform/grid/GridView.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>

// Drives the treasury windows through one main window, filling the year database by SQL, opening a
// screen from its action, and collecting what the look checks find in the shared faults list. Qt
// Test runs the slots in the order they are declared, and the rows one slot writes stay for the
// next. partyStatementJumps needs the bounced cheque 7001 from bouncedCheques, and inflowScreens
// counts two cheques that chequeScreens entered, so moving or dropping a slot changes the record
// counts expected further down. Dialogs are modal, so a script step is queued before the call that
// opens its dialog.
class TstTreasuryScreens : public TScreenTest {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first slot and cleanupTestCase once after the last, so
    // the slots between them share one set-up and one database.
    void initTestCase() { SetUp(QStringLiteral("screens_treasury")); }
    void cleanupTestCase() { TearDown(); }

    // Fills the automatic operations form for an expense and then for five kinds of transfer,
    // taking a picture of each, and afterwards posts an expense by SQL to open the separate editor
    // from the viewer. Nothing typed into the form is posted; the entry is given up when the form
    // closes.
    void directOperations()
    {
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', "
            "  Acc_Hazine = '80020001', Acc_Daramad = '60020001';"
            "SELECT dbo.New_Sandogh('2001', 'صندوق مرکزي'); SELECT dbo.New_Sandogh('2002', 'صندوق شعبه');"
            "SELECT dbo.New_Bank('1001', 'بانک ملت', 'مرکزي', '123'); SELECT dbo.New_Bank('1002', 'بانک صادرات', 'مرکزي', '456');"
            "SELECT dbo.New_Hazineh('25000', 'هزينه حمل'); SELECT dbo.New_Daramad('30000', 'اجاره');"));
        // The account codes were changed by SQL, outside the application, so the data module is
        // told to refresh them before the form opens and uses them.
        FDM2->RefReshSarfaslCode();
        // Declared ahead of the first change to the session values and to UserAccess, so that it
        // covers the changes that follow in this slot.
        qxtest::KeptSession kept;
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisHazineh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisDaramad, QStringLiteral("ALL"));
        // The loop takes pointers, so the assignment changes the rights in UserAccess themselves
        // and not copies. decltype(*set) is a reference type, which cannot stand before "::",
        // hence remove_reference_t ahead of the call to All().
        for (auto* set : {&UserAccess.FR_Direct_Hazineh, &UserAccess.FR_Direct_Daramad, &UserAccess.F_SabtS2B,
                          &UserAccess.F_SabtB2B, &UserAccess.F_SabtB2S, &UserAccess.F_SabtS2S, &UserAccess.F_SabtH2H})
            *set = std::remove_reference_t<decltype(*set)>::All();
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFDirectSabteInSanad*>(main->Actions().OpenScreen(action("AutoAmaliat")));
        QVERIFY(f);
        // A second start brings the open form forward.
        QCOMPARE(main->Actions().OpenScreen(action("AutoAmaliat")), static_cast<QWidget*>(f));
        // The comparison above shows that the same form came back; this count shows that no second
        // one was left behind as a child of the main window.
        QCOMPARE(main->findChildren<TFDirectSabteInSanad*>().size(), 1);
        lookAt(*main, QStringLiteral("DirectSabteInSanad"), faults);
        // A combo box's open list is a window of its own and would cover part of the form in the
        // picture. The search goes through the widgets of the whole application, so it needs no
        // list of the form's boxes, and it is repeated after the calls that set up or refill them.
        const auto hidePopups = [] {
            for (auto* c : QApplication::allWidgets())
                if (auto* box = qobject_cast<QComboBox*>(c))
                    box->hidePopup();
        };
        // An expense under way: the heading, a bank with its charge, the amount, the text.
        f->SetUpKind(KindOfFormDirectSabtInSanad::Fs_Hazineh, true);
        hidePopups();
        // The row is set from code, so the step that follows a person's choice is called by hand.
        // The order matters: the heading first, then the kind of counter account in RzListBox1,
        // then the list of accounts, from which the first row is taken.
        f->LU_MoeinCode->setCurrentIndex(0);
        f->HeadingChosen();
        f->RzListBox1->setCurrentRow(1);
        f->ListCounterAccounts();
        hidePopups();
        f->L_AccSelected->setCurrentIndex(0);
        // The code and name labels are filled here from the chosen row's key and text, because the
        // description built below comes after the account, amounts and slip number are in place.
        f->LbCodeTarafHesab->setText(f->L_AccSelected->KeyValue().toString());
        f->LbNameTarafHesab->setText(f->L_AccSelected->currentText());
        f->cxCurrencyEdit1->SetValue(Currency(12500000));
        f->Cx_BCost->SetValue(Currency(50000));
        f->Fish->setText(QStringLiteral("12"));
        f->BuildHeadingDescription();
        // Runs the event loop for a moment so that the changed fields are painted before the
        // screen is saved.
        QTest::qWait(100);
        saveScreen(QStringLiteral("DirectSabteInSanad-Tb_HD"));
        // The same form is switched from kind to kind with no closing in between, so what was
        // typed for one kind is still under way when the next is set up. ActiveTransfer gives the
        // controls of the page now showing, which lets one body fill five pages.
        for (KindOfFormDirectSabtInSanad k : {KindOfFormDirectSabtInSanad::Fs_VarizS2B, KindOfFormDirectSabtInSanad::Fs_VarizB2S,
                                              KindOfFormDirectSabtInSanad::Fs_VarizB2B, KindOfFormDirectSabtInSanad::Fs_VarizS2S,
                                              KindOfFormDirectSabtInSanad::FS_Hesab}) {
            f->SetUpKind(k, true);
            hidePopups();
            const TDirectTransferPage* p = f->ActiveTransfer();
            QVERIFY(p);
            // There are two shapes of page. Where the source has a lookup, the target is taken to
            // have one too, and the codes come from the first rows; otherwise names and codes are
            // written straight into plain fields.
            if (p->from.lookup) {
                p->from.lookup->setCurrentIndex(0);
                p->from.code->setText(p->from.lookup->KeyValue().toString());
                // In these two kinds source and target are of the same sort. SourceChanged runs
                // once the source code is set and before the target's first row is read, so the
                // target is picked from the list as it stands after that call.
                if (k == KindOfFormDirectSabtInSanad::Fs_VarizB2B || k == KindOfFormDirectSabtInSanad::Fs_VarizS2S)
                    f->SourceChanged(*p);
                p->to.lookup->setCurrentIndex(0);
                p->to.code->setText(p->to.lookup->KeyValue().toString());
            } else {
                p->from.field->setText(QStringLiteral("حساب آرش رضايي"));
                p->from.code->setText(QStringLiteral("3001000200001"));
                p->to.field->setText(QStringLiteral("صندوق مرکزي"));
                p->to.code->setText(QStringLiteral("1001000100001"));
            }
            p->price->SetValue(Currency(3000000));
            // A page may have no charge field, in which case the pointer is null and the charge is
            // skipped.
            if (p->cost)
                p->cost->SetValue(Currency(12000));
            p->fish->setText(QStringLiteral("4521"));
            f->BuildTransferDescription(*p);
            QTest::qWait(100);
            saveScreen(QStringLiteral("DirectSabteInSanad-") + p->page->objectName());
        }
        // The loop above takes pictures; the check for faults runs once here, on the main window
        // as the last kind, FS_Hesab, left it. The prefix tells these entries from those of other
        // screens in the shared list.
        for (const QString& fault : faultsOf(*main))
            faults << QStringLiteral("DirectSabteInSanad: ") + fault;
        // CloseScreen asks its question in a modal dialog and does not return until it is
        // answered, so the answer has to be queued first.
        script.Answer(mrYes);   // the entry under way is given up
        f->CloseScreen();
        // Lets posted events run, deferred deletions among them, before the viewer is opened.
        QTest::qWait(20);

        // The editor from the viewer, on a posted expense.
        w->year(QStringLiteral("SELECT dbo.Sabte_DirectInSanad(D_Kind => 'TH', AccCode_Bedehkar => (SELECT H_Acc_Code FROM dbo.Hazineh), "
                               "AccCode_Bestankar => (SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'), Price_Sanad => 450000, "
                               "D_Date => localtimestamp, D_NuBarge => '77', Note_Sanad => 'هزينه حمل بار')"));
        auto* view = qobject_cast<TFView_DirectInsanad*>(main->Actions().OpenScreen(action("ViewDiretInSanad")));
        QVERIFY(view);
        QVERIFY(view->LoadKind(KindOfFormDirectSabtInSanad::Fs_Hazineh));
        view->EditCurrent();
        // The editor is not handed back by EditCurrent, so it is looked for among the viewer's
        // children. With one editor open the loop ends on that one; with none, e stays null and
        // the check below stops the slot.
        TFDirectSabteInSanad_NE* e = nullptr;
        for (auto* c : view->findChildren<TFDirectSabteInSanad_NE*>())
            e = c;
        QVERIFY(e);
        lookAt(*e, QStringLiteral("DirectSabteInSanad_NE"), faults);
        e->close();
        view->CloseScreen();
        QTest::qWait(20);
        // A dialog that no step was queued for is gathered by the script, and its text becomes the
        // failure message, joined with "|". This is checked at the end so that it covers the
        // closing of the screens as well.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Enters one bounced cheque by SQL and looks at the window's two lists. The cheque, number
    // 7001, stays in the database and is what partyStatementJumps finds on the returned cheques'
    // tab.
    void bouncedCheques()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '10020003'; "
            "SELECT dbo._NewCheques(ARRAY[ROW('0', 2, 1, '7001', localtimestamp + interval '5 days', 2500000, 'برگشتي', '1002000100001', "
            "  '10020003', '11', '4455', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque], NULL, dbo._NewLink('CSC', 900000), NULL);"));
        qxtest::KeptSession kept;
        UserAccess.F_R_Cheqe = true;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFReturnCheqe*>(main->Actions().OpenScreen(action("ReturnCheqe")));
        QVERIFY(f);
        QCOMPARE(main->Actions().OpenScreen(action("ReturnCheqe")), static_cast<QWidget*>(f));
        // An exact count: a slot placed earlier that left another bounced cheque behind would make
        // it fail.
        QCOMPARE(f->MsList.RecordCount(), 1);
        lookAt(*main, QStringLiteral("ReturnCheqe"), faults);
        f->SetList(TFReturnCheqe::Returned);
        lookAt(*main, QStringLiteral("ReturnCheqe_Returned"), faults);
        // Goes back to the list the window was first checked with before closing it.
        f->SetList(TFReturnCheqe::Bounced);
        f->CloseScreen();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The party statement of the bounced cheque's payer, from its main-window action: the
    // returned cheques' tab lists the cheque; Ctrl+F7 hands the selected debit to the
    // treasury's due-date averaging and Ctrl+F10 shows the party's status popup.
    void partyStatementJumps()
    {
        // Ties party 2101 to the account that cheque 7001 was drawn from, and posts a balanced
        // document: 2,500,000 debit on that account and the same amount as credit on 10010001. The
        // debit equals the cheque's price and is the row handed to the averaging window later.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001'; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, mobile) VALUES ('2101', 'آرش', 0, '09121110001') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2101', '1002000100001', '10020001') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (9601, 9601, localtimestamp(0), false); "
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "  (9601, '1002000100001', false, 2500000, 0, 'چک برگشتي'), (9601, '10010001', true, 0, 2500000, 'x');"));
        qxtest::KeptSession kept;
        UserAccess.FR_Bill_G = true;
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRepSoratHesabGugs*>(main->Actions().OpenScreen(action("Bill_Guy")));
        QVERIFY(f);
        QVERIFY(f->P_Guys->isVisible());
        QVERIFY(f->TGuys.Locate(u"Guy_Code", QStringLiteral("2101")));
        // Locate moves the data set's current record; the grid's own selection has to follow it,
        // or Return would act on whatever row the grid had selected.
        f->cxGrid2->SyncSelection();
        QTest::keyClick(f->cxGrid2, Qt::Key_Return);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        // One row, since document 9601 has two lines and just the debit line is on this party's
        // account.
        QCOMPARE(f->Result.RecordCount(), 1);
        QCOMPARE(f->MsReturnCheqe.RecordCount(), 1);
        QCOMPARE(f->MsReturnCheqe.FieldByName(u"Ch_No").AsString().trimmed(), QStringLiteral("7001"));
        QTest::keyClick(f, Qt::Key_3, Qt::ControlModifier);
        lookAt(*main, QStringLiteral("RepSoratHesabGugs_ReturnCheqe"), faults);
        // The averaging window with the row's amount and date.
        QString averaged;
        // Runs while the key press below is still being handled. The cast is to a reference, so a
        // dialog of another class throws instead of giving a null pointer. If no dialog opens,
        // averaged stays empty and the comparison fails; with one row of 2,500,000 it reads
        // "1|2500000".
        script.Do([&](QDialog& d) {
            auto& a = dynamic_cast<TFPurchasep&>(d);
            averaged = QString::number(a.TPurchasep.RecordCount()) + u'|' + a.TPurchasep.FieldByName(u"Price_CH").AsCurrency().ToPlainString();
            looking(QStringLiteral("Purchasep_FromStatement"), faults)(d);
        });
        f->Grid1->selectRow(0);
        QTest::keyClick(f->Grid1, Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(averaged, QStringLiteral("1|2500000"));
        // The status popup on the party's page.
        QString popup;
        script.Do([&](QDialog& d) {
            // The class name is read through the meta-object, so the popup can be recognised
            // without its header.
            popup = QString::fromLatin1(d.metaObject()->className());
            looking(QStringLiteral("RepSoratHesabGugs_Alert"), faults)(d);
        });
        // This key goes to the form, while Ctrl+F7 above goes to the grid whose row it acts on.
        QTest::keyClick(f, Qt::Key_F10, Qt::ControlModifier);
        QCOMPARE(popup, QStringLiteral("TFAlert"));
        f->CloseScreen();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Enters two received cheques, 8001 and 8002, and one paid cheque, 9001, then opens the
    // received, paid and report windows in turn. The two received cheques remain and are counted
    // again in inflowScreens.
    void chequeScreens()
    {
        const QString bank = w->yearValue(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bank_Jary = '10010002', Acc_Bedeh = '10020001', Acc_Bestan = '30010001', "
            "  Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "SELECT dbo.New_Bank('1101', 'ملت', 'مرکزي', '123')")).toString();
        // New_Bank returned "1", not the account it opened, so the account code is read back here;
        // it takes the place of %1 in the paid cheque below.
        const QString acc = w->yearValue(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1101'")).toString();
        QCOMPARE(bank, QStringLiteral("1"));
        w->year(QStringLiteral(
            "SELECT dbo._NewCheques(ARRAY[ROW('0', 0, 1, '8001', localtimestamp + interval '5 days', 1250000, 'دريافتي', '1002000100001', "
            "  '1002000200001', '77', '4455', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque, "
            "  ROW('0', 0, 2, '8002', localtimestamp + interval '9 days', 380000, 'دريافتي', '1002000100001', "
            "  '1002000200001', '78', '4456', 'صادرات', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque], NULL, dbo._NewLink('CSC', 900001), NULL); "
            "SELECT dbo._NewCheques(ARRAY[ROW('1', 7, 1, '9001', localtimestamp + interval '7 days', 640000, 'پرداختي', '3001000200001', "
            "  '1002000100001', NULL, NULL, NULL, NULL, NULL, NULL, '1402000000000001', '%1')::dbo.NewCheque], NULL, "
            "  dbo._NewLink('CSC', 900002), NULL);").arg(acc));
        qxtest::KeptSession kept;
        UserAccess.F_D_Cheqe = UserAccess.F_P_Cheqe = true;
        UserAccess.FR_P_Cheqe = true;
        qxtest::DialogScript script;
        auto* d = qobject_cast<TFCheqeDaryaftee*>(main->Actions().OpenScreen(action("D_Cheqe")));
        QVERIFY(d);
        // Two, for 8001 and 8002. Cheque 7001 from bouncedCheques is also of kind '0', but was
        // entered with 2 as its second value where these have 0, and is not listed here.
        QCOMPARE(d->MsList.RecordCount(), 2);
        lookAt(*main, QStringLiteral("CheqeDaryaftee"), faults);
        d->Pages->setCurrentIndex(1);
        d->StartEdit();
        lookAt(*main, QStringLiteral("CheqeDaryaftee_Details"), faults);
        // The edit is dropped before the window closes, so that closing does not meet an open
        // edit.
        d->CancelEdit();
        d->Pages->setCurrentIndex(0);
        d->CloseScreen();
        QTest::qWait(20);

        auto* p = qobject_cast<TFCheqePardakhty*>(main->Actions().OpenScreen(action("P_Cheqe")));
        QVERIFY(p);
        QCOMPARE(p->MsList.RecordCount(), 1);
        lookAt(*main, QStringLiteral("CheqePardakhty"), faults);
        {
            // The dialog lives on the stack with the window as its parent, so the inner block must
            // end it before the window goes; a parent that is deleted first would delete a stack
            // object.
            TFCheqePardakhty_CSC dlg(p);
            dlg.DateOfSabt = p->EdDate->Date();
            script.Do(looking(QStringLiteral("CheqePardakhty_CSC"), faults));
            dlg.ShowFrom(p, 1, double(p->MsList.FieldByName(u"Ch_AutoId").AsLargeInt()), QStringLiteral("9001"));
        }
        p->CloseScreen();
        QTest::qWait(20);

        auto* r = qobject_cast<TFRepCHaqePardakhty*>(main->Actions().OpenScreen(action("Rep_P_Cheqe")));
        QVERIFY(r);
        QCOMPARE(r->MsList.RecordCount(), 1);
        lookAt(*main, QStringLiteral("RepCHaqePardakhty"), faults);
        script.Do(looking(QStringLiteral("Alert_Havale"), faults));
        // Opens the popup modally, which is why the look step is queued on the line before.
        r->ShowStatus();
        r->CloseScreen();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The put-in screen and its dialog with a bank chosen; the in-collection screen with a
    // cheque the bank holds, and the dialog's collection page with a charge.
    void inflowScreens()
    {
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bank_Jary = '10010002', Acc_Bank_InFlow = '10010003', Acc_Bedeh = '10020001', "
            "  Acc_Bestan = '30010001', Acc_AsnadDaryafty = '10020002'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "SELECT dbo.New_Bank('1201', 'تجارت', 'ميدان انقلاب', '789'); "
            "SELECT dbo._NewCheques(ARRAY[ROW('0', 0, 1, '6001', localtimestamp + interval '5 days', 1750000, 'دريافتي', '1002000100001', "
            "  '1002000200001', '79', '4457', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque, "
            "  ROW('0', 0, 2, '6002', localtimestamp + interval '12 days', 420000, 'دريافتي', '1002000100001', "
            "  '1002000200001', '80', '4458', 'ملي', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque], NULL, dbo._NewLink('CSC', 900003), NULL);"));
        const QString inflow = w->yearValue(QStringLiteral("SELECT Acc_Code FROM dbo.Bank_Acc WHERE B_Code = '1201' AND P_Code = '10010003'"))
                                   .toString();
        // The account under 10010003, the code set as Acc_Bank_InFlow above, goes into the next
        // statement; without it that statement would be built with an empty account.
        QVERIFY(!inflow.isEmpty());
        // The second cheque handed to the bank beforehand.
        const QString put = w->yearValue(QStringLiteral(
            "WITH h AS (SELECT dbo.NewHeadTemp(4, 2) AS id), c AS (SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '6002'), "
            "s AS (SELECT h.id, dbo.N_TmpCsc_Record(h.id, c.Ch_AutoId, 1, '%1', 'برات') AS a FROM h, c) "
            "SELECT s.id || '/' || s.a || '/' || dbo.N_TmpInFlow_Record(s.id, c.Ch_AutoId, '31', localtimestamp(0), '1201', false) "
            "FROM s, c").arg(inflow)).toString();
        // The statement returns the document id and the results of two calls, joined by "/". For
        // "57/1/1", section 1 onwards is "1/1", meaning that both calls returned 1, and section 0
        // is "57", the id passed to the issuing call next.
        QCOMPARE(put.section(u'/', 1), QStringLiteral("1/1"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_Daryaftee(%1, 0, 0, 0)").arg(put.section(u'/', 0, 0)))
                     .toString(),
                 QStringLiteral("1"));
        qxtest::KeptSession kept;
        UserAccess.F_SetInFlowCheqe = UserAccess.F_InFlowCsc = true;
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        qxtest::DialogScript script;
        auto* s = qobject_cast<TFSetInFlowCheqe*>(main->Actions().OpenScreen(action("SetInFlow")));
        QVERIFY(s);
        // 8001, 8002 and 6001 make three; 6002 is left out because it was handed to the bank
        // above.
        QCOMPARE(s->MsList.RecordCount(), 3);   // with the received cheques' screen's two
        // Makes 6001 the current record, since ShowFrom below takes the id from the current row.
        QVERIFY(s->MsList.Locate(u"Ch_No", QVariant(QStringLiteral("6001"))));
        lookAt(*main, QStringLiteral("SetInFlowCheqe"), faults);
        {
            TFInFlow_CSC dlg(s);
            script.Do([&](QDialog& d) {
                // Pending events run first, so that the dialog's own opening work does not come
                // after the bank is set. The key is set from code, so Chosen is emitted by hand
                // for whatever listens to a person's choice.
                QApplication::processEvents();
                dlg.LkBank->SetKeyValue(QStringLiteral("1201"));
                emit dlg.LkBank->Chosen();
                dlg.EdFormNo->setText(QStringLiteral("55"));
                looking(QStringLiteral("InFlow_CSC_SetInFlow"), faults)(d);
            });
            dlg.ShowFrom(s, 1, double(s->MsList.FieldByName(u"Ch_AutoId").AsLargeInt()), QStringLiteral("6001"), SetToInFlow);
        }
        s->CloseScreen();
        QTest::qWait(20);

        auto* a = qobject_cast<TFInFlowAction*>(main->Actions().OpenScreen(action("CSC_InFlow")));
        QVERIFY(a);
        QCOMPARE(a->MsList.RecordCount(), 1);
        lookAt(*main, QStringLiteral("InFlowAction"), faults);
        // A new dialog for each operation on the same cheque, 6002. Operation 2 ticks the charge
        // of Collect, 3 that of Bounce, and 4 is shown as it opens.
        for (int op : {2, 3, 4}) {
            TFInFlow_CSC dlg(a);
            script.Do([&, op](QDialog& d) {
                QApplication::processEvents();
                if (op != 4)
                    (op == 2 ? dlg.Collect : dlg.Bounce).cost->setChecked(true);
                looking(QStringLiteral("InFlow_CSC_%1").arg(op), faults)(d);
            });
            // Shows the dialog and runs the step queued above before it returns, so the step's
            // reference to dlg is still good.
            dlg.ShowFrom(a, qint16(op), double(a->MsList.FieldByName(u"Ch_AutoId").AsLargeInt()), QStringLiteral("6002"), ActionOnInFlow);
        }
        a->CloseScreen();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Both choosers are open together when the second is looked at, and they are closed after both
    // pictures are taken.
    void choosers()
    {
        auto* n = qobject_cast<TFSelect_Vajh*>(main->Actions().OpenScreen(action("VajhSelect")));
        QVERIFY(n);
        lookAt(*main, QStringLiteral("Select_Vajh"), faults);
        auto* e = qobject_cast<TFSelect_NEVajh*>(main->Actions().OpenScreen(action("EditVajhSelect")));
        QVERIFY(e);
        lookAt(*main, QStringLiteral("Select_NEVajh"), faults);
        n->close();
        e->close();
        QTest::qWait(20);
    }

    // A bank's payment instrument and gateway dialogs, titled with a long bank name.
    void bankPayLinks()
    {
        const QString bank = QStringLiteral("بانک قرض الحسنه مهر ايران شعبه مرکزي");
        qxtest::DialogScript script;
        // Steps are used up in the order they are queued: the first meets the instrument dialog,
        // the second the gateway dialog, matching the two calls below.
        script.Do(looking(QStringLiteral("Bank_Terminal"), faults)).Do(looking(QStringLiteral("Bank_EPayment"), faults));
        TRecord r;
        // The look step leaves the dialog without confirming it, so both questions are expected to
        // answer false.
        QVERIFY(!AskBankTerminal(main.get(), bank, r));
        QVERIFY(!AskEPayment(main.get(), bank, r));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The receipt and the payment window from their main-window actions, each with a cash
    // line and its party; the issued receipt in its viewer; the payment taken at a purchase
    // invoice's issue.
    void moneyWindows()
    {
        // The cash box is made just when there is none, so the slot works alone, using 2101, and
        // also after directOperations, where the first box by code is 2001.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bedeh = '10020001', "
            "  Acc_Bestan = '30010001', Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "SELECT dbo.New_Sandogh('2101', 'صندوق فروشگاه') WHERE NOT EXISTS (SELECT 1 FROM dbo.Sandogh);"));
        // The first cash box (the automatic operations' when they ran before).
        const QString box = w->yearValue(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh ORDER BY S_Code LIMIT 1")).toString();
        QVERIFY(!box.isEmpty());
        qxtest::KeptSession kept;
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        UserAccess.F_ResidVajh_D = UserAccess.F_ResidVajh_D.All();
        UserAccess.F_ResidVajh_P = UserAccess.F_ResidVajh_P.All();
        qxtest::Kept<TSelectTarafHesabFn> picker(SelectTarafHesabPeer());
        // Stands in for the party chooser: it returns a fixed party at once, so no dialog opens
        // that the script has no step for. The former function is held by picker, declared before
        // this line replaces it.
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Code = v.TH_Dem_AccCode = QStringLiteral("1002000100001");
            v.TH_Name = QStringLiteral("آرش");
            return v;
        };
        qxtest::DialogScript script;
        const TCashLine cash{.account = box, .date = QDateTime(QDate::currentDate(), QTime(0, 0)), .price = Currency(2500000),
                             .description = QStringLiteral("بابت فاکتور فروش")};
        for (const char* name : {"New_DaryafteVajh", "NewPardakhteVajh"}) {
            auto* f = qobject_cast<TFResidVajh*>(main->Actions().OpenScreen(action(name)));
            QVERIFY(f);
            QVERIFY(f->SaveNewVajhNaghd(cash));
            lookAt(*main, QString::fromLatin1(name), faults);
            // Closing a window that holds an unissued line asks a question, so the answer is
            // queued in each round of the loop.
            script.Answer(mrYes);
            f->CloseScreen();
            QTest::qWait(20);
        }

        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        // The number is fetched before the receipt is issued and passed to the issuing call, so
        // the same number can be used to open the receipt in the viewer.
        const int number = w->yearValue(QStringLiteral("SELECT dbo.NextVajhNumber()")).toInt();
        // arg(doc) fills both places marked %1, and arg(box) then fills %2.
        w->year(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '0', V_Price => 1800000, V_Date => localtimestamp(0), "
                               "Se_Acc => '1002000100001', Dt_Acc => '%2', V_Desc => 'نقد'); "
                               "UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '1002000100001' WHERE Id_Vajh = %1").arg(doc).arg(box));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_Daryaftee(%1, %2, 0)").arg(doc).arg(number)).toInt(), 1);
        auto* e = qobject_cast<TFEditResidVajh*>(main->Actions().OpenScreen(action("Edit_DaryafteVajh")));
        QVERIFY(e);
        e->ViewVajhNumber(number, Qt::NoModifier);
        QCOMPARE(e->FID, number);
        lookAt(*main, QStringLiteral("EditResidVajh"), faults);
        e->CloseScreen();
        QTest::qWait(20);

        const int invoice = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        TGetVajhCall call;
        call.FactorKind = Type_Factors::F_KH;
        call.GV_VajhKind = GetVajh_VajhKind::VK_R_PV;
        call.TmpFactorId = invoice;
        call.FactorNu = 31;
        // The invoice total and the amount asked for are the same, 4,200,000, so the dialog is
        // asked to take the full price.
        call.SumPrice = call.Ed_FactorPrice = Currency(4200000);
        call.AccCode_TarafHesab = QStringLiteral("1002000100001");
        call.L_TarafHesab = QStringLiteral("آرش");
        call.Tarikh = DateToFarsiStr(QDate::currentDate());
        script.Do(looking(QStringLiteral("GetVajh_Payment"), faults));
        // Back is the answer when the dialog is left without taking the payment, which is how the
        // look step ends it.
        QCOMPARE(GetVajh(main.get(), call), TGetVajhAnswer::Back);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The bounce of a received cheque ("تغيير در اسناد دريافتي"): the dialog opens showing
    // every control whole on the screen, the choice of where the cheque goes with its two
    // items among them; by keys from the description back to the choice, the second item
    // sends the cheque back to its payer, and Enter in the description confirms.
    void bounceChoice()
    {
        w->year(QStringLiteral(
            "UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '10020003'; "
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001', Acc_AsnadDaryafty = '10020002'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00091', 'آرش') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00091', '1002000100001', '10020001') ON CONFLICT DO NOTHING; "
            "SELECT dbo._NewCheques(ARRAY[ROW('0', 0, 1, '5101', localtimestamp + interval '5 days', 640000, 'دريافتي', '1002000100001', "
            "  '1002000200001', '82', '4460', 'ملت', NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque], NULL, dbo._NewLink('CSC', 900005), NULL);"));
        const QString id = w->yearValue(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '5101'")).toString();
        const QString payer = w->yearValue(QStringLiteral("SELECT Acc_Code FROM dbo.AccBedehOneHesab('1002000100001')")).toString();
        // An empty payer would let the last comparison of the slot pass on an empty destination,
        // so it is ruled out first.
        QVERIFY(!payer.isEmpty());
        qxtest::DialogScript script;
        TFCheqeDaryaftee_CSC dlg(main.get());
        QStringList cut;
        // Starts at -1, so if the step never gets as far as the choice, the comparison with 1
        // fails.
        int item = -1;
        script.Do([&](QDialog& d) {
            waitShown(d);
            // Waits until the cheque's number shows, so that the picture and the checks see the
            // dialog with its data filled in.
            QTRY_VERIFY(dlg.LNo->text() == QStringLiteral("5101"));
            lookAt(d, QStringLiteral("CheqeDaryaftee_CSC_Bounce"), faults);
            QWidget* const choice[] = {dlg.RgBounce, dlg.RgBounce->Button(0), dlg.RgBounce->Button(1)};
            for (QWidget* c : choice) {
                // The control's place is turned into the dialog's coordinates to test that it lies
                // inside whole. A height under the size hint means the text is cut even though the
                // control is inside. Misses are gathered and compared after the dialog has closed.
                const QRect r(c->mapTo(&d, QPoint(0, 0)), c->size());
                if (!c->isVisible() || !d.rect().contains(r) || c->height() < c->sizeHint().height())
                    cut << c->objectName() + u'/' + (qobject_cast<QAbstractButton*>(c) ? qobject_cast<QAbstractButton*>(c)->text() : QString());
            }
            // A widget has the keyboard focus only in the active window, so the dialog is made
            // active before the focus is waited for.
            QApplication::setActiveWindow(&d);
            QTRY_VERIFY(dlg.EdDesc->hasFocus());
            // Steps back with Shift+Tab until the focus is inside the choice. The limit of 20
            // keeps a broken tab order from looping for ever; the keys below would then miss the
            // choice and the check on item would fail.
            for (int i = 0; i < 20 && !dlg.RgBounce->isAncestorOf(QApplication::focusWidget()); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            // On the choice: down to its second item, Space takes it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            // Read before Return closes the dialog. The index counts from 0, so the second item is
            // 1.
            item = dlg.RgBounce->ItemIndex();
            dlg.EdDesc->setFocus();
            QTest::keyClick(dlg.EdDesc, Qt::Key_Return);
        });
        // Blocks until the queued step has pressed Return; mrOk shows that the key in the
        // description confirmed the dialog.
        QCOMPARE(dlg.ShowFrom(main.get(), 3, id.toDouble(), QStringLiteral("5101"), QStringLiteral("1403/05/01"), Daryaftee_Mojod),
                 int(mrOk));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
        QCOMPARE(item, 1);
        TCSCFormValue v;
        // The dialog object outlives its window being closed, so the values can still be read.
        // Choosing the second item must give status 2 and the payer's account as the destination.
        dlg.GetCSC_Value(v);
        QCOMPARE(v.NewCheqeStatus, qint16(2));
        QCOMPARE(v.DestAccCode, payer);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the generated .moc file has to be
// included after it.
QX_TEST_CLASS(TstTreasuryScreens)
#include "tst_treasuryscreens.moc"
