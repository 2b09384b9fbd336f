#pragma once
// What the list reports of this folder share (the debtors' and creditors' lists, the
// personnel list): their keys (Esc closes, F5 computes, Ctrl+P prints, on the window and
// its children) and the grid's popup item "ذخيره تنظيمات نمايش اطلاعات" that saves its layout.

#include <functional>

class TQxForm;
namespace grid {
class GridView;
}

void InstallListReportKeys(TQxForm* form, std::function<void()> compute, std::function<void()> print);
void InstallSaveLayoutMenu(TQxForm* form, grid::GridView* grid);
