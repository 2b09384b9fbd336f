/*
 * Builds a two-page screen, a searchable grid and a page of details, whose buttons and shortcuts
 * both end in RunCommand of the base form. One data set feeds both pages: SetListDataSet gives it
 * to the grid and the base, and ShowDetails reads its current row into the labels that AddDetail
 * made. The details are filled only while their page is in front, on turning to it or on a row
 * change there. TPatternBox and FindAgain stand apart, the first filtering a data set from an edit
 * box, the second checking that a row still exists.
 */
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

// commands is a bit mask of Cmd values. A command left out keeps its button, hidden, so the B_
// pointers are never null, but gets no shortcut.
TListForm::TListForm(QWidget* parent, int commands) : TCommandForm(parent)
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
        // In a dialog, an auto-default button would be pressed by Enter typed in an edit box.
        b->setAutoDefault(false);
        buttons_->addWidget(b);
        return b;
    };
    B_New = button(QStringLiteral("ايجاد   F2"), "B_New", commands & CmdNew);
    B_Edit = button(QStringLiteral("اصلاح   F4"), "B_Edit", commands & CmdEdit);
    B_Delete = button(QStringLiteral("حذف   F3"), "B_Delete", commands & CmdDelete);
    B_Print = button(QStringLiteral("چاپ   Ctrl+P"), "B_Print", commands & CmdPrint);
    // AddButton counts on the stretch and B_Back staying the last two items of this row.
    buttons_->addStretch();
    B_Back = button(QStringLiteral("بازگشت   Esc"), "B_Back", true);
    root->addLayout(buttons_);

    for (auto [b, c] : {std::pair{B_New, CmdNew}, std::pair{B_Edit, CmdEdit}, std::pair{B_Delete, CmdDelete},
                        std::pair{B_Print, CmdPrint}}) {
        // A plain copy, because a C++17 lambda cannot capture a structured binding.
        const int cmd = c;
        connect(b, &QPushButton::clicked, this, [this, cmd] { RunCommand(cmd); });
        AddTrigger(cmd, b);
    }
    connect(B_Back, &QPushButton::clicked, this, &TListForm::Back);
    // textEdited fires for the user's typing only, so the clear() in FocusSearch starts no search.
    // Emptying the box leaves the grid on its row.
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
    // Command 0 marks keys that work whatever the mask holds; the others need their bit, F5
    // included, which has no button.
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
        // The keys work only while the focus is inside this form, so another screen in the same
        // window can use the same ones.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
        if (k.command)
            AddTrigger(k.command, s);
    }
}

void TListForm::SetRight(int c, std::function<bool()> allowed, TRefusal refusal)
{
    // The grid must get its copy first, since the move below empties allowed.
    if (c == CmdExport)
        Grid->SetExportRight(allowed);
    TCommandForm::SetRight(c, std::move(allowed), refusal);
}

void TListForm::showEvent(QShowEvent* e)
{
    TCommandForm::showEvent(e);
    // The first size: the grid's columns and a page of rows (after the grid's style).
    if (!fitted_) {
        fitted_ = true;
        ui::ShowWhole(*this, *Grid, ui::kPageRows);
    }
}

void TListForm::FocusSearch()
{
    E_Search->clear();
    E_Search->setFocus();
}

void TListForm::FormShow()
{
    // The search box lies on the list page, so that page comes to the front before the box takes
    // the focus.
    ShowListPage();
    FocusSearch();
}

void TListForm::RowChanged()
{
    // Nothing is lost by skipping this on the list page: turning to the details fills them from
    // the row then current.
    if (OnDetailPage())
        ShowDetails();
}

void TListForm::AddDetail(const QString& caption, const QString& field, std::function<QString(const QVariant&)> shown)
{
    // The first call makes the form layout, later calls find it and add a row below.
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
    db::DataSet* ds = ListDataSet();
    // With no data set, a closed one or an empty one the labels are cleared, so no values of an
    // earlier row remain.
    const bool any = ds && ds->Active() && !ds->IsEmpty();
    for (const Detail& d : std::as_const(details_)) {
        if (!any) {
            d.label->clear();
            continue;
        }
        const db::Field& f = ds->FieldByName(d.field);
        // Without a shown function the field's own text is used.
        d.label->setText(d.shown ? d.shown(f.Value()) : f.AsString());
    }
}

void TListForm::SetListDataSet(db::DataSet* ds, const QString& keyField)
{
    Grid->SetDataSet(ds);
    TCommandForm::SetListDataSet(ds, keyField);
}

void TListForm::SetSearchField(const QString& field, const QString& caption)
{
    searchField_ = field;
    L_Search->setText(caption);
}

void TListForm::SetDeletedRowTest(std::function<bool(const db::DataSet&, int)> test)
{
    Grid->SetRowColours([test = std::move(test)](const db::DataSet& ds, int row, QColor& back, QColor& text) {
        // False leaves the row's colours as they were.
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
    // Inserts before the stretch: with four command buttons, the stretch and B_Back the count is 6
    // and the index 4. The next button goes to 7 - 2 = 5, so added buttons keep the order of the
    // calls.
    buttons_->insertWidget(buttons_->count() - 2, b);
    return b;
}

void TListForm::ShowListPage() { PageControl->setCurrentWidget(Tb_List); }
void TListForm::ShowDetailPage() { PageControl->setCurrentWidget(Tb_Detail); }
bool TListForm::OnDetailPage() const { return PageControl->currentWidget() == Tb_Detail; }

void TListForm::Back()
{
    // From the details the first Esc only returns to the list; a second one closes the screen.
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
            // True swallows the key, so the edit box does not handle it as well.
            return true;
        }
    }
    return TCommandForm::eventFilter(o, e);
}

TPatternBox::TPatternBox(QLineEdit* box, QWidget* grid, QObject* parent) : QObject(parent), box_(box), grid_(grid)
{
    box_->installEventFilter(this);
    // textChanged, unlike textEdited, also fires for clear() and setText(), so the Delete key
    // below lifts the filter without a further call.
    connect(box_, &QLineEdit::textChanged, this, &TPatternBox::Apply);
}

void TPatternBox::SetTarget(db::DataSet* ds, const QString& field)
{
    // Only remembers the target; text already in the box is applied at its next change or by
    // calling Apply.
    ds_ = ds;
    field_ = field;
}

void TPatternBox::Apply()
{
    // Typing before the data set is open has no effect on it.
    if (ds_ && ds_->Active())
        ApplyPatternFilter(*ds_, field_, box_->text());
}

bool TPatternBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == box_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Delete) {
            // Delete empties the whole box, wherever the cursor stands.
            box_->clear();
            return true;
        }
        // With no grid given, Enter and Down keep their usual meaning in the box.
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
    // countSql must return a row with the count in its first column and take the key as $1. A
    // failed query returns false without goneMessage, as nothing is then known about the row, so
    // false alone does not tell the caller that the row is gone.
    if (!TryDatabase(who, kMsgInsertFailed, [&] { there = FDM1->MSConnection1.Execute(countSql, {key}).rows.first().first().toInt() > 0; }))
        return false;
    if (!there)
        ShowMsg(goneMessage);
    return there;
}

bool FindAgain(const QString& who, const TRowKey& row, const QString& key, const QString& goneMessage)
{
    // The table and column names become part of the SQL text, so they must come from the program's
    // own constants; only the key is bound. For table T, column Id and integer set, the text is
    // "SELECT count(*) FROM T WHERE Id = $1::integer", the cast being there because the key is
    // passed as a string.
    return FindAgain(who,
                     QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = $1%3")
                         .arg(QLatin1String(row.table), QLatin1String(row.column),
                              row.integer ? QStringLiteral("::integer") : QString()),
                     key, goneMessage);
}
