/*
 * Two party reports, last activity and credit, run on one base form that owns the grid, the search
 * box, the buttons and the keys. A report's constructor builds its choice boxes, columns and
 * procedure name, then hands the boxes to FinishLayout, which has to come once and last in the
 * layout work. Calculate asks the report for its values through ReportValues, adds the session's
 * party visibility list and opens MsReport, which the search, the printing and the drill-down then
 * read. Printing passes the same choices again through SetUpReport, so the two methods of a report
 * must stay in step. A double click or the keypad plus on a row shows the party's note in a
 * balloon or opens its account statement.
 */
#include "parties/URepGuys.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "parties/URegion.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "core/UScreenOpener.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSaveLayout = QStringLiteral("ذخيره تنظيمات نمايش اطلاعات");
const QString kNoteTitle = QStringLiteral("يادآوري :");

// The body of the balloon starts this far down, so the layout's top margin has to include it.
constexpr int kTail = 12;       // the balloon's pointer, in pixels
// Must stay well below the least width set in ShowBalloon (160), or the pointer would leave the
// body.
constexpr int kTailAt = 28;     // its distance from the balloon's right edge
constexpr int kRadius = 8;

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter | Qt::AlignAbsolute);
    return l;
}

// Both reports offer the same two choices, but the second value is the caller's: "All" for the
// last activity, "ALL" for the credit. RepKind() passes it on to the procedure and the template as
// it stands, so the spelling belongs to the report and should not be unified here. The first
// choice, "ACC", is preset.
ui::RadioGroup* accountKind(QWidget* parent, const QString& allValue)
{
    auto* g = ui::Named(new ui::RadioGroup(QStringLiteral("انتخاب کد حساب "),
                                           {QStringLiteral("حساب بدهکار و بستانکار"), QStringLiteral("همه حساب های شخص")}, parent),
                        "Rg_AccKind");
    g->SetValues({QStringLiteral("ACC"), allValue});
    g->SetItemIndex(0);
    return g;
}

} // namespace

// ---- the note balloon -----------------------------------------------------------------

TNoteBalloon::TNoteBalloon(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    // As a Qt popup the balloon closes by itself on a click outside it; it is hidden then, not
    // deleted, and can be shown again.
    setObjectName(QStringLiteral("FactorAssist"));
    setLayoutDirection(Qt::RightToLeft);
    auto* l = new QVBoxLayout(this);
    // The top margin is 8 + 12 = 20 pixels: the pointer's strip, then the space inside the body.
    l->setContentsMargins(12, 8 + kTail, 12, 10);
    title_ = ui::Named(new QLabel(this), "L_Title");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_ = ui::Named(new QLabel(this), "L_Text");
    text_->setWordWrap(true);
    // Long notes wrap at this width and make the balloon taller instead of wider.
    text_->setMaximumWidth(360);
    for (QLabel* label : {title_, text_})
        label->setAlignment(Qt::AlignLeading | Qt::AlignTop | Qt::AlignAbsolute);
    l->addWidget(title_);
    l->addWidget(text_);
}

QString TNoteBalloon::Title() const { return title_->text(); }
QString TNoteBalloon::Text() const { return text_->text(); }

// Fills, sizes, places and shows the balloon, in that order, because the position depends on the
// final width and height. The point is in the anchor's own coordinates, not its viewport's.
void TNoteBalloon::ShowBalloon(const QString& title, const QString& text, QWidget* anchor, const QPoint& at)
{
    title_->setText(title);
    text_->setText(ui::TextLines(text).join(u'\n'));
    adjustSize();
    // A very short note still gets a body wide enough for the pointer and the rounded corners.
    resize(qMax(width(), 160), height());
    // The pointer's tip on the point, the balloon below it, kept on the screen.
    const QPoint tip = anchor->mapToGlobal(at);
    // Puts the pointer's tip on the point. With a width of 200 and the tip at x = 500 the left
    // edge is 500 - (200 - 28) = 328, and shape() draws the tip at 172 inside, which is 500 again.
    QPoint topLeft(tip.x() - (width() - kTailAt), tip.y());
    if (const QScreen* s = anchor->screen()) {
        const QRect area = s->availableGeometry();
        // Near a screen edge the whole balloon moves inwards, so its pointer may no longer meet
        // the point. The inner qMax keeps the upper bound from falling below the lower one when
        // the balloon is larger than the screen; its left and top edges then win.
        topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - width())));
        topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(topLeft);
    show();
}

// One outline for both the mask and the painting. For a width of 200 the tip is at (172, 0) and
// the pointer's foot runs from x = 160 to 178. The foot reaches one pixel into the body so that
// united() merges the two without a line between them; the body is one pixel short of the right
// and bottom edges to leave room for the pen.
QPainterPath TNoteBalloon::shape() const
{
    QPainterPath body;
    body.addRoundedRect(QRectF(0, kTail, width() - 1, height() - kTail - 1), kRadius, kRadius);
    QPainterPath tail;
    const qreal x = width() - kTailAt;
    tail.moveTo(x, 0);
    tail.lineTo(x - kTail, kTail + 1);
    tail.lineTo(x + kTail / 2.0, kTail + 1);
    tail.closeSubpath();
    return body.united(tail);
}

// The outline depends on the size, so the mask has to be made again whenever the size changes; a
// stale one would cut off a longer note.
void TNoteBalloon::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Shaped, so that nothing outside the balloon is drawn without a compositor.
    setMask(QRegion(shape().toFillPolygon().toPolygon()));
}

void TNoteBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    p.setBrush(palette().color(QPalette::ToolTipBase));
    p.drawPath(shape());
}

// ---- what the two reports share ---------------------------------------------------------

TPartyReportForm::TPartyReportForm(QWidget* owner, const char* name, const QString& title, const QString& printCaption,
                                   const QString& noteField, const QString& reportGroup)
    : TQxForm(owner), noteField_(noteField), reportGroup_(reportGroup)
{
    // Comes before the grid is set up: the object name is the key under which the column layout is
    // kept, and the name given to TryDatabase.
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    // The form frees itself on closing, and with it its child widgets, the balloon included.
    // Nobody should keep a plain pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);
    MsReport.SetConnection(&FDM1->MSConnection1);

    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->SetFilterRowVisible(true);
    // The title is captured by value, since the grid calls this long after the constructor's
    // argument is gone.
    cxGrid1->SetExportName([title] { return title; });
    cxGrid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(kSaveLayout, this, &TPartyReportForm::SaveGridLayout);
        // For a scroll area such as the grid the requested position is in viewport coordinates, so
        // it is mapped from the viewport; mapping from the grid would be off by the headers.
        menu.exec(cxGrid1->viewport()->mapToGlobal(at));
    });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this] { DrillDown(); });
    cxGrid1->installEventFilter(this);

    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    // Filters the rows already read, on the party's name, at every change of the text; the
    // procedure does not run again.
    connect(E_Search, &QLineEdit::textChanged, this, [this](const QString& t) { ApplySearchFilter(t, &MsReport, QStringLiteral("G_Name")); });
    E_Search->installEventFilter(this);

    B_Compute = ui::PlainButton(this, QStringLiteral("محاسبه مقادیر  F5"), "B_Compute");
    B_Print = NewPrintButton(
        this, [this] { PrintReport(); }, [this](grid::ExportFormat f) { ExportClick(f); }, printCaption);
    B_Back = ui::PlainButton(this, QStringLiteral("بازگشت  Esc"), "B_Back");

    // Calculate and PrintReport call methods that the reports override. They are reached here
    // through signals only, after the report's own constructor has run; a direct call in this
    // constructor would not reach the overrides.
    connect(B_Compute, &QPushButton::clicked, this, [this] { Calculate(); });
    auto close = [this] { CloseScreen(); };
    connect(B_Back, &QPushButton::clicked, this, close);
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Escape), close},
        {QKeySequence(Qt::Key_F5), [this] { Calculate(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintReport(); }}};
    for (const auto& [key, run] : keys) {
        auto* k = new QShortcut(key, this);
        // The keys work while the focus is inside this form, so that other open screens can use
        // Esc, F5 and Ctrl+P for themselves.
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, run);
    }
}

// Called by the report's constructor once its boxes exist, which the base constructor cannot know.
// It installs the form's one layout, so a second call would not take effect.
void TPartyReportForm::FinishLayout(QLayout* boxes)
{
    auto* root = new QVBoxLayout(this);
    root->addLayout(boxes);
    auto* search = new QHBoxLayout;
    search->addWidget(caption(this, QStringLiteral("جستجوي شخص خاص")));
    search->addWidget(E_Search, 1);
    root->addLayout(search);
    root->addWidget(cxGrid1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(B_Compute);
    bottom->addWidget(B_Print);
    bottom->addStretch();
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
}

void TPartyReportForm::ExportClick(grid::ExportFormat format) { ExportUnderSwitch(*cxGrid1, format, this); }

// Runs the report's procedure with the present choices and refreshes the grid. The work is done
// inside TryDatabase, under the form's name and the general database message.
void TPartyReportForm::Calculate()
{
    TryDatabase(objectName(), kMsgDbError, [this] {
        // Closed first, so the parameters are bound to a data set that is not open.
        MsReport.Close();
        TRecord values = ReportValues();
        // Added here for both reports, so that a new report on this base is limited to the
        // session's visible parties without having to think of it.
        values.Set(QStringLiteral("ViGuys"), Session().VisGuys);
        BindParams(MsReport, values);
        MsReport.Open();
        // True at the first calculation. Later ones reuse the data set already attached, so the
        // grid is not bound anew each time.
        if (cxGrid1->DataSet() != &MsReport)
            cxGrid1->SetDataSet(&MsReport);
        // The text may have been typed before the first calculation or left from an earlier one;
        // the new rows have to obey it too.
        ApplySearchFilter(E_Search->text(), &MsReport, QStringLiteral("G_Name"));
    });
}

// Needs calculated rows in view: before the first calculation, or when the filter leaves no row,
// it says so and stops.
void TPartyReportForm::PrintReport()
{
    if (!MsReport.Active() || MsReport.ViewRowCount() == 0) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(reportGroup_);
    // Ends quietly when no report name comes back or the template does not load.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // Has to follow LoadReport, as it sets variables and parameters of the template just loaded.
    // The values come from the controls as they stand now, and the search text is not among them.
    SetUpReport(FDM1->frxReport1);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TPartyReportForm::SaveGridLayout() { cxGrid1->SaveLayout(); }

// Describes how to open the account statement for the current row: the party's code and name and
// the first and last day of the year as texts, then the calls that work with them. The texts are
// listed before the calls for that reason. It reads the current row, so the caller must make sure
// there is one, as DrillDown does.
TActionDef TPartyReportForm::StatementOpening() const
{
    TActionDef def;
    def.formClass = kPartyStatementScreen;
    // One statement at a time: an open one is freed first.
    def.find = TFindKind::Replace;
    const QString code = MsReport.FieldByName(u"Guy_Code").AsString().trimmed();
    const QString name = MsReport.FieldByName(u"G_Name").AsString().trimmed();
    def.steps = {{.kind = TScreenStep::Text, .target = QStringLiteral("Label2"), .value = code},
                 {.kind = TScreenStep::Text, .target = QStringLiteral("Label4"), .value = name},
                 {.kind = TScreenStep::Text, .target = QStringLiteral("AzLb"), .value = DateToFarsiStr(YearBeginDate)},
                 {.kind = TScreenStep::Text, .target = QStringLiteral("TaLb"), .value = DateToFarsiStr(YearEndDate)},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("Compute_Mandeh_az_Ghabl")},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("CreateRepSoratHesabGugs")},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("CalcSummery")}};
    return def;
}

// Two outcomes. On the report's note column (Guy_Code in the last activity, G_Name in the credit
// report) a note that is not blank is shown in the balloon and nothing else happens. On another
// column, or with a blank note, the party's statement opens.
void TPartyReportForm::DrillDown()
{
    if (!MsReport.Active() || MsReport.ViewRowCount() == 0)
        return;
    if (cxGrid1->CurrentField().compare(noteField_, Qt::CaseInsensitive) == 0) {
        const QString note = MsReport.FieldByName(u"Note").AsString();
        if (!note.trimmed().isEmpty()) {
            // Made at the first note and reused after that; as a child of the form it goes with
            // it.
            if (!FactorAssist)
                FactorAssist = new TNoteBalloon(this);
            const QRect cell = cxGrid1->visualRect(cxGrid1->currentIndex());
            // visualRect answers in viewport coordinates while ShowBalloon expects the grid's,
            // hence mapTo. Without a valid cell rectangle the balloon points at the middle of the
            // grid.
            const QPoint at = cell.isValid() ? cxGrid1->viewport()->mapTo(cxGrid1, cell.center())
                                             : QPoint(cxGrid1->width() / 2, cxGrid1->height() / 2);
            FactorAssist->ShowBalloon(kNoteTitle, note, cxGrid1, at);
            return;
        }
    }
    // The statement belongs to the accounting reports: nothing until they register it.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    // Comes before the check of the right: while the statement screen is not registered, a user
    // without the right sees no refusal either.
    if (!opener || !IsFormRegistered(kPartyStatementScreen))
        return;
    // Guards the statement alone; a note has already returned above and needs no such right.
    if (!UserAccess.FR_Bill_G) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // The opener may give no screen. Otherwise the focus goes to the statement's own grid, which
    // is looked up by its object name.
    if (QWidget* statement = opener->OpenScreen(StatementOpening()))
        if (auto* g = statement->findChild<QWidget*>(QStringLiteral("cxGrid1")))
            g->setFocus();
}

// Watches the grid and the search box. Returning true keeps the key from the widget itself;
// whatever is not handled goes on to the base form.
bool TPartyReportForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's plus alone; the plus of the main keys stays with the grid.
        if (o == cxGrid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            DrillDown();
            return true;
        }
        if (o == E_Search && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            cxGrid1->setFocus();
            return true;
        }
        // Delete without a modifier empties the whole box instead of removing one character. The
        // clearing raises textChanged, which lifts the filter.
        if (o == E_Search && k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            E_Search->clear();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// ---- the last activity of the parties --------------------------------------------------

TFRepLastBillGuy::TFRepLastBillGuy(QWidget* owner)
    : TPartyReportForm(owner, "FRepLastBillGuy", QStringLiteral("نمايش آخرين گردش مشتريان"), QStringLiteral("چاپ گزارش  Ctrl+P"),
                       QStringLiteral("Guy_Code"), QStringLiteral("RepLastBill"))
{
    Rg_ListKind = ui::Named(new ui::RadioGroup(QStringLiteral("انتخاب نوع مانده"),
                                               {QStringLiteral("تمامي اشخاص"), QStringLiteral("بدهکاران"), QStringLiteral("بستانکاران")}, this),
                            "Rg_ListKind");
    // In the order of the captions: all parties 2, debtors 0, creditors 1. The value goes to the
    // procedure, not the position, so a new order of captions needs the same new order here.
    Rg_ListKind->SetValues({2, 0, 1});
    Rg_ListKind->SetItemIndex(0);
    Rg_Compare = ui::Named(new ui::RadioGroup(QStringLiteral("مبلغ مانده"),
                                              {QStringLiteral("بزرگتر و مساوي با"), QStringLiteral("برابر با    "),
                                               QStringLiteral("کوچکتر و مساوي با")},
                                              this),
                           "Rg_Compare");
    // The letters follow the captions in a way that is easy to misread: "L" is greater than or
    // equal, "E" equal, "S" less than or equal.
    Rg_Compare->SetValues({QStringLiteral("L"), QStringLiteral("E"), QStringLiteral("S")});
    Rg_Compare->SetItemIndex(2);
    E_Amount = ui::Named(new ui::CurrencyEdit(this), "E_Amount");
    E_Amount->SetDecimals(0);

    MsGroups.SetConnection(&FDM1->MSConnection1);
    MsGroups.SetStoredProcName(QStringLiteral("PriceGroupChoices"));
    L_Group = ui::Named(new ui::LookupBox(this), "L_Group");
    L_Group->SetClearable(true, QStringLiteral("همه گروه ها"));
    TryDatabase(objectName(), kMsgDbError, [this] {
        MsGroups.Open();
        L_Group->SetListSource(&MsGroups, QStringLiteral("GG_Id"), QStringLiteral("GG_Name"), {{QStringLiteral("GG_Name"), QStringLiteral("نام گروه")}});
    });
    // Set after the list is attached, so the form starts without a chosen group, which GroupId()
    // gives as 0.
    L_Group->setCurrentIndex(-1);

    E_Region = ui::Named(new QLineEdit(this), "E_Region");
    E_Region->setReadOnly(true);
    // The name cannot be typed: it comes from the region picker together with the id, so the two
    // always belong to the same region.
    E_Region->setFocusPolicy(Qt::NoFocus);
    // Hidden holder of the chosen region's id; empty means no region, and RegionId() then gives 0.
    E_RegionId = ui::Named(new QLineEdit(this), "E_RegionId");
    E_RegionId->hide();
    B_Region = ui::PlainButton(this, QStringLiteral("+"), "B_Region");
    B_Region->setToolTip(QStringLiteral("F2"));
    B_Region->setFixedWidth(32);
    B_ClearFilter = ui::PlainButton(this, QStringLiteral("×"), "B_ClearFilter");
    B_ClearFilter->setToolTip(QStringLiteral("حذف فيلتر = F5"));
    B_ClearFilter->setFixedWidth(32);
    Rg_AccKind = accountKind(this, QStringLiteral("All"));

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Rg_ListKind);
    boxes->addWidget(Rg_Compare);
    auto* grid = new QGridLayout;
    grid->addWidget(caption(this, QStringLiteral("مبلغ :")), 0, 0);
    grid->addWidget(E_Amount, 0, 1, 1, 3);
    grid->addWidget(caption(this, QStringLiteral("گروه مشتري :")), 1, 0);
    grid->addWidget(L_Group, 1, 1, 1, 3);
    grid->addWidget(caption(this, QStringLiteral("انتخاب ناحیه :")), 2, 0);
    grid->addWidget(E_Region, 2, 1);
    grid->addWidget(B_Region, 2, 2);
    grid->addWidget(B_ClearFilter, 2, 3);
    grid->setColumnStretch(1, 1);
    boxes->addLayout(grid, 1);
    boxes->addWidget(Rg_AccKind);

    cxGrid1->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 65, true, true},
                         {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 170, true, true},
                         {QStringLiteral("mandeh"), QStringLiteral("مانده حساب"), 130, true, true, grid::SummaryKind::Sum, kRialLongSumFormat},
                         {QStringLiteral("tash"), QStringLiteral("تش"), 35, true, true},
                         {QStringLiteral("L_ActDate"), QStringLiteral("تاريخ آخرين عملکرد"), 110, true, true},
                         {QStringLiteral("Note"), QStringLiteral("شرح"), 160, false, true},
                         {QStringLiteral("Addr"), QStringLiteral("آدرس"), 200, true, true},
                         {QStringLiteral("Tel"), QStringLiteral("تلفن"), 95, true, true},
                         {QStringLiteral("mobile"), QStringLiteral("موبايل"), 95, false, true}});
    cxGrid1->SetFooterVisible(true);
    // The footer is the net balance of the rows shown: a creditor's ('بس') amount counts
    // against a debtor's, as a balance does (debit positive, credit negative).
    cxGrid1->SetSummaryFunction(QStringLiteral("mandeh"), [](const db::DataSet& shown) -> QVariant {
        auto& ds = const_cast<db::DataSet&>(shown);  // FindField is not const
        const db::Field* m = ds.FindField(QStringLiteral("mandeh"));
        const db::Field* t = ds.FindField(QStringLiteral("tash"));
        // Without the amount column there is nothing to sum; without the "tash" column every
        // amount counts as a debit.
        if (!m)
            return {};
        Currency net;
        bool any = false;
        // Goes over the rows in view, so the footer follows the search and the filters.
        for (int r = 0; r < ds.ViewRowCount(); ++r) {
            const QVariant v = ds.ViewValue(r, m->Index());
            if (v.isNull())
                continue;
            any = true;
            const Currency c = db::ValueConv::AsCurrency(v);
            // The amounts carry no side of their own, it stands in "tash". A debtor's 500 and a
            // creditor's 200 give 500 - 200 = 300.
            const bool credit = t && ds.ViewValue(r, t->Index()).toString().trimmed() == QStringLiteral("بس");
            net += credit ? -c : c;
        }
        // With no row, or with nulls alone, the footer stays empty instead of showing 0.
        return any ? QVariant::fromValue(net) : QVariant();
    });
    // A party with a note: its code in maroon.
    cxGrid1->SetCellTextColour([](const db::DataSet& ds, int viewRow, const db::Field& f) {
        if (f.FieldName().compare(u"Guy_Code", Qt::CaseInsensitive) != 0)
            return QColor();
        return ds.ViewValue(viewRow, ds.FieldByName(u"Note").Index()).isNull() ? QColor() : QColor(0x80, 0, 0);
    });
    MsReport.SetStoredProcName(QStringLiteral("usp_List_Guys"));
    FinishLayout(boxes);

    // A click on a choice calculates; the presets above do not.
    connect(Rg_ListKind, &ui::RadioGroup::Changed, this, [this] { Calculate(); });
    connect(Rg_Compare, &ui::RadioGroup::Changed, this, [this] { Calculate(); });
    // The amount counts on Return, not while it is being typed. The group, the region and the
    // account kind are not connected to a calculation here; they take effect at the next one.
    connect(E_Amount, &QLineEdit::returnPressed, this, [this] { Calculate(); });
    connect(B_Region, &QPushButton::clicked, this, &TFRepLastBillGuy::ChooseRegion);
    connect(B_ClearFilter, &QPushButton::clicked, this, &TFRepLastBillGuy::ClearFilter);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, &TFRepLastBillGuy::ChooseRegion);
    resize(1000, 600);
}

// Falls back to 2, all parties, when the radio group has no value.
int TFRepLastBillGuy::ListKind() const { return Rg_ListKind->Value().isNull() ? 2 : Rg_ListKind->Value().toInt(); }
QString TFRepLastBillGuy::CompareKind() const { return Rg_Compare->Value().toString(); }
// An empty or unreadable amount counts as zero, so a calculation is not stopped by it.
Currency TFRepLastBillGuy::CompareBy() const { return E_Amount->TryValue().value_or(Currency()); }
// 0 stands for no chosen group.
int TFRepLastBillGuy::GroupId() const { return L_Group->HasChoice() ? L_Group->KeyValue().toInt() : 0; }
// toInt gives 0 for an empty text, so a cleared region needs no case of its own.
int TFRepLastBillGuy::RegionId() const { return E_RegionId->text().trimmed().toInt(); }
QString TFRepLastBillGuy::RepKind() const { return Rg_AccKind->Value().toString(); }

// Restores the columns and leaves the grid empty until the user makes a choice or asks for the
// calculation; the credit report calculates at once.
void TFRepLastBillGuy::FormShow() { cxGrid1->RestoreLayout(); }

TRecord TFRepLastBillGuy::ReportValues()
{
    // Writes the parsed amount back, so the box shows the number that is really sent: an
    // unreadable entry turns into zero before the user's eyes.
    E_Amount->SetValue(CompareBy());   // the box's edit posted
    // The keys are the procedure's parameter names. They differ between the reports, "Rep_Kind"
    // here and "RepKind" in the credit report. ViGuys is left out because Calculate adds it.
    return {{"List_Kind", ListKind()},       {"CompareKind", CompareKind()}, {"CompareBy", CompareBy().ToString()},
            {"Guy_Region", RegionId()},      {"Guy_Group", GroupId()},       {"Rep_Kind", RepKind()}};
}

void TFRepLastBillGuy::ChooseRegion()
{
    // After a cancel the earlier region stays. A choice replaces name and id together but does not
    // calculate yet.
    if (const auto r = FindRegion(this)) {
        E_Region->setText(r->GR_Name.trimmed());
        E_RegionId->setText(QString::number(r->GR_Id));
    }
}

// Lifts the region and the group and calculates again at once. The kind of balance, the
// comparison, the amount and the account kind stay as they are.
void TFRepLastBillGuy::ClearFilter()
{
    E_Region->clear();
    E_RegionId->clear();
    L_Group->setCurrentIndex(-1);
    Calculate();
}

// Gives the template's data set the same choices as ReportValues gives the grid's procedure, so a
// new parameter has to be added in both. ViGuys must be set here, since Calculate's addition does
// not reach the template.
void TFRepLastBillGuy::SetUpReport(report::Report& r) const
{
    r.SetVariable(QStringLiteral("Kind"), ListKind());
    db::ParamList& p = r.Params(QStringLiteral("MS_ListKind"));
    p.ByName(QStringLiteral("CompareKind")).SetAsString(CompareKind());
    // Passed as a currency value here, while ReportValues passes the amount as text.
    p.ByName(QStringLiteral("CompareBy")).SetAsCurrency(CompareBy());
    p.ByName(QStringLiteral("Rep_Kind")).SetAsString(RepKind());
    p.ByName(QStringLiteral("Guy_Group")).SetAsInteger(GroupId());
    p.ByName(QStringLiteral("Guy_Region")).SetAsInteger(RegionId());
    p.ByName(QStringLiteral("ViGuys")).SetAsString(Session().VisGuys);
}

// ---- the parties' credit ---------------------------------------------------------------

TFRepGuyCredit::TFRepGuyCredit(QWidget* owner)
    : TPartyReportForm(owner, "FRepGuyCredit", QStringLiteral("گزارش مقايسه اعتبار اشخاص"), QStringLiteral("چاپ گزارش Ctrl+P"),
                       QStringLiteral("G_Name"), QStringLiteral("RepGuyCredit"))
{
    Cb_Credit = ui::Named(new QCheckBox(QStringLiteral("اعتبار اشخاص در گزارش در نظر گرفته شود"), this), "Cb_Credit");
    Rg_Credit = ui::Named(new ui::RadioGroup(QString(),
                                             {QStringLiteral("گزارش مشترياني با مانده بيشتر از حد اعتبار"),
                                              QStringLiteral("گزارش مشترياني با مانده کمتر از حد اعتبار")},
                                             this),
                          "Rg_Credit");
    Rg_Credit->SetValues({QStringLiteral("L"), QStringLiteral("S")});
    Rg_Credit->SetItemIndex(0);
    // Matches the unticked box above it: the comparison with the credit limit has a meaning only
    // while the credit is taken into account.
    Rg_Credit->setEnabled(false);
    Cb_Aghsat = ui::Named(new QCheckBox(QStringLiteral("اعمال اقساط در صورتحساب"), this), "Cb_Aghsat");
    Rg_AccKind = accountKind(this, QStringLiteral("ALL"));

    auto* boxes = new QHBoxLayout;
    auto* credit = new QVBoxLayout;
    credit->addWidget(Cb_Credit);
    credit->addWidget(Rg_Credit);
    credit->addWidget(Cb_Aghsat);
    boxes->addLayout(credit, 1);
    boxes->addWidget(Rg_AccKind);

    cxGrid1->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 65, true, true},
                         {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 170, true, true},
                         {QStringLiteral("Credit"), QStringLiteral("اعتبار"), 120, true, true},
                         {QStringLiteral("mandeh"), QStringLiteral("مانده حساب"), 130, true, true},
                         {QStringLiteral("ExistsCheqe"), QStringLiteral("چک هاي موجود"), 120, true, true},
                         {QStringLiteral("InFlowCheqe"), QStringLiteral("چک هاي در جريان وصول"), 130, true, true},
                         {QStringLiteral("Tel"), QStringLiteral("تلفن"), 95, false, true},
                         {QStringLiteral("mobile"), QStringLiteral("موبايل"), 95, false, true},
                         {QStringLiteral("Addr"), QStringLiteral("آدرس"), 200, false, true}});
    MsReport.SetStoredProcName(QStringLiteral("usp_RepGuysCredit"));
    FinishLayout(boxes);

    // Connected after the presets, so building the form does not run the procedure. The instalment
    // box and the account kind have no such connection and count at the next calculation.
    connect(Cb_Credit, &QCheckBox::toggled, this, [this](bool on) {
        Rg_Credit->setEnabled(on);
        Calculate();
    });
    connect(Rg_Credit, &ui::RadioGroup::Changed, this, [this] { Calculate(); });
    resize(1000, 600);
}

// The tick box decides, not the radio group: with the box off the result is an empty text even
// though the first choice is still marked; with it on, that choice gives "L".
QString TFRepGuyCredit::ListKind() const { return Cb_Credit->isChecked() ? Rg_Credit->Value().toString() : QString(); }
QString TFRepGuyCredit::RepKind() const { return Rg_AccKind->Value().toString(); }
int TFRepGuyCredit::BillWithAghsat() const { return Cb_Aghsat->isChecked() ? 1 : 0; }

void TFRepGuyCredit::FormShow()
{
    // The saved columns come back before the rows are read. The default choices need no input from
    // the user, so the report fills itself on opening.
    cxGrid1->RestoreLayout();
    Calculate();
}

TRecord TFRepGuyCredit::ReportValues()
{
    return {{"List_Kind", ListKind()}, {"RepKind", RepKind()}, {"BillWithAghsat", BillWithAghsat()}};
}

// The printed counterpart of ReportValues. The list kind goes in as the variable "ListKind", not
// as a parameter of the data set; the last activity report calls its variable "Kind".
void TFRepGuyCredit::SetUpReport(report::Report& r) const
{
    r.SetVariable(QStringLiteral("ListKind"), ListKind());
    db::ParamList& p = r.Params(QStringLiteral("MS_GuyCredit"));
    p.ByName(QStringLiteral("RepKind")).SetAsString(RepKind());
    p.ByName(QStringLiteral("BillWithAghsat")).SetAsInteger(BillWithAghsat());
    p.ByName(QStringLiteral("ViGuys")).SetAsString(Session().VisGuys);
}

// Has to run before either screen is opened by name. The names are the class names and must match
// those the callers ask for.
void RegisterPartyReportScreens()
{
    RegisterScreen<TFRepLastBillGuy>(QStringLiteral("TFRepLastBillGuy"));
    RegisterScreen<TFRepGuyCredit>(QStringLiteral("TFRepGuyCredit"));
}
