/*
 * Builds the program's main window and runs its life from login to exit. The constructor sets up
 * the MDI area, status panels, action dispatcher, menus and notices, then hangs functions of this
 * window on the login and assistant hooks; the destructor takes off those that captured it. The
 * first activation runs the login, and only after it succeeds do the idle timer, reminders, update
 * check and shortcut keys start. Idle time comes from a tick shared by the whole program and leads
 * to the lock, which closes the child windows and asks for the login again. Leaving goes through
 * one exit routine, and the quitting_ flag tells closeEvent when it may accept.
 */
#include "shell/UMainForm.h"

#include "core/ErrorLog.h"
#include "core/Fonts.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "platform/media/SoundPlayer.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM2.h"
#include "core/UAssistant.h"
#include "core/UFormRegistry.h"
#include "core/ULogin.h"
#include "shell/UAccess.h"
#include "shell/UMainActions.h"
#include "shell/UMainItems.h"
#include "shell/UMainMenus.h"
#include "shell/UNotices.h"
#include "shell/UShortCut.h"
#include "platform/net/UpdateService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusTipEvent>

// The destructor clears this when it still points to the dying window. The constructor does not
// set it, so that is left to the code that creates the window.
TMainForm* MainForm = nullptr;

namespace {

// The update service's address: the setting (empty: no update service).
QString updateServiceAddress() { return FDM1 ? FDM1->URLVl7reg.trimmed() : QString(); }

// The update screen after a positive check: the open one to the front, else a new one
// centred in the work area and shown modally.
void openUpdateScreen(TActionDispatcher& actions)
{
    // Filled in on the spot and handed straight to OpenScreen. It is not added to the dispatcher,
    // so it needs no name, caption or right.
    TActionDef update;
    update.formClass = QStringLiteral("TFGetUpdateData");
    update.kind = TOpenKind::ModalFreed;
    update.placement = TPlacement::WorkAreaCentre;
    actions.OpenScreen(update);
}

// In milliseconds of sys::Clock::Ticks. One value serves the whole program, because the watcher
// sits on the application and not on a window.
qint64 g_lastInputTick = 0;
TMainForm* g_hooksOwner = nullptr;  // the window the login's hooks show on
TMainForm* g_assistantsOwner = nullptr;  // the window the alert topics open screens on

// Notes every keyboard and mouse input of the program for the idle time, and brings the
// hints of other windows (dialogs, pop-up menus) to the main window's status bar; the
// main window's own reach it as they are.
class InputWatcher : public QObject {
public:
    using QObject::QObject;
    // Installed on qApp, so it sees the events of all objects in the main thread before they do.
    // It only observes: the result is the base class's, and no input is swallowed here.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            TMainForm::NoteInput();
            break;
        case QEvent::StatusTip:
            // The hints of the main window's own widgets are left out because TMainForm::event
            // shows them. A sender that is not a widget has no window to compare, so its hint is
            // shown from here.
            if (auto* main = qobject_cast<TMainForm*>(ui::MainWindow())) {
                auto* w = qobject_cast<QWidget*>(o);
                if (!w || w->window() != main)
                    main->ShowHintInStatusBar(static_cast<QStatusTipEvent*>(e)->tip());
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(MapFont(QStringLiteral("Tahoma"), 8));
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(MdiArea);
    // Needs MdiArea, so it comes after it. The same dispatcher is published as the program's
    // screen opener until the destructor withdraws it.
    actions_ = std::make_unique<TActionDispatcher>(MdiArea, this);
    SetScreenOpener(actions_.get());

    // The logo and both labels are children of the MDI area's viewport, not of the window, so they
    // lie in the area where the child windows open.
    IM_Logo = new QLabel(MdiArea->viewport());
    IM_Logo->setObjectName(QStringLiteral("IM_Logo"));
    IM_Logo->setScaledContents(true);
    RzLabel1 = new QLabel(MdiArea->viewport());
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1->setFont([] { QFont f = MapFont(QStringLiteral("B Lotus"), 21); f.setBold(true); return f; }());
    RzLabel1->setAlignment(Qt::AlignCenter);
    RzLabel2 = new QLabel(MdiArea->viewport());
    RzLabel2->setObjectName(QStringLiteral("RzLabel2"));
    RzLabel2->setFont([] { QFont f = MapFont(QStringLiteral("Lotus"), 20); f.setBold(true); return f; }());
    RzLabel2->setAlignment(Qt::AlignCenter);
    munRight = new QWidget(this);
    munRight->setObjectName(QStringLiteral("munRight"));

    // Minimum widths in pixels. Panel 0 (hints and update messages) has stretch 1 and takes the
    // spare width; panel 1 (date) and panel 2 (user) have stretch 0.
    const int widths[3] = {200, 100, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(this);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(widths[i]);
        StatusPanel[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addPermanentWidget(StatusPanel[i], i == 0 ? 1 : 0);
    }
    // Only created here. FormActivate starts it after a successful login, so the program cannot
    // lock itself while nobody is logged in.
    LockTimer = new sys::Timer(this, 1000);
    LockTimer->setObjectName(QStringLiteral("LockTimer"));

    // Static, so a second main window in the same process does not install a second filter. The
    // application owns it, and it outlives any one window.
    static InputWatcher* watcher = nullptr;
    if (!watcher) {
        watcher = new InputWatcher(qApp);
        qApp->installEventFilter(watcher);
    }
    // Starts the idle count from now. With the initial 0, IdleSeconds would count from the zero
    // point of the clock.
    NoteInput();
    ui::SetMainWindow(this);
    // Writes to IM_Logo, the status panels and munRight, so it must stay below their creation.
    FormCreate();
    addOwnActions();
    RegisterMainActions(*actions_);
    BuildMainMenus(*this);
    // The connection is passed as a function and looked up when it is asked for, so a data module
    // that is null now can still be found later.
    Notices = new TNotices(munRight, *actions_, [] { return FDM1 ? &FDM1->MSConnection1 : nullptr; });
    MediaPlayer = new media::SoundPlayer(this);
    LoadAdvertisements = [this] {
        Notices->LoadAdvertisements([this] { return updateService(); });
    };
    actions_->RefreshEnabled();
    LinkMainActions();
    connect(LockTimer, &sys::Timer::Timeout, this, &TMainForm::LockTimerTimer);
    // Where the backup screen is registered, its action is run and the step counts as done.
    // Otherwise BackupBeforeExit writes the file, and its result decides whether the exit goes on.
    RunBackup = [this] {
        if (IsFormRegistered(QStringLiteral("TFBackRes"))) {
            actions_->Execute(QStringLiteral("backup"));
            return true;
        }
        return BackupBeforeExit();
    };
    wireAssistants();
    wireLogin();
}

void TMainForm::addOwnActions()
{
    // Both actions carry their own work in custom instead of a screen class, and the work is this
    // window's, so they are added here and not with the rows of RegisterMainActions.
    TActionDef exitApp;
    exitApp.name = QStringLiteral("ExitApp");
    exitApp.caption = QStringLiteral("خروج از برنامه");
    exitApp.custom = [this] { ExitAppExecute(); };
    actions_->Add(exitApp);
    TActionDef lockApp;
    lockApp.name = QStringLiteral("LockApp");
    lockApp.caption = QStringLiteral("قفل نرم افزار");
    lockApp.custom = [this] { LockAppExecute(); };
    actions_->Add(lockApp);
}

void TMainForm::wireAssistants()
{
    // The alert assistant's counts are the notices' own; its topics open the notices'
    // screens.
    g_assistantsOwner = this;
    // Captures nothing, so unlike the three hooks below it may stay in place after this window is
    // gone. A kind without a case counts as 0; kind 4, the backup topic, is one of them.
    AssistantHooks().Count = [](int kind, db::Connection& c, const QDateTime& now, int days) -> int {
        const QDate today = now.date();
        switch (kind) {
        case 1: return notices::LastUnfixedVoucher(c, today);
        case 2: return notices::PaidChequesDue(c, today, days);
        case 3: return notices::ChequesLateInCollection(c, now, days);
        case 5: return notices::ReceivedChequesDue(c, today, days);
        case 8: return notices::GoodsBelowMinimum(c);
        case 9: return notices::GoodsAboveMaximum(c);
        case 10: return notices::UnbalancedVouchers(c);
        case 11: return notices::OverdueInvoices(c, today);
        case 12: return notices::InstalmentsDue(c, today, days);
        case 13: return notices::CommitmentsDue(c, today, days);
        case 14: return notices::LoanInstalmentsDue(c, today, days);
        case 15: return notices::BirthdaysWithin(c, today, days);
        case 16: return notices::InvoicesToSendForTax(c, today, days);
        default: return 0;
        }
    };
    // The topic numbers are the kinds of Count above, so a new topic has to get the same number in
    // both switches. Value is handed on only to the notices that take one.
    AssistantHooks().OpenTopic = [this](int topicId, int value) {
        switch (topicId) {
        case 1: Notices->ShowSanad(value); break;
        case 2: Notices->ShowPCheqe(value); break;
        case 3: Notices->ShowInFlow(value); break;
        case 4: actions_->Execute(QStringLiteral("backup")); break;
        case 5: Notices->ShowDCheqe(value); break;
        case 8: Notices->ShowKalaLessFromMin(); break;
        case 9: Notices->ShowKalaMoreThanMax(); break;
        case 10: Notices->ShowNotBalanceSanad(); break;
        case 11: Notices->ShowNotLiquidFactor(); break;
        case 12: Notices->ShowNotPayGhest(value); break;
        case 13: Notices->ShowFutureCommiment(value); break;
        case 14: Notices->ShowNotPayLoan(value); break;
        case 15: Notices->ShowTelephone(value); break;
        default: break;
        }
    };
    AssistantHooks().ViewReminder = [this](int rowId) { Notices->ViewReminder(rowId); };
    AssistantHooks().PlaySound = [this](const QString& file) { MediaPlayer->Play(file); };
}

void TMainForm::wireLogin()
{
    g_hooksOwner = this;
    // A reference to the shared hooks, so these assignments replace those of an earlier window.
    // ShowUserPanel and ShowCompany capture this and must be cleared with it; the other two do
    // not.
    TLoginHooks& h = LoginHooks();
    h.SetGroupAccess = [](const QString& gw) { SetGroupAccess(gw); };
    h.ShowUserPanel = [this](const QString& text) { StatusPanel[2]->setText(text); };
    h.ShowBackground = [](bool visible) {
        if (QLabel* bg = MainBackground())
            bg->setVisible(visible);
    };
    // A company without a logo gets an empty pixmap, otherwise the logo of the company shown
    // before would stay.
    h.ShowCompany = [this](const QImage& logo) {
        SetCompanyProp();
        IM_Logo->setPixmap(logo.isNull() ? QPixmap() : QPixmap::fromImage(logo));
    };
}

bool TMainForm::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // The hints of actions and items, from anywhere in the window and its menus, go to
        // panel 0 rather than over the panels as the bar's own message.
        ShowHintInStatusBar(static_cast<QStatusTipEvent*>(e)->tip());
        // Handled here for good: passed on, QMainWindow would show the hint as the status bar's
        // own message as well.
        return true;
    }
    const bool r = QMainWindow::event(e);
    // Show comes again whenever the window is hidden and shown, so the flag keeps the commands and
    // the web timer to the first time.
    if (e->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        ShowMainCommands();
        // The web-invoice notice runs from the first showing on.
        if (FDM2)
            Notices->AttachWebTimer(FDM2->ShowFWebTimer);
    }
    // FormActivate opens messages and dialogs, and closing one activates this window again. The
    // flag makes such a nested activation do nothing instead of starting the routine a second
    // time.
    if (e->type() == QEvent::WindowActivate && !activating_) {
        activating_ = true;
        FormActivate();
        activating_ = false;
    }
    return r;
}

void TMainForm::FormActivate()
{
    if (!FDM0)
        return;
    // An empty database name with a working connection means there is no company yet, so company
    // creation takes the place of the login. FirstActivation is left as it was, and the login is
    // still due at a later activation.
    if (FDM0->AcitveDbName.isEmpty() && FDM0->MDB_Connection.Connected()) {
        ShowMsg(QStringLiteral("هيچ شرکتي براي برنامه تعريف نشده است\r\nدر ابتدا اطلاعات شرکت يا فروشگاه خود را ايجاد نماييد"));
        actions_->Execute(QStringLiteral("CreateNewCompany"));
        if (AskMsg(QStringLiteral("اطلاعات شرکت مورد نظر به درستي ايجاد شد\r\nبراي اجراي محدوديتهاي گروهي کاربر بايد برنامه را مجدداً راه اندازي نماييد\r\nآيا مايل به خروج از برنامه مي باشيد؟"),
                   mtConfirmation, {mbYes, mbNo})
            == mrYes) {
            // Set before the exit so that a close request arriving on the way out is accepted
            // without the exit questions.
            quitting_ = true;
            QCoreApplication::exit(0);
        }
        return;
    }
    // Only a network client gives up here. In the other installation roles a missing connection
    // does not end the program, and the routine goes on to the login.
    if (FDM0->AcitveDbName.isEmpty() && !FDM0->MDB_Connection.Connected() && Installation().InstallRole == TInstallRole::NetworkClient) {
        ShowMsg(QStringLiteral("خطا در برقراري ارتباط با سرور.\r\nلطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\nو صحت داده هاي فايل ارتباط با سرور را بررسي کنيد."));
        quitting_ = true;
        QCoreApplication::exit(0);
        return;
    }
    if (!FirstActivation)
        return;
    FirstActivation = false;  // set before the login: its dialog activates this window again
    // A login that fails or is cancelled sets the flag again, so the next activation asks once
    // more. Nothing below this point has run by then.
    if (!RunLogin(this)) {
        FirstActivation = true;
        return;
    }
    LockTimer->Start();
    // A warning only: a clock set back behind the last run does not stop the start.
    if (sys::Clock::Now() < Installation().LastRunDate)
        ShowMsg(QStringLiteral("در سيستم شما سندي با تاريخ بزرگتر از تاريخ جاري سيستم وجود دارد\r\nبنابراين، لطفاً از صحت تاريخ سيستم خود مطمئن شويد."));
    // The table must be open as well as empty; a closed one says nothing about whether the company
    // has reports.
    if (FDM1 && FDM1->MsRepItems.Active() && FDM1->MsRepItems.IsEmpty())
        ImportDefaultReports(FDM0->Active_Co_Id);
    if (FDM2) {
        if (XmanJobCount > 0 && FDM2->CreateAssistant())
            FDM2->Assistants().ShowAlertAssistant();
        FDM2->FindReminderJob();
    }
    if (Installation().ShowTutorialOnStart && IsFormRegistered(QStringLiteral("TFDataPrimary")) && !actions_->FindMdiChild(QStringLiteral("FDataPrimary"))) {
        if (QWidget* w = CreateRegisteredForm(QStringLiteral("TFDataPrimary"), nullptr)) {
            // The attribute is set on the subwindow that addSubWindow returns, not on the form.
            // Closing then deletes the subwindow, and CloseAllChildForms can find the list empty.
            MdiArea->addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
            ManageTheDisplayOfForms(w);
            w->show();
        }
    }
    UpdateCheckOnActivation();
    // User shortcut keys work from the first login on.
    AttachShortCutDispatcher(*actions_, this);
}

void TMainForm::UpdateCheckOnActivation()
{
    // The tests run from the local database over the internet to the service, and the first that
    // fails gives the message and spares the later ones. Advertisements load whenever the service
    // answers; the version check also needs the company's option. The message shares panel 0 with
    // the hints, so the next hint replaces it.
    if (!FDM2 || !FDM2->FDConnection1.isOpen())
        StatusPanel[0]->setText(QStringLiteral(" پايگاه داده داخلي بروز رساني يافت نشد "));
    else if (!IsInternetConnected())
        StatusPanel[0]->setText(QStringLiteral("اينترنت سيستم شما قطع است "));
    else if (IsUrlAvailable(updateServiceAddress())) {
        if (LoadAdvertisements)
            LoadAdvertisements();
        if (CompanyOptions().ShowAutoUpdateOnStart && CheckForUpdates())
            openUpdateScreen(*actions_);
    } else
        StatusPanel[0]->setText(QStringLiteral("سرويس بروز رساني نرم افزار در دسترس نمي باشد"));
}

namespace {

[[noreturn]] void failWrite(QSqlTableModel& t)
{
    // The text is taken before revertAll, which may change the table's last error. The revert
    // drops the pending rows, so a later submitAll cannot write leftovers of this attempt.
    const QString error = t.lastError().text();
    t.revertAll();
    throw std::runtime_error(error.toStdString());
}

} // namespace

net::IService* TMainForm::updateService()
{
    // Asked for anew at each call, so a changed address takes effect. UpdService keeps the service
    // alive, and the plain pointer returned is good only until the member is replaced.
    UpdService = net::GetUpdateService(true, FDM1 ? FDM1->URLVl7Wsdl : QString());
    return UpdService.get();
}

bool TMainForm::CheckForUpdates()
{
    TEXEVersionData version;
    // No version data: the release date is unknown.
    if (!TryEdge({}, [&] { ReadFileRDate(QCoreApplication::applicationFilePath(), version); }))
        version.rDate.clear();
    if (version.rDate.isEmpty()) {
        ShowMsg(QStringLiteral("تاريخ ايجاد فايل اجرايي نرم افزار کاروسین نامشخص است."));
        return false;
    }
    updateService();
    // Both live outside fetch so that they keep their values when it throws: offered tells how far
    // it got, stored that the commit was reached.
    qsizetype offered = 0;
    bool stored = false;
    // A failure of the service, of its answer or of the local table it fills is shown, and
    // tells whether versions were offered; nothing is logged.
    const auto fetch = [&] {
        const net::updsvc::GetLasVerResponse answer = UpdService->GetLasVer(
            {.CurVer = AppVersion, .DonVer = QString(), .rDate = version.rDate, .PatchNu = FDM0 ? FDM0->LastPatchDBForGetUpdate : 0});
        offered = answer.GetLasVerResult.size();
        if (offered == 0)
            return;
        QSqlTableModel* t = FDM2 ? FDM2->tblUpdate.get() : nullptr;
        if (!t)
            throw std::runtime_error("The local update table is not open");
        for (const net::updsvc::CorvaNewVer& v : answer.GetLasVerResult) {
            // A fresh record for each version, so no field carries over from the one before.
            QSqlRecord r = t->record();
            r.setValue(QStringLiteral("DescUrl"), v.DescUrl);
            r.setValue(QStringLiteral("VerName"), v.VerName);
            r.setValue(QStringLiteral("Description"), v.Description);
            r.setValue(QStringLiteral("HaveNewDll"), v.HaveNewDll);
            r.setValue(QStringLiteral("HaveNewExe"), v.HaveNewExe);
            r.setValue(QStringLiteral("ParentID"), v.ParentID);
            r.setValue(QStringLiteral("Priority"), v.Priority);
            r.setValue(QStringLiteral("HaveNewReport"), v.HaveNewReport);
            r.setValue(QStringLiteral("HaveNewScript"), v.HaveNewScript);
            r.setValue(QStringLiteral("VerID"), v.VerID);
            // An answer without a valid date is stored as empty text rather than converted.
            r.setValue(QStringLiteral("rDate"), v.rDate.isValid() ? DateToFarsiStr(v.rDate) : QString());
            r.setValue(QStringLiteral("rID"), v.rID);
            if (!t->insertRecord(-1, r))
                failWrite(*t);
        }
        // Every offered version or none.
        QSqlDatabase local = t->database();
        // Opened on the table's own connection, so it covers exactly the rows that submitAll
        // writes.
        local.transaction();
        if (!t->submitAll()) {
            local.rollback();
            failWrite(*t);
        }
        local.commit();
        stored = true;
    };
    if (!TryEdge({}, fetch, [](const std::exception& e) {
            // After a failure the result rests on what was offered. If the service names 3
            // versions and the second cannot be inserted, the message appears, nothing is stored
            // and the result is still true. If the service cannot be reached, offered is 0 and the
            // result false. An answer with no versions is no failure: stored stays false.
            ShowMsg(QStringLiteral("ارتباط با سرور برقرار نمي باشد") + QString::fromUtf8(e.what()));
        }))
        return offered > 0;
    return stored;
}

void TMainForm::LockAppExecute()
{
    // Told first, and LockEnded is called on both ways out, so a new early return must call it
    // too.
    idleLock_.LockStarted();
    // Set to true before the child windows close and read afterwards: if it is cleared while they
    // close, the lock is given up with a message.
    LockState().CanBeLock = true;
    CloseAllChildForms();
    // AutoLock marks a lock started by the timer, and holds only while the child windows close.
    // Clearing it before the test covers the refused lock as well.
    LockState().AutoLock = false;
    if (!LockState().CanBeLock) {
        ShowMsg(QStringLiteral("براي قفل کردن برنامه ، بايد تمامي فرم ها را ببنديد."));
        idleLock_.LockEnded();
        return;
    }
    if (FDM2)
        FDM2->Assistants().HideAlertAssistant(true);
    if (FDM1)
        FDM1->MSConnection1.Disconnect();
    // Stopped before the login dialog, since time spent waiting there would count as idle and
    // could start a second lock.
    LockTimer->Stop();
    const bool ok = RunLogin(this);
    if (ok && IsServerSideRole()) {
        LockTimer->Start();
        if (FDM2) {
            // The list is built again for the new login before it is shown.
            FDM2->CreateXmanJoblist();
            if (XmanJobCount > 0 && FDM2->CreateAssistant())
                FDM2->Assistants().ShowAlertAssistant();
        }
    }
    idleLock_.LockEnded();
}

void TMainForm::LockTimerTimer()
{
    // Runs once a second while the timer is on. AutoLock is set before the call so that it already
    // holds when the child windows are closed.
    if (idleLock_.Tick(IdleSeconds(), CompanyOptions().TimeToLock)) {
        LockState().AutoLock = true;
        LockAppExecute();
    }
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
    // Withdrawn only if it is still this window's dispatcher; another window may have put its own
    // in place.
    if (ScreenOpener() == actions_.get())
        SetScreenOpener(nullptr);
    // The owner test keeps an older window from clearing the hooks of a newer one. The hooks
    // removed here and below hold this and would otherwise call into a destroyed window.
    if (g_assistantsOwner == this) {
        g_assistantsOwner = nullptr;
        AssistantHooks().OpenTopic = nullptr;
        AssistantHooks().ViewReminder = nullptr;
        AssistantHooks().PlaySound = nullptr;
    }
    if (g_hooksOwner == this) {
        // The hooks that reach this window end with it.
        g_hooksOwner = nullptr;
        LoginHooks().ShowUserPanel = nullptr;
        LoginHooks().ShowCompany = nullptr;
    }
    ClearMainItems();
}

void TMainForm::FormCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->size() : QSize(1024, 768);
    if (s.width() != 800)
        resize(s.width() * 800 / 800, s.height() * 600 / 600);  // the designed 800 by 600, scaled
    SetFarsiGridTexts();
    // DoInitial: every close request runs the exit routine (closeEvent); hints go to the
    // status bar; the company logo.
    if (FDM0 && !FDM0->MainLogo.isNull()) {
        IM_Logo->setPixmap(QPixmap::fromImage(FDM0->MainLogo));
        // The label has its own copy now, so the image in the data module is released.
        FDM0->MainLogo = QImage();
    }
    // The window runs right to left; the bar is turned back so that its panels keep their order
    // from left to right.
    statusBar()->setLayoutDirection(Qt::LeftToRight);
    StatusPanel[1]->setText(DateToFarsiStr(sys::Clock::Today()));
    setWindowTitle(QStringLiteral(" نرم افزار جامع مالي و بازرگاني ويتسا افزار کاروسین ، نسخه ") + AppVersion + QStringLiteral("  ")
                   + BuildDateText);
    setWindowState(windowState() | Qt::WindowMaximized);
    CloseForUpdate = false;
    // Hidden at exactly 1024 by 768, which is also the size assumed when no screen is found.
    munRight->setVisible(s != QSize(1024, 768));
}

void TMainForm::FormResize()
{
    // The work area new screens are placed in: the MDI area itself.
    ui::SetWorkArea(MdiArea->size());
}

void TMainForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TMainForm::ShowHintInStatusBar(const QString& hint) { StatusPanel[0]->setText(hint); }

// Whole seconds, rounded down: 59,999 ms without input gives 59.
int TMainForm::IdleSeconds() { return int((sys::Clock::Ticks() - g_lastInputTick) / 1000); }

void TMainForm::NoteInput() { g_lastInputTick = sys::Clock::Ticks(); }

bool TMainForm::CloseAllChildForms()
{
    // subWindowList returns a copy, so windows may leave the area during the loop. A window can
    // refuse to close, and then stays.
    for (QMdiSubWindow* s : MdiArea->subWindowList(QMdiArea::CreationOrder))
        s->close();
    // A window deleted on closing is only marked for deletion and remains in the list until the
    // event loop runs. Carrying the deletions out now makes the test below tell the truth.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return MdiArea->subWindowList().isEmpty();
}

void TMainForm::ExitAppExecute()
{
    // Leaving is possible only while YearEditable holds; in any other year the user must first go
    // back to the active one.
    if (!YearEditable) {
        ShowMsg(QStringLiteral("براي خروج از برنامه ، ابتدا به سال مالي فعال رفته و از محيط برنامه خارج شويد"));
        return;
    }
    // A network client is asked only whether to leave; the backup question is for the other roles.
    if (Installation().InstallRole == TInstallRole::NetworkClient) {
        if (AskMsg(QStringLiteral("آيا مي خواهيد از برنامه خارج شويد؟"), mtError, {mbYes, mbNo}) == mrYes)
            QuitProgram();
        return;
    }
    // Yes makes the backup and then quits, No quits at once, and Cancel does nothing. An empty
    // RunBackup counts as a success.
    const int r = AskMsg(QStringLiteral("آيا مي خواهيد از اطلاعات پشتيبان بگيريد ؟"), mtError, {mbYes, mbNo, mbCancel});
    if (r == mrYes) {
        // A backup that was not made is said, and the program stays open.
        if (!RunBackup || RunBackup())
            QuitProgram();
    } else if (r == mrNo) {
        QuitProgram();
    }
}

bool TMainForm::BackupBeforeExit()
{
    QString why;
    // Each failure leaves its reason in why, which goes to the log and the message below;
    // DumpYearDatabase fills it itself.
    if (!FDM1 || !FDM1->MSConnection1.Connected()) {
        why = kMsgExitBackupNoConnection;
    } else {
        sys::ForceDirectories(AppPaths().AutoBackPath);
        const QString file = TFDM1::AutoBackupFileName(sys::Clock::Now());
        if (FDM1->DumpYearDatabase(file, why)) {
            ShowMsg(kMsgExitBackupDone + ui::LeftToRight(QDir::toNativeSeparators(file)));  // the path as written
            return true;
        }
    }
    LogText(objectName(), QStringLiteral("Back up at exit: ") + why);
    ShowMsg(kMsgExitBackupFailed + why);
    return false;
}

void TMainForm::QuitProgram()
{
    CloseAllChildForms();
    // Temporary files that cannot be removed are reported, but do not hold up the exit.
    if (!ClearTmpFiles())
        ShowMsg(QStringLiteral("برنامه قادر به حذف فايلهاي موقت مربوط به گزارشات نمي باشد\r\nلطفا تمامي فايلهاي موقت برنامه را پاک کنيد"));
    if (FDM2)
        FDM2->Assistants().HideAlertAssistant(false);
    // Started after the child windows are closed and just before the program ends, and only if
    // CloseForUpdate was set since FormCreate cleared it.
    if (CloseForUpdate && StartUpdater)
        StartUpdater();
    quitting_ = true;
    QCoreApplication::exit(0);
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // ExitAppExecute sets quitting_ through QuitProgram when the user agrees, so the flag is
    // tested again afterwards. After Cancel it is still false, and the window stays open.
    if (!quitting_)
        ExitAppExecute();
    if (quitting_)
        e->accept();
    else
        e->ignore();
}

bool TMainForm::ApplicationEvents1Exception(const std::exception& e)
{
    // A memory fault reaches here only as a std::bad_alloc; other exceptions pass on.
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        ShowMsg(QStringLiteral("در نرم افزار شما يک خطاي حافظه رخ داده است"));
        LogText(QStringLiteral("Application Event"), ExceptionMessage(e));
        return false;  // the shared data module's handler still logs and shows it
    }
    return false;
}
