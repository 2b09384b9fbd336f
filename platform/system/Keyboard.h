#pragma once
// The keyboard layout switch of this desktop. On X11 the wanted layout is made active by
// locking the X keyboard's group of that layout: the person's own list of layouts is not
// rewritten. Only a layout the list lacks is added after the person's own (at most four
// groups), and RestoreLayouts, at the program's end, puts the list and the active layout
// back as they were. On any other display (offscreen, Wayland) it does nothing and says
// Unavailable; Persian input then goes through the desktop's own switch.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kbd {

enum class SwitchResult { Done, Unavailable, Failed };
// Makes the X keyboard layout of that name ("ir", "us") the active one.
SwitchResult ActivateXkbLayout(const QString& layout);
// Makes the next layout of the person's list the active one (after the last the first);
// the list is left as it is.
SwitchResult ActivateNextXkbLayout();
// Puts the layout list and the active layout back as the first switch found them.
void RestoreLayouts();

// Runs setxkbmap with the arguments and gives its standard output, or nothing when it
// failed. Tests put a stand-in here; nullptr restores the real command.
using XkbCommand = std::function<std::optional<QString>(const QStringList& args)>;
void SetXkbCommand(XkbCommand command);
// Locks the X keyboard's group (lockTo >= 0) and gives the locked group then, or only
// gives it (lockTo < 0); nothing when the keyboard cannot be reached. Tests put a stand-in
// here; nullptr restores the real one.
using GroupCommand = std::function<std::optional<int>(int lockTo)>;
void SetGroupCommand(GroupCommand command);

} // namespace kbd
