/*
 * Gives warehouse document windows their common layout, key handling, line reading and closing
 * rules. Keys arrive by separate routes: eventFilter sees them inside watched widgets,
 * keyPressEvent takes what the boxes leave, and shortcuts made by SetKeys run ahead of the boxes.
 * A window composing a temporary document hands over a pointer to its id, which AskToClose and
 * closeEvent share; 0 there means no document is held. StartLayout must run before LinesGrid and
 * IssueButtons, which add to the root layout it creates.
 */
#include "warehouse/documents/UDocumentWindow.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/URecord.h"
#include "core/UTemporaryHold.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/documents/UDocumentPieces.h"
#include "warehouse/documents/UGoodsLineEntry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

bool KeyModsMatch(TKeyMods mods, Qt::KeyboardModifiers m)
{
    // Other modifiers are dropped first, so a key from the numeric keypad, which carries
    // KeypadModifier, can still match None.
    m &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    switch (mods) {
    case TKeyMods::Any: return true;
    case TKeyMods::None: return m == Qt::NoModifier;
    case TKeyMods::Ctrl: return m & Qt::ControlModifier;
    case TKeyMods::Shift: return m & Qt::ShiftModifier;
    case TKeyMods::OnlyCtrl: return m == Qt::ControlModifier;
    case TKeyMods::OnlyShift: return m == Qt::ShiftModifier;
    }
    return false;
}

bool RunDocumentKey(const QList<TDocumentKey>& keys, const QKeyEvent* e)
{
    for (const TDocumentKey& k : keys)
        if (k.key == e->key() && KeyModsMatch(k.mods, e->modifiers()) && (!k.when || k.when())) {
            k.run();
            return true;
        }
    return false;
}

TEnterStep FocusOnEnter(QObject* from, QWidget* to, std::function<bool()> when)
{
    return {from, [to] { to->setFocus(); }, std::move(when)};
}

TDocumentWindow::TDocumentWindow(QWidget* parent, const QString& who) : TQxForm(parent), who_(who)
{
    setLayoutDirection(Qt::RightToLeft);
    MsLines.SetConnection(&FDM1->MSConnection1);
}

QGridLayout* TDocumentWindow::StartLayout()
{
    root_ = new QVBoxLayout(this);
    head_ = new QGridLayout;
    root_->addLayout(head_);
    return head_;
}

QLabel* TDocumentWindow::Caption(const QString& text) { return new QLabel(text, this); }

grid::GridView* TDocumentWindow::LinesGrid(const QList<grid::GridColumn>& columns)
{
    auto* g = ui::Named(new grid::GridView(this), "TvKala");
    g->SetColumns(columns);
    g->SetDataSet(&MsLines);
    g->SetLayoutName(objectName(), QStringLiteral("TvKala"));
    root_->addWidget(g, 1);
    return g;
}

void TDocumentWindow::IssueButtons(const QString& issue, QPushButton*& issueButton, const QString& print,
                                   QPushButton*& printButton, QPushButton*& back)
{
    issueButton = ui::Named(new QPushButton(issue, this), "dxButton4");
    printButton = ui::Named(new QPushButton(print, this), "dxButton3");
    back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    AddButtonRow(root_, {issueButton, printButton, back});
}

void TDocumentWindow::UseWarehouseBox(TGoodsLineEntry* entry, ui::LookupBox* box, db::Query& list)
{
    const auto chosen = [box] { return box->HasChoice() ? box->KeyValue().toString() : QString(); };
    entry->warehouse = chosen;
    entry->askWarehouse = [box] {
        box->setFocus();
        box->DropDown();
    };
    // `list` is kept by reference and used after this call has returned, so it has to outlive the
    // entry.
    entry->reopenList = [this, chosen, &list] {
        const QString a = chosen();
        TryDatabase(who_, {}, [&] { FDM1->EnsureKalaList(list, a); });
    };
}

int TDocumentWindow::LineCount() const { return MsLines.Active() ? MsLines.RecordCount() : 0; }

void TDocumentWindow::SetKeys(QList<TDocumentKey> keys, TKeyOrder order)
{
    if (order == TKeyOrder::AfterBoxes) {
        keys_ = std::move(keys);
        return;
    }
    // One shortcut for each key and modifiers a row takes; it runs the first row that
    // takes them and whose condition holds.
    constexpr Qt::KeyboardModifiers kCombos[] = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
        Qt::ShiftModifier | Qt::ControlModifier, Qt::ShiftModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    auto rows = std::make_shared<const QList<TDocumentKey>>(std::move(keys));
    QList<QKeySequence> made;
    // TKeyMods::Ctrl, for example, matches four of the eight combinations and makes four
    // shortcuts. `made` keeps a sequence to one shortcut, because Qt reports two with the same
    // sequence as ambiguous instead of activating one; the lambda walks the rows in order to
    // choose. The shared_ptr keeps the rows alive as long as the shortcuts use them.
    for (const TDocumentKey& k : *rows)
        for (const Qt::KeyboardModifiers m : kCombos) {
            const QKeySequence seq(QKeyCombination(m, Qt::Key(k.key)));
            if (!KeyModsMatch(k.mods, m) || made.contains(seq))
                continue;
            made.append(seq);
            auto* s = new QShortcut(seq, this);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            connect(s, &QShortcut::activated, this, [rows, key = k.key, m] {
                for (const TDocumentKey& r : *rows)
                    if (r.key == key && KeyModsMatch(r.mods, m) && (!r.when || r.when())) {
                        r.run();
                        return;
                    }
            });
        }
}

void TDocumentWindow::SetWidgetKeys(QWidget* w, QList<TDocumentKey> keys)
{
    // Installing the filter again on a widget that already has it does not double it; Qt keeps a
    // single entry.
    w->installEventFilter(this);
    widgetKeys_.append({w, std::move(keys)});
}

void TDocumentWindow::SetEnterSteps(QList<TEnterStep> steps)
{
    for (const TEnterStep& s : steps)
        s.from->installEventFilter(this);
    enter_ = std::move(steps);
}

void TDocumentWindow::WatchDate(ui::SolarDateEdit* box, const QString& message, TDateCheck check)
{
    // A window watches one date box: a second call replaces the first in checkDate.
    date_ = box;
    dateMessage_ = message;
    dateCheck_ = check;
    box->installEventFilter(this);
}

void TDocumentWindow::checkDate()
{
    if (dateCheck_ == TDateCheck::Typed) {
        if (!date_->Date().isEmpty() && !date_->IsValid()) {
            ShowMsg(dateMessage_);
            // The focus change is still under way here, so the return to the box is queued until
            // it is over.
            QMetaObject::invokeMethod(date_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
        return;
    }
    const auto wrong = [this] { return !IsValidFarsiDate(date_->text().trimmed()); };
    if (closing_ || !isVisible() || !wrong())
        return;
    // The focus went to a message box: the date is told when that is answered, if at all.
    if (QWidget* asking = ui::DialogParent(); asking && asking->inherits("TMsgDlgForm"))
        return;
    // Waiting one turn of the event loop lets the focus settle. The date and closing_ are then
    // tested again, since either may have changed meanwhile.
    QTimer::singleShot(0, this, [this, wrong] {
        if (closing_ || !wrong())
            return;
        ShowMsg(dateMessage_);
        date_->setFocus();
    });
}

void TDocumentWindow::ReadLines(qint32 id, qint64 locateRow, QStringView rowField)
{
    TryDatabase(who_, {}, [&] {
        MsLines.Close();
        BindParams(MsLines, {{"TmpId", qint64(id)}});
        MsLines.Open();
        if (locateRow)
            MsLines.Locate(rowField, QVariant::fromValue(locateRow));
        else
            MsLines.Last();
    });
}

bool TDocumentWindow::DeleteCurrentLine(qint32 id, const QString& question, QStringView rowField, const QString& failText)
{
    if (!HasLine() || !AskYesNo(question))
        return false;
    const double row = MsLines.FieldByName(rowField).AsFloat();
    // MsLines still holds the deleted line after this; the caller reads the lines again, as
    // TFEditFz::DeleteLine does through refreshCopy.
    return TryDatabase(who_, failText, [&] { tmpdoc::DeleteLine(id, row); });
}

void TDocumentWindow::DeleteTemporaryHeader()
{
    if (!tmp_.id)
        return;
    // The id is zeroed whatever the delete returned, so closeEvent does not take up the same
    // document again.
    DeleteTemporaryDocument(*tmp_.id, who_, kMsgDeleteFailed);
    *tmp_.id = 0;
}

bool TDocumentWindow::lockKeepsNow() const { return tmp_.lockKeeps && LockState().AutoLock; }

bool TDocumentWindow::HasUnsavedWork() const { return tmp_.id && LineCount() > 0 && !lockKeepsNow(); }

bool TDocumentWindow::AskToClose()
{
    if (!tmp_.id)
        return true;
    // Only Yes leaves the document; No, and the question closed without an answer, keep it.
    if (AskMsg(tmp_.question, tmp_.icon, {mbYes, mbNo}) != mrYes) {
        LockState().CanBeLock = false;
        return false;
    }
    MsLines.Close();
    DeleteTemporaryHeader();
    return true;
}

void TDocumentWindow::closeEvent(QCloseEvent* e)
{
    // The date is not checked while the window closes (or asks whether it may).
    closing_ = true;
    TQxForm::closeEvent(e);
    // closing_ stays set only when the close was accepted, so a window that remains open checks
    // its date again.
    closing_ = e->isAccepted();
    if (!e->isAccepted() || !tmp_.id || !*tmp_.id)
        return;
    // An empty document goes; one kept for the automatic lock stays.
    const bool kept = lockKeepsNow() && (tmp_.lockKeepsEmpty || LineCount() > 0);
    // Without the automatic lock an empty document is deleted here. Under a lock that keeps
    // documents, one with 3 lines stays, and an empty one stays only when lockKeepsEmpty is set.
    // These tests count lines, so MsLines must be closed after them: LineCount gives 0 for a
    // closed query.
    if (!kept && !HasUnsavedWork())
        DeleteTemporaryHeader();
    MsLines.Close();
    // A document kept for later is no longer this window's.
    if (*tmp_.id)
        ReleaseTemporaryDocument(TTempDocKind::Invoice, *tmp_.id, who_);
}

void TDocumentWindow::SetBrowse(QWidget* numberBox, std::function<void(int)> browse)
{
    numberBox_ = numberBox;
    browse_ = std::move(browse);
}

void TDocumentWindow::keyPressEvent(QKeyEvent* e)
{
    // Browsing comes before the key table, so a row for one of its keys does not run while
    // BrowseStep claims that key.
    if (browse_)
        if (const int step = BrowseStep(e->key(), focusWidget(), numberBox_); step >= 0) {
            browse_(step);
            return;
        }
    if (!RunDocumentKey(keys_, e))
        TQxForm::keyPressEvent(e);
}

bool TDocumentWindow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && o == date_ && date_) {
        checkDate();
        // Returning false lets the box finish its own handling of the lost focus.
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys bound to the widget go before the Enter steps, so a Return row given to SetWidgetKeys
    // wins over a step from the same box.
    for (const auto& [w, keys] : widgetKeys_)
        if (w == o && RunDocumentKey(keys, k))
            return true;
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    for (const TEnterStep& s : enter_)
        if (s.from == o && (!s.when || s.when())) {
            s.run();
            return true;
        }
    return false;
}
