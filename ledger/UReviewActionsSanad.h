#pragma once
// TFReviewActionSanad: the accounting articles one business operation posted (the Sanad
// rows whose Act_Code is its link), whichever voucher they lie in, with their voucher's
// date and time; the title names the operation's kind and number (fifteen kinds). The
// opener sets CanEditSanad when its user may still change that document: then F2, the
// "…" button or a double click on an article corrects its description. Ctrl+P and the
// print button print the articles (report group "FactorSanad"). A modal dialog:
//
//   TFReviewActionSanad dlg(this);
//   dlg.CanEditSanad = mayChange;
//   dlg.Show_ReViewActionSanad(1, invoiceNumber, linkId);   // shows it modally

#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

// The title of an operation's kind (1 … 15) with its document number; empty for another kind.
QString ReviewActionTitle(int kind, int number);

class TFReviewActionSanad : public QDialog {
    Q_OBJECT
public:
    explicit TFReviewActionSanad(QWidget* owner = nullptr);

    double FLinkId = 0;
    int FActionKind = 0;
    int FActionNu = 0;
    bool CanEditSanad = false;

    QLabel* L_Title;
    QLabel* L_Date;         // "تاريخ سند :" and the first article's voucher date
    grid::GridView* Grid;
    QToolButton* B_Note;    // "…": the focused article's description
    QPushButton* B_Print;
    QPushButton* B_Back;
    db::Query MsArticles;   // ID, Num, Acc_Code, Acc_Name, BEDEH, BESTAN, NOTE, ... S_Date, S_Time

    // Fills the dialog for the operation and shows it modally; returns when it closes.
    void Show_ReViewActionSanad(int kind, int number, double linkId);
    // Fills it without showing it (what Show_ReViewActionSanad does first).
    void Prepare(int kind, int number, double linkId);
    // Asks for the focused article's description and writes it (only with CanEditSanad).
    void EditNote();
    void Print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openArticles();
};
