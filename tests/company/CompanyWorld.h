#pragma once
// The company world every test that needs a company starts from: a master database with
// company 1 and a company (fiscal-year) database, fresh copies of the templates, the data
// modules on them, and, when asked, a logged-in user with chosen rights, option values and
// a seeded chart of accounts. Every program-wide value the world touches is put back when
// it goes.
//
//   qxtest::CompanyWorld w(QStringLiteral("groups"));
//   w.LoggedIn(QStringLiteral("5001"), {"F_Guys", "F_FO_Access.FA_New"}).Chart();
//
// Three starts:
//   Connected   FDM0 and FDM1 connected straight to the copies (the company options that a
//               connection loads are not loaded); the error log goes to the world's folder.
//   Registered  the company's year database named like a real one and registered as
//               company 1's active year, the server INI pointing at the test server (the
//               installation login), and FDM0 made by its own start (DataModuleCreate),
//               before any login; FDM1 is the test's.
//   SignedIn    registered, and then user "5000" logged in on the server as the login
//               does it (SignedIn("5000")): his own login's password known to the session,
//               the master connection his, so that an FDM1 the test creates opens as him.

#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UGlobals.h"
#include "core/USession.h"
#include "core/UDM1Fwd.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "platform/db/Error.h"
#include "tests/support/TestDb.h"

#include <QStringList>
#include <QWidget>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <functional>
#include <initializer_list>
#include <memory>

namespace qxtest {

// The program-wide objects by their type: the one in effect and its replacement.
template <class S>
const S& Current();
template <>
inline const TCompanyOptions& Current<TCompanyOptions>() { return CompanyOptions(); }
template <>
inline const TRetailOptions& Current<TRetailOptions>() { return RetailOptions(); }
template <>
inline const TAppPaths& Current<TAppPaths>() { return AppPaths(); }
template <>
inline const TInstallation& Current<TInstallation>() { return Installation(); }
template <>
inline const TSession& Current<TSession>() { return Session(); }
inline void Replace(const TCompanyOptions& o) { SetCompanyOptions(o); }
inline void Replace(const TRetailOptions& o) { SetRetailOptions(o); }
inline void Replace(const TAppPaths& p) { SetAppPaths(p); }
inline void Replace(const TInstallation& i) { SetInstallation(i); }
inline void Replace(const TSession& s) { SetSession(s); }

// Puts one program-wide value back as it was when the keeper was made: a variable, or a
// field of one of the program-wide objects (Kept<bool> k(&TInstallation::BranchMode)).
template <class T>
class Kept {
public:
    explicit Kept(T& value) : restore_([&value, saved = value] { value = saved; }) {}
    template <class S>
    explicit Kept(T S::*field)
        : restore_([field, saved = Current<S>().*field] {
              S s = Current<S>();
              s.*field = saved;
              Replace(s);
          })
    {
    }
    ~Kept() { restore_(); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

private:
    std::function<void()> restore_;
};

// Puts the session back as it was: the user codes, the user's server login, the
// visibility lists, the rights record, the group switches.
class KeptSession {
public:
    KeptSession();
    ~KeptSession();
    KeptSession(const KeptSession&) = delete;
    KeptSession& operator=(const KeptSession&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// While it lives, the program's server-computer path (TFDM0::ConfigureServerAdmin) is the
// test cluster's superuser: what an embedded server's socket gives a server-side
// installation.
class ServerAdminPath {
public:
    ServerAdminPath();
    ~ServerAdminPath();
    ServerAdminPath(const ServerAdminPath&) = delete;
    ServerAdminPath& operator=(const ServerAdminPath&) = delete;

private:
    std::function<bool(db::Connection&, const QString&)> saved_;
};

// While it lives, the company's grid style is a house style, as for a company that chose
// one (screens take it at their first showing); the style in effect before comes back when
// it goes.
class HouseGridStyle {
public:
    HouseGridStyle();
    ~HouseGridStyle();
    HouseGridStyle(const HouseGridStyle&) = delete;
    HouseGridStyle& operator=(const HouseGridStyle&) = delete;

private:
    const grid::GridStyleSheet* saved_;
};

// The grids of a window that do not show the company's grid style, by object name: none
// when every grid took it.
QStringList UnstyledGrids(const QWidget& w);

// Opens the time window of the user's group from yesterday for a year when it has none:
// the server admits a user outside the managers' group only within his group's window, and
// the tests' groups are made without one.
void OpenGroupWindow(db::Connection& year, const QString& userCode);

// The values of one field of every row of a dataset, its current row kept.
QStringList Column(db::DataSet& d, const char16_t* field);

// The year database a registered world uses: company name, "_", year.
QString YearDbName(const QString& tag);
// Points the server INI at the test server with the installation role given.
void PointIniAtTestServer(const QString& role, const QString& branchKind = {});

class CompanyWorld {
public:
    enum class Start { Connected, Registered, SignedIn };

    explicit CompanyWorld(const QString& tag, Start start = Start::Connected,
                          const QString& role = QStringLiteral("NetworkServer"));
    ~CompanyWorld();
    CompanyWorld(const CompanyWorld&) = delete;
    CompanyWorld& operator=(const CompanyWorld&) = delete;

    // The user logged in (UserCode and CurrentUserCode) with exactly the rights named: an
    // entry alone ("F_Guys", "FSanad", "F_TransKala") grants all of it, an entry and a
    // member ("F_FO_Access.FA_New") that member. Nothing else is granted.
    CompanyWorld& LoggedIn(const QString& userCode, std::initializer_list<const char*> rights = {});
    // The user's own server login, as his login makes it: the world gives the user a
    // password of its own (and a login name when he has none) and logs him in through
    // dbo.QX_Login. A connection of that login to `database` (the year database when empty).
    std::unique_ptr<db::Connection> UserConnection(const QString& userCode, const QString& database = {});
    // The user logged in on the server, as after his login: UserCode, CurrentUserCode,
    // UserLoginName and its password are his. In a connected world FDM1's connection
    // (co()) becomes his login, so that the server holds what the screens write to his
    // group's rights; in a registered world FDM0's master connection becomes his, so that
    // the data modules the test creates afterwards open as him. year() and yearValue()
    // still run as the superuser. SignedOut() goes back (a connected world).
    CompanyWorld& SignedIn(const QString& userCode);
    CompanyWorld& SignedOut();
    // Sets columns of the company's Options row ("VisUserIsActive = true").
    CompanyWorld& Option(const QString& assignments);
    // The payment gateway `rowId` (Bank_EPayment) of a bank of the tests' own, with the
    // password `password` (stored by the server in its form): the row PGetWayActiveID names
    // for the payment links' senders.
    CompanyWorld& Gateway(int rowId, const QString& password);
    // A small chart of accounts, and every posting account of AutoCode and AutoHesab set to
    // one of its accounts (or cleared, so that the posting-account checks refuse).
    CompanyWorld& Chart(bool postingAccounts = true);

    TestDatabases dbs;
    QString yearDb;     // the company (year) database
    TFDM0 dm0;          // FDM0 while the world lives
    std::unique_ptr<TFDM1> dm1_;
    TFDM1& dm1;         // FDM1 while a connected world lives
    QTemporaryDir tmp;  // the world's own folder

    // The company connection of a connected world: FDM1's.
    db::Connection& co();
    // Runs on the year database as the superuser: through FDM1's connection (connected;
    // the world's own connection while signed in), or through a connection made for the
    // call and closed after it, so that a registered world keeps no session of its own
    // there.
    void year(const QString& sql);
    QVariant yearValue(const QString& sql);
    void master(const QString& sql) { dbs.Master().ExecSQL(sql); }
    QVariant masterValue(const QString& sql) { return dbs.Master().ExecScalar(sql); }
    // A connection of the test's own to the year database (a second session there).
    std::unique_ptr<db::Connection> yearConnection();
    // A session of its own on the year database as the company's user `code` (four
    // digits, made here) through his own server login, as the login makes it; his group
    // holds exactly the access codes given ("201601"); his visibility lists are "ALL". What the server checks of a user
    // (dbo.RequireRight, the grants) is tried on it. Close it before the world goes.
    std::unique_ptr<db::Connection> UserSession(const QString& code, const QStringList& accessCodes = {});
    // The error log's text so far.
    QString log() const;

private:
    struct ServerLogin {
        QString role, password;
    };
    ServerLogin serverLogin(const QString& userCode);
    Start start_;
    bool signedIn_ = false;
    Kept<TFDM0*> fdm0_{FDM0};
    Kept<TFDM1*> fdm1_{FDM1};
    Kept<TFDM2*> fdm2_{FDM2};
    Kept<TInstallRole> role_{&TInstallation::InstallRole};
    Kept<int> businessKind_{&TInstallation::BusinessKind};
    KeptSession session_;
    ServerAdminPath adminPath_;
    QString previousLog_;
    QString previousTmp_;   // TmpPath before the world
};

inline constexpr CompanyWorld::Start Registered = CompanyWorld::Start::Registered;
inline constexpr CompanyWorld::Start SignedIn = CompanyWorld::Start::SignedIn;

// The SQLSTATE a statement fails with on connection c ("42501" a right refused), empty when
// it runs.
inline QString SqlStateOf(db::Connection& c, const QString& sql)
{
    try {
        c.ExecSQL(sql);
    } catch (const db::Error& e) {
        return e.SqlState();
    }
    return {};
}

// The database's invariant checks (the dbo._Check…() functions: balanced vouchers, the
// documents' articles, the stock ledger…) named in `checks`, run through `value` (a test's
// one-value statement): each check that returns rows as "name: rows", one a line; empty
// when every one holds. `where` narrows the rows counted (a condition on `c`, the row).
QString FailedChecks(const std::function<QString(const QString&)>& value, std::initializer_list<const char*> checks,
                     const QString& where = {});

// A statement run by a second session of a world's year database, from a thread of its
// own, for tests of two sessions on the same rows: it starts at once; WaitsForLock tells
// (watching through `watcher`, up to about 20 seconds) whether it came to wait for a lock;
// Finish waits for its end. The destructor finishes it too.
class SecondSession {
public:
    SecondSession(CompanyWorld& world, const QString& sql);
    ~SecondSession();
    SecondSession(const SecondSession&) = delete;
    SecondSession& operator=(const SecondSession&) = delete;
    bool WaitsForLock(db::Connection& watcher);
    void Finish();
    // The statement's first value, or the server's message of its error.
    QVariant Result() const { return result_; }
    QString Error() const { return error_; }

private:
    std::atomic<int> pid_{0};
    QVariant result_;
    QString error_;
    std::thread thread_;
};

} // namespace qxtest
