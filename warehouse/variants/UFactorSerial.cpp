#include "warehouse/variants/UFactorSerial.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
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

TFFactorSerial::TFFactorSerial(QWidget* owner)
    : TLineRowsDialog(owner, {.anbarLabel = QStringLiteral("نــــــام انبار :"),
                              .kalaLabel = QStringLiteral("نـــــــام کالا :"),
                              .chosenTitle = QStringLiteral("سريالهاي انتخاب شده"),
                              .okButton = QStringLiteral("تاييد")}),
      MsTmpSerial(&FDM1->MSConnection1), MsOffer(&FDM1->MSConnection1), kind_(FDM1->S_F_K)
{
    setObjectName(QStringLiteral("FFactorSerial"));
    setWindowTitle(kCaption);

    // The create page.
    TbNewSerial = ui::Named(new QWidget, "TbNewSerial");
    auto* nf = new QFormLayout(TbNewSerial);
    EdSerial = ui::Named(new ui::LatinEdit(TbNewSerial), "EdSerial");
    EdBWar = ui::Named(new ui::SolarDateEdit(TbNewSerial), "EdBWar");
    EdEWar = ui::Named(new ui::SolarDateEdit(TbNewSerial), "EdEWar");
    EdQty = NewShownBox(TbNewSerial, "EdQty");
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
    MsOffer.SetSQL(offerSql(false));
    G_Offer = grid::NewBoundGrid(TbSelectSerial, "G_Offer", &MsOffer,
                                 {{QStringLiteral("EWar"), QStringLiteral("پايان گارانتي"), 90, true, true},
                                  {QStringLiteral("BWar"), QStringLiteral("شروع گارانتي"), 90, true, true},
                                  {QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true,
                                   grid::SummaryKind::Count}});
    G_Offer->SetFooterVisible(true);
    sl->addWidget(G_Offer, 1);
    SetPages(TbNewSerial, TbSelectSerial);

    MsTmpSerial.setObjectName(QStringLiteral("MsTmpSerial"));
    MsTmpSerial.SetSQL(QStringLiteral("SELECT AutoID, SerialNu, BWar, EWar FROM dbo.Tmp_Serial WHERE TmpHeader_id = :Tmp "
                                      "AND TmpDetail_RowId = :Row AND A_Code = :A AND K_Code = :K ORDER BY AutoID"));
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
    connect(BtnImport, &QPushButton::clicked, this, [this] { ImportSerialsFromExcel(); });
    connect(G_Offer, &QAbstractItemView::doubleClicked, this, &TFFactorSerial::TakeExistingSerial);
    connect(EdSearchSerial, &QLineEdit::textEdited, this, &TFFactorSerial::filterOffer);
    for (QObject* o : {static_cast<QObject*>(EdSerial), static_cast<QObject*>(EdBWar), static_cast<QObject*>(EdEWar),
                       static_cast<QObject*>(EdSearchSerial), static_cast<QObject*>(G_Offer)})
        o->installEventFilter(this);
    resize(700, 600);
}

QString TFFactorSerial::offerSql(bool oneSerial) const
{
    const QString one = oneSerial ? QStringLiteral(" AND s.SerialNu = :S") : QString();
    if (kind_ == SF_kind::SF_BFO)
        // A sale return takes back what was sold: the goods item's serials whose stock is 0
        // in every warehouse.
        return QStringLiteral("SELECT s.SerialNu, s.BWar, s.EWar FROM dbo.S_Inventory s WHERE s.K_Code = :K") + one
             + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Serial t WHERE t.TmpHeader_id = :Tmp "
                              "AND t.K_Code = s.K_Code AND t.SerialNu = s.SerialNu) "
                              "GROUP BY s.K_Code, s.SerialNu, s.BWar, s.EWar HAVING sum(s.Mojodi) = 0 ORDER BY s.SerialNu");
    return QStringLiteral("SELECT s.SerialNu, s.BWar, s.EWar FROM dbo.S_Inventory s WHERE s.A_Code = :A AND s.K_Code = :K "
                          "AND s.Mojodi > 0")
         + one
         + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Serial t WHERE t.TmpHeader_id = :Tmp "
                          "AND t.A_Code = s.A_Code AND t.K_Code = s.K_Code AND t.SerialNu = s.SerialNu) ORDER BY s.SerialNu");
}

void TFFactorSerial::bindOffer(db::Query& q) const
{
    q.ParamByName(u"Tmp").SetAsInteger(TmpFactorId);
    q.ParamByName(u"K").SetAsString(Selected_KCode);
    if (kind_ != SF_kind::SF_BFO)
        q.ParamByName(u"A").SetAsString(Selected_ACode);
}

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

void TFFactorSerial::Activate()
{
    if (OnCreatePage())
        EdSerial->setFocus();
    else
        EdSearchSerial->setFocus();
    TryDatabase(kWho, {}, [this] {
        if (!OnCreatePage()) {
            MsOffer.Close();
            bindOffer(MsOffer);
            MsOffer.Open();
        }
        MsTmpSerial.Close();
        Bind(MsTmpSerial, LineKeys());
        MsTmpSerial.Open();
        count_ = LineSerialCount(TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode);
    });
    EdEntered->setText(QString::number(count_));
    // A line complete already closes as soon as the dialog runs.
    if (Quantity::FromRaw(count_ * Quantity::Scale) == Request() && !(CreateFromProductionForm && OnCreatePage()))
        QTimer::singleShot(0, this, [this] { QDialog::accept(); });
}

void TFFactorSerial::refreshLists()
{
    TryDatabase(kWho, {}, [this] {
        MsTmpSerial.Reopen();
        MsTmpSerial.Last();
        if (MsOffer.Active()) {
            const QString at = MsOffer.IsEmpty() ? QString() : MsOffer.FieldByName(u"SerialNu").AsString();
            MsOffer.Refresh();
            if (!at.isEmpty())
                MsOffer.Locate(u"SerialNu", at);
        }
    });
    UpdateSerialCounts();
}

void TFFactorSerial::UpdateSerialCounts()
{
    TryDatabase(kWho, {}, [this] { count_ = LineSerialCount(TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode); });
    EdEntered->setText(QString::number(count_));
    if (Quantity::FromRaw(count_ * Quantity::Scale) == Request() && !(CreateFromProductionForm && OnCreatePage()))
        QDialog::accept();
}

bool TFFactorSerial::closing() const { return !isVisible() || result() == QDialog::Accepted; }

void TFFactorSerial::Confirm()
{
    if (Quantity::FromRaw(count_ * Quantity::Scale) == Request() || AskQuestion(kAskLeave))
        QDialog::accept();
}

// ---------------------------------------------------------------------------------------
// The create page.

void TFFactorSerial::SetWarrantyFrom(const QString& solarDate)
{
    if (!IsValidFarsiDate(solarDate.trimmed()))
        return;
    const QDate from = FarsiStrToDate(solarDate.trimmed());
    EdBWar->SetDate(DateToFarsiStr(from));
    EdEWar->SetDate(DateToFarsiStr(from.addDays(365)));
}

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
    const bool hasStart = start != kNoWarrantyDate, hasEnd = end != kNoWarrantyDate;
    if (hasStart && !EdBWar->IsValid())
        return refuse(kMsgSBadStart, EdBWar);
    if (hasEnd && !EdEWar->IsValid())
        return refuse(kMsgSBadEnd, EdEWar);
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
        if (kind_ != SF_kind::SF_BFO) {
            if (exists("Anywhere"))
                refusal = kMsgSKnown;
            return;
        }
        if (!exists("Anywhere"))
            refusal = kMsgSSerialNotFound;
        else if (!exists("OfGoods"))
            refusal = kOtherGoods;
        else if (!exists("OfGoodsNone"))
            refusal = kInStock;
    });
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
    if (BtnCreate->text() == kRowEdit)
        SaveEditedSerial();
    else
        AddNewSerial();
}

bool TFFactorSerial::lineHolds(const QString& serial, qint64 except)
{
    return ServerRead(QStringLiteral("Tmp_LineHoldsSerial;1"), {{QStringLiteral("TmpHeader_id"), TmpFactorId},
                                                                 {QStringLiteral("TmpDetail_RowId"), TmpDetailRowID},
                                                                 {QStringLiteral("A_Code"), Selected_ACode},
                                                                 {QStringLiteral("K_Code"), Selected_KCode},
                                                                 {QStringLiteral("SerialNu"), serial},
                                                                 {QStringLiteral("Except_Id"), except}})
        .Value(u"Held")
        .toBool();
}

void TFFactorSerial::AddNewSerial()
{
    const QString serial = EdSerial->text().trimmed();
    bool had = false;
    if (!TryDatabase(kWho, {}, [&] { had = lineHolds(serial, 0); }))
        return;
    if (had) {
        ShowMsg(kChosenAlready);
        EdSerial->clear();
        EdSerial->setFocus();
        return;
    }
    if (!AddTmpSerialRow(serial, EdBWar->text(), EdEWar->text()))
        return;
    ClearEntry();
    refreshLists();
}

void TFFactorSerial::SaveEditedSerial()
{
    const QString serial = EdSerial->text().trimmed();
    bool other = false;
    if (!TryDatabase(kWho, {}, [&] { other = lineHolds(serial, AutoId_Selected_Date); }))
        return;
    if (other) {
        ShowMsg(kChosenAlready);
        EdSerial->clear();
        EdSerial->setFocus();
        BtnCreate->setText(kRowCreate);
        return;
    }
    if (!WriteRow(kEditSerial, {{QStringLiteral("AutoID"), AutoId_Selected_Date},
                                {QStringLiteral("SerialNu"), EdSerial->text()},
                                {QStringLiteral("BWar"), EdBWar->text()},
                                {QStringLiteral("EWar"), EdEWar->text()}}))
        return;
    ShowMsg(kMsgEdited);
    ClearEntry();
    refreshLists();
}

bool TFFactorSerial::AddTmpSerialRow(const QString& serial, const QString& bWar, const QString& eWar)
{
    return WriteRow(kNewSerialRow,
                       {{QStringLiteral("TmpHeader_id"), TmpFactorId},
                        {QStringLiteral("TmpDetail_RowId"), TmpDetailRowID},
                        {QStringLiteral("A_Code"), Selected_ACode},
                        {QStringLiteral("K_Code"), Selected_KCode},
                        {QStringLiteral("SerialNu"), serial},
                        {QStringLiteral("BWar"), bWar},
                        {QStringLiteral("EWar"), eWar}},
                       kNotStored);
}

void TFFactorSerial::createSerial(const QString& serial)
{
    BtnCreate->setText(kRowCreate);
    AutoId_Selected_Date = 0;
    EdSerial->setText(serial);
    CreateClick();
}

void TFFactorSerial::GenerateSerials()
{
    const qint64 wanted = Request().Raw() / Quantity::Scale - count_;
    QString prefix;
    QChar batch;
    if (!TryDatabase(kWho, {}, [&] {
            prefix = SerialPrefix(Selected_KCode, sys::Clock::Today());
            // Serials of the prefix in stock and in every temporary document: a second run
            // of the day, issued or not, takes the next letter.
            db::Query q(&FDM1->MSConnection1);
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
    if (!sheet) {
        LogText(kWho, file + QStringLiteral(" : ") + book.Error());
        return;
    }
    QStringList cells;
    const qint64 most = Request().Raw() / Quantity::Scale;
    for (int r = sheet->LastRow(); r >= sheet->FirstRow() && r > 0 && cells.size() < most; --r)
        cells << sheet->Text(r, 1);
    book.Close();
    for (const QString& c : cells) {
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
    MsOffer.OnFilterRecord = [t](db::DataSet& ds) { return ds.FieldByName(u"SerialNu").AsString().toLower().contains(t); };
    MsOffer.SetFiltered(false);
    if (!t.isEmpty())
        MsOffer.SetFiltered(true);
}

void TFFactorSerial::SearchSerial()
{
    const QString text = EdSearchSerial->text().trimmed();
    if (text.isEmpty()) {
        G_Offer->setFocus();
        return;
    }
    bool found = false;
    if (!TryDatabase(kWho, {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(offerSql(true));
            bindOffer(q);
            q.ParamByName(u"S").SetAsString(text);
            q.Open();
            found = !q.IsEmpty();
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
    const QString serial = MsOffer.FieldByName(u"SerialNu").AsString();
    bool had = false;
    if (!TryDatabase(kWho, {}, [&] { had = lineHolds(serial, 0); }))
        return;
    if (had) {
        ShowMsg(kChosenAlready);
        EdSearchSerial->setFocus();
        EdSearchSerial->selectAll();
        return;
    }
    if (Quantity::FromRaw((count_ + 1) * Quantity::Scale) > Request()) {
        ShowMsg(kMsgAddingExceedsRequest);
        return;
    }
    if (!AddTmpSerialRow(serial, MsOffer.FieldByName(u"BWar").AsString(), MsOffer.FieldByName(u"EWar").AsString()))
        return;
    const QString searched = EdSearchSerial->text();
    refreshLists();
    LogText(QStringLiteral("Insert Serial : mstable :"), serial + QStringLiteral(" Search :") + searched);
    if (closing())
        return;
    EdSearchSerial->clear();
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
    BtnCreate->setText(kRowEdit);
    EdBWar->setFocus();
}

void TFFactorSerial::DeleteChosen()
{
    if (RemoveCurrentRow(MsTmpSerial, QStringLiteral("S"), QStringLiteral("AutoID"), kAskDelete,
                         [this] { return CanChangeSerialRow(); }))
        refreshLists();
}

bool TFFactorSerial::PageKey(QObject* o, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == G_Offer && enter) {
        TakeExistingSerial();
        return true;
    }
    if (o == EdBWar && enter) {
        EdEWar->setFocus();
        return true;
    }
    if (o == EdEWar && enter) {
        EdSerial->setFocus();
        return true;
    }
    if (o == EdSerial) {
        if (enter) {
            if (!EdSerial->text().trimmed().isEmpty())
                CreateClick();
            return true;
        }
        if (key == Qt::Key_F2) {
            GenerateSerials();
            return true;
        }
        if (key == Qt::Key_F5) {
            ImportSerialsFromExcel();
            return true;
        }
    }
    if (o == EdSearchSerial && (enter || key == Qt::Key_Left || key == Qt::Key_Down)) {
        SearchSerial();
        return true;
    }
    return false;
}
