#include "reports/inventory/UStockTakingVariants.h"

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

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kWhoExp = QStringLiteral("FStockTaking_Exp");
const QString kCreate = QStringLiteral("ايجاد");
const QString kEdit = QStringLiteral("اصلاح");
const QString kDateText = QStringLiteral("yyyy/MM/dd");
const QString kAskSame = QStringLiteral(
    "اين شماره توليد قبلاً براي کالاي شما انتخاب شده است\rاگر مايل به اضافه شدن مقدار جديــد به مقدار قبلي هستيد    کليد بله\r"
    "اگر مايل به جـايــــــگزيني مقدار جديد با مقدار قبلي هستيد   کليد خير\rو در صورتيکه خواهان اصلاح مجدد تاريخ انتخاب شده "
    "هستيد کليد انصراف\rرا فشار دهــــــــــــــــيد");

QDateEdit* picker(QWidget* parent, const char* name)
{
    auto* d = ui::Named(new QDateEdit(parent), name);
    d->setLayoutDirection(Qt::LeftToRight);
    d->setDisplayFormat(kDateText);
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// One save of the entry panel: the server's checks and merges (dbo.StockTaking_SaveExp).
const TOperation kStockTakingSaveExp{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("StockTaking_SaveExp;1"),
    .args = {"Line_RowID", "Edit_RowId", "BatchNo", "Manu_Date", "Manu_Shdate", "Exp_Date", "Exp_ShDate", "Qty",
             OrNull("Exp_Note"), OrNull("OnSame")},
    .success = TSuccess::Positive,
    .outcomes = {{-1, "تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد"},
                 {-2, kMsgStockTagNotCounting},
                 {-4, "براي اين كالا  قبلا اين شماره توليد وارد شده . تاريخ توليد يا تاريخ انقضا را اشتباه وارد كرده ايد"},
                 {-5, kAskSame}},
    .error = kMsgInsertFailed,
    .errorDetail = true,
};
const TOperation kStockTakingDelExp{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("StockTaking_DelExp;1"),
    .args = {"Exp_RowId"},
    .outcomes = {{-2, kMsgStockTagNotCounting}},
};

TFStockTaking_Exp::TFStockTaking_Exp(QWidget* owner)
    : TLineRowsDialog(owner, {.anbarLabel = QStringLiteral("نــــــــــــــام انبار :"),
                              .kalaLabel = QStringLiteral("نـــــــــــــام کالا :"),
                              .chosenTitle = QStringLiteral("سري هاي انتخاب شده"),
                              .okButton = QStringLiteral("تاييد  Ctrl+S")}),
      MsRows(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FStockTaking_Exp"));
    setWindowTitle(QStringLiteral("ايجاد و انتخاب تاريخ انقضاي کالا"));
    TbNewExp = ui::Named(new QWidget, "TbNewExp");
    auto* nl = new QVBoxLayout(TbNewExp);
    auto* entry = new QGroupBox(QStringLiteral("ورود اطلاعات مربوط به سري ساخت کالا "), TbNewExp);
    auto* ef = new QGridLayout(entry);
    EdBatchNo = ui::Named(new ui::LatinEdit(entry), "EdBatchNo");
    CxQuantity = ui::Named(new ui::CurrencyEdit(entry), "CxQuantity");
    DtManuDate = picker(entry, "DtManuDate");
    EdManuShDate = ui::Named(new ui::SolarDateEdit(entry), "EdManuShDate");
    DtExpDate = picker(entry, "DtExpDate");
    EdExpShDate = ui::Named(new ui::SolarDateEdit(entry), "EdExpShDate");
    EdNote = ui::Named(new QLineEdit(entry), "EdNote");
    const auto put = [&](int row, int column, const QString& label, QWidget* box, int span = 1) {
        ef->addWidget(new QLabel(label, entry), row, column * 2);
        ef->addWidget(box, row, column * 2 + 1, 1, span);
    };
    put(0, 0, QStringLiteral("شماره تـــــــوليد كالا :"), EdBatchNo);
    put(0, 1, QStringLiteral("تعداد کالا  :"), CxQuantity);
    put(1, 0, QStringLiteral("تاريخ توليـد شمسي :"), EdManuShDate);
    put(1, 1, QStringLiteral("تاريخ توليــــد ميلادي : "), DtManuDate);
    put(2, 0, QStringLiteral("تاريخ انقضا شمسي :"), EdExpShDate);
    put(2, 1, QStringLiteral("تاريخ انقضاي ميلادي : "), DtExpDate);
    put(3, 0, QStringLiteral("توضيــــــــــــــــح کالا :"), EdNote, 3);
    ef->setColumnStretch(1, 1);
    ef->setColumnStretch(3, 1);
    auto* eb = new QHBoxLayout;
    BtnCreate = ui::Named(new QPushButton(kCreate, entry), "BtnCreate");
    BtnClear = ui::Named(new QPushButton(QStringLiteral("انصراف"), entry), "BtnClear");
    for (QPushButton* b : {BtnCreate, BtnClear}) {
        b->setAutoDefault(false);
        eb->addWidget(b);
    }
    eb->addStretch();
    ef->addLayout(eb, 4, 0, 1, 4);
    nl->addWidget(entry);
    // The dialog makes batches only: no page to choose from.
    SetPages(TbNewExp, new QWidget);
    ShowCreatePage();

    MsRows.setObjectName(QStringLiteral("MsRows"));
    MsRows.SetSQL(QStringLiteral(
        "SELECT RowId, BatchNo, to_char(Manu_Date, 'YYYY/MM/DD') AS Manu_Date, Manu_Shdate, to_char(Exp_Date, 'YYYY/MM/DD') "
        "AS Exp_Date, Exp_ShDate, Qty, Exp_Note FROM dbo.Exp_StockTaking WHERE ST_Id = :Tmp AND D_ST_RowID = :Row "
        "AND A_Code = :A AND K_Code = :K ORDER BY RowId"));
    SetChosenGrid(grid::NewBoundGrid(this, "G_Chosen", &MsRows,
                                     {{QStringLiteral("BatchNo"), QStringLiteral("شماره توليد"), 110, true, true},
                                      {QStringLiteral("Manu_Shdate"), QStringLiteral("تاريخ توليد"), 90, true, true},
                                      {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ انقضا"), 90, true, true},
                                      {QStringLiteral("Exp_Note"), QStringLiteral("توضيح کالا"), 140, true, true},
                                      {QStringLiteral("Qty"), QStringLiteral("تعداد "), 70, true, true}}));

    // A new batch is made today and keeps 100 days.
    const QDate today = sys::Clock::Today();
    DtManuDate->setDate(today);
    EdManuShDate->SetDate(DateToFarsiStr(today));
    DtExpDate->setDate(today.addDays(100));
    EdExpShDate->SetDate(DateToFarsiStr(today.addDays(100)));

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFStockTaking_Exp::Confirm);
    connect(BtnCreate, &QPushButton::clicked, this, &TFStockTaking_Exp::CreateClick);
    connect(BtnClear, &QPushButton::clicked, this, &TFStockTaking_Exp::ClearEntry);
    connect(DtExpDate, &QDateEdit::dateChanged, this, [this](const QDate& d) { EdExpShDate->SetDate(DateToFarsiStr(d)); });
    connect(DtManuDate, &QDateEdit::editingFinished, this, [this] { EdManuShDate->SetDate(DateToFarsiStr(DtManuDate->date())); });
    connect(EdManuShDate, &QLineEdit::editingFinished, this, [this] { solarLeft(EdManuShDate, DtManuDate); });
    connect(EdExpShDate, &QLineEdit::editingFinished, this, [this] { solarLeft(EdExpShDate, DtExpDate); });
    for (QObject* o : std::initializer_list<QObject*>{EdBatchNo, CxQuantity, DtManuDate, DtExpDate, EdManuShDate, EdExpShDate, EdNote})
        o->installEventFilter(this);
    resize(820, 560);
}

void TFStockTaking_Exp::solarLeft(ui::SolarDateEdit* box, QDateEdit* pickerBox)
{
    if (checking_ || !box->isModified())
        return;
    if (box->IsValid()) {
        box->setModified(false);
        pickerBox->setDate(FarsiStrToDate(box->Date()));
        return;
    }
    checking_ = true;
    ShowMsg(kMsgInvalidDate);
    box->setFocus();
    checking_ = false;
}

void TFStockTaking_Exp::Activate()
{
    TryDatabase(kWhoExp, {}, [this] {
        Bind(MsRows, LineKeys());
        MsRows.Open();
    });
    EdBatchNo->setFocus();
    Recompute();
}

void TFStockTaking_Exp::Recompute()
{
    TryDatabase(kWhoExp, {}, [this] {
        MsRows.Reopen();
        Quantity sum;
        for (int i = 0; i < MsRows.ViewRowCount(); ++i)
            sum += Quantity::FromValue(MsRows.ViewValue(i, MsRows.FieldByName(u"Qty").Index()));
        entered_ = sum;
    });
    EdEntered->setText(QuantityText(entered_));
    // The count spread whole closes the dialog, also right after it opens.
    if (entered_ == Request())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                QDialog::accept();
        });
    else if (entered_ > Request())
        ShowMsg(QStringLiteral("تعداد وارد شده بيشتر از تعداد درخواستي مي باشد"));
}

void TFStockTaking_Exp::ClearEntry()
{
    SetBoxQuantity(CxQuantity, Quantity());
    EdBatchNo->clear();
    EdNote->clear();
    AutoId_Selected_Date = 0;
    BtnCreate->setText(kCreate);
    EdBatchNo->setFocus();
}

bool TFStockTaking_Exp::refuse(QWidget* box, const QString& text)
{
    ShowMsg(text);
    box->setFocus();
    return false;
}

bool TFStockTaking_Exp::checkEntry()
{
    if (EdBatchNo->text().trimmed().isEmpty())
        return refuse(EdBatchNo, QStringLiteral("شماره توليد را وارد نمائيد"));
    if (BoxQuantity(CxQuantity) <= Quantity())
        return refuse(CxQuantity, QStringLiteral("مقدار خريداري شده بايد از صفر بزرگتر باشد"));
    if (EdManuShDate->Date().trimmed().isEmpty())
        return refuse(EdManuShDate, QStringLiteral("تاريخ توليد را وارد نمائيد"));
    if (!EdManuShDate->IsValid())
        return refuse(EdManuShDate, QStringLiteral("تاريخ توليد راصحيح وارد نمائيد"));
    if (EdExpShDate->Date().trimmed().isEmpty())
        return refuse(EdExpShDate, QStringLiteral("تاريخ انقضا را وارد نمائيد"));
    if (!EdExpShDate->IsValid())
        return refuse(EdExpShDate, QStringLiteral("تاريخ انقضا را صحيح وارد نمائيد"));
    // Whole Solar texts compare as their dates.
    if (WholeFarsiDate(EdManuShDate->Date()) >= WholeFarsiDate(EdExpShDate->Date()))
        return refuse(EdManuShDate, QStringLiteral("تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد"));
    return true;
}

void TFStockTaking_Exp::CreateClick()
{
    if (!checkEntry())
        return;
    const bool editing = AutoId_Selected_Date != 0;
    TRecord rec{{QStringLiteral("Line_RowID"), TmpDetailRowID},
                {QStringLiteral("Edit_RowId"), AutoId_Selected_Date},
                {QStringLiteral("BatchNo"), EdBatchNo->text().trimmed()},
                {QStringLiteral("Manu_Date"), FarsiStrToDate(EdManuShDate->Date()).startOfDay()},
                {QStringLiteral("Manu_Shdate"), WholeFarsiDate(EdManuShDate->Date())},
                {QStringLiteral("Exp_Date"), FarsiStrToDate(EdExpShDate->Date()).startOfDay()},
                {QStringLiteral("Exp_ShDate"), WholeFarsiDate(EdExpShDate->Date())},
                {QStringLiteral("Qty"), BoxQuantity(CxQuantity).ToValue()},
                {QStringLiteral("Exp_Note"), EdNote->text().trimmed()},
                {QStringLiteral("OnSame"), QString()}};
    const TOpContext ctx{FDM1->MSConnection1, Session().UserCode, kWhoExp};
    TOpResult r = PerformOperation(kStockTakingSaveExp, rec, ctx);
    bool merged = false;
    if (r.code == -5) {
        // The batch is the line's already: add to it, keep it, or go back to the dates.
        const int answer = AskMsg(kAskSame, mtConfirmation, {mbYes, mbNo, mbCancel});
        if (answer != mrYes && answer != mrNo) {
            EdBatchNo->setFocus();
            return;
        }
        rec.Set(QStringLiteral("OnSame"), answer == mrYes ? QStringLiteral("A") : QStringLiteral("K"));
        r = PerformOperation(kStockTakingSaveExp, rec, ctx);
        merged = true;
    }
    if (!r.Ok()) {
        ShowOutcome(r);
        if (r.code == -4)
            EdManuShDate->setFocus();
        return;
    }
    if (editing || merged)
        ShowMsg(editing ? QStringLiteral("اصلاح به درستي انجام شد") : kMsgCreated);
    ClearEntry();
    Recompute();
}

void TFStockTaking_Exp::EditChosen()
{
    if (!MsRows.Active() || MsRows.IsEmpty())
        return;
    AutoId_Selected_Date = MsRows.FieldByName(u"RowId").AsLargeInt();
    EdBatchNo->setText(MsRows.FieldByName(u"BatchNo").AsString().trimmed());
    EdExpShDate->SetDate(MsRows.FieldByName(u"Exp_ShDate").AsString());
    DtExpDate->setDate(QDate::fromString(MsRows.FieldByName(u"Exp_Date").AsString(), kDateText));
    EdManuShDate->SetDate(MsRows.FieldByName(u"Manu_Shdate").AsString());
    DtManuDate->setDate(QDate::fromString(MsRows.FieldByName(u"Manu_Date").AsString(), kDateText));
    SetBoxQuantity(CxQuantity, Quantity::FromValue(MsRows.FieldByName(u"Qty").Value()));
    EdNote->setText(MsRows.FieldByName(u"Exp_Note").AsString());
    BtnCreate->setText(kEdit);
    EdBatchNo->setFocus();
}

void TFStockTaking_Exp::DeleteChosen()
{
    if (!MsRows.Active() || MsRows.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمن به حذف اين تاريخ انقضاي کالا هستيد؟")))
        return;
    const TOpResult r = PerformOperation(kStockTakingDelExp, {{QStringLiteral("Exp_RowId"), MsRows.FieldByName(u"RowId").Value()}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoExp});
    ShowOutcome(r);
    Recompute();
}

void TFStockTaking_Exp::Confirm()
{
    Recompute();
    if (entered_ != Request()
        && !AskYesNo(QStringLiteral("تعداد تاريخ انقضاهاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟")))
        return;
    QDialog::accept();
}

bool TFStockTaking_Exp::PageKey(QObject* o, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (o == EdBatchNo) {
        if (!EdBatchNo->text().trimmed().isEmpty())
            CxQuantity->setFocus();
        return true;
    }
    if (o == CxQuantity) {
        DtManuDate->setFocus();
        return true;
    }
    if (o == DtManuDate) {
        DtExpDate->setFocus();
        return true;
    }
    if (o == DtExpDate) {
        EdNote->setFocus();
        return true;
    }
    if (o == EdManuShDate || o == EdExpShDate) {
        CxQuantity->setFocus();
        return true;
    }
    if (o == EdNote) {
        CreateClick();
        return true;
    }
    return false;
}

namespace {

const QString kWhoModel = QStringLiteral("FStockTaking_Model");
const QString kStModelAgain = QStringLiteral("اين کالا قبلا انتخاب شده است. بهتره مقادير قبلي را تغيير بدين");
const QString kStNoModelData = QStringLiteral("داده ای برای انتخاب وجود ندارد");
const QString kStColorZero = QStringLiteral("لطفا\" تعداد يا مقدار رنگ مورد نظر را وارد نماييد\r"
                                            "اين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد");

// The colour rows of a model row (0: not saved yet) of the tag's goods in the warehouse.
Quantity stockColorTotal(int tag, qint64 modelRow, const QString& a, const QString& k, const QString& m)
{
    return Quantity::FromValue(Scalar(QStringLiteral("SELECT coalesce(sum(Qty), 0) FROM dbo.C_StockTaking WHERE ST_Id = :T "
                                                     "AND M_ST_RowID = :R AND A_Code = :A AND K_Code = :K AND M_Code::text = :M"),
                                      {{QStringLiteral("T"), tag}, {QStringLiteral("R"), modelRow}, {QStringLiteral("A"), a},
                                       {QStringLiteral("K"), k}, {QStringLiteral("M"), m}}));
}

TOpResult runVariant(const TOperation& op, const TRecord& rec, const QString& who)
{
    const TOpResult r = PerformOperation(op, rec, {FDM1->MSConnection1, Session().UserCode, who});
    if (!r.Ok())
        ShowOutcome(r);
    return r;
}

} // namespace

// The model and colour rows of a line (db/company/layer/117_reports_stocktaking.sql).
const TOperation kStockTakingSetModel{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_SetModel;1"),
    .args = {"Line_RowID", "M_Code", "Qty"},
    .outputs = {QStringLiteral("Model_RowID")},
    .outcomes = {{-1, kMsgNotStored}, {-2, kMsgStockTagNotCounting}},
    .error = kMsgInsertFailed,
    .errorDetail = true,
};
const TOperation kStockTakingDelModel{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("StockTaking_DelModel;1"),
    .args = {"Model_RowID"},
    .outcomes = {{-2, kMsgStockTagNotCounting}},
};
const TOperation kStockTakingSetColor{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_SetColor;1"),
    .args = {"Line_RowID", "Model_RowID", "M_Code", "C_Code", "Qty"},
    .outcomes = {{-1, kMsgNotStored}, {-2, kMsgStockTagNotCounting}},
    .error = kMsgInsertFailed,
    .errorDetail = true,
};
const TOperation kStockTakingDelColor{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("StockTaking_DelColor;1"),
    .args = {"Line_RowID", OrNull("Color_RowID"), OrNull("M_Code")},
    .outcomes = {{-2, kMsgStockTagNotCounting}},
};

TFStockTaking_Model::TFStockTaking_Model(QWidget* owner) : TFFactorModel(owner)
{
    setObjectName(QStringLiteral("FStockTaking_Model"));
    MsTmpModel.SetSQL(QStringLiteral(
        "SELECT t.RowID AS AutoId, t.D_ST_RowID AS TmpDetail_RowId, t.A_Code, t.K_Code, t.M_Code, t.Qty, m.M_Name, m.M_Desc, "
        "m.Has_Color FROM dbo.M_StockTaking t LEFT JOIN dbo.Model m ON m.M_Code = t.M_Code "
        "WHERE t.ST_Id = :Tmp AND t.D_ST_RowID = :Row AND t.A_Code = :A AND t.K_Code = :K ORDER BY t.RowID"));
    MsTmpColor.SetSQL(QStringLiteral(
        "SELECT t.RowID AS RowId, t.M_ST_RowID AS Model_RowId, t.M_Code, t.C_Code, t.Qty, c.C_Name, c.C_Desc "
        "FROM dbo.C_StockTaking t LEFT JOIN dbo.Color c ON c.C_Code = t.C_Code "
        "WHERE t.ST_Id = :Tmp AND t.A_Code = :A AND t.K_Code = :K ORDER BY t.RowID"));
    SetLeaveRefused(QStringLiteral("تعداد وارد شده با تعداد مورد درخواست همخوانی ندارد."));
}

Quantity TFStockTaking_Model::ChosenTotal() const
{
    return Quantity::FromValue(Scalar(QStringLiteral("SELECT coalesce(sum(Qty), 0) FROM dbo.M_StockTaking WHERE D_ST_RowID = :Row"),
                                      {{QStringLiteral("Row"), TmpDetailRowID}}));
}

void TFStockTaking_Model::save(const QString& code, Quantity q)
{
    runVariant(kStockTakingSetModel,
               {{QStringLiteral("Line_RowID"), TmpDetailRowID}, {QStringLiteral("M_Code"), code.toInt()}, {QStringLiteral("Qty"), q.ToValue()}},
               kWhoModel);
    RefreshLists();
}

void TFStockTaking_Model::ChooseAvailable()
{
    db::Query& models = FDM1->MsModelExist;
    if (!models.Active() || models.IsEmpty()) {
        ShowMsg(kStNoModelData);
        return;
    }
    const QString code = models.FieldByName(u"M_Code").AsString();
    const QVariant key = models.FieldByName(u"M_Code").Value();
    TFSelectModelForStockTaking d(this);
    fillQuantityDialog(d, 0);
    d.LineRowID = TmpDetailRowID;
    d.SetSelectable(Request() - Selected());
    d.Correct_Selected_Color = false;
    if (MsTmpModel.Active() && MsTmpModel.Locate(u"M_Code", key)) {
        const Quantity had = Quantity::FromValue(MsTmpModel.FieldByName(u"Qty").Value());
        d.SetEnteredQty(had);
        d.SetSelectable(Request() - Selected() + had);
        d.Correct_Selected_Color = true;
        d.TmpModelRowId = MsTmpModel.FieldByName(u"AutoId").AsLargeInt();
        ShowMsg(kStModelAgain);
    }
    if (ui::ExecModal(d) == QDialog::Accepted)
        save(code, d.EnteredQty());
    else
        RefreshLists();
    AfterChoice();
}

void TFStockTaking_Model::EditChosen()
{
    if (!MsTmpModel.Active() || MsTmpModel.IsEmpty())
        return;
    const QString code = MsTmpModel.FieldByName(u"M_Code").AsString();
    const QVariant key = MsTmpModel.FieldByName(u"M_Code").Value();
    const qint64 row = MsTmpModel.FieldByName(u"AutoId").AsLargeInt();
    const Quantity had = Quantity::FromValue(MsTmpModel.FieldByName(u"Qty").Value());
    db::Query& models = FDM1->MsModelExist;
    if (!TryDatabase(kWhoModel, {}, [this] { openAvailable(); }) || !models.Locate(u"M_Code", key))
        return;
    TFSelectModelForStockTaking d(this);
    fillQuantityDialog(d, row);
    d.LineRowID = TmpDetailRowID;
    d.SetSelectable(Request() - Selected() + had);
    d.SetEnteredQty(had);
    d.Correct_Selected_Color = true;
    if (ui::ExecModal(d) == QDialog::Accepted)
        save(code, d.EnteredQty());
    else
        RefreshLists();
}

void TFStockTaking_Model::DeleteChosen()
{
    if (!MsTmpModel.Active() || MsTmpModel.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمن به حذف اين طرح کالا هستيد؟")))
        return;
    runVariant(kStockTakingDelModel, {{QStringLiteral("Model_RowID"), MsTmpModel.FieldByName(u"AutoId").Value()}}, kWhoModel);
    RefreshLists();
}

TFSelectModelForStockTaking::TFSelectModelForStockTaking(QWidget* owner) : TFSelectModel(owner)
{
    setObjectName(QStringLiteral("FSelectModelForStockTaking"));
}

bool TFSelectModelForStockTaking::ChooseColors()
{
    const Quantity q = EnteredQty();
    if (q <= Quantity())
        return refuse(kMsgModelZeroForColors);
    TFStockTaking_Color f(this);
    f.setWindowTitle(f.windowTitle() + u' ' + EdMName->text());
    AssgingVlaueToColorForm(f);
    f.LineRowID = LineRowID;
    Correct_Selected_Color = false;
    if (ui::ExecModal(f) == QDialog::Accepted)
        TryDatabase(kWhoModel, {}, [&] {
            Correct_Selected_Color = stockColorTotal(TmpFactorId, TmpModelRowId, SelectedAnbarCode, SelectedKalaCode, EdMCode->text()) == q;
        });
    return Correct_Selected_Color;
}

void TFSelectModelForStockTaking::Confirm()
{
    const Quantity q = EnteredQty();
    if (q <= Quantity()) {
        refuse(kMsgModelZero);
        return;
    }
    if (q.Rounded(3) > Selectable()) {
        refuse(kMsgMoreThanSelectable);
        return;
    }
    if (HasColor() && !Correct_Selected_Color) {
        refuse(kMsgColorsWrong);
        ChooseColors();
        return;
    }
    accept();
}

void TFSelectModelForStockTaking::reject()
{
    if (HasColor()) {
        const QString m = EdMCode->text();
        if (TmpModelRowId == 0) {
            // A new model's colours go with it.
            runVariant(kStockTakingDelColor,
                       {{QStringLiteral("Line_RowID"), LineRowID}, {QStringLiteral("Color_RowID"), QVariant()},
                        {QStringLiteral("M_Code"), m.toInt()}},
                       kWhoModel);
        } else {
            Quantity colours, stored;
            const bool read = TryDatabase(kWhoModel, {}, [&] {
                colours = stockColorTotal(TmpFactorId, TmpModelRowId, SelectedAnbarCode, SelectedKalaCode, m);
                stored = Quantity::FromValue(Scalar(QStringLiteral("SELECT Qty FROM dbo.M_StockTaking WHERE RowID = :Row"),
                                                    {{QStringLiteral("Row"), TmpModelRowId}}));
            });
            if (read && colours != stored) {
                ShowMsg(EnteredQty() == colours ? kMsgColorsChangedSaveThem : kMsgColorsChangedPutBack);
                return;
            }
        }
    }
    QDialog::reject();
}

TFStockTaking_Color::TFStockTaking_Color(QWidget* owner) : TFFactorColor(owner)
{
    setObjectName(QStringLiteral("FStockTaking_Color"));
    MsChosen.SetSQL(QStringLiteral(
        "SELECT t.RowID AS RowId, t.M_ST_RowID AS Model_RowId, t.A_Code, t.K_Code, t.M_Code, t.C_Code, t.Qty, c.C_Name, c.C_Desc "
        "FROM dbo.C_StockTaking t LEFT JOIN dbo.Color c ON c.C_Code = t.C_Code "
        "WHERE t.ST_Id = :Tmp AND t.M_ST_RowID = :ModelRow AND t.A_Code = :A AND t.K_Code = :K AND t.M_Code::text = :M "
        "ORDER BY t.RowID"));
    SetLeaveRefused(QStringLiteral("تعداد رنگهاي انتخاب شده با تعداد طرح کالا برابر نيست"));
}

Quantity TFStockTaking_Color::ChosenTotal() const
{
    return stockColorTotal(TmpFactorId, ModelRowID, Selected_ACode, Selected_KCode, Selected_MCode);
}

void TFStockTaking_Color::save(const QString& code, Quantity q)
{
    runVariant(kStockTakingSetColor,
               {{QStringLiteral("Line_RowID"), LineRowID},
                {QStringLiteral("Model_RowID"), ModelRowID},
                {QStringLiteral("M_Code"), Selected_MCode.toInt()},
                {QStringLiteral("C_Code"), code.toInt()},
                {QStringLiteral("Qty"), q.ToValue()}},
               kWhoModel);
    RefreshLists();
}

void TFStockTaking_Color::ChooseAvailable()
{
    db::Query& colors = FDM1->MsColorExists;
    if (!colors.Active() || colors.IsEmpty()) {
        ShowMsg(kMsgNoModel);
        return;
    }
    const QString code = colors.FieldByName(u"C_Code").AsString();
    const QVariant key = colors.FieldByName(u"C_Code").Value();
    TFSelectColor_ExpForStockTaking d(this);
    fillQuantityDialog(d);
    d.SetSelectable(Request() - Selected());
    if (MsChosen.Active() && MsChosen.Locate(u"C_Code", key)) {
        const Quantity had = Quantity::FromValue(MsChosen.FieldByName(u"Qty").Value());
        d.SetEnteredQty(had);
        d.SetSelectable(Request() - Selected() + had);
        ShowMsg(kMsgFoundAgain);
    }
    if (ui::ExecModal(d) == QDialog::Accepted)
        save(code, d.EnteredQty());
    AfterChoice();
}

void TFStockTaking_Color::EditChosen()
{
    if (!MsChosen.Active() || MsChosen.IsEmpty())
        return;
    const QString code = MsChosen.FieldByName(u"C_Code").AsString();
    const QVariant key = MsChosen.FieldByName(u"C_Code").Value();
    const Quantity had = Quantity::FromValue(MsChosen.FieldByName(u"Qty").Value());
    if (!TryDatabase(kWhoModel, {}, [this] { openAvailable(); }) || !FDM1->MsColorExists.Locate(u"C_Code", key))
        return;
    TFSelectColor_ExpForStockTaking d(this);
    fillQuantityDialog(d);
    d.SetSelectable(Request() - Selected() + had);
    d.SetEnteredQty(had);
    if (ui::ExecModal(d) == QDialog::Accepted)
        save(code, d.EnteredQty());
}

void TFStockTaking_Color::DeleteChosen()
{
    if (!MsChosen.Active() || MsChosen.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمن به حذف اين رنگ کالا   هستيد؟")))
        return;
    runVariant(kStockTakingDelColor,
               {{QStringLiteral("Line_RowID"), LineRowID}, {QStringLiteral("Color_RowID"), MsChosen.FieldByName(u"RowId").Value()},
                {QStringLiteral("M_Code"), QVariant()}},
               kWhoModel);
    RefreshLists();
}

TFSelectColor_ExpForStockTaking::TFSelectColor_ExpForStockTaking(QWidget* owner) : TFSelectColor_Exp(owner)
{
    setObjectName(QStringLiteral("FSelectColor_ExpForStockTaking"));
}

void TFSelectColor_ExpForStockTaking::Confirm()
{
    if (!OnColorPage()) {
        TFSelectColor_Exp::Confirm();
        return;
    }
    const Quantity q = BoxQuantity(CxCQuantity).Rounded(2);
    const QString text = q <= Quantity() ? kStColorZero : q > Selectable().Rounded(2) ? kMsgMoreThanSelectable : QString();
    if (!text.isEmpty()) {
        ShowMsg(text);
        CxCQuantity->setFocus();
        return;
    }
    accept();
}

void RegisterStockTakingVariantDialogs()
{
    SetVariantCountDialogs(
        [](QWidget* owner, const TSerialCountRequest& r) {
            TFStockTaking_Exp d(owner);
            d.setWindowTitle(d.windowTitle() + u' ' + r.line.kName);
            d.TmpFactorId = r.tagId;
            d.TmpDetailRowID = r.line.rowId;
            d.Selected_ACode = r.aCode;
            d.Selected_KCode = r.line.kCode;
            d.LAnbarName->setText(r.aName);
            d.LKalaName->setText(r.line.kName);
            d.SetRequest(r.request);
            SetQuantityDecimals(d.CxQuantity, r.line.kCode);
            ui::ExecModal(d);
        },
        [](QWidget* owner, const TSerialCountRequest& r) {
            TFStockTaking_Model d(owner);
            d.setWindowTitle(d.windowTitle() + u' ' + r.line.kName);
            d.TmpFactorId = r.tagId;
            d.TmpDetailRowID = r.line.rowId;
            d.Selected_ACode = r.aCode;
            d.Selected_KCode = r.line.kCode;
            d.LAnbarName->setText(r.aName);
            d.LKalaName->setText(r.line.kName);
            d.SetRequest(r.request);
            ui::ExecModal(d);
        });
}
