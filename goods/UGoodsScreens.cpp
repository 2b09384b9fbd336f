/*
 * Registers the goods screens under the names that action rows use to open them, and supplies
 * small button helpers for those screens. AddGoodsExportButton finds the row of a list's back
 * button with rowOf and puts the export button in front of it.
 */
#include "goods/UGoodsScreens.h"

#include "goods/UKalaSector.h"

#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UListForm.h"
#include "core/UPrintButton.h"
#include "goods/UChangeGIKala.h"
#include "goods/UGroupItem.h"
#include "goods/UKala.h"
#include "goods/UKalaOCode.h"
#include "goods/UKalaProperty.h"
#include "goods/UKala_NE.h"
#include "goods/USazandeh.h"
#include "goods/prices/UPriceScreens.h"
#include "goods/UkalaWeb_NE.h"
#include "goods/labels/U_Label.h"
#include "goods/UUnit.h"
#include "goods/variants/UModel.h"
#include "platform/grid/GridView.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace {

// The layout that holds the widget, looked for from its parent's layout down.
QBoxLayout* rowOf(QLayout* l, QWidget* w)
{
    // Items that are widgets or spacers have no layout, so the recursion below arrives here with
    // null for them.
    if (!l)
        return nullptr;
    // Finds direct members only, hence the descent below. A holder that is no box layout, such as
    // a grid, gives null.
    if (l->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(l);
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout* r = rowOf(l->itemAt(i)->layout(), w))
            return r;
    return nullptr;
}

} // namespace

QToolButton* AddGoodsExportButton(TListForm& list, const QString& fileName)
{
    QToolButton* b = nullptr;
    b = NewPrintButton(&list, [] {}, [&list](grid::ExportFormat f) { ExportUnderSwitch(*list.Grid, f, &list); },
                       QStringLiteral("استخراج داده ها"));
    b->setObjectName(QStringLiteral("B_Export"));
    // The button's plain action is empty, so a click must open the format menu at once.
    b->setPopupMode(QToolButton::InstantPopup);
    // Without a box row around B_Back the button is still made and returned, but not placed in a
    // layout.
    if (QBoxLayout* row = rowOf(list.layout(), list.B_Back))
        row->insertWidget(row->indexOf(list.B_Back), b);
    list.Grid->SetExportName([fileName] { return fileName; });
    return b;
}

QPushButton* AddRowButton(QBoxLayout& row, QWidget* owner, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    // Otherwise Enter in a dialog could press this button.
    b->setAutoDefault(false);
    row.addWidget(b);
    return b;
}

bool GoodsDataFromCentre() { return Installation().BranchRole == TBranchRole::Branch || Installation().BranchRole == TBranchRole::IndependentBranch; }

void RegisterGoodsScreens()
{
    RegisterScreen<TFGroupItem>(QStringLiteral("TFGroupItem"));
    RegisterScreen<TFunit>(QStringLiteral("TFunit"));
    RegisterScreen<TFSazandeh>(QStringLiteral("TFSazandeh"));
    RegisterScreen<TFKalaProperty>(QStringLiteral("TFKalaProperty"));
    RegisterGoodsEditor();
    RegisterGoodsManagement();
    RegisterModelColourScreens();
    RegisterPriceScreens();
    RegisterKalaOCode();
    RegisterChangeGIKala();
    RegisterKalaWeb();
    RegisterLabelScreens();
    RegisterKalaSectorScreens();
}
