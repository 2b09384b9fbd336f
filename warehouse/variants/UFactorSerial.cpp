/*
 * Gathers the serial numbers of one document line, one row for each unit, until their count equals
 * the line's quantity. Typed, generated and imported serials share one path, CreateClick, which
 * checks the input and the stock before saving; serials picked from the offer are saved by
 * TakeExistingSerial. A successful save or removal leads to refreshLists, which counts the rows in
 * the database again and may accept the dialog on the spot. Code that goes on after it must
 * therefore ask closing() first. The keys of the line have to be set before Activate opens the
 * lists.
 */
#include "warehouse/variants/UFactorSerial.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "platform/xlsx/Workbook.h"
#include "warehouse/documents/USelectKala_S.h"
#include "warehouse/variants/USerialGenerator.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kCaption = QStringLiteral("ايجاد و انتخاب سريال کالا");
const QString kEnteredLabel = QStringLiteral("تـــعداد وارد شده : ");
const QString kChosenLabel = QStringLiteral("تعداد انتخاب شده :");
const QString kAskLeave = QStringLiteral("تعداد سريال هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف اين سريال از فاکتور هستيد؟");
const QString kNoSerial = QStringLiteral("شماره سريال را وارد نمائيد");
const QString kOtherGoods = QStringLiteral("شماره سريال وارد شده مربوط به اين کالا نمي باشد.");
const QString kInStock = QStringLiteral("اين شماره سريال داراي موجودي مي باشد");
const QString kChosenAlready = QStringLiteral("اين شماره سريال قبلاً براي کالاي شما انتخاب شده است");
const QString kNotStored = QStringLiteral("خطا در ذخيره اطلاعات در بانک\r\nلطفا با  rad adiri تماس بگيريد");

} // namespace

// kind_ copies FDM1->S_F_K once, so the opener must set that before it constructs the dialog; a
// later change has no effect on the checks or the offer here.
TFFactorSerial::TFFactorSerial(QWidget* owner)
    : TLineRowsDialog(owner, {.anbarLabel = QStringLiteral("نــــــام انبار :"),
                              .kalaLabel = QStringLiteral("نـــــــام کالا :"),
                              .chosenTitle = QStringLiteral("سريالهاي انتخاب شده"),
                              .okButton = QStringLiteral("تاييد")}),
      MsTmpSerial(&FDM1->MSConnection1), MsOffer(&FDM1->MSConnection1), kind_(FDM1->S_F_K)
{
    setObjectName(QStringLiteral("FFactorSerial"));
    setWindowTitle(kCaption);
    askDelete_ = kAskDelete;
    Wording.save[int(TSubRowKind::Serial)] = {kNotStored};

    // The create page.
    TbNewSerial = ui::Named(new QWidget, "TbNewSerial");
    auto* nf = newForm_ = new QFormLayout(TbNewSerial);
    EdSerial = ui::Named(new ui::LatinEdit(TbNewSerial), "EdSerial");
    EdBWar = ui::Named(new ui::SolarDateEdit(TbNewSerial), "EdBWar");
    EdEWar = ui::Named(new ui::SolarDateEdit(TbNewSerial), "EdEWar");
    EdQty = NewShownBox(TbNewSerial, "EdQty");
    // One serial stands for one unit, so the box shows a fixed 1. The saves below do not read it.
    EdQty->setText(QStringLiteral("1"));
    EdQty->setLayoutDirection(Qt::LeftToRight);
    nf->addRow(QStringLiteral("شماره سريــــال كالا :"), EdSerial);
    nf->addRow(QStringLiteral("شروع گـــارانتي كالا :"), EdBWar);
    nf->addRow(QStringLiteral("پايان گــــــــارانتي كالا:"), EdEWar);
    nf->addRow(QStringLiteral("تعداد کالا  :"), EdQty);
    auto* nb = new QHBoxLayout;
    BtnCreate = ui::Named(new QPushButton(kRowCreate, TbNewSerial), "BtnCreate");
    BtnClear = ui::Named(new QPushButton(QStringLiteral("انصراف"), TbNewSerial), "BtnClear");
    BtnGenerate = ui::Named(new QPushButton(QStringLiteral("توليد سريال كالا = F2"), TbNewSerial), "BtnGenerate");
    BtnGenerate->setToolTip(BtnGenerate->text());
    BtnImport = ui::Named(new QPushButton(QStringLiteral("فراخواني ليست سریال ها از فايل اکسل"), TbNewSerial), "BtnImport");
    BtnImport->setToolTip(QStringLiteral("F5"));
    for (QPushButton* b : {BtnCreate, BtnClear, BtnGenerate, BtnImport}) {
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a box
        // could press one of them. Enter has its own handlers here.
        b->setAutoDefault(false);
        nb->addWidget(b);
    }
    nb->addStretch();
    nf->addRow(nb);

    // The choose page.
    TbSelectSerial = ui::Named(new QWidget, "TbSelectSerial");
    auto* sl = new QVBoxLayout(TbSelectSerial);
    auto* search = new QGroupBox(QStringLiteral(" جستجوي كالا : "), TbSelectSerial);
    auto* sf = new QFormLayout(search);
    EdSearchSerial = ui::Named(new ui::LatinEdit(search), "EdSearchSerial");
    sf->addRow(QStringLiteral("شماره سريال :"), EdSearchSerial);
    sl->addWidget(search);
    sl->addWidget(new QLabel(QStringLiteral("سريال هاي موجود از كالا"), TbSelectSerial));
    MsOffer.setObjectName(QStringLiteral("MsOffer"));
    G_Offer = grid::NewBoundGrid(TbSelectSerial, "G_Offer", &MsOffer,
                                 {{QStringLiteral("EWar"), QStringLiteral("پايان گارانتي"), 90, true, true},
                                  {QStringLiteral("BWar"), QStringLiteral("شروع گارانتي"), 90, true, true},
                                  {QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true,
                                   grid::SummaryKind::Count}});
    G_Offer->SetFooterVisible(true);
    sl->addWidget(G_Offer, 1);
    SetPages(TbNewSerial, TbSelectSerial);

    MsTmpSerial.setObjectName(QStringLiteral("MsTmpSerial"));
    SetChosenGrid(grid::NewBoundGrid(this, "G_Chosen", &MsTmpSerial,
                                  {{QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 110, true, true},
                                   {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 110, true, true},
                                   {QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true}}));

    // A warranty of a year from today.
    const QDate today = sys::Clock::Today();
    EdBWar->SetDate(DateToFarsiStr(today));
    EdEWar->SetDate(DateToFarsiStr(today.addDays(365)));

    connect(BtnCreate, &QPushButton::clicked, this, &TFFactorSerial::CreateClick);
    connect(BtnClear, &QPushButton::clicked, this, &TFFactorSerial::ClearEntry);
    connect(BtnGenerate, &QPushButton::clicked, this, &TFFactorSerial::GenerateSerials);
    // A lambda is needed because clicked carries a bool, while ImportSerialsFromExcel takes a file
    // path; without a path it asks for the file.
    connect(BtnImport, &QPushButton::clicked, this, [this] { ImportSerialsFromExcel(); });
    connect(G_Offer, &QAbstractItemView::doubleClicked, this, &TFFactorSerial::TakeExistingSerial);
    // textEdited reports typing by the user, not changes made by code. Clearing the box from code
    // therefore leaves the filter as it was, and TakeExistingSerial resets it itself.
    connect(EdSearchSerial, &QLineEdit::textEdited, this, [this](const QString& t) { SearchTyped(t); });
    chooseFocus_ = EdSearchSerial;
    // The keys: Enter from the warranty's start to its end and on to the serial, where
    // Enter creates (a serial typed), F2 generates and F5 imports; in the search box Enter,
    // Left and Down look the serial up; Enter on the offer takes its serial.
    ui::EnterMovesTo(EdBWar, EdEWar);
    ui::EnterMovesTo(EdEWar, EdSerial);
    // Enter in an empty box does nothing, whereas the button answers the same state with a
    // message.
    ui::OnEnterKey(EdSerial, [this] {
        if (!EdSerial->text().trimmed().isEmpty())
            CreateClick();
    });
    // generates_ is tested at the key press, not here, so it can still be changed after
    // construction.
    ui::OnKey(EdSerial, Qt::Key_F2, [this] {
        if (generates_)
            GenerateSerials();
    });
    ui::OnKey(EdSerial, Qt::Key_F5, [this] {
        if (generates_)
            ImportSerialsFromExcel();
    });
    ui::OnEnterKey(EdSearchSerial, [this] { SearchKey(); });
    for (int key : {Qt::Key_Left, Qt::Key_Down})
        ui::OnKey(EdSearchSerial, key, [this] { SearchKey(); });
    ui::OnEnterKey(G_Offer, [this] { TakeExistingSerial(); });
    resize(700, 600);
}

// Tells OpenSerialOffer which serials to list. Both conditions count: with an Owner other than
// TmpLine the ordinary offer is used even when the kind is SF_BFO.
bool TFFactorSerial::offersSold() const { return Owner == TSubRowOwner::TmpLine && kind_ == SF_kind::SF_BFO; }

void TFFactorSerial::SearchTyped(const QString& text) { filterOffer(text); }

void TFFactorSerial::SearchKey() { SearchSerial(); }

void TFFactorSerial::ShowCreatePage()
{
    TLineRowsDialog::ShowCreatePage();
    EnteredLabel()->setText(kEnteredLabel);
}

void TFFactorSerial::ShowChoosePage()
{
    TLineRowsDialog::ShowChoosePage();
    EnteredLabel()->setText(kChosenLabel);
}

// Opens the lists and closes a line that is already complete. The accept goes through a zero timer
// so that it comes from the event loop, not from the middle of showing the dialog. A request of 0
// without serials is complete as well. With CreateFromProductionForm on the create page, the
// dialog stays open.
void TFFactorSerial::Activate()
{
    if (OnCreatePage())
        EdSerial->setFocus();
    else
        chooseFocus_->setFocus();
    TryDatabase(kWho, {}, [this] {
        const TSubRowStore rows = SubRows();
        // The offer is opened for the choose page alone. On the create page it stays inactive, and
        // refreshLists leaves it so.
        if (!OnCreatePage())
            rows.OpenSerialOffer(MsOffer, offersSold());
        rows.OpenSerials(MsTmpSerial);
        count_ = rows.Totals().serials;
    });
    EdEntered->setText(QString::number(count_));
    // A line complete already closes as soon as the dialog runs.
    if (Quantity::FromRaw(count_ * Quantity::Scale) == Request() && !(CreateFromProductionForm && OnCreatePage()))
        QTimer::singleShot(0, this, [this] { QDialog::accept(); });
}

void TFFactorSerial::refreshLists()
{
    TryDatabase(kWho, {}, [this] {
        const TSubRowStore rows = SubRows();
        rows.OpenSerials(MsTmpSerial);
        MsTmpSerial.Last();
        if (MsOffer.Active()) {
            // The offer's position is kept by serial number. The serial may have left the offer in
            // the meantime; then the lookup finds nothing and the list stays where it opened.
            const QString at = MsOffer.IsEmpty() ? QString() : MsOffer.FieldByName(u"SerialNu").AsString();
            rows.OpenSerialOffer(MsOffer, offersSold());
            if (!at.isEmpty())
                MsOffer.Locate(u"SerialNu", at);
        }
    });
    // Comes last because it may accept the dialog, and the lists should be up to date by then.
    UpdateSerialCounts();
}

// The count is scaled before comparing: 3 serials become the raw value 3 * Scale, which equals a
// request of exactly 3. A count above the request does not close the dialog, nor can a request
// with a fraction be met. If the read fails, count_ keeps its former value.
void TFFactorSerial::UpdateSerialCounts()
{
    TryDatabase(kWho, {}, [this] { count_ = SubRows().Totals().serials; });
    EdEntered->setText(QString::number(count_));
    if (Quantity::FromRaw(count_ * Quantity::Scale) == Request() && !(CreateFromProductionForm && OnCreatePage()))
        QDialog::accept();
}

// accept() hides the dialog and sets its result but does not stop the code that called it, so
// loops ask here whether to go on. A dialog not yet shown answers true as well, which means
// generating or importing before then creates nothing.
bool TFFactorSerial::closing() const { return !isVisible() || result() == QDialog::Accepted; }

void TFFactorSerial::Confirm()
{
    UpdateSerialCounts();
    // The recount may have accepted the dialog already; without this return the user could still
    // be asked about leaving.
    if (closing())
        return;
    // Reached with equal numbers just in the case UpdateSerialCounts leaves open, the create page
    // with CreateFromProductionForm. With unequal numbers a set leaveRefused_ forbids leaving,
    // otherwise a Yes accepts. An accepted result therefore does not prove that the count matches
    // the quantity; the opener has to compare them.
    if (Quantity::FromRaw(count_ * Quantity::Scale) == Request())
        QDialog::accept();
    else if (!leaveRefused_.isEmpty())
        ShowMsg(leaveRefused_);
    else if (AskQuestion(kAskLeave))
        QDialog::accept();
}

// ---------------------------------------------------------------------------------------
// The create page.

void TFFactorSerial::SetWarrantyFrom(const QString& solarDate)
{
    // An invalid date leaves both boxes as they were.
    if (!IsValidFarsiDate(solarDate.trimmed()))
        return;
    const QDate from = FarsiStrToDate(solarDate.trimmed());
    EdBWar->SetDate(DateToFarsiStr(from));
    // The span is 365 days, not a calendar year: a start of 1402/01/01 ends on 1403/01/01, but
    // 1403/01/01, in a leap year, ends on 1403/12/30.
    EdEWar->SetDate(DateToFarsiStr(from.addDays(365)));
}

// The warranty dates stay, so that a run of serials can share them. Caption and row id must be
// reset together, as CreateClick tells a change from a new row by the caption.
void TFFactorSerial::ClearEntry()
{
    EdSerial->clear();
    EdSerial->setFocus();
    BtnCreate->setText(kRowCreate);
    AutoId_Selected_Date = 0;
}

bool TFFactorSerial::CheckSerialInput()
{
    auto refuse = [](const QString& text, QWidget* at) {
        ShowMsg(text);
        at->setFocus();
        return false;
    };
    if (EdSerial->text().trimmed().isEmpty())
        return refuse(kNoSerial, EdSerial);
    const QString start = EdBWar->text(), end = EdEWar->text();
    // Either warranty date may be left out; a box still holding kNoWarrantyDate skips its own
    // validity check and the comparison of the two.
    const bool hasStart = start != kNoWarrantyDate, hasEnd = end != kNoWarrantyDate;
    if (hasStart && !EdBWar->IsValid())
        return refuse(kMsgSBadStart, EdBWar);
    if (hasEnd && !EdEWar->IsValid())
        return refuse(kMsgSBadEnd, EdEWar);
    // The dates are compared as text, which gives the right order because they are written year
    // first with fixed widths: "1402/12/29" sorts before "1403/01/01". Equal dates pass.
    if (hasStart && hasEnd && start > end)
        return refuse(kMsgSStartAfterEnd, EdBWar);
    return true;
}

bool TFFactorSerial::CheckSerialAgainstStock()
{
    const QString serial = EdSerial->text().trimmed();
    QString refusal;
    const bool read = TryDatabase(kWho, {}, [&] {
        const TRecord known = ServerRead(QStringLiteral("Serial_Known;1"),
                                         {{QStringLiteral("SerialNu"), serial}, {QStringLiteral("K_Code"), Selected_KCode}});
        auto exists = [&](const char* what) { return known.Value(QString::fromLatin1(what)).toBool(); };
        // Outside SF_BFO a created serial has to be new, so being known anywhere is enough to
        // refuse it.
        if (kind_ != SF_kind::SF_BFO) {
            if (exists("Anywhere"))
                refusal = kMsgSKnown;
            return;
        }
        // For SF_BFO the serial must be known, belong to this goods item and have no stock left.
        // The tests run from the widest to the narrowest, so that the message names the first
        // condition that fails.
        if (!exists("Anywhere"))
            refusal = kMsgSSerialNotFound;
        else if (!exists("OfGoods"))
            refusal = kOtherGoods;
        else if (!exists("OfGoodsNone"))
            refusal = kInStock;
    });
    // A failed read counts as a refusal; otherwise the empty refusal text would pass for approval.
    if (!read)
        return false;
    if (refusal.isEmpty())
        return true;
    ShowMsg(refusal);
    EdSerial->setFocus();
    return false;
}

void TFFactorSerial::CreateClick()
{
    if (!CheckSerialInput() || !CheckSerialAgainstStock())
        return;
    // Has to be read before ClearEntry, which sets the caption back.
    const bool editing = BtnCreate->text() == kRowEdit;
    if (!saveTyped(EdSerial->text().trimmed(), editing ? AutoId_Selected_Date : 0))
        return;
    if (editing)
        ShowMsg(kMsgEdited);
    // The boxes are cleared before the refresh, since the refresh may close the dialog.
    ClearEntry();
    refreshLists();
}

// Saves without the store's own messages so that code -4 can have a special text; other failures
// go through Tell. A row of 0 inserts, another value changes that row. After -3 the serial stays
// in the box, selected for retyping.
bool TFFactorSerial::saveTyped(const QString& serial, qint64 row)
{
    const TOpResult r = SubRows().SaveSerialQuiet(serial, EdBWar->text(), EdEWar->text(), row, createdStock_);
    if (r.Ok())
        return true;
    if (r.code == -4) {
        // The line holds the serial already: the box empty again, a change given up.
        ShowMsg(kChosenAlready);
        EdSerial->clear();
        EdSerial->setFocus();
        // Leaves change mode, so that the next serial typed becomes a new row and does not
        // overwrite the one that was being changed.
        if (row != 0) {
            AutoId_Selected_Date = 0;
            BtnCreate->setText(kRowCreate);
        }
        return false;
    }
    TSubRowStore::Tell(r);
    if (r.code == -3) {
        EdSerial->setFocus();
        EdSerial->selectAll();
    }
    return false;
}

// Drops a change in progress first, otherwise a generated or imported serial would replace the row
// being edited. A refused serial shows its message and the caller's loop moves on to the next.
void TFFactorSerial::createSerial(const QString& serial)
{
    BtnCreate->setText(kRowCreate);
    AutoId_Selected_Date = 0;
    EdSerial->setText(serial);
    CreateClick();
}

void TFFactorSerial::GenerateSerials()
{
    // Whole units still open: a request of 12 with 5 serials leaves 7. The division drops a
    // fraction, so 2.5 counts as 2, and a result of 0 or less creates nothing.
    const qint64 wanted = Request().Raw() / Quantity::Scale - count_;
    QString prefix;
    QChar batch;
    if (!TryDatabase(kWho, {}, [&] {
            prefix = SerialPrefix(Selected_KCode, sys::Clock::Today());
            // Serials of the prefix in stock and in every temporary document: a second run
            // of the day, issued or not, takes the next letter.
            db::Query q(&FDM1->MSConnection1);
            // left() with the prefix's own length compares literally, where LIKE would treat
            // characters such as % or _ as wildcards. UNION merges serials found in both tables.
            q.SetSQL(QStringLiteral("SELECT SerialNu FROM dbo.S_Inventory WHERE left(SerialNu, :N) = :P "
                                    "UNION SELECT SerialNu FROM dbo.Tmp_Serial WHERE left(SerialNu, :N) = :P"));
            BindParams(q, {{"N", qint64(prefix.size())}, {"P", prefix}});
            q.Open();
            QStringList stored;
            for (q.First(); !q.Eof(); q.Next())
                stored << q.Fields(0).AsString();
            batch = NextSerialBatch(prefix, stored);
        }))
        return;
    // The numbering starts at 1 under the new batch letter. The number of attempts is fixed
    // beforehand, so a refused serial is not made up for by a further one.
    for (int i = 1; i <= wanted && !closing(); ++i)
        createSerial(MakeSerial(prefix, batch, i));
}

void TFFactorSerial::ImportSerialsFromExcel(const QString& path)
{
    QString file = path;
    if (file.isEmpty()) {
        QFileDialog d(this);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setNameFilters({QStringLiteral("Excel (*.xlsx)"), QStringLiteral("* (*)")});
        d.setOption(QFileDialog::DontUseNativeDialog);
        if (ui::ExecModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
            return;
        file = d.selectedFiles().first();
    }
    // A file that cannot be read changes nothing.
    xlsx::Workbook book;
    std::optional<xlsx::Sheet> sheet;
    if (book.Open(file))
        sheet = book.ReadSheet(0);
    // The failure goes to the log without a message to the user.
    if (!sheet) {
        LogText(kWho, file + QStringLiteral(" : ") + book.Error());
        return;
    }
    QStringList cells;
    const qint64 most = Request().Raw() / Quantity::Scale;
    // Reads column 1 from the last row upwards: with rows 1 to 10 and a request of 3, the serials
    // of rows 10, 9 and 8 are taken, in that order. An empty cell uses up a place too and is later
    // refused as a missing serial.
    for (int r = sheet->LastRow(); r >= sheet->FirstRow() && r > 0 && cells.size() < most; --r)
        cells << sheet->Text(r, 1);
    // The texts are already copied, so the workbook need not stay open while the loop below shows
    // messages.
    book.Close();
    for (const QString& c : cells) {
        // The limit above is the whole request, not what is still open, so a line that had serials
        // before may fill up and close the dialog before the list ends.
        if (closing())
            break;
        createSerial(c);
    }
}

// ---------------------------------------------------------------------------------------
// The choose page.

void TFFactorSerial::filterOffer(const QString& text)
{
    const QString t = text.trimmed().toLower();
    // The text is captured by value because the filter outlives this call. Both sides are in lower
    // case, so "b12" finds "AB123". An empty text leaves the filter off.
    MsOffer.OnFilterRecord = [t](db::DataSet& ds) { return ds.FieldByName(u"SerialNu").AsString().toLower().contains(t); };
    MsOffer.SetFiltered(false);
    if (!t.isEmpty())
        MsOffer.SetFiltered(true);
}

// An exact serial is taken at once, so a complete number followed by Enter needs no click in the
// list. Otherwise focus goes to whatever the typed filter has left, and the message appears when
// nothing is left.
void TFFactorSerial::SearchSerial()
{
    const QString text = EdSearchSerial->text().trimmed();
    if (text.isEmpty()) {
        G_Offer->setFocus();
        return;
    }
    bool found = false;
    if (!TryDatabase(kWho, {}, [&] {
            // A separate procedure object asks the server for the one serial, which leaves the
            // shown offer, its filter and its position untouched.
            db::StoredProc one(&FDM1->MSConnection1);
            SubRows().OpenSerialOffer(one, offersSold(), text);
            found = !one.IsEmpty();
        }))
        return;
    if (found && MsOffer.Locate(u"SerialNu", text)) {
        TakeExistingSerial();
        return;
    }
    if (MsOffer.Active() && !MsOffer.IsEmpty()) {
        G_Offer->setFocus();
        return;
    }
    ShowMsg(kMsgSSerialNotFound);
    EdSearchSerial->selectAll();
}

void TFFactorSerial::TakeExistingSerial()
{
    if (!MsOffer.Active() || MsOffer.IsEmpty()) {
        ShowMsg(kMsgSNoSerials);
        return;
    }
    const QString serial = MsOffer.FieldByName(u"SerialNu").AsString().trimmed();
    // Tests the count as it would be after adding: with a request of 3 and 3 serials chosen, 4
    // exceeds 3 and the serial is refused before a write is tried.
    if (Quantity::FromRaw((count_ + 1) * Quantity::Scale) > Request()) {
        ShowMsg(kMsgAddingExceedsRequest);
        return;
    }
    // The warranty dates come from the offer's row, not from the boxes of the create page, and the
    // 0 asks for a new row.
    const TOpResult r = SubRows().SaveSerialQuiet(serial, MsOffer.FieldByName(u"BWar").AsString().trimmed(),
                                                  MsOffer.FieldByName(u"EWar").AsString().trimmed(), 0, chosenStock_);
    if (r.code == -4) {
        ShowMsg(kChosenAlready);
        EdSearchSerial->setFocus();
        EdSearchSerial->selectAll();
        return;
    }
    if (!r.Ok()) {
        TSubRowStore::Tell(r);
        return;
    }
    const QString searched = EdSearchSerial->text();
    refreshLists();
    LogText(QStringLiteral("Insert Serial : mstable :"), serial + QStringLiteral(" Search :") + searched);
    if (closing())
        return;
    EdSearchSerial->clear();
    // Needed because clear() does not raise textEdited; without it the list would stay narrowed to
    // the old search under an empty box.
    filterOffer({});
    EdSearchSerial->setFocus();
}

// ---------------------------------------------------------------------------------------
// The chosen list.

bool TFFactorSerial::CanChangeSerialRow()
{
    return !RefuseDispatchedSerial(Selected_ACode, Selected_KCode, MsTmpSerial.FieldByName(u"SerialNu").AsString());
}

void TFFactorSerial::EditChosen()
{
    if (!MsTmpSerial.Active() || MsTmpSerial.IsEmpty())
        return;
    AutoId_Selected_Date = MsTmpSerial.FieldByName(u"AutoID").AsLargeInt();
    if (!OnCreatePage() || !CanChangeSerialRow())
        return;
    EdBWar->SetDate(MsTmpSerial.FieldByName(u"BWar").AsString());
    EdEWar->SetDate(MsTmpSerial.FieldByName(u"EWar").AsString());
    EdSerial->setText(MsTmpSerial.FieldByName(u"SerialNu").AsString());
    // This caption is what puts the create page in change mode. Focus goes to the warranty's
    // start, from where Enter leads through the end date and the serial to the save.
    BtnCreate->setText(kRowEdit);
    EdBWar->setFocus();
}

// The refresh counts again, so a removal can also complete the line: with a request of 3 and 4
// serials chosen, removing one closes the dialog.
void TFFactorSerial::DeleteChosen()
{
    if (RemoveCurrentRow(MsTmpSerial, TSubRowKind::Serial, QStringLiteral("AutoID"), askDelete_,
                         [this] { return CanChangeSerialRow(); }))
        refreshLists();
}
