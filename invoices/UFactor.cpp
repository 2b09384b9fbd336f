/*
 * Builds and runs the invoice window for a sale, a purchase and their two returns, working on a
 * temporary document whose rows carry the number TmpFaktorID. NewTempInvoice clears the state,
 * starts such a document and applies the look and rights of kind_. OpenLineDialog turns chosen
 * goods into a line draft; once a line is written, LinesChanged renews its awards, refreshLines
 * reads the rows again and AssighHeadTemp the totals. Header gathers what the boxes hold, which
 * keepAsDraft passes on when the invoice is kept at closing. The goods list FDM1->MsKalaExits is
 * shared with other windows, so goodsStale_ and EnsureWarehouseGoods decide when it must be read
 * again.
 */
#include "invoices/UFactor.h"

#include "core/UChanges.h"
#include "invoices/UEditBill.h"
#include "invoices/UInvoiceMoney.h"
#include "invoices/UNCAction.h"
#include "invoices/UOU.h"
#include "invoices/USelectFactor.h"
#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceDraft.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/UInvoicePrices.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/db/FarsiFold.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Pages.h"
#include "shell/UDefined_Value.h"
#include "documents/UDocumentPieces.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The goods lines with their names, the line amount and the discount percent.
QString linesSql()
{
    // DarsadTakhfif is worked out here and not stored: a discount of 50 on a Sum_Price of 400
    // gives 50 * 100 / 400 = 12.5. The CASE keeps a line with a zero amount from dividing by zero
    // and gives it 0 percent. The column names are the ones the grid's fields, the search and the
    // row colours ask for, so a renamed alias must be changed there too.
    return QStringLiteral("SELECT D.RowID, D.Id, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.K_Height, D.K_Width, D.K_Num, D.Price,\n"
                          "       D.Takhfif, D.Sum_Price, D.K_Tax, D.K_Duty, D.K_Profit, D.K_Desc,\n"
                          "       CASE WHEN D.Sum_Price <> 0 THEN round(D.Takhfif * 100 / D.Sum_Price, 2) ELSE 0 END AS DarsadTakhfif,\n"
                          "       K.K_Name1, K.K_Thickness, U.Name, A.A_Name\n") +
           tmpdoc::LinesFrom() + QStringLiteral("WHERE D.Id = :TmpId AND D.K_Kind = 'F'\nORDER BY D.RowID");
}

// The award lines the goods lines earned.
QString awardLinesSql()
{
    // Total is the amount less the discount plus the tax: 1000 - 100 + 90 gives 990. The goods
    // lines and the award lines share one table and one document number; K_Kind tells them apart,
    // 'F' for goods and 'A' for awards.
    return QStringLiteral("SELECT D.RowID, D.KAward_PId, D.A_Code, D.K_Code, D.K_Qty1, D.Price,\n"
                          "       D.Sum_Price - D.Takhfif + D.K_Tax AS Total, K.K_Name1, U.Name, A.A_Name\n") +
           tmpdoc::LinesFrom() + QStringLiteral("WHERE D.Id = :TmpId AND D.K_Kind = 'A'\nORDER BY D.RowID");
}

// The kind's list of stored descriptions, in the order of TInvoiceKind.
TDefined_Value_Type descriptions(TInvoiceKind k)
{
    // The kind's number is the index into this list, without a range check. A kind added to
    // TInvoiceKind needs its entry here at the same place, or the lookup would read past the end.
    static const TDefined_Value_Type lists[] = {DFT_Fo_Factor, DFT_Kh_Factor, DFT_BFo_Factor, DFT_BKh_Factor};
    return lists[int(k)];
}

} // namespace

// Hands out a reference to one function slot shared by the whole program, so another unit can
// assign its discount routine to it. The slot is made on the first call, which makes it usable
// whatever the order in which units are initialised. It is empty until assigned, and
// ApplyCapillaryDiscount tests for that before calling.
TCapillaryDiscountFn& CapillaryDiscountPeer()
{
    static TCapillaryDiscountFn fn;
    return fn;
}

// The widgets are made first, then the line entry, the signals and the keys, and the first
// temporary document last. Many lambdas name members that are created further down; this works
// because they read the member when they run, not when they are written.
TFFactor::TFFactor(QWidget* owner, const TFactorOpen& open)
    : TDocumentWindow(owner, QStringLiteral("FFactor")), Factor_CFAF(open.Factor_CFAF),
      kind_(invoice_kind::FromTypeFactors(open.Selected_Factor_Kind))
{
    PropertyFactor.Factor_CFAF = open.Factor_CFAF;
    SetDocumentKind(DocKindOf(open.Selected_Factor_Kind));
    // The object name is passed to TryDatabase and to the description box further down, so it has
    // to be set before them.
    setObjectName(who_);
    MsTmpDFactor.SetSQL(linesSql());
    MsTmpAward.SetConnection(&FDM1->MSConnection1);
    MsTmpAward.SetSQL(awardLinesSql());
    MsTmpHFactor.SetSQL(QStringLiteral("SELECT Id, Items, Sum_Price, Sum_Takhfif, Tot_Takhfif, Tot_Price, Sum_Tax, Sum_Profit "
                                       "FROM dbo.TmpHFactor WHERE Id = :Id"));

    auto* root = new QVBoxLayout(this);

    // The header.
    auto* head = ui::Named(new QFrame(this), "P_Header");
    head->setFrameShape(QFrame::StyledPanel);
    head->setAutoFillBackground(true);
    auto* g = new QGridLayout(head);
    auto label = [&](const QString& t) { return new QLabel(t, head); };
    Label50 = ui::Named(new QLabel(head), "Label50");
    QFont bold = Label50->font();
    bold.setBold(true);
    Label50->setFont(bold);
    EdTarikh = ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    Edit1 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    cxLookupAnbar = WarehouseBox(head, false);
    // The button takes no focus, neither by click nor by Tab, so the box the user was typing in
    // keeps it. The other small helper buttons of the window follow the same rule.
    dxButton6 = ui::Named(new QPushButton(head), "dxButton6");
    dxButton6->setFocusPolicy(Qt::NoFocus);
    Label12 = PanelLabel(head, "Label12", 220);
    Label12->setAutoFillBackground(true);
    // Needed for eventFilter, which opens the party's reminder on a double click; a plain label
    // has no signal for that.
    Label12->installEventFilter(this);
    WatchDate(EdTarikh, kMsgFactorBadDate, TDateCheck::Required);
    Tashkhis = ui::Named(new QLabel(head), "Tashkhis");
    L_SH_MANDE = PanelLabel(head, "L_SH_MANDE", 110, true);
    Label19 = ui::Named(new QLabel(head), "Label19");
    Label23 = ui::Named(new QLabel(head), "Label23");
    P_Address = ui::Named(new QFrame(head), "P_Address");
    auto* addr = new QHBoxLayout(P_Address);
    addr->setContentsMargins(0, 0, 0, 0);
    E_WalkInName = ui::Named(new QLineEdit(P_Address), "E_WalkInName");
    E_WalkInName->setMaxLength(60);
    E_WalkInTel = ui::Named(new QLineEdit(P_Address), "E_WalkInTel");
    E_WalkInTel->setMaxLength(30);
    E_WalkInTel->setLayoutDirection(Qt::LeftToRight);
    addr->addWidget(new QLabel(QStringLiteral("نام :"), P_Address));
    addr->addWidget(E_WalkInName, 1);
    addr->addWidget(new QLabel(QStringLiteral("تلفن :"), P_Address));
    addr->addWidget(E_WalkInTel);
    addr->addWidget(new QLabel(QStringLiteral("آدرس :"), P_Address));
    cxTextEdit3 = ui::Named(new QLineEdit(P_Address), "cxTextEdit3");
    addr->addWidget(cxTextEdit3, 2);
    B_PhoneBook = ui::Named(new QPushButton(P_Address), "B_PhoneBook");
    B_PhoneBook->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    B_PhoneBook->setToolTip(QStringLiteral("ثبت مشخصات مشتري در درفترچه تلفن"));
    B_PhoneBook->setFocusPolicy(Qt::NoFocus);
    addr->addWidget(B_PhoneBook);
    // The panel's hidden state is more than looks: Header reads it to tell whether the buyer is a
    // walk-in. ShowTarafAddress turns it on and ResetInvoiceHeader turns it off.
    P_Address->setVisible(false);
    cxTextEdit2 = ui::Named(new QLineEdit(head), "cxTextEdit2");

    g->addWidget(Label50, 0, 0);
    g->addWidget(label(QStringLiteral("تاريخ :")), 0, 1);
    g->addWidget(EdTarikh, 0, 2);
    g->addWidget(label(QStringLiteral("شماره :")), 0, 3);
    g->addWidget(Edit1, 0, 4);
    g->addWidget(label(QStringLiteral("انبار (Ctrl+F2) :")), 0, 5);
    g->addWidget(cxLookupAnbar, 0, 6);
    auto* party = new QHBoxLayout;
    party->addWidget(dxButton6);
    party->addWidget(Label12, 1);
    party->addWidget(label(QStringLiteral("مانده :")));
    party->addWidget(L_SH_MANDE);
    party->addWidget(Tashkhis);
    party->addWidget(label(QStringLiteral("تلفن :")));
    party->addWidget(Label19);
    party->addWidget(label(QStringLiteral("اعتبار :")));
    party->addWidget(Label23);
    g->addLayout(party, 1, 0, 1, 7);
    g->addWidget(P_Address, 2, 0, 1, 7);
    g->addWidget(label(QStringLiteral("شرح(F6):")), 3, 0);
    g->addWidget(cxTextEdit2, 3, 1, 1, 6);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    g->setColumnStretch(6, 2);
    root->addWidget(head);

    // The pages: the goods search, the details, the expense centre.
    Pages = ui::Named(new QTabWidget(this), "Pages");
    Tb_Search = ui::Named(new QWidget(Pages), "Tb_Search");
    auto* sp = new QHBoxLayout(Tb_Search);
    sp->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), Tb_Search));
    cxTextEdit1 = ui::Named(new QLineEdit(Tb_Search), "cxTextEdit1");
    sp->addWidget(cxTextEdit1, 1);
    L_NotFound = ui::Named(new QLabel(Tb_Search), "L_NotFound");
    L_NotFound->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    L_NotFound->setVisible(false);
    sp->addWidget(L_NotFound);
    Pages->addTab(Tb_Search, QStringLiteral("جستجو (Ctrl+1)"));
    Tb_Detail = ui::Named(new QWidget(Pages), "Tb_Detail");
    auto* dp = new QGridLayout(Tb_Detail);
    CX_Ranande = ui::Named(new QLineEdit(Tb_Detail), "CX_Ranande");
    CX_Anbar = ui::Named(new QLineEdit(Tb_Detail), "CX_Anbar");
    CX_Ranande->setMaxLength(35);
    CX_Anbar->setMaxLength(35);
    cxDesc = ui::Named(new QLineEdit(Tb_Detail), "cxDesc");
    // Each hand-over name with its picker button (F2 in the box).
    const auto withPicker = [&](QLineEdit* box, const char* name) {
        // The box moves into a small holder widget beside its button, and the holder is what goes
        // into the page's grid.
        auto* w = new QWidget(Tb_Detail);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(box, 1);
        auto* b = ui::Named(new QPushButton(QStringLiteral("..."), w), name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("F2"));
        b->setFixedWidth(28);
        l->addWidget(b);
        // box is captured by value because the connection lives on long after this helper has
        // returned. PickHandOverName gets the box to fill, so both buttons share one handler.
        connect(b, &QPushButton::clicked, this, [this, box] { PickHandOverName(box); });
        return w;
    };
    dp->addWidget(new QLabel(QStringLiteral("تحويل دهنده :"), Tb_Detail), 0, 0);
    dp->addWidget(withPicker(CX_Ranande, "B_Ranande"), 0, 1);
    dp->addWidget(new QLabel(QStringLiteral("تحويل گيرنده :"), Tb_Detail), 0, 2);
    dp->addWidget(withPicker(CX_Anbar, "B_Anbar"), 0, 3);
    dp->addWidget(new QLabel(QStringLiteral("توضيحات :"), Tb_Detail), 1, 0);
    dp->addWidget(cxDesc, 1, 1, 1, 3);
    P_Driver = ui::Named(new QWidget(Tb_Detail), "P_Driver");
    auto* drv = new QHBoxLayout(P_Driver);
    drv->setContentsMargins(0, 0, 0, 0);
    drv->addWidget(new QLabel(QStringLiteral("راننده :"), P_Driver));
    cxLookupDrivery = ui::Named(new ui::LookupBox(P_Driver), "cxLookupDrivery");
    cxLookupDrivery->SetClearable(true);
    drv->addWidget(cxLookupDrivery, 1);
    dp->addWidget(P_Driver, 2, 0, 1, 4);
    Pages->addTab(Tb_Detail, QStringLiteral("جزئيات (Ctrl+2)"));
    Tb_Expense = ui::Named(new QWidget(Pages), "Tb_Expense");
    auto* ep = new QHBoxLayout(Tb_Expense);
    ep->addWidget(new QLabel(QStringLiteral("مرکز هزينه :"), Tb_Expense));
    LookupMH = ui::Named(new ui::LookupBox(Tb_Expense), "LookupMH");
    LookupMH->SetClearable(true);
    ep->addWidget(LookupMH, 1);
    Pages->addTab(Tb_Expense, QStringLiteral("مرکز هزينه"));
    ui::FollowCurrentPage(Pages);
    root->addWidget(Pages);

    // The line commands (sections 0 … 7) and the grid.
    cxHeader1 = SectionStrip({{&B_Add, "B_Add", QStringLiteral("F2 = اضافه کردن کالا"), [this] { Entry->OpenSearch(); }},
                              {&B_Basket, "B_Basket", QStringLiteral("Shift+F2 = سبد کالا")},
                              {&B_Delete, "B_Delete", QStringLiteral("F3 = حذف"), [this] { DeleteLine(); }},
                              {&B_Edit, "B_Edit", QStringLiteral("F4 = اصلاح"), [this] { EditLine(); }},
                              {&B_Models, "B_Models", QStringLiteral("Shift+F6 = طرح"), [this] { ShowLineDetail(3); }},
                              {&B_Expiry, "B_Expiry", QStringLiteral("Shift+F7 = سري ساخت"), [this] { ShowLineDetail(2); }},
                              {&B_Serials, "B_Serials", QStringLiteral("Shift+F8 = سريال"), [this] { ShowLineDetail(1); }},
                              {&B_Details, "B_Details", QStringLiteral("Shift+F5 = جزئيات"), [this] { ShowLineDetail(0); }}});
    // The cast is unchecked: it relies on the strip being laid out with a horizontal box. If
    // SectionStrip changes its layout, the search box and its button can no longer be appended
    // this way.
    auto* bar = static_cast<QHBoxLayout*>(cxHeader1->layout());
    // The goods baskets come with their own screen.
    B_Basket->setEnabled(false);
    bar->addStretch(1);
    E_FSearch = ui::Named(new QLineEdit(cxHeader1), "E_FSearch");
    E_FSearch->setPlaceholderText(QStringLiteral("جستجو در اقلام فاکتور"));
    But_FSerach = ui::Named(new QPushButton(QStringLiteral("F7"), cxHeader1), "But_FSerach");
    But_FSerach->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(E_FSearch);
    bar->addWidget(But_FSerach);
    root->addWidget(cxHeader1);

    // Kinds 2 to 6 and 12 have the details command. The button is disabled as well as hidden,
    // since Shift+F5 asks isEnabled() to choose between the line details and the barcode reader
    // box.
    const bool details = (Installation().BusinessKind >= 2 && Installation().BusinessKind <= 6) || Installation().BusinessKind == 12;
    B_Details->setEnabled(details);
    if (!details)
        B_Details->setVisible(false);
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    // Every amount column fits the standard screen width.
    cxGrid1 = MakeLinesGrid("cxGrid1", {
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 85},
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = 80, .visible = false},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 170},
        {.field = QStringLiteral("K_Thickness"), .caption = QStringLiteral("ضخامت"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Width"), .caption = QStringLiteral("طول"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Height"), .caption = QStringLiteral("عرض"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Num"), .caption = QStringLiteral("تعداد"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 60, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 50},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد بسته"), .width = 60, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("فی"), .width = 90},
        {.field = QStringLiteral("DarsadTakhfif"), .caption = QStringLiteral("٪ تخفيف"), .width = 55},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 75, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("K_Profit"), .caption = QStringLiteral("سود"), .width = 80, .visible = false},
        {.field = QStringLiteral("K_Tax"), .caption = QStringLiteral("ماليات"), .width = 70, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("K_Duty"), .caption = QStringLiteral("عوارض"), .width = 65, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("مبلغ"), .width = 100, .summary = grid::SummaryKind::Sum},
    }, 45);
    // The footer carries the sums of the columns marked SummaryKind::Sum, such as quantity,
    // discount, tax and amount.
    cxGrid1->SetFooterVisible(true);
    // The lines short in stock after a refused issue, in the warning colours.
    cxGrid1->SetRowColours([this](const db::DataSet& ds, int viewRow, QColor& bg, QColor& fg) {
        if (!CheckItemColor)
            return false;
        // The row being painted is read by its view number, which need not be the current record.
        // Both codes are trimmed because the pair is looked up in ShortGoods by exact match, and a
        // padded code would miss. Warehouse and goods count together: the same goods short in one
        // warehouse leave its lines from another uncoloured.
        const QString a = ds.ViewValue(viewRow, ds.FieldByName(u"A_Code").Index()).toString().trimmed();
        const QString k = ds.ViewValue(viewRow, ds.FieldByName(u"K_Code").Index()).toString().trimmed();
        if (!ShortGoods.contains({a, k}))
            return false;
        bg = QColor(255, 179, 217);
        fg = QColor(145, 0, 0);
        return true;
    });
    // The saved layout can be restored only after the columns exist. It also comes before
    // applyKind, which runs at the end of the constructor, so the kind's rule for the discount
    // columns wins over what the user had saved. closeEvent writes the layout back.
    cxGrid1->RestoreLayout();
    // The goods lines, and the award lines on their own tab.
    cxGridLevels = ui::Named(new QTabWidget(this), "cxGridLevels");
    // The goods tab must stay the first one, because the handler that switches the line commands
    // on and off tests for index 0.
    cxGridLevels->addTab(cxGrid1, QStringLiteral("کالاها"));
    cxGridAward = ui::Named(new grid::GridView(cxGridLevels), "cxGridAward");
    cxGridAward->SetColumns({
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 200},
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 110},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 70},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 60},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("فی"), .width = 100},
        {.field = QStringLiteral("Total"), .caption = QStringLiteral("مبلغ"), .width = 110},
    });
    cxGridAward->SetDataSet(&MsTmpAward);
    // The award lines with their change and delete buttons.
    const TAwardPage award = NewAwardPage(cxGridLevels, cxGridAward, [this](TAwardLineCommand c) {
        // Translates the page's command into the button number the handler works with: Delete is
        // 0, anything else is 1.
        TvAwardColumn1PropertiesButtonClick(c == TAwardLineCommand::Delete ? 0 : 1);
    });
    B_AwardEdit = award.edit;
    B_AwardDelete = award.remove;
    QWidget* awardPage = award.page;
    cxGridLevels->addTab(awardPage, QStringLiteral("کالاهاي جايزه"));
    // The line commands are the goods lines': off while the award lines are shown.
    connect(cxGridLevels, &QTabWidget::currentChanged, this,
            [this](int i) { cxHeader1->setEnabled(i == 0); });
    // Disabling the strip reaches further than its look. Qt disables the buttons in it too, so
    // keys that ask a button's isEnabled() follow along, and the goods search, the F2 search key
    // and the basket keys ask the strip itself.
    root->addWidget(cxGridLevels, 1);

    // The totals and the commands.
    auto* foot = new QHBoxLayout;
    L_TmpId = ui::Named(new QLabel(this), "L_TmpId");
    L_Items = ui::Named(new QLabel(this), "L_Items");
    foot->addWidget(L_TmpId);
    foot->addWidget(L_Items);
    foot->addStretch(1);
    cxSumPrice = AddTotal(foot, "cxSumPrice", QStringLiteral("جمع کل :"), QStringLiteral("Sum_Price"), 100);
    cxTotTakhfif = AddTotal(foot, "cxTotTakhfif", QStringLiteral("تخفيف :"), QStringLiteral("Tot_Takhfif"), 100);
    CxTax = AddTotal(foot, "CxTax", QStringLiteral("ماليات و عوارض :"), QStringLiteral("Sum_Tax"), 100);
    cxTotPrice = AddTotal(foot, "cxTotPrice", QStringLiteral("قابل پرداخت :"), QStringLiteral("Tot_Price"), 100);
    // The item count is shown with its caption in one label, unlike the four amounts, which
    // AddTotal sets up with a field each.
    SetTotals({{L_Items, QStringLiteral("Items"), true, QStringLiteral("تعداد اقلام : ")}});
    root->addLayout(foot);
    // The commands in a row of their own under the totals, each shown whole.
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    B_Issue = ui::Named(new QPushButton(QStringLiteral("صدور Ctrl+S"), this), "B_Issue");
    B_Issue->setFocusPolicy(Qt::TabFocus);
    commands->addWidget(B_Issue);
    B_IssuePrint = ui::Named(new QPushButton(QStringLiteral("صدور و چاپ Ctrl+P"), this), "B_IssuePrint");
    B_IssuePrint->setFocusPolicy(Qt::TabFocus);
    commands->addWidget(B_IssuePrint);
    buildDraftCommands();
    buildSourceCommands();
    buildKindCommands();
    buildPartyCommands();
    commands->addWidget(B_More);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    B_Back->setFocusPolicy(Qt::TabFocus);
    commands->addWidget(B_Back);
    root->addLayout(commands);

    // The goods-line entry; the list is read when the first goods item is looked up.
    UseLineEntry(cxTextEdit1, &FDM1->MsKalaExits, cxLookupAnbar);
    Entry->amounts = true;
    // The entry does not read the list itself; it asks the window, which knows whether the
    // warehouse has changed since the last reading.
    Entry->reopenList = [this] { EnsureWarehouseGoods(); };
    Entry->searchAllowed = [this] { return cxHeader1->isEnabled(); };
    // The label follows the counter in both directions: it shows from the first goods not found
    // and hides again when the count returns to 0, as after a new invoice resets it.
    Entry->notFoundChanged = [this](int n) {
        NotFoundBarcodeCount = n;
        L_NotFound->setText(QStringLiteral("تعداد کالاي يافت نشده : ") + QString::number(n));
        L_NotFound->setVisible(n > 0);
    };
    Entry->beforeLookup = [this](const QString& text) { return ScaleBarcodeEnter(text); };
    buildBarcodeReaderBox();
    // The goods argument goes unused: the price is taken from the goods list MsKalaExits. The
    // buyer's code, account and group are read at the moment of the call, so a party chosen later
    // is taken into account for the following lines.
    Entry->quickPrice = [this](const TLineGoods&) {
        return DefaultKalaPrice(kind_, DefaultPriceGoodsOf(FDM1->MsKalaExits),
                                {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
    };

    // Signals.
    connect(dxButton6, &QPushButton::clicked, this, &TFFactor::dxButton6Click);
    connect(But_FSerach, &QPushButton::clicked, this, &TFFactor::But_FSerachClick);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_PhoneBook, &QPushButton::clicked, this, &TFFactor::SaveWalkInToPhoneBook);
    connect(B_Issue, &QPushButton::clicked, this, [this] { IssueCommand(); });
    connect(B_IssuePrint, &QPushButton::clicked, this, [this] { IssuePrintCommand(); });
    // Fires for a change made by the program as well as by the user. The list is only marked as
    // stale here, not read, so switching warehouses costs nothing until goods are looked up.
    // ResetInvoiceHeader blocks this signal and therefore sets the mark itself.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] {
        cxTextEdit1->clear();
        goodsStale_ = true;
    });
    // activated comes from the user's own choice and not from SetKeyValue, so setting the default
    // warehouse in code does not pull the focus to the search box.
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] {
        if (cxLookupAnbar->HasChoice())
            focusSearch();
    });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this] { ShowLineStock(); });
    // textEdited reports typing and not setText. That matters because ShowTarafAddress fills this
    // box from Label12 and empties it for other parties; with textChanged, emptying it would wipe
    // the party's name from the label.
    connect(E_WalkInName, &QLineEdit::textEdited, this, [this](const QString& t) { Label12->setText(t); });
    // The description completes itself from the kind's stored descriptions as it is typed;
    // Insert puts in the one of the number typed, or opens the list.
    Description = new TDescriptionBox(cxTextEdit2, nullptr, [this] { return descriptions(kind_); }, objectName());
    // The bottom tabs: the goods search, the details' notes, the cost centres read again.
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        QWidget* page = Pages->currentWidget();
        if (page == Tb_Search) {
            cxTextEdit1->setFocus();
        } else if (page == Tb_Detail) {
            cxDesc->setFocus();
        } else if (page == Tb_Expense) {
            if (LookupMH->ListSource())
                TryDatabase(objectName(), {}, [&] { LookupMH->Reload(); });
            LookupMH->setFocus();
        }
    });
    SetGoodsLayoutMenu(this, cxGrid1);
    connect(E_WalkInTel, &QLineEdit::textEdited, this, [this](const QString& t) { Label19->setText(t); });

    SetTabSteps({EdTarikh, Edit1, cxLookupAnbar, cxTextEdit2, cxTextEdit1, cxGrid1});
    // Enter through the header, the walk-in buyer (name, phone, address), the hand-over
    // names and the notes (then the driver) to the goods search; on a line its change.
    const auto search = [this] { focusSearch(); };
    // Where a box is listed twice, the first step has a condition and the second is the fallback.
    // From the notes, Enter goes to the driver while P_Driver is shown for the kind, otherwise to
    // the goods search. The warehouse box lets go only once a warehouse is chosen.
    SetEnterSteps({
        FocusOnEnter(EdTarikh, Edit1), FocusOnEnter(Edit1, cxLookupAnbar),
        {cxLookupAnbar, search, [this] { return cxLookupAnbar->HasChoice(); }}, {cxTextEdit2, search},
        {E_FSearch, [this] { But_FSerachClick(); }},
        FocusOnEnter(E_WalkInName, E_WalkInTel, [this] { return E_WalkInTel->isEnabled(); }), {E_WalkInName, search},
        FocusOnEnter(E_WalkInTel, cxTextEdit3), {cxTextEdit3, search},
        FocusOnEnter(CX_Ranande, CX_Anbar), FocusOnEnter(CX_Anbar, cxDesc),
        FocusOnEnter(cxDesc, cxLookupDrivery, [this] { return !P_Driver->isHidden(); }), {cxDesc, search},
        {cxGrid1, [this] { EditLine(); }},
    });
    SetWidgetKeys(cxGrid1, {DocumentShortcut(Qt::KeypadModifier | Qt::Key_Plus, [this] { ShowLineStock(); }),
                            {Qt::Key_Asterisk, TKeyMods::Any, [this] { ShowFactorProfit(); }}});
    // The search text is selected before the party picker opens, so whatever is typed after coming
    // back replaces it.
    SetWidgetKeys(cxTextEdit1, {DocumentShortcut(Qt::CTRL | Qt::Key_Space, [this] {
                                    cxTextEdit1->selectAll();
                                    dxButton6Click();
                                })});
    for (QLineEdit* e : {E_WalkInName, E_WalkInTel, cxTextEdit3})
        SetWidgetKeys(e, {{Qt::Key_Insert, TKeyMods::Any, [this] { SaveWalkInToPhoneBook(); }}});

    // The keys, taken before the boxes see them.
    const auto pageKey = [this](QKeyCombination k, QWidget* page) {
        return DocumentShortcut(k, [this, page] { Pages->setCurrentWidget(page); });
    };
    // F2 is listed twice, with the hand-over boxes ahead of the goods search. The condition on the
    // first one is also what makes its static_cast valid: the focus widget is then one of two line
    // edits, while at other times it could be a widget of another type.
    QList<TDocumentKey> keys = {
        DocumentShortcut(Qt::Key_Escape, [this] { CloseScreen(); }),
        DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { IssueCommand(); }),
        DocumentShortcut(Qt::SHIFT | Qt::Key_S, [this] { IssueIntoChosenVoucher(); }),
        DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { IssuePrintCommand(); }),
        DocumentShortcut(Qt::SHIFT | Qt::Key_P, [this] { SodorWithPrintOption(); }),
        DocumentShortcut(Qt::SHIFT | Qt::ALT | Qt::Key_S, [this] {
            SendFax = true;
            Sodor_ChapExecute();
        }),
        DocumentShortcut(Qt::CTRL | Qt::Key_F3, [this] { dxButton6Click(); }),
        DocumentShortcut(Qt::Key_F3, [this] { DeleteLine(); }),
        DocumentShortcut(Qt::Key_F4, [this] { EditLine(); }),
        DocumentShortcut(Qt::CTRL | Qt::Key_F2, [this] { Entry->askWarehouse(); }),
        // In a hand-over name box: its picker; elsewhere the goods search.
        DocumentShortcut(Qt::Key_F2, [this] { PickHandOverName(static_cast<QLineEdit*>(focusWidget())); },
                         [this] { return focusWidget() == CX_Ranande || focusWidget() == CX_Anbar; }),
        DocumentShortcut(Qt::Key_F2, [this] { Entry->OpenSearch(); }, [this] { return cxHeader1->isEnabled(); }),
        DocumentShortcut(Qt::SHIFT | Qt::Key_F5, [this] {
            // One key serves two uses: the line's details where the business kind has them, the
            // barcode reader box otherwise.
            if (B_Details->isEnabled())
                ShowLineDetail(0);
            else
                ShowBarcodeReaderBox();
        }),
        DocumentShortcut(Qt::SHIFT | Qt::Key_F8, [this] { ShowLineDetail(1); }, [this] { return B_Serials->isEnabled(); }),
        DocumentShortcut(Qt::SHIFT | Qt::Key_F7, [this] { ShowLineDetail(2); }, [this] { return B_Expiry->isEnabled(); }),
        DocumentShortcut(Qt::SHIFT | Qt::Key_F6, [this] { ShowLineDetail(3); }, [this] { return B_Models->isEnabled(); }),
        DocumentShortcut(Qt::Key_F6, [this] { cxTextEdit2->setFocus(); }),
        DocumentShortcut(Qt::Key_F7, [this] { But_FSerachClick(); }),
        DocumentShortcut(Qt::Key_Asterisk, [this] { ShowFactorProfit(); }),
        pageKey(Qt::CTRL | Qt::Key_1, Tb_Search),
        pageKey(Qt::CTRL | Qt::Key_2, Tb_Detail),
        pageKey(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_1, Tb_Search),
        pageKey(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_2, Tb_Detail),
        // The baskets: Shift+F2 the picker, Ctrl+Shift and a letter the basket of that key.
        DocumentShortcut(Qt::SHIFT | Qt::Key_F2, [this] { SelectBasketToFactor(); }, [this] { return cxHeader1->isEnabled(); }),
    };
    // Adds one key for each letter from A to Z. The basket's letter comes from the distance to
    // Key_A: Key_C lies 2 further, so it gives 'c'. letter is captured by value, because the loop
    // variable is gone by the time a key is pressed.
    for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter)
        keys.append(DocumentShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key(letter),
                                     [this, letter] { InsertBasketToTmp(QChar(u'a' + (letter - Qt::Key_A)), 0, 1); },
                                     [this] { return cxHeader1->isEnabled(); }));
    SetKeys(keys, TKeyOrder::BeforeBoxes);
    // Closing: an empty invoice goes, during the automatic lock it stays; with lines the
    // question (Yes keeps it as a temporary-invoice draft).
    KeepTemporaryDocument({.id = &TmpFaktorID, .question = kMsgFactorAskKeep, .lockKeeps = true, .lockKeepsEmpty = false,
                           .keep = [this] { return keepAsDraft(); }, .money = &TmpFactorVajhID});

    // Creation: the edition, the right-to-left texts, the tax (the award lines and the
    // driver by kind, kindCommands).
    AppName = Installation().AppExeName;
    for (QLineEdit* e : {cxTextEdit2, cxTextEdit3, CX_Ranande, CX_Anbar, cxDesc, E_WalkInName})
        e->setLayoutDirection(Qt::RightToLeft);
    TryDatabase(objectName(), {}, [&] {
        // The query has to outlive this block because the lookup box goes on reading from it.
        // Parenting it to the window before Open settles its ownership even if the reading fails.
        auto* centres = new db::Query(&FDM1->MSConnection1);
        centres->setParent(this);
        centres->SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name FROM dbo.ExpenseCenter ORDER BY ExC_Code"));
        centres->Open();
        LookupMH->SetListSource(centres, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                                {{QStringLiteral("ExC_Name"), QStringLiteral("نام")}, {QStringLiteral("ExC_Code"), QStringLiteral("کد")}});
    });
    // The date is set here once, for the window's first document. Neither NewTempInvoice nor
    // ResetInvoiceHeader sets it in its own lines.
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    // Comes last because it writes to the labels, the boxes, the grid and Entry, which all have to
    // exist by then.
    NewTempInvoice();
}

// Reads the drivers into the lookup box at the first call and returns at once afterwards. The mark
// is kept as a property on the box and set as the last step, so a failed reading leaves it unset
// and the next call tries again.
void TFFactor::loadDrivers()
{
    if (cxLookupDrivery->property("loaded").toBool())
        return;
    TryDatabase(objectName(), {}, [&] {
        auto* drivers = new db::Query(&FDM1->MSConnection1);
        drivers->setParent(this);
        drivers->SetSQL(QStringLiteral("SELECT VA_ID, VA_Name, VA_NCode FROM dbo.VisitAgent WHERE VAGK_ID = 1001 ORDER BY VA_Name"));
        drivers->Open();
        cxLookupDrivery->SetListSource(drivers, QStringLiteral("VA_ID"), QStringLiteral("VA_Name"),
                                       {{QStringLiteral("VA_Name"), QStringLiteral("نام")},
                                        {QStringLiteral("VA_NCode"), QStringLiteral("کد ملي")}});
        cxLookupDrivery->setProperty("loaded", true);
    });
}

// The goods list belongs to FDM1 and is shared, so a filter left on it would narrow the list in
// other windows. FDM1 must still exist when the window is destroyed.
TFFactor::~TFFactor()
{
    FDM1->MsKalaExits.SetFiltered(false);
}

// Brings captions, colours, rights, search kind and columns in line with kind_. NewTempInvoice
// calls it for each new document, so everything that depends on the kind has to be set both ways
// here, on as well as off.
void TFFactor::applyKind()
{
    // The kind is converted by its number, so the invoice kinds must have the same values in
    // TInvoiceKind and TDocKind.
    SetDocumentKind(TDocKind(int(kind_)));
    const TDocumentKind& k = DocKind();
    setWindowTitle(k.caption);
    dxButton6->setText(k.partyButton + QStringLiteral(" Ctrl+F3"));
    Label50->setText(k.label);
    HelpContext = k.help;
    // The frame is found by its object name, as the window keeps no member for it. The sheet is
    // wrapped in a #P_Header selector so that it colours the frame and does not spread to the
    // boxes inside. A kind without a sheet gets an empty one, which removes the colours of the
    // kind before.
    if (QWidget* h = findChild<QWidget*>(QStringLiteral("P_Header")))
        h->setStyleSheet(k.headerSheet().isEmpty() ? QString() : QStringLiteral("#P_Header { %1 }").arg(k.headerSheet()));
    cxGrid1->setStyleSheet(k.gridSheet().isEmpty() ? QString() : QStringLiteral("QAbstractItemView { %1 }").arg(k.gridSheet()));
    // The description and the hand-over names by the user's rights of the kind.
    cxTextEdit2->setEnabled(UserAccess.*(k.noteRight));
    cxDesc->setEnabled(UserAccess.*(k.noteRight));
    CX_Ranande->setEnabled(UserAccess.*(k.handOverRight));
    CX_Anbar->setEnabled(UserAccess.*(k.handOverRight));
    Entry->searchKind = k.search;
    PCode_Tarafe_Hesab = k.partyHeading();
    // The return kinds carry no line discount.
    const bool discount = kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::Purchase;
    cxGrid1->ShowColumn(QStringLiteral("Takhfif"), discount);
    cxGrid1->ShowColumn(QStringLiteral("DarsadTakhfif"), discount);
}

// Starts over with an empty document in the same window. Fields that belong to one invoice must be
// reset here, or they would carry over into the next one. The kind is applied before the number is
// proposed, and the temporary document is started before its number is shown and its lines are
// read.
void TFFactor::NewTempInvoice()
{
    Entry->ResetNotFound();
    TmpFactorVajhID = 0;
    NoteVajh.clear();
    TakhfifPercent = PorsantPercent = Hazine = Currency();
    HazineAccCode.clear();
    VisitorAgreeID = 0;
    ResetIssueHeader();
    Sum_Profit = {};
    FindVlaueInRecord = false;
    // The sets still hold the previous document's rows; they are closed while the fields change
    // and the lines are read again below under the new number.
    MsTmpDFactor.Close();
    MsTmpHFactor.Close();
    CodeTarafHesabType = CT_Type::Ct_NonSelected;
    GuyCodeTarafHesab.clear();
    AccCodeTarafHesab.clear();
    NameTarafHesab.clear();
    Source_Kind = TSourceKind::SK_GeneralFactor;
    Source_NU = 0;
    Source_Date = QDateTime::currentDateTime();
    Del_SourceAfterSave = false;
    GroupId = 0;
    InitPrintOption();
    applyKind();
    Edit1->setText(ProposedNumber());
    StartTemporaryDocument();
    // Must run before refreshLines: it writes zeros to the totals and clears the item count, and
    // the reading afterwards puts the actual figures in.
    ResetInvoiceHeader();
    L_TmpId->setText(QStringLiteral("سري فاکتور : ") + QString::number(TmpFaktorID));
    refreshLines();
    // With a single warehouse there is nothing to choose, so it is selected, whatever default the
    // header reset had applied. With none or several, the box stays as the reset left it.
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    }
}

// Empties the header boxes and returns to the company's defaults. It leaves the document number
// and the party codes alone; those are NewTempInvoice's part.
void TFFactor::ResetInvoiceHeader()
{
    // The tax switch goes back to the company's setting for each new document. reprice and
    // OpenLineDialog pass it on with the line context.
    CalcTaxEnable = CompanyOptions().TaxIsActive;
    for (QLabel* l : {Label12, Label19, Label23, Tashkhis, L_SH_MANDE, L_Items})
        l->clear();
    P_Address->setVisible(false);
    for (QLineEdit* e : {cxTextEdit1, cxTextEdit2, cxTextEdit3, cxDesc, CX_Ranande, CX_Anbar, E_WalkInName, E_WalkInTel})
        e->clear();
    // The driver list is read again only if the kind shows the driver and the list has been loaded
    // before; an untouched list is left for loadDrivers.
    if (!P_Driver->isHidden() && cxLookupDrivery->ListSource())
        TryDatabase(objectName(), {}, [&] { cxLookupDrivery->Reload(); });
    cxLookupDrivery->setCurrentIndex(-1);
    for (QLabel* l : {cxSumPrice, cxTotTakhfif, cxTotPrice, CxTax})
        l->setText(QStringLiteral("0"));
    showPartyFace(false);
    DescGuy.clear();
    // Keeps the warehouse box from running its change handler during the reset. Since that handler
    // is what marks the goods list stale, the mark is set by hand at the end.
    const QSignalBlocker quiet(cxLookupAnbar);
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    else
        cxLookupAnbar->setCurrentIndex(-1);
    // Read when the first goods item is looked up: a document filled from elsewhere (an
    // order's conversion) and issued at once never needs it.
    goodsStale_ = true;
}

// The name and phone are taken over from the header's labels, so those must hold the new party
// before this is called. For any other party the two boxes are emptied, and Header then falls back
// to the party's own name.
void TFFactor::ShowTarafAddress(bool shown)
{
    // The walk-in buyer's own name, phone and address, typed on the invoice.
    P_Address->setVisible(shown);
    E_WalkInName->setText(shown ? Label12->text() : QString());
    E_WalkInTel->setText(shown ? Label19->text() : QString());
}

void TFFactor::showPartyFace(bool note) { ShowPartyFace(Label12, note); }

// The stale mark is cleared only when the reading succeeded; after a failure it stays, and the
// next lookup tries again.
void TFFactor::OpenGoodsList()
{
    const QString a = cxLookupAnbar->KeyValue().toString();
    if (TryDatabase(objectName(), {}, [&] { FDM1->OpenKalaList(FDM1->MsKalaExits, a); }))
        goodsStale_ = false;
}

// Two cases lead to a reading: this window's own warehouse has changed, or the shared list may
// have been altered by another window. The first needs a full opening, the second leaves it to
// EnsureKalaList to compare with the wanted warehouse.
void TFFactor::EnsureWarehouseGoods()
{
    // The list is shared with the other document windows: another may have left it on its
    // own warehouse or narrowed it.
    if (goodsStale_) {
        OpenWarehouseGoods();
        return;
    }
    const QString a = cxLookupAnbar->KeyValue().toString();
    TryDatabase(objectName(), {}, [&] { FDM1->EnsureKalaList(FDM1->MsKalaExits, a); });
}

// Reads the goods lines, the award lines where the kind has them, and the totals, in that order.
// rowId names the line the grid should stand on afterwards; callers that have no particular line
// leave it out.
void TFFactor::refreshLines(double rowId)
{
    ReadLines(TmpFaktorID, qint64(rowId));
    if (ShowLAward)
        TryDatabase(objectName(), {}, [&] {
            // The set has to be closed and opened again for the document number to take effect,
            // since it changes with each new invoice.
            MsTmpAward.Close();
            BindParams(MsTmpAward, {{"TmpId", TmpFaktorID}});
            MsTmpAward.Open();
            MsTmpAward.Last();
        });
    AssighHeadTemp();
}

// The order matters: the awards are rebuilt in the database first, so that the refresh already
// shows them, and the capillary discount works on the finished lines and then reads them again
// itself. A row of 0 names no line and skips the awards.
void TFFactor::LinesChanged(double row)
{
    // A goods line written: its award lines anew for its quantity.
    if (ShowLAward && row > 0)
        TryDatabase(objectName(), kMsgInsertFailed, [&] { TAwardEngine().RebuildAwardsOfRow(awardDocument(), row); });
    refreshLines(row);
    ApplyCapillaryDiscount();
}

// ReadTotals comes first because the profit is taken from the header it reads, and the balance and
// profit steps build on the figures of the changed document.
void TFFactor::AssighHeadTemp()
{
    ReadTotals();
    Sum_Profit = HeaderMoney(u"Sum_Profit");
    CalcRunningBalance();
    CalcFactorProfit();
}

// Goods are looked up within a warehouse, so the focus stops at the warehouse box until one is
// chosen. The explicit setFocus is needed although the page handler sets it too: when the search
// page is already in front, no change is signalled.
void TFFactor::focusSearch()
{
    if (cxLookupAnbar->HasChoice()) {
        Pages->setCurrentWidget(Tb_Search);
        cxTextEdit1->setFocus();
    } else {
        cxLookupAnbar->setFocus();
    }
}

// The party comes first, by one of two ways: a window opened by the user asks for it at once, one
// opened by another screen takes it from PropertyFactor, which may also forbid changing it.
void TFFactor::FormShow()
{
    Tb_Expense->setEnabled(UserAccess.F_ExpenseCenter.Any());
    Pages->setTabVisible(Pages->indexOf(Tb_Expense), UserAccess.F_ExpenseCenter.Any());
    if (Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_No) {
        dxButton6Click();
    } else {
        // Opened on the user's behalf: the party the opener gives.
        FillTarafFromProperty();
        dxButton6->setEnabled(PropertyFactor.CanChangeGuy);
    }
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    // Cancelling the party picker returns without touching the focus, so it is placed here in
    // either case.
    focusSearch();
}

// If no balance can be read, the labels keep what they show.
void TFFactor::readBalance()
{
    if (const std::optional<TBalanceMark> b = ReadBalanceMark(objectName(), GuyCodeTarafHesab))
        setPartyBalance(b->amount, b->mark);
}

// Lets the user choose the party and carries the choice into the header. A cancelled choice ends
// here, before the party type, the hand-over names or the prices are touched.
void TFFactor::dxButton6Click()
{
    Tashkhis->clear();
    L_SH_MANDE->clear();
    if (!ChooseDocumentParty({.name = Label12, .tel = Label19, .credit = Label23, .address = cxTextEdit3,
                              .balanceTo = [this](const TBalanceMark& b) { setPartyBalance(b.amount, b.mark); }},
                             PCode_Tarafe_Hesab))
        return;
    // The party kind's number is the index, so this list must follow the order of TPartyKind. The
    // third place stands for no party and gives Ct_NonSelected.
    static const CT_Type types[] = {CT_Type::Ct_GuyCode, CT_Type::Ct_AccCode, CT_Type::Ct_NonSelected, CT_Type::Ct_PersonnelCode};
    CodeTarafHesabType = types[int(Party.kind)];
    const bool guy = Party.kind == TPartyKind::Guy;
    // The reminder belongs to a person on file. Without clearing it, the note of the party chosen
    // before would still open on a double click.
    if (guy)
        PropertyFactor.G_Region = Party.region;
    else
        DescGuy.clear();
    // The party's name is the hand-over name of its side.
    if (Party.kind == TPartyKind::None) {
        // The box names mislead: Header writes CX_Anbar as the receiver and CX_Ranande as the
        // deliverer. When goods go out, the party receives them and its name goes to CX_Anbar;
        // when goods come in, the party delivers them and it goes to CX_Ranande.
        CX_Ranande->clear();
        CX_Anbar->clear();
    } else {
        (invoice_kind::GoodsGoOut(kind_) ? CX_Anbar : CX_Ranande)->setText(Party.name);
    }
    showPartyFace(!DescGuy.isEmpty());
    // A walk-in buyer is recognised by the customer code set as the company's default. The test
    // for an empty default comes before the comparison, so two empty codes do not count as a
    // match.
    ShowTarafAddress(kind_ == TInvoiceKind::Sale && guy && !CompanyOptions().Def_G_Code.trimmed().isEmpty() &&
                     GuyCodeTarafHesab.trimmed() == CompanyOptions().Def_G_Code.trimmed());
    focusSearch();
    // The question stands last in the condition and is asked only when a sale already has lines
    // and a party was chosen. Lines entered before this choice carry the prices of the former
    // party.
    if (kind_ == TInvoiceKind::Sale && HasLines() && Party.kind != TPartyKind::None &&
        AskMsg(kMsgFactorReprice, mtConfirmation, {mbYes, mbNo}) == mrYes)
        reprice();
}

// Every line at the default price for the new party and its group, one unit of work.
void TFFactor::reprice()
{
    const TInvoiceLineContext c{TmpFaktorID, kind_, QDateTime::currentDateTime(), CalcTaxEnable};
    TryDatabase(objectName(), kMsgChangeFailed, [&] {
        // The commit follows the last line. If one line fails, the exception leaves the block
        // before it, so the invoice is not left with some lines at the old party's prices and some
        // at the new.
        db::Transaction work(FDM1->MSConnection1);
        // The window's own set serves as the list of row numbers only. The values are read afresh
        // from the table, and a row no longer found there is passed over.
        for (MsTmpDFactor.First(); !MsTmpDFactor.Eof(); MsTmpDFactor.Next()) {
            const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
            const std::optional<TTmpLine> line = tmpdoc::LineByRow(TmpFaktorID, row);
            if (!line)
                continue;
            db::Query goods(&FDM1->MSConnection1);
            // The aliases give the three list prices the List_ names, so that one record read here
            // can go through the same price helper as the goods list does.
            goods.SetSQL(QStringLiteral("SELECT K_Code, K_PrKH AS List_PrKh, K_PrFo AS List_PrFo, K_PrRe AS List_PrRe, P_Fo2, P_Fo3, "
                                        "P_Fo4, P_Fo5 FROM dbo.KalaId WHERE K_Code = :K"));
            BindParams(goods, {{"K", line->K_Code}});
            goods.Open();
            TSelectKalaLine l;
            l.A_Code = line->A_Code;
            l.K_Code = line->K_Code;
            l.MainQty = line->K_Qty1;
            // The discount is handed over as an amount, not as a percent. If 50 stays on a line
            // whose Sum_Price goes from 400 to 500, the percent shown falls from 12.5 to 10.
            l.Takhfif = line->amounts.Takhfif;
            l.KalaDesc = line->amounts.K_Desc;
            l.UnitPrice = DefaultKalaPrice(kind_, DefaultPriceGoodsOf(goods), {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
            // Amount, discount and tax are worked out anew from the new unit price and written
            // together, while the quantities and dimensions are written back as they were.
            const TLineAmounts a = InvoiceLineAmounts(c, l);
            tmpdoc::UpdateLine(TmpFaktorID, row, line->K_Qty1, line->K_Qty2, line->K_Width, line->K_Height, line->K_Num, &a);
        }
        work.Commit();
    });
    // Read again after the block, whether or not it succeeded, because the loop has moved the
    // set's current record.
    refreshLines();
    ApplyCapillaryDiscount();
}

// Prepares the line dialog for a new or an existing line, opens it and fills the draft from the
// answer. It returns false when the goods cannot be read or the dialog is cancelled, and the draft
// is then left as it came.
bool TFFactor::OpenLineDialog(TLineDraft& d)
{
    TSelectKalaOpen o;
    o.Mode = lineMode();
    o.TmpFactorId = TmpFaktorID;
    o.RecordId = qint64(d.RecordId);
    o.TarafeFactorAccCode = AccCodeTarafHesab;
    o.TarafeFactorCode = GuyCodeTarafHesab;
    o.GroupID = GroupId;
    o.A_Code = d.goods.A_Code;
    o.K_Code = d.goods.K_Code;
    o.A_Name = cxLookupAnbar->currentText();
    if (!TryDatabase(objectName(), {}, [&] {
            FillLineFromGoods(o, GuyCodeTarafHesab);
            // The name in the warehouse box is right only if the box stands on the line's own
            // warehouse. An existing line may come from another one, and its name is then read
            // from the database.
            if (o.A_Name.isEmpty() || cxLookupAnbar->KeyValue().toString() != o.A_Code)
                o.A_Name = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT A_Name FROM dbo.AnbarID WHERE A_Code = $1"), {o.A_Code})
                               .toString();
            // Only a new line gets the default price. An existing one takes its stored price
            // further down, so a price agreed with the party survives opening the dialog.
            if (!d.existing)
                o.UnitPrice = DefaultKalaPrice(kind_, DefaultPriceGoodsOf(FDM1->MsKalaExits),
                                               {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
        }))
        return false;
    // An existing line brings its own values. For an invoice built on a dispatch note the line's
    // quantity is added back to the stock: with 3 left and 5 on the line, the dialog is given 8
    // and so does not count the line against itself.
    if (d.existing) {
        // Built on an issued dispatch note, the line's own quantity has left the stock
        // already.
        if (Source_Kind == TSourceKind::SK_OnHavalehFactor)
            o.Mojodi += d.qty;
        o.Qty = d.qty;
        o.UnitPrice = d.amounts.Price;
        o.Takhfif = d.amounts.Takhfif;
        o.KalaDesc = d.amounts.K_Desc;
        // The stored K_Width is the dialog's length and K_Height its width. The grid's captions
        // have the same crossing, so both places must be changed together.
        o.Length = d.width;
        o.Width = d.height;
        o.Count = d.num;
        o.Correct_Selected_Model = d.Correct_Selected_Model;
        o.Correct_Selected_Exp = d.Correct_Selected_Exp;
        o.Correct_Selected_Serial = d.Correct_Selected_Serial;
    }
    // A return looks at the same history as its forward kind: sales for a sale return, purchases
    // for a purchase return.
    const bool sale = kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::SaleReturn;
    o.History1Caption = sale ? QStringLiteral("F2 مشاهده چند فروش آخر") : QStringLiteral("F2 مشاهده چند خريد آخر");
    o.History2Caption = sale ? QStringLiteral("F3 مشاهده چند فروش آخر به ") + NameTarafHesab
                             : QStringLiteral("F3 مشاهده چند خريد آخر از ") + NameTarafHesab;
    o.ShowShipment = kind_ == TInvoiceKind::Sale;
    o.ShowCostPrice = kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::Purchase;
    // The returns take no line discount, in keeping with the columns applyKind hides. In the one
    // edition excluded here a sale has none to type either; that is the edition
    // ApplyCapillaryDiscount works for.
    o.ShowDiscount = (kind_ == TInvoiceKind::Sale && AppName.compare(QStringLiteral("Vurorurid"), Qt::CaseInsensitive) != 0) ||
                     kind_ == TInvoiceKind::Purchase;
    // The context sits on the shared FDM1, so it is set right before the dialog opens, when no
    // other window can replace it in between.
    FDM1->SelectKalaContext = {o.Mode, false, -1, TmpFaktorID};
    // LineDialog, when set, answers in place of the real dialog and gets the same prepared values.
    const std::optional<TSelectKalaLine> line = LineDialog ? LineDialog(o) : EditInvoiceLine(this, o);
    if (!line)
        return false;
    // Built after the dialog closes, so the time in it is that of the accepted line and not of the
    // opening.
    const TInvoiceLineContext c{TmpFaktorID, kind_, QDateTime::currentDateTime(), CalcTaxEnable};
    FillDraftFromLine(d, c, *line);
    return true;
}

// Checks that the current line may be changed and leaves the editing itself to EditCurrentLine.
void TFFactor::EditLine()
{
    if (!HasLines())
        return;
    // Goods leaving with models, batches or serials need stock to be changed.
    if (invoice_kind::GoodsGoOut(kind_)) {
        bool refused = false;
        TryDatabase(objectName(), {}, [&] {
            // Goods without a stock row in the line's warehouse count as 0 through the left join
            // and coalesce. So goods tracked by model, batch or serial are refused at a stock of 0
            // and allowed at 1, while untracked goods are allowed at any stock.
            refused = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT (k.Model_Flag OR k.Exp_Flag OR k.Serial_flag) AND coalesce(i.Mojodi, 0) < 1 "
                                                     "FROM dbo.KalaId k LEFT JOIN dbo.Inventory i ON i.K_Code = k.K_Code AND i.A_Code = $1 "
                                                     "WHERE k.K_Code = $2"),
                                      {MsTmpDFactor.FieldByName(u"A_Code").AsString(),
                                       MsTmpDFactor.FieldByName(u"K_Code").AsString()})
                          .toBool();
        });
        if (refused) {
            ShowMsg(kMsgFactorTrackedNoStock);
            return;
        }
    }
    EditCurrentLine();
}

// When nothing was deleted, there is nothing to read again. Otherwise the lines, the totals and
// the capillary discount are renewed as after a written line, but without a row to stand on.
void TFFactor::DeleteLine()
{
    if (!DeleteCurrentLine(TmpFaktorID, kMsgFactorAskDeleteLine))
        return;
    refreshLines();
    ApplyCapillaryDiscount();
}

// Describes the current document for the award rules: its number, its date converted from the
// solar text in the box, and the chosen warehouse. It is built at each use, so a changed date or
// warehouse counts from the next calculation on.
TAwardDocument TFFactor::awardDocument() const
{
    return {TmpFaktorID, FarsiStrToDate(EdTarikh->text().trimmed()), cxLookupAnbar->KeyValue().toString()};
}

// Works out the awards for the whole document, where LinesChanged renews those of a single line.
void TFFactor::CalcAwardKalaFromDraftFactor()
{
    TryDatabase(objectName(), kMsgInsertFailed, [&] { TAwardEngine().CalcAwardKalaFromDraftFactor(awardDocument()); });
    refreshLines();
}

// The award tab's buttons on the current award line: 0 delete, 1 change its quantity.
void TFFactor::TvAwardColumn1PropertiesButtonClick(int button)
{
    if (!MsTmpAward.Active() || MsTmpAward.IsEmpty())
        return;
    // The row number and quantity are taken from the current award record before the command runs;
    // the sets are read again afterwards.
    RunAwardLineCommand(this, objectName(), button == 0 ? TAwardLineCommand::Delete : TAwardLineCommand::Change, TmpFaktorID,
                        MsTmpAward.FieldByName(u"RowID").AsLargeInt(), MsTmpAward.FieldByName(u"K_Qty1").AsCurrency());
    refreshLines();
}

void TFFactor::ShowLineDetail(int section)
{
    // The command works on the current goods line, so an empty invoice has nothing to show.
    // Sections 1 to 3 name a kind of detail; section 0, like any other number, passes no kind and
    // opens the properties.
    if (!HasLines())
        return;
    using D = TFSeletedKala_Detail;
    // Section 0: the goods' properties.
    const std::optional<D::TSKD_FormKind> kind = section == 3   ? std::optional(D::SKD_TmpModel)
                                               : section == 2 ? std::optional(D::SKD_TmpExp)
                                               : section == 1 ? std::optional(D::SKD_TmpSerial)
                                                              : std::nullopt;
    ShowTmpLineDetail(this, objectName(), kind, MsTmpDFactor, TmpFaktorID);
}

void TFFactor::But_FSerachClick()
{
    // The typed text and the goods names go through the same folding, so spelling variants it
    // evens out still match. The same must be done on both sides of the comparison.
    const QString text = db::FarsiFold(E_FSearch->text().trimmed());
    if (text.isEmpty() || !HasLines())
        return;
    const int before = MsTmpDFactor.RecNo();
    if (FindVlaueInRecord)
        MsTmpDFactor.Next();
    else
        MsTmpDFactor.First();
    for (; !MsTmpDFactor.Eof(); MsTmpDFactor.Next()) {
        if (db::FarsiFold(MsTmpDFactor.FieldByName(u"K_Name1").AsString()).contains(text, Qt::CaseInsensitive)) {
            FindVlaueInRecord = true;
            cxGrid1->setFocus();
            const int col = cxGrid1->ModelColumn(QStringLiteral("K_Name1"));
            // Record numbers start at 1 and model rows at 0, so record 4 is row 3. The cell is
            // selected in the name column, where the match was found.
            if (col >= 0)
                cxGrid1->setCurrentIndex(cxGrid1->model()->index(MsTmpDFactor.RecNo() - 1, col));
            return;
        }
    }
    FindVlaueInRecord = false;
    ShowMsg(kMsgFactorNotFound);
    // The loop has run to the end of the set, so the line that was current before is restored.
    MsTmpDFactor.SetRecNo(before);
    E_FSearch->setFocus();
    E_FSearch->selectAll();
}

// Lets the assigned discount routine work over the whole document, then shows the result. All
// three conditions must hold: the business kind, the edition and a routine in the slot; otherwise
// the lines stay as they are.
void TFFactor::ApplyCapillaryDiscount()
{
    if (Installation().BusinessKind != 9 || AppName.compare(QStringLiteral("Vurorurid"), Qt::CaseInsensitive) != 0 ||
        !CapillaryDiscountPeer())
        return;
    if (TryDatabase(objectName(), {}, [&] { CapillaryDiscountPeer()(TmpFaktorID, AccCodeTarafHesab); })) {
        // The current row is remembered before the set is closed, as closing loses the position. 0
        // stands for an empty invoice and skips the search for it.
        const double row = HasLines() ? MsTmpDFactor.FieldByName(u"RowID").AsFloat() : 0;
        TryDatabase(objectName(), {}, [&] {
            MsTmpDFactor.Close();
            MsTmpDFactor.Open();
            if (row > 0)
                MsTmpDFactor.Locate(u"RowID", QVariant::fromValue(qint64(row)));
        });
        // The totals are read again separately, since changed discounts alter them too.
        AssighHeadTemp();
    }
}

// Takes a snapshot of the form for keeping or issuing the document; it writes nothing itself.
// Texts are trimmed, so a box holding only spaces counts as empty.
TTempHeader TFFactor::Header() const
{
    TTempHeader h;
    h.TmpId = TmpFaktorID;
    h.Kind = kind_;
    h.Date = EdTarikh->text().trimmed();
    // isHidden tells whether the panel itself was switched off. isVisible would also be false
    // while the window is not on screen, and a walk-in buyer would then be lost.
    h.WalkInBuyer = !P_Address->isHidden();
    // The typed name counts only for a walk-in buyer who gave one; with the box left empty the
    // name of the default customer is used.
    h.PartyName = h.WalkInBuyer && !E_WalkInName->text().trimmed().isEmpty() ? E_WalkInName->text().trimmed() : NameTarafHesab;
    // The driver box lies on a page that is often not in front, so again isHidden is asked. Kinds
    // without a driver give 0, whatever the box may still hold.
    h.Driver = P_Driver->isHidden() ? 0 : cxLookupDrivery->KeyValue().toInt();
    h.Description = cxTextEdit2->text().trimmed();
    h.LongDescription = cxDesc->text().trimmed();
    h.ExpenseCentre = LookupMH->KeyValue().toString();
    // What the payment-at-issue step settled.
    h.Expense = F_HazHaml_Value;
    // The kind of expense is reduced to a yes or no: 1 means divided, any other value does not.
    h.ExpenseDivided = F_HazHaml_Kind == 1;
    h.ExpenseAccount = HazineAccCode.trimmed();
    h.RefNu = F_RefNu;
    h.RefNote = F_RefNote;
    h.RefShDate = F_RefShdate;
    h.Usance = F_TasvieDate;
    h.TaxRef = F_TaxRef;
    h.CashierCode = Chr_Code;
    h.MarketerCode = F_MarketMan_Pcode;
    h.MarketerDesc = F_MarketManDesc;
    h.MarketerPrice = F_MarketManPrice;
    h.Deliverer = CX_Ranande->text().trimmed();
    h.Receiver = CX_Anbar->text().trimmed();
    return h;
}

// Answers the closing question when the user wants to keep the invoice. The draft code gets the
// boxes it needs and two callbacks, so it can ask for a party or close the window without knowing
// this class.
bool TFFactor::keepAsDraft()
{
    TDraftForm form;
    form.owner = this;
    form.number = Edit1;
    form.grid = cxGrid1;
    form.searchBox = cxTextEdit1;
    form.pickParty = [this] { dxButton6Click(); };
    // The temporary invoice is gone: nothing is left to keep.
    form.close = [this] {
        // The call comes while the window may already be handling a close, so the second close is
        // put off until the event loop is reached again. With this as context, the call is dropped
        // if the window is destroyed first. The line set is closed before CloseScreen, because its
        // rows belong to the document that is gone.
        QTimer::singleShot(0, this, [this] {
            MsTmpDFactor.Close();
            CloseScreen();
        });
    };
    return KeepInvoiceAsDraft(objectName(), Header(), form);
}

// The base class goes first because it decides, with the question to the user, whether the window
// closes at all. Saving and releasing before that would leave a window that stays open without its
// goods list.
void TFFactor::closeEvent(QCloseEvent* e)
{
    TDocumentWindow::closeEvent(e);
    if (!e->isAccepted())
        return;
    FreeFactorAssist();
    cxGrid1->SaveLayout();
    // Closes the list shared with the other document windows. This is one reason why
    // EnsureWarehouseGoods asks for the list again even when goodsStale_ is not set.
    FDM1->MsKalaExits.Close();
    // Opened by another screen (an order list): it hears that the invoice window is gone,
    // whatever became of its document (issued, kept, abandoned).
    if (Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_Yes)
        changes::Announce({kInvoiceWindowClosed});
}

// Only watches: the event is passed on to the base class in any case, so the label's normal
// handling goes on. A party without a reminder gets no hint.
bool TFFactor::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label12 && e->type() == QEvent::MouseButtonDblClick && !DescGuy.isEmpty())
        ShowFactorHint(DescGuy, QStringLiteral("يادآوري :"), Label12);
    return TDocumentWindow::eventFilter(o, e);
}

// Registers the one window class under four commands that differ only in the invoice kind they
// open with. The other opening values keep the defaults of TFactorOpen. The module's further
// screens and choosers are registered along with it, so the program needs this single call.
void RegisterInvoiceScreens()
{
    using TF = Type_Factors;
    RegisterScreen<TFFactor, TFactorOpen>(QStringLiteral("TFFactor"),
                                          {{"NewF_FO", {.Selected_Factor_Kind = TF::F_Fo}},
                                           {"NewF_KH", {.Selected_Factor_Kind = TF::F_KH}},
                                           {"NewF_BFO", {.Selected_Factor_Kind = TF::F_BFO}},
                                           {"NewF_BKH", {.Selected_Factor_Kind = TF::F_BKH}}});
    RegisterOUScreens();
    RegisterUnfinishedDocumentsChooser();
    RegisterEditBillScreens();
    RegisterInvoiceKindChoosers();
}
