/*
 * Values the goods of one warehouse at a given date by a chosen costing method, optionally
 * narrowed to one item, a group, a section or a maker. Compute checks the date and the warehouse,
 * brings the cost states up to date and only then runs dbo.Arzesh_Anbar into the grid; Print sets
 * the same filters in the template, reading them from the boxes again. The goods item lives in two
 * labels, filled by the chooser panel and emptied when that panel is opened. Much of the control
 * runs through keys: eventFilter leads from box to box and computes, keyPressEvent handles the
 * window's shortcuts.
 */
#include "reports/inventory/URepArzeshAnbar.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/UKardexView.h"
#include "reports/inventory/URepArzeshKala.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// In the order of RadioGroup1's items: average, FIFO, LIFO, last purchase. Moving an item there
// without moving its letter here would value the stock by another method.
const char* const kCodes[] = {"A", "F", "L", "P"};

// The screen's statement: the function's rows joined to the goods for the name.
const QString kArzeshAnbarSql = QStringLiteral(
    "SELECT a.K_Code, k.K_Name1, a.Mojodi, a.Arzesh\n"
    "FROM dbo.Arzesh_Anbar(CAST(:A_Code AS text), CAST(:K_Code AS text), CAST(:InDate AS date), CAST(:Arzesh_Kind AS text),\n"
    "                      CAST(:Today AS date), CAST(:K_Group AS text), CAST(:K_GroupItem AS text), CAST(:K_Sazandeh AS text),\n"
    "                      NULL, NULL, NULL, NULL) a\n"
    "JOIN dbo.KalaId k ON k.K_Code = a.K_Code\n"
    "ORDER BY k.K_Name1, a.K_Code");

// Leading alignment follows the layout direction, so in this right-to-left window the captions
// stand at the right edge.
QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

} // namespace

// Builds the window and opens the lists behind its boxes. Nothing is valued yet, since a warehouse
// has to be chosen first.
TFRepArzeshAnbar::TFRepArzeshAnbar(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepArzeshAnbar"));
    setWindowTitle(QStringLiteral("گزارش ارزش ریالی تمامی کالاها در یک انبار"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    L_DATE_NOW_ARZESH = ui::Named(new QLabel(this), "L_DATE_NOW_ARZESH");
    DATE_ARZESH = ui::Named(new ui::SolarDateEdit(this), "DATE_ARZESH");
    // The date keeps its own left-to-right order inside the right-to-left window.
    DATE_ARZESH->setLayoutDirection(Qt::LeftToRight);
    Co_Anbar = ui::Named(new ui::LookupBox(this), "Co_Anbar");
    // The warehouse list is the data module's shared table, not a query of this window.
    Co_Anbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                            {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")}, {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    Co_Anbar->SetClearable(true);
    Co_Anbar->setMinimumWidth(Co_Anbar->fontMetrics().averageCharWidth() * 30);
    L_CODE_KALA_ARZESH = NewGoodsLabel(this, "L_CODE_KALA_ARZESH", this);
    L_NAME_KALA_ARZESH = NewGoodsLabel(this, "L_NAME_KALA_ARZESH", this);
    // The connections come first, because the group and maker lists are opened just below.
    for (db::Query* q : {&MsGroup, &MsItem, &MsMaker})
        q->SetConnection(&FDM1->MSConnection1);
    OpenGroupLists(MsGroup, MsItem);
    MsMaker.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name"));
    TryDatabase(objectName(), {}, [this] {
        MsMaker.Open();
        // The shared table may already be open from elsewhere; then it is refreshed instead of
        // opened a second time.
        if (FDM1->TAnbarID.Active())
            FDM1->TAnbarID.Refresh();
        else
            FDM1->TAnbarID.Open();
    });
    CO_Group = NewGroupChooser(this, "CO_Group", MsGroup, QStringLiteral("گروه"), QString());
    CO_Item = NewGroupChooser(this, "CO_Item", MsItem, QStringLiteral("بخش"), QString());
    CO_Maker = NewGroupChooser(this, "CO_Maker", MsMaker, QStringLiteral("سازنده"), QString(), QStringLiteral("M_Code"),
                               QStringLiteral("SZ_Name"));
    // A section belongs to a group, so the box starts disabled while no group is chosen;
    // eventFilter looks at this state before it moves the focus there.
    CO_Item->setEnabled(false);
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("نحوه ارزش گذاري : "),
                                     {QStringLiteral("ميانگين"), QStringLiteral("FIFO"), QStringLiteral("LIFO"), QStringLiteral("آخرین خرید")},
                                     this, Qt::Horizontal);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // Average costing, code "A", is the starting choice.
    RadioGroup1->SetItemIndex(0);
    g->addWidget(captionLabel(QStringLiteral("تاريخ امروز:"), this), 0, 0);
    g->addWidget(L_DATE_NOW_ARZESH, 0, 1);
    g->addWidget(captionLabel(QStringLiteral("انبار کالا :"), this), 0, 2);
    g->addWidget(Co_Anbar, 0, 3);
    g->addWidget(captionLabel(QStringLiteral("تاريخ محاسبه "), this), 0, 4);
    g->addWidget(DATE_ARZESH, 0, 5);
    g->addWidget(captionLabel(QStringLiteral("کد کالا:"), this), 1, 0);
    g->addWidget(L_CODE_KALA_ARZESH, 1, 1);
    g->addWidget(captionLabel(QStringLiteral("نام کالا:"), this), 1, 2);
    g->addWidget(L_NAME_KALA_ARZESH, 1, 3, 1, 3);
    auto* note = new QLabel(QStringLiteral("برای انتخاب یک کالای دیگر بر روی کد یا نام کالای قبلی دابل کلیک کنید."), this);
    g->addWidget(note, 2, 0, 1, 6);
    g->addWidget(captionLabel(QStringLiteral("گروه کالا :"), this), 3, 0);
    g->addWidget(CO_Group, 3, 1);
    g->addWidget(captionLabel(QStringLiteral("بخش کالا :"), this), 3, 2);
    g->addWidget(CO_Item, 3, 3);
    g->addWidget(captionLabel(QStringLiteral("سازنده كالا :"), this), 3, 4);
    g->addWidget(CO_Maker, 3, 5);
    g->addWidget(RadioGroup1, 4, 0, 1, 6);
    root->addLayout(g);

    auto* keys = new QHBoxLayout;
    auto* kSearch = NewHeaderKey(QStringLiteral("Shift+F = جستجوي کالا"), this, "K_Search");
    auto* kKala = NewHeaderKey(QStringLiteral("F2 = انتخاب کالا"), this, "K_Kala");
    keys->addWidget(kSearch, 1);
    keys->addWidget(kKala, 1);
    root->addLayout(keys);

    MsRep.SetConnection(&FDM1->MSConnection1);
    MsRep.SetSQL(kArzeshAnbarSql);
    MsRep.SetWholeRead(true);
    cxGrid2 = NewResultGrid(this, "cxGrid2", &MsRep,
                            {{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 280, true, true},
                             {QStringLiteral("Mojodi"), QStringLiteral("تعداد موجودي"), 110, true, true, grid::SummaryKind::Sum},
                             {QStringLiteral("Arzesh"), QStringLiteral("ارزش ريالي"), 170, true, true, grid::SummaryKind::Sum,
                              QStringLiteral("###,###,###,###,###,###,###.ريال")}},
                            QString());
    cxGrid2->SetFooterVisible(true);
    root->addWidget(cxGrid2, 1);

    const TReportButtons b = AddReportButtons(this, root, cxGrid2, QStringLiteral("محاسبه مقادير  F5"),
                                              QStringLiteral(" چاپ گزارش  Ctrl+P"), [this] { Compute(); }, [this] { Print(); });
    B_Calc = b.calc;
    B_Print = b.print;
    B_Back = b.back;

    // The panel is a child of this window and stays hidden until OpenGoodsPanel; keyPressEvent
    // uses its visibility to decide what Esc closes.
    Chooser = new TGoodsChooser(this);
    Chooser->EmptyMessage = kMsgArzeshNoGoods;
    Chooser->hide();
    // Choosing an item computes at once. The focus is set before Compute, so that a failed check
    // can still move it to the box that needs attention.
    connect(Chooser, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) {
        L_CODE_KALA_ARZESH->setText(code);
        L_NAME_KALA_ARZESH->setText(name);
        DATE_ARZESH->setFocus();
        Compute();
    });
    connect(Chooser, &TGoodsChooser::Closed, this, [this] { B_Back->setFocus(); });

    connect(kKala, &QPushButton::clicked, this, &TFRepArzeshAnbar::OpenGoodsPanel);
    connect(kSearch, &QPushButton::clicked, this, &TFRepArzeshAnbar::AskSearch);
    // The sections are reloaded for the new group before the focus moves. With a group the section
    // comes next; after clearing the group there is no section to pick and the maker is next.
    connect(CO_Group, &ui::LookupBox::Chosen, this, [this] {
        ReloadSections(CO_Group, CO_Item, MsItem, objectName());
        if (CO_Group->HasChoice())
            CO_Item->setFocus();
        else
            CO_Maker->setFocus();
    });
    // These four boxes share the key handling in eventFilter.
    for (ui::LookupBox* b : {Co_Anbar, CO_Group, CO_Item, CO_Maker})
        b->installEventFilter(this);
    resize(900, 620);
    setMinimumSize(800, 600);
}

// Starts with no warehouse and with today as the valuation date. Compute and Print read today's
// date back from L_DATE_NOW_ARZESH, so this must have run before either of them.
void TFRepArzeshAnbar::FormShow()
{
    Co_Anbar->Reload();
    Co_Anbar->setCurrentIndex(-1);
    if (!cxGrid2->RestoreLayout())
        cxGrid2->ResetLayout();
    const QString today = DateToFarsiStr(sys::Clock::Today());
    L_DATE_NOW_ARZESH->setText(today);
    DATE_ARZESH->SetDate(today);
}

// The index is held within 0 to 3, so no selection (-1) gives "A" and cannot read outside the
// table; 2 gives "L".
QString TFRepArzeshAnbar::ArzeshCode() const { return QString::fromLatin1(kCodes[qBound(0, RadioGroup1->ItemIndex(), 3)]); }

// Refuses a bad date or a missing warehouse with a message and the focus on that box, leaving the
// rows already shown as they are. The group, section, maker and goods filters are optional.
void TFRepArzeshAnbar::Compute()
{
    // FarsiStrToDate below relies on this check, made on the same trimmed text.
    if (!IsValidFarsiDate(DATE_ARZESH->text().trimmed())) {
        ShowMsg(kMsgArzeshBadDate);
        DATE_ARZESH->setFocus();
        return;
    }
    if (!Co_Anbar->HasChoice()) {
        ShowMsg(kMsgArzeshAnbarNoWarehouse);
        Co_Anbar->setFocus();
        // The list opens by itself, so the user can pick a warehouse straight away.
        Co_Anbar->DropDown();
        return;
    }
    // The month-end states the valuation starts from, as every value report does.
    CatchUpCostStates(objectName());
    // No item in the label is bound as null, not as an empty text, which the function would
    // receive as a code.
    const QString goods = L_CODE_KALA_ARZESH->text().trimmed();
    TryDatabase(objectName(), {}, [&] {
        MsRep.Close();
        MsRep.ParamByName(u"A_Code").SetValue(Co_Anbar->KeyValue());
        MsRep.ParamByName(u"K_Code").SetValue(goods.isEmpty() ? QVariant() : QVariant(goods));
        MsRep.ParamByName(u"InDate").SetValue(FarsiStrToDate(DATE_ARZESH->text().trimmed()));
        MsRep.ParamByName(u"Arzesh_Kind").SetValue(ArzeshCode());
        // The day comes from the label and not from the clock, so the calculation uses the day the
        // window displays.
        MsRep.ParamByName(u"Today").SetValue(FarsiStrToDate(L_DATE_NOW_ARZESH->text().trimmed()));
        MsRep.ParamByName(u"K_Group").SetValue(ChosenKey(CO_Group));
        MsRep.ParamByName(u"K_GroupItem").SetValue(ChosenKey(CO_Item));
        MsRep.ParamByName(u"K_Sazandeh").SetValue(ChosenKey(CO_Maker));
        MsRep.Open();
    });
}

// Fills the query "Rep" of the template and its text objects from the window as it stands now, not
// from the parameters of the last computation. Parameters of filters that are not chosen are left
// untouched.
void TFRepArzeshAnbar::Print()
{
    if (!LoadReportTemplate(MsRep, QStringLiteral("RepAnbar_Arzesh")))
        return;
    report::Report& r = FDM1->frxReport1;
    auto set = [](const QString& n, const QVariant& v) { SetTemplateParam(QStringLiteral("Rep"), n, v); };
    // Only the filters chosen.
    set(QStringLiteral("A_Code"), Co_Anbar->KeyValue());
    // The key selects the rows, while the name is only printed; the filters below follow the same
    // pattern.
    r.SetObjectText(QStringLiteral("MemoAnbar"), Co_Anbar->currentText());
    const QString goods = L_CODE_KALA_ARZESH->text().trimmed();
    if (!goods.isEmpty())
        set(QStringLiteral("K_Code"), goods);
    const QString at = DATE_ARZESH->text().trimmed();
    // Only a valid date reaches the template, both as the parameter and as the printed text.
    if (IsValidFarsiDate(at)) {
        set(QStringLiteral("InDate"), FarsiStrToDate(at));
        r.SetObjectText(QStringLiteral("AzDate"), at);
    }
    set(QStringLiteral("Today"), FarsiStrToDate(L_DATE_NOW_ARZESH->text().trimmed()));
    set(QStringLiteral("Arzesh_Kind"), ArzeshCode());
    // Each box goes with its query parameter and the text object that shows its choice.
    const std::pair<ui::LookupBox*, std::pair<const char*, const char*>> filters[] = {
        {CO_Group, {"K_Group", "GName"}}, {CO_Item, {"K_GroupItem", "IName"}}, {CO_Maker, {"K_Sazandeh", "SName"}}};
    for (const auto& [box, names] : filters)
        if (box->HasChoice()) {
            set(QString::fromLatin1(names.first), box->KeyValue());
            // A chosen group, for example, puts its key into K_Group and its displayed name into
            // GName.
            r.SetObjectText(QString::fromLatin1(names.second), box->currentText());
        }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// The old item is dropped before the panel opens, so closing the panel without a choice leaves no
// item, and the next Compute covers all goods that the other filters allow.
void TFRepArzeshAnbar::OpenGoodsPanel()
{
    L_CODE_KALA_ARZESH->clear();
    L_NAME_KALA_ARZESH->clear();
    Chooser->Open();
}

// Shares FindKCode and NewSearch with AskSearch, so the search text and position carry over from
// one call to the next.
void TFRepArzeshAnbar::SearchStep() { GoodsNameSearchStep(MsRep, *cxGrid2, FindKCode, NewSearch); }

void TFRepArzeshAnbar::AskSearch() { AskGoodsNameSearch(this, MsRep, *cxGrid2, FindKCode, NewSearch); }

// Reopens the goods panel on a double click on either goods label, and moves on from a box after a
// key press. Key events are not consumed here; they still reach the box through the base class.
bool TFRepArzeshAnbar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == L_CODE_KALA_ARZESH || o == L_NAME_KALA_ARZESH)) {
        OpenGoodsPanel();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Not only Enter counts: letters and arrows do too, with or without Shift. Tab keeps its
        // normal focus move, Esc closes, and F5 is left out because keyPressEvent already computes
        // on it.
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && k->key() != Qt::Key_Tab
                           && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape && k->key() != Qt::Key_F5;
        auto* box = qobject_cast<ui::LookupBox*>(o);
        // While the drop-down list is open, keys move within it, so nothing is triggered.
        if (plain && box && !ListIsOpen(box)) {
            // After the key has done its work in the box.
            if (o == Co_Anbar || o == CO_Maker)
                QMetaObject::invokeMethod(this, &TFRepArzeshAnbar::Compute, Qt::QueuedConnection);
            else if (o == CO_Group && CO_Item->isEnabled())
                QMetaObject::invokeMethod(CO_Item, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            else if (o == CO_Item)
                QMetaObject::invokeMethod(CO_Maker, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
    }
    return TQxForm::eventFilter(o, e);
}

// The order matters: with the goods panel open, Esc has to close the panel before KardexKeyPress
// can take it to close the whole window.
void TFRepArzeshAnbar::keyPressEvent(QKeyEvent* e)
{
    if (Chooser->isVisible() && e->key() == Qt::Key_Escape) {
        Chooser->Close();
        return;
    }
    // An exact comparison of modifiers, so Ctrl+Shift+F is not taken. The key arrives here only
    // when the focused child has left it unhandled.
    if (e->key() == Qt::Key_F && e->modifiers() == Qt::ShiftModifier) {
        AskSearch();
        return;
    }
    // F6 repeats the step of the name search without asking for the text through AskSearch.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F6) {
        SearchStep();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F2) {
        OpenGoodsPanel();
        return;
    }
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

void RegisterWarehouseValueScreen() { RegisterScreen<TFRepArzeshAnbar>(QStringLiteral("TFRepArzeshAnbar")); }
