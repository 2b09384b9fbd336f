/*
 * Runs a modal dialog that enters term cheques for one temporary voucher. Each accepted cheque is
 * written at once as a TmpDVajh row of kind 1, and the grid and totals are read back from that
 * table, so closing the dialog has nothing left to store or undo. The voucher id, the party's
 * account and the text of the cheque account label are only read here; the caller has to supply
 * them before ShowModal, because the first show already queries by the id. Keys pressed in the
 * entry boxes pass through an event filter that walks Enter from box to box and ends in a save.
 */
#include "ravudu/UR_VajhModati.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "shell/UDefinedValueCompletion.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kModatiWho = QStringLiteral("FR_VajhModati");

// The TArg and OrNull names must match the keys of the record built in Save. V_kind is fixed at 1,
// the value that both queries in refresh select by; a line stored under another kind would not
// show in this dialog.
const TOperation kChequeLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = {TArg("V_Id"), Const("V_kind", QStringLiteral("1")), TArg("V_No"), TArg("V_Price"), TArg("V_Date"),
             OrNull("Ch_UserCode"), OrNull("V_Desc"), OrNull("Ch_Jary"), OrNull("Ch_Place"), TArg("Se_Acc"),
             TArg("Dt_Acc"), Const("Ch_P_AccBank", QVariant()), Const("AutoId_SelectedExistsCheqe", QVariant())},
    .outcomes = {{-1, kMsgRVMLineFailed}},
    .failure = kMsgRVMLineFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
// Matches the voucher as well as the line number, so a line belonging to another voucher cannot be
// removed from here.
const TOperation kDelChequeLine{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id = :VajhID AND V_SysNo = :CheqeSysNo"),
    .args = {"VajhID", "CheqeSysNo"},
    .changes = {QStringLiteral("TmpDVajh")},
};

// Makes a box whose text runs left to right inside the right-to-left dialog. AlignAbsolute keeps
// Qt from mirroring the alignment with the layout direction.
QLineEdit* latin(QWidget* parent, const char* name, int max)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setMaxLength(max);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    e->setMaximumWidth(220);
    return e;
}

} // namespace

// Only builds and connects the widgets. Dates and rows wait for FormShow, so the caller can still
// set the voucher and the accounts after construction.
TFR_VajhModati::TFR_VajhModati(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(kModatiWho);
    setWindowTitle(QStringLiteral("دريافت چک مدتي"));
    setWindowFlag(Qt::Tool);
    setLayoutDirection(Qt::RightToLeft);
    resize(579, 497);
    auto* root = new QVBoxLayout(this);
    auto* accRow = new QHBoxLayout;
    L_CheqeAcc = ui::Named(new QLabel(this), "L_CheqeAcc");
    accRow->addWidget(new QLabel(QStringLiteral("حساب چک دريافتي :"), this));
    accRow->addWidget(L_CheqeAcc);
    accRow->addStretch(1);
    root->addLayout(accRow);
    auto* form = new QFormLayout;
    CxCheqeNo = latin(this, "CxCheqeNo", 22);
    CxPrice = ui::Named(new ui::CurrencyEdit(this), "CxPrice");
    CxPrice->SetDecimals(0);
    CxPrice->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    CxPrice->setMaximumWidth(220);
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::AfterCentury), "EdTarikh");
    CxBankName = ui::Named(new QLineEdit(this), "CxBankName");
    CxBankName->setMaxLength(20);
    CxBankName->setMaximumWidth(220);
    B_BankName = ui::Named(new QToolButton(this), "B_BankName");
    B_BankName->setText(QStringLiteral("..."));
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(CxBankName);
    bankRow->addWidget(B_BankName);
    bankRow->addStretch(1);
    CxCheqeUserCode = latin(this, "CxCheqeUserCode", 22);
    CxJary = latin(this, "CxJary", 22);
    cxCheqeDesk = ui::Named(new QLineEdit(this), "cxCheqeDesk");
    cxMaskEdit1 = ui::Named(new ui::SolarDateEdit(this), "cxMaskEdit1");
    // For display only: FormShow puts today's date in it and Save does not send it.
    cxMaskEdit1->setEnabled(false);
    for (QLineEdit* e : {static_cast<QLineEdit*>(EdTarikh), static_cast<QLineEdit*>(cxMaskEdit1)})
        e->setMaximumWidth(120);
    form->addRow(QStringLiteral("شماره چک :"), CxCheqeNo);
    form->addRow(QStringLiteral("مبلغ چک:"), CxPrice);
    form->addRow(QStringLiteral("تاريـخ :"), EdTarikh);
    form->addRow(QStringLiteral("نـام بــــانک :"), bankRow);
    form->addRow(QStringLiteral("پشت نويس :"), CxCheqeUserCode);
    form->addRow(QStringLiteral("جاري :"), CxJary);
    form->addRow(QStringLiteral("شـــرح چک :"), cxCheqeDesk);
    form->addRow(QStringLiteral("تاريخ ثبت سند :"), cxMaskEdit1);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    B_Save = ui::Named(new QPushButton(QStringLiteral("ثبت چک = F2"), this), "B_Save");
    B_Clear = ui::Named(new QPushButton(QStringLiteral("انصراف از ثبت چک = F2"), this), "B_Clear");
    B_Return = ui::Named(new QPushButton(QStringLiteral("بازگشت = Esc"), this), "B_Return");
    for (QPushButton* b : {B_Save, B_Clear, B_Return}) {
        // Enter moves between the boxes in eventFilter; an auto-default button would be pressed by
        // it instead.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    root->addLayout(buttons);
    root->addWidget(new QLabel(QStringLiteral(" F3 = حذف چک"), this));
    // The grid shows MsCheqe directly, so the field names must be columns of the query in refresh.
    // Shdate is the alias given there to the converted V_Date.
    Grid = grid::NewBoundGrid(this, "Grid", &MsCheqe,
                              {{.field = QStringLiteral("Shdate"), .caption = QStringLiteral("تاريخ"), .width = 85, .readOnly = true},
                               {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره"), .width = 100, .readOnly = true},
                               {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 110, .readOnly = true},
                               {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("شرح چک"), .width = 160, .readOnly = true},
                               {.field = QStringLiteral("Ch_Place"), .caption = QStringLiteral("از بانک"), .width = 80, .readOnly = true}});
    root->addWidget(Grid, 1);
    auto* totals = new QHBoxLayout;
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    for (QLineEdit* e : {cxTextEdit1, cxTextEdit2}) {
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    totals->addWidget(new QLabel(QStringLiteral("تــــعداد :"), this));
    totals->addWidget(cxTextEdit1);
    totals->addWidget(new QLabel(QStringLiteral("مبـــــلغ :"), this));
    totals->addWidget(cxTextEdit2);
    totals->addStretch(1);
    root->addLayout(totals);

    BankCompletion = new TDefinedValueCompletion(CxBankName, DFT_Bank, QStringLiteral("انتخاب نام بانک"));
    BankCompletion->SetFallback({QStringLiteral("ملي"), QStringLiteral("صادرات"), QStringLiteral("سپه"), QStringLiteral("ملت"),
                                 QStringLiteral("کشاورزي"), QStringLiteral("تجارت")});
    // After a pick the focus goes on to CxJary, passing over CxCheqeUserCode, unless the bank name
    // is still empty; then it stays on the bank box.
    BankCompletion->picked = [this] {
        (CxBankName->text().trimmed().isEmpty() ? static_cast<QWidget*>(CxBankName) : static_cast<QWidget*>(CxJary))->setFocus();
    };
    connect(B_BankName, &QToolButton::clicked, this, [this] { BankCompletion->Pick(); });
    connect(B_Save, &QPushButton::clicked, this, &TFR_VajhModati::Save);
    connect(B_Clear, &QPushButton::clicked, this, &TFR_VajhModati::ClearEntry);
    // Closes with mrOk, just as Escape does, because the lines are already in the table and there
    // is no cancelled state to report.
    connect(B_Return, &QPushButton::clicked, this, [this] { done(mrOk); });
    // Only these seven boxes get the Enter and Down handling and the focus rules of eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(CxCheqeNo), static_cast<QWidget*>(CxPrice), static_cast<QWidget*>(EdTarikh),
                       static_cast<QWidget*>(CxBankName), static_cast<QWidget*>(CxCheqeUserCode),
                       static_cast<QWidget*>(CxJary), static_cast<QWidget*>(cxCheqeDesk)})
        w->installEventFilter(this);
}

int TFR_VajhModati::ShowModal()
{
    // Placed before the modal run, since ExecModal gives control back only after the dialog has
    // closed.
    ui::CentreInWorkArea(this);
    return ui::ExecModal(*this);
}

// Returns the count as refresh last wrote it, so it is an empty text until the first successful
// refresh.
QString TFR_VajhModati::Count() const { return cxTextEdit1->text(); }

void TFR_VajhModati::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. shown_ limits FormShow to the first real show, so a dialog object shown a second
    // time keeps its entries and is not reloaded.
    if (!e->spontaneous() && !shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFR_VajhModati::FormShow()
{
    const QString today = DateToFarsiStr(sys::Clock::Today());
    EdTarikh->SetDate(today);
    cxMaskEdit1->SetDate(today);
    refresh();
    CxCheqeNo->setFocus();
}

// Reloads the rows and the totals together, so it has to follow each insert and delete. If a query
// fails, the two total boxes keep their former texts, since they are written last.
void TFR_VajhModati::refresh()
{
    TryDatabase(kModatiWho, {}, [&] {
        // The dataset is closed before its connection, text and parameter are set again, as this
        // method runs repeatedly on the same object.
        MsCheqe.Close();
        MsCheqe.SetConnection(&FDM1->MSConnection1);
        // The left join keeps a cheque whose Se_Acc has no entry in Accounting_Code. Rows come in
        // V_SysNo order, and DeleteLine needs that column to name the line.
        MsCheqe.SetSQL(QStringLiteral(
            "SELECT D.V_SysNo, D.V_Desc, D.Ch_Jary, D.V_Date, dbo.Pdate(D.V_Date) AS Shdate, D.V_Price, D.Se_Acc, D.V_No, "
            "D.Ch_UserCode, D.Ch_Place, D.Ch_P_AccBank, btrim(Acc.Acc_Name) AS TarafName "
            "FROM dbo.TmpDVajh D JOIN dbo.TmpHVajh H ON D.V_Id = H.Id_Vajh "
            "LEFT JOIN dbo.Accounting_Code Acc ON D.Se_Acc = Acc.Acc_Code "
            "WHERE D.V_kind = '1' AND H.Id_Vajh = :Id ORDER BY D.V_SysNo"));
        MsCheqe.ParamByName(u"Id").SetAsInteger(FR_TmpVajhID);
        MsCheqe.Open();
        db::Query q(&FDM1->MSConnection1);
        // Uses the same voucher and kind as the grid, so the figures match its rows. An aggregate
        // without grouping returns one row even for no cheques, and coalesce turns the missing sum
        // into 0; hence no test for an empty result.
        q.SetSQL(QStringLiteral("SELECT count(*) AS Tedad, coalesce(sum(V_Price), 0) AS S_Price FROM dbo.TmpDVajh "
                                "WHERE V_Id = :Id AND V_Kind = '1'"));
        q.ParamByName(u"Id").SetAsInteger(FR_TmpVajhID);
        q.Open();
        cxTextEdit1->setText(q.FieldByName(u"Tedad").AsString());
        cxTextEdit2->setText(CurrToGroupedStr(q.FieldByName(u"S_Price").AsCurrency()));
    });
}

// Puts the cheque number and due date, as they stand in their boxes, into one text: number 123
// appears as [ 123 ], followed by the date in parentheses.
QString TFR_VajhModati::BuiltDescription() const
{
    return QStringLiteral("چ ") + QStringLiteral("ش [ ") + CxCheqeNo->text() + QStringLiteral(" ] به تاريخ (") + EdTarikh->text()
           + u')';
}

void TFR_VajhModati::Save()
{
    // Shows the message first and moves the focus afterwards, so the user lands on the box to
    // correct. A null box means there is nothing to focus. Returning its void result lets each
    // check below end Save in one statement.
    auto refuse = [](QWidget* box, const QString& text, bool select = false) {
        ShowMsg(text);
        if (box) {
            box->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(box); e && select)
                e->selectAll();
        }
        return;
    };
    // The account is a label that the user cannot fill in here, so no box takes the focus.
    if (L_CheqeAcc->text().trimmed().isEmpty())
        return refuse(nullptr, kMsgRVMNoAccount);
    if (CxCheqeNo->text().trimmed().isEmpty())
        return refuse(CxCheqeNo, kMsgRVMNoNumber, true);
    // Text that is not an amount counts as zero and gets the message for a missing amount.
    const Currency price = CxPrice->TryValue().value_or(Currency());
    if (price < Currency())
        return refuse(CxPrice, kMsgRVMNegative);
    if (price == Currency())
        return refuse(CxPrice, kMsgRVMNoAmount);
    const QString due = EdTarikh->text().trimmed();
    // Must come before the record is built, because FarsiStrToDate converts this same text for
    // V_Date.
    if (!IsValidFarsiDate(due))
        return refuse(EdTarikh, kMsgRVMBadDue);
    if (cxCheqeDesk->text().trimmed().isEmpty())
        return refuse(cxCheqeDesk, kMsgRVMNoDescription);
    if (CxJary->text().trimmed().isEmpty())
        return refuse(CxJary, kMsgRVMNoJary);
    // The bank name and CxCheqeUserCode are the two entries that may be blank, as no check above
    // covers them. The due date is stored at midnight, the party's account goes to Se_Acc and the
    // cheque account to Dt_Acc.
    const TRecord rec{{QStringLiteral("V_Id"), FR_TmpVajhID},
                      {QStringLiteral("V_No"), CxCheqeNo->text().trimmed()},
                      {QStringLiteral("V_Price"), QVariant::fromValue(price)},
                      {QStringLiteral("V_Date"), QDateTime(FarsiStrToDate(due), QTime(0, 0))},
                      {QStringLiteral("Ch_UserCode"), CxCheqeUserCode->text().trimmed()},
                      {QStringLiteral("V_Desc"), cxCheqeDesk->text().trimmed()},
                      {QStringLiteral("Ch_Jary"), CxJary->text().trimmed()},
                      {QStringLiteral("Ch_Place"), CxBankName->text().trimmed()},
                      {QStringLiteral("Se_Acc"), FR_BestanCodeTarafHesab},
                      {QStringLiteral("Dt_Acc"), L_CheqeAcc->text().trimmed()}};
    // A failed insert returns with the boxes untouched, so the entry can be corrected and saved
    // again.
    if (!RunOperation(kChequeLine, rec, kModatiWho).Ok())
        return;
    ClearEntry();
    refresh();
}

// Deletes the line at the dataset's current row, which is the one selected in the grid.
void TFR_VajhModati::DeleteLine()
{
    if (!MsCheqe.Active() || MsCheqe.IsEmpty()) {
        ShowMsg(kMsgRVMNothingToDelete);
        return;
    }
    const TRecord rec{{QStringLiteral("VajhID"), FR_TmpVajhID},
                      {QStringLiteral("CheqeSysNo"), MsCheqe.FieldByName(u"V_SysNo").AsLargeInt()}};
    RunOperation(kDelChequeLine, rec, kModatiWho);
    // Runs whatever the outcome, so the grid shows what the table really holds.
    refresh();
}

// Prepares for the next cheque. The bank name and CxJary keep their texts, so a run of cheques
// drawn on one account need not have them typed again.
void TFR_VajhModati::ClearEntry()
{
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    CxCheqeNo->clear();
    CxCheqeUserCode->clear();
    cxCheqeDesk->clear();
    CxPrice->SetValue(Currency());
    CxCheqeNo->setFocus();
}

void TFR_VajhModati::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        Save();
        return;
    case Qt::Key_F3:
        DeleteLine();
        return;
    case Qt::Key_F4:
        ClearEntry();
        return;
    case Qt::Key_Escape:
        // Handled here because QDialog itself would reject on Escape and the caller would get a
        // different result.
        done(mrOk);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TFR_VajhModati::eventFilter(QObject* o, QEvent* e)
{
    // The description is built anew each time its box gains the focus, replacing what was there.
    // The number and date should therefore be filled in first, and a hand-made change holds only
    // until the box is entered again.
    if (e->type() == QEvent::FocusIn && o == cxCheqeDesk)
        cxCheqeDesk->setText(BuiltDescription());
    if (e->type() == QEvent::FocusOut && o == EdTarikh && !IsValidFarsiDate(EdTarikh->text().trimmed())) {
        ShowMsg(kMsgRVMBadDate);
        // Queued because the focus is still moving at this moment; set directly, it could be
        // overtaken by the box now receiving it. qOverload picks the setFocus that takes no
        // argument.
        QMetaObject::invokeMethod(EdTarikh, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_Escape) {
        // Returning true ends the event here. Left to the box, an unused function key would travel
        // up to the dialog, and Save or DeleteLine would run a second time.
        keyPressEvent(k);
        return true;
    }
    // Goes from the first or last box to the grid, where the arrows select the line that F3
    // deletes.
    if (key == Qt::Key_Down && (o == CxCheqeNo || o == cxCheqeDesk)) {
        Grid->setFocus();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(o, e);
    // Enter walks number, amount, date, bank, CxCheqeUserCode, CxJary and description. The order
    // is kept by hand here, so a new box needs its own step as well as the filter installed in the
    // constructor.
    QWidget* next = nullptr;
    if (o == CxCheqeNo)
        next = CxPrice;
    else if (o == CxPrice)
        next = EdTarikh;
    else if (o == EdTarikh)
        next = CxBankName;
    else if (o == CxBankName)
        next = CxCheqeUserCode;
    else if (o == CxCheqeUserCode)
        next = CxJary;
    else if (o == CxJary)
        next = cxCheqeDesk;
    else if (o == cxCheqeDesk) {
        // Enter in the last box saves the cheque. With a blank description the key is swallowed
        // without a message, whereas F2 would report it.
        if (!cxCheqeDesk->text().trimmed().isEmpty())
            Save();
        return true;
    }
    if (next) {
        next->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
