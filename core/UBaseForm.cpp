#include "core/UBaseForm.h"

#include "core/UCompanyOptions.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridStyle.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

TLockState& LockState()
{
    static TLockState s;
    return s;
}

void ApplyDefaultGridStyle(QWidget* form)
{
    if (DefaultGridStyleSheet)
        grid::ApplyGridStyleSheet(form, DefaultGridStyleSheet);
}

namespace {

// Enter moves on from boxes that do not use it themselves.
bool enterMovesOn(QWidget* focus)
{
    return focus && !qobject_cast<QAbstractButton*>(focus) && !qobject_cast<QAbstractItemView*>(focus)
        && !qobject_cast<QPlainTextEdit*>(focus) && !qobject_cast<QTextEdit*>(focus);
}

bool isEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

// Enter on a box that does not use it moves on to the next box.
bool movesOn(const QWidget* self, const QKeyEvent* e) { return isEnter(e) && enterMovesOn(self->focusWidget()); }

// The Latin boxes switch to the English layout while they have the focus.
void installLatinLayoutSwitch()
{
    static const bool installed = [] {
        ui::LatinEdit::SetLayoutSwitch([](bool english) {
            if (english)
                SetEnglishKeyboard();
            else
                SetFarsiKeyboard();
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TQxForm::TQxForm(QWidget* parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    installLatinLayoutSwitch();
}

void TQxForm::CloseScreen()
{
    if (!close())
        return;
    if (QWidget* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
}

void TQxForm::closeEvent(QCloseEvent* e)
{
    if (HasUnsavedWork()) {
        if (LockState().AutoLock) {
            LockState().CanBeLock = false;
            e->ignore();
            return;
        }
        if (!AskToClose()) {
            LockState().CanBeLock = false;
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
}

void TQxForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!shown_) {
        shown_ = true;
        ApplyDefaultGridStyle(this);
        FormShow();
    }
}

void TQxForm::keyPressEvent(QKeyEvent* e)
{
    if (movesOn(this, e))
        focusNextChild();
    else
        QWidget::keyPressEvent(e);
}

TEditDialog::TEditDialog(QWidget* parent) : QDialog(parent ? parent : ui::MainWindow())
{
    setLayoutDirection(Qt::RightToLeft);
    installLatinLayoutSwitch();
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    B_Ok = new QPushButton(QStringLiteral("تأييد    Ctrl+S"), buttons_);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancel = new QPushButton(QStringLiteral("انصراف    Esc"), buttons_);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Ok->setAutoDefault(false);
    B_Cancel->setAutoDefault(false);
    ui::SetButtonResult(*B_Ok, QDialog::Accepted);
    ui::SetButtonResult(*B_Cancel, QDialog::Rejected);
    row->addStretch();
    row->addWidget(B_Ok);
    row->addWidget(B_Cancel);
    connect(B_Ok, &QPushButton::clicked, this, &TEditDialog::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TEditDialog::Edit(TRecord& r)
{
    Load(r);
    if (ui::ExecModal(*this) != QDialog::Accepted)
        return false;
    Store(r);
    return true;
}

void TEditDialog::Confirm()
{
    if (Validate())
        accept();
}

bool TEditDialog::Refuse(QWidget* box, const QString& text)
{
    ShowMsg(text);
    if (box)
        box->setFocus();
    return false;
}

void TEditDialog::keyPressEvent(QKeyEvent* e)
{
    if (movesOn(this, e)) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TEditDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        ApplyDefaultGridStyle(this);
    }
}
