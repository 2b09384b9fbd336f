#pragma once
// The chart window TFAccCode: nine group buttons over three linked lists, the general
// accounts of the chosen group, the subsidiary accounts of the current general account and
// the detail accounts of the current subsidiary account, each with its strip of commands
// (F2 create, F4 change, F3 delete, acting on the list that has the focus), a balance box
// for its current row and, for the subsidiary and detail lists, the turnovers' sums. Every
// list shows only the accounts the user may see (VisAcc, dbo.UserAccList).
//
// On the declared-command base (core/UCommandForm.h): each list's three commands are the
// screen's own (CommandOf), creating through the account editor's create cycle
// (UAccCode_NE.h), renaming and deleting declared over the chart's operations (UChart.h)
// with the list's current account as their record. While the active year takes no changes
// (YearTakesChanges) the strips are off and the commands do nothing; browsing still works.
// Rights: UserAccess.F_Account (TI_Create, TI_Edit, TI_Delete): without one the command's
// button and key are off and the command, reached another way, is refused.

#include "core/UAccess.h"
#include "core/UCommandForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <array>

class QFontMetrics;

class TFAccCode : public TCommandForm {
    Q_OBJECT
public:
    enum List { Koll, Moein, Tafzil };  // general, subsidiary, detail
    enum Kind { New, Edit, Delete };
    // The command number of a list's new, edit or delete (from CmdOwn on).
    static int CommandOf(List l, Kind k) { return CmdOwn << (int(l) * 3 + int(k)); }
    explicit TFAccCode(QWidget* owner = nullptr);

    struct TAccList {
        QWidget* panel = nullptr;
        QWidget* strip = nullptr;
        QPushButton* B_New = nullptr;
        QPushButton* B_Edit = nullptr;
        QPushButton* B_Delete = nullptr;
        grid::GridView* grid = nullptr;
        ui::CurrencyEdit* balance = nullptr;
        QLabel* nature = nullptr;       // "بد", "بس" or "ندارد"
        QList<QShortcut*> keys;
        QString parent;                 // the parent code the list was read for
    };
    std::array<TAccList, 3> Lists;
    db::Query MsGroups;
    std::array<db::Query, 3> MsLists;
    std::array<QToolButton*, 9> B_Groups{};
    QHBoxLayout* GroupStrip = nullptr;  // the group buttons' row
    QButtonGroup* GroupButtons;
    QPushButton* B_Back;

    // The group whose general accounts are listed ('1' .. '9'; empty before the groups load).
    QString CurrentGroup() const { return group_; }
    void ChooseGroup(int digit);
    // The list's current account's code, empty without one.
    QString CurrentCode(List l) const;
    // Moves the lists to an account (its group, general and subsidiary account first);
    // false when it is not listed.
    bool ShowAccount(const QString& code);
    // Reads the list again, keeping its row.
    void RefreshList(List l);
    // Whether the strips take commands (the year rule).
    bool StripsEnabled() const { return changes_; }
    // Keeps the list's columns (visibility, widths) for its next showing.
    void SaveListLayout(List l);

    // The commands of a list's strip (and its keys).
    void NewAccount(List l) { RunCommand(CommandOf(l, New)); }
    void EditAccount(List l) { RunCommand(CommandOf(l, Edit)); }
    void DeleteAccount(List l) { RunCommand(CommandOf(l, Delete)); }

protected:
    void FormShow() override;

private:
    void buildList(List l, const QString& caption, const QString& balanceCaption, QHBoxLayout* balances);
    void openGroups();
    void readList(List l, const QString& parent);
    void currentMoved(List l);
    void showBalance(List l);
    void newAccount(List l);
    // The list's current account as the chart's operations take it (empty without one).
    TRecord accountRecord(List l) const;
    // After a rename or a delete: the list read again, on its account when it is still there.
    void rereadOn(List l);
    QString group_;
    bool changes_ = true;
};

// Registers the levels window and the chart window (and their main-window openings).
void RegisterChartScreens();

// A group's name as its button shows it in `width` pixels: whole on one line when it fits,
// else on two lines broken at the space that leaves the longer line shortest (the second
// line cut with an ellipsis only when it is still too long).
inline constexpr int kGroupPadding = 12;
QString AccGroupCaption(const QString& name, const QFontMetrics& fm, int width);
// The width a group's button needs to show its name on at most two lines.
int AccGroupNeed(const QString& name, const QFontMetrics& fm);
