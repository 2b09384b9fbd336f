/*
 * Lets the user pick a voucher, or tick and delete empty ones, in one dialog with a stack of pages
 * that share a builder, a number search and a note box. A Page record ties each page's widgets to
 * its query, and the handlers find their page through current(), which follows the stack. The
 * constructor only builds; the data is read when the dialog is shown, so the page, heading,
 * selection mode and WithoutSpecial have to be set before that. On the two pages that tick, the
 * query's rows are copied into a memory table, and ticks are made there without touching the
 * database. The choice is read back after accept from the current row and, when several may be
 * taken, from find_kol_sanad_Selected.
 */
#include "ledger/UFindSanad.h"

#include "core/UShareFormPeers.h"
#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Month 00 and day 00 name no day, so the boxes can hold this text while no range is meant;
// ApplyFilter turns whatever fails IsValidFarsiDate into no range.
const QString kNoFilterDate = QStringLiteral("1300/00/00");

// The empty vouchers' deletion: only those still empty, open and without automatic lines
// when the server locks them, with their lines of zero amount, in one transaction.
const TOperation kDelEmptySanad{
    .procedure = QStringLiteral("Del_EmptySanad;1"),
    .args = {"Numbers"},
    .success = TSuccess::NonNegative,
    .failure = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
};

} // namespace

// One page: its name, title, list, number box, description box and what it offers.
struct TFFindSanad::Page {
    // The name is the key that SelectPage, the shortcuts and the key handling compare with, as
    // well as the widget's object name; the title only becomes the window title in openPage.
    QString name, title;
    QWidget* widget = nullptr;
    QLabel* caption = nullptr;
    QLineEdit* number = nullptr;
    grid::GridView* grid = nullptr;
    QPlainTextEdit* note = nullptr;
    // Points to ticks where there is one and to query otherwise. Number search, note and chosen
    // numbers go through it, so on a ticking page they follow the copy's current row, not the
    // query's.
    db::DataSet* data = nullptr;  // what the grid shows
    db::Query* query = nullptr;
    db::MemTable* ticks = nullptr;  // the ticked copy of the query, on the pages that tick
    bool prefix = false;            // the number box finds the first number that begins with the text
};

// Works in a fixed order: the Page records first, then each query's SQL and its page's widgets,
// then the stack. buildPage needs the record's data pointer, and the stack needs the finished
// widgets.
TFFindSanad::TFFindSanad(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FFindSanad"));
    setWindowTitle(QStringLiteral("جستجوي سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    Notebook1 = ui::Named(new QStackedWidget(this), "Notebook1");
    root->addWidget(Notebook1, 1);

    // Fills in only the data side of a page and appends it to pages_; the widget pointers stay
    // null until buildPage runs. The order of these calls is also the order of the pages in the
    // stack, and the first one is what current() falls back on.
    auto makePage = [this](const char* name, const char* title, db::Query& q, db::MemTable* ticks, bool prefix) {
        auto* p = new Page;
        p->name = QString::fromLatin1(name);
        p->title = QString::fromUtf8(title);
        p->query = &q;
        p->ticks = ticks;
        p->data = ticks ? static_cast<db::DataSet*>(ticks) : &q;
        p->prefix = prefix;
        q.SetConnection(&FDM1->MSConnection1);
        pages_ << p;
        return p;
    };
    Page* kol = makePage("find_kol_sanad", "جستجوي سند", MSKol, &MTKol, false);
    Page* clear = makePage("find_clear_sanad", "انتخاب سندهاي خالي جهت حذف", MSClear, &MTClear, true);
    Page* open = makePage("find_open_sanad", "جستجوي سند غير قطعي", Ms_Find_Open, nullptr, false);
    Page* notBalanced = makePage("find_NotBalanced_sanad", "جستجوي سند غير تراز", MsNotBalanced, nullptr, false);
    Page* open2 = makePage("find_open_sanad2", "جستجوي سند غير قطعي", MSSanad2, nullptr, false);

    // find_kol_sanad: every voucher but the special numbers -1 and -2, the range bound.
    MSKol.SetSQL(QStringLiteral(
        "SELECT false AS Sel, h.A_Num, h.M_Num, h.M_Num::text AS Sanad_Nu, h.User_FDate, abs(h.T_BESTAN - h.T_BEDEH) AS Mandeh, h.Balance, h.Fiexd, "
        "h.T_BESTAN, h.T_BEDEH, h.Locked_User, h.Note FROM dbo.HeadS h "
        "WHERE h.M_Num NOT IN (-1, -2) AND (CAST(:FromDate AS text) IS NULL OR h.User_FDate BETWEEN :FromDate AND :ToDate) "
        "ORDER BY h.M_Num DESC"));
    // A null FromDate switches the date test in the query above off altogether, so one statement
    // serves both the filtered and the unfiltered list; ToDate matters only when FromDate is set.
    find_kol_sanad = buildPage(*kol, kol->name, true);
    G_Kol = kol->grid;
    Ed_Kol = kol->number;
    M_Kol = kol->note;
    G_Kol->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, false, false},
                       {QStringLiteral("User_FDate"), QStringLiteral("تاريخ سند"), 90, true, true},
                       {QStringLiteral("Mandeh"), QStringLiteral("مانده تراز"), 120, true, true},
                       {QStringLiteral("Balance"), QStringLiteral("تراز"), 45, true, true},
                       {QStringLiteral("Fiexd"), QStringLiteral("قطعي"), 45, true, true},
                       {QStringLiteral("T_BESTAN"), QStringLiteral("بستانکار"), 130, true, true, grid::SummaryKind::Sum},
                       {QStringLiteral("T_BEDEH"), QStringLiteral("بدهکار"), 130, true, true, grid::SummaryKind::Sum},
                       {QStringLiteral("Sanad_Nu"), QStringLiteral("شماره سند"), 80, true, true}});
    G_Kol->SetFooterVisible(true);
    {
        auto* bar = new QHBoxLayout;
        Cb_Month = ui::Named(new QComboBox(find_kol_sanad), "Cb_Month");
        // The empty first entry puts each month at the index equal to its number, 1 for the first
        // and 12 for the last, so the index can go straight to ChooseMonth.
        Cb_Month->addItem(QString());
        for (const char* m : {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"})
            Cb_Month->addItem(QString::fromUtf8(m));
        // Masked as dates: the slashes stand, only digits are typed.
        Ed_FromDate = ui::Named(new ui::SolarDateEdit(find_kol_sanad), "Ed_FromDate");
        Ed_ToDate = ui::Named(new ui::SolarDateEdit(find_kol_sanad), "Ed_ToDate");
        for (QLineEdit* e : {Ed_FromDate, Ed_ToDate}) {
            e->setText(kNoFilterDate);
            e->setFixedWidth(90);
        }
        B_Filter = ui::Named(new QPushButton(QStringLiteral("فيلتر"), find_kol_sanad), "B_Filter");
        B_Filter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
        B_NoFilter = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر"), find_kol_sanad), "B_NoFilter");
        B_NoFilter->setToolTip(QStringLiteral("حذف فيلتر = F5"));
        bar->addWidget(new QLabel(QStringLiteral("ماه :"), find_kol_sanad));
        bar->addWidget(Cb_Month);
        bar->addWidget(new QLabel(QStringLiteral("از تاريخ :"), find_kol_sanad));
        bar->addWidget(Ed_FromDate);
        bar->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), find_kol_sanad));
        bar->addWidget(Ed_ToDate);
        bar->addWidget(B_Filter);
        bar->addWidget(B_NoFilter);
        bar->addStretch(1);
        // Index 1 places the bar below the caption, which buildPage added at 0, and above the row
        // with the number box.
        static_cast<QVBoxLayout*>(find_kol_sanad->layout())->insertLayout(1, bar);
        auto* buttons = new QHBoxLayout;
        // The label of this box is the number of ticked rows, kept by countTicked and
        // SetAllKolTicked, so it starts at 0.
        Ch_SelectAll = ui::Named(new QCheckBox(QStringLiteral("0"), find_kol_sanad), "Ch_SelectAll");
        Ch_SelectAll->setVisible(false);
        B_SelectKol = ui::Named(new QPushButton(QStringLiteral("انتخاب  Ctrl+S"), find_kol_sanad), "B_SelectKol");
        buttons->addWidget(Ch_SelectAll);
        buttons->addStretch(1);
        buttons->addWidget(B_SelectKol);
        static_cast<QBoxLayout*>(find_kol_sanad->layout())->addLayout(buttons);
        // activated comes only from the user's own choice, and index 0, the empty entry, leaves
        // the dates as they are.
        connect(Cb_Month, &QComboBox::activated, this, [this](int i) {
            if (i > 0)
                ChooseMonth(i);
        });
        connect(B_Filter, &QPushButton::clicked, this, &TFFindSanad::ApplyFilter);
        connect(B_NoFilter, &QPushButton::clicked, this, &TFFindSanad::RemoveFilter);
        connect(B_SelectKol, &QPushButton::clicked, this, &TFFindSanad::SelectKol);
        // clicked and not toggled: SetAllKolTicked calls setChecked itself, which would come back
        // here through toggled.
        connect(Ch_SelectAll, &QCheckBox::clicked, this, &TFFindSanad::SetAllKolTicked);
        connect(G_Kol, &QAbstractItemView::doubleClicked, this, &TFFindSanad::SelectKol);
        // Ticking a single row in the grid changes the copy, and this keeps the number beside the
        // check box in step.
        connect(&MTKol, &db::DataSet::RowChanged, this, &TFFindSanad::countTicked);
    }

    // find_clear_sanad: the empty vouchers the database would delete (dbo.EmptyVouchers).
    MSClear.SetSQL(QStringLiteral(
        "SELECT false AS Sel, h.A_Num, h.M_Num, h.M_Num::text AS Sanad_Nu, h.User_FDate, abs(h.T_BESTAN - h.T_BEDEH) AS Mandeh, h.Note "
        "FROM dbo.HeadS h JOIN dbo.EmptyVouchers() e ON e.A_Num = h.A_Num ORDER BY h.M_Num"));
    find_clear_sanad = buildPage(*clear, clear->name, true);
    G_Clear = clear->grid;
    Ed_Clear = clear->number;
    M_Clear = clear->note;
    G_Clear->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب براي حذف"), 90, true, false},
                         {QStringLiteral("Mandeh"), QStringLiteral("مانده"), 110, true, true},
                         {QStringLiteral("User_FDate"), QStringLiteral("تاريخ ايجاد"), 100, true, true},
                         {QStringLiteral("Sanad_Nu"), QStringLiteral("شماره سند"), 90, true, true}});
    {
        auto* buttons = new QHBoxLayout;
        B_SelectAllClear = ui::Named(new QPushButton(QStringLiteral("انتخاب همه اسناد جهت حذف"), find_clear_sanad), "B_SelectAllClear");
        B_DeleteClear = ui::Named(new QPushButton(QStringLiteral("حذف انتخابها  F3"), find_clear_sanad), "B_DeleteClear");
        auto* back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), find_clear_sanad), "B_BackClear");
        buttons->addWidget(B_SelectAllClear);
        buttons->addWidget(B_DeleteClear);
        buttons->addStretch(1);
        buttons->addWidget(back);
        static_cast<QBoxLayout*>(find_clear_sanad->layout())->addLayout(buttons);
        connect(B_SelectAllClear, &QPushButton::clicked, this, &TFFindSanad::ToggleAllClear);
        connect(B_DeleteClear, &QPushButton::clicked, this, &TFFindSanad::DeleteTicked);
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
    }

    // find_open_sanad and find_open_sanad2: the open vouchers of either set; the special
    // ones of the first set only for a user who may choose them.
    Ms_Find_Open.SetSQL(QStringLiteral(
        "SELECT h.A_Num, h.M_Num, h.M_Num::text AS Sanad_Nu, h.User_FDate, h.Balance, h.T_BEDEH, h.T_BESTAN, h.AccuntManName, h.Note FROM dbo.HeadS h "
        "WHERE coalesce(h.Fiexd, true) = false AND (CAST(:WithSpecial AS boolean) OR h.M_Num NOT IN (SELECT sv.M_Num FROM dbo.Special_Voucher sv "
        "WHERE sv.M_Num IS NOT NULL)) ORDER BY h.M_Num DESC"));
    // The second set stores a date that has to be converted, so it is aliased to User_FDate and
    // the same grid columns fit both sets. This query takes no WithSpecial parameter, which is why
    // openPage binds that one for Ms_Find_Open alone.
    MSSanad2.SetSQL(QStringLiteral(
        "SELECT h.A_Num, h.M_Num, h.M_Num::text AS Sanad_Nu, dbo.PDate(h.User_Date) AS User_FDate, h.Balance, h.T_BEDEH, h.T_BESTAN, h.AccuntManName, h.Note "
        "FROM dbo.HeadS2 h WHERE coalesce(h.Fiexd, true) = false ORDER BY h.M_Num DESC"));
    MsNotBalanced.SetSQL(QStringLiteral(
        "SELECT h.A_Num, h.M_Num, h.M_Num::text AS Sanad_Nu, dbo.PDate(h.User_Date) AS User_FDate, h.T_BEDEH, h.T_BESTAN, h.AccuntManName, h.Note "
        "FROM dbo.HeadS h WHERE coalesce(h.Balance, false) = false ORDER BY h.M_Num DESC"));
    // Balance has to stay first: the page of unbalanced vouchers reuses this list from the second
    // column on.
    const QList<grid::GridColumn> openColumns{
        {QStringLiteral("Balance"), QStringLiteral("تراز"), 45, true, true},
        {QStringLiteral("User_FDate"), QStringLiteral("تاريخ سند"), 90, true, true},
        {QStringLiteral("T_BEDEH"), QStringLiteral("بدهکار"), 130, true, true, grid::SummaryKind::Sum},
        {QStringLiteral("T_BESTAN"), QStringLiteral("بستانکار"), 130, true, true, grid::SummaryKind::Sum},
        {QStringLiteral("AccuntManName"), QStringLiteral("نام حسابدار"), 130, true, true},
        {QStringLiteral("Sanad_Nu"), QStringLiteral("شماره سند"), 80, true, true}};
    find_open_sanad = buildPage(*open, open->name, false);
    find_open_sanad2 = buildPage(*open2, open2->name, false);
    find_NotBalanced_sanad = buildPage(*notBalanced, notBalanced->name, false);
    G_Open = open->grid;
    G_Open2 = open2->grid;
    G_NotBalanced = notBalanced->grid;
    Ed_Open = open->number;
    Ed_Open2 = open2->number;
    Ed_NotBalanced = notBalanced->number;
    M_Open = open->note;
    M_Open2 = open2->note;
    M_NotBalanced = notBalanced->note;
    G_Open->SetColumns(openColumns);
    G_Open2->SetColumns(openColumns);
    // Drops Balance, which MsNotBalanced does not select; its WHERE already limits the rows to
    // those where it is false or null.
    G_NotBalanced->SetColumns(openColumns.mid(1));
    L_Open = open->caption;
    open2->caption->setText(QString());
    Label9 = ui::Named(notBalanced->caption, "Label9");
    for (grid::GridView* g : {G_Open, G_Open2, G_NotBalanced})
        g->SetFooterVisible(true);
    B_SelectOpen = ui::Named(new QPushButton(QStringLiteral("انتخاب  Ctrl+S"), find_open_sanad), "B_SelectOpen");
    B_SelectOpen2 = ui::Named(new QPushButton(QStringLiteral("انتخاب  Ctrl+S"), find_open_sanad2), "B_SelectOpen2");
    // The page and its button are paired so that both open pages get the same button row and the
    // same slot; SelectOpen works out from current() which of them is meant.
    for (auto [page, button] : {std::pair{find_open_sanad, B_SelectOpen}, std::pair{find_open_sanad2, B_SelectOpen2}}) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(button);
        static_cast<QBoxLayout*>(page->layout())->addLayout(buttons);
        connect(button, &QPushButton::clicked, this, &TFFindSanad::SelectOpen);
    }
    connect(G_Open, &QAbstractItemView::doubleClicked, this, &TFFindSanad::SelectOpen);
    connect(G_Open2, &QAbstractItemView::doubleClicked, this, &TFFindSanad::SelectOpen);
    {
        auto* buttons = new QHBoxLayout;
        auto* back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), find_NotBalanced_sanad), "B_BackNotBalanced");
        buttons->addStretch(1);
        buttons->addWidget(back);
        static_cast<QBoxLayout*>(find_NotBalanced_sanad->layout())->addLayout(buttons);
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
    }
    // The widgets were created without a parent; the stack takes them over here.
    for (Page* p : pages_)
        Notebook1->addWidget(p->widget);

    // The shortcuts belong to the whole dialog, so each one asks for the page name before acting.
    // Ctrl+S does nothing on the deletion page or the page of unbalanced vouchers, and F3 deletes
    // only on the deletion page.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] {
        const QString n = PageName();
        if (n == u"find_kol_sanad")
            SelectKol();
        else if (n.startsWith(u"find_open_sanad"))
            SelectOpen();
    });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (PageName() == u"find_clear_sanad")
            DeleteTicked();
    });
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, [this] {
        if (PageName() == u"find_kol_sanad")
            ApplyFilter();
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] {
        if (PageName() == u"find_kol_sanad")
            RemoveFilter();
    });
    // The default page for callers that never call SelectPage.
    Notebook1->setCurrentWidget(find_kol_sanad);
    resize(900, 560);
}

// Creates the widgets that all pages have in common and stores them in the record. Callers add
// their own rows to the returned widget's layout afterwards. p.data must already be set, since the
// grid and the note are connected to it here.
QWidget* TFFindSanad::buildPage(Page& p, const QString& name, bool ticks)
{
    p.widget = new QWidget;
    p.widget->setObjectName(name);
    auto* l = new QVBoxLayout(p.widget);
    l->setContentsMargins(0, 0, 0, 0);
    p.caption = new QLabel(p.widget);
    p.caption->setAlignment(Qt::AlignCenter);
    QFont bold = p.caption->font();
    bold.setBold(true);
    p.caption->setFont(bold);
    // Hidden so that a page without a heading has no empty line on top; SetHeading shows it when
    // there is text.
    p.caption->setVisible(false);
    l->addWidget(p.caption);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("شماره سند :"), p.widget));
    p.number = new ui::DigitEdit(p.widget, 10);
    p.number->setObjectName(QStringLiteral("Ed_") + name);
    p.number->setFixedWidth(110);
    row->addWidget(p.number);
    row->addStretch(1);
    l->addLayout(row);
    p.grid = new grid::GridView(p.widget);
    p.grid->setObjectName(QStringLiteral("G_") + name);
    p.grid->SetDataSet(p.data);
    p.grid->SetFilterRowVisible(true);
    // Only a page with a memory copy is editable, as a tick has to be written into the row; the
    // others show their query directly.
    if (ticks)
        p.grid->SetEditable(true);
    l->addWidget(p.grid, 1);
    p.note = new QPlainTextEdit(p.widget);
    p.note->setObjectName(QStringLiteral("M_") + name);
    p.note->setReadOnly(true);
    p.note->setFixedHeight(54);
    l->addWidget(p.note);
    // textEdited reports typing only, so text set by code does not move the current row.
    connect(p.number, &QLineEdit::textEdited, this, &TFFindSanad::searchNumber);
    p.number->installEventFilter(this);
    p.grid->installEventFilter(this);
    db::DataSet* data = p.data;
    QPlainTextEdit* note = p.note;
    auto showNote = [data, note] {
        note->setPlainText(data->Active() && !data->IsEmpty() ? data->FieldByName(u"Note").AsString() : QString());
    };
    // Both signals are needed: one follows the move to another row, the other a reload, after
    // which an empty list must also empty the note.
    connect(data, &db::DataSet::CurrentChanged, this, showNote);
    connect(data, &db::DataSet::Reset, this, showNote);
    return p.widget;
}

// Compares the stack's current widget with each record. The fallback to the first page keeps the
// result non-null while the stack has no matching widget.
TFFindSanad::Page* TFFindSanad::current() const
{
    for (Page* p : pages_)
        if (p->widget == Notebook1->currentWidget())
            return p;
    return pages_.first();
}

// Trims the name and ignores case, so " Find_Open_Sanad " finds find_open_sanad. An unknown name
// returns false and leaves the page as it was. It only switches the page and reads nothing, so it
// belongs before the dialog is shown.
bool TFFindSanad::SelectPage(const QString& name)
{
    for (Page* p : pages_)
        if (p->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            Notebook1->setCurrentWidget(p->widget);
            return true;
        }
    return false;
}

QString TFFindSanad::PageName() const { return current()->name; }

// Acts on the page that is current at the time of the call, so SelectPage has to come first; an
// empty text hides the line again.
void TFFindSanad::SetHeading(const QString& text)
{
    current()->caption->setText(text);
    current()->caption->setVisible(!text.isEmpty());
}

// Concerns find_kol_sanad only, whichever page is current. The flag decides in SelectKol whether
// ticks are collected.
void TFFindSanad::ShowSelection(bool on)
{
    selection_ = on;
    G_Kol->SetColumnVisible(QStringLiteral("Sel"), on);
    Ch_SelectAll->setVisible(on);
}

// Gives 0 when the list is not open or has no rows, so a caller has to treat 0 as no voucher. It
// reads the current row even where rows are ticked.
int TFFindSanad::ChosenM_Num() const
{
    const db::DataSet* d = current()->data;
    return d->Active() && !d->IsEmpty() ? d->FieldByName(u"M_Num").AsInteger() : 0;
}

int TFFindSanad::ChosenA_Num() const
{
    const db::DataSet* d = current()->data;
    return d->Active() && !d->IsEmpty() ? d->FieldByName(u"A_Num").AsInteger() : 0;
}

// Each showing reads the page again, so a dialog that is kept does not offer rows from its last
// use.
void TFFindSanad::showEvent(QShowEvent* e)
{
    TQxDialog::showEvent(e);
    openPage();
}

void TFFindSanad::openPage()
{
    Page* p = current();
    setWindowTitle(p->title);
    // Set here as well so that the page has its heading however it was opened; it replaces a
    // heading the caller gave for this page.
    if (p->name == u"find_NotBalanced_sanad")
        SetHeading(QStringLiteral("ليست اسناد غير تراز"));
    // Ticks collected in an earlier showing must not remain as the result if this one is
    // cancelled.
    if (p->name == u"find_kol_sanad")
        find_kol_sanad_Selected.clear();
    if (p->name == u"find_kol_sanad")
        reloadKol();
    else if (p->name == u"find_clear_sanad")
        reloadClear();
    else
        TryDatabase(objectName(), {}, [this, p] {
            p->query->Close();
            // Special vouchers are listed only when the user has the right and the caller has not
            // excluded them: with the right and WithoutSpecial set, the value is false and they
            // stay out.
            if (p->query == &Ms_Find_Open)
                BindParams(Ms_Find_Open, {{"WithSpecial", bool(UserAccess.FGM_ViewSpecialSanad) && !WithoutSpecial}});
            p->query->Open();
        });
    p->number->setFocus();
}

// Binds the stored range, not the text in the boxes, so dates typed but not yet applied have no
// effect. Sel comes from the query as false, so ticks made before a reload are gone, and the count
// is taken again after it.
void TFFindSanad::reloadKol()
{
    TryDatabase(objectName(), {}, [this] {
        MSKol.Close();
        BindParams(MSKol, {{"FromDate", kolFrom_.isEmpty() ? QVariant() : QVariant(kolFrom_)},
                           {"ToDate", kolTo_.isEmpty() ? QVariant() : QVariant(kolTo_)}});
        MSKol.Open();
        MTKol.CopyFrom(MSKol);
    });
    countTicked();
}

void TFFindSanad::reloadClear()
{
    TryDatabase(objectName(), {}, [this] {
        MSClear.Close();
        MSClear.Open();
        MTClear.CopyFrom(MSClear);
    });
    // ToggleAllClear reads its direction from this caption. The reloaded rows are unticked, so the
    // button must offer ticking again.
    B_SelectAllClear->setText(QStringLiteral("انتخاب همه اسناد جهت حذف"));
}

// Only fills the two boxes with the month's first and last day in the current solar year; the list
// changes when ApplyFilter is run.
void TFFindSanad::ChooseMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    quint16 y = 0, m = 0, d = 0;
    DecodeFarsiDate(sys::Clock::Today(), y, m, d);
    // The first six months have 31 days, the next five 30, and the twelfth 29, or 30 in a leap
    // year. Month 7 of 1402 thus gives 1402/07/01 to 1402/07/30.
    const int last = month <= 6 ? 31 : month <= 11 ? 30 : (solarcal::IsSolarLeap(y) ? 30 : 29);
    // Month and day are padded to two digits so that the texts have the form yyyy/mm/dd and sort
    // in calendar order; the last day needs no padding, being 29 or more.
    Ed_FromDate->setText(QStringLiteral("%1/%2/01").arg(y, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
    Ed_ToDate->setText(QStringLiteral("%1/%2/%3").arg(y, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(last));
}

void TFFindSanad::ApplyFilter()
{
    const QString from = Ed_FromDate->text().trimmed(), to = Ed_ToDate->text().trimmed();
    // Both dates must be valid, otherwise the range is dropped as a whole: a good start with an
    // untouched end box lists everything. A start later than the end passes this test and gives an
    // empty list, because BETWEEN then matches nothing.
    if (IsValidFarsiDate(from) && IsValidFarsiDate(to)) {
        kolFrom_ = from;
        kolTo_ = to;
    } else {
        kolFrom_.clear();
        kolTo_.clear();
    }
    reloadKol();
}

// The boxes keep their text, so pressing the filter button afterwards applies the same range
// again.
void TFFindSanad::RemoveFilter()
{
    kolFrom_.clear();
    kolTo_.clear();
    reloadKol();
}

// Reads the rows by index and does not move the current row, which matters because it runs from
// RowChanged in the middle of the user's editing. A closed table counts as 0.
void TFFindSanad::countTicked()
{
    int n = 0;
    if (MTKol.Active()) {
        const int sel = MTKol.FieldByName(u"Sel").Index();
        for (int i = 0; i < MTKol.AllRowCount(); ++i)
            if (MTKol.AllRow(i).value(sel).toBool())
                ++n;
    }
    Ch_SelectAll->setText(QString::number(n));
}

void TFFindSanad::SetAllKolTicked(bool on)
{
    if (!MTKol.Active())
        return;
    // Each Post would otherwise run countTicked over the whole table, a million row reads for a
    // thousand vouchers. With the signal blocked, the label has to be set by hand at the end.
    const QSignalBlocker b(&MTKol);
    // The loop moves through the table, so the user's place is remembered and restored while the
    // controls are still off.
    const int at = MTKol.RecNo();
    MTKol.DisableControls();
    for (MTKol.First(); !MTKol.Eof(); MTKol.Next()) {
        MTKol.Edit();
        MTKol.FieldByName(u"Sel").SetAsBoolean(on);
        MTKol.Post();
    }
    MTKol.SetRecNo(at);
    MTKol.EnableControls();
    Ch_SelectAll->setChecked(on);
    Ch_SelectAll->setText(on ? QString::number(MTKol.RecordCount()) : QStringLiteral("0"));
}

// Collects the ticked rows as number pairs, each ended by #: vouchers 120 and 121 with A_Num 45
// and 46 give "120,45#121,46#". Without selection mode, or with nothing ticked, the text stays
// empty and the dialog is still accepted, so the caller then goes by the current row.
void TFFindSanad::SelectKol()
{
    G_Kol->setFocus();  // an open cell editor gives its value back
    find_kol_sanad_Selected.clear();
    if (selection_ && MTKol.Active()) {
        // A tick still being edited has to be settled before the loop leaves its row.
        MTKol.CheckBrowseMode();
        const int at = MTKol.RecNo();
        MTKol.DisableControls();
        for (MTKol.First(); !MTKol.Eof(); MTKol.Next())
            if (MTKol.FieldByName(u"Sel").AsBoolean())
                find_kol_sanad_Selected += MTKol.FieldByName(u"M_Num").AsString() + u',' + MTKol.FieldByName(u"A_Num").AsString() + u'#';
        MTKol.SetRecNo(at);
        MTKol.EnableControls();
    }
    accept();
}

void TFFindSanad::ToggleAllClear()
{
    if (!MTClear.Active())
        return;
    // The caption is the only record of the state: beginning with this word it means tick all, and
    // the opposite caption begins with another word. Changing either text means keeping that
    // difference; the trailing space set below does not matter to the test.
    const bool on = B_SelectAllClear->text().startsWith(QStringLiteral("انتخاب"));
    const int at = MTClear.RecNo();
    MTClear.DisableControls();
    for (MTClear.First(); !MTClear.Eof(); MTClear.Next()) {
        MTClear.Edit();
        MTClear.FieldByName(u"Sel").SetAsBoolean(on);
        MTClear.Post();
    }
    MTClear.SetRecNo(at);
    MTClear.EnableControls();
    B_SelectAllClear->setText(on ? QStringLiteral("عدم انتخاب همه اسناد جهت حذف ") : QStringLiteral("انتخاب همه اسناد جهت حذف "));
}

// Asks, gathers the numbers of the ticked rows, has the server delete them and reports how many
// went. The page stays open afterwards with a fresh list.
void TFFindSanad::DeleteTicked()
{
    G_Clear->setFocus();
    if (!MTClear.Active() || MTClear.IsEmpty()) {
        ShowMsg(QStringLiteral("سندي براي حذف وجود ندارد!!"));
        return;
    }
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف سند هاي انتخابي هستيد ؟")))
        return;
    MTClear.CheckBrowseMode();
    QStringList numbers;
    MTClear.DisableControls();
    for (MTClear.First(); !MTClear.Eof(); MTClear.Next())
        if (MTClear.FieldByName(u"Sel").AsBoolean())
            numbers << MTClear.FieldByName(u"M_Num").AsString();
    MTClear.First();
    MTClear.EnableControls();
    // With nothing ticked there is nothing to send, and the method ends after the question without
    // a message.
    if (numbers.isEmpty())
        return;
    // The numbers travel as one text, for example "12,15,18", to the procedure's single argument.
    const TOpResult r = RunOperation(kDelEmptySanad, {{QStringLiteral("Numbers"), numbers.join(u',')}}, objectName());
    // Done before the result is looked at, so the list shows what the database now holds after a
    // failure too.
    reloadClear();
    if (!r.Ok())
        return;
    // On success the code is the number of vouchers deleted, and it may be 0. With 5 ticked and 3
    // deleted the second message says 3 of 5.
    if (r.code == numbers.size())
        ShowMsg(QStringLiteral("همگي اسناد انتخاب شده به درستي حذف شدند"));
    else
        ShowMsg(QStringLiteral("%1 سند از %2 سند انتخاب شده حذف شد؛ بقيه در اين فاصله تغيير کرده اند و حذف نشدند")
                    .arg(r.code)
                    .arg(numbers.size()));
}

// Serves both open pages. Unlike SelectKol it refuses an empty list, so an accepted dialog has a
// current row here.
void TFFindSanad::SelectOpen()
{
    db::DataSet* d = current()->data;
    if (!d->Active() || d->IsEmpty()) {
        ShowMsg(QStringLiteral("هيچ سند غير قطعي در سيستم وجود ندارد"));
        return;
    }
    accept();
}

void TFFindSanad::searchNumber(const QString& text)
{
    Page* p = current();
    const QString t = text.trimmed();
    if (t.isEmpty() || !p->data->Active())
        return;
    // Without the prefix flag only a whole number matches: on the way to 120 the text 12 goes to
    // voucher 12 if there is one, and 120 is found when the last digit is typed.
    if (!p->prefix) {
        p->data->Locate(u"M_Num", t.toLongLong());
        return;
    }
    // The first number, in the list's order, that begins with the text.
    for (int i = 0; i < p->data->ViewRowCount(); ++i)
        if (p->data->ViewValue(i, p->data->FieldByName(u"M_Num").Index()).toString().startsWith(t)) {
            // The deletion page lists numbers upwards at first, so among 7, 45, 120 and 125 the
            // text 1 goes to 120. With no match the current row stays.
            p->data->MoveToViewRow(i);
            return;
        }
}

// Leads the keyboard from the number box to the list or the select button. Handled keys return
// true, because an Enter passed on to a QDialog can press its default button.
bool TFFindSanad::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    Page* p = current();
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == p->number) {
        if (enter) {
            // The number search has already moved the current row, so on this page Enter skips the
            // grid; a further Enter on the button takes the voucher.
            if (p->name == u"find_kol_sanad")
                B_SelectKol->setFocus();
            else
                p->grid->setFocus();
            return true;
        }
        // On the remaining pages the Down key is left to the normal handling.
        if (k->key() == Qt::Key_Down && (p->name == u"find_kol_sanad" || p->name == u"find_NotBalanced_sanad")) {
            p->grid->setFocus();
            return true;
        }
    } else if (o == p->grid && enter) {
        if (p->name == u"find_kol_sanad") {
            B_SelectKol->setFocus();
            return true;
        }
        if (p->name == u"find_open_sanad") {
            B_SelectOpen->setFocus();
            return true;
        }
        // Here Enter in the list takes the voucher at once, while on find_open_sanad it first goes
        // to the button. On the deletion page and the page of unbalanced vouchers Enter in the
        // list is passed on.
        if (p->name == u"find_open_sanad2") {
            SelectOpen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Runs the dialog once and copies the result out before the dialog is destroyed. Nothing is
// returned both on cancel and for an unknown page name, in which case the dialog is not shown at
// all.
std::optional<TSanadChoice> FindSanad(QWidget* owner, const TFindSanadOpen& open)
{
    TFFindSanad f(owner);
    f.WithoutSpecial = open.withoutSpecial;
    if (!f.SelectPage(open.page))
        return std::nullopt;
    // Comes after SelectPage, since the heading goes to the page that is current.
    if (!open.heading.isEmpty())
        f.SetHeading(open.heading);
    f.ShowSelection(open.multiSelect);
    if (open.under)
        ui::PlaceUnder(f, *open.under);
    else
        ui::CentreOnMainWindow(f);
    if (ui::ExecModal(f) != QDialog::Accepted)
        return std::nullopt;
    // An accepted find_kol_sanad with an empty list gives 0 for both numbers, so a value being
    // present does not prove that a voucher was chosen.
    return TSanadChoice{f.ChosenM_Num(), f.ChosenA_Num(), f.find_kol_sanad_Selected};
}

void RegisterVoucherFinder()
{
    // Makes the dialog known under its class name, with two named variants that only preselect a
    // page before it is shown.
    RegisterScreen<TFFindSanad>(QStringLiteral("TFFindSanad"),
                                {{"DelEmptySanad", [](TFFindSanad& f) { f.SelectPage(QStringLiteral("find_clear_sanad")); }},
                                 {"NOtBalancSanad", [](TFFindSanad& f) {
                                      f.SelectPage(QStringLiteral("find_NotBalanced_sanad"));
                                      f.SetHeading(QStringLiteral("ليست اسناد غير تراز"));
                                  }}});
    // Lets other forms ask for an open voucher through a function pointer-like slot instead of
    // this dialog's type. Kind 2 opens the second set and any other value the first.
    ShareFormPeers().FindOpenSanad = [](QWidget* owner, int sanadKind) {
        const auto v = FindSanad(owner, {.page = sanadKind == 2 ? QStringLiteral("find_open_sanad2") : QStringLiteral("find_open_sanad"),
                                         .heading = kPickerHeading});
        // Cancel and a voucher number of 0 both become an empty text, so the asking form has one
        // case to test.
        return v && v->M_Num != 0 ? QString::number(v->M_Num) : QString();
    };
}
