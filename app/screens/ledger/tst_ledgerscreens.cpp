// The ledger's windows shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: each lies on the screen whole, its buttons inside it, and a picture
// of the screen goes to the test output.
#include "app/screens/ScreenTest.h"
#include "core/UShareFormPeers.h"

// Walks the ledger's windows one after another, filling each with sample data where it needs some
// and taking a named picture of every state worth seeing. A slot usually writes its rows to the
// year's database, queues handlers in a DialogScript, opens a screen through the main window's
// actions or builds the form itself, and steps it through its pages. Layout findings are appended
// to the shared faults list and do not stop the slot, while QVERIFY and QCOMPARE leave it at once.
// The handlers must be queued before the call that opens their dialog, in the order the dialogs
// appear. Every slot ends by requiring that the script met no unexpected dialog.
class TstLedgerScreens : public TScreenTest {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first slot and cleanupTestCase once after the last, so the
    // slots share what SetUp prepares. The vouchers they insert therefore carry different numbers
    // in HeadS: 901, 1201 to 1204, 7, 911 and 912, 921 and 922.
    void initTestCase() { SetUp(QStringLiteral("screens_ledger")); }
    void cleanupTestCase() { TearDown(); }


    // The cost centres: the list and its statement, the shared dialog's cost-centre page,
    // the free detail accounts' pages and dialog, the assignments and the picker's steps.
    void costCentreScreens()
    {
        // Centre 7500 gets two of the three free accounts, 10001 and 10002, while 10003 and centre
        // 7501 stay unassigned, so both cases are in the data. Voucher 901 has to be inserted
        // before its lines, because they take their Num from its A_Num.
        w->year(QStringLiteral(
            "SELECT dbo.New_ExpenseCenter('7500', 'مرکز هزینه اداری و پشتیبانی', 'دفتر مرکزی تهران');"
            "SELECT dbo.New_ExpenseCenter('7501', 'کارگاه تولید', NULL);"
            "SELECT dbo.New_FreeTafzil('10001', 'پروژه ساختمان شماره یک');"
            "SELECT dbo.New_FreeTafzil('10002', 'پروژه نگهداری تأسیسات');"
            "SELECT dbo.New_FreeTafzil('10003', 'خودروهای اداری');"
            "SELECT dbo.AssignTafzilToExpense('10001', '7500');"
            "SELECT dbo.AssignTafzilToExpense('10002', '7500');"
            "INSERT INTO dbo.HeadS (M_Num) VALUES (901);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '8004000100001', false, 125000000, 0 "
            "  FROM dbo.HeadS WHERE M_Num = 901;"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '8004000100002', true, 0, 48500000 "
            "  FROM dbo.HeadS WHERE M_Num = 901;"));
        qxtest::KeptSession kept;
        // decltype of a dereferenced pointer is a reference type, which has no static members to
        // call, so the reference is stripped before All() is taken. The rights are set before the
        // screen is opened.
        for (auto* set : {&UserAccess.F_ExpenseCenter, &UserAccess.F_FreeTafzil, &UserAccess.F_AssignFreeTafzil})
            *set = std::remove_reference_t<decltype(*set)>::All();
        TActionDef def;
        def.formClass = QStringLiteral("TFExpCenter");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        // The cast gives null when the action opened nothing or a window of another class, and the
        // QVERIFY after it then leaves the slot before the pointer is used.
        auto* f = qobject_cast<TFExpCenter*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("ExpCenter"), faults);
        // Queued ahead of NewRecord because a modal dialog holds its caller until it is closed: a
        // handler queued after the call would come too late.
        script.Do(looking(QStringLiteral("ExpCenter-new"), faults));
        f->NewRecord();
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("ExpCenter-statement"), faults);
        f->ShowFilterPanel();
        lookAt(*f->window(), QStringLiteral("ExpCenter-filter"), faults);
        // The filter is cleared and the list page brought back before the modal windows below are
        // opened from the screen.
        f->ClearStatementFilter();
        f->ShowListPage();
        // The modal windows it opens, each in a dialog of its own.
        auto lookInside = [&](const QString& name) {
            // The name is copied into the handler, as the parameter refers to a temporary string
            // that is gone once the Do statement ends, while the handler runs later, inside the
            // call that opens the dialog.
            return [&, name](QDialog& d) {
                lookAt(d, name, faults);
                // Ending with Rejected lets the blocked opening call return without the dialog
                // being accepted.
                d.done(QDialog::Rejected);
            };
        };
        script.Do(lookInside(QStringLiteral("FreeTafzil")));
        f->OpenFreeTafzil();
        script.Do(lookInside(QStringLiteral("AssignFreeTafzil")));
        f->OpenAssignments();
        {
            // This form is built directly and never shown. The centre code is put in before Init,
            // and NewRecord then opens the picker that the queued handler photographs.
            TFAssignFreeTafzil a;
            a.Exp_Code = QStringLiteral("7500");
            a.Init();
            script.Do(lookInside(QStringLiteral("FreeTafzil-select")));
            a.NewRecord();
        }
        {
            TFFreeTafzil_NE dlg(main.get());
            // The code follows the three inserted above, 10001 to 10003, so the dialog shows a
            // number that is not yet in use.
            dlg.Ed_Code->setText(QStringLiteral("10004"));
            script.Do(looking(QStringLiteral("FreeTafzil_NE"), faults));
            TRecord r;
            dlg.Edit(r);
        }
        // One handler covers two steps of the same dialog: the first picture shows the centres,
        // Confirm moves on to the free accounts, and the second picture is taken before reject
        // ends it. The reference cast throws std::bad_cast if another kind of dialog turns up.
        script.Do([&](QDialog& d) {
            auto& p = dynamic_cast<TFSearchFreeTafzil&>(d);
            lookAt(p, QStringLiteral("SearchFreeTafzil-centres"), faults);
            p.Confirm();
            lookAt(p, QStringLiteral("SearchFreeTafzil-tafzil"), faults);
            p.reject();
        });
        ChooseFreeTafzil(main.get());
        f->window()->close();
        // Runs the event loop for a moment, so that work posted by the close is handled before the
        // script is asked for its result.
        QTest::qWait(20);
        // Any dialog no handler was waiting for fails the slot here, and the joined text names all
        // of them in the message.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The fixed assets: the list, an asset's details and its operations report, the create
    // dialog's two pages and its edit form, the operation dialog of a sale and of putting
    // aside.
    void assetScreens()
    {
        // The assets begin 120 and 60 days ago, and Sabte_Assets_Estehlak is called first for 30
        // days ago and then for today. Both calls thus fall after both assets' dates, and the
        // earlier date goes first.
        w->year(QStringLiteral(
            "SELECT dbo.New_Asset('50000', 'دستگاه تراش CNC', 'خط تولید شماره دو', current_date - 120, current_date - 120, "
            "  1250000000, 1250000000, false, false, NULL, 125000000, 5, current_date - 120, 'SN-4471', 'واحد تولید', 'سالن دو', NULL, "
            "  '3001000200001', 1, true, 0);"
            "SELECT dbo.New_Asset('50001', 'خودروی اداری', NULL, current_date - 60, current_date - 60, 980000000, 980000000, true, "
            "  false, 37, 98000000, 5, current_date - 60, NULL, NULL, NULL, NULL, '3001000200001', 1, true, 0);"
            "SELECT dbo.Sabte_Assets_Estehlak(0, NULL, NULL, current_date - 30);"
            "SELECT dbo.Sabte_Assets_Estehlak(0, NULL, NULL, current_date);"));
        qxtest::KeptSession kept;
        UserAccess.F_Assets = std::remove_reference_t<decltype(UserAccess.F_Assets)>::All();
        TActionDef def;
        def.formClass = QStringLiteral("TFAssets");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFAssets*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("Assets"), faults);
        // Puts the list on asset 50000 before the detail page is opened, since ShowDetailPage is
        // given no code of its own. A failed search ends the slot instead of picturing some other
        // asset.
        QVERIFY(f->MsAssets.Locate(u"A_Code", QStringLiteral("50000")));
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("Assets-details"), faults);
        // The report is a tab of the detail page, so it is chosen only after ShowDetailPage has
        // brought that page up.
        f->PageControl->setCurrentWidget(f->Tb_Report);
        lookAt(*f->window(), QStringLiteral("Assets-report"), faults);
        f->ShowListPage();
        // The kind is handed to the constructor, so each of the two pages needs a dialog of its
        // own: 0 is pictured as the purchase and 1 as the asset already owned.
        for (int kind : {0, 1}) {
            TFAssets_NE dlg(kind, main.get());
            dlg.setWindowTitle(QStringLiteral("تعريف دارايي ثابت"));
            // The title and the code are filled in by hand because the dialog is built here
            // without the list screen. 50002 is the next number after the two assets inserted
            // above.
            dlg.L_KOD->setText(QStringLiteral("50002"));
            dlg.SetDefaults();
            script.Do(looking(kind == 0 ? QStringLiteral("Assets_NE-purchase") : QStringLiteral("Assets_NE-owned"), faults));
            TRecord r;
            dlg.Edit(r);
        }
        // The edit form is reached through the list screen itself, so unlike the two dialogs
        // before it, it is opened on an existing asset.
        script.Do(looking(QStringLiteral("Assets_NE-edit"), faults));
        f->EditRecord();
        // Kind 0 is the sale and kind 2 the putting aside, as the picture names below tell.
        for (int kind : {0, 2}) {
            TFAssetsAction a(kind, main.get());
            // The asset's name, description and figures are handed over directly, and before Edit,
            // which shows the dialog and returns only when it is closed.
            a.SetAsset(QStringLiteral("دستگاه تراش CNC"), QStringLiteral("خط تولید شماره دو"), 1825, 1705,
                       Currency::FromRials(1250000000), Currency::FromRials(1190821918));
            script.Do(looking(kind == 0 ? QStringLiteral("AssetsAction-sale") : QStringLiteral("AssetsAction-aside"), faults));
            TRecord r;
            a.Edit(r);
        }
        f->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The voucher finder's five pages over a few vouchers, the first with its month chosen
    // and its selection column.
    void voucherFinder()
    {
        // The vouchers differ on purpose. 1201 has 1250000000 on each side and balances, 1203 has
        // the same amount on the BEDEH side only, and 1202 and 1204 have no lines at all. Voucher
        // 31 goes into HeadS2, the second set, which has its own table.
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate, Note, AccuntManName) VALUES "
            "  (1201, '2024-04-01', '1403/01/13', 'سند افتتاحيه دوره', 'حسابدار ارشد'), (1202, '2024-04-02', '1403/01/14', NULL, NULL),"
            "  (1203, '2024-04-03', '1403/01/15', 'خريد کالا از تامين کننده', 'حسابدار ارشد'), (1204, '2024-04-04', '1403/01/16', NULL, NULL);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '1001000100001', false, 1250000000, 0 "
            "  FROM dbo.HeadS WHERE M_Num IN (1201, 1203);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '3001000200001', true, 0, 1250000000 "
            "  FROM dbo.HeadS WHERE M_Num = 1201;"
            "INSERT INTO dbo.HeadS2 (M_Num, User_Date, AccuntManName) VALUES (31, '2024-04-05', 'حسابدار ارشد');"));
        qxtest::DialogScript script;
        // Each row pairs the page name given to FindSanad with the name of its picture. Only the
        // first page is opened with multiple selection, and the same flag decides whether a month
        // is chosen.
        const struct {
            const char* page;
            const char* name;
            bool multi;
        } pages[] = {{"find_kol_sanad", "FindSanad-kol", true},
                     {"find_clear_sanad", "FindSanad-clear", false},
                     {"find_open_sanad", "FindSanad-open", false},
                     {"find_NotBalanced_sanad", "FindSanad-notbalanced", false},
                     {"find_open_sanad2", "FindSanad-open2", false}};
        for (const auto& p : pages) {
            // The row is copied into the handler, and everything else is taken by reference, which
            // holds because FindSanad runs the handler before this pass of the loop ends.
            script.Do([&, p](QDialog& d) {
                auto& f = dynamic_cast<TFFindSanad&>(d);
                // The month has to be chosen before the picture is taken, and only on the page
                // opened for multiple selection.
                if (p.multi)
                    f.ChooseMonth(1);
                lookAt(f, QString::fromLatin1(p.name), faults);
                f.reject();
            });
            // Comparing with a string_view compares the characters. Two plain char pointers would
            // compare addresses, which need not be equal for equal text.
            FindSanad(main.get(), {.page = QString::fromLatin1(p.page),
                                   .heading = p.page == std::string_view("find_open_sanad") ? kPickerHeading : QString(),
                                   .multiSelect = p.multi});
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The voucher window on a voucher with articles, its line dialog (F2) and the party
    // detail picker (F3 in the dialog), and the voucher's printed form.
    void voucherScreens()
    {
        // The two lines carry 12500000 on opposite sides, and the UPDATE writes the same totals
        // and the balance flag into the head so that it agrees with them. ON CONFLICT DO NOTHING
        // lets the insert pass when party 00101 is already there.
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate, Note) VALUES (7, localtimestamp, dbo.pdate(localtimestamp), "
            "'سند روزانه فروش و دريافت'); "
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment) SELECT h.A_Num, v.c, v.t, v.d, v.b, v.n, v.m "
            "FROM dbo.HeadS h, (VALUES ('1001000100001', false, 12500000, 0, 'دريافت نقدي بابت فروش روز', 'صندوق اصلي'), "
            "  ('60010001', true, 0, 12500000, 'فروش کالا طي فاکتورهاي روز', NULL)) AS v(c, t, d, b, n, m) WHERE h.M_Num = 7; "
            "UPDATE dbo.HeadS SET T_BEDEH = 12500000, T_BESTAN = 12500000, Balance = true WHERE M_Num = 7; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('00101', 'فروشگاه نمونه مرکزي') ON CONFLICT DO NOTHING"));
        qxtest::DialogScript script;
        TFSanad f(nullptr);
        // With this attribute set, Qt treats a widget as shown without putting it on the display,
        // and a picture of the screen would lack it. It is therefore cleared before show().
        f.setAttribute(Qt::WA_DontShowOnScreen, false);
        // A configured width or height of zero or less counts as not set, and 1100 by 660 is used
        // instead, each side being decided on its own.
        f.resize(Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 1100, Installation().StdFormHeight > 0 ? Installation().StdFormHeight : 660);
        // Show_Form takes no number, so the voucher number has to be in the edit first. The record
        // count checked below proves that both lines of voucher 7 were loaded.
        f.SEdit1->setText(QStringLiteral("7"));
        f.Show_Form();
        f.show();
        lookAt(f, QStringLiteral("Sanad"), faults);
        QCOMPARE(f.MsArticles.RecordCount(), 2);
        // The two handlers nest. SearchKey opens the party picker from inside the first handler,
        // the second handler deals with it, and only then does the first go on and cancel the line
        // dialog. Both must therefore be queued before ShowModal.
        script.Do([&](QDialog& d) {
                lookAt(d, QStringLiteral("NVoucher"), faults);
                if (auto* line = qobject_cast<TFNVoucher*>(&d))
                    line->SearchKey(Qt::Key_F3);
                d.done(mrCancel);
            })
            .Do(looking(QStringLiteral("SearchGuyTafzil"), faults));
        TFNVoucher line(&f);
        line.Last_Note = QStringLiteral("دريافت نقدي بابت فروش روز");
        line.SEdit1->setText(QStringLiteral("1001000100001"));
        line.ShowModal();
        // The printed voucher.
        T_QXFast functions;
        report::Report r;
        // The layout is read from RepSource beside the program, so the slot stops here if that
        // file is not deployed.
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Repsanad.fr3"))));
        r.SetConnection(&FDM1->MSConnection1);
        // The query is keyed by the voucher's internal A_Num, which the form holds after loading,
        // and not by the visible number 7.
        r.Params(QStringLiteral("heads")).ByName(u"NuSanad").SetAsInteger(f.H_A_Num);
        r.SetObjectText(QStringLiteral("Name"), QStringLiteral("  قطعي نشده"));
        // The preview is modal, so its handler too is queued before ShowModal.
        script.Do(looking(QStringLiteral("report-voucher"), faults));
        report::PreviewWindow::ShowModal(r, main.get());
        // Choosing articles to copy (one ticked), then to transfer into the second set, with
        // the destination page of the second set.
        qxtest::Kept<TAccess> access(UserAccess);
        // The rights to both sets are given before the choosing modes are entered, since the
        // transfer goes from the first set into the second.
        UserAccess.FSanad = TAccessForms::FullAccess;
        UserAccess.FSanad2 = TAccessForms::FullAccess;
        // Other windows have been opened since the form was last pictured, so it is brought to the
        // front before the screen is captured again.
        f.raise();
        f.activateWindow();
        f.ToggleCopyMode();
        // Ticks the first row through the model with the check-state role, the way a check box in
        // a view does. The column is looked up by field name, so moving columns does not break
        // this.
        f.DBGrid1->model()->setData(f.DBGrid1->model()->index(0, f.DBGrid1->ModelColumn(QStringLiteral("Selected"))),
                                    Qt::Checked, Qt::CheckStateRole);
        lookAt(f, QStringLiteral("Sanad-copy"), faults);
        // The transfer action is made visible here by hand, before the mode is switched.
        f.A_Transfer->setVisible(true);
        f.ToggleTransferMode();
        lookAt(f, QStringLiteral("Sanad-transfer"), faults);
        // TransferArticles asks for the destination in a dialog, so the handler has to be waiting
        // before the call.
        script.Do(looking(QStringLiteral("Sanad-transfer-destination"), faults));
        f.TransferArticles();
        f.LeaveChoosing();
        f.CheckBox1 = true;   // closes without the unbalanced question
        f.close();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The second voucher set's window on a voucher with lines, with its side panel on the
    // account path and on the line panel, and the second set's printed voucher.
    void secondVoucherScreens()
    {
        // The two sides differ by 8750000 - 8000000 = 750000, which is also the amount typed into
        // the line panel further down. The lines take 4, the voucher's M_Num, as their Num, where
        // the first set uses A_Num.
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS2 (M_Num, User_Date, User_FDate, Note) VALUES (4, localtimestamp, dbo.pdate(localtimestamp), "
            "'سند جايگزين هزينه هاي ماه'); "
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) SELECT 4, v.c, v.t, v.d, v.b, v.n "
            "FROM (VALUES ('1001000100001', false, 8750000, 0, 'دريافت نقدي بابت فروش روز'), "
            "  ('60010001', true, 0, 8000000, 'فروش کالا طي فاکتورهاي روز')) AS v(c, t, d, b, n)"));
        qxtest::DialogScript script;
        // Built without a parent, like the first set's window, so it stands on the display as a
        // window of its own. It lives on the stack and is destroyed when the slot ends.
        TFSanadGrade2 f(nullptr);
        f.setAttribute(Qt::WA_DontShowOnScreen, false);
        f.resize(Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 1100, Installation().StdFormHeight > 0 ? Installation().StdFormHeight : 660);
        f.SEdit1->setText(QStringLiteral("4"));
        f.Show_Form();
        f.show();
        QCOMPARE(f.MsArticles.RecordCount(), 2);
        lookAt(f, QStringLiteral("Sanad2"), faults);
        // The panel is filled for the picture only: nothing here posts the line. The account name
        // is written too, so the picture does not rely on a lookup by code.
        f.Pc_Side->setCurrentWidget(f.Tb_New);
        f.E_AccCode->setText(QStringLiteral("1001000100001"));
        f.L_AccName->setText(QStringLiteral("صندوق ريالي"));
        f.E_Note->setText(QStringLiteral("پرداخت هزينه پذيرايي"));
        f.E_Price->setText(QStringLiteral("750000"));
        lookAt(f, QStringLiteral("Sanad2-new"), faults);
        T_QXFast functions;
        report::Report r;
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Repsanad2.fr3"))));
        r.SetConnection(&FDM1->MSConnection1);
        // The visible number serves as the key here, because the second set's lines were stored
        // under 4 itself.
        r.Params(QStringLiteral("heads")).ByName(u"NuSanad").SetAsInteger(4);
        r.SetObjectText(QStringLiteral("Name"), QStringLiteral("  قطعي نشده"));
        script.Do(looking(QStringLiteral("report-voucher2"), faults));
        report::PreviewWindow::ShowModal(r, main.get());
        f.close();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The account pickers on the standard chart: the tree with the path of a detail
    // account, the flat list, the code search of one level.
    void accountPickers()
    {
        qxtest::Kept<QString> visibility(&TSession::VisAcc);
        // Set before any picker opens, so that the account visibility of the session does not
        // narrow what the pickers show.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        // Both texts are copied into the returned handler, which outlives this call. Moving the
        // tree to the detail account before the picture opens the path down to it. The cast is
        // unchecked, so this handler must stay first in the script, matched with the tree call.
        const auto onRow = [this](const QString& name, const QString& code) {
            return [this, name, code](QDialog& d) {
                auto& f = static_cast<TFFindCode&>(d);
                f.MsTree.Locate(u"Acc_Code", code);
                lookAt(d, name, faults);
                d.done(mrCancel);
            };
        };
        qxtest::DialogScript script;
        // Three handlers for the three calls below, in the same order: the tree, the flat list,
        // the code search. Swapping calls without swapping handlers would save pictures under the
        // wrong names.
        script.Do(onRow(QStringLiteral("find-code-tree"), QStringLiteral("1001000100001")))
            .Do(looking(QStringLiteral("find-code-flat"), faults))
            .Do(looking(QStringLiteral("search-code"), faults));
        TFindCodeOpen tree;
        tree.page = TFindCodePage::Tree;
        FindAccountCode(main.get(), tree);
        // Default options give the flat list; only the call before it asks for the tree page.
        FindAccountCode(main.get(), {});
        // The search is for one level and is given the code 1001, the beginning of the longer
        // codes used in this class, such as 1001000100001.
        SearchAccountCode(main.get(), TSearchType::SMoein, QStringLiteral("1001"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The chart's windows as the main window's actions open them: the levels window (modal)
    // and the chart window (a child window) on the standard chart, with its lists standing
    // on a detail account; then the account editor's three pages, new and renaming.
    void chartScreens()
    {
        // A user who may write the chart: the strips on (without the rights they are off).
        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess.F_Account = std::remove_reference_t<decltype(UserAccess.F_Account)>::All();
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("levels"), faults));
        // The levels window is modal, so this returns only after its handler has finished, and the
        // chart window is opened on a clear screen.
        main->Actions().OpenScreen(action("AccLength"));
        auto* form = qobject_cast<TFAccCode*>(main->Actions().OpenScreen(action("AccountingCode")));
        QVERIFY(form);
        QVERIFY(form->ShowAccount(QStringLiteral("1001000100001")));
        QCOMPARE(main->Actions().OpenScreen(action("AccountingCode")), form);  // one instance, brought to the front
        // A child window's form sits inside a QMdiSubWindow, and it is that frame which must fit
        // the work area and be closed at the end, not the form alone.
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        // Gives the window time to be laid out and painted before the screen is captured.
        QTest::qWait(100);
        saveScreen(QStringLiteral("AccCode"));
        // The frame's geometry is measured from the corner of the viewport, the same origin as the
        // viewport's rect, so the two can be compared directly. A single edge outside is enough
        // for a fault.
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFAccCode: the screen leaves the work area");
        // The header's length is the sum of its column widths. If it comes to 620 in a viewport
        // 600 wide, the last 20 pixels can be seen only by scrolling, and that counts as hidden
        // columns.
        for (const TFAccCode::TAccList& l : form->Lists)
            if (l.grid->horizontalHeader()->length() > l.grid->viewport()->width())
                faults << QStringLiteral("TFAccCode: grid %1 hides columns").arg(l.grid->objectName());

        const char* const pages[] = {"account-general", "account-subsidiary", "account-detail"};
        // The index is cast to the editor's Page, so the picture names must keep the order of that
        // enum. Each pass builds a fresh dialog, and nothing typed on one page carries over to the
        // next.
        for (int p = 0; p < 3; ++p) {
            script.Do(looking(QString::fromLatin1(pages[p]), faults));
            TFAccCode_NE dlg(main.get());
            dlg.SelectPage(TFAccCode_NE::Page(p));
            // The parents of the new account, each code beginning with the one before it: 1, 1001,
            // 10010001. They are set before the dialog is run.
            dlg.ACCGroup = QStringLiteral("1");
            dlg.AccKoll = QStringLiteral("1001");
            dlg.AccMoein = QStringLiteral("10010001");
            ui::ExecModal(dlg);
        }
        script.Do(looking(QStringLiteral("account-rename"), faults));
        TFAccCode_NE rename(main.get());
        // EditAccount puts the editor on an existing account, here 10010002 with its present name,
        // in place of the SelectPage call used for new ones.
        rename.EditAccount(TFAccCode_NE::MoeinPage, QStringLiteral("10010002"), QStringLiteral("بانک‌ها"), true);
        ui::ExecModal(rename);
        sub->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
    // The voucher tools: moving an account's lines (both accounts chosen), renumbering, the
    // chart guide and the two voucher registers on a few vouchers.
    void voucherToolScreens()
    {
        // Both vouchers balance, with 18500000 on each side. The last statement marks 911 as fixed
        // and leaves 912 open, so the two registers opened below have one each from this slot.
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate, Note) VALUES "
            "  (911, localtimestamp, dbo.pdate(localtimestamp), 'خرید لوازم اداری از فروشگاه مرکزی'),"
            "  (912, localtimestamp, dbo.pdate(localtimestamp), 'پرداخت هزینه حمل');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) SELECT A_Num, '1001000100001', false, 18500000, 0, "
            "  'بابت خرید لوازم اداری' FROM dbo.HeadS WHERE M_Num IN (911, 912);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) SELECT A_Num, '3001000200001', true, 0, 18500000, "
            "  'بابت خرید لوازم اداری' FROM dbo.HeadS WHERE M_Num IN (911, 912);"
            "UPDATE dbo.HeadS SET Fiexd = true, Locked_User = '5000', Locked_Date = localtimestamp WHERE M_Num = 911;"));
        qxtest::DialogScript script;
        // Both account codes are filled in so that the picture shows the dialog complete. It is
        // then rejected, so the move is not confirmed.
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFReplaceAccKarkerd&>(d);
            f.Source.E_Code->setText(QStringLiteral("1001000100001"));
            f.Replacement.E_Code->setText(QStringLiteral("1002000200001"));
            lookAt(d, QStringLiteral("ReplaceAccKarkerd"), faults);
            d.done(QDialog::Rejected);
        });
        main->Actions().OpenScreen(action("ReplaceAccCode"));
        script.Do(looking(QStringLiteral("SortSanad"), faults));
        main->Actions().OpenScreen(action("SortSanad"));
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFHesabGuide&>(d);
            // Combo box indexes start at 0, so this picks the fourth level.
            f.Cb_Level->setCurrentIndex(3);
            lookAt(d, QStringLiteral("HesabGuide"), faults);
            d.done(QDialog::Rejected);
        });
        main->Actions().OpenScreen(action("Manual_Hesab"));
        // Both registers are the same form class opened by two actions. Each window is closed and
        // its events handled before the next pass, so the second register does not meet the first
        // still open.
        for (const char* name : {"Asnad_Ghatee", "Asnad_NotGhatee"}) {
            auto* form = qobject_cast<TFRepAsnad*>(main->Actions().OpenScreen(action(name)));
            QVERIFY(form);
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            QVERIFY(sub);
            QTest::qWait(100);
            saveScreen(QStringLiteral("RepAsnad-") + QString::fromLatin1(name));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << QStringLiteral("TFRepAsnad: the screen leaves the work area");
            // Both grids of the register must show all their columns without scrolling, as in the
            // chart window.
            for (grid::GridView* g : {form->Grid1, form->Grid2})
                if (g->horizontalHeader()->length() > g->viewport()->width())
                    faults << QStringLiteral("TFRepAsnad: grid %1 hides columns").arg(g->objectName());
            sub->close();
            QTest::qWait(20);
        }
        {
            auto* form = qobject_cast<TFFixSanad*>(main->Actions().OpenScreen(action("FixSanad")));
            QVERIFY(form);
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            QVERIFY(sub);
            QTest::qWait(100);
            saveScreen(QStringLiteral("FixSanad"));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << QStringLiteral("TFFixSanad: the screen leaves the work area");
            if (form->Grid->horizontalHeader()->length() > form->Grid->viewport()->width())
                faults << QStringLiteral("TFFixSanad: the grid hides columns");
            // The same window is switched from view to view, and the short wait lets each new view
            // be painted before its picture.
            form->SetView(TFFixSanad::OpenVouchers);
            QTest::qWait(50);
            saveScreen(QStringLiteral("FixSanad-open"));
            form->SetView(TFFixSanad::SpecialVouchers);
            QTest::qWait(50);
            saveScreen(QStringLiteral("FixSanad-special"));
            sub->close();
            QTest::qWait(20);
        }
        {
            // The automatic postings: two expenses posted into voucher 912's neighbours.
            w->year(QStringLiteral(
                "INSERT INTO dbo.DirectInSanad (D_Kind, D_Nu, D_Date, D_Price, Bank_Cost, D_Note, D_Nubarge, Acc_Bedeh, "
                "  Acc_Bestan, Sanad_A_Num) SELECT 'TH', n, localtimestamp, 2750000 * n, 12000, 'پرداخت هزینه حمل بار', "
                "  '45' || n, '3001000200001', '1001000100001', (SELECT A_Num FROM dbo.HeadS WHERE M_Num = 912) "
                "FROM generate_series(1, 2) n"));
            auto* form = qobject_cast<TFView_DirectInsanad*>(main->Actions().OpenScreen(action("ViewDiretInSanad")));
            QVERIFY(form);
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            QVERIFY(sub);
            // The viewing right is granted only for the load. The old rights are put back before
            // the result is checked, because a failing QVERIFY leaves the slot at once and would
            // skip the restoring.
            const auto rights = UserAccess.FR_Direct_Hazineh;
            UserAccess.FR_Direct_Hazineh.Include(FA_View);
            // The insert above runs before the window opens, so its rows are there to load: n = 1
            // and 2 give prices of 2750000 and 5500000.
            const bool loaded = form->LoadKind(KindOfFormDirectSabtInSanad::Fs_Hazineh);
            UserAccess.FR_Direct_Hazineh = rights;
            QVERIFY(loaded);
            QTest::qWait(100);
            saveScreen(QStringLiteral("View_DirectInsanad"));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << QStringLiteral("TFView_DirectInsanad: the screen leaves the work area");
            if (form->Grid->horizontalHeader()->length() > form->Grid->viewport()->width())
                faults << QStringLiteral("TFView_DirectInsanad: the grid hides columns");
            // A button's text may have several lines, and each is measured alone because the
            // widest decides. 6 pixels are kept for the edges: on a button 100 wide, a line of 94
            // passes and one of 95 is reported.
            for (QPushButton* b : form->B_Kinds)
                for (const QString& line : b->text().split(u'\n'))
                    if (b->fontMetrics().horizontalAdvance(line) > b->width() - 6)
                        faults << QStringLiteral("TFView_DirectInsanad: button %1 cuts its text").arg(b->objectName());
            sub->close();
            QTest::qWait(20);
            // Empties the table again, so that these postings do not appear in whatever runs later
            // on the same data.
            w->year(QStringLiteral("DELETE FROM dbo.DirectInSanad"));
        }
        {
            // The voucher of an operation: voucher 911's articles as one operation's.
            const QString link = w->yearValue(QStringLiteral("SELECT dbo._NewLink('FO', 9911)")).toString();
            // The articles of voucher 911 are tied to the operation through the link obtained just
            // before. The dialog below is given the same link and the same operation number, 9911,
            // so it can find them.
            w->year(QStringLiteral("UPDATE dbo.Sanad SET Auto_Create = true, Act_Code = %1 "
                                   "WHERE Num = (SELECT A_Num FROM dbo.HeadS WHERE M_Num = 911)").arg(link));
            script.Do(looking(QStringLiteral("ReviewActionSanad"), faults));
            TFReviewActionSanad dlg(main.get());
            // Set before the dialog is shown, so that the picture shows it for a user who may edit
            // the voucher.
            dlg.CanEditSanad = true;
            dlg.Show_ReViewActionSanad(1, 9911, link.toDouble());
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The standard voucher views: one final voucher, and the chosen vouchers computed and
    // printed in the preview.
    void standardVoucherViews()
    {
        // Voucher 921 has 125000000 on each side and 922 has 48500000. Finalising comes last in
        // the batch, after all the lines are in, so that it works on complete, balanced vouchers.
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date, Note) VALUES (921, '2024-04-02', 'فروش نقدی فروردین'), "
            "  (922, '2024-04-10', 'پرداخت به تأمین‌کننده');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) SELECT A_Num, '1001000100001', false, 125000000, 0, "
            "  'دریافت نقدی بابت فروش کالا' FROM dbo.HeadS WHERE M_Num = 921;"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '3001000200001', true, 0, 125000000 "
            "  FROM dbo.HeadS WHERE M_Num = 921;"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '3001000200001', false, 48500000, 0 "
            "  FROM dbo.HeadS WHERE M_Num = 922;"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '1002000200001', true, 0, 48500000 "
            "  FROM dbo.HeadS WHERE M_Num = 922;"
            "SELECT dbo._FinaliseVoucher(A_Num, NULL) FROM dbo.HeadS WHERE M_Num IN (921, 922);"));
        qxtest::DialogScript script;
        // The first view opens as a dialog, so it is handled through the script, while the second
        // is a child window and is pictured from the work area.
        script.Do(looking(QStringLiteral("EstandardSanad"), faults));
        main->Actions().OpenScreen(action("EstandardSanad"));

        auto* f = qobject_cast<TFRep_StandardSanad*>(main->Actions().OpenScreen(action("RepStandardSanads")));
        QVERIFY(f);
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        // The chosen vouchers are passed as one text of number, comma, A_Num and a closing #,
        // sorted by number. With A_Num 15 and 16 it would read 921,15#922,16#.
        f->AddChosen(w->yearValue(QStringLiteral("SELECT string_agg(M_Num || ',' || A_Num || '#', '' ORDER BY M_Num) FROM dbo.HeadS "
                                            "WHERE M_Num IN (921, 922)")).toString());
        // The view is computed before it is pictured and before PrintClick, so the print has the
        // two vouchers' result to show.
        f->ComputeClick();
        QTest::qWait(100);
        saveScreen(QStringLiteral("Rep_StandardSanad"));
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFRep_StandardSanad: the screen leaves the work area");
        script.Do(looking(QStringLiteral("Rep_StandardSanad-print"), faults));
        f->PrintClick();
        sub->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code moc generates for it has to be
// included at the end, after the full definition.
QX_TEST_CLASS(TstLedgerScreens)
#include "tst_ledgerscreens.moc"
