/*
 * Forms the common base of the document windows: it builds their layout, reads lines and totals,
 * and looks after the temporary document from its start to its release or deletion. The window's
 * kind (kind_) selects the store, the numbering and whether lines come from MsLines or from the
 * money lists. After a change of lines, LinesChanged rereads them and then the totals. Keys pass
 * through event filters, shortcuts or keyPressEvent, depending on how they were registered.
 * Closing asks about unsaved work first and cleans up the database only after the close is
 * accepted. An id of 0 means that the window holds no temporary document.
 */
#include "documents/UDocumentWindow.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTemporaryHold.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The temporary documents the window lets go of: a temporary invoice with the money
// document taken with it (0: none) in one statement; a temporary service invoice.
const TOperation kDropTmpInvoice{
    .statement = QStringLiteral("WITH money AS (DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = :Money) "
                                "DELETE FROM dbo.TmpHFactor WHERE Id = :Id"),
    .args = {"Money", "Id"},
    .error = kMsgDeleteFailed,
};
// For a money document that goes without its invoice, as when the invoice is kept for later and
// its money document is not.
const TOperation kDropTmpMoney{
    .statement = QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = :Id"),
    .args = {"Id"},
    .error = kMsgDeleteFailed,
};
const TOperation kDropTmpService{
    .statement = QStringLiteral("DELETE FROM dbo.TmpH_FS WHERE FS_Id = :Id"),
    .args = {"Id"},
    .error = kMsgDeleteFailed,
};
// A line of a temporary money document.
const TOperation kDropMoneyLine{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_SysNo = :V_SysNo AND V_Id = :Id"),
    .args = {"V_SysNo", "Id"},
    .changes = {QStringLiteral("TmpDVajh")},
};
// A temporary invoice left behind when the window takes up another: gone when it has no
// line.
const TOperation kDropTmpInvoiceIfEmpty{
    .statement = QStringLiteral("DELETE FROM dbo.TmpHFactor h WHERE h.Id = :Id AND NOT EXISTS "
                                "(SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = h.Id)"),
    .args = {"Id"},
    .error = kMsgDeleteFailed,
};

bool isEnter(const QKeyEvent* k)
{
    // The keypad's Enter carries KeypadModifier and is accepted; with Shift, Ctrl or Alt held,
    // neither key counts as a plain Enter.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

// The enum's numeric value is what the queries receive as Kind, so renumbering TMoneyLine would
// change which stored lines are read.
QString MoneyLineCode(TMoneyLine kind) { return QString::number(int(kind)); }

bool KeyModsMatch(TKeyMods mods, Qt::KeyboardModifiers m) { return KeyModsMatch(mods, m, {}); }

// Exact compares the keypad modifier too, while the other modes ignore it. Ctrl+Shift satisfies
// both Ctrl and Shift but neither OnlyCtrl nor OnlyShift, as those two allow no second modifier.
bool KeyModsMatch(TKeyMods mods, Qt::KeyboardModifiers m, Qt::KeyboardModifiers exact)
{
    if (mods == TKeyMods::Exact)
        return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier)) == exact;
    m &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    switch (mods) {
    case TKeyMods::Any: return true;
    case TKeyMods::None: return m == Qt::NoModifier;
    case TKeyMods::Ctrl: return m & Qt::ControlModifier;
    case TKeyMods::Shift: return m & Qt::ShiftModifier;
    case TKeyMods::OnlyCtrl: return m == Qt::ControlModifier;
    case TKeyMods::OnlyShift: return m == Qt::ShiftModifier;
    case TKeyMods::Exact: break;
    }
    return false;
}

TDocumentKey DocumentShortcut(QKeyCombination combination, std::function<void()> run, std::function<bool()> when)
{
    // Filled by position, so the order must stay that of TDocumentKey's fields.
    return {int(combination.key()), TKeyMods::Exact, std::move(run), std::move(when), combination.keyboardModifiers()};
}

// The first row that fits wins. A row whose condition fails is passed over, so several rows may
// share a key with different conditions; put the more specific one first.
bool RunDocumentKey(const QList<TDocumentKey>& keys, const QKeyEvent* e)
{
    for (const TDocumentKey& k : keys)
        if (k.key == e->key() && KeyModsMatch(k.mods, e->modifiers(), k.exact) && (!k.when || k.when())) {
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
    // Both queries take the shared connection here, so FDM1 must exist before a document window is
    // created.
    MsLines.SetConnection(&FDM1->MSConnection1);
    MsHeader.SetConnection(&FDM1->MSConnection1);
}

// Call this before LinesGrid or IssueButtons, which add to the root layout made here.
QGridLayout* TDocumentWindow::StartLayout()
{
    root_ = new QVBoxLayout(this);
    head_ = new QGridLayout;
    root_->addLayout(head_);
    return head_;
}

QLabel* TDocumentWindow::Caption(const QString& text) { return new QLabel(text, this); }

grid::GridView* TDocumentWindow::MakeLinesGrid(const char* name, const QList<grid::GridColumn>& columns, int minSection)
{
    auto* g = ui::Named(new grid::GridView(this), name);
    if (minSection > 0)
        g->horizontalHeader()->setMinimumSectionSize(minSection);
    g->SetColumns(columns);
    g->SetDataSet(&MsLines);
    // The layout name uses the window's objectName, so the window must be named before its grid is
    // made.
    g->SetLayoutName(objectName(), QString::fromLatin1(name));
    // Kept for UseLineEntry, which hands it to the line entry; a later grid replaces it.
    grid_ = g;
    return g;
}

grid::GridView* TDocumentWindow::LinesGrid(const QList<grid::GridColumn>& columns)
{
    grid::GridView* g = MakeLinesGrid("TvKala", columns);
    root_->addWidget(g, 1);
    return g;
}

QWidget* TDocumentWindow::SectionStrip(const QList<TSection>& sections)
{
    auto* strip = ui::Named(new QWidget(this), "cxHeader1");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    for (const TSection& s : sections) {
        QPushButton* b = DocumentSection(strip, s.text, s.name);
        // The caller's pointer is filled in so that it can reach the button later; a section
        // without one is just shown.
        if (s.button)
            *s.button = b;
        if (s.run)
            connect(b, &QPushButton::clicked, this, s.run);
        row->addWidget(b, s.stretch);
    }
    return strip;
}

ui::LookupBox* TDocumentWindow::WarehouseBox(QWidget* parent, bool clearable)
{
    auto* box = ui::Named(new ui::LookupBox(parent), "cxLookupAnbar");
    if (clearable)
        box->SetClearable(true);
    box->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                       {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                        {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                        {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    return box;
}

// Creates, places and hands back the buttons through the references; connecting them is left to
// the caller.
void TDocumentWindow::IssueButtons(const QString& issue, QPushButton*& issueButton, const QString& print,
                                   QPushButton*& printButton, QPushButton*& back)
{
    issueButton = ui::Named(new QPushButton(issue, this), "dxButton4");
    printButton = ui::Named(new QPushButton(print, this), "dxButton3");
    back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    AddButtonRow(root_, {issueButton, printButton, back});
}

QVBoxLayout* TDocumentWindow::CommandColumn(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons) {
        // Reachable by Tab but not by click, so pressing a command with the mouse does not take
        // the focus from the box in use.
        b->setFocusPolicy(Qt::TabFocus);
        column->addWidget(b);
    }
    column->addStretch(1);
    return column;
}

QLabel* TDocumentWindow::PanelLabel(QWidget* parent, const char* name, int minWidth, bool amount)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(minWidth);
    if (amount) {
        // Amounts read left to right even though the window runs right to left; AlignAbsolute
        // keeps the left alignment from being mirrored.
        l->setLayoutDirection(Qt::LeftToRight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    }
    return l;
}

QLabel* TDocumentWindow::AddTotal(QBoxLayout* row, const char* name, const QString& caption, const QString& field,
                                  int minWidth, int stretch)
{
    row->addWidget(new QLabel(caption, this));
    QLabel* l = PanelLabel(this, name, minWidth, true);
    row->addWidget(l, stretch);
    // A total with a field is refreshed by ShowTotals. With an empty field, the caller keeps the
    // returned label and fills it itself.
    if (!field.isEmpty())
        totals_.append({l, field});
    return l;
}

Currency TDocumentWindow::HeaderMoney(QStringView field) const
{
    return HasHeader() ? MsHeader.FieldByName(field).AsCurrency() : Currency();
}

void TDocumentWindow::ReadTotals()
{
    TryDatabase(who_, {}, [&] {
        MsHeader.Close();
        // Works on a copy, so the window's fixed parameters stay as they are while Id follows the
        // current document.
        TRecord params = headerParams_;
        params.Set(QStringLiteral("Id"), TemporaryId());
        BindParams(MsHeader, params);
        MsHeader.Open();
    });
    // Runs whether or not the read succeeded, so the labels are rewritten in both cases.
    ShowTotals();
}

void TDocumentWindow::ShowTotals()
{
    for (const TTotalShown& t : std::as_const(totals_)) {
        QString text;
        if (t.count)
            text = QString::number(HasHeader() ? MsHeader.FieldByName(t.field).AsInteger() : 0);
        else
            text = HasHeader() ? CurrToGroupedStr(MsHeader.FieldByName(t.field).AsCurrency()) : QStringLiteral("0");
        // Set through the property, so that the widget needs a text property and not a particular
        // class.
        t.label->setProperty("text", t.prefix + text);
    }
    // Comes after the labels are written, so whatever it does can build on the new figures.
    TotalsShown();
}

// An empty list of kinds rereads every money list, otherwise just those named. The totals are
// reread in either case, since they depend on the lines.
void TDocumentWindow::ReadMoneyLines(std::initializer_list<TMoneyLine> kinds)
{
    const qint32 id = TemporaryId();
    TryDatabase(who_, {}, [&] {
        for (const TMoneyList& l : std::as_const(money_)) {
            if (kinds.size() && std::find(kinds.begin(), kinds.end(), l.kind) == kinds.end())
                continue;
            l.lines->Close();
            BindParams(*l.lines, {{QStringLiteral("Id"), id}, {QStringLiteral("Kind"), MoneyLineCode(l.kind)}});
            l.lines->Open();
            // A list marked first stays on its opening row; the others move to their last.
            if (!l.first)
                l.lines->Last();
        }
    });
    ReadTotals();
}

db::Query* TDocumentWindow::MoneyList(TMoneyLine kind) const
{
    for (const TMoneyList& l : money_)
        if (l.kind == kind)
            return l.lines;
    // A kind this window has no list for gives null, so callers must be ready for that.
    return nullptr;
}

// Deletes the list's current line after the question is answered with yes. False covers an empty
// list, a refusal and a failed delete alike. The list is not reread here; that is the caller's
// step after true.
bool TDocumentWindow::DeleteMoneyLine(qint32 id, db::Query& list, const QString& question)
{
    if (!list.Active() || list.IsEmpty() || !AskYesNo(question))
        return false;
    // The line is matched by its number and its document together, so a line of another document
    // is not touched.
    return RunOperation(kDropMoneyLine, {{QStringLiteral("V_SysNo"), list.FieldByName(u"V_SysNo").AsLargeInt()},
                                         {QStringLiteral("Id"), id}},
                        who_)
        .Ok();
}

// The entry keeps the box pointer and a reference to the list inside its callbacks, so both must
// live as long as the entry may call them. Without a choice the warehouse is an empty string.
void TDocumentWindow::UseWarehouseBox(TGoodsLineEntry* entry, ui::LookupBox* box, db::Query& list)
{
    const auto chosen = [box] { return box->HasChoice() ? box->KeyValue().toString() : QString(); };
    entry->warehouse = chosen;
    entry->askWarehouse = [box] {
        box->setFocus();
        box->DropDown();
    };
    entry->reopenList = [this, chosen, &list] {
        const QString a = chosen();
        TryDatabase(who_, {}, [&] { FDM1->EnsureKalaList(list, a); });
    };
}

// Call it after the grid has been made, because grid_ is copied at this moment. The temporary id
// is instead asked for through a callback each time, as resuming another document changes it.
TGoodsLineEntry* TDocumentWindow::UseLineEntry(QLineEdit* box, db::Query* goods, ui::LookupBox* warehouse)
{
    Entry = new TGoodsLineEntry(this, box, goods);
    goods_ = goods;
    warehouseBox_ = warehouse;
    Entry->grid = grid_;
    Entry->searchKind = kind_->search;
    Entry->tempId = [this] { return TemporaryId(); };
    UseWarehouseBox(Entry, warehouse, *goods);
    Entry->lineDialog = [this](TLineDraft& d) { return OpenLineDialog(d); };
    Entry->linesChanged = [this](double row) { LinesChanged(row); };
    return Entry;
}

// The plain window has no line dialog and so reports that no line was taken.
bool TDocumentWindow::OpenLineDialog(TLineDraft&) { return false; }

void TDocumentWindow::LinesChanged(double rowId)
{
    // ReadMoneyLines ends by reading the totals, so the money branch returns without doing it
    // again.
    if (kind_->lines == TLineKind::Money) {
        ReadMoneyLines();
        return;
    }
    // Row 0 is not looked up: ReadLines goes to the last line instead.
    ReadLines(TemporaryId(), qint64(rowId));
    ReadTotals();
}

void TDocumentWindow::EditCurrentLine(const std::function<void(const QString& a)>& selectWarehouse)
{
    // Unless the caller supplies its own way to select a warehouse, editing a line switches this
    // window's box and goods list to the line's warehouse.
    if (HasLine() && Entry)
        Entry->EditLine(CurrentRow(), selectWarehouse ? selectWarehouse : [this](const QString& a) { SwitchWarehouse(a); });
}

void TDocumentWindow::OpenGoodsList()
{
    if (!goods_ || !warehouseBox_)
        return;
    const QString a = warehouseBox_->KeyValue().toString();
    TryDatabase(who_, {}, [&] { FDM1->OpenKalaList(*goods_, a); });
}

void TDocumentWindow::SwitchWarehouse(const QString& a)
{
    if (!warehouseBox_)
        return;
    {
        // The box's signals are held back while its value is set, so handlers of its change do not
        // run as for a user's choice; the goods list is then opened once, explicitly.
        const QSignalBlocker quiet(warehouseBox_);
        warehouseBox_->SetKeyValue(a);
    }
    OpenGoodsList();
}

// Money documents add up their lists: open lists of 2, 0 and 3 rows give 5. A closed query counts
// as no lines, so ask before closing MsLines.
int TDocumentWindow::LineCount() const
{
    if (kind_->lines != TLineKind::Money)
        return MsLines.Active() ? MsLines.RecordCount() : 0;
    int n = 0;
    for (const TMoneyList& l : money_)
        n += l.lines->Active() ? l.lines->RecordCount() : 0;
    return n;
}

double TDocumentWindow::CurrentRow(QStringView rowField) const
{
    return HasLine() ? MsLines.FieldByName(rowField).AsFloat() : 0;
}

// AfterBoxes keys get what the focused box leaves unhandled, BeforeEveryBox keys are seen before
// the box, and any other order makes shortcuts. The first two replace their earlier set, while
// shortcuts add to those already made.
void TDocumentWindow::SetKeys(QList<TDocumentKey> keys, TKeyOrder order)
{
    if (order == TKeyOrder::AfterBoxes) {
        keys_ = std::move(keys);
        return;
    }
    if (order == TKeyOrder::BeforeEveryBox) {
        firstKeys_ = std::move(keys);
        // Filters go on the children that exist now, so call this once the window's widgets are
        // built.
        for (QWidget* w : findChildren<QWidget*>())
            w->installEventFilter(this);
        return;
    }
    // One shortcut for each key and modifiers a row takes; it runs the first row that
    // takes them and whose condition holds.
    constexpr Qt::KeyboardModifiers kCombos[] = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
        Qt::ShiftModifier | Qt::ControlModifier, Qt::ShiftModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    // Shared by all the shortcut handlers, which outlive this call.
    auto rows = std::make_shared<const QList<TDocumentKey>>(std::move(keys));
    QList<QKeySequence> made;
    for (const TDocumentKey& k : *rows) {
        // A None row takes a single combination and Any takes all eight. Ctrl takes four: alone,
        // with Shift, with Alt, and with both.
        QList<Qt::KeyboardModifiers> takes;
        if (k.mods == TKeyMods::Exact)
            takes = {k.exact};
        else
            for (const Qt::KeyboardModifiers m : kCombos)
                if (KeyModsMatch(k.mods, m))
                    takes.append(m);
        for (const Qt::KeyboardModifiers m : std::as_const(takes)) {
            const QKeySequence seq(QKeyCombination(m, Qt::Key(k.key)));
            // Two shortcuts with the same sequence would be ambiguous to Qt, and activated would
            // not be sent. One is made, and its handler chooses among the rows.
            if (made.contains(seq))
                continue;
            made.append(seq);
            auto* s = new QShortcut(seq, this);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            connect(s, &QShortcut::activated, this, [rows, key = k.key, m] {
                for (const TDocumentKey& r : *rows)
                    if (r.key == key && KeyModsMatch(r.mods, m, r.exact) && (!r.when || r.when())) {
                        r.run();
                        return;
                    }
            });
        }
    }
}

// These keys are tried when the widget itself has the focus, after the first keys and before the
// Enter steps.
void TDocumentWindow::SetWidgetKeys(QWidget* w, QList<TDocumentKey> keys)
{
    w->installEventFilter(this);
    widgetKeys_.append({w, std::move(keys)});
}

void TDocumentWindow::SetEnterSteps(QList<TEnterStep> steps)
{
    for (const TEnterStep& s : steps)
        s.from->installEventFilter(this);
    // Steps accumulate over several calls, and for one box the earliest step whose condition holds
    // is run.
    enter_ += std::move(steps);
}

void TDocumentWindow::SetTabSteps(const QList<QWidget*>& boxes)
{
    // Chains neighbours: boxes a, b, c set a to b and then b to c. Lists of one box or none do
    // nothing.
    for (qsizetype i = 1; i < boxes.size(); ++i)
        setTabOrder(boxes[i - 1], boxes[i]);
}

void TDocumentWindow::WatchDate(ui::SolarDateEdit* box, const QString& message, TDateCheck check)
{
    dates_.append({box, message, check});
    box->installEventFilter(this);
}

// Typed tells a wrong date at once and lets an empty one pass. The other check is put off to the
// event loop and is skipped while the window is closing or hidden.
void TDocumentWindow::checkDate(const TWatchedDate& d)
{
    ui::SolarDateEdit* box = d.box;
    if (d.check == TDateCheck::Typed) {
        if (!box->Date().isEmpty() && !box->IsValid()) {
            ShowMsg(d.message);
            // Queued because the focus is still on its way to another widget; setting it directly
            // here could be undone by that move.
            QMetaObject::invokeMethod(box, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
        return;
    }
    const auto wrong = [box] { return !IsValidFarsiDate(box->text().trimmed()); };
    if (closing_ || !isVisible() || !wrong())
        return;
    // The focus went to a message box: the date is told when that is answered, if at all.
    if (QWidget* asking = ui::DialogParent(); asking && asking->inherits("TMsgDlgForm"))
        return;
    QTimer::singleShot(0, this, [this, wrong, box, message = d.message] {
        // Asked again, since by now the window may have begun to close or the text may have been
        // corrected.
        if (closing_ || !wrong())
            return;
        ShowMsg(message);
        box->setFocus();
    });
}

// Rereads the lines of document id and puts the cursor on locateRow, or on the last line when that
// is 0. The query is closed before its parameter is bound.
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
    // The row id is taken from the current record after the question and before the delete. True
    // means deleted but not reread; the caller refreshes the lines.
    const double row = MsLines.FieldByName(rowField).AsFloat();
    return TryDatabase(who_, failText, [&] { tmpdoc::DeleteLine(id, row); });
}

// Creates a new temporary document and stores its id where the window keeps it. A database error
// leaves 0 in both that place and the result. A document held before is not deleted here, so it
// has to be dealt with beforehand.
qint32 TDocumentWindow::StartTemporaryDocument()
{
    MsLines.Close();
    MsHeader.Close();
    qint32 id = 0;
    TryDatabase(who_, kMsgIssueDatabaseError, [&] {
        if (kind_->store == TTmpStore::Service) {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("NewHeadTemp;1"));
            BindParams(sp, {{QStringLiteral("KindofTmp"), 5}, {QStringLiteral("TypeTemp"), kind_->storedKind.toInt()}});
            sp.ExecProc();
            id = sp.ReturnValue().toInt();
        } else {
            id = FunctionValue(FDM1->MSConnection1, kind_->newTemporary).toInt();
        }
    });
    if (tmp_.id)
        *tmp_.id = id;
    return id;
}

// Takes up another temporary invoice. With the id already held, this is a plain reread; otherwise
// the old document is first deleted if it has no lines and then released, before the new id takes
// its place.
void TDocumentWindow::ResumeTemporaryDocument(qint32 id)
{
    const qint32 old = TemporaryId();
    if (old > 0 && old != id) {
        // Empty, it goes; with lines, it is let go to the unfinished documents' list.
        RunOperation(kDropTmpInvoiceIfEmpty, {{QStringLiteral("Id"), old}}, who_);
        ReleaseTemporaryDocument(TTempDocKind::Invoice, old, who_);
    }
    if (tmp_.id)
        *tmp_.id = id;
    ReadLines(id);
    ReadTotals();
}

// Deletes a temporary document from the table of its store. The id is passed by reference and set
// to 0, so a second call does nothing; money matters only for an invoice, where null sends 0.
void TDocumentWindow::dropStored(qint32& id, TTmpStore store, qint32* money)
{
    if (id <= 0)
        return;
    if (store == TTmpStore::Service)
        RunOperation(kDropTmpService, {{QStringLiteral("Id"), id}}, who_);
    else if (store == TTmpStore::Money)
        RunOperation(kDropTmpMoney, {{QStringLiteral("Id"), id}}, who_);
    else
        RunOperation(kDropTmpInvoice, {{QStringLiteral("Id"), id}, {QStringLiteral("Money"), money ? *money : 0}}, who_);
    id = 0;
}

void TDocumentWindow::DropTemporaryDocument()
{
    if (!tmp_.id)
        return;
    MsLines.Close();
    dropStored(*tmp_.id, tmp_.store, tmp_.money);
    // The invoice's statement takes the money document along, so its id must not remain as if it
    // were still held.
    if (tmp_.money)
        *tmp_.money = 0;
}

// Goes through the header deletion procedure, unlike DropTemporaryDocument with its direct
// statements, and leaves the money document's id alone.
void TDocumentWindow::DeleteTemporaryHeader()
{
    if (!tmp_.id)
        return;
    DeleteTemporaryDocument(*tmp_.id, who_, kMsgDeleteFailed);
    *tmp_.id = 0;
}

QString TDocumentWindow::ProposedNumber() const
{
    // Stays 1 when the kind has no numbering or when a draft or service number cannot be read.
    // With MaxPlusOne, a highest number of 41 proposes 42 and an empty table proposes 1.
    qint64 n = 1;
    switch (kind_->numbering) {
    case TDocNumbering::MaxPlusOne:
        // In bigint: after a document numbered at the series' bound the next number is
        // proposed (and refused by the issue), not an overflow.
        n = ProposeDocumentNumber(db::SqlText("select (coalesce(Max(") + db::SqlText::Identifier(kind_->numberColumn) +
                                      db::SqlText("),0)::bigint+1) As NewNum From ") + db::SqlText::Identifier(kind_->numberTable),
                                  who_);
        break;
    case TDocNumbering::DraftNumber:
        TryDatabase(who_, {}, [&] {
            n = FunctionValue(FDM1->MSConnection1, QStringLiteral("NextDraftNumber"),
                              {{QStringLiteral("D_Kind"), kind_->storedKind}, {QStringLiteral("D_Type"), kind_->storedType}})
                    .toLongLong();
        });
        break;
    case TDocNumbering::ServiceNumber:
        TryDatabase(who_, {}, [&] {
            n = FunctionValue(FDM1->MSConnection1, QStringLiteral("NextServiceInvoiceNumber"),
                              {{QStringLiteral("Kind"), kind_->storedKind}})
                    .toLongLong();
        });
        break;
    case TDocNumbering::None: break;
    }
    // A result of zero or below is never offered; 1 is shown instead.
    return QString::number(n > 0 ? n : 1);
}

TDocumentIssue TDocumentWindow::DocumentIssue()
{
    TDocumentIssue d;
    d.who = who_;
    d.owner = this;
    d.tempId = TemporaryId();
    return d;
}

// Returns false when the picker is left without an answer, and Party then stays unchanged. True
// says only that an answer came: it may be of kind None, so check Party before relying on it.
bool TDocumentWindow::ChooseDocumentParty(const TPartyLabels& labels, const QString& heading, int list)
{
    RefreshShared({&FDM1->TOptions}, who_);
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = heading.isEmpty() ? kind_->partyHeading() : heading;
    // A list of -2 takes the kind's own picker list. If the outcome is negative, as with -1,
    // kindIndex is left at the picker's default.
    const int kindIndex = list == -2 ? kind_->pickerList : list;
    if (kindIndex >= 0)
        o.kindIndex = kindIndex;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (!th)
        return false;
    Party = PartyOfChoice(*th);
    if (Party.kind == TPartyKind::None)
        ShowMsg(kMsgPartyNoneSuitable);
    ShowDocumentParty(labels, Party, who_);
    return true;
}

bool TDocumentWindow::lockKeepsNow() const { return tmp_.lockKeeps && LockState().AutoLock; }

bool TDocumentWindow::handedOver() const { return tmp_.handedOver && tmp_.handedOver(); }

// A correction has unsaved changes while its save is on and its copy not yet spent.
bool TDocumentWindow::correctionUnsaved() const
{
    // A copy id of 0 means a save has spent the copy. Where no copy is kept, an enabled save
    // button is enough.
    return setup_.save && setup_.save->isEnabled() && (!setup_.copy || *setup_.copy);
}

bool TDocumentWindow::HasUnsavedWork() const
{
    // Work counts as unsaved when the document has lines and neither the automatic lock keeps it
    // nor another owner has taken it over.
    return correctionUnsaved() || (tmp_.id && *tmp_.id > 0 && LineCount() > 0 && !lockKeepsNow() && !handedOver());
}

bool TDocumentWindow::AskToClose()
{
    if (correctionUnsaved()) {
        const int r = AskMsg(setup_.question, setup_.icon, {mbYes, mbNo});
        // The outcome of the save decides, so a failed save keeps the window open. Closing the
        // question without an answer is neither Yes nor No and also keeps it.
        if (r == mrYes)
            return setup_.saveNow();
        return r == mrNo;
    }
    if (!tmp_.id)
        return true;
    // With keep, Yes stores the document for later, No deletes it and Cancel returns to the
    // window. If keep itself fails, nothing is dropped and the window stays.
    if (tmp_.keep) {
        const int answer = AskMsg(tmp_.question, tmp_.icon, {mbYes, mbNo, mbCancel});
        if (answer == mrYes) {
            if (!tmp_.keep())
                return false;
            // Kept for later, it is no longer the window's; its money document goes.
            MsLines.Close();
            *tmp_.id = 0;
            if (tmp_.money)
                dropStored(*tmp_.money, TTmpStore::Money, nullptr);
            return true;
        }
        if (answer != mrNo)
            return false;
        DropTemporaryDocument();
        return true;
    }
    // Only Yes leaves the document; No, and the question closed without an answer, keep it.
    if (AskMsg(tmp_.question, tmp_.icon, {mbYes, mbNo}) != mrYes)
        return false;
    DropTemporaryDocument();
    return true;
}

void TDocumentWindow::FormShow()
{
    if (setup_.number)
        setup_.number->setFocus();
}

void TDocumentWindow::closeEvent(QCloseEvent* e)
{
    // beforeClose may veto the close, but it is not consulted during an automatic lock.
    if (tmp_.beforeClose && !LockState().AutoLock && !tmp_.beforeClose()) {
        e->ignore();
        return;
    }
    // The date is not checked while the window closes (or asks whether it may).
    closing_ = true;
    TQxForm::closeEvent(e);
    // Stays set after an accepted close, so a date check still waiting in the event loop stays
    // silent; after a refusal, checking resumes.
    closing_ = e->isAccepted();
    if (!e->isAccepted())
        return;
    // The copy of a correction goes with the window unless a save spent it.
    if (setup_.copy && *setup_.copy) {
        MsLines.Close();
        // An invoice's copy goes through the header deletion procedure, while the other stores use
        // dropStored, without a money document.
        if (setup_.store == TTmpStore::Invoice)
            DeleteTemporaryDocument(*setup_.copy, who_, kMsgDeleteFailed);
        else
            dropStored(*setup_.copy, setup_.store, nullptr);
        *setup_.copy = 0;
    }
    // A document that has been handed over is no longer this window's to delete or release.
    if (!tmp_.id || !*tmp_.id || handedOver())
        return;
    // An empty document goes; one kept for the automatic lock stays.
    const bool kept = lockKeepsNow() && (tmp_.lockKeepsEmpty || LineCount() > 0);
    // Must come before MsLines is closed, because both tests count its lines. A document without
    // lines is dropped; one that still has lines here is not deleted and is released below.
    if (!kept && !HasUnsavedWork())
        DropTemporaryDocument();
    MsLines.Close();
    // A document kept for later is no longer this window's.
    if (*tmp_.id && tmp_.store == TTmpStore::Invoice) {
        // Dropping sets the id to 0, so a document that still has an id at this point exists and
        // its hold is given up, with that of its money document.
        ReleaseTemporaryDocument(TTempDocKind::Invoice, *tmp_.id, who_);
        if (tmp_.money && *tmp_.money)
            ReleaseTemporaryDocument(TTempDocKind::Money, *tmp_.money, who_);
    }
}

void TDocumentWindow::SetBrowse(QWidget* numberBox, std::function<void(int)> browse)
{
    numberBox_ = numberBox;
    browse_ = std::move(browse);
}

void TDocumentWindow::keyPressEvent(QKeyEvent* e)
{
    // Browsing comes before the window's own keys; a step of -1 lets the key go on to them.
    if (browse_)
        if (const int step = BrowseStep(e->key(), focusWidget(), numberBox_); step >= 0) {
            browse_(step);
            return;
        }
    // The first keys are tried here as well, for presses that did not come through a filtered
    // child.
    if (!RunDocumentKey(firstKeys_, e) && !RunDocumentKey(keys_, e))
        TQxForm::keyPressEvent(e);
}

bool TDocumentWindow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut)
        for (const TWatchedDate& d : std::as_const(dates_))
            if (d.box == o) {
                checkDate(d);
                // Not consumed, so the box still finishes its own handling of the lost focus.
                return false;
            }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The window's first keys, in a box of the window (not in a drop-down's list).
    if (auto* w = qobject_cast<QWidget*>(o); !firstKeys_.isEmpty() && w && w->window() == window() && RunDocumentKey(firstKeys_, k))
        return true;
    // Reached when no first key took the press. Returning true stops it here, so neither the box
    // nor the Enter steps see it.
    for (const auto& [w, keys] : widgetKeys_)
        if (w == o && RunDocumentKey(keys, k))
            return true;
    // From here on, only a plain Enter matters; every other key goes on to the widget unchanged.
    if (!isEnter(k))
        return false;
    for (const TEnterStep& s : enter_)
        if (s.from == o && (!s.when || s.when())) {
            s.run();
            // The Enter is used up by the step, so it does not also act on the box or on a default
            // button.
            return true;
        }
    return false;
}
