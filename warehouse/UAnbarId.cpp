/*
 * Shows the warehouse list and carries out the creating, changing and deleting of warehouses. The
 * three cycles are free functions that take an owner widget and a caller name, run a stored
 * procedure through a TOperation table, and read the shared warehouse lookup again after success.
 * They never touch the list: each returns a result, and the screen decides from it whether to read
 * its rows again and where to put the cursor. Visibility runs through all of it, because a new
 * warehouse is listed only once the session's VisAnbar admits it and the query is bound to that
 * value again. The registration at the end offers the same cycles to other screens through the
 * peer hooks.
 */
#include "warehouse/UAnbarId.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/UGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/UEditFz.h"
#include "warehouse/documents/UFZ.h"
#include "warehouse/documents/UTransKala.h"
#include "warehouse/documents/UTransModel.h"

#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UVisibilityGrant.h"
#include "core/UWarehouseCreation.h"
#include "core/UListForm.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/UAnbarId_NE.h"
#include "warehouse/UBYearKala.h"
#include "warehouse/UConvertUnit.h"
#include "warehouse/UAnbarPart.h"
#include "warehouse/UKala_Anbar.h"
#include "warehouse/URepAnbar.h"
#include "warehouse/shipments/UListHavale.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Reads the shared TAnbarID query again, so that pickers elsewhere follow a change made here. Any
// new path that writes a warehouse has to call it too.
void refreshAnbarLookup(const QString& who) { RefreshShared({&FDM1->TAnbarID}, who); }

// In a TArg the first name is the procedure's parameter and the second the record's field. The
// outcomes are -5 for an error while creating, -2 for a code already in use and -1 for too many
// warehouses. The keys turn a violated unique index into a message: PK_AnbarId means the code is
// taken, IX_AnbarId the name.
const TOperation kNewAnbar{
    .procedure = QStringLiteral("Create_Anbar;1"),
    .args = {"A_Name", OrNull("A_Code"), TArg("Ctrl", "CtrlMojodi"), TArg("PCode_IM", "M_PCode", true)},
    .outcomes = {{-5, "رويکرد خطا در هنگام ساخت انبار جديد"},
                 {-2, "کد انبار داده شده به برنامه تکراري است"},
                 {-1, "تعداد انبار هاي شما زياد شده است. کد انبار نمي توان بيش از 1000 باشد"}},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"PK_AnbarId", kMsgAnbarCodeTaken}, {"IX_AnbarId", kMsgAnbarNameTaken}},
};

// Gives a new warehouse a row for every defined good. Outcome 1 is success; -5 is a general error,
// -3 means the warehouse already has goods, -2 that no goods are defined and -1 that no such
// warehouse exists.
const TOperation kAllGoodsInAnbar{
    .procedure = QStringLiteral("Create_All_Kala_in_Anbar;1"),
    .args = {"A_Code"},
    .outcomes = {{1, "تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"},
                 {-5, "خطا در ايجاد تمام کالا ها براي انبار مورد نظر"},
                 {-3, "براي انبار مورد نظر قبلاًکالا ايجاد شده است"},
                 {-2, "هيچ کالايي براي سيستم تعريف نشده است"},
                 {-1, "انباري با شماره مورد نظر وجود ندارد"}},
    .failure = QStringLiteral("خطا در ايجاد تمام کالا ها براي انبار مورد نظر"),
    .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
};

const QString kMsgAnbarGone = QStringLiteral("اطلاعات انبار مورد نظر حذف شده است");
const QString kMsgAnbarGoneNetwork = QStringLiteral("اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است");

// Picks the wording for a vanished warehouse: a standalone installation is told it was deleted,
// any other that it was deleted on the network.
QString goneMessage() { return Installation().InstallRole == TInstallRole::Standalone ? kMsgAnbarGone : kMsgAnbarGoneNetwork; }

// Outcome -2 is the refusal over negative stock. The only key mapped is the name's, since an edit
// passes the existing code to find the row and does not offer a new one.
const TOperation kEditAnbar{
    .procedure = QStringLiteral("Edit_Anbar;1"),
    .args = {"A_Code", "A_Name", TArg("Ctrl", "CtrlMojodi"), OrNull("M_PCode")},
    .outcomes = {{-2, kMsgAnbarNegative}},
    .failure = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
    .error = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
    .keys = {{"IX_AnbarId", kMsgAnbarNameTaken}},
    .activity = {AcKindEdit, QStringLiteral("اصلاح انبار"), QStringLiteral("A_Code")},
    .done = kMsgAnbarChanged,
    .locate = QStringLiteral("A_Code"),
};

// Begins with a line break because it is appended to the reasons below. It must stay defined above
// kDelAnbar, which copies it during static initialisation.
const QString kMsgAnbarCannotDelete = QStringLiteral("\r\nشما نمي توانيد انبار مورد نظر را حذف نماييد!");

// The refusals tell what holds the warehouse: -8 it is the shop system's default, -7 it is in use
// now, -6 its goods stand in a pro-forma or temporary invoice, -5 a good has stock, -4 a good has
// movements, -3 it is the last warehouse. Code -2 is the one refusal that can be overcome, by
// sending Del_Kala as true.
const TOperation kDelAnbar{
    .procedure = QStringLiteral("Del_AnberID;1"),
    .args = {"A_Code", "Del_Kala"},
    .outcomes = {{1, kMsgAnbarDeleted},
                 {-8, QStringLiteral(" انباري که مايل به حذف آن هستيد، بعنوان انبار پیش فرض در سیستم فروشگاهی تعیین شده است.")
                          + kMsgAnbarCannotDelete},
                 {-7, QStringLiteral("انباري را که مايل به حذف آن هستيد ، هماکنون در حال استفاده ميباشد") + kMsgAnbarCannotDelete},
                 {-6, QStringLiteral("در انباري که مايل به حذف آن هستيد کالايي وجود دارد که در پيش فاکتور يا فاکتور موقت استفاده شده است")
                          + kMsgAnbarCannotDelete},
                 {-5, "کالايي در انبار داراي موجودي است ، نميتوانيد انبار را حذف نماييد"},
                 {-4, "کالايي در انبار داراي کارکرد است ، نميتوانيد انبار را حذف نماييد"},
                 {-3, "تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"},
                 {-2, QString()},  // asked again: with its goods rows
                 {-1, "بروز خطا در هنگام حذف انبار"}},
    .failure = QStringLiteral("بروز خطا در هنگام حذف انبار"),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف انبار"), QStringLiteral("A_Code")},
};

const QString kAskDelAnbarWithGoods = QStringLiteral(
    "انبار مورد نظر داراي کالا است ولي براي هيچ يک از کالاها کارکردي ثبت نشده است\rايا ميخواهيد انبار انبار مورد نظر با تمام "
    "کالاهايش حذف شود؟");

} // namespace

// Makes a new warehouse visible without a new login. The order matters: the grant is stored first,
// then the user's key list is read back into the session, and only then are the pickers bound to
// the session's value. When GrantNewCode returns false, session and pickers stay as they were.
void AddWarehouseToUsers(const QString& code, const QString& who)
{
    TryDatabase(who, {}, [&] {
        if (!GrantNewCode(TVisList::Anbar, code))
            return;
        const db::Result r =
            company().Execute(QStringLiteral("SELECT dbo.KeyList('Vi_Anbar', $1)"), {Session().UserCode.trimmed()});
        if (!r.rows.isEmpty())
            SetSessionValue(&TSession::VisAnbar, r.rows.first().first().toString());
        // The pickers' warehouse list follows the session's list (the editions that list
        // every warehouse keep "ALL").
        db::Query& pickers = FDM1->TAnbarID;
        if (pickers.Active() && pickers.ParamByName(u"ViAnbar").AsString() != u"ALL") {
            // The query is closed before its parameter changes and opened after, since rows
            // already fetched would still be those of the old list.
            pickers.Close();
            pickers.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
            pickers.Open();
        }
    });
}

TFAnbarId::TFAnbarId(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdRefresh)
{
    setObjectName(QStringLiteral("FAnbarId"));
    setWindowTitle(QStringLiteral("تعريف انبار ها"));
    PageControl->tabBar()->hide();
    L_Search->setText(QStringLiteral("جستجوي نام انبار :"));
    E_Search->setMaxLength(51);
    MsAnbar.SetConnection(&company());
    // Only codes below '900' that the session may see are listed. The left join keeps a warehouse
    // whose keeper is empty or no longer in Personnel; an inner join would drop it from the list.
    MsAnbar.SetSQL(QStringLiteral(
        "SELECT a.A_Code, a.A_Name, a.CtrlMojodi, a.M_PCode, p.P_Name, "
        "       CASE WHEN a.CtrlMojodi THEN 'دارد' ELSE 'ندارد' END AS control "
        "FROM dbo.AnbarID a LEFT JOIN dbo.Personnel p ON p.P_Code = a.M_PCode "
        "WHERE a.A_Code < '900' AND dbo.SessionSees('Vi_Anbar', :ViAnbar, a.A_Code) ORDER BY a.A_Code"));
    SetListDataSet(&MsAnbar, QStringLiteral("A_Code"));
    Grid->SetColumns({{QStringLiteral("P_Name"), QStringLiteral("مسئول انبار"), 180, true, true},
                      {QStringLiteral("control"), QStringLiteral("کنترل"), 70, true, true},
                      {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 220, true, true},
                      {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 80, true, true}});
    Grid->SetExportName([] { return QStringLiteral("لیست انبارها"); });
    // Has to exist before OpenWithVisibility runs at the end of the constructor, because that call
    // and RefreshList both use search_ without a test.
    search_ = new TPatternBox(E_Search, Grid, this);
    search_->SetTarget(&MsAnbar, QStringLiteral("A_Name"));

    B_New->setText(QStringLiteral("جديد   F2"));
    B_Edit->setText(QStringLiteral("اصلاح  F4"));
    B_Delete->setText(QStringLiteral("حذف  F3"));
    B_Back->setText(QStringLiteral("بازگشت  Esc "));
    B_Part = ui::Named(AddButton(QStringLiteral(" ايجاد  قفسه Ctrl+f2")), "B_Part");
    // The button goes through RunCommand instead of calling openParts itself, so that it and
    // Ctrl+F2 lead to the same CmdPart action.
    connect(B_Part, &QPushButton::clicked, this, [this] { RunCommand(CmdPart); });
    AddTrigger(CmdPart, B_Part);
    CommandKey(CmdPart, QKeySequence(Qt::CTRL | Qt::Key_F2));

    // The cycles are shared with the goods editor's warehouse page (core/UWarehouseCreation.h);
    // the list reads itself again and finds the row after each.
    SetAction(CmdNew, [this] { created(RunWarehouseCreation(this, objectName())); });
    SetAction(
        CmdEdit,
        [this] {
            // The key is copied before the cycle because reading the list again moves the current
            // row. Every result but Cancelled reads the list, since a refusal or a vanished row
            // may mean that the rows shown are stale. If the code can no longer be found, the
            // cursor goes to the first row.
            const QString code = CurrentKey();
            if (RunWarehouseChange(this, code, objectName()) != TWarehouseChange::Cancelled) {
                TListForm::RefreshList();
                if (!MsAnbar.Locate(u"A_Code", code))
                    MsAnbar.First();
            }
            Grid->setFocus();
        },
        true);
    SetAction(
        CmdDelete,
        [this] {
            if (RunWarehouseDeletion(this, CurrentKey(), objectName()) == TWarehouseChange::Cancelled)
                return;
            RefreshList();
            Grid->setFocus();
        },
        true);
    SetAction(CmdPart, [this] { openParts(); }, true);

    // Rights are given as functions, so they are worked out when asked for and not fixed at
    // construction. Branch mode overrides the user's own rights: with it on, all four commands are
    // denied.
    SetRight(CmdNew, [this] { return mayChange() && UserAccess.F_Anbar.Has(TI_Create); });
    SetRight(CmdEdit, [this] { return mayChange() && UserAccess.F_Anbar.Has(TI_Edit); });
    SetRight(CmdDelete, [this] { return mayChange() && UserAccess.F_Anbar.Has(TI_Delete); });
    SetRight(CmdPart, [this] { return mayChange() && UserAccess.F_SectionAnbar; });
    SetEmptyText(CmdPart, kMsgNoAnbar);
    // Exports: the group's switch (grid::SetExportAllowed) alone.
    OpenWithVisibility();
}

// The warehouses of a branch are the central office's.
bool TFAnbarId::mayChange() const { return !Installation().BranchMode; }

// Binds the session's current visibility list and opens the query afresh. RefreshList does not
// bind the parameter, so after VisAnbar has changed this is the call to use. The search pattern is
// applied last, to the new rows.
void TFAnbarId::OpenWithVisibility()
{
    MsAnbar.Close();
    BindParams(MsAnbar, {{"ViAnbar", Session().VisAnbar}});
    OpenList();
    search_->Apply();
}

void TFAnbarId::RefreshList()
{
    TListForm::RefreshList();
    search_->Apply();
}

// The lookup is read again on every close, even if nothing was changed here.
void TFAnbarId::closeEvent(QCloseEvent* e)
{
    refreshAnbarLookup(objectName());
    TListForm::closeEvent(e);
}

// The result has three forms: an empty name when the dialog was cancelled, a name without a code
// when the server refused or the code could not be read back, and both when the warehouse exists
// and its code is known.
TWarehouseCreated RunWarehouseCreation(QWidget* owner, const QString& who)
{
    TFAnbarId_NE dlg(owner);
    TRecord rec;
    if (!dlg.Edit(rec))
        return {};
    TWarehouseCreated made{rec.Text(u"A_Name").trimmed(), {}};
    // The code is cleared so that none is proposed to the server. The one it assigned is read back
    // below by name, with both sides folded alike so that the comparison does not depend on how
    // the letters were typed.
    rec.Set(QStringLiteral("A_Code"), QVariant());
    if (!RunOperation(kNewAnbar, rec, who).Ok())
        return made;
    refreshAnbarLookup(who);
    bool anyGoods = false;
    TryDatabase(who, {}, [&] {
        const db::Result found = company().Execute(QStringLiteral("SELECT A_Code, EXISTS (SELECT 1 FROM dbo.KalaId) FROM dbo.AnbarID "
                                                                  "WHERE dbo.FarsiFold(A_Name) = dbo.FarsiFold($1)"),
                                                   {made.name});
        if (!found.rows.isEmpty()) {
            made.code = found.rows.first().at(0).toString();
            anyGoods = found.rows.first().at(1).toBool();
        }
    });
    // Stays true when there are no goods or the user declines them; only a failed goods run clears
    // it. The warehouse itself remains in that case and its activity is still recorded, but it is
    // not added to the visibility lists.
    bool goOn = true;
    if (!anyGoods)
        ShowMsg(kMsgAnbarCreated);
    else if (AskYesNo(kMsgAnbarCreated + QStringLiteral("\rآيا مي خواهيد تمامي کالاهاي تعريف شده براي سيستم در انبار جديد ايجاد شود؟")))
        goOn = RunOperation(kAllGoodsInAnbar, {{QStringLiteral("A_Code"), made.code}}, who).kind != TOpResult::Failed;
    // The activity names the new code, which only the row holds.
    if (!made.code.isEmpty() && !Session().UserCode.trimmed().isEmpty())
        TryDatabase(who, {}, [&] { SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindCreate, QStringLiteral("ايجاد انبار"), made.code); });
    if (goOn && !made.code.isEmpty())
        AddWarehouseToUsers(made.code, who);
    return made;
}

// After the creation cycle: the list with the session's (perhaps widened) visibility list, on
// the name entered (also after a refusal).
void TFAnbarId::created(const TWarehouseCreated& made)
{
    if (made.name.isEmpty())
        return;
    OpenWithVisibility();
    refreshAnbarLookup(objectName());
    MsAnbar.Locate(u"A_Name", made.name);
    Grid->setFocus();
}

// Reads the row afresh by its code, so the dialog starts from the stored values and not from what
// a list read earlier. The row is looked for twice, before and after the dialog, because the
// dialog can stay open for long.
TWarehouseChange RunWarehouseChange(QWidget* owner, const QString& code, const QString& who)
{
    TRecord rec;
    bool found = false;
    if (!TryDatabase(who, {}, [&] {
            db::Query q(&company());
            q.SetSQL(QStringLiteral("SELECT A_Code, A_Name, CtrlMojodi, M_PCode FROM dbo.AnbarID WHERE A_Code = :A_Code"));
            q.ParamByName(u"A_Code").SetAsString(code);
            q.Open();
            found = !q.IsEmpty();
            if (found)
                rec = TRecord::FromRow(q);
        }))
        return TWarehouseChange::Refused;
    if (!found) {
        ShowMsg(goneMessage());
        return TWarehouseChange::Gone;
    }
    TFAnbarId_NE dlg(owner);
    if (!dlg.Edit(rec))
        return TWarehouseChange::Cancelled;
    // Deleted on the network while the dialog was open.
    bool still = false;
    TryDatabase(who, {}, [&] {
        still = !company().Execute(QStringLiteral("SELECT 1 FROM dbo.AnbarID WHERE A_Code = $1"), {code}).rows.isEmpty();
    });
    if (!still) {
        ShowMsg(goneMessage());
        return TWarehouseChange::Gone;
    }
    // The caller's code decides which row is written, whatever the dialog left in the record.
    rec.Set(QStringLiteral("A_Code"), code);
    // Name, keeper and control in one call: the server tests the negative stock rows and
    // writes the three together, or nothing.
    const TOpResult r = RunOperation(kEditAnbar, rec, who);
    if (!r.Ok())
        return TWarehouseChange::Refused;
    refreshAnbarLookup(who);
    ShowMsg(kEditAnbar.done);
    return TWarehouseChange::Done;
}

// Deletes in up to two calls. For code 12, the first call sends Del_Kala false; if the answer is
// -2, the user is asked about the goods, and on yes the same record goes again with Del_Kala true.
// On no, nothing more is sent and r keeps the first answer.
TWarehouseChange RunWarehouseDeletion(QWidget*, const QString& code, const QString& who)
{
    if (!AskYesNo(QStringLiteral("مطمئن به حذف اين انبار هستيد؟")))
        return TWarehouseChange::Cancelled;
    TRecord rec{{QStringLiteral("A_Code"), code}, {QStringLiteral("Del_Kala"), false}};
    TOpResult r = RunOperation(kDelAnbar, rec, who);
    if (r.code == -2 && AskYesNo(kAskDelAnbarWithGoods)) {
        rec.Set(QStringLiteral("Del_Kala"), true);
        r = RunOperation(kDelAnbar, rec, who);
    }
    if (!r.Ok())
        return TWarehouseChange::Refused;
    refreshAnbarLookup(who);
    return TWarehouseChange::Done;
}

void TFAnbarId::openParts()
{
    // The shelves screen belongs to the warehouse documents; until it is built nothing opens.
    std::unique_ptr<QWidget> parts(CreateRegisteredForm(QStringLiteral("TF_AnbarPart"), this));
    if (!parts)
        return;
    // The screen is told its warehouse through dynamic properties, which must be set before it is
    // run.
    parts->setProperty("AnbarId", MsAnbar.FieldByName(u"A_Code").AsString());
    parts->setProperty("AnbarName", MsAnbar.FieldByName(u"A_Name").AsString());
    parts->setProperty("Page", QStringLiteral("Define"));
    // A dialog stays owned by the unique_ptr and is destroyed when this method returns. Any other
    // widget is released to ExecScreenModal, so parts must not be used after that.
    if (auto* d = qobject_cast<QDialog*>(parts.get()))
        ui::ExecModal(*d);
    else
        ui::ExecScreenModal(parts.release(), this);
}

void RegisterWarehouseScreens()
{
    RegisterScreen<TFAnbarId>(QStringLiteral("TFAnbarId"));
    RegisterGhabzEditScreens();
    RegisterGhabzAnbarScreen();
    RegisterIssueShortageList();
    RegisterTransferScreen();
    RegisterVariantTransferScreens();
    RegisterFzScreen();
    RegisterFzViewScreen();
    RegisterOpeningStockScreens();
    RegisterConversionScreens();
    RegisterAnbarPartScreens();
    RegisterKalaAnbarScreens();
    RegisterRepAnbarScreens();
    RegisterShipmentScreens();
    // The peers let other screens run these cycles without including this one. They pass a fixed
    // caller name, as there is no list object to take it from.
    WarehouseCreatorPeer() = [](QWidget* owner) { return RunWarehouseCreation(owner, QStringLiteral("FAnbarId_NE")); };
    WarehouseChangerPeer() = [](QWidget* owner, const QString& code) {
        return RunWarehouseChange(owner, code, QStringLiteral("FAnbarId_NE"));
    };
    WarehouseDeleterPeer() = [](QWidget* owner, const QString& code) {
        return RunWarehouseDeletion(owner, code, QStringLiteral("FAnbarId_NE"));
    };
}
