#pragma once
// The model and colour kardex TFRepKardex_ModelColor ("کاردکس طرح و رنگ کالا", the main
// window's action Kardex_ModelColor): the goods kardex of one warehouse at three depths, a
// page each (hidden tabs): the goods item as a whole (P_KALA), one model (P_MODEL), one
// colour of a model (P_COLOR). Each page keeps its labels, period and balance brought
// forward; the grid, the totals and the rows are the kardex frame's, shared. The picker's
// model tree decides the depth: the deepest level picked shows its page and computes it.
// F3 chooses the warehouse, F2 the goods item of the active page's warehouse, a double
// click on a page's model or colour labels the model or colour; F5 computes and Ctrl+P
// prints the active page ("RepKardex_ModelColor"); a row opens its document. Any change of
// a period box marks the page stale (a print computes first).

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "reports/inventory/UKardexView.h"

class QStackedWidget;

class TFRepKardex_ModelColor : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepKardex_ModelColor(QWidget* owner = nullptr);

    enum TPage { P_KALA, P_MODEL, P_COLOR };
    bool TEST_MOD = false;
    QStackedWidget* PAGE_KALA;    // the three pages, tabs hidden
    TKardexPage Pages[3];
    TKardexView* View;

    TPage ActivePage() const;
    void ShowPage(TPage p);       // the page with its own grid layout
    const TKardexPage& Page() const { return Pages[ActivePage()]; }

    Q_INVOKABLE void Select_Anbar();
    void Select_Kala();
    void Select_Model();
    void Select_Color();
    // The active page's computation.
    void Compute();
    void Print();
    // What the print sets in its template, from the page shown.
    TKardexTemplate PrintTemplate() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The picker on its model tree at the active page's warehouse, the node of `find` focused.
    void pick(TShowFormType::TKala_Model_FindType find, const QString& level);
    void takePick(const SKalaModelValue& v);
    void choose(void (TFRepKardex_ModelColor::*what)());
};
