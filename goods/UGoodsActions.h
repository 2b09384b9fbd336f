#pragma once
// The goods' pieces as the program starts: their screens and the main window's actions that open them.

// The action rows of the folder's screens (core/UActionRows.h).
void RegisterGoodsActions();
// Every screen of the folder and its action rows: the folder's one call at start-up.
void RegisterGoods();
