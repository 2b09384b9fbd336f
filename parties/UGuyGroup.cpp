/*
 * Runs the window that keeps price groups, their formula rows and the parties assigned to them.
 * MSRows holds the rows of all groups and is narrowed by a filter on the client, while MSMembers
 * is read again from the database for the current group. groupChanged ties the lists together: it
 * compares the current group with shownGroup_ and, when they differ, refilters the rows, drops the
 * ticks and rereads the membership. Setting shownGroup_ to -1 first forces that work for an
 * unchanged group. Groups and rows are written through the TOperation constants, run as commands
 * or as a chain; membership is written straight to dbo.Guys.G_Group.
 */
#include "parties/UGuyGroup.h"

#include "core/ErrorLog.h"
#include "core/UAccess.h"
#include "parties/UParties.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/GeneralUnit.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperationChain.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/UYearRule.h"
#include "parties/UPickPanel.h"
#include "parties/UPriceFormula.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "core/UScreenOpener.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("F_GuyGroup");
// Serves both as the registry name tested before the bulk button is enabled and as the form class
// of the opening, so the two can't drift apart.
const QString kBulkWindow = QStringLiteral("TFSendSms");
const QString kMsgGroupDone = QStringLiteral("ثبت  گروه جديد با موفقيت انجام شد");
const QString kMsgRowDone = QStringLiteral("ثبت  فرمول جديد با موفقيت انجام شد");
const QString kMsgGone = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد");
const QString kMsgWholeFormula = QStringLiteral(
    "اين گروه براي همه کالاها داراي فرمول مي باشد . امکان اضافه نمودن فرمول جديد نمي باشد.");
const QString kMsgNoCandidate = QStringLiteral("هیچ شخصی برای انتساب وجود ندارد");
const QString kMsgAssigned = QStringLiteral("انتساب بدرستی انچام شد");
const QString kMsgRemoved = QStringLiteral("عمل جدف با موفقیت انجام شد");
const QString kTickAll = QStringLiteral("انتخاب همه ");
const QString kUntickAll = QStringLiteral("عدم انتخاب همه ");

} // namespace

// GG_ID is an argument and also an output: newGroup reads the new group's id from it, to place the
// cursor on the group and to link its first formula row.
const TOperation kNewGuyGroup{
    .procedure = QStringLiteral("New_GuyGroup;1"),
    .args = {"GG_ID", "GG_Name", OrNull("GG_PFUrmula"), OrNull("GG_FOrmula"), "GG_Desc", "GGP_Id", "GG_IsPriceGroup",
             "RndAfterCalcValue", "RndKind", "RndDigit"},
    .outputs = {QStringLiteral("GG_ID")},
    .outcomes = {{-1, "ثبت با مشكل مواجه شد"}},
    .failure = QStringLiteral("ثبت با مشكل مواجه شد"),
    .activity = {AcKindCreate, QStringLiteral("ايجاد گروه اشخاص"), QStringLiteral("GG_Name")},
};

// Runs in two ways: alone as CmdRowNew for an existing group, and as the second step of newGroup's
// chain, where GGD_Id is filled in from the first step's result.
const TOperation kAssignFurmulaToGuyGroup{
    .procedure = QStringLiteral("AssignFurmulaToGuyGroup;1"),
    .args = {"GGD_Id", "GGD_DecisionBase", OrNull("GGD_K_Code"), OrNull("GGD_K_I"), OrNull("GGD_K_G"), "GG_PFUrmula",
             "GG_FOrmula", "RndAfterCalcValue", "RndKind", "RndDigit"},
    .outcomes = {{-3, "نوع فرمول مشخص نگرديده است."},
                 {-2, "کد گروه مورد نظر وجود ندارد"},
                 {-1, "ثبت با مشكل مواجه شد"}},
    .failure = QStringLiteral("ثبت با مشكل مواجه شد"),
    .activity = {AcKindCreate, QStringLiteral("ايجاد فرمول گروه اشخاص"), QStringLiteral("GGD_Id")},
    .done = kMsgRowDone,
};

// Codes -2 to -7 each name a use that still holds the group. For example, a group that is the
// parent of another gives -3, and one still assigned to parties gives -7; -1 is the general
// failure.
const TOperation kDelGuyGroup{
    .procedure = QStringLiteral("Del_GuyGroup;1"),
    .args = {"GG_Id"},
    .outcomes = {{-1, "عمل حذف با مشكل مواجه شد"},
                 {-2, "اين گروه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"},
                 {-3, "اين گروه بعنوان گروه والد براي گروه هاي ديگري تعريف شده است . امكان حذف وجود ندارد"},
                 {-4, "این گروه در جدول نحوه تسویه فاکتورها استفاده شده است . امکان حذف وجود ندارد"},
                 {-5, "این گروه در جدول تخفیف فاکتورهای مویرگی استفاده شده است . امکان حذف وجود ندارد"},
                 {-6, "این گروه در جدول تخفیف کالاهای مویرگی استفاده شده است . امکان حذف وجود ندارد"},
                 {-7, "این گروه به تعدادی از اشخاص منتسب شده است . امکان حذف وجود ندارد."}},
    .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .activity = {AcKindDelete, QStringLiteral("حذف گروه اشخاص"), QStringLiteral("GG_Id")},
    .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
};

// The parent GGP_Id and GG_IsPriceGroup, which are set when a group is created, are not among
// these columns, so an edit leaves them as they were.
const TOperation kEditGuyGroup{
    .statement = QStringLiteral("UPDATE dbo.Guy_Group SET GG_Name = :GG_Name, GG_Desc = :GG_Desc, GG_Formula = :GG_Formula, "
                                "GG_PFurmula = :GG_PFurmula, RndAfterCalcValue = :RndAfterCalcValue, RndKind = :RndKind, "
                                "RndDigit = :RndDigit WHERE GG_Id = :GG_Id"),
    .args = {"GG_Id", "GG_Name", "GG_Desc", OrNull("GG_Formula"), OrNull("GG_PFurmula"), "RndAfterCalcValue", "RndKind",
             "RndDigit"},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindEdit, QStringLiteral("اصلاح گروه اشخاص"), QStringLiteral("GG_Id")},
    .done = kMsgEditDone,
};

// A row is found by group id and row id together. Formula, decision base, the three goods keys and
// the rounding are rewritten as a whole, so the record must carry all of them and not just the
// changed ones.
const TOperation kEditGuyGroupRow{
    .statement = QStringLiteral(
        "UPDATE dbo.Guy_Group_Detail SET GGD_Formula = :GGD_Formula, GGD_PFurmula = :GGD_PFurmula, "
        "GGD_DecisionBase = :GGD_DecisionBase, GGD_K_Code = :GGD_K_Code, GGD_K_G = :GGD_K_G, GGD_K_I = :GGD_K_I, "
        "RndAfterCalcValue = :RndAfterCalcValue, RndKind = :RndKind, RndDigit = :RndDigit "
        "WHERE GGD_Id = :GGD_Id AND GGD_RowID = :GGD_RowID"),
    .args = {"GGD_Id", "GGD_RowID", "GGD_Formula", "GGD_PFurmula", "GGD_DecisionBase", "GGD_K_Code", "GGD_K_G",
             "GGD_K_I", "RndAfterCalcValue", "RndKind", "RndDigit"},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindEdit, QStringLiteral("اصلاح فرمول گروه اشخاص"), QStringLiteral("GGD_Id")},
    .done = kMsgEditDone,
};

// Needs the same two-part key as the row's edit. rowRecord supplies it from the current row; the
// activity entry names the group through GGD_Id.
const TOperation kDelGuyGroupRow{
    .statement = QStringLiteral("DELETE FROM dbo.Guy_Group_Detail WHERE GGD_Id = :GGD_Id AND GGD_RowID = :GGD_RowID"),
    .args = {"GGD_Id", "GGD_RowID"},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف فرمول گروه اشخاص"), QStringLiteral("GGD_Id")},
    .done = QStringLiteral("فرمول بدرستي حذف گرديد."),
};

// ---- the window -------------------------------------------------------------------------

TF_GuyGroup::TF_GuyGroup(QWidget* owner) : TCommandForm(owner)
{
    setObjectName(QStringLiteral("F_GuyGroup"));
    setWindowTitle(QStringLiteral("تعريف گروه اشخاص و شركت ها"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes the object, so a pointer to it must not be used after
    // CloseScreen.
    setAttribute(Qt::WA_DeleteOnClose);

    for (db::StoredProc* q : {&MSGroups, &MSRows, &MSMembers, &MSCandidates})
        q->SetConnection(&company());
    MSGroups.SetStoredProcName(QStringLiteral("PriceGroupList"));
    MSGroups.AddCalculatedField(QStringLiteral("FormulaBtn"), db::FieldKind::String);
    // The button columns are calculated text fields, not widgets. A click is recognised later by
    // the column's field name, so FormulaBtn here and in groupClicked must stay the same, as must
    // EditBtn and DelBtn in rowClicked.
    MSGroups.OnCalcFields = [](db::DataSet& d) { d.FieldByName(u"FormulaBtn").SetAsString(QStringLiteral("اضافه کردن فرمول")); };
    MSRows.SetStoredProcName(QStringLiteral("PriceGroupRows"));
    MSRows.AddCalculatedField(QStringLiteral("EditBtn"), db::FieldKind::String);
    MSRows.AddCalculatedField(QStringLiteral("DelBtn"), db::FieldKind::String);
    MSRows.OnCalcFields = [](db::DataSet& d) {
        d.FieldByName(u"EditBtn").SetAsString(QStringLiteral("اصلاح"));
        d.FieldByName(u"DelBtn").SetAsString(QStringLiteral("حذف"));
    };
    MSMembers.SetStoredProcName(QStringLiteral("PriceGroupMembers"));
    MSMembers.AddCalculatedField(QStringLiteral("Tick"), db::FieldKind::Boolean);
    // The tick is not stored in the database: it shows whether the trimmed party code is in
    // Ticked. Code that changes the set must have the rows calculated again, or the grid keeps
    // showing the old ticks.
    MSMembers.OnCalcFields = [this](db::DataSet& d) {
        d.FieldByName(u"Tick").SetAsBoolean(Ticked.contains(d.FieldByName(u"Guy_Code").AsString().trimmed()));
    };
    MSCandidates.SetStoredProcName(QStringLiteral("PriceGroupCandidates"));

    auto* root = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);

    // The groups.
    auto* groups = ui::Named(new QWidget(split), "Tb_Groups");
    auto* gl = new QVBoxLayout(groups);
    gl->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    E_Search = ui::Named(new QLineEdit(groups), "E_Search");
    search->addWidget(new QLabel(QStringLiteral("نام گروه :"), groups));
    search->addWidget(E_Search, 1);
    gl->addLayout(search);
    G_Groups = ui::Named(new grid::GridView(groups), "G_Groups");
    G_Groups->SetDataSet(&MSGroups);
    SetListDataSet(&MSGroups, QStringLiteral("GG_Id"));
    G_Groups->SetColumns({{QStringLiteral("GG_Name"), QStringLiteral("نام گروه"), 150, true, true},
                          {QStringLiteral("GG_PFurmula"), QStringLiteral("فرمول محاسبه قيمت يك كالا"), 200, true, true},
                          {QStringLiteral("FormulaBtn"), QStringLiteral("ایجاد فرمول"), 100, true, true}});
    G_Groups->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    G_Groups->SetExportName([] { return QStringLiteral("ليست گروهها "); });
    grid::InstallGridMenu(*G_Groups);
    gl->addWidget(G_Groups, 3);
    // The formula rows of the current group, under both halves.
    auto* band = ui::Named(new QGroupBox(QStringLiteral("فرمولهای این گروه"), this), "Tb_Rows");
    auto* bl = new QVBoxLayout(band);
    bl->setContentsMargins(4, 4, 4, 4);
    G_Rows = ui::Named(new grid::GridView(band), "G_Rows");
    G_Rows->SetDataSet(&MSRows);
    G_Rows->SetColumns({{QStringLiteral("Kind"), QStringLiteral("نوع فرمول"), 80, true, true},
                        {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 170, true, true},
                        {QStringLiteral("GName"), QStringLiteral("نام گروه"), 120, true, true},
                        {QStringLiteral("IName"), QStringLiteral("نام بخش"), 120, true, true},
                        {QStringLiteral("GGD_PFurmula"), QStringLiteral("فرمول محاسبه"), 300, true, true},
                        {QStringLiteral("EditBtn"), QStringLiteral("اصلاح F5"), 60, true, true},
                        {QStringLiteral("DelBtn"), QStringLiteral("حذف F6"), 55, true, true}});
    bl->addWidget(G_Rows);
    split->addWidget(groups);

    // The members of the current group.
    auto* members = ui::Named(new QWidget(split), "Tb_Members");
    auto* ml = new QVBoxLayout(members);
    ml->setContentsMargins(0, 0, 0, 0);
    L_Members = ui::Named(new QLabel(QStringLiteral("لیست مشتریان گروه : "), members), "L_Members");
    L_Members->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ml->addWidget(L_Members);
    G_Members = ui::Named(new grid::GridView(members), "G_Members");
    G_Members->SetDataSet(&MSMembers);
    G_Members->SetColumns({{QStringLiteral("Tick"), QStringLiteral("حذف"), 35, true, true},
                           {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 55, true, true},
                           {QStringLiteral("G_Name"), QStringLiteral("نام شخص / شرکت"), 150, true, true},
                           {QStringLiteral("mobile"), QStringLiteral("ش.همراه"), 95, true, true},
                           {QStringLiteral("Tel"), QStringLiteral("تلفن"), 90, true, true},
                           {QStringLiteral("Fax"), QStringLiteral("فاکس"), 80, false, true},
                           {QStringLiteral("Addr"), QStringLiteral("آدرس"), 120, true, true}});
    ml->addWidget(G_Members, 1);
    auto* strip = new QHBoxLayout;
    B_AddOne = ui::PlainButton(members, QStringLiteral("Ctrl+1 = اضافه کردن یک شخص "), "B_AddOne");
    B_AddMany = ui::PlainButton(members, QStringLiteral("Ctrl+2 = اضافه کردن گروهی اشخاص"), "B_AddMany");
    B_RemoveTicked = ui::PlainButton(members, QStringLiteral("Ctrl+3 = حذف شخص از گروه "), "B_RemoveTicked");
    for (QPushButton* b : {B_AddOne, B_AddMany, B_RemoveTicked}) {
        b->setFlat(true);
        strip->addWidget(b);
    }
    strip->addStretch();
    Ch_All = ui::Named(new QCheckBox(QStringLiteral(" انتخاب همه"), members), "Ch_All");
    strip->addWidget(Ch_All);
    ml->addLayout(strip);
    split->addWidget(members);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({480, 680});
    root->addWidget(split, 3);
    root->addWidget(band, 2);

    auto* buttons = new QHBoxLayout;
    // These three belong to commands, whose rights and actions are set further down. The plain
    // buttons are wired by hand with connect and the export menu.
    B_New = CommandButton(CmdNew, QStringLiteral("جدید    F2"), "B_New");
    B_Edit = CommandButton(CmdEdit, QStringLiteral("اصلاح    F4"), "B_Edit");
    B_Delete = CommandButton(CmdDelete, QStringLiteral("حذف    F3"), "B_Delete");
    B_Export = ui::PlainButton(this, QStringLiteral("استخراج داده ها"), "B_Export");
    ExportMenu = NewExportMenu(B_Export, [this](grid::ExportFormat f) { ExportUnderSwitch(*G_Groups, f, this); });
    B_Export->setMenu(ExportMenu);
    B_Back = ui::PlainButton(this, QStringLiteral("بازگشت    Esc"), "B_Back");
    for (QPushButton* b : {B_New, B_Edit, B_Delete, B_Export})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    // The one-party picker over the window.
    P_Party = new TPickPanel(this, QStringLiteral("انتخاب شخص"), &MSCandidates,
                             {{QStringLiteral("mobile"), QStringLiteral("ش.همراه"), 110},
                              {QStringLiteral("G_Name"), QStringLiteral("نام شخص / شرکت"), 280},
                              {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص "), 70}},
                             "P_Party");
    E_PName = P_Party->AddSearch(QStringLiteral("نام شخص / شرکت :"), QStringLiteral("G_Name"), "E_PName");
    E_PCode = P_Party->AddSearch(QStringLiteral("کد شخص :"), QStringLiteral("Guy_Code"), "E_PCode", true);
    E_PMobile = P_Party->AddSearch(QStringLiteral("ش.همراه :"), QStringLiteral("mobile"), "E_PMobile", true);
    P_Party->SetKeyMove(E_PName, Qt::Key_Down, E_PCode);
    P_Party->SetKeyMove(E_PCode, Qt::Key_Up, E_PName);
    P_Party->SetKeyMove(E_PMobile, Qt::Key_Up, E_PName);
    P_Party->AddHint(QStringLiteral("مشاهده آدرس = کلید F7"));

    connect(B_Back, &QPushButton::clicked, this, &TQxForm::CloseScreen);
    connect(B_AddOne, &QPushButton::clicked, this, &TF_GuyGroup::ShowPartyPicker);
    connect(B_AddMany, &QPushButton::clicked, this, &TF_GuyGroup::OpenBulkAssignment);
    connect(B_RemoveTicked, &QPushButton::clicked, this, &TF_GuyGroup::RemoveTickedMembers);
    // The clicked signal is used and not toggled, because TickAll and groupChanged call setChecked
    // themselves. With toggled, those calls would run TickAll again and could change the ticks
    // behind the user's back.
    connect(Ch_All, &QCheckBox::clicked, this, &TF_GuyGroup::TickAll);
    connect(P_Party, &TPickPanel::Chosen, this, &TF_GuyGroup::AssignChosenParty);
    // The command rights below refuse while the picker is open, so they are worked out again once
    // it closes; otherwise the buttons would keep their disabled state.
    connect(P_Party, &TPickPanel::Closed, this, [this] {
        UpdateActions();
        G_Members->setFocus();
    });
    connect(E_Search, &QLineEdit::textChanged, this, &TF_GuyGroup::filterGroups);
    // Both a moved cursor and a reset dataset can mean another current group. Handling both costs
    // little, since groupChanged returns at once when the id is the one already shown.
    connect(&MSGroups, &db::DataSet::CurrentChanged, this, &TF_GuyGroup::groupChanged);
    connect(&MSGroups, &db::DataSet::Reset, this, &TF_GuyGroup::groupChanged);
    connect(G_Groups, &QAbstractItemView::clicked, this, &TF_GuyGroup::groupClicked);
    connect(G_Rows, &QAbstractItemView::clicked, this, &TF_GuyGroup::rowClicked);
    connect(G_Members, &QAbstractItemView::clicked, this, &TF_GuyGroup::memberClicked);

    // The window's keys come before its boxes' and grids'.
    CommandKey(CmdNew, QKeySequence(Qt::Key_F2));
    CommandKey(CmdDelete, QKeySequence(Qt::Key_F3));
    CommandKey(CmdEdit, QKeySequence(Qt::Key_F4));
    // F5 and F6 are not in this list because they act on the formula rows alone; eventFilter
    // handles them while G_Rows has the focus.
    const QList<QKeySequence> keys = {Qt::Key_F7, Qt::Key_Escape,
                                      QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_2),
                                      QKeySequence(Qt::CTRL | Qt::Key_3)};
    for (const QKeySequence& k : keys) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The key combination is copied out and captured by value, since k refers to a list that
        // is gone when the shortcut fires.
        const QKeyCombination c = k[0];
        connect(s, &QShortcut::activated, this, [this, c] { onKey(c.key(), c.keyboardModifiers()); });
    }
    G_Rows->installEventFilter(this);
    E_Search->installEventFilter(this);

    // Each write by its right while the year takes changes (and not in branch mode); none
    // while the party picker covers the window.
    const auto right = [this](TypeItem item) {
        // The test is a function and not a stored result, so a change of year state, branch mode
        // or picker is seen the next time it is asked. A user with the edit right still gets false
        // while BranchMode is on.
        return [this, item] { return !P_Party->IsOpen() && changesAllowed() && UserAccess.F_Guy_Group.Has(item); };
    };
    SetRight(CmdNew, right(TI_Create));
    SetRight(CmdEdit, right(TI_Edit));
    SetRight(CmdDelete, right(TI_Delete));
    SetEmptyText(CmdEdit, kMsgNothingToEdit);
    SetEmptyText(CmdDelete, kMsgNothingToDelete);
    SetAction(CmdNew, [this] { newGroup(); });
    SetCommand(CmdEdit, {.op = &kEditGuyGroup,
                         .dialog = [this](QWidget*) -> TEditDialog* {
                             // The command takes a raw pointer, so release() gives up the
                             // unique_ptr's hold; without it the dialog would be destroyed on
                             // return.
                             return editor(TGuyGroupEditorUse::EditGroup, kPartyGroupEditCaption).release();
                         },
                         .againOnField = true,
                         .goneAfterDialog = kMsgGone,
                         .succeeded = [this](const TRecord&, const TOpResult&) {
                             // The edited group keeps its id, so groupChanged would return early
                             // and leave the old name in the members' heading. The -1 makes it
                             // run; it also clears the ticks and rereads the members.
                             shownGroup_ = -1;
                             groupChanged();
                         }});
    SetCommand(CmdDelete, {.op = &kDelGuyGroup, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد؟")});

    // The formula rows: the group row's new row (no button, so no state to follow; a
    // closed year stops it silently), a row's change and delete.
    SetRight(CmdRowNew, [] { return UserAccess.F_Guy_Group.Has(TI_Create); });
    SetRight(CmdRowEdit, [] { return UserAccess.F_Guy_Group.Has(TI_Edit); });
    SetCommand(CmdRowNew, {.op = &kAssignFurmulaToGuyGroup,
                           .dialog = [this](QWidget*) -> TEditDialog* {
                               return editor(TGuyGroupEditorUse::NewRow, QStringLiteral("ايجاد فرمول جديد")).release();
                           },
                           .guard = [this](const TRecord& r) {
                               if (!changesAllowed())
                                   return false;
                               // A formula on the group itself covers all goods and leaves no room
                               // for rows. Text made of blanks counts as no formula, so such a
                               // group still accepts a row.
                               if (!r.Text(u"GG_Formula").trimmed().isEmpty()) {
                                   ShowMsg(kMsgWholeFormula);
                                   return false;
                               }
                               return true;
                           },
                           .againOnField = true,
                           .needsRow = true});
    // Builds the guard shared by a row's edit and delete, which differ just in the message for a
    // missing row. The missing row is told first; a year closed to changes then stops the command
    // without a message.
    const auto rowThere = [this](const QString& none) {
        return [this, none](const TRecord&) {
            if (!currentRowId()) {
                ShowMsg(none);
                return false;
            }
            return changesAllowed();
        };
    };
    SetCommand(CmdRowEdit, {.op = &kEditGuyGroupRow,
                            .dialog = [this](QWidget*) -> TEditDialog* {
                                return editor(TGuyGroupEditorUse::EditRow, kPartyGroupEditCaption).release();
                            },
                            .title = kPartyGroupEditCaption,
                            .guard = rowThere(kMsgNothingToEdit),
                            // The row read again after the dialog: one deleted meanwhile is told.
                            .confirmed = [this](TRecord& r, TEditDialog&) {
                                // refreshRows loads what the database holds now, so the Locate
                                // that follows fails if another user has removed the row. Stop
                                // then ends the command before an UPDATE that would match nothing.
                                refreshRows();
                                if (!MSRows.Active() || !MSRows.Locate(u"GGD_RowID", r.Value(u"GGD_RowID"))) {
                                    ShowMsg(kMsgGone);
                                    return TAfterDialog::Stop;
                                }
                                return TAfterDialog::Go;
                            },
                            .againOnField = true,
                            .record = [this] { return rowRecord(); },
                            .succeeded = [this](const TRecord& r, const TOpResult&) {
                                // Reads the saved values back and returns the cursor to the edited
                                // row, as reopening the dataset may have moved it.
                                refreshRows(r.Value(u"GGD_RowID").toInt());
                            }});
    SetCommand(CmdRowDelete, {.op = &kDelGuyGroupRow,
                              .confirm = QStringLiteral("آيا مطئمن به حذف فرمول هستيد؟"),
                              .guard = rowThere(kMsgNothingToDelete),
                              .record = [this] { return rowRecord(); }});
    resize(1180, 620);
}

// The window can exist without the data module. Methods that open or reread the lists ask this
// first and do nothing while it is absent.
bool TF_GuyGroup::loaded() const { return FDM1 != nullptr; }

bool TF_GuyGroup::changesAllowed() const { return YearTakesChanges(TYearWork::Data) && !Installation().BranchMode; }

void TF_GuyGroup::FormShow()
{
    // OpenBulkAssignment does nothing when the bulk window is not registered, so the button is
    // greyed out to match. The test runs at each show and not once in the constructor.
    B_AddMany->setEnabled(IsFormRegistered(kBulkWindow));
    UpdateActions();
    if (!loaded())
        return;
    TryDatabase(kWho, {}, [this] {
        MSGroups.Open();
        MSRows.Open();
    });
    // A groupChanged raised by opening MSGroups comes while MSRows is still closed, and filterRows
    // returns in that state. Without this call the rows of all groups could stay visible.
    filterRows();
    RefreshMembership();
    G_Groups->setFocus();
}

bool TF_GuyGroup::event(QEvent* e)
{
    // Another window, such as the bulk assignment, may have moved parties between groups, so
    // membership is reread when this one becomes active again. The Active test skips activations
    // that arrive before FormShow has opened the lists.
    if (e->type() == QEvent::WindowActivate && loaded() && MSGroups.Active())
        RefreshMembership();
    return TCommandForm::event(e);
}

int TF_GuyGroup::CurrentGroupId() const
{
    // Gives 0 for a closed or empty list and for one without a current record; callers treat 0 as
    // no group. The field is read after all three tests have passed, so the order matters.
    return MSGroups.Active() && !MSGroups.IsEmpty() && MSGroups.RecNo() > 0 ? MSGroups.FieldByName(u"GG_Id").AsInteger()
                                                                           : 0;
}

int TF_GuyGroup::currentRowId() const
{
    // The same tests as for the group, here on the filtered rows: a group without formulas gives
    // 0, which the guards and rowRecord take as no row.
    return MSRows.Active() && !MSRows.IsEmpty() && MSRows.RecNo() > 0 ? MSRows.FieldByName(u"GGD_RowID").AsInteger() : 0;
}

void TF_GuyGroup::reopen(int id)
{
    // Groups and rows are reread together so that they agree. On a database error the method stops
    // here, without moving the cursor or touching the filter.
    if (!TryDatabase(kWho, {}, [this] {
            MSGroups.Reopen();
            MSRows.Reopen();
        }))
        return;
    if (id && MSGroups.Locate(u"GG_Id", id))
        G_Groups->SyncSelection();
    // Comes after Locate, because the filter takes its group from the cursor. In the other order
    // the rows would belong to whichever group was current after the reopening.
    filterRows();
}

// The current id is read before the reopening, as the argument is evaluated first, so the cursor
// can return to the same group.
void TF_GuyGroup::RefreshList() { reopen(CurrentGroupId()); }

void TF_GuyGroup::RefreshGroups(int locateId)
{
    // An id of 0 means stay on the current group. newGroup passes 0 after a failure and the new id
    // after a success.
    reopen(locateId ? locateId : CurrentGroupId());
    shownGroup_ = -1;
    groupChanged();
}

bool TF_GuyGroup::LocateKey(const QVariant& key)
{
    if (!TCommandForm::LocateKey(key))
        return false;
    // Locate moves the dataset's cursor; the grid's own selection has to be brought to it
    // separately.
    G_Groups->SyncSelection();
    return true;
}

TRecord TF_GuyGroup::rowRecord() const
{
    if (!currentRowId())
        return {};
    // The row's fields are joined by the name and description of its group, which MSRows is not
    // relied on to hold. No current row gives an empty record.
    TRecord r = TRecord::FromRow(MSRows);
    r.Set(QStringLiteral("GG_Name"), MSGroups.FieldByName(u"GG_Name").AsString());
    r.Set(QStringLiteral("GG_Desc"), MSGroups.FieldByName(u"GG_Desc").AsString());
    return r;
}

void TF_GuyGroup::refreshRows(int locateRow)
{
    TryDatabase(kWho, {}, [this] { MSRows.Reopen(); });
    // The filter is put back before Locate, so the search and the selection work on the rows of
    // the current group. A row id of 0 leaves the cursor where the reopening put it.
    filterRows();
    if (locateRow && MSRows.Locate(u"GGD_RowID", locateRow))
        G_Rows->SyncSelection();
}

void TF_GuyGroup::groupChanged()
{
    const int id = CurrentGroupId();
    // Keeps ticks and saves queries when the signal brings nothing new. If group 7 stays current
    // while the search text changes, nothing is reread; moving from 7 to 9 passes on and starts
    // with an empty set of ticks.
    if (id == shownGroup_)
        return;
    // Set before the work below, so a further signal for the same group raised during it returns
    // at the test above.
    shownGroup_ = id;
    filterRows();
    L_Members->setText(QStringLiteral("لیست مشتریان گروه : ")
                       + (id ? MSGroups.FieldByName(u"GG_Name").AsString().trimmed() : QString()));
    Ticked.clear();
    Ch_All->setChecked(false);
    Ch_All->setText(QStringLiteral(" انتخاب همه"));
    RefreshMembership();
}

void TF_GuyGroup::filterRows()
{
    if (!MSRows.Active())
        return;
    const int id = CurrentGroupId();
    MSRows.SetFiltered(false);
    // The id is captured by value, so the filter doesn't follow the cursor: it must be built again
    // when the current group changes. It is switched off and on around the exchange so that the
    // rows are tested against the new condition.
    MSRows.OnFilterRecord = [id](db::DataSet& d) { return d.FieldByName(u"GGD_Id").AsInteger() == id; };
    MSRows.SetFiltered(true);
}

void TF_GuyGroup::filterGroups()
{
    if (!MSGroups.Active())
        return;
    const QString text = E_Search->text().trimmed();
    MSGroups.SetFiltered(false);
    // Blank text removes the condition and leaves the filter off, which brings back the full list.
    if (text.isEmpty()) {
        MSGroups.OnFilterRecord = nullptr;
    } else {
        // A star goes on both ends of the prepared text, so typing "ab" looks for it anywhere in
        // the group name and not just at its start.
        const QString pattern = u'*' + MakeSearchPattern(text) + u'*';
        MSGroups.OnFilterRecord = [pattern](db::DataSet& d) {
            return MatchesSearchPattern(d.FieldByName(u"GG_Name").AsString(), pattern);
        };
        MSGroups.SetFiltered(true);
    }
    // Filtering can hide the current group and put the cursor on another one or on none, so the
    // dependent lists are checked here and don't wait for a signal.
    groupChanged();
}

void TF_GuyGroup::RefreshMembership()
{
    if (!loaded())
        return;
    // The current member's code is noted before the list closes, so the cursor can return to that
    // party if it is still in the group.
    const QString code = MSMembers.Active() && !MSMembers.IsEmpty() ? MSMembers.FieldByName(u"Guy_Code").AsString() : QString();
    TryDatabase(kWho, {}, [this] {
        // The dataset is closed before its parameters change, and opening it then runs the
        // procedure with the new group. Both lists are limited by the session's VisGuys. Ticked is
        // not touched, so ticks survive a reread of the same group.
        MSMembers.Close();
        BindParams(MSMembers, {{"GG_Id", qint64(CurrentGroupId())}, {"ViGuys", Session().VisGuys}});
        MSMembers.Open();
        MSCandidates.Close();
        BindParams(MSCandidates, {{"ViGuys", Session().VisGuys}});
        MSCandidates.Open();
    });
    if (!code.isEmpty() && MSMembers.Locate(u"Guy_Code", code))
        G_Members->SyncSelection();
    // The candidates were reloaded as well, so the picker's search conditions are applied to the
    // new rows.
    P_Party->Refilter();
}

std::unique_ptr<TF_GuyGroup_NE> TF_GuyGroup::editor(TGuyGroupEditorUse use, const QString& caption)
{
    auto dlg = std::make_unique<TF_GuyGroup_NE>(this);
    dlg->Use = use;
    // The screen-width class, or 100 less above 800.
    const int w = Installation().StdFormWidth <= 800 ? Installation().StdFormWidth : Installation().StdFormWidth - 100;
    if (w > 0) {
        dlg->resize(w, dlg->height());
        dlg->setMinimumWidth(w);
    }
    // newGroup passes no caption and so keeps the titles the dialog sets for itself.
    if (!caption.isEmpty())
        dlg->SetTitles(caption, caption);
    return dlg;
}

// A new group and, unless its formula is for all goods, its first formula row: one chain.
void TF_GuyGroup::newGroup()
{
    auto dlg = editor(TGuyGroupEditorUse::NewGroup, {});
    TRecord group;
    // A dialog that is cancelled ends here, before a step has been built or anything written.
    if (!dlg->Edit(group))
        return;
    const bool whole = dlg->Scope() == TGuyGroupScope::All;
    QList<TOpStep> steps{{&kNewGuyGroup, group}};
    if (!whole) {
        TRecord row;
        dlg->StoreNewRow(row);
        // The group's id doesn't exist until the first step has run, so this function puts it into
        // the row between the two steps. If the first step returns id 12, the row is stored with
        // GGD_Id 12.
        steps.push_back({&kAssignFurmulaToGuyGroup, row, [](TRecord& r, const QList<TOpResult>& done) {
                             r.Set(QStringLiteral("GGD_Id"), done.first().out.Value(u"GG_ID"));
                         }});
    }
    const QList<TOpResult> done = RunOperationChain(steps, kWho);
    const bool made = ChainDone(done, steps.size());
    // The lists are refreshed after a failure too. The first result is read just when the chain
    // has succeeded, since a failed one need not have returned an id.
    RefreshGroups(made ? done.first().out.Value(u"GG_ID").toInt() : 0);
    if (!made)
        return;
    ShowMsg(kMsgGroupDone);
    if (!whole)
        ShowMsg(kMsgRowDone);
}

// ---- membership

void TF_GuyGroup::ShowPartyPicker()
{
    if (!loaded() || P_Party->IsOpen())
        return;
    QList<QWidget*> covered;
    // The panels are found by the object names given in the constructor; renaming one there
    // without changing it here would leave a null entry in the list.
    for (const char* name : {"Tb_Groups", "Tb_Members", "Tb_Rows"})
        covered << findChild<QWidget*>(QString::fromLatin1(name));
    for (QPushButton* b : {B_New, B_Edit, B_Delete, B_Export, B_Back})
        covered << b;
    P_Party->Refilter();
    P_Party->Open(covered);
    // With the picker open the command rights turn false, and this makes the buttons show it.
    UpdateActions();
}

void TF_GuyGroup::AssignChosenParty()
{
    if (!P_Party->HasRows() || MSCandidates.RecNo() == 0) {
        ShowMsg(kMsgNoCandidate);
        return;
    }
    const QString code = MSCandidates.FieldByName(u"Guy_Code").AsString().trimmed();
    const bool ran = TryDatabase(
        kWho, kMsgDeleteFailed,
        [&] {
            // G_Group holds a single group, so assigning a party also takes it out of the group it
            // was in. Both values are bound.
            company().Execute(QStringLiteral("UPDATE dbo.Guys SET G_Group = $1::integer WHERE Guy_Code = $2"),
                              {CurrentGroupId(), code});
        });
    // After a database error the picker stays open on the same party, so the user can try again or
    // choose another.
    if (!ran)
        return;
    ShowMsg(kMsgAssigned);
    RefreshMembership();
    P_Party->Close();
}

TActionDef TF_GuyGroup::BulkAssignmentOpening(int groupId)
{
    TActionDef def;
    def.formClass = kBulkWindow;
    // The steps are in order: both fields are set before Forminit is called. The group travels as
    // text, so 12 is passed as "12".
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("ActKind"), .value = int(FormKind::K_AssignGuy)},
                 {.kind = TScreenStep::Field, .target = QStringLiteral("CodeGroup"), .value = QString::number(groupId)},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("Forminit")}};
    return def;
}

void TF_GuyGroup::OpenBulkAssignment()
{
    // The bulk window belongs to the SMS service: nothing until it registers it.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!loaded() || !opener || !IsFormRegistered(kBulkWindow))
        return;
    opener->OpenScreen(BulkAssignmentOpening(CurrentGroupId()));
}

void TF_GuyGroup::SetTicked(const QString& code, bool on)
{
    // Trimmed in the same way as in the Tick calculation; a code stored with trailing blanks would
    // never match there.
    const QString c = code.trimmed();
    if (on)
        Ticked.insert(c);
    else
        Ticked.remove(c);
    if (MSMembers.Active())
        MSMembers.RecalculateAll();
}

void TF_GuyGroup::TickAll(bool on)
{
    // Starting from an empty set drops codes that are no longer listed. Ticking then adds the rows
    // now in view, and unticking simply leaves the set empty.
    Ticked.clear();
    if (on && MSMembers.Active())
        for (int r = 0; r < MSMembers.ViewRowCount(); ++r)
            Ticked.insert(MSMembers.ViewValue(r, MSMembers.FieldByName(u"Guy_Code").Index()).toString().trimmed());
    Ch_All->setChecked(on);
    Ch_All->setText(on ? kUntickAll : QStringLiteral(" انتخاب همه"));
    if (MSMembers.Active())
        MSMembers.RecalculateAll();
}

void TF_GuyGroup::RemoveTickedMembers()
{
    if (!loaded() || !AskYesNo(QStringLiteral("آیا مطمئن به حذف انتساب هستید؟")))
        return;
    // Only the ticked rows the list shows.
    QStringList codes;
    // Ticked can hold a party that has left the group since, because a reread doesn't clear it.
    // The UPDATE below matches on the party code alone, so such a party would lose its new group
    // if it weren't left out here.
    if (MSMembers.Active())
        for (int r = 0; r < MSMembers.ViewRowCount(); ++r) {
            const QString c = MSMembers.ViewValue(r, MSMembers.FieldByName(u"Guy_Code").Index()).toString().trimmed();
            if (Ticked.contains(c))
                codes << c;
        }
    if (!codes.isEmpty()
        && !TryDatabase(kWho, {}, [&] {
               // The codes go as one array in one statement, so either all listed parties are
               // released or none. On an error the method returns with the ticks kept.
               company().Execute(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL WHERE Guy_Code = ANY ($1::text[])"),
                                 {db::ArrayText(codes)});
           }))
        return;
    Ticked.clear();
    RefreshMembership();
    ShowMsg(kMsgRemoved);
}

// ---- clicks and keys

void TF_GuyGroup::groupClicked(const QModelIndex& i)
{
    // The column is told by its field name and not by its position, so hiding or moving columns
    // doesn't change what a click does.
    if (G_Groups->Model()->ColumnField(i.column()).compare(u"FormulaBtn", Qt::CaseInsensitive) == 0)
        AddFormulaRow();
}

void TF_GuyGroup::rowClicked(const QModelIndex& i)
{
    const QString f = G_Rows->Model()->ColumnField(i.column());
    if (f.compare(u"EditBtn", Qt::CaseInsensitive) == 0)
        EditFormulaRow();
    else if (f.compare(u"DelBtn", Qt::CaseInsensitive) == 0)
        DeleteFormulaRow();
}

void TF_GuyGroup::memberClicked(const QModelIndex& i)
{
    if (G_Members->Model()->ColumnField(i.column()).compare(u"Tick", Qt::CaseInsensitive) != 0 || !MSMembers.Active()
        || MSMembers.IsEmpty())
        return;
    // The code comes from the dataset's current record and not from the index i, so the clicked
    // row must already be the current one. The click then reverses its tick.
    const QString code = MSMembers.FieldByName(u"Guy_Code").AsString().trimmed();
    SetTicked(code, !Ticked.contains(code));
}

void TF_GuyGroup::onKey(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        // Escape closes one layer at a time: the open picker first, and the window at the next
        // press.
        if (P_Party->IsOpen())
            P_Party->Close();
        else
            CloseScreen();
        return;
    }
    if (key == Qt::Key_F7) {
        // Switches the address line under the picker's rows on and off: an empty preview field
        // becomes Addr, and anything else becomes empty. Without the picker F7 does nothing.
        if (P_Party->IsOpen())
            P_Party->Grid->SetPreview(P_Party->Grid->PreviewField().isEmpty() ? QStringLiteral("Addr") : QString(), 2);
        return;
    }
    // The Ctrl commands work on lists that the picker covers, so they are ignored until it closes.
    if (P_Party->IsOpen())
        return;
    if (mods & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_1: ShowPartyPicker(); return;
        case Qt::Key_2: OpenBulkAssignment(); return;
        case Qt::Key_3: RemoveTickedMembers(); return;
        default: return;
        }
    }
}

bool TF_GuyGroup::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys of the numeric pad carry a modifier of their own. Masking it lets the pad's Enter
        // and Delete count as plain, while Shift+F5 or Ctrl+Delete goes on to the normal handling.
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (o == G_Rows && plain && k->key() == Qt::Key_F5) {
            EditFormulaRow();
            return true;
        }
        if (o == G_Rows && plain && k->key() == Qt::Key_F6) {
            DeleteFormulaRow();
            return true;
        }
        // The list is already filtered while typing, so Enter just moves the focus to it.
        // Returning true keeps the key from the edit box.
        if (o == E_Search && plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            G_Groups->setFocus();
            return true;
        }
        if (o == E_Search && plain && k->key() == Qt::Key_Delete) {
            // Delete empties the whole box and not one character. Clearing non-empty text raises
            // textChanged, so filterGroups brings all groups back.
            E_Search->clear();
            return true;
        }
    }
    return TCommandForm::eventFilter(o, e);
}

void RegisterPriceGroupScreens()
{
    // Registered under the class name, which differs from the object name F_GuyGroup used for the
    // layout and database calls.
    RegisterScreen<TF_GuyGroup>(QStringLiteral("TF_GuyGroup"));
}
