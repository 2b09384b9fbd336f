/*
 * Shows the price list of the active goods as a grid or as cards over one shared query, with
 * filters, price correction, stock card, printing and export. BuildList composes the statement for
 * the chosen price view and pictures and hands over to ApplyFilter, which binds the boxes, opens
 * the query, applies the text filters to the rows read and returns to the row the user was on. A
 * choice that alters the SQL text must therefore go through BuildList, while one that only alters
 * a parameter needs just ApplyFilter. Printing builds its own variant of the same statement and
 * does not touch the screen's query.
 */
#include "goods/prices/UPriceList.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UTextUtils.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGoodsFilter.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/db/DataSetModel.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "core/UScreenOpener.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FPriceList");
const QString kKardexScreen = QStringLiteral("TFRepKardexKala");
// Shared by the grid and the cards: it is the grid's row height with pictures on, and the side of
// the picture square on a card.
constexpr int kPictureRowHeight = 100;
const char* const kExtraPrices[] = {"P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"};

// The list statement. {sale} and {purchase} are the two price fields of the view, {pic}
// and {picJoin} the picture and its inner join, {cond} the filter condition.
const QString kListSql = kShownGoodsPrologue.chopped(1) + QStringLiteral(",\n"
    "L AS (SELECT K.K_Code, ") + kShownGoodsColumns + QStringLiteral(",\n"
    "       K.All_Inventory, K.Barcode, K.K_NuInBox, {sale} AS L_P_Forosh, {purchase} AS L_P_Kharid,\n"
    "       K.K_PrRe, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, U.Name,\n"
    "       K.K_PropID1 AS K_PropId1, K.K_PropID2 AS K_PropId2, K.K_PropID3 AS K_PropId3, K.K_PropID4 AS K_PropId4,\n"
    "       G.GI_Name AS GName, S.GI_Name AS IName, K.K_GI, K.M_Code{pic}\n"
    "  FROM p CROSS JOIN dbo.KalaId K\n"
    "  LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "  LEFT JOIN dbo.GI_Kala S ON S.GI_Code = K.K_GI\n"
    "  LEFT JOIN dbo.GI_Kala G ON G.GI_Code = S.GI_PCode{picJoin}\n"
    "  WHERE K.Active)\n"
    "SELECT K.*, K.All_Inventory * K.L_P_Kharid AS KArzesh\n"
    "FROM L K\n"
    "WHERE {cond}\n"
    "ORDER BY K.K_Code");

// Zero stands for no choice. With P1 = 7 and the others 0, only the first property restricts the
// list, to goods whose K_PropId1 is 7.
const QString kPropCondition = QStringLiteral(
    " AND (:P1 = 0 OR K.K_PropId1 = :P1) AND (:P2 = 0 OR K.K_PropId2 = :P2)"
    " AND (:P3 = 0 OR K.K_PropId3 = :P3) AND (:P4 = 0 OR K.K_PropId4 = :P4)");
// The test is for a stock different from zero, so goods with a negative stock stay in the list.
const QString kStockCondition = QStringLiteral(" AND (NOT :NonZero OR K.All_Inventory <> 0)");
// The printed list's counterpart of ApplyTextFilters: a case-insensitive search for the text
// anywhere in the name or shown code. Names go through FarsiFold on both sides so that the two are
// compared in the same folded form. An empty text leaves its half of the condition open.
const QString kTextCondition = QStringLiteral(
    " AND (:Name = '' OR strpos(lower(dbo.FarsiFold(K.K_Name1)), lower(dbo.FarsiFold(:Name))) > 0)"
    " AND (:Code = '' OR strpos(lower(K.K_UserCode), lower(:Code)) > 0)");

// How many property boxes the business kind shows.
int propertyBoxes()
{
    // Boxes are shown from the first one up to this count. Kind 3 shows boxes 0 and 1 and hides 2
    // and 3; a kind not named here gives 0, and the whole panel is hidden.
    switch (Installation().BusinessKind) {
    case 2: case 6: case 7: case 12: return 4;
    case 3: return 2;
    case 4: case 5: return 1;
    default: return 0;
    }
}

// The index runs from 0 to 3 and is not checked. The array holds pointers, so only the chosen
// caption is copied.
QString propCaption(int i)
{
    const QString* c[] = {&Installation().KalaPropCaption1, &Installation().KalaPropCaption2, &Installation().KalaPropCaption3, &Installation().KalaPropCaption4};
    return *c[i] + QStringLiteral(" :");
}

// The first flag of a column is whether it starts out shown. The picture column starts hidden, so
// code that sets the columns anew has to restore its visibility afterwards.
QList<grid::GridColumn> listColumns(bool extraOffered)
{
    using grid::SummaryKind;
    QList<grid::GridColumn> c = {
        {QStringLiteral("KArzesh"), QStringLiteral("ارزش ريالي کالا"), 120, true, true, SummaryKind::Sum, kRialLongSumFormat}};
    if (extraOffered)
        c += {{QStringLiteral("P_Fo5"), QStringLiteral("قيمت فروش پنجم"), 100, false, true},
              {QStringLiteral("P_Fo4"), QStringLiteral("قيمت فروش چهارم"), 100, false, true},
              {QStringLiteral("P_Fo3"), QStringLiteral("قيمت فروش سوم"), 100, false, true},
              {QStringLiteral("P_Fo2"), QStringLiteral("قيمت مصرف کننده"), 100, false, true}};
    c += {{QStringLiteral("K_PrRe"), QStringLiteral("قيمت فروش خرده"), 100, true, true},
          {QStringLiteral("L_P_Forosh"), QStringLiteral("قيمت فروش عمده"), 100, true, true},
          {QStringLiteral("L_P_Kharid"), QStringLiteral("قيمت خريد كالا"), 100, false, true, SummaryKind::Sum, kRialLongSumFormat},
          {QStringLiteral("K_NuInBox"), QStringLiteral("تعداد در کارتن"), 80, false, true},
          {QStringLiteral("All_Inventory"), QStringLiteral("موجودي "), 90, true, true, SummaryKind::Sum},
          {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 250, true, true},
          {QStringLiteral("K_UserCode"), QStringLiteral("كد کاربر"), 110, true, true},
          {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, false, true},
          {QStringLiteral("IName"), QStringLiteral("بخش کالا"), 120, false, true},
          {QStringLiteral("GName"), QStringLiteral("گروه کالا"), 120, false, true},
          {QStringLiteral("K_Pic"), QStringLiteral("تصویر کالا"), 110, false, true}};
    return c;
}

// The card rows: caption, field.
const std::pair<const char*, const char*> kCardRows[] = {
    {"کد کالا", "K_Code"},        {"کد کاربر", "K_UserCode"}, {"نام ", "K_Name1"},
    {"موجودی", "All_Inventory"},  {"تعداد در کارتن", "K_NuInBox"}, {"فی خرید", "L_P_Kharid"},
    {"قیمت فروش", "L_P_Forosh"}, {"قیمت فروش خرده", "K_PrRe"}, {"ارزش ریالی", "KArzesh"}};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool hasColumn(const grid::GridBase& g, const QString& field)
{
    return std::any_of(g.Columns().begin(), g.Columns().end(),
                       [&](const grid::GridColumn& c) { return c.field.compare(field, Qt::CaseInsensitive) == 0; });
}

// The goods' picture of a shown row, scaled into a square of `side` pixels.
QPixmap rowPicture(const db::DataSet& ds, int viewRow, int side)
{
    // FindField is not a const member, hence the cast; the data set is only read.
    const db::Field* f = const_cast<db::DataSet&>(ds).FindField(u"K_Pic");
    // The field exists only while the statement selects the picture, so without pictures an empty
    // pixmap is returned.
    if (!f)
        return {};
    // The value is read by row number, so painting a row does not require making it the current
    // one.
    const QByteArray bytes = ds.ViewValue(viewRow, f->Index()).toByteArray();
    QPixmap p;
    if (bytes.isEmpty() || !p.loadFromData(bytes))
        return {};
    // The aspect ratio is kept: a 200 by 100 picture asked for with side 100 becomes 100 by 50,
    // and callers centre or place the result themselves.
    return p.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// ---- the cards ------------------------------------------------------------------------

class TGoodsCards::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TGoodsCards* cards) : QStyledItemDelegate(cards), cards_(cards) {}

    // The height follows the number of card rows. With a font height of 16 a line is 18, and nine
    // rows give 9 * 18 + 12 = 174. With pictures the height is at least 100 + 12 = 112, which
    // matters only for small fonts.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const int line = option.fontMetrics.height() + 2;
        const int text = line * int(std::size(kCardRows)) + 12;
        return {cards_->Pictures() ? 400 : 280, cards_->Pictures() ? qMax(text, kPictureRowHeight + 12) : text};
    }

    // Draws the frame, the optional picture and then one line per card row. It takes its data from
    // the cards' data set by row number, since the model itself carries only a single column. The
    // painter is shared between items, so its state is saved and restored.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        const QRect r = option.rect.adjusted(4, 4, -4, -4);
        const bool current = option.state & QStyle::State_Selected;
        p->setPen(option.palette.color(QPalette::Mid));
        p->setBrush(current ? option.palette.color(QPalette::Highlight).lighter(170) : option.palette.color(QPalette::Base));
        p->drawRoundedRect(r, 6, 6);
        QRect text = r.adjusted(8, 4, -8, -4);
        if (cards_->Pictures() && cards_->DataSet()) {
            const QPixmap pic = rowPicture(*cards_->DataSet(), index.row(), kPictureRowHeight);
            // The picture at the card's left end, the text on the right (the reading side).
            const QRect at(text.left(), text.top(), kPictureRowHeight, kPictureRowHeight);
            if (!pic.isNull())
                p->drawPixmap(at.topLeft() + QPoint((at.width() - pic.width()) / 2, (at.height() - pic.height()) / 2), pic);
            // The text gives way to the picture square even when this goods item has no picture,
            // which keeps the lines of all cards aligned.
            text.setLeft(at.right() + 8);
        }
        p->setPen(option.palette.color(QPalette::Text));
        const int line = option.fontMetrics.height() + 2;
        int y = text.top();
        // The caption on the reading side, its value after it in the value's own direction
        // (a code or a number left to right).
        for (const auto& [caption, value] : cards_->CardRows(index.row())) {
            const QString c = caption + QStringLiteral(" : ");
            // The caption takes just its own width at the right edge and the value gets the rest.
            // In a text area 256 wide, a caption of 60 leaves 196 for the value.
            const int w = option.fontMetrics.horizontalAdvance(c);
            p->drawText(QRect(text.right() - w, y, w, line), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, c);
            // AlignAbsolute keeps the text at the right edge; without it Qt mirrors AlignRight in
            // a right-to-left layout.
            QTextOption o(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            o.setTextDirection(value.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            p->drawText(QRect(text.left(), y, text.width() - w, line), value, o);
            y += line;
        }
        p->restore();
    }

private:
    TGoodsCards* cards_;
};

TGoodsCards::TGoodsCards(QWidget* parent) : QListView(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // All cards have the same size, so the view can measure one item instead of every row.
    // sizeHint must not start to depend on the row while this is set.
    setUniformItemSizes(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new db::DataSetModel(nullptr, this);
    setModel(model_);
    setItemDelegate(new Delegate(this));
    // Has to come after setModel, which gives the view a new selection model. The row comparison
    // ends the loop with SyncSelection: a selection that merely follows the data set does not move
    // it again.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (ds_ && i.isValid() && ds_->CurrentViewRow() != i.row())
            ds_->MoveToViewRow(i.row());
    });
}

// Accepts null, which detaches the cards. The old data set is disconnected first, so its signals
// no longer reach this view.
void TGoodsCards::SetDataSet(db::DataSet* ds)
{
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    model_->SetDataSet(ds);
    // One column means one item per goods row. The delegate paints the whole card from the data
    // set, so the choice of column does not limit what is shown.
    model_->SetColumns({QStringLiteral("K_Code")});
    if (ds_) {
        // Queued, so that the selection is set after the direct handlers of Reset have finished
        // and the model's indexes fit the reopened rows.
        connect(ds_, &db::DataSet::Reset, this, &TGoodsCards::SyncSelection, Qt::QueuedConnection);
        connect(ds_, &db::DataSet::CurrentChanged, this, &TGoodsCards::SyncSelection);
    }
    SyncSelection();
}

// The flag must be set before the layout is redone, because sizeHint reads it to choose between
// 280 and 400 wide cards.
void TGoodsCards::SetPictures(bool on)
{
    pictures_ = on;
    // The cards' size follows the pictures.
    model_->SetColumns({QStringLiteral("K_Code")});
    doItemsLayout();
}

// Gives the caption and formatted value of each card row, for both painting and CardLines. A
// closed data set or a row out of range gives an empty list; a field missing from the statement
// keeps its caption with an empty value.
QList<std::pair<QString, QString>> TGoodsCards::CardRows(int viewRow) const
{
    QList<std::pair<QString, QString>> out;
    if (!ds_ || !ds_->Active() || viewRow < 0 || viewRow >= ds_->ViewRowCount())
        return out;
    for (const auto& [caption, field] : kCardRows) {
        const db::Field* f = ds_->FindField(QString::fromLatin1(field));
        out.append({QString::fromUtf8(caption).trimmed(),
                    f ? grid::CellText(f->Kind(), ds_->ViewValue(viewRow, f->Index())) : QString()});
    }
    return out;
}

QStringList TGoodsCards::CardLines(int viewRow) const
{
    QStringList out;
    for (const auto& [caption, value] : CardRows(viewRow))
        out << caption + QStringLiteral(" : ") + value;
    return out;
}

// Makes the data set's current row the selected card. It does nothing when there is no current row
// or the card is already selected, so it can be called on every signal.
void TGoodsCards::SyncSelection()
{
    if (!ds_ || !ds_->Active() || ds_->CurrentViewRow() < 0)
        return;
    const QModelIndex i = model_->index(ds_->CurrentViewRow(), 0);
    if (i.isValid() && currentIndex() != i)
        setCurrentIndex(i);
}

// ---- the window -------------------------------------------------------------------------

TFPriceList::TFPriceList(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FPriceList"));
    setWindowTitle(QStringLiteral("ليست قيمت كالاهاي تمامي انبارها"));
    setLayoutDirection(Qt::RightToLeft);
    // The window deletes itself when closed, so it has to be created with new and must not be used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    MSKala.SetConnection(&FDM1->MSConnection1);
    MSKala.setObjectName(QStringLiteral("MSKala"));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // The text filters and the group, section and producer.
    auto* boxes = new QGridLayout;
    top->addLayout(boxes, 3);
    boxes->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 0, 0);
    Ed_Filter = ui::Named(new QLineEdit(this), "Ed_Filter");
    boxes->addWidget(Ed_Filter, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral(" كد کالا :"), this), 1, 0);
    ED_CodeFilter = ui::Named(new ui::LatinEdit(this), "ED_CodeFilter");
    boxes->addWidget(ED_CodeFilter, 1, 1);
    Filter = new TGoodsFilter(this, *boxes, 0, 2, QStringLiteral("گروه کالا :"), QStringLiteral("بخش کالا :"),
                              QStringLiteral("سازنده كالا :"));

    // The four properties, as many as the business kind uses.
    PropPanel = ui::Named(new QWidget(this), "PropPanel");
    auto* props = new QGridLayout(PropPanel);
    props->setContentsMargins(0, 0, 0, 0);
    const char* propNames[] = {"CoProp1", "CoProp2", "CoProp3", "CoProp4"};
    for (int i = 0; i < 4; ++i) {
        MsProp[i].SetConnection(&FDM1->MSConnection1);
        MsProp[i].SetStoredProcName(QStringLiteral("GoodsPropertyChoices"));
        // The four boxes share one procedure and differ in its Kind parameter, which counts from
        // 1: box 0 asks for kind 1 and box 3 for kind 4.
        BindParams(MsProp[i], {{"Kind", i + 1}});
        CoProp[i] = ui::Named(new ui::LookupBox(PropPanel), propNames[i]);
        CoProp[i]->SetListSource(&MsProp[i], QStringLiteral("Id"), QStringLiteral("KPr_Name"),
                                 {{QStringLiteral("KPr_Name"), QStringLiteral("عنوان")}});
        CoProp[i]->SetClearable(true);
        auto* l = new QLabel(propCaption(i), PropPanel);
        l->setBuddy(CoProp[i]);
        props->addWidget(l, i, 0);
        props->addWidget(CoProp[i], i, 1);
        const bool shown = i < propertyBoxes();
        l->setVisible(shown);
        CoProp[i]->setVisible(shown);
    }
    PropPanel->setVisible(propertyBoxes() > 0);
    top->addWidget(PropPanel, 1);

    // The choices.
    auto* choices = new QVBoxLayout;
    top->addLayout(choices, 1);
    Rg_Stock = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral(" همه کالاها"), QStringLiteral("مخالف صفر")}, this,
                                            Qt::Horizontal),
                         "Rg_Stock");
    Rg_Stock->SetItemIndex(0);
    Rg_Price = ui::Named(new ui::RadioGroup(QStringLiteral("نمايش قيمت"),
                                            {QStringLiteral("آخرين قيمت ها"), QStringLiteral("طبق ليست")}, this, Qt::Horizontal),
                         "Rg_Price");
    // The starting choices are set before the Changed signals are connected further down, so they
    // do not start a query from the constructor.
    Rg_Price->SetItemIndex(1);
    RzViewPic = ui::Named(new QCheckBox(QStringLiteral("نمایش تصویر کالا"), this), "RzViewPic");
    Rg_View = ui::Named(new ui::RadioGroup(QStringLiteral(" نمایش کالاها "),
                                           {QStringLiteral("بصورت جدول"), QStringLiteral("بصورت کارت")}, this, Qt::Horizontal),
                        "Rg_View");
    Rg_View->SetItemIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{Rg_Stock, Rg_Price, RzViewPic, Rg_View})
        choices->addWidget(w);

    // The list: grid or cards.
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    View1 = ui::Named(new grid::GridView(Pages), "cxGrid1");
    View1->SetColumns(listColumns(Installation().BusinessKind != 0));
    View1->SetFilterRowVisible(true);
    View1->SetFooterVisible(true);
    View1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    View1->SetExportName([] { return QStringLiteral("ليست قيمت کالاها"); });
    View1->SetExportRight([] { return true; });
    // Only the picture column is decorated; other fields return an empty value. The picture is
    // scaled to 96 pixels so that it fits inside the 100 pixel row.
    View1->SetCellDecoration([](const db::DataSet& ds, int row, const db::Field& f) -> QVariant {
        if (f.FieldName().compare(u"K_Pic", Qt::CaseInsensitive) != 0)
            return {};
        const QPixmap p = rowPicture(ds, row, kPictureRowHeight - 4);
        return p.isNull() ? QVariant() : QVariant(p);
    });
    View2 = ui::Named(new TGoodsCards(Pages), "View2");
    Pages->addWidget(View1);
    Pages->addWidget(View2);
    root->addWidget(Pages, 1);

    cxHeader1 = ui::Named(new QPushButton(QStringLiteral("F4 = اصلاح قيمت کالا"), this), "cxHeader1");
    cxHeader1->setFlat(true);
    cxHeader1->setAutoDefault(false);
    root->addWidget(cxHeader1);

    auto* bottom = new QHBoxLayout;
    B_Compute = ui::PlainButton(this, QStringLiteral("محاسبه مقادیر  F5"), "B_Compute");
    B_Clear = ui::Named(new QToolButton(this), "SpeedButton8");
    B_Clear->setText(QStringLiteral("X"));
    B_Clear->setToolTip(QStringLiteral("حذف فيلتر = Delete"));
    B_Print = NewPrintButton(
        this, [this] { Print(); }, [this](grid::ExportFormat f) { ExportGrid(f); }, QStringLiteral("چاپ گزارش   Ctrl+P"));
    B_Back = ui::PlainButton(this, QStringLiteral("بازگشت  Esc"), "B_Back");
    bottom->addWidget(B_Compute);
    bottom->addWidget(B_Clear);
    bottom->addWidget(B_Print);
    bottom->addStretch();
    bottom->addWidget(B_Back);
    root->addLayout(bottom);

    // The popup: the columns to show and the layout's saving.
    View1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(View1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setLayoutDirection(Qt::RightToLeft);
        QAction* save = menu.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), this, &TFPriceList::SaveLayout);
        save->setObjectName(QStringLiteral("N1"));
        QMenu* cols = menu.addMenu(QStringLiteral("ستون ها"));
        // The submenu is built anew at every opening, so its ticks match the columns shown at that
        // moment, including those changed by RestoreLayout or SetPictures.
        for (const QString& field : View1->FieldOrder()) {
            QAction* a = cols->addAction(View1->ColumnCaption(field));
            a->setCheckable(true);
            a->setChecked(View1->IsColumnShown(field));
            connect(a, &QAction::toggled, this, [this, field](bool on) { View1->ShowColumn(field, on); });
        }
        menu.exec(View1->viewport()->mapToGlobal(at));
    });

    connect(B_Back, &QPushButton::clicked, this, &TQxForm::CloseScreen);
    connect(B_Compute, &QPushButton::clicked, this, &TFPriceList::ApplyFilter);
    connect(B_Clear, &QToolButton::clicked, this, &TFPriceList::ClearFilter);
    connect(cxHeader1, &QPushButton::clicked, this, &TFPriceList::ChangePrice);
    // The price choice replaces fields in the SQL text and needs BuildList. The stock choice is a
    // bound parameter, so ApplyFilter is enough.
    connect(Rg_Price, &ui::RadioGroup::Changed, this, &TFPriceList::BuildList);
    connect(Rg_Stock, &ui::RadioGroup::Changed, this, &TFPriceList::ApplyFilter);
    connect(RzViewPic, &QCheckBox::toggled, this, &TFPriceList::SetPictures);
    connect(Rg_View, &ui::RadioGroup::Changed, this, [this](int i) { SetCardView(i == 1); });
    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFPriceList::ApplyTextFilters);
    connect(ED_CodeFilter, &QLineEdit::textChanged, this, &TFPriceList::ApplyTextFilters);
    connect(View1, &QAbstractItemView::doubleClicked, this, &TFPriceList::OpenKardex);
    connect(View2, &QAbstractItemView::doubleClicked, this, &TFPriceList::OpenKardex);

    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Escape), [this] { CloseScreen(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_F5), [this] { ApplyFilter(); }},
        {QKeySequence(Qt::Key_F6), [this] { ApplyFilter(); }}};
    for (const auto& [key, run] : keys) {
        auto* k = new QShortcut(key, this);
        // The shortcuts work only while this window or one of its children has the focus, so the
        // same keys stay free for other screens.
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, run);
    }
    // The window sees Delete and F4 first, from whichever of its boxes has the focus, and
    // the Enter and arrow moves of the filter boxes.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TFPriceList::LastPriceView() const { return Rg_Price->ItemIndex() == 0; }

// Fills the placeholders of kListSql. The screen variant filters by property on the server and
// leaves the text search to ApplyTextFilters; the printed one carries the text search in SQL
// instead. bindFilter has matching branches, and the two must be changed together or a parameter
// would be missing.
QString TFPriceList::ListStatement(bool forPrint) const
{
    const bool last = LastPriceView();
    const bool pics = RzViewPic->isChecked();
    QString cond = kGoodsFilterCondition + kStockCondition + (forPrint ? kTextCondition : kPropCondition);
    // The list is built as a named subquery so that the chosen purchase price has one name,
    // L_P_Kharid, from which the stock value is computed: a stock of 5 at 200 gives 1000. The
    // outer query calls it K again, because the filter conditions refer to their columns through
    // K.
    QString s = kListSql;
    s.replace(QStringLiteral("{sale}"), last ? QStringLiteral("dbo.LastPr_FO(K.K_Code, NULL)") : QStringLiteral("K.K_PrFo"));
    s.replace(QStringLiteral("{purchase}"), last ? QStringLiteral("dbo.LastPr_Kh(K.K_Code, NULL)") : QStringLiteral("K.K_PrKH"));
    s.replace(QStringLiteral("{pic}"), pics ? QStringLiteral(", W.K_Pic") : QString());
    // An inner join, so with pictures on the list holds only goods that have a row in
    // Kala_WebProp.
    s.replace(QStringLiteral("{picJoin}"), pics ? QStringLiteral("\n  JOIN dbo.Kala_WebProp W ON W.K_Code = K.K_Code") : QString());
    s.replace(QStringLiteral("{cond}"), cond);
    return s;
}

// Sets the parameters that ListStatement put into the statement for the same forPrint value. It is
// used for the screen's query and for the report, so both follow the same filter boxes.
void TFPriceList::bindFilter(db::ParamList& p, bool forPrint) const
{
    Filter->Bind(p);
    p.ByName(u"NonZero").SetAsBoolean(Rg_Stock->ItemIndex() == 1);
    if (forPrint) {
        p.ByName(u"Name").SetAsString(Ed_Filter->text());
        p.ByName(u"Code").SetAsString(ED_CodeFilter->text());
        return;
    }
    const char* names[] = {"P1", "P2", "P3", "P4"};
    // A hidden or empty box binds 0, which the condition reads as no restriction. Visibility is
    // tested relative to the panel, which also gives the right answer while the window itself is
    // not shown yet.
    for (int i = 0; i < 4; ++i)
        p.ByName(QString::fromLatin1(names[i])).SetAsInteger(CoProp[i]->isVisibleTo(PropPanel) && CoProp[i]->HasChoice()
                                                                  ? CoProp[i]->KeyValue().toInt()
                                                                  : 0);
}

// Adapts the columns and the statement to the price view and the pictures, then opens the list
// through ApplyFilter.
void TFPriceList::BuildList()
{
    const bool last = LastPriceView();
    // The four extra prices: not in the last-price view, nor in business kind 0 (then not
    // offered among the columns either).
    const bool offered = !last && Installation().BusinessKind != 0;
    // The columns are replaced only when the extra prices appear or disappear; otherwise the grid
    // keeps its present columns. Since listColumns starts with the picture hidden, its visibility
    // is set again afterwards.
    if (hasColumn(*View1, QStringLiteral("P_Fo2")) != offered) {
        View1->SetColumns(listColumns(offered));
        View1->SetColumnVisible(QStringLiteral("K_Pic"), RzViewPic->isChecked());
    }
    cxHeader1->setVisible(!last);
    MSKala.Close();
    MSKala.SetSQL(ListStatement(false));
    ApplyFilter();
}

void TFPriceList::ApplyFilter()
{
    // Remembered before Close, which drops the current row. When the call comes from BuildList the
    // query is already closed, so no row is remembered.
    const QString code = hasRow() ? MSKala.FieldByName(u"K_Code").AsString() : QString();
    TryDatabase(kWho, kMsgDbError, [this] {
        MSKala.Close();
        bindFilter(MSKala.Params(), false);
        MSKala.Open();
    });
    // The data set is attached to the page in front, after the first opening. The other view stays
    // detached until SetCardView changes over.
    if (View1->DataSet() != &MSKala && Pages->currentWidget() == View1)
        View1->SetDataSet(&MSKala);
    if (View2->DataSet() != &MSKala && Pages->currentWidget() == View2)
        View2->SetDataSet(&MSKala);
    // The text filter comes before Locate, so the row is looked up among the rows that will really
    // be shown. After a failed opening both steps are skipped.
    ApplyTextFilters();
    if (!code.isEmpty() && MSKala.Active())
        MSKala.Locate(u"K_Code", code);
    focusList();
}

// Runs on every keystroke and filters the rows already read. One filled box gives its own
// expression, two are joined with AND, and with both empty filtering is switched off.
void TFPriceList::ApplyTextFilters()
{
    if (!MSKala.Active())
        return;
    const QString byName = SearchFilterExpression(Ed_Filter->text(), QStringLiteral("K_Name1"));
    const QString byCode = SearchFilterExpression(ED_CodeFilter->text(), QStringLiteral("K_UserCode"));
    const QString f = byName.isEmpty() ? byCode : byCode.isEmpty() ? byName : byName + QStringLiteral(" AND ") + byCode;
    MSKala.SetFilter(f);
    MSKala.SetFiltered(!f.isEmpty());
}

void TFPriceList::ClearFilter()
{
    Filter->Clear();
    for (ui::LookupBox* b : CoProp)
        b->setCurrentIndex(-1);
    {
        // Blocking the signals keeps each clear from refiltering the old rows; ApplyFilter then
        // does the work once for all boxes.
        const QSignalBlocker a(Ed_Filter), b(ED_CodeFilter);
        Ed_Filter->clear();
        ED_CodeFilter->clear();
    }
    ApplyFilter();
    // ApplyFilter leaves the focus on the list, so the name box has to be focused after it.
    Ed_Filter->setFocus();
}

bool TFPriceList::hasRow() const { return MSKala.Active() && MSKala.ViewRowCount() > 0 && MSKala.CurrentViewRow() >= 0; }

void TFPriceList::focusList()
{
    // The list is also rebuilt while the window is still hidden; the focus is then left alone.
    if (isVisible())
        Pages->currentWidget()->setFocus();
}

// Corrects the prices of the current goods. In the last-price view the price columns come from
// functions and not from the goods record, so nothing is edited there.
void TFPriceList::ChangePrice()
{
    if (LastPriceView())
        return;
    // The user needs the right for this list, the installation must not be a branch, and the
    // active year must be the current one. A missing FDM0 counts as a refusal, and is tested
    // before it is used.
    if (!UserAccess.FR_PriceList || Installation().BranchMode || !FDM0 || !FDM0->ThisYearIsActive) {
        ShowMsg(kMsgNoAccessHere);
        return;
    }
    if (!hasRow())
        return;
    const QString code = MSKala.FieldByName(u"K_Code").AsString();
    // The two price fields are named explicitly because this statement gives the purchase and sale
    // price its own names.
    TGoodsPrices p = PricesOfRow(MSKala, u"L_P_Kharid", u"L_P_Forosh");
    if (!EditGoodsPrices(this, code, MSKala.FieldByName(u"K_Name1").AsString(), p))
        return;
    ShowMsg(kMsgPriceCorrected);
    // Reads the list again to show the new prices, and returns to the same goods by code.
    ApplyFilter();
}

// Describes how to open the stock card for the current goods. It reads the current row without
// checking, so callers test hasRow first, as OpenKardex does.
TActionDef TFPriceList::KardexOpening() const
{
    TActionDef def;
    def.formClass = kKardexScreen;
    // One kardex at a time: an open one is freed first.
    def.find = TFindKind::Replace;
    // The steps are listed in the order needed: the goods code and name are filled in before
    // Select_Anbar is called, and the window is placed last.
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("DefKalaCode"),
                  .value = MSKala.FieldByName(u"K_UserCode").AsString()},
                 {.kind = TScreenStep::Field, .target = QStringLiteral("DefKalaName"),
                  .value = MSKala.FieldByName(u"K_Name1").AsString()},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("Select_Anbar")},
                 {.kind = TScreenStep::Place}};
    return def;
}

void TFPriceList::OpenKardex()
{
    if (!hasRow())
        return;
    // The kardex belongs to the stock reports: nothing until they register it.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    // Without an opener or a registered screen the double click does nothing. The user's right is
    // checked after this, so a refusal is shown only for a screen that exists.
    if (!opener || !IsFormRegistered(kKardexScreen))
        return;
    if (!UserAccess.FR_KardexKala) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    opener->OpenScreen(KardexOpening());
}

// Prints from the server and not from the rows on screen. The values are taken from the boxes as
// they stand now, even if the list has not been recomputed since they were changed.
void TFPriceList::Print()
{
    // An empty name means that no report was chosen, and the print ends there.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_Pricelist"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The statement is set before its parameters are bound, since bindFilter looks them up by
    // name.
    r.SetDataSetSQL(QStringLiteral("Price"), ListStatement(true));
    bindFilter(r.Params(QStringLiteral("Price")), true);
    r.SetObjectText(QStringLiteral("GKala"), Filter->GroupName());
    r.SetObjectText(QStringLiteral("BKala"), Filter->SectionName());
    r.SetObjectText(QStringLiteral("SKala"), Filter->ProducerName());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFPriceList::ExportGrid(grid::ExportFormat format) { ExportUnderSwitch(*View1, format, this); }

void TFPriceList::SetPictures(bool on)
{
    View1->verticalHeader()->setDefaultSectionSize(on ? kPictureRowHeight : View1->fontMetrics().height() + 6);
    View1->verticalHeader()->setMinimumSectionSize(View1->fontMetrics().height() + 6);
    View2->SetPictures(on);
    // Set here directly, because BuildList touches the picture's visibility only when it replaces
    // the columns.
    View1->SetColumnVisible(QStringLiteral("K_Pic"), on);
    // The picture and its join are part of the SQL text, so the statement has to be rebuilt and
    // not just reopened.
    BuildList();
}

void TFPriceList::SetCardView(bool on)
{
    // One view over the list at a time.
    if (on) {
        // The view being left is detached before the other is attached, so a move in the list is
        // followed and painted by one view only.
        View1->SetDataSet(nullptr);
        View2->SetDataSet(&MSKala);
        Pages->setCurrentWidget(View2);
    } else {
        View2->SetDataSet(nullptr);
        View1->SetDataSet(&MSKala);
        Pages->setCurrentWidget(View1);
    }
    // The focus goes to the list unless the user is in one of the three filter boxes, where it
    // would interrupt the choice.
    if (!(Filter->CxGroup->hasFocus() || Filter->CxItem->hasFocus() || Filter->CxSazande->hasFocus()))
        focusList();
}

void TFPriceList::SaveLayout() { View1->SaveLayout(); }

// Prepares the choices before the first list is built: the property lists are opened and their
// boxes reloaded, the filter is opened, and the price view is taken from the company options.
void TFPriceList::FormShow()
{
    TryDatabase(kWho, {}, [this] {
        for (db::StoredProc& q : MsProp) {
            q.Close();
            q.Open();
        }
    });
    for (ui::LookupBox* b : CoProp)
        b->Reload();
    Filter->Open(kWho);
    {
        // Setting the index would otherwise emit Changed and run BuildList here as well as below.
        const QSignalBlocker keep(Rg_Price);
        // Spaces and letter case are ignored, so " la " also selects the last prices. Every other
        // value, including an empty one, selects the list prices.
        Rg_Price->SetItemIndex(CompanyOptions().PriceList_Def.trimmed().compare(u"LA", Qt::CaseInsensitive) == 0 ? 0 : 1);
    }
    BuildList();
    for (const char* f : kExtraPrices)
        if (hasColumn(*View1, QString::fromLatin1(f)))
            View1->SetColumnVisible(QString::fromLatin1(f), false);
    // Comes after the default hiding of the extra prices, so that a saved layout has the final
    // word on which columns are shown.
    View1->RestoreLayout();
    Ed_Filter->setFocus();
}

// Serves all the child widgets that existed at the end of the constructor. The order matters:
// Delete and F4 are taken first for every widget, then the moves between particular boxes.
bool TFPriceList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // Plain Delete clears the filters even inside a text box, where it no longer removes a
    // character. The keypad's Delete carries a modifier of its own and does not match.
    if (key == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
        ClearFilter();
        return true;
    }
    // F4 while the header is shown (the list-price view).
    if (key == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
        // BuildList hides the header button in the last-price view. F4 is consumed there too, so a
        // focused box does not act on it.
        if (!cxHeader1->isHidden())
            ChangePrice();
        return true;
    }
    if (o == Ed_Filter) {
        if (isEnter(key)) {
            focusList();
            return true;
        }
        if (key == Qt::Key_Down) {
            ED_CodeFilter->setFocus();
            return true;
        }
    } else if (o == ED_CodeFilter) {
        if (isEnter(key)) {
            focusList();
            return true;
        }
        if (key == Qt::Key_Down) {
            Filter->CxGroup->setFocus();
            return true;
        }
    } else if (o == Filter->CxSazande && isEnter(key)) {
        // Enter after the producer goes to the first property box if this business kind has any,
        // otherwise straight to the list.
        if (PropPanel->isVisible())
            CoProp[0]->setFocus();
        else
            focusList();
        return true;
    } else if (isEnter(key)) {
        for (int i = 0; i < 4; ++i)
            if (o == CoProp[i]) {
                // Enter moves to the next shown property box and from the last one to the list.
                // With two boxes shown, box 0 leads to box 1 and box 1 to the list.
                if (i + 1 < 4 && CoProp[i + 1]->isVisibleTo(PropPanel))
                    CoProp[i + 1]->setFocus();
                else
                    focusList();
                return true;
            }
    }
    return TQxForm::eventFilter(o, e);
}
