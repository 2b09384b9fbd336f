#include "reports/inventory/URepKardexKala.h"

#include "reports/inventory/URepKala.h"
#include "reports/inventory/UTreeListOfKala.h"

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UGoodsTreePeer.h"
#include "core/DocumentKinds.h"
#include "invoices/UEditBill.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"

#include <QFrame>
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

// Half away from zero at three decimals, as the balances are shown.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

QString amount(double v) { return QString::number(round3(v), 'f', 3); }

QLabel* valueLabel(QWidget* parent, const char* name, const QString& hint)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    l->setToolTip(hint);
    return l;
}

QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    e->setMaximumWidth(140);
    return e;
}

} // namespace

TFRepKardexKala::TFRepKardexKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepKardexKala"));
    setWindowTitle(QStringLiteral("کاردکس کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    const QString anbarHint = QStringLiteral("F3 =  انتخاب انبار"), kalaHint = QStringLiteral("F2 =  انتخاب کالا");
    auto* head = new QGridLayout;
    L_CODE_ANBAR_K = valueLabel(this, "L_CODE_ANBAR_K", anbarHint);
    L_NAME_ANBAR_K = valueLabel(this, "L_NAME_ANBAR_K", anbarHint);
    L_Anbar_Part = valueLabel(this, "L_Anbar_Part", anbarHint);
    L_CODE_KALA_K = valueLabel(this, "L_CODE_KALA_K", kalaHint);
    L_NAME_KALA_K = valueLabel(this, "L_NAME_KALA_K", kalaHint);
    for (QLabel* l : {L_CODE_ANBAR_K, L_NAME_ANBAR_K, L_Anbar_Part, L_CODE_KALA_K, L_NAME_KALA_K})
        l->installEventFilter(this);
    head->addWidget(new QLabel(QStringLiteral("کد انبار :"), this), 0, 0);
    head->addWidget(L_CODE_ANBAR_K, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("نام انبار :"), this), 0, 2);
    head->addWidget(L_NAME_ANBAR_K, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("نام قفسه :"), this), 0, 4);
    head->addWidget(L_Anbar_Part, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("کد کالا :"), this), 1, 0);
    head->addWidget(L_CODE_KALA_K, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 1, 2);
    head->addWidget(L_NAME_KALA_K, 1, 3, 1, 3);
    head->setColumnStretch(3, 1);
    root->addLayout(head);

    auto* period = new QHBoxLayout;
    AzEdit_K = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit_K");
    TaEdit_K = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit_K");
    period->addWidget(new QLabel(QStringLiteral("گزارش کارکرد کالا از تاريخ:"), this));
    period->addWidget(AzEdit_K);
    period->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    period->addWidget(TaEdit_K);
    period->addStretch(1);
    B_PISH_K = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_PISH_K");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    period->addWidget(B_PISH_K);
    period->addWidget(B_Print);
    period->addWidget(B_Back);
    root->addLayout(period);

    Result.setObjectName(QStringLiteral("RepKardexKala"));
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&Result);
    cxGrid1->SetColumns({{QStringLiteral("Mandeh"), QStringLiteral("مانده"), 90, true, true},
                         {QStringLiteral("Khoroji"), QStringLiteral("خروجي"), 80, true, true},
                         {QStringLiteral("Vorodi"), QStringLiteral("ورودي"), 80, true, true},
                         {QStringLiteral("Note"), QStringLiteral("شرح قبض انبار"), 260, true, true},
                         {QStringLiteral("ShDate"), QStringLiteral("تاريخ قبض"), 90, true, true},
                         {QStringLiteral("NubFO"), QStringLiteral("ب فروش"), 60, true, true},
                         {QStringLiteral("NuBKH"), QStringLiteral("ب خريد"), 60, true, true},
                         {QStringLiteral("NuFO"), QStringLiteral("فروش"), 60, true, true},
                         {QStringLiteral("NuKH"), QStringLiteral("خريد"), 60, true, true},
                         {QStringLiteral("NuGhabz"), QStringLiteral("قبض"), 60, true, true}});
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->SetExportName([] { return QStringLiteral("گزارش کاردکس کالا"); });
    cxGrid1->setToolTip(QStringLiteral("جهت نمايش فاکتور ها کليد + را فشار دهيد و يا دوبار روي فيلد کليک کنيد."));
    grid::InstallGridMenu(*cxGrid1);
    root->addWidget(cxGrid1, 1);

    auto* sums = new QHBoxLayout;
    E_MandeAzGhabl_K = amountBox(this, "E_MandeAzGhabl_K");
    EdInput = amountBox(this, "EdInput");
    EdOutPut = amountBox(this, "EdOutPut");
    EdMandeh = amountBox(this, "EdMandeh");
    for (auto [caption, box] : {std::pair{"مانده کالا از قبل :", E_MandeAzGhabl_K}, std::pair{"جمع ورودي :", EdInput},
                                std::pair{"جمع خروجي :", EdOutPut}, std::pair{"مانده :", EdMandeh}}) {
        sums->addWidget(new QLabel(QString::fromUtf8(caption), this));
        sums->addWidget(box);
    }
    sums->addStretch(1);
    root->addLayout(sums);

    auto* keys = new QHBoxLayout;
    auto* kAnbar = ui::Named(new QPushButton(QStringLiteral("F3 = انتخاب انبار"), this), "K_Anbar");
    auto* kKala = ui::Named(new QPushButton(QStringLiteral(" F2 = انتخاب كالا"), this), "K_Kala");
    for (QPushButton* b : {kAnbar, kKala}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);

    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_PISH_K, &QPushButton::clicked, this, &TFRepKardexKala::B_PISH_KClick);
    connect(kAnbar, &QPushButton::clicked, this, &TFRepKardexKala::Select_Anbar);
    connect(kKala, &QPushButton::clicked, this, &TFRepKardexKala::Select_Kala);
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TFRepKardexKala::OpenDocument);
    cxGrid1->installEventFilter(this);
    // Any change of either date makes the shown rows stale.
    for (ui::SolarDateEdit* e : {AzEdit_K, TaEdit_K})
        connect(e, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(AzEdit_K, &QLineEdit::returnPressed, TaEdit_K, qOverload<>(&QWidget::setFocus));
    connect(TaEdit_K, &QLineEdit::returnPressed, B_PISH_K, qOverload<>(&QWidget::setFocus));
    resize(980, 620);
}

void TFRepKardexKala::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    cxGrid1->RestoreLayout();
}

void TFRepKardexKala::Select_Anbar() { pick(QStringLiteral("ANBAR")); }

void TFRepKardexKala::Select_Kala()
{
    if (L_CODE_ANBAR_K->text().trimmed().isEmpty()) {
        Select_Anbar();
        return;
    }
    pick(QStringLiteral("KALA_ONLY"));
}

void TFRepKardexKala::pick(const QString& page)
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Only;
    request.Page = page;
    if (page == u"ANBAR") {
        request.DefKalaCode = DefKalaCode;
        request.DefKalaName = DefKalaName;
    } else {
        request.ShowFormType.A_code = L_CODE_ANBAR_K->text().trimmed();
        request.ShowFormType.A_Name = L_NAME_ANBAR_K->text().trimmed();
    }
    TGoodsTreeResult picked;
    const bool ok = PickFromGoodsTree(this, request, picked);
    // The default goods item serves one pick, whatever its result.
    DefKalaCode.clear();
    DefKalaName.clear();
    if (ok)
        takePick(picked.KalaOnly);
}

void TFRepKardexKala::takePick(const SKalaOnlyValue& v)
{
    TEST_MOD = true;
    L_CODE_ANBAR_K->setText(v.A_code.trimmed());
    L_NAME_ANBAR_K->setText(v.A_Name.trimmed());
    K_Code = v.K_code.trimmed();
    L_CODE_KALA_K->setText(K_Code);
    L_NAME_KALA_K->setText(v.K_Name.trimmed());
    L_Anbar_Part->setText(KardexShelfName(L_CODE_ANBAR_K->text(), K_Code));
    const QDate today = sys::Clock::Today();
    if (!IsValidFarsiDate(AzEdit_K->text().trimmed()))
        AzEdit_K->SetDate(DateToFarsiStr(RepInventory_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                             ? YearBeginDate.date()
                                             : today.addDays(-RepInventory_DayAgo)));
    TaEdit_K->SetDate(DateToFarsiStr(today));
    if (!K_Code.isEmpty() && !L_CODE_ANBAR_K->text().isEmpty())
        B_PISH_KClick();
    AzEdit_K->setFocus();
}

void TFRepKardexKala::InitWhenCalledfromForm()
{
    const QDate today = sys::Clock::Today();
    if (!IsValidFarsiDate(AzEdit_K->text().trimmed()))
        AzEdit_K->SetDate(DateToFarsiStr(today.addDays(-10)));
    TaEdit_K->SetDate(DateToFarsiStr(today));
    if (!L_CODE_ANBAR_K->text().trimmed().isEmpty() && !K_Code.isEmpty())
        B_PISH_KClick();
    AzEdit_K->setFocus();
}

void TFRepKardexKala::B_PISH_KClick()
{
    const QString a = L_CODE_ANBAR_K->text().trimmed();
    if (a.isEmpty()) {
        ShowMsg(kMsgKardexNoWarehouse);
        Select_Anbar();
        return;
    }
    if (!IsValidFarsiDate(AzEdit_K->text().trimmed())) {
        ShowMsg(kMsgKardexBadFrom);
        AzEdit_K->setFocus();
        return;
    }
    if (!IsValidFarsiDate(TaEdit_K->text().trimmed())) {
        ShowMsg(kMsgKardexBadTo);
        TaEdit_K->setFocus();
        return;
    }
    const QDate from = FarsiStrToDate(AzEdit_K->text().trimmed()), to = FarsiStrToDate(TaEdit_K->text().trimmed());
    MandehAzGhabl = Sum_Enter = Sum_Exit = 0;
    Result.ClearFields();
    for (auto [name, k] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"RID", db::FieldKind::Integer}, {"Khoroji", db::FieldKind::Float}, {"Vorodi", db::FieldKind::Float},
             {"Note", db::FieldKind::String}, {"ShDate", db::FieldKind::String}, {"NubFO", db::FieldKind::Integer},
             {"NuBKH", db::FieldKind::Integer}, {"NuFO", db::FieldKind::Integer}, {"NuKH", db::FieldKind::Integer},
             {"NuGhabz", db::FieldKind::Integer}, {"Type", db::FieldKind::Boolean}, {"Mandeh", db::FieldKind::Float},
             {"Id_Ghabz", db::FieldKind::Integer}})
        Result.AddField(QString::fromLatin1(name), k);
    Result.CreateTable();
    // The grid is told once, after the last row.
    Result.DisableControls();
    TryDatabase(objectName(), {}, [&] {
        const auto sums = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT MandehAzGhabl::float8, Sum_Enter::float8, Sum_Exit::float8 "
                                                      "FROM dbo.MandehKala($1, $2, NULL, NULL, NULL, $3, $4)"),
                                       {a, K_Code, from, to})
                              .rows;
        if (!sums.isEmpty()) {
            MandehAzGhabl = sums.first().at(0).toDouble();
            Sum_Enter = sums.first().at(1).toDouble();
            Sum_Exit = sums.first().at(2).toDouble();
        }
        // The balance after each row comes with the rows, at the ledger's precision; each
        // is shown rounded, never added up here.
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT Khoroji::float8, Vorodi::float8, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, "
                                                      "NuGhabz, Type, round(Mandeh, 3)::float8, Id_Ghabz "
                                                      "FROM dbo.Kardex_Kala($1, $2, $3, $4, Valued => false) ORDER BY RowID"),
                                       {a, K_Code, from, to})
                              .rows;
        int rid = 0;
        for (const QVariantList& r : rows)
            Result.AppendRecord({++rid, r.at(0), r.at(1), r.at(2), r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), r.at(8), r.at(9),
                                 r.at(10), r.at(11)});
    });
    Result.EnableControls();
    showTotals();
    if (!Result.IsEmpty())
        Result.Last();
    cxGrid1->SyncSelection();
    TEST_MOD = false;
}

void TFRepKardexKala::showTotals()
{
    E_MandeAzGhabl_K->setText(amount(MandehAzGhabl));
    EdInput->setText(amount(Sum_Enter));
    EdOutPut->setText(amount(Sum_Exit));
    EdMandeh->setText(amount(MandehAzGhabl + Sum_Enter - Sum_Exit));
}

void TFRepKardexKala::Print()
{
    if (TEST_MOD)
        B_PISH_KClick();
    TEST_MOD = false;
    if (!Result.Active() || Result.IsEmpty()) {
        ShowMsg(kMsgKardexNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepKardex_Kala"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString az = AzEdit_K->text().trimmed(), ta = TaEdit_K->text().trimmed();
    auto dateOf = [](const QString& solar) -> QVariant {
        return IsValidFarsiDate(solar) ? QVariant(FarsiStrToDate(solar)) : QVariant(QStringLiteral("Default"));
    };
    if (r.DataSetNames().contains(QStringLiteral("Kardex"), Qt::CaseInsensitive)) {
        db::ParamList& p = r.Params(QStringLiteral("Kardex"));
        auto set = [&p](const QString& n, const QVariant& v) {
            if (db::Param* x = p.Find(n))
                x->SetValue(v);
        };
        set(QStringLiteral("ACode"), L_CODE_ANBAR_K->text().trimmed());
        set(QStringLiteral("KCode"), K_Code);
        set(QStringLiteral("AzDate"), dateOf(az));
        set(QStringLiteral("TaDate"), dateOf(ta));
    }
    if (IsValidFarsiDate(az))
        r.SetObjectText(QStringLiteral("AzDate"), az);
    if (IsValidFarsiDate(ta))
        r.SetObjectText(QStringLiteral("TaDate"), ta);
    r.SetObjectText(QStringLiteral("NKala"), L_NAME_KALA_K->text());
    r.SetObjectText(QStringLiteral("NAnbar"), L_NAME_ANBAR_K->text());
    r.SetObjectText(QStringLiteral("MGhabl"), amount(MandehAzGhabl));
    r.SetVariable(QStringLiteral("mghabl"), amount(MandehAzGhabl));
    FDM1->ShowMyReport(Co_HeaderV, false);
}

void TFRepKardexKala::OpenDocument()
{
    if (!Result.Active() || Result.IsEmpty())
        return;
    const QString col = cxGrid1->CurrentField();
    auto number = [this](const char16_t* f) { return Result.FieldByName(f).AsInteger(); };
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    // An invoice column opens its invoice in the edit form; any other the row's warehouse
    // document.
    static const struct {
        const char16_t* column;
        Type_EBill kind;
    } invoices[] = {{u"NuFO", Type_EBill::TEB_FO}, {u"NuKH", Type_EBill::TEB_KH}, {u"NubFO", Type_EBill::TEB_BFO},
                    {u"NuBKH", Type_EBill::TEB_BKH}};
    for (const auto& i : invoices) {
        if (col != i.column)
            continue;
        const qint32 n = number(i.column);
        if (n != 0 && opener)
            OpenInvoiceDocument(*opener, i.kind, n, TInvoiceOpenRule::Replace);
        return;
    }
    const qint32 ghabz = number(u"NuGhabz");
    const double in = Result.FieldByName(u"Vorodi").AsFloat(), out = Result.FieldByName(u"Khoroji").AsFloat();
    if (ghabz == 0 || !opener)
        return;
    if (in != 0)
        OpenGhabzDocument(*opener, Type_EditGhbazAnbar::ED_Resid_Kala, ghabz, TGhabzOpenRule::Replace);
    else if (out != 0)
        OpenGhabzDocument(*opener, Type_EditGhbazAnbar::ED_Havaleh_Kala, ghabz, TGhabzOpenRule::Replace);
}

void TFRepKardexKala::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }

void TFRepKardexKala::TakeStep(const TScreenStep& step)
{
    const QString v = step.Value().toString();
    const QString& t = step.target;
    if (step.kind == TScreenStep::Field) {
        if (t == u"AzEdit_K")
            AzEdit_K->SetDate(v);
        else if (t == u"TaEdit_K")
            TaEdit_K->SetDate(v);
        else if (t == u"L_CODE_ANBAR_K")
            L_CODE_ANBAR_K->setText(v.trimmed());
        else if (t == u"L_NAME_ANBAR_K")
            L_NAME_ANBAR_K->setText(v.trimmed());
        else if (t == u"L_CODE_KALA_K")
            L_CODE_KALA_K->setText(v.trimmed()), K_Code = v.trimmed();
        else if (t == u"L_NAME_KALA_K")
            L_NAME_KALA_K->setText(v.trimmed());
        else if (t == u"L_Anbar_Part")
            L_Anbar_Part->setText(v);
        else if (t == u"DefKalaCode")
            DefKalaCode = v;
        else if (t == u"DefKalaName")
            DefKalaName = v;
        return;
    }
    if (step.kind == TScreenStep::Call)
        QMetaObject::invokeMethod(this, t.toLatin1().constData(), Qt::DirectConnection);
}

bool TFRepKardexKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == L_CODE_ANBAR_K || o == L_NAME_ANBAR_K || o == L_Anbar_Part) {
            Select_Anbar();
            return true;
        }
        if (o == L_CODE_KALA_K || o == L_NAME_KALA_K) {
            Select_Kala();
            return true;
        }
    }
    if (o == cxGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            OpenDocument();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepKardexKala::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    switch (e->key()) {
    case Qt::Key_F5:
        B_PISH_KClick();
        return;
    case Qt::Key_F3:
        Select_Anbar();
        return;
    case Qt::Key_F2:
        Select_Kala();
        return;
    default:
        TQxForm::keyPressEvent(e);
    }
}

QString KardexShelfName(const QString& aCode, const QString& kCode)
{
    QString shelf;
    TryDatabase(QStringLiteral("FRepKardexKala"), {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT p.AP_Name FROM dbo.Inventory i JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID "
                                                      "WHERE i.A_Code = $1 AND i.K_Code = $2"),
                                       {aCode, kCode})
                              .rows;
        if (!rows.isEmpty())
            shelf = rows.first().first().toString();
    });
    return shelf;
}

TActionDef KardexOfRowOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                              const QString& shelf)
{
    const QDate today = sys::Clock::Today();
    TActionDef def;
    def.formClass = QStringLiteral("TFRepKardexKala");
    def.right = [] { return UserAccess.FR_KardexKala; };
    def.refusal = TRefusal::Screen;
    def.find = TFindKind::Replace;
    auto text = [](const char* field, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Field, .target = QString::fromLatin1(field), .value = value};
    };
    def.steps = {text("AzEdit_K", DateToFarsiStr(today.addMonths(-3))),
                 text("TaEdit_K", DateToFarsiStr(today)),
                 text("L_CODE_ANBAR_K", aCode),
                 text("L_NAME_ANBAR_K", aName),
                 text("L_CODE_KALA_K", kCode),
                 text("L_NAME_KALA_K", kName),
                 text("L_Anbar_Part", shelf),
                 {.kind = TScreenStep::Call, .target = QStringLiteral("B_PISH_KClick")},
                 {.kind = TScreenStep::Place}};
    return def;
}

void RegisterInventoryReportScreens()
{
    RegisterScreen<TFRepKardexKala>(QStringLiteral("TFRepKardexKala"));
    RegisterScreen<TFRepKala>(QStringLiteral("TFRepKala"));
    RegisterGoodsTreePicker();
}
