/*
 * Keeps a tree of report groups and templates on screen, with the current row of SP_Tree deciding
 * what each command acts on. A command reads that row, changes the RepItem or RepGroup table or
 * opens the designer, then reads the tree again and, where a row should stay current, finds it by
 * its id. Creating, editing and running share the one report object FDM1->frxReport1, so each
 * prepares it first. The group commands start with groupCommand, which fills FolderId and
 * IsSystemGroup for the checks after it. Queries are limited to FDM0's active company, so FDM0 and
 * FDM1 must exist before a command runs.
 */
#include "core/UReporter.h"

#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/TemplateFile.h"
#include "platform/widgets/Modal.h"

#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAskDeleteReport = QStringLiteral("آيا مطمئن به حذف گزارش مي باشيد ؟");
const QString kMsgReportDeleted = QStringLiteral("گزارش مورد نظر حذف شد");
const QString kMsgCannotRun = QStringLiteral("اين گزارش در اين فرم قابل اجرا نمي باشد.");
// Title of the name box for both the new group and the rename command; the prompts below it tell
// the two apart.
const QString kGroupCaption = QStringLiteral("ورود نام  ");
const QString kAskGroupName = QStringLiteral("نام گروه را وارد نمائيد .");
const QString kAskNewGroupName = QStringLiteral("نام جديد گروه را وارد نمائيد .");
const QString kMsgSystemRename = QStringLiteral("شما قادر به اصلاح گروه گزارشات کاربري سيستمي نمي باشيد.");
const QString kMsgOnlyGroupRename = QStringLiteral("شما فقط داراي يک گروه کاربر هستيد . امکان اصلاح وجود ندارد.");
const QString kMsgRenamed = QStringLiteral("عمل اصلاح انجام شد.");
const QString kMsgSystemDelete = QStringLiteral("شما قادر به حذف گروه گزارشات کاربري سيستمي نمي باشيد.");
const QString kMsgOnlyGroupDelete = QStringLiteral("شما فقط داراي يک گروه کاربر هستيد . امکان حذف وجود ندارد.");
const QString kAskDeleteGroup = QStringLiteral("آيا مطمئن به حذف گروه مي باشيد ؟");
const QString kMsgGroupHasReports = QStringLiteral("گروه مورد نظر داراي گزارش مي باشد . امکان حذف وجود ندارد");
const QString kMsgGroupDeleted = QStringLiteral("گروه مورد نظر بدرستي حذف شد");

// Buttons in a QDialog are auto-default unless told otherwise, so Enter would press one of them.
// Turning that off here keeps Enter from starting a command such as a delete.
QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the window without reading any data: the tree is opened on the first show. Without FDM0
// the procedure simply gets no connection, so construction itself does not need the data module.
TFReporter::TFReporter(QWidget* owner) : QDialog(owner), SP_Tree(FDM0 ? &FDM0->MDB_Connection : nullptr)
{
    setObjectName(QStringLiteral("FReporter"));
    setWindowTitle(QStringLiteral("ايجاد گزارشات شخصي"));
    setLayoutDirection(Qt::RightToLeft);
    SP_Tree.setObjectName(QStringLiteral("SP_Tree"));
    SP_Tree.SetStoredProcName(QStringLiteral("_TreeListOfReport;1"));

    HeaderBar = new QWidget(this);
    HeaderBar->setObjectName(QStringLiteral("HeaderBar"));
    auto* head = new QHBoxLayout(HeaderBar);
    head->setContentsMargins(0, 0, 0, 0);
    // The keys named in these captions, and in those of the lower buttons, are handled in
    // keyPressEvent; a change of key has to be made in both places.
    H_NewGroup = button(HeaderBar, QStringLiteral("Ctlr+F2 = ايجاد گروه جديد "), "H_NewGroup");
    H_RenameGroup = button(HeaderBar, QStringLiteral("Ctrl+F4 = اصلاح گروه  "), "H_RenameGroup");
    H_DeleteGroup = button(HeaderBar, QStringLiteral("Ctlr+F3 = حذف گروه"), "H_DeleteGroup");
    for (QPushButton* b : {H_NewGroup, H_RenameGroup, H_DeleteGroup}) {
        b->setFlat(true);
        head->addWidget(b);
    }
    head->addStretch();

    Tree = new grid::TreeGridView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    // Rep_ID and Parent_Id place each row in the tree: a template's Parent_Id is the id of its
    // group, and a group's is 0.
    Tree->SetTreeFields(QStringLiteral("Rep_ID"), QStringLiteral("Parent_Id"));
    Tree->SetColumns({{QStringLiteral("Name"), QStringLiteral("نام گزارش"), 260},
                      {QStringLiteral("Rep_ID"), QStringLiteral("کد گزارش"), 90},
                      {QStringLiteral("Parent_Id"), QStringLiteral("کد گروه"), 90}});
    Tree->SetDataSet(&SP_Tree);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Tree->header()->setStretchLastSection(true);

    E_Size = new QLineEdit(this);
    E_Size->setObjectName(QStringLiteral("E_Size"));
    // Both boxes only show values of the current row, which currentRowChanged writes; nothing
    // typed here would be saved.
    E_Size->setReadOnly(true);
    E_Size->setLayoutDirection(Qt::LeftToRight);
    E_Desc = new QLineEdit(this);
    E_Desc->setObjectName(QStringLiteral("E_Desc"));
    E_Desc->setReadOnly(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("سايز گزارش  :"), E_Size);
    fields->addRow(QStringLiteral("توضيح گزارش :"), E_Desc);

    B_New = button(this, QStringLiteral("ايجاد گزارش جديد F2"), "B_New");
    B_Edit = button(this, QStringLiteral("اصلاح گزارش   F4"), "B_Edit");
    B_Delete = button(this, QStringLiteral("حذف گزارش    F3"), "B_Delete");
    B_Run = button(this, QStringLiteral("اجراي گزارش    F5"), "B_Run");
    B_Close = button(this, QStringLiteral("بازگشت    Esc"), "B_Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B_New, B_Edit, B_Delete, B_Run})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(B_Close);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(HeaderBar);
    lay->addWidget(Tree, 1);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    resize(680, 520);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));

    connect(B_New, &QPushButton::clicked, this, &TFReporter::B_NewClick);
    connect(B_Edit, &QPushButton::clicked, this, &TFReporter::B_EditClick);
    connect(B_Delete, &QPushButton::clicked, this, &TFReporter::B_DeleteClick);
    connect(B_Run, &QPushButton::clicked, this, &TFReporter::B_RunClick);
    connect(B_Close, &QPushButton::clicked, this, &TFReporter::B_CloseClick);
    connect(H_NewGroup, &QPushButton::clicked, this, &TFReporter::NewGroupClick);
    connect(H_RenameGroup, &QPushButton::clicked, this, &TFReporter::RenameGroupClick);
    connect(H_DeleteGroup, &QPushButton::clicked, this, &TFReporter::DeleteGroupClick);
    // A move to another row and a reset of the dataset both lead to currentRowChanged, so the
    // boxes and the menu follow the row however it came to change.
    connect(&SP_Tree, &db::DataSet::CurrentChanged, this, [this](int) { currentRowChanged(); });
    connect(&SP_Tree, &db::DataSet::Reset, this, [this] { currentRowChanged(); });
    // The menu's actions are already in place for the current row, so it only has to be shown. The
    // point arrives in the coordinates of the view's viewport, not of the view with its header,
    // hence the mapping through the viewport.
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(Tree->viewport()->mapToGlobal(p)); });
    ApplyDefaultGridStyle(this);
}

TFReporter::~TFReporter() = default;

// A dialog can receive more than one show event, for instance when it is hidden and shown again.
// The flag limits the load to the first one, so later ones leave the user's row alone.
void TFReporter::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        OpenReportTree();
    }
}

// Runs the procedure again for the active company; commands call it after a change so that the
// tree matches the tables. The set is closed before its parameter is written. The last call brings
// the boxes and the menu in line even when the result is empty.
void TFReporter::OpenReportTree()
{
    SP_Tree.Close();
    SP_Tree.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    SP_Tree.Open();
    currentRowChanged();
}

bool TFReporter::OnGroupRow() const
{
    // The checks run left to right, so no field is read from a closed or empty set. Commands can
    // therefore use this as their only guard.
    return SP_Tree.Active() && !SP_Tree.IsEmpty() && SP_Tree.FieldByName(u"Parent_Id").AsInteger() == 0;
}

// Not the plain opposite of OnGroupRow: with the tree closed or empty both give false, and the
// commands of both kinds do nothing.
bool TFReporter::OnItemRow() const
{
    return SP_Tree.Active() && !SP_Tree.IsEmpty() && SP_Tree.FieldByName(u"Parent_Id").AsInteger() > 0;
}

// For a template this is also its file's name in the ReportPath folder, without the .fr3 ending.
QString TFReporter::currentName() const { return SP_Tree.FieldByName(u"Name").AsString(); }

// Steps through the rows from the first, moving the dataset's current row as it goes. The kind
// must match as well as the id, because group ids come from RepGroup and template ids from
// RepItem: group 7 and template 7 can both be in the tree. When nothing matches, it returns false
// and the dataset stays on the last row tried.
bool TFReporter::LocateRow(int id, bool isGroup)
{
    for (int r = 0; r < SP_Tree.RecordCount(); ++r) {
        SP_Tree.SetRecNo(r + 1);
        if (SP_Tree.FieldByName(u"Rep_ID").AsInteger() == id && OnGroupRow() == isGroup) {
            // The search moved the dataset, not the view, so the view is told to select the row
            // found.
            Tree->SyncSelection();
            return true;
        }
    }
    return false;
}

// Size and description belong to templates, so they are emptied on a group row. The menu is
// rebuilt each time with the commands of the row's kind, and stays empty when there is no row.
void TFReporter::currentRowChanged()
{
    const bool item = OnItemRow(), group = OnGroupRow();
    E_Size->setText(item ? SP_Tree.FieldByName(u"RepFileSize").AsString() : QString());
    E_Desc->setText(item ? SP_Tree.FieldByName(u"RepUserDesc").AsString() : QString());
    PopupMenu->clear();
    if (item) {
        PopupMenu->addAction(QStringLiteral("ايجاد گزارش جديد"), this, &TFReporter::B_NewClick);
        PopupMenu->addAction(QStringLiteral("اصلاح گزارش "), this, &TFReporter::B_EditClick);
        PopupMenu->addAction(QStringLiteral("حذف گزارش "), this, &TFReporter::B_DeleteClick);
        PopupMenu->addAction(QStringLiteral("اجراي گزارش"), this, &TFReporter::B_RunClick);
    } else if (group) {
        PopupMenu->addAction(QStringLiteral("ايجاد گروه جديد"), this, &TFReporter::NewGroupClick);
        PopupMenu->addAction(QStringLiteral("اصلاح گروه"), this, &TFReporter::RenameGroupClick);
        PopupMenu->addAction(QStringLiteral("حذف گروه"), this, &TFReporter::DeleteGroupClick);
    }
}

// Template commands ---------------------------------------------------------------------

void TFReporter::B_NewClick()
{
    if (!SP_Tree.Active())
        return;
    FDM1->DesignerState = Type_DesignerState::DS_New;
    // The group for the new template: the row itself when it is a group, otherwise the group
    // holding the row, and 0 for an empty tree. On template 12 in group 3 this gives 3; on the row
    // of group 3 it also gives 3.
    FDM1->RepGroupId = SP_Tree.IsEmpty() ? 0
                       : OnGroupRow()    ? SP_Tree.FieldByName(u"Rep_ID").AsInteger()
                                         : SP_Tree.FieldByName(u"Parent_Id").AsInteger();
    // The report object may still hold the template last edited or run; clearing it and its file
    // name makes the designer start from an empty, unnamed one.
    FDM1->frxReport1.Clear();
    FDM1->frxReport1.SetFileName(QString());
    FDM1->DesignReport();
    OpenReportTree();
}

void TFReporter::B_EditClick()
{
    if (!OnItemRow())
        return;
    // Kept now, because the tree is read again after the designer and the row has to be found by
    // this id.
    const int id = SP_Tree.FieldByName(u"Rep_ID").AsInteger();
    FDM1->DesignerState = Type_DesignerState::DS_Edit;
    FDM1->RepGroupId = SP_Tree.FieldByName(u"Parent_Id").AsInteger();
    // A save as makes a variant of the template's own base (itself when it has none).
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT BaseOnName FROM dbo.RepItem WHERE Co_ID = :Co_Id AND RepID = :Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(id);
    q.Open();
    const QString base = q.IsEmpty() ? QString() : q.FieldByName(u"BaseOnName").AsString();
    // A template named A with BaseOnName B passes on B; with that column empty, or no row found,
    // it passes on A.
    FDM1->BaseRepFileName = base.isEmpty() ? currentName() : base;
    FDM1->frxReport1.Clear();
    // When the file cannot be loaded the designer is not opened, so the user never edits an empty
    // report under this template's name.
    if (!FDM1->frxReport1.LoadFromFolder(AppPaths().ReportPath, currentName() + QStringLiteral(".fr3")))
        return;
    FDM1->DesignReport();
    OpenReportTree();
    LocateRow(id, false);
}

void TFReporter::B_DeleteClick()
{
    if (!OnItemRow())
        return;
    if (AskMsg(kAskDeleteReport, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const QString path = report::SafeTemplatePath(AppPaths().ReportPath, currentName() + QStringLiteral(".fr3"));
    if (AppPaths().ReportPath.isEmpty() || path.isEmpty() || !QFile::exists(path))
        return;
    QFile::remove(path);
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("DELETE FROM dbo.RepItem WHERE Co_ID = :Co_Id AND RepID = :Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    // The id is read from the tree's current row, so this has to come before OpenReportTree, which
    // reads the rows anew.
    q.ParamByName(u"Id").SetAsInteger(SP_Tree.FieldByName(u"Rep_ID").AsInteger());
    q.ExecSQL();
    OpenReportTree();
    ShowMsg(kMsgReportDeleted);
}

void TFReporter::B_RunClick()
{
    if (!OnItemRow())
        return;
    // A template with a BaseOnID is not run from this window; the user gets a message instead.
    // Only those without one go on to the preview.
    if (!SP_Tree.FieldByName(u"BaseOnID").IsNull()) {
        ShowMsg(kMsgCannotRun);
        return;
    }
    if (!FDM1->LoadReport(currentName() + QStringLiteral(".fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    // The handler captures nothing and reaches FDM1 through the global, so it does not depend on
    // this dialog still being open when the shared report calls it.
    r.AfterPrint = [](const report::PrintOptions& used) { FDM1->frxReport1AfterPrintReport(used); };
    FDM1->AddHeadrToReport(r);
    report::PreviewWindow::ShowModal(r, this);
}

void TFReporter::B_CloseClick() { done(mrCancel); }

// Group commands --------------------------------------------------------------------------

bool TFReporter::groupCommand()
{
    if (!OnGroupRow())
        return false;
    FolderId = SP_Tree.FieldByName(u"Rep_ID").AsInteger();
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT IsSystemGroup FROM dbo.RepGroup WHERE Co_Id = :Co_Id AND RG_RowID = :Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(FolderId);
    q.Open();
    IsSystemGroup = !q.IsEmpty() && q.Fields(0).AsBoolean();
    return true;
}

int TFReporter::UserGroupCount()
{
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM dbo.RepGroup WHERE Co_Id = :Co_Id AND RG_ParentId IS NULL AND NOT IsSystemGroup"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.Open();
    // A count(*) without grouping gives one row even when nothing matches, so the field can be
    // read without an IsEmpty check.
    return q.Fields(0).AsInteger();
}

// Looks at the group in FolderId, so groupCommand must have succeeded first.
bool TFReporter::GroupHasReports()
{
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM dbo.RepItem WHERE Co_ID = :Co_Id AND GroupID = :Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(FolderId);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

void TFReporter::NewGroupClick()
{
    // Used here only to require a group row; the new group is placed at the top level, not under
    // that row.
    if (!groupCommand())
        return;
    QString name;
    if (!InputQueryText(font(), kGroupCaption, kAskGroupName, QString(), name))
        return;
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("INSERT INTO dbo.RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup) "
                            "VALUES (:Co_Id, :Name, NULL, false) RETURNING RG_RowID"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Name").SetAsString(name);
    // Opened rather than executed, because RETURNING makes the INSERT answer with a row: the new
    // group's id, needed to find it in the tree.
    q.Open();
    const int id = q.Fields(0).AsInteger();
    OpenReportTree();
    LocateRow(id, true);
}

void TFReporter::RenameGroupClick()
{
    if (!groupCommand())
        return;
    // Checked before the count, so that a system group gets its own message whatever the number of
    // user groups.
    if (IsSystemGroup) {
        ShowMsg(kMsgSystemRename);
        return;
    }
    // The company's last user group keeps its name; with two or more, any of them can be renamed.
    if (UserGroupCount() == 1) {
        ShowMsg(kMsgOnlyGroupRename);
        return;
    }
    QString name;
    if (!InputQueryText(font(), kGroupCaption, kAskNewGroupName, currentName(), name))
        return;
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("UPDATE dbo.RepGroup SET RG_Name = :Name WHERE Co_Id = :Co_Id AND RG_RowID = :Id"));
    q.ParamByName(u"Name").SetAsString(name);
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(FolderId);
    q.ExecSQL();
    ShowMsg(kMsgRenamed);
    OpenReportTree();
    // FolderId still holds the id taken before the tree was read again, so the renamed group
    // becomes the current row.
    LocateRow(FolderId, true);
}

void TFReporter::DeleteGroupClick()
{
    if (!groupCommand())
        return;
    if (IsSystemGroup) {
        ShowMsg(kMsgSystemDelete);
        return;
    }
    if (UserGroupCount() == 1) {
        ShowMsg(kMsgOnlyGroupDelete);
        return;
    }
    if (AskMsg(kAskDeleteGroup, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    // A group still holding templates is kept, since deleting it would leave their GroupID
    // pointing at no group. The count is taken after the user's answer, right before the delete.
    if (GroupHasReports()) {
        ShowMsg(kMsgGroupHasReports);
        return;
    }
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("DELETE FROM dbo.RepGroup WHERE Co_Id = :Co_Id AND RG_RowID = :Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(FolderId);
    q.ExecSQL();
    OpenReportTree();
    ShowMsg(kMsgGroupDeleted);
}

// Handles the shortcuts and passes the remaining keys to QDialog. With the header bar disabled,
// Ctrl+F2 goes there too and does not fall through to the plain F2 command.
void TFReporter::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // The Ctrl keys are the group commands (while the header bar is enabled); the plain
    // keys the template commands (while their buttons are enabled). A Ctrl key runs only
    // its group command.
    if (ctrl && HeaderBar->isEnabled()) {
        switch (e->key()) {
        case Qt::Key_F2: NewGroupClick(); return;
        case Qt::Key_F3: DeleteGroupClick(); return;
        case Qt::Key_F4: RenameGroupClick(); return;
        default: break;
        }
    }
    if (!ctrl) {
        const std::pair<int, QPushButton*> keys[] = {
            {Qt::Key_F2, B_New}, {Qt::Key_F3, B_Delete}, {Qt::Key_F4, B_Edit}, {Qt::Key_F5, B_Run}};
        for (const auto& [key, b] : keys)
            if (e->key() == key) {
                // The key counts as handled even when its button is disabled; click() takes the
                // same path as the mouse.
                if (b->isEnabled())
                    b->click();
                return;
            }
        if (e->key() == Qt::Key_Escape) {
            // Takes Escape through the same handler as the close button, so both end with
            // mrCancel.
            B_CloseClick();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}
