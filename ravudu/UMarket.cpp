/*
 * Holds the shop definitions screen: a side bar of six entries beside a stack of list pages, three
 * of which (stations, cashiers, cashier groups) are built here. A page ties each command to a
 * TOperation, which names the stored procedure, its arguments and the message for each result
 * code, and to a TFPos_NE dialog page for input. TFMarket checks the view right on a click, shows
 * the page and opens its list; function keys go to the page on top. The operation builders and
 * cashier helpers take a kind, so they also serve lists of kind R.
 */
#include "ravudu/UMarket.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UFormRegistry.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UBasket.h"
#include "ravudu/UMarketSchedules.h"
#include "ravudu/UPos_NE.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Shown when the row to edit has gone (another user deleted it).
const QString kRecordGone = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد");

// Kept at namespace scope because the group page's command holds a pointer to it for as long as
// the page lives.
const TOperation kNewCashierGroup = NewCashierGroupOperation(QStringLiteral("P"));

}  // namespace

// Builds the create operation for one kind of group. The kind goes as a constant argument, not
// from the dialog's record, so the user can't change it.
TOperation NewCashierGroupOperation(const QString& kind)
{
    return {
        .preset = TOpPreset::Create, .procedure = QStringLiteral("New_CashierGroup;1"),
        .args = {"ChrG_Name", "ChrG_Capability", "ChrG_Accessibility", Const("ChrG_Kind", kind)},
        .outcomes = {{-1, "عمل ايجاد گروه كاري با مشكل مواجه شد"}},
        .failure = QStringLiteral("عمل ايجاد گروه كاري با مشكل مواجه شد"),
        .errorDetail = true,
        .done = QStringLiteral("عمل ايجاد گروه كاري با موفقيت انجام شد"),
        .changes = {QStringLiteral("CashierGroup")},
    };
}

// Result 0 means that the row was gone and -1 that the name was empty, which points to the
// ChrG_Name field. The kind is not among the arguments, so this serves groups of either kind.
// kRecordGone is copied in here, so it must stay defined above: globals of one source file are
// initialised in order of definition.
const TOperation kEditCashierGroup{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_CashierGroup;1"),
    .args = {"ChrG_Id", "ChrG_Name", "ChrG_Capability", "ChrG_Accessibility"},
    .outcomes = {{0, kRecordGone}, {-1, QStringLiteral("لطفا نام گروه كاري را وارد كنيد"), "ChrG_Name"}},
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("ChrG_Id"),
    .changes = {QStringLiteral("CashierGroup")},
};

// The procedure itself refuses with -1 while staff still belong to the group; no check is made on
// this side beforehand.
const TOperation kDelCashierGroup{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_CashierGroup;1"),
    .args = {"ChrG_Id"},
    .outcomes = {{-1, "اين گروه كاري براي تعدادي پرسنل تعريف شده است . امكان حذف وجود ندارد"},
                 {-5, "عمل حذف با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .errorDetail = true,
    .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
    .changes = {QStringLiteral("CashierGroup")},
};

namespace {


// The station's columns as New_Cash and Edit_Cash take them, after its name.
#define QX_CASH_COLUMNS                                                                                             \
    OrNull("Ch_Place"), "Ch_Ip", TArg("Ch_Pcname", "Ch_PcName"), "P1_IsActive", "P1_Qty", "P1_Name", "P1_FileName", \
        "P2_IsActive", "P2_Qty", "P2_Name", "P2_FileName", "MoneyBox_IsActive", "MoneyBox_Port", "Display_IsActive", \
        "Display_Port", "Balance_IsActive", "Balance_Port", "Defult_A_Code", "Defult_G_Code"

// Success is listed as result 1 with its own text, so there is no .done here. Three refusals name
// the field at fault (computer name, network address, station name); -6, a missing account
// heading, and -1 concern no single field.
const TOperation kNewCash{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Cash;1"),
    .args = {"Ch_Name", QX_CASH_COLUMNS},
    .outcomes = {{1, "ثبت صندوق فروشگاهي با موفقيت انجام شد"},
                 {-7, QStringLiteral("نام کامپيوتر ايستگاه فروش تکراري مي باشد . امكان ثبت وجود ندارد"), "Ch_PcName"},
                 {-6, "براي تعريف صندوق ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد"},
                 {-5, QStringLiteral("آدرس شبكه وارد شده قبلا استفاده شده است . امكان ثبت وجود ندارد"), "Ch_Ip"},
                 {-4, QStringLiteral("نام صندوق وارد شده تكراري مي باشد . امكان ثبت وجود ندارد"), "Ch_Name"},
                 {-1, "ثبت صندوق فروشگاهي با موفقيت انجام نشد"}},
    .errorDetail = true,
    .changes = {QStringLiteral("Cash")},
};

// Takes the same columns as kNewCash with the key in front. Because both use the macro, a column
// added there reaches both procedures, and both must accept it. A duplicate name and a duplicate
// address share the result -1 here, so the field named is the station's name.
const TOperation kEditCash{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_Cash;1"),
    .args = {"Ch_Id", "Ch_Name", QX_CASH_COLUMNS},
    .outcomes = {{0, kRecordGone},
                 {-1, QStringLiteral("نام و يا آدرس شبكه وارد شده تكراري مي باشد .امكان عمل اصلاح وجود ندارد. "), "Ch_Name"}},
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("Ch_Id"),
    .changes = {QStringLiteral("Cash")},
};
#undef QX_CASH_COLUMNS

// A station already used in a cashier's shift (-3) or on an invoice (-4) can't be deleted.
const TOperation kDelCash{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_Cash;1"),
    .args = {"Ch_Id"},
    .outcomes = {{-3, "از اين صندوق در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"},
                 {-4, "فاكتوري با اين شماره صندوق ذخيره شده است . امكان حذف وجود ندارد"},
                 {-5, "عمل حذف با مشكل مواجه شد"}},
    .errorDetail = true,
    .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
    .changes = {QStringLiteral("Cash")},
};


// The page's commands keep the addresses of these two, so they have to be lasting objects and not
// results built on the spot.
const TOperation kNewCashier = NewCashierOperation(QStringLiteral("P"));
const TOperation kDelCashier = DelCashierOperation(QStringLiteral("P"));

}  // namespace

// Result -4, a user name already taken, is the one outcome with a field, and this is what
// .againOnField on the cashiers' page acts on. Giving another outcome a field would bring the
// dialog back for that one too.
const TOperation kEditCashier{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_Cashier;1"),
    .args = {"Chr_Id", "Chr_Name", "Chr_Famil", "Chr_Username", "Chr_Pass", "Chr_GroupId", "Chr_IsActive",
             OrNull("Max_FreeOf_Kala")},
    .outcomes = {{0, kRecordGone},
                 {-4, QStringLiteral("اين نام كاربري قبلا استفاده شده است . امكان اصلاح وجود ندارد"), "Chr_User"}},
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("Chr_Id"),
    .changes = {QStringLiteral("Cashier")},
};

// Builds the create operation for kind R, a retail user, or for a cashier. The kind changes the
// wording and the source of Max_FreeOf_Kala; the procedure and the result codes are the same. Any
// kind but R gets the cashier's wording, yet is passed on unchanged as Chr_Kind.
TOperation NewCashierOperation(const QString& kind)
{
    const bool retail = kind == u"R";
    const QString failed = retail ? QStringLiteral("ثبت کاربر با موفقيت انجام نشد") : QStringLiteral("ثبت صندوقداري با موفقيت انجام نشد");
    return {
        .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Cashier;1"),
        .args = {"Chr_Name", "Chr_Famil", "Chr_Username", "Chr_Pass", "Chr_GroupId", "Chr_IsActive",
                 retail ? TArg("Max_FreeOf_Kala") : Const("Max_FreeOf_Kala", 0), Const("Chr_Kind", kind)},
        .outcomes = {{1, retail ? QStringLiteral("ثبت کاربر با موفقيت انجام شد") : QStringLiteral("ثبت صندوقدار با موفقيت انجام شد")},
                     {-10, QStringLiteral("خطا در هنگام ايجاد کد حسابداري")},
                     {-8, QStringLiteral("با کد والدي که براي ايجاد صندوقداران استفاده مي شود کارشده است")},
                     {-5, QStringLiteral("ابتدا بايد سرفصل کسورات و اضافات صندوقداران را انتخاب نمائيد.")},
                     {-4, QStringLiteral("اين نام کاربري قبلا استفاده شده است .امكان ثبت وجود ندارد"), "Chr_User"},
                     {-3, retail ? QStringLiteral("براي تعريف کاربر ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد")
                                 : QStringLiteral("براي تعريف صندوقدار ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد")},
                     {-1, failed}},
        .failure = failed,
        .errorDetail = true,
        .changes = {QStringLiteral("Cashier")},
    };
}

// Builds the delete operation; the kind affects only the messages, since the procedure gets
// nothing but Chr_Id.
TOperation DelCashierOperation(const QString& kind)
{
    const bool retail = kind == u"R";
    QList<TOutcome> outcomes{{-4, retail ? QStringLiteral("فاكتوري با اين شماره کاربر ذخيره شده است . امكان حذف وجود ندارد")
                                         : QStringLiteral("فاكتوري با اين شماره صندوقدار ذخيره شده است . امكان حذف وجود ندارد")},
                             {-5, QStringLiteral("عمل حذف با مشكل مواجه شد")}};
    // The shift refusal concerns cashiers only. For kind P the list becomes -3, -4, -5, and for
    // kind R it stays -4, -5.
    if (!retail)
        outcomes.prepend({-3, QStringLiteral("از اين صندوقدار در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد")});
    return {
        .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_Cashier;1"),
        .args = {"Chr_Id"},
        .outcomes = outcomes,
        .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
        .errorDetail = true,
        .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
        .changes = {QStringLiteral("Cashier")},
    };
}

// Tells whether at least one group of the kind is defined, and otherwise shows the caller's
// message. Used as the guard of the New command, since a cashier has to be given a group.
bool CashierGroupExists(const QString& who, const QString& kind, const QString& message)
{
    return FindAgain(who, QStringLiteral("SELECT count(*) FROM dbo.CashierGroup WHERE ChrG_Kind = $1"), kind, message);
}

// Looks for the edited row once more after the dialog is accepted and before the operation runs.
// The SQL has to count rows by one parameter, $1, which gets the key.
TAfterDialog StillThereAfterDialog(TListForm& list, const QString& countSql, const QString& key)
{
    if (FindAgain(list.objectName(), countSql, key, kRecordGone))
        return TAfterDialog::Go;
    // The row has vanished, so the list on screen is out of date: it is read again and the command
    // ends without calling the procedure.
    list.RefreshList();
    return TAfterDialog::Stop;
}

// The key travels as text, which is why the SQL casts $1 to integer.
TAfterDialog CashierStillThere(TListForm& list, const TRecord& rec)
{
    return StillThereAfterDialog(list, QStringLiteral("SELECT count(*) FROM dbo.Cashier WHERE Chr_Id = $1::integer"),
                                 rec.Text(u"Chr_Id"));
}

// Gives the list's statement for one kind. Only the literals R and P can reach the SQL text: any
// kind other than R is read as P, so the argument itself is never pasted in.
QString CashierListSql(const QString& kind)
{
    // Chr_UserMask shows one star for every two characters of the user name, by integer division:
    // a name of 7 gives 3 stars, a name of 1 gives none, and a null name counts as empty.
    return QStringLiteral("SELECT Chr_Id, Chr_Code, Chr_Name, Chr_Famil, Chr_Username, "
                          "repeat('*', length(coalesce(Chr_Username, '')) / 2) AS Chr_UserMask, Chr_GroupId, Chr_IsActive, "
                          "Max_FreeOf_Kala FROM dbo.Cashier WHERE Chr_Kind = '%1' ORDER BY Chr_Id")
        .arg(kind == u"R" ? QStringLiteral("R") : QStringLiteral("P"));
}

// Trims the general list form down to a page inside another window: no tabs and no search box, and
// a back button only when the caller asks for one.
TMarketPage::TMarketPage(QWidget* parent, bool back, int commands) : TListForm(parent, commands)
{
    PageControl->tabBar()->hide();
    L_Search->hide();
    E_Search->hide();
    B_Back->setVisible(back);
    if (back)
        B_Back->setText(QStringLiteral("بازگشت"));
}

// On the detail page this is the ordinary step back to the list. On the list itself it closes the
// window that holds the page.
void TMarketPage::Back()
{
    if (OnDetailPage()) {
        TListForm::Back();
        return;
    }
    // The page is a child widget and can't close itself usefully, so the nearest screen or dialog
    // above it is sought and closed. With neither among its parents nothing happens.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* screen = qobject_cast<TQxForm*>(w)) {
            screen->CloseScreen();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
            return;
        }
    }
}

// Wires the cashiers' list: its query, the columns, the three commands and their rights. The query
// belongs to the page and lists kind P only.
TFMarketCashiers::TFMarketCashiers(QWidget* parent) : TMarketPage(parent)
{
    setObjectName(QStringLiteral("FMarketCashiers"));
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    MsCashier.SetConnection(&FDM1->MSConnection1);
    MsCashier.SetSQL(CashierListSql(QStringLiteral("P")));
    SetListDataSet(&MsCashier, QStringLiteral("Chr_Id"));
    Grid->SetColumns({{QStringLiteral("Chr_IsActive"), QStringLiteral("فعال ؟ "), 60, true, true},
                      {QStringLiteral("Chr_UserMask"), QStringLiteral("نام كاربري"), 140, true, true},
                      {QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوادگي "), 200, true, true},
                      {QStringLiteral("Chr_Name"), QStringLiteral("نام  "), 160, true, true}});
    // The return type is spelled out so that the lambda yields the base TEditDialog pointer that
    // the command expects, not TFPos_NE.
    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFPos_NE(TFPos_NE::PageCashier, o); };
    // Only a user name already taken shows the dialog again; any other refusal ends the command.
    SetCommand(CmdNew, {.op = &kNewCashier, .dialog = dialog, .title = QStringLiteral("تعريف صندوقدار فروشگاه"),
                        .guard = [this](const TRecord&) {
                            // Stops New before the dialog opens when no cashier group exists yet.
                            return CashierGroupExists(objectName(), QStringLiteral("P"),
                                                      QStringLiteral("در ابتدا گروه کاري صندوقداران را تعريف نمائيد."));
                        },
                        .againOnField = true});
    SetCommand(CmdEdit, {.op = &kEditCashier, .dialog = dialog, .title = QStringLiteral("اصلاح صندوقدار فروشگاه"),
                         .confirmed = [this](TRecord& rec, TEditDialog&) { return CashierStillThere(*this, rec); },
                         .againOnField = true});
    SetCommand(CmdDelete, {.op = &kDelCashier, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    // The right is read from UserAccess each time the lambda is called, not once when the page is
    // built. The same holds for the other pages' commands.
    SetRight(CmdNew, [] { return UserAccess.FP_Cashier.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FP_Cashier.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FP_Cashier.Has(FA_Del); });
    // The groups are watched as well as the cashiers, because the cashiers refer to them.
    WatchTables({QStringLiteral("Cashier"), QStringLiteral("CashierGroup")});
}

// Wires the list of cashier groups in the same way as the cashiers' page, but without a guard,
// since a group depends on no other definition here.
TFMarketGroups::TFMarketGroups(QWidget* parent) : TMarketPage(parent)
{
    setObjectName(QStringLiteral("FMarketGroups"));
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    MsGroup.SetConnection(&FDM1->MSConnection1);
    MsGroup.SetSQL(QStringLiteral("SELECT ChrG_Id, ChrG_Name, ChrG_Capability, ChrG_Accessibility "
                                  "FROM dbo.CashierGroup WHERE ChrG_Kind = 'P' ORDER BY ChrG_Id"));
    SetListDataSet(&MsGroup, QStringLiteral("ChrG_Id"));
    Grid->SetColumns({{QStringLiteral("ChrG_Id"), QStringLiteral("كد گروه كاري"), 90, true, true},
                      {QStringLiteral("ChrG_Name"), QStringLiteral("نام گروه كاري"), 300, true, true}});
    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFPos_NE(TFPos_NE::PageGroup, o); };
    SetCommand(CmdNew, {.op = &kNewCashierGroup, .dialog = dialog, .title = QStringLiteral("تعريف گروه كاري صندوقداران")});
    // The group is looked for again after the dialog: another user may have deleted it.
    SetCommand(CmdEdit, {.op = &kEditCashierGroup, .dialog = dialog, .title = QStringLiteral("اصلاح گروه كاري صندوقداران"),
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             // The kind is part of the condition, so the check matches exactly the
                             // rows that this list shows.
                             return StillThereAfterDialog(*this, QStringLiteral("SELECT count(*) FROM dbo.CashierGroup "
                                                                                "WHERE ChrG_Id = $1::integer AND ChrG_Kind = 'P'"),
                                                          rec.Text(u"ChrG_Id"));
                         }});
    SetCommand(CmdDelete, {.op = &kDelCashierGroup, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    SetRight(CmdNew, [] { return UserAccess.FP_Group.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FP_Group.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FP_Group.Has(FA_Del); });
    WatchTables({QStringLiteral("CashierGroup")});
}

// Wires the stations' list and adds a panel below the grid for the current station, along with a
// button for its card terminals.
TFMarketStations::TFMarketStations(QWidget* parent) : TMarketPage(parent)
{
    setObjectName(QStringLiteral("FMarketStations"));
    // Unlike the other two pages, this one has no query of its own and uses the shared MSCash of
    // FDM2, so moving through that set elsewhere also moves the selection here.
    SetListDataSet(&FDM2->MSCash, QStringLiteral("Ch_Id"));
    Grid->SetColumns({{QStringLiteral("Ch_Code"), QStringLiteral("كد ايستگاه"), 90, true, true},
                      {QStringLiteral("Ch_Name"), QStringLiteral("نام ايستگاه"), 200, true, true},
                      {QStringLiteral("Ch_PcName"), QStringLiteral("نام کامپيوتر"), 160, true, true},
                      {QStringLiteral("Ch_Ip"), QStringLiteral("آدرس شبكه"), 130, true, true}});
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    B_Terminals = ui::Named(AddButton(QStringLiteral("کارتخوان")), "B_Terminals");
    connect(B_Terminals, &QPushButton::clicked, this, &TFMarketStations::Terminals);
    buildDetails();

    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFPos_NE(TFPos_NE::PageStation, o); };
    SetCommand(CmdNew, {.op = &kNewCash, .dialog = dialog, .title = QStringLiteral("تعريف ايستگاه فروش")});
    // The station is looked for again after the dialog: another user may have deleted it.
    SetCommand(CmdEdit, {.op = &kEditCash, .dialog = dialog, .title = QStringLiteral("اصلاح صندوق فروشگاهي"),
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             return StillThereAfterDialog(*this, QStringLiteral("SELECT count(*) FROM dbo.Cash WHERE Ch_Id = $1::integer"),
                                                          rec.Text(u"Ch_Id"));
                         }});
    SetCommand(CmdDelete, {.op = &kDelCash, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    SetRight(CmdNew, [] { return UserAccess.FP_Cash.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FP_Cash.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FP_Cash.Has(FA_Del); });
    WatchTables({QStringLiteral("Cash")});
}

// Builds the panel of read-only values under the grid and connects it to the data set. The widgets
// must all exist before the connections at the end, because ShowStation writes to them without
// checking.
void TFMarketStations::buildDetails()
{
    auto* box = ui::Named(new QGroupBox(Tb_List), "Gb_Details");
    auto* grid = new QGridLayout(box);
    // Read-only values beside their captions, whatever the direction of their text.
    const auto value = [box](const char* name) {
        auto* l = ui::Named(new QLabel(box), name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // AlignAbsolute stops Qt from mirroring the alignment, which in a right-to-left layout
        // would turn AlignRight into left.
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return l;
    };
    const auto tick = [box](const QString& caption, const char* name) {
        auto* c = ui::Named(new QCheckBox(caption, box), name);
        // The box ignores the mouse and takes no focus, so the user can't change it, yet it isn't
        // greyed out as a disabled one would be.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        return c;
    };
    // The counter moves on with the last widget of each line: the place is in row 0, the printers
    // in 1 and 2, the devices in 3 to 5, and the default store and buyer in 6 and 7.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("محل ايستگاه :"), box), row, 0);
    L_Place = value("L_Place");
    grid->addWidget(L_Place, row++, 1, 1, 3);
    for (int i = 0; i < 2; ++i) {
        Ch_P[i] = tick(i == 0 ? QStringLiteral("پرينتر يك") : QStringLiteral("پرينتر دو"), i == 0 ? "Ch_P1" : "Ch_P2");
        L_PName[i] = value(i == 0 ? "L_P1Name" : "L_P2Name");
        L_PQty[i] = value(i == 0 ? "L_P1Qty" : "L_P2Qty");
        grid->addWidget(Ch_P[i], row, 0);
        grid->addWidget(L_PName[i], row, 1);
        grid->addWidget(new QLabel(QStringLiteral("تعداد چاپ :"), box), row, 2);
        grid->addWidget(L_PQty[i], row++, 3);
    }
    // The three arrays run in parallel, so index d must mean the same device in each, and also in
    // the two arrays of ShowStation.
    const char* devices[] = {"کشوي پول", "نمايشگر", "ترازو"};
    const char* ticks[] = {"Ch_DMoneyBox", "Ch_DDisplay", "Ch_DBalance"};
    const char* ports[] = {"L_MoneyBoxPort", "L_DisplayPort", "L_BalancePort"};
    for (int d = 0; d < 3; ++d) {
        Ch_Device[d] = tick(QString::fromUtf8(devices[d]), ticks[d]);
        L_Port[d] = value(ports[d]);
        grid->addWidget(Ch_Device[d], row, 0);
        grid->addWidget(new QLabel(QStringLiteral("پورت :"), box), row, 2);
        grid->addWidget(L_Port[d], row++, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("انبار پيش فرض :"), box), row, 0);
    L_AName = value("L_AName");
    grid->addWidget(L_AName, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("خريدار پيش فرض :"), box), row, 0);
    L_GName = value("L_GName");
    grid->addWidget(L_GName, row++, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    if (auto* list = qobject_cast<QVBoxLayout*>(Tb_List->layout()))
        list->addWidget(box);
    // Two signals are needed: one for a move to another row, one for the whole set being read
    // again. As this page is the receiver, Qt drops both connections when it is destroyed, though
    // the data set lives on.
    connect(&FDM2->MSCash, &db::DataSet::CurrentChanged, this, &TFMarketStations::ShowStation);
    connect(&FDM2->MSCash, &db::DataSet::Reset, this, &TFMarketStations::ShowStation);
}

// Fills the panel from the current row. Details of a printer or device that isn't active are left
// blank even when the row still holds a name or port.
void TFMarketStations::ShowStation()
{
    const TRecord r = CurrentRecord();
    const auto on = [&r](const char* field) { return db::ValueConv::AsBoolean(r.Value(QString::fromLatin1(field))); };
    L_Place->setText(r.Text(u"Ch_Place"));
    for (int i = 0; i < 2; ++i) {
        // The field names are built from the number, so i = 0 reads P1_Name and P1_Qty, and i = 1
        // reads P2_Name and P2_Qty.
        const QString n = QString::number(i + 1);
        const bool active = on(i == 0 ? "P1_IsActive" : "P2_IsActive");
        Ch_P[i]->setChecked(active);
        L_PName[i]->setText(active ? r.Text(QStringLiteral("P%1_Name").arg(n)) : QString());
        L_PQty[i]->setText(active ? r.Text(QStringLiteral("P%1_Qty").arg(n)) : QString());
    }
    const char* active[] = {"MoneyBox_IsActive", "Display_IsActive", "Balance_IsActive"};
    const char* ports[] = {"MoneyBox_Port", "Display_Port", "Balance_Port"};
    for (int d = 0; d < 3; ++d) {
        Ch_Device[d]->setChecked(on(active[d]));
        L_Port[d]->setText(on(active[d]) ? r.Text(QString::fromLatin1(ports[d])) : QString());
    }
    L_AName->setText(r.Text(u"A_Name"));
    L_GName->setText(r.Text(u"G_Name"));
}

// Opens the terminal page of the dialog for the current station. The edit right is asked for
// first, so a user without it is refused even when no station is selected.
void TFMarketStations::Terminals()
{
    // Binding the station's card payments to a terminal is a change of the station.
    if (!UserAccess.FP_Cash.Has(FA_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    const TRecord r = CurrentRecord();
    // An empty code means that there is no current station to bind, and the click does nothing.
    if (r.Text(u"Ch_Code").isEmpty())
        return;
    TFPos_NE d(TFPos_NE::PageTerminals, this);
    d.setWindowTitle(QStringLiteral("ارتباط با دستگاه کارتخوان"));
    // The station has to be set before the dialog is run, since the dialog is told of it in no
    // other way here.
    d.SetStation(r.Text(u"Ch_Code"), r.Text(u"Ch_Name"));
    ui::ExecModal(d);
}

// Builds the side bar and all six pages at once, then opens the stations' list as the starting
// page. The other lists are opened by ChooseEntry when their entry is chosen.
TFMarket::TFMarket(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FMarket"));
    setWindowTitle(QStringLiteral("سيستم فروشگاهي"));
    auto* root = new QHBoxLayout(this);
    auto* bar = new QWidget(this);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QLabel(QStringLiteral("تعاريف سيستم فروشگاهي"), bar);
    head->setAlignment(Qt::AlignCenter);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    barLayout->addWidget(head);
    SideBar = ui::Named(new QListWidget(bar), "SideBar");
    // The row of an entry is cast to Entry on a click, so these texts must stay in the order of
    // that enum.
    for (const char* text : {"تعريف ايستگاه فروش", "تعريف کاربران ايستگاه - صندوق دار ", "تعريف گروه كاري صندوقداران",
                             "تعريف زمانبندي كار فروشگاه", "تعريف شيفت كاري صندوقداران", "تعريف سبد كالا"})
        new QListWidgetItem(QString::fromUtf8(text), SideBar);
    barLayout->addWidget(SideBar, 1);
    B_Exit = ui::Named(new QPushButton(QStringLiteral("خروج"), bar), "B_Exit");
    B_Exit->setAutoDefault(false);
    barLayout->addWidget(B_Exit);
    bar->setFixedWidth(230);
    root->addWidget(bar);
    Pages = new QStackedWidget(this);
    root->addWidget(Pages, 1);

    StationPage = new TFMarketStations(Pages);
    CashierPage = new TFMarketCashiers(Pages);
    GroupPage = new TFMarketGroups(Pages);
    SchedulePage = new TFMarketSchedules(Pages);
    ShiftPage = new TFMarketShifts(Pages);
    BasketPage = new TFBasketList(Pages, true);
    // Maps each entry to its page. ChooseEntry looks pages up by entry, and after a refusal looks
    // the entry up by page, so a page may appear only once.
    pages_ = {{EntStations, StationPage}, {EntCashiers, CashierPage}, {EntGroups, GroupPage},
              {EntSchedules, SchedulePage}, {EntShifts, ShiftPage}, {EntBaskets, BasketPage}};
    for (TListForm* p : std::as_const(pages_))
        Pages->addWidget(p);
    // The baskets' entry is off in the branch edition.
    for (int e = 0; e < SideBar->count(); ++e)
        if (!pages_.contains(e) || (e == EntBaskets && Edition() == QLatin1String("BRANCH")))
            SideBar->item(e)->setFlags(Qt::NoItemFlags);
    // Listens to itemClicked and not to a change of the current row, so the setCurrentRow calls in
    // ChooseEntry don't call it again.
    connect(SideBar, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ChooseEntry(Entry(SideBar->row(it))); });
    connect(B_Exit, &QPushButton::clicked, this, &TQxForm::CloseScreen);
    Pages->setCurrentWidget(StationPage);
    SideBar->setCurrentRow(EntStations);
    StationPage->OpenList();
    resize(900, 560);
}

void TFMarket::FormShow()
{
    ApplyDefaultGridStyle(this);
    // With the focus in the grid the arrow keys work at once, and the function keys the grid
    // doesn't use pass up to keyPressEvent.
    StationPage->Grid->setFocus();
}

TListForm* TFMarket::CurrentPage() const { return qobject_cast<TListForm*>(Pages->currentWidget()); }

// Switches to an entry's page if the user may see it. The right is checked on each call, and the
// stack is touched only after the check has passed.
void TFMarket::ChooseEntry(Entry e)
{
    TListForm* page = pages_.value(e);
    QListWidgetItem* item = SideBar->item(e);
    // Also ends the call for an entry that was switched off in the constructor, so a call from
    // code can't open it either.
    if (!page || !item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const bool allowed = [e] {
        switch (e) {
        case EntStations: return UserAccess.FP_Cash.Has(FA_View);
        case EntCashiers: return UserAccess.FP_Cashier.Has(FA_View);
        case EntGroups: return UserAccess.FP_Group.Has(FA_View);
        case EntSchedules: return UserAccess.FP_Schadule.Has(FA_View);
        case EntShifts: return UserAccess.FP_Shift.Has(FA_New);
        case EntBaskets: return UserAccess.Fp_Basket.Has(FA_View);
        }
        return false;
    }();
    if (!allowed) {
        ShowRefusal(TRefusal::Operation);
        // The click has already moved the highlight, so it is put back on the entry of the page
        // that is still shown.
        if (TListForm* shown = CurrentPage())
            SideBar->setCurrentRow(pages_.key(shown));
        return;
    }
    Pages->setCurrentWidget(page);
    SideBar->setCurrentRow(e);
    // The list is opened again at each visit, and the buttons are then updated to suit its rows
    // and the user's rights.
    page->OpenList();
    page->UpdateActions();
    page->Grid->setFocus();
}

// Sends F2, F3 and F4 to the page on top as New, Delete and Edit, matching the captions on its
// buttons.
void TFMarket::keyPressEvent(QKeyEvent* e)
{
    TListForm* page = CurrentPage();
    // A key with Ctrl, Shift or Alt is left to the base form, so Shift+F3, for example, doesn't
    // delete.
    if (page && !e->modifiers()) {
        switch (e->key()) {
        case Qt::Key_F2: page->RunCommand(TListForm::CmdNew); return;
        case Qt::Key_F3: page->RunCommand(TListForm::CmdDelete); return;
        case Qt::Key_F4: page->RunCommand(TListForm::CmdEdit); return;
        // Escape closes the whole screen from whichever page is shown, without going through the
        // page's Back.
        case Qt::Key_Escape: CloseScreen(); return;
        default: break;
        }
    }
    TQxForm::keyPressEvent(e);
}

// Makes the screen known by its name, so that it can be opened through the form registry without a
// direct use of the class.
void RegisterMarketScreens() { RegisterScreen<TFMarket>(QStringLiteral("TFMarket")); }
