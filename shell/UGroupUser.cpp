#include "shell/UGroupUser.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QVBoxLayout>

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

const QString kManagers = QStringLiteral("70000");

db::Connection& company() { return FDM1->MSConnection1; }

QString pattern() { return FDM1 && !FDM1->ActionScriptPattern.isEmpty() ? FDM1->ActionScriptPattern : QStringLiteral("%"); }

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

QLineEdit* latinBox(QWidget* parent, const QString& mask)
{
    auto* e = new QLineEdit(parent);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setInputMask(mask);
    return e;
}

} // namespace

void TREEVIEW_N_E_V(QTreeWidget* tree, int mode, int state, const QString& groupCode)
{
    QSet<QString> granted;
    if (!groupCode.isEmpty()) {
        db::Query q(&company());
        q.SetSQL(QStringLiteral("SELECT AC_Code FROM dbo.Group_Access WHERE GW_Code = :Code ORDER BY AC_Code"));
        q.ParamByName(u"Code").SetAsString(groupCode);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            granted.insert(q.FieldByName(u"AC_Code").AsString().trimmed());
    }
    db::Query q(&company());
    q.SetSQL(QStringLiteral("SELECT Ac_Code, ac_name, Ac_P_Code FROM dbo.ActionScript "
                            "WHERE Ac_Visible AND COALESCE(Ac_Component, '') LIKE :Pattern ORDER BY Ac_Component, Ac_Code"));
    q.ParamByName(u"Pattern").SetAsString(pattern());
    q.Open();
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
    for (int depth = 0; depth < 4 && !level.isEmpty(); ++depth) {
        QSet<int> next;
        for (const Row& r : rows) {
            const bool here = depth == 0 ? r.parent == 0 : level.contains(r.parent);
            if (!here)
                continue;
            next.insert(r.code);
            parentOf.insert(r.code, r.parent);
            const bool has = granted.contains(QString::number(r.code));
            if (mode == 1 && !has)
                continue;
            int up = r.parent;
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

QTreeWidgetItem* FindActionNode(const QTreeWidget* tree, int code)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == code)
            return *it;
    return nullptr;
}

// ---- TFGroupUser_NE

TFGroupUser_NE::TFGroupUser_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FGroupUser_NE"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    E_Code = new QLineEdit(this);
    E_Code->setObjectName(QStringLiteral("E_Code"));
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_Name = new QLineEdit(this);
    E_Name->setObjectName(QStringLiteral("E_Name"));
    E_Name->setMaxLength(50);
    E_STime = latinBox(this, QStringLiteral("99:99:99"));
    E_STime->setObjectName(QStringLiteral("E_STime"));
    E_ETime = latinBox(this, QStringLiteral("99:99:99"));
    E_ETime->setObjectName(QStringLiteral("E_ETime"));
    E_SDate = latinBox(this, QStringLiteral("9999/99/99;_"));
    E_SDate->setObjectName(QStringLiteral("E_SDate"));
    E_EDate = latinBox(this, QStringLiteral("9999/99/99;_"));
    E_EDate->setObjectName(QStringLiteral("E_EDate"));
    E_STime->setText(QStringLiteral("00:00:00"));
    E_ETime->setText(QStringLiteral("23:59:59"));
    form->addRow(QStringLiteral("کد گروه :"), E_Code);
    form->addRow(QStringLiteral("نام گروه :"), E_Name);
    form->addRow(QStringLiteral("ازساعت:"), E_STime);
    form->addRow(QStringLiteral("تاساعت:"), E_ETime);
    form->addRow(QStringLiteral("از تاريخ:"), E_SDate);
    form->addRow(QStringLiteral("تا تاريخ:"), E_EDate);
    root->addLayout(form);
    root->addWidget(new QLabel(QStringLiteral("محدوديتهاي دسترسي :"), this));
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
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
    E_Note = new QLineEdit(this);
    E_Note->setObjectName(QStringLiteral("E_Note"));
    E_Note->setMaxLength(254);
    noteRow->addRow(QStringLiteral("شــــرح:"), E_Note);
    root->addLayout(noteRow);
    root->addWidget(ButtonRow());
    setTabOrder(E_Name, E_STime);
    setTabOrder(E_STime, E_ETime);
    setTabOrder(E_ETime, E_SDate);
    setTabOrder(E_SDate, E_EDate);
    setTabOrder(E_EDate, Tree);
}

void TFGroupUser_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    Tree->collapseAll();
    E_Name->setFocus();
}

bool TFGroupUser_NE::Validate()
{
    auto empty = [](const QLineEdit* e) {
        QString t = e->text();
        t.remove(QLatin1Char('/'));
        return t.trimmed().isEmpty();
    };
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام گروه کاربران جديد را وارد کنيد؟"));
    if (empty(E_SDate))
        return Refuse(E_SDate, QStringLiteral("تاريخ شروع دسترسي اين گروه کاربران وارد کنيد"));
    if (empty(E_EDate))
        return Refuse(E_EDate, QStringLiteral("تاريخ پايان دسترسي اين گروه کاربران وارد کنيد"));
    if (!IsValidFarsiDate(E_SDate->text()))
        return Refuse(E_SDate, QStringLiteral("يک تاريخ منطقي وارد کنيد؟"));
    if (!IsValidFarsiDate(E_EDate->text()))
        return Refuse(E_EDate, QStringLiteral("يک تاريخ منطقي وارد کنيد؟"));
    if (E_STime->text().trimmed() > E_ETime->text().trimmed()) {
        ShowMsg(QStringLiteral("ساعت ابتدا از ساعت پايان نبايد عقبتر باشد"));
        E_STime->setText(QStringLiteral("00:00:00"));
        E_STime->setFocus();
        return false;
    }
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
    MsGroups.SetSQL(QStringLiteral("SELECT * FROM dbo.GroupWorks ORDER BY GW_Code"));
    SetListDataSet(&MsGroups, QStringLiteral("GW_Code"));
    Grid->SetColumns({{QStringLiteral("GW_Name"), QStringLiteral("نام گروه"), 250, true, true},
                      {QStringLiteral("GW_Code"), QStringLiteral("کد گروه"), 90, true, true}});
    OpenList();
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (!OnDetailPage()) {
            E_Search->clear();
            E_Search->setFocus();
        }
    });
}

void TFGroup_User::FormShow()
{
    ShowListPage();
    E_Search->clear();
    E_Search->setFocus();
}

void TFGroup_User::RefreshList()
{
    TListForm::RefreshList();
    try {
        if (FDM2) {
            if (FDM2->TGroupWorks.Active())
                FDM2->TGroupWorks.Refresh();
            if (FDM2->TGroup_Access.Active())
                FDM2->TGroup_Access.Refresh();
        }
    } catch (const db::Error& e) {
        LogException(objectName(), e);
    }
}

QString TFGroup_User::CurrentCode() const
{
    if (!MsGroups.Active() || MsGroups.IsEmpty())
        return {};
    return MsGroups.FieldByName(u"GW_Code").AsString();
}

void TFGroup_User::ShowDetails()
{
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
    try {
        TREEVIEW_N_E_V(DetailTree, 1, NodeWithoutBox, CurrentCode());
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(e.Message());
    }
}

void TFGroup_User::storeGroup(const TFGroupUser_NE& dlg, const QString& code, bool create)
{
    db::Transaction work(company());
    // The switches' column names are the program's own; every value goes as a parameter.
    QStringList columns, values, sets;
    for (int i = 0; i < 9; ++i) {
        columns << QString::fromLatin1(GroupSwitches[i].column);
        values << QStringLiteral(":S%1").arg(i);
        sets << QStringLiteral("%1 = :S%2").arg(QString::fromLatin1(GroupSwitches[i].column)).arg(i);
    }
    db::Query q(&company());
    q.SetSQL(create ? QStringLiteral("INSERT INTO dbo.GroupWorks (GW_Code, GW_Name, GW_Note, GW_STARTTIME, GW_ENDTIME, "
                                     "GW_STARTDATE, GW_ENDDATE, %1) VALUES (:Code, :Name, :Note, :STime, :ETime, :SDate, "
                                     ":EDate, %2)")
                          .arg(columns.join(QLatin1String(", ")), values.join(QLatin1String(", ")))
                    : QStringLiteral("UPDATE dbo.GroupWorks SET GW_Name = :Name, GW_Note = :Note, GW_STARTTIME = :STime, "
                                     "GW_ENDTIME = :ETime, GW_STARTDATE = :SDate, GW_ENDDATE = :EDate, %1 "
                                     "WHERE GW_Code = :Code")
                          .arg(sets.join(QLatin1String(", "))));
    q.ParamByName(u"Code").SetAsString(code);
    q.ParamByName(u"Name").SetAsString(dlg.E_Name->text().trimmed());
    const QString note = dlg.E_Note->text().trimmed();
    if (note.isEmpty())
        q.ParamByName(u"Note").Clear();
    else
        q.ParamByName(u"Note").SetAsString(note);
    q.ParamByName(u"STime").SetAsString(dlg.E_STime->text().trimmed());
    q.ParamByName(u"ETime").SetAsString(dlg.E_ETime->text().trimmed());
    q.ParamByName(u"SDate").SetAsDateTime(QDateTime(FarsiStrToDate(dlg.E_SDate->text()), QTime(0, 0)));
    q.ParamByName(u"EDate").SetAsDateTime(QDateTime(FarsiStrToDate(dlg.E_EDate->text()), QTime(0, 0)));
    for (int i = 0; i < 9; ++i)
        q.ParamByName(QStringLiteral("S%1").arg(i)).SetAsBoolean(dlg.Ch_Switch[i]->isChecked());
    q.ExecSQL();
    db::StoredProc sp(&company());
    sp.SetStoredProcName(QStringLiteral("Set_Group_Access"));
    sp.Prepare();
    sp.ParamByName(u"GW_Code").SetAsString(code);
    sp.ParamByName(u"AC_Codes").SetAsString(TickedActionCodes(dlg.Tree).join(QLatin1Char(',')));
    sp.ExecProc();
    if (sp.ReturnValue().toInt() < 0)
        throw db::Error(QStringLiteral("The group's rights were not stored"));
    work.Commit();
}

namespace {

QString nextGroupCode() { return company().ExecScalar(QStringLiteral("SELECT dbo.NextGroupCode()")).toString(); }

void recordActivity(int kind, const QString& code, const QString& text)
{
    if (!UserCode.trimmed().isEmpty())
        SabteUserActivity(UserCode.trimmed().toInt(), kind, text, code);
}

} // namespace

void TFGroup_User::NewRecord()
{
    TFGroupUser_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("ايجاد گروه کاربران"));
    QString code;
    try {
        dlg.E_Code->setText(nextGroupCode());
        if (FDM0 && FDM0->BeginYearDate.isValid())
            dlg.E_SDate->setText(DateToFarsiStr(FDM0->BeginYearDate));
        if (FDM0 && FDM0->EndYearDate.isValid())
            dlg.E_EDate->setText(DateToFarsiStr(FDM0->EndYearDate));
        TREEVIEW_N_E_V(dlg.Tree, 0, Qt::Unchecked, QString());
        if (ui::ExecModal(dlg) != QDialog::Accepted)
            return;
        RefreshList();
        const QString name = dlg.E_Name->text().trimmed();
        const db::Result same =
            company().Execute(QStringLiteral("SELECT count(*) FROM dbo.GroupWorks WHERE dbo.FarsiFold(btrim(GW_Name)) = dbo.FarsiFold($1)"), {name});
        if (same.rows.first().first().toInt() > 0) {
            ShowMsg(QStringLiteral("نام گروه تکراري مي باشد"));
            return;
        }
        code = dlg.E_Code->text().trimmed();
        const db::Result used = company().Execute(QStringLiteral("SELECT count(*) FROM dbo.GroupWorks WHERE GW_Code = $1"), {code});
        if (used.rows.first().first().toInt() > 0) {
            const QString next = nextGroupCode();
            if (AskMsg(QStringLiteral("کد گروه تکراري مي باشد.آيا مايل مي باشيد که اين گروه با کد ") + next
                           + QStringLiteral(" ايجاد شود؟"),
                       mtWarning, {mbYes, mbNo})
                != mrYes)
                return;
            code = next;
        }
        storeGroup(dlg, code, true);
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(kMsgInsertFailed);
        RefreshList();
        return;
    }
    RefreshList();
    MsGroups.Locate(u"GW_Code", code);
    if (OnDetailPage())
        ShowDetails();
    ShowMsg(QStringLiteral("گروه کاربران جديد به درستي ايجاد شد"));
    recordActivity(1, code, QStringLiteral("ايجاد گروه کاربران"));
}

void TFGroup_User::EditRecord()
{
    const QString code = CurrentCode();
    if (code.isEmpty())
        return;
    if (code == kManagers) {
        ShowMsg(QStringLiteral("گروه مديران قابل اصلاح شدن نمي باشد"));
        return;
    }
    TFGroupUser_NE dlg(this);
    dlg.setWindowTitle(QStringLiteral("اصلاح گروه کاربران"));
    try {
        dlg.E_Code->setText(code);
        dlg.E_Name->setText(MsGroups.FieldByName(u"GW_Name").AsString());
        dlg.E_Note->setText(MsGroups.FieldByName(u"GW_Note").AsString());
        dlg.E_STime->setText(MsGroups.FieldByName(u"GW_STARTTIME").AsString());
        dlg.E_ETime->setText(MsGroups.FieldByName(u"GW_ENDTIME").AsString());
        dlg.E_SDate->setText(DateToFarsiStr(MsGroups.FieldByName(u"GW_STARTDATE").AsDateTime()));
        dlg.E_EDate->setText(DateToFarsiStr(MsGroups.FieldByName(u"GW_ENDDATE").AsDateTime()));
        for (int i = 0; i < 9; ++i)
            dlg.Ch_Switch[i]->setChecked(MsGroups.FieldByName(QString::fromLatin1(GroupSwitches[i].column)).AsBoolean());
        TREEVIEW_N_E_V(dlg.Tree, 0, Qt::Checked, code);
        if (ui::ExecModal(dlg) != QDialog::Accepted)
            return;
        storeGroup(dlg, code, false);
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(kMsgInsertFailed);
        RefreshList();
        return;
    }
    RefreshList();
    if (OnDetailPage())
        ShowDetails();
    ShowMsg(QStringLiteral("اطلاعات به درستي اصلاح گرديد"));
    recordActivity(2, code, QStringLiteral("اصلاح گروه کاربران"));
}

void TFGroup_User::DeleteRecord()
{
    const QString code = CurrentCode();
    if (code.isEmpty())
        return;
    if (AskMsg(QStringLiteral("مطمئن به حذف اين گروه کاربران هستيد؟"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    int result = 0;
    try {
        db::StoredProc sp(&company());
        sp.SetStoredProcName(QStringLiteral("Del_GroupWorks"));
        sp.Prepare();
        sp.ParamByName(u"GW_Code").SetAsString(code);
        sp.ExecProc();
        result = sp.ReturnValue().toInt();
    } catch (const db::Error& e) {
        LogException(objectName(), e);
        ShowMsg(QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"));
        RefreshList();
        return;
    }
    switch (result) {
    case 1:
        ShowMsg(QStringLiteral("گروه کاربران مورد نظر به درستي حذف شد"));
        recordActivity(3, code, QStringLiteral("حذف گروه کاربران"));
        break;
    case -1:
        ShowMsg(QStringLiteral("گروه مديران قابل حذف شدن نمي باشد"));
        break;
    case -2:
        ShowMsg(QStringLiteral("اين گروه داراي زير مجموعه اي از کاربران مي باشد و قابل حذف نمي باشد"));
        break;
    default:
        ShowMsg(QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"));
        break;
    }
    RefreshList();
    if (OnDetailPage())
        ShowDetails();
}
