/*
 * Adds group, section, maker, supplier and property filters to the report form of TFRepGhabz and
 * serves two document kinds with one class. The kind given at opening selects a TGhabzReportKind,
 * which the base constructor receives and which carries the function name and captions. FormShow
 * opens the lists and empties the boxes, and groupChosen refills the sections whenever the group
 * changes. Calc_BYear checks the conditions, gathers the filters in a TGhabzArgs and passes it to
 * runReport. Print sets the same filters on the template, so a filter added to one of the two
 * belongs in the other.
 */
#include "reports/inventory/URepVariousGhabz.h"

#include "reports/inventory/URepMojodi.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UCompanyOptions.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The two descriptions are static, so the returned reference stays valid for as long as the
// program runs. They share the form name, the family and partyPreset, and differ in the function,
// the wording, nuSanad and the document type. A value other than KR gets the KH description.
const TGhabzReportKind& variousKind(TKindGhabz k)
{
    static const TGhabzReportKind kh{.form = QStringLiteral("FRepVariousGhabz"),
                                     .function = QStringLiteral("Rep_HavalehAnbar"),
                                     .word = QStringLiteral("حواله"),
                                     .designCaption = QStringLiteral("گزارشات حواله بر حسب گروه و بخش"),
                                     .partyPreset = 2,
                                     .nuSanad = false,
                                     .family = QStringLiteral("Ghabz"),
                                     .exportName = QStringLiteral("گزارش حواله کالا"),
                                     .document = Type_EditGhbazAnbar::ED_Havaleh_Kala,
                                     .printCaption = QStringLiteral("  چاپ گزارش    Ctrl+P")};
    static const TGhabzReportKind kr{.form = QStringLiteral("FRepVariousGhabz"),
                                     .function = QStringLiteral("Rep_ResidAnbar"),
                                     .word = QStringLiteral("رسيد"),
                                     .designCaption = QStringLiteral("گزارشات رسيد بر حسب گروه و بخش"),
                                     .partyPreset = 2,
                                     .nuSanad = true,
                                     .family = QStringLiteral("Ghabz"),
                                     .exportName = QStringLiteral("گزارش رسيد کالا"),
                                     .document = Type_EditGhbazAnbar::ED_Resid_Kala,
                                     .printCaption = QStringLiteral("  چاپ گزارش    Ctrl+P")};
    return k == TKindGhabz::KR ? kr : kh;
}

// Clearable, so the user can return to no filter after a choice. The key column is what KeyValue
// later hands to the report; the shown column is for the user.
ui::LookupBox* variousLookup(QWidget* parent, const char* name, db::DataSet* q, const QString& key, const QString& shown,
                             const QList<std::pair<QString, QString>>& columns)
{
    auto* b = ui::Named(new ui::LookupBox(parent), name);
    b->SetListSource(q, key, shown, columns);
    b->SetClearable(true);
    b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 22);
    return b;
}

// A box counts as a filter only if it is visible within its window and has a choice; otherwise the
// result is an empty QVariant. This is why the loops over the four properties need no test of
// their own for the hidden ones.
QVariant variousKey(const ui::LookupBox* b) { return b->isVisibleTo(b->window()) && b->HasChoice() ? b->KeyValue() : QVariant(); }

} // namespace

// The base class is constructed before the KindGhabz member exists, so its description is looked
// up from open and not from the member.
TFRepVariousGhabz::TFRepVariousGhabz(QWidget* owner, const TVariousGhabzOpen& open)
    : TFRepGhabz(variousKind(open.KindGhabz), owner), KindGhabz(open.KindGhabz)
{
    WithGoods = false;
    // Only the party sections and no goods labels.
    Header[2]->hide();
    Header[3]->hide();
    // The goods controls are hidden and not deleted, so the pointers to them stay valid.
    for (QWidget* w : {static_cast<QWidget*>(L_KCode), static_cast<QWidget*>(L_KName), static_cast<QWidget*>(B_DelKala)})
        w->hide();
    // This caption is found by its text, which has to match exactly; if the wording changes where
    // the label is created, it stays visible here. The search runs before PanelFilter exists, so
    // it does not reach the labels added below.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == u"کالا :")
            l->hide();
    B_Calc->setText(QStringLiteral("محاسبه مقادیر  F5"));
    B_Back->setText(QStringLiteral("بازگشت    Esc"));
    // Both kinds have the same form name, so the grid name carries the kind; otherwise they would
    // share one stored column layout.
    cxGrid1->SetLayoutName(objectName(), KindGhabz == TKindGhabz::KR ? QStringLiteral("cxGrid1_KR") : QStringLiteral("cxGrid1_KH"));

    // The queries are only prepared here and opened later. MsItem needs a group for GI_PCode, so
    // it is opened by groupChosen and not by FormShow.
    for (auto [q, sql] : {std::pair{&MsGroup, "SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name"},
                          std::pair{&MsItem, "SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :GI_PCode ORDER BY GI_Name"},
                          std::pair{&MsMaker, "SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name"},
                          std::pair{&MsBoExh, "SELECT ExhRID, ExhCode, ExhName FROM dbo.BoExhibitors ORDER BY ExhName"}}) {
        q->SetConnection(&FDM1->MSConnection1);
        q->SetSQL(QString::fromUtf8(sql));
    }
    PanelFilter = ui::Named(new QWidget(this), "PanelFilter");
    auto* g = new QGridLayout(PanelFilter);
    g->setContentsMargins(0, 0, 0, 0);
    CxGroup = variousLookup(PanelFilter, "CxGroup", &MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                            {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    CxItem = variousLookup(PanelFilter, "CxItem", &MsItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}});
    CxSazandeh = variousLookup(PanelFilter, "CxSazandeh", &MsMaker, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"),
                               {{QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده")}, {QStringLiteral("M_Code"), QStringLiteral("كد سازنده")}});
    // Stays disabled until groupChosen sees a group. Calc_BYear and Print read a section only
    // while the box is enabled.
    CxItem->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("گروه :"), PanelFilter), 0, 0);
    g->addWidget(CxGroup, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("بخش :"), PanelFilter), 0, 2);
    g->addWidget(CxItem, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("سازنده :"), PanelFilter), 0, 4);
    g->addWidget(CxSazandeh, 0, 5);
    RgProvider = new ui::RadioGroup(QStringLiteral(" تامین کننده "), {QStringLiteral("داخلی"), QStringLiteral("خارجی")}, PanelFilter,
                                    Qt::Horizontal);
    RgProvider->setObjectName(QStringLiteral("RgProvider"));
    RgProvider->SetItemIndex(0);
    CxBoExh = variousLookup(PanelFilter, "CxBoExh", &MsBoExh, QStringLiteral("ExhRID"), QStringLiteral("ExhName"),
                            {{QStringLiteral("ExhName"), QStringLiteral("تامین کننده")}});
    CxBoExh->setEnabled(false);
    g->addWidget(RgProvider, 1, 0, 1, 2);
    g->addWidget(CxBoExh, 1, 3);
    g->setColumnStretch(6, 1);

    // The properties: the business kind's names on the labels, the lists of the shared module.
    PanelProp = ui::Named(new QWidget(PanelFilter), "PanelProp");
    auto* pg = new QGridLayout(PanelProp);
    pg->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        MsProp[i].SetConnection(&FDM1->MSConnection1);
        MsProp[i].SetSQL(QStringLiteral("SELECT KPr%1_ID, KPr_Name FROM dbo.Kala_Prop%1 ORDER BY KPr_Name").arg(i + 1));
    }
    const QString names[4] = {Installation().KalaPropCaption1, Installation().KalaPropCaption2, Installation().KalaPropCaption3, Installation().KalaPropCaption4};
    const char* designs[4] = {"درجه :", "اندازه :", "شانه :", "تراكم :"};
    // A blank caption in the installation settings falls back to the built-in one for that
    // position, so a shown property has a label in either case.
    for (int i = 0; i < 4; ++i) {
        const QString name = names[i].trimmed();
        LProp[i] = new QLabel(name.isEmpty() ? QString::fromUtf8(designs[i]) : name + QStringLiteral(" :"), PanelProp);
        LProp[i]->setObjectName(QStringLiteral("LProp%1").arg(i + 1));
        CxProp[i] = variousLookup(PanelProp, "CxProp", &MsProp[i], QStringLiteral("KPr%1_ID").arg(i + 1), QStringLiteral("KPr_Name"),
                                  {{QStringLiteral("KPr_Name"), QStringLiteral("نام")}});
        // The four boxes are created under one name, so each gets its own number here: CxProp1 to
        // CxProp4.
        CxProp[i]->setObjectName(QStringLiteral("CxProp%1").arg(i + 1));
        // Label and box lie side by side in one row: the third property, i = 2, takes columns 4
        // and 5.
        pg->addWidget(LProp[i], 0, 2 * i);
        pg->addWidget(CxProp[i], 0, 2 * i + 1);
        CxProp[i]->installEventFilter(this);
    }
    g->addWidget(PanelProp, 2, 0, 1, 7);
    // The count takes the properties from the front: with 2, CxProp[0] and CxProp[1] show. With 0
    // the whole panel disappears and nextAfterFilters goes straight to the button.
    const int shown = ShownProps();
    PanelProp->setVisible(shown > 0);
    for (int i = 0; i < 4; ++i) {
        LProp[i]->setVisible(i < shown);
        CxProp[i]->setVisible(i < shown);
    }
    // When disabled, the group keeps the index 0 set above, which is why Chk_Condition, Calc_BYear
    // and Print can go by the index alone.
    RgProvider->setEnabled(Installation().BusinessKind == 8);
    // The cast relies on the base class having a QVBoxLayout as its layout. Position 3 puts the
    // panel behind the first three items, so a change in their number or order moves it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(3, PanelFilter);

    connect(CxGroup, &ui::LookupBox::Chosen, this, [this] {
        TEST_MOD = true;
        groupChosen();
    });
    // Each filter of this panel sets TEST_MOD when it changes, the group and the provider in their
    // own handlers; a box added later needs the same.
    for (ui::LookupBox* b : {CxItem, CxSazandeh, CxBoExh, CxProp[0], CxProp[1], CxProp[2], CxProp[3]})
        connect(b, &ui::LookupBox::Chosen, this, [this] { TEST_MOD = true; });
    // An outside supplier is required once this is selected, so the box is enabled first and then
    // given the focus, which a disabled widget would not accept.
    connect(RgProvider, &ui::RadioGroup::Changed, this, [this](int i) {
        TEST_MOD = true;
        CxBoExh->setEnabled(i == 1);
        if (i == 1)
            CxBoExh->setFocus();
    });
    for (ui::LookupBox* b : {CxGroup, CxItem, CxSazandeh, CxBoExh})
        b->installEventFilter(this);
    setWindowTitle(Kind.designCaption);
}

int TFRepVariousGhabz::ShownProps() const { return ShownGoodsProperties(Installation().BusinessKind); }

// The base class sets up its part first. The lists are reopened on each show, so entries added in
// the meantime appear.
void TFRepVariousGhabz::FormShow()
{
    TFRepGhabz::FormShow();
    TryDatabase(objectName(), {}, [this] {
        for (db::Query* q : {&MsGroup, &MsMaker})
            q->Reopen();
        // The supplier query runs only for the business kind that can use it, matching the enabled
        // state of RgProvider.
        if (Installation().BusinessKind == 8)
            MsBoExh.Reopen();
        for (int i = 0; i < ShownProps(); ++i)
            MsProp[i].Reopen();
    });
    // The boxes are reloaded after their queries are open, then put on index -1 so that no row is
    // preselected as a filter. CxItem is absent because its list depends on a group.
    for (ui::LookupBox* b : {CxGroup, CxSazandeh, CxBoExh, CxProp[0], CxProp[1], CxProp[2], CxProp[3]}) {
        b->Reload();
        b->setCurrentIndex(-1);
    }
}

// Runs when a group is chosen and also when it is cleared. A cleared group binds an empty value,
// and since a comparison with NULL matches no row in SQL, the section list is then empty.
void TFRepVariousGhabz::groupChosen()
{
    TryDatabase(objectName(), {}, [this] {
        MsItem.Close();
        MsItem.ParamByName(u"GI_PCode").SetValue(CxGroup->HasChoice() ? CxGroup->KeyValue() : QVariant());
        MsItem.Open();
    });
    CxItem->Reload();
    // A section chosen under the earlier group must not carry over to the new one, so the choice
    // is dropped after the reload.
    CxItem->setCurrentIndex(-1);
    CxItem->setEnabled(CxGroup->HasChoice());
    if (CxGroup->HasChoice())
        CxItem->setFocus();
    else
        CxSazandeh->setFocus();
}

QWidget* TFRepVariousGhabz::nextAfterFilters() const
{
    return PanelProp->isVisibleTo(this) ? static_cast<QWidget*>(CxProp[0]) : static_cast<QWidget*>(B_Calc);
}

// The general check of the base class comes first, then the supplier. On false Calc_BYear returns
// before it gathers anything, with the focus on the box to be filled when the supplier is missing.
bool TFRepVariousGhabz::Chk_Condition()
{
    if (!Review_Report())
        return false;
    if (RgProvider->ItemIndex() == 1 && !CxBoExh->HasChoice()) {
        ShowMsg(kMsgVariousGhabzNoSupplier);
        CxBoExh->setFocus();
        return false;
    }
    return true;
}

// Gathers the filters for one run. What is not set stays an empty QVariant, and the total form
// goes as text: "1" for the second entry of RadioGroup1, otherwise "0".
void TFRepVariousGhabz::Calc_BYear()
{
    if (!Chk_Condition())
        return;
    TGhabzArgs a;
    a.tot = RadioGroup1->ItemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    a.tCode = L_TCode->text().trimmed().isEmpty() ? QVariant() : QVariant(L_TCode->text().trimmed());
    a.group = variousKey(CxGroup);
    // A section means something only within its group, so a disabled box counts as empty.
    a.item = CxItem->isEnabled() ? variousKey(CxItem) : QVariant();
    a.maker = variousKey(CxSazandeh);
    for (int i = 0; i < 4; ++i)
        a.props[i] = variousKey(CxProp[i]);
    // Chk_Condition has already made sure that a supplier is chosen when this is true, so "E" does
    // not go out without a choice having been made.
    const bool outside = RgProvider->ItemIndex() == 1;
    a.proKind = outside ? QStringLiteral("E") : QStringLiteral("I");
    a.proCode = outside ? variousKey(CxBoExh) : QVariant();
    runReport(a);
}

// The kind selects the template, and without one nothing is printed. Filters are read from the
// controls at this moment, not from the last run.
void TFRepVariousGhabz::Print()
{
    report::Report* r = loadTemplate(KindGhabz == TKindGhabz::KR ? QStringLiteral("Rep_VResid") : QStringLiteral("Rep_VHavaleh"));
    if (!r)
        return;
    // The data set name in the template, the same as the family in both descriptions of
    // variousKind.
    const QString q = QStringLiteral("Ghabz");
    setTemplateParam(*r, q, "AzDate", FarsiStrToDate(AzDate->text().trimmed()));
    setTemplateParam(*r, q, "TaDate", FarsiStrToDate(TaDate->text().trimmed()));
    if (!L_TCode->text().trimmed().isEmpty())
        setTemplateParam(*r, q, "TCode", L_TCode->text().trimmed());
    // The key goes out twice: as it is for the parameter, and in single quotes for the variable,
    // so 12 becomes '12'. ICode below is quoted in the same way, MCode is not.
    if (const QVariant v = variousKey(CxGroup); !v.isNull()) {
        setTemplateParam(*r, q, "K_Group", v);
        r->SetVariable(QStringLiteral("GCode"), u'\'' + v.toString() + u'\'');
    }
    if (const QVariant v = CxItem->isEnabled() ? variousKey(CxItem) : QVariant(); !v.isNull()) {
        setTemplateParam(*r, q, "K_GroupItem", v);
        r->SetVariable(QStringLiteral("ICode"), u'\'' + v.toString() + u'\'');
    }
    if (const QVariant v = variousKey(CxSazandeh); !v.isNull()) {
        setTemplateParam(*r, q, "K_Sazandeh", v);
        r->SetVariable(QStringLiteral("MCode"), v.toString());
    }
    for (int i = 0; i < 4; ++i)
        if (const QVariant v = variousKey(CxProp[i]); !v.isNull()) {
            // The temporary byte array lives until the end of the statement, so the pointer is
            // good for this call; it must not be kept beyond it.
            setTemplateParam(*r, q, QStringLiteral("K_Prop%1").arg(i + 1).toLatin1().constData(), v);
            r->SetObjectText(QStringLiteral("Prop%1").arg(i + 1), CxProp[i]->currentText());
        }
    // The supplier and the view kind too, so that the print lists what the screen shows.
    const bool outside = RgProvider->ItemIndex() == 1;
    setTemplateParam(*r, q, "ProKind", outside ? QStringLiteral("E") : QStringLiteral("I"));
    setTemplateParam(*r, q, "ProCode", outside ? variousKey(CxBoExh) : QVariant());
    setTemplateParam(*r, q, "Tot", RadioGroup1->ItemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // The business kind's number of the template's layout; from kind 7 on none.
    static const int numbers[7] = {1, 1, 2, 3, 4, 4, 5};
    // The range test protects the array of seven entries and has to change along with it. Kinds 0
    // and 1 give 1, kind 5 gives 4 and kind 6 gives 5.
    if (Installation().BusinessKind >= 0 && Installation().BusinessKind < 7)
        r->SetVariable(QStringLiteral("Number"), numbers[Installation().BusinessKind]);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Handles key presses in the lookup boxes only; other events, and keys that lead nowhere, go to
// the base class.
bool TFRepVariousGhabz::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        auto* box = qobject_cast<ui::LookupBox*>(o);
        // Keys that MovesOnKey turns down stay with the box or the base class and do not move the
        // focus.
        const bool own = !MovesOnKey(k);
        if (box && !own) {
            QWidget* next = nullptr;
            // With no group chosen the section box is disabled, next stays null and the key goes
            // on to the base class instead of being swallowed.
            if (box == CxGroup)
                next = CxItem->isEnabled() ? static_cast<QWidget*>(CxItem) : nullptr;
            else if (box == CxItem)
                next = CxSazandeh;
            else if (box == CxSazandeh || box == CxBoExh)
                next = nextAfterFilters();
            else
                for (int i = 0; i < 4; ++i)
                    if (box == CxProp[i]) {
                        // In a property box Enter alone moves on; other keys go to the base class
                        // unchanged.
                        if (!enter)
                            return TFRepGhabz::eventFilter(o, e);
                        // With two properties shown, Enter in CxProp[0] leads to CxProp[1] and
                        // from there to B_Calc, as 1 + 1 is no longer below 2.
                        next = i + 1 < ShownProps() ? static_cast<QWidget*>(CxProp[i + 1]) : static_cast<QWidget*>(B_Calc);
                    }
            // The key is used up by the move: returning true keeps it from the box being left.
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return TFRepGhabz::eventFilter(o, e);
}

// One class is registered with two actions, and the opening value attached to each decides the
// kind, which the constructor then uses for the description and the stored grid layout.
void RegisterVariousGhabzScreens()
{
    RegisterScreen<TFRepVariousGhabz, TVariousGhabzOpen>(QStringLiteral("TFRepVariousGhabz"),
                                                         {{"RepVariousHavale", {.KindGhabz = TKindGhabz::KH}},
                                                          {"RepVariousResid", {.KindGhabz = TKindGhabz::KR}}});
}
