#include "ravudu/UOption_Ravudu.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "core/USelectReport.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Lines.h"
#include "ravudu/UPosCash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

const QString kWho = QStringLiteral("FOption_Ravudu");
const QString kSaved = QStringLiteral("تغييرات مورد نظر اعمال شد.");
const QString kSavedNetwork = QStringLiteral("مديريت محترم : براي اعمال تغييرات لحاظ شده ، از سيستم هاي تحت شبکه بخواهيد\r\n"
                                             "از برنامه خارج شده و مجدداً وارد برنامه شوند.");
const QString kLayoutSaved = QStringLiteral("اعمال تغييرات به درستي انجام شد");
const QString kLayoutSavedCashiers = QStringLiteral("در صورت اعمال تغییرات ، صندوقداران باید از سیستم فروش خارج و دوباره وارد شوند.");
const QString kMsgFirstNumber = QStringLiteral("عدد وارد شده به عنوان شماره فاكتور قابل قبول نيست");
const QString kMsgNoRow = QStringLiteral("داده اي براي انتخاب وجود ندارد.");
const QString kMsgAlias = QStringLiteral("نام مستعار حساب مورد نظر را وارد نمائيد.");
const QString kMsgPosAddr = QStringLiteral("پورت مربوط به دستگاه کارت خوان را مشخص نمائيد.");
const QString kMsgCashEdited = QStringLiteral("تغييرات بدرستي انجام شد.");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد؟");

// The terminal kinds a bank account's card terminal may be, as the shared dialog offers them.
const QList<std::pair<const char*, const char*>> kPosKinds{
    {"PA", "بانک پارسیان"},          {"CT", "بانک شهر"},
    {"AP", "آسان پرداخت"},            {"MT", "بانک ملت "},
    {"MI", "بانک ملت - پروتکل 3"},   {"SA", "دستگاه شرکت ایران کیش"},
    {"SP", "پرداخت الکترونیک سپهر"}, {"SM", "بانک سداد - ملی"}};

// An upsert of the one-row table's columns, each :Column; `keep` maps a column to its SET
// expression where the stored value may stay (EXCLUDED is what the screen sent, t the row).
QString Upsert(const char* table, const QStringList& columns, const QMap<QString, QString>& keep = {})
{
    QStringList params, sets;
    for (const QString& c : columns) {
        params << u':' + c;
        sets << c + QStringLiteral(" = ") + keep.value(c, QStringLiteral("EXCLUDED.") + c);
    }
    return QStringLiteral("INSERT INTO dbo.%1 AS t (R_ID, %2) VALUES (1, %3) ON CONFLICT (R_ID) DO UPDATE SET %4")
        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")),
             sets.join(QStringLiteral(", ")));
}

QList<TArg> Args(const QStringList& columns)
{
    QList<TArg> a;
    for (const QString& c : columns) {
        const QByteArray n = c.toLatin1();
        a << TArg(n.constData());
    }
    return a;
}

const QStringList kInvoiceColumns{"A_DefCode", "SC_DefCode", "S_DefCode", "CH_DefCode", "CSA_SCode", "BuyerKind_DefShow"};
const QStringList kPrintColumns{
    "Top_Motto",       "Bottom_Motto",    "Fp1_IsAvtive",    "Fp2_IsActive",    "Fp3_IsAvtive",    "Fp1_FileName",
    "Fp2_FileName",    "Fp3_FileName",    "Fp1_PrinterName", "Fp2_PrinterName", "Fp3_PrinterName", "Fp1_NuOfPrint",
    "Fp2_NuOfPrint",   "Fp3_NuOfPrint",   "Fp1_PrintTitle",  "Fp2_PrintTitle",  "Fp1_MT_Top",      "Fp2_MT_Top",
    "Fp1_MT_Bottom",   "Fp2_MT_Bottom",   "PrinterOutput",   "DisplayIsActive", "DisplayPortName", "CoEnNameDispaly",
    "BalanceIsConnect", "BalancePortName"};
const QStringList kFeatureColumns{"NuRavuduDailyRefrence", "CalcTaxIsEnable", "IsMessengerActiveInRavudu",
                                  "IsMarketManActiveInRavudu", "ActOnRepeatBarcode", "IsVisibleTouchOnRavudu",
                                  "R_ActionOnIllegalCreadit", "RndAfterCalcAutoTakhfif", "AutoTakhfifRndValue",
                                  "AutoTakhfifRndKind"};
// The weighed-item layout's number fields in page order, with their captions.
const QList<std::pair<const char*, const char*>> kBabNumbers{
    {"BAB_KCodeSP", "شماره كاراكتر شروع كد كالا :"},
    {"BAB_KCodeLen", "تعداد كاراكتر هاي مربوط به كد كالا :"},
    {"BAB_WeightSP", "شماره كاراكتر شروع وزن كالا :"},
    {"BAB_WeightLen", "تعداد كاراكتر هاي مربوط به وزن كالا :"},
    {"BAB_IntSP", "شماره كاراكتر شروع قسمت صحيح وزن كالا :"},
    {"BAB_IntLen", "تعداد كاراكتر هاي مربوط به قسمت صحيح وزن كالا :"},
    {"BAB_DecSP", "شماره كاراكتر شروع قسمت اعشار وزن كالا :"},
    {"BAB_DecLen", "تعداد كاراكتر هاي مربوط به قسمت اعشار وزن كالا :"},
    {"BAB_WeightDecimalPoint", "شماره كاراكتر مربوط به نمايشگر اعشار وزن:"},
    {"BAB_KPriceSP", "شماره كاراكتر شروع قسمت في واحد كالا:"},
    {"BAB_KPriceLen", "تعداد كـــاراكتر هاي مربوط به فــــــــــي واحد كالا :"},
    {"BAB_SumPriceSP", "شماره كاراكتر شروع قسمت جمع قيمت كالا:"},
    {"BAB_SumPriceLen", "تعداد كاراكتر هاي مربوط به جمع قيمت كالا :"},
    {"BAB_DiscountPriceSP", "شماره كاراكتر شروع قسمت تخفيف كالا:"},
    {"BAB_DiscountPriceLen", "تعداد كاراكتر هاي مربوط به تخفيف كالا :"},
    {"BAB_TaxPriceSP", "شماره كاراكتر شروع قسمت ماليات كالا:"},
    {"BAB_TaxPriceLen", "تعداد كاراكتر هاي مربوط به ماليات كالا :"}};
const QList<std::pair<const char*, const char*>> kBabtNumbers{
    {"BABT_ReceiptSP", "شماره كاراكتر شروع سریال فاکتور :"},
    {"BABT_ReceiptLen", "تعداد كاراكتر هاي مربوط به سریال فاکتور :"},
    {"BABT_NuFactorSP", "شماره كاراكتر شروع شماره فاکتور :"},
    {"BABT_NuFactorLen", "تعداد كاراكتر هاي مربوط به شماره فاکتور :"},
    {"BABT_DeviceNuSP", "شماره كاراكتر شروع شماره دستگاه :"},
    {"BABT_DeviceNuLen", "تعداد كاراكتر هاي مربوط به شماره دستگاه :"},
    {"BABT_BoothNuSP", "شماره كاراكتر شروع شماره غرفه :"},
    {"BABT_BoothNuLen", "تعداد كاراكتر هاي مربوط به شماره غرفه :"}};
const QStringList kBabFlags{"BAB_IsActive", "BAB_WeightHaveDecimalChar", "BAB_KPriceIsRial", "BAB_HaveSumPrice",
                            "BAB_HaveDiscountPrice", "BAB_HaveTaxPrice"};

QStringList BabColumns()
{
    QStringList c = kBabFlags;
    c << QStringLiteral("BAB_ScalePerfix") << QStringLiteral("BAB_BarLen");
    for (const auto& n : kBabNumbers)
        c << QLatin1String(n.first);
    return c;
}
QStringList BabtColumns()
{
    QStringList c{QStringLiteral("BABT_IsActive"), QStringLiteral("BABT_BarLen"), QStringLiteral("BABT_ScopKind")};
    for (const auto& n : kBabtNumbers)
        c << QLatin1String(n.first);
    return c;
}

const TOperation kSaveInvoiceOptions{
    .preset = TOpPreset::Change,
    .statement = Upsert("Options_Ravudu", kInvoiceColumns),
    .args = Args(kInvoiceColumns),
    .errorDetail = true,
    .changes = {"Options_Ravudu"},
};
const TOperation kSavePrintOptions{
    .preset = TOpPreset::Change,
    .statement = Upsert("Options_Ravudu", kPrintColumns,
                        {{"PrinterOutput", "coalesce(EXCLUDED.PrinterOutput, t.PrinterOutput)"},
                         {"CoEnNameDispaly",
                          "CASE WHEN EXCLUDED.DisplayIsActive THEN EXCLUDED.CoEnNameDispaly ELSE t.CoEnNameDispaly END"}}),
    .args = Args(kPrintColumns),
    .errorDetail = true,
    .keys = {{"CK_Options_Ravudu_TopMotto", "شعار بالاي صفحه حداکثر 160 حرف است"},
             {"CK_Options_Ravudu_BottomMotto", "شعار پائين صفحه حداکثر 160 حرف است"}},
    .changes = {"Options_Ravudu"},
};
// The features and the three barcode switches of Options, as one write.
const TOperation kSaveFeatureOptions{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("WITH o AS (UPDATE dbo.Options SET RPBarcode_AlertOnMojodi = :RPBarcode_AlertOnMojodi, "
                                "RPBarcode_AlertOnPrice = :RPBarcode_AlertOnPrice, "
                                "RP_SingleErrorOnNotFindBarcode = :RP_SingleErrorOnNotFindBarcode RETURNING 1) ")
                 + Upsert("Options_Ravudu", kFeatureColumns),
    .args = Args(kFeatureColumns + QStringList{"RPBarcode_AlertOnMojodi", "RPBarcode_AlertOnPrice",
                                               "RP_SingleErrorOnNotFindBarcode"}),
    .errorDetail = true,
    .keys = {{"CK_Options_Ravudu_DailyRef", kMsgFirstNumber}},
    .changes = {"Options_Ravudu", "Options"},
};
const TOperation kSaveBabOptions{
    .preset = TOpPreset::Change,
    .statement = Upsert("Options_BAB", BabColumns()),
    .args = Args(BabColumns()),
    .errorDetail = true,
    .changes = {"Options_BAB"},
};
const TOperation kSaveBabtOptions{
    .preset = TOpPreset::Change,
    .statement = Upsert("Options_TScope", BabtColumns()),
    .args = Args(BabtColumns()),
    .errorDetail = true,
    .changes = {"Options_TScope"},
};

const TOperation kNewCashSandogh{
    .preset = TOpPreset::Create,
    .procedure = "New_CashSandogh;1",
    .args = {"Cs_AccCode", "Cs_Alias", "Cs_IsActive"},
    .outcomes = {{-2, "کد وارد شده تکراري مي باشد."}, {-1, "اضافه نمودن حساب جديد با مشکل مواجه شد."}},
    .errorDetail = true,
    .changes = {"CashSandogh"},
};
const TOperation kDelCashSandogh{
    .preset = TOpPreset::Delete,
    .procedure = "Del_CashSandogh;1",
    .args = {"Cs_RowID"},
    .outcomes = {{1, "حذف حساب با موفقيت انجام شد."},
                 {-2, "حساب مورد نظر در حال استفاده است . امکان حذف وجود ندارد."},
                 {-3, "حذف حساب با مشکل مواجه شد."}},
    .errorDetail = true,
    .changes = {"CashSandogh"},
};
const TOperation kEditCashSandogh{
    .preset = TOpPreset::Change,
    .statement = "UPDATE dbo.CashSandogh SET Cs_Alias = :Cs_Alias, Cs_IsActive = :Cs_IsActive WHERE Cs_RowID = :Cs_RowID",
    .args = {"Cs_RowID", "Cs_Alias", "Cs_IsActive"},
    .errorDetail = true,
    .changes = {"CashSandogh"},
};
// A bank account's card terminal on its bank row (by the bank's account code).
const TOperation kSetBankTerminal{
    .preset = TOpPreset::Change,
    .statement = "UPDATE dbo.Bank SET TB_IsPos2PCActive = :TB_IsPos2PCActive, TB_Pos2PcKind = :TB_Pos2PcKind, "
                 "TB_Pos2PCPortKind = :TB_Pos2PCPortKind, TB_Pos2PCAddr = :TB_Pos2PCAddr WHERE B_Acc_Code = :B_Acc_Code",
    .args = {"B_Acc_Code", "TB_IsPos2PCActive", OrNull("TB_Pos2PcKind"), OrNull("TB_Pos2PCPortKind"),
             OrNull("TB_Pos2PCAddr")},
    .errorDetail = true,
    .changes = {"Bank"},
};

QString Trimmed(const QLineEdit* e) { return e->text().trimmed(); }
QVariant TextOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

QPushButton* Button(QWidget* parent, const QString& text, const char* name)
{
    return ui::Named(new QPushButton(text, parent), name);
}

// The Latin fields of the print page: # % * . digits @ Latin letters _ and nothing else.
void LatinOnly(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[#%*.0-9@A-Za-z_]*")), e));
    e->setLayoutDirection(Qt::LeftToRight);
}

}  // namespace

QString RavuduOptionsSavedText(bool networkServer)
{
    return networkServer ? kSaved + QStringLiteral("\r\n\r\n") + kSavedNetwork : kSaved;
}

TFOption_Ravudu::TFOption_Ravudu(QWidget* owner)
    : QDialog(owner),
      MsAnbar(&FDM1->MSConnection1),
      MsGuys(&FDM1->MSConnection1),
      MsSandoghAcc(&FDM1->MSConnection1),
      MsCheqeAcc(&FDM1->MSConnection1),
      MsCashSandogh(&FDM1->MSConnection1),
      MsBank(&FDM1->MSConnection1),
      MsSandogh(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("تنظيمات مربوط به فاکتور خرده فروشي"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    MsAnbar.SetSQL(QStringLiteral("SELECT A_Code, A_Name FROM dbo.AnbarID WHERE A_Code < '900' AND "
                                  "(upper(btrim(:Vis)) = 'ALL' OR A_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
                                  "ORDER BY A_Code"));
    MsGuys.SetSQL(QStringLiteral("SELECT g.Guy_Code, g.G_Name FROM dbo.Guys g "
                                 "WHERE dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), g.Guy_Code) ORDER BY g.Guy_Code"));
    const QString leaves = QStringLiteral(
        "SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name FROM dbo.Accounting_Code a "
        "WHERE a.Acc_Level >= 2 AND NOT a.Has_Child AND NOT a.Can_Child "
        "AND a.P_Code = (SELECT %1 FROM dbo.AutoCode ORDER BY R_ID LIMIT 1) "
        "AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), a.Acc_Code) ORDER BY a.Acc_Code");
    MsSandoghAcc.SetSQL(leaves.arg(QStringLiteral("Acc_Sandogh")));
    MsCheqeAcc.SetSQL(leaves.arg(QStringLiteral("Acc_AsnadDaryafty")));
    MsCashSandogh.SetSQL(QStringLiteral("SELECT c.Cs_RowID, c.Cs_AccCode, c.Cs_Alias, c.Cs_IsActive, "
                                        "b.B_Code IS NOT NULL AS IsBank FROM dbo.CashSandogh c "
                                        "LEFT JOIN dbo.Bank b ON b.B_Acc_Code = c.Cs_AccCode ORDER BY c.Cs_RowID"));
    MsBank.SetSQL(QStringLiteral(
        "SELECT b.B_Code, b.B_Name, b.B_Acc_Code FROM dbo.Bank b WHERE b.B_Acc_Code IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM dbo.CashSandogh c WHERE c.Cs_AccCode = b.B_Acc_Code) "
        "AND (upper(btrim(:Vis)) = 'ALL' OR b.B_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
        "ORDER BY b.B_Code"));
    MsSandogh.SetSQL(QStringLiteral(
        "SELECT s.S_Code, s.S_Name, s.S_Acc_Code FROM dbo.Sandogh s WHERE s.S_Acc_Code IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM dbo.CashSandogh c WHERE c.Cs_AccCode = s.S_Acc_Code) "
        "AND (upper(btrim(:Vis)) = 'ALL' OR s.S_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
        "ORDER BY s.S_Code"));

    auto* root = new QVBoxLayout(this);
    PageControl1 = ui::Named(new QTabWidget(this), "PageControl1");
    PageControl1->setUsesScrollButtons(false);  // every page's tab in sight
    Tb_FactorOption = buildInvoicePage();
    Tb_PrintOption = buildPrintPage();
    Tb_Emkanat = buildFeaturesPage();
    Tb_CashSandogh = buildCashPage();
    TB_BAB_OPtions = buildBabPage();
    Tb_BABFactor = buildBabtPage();
    PageControl1->addTab(Tb_FactorOption, QStringLiteral("تنظيمات فاکتور خرده فروشي"));
    PageControl1->addTab(Tb_PrintOption, QStringLiteral("گزينه هاي چاپ فاکتور خرده فروشي"));
    PageControl1->addTab(Tb_Emkanat, QStringLiteral("امکانات فاکتور خرده فروشي"));
    PageControl1->addTab(Tb_CashSandogh, QStringLiteral("انتخاب صندوق هاي فروشگاه"));
    PageControl1->addTab(TB_BAB_OPtions, QStringLiteral("تنظيمات باركد تفکیکی ترازو "));
    PageControl1->addTab(Tb_BABFactor, QStringLiteral("تنظيمات باركد تجميعي ترازو"));
    root->addWidget(PageControl1, 1);
    B_Close = Button(this, QStringLiteral("بازگشت    Esc"), "B_Close");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(B_Close);
    root->addLayout(bottom);
    connect(B_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
}

TFOption_Ravudu::~TFOption_Ravudu() = default;

// ---------------------------------------------------------------------------------------
// Building the pages

namespace {

// A page's save and cancel buttons under its body.
QHBoxLayout* ApplyRow(QWidget* page, TFOption_Ravudu* f, const QString& name)
{
    auto* row = new QHBoxLayout;
    auto* apply = new QPushButton(QStringLiteral("اعمال تغييرات  Ctrl+S"), page);
    apply->setObjectName(QStringLiteral("B_Apply_") + name);
    auto* cancel = new QPushButton(QStringLiteral("لغو تغييرات   Ctrl+Z"), page);
    cancel->setObjectName(QStringLiteral("B_Cancel_") + name);
    row->addWidget(apply);
    row->addWidget(cancel);
    row->addStretch(1);
    QObject::connect(apply, &QPushButton::clicked, f, &TFOption_Ravudu::Apply);
    QObject::connect(cancel, &QPushButton::clicked, f, &TFOption_Ravudu::Cancel);
    return row;
}

ui::LookupBox* Lookup(QWidget* page, db::Query& q, const QString& key, const QString& name, const char* objName)
{
    auto* box = ui::Named(new ui::LookupBox(page), objName);
    box->SetListSource(&q, key, name, {{name, QStringLiteral("نام")}, {key, QStringLiteral("کد")}});
    box->SetClearable(true);
    return box;
}

}  // namespace

QWidget* TFOption_Ravudu::buildInvoicePage()
{
    auto* page = ui::Named(new QWidget, "Tb_FactorOption");
    auto* l = new QVBoxLayout(page);
    auto* f = new QFormLayout;
    Lk_Anbar = Lookup(page, MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"), "Lk_Anbar");
    Lk_Guys = Lookup(page, MsGuys, QStringLiteral("Guy_Code"), QStringLiteral("G_Name"), "Lk_Guys");
    Lk_Sandogh = Lookup(page, MsSandoghAcc, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"), "Lk_Sandogh");
    Lk_Cheqe = Lookup(page, MsCheqeAcc, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"), "Lk_Cheqe");
    f->addRow(QStringLiteral("مشتري پيش فرض :"), Lk_Guys);
    f->addRow(QStringLiteral("انبار پيش فرض :"), Lk_Anbar);
    f->addRow(QStringLiteral("صندوق پيش فرض دريافت وجه نقد :"), Lk_Sandogh);
    f->addRow(QStringLiteral("حساب اسناد دريافتني :"), Lk_Cheqe);
    Ch_CSA_SCode = ui::Named(new QCheckBox(page), "Ch_CSA_SCode");
    Ch_CSA_SCode->hide();
    Rg_BuyerKind = ui::Named(new ui::RadioGroup(QStringLiteral("لیست پيش فرض خریداران"),
                                                {QStringLiteral("همه خریداران"), QStringLiteral("خریداران عمده"),
                                                 QStringLiteral("خریداران خرده")},
                                                page),
                             "Rg_BuyerKind");
    Rg_BuyerKind->SetItemIndex(0);
    f->addRow(Rg_BuyerKind);
    l->addLayout(f);
    l->addStretch(1);
    l->addLayout(ApplyRow(page, this, QStringLiteral("Tb_FactorOption")));
    return page;
}

QWidget* TFOption_Ravudu::buildPrintPage()
{
    auto* page = ui::Named(new QWidget, "Tb_PrintOption");
    auto* l = new QVBoxLayout(page);
    auto* mottos = new QFormLayout;
    E_TopMotto = ui::Named(new QLineEdit(page), "E_TopMotto");
    E_BottomMotto = ui::Named(new QLineEdit(page), "E_BottomMotto");
    E_TopMotto->setMaxLength(160);
    E_BottomMotto->setMaxLength(160);
    mottos->addRow(QStringLiteral("شعار بالاي صفحه :"), E_TopMotto);
    mottos->addRow(QStringLiteral("شعار پائين صفحه :"), E_BottomMotto);
    l->addLayout(mottos);

    PcCopies = ui::Named(new QTabWidget(page), "PcCopies");
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (int i = 0; i < 3; ++i) {
        auto* tab = new QWidget;
        tab->setObjectName(QStringLiteral("Tb_Copy%1").arg(i + 1));
        auto* g = new QFormLayout(tab);
        Ch_Fp[i] = new QCheckBox(QStringLiteral("چاپ نسخه %1 فاکتور").arg(i + 1), tab);
        Ch_Fp[i]->setObjectName(QStringLiteral("Ch_Fp%1").arg(i + 1));
        g->addRow(Ch_Fp[i]);
        E_FpFile[i] = new QLineEdit(tab);
        E_FpFile[i]->setObjectName(QStringLiteral("E_Fp%1File").arg(i + 1));
        E_FpFile[i]->setLayoutDirection(Qt::LeftToRight);
        E_FpFile[i]->installEventFilter(this);
        B_FpFile[i] = new QPushButton(QStringLiteral("..."), tab);
        B_FpFile[i]->setObjectName(QStringLiteral("B_Fp%1File").arg(i + 1));
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(E_FpFile[i], 1);
        fileRow->addWidget(B_FpFile[i]);
        g->addRow(QStringLiteral("نام گزارش :"), fileRow);
        Cb_FpPrinter[i] = new QComboBox(tab);
        Cb_FpPrinter[i]->setObjectName(QStringLiteral("Cb_Fp%1Printer").arg(i + 1));
        Cb_FpPrinter[i]->setEditable(true);
        Cb_FpPrinter[i]->addItems(printers);
        g->addRow(QStringLiteral("چاپگر :"), Cb_FpPrinter[i]);
        Se_FpCount[i] = new QSpinBox(tab);
        Se_FpCount[i]->setObjectName(QStringLiteral("Se_Fp%1Count").arg(i + 1));
        Se_FpCount[i]->setRange(0, 100);
        Se_FpCount[i]->setValue(1);
        g->addRow(QStringLiteral("تعداد چاپ :"), Se_FpCount[i]);
        if (i < 2) {
            Ch_PrintTitle[i] = new QCheckBox(QStringLiteral("چاپ عنوان شرکت"), tab);
            Ch_PrintTitle[i]->setObjectName(QStringLiteral("Ch_Fp%1PrintTitle").arg(i + 1));
            Ch_MtTop[i] = new QCheckBox(QStringLiteral("چاپ شعار بالاي صفحه"), tab);
            Ch_MtTop[i]->setObjectName(QStringLiteral("Ch_Fp%1MtTop").arg(i + 1));
            Ch_MtBottom[i] = new QCheckBox(QStringLiteral("چاپ شعار پائين صفحه"), tab);
            Ch_MtBottom[i]->setObjectName(QStringLiteral("Ch_Fp%1MtBottom").arg(i + 1));
            g->addRow(Ch_PrintTitle[i]);
            g->addRow(Ch_MtTop[i]);
            g->addRow(Ch_MtBottom[i]);
        }
        PcCopies->addTab(tab, QStringLiteral("نسخه %1").arg(i + 1));
        connect(Ch_Fp[i], &QCheckBox::toggled, this, [this, i] { copyToggled(i); });
        connect(B_FpFile[i], &QPushButton::clicked, this, [this, i] {
            if (const QString name = PickReportFileName(this); !name.isEmpty())
                E_FpFile[i]->setText(name);
        });
    }
    l->addWidget(PcCopies);

    Rg_PrinterOutput = ui::Named(new ui::RadioGroup(QStringLiteral("نحوه چاپ"),
                                                    {QStringLiteral("ارسال مستقيم چاپ به پرينتر بدون پيش نمايش"),
                                                     QStringLiteral("پيش نمايش قبل از چاپ")},
                                                    page),
                                 "Rg_PrinterOutput");
    l->addWidget(Rg_PrinterOutput);
    auto* devices = new QFormLayout;
    Ch_Display = ui::Named(new QCheckBox(QStringLiteral("آيا به صفحه نمايشگر متصل است ؟"), page), "Ch_Display");
    Cb_DisplayPort = ui::Named(new QComboBox(page), "Cb_DisplayPort");
    for (int p = 1; p <= 14; ++p)
        Cb_DisplayPort->addItem(QStringLiteral("COM%1").arg(p));
    Cb_DisplayPort->setCurrentIndex(-1);
    E_DisplayText = ui::Named(new QLineEdit(page), "E_DisplayText");
    LatinOnly(E_DisplayText);
    E_DisplayText->installEventFilter(this);
    Ch_Balance = ui::Named(new QCheckBox(QStringLiteral("آيا به ترازو متصل است؟"), page), "Ch_Balance");
    E_BalancePort = ui::Named(new QLineEdit(page), "E_BalancePort");
    LatinOnly(E_BalancePort);
    E_BalancePort->installEventFilter(this);
    devices->addRow(Ch_Display);
    devices->addRow(QStringLiteral("پورت نمايشگر :"), Cb_DisplayPort);
    devices->addRow(QStringLiteral("متن نمايشگر :"), E_DisplayText);
    devices->addRow(Ch_Balance);
    devices->addRow(QStringLiteral("پورت ترازو :"), E_BalancePort);
    l->addLayout(devices);
    connect(Ch_Display, &QCheckBox::toggled, this, [this] { displayToggled(); });
    connect(Ch_Balance, &QCheckBox::toggled, this, [this] { balanceToggled(); });
    l->addStretch(1);
    l->addLayout(ApplyRow(page, this, QStringLiteral("Tb_PrintOption")));
    for (int i = 0; i < 3; ++i)
        copyToggled(i);
    displayToggled();
    balanceToggled();
    return page;
}

QWidget* TFOption_Ravudu::buildFeaturesPage()
{
    auto* page = ui::Named(new QWidget, "Tb_Emkanat");
    auto* l = new QVBoxLayout(page);
    auto* f = new QFormLayout;
    E_FirstNumber = ui::Named(new ui::DigitEdit(page, 7), "E_FirstNumber");
    E_FirstNumber->setText(QStringLiteral("1"));
    f->addRow(QStringLiteral("شماره اولين فاکتور هر روز :"), E_FirstNumber);
    l->addLayout(f);
    auto check = [&](const char* text, const char* name) {
        auto* c = ui::Named(new QCheckBox(QString::fromUtf8(text), page), name);
        l->addWidget(c);
        return c;
    };
    Ch_CalcTax = check("محاسبه ماليات بر ارزش افزوده در فاکتور خرده فروشي", "Ch_CalcTax");
    Ch_Messenger = check("انتخاب پيک در زمان صدور فاکتور", "Ch_Messenger");
    Ch_MarketMan = check("انتخاب بازارياب و پورسانت او در زمان صدور فاکتور", "Ch_MarketMan");
    Ch_RepeatBarcode = check("کالاي تکراري در رديف جداگانه ثبت شود", "Ch_RepeatBarcode");
    Ch_AlertMojodi = check("اخطار کمبود موجودي کالاي انتخاب شده با بارکد", "Ch_AlertMojodi");
    Ch_AlertPrice = check("اخطار کمتر بودن قيمت فروش از قيمت خريد کالاي انتخاب شده با بارکد", "Ch_AlertPrice");
    auto radios = [&](const QString& caption, const QStringList& items, const char* name) {
        auto* r = ui::Named(new ui::RadioGroup(caption, items, page), name);
        l->addWidget(r);
        return r;
    };
    Rg_NotFound = radios(QStringLiteral("بارکد يافت نشده"),
                         {QStringLiteral("پيغام داده شود و تا تائيد آن کار متوقف شود"),
                          QStringLiteral("بارکدهاي يافت نشده جمع آوري شوند و در پايان اجازه صدور فاکتور داده نشود")},
                         "Rg_NotFound");
    Rg_Touch = radios({}, {QStringLiteral("صفحه Touch فعال"), QStringLiteral("صفحه Touch  غیر فعال")}, "Rg_Touch");
    Rg_Credit = radios({},
                       {QStringLiteral("زمان کم بودن اعتبار اشخاص زمان صدور فاکتور فقط اخطار دهد"),
                        QStringLiteral("زمان کم بودن اعتبار اشخاص زمان صدور فاکتور، اجازه ثبت فاکتور ندهد")},
                       "Rg_Credit");
    Rg_RndValue = radios(QStringLiteral("رند کردن تخفيف خودکار"),
                         {QStringLiteral("ارقام اصلاً رند نشوند"), QStringLiteral("ارقام کمتر از 10 رند شوند"),
                          QStringLiteral("ارقام کمتر از 100 رند شوند"), QStringLiteral("ارقام کمتر از 1000 رند شوند"),
                          QStringLiteral("ارقام کمتر از 10000 رند شوند")},
                         "Rg_RndValue");
    Rg_RndKind = radios({}, {QStringLiteral("به بالا رند شوند"), QStringLiteral("به پایین رند شوند")}, "Rg_RndKind");
    Rg_Touch->SetItemIndex(1);
    Rg_Credit->SetItemIndex(0);
    Rg_RndValue->SetItemIndex(0);
    Rg_RndKind->SetItemIndex(0);
    Rg_NotFound->SetItemIndex(0);
    l->addStretch(1);
    l->addLayout(ApplyRow(page, this, QStringLiteral("Tb_Emkanat")));
    return page;
}

QWidget* TFOption_Ravudu::buildCashPage()
{
    auto* page = ui::Named(new QWidget, "Tb_CashSandogh");
    auto* l = new QVBoxLayout(page);
    auto* commands = new QHBoxLayout;
    B_New = Button(page, QStringLiteral("F2 = اضافه "), "B_New");
    B_Delete = Button(page, QStringLiteral("F3 = حذف"), "B_Delete");
    B_Edit = Button(page, QStringLiteral(" F4 = اصلاح "), "B_Edit");
    for (QPushButton* b : {B_New, B_Delete, B_Edit})
        commands->addWidget(b);
    commands->addStretch(1);
    l->addLayout(commands);
    GridCash = ui::Named(new grid::GridView(page), "GridCash");
    GridCash->SetColumns({{QStringLiteral("Cs_IsActive"), QStringLiteral("فعال ؟"), 50},
                          {QStringLiteral("Cs_Alias"), QStringLiteral("نام مستعار صندوق"), 220},
                          {QStringLiteral("Cs_AccCode"), QStringLiteral("کد حسابداري"), 120}});
    GridCash->SetDataSet(&MsCashSandogh);
    l->addWidget(GridCash, 1);
    connect(B_New, &QPushButton::clicked, this, &TFOption_Ravudu::NewCash);
    connect(B_Delete, &QPushButton::clicked, this, &TFOption_Ravudu::DeleteCash);
    connect(B_Edit, &QPushButton::clicked, this, &TFOption_Ravudu::EditCash);

    // The selection panel, over the list while it is open.
    PanelSelect = ui::Named(new QWidget(page), "PanelSelect");
    auto* pl = new QVBoxLayout(PanelSelect);
    pl->addWidget(new QLabel(QStringLiteral("انتخاب حساب به عنوان صندوق فروشگاه"), PanelSelect));
    PcSelect = ui::Named(new QTabWidget(PanelSelect), "PcSelect");
    auto tab = [&](QWidget*& t, const char* name, grid::GridView*& g, const char* gridName, db::Query& q,
                   const QString& nameField, const QString& nameCaption, const QString& codeField,
                   const QString& codeCaption, QLineEdit*& alias, const char* aliasName, ui::RadioGroup*& active,
                   const char* activeName) {
        t = ui::Named(new QWidget, name);
        auto* tl = new QVBoxLayout(t);
        g = ui::Named(new grid::GridView(t), gridName);
        g->SetColumns({{nameField, nameCaption, 200}, {codeField, codeCaption, 80}});
        g->SetDataSet(&q);
        tl->addWidget(g, 1);
        auto* f = new QFormLayout;
        alias = ui::Named(new QLineEdit(t), aliasName);
        alias->setMaxLength(50);
        f->addRow(QStringLiteral("نام مستعار :"), alias);
        active = ui::Named(new ui::RadioGroup(QStringLiteral("  قابل انتخاب در دريافت وجه  "),
                                              {QStringLiteral("فعال جهت انتخاب"), QStringLiteral("غير فعال جهت انتخاب")},
                                              t),
                           activeName);
        active->SetItemIndex(0);
        f->addRow(active);
        tl->addLayout(f);
        q.AfterScroll = [&q, alias, nameField](db::DataSet&) {
            if (q.Active() && !q.IsEmpty())
                alias->setText(q.FieldByName(nameField).AsString());
        };
        connect(g, &QAbstractItemView::doubleClicked, this, &TFOption_Ravudu::SaveSelection);
        return tl;
    };
    tab(Tb_SelectBank, "Tb_SelectBank", GridBank, "GridBank", MsBank, QStringLiteral("B_Name"), QStringLiteral("نام بانک"),
        QStringLiteral("B_Code"), QStringLiteral("کد بانک"), E_BankAlias, "E_BankAlias", Rg_BankActive, "Rg_BankActive");
    QVBoxLayout* bankLayout = static_cast<QVBoxLayout*>(Tb_SelectBank->layout());
    tab(Tb_SelectSandogh, "Tb_SelectSandogh", GridSandogh, "GridSandogh", MsSandogh, QStringLiteral("S_Name"),
        QStringLiteral("نام صندوق"), QStringLiteral("S_Code"), QStringLiteral("کد صندوق"), E_SandoghAlias,
        "E_SandoghAlias", Rg_SandoghActive, "Rg_SandoghActive");
    // The bank tab's card terminal.
    auto* pos = new QFormLayout;
    Ch_Pos = ui::Named(new QCheckBox(QStringLiteral("متصل يه کارتخوان"), Tb_SelectBank), "Ch_Pos");
    Cb_PosKind = ui::Named(new QComboBox(Tb_SelectBank), "Cb_PosKind");
    for (const auto& [code, text] : kPosKinds)
        Cb_PosKind->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
    Cb_PortKind = ui::Named(new QComboBox(Tb_SelectBank), "Cb_PortKind");
    Cb_PortKind->addItem(QStringLiteral("شبکه"), QStringLiteral("L"));
    Cb_PortKind->addItem(QStringLiteral("پورت Com"), QStringLiteral("C"));
    L_PosAddr = ui::Named(new QLabel(Tb_SelectBank), "L_PosAddr");
    E_PosAddr = ui::Named(new QLineEdit(Tb_SelectBank), "E_PosAddr");
    E_PosAddr->setMaxLength(100);
    E_PosAddr->setLayoutDirection(Qt::LeftToRight);
    pos->addRow(Ch_Pos);
    pos->addRow(QStringLiteral("نوع دستگاه :"), Cb_PosKind);
    pos->addRow(QStringLiteral("نوع ارتباط :"), Cb_PortKind);
    pos->addRow(L_PosAddr, E_PosAddr);
    bankLayout->addLayout(pos);
    connect(Cb_PortKind, &QComboBox::currentIndexChanged, this, [this] { portKindChanged(); });
    portKindChanged();
    PcSelect->addTab(Tb_SelectBank, QStringLiteral("Ctrl+1  انتخاب از بانک ها"));
    PcSelect->addTab(Tb_SelectSandogh, QStringLiteral("Ctrl+2   انتخاب از صندوق ها"));
    pl->addWidget(PcSelect, 1);
    auto* pb = new QHBoxLayout;
    B_SelectSave = Button(PanelSelect, QStringLiteral("ثبت   Ctrl+S"), "B_SelectSave");
    B_SelectClose = Button(PanelSelect, QStringLiteral("انصراف   Esc"), "B_SelectClose");
    pb->addWidget(B_SelectSave);
    pb->addWidget(B_SelectClose);
    pb->addStretch(1);
    pl->addLayout(pb);
    connect(B_SelectSave, &QPushButton::clicked, this, &TFOption_Ravudu::SaveSelection);
    connect(B_SelectClose, &QPushButton::clicked, this, &TFOption_Ravudu::CloseSelection);
    l->addWidget(PanelSelect, 2);
    PanelSelect->hide();
    return page;
}

QWidget* TFOption_Ravudu::buildBabPage()
{
    auto* page = ui::Named(new QWidget, "TB_BAB_OPtions");
    auto* l = new QVBoxLayout(page);
    Ch_BabActive = ui::Named(
        new QCheckBox(QStringLiteral("در نرم افزار امكان خواندن باركد تفکیکی(چاپ شده توسط ترازوي ديجيتال) فعال است؟"), page),
        "Ch_BabActive");
    l->addWidget(Ch_BabActive);
    Panel_BAB = ui::Named(new QWidget(page), "Panel_BAB");
    auto* g = new QGridLayout(Panel_BAB);
    auto number = [&](const QString& column, int lowest, int highest) {
        auto* s = new QSpinBox(Panel_BAB);
        s->setObjectName(column);
        s->setRange(lowest, highest);
        numbers_.insert(column, s);
        return s;
    };
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("كٌل طول باركد  :"), Panel_BAB), row, 0);
    g->addWidget(number(QStringLiteral("BAB_BarLen"), 0, 30), row++, 1);
    g->addWidget(new QLabel(QStringLiteral("کد ثابت ابتداي بارکد:"), Panel_BAB), row, 0);
    g->addWidget(number(QStringLiteral("BAB_ScalePerfix"), -1, 255), row++, 1);
    auto flag = [&](const char* text, const char* name) {
        auto* c = ui::Named(new QCheckBox(QString::fromUtf8(text), Panel_BAB), name);
        g->addWidget(c, row++, 0, 1, 2);
        return c;
    };
    for (const auto& [column, caption] : kBabNumbers) {
        const QString c = QLatin1String(column);
        if (c == u"BAB_WeightDecimalPoint")
            Ch_BabDecimalChar = flag("آيا در باركد ، كاراكتر مربوز به اعشار وزن كالا هم چاپ مي شود؟", "BAB_WeightHaveDecimalChar");
        else if (c == u"BAB_KPriceSP")
            Ch_BabPriceIsRial = flag("آيا نمايش في واحد كالا به ريال است ؟", "BAB_KPriceIsRial");
        else if (c == u"BAB_SumPriceSP")
            Ch_BabSumPrice = flag("در باركد تجميعي ، جمع قيمت كالا چاپ مي شود؟", "BAB_HaveSumPrice");
        else if (c == u"BAB_DiscountPriceSP")
            Ch_BabDiscount = flag("در باركد تجميعي ، تخفيف كالا چاپ مي شود؟", "BAB_HaveDiscountPrice");
        else if (c == u"BAB_TaxPriceSP")
            Ch_BabTax = flag("در باركد تجميعي ، ماليات كالا چاپ مي شود؟", "BAB_HaveTaxPrice");
        g->addWidget(new QLabel(QString::fromUtf8(caption), Panel_BAB), row, 0);
        g->addWidget(number(c, 0, 30), row++, 1);
    }
    l->addWidget(Panel_BAB);
    connect(Ch_BabActive, &QCheckBox::toggled, Panel_BAB, &QWidget::setEnabled);
    Panel_BAB->setEnabled(false);
    l->addStretch(1);
    l->addLayout(ApplyRow(page, this, QStringLiteral("TB_BAB_OPtions")));
    return page;
}

QWidget* TFOption_Ravudu::buildBabtPage()
{
    auto* page = ui::Named(new QWidget, "Tb_BABFactor");
    auto* l = new QVBoxLayout(page);
    Ch_BabtActive = ui::Named(
        new QCheckBox(QStringLiteral("در نرم افزار امكان خواندن باركد تجميعي (چاپ شده توسط ترازوي ديجيتال) فعال است؟"), page),
        "Ch_BabtActive");
    l->addWidget(Ch_BabtActive);
    auto* g = new QGridLayout;
    int row = 0;
    auto number = [&](const QString& column, const QString& caption) {
        auto* s = new QSpinBox(page);
        s->setObjectName(column);
        s->setRange(0, 30);
        numbers_.insert(column, s);
        g->addWidget(new QLabel(caption, page), row, 0);
        g->addWidget(s, row++, 1);
    };
    number(QStringLiteral("BABT_BarLen"), QStringLiteral("كٌل طول باركد تجميعي :"));
    Cb_ScopKind = ui::Named(new QComboBox(page), "Cb_ScopKind");
    Cb_ScopKind->addItem(QStringLiteral("رادین"), QStringLiteral("RD"));
    Cb_ScopKind->addItem(QStringLiteral("دیبال"));
    Cb_ScopKind->addItem(QStringLiteral("دیجی"));
    Cb_ScopKind->setCurrentIndex(0);
    Cb_ScopKind->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("نوع ترازو :"), page), row, 0);
    g->addWidget(Cb_ScopKind, row++, 1);
    for (const auto& [column, caption] : kBabtNumbers)
        number(QLatin1String(column), QString::fromUtf8(caption));
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(ApplyRow(page, this, QStringLiteral("Tb_BABFactor")));
    return page;
}

QSpinBox* TFOption_Ravudu::Number(const QString& column) const { return numbers_.value(column); }

// ---------------------------------------------------------------------------------------
// Opening and loading

void TFOption_Ravudu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    TryDatabase(kWho, QString(), [&] {
        const QString vis = Session().VisAnbar.trimmed().isEmpty() ? QStringLiteral("ALL") : Session().VisAnbar;
        MsAnbar.ParamByName(u"Vis").SetAsString(vis);
        MsAnbar.Open();
        MsGuys.ParamByName(u"ViGuys").SetAsString(Session().VisGuys);
        MsGuys.Open();
        for (db::Query* q : {&MsSandoghAcc, &MsCheqeAcc}) {
            q->ParamByName(u"ViAcc").SetAsString(Session().VisAcc);
            q->Open();
        }
    });
    for (ui::LookupBox* b : {Lk_Anbar, Lk_Guys, Lk_Sandogh, Lk_Cheqe})
        b->Reload();
    PageControl1->setCurrentWidget(Tb_FactorOption);
    pageChanged();
}

TRecord TFOption_Ravudu::optionsRow() const { return row_; }

void TFOption_Ravudu::pageChanged()
{
    QWidget* p = PageControl1->currentWidget();
    if (p == Tb_FactorOption)
        loadInvoice(false);
    else if (p == Tb_PrintOption)
        loadPrint();
    else if (p == Tb_Emkanat)
        loadFeatures();
    else if (p == Tb_CashSandogh)
        readCash();
    else if (p == TB_BAB_OPtions)
        loadBab();
    else if (p == Tb_BABFactor)
        loadBabt();
}

namespace {

TRecord ReadOptionsRow()
{
    TRecord r;
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.Options_Ravudu ORDER BY R_ID LIMIT 1"));
    q.Open();
    if (!q.IsEmpty())
        r = TRecord::FromRow(q);
    return r;
}

}  // namespace

void TFOption_Ravudu::loadInvoice(bool lookupsOnly)
{
    TryDatabase(kWho, QString(), [&] { row_ = ReadOptionsRow(); });
    const std::pair<ui::LookupBox*, const char16_t*> lookups[] = {
        {Lk_Anbar, u"A_DefCode"}, {Lk_Guys, u"SC_DefCode"}, {Lk_Sandogh, u"S_DefCode"}, {Lk_Cheqe, u"CH_DefCode"}};
    for (const auto& [box, column] : lookups) {
        const QVariant v = row_.Value(column);
        if (v.isNull() || v.toString().isEmpty() || !box->SetKeyValue(v))
            box->setCurrentIndex(-1);
    }
    Ch_CSA_SCode->setChecked(row_.Value(u"CSA_SCode").toBool());
    if (!lookupsOnly) {
        const int kind = QStringList{QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("S")}.indexOf(
            row_.Text(u"BuyerKind_DefShow"));
        if (kind >= 0)
            Rg_BuyerKind->SetItemIndex(kind);
    }
    Lk_Guys->setFocus();
}

void TFOption_Ravudu::loadPrint()
{
    TryDatabase(kWho, QString(), [&] { row_ = ReadOptionsRow(); });
    E_TopMotto->setText(row_.Text(u"Top_Motto"));
    E_BottomMotto->setText(row_.Text(u"Bottom_Motto"));
    const char* active[] = {"Fp1_IsAvtive", "Fp2_IsActive", "Fp3_IsAvtive"};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        if (i < 2) {
            Ch_PrintTitle[i]->setChecked(row_.Value(QStringLiteral("Fp%1_PrintTitle").arg(n)).toBool());
            Ch_MtTop[i]->setChecked(row_.Value(QStringLiteral("Fp%1_MT_Top").arg(n)).toBool());
            Ch_MtBottom[i]->setChecked(row_.Value(QStringLiteral("Fp%1_MT_Bottom").arg(n)).toBool());
        }
        Ch_Fp[i]->setChecked(row_.Value(QString::fromLatin1(active[i])).toBool());
        copyToggled(i);
        E_FpFile[i]->setText(row_.Text(QStringLiteral("Fp%1_FileName").arg(n)));
        Cb_FpPrinter[i]->setCurrentText(row_.Text(QStringLiteral("Fp%1_PrinterName").arg(n)));
        Se_FpCount[i]->setValue(row_.Value(QStringLiteral("Fp%1_NuOfPrint").arg(n)).toInt());
    }
    Ch_Display->setChecked(row_.Value(u"DisplayIsActive").toBool());
    displayToggled();
    if (Ch_Display->isChecked()) {
        Cb_DisplayPort->setCurrentIndex(Cb_DisplayPort->findText(row_.Text(u"DisplayPortName")));
        E_DisplayText->setText(row_.Text(u"CoEnNameDispaly"));
    }
    Ch_Balance->setChecked(row_.Value(u"BalanceIsConnect").toBool());
    balanceToggled();
    if (Ch_Balance->isChecked())
        E_BalancePort->setText(row_.Text(u"BalancePortName"));
    const QString out = row_.Text(u"PrinterOutput");
    Rg_PrinterOutput->SetItemIndex(out == u"P" ? 0 : out == u"S" ? 1 : -1);
    E_TopMotto->setFocus();
}

void TFOption_Ravudu::loadFeatures()
{
    TryDatabase(kWho, QString(), [&] { row_ = ReadOptionsRow(); });
    E_FirstNumber->setText(row_.Value(u"NuRavuduDailyRefrence").isNull() ? QStringLiteral("1")
                                                                         : row_.Text(u"NuRavuduDailyRefrence"));
    Ch_CalcTax->setChecked(row_.Value(u"CalcTaxIsEnable").toBool());
    Ch_Messenger->setChecked(row_.Value(u"IsMessengerActiveInRavudu").toBool());
    Ch_MarketMan->setChecked(row_.Value(u"IsMarketManActiveInRavudu").toBool());
    Ch_RepeatBarcode->setChecked(row_.Text(u"ActOnRepeatBarcode") == u"R");
    Rg_Touch->SetItemIndex(row_.Value(u"IsVisibleTouchOnRavudu").toBool() ? 0 : 1);
    Rg_Credit->SetItemIndex(row_.Text(u"R_ActionOnIllegalCreadit") == u"A" ? 0 : 1);
    const int step = row_.Value(u"AutoTakhfifRndValue").toInt();
    Rg_RndValue->SetItemIndex(step >= 0 && step <= 4 ? step : 0);
    const QString kind = row_.Text(u"AutoTakhfifRndKind");
    if (kind == u"U")
        Rg_RndKind->SetItemIndex(0);
    else if (kind == u"D")
        Rg_RndKind->SetItemIndex(1);
    TryDatabase(kWho, QString(), [&] {
        const db::Result r = FDM1->MSConnection1.Execute(QStringLiteral(
            "SELECT coalesce(RPBarcode_AlertOnMojodi, false), coalesce(RPBarcode_AlertOnPrice, false), "
            "coalesce(RP_SingleErrorOnNotFindBarcode, false) FROM dbo.Options ORDER BY rowID LIMIT 1"));
        if (r.rows.isEmpty())
            return;
        Ch_AlertMojodi->setChecked(r.rows.first().at(0).toBool());
        Ch_AlertPrice->setChecked(r.rows.first().at(1).toBool());
        Rg_NotFound->SetItemIndex(r.rows.first().at(2).toBool() ? 1 : 0);
    });
    E_FirstNumber->setFocus();
}

void TFOption_Ravudu::loadBab()
{
    TryDatabase(kWho, QString(), [] { FDM2->RefreshOptionBAB(); });
    Ch_BabActive->setChecked(CompanyOptions().BAB_IsActive);
    Panel_BAB->setEnabled(CompanyOptions().BAB_IsActive);
    Ch_BabDecimalChar->setChecked(CompanyOptions().BAB_WeightHaveDecimalChar);
    Ch_BabPriceIsRial->setChecked(CompanyOptions().BAB_KPriceIsRial);
    Ch_BabSumPrice->setChecked(CompanyOptions().BAB_HaveSumPrice);
    Ch_BabDiscount->setChecked(CompanyOptions().BAB_HaveDiscountPrice);
    Ch_BabTax->setChecked(CompanyOptions().BAB_HaveTaxPrice);
    const std::pair<const char*, qint16> values[] = {
        {"BAB_BarLen", CompanyOptions().BAB_BarLen},         {"BAB_KCodeSP", CompanyOptions().BAB_KCodeSP},
        {"BAB_KCodeLen", CompanyOptions().BAB_KCodeLen},     {"BAB_WeightSP", CompanyOptions().BAB_WeightSP},
        {"BAB_WeightLen", CompanyOptions().BAB_WeightLen},   {"BAB_IntSP", CompanyOptions().BAB_IntSP},
        {"BAB_IntLen", CompanyOptions().BAB_IntLen},         {"BAB_DecSP", CompanyOptions().BAB_DecSP},
        {"BAB_DecLen", CompanyOptions().BAB_DecLen},         {"BAB_WeightDecimalPoint", CompanyOptions().BAB_WeightDecimalPoint},
        {"BAB_KPriceSP", CompanyOptions().BAB_KPriceSP},     {"BAB_KPriceLen", CompanyOptions().BAB_KPriceLen},
        {"BAB_SumPriceSP", CompanyOptions().BAB_SumPriceSP}, {"BAB_SumPriceLen", CompanyOptions().BAB_SumPriceLen},
        {"BAB_DiscountPriceSP", CompanyOptions().BAB_DiscountPriceSP}, {"BAB_DiscountPriceLen", CompanyOptions().BAB_DiscountPriceLen},
        {"BAB_TaxPriceSP", CompanyOptions().BAB_TaxPriceSP}, {"BAB_TaxPriceLen", CompanyOptions().BAB_TaxPriceLen}};
    for (const auto& [column, v] : values)
        Number(QLatin1String(column))->setValue(v);
    Number(QStringLiteral("BAB_ScalePerfix"))->setValue(CompanyOptions().BAB_ScalePerfix.toInt());
    Ch_BabActive->setFocus();
}

void TFOption_Ravudu::loadBabt()
{
    TryDatabase(kWho, QString(), [] { FDM2->RefreshOPtionBABFactor(); });
    Ch_BabtActive->setChecked(CompanyOptions().BABT_IsActive);
    const std::pair<const char*, qint16> values[] = {
        {"BABT_BarLen", CompanyOptions().BABT_BarLen},         {"BABT_ReceiptSP", CompanyOptions().BABT_ReceiptSP},   {"BABT_ReceiptLen", CompanyOptions().BABT_ReceiptLen},
        {"BABT_NuFactorSP", CompanyOptions().BABT_NuFactorSP}, {"BABT_NuFactorLen", CompanyOptions().BABT_NuFactorLen}, {"BABT_DeviceNuSP", CompanyOptions().BABT_DeviceNuSP},
        {"BABT_DeviceNuLen", CompanyOptions().BABT_DeviceNuLen}, {"BABT_BoothNuSP", CompanyOptions().BABT_BoothNuSP}, {"BABT_BoothNuLen", CompanyOptions().BABT_BoothNuLen}};
    for (const auto& [column, v] : values)
        Number(QLatin1String(column))->setValue(v);
    Cb_ScopKind->setCurrentIndex(0);
    Ch_BabtActive->setFocus();
}

// ---------------------------------------------------------------------------------------
// The print page's controls

void TFOption_Ravudu::copyToggled(int i)
{
    const bool on = Ch_Fp[i]->isChecked();
    QList<QWidget*> parts{E_FpFile[i], B_FpFile[i], Cb_FpPrinter[i], Se_FpCount[i]};
    if (i < 2)
        parts << Ch_PrintTitle[i] << Ch_MtTop[i] << Ch_MtBottom[i];
    for (QWidget* w : parts)
        w->setEnabled(on);
    if (on)
        return;
    E_FpFile[i]->clear();
    Cb_FpPrinter[i]->setCurrentIndex(-1);
    Cb_FpPrinter[i]->setCurrentText(QString());
    Se_FpCount[i]->setValue(0);
    if (i < 2) {
        Ch_PrintTitle[i]->setChecked(false);
        Ch_MtTop[i]->setChecked(false);
        Ch_MtBottom[i]->setChecked(false);
    }
}

void TFOption_Ravudu::displayToggled()
{
    const bool on = Ch_Display->isChecked();
    Cb_DisplayPort->setEnabled(on);
    E_DisplayText->setEnabled(on);
    if (!on) {
        Cb_DisplayPort->setCurrentIndex(-1);
        E_DisplayText->clear();
    }
}

void TFOption_Ravudu::balanceToggled()
{
    const bool on = Ch_Balance->isChecked();
    E_BalancePort->setEnabled(on);
    if (!on)
        E_BalancePort->clear();
}

void TFOption_Ravudu::portKindChanged()
{
    L_PosAddr->setText(Cb_PortKind->currentData().toString() == u"L" ? ui::RightToLeft(QStringLiteral("IP دستگاه:"))
                                                                    : QStringLiteral("پورت ارتباط :"));
}

// ---------------------------------------------------------------------------------------
// Saving

void TFOption_Ravudu::saved()
{
    TryDatabase(kWho, QString(), [] {
        if (FDM_Ravudu)
            FDM_Ravudu->GetRavuduOption();
    });
    ShowMsg(RavuduOptionsSavedText(Installation().InstallRole == TInstallRole::NetworkServer));
}

bool TFOption_Ravudu::saveInvoice()
{
    TRecord rec;
    const std::pair<ui::LookupBox*, const char*> lookups[] = {
        {Lk_Anbar, "A_DefCode"}, {Lk_Guys, "SC_DefCode"}, {Lk_Sandogh, "S_DefCode"}, {Lk_Cheqe, "CH_DefCode"}};
    for (const auto& [box, column] : lookups)
        rec.Set(QLatin1String(column), box->currentText().isEmpty() || !box->HasChoice() ? QVariant() : box->KeyValue());
    rec.Set(QStringLiteral("CSA_SCode"), Ch_CSA_SCode->isChecked());
    const int kind = Rg_BuyerKind->ItemIndex();
    rec.Set(QStringLiteral("BuyerKind_DefShow"),
            kind >= 0 ? QVariant(QStringList{QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("S")}.at(kind))
                      : row_.Value(u"BuyerKind_DefShow"));
    if (!RunOperation(kSaveInvoiceOptions, rec, kWho).Ok())
        return false;
    saved();
    return true;
}

bool TFOption_Ravudu::savePrint()
{
    // The checks, in order, each on its box (a copy's on its tab).
    auto refuse = [this](QWidget* box, const QString& text, int copy = -1) {
        if (copy >= 0)
            PcCopies->setCurrentIndex(copy);
        ShowMsg(text);
        box->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(box))
            c->showPopup();
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        if (!Ch_Fp[i]->isChecked())
            continue;
        if (Trimmed(E_FpFile[i]).isEmpty())
            return refuse(E_FpFile[i], QStringLiteral("نام گزارش را مشخص نمائيد."), i);
        if (Cb_FpPrinter[i]->currentText().trimmed().isEmpty())
            return refuse(Cb_FpPrinter[i], QStringLiteral("چاپگر مورد نظر را انتخاب نمائيد."), i);
        if (Se_FpCount[i]->value() == 0)
            return refuse(Se_FpCount[i], i == 0 ? QStringLiteral("تعداد چاپ را مشخص نمائيد.")
                                                : QStringLiteral("تعداد چاپ را مشخص نمائيذ."),
                          i);
    }
    if ((Ch_MtTop[0]->isChecked() || Ch_MtTop[1]->isChecked()) && Trimmed(E_TopMotto).isEmpty())
        return refuse(E_TopMotto, QStringLiteral("شعار بالاي صفحه را وارد نمائيد."));
    if ((Ch_MtBottom[0]->isChecked() || Ch_MtBottom[1]->isChecked()) && Trimmed(E_BottomMotto).isEmpty())
        return refuse(E_BottomMotto, QStringLiteral("شعار پائين صفحه را وارد نمائيد."));
    if (Ch_Display->isChecked() && Cb_DisplayPort->currentText().trimmed().isEmpty())
        return refuse(Cb_DisplayPort, QStringLiteral("نام پورت نمايشگر را وارد نمائيد."));
    if (Ch_Balance->isChecked() && Trimmed(E_BalancePort).isEmpty())
        return refuse(E_BalancePort, QStringLiteral("نام پورت ترازو را وارد نمائيد."));

    TRecord rec;
    rec.Set(QStringLiteral("Top_Motto"), TextOrNull(E_TopMotto->text()));
    rec.Set(QStringLiteral("Bottom_Motto"), TextOrNull(E_BottomMotto->text()));
    const char* active[] = {"Fp1_IsAvtive", "Fp2_IsActive", "Fp3_IsAvtive"};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        rec.Set(QLatin1String(active[i]), Ch_Fp[i]->isChecked());
        rec.Set(QStringLiteral("Fp%1_FileName").arg(n), TextOrNull(E_FpFile[i]->text()));
        rec.Set(QStringLiteral("Fp%1_PrinterName").arg(n), TextOrNull(Cb_FpPrinter[i]->currentText()));
        rec.Set(QStringLiteral("Fp%1_NuOfPrint").arg(n), Se_FpCount[i]->value());
        if (i < 2) {
            rec.Set(QStringLiteral("Fp%1_PrintTitle").arg(n), Ch_PrintTitle[i]->isChecked());
            rec.Set(QStringLiteral("Fp%1_MT_Top").arg(n), Ch_MtTop[i]->isChecked());
            rec.Set(QStringLiteral("Fp%1_MT_Bottom").arg(n), Ch_MtBottom[i]->isChecked());
        }
    }
    const int out = Rg_PrinterOutput->ItemIndex();
    rec.Set(QStringLiteral("PrinterOutput"), out == 0 ? QVariant(QStringLiteral("P")) : out == 1 ? QVariant(QStringLiteral("S")) : QVariant());
    rec.Set(QStringLiteral("DisplayIsActive"), Ch_Display->isChecked());
    rec.Set(QStringLiteral("DisplayPortName"), Ch_Display->isChecked() ? TextOrNull(Cb_DisplayPort->currentText()) : QVariant());
    rec.Set(QStringLiteral("CoEnNameDispaly"), TextOrNull(E_DisplayText->text()));
    rec.Set(QStringLiteral("BalanceIsConnect"), Ch_Balance->isChecked());
    rec.Set(QStringLiteral("BalancePortName"), Ch_Balance->isChecked() ? TextOrNull(E_BalancePort->text()) : QVariant());
    if (!RunOperation(kSavePrintOptions, rec, kWho).Ok())
        return false;
    saved();
    return true;
}

bool TFOption_Ravudu::saveFeatures()
{
    bool ok = false;
    const qlonglong first = E_FirstNumber->text().trimmed().toLongLong(&ok);
    if (!ok || first < 0 || first > 1000000) {
        ShowMsg(kMsgFirstNumber);
        E_FirstNumber->setFocus();
        return false;
    }
    const int step = qMax(0, Rg_RndValue->ItemIndex());
    TRecord rec;
    rec.Set(QStringLiteral("NuRavuduDailyRefrence"), int(first));
    rec.Set(QStringLiteral("CalcTaxIsEnable"), Ch_CalcTax->isChecked());
    rec.Set(QStringLiteral("IsMessengerActiveInRavudu"), Ch_Messenger->isChecked());
    rec.Set(QStringLiteral("IsMarketManActiveInRavudu"), Ch_MarketMan->isChecked());
    rec.Set(QStringLiteral("ActOnRepeatBarcode"), Ch_RepeatBarcode->isChecked() ? QStringLiteral("R") : QStringLiteral("S"));
    rec.Set(QStringLiteral("IsVisibleTouchOnRavudu"), Rg_Touch->ItemIndex() == 0);
    rec.Set(QStringLiteral("R_ActionOnIllegalCreadit"), Rg_Credit->ItemIndex() == 0 ? QStringLiteral("A") : QStringLiteral("S"));
    rec.Set(QStringLiteral("RndAfterCalcAutoTakhfif"), step != 0);
    rec.Set(QStringLiteral("AutoTakhfifRndValue"), step);
    rec.Set(QStringLiteral("AutoTakhfifRndKind"), Rg_RndKind->ItemIndex() == 1 ? QStringLiteral("D") : QStringLiteral("U"));
    rec.Set(QStringLiteral("RPBarcode_AlertOnMojodi"), Ch_AlertMojodi->isChecked());
    rec.Set(QStringLiteral("RPBarcode_AlertOnPrice"), Ch_AlertPrice->isChecked());
    rec.Set(QStringLiteral("RP_SingleErrorOnNotFindBarcode"), Rg_NotFound->ItemIndex() == 1);
    if (!RunOperation(kSaveFeatureOptions, rec, kWho).Ok())
        return false;
    saved();
    return true;
}

bool TFOption_Ravudu::saveBab()
{
    TRecord rec;
    const std::pair<const char*, QCheckBox*> flags[] = {
        {"BAB_IsActive", Ch_BabActive},          {"BAB_WeightHaveDecimalChar", Ch_BabDecimalChar},
        {"BAB_KPriceIsRial", Ch_BabPriceIsRial}, {"BAB_HaveSumPrice", Ch_BabSumPrice},
        {"BAB_HaveDiscountPrice", Ch_BabDiscount}, {"BAB_HaveTaxPrice", Ch_BabTax}};
    for (const auto& [column, box] : flags)
        rec.Set(QLatin1String(column), box->isChecked());
    for (const QString& c : BabColumns())
        if (numbers_.contains(c))
            rec.Set(c, numbers_.value(c)->value());
    if (!RunOperation(kSaveBabOptions, rec, kWho).Ok())
        return false;
    ShowMsg(kLayoutSaved);
    TryDatabase(kWho, QString(), [] { FDM2->RefreshOptionBAB(); });
    return true;
}

bool TFOption_Ravudu::saveBabt()
{
    TRecord rec;
    rec.Set(QStringLiteral("BABT_IsActive"), Ch_BabtActive->isChecked());
    rec.Set(QStringLiteral("BABT_ScopKind"), QStringLiteral("RD"));
    for (const QString& c : BabtColumns())
        if (numbers_.contains(c))
            rec.Set(c, numbers_.value(c)->value());
    if (!RunOperation(kSaveBabtOptions, rec, kWho).Ok())
        return false;
    ShowMsg(kLayoutSaved + QStringLiteral("\r\n") + kLayoutSavedCashiers);
    TryDatabase(kWho, QString(), [] { FDM2->RefreshOPtionBABFactor(); });
    return true;
}

void TFOption_Ravudu::Apply()
{
    QWidget* p = PageControl1->currentWidget();
    if (p == Tb_FactorOption)
        saveInvoice();
    else if (p == Tb_PrintOption)
        savePrint();
    else if (p == Tb_Emkanat)
        saveFeatures();
    else if (p == TB_BAB_OPtions)
        saveBab();
    else if (p == Tb_BABFactor)
        saveBabt();
}

void TFOption_Ravudu::Cancel()
{
    QWidget* p = PageControl1->currentWidget();
    if (p == Tb_FactorOption)
        loadInvoice(true);
    else if (p == Tb_PrintOption)
        loadPrint();
    else if (p == Tb_Emkanat)
        TryDatabase(kWho, QString(), [&] { row_ = ReadOptionsRow(); });  // the controls keep what they show
    else if (p == TB_BAB_OPtions)
        loadBab();
    else if (p == Tb_BABFactor)
        loadBabt();
}

// ---------------------------------------------------------------------------------------
// The store cash boxes

void TFOption_Ravudu::readCash()
{
    TryDatabase(kWho, QString(), [&] {
        MsCashSandogh.Close();
        MsCashSandogh.Open();
    });
}

bool TFOption_Ravudu::selecting() const { return PanelSelect->isVisible(); }

void TFOption_Ravudu::NewCash()
{
    if (selecting())
        return;
    TryDatabase(kWho, QString(), [&] {
        MsBank.Close();
        MsBank.ParamByName(u"Vis").SetAsString(Session().VisBank.trimmed().isEmpty() ? QStringLiteral("ALL") : Session().VisBank);
        MsBank.Open();
        MsSandogh.Close();
        MsSandogh.ParamByName(u"Vis").SetAsString(Session().VisSandogh.trimmed().isEmpty() ? QStringLiteral("ALL") : Session().VisSandogh);
        MsSandogh.Open();
    });
    PageControl1->tabBar()->setEnabled(false);
    GridCash->setEnabled(false);
    for (QPushButton* b : {B_New, B_Edit, B_Delete})
        b->setEnabled(false);
    // Each tab's alias starts as its first row's name.
    for (auto [q, alias, field] : {std::tuple{&MsBank, E_BankAlias, u"B_Name"}, std::tuple{&MsSandogh, E_SandoghAlias, u"S_Name"}})
        alias->setText(q->Active() && !q->IsEmpty() ? q->FieldByName(field).AsString() : QString());
    PanelSelect->show();
    PcSelect->setCurrentWidget(Tb_SelectBank);
    GridBank->setFocus();
}

void TFOption_Ravudu::CloseSelection()
{
    E_BankAlias->clear();
    E_SandoghAlias->clear();
    Ch_Pos->setChecked(false);
    E_PosAddr->clear();
    Cb_PosKind->setCurrentIndex(0);
    PanelSelect->hide();
    PageControl1->tabBar()->setEnabled(true);
    GridCash->setEnabled(true);
    for (QPushButton* b : {B_New, B_Edit, B_Delete})
        b->setEnabled(true);
    GridCash->setFocus();
}

void TFOption_Ravudu::SaveSelection()
{
    if (!selecting())
        return;
    const bool bank = PcSelect->currentWidget() == Tb_SelectBank;
    db::Query& q = bank ? MsBank : MsSandogh;
    QLineEdit* alias = bank ? E_BankAlias : E_SandoghAlias;
    if (!q.Active() || q.IsEmpty()) {
        ShowMsg(kMsgNoRow);
        return;
    }
    if (Trimmed(alias).isEmpty()) {
        ShowMsg(kMsgAlias);
        alias->setFocus();
        return;
    }
    const bool pos = bank && Ch_Pos->isChecked();
    if (pos && Trimmed(E_PosAddr).isEmpty()) {
        ShowMsg(kMsgPosAddr);
        E_PosAddr->setFocus();
        return;
    }
    const QString acc = q.FieldByName(bank ? u"B_Acc_Code" : u"S_Acc_Code").AsString();
    const TRecord rec{{QStringLiteral("Cs_AccCode"), acc},
                      {QStringLiteral("Cs_Alias"), alias->text()},
                      {QStringLiteral("Cs_IsActive"), (bank ? Rg_BankActive : Rg_SandoghActive)->ItemIndex() != 1}};
    QList<TOpStep> steps{TOpStep{&kNewCashSandogh, rec}};
    if (pos)
        steps << TOpStep{&kSetBankTerminal,
                         {{QStringLiteral("B_Acc_Code"), acc},
                          {QStringLiteral("TB_IsPos2PCActive"), true},
                          {QStringLiteral("TB_Pos2PcKind"), Cb_PosKind->currentData().toString()},
                          {QStringLiteral("TB_Pos2PCPortKind"), Cb_PortKind->currentData().toString()},
                          {QStringLiteral("TB_Pos2PCAddr"), Trimmed(E_PosAddr)}}};
    if (!ChainDone(RunOperationChain(steps, kWho), steps.size()))
        return;
    readCash();
    CloseSelection();
}

void TFOption_Ravudu::EditCash()
{
    if (selecting() || !MsCashSandogh.Active() || MsCashSandogh.IsEmpty())
        return;
    const int id = MsCashSandogh.FieldByName(u"Cs_RowID").AsInteger();
    const QString acc = MsCashSandogh.FieldByName(u"Cs_AccCode").AsString();
    // A bank account exactly when a bank's row holds the account.
    const bool bank = MsCashSandogh.FieldByName(u"IsBank").AsBoolean();
    TRecord cash{{QStringLiteral("Cs_Alias"), MsCashSandogh.FieldByName(u"Cs_Alias").AsString()},
                 {QStringLiteral("Cs_IsActive"), MsCashSandogh.FieldByName(u"Cs_IsActive").AsBoolean()}};
    if (bank) {
        TryDatabase(kWho, QString(), [&] {
            const db::Result r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT TB_IsPos2PCActive, TB_Pos2PcKind, TB_Pos2PCPortKind, TB_Pos2PCAddr FROM dbo.Bank "
                               "WHERE B_Acc_Code = $1 ORDER BY B_Code LIMIT 1"),
                {acc});
            if (r.rows.isEmpty())
                return;
            const QVariantList& v = r.rows.first();
            cash.Set(QStringLiteral("TB_IsPos2PCActive"), v.at(0).toBool());
            cash.Set(QStringLiteral("TB_Pos2PcKind"), v.at(1).toString());
            cash.Set(QStringLiteral("TB_Pos2PCPortKind"), v.at(2).toString());
            cash.Set(QStringLiteral("TB_Pos2PCAddr"), v.at(3).toString());
        });
    }
    if (!AskPosCash(this, bank, cash))
        return;
    const TRecord edited{{QStringLiteral("Cs_RowID"), id},
                         {QStringLiteral("Cs_Alias"), cash.Value(u"Cs_Alias").toString().trimmed()},
                         {QStringLiteral("Cs_IsActive"), cash.Value(u"Cs_IsActive").toBool()}};
    QList<TOpStep> steps{TOpStep{&kEditCashSandogh, edited}};
    if (bank) {
        const bool on = cash.Value(u"TB_IsPos2PCActive").toBool();
        steps << TOpStep{&kSetBankTerminal,
                         {{QStringLiteral("B_Acc_Code"), acc},
                          {QStringLiteral("TB_IsPos2PCActive"), on},
                          {QStringLiteral("TB_Pos2PcKind"), on ? cash.Value(u"TB_Pos2PcKind").toString() : QString()},
                          {QStringLiteral("TB_Pos2PCPortKind"), on ? cash.Value(u"TB_Pos2PCPortKind").toString() : QString()},
                          {QStringLiteral("TB_Pos2PCAddr"), on ? cash.Value(u"TB_Pos2PCAddr").toString().trimmed() : QString()}}};
    }
    if (!ChainDone(RunOperationChain(steps, kWho), steps.size()))
        return;
    ShowMsg(kMsgCashEdited);
    readCash();
}

void TFOption_Ravudu::DeleteCash()
{
    if (selecting() || !MsCashSandogh.Active() || MsCashSandogh.IsEmpty())
        return;
    if (AskMsg(kAskDelete, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const TRecord rec{{QStringLiteral("Cs_RowID"), MsCashSandogh.FieldByName(u"Cs_RowID").AsInteger()}};
    if (RunOperation(kDelCashSandogh, rec, kWho).Ok())
        readCash();
}

// ---------------------------------------------------------------------------------------
// Keys

bool TFOption_Ravudu::eventFilter(QObject* o, QEvent* e)
{
    // The Latin fields take the English layout while they have the focus.
    if ((o == E_DisplayText || o == E_BalancePort) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        if (e->type() == QEvent::FocusIn)
            SetEnglishKeyboard();
        else
            SetFarsiKeyboard();
    }
    // Insert in a report field opens the file dialog.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert)
        for (int i = 0; i < 3; ++i)
            if (o == E_FpFile[i] && B_FpFile[i]->isEnabled()) {
                B_FpFile[i]->click();
                return true;
            }
    return QDialog::eventFilter(o, e);
}

void TFOption_Ravudu::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool cash = PageControl1->currentWidget() == Tb_CashSandogh;
    if (e->key() == Qt::Key_Escape) {
        if (cash && selecting())
            CloseSelection();
        else
            reject();
        return;
    }
    if (ctrl && e->key() == Qt::Key_S) {
        if (cash)
            SaveSelection();
        else
            Apply();
        return;
    }
    if (ctrl && e->key() == Qt::Key_Z) {
        if (!cash)
            Cancel();
        return;
    }
    if (cash && selecting() && ctrl && (e->key() == Qt::Key_1 || e->key() == Qt::Key_2)) {
        PcSelect->setCurrentWidget(e->key() == Qt::Key_1 ? Tb_SelectBank : Tb_SelectSandogh);
        return;
    }
    // Enter moves through a page's fields in order; on a button it presses it, in the
    // weighed-item layout's last field it saves.
    if (!ctrl && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        QWidget* at = focusWidget();
        if (auto* b = qobject_cast<QPushButton*>(at))
            b->click();
        else if (at && at->objectName() == u"BAB_TaxPriceSP")
            saveBab();
        else
            focusNextChild();
        return;
    }
    if (cash && !selecting() && !ctrl) {
        if (e->key() == Qt::Key_F2)
            return NewCash();
        if (e->key() == Qt::Key_F3)
            return DeleteCash();
        if (e->key() == Qt::Key_F4)
            return EditCash();
    }
    QDialog::keyPressEvent(e);
}

void RegisterRavuduOptionScreens() { RegisterScreen<TFOption_Ravudu>(QStringLiteral("TFOption_Ravudu")); }
