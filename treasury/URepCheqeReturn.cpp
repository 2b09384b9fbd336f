/*
 * Builds the returned-cheques screen, queries dbo.Rep_ReturnCheqe and prints or exports what it
 * finds. The constructor lays out the boxes and sets the SQL once; Compute then closes MsList,
 * binds the six parameters from the boxes and PayerCode, and opens it again, and the grid reads
 * that dataset directly. FormShow runs the first Compute once the grid's layout is restored. The
 * chosen payer is held twice, as PayerCode for the query and as LPayer's text for the user, and
 * the two must change together. A changed filter does not touch the rows until Compute runs.
 */
#include "treasury/URepCheqeReturn.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UResidVajh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This text is the form's object name, which FormShow also hands to SetLayoutName, so changing it
// changes the name the grid's layout goes by.
const QString kWho = QStringLiteral("FRepCheqeReturn");

// The button refuses the focus, so a click leaves the cursor where it was unless the connected
// handler moves it, as BFilter and BDates do on purpose.
QPushButton* strip(QWidget* parent, const QString& text, const char* name)
{
    auto* b = ui::Named(new QPushButton(text, parent), name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A date that IsValidFarsiDate refuses counts as no bound and raises no message: Compute binds
// NULL for it and Print leaves the report's parameter unset.
QString validOrEmpty(const ui::SolarDateEdit* e)
{
    const QString t = e->Date().trimmed();
    return IsValidFarsiDate(t) ? t : QString();
}

} // namespace

TFRepCheqeReturn::TFRepCheqeReturn(QWidget* owner) : TQxForm(owner), MsList(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("ليست چک هاي برگشتي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(900, 560);
    auto* root = new QVBoxLayout(this);

    auto* strips = new QHBoxLayout;
    BFilter = strip(this, QStringLiteral("F6= فیلترگذاری"), "BFilter");
    BDates = strip(this, QStringLiteral("F4 = انتخاب محدوده تاريخي"), "BDates");
    BPartyKey = strip(this, QStringLiteral("F2 = انتخاب طرف حساب"), "BPartyKey");
    BClear = strip(this, QStringLiteral("مشاهده تمام موارد - حذف محدوده ها"), "BClear");
    for (QPushButton* b : {BFilter, BDates, BPartyKey, BClear})
        strips->addWidget(b);
    strips->addStretch(1);
    root->addLayout(strips);

    auto* top = new QHBoxLayout;
    auto* dates = new QGroupBox(QStringLiteral("     تعيين محدوده تاريخ چک "), this);
    auto* dg = new QGridLayout(dates);
    EdFrom = ui::Named(new ui::SolarDateEdit(dates, ui::SolarDateEdit::Entry::AfterCentury), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(dates, ui::SolarDateEdit::Entry::AfterCentury), "EdTo");
    dg->addWidget(new QLabel(QStringLiteral("از:"), dates), 0, 0);
    dg->addWidget(EdFrom, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("تا :"), dates), 1, 0);
    dg->addWidget(EdTo, 1, 1);
    top->addWidget(dates);

    auto* payer = new QGroupBox(QStringLiteral("  چکهاي دريافت شده از   :"), this);
    auto* pg = new QGridLayout(payer);
    LPayer = ui::Named(new QLabel(payer), "LPayer");
    LPayer->setFrameShape(QFrame::StyledPanel);
    LPayer->setMinimumWidth(220);
    BPayer = ui::Named(new QPushButton(QStringLiteral("..."), payer), "BPayer");
    pg->addWidget(new QLabel(QStringLiteral("نام حساب :"), payer), 0, 0);
    pg->addWidget(LPayer, 0, 1);
    pg->addWidget(BPayer, 0, 2);
    EdNo = ui::Named(new QLineEdit(payer), "EdNo");
    EdBack = ui::Named(new QLineEdit(payer), "EdBack");
    EdPrice = ui::Named(new ui::CurrencyEdit(payer), "EdPrice");
    for (QLineEdit* e : {EdNo, EdBack})
        e->setLayoutDirection(Qt::LeftToRight);
    pg->addWidget(new QLabel(QStringLiteral("شماره چک :"), payer), 1, 0);
    pg->addWidget(EdNo, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("پشت نمره:"), payer), 2, 0);
    pg->addWidget(EdBack, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("مبلغ:"), payer), 3, 0);
    pg->addWidget(EdPrice, 3, 1);
    top->addWidget(payer, 1);

    auto* commands = new QVBoxLayout;
    BRemoveFilter = ui::Named(new QPushButton(QStringLiteral("فيلترگذاري  F6  "), this), "BRemoveFilter");
    BRemoveFilter->setText(QStringLiteral("حذف فيلتر"));
    BCompute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "BCompute");
    BPrint = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BPrint->setText(QStringLiteral("چاپ گزارش   Ctrl+P"));
    BBack = ui::Named(new QPushButton(QStringLiteral("بازگشت Esc"), this), "BBack");
    for (QWidget* w : std::initializer_list<QWidget*>{BCompute, BRemoveFilter, BPrint, BBack}) {
        w->setMinimumWidth(180);
        commands->addWidget(w);
    }
    commands->addStretch(1);
    top->addLayout(commands);
    root->addLayout(top);

    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid shows the query's own rows, so closing MsList in Compute also empties what the user
    // sees.
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{QStringLiteral("Nu_Vajh"), QStringLiteral("ش وجه"), 60, true, true},
                      {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 90, true, true},
                      {QStringLiteral("Ch_ShDate"), QStringLiteral("تاريخ چک"), 80, true, true},
                      {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نمره"), 80, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 120, true, true, grid::SummaryKind::Sum,
                       QStringLiteral("###,###,###,###,###,###,###.ريال")},
                      {QStringLiteral("T_Name"), QStringLiteral("پرداخت کننده چک"), 130, true, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 120, true, true},
                      {QStringLiteral("RCheqeState"), QStringLiteral("وصول شده "), 75, true, true},
                      {QStringLiteral("Ch_SeAcc"), QStringLiteral("کد حساب"), 100, false, true},
                      {QStringLiteral("Place"), QStringLiteral("محل چک"), 90, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    Grid->SetExportName([] { return QStringLiteral("ليست چک هاي برگشتي"); });
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    // The payer, the dates (NULL: no bound) and the filled boxes as bound conditions.
    MsList.SetSQL(QStringLiteral(
        "SELECT r.Ch_AutoId, r.Nu_Vajh, r.Ch_No, r.Ch_UserCode, r.Ch_ShDate, r.Ch_Desc, r.Ch_Price, r.Ch_SeAcc, r.T_Name, "
        "r.RCheqeState, r.Chr_Place, CASE WHEN r.Chr_Place = 'U' THEN 'نزد ما' ELSE 'نزد صاحب چک' END AS Place "
        "FROM dbo.Rep_ReturnCheqe(CAST(:GCode AS text), CAST(:AzDate AS text), CAST(:TaDate AS text), 1) r "
        "WHERE (CAST(:No AS text) IS NULL OR btrim(r.Ch_No) = CAST(:No AS text)) "
        "AND (CAST(:Price AS numeric) IS NULL OR r.Ch_Price = CAST(:Price AS numeric)) "
        "AND (CAST(:Back AS text) IS NULL OR btrim(r.Ch_UserCode) = CAST(:Back AS text))"));

    connect(BCompute, &QPushButton::clicked, this, &TFRepCheqeReturn::Compute);
    connect(BRemoveFilter, &QPushButton::clicked, this, &TFRepCheqeReturn::RemoveFilter);
    connect(BClear, &QPushButton::clicked, this, &TFRepCheqeReturn::ClearFilters);
    connect(BPayer, &QPushButton::clicked, this, &TFRepCheqeReturn::ChoosePayer);
    connect(BPartyKey, &QPushButton::clicked, this, &TFRepCheqeReturn::ChoosePayer);
    connect(BFilter, &QPushButton::clicked, this, [this] { EdNo->setFocus(); });
    connect(BDates, &QPushButton::clicked, this, [this] { EdFrom->setFocus(); });
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_F2), [this] { ChoosePayer(); }},
        {QKeySequence(Qt::Key_F4), [this] { EdFrom->setFocus(); }},
        {QKeySequence(Qt::Key_F5), [this] { Compute(); }},
        {QKeySequence(Qt::Key_F6), [this] { EdNo->setFocus(); }},
    };
    for (const auto& k : shortcuts) {
        auto* s = new QShortcut(k.key, this);
        // The keys work only while the focus is in this form or a child of it, so another open
        // screen can use F2 or F5 for itself.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // The boxes are watched for Enter and, for the dates, for the focus; LPayer is watched because
    // a QLabel has no clicked signal.
    for (QWidget* w : std::initializer_list<QWidget*>{EdFrom, EdTo, EdNo, EdBack, EdPrice, LPayer})
        w->installEventFilter(this);
    resize(1100, 640);
}

// The work is done on the first show only; showing the form again keeps the filters and rows the
// user left.
void TFRepCheqeReturn::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    // The layout name has to be set before RestoreLayout, which works on the named layout.
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    Compute();
}

// Each unused filter is bound as NULL, which turns off its "IS NULL OR" condition in the SQL, so
// one statement serves every combination. The number and back number are trimmed here and compared
// with btrim there: typing " 1234 " finds a cheque stored as "1234  ", but "123" does not, since
// the match is exact.
void TFRepCheqeReturn::Compute()
{
    const QString from = validOrEmpty(EdFrom), to = validOrEmpty(EdTo);
    const auto price = EdPrice->TryValue();
    TryDatabase(kWho, {}, [&] {
        // The old rows go before the new values are bound, so they are not left standing under
        // filters they were not computed with.
        MsList.Close();
        MsList.ParamByName(u"GCode").SetValue(PayerCode.isEmpty() ? QVariant() : QVariant(PayerCode));
        MsList.ParamByName(u"AzDate").SetValue(from.isEmpty() ? QVariant() : QVariant(from));
        MsList.ParamByName(u"TaDate").SetValue(to.isEmpty() ? QVariant() : QVariant(to));
        const QString no = EdNo->text().trimmed(), back = EdBack->text().trimmed();
        MsList.ParamByName(u"No").SetValue(no.isEmpty() ? QVariant() : QVariant(no));
        MsList.ParamByName(u"Back").SetValue(back.isEmpty() ? QVariant() : QVariant(back));
        // Only an amount greater than a default Currency is bound, as text that the SQL casts back
        // to numeric; otherwise the amount does not narrow the list. With 1500000 in the box, only
        // cheques of exactly that amount remain.
        MsList.ParamByName(u"Price").SetValue(price && *price > Currency() ? QVariant(price->ToString()) : QVariant());
        MsList.Open();
    });
    // This runs whether or not the query succeeded, because the result of TryDatabase is not
    // looked at.
    Grid->SyncSelection();
    Grid->setFocus();
}

// There are three outcomes. Cancelling keeps the payer as it was; a suitable party replaces both
// the code and the shown name; an unsuitable one brings a message and clears both, so an earlier
// payer does not survive it. The list is not recomputed here.
void TFRepCheqeReturn::ChoosePayer()
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = CompanyOptions().Acc_Bestan;
    o.kindIndex = 2;
    const auto th = SelectTarafHesab(this, o);
    if (!th)
        return;
    if (th->TH_SelectedKind != SK_NonSelected) {
        PayerCode = th->TH_Dem_AccCode;
        LPayer->setText(th->TH_Name);
        return;
    }
    ShowMsg(kMsgVajhNoSuitableParty);
    PayerCode.clear();
    LPayer->clear();
}

// Only the filters change here; the rows stay until the next Compute. PayerCode has to be cleared
// with the label, or the query would go on filtering by a payer the form no longer shows.
void TFRepCheqeReturn::ClearFilters()
{
    // EdPrice is cast to QLineEdit so that the three boxes share one type in the loop's list.
    for (QLineEdit* e : {EdNo, EdBack, static_cast<QLineEdit*>(EdPrice)})
        e->clear();
    PayerCode.clear();
    LPayer->clear();
    EdFrom->SetDate(QStringLiteral("0000/00/00"));
    EdTo->SetDate(QStringLiteral("0000/00/00"));
}

void TFRepCheqeReturn::RemoveFilter()
{
    // This must come before the two SetDate calls, because ClearFilters writes "0000/00/00" into
    // the same date boxes.
    ClearFilters();
    EdFrom->SetDate(QStringLiteral("1300/00/00"));
    EdTo->SetDate(QStringLiteral("1300/00/00"));
    Compute();
}

// Needs an open list with at least one row. The report is not given the grid's rows: it takes the
// payer and the dates as parameters of its "Cheqe" query.
void TFRepCheqeReturn::Print()
{
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("CheqeReturn"));
    // An empty name or a report that does not load ends the printing here, without a further
    // message from this method.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    {
        const auto set = ReportQueryParams(r, QStringLiteral("Cheqe"));
        const QString from = validOrEmpty(EdFrom), to = validOrEmpty(EdTo);
        // The report gets a Gregorian date, whereas Compute binds the solar text itself:
        // 1403/01/01 is passed here as 2024/03/20. A date not in use is not set at all.
        if (!from.isEmpty())
            set(QStringLiteral("AzDate"), FarsiStrToDate(from).toString(QStringLiteral("yyyy/MM/dd")));
        if (!to.isEmpty())
            set(QStringLiteral("TaDate"), FarsiStrToDate(to).toString(QStringLiteral("yyyy/MM/dd")));
        if (!PayerCode.isEmpty())
            set(QStringLiteral("G_Code"), PayerCode);
    }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepCheqeReturn::Export(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }

// Gives the payer label its click, the date boxes their selection on focus, and Enter its walk
// through the boxes. Returning true stops the event, so the box does not handle the key a second
// time.
bool TFRepCheqeReturn::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && o == LPayer) {
        ChoosePayer();
        return true;
    }
    if (e->type() == QEvent::FocusIn && (o == EdFrom || o == EdTo)) {
        auto* d = static_cast<ui::SolarDateEdit*>(o);
        // The selection waits for the next turn of the event loop, since the handling of the focus
        // or click still under way could replace it. In "1403/05/12" it starts at index 2 and
        // covers 8 characters, "03/05/12", so typing keeps the century "14". With d as the timer's
        // context, nothing runs if the box is destroyed first.
        QTimer::singleShot(0, d, [d] { d->setSelection(2, d->text().size() - 2); });
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter goes from EdFrom to EdTo, EdNo, EdBack and EdPrice in that order; a null
            // result means the object has no next box.
            QWidget* next = o == EdFrom ? static_cast<QWidget*>(EdTo)
                            : o == EdTo ? static_cast<QWidget*>(EdNo)
                            : o == EdNo ? static_cast<QWidget*>(EdBack)
                            : o == EdBack ? static_cast<QWidget*>(EdPrice)
                                          : nullptr;
            if (next) {
                next->setFocus();
                return true;
            }
            // The amount ends the chain, so Enter there computes instead of moving on.
            if (o == EdPrice) {
                Compute();
                return true;
            }
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepCheqeReturn::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is masked out so that it does not matter, while Escape with Shift, Ctrl or
    // Alt goes to the base class.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRepCheqeReturnScreen() { RegisterScreen<TFRepCheqeReturn>(QStringLiteral("TFRepCheqeReturn")); }
