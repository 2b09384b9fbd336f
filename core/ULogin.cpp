/*
 * Runs the modal login dialog and turns a typed name and password into an open user session. One
 * attempt goes through B_VorodClick: switch the company if another is chosen, have the server
 * judge the password over the year connection, look for a second session, reopen the company
 * connection as the user, check his row and group there, and let completeLogin fill the session
 * and open the data modules. That order matters, because the later steps read through the
 * connection the earlier ones opened. The dialog's own year connection works as the installation
 * login and is closed after each use, while the company and master connections in FDM1 and FDM0
 * outlive the dialog. Failures come back to the same dialog, with name failures counted here and
 * password failures counted by the server.
 */
#include "core/ULogin.h"

#include "core/ErrorLog.h"
#include "core/UAdminAccount.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/localserver/LocalServer.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Modal.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Compared with the trimmed Gw_Code in CheckUserAccessWindow. This group skips the date window,
// but its row in GroupWorks must still exist.
const QString kManagersGroup = QStringLiteral("70000");
// How long ending a session may take before the login goes on (milliseconds).
constexpr int kTerminateWaitMs = 5000;

// The boxes take only the characters of login names and passwords.
class LoginBoxValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the whole change, so a pasted text with one bad character
    // is not taken in part. Empty text is Acceptable here; CheckLoginFields refuses it when the
    // user logs in.
    State validate(QString& input, int&) const override
    {
        for (QChar c : input)
            if (!TFLogin::IsLoginBoxChar(c))
                return Invalid;
        return Acceptable;
    }
};

// The dialog runs right to left, so both boxes are turned back to left to right for their Latin
// text. The parent owns the box and the box owns its validator.
QLineEdit* loginBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(50);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setValidator(new LoginBoxValidator(e));
    return e;
}

} // namespace

// The hooks are made at the first call and shared by all callers; the reference lets the main
// program fill them in. A hook may be left unset, so each is tested before it is called.
TLoginHooks& LoginHooks()
{
    static TLoginHooks hooks;
    return hooks;
}

// Tests one UTF-16 unit against plain ASCII ranges, so Persian letters and digits, spaces and a
// hyphen are refused: "ali_1" passes, "ali-1" does not. A name or password holding another
// character could not be typed in the boxes.
bool TFLogin::IsLoginBoxChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'#' || u == u'%'
        || u == u'*' || u == u'.' || u == u'@' || u == u'_';
}

// Builds the widgets and ties the queries to their connections without reading any data; that
// waits for FormShow. FDM0 and FDM1 are tested because their queries can be bound only when the
// modules exist.
TFLogin::TFLogin(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(kLoginCaption);
    setLayoutDirection(Qt::RightToLeft);

    const std::pair<QObject*, const char*> names[] = {
        {&MSCompany, "MSCompany"}, {&TmpQuery, "TmpQuery"}, {&MSQuery1, "MSQuery1"},
        {&YearConnection, "YearConnection"}, {&YearQuery, "YearQuery"}};
    for (const auto& [o, n] : names)
        o->setObjectName(QString::fromLatin1(n));
    if (FDM0) {
        MSCompany.SetConnection(&FDM0->MDB_Connection);
        TmpQuery.SetConnection(&FDM0->MDB_Connection);
    }
    if (FDM1)
        MSQuery1.SetConnection(&FDM1->MSConnection1);
    YearQuery.SetConnection(&YearConnection);
    // One row per company with its latest fiscal year.
    MSCompany.SetSQL(QStringLiteral(
        "SELECT c.Co_Id, c.Co_Name, c.Co_ModirMali, c.Co_Logo, y.Year_Sall AS sal, y.Year_Id\n"
        "FROM dbo.Company c\n"
        "JOIN LATERAL (SELECT ly.Year_Sall, ly.Year_Id FROM dbo.Years ly WHERE ly.Co_Id = c.Co_Id\n"
        "              ORDER BY ly.Year_Sall DESC NULLS LAST, ly.Year_Id DESC LIMIT 1) y ON true\n"
        "ORDER BY c.Co_Id"));

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->tabBar()->hide();
    Tb_Login = new QWidget;
    Tb_Login->setObjectName(QStringLiteral("Tb_Login"));
    PageControl->addTab(Tb_Login, QString());

    // Right: the picture with the company grid over it (a panel of the program's colours
    // holding the company's logo).
    auto* right = new QFrame(Tb_Login);
    right->setObjectName(QStringLiteral("Panel_Right"));
    right->setFrameShape(QFrame::StyledPanel);
    right->setAutoFillBackground(true);
    {
        QPalette pal = right->palette();
        QLinearGradient g(0, 0, 0, 1);
        // Object mode measures the gradient from 0 to 1 over the painted object, so the colours
        // run from top to bottom whatever size the panel takes.
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, QColor(0x3b, 0x5b, 0x86));
        g.setColorAt(1, QColor(0x16, 0x25, 0x3d));
        pal.setBrush(QPalette::Window, g);
        right->setPalette(pal);
    }
    right->setMinimumSize(300, 240);
    auto* rightLayout = new QGridLayout(right);
    Image1 = new QLabel(right);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(260, 200);
    Image1->setWordWrap(true);
    Image1->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16pt; font-weight: bold; }"));
    Image1->setText(FDM0 ? FDM0->Co_Name : QString());
    rightLayout->addWidget(Image1, 0, 0);
    G_Company = new grid::GridView(right);
    G_Company->setObjectName(QStringLiteral("G_Company"));
    G_Company->SetColumns({{QStringLiteral("Co_Name"), QStringLiteral("نام شركت"), 140},
                           {QStringLiteral("Co_ModirMali"), QStringLiteral("مدير مالي"), 100},
                           {QStringLiteral("sal"), QStringLiteral("سال مالي"), 60}});
    G_Company->SetDataSet(&MSCompany);
    G_Company->hide();
    // Shares cell (0, 0) with the picture, so showing the grid covers the picture and hiding it
    // uncovers it without any change of layout.
    rightLayout->addWidget(G_Company, 0, 0);

    // Left: the boxes and the buttons, in the middle of their panel.
    auto* left = new QWidget(Tb_Login);
    left->setObjectName(QStringLiteral("Panel_Left"));
    auto* form = new QGridLayout(left);
    form->setRowStretch(0, 1);
    E_Name_Karbar = loginBox(left, "E_Name_Karbar");
    E_Pass_Karbar = loginBox(left, "E_Pass_Karbar");
    E_Pass_Karbar->setEchoMode(QLineEdit::Password);
    E_Pass_Karbar->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));  // "#"
    for (QLineEdit* e : {E_Name_Karbar, E_Pass_Karbar})
        e->setMinimumWidth(180);
    form->addWidget(new QLabel(QStringLiteral("نام کاربر:"), left), 1, 0);
    form->addWidget(E_Name_Karbar, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("رمز ورود:"), left), 2, 0);
    form->addWidget(E_Pass_Karbar, 2, 1);
    B_Vorod = new QPushButton(QStringLiteral("ورود"), left);
    B_Vorod->setObjectName(QStringLiteral("B_Vorod"));
    B_KHoroj = new QPushButton(QStringLiteral("خروج"), left);
    B_KHoroj->setObjectName(QStringLiteral("B_KHoroj"));
    for (QPushButton* b : {B_Vorod, B_KHoroj})
        b->setAutoDefault(false);  // Enter belongs to the boxes
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Vorod);
    buttons->addWidget(B_KHoroj);
    form->addLayout(buttons, 3, 0, 1, 2);
    form->setRowStretch(4, 1);

    auto* page = new QHBoxLayout(Tb_Login);
    page->addWidget(right, 3);   // right to left: the first stands at the right
    page->addWidget(left, 2);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(PageControl);
    PageControl->setCurrentWidget(Tb_Login);

    connect(B_Vorod, &QPushButton::clicked, this, [this] { guarded(&TFLogin::B_VorodClick); });
    connect(B_KHoroj, &QPushButton::clicked, this, [this] { B_KHorojClick(); });
    // A changed name starts the local password count again. This gives no extra tries, since
    // passwordFailure overwrites ErrPass with the server's own count.
    connect(E_Name_Karbar, &QLineEdit::textChanged, this, [this] { ErrPass = 0; });
    E_Name_Karbar->installEventFilter(this);
    E_Pass_Karbar->installEventFilter(this);
}

TFLogin::~TFLogin() { YearConnection.Disconnect(); }

// Runs a handler called from a Qt event and stops its exceptions here, because they must not
// travel through Qt's event loop. The year connection is closed before the error is reported, and
// the dialog stays open for another try unless the handler had already ended it.
void TFLogin::guarded(void (TFLogin::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception& e) {
        YearConnection.Disconnect();
        TFDM2::AppEventsException(e);
    }
}

// Enter in the name box moves to the password, and Enter in the password box starts the login.
// Returning true consumes the key, so the dialog does not also act on it.
bool TFLogin::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (watched == E_Name_Karbar)
                E_Pass_Karbar->setFocus();
            else if (watched == E_Pass_Karbar)
                guarded(&TFLogin::B_VorodClick);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// A spontaneous show comes from the window system, for instance when a minimised window is
// restored. Running FormShow then would wipe what the user has typed, so it runs for the program's
// own shows.
void TFLogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        guarded(&TFLogin::FormShow);
}

// Accepting, rejecting, Esc and closing the window all end here. A result other than mrOk also
// asks the program to terminate, so the dialog cannot be dismissed to carry on without a login.
void TFLogin::done(int r)
{
    SetFarsiKeyboard();
    if (r != mrOk) {
        terminated_ = true;
        RequestTerminate();
    }
    YearConnection.Disconnect();
    QDialog::done(r);
}

// Closes the dialog but returns to its caller as any function does, so callers must return by
// themselves if nothing more of the attempt may run.
void TFLogin::terminateApplication() { done(mrCancel); }

void TFLogin::B_KHorojClick() { terminateApplication(); }

void TFLogin::clearBoxes()
{
    E_Name_Karbar->clear();
    E_Pass_Karbar->clear();
}

// Gives an open connection to the active year's database, kept if it is already on that database
// and made again if the company has changed. The name is trimmed and lower-cased before it is
// compared and used, so " Year_A " becomes "year_a". A failed connect throws to the caller.
db::Connection& TFLogin::yearConnection()
{
    const QString name = FDM0->AcitveDbName.trimmed().toLower();
    if (YearConnection.Connected() && YearConnection.Database() == name)
        return YearConnection;
    YearConnection.Disconnect();
    FDM0->ConfigureConnection(YearConnection, name);
    YearConnection.SetApplicationName(QStringLiteral("corvantisen login"));
    YearConnection.Connect();
    return YearConnection;
}

// ---------------------------------------------------------------------------------------
// On show

void TFLogin::FormShow()
{
    // The boxes take Latin characters, so the keyboard is switched for them; done() puts the Farsi
    // layout back however the dialog ends.
    SetEnglishKeyboard();

    // The company grid, for two companies or more, on the active company.
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT count(*) AS N FROM dbo.Company"));
    TmpQuery.Open();
    const int companies = TmpQuery.FieldByName(u"N").AsInteger();
    TmpQuery.Close();
    if (companies >= 2) {
        // The list is read afresh and placed on the active company, so a user who does not touch
        // it logs in without a switch. With fewer than two companies the grid stays hidden, which
        // switchCompany takes as nothing to choose.
        G_Company->show();
        MSCompany.Close();
        MSCompany.Open();
        MSCompany.Locate(u"Co_Id", FDM0->Active_Co_Id);
        G_Company->SyncSelection();
    } else {
        G_Company->hide();
    }

    // The company connection, when closed, takes the installation login again.
    if (FDM1 && !FDM1->MSConnection1.Connected())
        FDM0->ConfigureConnection(FDM1->MSConnection1, FDM0->AcitveDbName);

    // First run: no ordinary user, and the administrator account that company creation
    // made still has its first login name and password.
    bool firstRun = false;
    if (!FDM0->AcitveDbName.isEmpty()) {
        try {
            YearQuery.SetConnection(&yearConnection());
            YearQuery.Close();
            YearQuery.SetSQL(QStringLiteral("SELECT dbo.QX_FirstRunAccount(:Name, :Pass) AS FirstRun"));
            YearQuery.ParamByName(u"Name").SetAsString(ScrambledLoginName(DefaultAdminUser()));
            YearQuery.ParamByName(u"Pass").SetAsString(DefaultAdminPassword());
            YearQuery.Open();
            firstRun = YearQuery.FieldByName(u"FirstRun").AsBoolean();
            YearQuery.Close();
        } catch (const db::Error& e) {
            // A lost connection goes on to guarded and is shown to the user. Other database errors
            // are logged, and the login carries on with empty boxes.
            if (e.IsConnectionFailure())
                throw;
            LogFormError(objectName(), e);  // a hash the server cannot read: no first run
        }
        YearConnection.Disconnect();
    }
    if (firstRun) {
        E_Name_Karbar->setText(DefaultAdminUser());
        E_Pass_Karbar->setText(DefaultAdminPassword());
        B_Vorod->setFocus();
    } else {
        clearBoxes();
        E_Name_Karbar->setFocus();
    }
}

// ---------------------------------------------------------------------------------------
// Login

bool TFLogin::CheckLoginFields()
{
    if (E_Name_Karbar->text().trimmed().isEmpty()) {
        ShowMsg(kLoginMsgNoName);
        E_Name_Karbar->setFocus();
        return false;
    }
    if (E_Pass_Karbar->text().trimmed().isEmpty()) {
        ShowMsg(kLoginMsgNoPassword);
        E_Pass_Karbar->setFocus();
        return false;
    }
    return true;
}

void TFLogin::Fdm0DbConnection(int coId, int yearId) { FDM0->ReadActiveCoProp(coId, yearId); }

// Closes and reopens the contents of the same FDM1 object, so pointers to the module stay good.
// Call it after Fdm0DbConnection when the company changes, since the module opens for the company
// FDM0 holds.
void TFLogin::Fdm1DbConnection()
{
    FDM1->DataModuleDestroy();
    FDM1->DataModuleCreate();
}

void TFLogin::Fdm2DbConnection()
{
    if (!FDM2)
        return;
    FDM2->DataModuleDestroy();
    FDM2->DataModuleCreate();
}

// True means the login may go on, either because there was nothing to switch or because the chosen
// company is open. False means it could not be opened, and the attempt ends there. With company 3
// active and row 3 selected, it returns true and no connection is touched.
bool TFLogin::switchCompany()
{
    if (G_Company->isHidden() || !MSCompany.Active() || MSCompany.IsEmpty())
        return true;
    const int coId = MSCompany.FieldByName(u"Co_Id").AsInteger();
    if (coId == FDM0->Active_Co_Id)
        return true;
    const int yearId = MSCompany.FieldByName(u"Year_Id").AsInteger();
    // The company is switched for this program before the user is known; the master's
    // active company is written only once the login has succeeded. The session of the
    // other company is over: the master and the company connection open as the
    // installation login.
    YearConnection.Disconnect();
    ClearSession();
    // Stays set for the rest of this dialog, so if the password is wrong now, a later good attempt
    // still writes the active company in completeLogin.
    companySwitched_ = true;
    // Once a login has taken place, the master connection may belong to the previous user. Empty
    // name and password put it back on the installation login before the other company is read.
    if (!FDM0->BeforeLogin())
        FDM0->ConnectMasterAs(QString(), QString());
    Fdm0DbConnection(coId, yearId);
    Fdm1DbConnection();
    Fdm2DbConnection();
    if (LoginHooks().ShowCompany)
        LoginHooks().ShowCompany(FDM0->MainLogo);
    // The hook has had the logo by now; until a company is read again, MainLogo is a null image.
    FDM0->MainLogo = QImage();
    return !FDM0->AcitveDbName.isEmpty() && FDM1->MSConnection1.Connected();
}

// Returns the server's verdict with the user's code, login role and count of wrong passwords;
// B_VorodClick interprets the result codes. If the query gives no row, the struct keeps its
// defaults.
TFLogin::ServerLogin TFLogin::serverLogin(const QString& scrambledName, const QString& password,
                                          const QString& serverPassword)
{
    // The server checks the password against the user's hash, counts a wrong one, and
    // only for the right one gives the user's login the new password (as its verifier).
    db::Connection& y = yearConnection();
    // The new server password is not sent in this query, just its verifier. The plain text stays
    // here for connectAsUser and ConnectMasterAs, which log in with it a moment later.
    const QString verifier = y.PasswordVerifier(QString(), serverPassword);
    const db::Result r = y.Execute(
        QStringLiteral("SELECT Result, User_code, LoginRole, Failures FROM dbo.QX_Login($1, $2, $3)"),
        {scrambledName, password, verifier});
    ServerLogin l;
    if (r.rows.isEmpty())
        return l;
    const QVariantList& row = r.rows.first();
    // The columns are read by position, so their order in the SELECT and these indexes must change
    // together.
    l.result = row.at(0).toInt();
    l.code = row.at(1).toString().trimmed();
    l.role = row.at(2).toString();
    l.failures = row.at(3).toInt();
    return l;
}

// Must run before connectAsUser drops the old company connection: a closed backend can stay in
// pg_stat_activity for a moment and, with its pid no longer known here, would count as another
// session.
bool TFLogin::hasOtherSession(const QString& role)
{
    // Sessions of the user's login on the year database other than this program's own
    // company connection (still open after a failed attempt of this dialog).
    const db::Connection& own = FDM1->MSConnection1;
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT count(*) AS N FROM pg_catalog.pg_stat_activity\n"
                                   "WHERE usename = :Login AND datname = :Db AND pid <> :Own"));
    TmpQuery.ParamByName(u"Login").SetAsString(role);
    TmpQuery.ParamByName(u"Db").SetAsString(FDM0->AcitveDbName.trimmed().toLower());
    // No listed backend has pid 0, so with the company connection closed the condition excludes
    // nothing.
    TmpQuery.ParamByName(u"Own").SetAsInteger(own.Connected() ? own.ServerPid() : 0);
    TmpQuery.Open();
    const bool other = TmpQuery.FieldByName(u"N").AsInteger() > 0;
    TmpQuery.Close();
    return other;
}

// Reopens the company connection, as the user's role under auServer and otherwise with the
// installation login that ConfigureConnection set. False means the connection failed and was
// logged; a server error that is not a connection failure is thrown on. Either way the connection
// is left closed.
bool TFLogin::connectAsUser(const QString& role, const QString& serverPassword)
{
    db::Connection& c = FDM1->MSConnection1;
    c.Disconnect();
    FDM0->ConfigureConnection(c, FDM0->AcitveDbName);
    if (FDM0->Authenticate_Type == u"auServer") {
        c.SetUsername(role);
        c.SetPassword(serverPassword);
    }
    try {
        c.Connect();
    } catch (const db::Error& e) {
        c.Disconnect();
        if (!e.IsConnectionFailure() && e.IsServerError())
            throw;
        LogFormError(objectName(), e);
        return false;
    }
    return true;
}

// Ends a server session by its pid, where 0 means there is none. The call waits up to
// kTerminateWaitMs for the session to go, and its answer is not read, so the program continues
// after the wait in either case.
void TFLogin::KillUserSession(int spid)
{
    if (spid == 0)
        return;
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT pg_catalog.pg_terminate_backend(:Pid, :Wait)"));
    TmpQuery.ParamByName(u"Pid").SetAsInteger(spid);
    TmpQuery.ParamByName(u"Wait").SetAsInteger(kTerminateWaitMs);
    TmpQuery.Open();
    TmpQuery.Close();
    // The program's own connection of that session is of no use any more.
    if (FDM1 && FDM1->MSConnection1.Connected() && FDM1->MSConnection1.ServerPid() == spid)
        FDM1->MSConnection1.Disconnect();
}

// Counts attempts that failed before the server accepted the name, and ends the program at the
// third. Two unknown names followed by an unexpected result code make three. Callers pass false
// when they have already shown a message of their own.
void TFLogin::nameFailure(bool showMessage)
{
    if (showMessage)
        ShowMsg(kLoginMsgWrongName);
    clearBoxes();
    E_Name_Karbar->setFocus();
    ++ErrName;
    if (ErrName >= 3) {
        AskMsg(kLoginMsgNameLockout, mtWarning, {mbOK});
        terminateApplication();
    }
}

void TFLogin::passwordFailure(int failures)
{
    // The server has counted it, and made the user inactive at the fourth.
    ShowMsg(kLoginMsgWrongPassword);
    E_Pass_Karbar->clear();
    E_Pass_Karbar->setFocus();
    // The server's count replaces the local one, so failures from earlier runs of the program
    // weigh too: a count of 3 shows the warning, and 4 or more ends the program. The name is left
    // in its box so that just the password is typed again.
    ErrPass = qint16(failures);
    if (ErrPass == 3) {
        AskMsg(kLoginMsgPassWarn1 + E_Name_Karbar->text().trimmed() + QStringLiteral(" !!! ") + QStringLiteral("\n\r")
                   + kLoginMsgPassWarn2 + QStringLiteral("\r\n") + kLoginMsgPassWarn3,
               mtWarning, {mbOK});
    } else if (ErrPass >= 4) {
        AskMsg(kLoginMsgDeactivated, mtError, {mbOK});
        terminateApplication();
    }
}

namespace {
// Gives the shared users table when FDM2 exists, otherwise a query of the same rows on the company
// connection. A further field read in CheckUserAccessWindow or completeLogin must be present in
// both sources.
db::DataSet& usersTable(db::Query& fallback)
{
    if (FDM2)
        return FDM2->TUsers;
    fallback.SetConnection(&FDM1->MSConnection1);
    fallback.SetSQL(QStringLiteral("SELECT User_code, User_Name, User_famil, Gw_Code, User_Active, CU_MaxValueToConfirm FROM dbo.Users\n"
                                "WHERE User_IsDelete = false ORDER BY User_code"));
    return fallback;
}
} // namespace

// Checks the user once more through the company connection just opened: his row must be found and
// active, his group must exist, and today must lie in the group's window. On success the users
// table is left standing on his row, which completeLogin reads.
bool TFLogin::CheckUserAccessWindow(const QString& scrambledName)
{
    db::DataSet& users = usersTable(MSQuery1);
    users.Close();
    users.Open();
    if (!users.Locate(u"User_Name", scrambledName))
        return false;
    auto refuse = [this](const QString& message) {
        ShowMsg(message);
        clearBoxes();
        E_Name_Karbar->setFocus();
        return false;
    };
    if (!users.FieldByName(u"User_Active").AsBoolean())
        return refuse(kLoginMsgInactive);
    const QString group = users.FieldByName(u"Gw_Code").AsString().trimmed();
    const db::Result g = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT GW_STARTDATE, GW_ENDDATE FROM dbo.GroupWorks WHERE GW_Code = $1"), {group});
    if (g.rows.isEmpty())
        return refuse(kLoginMsgNoGroup);
    if (group == kManagersGroup)
        return true;
    // Today is taken at midnight and both ends count. With a window from 1 March to 31 March, both
    // at midnight, a login at 18:00 on 31 March passes and one on 1 April is refused. A missing
    // start or end date is not valid and refuses too.
    const QDateTime today(sys::Clock::Today(), QTime(0, 0));
    const QDateTime start = g.rows.first().at(0).toDateTime(), end = g.rows.first().at(1).toDateTime();
    if (start.isValid() && end.isValid() && start <= today && today <= end)
        return true;
    return refuse(kLoginMsgOutsideWindow);
}

void TFLogin::LoadUserVisibility()
{
    TSession s = Session();
    // These point into the local copy, so nothing reaches the session until SetSession. Their
    // order is that of the columns in the KeyList query below.
    QString* lists[] = {&s.VisAnbar, &s.VisBank, &s.VisSandogh, &s.VisHazineh, &s.VisDaramad};
    if (Installation().BusinessKind == 0 || Installation().BusinessKind == 1) {
        for (QString* v : {&s.VisGuys, &s.VisKala, &s.VisAcc})
            *v = QStringLiteral("ALL");
        for (QString* v : lists)
            *v = QStringLiteral("ALL");
        SetSession(s);
        return;
    }
    // Business kinds other than 0 and 1 see restricted lists: these three carry the user's code,
    // and the five others carry what the server returns.
    s.VisGuys = s.VisKala = s.VisAcc = s.UserCode;
    // The lists as the server applies them to this session (dbo.KeyList: the user's own).
    const db::Result r = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT dbo.KeyList('Vi_Anbar', $1), dbo.KeyList('Vi_Bank', $1), dbo.KeyList('Vi_Sandogh', $1), "
                       "dbo.KeyList('Vi_Hazineh', $1), dbo.KeyList('Vi_Daramad', $1)"),
        {s.UserCode});
    for (int i = 0; i < 5; ++i)
        *lists[i] = r.rows.isEmpty() ? QString() : r.rows.first().at(i).toString();
    SetSession(s);
}

// An empty Group_Access leaves the user panel and the group's rights unset, but the visibility
// lists are loaded all the same. Run it after SetSession, since LoadUserVisibility takes the
// user's code from the session.
void TFLogin::Login(const QString& Gw_Code, const QString& famil_karbar)
{
    bool hasRights = false;
    if (FDM2) {
        db::Table& t = FDM2->TGroup_Access;
        t.Reopen();
        hasRights = !t.IsEmpty();
    } else {
        hasRights = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Group_Access)")).toBool();
    }
    if (hasRights) {
        SetSessionValue(&TSession::UserFamily, famil_karbar);
        if (LoginHooks().ShowUserPanel)
            LoginHooks().ShowUserPanel(kLoginUserPanel + famil_karbar);
        if (LoginHooks().SetGroupAccess)
            LoginHooks().SetGroupAccess(Gw_Code);
    }
    LoadUserVisibility();
}

void TFLogin::writeActiveCompany()
{
    if (!IsServerSideRole())
        return;
    // Only the user's own company (the master connection is his login's).
    FDM0->MDB_Connection.Execute(QStringLiteral("SELECT dbo.Set_ActiveCompany($1)"), {FDM0->Active_Co_Id});
}

// Turns an accepted user into the running session. The master connection must be his before the
// session is stored and the active company written; the dialog closes before the modules open, and
// the rest still runs to its end before the dialog object goes away.
void TFLogin::completeLogin(const QString& code, const QString& role, const QString& serverPassword)
{
    db::DataSet& users = usersTable(MSQuery1);  // CheckUserAccessWindow left the user's row current
    const QString gw = users.FieldByName(u"Gw_Code").AsString().trimmed();
    const QString family = users.FieldByName(u"User_famil").AsString();
    const QString current = users.FieldByName(u"User_code").AsString().trimmed();
    const Currency maxValue = users.FieldByName(u"CU_MaxValueToConfirm").AsCurrency();
    // From here the session works with the user's rights: the master connection is his own
    // login's too.
    try {
        FDM0->ConnectMasterAs(role, serverPassword);
    } catch (const db::Error& e) {
        if (!e.IsConnectionFailure() && e.IsServerError())
            throw;
        LogFormError(objectName(), e);
        // The master connection goes back to the installation login because the next attempt needs
        // it, for instance in hasOtherSession.
        FDM0->ConnectMasterAs(QString(), QString());
        ShowMsg(kLoginMsgConnectRefused);
        nameFailure(false);
        return;
    }
    TSession session;
    session.UserCode = code;
    session.UserLoginName = role;
    session.UserLoginPassword = serverPassword;
    session.UserSpid = spid_;
    session.CurrentUserCode = current;
    session.MaxValueToConfirm = maxValue;
    SetSession(session);
    const QString edition = Edition();
    if ((edition == u"CORVANTISEN" || edition == u"BRANCH") && LoginHooks().ShowBackground)
        LoginHooks().ShowBackground(Session().CurrentUserCode != u"5000" && Session().CurrentUserCode != u"4999");
    Login(gw, family);
    SetFarsiKeyboard();
    WriteAppRegValue(rkDate, QStringLiteral("LastDateOfRunApp"), sys::Clock::Now());
    if (companySwitched_)
        writeActiveCompany();
    done(mrOk);
    // After a lock the modules are open already, on the company connection that is now
    // this user's: their tables are read again, and nothing of the session's start runs
    // again (the clean-up would take the open screens' temporary documents).
    if (!FDM1->BeforeLogin()) {
        FDM1->ConnectFDM1DataSet();
        if (FDM2)
            FDM2->ConnectFDM2DataSet();
        return;
    }
    // The first login on this company: its data modules open as the user (the shared
    // tables, the options, the automatic backup, the clean-up, the catalogue).
    Fdm1DbConnection();
    // The modules have just been rebuilt, so the pid is read again: the session should name the
    // backend connected now, not the one B_VorodClick noted.
    if (FDM1->MSConnection1.Connected())
        SetSessionValue(&TSession::UserSpid, FDM1->MSConnection1.ServerPid());
    Fdm2DbConnection();
    if (FDM_Ravudu)
        FDM_Ravudu->DataModuleCreate();
    // Comes last, when the modules are open, and is not reached by a login after a lock, which has
    // returned above.
    if (LoginHooks().SessionOpened)
        LoginHooks().SessionOpened();
}

void TFLogin::B_VorodClick()
{
    // Closes the year connection on every way out of the handler, early returns and exceptions
    // included.
    struct CloseYear {
        db::Connection& c;
        ~CloseYear() { c.Disconnect(); }
    } closeYear{YearConnection};

    if (!CheckLoginFields())
        return;
    if (!switchCompany())
        return;
    const QString scrambled = ScrambledLoginName(E_Name_Karbar->text());
    // The user's server login gets a new password at every login, made here and known
    // only to this program while the session lasts.
    const QString serverPassword = localsrv::LocalServer::GeneratePassword(32);
    const ServerLogin l = serverLogin(scrambled, E_Pass_Karbar->text().trimmed(), serverPassword);
    // Result 1 means accepted, -1 an unknown name, -2 a wrong password and -3 a user made inactive
    // by wrong passwords. Codes -4 to -7 refuse a known user, and anything else is treated as a
    // refused connection.
    if (l.result == -1) {
        nameFailure(true);
        return;
    }
    if (l.result == -2 || l.result == -3) {
        ErrName = 0;
        // For -3 the count is raised to at least 4, so passwordFailure takes its deactivated
        // branch even if the server reports less: max(0, 4) is 4, while max(6, 4) stays 6.
        passwordFailure(l.result == -3 ? std::max(l.failures, 4) : l.failures);
        return;
    }
    // The server refuses an inactive user, a group that is missing or outside its time
    // window, and the administrator while he waits after wrong passwords.
    if (l.result == -4 || l.result == -5 || l.result == -6 || l.result == -7) {
        // The name was known, so the count of wrong names starts over, and the refusal itself is
        // not counted.
        ErrName = 0;
        ShowMsg(l.result == -4   ? kLoginMsgInactive
                : l.result == -5 ? kLoginMsgOutsideWindow
                : l.result == -6 ? kLoginMsgNoGroup
                                 : kLoginMsgWait);
        clearBoxes();
        E_Name_Karbar->setFocus();
        return;
    }
    if (l.result != 1) {
        ShowMsg(kLoginMsgConnectRefused);
        nameFailure(false);
        return;
    }
    ErrName = 0;
    if (hasOtherSession(l.role)) {
        AskMsg(kLoginMsgSecondSession, mtError, {mbOK});
        terminateApplication();
        return;
    }
    if (!connectAsUser(l.role, serverPassword)) {
        ShowMsg(kLoginMsgConnectRefused);
        nameFailure(false);
        return;
    }
    // Taken now because completeLogin stores it in the session. If the check below refuses the
    // user, the company connection stays open, and hasOtherSession leaves it out at the next try.
    spid_ = FDM1->MSConnection1.ServerPid();
    if (!CheckUserAccessWindow(scrambled))
        return;
    completeLogin(l.code, l.role, serverPassword);
}

// Returns true after a completed login. On false the exit is just requested from the event loop
// and the code after this call still runs, so the caller must test the result and open nothing.
bool RunLogin(QWidget* owner)
{
    TFLogin f(owner);
    f.PageControl->setCurrentWidget(f.Tb_Login);
    const bool ok = ui::ExecModal(f) == mrOk;
    if (!ok)
        QCoreApplication::exit(0);  // the login's own cancel ends the program
    return ok;
}
