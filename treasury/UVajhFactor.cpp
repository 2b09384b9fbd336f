/*
 * Lists invoices with what has been received against them and lets the user settle them, by a
 * receipt, by a settlement without money or by giving them a due date. Filter() turns the boxes
 * into one value, load() runs the query with it and copies the rows into MtList, and the grid, the
 * ticks, the sums and the actions work from that copy. MsDetail follows the current row of MtList
 * with its settlement rows. An action that changes something comes back through SB_FilterClick or
 * a queued load(), so the list is read again from the database instead of being patched in place.
 * ActionsAvailable guards the action bar's buttons and their keys alike.
 */
#include "treasury/UVajhFactor.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "core/UResidVajhView.h"
#include "ledger/UArticleSource.h"
#include "platform/db/Error.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "platform/widgets/Placement.h"
#include "treasury/UResidListWithFactors.h"
#include "treasury/UResidVajh.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the form's object name and as the name its database work is run under.
const QString kWho = QStringLiteral("FVajhFactor");

// Without focus on click, a bar button leaves the keyboard in the grid or box where the user was
// working.
QPushButton* barButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

// The field names are those listed in the args of kSettleFactorWithoutVajh, so a changed name has
// to change in both places.
TRecord settleRecord(int nuFo, const QString& desc)
{
    TRecord r;
    r.Set(QStringLiteral("Nu_Fo"), nuFo);
    r.Set(QStringLiteral("Description"), desc);
    return r;
}

} // namespace

// ConfirmSettle tests for -1 and -2 by number and builds one message from them, which is why they
// have no text here; a change of these codes must be made there too. The two tables under changes
// are the ones the settlement rows and the invoice's remainder are read from.
const TOperation kSettleFactorWithoutVajh{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("SettleFactorWithoutVajh"),
    .args = {"Nu_Fo", "Description"},
    // Refusals are told together after the batch, by invoice.
    .outcomes = {{-1, QString()}, {-2, QString()}, {-3, kMsgVajhFactorNoDesc}},
    .error = QStringLiteral("خطا در ثبت داد ها"),
    .errorDetail = true,
    .changes = {QStringLiteral("D_Fo_Liqui"), QStringLiteral("H_Fo_Liqui")},
};

// The refusal carries its own text here, unlike the two silent ones of the batch, so SetUsance
// simply returns when the result is not Ok.
const TOperation kSetFactorUsance{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Set_FactorUsance"),
    .args = {"Nu_Fo", "Usance"},
    .outcomes = {{-1, kMsgRowGoneMeanwhile}},
    .errorDetail = true,
    .changes = {QStringLiteral("H_FO"), QStringLiteral("H_Fo_Liqui")},
};

// Builds the widgets first and connects them afterwards, and does not load the list itself. The
// first load is left to FormShow, or to an opener that sets its own filter before the form is
// shown.
TFVajhFactor::TFVajhFactor(QWidget* owner)
    : TQxForm(owner), MsList(&FDM1->MSConnection1), MsDetail(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("دريافت وجه مربوط به فاکتورها"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the form, so a callback that may run later has to hold it through a
    // QPointer, as EditReceipt does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);

    // The filters.
    auto* filters = new QGroupBox(QStringLiteral("محدوده نمايش"), this);
    auto* fg = new QGridLayout(filters);
    // The mask fixes the shape 9999/99/99. The box runs left to right inside a right-to-left form,
    // so the year stays at the left.
    const auto date = [&](const char* name) {
        auto* d = ui::Named(new ui::SolarDateEdit(filters), name);
        d->setInputMask(QStringLiteral("9999/99/99"));
        d->setLayoutDirection(Qt::LeftToRight);
        d->setMaximumWidth(100);
        return d;
    };
    AzDate = date("AzDate");
    TaDate = date("TaDate");
    MAzDateBox = date("MAzDate");
    MTaDateBox = date("MTaDate");
    Co_Visitor = ui::Named(new QComboBox(filters), "Co_Visitor");
    Co_Visitor->setMinimumWidth(180);
    Ed_ExitNu = ui::Named(new ui::LatinEdit(filters, 9, QStringLiteral("0-9")), "Ed_ExitNu");
    Ed_ExitNu->setMaximumWidth(100);
    fg->addWidget(new QLabel(QStringLiteral("از تاريخ فاکتور :"), filters), 0, 0);
    fg->addWidget(AzDate, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), filters), 0, 2);
    fg->addWidget(TaDate, 0, 3);
    fg->addWidget(new QLabel(QStringLiteral("از موعد تسویه :"), filters), 1, 0);
    fg->addWidget(MAzDateBox, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("تا موعد تسویه :"), filters), 1, 2);
    fg->addWidget(MTaDateBox, 1, 3);
    fg->addWidget(new QLabel(QStringLiteral("ويزيتور :"), filters), 0, 4);
    fg->addWidget(Co_Visitor, 0, 5);
    fg->addWidget(new QLabel(QStringLiteral("شماره خروج :"), filters), 1, 4);
    fg->addWidget(Ed_ExitNu, 1, 5);
    SB_Filter = ui::Named(new QPushButton(QStringLiteral("اعمال فيلتر  F6"), filters), "SB_Filter");
    SB_Clear = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر  Del"), filters), "SB_Clear");
    for (QPushButton* b : {SB_Filter, SB_Clear})
        b->setAutoDefault(false);
    fg->addWidget(SB_Filter, 0, 6);
    fg->addWidget(SB_Clear, 1, 6);
    fg->setColumnStretch(7, 1);

    // The display kinds.
    auto* kinds = new QGroupBox(QStringLiteral("نوع نمايش"), this);
    auto* kl = new QHBoxLayout(kinds);
    cxRadioButton1 = ui::Named(new QRadioButton(QStringLiteral("همه فاکتورها"), kinds), "cxRadioButton1");
    cxRadioButton2 = ui::Named(new QRadioButton(QStringLiteral("فاکتورهاي تسويه شده"), kinds), "cxRadioButton2");
    cxRadioButton3 = ui::Named(new QRadioButton(QStringLiteral("فاکتورهاي تسويه نشده"), kinds), "cxRadioButton3");
    auto* kindGroup = new QButtonGroup(kinds);
    for (QRadioButton* r : {cxRadioButton1, cxRadioButton2, cxRadioButton3}) {
        kindGroup->addButton(r);
        kl->addWidget(r);
    }
    // Checked while nothing is connected to toggled yet, so building the form does not run
    // kindChosen and its query.
    cxRadioButton1->setChecked(true);
    Co_How = ui::Named(new QComboBox(kinds), "Co_How");
    // Filter() casts the current index to TVajhFactorHow, so the entries must stay in the order of
    // that enum's values.
    Co_How->addItems({QStringLiteral("همه"), QStringLiteral("تسویه با دریافت وجه"), QStringLiteral("تسویه بدون دریافت وجه")});
    // The choice has a meaning for settled invoices alone; kindChosen enables it for that kind.
    Co_How->setEnabled(false);
    kl->addWidget(Co_How);
    kl->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(filters, 1);
    root->addLayout(top);
    root->addWidget(kinds);

    // The action bar.
    auto* bar = new QHBoxLayout;
    // The captions spell out the keys that keyPressEvent ties to the same methods, so a key has to
    // be changed in both places.
    B_F7 = barButton(this, "B_F7", QStringLiteral("F7 =  تسویه بدون دریافت وجه"));
    B_CtrlF2 = barButton(this, "B_CtrlF2", QStringLiteral("Ctrl+F2 = درج موعد تسویه"));
    B_F4 = barButton(this, "B_F4", QStringLiteral("F4 = مشاهده و اصلاح وجه"));
    B_F2 = barButton(this, "B_F2", QStringLiteral("F2 = دريافت وجه "));
    B_ShiftF2 = barButton(this, "B_ShiftF2", QStringLiteral("shift+F2 = دریافت وجه با شرایط"));
    for (QPushButton* b : {B_F2, B_ShiftF2, B_F4, B_CtrlF2, B_F7})
        bar->addWidget(b);
    bar->addStretch(1);
    root->addLayout(bar);

    auto* find = new QHBoxLayout;
    Ed_Search = ui::Named(new QLineEdit(this), "Ed_Search");
    find->addWidget(new QLabel(QStringLiteral("جستجوي نام مشتري :"), this));
    find->addWidget(Ed_Search);
    find->addStretch(1);
    root->addLayout(find);

    // The list and the settlement rows of its current invoice.
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    // Sel is the one column without readOnly and starts hidden; kindChosen shows it for the
    // unsettled kind. The code also reads Remain, Debit_AccCode, CapBalanceKind and PrintTitle
    // from MtList. They have no column here, so the list query must go on returning them although
    // the grid does not show them.
    cxGrid1->SetColumns({
        {.field = QStringLiteral("Sel"), .caption = QStringLiteral("انتخاب"), .width = 50, .visible = false},
        {.field = QStringLiteral("Nu_Fo"), .caption = QStringLiteral("شماره فاکتور"), .width = 80, .readOnly = true},
        {.field = QStringLiteral("FO_ShDate"), .caption = QStringLiteral("تاريخ فاکتور"), .width = 85, .readOnly = true},
        {.field = QStringLiteral("GName"), .caption = QStringLiteral("نام مشتري"), .width = 170, .readOnly = true},
        {.field = QStringLiteral("G_Code"), .caption = QStringLiteral("کد مشتري"), .width = 70, .visible = false, .readOnly = true},
        {.field = QStringLiteral("M_Num"), .caption = QStringLiteral("شماره سند"), .width = 70, .visible = false, .readOnly = true},
        {.field = QStringLiteral("FO_Desc"), .caption = QStringLiteral("شرح فاکتور"), .width = 140, .visible = false, .readOnly = true},
        {.field = QStringLiteral("Note"), .caption = QStringLiteral("يادداشت"), .width = 140, .visible = false, .readOnly = true},
        {.field = QStringLiteral("Sum_Karmozd"), .caption = QStringLiteral("کارمزد"), .width = 90, .visible = false, .readOnly = true},
        {.field = QStringLiteral("K_VCode"), .caption = QStringLiteral("کد ويزيتور"), .width = 70, .visible = false, .readOnly = true},
        {.field = QStringLiteral("V_Name"), .caption = QStringLiteral("نام ويزيتور"), .width = 120, .visible = false, .readOnly = true},
        {.field = QStringLiteral("Usance"), .caption = QStringLiteral("موعد تسويه"), .width = 85, .readOnly = true},
        {.field = QStringLiteral("CB_Name"), .caption = QStringLiteral("نوع تسويه"), .width = 100, .readOnly = true},
        {.field = QStringLiteral("Fo_Pure"), .caption = QStringLiteral("مبلغ فاکتور"), .width = 115, .readOnly = true,
         .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Fo_Vajh"), .caption = QStringLiteral("مبلغ دريافتي"), .width = 115, .readOnly = true,
         .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Mobile"), .caption = QStringLiteral("موبايل"), .width = 100, .visible = false, .readOnly = true},
        {.field = QStringLiteral("GG_Name"), .caption = QStringLiteral("گروه مشتري"), .width = 100, .readOnly = true},
        {.field = QStringLiteral("Mandeh"), .caption = QStringLiteral("مانده حساب مشتري"), .width = 115, .readOnly = true},
        {.field = QStringLiteral("Tashkhis"), .caption = QStringLiteral("تشخيص"), .width = 45, .readOnly = true},
    });
    cxGrid1->SetEditable(true);   // the tick column alone
    cxGrid1->SetFooterVisible(true);
    // The grid edits the memory copy, so a tick is a mark in MtList and not a change to the
    // invoice. The next load fills the table anew from the query.
    cxGrid1->SetDataSet(&MtList);
    // Selected rows and ticked rows are two different things: the selection feeds the sum at the
    // foot, the ticks feed the settlement without money and the text messages.
    cxGrid1->View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->SetExportName([] { return QStringLiteral("ليست اشخاص و شرکت ها"); });
    grid::InstallGridMenu(*cxGrid1);
    auto* saveLayout = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), cxGrid1);
    saveLayout->setObjectName(QStringLiteral("A_SaveLayout"));
    // What is stored here is what FormShow brings back with RestoreLayout.
    connect(saveLayout, &QAction::triggered, this, [this] { cxGrid1->SaveLayout(); });
    cxGrid1->addAction(saveLayout);

    auto* detailBox = new QGroupBox(QStringLiteral("نحوه تسويه فاکتور"), this);
    auto* dl = new QVBoxLayout(detailBox);
    cxGrid2 = ui::Named(new grid::GridView(detailBox), "cxGrid2");
    cxGrid2->SetColumns({
        {.field = QStringLiteral("Nu_Vajh"), .caption = QStringLiteral("شماره رسيد"), .width = 80},
        {.field = QStringLiteral("PureVajh"), .caption = QStringLiteral("مبلغ رسيد"), .width = 115},
        {.field = QStringLiteral("HowMoney"), .caption = QStringLiteral("مبلغ بابت اين فاکتور"), .width = 115},
        {.field = QStringLiteral("InAdditionValue"), .caption = QStringLiteral("مبلغ اضافي"), .width = 100},
        {.field = QStringLiteral("Side"), .caption = QStringLiteral("ماهيت"), .width = 45},
        {.field = QStringLiteral("InAdditionDesc"), .caption = QStringLiteral("شرح"), .width = 200},
    });
    cxGrid2->SetDataSet(&MsDetail);
    dl->addWidget(cxGrid2);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(cxGrid1);
    split->addWidget(detailBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);

    auto* foot = new QHBoxLayout;
    L_SelectedSum = ui::Named(new QLabel(this), "L_SelectedSum");
    foot->addWidget(new QLabel(QStringLiteral("جمع بدهکاری رديف هاي انتخابي :"), this));
    foot->addWidget(L_SelectedSum);
    foot->addStretch(1);
    B_Sms = ui::Named(new QPushButton(QStringLiteral("ارسال پيامک"), this), "B_Sms");
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ"), this), "B_Print");
    B_Export = ui::Named(new QPushButton(QStringLiteral("استخراج داده ها"), this), "B_Export");
    B_Export->setMenu(NewExportMenu(B_Export, [this](grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }));
    B_ResidList = ui::Named(new QPushButton(QStringLiteral("ليست وجوه دريافتي و فاکتورها"), this), "B_ResidList");
    B_Refresh = ui::Named(new QPushButton(QStringLiteral(" بروزرسانی  F5"), this), "B_Refresh");
    for (QPushButton* b : {B_Sms, B_Print, B_Export, B_ResidList, B_Refresh}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    root->addLayout(foot);

    // F7's panel, over the list.
    P_Settle = ui::Named(new QGroupBox(QStringLiteral("تسویه بدون دریافت وجه"), this), "P_Settle");
    P_Settle->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(P_Settle);
    auto* note = new QLabel(
        QStringLiteral("با انجام این کار، برای مانده مبلغ فاکتور مورد نظر شما ، بدون دریافت وجه ، حالت تسویه ثبت می گردد."), P_Settle);
    note->setWordWrap(true);
    pl->addWidget(note);
    auto* dr = new QHBoxLayout;
    Ed_SettleDesc = ui::Named(new QLineEdit(P_Settle), "Ed_SettleDesc");
    Ed_SettleDesc->setMaxLength(240);
    dr->addWidget(new QLabel(QStringLiteral("شرح :"), P_Settle));
    dr->addWidget(Ed_SettleDesc, 1);
    pl->addLayout(dr);
    auto* pb = new QHBoxLayout;
    B_SettleOk = ui::Named(new QPushButton(QStringLiteral("قبول"), P_Settle), "B_SettleOk");
    B_SettleBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_Settle), "B_SettleBack");
    pb->addStretch(1);
    pb->addWidget(B_SettleOk);
    pb->addWidget(B_SettleBack);
    pl->addLayout(pb);
    // The panel belongs to no layout. Its fixed size is what placePanel centres it by, and
    // SettleWithoutMoney raises it above the grid.
    P_Settle->setFixedSize(460, 150);
    P_Settle->hide();

    // The text is set once; loadDetail changes NuFo and opens the query again. The codes 'Bes' and
    // 'Bed' become words and other values an empty text. The order by RowID also decides which
    // receipt is current after opening, and EditReceipt takes the current one.
    MsDetail.SetSQL(QStringLiteral(
        "SELECT d.Nu_Vajh, d.PureVajh, d.HowMoney, d.InAdditionValue, "
        "CASE d.InAdditionKind WHEN 'Bes' THEN 'بس' WHEN 'Bed' THEN 'بده' ELSE '' END AS Side, d.InAdditionDesc "
        "FROM dbo.D_Fo_Liqui d WHERE d.Nu_Fo = :NuFo ORDER BY d.RowID"));

    // Has to exist before the first load, because load() calls Apply on it without a test.
    search_ = new TPatternBox(Ed_Search, cxGrid1->View(), this);
    search_->SetTarget(&MtList, QStringLiteral("GName"));

    // The visitors: the active ones.
    Co_Visitor->addItem(QString(), QString());
    // The blank entry is added outside this block, so it stands at index 0 even when the read
    // fails, and ClearFilters goes back to that index. The trimmed code is kept as each entry's
    // data, because Filter() needs the code and not the label with the name.
    TryDatabase(kWho, {}, [&] {
        db::Query v(&FDM1->MSConnection1);
        v.SetSQL(QStringLiteral("SELECT V_Code, V_Name FROM dbo.Visitor WHERE V_IsActive ORDER BY V_Code"));
        v.Open();
        for (v.First(); !v.Eof(); v.Next())
            Co_Visitor->addItem(v.FieldByName(u"V_Code").AsString().trimmed() + QStringLiteral(" - ")
                                    + v.FieldByName(u"V_Name").AsString().trimmed(),
                                v.FieldByName(u"V_Code").AsString().trimmed());
    });

    connect(SB_Filter, &QPushButton::clicked, this, &TFVajhFactor::SB_FilterClick);
    connect(SB_Clear, &QPushButton::clicked, this, &TFVajhFactor::ClearFilters);
    connect(B_Refresh, &QPushButton::clicked, this, &TFVajhFactor::SB_FilterClick);
    for (QRadioButton* r : {cxRadioButton1, cxRadioButton2, cxRadioButton3})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A change of kind fires toggled twice, once for the button going off and once for the
            // one going on. Without this test the list would be read twice.
            if (on)
                kindChosen();
        });
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the reset in
    // kindChosen does not start a load of its own.
    connect(Co_How, &QComboBox::activated, this, [this] { SB_FilterClick(); });
    const auto bar2 = [this](QPushButton* b, void (TFVajhFactor::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            // Asked again at the click, because the buttons' enabled state dates from the last
            // updateActions.
            if (ActionsAvailable())
                (this->*f)();
        });
    };
    bar2(B_F7, &TFVajhFactor::SettleWithoutMoney);
    bar2(B_CtrlF2, &TFVajhFactor::SetUsance);
    bar2(B_F4, &TFVajhFactor::EditReceipt);
    bar2(B_F2, &TFVajhFactor::ReceiveMoney);
    bar2(B_ShiftF2, &TFVajhFactor::ReceiveCapillary);
    connect(B_SettleOk, &QPushButton::clicked, this, &TFVajhFactor::ConfirmSettle);
    // Giving up clears the text and reads the list again. Escape comes to this same handler
    // through click() in keyPressEvent.
    connect(B_SettleBack, &QPushButton::clicked, this, [this] {
        P_Settle->hide();
        Ed_SettleDesc->clear();
        SB_FilterClick();
    });
    connect(B_Sms, &QPushButton::clicked, this, &TFVajhFactor::SendDebtSms);
    connect(B_ResidList, &QPushButton::clicked, this, &TFVajhFactor::OpenResidList);
    connect(B_Print, &QPushButton::clicked, this, [this] {
        if (!MtList.Active() || MtList.IsEmpty()) {
            ShowMsg(kMsgVajhFactorNoPrint);
            return;
        }
        // The report is chosen and loaded before anything is prepared for it, and a template that
        // does not load ends the printing here.
        const QString name = FDM1->CreateSelectReport(QStringLiteral("D_Vajh_Factors"));
        if (!FDM1->LoadReport(name))
            return;
        report::Report& r = FDM1->frxReport1;
        // Taken once, so that the rows printed and the kind handed to the template come from the
        // same filter.
        const TVajhFactorFilter f = Filter();
        TryDatabase(kWho, {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            // The query is prepared for its SQL text and parameter values and is not opened here.
            // The template's data set Factor gets both and reads the rows itself, so the print
            // shows the database as it is now and not the copy in MtList.
            PrepareVajhFactorList(q, f, false);
            // A template without the query prints what it holds.
            if (!r.SetDataSetSQL(QStringLiteral("Factor"), q.SQL()))
                return;
            db::ParamList& p = r.Params(QStringLiteral("Factor"));
            // A value is copied where both the query and the template know the parameter, so a
            // template with fewer parameters still prints.
            for (const QString& n : {QStringLiteral("Visitor"), QStringLiteral("AzDate"), QStringLiteral("TaDate"),
                                     QStringLiteral("MAzDate"), QStringLiteral("MTaDate"), QStringLiteral("ExitNu")})
                if (db::Param* src = q.Params().Find(n))
                    if (db::Param* dst = p.Find(n))
                        dst->SetValue(src->Value());
        });
        // The template receives the enum's bare number. Renumbering TVajhFactorKind would change
        // the meaning of what existing templates test.
        r.SetVariable(QStringLiteral("Pony_kind"), int(f.kind));
        // FAzDate and FTaDate take the range of invoice dates, TAzDate and TTaDate the range of
        // due dates.
        r.SetObjectText(QStringLiteral("FAzDate"), AzDate->Date());
        r.SetObjectText(QStringLiteral("FTaDate"), TaDate->Date());
        r.SetObjectText(QStringLiteral("TAzDate"), MAzDateBox->Date());
        r.SetObjectText(QStringLiteral("TTaDate"), MTaDateBox->Date());
        FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    });

    // Keeps the lower grid on the invoice under the cursor, however the cursor was moved.
    MtList.AfterScroll = [this](db::DataSet&) { loadDetail(); };
    // A Qt view makes a new selection model whenever setModel is called, so a grid given another
    // model later would need this connection made again.
    connect(cxGrid1->View()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { showSelectedSum(); });

    // Enter walks the dates, then the visitor; Enter on the visitor applies the filter.
    for (QWidget* w : {static_cast<QWidget*>(TaDate), static_cast<QWidget*>(MAzDateBox), static_cast<QWidget*>(MTaDateBox),
                       static_cast<QWidget*>(Co_Visitor), static_cast<QWidget*>(Ed_ExitNu)})
        w->installEventFilter(this);

    // The sender of the reminders comes with the SMS service.
    B_Sms->setEnabled(SmsToAllAvailable());
    // Gives the bar its first state: F7 is hidden, since the form starts with the kind for all
    // invoices.
    updateActions();
    resize(1100, 640);
}

TFVajhFactor::~TFVajhFactor() = default;

QString TFVajhFactor::mAzDate() const { return MAzDateBox->Date(); }
QString TFVajhFactor::mTaDate() const { return MTaDateBox->Date(); }
// Sets the box and nothing more; the rows change with the next SB_FilterClick.
void TFVajhFactor::setMAzDate(const QString& d) { MAzDateBox->SetDate(d); }
void TFVajhFactor::setMTaDate(const QString& d) { MTaDateBox->SetDate(d); }
bool TFVajhFactor::unsettledChosen() const { return cxRadioButton3->isChecked(); }
// False does nothing, because the checked button of an exclusive group cannot be switched off,
// another has to be chosen. True runs kindChosen when the button was not checked before. That load
// reads the dates as they stand then and sets filtered_, so dates given afterwards need another
// SB_FilterClick.
void TFVajhFactor::setUnsettledChosen(bool on)
{
    if (on)
        cxRadioButton3->setChecked(true);
}

TVajhFactorFilter TFVajhFactor::Filter() const
{
    TVajhFactorFilter f;
    // With neither the second nor the third button checked the kind is All.
    f.kind = cxRadioButton2->isChecked()   ? TVajhFactorKind::Settled
             : cxRadioButton3->isChecked() ? TVajhFactorKind::Unsettled
                                           : TVajhFactorKind::All;
    // The combo counts for the settled kind alone. For the others Any is sent, whatever index it
    // still holds.
    f.how = f.kind == TVajhFactorKind::Settled ? TVajhFactorHow(Co_How->currentIndex()) : TVajhFactorHow::Any;
    f.visitor = Co_Visitor->currentData().toString();
    f.fromDate = AzDate->Date();
    f.toDate = TaDate->Date();
    f.fromDue = MAzDateBox->Date();
    f.toDue = MTaDateBox->Date();
    f.exitNumber = Ed_ExitNu->text().trimmed();
    return f;
}

void TFVajhFactor::FormShow()
{
    // An opening that applied its own filter (the notice of unsettled invoices) keeps it.
    if (!filtered_) {
        // A plain opening starts with invoice dates from 30 days ago up to today and leaves the
        // due date boxes as they are.
        AzDate->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-30)));
        TaDate->SetDate(DateToFarsiStr(sys::Clock::Today()));
        SB_FilterClick();
    }
    cxGrid1->RestoreLayout();
    AzDate->setFocus();
    // The form may have been given its size before it was shown, so the panel is centred once more
    // here.
    placePanel();
}

void TFVajhFactor::kindChosen()
{
    // A way of settling chosen earlier must not carry over to the new kind, so it is reset before
    // the load below reads it.
    Co_How->setCurrentIndex(0);
    Co_How->setEnabled(cxRadioButton2->isChecked());
    // The tick column and F7 go together: the settlement without money works on ticked rows and is
    // offered for unsettled invoices alone.
    const bool ticks = cxRadioButton3->isChecked();
    cxGrid1->SetColumnVisible(QStringLiteral("Sel"), ticks);
    B_F7->setVisible(ticks);
    SB_FilterClick();
}

void TFVajhFactor::SB_FilterClick()
{
    // Set before the load, so FormShow keeps an opener's filter even when that load failed.
    filtered_ = true;
    load();
    cxGrid1->setFocus();
}

void TFVajhFactor::load()
{
    // The current invoice is remembered by its number, since its place in the list can change with
    // the new rows. It stays 0 when there is no current row, and then nothing is looked up below.
    int keep = 0;
    current(keep);
    TryDatabase(kWho, {}, [&] {
        PrepareVajhFactorList(MsList, Filter(), true);
        MsList.Open();
        // MtList is closed only after the query has opened. When the query fails, the former rows
        // therefore stay on the screen.
        MtList.Close();
        MtList.CopyFrom(MsList);
        MsList.Close();
    });
    // The typed customer name has to be applied to the fresh rows, and before Locate, because
    // narrowing the rows afterwards could move the cursor off the invoice just found.
    search_->Apply();
    if (keep && MtList.Active())
        MtList.Locate(u"Nu_Fo", keep);
    // Called outright as well as from AfterScroll, so the lower grid is right even when no scroll
    // took place, as with an empty list.
    loadDetail();
    showSelectedSum();
    updateActions();
}

void TFVajhFactor::loadDetail()
{
    int nu = 0;
    // Closed first, so that without a current invoice, or after a failed read, the lower grid
    // stays empty and does not show the rows of another invoice.
    MsDetail.Close();
    if (!current(nu))
        return;
    TryDatabase(kWho, {}, [&] {
        MsDetail.ParamByName(u"NuFo").SetAsInteger(nu);
        MsDetail.Open();
    });
}

// False for a closed or empty list and for a row whose number is 0. In the first two cases nuFo
// keeps the caller's value, so callers start it at 0. Nothing is written through the cast.
bool TFVajhFactor::current(int& nuFo) const
{
    auto& ds = const_cast<db::MemTable&>(MtList);
    if (!ds.Active() || ds.IsEmpty())
        return false;
    nuFo = ds.FieldByName(u"Nu_Fo").AsInteger();
    return nuFo != 0;
}

// Adds up Remain over the selected rows. SelectedViewRows gives positions in the view, so the
// value must come from ViewValue; AllRow counts differently once the list is sorted or narrowed.
// Two selected invoices with 1200000 and 300000 left give 1500000, shown with its digits grouped.
// Without a selection the sum stays zero.
void TFVajhFactor::showSelectedSum()
{
    Currency sum;
    if (MtList.Active()) {
        const int rest = MtList.FieldByName(u"Remain").Index();
        for (int row : cxGrid1->SelectedViewRows())
            sum += db::ValueConv::AsCurrency(MtList.ViewValue(row, rest));
    }
    L_SelectedSum->setText(ui::GroupDigits(sum.ToPlainString()));
}

// Empties the dates instead of going back to the 30 days FormShow starts with. The display kind,
// Co_How and the name search stay as they are.
void TFVajhFactor::ClearFilters()
{
    for (ui::SolarDateEdit* d : {AzDate, TaDate, MAzDateBox, MTaDateBox})
        d->clear();
    Co_Visitor->setCurrentIndex(0);
    Ed_ExitNu->clear();
    SB_FilterClick();
}

// Walks AllRow and not the view, so a tick still counts when the name search has since hidden its
// row. The column positions are looked up once before the loop.
QList<int> TFVajhFactor::Ticked() const
{
    QList<int> out;
    auto& ds = const_cast<db::MemTable&>(MtList);
    if (!ds.Active())
        return out;
    const int sel = ds.FieldByName(u"Sel").Index(), nu = ds.FieldByName(u"Nu_Fo").Index();
    for (int i = 0; i < ds.AllRowCount(); ++i) {
        const db::DataSet::Row r = ds.AllRow(i);
        if (db::ValueConv::AsBoolean(r.value(sel)))
            out << r.value(nu).toInt();
    }
    return out;
}

// Locate makes the invoice the current row, which Edit needs, so the cursor moves and the
// settlement rows follow it. An invoice that is not in the list is passed over without a word.
void TFVajhFactor::Tick(int nuFo, bool on)
{
    if (!MtList.Active() || !MtList.Locate(u"Nu_Fo", nuFo))
        return;
    MtList.Edit();
    MtList.FieldByName(u"Sel").SetAsBoolean(on);
    MtList.Post();
}

// The one test behind the buttons' state, their clicks and the keys, so the three cannot disagree
// about a year that takes no changes.
bool TFVajhFactor::ActionsAvailable() const { return YearTakesChanges(TYearWork::Data); }

void TFVajhFactor::updateActions()
{
    const bool on = ActionsAvailable();
    for (QPushButton* b : {B_F7, B_CtrlF2, B_F4, B_F2, B_ShiftF2})
        b->setEnabled(on);
    // The kind decides whether F7 is seen, the year whether it can be pressed.
    B_F7->setVisible(cxRadioButton3->isChecked());
}

// ---------------------------------------------------------------------------------------
// The action bar.

void TFVajhFactor::SettleWithoutMoney()
{
    // The F7 key arrives here even while its button is hidden, so the kind is tested again.
    if (!cxRadioButton3->isChecked())
        return;
    // Either of the two rights is enough; the refusal needs both to be missing.
    if (!UserAccess.F_IVajhFactor.Has(FA_New) && !UserAccess.F_CVajhFactor.Has(FA_New)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // The question comes before the panel, and nothing is written until ConfirmSettle runs with a
    // description.
    if (!AskYesNo(kMsgVajhFactorAskSettle))
        return;
    Ed_SettleDesc->clear();
    placePanel();
    P_Settle->show();
    P_Settle->raise();
    Ed_SettleDesc->setFocus();
}

void TFVajhFactor::ConfirmSettle()
{
    // A description of blanks counts as empty and is turned back here, before a record is built,
    // with the same text the operation has for -3.
    const QString desc = Ed_SettleDesc->text().trimmed();
    if (desc.isEmpty()) {
        ShowMsg(kMsgVajhFactorNoDesc);
        Ed_SettleDesc->setFocus();
        return;
    }
    QList<int> invoices;
    {
        auto& ds = MtList;
        const int sel = ds.FieldByName(u"Sel").Index(), nu = ds.FieldByName(u"Nu_Fo").Index(),
                  rest = ds.FieldByName(u"Remain").Index();
        for (int i = 0; ds.Active() && i < ds.AllRowCount(); ++i) {
            const db::DataSet::Row r = ds.AllRow(i);
            // A ticked invoice with nothing left to pay is passed over. Of three ticked invoices
            // with 500, 0 and 200 remaining, the first and the third are sent.
            if (db::ValueConv::AsBoolean(r.value(sel)) && db::ValueConv::AsCurrency(r.value(rest)) > Currency())
                invoices << r.value(nu).toInt();
        }
    }
    QList<TRecord> records;
    for (int n : invoices)
        records << settleRecord(n, desc);
    // The records are built in the order of invoices, and the loop below reads results[i] as the
    // answer for invoices[i]. Leaving out or sorting records in between would put wrong numbers in
    // the message.
    const QList<TOpResult> results = RunOperationBatch(kSettleFactorWithoutVajh, records, kWho);
    QStringList refused;
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        // Codes -1 and -2 are gathered by invoice number for one message. Whatever else is not Ok,
        // a refusal with -3 included, counts as a failure.
        if (results[i].kind == TOpResult::Refused && (results[i].code == -1 || results[i].code == -2))
            refused << QString::number(invoices[i]);
        else if (!results[i].Ok())
            failed = true;
    }
    if (!refused.isEmpty())
        ShowMsg(QStringLiteral("فاکتورهاي زير در اين فاصله تسويه شده اند و تسويه نشدند :\r\n") + refused.join(QStringLiteral("، ")));
    // Needs a run without failures and at least one invoice that went through. With five sent and
    // two refused the user sees both messages; with five refused, the list of refusals alone.
    if (!failed && refused.size() < results.size())
        ShowMsg(kMsgVajhFactorSettled);
    // A single success or refusal is enough to go on, because the list is then out of date and has
    // to be read again.
    if (failed && refused.isEmpty() && std::none_of(results.begin(), results.end(), [](const TOpResult& r) { return r.Ok(); }))
        return;   // nothing written: the panel stays with what was typed
    P_Settle->hide();
    Ed_SettleDesc->clear();
    SB_FilterClick();
}

void TFVajhFactor::SetUsance()
{
    // Works on the row under the cursor, not on the ticked ones.
    int nu = 0;
    if (!current(nu))
        return;
    const QString now = MtList.FieldByName(u"Usance").AsString().trimmed();
    QString prompt = QStringLiteral("لطفا موعد تسویه فاکتور را وارد نمایید.");
    if (!now.isEmpty())
        prompt = QStringLiteral("لطفا موعد تسویه فاکتور را وارد نمایید.موعد تسویه فعلی :") + now;
    QString date;
    // Cancelling and confirming without a date both leave the invoice as it was, so a due date can
    // be replaced here but not removed.
    if (!InputQueryDate(font(), QStringLiteral("موعد تسویه"), prompt, date) || date.isEmpty())
        return;
    TRecord r;
    r.Set(QStringLiteral("Nu_Fo"), nu);
    r.Set(QStringLiteral("Usance"), date);
    if (!RunOperation(kSetFactorUsance, r, kWho).Ok())
        return;
    // The list is read again before the message, so the new date already stands behind it.
    SB_FilterClick();
    ShowMsg(kMsgVajhFactorUsanceDone);
}

// Fills in what the receipt form has to know of the invoice that calls it. True means the invoice
// was read. After a database error or when the invoice is not found the result is false and p is
// filled in part, so the callers must not open a form with it.
bool TFVajhFactor::callerContract(int nu, bool partyOnly, TPropertyResidVajh& p)
{
    p.Nu_CalledForm = nu;
    p.TmpSerry_CallForm = -1;
    p.RV_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes;
    p.RV_CFK = CalledResidVajhFormKind::CF_VajhFactor;
    p.TRV_TmpVajhId = 0;
    p.Nu_SavedVajh = 0;
    p.CalledFromFFo = true;
    // What remains of the invoice now, and who owes it.
    bool read = false;
    // Read afresh and not taken from MtList, because money may have been booked since the list was
    // loaded. An invoice of 1000 with 400 received gives a TRV_Price of 600.
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral(
            "SELECT f.Debit_AccCode, (SELECT g.G_Code FROM dbo.Guys_Acc g WHERE g.Acc_Code = f.Debit_AccCode LIMIT 1) AS G_Code, "
            "(SELECT e.Personnel_Code FROM dbo.Personnel_Acc e WHERE e.Acc_Code = f.Debit_AccCode LIMIT 1) AS P_Code, "
            "l.Fo_Pure - l.Fo_Vajh AS Remain "
            "FROM dbo.H_Fo_Liqui l JOIN dbo.H_FO f ON f.NuFO = l.Nu_Fo WHERE l.Nu_Fo = :NuFo"));
        q.ParamByName(u"NuFo").SetAsInteger(nu);
        q.Open();
        if (q.IsEmpty())
            return;
        read = true;
        p.TRV_AccCode = q.FieldByName(u"Debit_AccCode").AsString().trimmed();
        p.TRV_Price = q.FieldByName(u"Remain").AsCurrency();
        const QString guy = q.FieldByName(u"G_Code").AsString().trimmed();
        const QString per = q.FieldByName(u"P_Code").AsString().trimmed();
        // The owner is named by the customer code if the account has one, else by the personnel
        // code, else by the account alone. With partyOnly, as ReceiveCapillary asks, the personnel
        // code is left out and such an account goes as CRT_AccCode.
        if (!guy.isEmpty()) {
            p.RV_TK = CalledResidVajhTarafKind::CRT_GuyCode;
            p.TRV_GuyCode = guy;
        } else if (!per.isEmpty() && !partyOnly) {
            p.RV_TK = CalledResidVajhTarafKind::CRT_PersonnelCode;
            p.TRV_PerCode = per;
        } else {
            p.RV_TK = CalledResidVajhTarafKind::CRT_AccCode;
        }
    });
    return read;
}

void TFVajhFactor::ReceiveMoney()
{
    int nu = 0;
    if (!current(nu))
        return;
    // The right asked for is that of the receipt itself, since the work is done in the receipt
    // form.
    if (!UserAccess.F_ResidVajh_D.Has(FA_New)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!CheckVajhAccounts())
        return;
    TResidVajhOpen open;
    open.Selected_ResidVajh_Kind = Type_ResidVajh::R_DV;
    // A false result opens nothing; the list is read again instead, so an invoice that has gone in
    // the meantime drops out of it.
    if (!callerContract(nu, false, open.PropertyResidVajh)) {
        if (MtList.Active())
            SB_FilterClick();
        return;
    }
    // Names this form as the one to come back to; its ResidVajhClosed enables it and reloads the
    // list.
    open.caller = this;
    if (TFResidVajh* f = OpenResidVajhFor(this, open))
        opened_ = f;
}

void TFVajhFactor::EditReceipt()
{
    int nu = 0;
    if (!current(nu))
        return;
    if (!UserAccess.F_ResidVajh_D.Has(FA_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // Both are needed: an amount received in the list and a settlement row below to take the
    // receipt number from.
    if (MtList.FieldByName(u"Fo_Vajh").AsCurrency() <= Currency() || !MsDetail.Active() || MsDetail.IsEmpty()) {
        ShowMsg(kMsgVajhFactorNoReceipt);
        return;
    }
    // Taken from the current row of the lower grid, so with several receipts for one invoice the
    // user picks the one to open there. A row without a number above zero has no receipt to open.
    const qint64 receipt = MsDetail.FieldByName(u"Nu_Vajh").AsLargeInt();
    if (receipt <= 0) {
        ShowMsg(kMsgVajhFactorNoReceipt);
        return;
    }
    TScreenOpener* opener = ScreenOpener();
    if (!opener)
        return;
    TActionDef def = MoneyDocumentAction(receipt, false, Qt::NoModifier);
    def.steps.push_back(steps::Caption("اصلاح رسيد دريافت وجه"));
    // The action's own last step is kept and called at the end of the new one, so the wrapper adds
    // to it and does not replace it.
    const auto view = def.finish;
    // The step may run when this form has already been closed and destroyed; the QPointer is then
    // null and the form is left alone.
    QPointer<TFVajhFactor> self(this);
    def.finish = [view, self](QWidget* w) {
        // This form is disabled only when the window that opened is a TResidVajhView, which is
        // first told to enable it on closing. With another kind of window nothing would enable it
        // again. The enabling reaches changeEvent, which reloads the list.
        if (auto* v = dynamic_cast<TResidVajhView*>(w); v && self) {
            v->SetReenableOnClose(self);
            self->setEnabled(false);
        }
        if (view)
            view(w);
    };
    opener->Run(def);
}

void TFVajhFactor::ReceiveCapillary()
{
    int nu = 0;
    if (!current(nu))
        return;
    if (!UserAccess.FC_VajhWithBalance) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // Open to invoices with no money received yet; one that has some goes through the ordinary
    // receipt.
    if (MtList.FieldByName(u"Fo_Vajh").AsCurrency() > Currency()) {
        ShowMsg(kMsgVajhFactorHasMoney);
        return;
    }
    const int kind = MtList.FieldByName(u"CapBalanceKind").AsInteger();
    bool known = false;
    // The invoice's settlement kind must exist and either be free of a customer group or belong to
    // the group of the customer behind the debit account. A kind of group 3 does not match a
    // customer of group 5. An account without a customer matches only kinds without a group, since
    // a comparison with NULL is not true. A failed read leaves known false and ends with the same
    // message.
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT count(*) AS n FROM dbo.Cap_BalanceKind c WHERE c.CB_ID = :Kind "
                                "AND (c.GG_ID IS NULL OR c.GG_ID = (SELECT g.G_Group FROM dbo.Guys_Acc a JOIN dbo.Guys g "
                                "ON g.Guy_Code = a.G_Code WHERE a.Acc_Code = :Acc LIMIT 1))"));
        q.ParamByName(u"Kind").SetAsInteger(kind);
        q.ParamByName(u"Acc").SetAsString(MtList.FieldByName(u"Debit_AccCode").AsString().trimmed());
        q.Open();
        known = q.FieldByName(u"n").AsInteger() > 0;
    });
    if (!known) {
        ShowMsg(kMsgVajhFactorNoCapKind);
        return;
    }
    if (!CheckVajhAccounts())
        return;
    if (!UserAccess.F_ResidVajh_D.Has(FA_New)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // The capillary receipt form comes with the outside sales channels: nothing until then.
    TCapDVajhOpen open{.date = DateToFarsiStr(sys::Clock::Today()), .balanceKind = kind, .caller = this};
    if (!callerContract(nu, true, open.PropertyResidVajh))
        return;
    // Made by its registered name. When the result is null, this form has not been disabled yet
    // and stays usable.
    QWidget* f = CreateRegisteredForm(QStringLiteral("TFCap_DVajh"), this, open);
    if (!f)
        return;
    opened_ = f;
    // Disabled once the receipt form exists, because here it is the end of that form that enables
    // this one again.
    setEnabled(false);
    connect(f, &QObject::destroyed, this, [this] {
        setEnabled(true);
        SB_FilterClick();
    });
    f->show();
}

// The kind of form that closed makes no difference. Enabling comes before the reload, because the
// reload sets the focus and a disabled widget cannot take it.
void TFVajhFactor::ResidVajhClosed(CalledResidVajhFormKind)
{
    setEnabled(true);
    SB_FilterClick();
}

// The load is queued, so it runs from the event loop after the enabling is done and not in the
// middle of another window's closing. While MtList is not active there is nothing to bring up to
// date, and no query is run.
void TFVajhFactor::changeEvent(QEvent* e)
{
    TQxForm::changeEvent(e);
    // Enabled again by the receipt editor it waited for: what it shows may have changed.
    if (e->type() == QEvent::EnabledChange && isEnabled() && MtList.Active())
        QMetaObject::invokeMethod(this, [this] { load(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------
// The reminders.

void TFVajhFactor::SendDebtSms()
{
    if (!SmsToAllAvailable())
        return;
    QString pattern;
    // The text comes from the first options row by R_ID. A failed read leaves the pattern empty
    // and ends with the same message as a missing template.
    TryDatabase(kWho, {}, [&] {
        pattern = FDM1->MSConnection1
                      .ExecScalar(QStringLiteral("SELECT btrim(Rpt_BedehList_SmsText) FROM dbo.Options_SMS_AutoSend ORDER BY R_ID LIMIT 1"))
                      .toString()
                      .trimmed();
    });
    if (pattern.isEmpty()) {
        ShowMsg(kMsgVajhFactorNoTemplate);
        return;
    }
    QStringList numbers, texts;
    if (MtList.Active()) {
        auto& ds = MtList;
        const int sel = ds.FieldByName(u"Sel").Index(), mob = ds.FieldByName(u"Mobile").Index(),
                  title = ds.FieldByName(u"PrintTitle").Index(), bal = ds.FieldByName(u"Mandeh").Index();
        const QString today = DateToFarsiStr(sys::Clock::Today());
        for (int i = 0; i < ds.AllRowCount(); ++i) {
            const db::DataSet::Row r = ds.AllRow(i);
            const QString mobile = r.value(mob).toString().trimmed();
            // A row needs a tick and a number that passes CheckMobileNumber. Of three ticked rows,
            // one with a number that does not pass, two messages are made.
            if (!db::ValueConv::AsBoolean(r.value(sel)) || !CheckMobileNumber(mobile))
                continue;
            // The number and its text are added in the same pass, so the two lists keep the same
            // length and order, and the entry at a position in one belongs to that in the other.
            numbers << mobile;
            TDebtSmsValues v;
            v.name = r.value(title).toString().trimmed();
            v.date = today;
            // The amount is the balance of the customer's account, not what remains of this
            // invoice.
            v.balance = db::ValueConv::AsCurrency(r.value(bal));
            v.company = FDM0 ? FDM0->Co_Name.trimmed() : QString();
            v.telephone = FDM0 ? FDM0->Co_Tel.trimmed() : QString();
            texts << ExpandDebtSmsText(pattern, v);
        }
    }
    if (numbers.isEmpty()) {
        ShowMsg(kMsgVajhFactorNoRecipient);
        return;
    }
    if (SendSmsToAll(numbers, texts))
        ShowMsg(kMsgVajhFactorSmsSent);
}

void TFVajhFactor::OpenResidList()
{
    const QString e = Edition();
    // The edition decides which of the two rights counts. An edition not named here is refused
    // whatever the user's rights are.
    const bool allowed = ((e == u"CORVANTISEN" || e == u"BRANCH") && UserAccess.F_IVajhFactor.Has(FA_Edit))
                         || (e == u"VURORURID" && UserAccess.F_CVajhFactor.Has(FA_Edit));
    if (!allowed) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // The name typed in the search box goes along as the payer's name, so the list opens on the
    // same customer.
    TResidListWithFactorsOpen open{.payerName = Ed_Search->text().trimmed()};
    // A list that is already open is brought to the front as it stands; the payer's name is not
    // handed to it.
    if (TScreenOpener* opener = ScreenOpener())
        if (QWidget* open1 = opener->FindScreen(QStringLiteral("FResidListWithFactors"))) {
            opener->BringToFront(open1);
            return;
        }
    // Owned by the main window and not by this form, so it stays open when this form closes.
    if (QWidget* f = CreateRegisteredForm(QStringLiteral("TFResidListWithFactors"), ui::MainWindow(), open)) {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        ui::CentreInWorkArea(f);
    }
}

// ---------------------------------------------------------------------------------------
// Keys.

void TFVajhFactor::keyPressEvent(QKeyEvent* e)
{
    // Other flags, such as the keypad's, are dropped, so the comparisons below look at Shift, Ctrl
    // and Alt alone.
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const auto bar = [&](void (TFVajhFactor::*f)()) {
        // The key is accepted even when the action is not available, so it does not travel on and
        // set off something else.
        if (ActionsAvailable())
            (this->*f)();
        e->accept();
    };
    // While the panel is open, Escape goes back from it and does not reach the base class. The
    // other keys are handled as usual.
    if (P_Settle->isVisible()) {
        if (e->key() == Qt::Key_Escape) {
            B_SettleBack->click();
            e->accept();
            return;
        }
    }
    switch (e->key()) {
    // The same key serves three actions, told apart by an exact match of the modifiers. Another
    // combination, such as Ctrl+Shift, goes on to the base class.
    case Qt::Key_F2:
        if (mods == Qt::ShiftModifier)
            return bar(&TFVajhFactor::ReceiveCapillary);
        if (mods == Qt::ControlModifier)
            return bar(&TFVajhFactor::SetUsance);
        if (mods == Qt::NoModifier)
            return bar(&TFVajhFactor::ReceiveMoney);
        break;
    case Qt::Key_F4:
        if (mods == Qt::NoModifier)
            return bar(&TFVajhFactor::EditReceipt);
        break;
    case Qt::Key_F7:
        if (mods == Qt::NoModifier)
            return bar(&TFVajhFactor::SettleWithoutMoney);
        break;
    case Qt::Key_F5:
    case Qt::Key_F6:
        SB_FilterClick();
        e->accept();
        return;
    case Qt::Key_Delete:
        // In a line edit Del belongs to the text; elsewhere on the form it clears the filters.
        if (focusWidget() != Ed_Search && !qobject_cast<QLineEdit*>(focusWidget())) {
            ClearFilters();
            e->accept();
            return;
        }
        break;
    default:
        break;
    }
    TQxForm::keyPressEvent(e);
}

// Returning true swallows the Enter, so neither the box nor the form acts on it a second time.
bool TFVajhFactor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == TaDate) {
                MAzDateBox->setFocus();
                return true;
            }
            if (o == MAzDateBox) {
                MTaDateBox->setFocus();
                return true;
            }
            if (o == MTaDateBox) {
                Co_Visitor->setFocus();
                // Opened at once so a visitor can be picked with the arrows; the next Enter that
                // reaches the combo applies the filter.
                Co_Visitor->showPopup();
                return true;
            }
            if (o == Co_Visitor || o == Ed_ExitNu) {
                SB_FilterClick();
                return true;
            }
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFVajhFactor::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    // The panel is in no layout, so nothing else would move it when the form changes size.
    placePanel();
}

// Half of the space left over goes on either side: in a form of 1100 by 640 the panel of 460 by
// 150 stands at 320, 245.
void TFVajhFactor::placePanel()
{
    P_Settle->move((width() - P_Settle->width()) / 2, (height() - P_Settle->height()) / 2);
}

// Registers the form by name, so it can be created without the caller knowing its class. The name
// is what openers ask for and has to stay as it is.
void RegisterVajhFactorScreen() { RegisterScreen<TFVajhFactor>(QStringLiteral("TFVajhFactor")); }
