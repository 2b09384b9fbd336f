#pragma once
// The invoice form's tests' desk: every invoice kind's rights, the goods lookup over every
// warehouse, the invoice screens registered, and a main window whose MDI area opens the
// form from the main window's NewF_ actions, shown and active.

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "invoices/UFactor.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

namespace factortest {

inline bool BuildDesk(std::unique_ptr<QWidget>& main, QMdiArea*& area, std::unique_ptr<TActionDispatcher>& actions)
{
    for (TInvoiceKind k : invoice_kind::kAll)
        invoice_kind::Rights(k, UserAccess) = AccessToAmaliat::All();
    FDM1->BuildGoodsLookupSql();
    FDM1->TAnbarID.Close();
    FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
    FDM1->TAnbarID.Open();
    RegisterInvoiceScreens();
    main = std::make_unique<QWidget>();
    main->resize(1200, 800);
    area = new QMdiArea(main.get());
    area->resize(1200, 800);
    actions = std::make_unique<TActionDispatcher>(area, main.get());
    for (const TMainActionRow& row : MainActionRows())
        if (QString::fromLatin1(row.name).startsWith(QStringLiteral("NewF_")))
            actions->Add(MainActionDef(row));
    main->show();
    QApplication::setActiveWindow(main.get());
    return QTest::qWaitForWindowActive(main.get());
}

// The form the action opens, made the active MDI child; null when none opened.
inline TFFactor* OpenFactor(TActionDispatcher& actions, QMdiArea* area, QWidget* main, const char* action)
{
    actions.Execute(QString::fromLatin1(action));
    QMdiSubWindow* sw = actions.FindMdiChild(QStringLiteral("FFactor"));
    auto* f = sw ? qobject_cast<TFFactor*>(sw->widget()) : nullptr;
    if (!f)
        return nullptr;
    area->setActiveSubWindow(sw);
    QApplication::setActiveWindow(main);
    return f;
}

// The messages shown, without the dialogs and previews around them.
inline QStringList Messages(const qxtest::DialogScript& script)
{
    QStringList out;
    for (const auto& d : script.ShownDialogs())
        if (d.className == QLatin1String("TMsgDlgForm"))
            out << d.text;
    return out;
}

} // namespace factortest
