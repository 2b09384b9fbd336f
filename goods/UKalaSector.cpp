/*
 * Maintains the component goods of one master goods item: each link in dbo.KalaSector joins a
 * master code to a component code with a conversion rate. TFKalaSector lists the links and starts
 * the work; TFKalaSector_NE is the entry dialog it uses for a new component, an existing one and a
 * change of rate. The list screen checks the right, prepares the dialog, takes back a TRecord and
 * runs the database operation, then reloads the list. MasterKalaCode and MasterU_Code have to be
 * set before FormShow, since the unit name, the list and the dialogs are built from them.
 */
#include "goods/UKalaSector.h"
#include "core/URecord.h"

#include "core/UGoodsTreePeer.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "goods/UGoodsItemOpen.h"
#include "core/UMessages.h"
#include "core/UOperationChain.h"
#include "core/USession.h"
#include "core/UVisibilityGrant.h"
#include "goods/UGoods.h"
#include "goods/UKala_NE.h"
#include "platform/db/Connection.h"
#include "platform/db/Quantity.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/GridCells.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FKalaSector");

} // namespace

// The procedure answers with a status: 1 is success and the negative codes are refusals with their
// own texts. NewComponent takes the text of the -3 entry by its position, outcomes[2], so entries
// must not be inserted before it or reordered without changing that use too.
const TOperation kAssignKalaSector{
    .procedure = QStringLiteral("AssignKalaSector;1"),
    .args = {"MasterCode", "SectorCode", "SectorRate", "ChangeKind", "MasterACode", "SectorACode", "MasterRate"},
    .outcomes = {{1, kMsgSectorAssigned},
                 {-2, kMsgSectorTwice},
                 {-3, "کالاي اصلي شما در سيستم تعريف نشده است"},
                 {-4, "کالاي جزء مورد نظر در سيستم تعريف نشده است"},
                 {-5, "خطا در ذخيره داده ي جديد در پايگاه"}},
    .failure = QStringLiteral("خطا در ذخيره داده ي جديد در پايگاه"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Has no status texts of its own; RemoveLink shows the success message after the list has been
// reloaded.
const TOperation kRemoveAssignSector{
    .procedure = QStringLiteral("RemoveAssignSector;1"),
    .args = {"MasterCode", "SectorCode"},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

// The rate of this master's link only: the same component under another master keeps its
// own rate.
const TOperation kChangeSectorRate{
    .statement = QStringLiteral(
        "UPDATE dbo.KalaSector SET SectorRate = :SectorRate WHERE MasterCode = :MasterCode AND SectorCode = :SectorCode"),
    .args = {"SectorRate", "MasterCode", "SectorCode"},
    .error = kMsgChangeFailed,
    .errorDetail = true,
};

// ----------------------------------------------------------------------------------------

TFKalaSector_NE::TFKalaSector_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FKalaSector_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح کالاي جرء"));
    auto* root = new QVBoxLayout(this);
    L_Title = ui::Named(new QLabel(this), "L_Title");
    QFont strong = L_Title->font();
    strong.setBold(true);
    L_Title->setFont(strong);
    root->addWidget(L_Title);
    auto* g = new QGridLayout;
    int r = 0;
    LookupUnit1 = ui::Named(new ui::LookupBox(this), "LookupUnit1");
    B_NewUnit = ui::Named(new QPushButton(QStringLiteral("ايجاد واحد جديد F2"), this), "B_NewUnit");
    // Keeps Enter in one of the boxes from pressing this button, which Qt would otherwise allow
    // for a push button in a dialog.
    B_NewUnit->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("واحد :"), this), r, 0);
    g->addWidget(LookupUnit1, r, 1);
    g->addWidget(B_NewUnit, r++, 2);
    Cx_Nerkh = ui::Named(new ui::CurrencyEdit(this), "Cx_Nerkh");
    Cx_Nerkh->SetDecimals(3);
    g->addWidget(new QLabel(QStringLiteral("نرخ تبديل :"), this), r, 0);
    g->addWidget(Cx_Nerkh, r++, 1);
    Cx_Name = ui::Named(new QLineEdit(this), "Cx_Name");
    Cx_Name->setMaxLength(100);
    g->addWidget(new QLabel(QStringLiteral("نام کالاي جزء :"), this), r, 0);
    g->addWidget(Cx_Name, r++, 1, 1, 2);
    Cx_Khardi = ui::Named(new ui::CurrencyEdit(this), "Cx_Khardi");
    g->addWidget(new QLabel(QStringLiteral("قيمت خــــريد :"), this), r, 0);
    g->addWidget(Cx_Khardi, r++, 1);
    Cx_Forosh = ui::Named(new ui::CurrencyEdit(this), "Cx_Forosh");
    g->addWidget(new QLabel(QStringLiteral("قيمت فــروش :"), this), r, 0);
    g->addWidget(Cx_Forosh, r++, 1);
    E_UserCode = ui::Named(new ui::LatinEdit(this, 30), "E_UserCode");
    g->addWidget(new QLabel(QStringLiteral("کد کاربر :"), this), r, 0);
    g->addWidget(E_UserCode, r++, 1);
    E_FaniCode = ui::Named(new ui::LatinEdit(this, 30), "E_FaniCode");
    g->addWidget(new QLabel(QStringLiteral("کد فني :"), this), r, 0);
    g->addWidget(E_FaniCode, r++, 1);
    root->addLayout(g);
    B_Ok->setText(QStringLiteral("تاييد    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Esc"));
    root->addWidget(ButtonRow());
    // Numbers and codes read from left to right even though the dialog's texts are Persian.
    for (QWidget* w : {static_cast<QWidget*>(Cx_Nerkh), static_cast<QWidget*>(Cx_Khardi), static_cast<QWidget*>(Cx_Forosh),
                       static_cast<QWidget*>(E_UserCode), static_cast<QWidget*>(E_FaniCode)})
        w->setLayoutDirection(Qt::LeftToRight);

    // The unit list is just set up here. It is opened in Prepare, because its parameter depends on
    // the master's unit.
    MsUnit.SetConnection(&company());
    MsUnit.SetStoredProcName(QStringLiteral("OtherUnits"));
    LookupUnit1->SetListSource(&MsUnit, QStringLiteral("U_Code"), QStringLiteral("U_Name"),
                               {{QStringLiteral("U_Name"), QStringLiteral("نام واحد")}, {QStringLiteral("U_Code"), QStringLiteral("کد واحد")}});
    // These keys are the field names of the TRecord that Edit fills and returns. Callers must use
    // the same names, which is why AssignExisting and EditRate rename K_PrKH and K_PrFo to
    // K_PriceKh and K_PriceFo.
    Fields.Add(QStringLiteral("U_Code1"), LookupUnit1, TFieldKind::Choice)
        .Add(QStringLiteral("SectorRate"), Cx_Nerkh, TFieldKind::Quantity)
        .Add(QStringLiteral("K_Name1"), Cx_Name, TFieldKind::Text)
        .Add(QStringLiteral("K_PriceKh"), Cx_Khardi, TFieldKind::Money)
        .Add(QStringLiteral("K_PriceFo"), Cx_Forosh, TFieldKind::Money)
        .Add(QStringLiteral("K_CodeUser"), E_UserCode, TFieldKind::Latin)
        .Add(QStringLiteral("K_CodeFani"), E_FaniCode, TFieldKind::Latin);
    // For a new component the name follows the unit: master "Tea" with the unit "Box" gives "Tea -
    // Box", and clearing the choice clears the name. Choosing another unit overwrites a name typed
    // by hand. In the other two kinds the name belongs to an existing goods item and must not be
    // touched.
    connect(LookupUnit1, &ui::LookupBox::Chosen, this, [this] {
        if (KindForm != TKind::KNew)
            return;
        Cx_Name->setText(LookupUnit1->HasChoice() ? SelectedKalaName + QStringLiteral(" - ") + LookupUnit1->currentText()
                                                  : QString());
    });
    connect(B_NewUnit, &QPushButton::clicked, this, &TFKalaSector_NE::NewUnit);
    LookupUnit1->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(Cx_Nerkh), static_cast<QWidget*>(Cx_Name), static_cast<QWidget*>(E_FaniCode)})
        w->installEventFilter(this);
    resize(460, 330);
    // Escape asks first once a unit has been chosen; before that there is nothing worth keeping.
    AskOnEscape([this] { return LookupUnit1->HasChoice(); });
}

// Has to run before Edit: it sets the kind, loads the units and decides which boxes are open. The
// master's unit goes to the procedure as Except_Code, as a component is meant to have a unit other
// than its master's.
void TFKalaSector_NE::Prepare(TKind kind, int masterUnit, const QString& masterName)
{
    KindForm = kind;
    SelectedKalaName = masterName;
    L_Title->setText(QStringLiteral("انتخاب واحد جز براي كالاي ") + u' ' + masterName);
    TryDatabase(objectName(), {}, [&] {
        MsUnit.Close();
        BindParams(MsUnit, {{"Except_Code", masterUnit}});
        MsUnit.Open();
    });
    LookupUnit1->Reload();
    // Reloading could leave a row selected, so the choice is cleared; otherwise Validate could
    // accept a unit that nobody picked.
    LookupUnit1->setCurrentIndex(-1);
    // KAssign and KEdit concern an existing goods item, so its own data is shown but locked and
    // the rate is what the user enters.
    const bool open = kind == TKind::KNew;
    for (QWidget* w : {static_cast<QWidget*>(LookupUnit1), static_cast<QWidget*>(B_NewUnit), static_cast<QWidget*>(Cx_Name),
                       static_cast<QWidget*>(Cx_Khardi), static_cast<QWidget*>(Cx_Forosh), static_cast<QWidget*>(E_UserCode),
                       static_cast<QWidget*>(E_FaniCode)})
        w->setEnabled(open);
    Cx_Name->setText(open ? masterName : QString());
}

// Checks in the order unit, rate, name and stops at the first box that fails. The locked boxes are
// checked as well, so the record given to Edit for an existing item must bring its unit and name.
bool TFKalaSector_NE::Validate()
{
    if (!LookupUnit1->HasChoice())
        return Refuse(LookupUnit1, QStringLiteral("واحد کالا را مشخص کنيد"));
    if (Cx_Nerkh->text().trimmed().isEmpty() || !Cx_Nerkh->TryValue())
        return Refuse(Cx_Nerkh, QStringLiteral("نرخ تيديل را وارد نمائيد"));
    if (Cx_Name->text().trimmed().isEmpty())
        return Refuse(Cx_Name, QStringLiteral("نام کالا را وار نمائيد"));
    return true;
}

void TFKalaSector_NE::NewUnit()
{
    // Needed besides the disabled button, because F2 in the unit box calls this method directly.
    if (KindForm != TKind::KNew)
        return;
    if (!UserAccess.F_Unit.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!CreateUnitFromDialog(this, objectName()))
        return;
    // The data set is read again first and the box is then filled from it; in the reverse order
    // the new unit would be absent from the list.
    TryDatabase(objectName(), {}, [this] { MsUnit.Refresh(); });
    LookupUnit1->Reload();
    LookupUnit1->setFocus();
}

void TFKalaSector_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    // For an existing item the unit box is locked, so the focus goes straight to the rate.
    if (LookupUnit1->isEnabled())
        LookupUnit1->setFocus();
    else
        Cx_Nerkh->setFocus();
}

bool TFKalaSector_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Both the main Enter key and the one on the number pad count.
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == LookupUnit1 && k->key() == Qt::Key_F2) {
            NewUnit();
            return true;
        }
        if (enter && o == Cx_Nerkh) {
            // Enter moves on just when a rate has been typed, to the name or, if that is locked,
            // to the OK button. The key is consumed in either case, so an empty box does not
            // confirm the dialog.
            if (!Cx_Nerkh->text().trimmed().isEmpty())
                (Cx_Name->isEnabled() ? static_cast<QWidget*>(Cx_Name) : static_cast<QWidget*>(B_Ok))->setFocus();
            return true;
        }
        if (enter && o == Cx_Name) {
            if (!Cx_Name->text().trimmed().isEmpty())
                Cx_Khardi->setFocus();
            return true;
        }
        // The technical code is the last box, so Enter in it confirms the whole entry.
        if (enter && o == E_FaniCode) {
            Confirm();
            return true;
        }
    }
    return TEditDialog::eventFilter(o, e);
}

// ----------------------------------------------------------------------------------------

TFKalaSector::TFKalaSector(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("تعريف کالاي جزء"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    KalaName = ui::Named(new QLineEdit(this), "KalaName");
    KalaName->setReadOnly(true);
    L_UnitName = ui::Named(new QLabel(this), "L_UnitName");
    ui::CaptionCells(top, this, 0, 0,
                     {{QStringLiteral("کالاي عمده :"), KalaName},
                      {QStringLiteral("واحد :"), L_UnitName}});
    top->setColumnStretch(1, 1);
    root->addLayout(top);
    auto* bar = new QHBoxLayout;
    auto header = [this, bar](const QString& caption, const char* name) {
        auto* b = ui::Named(new QPushButton(caption, this), name);
        b->setFlat(true);
        b->setAutoDefault(false);
        // The header buttons never take the focus, so a click on one leaves the keyboard in the
        // grid.
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b, 1);
        return b;
    };
    H_Assign = header(QStringLiteral(" F5 = ارتباط با کالاي موجود"), "H_Assign");
    H_Edit = header(QStringLiteral("F4 = اصــــلاح"), "H_Edit");
    H_Delete = header(QStringLiteral(" F3 = حذف کالا"), "H_Delete");
    H_New = header(QStringLiteral(" F2 = کالاي جديد"), "H_New");
    root->addWidget(new QLabel(QStringLiteral("اسامي کالاهاي ايجاد شده:"), this));
    G_Sector = ui::Named(new grid::GridView(this), "G_Sector");
    G_Sector->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(G_Sector, 1);
    root->addLayout(bar);
    auto* bottom = new QHBoxLayout;
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    B_Back->setAutoDefault(false);
    bottom->addStretch(1);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);

    MsSector.SetConnection(&company());
    // The unit, the prices and the two codes are not grid columns; they are read so that EditRate
    // can fill its dialog from the current row without another query. The inner join leaves out
    // links whose component is not in dbo.KalaId.
    MsSector.SetSQL(QStringLiteral(
        "SELECT s.SectorCode, k.K_Name1, s.SectorRate, k.U_Code1, k.K_PrKH, k.K_PrFo, k.K_CodeUser, k.K_CodeFani\n"
        "FROM dbo.KalaSector s JOIN dbo.KalaId k ON k.K_Code = s.SectorCode\n"
        "WHERE s.MasterCode = :MasterCode ORDER BY s.SectorCode"));
    G_Sector->SetDataSet(&MsSector);
    G_Sector->SetColumns({{QStringLiteral("SectorRate"), QStringLiteral("نرخ تبديل"), 90, true, true},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالاي جزء"), 280, true, true},
                          {QStringLiteral("SectorCode"), QStringLiteral("کد کالاي جزء"), 130, true, true}});
    connect(H_New, &QPushButton::clicked, this, &TFKalaSector::NewComponent);
    connect(H_Assign, &QPushButton::clicked, this, &TFKalaSector::AssignExisting);
    connect(H_Edit, &QPushButton::clicked, this, &TFKalaSector::EditRate);
    connect(H_Delete, &QPushButton::clicked, this, &TFKalaSector::RemoveLink);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 440);
}

QString TFKalaSector::kalaName() const { return KalaName->text(); }
void TFKalaSector::setKalaName(const QString& name) { KalaName->setText(name); }

void TFKalaSector::FormShow()
{
    // Guarded apart from the list, so a failure to read the unit's name does not keep the
    // components from being read.
    TryDatabase(objectName(), {}, [this] {
        L_UnitName->setText(FunctionValue(company(), QStringLiteral("UnitName"), {{"U_Code1", MasterU_Code}}).toString());
    });
    ReloadList();
    G_Sector->setFocus();
}

// The query is closed and opened again because the master code is a parameter. The current row is
// lost by this, so callers that want to stay on a component locate it afterwards.
void TFKalaSector::ReloadList()
{
    TryDatabase(objectName(), {}, [this] {
        MsSector.Close();
        BindParams(MsSector, {{"MasterCode", MasterKalaCode.trimmed()}});
        MsSector.Open();
    });
}

// Shows the refusal itself, so callers simply return on false.
bool TFKalaSector::allowed(bool right) const
{
    if (!right)
        ShowRefusal(TRefusal::Operation);
    return right;
}

void TFKalaSector::NewComponent()
{
    if (!allowed(UserAccess.F_SectorKala.Has(TypeAmaliat::FA_New)))
        return;
    TFKalaSector_NE dlg(this);
    dlg.Prepare(TFKalaSector_NE::TKind::KNew, MasterU_Code, KalaName->text());
    TRecord entry;
    if (!dlg.Edit(entry))
        return;
    const QString master = MasterKalaCode.trimmed();
    // The section of the master's code: its first six characters without the dash.
    const QString section = master.left(6).remove(u'-');
    // A master 123-45-00000007 gives the section 12345. If the next code ends in 00000008, the
    // line below the check joins 123-45, a dash and those eight characters into 123-45-00000008,
    // so the component has the same prefix as its master.
    New_Code = NextGoodsCode(section, objectName());
    if (New_Code.isEmpty())
        return;
    New_Code = master.left(6) + u'-' + New_Code.right(8);

    // The new item starts from its master's settings: stock control, the flags, tax and duty,
    // M_Code and the list of its stores. The row is read first because the fields set further down
    // are laid over it.
    TRecord goods;
    bool read = false;
    if (!TryDatabase(objectName(), {}, [&] {
            db::Query q(&company());
            q.SetSQL(QStringLiteral(
                "SELECT k.CtrMojodi, k.Exp_Flag, k.Model_Flag, k.Serial_flag, k.Point_Flag, k.K_GI, k.HasTax, k.TaxRate,\n"
                "       k.DutyRate, nullif(btrim(k.M_Code), '') AS M_Code,\n"
                "       coalesce((SELECT string_agg(i.A_Code, ',' ORDER BY i.A_Code) FROM dbo.Inventory i\n"
                "                 WHERE i.K_Code = k.K_Code), '') AS AnbarList\n"
                "FROM dbo.KalaId k WHERE k.K_Code = :K_Code"));
            BindParams(q, {{"K_Code", master}});
            q.Open();
            if (!q.IsEmpty()) {
                goods = TRecord::FromRow(q);
                read = true;
            }
        }))
        return;
    // The database call worked but returned no row, so the master itself is not defined. A failed
    // call has already returned above.
    if (!read) {
        ShowMsg(kAssignKalaSector.outcomes[2].text);
        return;
    }
    // Brings a price to zero or more: 1200 stays 1200, while -500 or a value that does not convert
    // to Currency becomes 0.
    auto positive = [](const QVariant& v) {
        const Currency c = v.canConvert<Currency>() ? v.value<Currency>() : Currency();
        return QVariant::fromValue(c > Currency() ? c : Currency());
    };
    goods.Set(QStringLiteral("K_Code"), New_Code);
    goods.Set(QStringLiteral("K_Name1"), entry.Text(u"K_Name1").trimmed());
    goods.Set(QStringLiteral("U_Code1"), entry.Value(u"U_Code1"));
    goods.Set(QStringLiteral("K_CodeFani"), entry.Text(u"K_CodeFani").trimmed());
    goods.Set(QStringLiteral("K_CodeUser"), entry.Text(u"K_CodeUser").trimmed());
    goods.Set(QStringLiteral("K_PriceKh"), positive(entry.Value(u"K_PriceKh")));
    goods.Set(QStringLiteral("K_PriceFo"), positive(entry.Value(u"K_PriceFo")));
    // The dialog has no box for this price, so it starts equal to the selling price.
    goods.Set(QStringLiteral("K_PriceOmdeh"), positive(entry.Value(u"K_PriceFo")));
    goods.Set(QStringLiteral("R_Unit1_2"), 0);
    goods.Set(QStringLiteral("K_NuInBox"), 0);
    goods.Set(QStringLiteral("K_Active"), true);
    goods.Set(QStringLiteral("VisibilityOnFactorSearch"), false);
    goods.Set(QStringLiteral("Price2Percent"), 0);
    goods.Set(QStringLiteral("K_Type"), QStringLiteral("GO"));
    goods.Set(QStringLiteral("K_SalePeriod"), 0);

    // The operation is a local object, so dropping its success text does not alter what other
    // callers of GoodsCall get.
    TOperation newKala = GoodsCall(kNewKala, goods);
    // The link's own message tells the creation.
    newKala.outcomes.removeIf([](const TOutcome& o) { return o.code == 1; });
    // MasterRate is fixed at 1, so the whole ratio is carried by SectorRate: a typed 12 is sent as
    // 12 against 1. The two ACode values are passed as null.
    const TRecord link{{QStringLiteral("MasterCode"), master},   {QStringLiteral("SectorCode"), New_Code},
                       {QStringLiteral("SectorRate"), entry.Value(u"SectorRate")}, {QStringLiteral("ChangeKind"), QStringLiteral("SE")},
                       {QStringLiteral("MasterACode"), QVariant()},  {QStringLiteral("SectorACode"), QVariant()},
                       {QStringLiteral("MasterRate"), 1}};
    // Whom the new goods item is given to is asked before the work begins; the grant is
    // part of it.
    const std::optional<QString> grantee = NewCodeGrantee(TVisList::Kala);
    // The goods item must come first, since linking a component that is not defined is refused
    // with status -4. Without a grantee the extra step does nothing.
    const QList<TOpResult> done = RunOperationChain({{&newKala, goods}, {&kAssignKalaSector, link}}, objectName(), [&] {
        if (grantee)
            GrantVisibility(TVisList::Kala, New_Code, *grantee);
    });
    // Both steps must have succeeded before the lists are refreshed and the new row is looked for.
    if (!ChainDone(done, 2))
        return;
    RefreshGoodsLists();
    ReloadList();
    MsSector.Locate(u"SectorCode", New_Code);
}

void TFKalaSector::AssignExisting()
{
    if (!allowed(UserAccess.F_SectorKala.Has(TypeAmaliat::FA_View)))
        return;
    // The goods tree picker belongs to the stock reports: nothing until they register it.
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Only;
    request.Page = QStringLiteral("KALA_ONLY");
    TGoodsTreeResult picked;
    if (!PickFromGoodsTree(this, request, picked))
        return;
    // The picker can be confirmed without a goods code; then there is nothing to link.
    const QString code = picked.KalaOnly.K_code.trimmed();
    if (code.isEmpty())
        return;
    TRecord row;
    bool found = false;
    if (!TryDatabase(objectName(), {}, [&] {
            db::Query q(&company());
            // The aliases give the prices the field names that the dialog expects. The result has
            // no SectorRate, so the user has to supply it.
            q.SetSQL(QStringLiteral("SELECT U_Code1, K_Name1, K_PrKH AS K_PriceKh, K_PrFo AS K_PriceFo, K_CodeUser, K_CodeFani "
                                    "FROM dbo.KalaId WHERE K_Code = :K_Code"));
            BindParams(q, {{"K_Code", code}});
            q.Open();
            found = !q.IsEmpty();
            if (found)
                row = TRecord::FromRow(q);
        }))
        return;
    if (!found)
        return;
    // Refused before the dialog opens, so the user does not type a rate for a component that has
    // the same unit as its master.
    if (row.Value(u"U_Code1").toInt() == MasterU_Code) {
        ShowMsg(kMsgSectorSameUnit);
        return;
    }
    New_Code = code;
    TFKalaSector_NE dlg(this);
    dlg.Prepare(TFKalaSector_NE::TKind::KAssign, MasterU_Code, KalaName->text());
    if (!dlg.Edit(row))
        return;
    const TRecord link{{QStringLiteral("MasterCode"), MasterKalaCode.trimmed()}, {QStringLiteral("SectorCode"), code},
                       {QStringLiteral("SectorRate"), row.Value(u"SectorRate")}, {QStringLiteral("ChangeKind"), QStringLiteral("SE")},
                       {QStringLiteral("MasterACode"), QVariant()}, {QStringLiteral("SectorACode"), QVariant()},
                       {QStringLiteral("MasterRate"), 1}};
    // The list is reloaded and the row located just after success; a refusal leaves the grid and
    // its current row as they were.
    if (RunOperation(kAssignKalaSector, link, objectName()).Ok()) {
        ReloadList();
        MsSector.Locate(u"SectorCode", code);
    }
}

void TFKalaSector::EditRate()
{
    if (!allowed(UserAccess.F_SectorKala.Has(TypeAmaliat::FA_Edit)))
        return;
    if (!MsSector.Active() || MsSector.IsEmpty())
        return;
    // The code is taken before the dialog opens and used for the update and for finding the row
    // again, so both concern the component that was shown.
    const QString code = MsSector.FieldByName(u"SectorCode").AsString().trimmed();
    TRecord row{{QStringLiteral("U_Code1"), MsSector.FieldByName(u"U_Code1").Value()},
                {QStringLiteral("K_Name1"), MsSector.FieldByName(u"K_Name1").Value()},
                {QStringLiteral("K_PriceKh"), MsSector.FieldByName(u"K_PrKH").Value()},
                {QStringLiteral("K_PriceFo"), MsSector.FieldByName(u"K_PrFo").Value()},
                {QStringLiteral("K_CodeUser"), MsSector.FieldByName(u"K_CodeUser").Value()},
                {QStringLiteral("K_CodeFani"), MsSector.FieldByName(u"K_CodeFani").Value()},
                {QStringLiteral("SectorRate"), MsSector.FieldByName(u"SectorRate").Value()}};
    TFKalaSector_NE dlg(this);
    dlg.Prepare(TFKalaSector_NE::TKind::KEdit, MasterU_Code, KalaName->text());
    if (!dlg.Edit(row))
        return;
    // The dialog returns the whole record, but the rate alone is written; the component's name,
    // prices and codes stay unchanged.
    const TRecord rec{{QStringLiteral("SectorRate"), row.Value(u"SectorRate")},
                      {QStringLiteral("MasterCode"), MasterKalaCode.trimmed()},
                      {QStringLiteral("SectorCode"), code}};
    if (!RunOperation(kChangeSectorRate, rec, objectName()).Ok())
        return;
    ShowMsg(kMsgSectorRateChanged);
    ReloadList();
    MsSector.Locate(u"SectorCode", code);
}

void TFKalaSector::RemoveLink()
{
    if (!allowed(UserAccess.F_SectorKala.Has(TypeAmaliat::FA_Del)))
        return;
    // The function keys work on an empty or unopened list too, so a current row must be made sure
    // of before its fields are read.
    if (!MsSector.Active() || MsSector.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف ارتباط اين کالا با کالاي اصلي هستيد؟")))
        return;
    // The pair of codes identifies the link: the same component under another master is not named
    // by this call.
    const TRecord rec{{QStringLiteral("MasterCode"), MasterKalaCode.trimmed()},
                      {QStringLiteral("SectorCode"), MsSector.FieldByName(u"SectorCode").AsString().trimmed()}};
    if (!RunOperation(kRemoveAssignSector, rec, objectName()).Ok())
        return;
    ReloadList();
    ShowMsg(kMsgSectorRemoved);
}

void TFKalaSector::keyPressEvent(QKeyEvent* e)
{
    // Combinations with Ctrl or Alt are passed on, so that Alt+F4, for example, does not start a
    // change of the rate.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2:
        NewComponent();
        return;
    case Qt::Key_F3:
        RemoveLink();
        return;
    case Qt::Key_F4:
        EditRate();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void RegisterKalaSectorScreens()
{
    // The name is registered in two ways: plainly, for an opener that sets the properties itself,
    // and with a TGoodsItemOpen, whose code, unit and name are put in the form before it is
    // returned and so before FormShow needs them.
    RegisterScreen<TFKalaSector>(QStringLiteral("TFKalaSector"));
    // From the goods screen: the components of its goods item.
    RegisterScreenWith<TGoodsItemOpen>(QStringLiteral("TFKalaSector"), [](QWidget* owner, const TGoodsItemOpen& item) -> QWidget* {
        auto* f = new TFKalaSector(owner);
        f->MasterKalaCode = item.code;
        f->MasterU_Code = item.unit;
        f->KalaName->setText(item.name);
        return f;
    });
}
