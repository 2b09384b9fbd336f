#pragma once
// TFSelectTarafHesab: the counter-party picker ("انتخاب طرف حساب"), a modal dialog of three
// pages: the parties the user may see (kind, buyer-kind and advertising-group filters,
// name, code and mobile searches, "#%code#%" from a card or label reader), the chart of
// accounts (a tree walked one level at a time, or every postable account; both under
// the account pickers' visibility and trade rules, ledger/UAccountRules.h) and the active
// personnel. Callers use SelectTarafHesab (core/UTarafHesab.h); this header is for the
// tests and the screen test.
//
// Choosing a party fills the result and looks up its account under the heading of its
// nature (the debtors heading for a buyer or a colleague, the creditors heading for a
// seller), which replaces the demanded heading for the rest of the showing. Confirming
// refuses a choice without an account when the caller demanded one, and in branch mode
// the centre's own party.

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "core/UTarafHesab.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class QWidget;

class TFSelectTarafHesab : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSelectTarafHesab(QWidget* owner = nullptr);
    ~TFSelectTarafHesab() override;

    // Set by the caller before showing.
    TTarafHesabViewKind TH_ViewKind = THVK_Guys;
    QString Demand_Code_On;
    // The result (read after mrOk).
    TTarafHesabValue Selected_TH;

    // Applies a caller's settings (page, heading, kind filter, pages disabled or hidden).
    void Prepare(const TSelectTarafHesabOpen& open);
    int ShowModal();

    // The tree's level shown: 0 groups, 1 general, 2 subsidiary, 3 detail accounts.
    int TreeLevel() const { return treeLevel_; }
    // The party list's statement (:ViGuys, :Kinds as an integer array text, :Buyer "M", "S"
    // or empty, :GroupId 0 for none), with the balance column computed or NULL.
    static QString GuysListSql(bool withBalance);
    // The tree's current parent code, one for the whole program ("0" at the groups).
    static QString& TreeParent();

    // The party page's filters ran again (a click of either radio group, a group chosen).
    void FilterGuys();
    // Double click or Enter on a grid.
    void GuysGridChoose();
    void PersonnelGridChoose();
    void AccAllGridChoose();
    void TreeGridChoose();
    // "انتخاب".
    void Confirm();
    // "تغيير انتخاب": the tree back to its groups.
    void ChangeSelection();
    // The tabs' pages: 0 parties, 1 accounts, 2 personnel (the page-change steps run).
    void ShowPage(int page);
    // The accounts page's sub-page: true the tree, false every account.
    void ShowTree(bool tree);

    // The strip's commands on the page shown (nothing on the accounts page, nor while the
    // strip is off): create, edit, delete a party or a member of the personnel. Each needs
    // its right; the party editor and the personnel dialog are made through the registry.
    void StripNew();
    void StripEdit();
    void StripDelete();
    // The tree's buttons: a general (2), subsidiary (3) or detail (4) account through the
    // account editor; the code made goes after its level's label.
    void NewTreeAccount(int level);

    db::Query MsGuys;       // the party list
    db::Query MsGroups;     // advertising groups
    db::Query MsAccAll;     // every postable account
    db::Query MsTree;       // one level of the tree
    db::Query MsPersonnel;

    QTabWidget* cxPageControl1;
    QWidget *TabGyys, *TabAccCode, *TabPersonnel;
    // Parties.
    QLineEdit *E_GName, *E_GCode, *E_Mobile;
    QComboBox* Cb_Group;
    ui::RadioGroup* RzRadioGroup1;
    ui::RadioGroup* Rz_Buyer;
    grid::GridView* GridGuys;
    QPushButton* B_Keyboard;
    QWidget* KeyboardPanel;
    // Accounts.
    ui::RadioGroup* Rg_AccMode;   // 0 tree, 1 every account
    QStackedWidget* AccPages;
    QWidget *TreePage, *AllPage;
    QLineEdit *E_AccName, *E_AccCode;
    grid::GridView* GridAccAll;
    QLineEdit *E_TreeName, *E_TreeCode;
    grid::GridView* GridTree[4];
    QStackedWidget* TreeLevels;
    QLabel *L_Groh, *L_Koll, *L_Moein, *L_Tafzil;
    QPushButton *B_NewKoll, *B_NewMoein, *B_NewTafzil;
    // Personnel.
    QLineEdit* E_PName;
    grid::GridView* GridPersonnel;
    // The create, edit and delete strip and the bottom bar.
    QWidget* cxHeader1;
    QPushButton *B_Edit, *B_Delete, *B_New;
    QPushButton *B_Select, *B_ChangeSel, *B_Back;

protected:
    // The first showing: the caller's demanded code, the layouts, the first page.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pageChanged(int page);
    bool emptyAtChoice(const db::DataSet& ds);
    bool takeDemandedAccount(const QString& function, const TRecord& args);
    bool chooseGuy();
    bool choosePersonnel();
    bool chooseAccount(db::DataSet& ds);
    void openTreeLevel(int level, const QString& parent);
    void backToGroups();
    void guysNameChanged(const QString& text);
    void filterByPattern(db::DataSet& ds, const QString& field, const QString& text);
    void caretToName();
    QLineEdit* nameBox() const;
    void typeKey(const QString& key);

    bool callerDemanded_ = false;
    bool inPageChange_ = false;
    int treeLevel_ = 0;
    bool treeOpen_ = false;
    int advertisingGroup_ = 0;
    QString FilterStr;
};

// Registers TFSelectTarafHesab in the form registry and as the picker of
// core/UTarafHesab.h and of the shared dialog's party box.
void RegisterPartyScreens();

inline const QString kMsgTHNoParties = QStringLiteral(
    "هنوز هيچ شخص يا شرکتي براي سيستم ايجاد نشده است. لطفاً ابتدا شخص يا شرکت مورد نظر را ايجاد نماييد.");
inline const QString kMsgTHNoFittingAccount = QStringLiteral(
    "براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را انتخاب نماييد.");
inline const QString kMsgTHChoose = QStringLiteral("لطفاً طرف حساب را انتخاب نماييد.");
inline const QString kMsgTHWrongAccount =
    QStringLiteral("کد حسابداري طرف حساب انتخاب شده صحيح نيست.\rلطفاً دوباره سعي نماييد.");
inline const QString kMsgTHCentre = QStringLiteral("کد انتخاب شده مربوط به مرکز می باشد . امکان انتخاب وجود ندارد.");
inline const QString kMsgTHNoAccounts = QStringLiteral("هيچ حسابي ايجاد نشده است.");
inline const QString kMsgTHNoGroups = QStringLiteral(
    "هنوز هيچ کد حسابداري براي سيستم ايجاد نشده است. شما ابتدا بايد کدينگ حسابداري سيستم را ايجاد نماييد.");
inline const QString kMsgTHNoGeneral = QStringLiteral(
    "هنوز هيچ حساب کلي براي سيستم ايجاد نشده است. شما ابتدا بايد کدينگ حسابداري سيستم را ايجاد نماييد.");
inline const QString kMsgTHNoSubsidiary =
    QStringLiteral("در اين حساب معيني ايجاد نشده است. لطفا\" کد ديگري را انتخاب کنيد.");
inline const QString kMsgTHNoDetail = QStringLiteral("اين معين داراي تفصيل نمي باشد لطفا\" کد ديگري را انتخاب کنيد");
inline const QString kMsgTHNotLeaf =
    QStringLiteral("كد حسابداري انتخاب شده صحيح نمي باشد\rفقط با آخرين كد سطح حساب مي توان كار كرد.");
