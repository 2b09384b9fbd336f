/*
 * Maintains cost centres and the free detail accounts that can be tied to them, and shows the
 * account statement of a cost centre. The TOperation constants describe each database change as
 * data: the call, its arguments, the texts for its results and the activity to log. TFExpCenter
 * joins three of them to its create, edit and delete commands and uses TFExpCenter_NE to fill the
 * record they run on. Its second page takes the account of the current list row, and
 * ComputeStatement reads the rows and totals that the filter and the print then work from.
 * TEST_MOD links paging and printing: a change of page sets it, and the next print recomputes the
 * statement and clears it.
 */
#include "ledger/UExpCenter.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "ledger/UAssignFreeTafzil.h"
#include "ledger/UFreeTafzil.h"
#include "ledger/USearchFreeTafzil.h"
#include "platform/db/Error.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/report/Report.h"
#include "platform/widgets/Modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kMsgCodeTaken = QStringLiteral("کد مرکز هزينه نمي توان تکراري باشد");
// Used both for the procedure's result -2 and for a violation of IX_ExpenseCenter, so a duplicate
// name reads the same whichever of the two reports it.
const QString kMsgNameTaken = QStringLiteral("نام مرکز هزينه نمي توان تکراري باشد");
const QString kMsgFtCodeTaken = QStringLiteral("کد مورد نظر تکراري مي باشد.");

// The delete's database error: the common text, the server's state and its message, each
// after a carriage return.
QString deleteErrorText(const db::Error& e)
{
    // Serves as errorMessage of the three removing operations; the state and the server's own
    // words let a foreign key that blocks the delete be recognised.
    return kMsgDeleteFailed + u'\r' + e.SqlState() + u'\r' + e.Message();
}

} // namespace

// Results of the procedure and database errors are told apart: outcomes holds the codes it
// returns, keys the unique constraints an insert can break. A duplicate can arrive by either way,
// so both are listed. The readBack query asks for code and name together, trimmed, so a row with
// the same code under another name does not count as this one.
const TOperation kNewExpenseCenter{
    .procedure = QStringLiteral("New_ExpenseCenter;1"),
    .args = {"ExC_Code", "ExC_Name", "ExC_Desc"},
    .readBack = db::SqlText("SELECT 1 FROM dbo.ExpenseCenter WHERE ExC_Code = btrim(:ExC_Code) AND ExC_Name = btrim(:ExC_Name)"),
    .outcomes = {{1, "مرکز هزينه جديد به درستي ايجاد شد"},
                 {-1, "کد مرکز هزينه قبلاً استفاده شده است"},
                 {-2, kMsgNameTaken},
                 {-10, "در ايجاد مرکز هزينه جديد اشکالي بوجود آمده است"}},
    .failure = QStringLiteral("در ايجاد مرکز هزينه جديد اشکالي بوجود آمده است"),
    .error = kMsgInsertFailed,
    .keys = {{"PK_ExpenseCenter", kMsgCodeTaken}, {"IX_ExpenseCenter", kMsgNameTaken}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد مرکز هزينه"), QStringLiteral("ExC_Code")},
    .locate = QStringLiteral("ExC_Code"),
};

// A plain UPDATE with no result code, so success is told by the text in done. The code only
// selects the row and is never changed. The description goes through OrNull, unlike in the create
// operation.
const TOperation kEditExpenseCenter{
    .statement = QStringLiteral("UPDATE dbo.ExpenseCenter SET ExC_Name = :ExC_Name, ExC_Desc = :ExC_Desc WHERE ExC_Code = :ExC_Code"),
    .args = {"ExC_Code", "ExC_Name", OrNull("ExC_Desc")},
    .failure = kMsgInsertFailed,
    .errorMessage = [](const db::Error& e) {
        // Only the name's index is singled out, since the statement does not touch the code and so
        // cannot break the primary key. The server's state follows on a second line; any other
        // error gets the general text.
        return e.IsKeyViolation(QStringLiteral("IX_ExpenseCenter")) ? kMsgNameTaken + u'\n' + e.SqlState() : kMsgInsertFailed;
    },
    .activity = {AcKindEdit, QStringLiteral("اصلاح مرکز هزينه"), QStringLiteral("ExC_Code")},
    .done = QStringLiteral("اطلاعات مرکز هزينه مورد نظر اصلاح گرديد "),
    .locate = QStringLiteral("ExC_Code"),
};

// The refusals are told one by one because each needs another remedy: -1 means the centre has
// activity, -2 that a free detail account is defined for it, -3 that an accounting code is
// assigned to it. Success has no entry in outcomes; its text is in done.
const TOperation kDelExpenseCenter{
    .procedure = QStringLiteral("Del_ExpenseCenter;1"),
    .args = {"ExC_Code"},
    .outcomes = {{-1, "اين مرکز هزينه داراي کارکرد مي باشد و نمي توان آنرا حذف نمود!"},
                 {-2, "براي اين مرکز هزينه تفصيل يگانه تعريف شده است . و نمي توان آن را حذف نمود.!"},
                 {-3, "براي اين مرکز هزينه کد حسابداري اختصاص داده شده است و نمي توان آن را حذف کرد."},
                 {-5, "در حذف اين مرکز هزينه خطايي صورت گرفته است!"}},
    .failure = QStringLiteral("در حذف اين مرکز هزينه خطايي صورت گرفته است!"),
    .errorMessage = deleteErrorText,
    .activity = {AcKindDelete, QStringLiteral("حذف مرکز هزينه"), QStringLiteral("ExC_Code")},
    .done = QStringLiteral("مرکز هزينه مورد نظر به درستي حذف شد!"),
};

// FT_Code goes through OrNull, the name does not. A code already in use gives the same text
// whether the procedure returns -2 or the insert breaks PK_FreeTafzil.
const TOperation kNewFreeTafzil{
    .procedure = QStringLiteral("New_FreeTafzil;1"),
    .args = {OrNull("FT_Code"), "FT_Name"},
    .outcomes = {{1, "تفصيل مورد نظر بدرستي ايجاد شد."}, {-2, kMsgFtCodeTaken}},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"PK_FreeTafzil", kMsgFtCodeTaken}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد تفضيل يگانه"), QStringLiteral("FT_Code")},
};

// Changes the name only; the code picks the row. It names no key of its own, so a database error
// gets the general text.
const TOperation kEditFreeTafzil{
    .statement = QStringLiteral("UPDATE dbo.FreeTafzil SET FT_Name = :FT_Name WHERE FT_Code = :FT_Code"),
    .args = {"FT_Code", "FT_Name"},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .activity = {AcKindEdit, QStringLiteral("اصلاح تفضيل يگانه"), QStringLiteral("FT_Code")},
    .done = QStringLiteral("اطلاعات تفصيل يگانه مورد نظر اصلاح گرديد "),
    .locate = QStringLiteral("FT_Code"),
};

// Result -1 means the account is still assigned to a cost centre. That tie must be removed first,
// which is what kRemoveAssignFreeTafzil does.
const TOperation kDelFreeTafzil{
    .procedure = QStringLiteral("Del_FreeTafzil;1"),
    .args = {"FT_Code"},
    .outcomes = {{-1, "تفصيل يگانه مورد نظر به يک مرکز هزينه اختصاص داده شده است . ابتدا بايد اين اختصاص برداشته شود. "},
                 {-5, "در حذف اين تفصيل هزينه خطايي صورت گرفته است!"}},
    .failure = QStringLiteral("در حذف اين تفصيل هزينه خطايي صورت گرفته است!"),
    .errorMessage = deleteErrorText,
    .activity = {AcKindDelete, QStringLiteral("حذف تفضيل يگانه"), QStringLiteral("FT_Code")},
    .done = QStringLiteral("تفصيل يگانه  مورد نظر به درستي حذف شد!"),
};

// -3: assigned to that cost centre already (by someone else since the list was read).
const TOperation kAssignFreeTafzil{
    .procedure = QStringLiteral("AssignTafzilToExpense;1"),
    .args = {"FT_Code", "ExC_Code"},
    .outcomes = {{-1, "کد تفصيل اشتباه مي باشد"}, {-2, "کد مرکز هزينه اشتباه مي باشد"}, {-3, kMsgFtCodeTaken},
                 {-10, "خطا در اختصاص تفصيل"}},
    .failure = QStringLiteral("خطا در اختصاص تفصيل"),
    .error = kMsgInsertFailed,
    .activity = {AcKindCreate, QStringLiteral("اختصاص تفضيل يگانه به مرکز هزينه"), QStringLiteral("FT_Code")},
};

// The counterpart of kAssignFreeTafzil: both take the account and the centre, since the pair names
// the assignment. Result -3 keeps an assignment whose detail account already has activity.
const TOperation kRemoveAssignFreeTafzil{
    .procedure = QStringLiteral("RemoveAssignFreeTafzil;1"),
    .args = {"FT_Code", "ExC_Code"},
    .outcomes = {{-1, "کد تفصيل مورد نظر اشتباه مي باشد."},
                 {-2, "کد مرکز هزينه مورد نظر اشتباه مي باشد."},
                 {-3, "تفصيل مورد نظر داراي کارکرد مي باشد .امکان حذف از مرکز نمي باشد."},
                 {-5, "در حذف اختصاص تفصيل يگانه مورد نظر خطايي صورت گرفته است."}},
    .failure = QStringLiteral("در حذف اختصاص تفصيل يگانه مورد نظر خطايي صورت گرفته است."),
    .errorMessage = deleteErrorText,
    .activity = {AcKindDelete, QStringLiteral("حذف اختصاص تفضيل يگانه"), QStringLiteral("FT_Code")},
    .done = QStringLiteral("اختصاص تفصيل يگانه  مورد نظر به درستي حذف شد!"),
};

// Asks the company database for the code to propose, so the rule for the next code lies there and
// not here. The result stays text, as the boxes and records use it.
QString NextExpenseCenterCode() { return FunctionValue(company(), QStringLiteral("NextExpenseCenterCode")).toString(); }
QString NextFreeTafzilCode() { return FunctionValue(company(), QStringLiteral("NextFreeTafzilCode")).toString(); }

// ---- TPatternBox

// ---- TFExpCenter

// ---- the cost centre's dialog

TFExpCenter_NE::TFExpCenter_NE(QWidget* owner) : TEditDialog(owner)
{
    // The command that opens the dialog gives it its title, so only the object name is set here.
    setObjectName(QStringLiteral("FExpCenter_NE"));
    auto* root = new QVBoxLayout(this);
    // The two group boxes are members because the commands of TFExpCenter give them other titles
    // when creating than when editing.
    GroupBox5 = new QGroupBox(QStringLiteral("مشخصات مرکز هزينه"), this);
    auto* main = new QFormLayout(GroupBox5);
    // A label and not an edit box: the user sees the code but cannot change it. It also carries
    // the code from Load to Store, so its text must hold nothing but the code.
    CODE_HAZINEH = ui::Named(new QLabel(GroupBox5), "CODE_HAZINEH");
    NAME_HAZINEH = ui::Named(new QLineEdit(GroupBox5), "NAME_HAZINEH");
    NAME_HAZINEH->setMaxLength(50);
    Label9 = new QLabel(QStringLiteral("کد مرکز هزينه:"), GroupBox5);
    Label11 = new QLabel(QStringLiteral("نام مرکز هزينه:"), GroupBox5);
    main->addRow(Label9, CODE_HAZINEH);
    main->addRow(Label11, NAME_HAZINEH);
    root->addWidget(GroupBox5);
    GroupBox6 = new QGroupBox(QStringLiteral("شرح مرکز هزينه"), this);
    auto* note = new QFormLayout(GroupBox6);
    NOTE_HAZINEH = ui::Named(new QLineEdit(GroupBox6), "NOTE_HAZINEH");
    NOTE_HAZINEH->setMaxLength(50);
    note->addRow(QStringLiteral("شرح:"), NOTE_HAZINEH);
    root->addWidget(GroupBox6);
    root->addWidget(ButtonRow());
    B_Cancel->setText(QStringLiteral("انصراف"));
    // The margins of the shared dialog's page inside its frame.
    const QMargins m = root->contentsMargins();
    root->setContentsMargins(m.left() + 9, m.top(), m.right() + 9, m.bottom() + 9);
    // Only the name is required, and it is also where the cursor starts; the description may stay
    // empty.
    Require(NAME_HAZINEH, QStringLiteral("نام هزينه جديد را وارد کنيد؟"));
    AskOnLeave(NAME_HAZINEH);
    SetFirstBox(NAME_HAZINEH);
}

// Fills the dialog from the record. When creating, prepare has put the proposed code there, and
// when editing it is the row's own code.
void TFExpCenter_NE::Load(const TRecord& r)
{
    CODE_HAZINEH->setText(r.Text(u"ExC_Code"));
    NAME_HAZINEH->setText(r.Text(u"ExC_Name"));
    NOTE_HAZINEH->setText(r.Text(u"ExC_Desc"));
}

// The reverse of Load. Trimming turns a name of blanks into an empty one. The code is written back
// as well, since both the insert and the update take it from the record.
void TFExpCenter_NE::Store(TRecord& r) const
{
    r.Set(QStringLiteral("ExC_Code"), CODE_HAZINEH->text().trimmed());
    r.Set(QStringLiteral("ExC_Name"), NAME_HAZINEH->text().trimmed());
    r.Set(QStringLiteral("ExC_Desc"), NOTE_HAZINEH->text().trimmed());
}

// Stands between the dialog and the save for creating and editing alike, as both commands use this
// class. Only the lowest bit of YearStateFlags counts: 1 or 3 stops the save, 2 does not.
bool TFExpCenter_NE::Validate()
{
    // Once the next year exists no account is made here: the dialog closes.
    if (YearStateFlags & 1) {
        ShowMsg(QStringLiteral("سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال "
                               "مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي باشد"));
        // Closing first spares the user a form whose every further save would meet the same
        // refusal; the false then keeps this save from going on.
        reject();
        return false;
    }
    return true;
}

// Sets up the list page, the statement page with its filter panel, and then the rights and
// commands. OpenList stands at the very end because the data set, columns, rights and commands
// must be in place before the list is shown.
TFExpCenter::TFExpCenter(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdRefresh | CmdPrint)
{
    setObjectName(QStringLiteral("FExpCenter"));
    setWindowTitle(QStringLiteral("تعريف و ايجاد مرکز هرينه"));
    // Qt deletes the window after it is closed, so no pointer to it may be used past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    PageControl->setTabText(0, QStringLiteral("مشاهده اطلاعات"));
    PageControl->setTabText(1, QStringLiteral("صورت حساب"));
    L_Search->setText(QStringLiteral("جستجوي نام مرکز هزينه:"));
    E_Search->setMaxLength(60);
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    // The shared print button is hidden although CmdPrint is enabled: only the statement can be
    // printed, from B_PrintTaraz on the second page, and PrintList does nothing on the list page.
    B_Print->setVisible(false);
    B_FreeTafzil = AddButton(QStringLiteral("تعريف تفضيل يگانه   F7"));
    B_FreeTafzil->setObjectName(QStringLiteral("B_FreeTafzil"));
    B_Assign = AddButton(QStringLiteral("ارتباط با تفضيل يگانه   F8"));
    B_Assign->setObjectName(QStringLiteral("B_Assign"));
    connect(B_FreeTafzil, &QPushButton::clicked, this, &TFExpCenter::OpenFreeTafzil);
    connect(B_Assign, &QPushButton::clicked, this, &TFExpCenter::OpenAssignments);
    for (auto [key, slot] : {std::pair{Qt::Key_F7, &TFExpCenter::OpenFreeTafzil}, std::pair{Qt::Key_F8, &TFExpCenter::OpenAssignments},
                             std::pair{Qt::Key_F6, &TFExpCenter::ShowFilterPanel}}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        // With this context a key works only while the focus is in this window or one of its
        // children, so F6 to F8 do not reach it from another window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    }

    MSExpCenter.SetConnection(&company());
    MSExpCenter.SetStoredProcName(QStringLiteral("CostCentreList"));
    // ExC_Code is the list's key; the commands and CurrentKey name a row by it.
    SetListDataSet(&MSExpCenter, QStringLiteral("ExC_Code"));
    Grid->SetColumns({{QStringLiteral("ExC_Desc"), QStringLiteral("شرح"), 220, true, true},
                      {QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزينه"), 200, true, true},
                      {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز هزينه"), 90, true, true}});
    search_ = new TPatternBox(E_Search, Grid, this);
    // The search box works on the centre's name, so ExC_Name must remain a field of the list's
    // data set.
    search_->SetTarget(&MSExpCenter, QStringLiteral("ExC_Name"));

    // The statement page.
    auto* page = new QVBoxLayout(Tb_Detail);
    auto* head = new QHBoxLayout;
    auto* accBox = new QGroupBox(QStringLiteral("حساب مرکز هزينه"), Tb_Detail);
    auto* af = new QFormLayout(accBox);
    L_AccCode = ui::Named(new QLabel(accBox), "L_AccCode");
    L_AccCode->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    L_AccName = ui::Named(new QLabel(accBox), "L_AccName");
    af->addRow(QStringLiteral("کد حساب:"), L_AccCode);
    af->addRow(QStringLiteral("نام حساب:"), L_AccName);
    head->addWidget(accBox, 2);
    auto* kindBox = new QGroupBox(QStringLiteral(" طريقه نمايش "), Tb_Detail);
    auto* kl = new QVBoxLayout(kindBox);
    R_All = ui::Named(new QRadioButton(QStringLiteral("تمامي ركوردها"), kindBox), "R_All");
    R_Balance = ui::Named(new QRadioButton(QStringLiteral("ركوردهايي با مانده حساب بزرگتر از صفر"), kindBox), "R_Balance");
    // Starts with all rows, so a freshly opened statement has no balance condition. The choice is
    // read whenever filterStatement runs.
    R_All->setChecked(true);
    kl->addWidget(R_All);
    kl->addWidget(R_Balance);
    head->addWidget(kindBox, 1);
    page->addLayout(head);

    G_Taraz = ui::Named(new grid::GridView(Tb_Detail), "G_Taraz");
    grid::InstallGridMenu(*G_Taraz);
    MSTaraz.SetConnection(&company());
    // Besides the turnover, the query gives each account's balance on one side only: debit 500 and
    // credit 200 give M_Bedeh 300 and M_Bestan 0, the reverse gives 0 and 300, and equal sides
    // give 0 in both. The heading account is bound in ComputeStatement.
    MSTaraz.SetSQL(QStringLiteral(
        "SELECT t.Acc_Code, t.Acc_Name, t.Bedeh, t.Bestan, "
        "       CASE WHEN t.Bedeh > t.Bestan THEN t.Bedeh - t.Bestan ELSE 0 END::dbo.money4 AS M_Bedeh, "
        "       CASE WHEN t.Bestan > t.Bedeh THEN t.Bestan - t.Bedeh ELSE 0 END::dbo.money4 AS M_Bestan "
        "FROM dbo.usp_TarazJari(:Acc_Code) t"));
    // Attached while the query is still closed; rows appear once ComputeStatement has bound an
    // account and opened it.
    G_Taraz->SetDataSet(&MSTaraz);
    // Keep Acc_Name in second place, because Ch_ShowName hides the column by its position. The
    // widths are also added up below for the grid's minimum: 120 + 200 + 4 * 110 is 760, and 30
    // more makes 790. A changed width must be changed there too.
    G_Taraz->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                         {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 200, true, true},
                         {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 110, true, true},
                         {QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 110, true, true},
                         {QStringLiteral("M_Bedeh"), QStringLiteral("مانده بدهکار"), 110, true, true},
                         {QStringLiteral("M_Bestan"), QStringLiteral("مانده بستانکار"), 110, true, true}});
    page->addWidget(G_Taraz, 1);
    // The window is wide enough for the statement's columns whole.
    G_Taraz->setMinimumWidth(120 + 200 + 4 * 110 + 30);

    auto* foot = new QHBoxLayout;
    // Adds a caption and a framed value label to the foot row and returns the label, so the three
    // totals look alike and appear in the order of the calls.
    auto total = [this, foot](const QString& caption, const char* name) {
        foot->addWidget(new QLabel(caption, Tb_Detail));
        auto* l = ui::Named(new QLabel(Tb_Detail), name);
        l->setMinimumWidth(110);
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        foot->addWidget(l);
        return l;
    };
    L_SumBedeh = total(QStringLiteral("جمع بدهکار"), "L_SumBedeh");
    L_SumBestan = total(QStringLiteral("جمع بستانکار"), "L_SumBestan");
    L_Mandeh = total(QStringLiteral("مانده"), "L_Mandeh");
    L_MandehKind = ui::Named(new QLabel(Tb_Detail), "L_MandehKind");
    L_MandehKind->setMinimumWidth(60);
    foot->addWidget(L_MandehKind);
    foot->addStretch();
    page->addLayout(foot);

    auto* row = new QHBoxLayout;
    Ch_ShowName = ui::Named(new QCheckBox(QStringLiteral("شرح در سند"), Tb_Detail), "Ch_ShowName");
    Ch_ShowName->setChecked(true);
    row->addWidget(Ch_ShowName);
    row->addStretch();
    B_Filter = ui::Named(new QPushButton(QStringLiteral("فيلتر   F6"), Tb_Detail), "B_Filter");
    B_Compute = ui::Named(new QPushButton(QStringLiteral("بروز رساني   F5"), Tb_Detail), "B_Compute");
    B_PrintTaraz = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش  Ctrl+P"), Tb_Detail), "B_PrintTaraz");
    for (QPushButton* b : {B_Filter, B_Compute, B_PrintTaraz}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    page->addLayout(row);
    connect(Ch_ShowName, &QCheckBox::toggled, this, [this](bool on) {
        // Position 1 is Acc_Name in the columns set above. Hiding it changes the view alone; a
        // filter on the name goes on working, because it reads the field and not the column.
        G_Taraz->setColumnHidden(1, !on);
    });
    connect(B_Filter, &QPushButton::clicked, this, &TFExpCenter::ShowFilterPanel);
    connect(B_Compute, &QPushButton::clicked, this, &TFExpCenter::ComputeStatement);
    connect(B_PrintTaraz, &QPushButton::clicked, this, [this] { RunCommand(CmdPrint); });

    // The filter panel, over the statement.
    PSearchOption = ui::Named(new QFrame(Tb_Detail), "PSearchOption");
    // The panel is a child of the statement page but in none of its layouts, so it can lie over
    // the grid. Its place must therefore be set by hand, which placeFilterPanel does.
    PSearchOption->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default, and the grid would show through
    // between the boxes.
    PSearchOption->setAutoFillBackground(true);
    auto* pl = new QHBoxLayout(PSearchOption);
    pl->addWidget(new QLabel(QStringLiteral("جستجو در شرح :"), PSearchOption));
    E_SearchDesc = ui::Named(new QLineEdit(PSearchOption), "E_SearchDesc");
    E_SearchDesc->setMinimumWidth(200);
    pl->addWidget(E_SearchDesc, 1);
    B_SearchOk = ui::Named(new QPushButton(QStringLiteral("قبول"), PSearchOption), "B_SearchOk");
    B_SearchBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PSearchOption), "B_SearchBack");
    pl->addWidget(B_SearchOk);
    pl->addWidget(B_SearchBack);
    PSearchOption->hide();
    connect(B_SearchOk, &QPushButton::clicked, this, &TFExpCenter::ApplyStatementFilter);
    connect(E_SearchDesc, &QLineEdit::returnPressed, this, &TFExpCenter::ApplyStatementFilter);
    // Only hides the panel: no filter is applied or removed, so the rows on view stay as they
    // were.
    connect(B_SearchBack, &QPushButton::clicked, PSearchOption, &QWidget::hide);
    // Lets the window see the grid's key presses before the grid does; eventFilter uses this for
    // the Delete key.
    G_Taraz->installEventFilter(this);

    connect(PageControl, &QTabWidget::currentChanged, this, &TFExpCenter::pageChanged);

    // Read once while the window is built and copied into the three rights below. The user's
    // rights and the page, by contrast, are looked up each time a right is asked for.
    const bool year = YearTakesChanges();
    SetRight(CmdNew, [year] { return year && UserAccess.F_ExpenseCenter.Has(TI_Create); });
    // Editing and deleting act on the list's current row, so they are off on the statement page.
    // Creating needs no row and stays available on both.
    SetRight(CmdEdit, [this, year] { return year && !OnDetailPage() && UserAccess.F_ExpenseCenter.Has(TI_Edit); });
    SetRight(CmdDelete, [this, year] { return year && !OnDetailPage() && UserAccess.F_ExpenseCenter.Has(TI_Delete); });
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    // The dialog's frames and captions as each command titles them; the list is read again
    // when the dialog closes, either way; a refused save ends the command after its message.
    const auto dialog = [](QWidget* owner) -> TEditDialog* { return new TFExpCenter_NE(owner); };
    // The cast holds because the two commands that call this also create their dialog through the
    // lambda above, which makes a TFExpCenter_NE. A command with another dialog class must not use
    // it.
    const auto titled = [](TEditDialog& d, const QString& title, const QString& frame, const QString& note) {
        auto& f = static_cast<TFExpCenter_NE&>(d);
        f.setWindowTitle(title);
        f.GroupBox5->setTitle(frame);
        f.GroupBox6->setTitle(note);
    };
    // Names the base class on purpose. The override would recompute the statement when the second
    // page is in front, and creating is allowed there, so the list would not be read again.
    const auto reread = [this] { TListForm::RefreshList(); };
    SetCommand(CmdNew, {.op = &kNewExpenseCenter,
                        .dialog = dialog,
                        .prepare = [titled](TRecord& r, TEditDialog& d) {
                            // The code is fetched when the dialog is prepared, before Load shows
                            // it, so the user sees the code the record will be saved with.
                            r.Set(QStringLiteral("ExC_Code"), NextExpenseCenterCode());
                            titled(d, QStringLiteral("ايجاد مرکز هزينه"), QStringLiteral("   مشخصات مرکز هزينه    "),
                                   QStringLiteral("   شرح مرکز هزينه    "));
                        },
                        .confirmed = [this](TRecord&, TEditDialog&) {
                            // Runs after the dialog is confirmed and before the insert; there is
                            // no row to look for yet, so the command goes on in any case.
                            TListForm::RefreshList();
                            return TAfterDialog::Go;
                        },
                        .againOnField = true,
                        .cancelled = reread});
    // No code is proposed here, as the record already carries the row's own. The record and not
    // the list is what the update works from, so reading the list again in between does not lose
    // the user's changes.
    SetCommand(CmdEdit, {.op = &kEditExpenseCenter,
                         .dialog = dialog,
                         .prepare = [titled](TRecord&, TEditDialog& d) {
                             titled(d, QStringLiteral("اصلاح مرکز هزينه"), QStringLiteral("مشخصات مرکز هزينه"),
                                    QStringLiteral("شرح مرکز هزينه"));
                         },
                         .confirmed = [this](TRecord& r, TEditDialog&) {
                             // The list is read again and the row looked up by its code before the
                             // update. If someone has deleted the centre meanwhile, the user gets
                             // the message and the command stops, where the UPDATE would simply
                             // have matched no row.
                             TListForm::RefreshList();
                             return FindAgain(objectName(), TRowKey{"dbo.ExpenseCenter", "ExC_Code"},
                                              r.Text(u"ExC_Code"), QStringLiteral("اطلاعات مرکز هزينه مورد نظر حذف شده است"))
                                        ? TAfterDialog::Go
                                        : TAfterDialog::Stop;
                         },
                         .againOnField = true,
                         .cancelled = reread});
    // Deleting has no dialog, only the question. Whether the centre may go is decided by the
    // procedure, whose refusals are listed in kDelExpenseCenter.
    SetCommand(CmdDelete, {.op = &kDelExpenseCenter, .confirm = QStringLiteral("مطمئن به حذف اين مرکز هزينه هستيد؟")});
    // The statement grid has a menu of its own, so the export right is given to it separately from
    // CmdExport; both ask for the same flag.
    G_Taraz->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    // The proposed file names: the list and the statement, with the cost centre's account.
    Grid->SetExportName([this] {
        // An empty or closed list has no current row to read a name from; the file name then ends
        // after its fixed part.
        const bool any = MSExpCenter.Active() && !MSExpCenter.IsEmpty();
        return QStringLiteral("لیست مراکز هزینه ") + (any ? MSExpCenter.FieldByName(u"Full_AccName").AsString() : QString());
    });
    G_Taraz->SetExportName([this] { return QStringLiteral("صورت حساب مرکز هزينه ") + L_AccName->text(); });
    OpenList();
}

// Keeps the state that depends on the page in step with it. The list's search text and the filter
// panel are cleared away on returning to the list, while the statement's own filter text is not
// touched.
void TFExpCenter::pageChanged()
{
    // Tells PrintList that the statement must be computed again before the next print.
    TEST_MOD = 1;
    // The rights to edit and delete ask which page is in front, so they have to be applied again
    // after each change.
    ApplyRights();
    if (!OnDetailPage()) {
        E_Search->clear();
        PSearchOption->hide();
    }
}

// Takes the heading from the list's current row and then computes the statement for it. With no
// row both labels are emptied, so the account of an earlier centre does not stay on view.
void TFExpCenter::ShowDetails()
{
    const bool any = MSExpCenter.Active() && !MSExpCenter.IsEmpty();
    L_AccCode->setText(any ? MSExpCenter.FieldByName(u"ExC_AccCode").AsString() : QString());
    L_AccName->setText(any ? MSExpCenter.FieldByName(u"Full_AccName").AsString() : QString());
    ComputeStatement();
}

// The same command refreshes whatever is in front: the statement on the second page, the list on
// the first.
void TFExpCenter::RefreshList()
{
    if (OnDetailPage())
        ComputeStatement();
    else
        TListForm::RefreshList();
}

// Reads the statement of the current centre's account and sets the totals, the remainder and its
// side. A centre without an account is no error: the query stays closed, the totals are 0 and the
// grid is empty.
void TFExpCenter::ComputeStatement()
{
    MSTaraz.Close();
    // Cleared before anything can fail, so that an unreadable statement does not keep the sums of
    // the one before; they are members because PrintList hands them to the report.
    SumBedeh = SumBestan = Currency();
    const QString acc = MSExpCenter.Active() && !MSExpCenter.IsEmpty() ? MSExpCenter.FieldByName(u"ExC_AccCode").AsString()
                                                                        : QString();
    if (!acc.isEmpty()) {
        TryDatabase(objectName(), {}, [&] {
            // Every account under the heading, read once: the totals are the sums of these
            // rows, and the accounts without a balance are left out of the view when asked.
            BindParams(MSTaraz, {{"Acc_Code", acc}});
            MSTaraz.Open();
            const db::Field& debit = MSTaraz.FieldByName(u"Bedeh");
            const db::Field& credit = MSTaraz.FieldByName(u"Bestan");
            // The loop moves the data set's cursor through all rows; without this the grid would
            // follow each step.
            MSTaraz.DisableControls();
            for (MSTaraz.First(); !MSTaraz.Eof(); MSTaraz.Next()) {
                SumBedeh += debit.AsCurrency();
                SumBestan += credit.AsCurrency();
            }
            // Back to the top before the controls wake, so the grid shows the first row and not
            // the end the loop reached.
            MSTaraz.First();
            MSTaraz.EnableControls();
        });
    }
    L_SumBedeh->setText(CurrToGroupedStr(SumBedeh));
    L_SumBestan->setText(CurrToGroupedStr(SumBestan));
    // The remainder is shown without a sign and the label beside it names the side: debit 1200 and
    // credit 900 give 300 as a debit, the reverse 300 as a credit. Equal totals give 0 and no
    // side.
    if (SumBedeh > SumBestan) {
        L_Mandeh->setText(CurrToGroupedStr(SumBedeh - SumBestan));
        L_MandehKind->setText(QStringLiteral("بدهکار"));
    } else if (SumBestan > SumBedeh) {
        L_Mandeh->setText(CurrToGroupedStr(SumBestan - SumBedeh));
        L_MandehKind->setText(QStringLiteral("بستانکار"));
    } else {
        L_Mandeh->setText(QStringLiteral("0"));
        L_MandehKind->clear();
    }
    // Comes after the sums and is run on each computation, because the conditions on view may have
    // changed since the last one.
    filterStatement();
}

// The rows the statement shows: with "ركوردهايي با مانده حساب بزرگتر از صفر" only the
// accounts whose debit and credit differ, and those whose name matches the filter's text.
void TFExpCenter::filterStatement()
{
    // Without an open statement there is nothing to filter; ComputeStatement calls this again
    // after the next opening.
    if (!MSTaraz.Active())
        return;
    const bool balance = R_Balance->isChecked();
    const QString text = E_SearchDesc->text().trimmed();
    // Switched off before the condition is replaced and on again afterwards, so that the rows are
    // tested against the new condition as a whole.
    MSTaraz.SetFiltered(false);
    if (!balance && text.isEmpty()) {
        // With neither condition the handler is dropped too, and the statement shows all its rows.
        MSTaraz.OnFilterRecord = nullptr;
        return;
    }
    // The stars on both sides let the text stand anywhere in the name, not only at its start. An
    // empty text gives an empty pattern, which the handler takes as no condition.
    const QString pattern = text.isEmpty() ? QString() : QStringLiteral("*") + MakeSearchPattern(text) + QStringLiteral("*");
    // Both values are copied into the handler, which outlives this call. Later changes to the box
    // or the radio buttons therefore count only when filterStatement runs again.
    MSTaraz.OnFilterRecord = [balance, pattern](db::DataSet& d) {
        // An account with 500 on both sides is left out, one with 500 and 200 stays. The side does
        // not matter, so credit balances are kept as well.
        if (balance && d.FieldByName(u"Bedeh").AsCurrency() == d.FieldByName(u"Bestan").AsCurrency())
            return false;
        return pattern.isEmpty() || MatchesSearchPattern(d.FieldByName(u"Acc_Name").AsString(), pattern);
    };
    MSTaraz.SetFiltered(true);
}

// Prints the statement, and only from its own page. After a change of page it is computed first; a
// second print without such a change uses the rows and totals already there.
void TFExpCenter::PrintList()
{
    if (!OnDetailPage())
        return;
    if (TEST_MOD == 1)
        ComputeStatement();
    TEST_MOD = 0;
    if (!MSTaraz.Active() || MSTaraz.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepTarazJ"));
    // No template chosen, or one that fails to load: the command ends here, before any parameter
    // is set on the report.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // These are set after LoadReport, on the template just loaded. The account comes from the
    // label, which ShowDetails filled together with the statement.
    r.Params(QStringLiteral("FrxTaraz")).ByName(QStringLiteral("AccCode")).SetAsString(L_AccCode->text());
    r.Params(QStringLiteral("FrxTaraz")).ByName(QStringLiteral("S_Type")).SetAsInteger(1);
    r.Params(QStringLiteral("FrxTaraz")).ByName(QStringLiteral("RepKind")).SetAsInteger(0);
    r.SetObjectText(QStringLiteral("Accname"), L_AccName->text());
    // The totals and the remainder as the window shows them (the template's data set is
    // shared with the current trial balance's print).
    r.SetVariable(QStringLiteral("SBedKol"), SumBedeh.ToDouble());
    r.SetVariable(QStringLiteral("SBesKol"), SumBestan.ToDouble());
    // The larger total less the smaller, so the figure is never negative; STash carries the side.
    // Totals of 900 debit and 1200 credit print as 300 with the credit word.
    r.SetVariable(QStringLiteral("SMande"), (SumBedeh > SumBestan ? SumBedeh - SumBestan : SumBestan - SumBedeh).ToDouble());
    r.SetObjectText(QStringLiteral("STash"), L_MandehKind->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// The right to view is tested before the window is created, so a refusal costs nothing and leaves
// nothing to free.
void TFExpCenter::OpenFreeTafzil()
{
    if (!UserAccess.F_FreeTafzil.Has(TI_View)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    auto* f = new TFFreeTafzil(nullptr);
    // The page is chosen before Init, so the window starts up with that page already in front.
    f->PageControl->setCurrentWidget(f->Tb_New);
    f->Init();
    ui::ExecScreenModal(f, this);
    // The window was made without an owner, so it has to be freed here once the modal run has
    // returned; the same holds in OpenAssignments.
    delete f;
}

// Opens the assignments of the centre in the current row. Without a row it returns silently, since
// there is no centre to assign to.
void TFExpCenter::OpenAssignments()
{
    if (!UserAccess.F_AssignFreeTafzil.Has(TI_View)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    const QString code = CurrentKey();
    if (code.isEmpty())
        return;
    auto* f = new TFAssignFreeTafzil(nullptr);
    // The code and the caption are handed over before Init, so that the window has its centre when
    // it starts up.
    f->Exp_Code = code;
    f->LCenter->setText(MSExpCenter.FieldByName(u"ExC_Name").AsString());
    f->Init();
    ui::ExecScreenModal(f, this);
    delete f;
}

// Does nothing on the list page, which F6 can also reach. The panel always opens with an empty
// box, whatever text the last filter had.
void TFExpCenter::ShowFilterPanel()
{
    if (!OnDetailPage())
        return;
    E_SearchDesc->clear();
    // Placed while still hidden, so it appears at once in the middle; raise then puts it above the
    // grid.
    placeFilterPanel();
    PSearchOption->show();
    PSearchOption->raise();
    E_SearchDesc->setFocus();
}

// Only the rows on view change; the total labels keep what ComputeStatement set. The focus goes to
// the grid, where Delete takes the filter off again.
void TFExpCenter::ApplyStatementFilter()
{
    filterStatement();
    PSearchOption->hide();
    G_Taraz->setFocus();
}

// Removes the text condition only. If the radio button for accounts with a balance is chosen, that
// condition still holds afterwards.
void TFExpCenter::ClearStatementFilter()
{
    E_SearchDesc->clear();
    filterStatement();
    PSearchOption->hide();
}

// The size is settled first, since the position is worked out from it: on a page 900 wide a panel
// 400 wide starts at 250. The coordinates are those of Tb_Detail, the panel's parent.
void TFExpCenter::placeFilterPanel()
{
    PSearchOption->adjustSize();
    PSearchOption->move((Tb_Detail->width() - PSearchOption->width()) / 2, (Tb_Detail->height() - PSearchOption->height()) / 2);
}

// The base class goes first. A hidden panel is left alone, because ShowFilterPanel places it anew
// each time it is shown.
void TFExpCenter::resizeEvent(QResizeEvent* e)
{
    TListForm::resizeEvent(e);
    if (PSearchOption->isVisible())
        placeFilterPanel();
}

// Delete in the statement grid clears the filter and never deletes a record. Returning true keeps
// the key from the grid; all else goes to the base class, so that its own event handling still
// works.
bool TFExpCenter::eventFilter(QObject* o, QEvent* e)
{
    if (o == G_Taraz && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        ClearStatementFilter();
        return true;
    }
    return TListForm::eventFilter(o, e);
}

// Only the list window is registered by name; the free detail account and assignment windows are
// opened from it directly.
void RegisterCostCentreScreens()
{
    RegisterScreen<TFExpCenter>(QStringLiteral("TFExpCenter"));
}
