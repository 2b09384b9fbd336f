#pragma once
// Action dispatch: the one pattern by which every screen is opened from the main window
// (menu items, tool buttons, tiles and shortcut keys only trigger actions):
//   1. the pre-check, for the few actions that check before the right (posting accounts,
//      an active branch, no open windows, ...),
//   2. the right (refusal message: screen or operation, or none),
//   3. the readiness check (posting accounts),
//   4. find an open instance by the screen's component name: bring it to the front and
//      show the one-at-a-time message; or free it and go on (replace); or skip the search
//      (a new instance every time); the journal-like actions search before step 1,
//   5. prepare the mode fields, create the screen, place it, run its steps (fields,
//      caption, pages, routines), show it: as an MDI child, a modal window freed or kept
//      when it closes, or a non-modal window.
// An action that can only fail is disabled: one whose screen is not built (not registered),
// one that opens a further screen not built or calls a procedure the year database does not
// hold yet, one that lacks what else it needs (a help file, a program). It comes on by itself
// once what it needs is there (RefreshEnabled; the year database's procedures are looked up
// once a session of the company connection, core/UProcedures.h).
//
// A screen its folder has built registers how each action opens it (RegisterScreen,
// core/UFormRegistry.h): the action's row then holds no mode fields and no steps that name
// the screen's members; the opening makes the screen with its typed open arguments.
// The rows of screens not built yet still hold their mode fields and steps, and when such
// a screen registers, those names are checked against it (MissingStepMembers,
// MissingStepTargets): the fields the steps set are Q_PROPERTYs (enumerations are given as
// their integer values), the routines they call are slots or Q_INVOKABLEs without
// arguments (for CallWith, with as many as the step gives), its page controls (QTabWidget
// or QStackedWidget), pages, labels, buttons and datasets carry the object names the steps
// use, and its help context is TQxForm::HelpContext (or a property "HelpContext"). A step
// whose target the screen lacks is written to the error log as a program error and skipped.

#include "core/UAccess.h"

#include <QHash>
#include <QSet>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The one-at-a-time messages T1 … T10.
extern const QString kOneAtATime[11];

// Where a new screen goes: sized and centred by ManageTheDisplayOfForms, centred in the
// work area, where it was designed, or at the position the action gives.
enum class TPlacement { Mdi, WorkAreaCentre, None, Fixed };
// How the screen is shown: an MDI child, a window shown modally and freed when it
// closes, a window shown modally and kept, a window shown non-modally.
enum class TOpenKind { MdiChild, ModalFreed, ModalKept, NonModal };
// What the action does about an open instance: bring it to the front; skip the search (a
// new instance every time); free it and create a new one; or search before the right and
// the checks, so that an open instance comes to the front whatever the user's rights.
enum class TFindKind { Find, NoFind, Replace, FindFirst };

// A mode field set before the screen is created (see UMainModes.h).
struct TModeStep {
    QString field{};
    QVariant value{};
    std::function<QVariant()> valueOf{};   // a value read when the action runs
    QVariant Value() const { return valueOf ? valueOf() : value; }
};

// What the action does to a new screen before showing it, in order.
struct TScreenStep {
    enum Kind : quint8 {
        Caption,           // the screen's caption := value
        Field,             // the screen's property `target` := value
        Call,              // the screen's routine `target`()
        CallWith,          // the screen's routine `target`(arguments): `value` holds their list,
                           // each converted to the routine's parameter type
        Page,              // the page named `target` becomes the current page of its page control
        PageIndex,         // page number `value` of the page control named `target`
        Text,              // the caption of the screen's child `target` := value
        Hide,              // the screen's child `target` is hidden
        HelpContext,       // the screen's help context := value
        HelpContextIfNew,  // likewise, only when no open instance was replaced
        Place,             // the placement runs here (otherwise before the first step)
        CentreOnMainWindow,
        StandardSize,      // minimum size and size := StdFormWidth by StdFormHeight
        OpenDataSet,       // the screen's dataset `target` is opened
        DataSetParam,      // parameter `extra` of the screen's dataset `target` := value
        GridStyle,         // the company's default grid style sheet on the child grid `target`
    };
    Kind kind{};
    QString target{};
    QVariant value{};
    QString extra{};
    std::function<QVariant()> valueOf{};
    QVariant Value() const { return valueOf ? valueOf() : value; }
};

// A stand-in for a screen not built yet takes the field and routine steps itself, whatever
// their names (the tests' stand-ins record them).
class TStepTaker {
public:
    virtual ~TStepTaker() = default;
    virtual void TakeStep(const TScreenStep& step) = 0;
};

// Whether a step names a member or child of the screen (rather than placing or sizing it).
bool NamesScreenMember(const TScreenStep& step);

struct TActionDef {
    QString name;                                  // "NewF_FO"
    QString caption;
    QString category;                              // "Amaliat", "Reports", ...
    QString hint;
    QKeySequence shortcut;
    bool hidden = false;                           // not visible when the window is created
    std::function<bool()> preCheck;                // before the right; empty: none
    std::function<bool()> right;                   // empty: no right
    TRefusal refusal = TRefusal::Screen;
    std::function<bool()> check;                   // after the right; empty: none
    QString formClass;                             // "TFFactor"
    std::function<QString()> formFor;              // a screen chosen when the action runs
    QStringList screens;                           // further screens it opens ("TFSanad")
    QStringList procedures;                        // procedures of the year database it calls ("New_Heads;1")
    std::function<bool()> available;               // what else it needs is there; empty: nothing else
    QString findName;                              // searched for; empty: the component name
    QString createArg;                             // the kind given to the screen's constructor
    bool ownerIsApplication = false;               // created without the main window as owner
    TOpenKind kind = TOpenKind::MdiChild;
    TPlacement placement = TPlacement::Mdi;
    std::function<QPoint()> position;              // for TPlacement::Fixed: left, top
    TFindKind find = TFindKind::Find;
    std::function<void()> prepare;                 // before the mode fields
    std::vector<TModeStep> modes;                  // read by the screen at creation
    std::vector<TScreenStep> steps;                // on the new screen, before it is shown
    std::function<void(QWidget*)> finish;          // after the steps
    QString oneAtATime;                            // shown when the screen was open already
    // An action with its own work after the right and the checks (in place of steps 4-5).
    std::function<void()> custom;
};

// The work area the placement uses, kept by the main window on every resize.
extern int MdiAreaHeight;
extern int MdiAreaWidth;

// Screens whose constructor takes a kind besides the owner ("RSendToBr", "CloseYears")
// register here; they are also registered in the form registry (created with an empty
// kind there).
using TFormKindFactory = std::function<QWidget*(QWidget* owner, const QString& kind)>;
void RegisterFormWithKind(const QString& className, TFormKindFactory factory);

class TActionDispatcher {
public:
    explicit TActionDispatcher(QMdiArea* area, QWidget* owner);

    // Defines an action; a name defined before is defined anew, keeping its QAction (and so
    // every item that shows it).
    void Add(const TActionDef& def);
    // Takes an action away with its QAction.
    void Remove(const QString& name);
    const TActionDef* Find(const QString& name) const;
    QStringList Names() const;
    // The QAction a menu item, button or tile triggers; disabled while the action can only
    // fail (Available).
    QAction* Action(const QString& name) const;
    // Disables the actions that can only fail now and enables again those that no longer do
    // (call after registration and when the company connection changes).
    void RefreshEnabled();
    // Whether the action can do its work: its screens are built (registered), the year
    // database holds its procedures, and what else it needs is there. True for an action
    // that needs nothing.
    static bool Available(const TActionDef& def);
    // Runs the action's handler, as its trigger would; an action that is not Available does
    // nothing.
    void Execute(const QString& name);
    // The whole pattern for an action that is no menu's (a screen's drill-down into another
    // screen): nothing while it is not Available, then checks, right, steps 4 and 5.
    void Run(const TActionDef& def) { run(def); }
    // Steps 4 and 5 of the pattern alone: the screen found and brought to the front, or
    // the one created (nullptr when it was not built, or was modal and freed).
    QWidget* OpenScreen(const TActionDef& def);

    QMdiArea* Area() const { return area_; }
    QWidget* Owner() const { return owner_; }
    int MdiChildCount() const;
    // The first MDI child whose component name is `componentName` (exact), or null.
    QMdiSubWindow* FindMdiChild(const QString& componentName) const;
    // The open screen of that component name: an MDI child, else a visible window.
    QWidget* FindScreen(const QString& componentName) const;
    void BringToFront(QWidget* screen);
    // The instance of the screen class created last while it lives (the screen's
    // variable); null once it was freed.
    QWidget* ScreenVariable(const QString& className) const;
    // Sizes and centres a new MDI child (does nothing while the first child is maximised).
    void ManageTheDisplayOfForms(QWidget* form);
    // Centres a window in the work area.
    static void CentreInWorkArea(QWidget* w);
    // Runs one step on a screen.
    static void ApplyStep(QWidget* form, const TScreenStep& step);
    // The fields and routines the steps name that the screen class lacks ("field X",
    // "routine Y").
    static QStringList MissingStepMembers(const QMetaObject& meta, const std::vector<TScreenStep>& steps);
    // What an action gives a registered screen that does not fit it ("Action A: TFX has no
    // routine Y"), or, for a screen with an opening of its own for the action, mode fields or
    // steps that name its members still given; empty while the screen is not registered.
    static QStringList StepProblems(const QString& action, const QString& screen, const std::vector<TModeStep>& modes,
                                    const std::vector<TScreenStep>& steps);
    // The same, and the children and datasets the steps name, on a screen made.
    static QStringList MissingStepTargets(QWidget* form, const std::vector<TScreenStep>& steps);

    // The screen the last Execute created or brought to the front (tests).
    QWidget* LastScreen() const { return last_; }

private:
    void run(const TActionDef& def);
    QWidget* bringOpen(const TActionDef& def, const QString& lookup);
    QWidget* create(const TActionDef& def, const QString& cls);
    void place(const TActionDef& def, QWidget* form, QWidget* frame);
    QMdiArea* area_;
    QWidget* owner_;
    QList<TActionDef> defs_;
    QHash<QString, QAction*> actions_;
    QSet<QString> unbuilt_;  // disabled because they are not Available
    QHash<QString, QPointer<QWidget>> variables_;
    QHash<QString, QPointer<QWidget>> kept_;
    QPointer<QWidget> last_;
};
