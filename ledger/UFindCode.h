#pragma once
// TFFindCode: the account picker ("انتخاب کد"). Two pages: a tree of the chart in which
// only postable accounts (level 3 or deeper, without children) can be taken, and a flat
// list of the postable accounts with a name and a code filter. Both show only the accounts
// the user may see (VisAcc); the tree leaves out the accounts whose parent is a heading
// registered in Jary for entity 101 (the invoice headings: the goods' own trade accounts);
// the flat list leaves out what lies under the purchase and sale headings (the parents of
// AutoCode.Acc_KH and Acc_FO for perpetual inventory, their groups for periodic,
// Accountingkind). Nothing is written.
//
// Callers use one function:
//
//   TFindCodeOpen o;
//   o.page = TFindCodePage::Tree;                       // the page it opens on (flat by default)
//   o.modeChoice = false;                               // only that page, no mode choice
//   o.condition.parentGroups = {"1", "2"};              // what the caller restricts the tree to
//   o.below = E_Code;                                   // opens below the caller's field
//   if (const auto c = FindAccountCode(this, o)) { E_Code->setText(c->AccCode); ... }
//
// or, for a caller that keeps the dialog (the rows of the list used are then current):
// create it, SetCondition, ShowPage, SetModeChoiceVisible, ShowModal, read AccCode,
// AccName and AccDesc after mrOk.

#include "core/UBaseForm.h"
#include "core/UNameFind.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QStringList>
#include <optional>

class QWidget;
namespace grid {
} // namespace grid

// What a caller restricts the tree to, besides what the user may see; empty parts restrict
// nothing. The values are bound to the statement, never part of its text.
struct TAccountCondition {
    QStringList parentGroups;   // the parent code's first character is one of these
    QString parentCode;         // P_Code equals it (a heading)
    QString parentPrefix;       // P_Code begins with it (the first 4 characters of a heading)
};

enum class TFindCodePage { Tree, Flat };

// The account taken: its code and name trimmed, its default voucher-line description.
struct TAccountChoice {
    QString AccCode, AccName, AccDesc;
};

struct TFindCodeOpen {
    TAccountCondition condition;
    TFindCodePage page = TFindCodePage::Flat;
    bool modeChoice = true;       // false: only `page`, without the other one and the choice
    // Text the caller's field holds: into the flat page's code filter when it is a number,
    // else into its name filter.
    QString typed;
    QString findType = QStringLiteral("FindCode");
    QWidget* below = nullptr;     // the caller's field the picker opens below
};

// Shows the picker modally; the account taken, or nothing on cancel (or when its lists
// could not be read: the error was shown and logged).
std::optional<TAccountChoice> FindAccountCode(QWidget* owner, const TFindCodeOpen& open = {});

// Puts a picker just below a caller's field, inside the field's screen.
void PlaceDialogBelow(QDialog& dialog, QWidget* field);

class TFFindCode : public TQxDialog {
    Q_OBJECT
public:
    explicit TFFindCode(QWidget* owner = nullptr);
    ~TFFindCode() override;

    // "FindCode": the tree's code box searches as it is typed in, left to right;
    // "FindName": the code box right to left.
    QString FindType = QStringLiteral("FindCode");
    // The result after mrOk; empty on cancel.
    QString AccCode, AccName, AccDesc;
    TAccountChoice Choice() const { return {AccCode, AccName, AccDesc}; }

    // The tree's condition; the tree is read again with it.
    void SetCondition(const TAccountCondition& condition);
    // Reads the tree (the user's visible accounts, the condition) and the flat list.
    void OpenTree();
    void OpenFlat();
    void ShowPage(TFindCodePage page);
    TFindCodePage CurrentPage() const;
    // The mode choice shown (both pages offered) or hidden (only the page shown).
    void SetModeChoiceVisible(bool on);
    int ShowModal();

    db::Query MsTree;    // Acc_Code, Acc_Name, Acc_Level, Has_Child, P_Code, Desc_In_Sanad, true_code
    db::Query MsFlat;    // Acc_Code, Acc_Name, Acc_Level, Desc_In_Sanad, Has_Child, P_Code, P_Name

    QRadioButton* Rb_Tree;
    QRadioButton* Rb_Flat;
    QStackedWidget* Pages;
    QWidget* TreePage;
    grid::TreeGridView* Tree;
    QLabel *L_Groh, *L_Koll, *L_Moein, *L_Tafzil;   // the names of the current row's path
    QLineEdit* E_TreeCode;
    QLineEdit* E_TreeName;
    QPushButton* B_F6;
    QWidget* FlatPage;
    grid::GridView* Grid;
    QLineEdit* E_FlatName;
    QLineEdit* E_FlatCode;
    QPushButton* B_Back;

    // F6: the next row whose name holds the name box's text (from the top after the text
    // changed or after the last one was passed).
    void FindNext();
    // Enter or a double click: takes the current row (on the tree only a postable one).
    void ChooseTreeRow();
    void ChooseFlatRow();
    // The flat page's two filters, joined.
    void ApplyFlatFilters();

protected:
    // The first showing: the search's mode, list and focus.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showPath();
    void choose(db::DataSet& ds);
    void modeChanged();
    TAccountCondition condition_;
    bool NewSearch = true;
};

inline const QString& kMsgNothingToSearch = kMsgNameFindNoRows;
inline const QString& kMsgItemNotFound = kMsgNameFindNone;
inline const QString& kMsgNoFurtherItem = kMsgNameFindNoMore;

// Registers TFFindCode and TFSearchCode in the form registry.
void RegisterAccountPickers();
