#pragma once
// The treasury's master data: cash boxes (Sandogh), expense and income headings (Hazineh,
// Daramad) and bank accounts (Bank). Each is made, changed and deleted by its procedures
// (db/company/layer/082_treasury_masters.sql), which make its account in the chart with
// it; a heading's change writes its row directly. The operations are declared here once,
// and one creation routine serves the list screens and every quick creation beside a
// look-up (the cash line dialog, the automatic operations, the posted-operation editor):
// the right, the code the server proposes, the dialog, the procedure, the grant of the new
// code to the users' visibility lists, the announcement that refreshes the company data
// module's look-ups (TFDM1.Tbank, TSandogh, THazineh, TDaramad).
//
//   const QString code = CreateNewSandogh(this);   // empty when nothing was made

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "core/UVisibilityGrant.h"

#include <functional>

class QLabel;
class QLineEdit;
namespace ui {
class CurrencyEdit;
}

enum class TTreasuryKind { Bank, Sandogh, Hazineh, Daramad };

// Shown when the next fiscal year exists already: nothing is made in this one.
inline const QString kMsgNextYearMade = QStringLiteral(
    "سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
    "ايجاد حساب در اين سال غير ممکن مي باشد");

// The record fields are the tables' columns: S_Code, S_Name, S_Note, S_BYMojody; H_Code,
// H_Name, H_Note; D_Code, D_Name, D_Note; B_Code, B_Name, B_Shobe, B_Jary, B_NUIBAN,
// B_NUCard, B_Active, B_Tel, B_Fax, B_Add, B_Note, B_BYMojody.
extern const TOperation kNewSandogh, kEditSandogh, kDelSandogh;
extern const TOperation kNewHazineh, kEditHazineh, kDelHazineh;
extern const TOperation kNewDaramad, kEditDaramad, kDelDaramad;
extern const TOperation kNewBank, kEditBank, kDelBank;

// What tells the kinds apart.
struct TTreasuryKindInfo {
    QString table;          // "Sandogh"
    QString prefix;         // the columns' prefix: "S"
    TVisList vis;
    const TOperation* create;
    const TOperation* change;
    const TOperation* remove;
    QString newTitle, editTitle;
};
const TTreasuryKindInfo& TreasuryKind(TTreasuryKind kind);

// The code the server proposes for a new item of the kind (dbo.NextTreasuryCode): the
// kind's first code while its table is empty, else the greatest plus one. Raises db::Error.
QString NextTreasuryCode(TTreasuryKind kind);

// Whether the next fiscal year exists (nothing is made in this year then); says so.
bool RefusedInNextYear();

// A cash box's code, name, description and opening balance. The opening balance is typed
// only in the company's first fiscal year while it takes changes.
class TFSandogh_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFSandogh_NE(QWidget* owner = nullptr);
    QLabel* CODE_SANDOGH;
    QLineEdit* NAME_SANDOGH;
    QLineEdit* NOTE_SANDOGH;
    ui::CurrencyEdit* BYMOJODY_SANDOGH;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;
};

// An expense or income heading's code, name and description.
class TFHeading_NE : public TEditDialog {
    Q_OBJECT
public:
    TFHeading_NE(QWidget* owner, TTreasuryKind kind);
    QLabel* CODE_HEADING;
    QLineEdit* NAME_HEADING;
    QLineEdit* NOTE_HEADING;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

private:
    TTreasuryKind kind_;
};

// The dialog of the kind, for a new item or a change.
TEditDialog* NewTreasuryDialog(QWidget* owner, TTreasuryKind kind);

// Creates an item of the kind as a person does: the create right (else the operation
// refusal), the proposed code, the dialog, the procedure (its refusals and errors shown),
// then the visibility grant of the new code (dbo.Grant_New_Code, by the company's default
// for the kind). `announce` shows the procedure's success text; `made` runs on the new
// code before the grant. Returns the new code, empty when nothing was made.
QString CreateTreasuryItem(QWidget* owner, TTreasuryKind kind, bool announce = true,
                           const std::function<void(const QString&)>& made = {});
inline QString CreateNewSandogh(QWidget* owner) { return CreateTreasuryItem(owner, TTreasuryKind::Sandogh); }
inline QString CreateNewHazineh(QWidget* owner) { return CreateTreasuryItem(owner, TTreasuryKind::Hazineh); }
inline QString CreateNewDaramad(QWidget* owner) { return CreateTreasuryItem(owner, TTreasuryKind::Daramad); }
inline QString CreateNewBank(QWidget* owner) { return CreateTreasuryItem(owner, TTreasuryKind::Bank); }

// A bank page's password as it is to be stored (seal: the dialog's stored form, made by the
// server under the page's right, core/USecrets.h). False, after the reason was shown (a
// database error also logged under `who`), when it cannot be had: nothing is to be stored
// then.
bool SealBankPassword(const QString& who, const std::function<QString()>& seal, QVariant& stored);

void RegisterTreasuryScreens();
