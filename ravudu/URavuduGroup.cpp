/*
 * Builds the modal dialog that keeps the retail groups and users: two list pages, each binding a
 * query to a grid and describing its create, edit and delete commands as an operation, a dialog, a
 * guard and a right. The dialog stacks the pages in a tab widget whose tabs are hidden, so the
 * page shown is picked by the registered action. Lists are not read while the dialog is being
 * built; showEvent reads both, and a later page change re-reads the page that comes up. Function
 * keys go to whichever page is current.
 */
#include "ravudu/URavuduGroup.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/URavuduGroup_NE.h"
#include "shell/UApkAppUser.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// SetCommand is given the addresses of these operations, so they stand at namespace scope; locals
// of a page's constructor would be gone by the time a command runs.
const TOperation kNewRavuduGroup = NewCashierGroupOperation(QStringLiteral("R"));
const TOperation kNewRavuduUser = NewCashierOperation(QStringLiteral("R"));
const TOperation kDelRavuduUser = DelCashierOperation(QStringLiteral("R"));

// The store's manager, the first retail user, whom nothing deletes.
const QString kManager = QStringLiteral("100001");

// A note under a page's list.
void addNote(TListForm& page, const QString& text)
{
    // The label is a child of the list panel, which therefore deletes it. It is placed under the
    // list when the panel has a vertical box layout; with another layout it is created but not
    // added to it.
    auto* note = new QLabel(text, page.Tb_List);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("L_Note"));
    if (auto* list = qobject_cast<QVBoxLayout*>(page.Tb_List->layout()))
        list->addWidget(note);
}

// The keys named in these captions are plain text. The handling is in
// TFRavuduGroup::keyPressEvent, so a key changed there must be changed here as well, for both
// pages.
void commandCaptions(TListForm& page)
{
    page.B_New->setText(QStringLiteral("ايجاد    F2"));
    page.B_Edit->setText(QStringLiteral("اصلاح    F4"));
    page.B_Delete->setText(QStringLiteral("حذف    F3"));
}

}  // namespace

TFRavuduGroupGroups::TFRavuduGroupGroups(QWidget* parent) : TMarketPage(parent, true)
{
    setObjectName(QStringLiteral("FRavuduGroupGroups"));
    commandCaptions(*this);
    MsGroup.SetConnection(&FDM1->MSConnection1);
    // The kind is part of the query, so groups of other kinds do not reach this list.
    // ChrG_Capability is read with the row although the grid gives it no column.
    MsGroup.SetSQL(QStringLiteral("SELECT ChrG_Id, ChrG_Name, ChrG_Capability FROM dbo.CashierGroup "
                                  "WHERE ChrG_Kind = 'R' ORDER BY ChrG_Id"));
    SetListDataSet(&MsGroup, QStringLiteral("ChrG_Id"));
    Grid->SetColumns({{QStringLiteral("ChrG_Name"), QStringLiteral("نام گروه كاري"), 300, true, true},
                      {QStringLiteral("ChrG_Id"), QStringLiteral("كد گروه كاري"), 90, true, true}});
    addNote(*this, QStringLiteral("اولين گروه کاربري ايجاد شده در اين قسمت به عنوان مديريت صندوق در نظر گرفته مي شود"));
    // One factory serves both create and edit. It captures nothing, so the commands can keep a
    // copy of it after the constructor has ended; the caption comes from each command's own title.
    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFRavuduGroup_NE(TFPos_NE::PageGroup, o); };
    // A refused save ends the command after its message (the dialog is not shown again).
    SetCommand(CmdNew, {.op = &kNewRavuduGroup, .dialog = dialog, .title = QStringLiteral("تعريف گروه كاري کاربران"),
                        .againOnField = true});
    // The group is looked for again after the dialog: another user may have deleted it.
    SetCommand(CmdEdit, {.op = &kEditCashierGroup, .dialog = dialog, .title = QStringLiteral("اصلاح گروه كاري صندوقداران"),
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             // The key goes in as text, hence the cast to integer. The kind is
                             // tested too, so a group with the same number but another kind counts
                             // as gone.
                             return StillThereAfterDialog(*this, QStringLiteral("SELECT count(*) FROM dbo.CashierGroup "
                                                                                "WHERE ChrG_Id = $1::integer AND ChrG_Kind = 'R'"),
                                                          rec.Text(u"ChrG_Id"));
                         },
                         .againOnField = true});
    SetCommand(CmdDelete, {.op = &kDelCashierGroup, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    // The rights are handed over as functions, so UserAccess is read when a right is asked for and
    // not once when the page is built.
    SetRight(CmdNew, [] { return UserAccess.FRavuduGroup.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FRavuduGroup.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FRavuduGroup.Has(FA_Del); });
    WatchTables({QStringLiteral("CashierGroup")});
}

TFRavuduGroupUsers::TFRavuduGroupUsers(QWidget* parent) : TMarketPage(parent, true)
{
    setObjectName(QStringLiteral("FRavuduGroupUsers"));
    commandCaptions(*this);
    MsUser.SetConnection(&FDM1->MSConnection1);
    MsUser.SetSQL(CashierListSql(QStringLiteral("R")));
    // The list is keyed by Chr_Id, while the manager's guard and the app access work with
    // Chr_Code; the two must not be exchanged.
    SetListDataSet(&MsUser, QStringLiteral("Chr_Id"));
    Grid->SetColumns({{QStringLiteral("Chr_IsActive"), QStringLiteral("فعال ؟ "), 60, true, true},
                      {QStringLiteral("Chr_UserMask"), QStringLiteral("نام كاربري"), 140, true, true},
                      {QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوادگي "), 200, true, true},
                      {QStringLiteral("Chr_Name"), QStringLiteral("نام  "), 160, true, true}});
    // The query is only prepared here. Android hands it to the access editor together with the
    // code of the user shown.
    MsApkAppUser.SetConnection(&FDM1->MSConnection1);
    MsApkAppUser.SetSQL(QStringLiteral("SELECT * FROM dbo.Apk_AppUser WHERE AU_HostKind = 'R'"));
    B_Android = ui::Named(AddButton(QStringLiteral("دسترسی اندروید")), "B_Android");
    connect(B_Android, &QPushButton::clicked, this, &TFRavuduGroupUsers::Android);
    addNote(*this, QStringLiteral("اولين کاربر ايجاد شده در اين قسمت به عنوان مديديت صندوق در نظر گرفته مي شود و داراي تمامي اختيارات مي باشد. "
                                  "در ضمن اولين صندوقدار امکان اصلاح و حذف فاکتورهاي مربوط به ساير صندوقدارها را دارا مي باشد"));
    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFRavuduGroup_NE(TFPos_NE::PageCashier, o); };
    // Only a user name already taken shows the dialog again; any other refusal ends the command.
    SetCommand(CmdNew, {.op = &kNewRavuduUser, .dialog = dialog, .title = QStringLiteral("تعريف کاربران خرده فروشي"),
                        .guard = [this](const TRecord&) {
                            // A retail user belongs to a group, so creation is refused with this
                            // message until a group of kind R exists.
                            return CashierGroupExists(objectName(), QStringLiteral("R"),
                                                      QStringLiteral("در ابتدا گروه کاري کاربران را تعريف نمائيد."));
                        },
                        .againOnField = true});
    SetCommand(CmdEdit, {.op = &kEditCashier, .dialog = dialog, .title = QStringLiteral("اصلاح کاربران خرده فروشي"),
                         .confirmed = [this](TRecord& rec, TEditDialog&) { return CashierStillThere(*this, rec); },
                         .againOnField = true});
    SetCommand(CmdDelete, {.op = &kDelRavuduUser, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟"),
                           .guard = [](const TRecord& rec) {
                               // The test is on the code, not on the row's place in the list:
                               // "100001" gives the message and false, while a code such as
                               // "100002" gives true and lets the deletion go on.
                               if (rec.Text(u"Chr_Code") != kManager)
                                   return true;
                               ShowMsg(QStringLiteral("امکان حذف اين کاربر وجود ندارد."));
                               return false;
                           }});
    SetRight(CmdNew, [] { return UserAccess.FRavuduUser.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FRavuduUser.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FRavuduUser.Has(FA_Del); });
    WatchTables({QStringLiteral("Cashier"), QStringLiteral("CashierGroup")});
}

void TFRavuduGroupUsers::Android()
{
    // The record is copied before anything else is asked, so the checks and the editor work on the
    // same user. With no current user the code is empty and the click does nothing, without a
    // message.
    const TRecord r = CurrentRecord();
    if (r.Text(u"Chr_Code").isEmpty())
        return;
    // Granting the access is a change of the user (the server asks the same right).
    if (!UserAccess.FRavuduUser.Has(FA_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    EditApkAccess(this, MsApkAppUser, r.Text(u"Chr_Code"), QStringLiteral("R"),
                  QStringLiteral("دسترسی به صدور فاکتور عمده جهت کاربر : %1").arg(r.Text(u"Chr_Name")));
}

TFRavuduGroup::TFRavuduGroup(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FRavuduGroup"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QTabWidget(this), "PageControl");
    // With the bar hidden the user has no tabs to click, which is why the page titles can be empty
    // strings.
    PageControl->tabBar()->hide();
    root->addWidget(PageControl);
    // Makes an empty named page with a layout without margins. The list form is added to that
    // layout further down, so the layout must exist before the forms are placed.
    const auto page = [this](const char* name) {
        auto* p = ui::Named(new QWidget(PageControl), name);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        PageControl->addTab(p, QString());
        return p;
    };
    Tb_Group = page("Tb_Group");
    TB_User = page("TB_User");
    GroupPage = new TFRavuduGroupGroups(Tb_Group);
    UserPage = new TFRavuduGroupUsers(TB_User);
    Tb_Group->layout()->addWidget(GroupPage);
    TB_User->layout()->addWidget(UserPage);
    // Connected after both pages exist, because adding the first tab already changes the current
    // index. The visibility test leaves a page chosen before the dialog is shown to showEvent;
    // without it that page's list would be read twice.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            pageShown();
    });
    resize(760, 480);
}

TListForm* TFRavuduGroup::CurrentPage() const
{
    // The cast gives both branches of the conditional one type, as the two page classes are
    // unrelated below their common base. Anything other than TB_User counts as the group page.
    return PageControl->currentWidget() == TB_User ? static_cast<TListForm*>(UserPage) : GroupPage;
}

void TFRavuduGroup::pageShown()
{
    // The list is opened before the actions are updated, so they are set with the rows already
    // there. The focus comes last and puts the keyboard in the grid.
    TListForm* page = CurrentPage();
    page->OpenList();
    page->UpdateActions();
    page->Grid->setFocus();
}

void TFRavuduGroup::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and does not re-read the lists. Otherwise the page that is not current is opened
    // first and pageShown opens the current one, so each list is read once.
    if (!e->spontaneous()) {
        ApplyDefaultGridStyle(this);
        // Both lists are read on opening; the page shown takes the keyboard.
        (PageControl->currentWidget() == TB_User ? static_cast<TListForm*>(GroupPage) : UserPage)->OpenList();
        pageShown();
    }
}

void TFRavuduGroup::keyPressEvent(QKeyEvent* e)
{
    // Plain function keys only: Shift+F2, for instance, falls through to QDialog, as does Esc,
    // which QDialog turns into closing. The handled keys return at once, so the base class does
    // not see them.
    if (!e->modifiers()) {
        switch (e->key()) {
        case Qt::Key_F2: CurrentPage()->RunCommand(TListForm::CmdNew); return;
        case Qt::Key_F3: CurrentPage()->RunCommand(TListForm::CmdDelete); return;
        case Qt::Key_F4: CurrentPage()->RunCommand(TListForm::CmdEdit); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void RegisterRavuduGroupScreens()
{
    // Both actions use the same dialog class and differ in this set-up step. The current page and
    // the title are set together, because the hidden tabs leave the title as the sign of which
    // page is up.
    RegisterScreen<TFRavuduGroup>(QStringLiteral("TFRavuduGroup"), {{"RavuduGroup", [](TFRavuduGroup& f) {
                                                                          f.PageControl->setCurrentWidget(f.Tb_Group);
                                                                          f.setWindowTitle(QStringLiteral("گروه کاربري خرده فروشي"));
                                                                      }},
                                                                     {"RavuduUser", [](TFRavuduGroup& f) {
                                                                          f.PageControl->setCurrentWidget(f.TB_User);
                                                                          f.setWindowTitle(QStringLiteral("کاربران خرده فروشي"));
                                                                      }}});
}
