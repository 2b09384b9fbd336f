/*
 * Keeps the goods groups (level 1) and their sections (level 2) of dbo.GI_Kala; stored procedures
 * described as TOperation constants create, rename and delete them. The dialog collects a name, a
 * picture and perhaps a suggested code, and writes nothing to the database itself. The tree form
 * checks the branch rules, runs the dialog, passes its contents to an operation and reads the tree
 * again. The labels and the two selected codes join a click or search to a later rename or delete,
 * so they are filled and cleared together.
 */
#include "goods/UGroupItem.h"
#include "core/URecord.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "goods/UGoodsScreens.h"
#include "goods/UPictureBox.h"
#include "platform/db/Error.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Shown by the tree form's own check and, as outcome -3, when the server refuses a change. It must
// stay above kEditKalaGroup, which reads it while the constants of this file are initialised from
// top to bottom.
const QString kMsgReadOnly = QStringLiteral("بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد");
const QString kMsgCodeKey = QStringLiteral("کد نمي توان تکراري باشد");

// Builds the error text for both creating operations. A clash on the primary key means the code is
// taken, one on IX_GI_Kala means the name is taken; other errors show the SQL state and the
// server's message. The name text is captured by value because the returned function lives on in a
// constant after this call has ended.
std::function<QString(const db::Error&)> createError(const QString& nameTaken)
{
    return [nameTaken](const db::Error& e) {
        if (e.IsKeyViolation(QStringLiteral("PK_GI_Kala")))
            return kMsgCodeKey;
        if (e.IsKeyViolation(QStringLiteral("IX_GI_Kala")))
            return nameTaken;
        return kMsgInsertFailed + u'\r' + e.SqlState() + u'\r' + e.Message();
    };
}

// The code of the group or section of that name, once it was made.
QString codeOfName(const QString& name, int level)
{
    // The creating calls use only the success of their operation, so the new code is looked up by
    // name and level. It stays empty when the lookup does not complete.
    QString code;
    TryDatabase(QStringLiteral("FGroupItem"), QString(), [&] {
        code = FunctionValue(company(), QStringLiteral("GoodsGroupCodeByName"), {{"Name", name}, {"Lvl", level}}).toString();
    });
    return code;
}

} // namespace

// The argument names are the field names of the record CreateGoodsGroup builds, so a renamed field
// has to change in both places. Outcome 1 is the success, the negative numbers are the server's
// refusals.
const TOperation kNewKalaGroup{
    .procedure = QStringLiteral("New_Kala_Group;1"),
    .args = {"GI_Name", "Readonly", "NewCode", "GI_Pic", "GI_PicType", "BranchRole"},
    .outcomes = {{1, "گروه جديد ايجاد شد"},
                 {-1, "کد گروه بيشتر از 100 شده است شما ديگر نمي توانيد گروه کالا ايجاد کنيد"},
                 {-2, "بروز خطا در هنگام ايجاد کد جديد"}},
    .failure = QStringLiteral("بروز خطا در هنگام ايجاد کد جديد"),
    .errorMessage = createError(QStringLiteral("گروه نمي توان نام تکراري داشته باشند")),
};

const TOperation kNewKalaItem{
    .procedure = QStringLiteral("New_Kala_Item;1"),
    .args = {"KG_Code", "KI_Name", "NewCode", "KI_Pic", "KI_PicType"},
    .outcomes = {{1, "کد بخش ايجاد شد"},
                 {-1, "کد گروهي که ميخواهيد بخش مورد نظر را در آن ايجاد نماييد اشتباه است"},
                 {-2, "براي هر گروه تنها ميتوان 1000 بخش ايجاد نمود"},
                 {-3, "بروز خطا در هنگام ايجاد کد جديد"}},
    .failure = QStringLiteral("بروز خطا در هنگام ايجاد کد جديد"),
    .errorMessage = createError(QStringLiteral(" بخش نمي توان نام تکراري داشته باشند")),
};

// Serves groups and sections alike, since both are rows of one table; hence the single message for
// a taken name. It has no argument for the parent group: a section can be renamed here but not
// moved, and rename locks the dialog's group box to match.
const TOperation kEditKalaGroup{
    .procedure = QStringLiteral("Edit_Kala_Group;1"),
    .args = {"GI_Code", "GI_Name", "GI_Pic", "GI_PicType"},
    .outcomes = {{-3, kMsgReadOnly}},
    .failure = kMsgChangeFailed,
    .errorMessage = [](const db::Error& e) {
        if (e.IsKeyViolation(QStringLiteral("IX_GI_Kala")))
            return QStringLiteral("نام گروه يا بخش نمي توان تکراري باشد!\n") + e.SqlState();
        return kMsgChangeFailed + u'\n' + e.SqlState();
    },
};

// The server decides whether a deletion may go ahead: -1 for a group that still has sections, -2
// for one in use. The sections therefore have to go before their group.
const TOperation kDelGIKala{
    .procedure = QStringLiteral("Del_GI_Kala;1"),
    .args = {"GI_Code"},
    .outcomes = {{1, "گروه / بخش مورد نظر به درستي حذف شد"},
                 {-1, "گروه مورد نظر داراي بخش است ابتدا بايد بخشهاي گروه را حذف نماييد"},
                 {-2, "گروه يا بخش مورد نظر داراي کارکرد است"},
                 {-5, kMsgDeleteFailed}},
    .failure = kMsgDeleteFailed,
    .errorMessage = [](const db::Error& e) { return kMsgDeleteFailed + u'\r' + e.SqlState() + u'\r' + e.Message(); },
};

QString CreateGoodsGroup(const QString& name, const QString& suggestedCode, const QByteArray& pic, const QString& picType,
                         const QString& who)
{
    // The trimmed name is both stored and looked up, so that codeOfName searches for exactly what
    // was sent.
    const QString n = name.trimmed();
    // Empty values go as null: a blank suggested code leaves the choice to the server, and without
    // picture bytes the picture type is dropped too, so no type is sent without its picture.
    const TRecord rec{{QStringLiteral("GI_Name"), n},
                      {QStringLiteral("Readonly"), false},
                      {QStringLiteral("NewCode"), suggestedCode.trimmed().isEmpty() ? QVariant() : QVariant(suggestedCode.trimmed())},
                      {QStringLiteral("GI_Pic"), pic.isEmpty() ? QVariant() : QVariant(pic)},
                      {QStringLiteral("GI_PicType"), pic.isEmpty() ? QVariant() : QVariant(picType)},
                      {QStringLiteral("BranchRole"), BranchRoleCode(Installation().BranchRole)}};
    return RunOperation(kNewKalaGroup, rec, who).Ok() ? codeOfName(n, 1) : QString();
}

QString CreateGoodsSection(const QString& groupCode, const QString& name, const QByteArray& pic, const QString& picType,
                           const QString& who)
{
    const QString n = name.trimmed();
    // No code is suggested for a section, so NewCode is null and the server makes one under the
    // given group.
    const TRecord rec{{QStringLiteral("KG_Code"), groupCode.trimmed()},
                      {QStringLiteral("KI_Name"), n},
                      {QStringLiteral("NewCode"), QVariant()},
                      {QStringLiteral("KI_Pic"), pic.isEmpty() ? QVariant() : QVariant(pic)},
                      {QStringLiteral("KI_PicType"), pic.isEmpty() ? QVariant() : QVariant(picType)}};
    return RunOperation(kNewKalaItem, rec, who).Ok() ? codeOfName(n, 2) : QString();
}

// ---- TFGroupItem_NE

TFGroupItem_NE::TFGroupItem_NE(QWidget* owner) : TEditDialog(owner)
{
    // FormType still has its default here, because the caller sets it after construction. The
    // texts that depend on it therefore wait for showEvent.
    setObjectName(QStringLiteral("FGroupItem_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    B_Ok->setText(QStringLiteral("تاييد    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Esc"));
    setMinimumWidth(440);
    auto* root = new QVBoxLayout(this);
    P_Group = ui::Named(new QWidget(this), "P_Group");
    auto* g = new QHBoxLayout(P_Group);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("گروه کالا :"), P_Group));
    LookupGroup = ui::Named(new ui::LookupBox(P_Group), "LookupGroup");
    g->addWidget(LookupGroup, 1);
    root->addWidget(P_Group);
    auto* nameRow = new QHBoxLayout;
    L_Name = new QLabel(this);
    cxGIName = ui::Named(new QLineEdit(this), "cxGIName");
    cxGIName->setMaxLength(50);
    L_Kind = ui::Named(new QLabel(this), "L_Kind");
    // A QLabel has no click signal; the filter lets eventFilter see the mouse press that asks for
    // a code.
    L_Kind->installEventFilter(this);
    nameRow->addWidget(L_Name);
    nameRow->addWidget(cxGIName, 1);
    nameRow->addWidget(L_Kind);
    root->addLayout(nameRow);
    L_Note = ui::Named(new QLabel(this), "L_Note");
    L_Note->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    root->addWidget(L_Note);
    Picture = ui::Named(new TPictureBox(this), "Picture");
    root->addWidget(Picture, 1);
    root->addWidget(ButtonRow());
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(LookupGroup, &ui::LookupBox::Chosen, this, [this] {
        if (LookupGroup->HasChoice())
            cxGIName->setFocus();
    });

    MsGroups.SetConnection(&company());
    lookups::GoodsGroups(MsGroups);
    // Opened before SetListSource, so the box gets a filled list and no Reload has to follow.
    TryDatabase(objectName(), QString(), [this] { MsGroups.Open(); });
    LookupGroup->SetListSource(&MsGroups, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                               {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه کالا")},
                                {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    // Tells whether there is something to lose on Escape. In a rename the name is filled in
    // beforehand, so this already holds before the user types.
    AskOnEscape([this] {
        return !cxGIName->text().isEmpty() || (FormType == ft_NewItem && LookupGroup->HasChoice());
    });
}

void TFGroupItem_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    if (FormType == ft_NewGroup) {
        L_Name->setText(QStringLiteral("نام گروه :"));
        L_Kind->setText(NewGCode.isEmpty() ? QStringLiteral("گروه کالا")
                                           : QStringLiteral("کد پيشنهادي جهت گروه : %1").arg(NewGCode));
        L_Note->setText(QStringLiteral("براي اين سيستم ميتوان 100 گروه کالا ايجاد نمود"));
        P_Group->hide();
        cxGIName->setFocus();
    } else {
        L_Name->setText(QStringLiteral("نام بخش :"));
        L_Kind->setText(QStringLiteral("بخش کالا"));
        L_Note->setText(QStringLiteral("هر گروه کالا ميتوان 1000 بخش مجزا داشته باشد"));
        P_Group->show();
        // A new section without a group starts at the opened group list. With the group
        // preselected, or locked for a rename, the name is what is left to fill in, and its old
        // text is selected so that typing replaces it.
        if (LookupGroup->isEnabled() && !LookupGroup->HasChoice()) {
            LookupGroup->setFocus();
            LookupGroup->DropDown();
        } else {
            cxGIName->setFocus();
            cxGIName->selectAll();
        }
    }
}

bool TFGroupItem_NE::eventFilter(QObject* o, QEvent* e)
{
    // The press is consumed only for Ctrl with the left button in group mode, since sections get
    // no suggested code. Other events go on to the base.
    if (o == L_Kind && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier) && FormType == ft_NewGroup) {
            SuggestCode();
            return true;
        }
    }
    return TEditDialog::eventFilter(o, e);
}

void TFGroupItem_NE::SuggestCode()
{
    // The early returns leave NewGCode as it was, so a cancelled or refused entry keeps an earlier
    // suggestion.
    QString answer;
    if (!InputQueryText(font(), QStringLiteral("پيشنهاد کد گروه"), QStringLiteral("کد گروه مرود نظر حود را پيشنهاد دهيد؟"),
                        NewGCode, answer))
        return;
    answer = answer.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // A number too long for an int still passes this pattern, but toInt then gives 0 and the range
    // check refuses it.
    if (!digits.match(answer).hasMatch()) {
        ShowMsg(QStringLiteral("کد گروه حتماً بايد از رقم تشکيل شده باشد"));
        return;
    }
    const int n = answer.toInt();
    // The code has two digits because the goods list takes the first two characters of a section
    // code as its group.
    if (n < 10 || n > 99) {
        ShowMsg(QStringLiteral("کد گروه حتماً بايد بين 10 تا 99 باشد"));
        return;
    }
    // Written back from the number, which drops a leading zero: "012" becomes 12.
    NewGCode = QString::number(n);
    L_Kind->setText(QStringLiteral("کد پيشنهادي جهت گروه : %1").arg(NewGCode));
    cxGIName->setFocus();
}

int TFGroupItem_NE::NextGroupCode()
{
    // Has no error handling of its own; Validate calls it inside TryDatabase.
    return FunctionValue(company(), QStringLiteral("NextGoodsGroupCode")).toInt();
}

bool TFGroupItem_NE::Validate()
{
    if (FormType == ft_NewItem) {
        if (!LookupGroup->HasChoice()) {
            Refuse(LookupGroup, QStringLiteral("ابتدا گروه کالا را انتخاب نماييد"));
            LookupGroup->DropDown();
            return false;
        }
        if (cxGIName->text().trimmed().isEmpty())
            return Refuse(cxGIName, QStringLiteral("نام بخش کالا جديد را وارد نماييد"));
        return true;
    }
    if (cxGIName->text().trimmed().isEmpty())
        return Refuse(cxGIName, QStringLiteral("نام گروه جديد را وارد نماييد"));
    // The ranges keep the two kinds of installation apart: below 95 for the central office, from
    // 95 for an independent branch. A suggestion is judged if there is one, otherwise the next
    // number. The central office is refused at a next number of 95, an independent branch at a
    // suggested 94. Other roles skip this check.
    if (Installation().BranchRole == TBranchRole::CentralOffice || Installation().BranchRole == TBranchRole::IndependentBranch) {
        int next = 0;
        // Without the next number the ranges cannot be judged, so a failed query fails the
        // validation.
        if (!TryDatabase(objectName(), QString(), [&] { next = NextGroupCode(); }))
            return false;
        const bool suggested = !NewGCode.trimmed().isEmpty();
        const int code = NewGCode.trimmed().toInt();
        if (Installation().BranchRole == TBranchRole::CentralOffice) {
            if ((suggested && code >= 95) || (!suggested && next >= 95))
                return Refuse(cxGIName, QStringLiteral("کد پیشنهادی  باید از 95 کوچکتر باشد ."));
        } else if (suggested && code <= 94) {
            return Refuse(cxGIName, QStringLiteral("کد پیشنهادی  باید از 95 بزرگتر باشد ."));
        } else if (!suggested && next <= 94) {
            // A next number of 94 or less means no group from 95 up exists yet, so the branch
            // starts its range: a next number of 40 turns into the suggestion 95. newGroup reads
            // NewGCode after the dialog closes and sends it. With a next number of 95 or more
            // nothing is set and the server numbers on.
            NewGCode = QStringLiteral("95");
        }
    }
    return true;
}

void TFGroupItem_NE::keyPressEvent(QKeyEvent* e)
{
    // Enter in the name box moves to the OK button and does not reach the base dialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cxGIName->hasFocus()) {
        B_Ok->setFocus();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// ---- TFGroupItem

TFGroupItem::TFGroupItem(QWidget* owner) : TTreeListForm(owner)
{
    // The tree is loaded at the very end, when the signals that fill the labels are already
    // connected.
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FGroupItem"));
    setWindowTitle(QStringLiteral("ايجاد گروه و بخش کالا"));
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    E_SearchName = ui::Named(new QLineEdit(this), "E_SearchName");
    E_SearchCode = ui::Named(new ui::DigitEdit(this, 5), "E_SearchCode");
    E_SearchCode->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(new QLabel(QStringLiteral("جستجوي نام :"), this));
    search->addWidget(E_SearchName, 2);
    search->addWidget(new QLabel(QStringLiteral("جستجوي کد :"), this));
    search->addWidget(E_SearchCode, 1);
    root->addLayout(search);
    // Names are not edited in the cells: a change has to pass the checks in rename and the
    // server's procedure.
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The search boxes come first, as they stand.
    setTabOrder(E_SearchCode, Tree);
    root->addWidget(Tree, 1);
    auto* labels = new QFormLayout;
    L_GroupName = ui::Named(new QLabel(this), "L_GroupName");
    L_ItemName = ui::Named(new QLabel(this), "L_ItemName");
    labels->addRow(QStringLiteral("نام گروه :"), L_GroupName);
    labels->addRow(QStringLiteral("نام بخش :"), L_ItemName);
    root->addLayout(labels);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](int c, const QString& caption, const char* name) {
        QPushButton* b = CommandButton(c, caption, name);
        buttons->addWidget(b);
        return b;
    };
    B_NewGroup = button(CmdNew, QStringLiteral("گروه جديد F2"), "B_NewGroup");
    B_NewItem = button(CmdSection, QStringLiteral("بخش جديد Ctrl+F2"), "B_NewItem");
    B_Delete = button(CmdRemove, QStringLiteral("حذف F3"), "B_Delete");
    B_Rename = button(CmdRename, QStringLiteral("اصلاح نام F4"), "B_Rename");
    B_Print = AddRowButton(*buttons, this, QStringLiteral("چاپ لیست گروه ها"), "B_Print");
    B_Back = AddRowButton(*buttons, this, QStringLiteral("بازگشت Esc"), "B_Back");
    root->addLayout(buttons);
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    CommandKey(CmdNew, QKeySequence(Qt::Key_F2));
    CommandKey(CmdSection, QKeySequence(Qt::CTRL | Qt::Key_F2));
    CommandKey(CmdRemove, QKeySequence(Qt::Key_F3));
    CommandKey(CmdRename, QKeySequence(Qt::Key_F4));
    // Rename and delete work on the labels' choice, which says when there is none.
    SetAction(CmdNew, [this] { newGroup(); });
    SetAction(CmdSection, [this] { newItem(); });
    SetAction(CmdRename, [this] { rename(); });
    SetAction(CmdRemove, [this] { remove(); });
    // Makes the test for a command: the installation may change groups and the user holds the
    // right. It is evaluated when the command asks, not here. Creating a group and creating a
    // section share one right.
    const auto right = [this](TypeItem r) { return [this, r] { return mayChange() && UserAccess.F_GroupItem.Has(r); }; };
    SetRight(CmdNew, right(TI_Create));
    SetRight(CmdSection, right(TI_Create));
    SetRight(CmdRename, right(TI_Edit));
    SetRight(CmdRemove, right(TI_Delete));

    MsGroupItem.SetConnection(&company());
    // The picture columns are read with the tree, so that rename can fill its dialog from the
    // current row without another query.
    MsGroupItem.SetSQL(QStringLiteral(
        "SELECT GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_ReadOnly, "
        "CASE GI_Lvl WHEN 1 THEN 'گروه' ELSE 'بخش' END AS Lvl_Name, GI_Pic, GI_PicType "
        "FROM dbo.GI_Kala ORDER BY GI_Code"));
    SetTreeDataSet(&MsGroupItem, QStringLiteral("GI_Code"), QStringLiteral("GI_PCode"));
    Tree->SetColumns({{QStringLiteral("GI_Code"), QStringLiteral("کد"), 110, true, true},
                      {QStringLiteral("GI_Name"), QStringLiteral("نام"), 260, true, true},
                      {QStringLiteral("Lvl_Name"), QStringLiteral("سطح"), 70, true, true}});
    // Connected after the data set is attached: a Qt view gets a new selection model when its
    // model is set, and a connection to the old one would go silent.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FollowCurrent(); });
    // After ClearLabels the same row can still be current, and clicking it again changes no
    // current index. The double click fills the labels in that case.
    connect(Tree, &QAbstractItemView::doubleClicked, this, [this] { FollowCurrent(); });
    // textEdited fires for typing and not for text set by the program. The labels follow a hit;
    // without one the earlier choice stays.
    connect(E_SearchName, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && Tree->SearchText(QStringLiteral("GI_Name"), t))
            FollowCurrent();
    });
    connect(E_SearchCode, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && Tree->SearchText(QStringLiteral("GI_Code"), t))
            FollowCurrent();
    });
    RefreshTree();
    resize(560, 520);
}

bool TFGroupItem::mayChange() const { return Installation().BranchRole != TBranchRole::Branch; }

void TFGroupItem::RefreshTree()
{
    TryDatabase(objectName(), QString(), [this] {
        if (MsGroupItem.Active())
            MsGroupItem.Refresh();
        else
            MsGroupItem.Open();
    });
}

void TFGroupItem::moveTo(const QString& code)
{
    // The labels are refreshed even when the code is not found; they then describe whichever row
    // is current.
    if (MsGroupItem.Locate(u"GI_Code", code))
        Tree->SyncSelection();
    FollowCurrent();
}

void TFGroupItem::showCreated(const QString& code)
{
    // The tree is read again whether or not the creation succeeded; an empty code means there is
    // no new row to go to.
    RefreshTree();
    if (!code.isEmpty()) {
        Tree->setFocus();
        moveTo(code);
    }
}

void TFGroupItem::ClearLabels()
{
    // Labels and codes must be emptied together, because rename and remove test the labels for a
    // choice but act on the codes.
    L_GroupName->clear();
    L_ItemName->clear();
    Selected_Group_Code.clear();
    Selected_Item_Code.clear();
}

void TFGroupItem::FollowCurrent()
{
    // A level 1 row is itself the group; another row is a section, whose parent code gives the
    // group. On a section under group 12, Selected_Group_Code is 12 and Selected_Item_Code is the
    // row's own code. An empty section code is thus the sign that a group is chosen.
    if (!MsGroupItem.Active() || MsGroupItem.IsEmpty()) {
        ClearLabels();
        return;
    }
    const QString code = MsGroupItem.FieldByName(u"GI_Code").AsString().trimmed();
    if (MsGroupItem.FieldByName(u"GI_Lvl").AsInteger() == 1) {
        Selected_Group_Code = code;
        Selected_Item_Code.clear();
        L_GroupName->setText(MsGroupItem.FieldByName(u"GI_Name").AsString());
        L_ItemName->clear();
    } else {
        Selected_Group_Code = MsGroupItem.FieldByName(u"GI_PCode").AsString().trimmed();
        Selected_Item_Code = code;
        L_ItemName->setText(MsGroupItem.FieldByName(u"GI_Name").AsString());
        L_GroupName->setText(MsGroupItem.Lookup(u"GI_Code", {Selected_Group_Code}, u"GI_Name").toString());
    }
}

bool TFGroupItem::refuseCentreGroup(const QString& what)
{
    // True means refused, with the message already shown. At an independent branch group 40 is
    // refused and group 95 passes; a section is judged by its group's code. With no group selected
    // nothing is refused.
    if (Installation().BranchRole != TBranchRole::IndependentBranch || Selected_Group_Code.isEmpty() || Selected_Group_Code.toInt() >= 95)
        return false;
    ShowMsg(QStringLiteral("کد گروه مورد نظر ممکن است توسط مرکز ساخته شده باشد . امکان %1 وجود ندارد .").arg(what));
    return true;
}

void TFGroupItem::newGroup()
{
    TFGroupItem_NE dlg(this);
    dlg.FormType = ft_NewGroup;
    dlg.NewGCode.clear();
    ui::CentreInWorkArea(&dlg);
    // Edit gets an empty record; the result is read from the dialog's boxes afterwards, so dlg has
    // to live until the creating call is done.
    TRecord none;
    if (!dlg.Edit(none)) {
        RefreshTree();
        return;
    }
    const TPicture& p = dlg.Picture->Picture();
    showCreated(CreateGoodsGroup(dlg.cxGIName->text(), dlg.NewGCode, p.bytes, p.kind, objectName()));
}

void TFGroupItem::newItem()
{
    if (refuseCentreGroup(QStringLiteral("اضافه کردن بخش")))
        return;
    TFGroupItem_NE dlg(this);
    dlg.FormType = ft_NewItem;
    // With the tree's group preselected, showEvent starts at the name instead of opening the group
    // list.
    if (!Selected_Group_Code.isEmpty())
        dlg.LookupGroup->SetKeyValue(Selected_Group_Code);
    ui::CentreInWorkArea(&dlg);
    TRecord none;
    if (!dlg.Edit(none))
        return;
    const TPicture& p = dlg.Picture->Picture();
    showCreated(CreateGoodsSection(dlg.LookupGroup->KeyValue().toString(), dlg.cxGIName->text(), p.bytes, p.kind, objectName()));
}

void TFGroupItem::rename()
{
    if (L_GroupName->text().isEmpty() && L_ItemName->text().isEmpty()) {
        ShowMsg(QStringLiteral("گروه يا بخشي را که مايل به تغيير نام آن هستيد با 2 با کليک بر روي جدول بالا مشخص نماييد"));
        Tree->setFocus();
        return;
    }
    if (refuseCentreGroup(QStringLiteral("اصلاح")))
        return;
    // The section comes first, since choosing one fills in its group's code as well.
    const QString target = Selected_Item_Code.isEmpty() ? Selected_Group_Code : Selected_Item_Code;
    // The current row may have moved away from the labels; the read-only flag, the level and the
    // picture below must come from the target's row.
    if (!MsGroupItem.Locate(u"GI_Code", target))
        return;
    if (MsGroupItem.FieldByName(u"GI_ReadOnly").AsBoolean()) {
        ShowMsg(kMsgReadOnly);
        ClearLabels();
        Tree->setFocus();
        return;
    }
    TFGroupItem_NE dlg(this);
    const bool group = MsGroupItem.FieldByName(u"GI_Lvl").AsInteger() == 1;
    dlg.FormType = group ? ft_NewGroup : ft_NewItem;
    dlg.cxGIName->setText(group ? L_GroupName->text() : L_ItemName->text());
    if (!group) {
        // The box is filled although it is locked, because Validate wants a chosen group in
        // section mode.
        dlg.LookupGroup->SetKeyValue(Selected_Group_Code);
        dlg.LookupGroup->setEnabled(false);
    }
    // The operation sends the picture along with the name each time, so the present one is loaded
    // first; otherwise a mere rename would send null in its place.
    dlg.Picture->SetPicture(MsGroupItem.FieldByName(u"GI_Pic").AsBytes(), MsGroupItem.FieldByName(u"GI_PicType").AsString());
    ui::CentreInWorkArea(&dlg);
    TRecord none;
    if (!dlg.Edit(none))
        return;
    const TPicture& p = dlg.Picture->Picture();
    const TRecord rec{{QStringLiteral("GI_Code"), target},
                      {QStringLiteral("GI_Name"), dlg.cxGIName->text().trimmed()},
                      {QStringLiteral("GI_Pic"), p.IsEmpty() ? QVariant() : QVariant(p.bytes)},
                      {QStringLiteral("GI_PicType"), p.IsEmpty() ? QVariant() : QVariant(p.kind)}};
    if (RunOperation(kEditKalaGroup, rec, objectName()).Ok()) {
        RefreshTree();
        ClearLabels();
        Tree->setFocus();
    }
}

void TFGroupItem::remove()
{
    if (L_GroupName->text().isEmpty() && L_ItemName->text().isEmpty()) {
        ShowMsg(QStringLiteral("گروه يا بخشي را که مايل به حذف آن هستيد با 2 با کليک بر روي جدول بالا مشخص نماييد"));
        Tree->setFocus();
        RefreshTree();
        return;
    }
    const QString target = Selected_Item_Code.isEmpty() ? Selected_Group_Code : Selected_Item_Code;
    if (refuseCentreGroup(QStringLiteral("حذف")))
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف اين گروه يا بخش کالا هستيد؟")))
        return;
    // The read-only flag is checked while the row is in the loaded tree; a row no longer found
    // goes on to the server, whose answer decides.
    if (MsGroupItem.Locate(u"GI_Code", target) && MsGroupItem.FieldByName(u"GI_ReadOnly").AsBoolean()) {
        ShowMsg(kMsgReadOnly);
        ClearLabels();
        Tree->setFocus();
        return;
    }
    // The outcome does not change what follows: the tree is read again after a refusal too, and
    // the choice is cleared so that another deletion needs a new one.
    RunOperation(kDelGIKala, {{QStringLiteral("GI_Code"), target}}, objectName());
    RefreshTree();
    ClearLabels();
    Tree->setFocus();
}

void TFGroupItem::keyPressEvent(QKeyEvent* e)
{
    // From the name box Down goes to the code box and Enter to the tree; from the code box these
    // keys go to the tree.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Down)) {
        if (E_SearchName->hasFocus()) {
            (e->key() == Qt::Key_Down ? static_cast<QWidget*>(E_SearchCode) : Tree)->setFocus();
            return;
        }
        if (E_SearchCode->hasFocus()) {
            Tree->setFocus();
            return;
        }
    }
    TTreeListForm::keyPressEvent(e);
}
