/*
 * Runs a modal pick of one row from a cheque list that the caller owns. The grid, Search and the
 * caller share that one data set, so its cursor is the selection, and the dialog's result code
 * only says whether to use it. Keys come in through an event filter on the search box and the
 * grid, which passes them to Search or Choose. ChequeSearchBoxKey needs nothing of the dialog, so
 * the assignment picker in treasury/UVajhVosoli.cpp calls it too.
 */
#include "treasury/UVajhOdati.h"

#include "core/UBaseForm.h"
#include "core/UMessages.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

// The list is held as a bare pointer, not copied, so it has to outlive the dialog.
TFvajhOdati::TFvajhOdati(QWidget* owner, db::DataSet* list, const QString& title, const QString& party)
    : QDialog(owner ? owner : ui::DialogParent()), list_(list)
{
    setObjectName(QStringLiteral("FvajhOdati"));
    setWindowTitle(QStringLiteral("عودت کردن چک"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    L_Title = ui::Named(new QLabel(title, this), "L_Title");
    L_Party = ui::Named(new QLabel(party, this), "L_Party");
    QFont bold = L_Party->font();
    bold.setBold(true);
    L_Party->setFont(bold);
    head->addWidget(L_Title);
    head->addWidget(L_Party, 1);
    v->addLayout(head);
    auto* find = new QHBoxLayout;
    EdSearch = ui::Named(new QLineEdit(this), "EdSearch");
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    find->addWidget(new QLabel(QStringLiteral("جستجو بر حسب شماره چک :"), this));
    find->addWidget(EdSearch);
    find->addStretch(1);
    v->addLayout(find);
    cxGrid1 = grid::NewBoundGrid(this, "cxGrid1", list,
                                 {{QStringLiteral("Ch_ShDate"), QStringLiteral("تاريخ چک"), 90},
                                  {QStringLiteral("Ch_No"), QStringLiteral("شماره"), 110},
                                  {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 130},
                                  {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 220}});
    cxGrid1->setMinimumSize(580, 260);
    v->addWidget(cxGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    B_Odat = ui::Named(new QPushButton(QStringLiteral("عودت چک"), this), "B_Odat");
    B_Return = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Return");
    for (QPushButton* b : {B_Odat, B_Return}) {
        // Qt makes push buttons in a dialog auto-default, and Enter would then press one; here
        // Enter belongs to the event filter.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    ApplyDefaultGridStyle(this);

    connect(B_Odat, &QPushButton::clicked, this, &TFvajhOdati::Choose);
    connect(B_Return, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { done(mrCancel); });
    EdSearch->installEventFilter(this);
    cxGrid1->installEventFilter(this);
}

void TFvajhOdati::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Queued so that the focus is set once the show has been handled, in place of the dialog's own
    // first choice.
    QTimer::singleShot(0, EdSearch, [this] { EdSearch->setFocus(); });
}

void TFvajhOdati::Search()
{
    const QString no = EdSearch->text().trimmed();
    // Locate moves the shared cursor on a hit, which already selects the cheque. An empty box or a
    // closed list counts as not found.
    if (!list_ || !list_->Active() || no.isEmpty() || !list_->Locate(u"Ch_No", no)) {
        ShowMsg(kMsgGiveBackNotFound);
        EdSearch->setFocus();
        EdSearch->selectAll();
        return;
    }
    EdSearch->clear();
    // With the focus in the grid, a second Enter chooses the cheque just found.
    cxGrid1->setFocus();
}

void TFvajhOdati::Choose()
{
    // With nothing to choose the dialog closes as cancelled, so the caller never reads a current
    // row that isn't there.
    if (!list_ || !list_->Active() || list_->IsEmpty()) {
        ShowMsg(kMsgGiveBackEmpty);
        done(mrCancel);
        return;
    }
    done(mrOk);
}

bool TFvajhOdati::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    if (ChequeSearchBoxKey(o, e, EdSearch, cxGrid1, [this] { Search(); }))
        return true;
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == cxGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        Choose();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Checks the object and the event type itself, so a caller may pass on whatever its filter
// receives. True tells the filter to stop the key there.
bool ChequeSearchBoxKey(QObject* o, QEvent* e, QLineEdit* box, QWidget* grid, const std::function<void()>& search)
{
    if (o != box || e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        search();
        return true;
    }
    if (k->key() == Qt::Key_Down) {
        grid->setFocus();
        return true;
    }
    return false;
}

// After a cancel the list's cursor may still stand on another row than before, since searching and
// browsing move it.
bool ChooseGiveBackCheque(QWidget* owner, db::DataSet& list, const QString& title, const QString& party)
{
    TFvajhOdati d(owner, &list, title, party);
    return ui::ExecModal(d) == mrOk;
}
