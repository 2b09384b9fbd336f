/*
 * Runs the kardex of one goods item in one warehouse, in a quantity and a valued window, and
 * registers the inventory report screens. Warehouse and goods item arrive from the goods tree
 * through pick and takePick, or from another screen as steps through TakeStep. Both ways fill the
 * labels and K_Code, and B_PISH_KClick is where the report is computed. Computation and print take
 * the goods code from K_Code and the warehouse from its label, so code that changes the goods
 * label must change K_Code with it. TEST_MOD marks shown rows that no longer match the criteria.
 */
#include "reports/inventory/URepKardexKala.h"

#include "reports/inventory/URepGhabz.h"
#include "reports/inventory/URepKala.h"
#include "reports/inventory/URepKardexKala_Exp.h"
#include "reports/inventory/URepKardex_ModelColor.h"
#include "reports/inventory/URepKardexInAllAnbar.h"
#include "reports/inventory/URepKardexKala_Serial.h"
#include "reports/inventory/URepSerialKala.h"
#include "reports/inventory/URep_KalaVarous.h"
#include "reports/inventory/UTreeListOfKala.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UGoodsTreePeer.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


// Serves both windows: valued picks the object name, the title and the view's name and mode. View
// must stay declared before Result in the class, since members are initialised in declaration
// order and Result binds to the table inside View.
TFRepKardexKala::TFRepKardexKala(QWidget* owner, bool valued)
    : TQxForm(owner), View(new TKardexView(this, valued ? QStringLiteral("RepRialKardexKala") : QStringLiteral("RepKardexKala"), valued)),
      Result(View->Result)
{
    setObjectName(valued ? QStringLiteral("FRepRialKardexKala") : QStringLiteral("FRepKardexKala"));
    setWindowTitle(valued ? QStringLiteral("کاردکس ريالي کالا") : QStringLiteral("کاردکس کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    const QString anbarHint = QStringLiteral("F3 =  انتخاب انبار"), kalaHint = QStringLiteral("F2 =  انتخاب کالا");
    auto* head = new QGridLayout;
    L_CODE_ANBAR_K = NewKardexLabel(this, "L_CODE_ANBAR_K", anbarHint);
    L_NAME_ANBAR_K = NewKardexLabel(this, "L_NAME_ANBAR_K", anbarHint);
    L_Anbar_Part = NewKardexLabel(this, "L_Anbar_Part", anbarHint);
    L_CODE_KALA_K = NewKardexLabel(this, "L_CODE_KALA_K", kalaHint);
    L_NAME_KALA_K = NewKardexLabel(this, "L_NAME_KALA_K", kalaHint);
    // A QLabel has no double-click signal, so the window filters the labels' events and opens the
    // pickers from eventFilter.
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
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { View->ExportTo(f); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    period->addWidget(B_PISH_K);
    period->addWidget(B_Print);
    period->addWidget(B_Back);
    root->addLayout(period);

    // The grid and the four total boxes belong to View; these members are only shortcuts to them
    // and need no layout of their own here.
    cxGrid1 = View->Grid;
    // The layout is stored under the object name, which therefore has to be set earlier. The two
    // windows have different names and so keep separate column layouts.
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    View->SetExportName(QStringLiteral("گزارش کاردکس کالا"));
    E_MandeAzGhabl_K = View->E_MandeAzGhabl;
    EdInput = View->EdInput;
    EdOutPut = View->EdOutPut;
    EdMandeh = View->EdMandeh;
    root->addWidget(View, 1);

    auto* keys = new QHBoxLayout;
    auto* kAnbar = ui::Named(new QPushButton(QStringLiteral("F3 = انتخاب انبار"), this), "K_Anbar");
    auto* kKala = ui::Named(new QPushButton(QStringLiteral(" F2 = انتخاب كالا"), this), "K_Kala");
    for (QPushButton* b : {kAnbar, kKala}) {
        b->setFlat(true);
        // Without focus of their own, these buttons leave the cursor in the date box when clicked.
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);

    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_PISH_K, &QPushButton::clicked, this, &TFRepKardexKala::B_PISH_KClick);
    connect(kAnbar, &QPushButton::clicked, this, &TFRepKardexKala::Select_Anbar);
    connect(kKala, &QPushButton::clicked, this, &TFRepKardexKala::Select_Kala);
    // Any change of either date makes the shown rows stale.
    WatchKardexPeriod({AzEdit_K, TaEdit_K}, [this] { TEST_MOD = true; });
    // Enter leads from the first date to the second and then to the compute button. qOverload<>
    // selects the setFocus that takes no argument.
    connect(AzEdit_K, &QLineEdit::returnPressed, TaEdit_K, qOverload<>(&QWidget::setFocus));
    connect(TaEdit_K, &QLineEdit::returnPressed, B_PISH_K, qOverload<>(&QWidget::setFocus));
    resize(980, 620);
}

void TFRepKardexKala::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // The layout is restored on the first show only; a later show would otherwise overwrite the
    // column changes made since.
    if (shown_)
        return;
    shown_ = true;
    cxGrid1->RestoreLayout();
}

void TFRepKardexKala::Select_Anbar() { pick(QStringLiteral("ANBAR")); }

void TFRepKardexKala::Select_Kala()
{
    // The goods page needs a warehouse to work in. Without one the warehouse page opens instead,
    // and its pick delivers the goods item as well.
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
    // The warehouse page starts from the default goods item, while the goods page is tied to the
    // warehouse now in the labels.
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
    // A cancelled pick changes neither labels, period nor TEST_MOD, so the shown report stays
    // valid.
    if (ok)
        takePick(picked.KalaOnly);
}

void TFRepKardexKala::takePick(const SKalaOnlyValue& v)
{
    // Set before anything else, because the computation below is conditional. A pick without a
    // goods code replaces the old one with an empty text, and the rows still shown then no longer
    // fit the labels.
    TEST_MOD = true;
    L_CODE_ANBAR_K->setText(v.A_code.trimmed());
    L_NAME_ANBAR_K->setText(v.A_Name.trimmed());
    K_Code = v.K_code.trimmed();
    L_CODE_KALA_K->setText(K_Code);
    L_NAME_KALA_K->setText(v.K_Name.trimmed());
    // Comes after the warehouse label and K_Code are filled, as the shelf depends on both.
    L_Anbar_Part->setText(KardexShelfName(L_CODE_ANBAR_K->text(), K_Code));
    SetKardexPeriod({AzEdit_K, TaEdit_K}, false);
    if (!K_Code.isEmpty() && !L_CODE_ANBAR_K->text().isEmpty())
        B_PISH_KClick();
    AzEdit_K->setFocus();
}

void TFRepKardexKala::InitWhenCalledfromForm()
{
    const QDate today = sys::Clock::Today();
    // A valid from-date is kept; otherwise the period starts ten days back, counted in days and
    // then converted. If today is 3 Mordad, the start is 24 Tir, since Tir has 31 days. The
    // to-date becomes today in either case.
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
    // The picker opened here can itself end in a computation: takePick calls this method again
    // once both codes are there. The outer call then just returns, and TEST_MOD is already false
    // for a waiting Print.
    if (a.isEmpty()) {
        ShowMsg(kMsgKardexNoWarehouse);
        Select_Anbar();
        return;
    }
    // Returning here leaves TEST_MOD set if it was set, so a print that asked for the computation
    // stops as well.
    if (!CheckKardexPeriod({AzEdit_K, TaEdit_K}))
        return;
    // The warehouse code limits the rows to one warehouse. The flag is cleared only after the view
    // has computed with these criteria.
    View->Compute({.kind = TKardexKind::Goods, .aCode = a, .kCode = K_Code}, {AzEdit_K, TaEdit_K});
    TEST_MOD = false;
}

void TFRepKardexKala::Print()
{
    // A recomputation its checks refuse prints nothing.
    if (TEST_MOD) {
        B_PISH_KClick();
        if (TEST_MOD)
            return;
    }
    if (!View->PrintReady())
        return;
    const QString az = AzEdit_K->text().trimmed(), ta = TaEdit_K->text().trimmed();
    // The group comes from printGroup_, which the valued window replaces, so this method prints
    // both reports.
    TKardexTemplate t{.group = printGroup_, .query = QStringLiteral("Kardex")};
    // The names must match the parameters of the template's query. ACode is what sets this print
    // apart from the one over all warehouses, which has none.
    t.params = {{QStringLiteral("ACode"), L_CODE_ANBAR_K->text().trimmed()},
                {QStringLiteral("KCode"), K_Code},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("TaDate"), KardexDateParam(ta)}};
    t.AddPeriodTexts(az, ta);
    t.texts.append({QStringLiteral("NKala"), L_NAME_KALA_K->text()});
    t.texts.append({QStringLiteral("NAnbar"), L_NAME_ANBAR_K->text()});
    View->Print(t);
}

void TFRepKardexKala::TakeStep(const TScreenStep& step)
{
    const QString v = step.Value().toString();
    const QString& t = step.target;
    // A Field step writes one criterion by name, and a name not listed here is ignored. The goods
    // code step fills label and K_Code together; with the label alone, computation and print would
    // still use the previous item.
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
    // The method is found by its name at run time, so it must be known to Qt's meta-object system,
    // as the Q_INVOKABLE methods are. The direct connection finishes it before TakeStep returns,
    // so a following step meets the computed report.
    if (step.kind == TScreenStep::Call)
        QMetaObject::invokeMethod(this, t.toLatin1().constData(), Qt::DirectConnection);
}

bool TFRepKardexKala::eventFilter(QObject* o, QEvent* e)
{
    // Returning true ends the double click here; every other event goes on to the base class.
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
    return TQxForm::eventFilter(o, e);
}

void TFRepKardexKala::keyPressEvent(QKeyEvent* e)
{
    // KardexKeyPress gets the window's actions as callbacks; a key it does not take goes to the
    // base form.
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { B_PISH_KClick(); },
                            .warehouse = [this] { Select_Anbar(); }, .goods = [this] { Select_Kala(); }}))
        TQxForm::keyPressEvent(e);
}

TFRepRialKardexKala::TFRepRialKardexKala(QWidget* owner) : TFRepKardexKala(owner, true)
{
    // Set in the body because the member belongs to the base class, which has already given it the
    // quantity report's group. The size below likewise replaces the 980 × 620 of the base
    // constructor.
    printGroup_ = QStringLiteral("RepKardexRiali_Kala");
    setMinimumSize(800, 600);
    resize(1100, 640);
}

void TFRepRialKardexKala::showEvent(QShowEvent* e)
{
    TFRepKardexKala::showEvent(e);
    // Set before the call is queued, so a further show does not bring up the warehouse picker
    // again. The base class keeps its own shown_ for the column layout, which is restored first.
    if (asked_)
        return;
    asked_ = true;
    // The window asks for its warehouse and goods item itself, once it is on the screen
    // and its columns fit it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            fitColumns();
            Select_Anbar();
        },
        Qt::QueuedConnection);
}

void TFRepRialKardexKala::InitWhenCalledfromForm()
{
    // Replaces the base's ten-day start with the same period rule that takePick applies after a
    // choice.
    SetKardexPeriod({AzEdit_K, TaEdit_K}, false);
    if (!L_CODE_ANBAR_K->text().trimmed().isEmpty() && !K_Code.isEmpty())
        B_PISH_KClick();
    AzEdit_K->setFocus();
}

void TFRepRialKardexKala::resizeEvent(QResizeEvent* e)
{
    TFRepKardexKala::resizeEvent(e);
    fitColumns();
}

void TFRepRialKardexKala::fitColumns()
{
    // The constructor's resize comes before the window is visible, so the first fit is left to the
    // call queued in showEvent. The limit is exclusive: 877 passes false, 878 passes true.
    if (isVisible())
        View->FitColumns(width() > 877);
}

QString KardexShelfName(const QString& aCode, const QString& kCode)
{
    // Stays empty unless a row is found. The inner join gives no row when the goods item is not in
    // the warehouse or its AP_ID matches no shelf, so the two cases look alike to the caller.
    QString shelf;
    TryDatabase(QStringLiteral("FRepKardexKala"), {}, [&] {
        // The values are bound by position: $1 is the warehouse code and $2 the goods code.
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
    // Read once, so both ends of the period rest on the same day even around midnight.
    const QDate today = sys::Clock::Today();
    TActionDef def;
    def.formClass = QStringLiteral("TFRepKardexKala");
    // The right is read when this function is called, not when the action is built.
    def.right = [] { return UserAccess.FR_KardexKala; };
    def.refusal = TRefusal::Screen;
    def.find = TFindKind::Replace;
    auto text = [](const char* field, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Field, .target = QString::fromLatin1(field), .value = value};
    };
    // The order matters: dates, labels and codes come before the Call step, which computes with
    // whatever is set by then. The targets must match the names that TakeStep compares. The three
    // months are Gregorian, taken before the conversion, and QDate shortens a day that does not
    // exist: 31 May gives the last day of February.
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
    // Openers refer to a screen by this string, as KardexOfRowOpening does in formClass, so a
    // renamed entry must be renamed there too.
    RegisterScreen<TFRepKardexKala>(QStringLiteral("TFRepKardexKala"));
    RegisterScreen<TFRepRialKardexKala>(QStringLiteral("TFRepRialKardexKala"));
    RegisterScreen<TFRepKala>(QStringLiteral("TFRepKala"));
    RegisterScreen<TFRepKardex_ModelColor>(QStringLiteral("TFRepKardex_ModelColor"));
    RegisterScreen<TFRepKardexKala_Exp>(QStringLiteral("TFRepKardexKala_Exp"));
    RegisterScreen<TFRepKardexInAllAnbar>(QStringLiteral("TFRepKardexInAllAnbar"));
    RegisterScreen<TFRepKardexKala_Serial>(QStringLiteral("TFRepKardexKala_Serial"));
    RegisterScreen<TFRepSerialKala>(QStringLiteral("TFRepSerialKala"));
    RegisterScreen<TFRep_KalaVaroius>(QStringLiteral("TFRep_KalaVaroius"));
    RegisterGhabzReportScreens();
    RegisterGoodsTreePicker();
}
