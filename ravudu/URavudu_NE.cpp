/*
 * Shows one retail invoice by number and offers to reprint, delete or correct it. A number typed,
 * browsed to, chosen in the search or passed in by another screen ends in Edit1KeyDown, which
 * checks it and calls loadInvoice; that reads the header row, settles the cashier context and then
 * fills labels, lines and rights from them. Context decides what the buttons allow, so it must be
 * set before setShown and showColumns run. While a correction is under way the same window works
 * on a temporary document, which the destructor removes if it is still there.
 */
#include "ravudu/URavudu_NE.h"

#include "branch/UDM_Branch.h"
#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/URavuduGoodsEntry.h"
#include "ravudu/URetailPrint.h"
#include "ravudu/USearchFactor.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FRavudu_NE");
const QString kMoney = QStringLiteral("###,###,###,###,###.ريال");

// The procedure's R_Nu is filled from the record field "Number", which Delete_FactorClick
// supplies. The result 1 is the success and the negative ones are refusals with a message of their
// own.
const TOperation kDelete{
    .procedure = QStringLiteral("Del_F_Store;1"),
    .args = {TArg("R_Nu", "Number")},
    .outcomes = {{1, kMsgRavuduDeleted},
                 {-1, "شماره فروش فروشگاهي اشتباه است و فاكتوري با اين شماره وجود ندارد"},
                 {-2, "سندي كه فاكتور مورد نظر در آن است . صادر شده است"},
                 {-3, "وجه فروش مورد نظر با صندوقدار تسويه شده است. امكان ابطال وجود ندارد"},
                 {-4, kMsgShiftClosingIssued}},
    .failure = kMsgInsertFailed,
    .error = kMsgDbError,
    .errorDetail = true,
    .activity = {AcKindDelete, "اصلاح فاکتور POS", "Number"},
    .changes = {"H_Ravudu"},
};

// The amount is rounded to a whole number, halves to the even neighbour, before it is formatted:
// 1250.5 shows as 1,250 and 1251.5 as 1,252.
QString money(const Currency& c) { return grid::FormatNumber(kMoney, QString::number(c.RoundHalfEven())); }


// The goods strip's sections, left to right.
enum { kModels, kExpiry, kSerials, kF4, kF3, kF2 };

}  // namespace

// Hands out the window's own delete operation, so another caller deletes with the same arguments,
// messages and activity entry. The reference stays valid for the life of the program.
const TOperation& RetailInvoiceDeleteOperation() { return kDelete; }

// The step behind the Edit button is a replaceable function. Set to null it turns correction off:
// setShown then keeps Edit disabled and EditClick returns at once.
std::function<void(TFRavudu_NE&)> TFRavudu_NE::CorrectionPeer = [](TFRavudu_NE& f) { f.StartCorrection(); };

// True for a cashier logged in at a station, false for a supervisor or with nobody logged in. It
// decides whether the "my invoices" scope can be used and whose context an invoice is shown with.
bool TFRavudu_NE::StationLogin() { return !PosCashierContext.IsEmpty() && !PosCashierContext.Supervisor; }

// The order matters towards the end: the widgets come first, then the signals and event filters,
// then the rule in force, and ClearWindow last, since it touches nearly all the widgets and sets
// the columns by that rule.
TFRavudu_NE::TFRavudu_NE(QWidget* owner)
    : TQxForm(owner), MsHead(&FDM1->MSConnection1), MsKala(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FRavudu_NE"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("مشاهده و حذف فاكتور ها"));
    setMinimumSize(800, 600);

    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);
    auto caption = [this](const QString& text) { return new QLabel(text, this); };

    // The number, the scope and the advanced search.
    auto* head = new QGridLayout;
    root->addLayout(head);
    Edit1 = ui::Named(new ui::LatinEdit(this, 10), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    RZ_All = ui::Named(new QRadioButton(QStringLiteral("همه فاکتورها"), this), "RZ_All");
    Rz_ME = ui::Named(new QRadioButton(QStringLiteral("فاکتورهاي خودم"), this), "Rz_ME");
    // A station starts on its own invoices and may switch to all of them. Without a station login
    // there is no cashier and cash desk to filter by, so that choice is disabled.
    if (StationLogin()) {
        Rz_ME->setChecked(true);
    } else {
        RZ_All->setChecked(true);
        Rz_ME->setEnabled(false);
    }
    cxButton1 = ui::Named(new QPushButton(QStringLiteral("…"), this), "cxButton1");
    cxButton1->setToolTip(QStringLiteral("جستجو پیشرفته"));
    cxButton1->setMaximumWidth(30);
    LHavaleh = ui::FramedValueLabel(this, "LHavaleh");
    LDate = ui::FramedValueLabel(this, "LDate");
    LAccName = ui::FramedValueLabel(this, "LAccName", 200);
    LCash = ui::FramedValueLabel(this, "LCash");
    LCashier = ui::FramedValueLabel(this, "LCashier", 140);
    head->addWidget(caption(QStringLiteral("شماره فاکتور :")), 0, 0);
    head->addWidget(Edit1, 0, 1);
    head->addWidget(cxButton1, 0, 2);
    head->addWidget(RZ_All, 0, 3);
    head->addWidget(Rz_ME, 0, 4);
    head->addWidget(caption(QStringLiteral("تاريخ :")), 0, 5);
    head->addWidget(LDate, 0, 6);
    head->addWidget(caption(QStringLiteral("شماره حواله :")), 0, 7);
    head->addWidget(LHavaleh, 0, 8);
    head->addWidget(caption(QStringLiteral("طرف حساب :")), 1, 0);
    head->addWidget(LAccName, 1, 1, 1, 4);
    head->addWidget(caption(QStringLiteral("صندوق :")), 1, 5);
    head->addWidget(LCash, 1, 6);
    head->addWidget(caption(QStringLiteral("صندوقدار :")), 1, 7);
    head->addWidget(LCashier, 1, 8);
    head->setColumnStretch(1, 1);

    cxHeader2 = NewBrowseStrip(this);
    root->addWidget(cxHeader2);

    // The correction's warehouse and goods search.
    auto* entry = new QHBoxLayout;
    root->addLayout(entry);
    cxLookupAnbar = ui::Named(new ui::LookupBox(this), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    Ed_SearchKala = ui::Named(new QLineEdit(this), "Ed_SearchKala");
    Ed_SearchKala->setMaxLength(30);
    entry->addWidget(caption(QStringLiteral("انبار :")));
    entry->addWidget(cxLookupAnbar, 1);
    entry->addWidget(caption(QStringLiteral("جستجوي کالا :")));
    entry->addWidget(Ed_SearchKala, 2);

    // The lines.
    TvKala = ui::Named(new grid::GridView(this), "TvKala");
    TvKala->SetDataSet(&MsKala);
    using grid::SummaryKind;
    TvKala->SetColumns({
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 100},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام كالا"), .width = 200},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد كالا"), .width = 60},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("تعداد"), .width = 60},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("قيمت واحد"), .width = 90},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 80, .summary = SummaryKind::Sum},
        {.field = QStringLiteral("Tax"), .caption = QStringLiteral("ماليات"), .width = 80, .summary = SummaryKind::Sum},
        {.field = QStringLiteral("Duty"), .caption = QStringLiteral("عوارض"), .width = 80},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("قيمت كل"), .width = 110, .summary = SummaryKind::Sum},
    });
    TvKala->SetEditable(false);
    TvKala->SetFooterVisible(true);
    TvKala->SetFilterRowVisible(true);
    TvKala->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(TvKala, 1);

    // The strip's sections stand left to right as listed: a Persian reader meets F2 first,
    // on the right.
    cxHeader1 = ui::Named(new TGhabzStrip({QStringLiteral("S+F6 = مشاهده طرح کالا"), QStringLiteral("S+F7 = مشاهده انقضا کالا"),
                                           QStringLiteral("S+F8 = مشاهده سريال کالا"), QStringLiteral("F4 = اصــــلاح"),
                                           QStringLiteral("F3 = حذف کالا"), QStringLiteral("F2 = جستجوي کالا")},
                                          this),
                          "cxHeader1");
    root->addWidget(cxHeader1);
    // F2, F3 and F4 change lines, so they start switched off. The three viewing sections stay on,
    // since showVariants itself does nothing when there are no lines.
    for (int s : {kF2, kF3, kF4})
        cxHeader1->SetClickable(s, false);
    for (int s : {kSerials, kExpiry, kModels})
        cxHeader1->SetClickable(s, true);

    // The footer.
    auto* foot = new QGridLayout;
    root->addLayout(foot);
    cxKalasPrice = ui::FramedValueLabel(this, "cxKalasPrice", 150);
    CxEzafat = ui::FramedValueLabel(this, "CxEzafat", 150);
    CxTakhfif = ui::FramedValueLabel(this, "CxTakhfif", 150);
    cxKosorat = ui::FramedValueLabel(this, "cxKosorat", 150);
    cxTotPrice = ui::FramedValueLabel(this, "cxTotPrice", 150);
    Label16 = ui::FramedValueLabel(this, "Label16", 40);
    Label12 = ui::FramedValueLabel(this, "Label12", 40);
    Label12->setVisible(false);
    Label16->setVisible(false);   // the line count, while correcting
    foot->addWidget(caption(QStringLiteral("جمع مبلغ كالا ها :")), 0, 0);
    foot->addWidget(cxKalasPrice, 0, 1);
    foot->addWidget(caption(QStringLiteral("مبلغ اضــافات :")), 0, 2);
    foot->addWidget(CxEzafat, 0, 3);
    foot->addWidget(caption(QStringLiteral("تخفيف فاکتور :")), 0, 4);
    foot->addWidget(CxTakhfif, 0, 5);
    foot->addWidget(caption(QStringLiteral("مبلغ کسورات :")), 1, 0);
    foot->addWidget(cxKosorat, 1, 1);
    foot->addWidget(caption(QStringLiteral("قابل دريافت :")), 1, 2);
    foot->addWidget(cxTotPrice, 1, 3);
    foot->addWidget(Label16, 1, 4);
    foot->addWidget(Label12, 1, 5);

    // The toolbar, right to left as a Persian reader meets it: back, print, delete, edit, save.
    auto* bar = new QHBoxLayout;
    root->addLayout(bar);
    auto button = [this, bar](const QString& text, const char* name) {
        auto* b = ui::Named(new QPushButton(text, this), name);
        bar->addWidget(b, 1);
        return b;
    };
    Exit_Factor = button(QStringLiteral("بازگشت"), "Exit_Factor");
    Sodor_Chap = button(QStringLiteral("چاپ"), "Sodor_Chap");
    Delete_Factor = button(QStringLiteral("حذف فاكتور"), "Delete_Factor");
    Edit = button(QStringLiteral("اصلاح    Ins"), "Edit");
    Save = button(QStringLiteral("ذخيره    F6"), "Save");

    // textEdited fires for the user's typing but not for setText. Code that puts a number in the
    // box therefore calls Edit1Change itself before loading.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyDown(Qt::Key_Return); });
    // The strip counts its sections from the opposite end to the handler, so the index is
    // mirrored: strip section 3 becomes 0, the first invoice, and strip section 0 becomes 3, the
    // last.
    connect(cxHeader2, &TGhabzStrip::SectionClick, this, [this](int i) { cxHeader2SectionClick(3 - i); });
    connect(cxHeader1, &TGhabzStrip::SectionClick, this, &TFRavudu_NE::cxHeader1SectionClick);
    connect(Exit_Factor, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(Sodor_Chap, &QPushButton::clicked, this, &TFRavudu_NE::Sodor_ChapClick);
    connect(Delete_Factor, &QPushButton::clicked, this, &TFRavudu_NE::Delete_FactorClick);
    connect(Edit, &QPushButton::clicked, this, &TFRavudu_NE::EditClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFRavudu_NE::cxButton1Click);
    connect(Save, &QPushButton::clicked, this, &TFRavudu_NE::SaveClick);
    // Qt calls the filter installed last before the earlier ones. These three lines must therefore
    // stay above the creation of Goods, or the window would take the search box's keys first.
    Edit1->installEventFilter(this);
    TvKala->installEventFilter(this);
    Ed_SearchKala->installEventFilter(this);
    Goods = new TRavuduGoodsEntry(*this);   // its filter of the search box runs first

    // The rule in force when the window is made.
    TryDatabase(kWho, kMsgDbError, [this] { Rule = ActiveRetailRule(); });
    // An empty id stands for "no rule in force". The kind and free-goods values are copied either
    // way, so the id is what tells whether they count.
    DisCount_ID = Rule.InForce() ? QString::number(Rule.rdId) : QString();
    Dis_KindOfKala = Rule.kindOfKala;
    Dis_FreeKind = Rule.freeKind;
    Dis_FreeQt = Rule.freeQty;
    ClearWindow();
}

// Closing: the temporary copy of a correction goes with the window, and with it the
// temporary receipt; a card deduction taken in the correction and not committed by its
// issue is given back in the same step (Drop_RavuduCorrection), said once.
TFRavudu_NE::~TFRavudu_NE()
{
    // Two cases: with a temporary receipt, one database call removes receipt and document
    // together; with a temporary document alone, that document is deleted. The count starts at 0,
    // so when the call fails no message about a returned card amount appears.
    if (TmpFactorVajhID != 0) {
        int given = 0;
        TryDatabase(kWho, kMsgDbError, [&] {
            given = FDM1->MSConnection1
                        .ExecuteValue(QStringLiteral("SELECT dbo.Drop_RavuduCorrection($1, $2)"), {TmpNumber, TmpFactorVajhID})
                        .toInt();
        });
        if (given > 0)
            ShowMsg(kMsgRavuduCardGivenBack);
    } else if (TmpNumber != 0) {
        DeleteTemporaryDocument(TmpNumber, kWho, QString());
    }
}

// A number put in the box before the window was shown is loaded now, unless its invoice is already
// showing, which avoids a second read. Loading moves the focus to the lines, so the box takes it
// back afterwards.
void TFRavudu_NE::FormShow()
{
    if (!Edit1->text().trimmed().isEmpty() && !Showing())
        Edit1KeyDown(Qt::Key_Return);
    Edit1->setFocus();
}

// The action is an index from 0 to 5 into both tables: correct, reprint, delete, discount, change
// price, see stock. Either capability is enough; may(2) is true with P_DeleteInvoice or with
// R_DeleteInvoice. The tables must keep the same order and length.
bool TFRavudu_NE::may(int action) const
{
    using namespace TCapability;
    static constexpr PCap p[] = {P_CorrectInvoice, P_Reprint, P_DeleteInvoice, P_Discount, P_ChangePrice, P_SeeStock};
    static constexpr RCap r[] = {R_EditInvoice, R_SeeInvoice, R_DeleteInvoice, R_LineDiscount, R_ChangePrice, R_SeeStock};
    return Context.Can(p[action]) || Context.Can(r[action]);
}

// The discount column by the rule in force (or, with none, by the cashier's discount flag),
// the tax and duty columns by the store options.
void TFRavudu_NE::showColumns()
{
    // A rule in force outweighs the cashier's right. With a rule on the whole invoice the line
    // discount column is hidden even for a cashier who may give discounts.
    const bool discount = Rule.InForce() ? !Rule.IsInvoiceRule() : may(3);
    TvKala->SetColumnVisible(QStringLiteral("Takhfif"), discount);
    TvKala->SetColumnVisible(QStringLiteral("Tax"), Context.CalcTaxIsEnable);
    TvKala->SetColumnVisible(QStringLiteral("Duty"), Context.CalcTaxIsEnable);
}

// Sets the buttons from the current Context, so it has to run after Context changes. Save is off
// in both cases, because merely viewing an invoice leaves nothing to store.
void TFRavudu_NE::setShown(bool shown)
{
    Edit->setEnabled(shown && may(0) && CorrectionPeer != nullptr);
    Sodor_Chap->setEnabled(shown && may(1));
    Delete_Factor->setEnabled(shown && may(2));
    Save->setEnabled(false);
}

// Once the number is edited it may no longer be that of the invoice on screen, so these actions
// wait until a load succeeds and setShown turns them on again.
void TFRavudu_NE::Edit1Change()
{
    Edit->setEnabled(false);
    Sodor_Chap->setEnabled(false);
    Save->setEnabled(false);
    for (int s : {kF2, kF3, kF4})
        cxHeader1->SetClickable(s, false);
}

// Returns the window to "no invoice". The text in Edit1 is left alone, so a number that was not
// found can be corrected in place, and the fields of a running correction are not touched either.
void TFRavudu_NE::ClearWindow()
{
    R_ID = R_Nu = 0;
    Id_Ghabz = 0;
    GroupID = 0;
    GuyCodeTarafHesab.clear();
    BestanCodeTarafHesab.clear();
    BedehCodeTarafHesab.clear();
    GuyEtebar.clear();
    SelectedAnbarCode.clear();
    SumTax = SumTakhfif = Currency();
    for (QLabel* l : {LHavaleh, LAccName, LCash, LCashier, Label16, Label12})
        l->clear();
    LDate->setText(QStringLiteral("1300/00/00"));
    for (QLabel* l : {cxKalasPrice, CxEzafat, CxTakhfif, cxKosorat, cxTotPrice})
        l->setText(money(Currency()));
    MsKala.Close();
    Ed_SearchKala->clear();
    cxLookupAnbar->setCurrentIndex(-1);
    cxLookupAnbar->setEnabled(false);
    // Emptied before the two calls below, because both read it; in the other order the columns
    // would still follow the last invoice's options.
    Context = TPosCashierContext{};
    setShown(false);
    showColumns();
}

// The number selected for retyping.
void TFRavudu_NE::retype()
{
    Edit1->setFocus();
    Edit1->selectAll();
}

// Takes the key as an argument so that browsing, the search and ViewRetailInvoice can load a
// number by passing Return, going through the same checks as typing. A read-only box blocks them
// all.
void TFRavudu_NE::Edit1KeyDown(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || Edit1->isReadOnly())
        return;
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    // Parsed as 64 bits so that a number too large for an int is still recognised: 3000000000
    // parses, exceeds 2147483647 and gets the bad-number message, as "12a" does. "-5" parses and
    // gets the below-zero message. What passes fits the int that loadInvoice takes.
    const qint64 number = text.toLongLong(&ok);
    auto again = [this](const QString& message) {
        ShowMsg(message);
        retype();
    };
    if (!ok || number > 2147483647) {
        again(kMsgRavuduBadNumber);
        return;
    }
    if (number <= 0) {
        again(kMsgRavuduBelowZero);
        return;
    }
    loadInvoice(int(number));
}

void TFRavudu_NE::loadInvoice(int number)
{
    // The radio button alone is not enough: the filter needs the codes of a station's cashier and
    // cash desk.
    const bool own = Rz_ME->isChecked() && StationLogin();
    bool found = false;
    if (!TryDatabase(kWho, kMsgDbError, [&] {
            MsHead.Close();
            // The inner joins mean that an invoice without its account or cashier row is not
            // found, while a missing cash desk only leaves that label empty. If several parties
            // share the account, the lowest code is taken. The cashier and cash desk conditions
            // are appended only for the own scope.
            MsHead.SetSQL(QStringLiteral(
                "SELECT r.*, c.Chr_Famil, s.Ch_Code, a.Acc_Name, a.Acc_Code, "
                "(SELECT g.G_Code FROM dbo.Guys_Acc g WHERE g.Acc_Code = r.Debit_AccCode ORDER BY g.G_Code LIMIT 1) AS G_Code "
                "FROM dbo.H_Ravudu r JOIN dbo.Accounting_Code a ON a.Acc_Code = r.Debit_AccCode "
                "JOIN dbo.Cashier c ON c.Chr_Code = r.Cashier_Code LEFT JOIN dbo.Cash s ON s.Ch_Code = r.Cash_Code "
                "WHERE r.R_Nu = :Nu%1")
                              .arg(own ? QStringLiteral(" AND r.Cashier_Code = :Chr AND r.Cash_Code = :Ch") : QString()));
            MsHead.ParamByName(u"Nu").SetAsInteger(number);
            // These two parameters exist in the text only when the condition was appended above,
            // so they are bound under the same test.
            if (own) {
                MsHead.ParamByName(u"Chr").SetAsString(PosCashierContext.ChrCode);
                MsHead.ParamByName(u"Ch").SetAsString(PosCashierContext.ChCode);
            }
            MsHead.Open();
            found = !MsHead.IsEmpty();
        }))
        return;
    // In the own scope this also covers an invoice that exists but belongs to another cashier or
    // cash desk. The window is emptied first and the number is then selected for retyping.
    if (!found) {
        ShowMsg(kMsgRavuduNotFound);
        ClearWindow();
        retype();
        return;
    }
    // Set before the context is built, since FillForInvoice looks up the cashier context by this
    // id.
    R_ID = MsHead.FieldByName(u"R_ID").AsInteger();
    R_Nu = number;
    // The context of this invoice: a station's own, else the supervisor's built for it.
    if (StationLogin())
        Context = PosCashierContext;
    else
        PosContext::FillForInvoice(Context, R_ID);
    if (FDM_Branch && !Context.IsEmpty())
        FDM_Branch->RefreshStoreOptions(Context);
    // From here the window depends on Context: buttons and columns are set once the context is
    // filled and its store options are refreshed.
    setShown(true);
    showColumns();
    TryDatabase(kWho, kMsgDbError, [this] {
        showHeader();
        showLines();
    });
    TvKala->setFocus();
}

// Works on the row MsHead is standing on, so it must follow a successful open. Besides the labels
// it fills the party, account, credit, group and delivery fields that other parts of the window
// use.
void TFRavudu_NE::showHeader()
{
    auto cur = [this](const char16_t* f) { return MsHead.FieldByName(QStringView(f)).AsCurrency(); };
    const Currency sumPrice = cur(u"SumPrice"), tax = cur(u"Sum_Tax"), af = cur(u"Tot_Af"), ka = cur(u"Tot_Ka"),
                   un = cur(u"UnTakhfif"), lines = cur(u"SumTakhfif");
    SumTax = tax;
    SumTakhfif = lines;
    CxTakhfif->setText(money(un));
    CxEzafat->setText(money(af));
    cxKosorat->setText(money(ka));
    // Example: goods 1000, tax 90, line discounts 50, additions 20, deductions 10, invoice
    // discount 30. The goods total is 1000 + 90 - 50 = 1040, and the amount due is 90 + 1000 + 20
    // - (10 + 30 + 50) = 1020.
    cxKalasPrice->setText(money(sumPrice + tax - lines));
    cxTotPrice->setText(money(tax + sumPrice + af - (ka + un + lines)));
    LHavaleh->setText(MsHead.FieldByName(u"Nu_Havaleh").AsString());
    LDate->setText(MsHead.FieldByName(u"R_FDate").AsString());
    LAccName->setText(MsHead.FieldByName(u"Acc_Name").AsString());
    LCash->setText(MsHead.FieldByName(u"Ch_Code").AsString());
    LCashier->setText(MsHead.FieldByName(u"Chr_Famil").AsString());
    GuyCodeTarafHesab = MsHead.FieldByName(u"G_Code").AsString();
    // An empty party code is passed as NULL rather than as an empty string. The answer serves as
    // both the creditor and the debtor account; with no answer both are empty, the message is
    // shown and loading goes on.
    const QVariant acc = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.Guy_AccCode($1, NULL)"),
                                                          {GuyCodeTarafHesab.isEmpty() ? QVariant() : QVariant(GuyCodeTarafHesab)});
    BestanCodeTarafHesab = BedehCodeTarafHesab = acc.isNull() ? QString() : acc.toString();
    if (acc.isNull())
        ShowMsg(kMsgRavuduNoPartyAccount);
    // Reset first, so that a party with no row in Guys does not keep the credit and group of the
    // invoice shown before.
    GuyEtebar.clear();
    GroupID = 0;
    if (!GuyCodeTarafHesab.isEmpty()) {
        const db::Result g = FDM1->MSConnection1.Execute(QStringLiteral("SELECT G_Credit, G_Group FROM dbo.Guys WHERE Guy_Code = $1"),
                                                         {GuyCodeTarafHesab});
        if (!g.rows.isEmpty()) {
            GuyEtebar = g.rows.first().value(0).toString();
            GroupID = g.rows.first().value(1).toInt();
        }
    }
    // The invoice holds the delivery note's number, while the serial, expiry and model views need
    // its id. A NULL number matches no row in SQL, so the id becomes 0, as it does when no such
    // note exists.
    const QVariant ghabz = FDM1->MSConnection1.ExecuteValue(
        QStringLiteral("SELECT Id_Ghabz FROM dbo.H_Ghabz WHERE Type_ghabz = 1 AND NuGhabz = $1"),
        {MsHead.FieldByName(u"Nu_Havaleh").IsNull() ? QVariant() : QVariant(MsHead.FieldByName(u"Nu_Havaleh").AsInteger())});
    Id_Ghabz = ghabz.isNull() ? 0 : ghabz.toInt();
}

void TFRavudu_NE::showLines()
{
    MsKala.Close();
    // Sum_Price is the line's final amount: 200 less a discount of 20, plus tax 10 and duty 5,
    // gives 195, and the footer adds up these figures. The row id is selected under the name
    // K_KalaRowId, which showVariants uses to identify the line.
    MsKala.SetSQL(QStringLiteral(
        "SELECT d.RowID AS K_KalaRowId, d.A_Code, a.A_Name, d.K_Code, k.K_Name1, d.K_Qty1, d.Price_Ravudu AS Price, "
        "(d.Sum_Price - d.Sum_Takhfif) + d.Tax + d.Duty AS Sum_Price, u.Name, d.Tax, d.Duty, d.Sum_Takhfif AS Takhfif "
        "FROM dbo.D_Ravudu d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
        "LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 WHERE d.Id_R = :Id ORDER BY d.RowID"));
    MsKala.ParamByName(u"Id").SetAsInteger(R_ID);
    MsKala.Open();
}

// Navigation: the scope's numbers in order, from the number in Edit1.
void TFRavudu_NE::cxHeader2SectionClick(int section)
{
    if (Edit1->isReadOnly())
        return;
    const bool own = Rz_ME->isChecked() && StationLogin();
    QList<int> numbers;
    if (!TryDatabase(kWho, kMsgDbError, [&] {
            const db::Result r =
                own ? FDM1->MSConnection1.Execute(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE Cashier_Code = $1 AND "
                                                                 "Cash_Code = $2 ORDER BY R_Nu"),
                                                  {PosCashierContext.ChrCode, PosCashierContext.ChCode})
                    : FDM1->MSConnection1.Execute(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu ORDER BY R_Nu"));
            for (const auto& row : r.rows)
                numbers << row.first().toInt();
        }))
        return;
    if (numbers.isEmpty())
        return;
    bool ok = false;
    const int current = Edit1->text().trimmed().toInt(&ok);
    // The place is -1 when the box is empty, not a number, or holds one outside the scope;
    // previous and next then both go to the first. With 3, 7 and 9: from 7 previous gives 3 and
    // next 9, from 9 next stays on 9, and from 5 either gives 3.
    int at = ok ? int(numbers.indexOf(current)) : -1;
    const int last = int(numbers.size()) - 1;
    switch (section) {
    case 0: at = 0; break;
    case 1: at = at < 0 ? 0 : std::max(at - 1, 0); break;
    case 2: at = at < 0 ? 0 : std::min(at + 1, last); break;
    default: at = last; break;
    }
    Edit1->setText(QString::number(numbers[at]));
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return);
}

// The kind is 0 for serials, 1 for expiry dates and 2 for models, and indexes both tables below,
// so their order must match the numbers used in cxHeader1SectionClick.
void TFRavudu_NE::showVariants(int kind)
{
    if (!MsKala.Active() || MsKala.IsEmpty())
        return;
    using D = TFSeletedKala_Detail;
    // While correcting, the details belong to the temporary document and are looked up by
    // TmpNumber; otherwise they come from the stored delivery note by Id_Ghabz.
    if (Correcting()) {
        const D::TSKD_FormKind k[] = {D::SKD_TmpSerial, D::SKD_TmpExp, D::SKD_TmpModel};
        ShowStoredLineDetail(this, kWho, k[kind], MsKala, TmpNumber, u"K_KalaRowId");
        return;
    }
    const D::TSKD_FormKind k[] = {D::SKD_PerSerial_Havaleh, D::SKD_PerExp_Havaleh, D::SKD_PerModel_Havaleh};
    ShowStoredLineDetail(this, kWho, k[kind], MsKala, Id_Ghabz, u"K_KalaRowId");
}

void TFRavudu_NE::cxHeader1SectionClick(int section)
{
    // The function keys call this method directly, without passing through the strip, so the test
    // here is what keeps F2, F3 and F4 from changing lines outside a correction.
    if (!cxHeader1->IsClickable(section))
        return;
    switch (section) {
    case kSerials: showVariants(0); break;
    case kExpiry: showVariants(1); break;
    case kModels: showVariants(2); break;
    // The goods entry's sections, clickable only while correcting.
    case kF2: Goods->OpenSearch(); break;
    case kF3: Goods->DeleteCurrentLine(); break;
    case kF4: Goods->EditCurrentLine(); break;
    default: break;
    }
}

void TFRavudu_NE::Sodor_ChapClick()
{
    if (!Sodor_Chap->isEnabled())
        return;
    // While correcting, once Save is on: settle in cash and issue with the print.
    if (Correcting() && Save->isEnabled()) {
        SaveInCash();
        return;
    }
    // Reached while correcting with Save still off, this returns and prints nothing. Outside a
    // correction a reprint needs an invoice with lines.
    if (Correcting() || !Showing() || !MsKala.Active() || MsKala.IsEmpty())
        return;
    if (!AskYesNo(kMsgRetailAskReprint))
        return;
    PrintRetailInvoice(R_Nu, true, Context);
}

void TFRavudu_NE::Delete_FactorClick()
{
    if (!Showing())
        return;
    // The right is asked again here, as the call does not depend on the button being enabled. The
    // checks run before the question, so the user is not asked to confirm a deletion that would
    // then be turned down.
    if (!may(2)) {
        ShowMsg(kMsgRavuduNoDeleteRight);
        return;
    }
    qint16 code = 0;
    int previous = 0;
    // Deletion stops when there is no branch module or when the shift check answers false. The two
    // output values are required by the call and are not used afterwards.
    if (!FDM_Branch || !FDM_Branch->ChkCashierShift(Context, code, previous))
        return;
    if (!MsKala.Active() || MsKala.IsEmpty()) {
        ShowMsg(kMsgRavuduNothingToDelete);
        return;
    }
    if (!AskYesNo(kMsgRavuduAskDelete))
        return;
    // The window closes only on success, because its invoice no longer exists. After a refusal it
    // stays open with the invoice still shown.
    const TOpResult r = RunOperation(kDelete, TRecord{{QStringLiteral("Number"), R_Nu}}, kWho);
    if (r.Ok())
        CloseScreen();
}

void TFRavudu_NE::EditClick()
{
    if (!Edit->isEnabled() || !Showing() || !CorrectionPeer)
        return;
    CorrectionPeer(*this);
}

void TFRavudu_NE::cxButton1Click()
{
    if (Edit1->isReadOnly())
        return;
    // An empty result means that nothing was chosen, and the invoice on screen stays as it is.
    const std::optional<QString> chosen = ravudu::ChooseRetailInvoice(this);
    if (!chosen)
        return;
    Edit1->setText(*chosen);
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return);
}

// The window's keys, seen before its boxes as well (key preview): in the number box the
// keys that edit its text (Del, Home, End) stay the box's.
bool TFRavudu_NE::windowKey(int key, Qt::KeyboardModifiers mods, bool inNumberBox)
{
    // Other modifier bits are dropped before comparing. Qt marks keypad keys with one of its own,
    // and without the mask a keypad PageUp would not equal NoModifier.
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Answers true even when the button is disabled, so the key is used up and does not go on to
    // the box or grid underneath.
    auto press = [](QPushButton* b) {
        if (b->isEnabled())
            b->click();
        return true;
    };
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        CloseScreen();
        return true;
    }
    if ((key == Qt::Key_P && mods == Qt::ControlModifier) || (key == Qt::Key_F5 && mods == Qt::NoModifier))
        return press(Sodor_Chap);
    if (key == Qt::Key_Delete && mods == Qt::NoModifier && !inNumberBox)
        return press(Delete_Factor);
    if ((key == Qt::Key_S && mods == Qt::ControlModifier) || (key == Qt::Key_F6 && mods == Qt::NoModifier))
        return press(Save);
    if (key == Qt::Key_Insert && mods == Qt::NoModifier)
        return press(Edit);
    // The key counts as handled even if its section is switched off; cxHeader1SectionClick decides
    // whether anything happens.
    if ((key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F4) && mods == Qt::NoModifier) {
        cxHeader1SectionClick(key == Qt::Key_F2 ? kF2 : key == Qt::Key_F3 ? kF3 : kF4);
        return true;
    }
    if ((key == Qt::Key_F8 || key == Qt::Key_F7 || key == Qt::Key_F6) && mods == Qt::ShiftModifier) {
        cxHeader1SectionClick(key == Qt::Key_F8 ? kSerials : key == Qt::Key_F7 ? kExpiry : kModels);
        return true;
    }
    // Ctrl+Shift with a letter: the basket of that key.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        Goods->Basket(QChar(key).toLower());
        return true;
    }
    // Home and End browse only outside the text boxes, PageUp and PageDown everywhere. In the
    // handler's numbering Home is 0, PageDown 1 (previous), PageUp 2 (next) and End 3.
    const bool browse = key == Qt::Key_PageDown || key == Qt::Key_PageUp
                        || (!inNumberBox && (key == Qt::Key_Home || key == Qt::Key_End));
    if (browse && mods == Qt::NoModifier && cxHeader2->isEnabled()) {
        cxHeader2SectionClick(key == Qt::Key_Home ? 0 : key == Qt::Key_PageDown ? 1 : key == Qt::Key_PageUp ? 2 : 3);
        return true;
    }
    return false;
}

// Receives keys the focused child left unhandled. By then a text box has had its turn, so Delete,
// Home and End are treated as the window's.
void TFRavudu_NE::keyPressEvent(QKeyEvent* e)
{
    if (windowKey(e->key(), e->modifiers(), false)) {
        e->accept();
        return;
    }
    TQxForm::keyPressEvent(e);
}

bool TFRavudu_NE::eventFilter(QObject* o, QEvent* e)
{
    // Covers the three children that would otherwise use up these keys. The flag is true for the
    // goods search box as well as the number box, so both keep their editing keys, while in the
    // grid Home and End browse invoices. Return is not taken here, so Edit1 still emits
    // returnPressed.
    if (e->type() == QEvent::KeyPress && (o == Edit1 || o == TvKala || o == Ed_SearchKala)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (windowKey(k->key(), k->modifiers(), o == Edit1 || o == Ed_SearchKala))
            return true;
    }
    return TQxForm::eventFilter(o, e);
}

void OpenRetailInvoice(TScreenOpener& opener, qint32 number)
{
    TActionDef def;
    def.name = QStringLiteral("OpenRetailInvoice");
    def.formClass = QStringLiteral("TFRavudu_NE");
    def.find = TFindKind::Replace;
    // The number is captured by value, so the function does not depend on this call's argument
    // still existing when it runs. A widget that is not a TRetailInvoiceView is left alone.
    def.finish = [number](QWidget* w) {
        if (auto* v = dynamic_cast<TRetailInvoiceView*>(w))
            v->ViewRetailInvoice(number);
    };
    opener.Run(def);
}

void TFRavudu_NE::ViewRetailInvoice(int number)
{
    Edit1->setText(QString::number(number));
    // The scope is widened before loading; on a station's own scope an invoice of another cashier
    // would be reported as not found.
    RZ_All->setChecked(true);
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return);
}

void RegisterRavuduViewerScreens() { RegisterScreen<TFRavudu_NE>(QStringLiteral("TFRavudu_NE")); }
