/*
 * Keeps two party lists in step with the focused group and moves parties between them through the
 * database. The group's key goes into Selected_GID, and reopenParties runs both list queries with
 * it. A move collects party codes from one list, runFor passes them to the subclass's moveParty
 * inside a transaction, and the lists are then read again, so the screen shows what the database
 * holds and not a local guess. The three datasets and panes_ are shared by nearly all methods, so
 * panes_ must exist before the first query opens.
 */
#include "parties/UPartyAssign.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UAssignPanes.h"
#include "core/UBaseForm.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// True for the bare key only: Ctrl+Delete or Shift+Enter do not match and go on to the widget. The
// keypad flag is masked out because Qt sets it on keypad keys, and the keypad's Enter would
// otherwise fail the test.
bool pressed(QEvent* e, int key)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only after the type test above.
    auto* k = static_cast<QKeyEvent*>(e);
    return k->key() == key && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool enterPressed(QEvent* e) { return pressed(e, Qt::Key_Return) || pressed(e, Qt::Key_Enter); }

// Both lists share these columns, so guysSql and membersSql must both return the four fields.
// Extended selection is what lets moveSelected receive more than one row.
void partyColumns(grid::GridView* g)
{
    g->SetColumns({{QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 150, true, true},
                   {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 65, true, true},
                   {QStringLiteral("Office_name"), QStringLiteral("نام شرکت"), 120, true, true},
                   {QStringLiteral("Tel"), QStringLiteral("تلفن"), 90, false, true}});
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QWidget* listBand(QWidget* parent, const QString& caption, grid::GridView* g)
{
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    // The layout hands the grid over to the box, which becomes its Qt parent in place of the
    // window and deletes it.
    l->addWidget(g);
    return box;
}

} // namespace

// Texts are read from texts_ from here on, because the parameter has been moved from. Nothing here
// may lead to moveParty or statusText: the subclass part does not exist yet while this constructor
// runs.
TPartyAssignWindow::TPartyAssignWindow(QWidget* owner, const char* name, TPartyAssignTexts texts,
                                       const QString& groupsSql, const QList<grid::GridColumn>& groupColumns,
                                       const QString& keyField, const QString& nameField, const QString& guysSql,
                                       const QString& membersSql)
    : TQxDialog(owner ? owner : ui::DialogParent()), texts_(std::move(texts)), keyField_(keyField), nameField_(nameField)
{
    // Set before any query opens, since TryDatabase is given objectName().
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(texts_.caption);
    setLayoutDirection(Qt::RightToLeft);

    MSGroups.SetConnection(&FDM1->MSConnection1);
    MSGroups.SetSQL(groupsSql);
    MSGuys.SetConnection(&FDM1->MSConnection1);
    MSGuys.SetSQL(guysSql);
    MSMembers.SetConnection(&FDM1->MSConnection1);
    MSMembers.SetSQL(membersSql);

    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    E_Code = ui::Named(new ui::DigitEdit(this, 9), "E_Code");
    E_Code->setFixedWidth(80);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    B_Filter = ui::PlainButton(this, QStringLiteral("فيلتر  F6"), "B_Filter");
    B_NoFilter = ui::PlainButton(this, QStringLiteral("حذف فيلتر  Del"), "B_NoFilter");
    search->addWidget(new QLabel(texts_.codeLabel, this));
    search->addWidget(E_Code);
    search->addWidget(new QLabel(texts_.nameLabel, this));
    search->addWidget(E_Name, 1);
    search->addWidget(B_Filter);
    search->addWidget(B_NoFilter);
    if (texts_.searchTitle.isEmpty()) {
        root->addLayout(search);
    } else {
        auto* frame = new QGroupBox(texts_.searchTitle, this);
        frame->setLayout(search);
        root->addWidget(frame);
    }

    G_Groups = ui::Named(new grid::GridView(this), "G_Groups");
    G_Groups->SetDataSet(&MSGroups);
    G_Groups->SetColumns(groupColumns);
    G_Groups->setMinimumHeight(150);
    root->addWidget(G_Groups, 2);

    auto* party = new QHBoxLayout;
    E_GSearch = ui::Named(new QLineEdit(this), "E_GSearch");
    party->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    party->addWidget(E_GSearch, 1);
    party->addStretch(2);
    root->addLayout(party);

    auto* lists = new QHBoxLayout;
    G_Guys = ui::Named(new grid::GridView(this), "G_Guys");
    G_Guys->SetDataSet(&MSGuys);
    partyColumns(G_Guys);
    G_Members = ui::Named(new grid::GridView(this), "G_Members");
    G_Members->SetDataSet(&MSMembers);
    partyColumns(G_Members);
    auto* middle = new QVBoxLayout;
    B_Add = ui::PlainButton(this, QStringLiteral("افزودن   +"), "B_Add");
    B_AddAll = ui::PlainButton(this, QStringLiteral("افزودن همه   Ctrl ,+"), "B_AddAll");
    B_Remove = ui::PlainButton(this, QStringLiteral("حذف   -"), "B_Remove");
    B_RemoveAll = ui::PlainButton(this, QStringLiteral("حذف همه   Ctrl,-"), "B_RemoveAll");
    middle->addStretch(1);
    for (QPushButton* b : {B_Add, B_AddAll, B_Remove, B_RemoveAll})
        middle->addWidget(b);
    middle->addStretch(1);
    lists->addWidget(listBand(this, texts_.outsideBand, G_Guys), 1);
    lists->addLayout(middle);
    lists->addWidget(listBand(this, texts_.membersBand, G_Members), 1);
    root->addLayout(lists, 3);

    auto* bottom = new QHBoxLayout;
    B_Back = ui::PlainButton(this, QStringLiteral("بازگشت  Esc"), "B_Back");
    bottom->addStretch(1);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    ui::SetButtonResult(*B_Back, QDialog::Rejected);

    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Filter, &QPushButton::clicked, this, [this] { FilterGroups(E_Name->text()); });
    connect(B_NoFilter, &QPushButton::clicked, this, &TPartyAssignWindow::RemoveFilter);
    // Either signal may arrive without a change of group; groupChanged compares the key and skips
    // the needless queries.
    connect(&MSGroups, &db::DataSet::CurrentChanged, this, &TPartyAssignWindow::groupChanged);
    connect(&MSGroups, &db::DataSet::Reset, this, &TPartyAssignWindow::groupChanged);
    connect(E_GSearch, &QLineEdit::textChanged, this, &TPartyAssignWindow::filterCandidates);
    for (QObject* o : std::initializer_list<QObject*>{E_Code, E_Name, E_GSearch, G_Groups, G_Guys, G_Members})
        o->installEventFilter(this);
    // Ctrl with keypad "+" adds every party (the selected first, where the texts say so).
    panes_ = new TAssignPanes(this,
                              {G_Guys, &MSGuys, B_Add, B_AddAll, [this] { AddSelected(); },
                               [this] {
                                   // This path makes two moves, each with its own transaction and
                                   // message: first the selected rows, then, after a fresh read,
                                   // the rest.
                                   if (texts_.selectedBeforeAll && TAssignPanes::HasRows(MSGuys))
                                       AddSelected();
                                   AddAll();
                               }},
                              {G_Members, &MSMembers, B_Remove, B_RemoveAll, [this] { RemoveSelected(); }, [this] { RemoveAll(); }},
                              TAssignPanes::CtrlAll | TAssignPanes::Arrows);

    // Opened only after the signals are connected and panes_ is made, because a change of the
    // current group runs through reopenParties, which uses panes_.
    TryDatabase(objectName(), {}, [this] { MSGroups.Open(); });
    // Called directly so that the party lists open even when there is no group: Selected_GID is
    // already 0 then, but MSGuys is still closed, so the early return is not taken.
    groupChanged();
    panes_->UpdateButtons();
    resize(1000, 600);
}

// The condition is pasted in as SQL text, so values belong in parameters such as :GroupId. Its
// brackets keep the visibility test in force: "a OR b" becomes "IsVisible(...) AND (a OR b)",
// where without them b alone would admit a party.
QString TPartyAssignWindow::PartiesWhere(const QString& condition)
{
    return QStringLiteral("SELECT g.G_Name, g.Guy_Code, g.Office_name, g.Tel FROM dbo.Guys g "
                          "WHERE dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), g.Guy_Code) AND (%1) ORDER BY g.Guy_Code")
        .arg(condition);
}

void TPartyAssignWindow::FormShow()
{
    ui::CentreOnMainWindow(*this);
    G_Groups->setFocus();
}

// Key 0 stands for no current group. With group 7 current, a filter that keeps it current costs no
// query; one that leaves no group gives 0 and reopens the lists with that. A closed MSGuys is
// opened again even for the same key.
void TPartyAssignWindow::groupChanged()
{
    const int id = MSGroups.Active() && !MSGroups.IsEmpty() ? MSGroups.FieldByName(keyField_).AsInteger() : 0;
    if (id == Selected_GID && MSGuys.Active())
        return;
    // Stored first, since reopenParties reads it for :GroupId.
    Selected_GID = id;
    reopenParties();
}

void TPartyAssignWindow::reopenParties()
{
    TryDatabase(objectName(), {}, [this] {
        for (db::Query* q : {&MSGuys, &MSMembers}) {
            q->Close();
            q->ParamByName(u"ViGuys").SetAsString(Session().VisGuys);
            // ViGuys must be in both queries, but GroupId is optional: Find gives null where the
            // query does not take it.
            if (db::Param* p = q->Params().Find(u"GroupId"))
                p->SetAsInteger(Selected_GID);
            q->Open();
        }
    });
    filterCandidates();
    // Needed although filterCandidates updates the buttons too, because that method returns early
    // when MSGuys is closed.
    panes_->UpdateButtons();
}

// Runs on each change of the search box and after each reopening, so the typed text also applies
// to newly read rows. Only the outside list is filtered, by G_Name.
void TPartyAssignWindow::filterCandidates()
{
    if (!MSGuys.Active())
        return;
    const QString text = E_GSearch->text().trimmed();
    // The filter is off while its predicate is replaced and goes on again only with the new one in
    // place.
    MSGuys.SetFiltered(false);
    if (text.isEmpty()) {
        MSGuys.OnFilterRecord = nullptr;
    } else {
        const QString pattern = u'*' + MakeSearchPattern(text) + u'*';
        // The pattern is captured by value because the predicate outlives this call.
        MSGuys.OnFilterRecord = [pattern](db::DataSet& d) {
            return MatchesSearchPattern(d.FieldByName(u"G_Name").AsString(), pattern);
        };
        MSGuys.SetFiltered(true);
    }
    panes_->UpdateButtons();
}

// An empty or blank text removes the filter. FilterStr is kept even when the groups are not open.
void TPartyAssignWindow::FilterGroups(const QString& text)
{
    FilterStr = text.trimmed();
    if (!MSGroups.Active())
        return;
    MSGroups.SetFiltered(false);
    if (FilterStr.isEmpty()) {
        MSGroups.OnFilterRecord = nullptr;
    } else {
        // Text and field are folded in the same way, so spellings that FarsiFold makes equal match
        // each other. The text is folded once here, not for each row.
        const QString part = db::FarsiFold(FilterStr);
        const QString field = nameField_;
        MSGroups.OnFilterRecord = [part, field](db::DataSet& d) {
            return db::FarsiFold(d.FieldByName(field).AsString()).contains(part, Qt::CaseInsensitive);
        };
        MSGroups.SetFiltered(true);
    }
    // The filter may have taken away the current group, so the party lists must follow.
    groupChanged();
}

void TPartyAssignWindow::RemoveFilter()
{
    // Clearing E_Name does not touch the filter by itself, as no textChanged handler is connected
    // to it; hence the explicit call.
    FilterGroups(QString());
    E_Name->clear();
    E_Name->setFocus();
}

// The direction picks the source: assigning reads the free pane, removing reads the members pane.
QStringList TPartyAssignWindow::codes(bool assign, bool all) const
{
    QStringList out;
    for (const QVariant& v : assign ? panes_->FreeKeys(QStringLiteral("Guy_Code"), all)
                                    : panes_->AssignedKeys(QStringLiteral("Guy_Code"), all))
        out << v.toString();
    return out;
}

// A status other than 1 does not stop the loop or undo the others: with statuses 1, 2, 1 the
// commit still happens and the text for 2, if there is one, is shown. So true means committed, not
// that each party moved. Only an error thrown before Commit gives up the whole set.
bool TPartyAssignWindow::runFor(const QStringList& codes, bool assign, bool single)
{
    // The statuses' texts are shown after the commit, one for each failed party.
    QStringList said;
    QString done;
    const bool ran = TryDatabaseTold(
        objectName(),
        [&] {
            db::Connection& c = FDM1->MSConnection1;
            db::Transaction t(c);
            for (const QString& code : codes) {
                const int status = moveParty(c, code, assign);
                if (single && status == 1)
                    done = assign ? texts_.addedOne : texts_.removedOne;
                else if (status != 1)
                    if (const QString text = statusText(status, assign); !text.isEmpty())
                        said << text;
            }
            t.Commit();
        },
        [&](const db::Error& e) {
            ShowMsg(texts_.errorPrefix + e.SqlState());
            // Reads the lists again after the failure, so they show the stored state.
            reopenParties();
        });
    // Leaves before the collected texts are shown, since they tell of moves that did not last.
    if (!ran)
        return false;
    for (const QString& text : said)
        ShowMsg(text);
    if (!done.isEmpty())
        ShowMsg(done);
    reopenParties();
    return true;
}

// True only when several rows were committed, which tells the caller to show its "several" text.
// One selected row gets addedOne or removedOne inside runFor and returns false, so a second
// message does not follow; three rows return runFor's own result.
bool TPartyAssignWindow::moveSelected(bool assign)
{
    // With an empty noGroup the move goes on with key 0, and moveParty has to cope with that.
    if (!Selected_GID && !texts_.noGroup.isEmpty()) {
        ShowMsg(texts_.noGroup);
        return false;
    }
    db::Query& ds = assign ? MSGuys : MSMembers;
    if (!ds.Active() || ds.IsEmpty())
        return false;
    const QStringList moved = codes(assign, false);
    if (moved.size() <= 1) {
        // One row: the focused one, with its own text.
        runFor(moved, assign, true);
        return false;
    }
    return runFor(moved, assign, false);
}

// Unlike moveSelected, it takes no account of how many rows there are and passes on runFor's
// result.
bool TPartyAssignWindow::moveAll(bool assign)
{
    if (!Selected_GID && !texts_.noGroup.isEmpty()) {
        ShowMsg(texts_.noGroup);
        return false;
    }
    // Reads both lists again first, so the codes come from the present rows and not from what was
    // loaded when the group was chosen.
    reopenParties();
    return runFor(codes(assign, true), assign, false);
}

void TPartyAssignWindow::AddSelected()
{
    // Texts for single parties that were refused have already been shown by runFor when this one
    // appears.
    if (moveSelected(true))
        ShowMsg(texts_.addedSeveral);
}

void TPartyAssignWindow::AddAll()
{
    if (moveAll(true))
        ShowMsg(texts_.addedAll);
}

void TPartyAssignWindow::RemoveSelected()
{
    if (moveSelected(false))
        ShowMsg(texts_.removedSeveral);
}

void TPartyAssignWindow::RemoveAll()
{
    if (moveAll(false))
        ShowMsg(texts_.removedAll);
}

// Returning true consumes the key. That matters for Enter, which QDialog could otherwise turn into
// a click on a default button. For the two party grids only Esc is handled here; their other keys
// are left to panes_.
bool TPartyAssignWindow::eventFilter(QObject* o, QEvent* e)
{
    // Waits for the release because at the press the edit has not yet taken in the character.
    // After Delete the box is already empty, so its release searches nothing.
    if (e->type() == QEvent::KeyRelease && o == E_Name) {
        // Each key moves to the first group whose name begins with the text.
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = E_Name->text().trimmed();
        if (!k->isAutoRepeat() && !text.isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            G_Groups->SearchText(nameField_, text);
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (o == E_Code) {
        if (enterPressed(e)) {
            bool number = false;
            const int id = E_Code->text().trimmed().toInt(&number);
            // An empty or non-numeric box leaves number false, so Locate is not tried and the
            // not-found text appears.
            if (number && MSGroups.Active() && MSGroups.Locate(keyField_, id)) {
                // Locate moved the dataset, so the grid's selection is brought to the same row.
                G_Groups->SyncSelection();
                G_Groups->setFocus();
                E_Code->clear();
            } else {
                ShowMsg(texts_.codeNotFound);
                E_Code->selectAll();
            }
            return true;
        }
        if (pressed(e, Qt::Key_Down)) {
            G_Groups->setFocus();
            return true;
        }
    } else if (o == E_Name) {
        if (enterPressed(e)) {
            const QString text = E_Name->text().trimmed();
            if (!text.isEmpty() && G_Groups->SearchText(nameField_, text)) {
                G_Groups->setFocus();
                E_Name->clear();
            } else {
                ShowMsg(texts_.nameNotFound);
                E_Name->selectAll();
            }
            return true;
        }
        if (pressed(e, Qt::Key_F6)) {
            if (E_Name->text().trimmed().isEmpty() && E_Code->text().trimmed().isEmpty())
                RemoveFilter();
            else
                FilterGroups(E_Name->text());
            return true;
        }
        // A bare Delete clears the box and the filter instead of erasing one character, so it must
        // not reach the edit.
        if (pressed(e, Qt::Key_Delete)) {
            RemoveFilter();
            return true;
        }
        if (pressed(e, Qt::Key_Down)) {
            G_Groups->setFocus();
            return true;
        }
    } else if (o == E_GSearch) {
        if (enterPressed(e) || pressed(e, Qt::Key_Down)) {
            G_Guys->setFocus();
            return true;
        }
        if (pressed(e, Qt::Key_Delete)) {
            // Clearing fires textChanged, and filterCandidates then drops the filter.
            E_GSearch->clear();
            return true;
        }
    } else if (o == G_Groups) {
        if (enterPressed(e)) {
            G_Guys->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
