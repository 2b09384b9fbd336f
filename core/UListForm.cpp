#include "core/UListForm.h"

#include "core/ErrorLog.h"
#include "core/UMessages.h"
#include "platform/db/Error.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/ShowWhole.h"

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

void TListForm::ApplyRights()
{
    for (auto it = triggers_.cbegin(); it != triggers_.cend(); ++it) {
        const bool on = allowed(Command(it.key()));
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
    ApplyRights();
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
    const TOpResult r = RunOperation(op, rec, objectName());
    RefreshList();
    if (r.Ok() && ds_ && !keyField_.isEmpty() && !op.locate.isEmpty() && ds_->Active())
        ds_->Locate(keyField_, rec.Value(op.locate));
    if (op.refresh)
        op.refresh();
    if (OnDetailPage())
        ShowDetails();
    if (r.Ok() && !op.done.isEmpty())
        ShowMsg(op.done);
    return r;
}

void TListForm::SetListDataSet(db::DataSet* ds, const QString& keyField)
{
    ds_ = ds;
    keyField_ = keyField;
    Grid->SetDataSet(ds);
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
    const QString key = ds_->Active() && !ds_->IsEmpty() ? ds_->FieldByName(keyField_).AsString() : QString();
    OpenList();
    if (!key.isEmpty())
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
