#pragma once
// How a screen opens a screen of a later folder (a drill-down): it writes the action as the
// main window's rows do (TActionDef: the screen, the right, the checks, how an open instance
// is found, the steps on the new screen) and runs it through the opener, which the main
// window's dispatcher (shell/UActionDispatch.h) implements. So a folder reaches screens it
// cannot link without depending on the main window.
//
//   TScreenOpener* opener = ScreenOpener();     // null while there is no main window
//   if (opener)
//       opener->Run(def);                       // nothing while def's screen is not built

#include "core/UAccess.h"

#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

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
    QString opening;                               // the screen's opening (RegisterScreen) when not the action's name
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

class TScreenOpener {
public:
    virtual ~TScreenOpener() = default;
    // The whole pattern: nothing while the action is not available (its screen not built),
    // then the checks, the right, the search for an open instance, the screen made, placed,
    // its steps run and shown.
    virtual void Run(const TActionDef& def) = 0;
    // The search and the opening alone: the screen found and brought to the front, or the
    // one created (nullptr when it was not built, or was modal and freed).
    virtual QWidget* OpenScreen(const TActionDef& def) = 0;
    // The open screen of that component name ("FSanad"): a child window of the main
    // window, else a visible window; null when none is open.
    virtual QWidget* FindScreen(const QString& componentName) const = 0;
    virtual void BringToFront(QWidget* screen) = 0;
    // Runs the main window's action of that name as its menu item would (nothing for an
    // opener without the main window's actions).
    virtual void ExecuteAction(const QString& name) { (void)name; }
};

// The main window's dispatcher while the main window lives; null before and after.
TScreenOpener* ScreenOpener();
void SetScreenOpener(TScreenOpener* opener);
