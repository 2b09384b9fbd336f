/*
 * Builds a dialog of four rows, each tying an edit box to a field name and a field kind, over the
 * buttons of TEditDialog. A plain Enter in the bank's description goes straight to Confirm; other
 * keys and boxes are left to the base class.
 */
#include "treasury/UVerifyBank_NE.h"

#include "core/UFormRegistry.h"
#include "core/URecord.h"
#include "platform/widgets/Boxes.h"
#include "shell/UDefined_Value.h"
#include "documents/UDocumentPieces.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFVerifyBank_NE::TFVerifyBank_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FVerifyBank_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    EdBankDate = Row(QStringLiteral("تاريـــــخ موثر بانک :"), QStringLiteral("Bank_ShDate"),
                     ui::Named(new ui::SolarDateEdit(this), "EdBankDate"), TFieldKind::SolarText);
    EdBankNumber = Row(QStringLiteral("شمـاره سند بانک :"), QStringLiteral("Bank_Sanad_Nu"),
                       ui::Named(new QLineEdit(this), "EdBankNumber"), TFieldKind::Text);
    EdBankNumber->setMaxLength(50);
    EdBankDesc = Row(QStringLiteral("شـــرح سند بانک :"), QStringLiteral("Bank_Desc"), ui::Named(new QLineEdit(this), "EdBankDesc"),
                     TFieldKind::Text);
    EdBankDesc->setMaxLength(250);
    EdBankDesc->setMinimumWidth(320);
    EdVerifyDesc = Row(QStringLiteral("توضيح مربوط به رفع مغايرت :"), QStringLiteral("Verify_Desc"),
                       ui::Named(new QLineEdit(this), "EdVerifyDesc"), TFieldKind::Text);
    EdVerifyDesc->setMaxLength(250);
    B_Ok->setText(QStringLiteral("تاييد   Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف   Esc"));
    Completion = new TDescriptionBox(EdBankDesc, nullptr, [] { return DFT_BankSanad; }, objectName());
    // Qt calls the filter installed last first, so this dialog sees a key before any filter put on
    // the box earlier.
    EdBankDesc->installEventFilter(this);
    SetFirstBox(EdBankDate);
}

bool TFVerifyBank_NE::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdBankDesc && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, so that bit is masked out; Enter with Shift,
        // Ctrl or Alt is not taken here.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Confirm();
            // Returning true ends the event, so the same Enter cannot act a second time in the
            // box.
            return true;
        }
    }
    return TEditDialog::eventFilter(o, e);
}
