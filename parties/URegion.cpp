/*
 * Maintains the tree of customer regions, assigns parties to them and lets other windows pick one.
 * The region window reads its list through one data set, and its commands collect a record from a
 * registered dialog, run it as a declared operation and read the list again. The reports take
 * their region from the current row of that list. The assignment window supplies texts, queries
 * and a single update to its base class, which drives the rest. The picker is modal and hands back
 * the code and name of its current row.
 */
#include "parties/URegion.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "core/UActivity.h"
#include "core/UListForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/GridCells.h"
#include "core/UScreenOpener.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FRegion");
const QString kCapillary = QStringLiteral("TFCapillary_NE");
const QString kSalesReport = QStringLiteral("TFRepFoRegion");

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    // Without focus the box is passed over by Tab and by clicks, so the keyboard stays with the
    // search box, the tree and the buttons.
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

bool isKey(QEvent* e, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The modifiers must match exactly apart from the keypad flag: Shift+Delete is not Delete,
    // while Enter on the keypad is still a plain Enter.
    return k->key() == key && (k->modifiers() & ~Qt::KeypadModifier) == mods;
}

bool isEnter(QEvent* e) { return isKey(e, Qt::Key_Return) || isKey(e, Qt::Key_Enter); }

// Whether the folded text holds the folded part, without regard to case.
bool containsFolded(const QString& text, const QString& part)
{
    // Both sides go through the same fold, so spellings it makes equal match whichever of them was
    // typed or stored.
    return db::FarsiFold(text).contains(db::FarsiFold(part), Qt::CaseInsensitive);
}

} // namespace

// The argument names are the field names that RegionBoxes::Record fills in, so a renamed field has
// to change in both places. The two marked OrNull are the keys Record gives as an empty string
// when nothing is chosen.
const TOperation kNewGuyRegion{
    .procedure = QStringLiteral("New_GuyRegion;1"),
    .args = {"GR_Name", "PGR_Id", "GR_Desc", OrNull("GR_ManageOfVisit"), OrNull("GR_Visitor"), "GR_VisitSchID"},
    .outcomes = {{-1, "ثبت با مشكل مواجه شد"}},
    .failure = QStringLiteral("ثبت با مشكل مواجه شد"),
    .error = QStringLiteral("ثبت با مشكل مواجه شد"),
    .activity = {AcKindCreate, QStringLiteral("ايجاد منطقه"), QStringLiteral("GR_Name")},
};

// PGR_Id is not among the columns written, so an edit cannot move a region to another parent;
// editRecord disables that box to match. GR_Id is not in the dialog's record and is added by
// editRecord before the run.
const TOperation kEditGuyRegion{
    .statement = QStringLiteral("UPDATE dbo.Guy_Region SET GR_Name = :GR_Name, GR_Desc = :GR_Desc, GR_Visitor = :GR_Visitor, "
                                "GR_ManageOfVisit = :GR_ManageOfVisit, GR_VisitSchID = :GR_VisitSchID WHERE GR_Id = :GR_Id"),
    .args = {"GR_Id", "GR_Name", "GR_Desc", OrNull("GR_Visitor"), OrNull("GR_ManageOfVisit"), "GR_VisitSchID"},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindEdit, QStringLiteral("اصلاح منطقه"), QStringLiteral("GR_Id")},
};

// Whether a region is still in use is decided by the procedure, not by the window: -2 stands for
// customers that refer to it, -3 for regions that have it as their parent.
const TOperation kDelGuyRegion{
    .procedure = QStringLiteral("Del_GuyRegion;1"),
    .args = {"GR_Id"},
    .outcomes = {{1, "عمل حذف با موفقيت انجام شد"},
                 {-1, "عمل حذف با مشكل مواجه شد"},
                 {-2, "اين منطقه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"},
                 {-3, "اين منطقه بعنوان والد مناطق ديگر استفاده شده است . امكان حذف وجود ندارد"}},
    .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .activity = {AcKindDelete, QStringLiteral("حذف منطقه"), QStringLiteral("GR_Id")},
};

// ---- the region window ----------------------------------------------------------------

TFRegion::TFRegion(QWidget* owner) : TTreeListForm(owner)
{
    setObjectName(QStringLiteral("FRegion"));
    setWindowTitle(QStringLiteral("تعريف منطقه بندي مشتريها"));
    setLayoutDirection(Qt::RightToLeft);
    // Qt deletes the window when it closes, so it has to be created with new and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    MSRegion.SetConnection(&FDM1->MSConnection1);
    MSRegion.SetStoredProcName(QStringLiteral("RegionList"));

    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    search->addWidget(new QLabel(QStringLiteral("نام ناحیه :"), this));
    search->addWidget(E_Search, 1);
    root->addLayout(search);

    // The tree is built from the rows themselves: PGR_Id of a row names the GR_Id of its parent.
    SetTreeDataSet(&MSRegion, QStringLiteral("GR_Id"), QStringLiteral("PGR_Id"));
    setTabOrder(E_Search, Tree);
    Tree->SetColumns({{QStringLiteral("GR_Name"), QStringLiteral("نام ناحيه"), 240, true, true},
                      {QStringLiteral("GR_Id"), QStringLiteral("كد ناحيه"), 70, true, true},
                      {QStringLiteral("V_Name"), QStringLiteral("نام ويزيتور"), 150, true, true},
                      {QStringLiteral("P_Name"), QStringLiteral("مدير بازاريابي"), 150, true, true},
                      {QStringLiteral("GR_VisitSchID"), QStringLiteral("فاصله زماني هر ويزيت"), 140, true, true}});
    Tree->setAlternatingRowColors(true);
    Tree->SetExportRight([] { return true; });
    root->addWidget(Tree, 1);

    auto* boxes = new QGridLayout;
    DB_Name = readOnlyBox(this, "DB_Name");
    DB_FullName = readOnlyBox(this, "DB_FullName");
    DB_Visitor = readOnlyBox(this, "DB_Visitor");
    ui::CaptionCells(boxes, this, 0, 0,
                     {{QStringLiteral("نام ناحيه :"), DB_Name},
                      {QStringLiteral("نام ويزيتور :"), DB_Visitor}});
    boxes->addWidget(new QLabel(QStringLiteral("نام كامل :"), this), 1, 0);
    boxes->addWidget(DB_FullName, 1, 1, 1, 3);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
    root->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    B_New = CommandButton(CmdNew, QStringLiteral(" جديد     F2"), "B_New");
    B_Edit = CommandButton(CmdEdit, QStringLiteral(" اصلاح     F4"), "B_Edit");
    B_Delete = CommandButton(CmdDelete, QStringLiteral("حذف    F3"), "B_Delete");
    B_Assign = CommandButton(CmdAssign, QStringLiteral("ارتباط اشخاص با مناطق F5"), "B_Assign");
    B_Reports = ui::PlainButton(this, QStringLiteral("گزارشات"), "B_Reports");
    B_Back = ui::PlainButton(this, QStringLiteral("بازگشت    Esc"), "B_Back");
    M_Reports = new QMenu(this);
    // The 0 and 1 are the list kinds that PrintRegionPartyList uses to choose the access right and
    // passes on to the report.
    A_Debtors = M_Reports->addAction(QStringLiteral("ليست بدهکاران يک منطقه"), this, [this] { PrintRegionPartyList(0); });
    A_Creditors = M_Reports->addAction(QStringLiteral("ليست بستانکاران يک منطقه"), this, [this] { PrintRegionPartyList(1); });
    A_AllCustomers = M_Reports->addAction(QStringLiteral("ليست تمامي مشتريان يک منطقه"), this, &TFRegion::PrintRegionCustomers);
    A_Sales = M_Reports->addAction(QStringLiteral("گزارش فروش و برگشت یک منطقه"), this, &TFRegion::OpenSalesReport);
    B_Reports->setMenu(M_Reports);
    for (QPushButton* b : {B_New, B_Edit, B_Delete, B_Assign, B_Reports})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    CommandKey(CmdNew, QKeySequence(Qt::Key_F2));
    CommandKey(CmdDelete, QKeySequence(Qt::Key_F3));
    CommandKey(CmdEdit, QKeySequence(Qt::Key_F4));
    CommandKey(CmdAssign, QKeySequence(Qt::Key_F5));
    // The window's keys reach it from the search box too.
    TakeKeysFrom(E_Search);
    SetAction(CmdNew, [this] { newRecord(); });
    SetAction(CmdEdit, [this] { editRecord(); }, true);
    SetAction(CmdDelete, [this] { deleteRecord(); }, true);
    SetAction(CmdAssign, [this] {
        {
            TFAssignRegionToGuys d(this);
            // The inner block destroys the dialog before the list is read again.
            ui::ExecModal(d);
        }
        RefreshList();
    });
    // The writes by their rights while the year takes changes.
    const auto right = [](TypeItem r) { return [r] { return YearTakesChanges(TYearWork::Data) && UserAccess.F_Region.Has(r); }; };
    SetRight(CmdNew, right(TI_Create));
    SetRight(CmdEdit, right(TI_Edit));
    SetRight(CmdDelete, right(TI_Delete));
    SetEmptyText(CmdEdit, QStringLiteral("داده اي براي اصلاح وجود ندارد"));
    SetEmptyText(CmdDelete, QStringLiteral("داده اي براي حذف وجود ندارد"));
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    connect(E_Search, &QLineEdit::textChanged, this, &TFRegion::applyFilter);
    // Both signals are needed: the first follows the user from row to row, the second covers a
    // list that was replaced as a whole.
    connect(&MSRegion, &db::DataSet::CurrentChanged, this, &TFRegion::showCurrent);
    connect(&MSRegion, &db::DataSet::Reset, this, &TFRegion::showCurrent);
    // The window's own filter gives Enter, Down and Delete their meaning in the search box.
    E_Search->installEventFilter(this);
    resize(820, 520);
}

void TFRegion::FormShow()
{
    // The sales report is another screen, found by its class name; the menu entry is grey as long
    // as nobody has registered it.
    A_Sales->setEnabled(IsFormRegistered(kSalesReport));
    Tree->setFocus();
}

void TFRegion::showEvent(QShowEvent* e)
{
    TTreeListForm::showEvent(e);
    // The list is read on show and not in the constructor, so a window that is shown again brings
    // fresh rows.
    RefreshList();
}

void TFRegion::RefreshList()
{
    // Reading the rows again can lose the current one, so its key is kept and looked up
    // afterwards. If the region has gone, LocateId finds nothing and showCurrent displays whatever
    // row is current then. A key of 0 means there was no row, and the lookup is skipped.
    const int id = CurrentId();
    TryDatabase(objectName(), {}, [&] {
        if (MSRegion.Active())
            MSRegion.Refresh();
        else
            MSRegion.Open();
    });
    if (id)
        LocateId(id);
    showCurrent();
}

int TFRegion::CurrentId() const
{
    // 0 stands for "no region", be it a closed list, an empty one or a search that lets nothing
    // through. Callers test for it before they use the key.
    return MSRegion.Active() && !MSRegion.IsEmpty() ? MSRegion.FieldByName(u"GR_Id").AsInteger() : 0;
}

bool TFRegion::LocateId(int id) { return LocateKey(id); }

void TFRegion::showCurrent()
{
    // With no current row the boxes are emptied, so they do not go on showing a region that was
    // deleted or filtered out.
    const bool any = MSRegion.Active() && !MSRegion.IsEmpty();
    DB_Name->setText(any ? MSRegion.FieldByName(u"GR_Name").AsString() : QString());
    DB_FullName->setText(any ? MSRegion.FieldByName(u"FullName").AsString() : QString());
    DB_Visitor->setText(any ? MSRegion.FieldByName(u"V_Name").AsString() : QString());
}

void TFRegion::applyFilter()
{
    if (!MSRegion.Active())
        return;
    const QString text = E_Search->text().trimmed();
    // The filter is off while its function changes. The function keeps a copy of the text, so it
    // does not depend on the box later.
    MSRegion.SetFiltered(false);
    if (text.isEmpty()) {
        MSRegion.OnFilterRecord = nullptr;
    } else {
        MSRegion.OnFilterRecord = [text](db::DataSet& d) { return containsFolded(d.FieldByName(u"GR_Name").AsString(), text); };
        MSRegion.SetFiltered(true);
    }
    // The new filter may have hidden the row the boxes were showing.
    showCurrent();
}

QDialog* TFRegion::regionDialog(QWidget* owner, const QString& caption)
{
    // The dialog is created by its registered name, so this code needs no header for it. The
    // caller owns the result; null means the user has already been told that the window is not
    // available.
    auto* d = qobject_cast<QDialog*>(CreateRegisteredForm(kCapillary, owner));
    if (!d) {
        ShowMsg(QStringLiteral("پنجره تعريف نواحي هنوز در دسترس نيست"));
        return nullptr;
    }
    // The dialog has several pages, and the region's is looked up by object name. If either name
    // is not found, the dialog simply opens on the page it has chosen itself.
    if (auto* pages = d->findChild<QTabWidget*>(QStringLiteral("PageControl")))
        if (auto* page = d->findChild<QWidget*>(QStringLiteral("TB_Region")))
            pages->setCurrentWidget(page);
    d->setWindowTitle(caption);
    return d;
}

namespace {

// The region dialog's boxes, found by their names.
struct RegionBoxes {
    QLineEdit* name = nullptr;
    ui::LookupBox* parent = nullptr;
    QPlainTextEdit* desc = nullptr;
    ui::LookupBox* visitor = nullptr;
    ui::LookupBox* manager = nullptr;
    QLineEdit* interval = nullptr;

    // The pointers belong to the dialog and are valid only as long as it lives. A box that is not
    // found stays null, so Whole has to be asked before Record or any direct use.
    explicit RegionBoxes(QDialog& d)
        : name(d.findChild<QLineEdit*>(QStringLiteral("Cx_RName"))),
          parent(d.findChild<ui::LookupBox*>(QStringLiteral("L_ParentRegion"))),
          desc(d.findChild<QPlainTextEdit*>(QStringLiteral("E_RDsec"))),
          visitor(d.findChild<ui::LookupBox*>(QStringLiteral("L_Visitor"))),
          manager(d.findChild<ui::LookupBox*>(QStringLiteral("L_Manage"))),
          interval(d.findChild<QLineEdit*>(QStringLiteral("CX_Sch")))
    {
    }
    bool Whole() const { return name && parent && desc && visitor && manager && interval; }

    static QVariant keyText(ui::LookupBox* box)
    {
        // A missing choice becomes an empty string rather than a null value, the form in which
        // both operations receive their OrNull arguments.
        const QVariant v = box->HasChoice() ? box->KeyValue() : QVariant();
        return v.isNull() ? QVariant(QString()) : QVariant(v.toString().trimmed());
    }
    TRecord Record() const
    {
        // Reads the boxes at the moment of the call. No parent chosen gives 0, and an interval
        // that is empty or not a number gives 0 as well, because toInt returns 0 when it fails.
        return {{QStringLiteral("GR_Name"), name->text().trimmed()},
                {QStringLiteral("PGR_Id"), parent->HasChoice() && !parent->KeyValue().isNull() ? parent->KeyValue().toInt() : 0},
                {QStringLiteral("GR_Desc"), desc->toPlainText().trimmed()},
                {QStringLiteral("GR_ManageOfVisit"), keyText(manager)},
                {QStringLiteral("GR_Visitor"), keyText(visitor)},
                {QStringLiteral("GR_VisitSchID"), interval->text().trimmed().toInt()}};
    }
};

} // namespace

void TFRegion::newRecord()
{
    // The unique_ptr frees the dialog on each way out, also when the user cancels.
    std::unique_ptr<QDialog> d(regionDialog(ui::MainWindow(), QStringLiteral("ايجاد نواحي اشخاص وشركت ها")));
    if (!d)
        return;
    RefreshList();
    RegionBoxes boxes(*d);
    // A dialog that lacks one of the boxes is not shown at all, since Record would follow a null
    // pointer.
    if (!boxes.Whole() || ui::ExecModal(*d) != QDialog::Accepted)
        return;
    const TRecord rec = boxes.Record();
    const TOpResult r = RunOperation(kNewGuyRegion, rec, objectName());
    // RunOperation gets the failure texts with the operation, so nothing is shown here when the
    // write did not succeed.
    if (!r.Ok())
        return;
    RefreshList();
    if (MSRegion.Active()) {
        // The first region of exactly that name.
        const QString name = rec.Text(u"GR_Name");
        // The new row is found by its name, since nothing of the result beyond Ok is used. The
        // walk follows the order of the tree, not that of the data set. If the search box filters
        // the new region out, no row matches and the current one stays.
        for (int row : Tree->TreeModel()->ViewRowsInOrder())
            if (MSRegion.ViewValue(row, MSRegion.FieldByName(u"GR_Name").Index()).toString().trimmed() == name) {
                MSRegion.MoveToViewRow(row);
                // The data set moves first and the tree's selection then follows it.
                Tree->SyncSelection();
                break;
            }
    }
    ShowMsg(QStringLiteral("ثبت با موفقيت انجام شد"));
}

void TFRegion::editRecord()
{
    // The list is read again first, so the dialog starts from the stored values and not from those
    // of an earlier read.
    RefreshList();
    // The key is held in a local variable while the dialog is open, so the later write goes to
    // this region even if the current row changes meanwhile.
    const int id = CurrentId();
    if (!id) {
        ShowMsg(QStringLiteral("داده اي براي اصلاح وجود ندارد"));
        return;
    }
    std::unique_ptr<QDialog> d(regionDialog(this, QStringLiteral("اصلاح نواحي اشخاص وشركت ها")));
    if (!d)
        return;
    RegionBoxes boxes(*d);
    if (!boxes.Whole())
        return;
    auto text = [this](const char16_t* f) { return MSRegion.FieldByName(f).AsString().trimmed(); };
    boxes.name->setText(text(u"GR_Name"));
    boxes.desc->setPlainText(MSRegion.FieldByName(u"GR_Desc").AsString());
    const QString manager = text(u"GR_ManageOfVisit");
    bool numeric = false;
    manager.toLongLong(&numeric);
    // Only a whole number is offered to the box: "15" is set, while an empty or worded value
    // leaves the box as it was.
    if (!manager.isEmpty() && numeric)
        boxes.manager->SetKeyValue(manager);
    if (!text(u"GR_Visitor").isEmpty())
        boxes.visitor->SetKeyValue(text(u"GR_Visitor"));
    // A null parent is left out, so the box of a top region stays without a choice.
    if (!MSRegion.FieldByName(u"PGR_Id").IsNull())
        boxes.parent->SetKeyValue(MSRegion.FieldByName(u"PGR_Id").AsInteger());
    const int interval = MSRegion.FieldByName(u"GR_VisitSchID").AsInteger();
    if (boxes.interval->isEnabled())
        boxes.interval->setText(interval > 0 ? QString::number(interval) : QString());
    boxes.parent->setEnabled(false);
    if (ui::ExecModal(*d) != QDialog::Accepted)
        return;
    // SaveRegionEdit
    RefreshList();
    // The region may have been deleted elsewhere while the dialog was open, so it is looked up by
    // its key before the update.
    if (!FindAgain(objectName(), TRowKey{"dbo.Guy_Region", "GR_Id", true},
                   QString::number(id), QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد")))
        return;
    // The record still carries PGR_Id from the disabled box, but the update statement does not
    // name it.
    TRecord rec = boxes.Record();
    rec.Set(QStringLiteral("GR_Id"), id);
    if (RunOperation(kEditGuyRegion, rec, objectName()).Ok())
        ShowMsg(QStringLiteral("اصلاح با موفقيت انجام شد"));
    // Runs after a failed write too, so the list shows what is really stored.
    RefreshList();
}

void TFRegion::deleteRecord()
{
    // The key is taken before the question, so the region deleted is the one that was current when
    // the command was given.
    const int id = CurrentId();
    if (!id) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف هستيد؟")))
        return;
    if (RunOperation(kDelGuyRegion, {{QStringLiteral("GR_Id"), id}}, objectName()).Ok())
        RefreshList();
}

void TFRegion::PrintRegionPartyList(int kind)
{
    // Kind 0 is the list of debtors and needs its own right; another kind is treated as the
    // creditors' list. The right is tested before the row, so a user without it gets the refusal
    // even on an empty list.
    if (!(kind == 0 ? UserAccess.Rep_ReginBedehkaran : UserAccess.Rep_ReginBestankaran)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    const int id = CurrentId();
    if (!id) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepList_Guy"));
    // An empty name means that no report was chosen, and nothing is printed.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The parameters are set on the report just loaded, so this comes after LoadReport and before
    // the report is shown.
    SetUpPartyList(FDM1->frxReport1, kind);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRegion::SetUpPartyList(report::Report& r, int kind) const
{
    db::ParamList& p = r.Params(QStringLiteral("MS_ListKind"));
    // The kind goes to the report's own query as it is, 0 or 1, along with the current region and
    // the session's ViGuys value. The names must match the parameters of MS_ListKind in the
    // report.
    p.ByName(QStringLiteral("List_Kind")).SetAsInteger(kind);
    p.ByName(QStringLiteral("Guy_Region")).SetAsInteger(CurrentId());
    p.ByName(QStringLiteral("ViGuys")).SetAsString(Session().VisGuys);
}

void TFRegion::SetUpCustomers(report::Report& r) const
{
    // This report takes its values as report variables and not as query parameters, hence the
    // different names from SetUpPartyList.
    r.SetVariable(QStringLiteral("GRID"), CurrentId());
    r.SetVariable(QStringLiteral("ViGuys"), Session().VisGuys);
}

void TFRegion::PrintRegionCustomers()
{
    // The key only decides here whether there is something to print; SetUpCustomers reads it again
    // from the same row.
    const int id = CurrentId();
    if (!id) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Guy_Region"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    SetUpCustomers(FDM1->frxReport1);
    FDM1->ShowMyReport(true, false);
}

void TFRegion::OpenSalesReport()
{
    TScreenOpener* opener = ScreenOpener();
    // Does nothing if the screen is not registered or if there is no opener to show it.
    if (!IsFormRegistered(kSalesReport) || !opener)
        return;
    TActionDef def;
    def.formClass = kSalesReport;
    opener->OpenScreen(def);
}

bool TFRegion::eventFilter(QObject* o, QEvent* e)
{
    if (o == E_Search && e->type() == QEvent::KeyPress) {
        // Enter and Down lead from the search to the tree. Returning true ends the key here, so
        // Enter does not go on to the dialog.
        if (isEnter(e) || isKey(e, Qt::Key_Down)) {
            Tree->setFocus();
            return true;
        }
        // Delete empties the whole box instead of taking one character; the change of text then
        // runs applyFilter, which brings the full list back.
        if (isKey(e, Qt::Key_Delete)) {
            E_Search->clear();
            return true;
        }
    }
    return TTreeListForm::eventFilter(o, e);
}

// ---- the assignment window ------------------------------------------------------------

namespace {

// Gives the shared assignment window its wording for regions; the logic that decides which text
// appears is in the base class.
TPartyAssignTexts regionTexts()
{
    TPartyAssignTexts t;
    t.caption = QStringLiteral("ارتباط اشخاص با مناطق تعریف شده");
    t.codeLabel = QStringLiteral("کد منطقه :");
    t.nameLabel = QStringLiteral("نام منطقه:");
    t.membersBand = QStringLiteral("ليست اشخاصي که به منطقه اختصاص داده شده اند");
    t.codeNotFound = QStringLiteral("منطقه ای با کد مورد نظر يافت نشد.");
    t.nameNotFound = QStringLiteral("منطقه ای با نام مورد نظر يافت نشد.");
    t.noGroup = QStringLiteral("خطا");
    t.addedSeveral = QStringLiteral("شخص مورد نظر در منطقه انتخاب شده ايجاد شد.");
    t.addedAll = QStringLiteral("تمامي اشخاص در منطقه مورد نظر ثبت گرديدند.");
    t.removedSeveral = QStringLiteral("شخص مورد نظر از منطقه حذف شد.");
    t.removedAll = QStringLiteral("تمامي اشخاص از منطقه انتخاب شده حذف شدند.");
    t.errorPrefix = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي ");
    return t;
}

} // namespace

// The region list joins the table to itself for the parent's name, and the left join keeps top
// regions, which have no parent. Of the two party conditions one takes those without a region and
// the other those of the selected region. A party that belongs to region 3 is therefore in neither
// list while region 5 is selected, and has to be removed from 3 before it can be added to 5.
TFAssignRegionToGuys::TFAssignRegionToGuys(QWidget* owner)
    : TPartyAssignWindow(owner, "FAssignRegionToGuys", regionTexts(),
                         QStringLiteral("SELECT r.GR_Id, r.GR_Name, p.GR_Name AS P_Name, r.GR_Desc FROM dbo.Guy_Region r "
                                        "LEFT JOIN dbo.Guy_Region p ON p.GR_Id = r.PGR_Id ORDER BY r.GR_Id"),
                         {{QStringLiteral("GR_Id"), QStringLiteral("کد منطقه"), 70, true, true},
                          {QStringLiteral("GR_Name"), QStringLiteral("نام منطقه"), 200, true, true},
                          {QStringLiteral("P_Name"), QStringLiteral("نام والد"), 200, true, true},
                          {QStringLiteral("GR_Desc"), QStringLiteral("شرح"), 240, true, true}},
                         QStringLiteral("GR_Id"), QStringLiteral("GR_Name"),
                         PartiesWhere(QStringLiteral("g.G_Region IS NULL")),
                         PartiesWhere(QStringLiteral("g.G_Region = CAST(:GroupId AS integer)")))
{
    // These boxes come from the base class, and here they get the object names of the region
    // window.
    G_Region->setObjectName(QStringLiteral("G_Region"));
    E_RCode->setObjectName(QStringLiteral("E_RCode"));
    E_RName->setObjectName(QStringLiteral("E_RName"));
}

// A party has a single region column, so assigning writes the selected key and removing writes
// null, which brings the party back among those without a region. With Selected_GID 5, adding sets
// G_Region to 5. The update runs on the connection handed in, so it belongs to whatever
// transaction the caller has open there. The result is 1 once the statement has run and does not
// count changed rows.
int TFAssignRegionToGuys::moveParty(db::Connection& c, const QString& guyCode, bool assign)
{
    db::Query q(&c);
    q.SetSQL(QStringLiteral("UPDATE dbo.Guys SET G_Region = :GR_Id WHERE Guy_Code = :Guy_Code"));
    BindParams(q, {{"GR_Id", assign ? QVariant(qint64(Selected_GID)) : QVariant()}, {"Guy_Code", guyCode}});
    q.ExecSQL();
    return 1;
}

void TFAssignRegionToGuys::keyPressEvent(QKeyEvent* e)
{
    // With the window itself focused, Insert adds the selected and Delete removes them.
    if (e->modifiers() == Qt::NoModifier) {
        // Both keys return without calling the base class, so it does not see them a second time.
        if (e->key() == Qt::Key_Insert) {
            AddSelected();
            return;
        }
        if (e->key() == Qt::Key_Delete) {
            RemoveSelected();
            return;
        }
    }
    TPartyAssignWindow::keyPressEvent(e);
}

// ---- the region picker ----------------------------------------------------------------

TFFindRegion::TFFindRegion(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FFindRegion"));
    setWindowTitle(QStringLiteral("انتخاب مسير"));
    // The flag is set before the window is shown, because Qt hides a visible window when its flags
    // change.
    setWindowFlag(Qt::Tool, true);
    setLayoutDirection(Qt::RightToLeft);

    MSRegion.SetConnection(&FDM1->MSConnection1);
    MSRegion.SetStoredProcName(QStringLiteral("RegionChoices"));

    auto* root = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    E_Code = ui::Named(new ui::DigitEdit(this, 9), "E_Code");
    E_Code->setFixedWidth(80);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    B_Find = ui::PlainButton(this, QStringLiteral("فيلتر گذاري = F6"), "B_Find");
    boxes->addWidget(new QLabel(QStringLiteral(" جستجو در کد :"), this));
    boxes->addWidget(E_Code);
    boxes->addWidget(new QLabel(QStringLiteral(" جستجو در نام :"), this));
    boxes->addWidget(E_Name, 1);
    boxes->addWidget(B_Find);
    root->addLayout(boxes);

    Tree = ui::Named(new grid::TreeGridView(this), "Tree");
    Tree->SetTreeFields(QStringLiteral("GR_Id"), QStringLiteral("PGR_Id"));
    // The tree and the search code share this data set, so moving its current row is what makes a
    // choice; SyncSelection then shows it in the tree.
    Tree->SetDataSet(&MSRegion);
    Tree->SetColumns({{QStringLiteral("FullName"), QStringLiteral("نام مسير"), 330, true, true},
                      {QStringLiteral("GR_Id"), QStringLiteral("کد مسير"), 80, true, true}});
    root->addWidget(Tree, 1);

    auto* buttons = new QHBoxLayout;
    B_Ok = ui::PlainButton(this, QStringLiteral("تأييد       Ctrl+S"), "B_Ok");
    B_Cancel = ui::PlainButton(this, QStringLiteral("انصراف     Esc"), "B_Cancel");
    buttons->addWidget(B_Ok);
    buttons->addStretch(1);
    buttons->addWidget(B_Cancel);
    root->addLayout(buttons);
    ui::SetButtonResult(*B_Cancel, QDialog::Rejected);

    connect(B_Ok, &QPushButton::clicked, this, &TFFindRegion::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Find, &QPushButton::clicked, this, &TFFindRegion::FindNext);
    // A changed name makes the next FindNext start from the top instead of after the current row.
    connect(E_Name, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    connect(Tree, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click can also land on an empty tree, and Choice needs a current row to read.
        if (MSRegion.Active() && !MSRegion.IsEmpty())
            accept();
    });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFFindRegion::Confirm);
    for (QObject* o : std::initializer_list<QObject*>{E_Code, E_Name, Tree})
        o->installEventFilter(this);
    // The rows are read once, at construction. If that fails the data set stays closed, which is
    // why the methods that search or accept test Active() first.
    TryDatabase(objectName(), {}, [this] { MSRegion.Open(); });
    resize(480, 460);
}

void TFFindRegion::showEvent(QShowEvent* e)
{
    TQxDialog::showEvent(e);
    E_Code->setFocus();
}

void TFFindRegion::FindNext()
{
    if (!MSRegion.Active() || MSRegion.IsEmpty()) {
        ShowMsg(QStringLiteral("هيچ موردي براي جستجو وجود ندارد"));
        E_Name->selectAll();
        return;
    }
    const QString text = E_Name->text().trimmed();
    // The search follows the rows as the tree orders them, children below their parents, which can
    // differ from the order of the data set.
    const QList<int> rows = Tree->TreeModel()->ViewRowsInOrder();
    // RecNo counts from 1 and view rows from 0.
    const int current = MSRegion.RecNo() - 1;
    int start = 0;
    const bool again = !NewSearch;
    if (again) {
        const int at = rows.indexOf(current);
        // With tree order 0, 3, 1, 2 and view row 3 current, at is 1 and the search goes on from
        // index 2, that is with view row 1. A current row that is not in the tree's list starts it
        // from the top.
        start = at < 0 ? 0 : at + 1;
    }
    // Cleared before the search, so pressing F6 again continues after the hit until the name is
    // edited.
    NewSearch = false;
    const int f = MSRegion.FieldByName(u"GR_Name").Index();
    for (int i = start; i < rows.size(); ++i) {
        if (containsFolded(MSRegion.ViewValue(rows[i], f).toString(), text)) {
            MSRegion.MoveToViewRow(rows[i]);
            Tree->SyncSelection();
            Tree->setFocus();
            return;
        }
    }
    // The search does not wrap round: at the end the message tells a first search without a hit
    // from one that has no further hit.
    ShowMsg(again ? QStringLiteral("آيتم مورد نظر ديگر يافت نشد") : QStringLiteral("آيتم مورد نظر يافت نشد"));
    E_Name->selectAll();
    E_Name->setFocus();
}

void TFFindRegion::Confirm()
{
    // Besides the list having rows, one of them has to be current, since Choice reads the region
    // from it.
    if (MSRegion.Active() && !MSRegion.IsEmpty() && MSRegion.RecNo() > 0)
        accept();
}

TRegionChoice TFFindRegion::Choice() const
{
    // Reads the current row without a test of its own, so it is meant for after the dialog was
    // accepted; the ways to accept look for rows first.
    return {MSRegion.FieldByName(u"GR_Id").AsInteger(), MSRegion.FieldByName(u"GR_Name").AsString().trimmed()};
}

bool TFFindRegion::eventFilter(QObject* o, QEvent* e)
{
    // The lookup while typing waits for the key's release, because at the press the box does not
    // yet hold the new character.
    if (e->type() == QEvent::KeyRelease && (o == E_Code || o == E_Name)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // These keys have done their work at the press. A lookup at their release could move the
        // row away from the one F6 has just found.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape || k->key() == Qt::Key_F6)
            return false;
        if (!MSRegion.Active())
            return false;
        if (o == E_Code) {
            bool number = false;
            const int id = E_Code->text().trimmed().toInt(&number);
            // An empty box is not a number, and an unknown code is not located; in both cases the
            // current row stays.
            if (number && MSRegion.Locate(u"GR_Id", id))
                Tree->SyncSelection();
        } else if (!E_Name->text().trimmed().isEmpty()) {
            Tree->SearchText(QStringLiteral("GR_Name"), E_Name->text().trimmed());
        }
        // False lets the box have the release as well.
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    // Escape is taken here whichever of the watched widgets has the focus.
    if (isKey(e, Qt::Key_Escape)) {
        reject();
        return true;
    }
    if (o == E_Code || o == E_Name) {
        if (isEnter(e)) {
            Tree->setFocus();
            return true;
        }
        if (o == E_Name && isKey(e, Qt::Key_F6)) {
            FindNext();
            return true;
        }
    } else if (o == Tree) {
        if (isEnter(e)) {
            // Enter on an empty tree accepts nothing but is still consumed, so it does not reach
            // the dialog and press a default button.
            if (MSRegion.Active() && !MSRegion.IsEmpty())
                accept();
            return true;
        }
        if (isKey(e, Qt::Key_F6)) {
            FindNext();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

std::optional<TRegionChoice> FindRegion(QWidget* owner)
{
    TFFindRegion f(owner);
    ui::CentreOnMainWindow(f);
    if (ui::ExecModal(f) != QDialog::Accepted)
        return std::nullopt;
    // The choice is copied out while the dialog still exists, because its data set goes with it. A
    // cancelled dialog gives an empty optional instead of a region with key 0.
    return f.Choice();
}

void RegisterRegionScreens()
{
    // Makes both windows available by name and has to run before someone asks for them that way.
    // The region dialog and the sales report, which this code opens by name, are not registered
    // here.
    RegisterScreen<TFRegion>(QStringLiteral("TFRegion"));
    RegisterScreen<TFFindRegion>(QStringLiteral("TFFindRegion"));
}
