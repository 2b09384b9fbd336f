#pragma once
// The print button of the report windows: "چاپ گزارش  Ctrl+P" (or the window's caption)
// runs the print, and its drop-down holds the four exports of a grid ("Excel استخراج به
// فايل", "Html …", "Text …", "Xml …"), each refused with the operation refusal while the
// user's group lacks the export switch (GW_CanExporteport).
//
//   B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); });

#include <QString>
#include <functional>

class QMenu;
class QToolButton;
class QWidget;
namespace grid {
class GridBase;
enum class ExportFormat;
}

QToolButton* NewPrintButton(QWidget* parent, std::function<void()> print, std::function<void(grid::ExportFormat)> exportTo,
                            const QString& caption = QStringLiteral("چاپ گزارش  Ctrl+P"));
// The menu of the four exports ("Excel استخراج به فايل", ...), owned by `parent`; the
// screens' "استخراج داده ها" buttons hold it.
QMenu* NewExportMenu(QWidget* parent, std::function<void(grid::ExportFormat)> exportTo);
// The screens' "استخراج داده ها" button named `name`: a click drops the export menu down.
QToolButton* NewExportButton(QWidget* parent, const char* name, std::function<void(grid::ExportFormat)> exportTo);
// An export of the grid under the group's switch: the refusal, or the save dialog and the file.
void ExportUnderSwitch(const grid::GridBase& grid, grid::ExportFormat format, QWidget* parent);
