/*
 * Shows the stock movements of a goods item, a model or a colour on three pages that share one
 * grid. A pick ends in takePick, which fills the labels of the page matching its depth, shows that
 * page and computes it. Compute, Print and PrintTemplate then read the active page's labels by
 * position, so the order of the label rows is a contract across the whole class. TEST_MOD marks
 * the result as stale; it is shared by the three pages.
 */
#include "reports/inventory/URepKardex_ModelColor.h"

#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by TPage, so the order must follow the enum.
const char* const kLayoutKeys[] = {"cxGrid1_P_KALA", "cxGrid1_P_MODEL", "cxGrid1_P_COLOR"};

// Matching by prefix covers the three pages at once: L_CODE_ANBAR_K, L_CODE_ANBAR_M and
// L_CODE_ANBAR_C all count as warehouse labels.
bool isWarehouseLabel(const QString& n) { return n.startsWith(u"L_CODE_ANBAR") || n.startsWith(u"L_NAME_ANBAR"); }
bool isModelLabel(const QString& n) { return n.startsWith(u"L_CODE_MODEL") || n.startsWith(u"L_NAME_MODEL"); }
bool isColourLabel(const QString& n) { return n.startsWith(u"L_CODE_COLOR") || n.startsWith(u"L_NAME_COLOR"); }

} // namespace

TFRepKardex_ModelColor::TFRepKardex_ModelColor(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepKardex_ModelColor"));
    setWindowTitle(QStringLiteral("کاردکس طرح و رنگ کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PAGE_KALA = ui::Named(new QStackedWidget(this), "PAGE_KALA");
    root->addWidget(PAGE_KALA);
    View = new TKardexView(this, QStringLiteral("RepKardexModelColor"));
    // Each page spec names its own box for the balance brought forward, and Compute passes that
    // box to the view.
    View->HideOpening();
    View->SetExportName(QStringLiteral("کاردکس کالا "));
    root->addWidget(View, 1);

    using Row = QList<std::pair<QString, const char*>>;
    const QString anbar = QStringLiteral("کد انبار :"), anbarName = QStringLiteral("نام انبار :"),
                  kala = QStringLiteral("کد کالا :"), kalaName = QStringLiteral("نام کالا :"),
                  model = QStringLiteral("کد طرح :"), modelName = QStringLiteral("نام طرح :");
    // The specs stand in TPage order, and their rows fix the label positions used below: 0 and 1
    // warehouse code and name, 2 and 3 goods item, 4 and 5 model, 6 and 7 colour. A row inserted
    // between them would shift the indexes in pick, takePick, Compute and PrintTemplate.
    const TKardexPageSpec specs[3] = {
        {.rows = {Row{{anbar, "L_CODE_ANBAR_K"}, {anbarName, "L_NAME_ANBAR_K"}},
                  Row{{kala, "L_CODE_KALA_K"}, {kalaName, "L_NAME_KALA_K"}}},
         .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:"), .from = "AzEdit_K", .to = "TaEdit_K",
         .opening = "E_MandeAzGhabl_K"},
        {.rows = {Row{{anbar, "L_CODE_ANBAR_M"}, {anbarName, "L_NAME_ANBAR_M"}},
                  Row{{kala, "L_CODE_KALA_M"}, {kalaName, "L_NAME_KALA_M"}},
                  Row{{model, "L_CODE_MODEL_M"}, {modelName, "L_NAME_MODEL_M"}}},
         .fromCaption = QStringLiteral("گزارش کارکرد طرح کالا از تاريخ:"), .from = "AzEdit_M", .to = "TaEdit_M",
         .opening = "E_MandeAzGhabl_M"},
        {.rows = {Row{{anbar, "L_CODE_ANBAR_C"}, {anbarName, "L_NAME_ANBAR_C"}},
                  Row{{kala, "L_CODE_KALA_C"}, {kalaName, "L_NAME_KALA_C"}},
                  Row{{model, "L_CODE_MODEL_C"}, {modelName, "L_NAME_MODEL_C"}},
                  Row{{QStringLiteral("کد رنگ :"), "L_CODE_COLOR_C"}, {QStringLiteral("نام رنگ :"), "L_NAME_COLOR_C"}}},
         .fromCaption = QStringLiteral("گزارش کارکرد رنگ کالا از تاريخ:"), .from = "AzEdit_C", .to = "TaEdit_C",
         .opening = "E_MandeAzGhabl_C"}};
    // Model and colour labels get the goods hint too, since F2 leads to the same picker tree.
    auto hint = [](const QString& n) {
        return isWarehouseLabel(n) ? QStringLiteral("F3 = انتخاب انبار") : QStringLiteral("F2 = انتخاب کالا");
    };
    for (int i = 0; i < 3; ++i) {
        Pages[i] = BuildKardexPage(PAGE_KALA, specs[i], [this] { Print(); }, [this](grid::ExportFormat f) { View->ExportTo(f); },
                                   hint);
        Pages[i].page->setObjectName(QString::fromLatin1(i == 0 ? "P_KALA" : i == 1 ? "P_MODEL" : "P_COLOR"));
        // Added in loop order, which makes the stack index equal to the TPage value; ActivePage
        // depends on it.
        PAGE_KALA->addWidget(Pages[i].page);
        // QLabel has no double-click signal, so the form watches the labels' events itself.
        for (QLabel* l : Pages[i].labels)
            l->installEventFilter(this);
        connect(Pages[i].compute, &QPushButton::clicked, this, &TFRepKardex_ModelColor::Compute);
        connect(Pages[i].back, &QPushButton::clicked, this, [this] { CloseScreen(); });
        // A changed period marks the result as stale without computing; Compute clears the mark.
        WatchKardexPeriod(Pages[i].period, [this] { TEST_MOD = true; });
    }

    auto* keys = new QHBoxLayout;
    auto* kAnbar = ui::Named(new QPushButton(QStringLiteral("F3 = انتخاب انبار"), this), "K_Anbar");
    auto* kKala = ui::Named(new QPushButton(QStringLiteral(" F2 = انتخاب كالا"), this), "K_Kala");
    for (QPushButton* b : {kAnbar, kKala}) {
        b->setFlat(true);
        // Without focus the buttons leave the cursor in the date box when clicked.
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);
    connect(kAnbar, &QPushButton::clicked, this, &TFRepKardex_ModelColor::Select_Anbar);
    connect(kKala, &QPushButton::clicked, this, [this] { choose(&TFRepKardex_ModelColor::Select_Kala); });
    // Needs the pages and View to exist, as it switches both. The window opens on the model page.
    ShowPage(P_MODEL);
    resize(980, 660);
}

TFRepKardex_ModelColor::TPage TFRepKardex_ModelColor::ActivePage() const { return TPage(PAGE_KALA->currentIndex()); }

// Switches the page and the grid layout together. The grid is shared, so changing the page index
// alone would leave the columns of the previous depth.
void TFRepKardex_ModelColor::ShowPage(TPage p)
{
    PAGE_KALA->setCurrentIndex(p);
    View->UseLayout(objectName(), QString::fromLatin1(kLayoutKeys[p]));
}

// Needs no warehouse beforehand and sends no codes to the picker. The result goes through takePick
// like the other picks, so it can change the page as well.
void TFRepKardex_ModelColor::Select_Anbar()
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Model;
    request.Page = QStringLiteral("ANBAR");
    TGoodsTreeResult picked;
    if (PickFromGoodsTree(this, request, picked))
        takePick(picked.KalaModel);
}

// The enum value and the level string must name the same depth in these three calls.
void TFRepKardex_ModelColor::Select_Kala() { pick(TShowFormType::KMFT_Kala, QStringLiteral("KALA")); }
void TFRepKardex_ModelColor::Select_Model() { pick(TShowFormType::KMFT_Model, QStringLiteral("MODEL")); }
void TFRepKardex_ModelColor::Select_Color() { pick(TShowFormType::KMFT_Color, QStringLiteral("COLOR")); }

// A goods, model or colour choice needs the active page's warehouse; without one the
// warehouse comes first.
void TFRepKardex_ModelColor::choose(void (TFRepKardex_ModelColor::*what)())
{
    const TKardexPage& p = Page();
    // When the warehouse is missing, the choice asked for isn't resumed after the warehouse pick;
    // the user asks for it again.
    if (p.labels.first()->text().trimmed().isEmpty())
        Select_Anbar();
    else
        (this->*what)();
}

// Prefills the request with what the active page shows, so the tree can open at the current item.
// A colour choice from the model page, for example, sends the warehouse, goods and model codes but
// no colour code.
void TFRepKardex_ModelColor::pick(TShowFormType::TKala_Model_FindType find, const QString& level)
{
    const TPage at = ActivePage();
    const TKardexPage& p = Pages[at];
    TGoodsTreeRequest request;
    TShowFormType& t = request.ShowFormType;
    t.CanSelectedType = TShowFormType::Kala_Model;
    t.Kala_Model_FindType = find;
    t.ModelColorPickLevel = level;
    t.A_code = p.labels.at(0)->text().trimmed();
    t.A_Name = p.labels.at(1)->text().trimmed();
    t.K_code = p.labels.at(2)->text().trimmed();
    // The goods page has four labels, so index 4 would be out of range there.
    if (find != TShowFormType::KMFT_Kala && at != P_KALA)
        t.M_code = p.labels.at(4)->text().trimmed();
    // Index 6 exists on the colour page alone.
    if (find == TShowFormType::KMFT_Color && at == P_COLOR)
        t.C_code = p.labels.at(6)->text().trimmed();
    request.Page = QStringLiteral("KALA_MODEL");
    TGoodsTreeResult picked;
    if (PickFromGoodsTree(this, request, picked))
        takePick(picked.KalaModel);
}

// The common end of the picks: stores the values, shows the page of that depth and computes it.
void TFRepKardex_ModelColor::takePick(const SKalaModelValue& v)
{
    TEST_MOD = true;
    const int depth = KardexPickDepth(v.K_code, v.M_code, v.C_code);
    // A negative depth means there is no page to show; labels and page stay as they were, but the
    // stale mark is already set.
    if (depth < 0)
        return;
    const TPage to = TPage(depth);
    // The order mirrors the label positions, so a page takes as many leading values as it has
    // labels: four on the goods page, six on the model page, eight on the colour page.
    const QString values[] = {v.A_code, v.A_Name, v.K_code, v.K_Name, v.M_code, v.M_Name, v.C_code, v.C_Name};
    const TKardexPage& p = Pages[to];
    for (int i = 0; i < p.labels.size(); ++i)
        p.labels.at(i)->setText(values[i].trimmed());
    // The page must be shown before Compute, which works on the active page, and the period must
    // be set before Compute checks it.
    ShowPage(to);
    SetKardexPeriod(p.period, true);
    Compute();
    p.period.from->setFocus();
}

void TFRepKardex_ModelColor::Compute()
{
    const TPage at = ActivePage();
    const TKardexPage& p = Pages[at];
    const QString a = p.labels.at(0)->text().trimmed();
    // Leaves after the picker closes, because a completed pick has already computed through
    // takePick; going on would use the code read before it.
    if (a.isEmpty()) {
        ShowMsg(kMsgKardexNoWarehouse);
        Select_Anbar();
        return;
    }
    // A refused period returns with TEST_MOD unchanged, which is how Print notices the refusal.
    if (!CheckKardexPeriod(p.period))
        return;
    TKardexCriteria c{.kind = TKardexKind::ModelColor, .aCode = a, .kCode = p.labels.at(2)->text().trimmed()};
    // Model and colour codes are added just where the page has those labels; on a shallower page
    // they stay unset.
    if (at != P_KALA)
        c.mCode = p.labels.at(4)->text().trimmed();
    if (at == P_COLOR)
        c.cCode = p.labels.at(6)->text().trimmed();
    View->Compute(c, p.period, p.opening);
    TEST_MOD = false;
}

void TFRepKardex_ModelColor::Print()
{
    // A recomputation its checks refuse prints nothing.
    if (TEST_MOD) {
        Compute();
        // Still set means Compute left early, for want of a warehouse or a valid period.
        if (TEST_MOD)
            return;
    }
    if (View->PrintReady())
        View->Print(PrintTemplate());
}

// Reads the labels and period of the page shown at the time of the call. Print therefore
// recomputes a stale page first, so that the grid and the template describe the same thing.
TKardexTemplate TFRepKardex_ModelColor::PrintTemplate() const
{
    const TPage at = ActivePage();
    const TKardexPage& p = Pages[at];
    const QString az = p.period.from->text().trimmed(), ta = p.period.to->text().trimmed();
    TKardexTemplate t{.group = QStringLiteral("RepKardex_ModelColor"), .query = QStringLiteral("KardexModel")};
    t.params = {{QStringLiteral("ACode"), p.labels.at(0)->text().trimmed()},
                {QStringLiteral("KCode"), p.labels.at(2)->text().trimmed()},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("taDate"), KardexDateParam(ta)}};
    // The goods page sends four parameters, the model page five with MCode, the colour page six
    // with MCode and CCode.
    if (at != P_KALA)
        t.params.append({QStringLiteral("MCode"), p.labels.at(4)->text().trimmed()});
    if (at == P_COLOR)
        t.params.append({QStringLiteral("CCode"), p.labels.at(6)->text().trimmed()});
    t.AddPeriodTexts(az, ta);
    t.texts.append({QStringLiteral("NKala"), p.labels.at(3)->text()});
    t.texts.append({QStringLiteral("NAnbar"), p.labels.at(1)->text()});
    return t;
}

bool TFRepKardex_ModelColor::eventFilter(QObject* o, QEvent* e)
{
    // The warehouse is chosen directly, the other three through choose, which asks for a warehouse
    // first if none is set. A label matching no prefix counts as a goods label. Returning true
    // ends the handling of the double click.
    if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(o)) {
        const QString n = o->objectName();
        if (isWarehouseLabel(n))
            Select_Anbar();
        else if (isModelLabel(n))
            choose(&TFRepKardex_ModelColor::Select_Model);
        else if (isColourLabel(n))
            choose(&TFRepKardex_ModelColor::Select_Color);
        else
            choose(&TFRepKardex_ModelColor::Select_Kala);
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepKardex_ModelColor::keyPressEvent(QKeyEvent* e)
{
    // F2 reads the active page's warehouse, as the header section does.
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); },
                            .warehouse = [this] { Select_Anbar(); },
                            .goods = [this] { choose(&TFRepKardex_ModelColor::Select_Kala); }}))
        TQxForm::keyPressEvent(e);
}
