#pragma once
// A grid's print: a report laid out from what the grid shows (its visible columns in shown
// order with their captions, widths and alignment, its rows as filtered, its footer's
// summaries), right to left, on a sheet with the given margins, the columns fitted to the
// sheet's width, and shown in the report preview. Screens that print a grid call it:
//
//   report::GridPrintOptions o;
//   o.title = "مشاهده استاندارد اسناد انتخابی";
//   report::PreviewGrid(*G_Result, o);

#include "platform/report/Report.h"

namespace grid {
class GridBase;
}

namespace report {

struct GridPrintOptions {
    QString title;
    double paperWidth = 210, paperHeight = 297;   // A4, given upright
    Orientation orientation = Orientation::Landscape;
    double leftMargin = 12.7, topMargin = 12.7, rightMargin = 12.7, bottomMargin = 12.7;
    // From the sheet's edge to the page header and to the page footer (inside the margins).
    double header = 6.35, footer = 6.35;
    // The columns share the sheet's width in the proportions of their widths; otherwise
    // they keep their widths on the screen (96 pixels an inch).
    bool fitWidth = true;
    double fontSize = 9;
    double rowHeight = 6;
};

// Object names of the laid-out report: the title "GridTitle", a column's caption
// "GridCaption<n>", its cells "GridCell<n>" and its summary "GridSummary<n>", n counting the
// shown columns from 0 (the first is the rightmost); the page number "GridPage". The rows
// are the data set "GridRows" (the cells' texts as the grid shows them), owned by `r`.
void BuildGridReport(Report& r, const grid::GridBase& g, const GridPrintOptions& options);

// The grid's print in the preview, modal over the grid's window; a report that fails to
// prepare is said through the engine's message handler.
void PreviewGrid(const grid::GridBase& g, const GridPrintOptions& options, QWidget* parent = nullptr);

} // namespace report
