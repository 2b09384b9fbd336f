/*
 * Runs dbo.Rep_FZ with the filters set on the form, lists the rows in a grid and hands the same
 * filters to a printed report. The constructor builds the lookup lists first, then the boxes over
 * them, then the grid, and connects most of the controls to Compute. Compute checks the period and
 * the supplier, binds the control values to MsRep and opens it. Print reads the controls again,
 * but takes the summed or detailed form from summedComputed_, which Compute leaves behind. The
 * labels for goods and account are the storage of those two filters, so code that changes them has
 * to call Compute afterwards.
 */
#include "reports/inventory/URepUseKala.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "ledger/UFindCode.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/UKardexView.h"
#include "reports/inventory/URepMojodi.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A filter that is not set is bound as an empty value, and the explicit cast gives it the type of
// the argument even then. Compute binds by these parameter names, and the grid columns and
// kLineColumns go by the selected column names, so a rename here has to be made there too.
const QString kUseSql = QStringLiteral(
    "SELECT r.PriceKoll, r.Price, r.Qty, r.K_Name, r.A_Name, r.T_Name, r.shdate, r.FzKind, r.NuFactor, r.NuGhabz\n"
    "FROM dbo.Rep_FZ(CAST(:TOT AS text), CAST(:TCode AS text), CAST(:KCode AS text), CAST(:AzDAte AS date),\n"
    "                CAST(:TaDate AS date), CAST(:K_Sazandeh AS text), CAST(:K_Group AS text), CAST(:K_GroupItem AS text),\n"
    "                CAST(:K_Prop1 AS integer), CAST(:K_Prop2 AS integer), CAST(:K_Prop3 AS integer), CAST(:K_Prop4 AS integer),\n"
    "                CAST(:ProKind AS text), CAST(:ProCode AS integer), CAST(:Fz_Kind AS integer)) r");

// The line's own columns, hidden in the summed form.
const char* const kLineColumns[] = {"Price", "A_Name", "shdate", "NuGhabz", "NuFactor", "FzKind"};

// These labels are not mere display: the filter object receives their double clicks to open a
// picker, and Compute and Print read the codes back from their text.
QLabel* valueLabel(QWidget* parent, const char* name, QObject* filter)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    l->installEventFilter(filter);
    return l;
}

// Text of blanks counts as no filter: " 12 " gives "12", while "" and "   " give an empty QVariant
// instead of an empty string.
QVariant trimmedOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

} // namespace

// Several kinds share a number: 0 and 1 both give 1, 4 and 5 both give 4, and 6 gives 5. Kind 7,
// kind 8 and anything else fall to 0, on which Print leaves the variable alone.
int TFRepUseKala::PrintNumber(int businessKind)
{
    switch (businessKind) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4:
    case 5: return 4;
    case 6: return 5;
    default: return 0;
    }
}

// Connections and SQL are set before the boxes that show the lists are built, and the signals are
// connected last, so setting the starting values cannot start a computation on a half-built form.
TFRepUseKala::TFRepUseKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepUseKala"));
    setWindowTitle(QStringLiteral("گزارشات مصرف کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    for (db::Query* q : {&MsGroup, &MsItem, &MsMaker, &MsBoExh})
        q->SetConnection(&FDM1->MSConnection1);
    OpenGroupLists(MsGroup, MsItem);
    MsMaker.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name"));
    MsBoExh.SetSQL(QStringLiteral("SELECT ExhRID, ExhCode, ExhName FROM dbo.BoExhibitors ORDER BY ExhName"));
    // Tables and key columns are numbered from 1 while the array starts at 0: MsProp[0] reads
    // KPr1_ID from Kala_Prop1. A single arg call fills both places of %1.
    for (int i = 0; i < 4; ++i) {
        MsProp[i].SetConnection(&FDM1->MSConnection1);
        MsProp[i].SetSQL(QStringLiteral("SELECT KPr%1_ID, KPr_Name FROM dbo.Kala_Prop%1 ORDER BY KPr_Name").arg(i + 1));
    }
    // One test governs both the supplier list and the provider choice below, so the choice cannot
    // be enabled over a list that was not meant to be opened.
    const bool suppliers = Installation().BusinessKind == 8;
    TryDatabase(objectName(), {}, [&] {
        MsMaker.Open();
        if (suppliers)
            MsBoExh.Open();
        for (db::Query& q : MsProp)
            q.Open();
    });

    auto* g = new QGridLayout;
    AzEdit = ui::Named(new ui::SolarDateEdit(this), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(this), "TaEdit");
    // Child widgets would take over the form's right-to-left direction, so the date edits are set
    // to left to right explicitly. The width follows the font: room for about 16 average
    // characters.
    for (ui::SolarDateEdit* e : {AzEdit, TaEdit}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setMaximumWidth(e->fontMetrics().averageCharWidth() * 16);
        e->installEventFilter(this);
    }
    Label11 = valueLabel(this, "Label11", this);
    Label9 = valueLabel(this, "Label9", this);
    Label3 = valueLabel(this, "Label3", this);
    Label2 = valueLabel(this, "Label2", this);
    B_ClearKala = ui::Named(new QPushButton(QStringLiteral("حذف کالا"), this), "B_ClearKala");
    B_ClearAcc = ui::Named(new QPushButton(QStringLiteral("حذف شخص"), this), "B_ClearAcc");
    CxGroup = NewGroupChooser(this, "CxGroup", MsGroup, QStringLiteral("گروه"), QString());
    CxItem = NewGroupChooser(this, "CxItem", MsItem, QStringLiteral("بخش"), QString());
    cxSazande = NewGroupChooser(this, "cxSazande", MsMaker, QStringLiteral("سازنده"), QString(), QStringLiteral("M_Code"),
                                QStringLiteral("SZ_Name"));
    // Without a group there are no sections to offer. eventFilter looks at this state too and does
    // not move from CxGroup to a disabled CxItem.
    CxItem->setEnabled(false);
    RgProvider = new ui::RadioGroup(QStringLiteral(" تامین کننده "), {QStringLiteral("داخلی"), QStringLiteral("خارجی")}, this,
                                    Qt::Horizontal);
    RgProvider->setObjectName(QStringLiteral("RgProvider"));
    RgProvider->SetItemIndex(0);
    // For other business kinds the choice stays disabled on its first entry, and Compute and Print
    // then treat the supplier as inside.
    RgProvider->setEnabled(suppliers);
    CxBoExh = NewGroupChooser(this, "CxBoExh", MsBoExh, QStringLiteral("تامین کننده"), QString(), QStringLiteral("ExhRID"),
                              QStringLiteral("ExhName"));
    CxBoExh->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("از تاريخ:"), this), 0, 0);
    g->addWidget(AzEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this), 0, 2);
    g->addWidget(TaEdit, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("کد کالا :"), this), 1, 0);
    g->addWidget(Label11, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 1, 2);
    g->addWidget(Label9, 1, 3);
    g->addWidget(B_ClearKala, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("کد حساب:"), this), 2, 0);
    g->addWidget(Label3, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("نام حساب :"), this), 2, 2);
    g->addWidget(Label2, 2, 3);
    g->addWidget(B_ClearAcc, 2, 4);
    auto* lCxGroup = new QLabel(QStringLiteral("&گروه :"), this);
    // The buddy makes the letter marked with & in the caption move the focus to the box.
    lCxGroup->setBuddy(CxGroup);
    g->addWidget(lCxGroup, 3, 0);
    g->addWidget(CxGroup, 3, 1);
    auto* lCxItem = new QLabel(QStringLiteral("&بخش :"), this);
    lCxItem->setBuddy(CxItem);
    g->addWidget(lCxItem, 3, 2);
    g->addWidget(CxItem, 3, 3);
    auto* lcxSazande = new QLabel(QStringLiteral("&سازنده :"), this);
    lcxSazande->setBuddy(cxSazande);
    g->addWidget(lcxSazande, 4, 0);
    g->addWidget(cxSazande, 4, 1);
    g->addWidget(RgProvider, 4, 2);
    g->addWidget(CxBoExh, 4, 3);
    g->setColumnStretch(3, 1);

    // The goods properties the business kind shows, with its captions.
    PProp = ui::Named(new QWidget(this), "PProp");
    auto* pp = new QHBoxLayout(PProp);
    pp->setContentsMargins(0, 0, 0, 0);
    const QString names[4] = {Installation().KalaPropCaption1, Installation().KalaPropCaption2, Installation().KalaPropCaption3, Installation().KalaPropCaption4};
    const int props = ShownGoodsProperties(Installation().BusinessKind);
    // All four labels and boxes are created even when fewer are shown, because Compute, Print and
    // eventFilter loop over all four. With props at 2, the first two are visible and the other two
    // exist but are hidden.
    for (int i = 0; i < 4; ++i) {
        LProp[i] = ui::Named(new QLabel(names[i].trimmed() + QStringLiteral(" :"), PProp), QString("LProp%1").arg(i + 1).toLatin1());
        CoProp[i] = NewGroupChooser(PProp, QString("CoProp%1").arg(i + 1).toLatin1().constData(), MsProp[i], names[i].trimmed(),
                                    QString(), QStringLiteral("KPr%1_ID").arg(i + 1), QStringLiteral("KPr_Name"));
        CoProp[i]->installEventFilter(this);
        pp->addWidget(LProp[i]);
        pp->addWidget(CoProp[i]);
        LProp[i]->setVisible(i < props);
        CoProp[i]->setVisible(i < props);
    }
    pp->addStretch(1);
    PProp->setVisible(props > 0);

    auto* right = new QVBoxLayout;
    RgOutput = new ui::RadioGroup(QStringLiteral("نوع خروجي"), {QStringLiteral("همه داده ها"), QStringLiteral("بصورت سرجمع")}, this);
    RgOutput->setObjectName(QStringLiteral("RgOutput"));
    RgOutput->SetItemIndex(0);
    RgKind = new ui::RadioGroup(QStringLiteral(" انتخاب از فاکتورهاي  "),
                                {QStringLiteral("مصرف کالا"), QStringLiteral("ضايعات کالا"), QStringLiteral("کسري کالا"),
                                 QStringLiteral("همه فاکتورها")},
                                this);
    RgKind->setObjectName(QStringLiteral("RgKind"));
    RgKind->SetItemIndex(3);
    right->addWidget(RgOutput);
    right->addWidget(RgKind);
    auto* top = new QHBoxLayout;
    auto* leftCol = new QVBoxLayout;
    leftCol->addLayout(g);
    leftCol->addWidget(PProp);
    top->addLayout(leftCol, 1);
    top->addLayout(right);
    root->addLayout(top);

    auto* keys = new QHBoxLayout;
    auto* kOne = ui::Named(new QPushButton(QStringLiteral("Ctrl+1 = انتخاب يک کالا"), this), "K_One");
    auto* kAll = ui::Named(new QPushButton(QStringLiteral("Ctrl+2 = انتخاب همه کالاها"), this), "K_All");
    // These two tell the keys and can be clicked as well; without a focus policy a click leaves
    // the keyboard focus in the field being edited.
    for (QPushButton* b : {kOne, kAll}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);

    MsRep.SetConnection(&FDM1->MSConnection1);
    MsRep.SetSQL(kUseSql);
    // The field names have to match the columns of kUseSql. Only Qty and PriceKoll carry a footer
    // sum.
    cxGrid1 = NewResultGrid(this, "cxGrid1", &MsRep,
                            {{QStringLiteral("NuGhabz"), QStringLiteral("قبض"), 70, true, true},
                             {QStringLiteral("NuFactor"), QStringLiteral("فاکتور"), 70, true, true},
                             {QStringLiteral("FzKind"), QStringLiteral("نوع "), 70, true, true},
                             {QStringLiteral("shdate"), QStringLiteral("تاريخ"), 85, true, true},
                             {QStringLiteral("T_Name"), QStringLiteral("نام حساب"), 150, true, true},
                             {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 110, true, true},
                             {QStringLiteral("K_Name"), QStringLiteral("نام کالا"), 200, true, true},
                             {QStringLiteral("Qty"), QStringLiteral("تعداد"), 80, true, true, grid::SummaryKind::Sum,
                              QStringLiteral("###############")},
                             {QStringLiteral("Price"), QStringLiteral("قيمت"), 100, true, true},
                             {QStringLiteral("PriceKoll"), QStringLiteral("قيمت کل"), 130, true, true, grid::SummaryKind::Sum,
                              QStringLiteral("###,###,###,###,###,###,###.ريال")}},
                            QStringLiteral("گزارش مصرف کالا"));
    cxGrid1->SetFooterVisible(true);
    root->addWidget(cxGrid1, 1);

    const TReportButtons b = AddReportButtons(this, root, cxGrid1, QStringLiteral("محاسبه مقادیر  F5"),
                                              QStringLiteral("  چاپ گزارش  Ctrl+P"), [this] { Compute(); }, [this] { Print(); });
    B_Calc = b.calc;
    B_Print = b.print;
    B_Back = b.back;

    Chooser = new TGoodsChooser(this);
    Chooser->hide();
    // Both labels are filled before Compute, which takes the goods code from Label11.
    connect(Chooser, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) {
        Label11->setText(code);
        Label9->setText(name);
        Compute();
    });
    // The panel takes the focus while it is open, so closing it gives the keyboard a definite
    // place to go on from.
    connect(Chooser, &TGoodsChooser::Closed, this, [this] { AzEdit->setFocus(); });

    connect(kOne, &QPushButton::clicked, Chooser, &TGoodsChooser::Open);
    // The same two steps as Ctrl+2 in keyPressEvent; a change to one belongs in the other.
    connect(kAll, &QPushButton::clicked, this, [this] {
        clearGoods();
        Compute();
    });
    connect(B_ClearKala, &QPushButton::clicked, this, [this] {
        clearGoods();
        Compute();
    });
    connect(B_ClearAcc, &QPushButton::clicked, this, [this] {
        Label3->clear();
        Label2->clear();
        Compute();
    });
    connect(RgKind, &ui::RadioGroup::Changed, this, [this] { Compute(); });
    // The provider choice does not recompute: on switching to the outside supplier none may be
    // chosen yet, and Compute would stop with its message before the user could pick one.
    connect(RgProvider, &ui::RadioGroup::Changed, this, [this](int i) { CxBoExh->setEnabled(i == 1); });
    // The section list is reloaded before the focus moves, so CxItem is entered with the sections
    // of the new group. With the group cleared there is nothing to pick there, and the maker box
    // is next.
    connect(CxGroup, &ui::LookupBox::Chosen, this, [this] {
        ReloadSections(CxGroup, CxItem, MsItem, objectName());
        if (CxGroup->HasChoice())
            CxItem->setFocus();
        else
            cxSazande->setFocus();
    });
    // The property boxes got the filter when they were created; these are the remaining lookup
    // boxes whose keys eventFilter handles.
    for (ui::LookupBox* b : {CxGroup, CxItem, cxSazande, CxBoExh})
        b->installEventFilter(this);
    resize(1000, 640);
}

void TFRepUseKala::FormShow()
{
    // The layout comes before Compute, since Compute sets the visibility of the line columns on
    // top of it. In the other order a stored layout could bring back columns the summed form
    // hides.
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
    // Compute begins by checking these two edits, so the period has to be filled in first.
    SetKardexPeriod({AzEdit, TaEdit}, true);
    Compute();
}

// Code and name are cleared together so that no name is left standing without its filter. It does
// not recompute; the callers do that.
void TFRepUseKala::clearGoods()
{
    Label11->clear();
    Label9->clear();
}

// The value is the position plus one for the first three entries, so position 1 gives 2. The
// fourth entry, and a group with nothing selected, give 0.
int TFRepUseKala::FzKind() const
{
    switch (RgKind->ItemIndex()) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}

// Returns false when the period check or the supplier check stops it. MsRep has not been touched
// by then, so the grid keeps the rows of the computation before.
bool TFRepUseKala::Compute()
{
    if (!CheckKardexPeriod({AzEdit, TaEdit}))
        return false;
    // The enabled test matters for business kinds without outside suppliers, where the disabled
    // group counts as inside. Print works out the same condition and has to stay in agreement.
    const bool outside = RgProvider->isEnabled() && RgProvider->ItemIndex() == 1;
    if (outside && !CxBoExh->HasChoice()) {
        ShowMsg(kMsgUseKalaNoSupplier);
        CxBoExh->setFocus();
        return false;
    }
    const bool summed = RgOutput->ItemIndex() == 1;
    TryDatabase(objectName(), {}, [&] {
        // The query is closed before its parameters change, so that Open runs it again with the
        // new values instead of staying on the old rows.
        MsRep.Close();
        MsRep.ParamByName(u"TOT").SetValue(summed ? QStringLiteral("1") : QStringLiteral("0"));
        MsRep.ParamByName(u"TCode").SetValue(trimmedOrNull(Label3->text()));
        MsRep.ParamByName(u"KCode").SetValue(trimmedOrNull(Label11->text()));
        // The edits hold solar date text while the SQL casts to date, hence the conversion.
        MsRep.ParamByName(u"AzDAte").SetValue(FarsiStrToDate(AzEdit->text().trimmed()));
        MsRep.ParamByName(u"TaDate").SetValue(FarsiStrToDate(TaEdit->text().trimmed()));
        MsRep.ParamByName(u"K_Sazandeh").SetValue(ChosenKey(cxSazande));
        MsRep.ParamByName(u"K_Group").SetValue(ChosenKey(CxGroup));
        MsRep.ParamByName(u"K_GroupItem").SetValue(ChosenKey(CxItem));
        // A hidden property must not narrow the report, so it is bound as empty. isVisibleTo(this)
        // asks whether the box would show along with the form; isVisible would also be false for a
        // shown property while the form itself is not yet on screen.
        for (int i = 0; i < 4; ++i)
            MsRep.ParamByName(QStringLiteral("K_Prop%1").arg(i + 1))
                .SetValue(CoProp[i]->isVisibleTo(this) ? ChosenKey(CoProp[i]) : QVariant());
        // The supplier goes as a pair: "E" with the chosen key, or "I" with an empty code.
        MsRep.ParamByName(u"ProKind").SetValue(outside ? QStringLiteral("E") : QStringLiteral("I"));
        MsRep.ParamByName(u"ProCode").SetValue(outside ? CxBoExh->KeyValue() : QVariant());
        MsRep.ParamByName(u"Fz_Kind").SetValue(FzKind());
        MsRep.Open();
    });
    // The output form of this computation.
    summedComputed_ = summed;
    // The summed form hides six of the ten columns and leaves T_Name, K_Name, Qty and PriceKoll.
    // The detailed form shows all six again, so switching back needs no layout reset.
    for (const char* f : kLineColumns)
        cxGrid1->SetColumnVisible(QString::fromLatin1(f), !summed);
    // MsRep was closed above, so when opening fails it is not active and there is no row to move
    // to.
    if (MsRep.Active())
        MsRep.Last();
    return true;
}

// The labels change only when the picker returns a code; leaving it without one keeps the earlier
// account.
void TFRepUseKala::ChooseAccount()
{
    TFindCodeOpen o;
    o.findType = QStringLiteral("FindCode");
    o.below = Label3;
    if (const auto c = FindAccountCode(this, o)) {
        Label3->setText(c->AccCode);
        Label2->setText(c->AccName);
    }
    // Confirmed or not.
    Compute();
}

// The template has to be loaded before any value is set, and without it nothing is printed.
// Filters go to the "Fz" parameters, and some also to report variables.
void TFRepUseKala::Print()
{
    if (!LoadReportTemplate(MsRep, QStringLiteral("Rep_Fz")))
        return;
    report::Report& r = FDM1->frxReport1;
    auto set = [](const QString& n, const QVariant& v) { SetTemplateParam(QStringLiteral("Fz"), n, v); };
    // The variables hold values (the template prints them as they are).
    const bool summed = summedComputed_;
    // summedComputed_ is used instead of RgOutput, so if the user switches the output form without
    // computing again, the print still has the form the grid shows.
    r.SetVariable(QStringLiteral("Tot"), summed ? QStringLiteral("1") : QStringLiteral("0"));
    set(QStringLiteral("TOT"), summed ? QStringLiteral("1") : QStringLiteral("0"));
    // The "Fz" parameters get converted dates, the variables get the text as it stands in the
    // edits. The names differ in case as well: AzDAte is the parameter, AzDate the variable.
    const QDate from = FarsiStrToDate(AzEdit->text().trimmed()), to = FarsiStrToDate(TaEdit->text().trimmed());
    r.SetVariable(QStringLiteral("AzDate"), AzEdit->text().trimmed());
    r.SetVariable(QStringLiteral("TaDate"), TaEdit->text().trimmed());
    set(QStringLiteral("AzDAte"), from);
    set(QStringLiteral("TaDate"), to);
    // An empty code is left out altogether instead of being set as an empty string; the account
    // below follows the same rule.
    if (const QString k = Label11->text().trimmed(); !k.isEmpty()) {
        set(QStringLiteral("KCode"), k);
        r.SetVariable(QStringLiteral("KCode"), k);
    }
    if (const QString t = Label3->text().trimmed(); !t.isEmpty()) {
        set(QStringLiteral("TCode"), t);
        r.SetVariable(QStringLiteral("TCode"), t);
    }
    // Pairs each box with its parameter name from kUseSql. Boxes without a choice are skipped.
    const std::pair<ui::LookupBox*, const char*> filters[] = {
        {CxGroup, "K_Group"}, {CxItem, "K_GroupItem"}, {cxSazande, "K_Sazandeh"}};
    for (const auto& [box, param] : filters)
        if (box->HasChoice())
            set(QString::fromLatin1(param), box->KeyValue());
    // Each shown and chosen property does two things: its key narrows the data, and its text goes
    // into the report object of the same number, so CoProp[1] fills Prop2.
    for (int i = 0; i < 4; ++i)
        if (CoProp[i]->isVisibleTo(this) && CoProp[i]->HasChoice()) {
            set(QStringLiteral("K_Prop%1").arg(i + 1), CoProp[i]->KeyValue());
            r.SetObjectText(QStringLiteral("Prop%1").arg(i + 1), CoProp[i]->currentText());
        }
    const bool outside = RgProvider->isEnabled() && RgProvider->ItemIndex() == 1;
    set(QStringLiteral("ProKind"), outside ? QStringLiteral("E") : QStringLiteral("I"));
    if (outside)
        set(QStringLiteral("ProCode"), CxBoExh->KeyValue());
    set(QStringLiteral("Fz_Kind"), FzKind());
    // A result of 0, as for business kind 8, is false here and leaves the variable unset.
    if (const int n = PrintNumber(Installation().BusinessKind))
        r.SetVariable(QStringLiteral("Number"), n);
    r.SetVariable(QStringLiteral("Kind"), FzKind());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Returning true ends the event here. Key presses that only move the focus between lookup boxes
// are passed on as well, so the box still gets them.
bool TFRepUseKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Label11 || o == Label9) {
            Chooser->Open();
            return true;
        }
        if (o == Label3 || o == Label2) {
            ChooseAccount();
            return true;
        }
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == AzEdit && enter) {
        TaEdit->setFocus();
        return true;
    }
    // The focus moves before Compute, so that when Compute stops for a missing supplier, its own
    // move to CxBoExh comes last and stays.
    if (o == TaEdit && enter) {
        B_Calc->setFocus();
        Compute();
        return true;
    }
    auto* box = qobject_cast<ui::LookupBox*>(o);
    // Ctrl and Alt combinations, Tab, Escape and F5 have meanings of their own and must not count
    // as moving on. An open list keeps its keys too, since the user is still choosing.
    const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && k->key() != Qt::Key_Tab
                       && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape && k->key() != Qt::Key_F5;
    if (!box || !plain || ListIsOpen(box))
        return TQxForm::eventFilter(o, e);
    // The first property box is visible whenever the panel is; without the panel the path ends at
    // the calculate button.
    QWidget* firstProp = PProp->isVisibleTo(this) ? static_cast<QWidget*>(CoProp[0]) : static_cast<QWidget*>(B_Calc);
    QWidget* next = nullptr;
    // The path runs from group to section, maker, the shown properties and B_Calc; the supplier
    // box joins it at the properties. Property boxes move on Enter only. With three properties
    // shown, Enter in CoProp[2] goes to B_Calc because CoProp[3] is hidden.
    if (o == CxGroup && CxItem->isEnabled())
        next = CxItem;
    else if (o == CxItem)
        next = cxSazande;
    else if (o == cxSazande || o == CxBoExh)
        next = firstProp;
    else if (enter)
        for (int i = 0; i < 4; ++i)
            if (o == CoProp[i])
                next = i + 1 < 4 && CoProp[i + 1]->isVisibleTo(this) ? static_cast<QWidget*>(CoProp[i + 1]) : B_Calc;
    // Queued, so the focus changes after the box has handled this key. A direct call would take
    // the focus away while the event is still on its way to the box.
    if (next)
        QMetaObject::invokeMethod(next, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return TQxForm::eventFilter(o, e);
}

void TFRepUseKala::keyPressEvent(QKeyEvent* e)
{
    // An open goods panel takes Escape for itself. This has to come before KardexKeyPress, which
    // is given the action that closes the whole screen.
    if (Chooser->isVisible() && e->key() == Qt::Key_Escape) {
        Chooser->Close();
        return;
    }
    // Ctrl+1 / Ctrl+2, the numeric pad's 1 and 2 counting alike.
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_1) {
            Chooser->Open();
            return;
        }
        if (e->key() == Qt::Key_2) {
            clearGoods();
            Compute();
            return;
        }
    }
    // Keys that KardexKeyPress does not handle go on to the base class.
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

void RegisterUseKalaScreen() { RegisterScreen<TFRepUseKala>(QStringLiteral("TFRepUseKala")); }
