// The parties' windows shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: each lies on the screen whole, its buttons inside it, and a picture
// of the screen goes to the test output.
#include "app/screens/ScreenTest.h"

// Seeds a shared test database with SQL, opens the party-related windows and dialogs over it, puts
// them into the states worth seeing, and takes a picture and a layout check of each. Slots that
// meet modal dialogs queue handlers in a DialogScript before the call that opens the dialog, since
// that call does not return until its handler has closed it. Layout faults are gathered in the
// shared list faults, while a broken step ends its slot through QVERIFY. Qt Test runs the slots in
// the order they are declared, and they share one database: parties 1301 to 1303 of the first slot
// are used again by later ones, and some slots clear rows so that the next finds what it expects.
class TstPartiesScreens : public TScreenTest {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first slot, and cleanupTestCase once after the last, so
    // rows that one slot inserts are still there for the next unless a statement removes them.
    void initTestCase() { SetUp(QStringLiteral("screens_parties")); }
    void cleanupTestCase() { TearDown(); }


    // The regions: the region window's tree, the region dialog (a new sub-region whose
    // parent's visitor, manager and interval came locked), the assignment window and the
    // picker; the template party picker as the party editor opens it.
    void regionScreens()
    {
        // The order of the statements matters: each sub-region finds its parent's GR_Id by name,
        // so the parent must be stored first. The result is three levels deep on one branch, with
        // a second top region beside it made with parent 0. Party 1301 is then put into the
        // deepest region. The one shareholder and the one person give the template party picker a
        // row of each kind.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'سعید محمدی'), ('V2', 'رضا کریمی');"
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_FName, P_NCode) VALUES ('301', 'مهدی احمدی', 'علی', '0071234567');"
            "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name, Sh_NCode, Sh_Desc) VALUES ('1', 'شرکت سرمایه گذاری دماوند', '10101234567', 'سهامدار اصلی');"
            "SELECT dbo.New_GuyRegion('تهران', 0, 'استان تهران', '301', 'V1', 7);"
            "SELECT dbo.New_GuyRegion('شمال تهران', (SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'تهران'), NULL, '301', 'V1', 7);"
            "SELECT dbo.New_GuyRegion('ونک', (SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'شمال تهران'), NULL, '301', 'V1', 7);"
            "SELECT dbo.New_GuyRegion('کرج', 0, NULL, NULL, 'V2', 3);"
            "SELECT dbo.New_Guy('1301', 'فروشگاه ستاره', 0); SELECT dbo.New_Guy('1302', 'سوپر مارکت امید', 0);"
            "SELECT dbo.New_Guy('1303', 'پخش نوین', 0);"
            "UPDATE dbo.Guys SET G_Region = (SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'ونک') WHERE Guy_Code = '1301';"));
        // Constructed before UserAccess is changed and alive until the slot ends, also when a
        // failed QVERIFY returns early.
        qxtest::KeptSession kept;
        // decltype can yield a reference type, on which All() cannot be named; remove_reference_t
        // leaves the plain type in either case.
        UserAccess.F_Region = std::remove_reference_t<decltype(UserAccess.F_Region)>::All();
        TActionDef def;
        def.formClass = QStringLiteral("TFRegion");
        // The lines after OpenScreen work on the window while it is open, so it must not be opened
        // as a modal one.
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        // The cast gives null both when no screen was opened and when it is of another class; the
        // check below ends the slot before f is used.
        auto* f = qobject_cast<TFRegion*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        // The region looked for below lies on the third level, so the branches are opened for the
        // picture to show the whole tree.
        f->Tree->expandAll();
        f->LocateId(w->yearValue(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'ونک'")).toInt());
        lookAt(*f->window(), QStringLiteral("Region"), faults);
        // Queued now, run when NewRecord opens the dialog. Capturing by reference is sound because
        // the handler runs inside that call, while the slot's variables still live.
        script.Do([&](QDialog& d) {
            // A cast to a reference throws std::bad_cast if another dialog came up, so a mismatch
            // between handler and dialog cannot pass unnoticed.
            auto& c = dynamic_cast<TFCapillary_NE&>(d);
            c.Cx_RName->setText(QStringLiteral("میدان ونک"));
            // The chosen parent was stored with manager 301, visitor V1 and interval 7; these are
            // the values the new sub-region takes over and shows locked.
            c.L_ParentRegion->SetKeyValue(w->yearValue(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'ونک'")));
            lookAt(d, QStringLiteral("Capillary_NE-region"), faults);
            // The parent look-up's table drops under its box, its columns whole.
            c.L_ParentRegion->showPopup();
            // A combo box shows its list in a popup window of its own, so the view's window is
            // that popup and not the dialog.
            QWidget* list = c.L_ParentRegion->view()->window();
            QTRY_VERIFY(list->isVisible());
            // A widget counts as visible before it has been painted; the pause lets the popup be
            // drawn before the picture is taken.
            QTest::qWait(100);
            saveScreen(QStringLiteral("Capillary_NE-region-parent-list"));
            // The popup is a top-level window, so its geometry is in screen coordinates, and the
            // box's lower edge is mapped to the same system. With a box at y 300 and 24 high, the
            // list must start at 324. A list that opened upwards or covered the box would fail.
            QCOMPARE(list->geometry().top(), c.L_ParentRegion->mapToGlobal(QPoint(0, c.L_ParentRegion->height())).y());
            c.L_ParentRegion->hidePopup();
            // Rejecting ends the dialog without storing the region, and lets NewRecord return.
            d.reject();
        });
        f->NewRecord();
        script.Do([&](QDialog& d) {
            auto& a = dynamic_cast<TFAssignRegionToGuys&>(d);
            // Locate moves the data set to the region's row; SyncSelection then brings the grid's
            // selection to that row, so the picture shows it marked.
            a.MSRegion.Locate(u"GR_Name", QStringLiteral("ونک"));
            a.G_Region->SyncSelection();
            lookAt(d, QStringLiteral("AssignRegionToGuys"), faults);
            d.reject();
        });
        f->OpenAssignment();
        // The ready-made handler serves dialogs that need nothing filled in before they are looked
        // at.
        script.Do(looking(QStringLiteral("FindRegion"), faults));
        FindRegion(main.get());
        script.Do(looking(QStringLiteral("PGS_Code"), faults));
        // The two flags are combined so that shareholders and personnel are both offered, which is
        // why the seed holds one of each.
        PickTemplateParty(main.get(), TPL_Saham | TPL_Personnel);
        f->window()->close();
        // Runs the event loop briefly, so that events posted by the closing are handled before the
        // slot goes on to its last check.
        QTest::qWait(20);
        // The joined list becomes the failure message, so a dialog that came up unforeseen is
        // named in the test output.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The price groups: the window with a group's formula rows and members, its one-party
    // picker, the formula editor in each of its uses with its goods panel and its two help
    // panels.
    void priceGroupScreens()
    {
        // Two groups cover both shapes the editor must handle. The first has a formula of its own,
        // stored twice: with tokens, as in ({PKH}+({PKH}%10)), and as the readable Persian text in
        // GG_PFurmula. The second has no formula but two detail rows, one with decision base KC
        // and one with KI. Detail rows carry their group's GG_Id in GGD_Id, so the groups are
        // inserted first. Parties 1302 and 1303 become the second group's members.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('71', 'فرآورده های لبنی', NULL, 1), "
            "  ('7101', 'شیر و دوغ', '71', 2);"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_PrKH, K_PrFo, K_PrRe) VALUES "
            "  ('7101', 'شیر پاستوریزه یک لیتری', '7101', 800, 1000, 1100), ('7102', 'ماست کم چرب', '7101', 700, 900, 950);"
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_Desc, GG_Formula, GG_PFurmula, GG_IsPriceGroup, RndAfterCalcValue, "
            "  RndKind, RndDigit) VALUES ('عمده فروشان', 'فروش عمده', '({PKH}+({PKH}%10))', "
            "  'قيمت خريد هر كالا+(قيمت خريد هر كالا%10)', true, true, 'U', 1), "
            "  ('فروشگاه های زنجیره ای', NULL, NULL, NULL, true, false, 'U', 0);"
            "INSERT INTO dbo.Guy_Group_Detail (GGD_Id, GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I, GGD_Formula, "
            "  GGD_PFurmula) SELECT GG_Id, 'KC', '7101', '', '', '({PFO1}*2)', 'قيمت فروش عمده هر كالا*2' "
            "  FROM dbo.Guy_Group WHERE GG_Name = 'فروشگاه های زنجیره ای';"
            "INSERT INTO dbo.Guy_Group_Detail (GGD_Id, GGD_DecisionBase, GGD_K_G, GGD_K_I, GGD_Formula, GGD_PFurmula) "
            "  SELECT GG_Id, 'KI', '71', '7101', '(({PFO2}%1.6)$0)', '((قيمت فروش دوم هر كالا%1.6)رند0)' "
            "  FROM dbo.Guy_Group WHERE GG_Name = 'فروشگاه های زنجیره ای';"
            // The regions' parties, given back as they were afterwards.
            "UPDATE dbo.Guys SET G_Group = (SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'فروشگاه های زنجیره ای') "
            "  WHERE Guy_Code IN ('1302', '1303');"));
        qxtest::KeptSession kept;
        UserAccess.F_Guy_Group = std::remove_reference_t<decltype(UserAccess.F_Guy_Group)>::All();
        // def is a copy of the action's definition, so the changes to kind and placement below
        // stay within this slot.
        TActionDef def = action("NewGuyGroup");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TF_GuyGroup*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        // The database hands out the ids, so they are read back by the names given in the seed.
        const int chain = w->yearValue(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'فروشگاه های زنجیره ای'")).toInt();
        const int whole = w->yearValue(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'عمده فروشان'")).toInt();
        // The group with rows and members is made current first; the window's picture and the row
        // dialogs below depend on it.
        QVERIFY(f->MSGroups.Locate(u"GG_Id", chain));
        f->G_Groups->SyncSelection();
        lookAt(*f->window(), QStringLiteral("GuyGroup"), faults);
        // The picker is a panel inside the window and not a dialog, so no handler is queued and
        // the same window is looked at again. It is closed before the editors are opened.
        f->ShowPartyPicker();
        lookAt(*f->window(), QStringLiteral("GuyGroup-party-picker"), faults);
        f->P_Party->Close();

        // Builds a handler for the formula editor: it runs the optional preparation, looks at the
        // dialog and rejects it. name and before are captured by value because they are parameters
        // of editor, which has returned long before the handler runs. An empty before is tested
        // first, as calling an empty std::function throws.
        auto editor = [&](const QString& name, std::function<void(TF_GuyGroup_NE&)> before = {}) {
            return [&, name, before](QDialog& d) {
                auto& e = dynamic_cast<TF_GuyGroup_NE&>(d);
                if (before)
                    before(e);
                lookAt(d, name, faults);
                d.reject();
            };
        };
        script.Do(editor(QStringLiteral("GuyGroup_NE-new"), [](TF_GuyGroup_NE& e) {
            e.EG_Name->setText(QStringLiteral("مشتریان ویژه"));
            // The formula is put together in the order it reads: operand, operator, number.
            // InsertNumber takes no argument, so 150 has to be in E_Number before it is called.
            e.InsertToken(0);
            e.InsertOperator(u'+');
            e.E_Number->setText(QStringLiteral("150"));
            e.InsertNumber();
        }));
        f->NewRecord();
        script.Do(editor(QStringLiteral("GuyGroup_NE-goods-panel"), [](TF_GuyGroup_NE& e) {
            // The choice is set before the panel is shown, so the picture has the two in
            // agreement.
            e.Rz_Kala->setChecked(true);
            e.ShowKalaPanel();
        }));
        f->NewRecord();
        // Each help panel gets a freshly opened editor, so one cannot cover the other in the
        // pictures.
        script.Do(editor(QStringLiteral("GuyGroup_NE-percent-help"), [](TF_GuyGroup_NE& e) { e.ShowHelp(e.P_PercentHelp); }));
        f->NewRecord();
        script.Do(editor(QStringLiteral("GuyGroup_NE-round-help"), [](TF_GuyGroup_NE& e) { e.ShowHelp(e.P_RoundHelp); }));
        f->NewRecord();
        // The row dialogs use the same editor class as the group dialogs; what differs is the call
        // that opens it, AddFormulaRow and EditFormulaRow against NewRecord and EditRecord.
        script.Do(editor(QStringLiteral("GuyGroup_NE-new-row")));
        f->AddFormulaRow();
        // The current group is still the one whose GG_Formula is NULL, which gives the editor its
        // case without a formula.
        script.Do(editor(QStringLiteral("GuyGroup_NE-edit-group-without-formula")));
        f->EditRecord();
        // Finds the KI row among the rows of the current group, so this must come before the
        // switch to the other group, which has no detail rows.
        QVERIFY(f->MSRows.Locate(u"GGD_DecisionBase", QStringLiteral("KI")));
        f->G_Rows->SyncSelection();
        script.Do(editor(QStringLiteral("GuyGroup_NE-edit-row")));
        f->EditFormulaRow();
        // Moves to the group that carries its own formula, so the same EditRecord call now shows
        // the editor with one filled in.
        QVERIFY(f->MSGroups.Locate(u"GG_Id", whole));
        script.Do(editor(QStringLiteral("GuyGroup_NE-edit-group")));
        f->EditRecord();
        f->window()->close();
        QTest::qWait(20);
        // Stands before the last check because a failing QVERIFY2 returns from the slot, and the
        // parties would then keep their group. The groups and goods themselves are left in the
        // database.
        w->year(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL WHERE Guy_Code IN ('1302', '1303')"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The advertising groups: the list window's tree and members, the dialog of a group,
    // of a new section (its parent list dropped down) and of a section's change, and the
    // membership window.
    void advertisingGroupScreens()
    {
        // These groups live in the same table as the price groups and are told apart by
        // GG_IsPriceGroup being false. Top groups have parent 0; a section holds its group's GG_Id
        // in GGP_Id. The join of one group with two VALUES rows yields two sections, and the same
        // pattern makes 1301 and 1302 members of the first.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_Desc, GG_IsPriceGroup, GGP_Id) VALUES "
            "  ('مشتریان تهران', 'مشتریان استان تهران', false, 0), ('تامین کنندگان', NULL, false, 0);"
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_Desc, GG_IsPriceGroup, GGP_Id) SELECT v.n, v.d, false, g.GG_Id "
            "  FROM dbo.Guy_Group g, (VALUES ('شمال شهر', 'مناطق یک تا سه'), ('مرکز شهر', 'مناطق شش تا دوازده')) v (n, d) "
            "  WHERE g.GG_Name = 'مشتریان تهران';"
            "INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) SELECT g.GG_Id, p.c FROM dbo.Guy_Group g, "
            "  (VALUES ('1301'), ('1302')) p (c) WHERE g.GG_Name = 'شمال شهر';"));
        qxtest::KeptSession kept;
        UserAccess.FTGuyGroup = std::remove_reference_t<decltype(UserAccess.FTGuyGroup)>::All();
        TActionDef def = action("NewGuyTGroup");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TF_TGuyGroup*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        const int north = w->yearValue(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'شمال شهر'")).toInt();
        // Selects a section that has members. The change dialog further down relies on this row
        // still being current.
        QVERIFY(f->LocateId(north));
        lookAt(*f->window(), QStringLiteral("TGuyGroup"), faults);
        script.Do([&](QDialog& d) {
            dynamic_cast<TF_TGuyGroup_NE&>(d).EG_Name->setText(QStringLiteral("همکاران"));
            lookAt(d, QStringLiteral("TGuyGroup_NE-group"), faults);
            d.reject();
        });
        f->NewGroup();
        script.Do([&](QDialog& d) {
            QTest::qWait(50);  // the parent list drops down
            lookAt(d, QStringLiteral("TGuyGroup_NE-new-section"), faults);
            // The list is a popup window of its own, so it is put away before the dialog it
            // belongs to is closed.
            dynamic_cast<TF_TGuyGroup_NE&>(d).Cx_Parent->hidePopup();
            d.reject();
        });
        f->NewSection();
        script.Do(looking(QStringLiteral("TGuyGroup_NE-edit-section"), faults));
        f->EditRecord();
        // The membership window has its own data set, so the section is located there again,
        // whatever is current in the list window.
        script.Do([&](QDialog& d) {
            auto& m = dynamic_cast<TFGuy_TGroup&>(d);
            m.MSTGroup.Locate(u"GG_Id", north);
            m.G_Groups->SyncSelection();
            lookAt(d, QStringLiteral("Guy_TGroup"), faults);
            d.reject();
        });
        f->OpenMembership();
        f->window()->close();
        QTest::qWait(20);
        // Empties the whole membership table, not just the two rows from above.
        w->year(QStringLiteral("DELETE FROM dbo.Guy_Group_Member"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The party editor: creation on each of its pages (the tax page with the answer of the
    // stand-in tax service), the introducer panel, and a stored party in edit mode.
    void partyEditor()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_IsPriceGroup) VALUES ('مشتریان عمده', true), ('نمایشگاه بهار', false), "
            "  ('ارسال پیامک', false);"
            "INSERT INTO dbo.TaxCity (CityCode, CityName, OstanCode) VALUES (9101, 'تهران', NULL), (9102, 'تهران', 9101), "
            "  (9103, 'شمیرانات', 9101) ON CONFLICT DO NOTHING;"
            "SELECT dbo.New_Guy('1401', 'فروشگاه زنجیره ای آفتاب', 0);"
            "UPDATE dbo.Guys SET mobile = '0912-3456789', Tel = '021-88776655', Addr = 'تهران، خیابان ولیعصر، پلاک 12', "
            "  Office_name = 'آفتاب', Tax_GKind = 2, Tax_Skind = 5, Tax_Code = '411111111111', National_Code = '10101234567', "
            "  G_RFIDCode = 'C-1401', Print_Title = 'مديريت محترم فروشگاه آفتاب' WHERE Guy_Code = '1401';"));
        qxtest::KeptSession kept;
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        // Declared ahead of url and port, so it is destroyed after them, and after the dialogs
        // that may ask it.
        net::TaxServiceStandIn tax;
        QVERIFY(tax.Start());
        // The answer is keyed by the economic code that is typed on the tax page below; the two
        // must stay equal for the inquiry to find it.
        tax.taxpayers.insert(QStringLiteral("411111111111"),
                             {QStringLiteral("فروشگاه زنجیره ای آفتاب"), QStringLiteral("LEGAL"), QStringLiteral("ENABLED"),
                              QStringLiteral("1591834567"), QStringLiteral("تهران، خیابان ولیعصر")});
        qxtest::Kept<QString> url{FDM0->VoskTaxServiceURL}, port{FDM0->VoskTaxServicePort};
        FDM0->VoskTaxServiceURL = tax.Host();
        FDM0->VoskTaxServicePort = tax.Port();
        qxtest::DialogScript script;
        {
            // The inner braces end this editor's life before the one in edit mode is built.
            TFGuys_NE d(main.get(), {TPartyEditMode::Create, {}});
            // A single handler visits all the pages, because ExecModal below blocks until Cancel
            // is clicked at its end. It uses d directly, as the editor's own members are needed
            // and not just a QDialog.
            script.Do([&](QDialog&) {
                d.E_Name->setText(QStringLiteral("بازرگانی نمونه"));
                d.Rg_Kind->SetItemIndex(0);
                d.E_Credit->SetValue(Currency::FromDouble(25000000));
                d.E_Mobile->setText(QStringLiteral("0912-1234567"));
                lookAt(d, QStringLiteral("GuysNE-create"), faults);
                for (QWidget* tab : {d.Tb_Region, d.Tb_Gurant, d.Tb_Club, d.Tb_Adv}) {
                    // A page is brought to the front before it is looked at, since the widgets of
                    // a page behind are hidden. The picture takes its name from the page's object
                    // name.
                    d.Tabs->setCurrentWidget(tab);
                    lookAt(d, QStringLiteral("GuysNE-") + tab->objectName(), faults);
                }
                d.Tabs->setCurrentWidget(d.Tb_Tax);
                d.E_TaxCode->setText(QStringLiteral("411111111111"));
                // The click brings up the information box while this handler is still running. The
                // Answer queued after the handler closes that box, and then the page is looked at.
                d.B_Inquiry->click();
                lookAt(d, QStringLiteral("GuysNE-Tb_Tax"), faults);
                // The person kind's list drops under its box, its entries whole; so does a
                // look-up's table of columns (the province).
                for (QComboBox* box : {static_cast<QComboBox*>(d.Cb_TaxGKind), static_cast<QComboBox*>(d.Cb_TaxSKind),
                                       static_cast<QComboBox*>(d.L_Ostan)}) {
                    // The casts in the list above give its entries one common pointer type, which
                    // the braced list needs. Each popup is hidden again before the next box opens.
                    box->showPopup();
                    QWidget* list = box->view()->window();
                    QTRY_VERIFY(list->isVisible());
                    QTest::qWait(100);
                    saveScreen(QStringLiteral("GuysNE-") + box->objectName() + QStringLiteral("-list"));
                    QCOMPARE(list->geometry().top(), box->mapToGlobal(QPoint(0, box->height())).y());
                    box->hidePopup();
                }
                // The introducer panel is shown over the club page, so that page is brought
                // forward first, and the panel is closed again before Cancel.
                d.Tabs->setCurrentWidget(d.Tb_Club);
                d.ShowIntroducers();
                lookAt(d, QStringLiteral("GuysNE-introducer"), faults);
                d.CloseIntroducers();
                // Ends the ExecModal below without storing the sample party.
                d.B_Cancel->click();
            }).Answer(mrClose);  // the economic code's answer, in the information box
            ui::ExecModal(d);
        }
        {
            // Edit mode is given the code of the stored party, where creation passes an empty one.
            TFGuys_NE d(main.get(), {TPartyEditMode::Edit, QStringLiteral("1401")});
            script.Do(looking(QStringLiteral("GuysNE-edit"), faults));
            ui::ExecModal(d);
        }
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The counter-party picker on its three pages, with parties of each kind.
    void counterPartyPicker()
    {
        // Taken by pointer to member before any of the four values is changed, as the lines below
        // overwrite them all.
        qxtest::Kept<QString> visibility(&TSession::VisAcc), parties(&TSession::VisGuys), bedeh(&TCompanyOptions::Acc_Bedeh), bestan(&TCompanyOptions::Acc_Bestan);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        // The two account codes are set in the options in memory and, by the seed below, in the
        // AutoCode table, so that both sources agree.
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "SELECT dbo.New_Guy('2101', 'فروشگاه امید', 0, 'M', G_Credit => 1500000, mobile => '09121234567');"
            "SELECT dbo.New_Guy('2102', 'پخش مواد غذایی البرز', 1);"
            "SELECT dbo.New_Guy('2103', 'همکار بازار تهران', 2);"
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_FName) VALUES ('41', 'مریم احمدی', 'حسن') ON CONFLICT DO NOTHING"));
        // Builds the handler for one page. The inner lambda copies name, page and tree, because it
        // runs after onPage has returned.
        const auto onPage = [this](const QString& name, int page, bool tree) {
            return [this, name, page, tree](QDialog& d) {
                auto& f = static_cast<TFSelectTarafHesab&>(d);
                // The page is switched once the picker is on the screen. Page 0 is looked at as
                // the picker opens, without a call to ShowPage.
                waitShown(f);
                if (page != 0)
                    f.ShowPage(page);
                if (tree) {
                    f.ShowTree(true);
                    // TreeGridChoose takes no argument, so the account to choose is made the
                    // current row beforehand.
                    f.MsTree.Locate(u"Acc_Code", QStringLiteral("1"));
                    f.TreeGridChoose();
                }
                lookAt(d, name, faults);
                // Cancelling makes SelectTarafHesab report no choice, which is what the loop below
                // checks for.
                d.done(mrCancel);
            };
        };
        qxtest::DialogScript script;
        script.Do(onPage(QStringLiteral("counter-party-parties"), 0, false))
            .Do(onPage(QStringLiteral("counter-party-accounts"), 1, false))
            .Do(onPage(QStringLiteral("counter-party-tree"), 1, true))
            .Do(onPage(QStringLiteral("counter-party-personnel"), 2, false));
        TSelectTarafHesabOpen o;
        o.demandCode = CompanyOptions().Acc_Bedeh;
        o.kindIndex = 2;
        // Four calls for the four handlers queued above, used up in that order; a page added to
        // the script needs one more turn here.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!SelectTarafHesab(main.get(), o));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The shareholders' window on its three pages with the dialog and its movement panel,
    // and the personnel dialog in both modes.
    void shareholderAndPersonnelScreens()
    {
        // The opening voucher is made first, since both shareholders take their membership date
        // from the voucher with A_Num -1, and a subquery without a row would give NULL. The casts
        // to smallint are needed because PostgreSQL does not turn an integer into a smallint by
        // itself when it matches a function's arguments. The person is stored as inactive, with an
        // end date, for the edit dialog.
        w->year(QStringLiteral(
            "DELETE FROM dbo.SahamDaran;"   // the template picker's shareholder of the region screens
            "SELECT dbo._OpeningVoucher();"
            "SELECT dbo.New_Sahamdar('محمد رضایی', 2500000000, 60::smallint, '1001000100001', Sh_Tel => '02188776655', "
            "  Sh_Mobile => '09121234567', Sh_Add => 'تهران، خیابان ولیعصر', sh_MemberShipDate => "
            "  (SELECT User_Date FROM dbo.HeadS WHERE A_Num = -1));"
            "SELECT dbo.New_Sahamdar('شرکت سرمایه گذاری البرز', 1500000000, 40::smallint, '1001000100001', "
            "  sh_MemberShipDate => (SELECT User_Date FROM dbo.HeadS WHERE A_Num = -1));"
            "SELECT dbo.New_Personnel('100001', P_NAME => 'مریم احمدی', P_TEL => '02144556677', P_BDATE => '1990-04-01', "
            "  P_EDATE => '2024-03-20', P_FWDate => '2025-01-20', P_IsActive => false, P_LastWorkStatus => 1003)"));
        qxtest::KeptSession kept;
        UserAccess.F_Sahamdar = std::remove_reference_t<decltype(UserAccess.F_Sahamdar)>::All();
        qxtest::DialogScript script;
        TActionDef def = action("NewSahamdar");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        auto* f = qobject_cast<TFSaham*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("Saham"), faults);
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("Saham-details"), faults);
        f->ShowStatementPage();
        lookAt(*f->window(), QStringLiteral("Saham-statement"), faults);
        // Goes back to the list before the command for a new record is run.
        f->ShowListPage();
        script.Do([&](QDialog& d) {
            auto& s = dynamic_cast<TFSaham_NE&>(d);
            s.E_Name->setText(QStringLiteral("سهامدار تازه"));
            lookAt(s, QStringLiteral("Saham_NE"), faults);
            // The movement panel opens within the same dialog, so it is looked at from this
            // handler and needs none of its own.
            s.OpenMove();
            lookAt(s, QStringLiteral("Saham_NE-move"), faults);
            s.CloseMove();
            s.reject();
        });
        f->RunCommand(TListForm::CmdNew);
        f->window()->close();
        QTest::qWait(20);
        {
            // Built by its class name, so this also checks that the form is registered under it;
            // an unknown or different class ends the slot at the check below.
            auto* created = qobject_cast<TFPersonnel_NE*>(CreateRegisteredForm(QStringLiteral("TFPersonnel_NE"), main.get()));
            QVERIFY(created);
            // Takes over the form although it has a parent: a QObject that is deleted first
            // removes itself from its parent, so it is not deleted twice.
            std::unique_ptr<TFPersonnel_NE> p(created);
            p->PrepareNew(true);
            script.Do(looking(QStringLiteral("Personnel_NE"), faults));
            ui::ExecModal(*p);
        }
        {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT * FROM dbo.V_Personnel WHERE P_Code = '100001'"));
            q.Open();
            TFPersonnel_NE p(main.get());
            // FromRow reads the query's current row, so the query has to be open and standing on
            // the person seeded above.
            p.PrepareEdit(TRecord::FromRow(q));
            script.Do(looking(QStringLiteral("Personnel_NE-edit"), faults));
            ui::ExecModal(p);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The window of proposed parties with three drafts, one for each RefKind used here: APK, Web
    // and App. It opens no dialog, so no script is needed.
    void proposedParties()
    {
        // The first draft is filled in completely and names visitor 11, who is therefore stored
        // before it. The other two leave most columns NULL, so the picture also shows empty cells.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('11', 'حمید نوری') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Guy_Draft (G_Name, G_Mobile, G_Tel, G_Addr, G_NCode, G_SugUser, G_SugPass, Ref_IemiCode, "
            "  RefKind, Ref_VCode, Status) VALUES "
            "('فروشگاه نگین', '09121234567', '02144556677', 'تهران، خیابان آزادی، پلاک ۱۲', '0012345678', 'negin', 'secret', "
            "  '358240051111110', 'APK', '11', 'W'),"
            "('سوپرمارکت الماس', '09351112233', NULL, 'کرج', NULL, NULL, NULL, NULL, 'Web', NULL, 'D'),"
            "('پخش نور', '09124445566', NULL, 'قم', NULL, NULL, NULL, NULL, 'App', NULL, 'W')"));
        qxtest::KeptSession kept;
        UserAccess.F_ApkDraftGuy = decltype(UserAccess.F_ApkDraftGuy)::All();
        TActionDef def;
        def.formClass = QStringLiteral("TFConvertDraftGuy");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        auto* f = qobject_cast<TFConvertDraftGuy*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("ConvertDraftGuy"), faults);
        f->window()->close();
    }

    // The party list on its two pages and the party's further detail accounts.
    void partyListScreens()
    {
        // Party 7001 has address, telephones, mail and credit for the detail page; the other two
        // differ in the third argument of New_Guy, so the list shows a party of each of the three
        // values.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "SELECT dbo.New_Guy('7001', 'فروشگاه کتاب دانش', 0, 'M', Addr => 'تهران، خیابان انقلاب، پلاک ۱۲', "
            "  Tel => '02166554499', mobile => '09357778899', Mail => 'info@danesh.ir', G_Credit => 50000000);"
            "SELECT dbo.New_Guy('7002', 'پخش مواد غذایی کرج', 1, Addr => 'کرج، بلوار جمهوری');"
            "SELECT dbo.New_Guy('7003', 'شرکت همکار پارس', 2)"));
        qxtest::KeptSession kept;
        UserAccess.F_Guys = std::remove_reference_t<decltype(UserAccess.F_Guys)>::All();
        // Both visibility settings are opened before the screen is, so the parties just made can
        // appear in its list.
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        qxtest::DialogScript script;
        TActionDef def = action("NewGuys");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        auto* f = qobject_cast<TFGuys*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("Guys"), faults);
        // On failure the message gives the codes the list does hold, which tells a missing party
        // from an empty list.
        QVERIFY2(f->MsGuys.Locate(u"Guy_Code", QStringLiteral("7001")), qPrintable(qxtest::Column(f->MsGuys, u"Guy_Code").join(u',')));
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("Guys-details"), faults);
        f->ShowListPage();
        // The further accounts are those of party 7001, which is still the current row after the
        // return to the list.
        script.Do(looking(QStringLiteral("GuyTafzil"), faults));
        f->OpenFurtherAccounts();
        f->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The party reports: the last activity with its filters and a note in its balloon, and
    // the credit comparison with the credit taken into account.
    void partyReportScreens()
    {
        // One voucher, found by its number 941, gets rows on each party's accounts from Guys_Acc.
        // Type is computed as cr > 0: false for 1451 and 1452, which are debited, and true for
        // 1453, credited with 36,200,000. The credit report gets one party on each side of its
        // limit: 1451 owes 78,500,000 against 50,000,000, while 1452 owes 125,000,000 against
        // 200,000,000.
        w->year(QStringLiteral(
            "SELECT dbo.New_Guy('1451', 'فروشگاه زنجیره ای افق کوروش', 0, G_Credit => 50000000, Tel => '02188776655', "
            "  Addr => 'تهران، خیابان ولیعصر، پلاک ۱۲', Note => 'چک های قبلی برگشت خورده است؛ فقط نقدی');"
            "SELECT dbo.New_Guy('1452', 'بازرگانی پارس', 0, G_Credit => 200000000, Tel => '02166554433');"
            "SELECT dbo.New_Guy('1453', 'پخش سراسری البرز', 0, Tel => '02644332211');"
            "INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (941, '2024-05-02');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.A_Num, a.Acc_Code, v.cr > 0, v.dr, v.cr FROM (VALUES ('1451', 78500000, 0), ('1452', 125000000, 0), "
            "  ('1453', 0, 36200000)) v (g, dr, cr) JOIN dbo.HeadS h ON h.M_Num = 941 JOIN dbo.Guys_Acc a ON a.G_Code = v.g;"));
        qxtest::KeptSession kept;
        UserAccess.F_LastBill = true;
        UserAccess.F_GuyCredit = true;
        qxtest::DialogScript script;
        // The action's own kind and placement are kept here, so the report opens inside the main
        // window's work area.
        auto* f = qobject_cast<TFRepLastBillGuy*>(main->Actions().OpenScreen(action("RepLastBill")));
        QVERIFY(f);
        // A widget in an MDI area has its QMdiSubWindow as parent. The frame is needed for the
        // check against the work area and for closing.
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        f->Rg_Compare->SetItemIndex(0);
        f->Rg_ListKind->SetItemIndex(1);
        QTest::qWait(100);
        saveScreen(QStringLiteral("RepLastBillGuy"));
        for (const QString& fault : faultsOf(*f))
            faults << QStringLiteral("RepLastBillGuy: ") + fault;
        // A sub-window's geometry is relative to the viewport, so both rectangles are in the same
        // coordinates. In a viewport 1000 wide, a frame at x 10 with width 995 ends at 1004 and is
        // reported.
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFRepLastBillGuy: the screen leaves the work area");
        if (f->MsReport.Locate(u"Guy_Code", QStringLiteral("1451"))) {
            f->cxGrid1->SyncSelection();
            // Keeps the row and moves the current cell to the party's code before DrillDown is
            // called. The column is looked up by field name, so the order of the columns does not
            // matter.
            f->cxGrid1->setCurrentIndex(f->cxGrid1->currentIndex().siblingAtColumn(f->cxGrid1->ModelColumn(QStringLiteral("Guy_Code"))));
            f->DrillDown();
        }
        // If the party was not found above, DrillDown was skipped and this check fails. The
        // pointer is tested first because the balloon may not have been made.
        QVERIFY(f->FactorAssist && f->FactorAssist->isVisible());
        QTest::qWait(100);
        saveScreen(QStringLiteral("RepLastBillGuy-note"));
        // The balloon is put away before its screen closes, so it cannot show in the next picture.
        f->FactorAssist->hide();
        sub->close();

        auto* c = qobject_cast<TFRepGuyCredit*>(main->Actions().OpenScreen(action("RepGuyCredit")));
        QVERIFY(c);
        sub = qobject_cast<QMdiSubWindow*>(c->parentWidget());
        QVERIFY(sub);
        // The credit is switched into the comparison before the choice that goes with it, and the
        // pause after them lets the screen settle for the picture.
        c->Cb_Credit->setChecked(true);
        c->Rg_Credit->SetItemIndex(1);
        QTest::qWait(100);
        saveScreen(QStringLiteral("RepGuyCredit"));
        for (const QString& fault : faultsOf(*c))
            faults << QStringLiteral("RepGuyCredit: ") + fault;
        sub->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it,
// where the class is already known.
QX_TEST_CLASS(TstPartiesScreens)
#include "tst_partiesscreens.moc"
