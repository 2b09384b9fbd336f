/*
 * Lists the user groups and creates, edits and deletes them, together with the actions each group
 * may use. TFGroup_User opens TFGroupUser_NE to fill a record and hands that record to one of
 * three operation descriptions, which name the stored procedure, its arguments and the meaning of
 * its refusals. The rights travel outside the ordinary field bindings: TREEVIEW_N_E_V() builds a
 * tree from the database, the user ticks it, and Store() turns the ticks into a comma-separated
 * list. The tree must therefore be filled before the dialog is run.
 */
#include "shell/UGroupUser.h"
#include "core/UAccess.h"
#include "platform/db/StoredProc.h"
#include "core/URecord.h"

#include "core/UActivity.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ShowWhole.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QVBoxLayout>

// Each column name serves as the check box's object name, as the record field and as the procedure
// argument, so its spelling must agree with the database in all three. The order sets the place on
// the screen, three to a row. The loops in the dialog count to 9 and must change with the table.
const TGroupSwitch GroupSwitches[9] = {
    {"GW_SeeAccReport", "مشاهده صورتهاي مالي و اساسي"},
    {"GW_SeeOptionMenu", "مشاهده منوي تنظيمات"},
    {"GW_CanExporteport", "استخراج گزارشات به اکسل"},
    {"GW_SeeExportData", "استخراج داده ها"},
    {"GW_SeeChangeYear", "تغيير سال مالي"},
    {"GW_SeeUserOption", "تنظيمات کاربران"},
    {"GW_CanChangeTarafFactor", "اصلاح طرف حساب فاکتور"},
    {"GW_CanEditDefalutPriceFo", "اصلاح قیمت پیش فرض فروش"},
    {"GW_SortFactor", "مرتب سازی فاکتورها بر اساس تاریخ"},
};

namespace {


// The procedure gets "%" when there is no FDM1 or its pattern is empty, so it is never called with
// an empty pattern.
QString pattern() { return FDM1 && !FDM1->ActionScriptPattern.isEmpty() ? FDM1->ActionScriptPattern : QStringLiteral("%"); }

// Clearing the check state, not just the flag, is what removes the box, and TickedActionCodes()
// skips nodes without a valid state. With the auto-tristate flag Qt works out a parent's box from
// its children, and setting a parent would overwrite the children it already has.
void setNodeState(QTreeWidgetItem* item, int state)
{
    if (state == NodeWithoutBox) {
        item->setData(0, Qt::CheckStateRole, QVariant());
        item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate));
    } else {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::CheckState(state));
    }
}

} // namespace

// Fills the tree with the actions, mode 1 keeping only those granted to the group and any other
// mode showing them all. Granted nodes get `state`, the others are unticked; without a group code
// nothing counts as granted. Database errors are left to the caller, which is why the calls here
// run inside TryDatabase().
void TREEVIEW_N_E_V(QTreeWidget* tree, int mode, int state, const QString& groupCode)
{
    QSet<QString> granted;
    if (!groupCode.isEmpty()) {
        db::StoredProc q(&company());
        q.SetStoredProcName(QStringLiteral("GroupAccessCodes"));
        BindParams(q, {{"GW_Code", groupCode}});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            granted.insert(q.FieldByName(u"AC_Code").AsString().trimmed());
    }
    db::StoredProc q(&company());
    q.SetStoredProcName(QStringLiteral("RightsTreeActions"));
    BindParams(q, {{"Pattern", pattern()}});
    q.Open();
    // Leaves before the tree is cleared, so old nodes stay when there are no actions. A caller
    // that reuses a tree has to clear it itself, as ShowDetails() does.
    if (q.IsEmpty())
        return;
    tree->clear();
    struct Row {
        int code, parent;
        QString name;
    };
    QList<Row> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append({int(q.FieldByName(u"Ac_Code").AsInteger()), int(q.FieldByName(u"Ac_P_Code").AsInteger()),
                     q.FieldByName(u"ac_name").AsString()});
    // Level by level: the roots, then the children of every row of the level above, shown
    // or skipped. A shown node hangs under its nearest shown ancestor.
    QHash<int, QTreeWidgetItem*> shown;
    QHash<int, int> parentOf;
    QSet<int> level;
    for (const Row& r : rows)
        if (r.parent == 0)
            level.insert(r.code);
    // Goes at most four levels deep. Building parents before children also matters for the boxes:
    // a node has no children yet when its state is set, so the state cannot spread down over
    // theirs.
    for (int depth = 0; depth < 4 && !level.isEmpty(); ++depth) {
        QSet<int> next;
        for (const Row& r : rows) {
            const bool here = depth == 0 ? r.parent == 0 : level.contains(r.parent);
            if (!here)
                continue;
            next.insert(r.code);
            // Recorded before the test for skipping, because the climb below passes through
            // skipped rows.
            parentOf.insert(r.code, r.parent);
            const bool has = granted.contains(QString::number(r.code));
            if (mode == 1 && !has)
                continue;
            int up = r.parent;
            // Climbs to the nearest shown ancestor. Say 11 lies under 1 and 111 under 11, and only
            // 1 and 111 are granted: in mode 1 the climb from 111 goes from 11, which is not
            // shown, to 1, and 111 hangs there. If it reaches 0, the node becomes a root.
            while (up != 0 && !shown.contains(up))
                up = parentOf.value(up, 0);
            auto* item = up == 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(shown.value(up));
            item->setText(0, r.name);
            item->setData(0, Qt::UserRole, r.code);
            shown.insert(r.code, item);
            // Leaves first get their state; a parent's box follows its children.
            setNodeState(item, !groupCode.isEmpty() && has ? state : int(Qt::Unchecked));
        }
        level = next;
    }
    tree->collapseAll();
}

// Partly ticked parents count as well, so a granted action brings its ancestors along. If 1 has
// the children 11, ticked, and 12, not ticked, the result is 1, 11. Parents come before their
// children.
QStringList TickedActionCodes(const QTreeWidget* tree)
{
    QStringList out;
    // Each root, then its children, their children and grandchildren.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        if (item->data(0, Qt::CheckStateRole).isValid() && item->checkState(0) != Qt::Unchecked)
            out.append(QString::number(item->data(0, Qt::UserRole).toInt()));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return out;
}

// Returns the first node with the code, or null when the tree has none, as for an action that mode
// 1 left out. The cast is needed because the iterator takes a non-const tree; nothing is changed
// through it.
QTreeWidgetItem* FindActionNode(const QTreeWidget* tree, int code)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == code)
            return *it;
    return nullptr;
}

// ---- What the list writes

namespace {


// Shared by New_Group and Edit_Group: eight fixed arguments and the nine switches, 17 in all. A
// switch added to GroupSwitches therefore becomes an argument that both procedures must accept.
QList<TArg> groupArgs()
{
    QList<TArg> a = {"GW_Code", "GW_Name", "GW_Note", "GW_STARTTIME", "GW_ENDTIME", "GW_STARTDATE", "GW_ENDDATE", "AC_Codes"};
    for (const TGroupSwitch& s : GroupSwitches)
        a << TArg(s.column);
    return a;
}

// -1: the code was taken meanwhile; the screen offers the next one.
const TOperation kNewGroup{
    .procedure = QStringLiteral("New_Group"),
    .args = groupArgs(),
    .outcomes = {{-2, "نام گروه تکراري مي باشد"}, {-1, QString()}},
    .failure = kMsgInsertFailed,
    .activity = {AcKindCreate, QStringLiteral("ايجاد گروه کاربران"), QStringLiteral("GW_Code")},
    .done = QStringLiteral("گروه کاربران جديد به درستي ايجاد شد"),
    .locate = QStringLiteral("GW_Code"),
    .changes = {QStringLiteral("GroupWorks"), QStringLiteral("Group_Access")},
};

// The numbers of the refusals belong to each procedure and cannot be carried over: -1 means a
// taken code in New_Group but the administrators' group in Del_GroupWorks.
const TOperation kEditGroup{
    .procedure = QStringLiteral("Edit_Group"),
    .args = groupArgs(),
    .outcomes = {{-3, "گروه مديران قابل اصلاح شدن نمي باشد"}},
    .failure = kMsgInsertFailed,
    .activity = {AcKindEdit, QStringLiteral("اصلاح گروه کاربران"), QStringLiteral("GW_Code")},
    .done = QStringLiteral("اطلاعات به درستي اصلاح گرديد"),
    .changes = {QStringLiteral("GroupWorks"), QStringLiteral("Group_Access")},
};

// Del_GroupWorks itself refuses the administrators' group and a group that still has users.
// DeleteRecord() makes neither test and relies on these answers.
const TOperation kDelGroup{
    .procedure = QStringLiteral("Del_GroupWorks"),
    .args = {"GW_Code"},
    .outcomes = {{-1, "گروه مديران قابل حذف شدن نمي باشد"},
                 {-2, "اين گروه داراي زير مجموعه اي از کاربران مي باشد و قابل حذف نمي باشد"}},
    .failure = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
    .activity = {AcKindDelete, QStringLiteral("حذف گروه کاربران"), QStringLiteral("GW_Code")},
    .done = QStringLiteral("گروه کاربران مورد نظر به درستي حذف شد"),
    .changes = {QStringLiteral("GroupWorks"), QStringLiteral("Group_Access")},
};

// Only asks for the next code and reserves nothing here, so another user can take it while the
// dialog is open. NewRecord() deals with that case.
QString nextGroupCode() { return FunctionValue(company(), QStringLiteral("NextGroupCode")).toString(); }

} // namespace

// ---- TFGroupUser_NE

TFGroupUser_NE::TFGroupUser_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FGroupUser_NE"));
    auto* root = new QVBoxLayout(this);
    // The mask gives each part two places, which lets Validate() compare complete times as plain
    // text. The defaults span the whole day.
    auto timeBox = [this](const char* name, const char* text) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setInputMask(QStringLiteral("99:99:99"));
        e->setText(QString::fromLatin1(text));
        return e;
    };
    E_Code = ui::Named(new QLineEdit(this), "E_Code");
    // The code is not for the user to enter: it comes from nextGroupCode() for a new group and
    // from the record for an existing one.
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    E_Name->setMaxLength(50);
    E_STime = timeBox("E_STime", "00:00:00");
    E_ETime = timeBox("E_ETime", "23:59:59");
    E_SDate = ui::Named(new ui::SolarDateEdit(this), "E_SDate");
    E_EDate = ui::Named(new ui::SolarDateEdit(this), "E_EDate");
    // The boxes two to a row (the start of each window beside its end), so that the rights
    // tree keeps the height of the screen.
    auto* form = new QGridLayout;
    const std::pair<const char*, QWidget*> boxes[] = {{"کد گروه :", E_Code},  {"نام گروه :", E_Name},
                                                      {"ازساعت:", E_STime},   {"تاساعت:", E_ETime},
                                                      {"از تاريخ:", E_SDate}, {"تا تاريخ:", E_EDate}};
    // Label and box take two neighbouring columns. Box 3, for instance, goes to row 1 with its
    // label in column 2 and itself in column 3.
    for (int i = 0; i < 6; ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(boxes[i].first), this), i / 2, (i % 2) * 2);
        form->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    root->addLayout(form);
    root->addWidget(new QLabel(QStringLiteral("محدوديتهاي دسترسي :"), this));
    Tree = ui::Named(new QTreeWidget(this), "Tree");
    Tree->setHeaderHidden(true);
    root->addWidget(Tree, 1);
    auto* box = new QGroupBox(QStringLiteral(" دسترسي هاي مديريتي "), this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 9; ++i) {
        Ch_Switch[i] = new QCheckBox(QString::fromUtf8(GroupSwitches[i].caption), box);
        Ch_Switch[i]->setObjectName(QString::fromLatin1(GroupSwitches[i].column));
        grid->addWidget(Ch_Switch[i], i / 3, i % 3);
    }
    root->addWidget(box);
    auto* noteRow = new QFormLayout;
    E_Note = ui::Named(new QLineEdit(this), "E_Note");
    E_Note->setMaxLength(254);
    noteRow->addRow(QStringLiteral("شــــرح:"), E_Note);
    root->addLayout(noteRow);
    root->addWidget(ButtonRow());
    setTabOrder(E_Name, E_STime);
    setTabOrder(E_STime, E_ETime);
    setTabOrder(E_ETime, E_SDate);
    setTabOrder(E_SDate, E_EDate);
    setTabOrder(E_EDate, Tree);

    // These names must match those in groupArgs(). The tree has no entry here; Store() adds its
    // value.
    Fields.Add(QStringLiteral("GW_Code"), E_Code, TFieldKind::Text)
        .Add(QStringLiteral("GW_Name"), E_Name, TFieldKind::Text)
        .Add(QStringLiteral("GW_Note"), E_Note, TFieldKind::Text)
        .Add(QStringLiteral("GW_STARTTIME"), E_STime, TFieldKind::Text)
        .Add(QStringLiteral("GW_ENDTIME"), E_ETime, TFieldKind::Text)
        .Add(QStringLiteral("GW_STARTDATE"), E_SDate, TFieldKind::SolarDate)
        .Add(QStringLiteral("GW_ENDDATE"), E_EDate, TFieldKind::SolarDate);
    for (int i = 0; i < 9; ++i)
        Fields.Add(QString::fromLatin1(GroupSwitches[i].column), Ch_Switch[i], TFieldKind::Boolean);
}

// The base class stores the bound fields, then the ticks are added as a list such as "1,11".
// Without this override the record would lack the AC_Codes argument that both procedures name.
void TFGroupUser_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("AC_Codes"), TickedActionCodes(Tree).join(QLatin1Char(',')));
}

void TFGroupUser_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    Tree->collapseAll();
    if (!e->spontaneous())
        ui::ShowWhole(*this, *Tree, ui::kPageRows);  // a page of the rights, within the screen
    E_Name->setFocus();
}

// Tests for empty dates come before tests for valid ones, and the order of start and end is
// compared last, when both dates are known to be usable. Equal start and end values are accepted.
bool TFGroupUser_NE::Validate()
{
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام گروه کاربران جديد را وارد کنيد؟"));
    if (E_SDate->IsEmpty())
        return Refuse(E_SDate, QStringLiteral("تاريخ شروع دسترسي اين گروه کاربران وارد کنيد"));
    if (E_EDate->IsEmpty())
        return Refuse(E_EDate, QStringLiteral("تاريخ پايان دسترسي اين گروه کاربران وارد کنيد"));
    if (!E_SDate->IsValid())
        return Refuse(E_SDate, QStringLiteral("يک تاريخ منطقي وارد کنيد؟"));
    if (!E_EDate->IsValid())
        return Refuse(E_EDate, QStringLiteral("يک تاريخ منطقي وارد کنيد؟"));
    // Text order is time order here, as in "08:30:00" before "17:00:00". A window across midnight,
    // 22:00:00 to 06:00:00, is refused. Unlike the other refusals this one also resets the start
    // time.
    if (E_STime->text().trimmed() > E_ETime->text().trimmed()) {
        ShowMsg(QStringLiteral("ساعت ابتدا از ساعت پايان نبايد عقبتر باشد"));
        E_STime->setText(QStringLiteral("00:00:00"));
        E_STime->setFocus();
        return false;
    }
    // Compared as text too, which agrees with the calendar only while the date box gives the year
    // first and pads month and day to two digits.
    if (E_SDate->text() > E_EDate->text())
        return Refuse(E_SDate, QStringLiteral("تاريخ ابتدا از تاريخ پايان نبايد عقبتر باشد"));
    return true;
}

// ---- TFGroup_User

TFGroup_User::TFGroup_User(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);  // opened over the main window, which waits for it
    setObjectName(QStringLiteral("FGroup_User"));
    setWindowTitle(QStringLiteral("گروههاي کاربران"));
    HelpContext = 201210;
    PageControl->setTabText(1, QStringLiteral("جزئيات گروه"));
    SetSearchField(QStringLiteral("GW_Name"), QStringLiteral("جستجوي نام گروه :"));
    E_Search->setMaxLength(50);
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Back->setText(QStringLiteral("بازگشت  Esc"));

    auto* root = new QVBoxLayout(Tb_Detail);
    auto* form = new QFormLayout;
    auto box = [this, form](const QString& caption) {
        auto* e = new QLineEdit(Tb_Detail);
        e->setReadOnly(true);
        form->addRow(caption, e);
        return e;
    };
    E_DName = box(QStringLiteral("نام گروه :"));
    E_DNote = box(QStringLiteral("شــــرح:"));
    E_DSTime = box(QStringLiteral("ازساعت:"));
    E_DETime = box(QStringLiteral("تاساعت:"));
    E_DSDate = box(QStringLiteral("از تاريخ:"));
    E_DEDate = box(QStringLiteral("تا تاريخ:"));
    root->addLayout(form);
    DetailTree = new QTreeWidget(Tb_Detail);
    DetailTree->setObjectName(QStringLiteral("DetailTree"));
    DetailTree->setHeaderHidden(true);
    root->addWidget(DetailTree, 1);

    MsGroups.SetConnection(&company());
    MsGroups.SetStoredProcName(QStringLiteral("GroupList"));
    // GW_Code becomes the list's key, which CurrentCode() returns. The dataset and the columns are
    // set before OpenList() reads the rows.
    SetListDataSet(&MsGroups, QStringLiteral("GW_Code"));
    Grid->SetColumns({{QStringLiteral("GW_Name"), QStringLiteral("نام گروه"), 250, true, true},
                      {QStringLiteral("GW_Code"), QStringLiteral("کد گروه"), 90, true, true}});
    OpenList();
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (!OnDetailPage()) {
            FocusSearch();
        }
    });
}

QString TFGroup_User::CurrentCode() const { return CurrentKey(); }

void TFGroup_User::ShowDetails()
{
    // Cleared first, since a failed query or an empty action list would otherwise leave the rights
    // of the previous group beside the name of this one.
    DetailTree->clear();
    if (CurrentCode().isEmpty()) {
        for (QLineEdit* e : {E_DName, E_DNote, E_DSTime, E_DETime, E_DSDate, E_DEDate})
            e->clear();
        return;
    }
    E_DName->setText(MsGroups.FieldByName(u"GW_Name").AsString());
    E_DNote->setText(MsGroups.FieldByName(u"GW_Note").AsString());
    E_DSTime->setText(MsGroups.FieldByName(u"GW_STARTTIME").AsString());
    E_DETime->setText(MsGroups.FieldByName(u"GW_ENDTIME").AsString());
    E_DSDate->setText(DateToFarsiStr(MsGroups.FieldByName(u"GW_STARTDATE").AsDateTime()));
    E_DEDate->setText(DateToFarsiStr(MsGroups.FieldByName(u"GW_ENDDATE").AsDateTime()));
    // Mode 1 without boxes gives a plain list of what the group may do, with nothing to tick.
    TryDatabase(objectName(), {}, [this] { TREEVIEW_N_E_V(DetailTree, 1, NodeWithoutBox, CurrentCode()); });
}

// Prepares the code, dates and tree in one guarded step, and a failure there means that the dialog
// does not open. The dates start as the limits of the financial year where these are known.
void TFGroup_User::NewRecord()
{
    TFGroupUser_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("ايجاد گروه کاربران"));
    if (!TryDatabase(objectName(), kMsgInsertFailed, [&] {
            dlg.E_Code->setText(nextGroupCode());
            if (FDM0 && FDM0->BeginYearDate.isValid())
                dlg.E_SDate->setText(DateToFarsiStr(FDM0->BeginYearDate));
            if (FDM0 && FDM0->EndYearDate.isValid())
                dlg.E_EDate->setText(DateToFarsiStr(FDM0->EndYearDate));
            TREEVIEW_N_E_V(dlg.Tree, 0, Qt::Unchecked, QString());
        }))
        return;
    TRecord rec;
    if (!dlg.Edit(rec))
        return;
    const TOpResult r = Run(kNewGroup, rec);
    QString next;
    // Evaluated from left to right, so a new code is fetched only after a refusal with -1.
    // Success, any other refusal and a failure to fetch the code all end here.
    if (r.kind != TOpResult::Refused || r.code != -1 || !TryDatabase(objectName(), kMsgInsertFailed, [&] { next = nextGroupCode(); }))
        return;
    // The code was taken meanwhile: the next free one, when the user agrees.
    if (!AskYesNo(QStringLiteral("کد گروه تکراري مي باشد.آيا مايل مي باشيد که اين گروه با کد ") + next
                  + QStringLiteral(" ايجاد شود؟")))
        return;
    // The record keeps everything the user entered and only the code changes, so the dialog need
    // not be filled again. The operation is repeated once, not in a loop.
    rec.Set(QStringLiteral("GW_Code"), next);
    Run(kNewGroup, rec);
}

void TFGroup_User::EditRecord()
{
    const QString code = CurrentCode();
    if (code.isEmpty())
        return;
    // Tells the user before the dialog opens, instead of after the work of editing. Edit_Group has
    // its own refusal for this group, -3.
    if (code == AdminGroupCode) {
        ShowMsg(QStringLiteral("گروه مديران قابل اصلاح شدن نمي باشد"));
        return;
    }
    TFGroupUser_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("اصلاح گروه کاربران"));
    TRecord rec = CurrentRecord();
    // The dialog opens only if the rights were loaded. Saving from a tree that failed to load
    // would send the group's rights as an empty list.
    if (TryDatabase(objectName(), kMsgInsertFailed, [&] { TREEVIEW_N_E_V(dlg.Tree, 0, Qt::Checked, code); }) && dlg.Edit(rec))
        Run(kEditGroup, rec);
}

void TFGroup_User::DeleteRecord()
{
    if (CurrentCode().isEmpty() || !AskYesNo(QStringLiteral("مطمئن به حذف اين گروه کاربران هستيد؟")))
        return;
    // The whole current record is passed, though the operation names only GW_Code as an argument.
    Run(kDelGroup, CurrentRecord());
}
