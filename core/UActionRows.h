#pragma once
// The main window's actions as rows of data; the main window (shell/UMainActions.h) makes
// each row the TActionDef its dispatcher runs. The main window holds the rows of its own
// screens and of the screens not built yet. A folder that builds a screen owns the rows that
// open it and registers them from its one registration at start-up:
//
//   RegisterActionRows(QStringLiteral("goods"), {
//       {.name = "NewUnitKala", .category = "NewItems", .caption = "تعريف واحد کالا",
//        .right = "F_Unit", .form = "TFunit", .open = TOpen::Modal},
//   });
//
// A folder registering again replaces its rows. How the screen is made ready for the action
// is the screen's own opening (RegisterScreen, core/UFormRegistry.h), not the row's.

#include "core/UAccess.h"
#include "core/UScreenSteps.h"

#include <QString>
#include <functional>
#include <vector>

// Which one-at-a-time message an action shows.
enum class TMsg : quint8 {
    None, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10,
    R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12
};

// How an action's screen opens.
enum class TOpen : quint8 {
    Mdi,                // MDI child placed by ManageTheDisplayOfForms; an open one comes to the front
    MdiCentred,         // MDI child centred in the work area
    MdiUnplaced,        // MDI child where it was designed, a new one on every request
    MdiFixed,           // MDI child at a fixed place (left, and a quarter of the work area's height plus an offset)
    Replace,            // MDI child; an open one is freed and a new one created in the kind asked for
    Journal,            // MDI child; an open one comes to the front before the right is tested
    Modal,              // window centred in the work area, modal, kept afterwards
    ModalFreed,         // window where it was designed, modal, freed when it closes
    ModalCentredFreed,  // window centred in the work area, modal, freed
    ModalPlacedFreed,   // window placed by ManageTheDisplayOfForms, modal, freed
    None,               // no screen: the action's own work, or nothing
};

// One action, as data.
struct TMainActionRow {
    const char* name;
    const char* category = "";
    const char* caption = "";
    // The right: terms joined by " & ", each an entry of UserAccess ("F_Guys": a set not
    // empty, a tri-state not NoAccess, a flag true) or an entry and a member
    // ("F_FO_Access.FA_New"); empty: no right.
    const char* right = "";
    TRefusal refusal = TRefusal::Screen;
    const char* preCheck = "";   // a check run before the right ("CheckVajhAccounts")
    const char* check = "";      // a check run after the right
    const char* form = "";       // the screen's class
    TOpen open = TOpen::Mdi;
    TMsg msg = TMsg::None;
    std::vector<TModeStep> modes = {};
    std::vector<TScreenStep> steps = {};
    // What the action's own work needs besides its screen: further screens it opens, and
    // procedures of the year database it calls; while one is missing the action is disabled.
    std::vector<const char*> screens = {};
    std::vector<const char*> procedures = {};
    const char* createArg = "";  // the kind given to the screen's constructor
    const char* findName = "";   // searched for, when not the component name
    bool ownerApp = false;       // created without the main window as owner
    bool hidden = false;
    const char* shortcut = "";
    const char* hint = "";
    int left = 0, topOffset = 0; // TOpen::MdiFixed
    const QString* warning = nullptr;  // shown before the mode fields are set
    // An action with work of its own in place of the opening (TOpen::None): run with the
    // main window's dispatcher after the right and the checks.
    std::function<void(TScreenOpener&)> work = {};
};

namespace steps {

// A mode field the action sets before it creates a screen not built yet.
template <class T>
TModeStep Mode(const char* field, T value)
{
    return {QString::fromLatin1(field), asVariant(value)};
}

} // namespace steps

void RegisterActionRows(const QString& folder, std::vector<TMainActionRow> rows);
// Every folder's registered rows, the folders in the order they first registered.
std::vector<TMainActionRow> RegisteredActionRows();
// Changes whenever a folder registers rows.
int ActionRowsVersion();
