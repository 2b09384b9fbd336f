/*
 * Shows the baskets with the goods of the current one beneath, and hands back a basket number and
 * a count. The constructor opens MsBaskets and fills the goods once by hand, then connects the
 * signals that run showGoods again. Enter leads from the filter to the baskets, to the count and
 * on to Confirm, which the OK button, a double click and Ctrl+S reach too. Confirm closes with 1,
 * the result PickBasket tests for before it reads the choice.
 */
#include "invoices/USearchBasket.h"

#include "core/UMessages.h"
#include "documents/UGoodsLineEntry.h"
#include "platform/widgets/Modal.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kWho = QStringLiteral("FSearchBasket");
} // namespace

TFSearchBasket::TFSearchBasket(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSearchBasket"));
    setWindowTitle(QStringLiteral("انتخاب سبد کالا"));
    setLayoutDirection(Qt::RightToLeft);
    // PickBasket keeps the picker on its stack and reads it after it closes, so closing must not
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* root = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    E_Filter = ui::Named(new QLineEdit(this), "E_Filter");
    filterRow->addWidget(new QLabel(QStringLiteral("جستجوی نام سبد کالا :"), this));
    filterRow->addWidget(E_Filter, 1);
    root->addLayout(filterRow);
    G_Baskets = ui::Named(new grid::GridView(this), "G_Baskets");
    G_Goods = ui::Named(new grid::GridView(this), "G_Goods");
    root->addWidget(G_Baskets, 1);
    root->addWidget(G_Goods, 1);
    auto* bottom = new QHBoxLayout;
    E_Count = ui::Named(new QLineEdit(QStringLiteral("1"), this), "E_Count");
    E_Count->setMaximumWidth(80);
    bottom->addWidget(new QLabel(QStringLiteral("تعداد پيش فرض :"), this));
    bottom->addWidget(E_Count);
    bottom->addStretch();
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "B_Cancel");
    for (QPushButton* b : {B_Ok, B_Cancel}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    root->addLayout(bottom);
    resize(720, 520);

    MsBaskets.SetConnection(&FDM1->MSConnection1);
    // The inner join drops a basket without goods rows. KPrice adds up price times quantity over
    // the rows: 2 at 100 and 3 at 50 give 350.
    MsBaskets.SetSQL(QStringLiteral(
        "SELECT r.Row_Id, r.P_BasketName, r.Pos_KeyCode, sum(b.K_Price * b.K_Qty) AS KPrice "
        "FROM dbo.Pos_Key_Redifinition r JOIN dbo.Pos_Basket b ON b.Pr_Row_Id = r.Row_Id "
        "GROUP BY r.Row_Id, r.P_BasketName, r.Pos_KeyCode ORDER BY r.Row_Id"));
    MsGoods.SetConnection(&FDM1->MSConnection1);
    // Codes compared without regard to case.
    MsGoods.SetSQL(QStringLiteral(
        "SELECT b.K_Code, k.K_Name1, k.K_CodeUser, b.K_Qty, b.K_Price, b.K_Qty * b.K_Price AS KPrice "
        "FROM dbo.Pos_Basket b JOIN dbo.KalaId k ON lower(k.K_Code) = lower(b.K_Code) "
        "WHERE b.Pr_Row_Id = :Row_Id ORDER BY b.RowID"));
    BindParams(MsGoods, {{"Row_Id", 0}});
    G_Baskets->SetDataSet(&MsBaskets);
    G_Baskets->SetColumns({{QStringLiteral("Row_Id"), QStringLiteral("کد سبد "), 70, true, true},
                           {QStringLiteral("Pos_KeyCode"), QStringLiteral("کلید سبد "), 80, true, true},
                           {QStringLiteral("P_BasketName"), QStringLiteral("نام سبد "), 260, true, true},
                           {QStringLiteral("KPrice"), QStringLiteral("قیمت کل سبد "), 130, true, true}});
    G_Goods->SetDataSet(&MsGoods);
    G_Goods->SetColumns({{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, true, true},
                         {QStringLiteral("K_CodeUser"), QStringLiteral("کد کاربر "), 90, false, true},
                         {QStringLiteral("K_Name1"), QStringLiteral("نام کالا "), 220, true, true},
                         {QStringLiteral("K_Qty"), QStringLiteral("تعداد "), 70, true, true},
                         {QStringLiteral("K_Price"), QStringLiteral("قیمت"), 100, true, true},
                         {QStringLiteral("KPrice"), QStringLiteral("جمع قیمت"), 110, true, true}});
    ApplyDefaultGridStyle(this);
    // Opened before the signals below are connected, so the first goods list needs the direct call
    // to showGoods.
    TryDatabase(kWho, kMsgInsertFailed, [this] { MsBaskets.Open(); });
    showGoods();
    connect(&MsBaskets, &db::DataSet::Reset, this, [this] { showGoods(); });
    connect(&MsBaskets, &db::DataSet::CurrentChanged, this, [this] { showGoods(); });
    connect(G_Baskets, &QAbstractItemView::doubleClicked, this, &TFSearchBasket::Confirm);
    connect(B_Ok, &QPushButton::clicked, this, &TFSearchBasket::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(E_Filter, &QLineEdit::textChanged, this, [this] {
        ApplyPatternFilter(E_Filter->text().trimmed(), &MsBaskets, QStringLiteral("P_BasketName"));
    });
    for (QWidget* w : {static_cast<QWidget*>(E_Filter), static_cast<QWidget*>(G_Baskets), static_cast<QWidget*>(E_Count)})
        w->installEventFilter(this);
}

// The basket number is read first; then MsGoods is closed, bound and opened again, since the goods
// have to be fetched anew for the new number. Without a basket the number bound is 0.
void TFSearchBasket::showGoods()
{
    const int id = BasketId();
    TryDatabase(kWho, kMsgInsertFailed, [&] {
        MsGoods.Close();
        BindParams(MsGoods, {{"Row_Id", id}});
        MsGoods.Open();
    });
}

// Active is asked before the field is read, since the list may have failed to open. Row_Id comes
// from the current row, so the answer changes with the selection.
int TFSearchBasket::BasketId() const
{
    if (!MsBaskets.Active() || MsBaskets.IsEmpty())
        return 0;
    return MsBaskets.FieldByName(u"Row_Id").AsInteger();
}

// Text that is no whole number, does not fit an int or is below 1 counts as 1: "12" gives 12, "0"
// and "2.5" give 1. After a successful Confirm the fallback is not reached, as the same test has
// passed there.
int TFSearchBasket::DefualtNum() const
{
    bool ok = false;
    const int n = E_Count->text().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 1;
}

// A bad count keeps the window open for another try, while a missing basket ends it. With both
// wrong the count is reported first and the basket is not looked at.
void TFSearchBasket::Confirm()
{
    bool ok = false;
    const int n = E_Count->text().trimmed().toInt(&ok);
    if (!ok || n <= 0) {
        E_Count->setText(QStringLiteral("1"));
        ShowMsg(QStringLiteral("مبلغ رو صحیح وارد کنید"));
        E_Count->setFocus();
        return;
    }
    if (BasketId() == 0) {
        ShowMsg(QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد"));
        reject();
        return;
    }
    done(1);
}

void TFSearchBasket::keyPressEvent(QKeyEvent* e)
{
    // & binds tighter than &&, so this asks for S with Ctrl held, whatever other modifiers are
    // down.
    if (e->key() == Qt::Key_S && e->modifiers() & Qt::ControlModifier) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFSearchBasket::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == E_Filter && (enter || key == Qt::Key_Down)) {
        G_Baskets->setFocus();
        return true;
    }
    // Delete empties the whole filter instead of removing one character; textChanged then applies
    // the empty pattern.
    if (o == E_Filter && key == Qt::Key_Delete) {
        E_Filter->clear();
        return true;
    }
    // The count is selected so that a typed number replaces the one there.
    if (o == G_Baskets && enter) {
        E_Count->setFocus();
        E_Count->selectAll();
        return true;
    }
    if (o == E_Count && enter) {
        Confirm();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// The warehouse comes first: without one the user is asked for it and this call still returns
// nothing, so the basket has to be requested again.
std::optional<TBasketChoice> PickBasket(QWidget* owner, TGoodsLineEntry& entry)
{
    if (entry.warehouse().isEmpty()) {
        ShowMsg(kMsgLineEntryNoWarehouse);
        entry.askWarehouse();
        return std::nullopt;
    }
    TFSearchBasket picker(owner);
    if (ui::ExecModal(picker) != 1)
        return std::nullopt;
    return TBasketChoice{picker.BasketId(), picker.DefualtNum()};
}
