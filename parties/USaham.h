#pragma once
// Shareholders: the window TFSaham ("تعريف و کارکرد سهامدار": the list, the details of the
// focused shareholder and its statement) and the create-and-edit dialog TFSaham_NE with its
// share movements.
//
// The database makes the shareholder's account (its code) under the capital heading, posts
// its capital and applies the movements (db/company/layer/044_parties_shareholders.sql). A
// user's login may make no temporary tables, so the dialog keeps its pending movements in
// memory (MsPending) and they reach New_Sahamdar;1 and Edit_Sahamdar;1 as two arrays, the
// codes and the new percentages (ShareMoveArgs).

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UListForm.h"
#include "core/UOperation.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

// What the shareholder screens write: kNewSahamdar takes the dialog's NewRecord (the
// template codes and the movements included), kEditSahamdar its EditRecord, kDelSahamdar
// Sh_Code.
extern const TOperation kNewSahamdar;
extern const TOperation kEditSahamdar;
extern const TOperation kDelSahamdar;

// The opening voucher is final (the opening voucher of this year's database; false when
// there is none).
bool OpeningVoucherIsFinal();

class TFSaham_NE : public TEditDialog {
    Q_OBJECT
public:
    // create: the header choice page, every shareholder listed; otherwise the code page,
    // the shareholder `row` loaded and the others listed.
    TFSaham_NE(QWidget* owner, bool create, const TRecord& row = {});

    bool Creating() const { return create_; }

    QStackedWidget* PHeader;
    QPushButton* B_NewData;       // "F5 = اطلاعات سهامدار جديد"
    QPushButton* B_FromTemplate;  // "F6 = اطلاعات از اشخاص يا پرسنل"
    QLineEdit* E_Code;
    QLineEdit* E_Name;
    QLineEdit* E_NCode;
    ui::SolarDateEdit* E_BDate;
    QLineEdit* E_Tel;
    QLineEdit* E_Mobile;
    QLineEdit* E_Add;
    QPlainTextEdit* E_Desc;
    ui::CurrencyEdit* E_FirstPrice;
    ui::LookupBox* L_Variz;
    ui::SolarDateEdit* E_MemberDate;
    QSpinBox* SE_Percent;
    grid::GridView* G_Others;
    grid::GridView* G_Pending;
    QLabel* L_Pending;            // "تغييرات سهام : "
    QPushButton* B_Move;
    QPushButton* B_Undo;
    // The movement panel.
    QFrame* P_Move;
    QLabel* L_MoveFromCaption;
    QLabel* L_MoveFrom;
    QLabel* L_MoveToCaption;
    QLabel* L_MoveTo;
    QSpinBox* SE_Move;
    QPushButton* B_MoveOk;
    QPushButton* B_MoveCancel;

    db::StoredProc MsVariz;    // Acc_Code, Acc_Name: the accounts the capital may be deposited in
    db::StoredProc MsOthers;   // Sh_Code, Sh_Name, Sh_Percent
    db::MemTable MsPending;   // Sh_Name, kind, Sh_Code, OldValue, NewValue

    // The template chosen (F6): "GUYS" or "PERSONNEL" and its code.
    QString TemplateKind, TemplateCode;

    void NewDataClick();
    void FromTemplateClick();
    // The movement panel over the dialog, for the shareholder focused in the list.
    void OpenMove();
    void ConfirmMove();
    void CloseMove();
    void UndoPending();
    bool Validate() override;

    // The arguments of New_Sahamdar;1 and Edit_Sahamdar;1.
    TRecord NewRecord() const;
    TRecord EditRecord() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool findPending(const QString& code);
    void addPending(const QString& code, const QString& name, int oldValue, int newValue);
    void setPending(int newValue);
    void moveArgs(TRecord& r) const;
    bool create_;
    QString code_;
};

class TFSaham : public TListForm {
    Q_OBJECT
public:
    explicit TFSaham(QWidget* owner = nullptr);

    db::StoredProc MsSaham;
    db::MemTable RepSaham;   // the statement: RID, M_Num, NuMoney, ShDate, Acc_Code, Type, S_Bedeh, S_Bestan, NOTE, Tash, Mandeh, RecVerify, SRecID
    QString Selected_SahamDar_AccCode;
    int ViewVerifyKind = 0;

    // The details page.
    QLabel *D_Code, *D_Name, *D_NCode, *D_BDate, *D_MemberDate, *D_Percent, *D_FirstPrice, *D_ByPrice, *D_Variz, *D_Tel,
        *D_Mobile, *D_Add, *D_Desc;
    // The statement page.
    QWidget* Tb_Statement;
    ui::SolarDateEdit* E_FromDate;
    ui::SolarDateEdit* E_ToDate;
    QPushButton* B_Refresh;
    QLabel *S_Code, *S_Name, *S_Percent;
    QLabel *BF_Bedeh, *BF_Bestan, *BF_Mandeh, *BF_Tash;   // "نقل حساب از قبل :"
    grid::GridView* G_Statement;
    QLabel *L_SumBedeh, *L_SumBestan, *L_Mandeh;
    Currency BroughtBedeh, BroughtBestan, SumBedeh, SumBestan;

    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void ShowDetails() override;
    // F5: the list, or on the statement page the statement.
    void RefreshList() override;
    bool OnStatementPage() const;
    void ShowStatementPage();
    // F5 on the statement page.
    void RefreshStatement();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pageChanged();
    void fillStatement(const QString& code);
};

void RegisterShareholderScreens();
