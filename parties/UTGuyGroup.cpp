/*
 * Maintains a two-level tree of advertising groups and the parties assigned to them. The list
 * window shows the tree beside the members of the focused node, and its commands pair an operation
 * record with a dialog that fills a TRecord. A command's prepare step tells the dialog whether it
 * handles a top group or a section before it is shown, because showing, validating and storing all
 * branch on that kind. Membership is changed in a separate modal window, whose moves go through
 * stored procedures that answer with a status number. After that window closes, and whenever the
 * focused node changes, the member list is read again.
 */
#include "parties/UTGuyGroup.h"

#include "core/ErrorLog.h"
#include "core/UAccess.h"
#include "parties/UParties.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/GridCells.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The name this window gives to TryDatabase; it has the same text as the window's object name.
const QString kWho = QStringLiteral("F_TGuyGroup");
const QString kCaption = QStringLiteral("ايجاد گروه تبليغاتي");

bool enterKey(const QKeyEvent* k)
{
    // Keypad Enter carries KeypadModifier, so that bit is masked out before the test: keypad Enter
    // leaves no modifier and passes, while Ctrl+Enter or Shift+Enter leaves a bit set and is
    // refused.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// GG_ID is both an argument and an output. It goes in as null from newNodeDefaults, and the value
// the procedure returns is the key that locate names. GGP_Id comes from the dialog's Store: 0 for
// a top group, the chosen group's id for a section.
const TOperation kNewTGuyGroup{
    .procedure = QStringLiteral("New_GuyGroup;1"),
    .args = {"GG_ID", "GG_Desc", "GG_Name", OrNull("GG_PFUrmula"), OrNull("GG_FOrmula"), "GGP_Id", "GG_IsPriceGroup",
             "RndAfterCalcValue", "RndKind", "RndDigit"},
    .outputs = {QStringLiteral("GG_ID")},
    .outcomes = {{-1, "ثبت با مشكل مواجه شد"}},
    .failure = QStringLiteral("ثبت با مشكل مواجه شد"),
    .activity = {AcKindCreate, QStringLiteral("ايجاد گروه تبليغاتي"), QStringLiteral("GG_Name")},
    .done = QStringLiteral("ثبت با موفقيت انجام شد"),
    .locate = QStringLiteral("GG_ID"),
};

// Only the name and the description are written. The dialog's Store also puts GGP_Id in the
// record, but it is not among the arguments, so an edit cannot move a node under another parent.
const TOperation kEditTGuyGroup{
    .statement = QStringLiteral("UPDATE dbo.Guy_Group SET GG_Name = :GG_Name, GG_Desc = :GG_Desc WHERE GG_Id = :GG_Id"),
    .args = {"GG_Id", "GG_Name", "GG_Desc"},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindEdit, QStringLiteral("اصلاح گروه تبليغاتي"), QStringLiteral("GG_Id")},
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("GG_Id"),
};

// The statuses the list window names; any other failing status shows nothing.
const TOperation kDelTGuyGroup{
    .procedure = QStringLiteral("Del_GuyGroup;1"),
    .args = {"GG_Id"},
    .outcomes = {{-1, "عمل حذف با مشكل مواجه شد"},
                 {-2, "اين گروه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"},
                 {-3, "اين گروه بعنوان گروه والد براي گروه هاي ديگري تعريف شده است . امكان حذف وجود ندارد"},
                 {-4, "این کد گروه در جدول نوع تسویه استفاده شده است .امکان حذف وجود ندارد"},
                 {-5, "این گروه در جدول تخفیفات پخش تعریف شده است . امکان حذف وجود ندارد."},
                 {-6, "این گروه در جدول تخفیفات پخش تعریف شده است . امکان حذف وجود ندارد."},
                 {-7, "برای این گروه ، اشخاصی انتساب داده شده اند . امکان حذف وجود ندارد."}},
    .error = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف گروه تبليغاتي"), QStringLiteral("GG_Id")},
    .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
};

// ---- the dialog ---------------------------------------------------------------------------

TF_TGuyGroup_NE::TF_TGuyGroup_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("F_TGuyGroup_NE"));
    setWindowTitle(kCaption);
    // The chooser's dataset is only set up here. It is opened in showEvent, and only for a
    // section, since a top group has no parent to choose.
    MSParents.SetConnection(&FDM1->MSConnection1);
    MSParents.SetStoredProcName(QStringLiteral("AdvertisingGroupTops"));

    auto* root = new QVBoxLayout(this);
    GB_Parent = ui::Named(new QGroupBox(QStringLiteral("انتخاب گروه اشخاص :"), this), "GB_Parent");
    auto* pl = new QHBoxLayout(GB_Parent);
    Cx_Parent = ui::Named(new ui::LookupBox(GB_Parent), "Cx_Parent");
    Cx_Parent->SetListSource(&MSParents, QStringLiteral("GG_Id"), QStringLiteral("GG_Name"),
                             {{QStringLiteral("GG_Name"), QStringLiteral("نام")}, {QStringLiteral("GG_Id"), QStringLiteral("کد")}});
    pl->addWidget(new QLabel(QStringLiteral("گروه اشخاص :"), GB_Parent));
    pl->addWidget(Cx_Parent, 1);
    root->addWidget(GB_Parent);

    auto* boxes = new QGridLayout;
    L_Name = ui::Named(new QLabel(QStringLiteral("نام گروه :"), this), "L_Name");
    EG_Name = ui::Named(new QLineEdit(this), "EG_Name");
    EG_Name->setMaxLength(240);
    E_Desc = ui::Named(new QLineEdit(this), "E_Desc");
    E_Desc->setMaxLength(240);
    boxes->addWidget(L_Name, 0, 0);
    boxes->addWidget(EG_Name, 0, 1);
    ui::CaptionCells(boxes, this, 1, 0, {{QStringLiteral("شرح :"), E_Desc}});
    boxes->setColumnStretch(1, 1);
    root->addLayout(boxes);
    root->addStretch();
    root->addWidget(ButtonRow());

    EG_Name->installEventFilter(this);
    E_Desc->installEventFilter(this);
    resize(420, 200);
}

// Gives 0 both when nothing is chosen and when the chosen key is null. 0 is also the GGP_Id of a
// top group, so callers that need a parent must treat it as missing.
int TF_TGuyGroup_NE::ParentId() const
{
    return Cx_Parent->HasChoice() && !Cx_Parent->KeyValue().isNull() ? Cx_Parent->KeyValue().toInt() : 0;
}

// Adapts the dialog to FormType, which must therefore be set before the dialog is shown. The
// chooser's rows are read on showing, so groups added since the last time are offered too.
void TF_TGuyGroup_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    const bool section = FormType == TFormTypes::G_Item;
    L_Name->setText(section ? QStringLiteral("نام بخش :") : QStringLiteral("نام گروه :"));
    GB_Parent->setVisible(section);
    if (section) {
        TryDatabase(objectName(), {}, [this] { MSParents.Reopen(); });
        // The box is reloaded after the dataset is reopened and before a key is set, so that the
        // key is looked up among the fresh rows.
        Cx_Parent->Reload();
        // A preset parent, as on an edit, is selected. Without one the choice is cleared, so a new
        // section does not silently take whichever group comes first.
        if (pendingParent_)
            Cx_Parent->SetKeyValue(pendingParent_);
        else
            Cx_Parent->setCurrentIndex(-1);
        // The preset serves one showing only; left in place, it would select the same parent again
        // the next time.
        pendingParent_ = 0;
    }
    // Only a new section with no choice starts on the chooser. On an edit the chooser is disabled,
    // so the focus goes to the name with its text selected, as it does for a top group.
    if (section && Cx_Parent->isEnabled() && !Cx_Parent->HasChoice()) {
        Cx_Parent->setFocus();
        // The zero timer opens the list once control is back in the event loop, after this show
        // event has finished. Having the box as the timer's context drops the call if the box is
        // destroyed first, and the visibility test covers a dialog already hidden again.
        QTimer::singleShot(0, Cx_Parent, [box = Cx_Parent] {
            if (box->isVisible())
                box->DropDown();
        });
    } else {
        EG_Name->setFocus();
        EG_Name->selectAll();
    }
}

// The parent is not loaded here; the edit command passes it through PresetParent.
void TF_TGuyGroup_NE::Load(const TRecord& r)
{
    EG_Name->setText(r.Text(u"GG_Name").trimmed());
    E_Desc->setText(r.Text(u"GG_Desc").trimmed());
}

// Texts are trimmed in the same way as in Validate, so a name that passes the check there is not
// stored empty.
void TF_TGuyGroup_NE::Store(TRecord& r) const
{
    r.Set(QStringLiteral("GG_Name"), EG_Name->text().trimmed());
    r.Set(QStringLiteral("GG_Desc"), E_Desc->text().trimmed());
    // The kind decides, not the chooser: a top group stores 0 even if the hidden box still holds a
    // choice.
    r.Set(QStringLiteral("GGP_Id"), FormType == TFormTypes::G_Item ? ParentId() : 0);
}

// A name made only of spaces counts as empty and is refused. The parent is checked only while the
// chooser is enabled, which leaves out edits, where the user could not correct it.
bool TF_TGuyGroup_NE::Validate()
{
    if (EG_Name->text().trimmed().isEmpty())
        return Refuse(EG_Name, QStringLiteral("لطفا نام گروه مورد نظر را وارد كنيد "));
    if (FormType == TFormTypes::G_Item && Cx_Parent->isEnabled() && !ParentId()) {
        // A new section needs its group: the dialog stays open on the chooser.
        Cx_Parent->setFocus();
        Cx_Parent->DropDown();
        return false;
    }
    return true;
}

// Enter walks through the form: from the name to the description, and from there to Confirm.
// Returning true consumes the key, so the line edit does not handle it as well.
bool TF_TGuyGroup_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == EG_Name && enterKey(k)) {
            E_Desc->setFocus();
            return true;
        }
        if (o == E_Desc && enterKey(k)) {
            Confirm();
            return true;
        }
    }
    return TEditDialog::eventFilter(o, e);
}

// ---- the list window ------------------------------------------------------------------------

namespace {

// The cast is unchecked. It holds because the commands that use it create their dialog with the
// factory in the constructor below, which makes a TF_TGuyGroup_NE; a command with another dialog
// must not call it.
TF_TGuyGroup_NE& groupDialog(TEditDialog& d) { return static_cast<TF_TGuyGroup_NE&>(d); }

// A new node: the columns New_GuyGroup takes that the dialog does not ask.
void newNodeDefaults(TRecord& r)
{
    // The key is null because the node does not exist yet; the procedure returns the real one.
    r.Set(QStringLiteral("GG_ID"), QVariant());
    r.Set(QStringLiteral("GG_PFUrmula"), QString());
    r.Set(QStringLiteral("GG_FOrmula"), QString());
    r.Set(QStringLiteral("GG_IsPriceGroup"), false);
    r.Set(QStringLiteral("RndAfterCalcValue"), false);
    r.Set(QStringLiteral("RndKind"), QStringLiteral("U"));
    r.Set(QStringLiteral("RndDigit"), 0);
}

} // namespace

// Each command is wired in stages under one Cmd id: button, shortcut, right, text for an empty
// list, then the operation or action. A new command needs the same id in each stage that applies
// to it.
TF_TGuyGroup::TF_TGuyGroup(QWidget* owner) : TTreeListForm(owner)
{
    setObjectName(QStringLiteral("F_TGuyGroup"));
    setWindowTitle(QStringLiteral("گروه بندي مشتريان جهت ارتباط با آنها"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window, with the Back button too, also deletes it, so no pointer to it may be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    MSGroups.SetConnection(&FDM1->MSConnection1);
    MSGroups.SetStoredProcName(QStringLiteral("AdvertisingGroupTree"));
    MSMembers.SetConnection(&FDM1->MSConnection1);
    // Only the parties of the user's visibility list.
    MSMembers.SetStoredProcName(QStringLiteral("AdvertisingGroupMembers"));

    auto* root = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    // The tree is built from flat rows: a row whose GGP_Id equals another row's GG_Id hangs
    // beneath that row.
    SetTreeDataSet(&MSGroups, QStringLiteral("GG_Id"), QStringLiteral("GGP_Id"));
    Tree->SetColumns({{QStringLiteral("GG_Id"), QStringLiteral("کد"), 80, true, true},
                      {QStringLiteral("GG_Name"), QStringLiteral("نام"), 220, true, true}});
    split->addWidget(Tree);
    auto* band = ui::Named(new QGroupBox(QStringLiteral("ليست اشخاص اختصاص داده شده به گروه"), split), "GB_Members");
    auto* bl = new QVBoxLayout(band);
    bl->setContentsMargins(4, 4, 4, 4);
    G_Members = ui::Named(new grid::GridView(band), "G_Members");
    G_Members->SetDataSet(&MSMembers);
    G_Members->SetColumns({{QStringLiteral("Office_name"), QStringLiteral("نام شرکت"), 130, true, true},
                           {QStringLiteral("Mobile"), QStringLiteral("موبايل"), 100, true, true},
                           {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 150, true, true},
                           {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 70, true, true},
                           {QStringLiteral("Tel"), QStringLiteral("تلفن"), 90, false, true}});
    grid::InstallGridMenu(*G_Members);
    bl->addWidget(G_Members);
    split->addWidget(band);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({320, 560});
    root->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    B_New = CommandButton(CmdNew, QStringLiteral("ايجاد    F2"), "B_New");
    B_NewItem = CommandButton(CmdSection, QStringLiteral("بخش جديد Ctrl+F2"), "B_NewItem");
    B_Edit = CommandButton(CmdEdit, QStringLiteral("اصلاح    F4"), "B_Edit");
    B_Delete = CommandButton(CmdDelete, QStringLiteral("حذف    F3"), "B_Delete");
    B_Assign = CommandButton(CmdMembers, QStringLiteral("ارتباط اشخاص با گروه ها F5"), "B_Assign");
    B_Back = ui::PlainButton(this, QStringLiteral("بازگشت   Esc"), "B_Back");
    for (QPushButton* b : {B_New, B_NewItem, B_Edit, B_Delete, B_Assign})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    // F2 makes a group, with Ctrl or without.
    CommandKey(CmdNew, QKeySequence(Qt::Key_F2));
    CommandKey(CmdNew, QKeySequence(Qt::CTRL | Qt::Key_F2));
    CommandKey(CmdDelete, QKeySequence(Qt::Key_F3));
    CommandKey(CmdEdit, QKeySequence(Qt::Key_F4));
    CommandKey(CmdMembers, QKeySequence(Qt::Key_F5));
    TakeKeysFrom(G_Members);

    // The writes, each by its right and, but the membership, while the year takes changes.
    const auto right = [](TypeAmaliat a, bool yearOpen) {
        // With yearOpen false the first test is already true and only the user's right counts, as
        // for membership with FA_View. With yearOpen true both must hold. Both are evaluated when
        // the returned function is called, so a later change of either is noticed. The capture is
        // by value because the arguments are gone by then.
        return [a, yearOpen] { return (!yearOpen || YearTakesChanges(TYearWork::Data)) && UserAccess.FTGuyGroup.Has(a); };
    };
    SetRight(CmdNew, right(FA_New, true));
    SetRight(CmdSection, right(FA_New, true));
    SetRight(CmdEdit, right(FA_Edit, true));
    SetRight(CmdDelete, right(FA_Del, true));
    SetRight(CmdMembers, right(FA_View, false));
    SetEmptyText(CmdEdit, QStringLiteral("داده اي براي اصلاح وجود ندارد"));
    SetEmptyText(CmdDelete, QStringLiteral("داده اي براي حذف وجود ندارد"));

    const auto dialog = [](QWidget* owner) -> TEditDialog* {
        auto* d = new TF_TGuyGroup_NE(owner);
        d->SetTitles(kCaption, kPartyGroupEditCaption);
        return d;
    };
    // Builds the command for both kinds of new node; they differ only in the FormType that prepare
    // sets.
    const auto newNode = [dialog](TF_TGuyGroup_NE::TFormTypes kind) {
        return TListCommand{.op = &kNewTGuyGroup, .dialog = dialog, .prepare = [kind](TRecord& r, TEditDialog& d) {
                                groupDialog(d).FormType = kind;
                                newNodeDefaults(r);
                            },
                            .againOnField = true};
    };
    SetCommand(CmdNew, newNode(TF_TGuyGroup_NE::TFormTypes::G_Group));
    SetCommand(CmdSection, newNode(TF_TGuyGroup_NE::TFormTypes::G_Item));
    SetCommand(CmdEdit, {.op = &kEditTGuyGroup,
                         .dialog = dialog,
                         .prepare = [](TRecord& r, TEditDialog& d) {
                             auto& g = groupDialog(d);
                             // The row's parent decides the kind. GGP_Id 0 opens the dialog as a
                             // top group with the chooser hidden; GGP_Id 7 opens it as a section
                             // with group 7 preset.
                             const int parent = r.Value(u"GGP_Id").toInt();
                             g.FormType = parent ? TF_TGuyGroup_NE::TFormTypes::G_Item : TF_TGuyGroup_NE::TFormTypes::G_Group;
                             // A section never moves to another group.
                             g.PresetParent(parent);
                             // Disabling the box also switches off the parent check in Validate
                             // and the automatic drop-down in showEvent.
                             g.Cx_Parent->setEnabled(false);
                         },
                         .againOnField = true,
                         .goneAfterDialog = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد")});
    SetCommand(CmdDelete, {.op = &kDelTGuyGroup, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد؟")});
    // The inner block destroys the membership window before the list is read again. The explicit
    // refresh is needed because the focused node is still the same, and the CurrentChanged handler
    // skips a node already shown.
    SetAction(CmdMembers, [this] {
        {
            TFGuy_TGroup d(this);
            ui::ExecModal(d);
        }
        RefreshMembers();
    });

    // The signal can arrive without the node having changed; comparing ids saves a database read
    // in that case.
    connect(&MSGroups, &db::DataSet::CurrentChanged, this, [this] {
        if (CurrentId() != shownNode_)
            RefreshMembers();
    });
    // After a reset the members are read even if the same node is current, since the id comparison
    // above would skip it.
    connect(&MSGroups, &db::DataSet::Reset, this, &TF_TGuyGroup::RefreshMembers);
    resize(900, 520);
}

// The members are read explicitly after the open, so the list is filled even if no signal led to a
// refresh. If the tree has no current row, they are read for id 0.
void TF_TGuyGroup::FormShow()
{
    TryDatabase(kWho, {}, [this] { MSGroups.Open(); });
    RefreshMembers();
    Tree->setFocus();
}

// Gives 0 when the tree is closed, is empty or has no current row, so callers need not test the
// dataset before reading the field.
int TF_TGuyGroup::CurrentId() const
{
    return MSGroups.Active() && !MSGroups.IsEmpty() && MSGroups.RecNo() > 0 ? MSGroups.FieldByName(u"GG_Id").AsInteger() : 0;
}

// 0 means no node, so it fails at once without a search.
bool TF_TGuyGroup::LocateId(int id) { return id && LocateKey(id); }

void TF_TGuyGroup::RefreshMembers()
{
    // The id is noted before the read, so it names the node last asked for, even if the query then
    // fails.
    shownNode_ = CurrentId();
    TryDatabase(kWho, {}, [this] {
        // The dataset is closed before the new parameters are bound and reopened after, so the
        // rows belong to the new node. ViGuys carries the session's visibility list to the
        // procedure.
        MSMembers.Close();
        BindParams(MSMembers, {{"GG_Id", qint64(shownNode_)}, {"ViGuys", Session().VisGuys}});
        MSMembers.Open();
    });
}

// ---- the membership window ------------------------------------------------------------------

namespace {

// Called from the constructor's initialiser list, before the window's own members exist, so it
// must not depend on any of them.
TPartyAssignTexts advertisingTexts()
{
    TPartyAssignTexts t;
    t.caption = QStringLiteral("ارتباط اشخاص با گروه هاي تبليغاتي");
    t.codeLabel = QStringLiteral("کد گروه:");
    t.nameLabel = QStringLiteral("نام گروه:");
    t.searchTitle = QStringLiteral("جستجوي گروه :");
    t.membersBand = QStringLiteral("ليست اشخاصي که به گروه اختصاص داده شده اند");
    t.codeNotFound = QStringLiteral("گروهي با کد مورد نظر يافت نشد.");
    t.nameNotFound = QStringLiteral("گروهي با نام مورد نظر يافت نشد.");
    t.addedOne = QStringLiteral("ايجاد شخص در گروه انجام شد.");
    t.removedOne = QStringLiteral("عمل حذف شخص از گروه انجام شد.");
    t.addedSeveral = QStringLiteral("شخص مورد نظر در گروه انتخاب شده ايجاد شد.");
    t.addedAll = QStringLiteral("تمامي اشخاص در گروه مورد نظر ثبت گرديدند.");
    t.removedSeveral = QStringLiteral("شخص مورد نظر از گروه حذف شد.");
    t.removedAll = QStringLiteral("تمامي اشخاص از گروه انتخاب شده حذف شدند.");
    t.errorPrefix = kMsgDbError;
    t.selectedBeforeAll = true;
    return t;
}

} // namespace

// The group query leaves out price groups and top groups, so parties can be assigned to sections
// only. The two party conditions are exact opposites for one GroupId: a party with a member row
// for group 4 is listed as assigned while GroupId is 4 and as available while it is 9. Both refer
// to the party as g, so the query that PartiesWhere builds must keep that alias.
TFGuy_TGroup::TFGuy_TGroup(QWidget* owner)
    : TPartyAssignWindow(
          owner, "FGuy_TGroup", advertisingTexts(),
          QStringLiteral("SELECT GG_Id, GG_Name, GG_Desc FROM dbo.Guy_Group WHERE NOT GG_IsPriceGroup AND GGP_Id <> 0 "
                         "ORDER BY GG_Id"),
          {{QStringLiteral("GG_Desc"), QStringLiteral("شرح"), 240, true, true},
           {QStringLiteral("GG_Name"), QStringLiteral("نام گروه"), 220, true, true},
           {QStringLiteral("GG_Id"), QStringLiteral("کد گروه"), 80, true, true}},
          QStringLiteral("GG_Id"), QStringLiteral("GG_Name"),
          PartiesWhere(QStringLiteral("NOT EXISTS (SELECT 1 FROM dbo.Guy_Group_Member m WHERE m.Guy_Code = g.Guy_Code "
                                      "AND m.GG_Id = CAST(:GroupId AS integer))")),
          PartiesWhere(QStringLiteral("EXISTS (SELECT 1 FROM dbo.Guy_Group_Member m WHERE m.Guy_Code = g.Guy_Code "
                                      "AND m.GG_Id = CAST(:GroupId AS integer))")))
{
    G_Groups->setObjectName(QStringLiteral("G_TGroup"));
    E_GCode->setObjectName(QStringLiteral("E_GCode"));
    E_GName->setObjectName(QStringLiteral("E_GName"));
    E_GCode->setLayoutDirection(Qt::LeftToRight);
}

// Adds or removes one party in the selected group and returns the procedure's status, which
// statusText turns into a message. The call runs on the connection passed in, so it belongs to
// whatever transaction the caller has open there.
int TFGuy_TGroup::moveParty(db::Connection& c, const QString& guyCode, bool assign)
{
    db::StoredProc sp(&c);
    sp.SetStoredProcName(assign ? QStringLiteral("New_GuyGroup_Member;1") : QStringLiteral("RemoveGuyGroupMember;1"));
    BindParams(sp, {{"GG_Id", qint64(Selected_GID)}, {"Guy_Code", guyCode}});
    sp.ExecProc();
    return sp.ReturnValue().toInt();
}

// The direction matters as well as the number: -1 has a text only when adding and -5 only when
// removing. Other combinations, such as -5 when adding, give an empty string.
QString TFGuy_TGroup::statusText(int status, bool assign) const
{
    if (assign && status == -1)
        return QStringLiteral("خطا در ذخيره داده در پايگاه داده");
    if (!assign && status == -5)
        return QStringLiteral("خطا در حذف داده از پايگاه داده");
    return {};
}

// Only the list window is registered by name; the membership window is opened from its CmdMembers
// action.
void RegisterAdvertisingGroupScreens() { RegisterScreen<TF_TGuyGroup>(QStringLiteral("TF_TGuyGroup")); }
