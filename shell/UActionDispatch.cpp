#include "shell/UActionDispatch.h"

#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UProcedures.h"
#include "platform/db/Query.h"
#include "platform/grid/GridStyle.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "shell/UMainModes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>

namespace {

QHash<QString, TFormKindFactory>& kindFactories()
{
    static QHash<QString, TFormKindFactory> r;
    return r;
}

// The screen an action opens, and the name its open instance is found by.
QString screenClass(const TActionDef& def) { return def.formFor ? def.formFor() : def.formClass; }
QString lookupName(const TActionDef& def, const QString& cls)
{
    return def.findName.isEmpty() ? FormComponentName(cls) : def.findName;
}

} // namespace

void RegisterFormWithKind(const QString& className, TFormKindFactory factory)
{
    kindFactories().insert(className, factory);
    RegisterForm(className, [factory](QWidget* owner) { return factory(owner, QString()); });
}

TActionDispatcher::TActionDispatcher(QMdiArea* area, QWidget* owner) : area_(area), owner_(owner) {}

void TActionDispatcher::Add(const TActionDef& def)
{
    QAction* a = actions_.value(def.name);
    if (a) {
        for (TActionDef& d : defs_)
            if (d.name == def.name)
                d = def;
        a->setText(def.caption);
    } else {
        defs_.append(def);
        a = new QAction(def.caption, owner_);
        a->setObjectName(def.name);
        const QString name = def.name;
        QObject::connect(a, &QAction::triggered, owner_, [this, name] { Execute(name); });
        actions_.insert(def.name, a);
    }
    a->setStatusTip(def.hint);
    a->setShortcut(def.shortcut);
    a->setVisible(!def.hidden);
    const bool built = Available(def);
    a->setEnabled(built);
    if (built)
        unbuilt_.remove(def.name);
    else
        unbuilt_.insert(def.name);
}

void TActionDispatcher::Remove(const QString& name)
{
    defs_.removeIf([&](const TActionDef& d) { return d.name == name; });
    delete actions_.take(name);
    unbuilt_.remove(name);
}

const TActionDef* TActionDispatcher::Find(const QString& name) const
{
    for (const TActionDef& d : defs_)
        if (d.name == name)
            return &d;
    return nullptr;
}

QStringList TActionDispatcher::Names() const
{
    QStringList l;
    for (const TActionDef& d : defs_)
        l << d.name;
    return l;
}

QAction* TActionDispatcher::Action(const QString& name) const { return actions_.value(name); }

bool TActionDispatcher::Available(const TActionDef& def)
{
    const QString cls = screenClass(def);
    if (!cls.isEmpty() && !IsFormRegistered(cls))
        return false;
    for (const QString& s : def.screens)
        if (!IsFormRegistered(s))
            return false;
    for (const QString& p : def.procedures)
        if (!YearHasProcedure(p))
            return false;
    return !def.available || def.available();
}

void TActionDispatcher::RefreshEnabled()
{
    // Only whether the action can do its work is decided here: an action that the enabling
    // rules turned off stays off.
    for (const TActionDef& d : defs_) {
        QAction* a = actions_.value(d.name);
        if (!a)
            continue;
        if (!Available(d)) {
            a->setEnabled(false);
            unbuilt_.insert(d.name);
        } else if (unbuilt_.remove(d.name)) {
            a->setEnabled(true);
        }
    }
}

void TActionDispatcher::Execute(const QString& name)
{
    if (const TActionDef* d = Find(name))
        run(*d);
}

int TActionDispatcher::MdiChildCount() const { return int(area_->subWindowList().size()); }

QMdiSubWindow* TActionDispatcher::FindMdiChild(const QString& componentName) const
{
    for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder))
        if (s->widget() && s->widget()->objectName() == componentName)
            return s;
    return nullptr;
}

QWidget* TActionDispatcher::FindScreen(const QString& componentName) const
{
    if (QMdiSubWindow* s = FindMdiChild(componentName))
        return s->widget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == componentName)
            return w;
    return nullptr;
}

void TActionDispatcher::BringToFront(QWidget* screen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        area_->setActiveSubWindow(sub);
        sub->show();
        sub->raise();
        return;
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
}

QWidget* TActionDispatcher::ScreenVariable(const QString& className) const { return variables_.value(className); }

void TActionDispatcher::ManageTheDisplayOfForms(QWidget* form)
{
    const QList<QMdiSubWindow*> subs = area_->subWindowList(QMdiArea::CreationOrder);
    if (!subs.isEmpty() && subs.first()->isMaximized() && subs.first()->widget() != form)
        return;
    QWidget* frame = ScreenFrame(form);
    // A screen class of 0 (a screen narrower than 800 or lower than 600) keeps the
    // screen's own size rather than collapsing it.
    const int h = Installation().StdFormHeight > 0 ? Installation().StdFormHeight : frame->height();
    const int w = Installation().StdFormWidth > 0 ? Installation().StdFormWidth : frame->width();
    frame->resize(w, h);
    const QSize area = ui::WorkArea();
    frame->move(std::abs((area.width() - w) / 2), std::abs((area.height() - h) / 2));
}

void TActionDispatcher::run(const TActionDef& def)
{
    if (!Available(def))
        return;
    if (def.find == TFindKind::FindFirst) {
        const QString cls = screenClass(def);
        if (!cls.isEmpty() && bringOpen(def, lookupName(def, cls)))
            return;
    }
    if (def.preCheck && !def.preCheck())
        return;
    if (def.right && !def.right()) {
        ShowRefusal(def.refusal);
        return;
    }
    if (def.check && !def.check())
        return;
    if (def.custom) {
        def.custom();
        return;
    }
    OpenScreen(def);
}

QWidget* TActionDispatcher::bringOpen(const TActionDef& def, const QString& lookup)
{
    QWidget* open = FindScreen(lookup);
    if (!open)
        return nullptr;
    // An opening that an open instance takes too (the kind it is turned to).
    if (const TFormReopening* again = FindReopening(def.opening.isEmpty() ? def.name : def.opening, screenClass(def)))
        (*again)(open);
    BringToFront(open);
    last_ = open;
    if (!def.oneAtATime.isEmpty())
        ShowMsg(def.oneAtATime);
    return open;
}

QWidget* TActionDispatcher::create(const TActionDef& def, const QString& cls)
{
    QWidget* owner = def.ownerIsApplication || def.kind == TOpenKind::MdiChild ? nullptr : owner_;
    if (const TFormFactory* open = FindOpening(def.opening.isEmpty() ? def.name : def.opening, cls)) {
        QWidget* w = (*open)(owner);
        if (w && w->objectName().isEmpty())
            w->setObjectName(FormComponentName(cls));
        return w;
    }
    if (!def.createArg.isEmpty()) {
        const auto it = kindFactories().constFind(cls);
        if (it == kindFactories().constEnd())
            return nullptr;
        QWidget* w = (*it)(owner, def.createArg);
        if (w && w->objectName().isEmpty())
            w->setObjectName(FormComponentName(cls));
        return w;
    }
    return CreateRegisteredForm(cls, owner);
}

void TActionDispatcher::place(const TActionDef& def, QWidget* form, QWidget* frame)
{
    switch (def.placement) {
    case TPlacement::Mdi:
        ManageTheDisplayOfForms(form);
        break;
    case TPlacement::WorkAreaCentre:
        ui::CentreInWorkArea(frame);
        break;
    case TPlacement::Fixed:
        if (def.position)
            frame->move(def.position());
        break;
    case TPlacement::None:
        break;
    }
}

QWidget* TActionDispatcher::OpenScreen(const TActionDef& def)
{
    const QString cls = screenClass(def);
    if (cls.isEmpty() || !IsFormRegistered(cls))
        return nullptr;
    const QString lookup = lookupName(def, cls);
    bool replaced = false;
    if (def.find == TFindKind::Find || def.find == TFindKind::FindFirst) {
        if (QWidget* open = bringOpen(def, lookup))
            return open;
    } else if (def.find == TFindKind::Replace) {
        if (QWidget* open = FindScreen(lookup)) {
            // Freed without asking, as the screen's own variable would be.
            QWidget* frame = ScreenFrame(open);
            delete frame;
            replaced = true;
        }
    }
    if (def.prepare)
        def.prepare();
    // A screen with an opening of its own takes its arguments from it, not from mode fields.
    if (!FindOpening(def.name, cls))
        for (const TModeStep& m : def.modes)
            SetModeField(m.field, m.Value());
    if (def.kind == TOpenKind::ModalKept)
        if (QPointer<QWidget> old = kept_.take(cls))
            delete old.data();
    QWidget* form = create(def, cls);
    if (!form)
        return nullptr;
    last_ = form;
    variables_.insert(cls, form);
    QWidget* frame = form;
    if (def.kind == TOpenKind::MdiChild) {
        QMdiSubWindow* sub = area_->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        frame = sub;
    } else {
        form->setWindowFlag(Qt::Window, true);
        if (!form->testAttribute(Qt::WA_Resized))
            form->adjustSize();
    }
    bool placed = false;
    for (const TScreenStep& s : def.steps)
        if (s.kind == TScreenStep::Place) {
            placed = true;
            break;
        }
    if (!placed)
        place(def, form, frame);
    for (const TScreenStep& s : def.steps) {
        if (s.kind == TScreenStep::Place)
            place(def, form, frame);
        else if (!(s.kind == TScreenStep::HelpContextIfNew && replaced))
            ApplyScreenStep(form, s);
    }
    if (def.finish)
        def.finish(form);
    if (def.kind == TOpenKind::MdiChild) {
        form->show();
        frame->show();
        return form;
    }
    auto* dlg = qobject_cast<QDialog*>(form);
    if (dlg && def.kind != TOpenKind::NonModal) {
        if (def.kind == TOpenKind::ModalKept)
            kept_.insert(cls, form);
        ui::ExecModal(*dlg);
        if (def.kind == TOpenKind::ModalFreed) {
            delete dlg;
            return nullptr;
        }
        return dlg;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}
