/*
 * Carries the steps shared by windows that correct or void a stored warehouse document. MakeCopy
 * puts the id of a temporary copy where SetCorrection's record points, SaveCopy writes the note on
 * that copy's header and then runs the correction, and VoidShown runs the void and closes the
 * window. A derived window calls SetCorrection first, since these methods reach its number box,
 * save button and copy id through Correction().
 */
#include "warehouse/documents/UCorrectionWindow.h"

#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UYearRule.h"
#include "core/UAccess.h"
#include "documents/UDocumentPieces.h"

#include <QAbstractButton>
#include <QLineEdit>

TOperation StoredDocumentWrite(TOperation op, const QString& failure, const QString& error)
{
    op.failure = failure;
    op.error = error;
    op.errorDetail = true;
    return op;
}

std::optional<TLessMojodiKind> ShortageKindOf(const QList<TShortageCode>& codes, int code)
{
    for (const TShortageCode& c : codes)
        if (c.code == code)
            return c.kind;
    return std::nullopt;
}

bool TCorrectionWindow::MayChange(bool allowed)
{
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return false;
    }
    if (!allowed) {
        ShowMsg(kOperationRefusal);
        return false;
    }
    return true;
}

void TCorrectionWindow::ShowDocumentCommands(QWidget* correct, QWidget* voidButton, QWidget* save, QWidget* print)
{
    const bool branch = Edition() == u"BRANCH";
    correct->setEnabled(!branch);
    voidButton->setEnabled(!branch);
    save->setEnabled(false);
    print->setEnabled(true);
}

void TCorrectionWindow::NoteButton(QLineEdit* note, QAbstractButton* button, const QString& idle,
                                   const std::function<bool(const QString&)>& write)
{
    if (!noteEditing_) {
        noteEditing_ = true;
        note->setEnabled(true);
        note->setFocus();
        button->setText(QStringLiteral("ذخيره"));
        return;
    }
    // A failed write leaves the box open and noteEditing_ set, so the next press tries again with
    // whatever the box then holds.
    if (write(note->text())) {
        noteEditing_ = false;
        note->setEnabled(false);
        button->setText(idle);
    }
}

void TCorrectionWindow::ResetNote(QAbstractButton* button, const QString& idle)
{
    // The note box is left as it is; the caller disables it where that is wanted, as
    // TFEditFz::numberEdited does.
    noteEditing_ = false;
    button->setText(idle);
}

bool TCorrectionWindow::MakeCopy(const TOperation& op, const TRecord& rec)
{
    const TOpResult r = RunOperation(op, rec, who_);
    if (r.kind == TOpResult::Refused)
        Correction().number->setFocus();
    // The copy id is written only on success; a refusal or a failure leaves the earlier value in
    // place.
    if (!r.Ok())
        return false;
    *Correction().copy = r.code;
    return true;
}

bool TCorrectionWindow::VoidShown(const QString& question, const std::function<bool()>& check, const TOperation& op,
                                  const TRecord& rec, const std::function<void(int)>& refused)
{
    if (!AskYesNo(question) || (check && !check()))
        return false;
    const TOpResult r = RunOperation(op, rec, who_);
    if (r.kind == TOpResult::Failed)
        return false;
    // Save goes off before CloseScreen, since a voided document has nothing left to save.
    if (r.Ok() || r.code == -5) {
        Correction().save->setEnabled(false);
        CloseScreen();
        return true;
    }
    refused(r.code);
    return false;
}

std::optional<TOpResult> TCorrectionWindow::SaveCopy(const QString& note, const std::optional<QString>& recorder,
                                                     const TOperation& op, const TRecord& rec)
{
    // Set_Trans follows whether a recorder was passed, not whether it has text: an empty string
    // still sets it, while nullopt sends Trans_Name as null with Set_Trans false. The correction
    // does not run unless this write succeeds.
    if (!RunOperation(kSetTmpHeaderNote,
                      {{QStringLiteral("Id"), *Correction().copy}, {QStringLiteral("Note"), note},
                       {QStringLiteral("Trans_Name"), recorder ? QVariant(*recorder) : QVariant()},
                       {QStringLiteral("Set_Trans"), recorder.has_value()}},
                      who_)
             .Ok())
        return std::nullopt;
    return RunOperation(op, rec, who_);
}

void TCorrectionWindow::OfferShortage(QWidget* back, const QString& question, TLessMojodiKind kind,
                                      TStoredShortage stored, qint32 number, qint32 tempId)
{
    back->setFocus();
    if (AskMsg(question, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TLessMojodiCall call;
    call.kind = kind;
    call.tempId = tempId;
    call.stored = stored;
    call.number = number;
    ShowLessMojodi(this, call);
    back->setFocus();
}

