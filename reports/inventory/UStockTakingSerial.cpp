#include "reports/inventory/UStockTakingSerial.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "reports/inventory/UStockTakingCore.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kWhoSerial = QStringLiteral("FStockTaking_Serial");
const QString kSerialCreate = QStringLiteral("ايجاد");
const QString kSerialEdit = QStringLiteral("اصلاح");
const QString kSerialNoDate = QStringLiteral("0000/00/00");
const QString kSerialChosen = QStringLiteral("اين شماره سريال قبلاً براي کالاي شما انتخاب شده است");
const QString kSerialKnown = QStringLiteral("اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد.");
const QString kSerialNoOffer = QStringLiteral("از کالاي مورد نظر هيچ شماره سريالي موجود نمي باشد");

} // namespace

// One serial of the line, new or changed: the server's checks (dbo.StockTaking_SaveSerial).
const TOperation kStockTakingSaveSerial{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("StockTaking_SaveSerial;1"),
    .args = {"Line_RowID", "Edit_RowID", "SerialNu", "BWar", "EWar", "FromStock"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Serial_RowID")},
    .outcomes = {{-1, "شماره سريال را وارد نمائيد"},
                 {-2, kMsgStockTagNotCounting},
                 {-3, kSerialKnown},
                 {-4, kSerialChosen}},
    .error = kMsgInsertFailed,
    .errorDetail = true,
};
const TOperation kStockTakingDelSerial{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("StockTaking_DelSerial;1"),
    .args = {"Serial_RowID"},
    .outcomes = {{-2, kMsgStockTagNotCounting}},
};

TFStockTaking_Serial::TFStockTaking_Serial(QWidget* owner)
    : TLineRowsDialog(owner, {.anbarLabel = QStringLiteral("نــــــام انبار :"),
                              .kalaLabel = QStringLiteral("نـــــــام کالا :"),
                              .chosenTitle = QStringLiteral("سريالهاي انتخاب شده"),
                              .okButton = QStringLiteral("تاييد")}),
      MsRows(&FDM1->MSConnection1), MsOffer(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FStockTaking_Serial"));
    setWindowTitle(QStringLiteral("ايجاد و انتخاب سريال کالا"));

    TbNewSerial = ui::Named(new QWidget, "TbNewSerial");
    auto* nf = new QFormLayout(TbNewSerial);
    EdSerial = ui::Named(new ui::LatinEdit(TbNewSerial), "EdSerial");
    EdBWar = ui::Named(new ui::SolarDateEdit(TbNewSerial), "EdBWar");
    EdEWar = ui::Named(new ui::SolarDateEdit(TbNewSerial), "EdEWar");
    EdQty = NewShownBox(TbNewSerial, "EdQty");
    EdQty->setText(QStringLiteral("1"));
    EdQty->setLayoutDirection(Qt::LeftToRight);
    // The entry left to right: the warranty, then the serial.
    nf->addRow(QStringLiteral("شروع گـــارانتي كالا :"), EdBWar);
    nf->addRow(QStringLiteral("پايان گــــــــارانتي كالا:"), EdEWar);
    nf->addRow(QStringLiteral("شماره سريــــال كالا :"), EdSerial);
    nf->addRow(QStringLiteral("تعداد کالا  :"), EdQty);
    auto* nb = new QHBoxLayout;
    BtnCreate = ui::Named(new QPushButton(kSerialCreate, TbNewSerial), "BtnCreate");
    BtnClear = ui::Named(new QPushButton(QStringLiteral("انصراف"), TbNewSerial), "BtnClear");
    for (QPushButton* b : {BtnCreate, BtnClear}) {
        b->setAutoDefault(false);
        nb->addWidget(b);
    }
    nb->addStretch();
    nf->addRow(nb);

    TbSelectSerial = ui::Named(new QWidget, "TbSelectSerial");
    auto* sl = new QVBoxLayout(TbSelectSerial);
    auto* search = new QGroupBox(QStringLiteral(" جستجوي كالا : "), TbSelectSerial);
    auto* sf = new QFormLayout(search);
    EdSearchSerial = ui::Named(new ui::LatinEdit(search), "EdSearchSerial");
    sf->addRow(QStringLiteral("شماره سريال :"), EdSearchSerial);
    sl->addWidget(search);
    sl->addWidget(new QLabel(QStringLiteral("سريال هاي موجود از كالا"), TbSelectSerial));
    MsOffer.setObjectName(QStringLiteral("MsOffer"));
    MsOffer.SetSQL(QStringLiteral(
        "SELECT s.SerialNu, s.BWar, s.EWar FROM dbo.S_Inventory s WHERE s.A_Code = :A AND s.K_Code = :K AND s.Mojodi > 0 "
        "AND NOT EXISTS (SELECT 1 FROM dbo.S_StockTaking t WHERE t.ST_Id = :Tmp AND t.D_ST_RowID = :Row AND t.SerialNu = s.SerialNu) "
        "ORDER BY s.SerialNu"));
    G_Offer = grid::NewBoundGrid(TbSelectSerial, "G_Offer", &MsOffer,
                                 {{QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true},
                                  {QStringLiteral("BWar"), QStringLiteral("شروع گارانتي"), 90, true, true},
                                  {QStringLiteral("EWar"), QStringLiteral("پايان گارانتي"), 90, true, true}});
    sl->addWidget(G_Offer, 1);
    SetPages(TbNewSerial, TbSelectSerial);

    MsRows.setObjectName(QStringLiteral("MsRows"));
    MsRows.SetSQL(QStringLiteral("SELECT RowID, SerialNu, BWar, EWar FROM dbo.S_StockTaking WHERE ST_Id = :Tmp "
                                 "AND D_ST_RowID = :Row AND A_Code = :A AND K_Code = :K ORDER BY RowID"));
    SetChosenGrid(grid::NewBoundGrid(this, "G_Chosen", &MsRows,
                                     {{QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true},
                                      {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 110, true, true},
                                      {QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 110, true, true}}));

    // A warranty from today for 100 days.
    const QDate today = sys::Clock::Today();
    EdBWar->SetDate(DateToFarsiStr(today));
    EdEWar->SetDate(DateToFarsiStr(today.addDays(100)));

    connect(BtnCreate, &QPushButton::clicked, this, &TFStockTaking_Serial::CreateClick);
    connect(BtnClear, &QPushButton::clicked, this, &TFStockTaking_Serial::ClearEntry);
    connect(G_Offer, &QAbstractItemView::doubleClicked, this, &TFStockTaking_Serial::TakeExistingSerial);
    connect(EdSearchSerial, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            MsOffer.Locate(u"SerialNu", t.trimmed(), db::LocateOptions(db::LocateOption::PartialKey) | db::LocateOption::CaseInsensitive);
    });
    for (QObject* o : std::initializer_list<QObject*>{EdSerial, EdBWar, EdEWar, EdSearchSerial, G_Offer})
        o->installEventFilter(this);
    resize(700, 600);
}

void TFStockTaking_Serial::ShowCreatePage()
{
    TLineRowsDialog::ShowCreatePage();
    EnteredLabel()->setText(QStringLiteral("تـــعداد وارد شده : "));
}

void TFStockTaking_Serial::ShowChoosePage()
{
    TLineRowsDialog::ShowChoosePage();
    EnteredLabel()->setText(QStringLiteral("تعداد انتخاب شده :"));
}

void TFStockTaking_Serial::Activate()
{
    TryDatabase(kWhoSerial, {}, [this] {
        Bind(MsRows, LineKeys());
        MsRows.Open();
        Bind(MsOffer, LineKeys());
        if (!OnCreatePage())
            MsOffer.Open();
    });
    if (OnCreatePage())
        EdSerial->setFocus();
    else
        G_Offer->setFocus();
    Recount();
}

void TFStockTaking_Serial::Recount()
{
    TryDatabase(kWhoSerial, {}, [this] {
        MsRows.Reopen();
        if (MsOffer.Active())
            MsOffer.Reopen();
        count_ = MsRows.RecordCount();
    });
    EdEntered->setText(QString::number(count_));
    if (Quantity::FromValue(count_) == Request())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                QDialog::accept();
        });
}

void TFStockTaking_Serial::ClearEntry()
{
    EdSerial->clear();
    AutoId_Selected_Date = 0;
    BtnCreate->setText(kSerialCreate);
    EdSerial->setFocus();
}

bool TFStockTaking_Serial::checkEntry()
{
    const auto refuse = [](QWidget* box, const QString& text) {
        ShowMsg(text);
        box->setFocus();
        return false;
    };
    if (EdSerial->text().trimmed().isEmpty())
        return refuse(EdSerial, QStringLiteral("شماره سريال را وارد نمائيد"));
    // All zeros is "no warranty date".
    const QString b = EdBWar->Date().trimmed(), e = EdEWar->Date().trimmed();
    if (b != kSerialNoDate && !EdBWar->IsValid())
        return refuse(EdBWar, QStringLiteral("تاريخ شروع گارانتي راصحيح وارد نمائيد"));
    if (e != kSerialNoDate && !EdEWar->IsValid())
        return refuse(EdEWar, QStringLiteral("تاريخ پايان گارانتي را صحيح وارد نمائيد"));
    if (b != kSerialNoDate && e != kSerialNoDate && WholeFarsiDate(b) > WholeFarsiDate(e))
        return refuse(EdBWar, QStringLiteral("تاريخ شروع گارانتي  بايد از تاريخ پايان گارانتي كوچكتر باشد"));
    return true;
}

void TFStockTaking_Serial::CreateClick()
{
    if (!checkEntry())
        return;
    const bool editing = AutoId_Selected_Date != 0;
    const TRecord rec{{QStringLiteral("Line_RowID"), TmpDetailRowID},
                      {QStringLiteral("Edit_RowID"), AutoId_Selected_Date},
                      {QStringLiteral("SerialNu"), EdSerial->text().trimmed()},
                      {QStringLiteral("BWar"), EdBWar->Date().trimmed()},
                      {QStringLiteral("EWar"), EdEWar->Date().trimmed()},
                      {QStringLiteral("FromStock"), false}};
    const TOpResult r = PerformOperation(kStockTakingSaveSerial, rec, {FDM1->MSConnection1, Session().UserCode, kWhoSerial});
    if (!r.Ok()) {
        ShowOutcome(r);
        if (r.code == -3) {
            EdSerial->setFocus();
            EdSerial->selectAll();
        } else if (r.code == -4) {
            EdSerial->clear();
            EdSerial->setFocus();
            if (editing) {
                AutoId_Selected_Date = 0;
                BtnCreate->setText(kSerialCreate);
            }
        }
        return;
    }
    if (editing)
        ShowMsg(kMsgEdited);
    ClearEntry();
    Recount();
}

void TFStockTaking_Serial::TakeExistingSerial()
{
    if (!MsOffer.Active() || MsOffer.IsEmpty()) {
        ShowMsg(kSerialNoOffer);
        return;
    }
    const TRecord rec{{QStringLiteral("Line_RowID"), TmpDetailRowID},
                      {QStringLiteral("Edit_RowID"), 0},
                      {QStringLiteral("SerialNu"), MsOffer.FieldByName(u"SerialNu").AsString().trimmed()},
                      {QStringLiteral("BWar"), MsOffer.FieldByName(u"BWar").AsString().trimmed()},
                      {QStringLiteral("EWar"), MsOffer.FieldByName(u"EWar").AsString().trimmed()},
                      {QStringLiteral("FromStock"), true}};
    const TOpResult r = PerformOperation(kStockTakingSaveSerial, rec, {FDM1->MSConnection1, Session().UserCode, kWhoSerial});
    if (!r.Ok()) {
        ShowOutcome(r);
        return;
    }
    Recount();
    MsRows.Last();
}

void TFStockTaking_Serial::EditChosen()
{
    if (!MsRows.Active() || MsRows.IsEmpty() || !OnCreatePage())
        return;
    AutoId_Selected_Date = MsRows.FieldByName(u"RowID").AsLargeInt();
    EdBWar->SetDate(MsRows.FieldByName(u"BWar").AsString());
    EdEWar->SetDate(MsRows.FieldByName(u"EWar").AsString());
    EdSerial->setText(MsRows.FieldByName(u"SerialNu").AsString().trimmed());
    BtnCreate->setText(kSerialEdit);
    EdBWar->setFocus();
}

void TFStockTaking_Serial::DeleteChosen()
{
    if (!MsRows.Active() || MsRows.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمن به حذف اين سريال از فاکتور هستيد؟")))
        return;
    const TOpResult r = PerformOperation(kStockTakingDelSerial, {{QStringLiteral("Serial_RowID"), MsRows.FieldByName(u"RowID").Value()}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoSerial});
    ShowOutcome(r);
    Recount();
}

void TFStockTaking_Serial::Confirm()
{
    Recount();
    if (Quantity::FromValue(count_) != Request()) {
        ShowMsg(QStringLiteral("تعداد سریال ها با تعداد کالا برابر نیست. امکان خروج وجود ندارد."));
        return;
    }
    QDialog::accept();
}

bool TFStockTaking_Serial::PageKey(QObject* o, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (o == EdBWar) {
        EdEWar->setFocus();
        return true;
    }
    if (o == EdEWar) {
        EdSerial->setFocus();
        return true;
    }
    if (o == EdSerial) {
        if (!EdSerial->text().trimmed().isEmpty())
            BtnCreate->click();
        return true;
    }
    if (o == G_Offer) {
        TakeExistingSerial();
        return true;
    }
    if (o == EdSearchSerial) {
        G_Offer->setFocus();
        return true;
    }
    return false;
}

void RegisterStockTakingSerialDialog()
{
    SetSerialCountDialog([](QWidget* owner, const TSerialCountRequest& r) {
        TFStockTaking_Serial d(owner);
        d.setWindowTitle(d.windowTitle() + u' ' + r.line.kName);
        d.TmpFactorId = r.tagId;
        d.TmpDetailRowID = r.line.rowId;
        d.Selected_ACode = r.aCode;
        d.Selected_KCode = r.line.kCode;
        d.LAnbarName->setText(r.aName);
        d.LKalaName->setText(r.line.kName);
        d.SetRequest(r.request);
        if (r.shortage)
            d.ShowChoosePage();
        else
            d.ShowCreatePage();
        ui::ExecModal(d);
    });
}
