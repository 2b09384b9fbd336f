/*
 * Lets the user choose a warehouse and then a goods item, model, colour, batch or serial number in
 * it, on the pages of one stacked widget. A single query, MsTree, serves all four goods pages and
 * is bound to the list of the requested kind only; the kind, in ShowFormType, decides the page,
 * the query parameters and which nodes may be picked. Rows arrive through load(), called either
 * for the warehouse under the cursor or for one preset by the caller, and the search boxes then
 * filter or search them. Pick only accepts the dialog: the Selected_ methods read the chosen
 * values afterwards from the row MsTree still stands on. The caller must therefore set the request
 * and the start page before showing the dialog, and read the result while it still exists.
 */
#include "reports/inventory/UTreeListOfKala.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/system/Keyboard.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "core/UBaseForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The goods page of each kind, and the list kind the procedure is asked for.
const char* const kKindPage[] = {"KALA_ONLY", "KALA_MODEL", "KALA_EXP", "KALA_SERIAL"};
// Both arrays are indexed by CanSelectedType, as Pages is, so their entries must stay in the order
// of that type's values.
const char* const kListKind[] = {"Kala_Only", "Kala_Model", "Kala_Exp", "Kala_Serial"};

// A label has no clicked signal. The hand cursor shows that it can be pressed, and eventFilter
// turns the press into a return to the warehouse page.
QLabel* headerValue(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// Null and blank values both come out as an empty string, so the isEmpty() tests on tree fields
// need not tell them apart.
QString trimmedText(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

} // namespace

TFtreeListOfKala::TFtreeListOfKala(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FtreeListOfKala"));
    setWindowTitle(QStringLiteral("انتخاب"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    Notebook1 = ui::Named(new QStackedWidget(this), "Notebook1");
    root->addWidget(Notebook1);

    // Needs the data module to exist before the dialog is created, as its connection and its
    // warehouse list are used without a test.
    MsTree.SetConnection(&FDM1->MSConnection1);
    MsTree.SetSQL(QStringLiteral("SELECT * FROM dbo.TreeListOfKala(:List_Kind, :A_Code, :kind, :Active_Kala, :UserCode)"));

    // "ANBAR"
    {
        auto* p = new QWidget(Notebook1);
        p->setObjectName(QStringLiteral("ANBAR"));
        auto* v = new QVBoxLayout(p);
        auto* s = new QHBoxLayout;
        EdAnbarCode = ui::Named(new QLineEdit(p), "EdAnbarCode");
        EdAnbarCode->setLayoutDirection(Qt::LeftToRight);
        EdAnbarCode->setMaximumWidth(90);
        EdAnbarName = ui::Named(new QLineEdit(p), "EdAnbarName");
        s->addWidget(new QLabel(QStringLiteral("جستجوي انبار :"), p));
        s->addWidget(new QLabel(QStringLiteral("کد  :"), p));
        s->addWidget(EdAnbarCode);
        s->addWidget(new QLabel(QStringLiteral("نام  :"), p));
        s->addWidget(EdAnbarName, 1);
        v->addLayout(s);
        auto* caption = new QLabel(QStringLiteral("انتخاب انبار"), p);
        caption->setAlignment(Qt::AlignCenter);
        v->addWidget(caption);
        auto* g = ui::Named(new grid::GridView(p), "G_Anbar");
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->SetDataSet(&FDM1->TAnbarID);
        g->SetColumns({{QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 260, true, true},
                       {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 80, true, true}});
        G_Anbar = g;
        v->addWidget(g, 1);
        auto* b = new QHBoxLayout;
        B_AnbarSelect = ui::Named(new QPushButton(QStringLiteral("انتخاب"), p), "B_AnbarSelect");
        B_AnbarBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), p), "B_AnbarBack");
        b->addStretch(1);
        b->addWidget(B_AnbarSelect);
        b->addWidget(B_AnbarBack);
        v->addLayout(b);
        Notebook1->addWidget(p);
        for (QWidget* w : {static_cast<QWidget*>(EdAnbarCode), static_cast<QWidget*>(EdAnbarName), static_cast<QWidget*>(g)})
            w->installEventFilter(this);
        connect(g, &QAbstractItemView::doubleClicked, this, &TFtreeListOfKala::LoadFromWarehouse);
        connect(B_AnbarSelect, &QPushButton::clicked, this, &TFtreeListOfKala::LoadFromWarehouse);
        connect(B_AnbarBack, &QPushButton::clicked, this, &QDialog::reject);
    }

    // The goods pages, in the order of the page book's names.
    const int order[] = {TShowFormType::Kala_Model, TShowFormType::Kala_Only, TShowFormType::Kala_Exp, TShowFormType::Kala_Serial};
    // The stack order differs from the numbering of the kinds: the model page comes first here
    // although its index in Pages is not 0. Pages are therefore switched by object name and not by
    // kind number.
    for (int kind : order) {
        TGoodsPage& pg = Pages[kind];
        auto* p = new QWidget(Notebook1);
        p->setObjectName(QString::fromLatin1(kKindPage[kind]));
        pg.page = p;
        auto* v = new QVBoxLayout(p);
        auto* h = new QHBoxLayout;
        pg.L_ACode = headerValue(p);
        pg.L_AName = headerValue(p);
        h->addWidget(new QLabel(QStringLiteral("کد انبار :"), p));
        h->addWidget(pg.L_ACode);
        h->addWidget(new QLabel(QStringLiteral("نام انبار :"), p));
        h->addWidget(pg.L_AName, 1);
        v->addLayout(h);
        auto* s = new QHBoxLayout;
        pg.E_Code = new QLineEdit(p);
        pg.E_Code->setObjectName(QStringLiteral("E_Code"));
        pg.E_Code->setLayoutDirection(Qt::LeftToRight);
        pg.E_Code->setMaximumWidth(130);
        pg.E_Name = new QLineEdit(p);
        pg.E_Name->setObjectName(QStringLiteral("E_Name"));
        s->addWidget(new QLabel(QStringLiteral("جستجوي کالا"), p));
        s->addWidget(new QLabel(QStringLiteral("کد  :"), p));
        s->addWidget(pg.E_Code);
        s->addWidget(new QLabel(QStringLiteral("نام  :"), p));
        s->addWidget(pg.E_Name, 1);
        // Only the serial page gets this box and button. Code that works on whichever page is
        // current has to test E_Serial before using it, as eventFilter does.
        if (kind == TShowFormType::Kala_Serial) {
            pg.E_Serial = new QLineEdit(p);
            pg.E_Serial->setObjectName(QStringLiteral("E_Serial"));
            pg.E_Serial->setLayoutDirection(Qt::LeftToRight);
            pg.B_Search = new QPushButton(QStringLiteral("جستجو"), p);
            pg.B_Search->setObjectName(QStringLiteral("B_Search"));
            pg.B_Search->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
            s->addWidget(new QLabel(QStringLiteral("سريال:"), p));
            s->addWidget(pg.E_Serial);
            s->addWidget(pg.B_Search);
            pg.E_Serial->installEventFilter(this);
            // The box is captured by value as a pointer, because pg is a reference local to this
            // loop. This filter goes straight to MsTree without filterBy, which knows only the
            // code and name boxes.
            connect(pg.E_Serial, &QLineEdit::textChanged, this, [this, box = pg.E_Serial] {
                ApplyPatternFilter(MsTree, QStringLiteral("SerialNu"), box->text());
            });
            connect(pg.B_Search, &QPushButton::clicked, this, &TFtreeListOfKala::SerialSearch);
        }
        v->addLayout(s);
        pg.Rg_Active = new ui::RadioGroup(QString(), {QStringLiteral("کالاهاي فعال"), QStringLiteral("همه کالاها")}, p, Qt::Horizontal);
        pg.Rg_Active->setObjectName(QStringLiteral("Rg_Active"));
        // Set before the Changed signal is connected further down, so choosing the default does
        // not start a load while the dialog is still being built.
        pg.Rg_Active->SetItemIndex(0);
        v->addWidget(pg.Rg_Active);
        QList<grid::GridColumn> columns;
        switch (kind) {
        case TShowFormType::Kala_Only:
            columns = {{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 80, true, true},
                       {QStringLiteral("Name"), QStringLiteral("نام کالا"), 260, true, true},
                       {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true}};
            break;
        case TShowFormType::Kala_Model:
            columns = {{QStringLiteral("Name"), QStringLiteral("نام و طرح و رنگ کالا"), 280, true, true},
                       {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 80, true, true},
                       {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true},
                       {QStringLiteral("M_Code"), QStringLiteral("کد طرح"), 60, false, true},
                       {QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 60, false, true},
                       {QStringLiteral("K_Code"), QString(), 60, false, true}};
            break;
        case TShowFormType::Kala_Exp:
            columns = {{QStringLiteral("Name"), QStringLiteral("نام يا تاريخ انقضا"), 260, true, true},
                       {QStringLiteral("Mojodi"), QStringLiteral("موجودي کالا"), 80, true, true},
                       {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true},
                       {QStringLiteral("BatchNo"), QStringLiteral("شماره توليد"), 110, true, true}};
            break;
        default:
            columns = {{QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true},
                       {QStringLiteral("Name"), QStringLiteral(" نام و شماره سريال"), 240, true, true},
                       {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 110, true, true},
                       {QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 110, true, true},
                       {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 70, true, true}};
        }
        // Goods alone form a flat list; the other three kinds are trees. Either way pg.list and
        // pg.view point to the same object, list for its data side and view for its widget side,
        // so both must be set together.
        if (kind == TShowFormType::Kala_Only) {
            auto* g = new grid::GridView(p);
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
            pg.list = g;
            pg.view = g;
        } else {
            auto* t = new grid::TreeGridView(p);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // A row hangs under the row whose Child_Code equals its Parent_Code. parentName and
            // Selected_KalaModel follow the same pair of fields when they climb the tree.
            t->SetTreeFields(QStringLiteral("Child_Code"), QStringLiteral("Parent_Code"));
            t->SetAutoExpand(false);
            pg.list = t;
            pg.view = t;
        }
        pg.view->setObjectName(QStringLiteral("List"));
        pg.list->SetColumns(columns);
        v->addWidget(pg.view, 1);
        auto* b = new QHBoxLayout;
        pg.B_Anbar = new QPushButton(QStringLiteral("انتخاب انبار"), p);
        pg.B_Anbar->setObjectName(QStringLiteral("B_Anbar"));
        pg.B_Select = new QPushButton(QStringLiteral("انتخاب"), p);
        pg.B_Select->setObjectName(QStringLiteral("B_Select"));
        pg.B_Back = new QPushButton(QStringLiteral("بازگشت"), p);
        pg.B_Back->setObjectName(QStringLiteral("B_Back"));
        b->addWidget(pg.B_Anbar);
        b->addStretch(1);
        b->addWidget(pg.B_Select);
        b->addWidget(pg.B_Back);
        v->addLayout(b);
        Notebook1->addWidget(p);

        for (QWidget* w : {static_cast<QWidget*>(pg.E_Code), static_cast<QWidget*>(pg.E_Name), static_cast<QWidget*>(pg.view),
                           static_cast<QWidget*>(pg.L_ACode), static_cast<QWidget*>(pg.L_AName)})
            w->installEventFilter(this);
        // textChanged also reports text set by code. LoadFromWarehouse relies on this: putting the
        // default code into E_Code filters the list at once.
        for (QLineEdit* e : {pg.E_Code, pg.E_Name})
            connect(e, &QLineEdit::textChanged, this, [this, e] { filterBy(e); });
        // Active or all goods is a parameter of the procedure and not a filter on rows already
        // read, so a change needs a new load.
        connect(pg.Rg_Active, &ui::RadioGroup::Changed, this, [this](int) { LoadFromWarehouse(); });
        connect(pg.B_Anbar, &QPushButton::clicked, this, &TFtreeListOfKala::BackToAnbar);
        // The button picks loosely and explains a refusal, while a double click, like Enter in the
        // list, picks strictly and is silent on a node that cannot be chosen.
        connect(pg.B_Select, &QPushButton::clicked, this, [this] { Pick(false); });
        connect(pg.B_Back, &QPushButton::clicked, this, &QDialog::reject);
        connect(pg.view, &QAbstractItemView::doubleClicked, this, [this] { Pick(true); });
    }
    Notebook1->setCurrentIndex(0);
    resize(560, 480);
}

// Compares without regard to case or outer blanks. A name that no page has leaves the current page
// in place and returns false; on a new dialog that is the warehouse page.
bool TFtreeListOfKala::SetActivePage(const QString& name)
{
    for (int i = 0; i < Notebook1->count(); ++i)
        if (Notebook1->widget(i)->objectName().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            Notebook1->setCurrentIndex(i);
            return true;
        }
    return false;
}

QString TFtreeListOfKala::ActivePage() const { return Notebook1->currentWidget()->objectName(); }

// The first showing decides how the dialog starts. On the warehouse page it waits for a choice; on
// a goods page it loads the preset warehouse at once. A dialog may get further show events, and
// without shown_ each would load again and lose the user's position.
void TFtreeListOfKala::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    ApplyDefaultGridStyle(this);
    if (ActivePage() == u"ANBAR") {
        EdAnbarName->setFocus();
        return;
    }
    LoadFromPreset();
    Page().E_Name->setFocus();
}

// Runs before each load, so that rows of one kind never appear in a list with another kind's
// columns. The other three lists are detached with a null data set.
void TFtreeListOfKala::bindKind()
{
    // Only the kind's list shows the procedure's rows.
    for (int k = 0; k < 4; ++k)
        Pages[k].list->SetDataSet(k == ShowFormType.CanSelectedType ? &MsTree : nullptr);
}

// Fills MsTree for one warehouse and the current kind. It returns nothing: callers look at
// MsTree.Active() to learn whether the query opened.
void TFtreeListOfKala::load(const QString& aCode)
{
    const TGoodsPage& pg = Page();
    bindKind();
    TryDatabase(objectName(), {}, [&] {
        // The old filter must go together with the old rows; text typed for the previous warehouse
        // would otherwise still hide rows of the new one.
        MsTree.Close();
        MsTree.SetFiltered(false);
        MsTree.OnFilterRecord = nullptr;
        MsTree.ParamByName(u"List_Kind").SetAsString(QString::fromLatin1(kListKind[ShowFormType.CanSelectedType]));
        // A blank warehouse code is sent as null and not as an empty string.
        MsTree.ParamByName(u"A_Code").SetValue(aCode.trimmed().isEmpty() ? QVariant() : QVariant(aCode.trimmed()));
        MsTree.ParamByName(u"kind").SetValue(ShowFormType.CanSelectedType == TShowFormType::Kala_Model ? QVariant(true) : QVariant());
        // The first radio button, index 0 for active goods, is sent as 1, and index 1 for all
        // goods as 2.
        MsTree.ParamByName(u"Active_Kala").SetAsInteger(pg.Rg_Active->ItemIndex() == 1 ? 2 : 1);
        MsTree.ParamByName(u"UserCode").SetAsString(Session().UserCode);
        MsTree.Open();
    });
    ACode = aCode.trimmed();
}

// Takes the warehouse from the current row of the shared list. The goods page is shown only after
// rows were found, so an empty warehouse chosen on the first page leaves the user there to choose
// another.
void TFtreeListOfKala::LoadFromWarehouse()
{
    db::Query& anbar = FDM1->TAnbarID;
    // With no warehouse at all there is nothing to go on with, so the dialog closes as cancelled.
    if (!anbar.Active() || anbar.IsEmpty()) {
        ShowMsg(kMsgTreeNoWarehouse);
        reject();
        return;
    }
    const QString code = anbar.FieldByName(u"A_Code").AsString().trimmed(), name = anbar.FieldByName(u"A_Name").AsString().trimmed();
    load(code);
    if (!MsTree.Active() || MsTree.IsEmpty()) {
        ShowMsg(kMsgTreeNoGoods);
        EdAnbarName->setFocus();
        return;
    }
    const TGoodsPage& pg = Page();
    pg.L_ACode->setText(code);
    pg.L_AName->setText(name);
    // The flat goods list is no tree; the cast then gives null and there is nothing to collapse.
    if (auto* t = qobject_cast<grid::TreeGridView*>(pg.view))
        t->collapseAll();
    pg.list->SyncSelection();
    SetActivePage(QString::fromLatin1(kKindPage[ShowFormType.CanSelectedType]));
    pg.E_Name->setFocus();
    // With a default code the dialog needs no further input: setting the box filters the list,
    // Locate looks for the exact code, and Pick(false) accepts at once if there is a row to take.
    // A filter can match several rows, which is why the exact one is still located.
    if (ShowFormType.CanSelectedType == TShowFormType::Kala_Only && !DefKalaCode.trimmed().isEmpty()) {
        pg.E_Code->setText(DefKalaCode.trimmed());
        // The default comes as the code the company shows (the price list's): its own row,
        // when the filtered list holds it, gives the goods code behind it.
        if (MsTree.Active() && MsTree.Locate(u"K_UserCode", DefKalaCode.trimmed()))
            pg.list->SyncSelection();
        Pick(false);
    }
}

// Opens directly on a goods page for the warehouse named in ShowFormType. Unlike LoadFromWarehouse
// it shows no message for an empty list.
void TFtreeListOfKala::LoadFromPreset()
{
    const TGoodsPage& pg = Page();
    pg.L_ACode->setText(ShowFormType.A_code);
    pg.L_AName->setText(ShowFormType.A_Name);
    load(ShowFormType.A_code);
    if (!MsTree.Active())
        return;
    auto* t = qobject_cast<grid::TreeGridView*>(pg.view);
    if (t)
        t->collapseAll();
    // Only the model tree can start on a given node. The other kinds begin on the first row.
    if (ShowFormType.CanSelectedType != TShowFormType::Kala_Model || !t) {
        MsTree.First();
        pg.list->SyncSelection();
        return;
    }
    // The node to focus in the model tree.
    const QString level = ShowFormType.ModelColorPickLevel.trimmed().toUpper();
    bool found = false, expand = false;
    // A null M_Code asks for the goods node itself, as the model and colour rows below it share
    // its K_Code but carry a model code. For goods 15 it looks for the row (15, null).
    auto goods = [&] { return MsTree.Locate(u"K_Code;M_Code", {ShowFormType.K_code, QVariant()}); };
    // KMFT_Kala stops on the goods node, and KMFT_Model also opens it to show the models.
    // KMFT_Color leaves the choice to the level text, already upper-cased, so "model" works like
    // "MODEL"; an unknown level finds nothing and the first row is taken.
    switch (ShowFormType.Kala_Model_FindType) {
    case TShowFormType::KMFT_Kala: found = goods(); break;
    case TShowFormType::KMFT_Model: found = goods(), expand = true; break;
    case TShowFormType::KMFT_Color:
        if (level == u"KALA") {
            found = goods();
        } else if (level == u"MODEL") {
            found = goods(), expand = true;
        } else if (level == u"COLOR") {
            // Level COLOR stops on the model node, since C_Code is asked for as null, and expands
            // it so that its colours can be chosen. For goods 15 and model "2" it looks for (15,
            // 2, null).
            found = MsTree.Locate(u"K_Code;M_Code;C_Code", {ShowFormType.K_code, ShowFormType.M_code.toInt(), QVariant()});
            expand = true;
        }
        break;
    default: break;
    }
    if (!found)
        MsTree.First();
    // Locate and First move only the query. The view must follow before currentIndex() is used
    // below, or the wrong branch would be opened.
    pg.list->SyncSelection();
    if (found) {
        // A colour's model sits under its goods node: open the way to it.
        for (QModelIndex i = t->currentIndex().parent(); i.isValid(); i = i.parent())
            t->expand(i);
        if (expand)
            t->expand(t->currentIndex());
    }
}

// MsTree keeps its rows and its filter here. That does no harm, as load() closes the query and
// drops the filter before the next warehouse is read.
void TFtreeListOfKala::BackToAnbar()
{
    Pages[TShowFormType::Kala_Model].L_ACode->clear();
    Pages[TShowFormType::Kala_Model].L_AName->clear();
    SetActivePage(QStringLiteral("ANBAR"));
    EdAnbarName->setFocus();
}

// Handles the code and name boxes of the current kind's page and ignores those of the other pages,
// whose text has nothing to do with the rows now in MsTree.
void TFtreeListOfKala::filterBy(QLineEdit* box)
{
    const TGoodsPage& pg = Page();
    if (box != pg.E_Code && box != pg.E_Name)
        return;
    // New text makes the next F6 start again from the first row instead of after the last hit.
    if (box == pg.E_Name && ShowFormType.CanSelectedType == TShowFormType::Kala_Serial) {
        NewSearch = true;   // the serial page's name box searches (F6), it does not filter
        return;
    }
    ApplyPatternFilter(MsTree, box == pg.E_Code ? QStringLiteral("K_UserCode") : QStringLiteral("Name"), box->text());
    pg.list->SyncSelection();
}

// Gives an empty string when the query is closed or has no row, so callers can test a field
// without checking the query first.
QString TFtreeListOfKala::field(const char16_t* name) const
{
    return MsTree.Active() && !MsTree.IsEmpty() ? trimmedText(MsTree.FieldByName(name).Value()) : QString();
}

// Goes one level up from the current row by searching for its Parent_Code among the Child_Code
// values: a batch row with Parent_Code 7 gets the name of the row with Child_Code 7. It reads the
// rows through AllRow and does not move the cursor, which must stay on the chosen row. A row
// without a parent gives an empty name.
QString TFtreeListOfKala::parentName() const
{
    if (!MsTree.Active() || MsTree.IsEmpty())
        return {};
    const qint64 parent = MsTree.FieldByName(u"Parent_Code").AsInteger();
    const int c = MsTree.FieldByName(u"Child_Code").Index(), n = MsTree.FieldByName(u"Name").Index();
    for (int r = 0; r < MsTree.AllRowCount(); ++r)
        if (MsTree.AllRow(r).at(c).toLongLong() == parent)
            return trimmedText(MsTree.AllRow(r).at(n));
    return {};
}

// Accepts the current row if its kind allows it. In the goods and model trees any row will do;
// batches and serial numbers must be leaf rows, recognised by a filled BatchNo or SerialNu. With
// strict set, a goods node in those two trees is passed over without a message, so a double click
// on it can serve to open the branch.
void TFtreeListOfKala::Pick(bool strict)
{
    const TGoodsPage& pg = Page();
    const auto kind = ShowFormType.CanSelectedType;
    if (strict && kind == TShowFormType::Kala_Exp && field(u"BatchNo").isEmpty())
        return;
    if (strict && kind == TShowFormType::Kala_Serial && field(u"SerialNu").isEmpty())
        return;
    // Comes after the strict tests, and field() is empty without rows. On an empty batch or serial
    // list a strict pick therefore ends silently above, and only the button reaches this message
    // and the way back to the warehouses.
    if (!MsTree.Active() || MsTree.IsEmpty()) {
        ShowMsg(kMsgTreeNoGoods);
        MsTree.SetFiltered(false);
        MsTree.OnFilterRecord = nullptr;
        BackToAnbar();
        return;
    }
    // A goods node of the batch or serial tree is never a pick.
    const bool exp = kind == TShowFormType::Kala_Exp && field(u"BatchNo").isEmpty();
    const bool serial = kind == TShowFormType::Kala_Serial && field(u"SerialNu").isEmpty();
    if (exp || serial) {
        ShowMsg(exp ? kMsgTreeExpNeeded : kMsgTreeSerialNeeded);
        pg.view->setFocus();
        // Opens the goods node, so that the batches or serial numbers the message asks for come
        // into view.
        if (auto* t = qobject_cast<grid::TreeGridView*>(pg.view))
            t->expand(t->currentIndex());
        return;
    }
    // Nothing is copied here. The Selected_ methods read MsTree later, so it must not be moved,
    // filtered or reloaded between this call and theirs.
    accept();
}

// Finds the next row whose name contains the text in the name box, starting at the top for a new
// search and after the current row otherwise. It walks the view rows, so rows hidden by the filter
// are not found.
void TFtreeListOfKala::SerialSearch()
{
    const TGoodsPage& pg = Pages[TShowFormType::Kala_Serial];
    if (!MsTree.Active() || MsTree.IsEmpty()) {
        ShowMsg(kMsgTreeNothingToSearch);
        return;
    }
    // Both sides go through FarsiFold, so they are compared in the same spelling. An empty text is
    // contained in every name, so each search then simply steps to the next row.
    const QString wanted = db::FarsiFold(pg.E_Name->text().trimmed());
    const bool fresh = NewSearch;
    const int n = MsTree.FieldByName(u"Name").Index();
    // RecNo() is taken as counting from 1 and view rows as counting from 0, so RecNo() is already
    // the index of the row after the current one: from record 3, index 2, the search goes on at
    // index 3 and does not hit the same row again.
    for (int r = fresh ? 0 : MsTree.RecNo(); r < MsTree.ViewRowCount(); ++r)
        if (db::FarsiFold(trimmedText(MsTree.ViewValue(r, n))).contains(wanted, Qt::CaseInsensitive)) {
            MsTree.MoveToViewRow(r);
            pg.list->SyncSelection();
            pg.view->setFocus();
            NewSearch = false;
            return;
        }
    // After a miss the next search wraps to the top. The message depends on where this one began:
    // a search from the first row found nothing at all, a continued one has only run out of
    // further hits.
    NewSearch = true;
    ShowMsg(fresh ? kMsgTreeNotFound : kMsgTreeNoMore);
    pg.E_Name->setFocus();
    pg.E_Name->selectAll();
}

// Without a default this is the current row. With one, the name is always DefKalaName, and the
// code is the row's K_Code only if the row's K_UserCode equals the default. For default "A-10" on
// a row with K_UserCode "a-10" and K_Code "57" the result is "57"; on a different row it is "A-10"
// itself.
SKalaOnlyValue TFtreeListOfKala::Selected_KalaOnly() const
{
    const TGoodsPage& pg = Pages[TShowFormType::Kala_Only];
    SKalaOnlyValue v{pg.L_ACode->text(), pg.L_AName->text(), field(u"K_Code"), field(u"Name")};
    if (!DefKalaCode.trimmed().isEmpty()) {
        const bool own = !v.K_code.isEmpty() && field(u"K_UserCode").compare(DefKalaCode.trimmed(), Qt::CaseInsensitive) == 0;
        v.K_code = own ? v.K_code : DefKalaCode;
        v.K_Name = DefKalaName;
    }
    return v;
}

SKalaModelValue TFtreeListOfKala::Selected_KalaModel() const
{
    const TGoodsPage& pg = Pages[TShowFormType::Kala_Model];
    SKalaModelValue v;
    v.A_code = pg.L_ACode->text();
    v.A_Name = pg.L_AName->text();
    v.K_code = field(u"K_Code");
    // Tests from the deepest level up, because a colour row carries a model code as well and would
    // pass for a model if M_Code were tested first. The level also decides whose name the row's
    // own Name is: the colour's, the model's or the goods item's.
    if (!field(u"C_Code").isEmpty()) {
        v.C_code = field(u"C_Code");
        v.C_Name = field(u"Name");
        v.M_code = field(u"M_Code");
        v.M_Name = parentName();
        // The goods item's name: the name of the model's parent.
        const int c = MsTree.FieldByName(u"Child_Code").Index(), p = MsTree.FieldByName(u"Parent_Code").Index(),
                  n = MsTree.FieldByName(u"Name").Index();
        const qint64 model = MsTree.FieldByName(u"Parent_Code").AsInteger();
        // A colour lies two levels below its goods item, and parentName climbs only one. If the
        // colour's parent is 20, row 20 is found first, and if its Parent_Code is 3, the name of
        // row 3 is the goods name.
        for (int r = 0; r < MsTree.AllRowCount(); ++r)
            if (MsTree.AllRow(r).at(c).toLongLong() == model) {
                const qint64 goods = MsTree.AllRow(r).at(p).toLongLong();
                for (int g = 0; g < MsTree.AllRowCount(); ++g)
                    if (MsTree.AllRow(g).at(c).toLongLong() == goods)
                        v.K_Name = trimmedText(MsTree.AllRow(g).at(n));
                break;
            }
    } else if (!field(u"M_Code").isEmpty()) {
        v.M_code = field(u"M_Code");
        v.M_Name = field(u"Name");
        v.K_Name = parentName();
    } else {
        v.K_Name = field(u"Name");
    }
    return v;
}

SKalaExpValue TFtreeListOfKala::Selected_KalaExp() const
{
    const TGoodsPage& pg = Pages[TShowFormType::Kala_Exp];
    SKalaExpValue v;
    v.A_code = pg.L_ACode->text();
    v.A_Name = pg.L_AName->text();
    v.K_code = field(u"K_Code");
    // On a batch row Name belongs to the batch, so the goods name comes from the parent. On a
    // goods node the row's own name is used and the batch fields stay unset.
    const bool batch = !field(u"BatchNo").isEmpty();
    v.K_Name = batch ? parentName() : field(u"Name");
    if (batch) {
        v.BatchNO = field(u"BatchNo");
        v.Exp_Date = field(u"Exp_Date");
        v.Manu_Date = field(u"Manu_Date");
    }
    return v;
}

SKalaSerialValue TFtreeListOfKala::Selected_KalaSerial() const
{
    const TGoodsPage& pg = Pages[TShowFormType::Kala_Serial];
    SKalaSerialValue v;
    v.A_code = pg.L_ACode->text();
    v.A_Name = pg.L_AName->text();
    v.K_code = field(u"K_Code");
    // The same split as for batches: a serial row takes the goods name from its parent and adds
    // the serial number and both warranty dates.
    if (!field(u"SerialNu").isEmpty()) {
        v.K_Name = parentName();
        v.SerialNO = field(u"SerialNu");
        v.BWarDate = field(u"BWar");
        v.EWarDate = field(u"EWar");
    } else {
        v.K_Name = field(u"Name");
    }
    return v;
}

// Gives the boxes and lists their keyboard paths. Returning true ends an event here, while false
// or the base call lets the widget have it. The branches are ordered from special to general, so
// the serial page's name box must be handled before the rule for all name boxes.
bool TFtreeListOfKala::eventFilter(QObject* o, QEvent* e)
{
    const TGoodsPage& pg = Page();
    if (e->type() == QEvent::MouseButtonPress && (o == pg.L_ACode || o == pg.L_AName)) {
        BackToAnbar();
        return true;
    }
    // The event is passed on after the layout change, because the box itself needs the focus
    // events to show its cursor and take input.
    if (pg.E_Serial && o == pg.E_Serial && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Serial numbers are typed in Latin letters; the Persian layout comes back on leaving.
        kbd::ActivateXkbLayout(e->type() == QEvent::FocusIn ? QStringLiteral("us") : QStringLiteral("ir"));
        return QDialog::eventFilter(o, e);
    }
    // Key release is used because the box already holds the new letter by then; at key press it
    // would still have the old text.
    if (e->type() == QEvent::KeyRelease && (o == EdAnbarCode || o == EdAnbarName)) {
        // The first warehouse whose code or name begins with the text.
        const QString t = static_cast<QLineEdit*>(o)->text().trimmed();
        if (!t.isEmpty())
            G_Anbar->SearchText(o == EdAnbarCode ? QStringLiteral("A_Code") : QStringLiteral("A_Name"), t);
        return false;
    }
    // On the serial page the name box does not filter. Typing moves the list to a matching name
    // instead, and F6 goes on from there.
    if (e->type() == QEvent::KeyRelease && ShowFormType.CanSelectedType == TShowFormType::Kala_Serial
        && o == Pages[TShowFormType::Kala_Serial].E_Name) {
        const QString t = static_cast<QLineEdit*>(o)->text().trimmed();
        if (!t.isEmpty())
            pg.list->SearchText(QStringLiteral("Name"), t);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    // The cast is valid only here, as all events other than key presses have left above.
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter, down = k->key() == Qt::Key_Down;
    // Down goes to the next box and Enter jumps straight to the list, skipping the name.
    if (o == EdAnbarCode && (enter || down)) {
        (down ? static_cast<QWidget*>(EdAnbarName) : G_Anbar->View())->setFocus();
        return true;
    }
    if (o == EdAnbarName && (enter || down)) {
        G_Anbar->View()->setFocus();
        return true;
    }
    if (o == G_Anbar->View() && enter) {
        LoadFromWarehouse();
        return true;
    }
    // The serial page walks its boxes the other way round: Down leads from name to code to list,
    // while on the other pages it leads from code to name to list. Enter goes to the list from
    // either box on all pages.
    const bool serialPage = ShowFormType.CanSelectedType == TShowFormType::Kala_Serial;
    if (serialPage && o == pg.E_Name) {
        if (k->key() == Qt::Key_F6) {
            SerialSearch();
            return true;
        }
        if (down || enter) {
            (down ? static_cast<QWidget*>(pg.E_Code) : pg.view)->setFocus();
            return true;
        }
    }
    if (o == pg.E_Code && (enter || down)) {
        (down && !serialPage ? static_cast<QWidget*>(pg.E_Name) : pg.view)->setFocus();
        return true;
    }
    if (o == pg.E_Name && (enter || down)) {
        pg.view->setFocus();
        return true;
    }
    // On the flat goods page Delete empties the whole box instead of removing one letter. clear()
    // emits textChanged, so the list is filtered anew as well.
    if ((o == pg.E_Code || o == pg.E_Name) && k->key() == Qt::Key_Delete && ShowFormType.CanSelectedType == TShowFormType::Kala_Only) {
        static_cast<QLineEdit*>(o)->clear();
        return true;
    }
    // Ending the event here also keeps Enter from reaching QDialog, which would press its default
    // button.
    if (o == pg.view && enter) {
        Pick(true);
        return true;
    }
    if (o == pg.view && serialPage && k->key() == Qt::Key_F6) {
        SerialSearch();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFtreeListOfKala::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Installs the function through which other code opens this picker. It returns true only when the
// user accepted, and on failure or cancelling it leaves the result untouched.
void RegisterGoodsTreePicker()
{
    GoodsTreePeer().pick = [](QWidget* owner, const TGoodsTreeRequest& request, TGoodsTreeResult& result) {
        // The user's warehouses, fresh.
        if (!TryDatabase(QStringLiteral("FtreeListOfKala"), {}, [] {
                db::Query& anbar = FDM1->TAnbarID;
                // The list of visible warehouses is a parameter set only when the query is first
                // opened. A query that is already open is just refreshed and keeps the parameter
                // it has.
                if (anbar.Active()) {
                    anbar.Refresh();
                } else {
                    anbar.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
                    anbar.Open();
                }
            }))
            return false;
        TFtreeListOfKala picker(owner);
        // These values and the page must be in place before ExecModal, because the first show
        // event already loads by them.
        picker.ShowFormType = request.ShowFormType;
        picker.DefKalaCode = request.DefKalaCode;
        picker.DefKalaName = request.DefKalaName;
        picker.SetActivePage(request.Page);
        if (ui::ExecModal(picker) != QDialog::Accepted)
            return false;
        // Fills only the part of the result that belongs to the requested kind. The picker is
        // closed by now but still exists, and its query still stands on the accepted row.
        switch (request.ShowFormType.CanSelectedType) {
        case TShowFormType::Kala_Only: result.KalaOnly = picker.Selected_KalaOnly(); break;
        case TShowFormType::Kala_Model: result.KalaModel = picker.Selected_KalaModel(); break;
        case TShowFormType::Kala_Exp: result.KalaExp = picker.Selected_KalaExp(); break;
        case TShowFormType::Kala_Serial: result.KalaSerial = picker.Selected_KalaSerial(); break;
        }
        return true;
    };
}
