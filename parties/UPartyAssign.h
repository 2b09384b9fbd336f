#pragma once
// The window that places parties in a group and takes them out, which the region window
// (TFAssignRegionToGuys, URegion.h) and the advertising groups (TFGuy_TGroup, UTGuyGroup.h)
// share: a list of the groups above two party lists, the parties outside the focused
// group and the parties in it, both limited to the user's party visibility list, with
// four buttons (the selected rows, or all of a list, into or out of the group).
//
// The group list: a code box (Enter finds a group by its exact key), a name box (each key
// finds the first group whose name begins with its text; Enter the same, or says so; F6 or
// the filter button keeps the groups whose name holds it, in FilterStr; Delete or the
// clear button takes the filter away) and the grid. The party search above the outside
// list filters it by the shared search pattern. Numpad "+" in the outside list adds the
// selected (Ctrl: all, where the texts say so after the selected), numpad "-" in the
// members removes them; Right and Left move between the lists; Esc closes.
//
// One action is one unit of work: every party it moves is moved in one transaction, and a
// database error takes the whole action back (logged, and shown with the server's state).
// The subclass moves one party (moveParty) and says what its statuses mean.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <QStringList>

class TAssignPanes;
namespace db {
class Connection;
}
namespace grid {
struct GridColumn;
}

struct TPartyAssignTexts {
    QString caption;
    QString codeLabel, nameLabel, searchTitle;   // the group boxes' labels; searchTitle empty: no frame
    QString outsideBand = QStringLiteral("ليست اشخاص تعريف شده براي سيستم"), membersBand;
    QString codeNotFound, nameNotFound;
    QString noGroup;            // every action's refusal without a current group; empty: the actions go on
    QString addedOne, removedOne;               // after one party moved; empty: nothing
    QString addedSeveral, addedAll, removedSeveral, removedAll;
    QString errorPrefix;        // a database error's text, before the server's state
    bool selectedBeforeAll = false;  // Ctrl with numpad "+" adds the selected before all
};

class TPartyAssignWindow : public TQxDialog {
    Q_OBJECT
public:
    db::Query MSGroups;    // the groups: keyField, nameField, ...
    db::Query MSGuys;      // the parties outside the current group: G_Name, Guy_Code, Office_name, Tel
    db::Query MSMembers;   // the same of its members
    grid::GridView* G_Groups;
    grid::GridView* G_Guys;
    grid::GridView* G_Members;
    QLineEdit* E_Code;
    QLineEdit* E_Name;
    QLineEdit* E_GSearch;  // "جستجو :"
    QPushButton* B_Filter;
    QPushButton* B_NoFilter;
    QPushButton* B_Add;
    QPushButton* B_AddAll;
    QPushButton* B_Remove;
    QPushButton* B_RemoveAll;
    QPushButton* B_Back;
    int Selected_GID = 0;
    QString FilterStr;

    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    // Keeps the groups whose name holds the text.
    void FilterGroups(const QString& text);
    void RemoveFilter();

protected:
    // groupsSql: the groups, keyed by keyField and named by nameField; guysSql and
    // membersSql: the party lists, with :ViGuys (the session's party key) and, where they
    // take it, :GroupId.
    TPartyAssignWindow(QWidget* owner, const char* name, TPartyAssignTexts texts, const QString& groupsSql,
                       const QList<grid::GridColumn>& groupColumns, const QString& keyField, const QString& nameField,
                       const QString& guysSql, const QString& membersSql);

    // The party lists' query: G_Name, Guy_Code, Office_name, Tel of the visible parties
    // (:ViGuys) that meet the condition, by code.
    static QString PartiesWhere(const QString& condition);

    // Moves one party into (assign) or out of the current group inside the action's
    // transaction; its status: 1 done, another the failure, which statusText may name.
    virtual int moveParty(db::Connection& c, const QString& guyCode, bool assign) = 0;
    virtual QString statusText(int status, bool assign) const
    {
        Q_UNUSED(status);
        Q_UNUSED(assign);
        return {};
    }

    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Moves the parties in one unit of work; false after a database error (nothing moved).
    // When `single`, the one party's own text is shown.
    bool runFor(const QStringList& codes, bool assign, bool single);

private:
    void groupChanged();
    void reopenParties();
    void filterCandidates();
    bool moveSelected(bool assign);
    bool moveAll(bool assign);
    // The parties' codes a move takes (TAssignPanes::Keys), out of the group or into it.
    QStringList codes(bool assign, bool all) const;
    TAssignPanes* panes_ = nullptr;
    TPartyAssignTexts texts_;
    QString keyField_, nameField_;
};
