#pragma once
// The personnel record dialog TFPersonnel_NE ("تعريف پرسنل و کارمندان"): a member of staff
// entered (page "CREATE" of the notebook Not_Serch, with the hint bar F5 "a blank record"
// and F6 "the data of a party or shareholder" through the template picker) or changed
// (page "MOD", the code T_CODE shown). It checks its entries (ValidatePersonnel) and closes
// with OK; its opener saves: a new member through New_Personnel;1 (kNewPersonnel, with
// NewPersonnelRecord), a change by writing the member's row (kEditPersonnel, with
// EditPersonnelRecord). The one thing it writes itself is the reactivation of a member
// whose work had ended, after which it closes with Cancel.
//
// Openers (the personnel register, the counter-party picker, the warehouse definition)
// open it through the form registry under its class name and read its boxes by their
// object names: txtname, txtfaname, txtmeli, txttell, txtmob, memoaddres, txtBDate,
// txtEDate, txtFwDate, rdbgtaahol, rdbgsex, chbtimeshift, chbActive, cboLSWork (its list
// QLSWork, key LS_ID), txtinsuNO, currchildNO, txtnationality, CxSalaryRate, ChbVisitor
// with Rz_Value, ChbMessanger, btnagainLoud, T_CODE; and the dynamic properties
// "PersonnelSourceKind" and "PersonnelSourceCode" (the template's kind, "GUYS" or "SAHAM",
// and code).

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "core/USharedOperations.h"
#include "platform/db/Query.h"

#include <QLineEdit>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
namespace ui {
class CurrencyEdit;
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

// The captions of the two modes; the dialog's duplicate-name check runs under the edit one.
inline const QString kPersonnelCreateCaption = QStringLiteral("ايجاد پرسنل");
inline const QString kPersonnelEditCaption = QStringLiteral("اصلاح پرسنل");

class TFPersonnel_NE : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PersonnelSourceKind MEMBER PersonnelSourceKind)
    Q_PROPERTY(QString PersonnelSourceCode MEMBER PersonnelSourceCode)
public:
    explicit TFPersonnel_NE(QWidget* owner = nullptr);

    QStackedWidget* Not_Serch;
    QWidget* Page_Create;   // "CREATE"
    QWidget* Page_Mod;      // "MOD"
    QPushButton* cxHeader_CREATE;   // "F5 = اطلاعات پرسنل جديد"
    QPushButton* cxHeader_PGS;      // "F6 = اطلاعات از اشخاص يا سهامداران"
    QLabel* T_CODE;
    QLineEdit* txtname;
    QLineEdit* txtfaname;
    QLineEdit* txtmeli;
    QLineEdit* txttell;
    QLineEdit* txtmob;
    QPlainTextEdit* memoaddres;
    ui::SolarDateEdit* txtBDate;
    ui::SolarDateEdit* txtEDate;
    ui::SolarDateEdit* txtFwDate;
    ui::RadioGroup* rdbgtaahol;   // 0 married, 1 single
    ui::RadioGroup* rdbgsex;      // 0 female, 1 male
    QCheckBox* chbtimeshift;
    QCheckBox* chbActive;
    ui::LookupBox* cboLSWork;
    db::Query QLSWork;            // LS_ID, LS_Name, LS_Desc
    QLineEdit* txtinsuNO;
    QSpinBox* currchildNO;
    QLineEdit* txtnationality;
    QLabel* L_SalaryRate;
    ui::CurrencyEdit* CxSalaryRate;
    QCheckBox* ChbVisitor;
    QLabel* L_Visitor;
    QDoubleSpinBox* Rz_Value;
    QCheckBox* ChbMessanger;
    QPushButton* btnagainLoud;    // "فعال کردن مجدد"
    QPushButton* btnADD;          // "تأييد   Ctrl+S"
    QPushButton* btnback;         // "انصراف   Esc"

    // The template whose data filled the dialog: "GUYS" or "SAHAM" and its code; empty when
    // the record was typed by hand.
    QString PersonnelSourceKind;
    QString PersonnelSourceCode;

    // The openers' two modes. New: caption "ايجاد پرسنل", page "CREATE", no reactivation,
    // the start date today, both choices on their first item; the register also ticks
    // "active" and disables the end date (activeByDefault). Edit: caption "اصلاح پرسنل",
    // page "MOD", every box from the member's row (a Personnel row as a record), the
    // reactivation shown when the work had ended, "active" and the end date disabled.
    void PrepareNew(bool activeByDefault);
    void PrepareEdit(const TRecord& row);
    bool IsCreating() const;

    // The checks before OK; false shows the first failure and focuses its box.
    bool ValidatePersonnel();
    // The arguments of New_Personnel;1 (but P_CODE) and of the register's edit.
    TRecord NewPersonnelRecord() const;
    TRecord EditPersonnelRecord() const;

    // The hint bar's two sections (F5 and F6 on the page "CREATE").
    void cxHeader_CREATESectionClick();
    void cxHeader_PGSSectionClick();
    // The reactivation: a warning, then Yes keeps the start date, No starts today, Cancel
    // does nothing; after Yes or No the member is active again and the dialog cancels.
    void btnagainLoudClick();
    void btnADDClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* nextAfter(QWidget* w) const;
    void markPhone(QLineEdit* box);
    QString editedCode_;
};

// The code of the next member: the highest plus one, "100001" for the first.
QString NextPersonnelCode();

// What the personnel screens write. kNewPersonnel takes NewPersonnelRecord with P_CODE;
// kEditPersonnel EditPersonnelRecord with P_CODE (the member's row written directly);
// kDelPersonnel P_CODE.
// kNewPersonnel: core/USharedOperations.h.
extern const TOperation kEditPersonnel;
extern const TOperation kDelPersonnel;

// Saves a new member from a confirmed dialog, with the next code, and shows the outcome.
// The base salary is stored only when asked (the warehouse dialog); the others store 0.
TOpResult SaveNewPersonnel(const TFPersonnel_NE& dlg, const QString& who, bool withSalary = false);
// Writes the edited member back and shows "اطلاعات پرسنل مورد نظر اصلاح گرديد"; when another
// user deleted it meanwhile, "اطلاعات پرسنل مورد نظر حذف شده است" and nothing is written. The
// register's edit sets the base salary to 0; keepSalaryRate leaves the stored rate (the
// counter-party picker's edit, whose dialog does not show it).
TOpResult SaveEditedPersonnel(const TFPersonnel_NE& dlg, const QString& who, bool keepSalaryRate = false);

void RegisterPayrollScreens();
