#pragma once
// TFShareForm: one modal dialog holding small dialogs as hidden pages. A screen that
// needs a small input (a voucher number to post into, the name of a new cash box, print
// options of an invoice ...) creates the dialog with itself as owner,
// makes one page current, fills what it wants shown, shows it modally and, on OK, reads
// the page's fields and does the real work itself:
//
//   TFShareForm f(this);
//   f.setWindowTitle("انتخاب شماره سند");
//   f.cxPageControl1->setCurrentWidget(f.Tb_GetSanadNumber);
//   if (f.ShowModal() == mrOk) num = f.CxNuSanad->text().toInt();
//
// Results: OK (1) when the page's confirm button or Ctrl+S accepted the input, Cancel (2)
// from a cancel or return button, Abort (3) from Esc. The dialog only prepares its page,
// checks the input and sets the result; the voucher pages, the missing voucher numbers
// and the invoice search read or write the database themselves (company connection
// FDM1->MSConnection1). The goods label print is goods' own dialog (goods/labels/ULabelRun.h).
//
// Pages that open screens of later folders (the voucher finder, the counter-party picker)
// reach them through ShareFormPeers() (core/UShareFormPeers.h),
// which those folders fill at start-up without including this header.

#include "core/UMessages.h"
#include "core/UShareFormPeers.h"
#include "core/UTarafHesab.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Forward.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <functional>

class QStandardItemModel;
namespace report {
class Report;
}

// The invoice kind of the invoice search.
class TFShareForm : public QDialog {
    Q_OBJECT
public:
    explicit TFShareForm(QWidget* owner = nullptr);
    ~TFShareForm() override;

    // Through ui::ExecModal; the page's result (mrOk, mrCancel, mrAbort).
    int ShowModal();
    // The order number of the current page (the keyboard dispatch uses it).
    int PageNo() const;

    // Fields a caller may set before showing.
    int SanadKind = 1;                        // 1 main voucher set (HeadS), 2 second (HeadS2)
    ParentFormKind PFKind = ParentFormKind::FFo;
    QString formula;                          // held for callers

    // Datasets of the dialog (company connection).
    db::Query MsData, MSRegion, MSMarkazeHazineh;
    db::StoredProc MSRep;   // the invoices' list, a server function

    QStackedWidget* cxPageControl1;
    QWidget *Tb_Sandogh, *Tb_Hazineh, *Tb_Daramad, *Tb_Unit, *Tb_GroupS, *Tb_GetSanadNumber, *Tb_NewSanadNU, *Tb_NewSanadNuForGhate,
        *Tb_CopySanad, *Tb_GuyRegion_NE, *Tb_ResidPrintFactor, *Tb_SanadDesc,
        *Tb_EditPayrollAgent, *Tb_DataOfFormula, *Tb_SearchFactor, *Tb_PayInsurance,
        *Tb_CreditVajh, *Tb_SelectBrFactor, *Tb_SelectDraftKind, *Tb_ChooseExpenseCenter;

    // 0 Tb_Sandogh
    QLabel* CODE_SANDOGH;
    QLineEdit *NAME_SANDOGH, *NOTE_SANDOGH;
    ui::CurrencyEdit* BYMOJODY_SANDOGH;
    QPushButton *B_SandoghOk, *B_SandoghCancel;
    // 1 Tb_Hazineh: the frames of the heading and of its description, and the captions of
    // the code and the name, which a caller may set (the cost centres' texts).
    QGroupBox *GroupBox5, *GroupBox6;
    QLabel *Label9, *Label11;
    QLabel* CODE_HAZINEH;
    QLineEdit *NAME_HAZINEH, *NOTE_HAZINEH;
    QPushButton *B_HazinehOk, *B_HazinehCancel;
    // 2 Tb_Daramad
    QLabel* CODE_DARAMAD;
    QLineEdit *NAME_DARAMAD, *NOTE_DARAMAD;
    QPushButton *B_DaramadOk, *B_DaramadCancel;
    // 3 Tb_Unit
    QLineEdit* NAME_UNIT;
    QRadioButton *RzRadioButton1, *RzRadioButton2;
    QLineEdit* Cx_TaxCode;
    QPushButton *B_UnitOk, *B_UnitCancel;
    // 4 Tb_GroupS
    QLineEdit* Name_GroupS;
    QPushButton *B_GroupSOk, *B_GroupSCancel;
    // 7 Tb_GetSanadNumber
    QLineEdit* CxNuSanad;
    QPushButton *B_SelectOpenSanad, *B_GetSanadOk, *B_GetSanadCancel;
    // 8 Tb_NewSanadNU
    QLabel* L_LastSanad;
    QLineEdit* CxNewSanadNumber;
    QComboBox* LookupMissSanad;
    QLineEdit* edtSgDataSanad;
    QPushButton *B_NewSanadOk, *B_NewSanadCancel;
    // 11 Tb_NewSanadNuForGhate
    QRadioButton *Rz_NewSanad, *Rz_GheireGhate;
    QLineEdit *CX_NewSanadForGhate, *CXNUGGhate;
    QPushButton *B_SelectGhate, *B_GhateOk, *B_GhateCancel;
    // 14 Tb_CopySanad
    QLineEdit *Cx_SSanad, *Cx_DSanad;
    QPushButton *B_SelectSSanad, *B_SelectDSanad;
    ui::RadioGroup* Rz_SelectData;
    QCheckBox* Rz_CreateSanad;
    QPushButton *B_CopySanadOk, *B_CopySanadCancel;
    // 15 Tb_GuyRegion_NE
    QLineEdit* Cx_RName;
    ui::LookupBox* L_ParentRegion;
    QPlainTextEdit* E_RDsec;
    QPushButton *B_RegionOk, *B_RegionCancel;
    // 16 Tb_ResidPrintFactor
    QCheckBox *Ch_RChapHeader, *Ch_RChapRaas;
    QPushButton *B_ResidPrintOk, *B_ResidPrintCancel;
    // 18 Tb_SanadDesc
    QLineEdit* cxTextEdit5;
    QPlainTextEdit* CxSanadDesc;
    QPushButton *B_SanadDescOk, *B_SanadDescCancel;
    // 19 Tb_EditPayrollAgent
    QLabel* Lb_AgentName;
    ui::CurrencyEdit* Ed_AgentValue;
    QCheckBox* RzCheckBox1;
    QLineEdit* Ed_AgentDesc;
    QPushButton *B_AgentOk, *B_AgentCancel;
    // 20 Tb_DataOfFormula
    QStackedWidget* cxPage_Hazine;
    QWidget *Tb_New, *Tb_Edit;
    QLabel* Label56;
    QSpinBox* Cx_FHazine;
    ui::CurrencyEdit* Cx_HPrice;
    QCheckBox* Rz_FHazine;
    QLineEdit* Cx_FDesc;
    QPushButton *B_FormulaOk, *B_FormulaCancel;
    // 22 Tb_SearchFactor
    QLineEdit *BE_GCode, *Cx_GName;
    QPushButton* B_GCodePlus;
    grid::GridView* View1;
    QPushButton *B_SearchFactorOk, *B_SearchFactorCancel;
    // 23 Tb_PayInsurance
    QLineEdit *Cx_AccCode, *Cx_AccName, *Cx_Mande, *Cx_Tash;
    QPushButton *B_PayInsurance, *B_PayInsuranceCancel;
    // 25 Tb_CreditVajh
    QLabel *L_TName, *L_Point;
    ui::CurrencyEdit *L_Credit, *CxRequirePoint, *CxGainedCredit, *CxCreditPrice;
    QLineEdit *CxCreditDate, *CxCreditDesc;
    QPushButton *B_CreditOk, *B_CreditCancel;
    // 27 Tb_SelectBrFactor
    QRadioButton *Rz_BrResid, *Rz_BrHavale;
    QLineEdit* NuBrFactor;
    QPushButton *B_SelectBrFactorOk, *B_SelectBrFactorCancel;
    // 28 Tb_SelectDraftKind
    QRadioButton *rbSelectDraftKH, *rbSelectDraftBKH, *rbSelectDraftBfo, *rbSelectDraftFO;
    QPushButton *B_SelectDraftOk, *B_SelectDraftCancel;
    // 29 Tb_ChooseExpenseCenter
    ui::LookupBox* LookupMH;
    QPushButton *B_ExpenseCenterOk, *B_ExpenseCenterCancel;

    // The voucher picker: the chosen voucher's M_Num as text, empty when none was chosen.
    QString SelectOpenSanad();

    // Handlers, one confirm (and where the page has it, one more) per page.
    void B_SandoghOkClick();
    void B_HazinehOkClick();
    void B_DaramadOkClick();
    void B_UnitOkClick();
    void B_GroupSOkClick();
    void B_GetSanadOkClick();
    void B_SelectOpenSanadClick();
    void CxNuSanadEnter();
    void B_NewSanadOkClick();
    void LookupMissSanadExit();
    bool edtSgDataSanadExit();
    void CxNewSanadNumberExit();
    void B_GhateOkClick();
    void B_SelectGhateClick();
    void Rz_NewSanadClick();
    void B_CopySanadOkClick();
    void B_RegionOkClick();
    void B_ResidPrintOkClick();
    void B_SanadDescOkClick();
    void B_AgentOkClick();
    void B_FormulaOkClick();
    void B_SearchFactorOkClick();
    void B_GCodePlusClick();
    void B_PayInsuranceClick();
    void B_CreditOkClick();
    void B_SelectBrFactorOkClick();
    void B_SelectDraftOkClick();
    void B_ExpenseCenterOkClick();

    // The close check of Esc: true when the dialog may close.
    bool FormCloseQuery();

    // Prepares the current page and focuses its first field (done when shown).
    void FormShow();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Shown, the dialog is as large as the page shown rather than its largest page.
    void setVisible(bool visible) override;

private:
    // Building the pages.
    void buildVoucherPages();
    void buildMasterPages();
    void buildInvoicePages();
    QWidget* addPage(const QString& name);
    QPushButton* confirmButton(const QString& caption, int result = 1);
    static QLineEdit* textField(const QString& name, int maxLength, bool readOnly = false);
    // A page's row of buttons, at the end of the reading direction.
    static QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel);
    QPushButton* cancelButton(const QString& caption = QString());
    // Enter (and other keys) on a field.
    void onKey(QWidget* w, int key, std::function<void()> action);
    void onEnter(QWidget* w, std::function<void()> action);
    QLineEdit* dateField(const QString& name);
    QLineEdit* digitsField(QWidget* parent, int maxLength = 10);

    // Per page preparation on showing.
    void prepareVoucherPage(QWidget* page);
    void prepareMasterPage(QWidget* page);
    void prepareInvoicePage(QWidget* page);

    // A refused input: the message, then the cursor on the field.
    void refuse(const QString& message, QWidget* field);
    // The voucher-number rule on a field; shows its message and focuses the field.
    bool checkSanadNumber(QLineEdit* field, qint64 lowest = 1);
    bool nextYearRefuses();
    // A page's OK: refused with its message while the name box is empty (and, when asked,
    // in a year whose next year exists), else the dialog closes with OK.
    void confirmFilled(QLineEdit* name, const QString& message, bool refusedInNextYear = false);
    void confirmAsk(const QString& question);
    void loadSearchFactor(const QString& accCode);

    QHash<QPair<QObject*, int>, std::function<void()>> keys_;
};

// The voucher-number rule: a number is accepted when its text is numeric and lies from
// `lowest` to 2,147,483,600. The message of a refused text, empty when accepted.
QString SanadNumberProblem(const QString& text, qint64 lowest = 1);

// Registers TFShareForm and TFDefined_Value with the screen registry.
void RegisterShareScreens();

// Messages of the voucher pages.
inline const QString kMsgSanadEmpty = QStringLiteral("شماره سند مورد نظر را وارد نماييد.");
inline const QString kMsgSanadNotNumeric = QStringLiteral("شماره سند خود را با دقت وارد نماييد.");
inline const QString kMsgSanadRange =
    QStringLiteral("شماره سند خود را با دقت وارد نماييد.\r\nاين عدد مي توان بين بازه 1 الي 2147483600 باشد.");
inline const QString kMsgSanadFixed = QStringLiteral("سند مورد نظر شما هماكنون به صورت قطعي در آمده است  .");
inline const QString kMsgSanadMissing = QStringLiteral("سندي با اين شماره وجود ندارد.");
inline const QString kAskSanadSure = QStringLiteral("آيا از شماره سند وارد شده اطمينان كامل داريد ؟");
inline const QString kAskNewSanad = QStringLiteral("آيا واقعاً ميخواهيد سند جديدي با شماره مورد نظرتان ايجاد گردد؟");
inline const QString kAskSure = QStringLiteral("آيا از انجام اين عمليات مطمئن هستيد؟");
inline const QString& kMsgBadDate = kMsgDateNotRightHamza;
inline const QString kMsgBadSpin = QStringLiteral("مقدار انتخاب شده صحيح نمي باشد . ");
inline const QString kMsgChooseNumber = QStringLiteral("لطفا شماره مورد نظر خود را انتخاب كنيد");
inline const QString kMsgSourceEmpty = QStringLiteral("شماره سند مبدا مورد نظر را وارد نماييد.");
inline const QString kMsgDestEmpty = QStringLiteral("شماره سند مقصد مورد نظر را وارد نماييد.");
inline const QString& kAskLeave = kMsgAskLeaveUnsaved;
