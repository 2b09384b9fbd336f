#pragma once
// The goods basket picker: the baskets that hold goods, with their total, the chosen
// basket's goods, and how many of it. The opener shows it (ui::ExecModal) and, on OK,
// reads DefualtNum() and BasketId() at once; the picker only reads.

#include "platform/db/Query.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}

class TFSearchBasket : public QDialog {
    Q_OBJECT
public:
    explicit TFSearchBasket(QWidget* owner = nullptr);

    QLineEdit* E_Filter;
    grid::GridView* G_Baskets;
    grid::GridView* G_Goods;
    QLineEdit* E_Count;
    QPushButton* B_Ok;
    QPushButton* B_Cancel;
    db::Query MsBaskets;
    db::Query MsGoods;

    // The count ("تعداد پيش فرض :") and the current basket's Row_Id (0: none).
    int DefualtNum() const;
    int BasketId() const;
    // OK: with a basket, closes with result 1; without one, says so and cancels. An
    // invalid count becomes 1 with its message.
    void Confirm();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showGoods();
};

class TGoodsLineEntry;
// The picker opened for a document window's goods-line entry once it has a warehouse (else
// the entry's message and the warehouse asked for): the basket chosen and how many of it,
// nothing when none was chosen.
struct TBasketChoice {
    int basketId = 0;
    int multiplier = 1;
};
std::optional<TBasketChoice> PickBasket(QWidget* owner, TGoodsLineEntry& entry);
