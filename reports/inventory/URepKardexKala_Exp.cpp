#include "reports/inventory/URepKardexKala_Exp.h"

#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFRepKardexKala_Exp::TFRepKardexKala_Exp(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepKardexKala_Exp"));
    setWindowTitle(QStringLiteral("کاردکس تا ريخ انقضا کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    View = new TKardexView(this, QStringLiteral("RepKardexKala_Exp"));
    View->SetExportName(QStringLiteral("گزارش کاردکس کالا "));
    using Row = QList<std::pair<QString, const char*>>;
    const TKardexPageSpec spec{
        .rows = {Row{{QStringLiteral("کد انبار :"), "L_CODE_ANBAR_K"}, {QStringLiteral("نام انبار :"), "L_NAME_ANBAR_K"}},
                 Row{{QStringLiteral("کد کالا :"), "L_CODE_KALA_K"}, {QStringLiteral("نام کالا :"), "L_NAME_KALA_K"}},
                 Row{{QStringLiteral("شماره توليد :"), "Lb_BatchNo"}, {QStringLiteral("توليد :"), "Lb_ManuDate"},
                     {QStringLiteral("انقضاء:"), "Lb_ExpDate"}}},
        .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:")};
    Head = BuildKardexPage(this, spec, [this] { Print(); }, [this](grid::ExportFormat f) { View->ExportTo(f); },
                           [](const QString& n) {
                               return n.contains(u"ANBAR") ? QStringLiteral("F3 = انتخاب انبار") : QStringLiteral("F2 = انتخاب کالا");
                           });
    root->addWidget(Head.page);
    root->addWidget(View, 1);
    for (QLabel* l : Head.labels)
        l->installEventFilter(this);
    connect(Head.compute, &QPushButton::clicked, this, &TFRepKardexKala_Exp::Compute);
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
    resize(980, 620);
}

void TFRepKardexKala_Exp::Select_Anbar() { pick(QStringLiteral("ANBAR")); }

void TFRepKardexKala_Exp::Select_Kala()
{
    if (Head.Text("L_CODE_ANBAR_K").isEmpty())
        Select_Anbar();
    else
        pick(QStringLiteral("KALA_EXP"));
}

void TFRepKardexKala_Exp::pick(const QString& page)
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Exp;
    request.Page = page;
    if (page != u"ANBAR") {
        request.ShowFormType.A_code = Head.Text("L_CODE_ANBAR_K");
        request.ShowFormType.A_Name = Head.Text("L_NAME_ANBAR_K");
    }
    TGoodsTreeResult picked;
    if (!PickFromGoodsTree(this, request, picked))
        return;
    const SKalaExpValue& v = picked.KalaExp;
    TEST_MOD = true;
    const QString values[] = {v.A_code.trimmed(), v.A_Name.trimmed(), v.K_code.trimmed(), v.K_Name.trimmed(),
                              v.BatchNO.trimmed(), KardexBatchDate(v.Manu_Date), KardexBatchDate(v.Exp_Date)};
    for (int i = 0; i < Head.labels.size(); ++i)
        Head.labels.at(i)->setText(values[i]);
    SetKardexPeriod(Head.period, true);
    if (!values[0].isEmpty() && !values[2].isEmpty() && !values[4].isEmpty())
        Compute();
    Head.period.from->setFocus();
}

void TFRepKardexKala_Exp::Compute()
{
    const QString a = Head.Text("L_CODE_ANBAR_K");
    if (a.isEmpty()) {
        ShowMsg(kMsgKardexNoWarehouse);
        Select_Anbar();
        return;
    }
    if (!CheckKardexPeriod(Head.period))
        return;
    View->Compute({.kind = TKardexKind::Batch, .aCode = a, .kCode = Head.Text("L_CODE_KALA_K"), .batch = Head.Text("Lb_BatchNo")},
                  Head.period);
    TEST_MOD = false;
}

void TFRepKardexKala_Exp::Print()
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

TKardexTemplate TFRepKardexKala_Exp::PrintTemplate() const
{
    const QString az = Head.period.from->text().trimmed(), ta = Head.period.to->text().trimmed(),
                  batch = Head.Text("Lb_BatchNo");
    // The batch number goes under the template's parameter Exp_Date.
    TKardexTemplate t{.group = QStringLiteral("RepKardex_Kala_Exp"), .query = QStringLiteral("EXPKardex")};
    t.params = {{QStringLiteral("ACode"), Head.Text("L_CODE_ANBAR_K")},
                {QStringLiteral("KCode"), Head.Text("L_CODE_KALA_K")},
                {QStringLiteral("Exp_Date"), batch},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("taDate"), KardexDateParam(ta)}};
    t.AddPeriodTexts(az, ta, QStringLiteral("azDate"));
    t.texts.append({QStringLiteral("ExpDate"), batch});
    t.texts.append({QStringLiteral("NKala"), Head.Label("L_NAME_KALA_K")->text()});
    t.texts.append({QStringLiteral("NAnbar"), Head.Label("L_NAME_ANBAR_K")->text()});
    return t;
}

bool TFRepKardexKala_Exp::eventFilter(QObject* o, QEvent* e)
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

void TFRepKardexKala_Exp::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); },
                            .warehouse = [this] { Select_Anbar(); }, .goods = [this] { Select_Kala(); }}))
        TQxForm::keyPressEvent(e);
}
