/*
 * Builds the common frame of the goods assignment dialogs and keeps their panes on the right goods
 * item. A derived constructor fills the frame from top to bottom: AddGoodsList, OneGoodsHeader,
 * then AddPanes, each adding to the same root layout, and ShowMode last, as it hides one of the
 * first two areas. Later FormShow starts the mode, and in the all-goods mode FollowGoods carries
 * each change of the current row through GoodsMoved into Selected_KCode and Reload.
 */
#include "goods/variants/UGoodsAssign.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "goods/variants/UVariantParts.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TGoodsAssignDialog::TGoodsAssignDialog(QWidget* owner, const char* name, const QString& title, const QString& goods)
    : TQxDialog(owner ? owner : ui::DialogParent()), Selected_KCode(goods)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    MsKala.SetConnection(&FDM1->MSConnection1);
    root_ = new QVBoxLayout(this);
    // The pane is created here so the screen can add search rows to it, but it enters the dialog's
    // layout only in AddGoodsList.
    Pn_Goods = ui::Named(new QWidget(this), "Pn_Goods");
    goods_ = new QVBoxLayout(Pn_Goods);
    goods_->setContentsMargins(0, 0, 0, 0);
}

grid::GridView* TGoodsAssignDialog::ListGrid(QWidget* parent, const char* name, db::DataSet* ds,
                                             const QList<grid::GridColumn>& columns)
{
    auto* g = ui::Named(new grid::GridView(parent), name);
    g->SetDataSet(ds);
    g->SetColumns(columns);
    return g;
}

void TGoodsAssignDialog::AddGoodsList(const QList<grid::GridColumn>& columns, int minHeight)
{
    G_Kala = ListGrid(Pn_Goods, "G_Kala", &MsKala, columns);
    G_Kala->setMinimumHeight(minHeight);
    goods_->addWidget(G_Kala, 1);
    root_->addWidget(Pn_Goods, 2);
}

QHBoxLayout* TGoodsAssignDialog::OneGoodsHeader(const char* name)
{
    one_ = ui::Named(new QWidget(this), name);
    auto* row = new QHBoxLayout(one_);
    L_KCode = ui::Named(new QLabel(one_), "L_KCode");
    L_KName = ui::Named(new QLabel(one_), "L_KName");
    QFont strong = L_KName->font();
    strong.setBold(true);
    L_KCode->setFont(strong);
    L_KName->setFont(strong);
    root_->addWidget(one_);
    return row;
}

void TGoodsAssignDialog::AddPanes(QWidget* freeBand, std::initializer_list<QPushButton*> moves, QWidget* assignedBand,
                                  grid::GridView* assigned, int minHeight, const QString& back)
{
    // G_Free is read from the field, so the screen must have created it before this call; the
    // assigned grid comes as an argument.
    for (grid::GridView* g : {G_Free, assigned}) {
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setMinimumHeight(minHeight);
    }
    auto* lists = new QHBoxLayout;
    lists->addWidget(freeBand, 1);
    lists->addLayout(variants::ButtonColumn(moves));
    lists->addWidget(assignedBand, 1);
    root_->addLayout(lists, 3);
    auto* bottom = new QHBoxLayout;
    B_Back = variants::Button(this, back, "B_Back");
    bottom->addStretch(1);
    bottom->addWidget(B_Back);
    root_->addLayout(bottom);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    // Both signals are needed: a reread may replace the rows without a move of the current one.
    // Until FormShow sets following_, FollowGoods ignores them.
    connect(&MsKala, &db::DataSet::CurrentChanged, this, &TGoodsAssignDialog::FollowGoods);
    connect(&MsKala, &db::DataSet::Reset, this, &TGoodsAssignDialog::FollowGoods);
}

void TGoodsAssignDialog::ShowMode(int width, int allHeight, int oneHeight)
{
    const bool all = OverAllGoods();
    Pn_Goods->setVisible(all);
    one_->setVisible(!all);
    resize(width, all ? allHeight : oneHeight);
}

void TGoodsAssignDialog::FormShow()
{
    if (OverAllGoods()) {
        Selected_KCode.clear();
        // Switched on before the list is opened, so that signals raised by the opening already
        // reach the panes.
        following_ = true;
        StartOverAllGoods();
        G_Kala->setFocus();
    } else {
        L_KCode->setText(Selected_KCode);
        // The name is only for display; the panes are read below in a separate step.
        TryDatabase(objectName(), {}, [this] {
            L_KName->setText(lookups::GoodsName(FDM1->MSConnection1, Selected_KCode));
        });
        Reload();
        G_Free->setFocus();
    }
}

void TGoodsAssignDialog::FollowGoods()
{
    if (!OverAllGoods() || !following_)
        return;
    const bool rows = MsKala.Active() && !MsKala.IsEmpty();
    // An empty or closed list gives an empty code, which clears the selection instead of leaving
    // the last goods item's assignments on show.
    const QString code = rows ? MsKala.FieldByName(u"K_Code").AsString().trimmed() : QString();
    if (!GoodsMoved(code))
        return;
    // Reload reads Selected_KCode, so the code is stored first.
    Selected_KCode = code;
    Reload();
}

bool TGoodsAssignDialog::RunMoves(const TOperation& op, const QList<TRecord>& records, bool several, const QString& closing)
{
    if (records.isEmpty())
        return false;
    // The flag decides, not the number of records: a batch cut down to one record still ends with
    // the closing text.
    if (several) {
        RunOperationBatch(op, records, objectName());
        ShowMsg(closing);
        return true;
    }
    return RunOperation(op, records.first(), objectName()).Ok();
}
