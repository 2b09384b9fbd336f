/*
 * Lets the user pick a goods item on the left and maintain its price pairs on the right. openGoods
 * runs the server query with the filter boxes bound, NameSearch narrows the rows it returned, and
 * a move to another row reaches GoodsChanged, which reopens the pair table for that item. The two
 * sides are tied by shownCode_: GoodsChanged sets it and AddPair stores new pairs under it.
 * eventFilter leads the Enter key from the name search through the list and the price boxes to
 * AddPair, so pairs can be entered without the mouse.
 */
#include "goods/prices/UKalaPrices.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "goods/prices/UGoodsFilter.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FKalaPrices");
const QString kImportScreen = QStringLiteral("TFImportExcel");

// The visible active goods of the logged-in user, by group, section and producer.
const QString kGoodsSql = QStringLiteral(
    "WITH p AS (SELECT dbo.WhichKalaCode() AS CodeKind, dbo.WhichKalaName() AS NameKind,\n"
    "                  dbo.UserKalaList(:ViKala) AS Vis)\n"
    "SELECT K.K_Code, ") + kShownGoodsColumns.left(kShownGoodsColumns.indexOf(u',')) + QStringLiteral(
    ", K.K_Name1, K.K_GI, K.M_Code, K.All_Inventory\n"
    "FROM p CROSS JOIN dbo.KalaId K\n"
    "WHERE K.Active AND dbo.IsVisible(p.Vis, K.K_Code) AND ") + kGoodsFilterCondition + QStringLiteral("\n"
    "ORDER BY K.K_Code");

QToolButton* tool(QWidget* parent, const QString& text, const QString& hint, const char* name)
{
    auto* b = ui::Named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both have to be
// tested.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QLabel* title(QWidget* parent, const QString& text)
{
    auto* t = new QLabel(text, parent);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    return t;
}

} // namespace

// Without an owner the dialog is parented to the main window. The constructor sets up statements,
// widgets and connections but opens neither data set; the first read is openGoods, called from
// FormShow.
TFKalaPrices::TFKalaPrices(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FKalaPrices"));
    setWindowTitle(QStringLiteral("تعیین قیمت های کالا"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1080, 580);
    MSKala.SetConnection(&FDM1->MSConnection1);
    // The statement takes just the first entry of kShownGoodsColumns, the text before its first
    // comma. K_UserCode, which the grid, the label and the code search read, is not named
    // elsewhere in the statement, so it depends on that entry staying first.
    MSKala.SetSQL(kGoodsSql);
    TKalaPrices.SetConnection(&FDM1->MSConnection1);
    TKalaPrices.SetTableName(QStringLiteral("KalaPrices"));
    // The table is limited to one goods item by this parameter, which GoodsChanged sets before
    // each opening.
    TKalaPrices.SetFilterSQL(db::SqlText("K_Code = :K_Code"));
    TKalaPrices.SetOrderFields(QStringLiteral("KP_ID"));

    auto* root = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    root->addLayout(sides, 1);

    // The goods.
    auto* left = new QVBoxLayout;
    sides->addLayout(left, 3);
    left->addWidget(title(this, QStringLiteral("لیست کالاها")));
    auto* g = new QGridLayout;
    left->addLayout(g);
    // The filter starts at row 0, column 0 of the grid layout. Its three boxes fill rows 0 to 2,
    // which is why the buttons go in column 2 and the search boxes start at row 3.
    Filter = new TGoodsFilter(this, *g, 0, 0, QStringLiteral("&گروه :"), QStringLiteral("&بخش :"), QStringLiteral("&سازنده :"));
    SpeedButton1 = tool(this, QStringLiteral("فيلتر"), QStringLiteral("فيلتر گذاري = F6"), "SpeedButton1");
    SpeedButton2 = tool(this, QStringLiteral("X"), QStringLiteral("حذف فيلتر = F5"), "SpeedButton2");
    SpeedButton3 = tool(this, QStringLiteral("Excel"), QStringLiteral("فراخواني ليست اشخاص از فايل اکسل"), "SpeedButton3");
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(SpeedButton2, 1, 2);
    g->addWidget(SpeedButton3, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("جستجوي نام کالا :"), this), 3, 0);
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    g->addWidget(cxTextEdit2, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("جستجوي کد کالا :"), this), 4, 0);
    cxTextEdit4 = ui::Named(new ui::LatinEdit(this), "cxTextEdit4");
    g->addWidget(cxTextEdit4, 4, 1, 1, 2);
    ViewSelect = ui::Named(new grid::GridView(this), "ViewSelect");
    ViewSelect->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 220, true, true},
                            {QStringLiteral("K_UserCode"), QStringLiteral("کد کاربر"), 130, true, true},
                            {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 130, true, true}});
    ViewSelect->SetDataSet(&MSKala);
    left->addWidget(ViewSelect, 1);

    // The pairs of the goods in front.
    auto* right = new QVBoxLayout;
    sides->addLayout(right, 2);
    right->addWidget(title(this, QStringLiteral("لیست قیمت کالا")));
    auto* head = new QGridLayout;
    right->addLayout(head);
    head->addWidget(new QLabel(QStringLiteral("کد کالا :"), this), 0, 0);
    L_Code = ui::Named(new QLabel(this), "L_Code");
    head->addWidget(L_Code, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 1, 0);
    L_Name = ui::Named(new QLabel(this), "L_Name");
    head->addWidget(L_Name, 1, 1);
    head->setColumnStretch(1, 1);
    View1Del = tool(this, QStringLiteral("حذف"), QStringLiteral("F3"), "View1Del");
    View1Del->setToolButtonStyle(Qt::ToolButtonTextOnly);
    head->addWidget(View1Del, 1, 2);
    View1 = ui::Named(new grid::GridView(this), "View1");
    // The last flag of a column makes it read-only: the consumer price can be edited in place,
    // while the single sale price of an existing pair cannot.
    View1->SetColumns({{QStringLiteral("K_PriceMasraf"), QStringLiteral("قیمت مصرف کننده"), 130, true, false},
                       {QStringLiteral("K_PriceFO"), QStringLiteral("قیمت فروش تکی"), 130, true, true}});
    View1->SetEditable(true);
    View1->SetDataSet(&TKalaPrices);
    right->addWidget(View1, 1);
    auto* entry = new QGridLayout;
    right->addLayout(entry);
    entry->addWidget(new QLabel(QStringLiteral("قیمت فروش تکی :"), this), 0, 0);
    Cx_FOPrice = ui::Named(new ui::CurrencyEdit(this), "Cx_FOPrice");
    entry->addWidget(Cx_FOPrice, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("قیمت مصرف کننده :"), this), 1, 0);
    Cx_MPrice = ui::Named(new ui::CurrencyEdit(this), "Cx_MPrice");
    entry->addWidget(Cx_MPrice, 1, 1);
    Sp_New = ui::Named(new QPushButton(QStringLiteral("+"), this), "Sp_New");
    Sp_New->setToolTip(QStringLiteral("افزودن قیمت"));
    // Push buttons in a QDialog are auto-default, so an Enter press that no widget consumes would
    // click one of them. Switching this off leaves Enter to eventFilter.
    Sp_New->setAutoDefault(false);
    entry->addWidget(Sp_New, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    dxButton1->setAutoDefault(false);
    bottom->addWidget(dxButton1);
    root->addLayout(bottom);

    Filter->AfterProducer = cxTextEdit2;
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFKalaPrices::ApplyFilter);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFKalaPrices::ClearFilter);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFKalaPrices::ImportExcel);
    connect(Sp_New, &QPushButton::clicked, this, &TFKalaPrices::AddPair);
    connect(View1Del, &QToolButton::clicked, this, &TFKalaPrices::DeletePair);
    connect(cxTextEdit2, &QLineEdit::textChanged, this, &TFKalaPrices::NameSearch);
    connect(cxTextEdit4, &QLineEdit::textChanged, this, &TFKalaPrices::CodeSearch);
    // Moving to another row and reopening or refiltering the list are reported by different
    // signals, so both are connected. GoodsChanged ignores a repeat for the same code.
    connect(&MSKala, &db::DataSet::CurrentChanged, this, &TFKalaPrices::GoodsChanged);
    connect(&MSKala, &db::DataSet::Reset, this, &TFKalaPrices::GoodsChanged);
    for (QWidget* w : std::initializer_list<QWidget*>{cxTextEdit2, cxTextEdit4, ViewSelect, Cx_FOPrice, Cx_MPrice, View1})
        w->installEventFilter(this);
    // The Excel import belongs to the import screens: not until they register it.
    SpeedButton3->setEnabled(IsFormRegistered(kImportScreen));
}

// Closes the query first, binds the user's visible goods and the current filter boxes, then opens
// it. The search and the right side are refreshed outside the guarded block, so they are brought
// up to date after a failed opening too.
void TFKalaPrices::openGoods()
{
    TryDatabase(kWho, kMsgDbError, [this] {
        MSKala.Close();
        MSKala.ParamByName(u"ViKala").SetAsString(Session().VisKala);
        Filter->Bind(MSKala.Params());
        MSKala.Open();
    });
    NameSearch();
    GoodsChanged();
}

// Shows the current goods row on the right. With no current row the code is empty, which blanks
// both labels and makes AddPair return without writing.
void TFKalaPrices::GoodsChanged()
{
    const bool row = MSKala.Active() && MSKala.ViewRowCount() > 0 && MSKala.CurrentViewRow() >= 0;
    const QString code = row ? MSKala.FieldByName(u"K_Code").AsString() : QString();
    L_Code->setText(row ? MSKala.FieldByName(u"K_UserCode").AsString() : QString());
    L_Name->setText(row ? MSKala.FieldByName(u"K_Name1").AsString() : QString());
    // The pairs are read again only for a new code or when their table is closed. Since shownCode_
    // is stored before the opening, the second test matters: if the opening fails for a code, the
    // next call with that same code tries again.
    if (code == shownCode_ && TKalaPrices.Active())
        return;
    shownCode_ = code;
    TryDatabase(kWho, kMsgDbError, [this, &code] {
        TKalaPrices.Close();
        TKalaPrices.ParamByName(u"K_Code").SetAsString(code);
        TKalaPrices.Open();
    });
}

// Checks the two boxes, then writes one pair for the goods in shownCode_. Equal prices pass: 100
// and 100 is accepted, while a single price of 100 with a consumer price of 90 is refused. An
// unreadable or blank single price counts as Currency(), but the consumer price must be given.
void TFKalaPrices::AddPair()
{
    const Currency single = Cx_FOPrice->TryValue().value_or(Currency());
    const std::optional<Currency> consumer = Cx_MPrice->TryValue();
    auto refuse = [this](const QString& text) {
        ShowMsg(text);
        Cx_MPrice->setFocus();
    };
    if (!consumer || *consumer == Currency()) {
        refuse(QStringLiteral("قیمت مصرف کننده را وارد نمایید"));
        return;
    }
    if (*consumer < single) {
        refuse(QStringLiteral("قیمت مصرف کننده نمی تواند کمتر از قیمت فروش تکی باشد"));
        return;
    }
    // With no goods in front there is no code to store the pair under, so the call ends without a
    // message and the typed prices stay in the boxes.
    if (shownCode_.isEmpty() || !TKalaPrices.Active())
        return;
    // Written at once; an error reaches the program's general handling.
    TKalaPrices.Append();
    // The table's filter only selects rows, so the new row needs its goods code set explicitly to
    // belong to the item shown.
    TKalaPrices.FieldByName(u"K_Code").SetAsString(shownCode_);
    TKalaPrices.FieldByName(u"K_PriceFO").SetAsCurrency(single);
    TKalaPrices.FieldByName(u"K_PriceMasraf").SetAsCurrency(*consumer);
    TKalaPrices.Post();
    // Reached only when Post did not throw, so a failed write leaves the typed prices in place.
    // The focus returns to the first box for the next pair.
    Cx_FOPrice->clear();
    Cx_MPrice->clear();
    Cx_FOPrice->setFocus();
}

// Used by the button and by F3. Without a pair it returns before asking, so the question appears
// only when there is something to delete.
void TFKalaPrices::DeletePair()
{
    if (!TKalaPrices.Active() || TKalaPrices.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آیا مطمئن به حذف هستید ؟")))
        return;
    TKalaPrices.Delete();
}

void TFKalaPrices::ApplyFilter() { openGoods(); }

// Empties the group, section and producer choice and reads the list again. The two search boxes
// are not cleared here, and openGoods applies their text once more.
void TFKalaPrices::ClearFilter()
{
    Filter->Clear();
    openGoods();
}

// Filters the rows already read, without another server query. It runs for a change in either box
// and after every opening, and always rebuilds the filter from both texts.
void TFKalaPrices::NameSearch()
{
    // Both boxes at once: the name and the shown code each hold their box's text.
    const QString name = cxTextEdit2->text().trimmed();
    const QString code = cxTextEdit4->text().trimmed();
    // Filtering is off while the callback is replaced, and goes on again only when at least one
    // box holds text.
    MSKala.SetFiltered(false);
    if (name.isEmpty() && code.isEmpty()) {
        MSKala.OnFilterRecord = nullptr;
        return;
    }
    // The stars on both sides let the text match anywhere in the field. A blank box gives an empty
    // pattern, which the callback takes as matching every row, so one box can be used alone.
    const QString byName = name.isEmpty() ? QString() : u'*' + MakeSearchPattern(name) + u'*';
    const QString byCode = code.isEmpty() ? QString() : u'*' + MakeSearchPattern(code) + u'*';
    // The patterns are captured by value because the callback is still called for records long
    // after this function has returned.
    MSKala.OnFilterRecord = [byName, byCode](db::DataSet& d) {
        return (byName.isEmpty() || MatchesSearchPattern(d.FieldByName(u"K_Name1").AsString(), byName))
               && (byCode.isEmpty() || MatchesSearchPattern(d.FieldByName(u"K_UserCode").AsString(), byCode));
    };
    MSKala.SetFiltered(true);
}

void TFKalaPrices::CodeSearch() { NameSearch(); }

// The unique_ptr owns the form although the dialog is its parent, so it is destroyed on every way
// out. If no form is created, or it is not a QDialog, nothing is shown.
void TFKalaPrices::ImportExcel()
{
    std::unique_ptr<QWidget> f(CreateRegisteredForm(kImportScreen, this));
    auto* d = qobject_cast<QDialog*>(f.get());
    if (!d)
        return;
    // Its retail discount page.
    if (QWidget* page = d->findChild<QWidget*>(QStringLiteral("Tb_Discount")))
        for (QWidget* w = page; w && w->parentWidget(); w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
                // The loop climbs from Tb_Discount until the parent is a stacked widget. At that
                // point w is a direct child of the stack, the page itself, even if Tb_Discount
                // sits deeper inside it.
                stack->setCurrentWidget(w);
                break;
            }
    if (ui::ExecModal(*d) == QDialog::Accepted)
        openGoods();
}

void TFKalaPrices::SaveClose()
{
    if (MSKala.Active() && MSKala.ViewRowCount() > 0) {
        accept();
        return;
    }
    ShowMsg(QStringLiteral("داده اي براي ثبت وجود ندارد."));
    View1->setFocus();
}

// Opening the goods also fills the labels and pairs, so with the focus set to the single price a
// pair can be typed for the goods in front straight away.
void TFKalaPrices::FormShow()
{
    openGoods();
    Filter->Open(kWho);
    Cx_FOPrice->setFocus();
}

// Returning true consumes the key before the widget sees it. In the two search boxes Delete
// therefore clears the whole text instead of one character.
bool TFKalaPrices::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (o == cxTextEdit2) {
        if (isEnter(key)) {
            ViewSelect->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            cxTextEdit2->clear();
            return true;
        }
    } else if (o == cxTextEdit4) {
        if (isEnter(key) || key == Qt::Key_Down) {
            ViewSelect->setFocus();
            return true;
        }
        if (key == Qt::Key_Up) {
            cxTextEdit2->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            cxTextEdit4->clear();
            return true;
        }
    } else if (o == ViewSelect && isEnter(key)) {
        Cx_FOPrice->setFocus();
        return true;
    } else if (o == Cx_FOPrice && isEnter(key)) {
        Cx_MPrice->setFocus();
        return true;
    } else if (o == Cx_MPrice && isEnter(key)) {
        AddPair();
        return true;
    } else if (o == View1 && key == Qt::Key_F3) {
        // Consuming F3 here keeps it from travelling on to keyPressEvent, which would ask the
        // delete question a second time.
        DeletePair();
        return true;
    } else if (o == View1 && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
        // No rows made or deleted through the grid's own keys.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Gets the keys that the focused widget did not use. F3 works from here when the focus is outside
// the pair grid.
void TFKalaPrices::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        SaveClose();
        return;
    }
    if (e->key() == Qt::Key_F3) {
        DeletePair();
        return;
    }
    QDialog::keyPressEvent(e);
}
