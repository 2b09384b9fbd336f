/*
 * Keeps the shop's shortcut keys, which are rows of Pos_Key_Redifinition: a key with Pos_IsBasket
 * stands for a basket of goods, any other key for at most one goods item. A basket's goods,
 * quantities and prices are lines of Pos_Basket that point back to the key row. TFBasketList shows
 * the baskets and opens TFBasket_NE to create or edit one; that dialog's Store packs the working
 * list into a record, which the operations declared first pass to the database. TFBasketKey holds
 * the basket list on one page and the goods keys on another, where a choice is written at once
 * without a save button. RegisterBasketScreens decides which of the two pages the user gets.
 */
#include "ravudu/UBasket.h"

#include "core/UAccess.h"
#include "core/UAssignPanes.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UPos_NE.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kBasketKeyTaken = QStringLiteral("اين كليد قبلا استفاده شده است.امكان ثبت وجود ندارد");
const QString kBasketGone = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد");
// Both tables are named as changed by the three basket operations, and TFBasketList watches the
// same pair, so a table added to one side belongs on the other too.
const QStringList kBasketTables{QStringLiteral("Pos_Key_Redifinition"), QStringLiteral("Pos_Basket")};

// The create and edit procedures take the same seven values. The names are the record fields that
// TFBasket_NE fills: the two check boxes through their rows, the others in Store, so a name
// changed here must change there as well.
#define QX_BASKET_ARGS "B_Name", "Row_Id", "B_Takhfifable", "B_FormaulAble", "Goods_Codes", "Goods_Qtys", "Goods_Prices"

// A new basket does not make a key row: the user picks an existing basket key that has no goods
// yet. Row_Id is therefore known before the call, and can serve both as an argument and as the row
// to locate afterwards.
const TOperation kNewPosKey{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_PosKey;1"),
    .args = {QX_BASKET_ARGS},
    .outcomes = {{-3, kBasketKeyTaken, "Row_Id"}, {-1, "عمل ثبت سبد با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل ثبت سبد با مشكل مواجه شد"),
    .errorDetail = true,
    .done = QStringLiteral("عمل ثبت سبد با موفقيت انجام شد"),
    .locate = QStringLiteral("Row_Id"),
    .changes = kBasketTables,
};

// The old goods replaced by the new in the one call.
const TOperation kEditPosKey{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_PosKey;1"),
    .args = {QX_BASKET_ARGS},
    .outcomes = {{0, kBasketGone}, {-3, kBasketKeyTaken}, {-1, "عمل اصلاح سبد با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل اصلاح سبد با مشكل مواجه شد"),
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("Row_Id"),
    .changes = kBasketTables,
};
#undef QX_BASKET_ARGS

// Needs nothing but the key's Row_Id, and names no row to locate, since the deleted basket leaves
// the list.
const TOperation kDelPosBasket{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_PosBasket;1"),
    .args = {"Row_Id"},
    .outcomes = {{-5, "عمل حذف با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .errorDetail = true,
    .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
    .changes = kBasketTables,
};

// The condition NOT Pos_IsBasket keeps a single goods code from being written to a basket's key,
// even if the row has become a basket since the page was read.
const TOperation kBindGoodsKey{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.Pos_Key_Redifinition SET K_Code = :K_Code WHERE Row_Id = :Row_Id AND NOT Pos_IsBasket"),
    .args = {OrNull("K_Code"), "Row_Id"},
    .errorDetail = true,
    .changes = {QStringLiteral("Pos_Key_Redifinition")},
};

// The goods code and name the company shows.
const char* const kShownCode = "CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
                               "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END";
// Both expressions refer to the goods table by the alias k, so a query that inserts them must join
// dbo.KalaId under that name. MsKala and LoadLines share them, which makes a goods item look the
// same on the offered side and in a loaded basket.
const char* const kShownName = "CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END";

}  // namespace

// The setup flag chooses which set of access rights governs the three commands, and adds one more
// hint below the goods grid. The data and the operations are the same either way.
TFBasketList::TFBasketList(QWidget* parent, bool setup) : TMarketPage(parent)
{
    setObjectName(QStringLiteral("FBasketList"));
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    MsBasket.setObjectName(QStringLiteral("MsBasket"));
    MsBasket.SetConnection(&FDM1->MSConnection1);
    // A basket key without lines is not listed here; it counts as free and is offered by
    // TFBasket_NE for a new basket. EXISTS rather than a join keeps one row per basket: with three
    // goods lines a join would show the basket three times.
    MsBasket.SetSQL(QStringLiteral("SELECT r.Row_Id, r.P_BasketName, r.Pos_KeyTitle, r.B_Takhfifable, r.B_FormaulAble "
                                   "FROM dbo.Pos_Key_Redifinition r WHERE r.Pos_IsBasket "
                                   "AND EXISTS (SELECT 1 FROM dbo.Pos_Basket b WHERE b.Pr_Row_Id = r.Row_Id) ORDER BY r.Row_Id"));
    SetListDataSet(&MsBasket, QStringLiteral("Row_Id"));
    Grid->SetColumns({{QStringLiteral("P_BasketName"), QStringLiteral("نام سبد"), 260, true, true},
                      {QStringLiteral("Pos_KeyTitle"), QStringLiteral("كليد ميانبر"), 90, true, true}});
    MsBasketGoods.SetConnection(&FDM1->MSConnection1);
    MsBasketGoods.SetSQL(QStringLiteral("SELECT b.K_Qty, k.K_Name1 FROM dbo.Pos_Basket b JOIN dbo.KalaId k ON k.K_Code = b.K_Code "
                                        "WHERE b.Pr_Row_Id = :Row_Id ORDER BY b.RowID"));
    // The parameter gets a value before any basket is current; 0 means no key here, as it does for
    // TFBasket_NE.
    BindParams(MsBasketGoods, {{QStringLiteral("Row_Id"), 0}});
    G_Goods = grid::NewBoundGrid(Tb_List, "G_Goods", &MsBasketGoods,
                                 {{QStringLiteral("K_Qty"), QStringLiteral("تعداد"), 80, true, true},
                                  {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 260, true, true}});
    if (auto* list = qobject_cast<QVBoxLayout*>(Tb_List->layout())) {
        list->addWidget(G_Goods, 1);
        list->addWidget(new QLabel(QStringLiteral("براي استفاده از سبد کالا در فاکتورها، بايد از کليد هاي  Ctrl+Shift +کليد تعريف شده   استفاده کنيد."),
                                   Tb_List));
        if (setup)
            list->addWidget(new QLabel(QStringLiteral("در زمان تعریف سبد کالا، برای عدم تداخل قیمت ها در تنظیمات فروشگاهی گزینه  مربوط به ثبت\r جداگانه کالاهای تکراری تیک شود."),
                                       Tb_List));
    }
    // Shows the goods of the current basket. The query takes its parameter when it is opened, so
    // the new key is bound first and the dataset then closed and opened again: moving from basket
    // 12 to 15 binds 15 and reads that basket's lines.
    const auto follow = [this] {
        TryDatabase(objectName(), {}, [this] {
            BindParams(MsBasketGoods, {{QStringLiteral("Row_Id"), CurrentKey().toInt()}});
            MsBasketGoods.Close();
            MsBasketGoods.Open();
        });
    };
    // Two signals are needed: one for a move to another row, the other for a list that was read
    // again, after which the goods shown could belong to a basket that is no longer current.
    connect(&MsBasket, &db::DataSet::CurrentChanged, this, follow);
    connect(&MsBasket, &db::DataSet::Reset, this, follow);

    // Key 0 makes the dialog offer the free basket keys, while the edit command below passes the
    // current key and so fixes the choice to it.
    SetCommand(CmdNew, {.op = &kNewPosKey,
                        .dialog = [](QWidget* o) -> TEditDialog* { return new TFBasket_NE(o, 0); },
                        .title = QStringLiteral("تعريف سبد كالا")});
    SetCommand(CmdEdit, {.op = &kEditPosKey,
                         .dialog = [this](QWidget* o) -> TEditDialog* { return new TFBasket_NE(o, CurrentKey().toInt()); },
                         .title = QStringLiteral("اصلاح سبد كالا"),
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             // Another user may have deleted the basket while the dialog was open.
                             // The check counts goods lines and not the key row, because a key is
                             // a basket in this list only as long as it has lines.
                             return StillThereAfterDialog(*this, QStringLiteral("SELECT count(*) FROM dbo.Pos_Basket "
                                                                                "WHERE Pr_Row_Id = $1::integer"),
                                                          rec.Text(u"Row_Id"));
                         }});
    SetCommand(CmdDelete, {.op = &kDelPosBasket, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد؟")});
    // Gives back a function instead of a result, so the rights are looked up each time the command
    // asks and not frozen when the page is built. Both values are captured by copy, as they must
    // outlive this constructor.
    const auto right = [setup](TypeAmaliat a) {
        return [setup, a] { return setup ? UserAccess.Fp_Basket.Has(a) : UserAccess.F_Basketkala.Has(a); };
    };
    SetRight(CmdNew, right(FA_New));
    SetRight(CmdEdit, right(FA_Edit));
    SetRight(CmdDelete, right(FA_Del));
    WatchTables(kBasketTables);
}

// Builds the dialog for a new basket when key is 0, otherwise for the basket of that key row. The
// order at the end matters: the keys are read before one is selected, and the basket's lines are
// loaded before the offered goods are read.
TFBasket_NE::TFBasket_NE(QWidget* owner, int key) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FBasket_NE"));
    setWindowTitle(QStringLiteral("تعريف سبد كالا"));
    B_Ok->setText(QStringLiteral("ثبت كالاها    Ctrl+S"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    RowsInto(form);
    E_BName = Row(QStringLiteral("نام سبد :"), QStringLiteral("B_Name"), ui::Named(new QLineEdit(this), "E_BName"), TFieldKind::Text);
    E_BName->setMaxLength(100);
    // The key box is added without a field name, unlike the rows around it, so Store has to write
    // its value as Row_Id itself.
    Cb_Key = ui::Named(new ui::LookupBox(this), "Cb_Key");
    AddRow(QStringLiteral("نام كليد :"), Cb_Key);
    Ch_Takhfif = Row({}, QStringLiteral("B_Takhfifable"),
                     ui::Named(new QCheckBox(QStringLiteral("تخفیف کالا بر روی قیمت فروش  سبد کالا اعمال شود "), this), "Ch_Takhfif"),
                     TFieldKind::Boolean);
    Ch_Formula = Row({}, QStringLiteral("B_FormaulAble"),
                     ui::Named(new QCheckBox(QStringLiteral("قیمت فروش سبد کالا بر اساس فرمول گروه بندی محاسبه شود"), this), "Ch_Formula"),
                     TFieldKind::Boolean);
    root->addLayout(form);

    MsKeys.SetConnection(&FDM1->MSConnection1);
    // With Key = 0 this gives the basket keys that have no goods yet. With Key = 12 it gives row
    // 12 alone, which the first branch would leave out because it already has lines.
    MsKeys.SetSQL(QStringLiteral("SELECT r.Row_Id, r.Pos_KeyTitle FROM dbo.Pos_Key_Redifinition r WHERE r.Pos_IsBasket AND "
                                 "CASE WHEN :Key = 0 THEN NOT EXISTS (SELECT 1 FROM dbo.Pos_Basket b WHERE b.Pr_Row_Id = r.Row_Id) "
                                 "ELSE r.Row_Id = :Key END ORDER BY r.Pos_KeyTitle"));
    BindParams(MsKeys, {{QStringLiteral("Key"), key}});
    Cb_Key->SetListSource(&MsKeys, QStringLiteral("Row_Id"), QStringLiteral("Pos_KeyTitle"),
                          {{QStringLiteral("Pos_KeyTitle"), QStringLiteral("نام كليد ")}});
    MsKala.SetConnection(&FDM1->MSConnection1);
    // Offers active goods that the session may see, less the codes in the Taken array. The two
    // placeholders are filled with the expressions for the shown code and name, whose results the
    // grid and take read as ShownCode and ShownName.
    MsKala.SetSQL(QStringLiteral("SELECT k.K_Code, %1 AS ShownCode, %2 AS ShownName, k.Point_Flag, k.K_PrRe FROM dbo.KalaId k "
                                 "WHERE k.Active AND dbo.SessionSeesGoods(k.K_Code) AND NOT (k.K_Code = ANY (:Taken::text[])) "
                                 "ORDER BY k.K_Name1, k.K_Code")
                      .arg(QLatin1String(kShownCode), QLatin1String(kShownName)));
    // The order of these fields is a contract: 0 code, 1 shown code, 2 shown name, 3 price, 4
    // quantity. The take function and LoadLines build their rows in this order, and Store reads
    // positions 0, 3 and 4, so a field inserted in between would shift what is saved. K_Code is
    // the stored code, while K_UserCode is just the one displayed.
    MsSabad.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    MsSabad.AddField(QStringLiteral("K_UserCode"), db::FieldKind::String);
    MsSabad.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    MsSabad.AddField(QStringLiteral("K_Price"), db::FieldKind::Numeric);
    MsSabad.AddField(QStringLiteral("K_Qty"), db::FieldKind::Float);
    MsSabad.CreateTable();

    // The goods offered beside the basket's goods, each taken with its quantity and price.
    goods_ = new TWorkingList(this, {.free = &MsKala,
                                     .freeColumns = {{QStringLiteral("ShownName"), QStringLiteral("نام كالا"), 200, true, true},
                                                     {QStringLiteral("ShownCode"), QStringLiteral("كد كالا"), 90, true, true}},
                                     .working = &MsSabad,
                                     .workingColumns = {{QStringLiteral("K_Price"), QStringLiteral("فی فروش"), 80, true, true},
                                                        {QStringLiteral("K_Qty"), QStringLiteral("تعداد كالا"), 60, true, true},
                                                        {QStringLiteral("K_Name"), QStringLiteral("نام كالا"), 110, true, true},
                                                        {QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 60, true, true}},
                                     .workingTitle = QStringLiteral("کالاهاي تعريف شده براي سبد"),
                                     .add = QStringLiteral("اضافه"),
                                     .remove = QStringLiteral("حذف"),
                                     .workingGrid = "G_Sabad",
                                     .workingSearch = "E_SearchSabad",
                                     .panel = "P_Kala",
                                     .ok = "B_PanelOk",
                                     .cancel = "B_PanelCancel"});
    // From here on the dialog's own members point to the widgets that the working list created;
    // they are second names for the same objects, not copies.
    E_SearchKala = goods_->FreeSearch;
    E_SearchSabad = goods_->WorkingSearch;
    G_Kala = goods_->FreeGrid;
    G_Sabad = goods_->WorkingGrid;
    B_AddKala = goods_->Add;
    B_RemoveKala = goods_->Remove;
    P_Kala = goods_->Panel;
    E_Qty = goods_->Qty;
    B_PanelOk = goods_->Ok;
    B_PanelCancel = goods_->Cancel;
    L_PrRe = ui::Named(new QLabel, "L_PrRe");
    E_Price = ui::Named(new ui::CurrencyEdit, "E_Price");
    goods_->AddToPanel(QStringLiteral("قیمت فروش :"), L_PrRe);
    goods_->AddToPanel(QStringLiteral("مبلغ :"), E_Price, 1);
    // The panel shows the goods item's retail price; the basket's price is typed.
    goods_->prepare = [this] {
        // The format 'f' with no decimals keeps large prices readable: 1250000 appears as such,
        // where the default format would give 1.25e+06. A price of 12500.75 is shown rounded as
        // 12501.
        L_PrRe->setText(QString::number(MsKala.FieldByName(u"K_PrRe").AsFloat(), 'f', 0));
        // Empties the price, so the amount typed for the previous goods item is not taken over for
        // this one.
        E_Price->SetValue(Currency());
    };
    // Turns the current offered goods item into a row for the basket. A price of zero or less is
    // refused at its box, and the empty result means that no row was produced.
    goods_->take = [this]() -> std::optional<QVariantList> {
        if (E_Price->Value() <= Currency()) {
            Refuse(E_Price, QStringLiteral("قیمت فروش مورد نظر را وارد نمائید."));
            return std::nullopt;
        }
        return QVariantList{MsKala.FieldByName(u"K_Code").AsString(), MsKala.FieldByName(u"ShownCode").AsString(),
                            MsKala.FieldByName(u"ShownName").AsString(), E_Price->Value().ToDouble(), E_Qty->value()};
    };
    root->addLayout(goods_->Lists(), 1);
    root->addWidget(P_Kala);
    root->addWidget(ButtonRow());

    SetFirstBox(E_BName);
    AskOnLeave(E_BName);
    // The box fills itself from MsKeys, so the dataset is opened before Reload, and both come
    // before SetKeyValue below, which needs the key in the list.
    TryDatabase(objectName(), {}, [this] {
        MsKeys.Open();
        Cb_Key->Reload();
    });
    if (key) {
        // An existing basket keeps its key. The box is disabled, yet Store still reads the value
        // set here and sends it as Row_Id.
        Cb_Key->SetKeyValue(key);
        Cb_Key->setEnabled(false);
        LoadLines(key);
    }
    goods_->ReadFree();
    // A configured width of 0 or less counts as not set, and 800 is used as the starting value
    // instead.
    const int w = TFPos_NE::WidthFor(Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 800);
    setMinimumWidth(w);
    resize(w, 560);
}

// Fills the working list with the stored lines of a basket, in the order of their RowID.
void TFBasket_NE::LoadLines(int key)
{
    // Starts from the rows already present and adds to them. If the query fails, this same list is
    // put back below; with no rows in it, Validate refuses to save, so an edit cannot replace the
    // stored goods by an empty set.
    QList<QVariantList> lines = goods_->Rows();
    TryDatabase(objectName(), {}, [&] {
        const db::Result rows = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT b.K_Code, %1, %2, b.K_Price, b.K_Qty FROM dbo.Pos_Basket b JOIN dbo.KalaId k ON k.K_Code = b.K_Code "
                           "WHERE b.Pr_Row_Id = $1 ORDER BY b.RowID")
                .arg(QLatin1String(kShownCode), QLatin1String(kShownName)),
            {key});
        // The five columns of the query are in the field order of MsSabad, so they are passed on
        // by position.
        for (const auto& r : rows.rows)
            lines.append({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4)});
    });
    goods_->SetRows(lines);
}

// The list's query calls the name P_BasketName, but the box is bound to B_Name, the procedure's
// argument, so the base class does not match the two and the text is copied here. A record without
// that field leaves the box as it is.
void TFBasket_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    if (r.Has(u"P_BasketName"))
        E_BName->setText(r.Text(u"P_BasketName"));
}

// Adds what the bound rows cannot give: the key and the goods. The base class runs first, so the
// trimmed name set afterwards replaces the one it stored.
void TFBasket_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("B_Name"), E_BName->text().trimmed());
    r.Set(QStringLiteral("Row_Id"), Cb_Key->KeyValue());
    // The goods travel as three parallel arrays in which the same position means the same goods
    // item. All three grow once per row, so their lengths stay equal; skipping a value in one of
    // them would pair goods with the wrong price or quantity.
    QStringList codes;
    QList<QString> qtys, prices;
    for (const QVariantList& row : goods_->Rows()) {
        codes << row.value(0).toString();
        // QString::number writes a point and no grouping whatever the locale, which matters
        // because a comma separates the array's elements. A price of 12500.5 becomes 12500.5000,
        // and a quantity of 1.25 becomes 1.250.
        prices << QString::number(row.value(3).toDouble(), 'f', 4);
        qtys << QString::number(row.value(4).toDouble(), 'f', 3);
    }
    // Codes are free text that could hold a comma, quote or brace, so they go through ArrayText.
    // The numbers cannot, and are simply joined: quantities 2 and 1.5 give {2.000,1.500}.
    r.Set(QStringLiteral("Goods_Codes"), db::ArrayText(codes));
    r.Set(QStringLiteral("Goods_Qtys"), QStringLiteral("{%1}").arg(qtys.join(u',')));
    r.Set(QStringLiteral("Goods_Prices"), QStringLiteral("{%1}").arg(prices.join(u',')));
}

// Stops at the first box that is not filled in, so the user gets one message at a time. The name
// is tested trimmed, just as Store sends it, so blanks alone do not pass.
bool TFBasket_NE::Validate()
{
    if (E_BName->text().trimmed().isEmpty())
        return Refuse(E_BName, QStringLiteral("لطفا نام سبد را انتخاب كنيد"));
    if (!Cb_Key->HasChoice())
        return Refuse(Cb_Key, QStringLiteral("لطفا نام كليد را وارد كنيد "));
    // A basket saved without goods would not appear in the basket list, which shows only keys that
    // have lines.
    if (goods_->Rows().isEmpty())
        return Refuse(G_Sabad, QStringLiteral("هيچ كالايي انتخاب نشده است"));
    return true;
}

// Builds both pages whichever one is wanted, but reads no data yet: that is left to pageShown,
// once the window is visible.
TFBasketKey::TFBasketKey(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FBasketKey"));
    setWindowTitle(QStringLiteral("تعريف سبـــد کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QTabWidget(this), "PageControl");
    // With the tabs hidden the user cannot switch pages; the entry through which the screen was
    // opened selects one.
    PageControl->tabBar()->hide();
    root->addWidget(PageControl, 1);
    Tb_Basket = ui::Named(new QWidget(PageControl), "Tb_Basket");
    Tb_Key = ui::Named(new QWidget(PageControl), "Tb_Key");
    PageControl->addTab(Tb_Basket, QString());
    PageControl->addTab(Tb_Key, QString());
    auto* basket = new QVBoxLayout(Tb_Basket);
    basket->setContentsMargins(0, 0, 0, 0);
    BasketPage = new TFBasketList(Tb_Basket, false);
    basket->addWidget(BasketPage);

    auto* keys = new QVBoxLayout(Tb_Key);
    MSKey.setObjectName(QStringLiteral("MSKey"));
    MSKey.SetConnection(&FDM1->MSConnection1);
    // The left join keeps keys that have no goods item yet; they must be listed, since this page
    // is where they get one.
    MSKey.SetSQL(QStringLiteral("SELECT r.Row_Id, r.Pos_KeyTitle, r.K_Code, k.K_Name1, k.Barcode FROM dbo.Pos_Key_Redifinition r "
                                "LEFT JOIN dbo.KalaId k ON k.K_Code = r.K_Code WHERE NOT r.Pos_IsBasket ORDER BY r.Row_Id"));
    MSKala.setObjectName(QStringLiteral("MSKala"));
    MSKala.SetConnection(&FDM1->MSConnection1);
    // One dataset feeds both boxes below. Unlike the goods offered for a basket, inactive goods
    // are included, so a key bound to one can still show it.
    MSKala.SetSQL(QStringLiteral("SELECT k.K_Code, k.K_Name1, k.Barcode FROM dbo.KalaId k WHERE dbo.SessionSeesGoods(k.K_Code) "
                                 "ORDER BY k.K_Name1, k.K_Code"));
    G_Keys = grid::NewBoundGrid(Tb_Key, "G_Keys", &MSKey,
                                {{QStringLiteral("Pos_KeyTitle"), QStringLiteral("كليد ميانبر"), 90, true, true},
                                 {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 240, true, true},
                                 {QStringLiteral("K_Code"), QStringLiteral("كد كالا"), 110, true, true},
                                 {QStringLiteral("Barcode"), QStringLiteral("باركد"), 130, true, true}});
    keys->addWidget(G_Keys, 1);
    auto* choice = new QHBoxLayout;
    Cb_KeyName = ui::Named(new ui::LookupBox(Tb_Key), "Cb_KeyName");
    Cb_KeyName->SetListSource(&MSKala, QStringLiteral("K_Code"), QStringLiteral("K_Name1"),
                              {{QStringLiteral("K_Name1"), QStringLiteral("نام كالا")}, {QStringLiteral("K_Code"), QStringLiteral("كد كالا")},
                               {QStringLiteral("Barcode"), QStringLiteral("باركد")}});
    // Both boxes yield K_Code and differ in the column they display, so a goods item can be found
    // by name or by code and either choice is handled alike.
    Cb_KeyCode = ui::Named(new ui::LookupBox(Tb_Key), "Cb_KeyCode");
    Cb_KeyCode->SetListSource(&MSKala, QStringLiteral("K_Code"), QStringLiteral("K_Code"),
                              {{QStringLiteral("K_Code"), QStringLiteral("كد كالا")}, {QStringLiteral("K_Name1"), QStringLiteral("نام كالا")},
                               {QStringLiteral("Barcode"), QStringLiteral("باركد")}});
    // Clearing a box is how a key is released from its goods item: BindKey then receives a null
    // value.
    for (ui::LookupBox* b : {Cb_KeyName, Cb_KeyCode})
        b->SetClearable(true);
    choice->addWidget(new QLabel(QStringLiteral("نام كالا :"), Tb_Key));
    choice->addWidget(Cb_KeyName, 2);
    choice->addWidget(new QLabel(QStringLiteral("كد كالا :"), Tb_Key));
    choice->addWidget(Cb_KeyCode, 1);
    keys->addLayout(choice);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت Esc"), this), "B_Back");
    // In a dialog, Enter presses an auto-default button, so without this Enter in a grid or box
    // could close the window.
    B_Back->setAutoDefault(false);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    // A page selected before the window is visible is not read here, because showEvent will do it;
    // otherwise the data would be read twice.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            pageShown();
    });
    connect(&MSKey, &db::DataSet::CurrentChanged, this, &TFBasketKey::showKey);
    connect(&MSKey, &db::DataSet::Reset, this, &TFBasketKey::showKey);
    // A choice in either box is saved immediately for the current key. The box is captured by
    // value, since the loop variable is gone when the signal comes.
    for (ui::LookupBox* b : {Cb_KeyName, Cb_KeyCode})
        connect(b, &ui::LookupBox::Chosen, this, [this, b] { BindKey(b->KeyValue()); });
    resize(760, 520);
}

// A spontaneous event comes from the window system, for instance when a minimized window is
// restored. Reading again then would be needless, so just the program's own show loads the page.
void TFBasketKey::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        ApplyDefaultGridStyle(this);
        pageShown();
    }
}

// Reads the data of the visible page anew each time it is shown and gives its grid the focus.
void TFBasketKey::pageShown()
{
    if (PageControl->currentWidget() == Tb_Basket) {
        BasketPage->OpenList();
        BasketPage->UpdateActions();
        BasketPage->Grid->setFocus();
        return;
    }
    // Goods come before keys: opening MSKey leads to showKey, which selects a goods item in the
    // two boxes and finds it only if they have already been reloaded.
    TryDatabase(objectName(), {}, [this] {
        MSKala.Close();
        MSKala.Open();
        Cb_KeyName->Reload();
        Cb_KeyCode->Reload();
        MSKey.Close();
        MSKey.Open();
    });
    G_Keys->setFocus();
}

// Brings both boxes in line with the current key row, and disables them when there is no row to
// bind.
void TFBasketKey::showKey()
{
    const QVariant code = MSKey.Active() && !MSKey.IsEmpty() ? MSKey.FieldByName(u"K_Code").Value() : QVariant();
    for (ui::LookupBox* b : {Cb_KeyName, Cb_KeyCode}) {
        // Selecting a value from code must not look like a user's choice: without the blocker a
        // Chosen signal could reach BindKey, which writes to the database and reopens MSKey, which
        // leads back here.
        const QSignalBlocker quiet(b);
        b->setEnabled(MSKey.Active() && !MSKey.IsEmpty());
        // The boxes are emptied for a key without goods, and also when its code is not among the
        // goods offered, for example one this session may not see. Otherwise they would go on
        // showing the previous row's goods.
        if (code.isNull() || !b->SetKeyValue(code))
            b->setCurrentIndex(-1);
    }
}

// Gives the current key the chosen goods item, or none for a null code. Without a current row
// there is nothing to write to.
void TFBasketKey::BindKey(const QVariant& code)
{
    if (!MSKey.Active() || MSKey.IsEmpty())
        return;
    // The row number is kept aside because the dataset is closed below, and it is needed both for
    // the update and for finding the row again.
    const int row = MSKey.FieldByName(u"Row_Id").AsInteger();
    TRecord rec;
    rec.Set(QStringLiteral("Row_Id"), row);
    rec.Set(QStringLiteral("K_Code"), code.isNull() ? QString() : code.toString());
    RunOperation(kBindGoodsKey, rec, objectName());
    // The keys are read again whether or not the update went through, so the grid and the boxes
    // return to what the database holds. Reopening loses the position, and Locate goes back to the
    // same key.
    TryDatabase(objectName(), {}, [this, row] {
        MSKey.Close();
        MSKey.Open();
        MSKey.Locate(u"Row_Id", row);
    });
}

// Makes one dialog class reachable under two names, each with a function that selects the page and
// sets the matching title.
void RegisterBasketScreens()
{
    RegisterScreen<TFBasketKey>(QStringLiteral("TFBasketKey"), {{"New_RavuduBasket", [](TFBasketKey& f) {
                                                                     f.PageControl->setCurrentWidget(f.Tb_Basket);
                                                                     f.setWindowTitle(QStringLiteral("تعريف سبـــد کالا"));
                                                                 }},
                                                                {"New_RavuduKey", [](TFBasketKey& f) {
                                                                     f.PageControl->setCurrentWidget(f.Tb_Key);
                                                                     f.setWindowTitle(QStringLiteral("تعريف کليدميانبر براي کالا"));
                                                                 }}});
}
