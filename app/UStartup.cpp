#include "app/UStartup.h"

#include "admin/UAdminActions.h"
#include "channels/UCapillary_NE.h"
#include "core/ErrorLog.h"
#include "core/UFast.h"
#include "goods/UGoodsActions.h"
#include "ledger/UArticleSource.h"
#include "ledger/ULedgerActions.h"
#include "parties/UPartyActions.h"
#include "payroll/UPersonnel_NE.h"
#include "reports/UReports.h"
#include "shell/UAccess.h"
#include "shell/UMainActions.h"
#include "warehouse/UWarehouseActions.h"
#include "invoices/UFactor.h"
#include "drafts/UCDF.h"
#include "treasury/UTreasury.h"
#include "ravudu/URavuduScreens.h"

#include "branch/UDM_Branch.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UGlobals.h"
#include "core/ULogin.h"
#include "core/UMessages.h"
#include "platform/system/Paths.h"
#include "shell/UMainForm.h"
#include "shell/UMainMenus.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLockFile>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <stdexcept>

bool CheckScreenResolution(QSize screen) { return screen != QSize(800, 600); }

bool CheckScreenResolution()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return !s || CheckScreenResolution(s->size());
}

bool IsMutexTaken(QLockFile*& handle, const QString& name)
{
    handle = new QLockFile(sys::JoinPath(sys::DataDir(), name + QStringLiteral(".lock")));
    handle->setStaleLockTime(0);  // a lock left by a copy that died is taken over
    return !handle->tryLock(0);
}

bool CheckSingleInstance(const QString& edition)
{
    // One running copy of each edition: the retail program started from the main window
    // runs beside it. The locks are held for the life of the process.
    static QHash<QString, QLockFile*> held;
    const QString name = edition.toLower();
    QLockFile* handle = nullptr;
    if (held.contains(name) || IsMutexTaken(handle, name)) {
        delete handle;
        ShowMsg(QStringLiteral("نرم افزار شما يک بار اجرا شده است."));
        return false;
    }
    held.insert(name, handle);
    return true;
}

TFSpalsh::TFSpalsh(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSpalsh"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("%1 (%2)").arg(Installation().ApplicationTitle.isEmpty() ? sys::ExeName() : Installation().ApplicationTitle)
                       .arg(QString::number(QCoreApplication::applicationPid(), 16).toUpper())
                   + QStringLiteral(" 111004"));
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("نرم افزار در حال آماده سازي اطلاعات و بررسي وجود خطا در داده ها  مي باشد"));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    l->addWidget(label);
    PBar1 = new QProgressBar;
    PBar1->setRange(0, 100);
    l->addWidget(PBar1);
    setFixedSize(425, 64);
}

void TFSpalsh::SetProgress(int v)
{
    PBar1->setValue(v);
    QApplication::processEvents();
}

void ApplicationException(const std::exception& e)
{
    if (!TMainForm::ApplicationEvents1Exception(e))
        TFDM2::AppEventsException(e);
}

void CreateDataModule(const std::function<void()>& create)
{
    try {
        create();
    } catch (const std::exception& e) {
        ApplicationException(e);
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

void RegisterScreens()
{
    // Each folder registers its own screens and the main window's actions that open them.
    RegisterShell();
    RegisterAdmin();
    RegisterLedger();
    RegisterParties();
    RegisterChannelScreens();
    RegisterPayrollScreens();
    RegisterGoods();
    RegisterWarehouse();
    RegisterInvoiceScreens();
    RegisterDraftScreens();
    RegisterTreasuryScreens();
    RegisterRavuduScreens();
    RegisterReportsScreens();
    // Every screen is there now: what the voucher window's drill-down gives its targets.
    for (const QString& p : ArticleSourceStepProblems())
        LogText(QStringLiteral("Action step"), p);
}

int RunProgram()
{
    if (!CheckScreenResolution()) {
        ShowMsg(QStringLiteral("رزولوشن سیستم مناسب اجرای برنامه نمی باشد."));
        return 5;
    }
    if (!CheckSingleInstance(sys::ExeName()))
        return 0;
    SetupReportEngine();
    ConnectGridExportSwitch();
    SetProgramIcon();

    auto splash = std::make_unique<TFSpalsh>();
    splash->show();
    splash->repaint();
    splash->SetProgress(10);
    splash->SetProgress(30);

    FDM0 = new TFDM0(qApp);
    FDM0->DataModuleCreate();
    if (!FDM0->MDB_Connection.Connected()) {
        splash.reset();
        delete FDM0;
        FDM0 = nullptr;
        return 0;
    }
    // The application's title (not Qt's display name, which would follow every window's
    // title, every message box's among them).
    SetInstallationValue(&TInstallation::ApplicationTitle, QStringLiteral("نرم افزار مالي و بازرگاني کاروسین - 2020"));
    splash->SetProgress(50);

    FDM1 = new TFDM1(qApp);
    CreateDataModule([] { FDM1->DataModuleCreate(); });
    if (!FDM0->AcitveDbName.isEmpty() && !FDM1->MSConnection1.Connected()) {
        splash.reset();
        delete FDM1;
        FDM1 = nullptr;
        FDM0->MDB_Connection.Disconnect();
        delete FDM0;
        FDM0 = nullptr;
        return 0;
    }
    splash->SetProgress(70);
    FDM2 = new TFDM2(qApp);
    CreateDataModule([] { FDM2->DataModuleCreate(); });
    splash->SetProgress(80);
    FDM_Ravudu = new TFDM_Ravudu(qApp);
    CreateDataModule([] { FDM_Ravudu->DataModuleCreate(); });
    splash->SetProgress(90);
    FDM_Branch = new TFDM_Branch(qApp);
    CreateDataModule([] { FDM_Branch->DataModuleCreate(); });
    // Before a login the modules above open nothing of the company: after it, as the user,
    // the branch module and the main window's menu options are read too.
    LoginHooks().SessionOpened = [] {
        if (FDM_Branch)
            FDM_Branch->DataModuleCreate();
        LoadMenuOptions();
    };
    splash->SetProgress(100);
    RegisterScreens();
    MainForm = new TMainForm;
    MainForm->setAttribute(Qt::WA_DeleteOnClose);
    MainForm->show();
    splash.reset();
    if (TerminateRequested())
        return 0;
    const int rc = QApplication::exec();
    LoginHooks().SessionOpened = nullptr;
    delete FDM_Branch;
    delete FDM_Ravudu;
    delete FDM2;
    delete FDM1;
    delete FDM0;  // stops the embedded server
    FDM_Branch = nullptr;
    FDM_Ravudu = nullptr;
    FDM2 = nullptr;
    FDM1 = nullptr;
    FDM0 = nullptr;
    return rc;
}
