#pragma once
// TCorrectionWindow: the viewer of a stored warehouse document (a consumption, waste or
// shortage document; a receipt or dispatch note) that corrects it through a temporary
// copy or voids it. The window keeps its layout and what its kind decides (its texts,
// its procedures, where the focus goes after a refusal); the base carries the flow both
// write:
//  - MayChange: the year takes changes, then the user's right, each refusal told;
//  - ShowDocumentCommands: a document shown, correcting and voiding are on (never in the
//    branch edition), saving off, printing on;
//  - NoteButton: the button beside the note opens the box on its first press and writes the
//    note on its second (ResetNote puts it back);
//  - MakeCopy: the copy's procedure, its status the temporary document's id;
//  - VoidShown: the question, the kind's own check, the void; done, or gone already (-5),
//    closes the window;
//  - SaveCopy: the copy's header note, then the correction; a refusal handed back by code;
//  - OfferShortage: after a stock refusal, the question and the short goods;
//  - the number box's focus when the window shows, the question on closing with unsaved
//    changes (SetCorrection), and the copy deleted when the window closes without saving it:
//    the document window's own (documents/UDocumentWindow.h).
//
//   SetCorrection({.number = EdFzNu, .save = BtnSave, .copy = &TmpFzID, .question = kMsgCorrectionAskSave,
//                  .icon = mtWarning, .saveNow = [this] { return SaveCorrection(false); }});

#include "core/UOperation.h"
#include "documents/UDocumentWindow.h"
#include "warehouse/documents/ULessMojodi.h"

#include <optional>

class QAbstractButton;

inline const QString kMsgCorrectionAskSave =
    QStringLiteral("اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟");
inline const QString kMsgCorrectionNoLines = QStringLiteral(
    "هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال استفاده نماييد");

// A stored document's write: an unlisted code fails with `failure`, a database error shows
// `error` with the server's state and message.
TOperation StoredDocumentWrite(TOperation op, const QString& failure, const QString& error);

// The correction's codes that mean a stock shortage, with the list each opens.
struct TShortageCode {
    int code;
    TLessMojodiKind kind;
};
std::optional<TLessMojodiKind> ShortageKindOf(const QList<TShortageCode>& codes, int code);

class TCorrectionWindow : public TDocumentWindow {
    Q_OBJECT
public:
    using TDocumentWindow::TDocumentWindow;

protected:
    // The year takes changes (else kMsgYearClosed), then `allowed` (else the refusal).
    bool MayChange(bool allowed);
    void ShowDocumentCommands(QWidget* correct, QWidget* voidButton, QWidget* save, QWidget* print);

    // The note's button: the first press opens `note`, the second writes it (`write`), which
    // closes the box again once written.
    void NoteButton(QLineEdit* note, QAbstractButton* button, const QString& idle,
                    const std::function<bool(const QString&)>& write);
    void ResetNote(QAbstractButton* button, const QString& idle);

    // The copy of the shown document made by `op`; false when refused (told, the focus on
    // the number box) or failed (told).
    bool MakeCopy(const TOperation& op, const TRecord& rec);

    // Voids the shown document after `question` and `check`: true when the window closed.
    // A refusal other than "gone already" goes to `refused`.
    bool VoidShown(const QString& question, const std::function<bool()>& check, const TOperation& op,
                   const TRecord& rec, const std::function<void(int code)>& refused);

    // The copy's note (and, with `recorder`, who recorded it) on its temporary header, then
    // `op` over `rec`; the result, or nothing when the note could not be written.
    std::optional<TOpResult> SaveCopy(const QString& note, const std::optional<QString>& recorder,
                                      const TOperation& op, const TRecord& rec);

    // After a stock shortage: `question`, then the short goods of the kind for stored document
    // `number` (and temporary document `tempId`); the focus back on `back` either way.
    void OfferShortage(QWidget* back, const QString& question, TLessMojodiKind kind, TStoredShortage stored,
                       qint32 number, qint32 tempId = 0);

private:
    bool noteEditing_ = false;
};
