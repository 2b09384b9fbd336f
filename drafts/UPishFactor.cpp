#include "drafts/UPishFactor.h"

#include "drafts/UDraftKind.h"
#include "drafts/UDraftStore.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USolarDate.h"
#include "core/UStatusPopup.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
#include "invoices/UInvoicePrices.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The goods lines with their names, the line total and the discount percent.
const char* const kTmpLinesSql =
    "SELECT D.RowID, D.Id, D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif, K.CtrMojodi, D.K_Tax,\n"
    "       D.K_Duty, D.Sum_Price - D.Takhfif + (D.K_Tax + D.K_Duty) AS Sum_Price, K.K_Name1, U.Name, A.A_Name, D.K_Profit,\n"
    "       D.K_Height, D.K_Width, D.K_Num, K.K_Thickness, '' AS Details,\n"
    "       CASE WHEN D.Price = 0 OR D.K_Qty1 = 0 THEN 0 ELSE round((100 * D.Takhfif) / (D.Price * D.K_Qty1), 2) END AS Darsad\n"
    "FROM dbo.TmpDFactor D\n"
    "JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
    "LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n"
    "WHERE D.Id = :TmpId AND D.K_Kind = 'F'\n"
    "ORDER BY D.RowID";

// The visitors with an agreement valid today; with a region, only those of the region.
const char* const kVisitorsSql =
    "SELECT V.V_Code, V.V_Name, A.AgreeID FROM dbo.Visitor V\n"
    "JOIN dbo.Visitor_Agreement A ON A.V_Code = V.V_Code\n"
    "WHERE V.V_IsActive AND localtimestamp BETWEEN A.AzDate AND A.TaDate\n"
    "  AND ((A.CalcType = 'OT' AND A.V_KindOfWageID IS NOT NULL) OR A.CalcType = 'OC')\n"
    "  AND (CAST(:All AS boolean) OR V.V_Code IN (SELECT R.GR_Visitor FROM dbo.Guy_Region R WHERE R.GR_Id = :Region))\n"
    "ORDER BY V.V_Name";

} // namespace

QString DraftTmpLinesSql() { return QString::fromLatin1(kTmpLinesSql); }

TFPishFactor::TFPishFactor(QWidget* owner, const TPishFactorOpen& open)
    : TDocumentWindow(owner, QStringLiteral("FPishFactor")), kind_(DraftKind(open.Selected_DraftKind))
{
    // SDK_NONE and the request have no window of their own: the sales proforma's stands in.
    if (!kind_)
        kind_ = DraftKind(Type_Draft::SDK_PishFactorForosh);
    SetDocumentKind(DocKindOf(kind_->mode).value_or(TDocKind::SaleProforma));
    setObjectName(who_);
    MsTmpDFactor.SetSQL(DraftTmpLinesSql());
    MsTmpHFactor.SetSQL(QStringLiteral(
        "SELECT Id, Items, Sum_Price, Sum_Takhfif, Tarikh_faktor, Note, Un_Takhfif, Tot_Takhfif, TDesc, Tot_Price, Sum_Kahandeh, "
        "Sum_Afzayandeh, Pr_Haz_Haml, Divided_Kind_Haz_Haml, Usance, Sum_Tax FROM dbo.TmpHFactor WHERE Id = :Id"));
    MsVisitor.SetConnection(&FDM1->MSConnection1);
    MsVisitor.SetSQL(QString::fromLatin1(kVisitorsSql));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // The upper right panel: warehouse, number, note, date and the party.
    auto* head = ui::Named(new QFrame(this), "P_Header");
    head->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(head);
    auto label = [&](const QString& t) { return new QLabel(t, head); };
    cxLookupAnbar = ui::Named(new ui::LookupBox(head), "cxLookupAnbar");
    cxLookupAnbar->SetClearable(true);
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    Edit1 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9-")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = ui::Named(new QLineEdit(head), "cxTextEdit2");
    EdTarikh = ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    dxButton6 = ui::Named(new QPushButton(head), "dxButton6");
    dxButton6->setFocusPolicy(Qt::NoFocus);
    Label12 = PanelLabel(head, "Label12");
    Label12->setAutoFillBackground(true);
    Label12->setMinimumWidth(220);
    Label12->installEventFilter(this);
    WatchDate(EdTarikh, kMsgPishBadDate);
    Label19 = PanelLabel(head, "Label19");
    Label23 = PanelLabel(head, "Label23");
    Label27 = PanelLabel(head, "Label27");
    Label21 = PanelLabel(head, "Label21");
    L_SH_MANDE = PanelLabel(head, "L_SH_MANDE", 90, true);
    Tashkhis = ui::Named(new QLabel(head), "Tashkhis");
    g->addWidget(label(QStringLiteral("انتخاب انبار (Ctrl+F2):")), 0, 0);
    g->addWidget(cxLookupAnbar, 0, 1);
    g->addWidget(label(QStringLiteral("شماره فاکتور :")), 0, 2);
    g->addWidget(Edit1, 0, 3);
    g->addWidget(label(QStringLiteral("تاريـــخ فاکتور :")), 0, 4);
    g->addWidget(EdTarikh, 0, 5);
    g->addWidget(label(QStringLiteral("شرح فاکتور :")), 1, 0);
    g->addWidget(cxTextEdit2, 1, 1, 1, 5);
    g->addWidget(dxButton6, 2, 0);
    g->addWidget(label(QStringLiteral("نــــام :")), 2, 1, Qt::AlignTrailing);
    g->addWidget(Label12, 2, 2, 1, 2);
    g->addWidget(label(QStringLiteral("تلـفن :")), 2, 4);
    g->addWidget(Label19, 2, 5);
    g->addWidget(label(QStringLiteral("مقدار اعتبـــار :")), 3, 0);
    g->addWidget(Label23, 3, 1);
    g->addWidget(label(QStringLiteral("کد حسابداري :")), 3, 2);
    g->addWidget(Label27, 3, 3);
    g->addWidget(label(QStringLiteral("کد شرکت :")), 3, 4);
    g->addWidget(Label21, 3, 5);
    auto* balance = new QHBoxLayout;
    balance->addWidget(label(QStringLiteral("مانده حساب :")));
    balance->addWidget(L_SH_MANDE, 1);
    balance->addWidget(Tashkhis);
    g->addLayout(balance, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    top->addWidget(head, 1);

    // The left panel: the commands.
    auto* side = new QVBoxLayout;
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    B_IssuePrint = ui::Named(new QPushButton(QStringLiteral("صدور و چاپ Ctrl+P"), this), "B_IssuePrint");
    B_Issue = ui::Named(new QPushButton(QStringLiteral("صدور Ctrl+S"), this), "B_Issue");
    B_More = ui::Named(new QPushButton(QStringLiteral("سایر امکانتShift+F4"), this), "B_More");
    PM_More = new QMenu(B_More);
    N_Statement = PM_More->addAction(QStringLiteral("مشاهده خلاصه صورتحساب طرف فاکتور"));
    N_Statement->setObjectName(QStringLiteral("N_Statement"));
    N_Statement->setEnabled(false);
    B_More->setMenu(PM_More);
    for (QPushButton* b : {B_Issue, B_IssuePrint, B_More, B_Back}) {
        b->setFocusPolicy(Qt::TabFocus);
        side->addWidget(b);
    }
    side->addStretch(1);
    top->addLayout(side);

    // The search box and the line commands.
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), this));
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    bar->addWidget(cxTextEdit1, 1);
    cxHeader1 = ui::Named(new QWidget(this), "cxHeader1");
    auto* sections = new QHBoxLayout(cxHeader1);
    sections->setContentsMargins(0, 0, 0, 0);
    B_Serials = DocumentSection(cxHeader1, QStringLiteral("Ctrl+F7 = مشاهده سريال کالا"), "B_Serials");
    B_Expiry = DocumentSection(cxHeader1, QStringLiteral("F8 = مشاهده انقضا کالا"), "B_Expiry");
    B_Models = DocumentSection(cxHeader1, QStringLiteral("F7 = مشاهده طرح کالا"), "B_Models");
    B_Edit = DocumentSection(cxHeader1, QStringLiteral("F4 = اصــــلاح"), "B_Edit");
    B_Delete = DocumentSection(cxHeader1, QStringLiteral(" F3 = حذف کالا"), "B_Delete");
    B_Search = DocumentSection(cxHeader1, QStringLiteral(" F2 = جستجوي کالا"), "B_Search");
    for (QPushButton* b : {B_Search, B_Delete, B_Edit, B_Models, B_Expiry, B_Serials})
        sections->addWidget(b);
    bar->addWidget(cxHeader1);
    root->addLayout(bar);

    // The grid of lines.
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    cxGrid1 = MakeLinesGrid("cxGrid1", {
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 85},
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = 80, .visible = false},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 170},
        {.field = QStringLiteral("K_Thickness"), .caption = QStringLiteral("ضخامت"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Width"), .caption = QStringLiteral("طول"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Height"), .caption = QStringLiteral("عرض"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Num"), .caption = QStringLiteral("تعداد"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 60},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 50},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در کارتن"), .width = 70, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("في"), .width = 90},
        {.field = QStringLiteral("Darsad"), .caption = QStringLiteral("درصد تخفيف"), .width = 80},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 75},
        {.field = QStringLiteral("K_Tax"), .caption = QStringLiteral("ماليات"), .width = 70},
        {.field = QStringLiteral("K_Duty"), .caption = QStringLiteral("عوارض"), .width = 65},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("جمع مبلغ"), .width = 100},
        {.field = QStringLiteral("Details"), .caption = QStringLiteral("جزئيات"), .width = 150, .readOnly = true},
    }, 40);
    cxGrid1->RestoreLayout();
    root->addWidget(cxGrid1, 1);

    // The lower pages.
    Pages = ui::Named(new QTabWidget(this), "Pages");
    Tb_Visitor = ui::Named(new QWidget(Pages), "Tb_Visitor");
    auto* vp = new QHBoxLayout(Tb_Visitor);
    L_Visitor = ui::Named(new ui::LookupBox(Tb_Visitor), "L_Visitor");
    L_Visitor->SetClearable(true);
    Chk_AllVisitor = ui::Named(new QCheckBox(kMsgPishAllVisitors, Tb_Visitor), "Chk_AllVisitor");
    vp->addWidget(new QLabel(QStringLiteral("بازارياب :"), Tb_Visitor));
    vp->addWidget(L_Visitor, 1);
    vp->addWidget(Chk_AllVisitor);
    Pages->addTab(Tb_Visitor, QStringLiteral("انتخاب بازارياب"));
    Tb_OU = ui::Named(new QWidget(Pages), "Tb_OU");
    auto* op = new QGridLayout(Tb_OU);
    E_Additions = ui::Named(new QLineEdit(Tb_OU), "E_Additions");
    E_Deductions = ui::Named(new QLineEdit(Tb_OU), "E_Deductions");
    B_Additions = ui::Named(new QPushButton(QStringLiteral("+"), Tb_OU), "B_Additions");
    B_Deductions = ui::Named(new QPushButton(QStringLiteral("+"), Tb_OU), "B_Deductions");
    for (QPushButton* b : {B_Additions, B_Deductions})
        b->setFixedWidth(32);
    for (QLineEdit* e : {E_Additions, E_Deductions}) {
        e->setFixedWidth(170);
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    }
    op->addWidget(new QLabel(QStringLiteral("مبلغ اضافات (موارد اضافه شونده):"), Tb_OU), 0, 0);
    op->addWidget(E_Additions, 0, 1);
    op->addWidget(B_Additions, 0, 2);
    op->addWidget(new QLabel(QStringLiteral("مبلغ کسورات (موارد كسر شونده):"), Tb_OU), 1, 0);
    op->addWidget(E_Deductions, 1, 1);
    op->addWidget(B_Deductions, 1, 2);
    op->setColumnStretch(3, 1);
    Pages->addTab(Tb_OU, QStringLiteral("اضافات و کسورات"));
    Tb_Desc = ui::Named(new QWidget(Pages), "Tb_Desc");
    auto* dp = new QVBoxLayout(Tb_Desc);
    cxDesc = ui::Named(new QPlainTextEdit(Tb_Desc), "cxDesc");
    cxDesc->setMaximumHeight(70);
    dp->addWidget(cxDesc);
    Pages->addTab(Tb_Desc, QStringLiteral("توضيحات تکميلي"));
    Tb_Tax = ui::Named(new QWidget(Pages), "Tb_Tax");
    auto* tp = new QHBoxLayout(Tb_Tax);
    Chk_Tax = ui::Named(new QCheckBox(QStringLiteral("اعمال ماليات بر ارزش افزوده"), Tb_Tax), "Chk_Tax");
    CxTax = PanelLabel(Tb_Tax, "CxTax", 140, true);
    tp->addWidget(Chk_Tax);
    tp->addWidget(new QLabel(QStringLiteral("جمع ماليات و عوارض :"), Tb_Tax));
    tp->addWidget(CxTax, 0, Qt::AlignVCenter);
    tp->addStretch(1);
    Pages->addTab(Tb_Tax, QStringLiteral("اعمال ماليات"));
    Pages->setMaximumHeight(130);
    root->addWidget(Pages);

    // The footer.
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("تعداد اقلام :"), this));
    Label16 = PanelLabel(this, "Label16", 40);
    foot->addWidget(Label16);
    foot->addWidget(new QLabel(QStringLiteral("سري فاکتور :"), this));
    Label4 = PanelLabel(this, "Label4", 60);
    foot->addWidget(Label4);
    foot->addStretch(1);
    cxSumPrice = AddTotal(foot, "cxSumPrice", QStringLiteral("جمع مبلغ :"), QStringLiteral("Sum_Price"), 110);
    cxTotTakhfif = AddTotal(foot, "cxTotTakhfif", QStringLiteral("جمع تخفيف : "), QStringLiteral("Tot_Takhfif"), 110);
    cxTotPrice = AddTotal(foot, "cxTotPrice", QStringLiteral("قابل پرداخت :"), QStringLiteral("Tot_Price"), 110);
    root->addLayout(foot);
    SetTotals({{Label16, QStringLiteral("Items"), true},
               {CxTax, QStringLiteral("Sum_Tax")},
               {E_Additions, QStringLiteral("Sum_Afzayandeh")},
               {E_Deductions, QStringLiteral("Sum_Kahandeh")}});

    // The goods-line entry.
    UseLineEntry(cxTextEdit1, &FDM1->MsKalaExits, cxLookupAnbar);
    Entry->amounts = true;
    Entry->quickPrice = [this](const TLineGoods&) {
        return DraftUnitPrice(*kind_, DefaultPriceGoodsOf(FDM1->MsKalaExits), {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
    };

    // Signals.
    connect(dxButton6, &QPushButton::clicked, this, &TFPishFactor::ChooseParty);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Issue, &QPushButton::clicked, this, [this] { Store(false); });
    connect(B_IssuePrint, &QPushButton::clicked, this, [this] { Store(true); });
    connect(N_Statement, &QAction::triggered, this, &TFPishFactor::ShowStatement);
    connect(B_Search, &QPushButton::clicked, this, [this] { Entry->OpenSearch(); });
    connect(B_Delete, &QPushButton::clicked, this, &TFPishFactor::DeleteLine);
    connect(B_Edit, &QPushButton::clicked, this, &TFPishFactor::EditLine);
    connect(B_Models, &QPushButton::clicked, this, [this] { ShowLineDetail(2); });
    connect(B_Expiry, &QPushButton::clicked, this, [this] { ShowLineDetail(1); });
    connect(B_Serials, &QPushButton::clicked, this, [this] { ShowLineDetail(0); });
    connect(B_Additions, &QPushButton::clicked, this, [this] { OpenAdditions(true); });
    connect(B_Deductions, &QPushButton::clicked, this, [this] { OpenAdditions(false); });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this] { ShowStockInAllWarehouses(); });
    connect(Chk_Tax, &QCheckBox::toggled, this, [this](bool on) { ApplyTax(on); });
    connect(Chk_AllVisitor, &QCheckBox::toggled, this, [this] { LoadVisitors(); });
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] {
        cxTextEdit1->clear();
        openGoods();
    });
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] {
        if (cxLookupAnbar->HasChoice())
            cxTextEdit1->setFocus();
    });
    cxLookupAnbar->installEventFilter(this);
    SetTabSteps({EdTarikh, Edit1, cxLookupAnbar, cxTextEdit2, cxTextEdit1, cxGrid1});
    const auto toSearch = [this] { cxTextEdit1->setFocus(); };
    SetEnterSteps({FocusOnEnter(EdTarikh, Edit1), FocusOnEnter(Edit1, cxLookupAnbar), {cxTextEdit2, toSearch},
                   {cxLookupAnbar, toSearch, [this] { return cxLookupAnbar->HasChoice(); }},
                   FocusOnEnter(E_Additions, E_Deductions), FocusOnEnter(E_Deductions, cxGrid1)});
    // The additions and deductions open on the plus key (the keypad's, or the main row's with
    // Shift); the stock of a line in all warehouses on the keypad's plus.
    for (QLineEdit* e : {E_Additions, E_Deductions}) {
        const auto open = [this, additions = e == E_Additions] { OpenAdditions(additions); };
        SetWidgetKeys(e, {DocumentShortcut(Qt::KeypadModifier | Qt::Key_Plus, open),
                          DocumentShortcut(Qt::ShiftModifier | Qt::Key_Plus, open),
                          DocumentShortcut(Qt::ShiftModifier | Qt::Key_Equal, open)});
    }
    SetWidgetKeys(cxGrid1, {DocumentShortcut(Qt::KeypadModifier | Qt::Key_Plus, [this] { ShowStockInAllWarehouses(); })});

    // The keys, taken before the boxes see them.
    SetKeys({DocumentShortcut(Qt::Key_Escape, [this] { CloseScreen(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { Store(false); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { Store(true); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F4, [this] { B_More->showMenu(); }),
             DocumentShortcut(Qt::Key_F4, [this] { EditLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F4, [this] { EditLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F3, [this] { ChooseParty(); }),
             DocumentShortcut(Qt::Key_F3, [this] { DeleteLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F2, [this] { Entry->askWarehouse(); }),
             DocumentShortcut(Qt::Key_F2, [this] { Entry->OpenSearch(); }, [this] { return cxHeader1->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F7,
                              [this] { ShowLineDetail(cxHeader1->isEnabled() && B_Serials->isEnabled() ? 0 : 2); }),
             DocumentShortcut(Qt::Key_F7, [this] { ShowLineDetail(2); }),
             DocumentShortcut(Qt::Key_F8, [this] { ShowLineDetail(1); })},
            TKeyOrder::BeforeBoxes);
    KeepTemporaryDocument({.id = &TmpDraftID, .question = kind_->closingName + kMsgPishCloseTail, .lockKeeps = true});

    // Creation: the boxes column and the dimensions by option, the visitor page by side,
    // the document, the tax box.
    for (QLineEdit* e : {cxTextEdit2, cxTextEdit1})
        e->setLayoutDirection(Qt::RightToLeft);
    Pages->setTabVisible(Pages->indexOf(Tb_Visitor), kind_->visitorPage);
    if (kind_->visitorPage) {
        L_Visitor->SetListSource(&MsVisitor, QStringLiteral("V_Code"), QStringLiteral("V_Name"),
                                 {{QStringLiteral("V_Name"), QStringLiteral("نـام بازارياب")},
                                  {QStringLiteral("V_Code"), QStringLiteral("کـد بازارياب ")}});
        LoadVisitors();
    }
    NewDocument();
    {
        const QSignalBlocker quiet(Chk_Tax);
        Chk_Tax->setChecked(CompanyOptions().TaxIsActive);
    }
}

TFPishFactor::~TFPishFactor() { FDM1->MsKalaExits.SetFiltered(false); }

void TFPishFactor::NewDocument()
{
    GroupId = 0;
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    clearParty();
    setWindowTitle(kind_->caption);
    dxButton6->setText(kind_->partyButton);
    PCode_Tarafe_Hesab = kind_->partyHeading();
    Pages->setCurrentIndex(kind_->visitorPage ? 0 : 1);
    Edit1->setText(ProposedNumber());
    StartTemporaryDocument();
    for (QLineEdit* e : {cxTextEdit1, cxTextEdit2})
        e->clear();
    cxDesc->clear();
    Label4->setText(QString::number(TmpDraftID));
    if (kind_->visitorPage)
        L_Visitor->setCurrentIndex(-1);
    RefreshLines();
    const QSignalBlocker quiet(cxLookupAnbar);
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    }
    openGoods();
}

void TFPishFactor::clearParty()
{
    Party = {};
    for (QLabel* l : {Label12, Label19, Label23, Label27, Label21, L_SH_MANDE, Tashkhis})
        l->clear();
    N_Statement->setEnabled(false);
    ShowPartyFace(Label12, false);
}

void TFPishFactor::openGoods()
{
    const QString a = cxLookupAnbar->KeyValue().toString();
    TryDatabase(objectName(), {}, [&] { FDM1->OpenKalaList(FDM1->MsKalaExits, a); });
}

void TFPishFactor::selectWarehouse(const QString& a)
{
    const QSignalBlocker quiet(cxLookupAnbar);
    cxLookupAnbar->SetKeyValue(a);
    openGoods();
}

void TFPishFactor::focusSearch()
{
    if (cxLookupAnbar->HasChoice())
        cxTextEdit1->setFocus();
    else
        cxLookupAnbar->setFocus();
}

void TFPishFactor::FormShow()
{
    {
        const QSignalBlocker quiet(Chk_AllVisitor);
        Chk_AllVisitor->setChecked(true);
    }
    if (kind_->visitorPage)
        LoadVisitors();
    ChooseParty();
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    focusSearch();
}

void TFPishFactor::RefreshLines(double rowId)
{
    ReadLines(TmpDraftID, qint64(rowId));
    showDetailButtons();
    ReadTotals();
}

// The details column: the three views of each line as buttons of its row.
void TFPishFactor::showDetailButtons()
{
    const int col = cxGrid1->ModelColumn(QStringLiteral("Details"));
    if (col < 0 || !MsTmpDFactor.Active())
        return;
    for (int row = 0; row < cxGrid1->model()->rowCount(); ++row) {
        auto* cell = new QWidget;
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        const std::pair<const char16_t*, int> views[] = {{u"طرح", 2}, {u"انقضا", 1}, {u"سريال", 0}};
        for (const auto& [caption, section] : views) {
            auto* b = new QPushButton(QString::fromUtf16(caption), cell);
            b->setFocusPolicy(Qt::NoFocus);
            b->setObjectName(QStringLiteral("B_Detail%1_%2").arg(section).arg(row));
            connect(b, &QPushButton::clicked, this, [this, row, section] {
                MsTmpDFactor.SetRecNo(row + 1);
                ShowLineDetail(section);
            });
            h->addWidget(b);
        }
        cxGrid1->setIndexWidget(cxGrid1->model()->index(row, col), cell);
    }
}

void TFPishFactor::ChooseParty()
{
    QToolTip::hideText();
    if (ChooseDocumentParty({.name = Label12, .tel = Label19, .credit = Label23, .account = Label27, .code = Label21,
                             .balance = L_SH_MANDE, .mark = Tashkhis},
                            PCode_Tarafe_Hesab)) {
        N_Statement->setEnabled(Party.kind == TPartyKind::Guy || Party.kind == TPartyKind::Personnel);
        if (Party.kind == TPartyKind::Guy && kind_->visitorPage && !Chk_AllVisitor->isChecked())
            LoadVisitors();
        ShowPartyFace(Label12, !DescGuy.isEmpty());
    }
    focusSearch();
}

void TFPishFactor::ShowStatement()
{
    if (GuyCodeTarafHesab.trimmed().isEmpty()) {
        ShowMsg(kMsgPishStatementNoParty);
        ChooseParty();
        return;
    }
    OpenPartyStatement(this, {.code = GuyCodeTarafHesab, .name = NameTarafHesab, .account = AccCodeTarafHesab,
                              .credit = Label23->text(), .address = TarafePishFactorAddr});
}

void TFPishFactor::LoadVisitors()
{
    TryDatabase(objectName(), {}, [&] {
        MsVisitor.Close();
        BindParams(MsVisitor, {{QStringLiteral("All"), Chk_AllVisitor->isChecked()}, {QStringLiteral("Region"), GuyRegion}});
        MsVisitor.Open();
        L_Visitor->Reload();
    });
    L_Visitor->setCurrentIndex(-1);
}

bool TFPishFactor::OpenLineDialog(TLineDraft& d)
{
    TDraftLineContext c;
    c.owner = this;
    c.kind = kind_;
    c.tmpId = TmpDraftID;
    c.goodsList = &FDM1->MsKalaExits;
    c.partyCode = GuyCodeTarafHesab;
    c.partyAccount = AccCodeTarafHesab;
    c.partyName = NameTarafHesab;
    c.groupId = GroupId;
    c.warehouse = cxLookupAnbar->KeyValue().toString();
    c.warehouseName = cxLookupAnbar->currentText();
    c.tax = Chk_Tax->isChecked();
    c.dialog = LineDialog;
    return DraftLineDialog(c, d);
}

void TFPishFactor::EditLine()
{
    EditCurrentLine([this](const QString& a) { selectWarehouse(a); });
}

void TFPishFactor::DeleteLine()
{
    if (DeleteCurrentLine(TmpDraftID, kMsgPishAskDelete))
        RefreshLines();
}

void TFPishFactor::ShowLineDetail(int section)
{
    if (!HasLines())
        return;
    using D = TFSeletedKala_Detail;
    const D::TSKD_FormKind kind = section == 2 ? D::SKD_TmpModel : section == 1 ? D::SKD_TmpExp : D::SKD_TmpSerial;
    ShowTmpLineDetail(this, objectName(), kind, MsTmpDFactor, TmpDraftID);
}

void TFPishFactor::ShowStockInAllWarehouses()
{
    if (!HasLines())
        return;
    if (TScreenOpener* o = ScreenOpener())
        o->Run(DraftStockOpening(MsTmpDFactor.FieldByName(u"K_Code").AsString(), MsTmpDFactor.FieldByName(u"K_Name1").AsString()));
}

void TFPishFactor::OpenAdditions(bool additions)
{
    if (CodeTarafHesabType == TDraftParty::None || AccCodeTarafHesab.trimmed().isEmpty()) {
        ShowMsg(kMsgPishNoPartyFirst);
        ChooseParty();
        return;
    }
    OpenDraftOu(this, additions ? kind_->additions : kind_->deductions, TmpDraftID, HeaderMoney(u"Sum_Price"),
                HeaderMoney(additions ? u"Sum_Afzayandeh" : u"Sum_Kahandeh"));
    ReadTotals();
}

void TFPishFactor::ApplyTax(bool on)
{
    TryDatabase(objectName(), kMsgChangeFailed, [&] { ApplyDraftTax(TmpDraftID, on); });
    RefreshLines(CurrentRow());
}

void TFPishFactor::Store(bool print)
{
    TDraftStoreForm form;
    form.owner = this;
    form.kind = kind_;
    form.tmpId = TmpDraftID;
    form.date = EdTarikh;
    form.number = Edit1;
    form.searchBox = cxTextEdit1;
    form.grid = cxGrid1;
    form.lines = HasLines() ? MsTmpDFactor.RecordCount() : 0;
    form.partyChosen = CodeTarafHesabType != TDraftParty::None && !AccCodeTarafHesab.trimmed().isEmpty();
    form.partyAccount = AccCodeTarafHesab;
    form.partyName = NameTarafHesab;
    form.partyTel = Label19->text();
    form.partyAddr = TarafePishFactorAddr;
    form.partyMobile = GuyMobile;
    form.partyPrintTitle = GuyPrintTitle;
    form.note = cxTextEdit2->text();
    form.longDescription = cxDesc->toPlainText();
    form.visitor = kind_->visitorPage && L_Visitor->HasChoice() ? L_Visitor->KeyValue().toString() : QString();
    form.pickParty = [this] { ChooseParty(); };
    form.close = [this] {
        QTimer::singleShot(0, this, [this] {
            MsTmpDFactor.Close();
            TmpDraftID = 0;
            CloseScreen();
        });
    };
    cxTextEdit1->setFocus();
    ReadTotals();
    form.payable = HeaderMoney(u"Tot_Price");
    if (StoreDraft(form, print) > 0)
        NewDocument();
    else
        RefreshLines(CurrentRow());
}

void TFPishFactor::closeEvent(QCloseEvent* e)
{
    QToolTip::hideText();
    TDocumentWindow::closeEvent(e);
    if (!e->isAccepted())
        return;
    cxGrid1->SaveLayout();
    FDM1->MsKalaExits.Close();
}

bool TFPishFactor::eventFilter(QObject* o, QEvent* e)
{
    if (DraftHeaderEvent(this, o, e, Label12, DescGuy, nullptr))
        return true;
    // Any other key on the warehouse box than Enter and the command keys drops its list down.
    if (o == cxLookupAnbar && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        static const QList<int> commands{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                                         Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Delete, Qt::Key_Backspace};
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !commands.contains(k->key()) &&
            !(k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35))
            cxLookupAnbar->DropDown();
    }
    return TDocumentWindow::eventFilter(o, e);
}

void RegisterPishFactorScreens()
{
    using D = Type_Draft;
    RegisterScreen<TFPishFactor, TPishFactorOpen>(QStringLiteral("TFPishFactor"),
                                                  {{"New_PishFactorForosh", {.Selected_DraftKind = D::SDK_PishFactorForosh}},
                                                   {"New_PishFactorKharid", {.Selected_DraftKind = D::SDK_PishFactorKharid}},
                                                   {"New_SefaresheForosh", {.Selected_DraftKind = D::SDK_SefaresheForosh}},
                                                   {"New_EstelameKharid", {.Selected_DraftKind = D::SDK_EstelameKharid}}});
}
