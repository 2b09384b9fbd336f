#pragma once
// TDocumentWindow: what the warehouse document windows share (the consumption document, the
// goods transfer, the model and serial transfers, the viewers of a stored consumption
// document and of a stored receipt or dispatch note). A window declares its keys as a
// table (SetKeys: the window's own, SetWidgetKeys: those that count inside one box or
// grid), the boxes Enter moves through (SetEnterSteps), the date box checked when the
// focus leaves it (WatchDate), and, for a window composing a temporary document, that
// document and the question before losing it (KeepTemporaryDocument): the base then
// answers HasUnsavedWork and AskToClose and deletes or releases the temporary header when
// the window closes. The grid's lines are MsLines (ReadLines, LineCount, HasLine,
// DeleteCurrentLine).
//
//   SetKeys({{Qt::Key_Escape, TKeyMods::Any, [this] { CloseScreen(); }},
//            {Qt::Key_S, TKeyMods::Ctrl, [this] { IssueFz(false); }}});
//   SetEnterSteps({FocusOnEnter(EdTarikh, Ed_NuFactor), ...});
//
// A key runs the first row that matches it; a row whose `when` says no lets the later
// rows and the ordinary handling (Enter to the next box) have it. The viewers' browsing
// keys are SetBrowse.

#include "core/UBaseForm.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QList>
#include <QString>
#include <functional>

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
// others; OnlyCtrl or OnlyShift alone.
enum class TKeyMods { Any, None, Ctrl, Shift, OnlyCtrl, OnlyShift };
bool KeyModsMatch(TKeyMods mods, Qt::KeyboardModifiers m);

struct TDocumentKey {
    int key = 0;
    TKeyMods mods = TKeyMods::Any;
    std::function<void()> run;
    std::function<bool()> when = {};   // empty: always
};

// Whether a window's keys come after its boxes (a box that uses the key keeps it; what it
// leaves reaches the window) or before them (the window's shortcuts: the key is the
// window's in every box, even when no row's condition holds).
enum class TKeyOrder { AfterBoxes, BeforeBoxes };

// How a watched date box is checked when the focus leaves it: Typed, a date typed wrong is
// told at once; Required, an empty box is wrong too, told once the focus has settled, and
// not while the window closes, while a message asks or when the box was mended meanwhile.
enum class TDateCheck { Typed, Required };

// Enter (Return or the keypad's) in `from`, while `when` holds, runs `run`.
struct TEnterStep {
    QObject* from = nullptr;
    std::function<void()> run;
    std::function<bool()> when = {};
};
// Enter in `from` gives `to` the focus.
TEnterStep FocusOnEnter(QObject* from, QWidget* to, std::function<bool()> when = {});

// The temporary document a window composes, and how it asks before losing it.
struct TTmpDocumentClosing {
    qint32* id = nullptr;               // the window's temporary header
    QString question;                   // asked before closing with lines
    TMsgDlgType icon = mtConfirmation;
    // During the automatic lock the document stays for later, with or without lines (only
    // with lines when not lockKeepsEmpty), and the window closes without asking.
    bool lockKeeps = false;
    bool lockKeepsEmpty = true;
};

class TDocumentWindow : public TQxForm {
    Q_OBJECT
public:
    // `who` names the window in the error log.
    TDocumentWindow(QWidget* parent, const QString& who);

    db::Query MsLines;                  // the lines the grid shows

    int LineCount() const;
    bool HasLine() const { return LineCount() > 0; }

    bool HasUnsavedWork() const override;
    bool AskToClose() override;

protected:
    const QString who_;

    // The window's column of parts with the header grid as its first row (Root, Head);
    // what follows is added in turn.
    QGridLayout* StartLayout();
    QVBoxLayout* Root() const { return root_; }
    QGridLayout* Head() const { return head_; }
    QLabel* Caption(const QString& text);
    // The lines grid "TvKala" over MsLines, its layout kept under the window's name, added
    // to the root with the stretch.
    grid::GridView* LinesGrid(const QList<grid::GridColumn>& columns);
    // The goods-line entry's warehouse is `box`'s choice: asked for by dropping the box
    // down, the goods list `list` opened for it when the entry needs it.
    void UseWarehouseBox(TGoodsLineEntry* entry, ui::LookupBox* box, db::Query& list);
    // The issue, issue-and-print and back buttons (dxButton4, dxButton3, dxButton1
    // "بازگشت   Esc") as the window's button row.
    void IssueButtons(const QString& issue, QPushButton*& issueButton, const QString& print, QPushButton*& printButton,
                      QPushButton*& back);

    void SetKeys(QList<TDocumentKey> keys, TKeyOrder order = TKeyOrder::AfterBoxes);
    // Keys that count inside `w` only (the grid's F3 and F4); others go on as usual.
    void SetWidgetKeys(QWidget* w, QList<TDocumentKey> keys);
    void SetEnterSteps(QList<TEnterStep> steps);
    // A wrong date is told with `message` when the focus leaves the box, which takes the
    // focus back.
    void WatchDate(ui::SolarDateEdit* box, const QString& message, TDateCheck check = TDateCheck::Typed);
    void KeepTemporaryDocument(TTmpDocumentClosing closing) { tmp_ = std::move(closing); }
    // The browsing keys of a viewer (Home, Page Down, Page Up, End: 0 to 3, see
    // BrowseStep), outside the line boxes other than the number box.
    void SetBrowse(QWidget* numberBox, std::function<void(int step)> browse);

    // MsLines read again for document `id` (its parameter TmpId), standing on the line
    // whose `rowField` is locateRow, or on the last line.
    void ReadLines(qint32 id, qint64 locateRow = 0, QStringView rowField = u"RowID");
    // After `question`, the current line of MsLines (its `rowField`) deleted from temporary
    // document `id`; false when the user said no or the delete failed (told with failText).
    bool DeleteCurrentLine(qint32 id, const QString& question, QStringView rowField = u"RowID",
                           const QString& failText = kMsgDeleteFailed);
    // The temporary header deleted (its lines go with it) and forgotten.
    void DeleteTemporaryHeader();

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool lockKeepsNow() const;
    void checkDate();
    bool closing_ = false;
    QVBoxLayout* root_ = nullptr;
    QGridLayout* head_ = nullptr;
    QList<TDocumentKey> keys_;
    QList<std::pair<QWidget*, QList<TDocumentKey>>> widgetKeys_;
    QList<TEnterStep> enter_;
    QWidget* numberBox_ = nullptr;
    std::function<void(int)> browse_;
    ui::SolarDateEdit* date_ = nullptr;
    QString dateMessage_;
    TDateCheck dateCheck_ = TDateCheck::Typed;
    TTmpDocumentClosing tmp_;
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
