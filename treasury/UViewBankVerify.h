#pragma once
// TFViewBankVerify ("مشاهده و حذف عمليات رفع مغايرت بانکي"): the issued reconciliation
// documents (H_VB) with a search box that moves to the number typed, the operations of the
// focused one, and its void ("ابطال رفع مغايرت", Del_VB;1 under the reconciliation list's
// delete right): the operations go back to not reconciled and the document goes.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}

// Del_VB;1: Nu_VB; 1 voided, -1 no such document, -2 the year is closed.
extern const TOperation kDelBankVerify;

class TFViewBankVerify : public TQxForm {
    Q_OBJECT
public:
    explicit TFViewBankVerify(QWidget* owner = nullptr);

    db::Query MsDocs, MsOps;
    QLineEdit* EdSearch;          // "جستجو :"
    grid::GridView *GridDocs, *GridOps;
    QPushButton *B_Void, *B_Back;

    void Refresh();
    void VoidDocument();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showOperations();
};
