/*
 * Lists the vouchers of a date range, final or not final according to Kind, above the article
 * lines of the current voucher. Compute checks both dates, reopens MsHeads, totals the same range
 * for the two foot labels and then reloads the lines. Moving to another voucher takes the shorter
 * path: CurrentChanged calls openLines, which reruns the procedure for that voucher's A_Num.
 * Printing works on the current voucher, while export takes the upper grid. One class serves both
 * menu entries, which differ only in the Kind passed at opening.
 */
#include "ledger/URepAsnad.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Currency.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The vouchers of the range (both days included) that are final or not, as asked.
const char* const kRange = "FROM dbo.HeadS h WHERE h.Fiexd = CAST(:Fixed AS boolean) "
                           "AND h.User_Date >= CAST(:FromDate AS date) AND h.User_Date < CAST(:ToDate AS date) + 1";

// The parent owns the label through Qt. The font is copied, made bold and set back, so the rest of
// the label's font stays as inherited.
QLabel* footLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFRepAsnad::TFRepAsnad(QWidget* owner, const TRepAsnadOpen& open) : TQxForm(owner), Kind(open.Kind_See)
{
    const bool fixed = Kind == Type_S_Asnad::TrFixed;
    setObjectName(QStringLiteral("FRepAsnad"));
    setWindowTitle(fixed ? QStringLiteral("مشاهده اسناد قطعي شده") : QStringLiteral("مشاهده اسناد قطعي نشده"));
    HelpContext = fixed ? 18101310 : 18101311;
    setMinimumSize(780, 540);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* range = new QGroupBox(QStringLiteral("  محدوده تاريخ  "), this);
    auto* rl = new QHBoxLayout(range);
    rl->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), range));
    E_From = ui::Named(new ui::SolarDateEdit(range), "E_From");
    rl->addWidget(E_From);
    rl->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), range));
    E_To = ui::Named(new ui::SolarDateEdit(range), "E_To");
    rl->addWidget(E_To);
    // The mask has the form year/month/day, so the boxes are forced left to right; in a
    // right-to-left layout the groups could otherwise appear in the wrong order.
    for (QLineEdit* e : {static_cast<QLineEdit*>(E_From), static_cast<QLineEdit*>(E_To)}) {
        e->setInputMask(QStringLiteral("9999/99/99"));
        e->setLayoutDirection(Qt::LeftToRight);
        e->setFixedWidth(100);
    }
    ui::ChainDateRange(E_From, E_To, [this] { Compute(); });
    top->addWidget(range);
    B_Compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_Compute");
    B_Compute->setAutoDefault(false);
    top->addWidget(B_Compute);
    top->addStretch();
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    top->addWidget(B_Print);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    B_Back->setAutoDefault(false);
    top->addWidget(B_Back);
    root->addLayout(top);

    auto* heads = new QGroupBox(QStringLiteral("خلاصه اسناد"), this);
    auto* hl = new QVBoxLayout(heads);
    // Built on kRange, as are the totals in Compute, so the grid and the foot labels select the
    // same vouchers; a new condition belongs in kRange, not here. Fixed, FromDate and ToDate must
    // be bound before the first Open. A_Num has no grid column but must stay in the SELECT,
    // because openLines and Print read it.
    MsHeads.SetConnection(&company());
    MsHeads.SetSQL(QStringLiteral("SELECT h.A_Num, h.M_Num, dbo.pdate(h.User_Date) AS S_Date, h.Note, h.Balance, h.Fiexd, "
                                  "h.T_BEDEH, h.T_BESTAN, dbo.pdate(h.Locked_Date) AS L_Date, h.Locked_User ") +
                   QString::fromLatin1(kRange) + QStringLiteral(" ORDER BY h.User_Date, h.M_Num"));
    Grid1 = new grid::GridView(heads);
    // The object names differ by kind, here and for Grid2, so whatever is kept under a grid's name
    // stays separate for the two screens.
    Grid1->setObjectName(fixed ? QStringLiteral("cxGrid1Fixed") : QStringLiteral("cxGrid1NotFixed"));
    Grid1->SetColumns({{QStringLiteral("M_Num"), QStringLiteral("شماره"), 55, true, true},
                       {QStringLiteral("S_Date"), QStringLiteral("تاريخ صدور"), 80, true, true},
                       {QStringLiteral("Note"), QStringLiteral("شرح سند"), 140, true, true},
                       {QStringLiteral("Balance"), QStringLiteral("تراز"), 40, true, true},
                       {QStringLiteral("Fiexd"), QStringLiteral("قطعي"), 40, true, true},
                       {QStringLiteral("T_BEDEH"), QStringLiteral("جمع بدهکار"), 105, true, true, grid::SummaryKind::Sum},
                       {QStringLiteral("T_BESTAN"), QStringLiteral("جمع بستانکار"), 105, true, true, grid::SummaryKind::Sum},
                       {QStringLiteral("L_Date"), QStringLiteral("تاريخ قطعيت"), 80, true, true},
                       {QStringLiteral("Locked_User"), QStringLiteral("قطعي کننده"), 70, true, true}});
    for (const char* sum : {"T_BEDEH", "T_BESTAN"})
        Grid1->SetColumnSummaryFormat(QString::fromLatin1(sum), kRialSumFormat);
    Grid1->SetPreview(QStringLiteral("Note"), 4);   // the description under each voucher
    Grid1->SetFooterVisible(true);
    Grid1->SetDataSet(&MsHeads);
    Grid1->SetExportName([] { return QStringLiteral("اسناد ثبت شده"); });
    Grid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid1);
    hl->addWidget(Grid1, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    L_Count = footLabel(heads, "L_Count");
    L_Balance = footLabel(heads, "L_Balance");
    foot->addWidget(L_Count);
    foot->addWidget(L_Balance);
    hl->addLayout(foot);
    root->addWidget(heads, 3);

    auto* lines = new QGroupBox(QStringLiteral("جزييات سند"), this);
    auto* ll = new QVBoxLayout(lines);
    // Only the procedure is set here; its Num parameter is filled by openLines before each
    // opening.
    MsLines.SetConnection(&company());
    MsLines.SetStoredProcName(QStringLiteral("VoucherArticleLines"));
    Grid2 = new grid::GridView(lines);
    Grid2->setObjectName(fixed ? QStringLiteral("Grid1Fixed") : QStringLiteral("Grid1NotFixed"));
    Grid2->SetColumns({{QStringLiteral("BESTAN"), QStringLiteral("بستانکار"), 120, true, true},
                       {QStringLiteral("BEDEH"), QStringLiteral("بدهکار"), 120, true, true},
                       {QStringLiteral("NOTE"), QStringLiteral("شرح"), 220, true, true},
                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 200, true, true},
                       {QStringLiteral("Acc_Code"), QStringLiteral("شماره حساب"), 120, true, true}});
    Grid2->SetDataSet(&MsLines);
    grid::InstallGridMenu(*Grid2);
    ll->addWidget(Grid2, 1);
    root->addWidget(lines, 2);

    connect(B_Compute, &QPushButton::clicked, this, &TFRepAsnad::Compute);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // Keeps the lower grid in step with the current row above. Compute also calls openLines
    // itself, so the lines are reloaded after a computation whether or not this signal came.
    connect(&MsHeads, &db::DataSet::CurrentChanged, this, &TFRepAsnad::openLines);

    // The starting range is the whole year, set here because FormShow computes at once and Compute
    // refuses invalid dates.
    E_From->SetDate(DateToFarsiStr(YearBeginDate));
    E_To->SetDate(DateToFarsiStr(YearEndDate));
}

// The order matters for the focus: Compute ends by focusing Grid1, so the start date box takes it
// last.
void TFRepAsnad::FormShow()
{
    Compute();
    Grid1->RestoreLayout();
    Grid2->RestoreLayout();
    E_From->setFocus();
}

// A refused date leaves the previous result on screen and puts the focus in the faulty box. The
// order of the two dates is not checked: a start later than the end matches no voucher.
void TFRepAsnad::Compute()
{
    if (!E_From->IsValid()) {
        ShowMsg(QStringLiteral("تاريخ شروع گزارش را درست وارد کنيد"));
        E_From->setFocus();
        return;
    }
    if (!E_To->IsValid()) {
        ShowMsg(QStringLiteral("تاريخ نهايي گزارش را درست وارد کنيد"));
        E_To->setFocus();
        return;
    }
    // The end day counts in full: with ToDate 2024-03-19 the query tests for less than 2024-03-20,
    // so a voucher stamped 15:30 on the 19th is included.
    const QDate from = FarsiStrToDate(E_From->Date());
    const QDate to = FarsiStrToDate(E_To->Date());
    const bool fixed = Kind == Type_S_Asnad::TrFixed;
    TryDatabase(objectName(), kMsgDbError, [&] {
        MsHeads.Close();
        BindParams(MsHeads, {{"Fixed", fixed}, {"FromDate", from}, {"ToDate", to}});
        MsHeads.Open();
        // The totals run directly on the connection, apart from MsHeads, so they need their own
        // list with the same three names and values.
        db::ParamList p;
        p.Reshape({QStringLiteral("Fixed"), QStringLiteral("FromDate"), QStringLiteral("ToDate")});
        p.ByName(QStringLiteral("Fixed")).SetValue(fixed);
        p.ByName(QStringLiteral("FromDate")).SetAsDate(from);
        p.ByName(QStringLiteral("ToDate")).SetAsDate(to);
        // An aggregate without GROUP BY returns exactly one row even when nothing matches, which
        // is why first() below is valid; coalesce turns the null sum of an empty range into 0. The
        // sums travel as text so that Currency parses the digits without passing through a
        // floating-point number.
        const auto r = company().ExecuteNamed(QStringLiteral("SELECT count(*), coalesce(sum(h.T_BEDEH), 0)::text, "
                                                             "coalesce(sum(h.T_BESTAN), 0)::text ") +
                                                  QString::fromLatin1(kRange),
                                              p);
        const auto& row = r.rows.first();
        L_Count->setText(QStringLiteral("تعداد سند : ") + row.at(0).toString());
        // Compares the totals of the whole range, not voucher by voucher: 300/200 and 100/200 add
        // up to 400/400 and show as balanced. An empty range gives 0 = 0 and is balanced too.
        const bool balanced = Currency::Parse(row.at(1).toString()) == Currency::Parse(row.at(2).toString());
        L_Balance->setText(balanced ? QStringLiteral("تراز است") : QStringLiteral("تراز نيست"));
    });
    openLines();
    Grid1->setFocus();
}

void TFRepAsnad::openLines()
{
    TryDatabase(objectName(), kMsgDbError, [&] {
        MsLines.Close();
        // Active is tested before IsEmpty, and A_Num is read only when there is a row. Otherwise
        // Num is 0 and the procedure still runs, leaving MsLines open.
        MsLines.ParamByName(u"Num").SetAsInteger(MsHeads.Active() && !MsHeads.IsEmpty()
                                                     ? MsHeads.FieldByName(u"A_Num").AsInteger()
                                                     : 0);
        MsLines.Open();
    });
}

void TFRepAsnad::Print()
{
    // The test is on the lines, so a voucher without any is not printed even though it is listed
    // above.
    if (!MsLines.Active() || MsLines.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    // An empty name ends the printing silently, and the short-circuit keeps LoadReport from being
    // called with it.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Repsanad"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The voucher number and the caption are put into the report just loaded, so both steps stand
    // between LoadReport and ShowMyReport.
    r.Params(QStringLiteral("Heads")).ByName(QStringLiteral("NuSanad")).SetAsInteger(MsHeads.FieldByName(u"A_Num").AsInteger());
    r.SetObjectText(QStringLiteral("Name"),
                    Kind == Type_S_Asnad::TrFixed ? QStringLiteral("  قطعي شده") : QStringLiteral("  قطعي نشده"));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepAsnad::Export(grid::ExportFormat format) { ExportUnderSwitch(*Grid1, format, this); }

// F5 counts only without modifiers and P only with Ctrl alone; Escape works with any. Escape goes
// through the button's click, so both ways of leaving share one handler. Other keys go on to the
// base form.
void TFRepAsnad::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        Compute();
        return;
    }
    if (e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier) {
        Print();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        B_Back->click();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRepAsnadScreen()
{
    // The chosen entry's TRepAsnadOpen reaches the constructor, which takes Kind from it once; the
    // query's Fixed value, the titles and the report caption all follow from that.
    RegisterScreen<TFRepAsnad, TRepAsnadOpen>(QStringLiteral("TFRepAsnad"),
                                              {{"Asnad_Ghatee", {.Kind_See = Type_S_Asnad::TrFixed}},
                                               {"Asnad_NotGhatee", {.Kind_See = Type_S_Asnad::TrNotFixed}}});
}
