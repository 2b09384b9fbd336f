#include "warehouse/documents/UTransKala.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "goods/search/USearchKala.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kWho = QStringLiteral("FTransKala");
const QString kCaption = QStringLiteral("انتقال کالا از يک انبار به انبار ديگر");
const QString kMsgDbError = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");
const QString kMsgAskShortage = QStringLiteral("آيا مايل به مشاهده کسري موجودي هستيد؟");
const QString kMsgRepeatRefused = QStringLiteral("اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين");
const QString kMsgRepeatAsk = QStringLiteral("اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟");
const QString kMsgCloseAsk = QStringLiteral("عمل انتقال کالا ذخيره و صادر نشده است.آيا مايل به خروج هستيد؟");
const QString kMsgNegativeNumber =
    QStringLiteral("همينطوريش هم دو ميليارد و خرده اي شماره مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره کوچکتر از صفر بشين");
const QString kMsgSameNumbers = QStringLiteral("شماره رسيد و حواله نبايد يکسان باشد");

// The warehouses the user sees, below "900", without the other side's choice.
const char* const kWarehouses =
    "SELECT a.A_Code, a.A_Name, a.CtrlMojodi, CASE WHEN a.CtrlMojodi THEN 'کنترل' ELSE '' END AS Ctrl FROM dbo.AnbarID a "
    "WHERE a.A_Code < '900' AND dbo.IsVisible(:ViAnbar, a.A_Code) AND a.A_Code <> :Except ORDER BY a.A_Code";

// The lines of the temporary document with what the grid shows.
const char* const kLines =
    "SELECT d.RowID, d.K_Code, d.A_Code, d.K_Qty1, d.K_Qty2, d.K_Num, d.K_Height, d.K_Width, k.K_Thickness, "
    "       u.Name AS U_Name, "
    "       CASE WHEN dbo.WhichKalaName() = 'FN' THEN dbo.KalaFullName(d.K_Code) ELSE k.K_Name1 END AS K_Name1, "
    "       CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
    "            WHEN 'BC' THEN k.Barcode ELSE k.K_Code END AS K_UserCode, "
    "       k.Model_Flag, k.Exp_Flag, k.Serial_flag, k.Point_Flag, k.K_HasDimension, coalesce(k.K_NuInBox, 0) AS K_NuInBox "
    "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :Id ORDER BY d.RowID";

QPushButton* section(QWidget* owner, const QString& text, const char* name)
{
    auto* b = ui::Named(new QPushButton(text, owner), name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

// The second unit's count for display: quantity ÷ units in a box, to 3 decimals.
QString secondUnit(const Quantity& qty, double nuInBox)
{
    if (nuInBox == 0)
        return QStringLiteral("0");
    return QString::number(std::round(qty.ToDouble() / nuInBox * 1000.0) / 1000.0, 'f', 3);
}

// A number box's text as a document number: a whole number of the 32-bit range.
bool wholeNumber(const QString& text, int& out)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    out = int(v);
    return true;
}

} // namespace

const TOperation kIssueTransfer{
    .procedure = QStringLiteral("Sodore_TransKala;1"),
    .args = {"Sg_Nu_Havaleh", "Sg_Nu_Resid", "A_Code_Source", "A_Code_Dest", "TmpId", OrNull("SenderName"),
             OrNull("ReceiverName")},
    .outcomes = {{-1, "شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"},
                 {-2, "هيچ موردي براي صدور وجود ندارد"},
                 {-3, "برخي از کالاها در انبار مبدا به مقدار کافي موجودي ندارند"},
                 {-4, "برخي از طرح کالاهايي که جهت انتقال انتخاب شده اند موجودي ندارند"},
                 {-5, "تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "},
                 {-6, "برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"},
                 {-7, "شماره رسيد و حواله نبايد يکسان باشد"},
                 {-8, "شماره حواله پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد"},
                 {-9, "شماره رسيد پيشنهادي تکراري است\rلطفا از شماره پيشنهادي سيستم استفاده کنيد"},
                 {-10, kMsgTransferFailed}},
    .failure = kMsgTransferFailed,
    .error = kMsgDbError,
    .errorDetail = true,
};

std::function<bool(TFTransKala&, TTransLine&)>& TFTransKala::LineDialog()
{
    static std::function<bool(TFTransKala&, TTransLine&)> dialog;
    return dialog;
}

TFTransKala::TFTransKala(QWidget* parent) : TQxForm(parent)
{
    setObjectName(QStringLiteral("FTransKala"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    for (db::Query* q : {&MsAnbarS, &MsAnbarD, &MsLines})
        q->SetConnection(&FDM1->MSConnection1);
    MsAnbarS.SetSQL(QString::fromUtf8(kWarehouses));
    MsAnbarD.SetSQL(QString::fromUtf8(kWarehouses));
    MsLines.SetSQL(QLatin1String(kLines));
    buildScreen();
    TvKala->SetColumnVisible(QStringLiteral("K_Qty2"), P_WithR2);
    const bool dims = BusinessKind == 4 || BusinessKind == 5;
    for (const char* f : {"K_Num", "K_Height", "K_Width", "K_Thickness"})
        TvKala->SetColumnVisible(QLatin1String(f), dims);
    StartNewTransfer();
}

TFTransKala::~TFTransKala() = default;

void TFTransKala::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    root->addLayout(head);
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    // The box shows the first column's field: the name first.
    const QList<std::pair<QString, QString>> cols{{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")},
                                                  {QStringLiteral("Ctrl"), QStringLiteral("کنترل موجودي")}};
    cxLookupAnbarS = ui::Named(new ui::LookupBox(this), "cxLookupAnbarS");
    cxLookupAnbarS->SetListSource(&MsAnbarS, QStringLiteral("A_Code"), QStringLiteral("A_Name"), cols);
    cxLookupAnbarS->SetClearable(true);
    cxLookupAnbarD = ui::Named(new ui::LookupBox(this), "cxLookupAnbarD");
    cxLookupAnbarD->SetListSource(&MsAnbarD, QStringLiteral("A_Code"), QStringLiteral("A_Name"), cols);
    cxLookupAnbarD->SetClearable(true);
    EdNuHavaleh = ui::Named(new QLineEdit(this), "EdNuHavaleh");
    EdNuResid = ui::Named(new QLineEdit(this), "EdNuResid");
    for (QLineEdit* e : {EdNuHavaleh, EdNuResid}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    }
    cxTextEdit5 = ui::Named(new QLineEdit(this), "cxTextEdit5");
    cxTextEdit6 = ui::Named(new QLineEdit(this), "cxTextEdit6");
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    SpeedButton1 = ui::Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    LbTmpId = ui::Named(new QLabel(this), "LbTmpId");
    LbItems = ui::Named(new QLabel(this), "LbItems");

    head->addWidget(label(QStringLiteral("از انبار :")), 0, 0);
    head->addWidget(cxLookupAnbarS, 0, 1);
    head->addWidget(label(QStringLiteral("نام تحويل دهنده :")), 0, 2);
    head->addWidget(cxTextEdit5, 0, 3);
    head->addWidget(label(QStringLiteral("شماره حواله :")), 0, 4);
    head->addWidget(EdNuHavaleh, 0, 5);
    head->addWidget(label(QStringLiteral("به انبار :")), 1, 0);
    head->addWidget(cxLookupAnbarD, 1, 1);
    head->addWidget(label(QStringLiteral("نام تحويل گيرنده :")), 1, 2);
    head->addWidget(cxTextEdit6, 1, 3);
    head->addWidget(label(QStringLiteral("شماره رسيد :")), 1, 4);
    head->addWidget(EdNuResid, 1, 5);
    head->addWidget(label(QStringLiteral("شرح :")), 2, 0);
    auto* desc = new QHBoxLayout;
    desc->addWidget(cxTextEdit2, 1);
    desc->addWidget(SpeedButton1);
    head->addLayout(desc, 2, 1, 1, 3);
    head->addWidget(label(QStringLiteral("تاريخ  :")), 2, 4);
    head->addWidget(EdTarikh, 2, 5);
    head->addWidget(label(QStringLiteral("جستجوي کالا :")), 3, 0);
    head->addWidget(cxTextEdit1, 3, 1, 1, 3);
    head->addWidget(LbTmpId, 3, 4, 1, 2);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 2);
    head->setColumnStretch(5, 1);

    TvKala = ui::Named(new grid::GridView(this), "TvKala");
    TvKala->SetColumns({{QStringLiteral("K_Qty2"), QStringLiteral("تعداد در کارتن"), 90, true, true},
                        {QStringLiteral("U_Name"), QStringLiteral("واحد"), 70, true, true},
                        {QStringLiteral("K_Qty1"), QStringLiteral("مقدار"), 90, true, true},
                        {QStringLiteral("K_Num"), QStringLiteral("تعداد"), 60, true, true},
                        {QStringLiteral("K_Height"), QStringLiteral("عرض"), 60, true, true},
                        {QStringLiteral("K_Width"), QStringLiteral("طول"), 60, true, true},
                        {QStringLiteral("K_Thickness"), QStringLiteral("ضخامت"), 60, true, true},
                        {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                        {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 110, true, true},
                        {QStringLiteral("K_Code"), QString(), 80, false, true},
                        {QStringLiteral("RowID"), QString(), 80, false, true}});
    TvKala->SetDataSet(&MsLines);
    TvKala->SetLayoutName(objectName(), QStringLiteral("TvKala"));
    root->addWidget(TvKala, 1);

    auto* strip = new QHBoxLayout;
    SecSearch = section(this, QStringLiteral("F2 = جستجوي کالا "), "SecSearch");
    SecDelete = section(this, QStringLiteral("F3 = حذف کالا "), "SecDelete");
    SecEdit = section(this, QStringLiteral("F4 = اصلاح مقادير"), "SecEdit");
    SecModel = section(this, QStringLiteral("F7 = مشاهده طرح کالا"), "SecModel");
    SecExp = section(this, QStringLiteral("F8 = مشاهده انقضا کالا"), "SecExp");
    SecSerial = section(this, QStringLiteral("Ctrl+F7 = مشاهده سريال کالا"), "SecSerial");
    for (QPushButton* b : {SecSearch, SecDelete, SecEdit, SecModel, SecExp, SecSerial})
        strip->addWidget(b);
    strip->addWidget(LbItems);
    root->addLayout(strip);

    auto* buttons = new QHBoxLayout;
    dxButton4 = ui::Named(new QPushButton(QStringLiteral("صدور   Ctrl+S"), this), "dxButton4");
    dxButton3 = ui::Named(new QPushButton(QStringLiteral("صدور و چاپ  Ctrl+P"), this), "dxButton3");
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    for (QPushButton* b : {dxButton4, dxButton3, dxButton1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);

    connect(SecSearch, &QPushButton::clicked, this, &TFTransKala::OpenGoodsSearch);
    connect(SecDelete, &QPushButton::clicked, this, &TFTransKala::DeleteLine);
    connect(SecEdit, &QPushButton::clicked, this, &TFTransKala::ChangeLine);
    connect(SecModel, &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel); });
    connect(SecExp, &QPushButton::clicked, this, [this] { ShowLineDetail(TFSeletedKala_Detail::SKD_TmpExp); });
    connect(SecSerial, &QPushButton::clicked, this, [this] {
        ShowLineDetail(TFSeletedKala_Detail::SKD_TmpSerial);
        ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel);
    });
    connect(dxButton4, &QPushButton::clicked, this, [this] { IssueTransfer(false); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { IssueTransfer(true); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(cxLookupAnbarS, &ui::LookupBox::Chosen, this, &TFTransKala::SourceChosen);
    connect(cxLookupAnbarD, &ui::LookupBox::Chosen, this, &TFTransKala::DestChosen);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFTransKala::openDefinedValues);
    connect(cxTextEdit2, &QLineEdit::textEdited, this, &TFTransKala::descriptionTyped);
    for (QWidget* w : {static_cast<QWidget*>(cxLookupAnbarS), static_cast<QWidget*>(cxLookupAnbarD),
                       static_cast<QWidget*>(cxTextEdit5), static_cast<QWidget*>(cxTextEdit6),
                       static_cast<QWidget*>(cxTextEdit2), static_cast<QWidget*>(cxTextEdit1),
                       static_cast<QWidget*>(EdTarikh), static_cast<QWidget*>(TvKala)})
        w->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// A new transfer

void TFTransKala::StartNewTransfer()
{
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxLookupAnbarS->setEnabled(true);
    cxLookupAnbarD->setEnabled(true);
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Now()));
    MsLines.Close();
    for (QLineEdit* e : {cxTextEdit2, EdNuHavaleh, EdNuResid, cxTextEdit5, cxTextEdit6, cxTextEdit1})
        e->clear();
    LbTmpId->clear();
    LbItems->clear();
    TmpHavalehID = 0;
    TryDatabase(kWho, kMsgInsertFailed, [this] {
        openWarehouses();
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("New_TmpHFactor;1"));
        sp.ExecProc();
        TmpHavalehID = sp.ReturnValue().toInt();
    });
    LbTmpId->setText(QStringLiteral("سري حواله و رسيد انتقال کالا : ") + QString::number(TmpHavalehID));
    ProposeTransferNumbers();
    refreshLines();
    setLineCommands(false);
}

void TFTransKala::openWarehouses()
{
    for (db::Query* q : {&MsAnbarS, &MsAnbarD}) {
        q->Close();
        q->ParamByName(u"ViAnbar").SetAsString(VisAnbar);
        q->ParamByName(u"Except").SetAsString(QString());
        q->Open();
    }
    cxLookupAnbarS->Reload();
    cxLookupAnbarD->Reload();
    cxLookupAnbarS->setCurrentIndex(-1);
    cxLookupAnbarD->setCurrentIndex(-1);
}

void TFTransKala::ProposeTransferNumbers()
{
    qint64 next = 0;
    if (!TryDatabase(kWho, QString(), [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT coalesce(max(NuGhabz), 0)::bigint + 1 AS NewNum FROM dbo.H_Ghabz"));
            q.Open();
            next = q.FieldByName(u"NewNum").AsLargeInt();
        }))
        return;
    if (next < 0)
        return;
    if (next == 0)
        next = 1;
    EdNuHavaleh->setText(QString::number(next));
    EdNuResid->setText(QString::number(next + 1));
}

void TFTransKala::reloadWarehouse(ui::LookupBox* box, db::Query& q, const QString& except)
{
    const QVariant kept = box->KeyValue();
    TryDatabase(kWho, QString(), [&] {
        q.Close();
        q.ParamByName(u"ViAnbar").SetAsString(VisAnbar);
        q.ParamByName(u"Except").SetAsString(except);
        q.Open();
    });
    box->Reload();
    if (kept.isNull() || !box->SetKeyValue(kept))
        box->setCurrentIndex(-1);
}

bool TFTransKala::WarehousesChosen() const { return cxLookupAnbarS->HasChoice() && cxLookupAnbarD->HasChoice(); }

void TFTransKala::SourceChosen()
{
    reloadWarehouse(cxLookupAnbarD, MsAnbarD, cxLookupAnbarS->KeyValue().toString());
    if (!cxLookupAnbarS->HasChoice() && !cxLookupAnbarD->HasChoice())
        reloadWarehouse(cxLookupAnbarS, MsAnbarS, QString());
    if (WarehousesChosen()) {
        setLineCommands(true);
        OpenTransferGoods();
    }
}

void TFTransKala::DestChosen()
{
    reloadWarehouse(cxLookupAnbarS, MsAnbarS, cxLookupAnbarD->KeyValue().toString());
    if (!cxLookupAnbarS->HasChoice() && !cxLookupAnbarD->HasChoice())
        reloadWarehouse(cxLookupAnbarD, MsAnbarD, QString());
    if (WarehousesChosen()) {
        setLineCommands(true);
        OpenTransferGoods();
    }
}

void TFTransKala::setLineCommands(bool on)
{
    for (QPushButton* b : {SecSearch, SecDelete, SecEdit})
        b->setEnabled(on);
}

void TFTransKala::OpenTransferGoods()
{
    if (!WarehousesChosen())
        return;
    db::Query& g = FDM1->MsqTransKala;
    TryDatabase(kWho, QString(), [&] {
        g.SetFiltered(false);
        g.Close();
        g.ParamByName(u"S_ACode").SetAsString(cxLookupAnbarS->KeyValue().toString());
        g.ParamByName(u"D_ACode").SetAsString(cxLookupAnbarD->KeyValue().toString());
        g.SetMacro(u"GI_Condition", {});
        g.SetMacro(u"Filter", {});
        g.ParamByName(u"ViKCode").SetAsString(VisKala);
        g.Open();
        FDM1->MSKalaOKode.Reopen();
    });
}

// ---------------------------------------------------------------------------------------
// Lines

void TFTransKala::refreshLines(qint64 locateRow)
{
    TryDatabase(kWho, QString(), [&] {
        MsLines.Close();
        MsLines.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
        MsLines.Open();
        if (locateRow)
            MsLines.Locate(u"RowID", QVariant::fromValue(locateRow));
        else
            MsLines.Last();
    });
    showItems();
}

int TFTransKala::LineCount() const { return MsLines.Active() ? MsLines.RecordCount() : 0; }

void TFTransKala::showItems() { LbItems->setText(QStringLiteral("تعداد اقلام : ") + QString::number(LineCount())); }

TTransLine TFTransKala::lineFromGoods() const
{
    const db::Query& g = FDM1->MsqTransKala;
    TTransLine l;
    l.kCode = g.FieldByName(u"K_Code").AsString();
    l.kName = g.FieldByName(u"K_Name1").AsString();
    l.nuInBox = g.FieldByName(u"K_NuInBox").AsFloat();
    l.serial = g.FieldByName(u"Serial_flag").AsBoolean();
    l.exp = g.FieldByName(u"Exp_Flag").AsBoolean();
    l.model = g.FieldByName(u"Model_Flag").AsBoolean();
    l.point = g.FieldByName(u"Point_Flag").AsBoolean();
    l.dimension = g.FieldByName(u"K_HasDimension").AsBoolean();
    l.thickness = g.FieldByName(u"K_Thickness").AsFloat();
    return l;
}

qint64 TFTransKala::FindExistingLine(const QString& kCode, TTransLine* fill)
{
    qint64 row = 0;
    TryDatabase(kWho, QString(), [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT RowID, K_Qty1, K_Width, K_Height, K_Num FROM dbo.TmpDFactor "
                                "WHERE Id = :Id AND A_Code = :A_Code AND K_Code = :K_Code ORDER BY RowID LIMIT 1"));
        q.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
        q.ParamByName(u"A_Code").SetAsString(cxLookupAnbarS->KeyValue().toString());
        q.ParamByName(u"K_Code").SetAsString(kCode);
        q.Open();
        if (q.IsEmpty())
            return;
        row = q.FieldByName(u"RowID").AsLargeInt();
        if (fill) {
            fill->rowId = row;
            fill->qty = Quantity::FromValue(q.FieldByName(u"K_Qty1").Value());
            fill->width = Quantity::FromValue(q.FieldByName(u"K_Width").Value());
            fill->height = Quantity::FromValue(q.FieldByName(u"K_Height").Value());
            fill->num = Quantity::FromValue(q.FieldByName(u"K_Num").Value());
            fill->existing = true;
        }
    });
    return row;
}

void TFTransKala::PrepareNewLineAndWrite()
{
    FDM1->S_F_K = SF_kind::SF_FO;
    RepeatKala = true;
    TTransLine l = lineFromGoods();
    if (SysActionOnRepeatKala != 0 && FindExistingLine(l.kCode, &l)) {
        if (SysActionOnRepeatKala == 1) {
            ShowMsg(kMsgRepeatRefused);
            RepeatKala = false;
        } else if (AskMsg(kMsgRepeatAsk, mtConfirmation, {mbYes, mbNo}) == mrYes) {
            l.qty = l.width = l.height = l.num = Quantity();
            l.rowId = 0;
            l.existing = false;
            RepeatKala = true;
        } else {
            RepeatKala = false;
        }
    }
    if (LineDialog() && LineDialog()(*this, l))
        WriteLine(l);
}

void TFTransKala::WriteLine(const TTransLine& l)
{
    // The lines stand in the source warehouse: neither side changes once there is one.
    cxLookupAnbarS->setEnabled(false);
    cxLookupAnbarD->setEnabled(false);
    if (SysActionOnRepeatKala == 0 || RepeatKala)
        AddTransferLine(l);
    else
        UpdateTransferLine(l);
}

bool TFTransKala::AddTransferLine(const TTransLine& l)
{
    const QString source = cxLookupAnbarS->KeyValue().toString();
    int status = 0;
    qint64 row = 0;
    const bool ok = TryDatabase(kWho, kMsgInsertFailed, [&] {
        db::Transaction work(FDM1->MSConnection1);
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
        sp.ParamByName(u"Tmp_Id").SetAsInteger(TmpHavalehID);
        sp.ParamByName(u"A_Code").SetAsString(source);
        sp.ParamByName(u"K_Code").SetAsString(l.kCode);
        sp.ParamByName(u"K_Desc").SetValue(QVariant());
        sp.ParamByName(u"K_Qty").SetValue(l.qty.ToString());
        sp.ParamByName(u"K_Qty2").SetValue(secondUnit(l.qty, l.nuInBox));
        sp.ParamByName(u"Id_NIR").SetValue(0);
        sp.ParamByName(u"K_Width").SetValue(l.width.ToString());
        sp.ParamByName(u"K_Height").SetValue(l.height.ToString());
        sp.ParamByName(u"K_Num").SetValue(l.num.ToString());
        sp.ExecProc();
        status = sp.ReturnValue().toInt();
        row = sp.ParamByName(u"Id_NIR").AsLargeInt();
        if (status == 1 && row > 0 && row <= 922337203685477580LL) {
            for (const char* attach : {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1",
                                       "Set_TmpSerialRowId_ToParent;1"}) {
                db::StoredProc a(&FDM1->MSConnection1);
                a.SetStoredProcName(QLatin1String(attach));
                a.ParamByName(u"TmpHeader_id").SetAsInteger(TmpHavalehID);
                a.ParamByName(u"A_Code").SetAsString(source);
                a.ParamByName(u"K_Code").SetAsString(l.kCode);
                a.ParamByName(u"Parent_RowId").SetValue(row);
                a.ExecProc();
            }
        }
        work.Commit();
    });
    if (!ok)
        return false;
    if (status != 1) {
        ShowMsg(QStringLiteral("Error In Insert Record To Temp Factor"));
        return false;
    }
    if (row > 922337203685477580LL)
        ShowMsg(QStringLiteral("Record Id Is Greater From Two Milyard. Please Empty TmpDetail"));
    refreshLines(row);
    return true;
}

void TFTransKala::UpdateTransferLine(const TTransLine& l)
{
    const qint64 row = l.rowId ? l.rowId : FindExistingLine(l.kCode);
    if (!row)
        return;
    TryDatabase(kWho, kMsgChangeFailed, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = :Q1, K_Qty2 = :Q2, K_Width = :W, K_Height = :H, "
                                "K_Num = :N WHERE Id = :Id AND RowID = :Row"));
        q.ParamByName(u"Q1").SetValue(l.qty.ToString());
        q.ParamByName(u"Q2").SetValue(secondUnit(l.qty, l.nuInBox));
        q.ParamByName(u"W").SetValue(l.width.ToString());
        q.ParamByName(u"H").SetValue(l.height.ToString());
        q.ParamByName(u"N").SetValue(l.num.ToString());
        q.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
        q.ParamByName(u"Row").SetValue(row);
        q.ExecSQL();
    });
    refreshLines(row);
}

void TFTransKala::ChangeLine()
{
    if (!SecEdit->isEnabled() || !MsLines.Active() || MsLines.IsEmpty())
        return;
    const qint64 row = MsLines.FieldByName(u"RowID").AsLargeInt();
    const QString kCode = MsLines.FieldByName(u"K_Code").AsString();
    OpenTransferGoods();
    if (!FDM1->MsqTransKala.Active() || !FDM1->MsqTransKala.Locate(u"K_Code", kCode))
        return;
    FDM1->S_F_K = SF_kind::SF_FO;
    TTransLine l = lineFromGoods();
    FindExistingLine(kCode, &l);
    l.rowId = row;
    TryDatabase(kWho, QString(), [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT K_Qty1, K_Width, K_Height, K_Num FROM dbo.TmpDFactor WHERE Id = :Id AND RowID = :Row"));
        q.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
        q.ParamByName(u"Row").SetValue(row);
        q.Open();
        if (!q.IsEmpty()) {
            l.qty = Quantity::FromValue(q.FieldByName(u"K_Qty1").Value());
            l.width = Quantity::FromValue(q.FieldByName(u"K_Width").Value());
            l.height = Quantity::FromValue(q.FieldByName(u"K_Height").Value());
            l.num = Quantity::FromValue(q.FieldByName(u"K_Num").Value());
        }
    });
    l.existing = true;
    if (LineDialog() && LineDialog()(*this, l))
        UpdateTransferLine(l);
}

void TFTransKala::DeleteLine()
{
    if (!SecDelete->isEnabled() || !MsLines.Active() || MsLines.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف اين کالا هستيد؟")))
        return;
    const qint64 row = MsLines.FieldByName(u"RowID").AsLargeInt();
    TryDatabase(kWho, kMsgDeleteFailed, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = :Id AND RowID = :Row"));
        q.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
        q.ParamByName(u"Row").SetValue(row);
        q.ExecSQL();
    });
    refreshLines();
}

void TFTransKala::ShowLineDetail(int kind)
{
    if (!MsLines.Active() || MsLines.IsEmpty())
        return;
    TFSeletedKala_Detail f(this);
    f.SKD_FormKind = TFSeletedKala_Detail::TSKD_FormKind(kind);
    f.EdKalaName->setText(MsLines.FieldByName(u"K_Name1").AsString());
    f.EdAnbarName->setText(cxLookupAnbarS->currentText());
    f.EdQty->setText(MsLines.FieldByName(u"K_Qty1").AsString());
    const qint64 row = MsLines.FieldByName(u"RowID").AsLargeInt();
    if (!TryDatabase(kWho, QString(), [&] { f.ShowKalaDetail(row, TmpHavalehID); }))
        return;
    ui::CentreOnMainWindow(f);
    ui::ExecModal(f);
}

void TFTransKala::OpenGoodsSearch()
{
    if (!WarehousesChosen() || !SecSearch->isEnabled())
        return;
    cxLookupAnbarS->setEnabled(false);
    cxLookupAnbarD->setEnabled(false);
    {
        TFSearchKala s(this);
        s.Factor_Kind = quint8(F_kind::FK_TransKala);
        s.DsKala = &FDM1->MsqTransKala;
        OpenTransferGoods();
        if (s.ShowModal() == mrOk)
            PrepareNewLineAndWrite();
    }
    FDM1->MsqTransKala.SetFiltered(false);
    cxTextEdit1->clear();
    cxTextEdit1->setFocus();
}

void TFTransKala::searchEnter()
{
    if (!WarehousesChosen())
        return;
    OpenGoodsSearch();
}

// ---------------------------------------------------------------------------------------
// The description and the date

void TFTransKala::descriptionTyped(const QString& typed)
{
    if (edFromCode || typed.isEmpty() || !FDM2) {
        edFromCode = false;
        return;
    }
    const TDefinedValueKind& kind = DefinedValueKind(DFT_E_Anbar);
    QString found;
    TryDatabase(kWho, QString(), [&] { found = FDM2->Search(typed, kind.Kind, kind.Typ, QStringLiteral("Name")); });
    if (found.size() > typed.size()) {
        edFromCode = true;
        cxTextEdit2->setText(found);
        cxTextEdit2->setSelection(found.size(), typed.size() - found.size());
        edFromCode = false;
    }
}

void TFTransKala::descriptionInsert()
{
    const QString t = cxTextEdit2->text().trimmed();
    bool numeric = false;
    t.toLongLong(&numeric);
    if (t.isEmpty() || !numeric || !FDM2) {
        openDefinedValues();
        return;
    }
    const TDefinedValueKind& kind = DefinedValueKind(DFT_E_Anbar);
    QString found;
    TryDatabase(kWho, QString(), [&] { found = FDM2->Search(t, kind.Kind, kind.Typ, QStringLiteral("Num")); });
    edFromCode = true;
    cxTextEdit2->setText(found);
    cxTextEdit2->end(false);
    edFromCode = false;
}

void TFTransKala::openDefinedValues()
{
    TFDefined_Value dlg(this);
    dlg.Defined_Value_Type = DFT_E_Anbar;
    dlg.cxTextEdit1->setText(cxTextEdit2->text());
    if (dlg.ShowModal() != mrOk)
        return;
    QString v;
    dlg.GetValue(v);
    edFromCode = true;
    cxTextEdit2->setText(v);
    cxTextEdit2->end(false);
    edFromCode = false;
}

// ---------------------------------------------------------------------------------------
// The issue

bool TFTransKala::ValidateTransfer()
{
    const QDate date = FarsiStrToDate(EdTarikh->Date());
    const QDate today = sys::Clock::Now().date();
    if (date.isValid() && date > today.addDays(2)
        && AskMsg(QStringLiteral("شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"),
                  mtWarning, {mbYes, mbNo}) == mrYes) {
        EdTarikh->setFocus();
        return false;
    }
    if (date.isValid() && YearBeginDate.isValid() && date < YearBeginDate.date()) {
        ShowMsg(QStringLiteral("تاريخ انتقال کالا نميتوان قبل از تاريخ شروع سال باشد"));
        EdTarikh->setFocus();
        return false;
    }
    if (date.isValid() && YearEndDate.isValid() && date > YearEndDate.date()) {
        ShowMsg(QStringLiteral("تاريخ انتقال کالا نميتوان بزرگتر از تاريخ پايان سال باشد"));
        EdTarikh->setFocus();
        return false;
    }
    if (LineCount() == 0) {
        ShowMsg(QStringLiteral("هيچ مقداري براي صدور وجود ندارد"));
        cxTextEdit2->setFocus();
        return false;
    }
    if (!WarehousesChosen()) {
        ShowMsg(QStringLiteral("انبار فرستنده و گيرنده کالا را تعيين نماييد"));
        CloseScreen();
        return false;
    }
    if (EdNuHavaleh->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("لطفا\" شماره حواله انتقال کالا را وارد نماييد"));
        EdNuHavaleh->setFocus();
        return false;
    }
    if (EdNuResid->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("لطفا\" شماره رسيد انتقال کالا را وارد نماييد"));
        EdNuResid->setFocus();
        return false;
    }
    // A number that is not a whole number of the documents' range is refused here, before
    // anything reaches the server.
    int havaleh = 0, resid = 0;
    for (QLineEdit* e : {EdNuHavaleh, EdNuResid}) {
        int n = 0;
        if (!wholeNumber(e->text(), n)) {
            ShowMsg(kMsgNotWholeNumber);
            e->setFocus();
            e->selectAll();
            return false;
        }
        (e == EdNuHavaleh ? havaleh : resid) = n;
    }
    if (havaleh <= 0 || resid <= 0) {
        ShowMsg(kMsgNegativeNumber);
        EdNuHavaleh->setFocus();
        return false;
    }
    if (EdNuHavaleh->text().trimmed() == EdNuResid->text().trimmed()) {
        ShowMsg(kMsgSameNumbers);
        EdNuResid->setFocus();
        return false;
    }
    return true;
}

bool TFTransKala::IssueTransfer(bool print)
{
    if (!ValidateTransfer())
        return false;
    const int havaleh = EdNuHavaleh->text().trimmed().toInt();
    const int resid = EdNuResid->text().trimmed().toInt();
    TRecord rec{{QStringLiteral("Sg_Nu_Havaleh"), havaleh},
                {QStringLiteral("Sg_Nu_Resid"), resid},
                {QStringLiteral("A_Code_Source"), cxLookupAnbarS->KeyValue().toString()},
                {QStringLiteral("A_Code_Dest"), cxLookupAnbarD->KeyValue().toString()},
                {QStringLiteral("TmpId"), TmpHavalehID},
                {QStringLiteral("SenderName"), cxTextEdit5->text().trimmed()},
                {QStringLiteral("ReceiverName"), cxTextEdit6->text().trimmed()}};
    // The date and description go into the temporary header; they stay there after a
    // refusal, as the document on the screen shows them.
    const QDate date = FarsiStrToDate(EdTarikh->Date());
    if (!TryDatabase(kWho, kMsgDbError, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = coalesce(:D, Tarikh_faktor), Note = :Note "
                                    "WHERE Id = :Id"));
            q.ParamByName(u"D").SetValue(date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
            const QString note = cxTextEdit2->text().trimmed();
            q.ParamByName(u"Note").SetValue(note.isEmpty() ? QVariant() : QVariant(note));
            q.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
            q.ExecSQL();
        }))
        return false;
    const TOpResult r = RunOperation(kIssueTransfer, rec, kWho);
    if (r.kind == TOpResult::Failed)
        return false;
    if (!r.Ok()) {
        switch (r.code) {
        case -1:
            CloseScreen();
            break;
        case -2:
        case -10:
            dxButton1->setFocus();
            break;
        case -3:
        case -4: {
            if (AskMsg(kMsgAskShortage, mtConfirmation, {mbYes, mbNo}) == mrYes) {
                TLessMojodiCall c;
                c.tempId = TmpHavalehID;
                c.kind = r.code == -4 ? TLessMojodiKind::LM_OnForosh : TransferShortageKind(TmpHavalehID);
                ShowLessMojodi(this, c);
            }
            TvKala->setFocus();
            break;
        }
        case -5:
        case -6:
            TvKala->setFocus();
            break;
        case -7:
            cxTextEdit1->setFocus();
            break;
        case -8:
        case -9: {
            ProposeTransferNumbers();
            QLineEdit* e = r.code == -8 ? EdNuHavaleh : EdNuResid;
            e->setFocus();
            e->selectAll();
            break;
        }
        default:
            dxButton1->setFocus();
            break;
        }
        return false;
    }
    ShowMsg(QStringLiteral("انتقال کالاي مورد نظر به درستي انجام شد\rشماره حواله = ") + QString::number(havaleh)
            + QStringLiteral("\r\nشماره رسيد  = ") + QString::number(resid));
    if (!UserCode.trimmed().isEmpty()) {
        const int user = UserCode.trimmed().toInt();
        SabteUserActivity(user, AcKindCreate, QStringLiteral("حواله انتقال کالا"), QString::number(havaleh));
        SabteUserActivity(user, AcKindCreate, QStringLiteral("رسید انتقال کالا"), QString::number(resid));
    }
    if (print)
        PrintTransfer(resid, havaleh);
    StartNewTransfer();
    cxLookupAnbarS->setFocus();
    setLineCommands(false);
    return true;
}

TLessMojodiKind TransferShortageKind(int tempId)
{
    // The goods first, then the batches and the serials: the first dimension with a row.
    const std::pair<const char*, TLessMojodiKind> dims[] = {{"Less_Mojodi", TLessMojodiKind::LK_OnForosh},
                                                            {"Less_ExpMojodi", TLessMojodiKind::LE_OnForosh},
                                                            {"Less_SerialMojodi", TLessMojodiKind::LS_OnForosh}};
    TLessMojodiKind kind = TLessMojodiKind::LK_OnForosh;
    TryDatabase(kWho, QString(), [&] {
        for (const auto& [fn, k] : dims) {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.%1(:TempId)) AS Short").arg(QLatin1String(fn)));
            q.ParamByName(u"TempId").SetAsInteger(tempId);
            q.Open();
            if (q.FieldByName(u"Short").AsBoolean()) {
                kind = k;
                return;
            }
        }
    });
    return kind;
}

void TFTransKala::PrintTransfer(int nuResid, int nuHavaleh)
{
    repaint();
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_Trans_Kala"));
    if (!FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    r.Params(QStringLiteral("Kala")).ByName(u"NuGhabz").SetAsInteger(nuResid);
    r.Params(QStringLiteral("MS_Detail")).ByName(u"Id_Resid").SetAsInteger(nuHavaleh);
    r.SetVariable(QStringLiteral("SH_Resid"), nuResid);
    r.SetVariable(QStringLiteral("SH_Havaleh"), nuHavaleh);
    r.SetObjectText(QStringLiteral("Mab"), cxLookupAnbarS->currentText());
    r.SetObjectText(QStringLiteral("Magh"), cxLookupAnbarD->currentText());
    FDM1->ShowMyReport(Co_HeaderV, false);
}

// ---------------------------------------------------------------------------------------
// Closing and keys

bool TFTransKala::HasUnsavedWork() const { return LineCount() > 0; }

void TFTransKala::deleteTemporaryHeader()
{
    if (!TmpHavalehID)
        return;
    TryDatabase(kWho, kMsgDeleteFailed, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = :Id"));
        q.ParamByName(u"Id").SetAsInteger(TmpHavalehID);
        q.ExecSQL();
    });
    TmpHavalehID = 0;
}

bool TFTransKala::AskToClose()
{
    const int a = AskMsg(kMsgCloseAsk, mtConfirmation, {mbYes, mbNo});
    if (a == mrNo) {
        LockState().CanBeLock = false;
        return false;
    }
    deleteTemporaryHeader();
    return true;
}

void TFTransKala::closeEvent(QCloseEvent* e)
{
    TQxForm::closeEvent(e);
    if (e->isAccepted() && !HasUnsavedWork())
        deleteTemporaryHeader();
}

void TFTransKala::FormShow()
{
    cxLookupAnbarS->setFocus();
    if (cxLookupAnbarS->isEnabled())
        cxLookupAnbarS->DropDown();
}

void TFTransKala::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        CloseScreen();
        return;
    case Qt::Key_S:
        if (ctrl) {
            IssueTransfer(false);
            return;
        }
        break;
    case Qt::Key_P:
        if (ctrl) {
            IssueTransfer(true);
            return;
        }
        break;
    case Qt::Key_F2:
        OpenGoodsSearch();
        return;
    case Qt::Key_F7:
        if (ctrl) {
            ShowLineDetail(TFSeletedKala_Detail::SKD_TmpSerial);
            ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel);
        } else {
            ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel);
        }
        return;
    case Qt::Key_F8:
        ShowLineDetail(TFSeletedKala_Detail::SKD_TmpExp);
        return;
    default:
        break;
    }
    TQxForm::keyPressEvent(e);
}

bool TFTransKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == EdTarikh && !EdTarikh->Date().isEmpty() && !EdTarikh->IsValid()) {
            ShowMsg(QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد"));
            QMetaObject::invokeMethod(EdTarikh, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
        return TQxForm::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == TvKala) {
        if (k->key() == Qt::Key_F3) {
            DeleteLine();
            return true;
        }
        if (k->key() == Qt::Key_F4) {
            ChangeLine();
            return true;
        }
        return false;
    }
    if (!enter) {
        if (o == cxTextEdit2 && k->key() == Qt::Key_Insert) {
            descriptionInsert();
            return true;
        }
        if (o == cxTextEdit2 && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)
            && !cxTextEdit2->text().isEmpty())
            edFromCode = true;
        return false;
    }
    if (o == cxLookupAnbarS && cxLookupAnbarS->HasChoice()) {
        cxTextEdit5->setFocus();
        return true;
    }
    if (o == cxLookupAnbarD && cxLookupAnbarD->HasChoice()) {
        cxTextEdit6->setFocus();
        return true;
    }
    if (o == cxTextEdit5) {
        if (cxLookupAnbarD->isEnabled()) {
            cxLookupAnbarD->setFocus();
            cxLookupAnbarD->DropDown();
        } else {
            cxTextEdit6->setFocus();
        }
        return true;
    }
    if (o == cxTextEdit6) {
        cxTextEdit2->setFocus();
        return true;
    }
    if (o == cxTextEdit2) {
        cxTextEdit1->setFocus();
        return true;
    }
    if (o == EdTarikh) {
        TvKala->setFocus();
        return true;
    }
    if (o == cxTextEdit1) {
        searchEnter();
        return true;
    }
    return false;
}

void RegisterTransferScreen() { RegisterScreen<TFTransKala>(QStringLiteral("TFTransKala")); }
