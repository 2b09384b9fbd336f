/*
 * Shows an issued service invoice, found by its kind and number, and corrects it through a
 * temporary copy. LoadNumber reads the header and lines and sets Shown, the number on display,
 * which is 0 when there is none. StartCorrection has the server make the copy and keeps its id in
 * TmpID_Edit_FS; while that id is above 0 the line entry, discount, tax and commission write to
 * the copy, and the issued invoice stays as it is. SaveCorrection checks the copy, issues it over
 * the invoice and clears the id before the window closes. Date, note and reference can also be
 * changed on the issued invoice directly, through setHeader.
 */
#include "drafts/UEditBill_S.h"

#include "drafts/UServiceKind.h"
#include "drafts/UServiceLines.h"

#include "invoices/UInvoiceMoney.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UYearRule.h"
#include "drafts/UPishFactor.h"
#include "invoices/UEditBill.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The issued header of a number and kind with its party and voucher.
const char* const kHeadSql =
    "SELECT h.H_FS_Id, h.H_FS_Nu, h.H_FS_Date, h.H_FS_AccTarafHesab, h.H_FS_Note, h.H_FS_Desc, h.H_FS_SumPrice, "
    "h.H_FS_KTakhfif, h.H_FS_Takhfif, h.H_FS_Sum_Tax, h.IdLinkNumber, s.M_Num AS H_FS_NuSanad, "
    "coalesce(g.G_Name, btrim(a.Acc_Name)) AS PartyName, ga.G_Code, g.Tel, g.Addr, "
    "CASE WHEN g.Guy_Code IS NOT NULL THEN g.G_Credit ELSE a.L_Bedeh END AS Credit, "
    "l.RefNu, l.RefNote, l.RefShDate, h.MarketManPrice, h.PCode_MarketMan, h.MarketManDesc, h.ExC_Code\n"
    "FROM dbo.H_FS h LEFT JOIN dbo.HeadS s ON s.A_Num = h.H_FS_S_A_Num\n"
    "LEFT JOIN dbo.Guys_Acc ga ON ga.Acc_Code = h.H_FS_AccTarafHesab LEFT JOIN dbo.Guys g ON g.Guy_Code = ga.G_Code\n"
    "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = h.H_FS_AccTarafHesab\n"
    "LEFT JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber\n"
    "WHERE h.H_FS_Kind = :Kind AND h.H_FS_Nu = :Nu";

// The line total is worked out here: quantity times price is cut to whole units first, then the
// discount comes off and tax and duty go on. For 2.5 at 1001, discount 100, tax 90 and duty 0, the
// product 2502.5 becomes 2502 and the total 2492. A line without a unit still shows, because the
// unit is left joined.
const char* const kLinesSql =
    "SELECT d.De_FS_RowID, d.De_FS_KsCode, d.De_FS_Note, d.De_FS_Desc, d.De_FS_KQty, d.De_FS_KPrice, d.De_FS_Takhfif, "
    "d.De_FS_Tax, d.De_FS_Duty, trunc((d.De_FS_KQty * d.De_FS_KPrice)::numeric) - d.De_FS_Takhfif + d.De_FS_Tax + "
    "d.De_FS_Duty AS De_FS_Total, k.Ks_Name, u.Name\n"
    "FROM dbo.D_FS d JOIN dbo.KalaS k ON k.Ks_Code = d.De_FS_KsCode LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.Ks_UCode\n"
    "WHERE d.De_FS_Id = :Id ORDER BY d.De_FS_RowID";

// One procedure serves three separate edits: the date, the note and the reference. The number and
// kind find the invoice, and the values an edit does not touch arrive empty, which is why they go
// through OrNull.
const TOperation kSetServiceHeader{
    .procedure = QStringLiteral("Set_FS_Header;1"),
    .args = {TArg("Nu_FS"), TArg("FS_Kind"), OrNull("H_FS_Date"), OrNull("H_FS_Note"), OrNull("RefNu"), OrNull("RefNote"),
             OrNull("RefDate")},
    .outcomes = {{-1, kMsgYearClosed}},
    .failure = kMsgChangeFailed,
    .changes = {QStringLiteral("H_FS")},
};
// Cancel works on its own copy of this operation, since the activity to log depends on the
// window's kind and cannot stand in a shared constant. Cancel also treats -5 apart from the other
// refusals, so the codes here and there must agree.
const TOperation kCancelServiceInvoice{
    .procedure = QStringLiteral("Del_F_S;1"),
    .args = {TArg("NuF_S"), TArg("FS_Kind")},
    .outcomes = {{-1, QStringLiteral("شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد")},
                 {-2, QStringLiteral("سند حاوي فاکتور صادر شده است. شما قادر به حذف فاکتور نيستيد")},
                 {-5, kMsgEditBillSCancelFailed}},
    .failure = kMsgEditBillSCancelFailed,
    .changes = {QStringLiteral("H_FS")},
};

// On success the result code is not a plain status but the id of the new copy, which
// StartCorrection puts into TmpID_Edit_FS. The negative codes are refusals.
const TOperation kMakeCorrectionCopy{
    .procedure = QStringLiteral("Create_View_FS;1"),
    .args = {TArg("Nu_FS"), TArg("FS_Kind")},
    .outcomes = {{-1, QStringLiteral("شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد")},
                 {-2, QStringLiteral("فاکتور مورد نظر فاقد اطلاعات است")},
                 {-3, QStringLiteral("سند فاکتور مورد نظر صادر شده است.\rشما قادر به ويرايش اطلاعات اين فاکتور نيستيد!")},
                 {-5, QStringLiteral("خطا در هنگام ايجاد نمايش فاکتور")}},
    .failure = QStringLiteral("خطا در هنگام ايجاد نمايش فاکتور"),
};
// The copy's header as the save writes it first.
const TOperation kWriteCopyHeader{
    .statement = QStringLiteral(
        "UPDATE dbo.TmpH_FS SET FS_Takhfif = CAST(:Takhfif AS numeric), FS_Note = :FS_Note, RefNu = :RefNu, "
        "RefNote = :RefNote, RefDate = :RefDate WHERE FS_Id = :TmpId"),
    .args = {TArg("Takhfif"), OrNull("FS_Note"), OrNull("RefNu"), OrNull("RefNote"), OrNull("RefDate"), TArg("TmpId")},
};

} // namespace

// Builds the widgets first, then wires them, and only then calls Reset, SetFactorAccess and
// LoadNumber, which touch nearly all of them. A widget added here must be created before those
// calls. The window keeps a pointer to the kind, so the object ServiceKind returns has to outlive
// it.
TFEditBill_S::TFEditBill_S(QWidget* owner, const TEditBillSOpen& open)
    : TDocumentWindow(owner, QStringLiteral("FEditBill_S")), kind_(&ServiceKind(open.Ed_Bill_S_Kind)), openNumber_(open.number)
{
    SetDocumentKind(DocKindOf(open.Ed_Bill_S_Kind));
    setObjectName(who_);
    // The invoice key is this kind together with the number; every statement here that looks up an
    // issued invoice passes both.
    Selected_FS_Kind = kind_->fsKind;
    MsHead.SetConnection(&FDM1->MSConnection1);
    MsHead.SetSQL(QString::fromLatin1(kHeadSql));
    MsLines.SetSQL(QString::fromLatin1(kLinesSql));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    auto* head = ui::Named(new QFrame(this), "P_Header");
    head->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(head);
    const auto label = [&](const QString& t) { return new QLabel(t, head); };
    Edit1 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    auto* nav = new QHBoxLayout;
    const auto navButton = [&](const char* name, const QString& caption) {
        auto* b = ui::Named(new QPushButton(caption, head), name);
        // Without focus of their own, these buttons leave the keyboard where it was when they are
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        nav->addWidget(b);
        return b;
    };
    B_First = navButton("B_First", QStringLiteral("اولين"));
    B_Prior = navButton("B_Prior", QStringLiteral("قبلي"));
    B_Next = navButton("B_Next", QStringLiteral("بعدي"));
    B_Last = navButton("B_Last", QStringLiteral("آخرين"));
    L_Date = PanelLabel(head, "L_Date", 90, true);
    ChangeDate_Btn = ui::Named(new QToolButton(head), "ChangeDate_Btn");
    ChangeDate_Btn->setText(QStringLiteral("..."));
    ChangeDate_Btn->setToolTip(QStringLiteral("تعيير تاريخ فاکتور"));
    Label23 = PanelLabel(head, "Label23", 90, true);
    // The filter gives the voucher number its link look under the mouse and opens the voucher on a
    // double click.
    Label23->installEventFilter(this);
    SpeedButton3 = ui::Named(new QToolButton(head), "SpeedButton3");
    SpeedButton3->setText(QStringLiteral("..."));
    SpeedButton3->setToolTip(QStringLiteral("چاپ قبض انبار مربوطه"));
    cxNote = ui::Named(new QLineEdit(head), "cxNote");
    cxNote->setEnabled(false);
    cxNote->setMaxLength(256);
    SpeedButton4 = ui::Named(new QToolButton(head), "SpeedButton4");
    SpeedButton4->setText(QStringLiteral("..."));
    // A checkable button has already flipped when its clicked signal comes, so ToggleNote reads
    // the new state: checked means open the box, unchecked means save it. RzToolButton1 works the
    // same way for the reference.
    SpeedButton4->setCheckable(true);
    g->addWidget(label(QStringLiteral("شماره فاکتور :")), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addLayout(nav, 0, 2, 1, 2);
    g->addWidget(label(QStringLiteral("تاريخ فاکتور :")), 1, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(L_Date, 1);
    dateRow->addWidget(ChangeDate_Btn);
    g->addLayout(dateRow, 1, 1);
    g->addWidget(label(QStringLiteral("شماره سند :")), 1, 2);
    auto* voucherRow = new QHBoxLayout;
    voucherRow->addWidget(Label23, 1);
    voucherRow->addWidget(SpeedButton3);
    g->addLayout(voucherRow, 1, 3);
    g->addWidget(label(QStringLiteral("شرح فاکتور :")), 2, 0);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(cxNote, 1);
    noteRow->addWidget(SpeedButton4);
    g->addLayout(noteRow, 2, 1, 1, 3);
    // The reference invoice: number and date, then its note with the button that opens them.
    cx_RefNu = ui::Named(new QLineEdit(head), "cx_RefNu");
    cx_RefDate = ui::Named(new ui::SolarDateEdit(head), "cx_RefDate");
    cx_RefDate->setLayoutDirection(Qt::LeftToRight);
    cx_RefNot = ui::Named(new QLineEdit(head), "cx_RefNot");
    cx_RefNu->setMaxLength(30);
    cx_RefNot->setMaxLength(200);
    RzToolButton1 = ui::Named(new QToolButton(head), "RzToolButton1");
    RzToolButton1->setText(QStringLiteral("..."));
    RzToolButton1->setCheckable(true);
    QLabel* refLabels[] = {label(QStringLiteral("شماره فاکتور مرجع :")), label(QStringLiteral("تاريخ  :")),
                           label(QStringLiteral("شـــرح  :"))};
    g->addWidget(refLabels[0], 3, 0);
    g->addWidget(cx_RefNu, 3, 1);
    g->addWidget(refLabels[1], 3, 2);
    g->addWidget(cx_RefDate, 3, 3);
    g->addWidget(refLabels[2], 4, 0);
    // Kept as a group so that SetFactorAccess can show or hide the reference's labels, boxes and
    // button together.
    referenceGroup_ = {refLabels[0], refLabels[1], refLabels[2], cx_RefNu, cx_RefDate, cx_RefNot, RzToolButton1};
    auto* refRow = new QHBoxLayout;
    refRow->addWidget(cx_RefNot, 1);
    refRow->addWidget(RzToolButton1);
    g->addLayout(refRow, 4, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    top->addWidget(head, 3);

    auto* party = ui::Named(new QFrame(this), "P_Party");
    party->setFrameShape(QFrame::StyledPanel);
    auto* pg = new QGridLayout(party);
    Label13 = ui::Named(new QLabel(kind_->partyPanel, party), "Label13");
    L_Name = PanelLabel(party, "L_Name", 180);
    L_Name->installEventFilter(this);
    L_Code = PanelLabel(party, "L_Code");
    L_Tel = PanelLabel(party, "L_Tel");
    L_Addr = PanelLabel(party, "L_Addr", 180);
    L_Acc = PanelLabel(party, "L_Acc");
    L_Credit = PanelLabel(party, "L_Credit", 90, true);
    pg->addWidget(Label13, 0, 0, 1, 4);
    pg->addWidget(new QLabel(QStringLiteral("نــــام :"), party), 1, 0);
    pg->addWidget(L_Name, 1, 1, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("کد شرکت :"), party), 2, 0);
    pg->addWidget(L_Code, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("تلـفن :"), party), 2, 2);
    pg->addWidget(L_Tel, 2, 3);
    pg->addWidget(new QLabel(QStringLiteral("آدرس :"), party), 3, 0);
    pg->addWidget(L_Addr, 3, 1, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("کد حسابداري :"), party), 4, 0);
    pg->addWidget(L_Acc, 4, 1);
    pg->addWidget(new QLabel(QStringLiteral("مقدار اعتبار :"), party), 4, 2);
    pg->addWidget(L_Credit, 4, 3);
    top->addWidget(party, 2);

    auto* side = new QVBoxLayout;
    dxButton3 = ui::Named(new QPushButton(QStringLiteral("اصلاح   Insert"), this), "dxButton3");
    dxButton2 = ui::Named(new QPushButton(QStringLiteral("ابطال    Del"), this), "dxButton2");
    dxButton5 = ui::Named(new QPushButton(QStringLiteral("ذخيره  Ctrl+S"), this), "dxButton5");
    dxButton4 = ui::Named(new QPushButton(QStringLiteral("چاپ  Ctrl+P"), this), "dxButton4");
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    // Tab reaches these buttons but a click does not focus them, so the box or grid in use keeps
    // the focus.
    for (QPushButton* b : {dxButton3, dxButton2, dxButton5, dxButton4, dxButton1}) {
        b->setFocusPolicy(Qt::TabFocus);
        side->addWidget(b);
    }
    side->addStretch(1);
    top->addLayout(side);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), this));
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    bar->addWidget(cxTextEdit2, 1);
    cxHeader1 = ui::Named(new QWidget(this), "cxHeader1");
    auto* sections = new QHBoxLayout(cxHeader1);
    sections->setContentsMargins(0, 0, 0, 0);
    const auto section = [&](const char* name, const QString& caption) {
        auto* b = ui::Named(new QPushButton(caption, cxHeader1), name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        sections->addWidget(b);
        return b;
    };
    B_Edit = section("B_Edit", QStringLiteral("F4 = اصلاح کالا"));
    B_Delete = section("B_Delete", QStringLiteral(" F3 = حذف کالا "));
    B_Search = section("B_Search", QStringLiteral(" F2 =  اضافه کردن کالا"));
    bar->addWidget(cxHeader1);
    auto* discountLabel = new QLabel(QStringLiteral("تخفيف کلي فاكتور :"), this);
    bar->addWidget(discountLabel);
    cxdarsad = ui::Named(new QLineEdit(this), "cxdarsad");
    // The pattern lets through up to three digits and two decimals, so 12.75 and .5 can be typed,
    // but so can 999.99. The limit of 100 is kept by the handler of textEdited below.
    cxdarsad->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,2})?")), cxdarsad));
    cxdarsad->setLayoutDirection(Qt::LeftToRight);
    cxdarsad->setFixedWidth(60);
    cxdarsad->setPlaceholderText(QStringLiteral("%"));
    bar->addWidget(cxdarsad);
    cxTakhfifFactor = ui::Named(new QLineEdit(this), "cxTakhfifFactor");
    discountGroup_ = {discountLabel, cxdarsad, cxTakhfifFactor};
    // Fifteen digits at most stay well inside a 64-bit integer, so toLongLong on this text cannot
    // overflow. The pattern also accepts an empty box, which the code that reads it has to take as
    // 0.
    cxTakhfifFactor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), cxTakhfifFactor));
    cxTakhfifFactor->setLayoutDirection(Qt::LeftToRight);
    cxTakhfifFactor->setFixedWidth(110);
    bar->addWidget(cxTakhfifFactor);
    Chk_AutoCalcTax = ui::Named(new QCheckBox(QStringLiteral("ماليات"), this), "Chk_AutoCalcTax");
    bar->addWidget(Chk_AutoCalcTax);
    root->addLayout(bar);

    Tv_S = ui::Named(new grid::GridView(this), "Tv_S");
    Tv_S->horizontalHeader()->setMinimumSectionSize(40);
    // These are the columns of the issued lines. The copy's lines have other field names, so
    // StartCorrection replaces the whole set along with the data set.
    Tv_S->SetColumns({
        {.field = QStringLiteral("De_FS_Note"), .caption = QStringLiteral("شرح خدمات"), .width = 200},
        {.field = QStringLiteral("De_FS_KQty"), .caption = QStringLiteral("تعداد"), .width = 55},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 55},
        {.field = QStringLiteral("De_FS_KPrice"), .caption = QStringLiteral("مبلغ"), .width = 95},
        {.field = QStringLiteral("De_FS_Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 80},
        {.field = QStringLiteral("De_FS_Tax"), .caption = QStringLiteral("ماليات"), .width = 70},
        {.field = QStringLiteral("De_FS_Duty"), .caption = QStringLiteral("عوارض"), .width = 60},
        {.field = QStringLiteral("De_FS_Total"), .caption = QStringLiteral("جمع"), .width = 100},
        {.field = QStringLiteral("De_FS_Desc"), .caption = QStringLiteral("شرح"), .width = 130},
    });
    Tv_S->SetDataSet(&MsLines);
    root->addWidget(Tv_S, 1);
    cxDesc = ui::Named(new QPlainTextEdit(this), "cxDesc");
    cxDesc->setReadOnly(true);
    cxDesc->setMaximumHeight(44);
    auto* descRow = new QHBoxLayout;
    descRow->addWidget(new QLabel(QStringLiteral("توضيحات :"), this));
    descRow->addWidget(cxDesc, 1);
    root->addLayout(descRow);
    P_Porsant = ui::Named(new QWidget(this), "P_Porsant");
    auto* pr = new QHBoxLayout(P_Porsant);
    pr->setContentsMargins(0, 0, 0, 0);
    Co_MarketMan = ui::Named(new ui::LookupBox(P_Porsant), "Co_MarketMan");
    Co_MarketMan->SetClearable(true);
    Co_MarketMan->setMinimumWidth(160);
    RzSpinEdit2 = ui::Named(new QDoubleSpinBox(P_Porsant), "RzSpinEdit2");
    // The spin box itself holds the percentage between 0 and 100, so CalcPorsant needs no check
    // for an upper limit.
    RzSpinEdit2->setRange(0, 100);
    RzSpinEdit2->setSingleStep(0.5);
    RzSpinEdit2->setDecimals(2);
    SpeedButton6 = ui::Named(new QPushButton(QStringLiteral("محاسبه مبلغ از روي درصد"), P_Porsant), "SpeedButton6");
    Cx_PorsantPrice = ui::Named(new QLineEdit(P_Porsant), "Cx_PorsantPrice");
    Cx_PorsantPrice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), Cx_PorsantPrice));
    Cx_PorsantPrice->setLayoutDirection(Qt::LeftToRight);
    Cx_PorsantPrice->setFixedWidth(110);
    Cx_MarketManDesc = ui::Named(new QLineEdit(P_Porsant), "Cx_MarketManDesc");
    pr->addWidget(new QLabel(QStringLiteral("درصد پورسانت پرسنل(Shift+5) :"), P_Porsant));
    pr->addWidget(Co_MarketMan);
    pr->addWidget(RzSpinEdit2);
    pr->addWidget(SpeedButton6);
    pr->addWidget(new QLabel(QStringLiteral("مبلغ :"), P_Porsant));
    pr->addWidget(Cx_PorsantPrice);
    pr->addWidget(new QLabel(QStringLiteral("شرح :"), P_Porsant));
    pr->addWidget(Cx_MarketManDesc, 1);
    root->addWidget(P_Porsant);

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("تعداد اقلام :"), this));
    L_Items = PanelLabel(this, "L_Items", 40, true);
    foot->addWidget(L_Items);
    foot->addWidget(new QLabel(QStringLiteral("سري فاکتور :"), this));
    L_TmpId = PanelLabel(this, "L_TmpId", 50, true);
    foot->addWidget(L_TmpId);
    const auto total = [&](const char* name, const QString& caption) { return AddTotal(foot, name, caption, {}, 110, 1); };
    L_SumPrice = total("L_SumPrice", QStringLiteral("جمع ناخالص :"));
    L_Takhfif = total("L_Takhfif", QStringLiteral("جمع تخفيف :"));
    L_Tax = total("L_Tax", QStringLiteral("جمع مــاليات :"));
    L_TotPrice = total("L_TotPrice", QStringLiteral("قابل پرداخت :"));
    root->addLayout(foot);

    connect(B_First, &QPushButton::clicked, this, [this] { Navigate(0); });
    connect(B_Prior, &QPushButton::clicked, this, [this] { Navigate(1); });
    connect(B_Next, &QPushButton::clicked, this, [this] { Navigate(2); });
    connect(B_Last, &QPushButton::clicked, this, [this] { Navigate(3); });
    connect(ChangeDate_Btn, &QToolButton::clicked, this, &TFEditBill_S::ChangeDate);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFEditBill_S::PrintVoucher);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFEditBill_S::ToggleNote);
    connect(RzToolButton1, &QToolButton::clicked, this, &TFEditBill_S::ToggleReference);
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(dxButton2, &QPushButton::clicked, this, &TFEditBill_S::Cancel);
    connect(dxButton4, &QPushButton::clicked, this, &TFEditBill_S::Print);
    connect(dxButton3, &QPushButton::clicked, this, &TFEditBill_S::StartCorrection);
    connect(dxButton5, &QPushButton::clicked, this, &TFEditBill_S::SaveCorrection);
    MsCopyLines.SetConnection(&FDM1->MSConnection1);
    MsCopyLines.SetSQL(ServiceTmpLinesSql());
    SetHeaderParams({{QStringLiteral("Kind"), Selected_FS_Kind}});
    // The totals row of the copy. The percentage box, CalcPorsant and SaveCorrection take gross
    // and payable from this query, not from the formatted labels.
    MsCopyHead.SetSQL(QStringLiteral("SELECT FS_Items, FS_SumPrice, FS_KTakhfif, FS_Takhfif, Fs_Sum_Tax, FS_TotPrice "
                                     "FROM dbo.TmpH_FS WHERE FS_Id = :Id AND FS_Kind = :Kind"));
    // The line entry gets the copy's id and the tax switch through callbacks, asked at the time of
    // use. A value handed over here would be wrong later, because the id is 0 until
    // StartCorrection sets it.
    Lines = new TServiceLineEntry(this, *kind_, MsCopyLines, cxTextEdit2, Tv_S);
    Lines->items = &FDM1->MsKalaSExistsForEdit;
    Lines->editItems = &FDM1->MsKalaSExistsForEdit;
    Lines->tempId = [this] { return TmpID_Edit_FS; };
    Lines->tax = [this] { return Chk_AutoCalcTax->isChecked(); };
    // Line commands work only on a copy; the lines of an issued invoice are for reading.
    Lines->enabled = [this] { return TmpID_Edit_FS > 0; };
    Lines->notFound = QStringLiteral("كالاي مورد نظر يافت نشد");
    // Reads the copy's lines again after a change and puts the cursor back on the given row id.
    // With row 0, as StartCorrection passes it, the cursor goes to the last line. The query is
    // closed first so that it runs anew with the current copy id.
    Lines->refresh = [this](qint64 row) {
        TryDatabase(objectName(), {}, [&] {
            MsCopyLines.Close();
            BindParams(MsCopyLines, {{"TmpId", TmpID_Edit_FS}});
            MsCopyLines.Open();
            if (row > 0)
                MsCopyLines.Locate(u"D_FS_RowId", QVariant::fromValue(row));
            else
                MsCopyLines.Last();
        });
        // A copy without lines has a gross of nothing to take a discount from, so the box goes
        // back to 0. A blank box or one that already reads 0 is left alone.
        if (!Lines->HasLines() && !cxTakhfifFactor->text().trimmed().isEmpty() && cxTakhfifFactor->text().toLongLong() != 0)
            cxTakhfifFactor->setText(QStringLiteral("0"));
        ReadCopyTotals();
    };
    // The toggled signal also comes from setChecked in code, not just from the user. That is why
    // Reset and LoadNumber block the box's signals when they set it; otherwise showing an invoice
    // would run ApplyTax.
    connect(Chk_AutoCalcTax, &QCheckBox::toggled, this, &TFEditBill_S::ApplyTax);
    MsMarketMen.SetConnection(&FDM1->MSConnection1);
    // Only active personnel marked as marketers are offered, in order of name.
    MsMarketMen.SetSQL(QStringLiteral("SELECT P_Code, P_Name FROM dbo.Personnel WHERE P_IsActice AND P_IsMarketMan ORDER BY P_Name"));
    TryDatabase(objectName(), {}, [this] { MsMarketMen.Open(); });
    Co_MarketMan->SetListSource(&MsMarketMen, QStringLiteral("P_Code"), QStringLiteral("P_Name"),
                                {{QStringLiteral("P_Name"), QStringLiteral("نام پرسنل")}, {QStringLiteral("P_Code"), QStringLiteral("کد پرسنل")}});
    connect(SpeedButton6, &QPushButton::clicked, this, &TFEditBill_S::CalcPorsant);
    // textEdited comes from typing alone, so filling the box with setText writes nothing. Code
    // that sets the amount and wants it stored calls WriteCommission itself, as CalcPorsant does.
    connect(Cx_PorsantPrice, &QLineEdit::textEdited, this, &TFEditBill_S::WriteCommission);
    // The description, like the marketer below, is written at once only when there is an amount
    // above 0. Nothing is lost by waiting: WriteCommission stores amount, marketer and description
    // together as soon as an amount is typed.
    connect(Cx_MarketManDesc, &QLineEdit::textEdited, this, [this] {
        if (Cx_PorsantPrice->text().toLongLong() > 0)
            WriteCommission();
    });
    connect(Co_MarketMan, &QComboBox::currentIndexChanged, this, [this] {
        if (Cx_PorsantPrice->text().toLongLong() > 0)
            WriteCommission();
    });
    connect(B_Search, &QPushButton::clicked, this, [this] { Lines->Add(); });
    connect(B_Edit, &QPushButton::clicked, this, [this] { Lines->Edit(); });
    connect(B_Delete, &QPushButton::clicked, this, [this] { Lines->Delete(kMsgEditBillSAskDeleteLine); });
    connect(cxTakhfifFactor, &QLineEdit::textEdited, this, &TFEditBill_S::WriteDiscount);
    // The percentage of the gross gives the amount, rounded to whole rials.
    connect(cxdarsad, &QLineEdit::textEdited, this, [this] {
        // The gross is read again first, since lines may have changed since the last read. If no
        // totals row can be had the gross counts as 0 and the amount stays as it is.
        ReadCopyTotals();
        const Currency gross = MsCopyHead.Active() && !MsCopyHead.IsEmpty() ? MsCopyHead.FieldByName(u"FS_SumPrice").AsCurrency()
                                                                             : Currency();
        const double percent = cxdarsad->text().toDouble();
        // A percentage such as 150 is put back to 0 and the discount amount is not touched. The
        // setText raises no textEdited, so this handler does not run a second time.
        if (percent > 100) {
            cxdarsad->setText(QStringLiteral("0"));
            ShowMsg(kMsgEditBillSPercentLimit);
            return;
        }
        // A cleared box also reads as 0 here. Returning keeps a discount amount that was typed
        // directly from being wiped when the percentage is removed.
        if (percent == 0 || gross.IsZero())
            return;
        // A gross of 1,234,567 at 2.5 percent gives 30,864.175, so the box gets 30864. llround
        // takes an exact half away from zero.
        cxTakhfifFactor->setText(QString::number(std::llround(gross.ToDouble() * percent / 100.0)));
        // Needed because the setText above does not raise textEdited, so the amount would
        // otherwise stay in the box and not reach the copy.
        WriteDiscount();
    });
    // The detail groups' keys (Shift+3 to Shift+6) reach the window from these controls;
    // the free-text boxes keep their signs.
    for (QWidget* w : std::initializer_list<QWidget*>{Tv_S, cxdarsad, cxTakhfifFactor, Chk_AutoCalcTax, Co_MarketMan, RzSpinEdit2,
                                                       SpeedButton6, Cx_PorsantPrice, cx_RefDate, dxButton1, dxButton2, dxButton3,
                                                       dxButton4, dxButton5})
        w->installEventFilter(this);
    // Typing a new number clears the invoice on display at once, so print, cancel and correction
    // cannot act on an invoice other than the one in the box. The new one is loaded on Enter.
    // During a correction the box is read-only, which keeps this from firing.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Reset(); });
    Edit1->installEventFilter(this);

    // Enter loads the number, or goes from the percentage to the amount. In the commission amount
    // it does more than move on.
    SetEnterSteps({{Edit1, [this] { LoadNumber(); }}, FocusOnEnter(cxdarsad, cxTakhfifFactor),
                   {Cx_PorsantPrice, [this] {
                        // Enter replaces the commission's description with a standard sentence
                        // naming the chosen marketer and the invoice number, even if a description
                        // was there. The focus then goes to the description, so that the wording
                        // can be changed.
                        Cx_MarketManDesc->setText(QStringLiteral("حق العمل ") + Co_MarketMan->currentText() +
                                                  QStringLiteral(" بابت بازاريابي فاکتور ") + QString::number(Shown));
                        WriteCommission();
                        Cx_MarketManDesc->setFocus();
                    }}});
    const auto correcting = [this] { return TmpID_Edit_FS > 0; };
    // A command that has a button also asks whether the button is enabled, so the key can do no
    // more than the button. Delete further stands aside while a line edit has the focus, where it
    // must erase text and not cancel the invoice. F2, F3 and F4 need a copy. The four moving keys
    // carry no condition because Navigate itself refuses during a correction.
    SetKeys({DocumentShortcut(Qt::Key_Escape, [this] { CloseScreen(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { Print(); }, [this] { return dxButton4->isEnabled(); }),
             DocumentShortcut(Qt::Key_Delete, [this] { Cancel(); },
                              [this] { return dxButton2->isEnabled() && !qobject_cast<QLineEdit*>(focusWidget()); }),
             DocumentShortcut(Qt::Key_Insert, [this] { StartCorrection(); }, [this] { return dxButton3->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { SaveCorrection(); }, [this] { return dxButton5->isEnabled(); }),
             DocumentShortcut(Qt::Key_F2, [this] { Lines->Add(); }, correcting),
             DocumentShortcut(Qt::Key_F3, [this] { Lines->Delete(kMsgEditBillSAskDeleteLine); }, correcting),
             DocumentShortcut(Qt::Key_F4, [this] { Lines->Edit(); }, correcting),
             DocumentShortcut(Qt::Key_Home, [this] { Navigate(0); }), DocumentShortcut(Qt::Key_PageDown, [this] { Navigate(2); }),
             DocumentShortcut(Qt::Key_PageUp, [this] { Navigate(1); }), DocumentShortcut(Qt::Key_End, [this] { Navigate(3); })},
            TKeyOrder::BeforeBoxes);
    // The correction's copy goes with the window.
    SetCorrection({.copy = &TmpID_Edit_FS, .store = TTmpStore::Service});
    ApplyDefaultGridStyle(this);
    setWindowTitle(QStringLiteral("اصلاح ") + (kind_->sale ? QStringLiteral("فاکتور فروش خدمات") : QStringLiteral("فاکتور خريد خدمات")));
    Reset();
    SetFactorAccess();
    // A window opened for a given number shows it straight away; otherwise it stays empty and
    // waits for a number.
    if (openNumber_ > 0) {
        Edit1->setText(QString::number(openNumber_));
        LoadNumber();
    }
}

// Focuses the number box only when nothing is shown. With an invoice loaded the focus stays in the
// grid, where LoadNumber put it.
void TFEditBill_S::FormShow()
{
    if (Shown == 0)
        Edit1->setFocus();
}

void TFEditBill_S::ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers)
{
    Edit1->setText(QString::number(number));
    LoadNumber();
}

// Takes the window back to the state without an invoice. Edit1 is left alone on purpose, as this
// runs on each keystroke there and again at the start of a load. The copy and TmpID_Edit_FS are
// not touched here either.
void TFEditBill_S::Reset()
{
    Shown = 0;
    SelectedFactorSLinkID = 0;
    AccCode.clear();
    MsLines.Close();
    MsHead.Close();
    for (QLabel* l : {L_Date, Label23, L_Items, L_Name, L_Code, L_Tel, L_Addr, L_Acc, L_Credit})
        l->clear();
    for (QLabel* l : {L_SumPrice, L_Takhfif, L_Tax, L_TotPrice})
        l->setText(QStringLiteral("0"));
    for (QLineEdit* e : {cxNote, cx_RefNu, cx_RefDate, cx_RefNot})
        e->clear();
    cxDesc->clear();
    cxNote->setEnabled(false);
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNot})
        e->setReadOnly(true);
    SpeedButton4->setChecked(false);
    RzToolButton1->setChecked(false);
    // All commands go off together. LoadNumber turns on again those that belong to an issued
    // invoice, and StartCorrection those that belong to a copy, so a new command has to be added
    // to the right lists.
    for (QWidget* w : {static_cast<QWidget*>(dxButton2), static_cast<QWidget*>(dxButton3), static_cast<QWidget*>(dxButton4),
                       static_cast<QWidget*>(dxButton5), static_cast<QWidget*>(ChangeDate_Btn), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(RzToolButton1), static_cast<QWidget*>(cxTextEdit2), static_cast<QWidget*>(cxHeader1),
                       static_cast<QWidget*>(cxTakhfifFactor), static_cast<QWidget*>(Chk_AutoCalcTax),
                       static_cast<QWidget*>(P_Porsant), static_cast<QWidget*>(cxdarsad)})
        w->setEnabled(false);
    cxTakhfifFactor->clear();
    cxdarsad->clear();
    // Without the blocker the next line could raise toggled and run ApplyTax. It holds until the
    // method returns.
    const QSignalBlocker quiet(Chk_AutoCalcTax);
    // The company's setting is only the starting state; LoadNumber replaces it with whether the
    // invoice really carries tax.
    Chk_AutoCalcTax->setChecked(CompanyOptions().TaxIsActive);
}

// Returns true only when an invoice is on display. The text is checked before anything is cleared,
// and an empty box ends the call with no message.
bool TFEditBill_S::LoadNumber()
{
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return false;
    qint32 n = 0;
    // The number must fit 32 bits, at most 2147483647, while the box takes 12 digits. A number
    // like 999999999999 is therefore refused here before it reaches the database.
    if (!issue::ReadInt32(text, n)) {
        ShowMsg(kMsgEditBillSNotNumber);
        Edit1->selectAll();
        return false;
    }
    if (n <= 0) {
        ShowMsg(kMsgEditBillSNegative);
        return false;
    }
    // Clearing comes before the queries are bound again, because Reset closes them. It also means
    // that a failed read or an unknown number leaves an empty window, not the former invoice.
    Reset();
    // Set inside the database call so that the two failures stay apart: a database error returns
    // early with its own message, and a missing invoice gets the one below.
    bool found = false;
    if (!TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
            BindParams(MsHead, {{"Kind", Selected_FS_Kind}, {"Nu", n}});
            MsHead.Open();
            found = !MsHead.IsEmpty();
            if (found) {
                // The lines hang on the header's id, not on the invoice number, so they can be
                // read only after the header has been found.
                BindParams(MsLines, {{"Id", MsHead.FieldByName(u"H_FS_Id").AsInteger()}});
                MsLines.Open();
            }
        }))
        return false;
    if (!found) {
        ShowMsg((kind_->sale ? QStringLiteral("فاکتور فروش خدماتي") : QStringLiteral("فاکتور خريد خدماتي"))
                + kMsgEditBillSNotFoundTail);
        Edit1->selectAll();
        return false;
    }
    // Set only after header and lines were both read. The commands take Shown above 0 as proof
    // that an invoice is on display, so setting it earlier would let them run on a failed load.
    Shown = n;
    const auto money = [this](const char16_t* f) { return MsHead.FieldByName(QStringView(f)).AsCurrency(); };
    AccCode = MsHead.FieldByName(u"H_FS_AccTarafHesab").AsString();
    // Held for the voucher: PrintVoucher selects by this link and refuses when it is not above 0.
    SelectedFactorSLinkID = MsHead.FieldByName(u"IdLinkNumber").Value().toLongLong();
    L_Acc->setText(AccCode);
    L_Name->setText(MsHead.FieldByName(u"PartyName").AsString());
    L_Code->setText(MsHead.FieldByName(u"G_Code").AsString());
    L_Tel->setText(MsHead.FieldByName(u"Tel").AsString());
    L_Addr->setText(MsHead.FieldByName(u"Addr").AsString());
    L_Credit->setText(CurrToGroupedStr(money(u"Credit")));
    L_Date->setText(DateToFarsiStr(MsHead.FieldByName(u"H_FS_Date").AsDateTime().date()));
    Label23->setText(MsHead.FieldByName(u"H_FS_NuSanad").AsString());
    cxNote->setText(MsHead.FieldByName(u"H_FS_Note").AsString());
    cxDesc->setPlainText(MsHead.FieldByName(u"H_FS_Desc").AsString());
    cx_RefNu->setText(MsHead.FieldByName(u"RefNu").AsString());
    cx_RefDate->setText(MsHead.FieldByName(u"RefShDate").AsString());
    cx_RefNot->setText(MsHead.FieldByName(u"RefNote").AsString());
    // The header stores the discount in two parts. The label and the payable total use their sum,
    // while the discount box further down takes H_FS_Takhfif alone, the part that can be changed
    // there.
    const Currency discount = money(u"H_FS_Takhfif") + money(u"H_FS_KTakhfif");
    const Currency tax = money(u"H_FS_Sum_Tax");
    L_SumPrice->setText(CurrToGroupedStr(money(u"H_FS_SumPrice")));
    L_Takhfif->setText(CurrToGroupedStr(discount));
    L_Tax->setText(CurrToGroupedStr(tax));
    // With a gross of 1,000,000, discounts of 50,000 and 20,000 and a tax of 93,000, the payable
    // total is 1,000,000 - 70,000 + 93,000 = 1,023,000.
    L_TotPrice->setText(CurrToGroupedStr(money(u"H_FS_SumPrice") - discount + tax));
    L_Items->setText(QString::number(MsLines.RecordCount()));
    // Both columns follow the header's tax sum, so an invoice without tax shows neither.
    Tv_S->SetColumnVisible(QStringLiteral("De_FS_Tax"), tax > Currency());
    Tv_S->SetColumnVisible(QStringLiteral("De_FS_Duty"), tax > Currency());
    // The name comes from the party's record or, failing that, from the account. Where both are
    // missing the note and reference buttons stay off, while the other commands are still enabled.
    const bool named = !L_Name->text().trimmed().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(dxButton2), static_cast<QWidget*>(dxButton3), static_cast<QWidget*>(dxButton4),
                       static_cast<QWidget*>(ChangeDate_Btn)})
        w->setEnabled(true);
    // This box matters beyond display. StartCorrection does not fill it again, and SaveCorrection
    // writes its text to the copy, so the invoice's discount reaches the correction from here.
    cxTakhfifFactor->setText(QString::number(money(u"H_FS_Takhfif").Trunc()));
    {
        const QSignalBlocker quiet(Chk_AutoCalcTax);
        // An invoice with tax shows the switch on, one without shows it off. The signals are
        // blocked because this only reports the stored state and must not start a calculation.
        Chk_AutoCalcTax->setChecked(tax > Currency());
    }
    SpeedButton4->setEnabled(named);
    RzToolButton1->setEnabled(named);
    // With the focus in the grid the Delete key reaches Cancel; left in the number box it would
    // only erase digits.
    Tv_S->setFocus();
    return true;
}

// Moves to another invoice of the same kind: 0 the first, 1 the one before, 2 the one after, 3 the
// last. The numbers are read again at each call, so invoices added or removed meanwhile are taken
// into account, and gaps in the numbering are skipped.
void TFEditBill_S::Navigate(int section)
{
    // Loading another invoice would clear the window while its copy is still being corrected.
    if (TmpID_Edit_FS > 0)
        return;
    QList<int> numbers;
    TryDatabase(objectName(), {}, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT H_FS_Nu FROM dbo.H_FS WHERE H_FS_Kind = $1 ORDER BY H_FS_Nu"), {Selected_FS_Kind});
        for (const auto& row : r.rows)
            numbers << row.first().toInt();
    });
    if (numbers.isEmpty())
        return;
    qint32 at = 0;
    // The place is looked up from the text in the box, not from Shown. It is -1 when the text is
    // no number or no invoice of this kind has it.
    const int here = issue::ReadInt32(Edit1->text().trimmed(), at) ? int(numbers.indexOf(at)) : -1;
    int i = 0;
    // With the numbers 3, 5 and 9 and 5 in the box, here is 1: back gives index 0 and shows 3,
    // forward gives index 2 and shows 9. Forward again stays at 9, because qMin holds the index at
    // 2. With 7 in the box, here is -1 and both directions go to 3.
    switch (section) {
    case 0: i = 0; break;
    case 1: i = here > 0 ? here - 1 : 0; break;
    case 2: i = here >= 0 ? qMin(here + 1, int(numbers.size()) - 1) : 0; break;
    default: i = int(numbers.size()) - 1; break;
    }
    Edit1->setText(QString::number(numbers[i]));
    LoadNumber();
}

// Prints the issued invoice from the database by kind and number, so it needs an invoice on
// display.
bool TFEditBill_S::Print()
{
    if (Shown <= 0)
        return false;
    TIssuePrint p;
    p.group = QStringLiteral("Factor_S");
    p.header = CompanyOptions().Co_HeaderV;
    // Kind and number are copied so that the fill callback carries its own values and does not
    // depend on the window's members when it runs.
    const QString kind = Selected_FS_Kind;
    const int number = Shown;
    p.fill = [kind, number](report::Report& r) {
        SetPrintParam(r, QStringLiteral("H_Draft"), u"FS_Kind", kind);
        SetPrintParam(r, QStringLiteral("H_Draft"), u"Nu_Fs", QString::number(number));
        r.SetVariable(QStringLiteral("azghablvisible"), QStringLiteral("False"));
    };
    return PrintIssuedDocument(this, p);
}

// Does nothing without a voucher number, and nothing during a correction.
void TFEditBill_S::ShowVoucher()
{
    if (Shown <= 0 || TmpID_Edit_FS > 0 || Label23->text().trimmed().isEmpty())
        return;
    TFReviewActionSanad dlg(this);
    dlg.Show_ReViewActionSanad(kind_->voucherActionKind, Shown, double(SelectedFactorSLinkID));
}

// The voucher's articles of the invoice on "FactorSanad" (the link, the kind, the number, the voucher).
bool TFEditBill_S::PrintVoucher()
{
    // Stricter than ShowVoucher: the report also selects by the link, so an invoice without one
    // cannot be printed here.
    if (Shown <= 0 || TmpID_Edit_FS > 0 || SelectedFactorSLinkID <= 0 || Label23->text().trimmed().isEmpty())
        return false;
    const qint64 link = SelectedFactorSLinkID;
    const int kind = kind_->voucherActionKind;
    const int number = Shown;
    const QString voucher = Label23->text().trimmed();
    TIssuePrint p;
    p.group = QStringLiteral("FactorSanad");
    p.fill = [=](report::Report& r) {
        r.SetVariable(QStringLiteral("LinkId"), QString::number(link));
        r.SetVariable(QStringLiteral("ActionNu"), number);
        r.SetVariable(QStringLiteral("ActionKind"), kind);
        r.SetVariable(QStringLiteral("Num"), voucher);
    };
    return PrintIssuedDocument(this, p);
}

// The one way by which the window changes an issued invoice's header in place. A caller fills just
// the values it changes and passes the rest as empty variants. On false the callers give no
// message of their own; they only leave or restore their state.
bool TFEditBill_S::setHeader(const QVariant& date, const QVariant& note, const QVariant& refNu, const QVariant& refNote,
                             const QVariant& refDate)
{
    TRecord rec;
    rec.Set(QStringLiteral("Nu_FS"), Shown);
    rec.Set(QStringLiteral("FS_Kind"), Selected_FS_Kind);
    rec.Set(QStringLiteral("H_FS_Date"), date);
    rec.Set(QStringLiteral("H_FS_Note"), note);
    rec.Set(QStringLiteral("RefNu"), refNu);
    rec.Set(QStringLiteral("RefNote"), refNote);
    rec.Set(QStringLiteral("RefDate"), refDate);
    return RunOperation(kSetServiceHeader, rec, objectName()).Ok();
}

// The right and the open year are tested before the user is asked anything, so nobody enters a
// date that could not be stored. The label changes last, after the server has taken the date, so
// it keeps the old date if any step fails.
void TFEditBill_S::ChangeDate()
{
    if (Shown <= 0)
        return;
    if (!kind_->canChangeDate()) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (AskMsg(kMsgEditBillSAskDate, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QString date = L_Date->text();
    if (!InputQueryDate(L_Date->font(), QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ فاکتور را وارد نماييد"), date))
        return;
    date = date.trimmed();
    // The new date must lie inside the financial year and is also tested against the future. The
    // checks name no box to focus, since the date came from a dialog that is already closed.
    const QList<TIssueCheck> checks{
        issue::BeforeYear(date, nullptr, QStringLiteral("تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد")),
        issue::AfterYear(date, nullptr, QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد")),
        issue::FutureDate(date, nullptr),
    };
    // The form of the date is tested first; an unreadable one ends the change here, before the
    // checks are run on it.
    if (!IsValidFarsiDate(date) || !PassIssueChecks(checks))
        return;
    // The date goes in at midnight, with the other header values empty.
    if (!setHeader(QDateTime(FarsiStrToDate(date), QTime(0, 0)), {}, {}, {}, {}))
        return;
    L_Date->setText(date);
    ShowMsg(kMsgEditBillSDateChanged);
}

// The first press opens the note for typing, the second one saves it.
void TFEditBill_S::ToggleNote()
{
    if (SpeedButton4->isChecked()) {
        cxNote->setEnabled(true);
        cxNote->setFocus();
        return;
    }
    // If saving fails the button is pressed in again, so the box stays open with the typed text
    // and the next press tries once more. setChecked raises no clicked signal, so this does not
    // call the method again.
    if (!setHeader({}, cxNote->text(), {}, {}, {})) {
        SpeedButton4->setChecked(true);
        return;
    }
    cxNote->setEnabled(false);
}

// Works as ToggleNote does, but for three boxes at once, which are switched between read-only and
// editable so that their text stays readable.
void TFEditBill_S::ToggleReference()
{
    if (RzToolButton1->isChecked()) {
        for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNot})
            e->setReadOnly(false);
        cx_RefNu->setFocus();
        return;
    }
    const QString date = cx_RefDate->text().trimmed();
    // A date that is not valid does not stop the save: it is sent as an empty value, and the
    // number and note are still stored.
    if (!setHeader({}, {}, cx_RefNu->text(), cx_RefNot->text(), IsValidFarsiDate(date) ? date : QString())) {
        RzToolButton1->setChecked(true);
        return;
    }
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNot})
        e->setReadOnly(true);
}

// Cancels the issued invoice on the server. The finality of the voucher is asked after the user
// has confirmed, so the answer is fresh when the operation runs.
void TFEditBill_S::Cancel()
{
    if (Shown <= 0)
        return;
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (!kind_->canCancel()) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (AskMsg(kMsgEditBillSAskCancel, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (voucherFixed()) {
        ShowMsg(kMsgEditBillSFixed);
        return;
    }
    TRecord rec;
    rec.Set(QStringLiteral("NuF_S"), Shown);
    rec.Set(QStringLiteral("FS_Kind"), Selected_FS_Kind);
    // A copy is needed because the activity entry is filled in with this kind's activity, which
    // differs from window to window.
    TOperation op = kCancelServiceInvoice;
    op.activity = {AcKindDelete, kind_->activity, QStringLiteral("NuF_S")};
    const TOpResult r = RunOperation(op, rec, objectName());
    if (r.Ok())
        ShowMsg(kMsgEditBillSCancelled);
    // The window closes after success and also after -5; on any other refusal it stays open with
    // the focus in the number box.
    if (r.Ok() || r.code == -5) {
        // The close waits for the next turn of the event loop, so it does not happen while this
        // method and the click or key that called it are still running. The timer is tied to the
        // window and is dropped if the window goes first.
        QTimer::singleShot(0, this, [this] { CloseScreen(); });
        return;
    }
    Edit1->setFocus();
}

// Whether the shown invoice's voucher is final (a database error is shown and counts as final).
bool TFEditBill_S::voucherFixed()
{
    bool fixed = true;
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        // An invoice without a voucher yields no row from the join and counts as not final. A
        // voucher whose flag is null counts as final, through the coalesce.
        fixed = FDM1->MSConnection1
                    .ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.H_FS h JOIN dbo.HeadS v ON v.A_Num = h.H_FS_S_A_Num "
                                                 "WHERE h.H_FS_Kind = $1 AND h.H_FS_Nu = $2 AND coalesce(v.Fiexd, true))"),
                                  {Selected_FS_Kind, Shown})
                    .toBool();
    });
    return fixed;
}

// Turns the window from viewing to correcting. It refuses on the same grounds as Cancel: a closed
// year, a missing right or a final voucher. Only after the server has made the copy are the grid,
// the boxes and the buttons switched over.
bool TFEditBill_S::StartCorrection()
{
    if (Shown <= 0 || TmpID_Edit_FS > 0)
        return false;
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return false;
    }
    if (!kind_->canEdit()) {
        ShowRefusal(TRefusal::Operation);
        return false;
    }
    if (voucherFixed()) {
        ShowMsg(kMsgEditBillSFixed);
        return false;
    }
    TRecord rec;
    rec.Set(QStringLiteral("Nu_FS"), Shown);
    rec.Set(QStringLiteral("FS_Kind"), Selected_FS_Kind);
    const TOpResult r = RunOperation(kMakeCorrectionCopy, rec, objectName());
    // When no copy could be made the invoice is cleared as well, so the user has to load it again
    // and sees its present state.
    if (!r.Ok()) {
        Reset();
        Edit1->setFocus();
        return false;
    }
    // From here on the tests for a running correction hold. It must be set before refresh below,
    // which reads the lines and totals by this id.
    TmpID_Edit_FS = r.code;
    L_TmpId->setText(QString::number(TmpID_Edit_FS));
    // The columns are changed together with the data set because the copy names its fields
    // differently, for example KS_Tax in place of De_FS_Tax.
    Tv_S->SetColumns(ServiceTmpLineColumns());
    Tv_S->SetDataSet(&MsCopyLines);
    Lines->refresh(0);
    ShowMsg(kMsgEditBillSCorrecting);
    // The correcting state: the copy's commands on, the invoice's own off.
    for (QWidget* w : {static_cast<QWidget*>(dxButton5), static_cast<QWidget*>(cxTextEdit2), static_cast<QWidget*>(cxHeader1),
                       static_cast<QWidget*>(cxTakhfifFactor), static_cast<QWidget*>(cxNote),
                       static_cast<QWidget*>(Chk_AutoCalcTax), static_cast<QWidget*>(P_Porsant),
                       static_cast<QWidget*>(cxdarsad)})
        w->setEnabled(true);
    {
        // The commission stored on the invoice, as the copy carries it.
        const QSignalBlocker q1(Co_MarketMan), q2(Cx_PorsantPrice), q3(Cx_MarketManDesc);
        // The signals are blocked because a change of marketer could otherwise call
        // WriteCommission before all three boxes hold the stored values, and so write a mixture to
        // the copy.
        Co_MarketMan->SetKeyValue(MsHead.FieldByName(u"PCode_MarketMan").Value());
        const Currency price = MsHead.FieldByName(u"MarketManPrice").AsCurrency();
        // No commission is shown as an empty box, not as 0.
        Cx_PorsantPrice->setText(price > Currency() ? QString::number(price.Trunc()) : QString());
        Cx_MarketManDesc->setText(MsHead.FieldByName(u"MarketManDesc").AsString());
    }
    // The date, note and reference buttons write straight to the issued invoice through setHeader,
    // so they must be off while a copy is being corrected. Moving and printing go off for the same
    // reason: they concern the issued invoice.
    for (QWidget* w : {static_cast<QWidget*>(dxButton3), static_cast<QWidget*>(dxButton4), static_cast<QWidget*>(B_First),
                       static_cast<QWidget*>(B_Prior), static_cast<QWidget*>(B_Next), static_cast<QWidget*>(B_Last),
                       static_cast<QWidget*>(ChangeDate_Btn), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(RzToolButton1), static_cast<QWidget*>(SpeedButton3)})
        w->setEnabled(false);
    // The reference boxes, like the note, now belong to the copy. Their text is stored by
    // SaveCorrection through kWriteCopyHeader, not by their buttons.
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNot})
        e->setReadOnly(false);
    // Typing here would raise textEdited and clear the window in the middle of the correction.
    Edit1->setReadOnly(true);
    cxTextEdit2->setFocus();
    return true;
}

// The tax switch: every line of the copy by the one rule of service lines, or none.
void TFEditBill_S::ApplyTax(bool on)
{
    // The two columns follow the switch even when there is no line to calculate yet. Lines added
    // later ask the switch for themselves through Lines->tax.
    Tv_S->SetColumnVisible(QStringLiteral("KS_Tax"), on);
    Tv_S->SetColumnVisible(QStringLiteral("KS_Duty"), on);
    if (TmpID_Edit_FS <= 0 || !Lines->HasLines())
        return;
    RunOperation(ServiceLinesTaxOperation(), {{QStringLiteral("On"), on}, {QStringLiteral("Id"), TmpID_Edit_FS}}, objectName());
    // The row id is taken from the open query before refresh closes it, which brings the cursor
    // back to the same line after the recalculation.
    Lines->refresh(MsCopyLines.FieldByName(u"D_FS_RowId").Value().toLongLong());
}

// Reads the copy's totals again and shows them. Without a copy it does nothing, so the labels keep
// the issued invoice's figures that LoadNumber put there.
void TFEditBill_S::ReadCopyTotals()
{
    if (TmpID_Edit_FS <= 0)
        return;
    ReadTotals();
    ShowServiceTotals(MsCopyHead, L_Items, L_SumPrice, L_Takhfif, L_Tax, L_TotPrice);
}

// Issues the copy over the stored invoice. The totals are read first so that the checks judge what
// the copy holds now, then IssueDocument gets the header update, the procedure and the meaning of
// each result code in one description. Returns true only if the correction went through.
bool TFEditBill_S::SaveCorrection()
{
    if (TmpID_Edit_FS <= 0)
        return false;
    ReadCopyTotals();
    const bool row = MsCopyHead.Active() && !MsCopyHead.IsEmpty();
    const Currency gross = row ? MsCopyHead.FieldByName(u"FS_SumPrice").AsCurrency() : Currency();
    const Currency payable = row ? MsCopyHead.FieldByName(u"FS_TotPrice").AsCurrency() : Currency();
    // A blank or unreadable box counts as no discount.
    const Currency discount = Currency::Parse(cxTakhfifFactor->text().trimmed()).value_or(Currency());
    // A discount must stay below the gross: with a gross of 500,000 a discount of 499,999 passes
    // and one of 500,000 is refused. A discount of 0 passes whatever the gross is.
    const QList<TIssueCheck> checks{
        {.fails = [this] { return !Lines->HasLines(); }, .message = kMsgEditBillSNoLines, .focus = Tv_S},
        {.fails = [this] { return AccCode.trimmed().isEmpty(); }, .message = kMsgEditBillSNoParty},
        issue::Blank(Edit1->text(), Edit1, QStringLiteral("لطفا\" شماره فاکتور را وارد نماييد")),
        {.fails = [&] { return discount > Currency() && discount >= gross; }, .message = kMsgEditBillSDiscountHigh,
         .focus = cxTakhfifFactor},
    };
    if (!PassIssueChecks(checks))
        return false;
    // Credit matters only where the party owes money to the company, so purchases skip this test.
    // It compares the copy's payable total, not that of the invoice as first issued.
    if (kind_->sale && !PartyCreditAllows(objectName(), L_Code->text(), L_Credit->text(), payable))
        return false;

    const auto closeForm = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); };
    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.tempId = TmpID_Edit_FS;
    // The header boxes are not written as they are typed, apart from the discount, so this
    // statement stores note, reference and discount in the copy before the procedure reads it.
    // Both take their values from the one record filled below, where the procedure's FS_Id comes
    // from TmpId.
    d.prepare = {kWriteCopyHeader};
    d.call = {.procedure = QStringLiteral("Correction_F_S;1"),
              .args = {TArg("FS_Id", "TmpId"), TArg("Nu_FS"), TArg("FS_Kind"), OrNull("Nu_Sanad"), TArg("Acc_Taraf_FS"),
                       OrNull("ExpenseCenter")}};
    // Each code gives its message and what follows it. For -5 the window closes, because the
    // missing account codes have to be set up elsewhere and nothing on this screen could mend
    // that.
    d.outcomes = {
        {.code = -1, .text = QStringLiteral("شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"),
         .focus = Edit1},
        {.code = -2, .text = QStringLiteral("سند حاوي فاکتور صادر شده است. شما قادر به حذف فاکتور نيستيد"), .focus = Edit1},
        {.code = -3, .text = kMsgEditBillSNoLines, .focus = Tv_S},
        {.code = -5, .text = QStringLiteral("کدهاي حسابداري جهت صدور فاکتور خدمات به درستي براي سيستم تعريف نشده است\rلطفاً "
                                            "ابتدا کدهاي مورد نياز را در قسمت تنظيمات برنامه به سيستم معرفي نماييد."),
         .after = closeForm},
        {.code = -6, .text = QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي "
                                            "کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"),
         .focus = Tv_S},
        {.code = -10, .text = kMsgEditBillSCorrectFailed, .focus = Edit1},
    };
    d.failure = kMsgEditBillSCorrectFailed;
    d.success = [](const TIssueResult& r) { return kMsgEditBillSCorrected + QString::number(r.code); };
    d.activity = {AcKindEdit, kind_->activity, QStringLiteral("Nu_FS")};
    // SetCorrection was given the address of the id, so the window drops whatever copy it names on
    // closing. Setting it to 0 before the close is asked for tells the window that no copy is
    // left.
    d.issued = [this, closeForm](const TIssueResult&) {
        TmpID_Edit_FS = 0;   // consumed by the correction
        L_TmpId->clear();
        closeForm();
    };
    const QString refDate = cx_RefDate->text().trimmed();
    TRecord rec;
    rec.Set(QStringLiteral("TmpId"), TmpID_Edit_FS);
    rec.Set(QStringLiteral("Takhfif"), QVariant::fromValue(discount > Currency() ? discount : Currency()));
    rec.Set(QStringLiteral("FS_Note"), cxNote->text().trimmed());
    rec.Set(QStringLiteral("RefNu"), cx_RefNu->text().trimmed());
    rec.Set(QStringLiteral("RefNote"), cx_RefNot->text().trimmed());
    // As in ToggleReference, an invalid reference date is sent empty and does not hold up the
    // save.
    rec.Set(QStringLiteral("RefDate"), IsValidFarsiDate(refDate) ? refDate : QString());
    rec.Set(QStringLiteral("Nu_FS"), Shown);
    rec.Set(QStringLiteral("FS_Kind"), Selected_FS_Kind);
    rec.Set(QStringLiteral("Nu_Sanad"), Label23->text().trimmed());
    // If ChangeParty has chosen another party, this is the point where its account reaches the
    // server.
    rec.Set(QStringLiteral("Acc_Taraf_FS"), AccCode.trimmed());
    // The invoice keeps its cost centre (the window has no box for it yet).
    rec.Set(QStringLiteral("ExpenseCenter"), MsHead.FieldByName(u"ExC_Code").AsString());
    // Both the description and the record are moved away here and must not be read afterwards.
    const TIssueResult r = IssueDocument(std::move(d), std::move(rec));
    // The listed codes are those with an entry in d.outcomes, which already sets the focus or
    // closes the window. A refusal with another code sends the focus to the number box. A code
    // added to the outcomes belongs in this list too.
    if (r.kind == TIssueResult::Refused && !QList<int>{-1, -2, -3, -5, -6, -10}.contains(r.code))
        Edit1->setFocus();
    return r.Ok();
}

// The query over the copy's lines is closed before the base class does its closing work.
void TFEditBill_S::closeEvent(QCloseEvent* e)
{
    MsCopyLines.Close();
    TDocumentWindow::closeEvent(e);
}

// Sale and purchase have separate rights for the discount, the reference and the tax. This only
// hides controls: the boxes are still filled by LoadNumber and sent by SaveCorrection, so a
// correction by a user who cannot see the discount keeps it.
void TFEditBill_S::SetFactorAccess()
{
    const bool sale = kind_->sale;
    const bool discount = sale ? UserAccess.User_CanSeeTakhfifKolli_InFoS : UserAccess.User_CanSeeTakhfifKolli_InKhS;
    const bool reference = sale ? UserAccess.User_CanSeeSource_InFoS : UserAccess.User_CanSeeSource_InKhS;
    const bool tax = sale ? UserAccess.User_CanSeeTax_InFoS : UserAccess.User_CanSeeTax_InKhS;
    for (QWidget* w : discountGroup_)
        w->setVisible(discount);
    for (QWidget* w : referenceGroup_)
        w->setVisible(reference);
    Chk_AutoCalcTax->setVisible(tax);
    // The commission row needs both a sale and an installation whose BusinessKind is not 0.
    P_Porsant->setVisible(sale && Installation().BusinessKind != 0);
}

// Runs on each keystroke in the amount box and after each percentage that gives an amount, so the
// totals below follow the typing. A cleared box is stored as 0.
void TFEditBill_S::WriteDiscount()
{
    if (TmpID_Edit_FS <= 0)
        return;
    TryDatabase(objectName(), kMsgChangeFailed, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpH_FS SET FS_Takhfif = $1::numeric WHERE FS_Id = $2"),
                                    {cxTakhfifFactor->text().trimmed().isEmpty() ? QStringLiteral("0") : cxTakhfifFactor->text().trimmed(),
                                     TmpID_Edit_FS});
    });
    ReadCopyTotals();
}

// Turns the percentage into an amount of the payable total, that is, after discount and tax. At
// 2.5 percent a total of 333,333 gives 8,333.325, stored as 8333. A payable total or percentage
// that is not above 0 gives 0.
void TFEditBill_S::CalcPorsant()
{
    if (TmpID_Edit_FS <= 0)
        return;
    ReadCopyTotals();
    const Currency payable = MsCopyHead.Active() && !MsCopyHead.IsEmpty() ? MsCopyHead.FieldByName(u"FS_TotPrice").AsCurrency()
                                                                           : Currency();
    const double percent = RzSpinEdit2->value();
    const qint64 amount = payable > Currency() && percent > 0 ? std::llround(payable.ToDouble() * percent / 100.0) : 0;
    Cx_PorsantPrice->setText(QString::number(amount));
    // Called directly because setText does not raise the textEdited signal that otherwise stores
    // the amount.
    WriteCommission();
    Cx_PorsantPrice->setFocus();
}

// Stores amount, marketer and description in one statement, so the copy does not hold a new amount
// beside an old marketer. An empty amount is stored as 0, and without a chosen marketer the code
// becomes null through nullif.
void TFEditBill_S::WriteCommission()
{
    if (TmpID_Edit_FS <= 0)
        return;
    const QString amount = Cx_PorsantPrice->text().trimmed().isEmpty() ? QStringLiteral("0") : Cx_PorsantPrice->text().trimmed();
    const QString marketer = Co_MarketMan->HasChoice() ? Co_MarketMan->KeyValue().toString() : QString();
    TryDatabase(objectName(), kMsgChangeFailed, [&] {
        FDM1->MSConnection1.Execute(
            QStringLiteral("UPDATE dbo.TmpH_FS SET MarketManPrice = $1::numeric, PCode_MarketMan = nullif($2, ''), "
                           "MarketManDesc = $3 WHERE FS_Id = $4"),
            {amount, marketer, Cx_MarketManDesc->text(), TmpID_Edit_FS});
    });
    ReadCopyTotals();
}

// Needs both a running correction and the right to change the party; lacking either gives the same
// message. The choice fills the labels, but AccCode changes only for a party with an account, and
// the server learns of it when SaveCorrection runs.
void TFEditBill_S::ChangeParty()
{
    if (TmpID_Edit_FS <= 0 || !HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        ShowMsg(kMsgEditBillNoPartyRight);
        return;
    }
    if (AskMsg(kMsgEditBillAskParty, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // A party of record is checked on the server, its balance not shown.
    if (ChooseDocumentParty({.name = L_Name, .tel = L_Tel, .credit = L_Credit, .account = L_Acc, .code = L_Code,
                             .addressLabel = L_Addr}) &&
        !Party.account.trimmed().isEmpty())
        AccCode = Party.account.trimmed();
}

bool TFEditBill_S::eventFilter(QObject* o, QEvent* e)
{
    if (o == L_Name && e->type() == QEvent::MouseButtonDblClick) {
        ChangeParty();
        return true;
    }
    // The label is handled entirely here. Entering and leaving only change its look and return
    // false, so the label still gets those events; only the double click is consumed.
    if (o == Label23) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
            const bool in = e->type() == QEvent::Enter;
            Label23->setStyleSheet(in ? QStringLiteral("color: blue; font-weight: bold; text-decoration: underline;") : QString());
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            ShowVoucher();
            return true;
        }
        return false;
    }
    // While the copy has no line the marketer's list does not open: the click is consumed after a
    // message and the focus goes to the grid.
    if (o == Co_MarketMan && e->type() == QEvent::MouseButtonPress && TmpID_Edit_FS > 0 && !Lines->HasLines()) {
        ShowMsg(kMsgEditBillNoGoodsFirst);
        Tv_S->setFocus();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return TDocumentWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The detail groups: Shift+3 the reference number, Shift+4 the discount percentage,
    // Shift+5 the marketer, Shift+6 the tax switch, each while its group is shown and on.
    if (const int d = ui::ShiftDigit(k); d >= 3 && d <= 6 && o != Edit1) {
        // The digit less 3 is the index: Shift+5 gives 2, the marketer. The order of this array is
        // therefore the order of the keys.
        QWidget* const target[] = {cx_RefNu, cxdarsad, Co_MarketMan, Chk_AutoCalcTax};
        if (QWidget* t = target[d - 3]; t->isVisible() && t->isEnabled())
            t->setFocus(Qt::ShortcutFocusReason);
        // The key is consumed even when its group is hidden or off, so the sign on that key is not
        // passed on to the control.
        return true;
    }
    return TDocumentWindow::eventFilter(o, e);
}

// Four names open this one window, two for each kind. They differ only in the kind passed on, and
// none of them fixes an invoice number here.
void RegisterEditBillSScreens()
{
    RegisterScreen<TFEditBill_S, TEditBillSOpen>(QStringLiteral("TFEditBill_S"),
                                                 {{"ViewFS_KH", {.Ed_Bill_S_Kind = Type_EdBillS::EBS_KH}},
                                                  {"ViewFS_FO", {.Ed_Bill_S_Kind = Type_EdBillS::EBS_FO}},
                                                  {"ArticleSource_NuKH_S", {.Ed_Bill_S_Kind = Type_EdBillS::EBS_KH}},
                                                  {"ArticleSource_NuFO_S", {.Ed_Bill_S_Kind = Type_EdBillS::EBS_FO}}});
}
