/*
 * Lets the user keep groups of 24 touch keys and put one goods with a default quantity on each.
 * Moving in the group list makes ReadKeys run the query for the current group again and showCards
 * paint the cards from it; a click on a card just stores its number in key_. Each write to a key
 * first calls CurrentKey, which turns key_ into a current row of MsKeys, then goes through
 * Set_TouchKey, and the keys are read again. Adding goes by way of a picker panel that lies over
 * the window, with the rest of the window disabled while it shows.
 */
#include "ravudu/UTouchKey.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The messages stand above the operations because objects in one source file are built from top to
// bottom: kNewTouchGroup needs kMsgSixGroups ready when it is made. NewRecord shows the same text,
// so the limit reads alike whether the window or the server refuses.
const QString kMsgSixGroups = QStringLiteral("حداکثر می توانید 6 گروه برای کلید های لمسی ایجاد نمایید");
const QString kMsgNoGroup = QStringLiteral("در ابتدا باید گروه کلید ها را ایجاد نمایید");
const QString kMsgNoGoods = QStringLiteral("در ابتدا باید کالاهای خود را در قسمت تعاریف مربوط به کالا و انبار تعریف نمایید");
const QString kMsgAskDelete = QStringLiteral("آیا مطمئن به حذف هستید؟");

// The goods code and name the company shows.
const char* const kShownCode = "CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
                               "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END";
const char* const kShownName = "CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END";

bool touchKeysAllowed() { return UserAccess.Flag(u"B_TouchKey"); }

} // namespace

// Group_ID goes in as null and comes back as an output, so the number of a new group comes from
// the procedure. The outcome -3 names tkg_GName, the field E_Name is tied to in TFTouchKey_NE.
const TOperation kNewTouchGroup{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_TouchGroup;1"),
    .args = {Const("Group_ID", QVariant()), TArg("Group_Name", "tkg_GName")},
    .outputs = {QStringLiteral("Group_ID")},
    .outcomes = {{-1, "کد گروه تکراری می باشد."}, {-2, kMsgSixGroups}, {-3, "لطفا نام گروه را وارد نمایید.", "tkg_GName"}},
    .failure = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي"),
    .error = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي"),
    .done = QStringLiteral("گروه بدرستی انجام شد."),
    .changes = {QStringLiteral("TouchKeyGroup")},
};

const TOperation kEditTouchGroup{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_TouchGroup;1"),
    .args = {TArg("Group_ID", "tkg_GID"), TArg("Group_Name", "tkg_GName")},
    .outcomes = {{0, kMsgRowGoneMeanwhile}, {-3, "لطفا نام گروه را وارد نمایید.", "tkg_GName"}},
    .failure = kMsgChangeFailed,
    .error = kMsgChangeFailed,
    .locate = QStringLiteral("tkg_GID"),
    .changes = {QStringLiteral("TouchKeyGroup")},
};

const TOperation kDelTouchGroup{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_TouchGroup;1"),
    .args = {TArg("Group_ID", "tkg_GID")},
    .outcomes = {{0, kMsgRowGoneMeanwhile}},
    .failure = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
    .error = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
    .done = QStringLiteral("حذف گروه بدرستی انجام شد."),
    .changes = {QStringLiteral("TouchKeyGroup"), QStringLiteral("TouchKeyKala")},
};

// A key's goods and quantity, or none (the quantity 0).
const TOperation kSetTouchKey{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Set_TouchKey;1"),
    .args = {"Group_ID", "tkk_RID", OrNull("K_Code"), "K_Qty"},
    .outcomes = {{-1, "این کالا قبلا برای این گروه انتخاب شده است."}, {-3, kMsgRowGoneMeanwhile}},
    .failure = kMsgChangeFailed,
    .error = kMsgChangeFailed,
    .changes = {QStringLiteral("TouchKeyKala")},
};

// The same, putting a goods on the key from the picker.
const TOperation kPutTouchKey{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Set_TouchKey;1"),
    .args = {"Group_ID", "tkk_RID", OrNull("K_Code"), "K_Qty"},
    .outcomes = {{-1, "این کالا قبلا برای این گروه انتخاب شده است."}, {-3, kMsgRowGoneMeanwhile}},
    .failure = kMsgChangeFailed,
    .error = kMsgChangeFailed,
    .done = QStringLiteral("کالا بدرستی اضافه شد."),
    .changes = {QStringLiteral("TouchKeyKala")},
};

TFTouchKey_NE::TFTouchKey_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FTouchKey_NE"));
    setWindowTitle(QStringLiteral("اصلاح و ایجاد گروه"));
    SetTitles(QStringLiteral("اصلاح و ایجاد گروه"), QStringLiteral("اصلاح و ایجاد گروه"));
    E_Name = Row(QStringLiteral("نام سر گروه کلیدها :"), QStringLiteral("tkg_GName"), ui::Named(new QLineEdit(this), "E_Name"),
                 TFieldKind::Text);
    E_Name->setMaxLength(50);
    E_Name->setMinimumWidth(260);
    for (const QString& t : {QStringLiteral("حداکثر 6 سرگروه می توانید تعریف نمایید."),
                             QStringLiteral("هر سرگروه دارای 24 کلید برای پرفروش ترین کالاها می باشد.")}) {
        auto* note = new QLabel(t, this);
        note->setWordWrap(true);
        AddRow({}, note, true);
    }
    B_Ok->setText(QStringLiteral("  تاييد      Ctrl+S"));
    B_Cancel->setText(QStringLiteral("  انصراف    Esc"));
    Require(E_Name, QStringLiteral("لطفا نام گروه را وارد نمایید."));
    SetFirstBox(E_Name);
    E_Name->installEventFilter(this);
}

// Takes both Enter keys, the main one and the keypad's. Returning true ends the event here, so
// that one press confirms once and goes no further.
bool TFTouchKey_NE::eventFilter(QObject* o, QEvent* e)
{
    if (o == E_Name && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Confirm();
            return true;
        }
    }
    return TEditDialog::eventFilter(o, e);
}

// Builds the page and the picker first and opens the data last, because ReadKeys ends in
// showCards, which needs all of Keys in place.
TFTouchKey::TFTouchKey(QWidget* owner) : TListForm(owner)
{
    setObjectName(QStringLiteral("FTouchKey"));
    setWindowTitle(QStringLiteral("انتساب کالا به کلید های صفحه Touch"));
    PageControl->tabBar()->hide();
    L_Search->setText(QStringLiteral("جستجوي نام :"));
    B_New->setText(QStringLiteral("گروه جديد   F2"));
    B_Delete->setText(QStringLiteral("حذف گروه    F3"));
    B_Edit->setText(QStringLiteral(" اصلاح گروه     F4"));
    B_Back->setText(QStringLiteral("بازگشت    Esc"));
    for (db::Query* q : {&MsGroup, &MsKeys, &MsKala})
        q->SetConnection(&FDM1->MSConnection1);
    MsGroup.SetSQL(QStringLiteral("SELECT tkg_GID, tkg_GName FROM dbo.TouchKeyGroup ORDER BY tkg_GID"));
    // The left join keeps the keys without goods: their K_Code is null, yet CurrentKey must find
    // their row before a goods can be put there. Point_Flag is null for them too and is read as
    // false.
    MsKeys.SetSQL(QStringLiteral("SELECT t.tkk_RID, t.K_Code, t.K_Qty, k.K_Name1, coalesce(k.Point_Flag, false) AS Point_Flag "
                                 "FROM dbo.TouchKeyKala t LEFT JOIN dbo.KalaId k ON k.K_Code = t.K_Code "
                                 "WHERE t.Group_ID = CAST(:Group_ID AS integer) ORDER BY t.tkk_RID"));
    // ORDER BY 3 sorts by the third column, ShownName, so a column added before it changes the
    // order. Both expressions go in by one arg call, which replaces %1 and %2 in a single pass.
    MsKala.SetSQL(QStringLiteral("SELECT k.K_Code, %1 AS ShownCode, %2 AS ShownName, coalesce(k.Point_Flag, false) AS Point_Flag "
                                 "FROM dbo.KalaId k WHERE k.Active AND dbo.SessionSeesGoods(k.K_Code) ORDER BY 3")
                      .arg(QString::fromLatin1(kShownCode), QString::fromLatin1(kShownName)));
    SetListDataSet(&MsGroup, QStringLiteral("tkg_GID"));
    Grid->SetColumns({{QStringLiteral("tkg_GName"), QStringLiteral("نام گروه"), 170, true, true},
                      {QStringLiteral("tkg_GID"), QStringLiteral("کد گروه"), 60, true, true}});
    Grid->setFixedWidth(260);
    (new TPatternBox(E_Search, Grid, this))->SetTarget(&MsGroup, QStringLiteral("tkg_GName"));

    // The page: the groups on the right, the keys beside them.
    auto* list = static_cast<QVBoxLayout*>(Tb_List->layout());
    L_Note = ui::Named(new QLabel(QStringLiteral("* تنها امکان تعریف 6 سرگروه برای کلیدهای لمسی ذیل فاکتور وجود دارد"), Tb_List),
                       "L_Note");
    list->insertWidget(1, L_Note);
    list->removeWidget(Grid);
    auto* body = new QHBoxLayout;
    body->addWidget(Grid);
    auto* right = new QVBoxLayout;
    auto* strip = new QHBoxLayout;
    const auto section = [&](const QString& caption, const char* name) {
        auto* b = ui::Named(new QPushButton(caption, Tb_List), name);
        b->setFlat(true);
        b->setAutoDefault(false);
        strip->addWidget(b);
        return b;
    };
    // Right to left: Ctrl+2 first.
    B_AddKala = section(QStringLiteral("Ctrl+2 = اضافه کردن کالا "), "B_AddKala");
    B_RemoveKala = section(QStringLiteral("Ctrl+3 = حذف کالا "), "B_RemoveKala");
    B_EditQty = section(QStringLiteral("Ctrl+4 = اصلاح تعداد "), "B_EditQty");
    right->addLayout(strip);
    auto* cards = new QGridLayout;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // Card i has the button id i + 1, the same number as tkk_RID, and sits in row i / 6, column i
    // % 6: i = 13 is Key14 with id 14, in row 2 and column 1 counted from 0.
    for (int i = 0; i < kKeys; ++i) {
        auto* k = new QToolButton(Tb_List);
        k->setObjectName(QStringLiteral("Key%1").arg(i + 1));
        k->setCheckable(true);
        k->setMinimumSize(110, 64);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        k->setToolButtonStyle(Qt::ToolButtonTextOnly);
        group->addButton(k, i + 1);
        cards->addWidget(k, i / 6, i % 6);
        Keys[i] = k;
    }
    // idClicked comes from clicks, not from setChecked, so code that checks a card must keep key_
    // in step itself.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { key_ = id; });
    right->addLayout(cards, 1);
    body->addLayout(right, 1);
    list->insertLayout(2, body, 1);
    connect(B_AddKala, &QPushButton::clicked, this, &TFTouchKey::AddKala);
    connect(B_RemoveKala, &QPushButton::clicked, this, &TFTouchKey::RemoveKala);
    connect(B_EditQty, &QPushButton::clicked, this, &TFTouchKey::EditQty);
    for (const auto& [digit, run] : {std::pair{Qt::Key_2, &TFTouchKey::AddKala}, std::pair{Qt::Key_3, &TFTouchKey::RemoveKala},
                                     std::pair{Qt::Key_4, &TFTouchKey::EditQty}}) {
        // Qt tells the digits of the keypad from those of the main row by KeypadModifier, so each
        // command gets two shortcuts, six in all.
        for (const int pad : {0, int(Qt::KeypadModifier)}) {
            auto* s = new QShortcut(QKeySequence(int(Qt::CTRL) | pad | int(digit)), this);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            connect(s, &QShortcut::activated, this, run);
        }
    }

    // The goods picker, over the window.
    P_Kala = ui::Named(new QFrame(this), "P_Kala");
    P_Kala->setFrameShape(QFrame::Box);
    P_Kala->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(P_Kala);
    auto* title = new QLabel(QStringLiteral("انتخاب کالا"), P_Kala);
    QFont strong = title->font();
    strong.setBold(true);
    title->setFont(strong);
    title->setAlignment(Qt::AlignCenter);
    pv->addWidget(title);
    auto* searches = new QHBoxLayout;
    E_SCode = ui::Named(new QLineEdit(P_Kala), "E_SCode");
    E_SName = ui::Named(new QLineEdit(P_Kala), "E_SName");
    searches->addWidget(E_SCode);
    searches->addWidget(new QLabel(QStringLiteral("<= جستجو =>"), P_Kala));
    searches->addWidget(E_SName, 1);
    pv->addLayout(searches);
    G_Kala = ui::Named(new grid::GridView(P_Kala), "G_Kala");
    G_Kala->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Kala->SetDataSet(&MsKala);
    G_Kala->SetColumns({{QStringLiteral("ShownCode"), QStringLiteral("کد کالا"), 110, true, true},
                        {QStringLiteral("ShownName"), QStringLiteral("نام کالا"), 260, true, true}});
    G_Kala->installEventFilter(this);
    pv->addWidget(G_Kala, 1);
    (new TPatternBox(E_SCode, G_Kala, this))->SetTarget(&MsKala, QStringLiteral("ShownCode"));
    (new TPatternBox(E_SName, G_Kala, this))->SetTarget(&MsKala, QStringLiteral("ShownName"));
    auto* qty = new QHBoxLayout;
    E_Qty = ui::Named(new ui::CurrencyEdit(P_Kala), "E_Qty");
    E_Qty->SetDecimals(-1);
    E_Qty->SetValue(Currency(1));
    E_Qty->installEventFilter(this);
    qty->addWidget(new QLabel(QStringLiteral("تعداد پیش فرض برای ثبت در فاکتور :"), P_Kala));
    qty->addWidget(E_Qty);
    qty->addStretch();
    pv->addLayout(qty);
    auto* pb = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), P_Kala), "B_Choose");
    B_PickerBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_Kala), "B_PickerBack");
    for (QPushButton* b : {B_Choose, B_PickerBack})
        b->setAutoDefault(false);
    pb->addStretch();
    pb->addWidget(B_Choose);
    pb->addWidget(B_PickerBack);
    pv->addLayout(pb);
    P_Kala->resize(480, 420);
    P_Kala->hide();
    // The grid and the quantity box have the filter already; these are the picker's other controls
    // that can hold the focus, and Esc has to be caught in each.
    for (QWidget* w : std::initializer_list<QWidget*>{E_SCode, E_SName, B_Choose, B_PickerBack})
        w->installEventFilter(this);
    connect(B_Choose, &QPushButton::clicked, this, &TFTouchKey::ChooseKala);
    connect(B_PickerBack, &QPushButton::clicked, this, &TFTouchKey::HidePicker);
    connect(G_Kala, &QAbstractItemView::doubleClicked, this, &TFTouchKey::ChooseKala);

    SetRecordCommands<TFTouchKey_NE>(kNewTouchGroup, kEditTouchGroup, kDelTouchGroup, kMsgAskDelete);
    SetRight(CmdNew, touchKeysAllowed, TRefusal::Operation);
    SetRight(CmdEdit, touchKeysAllowed, TRefusal::Operation);
    SetRight(CmdDelete, touchKeysAllowed, TRefusal::Operation);
    WatchTables({QStringLiteral("TouchKeyGroup")});
    OpenList();
    // The cards follow the current group.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ReadKeys(); });
    connect(&MsGroup, &db::DataSet::CurrentChanged, this, [this] { ReadKeys(); });
    // The list was opened before the connections were made, so the keys of its first row have to
    // be read by hand.
    ReadKeys();
    // The goods are read once, as the window opens. If that fails MsKala stays closed, and AddKala
    // answers as it does for an empty goods list.
    TryDatabase(objectName(), {}, [this] { MsKala.Open(); });
    resize(1000, 600);
}

int TFTouchKey::CurrentGroup() const
{
    return MsGroup.Active() && !MsGroup.IsEmpty() ? MsGroup.FieldByName(u"tkg_GID").AsInteger() : 0;
}

// Moves MsKeys as well as returning a number: callers read K_Code, K_Qty and Point_Flag from the
// row it leaves current, and showCards leaves the cursor elsewhere, so this call comes first. When
// the group has no row for key_, the first row is taken and its number, not key_, is returned.
int TFTouchKey::CurrentKey()
{
    if (!MsKeys.Active() || MsKeys.IsEmpty())
        return 0;
    if (!MsKeys.Locate(u"tkk_RID", key_))
        MsKeys.First();
    return MsKeys.FieldByName(u"tkk_RID").AsInteger();
}

// Brings the number into 1 .. 24 before using it as an index: 30 becomes 24 and checks Keys[23], 0
// becomes 1. key_ is set by hand since setChecked does not raise idClicked.
void TFTouchKey::SetCurrentKey(int key)
{
    key_ = qBound(1, key, int(kKeys));
    Keys[key_ - 1]->setChecked(true);
}

// Repaints the cards even when the query fails to open: MsKeys is then closed, and showCards
// blanks and disables the cards instead of leaving another group's goods on them.
void TFTouchKey::ReadKeys()
{
    const int group = CurrentGroup();
    TryDatabase(objectName(), {}, [&] {
        MsKeys.Close();
        MsKeys.ParamByName(u"Group_ID").SetAsInteger(group);
        MsKeys.Open();
    });
    showCards();
}

void TFTouchKey::showCards()
{
    for (int i = 0; i < kKeys; ++i) {
        // An empty key shows nothing; a key's goods its name and quantity.
        QString text;
        // Each card looks up its own row by number, so a gap in the rows leaves one card blank and
        // does not shift the rest.
        if (MsKeys.Active() && MsKeys.Locate(u"tkk_RID", i + 1) && !MsKeys.FieldByName(u"K_Code").IsNull())
            text = MsKeys.FieldByName(u"K_Name1").AsString().trimmed() + QStringLiteral("\nتعداد : ")
                   + MsKeys.FieldByName(u"K_Qty").AsCurrency().ToPlainString();
        Keys[i]->setEnabled(MsKeys.Active() && !MsKeys.IsEmpty());
        Keys[i]->setText(text);
    }
    // key_ outlives a change of group: with card 14 chosen in one group, card 14 is chosen in the
    // next.
    Keys[key_ - 1]->setChecked(true);
}

void TFTouchKey::NewRecord()
{
    // The seventh group is refused before the dialog; the server refuses it too (-2) when
    // another user made the sixth meanwhile.
    RefreshList();
    if (MsGroup.Active() && MsGroup.RecordCount() >= 6) {
        ShowMsg(kMsgSixGroups);
        return;
    }
    TListForm::NewRecord();
}

// A window of 1000 by 600 puts the 480 by 420 picker at 260, 90. One only 400 wide would give -40,
// which is raised to 0 so that the left edge stays in view.
void TFTouchKey::centrePicker()
{
    P_Kala->move(qMax(0, (width() - P_Kala->width()) / 2), qMax(0, (height() - P_Kala->height()) / 2));
}

void TFTouchKey::resizeEvent(QResizeEvent* e)
{
    TListForm::resizeEvent(e);
    centrePicker();
}

void TFTouchKey::AddKala()
{
    // The shortcut belongs to the window and still fires while the picker is up.
    if (P_Kala->isVisible())
        return;
    if (CurrentGroup() == 0) {
        ShowMsg(kMsgNoGroup);
        return;
    }
    if (!MsKala.Active() || MsKala.IsEmpty()) {
        ShowMsg(kMsgNoGoods);
        return;
    }
    // Disabling a direct child disables all inside it, so one level is enough. The picker is
    // itself a direct child and is left out.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != P_Kala)
            w->setEnabled(false);
    P_Kala->setEnabled(true);
    centrePicker();
    P_Kala->show();
    P_Kala->raise();
    E_SName->setFocus();
}

void TFTouchKey::HidePicker()
{
    P_Kala->hide();
    // Enabled before the focus moves, because a disabled widget cannot take it. Only the window's
    // direct children are touched, so the cards keep the enabled state showCards gave them.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
    E_Qty->SetValue(Currency(1));
    E_SCode->clear();
    E_SName->clear();
    Keys[key_ - 1]->setFocus();
}

// Reached from the button, a double click in the grid and Enter in the quantity box, so it checks
// for itself that the picker is up and has goods to choose from.
void TFTouchKey::ChooseKala()
{
    if (!P_Kala->isVisible() || !MsKala.Active() || MsKala.IsEmpty())
        return;
    const int key = CurrentKey();
    if (key == 0)
        return;
    TRecord rec;
    rec.Set(QStringLiteral("Group_ID"), CurrentGroup());
    rec.Set(QStringLiteral("tkk_RID"), key);
    rec.Set(QStringLiteral("K_Code"), MsKala.FieldByName(u"K_Code").AsString());
    rec.Set(QStringLiteral("K_Qty"), E_Qty->TryValue().value_or(Currency(1)).ToString());
    // Refused (the goods on another key of the group): the picker stays.
    if (!RunOperation(kPutTouchKey, rec, objectName()).Ok())
        return;
    ShowMsg(kPutTouchKey.done);
    ReadKeys();
    HidePicker();
}

void TFTouchKey::RemoveKala()
{
    const int key = CurrentKey();
    if (key == 0 || MsKeys.FieldByName(u"K_Code").IsNull())
        return;
    if (!AskYesNo(kMsgAskDelete))
        return;
    TRecord rec;
    rec.Set(QStringLiteral("Group_ID"), CurrentGroup());
    rec.Set(QStringLiteral("tkk_RID"), key);
    // OrNull in kSetTouchKey is there for this record: without a code and with quantity 0 the key
    // is left empty.
    rec.Set(QStringLiteral("K_Code"), QString());
    rec.Set(QStringLiteral("K_Qty"), 0);
    RunOperation(kSetTouchKey, rec, objectName());
    // Read again whether or not the write went through, so after a refusal the cards show what the
    // server holds now.
    ReadKeys();
}

void TFTouchKey::EditQty()
{
    const int key = CurrentKey();
    if (key == 0 || MsKeys.FieldByName(u"K_Code").IsNull())
        return;
    const bool weighed = MsKeys.FieldByName(u"Point_Flag").AsBoolean();
    double qty = MsKeys.FieldByName(u"K_Qty").AsFloat();
    // Two decimals for goods sold by weight, as many as typed otherwise.
    if (!InputQueryFloat(font(), windowTitle(), QStringLiteral("تعداد کالاي کليد براي ثبت در فاکتور :"), qty, weighed ? 2 : -1,
                         0, 2147483647.0, qty))
        return;
    TRecord rec;
    rec.Set(QStringLiteral("Group_ID"), CurrentGroup());
    rec.Set(QStringLiteral("tkk_RID"), key);
    rec.Set(QStringLiteral("K_Code"), MsKeys.FieldByName(u"K_Code").AsString());
    // 'f' writes plain digits with a point: 1.5 becomes 1.50 by weight and 1.5000 otherwise, and
    // 1234567 is not turned into 1.23457e+06 as the default format would.
    rec.Set(QStringLiteral("K_Qty"), QString::number(qty, 'f', weighed ? 2 : 4));
    RunOperation(kSetTouchKey, rec, objectName());
    ReadKeys();
}

bool TFTouchKey::eventFilter(QObject* o, QEvent* e)
{
    // Esc in the picker hides the picker: the window's own Esc (closing it) is not to see it.
    const bool inPicker = P_Kala->isVisible() && o->isWidgetType() && P_Kala->isAncestorOf(static_cast<QWidget*>(o));
    if (inPicker && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // Accepting ShortcutOverride tells Qt that the focused widget wants the key, so no
        // shortcut on Esc fires and the KeyPress follows. The picker is hidden at that second
        // step: hidden at the first, it would no longer be visible when the KeyPress came, and the
        // window would take that Esc as its own.
        e->accept();
        if (e->type() == QEvent::KeyPress)
            HidePicker();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter leads from the goods to the quantity and from there to ChooseKala, with the number
        // selected so that typing replaces it.
        if (o == G_Kala && enter) {
            E_Qty->setFocus();
            E_Qty->selectAll();
            return true;
        }
        if (o == E_Qty && enter) {
            ChooseKala();
            return true;
        }
    }
    return TListForm::eventFilter(o, e);
}

void TFTouchKey::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && P_Kala->isVisible()) {
        HidePicker();
        return;
    }
    TListForm::keyPressEvent(e);
}

void RegisterTouchKeyScreens() { RegisterScreen<TFTouchKey>(QStringLiteral("TFTouchKey")); }
