/*
 * Lets the user pick a goods item from a query handed in as DsKala, on one of seven grid pages
 * chosen by the document kind. The constructor builds all pages and the side panel. FormShow()
 * then binds the one active grid and takes out columns by right, and FormActivate() sets focus,
 * sorting and start row at each show or reactivation. Narrowing runs at two levels: the text boxes
 * filter rows already read through applyClientFilter(), while the side panel writes a condition
 * into the query's GI_Condition macro and reopens it. A child widget's key press passes through
 * eventFilter() and previewKey() before the widget sees it. The result is the dialog code: mrOk
 * leaves the chosen row current in DsKala, mrCancel means no choice.
 */
#include "goods/search/USearchKala.h"

#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/URavuduRights.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Not an owner: the constructor points it at the newest dialog, and the destructor clears it only
// while it still points at the dialog being destroyed. Code that reads it through
// CurrentSearchKala() must expect null.
TFSearchKala* g_current = nullptr;

// Indexed by the page number of SearchKalaPage(). The names become part of the saved layouts'
// names, so a renamed entry no longer finds the layouts users stored under the old one.
const char* const kPageGrids[] = {"G_Factor", "G_GhabzAnbar", "G_TransKala", "G_Trans_MC", "G_Rep", "G_ManuFact", "G_BrFactor"};

const int kLastPriceWidth = 120;

// Field names are plain Latin-1 and captions are Persian literals in UTF-8, hence the two
// different conversions.
grid::GridColumn col(const char* field, const char* caption, bool visible = true, int width = -1)
{
    return grid::GridColumn{QString::fromLatin1(field), QString::fromUtf8(caption), width, visible, true};
}

// Built from 5 down to 1 because pageColumns() reverses the whole list, which leaves KPr_Name1 to
// KPr_Name5 in rising order. The columns start hidden and without captions; showProperties()
// supplies both once the page and the business kind are known.
QList<grid::GridColumn> propertyColumns()
{
    QList<grid::GridColumn> l;
    for (int i = 5; i >= 1; --i)
        l << grid::GridColumn{QStringLiteral("KPr_Name%1").arg(i), QString(), -1, false, true};
    return l;
}

// The columns of each page in their order. Columns a user may never bring back (the
// provider kind, read only when a row is chosen) are left out of the grid: the dataset
// keeps them.
QList<grid::GridColumn> pageColumns(int page)
{
    // A page outside 0 to 6 matches no case and gives an empty list. For page 6 the entries
    // Mojodi, Stock, All_Inventory, K_Name1, K_UserCode come back in the opposite order, with
    // K_UserCode first.
    QList<grid::GridColumn> l;
    switch (page) {
    case 0:
        // The last prices' captions whole in a bold header too (the company's grid style).
        l << col("Ctrl", "کنترل", false) << col("L_P_Omdeh", "آخرين في خرده", false, kLastPriceWidth)
          << col("L_P_Forosh", "آخرين في فروش", true, kLastPriceWidth) << col("L_P_Kharid", "آخرين في خريد", true, kLastPriceWidth)
          << col("Mojodi", "موجودي انبار") << col("All_Inventory", "موجودي تمام انبارها");
        l << propertyColumns();
        l << col("K_Name1", "Ctrl+2    نام کالا", true, 240) << col("K_UserCode", "Ctrl+1    كد كالا", true, 130)
          << col("K_Code", "کد کالا", false) << col("A_Code", "کد انبار", false);
        break;
    case 1:
        l << col("Mojodi", "موجودي") << propertyColumns() << col("K_Name1", "Ctrl+2    نام کالا", true, 240)
          << col("Barcode", "بارکد", false) << col("K_UserCode", "Ctrl+1    كد كالا", true, 130) << col("A_Code", "كد انبار");
        break;
    case 2:
        l << col("D_Mojodi", "موجودي در انبار مقصد") << col("S_Mojodi", "موجودي در انبار مبدا") << propertyColumns()
          << col("K_Name1", "Ctrl+2    نام کالا", true, 240) << col("K_UserCode", "Ctrl+1    کد کالا", true, 130);
        break;
    case 3:
        l << col("Mojodi", "موجودي کالا") << propertyColumns() << col("K_Name1", "Ctrl+2    نام کالا", true, 240)
          << col("K_UserCode", "Ctrl+1 کد کالا", true, 130) << col("Barcode", "بارکد کالا", false) << col("A_Name", "نام انبار");
        break;
    case 4:
        l << col("All_Inventory", "موجودي در تمام انبارها") << col("Barcode", "باركد") << propertyColumns()
          << col("K_Name1", "Ctrl+2    نام كالا", true, 240) << col("K_UserCode", "Ctrl+1    كد كالا  ", true, 130);
        break;
    case 5:
        l << col("Mojodi", "موجودي در انبار") << col("All_Inventory", "موجودي در تمام انبارها") << propertyColumns()
          << col("K_Name1", "Ctrl+2    نام كالا", true, 240) << col("K_UserCode", "Ctrl+1    كد كالا  ", true, 130);
        break;
    case 6:
        l << col("Mojodi", "موجودي در انبار فروشگاه") << col("Stock", "موجودي در انبار شعبه")
          << col("All_Inventory", "موجودي تمام انبارها", false) << col("K_Name1", "نام کالا", true, 240)
          << col("K_UserCode", "Ctrl+1    کد کالا", true, 130);
        break;
    }
    // The order above runs from the grid's far side to the reader's first column (code and
    // name first, at the right).
    std::reverse(l.begin(), l.end());
    return l;
}

// How many property columns (and boxes) a business kind shows on a page.
int propertyCount(int page, int businessKind)
{
    // Page 6 has no property columns in pageColumns(), so the business kind does not matter there.
    // Elsewhere kind 2 gives five on each page, while kind 7 gives five on page 0 and none on page
    // 1.
    if (page == 6)
        return 0;
    switch (businessKind) {
    case 2:
    case 6: return 5;
    case 7:
    case 12: return page == 0 ? 5 : 0;
    case 3: return 2;
    case 4:
    case 5: return 1;
    default: return 0;
    }
}

// FK_Ravudu uses the same page 0 as these four but is not counted here, so its side panel compares
// stock and not prices.
bool isInvoiceKind(F_kind k) { return k == F_kind::FK_FO || k == F_kind::FK_KH || k == F_kind::FK_BFO || k == F_kind::FK_BKH; }

// The value the side panel's comparison tests for a kind and choice; null for none.
const char* comparedValue(F_kind k, int choice)
{
    // The choice is the item index of RzRadioGroup1: 0 stock, 1 purchase price, 2 sale price. It
    // matters for the four invoice kinds alone; the others have one fixed value, whatever the
    // radio group holds. The aliases K, I, S and BRI must exist in the statement of the query for
    // that kind, because SideCondition() puts these names into it.
    switch (k) {
    case F_kind::FK_FO:
    case F_kind::FK_KH:
    case F_kind::FK_BFO:
    case F_kind::FK_BKH:
        return choice == 1 ? "K.K_PrKH" : choice == 2 ? "K.K_PrFo" : "I.Mojodi";
    case F_kind::FK_GhabzAnbar:
    case F_kind::FK_Ravudu: return "I.Mojodi";
    case F_kind::FK_TransKala: return "S.Mojodi";
    case F_kind::Rep_KalaList:
    case F_kind::FK_ManuFact: return "K.All_Inventory";
    case F_kind::FK_BrFactor: return "BRI.Stock";
    case F_kind::FK_Trans_MC:
    case F_kind::FK_Award: break;
    }
    return nullptr;
}

} // namespace

// The number returned is the index into kPageGrids, views(), the page stack and the cases of
// pageColumns(), so a new page must be added to all of them at the same position. FK_Award has no
// page and gives -1, which callers test before indexing.
int SearchKalaPage(F_kind kind)
{
    switch (kind) {
    case F_kind::FK_FO:
    case F_kind::FK_KH:
    case F_kind::FK_BFO:
    case F_kind::FK_BKH:
    case F_kind::FK_Ravudu: return 0;
    case F_kind::FK_GhabzAnbar: return 1;
    case F_kind::FK_TransKala: return 2;
    case F_kind::FK_Trans_MC: return 3;
    case F_kind::Rep_KalaList: return 4;
    case F_kind::FK_ManuFact: return 5;
    case F_kind::FK_BrFactor: return 6;
    case F_kind::FK_Award: break;
    }
    return -1;
}

QString SearchKalaLayoutName(int page, const QString& appName)
{
    // The page is clamped, so -1 yields the name of page 0 instead of reading outside the array.
    // Page 0 in QXPOS gives "RG_Factor", page 4 in another program gives "G_Rep"; the prefix keeps
    // the retail programs' layouts apart from the others.
    const QString grid = QString::fromLatin1(kPageGrids[qBound(0, page, 6)]);
    const bool retail = appName.compare(u"QXPOS", Qt::CaseInsensitive) == 0 || appName.compare(u"Ravudu", Qt::CaseInsensitive) == 0;
    return retail ? QStringLiteral("R") + grid : grid;
}

TFSearchKala* CurrentSearchKala() { return g_current; }

// Takes neither the document kind nor the query: Factor_Kind and DsKala are read later, when the
// dialog is shown or used. Whatever depends on the kind therefore belongs in FormShow() or
// FormActivate(), not here.
TFSearchKala::TFSearchKala(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    g_current = this;
    setObjectName(QStringLiteral("FSearchKala"));
    setWindowTitle(QStringLiteral("انتخاب کالا"));
    setLayoutDirection(Qt::RightToLeft);
    // The program's file name without its last extension, so "QXPOS.exe" becomes "QXPOS", the form
    // SearchKalaLayoutName() compares with.
    AppName = QFileInfo(Installation().AppExeName).completeBaseName();
    // Without the data module the connection stays null. The three lists then get their statements
    // but are not opened further down, and the dialog comes up with empty boxes.
    db::Connection* conn = FDM1 ? &FDM1->MSConnection1 : nullptr;
    MsGroup.SetConnection(conn);
    MsItem.SetConnection(conn);
    MsSazandeh.SetConnection(conn);
    lookups::GoodsGroups(MsGroup);
    lookups::AllGoodsSections(MsItem);
    lookups::Producers(MsSazandeh);

    auto* root = new QVBoxLayout(this);

    // The header strip: change, delete, create; then choose and cancel.
    cxHeader1 = new QFrame(this);
    cxHeader1->setObjectName(QStringLiteral("cxHeader1"));
    auto* strip = new QHBoxLayout(cxHeader1);
    strip->setContentsMargins(0, 0, 0, 0);
    HS_Edit = ui::Named(new QPushButton(QStringLiteral("F4 =  اصــــلاح كالا"), cxHeader1), "HS_Edit");
    HS_Del = ui::Named(new QPushButton(QStringLiteral(" F3 = حذف کالا"), cxHeader1), "HS_Del");
    HS_New = ui::Named(new QPushButton(QStringLiteral(" F2 = ايجاد کالاي جديد"), cxHeader1), "HS_New");
    for (QPushButton* b : {HS_Edit, HS_Del, HS_New}) {
        b->setFlat(true);
        // A click on the strip leaves the keyboard focus in the search box or grid where it was.
        b->setFocusPolicy(Qt::NoFocus);
        strip->addWidget(b);
    }
    connect(HS_Edit, &QPushButton::clicked, this, [this] { cxHeader1SectionClick(0); });
    connect(HS_Del, &QPushButton::clicked, this, [this] { cxHeader1SectionClick(1); });
    connect(HS_New, &QPushButton::clicked, this, [this] { cxHeader1SectionClick(2); });
    strip->addStretch();
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), this), "B_Choose");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "B_Cancel");
    strip->addWidget(B_Choose);
    strip->addWidget(B_Cancel);
    connect(B_Choose, &QPushButton::clicked, this, &TFSearchKala::dxButton2Click);
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    root->addWidget(cxHeader1);

    // The two search strips.
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("جستجو (F8) :"), this));
    Edit1 = ui::Named(new QLineEdit(this), "Edit1");
    Edit2 = ui::Named(new QLineEdit(this), "Edit2");
    find->addWidget(Edit1, 3);
    find->addWidget(Edit2, 1);
    find->addSpacing(16);
    find->addWidget(new QLabel(QStringLiteral("فیـــلتر (F7) :"), this));
    L_FilterCaption = new QLabel(QStringLiteral("نام کالا :"), this);
    find->addWidget(L_FilterCaption);
    Ed_Filter = ui::Named(new QLineEdit(this), "Ed_Filter");
    ED_CodeFilter = ui::Named(new QLineEdit(this), "ED_CodeFilter");
    find->addWidget(Ed_Filter, 3);
    find->addWidget(ED_CodeFilter, 1);
    root->addLayout(find);

    auto* body = new QHBoxLayout;
    // The side panel.
    PanelFilter = new QFrame(this);
    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    PanelFilter->setFrameShape(QFrame::StyledPanel);
    PanelFilter->setFixedWidth(230);
    auto* pl = new QGridLayout(PanelFilter);
    auto* title = new QLabel(QStringLiteral("فيلتر گذاري كالا"), PanelFilter);
    title->setAlignment(Qt::AlignCenter);
    pl->addWidget(title, 0, 0, 1, 2);
    int row = 1;
    // Takes the box by reference to the member pointer, because the member is assigned here. It
    // shares the row counter with the code below, so the order of calls is the order of the
    // panel's rows.
    auto addBox = [&](const char* caption, ui::LookupBox*& box, const char* name) {
        box = ui::Named(new ui::LookupBox(PanelFilter), name);
        box->SetClearable(true);
        pl->addWidget(new QLabel(QString::fromUtf8(caption), PanelFilter), row, 0);
        pl->addWidget(box, row++, 1);
    };
    addBox("گروه :", CxGroup, "CxGroup");
    addBox("بخش :", CxItem, "CxItem");
    addBox("سازنده :", cxSazande, "cxSazande");
    CxGroup->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), {{"GI_Name", "نام گروه"}});
    CxItem->SetListSource(&MsItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), {{"GI_Name", "نام بخش"}});
    cxSazande->SetListSource(&MsSazandeh, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"), {{"SZ_Name", "نام سازنده"}});
    // A section belongs to a group, so the box stays closed until groupChanged() sees a group
    // chosen.
    CxItem->setEnabled(false);
    ED_Mojodi = ui::Named(new ui::CurrencyEdit(PanelFilter), "ED_Mojodi");
    ED_Mojodi->SetValue(Currency());
    pl->addWidget(ED_Mojodi, row++, 0, 1, 2);
    RbGreater = ui::Named(new QRadioButton(QStringLiteral("بــزرگتر از ( > )"), PanelFilter), "RbGreater");
    RbEqual = ui::Named(new QRadioButton(QStringLiteral("مــساوي ( = )"), PanelFilter), "RbEqual");
    RbLess = ui::Named(new QRadioButton(QStringLiteral("كوچكتر از ( < )"), PanelFilter), "RbLess");
    auto* cmp = new QButtonGroup(this);
    cmp->setExclusive(false);   // none chosen is a state of its own
    for (QRadioButton* b : {RbGreater, RbEqual, RbLess}) {
        cmp->addButton(b);
        pl->addWidget(b, row++, 0, 1, 2);
        // Replaces the exclusiveness switched off above: turning one button on turns the other two
        // off. Those changes come back into this handler with on == false and leave at once, so it
        // does not loop.
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (!on)
                return;
            for (QRadioButton* o : {RbGreater, RbEqual, RbLess})
                if (o != b)
                    o->setChecked(false);
        });
    }
    RzRadioGroup1 = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("&موجودي كالا"), QStringLiteral("في &خريد"),
                                                             QStringLiteral("في &فروش")},
                                                 PanelFilter),
                              "RzRadioGroup1");
    RzRadioGroup1->SetItemIndex(0);
    pl->addWidget(RzRadioGroup1, row++, 0, 1, 2);
    // Only the invoice pages compare prices; elsewhere the choice stays on stock.
    for (int i = 1; i < 3; ++i)
        connect(RzRadioGroup1->Button(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on && !isInvoiceKind(Kind()))
                QMetaObject::invokeMethod(this, [this] { RzRadioGroup1->SetItemIndex(0); }, Qt::QueuedConnection);
        });
    for (int i = 0; i < 5; ++i) {
        LProp[i] = new QLabel(PanelFilter);
        CxProp[i] = ui::Named(new ui::LookupBox(PanelFilter), "CxProp");
        CxProp[i]->setObjectName(QStringLiteral("CxProp%1").arg(i + 1));
        CxProp[i]->SetClearable(true);
        pl->addWidget(LProp[i], row, 0);
        pl->addWidget(CxProp[i], row++, 1);
    }
    auto* sb = new QHBoxLayout;
    auto* bFilter = ui::Named(new QPushButton(QStringLiteral("فيلتر"), PanelFilter), "SB_Filter");
    bFilter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
    auto* bDel = ui::Named(new QPushButton(QStringLiteral("حذف"), PanelFilter), "SB_Del");
    bDel->setToolTip(QStringLiteral("حذف فيلتر = F5"));
    sb->addWidget(bFilter);
    sb->addWidget(bDel);
    pl->addLayout(sb, row++, 0, 1, 2);
    pl->setRowStretch(row, 1);
    connect(bFilter, &QPushButton::clicked, this, &TFSearchKala::SB_FilterClick);
    connect(bDel, &QPushButton::clicked, this, &TFSearchKala::SB_DelClick);
    body->addWidget(PanelFilter);

    PgcGrids = new QStackedWidget(this);
    PgcGrids->setObjectName(QStringLiteral("PgcGrids"));
    // Addresses of the member pointers, filled at the end of each pass. Their order must match the
    // page numbers, since pageColumns(i) and the stack index are taken from the same counter.
    grid::GridView** pages[] = {&Tv_Factor, &Tv_GhabzAnbar, &TV_TransKala, &Tv_Trans_MC, &TV_Rep, &Tv_ManuFact, &TV_BrFactor};
    const char* names[] = {"Tv_Factor", "Tv_GhabzAnbar", "TV_TransKala", "Tv_Trans_MC", "TV_Rep", "Tv_ManuFact", "TV_BrFactor"};
    for (int i = 0; i < 7; ++i) {
        auto* v = new grid::GridView(PgcGrids);
        v->setObjectName(QString::fromLatin1(names[i]));
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->SetColumns(pageColumns(i));
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { dxButton2Click(); });
        // Outside suppliers' goods in the warning colours on the invoice and warehouse pages.
        if (i <= 1)
            v->SetRowColours([](const db::DataSet& ds, int r, QColor& bg, QColor& text) {
                // The field is looked up in the dataset and not in the grid, as pageColumns()
                // leaves K_ProviderKind out. A query without that field, or a row with another
                // value than "E", returns false and sets no colours.
                const QStringList names = ds.FieldNames();
                int fi = -1;
                for (int i = 0; i < names.size() && fi < 0; ++i)
                    if (names[i].compare(u"K_ProviderKind", Qt::CaseInsensitive) == 0)
                        fi = i;
                if (fi < 0 || ds.ViewValue(r, fi).toString() != u"E")
                    return false;
                // The number holds red in its lowest byte, then green, then blue: 14267391 splits
                // into 255, 179 and 217. QColor takes the three parts separately, so the order of
                // the shifts matters.
                bg = QColor(14267391 & 0xFF, (14267391 >> 8) & 0xFF, (14267391 >> 16) & 0xFF);
                text = QColor(145, 0, 0);
                return true;
            });
        // A click on a name, code or barcode header names what the filter caption shows;
        // the name filter box keeps filtering names.
        connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, v](int section) {
            // The header reports a logical section, whereas ShownFields() is read by position on
            // screen, so the index is converted first; without that, moved columns would name the
            // wrong field. A position outside the list gives an empty name, which matches none of
            // the branches.
            const QString field = v->ShownFields().value(v->horizontalHeader()->visualIndex(section));
            // On the invoice page the K_UserCode header stands for the barcode; on the other pages
            // the same header stands for K.K_Code.
            const bool invoiceCode = v == Tv_Factor && field.compare(u"K_UserCode", Qt::CaseInsensitive) == 0;
            if (field.compare(u"K_Name1", Qt::CaseInsensitive) == 0) {
                L_FilterCaption->setText(QStringLiteral("نام کالا :"));
                Ed_Filter->setLayoutDirection(Qt::RightToLeft);
                Filter_Cel = QStringLiteral("K.K_Name1");
            } else if (field.compare(u"Barcode", Qt::CaseInsensitive) == 0 || invoiceCode) {
                L_FilterCaption->setText(QStringLiteral("بارکد کالا :"));
                Ed_Filter->setLayoutDirection(Qt::LeftToRight);
                Filter_Cel = QStringLiteral("K.Barcode");
            } else if (field.compare(u"K_Code", Qt::CaseInsensitive) == 0 || field.compare(u"K_UserCode", Qt::CaseInsensitive) == 0) {
                L_FilterCaption->setText(QStringLiteral("کد کالا :"));
                Ed_Filter->setLayoutDirection(Qt::LeftToRight);
                Filter_Cel = QStringLiteral("K.K_Code");
            }
        });
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& p) {
            QMenu m(v);
            m.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), this, &TFSearchKala::MenuItem1Click);
            m.exec(v->viewport()->mapToGlobal(p));
        });
        PgcGrids->addWidget(v);
        *pages[i] = v;
    }
    body->addWidget(PgcGrids, 1);
    root->addLayout(body, 1);
    // Wide enough for the invoice page's columns beside the unfolded panel.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A screen 1024 wide gives min(1120, 984) = 984; with no screen reported the width is 1120.
    resize(qMin(1120, screen ? screen->availableGeometry().width() - 40 : 1120), 600);

    // Creation: the style sheet, the boxes' directions, the lists, the property boxes.
    ApplyDefaultGridStyle(this);
    Ed_Filter->setLayoutDirection(Qt::RightToLeft);
    Edit1->setLayoutDirection(Qt::RightToLeft);
    Edit2->setLayoutDirection(Qt::LeftToRight);
    ED_CodeFilter->setLayoutDirection(Qt::LeftToRight);
    if (conn && conn->Connected()) {
        MsGroup.Open();
        MsItem.Open();
        MsSazandeh.Open();
        // Keeps the sections whose parent code equals the chosen group. The handler reads the box
        // at the moment of filtering, so a change of group needs the filter run again, which
        // groupChanged() does.
        MsItem.OnFilterRecord = [this](db::DataSet& ds) {
            return ds.FieldByName(u"GI_PCode").AsString() == CxGroup->KeyValue().toString();
        };
        CxGroup->Reload();
        cxSazande->Reload();
    }
    const QString* captions[] = {&Installation().KalaPropCaption1, &Installation().KalaPropCaption2, &Installation().KalaPropCaption3, &Installation().KalaPropCaption4, &Installation().KalaPropCaption5};
    // Without the second data module the entries are null and the property boxes get no list
    // source; their labels are still set.
    db::Table* props[] = {FDM2 ? &FDM2->MSKProp1 : nullptr, FDM2 ? &FDM2->MSKProp2 : nullptr, FDM2 ? &FDM2->MSKProp3 : nullptr,
                          FDM2 ? &FDM2->MSKProp4 : nullptr, FDM2 ? &FDM2->MSKProp5 : nullptr};
    // The count is taken for page 1, since the document kind is not known yet. Business kinds 7
    // and 12, which have properties on page 0 alone, therefore get no boxes in the panel.
    const int shownProps = propertyCount(1, Installation().BusinessKind);
    for (int i = 0; i < 5; ++i) {
        LProp[i]->setText(*captions[i]);
        if (props[i])
            CxProp[i]->SetListSource(props[i], QStringLiteral("KPr%1_ID").arg(i + 1), QStringLiteral("KPr_Name"),
                                     {{"KPr_Name", "مقدار"}});
        LProp[i]->setVisible(i < shownProps);
        CxProp[i]->setVisible(i < shownProps);
    }
    connect(CxGroup, &ui::LookupBox::Chosen, this, &TFSearchKala::groupChanged);

    // Every key goes through the dialog first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // textEdited fires for typing and not for setText(), so a text put in by PrefillSearchKala()
    // does not search by itself; that function and FormActivate() locate the row instead.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (grid::GridView* v = ActiveView(); v && !t.isEmpty())
            v->SearchText(QStringLiteral("K_Name1"), t);
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (grid::GridView* v = ActiveView(); v && !t.isEmpty())
            v->SearchText(QStringLiteral("K_UserCode"), t);
    });
    // Here textChanged is wanted: a prefilled text and a cleared box must refilter the rows as
    // typing does.
    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFSearchKala::applyClientFilter);
    connect(ED_CodeFilter, &QLineEdit::textChanged, this, &TFSearchKala::applyClientFilter);
}

// Gives the query back in the order it had before the first sortBy(). If no sort was applied,
// sortedQuery_ is null and the query's order is left alone.
TFSearchKala::~TFSearchKala()
{
    if (sortedQuery_)
        sortedQuery_->SetSortFields(callerSort_);
    if (g_current == this)
        g_current = nullptr;
}

int TFSearchKala::ShowModal() { return ui::ExecModal(*this); }

// Factor_Kind is a plain number; a value above FK_BrFactor is read as FK_FO. A kind added behind
// FK_BrFactor would fall under that rule too unless the bound is moved.
F_kind TFSearchKala::Kind() const { return Factor_Kind <= quint8(F_kind::FK_BrFactor) ? F_kind(Factor_Kind) : F_kind::FK_FO; }

// In page order, so that views().at(SearchKalaPage(kind)) is the grid of that kind.
QList<grid::GridView*> TFSearchKala::views() const
{
    return {Tv_Factor, Tv_GhabzAnbar, TV_TransKala, Tv_Trans_MC, TV_Rep, Tv_ManuFact, TV_BrFactor};
}

// Null for a kind without a page, so callers test the result before using it.
grid::GridView* TFSearchKala::ActiveView() const
{
    const int page = SearchKalaPage(Kind());
    return page < 0 ? nullptr : views().at(page);
}

bool TFSearchKala::stripEnabled() const { return cxHeader1->isEnabled(); }

void TFSearchKala::focusGrid()
{
    if (grid::GridView* v = ActiveView())
        v->setFocus();
}

void TFSearchKala::showEvent(QShowEvent* e)
{
    TQxDialog::showEvent(e);
    FormActivate();
}

bool TFSearchKala::event(QEvent* e)
{
    // Each time the dialog becomes the active window again (after a dialog it opened).
    if (e->type() == QEvent::WindowActivate && WasShown() && !activating_ && !busy_)
        QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);
    return QDialog::event(e);
}

void TFSearchKala::restoreLayout()
{
    const int page = SearchKalaPage(Kind());
    if (page < 0)
        return;
    grid::GridView* v = views().at(page);
    // The name must be set before RestoreLayout(), as it decides which saved layout is read.
    v->SetLayoutName(QStringLiteral("FSearchKala"), SearchKalaLayoutName(page, AppName));
    v->RestoreLayout();
}

void TFSearchKala::MenuItem1Click()
{
    restoreLayout();   // names the layout
    if (grid::GridView* v = ActiveView()) {
        v->SetLayoutName(QStringLiteral("FSearchKala"), SearchKalaLayoutName(SearchKalaPage(Kind()), AppName));
        v->SaveLayout();
    }
}

void TFSearchKala::FormShow()
{
    // The order matters: the grid gets its rows, then the user's saved layout, and hideByRights()
    // comes last so that a layout cannot put back a column the user has no right to see.
    FoldPanel(true);
    bindPage();
    restoreLayout();
    hideByRights();
    cxHeader1->setEnabled(!Installation().BranchMode);
}

void TFSearchKala::bindPage()
{
    const int page = SearchKalaPage(Kind());
    // All seven grids are released first, so that a single grid follows DsKala. With a kind that
    // has no page they all stay unbound.
    for (grid::GridView* v : views())
        v->SetDataSet(nullptr);
    if (page < 0)
        return;
    PgcGrids->setCurrentIndex(page);
    views().at(page)->SetDataSet(DsKala);
    if (page == 0) {
        // Counts as 0 while the warehouse table is closed, which hides the column. A total over
        // all warehouses is shown from two warehouses up.
        const int warehouses = FDM1 && FDM1->TAnbarID.Active() ? FDM1->TAnbarID.RecordCount() : 0;
        Tv_Factor->SetColumnVisible(QStringLiteral("All_Inventory"), warehouses >= 2);
    }
}

void TFSearchKala::hideByRights()
{
    const TAccess& a = UserAccess;
    QStringList hidden;
    // The columns each kind of invoice shows by its user's rights: the purchase price, the
    // sale price, the stock here and in all warehouses (a column not listed stays).
    struct Seen {
        const char* field;
        bool right;
    };
    // Each entry pairs a field with the right that lets it stay. The kinds listed all use page 0,
    // which is why the code below works on Tv_Factor directly; other kinds return before any
    // column is touched.
    QList<Seen> seen;
    switch (Kind()) {
    case F_kind::FK_FO:
        seen = {{"L_P_Kharid", a.User_CanSeePriceKH_InFo}, {"Mojodi", a.User_CanSeeKalaMojodi_InFo},
                {"All_Inventory", a.User_CanSeeMojodiInAllAnbar_InFo}};
        break;
    case F_kind::FK_KH:
        seen = {{"L_P_Forosh", a.User_CanSeePriceFo_InKH}, {"Mojodi", a.User_CanSeeKalaMojodi_InKH},
                {"All_Inventory", a.User_CanSeeMojodiInAllAnbar_InKh}};
        break;
    case F_kind::FK_BFO:
        seen = {{"L_P_Kharid", a.User_CanSeePriceKH_InBFO}, {"L_P_Forosh", a.User_CanSeePriceFo_InBFO},
                {"Mojodi", a.User_CanSeeKalaMojodi_InBFO}, {"All_Inventory", a.User_CanSeeMojodiInAllAnbar_InBFo}};
        break;
    case F_kind::FK_BKH:
        seen = {{"L_P_Kharid", a.User_CanSeePriceKH_InBKH}, {"L_P_Forosh", a.User_CanSeePriceFo_InBKH},
                {"Mojodi", a.User_CanSeeKalaMojodi_InBKH}, {"All_Inventory", a.User_CanSeeMojodiInAllAnbar_InBKh}};
        break;
    case F_kind::FK_Ravudu: {
        const TRavuduUserRights r = RavuduUserRights();
        seen = {{"Mojodi", r.CanSeeMojodi}, {"All_Inventory", r.CanSeeMojodi}, {"L_P_Kharid", r.CanSeePriceKH}};
        break;
    }
    default: return;
    }
    for (const Seen& c : std::as_const(seen))
        if (!c.right)
            hidden << QString::fromLatin1(c.field);
    // A user with one warehouse never sees the stock of all warehouses, whatever a saved
    // layout says.
    const int warehouses = FDM1 && FDM1->TAnbarID.Active() ? FDM1->TAnbarID.RecordCount() : 0;
    // Applies on top of the rights: with one warehouse the column goes even when the user's right
    // would show it. The name may then be in the list twice, which does no harm to the contains()
    // test.
    if (warehouses < 2)
        hidden << QStringLiteral("All_Inventory");
    if (hidden.isEmpty())
        return;
    // Out of the grid altogether: the column chooser cannot offer them back.
    QList<grid::GridColumn> cols;
    // The columns are rebuilt with their present visibility taken from the grid, so what the saved
    // layout hid stays hidden. Removing them, and not just hiding them, matters because
    // FormActivate() restores the layout once more.
    for (const grid::GridColumn& c : Tv_Factor->Columns())
        if (!hidden.contains(c.field, Qt::CaseInsensitive))
            cols << grid::GridColumn{c.field, c.caption, c.width, Tv_Factor->IsColumnShown(c.field), true};
    Tv_Factor->SetColumns(cols);
}

void TFSearchKala::showProperties()
{
    const int page = SearchKalaPage(Kind());
    if (page < 0)
        return;
    grid::GridView* v = views().at(page);
    const QString* captions[] = {&Installation().KalaPropCaption1, &Installation().KalaPropCaption2, &Installation().KalaPropCaption3, &Installation().KalaPropCaption4, &Installation().KalaPropCaption5};
    const int n = propertyCount(page, Installation().BusinessKind);
    for (int i = 1; i <= 5; ++i) {
        const QString f = QStringLiteral("KPr_Name%1").arg(i);
        // Skips a property the grid does not have, as on page 6, or one that is not among its
        // columns at all.
        if (v->ModelColumn(f) < 0 && !v->FieldOrder().contains(f))
            continue;
        v->SetColumnCaption(f, *captions[i - 1]);
        // With business kind 3 the count is 2, so KPr_Name1 and KPr_Name2 are shown and the other
        // three hidden. The captions are set for hidden columns as well.
        v->SetColumnVisible(f, i <= n);
    }
}

// Runs at each show and again whenever the window becomes active, for example after a message box,
// so it must bear repetition. The company option KindOfSearchKala decides where the user starts: 0
// the group box, 2 the code search, 3 the name filter, any other value the name search.
void TFSearchKala::FormActivate()
{
    if (activating_ || busy_)
        return;
    activating_ = true;
    Ed_Filter->setLayoutDirection(Qt::RightToLeft);
    Filter_Cel = QStringLiteral("K.K_Name1");
    B_Cancel->setFocus();
    const int page = SearchKalaPage(Kind());
    if (page >= 0) {
        PgcGrids->setCurrentIndex(page);
        showProperties();
        if (Kind() == F_kind::FK_KH || Kind() == F_kind::FK_BFO)
            Tv_Factor->SetColumnVisible(QStringLiteral("Ctrl"), false);
        // FK_Ravudu shares the grid of the invoices but shows L_P_Omdeh in place of L_P_Forosh.
        if (Kind() == F_kind::FK_Ravudu) {
            Tv_Factor->SetColumnVisible(QStringLiteral("L_P_Forosh"), false);
            Tv_Factor->SetColumnVisible(QStringLiteral("A_Code"), false);
            Tv_Factor->SetColumnVisible(QStringLiteral("L_P_Omdeh"), true);
        }
    }
    switch (CompanyOptions().KindOfSearchKala) {
    case 0:   // "G"
        FoldPanel(false);
        CxGroup->setFocus();
        CxGroup->DropDown();
        break;
    case 2:   // "C"
        Edit2->setFocus();
        SortByCode();
        if (DsKala && DsKala->Active())
            DsKala->First();
        break;
    case 3:   // "F"
        // A prefilled text keeps the cursor behind it so typing goes on; otherwise the old text is
        // selected and the next key replaces it.
        Ed_Filter->setFocus();
        if (Prefilled)
            Ed_Filter->end(false);
        else
            Ed_Filter->selectAll();
        break;
    default:  // "N"
        Edit1->setFocus();
        SortByName();
        if (Prefilled) {
            Edit1->end(false);
            // Sorting comes first, then the jump to the first name that begins with the typed
            // text, ignoring case. Without a prefilled text the list starts at its first row.
            if (DsKala && DsKala->Active())
                DsKala->Locate(u"K_Name1", Edit1->text(), db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive);
        } else {
            Edit1->selectAll();
            if (DsKala && DsKala->Active())
                DsKala->First();
        }
        break;
    }
    restoreLayout();
    activating_ = false;
}

void TFSearchKala::FoldPanel(bool folded) { PanelFilter->setVisible(!folded); }

// Sorting orders the rows already read (no statement reaches the server): the grid's
// sorting is cleared and the rows ascend by the field. The handed query gets its own order
// back when the dialog goes.
void TFSearchKala::sortBy(const QString& field)
{
    if (!DsKala)
        return;
    // Remembered once, before the first change, so that changing between code and name does not
    // overwrite the caller's order with one of the dialog's own.
    if (!sortedQuery_) {
        sortedQuery_ = DsKala;
        callerSort_ = DsKala->SortFields();
    }
    // An open query can be asked whether it has the field, and one without it keeps its order. A
    // closed query cannot be checked, so the order is set and applies once it is opened.
    if (DsKala->Active() && !DsKala->FindField(field))
        return;
    DsKala->SetSortFields(field);
}

// Page 0 sorts by K_Code although the user sees K_UserCode there; the other pages sort by
// K_UserCode.
void TFSearchKala::SortByCode() { sortBy(SearchKalaPage(Kind()) == 0 ? QStringLiteral("K_Code") : QStringLiteral("K_UserCode")); }

void TFSearchKala::SortByName() { sortBy(QStringLiteral("K_Name1")); }

// Rebuilds the filter from both boxes each time, so either can change without losing the other.
// With both filled the two expressions are joined by AND; with one filled that one stands alone;
// with none the filtering is switched off. No statement is sent, and a closed query is left as it
// is.
void TFSearchKala::applyClientFilter()
{
    if (!DsKala || !DsKala->Active())
        return;
    const QString byName = SearchFilterExpression(Ed_Filter->text(), QStringLiteral("K_Name1"));
    const QString byCode = SearchFilterExpression(ED_CodeFilter->text(), QStringLiteral("K_UserCode"));
    const QString f = byName.isEmpty() ? byCode : byCode.isEmpty() ? byName : byName + QStringLiteral(" AND ") + byCode;
    DsKala->SetFilter(f);
    DsKala->SetFiltered(!f.isEmpty());
}

void TFSearchKala::reopenQuery()
{
    if (!DsKala)
        return;
    DsKala->Close();
    DsKala->Open();
    if (grid::GridView* v = ActiveView())
        v->setFocus();
}

void TFSearchKala::dropCallerFilter(QLineEdit* box)
{
    // Clearing the box alone would not bring back rows the server left out, since the query itself
    // may carry a condition in its Filter macro. That macro is emptied and the query reopened; the
    // final applyClientFilter() puts back what the other text box still asks for.
    box->clear();
    if (!DsKala)
        return;
    DsKala->Close();
    DsKala->SetMacro(u"Filter", {});
    DsKala->Open();
    applyClientFilter();
}

// Returns the condition with named placeholders and puts their values in the list, in the same
// order. The user's input travels as parameters and is not written into the text. With no choice
// made both come back empty; otherwise the text starts with " AND (", so it must follow an
// existing condition in the statement.
db::SqlText TFSearchKala::SideCondition(QList<std::pair<QString, QVariant>>& values) const
{
    values.clear();
    QList<db::SqlText> parts;
    if (CxGroup->HasChoice()) {
        // The first two characters of K_GI are the group's code, and the whole of it is the
        // section's. With a section chosen both conditions are sent.
        parts << db::SqlText("left(K.K_GI, 2) = CAST(:SK_Group AS text)");
        values.append({QStringLiteral("SK_Group"), CxGroup->KeyValue()});
    }
    if (CxItem->isEnabled() && CxItem->HasChoice()) {
        parts << db::SqlText("K.K_GI = CAST(:SK_Section AS text)");
        values.append({QStringLiteral("SK_Section"), CxItem->KeyValue()});
    }
    if (cxSazande->HasChoice()) {
        parts << db::SqlText("K.M_Code = CAST(:SK_Producer AS text)");
        values.append({QStringLiteral("SK_Producer"), cxSazande->KeyValue()});
    }
    static const db::SqlText ops[] = {" > ", " = ", " < "};
    // No button chosen gives -1 and leaves the comparison out, whatever amount is in the box. The
    // amount 0 is a valid value: "=" with 0 on stock finds goods whose stock is exactly zero.
    const int op = RbGreater->isChecked() ? 0 : RbEqual->isChecked() ? 1 : RbLess->isChecked() ? 2 : -1;
    if (const char* compared = comparedValue(Kind(), RzRadioGroup1->ItemIndex()); op >= 0 && compared) {
        // For FK_KH with the purchase price chosen, ">" and the amount 5000, this compares
        // K.K_PrKH > :SK_Value with SK_Value holding 5000. The left side comes from the fixed
        // names in comparedValue().
        parts << db::SqlText::Identifier(QString::fromLatin1(compared)) + ops[op] + db::SqlText("CAST(:SK_Value AS numeric)");
        values.append({QStringLiteral("SK_Value"), ED_Mojodi->Value().ToString()});
    }
    for (int i = 0; i < 5; ++i)
        if (CxProp[i]->isVisible() && CxProp[i]->HasChoice()) {
            static const db::SqlText props[] = {"K.K_PropID1 = CAST(:SK_Prop1 AS integer)", "K.K_PropID2 = CAST(:SK_Prop2 AS integer)",
                                                "K.K_PropID3 = CAST(:SK_Prop3 AS integer)", "K.K_PropID4 = CAST(:SK_Prop4 AS integer)",
                                                "K.K_PropID5 = CAST(:SK_Prop5 AS integer)"};
            parts << props[i];
            values.append({QStringLiteral("SK_Prop%1").arg(i + 1), CxProp[i]->KeyValue()});
        }
    if (parts.isEmpty())
        return {};
    return db::SqlText(" AND (") + db::SqlText::Join(parts, db::SqlText(" AND ")) + db::SqlText(")");
}

void TFSearchKala::SB_FilterClick()
{
    // These two kinds have no compared value and take no side condition, so the query is left
    // untouched.
    if (!DsKala || Kind() == F_kind::FK_Trans_MC || Kind() == F_kind::FK_Award)
        return;
    QList<std::pair<QString, QVariant>> values;
    const db::SqlText cond = SideCondition(values);
    DsKala->Close();
    // The macro is set before the values because the parameters are named in the condition's text;
    // opening comes last, when both are in place.
    DsKala->SetMacro(u"GI_Condition", cond);
    for (const auto& [name, value] : values)
        DsKala->ParamByName(name).SetValue(value);
    DsKala->Open();
    applyClientFilter();
    if (grid::GridView* v = ActiveView())
        v->setFocus();
}

void TFSearchKala::SB_DelClick()
{
    CxGroup->SetKeyValue(QVariant());
    CxItem->SetKeyValue(QVariant());
    CxItem->setEnabled(false);
    cxSazande->SetKeyValue(QVariant());
    for (ui::LookupBox* b : CxProp)
        b->SetKeyValue(QVariant());
    ED_Mojodi->SetValue(Currency());
    for (QRadioButton* b : {RbGreater, RbEqual, RbLess})
        b->setChecked(false);
    if (!DsKala)
        return;
    DsKala->Close();
    DsKala->SetMacro(u"GI_Condition", {});
    DsKala->Open();
    applyClientFilter();
    if (grid::GridView* v = ActiveView())
        v->setFocus();
}

void TFSearchKala::groupChanged()
{
    const bool chosen = CxGroup->HasChoice();
    // The old section belonged to the previous group, so it is dropped before the list changes.
    CxItem->SetKeyValue(QVariant());
    if (MsItem.Active()) {
        // Switching the filter off and on makes the rows pass through OnFilterRecord again with
        // the new group; the box then reloads its list from the result.
        MsItem.SetFiltered(false);
        MsItem.SetFiltered(true);
        CxItem->Reload();
    }
    CxItem->setEnabled(chosen);
    (chosen ? static_cast<QWidget*>(CxItem) : static_cast<QWidget*>(cxSazande))->setFocus();
}

void TFSearchKala::dxButton2Click()
{
    // With no row to choose, the dialog ends as cancelled after the message, so a caller that gets
    // mrOk can count on a current row.
    if (!DsKala || !DsKala->Active() || DsKala->IsEmpty()) {
        ShowMsg(kMsgSearchKalaEmpty);
        done(mrCancel);
        return;
    }
    if (Installation().BusinessKind == 8) {
        const db::Field* pk = DsKala->FindField(u"K_ProviderKind");
        // A query without the provider field counts as not outside, so the choice goes through.
        const bool outside = pk && pk->AsString() == u"E";
        const F_kind k = Kind();
        const bool receipt = k == F_kind::FK_GhabzAnbar && ForReceipt;
        // Under business kind 8 goods marked "E" are refused for FK_KH, FK_BKH and a warehouse
        // document that is a receipt. The dialog stays open after the message, so the user can
        // take another row.
        if (outside && (k == F_kind::FK_KH || k == F_kind::FK_BKH || receipt)) {
            ShowMsg(kMsgSearchKalaOutsideSupplier);
            return;
        }
    }
    done(mrOk);
}

bool TFSearchKala::eventFilter(QObject* o, QEvent* e)
{
    // The first key typed after the character that opened the dialog goes on after it,
    // whatever entering the box selected.
    if (e->type() == QEvent::KeyPress && Prefilled && (o == Edit1 || o == Ed_Filter)) {
        auto* box = static_cast<QLineEdit*>(o);
        // Moves to the end only if the whole text is selected and the key produces text. If the
        // dialog was opened with "a" and focus selected it, typing "b" then gives "ab" and not
        // "b".
        if (!static_cast<QKeyEvent*>(e)->text().isEmpty() && box->hasSelectedText() && box->selectedText() == box->text())
            box->end(false);
        Prefilled = false;
    }
    if (e->type() == QEvent::KeyPress && previewKey(o, static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}

// Returns true when the key is used up, and then the widget does not get it. Keys it does not
// handle return false and work as usual in the box or grid.
bool TFSearchKala::previewKey(QObject* o, QKeyEvent* k)
{
    const int key = k->key();
    // The keypad flag is masked out, so Enter on the numeric keypad counts as a key without
    // modifiers.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    // A grid's key events can arrive at the view itself or at a direct child such as its viewport,
    // so both are accepted.
    const bool inGrid = qobject_cast<grid::GridView*>(o) != nullptr || (o->parent() && qobject_cast<grid::GridView*>(o->parent()));
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Escape: done(mrCancel); return true;
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F4:
            // While the strip is disabled the three keys do nothing, but they are still consumed.
            if (stripEnabled())
                cxHeader1SectionClick(key == Qt::Key_F4 ? 0 : key == Qt::Key_F3 ? 1 : 2);
            return true;
        case Qt::Key_F5: SB_DelClick(); return true;
        case Qt::Key_F6: SB_FilterClick(); return true;
        case Qt::Key_F7: Ed_Filter->setFocus(); Ed_Filter->selectAll(); return true;
        case Qt::Key_F8: Edit1->setFocus(); Edit1->selectAll(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (inGrid) {
                dxButton2Click();
                return true;
            }
            if (o == Edit1 || o == Edit2 || o == ED_CodeFilter) {
                focusGrid();
                return true;
            }
            if (o == Ed_Filter) {
                // An empty filter box keeps the focus, and Enter is consumed so that it goes no
                // further in the dialog.
                if (!Ed_Filter->text().isEmpty()) {
                    applyClientFilter();
                    focusGrid();
                }
                return true;
            }
            if (o == ED_Mojodi) {
                SB_FilterClick();
                return true;
            }
            // Through the panel: group, section (when enabled), producer, value.
            if (o == CxGroup || o == CxItem || o == cxSazande) {
                QWidget* next = o == CxGroup ? (CxItem->isEnabled() ? static_cast<QWidget*>(CxItem) : cxSazande)
                                : o == CxItem ? static_cast<QWidget*>(cxSazande)
                                              : static_cast<QWidget*>(ED_Mojodi);
                next->setFocus();
                return true;
            }
            break;
        case Qt::Key_Down:
            if (o == Edit1) { Edit2->setFocus(); return true; }
            if (o == Edit2 || o == ED_CodeFilter) { focusGrid(); return true; }
            if (o == Ed_Filter) { ED_CodeFilter->setFocus(); return true; }
            break;
        case Qt::Key_Up:
            if (o == Edit2) { Edit1->setFocus(); return true; }
            if (o == ED_CodeFilter) { Ed_Filter->setFocus(); return true; }
            break;
        case Qt::Key_Delete:
            if (o == Ed_Filter || o == ED_CodeFilter) {
                // In the filter boxes Delete does not remove one character: it empties the box and
                // also drops the condition the caller gave the query.
                dropCallerFilter(static_cast<QLineEdit*>(o));
                return true;
            }
            break;
        default: break;
        }
    }
    if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_1) { SortByCode(); return true; }
        if (key == Qt::Key_2) { SortByName(); return true; }
        // The present visibility is passed as the wish to fold, which makes the key a toggle: a
        // visible panel is folded, a folded one opened.
        if (key == Qt::Key_F) { FoldPanel(PanelFilter->isVisible()); return true; }
    }
    if (mods == Qt::AltModifier) {
        auto open = [&](QWidget* w, bool drop) {
            // The panel has to be unfolded first, as a hidden widget does not take the focus right
            // away.
            FoldPanel(false);
            w->setFocus();
            if (drop)
                if (auto* b = qobject_cast<ui::LookupBox*>(w))
                    b->DropDown();
        };
        switch (key) {
        case Qt::Key_Apostrophe: open(CxGroup, true); return true;
        case Qt::Key_F:
            // The section box opens once a group is chosen; before that the same key leads to the
            // group box.
            if (CxItem->isEnabled() && CxGroup->HasChoice())
                open(CxItem, true);
            else
                open(CxGroup, true);
            return true;
        case Qt::Key_S: open(cxSazande, true); return true;
        case Qt::Key_L: open(ED_Mojodi, false); return true;
        case Qt::Key_Period: open(ED_Mojodi, false); RbLess->setChecked(true); return true;
        case Qt::Key_Comma: open(ED_Mojodi, false); RbGreater->setChecked(true); return true;
        case Qt::Key_Equal: open(ED_Mojodi, false); RbEqual->setChecked(true); return true;
        case Qt::Key_Semicolon:
            (o == Edit1 ? Edit2 : ED_CodeFilter)->setFocus();
            return true;
        default: break;
        }
    }
    return false;
}

// Carries the character that opened the dialog into the box the company's option starts in. DsKala
// should be set before the call, or the row is not looked up here. An empty text changes nothing.
void PrefillSearchKala(TFSearchKala& f, const QString& typed)
{
    if (typed.isEmpty())
        return;
    // True for every option but 0 and 2, which start in the group box and the code search and drop
    // the typed text. FormActivate() and eventFilter() read the flag so that the text is kept and
    // continued.
    f.Prefilled = CompanyOptions().KindOfSearchKala == 3 || (CompanyOptions().KindOfSearchKala != 0 && CompanyOptions().KindOfSearchKala != 2);
    switch (CompanyOptions().KindOfSearchKala) {
    case 3:   // "F"
        // The change of text runs applyClientFilter() by its signal, so the rows are filtered
        // before the dialog appears, provided the query is open.
        f.Ed_Filter->setText(typed);
        f.Ed_Filter->setCursorPosition(typed.size());
        break;
    case 0:
    case 2: break;
    default:
        f.Edit1->setText(typed);
        if (f.DsKala && f.DsKala->Active())
            f.DsKala->Locate(u"K_Name1", typed, db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive);
        break;
    }
}
