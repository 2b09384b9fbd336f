#pragma once
// The party editor TFGuys_NE: the modal dialog in which one party is entered or changed
// (code, name and nature, opening balance and credit, contact and company data, route and
// staff member, guarantor, club membership, tax data with the on-line check of the
// economic code, advertising groups). It collects and checks a PartyEntry; its opener
// stores it. In consecutive mode it stores each party itself (CreateParty) and clears
// itself for the next.
//
// Openers (the party list, the counter-party picker) call one function:
//
//   const QString made = EditPartyDialog(this, TPartyEditMode::Create);          // "" when none
//   if (!EditPartyDialog(this, TPartyEditMode::Edit, code).isEmpty()) ...        // changed
//   EditPartyDialog(this, TPartyEditMode::Consecutive);                          // the last made
//
// Create and edit show the dialog until the entry is stored (a refusal of the store keeps
// what was typed and shows the dialog again) or the user leaves it. The dialog is also
// registered as "TFGuys_NE" with its typed opening (TPartyEditorOpen), for screens that
// make it through the form registry and read its boxes by their names.
//
// Results: mrOk after a confirm (create, edit), mrCancel from the cancel button or after
// status -1 or -2 in consecutive mode, mrAbort from Esc (asking first when a name was
// typed).

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UMessages.h"
#include "parties/UParties.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QHash>
#include <functional>

namespace report {
class Report;
}

enum class TPartyEditMode { Create, Edit, Consecutive };

struct TPartyEditorOpen {
    TPartyEditMode mode = TPartyEditMode::Create;
    QString code;   // edit: the party to change
};

// Texts of the dialog.
inline const QString kGuysNECaption = QStringLiteral("تعريف شخص يا شرکت جديد");
inline const QString kGuysNECreateCaption = QStringLiteral("ايجاد اشخاص");
inline const QString kGuysNEEditCaption = QStringLiteral("اصلاح اشخاص");
inline const QString kGuysMsgNoCode = QStringLiteral("کد شرکت را مشخص نماييد");
inline const QString kGuysMsgNoName = QStringLiteral("نام شرکت را مشخص نماييد");
inline const QString kGuysMsgCodeTaken = QStringLiteral("کد شرکت نمي توان تکراري باشد\rکد پيشنهادي براي اين شخص : ");
inline const QString kGuysMsgNameTaken = QStringLiteral("نام شرکت نمي توان تکراري باشد");
inline const QString kGuysMsgNoSide = QStringLiteral("لطفاً نوع مانده حساب شرکت جديد را مشخص نماييد");
inline const QString kGuysMsgNoNature = QStringLiteral("لطفاً نوع ماهيت شخص جديد را انتخاب نماييد");
inline const QString kGuysMsgCodeTooBig = QStringLiteral("کد شخص نميتوان از حداکثر ذکر شده بيشتر گردد");
inline const QString kGuysMsgCodeNotNumber = QStringLiteral("کد شخص بايد عدد صحيح باشد");
inline const QString kGuysMsgNameExists = QStringLiteral("نام شخص تکراري مي باشد");
inline const QString kGuysMsgNoClubCode = QStringLiteral("کد عضويت را وارد نمائيد");
inline const QString kGuysMsgNoTaxKind = QStringLiteral("لطفا نوع شخص را مشخص نمایید.");
inline const QString kGuysMsgNoEconomicCode = QStringLiteral("لطفا کد اقتصادی را وارد نمایید.");
inline const QString kGuysMsgNextYear = QStringLiteral(
    "سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
    "ايجاد حساب در اين سال غير ممکن مي باشد");
inline const QString& kGuysMsgAskLeave = kMsgAskLeaveUnsaved;
inline const QString kGuysMsgNoIntroducer =
    QStringLiteral("هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است");

class TFGuys_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFGuys_NE(QWidget* owner = nullptr, const TPartyEditorOpen& open = {});

    // The mode; chosen before showing (the opener also sets the caption).
    void SetMode(TPartyEditMode mode);
    TPartyEditMode Mode() const { return mode_; }
    bool IsEdit() const { return mode_ == TPartyEditMode::Edit; }
    bool CreateGuysContinuous = false;
    quint8 NumOfKeyUp = 0;
    // The template chosen with F6 (kind "PERSONNEL" or "SAHAM" and the code), or empty.
    QString TemplKind, TemplCode;

    // Edit mode: fills every box from the stored party (false when it is not there).
    bool AssignValueToNE(const QString& code);
    // The active choice kept read-only for this showing (an opener's rule: any balance).
    void LockActiveChoice();
    // What the boxes hold, as the create and update calls take it.
    PartyEntry Entry() const;
    // The checks of a confirm, in order; the first failure shows its message.
    bool ValidatePartyEntry();
    bool Validate() override;
    // Consecutive mode after a stored party: empty for the next one.
    void ClearForNextParty();
    void TakeTemplateParty();
    void ResetTemplateParty();
    void ChooseRegion();
    void ClearRegion();
    void AskEconomicCode();
    void PrintMemberCard();
    // The card's two memos: "MCode" the site password, "MPass" the membership code.
    void FillMemberCard(report::Report& r) const;
    void ShowIntroducers();
    void ChooseIntroducer();
    void CloseIntroducers();
    // The tab order of the dialog, right to left and top to bottom, container by container.
    static void OrderTabsRightToLeft(QWidget* container);

    // Head.
    QStackedWidget* Pg_Code;   // "CREATE", "MOD"
    QLineEdit* E_Code;         // create: digits, at most 5
    QLabel* L_CodeHint;
    QLabel* L_F5;
    QLabel* L_F6;
    QLineEdit* E_ModCode;      // edit: the party's code, read-only
    QLineEdit* E_Name;
    ui::RadioGroup* Rg_Kind;
    ui::RadioGroup* Rg_BuyerKind;
    // Balance.
    QCheckBox* Ch_Balance;
    QLabel* L_BYPrice;
    ui::CurrencyEdit* E_BYPrice;
    ui::RadioGroup* Rg_BYKind;
    ui::CurrencyEdit* E_Credit;
    ui::RadioGroup* Rg_Active;
    // Print.
    QLineEdit* E_PrintTitle;
    QPlainTextEdit* M_Note;
    ui::LatinEdit* E_Mail;
    ui::LatinEdit* E_Web;
    QTabWidget* Tabs;
    QWidget* Tb_Other;
    QWidget* Tb_Region;
    QWidget* Tb_Gurant;
    QWidget* Tb_Club;
    QWidget* Tb_Tax;
    QWidget* Tb_Adv;
    QWidget* Tb_Company;       // never shown: its values are carried through
    QLineEdit* E_OfficeName;
    QLineEdit* E_Mobile;
    QLineEdit* E_Tel;
    QLineEdit* E_Fax;
    QLineEdit* E_Addr;
    QLineEdit* E_Postal;
    ui::LookupBox* L_Group;
    QLineEdit* E_RegionCode;
    QLineEdit* E_RegionName;
    QPushButton* B_Region;
    QPushButton* B_NoRegion;
    ui::LookupBox* L_Personnel;
    QLineEdit* E_PersonelCode;
    QLineEdit* E_GName;
    QLineEdit* E_GTel;
    QLineEdit* E_GMobile;
    QLineEdit* E_GAddr;
    QLineEdit* E_GDesc;
    QCheckBox* Ch_Member;
    QWidget* P_Club;
    ui::LatinEdit* E_RFIDCode;
    ui::LatinEdit* E_SitePass;
    QLineEdit* E_RFIDPass;
    QLineEdit* E_SMS;
    QLineEdit* E_Score;
    QLineEdit* E_Recommender;
    QPushButton* B_Recommender;
    QLabel* L_RecommenderName;
    QPushButton* B_PrintCard;
    QComboBox* Cb_TaxGKind;
    QComboBox* Cb_TaxSKind;
    ui::LookupBox* L_Ostan;
    ui::LookupBox* L_City;
    QLineEdit* E_PreTel;
    QLineEdit* E_TaxCode;
    QLineEdit* E_NationalCode;
    QPushButton* B_Inquiry;
    QTreeWidget* T_AdvGroups;  // "انتخاب", "نام گروه", "کد گروه"
    QLineEdit* E_OfficeTel1;
    QLineEdit* E_OfficeTel2;
    QLineEdit* E_OfficeAdr;
    // The introducer panel.
    QFrame* P_Intro;
    QLineEdit* E_IntroName;
    QLineEdit* E_IntroCode;
    grid::GridView* G_Intro;
    QPushButton* B_IntroOk;
    QPushButton* B_IntroBack;

    db::Query MSPriceGroup, MSAdvGroup, MSRegion, MSPersonnel;
    db::StoredProc MSOstan, MSCity;   // the tax offices' provinces and a province's cities
    db::StoredProc MSIntro;           // the parties who may introduce one

    // Enter (and Tab where the chain says so) from a box: where the focus goes.
    void EnterFrom(QWidget* box);

protected:
    // The first showing: the suggested code, the lists read, the tab order, the name's focus.
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public:
    void done(int r) override;
    void reject() override { done(mrCancel); }
    // Consecutive mode: the code of the last party stored.
    QString LastStored;

private:
    void build();
    void openLists();
    bool dialogKey(QKeyEvent* k);
    void natureChosen();
    void balanceTicked();
    void memberTicked();
    void ostanChosen();
    void printTitleUp();
    void filterIntroducers();
    void confirmConsecutive();
    void focusTab(QWidget* tab, QWidget* box);
    bool lookupHasCode(const QString& code) const;
    QString lookupCodeOfName(const QString& name) const;
    TPartyEditMode mode_ = TPartyEditMode::Create;
    QString editCode_;
    void centreIntroducers();
    bool listsOpen_ = false, activeLocked_ = false;
    QHash<QWidget*, std::function<void()>> enter_;
    QList<QWidget*> tabToo_;
};

// Shows the editor modally in the mode: create and edit store the entry (CreateParty,
// UpdateParty) and give the party's code, or empty when nothing was stored; consecutive
// gives the code of the last party it stored.
QString EditPartyDialog(QWidget* owner, TPartyEditMode mode, const QString& code = {});

// Registers TFGuys_NE in the form registry.
void RegisterPartyEditor();
