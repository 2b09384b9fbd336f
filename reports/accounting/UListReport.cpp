/*
 * Gives a list window its keys, its bottom buttons, the grid's layout popup and the first steps of
 * a print, while the window supplies the work as callbacks. NewListReportButtons installs the keys
 * itself, so a window that uses it must not call InstallListReportKeys as well: Qt treats two
 * equal shortcuts as ambiguous and activates neither. The connections made here have the form as
 * their context and end with it.
 */
#include "reports/accounting/UListReport.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

void InstallListReportKeys(TQxForm* form, std::function<void()> compute, std::function<void()> print)
{
    const std::pair<QKeySequence, std::function<void()>> keys[] = {{QKeySequence(Qt::Key_Escape), [form] { form->CloseScreen(); }},
                                                                    {QKeySequence(Qt::Key_F5), std::move(compute)},
                                                                    {QKeySequence(Qt::CTRL | Qt::Key_P), std::move(print)}};
    // Each connection keeps its own copy of the callback, so the array may go when the function
    // returns. The context confines a key to focus inside this form, so F5 in another window
    // doesn't compute here.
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
        // Qt gives this point in viewport coordinates for a scroll area, hence the viewport's
        // mapping. exec returns after the popup has closed, so the menu can live on the stack.
        menu.exec(grid->viewport()->mapToGlobal(at));
    });
}

TListReportButtons NewListReportButtons(TQxForm* form, std::function<void()> compute, std::function<void()> print,
                                        std::function<grid::GridView*()> exportGrid, std::initializer_list<QWidget*> extra)
{
    TListReportButtons b;
    b.compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), form), "B_Compute");
    // exportGrid is asked at the moment of an export, so the grid need not exist yet when the
    // buttons are made.
    b.print = NewPrintButton(
        form, print, [form, exportGrid](grid::ExportFormat f) { ExportUnderSwitch(*exportGrid(), f, form); });
    b.back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), form), "B_Back");
    for (QPushButton* p : {b.compute, b.back})
        p->setAutoDefault(false);
    QObject::connect(b.compute, &QPushButton::clicked, form, compute);
    QObject::connect(b.back, &QPushButton::clicked, form, [form] { form->CloseScreen(); });
    InstallListReportKeys(form, compute, print);
    // The layout has no parent yet; the caller must add it to its own, which then owns it.
    b.layout = new QHBoxLayout;
    b.layout->addWidget(b.compute);
    b.layout->addWidget(b.print);
    for (QWidget* w : extra)
        b.layout->addWidget(w);
    b.layout->addStretch(1);
    b.layout->addWidget(b.back);
    return b;
}

report::Report* LoadListReport(bool hasRows, const QString& group)
{
    if (!hasRows) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return nullptr;
    }
    // An empty name means that no template was chosen. The report returned is FDM1's shared one:
    // the caller doesn't own it, and the next load replaces its content.
    const QString name = FDM1->CreateSelectReport(group);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return nullptr;
    return &FDM1->frxReport1;
}
