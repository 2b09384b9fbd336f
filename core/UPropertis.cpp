/*
 * Runs a dialog that shows facts about this computer and edits the address of the database server.
 * The constructor builds the widgets, decides whether the business kind may be changed, fills the
 * server boxes and connects the buttons; the slower look-ups wait in FormShow, which showEvent
 * starts. B_FindIPClick fills Cx_IP, and B_TestClick reads it back together with Cx_Port and, once
 * the port answers and the user agrees, goes on to Save. Save can also be clicked directly; it
 * writes the server's name, kind and port, not the tested address. Name look-ups, the ping and the
 * socket waits block the caller while they run.
 */
#include "core/UPropertis.h"

#include "core/UDM0.h"
#include "core/ErrorLog.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "core/USysUtils.h"
#include "platform/system/Paths.h"
#include "platform/system/Ping.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTcpSocket>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The text can be selected with the mouse, so a name or address can be copied out of the dialog.
QLabel* valueLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Without a parent the dialog attaches to the main window. The member pointers are set here and
// the widgets belong to the dialog through their parents or layouts.
TFPropertis::TFPropertis(QWidget* parent) : QDialog(parent ? parent : ui::MainWindow())
{
    setObjectName(QStringLiteral("FPropertis"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QFormLayout;
    LPCName = valueLabel(this);
    LPCIP = valueLabel(this);
    LOs = valueLabel(this);
    LInternet = valueLabel(this);
    top->addRow(QStringLiteral("نام کامپیوتر :"), LPCName);
    top->addRow(ui::RightToLeft(QStringLiteral("IP کامپیوتر :")), LPCIP);
    top->addRow(QStringLiteral("سیستم عامل :"), LOs);
    top->addRow(QStringLiteral("وضعیت اینترنت :"), LInternet);
    Cx_BusinessKind = new QComboBox;
    Cx_BusinessKind->setObjectName(QStringLiteral("Cx_BusinessKind"));
    for (int k = 0; k <= 12; ++k)
        Cx_BusinessKind->addItem(BusinessKindText(k).trimmed(), k);
    // The kind is looked up by the number stored with each item. A value outside 0 to 12 gives -1,
    // which leaves the box with nothing selected.
    Cx_BusinessKind->setCurrentIndex(Cx_BusinessKind->findData(Installation().BusinessKind));
    B_SaveKind = new QPushButton(QStringLiteral("ثبت نوع فعالیت"));
    B_SaveKind->setObjectName(QStringLiteral("B_SaveKind"));
    {
        // Only the server computer's own path may change it.
        db::Connection probe;
        // The conditions are tested left to right, so the administrator connection is tried only
        // when the data module exists and this is the server side. The probe lives just for this
        // block; what remains of it is the yes or no that unlocks the box and shows the button.
        const bool admin = FDM0 && IsServerSideRole() && FDM0->ConfigureServerAdmin(probe, QStringLiteral("postgres"));
        Cx_BusinessKind->setEnabled(admin);
        B_SaveKind->setVisible(admin);
    }
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(Cx_BusinessKind, 1);
    kindRow->addWidget(B_SaveKind);
    top->addRow(QStringLiteral("نوع فعالیت :"), kindRow);
    root->addLayout(top);

    PageControl1 = new QStackedWidget(this);
    Tb_Client = new QWidget;
    Tb_Server = new QWidget;
    PageControl1->addWidget(Tb_Client);
    PageControl1->addWidget(Tb_Server);
    root->addWidget(PageControl1);

    auto* cl = new QFormLayout(Tb_Client);
    Cx_ServerName = new QLineEdit;
    Cx_ServerName->setObjectName(QStringLiteral("Cx_ServerName"));
    Cx_SqlVer = new QComboBox;
    Cx_SqlVer->setObjectName(QStringLiteral("Cx_SqlVer"));
    Cx_SqlVer->setEditable(true);
    Cx_SqlVer->addItems({PgServerKind, QStringLiteral("2000"), QStringLiteral("2008"), QStringLiteral("2012")});
    // The default port is only a first value; ShowServer replaces it before the constructor ends.
    Cx_Port = new QLineEdit(ServerSettings::DefaultPort(PgServerKind));
    Cx_Port->setObjectName(QStringLiteral("Cx_Port"));
    Cx_IP = new QLineEdit;
    Cx_IP->setObjectName(QStringLiteral("Cx_IP"));
    // Each group takes up to three digits, none of them required, so the box can hold an
    // incomplete address. B_TestClick therefore has to cope with empty groups.
    Cx_IP->setInputMask(QStringLiteral("000.000.000.000;_"));
    Cx_Name = new QLineEdit;
    Cx_Name->setObjectName(QStringLiteral("Cx_Name"));
    B_FindIP = new QPushButton(QStringLiteral("پیدا کردن IP"));
    B_Test = new QPushButton(QStringLiteral("تست برقراری ارتباط"));
    // Saves without the test: the embedded server of this computer cannot answer a test
    // on the port that is to replace a taken one.
    B_Save = new QPushButton(QStringLiteral("ذخیره"));
    B_Save->setObjectName(QStringLiteral("B_Save"));
    CxResualt = new QListWidget;
    CxResualt->setObjectName(QStringLiteral("CxResualt"));
    cl->addRow(QStringLiteral("نام سرور :"), Cx_ServerName);
    cl->addRow(QStringLiteral("ورژن Sql :"), Cx_SqlVer);
    cl->addRow(QStringLiteral("پورت Sql :"), Cx_Port);
    cl->addRow(ui::RightToLeft(QStringLiteral("IP :")), Cx_IP);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Cx_Name);
    nameRow->addWidget(B_FindIP);
    cl->addRow(QStringLiteral("نام کامپیوتر :"), nameRow);
    auto* actions = new QHBoxLayout;
    actions->addWidget(B_Test);
    actions->addWidget(B_Save);
    cl->addRow(actions);
    cl->addRow(CxResualt);

    auto* sl = new QFormLayout(Tb_Server);
    Cx_SName = valueLabel(Tb_Server);
    Cx_ServiceName = valueLabel(Tb_Server);
    Cx_SqlKind = valueLabel(Tb_Server);
    sl->addRow(QStringLiteral("نام سرور :"), Cx_SName);
    sl->addRow(QStringLiteral("نام سرویس :"), Cx_ServiceName);
    sl->addRow(QStringLiteral("ورژن Sql :"), Cx_SqlKind);

    auto* bottom = new QHBoxLayout;
    B_OpenAppPath = new QPushButton(QStringLiteral("باز کردن مسیر نصب برنامه "));
    B_TeamViewer = new QPushButton(QStringLiteral("بازکردن TeamViewer"));
    bottom->addWidget(B_OpenAppPath);
    bottom->addWidget(B_TeamViewer);
    root->addLayout(bottom);
    B_Close = new QPushButton(QStringLiteral("بازگشت"));
    ui::SetButtonResult(*B_Close, QDialog::Rejected);
    root->addWidget(B_Close, 0, Qt::AlignLeft);

    // Address, port and results read left to right.
    for (QWidget* w : {static_cast<QWidget*>(Cx_IP), static_cast<QWidget*>(Cx_Port), static_cast<QWidget*>(CxResualt)})
        w->setLayoutDirection(Qt::LeftToRight);
    PageControl1->setCurrentWidget(Tb_Client);
    // The master data module's current values come first. Without the module, the settings are
    // read from the installation, so the dialog can also be used before a server has been reached.
    if (FDM0) {
        ShowServer(FDM0->MDB_ServerName, FDM0->MDB_ServerKind, FDM0->MDB_Port);
    } else {
        const ServerSettings s = ServerSettings::Read(InstallSettings::Read(), GetPcName());
        ShowServer(s.serverName, s.serverKind, s.serverPort);
    }

    connect(B_FindIP, &QPushButton::clicked, this, &TFPropertis::B_FindIPClick);
    connect(B_Test, &QPushButton::clicked, this, &TFPropertis::B_TestClick);
    connect(B_Save, &QPushButton::clicked, this, &TFPropertis::Save);
    connect(B_OpenAppPath, &QPushButton::clicked, this, &TFPropertis::B_OpenAppPathClick);
    connect(B_TeamViewer, &QPushButton::clicked, this, &TFPropertis::B_TeamViewerClick);
    connect(B_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_SaveKind, &QPushButton::clicked, this, &TFPropertis::B_SaveKindClick);
}

// Sends the chosen kind to the server. A false result ends without a message from here, an error
// is logged and shown, and only a true result reaches the success text.
void TFPropertis::B_SaveKindClick()
{
    // The number stored with the item is taken, not its position or its text.
    const int kind = Cx_BusinessKind->currentData().toInt();
    try {
        if (!FDM0 || !FDM0->ChangeBusinessKind(kind))
            return;
    } catch (const db::Error& e) {
        LogFormError(objectName(), e);
        ShowMsg(e.FullText());
        return;
    }
    ShowMsg(QStringLiteral("عملیات بدرستی انجام شد."));
}

// The kind box is editable, so a kind that is not in its list is still shown as text.
void TFPropertis::ShowServer(const QString& serverName, const QString& serverKind, const QString& port)
{
    Cx_ServerName->setText(serverName);
    Cx_SqlVer->setCurrentText(serverKind);
    Cx_Port->setText(port);
}

// FormShow runs at the first showing only. Hiding and showing the dialog again keeps the values
// found then, and spares the user another wait for the name look-up and the internet probe.
void TFPropertis::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

QString TFPropertis::WindowsVersionName()
{
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty())
        return QStringLiteral("Error");
    const QString arch = QSysInfo::currentCpuArchitecture();
    // The word size is read from the architecture's name: "x86_64" and "arm64" contain 64 and give
    // 64-bit, while "i386" gives 32-bit.
    name += arch.contains(u"64") ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit");
    return name;
}

bool TFPropertis::InternetReachable(const QString& host, int port, int timeoutMs)
{
    return TcpReachable(host, quint16(port), timeoutMs);
}

// Fills the labels about this computer and, on the server side with a live master connection,
// those about the server. With an unreachable test host the internet probe can hold the dialog
// back for its full two seconds.
void TFPropertis::FormShow()
{
    const QString pc = QSysInfo::machineHostName();
    LPCName->setText(pc);
    QString ip = QStringLiteral("No. IP Address");
    // The first IPv4 address is taken and others are skipped. When the name resolves to none, the
    // text set above stays.
    for (const QHostAddress& a : QHostInfo::fromName(pc).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            ip = a.toString();
            break;
        }
    LPCIP->setText(ip);
    const InstallSettings install = FDM0 ? FDM0->Install : InstallSettings::Read();
    LInternet->setText(InternetReachable(install.internetTestHost, install.internetTestPort)
                           ? QStringLiteral(" ارتباط با اینترنت برقرار است")
                           : QStringLiteral(" ارتباط با اینترنت برقرار نیست"));
    LOs->setText(WindowsVersionName());
    if (IsServerSideRole() && FDM0 && FDM0->MDB_Connection.Connected()) {
        try {
            const db::Result r = FDM0->MDB_Connection.Execute(
                QStringLiteral("SELECT current_setting('cluster_name') AS ServiceName, current_setting('server_version') AS Ver"));
            // The three labels are set only after the query has succeeded, so an error leaves them
            // as they were, blank on the first showing.
            Cx_SName->setText(FDM0->MDB_ServerName);
            Cx_ServiceName->setText(r.rows.value(0).value(0).toString());
            Cx_SqlKind->setText(PgServerKind);
        } catch (const db::Error&) {
            // The server the dialog was opened about may be the one that cannot be reached.
        }
    }
}

void TFPropertis::B_FindIPClick()
{
    // Cleared before the look-up, so a name that cannot be resolved leaves an empty box and not
    // the address of the computer asked about before.
    Cx_IP->clear();
    const QHostInfo info = QHostInfo::fromName(Cx_Name->text().trimmed());
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            // The mask wants three digits a group.
            QStringList groups;
            for (const QString& g : a.toString().split(u'.'))
                groups << g.rightJustified(3, u'0');
            Cx_IP->setText(groups.join(u'.'));
        }
}

// Tests in two steps, a ping and then a TCP connection to the port, and lists the outcome of each
// in CxResualt. A step that fails ends the test, so the question about saving appears only after
// the port has accepted a connection.
void TFPropertis::B_TestClick()
{
    CxResualt->clear();
    QStringList groups;
    for (const QString& g : Cx_IP->text().split(u'.')) {
        bool ok = false;
        const int n = g.trimmed().toInt(&ok);
        groups << (ok ? QString::number(n) : QString());
    }
    const QString address = groups.join(u'.');
    const sys::PingResult ping = sys::IcmpPing(address, 200, 24);
    // Only a missing reply stops here. A result that is neither NoReply nor Ok adds no line, and
    // the test goes on to the port, which can still answer the question.
    if (ping == sys::PingResult::NoReply) {
        CxResualt->addItem(QStringLiteral("Ping IS Not Ok"));
        return;
    }
    if (ping == sys::PingResult::Ok)
        CxResualt->addItem(QStringLiteral("Ping IS Ok"));
    bool portOk = false;
    const int port = Cx_Port->text().trimmed().toInt(&portOk);
    if (!portOk) {
        ShowMsg(QStringLiteral("'%1' is not a valid integer value").arg(Cx_Port->text()));
        return;
    }
    QTcpSocket s;
    // The address is passed as numbers, so no name look-up takes part, and the wait for the
    // connection is limited to 200 ms.
    s.connectToHost(QHostAddress(address), quint16(port));
    if (!s.waitForConnected(200)) {
        CxResualt->addItem(QStringLiteral("TelNet Is Not Ok"));
        return;
    }
    // Accepting the connection is all the test needs; nothing is sent, and the socket is dropped
    // at once.
    s.abort();
    CxResualt->addItem(QStringLiteral("Telnet Is Ok"));
    if (AskMsg(QStringLiteral("اتصال بدرستی برقرار شد. آیا مایل به ذخیره اطلاعات سرور در فایل Wini هستید؟"), mtWarning, {mbYes, mbNo})
        == mrYes)
        Save();
}

// Checks both entries before the file is opened, so a refused name or port leaves the stored
// settings untouched and puts the focus on the box to correct.
void TFPropertis::Save()
{
    const QString name = Cx_ServerName->text().trimmed();
    if (name.isEmpty()) {
        ShowMsg(QStringLiteral("نام سرور را وارد نماييد"));
        Cx_ServerName->setFocus();
        return;
    }
    bool portOk = false;
    const int port = Cx_Port->text().trimmed().toInt(&portOk);
    // Ports 1 to 65535 pass; 0, 65536 and text that is not a number are refused.
    if (!portOk || port < 1 || port > 65535) {
        ShowMsg(QStringLiteral("'%1' is not a valid integer value").arg(Cx_Port->text()));
        Cx_Port->setFocus();
        return;
    }
    auto ini = OpenServerIniForWriting();   // the file may hold the server password
    ini->setValue(QStringLiteral("Server/Authentication"), QStringLiteral("auServer"));
    ini->setValue(QStringLiteral("Server/ServerName"), name);
    ini->setValue(QStringLiteral("Server/ServerKind"), Cx_SqlVer->currentText().trimmed());
    // The checked number is written, not the typed text, so blanks or leading zeros do not reach
    // the file: " 05432" is stored as 5432.
    ini->setValue(QStringLiteral("Server/ServerPort"), QString::number(port));
    // Pushes the values to the file now, before the message, and does not wait for the settings
    // object to be destroyed.
    ini->sync();
    ShowMsg(QStringLiteral("عملیات بدرستی انجام شد."));
}

void TFPropertis::B_OpenAppPathClick()
{
    if (QFileInfo::exists(sys::AppDir()))
        QDesktopServices::openUrl(QUrl::fromLocalFile(sys::AppDir()));
}

void TFPropertis::B_TeamViewerClick()
{
    // The outside vendor's remote-support tool, when it is shipped beside the program.
    const QString tool = sys::JoinPath(sys::AppDir(), QStringLiteral("TeamViewerQS"));
    // A missing or non-executable file makes the click do nothing. The tool is started detached,
    // so it keeps running after this program closes.
    if (QFileInfo(tool).isExecutable())
        QProcess::startDetached(tool, {});
}
