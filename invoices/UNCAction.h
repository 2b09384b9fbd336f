#pragma once
// The unfinished-documents chooser: the temporary invoices (NCA_Factor) or the temporary
// receipts and payments of one counter-party and kind (NCA_Resid) that no live window
// holds, each with its lines below and its fields in a panel. "تائید" (or a double-click)
// takes the current document up for this session and closes with OK, Action_Id its id; a
// document without lines cannot be taken up and is offered for deletion. "حذف" (F3) deletes
// the current document after the question. Esc cancels.
//
// Registered as "TFNCAction" with the opening TNCActionOpen (core/UTemporaryHold.h): the
// screens of later folders reach it through ChooseUnfinishedDocument.

#include "core/UTemporaryHold.h"
#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace grid {
class GridView;
}

inline const QString kMsgNcaNothing = QStringLiteral("هيچ موردي براي صدور وجود ندارد");
inline const QString kMsgNcaNoLines = QStringLiteral(
    "بدليل عدم وجود جزئيات رکورد انتخاب شده،امکان انتقال نمي باشد.\r آيا مايل به حذف اين رکورد مي باشيد.؟");
inline const QString kMsgNcaAskDelete = QStringLiteral(" آيا مطمئن به حذف هستيد؟");
inline const QString kMsgNcaDeleted = QStringLiteral("رکورد مورد نظر بدرستي حذف شد.");
// A document another window took up meanwhile (the list is read again).
inline const QString kMsgNcaHeld =
    QStringLiteral("اين سند هم اکنون در پنجره ديگري باز است؛ فهرست دوباره خوانده شد.");

class TFNCAction : public QDialog, public TNCActionChoice {
    Q_OBJECT
public:
    explicit TFNCAction(QWidget* owner = nullptr, const TNCActionOpen& open = {});

    TAction TypeNCA = TAction::NCA_Factor;
    QString Taraf_AccCode;
    int TVajh = 0;
    int Action_Id = 0;
    int ChosenId() const override { return Action_Id; }

    QLabel* L_Heading;
    grid::GridView* G_Heads;
    grid::GridView* G_Lines;
    QLabel *L_TDesc, *L_Note, *L_Items, *L_Total;   // the panel's values
    QWidget* P_TDesc;                                // the row of "توضيح :" (invoices only)
    QPushButton *B_Ok, *B_Delete, *B_Cancel;
    db::Query MsHeads, MsLines;

    // Reads both lists again.
    void Refresh();
    void Choose();
    void DeleteCurrent();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int currentId() const;
    void showLines();
    TTempDocKind docKind() const;
};

void RegisterUnfinishedDocumentsChooser();
