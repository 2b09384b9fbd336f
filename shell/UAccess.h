#pragma once
// The rights of the logged-in user as the main window applies them: the record and its
// loading are core's (core/UAccess.h); SetGroupAccess loads them at every login and then
// shows or hides the main window's administrator items and applies the group's switches.

#include "core/UAccess.h"

// Loads UserAccess, GroupWorkFlags and IsAdminGroup for the group (LoadGroupAccess) and
// applies the main window's administrator items and switches. A database error is not
// caught; it leaves no administrator items and no switches.
void SetGroupAccess(const QString& GwCode);
void SetGroupAccess(const QString& GwCode, db::Connection& conn);

// The main window's items (see UMainItems.h); items not registered are left alone.
void ShowAdminItems(bool Value);
void HideAdminItems();
void ApplyGroupWorkFlags();
