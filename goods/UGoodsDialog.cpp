/*
 * Both keys are settled before TEditDialog::keyPressEvent runs, so its own handling never sees
 * them.
 */
#include "goods/UGoodsDialog.h"

#include <QKeyEvent>

void TCtrlPDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_P) {
            Confirm();
            return;
        }
        if (e->key() == Qt::Key_S)
            return;
    }
    TEditDialog::keyPressEvent(e);
}
