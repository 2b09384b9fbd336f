// The action pattern: right, readiness, one instance, mode fields, placement, modal kinds.

#include "core/ErrorLog.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/widgets/Placement.h"
#include "shell/UActionDispatch.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests set this to -1 and look again later: still -1 means that no TFTestDoc was constructed in
// between.
int g_kindReadAtCreation = -1;
// Set by an action's prepare and read by the TFTestDoc constructor, so prepare has to run before
// the screen is created.
int g_kind = 0;

// Keeps the kind it was created with in its own field, so a later change of g_kind does not alter
// an open document.
class TFTestDoc : public QWidget {
public:
    explicit TFTestDoc(QWidget* p) : QWidget(p) { kind = g_kind; g_kindReadAtCreation = g_kind; resize(300, 200); }
    int kind;
};

class TFTestDialog : public QDialog {
public:
    // The fixed size gives the modal placement test known numbers.
    explicit TFTestDialog(QWidget* p) : QDialog(p) { resize(200, 100); }
};

// A screen whose routines take arguments (a viewer given its document).
class TFTestTaking : public QWidget {
    Q_OBJECT
public:
    explicit TFTestTaking(QWidget* p) : QWidget(p) {}
    // Q_INVOKABLE puts the routine in the meta-object, where it can be found by name and its
    // parameter types read.
    Q_INVOKABLE void InitFromAnotherForm(int number, const QString& kind, int type)
    {
        calls << QStringLiteral("%1 %2 %3").arg(number).arg(kind).arg(type);
    }
    // Static, so the calls can be read without holding the screen that received them.
    static inline QStringList calls;
};

} // namespace

// One dispatcher serves all tests, with definitions whose callbacks write "right" or "check" into
// steps. The order of these words shows the path an action took and where it stopped.
class TstDispatch : public QObject {
    Q_OBJECT
    QMainWindow* mw = nullptr;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> d;
    QStringList steps;
    bool allowed = true, ready = true;

private slots:
    void initTestCase()
    {
        RegisterForm(QStringLiteral("TFTestDoc"), [](QWidget* o) { return new TFTestDoc(o); });
        RegisterForm(QStringLiteral("TFTestDialog"), [](QWidget* o) { return new TFTestDialog(o); });
        RegisterScreen<TFTestTaking>(QStringLiteral("TFTestTaking"));
        mw = new QMainWindow;
        area = new QMdiArea;
        mw->setCentralWidget(area);
        mw->resize(1200, 800);
        mw->show();
        // A fixed work area keeps the expected positions independent of the monitor.
        ui::SetWorkArea(QSize(1000, 600));
        SetInstallationValue(&TInstallation::StdFormWidth, 800);
        // Taller than the work area of 600 on purpose, so that placement() meets a negative
        // difference.
        SetInstallationValue(&TInstallation::StdFormHeight, 700);
        d = std::make_unique<TActionDispatcher>(area, mw);
        // Builds the document actions, which differ only in name and kind. The callbacks read
        // allowed and ready at each call, while kind is copied because the lambda's argument is
        // gone by the time prepare runs.
        auto def = [this](const QString& name, int kind) {
            TActionDef a;
            a.name = name;
            a.formClass = QStringLiteral("TFTestDoc");
            a.right = [this] { steps << QStringLiteral("right"); return allowed; };
            a.check = [this] { steps << QStringLiteral("check"); return ready; };
            a.prepare = [kind] { g_kind = kind; };
            a.oneAtATime = kOneAtATime[1];
            return a;
        };
        d->Add(def(QStringLiteral("NewF_FO"), 0));
        // Has the same form class as NewF_FO, so each of the two finds a window opened by the
        // other.
        d->Add(def(QStringLiteral("NewF_KH"), 1));
        TActionDef receipt = def(QStringLiteral("New_DaryafteVajh"), 0);
        // The same check is moved in front of the right, and check is emptied so that it does not
        // run a second time after it.
        receipt.preCheck = receipt.check;
        receipt.check = nullptr;
        receipt.refusal = TRefusal::Operation;
        d->Add(receipt);
        TActionDef dlg;
        dlg.name = QStringLiteral("Modal");
        dlg.formClass = QStringLiteral("TFTestDialog");
        dlg.kind = TOpenKind::ModalFreed;
        dlg.placement = TPlacement::WorkAreaCentre;
        d->Add(dlg);
        TActionDef missing;
        missing.name = QStringLiteral("NotBuilt");
        // This class is never registered, which is what leaves the action disabled.
        missing.formClass = QStringLiteral("TFNotBuiltYet");
        d->Add(missing);
    }
    void cleanupTestCase()
    {
        d.reset();
        delete mw;
    }
    void init()
    {
        steps.clear();
        allowed = ready = true;
        area->closeAllSubWindows();
        // Sends the scheduled deletions now, so that no document of the previous test is found as
        // the open instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rightBeforeCheckAndItsRefusal()
    {
        qxtest::DialogScript script;
        allowed = false;
        script.Answer(mrClose);
        d->Execute(QStringLiteral("NewF_FO"));
        // The refusal ends the action: "check" is absent although ready is true.
        QCOMPARE(steps, QStringList{"right"});
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QVERIFY(area->subWindowList().isEmpty());
        // The receipt checks its accounts first: a missing account stops it before the right.
        steps.clear();
        // allowed is still false, so a right tested first would have left "right" in steps and
        // shown a refusal.
        ready = false;
        d->Execute(QStringLiteral("New_DaryafteVajh"));
        QCOMPARE(steps, QStringList{"check"});
        ready = true;
        steps.clear();
        script.Answer(mrClose);
        d->Execute(QStringLiteral("New_DaryafteVajh"));
        // With the accounts ready, the action goes on to the right and is refused there, this time
        // with the text for operations.
        QCOMPARE(steps, (QStringList{"check", "right"}));
        QCOMPARE(script.LastText(), kOperationRefusal);
    }

    void oneInstanceKeepsItsKind()
    {
        qxtest::DialogScript script;
        d->Execute(QStringLiteral("NewF_FO"));
        QCOMPARE(area->subWindowList().size(), 1);
        auto* sale = static_cast<TFTestDoc*>(d->LastScreen());
        // The object name is the class name without its leading T.
        QCOMPARE(sale->objectName(), QStringLiteral("FTestDoc"));
        QCOMPARE(sale->kind, 0);
        // The purchase action brings the open sale invoice forward with T1, unchanged.
        g_kindReadAtCreation = -1;
        script.Answer(mrClose);
        d->Execute(QStringLiteral("NewF_KH"));
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(d->LastScreen(), static_cast<QWidget*>(sale));
        QCOMPARE(sale->kind, 0);
        // No second document was built, not even one thrown away at once.
        QCOMPARE(g_kindReadAtCreation, -1);
        QCOMPARE(script.Texts(), QStringList{kOneAtATime[1]});
        // Closed, the same action opens a purchase invoice.
        area->closeAllSubWindows();
        // The closed sale invoice has to be really gone; only then does the action create a
        // document, which reads kind 1.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d->Execute(QStringLiteral("NewF_KH"));
        QCOMPARE(static_cast<TFTestDoc*>(d->LastScreen())->kind, 1);
    }

    void placement()
    {
        // Centred in the work area, never at a negative position.
        d->Execute(QStringLiteral("NewF_FO"));
        QMdiSubWindow* first = area->subWindowList().first();
        QCOMPARE(first->size(), QSize(800, 700));
        // The absolute value matters for the height: 600 - 700 is -100, which would put the window
        // at -50 instead of 50.
        QCOMPARE(first->pos(), QPoint(100, 50));  // |1000-800|/2, |600-700|/2
        // With the first child maximised, a new screen keeps its own size and place.
        first->showMaximized();
        // Added to the area by hand, so the placing routine can be called alone on a window whose
        // size and position are known.
        auto* other = new TFTestDoc(nullptr);
        QMdiSubWindow* sub = area->addSubWindow(other);
        sub->resize(333, 222);
        sub->move(7, 9);
        d->ManageTheDisplayOfForms(other);
        QCOMPARE(sub->size(), QSize(333, 222));
        QCOMPARE(sub->pos(), QPoint(7, 9));
    }

    void modalFreedAndNotBuilt()
    {
        // Becomes null when the dialog is destroyed, so it can be tested after the dialog's life
        // has ended.
        QPointer<QWidget> seen;
        qxtest::DialogScript script;
        // Runs while Execute() is inside the dialog's modal loop, the only time its position can
        // be read.
        script.Do([&](QDialog& dlg) {
            seen = &dlg;
            // (1000 - 200) / 2 is 400 and (600 - 100) / 2 is 250.
            QCOMPARE(dlg.pos(), QPoint(400, 250));  // work-area centring of 200 x 100
            dlg.accept();
        });
        d->Execute(QStringLiteral("Modal"));
        // No deferred deletes are sent here, so the dialog must already be freed when Execute()
        // returns.
        QVERIFY(seen.isNull());  // freed when it closed
        QVERIFY(!d->Action(QStringLiteral("NotBuilt"))->isEnabled());
        QVERIFY(d->Action(QStringLiteral("NewF_FO"))->isEnabled());
        d->Execute(QStringLiteral("NotBuilt"));  // nothing happens
        QVERIFY(area->subWindowList().isEmpty());
    }

    void stepsWhoseTargetIsMissing()
    {
        // A screen that lacks what the steps name still opens; each step is a log line.
        QTemporaryDir tmp;
        const QString savedLog = ErrorLogPath();
        // A log of its own in the temporary folder lets the lines be counted without older
        // entries.
        SetErrorLogPath(tmp.filePath(QStringLiteral("e.log")));
        TActionDef a;
        a.name = QStringLiteral("Steps");
        a.formClass = QStringLiteral("TFTestDoc");
        // One step of each of these four kinds, all naming a member that TFTestDoc does not have.
        for (const TScreenStep::Kind k : {TScreenStep::Field, TScreenStep::Call, TScreenStep::Page, TScreenStep::Text})
            a.steps.push_back({k, QStringLiteral("Missing"), 1, {}, {}});
        d->Add(a);
        d->Execute(QStringLiteral("Steps"));
        QCOMPARE(area->subWindowList().size(), 1);
        QFile f(ErrorLogPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Four lines for four steps: a failed step does not stop those after it.
        QCOMPARE(QString::fromUtf8(f.readAll()).count(QStringLiteral("Action step")), 4);
        // The path is put back before tmp goes out of scope and removes the folder.
        SetErrorLogPath(savedLog);
    }

    // A routine given arguments, each converted to its parameter's type; the wrong number
    // or type of arguments is a step's fault (logged, nothing called). An action that is no
    // menu's runs the whole pattern.
    void routineWithArguments()
    {
        QTemporaryDir tmp;
        const QString savedLog = ErrorLogPath();
        SetErrorLogPath(tmp.filePath(QStringLiteral("e.log")));
        // Packs the arguments as one list inside a QVariant, the value that a CallWith step
        // carries.
        const auto step = [](QVariantList args) {
            return TScreenStep{TScreenStep::CallWith, QStringLiteral("InitFromAnotherForm"), QVariant(args), {}, {}};
        };
        TActionDef a;
        a.formClass = QStringLiteral("TFTestTaking");
        a.find = TFindKind::NoFind;
        // The first step fits once 40 is converted from qint64 to int. The second gives two
        // arguments for three parameters, and the third gives "x", which cannot become an int.
        a.steps = {step({qint64(40), QStringLiteral("P"), 4}), step({1, 2}), step({QStringLiteral("x"), QStringLiteral("D"), 1})};
        TFTestTaking::calls.clear();
        allowed = false;
        a.right = [this] { return allowed; };
        qxtest::DialogScript script;
        script.Answer(mrOk);
        // Run() takes the definition itself, so the action needs neither a name nor an Add(). The
        // right is still tested, and a refusal leaves the steps undone.
        d->Run(a);
        QCOMPARE(script.LastText(), kScreenRefusal);
        QVERIFY(TFTestTaking::calls.isEmpty());
        allowed = true;
        d->Run(a);
        // Only the first step reached the routine; the other two left no call.
        QCOMPARE(TFTestTaking::calls, QStringList{QStringLiteral("40 P 4")});
        QFile f(ErrorLogPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Both lines come from the second run, one for each faulty step; the refused run came to
        // no step.
        QCOMPARE(QString::fromUtf8(f.readAll()).count(QStringLiteral("Action step")), 2);
        SetErrorLogPath(savedLog);
        // The same steps can be checked against the class's meta-object without creating a screen.
        // A routine whose argument count does not fit is reported as missing, though its name
        // exists.
        QCOMPARE(MissingStepMembers(TFTestTaking::staticMetaObject, {a.steps[0]}), QStringList());
        QCOMPARE(MissingStepMembers(TFTestTaking::staticMetaObject, {a.steps[1]}),
                 QStringList{QStringLiteral("routine InitFromAnotherForm")});
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstDispatch)
#include "tst_dispatch.moc"
