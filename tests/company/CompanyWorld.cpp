/*
 * Builds a company's databases, data modules and session for a test, and undoes the changes when
 * the test ends. The constructor either connects both modules straight to the database copies, or
 * renames the company copy, registers it as a fiscal year and lets the master module start by
 * itself. SignedIn and UserConnection get a server login through serverLogin, while LoggedIn only
 * fills the session and the rights record in memory. The keepers snapshot program-wide values when
 * they are made and write them back in their destructors, so nesting order matters. Year and
 * yearValue keep to the superuser whoever is signed in, and SecondSession runs a competing
 * statement on a thread of its own.
 */
#include "tests/company/CompanyWorld.h"

#include "core/ErrorLog.h"
#include "core/UGlobals.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/USession.h"
#include "core/UServerIni.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Scripts.h"
#include "platform/grid/GridBase.h"
#include "platform/grid/GridStyle.h"

#include <QAbstractItemView>
#include <QFile>
#include <QThread>
#include <stdexcept>
#include <QSettings>

namespace qxtest {

// ---- Keepers

struct KeptSession::Saved {
    // The default initializers are the snapshot itself: merely constructing Saved copies the four
    // values as they stand at that moment.
    TSession session = Session();
    TAccess access = UserAccess;
    quint8 flags = GroupWorkFlags;
    bool admin = IsAdminGroup;
};

KeptSession::KeptSession() : saved_(std::make_unique<Saved>()) {}

KeptSession::~KeptSession()
{
    // The whole session record is written back, so fields a test set one at a time through
    // SetSessionValue return with it.
    SetSession(saved_->session);
    UserAccess = saved_->access;
    GroupWorkFlags = saved_->flags;
    IsAdminGroup = saved_->admin;
}

// The previous hook is copied in the initializer list, before the body replaces it; the destructor
// puts that copy back.
ServerAdminPath::ServerAdminPath() : saved_(TFDM0::ServerAdminForTests())
{
    TFDM0::ServerAdminForTests() = [](db::Connection& c, const QString& database) {
        Configure(c, database);
        return true;
    };
}

ServerAdminPath::~ServerAdminPath() { TFDM0::ServerAdminForTests() = saved_; }

QStringList Column(db::DataSet& d, const char16_t* field)
{
    QStringList out;
    // Walking the rows moves the cursor, so the record number is noted first. It is gone back to
    // only when positive; otherwise there was no row to return to.
    const int at = d.RecNo();
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(field).AsString();
    if (at > 0)
        d.SetRecNo(at);
    return out;
}

// The name depends on the tag alone: tag "groups" gives "t_test_core_groups_1403". Two registered
// worlds alive together therefore need different tags.
QString YearDbName(const QString& tag) { return QStringLiteral("t_test_core_%1_1403").arg(tag); }

void PointIniAtTestServer(const QString& role, const QString& branchKind)
{
    const auto e = ServerEnv::FromEnvironment();
    // Starting from no file matters because BranchKind is written only when given: a value from an
    // earlier world would otherwise stay in force.
    QFile::remove(ServerIniPath());
    auto ini = OpenServerIniForWriting();
    ini->setValue(QStringLiteral("Install/Role"), role);
    if (!branchKind.isEmpty())
        ini->setValue(QStringLiteral("Install/BranchKind"), branchKind);
    ini->setValue(QStringLiteral("Server/ServerName"), e.host);
    ini->setValue(QStringLiteral("Server/ServerPort"), QString::number(e.port));
    ini->setValue(QStringLiteral("Server/UserName"), e.user);
    ini->setValue(QStringLiteral("Server/Password"), e.password);
    // Writes the values out now, so that whoever opens the file next finds them.
    ini->sync();
}

// ---- The world

db::Connection& CompanyWorld::co() { return dm1.MSConnection1; }

// The keepers are members, so they have taken their snapshots before this body changes anything.
// They are declared after dm0 and dm1_, hence destroyed before them: the global pointers are put
// back while the modules still exist. dm1 refers into dm1_, which must stay declared ahead of it.
CompanyWorld::CompanyWorld(const QString& tag, Start start, const QString& role)
    : dbs(tag), yearDb(dbs.CompanyName()), dm1_(std::make_unique<TFDM1>()), dm1(*dm1_), start_(start),
      previousLog_(ErrorLogPath()), previousTmp_(AppPaths().TmpPath)
{
    // A connected world is complete inside this block and returns from it; what follows is for the
    // two registered starts.
    if (start == Start::Connected) {
        Configure(dm0.MDB_Connection, dbs.MasterName());
        dm0.MDB_Connection.Connect();
        dm0.MDB_Connection.ExecSQL(QStringLiteral("INSERT INTO Company (Co_Id, Co_Name) VALUES (1, 'شرکت آزمایشی')"));
        dm0.Active_Co_Id = 1;
        dm1.FirstTimeExecute = false;
        Configure(dm1.MSConnection1, dbs.CompanyName());
        dm1.MSConnection1.Connect();
        // The global pointers are set only after both connections are open, so code reaching a
        // module through them finds it connected.
        FDM0 = &dm0;
        FDM1 = &dm1;
        SetErrorLogPath(tmp.filePath(QStringLiteral("world.log")));
        // Files the program writes for a moment (a fax's image, say) go to the world's own
        // folder, not to wherever the test was started.
        SetAppPath(&TAppPaths::TmpPath, tmp.path() + u'/');
        return;
    }
    // The test's company copy becomes the year database; the module is to be alone on it.
    yearDb = YearDbName(tag);
    // PostgreSQL refuses to rename a database that has sessions, so the copy's own connection is
    // closed first. From here dbs.Company() is no way to the year's data; yearConnection() is.
    dbs.Company().Disconnect();
    // The target name is fixed by the tag, so a database left under it by an interrupted run would
    // make the rename fail.
    db::DropDatabase(dbs.Admin(), yearDb);
    dbs.Admin().ExecSQL(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(dbs.CompanyName(), yearDb));
    // The year runs from 300 days ago to 60 days ahead, so today falls inside it whenever the test
    // runs. Year 11 is the row both Active_Year columns point at, and its Year_DbNAme must be the
    // name the copy was just given.
    dbs.Master().Execute(QStringLiteral(
        "INSERT INTO Company (Co_Id, Co_Name) VALUES (1, 'شرکت آزمایشی');"
        "INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_DbNAme, Year_BeginDate, Year_LastDate) "
        "  VALUES (11, 1, '1403', '%1', date_trunc('day', localtimestamp) - interval '300 days', "
        "          date_trunc('day', localtimestamp) + interval '60 days');"
        "INSERT INTO Active_Co (Co_Id) VALUES (1);"
        "INSERT INTO Active_Year (Co_Id, A_Year, L_Year) VALUES (1, 11, 11);"
        "INSERT INTO Co_Options (Co_Id) VALUES (1);").arg(yearDb));
    PointIniAtTestServer(role);
    // Holds until the end of the constructor: the master name is replaced for the module's start
    // and the sign-in, then returns to its former value.
    Kept<QString> masterName(TFDM0::MasterDbName);
    TFDM0::MasterDbName = dbs.MasterName();
    dm0.DataModuleCreate();
    FDM0 = &dm0;
    // Comes last because signing in reconnects the master connection of dm0, which must have
    // started by then.
    if (start == Start::SignedIn)
        SignedIn(QStringLiteral("5000"));
}



CompanyWorld::~CompanyWorld()
{
    // This body runs before the members are destroyed, so dbs and its admin connection can still
    // be used for the drop below.
    SetErrorLogPath(previousLog_);
    SetAppPath(&TAppPaths::TmpPath, previousTmp_);
    if (start_ != Start::Connected) {
        FDM0 = nullptr;
        dm0.MDB_Connection.Disconnect();
        // Dropped by yearDb, since the rename took the copy away from the name dbs knows.
        // PostgreSQL does not drop a database in use, so connections handed out by yearConnection,
        // UserConnection or UserSession must be closed by now.
        db::DropDatabase(dbs.Admin(), yearDb);
        QFile::remove(ServerIniPath());
    }
}

CompanyWorld& CompanyWorld::Gateway(int rowId, const QString& password)
{
    // The password is pasted into a quoted SQL literal, so its quotes are doubled: a'b becomes
    // a''b. It is also the last argument filled in below, so a percent sign followed by a digit
    // inside it stays plain text.
    const QString pass = QString(password).replace(u'\'', QStringLiteral("''"));
    // OVERRIDING SYSTEM VALUE lets the caller choose the identity value RowID. Calling again with
    // the same rowId changes only the password.
    year(QStringLiteral("INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('9990', 'درگاه آزمون') ON CONFLICT DO NOTHING;"
                        "INSERT INTO dbo.Bank_EPayment (RowID, B_Code, PayLinkID, Pass) OVERRIDING SYSTEM VALUE "
                        "VALUES (%1, '9990', 'test-%1', '%2') ON CONFLICT (RowID) DO UPDATE SET Pass = EXCLUDED.Pass")
             .arg(rowId)
             .arg(pass));
    return *this;
}

void CompanyWorld::year(const QString& sql)
{
    // In a registered world each call has a connection of its own that closes with the statement,
    // so temporary tables and session settings do not carry over to the next call. In a connected
    // world co() belongs to the user while he is signed in, hence the switch to dbs.Company().
    if (start_ != Start::Connected)
        yearConnection()->ExecSQL(sql);
    else
        (signedIn_ ? dbs.Company() : co()).ExecSQL(sql);
}

QVariant CompanyWorld::yearValue(const QString& sql)
{
    if (start_ != Start::Connected)
        return yearConnection()->ExecScalar(sql);
    return (signedIn_ ? dbs.Company() : co()).ExecScalar(sql);
}

void OpenGroupWindow(db::Connection& year, const QString& userCode)
{
    // A group lacking just one of the two dates gets both written anew; one that has both keeps
    // them. A user without a matching group changes nothing and raises no error.
    year.Execute(QStringLiteral("UPDATE dbo.GroupWorks g SET GW_STARTDATE = date_trunc('day', localtimestamp) - interval '1 day', "
                                "GW_ENDDATE = date_trunc('day', localtimestamp) + interval '1 year' "
                                "FROM dbo.Users u WHERE u.User_code = $1 AND g.GW_Code = u.Gw_Code "
                                "AND (g.GW_STARTDATE IS NULL OR g.GW_ENDDATE IS NULL)"),
                 {userCode});
}

CompanyWorld::ServerLogin CompanyWorld::serverLogin(const QString& userCode)
{
    // Owns the connection made for a registered world until the function returns; admin merely
    // points to it, or to the one dbs holds.
    std::unique_ptr<db::Connection> own;
    db::Connection* admin = &dbs.Company();
    if (start_ != Start::Connected) {
        own = yearConnection();
        admin = own.get();
    }
    // Two passwords are in play. For user 5001, "World-5001-pass" is what he types into the
    // program, stored hashed in Users, while "World-5001-server" is that of his database role.
    const QString pass = QStringLiteral("World-%1-pass").arg(userCode);
    // An existing login name is kept; only a null or empty one is replaced. Cost 4 is the lowest
    // bcrypt takes, which keeps sign-ins quick.
    admin->Execute(QStringLiteral("UPDATE dbo.Users SET User_Name = coalesce(nullif(User_Name, ''), $2), "
                                  "User_Pass = crypt($3, gen_salt('bf', 4)) WHERE User_code = $1"),
                   {userCode, ScrambledLoginName(QStringLiteral("world") + userCode), pass});
    // The name is read back because it may be one the user already had. This is also where an
    // unknown code shows, as the update above succeeds on no rows.
    const db::Result name = admin->Execute(QStringLiteral("SELECT User_Name FROM dbo.Users WHERE User_code = $1"), {userCode});
    if (name.rows.isEmpty())
        throw std::runtime_error("CompanyWorld: no such user to log in");
    ServerLogin login{{}, QStringLiteral("World-%1-server").arg(userCode)};
    // Must precede QX_Login, which would refuse a user whose group has no time window.
    OpenGroupWindow(*admin, userCode);
    // The server receives a verifier of the role's password; the plain text stays in login for the
    // connections made afterwards.
    const db::Result r = admin->Execute(QStringLiteral("SELECT Result, LoginRole FROM dbo.QX_Login($1, $2, $3)"),
                                        {name.rows.first().first(), pass, admin->PasswordVerifier(QString(), login.password)});
    if (r.rows.first().at(0).toInt() != 1)
        throw std::runtime_error("CompanyWorld: the user could not log in");
    login.role = r.rows.first().at(1).toString();
    // His login may reach the master database, as the runner's grants give it.
    dbs.Master().ExecSQL(QStringLiteral("SELECT dbo.QX_SecureMasterDatabase()"));
    return login;
}

std::unique_ptr<db::Connection> CompanyWorld::UserConnection(const QString& userCode, const QString& database)
{
    const ServerLogin login = serverLogin(userCode);
    auto c = std::make_unique<db::Connection>();
    // Configure fills in the superuser's login as well, so the user's role and password must be
    // set after it.
    Configure(*c, database.isEmpty() ? yearDb : database);
    c->SetUsername(login.role);
    c->SetPassword(login.password);
    c->Connect();
    return c;
}

// The rights record is not touched here; a test that needs the program's own rights too calls
// LoggedIn as well.
CompanyWorld& CompanyWorld::SignedIn(const QString& userCode)
{
    const ServerLogin login = serverLogin(userCode);
    SetSessionValue(&TSession::CurrentUserCode, userCode);
    SetSessionValue(&TSession::UserCode, userCode);
    SetSessionValue(&TSession::UserLoginName, login.role);
    SetSessionValue(&TSession::UserLoginPassword, login.password);
    // From now on year() and yearValue() of a connected world avoid co(), which is about to become
    // the user's.
    signedIn_ = true;
    if (start_ != Start::Connected) {
        dm0.ConnectMasterAs(login.role, login.password);
        return *this;
    }
    db::Connection& c = co();
    c.Disconnect();
    Configure(c, yearDb);
    c.SetUsername(login.role);
    c.SetPassword(login.password);
    c.Connect();
    return *this;
}

CompanyWorld& CompanyWorld::SignedOut()
{
    if (!signedIn_)
        return *this;
    // Configure overwrites the user's login with the superuser's, undoing SignedIn. UserCode and
    // CurrentUserCode stay as they were; only the server login is cleared from the session.
    db::Connection& c = co();
    c.Disconnect();
    Configure(c, yearDb);
    c.Connect();
    SetSessionValue(&TSession::UserLoginName, {});
    SetSessionValue(&TSession::UserLoginPassword, {});
    signedIn_ = false;
    return *this;
}

// The caller owns the result. Each call makes a separate connection, which is what lets
// SecondSession use it from another thread.
std::unique_ptr<db::Connection> CompanyWorld::yearConnection()
{
    auto c = std::make_unique<db::Connection>();
    Configure(*c, yearDb);
    c->Connect();
    return c;
}

std::unique_ptr<db::Connection> CompanyWorld::UserSession(const QString& code, const QStringList& accessCodes)
{
    // Code "5005" gives group "95005", user "user5005" and password "Pw.5005". Group and user are
    // inserted, not updated, so the code must be a new one.
    const QString group = QStringLiteral("9") + code, name = QStringLiteral("user") + code,
                  password = QStringLiteral("Pw.") + code;
    auto admin = yearConnection();
    admin->Execute(QStringLiteral("INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ($1, $1)"), {group});
    for (const QString& right : accessCodes)
        admin->Execute(QStringLiteral("INSERT INTO dbo.Group_Access (GW_Code, AC_Code) VALUES ($1, $2)"), {group, right});
    admin->Execute(QStringLiteral("INSERT INTO dbo.Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, Vi_Anbar, Vi_Guys, "
                                  "Vi_Kala, Vi_Acc, Vi_Bank, Vi_Sandogh, Vi_Hazineh, Vi_Daramad) "
                                  "VALUES ($1, $2, $2, public.crypt($3, public.gen_salt('bf', 4)), $4, "
                                  "'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL')"),
                   {code, name, password, group});
    OpenGroupWindow(*admin, code);
    // The role name is needed before the login, because the verifier is made for it.
    const QString role = admin->Execute(QStringLiteral("SELECT dbo.QX_UserRole($1)"), {code}).rows.value(0).value(0).toString();
    const QString serverPassword = QStringLiteral("Srv.") + code;
    const db::Result r = admin->Execute(QStringLiteral("SELECT Result FROM dbo.QX_Login($1, $2, $3)"),
                                        {name, password, admin->PasswordVerifier(role, serverPassword)});
    // value(0) yields an empty default when there is no row, which reads as 0, so a missing answer
    // is refused like a result other than 1.
    if (r.rows.value(0).value(0).toInt() != 1)
        throw std::runtime_error("the user's login was refused");
    auto c = std::make_unique<db::Connection>();
    Configure(*c, yearDb);
    c->SetUsername(role);
    c->SetPassword(serverPassword);
    c->Connect();
    return c;
}

QString CompanyWorld::log() const
{
    // A log that cannot be opened, as when nothing has been written yet, reads as empty text.
    QFile f(ErrorLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Works in memory only: no password, no database and no server login, so the user need not exist
// in Users.
CompanyWorld& CompanyWorld::LoggedIn(const QString& userCode, std::initializer_list<const char*> rights)
{
    SetSessionValue(&TSession::CurrentUserCode, userCode);
    SetSessionValue(&TSession::UserCode, userCode);
    const auto entries = AccessEntries();
    // Wipes earlier grants, so that a second call does not add to the first. A form's "nothing" is
    // NoAccess, whereas flags and sets are cleared with 0.
    for (int i = 0; i < int(entries.size()); ++i)
        UserAccess.SetRaw(i, entries[i].Kind == TAccessKind::Form ? quint32(TAccessForms::NoAccess) : 0u);
    for (const char* r : rights) {
        const QString term = QString::fromLatin1(r);
        // "F_FO_Access.FA_New" splits into entry "F_FO_Access" and member "FA_New"; "F_Guys"
        // leaves the member empty, which means the whole entry. Flags and forms ignore the member.
        const QString entry = term.section(u'.', 0, 0), member = term.section(u'.', 1);
        const int index = FindAccessEntry(entry);
        Q_ASSERT_X(index >= 0, "CompanyWorld::LoggedIn", r);
        const TAccessEntryInfo& e = entries[index];
        switch (e.Kind) {
        case TAccessKind::Flag:
            UserAccess.SetRaw(index, 1);
            break;
        case TAccessKind::Form:
            UserAccess.SetRaw(index, quint32(TAccessForms::FullAccess));
            break;
        case TAccessKind::Set: {
            const int count = int(AccessSetInfo(e.SetType).Members.size());
            // A whole set of 5 members gives (1 << 5) - 1 = 31. With 32 members the shift would be
            // undefined, so all bits are given directly. A single member at index 2 gives 4.
            const quint32 bits = member.isEmpty() ? (count == 32 ? ~0u : (1u << count) - 1)
                                                  : 1u << AccessMemberIndex(e.SetType, member);
            // Combined with the bits already there, so naming two members of one set grants both:
            // 4 and 1 make 5.
            UserAccess.SetRaw(index, UserAccess.Raw(index) | bits);
            break;
        }
        }
    }
    return *this;
}

CompanyWorld& CompanyWorld::Option(const QString& assignments)
{
    // The text goes in as SQL, so string values must bring their own quotes. There is no
    // condition: whatever rows Options has are changed.
    year(QStringLiteral("UPDATE dbo.Options SET ") + assignments);
    return *this;
}

// Codes grow by level and begin with their parent's: '1', '1010', '10100001'. The posting columns
// are looked up in the catalogue by character type, so a new one is covered without a change here.
// The two statements can be repeated, and a later call with false clears the columns to NULL.
CompanyWorld& CompanyWorld::Chart(bool postingAccounts)
{
    year(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES "
        "('1', 'دارايي ها'), ('1010', 'دارايي هاي جاري'), ('10100001', 'صندوق'), ('10100002', 'بانک'), "
        "('2', 'بدهي ها'), ('2010', 'بدهي هاي جاري'), ('20100001', 'حسابهاي پرداختني'), "
        "('6', 'درآمدها'), ('6010', 'فروش'), ('60100001', 'فروش کالا'), "
        "('8', 'هزينه ها'), ('8010', 'هزينه هاي عمومي'), ('80100001', 'هزينه هاي متفرقه') "
        "ON CONFLICT DO NOTHING"));
    // Every account column of the two one-row tables: one account of the chart, or none.
    year(QStringLiteral(
        "INSERT INTO dbo.AutoCode (R_ID) VALUES (1) ON CONFLICT DO NOTHING; "
        "INSERT INTO dbo.AutoHesab (R_ID) VALUES (1) ON CONFLICT DO NOTHING; "
        "DO $$ DECLARE r record; v text := %1; BEGIN "
        "FOR r IN SELECT table_name AS t, column_name AS c FROM information_schema.columns "
        "  WHERE table_schema = 'dbo' AND table_name IN ('autocode', 'autohesab') AND data_type LIKE 'character%%' LOOP "
        "  EXECUTE format('UPDATE dbo.%I SET %I = %L', r.t, r.c, v); "
        "END LOOP; END $$;")
             .arg(postingAccounts ? QStringLiteral("'10100001'") : QStringLiteral("NULL")));
    return *this;
}

// thread_ is declared last in the class, so pid_, result_ and error_ exist before the thread
// writes to them. The statement is captured by copy, but the world by reference: it must outlive
// this object.
SecondSession::SecondSession(CompanyWorld& world, const QString& sql)
    : thread_([this, &world, sql] {
          try {
              std::unique_ptr<db::Connection> c = world.yearConnection();
              // The process id is published before the statement runs, since the statement may
              // block and the watcher needs the id to find it.
              pid_ = c->ExecScalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
              result_ = c->ExecScalar(sql);
          } catch (const db::Error& e) {
              error_ = e.Message();
          }
          // Still 0 means the session never opened. Turning it into -1 lets WaitsForLock give up
          // at once instead of polling to its limit.
          if (pid_ == 0)
              pid_ = -1;
      })
{
}

// Destroying a thread that was not joined would end the program. The join waits for the statement,
// so a lock it waits for must be released before this object goes.
SecondSession::~SecondSession() { Finish(); }

bool SecondSession::WaitsForLock(db::Connection& watcher)
{
    // 4000 rounds of 5 ms make 20 seconds, plus the time of the queries.
    for (int i = 0; i < 4000; ++i) {
        // Read once a round so that both tests below see the same value; 0 means still connecting,
        // and the loop just sleeps.
        const int pid = pid_;
        if (pid < 0)
            return false;
        // A session that has already ended has no row, for which bool_or gives NULL; coalesce
        // turns that into false.
        if (pid > 0 && watcher
                           .ExecScalar(QStringLiteral("SELECT coalesce(bool_or(wait_event_type = 'Lock'), false) "
                                                      "FROM pg_stat_activity WHERE pid = %1")
                                           .arg(pid))
                           .toBool())
            return true;
        QThread::msleep(5);
    }
    return false;
}

void SecondSession::Finish()
{
    // Makes a second call harmless. The join is also what makes the result and the error ready to
    // read from the test's thread.
    if (thread_.joinable())
        thread_.join();
}

QString FailedChecks(const std::function<QString(const QString&)>& value, std::initializer_list<const char*> checks,
                     const QString& where)
{
    QStringList failed;
    for (const char* check : checks) {
        // string_agg over no rows is NULL, which should arrive as empty text: that is how a check
        // that holds is told from one that failed.
        const QString rows = value(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo.%1() c %2")
                                       .arg(QString::fromLatin1(check), where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where));
        if (!rows.isEmpty())
            failed << QString::fromLatin1(check) + QStringLiteral(": ") + rows;
    }
    return failed.join(u'\n');
}

// The pointer in effect is saved before the body replaces it. Nothing is owned here, only pointed
// to.
HouseGridStyle::HouseGridStyle() : saved_(DefaultGridStyleSheet)
{
    DefaultGridStyleSheet = grid::FindGridStyleSheet(u"cxGridTableViewStyleSheet15");
}

HouseGridStyle::~HouseGridStyle() { DefaultGridStyleSheet = saved_; }

QStringList UnstyledGrids(const QWidget& w)
{
    QStringList names;
    // Searches below w, not w itself, and skips views that are not grids. Styles are compared by
    // pointer, so an identical-looking but separate sheet counts as different. A grid without an
    // object name still adds an empty entry.
    for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>())
        if (auto* g = dynamic_cast<grid::GridBase*>(v); g && g->GridStyle() != DefaultGridStyleSheet)
            names << v->objectName();
    return names;
}

} // namespace qxtest
