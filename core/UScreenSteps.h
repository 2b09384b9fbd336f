#pragma once
// The steps an action takes on its screen: how one runs, the check of an action's names
// against its screen, and short builders for the tables of actions:
//   steps::Field("TypRep", 1), steps::Call("Init"), steps::Page("Tb_CopySanad"), ...
// Names are the screens' own (Latin-1); captions and texts are UTF-8. A step given a
// function takes its value when it runs.

#include "core/UScreenOpener.h"

#include <QVariant>
#include <functional>
#include <type_traits>

struct QMetaObject;

// Runs one step on a screen. A step whose target the screen lacks is written to the error
// log as a program error and skipped.
void ApplyScreenStep(QWidget* form, const TScreenStep& step);
// The window that holds a screen: its MDI frame, or the screen itself.
QWidget* ScreenFrame(QWidget* form);
// Whether a step names a member or child of the screen (rather than placing or sizing it).
bool NamesScreenMember(const TScreenStep& step);
// The fields and routines the steps name that the screen class lacks ("field X",
// "routine Y").
QStringList MissingStepMembers(const QMetaObject& meta, const std::vector<TScreenStep>& steps);
// What an action gives a registered screen that does not fit it ("Action A: TFX has no
// routine Y"), or, for a screen with an opening of its own for the action, mode fields or
// steps that name its members still given; empty while the screen is not registered.
QStringList ActionStepProblems(const QString& action, const QString& screen, const std::vector<TModeStep>& modes,
                               const std::vector<TScreenStep>& steps);
// The same, and the children and datasets the steps name, on a screen made.
QStringList MissingStepTargets(QWidget* form, const std::vector<TScreenStep>& steps);

namespace steps {

template <class T>
QVariant asVariant(T v)
{
    if constexpr (std::is_enum_v<T>)
        return QVariant(int(v));
    else if constexpr (std::is_same_v<T, const char*>)
        return QVariant(QString::fromUtf8(v));
    else
        return QVariant(v);
}

inline TScreenStep step(TScreenStep::Kind kind, const char* target = "", QVariant value = {}, const char* extra = "")
{
    return {kind, QString::fromLatin1(target), std::move(value), QString::fromLatin1(extra), {}};
}
inline TScreenStep later(TScreenStep::Kind kind, const char* target, std::function<QVariant()> valueOf,
                         const char* extra = "")
{
    TScreenStep s = step(kind, target, {}, extra);
    s.valueOf = std::move(valueOf);
    return s;
}

template <class T>
    requires(!std::is_invocable_v<T>)
TScreenStep Field(const char* name, T value)
{
    return step(TScreenStep::Field, name, asVariant(value));
}
inline TScreenStep Field(const char* name, std::function<QVariant()> valueOf)
{
    return later(TScreenStep::Field, name, std::move(valueOf));
}
inline TScreenStep Caption(const char* text) { return step(TScreenStep::Caption, "", QString::fromUtf8(text)); }
inline TScreenStep Call(const char* routine) { return step(TScreenStep::Call, routine); }
inline TScreenStep CallWith(const char* routine, QVariantList args)
{
    return step(TScreenStep::CallWith, routine, QVariant(std::move(args)));
}
inline TScreenStep Page(const char* page) { return step(TScreenStep::Page, page); }
inline TScreenStep PageOf(const char* control, int index) { return step(TScreenStep::PageIndex, control, index); }
inline TScreenStep PageOf(const char* control, std::function<QVariant()> indexOf)
{
    return later(TScreenStep::PageIndex, control, std::move(indexOf));
}
inline TScreenStep Text(const char* child, const char* text) { return step(TScreenStep::Text, child, QString::fromUtf8(text)); }
inline TScreenStep Text(const char* child, std::function<QVariant()> textOf)
{
    return later(TScreenStep::Text, child, std::move(textOf));
}
inline TScreenStep Hide(const char* child) { return step(TScreenStep::Hide, child); }
inline TScreenStep Help(int context) { return step(TScreenStep::HelpContext, "", context); }
inline TScreenStep HelpIfNew(int context) { return step(TScreenStep::HelpContextIfNew, "", context); }
inline TScreenStep Placed() { return step(TScreenStep::Place); }
inline TScreenStep MainCentre() { return step(TScreenStep::CentreOnMainWindow); }
inline TScreenStep StdSize() { return step(TScreenStep::StandardSize); }
inline TScreenStep Open(const char* dataSet) { return step(TScreenStep::OpenDataSet, dataSet); }
inline TScreenStep Param(const char* query, const char* param, std::function<QVariant()> valueOf)
{
    return later(TScreenStep::DataSetParam, query, std::move(valueOf), param);
}
inline TScreenStep GridStyle(const char* grid) { return step(TScreenStep::GridStyle, grid); }

} // namespace steps
