#pragma once
// TFNVoucher: the voucher line dialog ("ايجاد حساب جديد در سند"). A voucher window fills it,
// shows it modally and, on OK, stores the line itself with its own procedure; the dialog
// writes nothing but new accounts (through the account editor's create cycle).
//
//   TFNVoucher dlg(this);
//   dlg.Ftype = "New"; dlg.Last_Note = last;            // or "Edit" with Can_Edit_Record
//   if (dlg.ShowModal() == mrOk) store(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.Note());
//
// On OK the code is a leaf account of level 3 or deeper that the user may see, the amount is
// above 0, the description is not empty, a side is chosen and the account's limit holds
// (with its totals read at the confirm; in "Edit" mode without the line's own amount when
// its account and side stay).
//
// Finding the account: F5 the code search at the typed code's level, F6 over every code, F7
// the chart's tree picker, F3 a party's own detail accounts (TFSearchGuyTafzil), F4 the free
// detail accounts of the cost centres; each only while the code box is enabled and holds
// nothing or a number. The three creation buttons make a subsidiary, general or detail
// account through the account editor.

#include "core/UBaseForm.h"
#include "ledger/USearchCode.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

namespace db {
class DataSet;
}

class TFNVoucher : public TQxDialog {
    Q_OBJECT
public:
    explicit TFNVoucher(QWidget* owner = nullptr);
    ~TFNVoucher() override;

    // Set by the opener before showing.
    QString Ftype = QStringLiteral("New");
    QString Last_Note;
    bool Can_Edit_Record = true;
    // The code search's level and prefix (F5, F6).
    TSearchType SearchType = TSearchType::SGoroh;
    QString SearchFilter;
    bool edFromCode = false;

    QLineEdit* SEdit1;          // account code
    QLabel* Label3;             // account name
    QListWidget* ListBox1;      // side: 0 debit, 1 credit
    ui::CurrencyEdit* OEdit1;   // amount
    QLineEdit* Edit1;           // description
    QPlainTextEdit* Edit2;      // comment
    QLineEdit* ExtLookup1;      // cost centre (hidden: carries the opener's value)
    QLabel *CX_Mande, *LMande;
    QLabel *LbGrohName, *LbKollName, *LbMoeinName, *LbTafzilName;
    QPushButton *B_Ok, *B_Cancel, *B_ChangeCode, *B_Defined;
    QPushButton *B_NewMoein, *B_NewKoll, *B_NewTafzil;
    QPushButton *S_F5, *S_F6, *S_F7, *S_F3, *S_F4;
    QWidget* SearchStrip;       // the F5 to F7 sections

    int ShowModal();

    // Filled from a voucher line (Acc_Code, Acc_Name, Type, BEDEH, BESTAN, NOTE and, where the
    // line has them, Comment, ExpenseCenter, Auto_Create). RepeatLine: a new line on the same
    // account (the code box off), the description `lastNote` (the line's when empty), the
    // line's side and amount, `lastPrice` for the amount when not zero (an automatic line:
    // the side left to choose). EditLine: the line as it is, for "Edit".
    void RepeatLine(db::DataSet& line, const QString& lastNote, Currency lastPrice);
    void EditLine(db::DataSet& line);

    // The line after OK.
    QString Code() const;
    int Side() const;   // -1: none chosen
    void SetSide(int side);
    Currency Amount() const;
    QString Note() const;
    QVariant CommentOrNull() const;
    QVariant CostCentreOrNull() const;

    // The dialog's commands.
    void Confirm();
    bool Validate();
    void CodeChanged();
    void CodeEnter();
    void SearchKey(int key);            // F3 to F7
    void ChangeCode();
    void CreateAccount(int level);      // 2 general, 3 subsidiary, 4 detail
    void DescriptionInsert();
    void OpenDefinedValues();

protected:
    // The first showing: the buttons and boxes of a new or an edited line, the edited
    // line's code, side and amount kept, the focus in the first open box.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openQueries();
    bool codeSearchable() const;
    void showPathAndBalance(const QString& code);
    void fillDescription(const QString& defaultNote);
    void codeSearch(TSearchType type, const QString& filter);
    void treePick(bool fromChangeButton);
    void takePicked(const QString& code, const QString& name);
    void focusFirst();
    bool refuse(QWidget* box, const QString& text);

    db::Query TAccCode;   // every account's code and trimmed name
    db::Query MsValid;    // the accounts that may take a line for this user
    bool skipCompletion_ = false;
    QString originalCode_;
    int originalSide_ = -1;
    Currency originalAmount_;
};

// The checks of a line's confirm, in order, each refusal shown with its box focused: the
// code a leaf of level 3 or deeper that the user may see (FindPostableAccount), present,
// with a name; an amount above 0; a description; a side chosen (debit proposed after the
// refusal); the account's limit with the totals read now, `without` left out of them (a
// changed line's own amount on its account and side).
struct TLineBoxes {
    QLineEdit* code;
    QLabel* name;
    ui::CurrencyEdit* amount;
    QLineEdit* note;
    QListWidget* side;   // 0 debit, 1 credit
};
bool ValidateVoucherLine(const TLineBoxes& b, Currency without = {});

inline const QString kMsgEnterCode = QStringLiteral("کد حساب را وارد نماييد");
inline const QString kMsgChooseSide = QStringLiteral("نوع عملکرد حساب را مشخص نماييد");
