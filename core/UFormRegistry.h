#pragma once
// Screens register their factories here under their class names at start-up, so that the
// main window and the screens of earlier folders can open screens of later folders
// without depending on them (the folders link in the order of building only).
//
// A screen's folder owns how it is opened. Register it with RegisterScreen; a screen
// that serves several kinds (an invoice of sale or of purchase) takes typed open
// arguments, and registers one opening per action of the main window:
//
//   struct TFactorOpen { Type_Factors Selected_Factor_Kind = Type_Factors::F_Fo; };
//   class TFFactor : public TQxForm { public: TFFactor(QWidget* owner, const TFactorOpen& open); ... };
//   RegisterScreen<TFFactor, TFactorOpen>("TFFactor", {{"NewF_FO", {.Selected_Factor_Kind = F_Fo}},
//                                                       {"NewF_KH", {.Selected_Factor_Kind = F_KH}}});
//
// or, where an action only makes a plain screen ready, one routine per action:
//
//   RegisterScreen<TFUsers>("TFUsers", {{"User", [](TFUsers& f) { f.Forminit(); }}});
//
// The action's row then keeps only its right, checks, screen and opening kind; the
// arguments' fields keep the names the screen's readers give them.
//
// A screen that another screen opens on what only the opener knows then (the goods item a
// list stands on) registers a factory for arguments of a type both share (declared by the
// earlier folder, or in core), and the opener names the screen and gives the arguments:
//
//   RegisterScreenWith<TGoodsItemOpen>("TFBYearKala", [](QWidget* owner, const TGoodsItemOpen& g) { ... });
//   std::unique_ptr<QWidget> f(CreateRegisteredForm("TFBYearKala", this, TGoodsItemOpen{code, name}));

#include <QString>
#include <QStringList>
#include <functional>
#include <typeinfo>
#include <initializer_list>
#include <utility>

class QWidget;
struct QMetaObject;

using TFormFactory = std::function<QWidget*(QWidget* owner)>;

// meta: the screen class's meta-object, when known (RegisterScreen gives it), so that the
// names the action table still holds for the screen can be checked against it.
void RegisterForm(const QString& className, TFormFactory factory, const QMetaObject* meta = nullptr);
bool IsFormRegistered(const QString& className);
// The registered screen's meta-object, or null (not registered, or registered without it).
const QMetaObject* RegisteredFormMeta(const QString& className);
// A new instance of the screen with the owner as its parent; nullptr when the screen is
// not built (registered) yet.
QWidget* CreateRegisteredForm(const QString& className, QWidget* owner);
QStringList RegisteredForms();
// The component name a screen's instance carries: the class name without its leading "T"
// ("TFFactor" → "FFactor").
QString FormComponentName(const QString& className);

// How one action opens one screen: the screen made and made ready.
void RegisterOpening(const QString& action, const QString& className, TFormFactory open);
// The opening registered for the action and the screen, or null.
const TFormFactory* FindOpening(const QString& action, const QString& className);
// The actions that have an opening of the screen.
QStringList OpeningsOf(const QString& className);
// What an action does to an open instance of the screen before bringing it to the front
// (a screen that one action turns to another kind: the open window takes the new kind).
using TFormReopening = std::function<void(QWidget* open)>;
void RegisterReopening(const QString& action, const QString& className, TFormReopening again);
const TFormReopening* FindReopening(const QString& action, const QString& className);

// The factories for arguments given when the screen opens, by the arguments' type.
using TFormFactoryWith = std::function<QWidget*(QWidget* owner, const void* args)>;
void RegisterFormWith(const QString& className, const char* argsType, TFormFactoryWith factory);
QWidget* CreateRegisteredFormWith(const QString& className, const char* argsType, QWidget* owner, const void* args);

template <class Args>
void RegisterScreenWith(const QString& className, std::function<QWidget*(QWidget* owner, const Args& args)> make)
{
    RegisterFormWith(className, typeid(Args).name(), [make](QWidget* owner, const void* args) {
        return make(owner, *static_cast<const Args*>(args));
    });
}

// A new instance made with the arguments; nullptr when the screen is not built (or takes no
// such arguments).
template <class Args>
QWidget* CreateRegisteredForm(const QString& className, QWidget* owner, const Args& args)
{
    return CreateRegisteredFormWith(className, typeid(Args).name(), owner, &args);
}

template <class Screen>
void RegisterScreen(const QString& className)
{
    RegisterForm(className, [](QWidget* owner) -> QWidget* { return new Screen(owner); }, &Screen::staticMetaObject);
}

template <class Screen>
void RegisterScreen(const QString& className,
                    std::initializer_list<std::pair<const char*, std::function<void(Screen&)>>> openings)
{
    RegisterScreen<Screen>(className);
    for (const auto& [action, ready] : openings)
        RegisterOpening(QString::fromLatin1(action), className, [ready](QWidget* owner) -> QWidget* {
            auto* s = new Screen(owner);
            ready(*s);
            return s;
        });
}

// Typed openings an open instance takes too: the action's arguments go to the found screen's
// OpenAgain(args) before it is brought to the front.
template <class Screen, class Args>
void RegisterScreenOpenedAgain(const QString& className, std::initializer_list<std::pair<const char*, Args>> openings);

template <class Screen, class Args>
void RegisterScreen(const QString& className, std::initializer_list<std::pair<const char*, Args>> openings)
{
    RegisterForm(className, [](QWidget* owner) -> QWidget* { return new Screen(owner, Args{}); }, &Screen::staticMetaObject);
    for (const auto& [action, args] : openings)
        RegisterOpening(QString::fromLatin1(action), className,
                        [args](QWidget* owner) -> QWidget* { return new Screen(owner, args); });
}

template <class Screen, class Args>
void RegisterScreenOpenedAgain(const QString& className, std::initializer_list<std::pair<const char*, Args>> openings)
{
    RegisterScreen<Screen, Args>(className, openings);
    for (const auto& [action, args] : openings)
        RegisterReopening(QString::fromLatin1(action), className, [args](QWidget* open) {
            if (auto* s = dynamic_cast<Screen*>(open))
                s->OpenAgain(args);
        });
}
