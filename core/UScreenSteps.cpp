/*
 * Carries out the steps of an action's row on a new screen, and can check beforehand that the
 * names in those steps exist. Targets are found by name at run time, through Qt's meta-objects and
 * object names, so a wrong name is not a build error: ApplyScreenStep logs it and returns.
 * MissingStepMembers and ActionStepProblems need only the screen's class, while MissingStepTargets
 * needs a created screen, because children and datasets exist only there. The check and the call
 * of a routine with arguments share routineWith, so they match routines by the same rule.
 */
#include "core/UScreenSteps.h"

#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "platform/db/Query.h"
#include "platform/grid/GridStyle.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

namespace {

void stepError(const QWidget* form, const QString& what)
{
    LogText(QStringLiteral("Action step"), form->objectName() + QStringLiteral(": ") + what);
}

// Searches the whole tree below the form, not just direct children. A null result has already been
// logged, so callers simply skip the step.
QWidget* childOf(QWidget* form, const QString& name)
{
    QWidget* w = form->findChild<QWidget*>(name);
    if (!w)
        stepError(form, QStringLiteral("no child ") + name);
    return w;
}

// Labels, buttons, group boxes and plain-text editors have their own setters; other widgets, such
// as a QLineEdit, go through a declared "text" property. The property is looked up first because
// setProperty on an undeclared name would quietly attach a dynamic property that shows nothing.
void setChildText(QWidget* form, QWidget* w, const QString& text)
{
    // A look-up takes the row of that key (it shows the row's name); a look-up not opened
    // or without the key is left without a choice.
    if (auto* lookup = qobject_cast<ui::LookupBox*>(w)) {
        if (!lookup->SetKeyValue(text))
            lookup->setCurrentIndex(-1);
    } else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(text);
    else if (w->metaObject()->indexOfProperty("text") >= 0)
        w->setProperty("text", text);
    else
        stepError(form, QStringLiteral("no text on ") + w->objectName());
}

// Makes `page` the current page of the page control it lies on.
bool showPage(QWidget* page)
{
    // Climbs until the parent is a stacked widget; at that level w is the page itself, even if the
    // named widget lies deeper. A QTabWidget keeps its pages in an inner QStackedWidget, so the
    // switch goes through the tab widget to keep its tab bar in step. Only the innermost page
    // control is switched.
    for (QWidget* w = page; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
        return true;
    }
    return false;
}

// The routine of that name with that many parameters (any number above none for -1).
QMetaMethod routineWith(const QMetaObject& meta, const QByteArray& name, int count)
{
    // Matches name and parameter count, not types. Inherited methods have the lower indexes, so a
    // base class's routine is found before one of the same name and count in a derived class. No
    // match gives an invalid QMetaMethod.
    for (int i = 0; i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.name() == name && (count < 0 ? m.parameterCount() > 0 : m.parameterCount() == count))
            return m;
    }
    return {};
}

// Calls the routine with the arguments, each converted to its parameter's type.
void callWith(QWidget* form, const QString& routine, QVariantList args)
{
    // The arguments are taken by value because convert changes them in place: the text "12"
    // becomes 12 for an int parameter, while "abc" stops the call with a log entry. An empty list
    // matches a routine without parameters.
    const QMetaMethod m = routineWith(*form->metaObject(), routine.toLatin1(), int(args.size()));
    if (!m.isValid() || args.size() > 10) {
        stepError(form, QStringLiteral("no routine ") + routine);
        return;
    }
    QGenericArgument a[10];
    for (int i = 0; i < args.size(); ++i) {
        if (!args[i].convert(m.parameterMetaType(i))) {
            stepError(form, QStringLiteral("routine %1: argument %2 of the wrong type").arg(routine).arg(i + 1));
            return;
        }
        // Holds only a pointer into args, so args must stay unchanged until the invoke below,
        // which runs the routine before it returns.
        a[i] = QGenericArgument(args[i].typeName(), args[i].constData());
    }
    m.invoke(form, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

} // namespace

// An MDI child is sized and moved by the sub-window around it, so callers that size or centre a
// screen must act on this frame.
QWidget* ScreenFrame(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

// Kinds not listed count as naming a member, including Caption, HelpContext and any kind added
// later.
bool NamesScreenMember(const TScreenStep& step)
{
    switch (step.kind) {
    case TScreenStep::Place:
    case TScreenStep::CentreOnMainWindow:
    case TScreenStep::StandardSize:
        return false;
    default:
        return true;
    }
}

// Only Field, Call and CallWith can be judged from the class; other kinds pass unreported. A
// valueOf is not run here, so its argument count is unknown and any routine of that name with at
// least one parameter is accepted.
QStringList MissingStepMembers(const QMetaObject& meta, const std::vector<TScreenStep>& steps)
{
    QStringList out;
    for (const TScreenStep& s : steps) {
        const QByteArray name = s.target.toLatin1();
        if (s.kind == TScreenStep::Field && meta.indexOfProperty(name.constData()) < 0)
            out << QStringLiteral("field ") + s.target;
        else if (s.kind == TScreenStep::Call && meta.indexOfMethod(QMetaObject::normalizedSignature(name + "()")) < 0)
            out << QStringLiteral("routine ") + s.target;
        else if (s.kind == TScreenStep::CallWith
                 && !routineWith(meta, name, s.valueOf ? -1 : int(s.value.toList().size())).isValid())
            out << QStringLiteral("routine ") + s.target;
    }
    return out;
}

// A screen with an opening of its own may keep only steps that name no member, and no mode fields.
// Otherwise the steps are compared with the registered class; a screen with neither yields no
// problem.
QStringList ActionStepProblems(const QString& action, const QString& screen,
                               const std::vector<TModeStep>& modes, const std::vector<TScreenStep>& steps)
{
    QStringList out;
    if (FindOpening(action, screen)) {
        if (!modes.empty() || std::any_of(steps.begin(), steps.end(), NamesScreenMember))
            out << QStringLiteral("Action %1: %2 has an opening of its own, and the row still holds mode fields or steps")
                       .arg(action, screen);
    } else if (const QMetaObject* meta = RegisteredFormMeta(screen)) {
        for (const QString& m : MissingStepMembers(*meta, steps))
            out << QStringLiteral("Action %1: %2 has no %3").arg(action, screen, m);
    }
    return out;
}

// Adds what only an instance can show. The type counts as well as the name: a dataset called like
// the wanted grid does not satisfy a child step.
QStringList MissingStepTargets(QWidget* form, const std::vector<TScreenStep>& steps)
{
    QStringList out = MissingStepMembers(*form->metaObject(), steps);
    for (const TScreenStep& s : steps) {
        switch (s.kind) {
        case TScreenStep::Page:
        case TScreenStep::PageIndex:
        case TScreenStep::Text:
        case TScreenStep::Hide:
        case TScreenStep::GridStyle:
            if (!form->findChild<QWidget*>(s.target))
                out << QStringLiteral("child ") + s.target;
            break;
        case TScreenStep::OpenDataSet:
        case TScreenStep::DataSetParam:
            if (!form->findChild<db::DataSet*>(s.target))
                out << QStringLiteral("dataset ") + s.target;
            break;
        default:
            break;
        }
    }
    return out;
}

void ApplyScreenStep(QWidget* form, const TScreenStep& step)
{
    if (auto* taker = dynamic_cast<TStepTaker*>(form);
        taker && (step.kind == TScreenStep::Field || step.kind == TScreenStep::Call || step.kind == TScreenStep::CallWith)) {
        taker->TakeStep(step);
        return;
    }
    // Read once per step, whatever its kind, so a valueOf with side effects runs even for a step
    // that does not use the value.
    const QVariant value = step.Value();
    switch (step.kind) {
    case TScreenStep::Caption:
        form->setWindowTitle(value.toString());
        break;
    case TScreenStep::Field: {
        const QByteArray name = step.target.toLatin1();
        // The declared property is looked up first so that a misspelt name does not leave a stray
        // dynamic property on the screen.
        if (form->metaObject()->indexOfProperty(name.constData()) < 0 || !form->setProperty(name.constData(), value))
            stepError(form, QStringLiteral("no field ") + step.target);
        break;
    }
    case TScreenStep::Call:
        // A direct call, finished before the next step starts, so later steps can rely on what the
        // routine did.
        if (!QMetaObject::invokeMethod(form, step.target.toLatin1().constData(), Qt::DirectConnection))
            stepError(form, QStringLiteral("no routine ") + step.target);
        break;
    case TScreenStep::CallWith:
        callWith(form, step.target, value.toList());
        break;
    case TScreenStep::Page:
        if (QWidget* page = childOf(form, step.target); page && !showPage(page))
            stepError(form, step.target + QStringLiteral(" is not a page"));
        break;
    case TScreenStep::PageIndex:
        if (QWidget* c = childOf(form, step.target)) {
            // Pages are counted from 0, and Qt ignores an index outside the range without a log
            // entry here.
            if (auto* tabs = qobject_cast<QTabWidget*>(c))
                tabs->setCurrentIndex(value.toInt());
            else if (auto* stack = qobject_cast<QStackedWidget*>(c))
                stack->setCurrentIndex(value.toInt());
            else
                stepError(form, step.target + QStringLiteral(" is not a page control"));
        }
        break;
    case TScreenStep::Text:
        if (QWidget* c = childOf(form, step.target))
            setChildText(form, c, value.toString());
        break;
    case TScreenStep::Hide:
        if (QWidget* c = childOf(form, step.target))
            c->setVisible(false);
        break;
    // Both kinds act alike here: this routine cannot tell whether an open instance was replaced,
    // so that condition rests with the caller.
    case TScreenStep::HelpContext:
    case TScreenStep::HelpContextIfNew:
        if (auto* f = qobject_cast<TQxForm*>(form))
            f->HelpContext = value.toInt();
        else
            form->setProperty("HelpContext", value.toInt());
        break;
    // Only marks a point in the order of steps; the placement itself is the caller's work.
    case TScreenStep::Place:
        break;
    case TScreenStep::CentreOnMainWindow:
        ui::CentreOnMainWindow(*ScreenFrame(form));
        break;
    case TScreenStep::StandardSize: {
        QWidget* frame = ScreenFrame(form);
        frame->setMinimumSize(Installation().StdFormWidth, Installation().StdFormHeight);
        frame->resize(Installation().StdFormWidth, Installation().StdFormHeight);
        break;
    }
    case TScreenStep::OpenDataSet:
        if (auto* d = form->findChild<db::DataSet*>(step.target))
            d->Open();
        else
            stepError(form, QStringLiteral("no dataset ") + step.target);
        break;
    // Sets the value without calling Open, so a row that needs it for the opening puts this step
    // before OpenDataSet.
    case TScreenStep::DataSetParam:
        if (auto* q = form->findChild<db::Query*>(step.target))
            q->ParamByName(step.extra).SetValue(value);
        else
            stepError(form, QStringLiteral("no query ") + step.target);
        break;
    // Without a default style sheet the grid is not even looked for, so a wrong grid name is
    // logged only when a style is loaded.
    case TScreenStep::GridStyle:
        if (DefaultGridStyleSheet)
            if (QWidget* grid = childOf(form, step.target))
                grid::ApplyGridStyleSheet(grid, DefaultGridStyleSheet);
        break;
    }
}
