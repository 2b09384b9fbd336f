/*
 * Shows the stock movements of one lot in one warehouse; a spec supplies the captions, the
 * picker's mode and the mapping of picked values, and a subclass supplies the criteria and the
 * print template. A pick writes its values into the header labels, and pick and Compute test those
 * labels to see what is chosen. TEST_MOD ties the methods together: a pick or a period edit raises
 * it, a Compute that passes its checks lowers it, and Print computes first while it is raised.
 */
#include "reports/inventory/UKardexLotForm.h"

#include "core/UMessages.h"
#include "platform/grid/GridView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TKardexLotForm::TKardexLotForm(QWidget* owner, TKardexLotSpec spec) : TQxForm(owner), spec_(std::move(spec))
{
    setObjectName(spec_.form);
    setWindowTitle(spec_.title);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    View = new TKardexView(this, spec_.table);
    View->SetExportName(spec_.exportName);
    using Row = QList<std::pair<QString, const char*>>;
    const TKardexPageSpec page{
        .rows = {Row{{QStringLiteral("کد انبار :"), "L_CODE_ANBAR_K"}, {QStringLiteral("نام انبار :"), "L_NAME_ANBAR_K"}},
                 Row{{QStringLiteral("کد کالا :"), "L_CODE_KALA_K"}, {QStringLiteral("نام کالا :"), "L_NAME_KALA_K"}}, spec_.lotLabels},
        .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:")};
    Head = BuildKardexPage(this, page, [this] { Print(); }, [this](grid::ExportFormat f) { View->ExportTo(f); },
                           [](const QString& n) {
                               return n.contains(u"ANBAR") ? QStringLiteral("F3 = انتخاب انبار") : QStringLiteral("F2 = انتخاب کالا");
                           });
    root->addWidget(Head.page);
    root->addWidget(View, 1);
    // The form watches the labels for double clicks through eventFilter; a label left out of
    // Head.labels would not open a picker.
    for (QLabel* l : Head.labels)
        l->installEventFilter(this);
    connect(Head.compute, &QPushButton::clicked, this, &TKardexLotForm::Compute);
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
    // The layout is looked up under the object name, so setObjectName above has to run first.
    View->UseLayout(objectName(), QStringLiteral("cxGrid1"));
    resize(980, 620);
}

void TKardexLotForm::Select_Anbar() { pick(QStringLiteral("ANBAR")); }

void TKardexLotForm::Select_Kala()
{
    if (Head.Text("L_CODE_ANBAR_K").isEmpty())
        Select_Anbar();
    else
        pick(spec_.goodsPage);
}

void TKardexLotForm::pick(const QString& page)
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = spec_.pickKind;
    request.Page = page;
    if (page != u"ANBAR") {
        request.ShowFormType.A_code = Head.Text("L_CODE_ANBAR_K");
        request.ShowFormType.A_Name = Head.Text("L_NAME_ANBAR_K");
    }
    TGoodsTreeResult picked;
    // A false return leaves the labels, the period and TEST_MOD as they were.
    if (!PickFromGoodsTree(this, request, picked))
        return;
    TEST_MOD = true;
    const QStringList values = spec_.values(picked);
    // Values pair with labels by position and the shorter list ends the loop: four values for five
    // labels leave the fifth label's old text.
    for (int i = 0; i < Head.labels.size() && i < values.size(); ++i)
        Head.labels.at(i)->setText(values.at(i).trimmed());
    // The period is set before the computation below, which reads its dates from these boxes.
    SetKardexPeriod(Head.period, true);
    if (!Head.Text("L_CODE_ANBAR_K").isEmpty() && !Head.Text("L_CODE_KALA_K").isEmpty() && !Head.Text(spec_.lotLabel).isEmpty())
        Compute();
    Head.period.from->setFocus();
}

void TKardexLotForm::Compute()
{
    if (Head.Text("L_CODE_ANBAR_K").isEmpty()) {
        ShowMsg(kMsgKardexNoWarehouse);
        // The pick computes by itself once all the needed labels are filled, so this call ends
        // here and does not compute a second time.
        Select_Anbar();
        return;
    }
    if (!CheckKardexPeriod(Head.period))
        return;
    View->Compute(Criteria(), Head.period);
    TEST_MOD = false;
}

void TKardexLotForm::Print()
{
    // A recomputation its checks refuse prints nothing.
    if (TEST_MOD) {
        Compute();
        // Compute returns no result, so a flag still raised is the sign that it was refused.
        if (TEST_MOD)
            return;
    }
    if (View->PrintReady())
        View->Print(PrintTemplate());
}

bool TKardexLotForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(o)) {
        // The hints built in the constructor use the same name test; keep the two alike, or a
        // label's hint will name the wrong key.
        if (o->objectName().contains(u"ANBAR"))
            Select_Anbar();
        else
            Select_Kala();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void TKardexLotForm::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); },
                            .warehouse = [this] { Select_Anbar(); }, .goods = [this] { Select_Kala(); }}))
        TQxForm::keyPressEvent(e);
}
