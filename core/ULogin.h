#pragma once
// TFLogin: the login dialog. It may switch the active company, finds the user by his
// scrambled login name, makes sure the user has a server login of his own, refuses a
// second session of the same user on the year database, reconnects the company connection
// as that user, checks the password against the server's hash, counts failures (and locks
// out), checks the user's group and its date window, fills the session state
// (core/USession.h), and opens the master connection and the data modules as the user. The dialog ends with OK only
// after a complete login; any other end of it ends the program.
//
// Connections: the master connection FDM0->MDB_Connection for the company list and the
// server's sessions (the installation login's until a user logs in, then the user's own);
// the company connection FDM1->MSConnection1, which becomes the user's own; and a
// connection of the dialog's own to the active year database as the installation login
// (YearConnection), for the login's server functions (the password check, the lock-out,
// the user's server login, the first-run check). It is closed whenever a login attempt
// ends. After a login the master connection and the company's data modules are opened
// again as the user: the installation login reads nothing of the company.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace grid {
class GridView;
}

// What the login asks of the folders built after core; the main window's folder fills
// these at start-up. An empty hook is skipped.
struct TLoginHooks {
    // Loads the rights record and the group switches for the group (shell's SetGroupAccess).
    std::function<void(const QString& gwCode)> SetGroupAccess;
    // The main window's status bar panel 2.
    std::function<void(const QString& text)> ShowUserPanel;
    // The main window's background picture, shown or hidden.
    std::function<void(bool visible)> ShowBackground;
    // After a company switch: the main window's SetCompanyProp, then its logo takes the
    // picture (the login frees FDM0->MainLogo afterwards).
    std::function<void(const QImage& logo)> ShowCompany;
    // After a login, once the company's data modules are open as the user: what the later
    // folders open with his rights (the branch module, the main window's menu options).
    std::function<void()> SessionOpened;
};
TLoginHooks& LoginHooks();

inline const QString kLoginMsgNoName =
    QStringLiteral("نام کاربر وارد کنيد");
inline const QString kLoginMsgNoPassword =
    QStringLiteral("رمز ورود کاربر وارد کنيد");
inline const QString kLoginMsgInactive =
    QStringLiteral("کاربر محترم شما در حال حاضر در سيستم به صورت غير فعال معرفي شده ايد!!!");
inline const QString kLoginMsgNoGroup =
    QStringLiteral("کاربر محترم ، شما به هيچ قسمت از برنامه دسترسي نداريد!!!");
inline const QString kLoginMsgOutsideWindow =
    QStringLiteral("کاربر محترم شما در حال حاضر شرايط استفاده از برنامه را دارا نمي باشيد!!!");
inline const QString kLoginMsgSecondSession =
    QStringLiteral("اخطار!!!\r\nهم اكنون كاربر ديگري با نام كاربري و كلمه عبور شما به سيستم وارد شده است.\r\nامكان ورود به سيستم با اين نام كاربري براي شما وجود ندارد.");
inline const QString kLoginMsgConnectRefused =
    QStringLiteral("اطلاعات داده شده براي اتصال به پايگاه داده معتبر نمي باشد");
inline const QString kLoginMsgWrongName =
    QStringLiteral("اطلاعات داده شده اشتباه مي باشد!!!");
inline const QString kLoginMsgNameLockout =
    QStringLiteral("سعي بر ورود غير مجاز به سيستم!\n\rدر صورتي که مجدداً سعي نماييد به صورت غير مجاز به سيستم دسترسي پيدا نماييد\r\nنرم افزار غير فعال گشته و براي فعال سازي مجدد بايد از متخصصين شرکت کمک بگيريد");
inline const QString kLoginMsgWrongPassword =
    QStringLiteral("رمز عبور وارد شده اشتباه مي باشد!!");
inline const QString kLoginMsgPassWarn1 =
    QStringLiteral("سعي بر ورود غير مجاز به سيستم با نام کاربري  ");
inline const QString kLoginMsgPassWarn2 =
    QStringLiteral("در صورتي که مجدداً سعي نماييد به صورت غير مجاز به سيستم دسترسي پيدا نماييد");
inline const QString kLoginMsgPassWarn3 =
    QStringLiteral("کد کاربري مورد نطر غير فعال گشته و امکان فعال سازي مجدد تنها توسط مدير نرم افرار وجود دارد");
inline const QString kLoginMsgDeactivated =
    QStringLiteral("کد کاربري شما عير فعال شد");
// The built-in administrator is never made inactive by wrong passwords: after the fourth in
// a row he waits a little longer at each (the server says how long is left by refusing).
inline const QString kLoginMsgWait =
    QStringLiteral("به دليل ورود چند رمز عبور اشتباه، چند لحظه بعد دوباره سعي نماييد");
inline const QString kLoginCaption =
    QStringLiteral("ورود اطلاعات کاربر");
inline const QString kLoginUserPanel =
    QStringLiteral("نام کاربر: ");

class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(QWidget* owner = nullptr);
    ~TFLogin() override;

    QTabWidget* PageControl;
    QWidget* Tb_Login;
    QLabel* Image1;
    grid::GridView* G_Company;
    QLineEdit* E_Name_Karbar;
    QLineEdit* E_Pass_Karbar;
    QPushButton* B_Vorod;
    QPushButton* B_KHoroj;

    db::Query MSCompany;   // master: one row per company with its latest year
    db::Query TmpQuery;    // master scratch
    db::Query MSQuery1;    // company connection (the user's own after step 7)
    db::Connection YearConnection;
    db::Query YearQuery;

    // Failed name attempts in this dialog, and the wrong passwords in a row of the last
    // user tried, as the server counts them (dbo.QX_Login): restarting the program or
    // typing another name does not start that count again, only a right password does.
    qint16 ErrName = 0;
    qint16 ErrPass = 0;

    // On showing: English keyboard, the company grid, the company connection's login, the
    // first-run fill of the boxes.
    void FormShow();
    // The login itself. Database errors other than the ones it answers propagate.
    void B_VorodClick();
    // Ends the program at once.
    void B_KHorojClick();

    void Login(const QString& Gw_Code, const QString& famil_karbar);
    void LoadUserVisibility();
    bool CheckLoginFields();
    // Finds the user's row (deleted users left out) by his stored name and checks that he
    // is active, that his group exists and that today lies in the group's dates (any day
    // for the managers' group "70000"). On true the row stays current in the users table.
    bool CheckUserAccessWindow(const QString& scrambledName);
    // Ends the server session (nothing for 0).
    void KillUserSession(int spid);
    void Fdm0DbConnection(int coId, int yearId);
    void Fdm1DbConnection();
    void Fdm2DbConnection();

    // The dialog has asked the program to end.
    bool Terminated() const { return terminated_; }
    // Characters the name and password boxes accept.
    static bool IsLoginBoxChar(QChar c);

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool switchCompany();
    db::Connection& yearConnection();
    struct ServerLogin {
        int result = 0;       // dbo.QX_Login's result
        QString code, role;   // the user code; his server login (result 1)
        int failures = 0;     // wrong passwords in a row
    };
    ServerLogin serverLogin(const QString& scrambledName, const QString& password, const QString& serverPassword);
    bool hasOtherSession(const QString& role);
    bool connectAsUser(const QString& role, const QString& serverPassword);
    void completeLogin(const QString& code, const QString& role, const QString& serverPassword);
    void nameFailure(bool showMessage);
    void passwordFailure(int failures);
    void clearBoxes();
    void writeActiveCompany();
    void terminateApplication();
    void guarded(void (TFLogin::*handler)());

    int spid_ = 0;
    bool companySwitched_ = false;
    bool terminated_ = false;
};

// Shows the login modally with the owner as its parent; true when a user logged in. Any
// other end has asked the program to end (RequestTerminate and the event loop's end).
bool RunLogin(QWidget* owner);
