/*
 * Lets the user attach invoices to a temporary receipt, and keeps the chosen ones as rows of
 * dbo.TmpFo_Vajh under the receipt's id. Adding, removing and changing an amount are written when
 * they happen, after which the list or its total is brought up to date; Confirm therefore just
 * checks the total against the received amount. MsChosen reads the rows, and the grid edits the
 * in-memory copy MtChosen. A panel inside the dialog offers the payer's open invoices from MsOpen,
 * with the controls behind it disabled while it is visible. For K_Factor the dialog instead writes
 * a single row for the calling document and locks the list.
 */
#include "treasury/USelectFactorForVajh.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Serves as the dialog's object name as well as the caller name given to the database operations.
const QString kWho = QStringLiteral("FSelectFactorForVajh");

// A row names its invoice either by Nu_Fo or by TmpFo_ID; insertRow sends the other one empty, and
// OrNull marks the two that may be stored as null.
const TOperation kNewChosenFactor{
    .statement = QStringLiteral("INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, Nu_Fo, TmpFo_ID, HowMoney) "
                                "VALUES (CAST(:Id_Vajh AS integer), CAST(:Nu_Fo AS integer), CAST(:TmpFo_ID AS integer), "
                                "CAST(:HowMoney AS numeric))"),
    .args = {"Id_Vajh", OrNull("Nu_Fo"), OrNull("TmpFo_ID"), "HowMoney"},
    .error = kMsgSelFactorInsertError,
    .changes = {QStringLiteral("TmpFo_Vajh")},
};
// The receipt id in the condition restricts the change to rows of this receipt, even though RowID
// already points at one.
const TOperation kEditChosenFactor{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.TmpFo_Vajh SET HowMoney = CAST(:HowMoney AS numeric) "
                                "WHERE RowID = CAST(:RowID AS bigint) AND Id_Vajh = CAST(:Id_Vajh AS integer)"),
    .args = {"HowMoney", "RowID", "Id_Vajh"},
    .changes = {QStringLiteral("TmpFo_Vajh")},
};
// Matches by invoice number. A row stored with a null Nu_Fo is not touched, since a comparison
// with null is not true in SQL.
const TOperation kRemoveChosenFactor{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.TmpFo_Vajh WHERE Id_Vajh = CAST(:Id_Vajh AS integer) "
                                "AND Nu_Fo = CAST(:Nu_Fo AS integer)"),
    .args = {"Id_Vajh", "Nu_Fo"},
    .changes = {QStringLiteral("TmpFo_Vajh")},
};
// Removes every invoice row of the receipt, before the K_Factor row is written again.
const TOperation kClearChosenFactors{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.TmpFo_Vajh WHERE Id_Vajh = CAST(:Id_Vajh AS integer)"),
    .args = {"Id_Vajh"},
    .changes = {QStringLiteral("TmpFo_Vajh")},
};

} // namespace

// Builds the whole dialog, the hidden choosing panel included, but reads no rows; that waits for
// the first showEvent.
TFSelectFactorForVajh::TFSelectFactorForVajh(QWidget* owner, const TSelectFactorForVajhOpen& open)
    : QDialog(owner ? owner : ui::DialogParent()), Open(open), MsChosen(&FDM1->MSConnection1), MsOpen(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("انتخاب فاکتورهاي مرتبط با وجه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Ed_Received = ui::Named(new QLineEdit(this), "Ed_Received");
    Ed_Received->setReadOnly(true);
    Ed_Received->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute keeps the amount at the right edge whatever the layout direction, where a
    // plain AlignRight may be mirrored.
    Ed_Received->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    Ed_Received->setText(ui::GroupDigits(open.Received.ToPlainString()));
    head->addWidget(new QLabel(QStringLiteral("مبلغ وجه دريافتي :"), this));
    head->addWidget(Ed_Received);
    head->addStretch(1);
    B_F2 = ui::Named(new QPushButton(QStringLiteral("F2 = اضافه"), this), "B_F2");
    B_F3 = ui::Named(new QPushButton(QStringLiteral("F3 = حذف"), this), "B_F3");
    for (QPushButton* b : {B_F2, B_F3}) {
        // Clicking F2 or F3 leaves the focus in the list, so the current row stays the one being
        // worked on.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        head->addWidget(b);
    }
    root->addLayout(head);

    // For K_Factor the row is identified by the temporary serial, so that column replaces the
    // invoice number and the list cannot be edited.
    const bool serial = open.KindForm == TSelectFactorKind::K_Factor;
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->SetColumns({
        {.field = QStringLiteral("Nu_Fo"), .caption = QStringLiteral("شماره فاکتور"), .width = 85, .visible = !serial,
         .readOnly = true},
        {.field = QStringLiteral("TmpFo_ID"), .caption = QStringLiteral("شماره سري فاکتور"), .width = 100, .visible = serial,
         .readOnly = true},
        {.field = QStringLiteral("FO_ShDate"), .caption = QStringLiteral("تاريخ فاکتور"), .width = 85, .readOnly = true},
        {.field = QStringLiteral("M_Num"), .caption = QStringLiteral("شماره سند"), .width = 75, .readOnly = true},
        {.field = QStringLiteral("HowMoney"), .caption = QStringLiteral("مبلغ فاکتور"), .width = 130,
         .summary = grid::SummaryKind::Sum},
    });
    cxGrid1->SetEditable(!serial);
    cxGrid1->SetFooterVisible(true);
    // The grid works on the memory table, so a posted amount reaches the database through
    // AfterPost and not through the query.
    cxGrid1->SetDataSet(&MtChosen);
    cxGrid1->setMinimumSize(520, 240);
    root->addWidget(cxGrid1, 1);

    auto* foot = new QHBoxLayout;
    L_Sum = ui::Named(new QLabel(this), "L_Sum");
    foot->addWidget(new QLabel(QStringLiteral("جمع مبلغ :"), this));
    foot->addWidget(L_Sum);
    foot->addStretch(1);
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this), "B_Ok");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    for (QPushButton* b : {B_Ok, B_Back}) {
        // Without this, Enter in the dialog could press one of these buttons and close it.
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    root->addLayout(foot);

    // The choosing panel, over the list.
    P_Choose = ui::Named(new QGroupBox(QStringLiteral("انتخاب فاکتور"), this), "P_Choose");
    P_Choose->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(P_Choose);
    cxGridOpen = ui::Named(new grid::GridView(P_Choose), "cxGridOpen");
    cxGridOpen->SetColumns({
        {.field = QStringLiteral("Remain"), .caption = QStringLiteral("مانده فاکتور"), .width = 115},
        {.field = QStringLiteral("Fo_Pure"), .caption = QStringLiteral("مبلغ فاکتور"), .width = 115},
        {.field = QStringLiteral("FO_ShDate"), .caption = QStringLiteral("تاريخ فاکتور"), .width = 85},
        {.field = QStringLiteral("Nu_Fo"), .caption = QStringLiteral("شماره فاکتور"), .width = 80},
    });
    cxGridOpen->SetDataSet(&MsOpen);
    pl->addWidget(cxGridOpen, 1);
    auto* pb = new QHBoxLayout;
    B_ChooseOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), P_Choose), "B_ChooseOk");
    B_ChooseCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), P_Choose), "B_ChooseCancel");
    for (QPushButton* b : {B_ChooseOk, B_ChooseCancel}) {
        b->setAutoDefault(false);
        pb->addWidget(b);
    }
    pb->addStretch(1);
    pl->addLayout(pb);
    P_Choose->setFixedSize(480, 260);
    P_Choose->hide();
    // The keys arrive at the inner view and not at the GridView around it, so the filter is
    // installed there.
    cxGridOpen->View()->installEventFilter(this);

    // The left joins keep rows whose invoice has no header or voucher, such as those that carry a
    // TmpFo_ID alone.
    MsChosen.SetSQL(QStringLiteral(
        "SELECT t.RowID, t.Nu_Fo, t.TmpFo_ID, f.FO_ShDate, hs.M_Num, t.HowMoney FROM dbo.TmpFo_Vajh t "
        "LEFT JOIN dbo.H_FO f ON f.NuFO = t.Nu_Fo LEFT JOIN dbo.HeadS hs ON hs.A_Num = f.S_A_Num "
        "WHERE t.Id_Vajh = :Id ORDER BY t.RowID"));
    // Offers invoices with something left to pay: Fo_Pure 1000 and Fo_Vajh 400 give a Remain of
    // 600, while 1000 and 1000 drop out. The debit account must be among those either function
    // returns for the payer's account, and invoices already chosen for this receipt are left out,
    // so one cannot be picked twice.
    MsOpen.SetSQL(QStringLiteral(
        "SELECT l.Nu_Fo, l.Fo_Pure - l.Fo_Vajh AS Remain, l.Fo_Pure, f.FO_ShDate "
        "FROM dbo.H_Fo_Liqui l JOIN dbo.H_FO f ON f.NuFO = l.Nu_Fo WHERE l.Fo_Pure > l.Fo_Vajh "
        "AND f.Debit_AccCode IN (SELECT b.Acc_Code FROM dbo.AccBedehOneHesab(:Acc) b "
        "UNION SELECT s.Acc_Code FROM dbo.AccBestanOneHesab(:Acc) s) "
        "AND NOT EXISTS (SELECT 1 FROM dbo.TmpFo_Vajh t WHERE t.Id_Vajh = :Id AND t.Nu_Fo = l.Nu_Fo) ORDER BY l.Nu_Fo"));

    // An amount changed in the list is written at once.
    MtChosen.AfterPost = [this](db::DataSet& ds) {
        // Runs for each row posted in the grid. The amount travels as text and is cast to numeric
        // in the statement, which avoids a detour through floating point.
        TRecord r;
        r.Set(QStringLiteral("HowMoney"), ds.FieldByName(u"HowMoney").AsCurrency().ToString());
        r.Set(QStringLiteral("RowID"), ds.FieldByName(u"RowID").AsLargeInt());
        r.Set(QStringLiteral("Id_Vajh"), Open.TmpVajhId);
        RunOperation(kEditChosenFactor, r, kWho);
        // The total is recomputed here because an amount edit does not go through ReadChosen.
        L_Sum->setText(ui::GroupDigits(ChosenSum().ToPlainString()));
    };

    connect(B_F2, &QPushButton::clicked, this, &TFSelectFactorForVajh::OpenChooser);
    connect(B_F3, &QPushButton::clicked, this, &TFSelectFactorForVajh::RemoveCurrent);
    connect(B_Ok, &QPushButton::clicked, this, &TFSelectFactorForVajh::Confirm);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_ChooseOk, &QPushButton::clicked, this, &TFSelectFactorForVajh::ChooseCurrent);
    connect(B_ChooseCancel, &QPushButton::clicked, this, &TFSelectFactorForVajh::CloseChooser);
    connect(cxGridOpen->View(), &QAbstractItemView::doubleClicked, this, &TFSelectFactorForVajh::ChooseCurrent);
    // F2, F3 and Escape are not registered here; keyPressEvent handles them because Escape depends
    // on whether the panel is open.
    const auto key = [this](const QKeySequence& k, std::function<void()> f) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(f));
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Confirm(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Confirm(); });
    resize(620, 420);
}

TFSelectFactorForVajh::~TFSelectFactorForVajh() = default;

// Does the first read once the dialog appears, since showing is when the K_Factor row is written
// too.
void TFSelectFactorForVajh::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come again after the dialog is hidden; without this flag the K_Factor row
    // would be deleted and inserted anew.
    if (shown_)
        return;
    shown_ = true;
    if (Open.KindForm == TSelectFactorKind::K_Factor) {
        // The receipt belongs to the calling document alone.
        B_F2->setEnabled(false);
        B_F3->setEnabled(false);
        TRecord r;
        r.Set(QStringLiteral("Id_Vajh"), Open.TmpVajhId);
        // Old rows go first, so opening the dialog again for the same receipt leaves one row and
        // not two.
        RunOperation(kClearChosenFactors, r, kWho);
        insertRow(QVariant(), Open.TmpFoId, Open.FactorPrice);
    }
    ReadChosen();
    cxGrid1->setFocus();
}

// Copies the stored rows into MtChosen and closes the query again. It is called after each insert
// or delete, so the list shows what the database holds, RowID included, which a later amount edit
// needs.
void TFSelectFactorForVajh::ReadChosen()
{
    TryDatabase(kWho, {}, [&] {
        MsChosen.Close();
        MsChosen.ParamByName(u"Id").SetAsInteger(Open.TmpVajhId);
        MsChosen.Open();
        MtChosen.Close();
        MtChosen.CopyFrom(MsChosen);
        MsChosen.Close();
    });
    L_Sum->setText(ui::GroupDigits(ChosenSum().ToPlainString()));
}

// Adds the amounts by row index, without moving the cursor the grid is showing. A table that is
// not open counts as zero. The cast is there because the table's accessors are not const.
Currency TFSelectFactorForVajh::ChosenSum() const
{
    Currency sum;
    auto& ds = const_cast<db::MemTable&>(MtChosen);
    if (!ds.Active())
        return sum;
    const int m = ds.FieldByName(u"HowMoney").Index();
    for (int i = 0; i < ds.AllRowCount(); ++i)
        sum += db::ValueConv::AsCurrency(ds.AllRow(i).value(m));
    return sum;
}

// Exactly one of the two identifiers is given by the callers; an invalid variant becomes an empty
// string for OrNull. Returns whether the insert succeeded.
bool TFSelectFactorForVajh::insertRow(const QVariant& nuFo, const QVariant& tmpFo, Currency amount)
{
    TRecord r;
    r.Set(QStringLiteral("Id_Vajh"), Open.TmpVajhId);
    r.Set(QStringLiteral("Nu_Fo"), nuFo.isValid() ? nuFo.toString() : QString());
    r.Set(QStringLiteral("TmpFo_ID"), tmpFo.isValid() ? tmpFo.toString() : QString());
    r.Set(QStringLiteral("HowMoney"), amount.ToString());
    return RunOperation(kNewChosenFactor, r, kWho).Ok();
}

void TFSelectFactorForVajh::OpenChooser()
{
    // The F2 key reaches this method even when the button is disabled, so the button's state is
    // checked here; that is what keeps K_Factor from adding invoices.
    if (!B_F2->isEnabled() || P_Choose->isVisible())
        return;
    TryDatabase(kWho, {}, [&] {
        // The first call binds the account and receipt and opens the query; later ones refresh it,
        // so invoices added or removed since then are taken into account. The flag is set after
        // Open, so a failed first read is tried again in full.
        if (!openRead_) {
            MsOpen.Close();
            MsOpen.ParamByName(u"Acc").SetAsString(Open.AccCode.trimmed());
            MsOpen.ParamByName(u"Id").SetAsInteger(Open.TmpVajhId);
            MsOpen.Open();
            openRead_ = true;
        } else {
            MsOpen.Refresh();
        }
    });
    // The panel is a child widget and not a modal window, so the controls behind it have to be
    // disabled by hand.
    for (QWidget* w : {static_cast<QWidget*>(cxGrid1), static_cast<QWidget*>(B_F2), static_cast<QWidget*>(B_F3),
                       static_cast<QWidget*>(B_Ok), static_cast<QWidget*>(B_Back)})
        w->setEnabled(false);
    // Centres the panel on the dialog's present size: at 620 by 420 the 480 by 260 panel lands at
    // 70, 80.
    P_Choose->move((width() - P_Choose->width()) / 2, (height() - P_Choose->height()) / 2);
    P_Choose->show();
    P_Choose->raise();
    cxGridOpen->setFocus();
}

// Enables F2 and F3 again without looking at KindForm. That holds because it is called with the
// panel open, and K_Factor never gets that far.
void TFSelectFactorForVajh::CloseChooser()
{
    P_Choose->hide();
    for (QWidget* w : {static_cast<QWidget*>(cxGrid1), static_cast<QWidget*>(B_F2), static_cast<QWidget*>(B_F3),
                       static_cast<QWidget*>(B_Ok), static_cast<QWidget*>(B_Back)})
        w->setEnabled(true);
    cxGrid1->setFocus();
}

void TFSelectFactorForVajh::ChooseCurrent()
{
    if (!MsOpen.Active() || MsOpen.IsEmpty()) {
        ShowMsg(kMsgSelFactorNoData);
        return;
    }
    // The whole remainder is taken as the amount, 600 in the case of an invoice of 1000 with 400
    // paid, and can be changed in the list afterwards. The list is read again only after a
    // successful insert, but the panel closes either way.
    if (insertRow(MsOpen.FieldByName(u"Nu_Fo").AsInteger(), QVariant(), MsOpen.FieldByName(u"Remain").AsCurrency()))
        ReadChosen();
    CloseChooser();
}

void TFSelectFactorForVajh::RemoveCurrent()
{
    // Guards the F3 key in the same way as OpenChooser guards F2, and keeps FieldByName from being
    // used without a current row.
    if (!B_F3->isEnabled() || P_Choose->isVisible() || !MtChosen.Active() || MtChosen.IsEmpty())
        return;
    TRecord r;
    r.Set(QStringLiteral("Id_Vajh"), Open.TmpVajhId);
    // The row is removed by invoice number; once it is gone, the chooser's query offers that
    // invoice again.
    r.Set(QStringLiteral("Nu_Fo"), MtChosen.FieldByName(u"Nu_Fo").AsInteger());
    RunOperation(kRemoveChosenFactor, r, kWho);
    ReadChosen();
}

void TFSelectFactorForVajh::Confirm()
{
    // The Ctrl+S shortcut stays active while the panel is open, although the button is disabled,
    // so it is stopped here.
    if (P_Choose->isVisible())
        return;
    // Has to come before the sum, or an amount still in the cell editor would be missing from the
    // comparison.
    if (MtChosen.Active())
        MtChosen.CheckBrowseMode();   // an amount being typed is posted (and written)
    // The total may equal the received amount but not exceed it: with 1000 received, 600 and 400
    // pass, 600 and 500 do not. An empty list sums to zero and passes as well.
    if (ChosenSum() > Open.Received) {
        ShowMsg(kMsgSelFactorOverTotal);
        cxGrid1->setFocus();
        return;
    }
    accept();
}

void TFSelectFactorForVajh::keyPressEvent(QKeyEvent* e)
{
    // Only unmodified keys are handled; everything else goes on to QDialog.
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape:
            // Escape closes the panel first and the dialog on the next press. Left to QDialog, the
            // first press would already reject the dialog.
            if (P_Choose->isVisible())
                CloseChooser();
            else
                reject();
            e->accept();
            return;
        case Qt::Key_F2:
            OpenChooser();
            e->accept();
            return;
        case Qt::Key_F3:
            RemoveCurrent();
            e->accept();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(e);
}

bool TFSelectFactorForVajh::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxGridOpen->View() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter in the panel picks the current invoice, like a double click, and is consumed so
        // that it does not travel on to the dialog.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ChooseCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Blocks until the dialog closes and returns true only when Confirm accepted it. The chosen rows
// are not passed back; the caller finds them in dbo.TmpFo_Vajh under the receipt's id.
bool ShowSelectFactorForVajh(QWidget* owner, const TSelectFactorForVajhOpen& open)
{
    TFSelectFactorForVajh dlg(owner, open);
    return ui::ExecModal(dlg) == QDialog::Accepted;
}
