// The service items' windows shown as a person sees them, on the display and with the
// checks of app/screens/ScreenTest.h: the groups list, the items list, the item dialog, the
// search picker and the line dialog.
#include "app/screens/ScreenTest.h"
#include "core/UDM1.h"
#include "drafts/UDelTempFactor.h"
#include "drafts/UEditBill_S.h"
#include "drafts/UFactor_S.h"
#include "drafts/URepServiceS.h"
#include "drafts/UKalaS.h"
#include "drafts/UPishFactor.h"
#include "drafts/USearchKalaS.h"
#include "drafts/UServiceKind.h"

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "core/USession.h"
#include "core/UTarafHesab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

// Opens the windows over rows written by SQL into one company world, and has lookAt save a picture
// of the screen and note layout faults. Non-modal screens are opened through the main window's
// actions and looked at directly; a modal dialog is looked at by a step queued in a DialogScript
// before the call that shows it. Faults gather in the fixture's list and fail the run only in
// cleanupTestCase, so one badly laid out window does not stop the others. The tests share the
// database, the data modules and the main window, so rows and settings left by one are met by the
// next.
class TstDraftsScreens : public TScreenTest {
    Q_OBJECT

    // The counter-party picker's choice of the company's account "شرکت تهويه آرش".
    static std::optional<TTarafHesabValue> accountPicker(QWidget*, const TSelectTarafHesabOpen&)
    {
        // Has the picker hook's signature but ignores the parent and the request: it answers at
        // once with the same account, so no picker window opens that the script would have to
        // handle.
        TTarafHesabValue v;
        v.TH_SelectedKind = SK_AccCode;
        // The code has to agree with the Accounting_Code rows and the H_FS and H_Draft headers in
        // the SQL of the tests below; change it in all of them together.
        v.TH_Code = v.TH_Dem_AccCode = QStringLiteral("1002000100001");
        v.TH_Name = QStringLiteral("شرکت تهويه آرش");
        return v;
    }

private slots:
    // SetUp insists on the xcb platform and a 1366 by 768 screen. When one of its checks fails, Qt
    // Test counts initTestCase as failed and runs none of the tests, so they do not meet a null
    // main.
    void initTestCase() { SetUp(QStringLiteral("screens_drafts")); }
    // A layout fault found in any test comes out here, with the picture's name in front, for
    // example "Factor_S: button ... cut off"; the test that opened the window still passes.
    void cleanupTestCase() { TearDown(); }

    // One long test because each stage needs the rows of an earlier one: the three items feed the
    // search picker and the invoice lines, and the issued invoice feeds the view window and the
    // report.
    void serviceItemScreens()
    {
        // Items are deleted before the groups they name, then both are inserted afresh, so the
        // fixed codes cannot clash. Units are not cleared; a code already there is kept. The items
        // cover Ks_Kind '0', '1' and '2': one with only Ks_PrKh, one with only Ks_PrFo, one with
        // both.
        w->year(QStringLiteral(
            "DELETE FROM dbo.KalaS; DELETE FROM dbo.Ks_Group;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (201, 'ساعت'), (202, 'نفر') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب و راه اندازي'), (2, 'تعمير و نگهداري');"
            "INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Kind, Ks_PrFo, Ks_PrKh, Ks_Desc, Ks_UserCode, Ks_IsActive) VALUES "
            "('000001', 'نصب کولر گازي', 1, 201, '0', 0, 7000000, 'نصب با لوله کشي', '101', true),"
            "('000002', 'تعمير کولر', 2, 201, '1', 1250000, 0, NULL, '102', true),"
            "('000003', 'سرويس دوره اي', 2, 202, '2', 900000, 600000, 'هر شش ماه', NULL, true);"));
        qxtest::KeptSession kept;
        UserAccess.F_GroupS = std::remove_reference_t<decltype(UserAccess.F_GroupS)>::All();
        UserAccess.F_KalaS = std::remove_reference_t<decltype(UserAccess.F_KalaS)>::All();
        qxtest::DialogScript script;
        // Opens a screen by its registered class name, without needing an action row for it; the
        // names are known because SetUp called RegisterScreens.
        const auto open = [&](const char* cls) {
            TActionDef def;
            def.formClass = QString::fromLatin1(cls);
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            return main->Actions().OpenScreen(def);
        };
        auto* g = qobject_cast<TFGroupS*>(open("TFGroupS"));
        QVERIFY(g);
        lookAt(*g->window(), QStringLiteral("GroupS"), faults);
        script.Do(looking(QStringLiteral("GroupS_NE"), faults));
        g->RunCommand(TListForm::CmdEdit);
        g->window()->close();
        auto* k = qobject_cast<TFKalaS*>(open("TFKalaS"));
        QVERIFY(k);
        lookAt(*k->window(), QStringLiteral("KalaS"), faults);
        // Item 000003 has both prices but no user code, so the edit dialog is pictured with that
        // mixture.
        QVERIFY(k->MsKalaS.Locate(u"Ks_Code", QStringLiteral("000003")));
        script.Do([&](QDialog& d) {
            // The dialog exists only while RunCommand runs, so the tick has to be set inside the
            // step. The cast is unchecked: this step must be the one that meets the item dialog.
            static_cast<TFKalaS_NE&>(d).Ch_Tax->setChecked(true);
            looking(QStringLiteral("KalaS_NE"), faults)(d);
        });
        k->RunCommand(TListForm::CmdEdit);
        k->window()->close();

        // The same kind goes to the item list and to the line dialog, so that both work for a
        // sale.
        const TServiceKind& sale = ServiceKind(Type_FS::S_FS_FO);
        PrepareServiceItems(FDM1->MsKalaSExists, sale);
        TFSearchKalaS s(main.get());
        s.DsKalaS = &FDM1->MsKalaSExists;
        script.Do(looking(QStringLiteral("SearchKalaS"), faults));
        s.ShowModal();
        // The picker was cancelled, so the test places the cursor itself; FillFromItem is handed
        // the data set and no item code.
        QVERIFY(FDM1->MsKalaSExists.Locate(u"Ks_Code", QStringLiteral("000002")));
        TFSelectKalaS line(sale, main.get());
        line.FillFromItem(FDM1->MsKalaSExists, true);
        line.Ks_Qty->setText(QStringLiteral("2.5"));
        script.Do(looking(QStringLiteral("SelectKalaS"), faults));
        ui::ExecModal(line);

        // The sale service invoice's window with a party and two lines.
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        // Replaced before the invoice window opens, so that a party asked for during opening is
        // already answered by accountPicker.
        SelectTarafHesabPeer() = accountPicker;
        UserAccess.F_FO_Services = std::remove_reference_t<decltype(UserAccess.F_FO_Services)>::All();
        auto* f = qobject_cast<TFFactor_S*>(main->Actions().OpenScreen(action("NewFO_S")));
        QVERIFY(f);
        // The lines are stored under this window's own TmpFaktor_S_ID, so the window must be open
        // first, and RefreshLines must follow to show them. One arg call fills both places marked
        // %1.
        w->year(QStringLiteral("SELECT dbo.N_TmpBillS_Record(%1, '000002', 2.5, 1250000, 50000, 'تعمير کولر اسپليت', "
                               "'با تعويض فن', 0, 0, 0); SELECT dbo.N_TmpBillS_Record(%1, '000003', 1, 900000, 0, "
                               "'سرويس دوره اي', NULL, 81000, 0, 0)")
                    .arg(f->TmpFaktor_S_ID));
        f->RefreshLines();
        f->cxTextEdit2->setText(QStringLiteral("قرارداد نگهداري سالانه"));
        lookAt(*f->window(), QStringLiteral("Factor_S"), faults);
        f->MsTmpD_FS.Close();
        // Set only around close(), so that the window goes without its question while later
        // windows keep their usual behaviour.
        LockState().AutoLock = true;
        f->window()->close();
        LockState().AutoLock = false;

        // An issued sale service invoice in its view window.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'شرکت تهويه آرش') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.H_FS (H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_AccTarafHesab, H_FS_Note, H_FS_SumPrice, H_FS_KTakhfif, "
            "H_FS_Sum_Tax) VALUES (7, '1', localtimestamp(0), '1002000100001', 'قرارداد نگهداري سالانه', 4025000, 50000, 81000);"
            "INSERT INTO dbo.D_FS (De_FS_Id, De_FS_KsCode, De_FS_KQty, De_FS_KPrice, De_FS_Takhfif, De_FS_Tax, De_FS_Note, De_FS_Desc) "
            "SELECT h.H_FS_Id, x.c, x.q, x.p, x.d, x.t, x.n, x.r FROM dbo.H_FS h, (VALUES ('000002', 2.5, 1250000, 50000, 0, "
            "'تعمير کولر اسپليت', 'با تعويض فن'), ('000003', 1, 900000, 0, 81000, 'سرويس دوره اي', NULL)) "
            "AS x(c, q, p, d, t, n, r) WHERE h.H_FS_Nu = 7 AND h.H_FS_Kind = '1';"));
        auto* v = qobject_cast<TFEditBill_S*>(main->Actions().OpenScreen(action("ViewFS_FO")));
        QVERIFY(v);
        // The header inserted above agrees with its lines: 2.5 x 1250000 + 900000 = 4025000, with
        // 50000 discount and 81000 tax.
        v->ViewInvoiceNumber(7, Qt::NoModifier);
        // Without this check a window that found no invoice would still give a picture, and the
        // test would pass.
        QCOMPARE(v->Shown, 7);
        lookAt(*v->window(), QStringLiteral("EditBill_S"), faults);
        v->window()->close();

        // The sale report over that invoice.
        auto* r = qobject_cast<TFRepServiceS*>(open("TFRepForoshS"));
        QVERIFY(r);
        QVERIFY(r->Compute());
        // One row for each of the two lines of invoice 7; another sale service invoice stored
        // earlier in this world could change the count.
        QCOMPARE(r->MsRows.RecordCount(), 2);
        lookAt(*r->window(), QStringLiteral("RepForoshS"), faults);
        r->window()->close();
    }

    // The sales proforma's entry window with a party and two lines, as the clerk leaves it
    // before storing it.
    void proformaWindow()
    {
        // The prices are set by separate updates because the insert skips goods that already
        // exist; this way K1 and K2 have the expected prices in both cases.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزي') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind) VALUES ('K1', 'کولر گازي 18000', 'I'), "
            "('K2', 'لوله مسي', 'I') ON CONFLICT DO NOTHING;"
            "UPDATE dbo.KalaId SET K_PrFo = 25000000 WHERE K_Code = 'K1'; UPDATE dbo.KalaId SET K_PrFo = 500000 WHERE K_Code = 'K2';"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K1', 5), ('101', 'K2', 40) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'شرکت تهويه آرش') ON CONFLICT DO NOTHING;"));
        qxtest::KeptSession kept;
        UserAccess.F_Fo_PishFactor = std::remove_reference_t<decltype(UserAccess.F_Fo_PishFactor)>::All();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        qxtest::Kept<QString> kind{&TCompanyOptions::Fo_DefKindKalaPrice}, value{&TCompanyOptions::Fo_DefValueKalaPrice};
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        // The warehouse parameter counts when the query opens, so an open list is closed, bound
        // and opened again.
        FDM1->TAnbarID.Close();
        BindParams(FDM1->TAnbarID, {{QStringLiteral("ViAnbar"), QStringLiteral("ALL")}});
        FDM1->TAnbarID.Open();
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        SelectTarafHesabPeer() = accountPicker;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFPishFactor*>(main->Actions().OpenScreen(action("New_PishFactorForosh")));
        QVERIFY(f);
        QTest::qWait(20);
        f->cxGrid1->ResetLayout();   // as designed, whatever an earlier run saved
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("101")));
        // Entered as a clerk would: a seeded goods code, # and a number, then Return. The two
        // records checked afterwards show that both lines were taken.
        for (const char* line : {"K1#2", "K2#4"}) {
            f->cxTextEdit1->setText(QString::fromLatin1(line));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        }
        QCOMPARE(f->MsTmpDFactor.RecordCount(), 2);
        f->cxTextEdit2->setText(QStringLiteral("پيش فاکتور نصب کولر"));
        lookAt(*f->window(), QStringLiteral("PishFactor-sale"), faults);
        LockState().AutoLock = true;   // closes without the question
        // For a screen held in an MDI sub-window, window() is the main window, so closing that
        // would close the program's main window. The sub-window is closed instead.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        LockState().AutoLock = false;
        QTest::qWait(20);
        // The clean-up test runs next on the same database and should not find temporary headers
        // from here.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The clean-up window on its proforma page (the detail panel), its sales-order page (the
    // date boxes), its branch page, and the lines viewer.
    void cleanupWindow()
    {
        // Each header agrees with the two lines it gets: 2 x 25000000 + 4 x 500000 = 52000000,
        // less 1500000 gives 50500000. The number n also ends the date, so draft 3 is dated
        // 1405/01/13. Only the drafts of D_Kind 1 get a customer row.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزي') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind) VALUES ('K1', 'کولر گازي 18000', 'I'), "
            "('K2', 'لوله مسي', 'I') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'شرکت تهويه آرش') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, D_Tarikh, Draft_ShDate, Draftt_AccCode, Exporter, "
            "Items, Sum_Price, Sum_Takhfif, Tot_Price) SELECT k, t, n, localtimestamp, localtimestamp, '1405/01/1' || n, "
            "'1002000100001', 'APP', 2, 52000000, 1500000, 50500000 FROM (VALUES (1, 1, 1), (1, 0, 2), (2, 0, 3), (2, 0, 4)) "
            "AS x(k, t, n);"
            "INSERT INTO dbo.H_PreFactor (D_Id, Customer_Title, Customer_Addr, Customer_Tel, KindOfBalance, GarantySharayet, "
            "DescRiption) SELECT Id, 'آقاي رضايي', 'تهران، خيابان آزادي، پلاک 12', '021-66001122', 'نقد', 'يک سال', "
            "'نصب رايگان' FROM dbo.H_Draft WHERE D_Kind = 1;"
            "INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, Price, Takhfif) SELECT Id, '101', 'K1', 2, 25000000, 1500000 "
            "FROM dbo.H_Draft; INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, Price, Takhfif) SELECT Id, '101', 'K2', 4, "
            "500000, 0 FROM dbo.H_Draft;"
            "INSERT INTO branch.Branch (BrCode, BrName, BrManager) VALUES (1, 'شعبه شمال', 'خانم احمدي') ON CONFLICT DO NOTHING;"
            "INSERT INTO branch.Br_HDraft (Br_DKind, Br_DType, Br_NuD, Br_DDate, Br_DSPrice, CntNum, BrCode) VALUES "
            "(0, 0, 11, localtimestamp, 12500000, 7, 1), (0, 1, 12, localtimestamp, 800000, NULL, 1);"));
        qxtest::KeptSession kept;
        // Here decltype(*r) is a reference, so remove_reference_t is needed before ::All() can be
        // named. The braced list compiles only while the three rights have one type.
        for (auto* r : {&UserAccess.F_Fo_PishFactor, &UserAccess.F_Kh_PishFactor, &UserAccess.F_FoOrder})
            *r = std::remove_reference_t<decltype(*r)>::All();
        UserAccess.Br_ViewMDraft = true;
        qxtest::DialogScript script;
        // The three actions lead to the same class under the same object name, so the window is
        // looked up by name after Run. The former one must be gone by then, or findChild could
        // return it.
        const auto window = [&](const char* name) {
            main->Actions().Run(action(name));
            return main->findChild<TFDel_TempFactor*>(QStringLiteral("FDel_TempFactor"));
        };
        // close() may leave the deletion to the event loop. QTRY_VERIFY keeps that loop turning
        // until the QPointer goes null, which is when the next lookup by name is unambiguous.
        const auto closeWindow = [](TFDel_TempFactor* f) {
            QPointer<TFDel_TempFactor> gone(f);
            f->close();
            QTRY_VERIFY(!gone);
        };
        auto* f = window("Delete_F_Draft");
        QVERIFY(f);
        f->MtList.First();
        lookAt(*f->window(), QStringLiteral("DelTempFactor_Pish"), faults);
        script.Do(looking(QStringLiteral("ViewTmpFactor"), faults));
        f->ShowLines();
        closeWindow(f);
        f = window("Delete_Sefaresh");
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("DelTempFactor_Sefaresh"), faults);
        closeWindow(f);
        f = window("ViewBrDraft");
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("DelTempFactor_BrDraft"), faults);
        closeWindow(f);
    }
};

// The class is declared in a .cpp, so its moc output is included below; without that the Q_OBJECT
// members would be undefined at link time.
QX_TEST_CLASS(TstDraftsScreens)
#include "tst_draftsscreens.moc"
