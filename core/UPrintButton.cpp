/*
 * Builds the print and export buttons around one shared four-item export menu. Both button makers
 * hand the caller's callback to NewExportMenu, and the chosen format comes back through it;
 * ExportUnderSwitch is a ready body for such a callback.
 */
#include "core/UPrintButton.h"

#include "core/UAccess.h"
#include "platform/grid/GridExport.h"

#include <QMenu>
#include <QToolButton>

QToolButton* NewPrintButton(QWidget* parent, std::function<void()> print, std::function<void(grid::ExportFormat)> exportTo,
                            const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("B_Print"));
    b->setText(caption);
    // In this mode a click on the button itself prints, while its arrow only opens the menu.
    b->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = NewExportMenu(b, std::move(exportTo));
    b->setMenu(menu);
    QObject::connect(b, &QToolButton::clicked, b, [print = std::move(print)] { print(); });
    return b;
}

QMenu* NewExportMenu(QWidget* parent, std::function<void(grid::ExportFormat)> exportTo)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ExportMenu"));
    const std::pair<const char*, grid::ExportFormat> exports[] = {{"Excel استخراج به فايل", grid::ExportFormat::Excel},
                                                                  {"Html استخراج به فايل", grid::ExportFormat::Html},
                                                                  {"Text استخراج به فايل", grid::ExportFormat::Text},
                                                                  {"Xml استخراج به فايل", grid::ExportFormat::Xml}};
    for (const auto& [text, format] : exports) {
        const grid::ExportFormat f = format;
        // Each action keeps its own copy of the callback, so whatever the callback captured must
        // outlive the menu.
        menu->addAction(QString::fromUtf8(text), menu, [exportTo, f] { exportTo(f); });
    }
    return menu;
}

QToolButton* NewExportButton(QWidget* parent, const char* name, std::function<void(grid::ExportFormat)> exportTo)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("استخراج داده ها"));
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 40);
    b->setMenu(NewExportMenu(b, std::move(exportTo)));
    return b;
}

void ExportUnderSwitch(const grid::GridBase& grid, grid::ExportFormat format, QWidget* parent)
{
    // The right is read at the moment of export, not when the menu is built, so the items stay
    // enabled and a changed right counts from the next choice.
    if (!HasGroupWorkFlag(GW_CanExporteport)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    grid::ExportGridWithDialog(grid, format, parent);
}
