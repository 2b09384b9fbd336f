/*
 * Lists the goods whose stock lies below their minimum or above their maximum, for one warehouse
 * or for the ones the statement picks when none is chosen. The kind and the warehouse box are the
 * whole input: setKind stores the kind, and Init binds both to the fixed statement, reads it into
 * the grid and restores the kind's layout. Opening, opening again, F5 and a change of warehouse
 * all end in Init, so setKind has to run before it. Print binds the same statement and values into
 * the template, which keeps paper and grid on the same conditions.
 */
#include "reports/inventory/UMinMaxMojodi.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UKardexView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Strict comparisons: stock equal to the minimum or the maximum is not listed; a maximum of
// 0 is none; a minimum of 0 lists negative stock. The visibility read once for the rows.
const QString kMinMaxSql = QStringLiteral(
    "WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show\n"
    "                        FROM dbo.SessionVisibility() s),\n"
    "a AS MATERIALIZED (SELECT w.A_Code, w.A_Name FROM dbo.AnbarID w CROSS JOIN v\n"
    "                   WHERE (CASE WHEN CAST(:A_Code AS text) IS NULL THEN w.A_Code < '900' ELSE w.A_Code = CAST(:A_Code AS text) END)\n"
    "                     AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, w.A_Code))),\n"
    "r AS MATERIALIZED (\n"
    "    SELECT i.A_Code, i.K_Code,\n"
    "           CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode\n"
    "                ELSE k.K_Code END AS K_UserCode,\n"
    "           CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END AS K_Name1,\n"
    "           a.A_Name, i.kala_Min, i.Kala_Max, i.Saghf_Forosh, i.Mojodi, i.L_P_Omdeh, k.Point_Flag\n"
    "    FROM dbo.Inventory i JOIN a ON a.A_Code = i.A_Code JOIN dbo.KalaId k ON k.K_Code = i.K_Code CROSS JOIN v\n"
    "    WHERE k.Active AND (v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, k.K_Code))\n"
    "      AND (CASE WHEN CAST(:Kind AS integer) = 0 THEN i.kala_Min > i.Mojodi\n"
    "                ELSE i.Kala_Max < i.Mojodi AND i.Kala_Max <> 0 END)),\n"
    "-- The last purchase price once per goods item, and only with its right.\n"
    "p AS (SELECT g.K_Code, dbo.LastPr_Kh(g.K_Code, NULL) AS L_P_Kharid\n"
    "      FROM (SELECT DISTINCT r.K_Code FROM r) g WHERE CAST(:WithPrice AS boolean))\n"
    "SELECT r.*, p.L_P_Kharid FROM r LEFT JOIN p ON p.K_Code = r.K_Code\n"
    "ORDER BY r.A_Code, r.K_Name1, r.K_Code");

// Serves both as the window title and, through windowTitle(), as the title Print hands to the
// template.
QString kindCaption(TTypRep k)
{
    return k == TTypRep::TMax ? QStringLiteral("گزارش كالاهايي با موجودي بيشتر از حداكثر")
                              : QStringLiteral("گزارش كالاهايي با موجودي كمتر از حداقل");
}

} // namespace

// Hands out the very text the grid and the print run; a change to its parameter names has to be
// carried into both Init and Print.
const QString& TFMinMaxMojodi::ListStatement() { return kMinMaxSql; }

// Builds the widgets first, then opens the warehouse list, sets the kind and computes, so the
// window is already filled when it is first shown. The last steps depend on the grid and the box
// existing.
TFMinMaxMojodi::TFMinMaxMojodi(QWidget* owner, const TMinMaxOpen& open) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FMinMaxMojodi"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    MsAnbar.SetConnection(&FDM1->MSConnection1);
    // Only warehouses the session may see are offered, without the limit below '900': a warehouse
    // '950' can be chosen here and is then listed, though the list without a choice leaves it out.
    MsAnbar.SetSQL(QStringLiteral("SELECT A_Code, A_Name, CtrlMojodi FROM dbo.AnbarID WHERE dbo.SessionSeesWarehouse(A_Code) "
                                  "ORDER BY A_Code"));
    cxLookupAnbar = ui::Named(new ui::LookupBox(this), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    // Clearing is a choice of its own: with no key the statement falls back to the warehouses
    // below '900'.
    cxLookupAnbar->SetClearable(true);
    cxLookupAnbar->setMinimumWidth(220);
    // Lets eventFilter see Enter before the box does.
    cxLookupAnbar->installEventFilter(this);
    top->addWidget(new QLabel(QStringLiteral("نام انبار :"), this));
    top->addWidget(cxLookupAnbar);
    top->addStretch(1);
    root->addLayout(top);

    MsKala.SetConnection(&FDM1->MSConnection1);
    MsKala.SetSQL(kMinMaxSql);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&MsKala);
    QList<grid::GridColumn> columns;
    // The last purchase price only for the holders of its right, in the grid and its chooser.
    if (UserAccess.Rep_ViewPrInMinMax)
        columns.append({QStringLiteral("L_P_Kharid"), QStringLiteral("آخرین قیمت خرید"), 110, true, true});
    // The lookup, the grid columns and the statement meet by field name only, so a field renamed
    // in the SELECT must be renamed here too. K_UserCode is the one column here whose first flag
    // is off.
    columns += QList<grid::GridColumn>{{QStringLiteral("Mojodi"), QStringLiteral("موجودي فعلي"), 90, true, true},
                                       {QStringLiteral("Kala_Max"), QStringLiteral("حداکثر"), 80, true, true},
                                       {QStringLiteral("kala_Min"), QStringLiteral("حداقل"), 80, true, true},
                                       {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                                       {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 140, true, true},
                                       {QStringLiteral("K_UserCode"), QStringLiteral("کد کاربر"), 100, false, true},
                                       {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true}};
    cxGrid1->SetColumns(columns);
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetExportName([] { return QStringLiteral("لیست کالاها "); });
    grid::InstallGridMenu(*cxGrid1);
    root->addWidget(cxGrid1, 1);

    auto* buttons = new QHBoxLayout;
    B_Calc = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_Calc");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    buttons->addStretch(1);
    buttons->addWidget(B_Calc);
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    connect(B_Calc, &QPushButton::clicked, this, &TFMinMaxMojodi::Init);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(cxLookupAnbar, &ui::LookupBox::Chosen, this, &TFMinMaxMojodi::Init);
    resize(900, 600);
    TryDatabase(objectName(), {}, [this] { MsAnbar.Open(); });
    cxLookupAnbar->Reload();
    // No warehouse is preselected, so the first Init binds a null A_Code.
    cxLookupAnbar->setCurrentIndex(-1);
    // Has to precede Init, which reads TypRep and restores the layout under the name set here.
    setKind(open.TypRep);
    Init();
}

// Switches everything that depends on the kind except the rows; the caller runs Init afterwards,
// otherwise the new title would stand over the old kind's list.
void TFMinMaxMojodi::setKind(TTypRep kind)
{
    TypRep = kind;
    setWindowTitle(kindCaption(kind));
    // The cast gives null when the parent is not an MDI subwindow or there is none, and then only
    // the form's own title changes.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(windowTitle());
    HelpContext = kind == TTypRep::TMax ? 181316 : 181317;
    // The name must change before the next RestoreLayout, or one kind would be shown with the
    // other's columns.
    cxGrid1->SetLayoutName(objectName(), kind == TTypRep::TMax ? QStringLiteral("cxGrid1_TMax") : QStringLiteral("cxGrid1_TMin"));
}

// The chosen warehouse is left alone, so the other kind is computed for the same warehouse.
void TFMinMaxMojodi::OpenAgain(const TMinMaxOpen& open)
{
    setKind(open.TypRep);
    Init();
}

void TFMinMaxMojodi::FormShow()
{
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
}

// Closes the query, binds the three parameters and opens it again. It runs inside TryDatabase,
// while the layout step below stands outside and is reached after it returns.
void TFMinMaxMojodi::Init()
{
    TryDatabase(objectName(), {}, [this] {
        MsKala.Close();
        // With 0, a minimum of 10 lists a stock of 9 but not 10. With 1, a maximum of 50 lists 51
        // but not 50, and a maximum of 0 lists nothing however high the stock.
        MsKala.ParamByName(u"Kind").SetValue(TypRep == TTypRep::TMax ? 1 : 0);
        // Null selects the branch A_Code < '900', a comparison of texts and not of numbers: '1000'
        // starts with a lower digit and so counts as below '900'.
        MsKala.ParamByName(u"A_Code").SetValue(cxLookupAnbar->HasChoice() ? cxLookupAnbar->KeyValue() : QVariant());
        // When false, the price part of the statement yields no rows, dbo.LastPr_Kh is not called
        // for the goods and the left join leaves L_P_Kharid null.
        MsKala.ParamByName(u"WithPrice").SetValue(bool(UserAccess.Rep_ViewPrInMinMax));
        MsKala.Open();
    });
    // The kind's own layout after every computation (the design when none is kept).
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
}

// Needs a computed list with at least one row. The template gets its own copy of statement and
// values; the grid's filter row is not passed on.
void TFMinMaxMojodi::Print()
{
    if (!MsKala.Active() || MsKala.IsEmpty()) {
        ShowMsg(kMsgKardexNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepKala_Min_Max"));
    // No template name, or a template that does not load, ends the print here before anything in
    // the report is changed.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The list's own statement with the list's values: the same rows, the price only with
    // its right.
    r.SetDataSetSQL(QStringLiteral("Kala"), kMinMaxSql);
    // These three values must stay the same as in Init, or the print would list other rows than
    // the grid.
    db::ParamList& p = r.Params(QStringLiteral("Kala"));
    p.ByName(u"Kind").SetValue(TypRep == TTypRep::TMax ? 1 : 0);
    p.ByName(u"A_Code").SetValue(cxLookupAnbar->HasChoice() ? cxLookupAnbar->KeyValue() : QVariant());
    p.ByName(u"WithPrice").SetValue(bool(UserAccess.Rep_ViewPrInMinMax));
    // The title goes in between single quotes as a text literal. Both captions are fixed and
    // contain no quote, so nothing has to be doubled.
    r.SetVariable(QStringLiteral("Title"), u'\'' + windowTitle() + u'\'');
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFMinMaxMojodi::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }

// Enter on the warehouse box moves to the grid without computing, and returning true keeps the key
// from the box. Other events go on to the base form.
bool TFMinMaxMojodi::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxLookupAnbar && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            cxGrid1->setFocus();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// No routine is given for F3 and F2, so KardexKeyPress leaves them, like any other key it does not
// take, to the base form.
void TFMinMaxMojodi::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Init(); }}))
        TQxForm::keyPressEvent(e);
}

// Two actions share one window class and differ only in the kind they pass; for a window already
// open that kind arrives through OpenAgain.
void RegisterMinMaxStockScreens()
{
    RegisterScreenOpenedAgain<TFMinMaxMojodi, TMinMaxOpen>(QStringLiteral("TFMinMaxMojodi"),
                                                           {{"RepMinMojodi", {TTypRep::TMin}}, {"RepMaxMojodi", {TTypRep::TMax}}});
}
