#pragma once
// TDocumentWindow: the base of every window that composes, views or corrects a document
// with lines (the invoices, proformas, orders and service invoices, the warehouse's
// receipts, dispatch notes, transfers and consumption documents, their viewers). A window
// keeps its layout, its lists and the rules of its kind that no other kind shares; it
// declares the rest and the base runs it.
//
// What a window declares:
//  - its kind (SetDocumentKind: the row of documents/UDocumentKind.h it reads for its
//    captions, its party's side and heading, its line dialog's mode, its number, its
//    temporary document's store);
//  - its keys as a table (SetKeys: the window's own, before or after its boxes;
//    SetWidgetKeys: those that count inside one box or grid; DocumentShortcut for a key with
//    exactly its modifiers), the boxes Enter moves through (SetEnterSteps, FocusOnEnter:
//    Enter with no modifier but the keypad's), the tab order (SetTabSteps), the date box
//    checked when the focus leaves it (WatchDate), a viewer's browsing keys (SetBrowse);
//  - its lines grid over MsLines (LinesGrid, or MakeLinesGrid to place it itself) and the
//    footer's totals read from MsHeader (AddTotal, SetTotals: ReadTotals after each change,
//    TotalsShown after the labels);
//  - a money document's lines instead (its kind's lines are money): a list for each kind of
//    line it shows (SetMoneyLists), read again together or by kind (ReadMoneyLines), a
//    line deleted after its question (DeleteMoneyLine);
//  - its goods-line entry (UseLineEntry: the search box, the goods list, the warehouse box;
//    the base opens the window's line dialog, OpenLineDialog, and reads the lines again
//    after each write, LinesChanged);
//  - its party's labels (ChooseDocumentParty runs the picker on the kind's list and heading
//    into Party and shows it);
//  - the temporary document it composes and the question before losing it
//    (KeepTemporaryDocument): the base starts it (StartTemporaryDocument, the kind's store),
//    takes up another (ResumeTemporaryDocument), answers HasUnsavedWork and AskToClose,
//    keeps it for later or drops it with its money document, and deletes or releases it
//    when the window closes;
//  - or, for a viewer that corrects a stored document through a temporary copy, the copy
//    and its save (SetCorrection): the save question on closing with unsaved changes, the
//    copy deleted whenever the window closes without spending it;
//  - its issue (DocumentIssue: the harness of core/UDocumentIssue.h set for the window and
//    its temporary document).
//
// A window that is a dialog of another screen (the payment taken at an invoice's issue) is
// shown by ui::ExecScreenModal: its own closing ends the dialog.
//
//   SetDocumentKind(DocKindOf(open.Selected_Factor_Kind));
//   SetKeys({{Qt::Key_Escape, TKeyMods::Any, [this] { CloseScreen(); }},
//            DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { Issue(); })}, TKeyOrder::BeforeBoxes);
//   SetEnterSteps({FocusOnEnter(EdTarikh, Edit1), {cxTextEdit2, [this] { focusSearch(); }}});
//   KeepTemporaryDocument({.id = &TmpId, .question = kMsgAskClose, .lockKeeps = true});
//
// A key runs the first row that matches it; a row whose `when` says no lets the later
// rows and the ordinary handling (Enter to the next box) have it.

#include "core/UBaseForm.h"
#include "core/UDocumentIssue.h"
#include "core/UMessages.h"
#include "core/URecord.h"
#include "documents/UDocumentKind.h"
#include "documents/UDocumentParty.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class TDescriptionBox;
class TGoodsLineEntry;
struct TLineDraft;
namespace grid {
class GridView;
struct GridColumn;
}

inline const QString& kMsgDocumentBadDate = kMsgDateNotRightHamza;
inline const QString kMsgAskDeleteGoodsLine = QStringLiteral("آيا مطمئن به حذف اين کالا هستيد؟");
// A viewer's number box: a number typed wrong; one not found (after the kind's word).
inline const QString kMsgViewerWrongNumber = QStringLiteral("در ورود داده دقت نمایید");
inline const QString kMsgViewerNotFound = QStringLiteral(" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد");

// Which modifiers a key asks for, of Shift, Ctrl and Alt: Any; None; Ctrl or Shift among
// others; OnlyCtrl or OnlyShift alone; Exact, the row's `exact` modifiers (the keypad's
// among them) and no others.
enum class TKeyMods { Any, None, Ctrl, Shift, OnlyCtrl, OnlyShift, Exact };
bool KeyModsMatch(TKeyMods mods, Qt::KeyboardModifiers m);
bool KeyModsMatch(TKeyMods mods, Qt::KeyboardModifiers m, Qt::KeyboardModifiers exact);

struct TDocumentKey {
    int key = 0;
    TKeyMods mods = TKeyMods::Any;
    std::function<void()> run = {};
    std::function<bool()> when = {};   // empty: always
    Qt::KeyboardModifiers exact = {};  // TKeyMods::Exact's
};
// The key of `combination` with exactly its modifiers ("Shift+Alt+S", Ctrl and the keypad's 1).
TDocumentKey DocumentShortcut(QKeyCombination combination, std::function<void()> run, std::function<bool()> when = {});

// Whether a window's keys come after its boxes (a box that uses the key keeps it; what it
// leaves reaches the window) or before them (the window's shortcuts: the key is the
// window's in every box, even when no row's condition holds), or before every box sees the
// key at all, even one that would use it (Delete or Shift with a digit in a text box): the
// boxes the window has when its keys are set; an open drop-down list keeps its own keys.
enum class TKeyOrder { AfterBoxes, BeforeBoxes, BeforeEveryBox };

// How a watched date box is checked when the focus leaves it: Typed, a date typed wrong is
// told at once; Required, an empty box is wrong too, told once the focus has settled, and
// not while the window closes, while a message asks or when the box was mended meanwhile.
enum class TDateCheck { Typed, Required };

// The kinds of a money document's lines, in the order of their code (V_kind "0" to "4"):
// cash and bank lines, new cheques, cheques given back, received cheques assigned onward,
// card deductions.
enum class TMoneyLine : quint8 { Cash, Cheque, GiveBack, Assignment, Card };
QString MoneyLineCode(TMoneyLine kind);

// A list of a money document's lines of one kind: the window's query, whose parameters are
// Id (the temporary document) and Kind (the kind's code); after each read it stands on its
// last line, or on its first with `first`.
struct TMoneyList {
    TMoneyLine kind = TMoneyLine::Cash;
    db::Query* lines = nullptr;
    bool first = false;
};

// Enter (Return or the keypad's, with no modifier but the keypad's) in `from`, while
// `when` holds, runs `run`.
struct TEnterStep {
    QObject* from = nullptr;
    std::function<void()> run = {};
    std::function<bool()> when = {};
};
// Enter in `from` gives `to` the focus.
TEnterStep FocusOnEnter(QObject* from, QWidget* to, std::function<bool()> when = {});

// The temporary document a window composes, and how it asks before losing it.
struct TTmpDocumentClosing {
    qint32* id = nullptr;               // the window's temporary header
    QString question = {};              // asked before closing with lines
    TMsgDlgType icon = mtConfirmation;
    // During the automatic lock the document stays for later, with or without lines (only
    // with lines when not lockKeepsEmpty), and the window closes without asking.
    bool lockKeeps = false;
    bool lockKeepsEmpty = true;
    // Set: the question offers to keep the document for later (Yes runs it; false keeps
    // the window and refuses the lock), No drops it, Cancel keeps the window. Unset: only
    // Yes leaves the document; No and a question closed without an answer keep the window.
    std::function<bool()> keep = {};
    // Run first when the window closes outside the automatic lock: false keeps the window.
    std::function<bool()> beforeClose = {};
    // A temporary money document taken with it (0: none): dropped with it, released with it.
    qint32* money = nullptr;
    TTmpStore store = TTmpStore::Invoice;
    // While it holds, the document is no longer the window's (issued for the screen that
    // opened the window, handed to it, or the opener's to keep): the window closes without
    // asking and leaves the document as it is.
    std::function<bool()> handedOver = {};
};

// A viewer's correction through a temporary copy of the stored document.
struct TCorrectionSetup {
    QWidget* number = nullptr;          // the number box: the focus when the window shows
    QAbstractButton* save = nullptr;    // on while the copy has unsaved changes
    qint32* copy = nullptr;             // the temporary copy (0: none)
    QString question = {};              // asked before closing with unsaved changes
    TMsgDlgType icon = mtConfirmation;
    std::function<bool()> saveNow = {}; // Yes to the question
    TTmpStore store = TTmpStore::Invoice;
};

// A total of the footer: the label (or read-only box) showing the temporary header's field
// (money grouped by thousands, "0" without a header; a count as a whole number), after
// `prefix`.
struct TTotalShown {
    QWidget* label = nullptr;
    QString field = {};
    bool count = false;
    QString prefix = {};
};

// A line command of the window's strip: its button, name and text, and what it runs.
struct TSection {
    QPushButton** button = nullptr;
    const char* name = "";
    QString text = {};
    std::function<void()> run = {};
    int stretch = 0;
};

class TDocumentWindow : public TQxForm {
    Q_OBJECT
public:
    // `who` names the window in the error log.
    TDocumentWindow(QWidget* parent, const QString& who);

    db::Query MsLines;                  // the lines the grid shows
    db::Query MsHeader;                 // the temporary header the totals come from (its parameter Id)
    TDocumentParty Party;               // the document's counter-party (ChooseDocumentParty)
    TGoodsLineEntry* Entry = nullptr;   // the goods-line entry (UseLineEntry)

    int LineCount() const;
    bool HasLine() const { return LineCount() > 0; }
    // The temporary header was read and has its row.
    bool HasHeader() const { return MsHeader.Active() && !MsHeader.IsEmpty(); }
    // A field of the temporary header read last (0 without it).
    Currency HeaderMoney(QStringView field) const;

    const TDocumentKind& DocKind() const { return *kind_; }

    bool HasUnsavedWork() const override;
    bool AskToClose() override;

    // MsHeader read again for the temporary document (a viewer's: its copy) and the footer's
    // totals shown.
    virtual void ReadTotals();
    // The footer's totals shown from MsHeader as it was read last, then TotalsShown.
    void ShowTotals();

protected:
    const QString who_;

    void SetDocumentKind(TDocKind kind) { kind_ = &DocumentKind(kind); }

    // The window's column of parts with the header grid as its first row (Root, Head);
    // what follows is added in turn.
    QGridLayout* StartLayout();
    QVBoxLayout* Root() const { return root_; }
    QGridLayout* Head() const { return head_; }
    QLabel* Caption(const QString& text);
    // The lines grid "TvKala" over MsLines, its layout kept under the window's name, added
    // to the root with the stretch.
    grid::GridView* LinesGrid(const QList<grid::GridColumn>& columns);
    // The same named `name`, its columns at least `minSection` wide, its saved layout put
    // back; not placed.
    grid::GridView* MakeLinesGrid(const char* name, const QList<grid::GridColumn>& columns, int minSection = 0);
    grid::GridView* Lines() const { return grid_; }
    // The strip of the window's line commands "cxHeader1": flat buttons that take no focus
    // (DocumentSection), in order from the leading edge, each running its command.
    QWidget* SectionStrip(const QList<TSection>& sections);
    // The warehouse box "cxLookupAnbar" over the company's warehouses (their stock control,
    // name and code), clearable when asked.
    ui::LookupBox* WarehouseBox(QWidget* parent, bool clearable);
    // The goods-line entry's warehouse is `box`'s choice: asked for by dropping the box
    // down, the goods list `list` opened for it when the entry needs it.
    void UseWarehouseBox(TGoodsLineEntry* entry, ui::LookupBox* box, db::Query& list);
    // The goods-line entry of the window (Entry) on `box` over the goods list `goods`, its
    // warehouse `warehouse`'s choice, its lines the temporary document's, the lines grid
    // its Up arrow's, the kind's goods choice: its dialog OpenLineDialog, after each write
    // LinesChanged.
    TGoodsLineEntry* UseLineEntry(QLineEdit* box, db::Query* goods, ui::LookupBox* warehouse);
    virtual bool OpenLineDialog(TLineDraft& draft);
    // After a line was written (its row, 0: none): the lines and totals read again (a money
    // document's lists every one).
    virtual void LinesChanged(double rowId);
    // After the footer's totals were shown: what the window shows beside them.
    virtual void TotalsShown() {}
    // F4 on the current line: the entry's edit, the list switched by `selectWarehouse`
    // (SwitchWarehouse when none is given).
    void EditCurrentLine(const std::function<void(const QString& a)>& selectWarehouse = {});
    // The line entry's goods list read afresh on the chosen warehouse, unnarrowed.
    virtual void OpenGoodsList();
    // The line entry's warehouse box set to `a` without its change signal, the goods list
    // opened on it.
    void SwitchWarehouse(const QString& a);
    // The issue, issue-and-print and back buttons (dxButton4, dxButton3, dxButton1
    // "بازگشت   Esc") as the window's button row.
    void IssueButtons(const QString& issue, QPushButton*& issueButton, const QString& print, QPushButton*& printButton,
                      QPushButton*& back);
    // The window's command buttons in a column, each taking the focus by Tab only, the rest
    // of the column empty.
    QVBoxLayout* CommandColumn(std::initializer_list<QPushButton*> buttons);
    // A label framed as the windows' panels, at least `minWidth` wide; an amount's is left
    // to right and aligned to its left.
    QLabel* PanelLabel(QWidget* parent, const char* name, int minWidth = 90, bool amount = false);
    // A total of the footer into `row`: its caption, then its panel (an amount's, at least
    // `minWidth` wide, with `stretch`), showing the header's `field` (none: the window shows
    // it itself).
    QLabel* AddTotal(QBoxLayout* row, const char* name, const QString& caption, const QString& field, int minWidth,
                     int stretch = 0);
    // The footer's totals besides those AddTotal made, and the header's parameters besides
    // its Id.
    void SetTotals(QList<TTotalShown> totals) { totals_ += std::move(totals); }
    void SetHeaderParams(TRecord params) { headerParams_ = std::move(params); }

    // A money document's lists, one for each kind of line the window shows.
    void SetMoneyLists(QList<TMoneyList> lists) { money_ = std::move(lists); }
    // The lists of `kinds` (every list when none is named) read again for the temporary
    // document (a viewer's: its copy), then the totals.
    void ReadMoneyLines(std::initializer_list<TMoneyLine> kinds = {});
    // The window's list of a kind (null: none).
    db::Query* MoneyList(TMoneyLine kind) const;
    // After `question`, the current line of `list` deleted from money document `id`; false
    // when the list has no line, the user said no or the delete failed (told).
    bool DeleteMoneyLine(qint32 id, db::Query& list, const QString& question);

    void SetKeys(QList<TDocumentKey> keys, TKeyOrder order = TKeyOrder::AfterBoxes);
    // Keys that count inside `w` only (the grid's F3 and F4); others go on as usual.
    void SetWidgetKeys(QWidget* w, QList<TDocumentKey> keys);
    void SetEnterSteps(QList<TEnterStep> steps);
    // Tab goes through the boxes in this order.
    void SetTabSteps(const QList<QWidget*>& boxes);
    // A wrong date is told with `message` when the focus leaves the box, which takes the
    // focus back. A window may watch several boxes, each with its message.
    void WatchDate(ui::SolarDateEdit* box, const QString& message, TDateCheck check = TDateCheck::Typed);
    void KeepTemporaryDocument(TTmpDocumentClosing closing) { tmp_ = std::move(closing); }
    void SetCorrection(TCorrectionSetup setup) { setup_ = std::move(setup); }
    const TCorrectionSetup& Correction() const { return setup_; }
    // The browsing keys of a viewer (Home, Page Down, Page Up, End: 0 to 3, see
    // BrowseStep), outside the line boxes other than the number box.
    void SetBrowse(QWidget* numberBox, std::function<void(int step)> browse);

    // The temporary document the window writes into: the one it composes, or the copy its
    // correction edits (0: none).
    qint32 TemporaryId() const { return tmp_.id ? *tmp_.id : setup_.copy ? *setup_.copy : 0; }
    // A new temporary document of the kind's store into the window's id (its lines and
    // totals closed); 0 after a database error (shown).
    qint32 StartTemporaryDocument();
    // The window moves to temporary document `id` (taken up already): the former one, when
    // empty, deleted, else released for the unfinished documents; the lines and totals
    // read.
    void ResumeTemporaryDocument(qint32 id);
    // The temporary document (and its money document) deleted and forgotten.
    void DropTemporaryDocument();

    // The number the kind proposes for a new document ("1" when there is none yet).
    QString ProposedNumber() const;
    // The document issue of the window's temporary document (who, owner, tempId set).
    TDocumentIssue DocumentIssue();

    // The counter-party picker on the kind's list (or `list`: 0 buyers, 1 sellers, 2 all)
    // under `heading` (empty: the kind's): the choice into Party and the labels; false when
    // the picker was cancelled. A choice of nothing suitable is told (kMsgPartyNoneSuitable).
    // The party's balance goes into the labels' balance (or to their balanceTo).
    bool ChooseDocumentParty(const TPartyLabels& labels, const QString& heading = {}, int list = -2);

    // MsLines read again for document `id` (its parameter TmpId), standing on the line
    // whose `rowField` is locateRow, or on the last line.
    void ReadLines(qint32 id, qint64 locateRow = 0, QStringView rowField = u"RowID");
    // The current line's `rowField` (0 without lines).
    double CurrentRow(QStringView rowField = u"RowID") const;
    // After `question`, the current line of MsLines (its `rowField`) deleted from temporary
    // document `id`; false when the user said no or the delete failed (told with failText).
    bool DeleteCurrentLine(qint32 id, const QString& question, QStringView rowField = u"RowID",
                           const QString& failText = kMsgDeleteFailed);
    // The temporary header deleted (its lines go with it) and forgotten.
    void DeleteTemporaryHeader();

    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct TWatchedDate {
        ui::SolarDateEdit* box = nullptr;
        QString message;
        TDateCheck check = TDateCheck::Typed;
    };
    bool lockKeepsNow() const;
    bool handedOver() const;
    bool correctionUnsaved() const;
    void checkDate(const TWatchedDate& d);
    void dropStored(qint32& id, TTmpStore store, qint32* money);
    const TDocumentKind* kind_ = &DocumentKind(TDocKind::Sale);
    bool closing_ = false;
    QVBoxLayout* root_ = nullptr;
    QGridLayout* head_ = nullptr;
    grid::GridView* grid_ = nullptr;
    db::Query* goods_ = nullptr;         // the line entry's goods list
    ui::LookupBox* warehouseBox_ = nullptr;
    QList<TDocumentKey> keys_;
    QList<TDocumentKey> firstKeys_;   // TKeyOrder::BeforeEveryBox
    QList<std::pair<QWidget*, QList<TDocumentKey>>> widgetKeys_;
    QList<TEnterStep> enter_;
    QWidget* numberBox_ = nullptr;
    std::function<void(int)> browse_;
    QList<TWatchedDate> dates_;
    TTmpDocumentClosing tmp_;
    TCorrectionSetup setup_;
    QList<TTotalShown> totals_;
    TRecord headerParams_;
    QList<TMoneyList> money_;
};

// The line dialog a window W opens (W::LineDialog()): empty, the window's own; a test puts
// another here.
template <class W>
struct TLineDialogHook {
    static std::function<bool(W&, TLineDraft&)>& LineDialog()
    {
        static std::function<bool(W&, TLineDraft&)> dialog;
        return dialog;
    }
};

// Runs the first row of `keys` that matches e; true when one ran.
bool RunDocumentKey(const QList<TDocumentKey>& keys, const QKeyEvent* e);
