// Every window of the start-up, the shared routines, the main window and the access
// screens, shown as a person sees them: on a 1366 by 768 display with a window manager
// (tests/support/with-xvfb). Each must lie on the screen whole, its buttons inside it;
// a picture of the screen goes to the test output for a person to look at.

#include "admin/UCo_NE.h"
#include "admin/UOption_Accounting.h"
#include "app/UStartup.h"
#include "core/Fonts.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFast.h"
#include "core/UGlobals.h"
#include "core/UFormRegistry.h"
#include "core/ULogin.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UAssistant.h"
#include "core/UPropertis.h"
#include "core/UReporter.h"
#include "core/USelectReport.h"
#include "core/UAccess.h"
#include "core/USession.h"
#include "goods/UGroupItem.h"
#include "invoices/UFactor.h"
#include "goods/search/USearchKala.h"
#include "goods/UKala_NE.h"
#include "goods/UKala.h"
#include "goods/UKalaProperty.h"
#include "goods/labels/U_Label.h"
#include "goods/labels/UPrintBarcode.h"
#include "goods/USazandeh.h"
#include "goods/UUnit.h"
#include "goods/variants/UColor.h"
#include "goods/variants/UKala_Model.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UModel_Color.h"
#include "shell/UActionDispatch.h"
#include "goods/prices/UChangePrice.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGroupPricePanel.h"
#include "goods/prices/UKalaMinMax.h"
#include "goods/prices/UKalaPrices.h"
#include "goods/prices/UPriceList.h"
#include "ledger/UFindCode.h"
#include "parties/UselectTarafHesab.h"
#include "parties/USaham.h"
#include "parties/UGuys.h"
#include "payroll/UPersonnel_NE.h"
#include "platform/db/Query.h"
#include "platform/widgets/Modal.h"
#include "core/UDM2.h"
#include "core/USession.h"
#include "ledger/USearchCode.h"
#include "ledger/UAccCode.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/USanadGrade2.h"
#include "ledger/USearchGuyTafzil.h"
#include "tests/company/CompanyWorld.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/USendFax.h"
#include "platform/system/Keyboard.h"
#include "platform/system/Paths.h"
#include "ledger/UAssignFreeTafzil.h"
#include "ledger/UExpCenter.h"
#include "ledger/UAssets.h"
#include "ledger/UAssetsAction.h"
#include "ledger/UAssets_NE.h"
#include "parties/UConvertDraftGuy.h"
#include "ledger/URep_StandardSanad.h"
#include "ledger/UFreeTafzil.h"
#include "ledger/UFreeTafzil_NE.h"
#include "ledger/USearchFreeTafzil.h"
#include "core/UDM0.h"
#include "parties/UNGuys.h"
#include "platform/widgets/CurrencyEdit.h"
#include "parties/UPGS_Code.h"
#include "platform/net/TaxServiceStandIn.h"
#include "parties/URegion.h"
#include "parties/UGuyGroup.h"
#include "parties/UPickPanel.h"
#include "parties/UTGuyGroup.h"
#include "parties/URepGuys.h"
#include "platform/grid/TreeGridView.h"
#include "channels/UCapillary_NE.h"
#include "warehouse/UAnbarId.h"
#include "warehouse/UAnbarId_NE.h"
#include "warehouse/documents/UGoodsLineEntry.h"
#include "warehouse/UAnbarPart.h"
#include "warehouse/UKala_Anbar.h"
#include "warehouse/URepAnbar.h"
#include "goods/UKalaSector.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/documents/UTransKala.h"
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/UFactorSerial.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/USelectModel.h"
#include "warehouse/variants/USeletedKala_Detail.h"
#include "ledger/UFindSanad.h"
#include "ledger/UFixSanad.h"
#include "ledger/UHesabGuide.h"
#include "ledger/URepAsnad.h"
#include "ledger/UReviewActionsSanad.h"
#include "ledger/UView_DirectInsanad.h"
#include "ledger/UReplaceAccKarkerd.h"
#include "shell/UAbout.h"
#include "shell/UContact.h"
#include "shell/UDefined_Value.h"
#include "shell/UGroupUser.h"
#include "shell/UMainActions.h"
#include "shell/UMainForm.h"
#include "shell/UMainMenus.h"
#include "shell/UShareForm.h"
#include "shell/UShortCut.h"
#include "shell/UUsers.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ShowWhole.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <string_view>
#include <QToolButton>
#include <QTreeWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The main window's action of that name, as its row defines it.
TActionDef action(const char* name)
{
    for (const TMainActionRow& row : MainActionRows())
        if (qstrcmp(row.name, name) == 0)
            return MainActionDef(row);
    return TActionDef{};
}

// The whole display as a person sees it now.
void saveScreen(const QString& name)
{
    QScreen* s = QGuiApplication::primaryScreen();
    s->grabWindow(0).save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("screen-%1.png").arg(name)));
}

// Waits until the window shows under the window manager, with its frame.
void waitShown(QWidget& w)
{
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Its frame, where the window manager gives it one.
    if (!(w.windowFlags() & Qt::FramelessWindowHint))
        (void)QTest::qWaitFor([&] { return w.frameGeometry() != w.geometry(); }, 1000);
    QTest::qWait(50);  // the window manager's last moves and the first paint
}

// The window lies on the screen whole and each of its visible buttons inside it.
QStringList faultsOf(QWidget& w)
{
    QStringList faults;
    const QRect screen = w.screen()->geometry();
    if (!screen.contains(w.frameGeometry()))
        faults << QStringLiteral("window %1 off the screen %2")
                      .arg(QString::number(w.frameGeometry().x()) + u',' + QString::number(w.frameGeometry().y()) + u' '
                           + QString::number(w.frameGeometry().width()) + u'x' + QString::number(w.frameGeometry().height()),
                           QString::number(screen.width()) + u'x' + QString::number(screen.height()));
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w) || b->window() != &w || b->inherits("QToolButton") || b->size().isEmpty())
            continue;
        bool scrolled = false;  // a page that scrolls brings its buttons into view
        for (QWidget* p = b->parentWidget(); p && p != &w; p = p->parentWidget())
            scrolled = scrolled || p->inherits("QAbstractScrollArea");
        if (scrolled)
            continue;
        // Inside the window, and not cut by what holds it.
        const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
        QRect shown = r;
        for (QWidget* p = b->parentWidget(); p && p != &w; p = p->parentWidget())
            shown &= QRect(p->mapTo(&w, QPoint(0, 0)), p->size());
        if (!w.rect().contains(r) || shown.width() < r.width() * 3 / 4 || shown.height() < r.height() * 3 / 4)
            faults << QStringLiteral("button \"%1\" cut off").arg(b->text());
    }
    // A grid shows its columns whole, unless the window already takes the screen's width.
    if (w.frameGeometry().width() < screen.width())
        for (QHeaderView* h : w.findChildren<QHeaderView*>()) {
            auto* view = qobject_cast<QAbstractItemView*>(h->parentWidget());
            if (h->orientation() == Qt::Horizontal && h->isVisibleTo(&w) && view && h->length() > view->viewport()->width())
                faults << QStringLiteral("grid %1 hides columns (%2 of %3 pixels shown)")
                              .arg(view->objectName())
                              .arg(view->viewport()->width())
                              .arg(h->length());
        }
    return faults;
}

// Shows a window as the program shows it (a dialog through ui::ExecModal, so the
// script's step sees it), looks at it and saves the screen.
void lookAt(QWidget& w, const QString& name, QStringList& faults)
{
    waitShown(w);
    saveScreen(name);
    for (const QString& f : faultsOf(w))
        faults << name + QStringLiteral(": ") + f;
}

qxtest::DialogScript::Action looking(const QString& name, QStringList& faults, int result = mrCancel)
{
    return [name, &faults, result](QDialog& d) {
        lookAt(d, name, faults);
        d.done(result);
    };
}

} // namespace

class TstScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TMainForm> main;
    QStringList faults;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
        SetupApplicationFont();
        RegisterScreens();
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("screens"), qxtest::SignedIn);
        qxtest::DialogScript quiet;
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        dm1->DataModuleCreate();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
        main = std::make_unique<TMainForm>();
        main->FirstActivation = false;  // no login asked by the activation
        main->show();
        waitShown(*main);
    }
    void cleanupTestCase()
    {
        main.reset();
        FDM2 = nullptr;
        FDM1 = nullptr;
        dm2.reset();
        dm1.reset();
        w.reset();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void mainWindow()
    {
        lookAt(*main, QStringLiteral("main-window"), faults);
        QCOMPARE(main->frameGeometry().size().width(), 1366);
    }

    void splash()
    {
        TFSpalsh s;
        s.show();
        lookAt(s, QStringLiteral("splash"), faults);
    }

    void messages()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("message"), faults))
            .Do(looking(QStringLiteral("question"), faults))
            .Do(looking(QStringLiteral("input-amount"), faults))
            .Do(looking(QStringLiteral("input-date"), faults));
        ShowMsg(QStringLiteral("1)خطا در برقراري ارتباط با سرور.\r\nلطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\n"
                               "و صحت داده هاي فايل ارتباط با سرور را بررسي کنيد.\nآیا مایل به انجام تنظیمات اتصال به سرور هستید؟"));
        AskMsg(QStringLiteral("آيا مي خواهيد از اطلاعات پشتيبان بگيريد ؟"), mtError, {mbYes, mbNo, mbCancel});
        Currency amount;
        InputQueryAmount(main->font(), QStringLiteral("مبلغ"), QStringLiteral("مبلغ مورد نظر را وارد نماييد"), Currency(125000),
                         Currency(0), Currency(0), amount);
        QString date;
        InputQueryDate(main->font(), QStringLiteral("تاريخ"), QStringLiteral("تاريخ مورد نظر را وارد نماييد"), date);
        script.Do(looking(QStringLiteral("input-text"), faults)).Do(looking(QStringLiteral("input-check"), faults))
            .Do(looking(QStringLiteral("input-float"), faults)).Do(looking(QStringLiteral("input-integer"), faults));
        QString text;
        InputQueryText(main->font(), QStringLiteral("شرح"), QStringLiteral("شرح مورد نظر را وارد نماييد"), QStringLiteral("فروش نقدي"), text);
        bool check = false;
        InputQueryCheck(main->font(), QStringLiteral("انتخاب"), QStringLiteral("گزينه مورد نظر را انتخاب نماييد"),
                        QStringLiteral("چاپ سربرگ"), check);
        double ratio = 0;
        InputQueryFloat(main->font(), QStringLiteral("درصد"), QStringLiteral("درصد مورد نظر را وارد نماييد"), 12.5, 2, 0, 100, ratio);
        int count = 0;
        InputQueryInt(main->font(), QStringLiteral("تعداد"), QStringLiteral("تعداد چاپ را وارد نماييد"), 1, 1, 99, count);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void loginAndServerSettings()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("login"), faults, mrOk));
        TFLogin login(main.get());
        ui::ExecModal(login);
        script.Do(looking(QStringLiteral("server-settings"), faults));
        TFPropertis p(main.get());
        ui::ExecModal(p);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void shellDialogs()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("about"), faults)).Do(looking(QStringLiteral("contact"), faults))
            .Do(looking(QStringLiteral("shortcut-keys"), faults))
            .Do(looking(QStringLiteral("shortcut-keys-notice"), faults, mrClose)).Do(looking(QStringLiteral("defined-values"), faults))
            .Do(looking(QStringLiteral("bar-customize"), faults));
        TAboutBox about(main.get());
        ui::ExecModal(about);
        TFContact contact(main.get());
        ui::ExecModal(contact);
        TFShortCut shortcut(main.get(), &FDM1->MSConnection1);
        ui::ExecModal(shortcut);
        TFDefined_Value values(main.get());
        values.ShowModal();
        TFBarCustomize bars(main.get());
        ui::ExecModal(bars);
        QStringList shown;
        for (const auto& d : script.ShownDialogs())
            shown << d.className + u':' + d.text;
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(shown.join(u'|')));
    }

    // Every page of the shared dialog, as its callers open it.
    void sharedDialogPages()
    {
        TFShareForm probe(main.get());
        const int pages = probe.cxPageControl1->count();
        for (int i = 0; i < pages; ++i) {
            TFShareForm f(main.get());
            QWidget* page = f.cxPageControl1->widget(i);
            f.cxPageControl1->setCurrentWidget(page);
            // Every caller gives a caption; the longest of the main window's.
            f.setWindowTitle(kMsgCopySanadCaption);
            qxtest::DialogScript script;
            script.Do(looking(QStringLiteral("share-") + page->objectName(), faults));
            f.ShowModal();
        }
    }

    void accessScreens_data()
    {
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<int>("kind");
        QTest::newRow("users") << "TFUsers" << int(TOpenKind::NonModal);
        QTest::newRow("groups") << "TFGroup_User" << int(TOpenKind::NonModal);
        QTest::newRow("visibility lists") << "TFUser_Access" << int(TOpenKind::NonModal);
        QTest::newRow("activity log") << "TFUserActivity" << int(TOpenKind::NonModal);
        QTest::newRow("first steps") << "TFDataPrimary" << int(TOpenKind::MdiChild);
    }
    void accessScreens()
    {
        QFETCH(QString, formClass);
        QFETCH(int, kind);
        TActionDef def;
        def.formClass = formClass;
        def.kind = TOpenKind(kind);
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        QWidget* form = main->Actions().OpenScreen(def);
        QVERIFY(form);
        if (TOpenKind(kind) == TOpenKind::MdiChild) {
            // Inside the work area.
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            QVERIFY(sub);
            QTest::qWait(50);
            saveScreen(formClass.mid(2));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << formClass + QStringLiteral(": the screen leaves the work area");
            sub->close();
        } else {
            lookAt(*form->window(), formClass.mid(2), faults);
            // A list opens with a page of its rows.
            if (auto* list = qobject_cast<TListForm*>(form)) {
                const int rows = list->Grid->viewport()->height() / list->Grid->verticalHeader()->defaultSectionSize();
                if (rows < ui::kPageRows)
                    faults << formClass + QStringLiteral(": the list shows %1 rows").arg(rows);
            }
            form->window()->close();
        }
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The details pages of the lists (the group's rights as a tree), the visibility window's
    // editor page.
    void accessPages_data()
    {
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("page");
        QTest::newRow("user details") << "TFUsers" << "Tb_Detail";
        QTest::newRow("group details") << "TFGroup_User" << "Tb_Detail";
        QTest::newRow("visibility editor") << "TFUser_Access" << "Tb_Editor";
    }
    void accessPages()
    {
        QFETCH(QString, formClass);
        QFETCH(QString, page);
        TActionDef def;
        def.formClass = formClass;
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        QWidget* form = main->Actions().OpenScreen(def);
        QVERIFY(form);
        QWidget* p = form->findChild<QWidget*>(page);
        QVERIFY(p);
        auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
        QVERIFY(tabs);
        tabs->setCurrentWidget(p);
        lookAt(*form->window(), formClass.mid(2) + u'-' + page, faults);
        form->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The cost centres: the list and its statement, the shared dialog's cost-centre page,
    // the free detail accounts' pages and dialog, the assignments and the picker's steps.
    void costCentreScreens()
    {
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
        for (auto* set : {&UserAccess.F_ExpenseCenter, &UserAccess.F_FreeTafzil, &UserAccess.F_AssignFreeTafzil})
            *set = std::remove_reference_t<decltype(*set)>::All();
        TActionDef def;
        def.formClass = QStringLiteral("TFExpCenter");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFExpCenter*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("ExpCenter"), faults);
        script.Do(looking(QStringLiteral("ExpCenter-new"), faults));
        f->NewRecord();
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("ExpCenter-statement"), faults);
        f->ShowFilterPanel();
        lookAt(*f->window(), QStringLiteral("ExpCenter-filter"), faults);
        f->ClearStatementFilter();
        f->ShowListPage();
        // The modal windows it opens, each in a dialog of its own.
        auto lookInside = [&](const QString& name) {
            return [&, name](QDialog& d) {
                lookAt(d, name, faults);
                d.done(QDialog::Rejected);
            };
        };
        script.Do(lookInside(QStringLiteral("FreeTafzil")));
        f->OpenFreeTafzil();
        script.Do(lookInside(QStringLiteral("AssignFreeTafzil")));
        f->OpenAssignments();
        {
            TFAssignFreeTafzil a;
            a.Exp_Code = QStringLiteral("7500");
            a.Init();
            script.Do(lookInside(QStringLiteral("FreeTafzil-select")));
            a.NewRecord();
        }
        {
            TFFreeTafzil_NE dlg(main.get());
            dlg.Ed_Code->setText(QStringLiteral("10004"));
            script.Do(looking(QStringLiteral("FreeTafzil_NE"), faults));
            TRecord r;
            dlg.Edit(r);
        }
        script.Do([&](QDialog& d) {
            auto& p = dynamic_cast<TFSearchFreeTafzil&>(d);
            lookAt(p, QStringLiteral("SearchFreeTafzil-centres"), faults);
            p.Confirm();
            lookAt(p, QStringLiteral("SearchFreeTafzil-tafzil"), faults);
            p.reject();
        });
        ChooseFreeTafzil(main.get());
        f->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The regions: the region window's tree, the region dialog (a new sub-region whose
    // parent's visitor, manager and interval came locked), the assignment window and the
    // picker; the template party picker as the party editor opens it.
    void regionScreens()
    {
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
        qxtest::KeptSession kept;
        UserAccess.F_Region = std::remove_reference_t<decltype(UserAccess.F_Region)>::All();
        TActionDef def;
        def.formClass = QStringLiteral("TFRegion");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRegion*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        f->Tree->expandAll();
        f->LocateId(w->yearValue(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'ونک'")).toInt());
        lookAt(*f->window(), QStringLiteral("Region"), faults);
        script.Do([&](QDialog& d) {
            auto& c = dynamic_cast<TFCapillary_NE&>(d);
            c.Cx_RName->setText(QStringLiteral("میدان ونک"));
            c.L_ParentRegion->SetKeyValue(w->yearValue(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'ونک'")));
            lookAt(d, QStringLiteral("Capillary_NE-region"), faults);
            d.reject();
        });
        f->NewRecord();
        script.Do([&](QDialog& d) {
            auto& a = dynamic_cast<TFAssignRegionToGuys&>(d);
            a.MSRegion.Locate(u"GR_Name", QStringLiteral("ونک"));
            a.G_Region->SyncSelection();
            lookAt(d, QStringLiteral("AssignRegionToGuys"), faults);
            d.reject();
        });
        f->OpenAssignment();
        script.Do(looking(QStringLiteral("FindRegion"), faults));
        FindRegion(main.get());
        script.Do(looking(QStringLiteral("PGS_Code"), faults));
        PickTemplateParty(main.get(), TPL_Saham | TPL_Personnel);
        f->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The price groups: the window with a group's formula rows and members, its one-party
    // picker, the formula editor in each of its uses with its goods panel and its two help
    // panels.
    void priceGroupScreens()
    {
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
        TActionDef def = action("NewGuyGroup");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TF_GuyGroup*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        const int chain = w->yearValue(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'فروشگاه های زنجیره ای'")).toInt();
        const int whole = w->yearValue(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'عمده فروشان'")).toInt();
        QVERIFY(f->MSGroups.Locate(u"GG_Id", chain));
        f->G_Groups->SyncSelection();
        lookAt(*f->window(), QStringLiteral("GuyGroup"), faults);
        f->ShowPartyPicker();
        lookAt(*f->window(), QStringLiteral("GuyGroup-party-picker"), faults);
        f->P_Party->Close();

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
            e.InsertToken(0);
            e.InsertOperator(u'+');
            e.E_Number->setText(QStringLiteral("150"));
            e.InsertNumber();
        }));
        f->NewRecord();
        script.Do(editor(QStringLiteral("GuyGroup_NE-goods-panel"), [](TF_GuyGroup_NE& e) {
            e.Rz_Kala->setChecked(true);
            e.ShowKalaPanel();
        }));
        f->NewRecord();
        script.Do(editor(QStringLiteral("GuyGroup_NE-percent-help"), [](TF_GuyGroup_NE& e) { e.ShowHelp(e.P_PercentHelp); }));
        f->NewRecord();
        script.Do(editor(QStringLiteral("GuyGroup_NE-round-help"), [](TF_GuyGroup_NE& e) { e.ShowHelp(e.P_RoundHelp); }));
        f->NewRecord();
        script.Do(editor(QStringLiteral("GuyGroup_NE-new-row")));
        f->AddFormulaRow();
        script.Do(editor(QStringLiteral("GuyGroup_NE-edit-group-without-formula")));
        f->EditRecord();
        QVERIFY(f->MSRows.Locate(u"GGD_DecisionBase", QStringLiteral("KI")));
        f->G_Rows->SyncSelection();
        script.Do(editor(QStringLiteral("GuyGroup_NE-edit-row")));
        f->EditFormulaRow();
        QVERIFY(f->MSGroups.Locate(u"GG_Id", whole));
        script.Do(editor(QStringLiteral("GuyGroup_NE-edit-group")));
        f->EditRecord();
        f->window()->close();
        QTest::qWait(20);
        w->year(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL WHERE Guy_Code IN ('1302', '1303')"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The advertising groups: the list window's tree and members, the dialog of a group,
    // of a new section (its parent list dropped down) and of a section's change, and the
    // membership window.
    void advertisingGroupScreens()
    {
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
            dynamic_cast<TF_TGuyGroup_NE&>(d).Cx_Parent->hidePopup();
            d.reject();
        });
        f->NewSection();
        script.Do(looking(QStringLiteral("TGuyGroup_NE-edit-section"), faults));
        f->EditRecord();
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
        w->year(QStringLiteral("DELETE FROM dbo.Guy_Group_Member"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The fixed assets: the list, an asset's details and its operations report, the create
    // dialog's two pages and its edit form, the operation dialog of a sale and of putting
    // aside.
    void assetScreens()
    {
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
        QVERIFY(f->MsAssets.Locate(u"A_Code", QStringLiteral("50000")));
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("Assets-details"), faults);
        f->PageControl->setCurrentWidget(f->Tb_Report);
        lookAt(*f->window(), QStringLiteral("Assets-report"), faults);
        f->ShowListPage();
        for (int kind : {0, 1}) {
            TFAssets_NE dlg(kind, main.get());
            dlg.setWindowTitle(QStringLiteral("تعريف دارايي ثابت"));
            dlg.L_KOD->setText(QStringLiteral("50002"));
            dlg.SetDefaults();
            script.Do(looking(kind == 0 ? QStringLiteral("Assets_NE-purchase") : QStringLiteral("Assets_NE-owned"), faults));
            TRecord r;
            dlg.Edit(r);
        }
        script.Do(looking(QStringLiteral("Assets_NE-edit"), faults));
        f->EditRecord();
        for (int kind : {0, 2}) {
            TFAssetsAction a(kind, main.get());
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

    // The warehouse list with a keeper and both controls, its dialog empty, filled for an
    // edit, and with the keeper list dropped down.
    void warehouseScreens()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('100101', 'رضا احمدی'), ('100102', 'مینا کریمی');"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi, M_PCode) VALUES "
            "  ('101', 'انبار قطعات یدکی', true, '100101'), ('102', 'انبار مواد اولیه', false, NULL),"
            "  ('103', 'انبار محصولات ساخته شده شعبه مرکزی', true, '100102')"));
        qxtest::KeptSession kept;
        UserAccess.F_Anbar = std::remove_reference_t<decltype(UserAccess.F_Anbar)>::All();
        UserAccess.F_SectionAnbar = true;
        VisAnbar = QStringLiteral("ALL");
        TActionDef def;
        def.formClass = QStringLiteral("TFAnbarId");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFAnbarId*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("AnbarId"), faults);
        script.Do(looking(QStringLiteral("AnbarId_NE-new"), faults));
        f->RunCommand(TListForm::CmdNew);
        QVERIFY(f->MsAnbar.Locate(u"A_Code", QStringLiteral("103")));
        script.Do(looking(QStringLiteral("AnbarId_NE-edit"), faults));
        f->RunCommand(TListForm::CmdEdit);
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
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The transfer between warehouses as the main window shows it: both warehouses chosen,
    // the names and the description filled, two lines.
    void transferScreen()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار قطعات یدکی', true), "
            "  ('102', 'انبار مواد اولیه', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES "
            "  ('TR1', 'پیچ شش گوش فولادی', false, 'I'), ('TR2', 'مهره ماسوره برنجی', false, 'I') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'TR1', 0), ('102', 'TR1', 0), "
            "  ('101', 'TR2', 0), ('102', 'TR2', 0) ON CONFLICT DO NOTHING"));
        qxtest::KeptSession kept;
        VisAnbar = VisKala = QStringLiteral("ALL");
        FDM1->BuildGoodsLookupSql();
        TFTransKala::LineDialog() = [](TFTransKala&, TLineDraft& d) {
            d.qty = Quantity(12);
            return true;
        };
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFTransKala*>(main->Actions().OpenScreen(action("TransKala")));
        QVERIFY(f);
        f->Entry->repeatPolicy = 0;
        f->cxLookupAnbarS->hidePopup();
        f->cxLookupAnbarS->SetKeyValue(QStringLiteral("101"));
        f->SourceChosen();
        f->cxLookupAnbarD->SetKeyValue(QStringLiteral("102"));
        f->DestChosen();
        f->cxTextEdit5->setText(QStringLiteral("رضا احمدی"));
        f->cxTextEdit6->setText(QStringLiteral("مینا کریمی"));
        f->cxTextEdit2->setText(QStringLiteral("انتقال برای تولید"));
        for (const char* k : {"TR1", "TR2"}) {
            QVERIFY(FDM1->MsqTransKala.Locate(u"K_Code", QString::fromLatin1(k)));
            QVERIFY(f->AddCurrentGoods());
        }
        TFTransKala::LineDialog() = nullptr;
        QCOMPARE(f->LineCount(), 2);
        lookAt(*f->window(), QStringLiteral("TransKala"), faults);
        // The line dialog in its transfer mode, cancelled.
        script.Do(looking(QStringLiteral("TransKala-line"), faults));
        QVERIFY(FDM1->MsqTransKala.Locate(u"K_Code", QStringLiteral("TR1")));
        QVERIFY(!f->AddCurrentGoods());
        QCOMPARE(f->LineCount(), 2);
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFTransKala: the screen leaves the work area");
        script.Answer(mrYes);
        sub->close();
        QTest::qWait(20);
        QVERIFY(main->MdiArea->subWindowList().isEmpty());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods master data: the groups' tree with its dialog, units, producers with their
    // dialog, a property list.
    void goodsScreens()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم خانگی', 1), ('13', 'مواد غذایی', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'لوازم برقی آشپزخانه', '12', 2), "
            "('12002', 'ظروف', '12', 2), ('13001', 'لبنیات', '13', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name, PointFlag, Tax_UnitID) VALUES (101, 'عدد', false, '1627'), "
            "(102, 'کیلوگرم', true, '164'), (103, 'کارتن', false, NULL) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name, SZ_B_Name) VALUES ('62612345', 'صنایع غذایی نمونه', 'نمونه'), "
            "('62600001', 'کارخانه لوازم خانگی پارس', NULL);"
            "INSERT INTO dbo.Kala_Prop1 (KPr_Name) VALUES ('درجه یک'), ('درجه دو');"));
        qxtest::KeptSession kept;
        UserAccess.F_GroupItem = std::remove_reference_t<decltype(UserAccess.F_GroupItem)>::All();
        UserAccess.F_Unit = std::remove_reference_t<decltype(UserAccess.F_Unit)>::All();
        UserAccess.F_Sazandeh = std::remove_reference_t<decltype(UserAccess.F_Sazandeh)>::All();
        KalaPropCaption1 = QStringLiteral("درجــه");
        qxtest::DialogScript script;
        const auto open = [&](const char* cls) {
            TActionDef def;
            def.formClass = QString::fromLatin1(cls);
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            return main->Actions().OpenScreen(def);
        };
        auto* g = qobject_cast<TFGroupItem*>(open("TFGroupItem"));
        QVERIFY(g);
        QVERIFY(g->MsGroupItem.Locate(u"GI_Code", QStringLiteral("12001")));
        g->Tree->SyncSelection();
        g->FollowCurrent();
        lookAt(*g->window(), QStringLiteral("GroupItem"), faults);
        script.Do(looking(QStringLiteral("GroupItem_NE-section"), faults));
        g->NewItem();
        script.Do(looking(QStringLiteral("GroupItem_NE-group"), faults));
        g->NewGroup();
        g->window()->close();
        auto* u = qobject_cast<TFunit*>(open("TFunit"));
        QVERIFY(u);
        lookAt(*u->window(), QStringLiteral("unit"), faults);
        u->window()->close();
        auto* s = qobject_cast<TFSazandeh*>(open("TFSazandeh"));
        QVERIFY(s);
        lookAt(*s->window(), QStringLiteral("Sazandeh"), faults);
        script.Do(looking(QStringLiteral("Sazandeh_NE"), faults));
        s->RunCommand(TListForm::CmdEdit);
        s->window()->close();
        {
            TFKalaProperty p(main.get());
            p.setKalaPropertyType(0);
            script.Do(looking(QStringLiteral("KalaProperty"), faults));
            ui::ExecModal(p);
        }
        // The goods management screen: a few goods, one of an outside supplier (its row in
        // the highlight colours), then in selection mode with two marked and the operations
        // menu open.
        w->year(QStringLiteral(
            "INSERT INTO dbo.BoExhibitors (ExhCode, ExhName) VALUES (7, 'شرکت پخش نمونه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, All_Inventory, K_ProviderKind, K_ProviderCode) VALUES"
            " ('12-001-00000001', 'چای ساز برقی دو لیتری', '12001', 101, '1001', '6261234500017', 12, 'I', NULL),"
            " ('12-001-00000002', 'آبمیوه گیری چهار کاره', '12001', 101, '1002', '6261234500024', 0, 'I', NULL),"
            " ('12-002-00000001', 'قابلمه چدنی سایز ۲۴', '12002', 101, '1003', NULL, 3.5, 'E', 7),"
            " ('13-001-00000001', 'پنیر سفید ۴۰۰ گرمی', '13001', 102, '1004', '6261234500048', 1250.25, 'I', NULL)"
            " ON CONFLICT DO NOTHING"));
        UserAccess.F_Kala = std::remove_reference_t<decltype(UserAccess.F_Kala)>::All();
        auto* k = qobject_cast<TFKala*>(open("TFKala"));
        QVERIFY(k);
        QCOMPARE(k->TKalaId.RecordCount(), 4);
        lookAt(*k->window(), QStringLiteral("Kala"), faults);
        k->SetSelectionMode(true);
        k->SetMark(QStringLiteral("12-001-00000001"), true);
        k->SetMark(QStringLiteral("12-002-00000001"), true);
        lookAt(*k->window(), QStringLiteral("Kala-selection"), faults);
        k->OperationsMenu->popup(k->B_Operations->mapToGlobal(QPoint(0, 0)) - QPoint(0, k->OperationsMenu->sizeHint().height()));
        QTest::qWait(50);
        saveScreen(QStringLiteral("Kala-operations"));
        k->OperationsMenu->hide();
        k->window()->close();
        QTest::qWait(20);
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
        VisGuys = QStringLiteral("ALL");
        net::TaxServiceStandIn tax;
        QVERIFY(tax.Start());
        tax.taxpayers.insert(QStringLiteral("411111111111"),
                             {QStringLiteral("فروشگاه زنجیره ای آفتاب"), QStringLiteral("LEGAL"), QStringLiteral("ENABLED"),
                              QStringLiteral("1591834567"), QStringLiteral("تهران، خیابان ولیعصر")});
        qxtest::Kept<QString> url{FDM0->VoskTaxServiceURL}, port{FDM0->VoskTaxServicePort};
        FDM0->VoskTaxServiceURL = tax.Host();
        FDM0->VoskTaxServicePort = tax.Port();
        qxtest::DialogScript script;
        {
            TFGuys_NE d(main.get(), {TPartyEditMode::Create, {}});
            script.Do([&](QDialog&) {
                d.E_Name->setText(QStringLiteral("بازرگانی نمونه"));
                d.Rg_Kind->SetItemIndex(0);
                d.E_Credit->SetValue(Currency::FromDouble(25000000));
                d.E_Mobile->setText(QStringLiteral("0912-1234567"));
                lookAt(d, QStringLiteral("GuysNE-create"), faults);
                for (QWidget* tab : {d.Tb_Region, d.Tb_Gurant, d.Tb_Club, d.Tb_Adv}) {
                    d.Tabs->setCurrentWidget(tab);
                    lookAt(d, QStringLiteral("GuysNE-") + tab->objectName(), faults);
                }
                d.Tabs->setCurrentWidget(d.Tb_Tax);
                d.E_TaxCode->setText(QStringLiteral("411111111111"));
                d.B_Inquiry->click();
                lookAt(d, QStringLiteral("GuysNE-Tb_Tax"), faults);
                d.Tabs->setCurrentWidget(d.Tb_Club);
                d.ShowIntroducers();
                lookAt(d, QStringLiteral("GuysNE-introducer"), faults);
                d.CloseIntroducers();
                d.B_Cancel->click();
            });
            ui::ExecModal(d);
        }
        {
            TFGuys_NE d(main.get(), {TPartyEditMode::Edit, QStringLiteral("1401")});
            script.Do(looking(QStringLiteral("GuysNE-edit"), faults));
            ui::ExecModal(d);
        }
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods choice of a sale invoice over the shared list: the invoice page with the
    // stock of two warehouses, an outside supplier's row in the warning colours, and the
    // side panel unfolded.
    void goodsSearch()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('14', 'نوشیدنی', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار قطعات یدکی'), ('102', 'انبار مواد اولیه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_PrKH, K_PrFo, K_PrRe, K_ProviderKind) VALUES "
            "  ('130010000001', 'چای سیاه ممتاز ۵۰۰ گرمی', '13001', 1500000, 1850000, 1900000, 'I'),"
            "  ('130010000002', 'پنیر سفید صبحانه', '13001', 420000, 510000, 530000, 'E'),"
            "  ('120010000001', 'کتری برقی استیل', '12001', 9500000, 11800000, 12500000, 'I');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh) VALUES "
            "  ('101', '130010000001', 24, 1500000, 1850000), ('101', '130010000002', 8, 420000, 510000),"
            "  ('101', '120010000001', 3, 9500000, 11800000), ('102', '130010000001', 6, 0, 0);"
            "UPDATE dbo.KalaId k SET All_Inventory = (SELECT sum(Mojodi) FROM dbo.Inventory i WHERE i.K_Code = k.K_Code) "
            "  WHERE k.K_Code IN ('130010000001', '130010000002', '120010000001');"));
        qxtest::KeptSession kept;
        UserAccess.User_CanSeePriceKH_InFo = true;
        UserAccess.User_CanSeeKalaMojodi_InFo = true;
        UserAccess.User_CanSeeMojodiInAllAnbar_InFo = true;
        VisKala = QStringLiteral("ALL");
        VisAnbar = QStringLiteral("ALL");
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(VisAnbar);
        FDM1->TAnbarID.Open();
        FDM1->BuildGoodsLookupSql();
        FDM1->OpenKalaList(FDM1->MsKalaExits, QStringLiteral("101"));
        qxtest::DialogScript script;
        {
            TFSearchKala f(main.get());
            f.Factor_Kind = quint8(F_kind::FK_FO);
            f.DsKala = &FDM1->MsKalaExits;
            // The filter box first (the name box would move the cursor to the first row).
            const quint8 kind = KindOfSearchKala;
            KindOfSearchKala = 3;
            script.Do([&](QDialog& d) {
                // The outside supplier's row in the warning colours, the cursor elsewhere.
                QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("130010000001")));
                static_cast<TFSearchKala&>(d).ActiveView()->SyncSelection();
                waitShown(d);
                QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("130010000001")));
                static_cast<TFSearchKala&>(d).ActiveView()->SyncSelection();
                lookAt(d, QStringLiteral("SearchKala"), faults);
                d.done(mrCancel);
            });
            f.ShowModal();
            KindOfSearchKala = kind;
        }
        {
            TFSearchKala f(main.get());
            f.Factor_Kind = quint8(F_kind::FK_FO);
            f.DsKala = &FDM1->MsKalaExits;
            script.Do([&](QDialog& d) {
                static_cast<TFSearchKala&>(d).FoldPanel(false);
                lookAt(d, QStringLiteral("SearchKala-panel"), faults);
                d.done(mrCancel);
            });
            f.ShowModal();
        }
        FDM1->MsKalaExits.Close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The shortage list as the document screens show it: goods short on a sale with the
    // invoice's colour box, a model, serials, deleting a receipt, correcting a dispatch
    // note and the last sales of a goods item (issued sale invoices of a party).
    void shortageList()
    {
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
        const int tempId = w->yearValue(QStringLiteral(
            "INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-03') RETURNING Id")).toInt();
        w->year(QStringLiteral(R"(
            INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '103', '150010000001', 12), (%1, '103', '150010000002', 4);
            INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
                SELECT Id, RowID, '103', '150010000001', '9001', 12 FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = '150010000001';
            INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
                SELECT Id, RowID, '103', '150010000002', 'SN-7781' FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = '150010000002';)")
                    .arg(tempId));
        qxtest::KeptSession kept;
        qxtest::DialogScript script;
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
        show(TLessMojodiKind::LK_OnDel, QStringLiteral("LessMojodi-deleting"), [](TFLessMojodi& f) {
            f.setWindowTitle(QStringLiteral("حذف رسید انبار ۹۰۰۱"));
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
        UserAccess.F_HavalehAnbar = std::remove_reference_t<decltype(UserAccess.F_HavalehAnbar)>::All();
        VisAnbar = QStringLiteral("ALL");
        qxtest::DialogScript script;
        OpenGhabzDocument(main->Actions(), Type_EditGhbazAnbar::ED_Havaleh_Kala, 9002, TGhabzOpenRule::Replace);
        auto* f = main->findChild<TFEditGhabzAnbar*>();
        QVERIFY(f);
        QCOMPARE(f->FID, 9002);
        f->EdSender->setText(QStringLiteral("انبار محصول نهایی"));
        lookAt(*f->window(), QStringLiteral("EditGhabzAnbar"), faults);
        script.Answer(mrOk);
        f->BtnEslahClick();
        QVERIFY(f->TmpGhabzID > 0);
        lookAt(*f->window(), QStringLiteral("EditGhabzAnbar-correction"), faults);
        f->BtnSave->setEnabled(false);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        else
            f->close();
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
        VisAnbar = QStringLiteral("ALL");
        w->year(QStringLiteral("UPDATE dbo.KalaId SET K_PrFo = 1250000, K_NuInBox = 12 WHERE K_Code = '150010000001';"
                               "UPDATE dbo.KalaId SET K_PrFo = 4850000 WHERE K_Code = '150010000002';"));
        qxtest::Kept<QString> kind{Fo_DefKindKalaPrice}, value{Fo_DefValueKalaPrice};
        Fo_DefKindKalaPrice = QStringLiteral("LI");
        Fo_DefValueKalaPrice = QStringLiteral("FO");
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        const QString account = w->yearValue(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE length(Acc_Code) >= 6"))
                                    .toString();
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
        main->Actions().Execute(QStringLiteral("NewF_FO"));
        auto* f = main->findChild<TFFactor*>();
        QVERIFY(f);
        QTest::qWait(20);
        f->cxGrid1->ResetLayout();   // as designed, whatever an earlier run saved
        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("103")));
        for (const char* line : {"150010000001#2", "150010000002#1"}) {
            f->cxTextEdit1->setText(QString::fromLatin1(line));
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        }
        f->cxTextEdit2->setText(QStringLiteral("فروش نقدی"));
        lookAt(*f->window(), QStringLiteral("Factor-sale"), faults);
        LockState().AutoLock = true;   // closes without the question
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            sub->close();
        LockState().AutoLock = false;
        QTest::qWait(20);
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods editor's six pages, for a new goods item with its group and section chosen.
    void goodsEditor()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('14', 'لوازم تحریر', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('14001', 'دفتر', '14', 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (101, 'عدد') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزی'), ('102', 'فروشگاه') ON CONFLICT DO NOTHING;"));
        qxtest::KeptSession kept;
        qxtest::Kept<QString> vis(VisAnbar);
        VisAnbar = QStringLiteral("ALL");
        qxtest::DialogScript script;
        script.Do([this](QDialog& dlg) {
            auto& d = static_cast<TFKala_NE&>(dlg);
            d.cxKalaName->setText(QStringLiteral("دفتر صد برگ"));
            d.K_PriceKh->SetValue(Currency::FromRials(125000));
            d.K_PriceFo->SetValue(Currency::FromRials(150000));
            d.SetWarehouseChecked(QStringLiteral("101"), true);
            for (int i = 0; i < d.cxPageControl1->count(); ++i) {
                d.cxPageControl1->setCurrentIndex(i);
                lookAt(d, QStringLiteral("Kala_NE-page%1").arg(i + 1), faults);
            }
            d.done(mrCancel);
        });
        QVERIFY(NewGoods(main.get(), false, QStringLiteral("14"), QStringLiteral("14001")).isEmpty());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The price screens: the price dialog, the group panel, both pages of the chosen goods'
    // change, the three pages of the minimum and maximum window, the price list as a grid,
    // with pictures and as cards, and the price pairs.
    void priceScreens()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم خانگی', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'لوازم برقی آشپزخانه', '12', 2)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (101, 'عدد') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزی'), ('102', 'فروشگاه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, All_Inventory, K_PrKH, K_PrFo, K_PrRe, P_Fo2) VALUES"
            " ('12-001-00000011', 'اتو بخار سه هزار وات', '12001', 101, '1011', 7, 12345000, 13580000, 14500000, 15000000),"
            " ('12-001-00000012', 'سماور برقی', '12001', 101, '1012', -2, 4500000, 5200000, 5600000, 5900000)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, kala_Min, Kala_Max, L_P_Omdeh) VALUES"
            " ('101', '12-001-00000011', 7, 10, 50, 14500000), ('102', '12-001-00000012', -2, 0, 5, 5600000)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaPrices (K_Code, K_PriceFO, K_PriceMasraf) VALUES ('12-001-00000011', 14500000, 15000000);"));
        qxtest::KeptSession kept;
        qxtest::Kept<QString> vis(VisAnbar), def(PriceList_Def);
        VisAnbar = QStringLiteral("ALL");
        VisKala = QStringLiteral("ALL");
        PriceList_Def.clear();
        UserAccess.FR_PriceList = true;
        qxtest::DialogScript script;
        {
            TFEditPrice d(main.get());
            d.LName->setText(QStringLiteral("اتو بخار سه هزار وات"));
            d.SetPrices({Currency::FromRials(12345000), Currency::FromRials(13580000), Currency::FromRials(14500000),
                         Currency::FromRials(15000000), {}, {}, {}});
            d.Percent[0]->setValue(10);
            script.Do(looking(QStringLiteral("EditPrice"), faults));
            ui::ExecModal(d);
        }
        {
            TFGroupPricePanel p(main.get());
            script.Do(looking(QStringLiteral("GroupPricePanel"), faults));
            ui::ExecModal(p);
        }
        {
            TFChangePrice c(main.get());
            script.Do([&](QDialog& d) {
                c.Pages->setCurrentWidget(c.Tb_Replace);
                lookAt(d, QStringLiteral("ChangePrice-replace"), faults);
                c.Pages->setCurrentWidget(c.Tb_Change);
                lookAt(d, QStringLiteral("ChangePrice-change"), faults);
                d.done(mrCancel);
            });
            ui::ExecModal(c);
        }
        for (const char* page : {"Tb_KalaMinMax", "Tb_RavuduPrice", "Tb_PKala"}) {
            TFKalaMinMax m(main.get());
            m.SelectPage(QString::fromLatin1(page));
            if (m.Page() == u"Tb_RavuduPrice") {
                m.Panel3->setText(QStringLiteral("قيمت گذاري کالاهاي سطح فروش"));
                m.LU_AnbarCode->SetKeyValue(QStringLiteral("101"));
                m.WarehouseChosen();
            }
            script.Do([&, page](QDialog& d) {
                if (m.Page() == u"Tb_KalaMinMax")
                    m.LU_Anbar->hidePopup();
                lookAt(d, QStringLiteral("KalaMinMax-") + QString::fromLatin1(page), faults);
                d.done(mrCancel);
            });
            ui::ExecModal(m);
        }
        {
            TActionDef open;
            open.formClass = QStringLiteral("TFPriceList");
            auto* f = qobject_cast<TFPriceList*>(main->Actions().OpenScreen(open));
            QVERIFY(f);
            lookAt(*f->window(), QStringLiteral("PriceList"), faults);
            f->Rg_View->SetItemIndex(1);
            lookAt(*f->window(), QStringLiteral("PriceList-cards"), faults);
            f->CloseScreen();
            QTest::qWait(20);
        }
        {
            TFKalaPrices k(main.get());
            script.Do(looking(QStringLiteral("KalaPrices"), faults));
            ui::ExecModal(k);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods screen's secondary codes (both pages), change of group and web dialogs; the
    // barcode label screen's three pages with a layout and a pattern, the layout dialog, the
    // pattern editor and the invoice label dialog.
    void goodsCodesAndLabels()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('16', 'نوشیدنی سرد', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('16001', 'آبمیوه', '16', 2), ('16002', 'لبنی', '16', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (101, 'عدد') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, K_PrFo, K_WebView, K_WebRate) VALUES"
            " ('16-001-00000001', 'آب پرتقال طبیعی یک لیتری', '16001', 101, '5001', '6260100200302', 85000, true, 4),"
            " ('16-002-00000001', 'دوغ گازدار', '16002', 101, '5002', '00123', 30000, false, 1);"
            "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('OJ-1', '16-001-00000001'), ('OJ-2', '16-001-00000001');"
            "INSERT INTO dbo.Kala_WebProp (K_Code, K_WDesc) VALUES ('16-001-00000001', 'آب پرتقال بدون شکر افزوده، بطری شیشه‌ای');"
            "INSERT INTO dbo.LabelPrint (L_Name, L_WPage, L_HPage, L_ColumnNo, L_ColumnGap, L_RowGap, L_Witdh, L_Height, L_FTop,"
            " L_FLeft, L_KNFont, L_KNSize) VALUES ('چهار ستونی A4', 210, 297, 4, 3, 2, 48, 30, 3, 3, 'DejaVu Sans', 9);"
            "INSERT INTO dbo.H_PatternLabel (Pat_Name, Act_DescT, Pat_DescT) VALUES ('نوشیدنی ها', true, 'حراج تابستانه');"
            "INSERT INTO dbo.D_PatternLabel (P_Id, L_KCode, L_Barcode, L_Num)"
            " SELECT max(Row_Id), '16-001-00000001', '6260100200302', 8 FROM dbo.H_PatternLabel;"));
        qxtest::KeptSession kept;
        UserAccess.F_Kala = std::remove_reference_t<decltype(UserAccess.F_Kala)>::All();
        qxtest::DialogScript script;
        const auto open = [&](const char* cls) {
            TActionDef def;
            def.formClass = QString::fromLatin1(cls);
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            return main->Actions().OpenScreen(def);
        };
        auto* k = qobject_cast<TFKala*>(open("TFKala"));
        QVERIFY(k);
        k->RefreshList();   // the screen the goods test closed comes back with its list of then
        QVERIFY(k->TKalaId.Locate(u"K_Code", QStringLiteral("16-001-00000001")));
        const std::pair<const char*, const char*> items[] = {
            {"A_NewOCode", "KalaOCode-new"}, {"A_OCodes", "KalaOCode-list"}, {"A_Web", "kalaWeb_NE"}};
        for (const auto& [item, name] : items) {
            script.Do(looking(QString::fromLatin1(name), faults));
            k->Item(QString::fromLatin1(item))->trigger();
        }
        k->SetSelectionMode(true);
        k->SetMark(QStringLiteral("16-001-00000001"), true);
        script.Do(looking(QStringLiteral("ChangeGIKala"), faults));
        k->Item(QStringLiteral("A_ChangeGI"))->trigger();
        k->window()->close();
        QTest::qWait(20);

        auto* l = qobject_cast<TF_Label*>(open("TF_Label"));
        QVERIFY(l);
        const char* pages[] = {"Label-layouts", "Label-patterns", "Label-print"};
        for (int i = 0; i < 3; ++i) {
            l->ShowPage(i);
            lookAt(*l->window(), QString::fromLatin1(pages[i]), faults);
        }
        l->ShowPage(TF_Label::PageLayouts);
        script.Do(looking(QStringLiteral("PrintLabel_NE"), faults));
        l->EditLayout();
        l->ShowPage(TF_Label::PagePatterns);
        script.Do(looking(QStringLiteral("PatternLabel_NE"), faults));
        l->EditPattern();
        l->window()->close();
        QTest::qWait(20);
        script.Do(looking(QStringLiteral("PrintBarcode"), faults));
        PrintDocumentLabels(main.get(), 1);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The voucher finder's five pages over a few vouchers, the first with its month chosen
    // and its selection column.
    void voucherFinder()
    {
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
            script.Do([&, p](QDialog& d) {
                auto& f = dynamic_cast<TFFindSanad&>(d);
                if (p.multi)
                    f.ChooseMonth(1);
                lookAt(f, QString::fromLatin1(p.name), faults);
                f.reject();
            });
            FindSanad(main.get(), {.page = QString::fromLatin1(p.page),
                                   .heading = p.page == std::string_view("find_open_sanad") ? kPickerHeading : QString(),
                                   .multiSelect = p.multi});
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // A menu of the main window open, and a panel of the tile bar.
    void menuAndTilePanel()
    {
        QMenu* menu = MainMenuByName(QStringLiteral("mnuTaarif"));
        QVERIFY(menu);
        QMenuBar* bar = main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(50);
        saveScreen(QStringLiteral("menu-definitions"));
        if (!QGuiApplication::primaryScreen()->geometry().contains(menu->geometry()))
            faults << QStringLiteral("menu-definitions: the menu leaves the screen");
        menu->close();
        ShowTilePanel(QStringLiteral("TdxTaarif"));
        QWidget* panel = MainTilePanel(QStringLiteral("TdxTaarif"));
        QVERIFY(panel && panel->isVisible());
        QTest::qWait(50);
        saveScreen(QStringLiteral("tiles-definitions"));
        // Every tile inside the work area, none under the status bar.
        const QRect area(main->MdiArea->mapToGlobal(QPoint(0, 0)), main->MdiArea->size());
        for (QToolButton* tile : panel->findChildren<QToolButton*>())
            if (tile->isVisibleTo(panel) && !area.contains(QRect(tile->mapToGlobal(QPoint(0, 0)), tile->size())))
                faults << QStringLiteral("tiles-definitions: tile \"%1\" cut off").arg(tile->text());
        HideTilePanel();
    }

    // The template chooser with a base report and its variant, the alert assistant with its
    // topics.
    void reportChooserAndAssistant()
    {
        w->master(QStringLiteral(
            "WITH b AS (INSERT INTO dbo.RepItem (Co_ID, RepFileName, RepUserName, RepUserDesc) "
            "VALUES (1, 'RepScreens', 'فهرست کالاها', 'قالب اصلي برنامه') RETURNING RepID) "
            "INSERT INTO dbo.RepItem (Co_ID, RepFileName, RepUserName, RepUserDesc, BaseOnID) "
            "SELECT 1, 'RepScreens_2', 'فهرست کالاها با قيمت', 'قالب کاربر با ستون قيمت فروش', RepID FROM b"));
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("report-chooser"), faults));
        TFSelectReport chooser(main.get());
        chooser.Init(QStringLiteral("RepScreens"));
        QCOMPARE(script.ShownDialogs().size(), 1);
        TAssistantWindow assistant(main.get());
        assistant.LoadCharacter(sys::JoinPath(sys::AppDir(), QStringLiteral("Assistant/Merlin.aal")));
        assistant.SetTitle(QStringLiteral("تذکرات برنامه"));
        assistant.AddTopic(QStringLiteral("3 چک دريافتي در سررسيد"), 5);
        assistant.AddTopic(QStringLiteral("2 کالا کمتر از حداقل موجودي"), 8);
        assistant.AddTopic(QStringLiteral("1 سند غير تراز"), 10);
        assistant.show();
        assistant.OpenBalloon();
        lookAt(assistant, QStringLiteral("alert-assistant"), faults);
    }

    // The users' and groups' dialogs as their lists open them: the user page, the Android
    // page, the group with its rights tree.
    void accessDialogs()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("user-editor"), faults)).Do(looking(QStringLiteral("user-android"), faults))
            .Do(looking(QStringLiteral("group-editor"), faults));
        for (TFUsers_NE::Page page : {TFUsers_NE::UserPage, TFUsers_NE::ApkPage}) {
            TFUsers_NE dlg(main.get());
            dlg.setWindowTitle(page == TFUsers_NE::UserPage ? QStringLiteral("ايجاد کاربران") : QStringLiteral("دسترسی اندروید"));
            dlg.SetPage(page);
            TRecord rec;
            dlg.Edit(rec);
        }
        TFGroupUser_NE group(main.get());
        group.setWindowTitle(QStringLiteral("ايجاد گروه کاربران"));
        TREEVIEW_N_E_V(group.Tree, 0, Qt::Unchecked, QString());
        TRecord rec;
        group.Edit(rec);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // The rights tree shows ten rows and more (the dialog takes the screen's height).
        QVERIFY2(group.Tree->viewport()->height() >= 10 * group.Tree->sizeHintForRow(0),
                 qPrintable(QString::number(group.Tree->viewport()->height())));
    }

    // The window menu's arrangements keep every child window in the work area under right to
    // left, with the first window at the right.
    void windowArrangements_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("cascade") << "WindowCascade1";
        QTest::newRow("tile across") << "WindowTileHorizontal1";
        QTest::newRow("tile down") << "WindowTileVertical1";
    }
    void windowArrangements()
    {
        QFETCH(QString, action);
        QCOMPARE(main->MdiArea->layoutDirection(), Qt::RightToLeft);
        QList<QMdiSubWindow*> subs;
        for (int i = 0; i < 5; ++i) {
            auto* content = new QWidget;
            content->setMinimumSize(420, 260);
            QMdiSubWindow* sub = main->MdiArea->addSubWindow(content);
            sub->setWindowTitle(QStringLiteral("فرم %1").arg(i + 1));
            sub->resize(700, 450);
            sub->show();
            subs << sub;
        }
        QAction* a = ShownMainItem(action);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QTest::qWait(50);
        saveScreen(QStringLiteral("windows-") + action);
        const QRect area = main->MdiArea->viewport()->rect();
        for (QMdiSubWindow* sub : subs)
            QVERIFY2(area.contains(sub->geometry()), qPrintable(sub->windowTitle() + QStringLiteral(" leaves the work area")));
        QCOMPARE(subs.first()->geometry().right(), area.right());
        QCOMPARE(subs.first()->geometry().top(), area.top());
        qDeleteAll(subs);
    }

    // The voucher window on a voucher with articles, its line dialog (F2) and the party
    // detail picker (F3 in the dialog), and the voucher's printed form.
    void voucherScreens()
    {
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
        f.setAttribute(Qt::WA_DontShowOnScreen, false);
        f.resize(StdFormWidth > 0 ? StdFormWidth : 1100, StdFormHeight > 0 ? StdFormHeight : 660);
        f.SEdit1->setText(QStringLiteral("7"));
        f.Show_Form();
        f.show();
        lookAt(f, QStringLiteral("Sanad"), faults);
        QCOMPARE(f.MsArticles.RecordCount(), 2);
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
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Repsanad.fr3"))));
        r.SetConnection(&FDM1->MSConnection1);
        r.Params(QStringLiteral("heads")).ByName(u"NuSanad").SetAsInteger(f.H_A_Num);
        r.SetObjectText(QStringLiteral("Name"), QStringLiteral("  قطعي نشده"));
        script.Do(looking(QStringLiteral("report-voucher"), faults));
        report::PreviewWindow::ShowModal(r, main.get());
        // Choosing articles to copy (one ticked), then to transfer into the second set, with
        // the destination page of the second set.
        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess.FSanad = TAccessForms::FullAccess;
        UserAccess.FSanad2 = TAccessForms::FullAccess;
        f.raise();
        f.activateWindow();
        f.ToggleCopyMode();
        f.DBGrid1->model()->setData(f.DBGrid1->model()->index(0, f.DBGrid1->ModelColumn(QStringLiteral("Selected"))),
                                    Qt::Checked, Qt::CheckStateRole);
        lookAt(f, QStringLiteral("Sanad-copy"), faults);
        f.A_Transfer->setVisible(true);
        f.ToggleTransferMode();
        lookAt(f, QStringLiteral("Sanad-transfer"), faults);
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
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS2 (M_Num, User_Date, User_FDate, Note) VALUES (4, localtimestamp, dbo.pdate(localtimestamp), "
            "'سند جايگزين هزينه هاي ماه'); "
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) SELECT 4, v.c, v.t, v.d, v.b, v.n "
            "FROM (VALUES ('1001000100001', false, 8750000, 0, 'دريافت نقدي بابت فروش روز'), "
            "  ('60010001', true, 0, 8000000, 'فروش کالا طي فاکتورهاي روز')) AS v(c, t, d, b, n)"));
        qxtest::DialogScript script;
        TFSanadGrade2 f(nullptr);
        f.setAttribute(Qt::WA_DontShowOnScreen, false);
        f.resize(StdFormWidth > 0 ? StdFormWidth : 1100, StdFormHeight > 0 ? StdFormHeight : 660);
        f.SEdit1->setText(QStringLiteral("4"));
        f.Show_Form();
        f.show();
        QCOMPARE(f.MsArticles.RecordCount(), 2);
        lookAt(f, QStringLiteral("Sanad2"), faults);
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
        r.Params(QStringLiteral("heads")).ByName(u"NuSanad").SetAsInteger(4);
        r.SetObjectText(QStringLiteral("Name"), QStringLiteral("  قطعي نشده"));
        script.Do(looking(QStringLiteral("report-voucher2"), faults));
        report::PreviewWindow::ShowModal(r, main.get());
        f.close();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void reportWindows()
    {
        T_QXFast functions;  // the program's report functions, as the start-up registers them
        report::Report r;
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepKalaList.fr3"))));
        r.SetConnection(&FDM1->MSConnection1);
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("report-preview"), faults)).Do(looking(QStringLiteral("report-designer"), faults))
            .Do(looking(QStringLiteral("report-manager"), faults)).Do(looking(QStringLiteral("fax"), faults));
        report::PreviewWindow::ShowModal(r, main.get());
        report::ReportDesigner::Design(r, {}, main.get());
        TFReporter reporter(main.get());
        ui::ExecModal(reporter);
        TFSendFax fax(main.get());
        ui::ExecModal(fax);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The account pickers on the standard chart: the tree with the path of a detail
    // account, the flat list, the code search of one level.
    void accountPickers()
    {
        qxtest::Kept<QString> visibility(VisAcc);
        VisAcc = QStringLiteral("ALL");
        const auto onRow = [this](const QString& name, const QString& code) {
            return [this, name, code](QDialog& d) {
                auto& f = static_cast<TFFindCode&>(d);
                f.MsTree.Locate(u"Acc_Code", code);
                lookAt(d, name, faults);
                d.done(mrCancel);
            };
        };
        qxtest::DialogScript script;
        script.Do(onRow(QStringLiteral("find-code-tree"), QStringLiteral("1001000100001")))
            .Do(looking(QStringLiteral("find-code-flat"), faults))
            .Do(looking(QStringLiteral("search-code"), faults));
        TFindCodeOpen tree;
        tree.page = TFindCodePage::Tree;
        FindAccountCode(main.get(), tree);
        FindAccountCode(main.get(), {});
        SearchAccountCode(main.get(), TSearchType::SMoein, QStringLiteral("1001"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The counter-party picker on its three pages, with parties of each kind.
    void counterPartyPicker()
    {
        qxtest::Kept<QString> visibility(VisAcc), parties(VisGuys), bedeh(Acc_Bedeh), bestan(Acc_Bestan);
        VisAcc = VisGuys = QStringLiteral("ALL");
        Acc_Bedeh = QStringLiteral("10020001");
        Acc_Bestan = QStringLiteral("30010001");
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "SELECT dbo.New_Guy('2101', 'فروشگاه امید', 0, 'M', G_Credit => 1500000, mobile => '09121234567');"
            "SELECT dbo.New_Guy('2102', 'پخش مواد غذایی البرز', 1);"
            "SELECT dbo.New_Guy('2103', 'همکار بازار تهران', 2);"
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_FName) VALUES ('41', 'مریم احمدی', 'حسن') ON CONFLICT DO NOTHING"));
        const auto onPage = [this](const QString& name, int page, bool tree) {
            return [this, name, page, tree](QDialog& d) {
                auto& f = static_cast<TFSelectTarafHesab&>(d);
                waitShown(f);
                if (page != 0)
                    f.ShowPage(page);
                if (tree) {
                    f.ShowTree(true);
                    f.MsTree.Locate(u"Acc_Code", QStringLiteral("1"));
                    f.TreeGridChoose();
                }
                lookAt(d, name, faults);
                d.done(mrCancel);
            };
        };
        qxtest::DialogScript script;
        script.Do(onPage(QStringLiteral("counter-party-parties"), 0, false))
            .Do(onPage(QStringLiteral("counter-party-accounts"), 1, false))
            .Do(onPage(QStringLiteral("counter-party-tree"), 1, true))
            .Do(onPage(QStringLiteral("counter-party-personnel"), 2, false));
        TSelectTarafHesabOpen o;
        o.demandCode = Acc_Bedeh;
        o.kindIndex = 2;
        for (int i = 0; i < 4; ++i)
            QVERIFY(!SelectTarafHesab(main.get(), o));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The shareholders' window on its three pages with the dialog and its movement panel,
    // and the personnel dialog in both modes.
    void shareholderAndPersonnelScreens()
    {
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
        f->ShowListPage();
        script.Do([&](QDialog& d) {
            auto& s = dynamic_cast<TFSaham_NE&>(d);
            s.E_Name->setText(QStringLiteral("سهامدار تازه"));
            lookAt(s, QStringLiteral("Saham_NE"), faults);
            s.OpenMove();
            lookAt(s, QStringLiteral("Saham_NE-move"), faults);
            s.CloseMove();
            s.reject();
        });
        f->RunCommand(TListForm::CmdNew);
        f->window()->close();
        QTest::qWait(20);
        {
            auto* created = qobject_cast<TFPersonnel_NE*>(CreateRegisteredForm(QStringLiteral("TFPersonnel_NE"), main.get()));
            QVERIFY(created);
            std::unique_ptr<TFPersonnel_NE> p(created);
            p->PrepareNew(true);
            script.Do(looking(QStringLiteral("Personnel_NE"), faults));
            ui::ExecModal(*p);
        }
        {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT * FROM dbo.Personnel WHERE P_Code = '100001'"));
            q.Open();
            TFPersonnel_NE p(main.get());
            p.PrepareEdit(TRecord::FromRow(q));
            script.Do(looking(QStringLiteral("Personnel_NE-edit"), faults));
            ui::ExecModal(p);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void proposedParties()
    {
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
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "SELECT dbo.New_Guy('7001', 'فروشگاه کتاب دانش', 0, 'M', Addr => 'تهران، خیابان انقلاب، پلاک ۱۲', "
            "  Tel => '02166554499', mobile => '09357778899', Mail => 'info@danesh.ir', G_Credit => 50000000);"
            "SELECT dbo.New_Guy('7002', 'پخش مواد غذایی کرج', 1, Addr => 'کرج، بلوار جمهوری');"
            "SELECT dbo.New_Guy('7003', 'شرکت همکار پارس', 2)"));
        qxtest::KeptSession kept;
        UserAccess.F_Guys = std::remove_reference_t<decltype(UserAccess.F_Guys)>::All();
        VisGuys = VisAcc = QStringLiteral("ALL");
        qxtest::DialogScript script;
        TActionDef def = action("NewGuys");
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        auto* f = qobject_cast<TFGuys*>(main->Actions().OpenScreen(def));
        QVERIFY(f);
        lookAt(*f->window(), QStringLiteral("Guys"), faults);
        QVERIFY2(f->MsGuys.Locate(u"Guy_Code", QStringLiteral("7001")), qPrintable(qxtest::Column(f->MsGuys, u"Guy_Code").join(u',')));
        f->ShowDetailPage();
        lookAt(*f->window(), QStringLiteral("Guys-details"), faults);
        f->ShowListPage();
        script.Do(looking(QStringLiteral("GuyTafzil"), faults));
        f->OpenFurtherAccounts();
        f->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void companyCreation()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("company-creation"), faults));
        TFCo_NE f(main.get());
        f.cxPageControl1->setCurrentWidget(f.NewCo_DB);
        ui::ExecModal(f);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The accounting settings: the map's fullest pages, the entity headings with an
    // entity chosen, the invoice posting mode's summary accounts.
    void accountingSettings_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("dropped");
        for (const char* page : {"TbFactor", "TbPersonnel", "TbZayeat", "PG0TbEntity", "TbCollapsHesab"})
            QTest::newRow(page) << QString::fromLatin1(page) << false;
        QTest::newRow("TbFactor, a lookup dropped down") << QStringLiteral("TbFactor") << true;
    }
    void accountingSettings()
    {
        QFETCH(QString, page);
        QFETCH(bool, dropped);
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFOption_Accounting&>(d);
            if (page == u"PG0TbEntity") {
                f.PickOuterPage(f.PG0TbEntity);
                f.RgEntity->SetItemIndex(1);
            } else if (page == u"TbCollapsHesab") {
                f.PickOuterPage(f.PG0TbEmkanat);
                f.PickInnerPage(page);
            } else {
                f.PickOuterPage(f.PG0TbAccCode);
                f.PickInnerPage(page);
            }
            if (dropped) {
                waitShown(d);
                f.Lookup(QStringLiteral("Acc_FO"))->DropDown();
                QTest::qWait(200);
            }
            lookAt(d, QStringLiteral("accounting-settings-") + page + (dropped ? QStringLiteral("-lookup") : QString()), faults);
            if (dropped)
                f.Lookup(QStringLiteral("Acc_FO"))->hidePopup();
            d.done(mrCancel);
        });
        TFOption_Accounting f(main.get());
        ui::ExecModal(f);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The chart's windows as the main window's actions open them: the levels window (modal)
    // and the chart window (a child window) on the standard chart, with its lists standing
    // on a detail account; then the account editor's three pages, new and renaming.
    void chartScreens()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("levels"), faults));
        main->Actions().OpenScreen(action("AccLength"));
        auto* form = qobject_cast<TFAccCode*>(main->Actions().OpenScreen(action("AccountingCode")));
        QVERIFY(form);
        QVERIFY(form->ShowAccount(QStringLiteral("1001000100001")));
        QCOMPARE(main->Actions().OpenScreen(action("AccountingCode")), form);  // one instance, brought to the front
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        QTest::qWait(100);
        saveScreen(QStringLiteral("AccCode"));
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFAccCode: the screen leaves the work area");
        for (const TFAccCode::TAccList& l : form->Lists)
            if (l.grid->horizontalHeader()->length() > l.grid->viewport()->width())
                faults << QStringLiteral("TFAccCode: grid %1 hides columns").arg(l.grid->objectName());

        const char* const pages[] = {"account-general", "account-subsidiary", "account-detail"};
        for (int p = 0; p < 3; ++p) {
            script.Do(looking(QString::fromLatin1(pages[p]), faults));
            TFAccCode_NE dlg(main.get());
            dlg.SelectPage(TFAccCode_NE::Page(p));
            dlg.ACCGroup = QStringLiteral("1");
            dlg.AccKoll = QStringLiteral("1001");
            dlg.AccMoein = QStringLiteral("10010001");
            ui::ExecModal(dlg);
        }
        script.Do(looking(QStringLiteral("account-rename"), faults));
        TFAccCode_NE rename(main.get());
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
            f.Cb_Level->setCurrentIndex(3);
            lookAt(d, QStringLiteral("HesabGuide"), faults);
            d.done(QDialog::Rejected);
        });
        main->Actions().OpenScreen(action("Manual_Hesab"));
        for (const char* name : {"Asnad_Ghatee", "Asnad_NotGhatee"}) {
            auto* form = qobject_cast<TFRepAsnad*>(main->Actions().OpenScreen(action(name)));
            QVERIFY(form);
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            QVERIFY(sub);
            QTest::qWait(100);
            saveScreen(QStringLiteral("RepAsnad-") + QString::fromLatin1(name));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << QStringLiteral("TFRepAsnad: the screen leaves the work area");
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
            const auto rights = UserAccess.FR_Direct_Hazineh;
            UserAccess.FR_Direct_Hazineh.Include(FA_View);
            const bool loaded = form->LoadKind(KindOfFormDirectSabtInSanad::Fs_Hazineh);
            UserAccess.FR_Direct_Hazineh = rights;
            QVERIFY(loaded);
            QTest::qWait(100);
            saveScreen(QStringLiteral("View_DirectInsanad"));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << QStringLiteral("TFView_DirectInsanad: the screen leaves the work area");
            if (form->Grid->horizontalHeader()->length() > form->Grid->viewport()->width())
                faults << QStringLiteral("TFView_DirectInsanad: the grid hides columns");
            for (QPushButton* b : form->B_Kinds)
                for (const QString& line : b->text().split(u'\n'))
                    if (b->fontMetrics().horizontalAdvance(line) > b->width() - 6)
                        faults << QStringLiteral("TFView_DirectInsanad: button %1 cuts its text").arg(b->objectName());
            sub->close();
            QTest::qWait(20);
            w->year(QStringLiteral("DELETE FROM dbo.DirectInSanad"));
        }
        {
            // The voucher of an operation: voucher 911's articles as one operation's.
            const QString link = w->yearValue(QStringLiteral("SELECT dbo._NewLink('FO', 9911)")).toString();
            w->year(QStringLiteral("UPDATE dbo.Sanad SET Auto_Create = true, Act_Code = %1 "
                                   "WHERE Num = (SELECT A_Num FROM dbo.HeadS WHERE M_Num = 911)").arg(link));
            script.Do(looking(QStringLiteral("ReviewActionSanad"), faults));
            TFReviewActionSanad dlg(main.get());
            dlg.CanEditSanad = true;
            dlg.Show_ReViewActionSanad(1, 9911, link.toDouble());
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The standard voucher views: one final voucher, and the chosen vouchers computed and
    // printed in the preview.
    void standardVoucherViews()
    {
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
        script.Do(looking(QStringLiteral("EstandardSanad"), faults));
        main->Actions().OpenScreen(action("EstandardSanad"));

        auto* f = qobject_cast<TFRep_StandardSanad*>(main->Actions().OpenScreen(action("RepStandardSanads")));
        QVERIFY(f);
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        f->AddChosen(w->yearValue(QStringLiteral("SELECT string_agg(M_Num || ',' || A_Num || '#', '' ORDER BY M_Num) FROM dbo.HeadS "
                                            "WHERE M_Num IN (921, 922)")).toString());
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

    // The party reports: the last activity with its filters and a note in its balloon, and
    // the credit comparison with the credit taken into account.
    void partyReportScreens()
    {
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
        auto* f = qobject_cast<TFRepLastBillGuy*>(main->Actions().OpenScreen(action("RepLastBill")));
        QVERIFY(f);
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        f->Rg_Compare->SetItemIndex(0);
        f->Rg_ListKind->SetItemIndex(1);
        QTest::qWait(100);
        saveScreen(QStringLiteral("RepLastBillGuy"));
        for (const QString& fault : faultsOf(*f))
            faults << QStringLiteral("RepLastBillGuy: ") + fault;
        if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
            faults << QStringLiteral("TFRepLastBillGuy: the screen leaves the work area");
        if (f->MsReport.Locate(u"Guy_Code", QStringLiteral("1451"))) {
            f->cxGrid1->SyncSelection();
            f->cxGrid1->setCurrentIndex(f->cxGrid1->currentIndex().siblingAtColumn(f->cxGrid1->ModelColumn(QStringLiteral("Guy_Code"))));
            f->DrillDown();
        }
        QVERIFY(f->FactorAssist && f->FactorAssist->isVisible());
        QTest::qWait(100);
        saveScreen(QStringLiteral("RepLastBillGuy-note"));
        f->FactorAssist->hide();
        sub->close();

        auto* c = qobject_cast<TFRepGuyCredit*>(main->Actions().OpenScreen(action("RepGuyCredit")));
        QVERIFY(c);
        sub = qobject_cast<QMdiSubWindow*>(c->parentWidget());
        QVERIFY(sub);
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

    // Models and colours: the two lists with their dialogs, the model-colours screen and
    // the goods-models screen over all goods and over one goods item.
    void modelColourScreens()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('62670001', 'پوشاک ایران'), ('62670002', 'کفش ملی') "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('170', 'انبار پوشاک') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, M_Code, Model_Flag) VALUES "
            "  ('70-001-00000001', 'پیراهن مردانه آستین بلند', '62670001', true),"
            "  ('70-001-00000002', 'شلوار پارچه ای', '62670001', true), ('70-001-00000003', 'کفش چرم', '62670002', true)"
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('170', '70-001-00000001'), ('170', '70-001-00000002') "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Model (M_Name, M_Desc, Has_Color, Maker_Code) VALUES ('چهارخانه', 'پارچه نخی چهارخانه ریز', true, '62670001'),"
            "  ('راه راه', 'راه راه عمودی', true, '62670001'), ('ساده', NULL, false, '62670001'), ('اسپرت', 'رویه جیر', true, '62670002');"
            "INSERT INTO dbo.Color (C_Name, C_Desc) VALUES ('سفید', NULL), ('آبی نفتی', 'رنگ ثابت'), ('طوسی', NULL), ('مشکی', NULL);"
            "SELECT dbo.Create_Kala_Model('70-001-00000001', M_Code) FROM dbo.Model WHERE M_Name IN ('چهارخانه', 'ساده');"
            "SELECT dbo.Create_Model_Color(m.M_Code, c.C_Code) FROM dbo.Model m, dbo.Color c "
            "  WHERE m.M_Name = 'چهارخانه' AND c.C_Name IN ('سفید', 'آبی نفتی');"));
        qxtest::KeptSession kept;
        UserAccess.F_Model = std::remove_reference_t<decltype(UserAccess.F_Model)>::All();
        UserAccess.F_Color = std::remove_reference_t<decltype(UserAccess.F_Color)>::All();
        UserAccess.F_KalaModel = true;
        UserAccess.F_ModelColor = true;
        qxtest::DialogScript script;
        const auto open = [&](const char* name) { return main->Actions().OpenScreen(action(name)); };
        // The lists open modally: each is looked at from the script of its own opening.
        auto* m = qobject_cast<TFModel*>(CreateRegisteredForm(QStringLiteral("TFModel"), main.get()));
        QVERIFY(m);
        m->setWindowModality(Qt::NonModal);
        m->setWindowFlag(Qt::Window, true);
        m->adjustSize();
        TActionDispatcher::CentreInWorkArea(m);
        m->show();
        QVERIFY(m->MsModel.Locate(u"M_Name", QStringLiteral("چهارخانه")));
        lookAt(*m, QStringLiteral("Model"), faults);
        script.Do(looking(QStringLiteral("Model_NE"), faults));
        m->EditRecord();
        delete m;
        auto* c = qobject_cast<TFColor*>(CreateRegisteredForm(QStringLiteral("TFColor"), main.get()));
        QVERIFY(c);
        c->setWindowModality(Qt::NonModal);
        c->setWindowFlag(Qt::Window, true);
        c->adjustSize();
        TActionDispatcher::CentreInWorkArea(c);
        c->show();
        lookAt(*c, QStringLiteral("Color"), faults);
        script.Do(looking(QStringLiteral("Color_NE"), faults));
        c->NewRecord();
        delete c;
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFModel_Color&>(d);
            f.MsModel.Locate(u"M_Name", QStringLiteral("چهارخانه"));
            lookAt(d, QStringLiteral("Model_Color"), faults);
            d.reject();
        });
        open("AssignColor");
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFKala_Model&>(d);
            f.MsKala.Locate(u"K_Code", QStringLiteral("70-001-00000001"));
            lookAt(d, QStringLiteral("Kala_Model-all"), faults);
            d.reject();
        });
        open("AssigenModel");
        script.Do(looking(QStringLiteral("Kala_Model-one"), faults));
        ShowKalaModels(main.get(), {.KM_FormOption = TKalaModelOption::KM_ShowOneKala,
                                    .Selected_KCode = QStringLiteral("70-001-00000001"),
                                    .Sazandeh_Code = QStringLiteral("62670001")});
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The pickers of a document line: the models of a line of 12 with two chosen (the
    // colours of the first under it), a model's quantity, its colours, the colour and batch
    // quantity pages, the expiry and serial choices on both pages, and the line detail
    // viewer on its models and its properties.
    void variantPickers()
    {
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
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        QVERIFY(doc > 0);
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
            f.SetRequest(Quantity::FromString(u"12"));
            script.Do(looking(QStringLiteral("FactorModel"), faults));
            ui::ExecModal(f);
        }
        {
            TFSelectModel d;
            d.TmpFactorId = doc;
            d.SelectedAnbarCode = a;
            d.SelectedKalaCode = k;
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
            c.ModelRowID = w->yearValue(QStringLiteral("SELECT AutoId FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = '901'")
                                            .arg(doc))
                               .toLongLong();
            c.Selected_ACode = a;
            c.Selected_KCode = k;
            c.Selected_MCode = QStringLiteral("901");
            c.LAnbarName->setText(anbar);
            c.LKalaName->setText(kala);
            c.LModelName->setText(QStringLiteral("طرح راه راه"));
            c.SetRequest(Quantity::FromString(u"7"));
            script.Do(looking(QStringLiteral("FactorColor"), faults));
            ui::ExecModal(c);
        }
        {
            TFSelectColor_Exp d;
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
            create ? f.ShowCreatePage() : f.ShowChoosePage();
            script.Do(looking(name + (create ? QStringLiteral("-create") : QStringLiteral("-choose")), faults));
            ui::ExecModal(f);
        };
        for (bool create : {true, false}) {
            TFFactorExp e;
            lineRows(e, QStringLiteral("FactorExp"), "10", create);
            TFFactorSerial s;
            lineRows(s, QStringLiteral("FactorSerial"), "3", create);
        }
        {
            qxtest::Kept<int> bk(BusinessKind);
            qxtest::Kept<QString> c1(KalaPropCaption1), c2(KalaPropCaption2), c3(KalaPropCaption3), c4(KalaPropCaption4),
                c5(KalaPropCaption5);
            BusinessKind = 12;
            KalaPropCaption1 = QStringLiteral("جنس");
            KalaPropCaption2 = QStringLiteral("طرح");
            KalaPropCaption3 = QStringLiteral("رنگ");
            KalaPropCaption4 = QStringLiteral("نام رنگ");
            KalaPropCaption5 = QStringLiteral("سایز");
            TFSeletedKala_Detail v;
            v.EdKalaName->setText(kala);
            v.EdAnbarName->setText(anbar);
            v.EdQty->setText(QStringLiteral("10"));
            v.SKD_FormKind = TFSeletedKala_Detail::SKD_TmpModel;
            v.ShowKalaDetail(0, doc);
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
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('106', 'انبار ورق و پروفیل', true) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, K_HasDimension, K_Thickness, Model_Flag, Exp_Flag, "
            "  Serial_flag) VALUES ('14-002-00000001', 'ورق گالوانیزه ضخیم', 'I', 1, 0.5, true, true, true) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('106', '14-002-00000001', 120) ON CONFLICT DO NOTHING;"));
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        qxtest::Kept<int> bk(BusinessKind);
        BusinessKind = 5;
        FDM1->S_F_K = SF_kind::SF_FO;
        qxtest::DialogScript script;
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
        VisAnbar = QStringLiteral("ALL");
        VisKala = QStringLiteral("ALL");
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(VisAnbar);
        FDM1->TAnbarID.Open();
        qxtest::DialogScript script;
        const auto asWindow = [](QWidget* f) {
            f->setWindowModality(Qt::NonModal);
            f->setWindowFlag(Qt::Window, true);
            if (!f->testAttribute(Qt::WA_Resized))
                f->adjustSize();
            TActionDispatcher::CentreInWorkArea(f);
            f->show();
        };
        {
            TF_AnbarPart f(main.get());
            f.AnbarId = QStringLiteral("201");
            f.AnbarName = QStringLiteral("انبار مرکزی تهران");
            asWindow(&f);
            QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("قفسه ۱")));
            f.Tree->SyncSelection();
            lookAt(f, QStringLiteral("AnbarPart"), faults);
            script.Do(looking(QStringLiteral("AnbarPart_NE-shelf"), faults));
            f.NewShelf();
            script.Do(looking(QStringLiteral("AnbarPart_NE-section"), faults));
            f.NewSection();
        }
        {
            TF_AnbarPart f(main.get());
            f.AnbarId = QStringLiteral("201");
            f.AnbarName = QStringLiteral("انبار مرکزی تهران");
            f.setProperty("Page", QStringLiteral("Choice"));
            asWindow(&f);
            lookAt(f, QStringLiteral("AnbarPart-choice"), faults);
        }
        {
            TFKala_Anbar f(main.get());
            asWindow(&f);
            QVERIFY(f.MsKala.Locate(u"K_Code", QStringLiteral("15-001-00000002")));
            QTest::qWait(50);
            lookAt(f, QStringLiteral("Kala_Anbar-all"), faults);
        }
        {
            TFKala_Anbar f(main.get(), {.KA_FormOption = TKalaAnbarOption::KA_ShowOneKala,
                                        .Selected_KCode = QStringLiteral("15-001-00000002")});
            asWindow(&f);
            lookAt(f, QStringLiteral("Kala_Anbar-one"), faults);
        }
        {
            TFKalaSector f(main.get());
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
            TActionDef def = action("MojodiInOneAnbar");
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            auto* f = qobject_cast<TFRepAnbar*>(main->Actions().OpenScreen(def));
            QVERIFY(f);
            QTest::qWait(50);
            lookAt(*f->window(), QStringLiteral("RepAnbar-chooser"), faults);
            QVERIFY(FDM1->TAnbarID.Locate(u"A_Code", QStringLiteral("201")));
            f->B_Choose->click();
            QVERIFY(f->MsMain.Locate(u"K_Code", QStringLiteral("15-001-00000002")));
            QTest::qWait(50);
            lookAt(*f->window(), QStringLiteral("RepAnbar"), faults);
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
};

QX_TEST_CLASS(TstScreens)
#include "tst_screens.moc"
