/*
 * Splits the requested quantity of a goods line into batches, each with a manufacture and an
 * expiry date, a quantity and a note. A batch is either typed on the create page or picked from
 * the stocked ones on the choose page; both ways save through the line's sub-row store. After a
 * successful save or removal the chosen list is reloaded and the total read again, and a total
 * equal to the request accepts the dialog. The caller sets the goods, warehouse and request before
 * the dialog shows, because Activate does the first reads with them.
 */
#include "warehouse/variants/UFactorExp.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/UVariantParts.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kCaption = QStringLiteral("ايجاد و انتخاب تاريخ انقضاي کالا");
const QString kOver = QStringLiteral("تعداد وارد شده بيشتر از تعداد درخواستي مي باشد");
const QString kAskLeave =
    QStringLiteral("تعداد تاريخ انقضاهاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف اين تاريخ انقضاي کالا از فاکتور هستيد؟");
const QString kNoBatch = QStringLiteral("شماره توليد را وارد نمائيد");
const QString kNoQty = QStringLiteral("مقدار خريداري شده بايد از صفر بزرگتر باشد");
const QString kNoManu = QStringLiteral("تاريخ توليد را وارد نمائيد");
const QString kBadManu = QStringLiteral("تاريخ توليد راصحيح وارد نمائيد");
const QString kNoExp = QStringLiteral("تاريخ انقضا را وارد نمائيد");
const QString kBadExp = QStringLiteral("تاريخ انقضا را صحيح وارد نمائيد");
const QString kManuNotBefore = QStringLiteral("تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد");
const QString kInconsistent = QStringLiteral(
    "براي اين كالا  قبلا اين شماره توليد وارد شده . تاريخ توليد يا تاريخ انقضا را اشتباه وارد كرده ايد");
const QString kNoStockedBatch = QStringLiteral("کالاي مورد نظر در هيچ تاريخ خاصي داراي موجودي نمي باشد");
const QString kAddingExceedsStock =
    QStringLiteral("با اضافه کردن ، مقدار مورد درخواست بيشتر از موجودي کالا خواهد شد و اين کار امکان پذير نيست");
// The one text form of Gregorian dates here. It has to match the 'YYYY/MM/DD' mask of the stock
// query, since dates are parsed from the rows and searched in them as text, e.g. 2025/03/09 with
// its leading zeros.
const QString kDateText = QStringLiteral("yyyy/MM/dd");

QDateEdit* picker(QWidget* parent, const char* name)
{
    auto* d = ui::Named(new QDateEdit(parent), name);
    // Its direction first: a change of direction gives the box the locale's format again.
    d->setLayoutDirection(Qt::LeftToRight);
    d->setDisplayFormat(kDateText);
    d->setCalendarPopup(true);
    return d;
}

// Text that doesn't fit kDateText gives an invalid QDate, not an error.
QDate dateOf(const db::DataSet& ds, QStringView field)
{
    return QDate::fromString(ds.FieldByName(field).AsString(), kDateText);
}

// The batch dialog on its dates page over the goods and warehouse, with the dates of `row`
// (a stocked batch or a chosen one) and the goods' quantity decimals.
void showBatch(TFSelectColor_Exp& d, const QString& k, const QString& a, db::DataSet& row)
{
    d.ShowDatePage();
    d.EdKCode->setText(k);
    d.EdACode->setText(a);
    d.EdExpDate->setText(row.FieldByName(u"Exp_Date").AsString());
    d.EdExpShDate->setText(row.FieldByName(u"Exp_ShDate").AsString());
    d.EdManuDate->setText(row.FieldByName(u"Manu_Date").AsString());
    d.EdManuShDate->setText(row.FieldByName(u"Manu_Shdate").AsString());
    SetQuantityDecimals(d.CxEQuantity, k);
}

} // namespace

// Only builds and wires the boxes. The query gets its text here but is not opened, because the
// goods and warehouse codes aren't known until the caller has set them.
TFFactorExp::TFFactorExp(QWidget* owner)
    : TLineRowsDialog(owner, {.anbarLabel = QStringLiteral("نــــــــــــــام انبار :"),
                              .kalaLabel = QStringLiteral("نـــــــــــــام کالا :"),
                              .chosenTitle = QStringLiteral("سري هاي انتخاب شده"),
                              .okButton = QStringLiteral("تاييد  Ctrl+S")}),
      MsTmpExp(&FDM1->MSConnection1), MsExpExist(&FDM1->MSConnection1)
{
    askDelete_ = kAskDelete;
    setObjectName(QStringLiteral("FFactorExp"));
    setWindowTitle(kCaption);

    // The create page.
    TbNewExp = ui::Named(new QWidget, "TbNewExp");
    auto* nl = new QVBoxLayout(TbNewExp);
    auto* entry = new QGroupBox(QStringLiteral("ورود اطلاعات مربوط به سري ساخت کالا "), TbNewExp);
    // The Solar date at the right, its Gregorian twin beside it.
    auto* ef = new QGridLayout(entry);
    EdBatchNo = ui::Named(new ui::LatinEdit(entry), "EdBatchNo");
    EdManuShDate = ui::Named(new ui::SolarDateEdit(entry), "EdManuShDate");
    DtManuDate = picker(entry, "DtManuDate");
    EdExpShDate = ui::Named(new ui::SolarDateEdit(entry), "EdExpShDate");
    DtExpDate = picker(entry, "DtExpDate");
    CxQuantity = ui::Named(new ui::CurrencyEdit(entry), "CxQuantity");
    EdNote = ui::Named(new QLineEdit(entry), "EdNote");
    // Each logical column takes two grid columns, the label in the even one and the box in the odd
    // one: put(1, 1, ...) places the label in grid column 2 and the box in 3. The note passes span
    // 3, so its box covers grid columns 1 to 3. The label is returned for the one caller that
    // keeps it.
    const auto put = [&](int row, int column, const QString& label, QWidget* box, int span = 1) {
        auto* l = new QLabel(label, entry);
        ef->addWidget(l, row, column * 2);
        ef->addWidget(box, row, column * 2 + 1, 1, span);
        return l;
    };
    put(0, 0, QStringLiteral("شماره تـــــــوليد كالا :"), EdBatchNo);
    put(0, 1, QStringLiteral("تعداد کالا  :"), CxQuantity);
    put(1, 0, QStringLiteral("تاريخ توليـد شمسي :"), EdManuShDate);
    put(1, 1, QStringLiteral("تاريخ توليــــد ميلادي : "), DtManuDate);
    put(2, 0, QStringLiteral("تاريخ انقضا شمسي :"), EdExpShDate);
    put(2, 1, QStringLiteral("تاريخ انقضاي ميلادي : "), DtExpDate);
    noteLabel_ = put(3, 0, QStringLiteral("توضيــــــــح کالا  (F6):"), EdNote, 3);
    ef->setColumnStretch(1, 1);
    ef->setColumnStretch(3, 1);
    auto* eb = new QHBoxLayout;
    BtnCreate = ui::Named(new QPushButton(kRowCreate, entry), "BtnCreate");
    BtnClear = ui::Named(new QPushButton(QStringLiteral("انصراف"), entry), "BtnClear");
    for (QPushButton* b : {BtnCreate, BtnClear}) {
        // Push buttons in a QDialog are auto-default, so Enter in a box could press one of them.
        // Enter has its own handlers below, which must be the only ones to act.
        b->setAutoDefault(false);
        eb->addWidget(b);
    }
    eb->addStretch();
    ef->addLayout(eb, 4, 0, 1, 4);
    nl->addWidget(entry);

    // The choose page.
    TbSelectExp = ui::Named(new QWidget, "TbSelectExp");
    auto* sl = new QVBoxLayout(TbSelectExp);
    auto* search = new QGroupBox(QStringLiteral(" جستجوي كالا : "), TbSelectExp);
    auto* sf = new QFormLayout(search);
    EdSearchBatch = ui::Named(new ui::LatinEdit(search), "EdSearchBatch");
    DtSearchExp = picker(search, "DtSearchExp");
    EdSearchExpSh = ui::Named(new ui::SolarDateEdit(search), "EdSearchExpSh");
    sf->addRow(QStringLiteral("شماره توليـد :"), EdSearchBatch);
    sf->addRow(QStringLiteral("تاريخ انقضاء :"), DtSearchExp);
    sf->addRow(QStringLiteral("تاريخ انقضا شمسي :"), EdSearchExpSh);
    sl->addWidget(search);
    sl->addWidget(new QLabel(QStringLiteral("سري ساخت هاي تعريف شده براي کالا"), TbSelectExp));
    MsExpExist.setObjectName(QStringLiteral("MsExpExist"));
    // Batches without stock are left out, so a chosen batch that has since sold out is not found
    // here. The dates come as zero-padded year/month/day text, which sorts in date order and can
    // be matched by Locate.
    MsExpExist.SetSQL(QStringLiteral(
        "SELECT BatchNo, to_char(Manu_Date, 'YYYY/MM/DD') AS Manu_Date, Manu_Shdate, "
        "to_char(Exp_Date, 'YYYY/MM/DD') AS Exp_Date, Exp_ShDate, Mojodi FROM dbo.Exp_Inventory "
        "WHERE A_Code = :A AND K_Code = :K AND Mojodi > 0 ORDER BY Exp_Date, BatchNo"));
    G_Batches = grid::NewBoundGrid(TbSelectExp, "G_Batches", &MsExpExist,
                                   {{QStringLiteral("Mojodi"), QStringLiteral("موجودي کالا در تاريخ"), 110, true, true},
                                    {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ انقضا شمسي"), 90, true, true},
                                    {QStringLiteral("Exp_Date"), QStringLiteral("تاريخ انقضاء"), 90, true, true},
                                    {QStringLiteral("Manu_Shdate"), QStringLiteral("تاريخ توليد شمسي"), 90, true, true},
                                    {QStringLiteral("Manu_Date"), QStringLiteral("تاريخ توليد"), 90, true, true},
                                    {QStringLiteral("BatchNo"), QStringLiteral("شماره توليد"), 110, true, true}});
    sl->addWidget(G_Batches, 1);
    SetPages(TbNewExp, TbSelectExp);

    // The line's batch rows.
    MsTmpExp.setObjectName(QStringLiteral("MsTmpExp"));
    SetChosenGrid(grid::NewBoundGrid(this, "G_Chosen", &MsTmpExp,
                                  {{QStringLiteral("Qty"), QStringLiteral("تعداد "), 70, true, true},
                                   {QStringLiteral("Exp_Note"), QStringLiteral("توضيح کالا"), 140, true, true},
                                   {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ انقضا شمسي"), 90, true, true},
                                   {QStringLiteral("Exp_Date"), QStringLiteral("تاريخ انقضا"), 90, true, true},
                                   {QStringLiteral("Manu_Shdate"), QStringLiteral("تاريخ توليد شمسي"), 90, true, true},
                                   {QStringLiteral("Manu_Date"), QStringLiteral("تاريخ توليد"), 90, true, true},
                                   {QStringLiteral("BatchNo"), QStringLiteral("شماره توليد"), 110, true, true}}));

    // A new batch is made today and keeps twelve months.
    const QDate today = sys::Clock::Today();
    // The date signals are connected further down, so both boxes of each pair are filled by hand
    // here.
    DtManuDate->setDate(today);
    EdManuShDate->SetDate(DateToFarsiStr(today));
    DtExpDate->setDate(today.addMonths(12));
    EdExpShDate->SetDate(DateToFarsiStr(today.addMonths(12)));
    DtSearchExp->setDate(today);
    EdSearchExpSh->SetDate(DateToFarsiStr(today));

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFFactorExp::Confirm);
    connect(BtnCreate, &QPushButton::clicked, this, &TFFactorExp::CreateClick);
    connect(BtnClear, &QPushButton::clicked, this, &TFFactorExp::ClearEntry);
    connect(G_Batches, &QAbstractItemView::doubleClicked, this, &TFFactorExp::ChooseBatch);
    // The two boxes of a date stay in step.
    connect(DtExpDate, &QDateEdit::dateChanged, this, [this](const QDate& d) { EdExpShDate->SetDate(DateToFarsiStr(d)); });
    // dateChanged stays silent when the date is the same, so leaving the box also rewrites the
    // Solar twin. That replaces a bad text left there even if the Gregorian date was not touched.
    connect(DtExpDate, &QDateEdit::editingFinished, this, [this] { EdExpShDate->SetDate(DateToFarsiStr(DtExpDate->date())); });
    connect(DtManuDate, &QDateEdit::editingFinished, this,
            [this] { EdManuShDate->SetDate(DateToFarsiStr(DtManuDate->date())); });
    connect(EdManuShDate, &QLineEdit::editingFinished, this, [this] { solarLeft(EdManuShDate, DtManuDate); });
    connect(EdExpShDate, &QLineEdit::editingFinished, this, [this] { solarLeft(EdExpShDate, DtExpDate); });
    // The searches of the choose page.
    connect(EdSearchBatch, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The batch list is opened by Activate only for the choose page; until then there is
        // nothing to search.
        if (MsExpExist.Active())
            MsExpExist.Locate(u"BatchNo", t.trimmed());
    });
    // The expiry is sought by either calendar; the two boxes stay in step.
    connect(EdSearchExpSh, &QLineEdit::textEdited, this, [this] {
        if (!EdSearchExpSh->IsValid())
            return;
        // Setting the Gregorian box fires its dateChanged, which would rewrite the Solar box under
        // the user's cursor. The flag holds that back while the search in the list still runs, and
        // it is restored on leaving the lambda.
        const QScopedValueRollback<bool> typing(searchTyped_, true);
        DtSearchExp->setDate(FarsiStrToDate(EdSearchExpSh->Date()));
    });
    connect(DtSearchExp, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!searchTyped_)
            EdSearchExpSh->SetDate(DateToFarsiStr(d));
        if (MsExpExist.Active())
            MsExpExist.Locate(u"Exp_Date", d.toString(kDateText));
    });
    // Where the focus goes after the store refuses a batch's dates (CreateClick) and when a chosen
    // row is loaded for editing (EditChosen). Both need the boxes to exist already.
    datesFocus_ = DtManuDate;
    editFocus_ = CxQuantity;
    // Gives the store's result -4 for batches its text: the batch number is already known with
    // other dates. CreateClick tests the same code to move the focus.
    Wording.save[int(TSubRowKind::Batch)].outcomes = {{-4, kInconsistent}};

    // The keys of the create page: Enter on, Up back; in the quantity Enter creates (with a
    // quantity), F6 goes to the note, where Enter creates.
    const auto go = [](QWidget* to) { return [to] { to->setFocus(); }; };
    // An empty batch number keeps the focus here, since CheckBatchInput would refuse it anyway.
    ui::OnEnterKey(EdBatchNo, [this] {
        if (!EdBatchNo->text().trimmed().isEmpty())
            CxQuantity->setFocus();
    });
    ui::OnKey(EdBatchNo, Qt::Key_Up, go(DtManuDate));
    // Enter runs from the manufacture date to the expiry date, the batch number and then the
    // quantity; from a Solar box it goes straight to the quantity.
    ui::EnterMovesTo(DtManuDate, DtExpDate);
    ui::EnterMovesTo(DtExpDate, EdBatchNo);
    ui::EnterMovesTo(EdManuShDate, CxQuantity);
    ui::EnterMovesTo(EdExpShDate, CxQuantity);
    ui::OnEnterKey(CxQuantity, [this] {
        if (BoxQuantity(CxQuantity) > Quantity())
            CreateClick();
    });
    ui::OnKey(CxQuantity, Qt::Key_Up, go(EdBatchNo));
    ui::OnKey(CxQuantity, Qt::Key_F6, go(EdNote));
    ui::OnEnterKey(EdNote, [this] { CreateClick(); });
    // The choose page: the search boxes go to the batches, Down from one to the next;
    // Enter on a batch chooses it.
    ui::OnEnterKey(G_Batches, [this] { ChooseBatch(); });
    for (QWidget* box : {static_cast<QWidget*>(EdSearchBatch), static_cast<QWidget*>(DtSearchExp),
                         static_cast<QWidget*>(EdSearchExpSh)}) {
        ui::EnterMovesTo(box, G_Batches);
        ui::OnKey(box, Qt::Key_Left, go(G_Batches));
    }
    ui::OnKey(EdSearchBatch, Qt::Key_Down, go(G_Batches));
    ui::OnKey(DtSearchExp, Qt::Key_Down, go(EdSearchExpSh));
    ui::OnKey(EdSearchExpSh, Qt::Key_Down, go(EdSearchBatch));
    resize(860, 620);
}

// Sets the focus, loads what the current page needs, then the chosen rows and their total. The
// total is compared with the request at once, because a line opened again may already be complete
// or over.
void TFFactorExp::Activate()
{
    if (OnCreatePage())
        EdBatchNo->setFocus();
    else
        DtSearchExp->setFocus();
    TryDatabase(kWho, {}, [this] {
        // The proposed number is selected whole, so typing replaces it and Enter accepts it.
        if (OnCreatePage() && proposesBatch_) {
            const QVariant suggested = ServerRead(QStringLiteral("Batch_LastNo;1"), {{QStringLiteral("A_Code"), Selected_ACode},
                                                                                   {QStringLiteral("K_Code"), Selected_KCode}})
                                           .Value(u"Last_BatchNo");
            EdBatchNo->setText(suggested.toString());
            EdBatchNo->selectAll();
        } else if (!OnCreatePage()) {
            // Closed first so that the list is read anew with this line's warehouse and goods
            // codes.
            MsExpExist.Close();
            BindParams(MsExpExist, {{"A", Selected_ACode}, {"K", Selected_KCode}});
            MsExpExist.Open();
        }
    });
    refreshRows();
    TryDatabase(kWho, {}, [this] { entered_ = SubRows().Totals().batches; });
    EdEntered->setText(QuantityText(entered_));
    // A line complete already closes as soon as the dialog runs.
    if (entered_ == Request())
        QTimer::singleShot(0, this, [this] { QDialog::accept(); });
    else if (entered_ > Request())
        ShowMsg(kOver);
}

void TFFactorExp::refreshRows()
{
    TryDatabase(kWho, {}, [this] { SubRows().OpenBatches(MsTmpExp); });
}

// Callers run this as their last step, because it may end the dialog. With a request of 10, rows
// of 6 and 4 accept it; rows of 6 and 5 give 11, which shows the message but leaves the rows as
// stored; 6 alone does nothing more.
void TFFactorExp::UpdateTotals()
{
    TryDatabase(kWho, {}, [this] { entered_ = SubRows().Totals().batches; });
    EdEntered->setText(QuantityText(entered_));
    if (entered_ == Request())
        QDialog::accept();
    else if (entered_ > Request())
        ShowMsg(kOver);
}

// Leaving with a total that differs from the request is possible, but only after a yes to the
// question. The rows are already stored by then, so nothing is written here.
void TFFactorExp::Confirm()
{
    UpdateTotals();
    // UpdateTotals may just have accepted the dialog; without this test the question could appear
    // over a closed one.
    if (!isVisible() || result() == QDialog::Accepted)
        return;
    if (entered_ != Request() && AskQuestion(kAskLeave))
        QDialog::accept();
}

// Carries a typed Solar date into its Gregorian box, or sends the user back to correct it. Only
// text the user changed is looked at, so dates set by the code pass without a check.
void TFFactorExp::solarLeft(ui::SolarDateEdit* box, QDateEdit* picker)
{
    if (checkingDate_ || !box->isModified())
        return;
    if (box->IsValid()) {
        box->setModified(false);
        picker->setDate(FarsiStrToDate(box->Date()));
        return;
    }
    // The message takes the focus from the box, which can raise editingFinished again; the flag
    // stops a second message. The box stays marked as modified, so a date left uncorrected is
    // checked again next time.
    checkingDate_ = true;
    ShowMsg(kMsgInvalidDate);
    box->setFocus();
    checkingDate_ = false;
}

// ---------------------------------------------------------------------------------------
// The create page.

void TFFactorExp::ClearEntry()
{
    // The dates are kept for the next batch. Resetting the button text and the row id also ends an
    // edit, so the next press of the button creates a new row.
    SetBoxQuantity(CxQuantity, Quantity());
    EdBatchNo->clear();
    EdNote->clear();
    BtnCreate->setText(kRowCreate);
    AutoId_Selected_Date = 0;
    EdBatchNo->setFocus();
}

// Stops at the first fault, tells it and puts the focus where it can be mended. For a bad Solar
// date that is the Gregorian box, because leaving that one fills the Solar box again.
bool TFFactorExp::CheckBatchInput()
{
    auto refuse = [](const QString& text, QWidget* at) {
        ShowMsg(text);
        at->setFocus();
        return false;
    };
    if (EdBatchNo->text().trimmed().isEmpty())
        return refuse(kNoBatch, EdBatchNo);
    if (BoxQuantity(CxQuantity) <= Quantity())
        return refuse(kNoQty, CxQuantity);
    if (!DtManuDate->date().isValid())
        return refuse(kNoManu, DtManuDate);
    if (!EdManuShDate->IsValid())
        return refuse(kBadManu, DtManuDate);
    if (!DtExpDate->date().isValid())
        return refuse(kNoExp, DtExpDate);
    if (!EdExpShDate->IsValid())
        return refuse(kBadExp, DtExpDate);
    // Equal dates are refused too: a batch made and expiring on 2025/03/09 does not pass.
    if (DtManuDate->date() >= DtExpDate->date())
        return refuse(kManuNotBefore, DtExpDate);
    return true;
}

// Takes the boxes as they stand, so CheckBatchInput has to pass first. Each date goes along in
// both calendars.
TSubRowBatch TFFactorExp::Entry() const
{
    return {EdBatchNo->text().trimmed(), DtManuDate->date(), EdManuShDate->Date(), DtExpDate->date(), EdExpShDate->Date(),
            BoxQuantity(CxQuantity), EdNote->text().trimmed()};
}

void TFFactorExp::CreateClick()
{
    if (!CheckBatchInput())
        return;
    // The store checks the batch's dates against the stock, and refuses a batch the line
    // has until the repeat question is answered.
    const bool editing = BtnCreate->text() == kRowEdit;
    const qint64 row = editing ? AutoId_Selected_Date : 0;
    const TSubRowBatch b = Entry();
    const TSubRowStore store = SubRows();
    // The first try never merges: with Ask, a batch the line already has comes back as -5. Only
    // then is the user asked, and the same entry is sent again with the answer.
    TOpResult r = store.SaveBatchQuiet(b, row, TOnSameBatch::Ask);
    bool merged = false;
    if (r.code == -5) {
        const int answer = AskBatchRepeat();
        // Neither yes nor no means cancel: nothing is written and the entry stays in the boxes.
        if (answer != mrYes && answer != mrNo) {
            EdBatchNo->setFocus();
            return;
        }
        // Yes adds to the row the line has; what no does is set by repeatNo_.
        r = store.SaveBatchQuiet(b, row, answer == mrYes ? TOnSameBatch::Add : repeatNo_);
        merged = true;
    }
    // The quiet save shows nothing itself, so the refusal is told here. The entry is kept for
    // correction, and for -4 the focus goes to the dates.
    if (!r.Ok()) {
        TSubRowStore::Tell(r);
        if (r.code == -4)
            datesFocus_->setFocus();
        return;
    }
    // A plain new batch is stored without a message, which keeps a run of entries quick.
    if (editing || merged)
        ShowMsg(editing ? kMsgEdited : kMsgCreated);
    // Clearing comes before the totals, because UpdateTotals may close the dialog.
    ClearEntry();
    refreshRows();
    UpdateTotals();
}

// Saves and tells the outcome; true only if the row was stored. Row 0 means a new row, otherwise
// the id of the row to change.
bool TFFactorExp::saveBatch(const TSubRowBatch& b, qint64 row, TOnSameBatch onSame)
{
    const TOpResult r = SubRows().SaveBatchQuiet(b, row, onSame);
    TSubRowStore::Tell(r);
    return r.Ok();
}

// ---------------------------------------------------------------------------------------
// The choose page.

void TFFactorExp::ChooseBatch()
{
    if (!MsExpExist.Active() || MsExpExist.IsEmpty()) {
        ShowMsg(kNoStockedBatch);
        return;
    }
    TFSelectColor_Exp d(this);
    // The dates and the batch number come from the current row of the stock list; the user gives
    // only the quantity and the note.
    showBatch(d, Selected_KCode, Selected_ACode, MsExpExist);
    d.SetBatchStock(Quantity::FromValue(MsExpExist.FieldByName(u"Mojodi").Value()));
    d.EdBatchNo->setText(MsExpExist.FieldByName(u"BatchNo").AsString());
    if (ui::ExecModal(d) == QDialog::Accepted)
        TakeExistingBatch(d.EnteredQty(), d.Note());
}

// Stores a quantity of the stock list's current batch, so that row must not move between the
// quantity dialog and this call. A batch the line already has can be added to or replaced, each
// with its own limit; another one only has to fit the request.
void TFFactorExp::TakeExistingBatch(Quantity q, const QString& note)
{
    const QString batch = MsExpExist.FieldByName(u"BatchNo").AsString();
    const Quantity stock = Quantity::FromValue(MsExpExist.FieldByName(u"Mojodi").Value());
    const TSubRowBatch b{batch,
                         QDate::fromString(MsExpExist.FieldByName(u"Manu_Date").AsString(), kDateText),
                         MsExpExist.FieldByName(u"Manu_Shdate").AsString(),
                         dateOf(MsExpExist, u"Exp_Date"),
                         MsExpExist.FieldByName(u"Exp_ShDate").AsString(),
                         q,
                         note};
    // The limits below are tested against the stored total read now, not the one last shown. If it
    // can't be read, nothing is written.
    if (!TryDatabase(kWho, {}, [&] { entered_ = SubRows().Totals().batches; }))
        return;
    // The line's row of the batch, as its list shows it.
    const bool found = MsTmpExp.Active() && MsTmpExp.Locate(u"BatchNo", batch);
    // What the line already holds of this batch, zero if the list has no such row.
    const Quantity had = found ? Quantity::FromValue(MsTmpExp.FieldByName(u"Qty").Value()) : Quantity();
    auto store = [&](TOnSameBatch onSame) {
        if (!saveBatch(b, 0, onSame))
            return;
        ShowMsg(kMsgCreated);
        refreshRows();
        UpdateTotals();
    };
    if (found) {
        const int answer = AskBatchRepeat();
        if (answer == mrYes) {
            // Adding is tested against the stock first, then the request. With 4 held, 5 more and
            // a stock of 8, 8 < 9 refuses it where stock limits the line. If the stock suffices, a
            // total of 6 and a request of 10 still refuse it, as 6 + 5 is 11.
            if (stock < had + q && StockLimitsLine(Selected_ACode, Selected_KCode))
                ShowMsg(ShortageText(kAddingExceedsStock, stock));
            else if (entered_ + q > Request())
                ShowMsg(kMsgAddingExceedsRequest);
            else
                store(TOnSameBatch::Add);
        } else if (answer == mrNo) {
            // Replacing takes the old quantity out first: from a total of 6, 4 held and 5 entered
            // give 6 - 4 + 5 = 7, which fits a request of 10.
            if (entered_ - had + q > Request())
                ShowMsg(kMsgReplacingExceedsRequest);
            else
                store(TOnSameBatch::Replace);
        }
        return;
    }
    if (entered_ + q > Request()) {
        ShowMsg(kMsgAddingExceedsRequest);
        return;
    }
    // Ask makes the store refuse, not merge, if the line has the batch although the list didn't
    // show it.
    if (saveBatch(b, 0, TOnSameBatch::Ask)) {
        refreshRows();
        UpdateTotals();
    }
}

// Changes only the quantity and note of a chosen row; its batch number and dates are sent back as
// they were. Used on the choose page, while the create page edits in its own boxes.
void TFFactorExp::EditChosenRow()
{
    const qint64 row = MsTmpExp.FieldByName(u"AutoId").AsLargeInt();
    const Quantity had = Quantity::FromValue(MsTmpExp.FieldByName(u"Qty").Value());
    const QString batch = MsTmpExp.FieldByName(u"BatchNo").AsString();
    TSubRowBatch b{batch, dateOf(MsTmpExp, u"Manu_Date"), MsTmpExp.FieldByName(u"Manu_Shdate").AsString(),
                   dateOf(MsTmpExp, u"Exp_Date"), MsTmpExp.FieldByName(u"Exp_ShDate").AsString(), had, {}};
    TFSelectColor_Exp d(this);
    showBatch(d, Selected_KCode, Selected_ACode, MsTmpExp);
    // The stock is shown only if the batch is still in the stock list, which holds just those with
    // a quantity left.
    if (MsExpExist.Active() && MsExpExist.Locate(u"BatchNo", batch))
        d.SetBatchStock(Quantity::FromValue(MsExpExist.FieldByName(u"Mojodi").Value()));
    d.EdBatchNo->setText(batch);
    d.EdNote->setText(MsTmpExp.FieldByName(u"Exp_Note").AsString());
    d.SetEnteredQty(had);
    if (ui::ExecModal(d) != QDialog::Accepted)
        return;
    b.qty = d.EnteredQty();
    b.note = d.Note();
    if (!TryDatabase(kWho, {}, [&] { entered_ = SubRows().Totals().batches; }))
        return;
    // The row's old quantity leaves the total before the new one counts. With a request of 10, a
    // total of 9 and 4 in this row, 5 gives 10 and passes, while 6 gives 11 and is refused.
    if (entered_ - had + b.qty > Request()) {
        ShowMsg(kMsgReplacingExceedsRequest);
        return;
    }
    if (!saveBatch(b, row, TOnSameBatch::Ask))
        return;
    ShowMsg(kMsgEdited);
    refreshRows();
    UpdateTotals();
}

// ---------------------------------------------------------------------------------------
// The chosen list.

bool TFFactorExp::CanChangeBatchRow()
{
    return !RefuseDispatchedBatch(Selected_KCode, MsTmpExp.FieldByName(u"BatchNo").AsString());
}

void TFFactorExp::EditChosen()
{
    // The order matters: the batch check reads the current row, so it comes after the tests for an
    // open, filled list.
    if (!MsTmpExp.Active() || MsTmpExp.IsEmpty() || !CanChangeBatchRow())
        return;
    AutoId_Selected_Date = MsTmpExp.FieldByName(u"AutoId").AsLargeInt();
    if (!OnCreatePage()) {
        EditChosenRow();
        return;
    }
    // Loads the row into the entry boxes; nothing is stored until the create button is pressed.
    // Each Gregorian date is set before its Solar twin, because changing the expiry box recomputes
    // the Solar one, and the row's own Solar text must be the last to land.
    EdBatchNo->setText(MsTmpExp.FieldByName(u"BatchNo").AsString().trimmed());
    DtManuDate->setDate(dateOf(MsTmpExp, u"Manu_Date"));
    EdManuShDate->SetDate(MsTmpExp.FieldByName(u"Manu_Shdate").AsString());
    DtExpDate->setDate(dateOf(MsTmpExp, u"Exp_Date"));
    EdExpShDate->SetDate(MsTmpExp.FieldByName(u"Exp_ShDate").AsString());
    SetBoxQuantity(CxQuantity, Quantity::FromValue(MsTmpExp.FieldByName(u"Qty").Value()));
    EdNote->setText(MsTmpExp.FieldByName(u"Exp_Note").AsString());
    // From here until ClearEntry the button changes this row and no longer creates one.
    BtnCreate->setText(kRowEdit);
    editFocus_->setFocus();
}

void TFFactorExp::DeleteChosen()
{
    // Unless a row was removed, the list and the total are left as they are.
    if (!RemoveCurrentRow(MsTmpExp, TSubRowKind::Batch, QStringLiteral("AutoId"), askDelete_,
                          [this] { return CanChangeBatchRow(); }))
        return;
    if (OnCreatePage())
        EdBatchNo->setFocus();
    refreshRows();
    // A removal can also complete the line: with a request of 10 and rows of 6, 4 and 2, deleting
    // the 2 brings the total to 10 and closes the dialog.
    UpdateTotals();
}
