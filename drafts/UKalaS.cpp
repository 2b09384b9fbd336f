/*
 * Keeps the catalogue of service items and their groups through two list windows, each with its
 * own edit dialog. Writes to the two tables are described by operation constants that tie a stored
 * procedure to its arguments, the message for a result code and the tables it changes; the list
 * windows attach these constants to their commands. The item dialog can also create a group or a
 * unit on the spot, after which it rereads its pick lists and selects the new row. A new item gets
 * its code from PrepareNew, and Load then carries that code over a record that has none.
 */
#include "drafts/UKalaS.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "goods/UGoodsScreens.h"
#include "goods/UUnit.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// These texts and the key lists below are read while the operations further down are being
// initialised. Namespace-scope objects in one source file are initialised from top to bottom, so
// they must stay above the operations.
const QString kGroupCodeKey = QStringLiteral("کد گروه كالاي خدماتي نمي توان تکراري باشد");
const QString kGroupNameKey = QStringLiteral("نام گروه كالاي خدماتي نمي توان تکراري باشد");
const QString kItemNameUsed = QStringLiteral("نام کالا نمي توان تکراري باشد");
const QString kItemUserCodeUsed = QStringLiteral("کد کاربري کالا نمي توان تکراري باشد");
// Used both when Edit_KalaS;1 answers -1 and when the list no longer holds the item at
// confirmation, so the two cases read alike.
const QString kItemGone =
    QStringLiteral("کد کالاي انتخاب شده صحيح نيست\r\n لطفا\" کالاي مورد نظر  را با 2 با کليک بر روي آن انتخاب نماييد");
const QString kItemParentUsed = QStringLiteral("با کد والدي که براي ايجاد کالاي خدماتي استفاده مي شود کارشده است");
const QString kNoCodeLeft =
    QStringLiteral("کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد کالاي خدماتي ايجاد کنيد");

// Pairs a constraint name from the database with the message to show. The name index also gives
// the field at fault; the primary key gives none, because the user has no box in which to change
// the group code.
const QList<TKeyMessage> kGroupKeys = {{"PK_Ks_Group", kGroupCodeKey}, {"IX_Ks_Group", kGroupNameKey, "Ks_GName"}};
const QList<TKeyMessage> kItemKeys = {{"PK_KalaS", QStringLiteral("کد کالا نمي توان تکراري باشد")},
                                      {"IX_KalaS", kItemNameUsed, "Ks_Name"}};

// The item's columns as New_KalaS;1 and Edit_KalaS;1 take them.
QList<TArg> itemArgs()
{
    // Where the procedure's parameter and the record's field are spelled differently, both are
    // given: Ks_CodeUser receives the record's Ks_UserCode. The Const entries ignore the record,
    // so an edit too sends 0 for Ks_PKarmozd and true for Ks_IsActive.
    return {"Ks_Code", "Ks_Name", "Ks_UCode", "Ks_GCode", TArg("Ks_Desc", "Ks_Desc", true), TArg("Ks_PrFO", "Ks_PrFo"),
            TArg("Ks_PrKH", "Ks_PrKh"), Const("Ks_PKarmozd", 0), TArg("Ks_CodeUser", "Ks_UserCode", true), "Ks_Kind",
            Const("Ks_IsActive", true), "Ks_HasTax", "Ks_TaxRate", "Ks_DutyRate"};
}

// The cast is unchecked. It holds because the new and edit commands of TFKalaS, which call it,
// both build their dialog with the factory that creates a TFKalaS_NE.
TFKalaS_NE& item(TEditDialog& d) { return static_cast<TFKalaS_NE&>(d); }

// Rows of KalaS other than `code` whose column, in the comparison form, is `value`.
int othersWith(const char* column, const QString& value, const QString& code)
{
    // The column is put into the text because an identifier cannot be a bound parameter; callers
    // pass literals, while the value and the code are bound. count(*) without grouping returns one
    // row even when nothing matches, so taking the first row is sound.
    const QString sql = QStringLiteral("SELECT count(*) FROM dbo.KalaS WHERE dbo.FarsiFold(%1) = dbo.FarsiFold($1) AND Ks_Code <> $2")
                            .arg(QLatin1String(column));
    return company().Execute(sql, {value, code}).rows.first().first().toInt();
}

QToolButton* sideButton(QWidget* owner, const QString& hint, const char* name)
{
    auto* b = ui::Named(new QToolButton(owner), name);
    b->setText(QStringLiteral("+"));
    b->setToolTip(hint);
    // Keeps the button out of the focus chain, so Enter and Tab go from the pick list straight to
    // the next box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Ks_GCode is passed as null because the dialog asks for a name and nothing else. Result 1 carries
// the success text and the negative results the refusals; -2 also names the field, which
// CreateServiceGroup uses to place the focus.
const TOperation kNewGroupS{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_KalaS_Group;1"),
    .args = {"Ks_GName", Const("Ks_GCode", QVariant())},
    .outcomes = {{1, "گروه كالاي خدماتي شما به درستي ايجاد شد"},
                 {-1, "کد گروه كالاي خدماتي داده شده به برنامه تکراري است"},
                 {-2, "نام گروه كالاي خدماتي تکراري است", "Ks_GName"},
                 {-3, "تعداد گروه هاي شما زياد شده است. کد گروه كالاي خدماتي نمي توان بيش از 10000 باشد"},
                 {-5, "گروه كالاي خدماتي ايجاد نشد"}},
    .failure = QStringLiteral("گروه كالاي خدماتي ايجاد نشد"),
    .errorDetail = true,
    .keys = kGroupKeys,
    .changes = {QStringLiteral("Ks_Group")},
};

// A duplicate name gives the same text whether the procedure reports it as -2 or the index
// IX_Ks_Group stops the write.
const TOperation kEditGroupS{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_KalaS_Group;1"),
    .args = {"Ks_GCode", "Ks_GName"},
    .outcomes = {{-1, kMsgRowGoneMeanwhile}, {-2, kGroupNameKey, "Ks_GName"}},
    .errorDetail = true,
    .keys = kGroupKeys,
    .done = QStringLiteral("انجام تغييرات با موفقيت انجام شد"),
    .locate = QStringLiteral("Ks_GCode"),
    .changes = {QStringLiteral("Ks_Group")},
};

// A group that still has items is refused with one wording for two causes, result -3 and the
// foreign key FK_KalaS_Ks_Group, so the user reads the same reason whichever of them stops the
// deletion.
const TOperation kDelGroupS{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_KalaS_Group;1"),
    .args = {"Ks_GCode"},
    .outcomes = {{-1, kMsgRowGoneMeanwhile},
                 {-3, "گروه كالاي خدماتي را كه شما مايل به حذف آن هستيد داراي كالا ميباشد\r\nشما نمي توانيد اين گروه را حذف نماييد"}},
    .errorDetail = true,
    .keys = {{"FK_KalaS_Ks_Group",
              QStringLiteral("گروه كالاي خدماتي را كه شما مايل به حذف آن هستيد داراي كالا ميباشد\r\nشما نمي توانيد اين گروه را حذف نماييد")}},
    .done = QStringLiteral("حذف گروه كالاي خدماتي با موفقيت انجام شد"),
    .changes = {QStringLiteral("Ks_Group")},
};

// Besides KalaS, Accounting_Code is announced as changed, here and in the edit and delete
// operations. A name left out of this list would leave windows watching that table unaware of the
// change.
const TOperation kNewKalaS{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_KalaS;1"),
    .args = itemArgs(),
    .outcomes = {{-1, "خطا در ساخت کالاي جديد"},
                 {-2, "نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد", "Ks_Name"},
                 {-3, "کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد"},
                 {-4, "کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد", "Ks_UserCode"},
                 {-8, kItemParentUsed}},
    .failure = QStringLiteral("خطا در ساخت کالاي جديد"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .keys = kItemKeys,
    .locate = QStringLiteral("Ks_Code"),
    .changes = {QStringLiteral("KalaS"), QStringLiteral("Accounting_Code")},
};

// Sends the same arguments as the creation, with Ks_Code telling which item is meant. The
// duplicate-code result -3 has no entry here, as the code box is read-only and an edit cannot
// choose another code.
const TOperation kEditKalaS{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_KalaS;1"),
    .args = itemArgs(),
    .outcomes = {{-1, kItemGone}, {-2, kItemNameUsed, "Ks_Name"}, {-4, kItemUserCodeUsed, "Ks_UserCode"}, {-8, kItemParentUsed}},
    .error = kMsgChangeFailed,
    .errorDetail = true,
    .keys = kItemKeys,
    .done = QStringLiteral("اصلاح شما انجام شد"),
    .locate = QStringLiteral("Ks_Code"),
    .changes = {QStringLiteral("KalaS"), QStringLiteral("Accounting_Code")},
};

// The refusals tell three cases apart: activity on the item's account (-1), a remaining balance of
// the item (-2) and activity of the item itself (-3).
const TOperation kDelKalaS{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_KalaS;1"),
    .args = {"Ks_Code"},
    .outcomes = {{-1, "حساب اين كالا داراي كاركرد است"},
                 {-2, "کالاي مورد نظر داراي مانده كاركرد است"},
                 {-3, "کالاي مورد نظر داراي کارکرد است"},
                 {-5, kMsgDeleteFailed}},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .done = QStringLiteral("کالاي مورد نظر به درستي حذف شد"),
    .changes = {QStringLiteral("KalaS"), QStringLiteral("Accounting_Code")},
};

// ---- groups

TFGroupS_NE::TFGroupS_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FGroupS_NE"));
    setWindowTitle(QStringLiteral("ايجاد گروه كالاي خدماتي"));
    SetTitles(QStringLiteral("ايجاد گروه كالاي خدماتي"), QStringLiteral("اصلاح گروه كالاي خدماتي"));
    E_Name = Row(QStringLiteral("نام گروه :"), QStringLiteral("Ks_GName"), ui::Named(new QLineEdit(this), "E_Name"),
                 TFieldKind::Text);
    E_Name->setMaxLength(60);
    E_Name->setMinimumWidth(300);
    Require(E_Name, QStringLiteral("نام گروه كالاي خدماتي را وارد کنيد؟"));
    SetFirstBox(E_Name);
}

bool CreateServiceGroup(QWidget* owner)
{
    // Dialog and record both outlive a single attempt, so after a refusal the dialog opens again
    // on the record as the user filled it. The function returns true when the group was created,
    // and false on cancel or when the result is marked lost.
    TFGroupS_NE dlg(owner);
    for (TRecord rec;;) {
        if (!dlg.Edit(rec))
            return false;
        const TOpResult r = RunOperation(kNewGroupS, rec, QStringLiteral("TFGroupS"));
        if (r.Ok())
            return true;
        if (r.lost)
            return false;
        // The outcome or the violated key may name a field; when neither does, the focus goes to
        // the name, the one box this dialog has.
        dlg.FocusField(r.field.isEmpty() ? QStringLiteral("Ks_GName") : r.field);
    }
}

TFGroupS::TFGroupS(QWidget* owner) : TListForm(owner)
{
    // Blocks input to the application's other windows while the groups are open. Qt applies a
    // modality change when a window is shown, so it has to be set before that.
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FGroupS"));
    setWindowTitle(QStringLiteral("تعريف گروه كالاي خدماتي"));
    PageControl->tabBar()->hide();
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح   F4"));
    B_Delete->setText(QStringLiteral("حذف   F3"));
    B_Back->setText(QStringLiteral("بازگشت  Esc"));
    B_Export = AddGoodsExportButton(*this, QStringLiteral("لیست گروه کالاهای خدماتی "));
    MsGroupS.SetConnection(&company());
    MsGroupS.SetSQL(QStringLiteral("SELECT Ks_GCode, Ks_GName FROM dbo.Ks_Group ORDER BY Ks_GCode"));
    SetListDataSet(&MsGroupS, QStringLiteral("Ks_GCode"));
    SetSearchField(QStringLiteral("Ks_GName"), QStringLiteral(" نام گروه "));
    // The same limit as the name box in TFGroupS_NE; a longer search text could not match a name
    // entered there.
    E_Search->setMaxLength(60);
    Grid->SetColumns({{QStringLiteral("Ks_GName"), QStringLiteral("نام گروه"), 260, true, true},
                      {QStringLiteral("Ks_GCode"), QStringLiteral("كد گروه"), 80, true, true}});
    ApplyDefaultGridStyle(this);
    OpenList();
    // An operation that lists Ks_Group among its changes concerns this list, including a group
    // created from inside the item dialog.
    WatchTables({QStringLiteral("Ks_Group")});
    SetRecordCommands<TFGroupS_NE>(kNewGroupS, kEditGroupS, kDelGroupS,
                                   QStringLiteral("آيا مطمئن هستيد که مايليد بطور دائم موارد منتخب را حذف نماييد؟"));
    SetRights(UserAccess.F_GroupS);
}

TFGroupS::~TFGroupS() = default;

// ---- the item dialog

TFKalaS_NE::TFKalaS_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FKalaS_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح كالاي خدماتي"));
    SetTitles(QStringLiteral("ايجاد و اصلاح كالاي خدماتي"), QStringLiteral("ايجاد و اصلاح كالاي خدماتي"));
    B_Ok->setText(QStringLiteral("تاييد    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Esc"));

    // The group with its code beside it and the new-group button.
    auto* groupRow = new QWidget(this);
    auto* gl = new QHBoxLayout(groupRow);
    gl->setContentsMargins(0, 0, 0, 0);
    L_Group = ui::Named(new ui::LookupBox(groupRow), "L_Group");
    L_Group->setMinimumWidth(220);
    B_NewGroup = sideButton(groupRow, QStringLiteral("ايجاد گروه جديد"), "B_NewGroup");
    L_GroupCode = ui::Named(new QLabel(groupRow), "L_GroupCode");
    L_GroupCode->setMinimumWidth(50);
    gl->addWidget(L_Group, 1);
    gl->addWidget(B_NewGroup);
    gl->addWidget(new QLabel(QStringLiteral("كد گروه :"), groupRow));
    gl->addWidget(L_GroupCode);
    AddRow(QStringLiteral("گروه کالا :"), groupRow);
    // AddRow merely places the composite row on the form. This call ties the pick list to its
    // record field, which Row does by itself for the plain boxes; without it Load and Store would
    // pass the group by.
    Fields.Add(QStringLiteral("Ks_GCode"), L_Group, TFieldKind::Choice);

    E_Code = Row(QStringLiteral("کد کالا :"), QStringLiteral("Ks_Code"), ui::Named(new ui::LatinEdit(this), "E_Code"),
                 TFieldKind::Latin);
    // The code comes from PrepareNew or from the stored record, not from typing, and the box is
    // skipped when moving through the form.
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_UserCode = Row(QStringLiteral("كد كاربر :"), QStringLiteral("Ks_UserCode"),
                     ui::Named(new ui::LatinEdit(this), "E_UserCode"), TFieldKind::Latin);
    E_UserCode->setMaxLength(6);  // the proposed code is six digits

    auto* unitRow = new QWidget(this);
    auto* ul = new QHBoxLayout(unitRow);
    ul->setContentsMargins(0, 0, 0, 0);
    L_Unit = ui::Named(new ui::LookupBox(unitRow), "L_Unit");
    B_NewUnit = sideButton(unitRow, QStringLiteral("ايجاد واحد جديد"), "B_NewUnit");
    ul->addWidget(L_Unit, 1);
    ul->addWidget(B_NewUnit);
    AddRow(QStringLiteral("واحد کالا :"), unitRow);
    Fields.Add(QStringLiteral("Ks_UCode"), L_Unit, TFieldKind::Choice);

    E_Name = Row(QStringLiteral("نام کالا :"), QStringLiteral("Ks_Name"), ui::Named(new QLineEdit(this), "E_Name"),
                 TFieldKind::Text);
    E_Name->setMaxLength(52);
    E_Desc = Row(QStringLiteral("شرح کالا :"), QStringLiteral("Ks_Desc"), ui::Named(new QLineEdit(this), "E_Desc"),
                 TFieldKind::Text);
    E_Desc->setMaxLength(52);
    Ch_Tax = WideRow(QStringLiteral("Ks_HasTax"), ui::Named(new QCheckBox(QStringLiteral("تعريف درصد ماليات و عوارض"), this), "Ch_Tax"),
                     TFieldKind::Boolean);
    // Rates are whole percents from 0 to 100, so 9 can be entered and 9.5 cannot.
    const auto percent = [this](const char* name) {
        auto* s = ui::Named(new QSpinBox(this), name);
        s->setRange(0, 100);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return s;
    };
    E_TaxRate = Row(QStringLiteral("درصد ماليات  بر ارزش افزوده :"), QStringLiteral("Ks_TaxRate"), percent("E_TaxRate"),
                    TFieldKind::Integer);
    E_DutyRate = Row(QStringLiteral("درصد عوارض :"), QStringLiteral("Ks_DutyRate"), percent("E_DutyRate"), TFieldKind::Integer);
    // The labels are looked up so that taxTicked can grey them together with their boxes. The
    // lookup or the cast can give null, which taxTicked allows for.
    taxLabel_ = qobject_cast<QLabel*>(Form()->labelForField(E_TaxRate));
    dutyLabel_ = qobject_cast<QLabel*>(Form()->labelForField(E_DutyRate));
    Rg_Kind = WideRow(QStringLiteral("Ks_Kind"),
                      ui::Named(new ui::RadioGroup(QStringLiteral("  نوع كالا  "),
                                                   {QStringLiteral("&خريد خدمات"), QStringLiteral("&فروش خدمات"), QStringLiteral("&هردو")},
                                                   this, Qt::Horizontal),
                                "Rg_Kind"),
                      TFieldKind::Choice);
    // The stored kind follows the order of the buttons: 0 is purchase, 1 is sale and 2 is both.
    // kindChosen compares against these texts, so the order and the values must change together.
    Rg_Kind->SetValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // A new item starts as both, which leaves both price boxes open. The Changed signal is not
    // connected yet, so kindChosen does not run here.
    Rg_Kind->SetItemIndex(2);
    const auto price = [this](const char* name) {
        auto* c = ui::Named(new ui::CurrencyEdit(this), name);
        c->SetDecimals(0);
        c->SetSuffix(QStringLiteral(" ريال"));
        return c;
    };
    E_PrFo = Row(QStringLiteral("بهاي فروش كالا :"), QStringLiteral("Ks_PrFo"), price("E_PrFo"), TFieldKind::Money);
    E_PrKh = Row(QStringLiteral("بهاي خريــد كالا :"), QStringLiteral("Ks_PrKh"), price("E_PrKh"), TFieldKind::Money);
    E_PrFo->SetValue(Currency());
    E_PrKh->SetValue(Currency());

    // The order Enter and Tab move through.
    setTabOrder(L_Group, E_UserCode);
    setTabOrder(E_UserCode, L_Unit);
    setTabOrder(L_Unit, E_Name);
    setTabOrder(E_Name, E_Desc);
    setTabOrder(E_Desc, Ch_Tax);
    setTabOrder(Ch_Tax, E_TaxRate);
    setTabOrder(E_TaxRate, E_DutyRate);
    setTabOrder(E_DutyRate, E_PrFo);
    setTabOrder(E_PrFo, E_PrKh);
    // The chain ends on the OK button, where keyPressEvent stops moving the focus and hands Enter
    // to the base dialog.
    setTabOrder(E_PrKh, B_Ok);

    connect(Ch_Tax, &QCheckBox::toggled, this, &TFKalaS_NE::taxTicked);
    connect(Rg_Kind, &ui::RadioGroup::Changed, this, &TFKalaS_NE::kindChosen);
    // The code label follows two signals: the user's choice, and the combo box's index change,
    // which Qt also emits when code moves the selection, as newGroup does.
    connect(L_Group, &ui::LookupBox::Chosen, this, [this] { L_GroupCode->setText(L_Group->KeyValue().toString()); });
    connect(L_Group, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { L_GroupCode->setText(L_Group->KeyValue().toString()); });
    connect(B_NewGroup, &QToolButton::clicked, this, &TFKalaS_NE::newGroup);
    connect(B_NewUnit, &QToolButton::clicked, this, &TFKalaS_NE::newUnit);
    // Cancel leaves at once; Esc asks while a name is typed.
    disconnect(B_Cancel, &QPushButton::clicked, this, nullptr);
    // The disconnect above removes all of this dialog's own slots from the button's click, those
    // of the base class included. Without it they would run alongside reject.
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    AskOnLeave(E_Name);

    // The queries are only set up here; OpenLists opens them, so it must run before the dialog is
    // used.
    groups_.SetConnection(&company());
    groups_.SetSQL(QStringLiteral("SELECT Ks_GCode, Ks_GName FROM dbo.Ks_Group ORDER BY Ks_GName"));
    units_.SetConnection(&company());
    units_.SetSQL(QStringLiteral("SELECT U_Code1, Name FROM dbo.Unit1 ORDER BY U_Code1"));
    // toggled fires on a change and the box starts unticked, so the rates are greyed once by hand.
    taxTicked();
}

void TFKalaS_NE::OpenLists()
{
    // The first call opens the queries and later calls reread them, so this can be called again
    // after a group or unit has been added.
    groups_.Active() ? groups_.Refresh() : groups_.Open();
    units_.Active() ? units_.Refresh() : units_.Open();
    // The list source is attached once, after its query is open. Later calls just reload the boxes
    // from the refreshed rows.
    if (!L_Group->ListSource()) {
        L_Group->SetListSource(&groups_, QStringLiteral("Ks_GCode"), QStringLiteral("Ks_GName"),
                               {{QStringLiteral("Ks_GName"), QStringLiteral("نام گروه")},
                                {QStringLiteral("Ks_GCode"), QStringLiteral("كد گروه")}});
        L_Unit->SetListSource(&units_, QStringLiteral("U_Code1"), QStringLiteral("Name"),
                              {{QStringLiteral("Name"), QStringLiteral("نام واحد")}, {QStringLiteral("U_Code1"), QStringLiteral("کد")}});
    } else {
        L_Group->Reload();
        L_Unit->Reload();
    }
}

void TFKalaS_NE::PrepareNew()
{
    OpenLists();
    const QString code = company().ExecScalar(QStringLiteral("SELECT dbo.Last_KalaS_Code(NULL)")).toString();
    // Six zeros are the server function's sign that no code is left, not a usable code.
    if (code == QStringLiteral("000000")) {
        ShowMsg(kNoCodeLeft);
        // The empty code marks this state for the other methods: showEvent leaves the focus where
        // it is, and Validate refuses to save because the length is not 6.
        E_Code->clear();
        // The zero timer runs once control is back in the event loop. Naming B_Cancel as its
        // context drops the call if the button is destroyed first.
        QTimer::singleShot(0, B_Cancel, [this] { B_Cancel->setFocus(); });
        SetFirstBox(B_Cancel);
        return;
    }
    E_Code->setText(code);
    // The proposed code also serves as the first user code, which the user may overwrite.
    E_UserCode->setText(code);
}

void TFKalaS_NE::Load(const TRecord& r)
{
    // The kind first (it resets the prices), then the stored prices.
    TRecord rec = r;
    // An item without a kind is treated as both, the same default the list's SELECT applies.
    if (rec.Text(u"Ks_Kind").isEmpty())
        rec.Set(QStringLiteral("Ks_Kind"), QStringLiteral("2"));
    // Without the tax switch the rates are shown as 0 whatever is stored: a row with the switch
    // off and a rate of 9 loads as 0.
    if (!rec.Value(u"Ks_HasTax").toBool()) {
        rec.Set(QStringLiteral("Ks_TaxRate"), 0);
        rec.Set(QStringLiteral("Ks_DutyRate"), 0);
    }
    // Filling the boxes from a record without codes would wipe the proposal, so both texts are set
    // aside first. With 000123 proposed and an empty record, 000123 is put back in both boxes.
    // After a refused attempt the record does hold Ks_Code, because Store put it there, and the
    // record's own values stand.
    const QString code = E_Code->text(), user = E_UserCode->text();
    Fields.Load(rec);
    if (!rec.Has(u"Ks_Code")) {  // a new item keeps the proposed code
        E_Code->setText(code);
        E_UserCode->setText(user);
    }
    // Called outright because the kind may equal the one already chosen, in which case no change
    // need be signalled. It zeroes both prices, so the stored prices have to be set after it.
    kindChosen();
    // A record without prices, as for a new item, keeps the zeros that kindChosen has just set.
    if (rec.Has(u"Ks_PrFo")) {
        E_PrFo->SetValue(db::ValueConv::AsCurrency(rec.Value(u"Ks_PrFo")));
        E_PrKh->SetValue(db::ValueConv::AsCurrency(rec.Value(u"Ks_PrKh")));
    }
    // Called for the same reason as kindChosen: ticking a box that is already ticked emits
    // nothing.
    taxTicked();
    L_GroupCode->setText(L_Group->KeyValue().toString());
}

void TFKalaS_NE::Store(TRecord& r) const
{
    Fields.Store(r);
    // Load tells a first attempt from a repeated one by the presence of this field.
    r.Set(QStringLiteral("Ks_Code"), E_Code->text());
    // Rates typed before the box was unticked are dropped: 6 and 3 with the box clear are stored
    // as 0 and 0.
    if (!Ch_Tax->isChecked()) {
        r.Set(QStringLiteral("Ks_TaxRate"), 0);
        r.Set(QStringLiteral("Ks_DutyRate"), 0);
    }
}

void TFKalaS_NE::kindChosen()
{
    // Both prices are cleared whenever the kind changes, so a price typed for sale does not remain
    // after a switch to purchase. The user enters the price again after choosing the kind.
    E_PrFo->SetValue(Currency());
    E_PrKh->SetValue(Currency());
    const QString kind = Rg_Kind->Value().toString();
    // Kind 0, purchase, closes the sale price and kind 1, sale, closes the purchase price; kind 2
    // leaves both open.
    E_PrFo->setEnabled(kind != QStringLiteral("0"));
    E_PrKh->setEnabled(kind != QStringLiteral("1"));
}

void TFKalaS_NE::taxTicked()
{
    const bool on = Ch_Tax->isChecked();
    // The casts give the braced list one element type, which the loop needs in order to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(E_TaxRate), static_cast<QWidget*>(E_DutyRate),
                       static_cast<QWidget*>(taxLabel_), static_cast<QWidget*>(dutyLabel_)})
        if (w)
            w->setEnabled(on);
}

void TFKalaS_NE::newGroup()
{
    // Creating a group has its own right, checked here because a user who may edit items need not
    // be allowed to create groups.
    if (!UserAccess.F_GroupS.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!CreateServiceGroup(this))
        return;
    // The group just made is the one with the highest number.
    TryDatabase(QStringLiteral("TFKalaS_NE"), kMsgInsertFailed, [this] {
        // The rows must be reread before the key is set, since the list loaded earlier does not
        // contain the new group.
        OpenLists();
        L_Group->SetKeyValue(company().ExecScalar(QStringLiteral("SELECT max(Ks_GCode) FROM dbo.Ks_Group")));
    });
    L_Group->setFocus();
    // The list is opened with the new group selected, so the user can see the choice and still
    // change it.
    L_Group->DropDown();
}

void TFKalaS_NE::newUnit()
{
    if (!UserAccess.F_Unit.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TRecord rec;
    TFUnit_NE dlg(this);
    for (;;) {
        // The record is rebuilt for every attempt with PointFlag alone in it. It is declared
        // outside the loop because the name entered is needed afterwards to find the unit.
        rec = TRecord{{QStringLiteral("PointFlag"), false}};
        if (!dlg.Edit(rec))
            return;
        const TOpResult r = RunOperation(kNewUnit, rec, QStringLiteral("TFKalaS_NE"));
        if (r.Ok())
            break;
        if (r.lost)
            return;
    }
    TryDatabase(QStringLiteral("TFKalaS_NE"), kMsgInsertFailed, [this, &rec] {
        OpenLists();
        // The new unit is found by its trimmed name rather than by the highest code. If no row
        // matches, value(0) yields an empty variant where first() on an empty list would be
        // invalid.
        L_Unit->SetKeyValue(company().Execute(QStringLiteral("SELECT U_Code1 FROM dbo.Unit1 WHERE Name = $1"),
                                              {rec.Text(u"Name").trimmed()})
                                .rows.value(0).value(0));
    });
    L_Unit->setFocus();
    L_Unit->DropDown();
}

bool TFKalaS_NE::Validate()
{
    // Checks run one at a time and stop at the first failure, which moves the focus to the box
    // concerned; the pick lists are also opened.
    if (!L_Group->HasChoice()) {
        Refuse(L_Group, QStringLiteral("گروه کالاي خدماتي را انتخاب نماييد"));
        L_Group->DropDown();
        return false;
    }
    // This also catches the empty code left by PrepareNew when none is available. The focus goes
    // to the name because the code box does not accept it.
    if (E_Code->text().length() != 6)
        return Refuse(E_Name, QStringLiteral("براي صحت عملکرد برنامه بايد طول کد کالا 6 کاراکتر در نظر گرفته شود"));
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام کالا را وارد نماييد"));
    if (!L_Unit->HasChoice()) {
        Refuse(L_Unit, QStringLiteral("واحد کالا را انتخاب نماييد"));
        L_Unit->DropDown();
        return false;
    }
    // One rate above zero is enough: 9 and 0 pass, 0 and 0 are refused while the box is ticked.
    if (Ch_Tax->isChecked() && E_TaxRate->value() == 0 && E_DutyRate->value() == 0)
        return Refuse(E_TaxRate, QStringLiteral("شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا "
                                                "عوارض بر روي كالا را وارد كنيد."));
    // A text that gives no amount is refused like a negative one, while zero is accepted. That
    // lets a price pass when kindChosen has zeroed and disabled its box.
    const auto below = [](ui::CurrencyEdit* c) {
        const std::optional<Currency> v = c->TryValue();
        return !v || *v < Currency();
    };
    if (below(E_PrKh))
        return Refuse(E_PrKh, QStringLiteral("بهاي خريد كالا نمي توان كوچكتر از صفر باشد"));
    if (below(E_PrFo))
        return Refuse(E_PrFo, QStringLiteral("بهاي فروش كالا نمي توان كوچكتر از صفر باشد"));
    return true;
}

void TFKalaS_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    if (E_Code->text().isEmpty())
        return;  // no code left: the focus stays on cancel
    // Without a group, as for a new item, the work starts at the group list, opened at once;
    // otherwise it starts at the user code. Both steps wait for the event loop, so that the
    // window's own showing is finished before focus moves or a list drops down.
    if (L_Group->isEnabled() && !L_Group->HasChoice()) {
        QTimer::singleShot(0, L_Group, [this] {
            L_Group->setFocus();
            L_Group->DropDown();
        });
    } else {
        QTimer::singleShot(0, E_UserCode, [this] {
            E_UserCode->setFocus();
            // Puts the cursor after the last character without selecting, so typing adds to the
            // code instead of replacing it.
            E_UserCode->end(false);
        });
    }
}

void TFKalaS_NE::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on through the boxes.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && focusWidget() != B_Ok && focusWidget() != B_Cancel) {
        // Returning here keeps Enter from reaching the dialog, where Qt would take it as a press
        // of the default button. On OK and Cancel, or with a modifier held, the key goes to the
        // base class.
        focusNextChild();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// ---- items

TFKalaS::TFKalaS(QWidget* owner) : TListForm(owner)
{
    setObjectName(QStringLiteral("FKalaS"));
    setWindowTitle(QStringLiteral("مديريت کالا هاي خدماتي"));
    PageControl->tabBar()->hide();
    B_New->setText(QStringLiteral("F2    جديد    "));
    B_Edit->setText(QStringLiteral("F4    اصلاح"));
    B_Delete->setText(QStringLiteral("F3    حذف"));
    B_Back->setText(QStringLiteral("Esc    بازگشت"));
    B_Export = AddGoodsExportButton(*this, QStringLiteral("ليست کالاهاي خدماتي"));
    MsKalaS.SetConnection(&company());
    // A null or empty kind is read as '2' and a null tax switch as false, so the dialog gets
    // definite values. The joins are inner ones: an item whose unit or group row is missing does
    // not appear in the list.
    MsKalaS.SetSQL(QStringLiteral(
        "SELECT k.Ks_Code, k.Ks_Name, k.Ks_UCode, k.Ks_GCode, u.Name, g.Ks_GName, k.Ks_Desc, k.Ks_PrFo, k.Ks_PrKh, "
        "k.Ks_UserCode, k.Ks_PKarmozd, coalesce(nullif(k.Ks_Kind, ''), '2') AS Ks_Kind, k.Ks_DutyRate, k.Ks_TaxRate, "
        "coalesce(k.Ks_HasTax, false) AS Ks_HasTax "
        "FROM dbo.KalaS k JOIN dbo.Unit1 u ON u.U_Code1 = k.Ks_UCode JOIN dbo.Ks_Group g ON g.Ks_GCode = k.Ks_GCode "
        "ORDER BY k.Ks_Code"));
    SetListDataSet(&MsKalaS, QStringLiteral("Ks_Code"));
    SetSearchField(QStringLiteral("Ks_Name"), QStringLiteral("جستجوي کالا :"));
    E_Search->setMaxLength(52);
    Grid->SetColumns({{QStringLiteral("Ks_PrKh"), QStringLiteral("مبلغ خريد"), 110, false, true},
                      {QStringLiteral("Ks_PrFo"), QStringLiteral("مبلغ فروش"), 110, false, true},
                      {QStringLiteral("Ks_GName"), QStringLiteral("نام گروه"), 160, true, true},
                      {QStringLiteral("Ks_Code"), QStringLiteral("كد كالا"), 80, true, true},
                      {QStringLiteral("Ks_Desc"), QStringLiteral("شرح كالا"), 200, true, true},
                      {QStringLiteral("Ks_Name"), QStringLiteral("نام كالا"), 220, true, true},
                      {QStringLiteral("Ks_UserCode"), QStringLiteral("كد كاربر"), 70, true, true}});
    ApplyDefaultGridStyle(this);
    OpenList();
    // Group and unit are watched as well because the SELECT takes names from both tables.
    WatchTables({QStringLiteral("KalaS"), QStringLiteral("Ks_Group"), QStringLiteral("Unit1")});

    const auto dialog = [](QWidget* o) -> TEditDialog* {
        auto* d = new TFKalaS_NE(o);
        // Up to 800 the installation's form width is used as it is; above that 100 is taken off.
        // So 800 gives 800 and 1024 gives 924, while a width of zero or less leaves the dialog at
        // its natural size.
        const int w = Installation().StdFormWidth <= 800 ? Installation().StdFormWidth : Installation().StdFormWidth - 100;
        if (w > 0) {
            d->resize(w, d->sizeHint().height());
            d->setMinimumWidth(w);
        }
        return d;
    };
    // A new item needs PrepareNew for its code, which opens the pick lists on the way. The edit
    // command below calls OpenLists alone, so no fresh code is drawn for an existing item.
    SetCommand(CmdNew, {.op = &kNewKalaS, .dialog = dialog,
                        .prepare = [](TRecord&, TEditDialog& d) { item(d).PrepareNew(); },
                        .after = [this] { Grid->setFocus(); }});
    SetCommand(CmdEdit, {.op = &kEditKalaS, .dialog = dialog,
                         .prepare = [](TRecord&, TEditDialog& d) { item(d).OpenLists(); },
                         // Another item's name or user code refuses the change (the dialog's changes go).
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             const QString code = rec.Text(u"Ks_Code");
                             // Trimmed before comparing, so that stray blanks do not hide a
                             // duplicate and a code made of blanks counts as empty.
                             const QString user = rec.Text(u"Ks_UserCode").trimmed();
                             // The item's own row is excluded by its code, so saving it under an
                             // unchanged name passes. The procedure's -2 and the index IX_KalaS
                             // still cover a name taken between this check and the write.
                             if (othersWith("Ks_Name", rec.Text(u"Ks_Name").trimmed(), code) > 0) {
                                 ShowMsg(kItemNameUsed);
                                 return TAfterDialog::Stop;
                             }
                             // An empty user code is not compared, so several items may go without
                             // one as far as this check is concerned.
                             if (!user.isEmpty() && othersWith("Ks_UserCode", user, code) > 0) {
                                 ShowMsg(kItemUserCodeUsed);
                                 return TAfterDialog::Stop;
                             }
                             // Besides testing that the item is still in the list, a successful
                             // Locate makes it the current row before the change is written.
                             if (!MsKalaS.Locate(u"Ks_Code", code)) {
                                 ShowMsg(kItemGone);
                                 Grid->setFocus();
                                 return TAfterDialog::Stop;
                             }
                             return TAfterDialog::Go;
                         }});
    // After a deletion the list stands on its last item; a refused one stays on the item.
    const auto deleting = std::make_shared<QString>();
    SetCommand(CmdDelete, {.op = &kDelKalaS,
                           .confirm = QStringLiteral("آيا مطمئن هستيد که مايليد کالاي انتخاب شده بطور دائم حذف شود"),
                           .guard = [deleting](const TRecord& rec) {
                               *deleting = rec.Text(u"Ks_Code");
                               // The guard refuses nothing; it serves to note the code before the
                               // row can disappear. The string is shared through a pointer because
                               // the two lambdas would otherwise hold separate copies.
                               return true;
                           },
                           .after = [this, deleting] {
                               // Failing to find the noted code means the item is gone, so the
                               // list moves to its last row. When the deletion was refused, the
                               // same Locate has already put the list back on the item.
                               if (!deleting->isEmpty() && MsKalaS.Active() && !MsKalaS.Locate(u"Ks_Code", *deleting))
                                   MsKalaS.Last();
                               // Cleared so that a later call without a newly noted code does
                               // nothing.
                               deleting->clear();
                           }});
    SetRights(UserAccess.F_KalaS);
}

TFKalaS::~TFKalaS() = default;

void RegisterServiceItemScreens()
{
    // The two lists can be opened by these names. The edit dialogs are not registered, since they
    // are created directly by the code that needs them.
    RegisterScreen<TFGroupS>(QStringLiteral("TFGroupS"));
    RegisterScreen<TFKalaS>(QStringLiteral("TFKalaS"));
}
