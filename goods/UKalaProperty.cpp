/*
 * Shows the values of one goods property in a searchable grid and lets the user choose, add,
 * rename or delete them. KalaProperty_Type selects the table, the key field and the caption, so it
 * has to be set before the dialog is shown: showEvent binds the grid and the search box to what
 * Table() returns at that moment. Adding and renaming share one entry panel; action_ tells
 * ConfirmEntry which of the two to write, and rememberedId_ holds the key of the row being
 * renamed. Writes go to the database through RunOperation, after which reread() brings the shared
 * table up to date.
 */
#include "goods/UKalaProperty.h"

#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "goods/UGoodsScreens.h"
#include "core/UListForm.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Both arrays are indexed by KalaProperty_Type and must keep the order of the lists in Table() and
// Caption(): KPT3 is 2 and gives dbo.Kala_Prop3 with KPr3_ID. The names are pasted into the SQL
// text, because a table or column name cannot be a parameter; the user's text is bound as a value.
const char* const kTables[] = {"dbo.Kala_Prop1", "dbo.Kala_Prop2", "dbo.Kala_Prop3", "dbo.Kala_Prop4", "dbo.Kala_Prop5"};
const char* const kKeys[] = {"KPr1_ID", "KPr2_ID", "KPr3_ID", "KPr4_ID", "KPr5_ID"};

// A foreign key violation means the value is still referred to, so the user gets that explanation
// in place of the database's text. Other errors show the general delete message, the SQL state and
// the database's own message, parted by carriage returns.
QString deleteError(const db::Error& e)
{
    if (e.IsForeignKeyViolation())
        return QStringLiteral("مشخصه مورد نظر در تعريف کالا بکار رفته است و نمي توان آن را حذف نمود");
    return kMsgDeleteFailed + u'\r' + e.SqlState() + u'\r' + e.Message();
}

QString writeError(const db::Error& e) { return kMsgInsertFailed + u'\r' + e.SqlState() + u'\r' + e.Message(); }

} // namespace

TFKalaProperty::TFKalaProperty(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FKalaProperty"));
    auto* root = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("جستجوي نام :"), this));
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    searchRow->addWidget(E_Search, 1);
    root->addLayout(searchRow);
    Grid = ui::Named(new grid::GridView(this), "Grid");
    root->addWidget(Grid, 1);

    PEntry = ui::Named(new QFrame(this), "PEntry");
    PEntry->setFrameShape(QFrame::StyledPanel);
    auto* entry = new QVBoxLayout(PEntry);
    L_EntryTitle = new QLabel(PEntry);
    entry->addWidget(L_EntryTitle);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("نام :"), PEntry));
    E_Name = ui::Named(new QLineEdit(PEntry), "E_Name");
    nameRow->addWidget(E_Name, 1);
    btnEntryOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), PEntry), "btnEntryOk");
    btnEntryCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), PEntry), "btnEntryCancel");
    nameRow->addWidget(btnEntryOk);
    nameRow->addWidget(btnEntryCancel);
    entry->addLayout(nameRow);
    root->addWidget(PEntry);
    PEntry->hide();

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& caption, const char* name) { return AddRowButton(*buttons, this, caption, name); };
    btnSet = button(QStringLiteral("انتخاب  Ctrl+S"), "btnSet");
    btnAdd = button(QStringLiteral("ايجاد  F2"), "btnAdd");
    btnEdit = button(QStringLiteral("اصلاح  F4"), "btnEdit");
    btnDel = button(QStringLiteral("حذف  F3"), "btnDel");
    btnBack = button(QStringLiteral("بازگشت  Esc"), "btnBack");
    root->addLayout(buttons);

    connect(btnSet, &QPushButton::clicked, this, &TFKalaProperty::Choose);
    connect(btnAdd, &QPushButton::clicked, this, &TFKalaProperty::AddValue);
    connect(btnEdit, &QPushButton::clicked, this, &TFKalaProperty::EditValue);
    connect(btnDel, &QPushButton::clicked, this, &TFKalaProperty::DeleteValue);
    connect(btnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEntryOk, &QPushButton::clicked, this, &TFKalaProperty::ConfirmEntry);
    connect(btnEntryCancel, &QPushButton::clicked, this, &TFKalaProperty::CancelEntry);
    connect(E_Name, &QLineEdit::returnPressed, this, &TFKalaProperty::ConfirmEntry);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFKalaProperty::Choose);
    search_ = new TPatternBox(E_Search, Grid, this);
    resize(420, 460);
}

// The index is not checked here. setKalaPropertyType clamps it to 0..4 (7 becomes KPT5), but code
// that assigns the public field directly has to keep to that range itself.
db::Table& TFKalaProperty::Table() const
{
    db::Table* t[] = {&FDM2->MSKProp1, &FDM2->MSKProp2, &FDM2->MSKProp3, &FDM2->MSKProp4, &FDM2->MSKProp5};
    return *t[KalaProperty_Type];
}

QString TFKalaProperty::KeyField() const { return QString::fromLatin1(kKeys[KalaProperty_Type]); }

QString TFKalaProperty::Caption() const
{
    const QString* c[] = {&Installation().KalaPropCaption1, &Installation().KalaPropCaption2, &Installation().KalaPropCaption3, &Installation().KalaPropCaption4, &Installation().KalaPropCaption5};
    return c[KalaProperty_Type]->trimmed();
}

// A closed table and an empty one (also one emptied by the search) both give -1, so callers test
// for a value below zero before they use the key.
int TFKalaProperty::ChosenId() const
{
    const db::Table& t = Table();
    return t.Active() && !t.IsEmpty() ? t.FieldByName(KeyField()).AsInteger() : -1;
}

void TFKalaProperty::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    action_ = Action::None;
    rememberedId_ = -1;
    setWindowTitle(Caption());
    // The shared list as it is now (other screens and users change it too).
    db::Table& t = Table();
    if (t.Active())
        RefreshShared({&t}, objectName());
    else
        TryDatabase(objectName(), QString(), [&] { t.Open(); });
    // Bound at showing and not in the constructor, because the type is set after construction and
    // the name of the key column depends on it.
    Grid->SetDataSet(&t);
    Grid->SetColumns({{QStringLiteral("KPr_Name"), QStringLiteral("نام"), 260, true, true},
                      {KeyField(), QStringLiteral("شماره"), 70, true, true}});
    search_->SetTarget(&t, QStringLiteral("KPr_Name"));
    search_->Apply();
    // btnSet is left out on purpose of this rule: its state belongs to the opener and must survive
    // the showing.
    const bool maintain = !Installation().BranchMode;
    btnAdd->setEnabled(maintain);
    btnEdit->setEnabled(maintain);
    btnDel->setEnabled(maintain);
    E_Search->setFocus();
    E_Search->setCursorPosition(E_Search->text().size());
}

void TFKalaProperty::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // While the entry panel is open the list's keys must not act, or F3 could delete a row behind
    // a half-typed name. Escape then closes the panel and leaves the dialog open.
    if (PEntry->isVisible()) {
        if (e->key() == Qt::Key_Escape)
            CancelEntry();
        else
            QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2:
    case Qt::Key_Insert:
        AddValue();
        return;
    case Qt::Key_F4:
        EditValue();
        return;
    case Qt::Key_F3:
        DeleteValue();
        return;
    case Qt::Key_F6:
        search_->Apply();
        return;
    // Delete counts as a list command just when the grid has the focus; elsewhere it keeps its
    // ordinary meaning of deleting text.
    case Qt::Key_Delete:
        if (Grid->hasFocus()) {
            DeleteValue();
            return;
        }
        break;
    case Qt::Key_S:
        if (ctrl) {
            if (btnSet->isEnabled())
                Choose();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Grid->hasFocus() && btnSet->isEnabled()) {
            Choose();
            return;
        }
        break;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void TFKalaProperty::showEntry(bool on)
{
    // The buttons are off while the panel is open; the choose button comes back as it was
    // (the main window's maintenance list keeps it off).
    if (on)
        setWasOn_ = btnSet->isEnabled();
    PEntry->setVisible(on);
    // If the opener had disabled the button, setWasOn_ is false and closing the panel gives true
    // && false, so it stays off. If it was on before, it comes back on.
    btnSet->setEnabled(!on && setWasOn_);
    for (QPushButton* b : {btnAdd, btnEdit, btnDel})
        b->setEnabled(!on && !Installation().BranchMode);
    btnBack->setEnabled(!on);
}

void TFKalaProperty::AddValue()
{
    // F2 and Insert arrive here without passing the button, so its state is tested too. It is off
    // while the panel is open, which keeps showEntry(true) from running twice and storing the
    // already disabled choose button in setWasOn_.
    if (Installation().BranchMode || !btnAdd->isEnabled())
        return;
    E_Search->clear();
    action_ = Action::Add;
    L_EntryTitle->setText(QStringLiteral("ايجاد ") + Caption());
    E_Name->clear();
    showEntry(true);
    E_Name->setFocus();
}

void TFKalaProperty::EditValue()
{
    if (Installation().BranchMode || !btnEdit->isEnabled() || ChosenId() < 0)
        return;
    E_Search->clear();
    action_ = Action::Edit;
    L_EntryTitle->setText(QStringLiteral("اصلاح ") + Caption());
    E_Name->setText(Table().FieldByName(u"KPr_Name").AsString().trimmed());
    // The key is kept apart from the grid, so the UPDATE still addresses this row if the current
    // row changes before the entry is confirmed.
    rememberedId_ = ChosenId();
    showEntry(true);
    E_Name->setFocus();
}

void TFKalaProperty::reread()
{
    RefreshShared({&Table()}, objectName());
    search_->Apply();
}

void TFKalaProperty::ConfirmEntry()
{
    // A name of blanks counts as empty. The check comes before the panel is closed, so the user
    // can go on typing in it.
    if (E_Name->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("نام را وارد نماييد"));
        E_Name->setFocus();
        return;
    }
    showEntry(false);
    const QString table = QString::fromLatin1(kTables[KalaProperty_Type]);
    TOperation op{.failure = kMsgInsertFailed, .errorMessage = writeError};
    TRecord rec;
    if (action_ == Action::Edit) {
        op.statement = QStringLiteral("UPDATE %1 SET KPr_Name = :KPr_Name WHERE %2 = :ID").arg(table, KeyField());
        op.args = {"KPr_Name", "ID"};
        rec = {{QStringLiteral("KPr_Name"), E_Name->text().trimmed()}, {QStringLiteral("ID"), rememberedId_}};
    } else {
        op.statement = QStringLiteral("INSERT INTO %1 (KPr_Name) VALUES (:KPr_Name)").arg(table);
        op.args = {"KPr_Name"};
        rec = {{QStringLiteral("KPr_Name"), E_Name->text()}};
    }
    RunOperation(op, rec, objectName());
    action_ = Action::None;
    // Runs whether or not the write succeeded, so that the grid shows what the table really holds.
    reread();
    // The record has an ID just after a rename; then the cursor goes back to the renamed row. An
    // insert does not learn its new key, so there is nothing to locate.
    if (rec.Has(u"ID"))
        Table().Locate(KeyField(), rememberedId_);
    Grid->setFocus();
}

void TFKalaProperty::CancelEntry()
{
    showEntry(false);
    action_ = Action::None;
    Grid->setFocus();
}

void TFKalaProperty::DeleteValue()
{
    if (Installation().BranchMode || !btnDel->isEnabled())
        return;
    // The list is read again before the key is taken, since another user may have removed the row
    // meanwhile. The id is then held across the question, so the row deleted is the one that was
    // current when it was asked.
    reread();
    const int id = ChosenId();
    if (id < 0 || !AskYesNo(QStringLiteral("آيا مطمئن هستيد؟")))
        return;
    const TOperation op{
        .statement = QStringLiteral("DELETE FROM %1 WHERE %2 = :ID").arg(QString::fromLatin1(kTables[KalaProperty_Type]), KeyField()),
        .args = {"ID"},
        .failure = kMsgDeleteFailed,
        .errorMessage = deleteError,
    };
    RunOperation(op, {{QStringLiteral("ID"), id}}, objectName());
    reread();
    Grid->setFocus();
}

void TFKalaProperty::Choose()
{
    // Without a current row the dialog stays open, so an accepted dialog has a valid ChosenId() at
    // that moment.
    if (ChosenId() < 0) {
        ShowMsg(QStringLiteral("هيچ داده اي انتخاب نشده است"));
        return;
    }
    accept();
}
