#pragma once
// TFReplaceAccKarkerd: moves the voucher lines of one account (the source) to another (the
// replacement), in every voucher or only in the voucher of the selected line, through
// ReplaceAccKarkerd;1 (db/company/layer/03B_ledger_replace.sql). Each side has a code box,
// the account's name, a pick button (the account picker's tree) and the names of the code's
// four levels; the source's lines are listed with their debit and credit sums. Lines of
// final vouchers stay where they are, so the list shows them after a move. The move needs
// the right to change an article's account and side (UserAccess.FGM_ChangeArticleType), here
// and on the server. Modal; F5 moves, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFReplaceAccKarkerd : public TQxDialog {
    Q_OBJECT
public:
    explicit TFReplaceAccKarkerd(QWidget* owner = nullptr);

    // One side: the code box, the account's name, the pick button and the level names.
    struct TSide {
        QGroupBox* box;
        QLineEdit* E_Code;
        QLabel* L_Name;
        QPushButton* B_Pick;
        QLabel *L_Groh, *L_Koll, *L_Moein, *L_Tafzil;
    };
    TSide Source;
    TSide Replacement;
    db::Query MsLines;   // ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, sh_date, M_Num
    grid::GridView* Grid;
    ui::RadioGroup* Rg_Scope;   // 0 every voucher, 1 the voucher of the selected line
    QPushButton* B_Move;
    QPushButton* B_Back;

    // The move (F5): the right, the warning, the question, the call, its message.
    void Move();
    // Re-reads the source's lines with the code in the source box.
    void ReadLines();
    // The pick button of a side: the picker's tree; the chosen code into the box, or the box
    // emptied on cancel.
    void Pick(TSide& side);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildSide(TSide& side, const QString& caption, const char* prefix);
    void codeTyped(TSide& side);
};

// Registers TFReplaceAccKarkerd (the action ReplaceAccCode).
void RegisterReplaceAccScreen();
