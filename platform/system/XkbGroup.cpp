// The X keyboard's locked group through Xlib, kept apart from the Qt headers (Xlib's
// macros clash with Qt's names).

#include <optional>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace kbd {

std::optional<int> XkbLockedGroup(int lockTo)
{
    // One connection of our own for the program's life; the group is the server's state,
    // so every client (the program's own windows among them) sees the change at once.
    static Display* dpy = [] {
        int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
        return XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    }();
    if (!dpy)
        return std::nullopt;
    if (lockTo >= 0) {
        if (!XkbLockGroup(dpy, XkbUseCoreKbd, unsigned(lockTo)))
            return std::nullopt;
        XSync(dpy, False);
    }
    XkbStateRec state;
    if (XkbGetState(dpy, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return int(state.locked_group);
}

} // namespace kbd
