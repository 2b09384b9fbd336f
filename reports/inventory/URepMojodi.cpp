/*
 * Shows stock on hand filtered by warehouse, group, item, maker, properties and a quantity
 * condition, in a goods variant and a model and colour variant built by one base class from a
 * TMojodiReportKind. FormShow fills the lists; a changed filter goes through changed, which marks
 * the result as stale and in the goods window may compute at once. Compute binds the filters to
 * MsRep, and followRow loads the sales behind a negative row into the lower panel. Print hands the
 * same filters to the report template. TEST_MOD holds the stale mark throughout.
 */
#include "reports/inventory/URepMojodi.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UKardexView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// The count of leading property boxes to show. Kinds 0 and 1 give 0, 2 gives 4, 3 gives 2, 4 and 5
// give 1, 6 and 7 give 4, 8 to 11 give 0, and 12 upwards gives 4. The constructor, FormShow and
// the key handling all rely on this count, so a box shown is also filled and reachable with Enter.
int ShownGoodsProperties(int businessKind)
{
    if (businessKind < 2 || (businessKind >= 8 && businessKind <= 11))
        return 0;
    if (businessKind == 3)
        return 2;
    if (businessKind == 4 || businessKind == 5)
        return 1;
    return 4;
}

// Tells whether a key pressed in a filter box should send the focus to the next one: Enter does,
// and so does a key that types a character.
bool MovesOnKey(const QKeyEvent* k)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter)
        return true;
    // Ctrl and Alt combinations stay shortcuts, so Ctrl+P in a box still reaches the print.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (k->key()) {
    // Listed by name because several of them, such as Backspace, Escape and Tab, can carry a
    // control character as their text and would pass for typing in the default branch.
    case Qt::Key_Down: case Qt::Key_Up: case Qt::Key_F4: case Qt::Key_Delete: case Qt::Key_Backspace:
    case Qt::Key_Escape: case Qt::Key_F5: case Qt::Key_Tab: case Qt::Key_Backtab:
        return false;
    default:
        // Keys without text, such as Shift alone, don't move the focus.
        return !k->text().isEmpty();
    }
}

const TMojodiReportKind& KalaMinMaxKind()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TMojodiReportKind k{.form = QStringLiteral("FRepKalaMinMax"),
                                     .caption = QStringLiteral("گزارش موجودي كالا"),
                                     .goods = true,
                                     .printGroup = QStringLiteral("RepMojodiKala"),
                                     .exportName = QStringLiteral("گزارش موجودي کالا بر اساس گروه و بخش")};
    return k;
}

const TMojodiReportKind& ModelMinMaxKind()
{
    // With goods false the base hides the maker, the properties and the negative stock box, uses
    // the shorter query, and marks filter changes as stale without computing.
    static const TMojodiReportKind k{.form = QStringLiteral("FRepModelMinMax"),
                                     .caption = QStringLiteral("گزارش موجودي طرح و رنگ كالا"),
                                     .goods = false,
                                     .printGroup = QStringLiteral("RepMojodiModel"),
                                     .exportName = QStringLiteral("گزارش موجودي طرح و رنگ کالا")};
    return k;
}

namespace {

// The function's arguments are positional, so their order here matters. The casts give an argument
// its type even when a null is bound for a filter not in use.
const QString kMojodiSql = QStringLiteral(
    "SELECT * FROM dbo.RPT_Mojodi(CAST(:A_Code AS text), CAST(:KalaGroup AS text), CAST(:KalaItem AS text),\n"
    "    CAST(:KalaMaker AS text), CAST(:K_Prop1 AS integer), CAST(:K_Prop2 AS integer), CAST(:K_Prop3 AS integer),\n"
    "    CAST(:K_Prop4 AS integer), CAST(:MeghdarKind AS text), CAST(:Meghdar AS numeric))");
// Takes no maker and no properties, which is why Compute binds those in the goods window alone.
const QString kMojodiModelSql = QStringLiteral(
    "SELECT * FROM dbo.RPT_Mojodi_Model(CAST(:A_Code AS text), CAST(:KalaGroup AS text), CAST(:KalaItem AS text),\n"
    "    CAST(:MeghdarKind AS text), CAST(:Meghdar AS numeric))");
// The sales behind a negative stock, the buyer's name the sale's party account's.
const QString kNegativeSql = QStringLiteral(
    "SELECT f.Credit_AccCode, f.K_Qty1, f.Fo_ShDate, f.NuFo, f._Sum, coalesce(btrim(c.Acc_Name), '') AS G_Name\n"
    "FROM dbo.fn_NegativebalanceSource(CAST(:A_Code AS text), CAST(:K_Code AS text), CAST(:K_Request AS numeric)) f\n"
    "LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = f.Credit_AccCode");

// A box that shows one column of the query and yields another as its key. The parent owns it, and
// the minimum width is 22 average characters of its font.
ui::LookupBox* mojodiLookup(QWidget* parent, const QString& name, db::DataSet* q, const QString& key, const QString& shown)
{
    auto* b = new ui::LookupBox(parent);
    b->setObjectName(name);
    b->SetListSource(q, key, shown, {{shown, QString()}});
    b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 22);
    return b;
}

// The box's key, or an invalid QVariant when the box is missing, disabled or without a choice.
// Compute binds that as a null, and the goods print skips the filter.
QVariant mojodiKey(const ui::LookupBox* b)
{
    return b && b->isEnabled() && b->HasChoice() ? b->KeyValue() : QVariant();
}

} // namespace

TFRepMojodiBase::TFRepMojodiBase(const TMojodiReportKind& kind, QWidget* owner) : TQxForm(owner), Kind(kind)
{
    setObjectName(kind.form);
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // The queries get their text here and are opened later: MsItem in groupChosen, the others in
    // FormShow.
    for (auto [q, sql] : {std::pair{&MSAnbar, "SELECT A_Code, A_Name FROM dbo.AnbarID WHERE A_Code < '900' AND dbo.SessionSeesWarehouse(A_Code) ORDER BY A_Code"},
                          std::pair{&MsGroup, "SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name"},
                          std::pair{&MsItem, "SELECT GI_Code, GI_Name, right(GI_Code, 3) AS GI_Item FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :GI_PCode ORDER BY GI_Name"},
                          std::pair{&MsMaker, "SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name"}}) {
        q->SetConnection(&FDM1->MSConnection1);
        q->SetSQL(QString::fromUtf8(sql));
    }
    for (int i = 0; i < 4; ++i) {
        MsProp[i].SetConnection(&FDM1->MSConnection1);
        // The number is filled in twice: i = 0 reads KPr1_ID from Kala_Prop1.
        MsProp[i].SetSQL(QStringLiteral("SELECT KPr%1_ID, KPr_Name FROM dbo.Kala_Prop%1 ORDER BY KPr_Name").arg(i + 1));
    }

    auto* filters = new QGridLayout;
    Co_Anbar = mojodiLookup(this, QStringLiteral("Co_Anbar"), &MSAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"));
    Co_Group = mojodiLookup(this, QStringLiteral("Co_Group"), &MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"));
    Co_Item = mojodiLookup(this, QStringLiteral("Co_Item"), &MsItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"));
    Co_Sazande = mojodiLookup(this, QStringLiteral("Co_Sazande"), &MsMaker, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"));
    // The item list depends on the group, so the box stays off until groupChosen finds one.
    Co_Item->setEnabled(false);
    const char* captions[4] = {"انبار :", "گروه :", "بخش :", "سازنده :"};
    ui::LookupBox* boxes[4] = {Co_Anbar, Co_Group, Co_Item, Co_Sazande};
    for (int i = 0; i < 4; ++i) {
        ClearButton[i] = new QPushButton(QStringLiteral("X"), this);
        ClearButton[i]->setObjectName(QStringLiteral("B_Clear%1").arg(i + 1));
        ClearButton[i]->setFocusPolicy(Qt::NoFocus);
        ClearButton[i]->setMaximumWidth(28);
        // The maker, the fourth box, belongs to the goods window; in the other one it is built but
        // hidden, so later code can use the pointer in both.
        const bool shown = kind.goods || i < 3;
        auto* l = new QLabel(QString::fromUtf8(captions[i]), this);
        // Two filters to a row, three columns each: i = 3 gives row 1, columns 3 to 5. Column 6
        // takes the spare width.
        filters->addWidget(l, i / 2, (i % 2) * 3);
        filters->addWidget(boxes[i], i / 2, (i % 2) * 3 + 1);
        filters->addWidget(ClearButton[i], i / 2, (i % 2) * 3 + 2);
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(boxes[i]), static_cast<QWidget*>(ClearButton[i])})
            w->setVisible(shown);
        boxes[i]->installEventFilter(this);
    }
    filters->setColumnStretch(6, 1);
    root->addLayout(filters);

    // The goods properties by the business kind, with the kind's names.
    PProperty = new QWidget(this);
    PProperty->setObjectName(QStringLiteral("PProperty"));
    auto* pg = new QHBoxLayout(PProperty);
    pg->setContentsMargins(0, 0, 0, 0);
    const QString names[4] = {Installation().KalaPropCaption1, Installation().KalaPropCaption2, Installation().KalaPropCaption3, Installation().KalaPropCaption4};
    // No properties in the model window, whatever the business kind.
    const int props = kind.goods ? ShownGoodsProperties(Installation().BusinessKind) : 0;
    for (int i = 0; i < 4; ++i) {
        // The four boxes are built even when fewer are shown, so loops over CoProp need no null
        // test; visibility decides which of them count as filters.
        LProp[i] = new QLabel(names[i].trimmed() + QStringLiteral(" :"), PProperty);
        CoProp[i] = mojodiLookup(PProperty, QStringLiteral("CoProp%1").arg(i + 1), &MsProp[i], QStringLiteral("KPr%1_ID").arg(i + 1),
                                 QStringLiteral("KPr_Name"));
        CoProp[i]->SetClearable(true);
        pg->addWidget(LProp[i]);
        pg->addWidget(CoProp[i]);
        LProp[i]->setVisible(i < props);
        CoProp[i]->setVisible(i < props);
        CoProp[i]->installEventFilter(this);
    }
    pg->addStretch(1);
    PProperty->setVisible(props > 0);
    root->addWidget(PProperty);

    // The quantity condition.
    auto* qty = new QGroupBox(QStringLiteral("  موجودي "), this);
    auto* qh = new QHBoxLayout(qty);
    RZ_B = new QRadioButton(QStringLiteral("بــزرگتر از ( > )"), qty);
    Rz_E = new QRadioButton(QStringLiteral("مــساوي ( = )"), qty);
    Rz_S = new QRadioButton(QStringLiteral("كوچكتر از ( < )"), qty);
    RZ_B->setObjectName(QStringLiteral("RZ_B"));
    Rz_E->setObjectName(QStringLiteral("Rz_E"));
    Rz_S->setObjectName(QStringLiteral("Rz_S"));
    ED_Mojodi = ui::Named(new QLineEdit(QStringLiteral("0"), qty), "ED_Mojodi");
    ED_Mojodi->setLayoutDirection(Qt::LeftToRight);
    ED_Mojodi->setMaximumWidth(120);
    // An optional minus, up to 15 digits and up to 4 decimals: -12.5 can be typed, 1.23456 can't.
    // An empty box passes as well, and Compute turns it into 0 when a condition is set.
    ED_Mojodi->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,15}(\\.[0-9]{0,4})?")), ED_Mojodi));
    B_ClearAmount = ui::Named(new QPushButton(QStringLiteral("پاك كردن مقادير "), qty), "B_ClearAmount");
    for (QRadioButton* r : {RZ_B, Rz_E, Rz_S}) {
        qh->addWidget(r);
        r->installEventFilter(this);
        // Choosing a condition marks the result as stale in both windows and doesn't compute; the
        // user goes on to the amount, where Enter does.
        connect(r, &QRadioButton::toggled, this, [this] { TEST_MOD = true; });
    }
    qh->addWidget(ED_Mojodi);
    qh->addWidget(B_ClearAmount);
    qh->addStretch(1);
    ED_Mojodi->installEventFilter(this);
    root->addWidget(qty);

    MsRep.SetConnection(&FDM1->MSConnection1);
    // The query chosen here decides which parameters exist, so Compute has to bind by the same
    // Kind.goods.
    MsRep.SetSQL(kind.goods ? kMojodiSql : kMojodiModelSql);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&MsRep);
    if (kind.goods)
        cxGrid1->SetColumns({{QStringLiteral("L_P_Omdeh"), QStringLiteral("آخرين في خرده فروشي"), 140, true, true},
                             {QStringLiteral("L_P_Forosh"), QStringLiteral("آخرين في فروش"), 100, true, true},
                             {QStringLiteral("L_P_Kharid"), QStringLiteral("آخرين في خريد"), 100, true, true},
                             {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 90, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 220, true, true},
                             {QStringLiteral("KP4_Name"), Installation().KalaPropCaption4.trimmed(), 80, false, true},
                             {QStringLiteral("KP3_Name"), Installation().KalaPropCaption3.trimmed(), 80, false, true},
                             {QStringLiteral("KP2_Name"), Installation().KalaPropCaption2.trimmed(), 80, false, true},
                             {QStringLiteral("KP1_Name"), Installation().KalaPropCaption1.trimmed(), 80, false, true},
                             {QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 100, true, true},
                             {QStringLiteral("A_Code"), QStringLiteral("كد انبار"), 70, true, true}});
    else
        cxGrid1->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 90, true, true},
                             {QStringLiteral("C_Name"), QStringLiteral("رنگ كالا"), 120, true, true},
                             {QStringLiteral("M_Name"), QStringLiteral("طرح كالا"), 140, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 220, true, true},
                             {QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 100, true, true},
                             {QStringLiteral("A_Code"), QStringLiteral("كد انبار"), 70, true, true}});
    cxGrid1->SetFilterRowVisible(true);
    // The name under which the column layout is kept; FormShow restores it after the columns are
    // set here.
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->SetExportName([this] { return Kind.exportName; });
    grid::InstallGridMenu(*cxGrid1);
    root->addWidget(cxGrid1, 1);

    // The sources of a negative stock (the goods window).
    ChNegative = ui::Named(new QCheckBox(QStringLiteral("نمایش مرجع کالاها یا موجودی منفی"), this), "ChNegative");
    PDetail = ui::Named(new QWidget(this), "PDetail");
    auto* dv = new QVBoxLayout(PDetail);
    dv->setContentsMargins(0, 0, 0, 0);
    MsDetail.SetConnection(&FDM1->MSConnection1);
    // The left join keeps a sale whose party account isn't found and shows it with an empty buyer
    // name.
    MsDetail.SetSQL(kNegativeSql);
    ViewDetail = ui::Named(new grid::GridView(PDetail), "ViewDetail");
    ViewDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ViewDetail->SetDataSet(&MsDetail);
    ViewDetail->SetColumns({{QStringLiteral("G_Name"), QStringLiteral("نام خریدار"), 200, true, true},
                            {QStringLiteral("K_Qty1"), QStringLiteral("تعداد "), 80, true, true},
                            {QStringLiteral("Fo_ShDate"), QStringLiteral("تاریخ"), 90, true, true},
                            {QStringLiteral("NuFo"), QStringLiteral("شماره فاکتور"), 90, true, true},
                            {QStringLiteral("_Sum"), QStringLiteral("_Sum"), 60, false, true}});
    dv->addWidget(ViewDetail);
    PDetail->setMinimumHeight(140);
    PDetail->hide();
    ChNegative->setVisible(kind.goods);
    root->addWidget(ChNegative, 0, Qt::AlignLeading);
    root->addWidget(PDetail);

    auto* buttons = new QHBoxLayout;
    B_Calc = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_Calc");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش   Crtl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "B_Back");
    buttons->addStretch(1);
    buttons->addWidget(B_Calc);
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    connect(B_Calc, &QPushButton::clicked, this, &TFRepMojodiBase::Compute);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_ClearAmount, &QPushButton::clicked, this, &TFRepMojodiBase::ClearAmount);
    connect(Co_Anbar, &ui::LookupBox::Chosen, this, [this] { changed(true); });
    // The item list is renewed before computing; the other way round, the item of the previous
    // group would still filter the new one.
    connect(Co_Group, &ui::LookupBox::Chosen, this, [this] {
        groupChosen();
        changed(true);
    });
    // An item choice marks the result as stale without computing, even in the goods window.
    connect(Co_Item, &ui::LookupBox::Chosen, this, [this] { changed(false); });
    connect(Co_Sazande, &ui::LookupBox::Chosen, this, [this] { changed(true); });
    for (ui::LookupBox* b : CoProp)
        connect(b, &ui::LookupBox::Chosen, this, [this] { changed(true); });
    // The index is captured by value, since the loop variable is gone by the time of a click.
    for (int i = 0; i < 4; ++i)
        connect(ClearButton[i], &QPushButton::clicked, this, [this, i] {
            ui::LookupBox* boxes[4] = {Co_Anbar, Co_Group, Co_Item, Co_Sazande};
            boxes[i]->setCurrentIndex(-1);
            // Clearing the group must also empty and disable the item box, as choosing one renews
            // it.
            if (i == 1)
                groupChosen();
            changed(true);
        });
    // textEdited reports typing and not setText, so the 0 that Compute writes doesn't mark its own
    // result as stale.
    connect(ED_Mojodi, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    // Ticking the box computes again, and Compute ends in followRow, which fills the panel for the
    // current row. Unticking hides the panel and makes followRow return early.
    connect(ChNegative, &QCheckBox::toggled, this, [this](bool on) {
        PDetail->setVisible(on);
        if (on)
            Compute();
    });
    // Both signals lead to followRow, so the panel follows a move to another row as well as a
    // renewed result.
    connect(&MsRep, &db::DataSet::CurrentChanged, this, &TFRepMojodiBase::followRow);
    connect(&MsRep, &db::DataSet::Reset, this, &TFRepMojodiBase::followRow);
    resize(1000, 640);
}

// Loads the lists and starts without a choice in the boxes. The item box isn't among them, because
// its list waits for a group.
void TFRepMojodiBase::FormShow()
{
    TryDatabase(objectName(), {}, [this] {
        for (db::Query* q : {&MSAnbar, &MsGroup})
            q->Reopen();
        if (Kind.goods) {
            MsMaker.Reopen();
            // Lists for hidden property boxes aren't read.
            for (int i = 0; i < ShownGoodsProperties(Installation().BusinessKind); ++i)
                MsProp[i].Reopen();
        }
    });
    for (ui::LookupBox* b : {Co_Anbar, Co_Group, Co_Sazande, CoProp[0], CoProp[1], CoProp[2], CoProp[3]}) {
        // The reload comes first and the choice is dropped after it, so no entry of the new list
        // remains selected.
        b->Reload();
        b->setCurrentIndex(-1);
    }
    cxGrid1->RestoreLayout();
    Co_Anbar->setFocus();
}

// A change of a criterion: the model window marks its result stale, the goods window
// computes at once where `compute` says so.
void TFRepMojodiBase::changed(bool compute)
{
    // Set before Compute, which clears it at its end; in the other order a fresh result would be
    // marked as stale.
    TEST_MOD = true;
    if (compute && Kind.goods)
        Compute();
}

// Brings the item box in line with the group box, after a choice as well as after clearing, and
// moves the focus on.
void TFRepMojodiBase::groupChosen()
{
    TryDatabase(objectName(), {}, [this] {
        MsItem.Close();
        // Without a group the parameter is null, and a comparison with null matches no row, so the
        // item list becomes empty.
        MsItem.ParamByName(u"GI_PCode").SetValue(Co_Group->HasChoice() ? Co_Group->KeyValue() : QVariant());
        MsItem.Open();
    });
    Co_Item->Reload();
    Co_Item->setCurrentIndex(-1);
    // A disabled box yields no key in mojodiKey, so without a group the item can't act as a
    // filter.
    Co_Item->setEnabled(Co_Group->HasChoice());
    if (Co_Group->HasChoice())
        Co_Item->setFocus();
    else
        ED_Mojodi->setFocus();
}

// The condition as the query takes it: M for greater, E for equal, L for less, and an empty string
// when none of the three is checked.
QString TFRepMojodiBase::MeghdarKind() const
{
    return RZ_B->isChecked() ? QStringLiteral("M") : Rz_E->isChecked() ? QStringLiteral("E")
                                                   : Rz_S->isChecked() ? QStringLiteral("L") : QString();
}

void TFRepMojodiBase::ClearAmount()
{
    ED_Mojodi->setText(Kind.goods ? QStringLiteral("0") : QString());
    // None of the three checked again (an exclusive set keeps one otherwise).
    for (QRadioButton* r : {RZ_B, Rz_E, Rz_S}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Set by hand, because setText emits no textEdited and the buttons emit toggled just when one
    // of them was checked.
    TEST_MOD = true;
}

// Runs the report query with the filters as they stand. The condition is read once at the start,
// so its kind and amount are bound from the same state.
void TFRepMojodiBase::Compute()
{
    const QString kind = MeghdarKind();
    // With a condition an empty amount is 0 (and shows so); the amount goes as entered.
    if (!kind.isEmpty() && ED_Mojodi->text().trimmed().isEmpty())
        ED_Mojodi->setText(QStringLiteral("0"));
    const QString amount = ED_Mojodi->text().trimmed();
    TryDatabase(objectName(), {}, [&] {
        // Closed before the parameters change, then opened with the new values.
        MsRep.Close();
        MsRep.ParamByName(u"A_Code").SetValue(mojodiKey(Co_Anbar));
        MsRep.ParamByName(u"KalaGroup").SetValue(mojodiKey(Co_Group));
        const QVariant item = mojodiKey(Co_Item);
        // The query takes the last three characters of the item code, while the box holds the full
        // code: 012345 is sent as 345.
        MsRep.ParamByName(u"KalaItem").SetValue(item.isNull() ? QVariant() : QVariant(item.toString().right(3)));
        // These parameters exist in the goods query alone. isVisibleTo tests whether a box is
        // hidden within the form, so the answer doesn't depend on the window itself being on
        // screen; a hidden property is bound as null.
        if (Kind.goods) {
            MsRep.ParamByName(u"KalaMaker").SetValue(mojodiKey(Co_Sazande));
            for (int i = 0; i < 4; ++i)
                MsRep.ParamByName(QStringLiteral("K_Prop%1").arg(i + 1))
                    .SetValue(CoProp[i]->isVisibleTo(this) ? mojodiKey(CoProp[i]) : QVariant());
        }
        // Kind and amount go together: without a condition both are null, even if the box shows 0.
        MsRep.ParamByName(u"MeghdarKind").SetValue(kind.isEmpty() ? QVariant() : QVariant(kind));
        MsRep.ParamByName(u"Meghdar").SetValue(kind.isEmpty() ? QVariant() : QVariant(amount));
        MsRep.Open();
    });
    TEST_MOD = false;
    // Called directly as well, so the lower panel is brought up to date with the renewed result.
    followRow();
}

// Fills the lower panel with the sales behind the current row when its stock is below zero. It
// does nothing in the model window or while the box is unticked.
void TFRepMojodiBase::followRow()
{
    if (!Kind.goods || !ChNegative->isChecked())
        return;
    // The tests run from left to right, so the field is read just when there is a row.
    const bool negative = MsRep.Active() && !MsRep.IsEmpty() && MsRep.FieldByName(u"Mojodi").AsFloat() < 0;
    TryDatabase(objectName(), {}, [&] {
        // Closed first for each row, so the sales of the previous one don't stay beside a row that
        // has none.
        MsDetail.Close();
        if (!negative)
            return;   // any other row empties the panel
        MsDetail.ParamByName(u"A_Code").SetValue(MsRep.FieldByName(u"A_Code").AsString());
        MsDetail.ParamByName(u"K_Code").SetValue(MsRep.FieldByName(u"K_Code").AsString());
        // The quantity goes as text with its sign, for instance -5, and the query casts it to
        // numeric.
        MsDetail.ParamByName(u"K_Request").SetValue(MsRep.FieldByName(u"Mojodi").AsString());
        MsDetail.Open();
    });
}

// Prints through a template chosen for the report kind. The result on screen must hold rows,
// otherwise a message appears and nothing is printed.
void TFRepMojodiBase::Print()
{
    // The model window reruns a stale result first; the goods window prints its own query
    // with the filters shown.
    if (!Kind.goods && TEST_MOD)
        Compute();
    if (!MsRep.Active() || MsRep.IsEmpty()) {
        ShowMsg(kMsgKardexNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(Kind.printGroup);
    // No template chosen or none loaded ends the print before the report object is touched.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString query = Kind.goods ? QStringLiteral("Kala") : QStringLiteral("Model");
    // Writes a parameter if the template has the query and the parameter, and skips it otherwise,
    // so a template that lacks one of the filters still prints.
    auto set = [&](const char* param, const QVariant& v) {
        if (r.DataSetNames().contains(query, Qt::CaseInsensitive))
            if (db::Param* p = r.Params(query).Find(QString::fromLatin1(param)))
                p->SetValue(v);
    };
    const QString kind = MeghdarKind();
    const QString amount = ED_Mojodi->text().trimmed().isEmpty() ? QStringLiteral("0") : ED_Mojodi->text().trimmed();
    const QVariant item = mojodiKey(Co_Item);
    if (Kind.goods) {
        const std::tuple<ui::LookupBox*, const char*, const char*> filters[] = {
            {Co_Anbar, "A_Code", "Kanabar"}, {Co_Group, "KalaGroup", "Kgoroh"}, {Co_Item, "KalaItem", "KBakhsh"},
            {Co_Sazande, "KalaMaker", "KSazande"}};
        // A filter without a choice is skipped here, leaving the template's own value and text in
        // place. A chosen one sets the parameter and shows the name from the box in the named text
        // object.
        for (const auto& [box, param, text] : filters) {
            const QVariant v = mojodiKey(box);
            if (v.isNull())
                continue;
            set(param, box == Co_Item ? QVariant(v.toString().right(3)) : v);
            r.SetObjectText(QString::fromLatin1(text), box->currentText());
        }
        // Without a condition neither parameter is written.
        if (!kind.isEmpty()) {
            set("MeghdarKind", kind);
            set("Meghdar", amount);
        }
        for (int i = 0; i < 4; ++i)
            if (const QVariant v = CoProp[i]->isVisibleTo(this) ? mojodiKey(CoProp[i]) : QVariant(); !v.isNull()) {
                set(QStringLiteral("K_Prop%1").arg(i + 1).toLatin1().constData(), v);
                // The key goes in between single quotes: 7 becomes '7'.
                r.SetVariable(QStringLiteral("Prop%1").arg(i + 1), u'\'' + v.toString() + u'\'');
            }
    } else {
        set("A_Code", mojodiKey(Co_Anbar));
        set("KalaGroup", mojodiKey(Co_Group));
        set("KalaItem", item.isNull() ? QVariant() : QVariant(item.toString().right(3)));
        set("MeghdarKind", kind.isEmpty() ? QVariant() : QVariant(kind.toLower()));
        set("Meghdar", kind.isEmpty() ? QVariant() : QVariant(amount));
        // The model print takes the rows of MsRep itself, which is why a stale result is computed
        // again at the start of Print.
        r.SetDataSet(QStringLiteral("DatasetModelMinMax"), &MsRep);
    }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepMojodiBase::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }

QWidget* TFRepMojodiBase::firstCondition() const { return RZ_B; }

// Where Enter leads from the group box in the goods window: the item box if a group is chosen,
// else the first property box if the panel is shown, else the first quantity condition.
QWidget* TFRepMojodiBase::afterGroup() const
{
    if (Co_Item->isEnabled())
        return Co_Item;
    if (PProperty->isVisibleTo(this))
        return CoProp[0];
    return RZ_B;
}

// Leads the user through the filters from the keyboard. With a group chosen, the goods window goes
// from warehouse to group, item, maker, the shown properties, the condition and the amount, where
// Enter computes. The model window goes from item straight to the condition.
bool TFRepMojodiBase::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == ED_Mojodi && enter) {
            Compute();
            return true;
        }
        // Enter on a condition moves to the amount and selects it, so typing replaces the old
        // number.
        if ((o == RZ_B || o == Rz_E || o == Rz_S) && enter) {
            ED_Mojodi->setFocus();
            ED_Mojodi->selectAll();
            return true;
        }
        QWidget* next = nullptr;
        const bool props = PProperty->isVisibleTo(this);
        if (o == Co_Anbar && MovesOnKey(k))
            next = Co_Group;
        else if (o == Co_Group && (Kind.goods ? enter : MovesOnKey(k)))
            next = Kind.goods ? afterGroup() : (Co_Item->isEnabled() ? static_cast<QWidget*>(Co_Item) : RZ_B);
        else if (o == Co_Item && MovesOnKey(k))
            next = Kind.goods ? static_cast<QWidget*>(Co_Sazande) : RZ_B;
        else if (o == Co_Sazande && MovesOnKey(k))
            next = props ? static_cast<QWidget*>(CoProp[0]) : RZ_B;
        else if (enter)
            for (int i = 0; i < 4; ++i)
                if (o == CoProp[i])
                    next = i + 1 < ShownGoodsProperties(Installation().BusinessKind) ? static_cast<QWidget*>(CoProp[i + 1]) : RZ_B;
        // The key that moved the focus is used up: a typed character reaches neither the old box
        // nor the new one. Properties lead to the next shown one, so with business kind 3 the
        // second goes on to the condition.
        if (next) {
            next->setFocus();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// Hands over just close, print and compute, as this window has no warehouse or goods picker; a key
// not handled goes to the base form.
void TFRepMojodiBase::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

// Makes the two windows available under their class names; it has to run before a screen is opened
// by one of these names.
void RegisterStockConditionScreens()
{
    RegisterScreen<TFRepKalaMinMax>(QStringLiteral("TFRepKalaMinMax"));
    RegisterScreen<TFRepModelMinMax>(QStringLiteral("TFRepModelMinMax"));
}
