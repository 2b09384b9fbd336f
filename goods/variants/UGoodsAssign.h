#pragma once
// The assignment dialogs over goods items (the models of a goods item, the warehouses it is
// kept in): over all goods, the goods list on top and the two panes below following its
// current row; over one goods item, a header with the item's code and name in place of the
// list. The screen builds its goods pane's search boxes, its header's captions, its two lists
// and its move buttons; the base lays them out and carries the showing in either mode, the
// following of the goods list and the run of a move over one row or several.

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <QList>
#include <initializer_list>

class QVBoxLayout;
struct TOperation;
namespace db {
class DataSet;
}
namespace grid {
struct GridColumn;
}

class TGoodsAssignDialog : public TQxDialog {
    Q_OBJECT
public:
    // The goods item whose assignments are shown; over all goods it follows the goods list.
    QString Selected_KCode;
    db::Query MsKala;  // the goods listed over all goods

    QWidget* Pn_Goods;        // over all goods
    grid::GridView* G_Kala;
    QLabel* L_KCode;          // over one goods item
    QLabel* L_KName;
    grid::GridView* G_Free;   // what is not assigned yet
    QPushButton* B_Back;

protected:
    TGoodsAssignDialog(QWidget* owner, const char* name, const QString& title, const QString& goods);

    // A named grid over the dataset with the columns.
    grid::GridView* ListGrid(QWidget* parent, const char* name, db::DataSet* ds, const QList<grid::GridColumn>& columns);
    // The goods pane's layout: the screen's search rows go in first, then AddGoodsList.
    QVBoxLayout* GoodsPane() const { return goods_; }
    void AddGoodsList(const QList<grid::GridColumn>& columns, int minHeight);
    // The header over one goods item, with the code and name labels in bold; the screen
    // puts its captions and the labels into the returned row.
    QHBoxLayout* OneGoodsHeader(const char* name);
    // The two panes with the move buttons between them, and the back button under them;
    // both lists take several rows at a time.
    void AddPanes(QWidget* freeBand, std::initializer_list<QPushButton*> moves, QWidget* assignedBand,
                  grid::GridView* assigned, int minHeight, const QString& back);
    // The areas of the mode and the dialog's size in it.
    void ShowMode(int width, int allHeight, int oneHeight);

    virtual bool OverAllGoods() const = 0;
    // Over all goods, on the first showing: reads the goods list (the panes follow it).
    virtual void StartOverAllGoods() = 0;
    // Both panes read again for Selected_KCode.
    virtual void Reload() = 0;
    // Whether the goods list's current row (its code) is another goods item than the one
    // shown: then Selected_KCode takes it and the panes are read again.
    virtual bool GoodsMoved(const QString& code) { return code != Selected_KCode; }
    // Over all goods, once shown: the panes follow the goods list's current row.
    void FollowGoods();
    // Runs the move's operation: over several rows as one unit of work, then the closing
    // text; over one, with its own texts. Whether anything may have changed.
    bool RunMoves(const TOperation& op, const QList<TRecord>& records, bool several, const QString& closing);

    void FormShow() override;

    // The panes follow the goods list (off while it is read, where the screen says so).
    bool following_ = false;

private:
    QVBoxLayout* root_;
    QVBoxLayout* goods_;
    QWidget* one_ = nullptr;
};
