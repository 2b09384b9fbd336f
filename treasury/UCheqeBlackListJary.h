#pragma once
// TFCheqeBlackListJary ("ليست جاري هاي بد حساب"): the current accounts whose cheques the
// company distrusts, an account number with its bank's name, written directly in their
// table (its statement trigger asks for the list's right, 7001). The list with the bank-
// name search; F2 adds and F4 changes the focused row in the entry panel over the list
// (the list disabled meanwhile; Ctrl+S confirms, Esc cancels), F3 deletes after the
// question; the bank name completes from the bank names' stored values (DFT_Bank) and
// Insert takes one by its number or opens their list; the exports are open to every user
// of the screen.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDescriptionBox;
class TPatternBox;
namespace grid {
class GridView;
}

inline const QString kMsgBlackNoBank = QStringLiteral("نام بانک مورد نظر را وارد نمائيد.");
inline const QString kMsgBlackNoJary = QStringLiteral("شماره جاري مورد نظر را وارد نمائيد.");
inline const QString kMsgBlackEmpty = QStringLiteral("داده اي براي اصلاح وجود ندارد.");

extern const TOperation kNewBlackJary;
extern const TOperation kEditBlackJary;
extern const TOperation kDelBlackJary;

class TFCheqeBlackListJary : public TQxForm {
    Q_OBJECT
public:
    explicit TFCheqeBlackListJary(QWidget* owner = nullptr);

    int ActionKind = 0;           // 0 adding, 1 changing
    db::Query MsList;
    QLineEdit* EdSearch;          // "نـــام بـــانک :"
    grid::GridView* Grid;
    QPushButton *B_New, *B_Edit, *B_Delete, *B_Back;
    QToolButton* B_Export;
    QFrame* P_Entry;              // "ايجاد جاري بدحساب" / "اصلاح جاري بدحساب"
    QLabel* L_EntryTitle;
    QLineEdit *EdBankName, *EdJary;
    QToolButton* B_Pick;
    QPushButton *B_Ok, *B_Cancel;
    TDescriptionBox* Completion;

    void Refresh();
    void Add();
    void Change();
    void Delete();
    void Confirm();
    void Cancel();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void openPanel(const QString& title);
    void closePanel();
    TPatternBox* search_ = nullptr;
};

void RegisterCheqeBlackListJaryScreen();
