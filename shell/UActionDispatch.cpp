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

const QString kOneAtATime[11] = {
    QString(),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده نماييد\r\nابتدا فاکتور جاري را صادر نموده و يا از آن خارج گرديد"),
    QStringLiteral("در آن واحد شما نميتوانيد 2 نوع فاکتور  را بطور همزمان ويرايش نماييد\r\nابتدا ويرايش فاکتور جاري را صادر و يا از آن خارج گردد"),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع فاکتور خدمات بطور همزمان استفاده نماييد\r\nابتدا فاکتور جاري را صادر نموده و يا از آن خارج گرديد"),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع قبض انبار بطور همزمان استفاده نماييد"),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد"),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 رسيد وجه بطور همزمان استفاده کنيد\r\nابتدا رسيد وجه جاري را صادر نموده يا از آن خارج گرديد"),
    QStringLiteral("در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد"),
    QStringLiteral("شما در آن واحد فقط مي توانيد از يک نوع از فاکتور هاي مصرف داخلي ، ضايعات کالا و يا کالاي مفقود شده استفاده نماييد"),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع گزارش خريد بطور همزمان استفاده نماييد"),
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع گزارش فروش بطور همزمان استفاده نماييد"),
};

int MdiAreaHeight = 0;
int MdiAreaWidth = 0;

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

void stepError(const QWidget* form, const QString& what)
{
    LogText(QStringLiteral("Action step"), form->objectName() + QStringLiteral(": ") + what);
}

// The window that holds a screen: its MDI frame, or the screen itself.
QWidget* frameOf(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

QWidget* childOf(QWidget* form, const QString& name)
{
    QWidget* w = form->findChild<QWidget*>(name);
    if (!w)
        stepError(form, QStringLiteral("no child ") + name);
    return w;
}

void setChildText(QWidget* form, QWidget* w, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(w))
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
        a[i] = QGenericArgument(args[i].typeName(), args[i].constData());
    }
    m.invoke(form, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

} // namespace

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
    QWidget* frame = frameOf(form);
    // A screen class of 0 (a screen narrower than 800 or lower than 600) keeps the
    // screen's own size rather than collapsing it.
    const int h = StdFormHeight > 0 ? StdFormHeight : frame->height();
    const int w = StdFormWidth > 0 ? StdFormWidth : frame->width();
    frame->resize(w, h);
    frame->move(std::abs((MdiAreaWidth - w) / 2), std::abs((MdiAreaHeight - h) / 2));
}

void TActionDispatcher::CentreInWorkArea(QWidget* w)
{
    w->move(std::abs((MdiAreaWidth - w->width()) / 2), std::abs((MdiAreaHeight - w->height()) / 2));
}

QStringList TActionDispatcher::MissingStepMembers(const QMetaObject& meta, const std::vector<TScreenStep>& steps)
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

QStringList TActionDispatcher::StepProblems(const QString& action, const QString& screen,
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

QStringList TActionDispatcher::MissingStepTargets(QWidget* form, const std::vector<TScreenStep>& steps)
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

void TActionDispatcher::ApplyStep(QWidget* form, const TScreenStep& step)
{
    if (auto* taker = dynamic_cast<TStepTaker*>(form);
        taker && (step.kind == TScreenStep::Field || step.kind == TScreenStep::Call || step.kind == TScreenStep::CallWith)) {
        taker->TakeStep(step);
        return;
    }
    const QVariant value = step.Value();
    switch (step.kind) {
    case TScreenStep::Caption:
        form->setWindowTitle(value.toString());
        break;
    case TScreenStep::Field: {
        const QByteArray name = step.target.toLatin1();
        if (form->metaObject()->indexOfProperty(name.constData()) < 0 || !form->setProperty(name.constData(), value))
            stepError(form, QStringLiteral("no field ") + step.target);
        break;
    }
    case TScreenStep::Call:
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
    case TScreenStep::HelpContext:
    case TScreenStep::HelpContextIfNew:
        if (auto* f = qobject_cast<TQxForm*>(form))
            f->HelpContext = value.toInt();
        else
            form->setProperty("HelpContext", value.toInt());
        break;
    case TScreenStep::Place:
        break;
    case TScreenStep::CentreOnMainWindow:
        ui::CentreOnMainWindow(*frameOf(form));
        break;
    case TScreenStep::StandardSize: {
        QWidget* frame = frameOf(form);
        frame->setMinimumSize(StdFormWidth, StdFormHeight);
        frame->resize(StdFormWidth, StdFormHeight);
        break;
    }
    case TScreenStep::OpenDataSet:
        if (auto* d = form->findChild<db::DataSet*>(step.target))
            d->Open();
        else
            stepError(form, QStringLiteral("no dataset ") + step.target);
        break;
    case TScreenStep::DataSetParam:
        if (auto* q = form->findChild<db::Query*>(step.target))
            q->ParamByName(step.extra).SetValue(value);
        else
            stepError(form, QStringLiteral("no query ") + step.target);
        break;
    case TScreenStep::GridStyle:
        if (DefaultGridStyleSheet)
            if (QWidget* grid = childOf(form, step.target))
                grid::ApplyGridStyleSheet(grid, DefaultGridStyleSheet);
        break;
    }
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
    BringToFront(open);
    last_ = open;
    if (!def.oneAtATime.isEmpty())
        ShowMsg(def.oneAtATime);
    return open;
}

QWidget* TActionDispatcher::create(const TActionDef& def, const QString& cls)
{
    QWidget* owner = def.ownerIsApplication || def.kind == TOpenKind::MdiChild ? nullptr : owner_;
    if (const TFormFactory* open = FindOpening(def.name, cls)) {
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
        CentreInWorkArea(frame);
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
            QWidget* frame = frameOf(open);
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
            ApplyStep(form, s);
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
