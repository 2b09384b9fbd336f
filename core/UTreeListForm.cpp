/*
 * Builds the tree with its grid menu and Esc shortcut, then keeps dataset and tree in step: the
 * base class moves the dataset's row, and the tree's selection follows it.
 */
#include "core/UTreeListForm.h"

#include "platform/grid/GridMenu.h"
#include "platform/grid/TreeGridView.h"

#include <QShortcut>

TTreeListForm::TTreeListForm(QWidget* parent) : TCommandForm(parent)
{
    Tree = new grid::TreeGridView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    grid::InstallGridMenu(*Tree);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc works only while the focus is in this screen or its children.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &TQxForm::CloseScreen);
    AddTrigger(0, esc);
    TakeKeysFrom(Tree);
}

void TTreeListForm::SetTreeDataSet(db::DataSet* ds, const QString& keyField, const QString& parentField)
{
    Tree->SetTreeFields(keyField, parentField);
    Tree->SetDataSet(ds);
    SetListDataSet(ds, keyField);
}

bool TTreeListForm::LocateKey(const QVariant& key)
{
    if (!TCommandForm::LocateKey(key))
        return false;
    Tree->SyncSelection();
    return true;
}
