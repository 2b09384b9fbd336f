#include "core/UListForm.h"

#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UChanges.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Error.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/ShowWhole.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

TListForm::TListForm(QWidget* parent, int commands) : TQxForm(parent)
{
    auto* root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Tb_List = new QWidget;
    Tb_List->setObjectName(QStringLiteral("Tb_List"));
    Tb_Detail = new QWidget;
    Tb_Detail->setObjectName(QStringLiteral("Tb_Detail"));
    PageControl->addTab(Tb_List, QStringLiteral("مشاهده اطلاعات"));
    PageControl->addTab(Tb_Detail, QStringLiteral("جزئيات"));
    root->addWidget(PageControl);

    auto* list = new QVBoxLayout(Tb_List);
    auto* searchRow = new QHBoxLayout;
    L_Search = new QLabel(Tb_List);
    E_Search = new QLineEdit(Tb_List);
    E_Search->setObjectName(QStringLiteral("E_Search"));
    E_Search->installEventFilter(this);
    searchRow->addWidget(L_Search);
    searchRow->addWidget(E_Search, 1);
    list->addLayout(searchRow);
    Grid = new grid::GridView(Tb_List);
    Grid->setObjectName(QStringLiteral("Grid"));
    list->addWidget(Grid, 1);
    grid::InstallGridMenu(*Grid);

    buttons_ = new QHBoxLayout;
    auto button = [this](const QString& caption, const char* name, bool on) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setVisible(on);
        b->setAutoDefault(false);
        buttons_->addWidget(b);
        return b;
    };
    B_New = button(QStringLiteral("ايجاد   F2"), "B_New", commands & CmdNew);
    B_Edit = button(QStringLiteral("اصلاح   F4"), "B_Edit", commands & CmdEdit);
    B_Delete = button(QStringLiteral("حذف   F3"), "B_Delete", commands & CmdDelete);
    B_Print = button(QStringLiteral("چاپ   Ctrl+P"), "B_Print", commands & CmdPrint);
    buttons_->addStretch();
    B_Back = button(QStringLiteral("بازگشت   Esc"), "B_Back", true);
    root->addLayout(buttons_);

    for (auto [b, c] : {std::pair{B_New, CmdNew}, std::pair{B_Edit, CmdEdit}, std::pair{B_Delete, CmdDelete},
                        std::pair{B_Print, CmdPrint}}) {
        const Command cmd = c;
        connect(b, &QPushButton::clicked, this, [this, cmd] { RunCommand(cmd); });
        triggers_[cmd] << b;
    }
    connect(B_Back, &QPushButton::clicked, this, &TListForm::Back);
    connect(E_Search, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && !searchField_.isEmpty())
            Grid->SearchText(searchField_, t);
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (OnDetailPage())
            ShowDetails();
    });

    struct Key {
        QKeySequence seq;
        int command;
        std::function<void()> run;
    };
    const Key keys[] = {
        {QKeySequence(Qt::Key_F2), CmdNew, [this] { RunCommand(CmdNew); }},
        {QKeySequence(Qt::Key_F3), CmdDelete, [this] { RunCommand(CmdDelete); }},
        {QKeySequence(Qt::Key_F4), CmdEdit, [this] { RunCommand(CmdEdit); }},
        {QKeySequence(Qt::Key_F5), CmdRefresh, [this] { RefreshList(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), CmdPrint, [this] { RunCommand(CmdPrint); }},
        {QKeySequence(Qt::Key_Escape), 0, [this] { Back(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 0, [this] {
             if (OnDetailPage())
                 ConfirmDetails();
         }},
    };
    for (const Key& k : keys) {
        if (k.command && !(commands & k.command))
            continue;
        auto* s = new QShortcut(k.seq, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
        if (k.command)
            triggers_[k.command] << s;
    }
}

void TListForm::SetRight(Command c, std::function<bool()> allowed, TRefusal refusal)
{
    rights_[c] = {std::move(allowed), refusal};
    if (c == CmdExport)
        Grid->SetExportRight(rights_[c].allowed);
    ApplyRights();
}

bool TListForm::allowed(Command c) const
{
    const auto it = rights_.constFind(c);
    return it == rights_.constEnd() || !it->allowed || it->allowed();
}

bool TListForm::hasRow() const { return !ds_ || (ds_->Active() && !ds_->IsEmpty()); }

void TListForm::UpdateActions()
{
    for (auto it = triggers_.cbegin(); it != triggers_.cend(); ++it) {
        const Command c = Command(it.key());
        const bool on = allowed(c) && (!(c == CmdEdit || c == CmdDelete) || hasRow() || emptyTexts_.contains(c));
        for (QObject* t : it.value()) {
            if (auto* b = qobject_cast<QPushButton*>(t))
                b->setEnabled(on);
            else if (auto* k = qobject_cast<QShortcut*>(t))
                k->setEnabled(on);
        }
    }
}

void TListForm::RunCommand(Command c)
{
    if (!allowed(c)) {
        ShowRefusal(rights_.value(c).refusal);
        return;
    }
    if (c == CmdEdit || c == CmdDelete) {
        if (!hasRow()) {
            if (emptyTexts_.contains(c))
                ShowMsg(emptyTexts_.value(c));
            return;
        }
        if (!stillThere())
            return;
    }
    switch (c) {
    case CmdNew:
        NewRecord();
        break;
    case CmdEdit:
        EditRecord();
        break;
    case CmdDelete:
        DeleteRecord();
        break;
    case CmdPrint:
        PrintList();
        break;
    case CmdRefresh:
        RefreshList();
        break;
    case CmdExport:
        break;
    }
}

void TListForm::showEvent(QShowEvent* e)
{
    UpdateActions();
    TQxForm::showEvent(e);
    // The first size: the grid's columns and a page of rows (after the grid's style).
    if (!fitted_) {
        fitted_ = true;
        ui::ShowWhole(*this, *Grid, ui::kPageRows);
    }
}

TRecord TListForm::CurrentRecord() const { return ds_ ? TRecord::FromRow(*ds_) : TRecord(); }

QString TListForm::CurrentKey() const
{
    if (!ds_ || keyField_.isEmpty() || !ds_->Active() || ds_->IsEmpty())
        return {};
    return ds_->FieldByName(keyField_).AsString();
}

void TListForm::FocusSearch()
{
    E_Search->clear();
    E_Search->setFocus();
}

void TListForm::FormShow()
{
    ShowListPage();
    FocusSearch();
}

TOpResult TListForm::Run(const TOperation& op, const TRecord& rec)
{
    // The row to come back to, taken before the run's announcements read shared lists again.
    const QString key = ds_ && !keyField_.isEmpty() ? CurrentKey() : QString();
    running_ = true;
    const TOpResult r = RunOperation(op, rec, objectName());
    running_ = false;
    reread(key);
    if (r.Ok() && ds_ && !keyField_.isEmpty() && !op.locate.isEmpty() && ds_->Active())
        ds_->Locate(keyField_, rec.Value(op.locate));
    if (OnDetailPage())
        ShowDetails();
    if (r.Ok() && !op.done.isEmpty())
        ShowMsg(op.done);
    return r;
}

void TListForm::AddDetail(const QString& caption, const QString& field, std::function<QString(const QVariant&)> shown)
{
    auto* form = qobject_cast<QFormLayout*>(Tb_Detail->layout());
    if (!form)
        form = new QFormLayout(Tb_Detail);
    auto* l = new QLabel(Tb_Detail);
    // Beside its caption, a code or a Latin name too (a plain leading alignment would put
    // left-to-right text at the far left).
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    form->addRow(caption, l);
    details_.push_back({l, field, std::move(shown)});
}

void TListForm::ShowDetails()
{
    const bool any = ds_ && ds_->Active() && !ds_->IsEmpty();
    for (const Detail& d : std::as_const(details_)) {
        if (!any) {
            d.label->clear();
            continue;
        }
        const db::Field& f = ds_->FieldByName(d.field);
        d.label->setText(d.shown ? d.shown(f.Value()) : f.AsString());
    }
}

void TListForm::SetEmptyText(Command c, const QString& text)
{
    emptyTexts_[c] = text;
    UpdateActions();
}

void TListForm::SetCommand(Command c, TListCommand cmd) { commands_[c] = std::move(cmd); }

void TListForm::WatchTables(const QStringList& tables)
{
    changes::Watch(this, tables, [this](const QString&) {
        if (!running_)
            RefreshList();
    });
}

bool TListForm::stillThere()
{
    if (!ds_ || keyField_.isEmpty())
        return true;
    const QString key = CurrentKey();
    if (key.isEmpty())
        return true;
    RefreshList();
    if (ds_->Active() && !ds_->IsEmpty() && CurrentKey() == key)
        return true;
    ShowMsg(kMsgRowGoneMeanwhile);
    UpdateActions();
    return false;
}

void TListForm::runDeclared(Command c)
{
    const auto it = commands_.constFind(c);
    if (it == commands_.constEnd() || !it->op)
        return;
    const TListCommand cmd = *it;
    struct After {
        const std::function<void()>& f;
        ~After()
        {
            if (f)
                f();
        }
    } after{cmd.after};
    TRecord rec = c == CmdNew ? TRecord() : CurrentRecord();
    if (c != CmdNew && !hasRow())
        return;
    if (cmd.guard && !cmd.guard(rec))
        return;
    if (!cmd.confirm.isEmpty() && !AskYesNo(cmd.confirm))
        return;
    if (cmd.check && !cmd.check(rec))
        return;
    std::unique_ptr<TEditDialog> dlg(cmd.dialog ? cmd.dialog(this) : nullptr);
    if (!dlg) {
        Run(*cmd.op, rec);
        return;
    }
    const QString title = !cmd.title.isEmpty() ? cmd.title : c == CmdNew ? dlg->NewTitle : dlg->EditTitle;
    if (!title.isEmpty())
        dlg->setWindowTitle(title);
    // Database work of the dialog's making and checking: logged, shown with the operation's error.
    const QString error = cmd.op->error.isEmpty() ? OperationFailureText(*cmd.op) : cmd.op->error;
    if (cmd.prepare && !TryDatabase(objectName(), error, [&] { cmd.prepare(rec, *dlg); }))
        return;
    for (;;) {
        if (!dlg->Edit(rec))
            return;
        TAfterDialog next = TAfterDialog::Go;
        if (cmd.confirmed && !TryDatabase(objectName(), error, [&] { next = cmd.confirmed(rec, *dlg); }))
            return;
        if (next == TAfterDialog::Stop)
            return;
        if (next == TAfterDialog::Again)
            continue;
        const TOpResult r = Run(*cmd.op, rec);
        // A refused save keeps the dialog and what was typed.
        if (r.Ok() || r.lost || (cmd.againOnField && r.field.isEmpty()))
            return;
        dlg->FocusField(r.field);
    }
}

void TListForm::SetListDataSet(db::DataSet* ds, const QString& keyField)
{
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    keyField_ = keyField;
    Grid->SetDataSet(ds);
    if (ds) {
        connect(ds, &db::DataSet::Reset, this, [this] { UpdateActions(); });
        connect(ds, &db::DataSet::CurrentChanged, this, [this] { UpdateActions(); });
        connect(ds, &db::DataSet::RowRemoved, this, [this] { UpdateActions(); });
        connect(ds, &db::DataSet::RowInserted, this, [this] { UpdateActions(); });
    }
    UpdateActions();
}

void TListForm::SetSearchField(const QString& field, const QString& caption)
{
    searchField_ = field;
    L_Search->setText(caption);
}

void TListForm::SetDeletedRowTest(std::function<bool(const db::DataSet&, int)> test)
{
    Grid->SetRowColours([test = std::move(test)](const db::DataSet& ds, int row, QColor& back, QColor& text) {
        if (!test(ds, row))
            return false;
        back = DeletedBackground();
        text = DeletedText();
        return true;
    });
}

QPushButton* TListForm::AddButton(const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    buttons_->insertWidget(buttons_->count() - 2, b);
    return b;
}

void TListForm::ShowListPage() { PageControl->setCurrentWidget(Tb_List); }
void TListForm::ShowDetailPage() { PageControl->setCurrentWidget(Tb_Detail); }
bool TListForm::OnDetailPage() const { return PageControl->currentWidget() == Tb_Detail; }

void TListForm::RefreshList()
{
    if (!ds_)
        return;
    if (keyField_.isEmpty()) {
        if (ds_->Active())
            ds_->Refresh();
        return;
    }
    reread(ds_->Active() && !ds_->IsEmpty() ? ds_->FieldByName(keyField_).AsString() : QString());
}

void TListForm::reread(const QString& key)
{
    if (!ds_)
        return;
    if (keyField_.isEmpty()) {
        if (ds_->Active())
            ds_->Refresh();
        return;
    }
    OpenList();
    if (!key.isEmpty() && ds_->Active())
        ds_->Locate(keyField_, key);
}

void TListForm::OpenList()
{
    if (!ds_)
        return;
    TryDatabase(objectName(), {}, [this] {
        ds_->Close();
        ds_->Open();
    });
}

void TListForm::Back()
{
    if (OnDetailPage()) {
        ShowListPage();
        return;
    }
    CloseScreen();
}

bool TListForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == E_Search && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

TPatternBox::TPatternBox(QLineEdit* box, QWidget* grid, QObject* parent) : QObject(parent), box_(box), grid_(grid)
{
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textChanged, this, &TPatternBox::Apply);
}

void TPatternBox::SetTarget(db::DataSet* ds, const QString& field)
{
    ds_ = ds;
    field_ = field;
}

void TPatternBox::Apply()
{
    if (ds_ && ds_->Active())
        ApplyPatternFilter(*ds_, field_, box_->text());
}

bool TPatternBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == box_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Delete) {
            box_->clear();
            return true;
        }
        if (grid_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)) {
            grid_->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

bool FindAgain(const QString& who, const QString& countSql, const QString& key, const QString& goneMessage)
{
    bool there = false;
    if (!TryDatabase(who, kMsgInsertFailed, [&] { there = FDM1->MSConnection1.Execute(countSql, {key}).rows.first().first().toInt() > 0; }))
        return false;
    if (!there)
        ShowMsg(goneMessage);
    return there;
}
