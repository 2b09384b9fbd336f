#pragma once
// What the list reports of this folder share (the debtors' and creditors' lists, the
// personnel list, the accounts not linked to parties, the parties' totals): their keys (Esc
// closes, F5 computes, Ctrl+P prints, on the window and its children), the bottom buttons
// (compute, print with the exports, back), the grid's popup item "ذخيره تنظيمات نمايش
// اطلاعات" that saves its layout, and the print's first steps.

#include <QString>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QToolButton;
class QWidget;
class TQxForm;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace report {
class Report;
}

void InstallListReportKeys(TQxForm* form, std::function<void()> compute, std::function<void()> print);
void InstallSaveLayoutMenu(TQxForm* form, grid::GridView* grid);

// The bottom strip: "محاسبه مقادیر  F5" (B_Compute), the print button with the grid's
// exports (under the group's switch) and "بازگشت  Esc" (B_Back, closing the window); the
// keys above installed. `extra` widgets stand after the print button.
struct TListReportButtons {
    QPushButton* compute = nullptr;
    QToolButton* print = nullptr;
    QPushButton* back = nullptr;
    QHBoxLayout* layout = nullptr;
};
TListReportButtons NewListReportButtons(TQxForm* form, std::function<void()> compute, std::function<void()> print,
                                        std::function<grid::GridView*()> exportGrid, std::initializer_list<QWidget*> extra = {});

// A list's print: "اطلاعاتي براي چاپ وجود ندارد" without rows, else the chosen template of the
// group loaded into FDM1->frxReport1; null when there is nothing to print or no template.
report::Report* LoadListReport(bool hasRows, const QString& group);
