#pragma once
// The retail subsystems' registration at start-up: their screens and main-window actions
// join the registries here (the card-terminal link has none of its own).

void RegisterRavuduScreens();
