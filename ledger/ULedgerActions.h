#pragma once
// The ledger's pieces as the program starts: its screens, and the main window's actions that
// open them (a new voucher and a voucher copy with their own work).

// The action rows of the ledger's screens (core/UActionRows.h).
void RegisterLedgerActions();
// Every screen of the folder and its action rows: the folder's one call at start-up.
void RegisterLedger();
