#include "reports/inventory/URepKardexKala_Serial.h"

#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFRepKardexKala_Serial::TFRepKardexKala_Serial(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepKardexKala_Serial"));
    setWindowTitle(QStringLiteral("کاردکس سريال کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    View = new TKardexView(this, QStringLiteral("RepKardexKala_Serial"));
    View->SetExportName(QStringLiteral("گزارش کاردکس کالا"));
    using Row = QList<std::pair<QString, const char*>>;
    const TKardexPageSpec spec{
        .rows = {Row{{QStringLiteral("کد انبار :"), "L_CODE_ANBAR_K"}, {QStringLiteral("نام انبار :"), "L_NAME_ANBAR_K"}},
                 Row{{QStringLiteral("کد کالا :"), "L_CODE_KALA_K"}, {QStringLiteral("نام کالا :"), "L_NAME_KALA_K"}},
                 Row{{QStringLiteral("شماره سريال :"), "Lb_SerialNu"}, {QStringLiteral("تاريخ شروع گارانتي :"), "Lb_Bwar"},
                     {QStringLiteral("تاريخ پايان گارانتي :"), "Lb_EWar"}}},
        .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:")};
    Head = BuildKardexPage(this, spec, [this] { Print(); }, [this](grid::ExportFormat f) { View->ExportTo(f); },
                           [](const QString& n) {
                               return n.contains(u"ANBAR") ? QStringLiteral("F3 = انتخاب انبار") : QStringLiteral("F2 = انتخاب کالا");
                           });
    root->addWidget(Head.page);
    root->addWidget(View, 1);
    for (QLabel* l : Head.labels)
        l->installEventFilter(this);
    connect(Head.compute, &QPushButton::clicked, this, &TFRepKardexKala_Serial::Compute);
    connect(Head.back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    WatchKardexPeriod(Head.period, [this] { TEST_MOD = true; });

    // The keys' reminder; not a button here.
    auto* keys = new QHBoxLayout;
    for (const char* k : {"F3 = انتخاب انبار", " F2 = انتخاب كالا"}) {
        auto* l = new QLabel(QString::fromUtf8(k), this);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        keys->addWidget(l, 1);
    }
    root->addLayout(keys);
    View->UseLayout(objectName(), QStringLiteral("cxGrid1"));
    setMinimumSize(800, 600);
    resize(980, 620);
}

void TFRepKardexKala_Serial::Select_Anbar() { pick(QStringLiteral("ANBAR")); }

void TFRepKardexKala_Serial::Select_Kala()
{
    if (Head.Text("L_CODE_ANBAR_K").isEmpty())
        Select_Anbar();
    else
        pick(QStringLiteral("KALA_Serial"));
}

void TFRepKardexKala_Serial::pick(const QString& page)
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Serial;
    request.Page = page;
    if (page != u"ANBAR") {
        request.ShowFormType.A_code = Head.Text("L_CODE_ANBAR_K");
        request.ShowFormType.A_Name = Head.Text("L_NAME_ANBAR_K");
    }
    TGoodsTreeResult picked;
    if (!PickFromGoodsTree(this, request, picked))
        return;
    const SKalaSerialValue& v = picked.KalaSerial;
    TEST_MOD = true;
    const QString values[] = {v.A_code.trimmed(), v.A_Name.trimmed(), v.K_code.trimmed(), v.K_Name.trimmed(),
                              v.SerialNO.trimmed(), v.BWarDate.trimmed(), v.EWarDate.trimmed()};
    for (int i = 0; i < Head.labels.size(); ++i)
        Head.labels.at(i)->setText(values[i]);
    // A new serial always starts from the inventory default.
    SetKardexPeriod(Head.period, true);
    if (!values[0].isEmpty() && !values[2].isEmpty() && !values[4].isEmpty())
        Compute();
    Head.period.from->setFocus();
}

void TFRepKardexKala_Serial::InitWhenCalledfromForm()
{
    const QDate today = sys::Clock::Today();
    if (!IsValidFarsiDate(Head.period.from->text().trimmed()))
        Head.period.from->SetDate(DateToFarsiStr(today.addMonths(-3)));
    Head.period.to->SetDate(DateToFarsiStr(today));
    TEST_MOD = true;
    if (!Head.Text("L_CODE_KALA_K").isEmpty() && !Head.Text("L_CODE_ANBAR_K").isEmpty())
        Compute();
    Head.period.from->setFocus();
}

void TFRepKardexKala_Serial::Compute()
{
    const QString a = Head.Text("L_CODE_ANBAR_K");
    if (a.isEmpty()) {
        ShowMsg(kMsgKardexNoWarehouse);
        Select_Anbar();
        return;
    }
    if (!CheckKardexPeriod(Head.period))
        return;
    View->Compute({.kind = TKardexKind::Serial, .aCode = a, .kCode = Head.Text("L_CODE_KALA_K"), .serial = Head.Text("Lb_SerialNu")},
                  Head.period);
    TEST_MOD = false;
}

void TFRepKardexKala_Serial::Print()
{
    // A recomputation its checks refuse prints nothing.
    if (TEST_MOD) {
        Compute();
        if (TEST_MOD)
            return;
    }
    if (View->PrintReady())
        View->Print(PrintTemplate());
}

TKardexTemplate TFRepKardexKala_Serial::PrintTemplate() const
{
    const QString az = Head.period.from->text().trimmed(), ta = Head.period.to->text().trimmed();
    TKardexTemplate t{.group = QStringLiteral("RepKardex_Serial"), .query = QStringLiteral("SKardex")};
    t.params = {{QStringLiteral("ACode"), Head.Text("L_CODE_ANBAR_K")},
                {QStringLiteral("KCode"), Head.Text("L_CODE_KALA_K")},
                {QStringLiteral("SerialNu"), Head.Label("Lb_SerialNu")->text()},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("taDate"), KardexDateParam(ta)}};
    t.AddPeriodTexts(az, ta, QStringLiteral("azDate"));
    t.texts.append({QStringLiteral("SerialNo"), Head.Label("Lb_SerialNu")->text()});
    t.texts.append({QStringLiteral("NKala"), Head.Label("L_NAME_KALA_K")->text()});
    t.texts.append({QStringLiteral("NAnbar"), Head.Label("L_NAME_ANBAR_K")->text()});
    return t;
}

bool TFRepKardexKala_Serial::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(o)) {
        if (o->objectName().contains(u"ANBAR"))
            Select_Anbar();
        else
            Select_Kala();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepKardexKala_Serial::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); },
                            .warehouse = [this] { Select_Anbar(); }, .goods = [this] { Select_Kala(); }}))
        TQxForm::keyPressEvent(e);
}

TActionDef SerialKardexOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                               const QString& serial, const QString& bWar, const QString& eWar)
{
    TActionDef def;
    def.name = QStringLiteral("SerialKardexOfRow");
    def.formClass = QStringLiteral("TFRepKardexKala_Serial");
    // An ordinary window over the main window, modal to it, freed when it closes.
    def.kind = TOpenKind::NonModal;
    def.placement = TPlacement::None;
    def.finish = [](QWidget* w) { w->setWindowModality(Qt::ApplicationModal); };
    def.find = TFindKind::Replace;
    auto text = [](const char* label, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Text, .target = QString::fromLatin1(label), .value = value.trimmed()};
    };
    def.steps = {text("L_CODE_ANBAR_K", aCode), text("L_NAME_ANBAR_K", aName), text("L_CODE_KALA_K", kCode),
                 text("L_NAME_KALA_K", kName), text("Lb_SerialNu", serial), text("Lb_Bwar", bWar), text("Lb_EWar", eWar),
                 {.kind = TScreenStep::Call, .target = QStringLiteral("InitWhenCalledfromForm")},
                 {.kind = TScreenStep::CentreOnMainWindow}};
    return def;
}
