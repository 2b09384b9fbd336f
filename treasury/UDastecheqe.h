#pragma once
// TFDastecheqe ("دسته چك"): the cheque books of one bank account, opened from the bank
// screen (F8) with BankCode and BankName and FormInit. F2 a new book (NewChequeBook: the
// dialog and New_DasteCheqe;1), F3 a book deleted (Del_DasteCheqe;1, which refuses a book
// with a used or voided leaf under the leaves' lock), F7 the leaves' list (TFDCheqeList)
// of the book's bank under the leaf-list flag; the search box filters the books to those
// whose number holds its text; the export of the list. The print button has no action.

#include "core/UListForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

class QToolButton;

inline const QString kMsgBookDeleteAsk = QStringLiteral("آيا مطمئن به حذف دسته چك هستيد ؟");
inline const QString kMsgBookLeafUsed =
    QStringLiteral("بعضي از شماره سريال هاي اين دسته چك استفاده شده اند. امكان حذف وجود ندارد.");
inline const QString kMsgBookDeleted = QStringLiteral("حذف دسته چك با موفقيت انجام شد.");

// Del_DasteCheqe;1: Row_ID; 1 deleted, -1 a leaf used or voided.
extern const TOperation kDelDasteCheqe;

class TFDastecheqe : public TListForm {
    Q_OBJECT
    Q_PROPERTY(QString BankCode MEMBER BankCode)
    Q_PROPERTY(QString BankName MEMBER BankName)
public:
    explicit TFDastecheqe(QWidget* owner = nullptr);

    QString BankCode, BankName;
    db::Query MsList;             // the bank's books (:Bank_ID)
    QPushButton* B_Leaves;        // "وضعيت دسته چكها   F7 "
    QToolButton *B_PrintList, *B_Export;

    // The title with the bank's name, the bank's books, the search box focused.
    Q_INVOKABLE void FormInit();
    void NewRecord() override;
    // F7: the leaves' list of the current book's bank (every bank's without a book).
    void ShowLeaves();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void filterBooks(const QString& text);
};

void RegisterDastecheqeScreens();
