#include "drafts/UPishFactor.h"

#include "drafts/UDraftKind.h"
#include "drafts/UDraftStore.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UDocumentIssue.h"
#include "core/UTemporaryHold.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "core/UStatusPopup.h"
#include "goods/search/USearchKala.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/UInvoiceMoney.h"
#include "invoices/UInvoicePrices.h"
#include "invoices/USearchOu.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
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

QPushButton* sectionButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

QLabel* panelLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(90);
    return l;
}

QString money(const db::Query& q, const char16_t* field)
{
    return q.Active() && !q.IsEmpty() ? CurrToGroupedStr(q.FieldByName(QStringView(field)).AsCurrency()) : QStringLiteral("0");
}

} // namespace

QString DraftTmpLinesSql() { return QString::fromLatin1(kTmpLinesSql); }

TFPishFactor::TFPishFactor(QWidget* owner, const TPishFactorOpen& open)
    : TQxForm(owner), kind_(DraftKind(open.Selected_DraftKind))
{
    // SDK_NONE and the request have no window of their own: the sales proforma's stands in.
    if (!kind_)
        kind_ = DraftKind(Type_Draft::SDK_PishFactorForosh);
    setObjectName(QStringLiteral("FPishFactor"));
    MsTmpDFactor.SetConnection(&FDM1->MSConnection1);
    MsTmpDFactor.SetSQL(DraftTmpLinesSql());
    MsTmpHFactor.SetConnection(&FDM1->MSConnection1);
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
    Label12 = panelLabel(head, "Label12");
    Label12->setAutoFillBackground(true);
    Label12->setMinimumWidth(220);
    Label12->installEventFilter(this);
    Label19 = panelLabel(head, "Label19");
    Label23 = panelLabel(head, "Label23");
    Label27 = panelLabel(head, "Label27");
    Label21 = panelLabel(head, "Label21");
    L_SH_MANDE = panelLabel(head, "L_SH_MANDE");
    L_SH_MANDE->setLayoutDirection(Qt::LeftToRight);
    L_SH_MANDE->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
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
    B_Serials = sectionButton(cxHeader1, "B_Serials", QStringLiteral("Ctrl+F7 = مشاهده سريال کالا"));
    B_Expiry = sectionButton(cxHeader1, "B_Expiry", QStringLiteral("F8 = مشاهده انقضا کالا"));
    B_Models = sectionButton(cxHeader1, "B_Models", QStringLiteral("F7 = مشاهده طرح کالا"));
    B_Edit = sectionButton(cxHeader1, "B_Edit", QStringLiteral("F4 = اصــــلاح"));
    B_Delete = sectionButton(cxHeader1, "B_Delete", QStringLiteral(" F3 = حذف کالا"));
    B_Search = sectionButton(cxHeader1, "B_Search", QStringLiteral(" F2 = جستجوي کالا"));
    for (QPushButton* b : {B_Search, B_Delete, B_Edit, B_Models, B_Expiry, B_Serials})
        sections->addWidget(b);
    bar->addWidget(cxHeader1);
    root->addLayout(bar);

    // The grid of lines.
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->horizontalHeader()->setMinimumSectionSize(40);
    cxGrid1->SetColumns({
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
    });
    cxGrid1->SetDataSet(&MsTmpDFactor);
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->RestoreLayout();
    cxGrid1->installEventFilter(this);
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
        e->installEventFilter(this);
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
    CxTax = panelLabel(Tb_Tax, "CxTax");
    CxTax->setLayoutDirection(Qt::LeftToRight);
    CxTax->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    tp->addWidget(Chk_Tax);
    tp->addWidget(new QLabel(QStringLiteral("جمع ماليات و عوارض :"), Tb_Tax));
    CxTax->setMinimumWidth(140);
    tp->addWidget(CxTax, 0, Qt::AlignVCenter);
    tp->addStretch(1);
    Pages->addTab(Tb_Tax, QStringLiteral("اعمال ماليات"));
    Pages->setMaximumHeight(130);
    root->addWidget(Pages);

    // The footer.
    auto* foot = new QHBoxLayout;
    auto total = [&](const char* name, const QString& caption) {
        foot->addWidget(new QLabel(caption, this));
        auto* l = panelLabel(this, name);
        l->setMinimumWidth(110);
        l->setLayoutDirection(Qt::LeftToRight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
        foot->addWidget(l);
        return l;
    };
    foot->addWidget(new QLabel(QStringLiteral("تعداد اقلام :"), this));
    Label16 = panelLabel(this, "Label16");
    Label16->setMinimumWidth(40);
    foot->addWidget(Label16);
    foot->addWidget(new QLabel(QStringLiteral("سري فاکتور :"), this));
    Label4 = panelLabel(this, "Label4");
    Label4->setMinimumWidth(60);
    foot->addWidget(Label4);
    foot->addStretch(1);
    cxSumPrice = total("cxSumPrice", QStringLiteral("جمع مبلغ :"));
    cxTotTakhfif = total("cxTotTakhfif", QStringLiteral("جمع تخفيف : "));
    cxTotPrice = total("cxTotPrice", QStringLiteral("قابل پرداخت :"));
    root->addLayout(foot);

    // The goods-line entry.
    Entry = new TGoodsLineEntry(this, cxTextEdit1, &FDM1->MsKalaExits);
    Entry->amounts = true;
    Entry->grid = cxGrid1;
    Entry->searchKind = kind_->searchKind();
    Entry->tempId = [this] { return TmpDraftID; };
    Entry->warehouse = [this] { return cxLookupAnbar->KeyValue().toString(); };
    Entry->askWarehouse = [this] {
        cxLookupAnbar->setFocus();
        cxLookupAnbar->DropDown();
    };
    Entry->reopenList = [this] {
        TryDatabase(objectName(), {}, [&] { FDM1->EnsureKalaList(FDM1->MsKalaExits, cxLookupAnbar->KeyValue().toString()); });
    };
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    Entry->linesChanged = [this](double row) { RefreshLines(row); };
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
    for (QWidget* w : {static_cast<QWidget*>(EdTarikh), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(cxLookupAnbar),
                       static_cast<QWidget*>(cxTextEdit2)})
        w->installEventFilter(this);
    setTabOrder(EdTarikh, Edit1);
    setTabOrder(Edit1, cxLookupAnbar);
    setTabOrder(cxLookupAnbar, cxTextEdit2);
    setTabOrder(cxTextEdit2, cxTextEdit1);
    setTabOrder(cxTextEdit1, cxGrid1);

    // The keys, previewed before the boxes see them.
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_Escape), [this] { CloseScreen(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Store(false); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Store(true); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F4), [this] { B_More->showMenu(); }},
        {QKeySequence(Qt::Key_F4), [this] { EditLine(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { EditLine(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { ChooseParty(); }},
        {QKeySequence(Qt::Key_F3), [this] { DeleteLine(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { cxLookupAnbar->setFocus(); cxLookupAnbar->DropDown(); }},
        {QKeySequence(Qt::Key_F2), [this] { if (cxHeader1->isEnabled()) Entry->OpenSearch(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { ShowLineDetail(cxHeader1->isEnabled() && B_Serials->isEnabled() ? 0 : 2); }},
        {QKeySequence(Qt::Key_F7), [this] { ShowLineDetail(2); }},
        {QKeySequence(Qt::Key_F8), [this] { ShowLineDetail(1); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }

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
    MsTmpDFactor.Close();
    MsTmpHFactor.Close();
    TryDatabase(objectName(), {}, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("New_TmpHFactor;1"));
        sp.ExecProc();
        TmpDraftID = sp.ReturnValue().toInt();
    });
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

QString TFPishFactor::ProposedNumber() const
{
    QString n = QStringLiteral("1");
    TryDatabase(objectName(), {}, [&] {
        n = FDM1->MSConnection1
                .ExecuteValue(QStringLiteral("SELECT dbo.NextDraftNumber($1, $2)"), {kind_->dKind, kind_->dType})
                .toString();
    });
    return n;
}

void TFPishFactor::clearParty()
{
    CodeTarafHesabType = TDraftParty::None;
    GuyCodeTarafHesab.clear();
    AccCodeTarafHesab.clear();
    NameTarafHesab.clear();
    TarafePishFactorAddr.clear();
    GuyMobile.clear();
    GuyPrintTitle.clear();
    GuyRegion = 0;
    DescGuy.clear();
    for (QLabel* l : {Label12, Label19, Label23, Label27, Label21, L_SH_MANDE, Tashkhis})
        l->clear();
    N_Statement->setEnabled(false);
    showPartyFace(false);
}

void TFPishFactor::showPartyFace(bool note) { ShowPartyFace(Label12, note); }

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

bool TFPishFactor::HasLines() const { return MsTmpDFactor.Active() && !MsTmpDFactor.IsEmpty(); }

void TFPishFactor::RefreshLines(double rowId)
{
    TryDatabase(objectName(), {}, [&] {
        MsTmpDFactor.Close();
        MsTmpDFactor.ParamByName(u"TmpId").SetAsInteger(TmpDraftID);
        MsTmpDFactor.Open();
        if (rowId > 0)
            MsTmpDFactor.Locate(u"RowID", QVariant::fromValue(qint64(rowId)));
        else
            MsTmpDFactor.Last();
    });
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

void TFPishFactor::ReadTotals()
{
    TryDatabase(objectName(), {}, [&] {
        MsTmpHFactor.Close();
        MsTmpHFactor.ParamByName(u"Id").SetAsInteger(TmpDraftID);
        MsTmpHFactor.Open();
    });
    const bool row = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty();
    Label16->setText(QString::number(row ? MsTmpHFactor.FieldByName(u"Items").AsInteger() : 0));
    cxSumPrice->setText(money(MsTmpHFactor, u"Sum_Price"));
    cxTotTakhfif->setText(money(MsTmpHFactor, u"Tot_Takhfif"));
    cxTotPrice->setText(money(MsTmpHFactor, u"Tot_Price"));
    CxTax->setText(money(MsTmpHFactor, u"Sum_Tax"));
    E_Additions->setText(money(MsTmpHFactor, u"Sum_Afzayandeh"));
    E_Deductions->setText(money(MsTmpHFactor, u"Sum_Kahandeh"));
}

void TFPishFactor::readBalance() { ShowPartyBalance(objectName(), GuyCodeTarafHesab, L_SH_MANDE, Tashkhis); }

void TFPishFactor::ChooseParty()
{
    QToolTip::hideText();
    GroupId = 0;
    RefreshShared({&FDM1->TOptions}, objectName());
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = PCode_Tarafe_Hesab;
    if (kind_->pickerList >= 0)
        o.kindIndex = kind_->pickerList;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (!th) {
        focusSearch();
        return;
    }
    switch (th->TH_SelectedKind) {
    case SK_GuyCode:
    case Sk_Personnel:
        CodeTarafHesabType = th->TH_SelectedKind == SK_GuyCode ? TDraftParty::Guy : TDraftParty::Personnel;
        GuyCodeTarafHesab = th->TH_Code;
        AccCodeTarafHesab = th->TH_Dem_AccCode;
        NameTarafHesab = th->TH_Name;
        TarafePishFactorAddr = th->TH_Addr;
        Label12->setText(th->TH_Name);
        Label19->setText(th->TH_Tell);
        Label23->setText(PartyCreditText(th->TH_Credit));
        Label27->setText(th->TH_Dem_AccCode);
        Label21->setText(th->TH_Code);
        N_Statement->setEnabled(true);
        if (th->TH_SelectedKind == SK_GuyCode) {
            GroupId = th->TH_Group;
            GuyMobile = th->TH_Mobile;
            GuyPrintTitle = th->TH_PrintTiltel.trimmed().isEmpty() ? th->TH_Name : th->TH_PrintTiltel;
            GuyRegion = th->TH_Region;
            readBalance();
            if (kind_->visitorPage && !Chk_AllVisitor->isChecked())
                LoadVisitors();
        }
        break;
    case SK_AccCode:
        CodeTarafHesabType = TDraftParty::Account;
        GuyCodeTarafHesab.clear();
        AccCodeTarafHesab = th->TH_Dem_AccCode.isEmpty() ? th->TH_Code : th->TH_Dem_AccCode;
        NameTarafHesab = th->TH_Name;
        Label12->setText(th->TH_Name);
        Label27->setText(AccCodeTarafHesab);
        for (QLabel* l : {Label19, Label21, Label23})
            l->clear();
        TarafePishFactorAddr.clear();
        N_Statement->setEnabled(false);
        break;
    default:
        ShowMsg(kMsgPishNoSuitableParty);
        clearParty();
        break;
    }
    DescGuy = th->Th_Desc.trimmed();
    showPartyFace(!DescGuy.isEmpty());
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
        MsVisitor.ParamByName(u"All").SetValue(Chk_AllVisitor->isChecked());
        MsVisitor.ParamByName(u"Region").SetAsInteger(GuyRegion);
        MsVisitor.Open();
        L_Visitor->Reload();
    });
    L_Visitor->setCurrentIndex(-1);
}

bool TFPishFactor::lineDialog(TLineDraft& d)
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
    if (!HasLines())
        return;
    const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
    Entry->EditLine(row, [this](const QString& a) { selectWarehouse(a); });
}

void TFPishFactor::DeleteLine()
{
    if (!HasLines())
        return;
    if (AskMsg(kMsgPishAskDelete, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
    TryDatabase(objectName(), kMsgDeleteFailed, [&] { tmpdoc::DeleteLine(TmpDraftID, row); });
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
    const TDraftOuList& list = additions ? kind_->additions : kind_->deductions;
    TFSearchOu f(this);
    f.N_JADVAL = list.table;
    f.TMP_FACTOR_ID = TmpDraftID;
    f.GoodsTotal = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() ? MsTmpHFactor.FieldByName(u"Sum_Price").AsFloat() : 0;
    f.ChosenTotal = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty()
                        ? MsTmpHFactor.FieldByName(additions ? u"Sum_Afzayandeh" : u"Sum_Kahandeh").AsFloat()
                        : 0;
    f.OpenLists();
    f.L_Available->setText(list.title);
    f.L_Chosen->setText(QStringLiteral("موارد انتخاب شده"));
    ui::ExecModal(f);
    ReadTotals();
}

void TFPishFactor::ApplyTax(bool on)
{
    TryDatabase(objectName(), kMsgChangeFailed, [&] { ApplyDraftTax(TmpDraftID, on); });
    RefreshLines(HasLines() ? MsTmpDFactor.FieldByName(u"RowID").AsFloat() : 0);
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
    form.payable = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() ? MsTmpHFactor.FieldByName(u"Tot_Price").AsCurrency()
                                                                    : Currency();
    if (StoreDraft(form, print) > 0)
        NewDocument();
    else
        RefreshLines(HasLines() ? MsTmpDFactor.FieldByName(u"RowID").AsFloat() : 0);
}

void TFPishFactor::deleteTemporary()
{
    if (TmpDraftID <= 0)
        return;
    TryDatabase(objectName(), {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = $1"), {TmpDraftID});
    });
}

void TFPishFactor::closeEvent(QCloseEvent* e)
{
    QToolTip::hideText();
    if (TmpDraftID > 0)
        ReadTotals();
    if (TmpDraftID > 0 && HasLines()) {
        if (LockState().AutoLock) {
            // Kept: nobody is there to answer.
            MsTmpDFactor.Close();
        } else if (AskMsg(kind_->closingName + kMsgPishCloseTail, mtConfirmation, {mbYes, mbNo}) == mrYes) {
            MsTmpDFactor.Close();
            deleteTemporary();
        } else {
            LockState().CanBeLock = false;
            e->ignore();
            return;
        }
    } else {
        deleteTemporary();
    }
    cxGrid1->SaveLayout();
    FDM1->MsKalaExits.Close();
    QWidget::closeEvent(e);
}

bool TFPishFactor::eventFilter(QObject* o, QEvent* e)
{
    if (DraftHeaderEvent(this, o, e, Label12, DescGuy, EdTarikh))
        return true;
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == EdTarikh && enter) {
        Edit1->setFocus();
        return true;
    }
    if (o == Edit1 && enter) {
        cxLookupAnbar->setFocus();
        return true;
    }
    if (o == cxTextEdit2 && enter) {
        cxTextEdit1->setFocus();
        return true;
    }
    if (o == cxLookupAnbar && enter && cxLookupAnbar->HasChoice()) {
        cxTextEdit1->setFocus();
        return true;
    }
    // Any other key on the warehouse box (not a command key) drops its list down.
    if (o == cxLookupAnbar && !enter && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !QList<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Delete,
                    Qt::Key_Backspace}
             .contains(k->key()) &&
        !(k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35)) {
        cxLookupAnbar->DropDown();
        return false;
    }
    const bool plus = (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) ||
                      (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::ShiftModifier)) ||
                      (k->key() == Qt::Key_Equal && (k->modifiers() & Qt::ShiftModifier));
    if ((o == E_Additions || o == E_Deductions) && plus) {
        OpenAdditions(o == E_Additions);
        return true;
    }
    if (o == E_Additions && enter) {
        E_Deductions->setFocus();
        return true;
    }
    if (o == E_Deductions && enter) {
        cxGrid1->setFocus();
        return true;
    }
    if (o == cxGrid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        ShowStockInAllWarehouses();
        return true;
    }
    return false;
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
