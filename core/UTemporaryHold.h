#pragma once
// The hold on temporary documents (db/company/layer/015_core_temporary_hold.sql): a
// temporary invoice or money document carries the server session whose window holds it,
// from its making (the column's default) or its taking up, until a window keeps it for
// later. The unfinished-documents chooser (TFNCAction) lists, takes up and deletes only
// documents no live session holds.
//
// Every screen that keeps its temporary document on closing (the automatic lock) calls
// ReleaseTemporaryDocument, so that the document is listed again; a screen that deletes its
// document needs nothing.

#include <QString>

class QWidget;

enum class TTempDocKind { Invoice = 0, Money = 1 };   // TmpHFactor, TmpHVajh

// Clears this session's mark on the document (nothing when the session does not hold it).
// A database error is logged under `who`, not shown (a window closing for the automatic
// lock has nobody to answer it).
void ReleaseTemporaryDocument(TTempDocKind kind, int id, const QString& who);

// Takes the document up for this session: 1; -1 another live session holds it; -2 gone.
// A database error raises (db::Error).
int TakeUpTemporaryDocument(TTempDocKind kind, int id);

// The unfinished-documents chooser (invoices/UNCAction, registered as "TFNCAction"), for the
// screens of every folder: which documents it lists and, for money documents, the
// opener's counter-party account and kind (0 receipt, 1 payment).
enum class TAction { NCA_Factor, NCA_Resid };

struct TNCActionOpen {
    TAction TypeNCA = TAction::NCA_Factor;
    QString Taraf_AccCode;
    int TVajh = 0;
};

// What the opener reads of the chooser after it closed.
class TNCActionChoice {
public:
    virtual ~TNCActionChoice() = default;
    // The id of the document chosen and taken up for this session (0: none).
    virtual int ChosenId() const = 0;
};

// Shows the chooser modally and gives the id of the document chosen (already taken up for
// this session), or 0 when the user cancelled or the chooser is not built.
int ChooseUnfinishedDocument(QWidget* owner, const TNCActionOpen& open);
