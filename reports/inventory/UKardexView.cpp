/*
 * Computes and shows the stock movements of a goods item over a period, and supplies the header,
 * period and key helpers for the screens around it. A screen builds its header with
 * BuildKardexPage, checks the dates with CheckKardexPeriod and then calls TKardexView::Compute,
 * which reads totals and rows from database functions into Result. The grid, the sum boxes, Print
 * and OpenDocument work from what the last computation left there. Clear drops that state but
 * keeps the columns.
 */
#include "reports/inventory/UKardexView.h"

#include "core/DocumentKinds.h"
#include "core/FiscalYear.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/UAccess.h"
#include "core/USolarDate.h"
#include "invoices/UEditBill.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/db/RowStore.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "warehouse/documents/UEditGhabzAnbar.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// AlignAbsolute keeps the figures at the left edge even in a right-to-left window, where a plain
// AlignLeft would be mirrored.
QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    e->setMaximumWidth(140);
    return e;
}

// The columns every kardex function gives, under the result table's names and in its
// order (RID the row's number, RowID counting from 1 in the kardex's order); Mandeh is the
// server's running balance rounded per row, never a sum of rounded rows.
const QString kColumns = QStringLiteral(
    "SELECT RowID::integer AS \"RID\", Khoroji::float8 AS \"Khoroji\", Vorodi::float8 AS \"Vorodi\", NOTE AS \"Note\", "
    "ShDate AS \"ShDate\", NubFO AS \"NubFO\", NuBKH AS \"NuBKH\", NuFO AS \"NuFO\", NuKH AS \"NuKH\", "
    "NuGhabz AS \"NuGhabz\", Type AS \"Type\", round(Mandeh, 3)::float8 AS \"Mandeh\", Id_Ghabz AS \"Id_Ghabz\" ");
// The valued kardex's further columns, in the table's order after them.
const QString kValuedColumns = QStringLiteral(
    ", P_Khoroji::float8 AS \"P_Khoroji\", P_Vorodi::float8 AS \"P_Vorodi\", NuRavudu AS \"NuRavudu\", "
    "NuManF_H AS \"NuManF_H\", NuManF_R AS \"NuManF_R\", Taraf_AccCode AS \"Taraf_AccCode\", "
    "Taraf_AccName AS \"Taraf_AccName\" ");

} // namespace

// textEdited reports the user's typing, while a plain setText does not emit it, so code that fills
// a box should mark its report stale itself, as TKardexLotForm::pick does. Each box is the context
// of its own connection, so the callback goes when the box does.
void WatchKardexPeriod(const TKardexPeriod& p, std::function<void()> changed)
{
    for (ui::SolarDateEdit* e : {p.from, p.to})
        QObject::connect(e, &QLineEdit::textEdited, e, [changed] { changed(); });
}

// With always false a valid start date typed by the user survives; the end date becomes today in
// either case. The start is the beginning of the fiscal year when the option reads BY in either
// letter case, otherwise today less the configured number of days: with 30, the day 30 days back.
void SetKardexPeriod(const TKardexPeriod& p, bool always)
{
    const QDate today = sys::Clock::Today();
    if (always || !IsValidFarsiDate(p.from->text().trimmed()))
        p.from->SetDate(DateToFarsiStr(CompanyOptions().RepInventory_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                           ? YearBeginDate.date()
                                           : today.addDays(-CompanyOptions().RepInventory_DayAgo)));
    p.to->SetDate(DateToFarsiStr(today));
}

// The start is checked before the end and the first bad box stops the loop, so the user sees one
// message and finds the focus in the box it is about. Compute on the view converts both texts
// without checking them, so this has to pass first.
bool CheckKardexPeriod(const TKardexPeriod& p)
{
    for (auto [box, msg] : {std::pair{p.from, &kMsgKardexBadFrom}, std::pair{p.to, &kMsgKardexBadTo}})
        if (!IsValidFarsiDate(box->text().trimmed())) {
            ShowMsg(*msg);
            box->setFocus();
            return false;
        }
    return true;
}

// Returns true only when a callback ran; the caller hands any other key to its base class. Only P
// looks at the modifiers, so F5 with Shift still computes.
bool KardexKeyPress(QKeyEvent* e, const TKardexKeys& keys)
{
    const std::function<void()>* run = nullptr;
    if (e->key() == Qt::Key_Escape)
        run = &keys.close;
    else if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P)
        run = &keys.print;
    else if (e->key() == Qt::Key_F5)
        run = &keys.compute;
    else if (e->key() == Qt::Key_F3)
        run = &keys.warehouse;
    else if (e->key() == Qt::Key_F2)
        run = &keys.goods;
    // A screen may leave a callback unset, and its key then counts as not handled.
    if (!run || !*run)
        return false;
    (*run)();
    return true;
}

// Only valid dates are added, so for a blank or half-typed one Print leaves the template's own
// text in place. The name of the start date's object varies by template and comes from the caller;
// the end date's is fixed.
void TKardexTemplate::AddPeriodTexts(const QString& from, const QString& to, const QString& fromText)
{
    if (IsValidFarsiDate(from.trimmed()))
        texts.append({fromText, from.trimmed()});
    if (IsValidFarsiDate(to.trimmed()))
        texts.append({QStringLiteral("TaDate"), to.trimmed()});
}

// The deepest code that is filled decides, whatever the levels above it hold: goods "12" with
// model "3" and no colour gives 1, goods alone gives 0, and -1 means that nothing is chosen.
int KardexPickDepth(const QString& kCode, const QString& mCode, const QString& cCode)
{
    if (!cCode.trimmed().isEmpty())
        return 2;
    if (!mCode.trimmed().isEmpty())
        return 1;
    return kCode.trimmed().isEmpty() ? -1 : 0;
}

// A text that Qt cannot read as an ISO date comes back trimmed but otherwise unchanged, so an
// empty batch date stays empty.
QString KardexBatchDate(const QString& picked)
{
    const QDateTime d = QDateTime::fromString(picked.trimmed(), Qt::ISODate);
    return d.isValid() ? DateToFarsiStr(d) : picked.trimmed();
}

// The result is a date for a valid solar text and otherwise the string "Default", never a null, so
// a caller cannot detect a bad date by testing for null.
QVariant KardexDateParam(const QString& solar)
{
    const QString s = solar.trimmed();
    return IsValidFarsiDate(s) ? QVariant(FarsiStrToDate(s)) : QVariant(QStringLiteral("Default"));
}

QLabel* NewKardexLabel(QWidget* parent, const char* name, const QString& hint)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    l->setToolTip(hint);
    return l;
}

// Labels are found by object name, case-sensitively; a name the page does not have gives null,
// which Text turns into an empty string.
QLabel* TKardexPage::Label(const char* name) const
{
    for (QLabel* l : labels)
        if (l->objectName() == QLatin1String(name))
            return l;
    return nullptr;
}

// A missing label and a blank one look the same here. A misspelt name therefore acts like a choice
// not yet made, and raises no error.
QString TKardexPage::Text(const char* name) const
{
    QLabel* l = Label(name);
    return l ? l->text().trimmed() : QString();
}

void TKardexPage::ClearLabels() const
{
    for (QLabel* l : labels)
        l->clear();
}

// Labels are appended row by row in the spec's order, and callers such as TKardexLotForm::pick
// fill them by that position, so reordering the rows means reordering the values too. The print
// button gets its actions here, while the clicks of compute and back are left for the caller to
// connect.
TKardexPage BuildKardexPage(QWidget* parent, const TKardexPageSpec& spec, const std::function<void()>& print,
                            const std::function<void(grid::ExportFormat)>& exportTo,
                            const std::function<QString(const QString&)>& hint)
{
    TKardexPage p;
    p.page = new QWidget(parent);
    auto* v = new QVBoxLayout(p.page);
    v->setContentsMargins(0, 0, 0, 0);
    auto* head = new QGridLayout;
    int widest = 0;
    for (int r = 0; r < spec.rows.size(); ++r) {
        int c = 0;
        for (const auto& [caption, name] : spec.rows[r]) {
            QLabel* l = NewKardexLabel(p.page, name, hint ? hint(QLatin1String(name)) : QString());
            head->addWidget(new QLabel(caption, p.page), r, c++);
            head->addWidget(l, r, c++);
            p.labels.append(l);
        }
        // Each pair takes two grid columns, caption then label. Two pairs fill columns 0 to 3 and
        // give a width of 4, so the loop below stretches column 3 alone; a row with one pair
        // stretches nothing.
        widest = qMax(widest, c);
    }
    // The name columns take the room left.
    for (int c = 3; c < widest; c += 4)
        head->setColumnStretch(c, 1);
    v->addLayout(head);
    auto* period = new QHBoxLayout;
    p.period.from = ui::Named(new ui::SolarDateEdit(p.page, ui::SolarDateEdit::Entry::MonthAndDay), spec.from);
    p.period.to = ui::Named(new ui::SolarDateEdit(p.page, ui::SolarDateEdit::Entry::MonthAndDay), spec.to);
    for (ui::SolarDateEdit* e : {p.period.from, p.period.to})
        e->setMinimumWidth(100);
    period->addWidget(new QLabel(spec.fromCaption, p.page));
    period->addWidget(p.period.from);
    period->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), p.page));
    period->addWidget(p.period.to);
    // Without a name for it the page has no opening box and p.opening is not assigned here; the
    // view's own box can then show the figure.
    if (spec.opening) {
        p.opening = amountBox(p.page, spec.opening);
        p.opening->setMinimumWidth(90);
        period->addWidget(new QLabel(QStringLiteral("مانده کالا از قبل :"), p.page));
        period->addWidget(p.opening);
    }
    period->addStretch(1);
    p.compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), p.page), "B_Compute");
    p.print = NewPrintButton(p.page, print, exportTo, QStringLiteral("چاپ گزارش  Ctrl+P"));
    p.print->setObjectName(QStringLiteral("B_Print"));
    p.back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), p.page), "B_Back");
    period->addWidget(p.compute);
    period->addWidget(p.print);
    period->addWidget(p.back);
    v->addLayout(period);
    // A shorter page of a stack keeps its rows at their height.
    v->addStretch(1);
    // Enter walks from the start date to the end date, and from there either presses the compute
    // button or only moves the focus to it. Pressing goes through click, so it runs whatever the
    // caller connected to the button.
    QObject::connect(p.period.from, &QLineEdit::returnPressed, p.period.to, qOverload<>(&QWidget::setFocus));
    if (spec.enterComputes)
        QObject::connect(p.period.to, &QLineEdit::returnPressed, p.compute, &QPushButton::click);
    else
        QObject::connect(p.period.to, &QLineEdit::returnPressed, p.compute, qOverload<>(&QWidget::setFocus));
    return p;
}

// The grid is bound to Result before any field exists; createTable at the end adds the fields, so
// the columns stand ready before the first computation. The valued choice is made once here and
// has to agree with the fields and with the query, which both test Valued.
TKardexView::TKardexView(QWidget* parent, const QString& table, bool valued) : QWidget(parent), Valued(valued)
{
    setObjectName(QStringLiteral("KardexView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Result.setObjectName(table);
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&Result);
    if (Valued)
        Grid->SetColumns({{QStringLiteral("Mandeh"), QStringLiteral("مانده"), 90, true, true},
                          {QStringLiteral("P_Khoroji"), QStringLiteral("ارزش خروجي"), 100, true, true},
                          {QStringLiteral("Khoroji"), QStringLiteral("خروجي"), 80, true, true},
                          {QStringLiteral("P_Vorodi"), QStringLiteral("ارزش ورودي"), 100, true, true},
                          {QStringLiteral("Vorodi"), QStringLiteral("ورودي"), 80, true, true},
                          {QStringLiteral("Note"), QStringLiteral("شرح قبض انبار"), 180, true, true},
                          {QStringLiteral("ShDate"), QStringLiteral("تاريخ قبض"), 110, true, true},
                          {QStringLiteral("NubFO"), QStringLiteral("ب فروش"), 60, true, true},
                          {QStringLiteral("NuBKH"), QStringLiteral("ب خريد"), 60, true, true},
                          {QStringLiteral("NuFO"), QStringLiteral("فروش"), 60, true, true},
                          {QStringLiteral("NuKH"), QStringLiteral("خريد"), 60, true, true},
                          {QStringLiteral("NuRavudu"), QStringLiteral("خرده"), 60, true, true},
                          {QStringLiteral("NuGhabz"), QStringLiteral("قبض"), 60, true, true},
                          {QStringLiteral("NuManF_H"), QStringLiteral("ارسال به توليد"), 80, true, true},
                          {QStringLiteral("NuManF_R"), QStringLiteral("رسيد از توليد"), 80, true, true},
                          {QStringLiteral("Taraf_AccName"), QStringLiteral("نام طرف حساب"), 160, true, true},
                          {QStringLiteral("Taraf_AccCode"), QStringLiteral("کد طرف حساب"), 100, true, true}});
    else
        Grid->SetColumns({{QStringLiteral("Mandeh"), QStringLiteral("مانده"), 90, true, true},
                          {QStringLiteral("Khoroji"), QStringLiteral("خروجي"), 80, true, true},
                          {QStringLiteral("Vorodi"), QStringLiteral("ورودي"), 80, true, true},
                          {QStringLiteral("Note"), QStringLiteral("شرح قبض انبار"), 260, true, true},
                          {QStringLiteral("ShDate"), QStringLiteral("تاريخ قبض"), 90, true, true},
                          {QStringLiteral("NubFO"), QStringLiteral("ب فروش"), 60, true, true},
                          {QStringLiteral("NuBKH"), QStringLiteral("ب خريد"), 60, true, true},
                          {QStringLiteral("NuFO"), QStringLiteral("فروش"), 60, true, true},
                          {QStringLiteral("NuKH"), QStringLiteral("خريد"), 60, true, true},
                          {QStringLiteral("NuGhabz"), QStringLiteral("قبض"), 60, true, true}});
    Grid->SetFilterRowVisible(true);
    // The name is read at the time of export, because SetExportName is called after construction.
    Grid->SetExportName([this] { return exportName_; });
    Grid->setToolTip(QStringLiteral("جهت نمايش فاکتور ها کليد + را فشار دهيد و يا دوبار روي فيلد کليک کنيد."));
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    auto* sums = new QHBoxLayout;
    E_MandeAzGhabl = amountBox(this, "E_MandeAzGhabl_K");
    EdInput = amountBox(this, "EdInput");
    EdOutPut = amountBox(this, "EdOutPut");
    EdMandeh = amountBox(this, "EdMandeh");
    for (auto [caption, box] : {std::pair{"مانده کالا از قبل :", E_MandeAzGhabl}, std::pair{"جمع ورودي :", EdInput},
                                std::pair{"جمع خروجي :", EdOutPut}, std::pair{"مانده :", EdMandeh}}) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setBuddy(box);
        // HideOpening needs this caption later, as the box alone would leave its text behind.
        if (box == E_MandeAzGhabl)
            openingCaption_ = l;
        sums->addWidget(l);
        sums->addWidget(box);
    }
    sums->addStretch(1);
    root->addLayout(sums);

    // A double click and the keypad plus, caught in eventFilter, lead to the same method.
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TKardexView::OpenDocument);
    Grid->installEventFilter(this);
    createTable();
}

// For screens that show the opening balance elsewhere. Compute and Clear still write to the hidden
// box unless they are given another one.
void TKardexView::HideOpening()
{
    E_MandeAzGhabl->hide();
    openingCaption_->hide();
}

// Rounds to three decimals, halves away from zero, and keeps trailing zeros: 12.34567 becomes
// 12345.67, then 12346, then "12.346", and 2.5 becomes "2.500".
QString TKardexView::Amount(double v) { return QString::number(std::round(v * 1000.0) / 1000.0, 'f', 3); }

// Both dates have to be valid already. The totals come from one database function and the rows
// from another, so the sum boxes are not added up from the grid and do not follow its filter row.
// The opening balance goes to the given box, or to the view's own when there is none.
void TKardexView::Compute(const TKardexCriteria& c, const TKardexPeriod& p, QLineEdit* opening)
{
    const QDate from = FarsiStrToDate(p.from->text().trimmed()), to = FarsiStrToDate(p.to->text().trimmed());
    const QVariant a = c.aCode.trimmed().isEmpty() ? QVariant() : QVariant(c.aCode.trimmed());
    // A blank code is sent as null instead of as the number 0.
    auto orNull = [](const QString& v) { return v.trimmed().isEmpty() ? QVariant() : QVariant(v.trimmed().toInt()); };
    const QVariant m = c.kind == TKardexKind::ModelColor ? orNull(c.mCode) : QVariant();
    // A colour counts only under a model: with no model its code is dropped and null is sent.
    const QVariant col = c.kind == TKardexKind::ModelColor && !m.isNull() ? orNull(c.cCode) : QVariant();
    const QVariant batch = c.kind == TKardexKind::Batch ? QVariant(c.batch.trimmed()) : QVariant();
    const QVariant serial = c.kind == TKardexKind::Serial ? QVariant(c.serial.trimmed()) : QVariant();
    // Totals start from zero so that a query without a row shows 0.000 and not the previous item's
    // figures.
    MandehAzGhabl = Sum_Enter = Sum_Exit = 0;
    // Rebuilding the table drops the old rows before the query runs, so no earlier report remains
    // if nothing is loaded.
    createTable();
    // The grid is told once, after the last row.
    Result.DisableControls();
    TryDatabase(window()->objectName(), {}, [&] {
        auto& cn = FDM1->MSConnection1;
        // The arguments are bound by position, with the batch before the two dates and the serial
        // after them. Those that do not belong to the chosen kind are null.
        const auto sums = cn.Execute(QStringLiteral("SELECT MandehAzGhabl::float8, Sum_Enter::float8, Sum_Exit::float8 "
                                                    "FROM dbo.MandehKala($1, $2, $3::integer, $4::integer, $5, $6, $7, $8)"),
                                     {a, c.kCode.trimmed(), m, col, batch, from, to, serial})
                              .rows;
        if (!sums.isEmpty()) {
            MandehAzGhabl = sums.first().at(0).toDouble();
            Sum_Enter = sums.first().at(1).toDouble();
            Sum_Exit = sums.first().at(2).toDouble();
        }
        // The rows are read into the table's own store as they come (numbers and texts in
        // their columns, no value a cell), and the table takes them at once.
        db::RowStore rows;
        db::RunOptions into;
        into.into = &rows;
        into.whole = true;
        // A valued view has to be used with the Goods kind: it has 20 fields, and only the valued
        // Goods query selects 20 columns. The other queries give 13, which the count check below
        // would not load.
        switch (c.kind) {
        case TKardexKind::Goods:
            cn.Run(Valued ? kColumns + kValuedColumns + QStringLiteral("FROM dbo.Kardex_Kala($1, $2, $3, $4) ORDER BY RowID")
                          : kColumns + QStringLiteral("FROM dbo.Kardex_Kala($1, $2, $3, $4, Valued => false) ORDER BY RowID"),
                   {a, c.kCode.trimmed(), from, to}, into);
            break;
        case TKardexKind::ModelColor:
            // The casts give a null model or colour its integer type.
            cn.Run(kColumns + QStringLiteral("FROM dbo.Kardex_Model_Color($1, $2, $3::integer, $4::integer, $5, $6) ORDER BY RowID"),
                   {a, c.kCode.trimmed(), m, col, from, to}, into);
            break;
        case TKardexKind::Batch:
            cn.Run(kColumns + QStringLiteral("FROM dbo.Kardex_Exp($1, $2, $3, $4, $5) ORDER BY RowID"),
                   {a, c.kCode.trimmed(), batch, from, to}, into);
            break;
        case TKardexKind::Serial:
            cn.Run(kColumns + QStringLiteral("FROM dbo.Kardex_Serial($1, $2, $3, $4, $5) ORDER BY RowID"),
                   {a, c.kCode.trimmed(), serial, from, to}, into);
            break;
        }
        // No result came (an error hook let it pass): the table stays empty.
        if (rows.ColumnCount() == Result.FieldCount())
            Result.LoadRows(std::move(rows));
    });
    // Pairs with DisableControls above; the grid has to hear of the new rows before Last and
    // SyncSelection move in them.
    Result.EnableControls();
    (opening ? opening : E_MandeAzGhabl)->setText(Amount(MandehAzGhabl));
    EdInput->setText(Amount(Sum_Enter));
    EdOutPut->setText(Amount(Sum_Exit));
    // The closing balance is worked out from the unrounded totals and rounded once: 10 before, 5.5
    // in and 3.25 out show 12.250.
    EdMandeh->setText(Amount(MandehAzGhabl + Sum_Enter - Sum_Exit));
    // Rows are ordered by RowID, so the cursor lands on the end of the kardex, where the latest
    // running balance stands.
    if (!Result.IsEmpty())
        Result.Last();
    Grid->SyncSelection();
}

// The fields follow the order of kColumns, then of kValuedColumns. Compute compares only the
// number of columns before loading, so two swapped names would pass that check; change the lists
// together.
void TKardexView::createTable()
{
    Result.ClearFields();
    for (auto [name, k] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"RID", db::FieldKind::Integer}, {"Khoroji", db::FieldKind::Float}, {"Vorodi", db::FieldKind::Float},
             {"Note", db::FieldKind::String}, {"ShDate", db::FieldKind::String}, {"NubFO", db::FieldKind::Integer},
             {"NuBKH", db::FieldKind::Integer}, {"NuFO", db::FieldKind::Integer}, {"NuKH", db::FieldKind::Integer},
             {"NuGhabz", db::FieldKind::Integer}, {"Type", db::FieldKind::Boolean}, {"Mandeh", db::FieldKind::Float},
             {"Id_Ghabz", db::FieldKind::Integer}})
        Result.AddField(QString::fromLatin1(name), k);
    if (Valued)
        for (auto [name, k] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
                 {"P_Khoroji", db::FieldKind::Float}, {"P_Vorodi", db::FieldKind::Float}, {"NuRavudu", db::FieldKind::Integer},
                 {"NuManF_H", db::FieldKind::Integer}, {"NuManF_R", db::FieldKind::Integer},
                 {"Taraf_AccCode", db::FieldKind::String}, {"Taraf_AccName", db::FieldKind::String}})
            Result.AddField(QString::fromLatin1(name), k);
    Result.CreateTable();
}

// Takes the same opening box as Compute; passing another would leave the old figure on screen. The
// boxes become blank, not 0.000, which sets a cleared view apart from an empty result.
void TKardexView::Clear(QLineEdit* opening)
{
    // The columns stay, without rows.
    createTable();
    MandehAzGhabl = Sum_Enter = Sum_Exit = 0;
    for (QLineEdit* e : {opening ? opening : E_MandeAzGhabl, EdInput, EdOutPut, EdMandeh})
        e->clear();
}

bool TKardexView::HasRows() const { return Result.Active() && !Result.IsEmpty(); }

// Tells the user when there is nothing to print, so callers need no message of their own. Use
// HasRows for a silent test.
bool TKardexView::PrintReady() const
{
    if (HasRows())
        return true;
    ShowMsg(kMsgKardexNothingToPrint);
    return false;
}

// The opening balance printed is the one kept by the last Compute, so the view has to be computed
// for the same item and period that the template describes.
void TKardexView::Print(const TKardexTemplate& t)
{
    // An empty name or a report that does not load ends the print before anything is set.
    const QString name = FDM1->CreateSelectReport(t.group);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // Templates differ, so a missing query is passed over, and so is a parameter the query does
    // not have.
    if (r.DataSetNames().contains(t.query, Qt::CaseInsensitive)) {
        db::ParamList& params = r.Params(t.query);
        for (const auto& [n, v] : t.params)
            if (db::Param* x = params.Find(n))
                x->SetValue(v);
    }
    for (const auto& [n, v] : t.texts)
        r.SetObjectText(n, v);
    for (const QString& n : t.hidden)
        r.SetObjectVisible(n, false);
    // Set as both an object's text and a variable, so a template can use either form. Coming after
    // the caller's texts, it replaces one given under the same object name.
    r.SetObjectText(QStringLiteral("MGhabl"), Amount(MandehAzGhabl));
    r.SetVariable(QStringLiteral("mghabl"), Amount(MandehAzGhabl));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// The current column decides which document opens. An invoice column opens that invoice, the
// valued view's further number columns open their own screens, and any other column falls back to
// the row's warehouse document.
void TKardexView::OpenDocument()
{
    if (!HasRows())
        return;
    const QString col = Grid->CurrentField();
    auto number = [this](const char16_t* f) { return Result.FieldByName(f).AsInteger(); };
    // A dispatcher set on the view takes precedence over the common screen opener; if both are
    // null, nothing opens.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    static const struct {
        const char16_t* column;
        Type_EBill kind;
    } invoices[] = {{u"NuFO", Type_EBill::TEB_FO}, {u"NuKH", Type_EBill::TEB_KH}, {u"NubFO", Type_EBill::TEB_BFO},
                    {u"NuBKH", Type_EBill::TEB_BKH}};
    for (const auto& i : invoices) {
        if (col != i.column)
            continue;
        const qint32 n = number(i.column);
        if (n != 0 && opener)
            OpenInvoiceDocument(*opener, i.kind, n, TInvoiceOpenRule::Replace);
        // A matching column ends the search even when its number is 0, so an empty invoice cell
        // does not open the warehouse document instead.
        return;
    }
    if (Valued && (col == u"NuRavudu" || col == u"NuManF_H" || col == u"NuManF_R")) {
        // The production dispatch's number wins over the receipt's.
        const qint32 n = col == u"NuRavudu" ? number(u"NuRavudu") : number(col == u"NuManF_H" ? u"NuManF_H" : u"NuManF_R");
        if (n != 0 && opener)
            opener->Run(col == u"NuRavudu" ? KardexRetailAction(n) : KardexProductionAction(n));
        return;
    }
    const qint32 ghabz = number(u"NuGhabz");
    const double in = Result.FieldByName(u"Vorodi").AsFloat(), out = Result.FieldByName(u"Khoroji").AsFloat();
    if (ghabz == 0 || !opener)
        return;
    // The quantities tell a receipt from an issue: incoming 5 opens the receipt, incoming 0 with
    // outgoing 3 opens the issue, and a row with neither opens nothing. The incoming side is
    // tested first.
    if (in != 0)
        OpenGhabzDocument(*opener, Type_EditGhbazAnbar::ED_Resid_Kala, ghabz, TGhabzOpenRule::Replace);
    else if (out != 0)
        OpenGhabzDocument(*opener, Type_EditGhbazAnbar::ED_Havaleh_Kala, ghabz, TGhabzOpenRule::Replace);
}

// The parameter is set before the two datasets open, so MSH is opened for the requested number.
// The step captures the number by value because it can run after this function has returned.
TActionDef KardexRetailAction(qint32 number)
{
    using namespace steps;
    TActionDef def;
    def.name = QStringLiteral("KardexRavudu");
    def.formClass = QStringLiteral("TFReviewRavudu");
    def.kind = TOpenKind::ModalFreed;
    def.placement = TPlacement::None;
    def.find = TFindKind::NoFind;
    def.steps = {Param("MSH", "R_Nu", [number] { return QVariant(number); }), Open("MSH"), Open("MSD")};
    return def;
}

TActionDef KardexProductionAction(qint32 number)
{
    using namespace steps;
    TActionDef def;
    def.name = QStringLiteral("KardexProduction");
    def.formClass = QStringLiteral("TFView_ConvertUnit");
    // Both view rights are needed; one of them alone does not open the screen.
    def.right = [] { return UserAccess.Allows(u"F_ViewProduction", u"FA_View") && UserAccess.Allows(u"F_ConvertKala", u"FA_View"); };
    def.refusal = TRefusal::Screen;
    // An open viewer only comes to the front, keeping the document it shows.
    def.find = TFindKind::Find;
    // The steps are in working order: the form type is set before FormInit, and the document is
    // located after it.
    def.steps = {Field("FormType", 0), Call("FormInit"), CallWith("LocateNu_ManF", QVariantList{number})};
    return def;
}

// Falls back to the default layout when none can be restored. Call it before the first FitColumns,
// which takes the header's widths at that time as its base.
void TKardexView::UseLayout(const QString& form, const QString& key)
{
    Grid->SetLayoutName(form, key);
    if (!Grid->RestoreLayout())
        Grid->ResetLayout();
}

void TKardexView::FitColumns(bool fit)
{
    // The visible columns share the grid's width in the proportion of their own widths (as
    // the layout gives them the first time); not fitting, they keep those widths and the
    // grid scrolls.
    QHeaderView* h = Grid->horizontalHeader();
    // The base widths are taken once and again only when the number of columns changes. Measuring
    // on each call would take already fitted widths as the base, and switching the fit off could
    // not bring the first ones back.
    if (baseWidths_.size() != h->count()) {
        baseWidths_.clear();
        for (int c = 0; c < h->count(); ++c)
            baseWidths_.append(h->sectionSize(c));
    }
    int total = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            total += baseWidths_[c];
    const int room = Grid->viewport()->width();
    // With no visible column or no room yet there is nothing to share out, and this also keeps the
    // division below from dividing by zero.
    if (total <= 0 || room <= 0)
        return;
    int used = 0, last = -1;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) {
            // Integer division rounds down: three columns of 100 in a room of 500 get 166 each,
            // 498 in all.
            const int w = fit ? qMax(h->minimumSectionSize(), baseWidths_[c] * room / total) : baseWidths_[c];
            h->resizeSection(c, w);
            used += w;
            last = c;
        }
    // The last visible column takes the difference, 166 + 500 - 498 = 168 in that example, so no
    // gap remains. Where minimum widths push the sum over the room it shrinks instead, but not
    // below its own minimum.
    if (fit && last >= 0 && used != room)
        h->resizeSection(last, qMax(h->minimumSectionSize(), h->sectionSize(last) + room - used));
}

void TKardexView::SetExportName(const QString& name) { exportName_ = name; }

void TKardexView::ExportTo(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, window()); }

bool TKardexView::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only the keypad's plus counts; the one on the main keys goes on to the grid. Returning
        // true keeps the grid from also acting on the key.
        if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            OpenDocument();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
