/*
 * Runs a list screen's commands from buttons, shortcuts and raw key presses, which all meet in
 * RunCommand. That checks the right and the row, then calls an action, a virtual method or the
 * declared flow. The declared flow goes through its checks and dialog to Run, which executes the
 * operation and reads the list again. Rights, texts and triggers are kept per command number, and
 * UpdateActions derives the enabled state from them whenever one of them or the dataset changes.
 */
#include "core/UCommandForm.h"

#include "core/UChanges.h"
#include "core/UMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

TCommandForm::TCommandForm(QWidget* parent) : TQxForm(parent) {}

QPushButton* TCommandForm::CommandButton(int c, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, c] { RunCommand(c); });
    AddTrigger(c, b);
    return b;
}

QShortcut* TCommandForm::CommandKey(int c, const QKeySequence& key)
{
    auto* s = new QShortcut(key, this);
    // Limits the key to focus inside this form, so the same key can serve another open screen.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, [this, c] { RunCommand(c); });
    AddTrigger(c, s);
    return s;
}

void TCommandForm::TakeKeysFrom(QWidget* w)
{
    keyed_ << w;
    w->installEventFilter(this);
}

bool TCommandForm::RunKey(const QKeyEvent* k, const QWidget* from)
{
    // Keypad keys carry an extra modifier that the declared sequences lack; without removing it
    // they would not match.
    const QKeySequence pressed(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
    if (!from) {
        const QWidget* focus = QApplication::focusWidget();
        from = focus && isAncestorOf(focus) ? focus : nullptr;
    }
    for (auto it = triggers_.cbegin(); it != triggers_.cend(); ++it)
        for (QObject* t : it.value())
            if (auto* s = qobject_cast<QShortcut*>(t); s && s->key() == pressed) {
                // A key of a part of the window (a list's panel) only from within that part.
                const auto* owner = qobject_cast<const QWidget*>(s->parent());
                if (owner && owner != this && !(from && (owner == from || owner->isAncestorOf(from))))
                    continue;
                // The key of a switched-off command is still consumed, so it does not go on to the
                // focused widget or the base form.
                if (s->isEnabled())
                    emit s->activated();
                return true;
            }
    return false;
}

void TCommandForm::keyPressEvent(QKeyEvent* e)
{
    if (RunKey(e))
        return;
    TQxForm::keyPressEvent(e);
}

bool TCommandForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && keyed_.contains(o) && RunKey(static_cast<QKeyEvent*>(e), static_cast<QWidget*>(o)))
        return true;
    return TQxForm::eventFilter(o, e);
}

void TCommandForm::AddTrigger(int c, QObject* trigger)
{
    triggers_[c] << trigger;
    UpdateActions();
}

QPushButton* TCommandForm::ButtonOf(int c) const
{
    for (QObject* t : triggers_.value(c))
        if (auto* b = qobject_cast<QPushButton*>(t))
            return b;
    return nullptr;
}

void TCommandForm::SetRight(int c, std::function<bool()> allowed, TRefusal refusal)
{
    rights_[c] = {std::move(allowed), refusal};
    ApplyRights();
}

bool TCommandForm::allowed(int c) const
{
    // A command with no right set, or with an empty predicate, is allowed.
    const auto it = rights_.constFind(c);
    return it == rights_.constEnd() || !it->allowed || it->allowed();
}

// Without a dataset the answer is true, so row commands of such a screen are not blocked.
bool TCommandForm::HasRow() const { return !ds_ || (ds_->Active() && !ds_->IsEmpty()); }

bool TCommandForm::needsRow(int c) const
{
    if (c == CmdEdit || c == CmdDelete)
        return true;
    // An action's own setting wins over a declared command's under the same number, matching the
    // order in RunCommand.
    if (const auto a = actions_.constFind(c); a != actions_.constEnd())
        return a->needsRow;
    const auto it = commands_.constFind(c);
    return it != commands_.constEnd() && it->needsRow;
}

void TCommandForm::UpdateActions()
{
    for (auto it = triggers_.cbegin(); it != triggers_.cend(); ++it) {
        const int c = it.key();
        // An empty-list text keeps the trigger on. With CmdDelete allowed, no row and a text set,
        // the button stays enabled and RunCommand can show that text.
        const bool on = allowed(c) && (!needsRow(c) || HasRow() || emptyTexts_.contains(c));
        for (QObject* t : it.value()) {
            if (auto* b = qobject_cast<QPushButton*>(t))
                b->setEnabled(on);
            else if (auto* k = qobject_cast<QShortcut*>(t))
                k->setEnabled(on);
        }
    }
}

void TCommandForm::RunCommand(int c)
{
    // Asked again because the buttons show the right only as it stood at the last UpdateActions.
    if (!allowed(c)) {
        ShowRefusal(rights_.value(c).refusal);
        return;
    }
    if (needsRow(c)) {
        if (!HasRow()) {
            if (emptyTexts_.contains(c))
                ShowMsg(emptyTexts_.value(c));
            return;
        }
        if (!stillThere())
            return;
    }
    if (const auto a = actions_.constFind(c); a != actions_.constEnd()) {
        // Copied first, since the routine may call SetAction and replace the stored function while
        // it is running.
        const std::function<void()> run = a->run;
        run();
        return;
    }
    switch (c) {
    case CmdNew:
        NewRecord();
        return;
    case CmdEdit:
        EditRecord();
        return;
    case CmdDelete:
        DeleteRecord();
        return;
    case CmdPrint:
        PrintList();
        return;
    case CmdRefresh:
        RefreshList();
        return;
    case CmdExport:
        return;
    default:
        break;
    }
    runDeclared(c);
}

void TCommandForm::showEvent(QShowEvent* e)
{
    UpdateActions();
    TQxForm::showEvent(e);
}

TRecord TCommandForm::CurrentRecord() const { return ds_ ? TRecord::FromRow(*ds_) : TRecord(); }

QString TCommandForm::CurrentKey() const
{
    if (!ds_ || keyField_.isEmpty() || !ds_->Active() || ds_->IsEmpty())
        return {};
    return ds_->FieldByName(keyField_).AsString();
}

bool TCommandForm::LocateKey(const QVariant& key) { return ds_ && ds_->Active() && ds_->Locate(keyField_, key); }

TOpResult TCommandForm::Run(const TOperation& op, const TRecord& rec)
{
    // The row to come back to, taken before the run's announcements read shared lists again.
    const QString key = ds_ && !keyField_.isEmpty() ? CurrentKey() : QString();
    // Keeps the WatchTables listener from reading the list during the run; the reread below does
    // it once, with the saved key.
    running_ = true;
    const TOpResult r = RunOperation(op, rec, objectName());
    running_ = false;
    reread(key);
    // This second move overrides the return to the old row. After a new record whose outputs hold
    // 12 in the locate field, the list stands on row 12; without that output the record's own
    // value is used.
    if (r.Ok() && ds_ && !keyField_.isEmpty() && !op.locate.isEmpty() && ds_->Active())
        LocateKey(r.out.Has(op.locate) ? r.out.Value(op.locate) : rec.Value(op.locate));
    RowChanged();
    if (r.Ok() && !op.done.isEmpty())
        ShowMsg(op.done);
    return r;
}

void TCommandForm::SetEmptyText(int c, const QString& text)
{
    emptyTexts_[c] = text;
    UpdateActions();
}

void TCommandForm::SetCommand(int c, TListCommand cmd)
{
    commands_[c] = std::move(cmd);
    UpdateActions();
}

void TCommandForm::SetAction(int c, std::function<void()> run, bool needsRow)
{
    actions_[c] = {std::move(run), needsRow};
    UpdateActions();
}

void TCommandForm::WatchTables(const QStringList& tables)
{
    changes::Watch(this, tables, [this](const QString&) {
        if (!running_)
            RefreshList();
    });
}

bool TCommandForm::stillThere()
{
    // With no dataset or key field there is nothing to compare, so the row counts as present.
    if (!ds_ || keyField_.isEmpty())
        return true;
    const QString key = CurrentKey();
    if (key.isEmpty())
        return true;
    // If the key is gone, the reopened list stands on another row or is empty, so comparing the
    // current key afterwards detects it.
    RefreshList();
    if (ds_->Active() && !ds_->IsEmpty() && CurrentKey() == key)
        return true;
    ShowMsg(kMsgRowGoneMeanwhile);
    UpdateActions();
    return false;
}

void TCommandForm::runDeclared(int c)
{
    const auto it = commands_.constFind(c);
    if (it == commands_.constEnd() || !it->op)
        return;
    // Works on a copy, because the callbacks and dialogs below may declare the command again.
    const TListCommand cmd = *it;
    struct After {
        const std::function<void()>& f;
        ~After()
        {
            if (f)
                f();
        }
    } after{cmd.after};
    // A command that needs a row also starts from it, even when fromRow is not set.
    const bool fromRow = c == CmdEdit || c == CmdDelete || cmd.fromRow || cmd.needsRow;
    TRecord rec = cmd.record ? cmd.record() : fromRow ? CurrentRecord() : TRecord();
    const QString rowKey = fromRow ? CurrentKey() : QString();
    if (fromRow && !HasRow())
        return;
    if (cmd.guard && !cmd.guard(rec))
        return;
    if (!cmd.confirm.isEmpty() && !AskYesNo(cmd.confirm))
        return;
    if (cmd.check && !cmd.check(rec))
        return;
    // Owned here although it has a parent widget, so each way out deletes the dialog.
    std::unique_ptr<TEditDialog> dlg(cmd.dialog ? cmd.dialog(this) : nullptr);
    if (!dlg) {
        const TOpResult r = Run(*cmd.op, rec);
        if (r.Ok() && cmd.succeeded)
            cmd.succeeded(rec, r);
        return;
    }
    const QString title = !cmd.title.isEmpty() ? cmd.title : fromRow ? dlg->EditTitle : dlg->NewTitle;
    if (!title.isEmpty())
        dlg->setWindowTitle(title);
    // Database work of the dialog's making and checking: logged, shown with the operation's error.
    const QString error = cmd.op->error.isEmpty() ? OperationFailureText(*cmd.op) : cmd.op->error;
    if (cmd.prepare && !TryDatabase(objectName(), error, [&] { cmd.prepare(rec, *dlg); }))
        return;
    // Each pass edits the same record, so what was typed survives a refused save or an Again
    // answer.
    for (;;) {
        if (!dlg->Edit(rec)) {
            if (cmd.cancelled)
                cmd.cancelled();
            return;
        }
        TAfterDialog next = TAfterDialog::Go;
        if (cmd.confirmed && !TryDatabase(objectName(), error, [&] { next = cmd.confirmed(rec, *dlg); }))
            return;
        if (next == TAfterDialog::Stop)
            return;
        if (next == TAfterDialog::Again)
            continue;
        // A new record has an empty rowKey and skips this; otherwise the list is reread and must
        // come back to the same key.
        if (!cmd.goneAfterDialog.isEmpty() && !rowKey.isEmpty()) {
            reread(rowKey);
            if (CurrentKey() != rowKey) {
                ShowMsg(cmd.goneAfterDialog);
                return;
            }
        }
        const TOpResult r = Run(*cmd.op, rec);
        if (r.Ok() && cmd.succeeded)
            cmd.succeeded(rec, r);
        // A refused save keeps the dialog and what was typed.
        if (r.Ok() || r.lost || (cmd.againOnField && r.field.isEmpty()))
            return;
        // Remembered for the next showing, which the loop's next Edit brings.
        dlg->FocusField(r.field);
    }
}

void TCommandForm::SetListDataSet(db::DataSet* ds, const QString& keyField)
{
    // Cuts the previous dataset's signals, so its row moves no longer update this form.
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    keyField_ = keyField;
    if (ds) {
        connect(ds, &db::DataSet::Reset, this, [this] { UpdateActions(); });
        connect(ds, &db::DataSet::CurrentChanged, this, [this] { UpdateActions(); });
        connect(ds, &db::DataSet::RowRemoved, this, [this] { UpdateActions(); });
        connect(ds, &db::DataSet::RowInserted, this, [this] { UpdateActions(); });
    }
    UpdateActions();
}

void TCommandForm::RefreshList() { reread(CurrentKey()); }

void TCommandForm::reread(const QString& key)
{
    if (!ds_)
        return;
    // Without a key field the open dataset is refreshed in place; with one it is closed, opened
    // and searched for the key.
    if (keyField_.isEmpty()) {
        if (ds_->Active())
            ds_->Refresh();
        return;
    }
    OpenList();
    if (!key.isEmpty() && ds_->Active())
        LocateKey(key);
}

void TCommandForm::OpenList()
{
    if (!ds_)
        return;
    // Close and Open share one guarded call. A failed Open can leave the list closed, which is why
    // callers test Active() before locating a row.
    TryDatabase(objectName(), {}, [this] {
        ds_->Close();
        ds_->Open();
    });
}
