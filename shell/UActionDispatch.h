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
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"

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

// Screens whose constructor takes a kind besides the owner ("RSendToBr", "CloseYears")
// register here; they are also registered in the form registry (created with an empty
// kind there).
using TFormKindFactory = std::function<QWidget*(QWidget* owner, const QString& kind)>;
void RegisterFormWithKind(const QString& className, TFormKindFactory factory);

// The main window's: the screens of later folders reach it as their TScreenOpener
// (core/UScreenOpener.h).
class TActionDispatcher : public TScreenOpener {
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
    void ExecuteAction(const QString& name) override { Execute(name); }
    // The whole pattern for an action that is no menu's (a screen's drill-down into another
    // screen): nothing while it is not Available, then checks, right, steps 4 and 5.
    void Run(const TActionDef& def) override { run(def); }
    // Steps 4 and 5 of the pattern alone: the screen found and brought to the front, or
    // the one created (nullptr when it was not built, or was modal and freed).
    QWidget* OpenScreen(const TActionDef& def) override;

    QMdiArea* Area() const { return area_; }
    QWidget* Owner() const { return owner_; }
    int MdiChildCount() const;
    // The first MDI child whose component name is `componentName` (exact), or null.
    QMdiSubWindow* FindMdiChild(const QString& componentName) const;
    // The open screen of that component name: an MDI child, else a visible window.
    QWidget* FindScreen(const QString& componentName) const override;
    void BringToFront(QWidget* screen) override;
    // The instance of the screen class created last while it lives (the screen's
    // variable); null once it was freed.
    QWidget* ScreenVariable(const QString& className) const;
    // Sizes and centres a new MDI child (does nothing while the first child is maximised).
    void ManageTheDisplayOfForms(QWidget* form);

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
