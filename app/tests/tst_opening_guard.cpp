// Screens open each other by typed arguments: no domain folder sets a mode field of the main
// window or of TFDM1 for a screen, sets or reads a property by its name, or calls a routine by
// its name, beyond what is still written below. The places left are the openers of screens not
// built yet (their rows keep their mode fields until they are built) and those still to be
// moved to typed openings; a new one fails here. When a place goes, lower its count.
//
// Nor does a header declare a variable that the whole program may change (a non-const
// extern) beyond those listed below: a screen's mode is its opening's argument, a
// program-wide value is read through its const accessor (core/UCompanyOptions.h,
// core/UGlobals.h, core/USession.h).

#include "app/UStartup.h"
#include "core/UFormRegistry.h"
#include "core/UScreenSteps.h"
#include "shell/UMainActions.h"
#include "tests/support/TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <span>
#include <QTest>

namespace {

struct TAllowed {
    const char* file;
    const char* kind;
    int count;
};

// What is left, file by file.
const TAllowed kLeft[] = {
    {"admin/UCo_NE.cpp", "property by name", 1},
    {"goods/UKala.cpp", "property by name", 2},
    {"goods/prices/UGroupPricePanel.cpp", "property by name", 2},
    {"goods/search/USearchKalaGoods.cpp", "property by name", 7},
    {"goods/search/USearchKalaGoods.cpp", "routine by name", 1},
    {"ledger/ULedgerActions.cpp", "property by name", 3},
    {"ledger/USanad.cpp", "property by name", 2},
    {"parties/UGuys.cpp", "property by name", 1},
    {"warehouse/UAnbarId.cpp", "property by name", 3},
    {"warehouse/UAnbarId_NE.cpp", "property by name", 2},
};

// The headers' changeable variables left, header by header: the data modules' and the main
// window's singletons, the fiscal year, the user's rights, the server clock, the branch
// link's and the cashier's context, a few flags of the data modules, and the invoice entry's
// and the payments' parameter blocks (read by screens still to be moved to typed openings).
const TAllowed kHeaderGlobals[] = {
    {"branch/UDM_Branch.h", "", 2},
    {"core/FiscalYear.h", "", 2},
    {"core/UAccess.h", "", 3},
    {"core/UDM0.h", "", 1},
    {"core/UDM1.h", "", 1},
    {"core/UDM1Fwd.h", "", 1},
    {"core/UDM2.h", "", 8},
    {"core/UDM_Ravudu.h", "", 1},
    {"core/UGlobals.h", "", 1},
    {"ravudu/UPosCashierContext.h", "", 1},
    {"shell/UMainForm.h", "", 1},
};

// The main window's actions that still give a built screen mode fields or steps naming its
// members, to be moved into the screen's openings (a step that opens a chooser runs after
// the window is placed, which an opening does not do).
const char* const kRowsNamingBuiltScreens[] = {
    "RepTafzilAmalkard", "RepSumAmalkardTafzil", "RepGroupTafzil",            // TFRepGuyTafzil
    "Bill_Guy",                                                               // TFRepSoratHesabGugs
    "Bill_Sahamdar",                                                          // TFRepSoratHesabSahamdar
    "MojodiInAllAnbar",                                                       // TFRepKala
    "Kardex_Kala", "Kardex_ModelColor", "Kardex_Serial", "Kardex_Exp",        // the kardex screens
    "RepSoratHesabCashier",                                                   // TFRepSoratHesabCashier
    "NewGuys",                                                                // TFGuys
};

// The company data module's members that are no screen's mode: the goods line being entered
// (its kind and the line dialog's context, read by the sub-row pickers and the stock check)
// and the report designer's state.
const char* const kDataModuleContext[] = {"S_F_K", "SelectKalaContext", "DesignerState"};

const char* const kDomainFolders[] = {"admin", "branch", "channels", "goods", "ledger", "parties", "payroll", "warehouse"};

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The names a header declares by a pattern with one capture.
QStringList declared(const QString& path, const QString& pattern)
{
    QStringList names;
    const QRegularExpression rx(pattern, QRegularExpression::MultilineOption);
    for (auto it = rx.globalMatch(readAll(path)); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The lines of each source file (not a test's) under the folders, with the file's path from
// the checkout's root; the number of files read.
int forEachSource(std::span<const char* const> folders, const std::function<void(const QString&, const QStringList&)>& read)
{
    const QString root = QStringLiteral(QX_SOURCE_DIR);
    int files = 0;
    for (const char* folder : folders) {
        QDirIterator it(root + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = path.mid(root.size() + 1);
            if (rel.contains(QStringLiteral("/tests/")))
                continue;
            ++files;
            read(rel, readAll(path).split(u'\n'));
        }
    }
    return files;
}

} // namespace

class TstOpeningGuard : public QObject {
    Q_OBJECT
private slots:
    void noNewOpeningByName()
    {
        const QList<std::pair<QString, QRegularExpression>> kinds = {
            {QStringLiteral("mode field"),
             QRegularExpression(QStringLiteral("\"shell/UMain(?:Modes|Actions)\\.h\"|\\bMode\\(\"|\\bTModeStep\\b|\\.modes\\s*="))},
            {QStringLiteral("property by name"), QRegularExpression(QStringLiteral("\\bsetProperty\\(|\\bproperty\\(\\s*\""))},
            {QStringLiteral("routine by name"), QRegularExpression(QStringLiteral("\\binvokeMethod\\([^,()]+,\\s*\""))},
        };
        const auto count = [&kinds](const QString& line, const QString& kind) {
            int n = 0;
            for (const auto& [k, rx] : kinds)
                if (k == kind)
                    for (auto m = rx.globalMatch(line); m.hasNext(); m.next())
                        ++n;
            return n;
        };
        // What the patterns take for an opening by name, and what not.
        QCOMPARE(count(QStringLiteral("f->setProperty(\"Selected_KCode\", code);"), QStringLiteral("property by name")), 1);
        QCOMPARE(count(QStringLiteral("const QString s = a->property(\"screen\").toString();"), QStringLiteral("property by name")), 1);
        QCOMPARE(count(QStringLiteral("QMetaObject::invokeMethod(w, \"Show_Form\");"), QStringLiteral("routine by name")), 1);
        QCOMPARE(count(QStringLiteral("QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);"),
                       QStringLiteral("routine by name")), 0);
        QCOMPARE(count(QStringLiteral(".modes = {Mode(\"DelFormKind\", 1)}},"), QStringLiteral("mode field")), 2);
        QCOMPARE(count(QStringLiteral("{{\"Asnad_Ghatee\", {.Kind_See = Type_S_Asnad::TrFixed}},"), QStringLiteral("mode field")), 0);

        QHash<QString, int> found;
        const int files = forEachSource(kDomainFolders, [&](const QString& rel, const QStringList& lines) {
            for (QString line : lines) {
                if (line.trimmed().startsWith(QStringLiteral("//")))
                    continue;
                line = line.section(QStringLiteral("//"), 0, 0);
                for (const auto& [kind, rx] : kinds)
                    for (auto m = rx.globalMatch(line); m.hasNext(); m.next())
                        ++found[rel + QStringLiteral(" · ") + kind];
            }
        });
        QVERIFY(files > 100);
        QHash<QString, int> allowed;
        for (const TAllowed& a : kLeft)
            allowed.insert(QLatin1String(a.file) + QStringLiteral(" · ") + QLatin1String(a.kind), a.count);
        QStringList newOnes;
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            if (it.value() > allowed.value(it.key()))
                newOnes << QStringLiteral("%1: %2 (allowed %3)").arg(it.key()).arg(it.value()).arg(allowed.value(it.key()));
        newOnes.sort();
        QVERIFY2(newOnes.isEmpty(), qPrintable(QStringLiteral("opened by name, not by typed arguments:\n") + newOnes.join(u'\n')));
    }

    // No screen file of the folders built on the screen bases writes a catch: database work
    // goes through the operations and TryDatabase*, other failures through a form that does
    // not throw or a guard of core/ the screen calls (TryEdge, TrySecretWork).
    void noCatchInScreenFiles()
    {
        const QRegularExpression rx(QStringLiteral("\\bcatch\\s*\\("));
        QVERIFY(rx.match(QStringLiteral("    } catch (const db::Error& e) {")).hasMatch());
        QVERIFY(rx.match(QStringLiteral("}catch(...)")).hasMatch());
        QVERIFY(!rx.match(QStringLiteral("    bool caught = catchUp();")).hasMatch());
        QStringList found;
        static const char* const kScreenFolders[] = {"ledger", "parties", "goods", "warehouse", "shell"};
        const int files = forEachSource(kScreenFolders, [&](const QString& rel, const QStringList& lines) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (rx.match(lines[i].section(QStringLiteral("//"), 0, 0)).hasMatch())
                    found << QStringLiteral("%1:%2").arg(rel).arg(i + 1);
        });
        QVERIFY(files > 100);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("a catch in a screen file:\n") + found.join(u'\n')));
    }

    // The company data module holds no screen's mode: no Selected_… member, and no member of
    // a document kind (core/DocumentKinds.h) beyond the context listed above. A screen's kind
    // is its opening's argument.
    void noModeOnTheDataModule()
    {
        const QString root = QStringLiteral(QX_SOURCE_DIR);
        const QStringList kinds =
            declared(root + QStringLiteral("/core/DocumentKinds.h"), QStringLiteral("^(?:enum class|struct) (\\w+)"));
        QVERIFY(kinds.contains(QStringLiteral("Type_Factors")) && kinds.contains(QStringLiteral("TSelectKalaContext")));
        const QString text = readAll(root + QStringLiteral("/core/UDM1.h"));
        const qsizetype from = text.indexOf(QStringLiteral("class TFDM1 "));
        QVERIFY(from >= 0);
        const QString body = text.mid(from);
        // A member declaration (with or without a first value) and its name.
        const QRegularExpression member(QStringLiteral("^\\s+([\\w:<>]+)\\s+(\\w+)\\s*(?:=[^;]*|\\{[^;]*\\})?;"),
                                        QRegularExpression::MultilineOption);
        const auto modes = [&](const QString& decls) {
            QStringList names;
            for (auto m = member.globalMatch(decls); m.hasNext();) {
                const auto match = m.next();
                const QString type = match.captured(1), name = match.captured(2);
                if (name.startsWith(QStringLiteral("Selected_")) || kinds.contains(type))
                    names << name;
            }
            return names;
        };
        struct TCase {
            const char* decl;
            const char* found;
        };
        for (const TCase& c : {TCase{"    Type_Factors Selected_Factor_Kind = Type_Factors::F_Fo;", "Selected_Factor_Kind"},
                               TCase{"    QString Selected_KCode;", "Selected_KCode"},
                               TCase{"    Type_Fz S_Fz_Kind = Type_Fz::SFz_Masraf;", "S_Fz_Kind"},
                               TCase{"    TSelectKalaContext SelectKalaContext;", "SelectKalaContext"},
                               TCase{"    int RepGroupId = 0;", ""}, TCase{"    void ModuleRefresh();", ""},
                               TCase{"    // Type_Draft Selected_DraftKind;", ""}})
            QVERIFY2(modes(QString::fromLatin1(c.decl)).join(u' ') == QLatin1String(c.found), c.decl);
        QStringList left;
        for (const char* n : kDataModuleContext)
            left << QLatin1String(n);
        QStringList newOnes;
        for (const QString& name : modes(body))
            if (!left.contains(name))
                newOnes << name;
        QVERIFY2(newOnes.isEmpty(),
                 qPrintable(QStringLiteral("modes of screens on the company data module (give them to the screen's opening): ")
                            + newOnes.join(u' ')));
        QVERIFY(modes(body).contains(QStringLiteral("S_F_K")));
    }

    void noNewHeaderGlobal()
    {
        // A declaration that can be changed from anywhere, and what is no such thing.
        const QRegularExpression rx(QStringLiteral("^\\s*extern\\s+(?!\"C\")([^;(]*);"), QRegularExpression::MultilineOption);
        const QRegularExpression constant(QStringLiteral("\\bconst(?:expr)?\\b"));
        const auto count = [&](const QString& text) {
            int n = 0;
            for (auto m = rx.globalMatch(text); m.hasNext();)
                if (!m.next().captured(1).contains(constant))
                    ++n;
            return n;
        };
        struct TCase {
            const char* line;
            int found;
        };
        for (const TCase& c : {TCase{"extern quint8 Final_Sanad_Closing;", 1}, TCase{"extern TRozNameKind RozName_Kind;", 1},
                               TCase{"extern QDateTime YearBeginDate, YearEndDate;", 1}, TCase{"extern TFDM1* FDM1;", 1},
                               TCase{"    extern QList<FactorDetailItems> FactorDetailList;", 1},
                               TCase{"extern const TOperation kCreateKalaModel;", 0}, TCase{"extern const char* const kName;", 0},
                               TCase{"extern QString const kText;", 0}, TCase{"extern \"C\" int f();", 0},
                               TCase{"// extern int Mode;", 0}, TCase{"extern int Count();", 0}})
            QVERIFY2(count(QString::fromLatin1(c.line)) == c.found, c.line);

        const QString root = QStringLiteral(QX_SOURCE_DIR);
        QHash<QString, int> found;
        int headers = 0;
        QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = it.next().mid(root.size() + 1);
            if (rel.startsWith(QStringLiteral("build")) || rel.startsWith(QStringLiteral("tests/")) || rel.contains(QStringLiteral("/tests/"))
                || rel.startsWith(u'.'))
                continue;
            ++headers;
            if (const int n = count(readAll(it.filePath())))
                found.insert(rel, n);
        }
        QVERIFY(headers > 300);
        QHash<QString, int> allowed;
        for (const TAllowed& a : kHeaderGlobals)
            allowed.insert(QLatin1String(a.file), a.count);
        QVERIFY(!allowed.contains(QStringLiteral("shell/UMainModes.h")));
        QStringList newOnes;
        for (auto f = found.cbegin(); f != found.cend(); ++f)
            if (f.value() > allowed.value(f.key()))
                newOnes << QStringLiteral("%1: %2 (allowed %3)").arg(f.key()).arg(f.value()).arg(allowed.value(f.key()));
        newOnes.sort();
        QVERIFY2(newOnes.isEmpty(), qPrintable(QStringLiteral("changeable variables declared in headers:\n") + newOnes.join(u'\n')));
    }

    // With every folder's screens registered, as at start-up: a row whose screen has an
    // opening of its own gives it nothing by name, and no other row of a built screen does
    // beyond the list above.
    void rowsOfBuiltScreensNameNothing()
    {
        RegisterScreens();
        QCOMPARE(MainActionStepProblems(), QStringList());
        const auto byName = [](const TScreenStep& s) {
            switch (s.kind) {
            case TScreenStep::Field:
            case TScreenStep::Call:
            case TScreenStep::CallWith:
            case TScreenStep::Page:
            case TScreenStep::PageIndex:
            case TScreenStep::Text:
            case TScreenStep::Hide:
            case TScreenStep::OpenDataSet:
            case TScreenStep::DataSetParam:
            case TScreenStep::GridStyle:
                return true;
            default:
                return false;
            }
        };
        QSet<QString> left;
        for (const char* a : kRowsNamingBuiltScreens)
            left.insert(QLatin1String(a));
        QStringList newOnes, gone;
        int built = 0;
        for (const TMainActionRow& row : MainActionRows()) {
            const QString name = QString::fromLatin1(row.name), cls = QString::fromLatin1(row.form);
            // A screen built is registered with its class (another program's stand-ins that
            // take the names of screens to come are not).
            const QMetaObject* meta = RegisteredFormMeta(cls);
            if (!meta || QString::fromLatin1(meta->className()).compare(cls, Qt::CaseInsensitive) != 0)
                continue;
            ++built;
            const bool names = !row.modes.empty() || std::any_of(row.steps.begin(), row.steps.end(), byName);
            if (names && !left.contains(name))
                newOnes << name + QStringLiteral(" → ") + cls;
            else if (!names && left.contains(name))
                gone << name;
        }
        QVERIFY(built > 150);
        QVERIFY2(newOnes.isEmpty(), qPrintable(QStringLiteral("rows giving a built screen names:\n") + newOnes.join(u'\n')));
        QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("no longer naming, take them off the list: ") + gone.join(u' ')));
    }
};

QX_TEST_CLASS(TstOpeningGuard)
#include "tst_opening_guard.moc"
