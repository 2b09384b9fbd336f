/*
 * Builds a three-page goods dialog: stock limits per warehouse, retail pricing, and the choice of
 * goods that count for commission. SelectPage switches the page and the statement behind it, then
 * RefreshList reads the rows; the first two pages share the query MsKala and the warehouse list
 * MsAnbar, so one grid at a time is attached to MsKala. The commission page goes its own way, with
 * two queries copied into in-memory tables where the ticks live. An edit follows one path: take
 * the current or ticked rows, write them to the database inside TryDatabase, then read the list
 * again. Clicks, the keys in eventFilter and those in keyPressEvent all end in the same public
 * methods.
 */
#include "goods/prices/UKalaMinMax.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "goods/prices/UGoodsFilter.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Passed to each TryDatabase call here and to Filter->Open as the name of the calling form; it
// equals the dialog's object name.
const QString kWho = QStringLiteral("FKalaMinMax");
const QString kMsgSaved = QStringLiteral("مقدار مورد نظر به درستي ثبت شد");

// The columns of the first two pages' list, over Inventory I, KalaId K, AnbarID A.
const QString kListColumns = QStringLiteral(
    "SELECT I.A_Code, I.K_Code, ") + kShownGoodsColumns.left(kShownGoodsColumns.indexOf(u','))
    + QStringLiteral(", A.A_Name, ") + kShownGoodsColumns.mid(kShownGoodsColumns.indexOf(u',') + 1).trimmed()
    + QStringLiteral(",\n"
    "       K.Barcode AS BarCode, K.K_CodeUser, I.kala_Min, I.Kala_Max, I.Saghf_Forosh, I.Mojodi, I.L_P_Omdeh,\n"
    "       K.Point_Flag, K.Karmozd_Per\n"
    "FROM p CROSS JOIN dbo.Inventory I JOIN dbo.KalaId K ON K.K_Code = I.K_Code JOIN dbo.AnbarID A ON A.A_Code = I.A_Code\n");

// The minimum and maximum page: the goods and warehouses the user sees, the warehouse
// chosen (none: all), the view (0 all, 1 below the minimum, 2 above a maximum).
const QString kMinMaxSql = QStringLiteral(
    "WITH p AS (SELECT dbo.WhichKalaCode() AS CodeKind, dbo.WhichKalaName() AS NameKind,\n"
    "                  dbo.UserKalaList(:ViKala) AS Vis, dbo.SessionList('Vi_Anbar') AS Anbars)\n")
    + kListColumns + QStringLiteral(
    "WHERE (:ACode = '' OR I.A_Code = :ACode)\n"
    "  AND (:View <> 1 OR I.kala_Min > I.Mojodi)\n"
    "  AND (:View <> 2 OR (I.Kala_Max < I.Mojodi AND I.Kala_Max <> 0))\n"
    "  AND dbo.IsVisible(p.Vis, K.K_Code) AND dbo.IsVisible(p.Anbars, I.A_Code) AND dbo.IsVisible(:ViAnbar, I.A_Code)\n"
    "ORDER BY I.A_Code, I.K_Code");

// The retail page: one sales warehouse (none chosen: no rows), every goods item of it,
// active or not, by group, section and a part of the name.
const QString kRavuduSql = kShownGoodsPrologue + kListColumns + QStringLiteral(
    "WHERE I.A_Code = :ACode AND I.A_Code < '900'\n"
    "  AND (:GCode = '' OR left(K.K_GI, 2) = :GCode) AND (:SCode = '' OR K.K_GI = :SCode)\n"
    "  AND (:Name = '' OR strpos(lower(dbo.FarsiFold(K.K_Name1)), lower(dbo.FarsiFold(:Name))) > 0)\n"
    "ORDER BY I.K_Code");

// The commission page: the active goods the user sees, not counted or counted.
const QString kCommissionSql = QStringLiteral(
    "WITH p AS (SELECT dbo.WhichKalaCode() AS CodeKind, dbo.WhichKalaName() AS NameKind,\n"
    "                  dbo.UserKalaList(:ViKala) AS Vis)\n"
    "SELECT false AS Sel, K.K_Code, ") + kShownGoodsColumns + QStringLiteral("\n"
    "FROM p CROSS JOIN dbo.KalaId K\n"
    "WHERE K.Active AND dbo.IsVisible(p.Vis, K.K_Code) AND (K.Karmozd_Per > 0) = :Chosen\n"
    "ORDER BY K.K_Code");

QPushButton* strip(QWidget* owner, const QString& text, const char* name)
{
    auto* b = ui::Named(new QPushButton(text, owner), name);
    b->setFlat(true);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in an edit box
    // could then press it. Enter has its own meaning in the search boxes, so the other push
    // buttons of this dialog switch it off too.
    b->setAutoDefault(false);
    return b;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Builds one of the two tick lists of the commission page. Both have the same columns because both
// are filled by the same statement; Sel is a constant false in that statement and exists as a
// changeable value in the MemTable alone.
grid::GridView* tickGrid(QWidget* owner, const char* name, db::MemTable& data)
{
    auto* g = ui::Named(new grid::GridView(owner), name);
    g->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب "), 50, true, false},
                   {QStringLiteral("K_Name1"), QStringLiteral("نام کالا "), 220, true, true},
                   {QStringLiteral("K_UserCode"), QStringLiteral("کد کاربر "), 100, false, true},
                   {QStringLiteral("K_Code"), QStringLiteral("کد کالا "), 110, true, true}});
    g->SetEditable(true);
    g->SetDataSet(&data);
    return g;
}

// Walks the table and writes the same tick into the rows it visits. This changes memory and not
// the database: the ticks matter when MoveTicked reads them, and the next RefreshCommission
// replaces them with false.
void tickAll(db::MemTable& t, bool on)
{
    if (!t.Active())
        return;
    // The loop moves the cursor to the end, so the position is kept here and put back before the
    // controls are enabled again; the grid then does not follow every step of the walk.
    const int at = t.RecNo();
    t.DisableControls();
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        t.FieldByName(u"Sel").SetAsBoolean(on);
        t.Post();
    }
    t.SetRecNo(at);
    t.EnableControls();
}

} // namespace

TFKalaMinMax::TFKalaMinMax(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FKalaMinMax"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1060, 620);
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    root->addWidget(PageControl, 1);
    MsKala.SetConnection(&FDM1->MSConnection1);
    MsAnbar.SetConnection(&FDM1->MSConnection1);
    MsAnbar.SetStoredProcName(QStringLiteral("GoodsLimitWarehouses"));
    // All three pages must be built before the SelectPage call at the end of the constructor.
    // SelectPage and RefreshList touch widgets of more than one page (both grids, both warehouse
    // boxes, E_CodeSearch), whichever page is shown.
    buildMinMaxPage();
    buildRavuduPage();
    buildCommissionPage();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    B_Back->setAutoDefault(false);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    // Opens the default page and already queries the database, so FDM1 has to exist before this
    // dialog is created. An opener that wants another page calls SelectPage again, which swaps the
    // statement and reloads.
    SelectPage(QStringLiteral("Tb_KalaMinMax"));
}

void TFKalaMinMax::buildMinMaxPage()
{
    Tb_KalaMinMax = ui::Named(new QWidget(PageControl), "Tb_KalaMinMax");
    PageControl->addWidget(Tb_KalaMinMax);
    auto* v = new QVBoxLayout(Tb_KalaMinMax);
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    top->addWidget(new QLabel(QStringLiteral("انبار :"), Tb_KalaMinMax));
    LU_Anbar = ui::Named(new ui::LookupBox(Tb_KalaMinMax), "LU_Anbar");
    LU_Anbar->setToolTip(QStringLiteral("Ctrl+F2"));
    LU_Anbar->SetListSource(&MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                            {{QStringLiteral("Ctrl"), QStringLiteral("کنترل")}, {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                             {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    LU_Anbar->SetClearable(true);
    top->addWidget(LU_Anbar, 1);
    Rg_View = ui::Named(new ui::RadioGroup(QStringLiteral("   نحوه نمايش کالاها   "),
                                           {QStringLiteral("تمامي کالاها = F5"),
                                            QStringLiteral("فقط کالاهايي با مقدار کـــمتر از حد مينيمم = F7"),
                                            QStringLiteral("فقط کالاهايي با مقدار بيشتر از حد ماکزيمم = F6")},
                                           Tb_KalaMinMax),
                        "Rg_View");
    // Set before Changed is connected further down, so no RefreshList can start from here while
    // the retail page, whose E_CodeSearch it reads, is still to be built. The two report buttons
    // start disabled, which matches view 0.
    Rg_View->SetItemIndex(0);
    top->addWidget(Rg_View, 2);
    auto* prints = new QVBoxLayout;
    B_PrintMin = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش کالاهايي با موجودي کمتر از حداقل"), Tb_KalaMinMax), "B_PrintMin");
    B_PrintMax = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش کالاهايي با موجودي بيشتر از حداکثر"), Tb_KalaMinMax), "B_PrintMax");
    for (QPushButton* b : {B_PrintMin, B_PrintMax}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
        prints->addWidget(b);
    }
    top->addLayout(prints);

    auto* header = new QHBoxLayout;
    B_SetMax = strip(Tb_KalaMinMax, QStringLiteral("        F4 = تعيين حداكثر مقدار كالا   "), "B_SetMax");
    B_SetMin = strip(Tb_KalaMinMax, QStringLiteral("        F3 = تعيين حداقل مقدار كالا   "), "B_SetMin");
    header->addWidget(B_SetMax);
    header->addWidget(B_SetMin);
    header->addStretch();
    v->addLayout(header);

    GridMinMax = ui::Named(new grid::GridView(Tb_KalaMinMax), "cxGrid1");
    GridMinMax->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي فعلي"), 90, true, true},
                            {QStringLiteral("Kala_Max"), QStringLiteral("حداکثر"), 90, true, true},
                            {QStringLiteral("kala_Min"), QStringLiteral("حداقل"), 90, true, true},
                            {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 250, true, true},
                            {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, false, true},
                            {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 130, true, true},
                            {QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 110, true, true}});
    GridMinMax->SetFilterRowVisible(true);
    GridMinMax->SetDataSet(&MsKala);
    GridMinMax->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    v->addWidget(GridMinMax, 1);
    auto* bottom = new QHBoxLayout;
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ   Ctrl+P"), Tb_KalaMinMax), "B_Print");
    B_Print->setAutoDefault(false);
    bottom->addStretch();
    bottom->addWidget(B_Print);
    v->addLayout(bottom);

    connect(LU_Anbar, &ui::LookupBox::Chosen, this, &TFKalaMinMax::RefreshList);
    // The radio index is the :View value of the statement as it stands: 0, 1 or 2. The report
    // buttons follow it, so index 1 enables B_PrintMin, index 2 enables B_PrintMax and index 0
    // disables both.
    connect(Rg_View, &ui::RadioGroup::Changed, this, [this](int view) {
        B_PrintMin->setEnabled(view == 1);
        B_PrintMax->setEnabled(view == 2);
        RefreshList();
    });
    connect(B_SetMax, &QPushButton::clicked, this, &TFKalaMinMax::SetMaximum);
    connect(B_SetMin, &QPushButton::clicked, this, &TFKalaMinMax::SetMinimum);
    // Both report buttons make the same call. Which goods are printed follows from Rg_View, and
    // each button is enabled just in its own view, so the button and the printed list agree.
    connect(B_PrintMin, &QPushButton::clicked, this, [this] { PrintMinMax(true); });
    connect(B_PrintMax, &QPushButton::clicked, this, [this] { PrintMinMax(true); });
    connect(B_Print, &QPushButton::clicked, this, [this] { PrintMinMax(); });
    // The buttons of the two limit columns.
    connect(GridMinMax, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // The column is recognised by its field name and not by its position, so the order of the
        // columns may change without breaking the click. The index serves to find the column;
        // setLimit then works on the current record of MsKala.
        const QString field = GridMinMax->Model()->ColumnField(i.column());
        if (field.compare(u"Kala_Max", Qt::CaseInsensitive) == 0)
            SetMaximum();
        else if (field.compare(u"kala_Min", Qt::CaseInsensitive) == 0)
            SetMinimum();
    });
}

void TFKalaMinMax::buildRavuduPage()
{
    Tb_RavuduPrice = ui::Named(new QWidget(PageControl), "Tb_RavuduPrice");
    PageControl->addWidget(Tb_RavuduPrice);
    auto* v = new QVBoxLayout(Tb_RavuduPrice);
    Panel3 = ui::Named(new QLabel(Tb_RavuduPrice), "Panel3");
    Panel3->setAlignment(Qt::AlignCenter);
    QFont f = Panel3->font();
    f.setBold(true);
    Panel3->setFont(f);
    v->addWidget(Panel3);

    auto* g = new QGridLayout;
    v->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("انبار :"), Tb_RavuduPrice), 0, 0);
    // This box and LU_Anbar read the same MsAnbar. SelectPage reopens it with a different Sales
    // value for the page and reloads both boxes, so neither keeps a list of its own.
    LU_AnbarCode = ui::Named(new ui::LookupBox(Tb_RavuduPrice), "LU_AnbarCode");
    LU_AnbarCode->SetListSource(&MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")}, {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    g->addWidget(LU_AnbarCode, 0, 1);
    Filter = new TGoodsFilter(Tb_RavuduPrice, *g, 1, 0, QStringLiteral("&گروه کالا :"), QStringLiteral("&بخش کالا :"), QString());
    // The retail page has no producer box.
    Filter->CxSazande->hide();
    // The label belonging to the hidden producer box is found through its buddy, since the filter
    // object is not asked for the label itself. Without this loop the caption would remain beside
    // an empty place.
    for (QLabel* l : Tb_RavuduPrice->findChildren<QLabel*>())
        if (l->buddy() == Filter->CxSazande)
            l->hide();
    g->addWidget(new QLabel(QStringLiteral("جستجوي نام کالا(F8) :"), Tb_RavuduPrice), 0, 2);
    E_NameSearch = ui::Named(new QLineEdit(Tb_RavuduPrice), "E_NameSearch");
    g->addWidget(E_NameSearch, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("جستجوي کد کالا:"), Tb_RavuduPrice), 1, 2);
    E_CodeSearch = ui::Named(new ui::LatinEdit(Tb_RavuduPrice), "E_CodeSearch");
    g->addWidget(E_CodeSearch, 1, 3);
    B_NameFilter = ui::Named(new QPushButton(QStringLiteral("فيلتر گذاري = F6"), Tb_RavuduPrice), "B_NameFilter");
    B_NameClear = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر = Delete"), Tb_RavuduPrice), "B_NameClear");
    for (QPushButton* b : {B_NameFilter, B_NameClear})
        b->setAutoDefault(false);
    g->addWidget(B_NameFilter, 0, 4);
    g->addWidget(B_NameClear, 1, 4);

    auto* header = new QHBoxLayout;
    B_SetPrice = strip(Tb_RavuduPrice, QStringLiteral("        F4 = اصلاح قيمت کالا   "), "B_SetPrice");
    header->addWidget(B_SetPrice);
    header->addStretch();
    v->addLayout(header);

    // No data set is attached here: SelectPage gives MsKala to this grid when the retail page is
    // opened and takes it away when another page is.
    GridRavudu = ui::Named(new grid::GridView(Tb_RavuduPrice), "cxGrid2");
    GridRavudu->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي فعلي"), 90, true, true},
                            {QStringLiteral("L_P_Omdeh"), QStringLiteral("في خرده فروشي"), 110, true, true},
                            {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 250, true, true},
                            {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, true, true},
                            {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 130, true, true}});
    GridRavudu->SetFilterRowVisible(true);
    GridRavudu->SetLayoutName(objectName(), QStringLiteral("cxGrid2"));
    v->addWidget(GridRavudu, 1);
    auto* bottom = new QHBoxLayout;
    B_PrintRavudu = ui::Named(new QPushButton(QStringLiteral(" چاپ ليست  Ctrl+P"), Tb_RavuduPrice), "B_PrintRavudu");
    B_PrintRavudu->setAutoDefault(false);
    bottom->addStretch();
    bottom->addWidget(B_PrintRavudu);
    v->addLayout(bottom);

    Filter->AfterProducer = E_NameSearch;
    connect(LU_AnbarCode, &ui::LookupBox::Chosen, this, &TFKalaMinMax::WarehouseChosen);
    // The section list drops down after a group is picked, to lead the user on to the next choice.
    // The isVisible test keeps a popup from opening while the dialog is not on the screen, and
    // HasChoice skips it when the group was emptied.
    connect(Filter->CxGroup, &ui::LookupBox::Chosen, this, [this] {
        RefreshList();
        if (Filter->CxGroup->HasChoice() && isVisible())
            Filter->CxItem->DropDown();
    });
    connect(Filter->CxItem, &ui::LookupBox::Chosen, this, &TFKalaMinMax::RefreshList);
    connect(B_NameFilter, &QPushButton::clicked, this, &TFKalaMinMax::ApplyNameFilter);
    connect(B_NameClear, &QPushButton::clicked, this, &TFKalaMinMax::ClearNameFilter);
    connect(B_SetPrice, &QPushButton::clicked, this, &TFKalaMinMax::SetRetailPrice);
    connect(B_PrintRavudu, &QPushButton::clicked, this, &TFKalaMinMax::PrintRavudu);
    // textEdited reports typing but not a change made by code, so the clear() in ClearNameFilter
    // does not come through here. Typing just searches in the grid's loaded rows; the statement's
    // name condition changes when ApplyNameFilter runs.
    connect(E_NameSearch, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty())
            GridRavudu->SearchText(QStringLiteral("K_Name1"), t);
    });
    // textChanged, unlike textEdited, also reports a clear() made by code. The Delete key in
    // eventFilter relies on this: it empties the box, and CodeSearch with an empty text then
    // removes the filter.
    connect(E_CodeSearch, &QLineEdit::textChanged, this, &TFKalaMinMax::CodeSearch);
    connect(GridRavudu, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (GridRavudu->Model()->ColumnField(i.column()).compare(u"L_P_Omdeh", Qt::CaseInsensitive) == 0)
            SetRetailPrice();
    });
    // These four widgets send their key presses through eventFilter first, which gives Enter,
    // Delete, F6 and Down a meaning of their own before the widget handles them.
    for (QWidget* w : std::initializer_list<QWidget*>{E_NameSearch, E_CodeSearch, Filter->CxGroup, Filter->CxItem})
        w->installEventFilter(this);
}

void TFKalaMinMax::buildCommissionPage()
{
    Tb_PKala = ui::Named(new QWidget(PageControl), "Tb_PKala");
    PageControl->addWidget(Tb_PKala);
    auto* h = new QHBoxLayout(Tb_PKala);
    // Lays out one half of the page: title, search row, "select all" box and grid. The search box
    // and the check box are handed back through references to the member pointers, so those
    // members are valid only after the call; the object names are therefore set afterwards.
    auto side = [this, h](const QString& title, const char* grid, db::MemTable& data, QLineEdit*& search,
                          QCheckBox*& all) {
        auto* box = new QVBoxLayout;
        auto* t = new QLabel(title, Tb_PKala);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        box->addWidget(t);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), Tb_PKala));
        search = new QLineEdit(Tb_PKala);
        row->addWidget(search, 1);
        all = new QCheckBox(QStringLiteral("انتخاب همه"), Tb_PKala);
        row->addWidget(all);
        box->addLayout(row);
        grid::GridView* g = tickGrid(Tb_PKala, grid, data);
        box->addWidget(g, 1);
        h->addLayout(box, 1);
        return g;
    };
    GridNotChosen = side(QStringLiteral("لیست کالاهای انتخاب نشده "), "GridNotChosen", MtNotChosen, E_SearchNot, Ch_AllNot);
    E_SearchNot->setObjectName(QStringLiteral("E_SearchNot"));
    Ch_AllNot->setObjectName(QStringLiteral("Ch_AllNot"));
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    B_ToChosen = ui::Named(new QToolButton(Tb_PKala), "B_ToChosen");
    // The dialog runs right to left, so the list added first stands on the right and the chosen
    // goods on the left. The left arrow therefore points at the chosen list. Reversing the layout
    // direction would mean swapping the two arrows.
    B_ToChosen->setArrowType(Qt::LeftArrow);
    B_ToNotChosen = ui::Named(new QToolButton(Tb_PKala), "B_ToNotChosen");
    B_ToNotChosen->setArrowType(Qt::RightArrow);
    arrows->addWidget(B_ToChosen);
    arrows->addWidget(B_ToNotChosen);
    arrows->addStretch();
    h->addLayout(arrows);
    GridChosen = side(QStringLiteral("کالاهای تعیین شده جهت محاسبه پورسانت "), "GridChosen", MtChosen, E_SearchChosen,
                      Ch_AllChosen);
    E_SearchChosen->setObjectName(QStringLiteral("E_SearchChosen"));
    Ch_AllChosen->setObjectName(QStringLiteral("Ch_AllChosen"));

    // One statement serves both lists; RefreshCommission tells them apart with the Chosen
    // parameter, false for the first query and true for the second.
    for (db::Query* q : {&MsNotChosen, &MsChosen}) {
        q->SetConnection(&FDM1->MSConnection1);
        q->SetSQL(kCommissionSql);
    }
    connect(B_ToChosen, &QToolButton::clicked, this, [this] { MoveTicked(true); });
    connect(B_ToNotChosen, &QToolButton::clicked, this, [this] { MoveTicked(false); });
    // clicked is emitted for a user's click and not for setChecked. RefreshCommission can thus
    // untick both boxes without starting tickAll over freshly loaded rows; toggled would not allow
    // that.
    connect(Ch_AllNot, &QCheckBox::clicked, this, [this](bool on) { tickAll(MtNotChosen, on); });
    connect(Ch_AllChosen, &QCheckBox::clicked, this, [this](bool on) { tickAll(MtChosen, on); });
    auto search = [](db::MemTable& t, const QString& text) {
        ApplyPatternFilter(t, QStringLiteral("K_Name1"), text);
    };
    connect(E_SearchNot, &QLineEdit::textChanged, this, [this, search](const QString& t) { search(MtNotChosen, t); });
    connect(E_SearchChosen, &QLineEdit::textChanged, this, [this, search](const QString& t) { search(MtChosen, t); });
    E_SearchNot->installEventFilter(this);
    E_SearchChosen->installEventFilter(this);
}

// Returns the object name of the page widget. SelectPage accepts these same names, so the Page
// property can be read and written back unchanged.
QString TFKalaMinMax::Page() const { return PageControl->currentWidget() ? PageControl->currentWidget()->objectName() : QString(); }

// Switches the window to a page and loads it. The name is compared without regard to case, and a
// name it does not know, an empty one included, leads to the minimum and maximum page.
void TFKalaMinMax::SelectPage(const QString& page)
{
    QWidget* p = page.compare(u"Tb_RavuduPrice", Qt::CaseInsensitive) == 0 ? Tb_RavuduPrice
                 : page.compare(u"Tb_PKala", Qt::CaseInsensitive) == 0     ? Tb_PKala
                                                                           : Tb_KalaMinMax;
    PageControl->setCurrentWidget(p);
    setWindowTitle(p == Tb_RavuduPrice ? QStringLiteral("قيمت گذاري کالاها در سطح فروش")
                   : p == Tb_PKala     ? QStringLiteral("انتخاب کالا جهت تعیین پورسانت")
                                       : QStringLiteral("حداقل و حداکثر موجودي کالا"));
    // The query is closed before its statement is replaced, because the two list pages select with
    // different parameters. For the commission page MsKala gets the minimum and maximum statement
    // but stays closed, as RefreshList turns to RefreshCommission there.
    MsKala.Close();
    MsKala.SetSQL(p == Tb_RavuduPrice ? kRavuduSql : kMinMaxSql);
    if (p == Tb_RavuduPrice) {
        // The old grid is detached before the other one is attached, so MsKala does not drive a
        // hidden grid as well.
        GridMinMax->SetDataSet(nullptr);
        GridRavudu->SetDataSet(&MsKala);
    } else {
        GridRavudu->SetDataSet(nullptr);
        GridMinMax->SetDataSet(&MsKala);
    }
    TryDatabase(kWho, {}, [this, p] {
        MsAnbar.Close();
        // Sales is true for the retail page alone. The warehouse boxes are reloaded right after
        // the open, and this must come before the list is read, because bindList takes the
        // warehouse code from them.
        BindParams(MsAnbar, {{"ViAnbar", Session().VisAnbar}, {"Sales", bool(p == Tb_RavuduPrice)}});
        MsAnbar.Open();
        LU_Anbar->Reload();
        LU_AnbarCode->Reload();
    });
    if (p == Tb_RavuduPrice) {
        Filter->Open(kWho);
        // One warehouse to sell from: chosen at once.
        if (MsAnbar.RecordCount() == 1)
            LU_AnbarCode->setCurrentIndex(0);
    }
    // On first opening FormShow restores the grid layout. When the page changes in a window that
    // was already shown, FormShow has done its part, so the newly visible grid is restored here.
    if (WasShown())
        restoreLayout();
    RefreshList();
}

// Gives MsKala the parameters of the statement SelectPage has set, so the branch here and the
// statement there must be chosen by the same page. A parameter added to one of the two statements
// needs a value in its branch.
void TFKalaMinMax::bindList()
{
    if (PageControl->currentWidget() == Tb_RavuduPrice) {
        // An empty GCode, SCode or Name switches its condition off. GCode is compared with the
        // first two characters of K_GI and SCode with the whole: a K_GI of "0312" is found by
        // group "03" and by section "0312". An empty ACode has no such exception in the retail
        // statement.
        BindParams(MsKala, {{"ACode", LU_AnbarCode->KeyValue().toString()},
                            {"GCode", Filter->Group()},
                            {"SCode", Filter->Section()},
                            {"Name", nameFilter_}});
    } else {
        // An empty ACode means all visible warehouses here. The view limits are strict: with stock
        // 4 and minimum 10, view 1 lists the row, with stock 10 it does not. In view 2 a maximum
        // of 0 counts as no maximum, so stock 50 with maximum 0 is left out. An ItemIndex of -1,
        // no selection, becomes 0, the full list.
        BindParams(MsKala, {{"ViKala", Session().VisKala},
                            {"ViAnbar", Session().VisAnbar},
                            {"ACode", LU_Anbar->KeyValue().toString()},
                            {"View", qint64(qMax(0, Rg_View->ItemIndex()))}});
    }
}

void TFKalaMinMax::RefreshList()
{
    if (PageControl->currentWidget() == Tb_PKala) {
        RefreshCommission();
        return;
    }
    // The key of the current row is taken before the query is closed, since its fields cannot be
    // read afterwards. Both codes are needed: the same goods code can stand in several warehouses,
    // and K_Code alone could lead to the wrong row.
    const QString code = MsKala.Active() && !MsKala.IsEmpty() ? MsKala.FieldByName(u"K_Code").AsString() : QString();
    const QString anbar = MsKala.Active() && !MsKala.IsEmpty() ? MsKala.FieldByName(u"A_Code").AsString() : QString();
    TryDatabase(kWho, {}, [this] {
        MsKala.Close();
        bindList();
        MsKala.Open();
    });
    // The row may have left the list. In view 1 with stock 4, lowering the minimum from 10 to 3
    // makes 3 > 4 false, and there is nothing to return to.
    if (!code.isEmpty() && MsKala.Active())
        MsKala.Locate(u"A_Code;K_Code", QVariantList{anbar, code});
    // The typed code is looked up within the chosen warehouse, so after a reload it is resolved
    // again; the filter from the earlier warehouse could belong to another goods code.
    if (!E_CodeSearch->text().trimmed().isEmpty() && PageControl->currentWidget() == Tb_RavuduPrice)
        CodeSearch(E_CodeSearch->text());
}

QString TFKalaMinMax::ListStatement() const { return MsKala.SQL(); }

bool TFKalaMinMax::currentRow() const { return MsKala.Active() && !MsKala.IsEmpty(); }

// Asks for one limit and writes it to the current row's warehouse and goods code, leaving other
// warehouses alone. Does nothing when the list is closed or empty, or when the input box is
// cancelled.
void TFKalaMinMax::setLimit(bool maximum)
{
    if (!currentRow())
        return;
    const QString name = MsKala.FieldByName(u"K_Name1").AsString();
    const QString caption = (maximum ? QStringLiteral("تعيين حداکثر مقدار کالا ") : QStringLiteral("تعيين حداقل مقدار کالا ")) + name;
    const QString prompt = maximum
        ? QStringLiteral("حداکثر مقدار کالا را تعيين نماييد\rبا استفاده از گزارش کالاهاي بيشتر از حداکثر ميتوانيد از اين مقدار استفاده نماييد")
        : QStringLiteral("حداقل مقدار کالا را تعيين نماييد\rبا استفاده از گزارش کالاهاي کمتر از حداقل ميتوانيد از اين مقدار استفاده نماييد");
    // Point_Flag decides whether the goods item is measured in fractions: two decimals if set,
    // otherwise whole numbers. The same number of decimals is used again when the value is
    // written.
    const int decimals = MsKala.FieldByName(u"Point_Flag").AsBoolean() ? 2 : 0;
    double value = 0;
    if (!InputQueryFloat(font(), caption, prompt, 0, decimals, 0, 2147483647.0, value))
        return;
    const QString anbar = MsKala.FieldByName(u"A_Code").AsString();
    const QString code = MsKala.FieldByName(u"K_Code").AsString();
    const QString sql = maximum ? QStringLiteral("UPDATE dbo.Inventory SET Kala_Max = $1::numeric WHERE A_Code = $2 AND K_Code = $3")
                                : QStringLiteral("UPDATE dbo.Inventory SET kala_Min = $1::numeric WHERE A_Code = $2 AND K_Code = $3");
    if (!TryDatabase(kWho, kMsgChangeFailed, [&] {
            // The value goes as plain decimal text and is cast to numeric by the statement. Format
            // 'f' avoids exponents and uses a point whatever the locale: 12.5 becomes "12.50" with
            // two decimals, and 1500000 stays "1500000".
            FDM1->MSConnection1.Execute(sql, {QString::number(value, 'f', decimals), anbar, code});
        }))
        return;
    RefreshList();
    ShowMsg(kMsgSaved);
}

void TFKalaMinMax::SetMaximum() { setLimit(true); }
void TFKalaMinMax::SetMinimum() { setLimit(false); }

// Sets one price for the goods item in all warehouses, not just the one listed. The input box gets
// the price of the current row; cancelling it ends the method without a change.
void TFKalaMinMax::SetRetailPrice()
{
    if (!currentRow())
        return;
    const QString name = MsKala.FieldByName(u"K_Name1").AsString();
    const QString code = MsKala.FieldByName(u"K_Code").AsString();
    Currency price;
    if (!InputQueryAmount(font(), QStringLiteral("تعيين قيمت خرده فروشي کالاي  ") + name,
                          QStringLiteral("قيمت خرده فروشي کالاي مورد نظر را وارد نماييد:\r\n\r\nنام کالا : ") + name,
                          MsKala.FieldByName(u"L_P_Omdeh").AsCurrency(), Currency(), Currency(), price))
        return;
    // The goods item's retail price (with its history) and the price in every warehouse:
    // one unit of work.
    bool changed = false;
    if (!TryDatabase(kWho, kMsgChangeFailed, [&] {
            db::Transaction work(FDM1->MSConnection1);
            const Currency keep = Currency::FromRials(-1);
            // Only the third price argument carries the entered value; the other six receive the
            // -1 held in keep. A false result leaves the lambda before Commit, so neither the
            // goods item nor the warehouses get the new price from this unit of work.
            if (!UpdateKalaPrices(code, keep, keep, price, keep, keep, keep, keep))
                return;
            FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.Inventory SET L_P_Omdeh = $1 WHERE K_Code = $2"),
                                        {QVariant::fromValue(price), code});
            work.Commit();
            // The early return above ends the lambda without an exception, so TryDatabase's result
            // alone would not reveal it. The flag is set after Commit and is what lets the method
            // go on to the success message.
            changed = true;
        })
        || !changed)
        return;
    RefreshList();
    ShowMsg(kMsgSaved);
    // The activity is recorded after the commit and outside the transaction, and just when a user
    // code is present. The code is turned into a number for the call.
    if (!Session().UserCode.trimmed().isEmpty())
        SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindEdit, QStringLiteral("تغییر قیمت کالا در فرم تعیین قیمت خرده فروشی"),
                          code);
}

void TFKalaMinMax::PrintMinMax(bool needRows)
{
    // Tests the list as it is on the screen, before the report is chosen and before the list is
    // read again. Ctrl+P and B_Print pass false and skip the test.
    if (needRows && (!MsKala.Active() || MsKala.IsEmpty())) {
        ShowMsg(QStringLiteral("مقداري براي چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepKala_Min_Max"));
    if (!FDM1->LoadReport(name))
        return;
    // Done after the report is loaded, so cancelling or failing to load leaves the list alone. The
    // report runs its own query, and the refresh keeps the screen in step with what is printed.
    RefreshList();
    report::Report& r = FDM1->frxReport1;
    // The list's own statement with the list's values.
    r.SetDataSetSQL(QStringLiteral("Kala"), ListStatement());
    db::ParamList& p = r.Params(QStringLiteral("Kala"));
    // These four values must match those bindList gives to the same statement, name by name. A
    // parameter added there and forgotten here would make the printed list differ from the one
    // shown.
    p.ByName(u"ViKala").SetAsString(Session().VisKala);
    p.ByName(u"ViAnbar").SetAsString(Session().VisAnbar);
    p.ByName(u"ACode").SetAsString(LU_Anbar->KeyValue().toString());
    p.ByName(u"View").SetAsInteger(qMax(0, Rg_View->ItemIndex()));
    // frxReport1 belongs to FDM1 and is used by both print methods, so its preview setting is
    // changed for this one preview and then put back.
    const bool wasModal = r.PreviewSettings().modal;
    r.PreviewSettings().modal = true;
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    r.PreviewSettings().modal = wasModal;
}

void TFKalaMinMax::PrintRavudu()
{
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepKala_RavuduPrice"));
    if (!FDM1->LoadReport(name))
        return;
    // Reads the list again once the report is loaded, so that a choice or load that fails costs no
    // query. The preview is made modal for this call, as in PrintMinMax.
    RefreshList();
    report::Report& r = FDM1->frxReport1;
    const bool wasModal = r.PreviewSettings().modal;
    r.PreviewSettings().modal = true;
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    r.PreviewSettings().modal = wasModal;
}

void TFKalaMinMax::WarehouseChosen() { RefreshList(); }

void TFKalaMinMax::ApplyNameFilter()
{
    // The condition is kept apart from the edit box, so a reload for another reason, such as a new
    // price or another section, does not use half-typed text. The statement folds and lowercases
    // both sides and searches with strpos, so % and _ are ordinary characters and the text may
    // stand anywhere in the name.
    nameFilter_ = E_NameSearch->text().trimmed();
    RefreshList();
}

void TFKalaMinMax::ClearNameFilter()
{
    E_NameSearch->clear();
    nameFilter_.clear();
    RefreshList();
}

// Narrows the loaded rows in memory by a goods code; the statement is not run again. LookUpKala
// turns the typed text into the code to look for, within the chosen warehouse.
void TFKalaMinMax::CodeSearch(const QString& text)
{
    if (!MsKala.Active())
        return;
    const QString t = text.trimmed();
    QString code;
    // When the text leads to no goods item, the method stops before touching the filter, so the
    // rows found for the earlier text stay in view while the user types on.
    if (!t.isEmpty() && !LookUpKala(LU_AnbarCode->KeyValue().toString(), t, code))
        return;
    // The filter is switched off before its function is replaced. With an empty text the method
    // ends here, which shows all loaded rows again.
    MsKala.SetFiltered(false);
    MsKala.OnFilterRecord = nullptr;
    if (t.isEmpty())
        return;
    // The code is captured by value because the function is called long after this method has
    // returned. It matches anywhere in K_Code: "101" keeps "101", "1012" and "2101".
    MsKala.OnFilterRecord = [code](db::DataSet& d) { return d.FieldByName(u"K_Code").AsString().contains(code); };
    MsKala.SetFiltered(true);
}

// Reads both lists from the database and copies them into the tables the grids show. The fresh
// rows arrive with Sel false, so ticks set earlier are gone after this call.
void TFKalaMinMax::RefreshCommission()
{
    TryDatabase(kWho, {}, [this] {
        for (auto [q, t, chosen] : {std::tuple{&MsNotChosen, &MtNotChosen, false}, std::tuple{&MsChosen, &MtChosen, true}}) {
            q->Close();
            BindParams(*q, {{"ViKala", Session().VisKala}, {"Chosen", chosen}});
            q->Open();
            t->CopyFrom(*q);
        }
    });
    // The copied rows are filtered again by what still stands in the search boxes, so the lists
    // keep agreeing with the visible text. The "select all" boxes are cleared because no new row
    // is ticked.
    ApplyPatternFilter(MtNotChosen, QStringLiteral("K_Name1"), E_SearchNot->text());
    ApplyPatternFilter(MtChosen, QStringLiteral("K_Name1"), E_SearchChosen->text());
    Ch_AllNot->setChecked(false);
    Ch_AllChosen->setChecked(false);
}

// Collects the ticked codes of one list, changes Karmozd_Per for them in one statement and loads
// both lists anew. The goods change sides because the lists are divided by Karmozd_Per > 0.
void TFKalaMinMax::MoveTicked(bool toChosen)
{
    db::MemTable& from = toChosen ? MtNotChosen : MtChosen;
    if (!from.Active())
        return;
    // Ends an edit still open in the table before the ticks are read, since the user may press the
    // arrow right after ticking a row.
    from.CheckBrowseMode();
    QStringList codes;
    const int sel = from.FieldByName(u"Sel").Index();
    const int code = from.FieldByName(u"K_Code").Index();
    for (int i = 0; i < from.ViewRowCount(); ++i)
        if (from.ViewValue(i, sel).toBool())
            codes << from.ViewValue(i, code).toString();
    if (!codes.isEmpty())
        TryDatabase(kWho, kMsgChangeFailed, [&] {
            db::Transaction work(FDM1->MSConnection1);
            // The codes travel as one text parameter and are split by the server: "1001" and
            // "1005" become "1001,1005" and then an array of two. This requires that no goods code
            // contains a comma. The value written is 1 or 0, so an earlier percentage is not kept
            // when goods are moved out and back.
            FDM1->MSConnection1.Execute(
                QStringLiteral("UPDATE dbo.KalaId SET Karmozd_Per = $1 WHERE K_Code = ANY(string_to_array($2, ','))"),
                {toChosen ? 1 : 0, codes.join(u',')});
            work.Commit();
        });
    // Runs also when nothing was ticked or the update failed, so the lists show what the database
    // holds; ticks that were set are lost in that case too.
    RefreshCommission();
}

void TFKalaMinMax::restoreLayout()
{
    for (grid::GridView* g : {GridMinMax, GridRavudu})
        if (g->isVisibleTo(this))
            g->RestoreLayout();
}

void TFKalaMinMax::FormShow()
{
    restoreLayout();
    QWidget* page = PageControl->currentWidget();
    if (page == Tb_KalaMinMax) {
        LU_Anbar->setFocus();
        LU_Anbar->DropDown();
    } else if (page == Tb_RavuduPrice) {
        E_NameSearch->setFocus();
    } else {
        E_SearchNot->setFocus();
    }
}

// Handles keys before the watched edit or lookup box sees them; returning true stops the key
// there, so Enter does not travel on to the dialog. Keys without a meaning here go on as usual.
bool TFKalaMinMax::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (o == E_NameSearch) {
        if (isEnter(key) || key == Qt::Key_F6) {
            ApplyNameFilter();
            return true;
        }
        // Delete empties the whole box and drops the name condition; it does not remove a single
        // character, for which Backspace remains.
        if (key == Qt::Key_Delete) {
            ClearNameFilter();
            return true;
        }
        if (key == Qt::Key_Down) {
            E_CodeSearch->setFocus();
            return true;
        }
    } else if (o == E_CodeSearch) {
        if (isEnter(key)) {
            GridRavudu->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            E_CodeSearch->clear();
            return true;
        }
    } else if (o == Filter->CxGroup && key == Qt::Key_Delete) {
        Filter->Clear();
        RefreshList();
        return true;
    } else if (o == Filter->CxItem && key == Qt::Key_Delete) {
        Filter->CxItem->setCurrentIndex(-1);
        RefreshList();
        return true;
    } else if (o == Filter->CxItem && isEnter(key)) {
        E_NameSearch->setFocus();
        return true;
    } else if (o == E_SearchNot || o == E_SearchChosen) {
        auto* box = static_cast<QLineEdit*>(o);
        if (isEnter(key) || key == Qt::Key_Down) {
            (o == E_SearchNot ? GridNotChosen : GridChosen)->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Receives the keys that the focused widget did not use. The function keys depend on the page: F4
// sets the maximum on the first page and the retail price on the second. F6 as the name filter's
// key is handled in eventFilter, so it works with the focus in E_NameSearch.
void TFKalaMinMax::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    QWidget* page = PageControl->currentWidget();
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (page == Tb_KalaMinMax) {
        switch (e->key()) {
        // Setting the index is enough: the list is reloaded and the report buttons are switched
        // through the group's Changed signal. The keys do not follow the order of the views; F7 is
        // index 1 and F6 is index 2, as the captions say.
        case Qt::Key_F5: Rg_View->SetItemIndex(0); return;
        case Qt::Key_F7: Rg_View->SetItemIndex(1); return;
        case Qt::Key_F6: Rg_View->SetItemIndex(2); return;
        case Qt::Key_F3: SetMinimum(); return;
        case Qt::Key_F4: SetMaximum(); return;
        case Qt::Key_P:
            if (ctrl) {
                PrintMinMax();
                return;
            }
            // P and F2 without Ctrl leave the switch and reach QDialog's own handling at the end
            // of the method.
            break;
        case Qt::Key_F2:
            if (ctrl) {
                LU_Anbar->setFocus();
                LU_Anbar->DropDown();
                return;
            }
            break;
        default: break;
        }
    } else if (page == Tb_RavuduPrice) {
        if (e->key() == Qt::Key_F4) {
            SetRetailPrice();
            return;
        }
        if (e->key() == Qt::Key_F8) {
            E_NameSearch->setFocus();
            return;
        }
        if (e->key() == Qt::Key_P && ctrl) {
            PrintRavudu();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}
