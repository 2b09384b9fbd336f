/*
 * Shared behaviour of screens and edit dialogs: closing, first show, keyboard focus and the Enter,
 * Escape and Ctrl+S keys. A screen's close asks about unsaved work and then takes its MDI child
 * window along, with closing_ marking the second pass. On first show the grid style is applied and
 * FormShow runs once. An edit dialog loads a record, stays modal, and stores it only after Confirm
 * has passed the required boxes and Validate.
 */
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
#include <QFormLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

TLockState& LockState()
{
    // Built on the first call and shared by the whole program, so a flag written through the
    // reference is seen by every caller.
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
    // Buttons, item views and multi-line editors keep Enter for themselves; with no focus at all
    // the answer is false too.
    return focus && !qobject_cast<QAbstractButton*>(focus) && !qobject_cast<QAbstractItemView*>(focus)
        && !qobject_cast<QPlainTextEdit*>(focus) && !qobject_cast<QTextEdit*>(focus);
}

bool isEnter(const QKeyEvent* e)
{
    // The keypad's Enter carries KeypadModifier, so that bit is masked out. Ctrl+Enter or
    // Shift+Enter leaves a bit set and does not count.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

// Enter on a box that does not use it moves on to the next box.
bool movesOn(const QWidget* self, const QKeyEvent* e) { return isEnter(e) && enterMovesOn(self->focusWidget()); }

} // namespace

void InstallLatinLayoutSwitch()
{
    // The static's initialiser runs once, so every form and dialog constructor can call this and
    // the switch is still set a single time.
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

TQxForm::TQxForm(QWidget* parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    InstallLatinLayoutSwitch();
}

void TQxForm::CloseScreen()
{
    // False means closeEvent ignored the event, so the child window must stay open as well.
    if (!close())
        return;
    // A screen whose own closeEvent does not come here: its child window all the same.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isVisible()) {
        closing_ = true;
        frame->close();
        closing_ = false;
    }
}

void TQxForm::closeEvent(QCloseEvent* e)
{
    // The second close of one closing (the child window closes its screen again).
    if (closing_) {
        e->accept();
        return;
    }
    if (HasUnsavedWork()) {
        // Under AutoLock no question is put: the close is refused at once, and CanBeLock is
        // cleared just as when the user declines.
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
    if (!e->isAccepted())
        return;
    // The child window of the main window goes with its screen.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isVisible()) {
        // Closing the frame closes this screen again; the flag lets that inner close through
        // without a second question.
        closing_ = true;
        frame->close();
        closing_ = false;
    }
}

// Activates the window or MDI child of `w`, then makes sure a box inside it has the focus. A child
// that already holds it is left alone.
void TakeKeyboard(QWidget* w)
{
    if (!w)
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    } else if (w->isWindow()) {
        w->raise();
        w->activateWindow();
    }
    QWidget* f = w->focusWidget();
    if (f && w->isAncestorOf(f))
        return;
    // The first box of the tab chain that takes the focus.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (w->isAncestorOf(n) && n->isVisibleTo(w) && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)) {
            n->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

void TQxDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    ApplyDefaultGridStyle(this);
    FormShow();
}

void TQxForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!shown_) {
        shown_ = true;
        ApplyDefaultGridStyle(this);
        // FormShow comes before TakeKeyboard, so a focus it sets on a child box is kept.
        FormShow();
        TakeKeyboard(this);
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
    InstallLatinLayoutSwitch();
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    B_Ok = new QPushButton(QStringLiteral("تأييد    Ctrl+S"), buttons_);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancel = new QPushButton(QStringLiteral("انصراف    Esc"), buttons_);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could press one instead of
    // moving between boxes.
    B_Ok->setAutoDefault(false);
    B_Cancel->setAutoDefault(false);
    ui::SetButtonResult(*B_Ok, QDialog::Accepted);
    ui::SetButtonResult(*B_Cancel, QDialog::Rejected);
    row->addStretch();
    row->addWidget(B_Ok);
    row->addWidget(B_Cancel);
    connect(B_Ok, &QPushButton::clicked, this, &TEditDialog::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &TEditDialog::Leave);
}

// Store runs only on Accepted; with any other result the method returns false without it.
bool TEditDialog::Edit(TRecord& r)
{
    Load(r);
    if (ui::ExecModal(*this) != QDialog::Accepted)
        return false;
    Store(r);
    return true;
}

// Asks before leaving if leaveBox_ holds more than blanks or leaveWhen_ returns true. Any answer
// but Yes keeps the dialog open.
void TEditDialog::Leave()
{
    if (leaveBox_) {
        const QVariant v = TFieldMap::ValueOf({QString(), leaveBox_, TFieldKind::Text});
        if (!v.isNull() && !v.toString().trimmed().isEmpty()
            && AskMsg(kMsgAskLeaveUnsaved, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
    }
    if (leaveWhen_ && leaveWhen_() && AskMsg(kMsgAskLeaveUnsaved, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    reject();
}

QFormLayout* TEditDialog::Form()
{
    // The layout is built on first use, with the button row under the form, so rows added later
    // still land above the buttons.
    if (!form_) {
        auto* root = new QVBoxLayout(this);
        form_ = new QFormLayout;
        root->addLayout(form_);
        root->addWidget(ButtonRow());
    }
    return form_;
}

void TEditDialog::putRow(const QString& caption, QWidget* w, bool wide)
{
    if (wide)
        Form()->addRow(w);
    else
        Form()->addRow(caption, w);
}

void TEditDialog::FocusField(const QString& column)
{
    // Holds for the next show only: showEvent takes the box and clears it. An empty column drops
    // the request.
    again_ = column.isEmpty() ? nullptr : Fields.Box(column);
}

void TEditDialog::Confirm()
{
    for (const auto& [box, message] : std::as_const(required_)) {
        // A required box that is hidden in the dialog is not demanded. A text of blanks trims to
        // nothing and is refused like an empty one.
        if (!box->isVisibleTo(this))
            continue;
        const QVariant v = TFieldMap::ValueOf({QString(), box, TFieldKind::Text});
        if (v.isNull() || v.toString().trimmed().isEmpty()) {
            Refuse(box, message);
            return;
        }
    }
    if (Validate())
        accept();
}

// Focus is set after the message has been shown. The constant false lets a check end with "return
// Refuse(...)".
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
        // With escapeTyped_ set, plain Escape asks only when it returns true, and ends with
        // mrAbort instead of going through Leave. Both branches return, so QDialog's own Escape
        // handling is never reached.
        if (escapeTyped_ && e->modifiers() == Qt::NoModifier) {
            if (!escapeTyped_() || AskYesNo(kMsgAskLeaveUnsaved))
                done(mrAbort);
            return;
        }
        Leave();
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
    const bool first = !shown_;
    if (first) {
        shown_ = true;
        ApplyDefaultGridStyle(this);
    }
    if (QWidget* box = std::exchange(again_, nullptr)) {
        box->setFocus(Qt::OtherFocusReason);
    } else {
        // With first_ focused, TakeKeyboard finds a focused child and only brings the window
        // forward; without it, it picks the first tab box.
        if (first_)
            first_->setFocus(Qt::ActiveWindowFocusReason);
        TakeKeyboard(this);
    }
    // Runs last, so a focus set in FormShow wins over the choices above.
    if (first)
        FormShow();
}
