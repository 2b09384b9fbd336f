#pragma once
// TFUser_Access: the users' visibility lists (warehouses, parties, goods, accounts, banks,
// cash boxes, income and expense headings), edited user by user and kind by kind, and the
// company's defaults for who receives a newly created item. A stored list is "ALL", codes
// joined by "," or empty (nothing visible); the editor always stores the explicit list.
// The working list of the user and kind being edited is held by the form itself, so two
// editors never disturb each other. A list is stored through the server's
// Set_User_Visibility, which requires the editing user's right; nobody writes the lists
// of Users directly.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QSet>
#include <QStringList>

constexpr int VisKindCount = 8;

// One kind of list: its Users column, master table and fields, and the captions.
struct TVisKind {
    const char* column;      // Users.Vi_*
    const char* table;
    const char* codeField;
    const char* nameField;
    const char* where;       // the master rows that exist for the list ("" for all)
    const char* defColumn;   // Options.V*Def
    const char* page;
    const char* offeredTitle;
    const char* chosenTitle;
};
const TVisKind& VisKind(int kind);

class TFUser_Access : public TQxForm {
    Q_OBJECT
public:
    explicit TFUser_Access(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* Tb_Defaults;
    QWidget* Tb_Editor;
    QCheckBox* Ch_VisActive;
    QButtonGroup* G_Def[VisKindCount];
    QPushButton* B_ApplyDefaults;
    db::StoredProc MsUsers;
    grid::GridView* UsersGrid;
    QTabWidget* KindPages;
    db::MemTable Offered[VisKindCount], Chosen[VisKindCount];
    grid::GridView* OfferedGrid[VisKindCount];
    grid::GridView* ChosenGrid[VisKindCount];
    QPushButton* B_Add[VisKindCount];
    QPushButton* B_Remove[VisKindCount];
    QCheckBox* Ch_AllOffered[VisKindCount] = {};
    QCheckBox* Ch_AllChosen[VisKindCount] = {};
    QLineEdit* E_SearchOffered[VisKindCount] = {};
    QLineEdit* E_SearchChosen[VisKindCount] = {};
    QPushButton* B_Save;
    QPushButton* B_Back;
    // The goods page's filter panel: group, section and maker of the offered goods.
    QPushButton* B_ShowGoodsFilter;
    QWidget* P_GoodsFilter;
    QComboBox* L_GroupKala;     // item data GI_Code
    QComboBox* L_SectionKala;
    QComboBox* L_Maker;         // item data M_Code
    QPushButton *B_ApplyGoodsFilter, *B_ClearGoodsFilter, *B_HideGoodsFilter;

    QString SelectedUser;
    int SelectedPage = 0;
    bool UpdateChange = false;
    QStringList WorkingList;   // the codes chosen for SelectedUser and SelectedPage

    void LoadWorkingList();
    void AddTicked();          // the add button of the active kind
    void RemoveTicked();       // the remove button of the active kind
    QString BuildVisibilityList(int kind) const;
    bool SaveList();           // "اعمال تغییرات" of the editor page
    void SaveDefaults();
    void ApplyGoodsFilter();
    void ClearGoodsFilter();
    void SelectUser(const QString& code);
    void SelectPage(int kind);
    // Ticks (or unticks) every row of a grid of the active kind.
    static void TickAll(db::MemTable& t, bool on);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadMasters();
    void fillGrids();
    void applySearch(db::MemTable& t, const QString& text);
    void enableEditor();
    // Asks about unsaved changes; false when saving them failed.
    bool settleChanges();
    QList<QPair<QString, QString>> master_[VisKindCount];
    bool loading_ = false;
    bool goodsFiltered_ = false;
    QSet<QString> goodsOffer_;   // the goods the filter lets into the offered list
};
