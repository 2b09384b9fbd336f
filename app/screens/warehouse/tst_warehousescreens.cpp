// The warehouses' windows shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: each lies on the screen whole, its buttons inside it, and a picture
// of the screen goes to the test output.
#include "app/screens/ScreenTest.h"

#include <QMenu>
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "invoices/UEditBill.h"
#include "invoices/UFactor.h"
#include "invoices/USelectKala.h"
#include "parties/UselectTarafHesab.h"
#include "invoices/UHavaleErsalKala.h"
#include "warehouse/shipments/UCheckHavaleKala.h"
#include "warehouse/shipments/UListHavale.h"
#include "warehouse/shipments/UTransportation.h"
#include "warehouse/tests/ShipmentFixture.h"

#include <QMdiSubWindow>

#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

// Opens the warehouse, invoice and shipment windows over seeded rows and takes a picture of each
// state they are put in. A typical test adds its rows, widens the rights and session values it
// needs, opens a window through the main window's actions and drives it by its own methods, with a
// dialog script standing in for the person. Open windows are pictured by lookAt, modal dialogs by
// a looking handler queued before the call that opens them. The tests share one main window, one
// database and the faults list. Qt Test runs them in the order they are declared, and some need
// the rows of earlier ones: the document viewer and the invoice forms use what shortageList
// stored.
class TstWarehouseScreens : public TScreenTest {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test and cleanupTestCase once after the last, not
    // around each test, so rows, options and windows that one test leaves behind are met by the
    // next.
    void initTestCase() { SetUp(QStringLiteral("screens_warehouse")); }
    void cleanupTestCase() { TearDown(); }


    // The warehouse list with a keeper and both controls, its dialog empty, filled for an
    // edit, and with the keeper list dropped down.
    void warehouseScreens()
    {
        // These inserts have no ON CONFLICT clause, so codes 101 to 103 must not exist yet; this
        // test has to stay ahead of the others that add them. Warehouse 102 has a NULL keeper,
        // which gives the list a row with that column empty, and 103 has the long name.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('100101', 'رضا احمدی'), ('100102', 'مینا کریمی');"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi, M_PCode) VALUES "
            "  ('101', 'انبار قطعات یدکی', true, '100101'), ('102', 'انبار مواد اولیه', false, NULL),"
            "  ('103', 'انبار محصولات ساخته شده شعبه مرکزی', true, '100102')"));
        // Made before the rights and session values change, because a keeper made after them would
        // hold the changed values.
        qxtest::KeptSession kept;
        // The type is taken from the field itself, so the line holds whatever type of rights the
        // field has. remove_reference_t is there because decltype can give a reference type, and a
        // reference has no members to reach with "::".
        UserAccess.F_Anbar = std::remove_reference_t<decltype(UserAccess.F_Anbar)>::All();
        UserAccess.F_SectionAnbar = true;
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        TActionDef def;
        def.formClass = QStringLiteral("TFAnbarId");
        // NonModal lets OpenScreen come back while the window is still open. The steps below
        // depend on that, since they work on the window it returns.
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        // qobject_cast gives null both when no window came back and when it is of another class,
        // so the one check below covers both and ends the test before the pointer is used.
        auto* f = qobject_cast<TFAnbarId*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("AnbarId"), faults);
        // Queued before the command, not after it: a modal dialog holds its caller in an event
        // loop of its own, so nothing after RunCommand runs until a handler has closed the dialog.
        // Each Do serves one dialog, which is why queueing and command alternate below.
        script.Do(looking(QStringLiteral("AnbarId_NE-new"), faults));
        f->RunCommand(TListForm::CmdNew);
        // The edit command works on the list's current row, so the list is moved first. Row 103
        // has both a long name and a keeper, 100102, which fills the dialog.
        QVERIFY(f->MsAnbar.Locate(u"A_Code", QStringLiteral("103")));
        script.Do(looking(QStringLiteral("AnbarId_NE-edit"), faults));
        f->RunCommand(TListForm::CmdEdit);
        // Written out instead of using looking(), because the dropped list is a popup of its own
        // and only a picture of the whole screen shows it with the dialog. The cast to a reference
        // throws if another dialog comes up. The short wait lets the popup paint, the popup is
        // hidden before the dialog goes, and done() is needed because RunCommand returns only when
        // the dialog ends.
        script.Do([&](QDialog& d) {
            auto& e = dynamic_cast<TFAnbarId_NE&>(d);
            e.L_Keeper->setFocus();
            e.L_Keeper->DropDown();
            QTest::qWait(50);
            saveScreen(QStringLiteral("AnbarId_NE-keepers"));
            e.L_Keeper->hidePopup();
            d.done(QDialog::Rejected);
        });
        f->RunCommand(TListForm::CmdEdit);
        f->window()->close();
        // Runs the event loop for a moment, so that closing and any deletion put off until the
        // loop runs are finished before the test ends.
        QTest::qWait(20);
        // A dialog for which no handler was queued is reported here by name, joined with "|", so a
        // message nobody expected fails the test even when all the pictures came out well.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Two new warehouses one after the other as a person makes them, on the real message
    // boxes and keys of the display (xdotool): F2, the name, Ctrl+S, Esc on the keeper
    // question, Enter on the message; the list stays open after each and shows both.
    void newWarehousesKeepTheList()
    {
        // Asked before any row is touched: QSKIP leaves the test at once, so a machine without the
        // tool ends here with the database as it was.
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        // Rows left by an earlier run would let the two Locate checks at the end pass although
        // nothing was typed, so both names are removed first.
        w->year(QStringLiteral("DELETE FROM dbo.AnbarID WHERE A_Name IN ('NW1', 'NW2')"));
        qxtest::KeptSession kept;
        UserAccess.F_Anbar = std::remove_reference_t<decltype(UserAccess.F_Anbar)>::All();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        TActionDef def;
        def.formClass = QStringLiteral("TFAnbarId");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        // A QPointer turns null when the window is destroyed. The window may close while the keys
        // are typed, and a plain pointer would then dangle at the check that is meant to notice
        // it.
        QPointer<TFAnbarId> f = qobject_cast<TFAnbarId*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        waitShown(*f->window());
        // xdotool sends its keys to whatever window has the focus, so the list has to be active,
        // with its grid focused, before the first F2. The wait gives the window manager time to
        // carry the activation out.
        f->window()->activateWindow();
        f->Grid->setFocus();
        QTest::qWait(200);
        // Both rounds are joined into one shell line. The pauses let each box appear before the
        // next key is sent: 0.8 + 0.3 + 0.8 + 0.8 + 0.8 makes 3.5 seconds for a warehouse and 7
        // seconds for the two.
        QString steps;
        for (const char* name : {"NW1", "NW2"})
            steps += QStringLiteral("xdotool key F2; sleep 0.8; xdotool type %1; sleep 0.3; xdotool key ctrl+s; sleep 0.8; "
                                    "xdotool key Escape; sleep 0.8; xdotool key Return; sleep 0.8; ")
                         .arg(QString::fromLatin1(name));
        QProcess person;
        // The keys come from a separate process that runs beside this one, because the windows can
        // take them only while the event loop here keeps turning.
        person.start(QStringLiteral("bash"), {QStringLiteral("-c"), steps});
        QVERIFY(person.waitForStarted());
        // Waits at most 200 times 50 ms, 10 seconds, against 7 seconds of pauses in the script.
        // qWait handles events as it waits; a blocking wait for the process would leave the typed
        // keys unhandled until it ended.
        for (int i = 0; i < 200 && person.state() != QProcess::NotRunning; ++i)
            QTest::qWait(50);
        QCOMPARE(person.exitCode(), 0);
        saveScreen(QStringLiteral("AnbarId-after-two"));
        QVERIFY2(f && f->isVisible(), "the warehouse list closed");
        // A list that has dropped behind the main window still counts as visible, so the check
        // above does not notice it; comparing the active window does.
        QVERIFY2(QApplication::activeWindow() == f->window(), "the warehouse list went behind the main window");
        QVERIFY(f->MsAnbar.Locate(u"A_Name", QStringLiteral("NW1")));
        QVERIFY(f->MsAnbar.Locate(u"A_Name", QStringLiteral("NW2")));
        f->window()->close();
        QTest::qWait(20);
    }

    // The transfer between warehouses as the main window shows it: both warehouses chosen,
    // the names and the description filled, two lines.
    void transferScreen()
    {
        // Codes that exist already are left as they are, so warehouse 101 keeps the CtrlMojodi it
        // was given in warehouseScreens. The stock of both goods is 0 in both warehouses, and the
        // goods themselves have CtrMojodi false, while the lines below move 12 of each.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار قطعات یدکی', true), "
            "  ('102', 'انبار مواد اولیه', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES "
            "  ('TR1', 'پیچ شش گوش فولادی', false, 'I'), ('TR2', 'مهره ماسوره برنجی', false, 'I') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'TR1', 0), ('102', 'TR1', 0), "
            "  ('101', 'TR2', 0), ('102', 'TR2', 0) ON CONFLICT DO NOTHING"));
        qxtest::KeptSession kept;
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        // Called after VisAnbar and VisKala are set and before the screen opens, so that the
        // screen does not meet a lookup text built under the earlier session.
        FDM1->BuildGoodsLookupSql();
        // Stands in for the line dialog: it enters 12 as the quantity and returns true, the answer
        // for an accepted line, so AddCurrentGoods adds a line with no dialog shown. The hook is
        // static and outlives this window, so it has to be cleared again.
        TFTransKala::LineDialog() = [](TFTransKala&, TLineDraft& d) {
            d.qty = Quantity(12);
            return true;
        };
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFTransKala*>(main->Actions().OpenScreen(action("TransKala")));
        QVERIFY(f);
        f->Entry->repeatPolicy = 0;
        // A warehouse list dropped down over the window would cover it in the picture, so it is
        // put away before the codes are set.
        f->cxLookupAnbarS->hidePopup();
        f->cxLookupAnbarS->SetKeyValue(QStringLiteral("101"));
        // Setting a key in code is followed by a direct call of the handler for that choice,
        // source first and destination second, so the screen follows the new warehouses whether or
        // not the box signals a change made by code.
        f->SourceChosen();
        f->cxLookupAnbarD->SetKeyValue(QStringLiteral("102"));
        f->DestChosen();
        f->cxTextEdit5->setText(QStringLiteral("رضا احمدی"));
        f->cxTextEdit6->setText(QStringLiteral("مینا کریمی"));
        f->cxTextEdit2->setText(QStringLiteral("انتقال برای تولید"));
        // AddCurrentGoods takes the goods on the current row of the shared goods dataset, so each
        // turn first moves that dataset. Two turns give the two lines counted below.
        for (const char* k : {"TR1", "TR2"}) {
            QVERIFY(FDM1->MsqTransKala.Locate(u"K_Code", QString::fromLatin1(k)));
            QVERIFY(f->AddCurrentGoods());
        }
        // Cleared before the next part, which needs the real line dialog to come up; with the hook
        // still set, no dialog would appear for the queued handler.
        TFTransKala::LineDialog() = nullptr;
        QCOMPARE(f->LineCount(), 2);
        lookAt(*f->window(), QStringLiteral("TransKala"), faults);
        // The line dialog in its transfer mode, cancelled.
        script.Do(looking(QStringLiteral("TransKala-line"), faults));
        QVERIFY(FDM1->MsqTransKala.Locate(u"K_Code", QStringLiteral("TR1")));
        // A looking handler that is given no result cancels the dialog. That shows here as false
        // from AddCurrentGoods and in the line count, which stays at 2 although TR1 was offered
        // again.
        QVERIFY(!f->AddCurrentGoods());
        QCOMPARE(f->LineCount(), 2);
        // In the work area the screen is wrapped in a QMdiSubWindow, which is its parent widget.
        // The geometry of that wrapper is in the coordinates of the area's viewport, so it is
        // compared with the viewport's rectangle and not with the screen's. A miss is added to
        // faults, which lets the remaining steps run.
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFTransKala: the screen leaves the work area");
        // The transfer still holds two lines that were never saved. The Yes has to be queued
        // before close(), because the question is asked from inside that call.
        script.Answer(mrYes);
        sub->close();
        QTest::qWait(20);
        // An empty list shows that the wrapper is gone and not merely hidden. Later tests look
        // their windows up among the main window's children, where a leftover could be found.
        QVERIFY(main->MdiArea->subWindowList().isEmpty());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods conversion window as the main window opens it: in the middle of the work
    // area, not at the screen's corner, whole on the screen.
    void conversionScreen()
    {
        qxtest::KeptSession kept;
        qxtest::DialogScript script;
        QWidget* f = main->Actions().OpenScreen(action("ConvertUnit"));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("ConvertUnit"), faults);
        // frameGeometry takes in the title bar and borders, so this is the centre of the window as
        // it is seen. manhattanLength adds the two distances: 100 across and 120 down make 220 and
        // pass, 150 and 120 make 270 and fail. The room is needed because the window is centred in
        // the work area, while the comparison is with the middle of the whole screen.
        const QPoint centre = f->window()->frameGeometry().center();
        const QPoint middle = f->window()->screen()->geometry().center();
        QVERIFY2((centre - middle).manhattanLength() < 250,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        f->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The shortage list as the document screens show it: goods short on a sale with the
    // invoice's colour box, a model, serials, deleting a receipt, correcting a dispatch
    // note and the last sales of a goods item (issued sale invoices of a party).
    void shortageList()
    {
        // The rows agree with one another. Receipt 9001 brings 10 of the first goods in and note
        // 9002 takes 7 out, which leaves the 3 in Inventory and in Model_Inventory. Each WITH
        // clause hands the generated Id_Ghabz on to the movement, so no id is written by hand. The
        // eight sales are numbered 1201 to 1208: for n = 1 the quantity is 9 and the discount
        // 250000, for n = 8 they are 2 and 2000000, dated from 2024-04-30 to 2024-05-07.
        w->year(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('103', 'انبار محصول نهایی', true) ON CONFLICT DO NOTHING;
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind) VALUES
                ('150010000001', 'پیچ گوشتی دوسو', 'I'), ('150010000002', 'آچار فرانسه ۱۲ اینچ', 'I');
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('103', '150010000001', 3), ('103', '150010000002', 1);
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (9001, 'دسته قرمز') ON CONFLICT DO NOTHING;
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('103', '150010000001', 9001, 3);
            WITH g AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                       VALUES (9001, 0, 8, '2024-04-01', '1403/01/13') RETURNING Id_Ghabz),
                 m AS (INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl)
                       SELECT Id_Ghabz, 990001, '150010000001', '103', 1, 10, '2024-04-01', 'U', 'GH8', true FROM g
                       RETURNING Move_ID)
            INSERT INTO dbo.Stock_Move_MC (Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir)
                SELECT Move_ID, '150010000001', '103', 9001, 10, '2024-04-01', 1 FROM m;
            WITH g AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                       VALUES (9002, 1, 7, '2024-04-02', '1403/01/14') RETURNING Id_Ghabz)
            INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl)
                SELECT Id_Ghabz, 990002, '150010000001', '103', -1, 7, '2024-04-02', 'U', 'GH7', true FROM g;
            INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10109901', 'فروشگاه امید') ON CONFLICT DO NOTHING;
            INSERT INTO dbo.H_FO (NuFO, FO_Date, Debit_AccCode)
                SELECT 1200 + n, '2024-04-29'::date + n, '10109901' FROM generate_series(1, 8) n;
            INSERT INTO dbo.D_FO (Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Price_Takhfif, K_Kind)
                SELECT h.Id_FO, '103', '150010000001', 10 - (h.NuFO - 1200), 1850000, 250000 * (h.NuFO - 1200), 'F'
                FROM dbo.H_FO h WHERE h.NuFO BETWEEN 1201 AND 1208;)"));
        // The database numbers the temporary invoice, and RETURNING hands that number back; the
        // lines, models and serials below are tied to it.
        const int tempId = w->yearValue(QStringLiteral(
            "INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-03') RETURNING Id")).toInt();
        // arg() puts the invoice's number in at each %1. The model and serial rows read their
        // RowID from the lines that the first statement has just stored, so that statement has to
        // come first. The invoice asks 12 of goods that have 3 and 4 of goods that have 1, so both
        // are short, by 9 and by 3, and all 12 of the first are asked in model 9001, which also
        // has 3.
        w->year(QStringLiteral(R"(
            INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '103', '150010000001', 12), (%1, '103', '150010000002', 4);
            INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
                SELECT Id, RowID, '103', '150010000001', '9001', 12 FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = '150010000001';
            INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
                SELECT Id, RowID, '103', '150010000002', 'SN-7781' FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = '150010000002';)")
                    .arg(tempId));
        qxtest::KeptSession kept;
        qxtest::DialogScript script;
        // Builds a new dialog for each kind, so nothing carries over from one picture to the next.
        // The common fields are set first and prepare runs last, so a caller can add to them or
        // replace them. ShowModal returns only when the queued handler has closed the dialog with
        // OK.
        auto show = [&](TLessMojodiKind kind, const QString& name, auto&& prepare) {
            TFLessMojodi f(main.get());
            f.Less_Type = kind;
            f.TempId = tempId;
            f.K_Code = QStringLiteral("150010000001");
            prepare(f);
            script.Do(looking(name, faults, mrOk));
            f.ShowModal();
        };
        show(TLessMojodiKind::LK_OnForosh, QStringLiteral("LessMojodi"), [](TFLessMojodi& f) {
            f.Rz_ChangeColor->setVisible(true);
        });
        show(TLessMojodiKind::LM_OnForosh, QStringLiteral("LessMojodi-models"), [](TFLessMojodi&) {});
        show(TLessMojodiKind::LS_OnForosh, QStringLiteral("LessMojodi-serials"), [](TFLessMojodi&) {});
        // Without receipt 9001 the stock of 3 would lose the 10 it brought in and end at -7, so
        // deleting it gives the list a shortage to show.
        show(TLessMojodiKind::LK_OnDel, QStringLiteral("LessMojodi-deleting"), [](TFLessMojodi& f) {
            f.setWindowTitle(QStringLiteral("حذف رسید انبار ۹۰۰۱"));
            // QVERIFY leaves only the function it stands in, here the small lambda. After a
            // failure the dialog is still opened and closed by show, but the test is marked as
            // failed.
            QVERIFY(f.SetStoredDocument(TStoredShortage::ResidAnbar, 9001));
        });
        show(TLessMojodiKind::LK_OnCorrection, QStringLiteral("LessMojodi-correcting"), [](TFLessMojodi& f) {
            f.setWindowTitle(QStringLiteral("اصلاح حواله انبار ۹۰۰۲"));
            QVERIFY(f.SetStoredDocument(TStoredShortage::H, 9002));
        });
        show(TLessMojodiKind::SK_ForoshOtA, QStringLiteral("LessMojodi-sales"), [](TFLessMojodi& f) {
            f.setWindowTitle(QStringLiteral("آخرین فروش های پیچ گوشتی دوسو"));
        });
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The warehouse document viewer opened by the drill-down contract on the dispatch note
    // the shortage list's section stored (9002), then under correction.
    void warehouseDocumentViewer()
    {
        qxtest::KeptSession kept;
        // The viewer is for dispatch notes, so the rights widened here are those of
        // F_HavalehAnbar. The note itself comes from shortageList, and this test cannot run
        // without it.
        UserAccess.F_HavalehAnbar = std::remove_reference_t<decltype(UserAccess.F_HavalehAnbar)>::All();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        qxtest::DialogScript script;
        OpenGhabzDocument(main->Actions(), Type_EditGhbazAnbar::ED_Havaleh_Kala, 9002, TGhabzOpenRule::Replace);
        // The call above is not asked for a window, so the viewer is looked up among the main
        // window's children. findChild returns the first match, and a viewer left open earlier
        // would match too; comparing FID with 9002 makes sure that the right document is shown.
        auto* f = main->findChild<TFEditGhabzAnbar*>();
        QVERIFY(f);
        QCOMPARE(f->FID, 9002);
        f->EdSender->setText(QStringLiteral("انبار محصول نهایی"));
        lookAt(*f->window(), QStringLiteral("EditGhabzAnbar"), faults);
        // The OK is queued for the box that the correction button raises while its click is being
        // handled. Afterwards a TmpGhabzID above zero shows that the correction has a temporary
        // document to work on.
        script.Answer(mrOk);
        f->BtnEslahClick();
        QVERIFY(f->TmpGhabzID > 0);
        lookAt(*f->window(), QStringLiteral("EditGhabzAnbar-correction"), faults);
        // Saving is switched off before the viewer is closed. No answer is queued at this point,
        // so a question raised by closing would turn up in the last check and fail the test.
        f->BtnSave->setEnabled(false);
        // When the viewer sits in the work area, its wrapper is the thing to close, since closing
        // only the inner widget could leave the frame behind. Outside the work area there is no
        // wrapper and the viewer is closed itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        else
            f->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The pickers of a document line: the models of a line of 12 with two chosen (the
    // colours of the first under it), a model's quantity, its colours, the colour and batch
    // quantity pages, the expiry and serial choices on both pages, and the line detail
    // viewer on its models and its properties.
    void variantPickers()
    {
        // The stock adds up from level to level: models 901, 902 and 903 hold 12, 20 and 8, which
        // make the 40 in Inventory, and the colours of 901 hold 5 and 7, which make its 12. Batch
        // LOT-0518 holds 6.5, so a stock that is not whole is shown as well.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('105', 'انبار فروشگاه مرکزی', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi) VALUES "
            "  ('14-001-00000001', 'پیراهن مردانه یقه دیپلمات', 'I', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('105', '14-001-00000001', 40);"
            "INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (901, 'طرح راه راه', 'یقه دیپلمات', true), "
            "  (902, 'طرح ساده', 'یقه انگلیسی', false), (903, 'طرح چهارخانه', NULL, true);"
            "INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (901, 'سفید صدفی', 'سفید مات'), (902, 'آبی آسمانی', NULL), "
            "  (903, 'مشکی براق', NULL);"
            "INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('105', '14-001-00000001', 901, 12), "
            "  ('105', '14-001-00000001', 902, 20), ('105', '14-001-00000001', 903, 8);"
            "INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES "
            "  ('105', '14-001-00000001', 901, 901, 5), ('105', '14-001-00000001', 901, 902, 7), "
            "  ('105', '14-001-00000001', 903, 903, 8);"
            "INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi) VALUES "
            "  ('105', '14-001-00000001', 'LOT-0412', '2024-01-10', '1402/10/20', '2025-07-10', '1404/04/19', 14), "
            "  ('105', '14-001-00000001', 'LOT-0518', '2024-03-01', '1402/12/11', '2025-09-01', '1404/06/10', 6.5);"
            "INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar) VALUES "
            "  ('105', '14-001-00000001', '5F60827EC0EA0001', 1, '1403/01/15', '1404/01/15'), "
            "  ('105', '14-001-00000001', '5F60827EC0EA0002', 1, '1403/01/15', '1404/01/15'), "
            "  ('105', '14-001-00000001', '5F60827EC0EA0003', 1, '0000/00/00', '0000/00/00');"));
        // Gives the number of a new temporary document. The chosen models, colours, batches and
        // serials below are stored under it, and the pickers find them by it, so a zero here would
        // leave them all empty.
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        QVERIFY(doc > 0);
        // The first WITH stores both model choices and returns their generated AutoId. The WHERE
        // keeps only the row of 901, which is then paired with the two colours, giving 4 and 2,
        // the 6 chosen of that model. Writing both in one statement ties the colours to their
        // model row with no id known beforehand.
        w->year(QStringLiteral(
            "WITH m AS (INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) VALUES "
            "  (%1, '105', '14-001-00000001', '901', 6), (%1, '105', '14-001-00000001', '902', 4) RETURNING AutoId, M_Code) "
            "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
            "SELECT %1, m.AutoId, '105', '14-001-00000001', '901', c.code, c.qty FROM m, "
            "  (VALUES ('901', 4), ('902', 2)) c (code, qty) WHERE m.M_Code = '901';"
            "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note) "
            "  VALUES (%1, '105', '14-001-00000001', 'LOT-0412', '2024-01-10', '1402/10/20', '2025-07-10', '1404/04/19', 4, "
            "  'بسته بندی جدید');"
            "INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu, BWar, EWar) VALUES "
            "  (%1, '105', '14-001-00000001', '5F60827EC0EA0003', '0000/00/00', '0000/00/00');")
                    .arg(doc));
        const QString a = QStringLiteral("105"), k = QStringLiteral("14-001-00000001");
        const QString anbar = QStringLiteral("انبار فروشگاه مرکزی"), kala = QStringLiteral("پیراهن مردانه یقه دیپلمات");
        FDM1->S_F_K = SF_kind::SF_FO;
        // The data module is shared by the screens, so the goods context is set back to its
        // defaults; otherwise the pickers could meet values that an earlier window left there.
        FDM1->SelectKalaContext = TSelectKalaContext{};
        qxtest::DialogScript script;
        {
            TFFactorModel f;
            f.setWindowTitle(f.windowTitle() + u' ' + kala);
            f.TmpFactorId = doc;
            f.Selected_ACode = a;
            f.Selected_KCode = k;
            f.LAnbarName->setText(anbar);
            f.LKalaName->setText(kala);
            // The line asks for 12, and the stored choices of 6 and 4 make 10, so 2 are still
            // open. The quantity page in the next block is given that same 2.
            f.SetRequest(Quantity::FromString(u"12"));
            script.Do(looking(QStringLiteral("FactorModel"), faults));
            // Blocks until the queued handler has closed the picker. The braces around each part
            // then destroy the dialog before the next one is made.
            ui::ExecModal(f);
        }
        {
            TFSelectModel d;
            d.TmpFactorId = doc;
            d.SelectedAnbarCode = a;
            d.SelectedKalaCode = k;
            // The values repeat the seeded row of model 903, its name, its stock of 8 and its
            // colours. The 8 in stock are more than the 2 still open on the line, so the picture
            // shows two different numbers.
            d.SetModel(QStringLiteral("903"), QStringLiteral("طرح چهارخانه"), Quantity::FromString(u"8"), true);
            d.SetSelectable(Quantity::FromString(u"2"));
            d.SetEnteredQty(Quantity::FromString(u"2"));
            script.Do(looking(QStringLiteral("SelectModel"), faults));
            ui::ExecModal(d);
        }
        {
            TFFactorColor c;
            c.setWindowTitle(c.windowTitle() + u' ' + QStringLiteral("طرح راه راه"));
            c.TmpFactorId = doc;
            // The colours hang on the model's row and not on its code, and the database made that
            // row's number, so it is read back by document and model.
            c.ModelRowID = w->yearValue(QStringLiteral("SELECT AutoId FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = '901'")
                                            .arg(doc))
                               .toLongLong();
            c.Selected_ACode = a;
            c.Selected_KCode = k;
            c.Selected_MCode = QStringLiteral("901");
            c.LAnbarName->setText(anbar);
            c.LKalaName->setText(kala);
            c.LModelName->setText(QStringLiteral("طرح راه راه"));
            // The colours stored for this model come to 4 + 2 = 6, so a request of 7 leaves 1
            // open, the amount that the colour page below is given as selectable.
            c.SetRequest(Quantity::FromString(u"7"));
            script.Do(looking(QStringLiteral("FactorColor"), faults));
            ui::ExecModal(c);
        }
        {
            TFSelectColor_Exp d;
            // One class holds the colour page and the batch page, so the page is named before its
            // fields are filled. Each page gets a dialog of its own, and the second starts with
            // none of the first one's values.
            d.ShowColorPage();
            d.EdCCode->setText(QStringLiteral("902"));
            d.EdCName->setText(QStringLiteral("آبی آسمانی"));
            d.SetColorStock(Quantity::FromString(u"7"));
            d.SetSelectable(Quantity::FromString(u"1"));
            script.Do(looking(QStringLiteral("SelectColor_Exp-colour"), faults));
            ui::ExecModal(d);
            TFSelectColor_Exp e;
            e.ShowDatePage();
            e.EdKCode->setText(k);
            e.EdACode->setText(a);
            // The batch, its dates and its stock of 6.5 are those of the seeded LOT-0518, typed in
            // here because this page is filled by its caller.
            e.SetBatchStock(Quantity::FromString(u"6.5"));
            e.EdBatchNo->setText(QStringLiteral("LOT-0518"));
            e.EdManuDate->setText(QStringLiteral("2024/03/01"));
            e.EdManuShDate->setText(QStringLiteral("1402/12/11"));
            e.EdExpDate->setText(QStringLiteral("2025/09/01"));
            e.EdExpShDate->setText(QStringLiteral("1404/06/10"));
            script.Do(looking(QStringLiteral("SelectColor_Exp-batch"), faults));
            ui::ExecModal(e);
        }
        // The expiry and serial dialogs, each on both pages.
        const auto lineRows = [&](TLineRowsDialog& f, const QString& name, const char* qty, bool create) {
            f.setWindowTitle(f.windowTitle() + u' ' + kala);
            f.TmpFactorId = doc;
            f.Selected_ACode = a;
            f.Selected_KCode = k;
            f.LAnbarName->setText(anbar);
            f.LKalaName->setText(kala);
            f.SetRequest(Quantity::FromString(QString::fromLatin1(qty)));
            // The page is chosen before the dialog runs, and the same flag picks the ending of the
            // picture's name, so the two pages do not overwrite each other's picture.
            create ? f.ShowCreatePage() : f.ShowChoosePage();
            script.Do(looking(name + (create ? QStringLiteral("-create") : QStringLiteral("-choose")), faults));
            ui::ExecModal(f);
        };
        // Two dialogs on two pages give four pictures. The document already holds 4 of the 10
        // asked by batch and 1 of the 3 asked by serial, which leaves 6 and 2 open.
        for (bool create : {true, false}) {
            TFFactorExp e;
            lineRows(e, QStringLiteral("FactorExp"), "10", create);
            TFFactorSerial s;
            lineRows(s, QStringLiteral("FactorSerial"), "3", create);
        }
        {
            // These keepers stand in the block ahead of the values they guard. The installation's
            // values are shared by the whole program, so the changes are meant to last no longer
            // than this block.
            qxtest::Kept<int> bk(&TInstallation::BusinessKind);
            qxtest::Kept<QString> c1(&TInstallation::KalaPropCaption1), c2(&TInstallation::KalaPropCaption2), c3(&TInstallation::KalaPropCaption3), c4(&TInstallation::KalaPropCaption4),
                c5(&TInstallation::KalaPropCaption5);
            SetInstallationValue(&TInstallation::BusinessKind, 12);
            SetInstallationValue(&TInstallation::KalaPropCaption1, QStringLiteral("جنس"));
            SetInstallationValue(&TInstallation::KalaPropCaption2, QStringLiteral("طرح"));
            SetInstallationValue(&TInstallation::KalaPropCaption3, QStringLiteral("رنگ"));
            SetInstallationValue(&TInstallation::KalaPropCaption4, QStringLiteral("نام رنگ"));
            SetInstallationValue(&TInstallation::KalaPropCaption5, QStringLiteral("سایز"));
            TFSeletedKala_Detail v;
            v.EdKalaName->setText(kala);
            v.EdAnbarName->setText(anbar);
            v.EdQty->setText(QStringLiteral("10"));
            // The kind is set before ShowKalaDetail, so the viewer knows that it is to read the
            // temporary document's models when the document's number reaches it.
            v.SKD_FormKind = TFSeletedKala_Detail::SKD_TmpModel;
            v.ShowKalaDetail(0, doc);
            // Only model 901 has chosen colours in this document, so it is made the current row to
            // have colours under it in the picture.
            QVERIFY(v.MsModel.Locate(u"M_Code", QStringLiteral("901")));
            ui::CentreOnMainWindow(v);
            script.Do(looking(QStringLiteral("SeletedKala_Detail-models"), faults));
            ui::ExecModal(v);
            TFSeletedKala_Detail p;
            p.EdKalaName->setText(kala);
            p.ShowKalaPropertise(k);
            ui::CentreOnMainWindow(p);
            script.Do(looking(QStringLiteral("SeletedKala_Detail-properties"), faults));
            ui::ExecModal(p);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
    // The warehouse document line dialog: a dispatch line of a sheet measured by its
    // dimensions (business kind 5) with its three strips, and a consumption line with its
    // cost value.
    void lineDialog()
    {
        // The goods have a dimension flag, a thickness of 0.5 and all three of the model, expiry
        // and serial flags set, so a single line brings out every part of the dialog that hangs on
        // them.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('106', 'انبار ورق و پروفیل', true) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, K_HasDimension, K_Thickness, Model_Flag, Exp_Flag, "
            "  Serial_flag) VALUES ('14-002-00000001', 'ورق گالوانیزه ضخیم', 'I', 1, 0.5, true, true, true) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('106', '14-002-00000001', 120) ON CONFLICT DO NOTHING;"));
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        // The keeper is made first and then the business kind is changed, so that it holds the
        // earlier kind.
        qxtest::Kept<int> bk(&TInstallation::BusinessKind);
        SetInstallationValue(&TInstallation::BusinessKind, 5);
        FDM1->S_F_K = SF_kind::SF_FO;
        qxtest::DialogScript script;
        // Both turns fill a new dialog with the same values. Only SelectedGhabzKind and the
        // picture's name differ, so a difference between the two pictures comes from the kind of
        // document.
        for (TSelectedGhabzKind kind : {ToHavaleh, ToFZ}) {
            TFSelectKalaToGhabz d;
            d.SelectedGhabzKind = kind;
            d.SelectedFzKind = SFzK_Masraf;
            d.TmpGhabzId = doc;
            d.Anbar_Code = QStringLiteral("106");
            d.SourceAnbarName = QStringLiteral("انبار ورق و پروفیل");
            d.SelectedKalaCode = QStringLiteral("14-002-00000001");
            d.SelectedKalaName = QStringLiteral("ورق گالوانیزه ضخیم");
            d.SelectedKalaArzesh = Currency::FromString(u"1850000");
            // FillFromGoods needs the warehouse and goods codes set above. SetExistingLine comes
            // after it, so that the quantities of the line are not replaced by what the goods
            // record gives.
            d.FillFromGoods();
            d.SetExistingLine(0, Quantity(12), Quantity(2), Quantity(3), Quantity(4));
            ui::CentreOnMainWindow(d);
            script.Do(looking(kind == ToFZ ? QStringLiteral("SelectKalaToGhabz-consumption")
                                           : QStringLiteral("SelectKalaToGhabz-dispatch"),
                              faults));
            ui::ExecModal(d);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Warehouse sections and shelves (definition page, a shelf's dialog, the choice page),
    // goods and warehouses over all goods and over one, the component goods of a master
    // with its dialog, the stock of one warehouse with its chooser.
    void warehousePartScreens()
    {
        // Sections are made before shelves, because each shelf looks up its section's AP_ID by
        // name and passes it as its parent. In warehouse 201 the four goods hold 8, 144, 0 and -2,
        // so the lists get a zero row and a negative one. The models of the first goods hold 5 and
        // 3, which make its 8, and the two colours hold 2 and 3, which make the 5 of model 9101.
        // The second goods are in 202 as well, with 24, so they make 168 in all.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('201', 'انبار مرکزی تهران'), ('202', 'انبار فروشگاه شعبه یک'),"
            "  ('203', 'انبار مواد اولیه') ON CONFLICT DO NOTHING;"
            "SELECT dbo.New_AnbarPart('201', 'سالن الف');"
            "SELECT dbo.New_AnbarPart('201', 'سالن ب');"
            "SELECT dbo.New_AnbarPart('201', 'قفسه ۱', (SELECT AP_ID FROM dbo.AnbarPart WHERE A_Code = '201' AND AP_Name = 'سالن الف'));"
            "SELECT dbo.New_AnbarPart('201', 'قفسه ۲', (SELECT AP_ID FROM dbo.AnbarPart WHERE A_Code = '201' AND AP_Name = 'سالن الف'));"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('15', 'ابزار', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('15001', 'ابزار دستی', '15', 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name, PointFlag) VALUES (101, 'عدد', false), (103, 'کارتن', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, K_PrKH, K_PrFo, K_NuInBox, Active) VALUES"
            " ('15-001-00000001', 'جعبه ابزار کامل ۴۰ تکه', '15001', 103, '9701', '6261234500109', 12500000, 14800000, 0, true),"
            " ('15-001-00000002', 'پیچ گوشتی دو سو', '15001', 101, '9702', '6261234500116', 350000, 420000, 12, true),"
            " ('15-001-00000003', 'آچار فرانسه ۱۰ اینچ', '15001', 101, '9703', NULL, 900000, 1100000, 6, true),"
            " ('15-001-00000004', 'انبردست عایق دار', '15001', 101, '9704', NULL, 650000, 780000, 0, true)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh, AP_ID) VALUES"
            " ('201', '15-001-00000001', 8, 12500000, 14800000, NULL), ('201', '15-001-00000002', 144, 350000, 420000,"
            "  (SELECT AP_ID FROM dbo.AnbarPart WHERE A_Code = '201' AND AP_Name = 'قفسه ۱')),"
            " ('201', '15-001-00000003', 0, 0, 0, NULL), ('201', '15-001-00000004', -2, 650000, 0, NULL),"
            " ('202', '15-001-00000002', 24, 350000, 420000, NULL) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) VALUES"
            " ('15-001-00000001', '15-001-00000002', 4), ('15-001-00000001', '15-001-00000003', 1),"
            " ('15-001-00000001', '15-001-00000004', 2) ON CONFLICT DO NOTHING;"
            "UPDATE dbo.KalaId SET Model_Flag = true WHERE K_Code = '15-001-00000001';"
            "UPDATE dbo.KalaId SET Exp_Flag = true WHERE K_Code = '15-001-00000004';"
            "INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (9101, 'جعبه فلزی', true), (9102, 'جعبه پلاستیکی', false)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Color (C_Code, C_Name) VALUES (9201, 'قرمز'), (9202, 'مشکی مات') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('201', '15-001-00000001', 9101, 5),"
            " ('201', '15-001-00000001', 9102, 3) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES"
            " ('201', '15-001-00000001', 9101, 9201, 2), ('201', '15-001-00000001', 9101, 9202, 3) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi) VALUES"
            " ('201', '15-001-00000004', 'B-1402-07', '2025-06-01', '1404/03/11', -2) ON CONFLICT DO NOTHING;"));
        qxtest::KeptSession kept;
        UserAccess.F_Anbar = std::remove_reference_t<decltype(UserAccess.F_Anbar)>::All();
        UserAccess.F_Kala = std::remove_reference_t<decltype(UserAccess.F_Kala)>::All();
        UserAccess.F_SectorKala = std::remove_reference_t<decltype(UserAccess.F_SectorKala)>::All();
        UserAccess.F_SectionAnbar = true;
        UserAccess.FR_Kala = true;
        UserAccess.DeSodereSanad = true;
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        // A query takes a new parameter value for its next opening, so the dataset is closed,
        // given the value and opened again. The value is read from the session, which must
        // therefore have been set before this.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        FDM1->TAnbarID.Open();
        qxtest::DialogScript script;
        // Turns a screen that the test built itself into a window of its own. The window flag is
        // set before show(), because changing it hides a widget that is already shown. WA_Resized
        // is set when a size was given explicitly; without one, adjustSize works the size out
        // first, since centring needs the final size.
        const auto asWindow = [](QWidget* f) {
            f->setWindowModality(Qt::NonModal);
            f->setWindowFlag(Qt::Window, true);
            if (!f->testAttribute(Qt::WA_Resized))
                f->adjustSize();
            ui::CentreInWorkArea(f);
            f->show();
        };
        {
            TF_AnbarPart f(main.get());
            f.AnbarId = QStringLiteral("201");
            f.AnbarName = QStringLiteral("انبار مرکزی تهران");
            asWindow(&f);
            // The dataset is moved first and the tree is then told to follow, so that the dialogs
            // opened below start from the shelf seen in the picture.
            QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("قفسه ۱")));
            f.Tree->SyncSelection();
            lookAt(f, QStringLiteral("AnbarPart"), faults);
            // The new button's menu writes its keys as the captions do ("Ctrl+F2").
            QMenu* menu = f.B_New->menu();
            // popup() shows the menu and returns, whereas exec() would hold the test until an
            // entry was chosen. The point is the button's lower left corner, turned into screen
            // coordinates because a menu is a window of its own.
            menu->popup(f.B_New->mapToGlobal(QPoint(0, f.B_New->height())));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::qWait(100);
            saveScreen(QStringLiteral("AnbarPart-new-menu"));
            QCOMPARE(menu->actions().at(1)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+F2"));
            menu->hide();
            script.Do(looking(QStringLiteral("AnbarPart_NE-shelf"), faults));
            f.NewShelf();
            script.Do(looking(QStringLiteral("AnbarPart_NE-section"), faults));
            f.NewSection();
        }
        {
            TF_AnbarPart f(main.get());
            f.AnbarId = QStringLiteral("201");
            f.AnbarName = QStringLiteral("انبار مرکزی تهران");
            // Set before the window is shown, so the choice page is the one it opens with.
            // setProperty goes by name: a misspelt name compiles and merely adds a dynamic
            // property, so the text has to match the class's property exactly.
            f.setProperty("Page", QStringLiteral("Choice"));
            asWindow(&f);
            lookAt(f, QStringLiteral("AnbarPart-choice"), faults);
        }
        {
            TFKala_Anbar f(main.get());
            asWindow(&f);
            // This is the goods item stocked in two warehouses, 144 in 201 and 24 in 202, so the
            // rows that belong to it are more than one. The wait lets the rest of the window
            // follow the new row.
            QVERIFY(f.MsKala.Locate(u"K_Code", QStringLiteral("15-001-00000002")));
            QTest::qWait(50);
            lookAt(f, QStringLiteral("Kala_Anbar-all"), faults);
        }
        {
            // The options are given to the constructor, so the window is built for the one goods
            // item from the start. Designated initialisers have to keep the order in which the
            // struct declares its fields.
            TFKala_Anbar f(main.get(), {.KA_FormOption = TKalaAnbarOption::KA_ShowOneKala,
                                        .Selected_KCode = QStringLiteral("15-001-00000002")});
            asWindow(&f);
            lookAt(f, QStringLiteral("Kala_Anbar-one"), faults);
        }
        {
            TFKalaSector f(main.get());
            // The master's code, name and unit are handed over as properties before the window is
            // shown. 103 is the unit code that the seed gives this master.
            f.setProperty("Selected_KCode", QStringLiteral("15-001-00000001"));
            f.setProperty("KalaName", QStringLiteral("جعبه ابزار کامل ۴۰ تکه"));
            f.setProperty("MasterU_Code", 103);
            asWindow(&f);
            lookAt(f, QStringLiteral("KalaSector"), faults);
            script.Do(looking(QStringLiteral("KalaSector_NE-new"), faults));
            f.NewComponent();
            script.Do(looking(QStringLiteral("KalaSector_NE-edit"), faults));
            f.EditRate();
        }
        {
            // A copy of the registered action, so changing how it opens here leaves the main
            // window's own definition alone. It is opened non-modally because the steps below need
            // the window while it is open.
            TActionDef def = action("MojodiInOneAnbar");
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            auto* f = qobject_cast<TFRepAnbar*>(main->Actions().OpenScreen(def));
            QVERIFY(f);
            QTest::qWait(50);
            lookAt(*f->window(), QStringLiteral("RepAnbar-chooser"), faults);
            // The chooser works on the shared warehouse dataset, so moving that dataset to 201
            // makes the choice and the button's click confirms it. This needs the dataset opened
            // above with the session's warehouses; on a closed one the row would not be found.
            QVERIFY(FDM1->TAnbarID.Locate(u"A_Code", QStringLiteral("201")));
            f->B_Choose->click();
            QVERIFY(f->MsMain.Locate(u"K_Code", QStringLiteral("15-001-00000002")));
            QTest::qWait(50);
            lookAt(*f->window(), QStringLiteral("RepAnbar"), faults);
            // In this warehouse the seed gives model stock only to the first goods and batch stock
            // only to the fourth. Each picture of the details therefore needs its own current row,
            // and the batches also need their page brought to the front.
            QVERIFY(f->MsMain.Locate(u"K_Code", QStringLiteral("15-001-00000001")));
            QTest::qWait(50);
            lookAt(*f->window(), QStringLiteral("RepAnbar-models"), faults);
            QVERIFY(f->MsMain.Locate(u"K_Code", QStringLiteral("15-001-00000004")));
            f->Details->setCurrentWidget(f->G_Exp);
            QTest::qWait(50);
            lookAt(*f->window(), QStringLiteral("RepAnbar-batches"), faults);
            f->window()->close();
        }
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The sale invoice form opened from its action, a party chosen (with its balance and
    // mark), the warehouse chosen and two lines added by "code#qty".
    void invoiceForm()
    {
        qxtest::KeptSession kept;
        UserAccess.F_FO_Access = std::remove_reference_t<decltype(UserAccess.F_FO_Access)>::All();
        UserAccess.User_CanSeeNote_InFo = UserAccess.User_CanSeeAnbarAgent_InFo = true;
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        // Both goods, like warehouse 103 further on, were stored by shortageList. An UPDATE that
        // finds no row reports no error, so without that test the lines would fail only later,
        // when they are added.
        w->year(QStringLiteral("UPDATE dbo.KalaId SET K_PrFo = 1250000, K_NuInBox = 12 WHERE K_Code = '150010000001';"
                               "UPDATE dbo.KalaId SET K_PrFo = 4850000 WHERE K_Code = '150010000002';"));
        // Both options are kept before they are changed, because the company's options are shared
        // by the whole program.
        qxtest::Kept<QString> kind{&TCompanyOptions::Fo_DefKindKalaPrice}, value{&TCompanyOptions::Fo_DefValueKalaPrice};
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        // Holds the real party picker before the stub takes its place. The peer is a global hook,
        // and a stub left in it would answer for the windows of later tests too.
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        // Takes an account that the database already has, at least six characters long. min()
        // makes the choice the same on each run over the same rows.
        const QString account = w->yearValue(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE length(Acc_Code) >= 6"))
                                    .toString();
        // Answers at once with a finished party instead of opening the picker; an optional with a
        // value stands for a choice made. The account is captured by value, so the stub holds its
        // own copy for as long as the hook keeps it.
        SelectTarafHesabPeer() = [account](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("99999");
            v.TH_Name = QStringLiteral("فروشگاه لوازم ساختمانی امید");
            v.TH_Tell = QStringLiteral("۰۲۱-۶۶۴۰۱۲۳۴");
            v.TH_Credit = QStringLiteral("50,000,000");
            v.TH_Dem_AccCode = account;
            return v;
        };
        qxtest::DialogScript script;
        script.Answer(mrOk);   // the party code the balance does not know
        // The box about the party's code comes up while the action is still running, so its answer
        // is queued on the line before. The action gives back no window, and the form is then
        // found among the main window's children.
        main->Actions().Execute(QStringLiteral("NewF_FO"));
        auto* f = main->findChild<TFFactor*>();
        QVERIFY(f);
        QTest::qWait(20);
        f->cxGrid1->ResetLayout();   // as designed, whatever an earlier run saved
        // The warehouse comes before the lines, because a code typed below has to be found in a
        // chosen warehouse. SetKeyValue returns false when the list does not hold the code, and
        // the test stops there.
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("103")));
        // The text before "#" is the goods code and the number after it the quantity. Return is
        // sent as a real key press, so the line is added along the path a person's typing takes.
        // At the K_PrFo prices set above the two lines come to 2 x 1250000 + 1 x 4850000 =
        // 7350000.
        for (const char* line : {"150010000001#2", "150010000002#1"}) {
            f->cxTextEdit1->setText(QString::fromLatin1(line));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        }
        f->cxTextEdit2->setText(QStringLiteral("فروش نقدی"));
        lookAt(*f->window(), QStringLiteral("Factor-sale"), faults);
        // The one-line search page leaves its room to the goods lines: at the standard
        // window size a few lines show, not one.
        QVERIFY2(f->cxGrid1->viewport()->height() >= 3 * f->cxGrid1->verticalHeader()->defaultSectionSize(),
                 qPrintable(QStringLiteral("%1 / %2").arg(f->cxGrid1->viewport()->height()).arg(f->cxGrid1->verticalHeader()->defaultSectionSize())));
        // A proforma's terms, asked on the party's name and phone.
        script.Do(looking(QStringLiteral("Factor-proforma-terms"), faults));
        // The terms dialog opens inside this call and is cancelled by the handler, which was given
        // no result, so the form is still open for the closing steps.
        f->SaveProforma(false);
        LockState().AutoLock = true;   // closes without the question
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        // LockState() is shared by the whole program, so the flag goes back straight after
        // close(); left on, it would let the windows of later tests close without their questions.
        LockState().AutoLock = false;
        QTest::qWait(20);
        // Clears the temporary invoices for the tests that follow. It comes after the wait, when
        // the form that was working on one of them has been closed.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The sale invoice form's other views: the walk-in buyer's panel with its phone-book
    // button, the details tab with the hand-over pickers, the profit view and the phone
    // book's contact dialog.
    void invoiceFormViews()
    {
        qxtest::KeptSession kept;
        UserAccess.F_FO_Access = std::remove_reference_t<decltype(UserAccess.F_FO_Access)>::All();
        UserAccess.User_CanSeeNote_InFo = UserAccess.User_CanSeeAnbarAgent_InFo = true;
        UserAccess.User_CanSeeProfit_InFo = true;
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        qxtest::Kept<QString> walkIn{&TCompanyOptions::Def_G_Code};
        // The same code that the stub below returns as TH_Code. The form treats the party as the
        // walk-in buyer because the two agree, so they have to be changed together.
        SetCompanyOption(&TCompanyOptions::Def_G_Code, QStringLiteral("99999"));
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        const QString account = w->yearValue(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE length(Acc_Code) >= 6"))
                                    .toString();
        SelectTarafHesabPeer() = [account](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("99999");
            v.TH_Name = QStringLiteral("مشتری گذری");
            v.TH_Tell = QStringLiteral("09121234567");
            v.TH_Dem_AccCode = account;
            return v;
        };
        // The row is added only when no value of Kind 14 exists yet, so running the test again
        // does not add a second one.
        w->year(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind) SELECT 1, 'بنکدار', 14 "
                               "WHERE NOT EXISTS (SELECT 1 FROM dbo.Defined_Value WHERE Kind = 14)"));
        qxtest::DialogScript script;
        script.Answer(mrOk);   // the party code the balance does not know
        main->Actions().Execute(QStringLiteral("NewF_FO"));
        auto* f = main->findChild<TFFactor*>();
        QVERIFY(f);
        QTest::qWait(20);
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("103")));
        f->cxTextEdit1->setText(QStringLiteral("150010000001#2"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        // The address goes into the walk-in panel while the test is still on the first page; the
        // panel's contents are what the phone-book step further down starts from.
        f->cxTextEdit3->setText(QStringLiteral("تهران، خیابان انقلاب، پلاک ۱۲"));
        f->Pages->setCurrentWidget(f->Tb_Detail);
        f->CX_Ranande->setText(QStringLiteral("انبار مرکزی"));
        lookAt(*f->window(), QStringLiteral("Factor-walkin-details"), faults);
        // The profit view depends on User_CanSeeProfit_InFo, which was switched on at the start of
        // this test.
        script.Do(looking(QStringLiteral("Factor-profit"), faults));
        f->ShowFactorProfit();
        script.Do(looking(QStringLiteral("Factor-phonebook"), faults));
        // Opens the contact dialog from the walk-in buyer's details. The handler cancels it, so
        // the picture is taken without a contact being saved.
        f->SaveWalkInToPhoneBook();
        LockState().AutoLock = true;   // closes without the question
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        LockState().AutoLock = false;
        QTest::qWait(20);
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The edit form of an issued sale, opened as a report's drill-down opens it.
    void invoiceEditForm()
    {
        qxtest::KeptSession kept;
        UserAccess.F_FO_Access = std::remove_reference_t<decltype(UserAccess.F_FO_Access)>::All();
        // Going through pointers lets one statement switch on seven rights. The right to see the
        // profit is not among them; it is given further down, just before the profit is asked for.
        for (bool* f : {&UserAccess.User_CanSeeTakhfifKolli_InFo, &UserAccess.User_CanSeeAnbarAgent_InFo,
                        &UserAccess.User_CanSeeFactorHazineh_InFo, &UserAccess.User_CanSeeOU_InFo, &UserAccess.User_CanSeeNote_InFo,
                        &UserAccess.User_CanSeeSource_InFo, &UserAccess.User_CanSeeTax_InFo})
            *f = true;
        FDM0->ThisYearIsActive = true;
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('109', 'انبار فروشگاه', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi) VALUES ('EB-001', 'کاشی دیواری ۳۰ در ۶۰', 'I', false), "
            "  ('EB-002', 'چسب کاشی پودری', 'I', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('109', 'EB-001'), ('109', 'EB-002') ON CONFLICT DO NOTHING;"));
        // An account with no children is wanted here, because both invoices below are posted to
        // it.
        const QString account = w->yearValue(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE length(Acc_Code) >= 6 "
                                                            "AND NOT Has_Child"))
                                    .toString();
        int number = 0;
        // The purchase goes first, because it brings in the 24 and the 10 that the sale then takes
        // out again. The order also settles number: it is overwritten on each turn, so after the
        // loop it is the sale's number, the one opened below.
        for (const char* kind : {"KH", "FO"}) {
            const QString k = QString::fromLatin1(kind);
            const int doc = w->yearValue(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Note) VALUES (localtimestamp(0)::date, "
                                                        "'فروش به پیمانکار') RETURNING Id"))
                                .toInt();
            // Both documents have the same quantities and differ in price. The sale comes to 24 x
            // 620000 + 10 x 240000 = 17280000 and the purchase to 24 x 450000 + 10 x 180000 =
            // 12600000, each before its Takhfif of 50000, so the sale has a profit to show.
            w->year(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, Takhfif) VALUES "
                                   "(%1, '109', 'EB-001', 24, %2, 0), (%1, '109', 'EB-002', 10, %3, 50000)")
                        .arg(doc)
                        .arg(k == u"KH" ? 450000 : 620000)
                        .arg(k == u"KH" ? 180000 : 240000));
            number = w->yearValue(QStringLiteral("SELECT dbo.NextInvoiceNumber('%1')").arg(k)).toInt();
            // The kind is part of both the function's name and its number argument: "KH" gives
            // Sodore_F_KH with NuKH and Credit_Acc, "FO" gives Sodore_F_FO with NuFO and
            // Debit_Acc. A return value above zero is taken as success, and stopping here keeps
            // the form from being opened on an invoice that was never issued.
            QVERIFY(w->yearValue(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_%1(TmpId => %2, Nu%1 => %3, %4 => '%5')")
                                     .arg(k)
                                     .arg(doc)
                                     .arg(number)
                                     .arg(k == u"KH" ? QStringLiteral("Credit_Acc") : QStringLiteral("Debit_Acc"), account))
                        .toInt() > 0);
        }
        qxtest::DialogScript script;
        // Every warehouse in the correction's warehouse box, so that a line is found in its own.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        OpenInvoiceDocument(main->Actions(), Type_EBill::TEB_FO, number, TInvoiceOpenRule::Replace);
        auto* f = main->findChild<TFEditBill*>();
        QVERIFY(f);
        // findChild would also return an edit form left open by someone else, so the number it
        // shows is checked before anything else is done with it.
        QCOMPARE(f->FID, number);
        f->GvKala->ResetLayout();
        lookAt(*f->window(), QStringLiteral("EditBill-sale"), faults);
        f->Pages->setCurrentIndex(1);
        lookAt(*f->window(), QStringLiteral("EditBill-sale-details"), faults);
        // The print list by the print button's arrow.
        f->Pages->setCurrentIndex(0);
        // The timer is set before the click, because the click stays in the menu's own event loop
        // until the menu closes, and only something already waiting can run there. The handler
        // closes the menu, which lets the click return. If no menu came up, listed stays false and
        // the check below fails. With the form as its context, the timer is dropped if the form
        // goes away.
        bool listed = false;
        QTimer::singleShot(200, f, [&listed] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QTest::qWait(100);
                saveScreen(QStringLiteral("EditBill-print-list"));
                listed = true;
                menu->close();
            }
        });
        // The arrow lies at the button's left edge, so the click is put 6 pixels in from the left
        // and half way down; a click in the middle would press the button itself.
        QTest::mouseClick(f->dxButton4, Qt::LeftButton, {}, QPoint(6, f->dxButton4->height() / 2));
        QVERIFY(listed);
        // The sale's profit by the numeric *.
        f->Pages->setCurrentIndex(0);
        // Given only now, so the pictures above show the form without this right.
        UserAccess.User_CanSeeProfit_InFo = true;
        script.Do(looking(QStringLiteral("EditBill-profit"), faults));
        // KeypadModifier marks the key as the one on the numeric pad. Without it the event would
        // be the asterisk of the main keyboard.
        QTest::keyClick(f->GvKala, Qt::Key_Asterisk, Qt::KeypadModifier);
        // In correction, its editors open.
        script.Accept();   // what entering it says
        QTest::mouseClick(f->dxButton3, Qt::LeftButton);
        QVERIFY(f->Correcting());
        // The first line written again (F4, the line dialog kept as it is) earns its award
        // line, shown under the goods with its commands.
        w->year(QStringLiteral("INSERT INTO dbo.Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate) VALUES "
                               "(901, 'EB-001', 12, current_date - 1, current_date + 1);"
                               "INSERT INTO dbo.Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_A_Code, Awd_Qty) VALUES (901, 'EB-002', '109', 1);"
                               // the award goods' cost from its purchase price
                               "UPDATE dbo.Options SET CalcCostOnZeroKala = 'PL'; UPDATE dbo.KalaId SET K_PrKH = 180000 WHERE K_Code = 'EB-002'"));
        // Stands in for the line dialog and hands back what it was offered, with the same
        // quantity, price and discount, so the line is rewritten unchanged. Its quantity is the 24
        // sold, above the award's target of 12, and today lies between the award's two dates.
        TFEditBill::LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = o.K_Code;
            l.K_Name = o.K_Name;
            l.MainQty = l.Qty = o.Qty;
            l.UnitPrice = o.UnitPrice;
            l.Takhfif = o.Takhfif;
            return l;
        };
        // The award is defined for EB-001, the first line of the sale, so the dataset is moved
        // there before F4 takes the current line.
        f->MsKalaFactor.First();
        QTest::keyClick(f->GvKala, Qt::Key_F4);
        // The hook is static, so it is cleared as soon as the line is written; otherwise later
        // line edits would never show the real dialog.
        TFEditBill::LineDialog = nullptr;
        // The rule and the option are taken back at once, so later sales earn nothing from them.
        // The award line that the edit wrote belongs to the correction already and is still there
        // for the check below.
        w->year(QStringLiteral("DELETE FROM dbo.Kala_AwardH WHERE Awh_RowID = 901; UPDATE dbo.Options SET CalcCostOnZeroKala = NULL"));
        // isVisibleTo asks whether the panel is hidden within the form, whatever the windows
        // around the form are doing.
        QVERIFY(f->AwardPanel->isVisibleTo(f));
        lookAt(*f->window(), QStringLiteral("EditBill-sale-correcting"), faults);
        // A question over the goods grid (F3, answered No): the grid's cells stay painted
        // behind it.
        script.Do(looking(QStringLiteral("EditBill-sale-correcting-question"), faults, mrNo));
        QTest::keyClick(f->GvKala, Qt::Key_F3);
        f->Pages->setCurrentIndex(1);
        lookAt(*f->window(), QStringLiteral("EditBill-sale-correcting-details"), faults);
        // The page's end: the overall discount, automatic tax and the visitor.
        if (auto* scroll = qobject_cast<QScrollArea*>(f->Pages->widget(1)))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        lookAt(*f->window(), QStringLiteral("EditBill-sale-correcting-details-end"), faults);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        QTest::qWait(20);
        // The dataset was opened for all warehouses. Closing it makes the next screen open it with
        // its own parameter instead of going on with this wide list.
        FDM1->TAnbarID.Close();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The shipments' list on a note shipped in part, the shipment dialog with a line
    // chosen, the transport companies' list and its dialog with the city list dropped down.
    void shipmentScreens()
    {
        qxtest::KeptSession kept;
        w->Chart();
        w->year(QString::fromUtf8(shipfix::kRows));
        // The warehouses of the tests before control their stock; these notes need none. The
        // world's year is the days about today; the notes are of 1403.
        w->year(QStringLiteral(
            "UPDATE dbo.Options SET Year_BeginDate = least(Year_BeginDate, '2024-03-20') WHERE rowID = 1;"
            "UPDATE dbo.AnbarID SET CtrlMojodi = false;"
            "INSERT INTO dbo.TaxCity (CityCode, CityName, OstanCode) VALUES ('10', 'تهران', NULL), ('1001', 'ری', '10'), "
            "('20', 'فارس', NULL), ('2001', 'شیراز', '20') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Transportation (T_Code, TC_Name, TM_Name, T_Mobile, T_Tel1, T_Adrr) VALUES "
            "('1201', 'باربری سریع السیر شمال', 'احمد رضایی', '0912-3456789', '02155667788', 'تهران، خیابان آزادی، پلاک ۱۲'), "
            "('1202', 'حمل و نقل کیان', 'مینا کریمی', '0935-1112233', '07136271100', 'شیراز، بلوار زند')"));
        // The helpers of the shipment fixture work on a connection passed to them, so the test
        // opens one of its own. The pointer owns it, and c is valid only while own lives, to the
        // end of the test.
        const std::unique_ptr<db::Connection> own = w->yearConnection();
        db::Connection& c = *own;
        const int note = shipfix::Note(c, 9101, {{"P", 10}, {"Q", 4}, {"W", 2.5, "102"}});
        // Ships 6 of the first line, which has 10, so 4 of it are left, while the lines of 4 and
        // 2.5 have not been shipped at all. That is what makes the note one shipped in part.
        c.ExecSQL(shipfix::Ship(note, {shipfix::Lines(c, note)[0]}, {6}));
        UserAccess.F_SendHavaleh = std::remove_reference_t<decltype(UserAccess.F_SendHavaleh)>::All();
        qxtest::DialogScript script;
        auto* f = openCentred<TFListHavale>(QStringLiteral("TFListHavale"));
        QVERIFY(f);
        // The range covers the year the notes are dated in. ApplyDates has to run before the
        // search, because the list holds only the notes between the two dates.
        f->E_AzDate->SetDate(QStringLiteral("1403/01/01"));
        f->E_TaDate->SetDate(QStringLiteral("1403/12/29"));
        f->ApplyDates();
        // Searched by the id that the fixture returned and not by the note's number, 9101.
        QVERIFY(f->MsHavale.Locate(u"Id_Ghabz", note));
        lookAt(*f->window(), QStringLiteral("ListHavale"), faults);
        {
            // The dialog is built for the same note as the list's current row. Its braces end it,
            // together with its own script, before the next window is shown.
            TFHavaleErsal_NE d(note, f);
            d.E_Driver->setText(QStringLiteral("باربری سریع السیر شمال"));
            d.edtDriverTel->setText(QStringLiteral("0912-3456789"));
            d.edtNuBarName->setText(QStringLiteral("45821"));
            d.E_CarNu->setText(QStringLiteral("۱۲ ب ۳۴۵ - ۶۷"));
            qxtest::DialogScript s;
            // Queued before AddOne, which asks for the quantity inside the call. The 3 entered
            // fits in the first line's rest of 10 - 6 = 4.
            s.Input(QStringLiteral("3"));
            d.AddOne();
            // Shown and not executed, so the test goes on with the dialog open and needs no
            // handler; it is then ended by hand with reject().
            d.show();
            lookAt(d, QStringLiteral("HavaleErsal_NE"), faults);
            d.reject();
        }
        {
            TFTransportation t;
            t.show();
            lookAt(t, QStringLiteral("Transportation"), faults);
            TFTransportation_NE e;
            // The dialog is loaded from the row the list stands on, so the list has to stay alive
            // and on that row until this has run.
            e.Load(TRecord::FromRow(t.MsTrans));
            e.show();
            lookAt(e, QStringLiteral("Transportation_NE"), faults);
            e.Cx_City->setFocus();
            e.Cx_City->DropDown();
            QTest::qWait(50);
            saveScreen(QStringLiteral("Transportation_NE-cities"));
            e.Cx_City->hidePopup();
        }
        f->window()->close();
        QTest::qWait(20);

        // The goods check of another note under way, then its shipment panel.
        const int checked = shipfix::Note(c, 9102, {{"P", 2}, {"Q", 1}, {"W", 1.5}});
        auto* g = openCentred<TFCheckHavaleKala>(QStringLiteral("TFCheckHavaleKala"));
        QVERIFY(g);
        g->E_Number->setText(QStringLiteral("9102"));
        g->LoadNumber();
        // The person types the number 9102, and NoteId is the id found for it. Comparing it with
        // the fixture's id shows that the right note was loaded.
        QCOMPARE(g->NoteId, checked);
        g->Start();
        // Scan() reads what is in the box, so the text is set anew before each call, as a barcode
        // reader would leave it.
        g->E_Scan->setText(QStringLiteral("111"));
        g->Scan();
        g->E_Scan->setText(QStringLiteral("999"));
        g->Scan();
        lookAt(*g->window(), QStringLiteral("CheckHavaleKala"), faults);
        // Emptied by hand, so that no code scanned without a match is still standing when the
        // check is ended.
        g->NotFound.clear();
        g->TmpHavaleKala.First();
        // One pass for each of the note's three lines. Transfer() changes the rows, so each pass
        // starts again from the first one and goes to the next row that still has an amount.
        for (int i = 0; i < 3; ++i) {
            g->TmpHavaleKala.First();
            // Skips the rows whose K_Num is zero. If none is left the dataset ends at Eof and the
            // pass transfers nothing, so more passes than open rows do no harm. The values are
            // compared as Quantity, which also suits the line of 1.5.
            while (!g->TmpHavaleKala.Eof() && Quantity::FromValue(g->TmpHavaleKala.FieldByName(u"K_Num").Value()) == Quantity())
                g->TmpHavaleKala.Next();
            if (!g->TmpHavaleKala.Eof())
                g->Transfer();
        }
        // Ending the check brings up the shipment panel, so it has to follow the transfers; the
        // next line makes sure that the panel did come up.
        g->EndCheck();
        QVERIFY(g->Pn_Send->isVisible());
        g->E_Driver->setText(QStringLiteral("حمل و نقل کیان"));
        lookAt(*g->window(), QStringLiteral("CheckHavaleKala-panel"), faults);
        g->HidePanel();
        g->window()->close();
        QTest::qWait(20);

        // A sale line's shipment parts.
        {
            const int doc = c.ExecScalar(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
            c.ExecSQL(QStringLiteral("INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, A_Code, K_Code, K_Qty1, HDate, DriverName, CarNu, "
                                     "Note, Extra2) VALUES (%1, '101', 'P', 60, '2024-05-01', 'رضا احمدی', '۱۲ ب ۳۴۵', "
                                     "'بار اول', '45821')")
                          .arg(doc));
            TFHavaleErsalKala p(main.get());
            p.TmpFactorId = doc;
            p.Selected_ACode = QStringLiteral("101");
            p.Selected_KCode = QStringLiteral("P");
            p.LAnbarName->setText(QStringLiteral("انبار يک"));
            p.LKalaName->setText(QStringLiteral("پيچ"));
            // The line asks for 100 and one part of 60 is stored, so 40 are still to be planned.
            p.SetRequest(Quantity(100));
            // Called after the document, warehouse, goods and request are set, because it fills
            // the window from them.
            p.initFrom();
            p.show();
            lookAt(p, QStringLiteral("HavaleErsalKala"), faults);
            // Takes this test's temporary document away by its own number and leaves the others
            // alone.
            c.ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(doc));
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

private:
    // The screen of `formClass` opened from the main window's actions, in the work area's centre.
    template <class T>
    T* openCentred(const QString& formClass)
    {
        // Returns null when nothing opened or the window is not a T, so callers check the result
        // before using it. T has to be the class that formClass names, since the compiler cannot
        // compare the two.
        TActionDef def;
        def.formClass = formClass;
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        return qobject_cast<T*>(main->Actions().OpenScreen(def));
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in a source file and
// not in a header; without it the generated code that lists the test slots would be missing when
// the program is linked.
QX_TEST_CLASS(TstWarehouseScreens)
#include "tst_warehousescreens.moc"
