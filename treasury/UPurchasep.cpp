/*
 * Averages the due dates of a list of amounts into one date, on a cheques page and a goods page of
 * one dialog. Both pages work on the same in-memory table, TPurchasep, and differ in their base
 * date box and result labels, which follow the page in front. Rows come from a caller through
 * TakeCall or from the entry boxes. After a change Purchasep() renumbers them, hands them to
 * DueDateAverage and fills the labels, and printing reads those labels back. The page therefore
 * has to be set before anything is computed, and computing_ keeps a base date change from starting
 * a second run.
 */
#include "treasury/UPurchasep.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UDueAverage.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Serves as the date of an empty result and as the cleared state of the entry date. NoDateGiven
// counts it as blank, so a box reset to it is reported as missing and not as a bad date.
const QString kNoDate = QStringLiteral("1400/00/00");

// "0000/00/00", "1400/00/00" and a box left blank say that no date is given.
bool NoDateGiven(const ui::SolarDateEdit* e)
{
    const QString t = e->text().trimmed();
    return e->IsEmpty() || t == QStringLiteral("0000/00/00") || t == kNoDate;
}

// All eight digits typed (a date being typed is not checked before its last digit).
bool WholeDate(const ui::SolarDateEdit* e)
{
    // Slashes and blanks are dropped before counting: "1403/05/1" leaves 7 characters and waits,
    // "1403/05/12" leaves 8 and passes. Only the length counts here; whether such a date exists is
    // checked later by CheckDateBox.
    QString t = e->text();
    t.remove(u'/').remove(u' ');
    return t.size() == 8;
}

// Rounds to a whole number before grouping, halves away from zero, so 1234.5 is shown as 1235.
// This affects the display only; the table keeps the amount as it was given.
QString Amount(Currency c) { return ui::GroupDigits(QString::number(qint64(std::llround(c.ToDouble())))); }

// The dialog runs right to left, so the box is turned back to left to right to keep the year
// first. The mask holds the slashes in place while digits are typed.
ui::SolarDateEdit* DateBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new ui::SolarDateEdit(parent, ui::SolarDateEdit::Entry::MonthAndDay), name);
    e->setInputMask(QStringLiteral("9999/99/99"));
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

QLabel* Result(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The rule as shown to the user on both pages. For example 1,000 due 10 days after the base date
// and 3,000 due after 30 days give (10,000 + 90,000) / 4,000 = 25 days, so the base date moves
// forward by 25 days.
const QString kMethod = QStringLiteral(
    "هر آيتم به نسبت مبلغش در فاصله روزهاي سررسيدش از تاريخ مبدا ضرب مي شود؛ جمع اين حاصلها بر جمع مبالغ "
    "تقسيم مي گردد و تاريخ مبدا به اندازه حاصل (روز) جلو برده مي شود.");

} // namespace

TFPurchasep::TFPurchasep(QWidget* owner, const TPurchasepOpen& open) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FPurchasep"));
    setWindowTitle(QStringLiteral("راس گيري"));
    setLayoutDirection(Qt::RightToLeft);
    // The table gets its fields before the two grids below are attached to it.
    createRepRas();

    auto* v = new QVBoxLayout(this);
    PageControl = ui::Named(new QTabWidget(this), "PageControl");
    // With the tabs hidden the page is chosen in code through SetPage. The tab widget's current
    // page is also the only record of which page is active; Page() reads it from there.
    PageControl->tabBar()->hide();
    v->addWidget(PageControl);

    // One page: its grid, its base date, its result sentence and its commands.
    auto build = [this](QWidget* page, bool goods, grid::GridView*& g, ui::SolarDateEdit*& base, QLabel*& count,
                        QLabel*& amount, QLabel*& days, QLabel*& date) {
        // Fills the page's member pointers through the reference parameters, so it has to run
        // before the code below uses them. It returns the side column, whose items are then 0 base
        // date, 1 note, 2 method and 3 results; callers insert by these positions.
        auto* h = new QHBoxLayout(page);
        g = ui::Named(new grid::GridView(page), goods ? "GridKala" : "GridCheqe");
        QList<grid::GridColumn> cols{{QStringLiteral("Radif"), QStringLiteral("رج"), 40},
                                     {QStringLiteral("Date_CH"), QStringLiteral("تاريخ "), 90},
                                     {QStringLiteral("Price_CH"), QStringLiteral("مبلغ "), 120}};
        if (goods)
            cols.append({QStringLiteral("Name"), QStringLiteral("نام کالا"), 180});
        g->SetColumns(cols);
        // Both grids show the one table, so its rows and its current row are common to the two
        // pages.
        g->SetDataSet(&TPurchasep);
        // Every column in view, also beside the vertical scroll bar a filled list brings.
        const int rowHeader = g->verticalHeader()->isVisibleTo(g) ? g->verticalHeader()->sizeHint().width() : 0;
        // The width has a floor of 460 or 280 and grows with the header. The row header is tested
        // with isVisibleTo because isVisible would still be false before the dialog is shown.
        g->setMinimumWidth(std::max(goods ? 460 : 280, g->horizontalHeader()->length() + rowHeader
                                                           + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth()));
        h->addWidget(g);
        auto* side = new QVBoxLayout;
        auto* bl = new QHBoxLayout;
        bl->addWidget(new QLabel(QStringLiteral("تاريخ مبدا راس گيري:"), page));
        base = DateBox(page, goods ? "M_Kala_Ras" : "M_M_RAS");
        bl->addWidget(base);
        bl->addStretch(1);
        side->addLayout(bl);
        auto* note = new QLabel(QStringLiteral("لازم به ذکر است که تاريخ مبدا راس گيري را مي توان تغيير داد."), page);
        side->addWidget(note);
        auto* method = new QLabel(kMethod, page);
        method->setWordWrap(true);
        side->addWidget(method);
        count = Result(page, goods ? "K_Tedad" : "L_TEDAD");
        amount = Result(page, goods ? "K_Mablagh" : "L_MABLAGH");
        days = Result(page, goods ? "K_T_Roz" : "L_T_ROZ");
        date = Result(page, goods ? "K_Date_Ras" : "M_DATE_RAS");
        date->setLayoutDirection(Qt::LeftToRight);
        auto* r = new QGridLayout;
        r->addWidget(count, 0, 0);
        r->addWidget(new QLabel(QStringLiteral("فقره آيتم مندرج در سمت راست معادل است با"), page), 0, 1, 1, 3);
        r->addWidget(new QLabel(QStringLiteral("يک فقره آيتم:"), page), 1, 0);
        r->addWidget(days, 1, 1);
        r->addWidget(new QLabel(QStringLiteral("روزه و به مبلغ:"), page), 1, 2);
        r->addWidget(amount, 1, 3);
        r->addWidget(new QLabel(QStringLiteral("به تاريخ:"), page), 2, 0);
        r->addWidget(date, 2, 1);
        auto* tail = new QLabel(QStringLiteral("يعني مي توان کليه آيتم هاي مندرج در ستون مقابل را با اين آيتم عوض کرد."), page);
        tail->setWordWrap(true);
        r->addWidget(tail, 3, 0, 1, 4);
        side->addLayout(r);
        h->addLayout(side, 1);
        return side;
    };

    Tb_Cheqe = ui::Named(new QWidget(PageControl), "Tb_Cheqe");
    QVBoxLayout* cs = build(Tb_Cheqe, false, GridCheqe, M_M_RAS, L_TEDAD, L_MABLAGH, L_T_ROZ, M_DATE_RAS);
    auto* entry = new QGridLayout;
    M_DATE = DateBox(Tb_Cheqe, "M_DATE");
    T_MABLAGH = ui::Named(new ui::CurrencyEdit(Tb_Cheqe), "T_MABLAGH");
    T_MABLAGH->SetDecimals(0);
    T_MABLAGH->SetThousandKey(true);
    T_MABLAGH->setLayoutDirection(Qt::LeftToRight);
    T_MABLAGH->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    entry->addWidget(new QLabel(QStringLiteral("تاريخ :"), Tb_Cheqe), 0, 0);
    entry->addWidget(M_DATE, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("مبلغ :"), Tb_Cheqe), 0, 2);
    entry->addWidget(T_MABLAGH, 0, 3);
    // Position 3 is where the results stand, so the entry boxes push them down to 4. The button
    // row inserted next at 4 pushes them to 5, which gives the order method, entry, buttons,
    // results.
    cs->insertLayout(3, entry);
    auto* cb = new QHBoxLayout;
    B_New = ui::Named(new QPushButton(QStringLiteral("آيتم جديد"), Tb_Cheqe), "B_New");
    B_Delete = ui::Named(new QPushButton(QStringLiteral("حذف آيتم"), Tb_Cheqe), "B_Delete");
    B_Modify = ui::Named(new QPushButton(QStringLiteral("اصلاح آيتم"), Tb_Cheqe), "B_Modify");
    B_Ras = ui::Named(new QPushButton(QStringLiteral("راس گيري"), Tb_Cheqe), "B_Ras");
    for (QPushButton* b : {B_New, B_Delete, B_Modify, B_Ras})
        cb->addWidget(b);
    cs->insertLayout(4, cb);
    cs->addStretch(1);
    auto* cf = new QHBoxLayout;
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ راس گيري"), Tb_Cheqe), "B_Print");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), Tb_Cheqe), "B_Back");
    cf->addStretch(1);
    cf->addWidget(B_Print);
    cf->addWidget(B_Back);
    cs->addLayout(cf);

    Tb_Kala = ui::Named(new QWidget(PageControl), "Tb_Kala");
    QVBoxLayout* ks = build(Tb_Kala, true, GridKala, M_Kala_Ras, K_Tedad, K_Mablagh, K_T_Roz, K_Date_Ras);
    auto* kb = new QHBoxLayout;
    B_KDelete = ui::Named(new QPushButton(QStringLiteral("حذف آيتم"), Tb_Kala), "B_KDelete");
    B_KRas = ui::Named(new QPushButton(QStringLiteral("راس گيري"), Tb_Kala), "B_KRas");
    kb->addWidget(B_KDelete);
    kb->addWidget(B_KRas);
    kb->addStretch(1);
    ks->insertLayout(3, kb);
    auto* tot = new QGridLayout;
    Cx_Naghd = ui::Named(new QLineEdit(Tb_Kala), "Cx_Naghd");
    Cx_Oder = ui::Named(new QLineEdit(Tb_Kala), "Cx_Oder");
    for (QLineEdit* e : {Cx_Naghd, Cx_Oder}) {
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        e->setText(QStringLiteral("0"));
    }
    tot->addWidget(new QLabel(QStringLiteral("مجموع کالاهای نقدی :"), Tb_Kala), 0, 0);
    tot->addWidget(Cx_Naghd, 0, 1);
    tot->addWidget(new QLabel(QStringLiteral("مجموع کالاهای غیر نقدی :"), Tb_Kala), 1, 0);
    tot->addWidget(Cx_Oder, 1, 1);
    ks->addLayout(tot);
    ks->addStretch(1);
    auto* kf = new QHBoxLayout;
    B_KPrint = ui::Named(new QPushButton(QStringLiteral("چاپ راس گيري"), Tb_Kala), "B_KPrint");
    B_KBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), Tb_Kala), "B_KBack");
    kf->addStretch(1);
    kf->addWidget(B_KPrint);
    kf->addWidget(B_KBack);
    ks->addLayout(kf);

    PageControl->addTab(Tb_Cheqe, QStringLiteral("چک"));
    PageControl->addTab(Tb_Kala, QStringLiteral("کالا"));

    // Push buttons in a QDialog are auto-default, and Enter would click one of them. Here Enter
    // has to walk through the boxes instead, as eventFilter and keyPressEvent arrange.
    for (QPushButton* b : {B_New, B_Delete, B_Modify, B_Ras, B_Print, B_Back, B_KDelete, B_KRas, B_KPrint, B_KBack})
        b->setAutoDefault(false);
    connect(B_New, &QPushButton::clicked, this, &TFPurchasep::NewItem);
    connect(B_Modify, &QPushButton::clicked, this, &TFPurchasep::ModifyItem);
    connect(B_Delete, &QPushButton::clicked, this, &TFPurchasep::DeleteItem);
    connect(B_KDelete, &QPushButton::clicked, this, &TFPurchasep::DeleteItem);
    connect(B_Ras, &QPushButton::clicked, this, &TFPurchasep::Compute);
    connect(B_KRas, &QPushButton::clicked, this, &TFPurchasep::Compute);
    connect(B_Print, &QPushButton::clicked, this, &TFPurchasep::PrintAveraging);
    connect(B_KPrint, &QPushButton::clicked, this, &TFPurchasep::PrintAveraging);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_KBack, &QPushButton::clicked, this, &QDialog::reject);
    // Only the cheques grid loads a row back into entry boxes; the goods page has none.
    connect(GridCheqe, &QAbstractItemView::doubleClicked, this, [this] { pickRow(); });
    // A base date recomputes as soon as it is a whole date again.
    for (ui::SolarDateEdit* base : {M_M_RAS, M_Kala_Ras})
        connect(base, &QLineEdit::textChanged, this, [this, base] {
            // Three conditions: no computation is under way, the box belongs to the page in front,
            // since Purchasep() would otherwise use the other page's box, and all digits are
            // there. Without the last one each keystroke would bring up a date message.
            if (!computing_ && base == baseDate() && WholeDate(base))
                Compute();
        });
    // Only these four boxes pass their keys through eventFilter, which gives Enter its meaning in
    // them.
    for (QWidget* w : {static_cast<QWidget*>(M_M_RAS), static_cast<QWidget*>(M_DATE), static_cast<QWidget*>(T_MABLAGH),
                       static_cast<QWidget*>(M_Kala_Ras)})
        w->installEventFilter(this);

    const QString today = DateToFarsiStr(sys::Clock::Today());
    // Setting the two dates changes their text, which would start Compute through the connection
    // above. The flag holds that back until both are set.
    computing_ = true;
    M_M_RAS->SetDate(today);
    M_Kala_Ras->SetDate(today);
    computing_ = false;
    // Purchasep() fills only the labels of the current page, so each page is brought forward once
    // to get its empty result. The page asked for is set last.
    SetPage(TDueAveragingPage::Goods);
    Purchasep();
    SetPage(TDueAveragingPage::Cheques);
    Purchasep();
    SetPage(open.page);
}

void TFPurchasep::createRepRas()
{
    // The field order matters: AppendRow passes its values by position, and Purchasep() reads the
    // date as column 2 and the amount as column 3. A field added before these shifts both.
    TPurchasep.ClearFields();
    TPurchasep.AddField(QStringLiteral("RID"), db::FieldKind::LargeInt);
    TPurchasep.AddField(QStringLiteral("Radif"), db::FieldKind::Integer);
    TPurchasep.AddField(QStringLiteral("Date_CH"), db::FieldKind::String);
    TPurchasep.AddField(QStringLiteral("Price_CH"), db::FieldKind::Numeric);
    TPurchasep.AddField(QStringLiteral("Name"), db::FieldKind::String);
    TPurchasep.CreateTable();
}

void TFPurchasep::SetPage(TDueAveragingPage page)
{
    PageControl->setCurrentWidget(page == TDueAveragingPage::Goods ? Tb_Kala : Tb_Cheqe);
}

TDueAveragingPage TFPurchasep::Page() const
{
    return PageControl->currentWidget() == Tb_Kala ? TDueAveragingPage::Goods : TDueAveragingPage::Cheques;
}

// Follows the page in front, so the checks, the computation and the printout use the same base
// date.
ui::SolarDateEdit* TFPurchasep::baseDate() const { return Page() == TDueAveragingPage::Goods ? M_Kala_Ras : M_M_RAS; }

void TFPurchasep::AppendRow(const QString& date, Currency amount, const QString& name)
{
    // The row number is provisional, as Check_Radif renumbers before each result. RID comes from
    // its own counter and not from the row count, so deleting a row does not make the next one
    // repeat a number. The date is cut to ten characters, the length of "1403/05/12".
    TPurchasep.AppendRecord({nextRid_++, int(TPurchasep.RecordCount() + 1), date.trimmed().left(10),
                             amount.ToPlainString(), name.left(120)});
}

void TFPurchasep::TakeCall(const TDueDateAveraging& call)
{
    // The page comes first because Purchasep() writes to the labels of the current one. Rows are
    // added to those already in the table, not put in their place.
    SetPage(call.page);
    if (!call.caption.isEmpty())
        setWindowTitle(call.caption);
    for (const TDueAveragingRow& r : call.rows)
        AppendRow(r.date, r.amount, r.name);
    // The cash and credit totals are shown as the caller gives them; they play no part in the
    // average.
    Cx_Naghd->setText(Amount(call.cashGoods));
    Cx_Oder->setText(Amount(call.creditGoods));
    // With no rows the empty result from the constructor stays.
    if (!call.rows.isEmpty())
        Purchasep();
}

void TFPurchasep::Check_Radif()
{
    // Renumbering walks the whole table, so the current row is remembered and restored; otherwise
    // a later change or deletion would hit another row than the one selected. After the second of
    // three rows is deleted, 1 and 3 become 1 and 2.
    const db::DataSet::Bookmark at = TPurchasep.GetBookmark();
    TPurchasep.DisableControls();
    int n = 0;
    for (TPurchasep.First(); !TPurchasep.Eof(); TPurchasep.Next()) {
        TPurchasep.Edit();
        TPurchasep.FieldByName(u"Radif").SetAsInteger(++n);
        TPurchasep.Post();
    }
    TPurchasep.GotoBookmark(at);
    TPurchasep.EnableControls();
}

void TFPurchasep::Purchasep()
{
    // Recomputes the current page from the table as it stands. The base date is not checked here:
    // Compute and Check_Koly do that beforehand, while DeleteItem and TakeCall come here directly.
    const bool goods = Page() == TDueAveragingPage::Goods;
    QLabel* count = goods ? K_Tedad : L_TEDAD;
    QLabel* amount = goods ? K_Mablagh : L_MABLAGH;
    QLabel* days = goods ? K_T_Roz : L_T_ROZ;
    QLabel* date = goods ? K_Date_Ras : M_DATE_RAS;
    Check_Radif();
    QList<TDueLine> lines;
    Currency total;
    // Rows are read by position, with columns 2 and 3 as createRepRas ordered them. The total is
    // summed as Currency, so the amount shown does not pick up the rounding of the doubles given
    // to the averaging.
    for (int i = 0; i < TPurchasep.ViewRowCount(); ++i) {
        const Currency p = Currency::FromString(TPurchasep.ViewValue(i, 3).toString());
        lines.append({TPurchasep.ViewValue(i, 2).toString(), p.ToDouble()});
        total = total + p;
    }
    // No rows, or amounts that sum to zero: nothing to average, the empty result.
    const TDueAverage avg = DueDateAverage(baseDate()->text().trimmed(), lines);
    // The count is that of the listed rows even when there is no average. Two rows whose amounts
    // cancel out show 2 items, amount 0, 0 days and the no-date text.
    count->setText(QString::number(lines.size()));
    amount->setText(Amount(total));
    days->setText(QString::number(avg.rows ? avg.days : 0));
    date->setText(avg.rows ? avg.date : kNoDate);
    // The entry boxes are emptied on every run, so callers have to store what was typed before
    // they come here.
    T_MABLAGH->SetValue(Currency());
    M_DATE->SetDate(kNoDate);
}

// A date box's two checks: a date given, then a valid one; a failure tells and takes the focus.
static bool CheckDateBox(ui::SolarDateEdit* e, const QString& missing)
{
    // The missing date is tested first, so a blank or zero date gets the caller's message and only
    // a date really given can be called invalid. An empty text means that both checks passed.
    const QString why = NoDateGiven(e) ? missing : IsValidFarsiDate(e->text().trimmed()) ? QString() : kMsgRasBadDate;
    if (why.isEmpty())
        return true;
    ShowMsg(why);
    e->setFocus();
    return false;
}

bool TFPurchasep::checkBaseDate() { return CheckDateBox(baseDate(), kMsgRasNoBase); }

void TFPurchasep::Compute()
{
    // The flag stays up through the check and its message, so a text change in that time cannot
    // start another run. When the check fails, the previous result stays on screen.
    if (computing_)
        return;
    computing_ = true;
    if (checkBaseDate())
        Purchasep();
    computing_ = false;
}

bool TFPurchasep::Check_Koly()
{
    // The checks stop at the first failure, so the user gets one message and the focus lands in
    // the box it is about. The base date is included because the new row is averaged against it at
    // once.
    if (!CheckDateBox(M_M_RAS, kMsgRasNoBase) || !CheckDateBox(M_DATE, kMsgRasNoDate))
        return false;
    // The amount must be above zero; zero and negative amounts are refused. Rows handed over
    // through TakeCall do not pass this check.
    if (!(T_MABLAGH->Value() > Currency())) {
        ShowMsg(kMsgRasNoAmount);
        T_MABLAGH->setFocus();
        return false;
    }
    return true;
}

void TFPurchasep::Append_Purchasep() { AppendRow(M_DATE->text().trimmed(), T_MABLAGH->Value()); }

void TFPurchasep::Mod_Purchasep()
{
    // Works on the table's current row, the one pickRow reads from. Only date and amount change;
    // its RID, number and name stay.
    if (TPurchasep.IsEmpty())
        return;
    TPurchasep.Edit();
    TPurchasep.FieldByName(u"Date_CH").SetAsString(M_DATE->text().trimmed());
    TPurchasep.FieldByName(u"Price_CH").SetAsCurrency(T_MABLAGH->Value());
    TPurchasep.Post();
}

void TFPurchasep::NewItem()
{
    if (!Check_Koly())
        return;
    // Storing comes before recomputing, because Purchasep() clears both boxes. The focus then
    // returns to the date, ready for the next item.
    Append_Purchasep();
    Purchasep();
    M_DATE->setFocus();
}

void TFPurchasep::ModifyItem()
{
    if (!Check_Koly())
        return;
    Mod_Purchasep();
    Purchasep();
    M_DATE->setFocus();
}

void TFPurchasep::DeleteItem()
{
    // Serves the delete buttons of both pages. The question is asked only when there is a row, but
    // the focus moves in every case, also after a refusal: to the grid on the goods page, to the
    // entry date on the other.
    const bool goods = Page() == TDueAveragingPage::Goods;
    if (!TPurchasep.IsEmpty() && AskYesNo(kMsgRasAskDelete)) {
        TPurchasep.Delete();
        Purchasep();
    }
    if (goods)
        GridKala->setFocus();
    else
        M_DATE->setFocus();
}

void TFPurchasep::pickRow()
{
    if (TPurchasep.IsEmpty())
        return;
    // Copies the row without moving off it, so that ModifyItem writes the changed values back to
    // the same row.
    M_DATE->SetDate(TPurchasep.FieldByName(u"Date_CH").AsString());
    T_MABLAGH->SetValue(TPurchasep.FieldByName(u"Price_CH").AsCurrency());
    M_DATE->setFocus();
}

void TFPurchasep::PrintAveraging()
{
    const bool goods = Page() == TDueAveragingPage::Goods;
    const QString name = goods ? QStringLiteral("RasKala.fr3") : QStringLiteral("Ras.fr3");
    // A template that is not there prints nothing, without a word.
    if (!QFileInfo::exists(AppPaths().ReportPath + name) || !FDM1->LoadReport(name))
        return;
    // The report object belongs to FDM1 and not to this dialog. The template has to be loaded
    // before its objects are filled, and the values are the label texts, so the printout repeats
    // the last result shown without computing anew.
    report::Report& r = FDM1->frxReport1;
    r.SetObjectText(QStringLiteral("Item"), (goods ? K_Tedad : L_TEDAD)->text());
    r.SetObjectText(QStringLiteral("Day"), (goods ? K_T_Roz : L_T_ROZ)->text());
    r.SetObjectText(QStringLiteral("Price"), (goods ? K_Mablagh : L_MABLAGH)->text());
    r.SetObjectText(QStringLiteral("Date"), (goods ? K_Date_Ras : M_DATE_RAS)->text());
    r.SetObjectText(QStringLiteral("MDate"), baseDate()->text().trimmed());
    r.SetDataSet(QStringLiteral("frxDBDataset1"), &TPurchasep);
    r.BindBand(QStringLiteral("MasterData1"), QStringLiteral("frxDBDataset1"));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    // The table is a member of this dialog while the report object outlives it, so the link is cut
    // after printing. Left in place, it would point to a table that is gone once the dialog
    // closes.
    r.SetDataSet(QStringLiteral("frxDBDataset1"), nullptr);
}

void TFPurchasep::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The base date box of the page in front takes the focus each time the dialog is shown.
    baseDate()->setFocus();
}

bool TFPurchasep::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter leads from base date to entry date to amount to the new item button, where
            // keyPressEvent takes over. On the goods page, which has no entry boxes, it computes
            // directly.
            if (o == M_M_RAS)
                M_DATE->setFocus();
            else if (o == M_DATE)
                T_MABLAGH->setFocus();
            else if (o == T_MABLAGH)
                B_New->setFocus();
            else if (o == M_Kala_Ras)
                Compute();
            else
                return QDialog::eventFilter(o, e);
            // The key counts as used up, so the dialog does not handle the same Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFPurchasep::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier)) {
        PrintAveraging();
        return;
    }
    // A button that is not auto-default leaves Enter to the dialog, so it is handled here. NewItem
    // returns the focus to the date, which lets a series of items be entered with Enter alone.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == B_New) {
        NewItem();
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegisterPurchasepScreen()
{
    RegisterScreen<TFPurchasep, TPurchasepOpen>(QStringLiteral("TFPurchasep"),
                                               {{"RaasGiry", {.page = TDueAveragingPage::Cheques}}});
    // Other screens reach the dialog through this function without knowing its class. The dialog
    // lives only for the call: it is built on the page asked for, filled with the rows and run
    // modally, and no result goes back to the caller.
    DueDateAveragingPeer() = [](QWidget* owner, const TDueDateAveraging& call) {
        TFPurchasep f(owner, {.page = call.page});
        f.TakeCall(call);
        ui::ExecModal(f);
    };
}
