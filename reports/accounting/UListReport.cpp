#include "reports/accounting/UListReport.h"

#include "core/UBaseForm.h"
#include "platform/grid/GridView.h"

#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

void InstallListReportKeys(TQxForm* form, std::function<void()> compute, std::function<void()> print)
{
    const std::pair<QKeySequence, std::function<void()>> keys[] = {{QKeySequence(Qt::Key_Escape), [form] { form->CloseScreen(); }},
                                                                    {QKeySequence(Qt::Key_F5), std::move(compute)},
                                                                    {QKeySequence(Qt::CTRL | Qt::Key_P), std::move(print)}};
    for (const auto& [key, run] : keys) {
        auto* k = new QShortcut(key, form);
        k->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(k, &QShortcut::activated, form, run);
    }
}

void InstallSaveLayoutMenu(TQxForm* form, grid::GridView* grid)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, form, [form, grid](const QPoint& at) {
        QMenu menu(form);
        menu.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), form, [grid] { grid->SaveLayout(); });
        menu.exec(grid->viewport()->mapToGlobal(at));
    });
}
