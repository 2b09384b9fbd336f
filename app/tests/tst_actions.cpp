// The main window's actions, row by row: the right and its refusal, the order of the
// checks (on a real company database: posting accounts and branches set or not), and the
// opening kind of every screen, with small stand-in screens registered under the real
// class names; then the actions with work of their own and the about box.

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Query.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "shell/UAbout.h"
#include "shell/UAccess.h"
#include "shell/UMainActions.h"
#include "shell/UMainModes.h"
#include "shell/UDataPrimary.h"
#include "core/UScreenSteps.h"
#include "shell/UShareForm.h"
#include "shell/UUsers.h"
#include "admin/UAdminActions.h"
#include "goods/UGoodsActions.h"
#include "ledger/ULedgerActions.h"
#include "ledger/UVoucherOpen.h"
#include "ledger/UVoucherStore.h"
#include "parties/UPartyActions.h"
#include "warehouse/UWarehouseActions.h"
#include "tests/support/DialogScript.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// ---- The mode fields as a screen reads them ---------------------------------------------

int g_brFactorKind = -1;  // stands for TFDM_Branch.Selected_BrFactor_Kind

// Maps each mode field a row may set to a closure that reads its present value. tableIsWhole
// requires a reader here for each mode field named by a row, so a row with a new field needs an
// entry here as well as a registered setter.
QHash<QString, std::function<QVariant()>> modeReaders()
{
    return {
        {"Final_Sanad_Closing", [] { return ModeFieldValue(QStringLiteral("Final_Sanad_Closing")); }},
        {"RepForosh_Scope", [] { return ModeFieldValue(QStringLiteral("RepForosh_Scope")); }},
        {"RepBKHarid_Scope", [] { return ModeFieldValue(QStringLiteral("RepBKHarid_Scope")); }},
        {"RepBForosh_Scope", [] { return ModeFieldValue(QStringLiteral("RepBForosh_Scope")); }},
        {"Selected_ResidVajh_Kind", [] { return ModeFieldValue(QStringLiteral("Selected_ResidVajh_Kind")); }},
        {"PropertyFactor.Factor_CFAF", [] { return QVariant(int(PropertyFactor.Factor_CFAF)); }},
        {"PropertyPishFactor.Factor_CFAF", [] { return QVariant(int(PropertyPishFactor.Factor_CFAF)); }},
        {"PropertyResidVajh.Nu_CalledForm", [] { return QVariant(PropertyResidVajh.Nu_CalledForm); }},
        {"PropertyResidVajh.TmpSerry_CallForm", [] { return QVariant(PropertyResidVajh.TmpSerry_CallForm); }},
        {"PropertyResidVajh.RV_CFAF", [] { return QVariant(int(PropertyResidVajh.RV_CFAF)); }},
        {"TFDM_Branch.Selected_BrFactor_Kind", [] { return QVariant(g_brFactorKind); }},
    };
}

// A string on either side makes it a comparison of texts, so the number 3 and the text "3" count
// as equal. Integers, booleans and doubles are all compared as doubles.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    // qFuzzyCompare works relative to the size of its arguments and is of no use when one of them
    // is zero. Adding 1.0 to both moves the common case 0 against 0 to 1.0 against 1.0.
    return qFuzzyCompare(1.0 + a.toDouble(), 1.0 + b.toDouble());
}

// Another value of the same kind, to tell "set by the action" from "left as it was".
QVariant otherValue(const QVariant& v)
{
    // This differs from a row's value only as long as no row sets the text "other" itself.
    if (v.typeId() == QMetaType::QString)
        return QStringLiteral("other");
    if (v.typeId() == QMetaType::Double)
        return v.toDouble() + 7;
    // A zero becomes 1 and anything else becomes 0: a row that sets 2 finds 0 beforehand, a row
    // that sets 0 finds 1. The result must differ from the row's value, or modesLeftAlone could
    // not tell an untouched field from one the action set.
    return v.toInt() == 0 ? 1 : 0;
}

// ---- Stand-in screens --------------------------------------------------------------------

// What the rows ask of one screen class: its children and whether it is shown modally.
struct TNeeds {
    QStringList pages, controls, texts, hidden, dataSets;
    // The one data set whose query takes a parameter. There is a single name per class, so with
    // several DataSetParam steps on different data sets the last one read would hold.
    QString paramQuery;
};
// One table per program, returned by reference so that initTestCase can add to it with operator[].
// The TStandIn constructor reads it, so an entry has to be complete before a screen of that class
// is created.
QHash<QString, TNeeds>& needs()
{
    static QHash<QString, TNeeds> n;
    return n;
}

// A screen that records what the action did to it: its fields and routines in order
// (whatever their names: the names are checked against the real screens when they
// register, not here), the mode fields as they were when it was created, and the kind
// given to its constructor.
class TStandIn : public QDialog, public TStepTaker, public TVoucherView {
    Q_OBJECT
    Q_PROPERTY(int HelpContext MEMBER HelpContext)

public:
    // Builds the children that the rows name for this class, since steps that find no target would
    // have nothing to act on. The class name is only a key into needs(); the same C++ type stands
    // for nearly all screens.
    TStandIn(QWidget* owner, const QString& className, const QString& createdKind)
        : QDialog(owner), ClassName(className), CreatedKind(createdKind)
    {
        resize(300, 200);
        // The snapshot is taken inside the constructor because a real screen may read the mode
        // fields while it is being built. An action that sets its modes after creating the screen
        // leaves the old values here, and compareSteps fails on them.
        for (auto it = readers().cbegin(); it != readers().cend(); ++it)
            ModesAtCreation.insert(it.key(), it.value()());
        // value() gives an empty TNeeds for a class without an entry, so such a screen gets
        // nothing but SEdit1.
        const TNeeds n = needs().value(className);
        auto* layout = new QVBoxLayout(this);
        if (!n.pages.isEmpty()) {
            auto* tabs = new QTabWidget(this);
            tabs->setObjectName(QStringLiteral("PageControl"));
            // An unnamed page comes first, so it is the current one until a step turns to another.
            // A Page step that did nothing would leave this page in front, and compareSteps would
            // see an empty object name instead of the row's target.
            tabs->addTab(new QWidget, QStringLiteral("first"));
            for (const QString& p : n.pages) {
                auto* page = new QWidget;
                page->setObjectName(p);
                tabs->addTab(page, p);
            }
            layout->addWidget(tabs);
        }
        for (const QString& c : n.controls) {
            auto* tabs = new QTabWidget(this);
            tabs->setObjectName(c);
            // Four pages allow the indexes 0 to 3. A row with a PageIndex step beyond 3 needs more
            // pages here before its index can be reached.
            for (int i = 0; i < 4; ++i)
                tabs->addTab(new QWidget, QString::number(i));
            layout->addWidget(tabs);
        }
        // Labels take the targets of the Text steps, and also those of the GridStyle steps, which
        // initTestCase puts in the same list.
        for (const QString& t : n.texts) {
            auto* l = new QLabel(this);
            l->setObjectName(t);
            layout->addWidget(l);
        }
        for (const QString& h : n.hidden) {
            auto* f = new QFrame(this);
            f->setObjectName(h);
            layout->addWidget(f);
        }
        // The queries are children of the screen, so findChild reaches them by name and they are
        // freed together with it.
        for (const QString& ds : n.dataSets) {
            auto* q = new db::Query(&FDM1->MSConnection1, this);
            q->setObjectName(ds);
            // The query with a parameter hands it back as column v, where compareSteps can read
            // what the action bound. The cast gives the parameter a type on the server. The other
            // data sets only have to open, so any one-row query will do.
            q->SetSQL(ds == n.paramQuery ? QStringLiteral("SELECT CAST(:ViKala AS text) AS v") : QStringLiteral("SELECT 1 AS x"));
        }
        SEdit1 = new QLineEdit(this);
        SEdit1->setObjectName(QStringLiteral("SEdit1"));
        layout->addWidget(SEdit1);
    }

    // The hash is built once, but its closures read the fields at each call, so the values
    // obtained through it are always the current ones.
    static QHash<QString, std::function<QVariant()>>& readers()
    {
        static QHash<QString, std::function<QVariant()>> r = modeReaders();
        return r;
    }

    QString ClassName, CreatedKind;
    QHash<QString, QVariant> ModesAtCreation;
    QStringList Log;
    // Runs parallel to Log: note() appends to both, so entry i here belongs to entry i there.
    QList<QRect> LogFrames;  // the window's place at each entry of the log
    int HelpContext = 0;
    QLineEdit* SEdit1;

    // The single place where the log grows. Adding to Log elsewhere would shift LogFrames against
    // it and spoil the placement check in opensInItsKind.
    void note(const QString& what)
    {
        Log << what;
        // Inside the MDI area the widget's parent is the QMdiSubWindow, and it is that frame which
        // gets moved and sized. A modal screen has no such frame and its own geometry counts.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        LogFrames << frame->geometry();
    }
    // Field steps and all other steps handed over are written as text, for example "Field
    // Sanad_Kind=1" or "Call Edit1Change". compareSteps builds its expected lines in the same
    // form, so the two have to be changed together.
    void TakeStep(const TScreenStep& step) override
    {
        if (step.kind == TScreenStep::Field)
            note(QStringLiteral("Field %1=%2").arg(step.target, step.Value().toString()));
        else
            note(QStringLiteral("Call ") + step.target);
    }

    // What the voucher actions ask of the voucher window (ledger/UVoucherOpen.h).
    void LoadVoucherNumber(int number) override
    {
        // Puts the number in the edit and then presses Return, so the log shows the key and the
        // number. ViewVoucherNumber leaves a different entry, and voucherCopy tells the two ways
        // of showing a voucher apart by it.
        SEdit1->setText(QString::number(number));
        SEdit1KeyDown(Qt::Key_Return);
    }
    void ViewVoucherNumber(int number) override
    {
        // The number is set without a key press: it can be read in SEdit1, while the log holds
        // only the Show_Form call.
        SEdit1->setText(QString::number(number));
        note(QStringLiteral("Call Show_Form"));
    }

public slots:
    // The voucher actions' own work calls it with the key pressed.
    void SEdit1KeyDown(int key) { note(QStringLiteral("Call SEdit1KeyDown %1 %2").arg(key).arg(SEdit1->text())); }
};

// The shared dialog's two pages that the voucher actions use, answered by the test.
class TShareStandIn : public QDialog {
public:
    // Built with the object names and member names the voucher tests use. The class has no
    // Q_OBJECT of its own, so qobject_cast cannot single it out; the tests reach it with
    // static_cast and rely on its registration as TFShareForm.
    explicit TShareStandIn(QWidget* owner) : QDialog(owner)
    {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl"));
        // Tb_First is in front at the start, so an action has to turn to its own page. newVoucher
        // checks that Tb_NewSanadNU is then the current one.
        for (const char* p : {"Tb_First", "Tb_NewSanadNU", "Tb_CopySanad"}) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(p));
            tabs->addTab(w, QString::fromLatin1(p));
        }
        auto spin = [this](const char* name) {
            auto* s = new QSpinBox(this);
            s->setObjectName(QString::fromLatin1(name));
            // A QSpinBox takes 0 to 99 by default and silently clamps anything else. The wide
            // range lets a test enter any voucher number it needs, negative ones included.
            s->setRange(-100000, 100000);
            return s;
        };
        edtSgDataSanad = new QLineEdit(this);
        edtSgDataSanad->setObjectName(QStringLiteral("edtSgDataSanad"));
        CxNewSanadNumber = spin("CxNewSanadNumber");
        Cx_DSanad = spin("Cx_DSanad");
        Cx_SSanad = spin("Cx_SSanad");
        auto* group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("Rz_SelectData"));
        // Radio buttons with the same parent exclude each other, so exactly one of the three is
        // checked, the first one until something changes it.
        for (int i = 0; i < 3; ++i)
            choices[i] = new QRadioButton(group);
        choices[0]->setChecked(true);
        Rz_CreateSanad = new QCheckBox(this);
        Rz_CreateSanad->setObjectName(QStringLiteral("Rz_CreateSanad"));
    }
    QLineEdit* edtSgDataSanad;
    QSpinBox *CxNewSanadNumber, *Cx_DSanad, *Cx_SSanad;
    QRadioButton* choices[3];
    QCheckBox* Rz_CreateSanad;
};

// A screen built with a few of the names its action rows give, and not the others.
class TLackingScreen : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Ed_Bill_Kind MEMBER kind)

public:
    // Of the names checked against this class it has three: the property Ed_Bill_Kind, the child
    // Label13 and the slot SetFactorAccess. Adding another member with a name from the tests' step
    // lists would remove it from the expected problems.
    explicit TLackingScreen(QWidget* owner) : QWidget(owner)
    {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label13"));
    }
    int kind = 0;

public slots:
    // The body is empty because only the name matters. It is declared as a slot so that the
    // meta-object lists it.
    void SetFactorAccess() {}
};

// ---- Rights --------------------------------------------------------------------------------

QStringList termsOf(const TMainActionRow& row)
{
    // A right such as "A & B" gives two terms, and both are needed. An empty right gives no terms
    // at all, so grantRow then grants nothing and refusesWithoutItsRight makes no case for the
    // row.
    return QString::fromLatin1(row.right).split(QStringLiteral(" & "), Qt::SkipEmptyParts);
}

// Clears every entry, by index, in the order AccessEntries gives them. Form entries are tri-state
// and get their NoAccess value by name; flags and sets are cleared with 0.
void noRights()
{
    const auto entries = AccessEntries();
    for (int i = 0; i < int(entries.size()); ++i)
        UserAccess.SetRaw(i, entries[i].Kind == TAccessKind::Form ? quint32(TAccessForms::NoAccess) : 0u);
}

// Grants or denies one term; a tri-state is granted read-only, a member is denied with every
// other member of its set granted.
void setTerm(const QString& term, bool grant)
{
    // "F_FO_Access.FA_New" splits into the entry F_FO_Access and the member FA_New. A term without
    // a dot is the entry alone and leaves the member empty.
    const QString entry = term.section(u'.', 0, 0), member = term.section(u'.', 1);
    // The index is used as it comes, so the term has to name a known entry. tableIsWhole checks
    // that for every term in the table.
    const int index = FindAccessEntry(entry);
    const TAccessEntryInfo& e = AccessEntries()[index];
    switch (e.Kind) {
    case TAccessKind::Flag:
        UserAccess.SetRaw(index, grant ? 1 : 0);
        break;
    case TAccessKind::Form:
        UserAccess.SetRaw(index, quint32(grant ? TAccessForms::ReadOnly : TAccessForms::NoAccess));
        break;
    case TAccessKind::Set: {
        // One bit for each member of the set: with three members this is (1 << 3) - 1 = 7.
        const quint32 all = (1u << AccessSetInfo(e.SetType).Members.size()) - 1;
        // A term that names the set and no member is granted through the lowest bit alone, so it
        // stands for having something in the set, not for having all of it.
        if (member.isEmpty()) {
            UserAccess.SetRaw(index, grant ? 1 : 0);
        } else {
            const quint32 bit = 1u << AccessMemberIndex(e.SetType, member);
            // With three members and the member at index 1, a grant writes 2 and a denial writes 7
            // & ~2 = 5. Denying with the others present shows that the action asks for its own
            // member and is not content with a set that isn't empty.
            UserAccess.SetRaw(index, grant ? bit : all & ~bit);
        }
        break;
    }
    }
}

// Starts from no rights at all, so a test that passes afterwards shows that the terms in the row
// are enough by themselves.
void grantRow(const TMainActionRow& row)
{
    noRights();
    for (const QString& t : termsOf(row))
        setTerm(t, true);
}

// Gives nullptr for a name outside the table. The callers dereference the result directly, so the
// names they pass must be those of existing rows.
const TMainActionRow* rowOf(const QString& name)
{
    for (const TMainActionRow& r : MainActionRows())
        if (QLatin1String(r.name) == name)
            return &r;
    return nullptr;
}

// A silent refusal gives an empty string, which the callers take to mean that no dialog is
// expected.
QString refusalText(TRefusal r)
{
    return r == TRefusal::Screen ? kScreenRefusal : r == TRefusal::Operation ? kOperationRefusal : QString();
}

// The message a check shows when the company is not ready for it.
bool isCheckMessage(const QString& check, const QString& text)
{
    // Some checks have one fixed message, compared as a whole. For those that concern a single
    // account it is enough that the text contains the account's name. An unknown check name ends
    // in false, so a new check makes checksInTheirOrder fail until it is added here.
    if (check == u"CheckFactorAccounts")
        return text == kMsgFactorAccounts;
    if (check == u"CheckKalaSAccounts")
        return text == kMsgKalaSAccounts;
    if (check == u"CheckVajhAccounts")
        return text == kMsgVajhAccounts;
    if (check == u"CheckKMasrafAccount")
        return text.contains(kAccNameKMasraf);
    if (check == u"CheckZayeatAccount")
        return text.contains(kAccNameZayeat);
    if (check == u"CheckKMafghodAccount")
        return text.contains(kAccNameKMafghod);
    if (check == u"CheckActiveBranch")
        return text == kMsgNoActiveBranch;
    return false;
}

// The form is a C string that is empty when a row opens nothing, hence the test of its first
// character. A row may also name a form and still have TOpen::None, when its action does its own
// work.
bool opensScreen(const TMainActionRow& row) { return *row.form && row.open != TOpen::None; }
// The four kinds that block in Execute until the dialog closes. Each other kind takes the MDI path
// in opensInItsKind, so a new modal kind has to be added here.
bool isModal(TOpen o) { return o == TOpen::Modal || o == TOpen::ModalFreed || o == TOpen::ModalCentredFreed || o == TOpen::ModalPlacedFreed; }

} // namespace

// All tests share one company database, one main window and one dispatcher, set up in
// initTestCase. init() puts back what tests change most: open windows, rights, the company's
// readiness and the installation values. Whatever else a test alters, such as paths or FDM2, it
// restores itself.
class TstActions : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Owned by the class and deleted in cleanupTestCase. The MDI area is its central widget and
    // goes with it.
    QMainWindow* mw = nullptr;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> d;
    // What the database holds at present, as far as setCompany knows. A test that changed the
    // accounts or the branch tables in another way would leave these flags wrong, and later calls
    // would skip needed work.
    bool accountsReady = true, branchReady = true;
    QString tableBeforeStandIns;  // the actions table with the screens this program builds
    QStringList realProblems;     // what the rows hold wrongly for the screens this program builds
    QStringList lackingProblems;  // the same with a screen that lacks names registered
    QHash<QPair<QString, QString>, TFormFactory> realOpenings;  // (action, screen), put back at the end

    void setCompany(bool accounts, bool branch)
    {
        // The database is touched only when the wanted state differs from the flag. init() calls
        // this before every data row, so most calls cost nothing.
        if (accounts != accountsReady) {
            w->Chart(accounts);
            accountsReady = accounts;
        }
        if (branch != branchReady) {
            // The branch and its option row are added and removed together, so the company has
            // either both or neither.
            w->co().Execute(branch ? QStringLiteral("INSERT INTO branch.Branch (BrCode, BrName) VALUES (1, 'b1');"
                                                           "INSERT INTO branch.Cr_Option (RID, VirtualACode) VALUES (1, '901');")
                                          : QStringLiteral("DELETE FROM branch.Branch; DELETE FROM branch.Cr_Option;"));
            branchReady = branch;
        }
    }
    // Deletes the windows outright instead of closing them, so no screen can refuse. subWindowList
    // returns a copy, which makes it possible to delete while going through it.
    void closeAll()
    {
        for (QMdiSubWindow* s : area->subWindowList())
            delete s;
        // Objects released with deleteLater wait for the event loop, which does not run in the
        // middle of a test function. Delivering these events here makes them go now, before the
        // next test counts windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Steps whose target a screen lacked, as the error log has them.
    QString stepErrors() const
    {
        // No log file means no errors: opensInItsKind removes the file before it runs its action,
        // and it exists again only if something was logged since.
        QFile f(ErrorLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        return lines.filter(QStringLiteral("Action step")).join(u'\n');
    }
    QList<TStandIn*> openScreens() const
    {
        QList<TStandIn*> l;
        for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
            if (auto* w = qobject_cast<TStandIn*>(s->widget()))
                l << w;
        return l;
    }
    // Every mode field of the row given another value than the row's.
    static void otherModes(const TMainActionRow& row)
    {
        // Run before an action so that a field the action sets is seen to change, and one it
        // leaves alone keeps a known wrong value.
        for (const TModeStep& m : row.modes)
            SetModeField(m.field, otherValue(m.Value()));
    }
    static bool modesLeftAlone(const TMainActionRow& row)
    {
        // Valid only after otherModes was called for the same row. If the row sets 2, otherModes
        // wrote 0 and 0 is expected here. A row without modes passes at once.
        for (const TModeStep& m : row.modes)
            if (!sameValue(TStandIn::readers().value(m.field)(), otherValue(m.Value())))
                return false;
        return true;
    }

    // What a stand-in shows after the action: compared with the row's steps.
    static void compareSteps(const TMainActionRow& row, TStandIn* s, bool replaced)
    {
        // Only Field and Call steps reach the screen's log, so only they go into this list, in the
        // row's order. The effect of the other steps is read from the screen. The QVERIFY and
        // QCOMPARE macros return from this helper alone; the calling test records the failure and
        // carries on.
        QStringList expected;
        QString caption;
        int help = 0;
        for (const TScreenStep& st : row.steps) {
            const QVariant v = st.Value();
            switch (st.kind) {
            case TScreenStep::Field:
                expected << QStringLiteral("Field %1=%2").arg(st.target, v.toString());
                break;
            case TScreenStep::Call:
                expected << QStringLiteral("Call ") + st.target;
                break;
            case TScreenStep::Caption:
                // Kept and compared after the loop, so with several caption steps the last one
                // counts.
                caption = v.toString();
                break;
            case TScreenStep::Page: {
                auto* tabs = s->findChild<QTabWidget*>(QStringLiteral("PageControl"));
                QVERIFY(tabs);
                QCOMPARE(tabs->currentWidget()->objectName(), st.target);
                break;
            }
            case TScreenStep::PageIndex: {
                auto* tabs = s->findChild<QTabWidget*>(st.target);
                QVERIFY2(tabs, qPrintable(st.target));
                QCOMPARE(tabs->currentIndex(), v.toInt());
                break;
            }
            case TScreenStep::Text: {
                auto* label = s->findChild<QLabel*>(st.target);
                QVERIFY2(label, qPrintable(st.target));
                QCOMPARE(label->text(), v.toString());
                break;
            }
            case TScreenStep::Hide: {
                auto* w = s->findChild<QFrame*>(st.target);
                // isHidden asks whether the frame itself was hidden. isVisible would also be false
                // just because the window around it is not shown.
                QVERIFY2(w && w->isHidden(), qPrintable(st.target));
                break;
            }
            case TScreenStep::HelpContext:
                help = v.toInt();
                break;
            case TScreenStep::HelpContextIfNew:
                // When the screen takes the place of an earlier one this step is expected to do
                // nothing. With no plain HelpContext step in the row, the second request of a
                // Replace row therefore expects 0.
                if (!replaced)
                    help = v.toInt();
                break;
            case TScreenStep::OpenDataSet:
                QVERIFY(s->findChild<db::DataSet*>(st.target)->Active());
                break;
            case TScreenStep::DataSetParam:
                QCOMPARE(s->findChild<db::Query*>(st.target)->FieldByName(u"v").AsString(), v.toString());
                break;
            case TScreenStep::StandardSize:
                QCOMPARE(s->minimumSize(), QSize(Installation().StdFormWidth, Installation().StdFormHeight));
                break;
            // Steps that place the window are left to opensInItsKind, which compares positions.
            default:
                break;
            }
        }
        // Comparing the whole lists catches a step missing, one too many and two in the wrong
        // order.
        QCOMPARE(s->Log, expected);
        if (!caption.isEmpty())
            QCOMPARE(s->windowTitle(), caption);
        QCOMPARE(s->HelpContext, help);
        QCOMPARE(s->CreatedKind, QString::fromLatin1(row.createArg));
        // Reads the snapshot made in the constructor and not the current fields, which proves that
        // the modes were set before the screen was created.
        for (const TModeStep& m : row.modes)
            QVERIFY2(sameValue(s->ModesAtCreation.value(m.field), m.Value()), qPrintable(m.field));
    }

    // Where the row's placement puts a window of that size.
    static QPoint expectedPlace(const TMainActionRow& row, const QSize& size)
    {
        switch (row.open) {
        case TOpen::Mdi:
        case TOpen::Replace:
        case TOpen::Journal:
        case TOpen::ModalPlacedFreed:
            // These kinds take the standard size, so the size passed in does not matter. With the
            // work area of 1000 by 640 and a standard form of 800 by 500 the place is (100, 70).
            return {(ui::WorkArea().width() - Installation().StdFormWidth) / 2, (ui::WorkArea().height() - Installation().StdFormHeight) / 2};
        case TOpen::MdiFixed:
            // The left edge comes from the row and the top is counted from a quarter of the work
            // area's height, 640 / 4 = 160 here.
            return {row.left, ui::WorkArea().height() / 4 + row.topOffset};
        default:
            // Other kinds are centred by their actual size. The absolute value keeps the position
            // positive for a window larger than the work area: a width of 1200 in 1000 gives 100,
            // not -100.
            return {std::abs(ui::WorkArea().width() - size.width()) / 2, std::abs(ui::WorkArea().height() - size.height()) / 2};
        }
    }

private slots:
    void initTestCase()
    {
        // The company connection without the work a connection does at start-up.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("act"));
        // The voucher store's own procedures; a voucher numbered 99 fails on the server.
        w->co().Execute(QStringLiteral(
            "CREATE FUNCTION dbo.TestHeadsLocked() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "  RAISE EXCEPTION 'voucher heads are locked'; END $$;"
            "CREATE TRIGGER TestHeadsLocked BEFORE INSERT ON dbo.HeadS FOR EACH ROW WHEN (NEW.M_Num = 99) "
            "  EXECUTE FUNCTION dbo.TestHeadsLocked();"));
        // Both flags are set to the opposite of what is asked for next, so setCompany does the
        // work for both whatever the new database holds.
        accountsReady = false;  // make both ready
        branchReady = false;
        setCompany(true, true);
        w->LoggedIn(QStringLiteral("5001"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("5001"));
        // The writing side of g_brFactorKind. The reader in modeReaders returns the same variable,
        // so a row's branch kind can be set and checked without the branch module's own field.
        RegisterModeField(QStringLiteral("TFDM_Branch.Selected_BrFactor_Kind"), [](const QVariant& v) { g_brFactorKind = v.toInt(); });

        mw = new QMainWindow;
        area = new QMdiArea;
        mw->setCentralWidget(area);
        mw->resize(1200, 800);
        mw->show();
        ui::SetMainWindow(mw);
        // A fixed work area makes the expected positions the same on every machine, whatever the
        // real screen's size. The numbers in pickersAtTheirPlaces depend on this height.
        ui::SetWorkArea(QSize(1000, 640));
        SetInstallationValue(&TInstallation::StdFormWidth, 800);
        SetInstallationValue(&TInstallation::StdFormHeight, 500);
        // The rows the folders own, as they register them at start-up.
        RegisterAdminActions();
        RegisterLedgerActions();
        RegisterPartyActions();
        RegisterGoodsActions();
        RegisterWarehouseActions();

        {
            // The screens this program builds, and what their rows name on them.
            RegisterUserScreens();
            RegisterShareScreens();
            RegisterDataPrimaryScreens();
            // Declared before the dispatcher that uses it, so it is destroyed after it at the end
            // of the block.
            QWidget owner;
            TActionDispatcher real(area, &owner);
            RegisterMainActions(real);
            tableBeforeStandIns = MainActionsTable(real);
            realProblems = MainActionStepProblems();
            for (const TMainActionRow& row : MainActionRows()) {
                const QString cls = QString::fromLatin1(row.form);
                // Without a registered screen there is nothing to compare the names with, and a
                // row without steps names nothing.
                if (!RegisteredFormMeta(cls) || row.steps.empty())
                    continue;
                // A real screen is built for each such row, asked for the names in the row's
                // steps, and freed before the next one.
                std::unique_ptr<QWidget> screen(CreateRegisteredForm(cls, nullptr));
                for (const QString& m : MissingStepTargets(screen.get(), row.steps))
                    realProblems << QStringLiteral("Action %1: %2 has no %3").arg(QString::fromLatin1(row.name), cls, m);
            }
            for (const QString& cls : RegisteredForms())
                for (const QString& action : OpeningsOf(cls))
                    realOpenings.insert({action, cls}, *FindOpening(action, cls));
            // A screen built without most of the names rows give it (the steps the draft
            // window's rows once had).
            RegisterScreen<TLackingScreen>(QStringLiteral("TFLackingScreen"));
            // Of these five steps the caption needs no named target and three others name
            // something TLackingScreen has. Only Edit1Change is missing, and it must turn up in
            // lackingProblems for both actions.
            const std::vector<TScreenStep> given = {steps::Field("Ed_Bill_Kind", 1), steps::Caption("x"),
                                                    steps::Text("Label13", "x"), steps::Call("Edit1Change"),
                                                    steps::Call("SetFactorAccess")};
            for (const char* action : {"EditPreFO", "EditpreKh"})
                lackingProblems << ActionStepProblems(QString::fromLatin1(action), QStringLiteral("TFLackingScreen"), {}, given);
        }
        // Stand-ins under the real class names of every screen the rows open.
        for (const TMainActionRow& row : MainActionRows()) {
            if (!*row.form)
                continue;
            TNeeds& n = needs()[QString::fromLatin1(row.form)];
            for (const TScreenStep& s : row.steps) {
                // Picks the list for the kind of child a step looks for. Steps that need no child
                // give nullptr and are passed over.
                QStringList* list = s.kind == TScreenStep::Page          ? &n.pages
                                    : s.kind == TScreenStep::PageIndex   ? &n.controls
                                    : s.kind == TScreenStep::Text        ? &n.texts
                                    : s.kind == TScreenStep::Hide        ? &n.hidden
                                    : s.kind == TScreenStep::OpenDataSet ? &n.dataSets
                                    : s.kind == TScreenStep::GridStyle   ? &n.texts
                                                                         : nullptr;
                // Each name is taken once, since a second child with the same name would leave it
                // open which one findChild returns.
                if (list && !list->contains(s.target))
                    list->append(s.target);
                if (s.kind == TScreenStep::DataSetParam)
                    n.paramQuery = s.target;
            }
        }
        needs()[QStringLiteral("TFEPersonnel")];
        needs()[QStringLiteral("TFSanad")];
        for (auto it = needs().cbegin(); it != needs().cend(); ++it) {
            const QString cls = it.key();
            if (cls == u"TAboutBox" || cls == u"TFShareForm")
                continue;
            // The class name is captured by value, as the factory is called long after this loop
            // has ended. The kind is passed on to the screen, where compareSteps finds it as
            // CreatedKind.
            RegisterFormWithKind(cls, [cls](QWidget* owner, const QString& kind) { return new TStandIn(owner, cls, kind); });
            // A screen's own openings too make the stand-in.
            for (const QString& action : OpeningsOf(cls))
                RegisterOpening(action, cls, [cls](QWidget* owner) { return new TStandIn(owner, cls, QString()); });
        }
        RegisterForm(QStringLiteral("TFShareForm"), [](QWidget* owner) { return new TShareStandIn(owner); });
        // The voucher window's view opening, which the voucher copy opens it with.
        RegisterOpening(QString::fromLatin1(kViewVoucherOpening), QStringLiteral("TFSanad"), [](QWidget* owner) {
            return new TStandIn(owner, QStringLiteral("TFSanad"), QString::fromLatin1(kViewVoucherOpening));
        });

        d = std::make_unique<TActionDispatcher>(area, mw);
        RegisterMainActions(*d);
    }
    void cleanupTestCase()
    {
        // The dispatcher goes first because it was made with the area and the main window, and the
        // database goes last.
        d.reset();
        delete mw;
        w.reset();
        for (auto it = realOpenings.cbegin(); it != realOpenings.cend(); ++it)
            RegisterOpening(it.key().first, it.key().second, it.value());
        RegisterUserScreens();
        RegisterShareScreens();
        RegisterDataPrimaryScreens();
    }
    void init()
    {
        // Qt Test calls init before each test function and before each data row, so every row
        // starts with no windows, a ready company, no rights, the network server role and business
        // kind 8. Tests that expect other values set them after this.
        closeAll();
        setCompany(true, true);
        noRights();
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        SetInstallationValue(&TInstallation::BusinessKind, 8);
    }

    // ---- The table --------------------------------------------------------------------------

    void tableIsWhole()
    {
        QHash<QString, int> perCategory;
        QSet<QString> names;
        for (const TMainActionRow& row : MainActionRows()) {
            const QString name = QString::fromLatin1(row.name);
            // Names have to be unique because rowOf and the dispatcher find an action by its name
            // alone.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            perCategory[QString::fromLatin1(row.category)]++;
            for (const QString& t : termsOf(row)) {
                // A misspelt right would otherwise surface much later, as a term that can never be
                // granted. The entry has to exist, and a member may be named only for an entry
                // that is a set and has that member.
                const int e = FindAccessEntry(t.section(u'.', 0, 0));
                QVERIFY2(e >= 0, qPrintable(name + u' ' + t));
                const QString member = t.section(u'.', 1);
                if (!member.isEmpty())
                    QVERIFY2(AccessEntries()[e].Kind == TAccessKind::Set && AccessMemberIndex(AccessEntries()[e].SetType, member) >= 0,
                             qPrintable(name + u' ' + t));
            }
            for (const char* c : {row.preCheck, row.check})
                QVERIFY2(!*c || MainActionCheck(QString::fromLatin1(c)), qPrintable(name));
            // A mode field needs both ends: a registered setter for the action and a reader for
            // these tests.
            for (const TModeStep& m : row.modes)
                QVERIFY2(IsModeFieldRegistered(m.field) && TStandIn::readers().contains(m.field), qPrintable(name + u' ' + m.field));
            QVERIFY2(row.open == TOpen::None || *row.form, qPrintable(name));
            QVERIFY(d->Action(name));
        }
        // The categories hold as many actions as the menus and bars bind to.
        QCOMPARE(perCategory.value(QStringLiteral("Reports")), 141);
        // The counts are literal, so adding or removing an action means changing its category's
        // number and the total. The groups compared here make 141 + 29 + 42 + 87 = 299, which
        // leaves 63 of the 362 to the categories that are not counted.
        QCOMPARE(perCategory.value(QStringLiteral("Branch")), 29);
        QCOMPARE(perCategory.value(QStringLiteral("AmalVijeh")) + perCategory.value(QStringLiteral("Various"))
                     + perCategory.value(QStringLiteral("Ravudu")) + perCategory.value(QStringLiteral("Loyalty"))
                     + perCategory.value(QStringLiteral("Web")),
                 42);
        QCOMPARE(perCategory.value(QStringLiteral("Amaliat")), 87);
        QCOMPARE(names.size(), 362);
        // Shortcut keys, hints and hidden items as the window is created.
        QCOMPARE(d->Action(QStringLiteral("Bill_Guy"))->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(d->Action(QStringLiteral("RepDaftarHesab"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
        QVERIFY(!d->Action(QStringLiteral("Kardex_Exp"))->isVisible());
        QVERIFY(!d->Action(QStringLiteral("CreateNewCompany"))->isVisible());
        QCOMPARE(d->Action(QStringLiteral("backup"))->statusTip(), QStringLiteral("پشتيبان گيري از اطلاعات"));
    }

    // Every name a row still gives its screen is the real screen's own, and a row whose
    // screen opens itself for it names nothing on the screen.
    void rowsNameOnlyWhatTheirScreensHave()
    {
        QCOMPARE(realProblems, QStringList());
        // A screen that registers without the names its rows give is found out.
        for (const char* p : {"Action EditPreFO: TFLackingScreen has no routine Edit1Change",
                              "Action EditpreKh: TFLackingScreen has no routine Edit1Change"})
            QVERIFY2(lackingProblems.contains(QString::fromLatin1(p)), p);
        // A name the screen does have must not be reported, whether it is a property or a slot.
        QVERIFY(!lackingProblems.join(u'\n').contains(QStringLiteral("Ed_Bill_Kind")));
        QVERIFY(!lackingProblems.join(u'\n').contains(QStringLiteral("SetFactorAccess")));
        // Seven steps are given: three have their target on the screen, Placed() needs none, and
        // the other three come back in the order of the steps, each with the kind of thing that
        // was looked for.
        TLackingScreen screen(nullptr);
        const std::vector<TScreenStep> steps = {steps::Field("Ed_Bill_Kind", 1), steps::Field("Sanad_Kind", 1),
                                                steps::Call("SetFactorAccess"), steps::Text("Label13", "x"),
                                                steps::Text("Label7", "x"), steps::Open("MsList"), steps::Placed()};
        QCOMPARE(MissingStepTargets(&screen, steps),
                 (QStringList{"field Sanad_Kind", "child Label7", "dataset MsList"}));
    }

    // The first-steps screen's tasks (shell/UDataPrimary) name actions of the whole table.
    void tasksNameTheMainWindowsActions()
    {
        // Each task's action is a main-window action opening the task's screen.
        const char* forms[TFDataPrimary::kTaskCount] = {"TFGuys", "TFAnbarId", "TFGroupItem", "TFKala", "TF_Label",
                                                        "TFBank", "TFSandogh", "TFDaramad", "TFHazineh", "TFFactor",
                                                        "TFFactor", "TFResidVajh", "TFResidVajh"};
        // The forms array follows the order of Tasks(), so inserting or moving a task means
        // changing both. TFFactor and TFResidVajh stand there twice because two tasks each open
        // them.
        for (int i = 0; i < TFDataPrimary::kTaskCount; ++i) {
            const QString action = QString::fromLatin1(TFDataPrimary::Tasks()[size_t(i)].action);
            const TMainActionRow* found = nullptr;
            for (const TMainActionRow& r : MainActionRows())
                if (action == QLatin1String(r.name))
                    found = &r;
            QVERIFY2(found, qPrintable(action));
            QCOMPARE(QString::fromLatin1(found->form), QString::fromLatin1(forms[i]));
        }
    }

    // ---- Rights ---------------------------------------------------------------------------

    void refusesWithoutItsRight_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("denied");  // the term denied, the others granted
        for (const TMainActionRow& row : MainActionRows()) {
            // One case for each term: a right "A & B" gives a case without A and one without B.
            const QStringList terms = termsOf(row);
            for (int i = 0; i < terms.size(); ++i)
                QTest::addRow("%s %s", row.name, qPrintable(terms[i])) << QString::fromLatin1(row.name) << i;
        }
    }
    void refusesWithoutItsRight()
    {
        QFETCH(QString, action);
        QFETCH(int, denied);
        const TMainActionRow& row = *rowOf(action);
        // Everything is granted and then one term withdrawn, so an action that tests only part of
        // its right would open its screen and fail here.
        grantRow(row);
        setTerm(termsOf(row)[denied], false);
        otherModes(row);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d->Execute(action);
        const QString refusal = refusalText(row.refusal);
        QCOMPARE(script.Texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QVERIFY(area->subWindowList().isEmpty());
        // The modes must be untouched after a refusal. A kind set before the right was tested
        // would change a screen that is already open.
        QVERIFY(modesLeftAlone(row));
    }

    // Rows whose refusal the edge cases name, read against the table.
    void refusalKinds_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("refusal");
        QTest::newRow("region: operation") << "NewGuyRegion" << int(TRefusal::Operation);
        QTest::newRow("reminders: silent") << "TaskReminder" << int(TRefusal::Silent);
        QTest::newRow("opening voucher: silent") << "MnuSanad_Eftetahie" << int(TRefusal::Silent);
        QTest::newRow("closing voucher: screen") << "MnuSanad_Ekhtetamie" << int(TRefusal::Screen);
        QTest::newRow("cashier work: operation") << "Rep_CashierWork" << int(TRefusal::Operation);
        QTest::newRow("production list: operation") << "ViewProductionKala" << int(TRefusal::Operation);
        QTest::newRow("drafts list: screen") << "Delete_F_Draft" << int(TRefusal::Screen);
        QTest::newRow("retail options: operation") << "Options_Ravudu" << int(TRefusal::Operation);
        QTest::newRow("send to branch: operation") << "actBrRepSendToBranch" << int(TRefusal::Operation);
    }
    void refusalKinds()
    {
        QFETCH(QString, action);
        QFETCH(int, refusal);
        QCOMPARE(int(rowOf(action)->refusal), refusal);
    }

    void openForEveryUser()
    {
        // No right at all, and these open.
        qxtest::DialogScript script;
        for (const char* a : {"NewOU", "Store", "AccLength", "About", "ExportData", "ImportData", "Action1", "BrPerformance",
                              "VIPOperation", "Users_Access"}) {
            script.Clear();
            script.Accept();
            QVERIFY2(!rowOf(QString::fromLatin1(a))->right[0], a);
            // The screens opened by earlier names stay open, so the count is compared with the one
            // just before. Some of these actions show a dialog and others a subwindow, and either
            // will do.
            const int before = int(area->subWindowList().size());
            d->Execute(QString::fromLatin1(a));
            QVERIFY2(script.ShownDialogs().size() == 1 || area->subWindowList().size() == before + 1, a);
            QVERIFY2(!script.Texts().contains(kScreenRefusal), a);
        }
        // A read-only voucher right opens the voucher screen.
        UserAccess.FSanad = TAccessForms::ReadOnly;
        d->Execute(QStringLiteral("EditSanad"));
        QCOMPARE(d->LastScreen()->objectName(), QStringLiteral("FSanad"));
    }

    // ---- Checks ---------------------------------------------------------------------------

    void checksInTheirOrder_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("preReady");  // the company is ready for the pre-check only
        for (const TMainActionRow& row : MainActionRows()) {
            if (!*row.preCheck && !*row.check)
                continue;
            const QString n = QString::fromLatin1(row.name);
            // Up to three cases for a row: no right and a company not ready, the right with a
            // company not ready, and, for rows with two checks, the right with only the pre-check
            // satisfied so that the second check has its turn.
            if (*row.right)
                QTest::addRow("%s without right", row.name) << n << false << false;
            QTest::addRow("%s with right", row.name) << n << true << false;
            if (*row.preCheck && *row.check)
                QTest::addRow("%s, pre-check passes", row.name) << n << true << true;
        }
    }
    void checksInTheirOrder()
    {
        QFETCH(QString, action);
        QFETCH(bool, right);
        QFETCH(bool, preReady);
        const TMainActionRow& row = *rowOf(action);
        const QString pre = QString::fromLatin1(row.preCheck), chk = QString::fromLatin1(row.check);
        // Not ready for any check, or ready for the pre-check (branches) only.
        const bool preIsBranch = pre == u"CheckActiveBranch", chkIsBranch = chk == u"CheckActiveBranch";
        // Without preReady both parts are missing. With it, a branch pre-check gives (false,
        // true), so a following account check fails; an account pre-check gives (true, false). If
        // both checks ask for the branch, it stays missing.
        setCompany(preReady && !preIsBranch, preReady && preIsBranch && !chkIsBranch);
        if (right)
            grantRow(row);
        otherModes(row);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d->Execute(action);
        // One dialog at most: the action stops at the first test that fails. None appears only
        // when the refusal is silent, the right is missing and no pre-check has spoken before it.
        QCOMPARE(script.ShownDialogs().size(), row.refusal == TRefusal::Silent && !right && pre.isEmpty() ? 0 : 1);
        const QString shown = script.LastText();
        // The order being tested is pre-check, right, check. A failing pre-check must answer even
        // when the right is missing too, while the second check may speak only once the right is
        // there.
        if (!pre.isEmpty() && !preReady)
            QVERIFY2(isCheckMessage(pre, shown), qPrintable(shown));  // before the right, whatever the right
        else if (!right)
            QCOMPARE(shown, refusalText(row.refusal));
        else
            QVERIFY2(isCheckMessage(chk, shown), qPrintable(shown));
        QVERIFY(area->subWindowList().isEmpty());
        QVERIFY(modesLeftAlone(row));
    }

    // ---- Opening kinds --------------------------------------------------------------------

    void opensInItsKind_data()
    {
        QTest::addColumn<QString>("action");
        for (const TMainActionRow& row : MainActionRows())
            // UpdateVer and About have tests of their own (updateNeedsItsFile, aboutBox).
            if (opensScreen(row) && QLatin1String(row.name) != "UpdateVer" && QLatin1String(row.name) != "About")
                QTest::addRow("%s", row.name) << QString::fromLatin1(row.name);
    }
    void opensInItsKind()
    {
        QFETCH(QString, action);
        const TMainActionRow& row = *rowOf(action);
        grantRow(row);
        otherModes(row);
        // With the old log gone, stepErrors at the end sees only what this action wrote.
        QFile::remove(ErrorLogPath());
        const QString cls = QString::fromLatin1(row.form);
        // Under business kind 8, set by init, this action opens the full personnel screen, whose
        // name is given here and not derived from the row's form. personnelByBusinessKind covers
        // the other choice.
        const QString component = action == u"NewPersonell" ? QStringLiteral("FPersonnel") : FormComponentName(cls);
        qxtest::DialogScript script;

        if (isModal(row.open)) {
            // A QPointer turns null when its dialog is deleted, and that is how the code below
            // tells a kept screen from a freed one.
            QPointer<TStandIn> seen;
            QPoint pos;
            QSize size;
            // Execute does not return until the dialog closes, so the screen is examined from
            // inside the script. Position and size are copied because most modal kinds free the
            // dialog on closing.
            script.Do([&](QDialog& dlg) {
                seen = qobject_cast<TStandIn*>(&dlg);
                pos = dlg.pos();
                size = dlg.size();
                QVERIFY(seen);
                compareSteps(row, seen, false);
                dlg.accept();
            });
            d->Execute(action);
            QCOMPARE(script.ShownDialogs().size(), 1);
            QVERIFY(area->subWindowList().isEmpty());
            // A row that centres its screen on the main window overrides the placement of its
            // kind, and for ModalFreed no place is compared.
            bool centredOnMain = false;
            for (const TScreenStep& s : row.steps)
                centredOnMain |= s.kind == TScreenStep::CentreOnMainWindow;
            if (!centredOnMain && row.open != TOpen::ModalFreed)
                QCOMPARE(pos, expectedPlace(row, size));
            // Only plain Modal keeps its screen. The second request has to delete that one and
            // show another, so the first pointer turns null and the new one stays set.
            if (row.open == TOpen::Modal) {
                // Kept after it closed, until the next request makes another.
                QVERIFY(!seen.isNull());
                QPointer<TStandIn> first = seen;
                script.Do([&](QDialog& dlg) { seen = qobject_cast<TStandIn*>(&dlg); dlg.accept(); });
                d->Execute(action);
                QVERIFY(first.isNull());
                QVERIFY(!seen.isNull());
            } else {
                QVERIFY(seen.isNull());  // freed when it closed
            }
            QCOMPARE(stepErrors(), QString());
            return;
        }

        if (row.warning)
            script.Answer(mrClose);
        d->Execute(action);
        // A row with a warning shows it as one dialog before its window opens; the others show
        // none.
        QCOMPARE(script.ShownDialogs().size(), row.warning ? 1 : 0);
        QCOMPARE(area->subWindowList().size(), 1);
        // Held in a QPointer because the second request of a Replace row deletes this screen,
        // which is checked further down.
        QPointer<TStandIn> s = openScreens().value(0);
        QVERIFY(s);
        QCOMPARE(s->objectName(), component);
        compareSteps(row, s, false);
        QWidget* frame = s->parentWidget();
        if (row.open != TOpen::MdiUnplaced)
            QCOMPARE(frame->pos(), expectedPlace(row, frame->size()));
        // Only these three kinds give the frame the standard size. The others keep the size the
        // window came with.
        if (row.open == TOpen::Mdi || row.open == TOpen::Replace || row.open == TOpen::Journal)
            QCOMPARE(frame->size(), QSize(Installation().StdFormWidth, Installation().StdFormHeight));
        // Steps before the placement saw the window where it was created, the others where it
        // was placed.
        bool afterPlace = true;
        // Without a Place step the window is placed before any step runs, so every log entry must
        // show the final frame. With one, for example Field, Place, Call, the Field entry must
        // show another frame and the Call entry the final one.
        for (const TScreenStep& st : row.steps)
            if (st.kind == TScreenStep::Place)
                afterPlace = false;
        // Moves on only with Field and Call steps, the ones that write to the log, so it stays in
        // line with LogFrames.
        int entry = 0;
        for (const TScreenStep& st : row.steps) {
            if (st.kind == TScreenStep::Place)
                afterPlace = true;
            if (st.kind == TScreenStep::Field || st.kind == TScreenStep::Call)
                QCOMPARE(s->LogFrames[entry++] == frame->geometry(), afterPlace);
        }

        // A second request.
        script.Clear();
        // The modes are changed again before the second request, so that one set by the action
        // would show.
        script.Answer(mrClose);
        otherModes(row);
        d->Execute(action);
        // Replace deletes the old screen and sets up a new one without a message. An unplaced
        // window is simply opened a second time. The remaining kinds bring the open one forward,
        // with their message if they have one, and leave the modes alone.
        switch (row.open) {
        case TOpen::Replace:
            QVERIFY(s.isNull());
            QCOMPARE(area->subWindowList().size(), 1);
            QVERIFY(script.Texts().isEmpty());
            compareSteps(row, openScreens().value(0), true);
            break;
        case TOpen::MdiUnplaced:
            QCOMPARE(area->subWindowList().size(), 2);
            break;
        default:
            QCOMPARE(area->subWindowList().size(), 1);
            QCOMPARE(d->LastScreen(), static_cast<QWidget*>(s.data()));
            QCOMPARE(script.Texts(), row.msg == TMsg::None ? QStringList() : QStringList{OneAtATimeText(row.msg)});
            QVERIFY(modesLeftAlone(row));  // the open screen keeps its kind
            break;
        }
        QCOMPARE(stepErrors(), QString());
        if (row.open == TOpen::Journal) {
            // Brought to the front whatever the user's rights.
            noRights();
            script.Clear();
            script.Answer(mrClose);
            d->Execute(action);
            QCOMPARE(script.Texts(), QStringList{OneAtATimeText(TMsg::R1)});
        }
    }

    // Screens shared by several actions: the first one opened keeps its kind.
    void sharedScreens()
    {
        qxtest::DialogScript script;
        // Collects the rights of both actions after one clearing. Calling grantRow twice would not
        // do, since it starts by removing what the first call granted.
        auto grant = [](std::initializer_list<const char*> actions) {
            noRights();
            for (const char* a : actions)
                for (const QString& t : termsOf(*rowOf(QString::fromLatin1(a))))
                    setTerm(t, true);
        };
        TStandIn* s = nullptr;
        // Opens the first action's screen, runs the second action and expects that same screen in
        // front, alone, with the given message. A failing macro returns from the lambda only, so s
        // is set at its very end; the QVERIFY(s) after each call is what stops the test.
        auto pair = [&](const char* first, const char* second, const QString& message) {
            s = nullptr;
            closeAll();
            script.Clear();
            grant({first, second});
            d->Execute(QString::fromLatin1(first));
            // Forgets what the first action showed, so the texts compared below are those of the
            // second alone.
            script.Clear();
            script.Answer(mrClose).Answer(mrClose);
            TStandIn* open = openScreens().value(0);
            QVERIFY(open);
            d->Execute(QString::fromLatin1(second));
            QCOMPARE(openScreens().size(), 1);
            QCOMPARE(d->LastScreen(), static_cast<QWidget*>(open));
            QCOMPARE(script.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
            s = open;
        };
        // With the sale invoice open, the purchase invoice action brings it forward with T1.
        pair("NewF_FO", "NewF_KH", kOneAtATime[1]);
        QVERIFY(s);
        QCOMPARE(s->ClassName, QStringLiteral("TFFactor"));
        // The receipt screen open for a payment: the receipt action shows T6 (the kind is the
        // screen's opening: treasury's tests).
        pair("NewPardakhteVajh", "New_DaryafteVajh", kOneAtATime[6]);
        QVERIFY(s);
        // The journal at the total level: the detailed journal shows R1 (its kinds are its
        // openings: reports/tests).
        pair("Rezname_InKoll", "Rezname_InTafzil", OneAtATimeText(TMsg::R1));
        QVERIFY(s);
        // The value screen: the cost list shows R5 (its pages are its openings: reports/tests).
        pair("RepMojodiOnDate", "Rep_KalaCostList", OneAtATimeText(TMsg::R5));
        QVERIFY(s);
        // The sale-to-branch invoice open: the opening stock shows T1 and no warning.
        pair("BRFO", "BRBym", kOneAtATime[1]);
        QVERIFY(s);
        // 0 is what the first action, BRFO, set. BRBym uses 2, as branchChecksAndWarning shows, so
        // a change here would mean that the open invoice had lost its kind.
        QCOMPARE(g_brFactorKind, 0);
        // The sales menu's temporary invoices open: the branches' list brings them forward.
        pair("Delete_TmpFactor", "ViewBrDraft", QString());
        QVERIFY(s);
        // The returns report open: the report of goods sent shows T2 and stays a returns report.
        pair("actBrRepGetAzBranch", "actBrRepSendToBranch", kOneAtATime[2]);
        QVERIFY(s);
        QCOMPARE(s->CreatedKind, QStringLiteral("RGetAzBr"));
    }

    // ---- Actions with their own steps ------------------------------------------------------

    void branchChecksAndWarning()
    {
        qxtest::DialogScript script;
        // No active branch: BRFO shows only the branch message, also without its right.
        setCompany(true, false);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("BRFO"));
        QCOMPARE(script.Texts(), QStringList{kMsgNoActiveBranch});
        // The report of goods sent tests its right first.
        script.Clear();
        script.Answer(mrClose);
        d->Execute(QStringLiteral("actBrRepSendToBranch"));
        // init left the user without rights and the branch is missing as well, so the refusal
        // shows that this action asks for the right before the branch. BRFO above does it the
        // other way round.
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        // The opening stock warns before it opens.
        setCompany(true, true);
        grantRow(*rowOf(QStringLiteral("BRBym")));
        script.Clear();
        script.Answer(mrClose);
        // Starts from a value neither action uses, so the 2 found in the screen's snapshot must
        // come from BRBym.
        g_brFactorKind = -1;
        d->Execute(QStringLiteral("BRBym"));
        QCOMPARE(script.Texts(), QStringList{kMsgBranchOpeningStock});
        QCOMPARE(openScreens().value(0)->ModesAtCreation.value("TFDM_Branch.Selected_BrFactor_Kind").toInt(), 2);
    }

    void windowsMustBeClosed()
    {
        qxtest::DialogScript script;
        // One open screen is enough to stop all three actions, so each shows its message and
        // nothing else.
        grantRow(*rowOf(QStringLiteral("NewKala")));
        d->Execute(QStringLiteral("NewKala"));
        for (const auto& [action, message] : {std::pair{"Change_Company", kMsgCloseWindowsForCompany},
                                              std::pair{"change_Year", kMsgCloseWindowsForYear},
                                              std::pair{"CreateNewCompany", kMsgCloseWindowsForCompany}}) {
            script.Clear();
            script.Answer(mrClose);
            d->Execute(QString::fromLatin1(action));
            QCOMPARE(script.Texts(), QStringList{message});
            QCOMPARE(script.ShownDialogs().size(), 1);
        }
        closeAll();
        // The company page of the picker: the inner page by installation.
        for (const auto& [role, page] : {std::pair{TInstallRole::NetworkServer, 0}, std::pair{TInstallRole::Standalone, 1}}) {
            SetInstallationValue(&TInstallation::InstallRole, role);
            // Both start at -1, so the comparisons also fail if the picker never appears. A
            // network server expects inner page 0 and a standalone installation 1, with the outer
            // page at 0 in both.
            int inner = -1, outer = -1;
            script.Clear();
            script.Do([&](QDialog& dlg) {
                outer = dlg.findChild<QTabWidget*>(QStringLiteral("PAGE_ASLY"))->currentIndex();
                inner = dlg.findChild<QTabWidget*>(QStringLiteral("COMPANY_CHILD"))->currentIndex();
                dlg.accept();
            });
            d->Execute(QStringLiteral("Change_Company"));
            QCOMPARE(outer, 0);
            QCOMPARE(inner, page);
        }
    }

    void updateNeedsItsFile()
    {
        qxtest::DialogScript script;
        // The global data module is replaced by a fresh one whose connection is not open, which
        // makes the action report a missing update file. It is put back at the end, before dm2 is
        // destroyed, so that FDM2 does not point to a freed object.
        TFDM2* saved = FDM2;
        auto dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        script.Answer(mrClose);
        d->Execute(QStringLiteral("UpdateVer"));
        QCOMPARE(script.Texts(), QStringList{kMsgNoUpdateFile});
        dm2->FDConnection1 = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_actions_upd"));
        // An open in-memory database is enough here: the action now shows its dialog in place of
        // the message.
        dm2->FDConnection1.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(dm2->FDConnection1.open());
        script.Clear();
        script.Accept();
        d->Execute(QStringLiteral("UpdateVer"));
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs().first().objectName, QStringLiteral("FGetUpdateData"));
        dm2->FDConnection1.close();
        // Qt expects no QSqlDatabase object to refer to a connection when removeDatabase is
        // called, so the copy held by the data module is emptied first.
        dm2->FDConnection1 = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_actions_upd"));
        FDM2 = saved;
    }

    void personnelByBusinessKind()
    {
        grantRow(*rowOf(QStringLiteral("NewPersonell")));
        // Kind 3 leads to the simple list and kind 8 to the full screen. As they are different
        // classes, the first one does not count as already open.
        SetInstallationValue(&TInstallation::BusinessKind, 3);
        d->Execute(QStringLiteral("NewPersonell"));
        QCOMPARE(d->LastScreen()->objectName(), QStringLiteral("FEPersonnel"));
        // The full personnel screen is not the simple list: a second screen opens.
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        d->Execute(QStringLiteral("NewPersonell"));
        QCOMPARE(d->LastScreen()->objectName(), QStringLiteral("FPersonnel"));
        QCOMPARE(area->subWindowList().size(), 2);
    }

    void pickersAtTheirPlaces()
    {
        // A work area 640 high.
        d->Execute(QStringLiteral("FactorSelect"));
        // A quarter of the height of 640 is 160. The top of 60 lies 100 above that, and the 360 of
        // the second picker 200 below it.
        QCOMPARE(area->subWindowList().last()->pos(), QPoint(230, 60));
        d->Execute(QStringLiteral("EditVajhSelect"));
        QCOMPARE(area->subWindowList().last()->pos(), QPoint(660, 360));
    }

    void backupTwiceMakesTwoDialogs()
    {
        grantRow(*rowOf(QStringLiteral("backup")));
        QList<QPointer<QDialog>> seen;
        qxtest::DialogScript script;
        // Two handlers are queued, one for each request, and each keeps a QPointer to its dialog.
        // Both must be null at the end, so neither dialog outlives its request.
        for (int i = 0; i < 2; ++i)
            script.Do([&](QDialog& dlg) { seen << &dlg; dlg.accept(); });
        d->Execute(QStringLiteral("backup"));
        d->Execute(QStringLiteral("backup"));
        QCOMPARE(script.ShownDialogs().size(), 2);
        QVERIFY(seen[0].isNull() && seen[1].isNull());
    }

    void newVoucher()
    {
        // With 10 as the only voucher the numbers used below are clear cases: 10 is taken, 5 lies
        // below it and 20 beyond it. 99 is refused by the trigger made in initTestCase.
        w->co().Execute(QStringLiteral("DELETE FROM dbo.HeadS; INSERT INTO dbo.HeadS (M_Num) VALUES (10);"));
        UserAccess.FSanad = TAccessForms::FullAccess;
        UserAccess.FR_Create_Sanad = true;
        qxtest::DialogScript script;
        // Queues the answer for the shared dialog. It checks that the action filled in today's
        // date, turned to the new-voucher page and set the caption before the dialog appeared. The
        // number is captured by value because the handler runs later, inside Execute.
        auto answer = [&](int number) {
            script.Do([number](QDialog& dlg) {
                auto* f = static_cast<TShareStandIn*>(&dlg);
                QCOMPARE(f->edtSgDataSanad->text(), DateToFarsiStr(sys::Clock::Today()));
                QCOMPARE(f->findChild<QTabWidget*>()->currentWidget()->objectName(), QStringLiteral("Tb_NewSanadNU"));
                QCOMPARE(f->windowTitle(), kMsgNewSanadCaption);
                f->CxNewSanadNumber->setValue(number);
                dlg.accept();
            });
        };
        // A number in use: its message, no voucher screen.
        answer(10);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("NewSanad"));
        // The last text is compared because the shared dialog comes first and the message after
        // it.
        QCOMPARE(script.Texts().last(), kMsgSanadDuplicate);
        QVERIFY(area->subWindowList().isEmpty());
        // A failure of the server: logged and shown, no voucher screen.
        script.Clear();
        answer(99);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("NewSanad"));
        QCOMPARE(script.Texts().last(), kMsgDbError);
        QVERIFY(area->subWindowList().isEmpty());
        // A number below every voucher, then one beyond them: the last-voucher notice.
        script.Clear();
        answer(5);
        d->Execute(QStringLiteral("NewSanad"));
        // Only the shared dialog itself: 5 is not beyond the existing vouchers, so the
        // last-voucher notice must not appear.
        QCOMPARE(script.ShownDialogs().size(), 1);
        auto* sanad = openScreens().value(0);
        QVERIFY(sanad);
        QCOMPARE(sanad->Log, QStringList{QStringLiteral("Call SEdit1KeyDown %1 5").arg(int(Qt::Key_Return))});
        closeAll();
        script.Clear();
        answer(20);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("NewSanad"));
        QCOMPARE(script.Texts().last(), kMsgSanadIsLast);
        QCOMPARE(openScreens().size(), 1);
        // The new voucher leaves exactly one entry in the activity table under its number.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ref_Nu = '20'")).toInt(), 1);
        // Without FR_Create_Sanad: the screen refusal.
        UserAccess.FR_Create_Sanad = false;
        script.Clear();
        script.Answer(mrClose);
        d->Execute(QStringLiteral("NewSanad"));
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
    }

    void voucherCopy()
    {
        // The source: an open voucher with an article.
        w->co().Execute(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (7);"
                                       "INSERT INTO dbo.Sanad (Num, Acc_Code, BEDEH) SELECT A_Num, '1001000100001', 3 "
                                       "FROM dbo.HeadS WHERE M_Num = 7"));
        UserAccess.FCopySanad = true;
        qxtest::DialogScript script;
        // Sets the destination, then the source. Rz_CreateSanad is ticked because the destinations
        // 8 and 9 do not exist beforehand.
        auto answer = [&](int dest, int source) {
            script.Do([=](QDialog& dlg) {
                auto* f = static_cast<TShareStandIn*>(&dlg);
                QCOMPARE(f->windowTitle(), kMsgCopySanadCaption);
                f->Cx_DSanad->setValue(dest);
                f->Cx_SSanad->setValue(source);
                f->Rz_CreateSanad->setChecked(true);
                dlg.accept();
            });
        };
        answer(7, 7);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("CopySanad"));
        QCOMPARE(script.Texts().last(), kMsgCopySanadSameNumber);
        QVERIFY(area->subWindowList().isEmpty());
        // The table is gone after the call.
        QVERIFY(FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT to_regclass('pg_temp.tmparticle')")).isNull());
        script.Clear();
        answer(8, 7);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("CopySanad"));
        QCOMPARE(script.Texts().last(), kMsgCopySanadDone);
        auto* sanad = openScreens().value(0);
        QVERIFY(sanad);
        QCOMPARE(sanad->CreatedKind, QString::fromLatin1(kViewVoucherOpening));
        // A newly opened voucher window shows the copy through its view opening: the number stands
        // in the edit and the log holds Show_Form, without a key press.
        QCOMPARE(sanad->SEdit1->text(), QStringLiteral("8"));
        QCOMPARE(sanad->Log, QStringList{QStringLiteral("Call Show_Form")});
        // With the voucher screen open it loads the copy.
        script.Clear();
        answer(9, 7);
        script.Answer(mrClose);
        d->Execute(QStringLiteral("CopySanad"));
        // The pointer is still the screen opened by the previous copy. This time the number
        // arrives with a Return key, which shows that the open window was used again.
        QCOMPARE(sanad->Log.last(), QStringLiteral("Call SEdit1KeyDown %1 9").arg(int(Qt::Key_Return)));
        // Made for the copy, with the source's article as a manual one.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT string_agg(h.M_Num || ':' || s.BEDEH, ',' ORDER BY h.M_Num) FROM dbo.Sanad s "
                                                   "JOIN dbo.HeadS h ON h.A_Num = s.Num")).toString(),
                 QStringLiteral("7:3.0000,8:3.0000,9:3.0000"));
    }

    void reportSynchronisation()
    {
        QTemporaryDir tmp;
        // The report folder is moved into a temporary directory for this test, and the saved path
        // is set again at the end.
        const QString saved = AppPaths().ReportPath;
        SetAppPath(&TAppPaths::ReportPath, tmp.filePath(QStringLiteral("Reports/")));
        // The second entry's name contains a step up to the parent folder. The checks below expect
        // its file inside the report folder as Outside.fr3 and nothing beside that folder.
        w->dbs.Master().Execute(QStringLiteral(
            "INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, RepFileData) VALUES "
            "(1, NULL, 'Factor', 'Factor', 'one'), (1, NULL, '../Outside', 'Outside', 'two');"));
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkClient);
        UserAccess.FRefreshReport = true;
        qxtest::DialogScript script;
        // No folder yet: nothing asked, the catalogue written.
        script.Answer(mrClose);
        d->Execute(QStringLiteral("actSynReportToServer"));
        QCOMPARE(script.Texts(), QStringList{kMsgReportsSynchronised});
        QDir folder(AppPaths().ReportPath);
        QCOMPARE(folder.entryList(QDir::Files), (QStringList{"Factor.fr3", "Outside.fr3"}));
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("Outside.fr3"))));
        // A folder with files: No leaves it alone, Yes replaces it.
        QFile extra(folder.filePath(QStringLiteral("Mine.fr3")));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.close();
        script.Clear();
        script.Answer(mrNo);
        FDM1->MsRepItems.Close();
        d->Execute(QStringLiteral("actSynReportToServer"));
        QCOMPARE(script.Texts(), QStringList{kAskReplaceReportFolder});
        QVERIFY(QFile::exists(extra.fileName()));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        d->Execute(QStringLiteral("actSynReportToServer"));
        QCOMPARE(script.Texts(), (QStringList{kAskReplaceReportFolder, kMsgReportsSynchronised}));
        QVERIFY(!QFile::exists(extra.fileName()));
        QFile f(folder.filePath(QStringLiteral("Factor.fr3")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("one"));
        FDM1->MsRepItems.Close();
        // On the server side the folder's templates go into the catalogue instead.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        // The temporary QFile creates an empty file and closes it again as it is destroyed at the
        // end of the statement.
        QFile(folder.filePath(QStringLiteral("New.fr3"))).open(QIODevice::WriteOnly);
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        d->Execute(QStringLiteral("actSynReportToServer"));
        QCOMPARE(script.Texts().first(), kAskImportReports);
        // The names now follow the files in the folder: New was added, and the entry stored as
        // ../Outside is listed as Outside.
        QCOMPARE(w->dbs.Master().ExecScalar(QStringLiteral("SELECT string_agg(RepFileName, ',' ORDER BY RepFileName) FROM RepItem")).toString(),
                 QStringLiteral("Factor,New,Outside"));
        SetAppPath(&TAppPaths::ReportPath, saved);
    }

    void retailProgramMissingIsSilent()
    {
        const QString saved = AppPaths().AppPath;
        QTemporaryDir tmp;
        SetAppPath(&TAppPaths::AppPath, tmp.path() + u'/');
        qxtest::DialogScript script;
        d->Execute(QStringLiteral("RavuduAction"));
        QVERIFY(script.ShownDialogs().isEmpty());
        // Disabled while the program is missing; on once it is there.
        d->RefreshEnabled();
        QVERIFY(!d->Action(QStringLiteral("RavuduAction"))->isEnabled());
        QFile program(tmp.filePath(QStringLiteral("RAVUDU")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        d->RefreshEnabled();
        QVERIFY(d->Action(QStringLiteral("RavuduAction"))->isEnabled());
        SetAppPath(&TAppPaths::AppPath, saved);
    }

    // An action that can only fail is disabled: one whose procedure the year database does
    // not hold (looked up again on a new session of the company connection), or whose
    // further screen is not built. Run anyway, it does nothing.
    void actionsWaitForWhatTheyNeed_data()
    {
        // The procedure is given in lower case because PostgreSQL folds unquoted names to lower
        // case, and the name is put unquoted into the ALTER statements.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("new voucher") << "NewSanad" << "new_heads";
        QTest::newRow("voucher copy") << "CopySanad" << "copysanad";
    }
    void actionsWaitForWhatTheyNeed()
    {
        QFETCH(QString, action);
        QFETCH(QString, procedure);
        grantRow(*rowOf(action));
        // What the database holds is looked up again on a new session, so renaming a procedure
        // shows only after reconnecting and refreshing.
        auto newSession = [this] {
            w->co().Disconnect();
            w->co().Connect();
            d->RefreshEnabled();
        };
        QVERIFY(d->Action(action)->isEnabled());
        // Renaming hides the procedure and keeps its body, so the opposite rename below restores
        // it exactly for the tests that follow.
        w->co().Execute(QStringLiteral("ALTER FUNCTION dbo.%1 RENAME TO %1_away").arg(procedure));
        newSession();
        QVERIFY(!d->Action(action)->isEnabled());
        qxtest::DialogScript script;
        d->Execute(action);
        QVERIFY(script.ShownDialogs().isEmpty());
        // The procedure comes: so does the action, without a change to it.
        w->co().Execute(QStringLiteral("ALTER FUNCTION dbo.%1_away RENAME TO %1").arg(procedure));
        newSession();
        QVERIFY(d->Action(action)->isEnabled());
        // A copy of the definition, so the screen added to it below does not affect the
        // dispatcher. One screen that is not registered is enough to make the action unavailable.
        TActionDef def = *d->Find(action);
        QVERIFY(TActionDispatcher::Available(def));
        def.screens << QStringLiteral("TFNotBuiltYet");
        QVERIFY(!TActionDispatcher::Available(def));
    }

    void tableForTheDocs()
    {
        const QString& table = tableBeforeStandIns;
        // Expects one such line more than there are actions, 363 for the 362 that tableIsWhole
        // counts.
        QCOMPARE(table.count(QStringLiteral("\n| ")), int(MainActionRows().size()) + 1);
        QVERIFY(table.contains(QStringLiteral("| About | Help | در باره برنامه | none |  | TAboutBox |  | modal, freed |  | yes |")));
        QVERIFY(table.contains(QStringLiteral("| NewF_FO | Amaliat | ثبت فاکتور فروش | F_FO_Access.FA_New · S | CheckFactorAccounts | TFFactor |  | MDI | T1 | no |")));
        // The voucher actions wait for the voucher screen of the ledger.
        QVERIFY(table.contains(QStringLiteral("| TFShareForm | TFSanad, New_Heads;1 | own work |  | no |")));
        // Written for docs/actions.md; the real registrations are those of the linked folders.
        QFile f(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("actions.md")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(table.toUtf8());
    }

    // ---- The about box -----------------------------------------------------------------------

    void aboutBox()
    {
        qxtest::DialogScript script;
        // The texts are copied while the box is open, because it is freed when it closes. The box
        // is closed with its own button, so that button is tested too.
        QString version, kind, built;
        script.Do([&](QDialog& dlg) {
            auto* a = qobject_cast<TAboutBox*>(&dlg);
            QVERIFY(a);
            version = a->Lb_AppVer->text();
            kind = a->L_VerKind->text();
            built = a->Label9->text();
            a->B_Back->click();
        });
        d->Execute(QStringLiteral("About"));
        QCOMPARE(version, AppVersion);
        QCOMPARE(built, DateToFarsiStr(QDate::fromString(BuildDateText, QStringLiteral("yyyy/MM/dd"))));
        QCOMPARE(kind, QStringLiteral("نسخه تحت شبکه - سرور فروشگاه  بزرگ -مرکز "));
        // The first argument is used when it can be read as a date and the second is returned
        // unchanged when it cannot.
        QCOMPARE(TAboutBox::BuildDateLabel(QStringLiteral("2025-03-25"), QStringLiteral("x")), DateToFarsiStr(QDate(2025, 3, 25)));
        QCOMPARE(TAboutBox::BuildDateLabel(QStringLiteral("not a date"), TAboutBox::kDesignBuildDate), TAboutBox::kDesignBuildDate);
        // The text is made from the installation role and the business kind, so changing both must
        // change both parts. init puts the usual values back before the next test.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::Standalone);
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        QCOMPARE(TAboutBox::VersionKindText(), QStringLiteral("نسخه تک کاربره - حسابداري ساده -مرکز "));
        TAboutBox box;
        box.show();
        QCOMPARE(box.Label27->text(), QString::number(AppDbPatchNumber));   // the level of the last company migration
        QVERIFY(!box.B_Rating->isEnabled());  // the rating form is not built
    }
};

QX_TEST_CLASS(TstActions)
#include "tst_actions.moc"
