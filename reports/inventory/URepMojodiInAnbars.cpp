/*
 * Builds two stock screens: a list of goods totalled over the warehouses the user ticks, and a
 * cross-tab of goods against warehouses, filtered by group and section. In the first, the ticks
 * live in an in-memory table, Compute turns them into an array parameter and opens MsKala, and
 * both prints reuse what that last computation stored. In the second, Compute reads long rows and
 * has them turned into a table whose columns depend on the warehouses found. Both run their
 * database work inside TryDatabase and share the key handling of KardexKeyPress.
 * RegisterStockAcrossWarehousesScreens must run before either can be opened by its registered
 * name.
 */
#include "reports/inventory/URepMojodiInAnbars.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UTextUtils.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UKardexView.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The warehouses travel as the text form of an array, so the cast to text[] has to stay. The casts
// also give a type to a parameter bound as null, as NameSearch is in Compute.
const QString kInAnbarsSql = QStringLiteral(
    "SELECT r.K_Code, r.K_NuInBox, r.mojodi, r.K_Name1, r.K_UserCode\n"
    "FROM dbo.Rep_MojodiInAnbars(CAST(:Warehouses AS text[]), CAST(:OnlyPositive AS boolean), CAST(:NameSearch AS text)) r");

// Gives one row per goods item and warehouse, each carrying the warehouse's code and name, so the
// column headings come from the same read as the amounts.
const QString kCrossSql = QStringLiteral(
    "SELECT c.K_Code, c.K_CodeUser, c.K_Name1, c.A_Code, c.A_Name, c.Mojodi\n"
    "FROM dbo.CrossAnbarMojodi(CAST(:K_Group AS text), CAST(:K_Item AS text)) c");

} // namespace

// ---------------------------------------------------------------------------------------
// The stock in chosen warehouses

TFRepMojodiInAnbars::TFRepMojodiInAnbars(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepMojodiInAnbars"));
    setWindowTitle(QStringLiteral("موجودي کالاها در انبارهاي خاص "));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QHBoxLayout(this);

    // The warehouse panel.
    auto* left = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("انتخاب انبار (F6)"), this);
    title->setAlignment(Qt::AlignCenter);
    left->addWidget(title);
    // The field order set here, Sel, A_Name, A_Code, is the order AppendRecord must follow when
    // the warehouses are loaded at the end of the constructor.
    MtAnbar.AddField(QStringLiteral("Sel"), db::FieldKind::Boolean);
    MtAnbar.AddField(QStringLiteral("A_Name"), db::FieldKind::String);
    MtAnbar.AddField(QStringLiteral("A_Code"), db::FieldKind::String);
    MtAnbar.CreateTable();
    G_Anbar = ui::Named(new grid::GridView(this), "G_Anbar");
    G_Anbar->SetDataSet(&MtAnbar);
    G_Anbar->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, true, false},
                         {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 150, true, true},
                         {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 60, true, true}});
    G_Anbar->SetEditable(true);
    // Lets eventFilter take Enter before the grid does.
    G_Anbar->installEventFilter(this);
    G_Anbar->setMinimumWidth(280);
    left->addWidget(G_Anbar, 1);
    ChAll = ui::Named(new QCheckBox(QStringLiteral("انتخاب همه موارد"), this), "ChAll");
    left->addWidget(ChAll);
    RgKind = new ui::RadioGroup(QString(), {QStringLiteral("همه کالاها"), QStringLiteral("کالاهايي با موجودي بزرگتر از صفر")}, this);
    RgKind->setObjectName(QStringLiteral("RgKind"));
    // The order of the two captions matters: index 1, goods above zero, is what onlyPositive tests
    // for. The start is index 0, all goods.
    RgKind->SetItemIndex(0);
    left->addWidget(RgKind);
    root->addLayout(left);

    // The result.
    auto* right = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    E_Code = ui::Named(new QLineEdit(this), "E_Code");
    E_Code->setLayoutDirection(Qt::LeftToRight);
    E_Code->setMaximumWidth(140);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    search->addWidget(new QLabel(QStringLiteral("کد كالا :"), this));
    search->addWidget(E_Code);
    search->addWidget(new QLabel(QStringLiteral("نام كالا :"), this));
    search->addWidget(E_Name, 1);
    right->addLayout(search);
    MsKala.SetConnection(&FDM1->MSConnection1);
    MsKala.SetSQL(kInAnbarsSql);
    cxGrid1 = NewResultGrid(this, "cxGrid1", &MsKala,
                            {{QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 110, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 260, true, true},
                             {QStringLiteral("mojodi"), QStringLiteral("موجودي كالا"), 100, true, true},
                             {QStringLiteral("K_NuInBox"), QStringLiteral("تعداد در بسته"), 90, true, true},
                             {QStringLiteral("K_Code"), QStringLiteral("K_Code"), 80, false, true}},
                            QStringLiteral("موجودي کالاها در انبارهاي خاص"));
    right->addWidget(cxGrid1, 1);

    const TReportButtons b = AddReportButtons(this, right, cxGrid1, QStringLiteral("محاسبه مقادیر  F5"),
                                              QStringLiteral("چاپ گزارش   Ctrl+P"), [this] { Compute(); }, [this] { Print(); });
    B_Calc = b.calc;
    B_Print = b.print;
    B_Back = b.back;
    // The print button may come without a menu, hence the test. The added entry prints the same
    // warehouses by model through a second template.
    if (QMenu* m = B_Print->menu()) {
        m->addSeparator();
        QAction* a = m->addAction(QStringLiteral("موجودي کالا به تفکيک   طرح کالا"));
        a->setObjectName(QStringLiteral("N_Models"));
        connect(a, &QAction::triggered, this, &TFRepMojodiInAnbars::PrintModels);
    }
    root->addLayout(right, 1);

    // Each entry ties a box to the MsKala field it searches and names the widget that follows it:
    // code, then name, then the grid.
    ConnectSearchBoxes({{E_Code, QStringLiteral("K_UserCode"), E_Name}, {E_Name, QStringLiteral("K_Name1"), cxGrid1}}, &MsKala);
    // Ticks or unticks every row by walking the table's own cursor. The controls are disabled so
    // the grid doesn't follow each step, and the record number is put back before they are
    // enabled, so the user's row stays current. It computes nothing; the result changes only at
    // the next Compute.
    connect(ChAll, &QCheckBox::toggled, this, [this](bool on) {
        const int at = MtAnbar.RecNo();
        MtAnbar.DisableControls();
        for (MtAnbar.First(); !MtAnbar.Eof(); MtAnbar.Next()) {
            MtAnbar.Edit();
            MtAnbar.FieldByName(u"Sel").SetValue(on);
            MtAnbar.Post();
        }
        MtAnbar.SetRecNo(at);
        MtAnbar.EnableControls();
    });
    resize(900, 600);
    // The query returns code then name while the table wants tick, name, code, which is why column
    // 1 is appended before column 0. Rows start unticked, and First leaves the cursor on the top
    // warehouse.
    TryDatabase(objectName(), {}, [this] {
        MtAnbar.EmptyTable();
        for (const auto& row : FDM1->MSConnection1.Execute(QStringLiteral(
                 "SELECT A_Code, A_Name FROM dbo.AnbarID WHERE A_Code < '900' AND dbo.SessionSeesWarehouse(A_Code) ORDER BY A_Code")).rows)
            MtAnbar.AppendRecord({false, row.value(1), row.value(0)});
        MtAnbar.First();
    });
}

void TFRepMojodiInAnbars::FormShow()
{
    // Falls back to the default layout when there is no saved one to restore.
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
    G_Anbar->setFocus();
}

bool TFRepMojodiInAnbars::onlyPositive() const { return RgKind->ItemIndex() == 1; }

// Reads by row index instead of moving the cursor, so the current row of the tick list stays put.
// Codes are trimmed, and with 101 and 103 ticked the result is "101", "103" in the order of the
// view.
QStringList TFRepMojodiInAnbars::TickedCodes()
{
    QStringList codes;
    const int sel = MtAnbar.FieldByName(u"Sel").Index(), code = MtAnbar.FieldByName(u"A_Code").Index();
    for (int i = 0; i < MtAnbar.ViewRowCount(); ++i)
        if (MtAnbar.ViewValue(i, sel).toBool())
            codes << MtAnbar.ViewValue(i, code).toString().trimmed();
    return codes;
}

void TFRepMojodiInAnbars::Compute()
{
    // A tick just made may still sit in an unposted edit; this settles it so that TickedCodes sees
    // it.
    MtAnbar.CheckBrowseMode();
    const QStringList codes = TickedCodes();
    // Without a ticked warehouse no query runs, and the rows of the previous computation stay in
    // the grid.
    if (codes.isEmpty()) {
        ShowMsg(kMsgNoWarehouseTicked);
        G_Anbar->setFocus();
        return;
    }
    // Kept for the two prints, which split it at the commas again: ticks 101 and 103 are stored as
    // "101,103". A code must therefore hold no comma.
    StrValue = codes.join(u',');
    TryDatabase(objectName(), {}, [&] {
        MsKala.Close();
        MsKala.ParamByName(u"Warehouses").SetAsString(db::ArrayText(codes));
        MsKala.ParamByName(u"OnlyPositive").SetValue(onlyPositive());
        // The name is not sent here: the search boxes work on the opened rows, and only the prints
        // bind the text of E_Name.
        MsKala.ParamByName(u"NameSearch").SetValue(QVariant());
        MsKala.Open();
    });
    E_Code->setFocus();
}

// Fills the parameters of the template's own dataset, Kala, so the report repeats the last
// computation instead of printing the grid. The template has to be loaded first, since the
// parameters belong to it. SkipEmptyParts makes an empty StrValue an empty list and not a list
// with one empty code.
void TFRepMojodiInAnbars::Print()
{
    if (!LoadReportTemplate(MsKala, QStringLiteral("RepMojodiInAnbars")))
        return;
    // The warehouses of the rows shown, not the ticks changed since.
    SetTemplateParam(QStringLiteral("Kala"), QStringLiteral("Warehouses"), db::ArrayText(StrValue.split(u',', Qt::SkipEmptyParts)));
    // Read back from the query and not from the radio buttons, so a choice changed after the
    // computation doesn't make the print differ from the rows shown.
    SetTemplateParam(QStringLiteral("Kala"), QStringLiteral("OnlyPositive"), MsKala.ParamByName(u"OnlyPositive").Value());
    // The name box's search, as the grid shows it, bound (quotes and all).
    const QString look = E_Name->text().trimmed();
    // A blank or all-space box is sent as null, not as an empty string.
    SetTemplateParam(QStringLiteral("Kala"), QStringLiteral("NameSearch"), look.isEmpty() ? QVariant() : QVariant(look));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Works like Print but with the dataset Model, which is given the warehouses and the name search
// only.
void TFRepMojodiInAnbars::PrintModels()
{
    if (!LoadReportTemplate(MsKala, QStringLiteral("Mojodi")))
        return;
    SetTemplateParam(QStringLiteral("Model"), QStringLiteral("Warehouses"), db::ArrayText(StrValue.split(u',', Qt::SkipEmptyParts)));
    const QString look = E_Name->text().trimmed();
    SetTemplateParam(QStringLiteral("Model"), QStringLiteral("NameSearch"), look.isEmpty() ? QVariant() : QVariant(look));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

bool TFRepMojodiInAnbars::eventFilter(QObject* o, QEvent* e)
{
    if (o == G_Anbar && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Return is the main key and Enter the one on the keypad. Returning true keeps the key
        // from the grid.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Compute();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepMojodiInAnbars::keyPressEvent(QKeyEvent* e)
{
    // Only the bare keys jump to the warehouse list; with a modifier they go on to KardexKeyPress,
    // and whatever that doesn't handle goes to the base form.
    if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_F2 || e->key() == Qt::Key_F6)) {
        G_Anbar->setFocus();
        return;
    }
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------
// The cross-tab

TFRepCrossAnbar::TFRepCrossAnbar(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepCrossAnbar"));
    setWindowTitle(QStringLiteral("گزارش ستوني موجودي کالا در تمام انبارها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    MsGroup.SetConnection(&FDM1->MSConnection1);
    MsItem.SetConnection(&FDM1->MSConnection1);
    OpenGroupLists(MsGroup, MsItem);
    CO_Group = NewGroupChooser(this, "CO_Group", MsGroup, QStringLiteral("نام گروه"), QStringLiteral("كد گروه"));
    CO_Item = NewGroupChooser(this, "CO_Item", MsItem, QStringLiteral("نام آيتم"), QString());
    // A section has meaning only inside a group, so the box starts disabled; groupChanged has
    // ReloadSections bring it in line with the group.
    CO_Item->setEnabled(false);
    B_ClearGroup = NewClearButton(this, "B_ClearGroup");
    B_ClearItem = NewClearButton(this, "B_ClearItem");
    top->addWidget(new QLabel(QStringLiteral("گروه کالا :"), this));
    top->addWidget(CO_Group);
    top->addWidget(B_ClearGroup);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("بخش کالا :"), this));
    top->addWidget(CO_Item);
    top->addWidget(B_ClearItem);
    top->addStretch(1);
    root->addLayout(top);
    for (ui::LookupBox* b : {CO_Group, CO_Item})
        b->installEventFilter(this);

    // Created without a dataset or columns, because these depend on the warehouses that Compute
    // finds.
    cxGrid1 = NewResultGrid(this, "cxGrid1", nullptr, {}, QStringLiteral("گزارش ستونی موجودی کالا در تمام انبارها"));
    root->addWidget(cxGrid1, 1);

    const TReportButtons b = AddReportButtons(this, root, cxGrid1, QStringLiteral("محاسبه مقادیر   F5"),
                                              QStringLiteral("چاپ گزارش  Ctrl+P"), [this] { Compute(); }, [this] { Print(); });
    B_Calc = b.calc;
    B_Print = b.print;
    B_Back = b.back;
    connect(CO_Group, &ui::LookupBox::Chosen, this, [this] { groupChanged(); });
    connect(CO_Item, &ui::LookupBox::Chosen, this, [this] { Compute(); });
    // Clearing calls groupChanged directly and doesn't count on Chosen being sent for an index set
    // by code.
    connect(B_ClearGroup, &QPushButton::clicked, this, [this] {
        CO_Group->setCurrentIndex(-1);
        groupChanged();
    });
    connect(B_ClearItem, &QPushButton::clicked, this, [this] {
        CO_Item->setCurrentIndex(-1);
        Compute();
    });
    resize(1000, 600);
}

// Unlike the other screen, this one computes on opening, with both filters null as long as nothing
// is chosen.
void TFRepCrossAnbar::FormShow() { Compute(); }

// The sections are reloaded before Compute, which reads CO_Item; the other way round it could pair
// the new group with a section of the old one. The focus moves on to the section only when a group
// is chosen.
void TFRepCrossAnbar::groupChanged()
{
    ReloadSections(CO_Group, CO_Item, MsItem, objectName());
    if (CO_Group->HasChoice())
        CO_Item->setFocus();
    Compute();
}

void TFRepCrossAnbar::Compute()
{
    // An empty group sends no section either.
    LastGroup = CO_Group->HasChoice() ? CO_Group->KeyValue() : QVariant();
    // The section counts only together with a group: group 5 with section 2 sends both, while a
    // section left without a group is sent as null.
    LastItem = CO_Group->HasChoice() && CO_Item->HasChoice() ? CO_Item->KeyValue() : QVariant();
    // Declared outside the database block because the table is built after it. Rows are long: an
    // item with 3 pieces in one warehouse and 7 in another arrives as two rows and becomes one
    // line with two amounts.
    QList<TCrossRow> rows;
    QList<std::pair<QString, QString>> warehouses;   // code, name in code order
    TryDatabase(objectName(), {}, [&] {
        db::Query q;
        q.SetConnection(&FDM1->MSConnection1);
        q.SetSQL(kCrossSql);
        q.SetWholeRead(true);   // every stock row: 600,000 at most
        q.ParamByName(u"K_Group").SetValue(LastGroup);
        q.ParamByName(u"K_Item").SetValue(LastItem);
        q.Open();
        rows = ReadCrossRows(q, warehouses);
    });
    BuildCrossTable(MtCross, *cxGrid1, rows, warehouses, WarehouseFields);
    // Done after every build, not just on opening, since the columns are made anew for the
    // warehouses of this result.
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
}

// Prints the grid itself, with its columns as they stand, and needs no template. Landscape gives
// the warehouse columns more room.
void TFRepCrossAnbar::Print()
{
    report::GridPrintOptions o;
    o.title = windowTitle();
    o.orientation = report::Orientation::Landscape;
    report::PreviewGrid(*cxGrid1, o, this);
}

// Makes a key in a closed filter box compute even when it leaves the choice as it was. The event
// is still passed on, so the box handles the key normally.
bool TFRepCrossAnbar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == CO_Group || o == CO_Item)) {
        auto* b = static_cast<ui::LookupBox*>(o);
        const auto* k = static_cast<QKeyEvent*>(e);
        // These keys leave the box or belong to the form. F5 is among them because keyPressEvent
        // computes for it already, and the modifier test lets Ctrl+P through without a
        // computation.
        const bool navigation = k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab
                                || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || k->key() == Qt::Key_F5;
        if (!navigation && !ListIsOpen(b)) {
            // After the key has done its work in the box; a key that changed the choice has
            // computed through it already.
            const bool itemOff = !CO_Item->isEnabled();
            // Both values are taken before the box sees the key, since the key itself may change
            // the index or enable the section box.
            const int before = b->currentIndex();
            QMetaObject::invokeMethod(
                this,
                [this, b, itemOff, before] {
                    // With the section at index 2, Enter leaves it at 2 and computes here; a
                    // letter that moves it to 3 has computed through Chosen. In the group box this
                    // applies only if the section box was disabled when the key came; otherwise an
                    // unchanged group does nothing.
                    if ((b == CO_Item || itemOff) && b->currentIndex() == before)
                        Compute();
                },
                Qt::QueuedConnection);
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepCrossAnbar::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

// The strings are the names the screens are looked up by, so renaming a class must not change them
// unnoticed.
void RegisterStockAcrossWarehousesScreens()
{
    RegisterScreen<TFRepMojodiInAnbars>(QStringLiteral("TFRepMojodiInAnbars"));
    RegisterScreen<TFRepCrossAnbar>(QStringLiteral("TFRepCrossAnbar"));
}
