/*
 * Shows the sections of one warehouse with their shelves as a two-level tree, and either maintains
 * them or lets the caller pick one. The rows come from MsPart, whose current record is the node
 * that the commands act on; a row without AP_Under is a section, and one with it is a shelf of
 * that section. The caller sets AnbarId and AnbarName before FormShow loads the tree, and after an
 * accepted choice reads AP_ID, AP_Name and AP_HasChild. New and edited names are entered in
 * TF_AnbarPart_NE, which only collects and checks them, while the tree dialog runs the stored
 * procedures and reloads.
 */
#include "warehouse/UAnbarPart.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


// Sections and shelves are made by the same procedure; a null AP_Parent makes a section. The two
// operations are kept apart for their messages. Result 1 is success, -2 a name already taken and
// -1 a failure.
const TOperation kNewSection{
    .procedure = QStringLiteral("New_AnbarPart;1"),
    .args = {"A_Code", "AP_Name", "AP_Parent"},
    .outcomes = {{1, kMsgPartSectionMade}, {-2, kMsgPartSectionTaken}, {-1, "ايجاد بخش با اشكال مواجه شد"}},
    .failure = QStringLiteral("ايجاد بخش با اشكال مواجه شد"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Here AP_Parent carries the AP_ID of the section the shelf goes under.
const TOperation kNewShelf{
    .procedure = QStringLiteral("New_AnbarPart;1"),
    .args = {"A_Code", "AP_Name", "AP_Parent"},
    .outcomes = {{1, kMsgPartShelfMade}, {-2, kMsgPartShelfTaken}, {-1, "ايجاد قفسه با اشكال مواجه شد"}},
    .failure = QStringLiteral("ايجاد قفسه با اشكال مواجه شد"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Unlike the other operations, this one has no list of outcomes: a result of zero or more counts
// as success. A duplicate name arrives as a database error, which errorMessage turns into text.
const TOperation kRenamePart{
    .procedure = QStringLiteral("Rename_AnbarPart;1"),
    .args = {"AP_ID", "AP_Name"},
    .success = TSuccess::NonNegative,
    .error = kMsgChangeFailed,
    .errorDetail = true,
    .errorMessage = [](const db::Error& e) {
        // A key violation is told as a taken name only when it concerns IX_AnbarPart; other errors
        // show the state and the server's message, so renaming that index would lose the clearer
        // text.
        return e.IsKeyViolation(QStringLiteral("IX_AnbarPart"))
                   ? kMsgPartNameTaken + e.SqlState()
                   : kMsgChangeFailed + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
    },
    .done = kMsgPartRenamed,
};

// The refusals come from the procedure: -3 for a section that still has shelves and -2 for a part
// in use. DeleteNode makes no such check of its own, so these texts are the user's explanation.
const TOperation kDelPart{
    .procedure = QStringLiteral("Del_AnbarPart;1"),
    .args = {"AP_ID"},
    .outcomes = {{1, kMsgPartDeleted}, {-3, kMsgPartHasShelves}, {-2, kMsgPartInUse}, {-1, "عمل حذف با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

} // namespace

TF_AnbarPart::TF_AnbarPart(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("F_AnbarPart"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    search->addWidget(E_Search, 1);
    root->addLayout(search);
    Tree = ui::Named(new grid::TreeGridView(this), "Tree");
    // Names are not edited in the cells; a change has to go through EditNode and its operation.
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(Tree, 1);
    auto* buttons = new QHBoxLayout;
    // Auto-default is turned off so that Enter is not taken as a click on one of these buttons,
    // and keyPressEvent can decide what it does.
    auto button = [this, buttons](const QString& caption, const char* name) {
        auto* b = ui::Named(new QPushButton(caption, this), name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    B_New = button(QStringLiteral("جدید  F2"), "B_New");
    B_Edit = button(QStringLiteral("اصلاح   F4"), "B_Edit");
    B_Delete = button(QStringLiteral("حذف   F3"), "B_Delete");
    B_Choose = button(QStringLiteral("انتخـــــــــاب"), "B_Choose");
    B_Back = button(QStringLiteral("بازگشت   Esc"), "B_Back");
    root->addLayout(buttons);
    // The new button does not create anything itself: it opens this menu, where the user picks a
    // section or a shelf.
    auto* menu = new QMenu(B_New);
    menu->addAction(QStringLiteral(" ايجاد بخش "), this, &TF_AnbarPart::NewSection)->setShortcut(QKeySequence(Qt::Key_F2));
    menu->addAction(QStringLiteral("ايجاد قفسه "), this, &TF_AnbarPart::NewShelf)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    B_New->setMenu(menu);
    connect(B_Edit, &QPushButton::clicked, this, &TF_AnbarPart::EditNode);
    connect(B_Delete, &QPushButton::clicked, this, &TF_AnbarPart::DeleteNode);
    connect(B_Choose, &QPushButton::clicked, this, &TF_AnbarPart::Choose);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);

    MsPart.SetConnection(&company());
    // Sections have a null AP_Under and so come before all shelves, which means a parent row is
    // read before its children. A_Code is bound in ReloadTree, so the query cannot be opened
    // before that.
    MsPart.SetSQL(QStringLiteral("SELECT AP_ID, AP_Name, AP_Under, AP_HasChild FROM dbo.AnbarPart "
                                 "WHERE A_Code = :A_Code ORDER BY AP_Under NULLS FIRST, AP_ID"));
    // The tree is built from these two columns: a row with AP_ID 12 and AP_Under 5 hangs under the
    // row with AP_ID 5, and a null AP_Under puts a row at the top.
    Tree->SetTreeFields(QStringLiteral("AP_ID"), QStringLiteral("AP_Under"));
    Tree->SetDataSet(&MsPart);
    Tree->SetColumns({{QStringLiteral("AP_ID"), QStringLiteral("كد بخش"), 90, true, true},
                      {QStringLiteral("AP_Name"), QStringLiteral("نام بخش"), 260, true, true}});
    // Clearing the box starts no search, so the current node stays where the last search left it.
    connect(E_Search, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty())
            Tree->SearchText(QStringLiteral("AP_Name"), t);
    });
    // On the Define page a double click chooses nothing, since no caller is waiting for a part
    // there.
    connect(Tree, &QAbstractItemView::doubleClicked, this, [this] {
        if (PageKind == TPage::Choice)
            Choose();
    });
    applyPage();
    resize(460, 480);
}

QString TF_AnbarPart::pageName() const { return PageKind == TPage::Choice ? QStringLiteral("Choice") : QStringLiteral("Define"); }

void TF_AnbarPart::setPageName(const QString& name)
{
    // Only "Choice", in upper or lower case, selects that page; any other text, an empty one
    // included, falls back to Define.
    SetPage(name.compare(u"Choice", Qt::CaseInsensitive) == 0 ? TPage::Choice : TPage::Define);
}

void TF_AnbarPart::SetPage(TPage page)
{
    PageKind = page;
    applyPage();
}

void TF_AnbarPart::applyPage()
{
    // The Define page has the maintenance buttons and the way back, the Choice page only the
    // choose button. There the dialog is left without a choice by Esc.
    const bool define = PageKind == TPage::Define;
    for (QPushButton* b : {B_New, B_Edit, B_Delete, B_Back})
        b->setVisible(define);
    B_Choose->setVisible(!define);
}

void TF_AnbarPart::FormShow()
{
    // AnbarName and AnbarId must be set by now: the first becomes the title and the second selects
    // the rows.
    setWindowTitle(AnbarName);
    ReloadTree();
    Tree->setFocus();
}

// After a failed load the query may be closed, so Active is tested before IsEmpty; the commands
// rely on this before they read a field.
bool TF_AnbarPart::hasNodes() const { return MsPart.Active() && !MsPart.IsEmpty(); }

void TF_AnbarPart::ReloadTree()
{
    TryDatabase(objectName(), {}, [this] {
        // The query is closed first so that the new warehouse code takes effect when it opens
        // again.
        MsPart.Close();
        BindParams(MsPart, {{"A_Code", AnbarId.trimmed()}});
        MsPart.Open();
    });
}

// Reloads and returns to the given part. Locate moves the dataset only, so SyncSelection is needed
// to bring the tree to the same row; if the part is gone, the selection is left as the reload made
// it.
void TF_AnbarPart::reloadAt(const QVariant& id)
{
    ReloadTree();
    if (id.isValid() && MsPart.Active() && MsPart.Locate(u"AP_ID", id))
        Tree->SyncSelection();
}

void TF_AnbarPart::NewSection()
{
    TF_AnbarPart_NE dlg(this);
    dlg.ShowSectionPage(AnbarId, AnbarName, {});
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return;
    // The null AP_Parent is what makes the new part a section.
    const TRecord rec{{QStringLiteral("A_Code"), AnbarId.trimmed()},
                      {QStringLiteral("AP_Name"), dlg.EnteredName()},
                      {QStringLiteral("AP_Parent"), QVariant()}};
    if (RunOperation(kNewSection, rec, objectName()).Ok())
        ReloadTree();
}

void TF_AnbarPart::NewShelf()
{
    TF_AnbarPart_NE dlg(this);
    // The current section, or the section of the current shelf (the current node's own
    // AP_ID would leave the lookup empty on a shelf).
    int current = 0;
    // With section 5 current the result is 5; with shelf 12 under section 5 it is 5 again; in an
    // empty tree it stays 0, and ShowShelfPage then preselects nothing.
    if (hasNodes())
        current = MsPart.FieldByName(u"AP_Under").IsNull() ? MsPart.FieldByName(u"AP_ID").AsInteger()
                                                            : MsPart.FieldByName(u"AP_Under").AsInteger();
    // The last argument leaves the section open to change, so the preselected one is only a
    // suggestion.
    dlg.ShowShelfPage(AnbarId, AnbarName, current, {}, false);
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return;
    // ChosenSection cannot be 0 here, because the dialog's Validate refuses a shelf without a
    // section.
    const TRecord rec{{QStringLiteral("A_Code"), AnbarId.trimmed()},
                      {QStringLiteral("AP_Name"), dlg.EnteredName()},
                      {QStringLiteral("AP_Parent"), dlg.ChosenSection()}};
    if (RunOperation(kNewShelf, rec, objectName()).Ok())
        ReloadTree();
}

void TF_AnbarPart::EditNode()
{
    if (!hasNodes()) {
        ShowMsg(QStringLiteral("هيچ داده اي براي اصلاح وجود ندارد"));
        return;
    }
    // The id, the kind and the name are read before the dialog opens, so the rename works on the
    // node the user started from.
    const int id = MsPart.FieldByName(u"AP_ID").AsInteger();
    const bool shelf = !MsPart.FieldByName(u"AP_Under").IsNull();
    const QString name = MsPart.FieldByName(u"AP_Name").AsString();
    TF_AnbarPart_NE dlg(this);
    // The section is shown for a shelf but locked, because the rename sends no parent.
    if (shelf)
        dlg.ShowShelfPage(AnbarId, AnbarName, MsPart.FieldByName(u"AP_Under").AsInteger(), name, true);
    else
        dlg.ShowSectionPage(AnbarId, AnbarName, name);
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return;
    // Only the name changes: a shelf stays under its section.
    const bool done =
        RunOperation(kRenamePart, {{QStringLiteral("AP_Name"), dlg.EnteredName()}, {QStringLiteral("AP_ID"), id}}, objectName()).Ok();
    if (done)
        ShowMsg(kMsgPartRenamed);
    // Runs after a refused rename too, so the tree shows what the database holds and the same node
    // stays current.
    reloadAt(id);
}

void TF_AnbarPart::DeleteNode()
{
    if (!hasNodes()) {
        ShowMsg(QStringLiteral("هيچ داده اي براي حذف وجود ندارد"));
        return;
    }
    // Any answer other than yes, closing the question included, leaves the part alone.
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف  هستيد ?"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const int id = MsPart.FieldByName(u"AP_ID").AsInteger();
    // A plain reload is enough, as the deleted row cannot be located again.
    if (RunOperation(kDelPart, {{QStringLiteral("AP_ID"), id}}, objectName()).Ok())
        ReloadTree();
}

void TF_AnbarPart::Choose()
{
    if (!hasNodes()) {
        ShowMsg(QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        return;
    }
    const bool hasChild = MsPart.FieldByName(u"AP_HasChild").AsBoolean();
    // Unless KindForm is set, a node with children is refused, so a section with shelves leads the
    // user to one of its shelves. A section without shelves can still be chosen. With KindForm
    // set, any node will do.
    if (!KindForm && hasChild) {
        ShowMsg(kMsgPartChooseShelf);
        return;
    }
    // The result is copied into members before accept, so the caller need not depend on the
    // query's current row.
    AP_ID = MsPart.FieldByName(u"AP_ID").AsInteger();
    AP_Name = MsPart.FieldByName(u"AP_Name").AsString();
    AP_HasChild = hasChild;
    accept();
}

void TF_AnbarPart::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F2:
        ctrl ? NewShelf() : NewSection();
        return;
    case Qt::Key_F3:
        DeleteNode();
        return;
    case Qt::Key_F4:
        EditNode();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the search box only moves to the tree, so a second Enter is needed to choose
        // the found node. On the Define page Enter in the tree does nothing, and it is not passed
        // on to the dialog.
        if (PageKind == TPage::Choice && !E_Search->hasFocus())
            Choose();
        else if (E_Search->hasFocus())
            Tree->setFocus();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// ----------------------------------------------------------------------------------------

TF_AnbarPart_NE::TF_AnbarPart_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("F_AnbarPart_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("انبار :"), this));
    L_AnbarName = ui::Named(new QLabel(this), "L_AnbarName");
    head->addWidget(L_AnbarName, 1);
    root->addLayout(head);
    // One dialog serves both kinds of part; the current page decides which name is read, checked
    // and focused, through IsShelfPage.
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    Tb_Section = ui::Named(new QWidget(Pages), "Tb_Section");
    auto* sg = new QGridLayout(Tb_Section);
    sg->addWidget(new QLabel(QStringLiteral("بخش انبـــار :"), Tb_Section), 0, 0, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("نـــــــام  :"), Tb_Section), 1, 0);
    E_SectionName = ui::Named(new QLineEdit(Tb_Section), "E_SectionName");
    E_SectionName->setMaxLength(50);
    sg->addWidget(E_SectionName, 1, 1);
    Tb_Shelf = ui::Named(new QWidget(Pages), "Tb_Shelf");
    auto* hg = new QGridLayout(Tb_Shelf);
    hg->addWidget(new QLabel(QStringLiteral("قفسه انبــــار :"), Tb_Shelf), 0, 0, 1, 2);
    hg->addWidget(new QLabel(QStringLiteral("انتخاب بخش:"), Tb_Shelf), 1, 0);
    L_Section = ui::Named(new ui::LookupBox(Tb_Shelf), "L_Section");
    hg->addWidget(L_Section, 1, 1);
    hg->addWidget(new QLabel(QStringLiteral("نـــــام قفسه :"), Tb_Shelf), 2, 0);
    E_ShelfName = ui::Named(new QLineEdit(Tb_Shelf), "E_ShelfName");
    E_ShelfName->setMaxLength(50);
    hg->addWidget(E_ShelfName, 2, 1);
    Pages->addWidget(Tb_Section);
    Pages->addWidget(Tb_Shelf);
    root->addWidget(Pages);
    root->addWidget(ButtonRow());
    MsSections.SetConnection(&company());
    // Only sections are offered as parents, so a shelf cannot be put under another shelf and the
    // tree stays two levels deep.
    MsSections.SetSQL(QStringLiteral(
        "SELECT AP_ID, AP_Name FROM dbo.AnbarPart WHERE A_Code = :A_Code AND AP_Under IS NULL ORDER BY AP_Name"));
    L_Section->SetListSource(&MsSections, QStringLiteral("AP_ID"), QStringLiteral("AP_Name"),
                             {{QStringLiteral("AP_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("AP_ID"), QStringLiteral("كد بخش")}});
    // Enter in a name box confirms the dialog, but a blank name is ignored without a message.
    connect(E_SectionName, &QLineEdit::returnPressed, this, [this] {
        if (!E_SectionName->text().trimmed().isEmpty())
            Confirm();
    });
    connect(E_ShelfName, &QLineEdit::returnPressed, this, [this] {
        if (!E_ShelfName->text().trimmed().isEmpty())
            Confirm();
    });
    resize(380, 170);
    // The condition holds only on the shelf page with a name in its box; a name typed for a
    // section does not trigger it.
    AskOnEscape([this] { return IsShelfPage() && !E_ShelfName->text().isEmpty(); });
}

void TF_AnbarPart_NE::prepare(const QString& anbarCode, const QString& anbarName)
{
    L_AnbarName->setText(anbarName);
    // Reads the sections of the given warehouse again, so the lookup does not keep those of
    // another one. Both pages pass through here, although only the shelf page shows the list.
    TryDatabase(objectName(), {}, [&] {
        MsSections.Close();
        BindParams(MsSections, {{"A_Code", anbarCode.trimmed()}});
        MsSections.Open();
    });
    L_Section->Reload();
}

void TF_AnbarPart_NE::ShowSectionPage(const QString& anbarCode, const QString& anbarName, const QString& name)
{
    prepare(anbarCode, anbarName);
    Pages->setCurrentWidget(Tb_Section);
    E_SectionName->setText(name);
}

void TF_AnbarPart_NE::ShowShelfPage(const QString& anbarCode, const QString& anbarName, int section, const QString& name,
                                    bool sectionLocked)
{
    // The sections have to be loaded before SetKeyValue below, which needs the wanted key in the
    // list.
    prepare(anbarCode, anbarName);
    Pages->setCurrentWidget(Tb_Shelf);
    // Clears an earlier choice first, so that a section of 0 leaves the box empty and Validate
    // asks for one.
    L_Section->setCurrentIndex(-1);
    if (section > 0)
        L_Section->SetKeyValue(section);
    L_Section->setEnabled(!sectionLocked);
    E_ShelfName->setText(name);
}

bool TF_AnbarPart_NE::IsShelfPage() const { return Pages->currentWidget() == Tb_Shelf; }

QString TF_AnbarPart_NE::EnteredName() const
{
    return (IsShelfPage() ? E_ShelfName : E_SectionName)->text().trimmed();
}

// 0 means that no section is chosen.
int TF_AnbarPart_NE::ChosenSection() const { return L_Section->HasChoice() ? L_Section->KeyValue().toInt() : 0; }

bool TF_AnbarPart_NE::Validate()
{
    // Only the visible page is checked. For a shelf the section comes before the name, in the
    // order of the boxes, and the first failure ends the check.
    if (!IsShelfPage())
        return !E_SectionName->text().trimmed().isEmpty() || Refuse(E_SectionName, QStringLiteral("نام بخش انبار را وارد كنيد."));
    if (!L_Section->HasChoice())
        return Refuse(L_Section, QStringLiteral("بخش مورد نظر را انتخاب كنيد"));
    if (E_ShelfName->text().trimmed().isEmpty())
        return Refuse(E_ShelfName, QStringLiteral("نام قفسه را وارد كنيد"));
    return true;
}

void TF_AnbarPart_NE::showEvent(QShowEvent* e)
{
    // The base runs first so that the focus set here is the one that stays. On a locked shelf page
    // the section box is disabled and cannot take focus, so the name gets it.
    TEditDialog::showEvent(e);
    if (!IsShelfPage())
        E_SectionName->setFocus();
    else if (L_Section->isEnabled())
        L_Section->setFocus();
    else
        E_ShelfName->setFocus();
}

void TF_AnbarPart_NE::keyPressEvent(QKeyEvent* e)
{
    // Enter in the section box goes on to the shelf name once a section is chosen and otherwise
    // stays put. In both cases the key ends here, so the base cannot take it as a confirmation of
    // an unfinished entry.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && L_Section->hasFocus()) {
        if (L_Section->HasChoice())
            E_ShelfName->setFocus();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

void RegisterAnbarPartScreens() { RegisterScreen<TF_AnbarPart>(QStringLiteral("TF_AnbarPart")); }
