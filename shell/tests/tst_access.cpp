// The rights record and its loading from Group_Access and GroupWorks: what every access
// code grants, the defaults, a login replacing the previous user's rights, the group
// switches, the main window's administrator items, and reads by name.

#include "core/UGlobals.h"
#include "platform/db/Error.h"
#include "platform/grid/GridExport.h"
#include "shell/UAccess.h"
#include "shell/UMainItems.h"
#include "shell/tests/AccessGrants.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>
#include <vector>

// The tests below compare rights as raw quint32 values, so no set may be wider than four bytes.
// The exact widths are pinned here, and a type that changes its storage stops the build instead of
// showing up as odd differences at run time.
static_assert(sizeof(TAccessForms) == 1 && sizeof(AccessToAmaliat) == 1 && sizeof(AccessToKalaForm) == 2 &&
              sizeof(AccessToPersonnelForm) == 4 && sizeof(AccessToBooth) == 4 && sizeof(AccessToCreditCard) == 2);

namespace {

// One thing a code grants, read from kCodeGrants.
struct Grant {
    // The spelling of a token decides its kind: a bare name is a Flag, "name.member" a Member, and
    // the endings ":read" and ":full" give the two halves of a screen's right. Read and Full are
    // separate grants because a screen opens for editing only when both are held.
    enum What { Flag, Member, Read, Full } what;
    // Index into AccessEntries(), and so also the position in the vectors of noRights() and
    // current(). Grants with an unknown name are dropped while parsing, so a stored index is never
    // negative.
    int entry;
    // Bit position inside the entry's set; it stays -1 for the other kinds. A misspelt member also
    // leaves -1, but the error text then fails initTestCase, so no test gets to shift by it.
    int member = -1;
};

// code -> what it grants; an unknown entry or member name is put into *error.
QMap<QString, QList<Grant>> parseGrants(QString* error)
{
    QMap<QString, QList<Grant>> out;
    // Each line is a code followed by its tokens, separated by spaces. A line "X FSanad:read
    // F_FO_Access.FA_New" gives code X a Read grant on FSanad and a Member grant on F_FO_Access.
    for (const QString& line : QString::fromLatin1(kCodeGrants).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Indexing creates the key even when no token follows, so grants.keys() also lists a code
        // that grants nothing. A code spread over several lines gathers all its grants in one
        // list.
        QList<Grant>& grants = out[parts.first()];
        for (const QString& token : parts.mid(1)) {
            Grant g{Grant::Flag, -1};
            QString name = token;
            QString member;
            if (token.endsWith(u":read") || token.endsWith(u":full")) {
                g.what = token.endsWith(u":read") ? Grant::Read : Grant::Full;
                // Both endings are five characters long, so one cut serves either: "FSanad:read"
                // becomes "FSanad".
                name = token.left(token.size() - 5);
            } else if (token.contains(QLatin1Char('.'))) {
                g.what = Grant::Member;
                name = token.section(QLatin1Char('.'), 0, 0);
                member = token.section(QLatin1Char('.'), 1);
            }
            g.entry = FindAccessEntry(name);
            if (g.entry < 0) {
                *error += QStringLiteral("no entry %1; ").arg(name);
                // The -1 must not reach the index into AccessEntries() below. Parsing goes on with
                // the next token, so one run reports every bad name in the list.
                continue;
            }
            const TAccessEntryInfo& e = AccessEntries()[g.entry];
            // The spelling of the token must agree with the kind in the rights table. A bare name
            // for a set, for example, would otherwise make everyCode expect the value 1, which is
            // just one of its members.
            const TAccessKind want = g.what == Grant::Flag     ? TAccessKind::Flag
                                     : g.what == Grant::Member ? TAccessKind::Set
                                                               : TAccessKind::Form;
            if (e.Kind != want)
                *error += QStringLiteral("%1 is of another kind; ").arg(name);
            if (g.what == Grant::Member) {
                g.member = AccessMemberIndex(e.SetType, member);
                if (g.member < 0)
                    *error += QStringLiteral("%1 has no member %2; ").arg(name, member);
            }
            grants << g;
        }
    }
    return out;
}

// The record after a login of a group whose rows grant nothing: no rights at all, except
// F_OU, which no code grants and which holds all its members.
std::vector<quint32> noRights()
{
    // One value for each entry in table order, the layout that Grant::entry indexes and current()
    // reproduces. Sets and flags start at 0, but a form has its own NoAccess value, which is taken
    // from the enum and not assumed to be 0.
    std::vector<quint32> v;
    for (const TAccessEntryInfo& e : AccessEntries())
        v.push_back(e.Kind == TAccessKind::Form ? quint32(TAccessForms::NoAccess) : 0);
    // Bits 0 to 3, the four members FA_New, FA_View, FA_Edit and FA_Del that defaultsWithoutRows
    // checks by name.
    v[size_t(FindAccessEntry(u"F_OU"))] = 0xF;
    return v;
}

// Takes a copy of the global UserAccess, so a test can keep the rights of one login and compare
// them after the next has overwritten the record.
std::vector<quint32> current()
{
    std::vector<quint32> v;
    for (int i = 0; i < int(AccessEntries().size()); ++i)
        v.push_back(UserAccess.Raw(i));
    return v;
}

// Returns an empty text when the records agree, otherwise every differing entry by name. Values
// are decimal raw bits: a four-member set that lacks bit 1 reads "is 13, expected 15". Both
// vectors must hold one value for each entry, since want is indexed by the positions of got.
QString diff(const std::vector<quint32>& got, const std::vector<quint32>& want)
{
    QStringList out;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            out << QStringLiteral("%1 is %2, expected %3").arg(QString::fromLatin1(AccessEntries()[i].Name)).arg(got[i]).arg(want[i]);
    return out.join(QStringLiteral("; "));
}

// The prefix keeps the one-code groups apart from the groups named base, none, all and few and
// from the numbered ones of triStates.
QString groupOf(const QString& code) { return QStringLiteral("c") + code; }

// initTestCase makes one action for each name, and the tests use the result of item() without
// checking it for null. An item that a new test looks at must therefore be added here first.
const char* const kItems[] = {"Restore", "N165", "N181", "N463", "N219", "OptionBranch1", "GetDataFromServer1",
                              "Options_Acc", "ReplaceAccCode1", "Options_Ravudu", "DataBaseMaintenance",
                              "NTaxMemory", "backup", "actSynReportToServer", "N128", "N173", "N279", "N178",
                              "dxBarLargeButton16", "N276"};
// The caption before any login, which a login on a network client leaves in place. On a server or
// a standalone installation the login puts kSynServerCaption there, whatever the group.
const QString kSynDesignCaption = QStringLiteral("همگام سازی گزارشات کلاینت با سرور");
const QString kSynServerCaption = QStringLiteral("ذخیره آخرین تغییرات گزارشات در پایگاه داده ها");

} // namespace

// The databases, groups and actions are made once and shared by all tests. A login writes globals
// (UserAccess, IsAdminGroup, GroupWorkFlags) and the registered actions, and setSwitches changes
// rows that stay changed, so a test must log in itself before it reads any of them. init() resets
// only the actions, the installation role and the edition.
class TstAccess : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    // The expected side of the tests, parsed once from the list kept apart from the rights table.
    // The map is sorted by code, so data rows come in the same order on each run.
    QMap<QString, QList<Grant>> grants;
    QObject window;   // stands for the main window: owns the registered items

    // Usable only between initTestCase and cleanupTestCase, as dbs is empty outside them.
    db::Connection& co() { return dbs->Company(); }

    // Writes the GroupWorks row first and then one Group_Access row for each code. With an empty
    // list the group exists but has no rights rows, the case in which the defaults apply. The
    // switches are left at their column defaults.
    void addGroup(const QString& gw, const QStringList& codes)
    {
        co().Execute(QStringLiteral("INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ($1, $1)"), {gw});
        for (const QString& c : codes)
            co().Execute(QStringLiteral("INSERT INTO dbo.Group_Access (GW_Code, AC_Code) VALUES ($1, $2)"), {gw, c});
    }
    // Clears the eight switches before setting the listed ones, so the result does not depend on
    // an earlier test. GW_SortFactor is not among those cleared: once a row has set it, it stays
    // set for that group.
    void setSwitches(const QString& gw, const QStringList& columns)
    {
        co().Execute(QStringLiteral("UPDATE dbo.GroupWorks SET GW_SeeAccReport = false, GW_SeeOptionMenu = false, "
                                    "GW_CanExporteport = false, GW_SeeExportData = false, GW_SeeChangeYear = false, "
                                    "GW_SeeUserOption = false, GW_CanChangeTarafFactor = false, "
                                    "GW_CanEditDefalutPriceFo = false WHERE GW_Code = $1"),
                     {gw});
        // A column name cannot be passed as a bound parameter, so it goes into the statement text;
        // the group code is still bound.
        for (const QString& col : columns)   // the test's own column names
            co().Execute(QStringLiteral("UPDATE dbo.GroupWorks SET %1 = true WHERE GW_Code = $1").arg(col), {gw});
    }
    QAction* item(const char* name) { return MainItem(QString::fromLatin1(name)); }
    // The items as the window shows them before any login.
    void resetItems()
    {
        // A login leaves its mark on the shared actions, so visibility, enabled state and caption
        // are all put back; otherwise a test would see what the previous one left.
        for (const char* name : kItems) {
            item(name)->setVisible(true);
            item(name)->setEnabled(true);
        }
        item("actSynReportToServer")->setText(kSynDesignCaption);
    }

private slots:
    void initTestCase()
    {
        QString error;
        grants = parseGrants(&error);
        // A failure in initTestCase makes Qt Test skip the test functions, so a typing error in
        // the list is reported once and not as many wrong rights.
        QVERIFY2(error.isEmpty(), qPrintable(error));

        dbs = std::make_unique<qxtest::TestDatabases>();
        // The cleared seed rows and all the new groups form one transaction, ended by the Commit
        // below. The logins of the tests come after it.
        db::Transaction t(co());
        // Every test group is made here, the managers' group of the seed rows too.
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Group_Access; DELETE FROM dbo.GroupWorks WHERE GW_Code = '70000'"));
        for (auto it = grants.cbegin(); it != grants.cend(); ++it)
            addGroup(groupOf(it.key()), {it.key()});
        // "base" has one rights row and "none" has none. The difference matters: flags that are on
        // by default survive only in a group without rows.
        addGroup(QStringLiteral("base"), {QStringLiteral("0")});
        addGroup(QStringLiteral("none"), {});
        addGroup(QStringLiteral("all"), grants.keys());
        addGroup(AdminGroupCode, grants.keys());
        // A small mix whose result later tests rely on: FA_New alone in F_FO_Access and FSanad
        // read-only. Changing these codes changes what nextLoginReplacesAll, failedLoad and byName
        // expect.
        addGroup(QStringLiteral("few"), {QStringLiteral("101001"), QStringLiteral("40020101"), QStringLiteral("930201")});
        t.Commit();

        for (const char* name : kItems) {
            auto* a = new QAction(&window);
            // The name must be set before RegisterMainItemsOf runs, because item() finds the
            // actions by it.
            a->setObjectName(QString::fromLatin1(name));
        }
        RegisterMainItemsOf(&window);
    }
    void cleanupTestCase()
    {
        // The registry refers to actions owned by window, so it is emptied while they still exist.
        ClearMainItems();
        dbs.reset();
    }
    void init()
    {
        // Qt Test calls init() before every data row too, so the role and edition that one row of
        // adminItems sets do not reach the next row or test.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        resetItems();
    }

    // The rights table names exactly the codes listed apart from it.
    void tableHoldsTheListedCodes()
    {
        // A set, because one code may stand in several entries. Empty code strings are skipped.
        // The comparison works both ways: a code missing from the list fails as well as one
        // missing from the table.
        QSet<QString> inTable;
        for (const TAccessEntryInfo& e : AccessEntries())
            for (int i = 0; i < e.CodeCount; ++i)
                if (*e.Codes[i])
                    inTable.insert(QString::fromLatin1(e.Codes[i]));
        const QStringList listed = grants.keys();
        QCOMPARE(inTable, QSet<QString>(listed.begin(), listed.end()));
        // Adding or removing an entry of the rights table means changing this number too.
        QCOMPARE(int(AccessEntries().size()), 494);
    }

    // Each code held alone grants exactly what it is listed with and nothing else.
    void everyCode_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& c : grants.keys())
            QTest::newRow(qPrintable(c)) << c;
    }
    void everyCode()
    {
        QFETCH(QString, code);
        // The group has a rights row, so the starting point is noRights() and not the defaults
        // that defaultsWithoutRows expects.
        std::vector<quint32> want = noRights();
        for (const Grant& g : grants.value(code)) {
            quint32& v = want[size_t(g.entry)];
            switch (g.what) {
            case Grant::Flag: v = 1; break;
            // One code may grant several members of a set, so the bits are gathered: members 0 and
            // 2 give 5.
            case Grant::Member: v |= 1u << g.member; break;
            case Grant::Read: v = quint32(TAccessForms::ReadOnly); break;
            case Grant::Full: break;   // without the read code the screen stays closed
            }
        }
        SetGroupAccess(groupOf(code), co());
        const QString d = diff(current(), want);
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }

    // The read and full codes are looked up in the parsed list and not written out. If several
    // codes grant the same half, the last in code order is used. Each screen gets four rows, and
    // the full code alone must give NoAccess.
    void triStates_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<TAccessForms>("expected");
        for (const char* entry : {"FSanad", "FSEftetahieh", "FSanad2"}) {
            QString read, full;
            for (auto it = grants.cbegin(); it != grants.cend(); ++it)
                for (const Grant& g : *it)
                    if (g.entry == FindAccessEntry(QString::fromLatin1(entry)))
                        (g.what == Grant::Read ? read : full) = it.key();
            QTest::addRow("%s none", entry) << QString::fromLatin1(entry) << QStringList{QStringLiteral("0")} << TAccessForms::NoAccess;
            QTest::addRow("%s read", entry) << QString::fromLatin1(entry) << QStringList{read} << TAccessForms::ReadOnly;
            QTest::addRow("%s full", entry) << QString::fromLatin1(entry) << QStringList{full} << TAccessForms::NoAccess;
            QTest::addRow("%s both", entry) << QString::fromLatin1(entry) << QStringList{read, full} << TAccessForms::FullAccess;
        }
    }
    void triStates()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, codes);
        QFETCH(TAccessForms, expected);
        // Static, so the count runs on across the data rows: each needs a new group code in the
        // shared database, t1 to t12 for three screens with four rows each.
        static int groups = 0;
        const QString gw = QStringLiteral("t%1").arg(++groups);
        addGroup(gw, codes);
        SetGroupAccess(gw, co());
        QCOMPARE(UserAccess.Form(entry), expected);
        // ReadOnly already counts as allowed; only NoAccess does not.
        QCOMPARE(UserAccess.Allows(entry), expected != TAccessForms::NoAccess);
    }

    // Without rows every entry keeps its default; the user's name and start stay.
    void defaultsWithoutRows()
    {
        // Set before the logins, to show that replacing the rights leaves these two fields of the
        // same record alone.
        UserAccess.UserName = QStringLiteral("u");
        const QDateTime start(QDate(2024, 3, 20), QTime(8, 0));
        UserAccess.UserTimeStart = start;
        // This login comes first so that the next one has rights to remove.
        SetGroupAccess(QStringLiteral("few"), co());
        SetGroupAccess(QStringLiteral("none"), co());

        std::vector<quint32> want = noRights();
        // The four flags that are on when a group has no rows. As soon as it has one, they need
        // their codes: "few" loses FR_KalaMinMax.
        for (const char* flag : {"User_CanSeeTakhfifKolli_InFoS", "User_CanSeeOU_InFoS", "FR_KalaMinMax", "FR_ModelMinMax"})
            want[size_t(FindAccessEntry(QString::fromLatin1(flag)))] = 1;
        const QString d = diff(current(), want);
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QCOMPARE(UserAccess.FSanad, TAccessForms::NoAccess);
        QCOMPARE(UserAccess.F_OU, (AccessToAmaliat{FA_New, FA_View, FA_Edit, FA_Del}));
        QVERIFY(UserAccess.User_CanSeeOU_InFoS && UserAccess.FR_ModelMinMax);
        QCOMPARE(UserAccess.UserName, QStringLiteral("u"));
        QCOMPARE(UserAccess.UserTimeStart, start);

        // The same defaults without a group at all, and before any login no rights.
        SetGroupAccess(QStringLiteral("nosuchgroup"), co());
        QVERIFY(diff(current(), want).isEmpty());
        // A record no login has touched holds even less than a group without rows: F_OU and the
        // default flags come from SetGroupAccess, not from construction.
        const TAccess fresh;
        QCOMPARE(fresh.FSanad, TAccessForms::NoAccess);
        QVERIFY(fresh.F_OU.IsEmpty() && !fresh.FR_KalaMinMax);
    }

    // A group holding every code: every member some code grants, and only those.
    void everyCodeAtOnce()
    {
        // Holding every code does not fill every set. Where no code grants a member it stays out,
        // so F_ViewCheqe has two members, F_Group_User and F_Users are empty and DarjSanad is off.
        SetGroupAccess(QStringLiteral("all"), co());
        QCOMPARE(UserAccess.FSanad, TAccessForms::FullAccess);
        QCOMPARE(UserAccess.F_ViewCheqe, (AccessToAmaliat{FA_View, FA_Del}));
        QCOMPARE(UserAccess.FP_Shift, (AccessToAmaliat{FA_New}));
        QCOMPARE(UserAccess.F_ApkDraftGuy, (AccessToTaarif{TI_Create, TI_Delete, TI_View}));
        QCOMPARE(UserAccess.F_Loan, (AccessToAghsatForm{Gh_Create, Gh_Delete, Gh_GetGhestVajh, Gh_DelGhestVajh,
                                                         Gh_StateGhest, Gh_NotPayGhest}));
        QCOMPARE(UserAccess.F_Booth, AccessToBooth::All());
        QCOMPARE(UserAccess.F_Personnel, AccessToPersonnelForm::All());
        QCOMPARE(UserAccess.F_RavuduAccess, AccessToRavudu::All());
        QVERIFY(UserAccess.F_Group_User.IsEmpty() && UserAccess.F_Users.IsEmpty());
        QVERIFY(!UserAccess.DarjSanad);
        QVERIFY(UserAccess.FRepDaftarRozname && UserAccess.FC_GuyGroup && UserAccess.FrepForoshDaily);
    }

    // A login replaces everything: B after A holds exactly what B holds after a fresh start.
    void nextLoginReplacesAll()
    {
        // The two groups get switches without overlap, 1 + 4 + 16 = 21 against 2, so any bit left
        // over from the managers' login would show.
        setSwitches(AdminGroupCode, {QStringLiteral("GW_SeeAccReport"), QStringLiteral("GW_CanExporteport"),
                                     QStringLiteral("GW_SeeChangeYear")});
        setSwitches(QStringLiteral("few"), {QStringLiteral("GW_SeeOptionMenu")});
        // Stands for a fresh start, so that "alone" cannot contain anything from an earlier test's
        // login.
        UserAccess = TAccess();
        SetGroupAccess(QStringLiteral("few"), co());
        const std::vector<quint32> alone = current();
        QVERIFY(UserAccess.F_FO_Access == AccessToAmaliat{FA_New});
        QCOMPARE(UserAccess.FSanad, TAccessForms::ReadOnly);
        QVERIFY(!UserAccess.FR_KalaMinMax);   // the group has rows: defaults that codes grant go

        SetGroupAccess(AdminGroupCode, co());
        QVERIFY(IsAdminGroup);
        QCOMPARE(GroupWorkFlags, quint8(GW_SeeAccReport | GW_CanExporteport | GW_SeeChangeYear));
        QVERIFY(item("Restore")->isVisible());

        SetGroupAccess(QStringLiteral("few"), co());
        const QString d = diff(current(), alone);
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QVERIFY(!IsAdminGroup);
        QCOMPARE(GroupWorkFlags, quint8(GW_SeeOptionMenu));
        QVERIFY(!item("Restore")->isVisible());
        // N128 follows GW_SeeAccReport, which only the managers have here, and N173 follows
        // GW_SeeOptionMenu, which only "few" has.
        QVERIFY(!item("N128")->isEnabled() && item("N173")->isEnabled());
    }

    void groupWorkFlags_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("flags");
        QTest::newRow("none") << QStringList{} << 0;
        // The bits are written as numbers and not with the GW_ constants, so a constant that
        // changes its value makes a row fail.
        const std::pair<const char*, int> each[] = {
            {"GW_SeeAccReport", 1},   {"GW_SeeOptionMenu", 2},        {"GW_CanExporteport", 4},
            {"GW_SeeExportData", 8},  {"GW_SeeChangeYear", 16},       {"GW_SeeUserOption", 32},
            {"GW_CanChangeTarafFactor", 64}, {"GW_CanEditDefalutPriceFo", 128}};
        for (const auto& [col, bit] : each)
            QTest::newRow(col) << QStringList{QString::fromLatin1(col)} << bit;
        QTest::newRow("sort flag is not a switch") << QStringList{QStringLiteral("GW_SortFactor")} << 0;
        QTest::newRow("all")
            << QStringList{QStringLiteral("GW_SeeAccReport"), QStringLiteral("GW_SeeOptionMenu"),
                           QStringLiteral("GW_CanExporteport"), QStringLiteral("GW_SeeExportData"),
                           QStringLiteral("GW_SeeChangeYear"), QStringLiteral("GW_SeeUserOption"),
                           QStringLiteral("GW_CanChangeTarafFactor"), QStringLiteral("GW_CanEditDefalutPriceFo")}
            << 255;
    }
    void groupWorkFlags()
    {
        QFETCH(QStringList, columns);
        QFETCH(int, flags);
        setSwitches(QStringLiteral("base"), columns);
        SetGroupAccess(QStringLiteral("base"), co());
        QCOMPARE(int(GroupWorkFlags), flags);
        QCOMPARE(CanExportGrids(), (flags & 4) != 0);
        QCOMPARE(item("N128")->isEnabled(), (flags & 1) != 0);
        QCOMPARE(item("N173")->isEnabled(), (flags & 2) != 0);
        QCOMPARE(item("N279")->isEnabled(), (flags & 8) != 0);
        QCOMPARE(item("N178")->isEnabled(), (flags & 16) != 0);
        // One switch, bit 16, governs both this item and N178. Bit 4 is seen through
        // CanExportGrids() instead, and bits 64 and 128 are checked only in the flags value.
        QCOMPARE(item("dxBarLargeButton16")->isEnabled(), (flags & 16) != 0);
        QCOMPARE(item("N276")->isEnabled(), (flags & 32) != 0);

        // A group without its GroupWorks row has no switches.
        LoadGroupWorkFlags(QStringLiteral("nosuchgroup"), co());
        QCOMPARE(int(GroupWorkFlags), 0);
    }

    void gridExportFollowsTheGroup()
    {
        // Connected once; the answer of the grid module must then follow each login without being
        // connected again.
        ConnectGridExportSwitch();
        setSwitches(QStringLiteral("base"), {QStringLiteral("GW_CanExporteport")});
        SetGroupAccess(QStringLiteral("base"), co());
        QVERIFY(grid::ExportAllowed());
        SetGroupAccess(QStringLiteral("none"), co());
        QVERIFY(!grid::ExportAllowed());
        // Takes the connection out again, so that later tests do not run with it.
        grid::SetExportAllowed(nullptr);
    }

    // Items by group, installation role and edition: a = visible after the login.
    void adminItems_data()
    {
        // The rows follow four rules. Administrator items and maintenance need the managers' group
        // and no network client; backup needs only no client. Options_Ravudu is always shown in
        // the first edition, but in the retail one only to managers off a client. The caption
        // depends on the role alone. So "user, retail" on a server shows backup and the server
        // caption and nothing else.
        QTest::addColumn<QString>("group");
        QTest::addColumn<TInstallRole>("role");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("admin");       // the administrator items
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<bool>("ravuduOptions");
        QTest::addColumn<QString>("synCaption");
        const QString co = QStringLiteral("corvantisen"), ra = QStringLiteral("ravudu");
        QTest::newRow("managers, server") << AdminGroupCode << TInstallRole::NetworkServer << co << true << true << true << true << kSynServerCaption;
        QTest::newRow("managers, standalone") << AdminGroupCode << TInstallRole::Standalone << co << true << true << true << true << kSynServerCaption;
        QTest::newRow("user, server") << QStringLiteral("few") << TInstallRole::NetworkServer << co << false << true << false << true << kSynServerCaption;
        QTest::newRow("managers, client") << AdminGroupCode << TInstallRole::NetworkClient << co << false << false << false << true << kSynDesignCaption;
        QTest::newRow("user, client") << QStringLiteral("few") << TInstallRole::NetworkClient << co << false << false << false << true << kSynDesignCaption;
        QTest::newRow("managers, retail") << AdminGroupCode << TInstallRole::NetworkServer << ra << true << true << true << true << kSynServerCaption;
        QTest::newRow("user, retail") << QStringLiteral("few") << TInstallRole::NetworkServer << ra << false << true << false << false << kSynServerCaption;
        QTest::newRow("managers, retail client") << AdminGroupCode << TInstallRole::NetworkClient << ra << false << false << false << false << kSynDesignCaption;
    }
    void adminItems()
    {
        QFETCH(QString, group);
        QFETCH(TInstallRole, role);
        QFETCH(QString, edition);
        QFETCH(bool, admin);
        QFETCH(bool, backup);
        QFETCH(bool, maintenance);
        QFETCH(bool, ravuduOptions);
        QFETCH(QString, synCaption);
        // Role and edition must be in place before the login, because SetGroupAccess decides the
        // items from them.
        SetInstallationValue(&TInstallation::InstallRole, role);
        SetInstallationValue(&TInstallation::AppExeName, edition);
        SetGroupAccess(group, co());
        // Membership follows the group alone: on a client a manager is still an administrator,
        // although the items are hidden.
        QCOMPARE(IsAdminGroup, group == AdminGroupCode);
        for (const char* name : {"Restore", "N165", "N181", "N463", "N219", "OptionBranch1", "GetDataFromServer1",
                                 "Options_Acc", "ReplaceAccCode1", "NTaxMemory"})
            QVERIFY2(item(name)->isVisible() == admin, name);
        QCOMPARE(item("backup")->isVisible(), backup);
        QCOMPARE(item("DataBaseMaintenance")->isVisible(), maintenance);
        QCOMPARE(item("Options_Ravudu")->isVisible(), ravuduOptions);
        QCOMPARE(item("actSynReportToServer")->text(), synCaption);
    }

    // The multi-company menu: one the window hides stays hidden for managers; one hidden
    // for a user comes back when a manager logs in after him.
    void multiCompanyMenu()
    {
        // Kept so that the shared action can be registered again, since the local menu takes over
        // the name N219.
        QAction* const designed = item("N219");
        QAction menu;   // as a window builds it, hidden for its edition
        RegisterMainItem(QStringLiteral("N219"), &menu);
        menu.setVisible(false);
        SetGroupAccess(AdminGroupCode, co());
        QVERIFY(!menu.isVisible());
        // A user's login hides the item too. When the manager returns, the item must stay hidden,
        // because it was the window and not the login that hid it first.
        SetGroupAccess(QStringLiteral("few"), co());
        SetGroupAccess(AdminGroupCode, co());
        QVERIFY(!menu.isVisible());
        // The local action is destroyed at the end of this test, so the name must point to the
        // shared one again before that.
        RegisterMainItem(QStringLiteral("N219"), designed);

        item("N219")->setVisible(true);
        SetGroupAccess(AdminGroupCode, co());
        QVERIFY(item("N219")->isVisible());
        SetGroupAccess(QStringLiteral("few"), co());
        QVERIFY(!item("N219")->isVisible());
        SetGroupAccess(AdminGroupCode, co());
        QVERIFY(item("N219")->isVisible());
    }

    // A failed read raises, and leaves no rights, switches or administrator items of the
    // previous login.
    void failedLoad()
    {
        setSwitches(AdminGroupCode, {QStringLiteral("GW_SeeAccReport"), QStringLiteral("GW_CanExporteport")});
        // A successful managers' login comes first; without it the checks after the failure would
        // hold even if nothing had been cleared.
        SetGroupAccess(AdminGroupCode, co());
        QVERIFY(IsAdminGroup && CanExportGrids() && item("N128")->isEnabled());

        bool raised = false;
        try {
            SetGroupAccess(AdminGroupCode, dbs->Master());   // no rights tables there
        } catch (const db::Error&) {
            raised = true;
        }
        QVERIFY(raised);
        // The failed call was given the managers' group as well, so the group code alone must not
        // make an administrator; the rights have to load first.
        QVERIFY(!IsAdminGroup);
        QCOMPARE(int(GroupWorkFlags), 0);
        QCOMPARE(UserAccess.FSanad, TAccessForms::NoAccess);
        QVERIFY(UserAccess.F_FO_Access.IsEmpty());
        QVERIFY(!item("Restore")->isVisible() && !item("N128")->isEnabled());
    }

    // Covers the ways of asking by entry name: Has() takes a member as a value or by name, Any()
    // asks for at least one member, and Allows() works for sets, flags and screens alike.
    void byName()
    {
        SetGroupAccess(QStringLiteral("few"), co());
        QVERIFY(UserAccess.Has(u"F_FO_Access", FA_New));
        QVERIFY(!UserAccess.Has(u"F_FO_Access", FA_View));
        QVERIFY(UserAccess.Has(u"F_FO_Access", u"FA_New"));
        QVERIFY(UserAccess.Any(u"F_FO_Access") && !UserAccess.Any(u"F_KH_Access"));
        QVERIFY(UserAccess.Allows(u"F_FO_Access") && UserAccess.Allows(u"F_FO_Access", u"FA_New"));
        QVERIFY(!UserAccess.Allows(u"F_FO_Access", u"FA_Del"));
        QVERIFY(UserAccess.Flag(u"User_CanSeeTakhfifKolli_InFoS") && UserAccess.Allows(u"User_CanSeeTakhfifKolli_InFoS"));
        QVERIFY(!UserAccess.Allows(u"FR_KalaMinMax"));
        QCOMPARE(UserAccess.Form(u"FSanad"), TAccessForms::ReadOnly);
        QVERIFY(UserAccess.Allows(u"FSanad") && !UserAccess.Allows(u"FSanad2"));

        // Program errors read as no right: a member of another set, an unknown name.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("F_FO_Access is not a set of AccessToTaarif")));
        // FA_New is held in this set, yet TI_Create is refused: the member's type is checked, not
        // just its bit. The expected warning is announced before each call, since Qt Test fails
        // the test if it does not appear.
        QVERIFY(!UserAccess.Has(u"F_FO_Access", TI_Create));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no entry named F_Nothing")));
        QVERIFY(!UserAccess.Allows(u"F_Nothing"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("F_FO_Access has no member TI_Create")));
        QVERIFY(!UserAccess.Has(u"F_FO_Access", u"TI_Create"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no entry named f_fo_access")));
        // Entry names are case-sensitive, so this spelling is unknown although F_FO_Access has a
        // member.
        QVERIFY(!UserAccess.Any(u"f_fo_access"));
    }
};

QX_TEST_CLASS(TstAccess)
#include "tst_access.moc"
