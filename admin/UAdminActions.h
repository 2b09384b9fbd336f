#pragma once
// Company creation's, the reminders' and the accounting settings' pieces as the program starts: their screens and the main window's actions that open them.

// The action rows of the folder's screens (core/UActionRows.h).
void RegisterAdminActions();
// Every screen of the folder and its action rows: the folder's one call at start-up.
void RegisterAdmin();
