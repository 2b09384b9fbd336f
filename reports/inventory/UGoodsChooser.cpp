/*
 * Runs a goods picker as a panel inside its window, without a modal loop: Open returns at once and
 * the outcome arrives later as a signal. Open reads the goods and locks the window's other
 * widgets; typing in a box then filters the rows already read. Take ends with Chosen and Close
 * ends with Closed, both after the window has been unlocked. The text boxes drive the filter
 * through their change signal, so emptying them also resets the list.
 */
#include "reports/inventory/UGoodsChooser.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Goods whose Active is null count as active. The code as second sort key keeps goods of the same
// name in a fixed order.
const QString kGoodsChooserSql = QStringLiteral(
    "SELECT g.K_Code, g.K_UserCode, g.Barcode, g.K_Name1 FROM dbo.VisibleGoods() g\n"
    "WHERE coalesce(g.Active, true)\n"
    "ORDER BY g.K_Name1, g.K_Code");

} // namespace

TGoodsChooser::TGoodsChooser(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("PKala"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* pv = body_ = new QVBoxLayout(this);
    Title = ui::Named(new QLabel(QStringLiteral("انتخاب کالا"), this), "L_PKalaTitle");
    QFont strong = Title->font();
    strong.setBold(true);
    Title->setFont(strong);
    Title->setAlignment(Qt::AlignCenter);
    pv->addWidget(Title);
    pv->addWidget(new QLabel(QStringLiteral("جستجوي کالا"), this));
    auto* search = new QHBoxLayout;
    E_Name = ui::Named(new QLineEdit(this), "E_KalaName");
    E_Name->setLayoutDirection(Qt::RightToLeft);
    E_Code = ui::Named(new QLineEdit(this), "E_KalaCode");
    E_Code->setLayoutDirection(Qt::LeftToRight);
    E_Code->setMaximumWidth(130);
    search->addWidget(new QLabel(QStringLiteral("نام کالا :"), this));
    search->addWidget(E_Name, 1);
    search->addWidget(new QLabel(QStringLiteral("کد کالا :"), this));
    search->addWidget(E_Code);
    pv->addLayout(search);
    MsKalaId.SetConnection(&FDM1->MSConnection1);
    MsKalaId.SetSQL(kGoodsChooserSql);
    G_Kala = ui::Named(new grid::GridView(this), "G_Kala");
    G_Kala->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Kala->SetDataSet(&MsKalaId);
    G_Kala->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                        {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true}});
    pv->addWidget(G_Kala, 1);
    auto* pb = new QHBoxLayout;
    B_Select = ui::Named(new QPushButton(QStringLiteral("انتخاب"), this), "B_SelectKala");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "B_BackKala");
    pb->addStretch(1);
    pb->addWidget(B_Select);
    pb->addWidget(B_Back);
    pv->addLayout(pb);
    resize(460, 420);
    hide();
    for (QLineEdit* e : {E_Name, E_Code}) {
        e->installEventFilter(this);
        // textChanged also fires when code clears a box, which clearBoxes relies on to lift the
        // filter. PatternSearch is read at each change, so a window may set it after constructing
        // the panel.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            const QString field = e == E_Name ? QStringLiteral("K_Name1") : QStringLiteral("K_UserCode");
            if (PatternSearch)
                ApplyPatternFilter(MsKalaId, field, e->text());
            else
                ApplySearchFilter(e->text(), &MsKalaId, field);
            G_Kala->SyncSelection();
        });
    }
    G_Kala->installEventFilter(this);
    // The window is watched for its resizes, so that the panel can be centred again.
    window->installEventFilter(this);
    connect(B_Select, &QPushButton::clicked, this, &TGoodsChooser::Take);
    connect(B_Back, &QPushButton::clicked, this, &TGoodsChooser::Close);
    connect(G_Kala, &QAbstractItemView::doubleClicked, this, &TGoodsChooser::Take);
}

// Swaps the columns only; the query already reads Barcode, so no reload is needed.
void TGoodsChooser::ShowBarcode()
{
    G_Kala->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 210, true, true},
                        {QStringLiteral("Barcode"), QStringLiteral("بارکد"), 100, true, true},
                        {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 100, true, true}});
}

void TGoodsChooser::AddExtra(QWidget* w)
{
    w->setParent(this);
    // Above the buttons' row.
    body_->insertWidget(body_->count() - 1, w);
}

void TGoodsChooser::enableWindow(bool on)
{
    // Direct children are enough, since Qt disables whatever lies inside them too. A deeper search
    // would also reach the panel's own boxes and buttons and lock them.
    for (QWidget* w : parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != this)
            w->setEnabled(on);
}

void TGoodsChooser::clearBoxes()
{
    E_Name->clear();
    E_Code->clear();
}

// The list is read before the boxes are cleared, and focus is set last, once the window's other
// widgets are disabled and the panel is shown.
void TGoodsChooser::Open()
{
    TryDatabase(parentWidget()->objectName(), {}, [this] {
        MsKalaId.Close();
        MsKalaId.Open();
    });
    clearBoxes();
    enableWindow(false);
    centre();
    show();
    raise();
    E_Name->setFocus();
}

void TGoodsChooser::Close()
{
    hide();
    // Must precede Closed: a listener typically puts the focus back into the window, and a
    // disabled widget cannot take it.
    enableWindow(true);
    clearBoxes();
    emit Closed();
}

void TGoodsChooser::Take()
{
    // Covers a list that was never opened as well as one without rows. Unless StayOpenWhenEmpty is
    // set, the caller gets Closed here and no Chosen.
    if (!MsKalaId.Active() || MsKalaId.IsEmpty()) {
        ShowMsg(EmptyMessage.isEmpty() ? kMsgChooserNoGoods : EmptyMessage);
        if (!StayOpenWhenEmpty)
            Close();
        return;
    }
    // Code and name are copied before clearBoxes, because lifting the filter can change which row
    // is current.
    const QString code = MsKalaId.FieldByName(u"K_Code").AsString().trimmed();
    const QString name = MsKalaId.FieldByName(u"K_Name1").AsString().trimmed();
    hide();
    enableWindow(true);
    clearBoxes();
    // Closed is not emitted on this path, so work needed after either outcome must be connected to
    // both signals.
    emit Chosen(code, name);
}

void TGoodsChooser::centre()
{
    const QWidget* w = parentWidget();
    // Never goes negative, so the panel's top left corner stays visible in a small window: at a
    // width of 400 the panel's 460 would give -30, and 0 is used. A window 1000 wide puts it at
    // 270.
    move(qMax(0, (w->width() - width()) / 2), qMax(0, (w->height() - height()) / 2));
}

bool TGoodsChooser::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize) {
        centre();
        // Returns false so that the window still handles its own resize.
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QFrame::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == E_Name && k->key() == Qt::Key_Down) {
        E_Code->setFocus();
        return true;
    }
    if ((o == E_Name && enter) || (o == E_Code && (enter || k->key() == Qt::Key_Down))) {
        G_Kala->setFocus();
        return true;
    }
    // Delete empties the whole box instead of removing one character, and the change signal then
    // refilters the list.
    if ((o == E_Name || o == E_Code) && k->key() == Qt::Key_Delete) {
        static_cast<QLineEdit*>(o)->clear();
        return true;
    }
    if (o == G_Kala && enter) {
        Take();
        return true;
    }
    // Esc is caught here for the grid alone; in the two boxes it goes on to the normal handling.
    if (o == G_Kala && k->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return QFrame::eventFilter(o, e);
}
