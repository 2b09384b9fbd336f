#pragma once
// The kardex windows of one lot of a goods item in one warehouse (a batch, a serial): the
// header of warehouse, goods item and lot labels, the kardex frame, the picker in the lot's
// mode (F3 or a double click on a warehouse label the warehouse page, F2 or a double click
// on another label the lot's goods page for the shown warehouse, the warehouse first when
// none is chosen); a pick always takes the inventory default period and computes when
// warehouse, goods item and lot are set. F5 computes ("ابتدا انبار را وارد کنيد" then the
// picker, the two date checks), Ctrl+P prints (a stale report computed first; nothing when
// that is refused), Esc closes. Any change of a period box marks the report stale.

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "reports/inventory/UKardexView.h"

#include <QStringList>

struct TKardexLotSpec {
    QString form, title, table, exportName;
    TShowFormType::TCanSelectedType pickKind;
    QString goodsPage;                          // the picker's goods page ("KALA_EXP")
    QList<std::pair<QString, const char*>> lotLabels;   // after the warehouse and goods rows
    const char* lotLabel;                       // the label holding the lot's key
    // The labels' values of a pick, in the header's order.
    std::function<QStringList(const TGoodsTreeResult&)> values;
};

class TKardexLotForm : public TQxForm {
    Q_OBJECT
public:
    TKardexLotForm(QWidget* owner, TKardexLotSpec spec);

    bool TEST_MOD = false;
    // The labels L_CODE_ANBAR_K, L_NAME_ANBAR_K, L_CODE_KALA_K, L_NAME_KALA_K and the lot's;
    // the period AzEdit_K, TaEdit_K; the buttons.
    TKardexPage Head;
    TKardexView* View;

    Q_INVOKABLE void Select_Anbar();
    void Select_Kala();
    void Compute();
    void Print();
    // What the print sets in its template, from the page shown.
    virtual TKardexTemplate PrintTemplate() const = 0;

protected:
    // The kardex of the labels shown (warehouse, goods item, lot).
    virtual TKardexCriteria Criteria() const = 0;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pick(const QString& page);
    TKardexLotSpec spec_;
};
