#pragma once
// Export of what a grid shows (its visible columns in shown order, its rows as filtered,
// the column captions as headers) to an Excel workbook, HTML, XML or text with ";" between
// fields. Exports happen only while the user's group may export (SetExportAllowed); a
// refused export writes and shows nothing and gives false.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace grid {

class GridBase;
struct ShownGrid;

enum class ExportFormat { Excel, Html, Xml, Text };

// The group's export switch; nullptr (the default) allows every export.
void SetExportAllowed(std::function<bool()> allowed);
bool ExportAllowed();

// The format a file name asks for by its extension (".xlsx", ".xls", ".html", ".htm",
// ".xml", ".txt", ".csv"); none for another.
std::optional<ExportFormat> FormatOfPath(const QString& path);
QString DefaultSuffix(ExportFormat format);
QString FileFilter(ExportFormat format);

// Writes the grid to the file. False when refused or when the file cannot be written
// (the reason in *error).
bool ExportGridToFile(const GridBase& grid, const QString& path, ExportFormat format, QString* error = nullptr);
// The same for data already taken from a grid.
bool WriteShownGrid(const ShownGrid& data, const QString& path, ExportFormat format, QString* error = nullptr);
// Asks for the file in a save dialog (shown through ui::ExecModal), then writes it; a
// failure is reported through GridMessage. False when refused, cancelled or failed.
// Without withFooter the file leaves out the footer the grid shows.
bool ExportGridWithDialog(const GridBase& grid, ExportFormat format, QWidget* parent = nullptr, bool withFooter = true);

} // namespace grid
