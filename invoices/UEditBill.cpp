/*
 * Shows one saved invoice of one of four kinds (sale, purchase and the return of each) and lets
 * the user browse, print, export, cancel it or change parts of its header in place. A number that
 * is typed, browsed to or handed in by an opener ends in Edit1KeyDown, which opens MsHeadFactor,
 * sets FID and has LoadInvoiceView fill the boxes and grids from that row. setViewing then decides
 * which commands are live, and the writing commands test FID and the rights once more. The kind
 * comes in with the constructor and picks tables, columns, captions and rights by index, so the
 * arrays here must keep the order of their enums.
 */
#include "invoices/UEditBill.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/UInvoiceMoney.h"

#include "invoices/UFactor.h"
#include "invoices/UInvoiceTransfer.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UVajhIssue.h"
#include "core/UYearRule.h"
#include "goods/labels/UPrintBarcode.h"
#include "ledger/UArticleSource.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kWho = QStringLiteral("FEditBill");

using invoice_kind::Tables;

// The kind's word of the not-found text, its caption and the party panel's title.
struct TKindTexts {
    const char* word;
    const char* caption;
    const char* party;
    const char* opening;   // the main window's action
};
// Indexed by int(Type_EBill), so a row that moves gives a kind the captions of another. The texts
// are plain char pointers in UTF-8 and have to go through QString::fromUtf8 before they are shown.
const TKindTexts kTexts[] = {
    {"فاکتور فروشي", "اصلاح فاکتور فروش", "مشخصات خريدار:", "ViewF_FO"},
    {"فاکتور خريدي", "اصلاح فاکتور خريد", "مشخصات فروشنده:", "ViewF_KH"},
    {"فاکتور برگشت از فروشي", "اصلاح فاکتور برگشت از فروش", "مشخصات خريدار:", "ViewF_BFO"},
    {"فاکتور برگشت از خريدي", "اصلاح فاکتور برگشت از خريد", "مشخصات فروشنده:", "ViewF_BKH"},
};
const TKindTexts& texts(Type_EBill k) { return kTexts[int(k)]; }

// The user's flags of the kind (in the order of TInvoiceKind): the groups he sees, and the
// date change. A return's expenses and additions have no flag: they keep their design.
struct TKindFlags {
    bool TAccess::*takhfif;    // TB_Takhfif, the overall discount
    bool TAccess::*anbardar;   // TB_Anbardar, the hand-over names
    bool TAccess::*hazineh;    // GroupExpenses, the invoice expenses
    bool TAccess::*ou;         // TB_Kasry_Ezafi, the additions and deductions
    bool TAccess::*desc;       // Tb_Desc, the description
    bool TAccess::*source;     // Tb_Refrence, the reference data
    bool TAccess::*tax;        // Tb_Maliat, the tax
    // The right to change the date, which mayChangeInPlace asks for in place of the general change
    // right.
    bool TAccess::*changeDate;
};
// Each row holds pointers to members of TAccess, read as UserAccess.*(f.takhfif), so that
// SetFactorAccess needs no branch for each kind. The two return rows hold nullptr for hazineh and
// ou. Those two have to be tested before use, because reading through a null member pointer is
// undefined.
const TKindFlags kFlags[] = {
    {&TAccess::User_CanSeeTakhfifKolli_InFo, &TAccess::User_CanSeeAnbarAgent_InFo, &TAccess::User_CanSeeFactorHazineh_InFo,
     &TAccess::User_CanSeeOU_InFo, &TAccess::User_CanSeeNote_InFo, &TAccess::User_CanSeeSource_InFo,
     &TAccess::User_CanSeeTax_InFo, &TAccess::FGM_FO_ChangeDate},
    {&TAccess::User_CanSeeTakhfifKolli_InKH, &TAccess::User_CanSeeAnbarAgent_InKH, &TAccess::User_CanSeeFactorHazineh_InKH,
     &TAccess::User_CanSeeOU_InKH, &TAccess::User_CanSeeNote_InKH, &TAccess::User_CanSeeSource_InKh,
     &TAccess::User_CanSeeTax_InKh, &TAccess::FGM_KH_ChangeDate},
    {&TAccess::User_CanSeeTakhfifKolli_InBFO, &TAccess::User_CanSeeAnbarAgent_InBFO, nullptr, nullptr,
     &TAccess::User_CanSeeNote_InBFO, &TAccess::User_CanSeeSource_InBFo, &TAccess::User_CanSeeTax_InBFo,
     &TAccess::FGM_BFO_ChangeDate},
    {&TAccess::User_CanSeeTakhfifKolli_InBKH, &TAccess::User_CanSeeAnbarAgent_InBKH, nullptr, nullptr,
     &TAccess::User_CanSeeNote_InBKH, &TAccess::User_CanSeeSource_InBKh, &TAccess::User_CanSeeTax_InBKh,
     &TAccess::FGM_BKH_ChangeDate},
};
const TKindFlags& flagsOf(TInvoiceKind k) { return kFlags[int(k)]; }
bool isReturn(Type_EBill k) { return k == Type_EBill::TEB_BFO || k == Type_EBill::TEB_BKH; }

QString grouped(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

// The goods lines of the shown invoice, every invoiced line whether or not its warehouse
// line is there (its description comes from it when it is).
QString linesSql(TInvoiceKind kind, bool awards)
{
    // Only names from the kind's table go into the text; the invoice id is bound as :Id. mid(4)
    // drops the first four characters of t.Lines, because the text writes "dbo." itself. All six
    // values go to one arg() call, so a percent sign inside an inserted piece is not replaced
    // again. Sum_Price cuts the fraction before the rest is added: 2.5 at 333 is 832.5, cut to
    // 832, less a discount of 32, plus 72 tax and 8 duty, gives 880.
    const invoice_kind::TKindTables& t = Tables(kind);
    const bool sale = kind == TInvoiceKind::Sale;
    // A sale and a purchase get the discount as a percent of price times quantity, the returns a
    // plain 0. A discount of 150 on 3 pieces at 1000 is 100 * 150 / 3000 = 5. A zero price or
    // quantity gives 0, which keeps the query from dividing by zero.
    const bool discountPercent = sale || kind == TInvoiceKind::Purchase;
    QString filter;
    // Only a sale is split by K_Kind: the 'F' lines go to the goods grid, the 'G' and 'A' lines to
    // the award grid. For the other kinds the filter stays empty and awards changes nothing.
    if (sale)
        filter = awards ? QStringLiteral(" AND d.K_Kind IN ('G', 'A')") : QStringLiteral(" AND d.K_Kind = 'F'");
    // The columns keep the case of their names (the transfer file writes them so).
    return QStringLiteral(
               "SELECT d.RowID AS \"K_KalaRowId\", d.A_Code AS \"A_Code\", d.K_Code AS \"K_Code\", d.K_Qty1 AS \"K_Qty1\", "
               "d.K_Qty2 AS \"K_Qty2\", d.%1 AS \"Price\", d.Price_Takhfif AS \"Takhfif\", "
               "coalesce(dbo.IsStockControlled(d.A_Code, d.K_Code), false) AS \"CtrMojodi\", trunc(d.K_Qty1 * d.%1) - d.Price_Takhfif + coalesce(d.K_Tax, 0) + coalesce(d.K_Duty, 0) AS \"Sum_Price\", "
               "k.K_Name1 AS \"K_Name1\", u.Name AS \"Name\", a.A_Name AS \"A_Name\", d.K_Profit AS \"K_Profit\", "
               "d.Hazineh AS \"Hazineh\", coalesce(d.K_Tax, 0) AS \"K_Tax\", coalesce(d.K_Duty, 0) AS \"K_Duty\", "
               "s.K_Desc AS \"K_Desc\", d.K_Height AS \"K_Height\", d.K_Width AS \"K_Width\", d.K_Num AS \"K_Num\", "
               "k.K_Thickness AS \"K_Thickness\", %2 AS \"DTakhfif\" "
               "FROM dbo.%3 d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
               "LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code LEFT JOIN dbo.%4 s ON s.RowID = d.RowID "
               "WHERE d.%5 = :Id%6 ORDER BY d.RowID")
        .arg(t.PriceColumn,
             discountPercent ? QStringLiteral("CASE WHEN d.%1 = 0 OR d.K_Qty1 = 0 THEN 0 ELSE round(100 * d.Price_Takhfif / "
                                              "(d.%1 * d.K_Qty1), 2) END")
                                   .arg(t.PriceColumn)
                             : QStringLiteral("0"),
             t.Lines.mid(4), t.StockLines, t.IdColumn, filter);
}

TOperation cancellation(TInvoiceKind kind)
{
    // The tag goes into both the procedure name and the argument name: for a sale, FO gives
    // Del_F_FO;1 and NuFO. The caller's record still calls the value Number for every kind.
    const QString tag = invoice_kind::Tag(kind);
    // These two kinds brought goods in, so taking them back can leave stock below zero. Only they
    // pass CHK_Ctrl, and showShortage offers the list of short goods for the same two.
    const bool checked = kind == TInvoiceKind::Purchase || kind == TInvoiceKind::SaleReturn;
    // The answers -3 and -6 to -9 say that the stock of some goods, models, colours, expiry dates
    // or serials would go negative. dxButton2Click treats them apart from the other refusals, so a
    // new shortage code needs a text here and a place there.
    TOperation op{
        .procedure = QStringLiteral("Del_F_%1;1").arg(tag),
        .args = checked ? QList<TArg>{TArg(qPrintable(QStringLiteral("Nu") + tag), "Number"), Const("SaveDelFactor", true),
                                      Const("CHK_Ctrl", true)}
                        : QList<TArg>{TArg(qPrintable(QStringLiteral("Nu") + tag), "Number"), Const("SaveDelFactor", true)},
        .outcomes =
            {{1, kMsgEditBillCancelled},
             {-1, "شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"},
             {-2, "سند حاوي فاکتور صادر شده است. شما قادر به حذف فاکتور نيستيد"},
             {-3, "با حذف اين فاکتور موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"},
             {-5, kMsgEditBillCancelFailed},
             {-6, "با حذف اين فاکتور موجودي بعضي از طرح ها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"},
             {-7, "با حذف اين فاکتور موجودي بعضي از رنگها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"},
             {-8, "با حذف اين فاکتور موجودي بعضي از تاريخ انقضا ها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"},
             {-9, "با حذف اين فاکتور موجودي بعضي از سريالها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"},
             {-11, "فاکتوري را که شما خواهان حذف آن هستيد به صورت خرده فروش صادر شده است\r\nبراي حذف فاکتور خرده فروشي از "
                   "قسمت مشاهده وحدف فاکتور خرده فروشي استفاده نماييد."},
             {-15, "فاکتوري که شما خواهان حذف آن هستيد مربوط به صندوق فروشي است که وجه آن تسويه شده است\r\nامکان حذف وجود "
                   "ندارد"}},
        // Only 1 cancels; any other answer keeps the invoice and says so.
        .failure = kMsgEditBillCancelFailed,
        .error = kMsgDbError,
        .errorDetail = true,
        .activity = {AcKindDelete, invoice_kind::ActivityText(kind), "Number"},
    };
    return op;
}
// InvoiceCancelOperation indexes this by int(TInvoiceKind), so the four must stay in the order of
// that enum. They are shared and constant; a caller that wants other texts changes a copy, as
// dxButton2Click does.
const TOperation kCancel[4] = {cancellation(TInvoiceKind::Sale), cancellation(TInvoiceKind::Purchase),
                               cancellation(TInvoiceKind::SaleReturn), cancellation(TInvoiceKind::PurchaseReturn)};

// One procedure serves the four kinds: Kind carries the tag, such as FO, and Number the invoice
// number, not the row's id.
const TOperation kDateChange{
    .procedure = QStringLiteral("Change_Invoice_Date"),
    .args = {"Kind", "Number", "New_Date"},
    .outcomes = {{1, kMsgEditBillDateChanged},
                 {-1, "شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"},
                 {-12, kMsgEditBillDateShort}},
    .failure = QStringLiteral("خطا در هنگام اصلاح فاکتور"),
    .error = kMsgDbError,
    .errorDetail = true,
};
// Usance goes through OrNull, so an empty due date is stored as NULL, while RefShDate has no such
// wrapping and goes as an empty text. RzToolButton1Click relies on that difference.
const TOperation kReference{
    .procedure = QStringLiteral("Set_Invoice_Reference"),
    .args = {"Kind", "Number", "RefNu", "RefShDate", "RefNote", OrNull("Usance")},
    .outcomes = {{-1, "شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"}},
    .failure = QStringLiteral("خطا در هنگام اصلاح فاکتور"),
    .error = kMsgDbError,
    .errorDetail = true,
};


QString openingName(Type_EBill kind, bool hideDiscounts)
{
    // The names made here must be among those RegisterEditBillScreens lists. A sale or a purchase
    // has one name whatever hideDiscounts says. A return has two: OpenInvoice_BFO opens without
    // the discounts, OpenInvoice_BFO_Full with them.
    return QStringLiteral("OpenInvoice_%1%2")
        .arg(invoice_kind::Tag(invoice_kind::FromTypeEBill(kind)),
             isReturn(kind) && !hideDiscounts ? QStringLiteral("_Full") : QString());
}

bool viewRight(Type_EBill kind)
{
    // Asked by the opening itself, and by OpenInvoiceDocument before it closes a window that is to
    // be replaced.
    return invoice_kind::Rights(invoice_kind::FromTypeEBill(kind)).Has(FA_View);
}

QWidget* group(QWidget* owner, const char* name)
{
    // A bare container with a name. Hiding it takes the captions and boxes inside away together,
    // which is how SetFactorAccess removes a whole group.
    auto* g = new QWidget(owner);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

QLabel* valueLabel(QWidget* owner, const char* name)
{
    auto* l = ui::Named(new QLabel(owner), name);
    // AlignAbsolute holds the text at the right edge. Without it Qt mirrors AlignRight to the left
    // in a right-to-left layout.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The opening contract

TActionDef InvoiceDocumentAction(Type_EBill kind, qint32 number, TInvoiceOpenRule rule, bool hideDiscounts)
{
    // Only describes the opening; the opener runs it. The name picks the options the window is
    // built with, while the invoice number is no part of the name and is applied by finish.
    TActionDef def;
    def.name = openingName(kind, hideDiscounts);
    def.formClass = QStringLiteral("TFEditBill");
    // The functions stored in def run after this one has returned, so they capture kind and number
    // by value; a reference would be left dangling.
    def.right = [kind] { return viewRight(kind); };
    def.refusal = TRefusal::Screen;
    def.check = [] { return CheckFactorAccounts(); };
    def.find = rule == TInvoiceOpenRule::Replace ? TFindKind::Replace : TFindKind::Find;
    def.oneAtATime = kMsgTwoInvoicesEdited;
    // The cast gives null for a window that is no TInvoiceView, and the number is then not
    // applied.
    def.finish = [number](QWidget* w) {
        if (auto* v = dynamic_cast<TInvoiceView*>(w))
            v->ViewInvoiceNumber(number, Qt::NoModifier);
    };
    return def;
}

// Opens the invoice in the document window. Under Replace an open window is closed first and a new
// one built, since the kind is given to the constructor; under Find the action's own find rule
// deals with the open window.
void OpenInvoiceDocument(TScreenOpener& d, Type_EBill kind, qint32 number, TInvoiceOpenRule rule, bool hideDiscounts)
{
    if (rule == TInvoiceOpenRule::Replace) {
        // The open form goes through its own close, so that a temporary copy goes with it;
        // a form that stays open (its user kept his changes) is not replaced.
        if (auto* open = qobject_cast<TQxForm*>(d.FindScreen(QStringLiteral("FEditBill")))) {
            // Asked before the open window is closed. Otherwise a user without the right would
            // lose the invoice he has open and get nothing but a refusal.
            if (!viewRight(kind)) {
                ShowRefusal(TRefusal::Screen);
                return;
            }
            // AskToClose is the point where the user can still keep his changes; CloseScreen
            // follows only on his consent.
            if (!open->AskToClose())
                return;
            open->CloseScreen();
        }
    }
    d.Run(InvoiceDocumentAction(kind, number, rule, hideDiscounts));
}

const TOperation& InvoiceCancelOperation(TInvoiceKind kind) { return kCancel[int(kind)]; }
const TOperation& InvoiceDateOperation() { return kDateChange; }
const TOperation& InvoiceReferenceOperation() { return kReference; }

// ---------------------------------------------------------------------------------------
// The form

TFEditBill::TFEditBill(QWidget* owner, const TEditBillOpen& open)
    : TDocumentWindow(owner, kWho), Ed_Bill_Kind(open.Ed_Bill_Kind), MsHeadFactor(&FDM1->MSConnection1),
      MsKalaFactor(&FDM1->MSConnection1), MSAward(&FDM1->MSConnection1), Ms_PorsanteFactor(&FDM1->MSConnection1),
      Ms_OuFactor(&FDM1->MSConnection1), MsHeadTmp(&FDM1->MSConnection1), MSVisitor(&FDM1->MSConnection1),
      MsCentres(&FDM1->MSConnection1)
{
    // The data sets are tied to the shared connection in the initializer list, but they are opened
    // only when an invoice is loaded. The body builds the widgets from top to bottom, connects
    // them, and at the end puts the window into the state with no invoice shown. Those last calls
    // reach into widgets of all the parts, so a new part has to be built before them.
    setObjectName(kWho);
    // The cast goes through int, so it holds only while TDocKind and TInvoiceKind number the four
    // kinds alike.
    SetDocumentKind(TDocKind(int(Kind())));
    setWindowTitle(QString::fromUtf8(texts(Ed_Bill_Kind).caption));
    setMinimumWidth(800);   // its height follows the work area (the details scroll)
    const TInvoiceKind kind = Kind();
    const bool sale = kind == TInvoiceKind::Sale;

    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    // The header: number, date, voucher, warehouse document, print count, tax status.
    auto* head = new QGridLayout;
    root->addLayout(head);
    // The pattern lets the minus sign in beside the digits because a purchase can be asked for as
    // -1. What else a minus makes possible, such as "1-2", is refused in Edit1KeyDown.
    Edit1 = ui::Named(new ui::LatinEdit(this, 9, QStringLiteral("0-9\\-")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Label9 = valueLabel(this, "Label9");
    Label23 = valueLabel(this, "Label23");
    Label23->setToolTip(QStringLiteral("دوبار کليک: مشاهده سند"));
    Label25 = valueLabel(this, "Label25");
    LPrintCount = ui::Named(new QLabel(this), "LPrintCount");
    LTaxNumber = valueLabel(this, "LTaxNumber");
    LTaxKind = valueLabel(this, "LTaxKind");
    LTaxNumber->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);   // a Latin code
    LExitNumber = valueLabel(this, "LExitNumber");
    LExitCaption = label(QStringLiteral("شماره خروج :"));
    Label4 = valueLabel(this, "Label4");
    head->addWidget(label(QStringLiteral("شماره فاکتور :")), 0, 0);
    head->addWidget(Edit1, 0, 1);
    ChangeDate_Btn = ui::Named(new QPushButton(QStringLiteral("…"), this), "ChangeDate_Btn");
    ChangeDate_Btn->setToolTip(QStringLiteral("تعيير تاريخ فاکتور"));
    ChangeDate_Btn->setMaximumWidth(30);
    auto* dateBox = new QHBoxLayout;
    dateBox->addWidget(Label9, 1);
    dateBox->addWidget(ChangeDate_Btn);
    head->addWidget(label(QStringLiteral("تاريخ :")), 0, 2);
    head->addLayout(dateBox, 0, 3);
    head->addWidget(label(QStringLiteral("شماره سند :")), 0, 4);
    head->addWidget(Label23, 0, 5);
    // A sale and a purchase return send goods out, so their warehouse document is a delivery note.
    // The other two kinds bring goods in and show a receipt number.
    head->addWidget(label(Ed_Bill_Kind == Type_EBill::TEB_FO || Ed_Bill_Kind == Type_EBill::TEB_BKH
                              ? QStringLiteral("شماره حواله :")
                              : QStringLiteral("شماره رسيد :")),
                    0, 6);
    head->addWidget(Label25, 0, 7);
    head->addWidget(LPrintCount, 0, 8);
    // The tax-system status: a sale's and a sales return's.
    Tb_Tax = group(this, "Tb_Tax");
    auto* taxBox = new QHBoxLayout(Tb_Tax);
    taxBox->setContentsMargins(0, 0, 0, 0);
    taxBox->addWidget(new QLabel(QStringLiteral("شماره مالياتي :"), Tb_Tax));
    taxBox->addWidget(LTaxNumber, 3);
    taxBox->addWidget(new QLabel(QStringLiteral("نوع :"), Tb_Tax));
    taxBox->addWidget(LTaxKind, 1);
    head->addWidget(Tb_Tax, 1, 0, 1, 6);
    head->addWidget(LExitCaption, 1, 6);
    head->addWidget(LExitNumber, 1, 7);
    head->addWidget(label(QStringLiteral("سري فاکتور:")), 1, 8);
    head->addWidget(Label4, 1, 9);
    // The exit number is looked up for a sale only, in ShowInvoiceHeader, so the other kinds do
    // not show its caption and box.
    LExitCaption->setVisible(sale);
    LExitNumber->setVisible(sale);

    // The party.
    auto* party = new QGridLayout;
    root->addLayout(party);
    Label13 = ui::Named(new QLabel(QString::fromUtf8(texts(Ed_Bill_Kind).party), this), "Label13");
    Label11 = valueLabel(this, "Label11");
    Label12 = valueLabel(this, "Label12");
    Label27 = valueLabel(this, "Label27");
    Label19 = valueLabel(this, "Label19");
    Label14 = valueLabel(this, "Label14");
    LCredit = valueLabel(this, "LCredit");
    party->addWidget(Label13, 0, 0);
    party->addWidget(label(QStringLiteral("کد :")), 0, 1);
    party->addWidget(Label11, 0, 2);
    party->addWidget(label(QStringLiteral("نام :")), 0, 3);
    party->addWidget(Label12, 0, 4, 1, 3);
    party->addWidget(label(QStringLiteral("حساب :")), 0, 7);
    party->addWidget(Label27, 0, 8);
    party->addWidget(label(QStringLiteral("تلفن :")), 1, 1);
    party->addWidget(Label19, 1, 2);
    party->addWidget(label(QStringLiteral("آدرس :")), 1, 3);
    party->addWidget(Label14, 1, 4, 1, 3);
    party->addWidget(label(QStringLiteral("اعتبار :")), 1, 7);
    party->addWidget(LCredit, 1, 8);
    party->setColumnStretch(4, 1);

    cxHeader2 = NewBrowseStrip(this);

    // Goods and details.
    Pages = ui::Named(new QTabWidget(this), "Pages");
    root->addWidget(Pages, 1);
    auto* goods = new QWidget(Pages);
    auto* goodsBox = new QVBoxLayout(goods);
    GvKala = ui::Named(new grid::GridView(goods), "GvKala");
    // Bound while still closed; ShowInvoiceLines sets the SQL and opens it. The field names below
    // are the quoted column names in linesSql, so a name changed there has to be changed here too,
    // and in the award grid.
    GvKala->SetDataSet(&MsKalaFactor);
    GvKala->SetColumns({
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = 100},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 150},
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("انبار"), .width = 90},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 50},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 55},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در کارتن"), .width = 80, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("K_Num"), .caption = QStringLiteral("تعداد"), .width = 60},
        {.field = QStringLiteral("K_Height"), .caption = QStringLiteral("عرض"), .width = 60},
        {.field = QStringLiteral("K_Width"), .caption = QStringLiteral("طول"), .width = 60},
        {.field = QStringLiteral("K_Thickness"), .caption = QStringLiteral("ضخامت"), .width = 60},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("في"), .width = 85},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 70},
        {.field = QStringLiteral("DTakhfif"), .caption = QStringLiteral("درصد"), .width = 45},
        {.field = QStringLiteral("K_Tax"), .caption = QStringLiteral("ماليات"), .width = 70},
        {.field = QStringLiteral("K_Duty"), .caption = QStringLiteral("عوارض"), .width = 70},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("مبلغ کل"), .width = 95},
        {.field = QStringLiteral("K_Desc"), .caption = QStringLiteral("شرح"), .width = 60},
    });
    ShowDimensionColumns(GvKala);
    GvKala->SetEditable(false);
    GvKala->horizontalHeader()->setStretchLastSection(true);
    GvKala->SetLayoutName(kWho, QStringLiteral("cxGrid1"));
    GvKala->RestoreLayout();
    // The export's file name: the same words for every kind, and the temporary copy's id.
    GvKala->SetExportName([this] { return QStringLiteral(" فاکتور فروش ") + Label4->text(); });
    goodsBox->addWidget(GvKala, 1);
    GvAward = ui::Named(new grid::GridView(goods), "GvAward");
    GvAward->SetDataSet(&MSAward);
    GvAward->SetColumns({
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالاي جايزه"), .width = grid::TextColumnWidth()},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("کالاهاي جايزه"), .width = 200},
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("انبار"), .width = 100},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 70},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("في"), .width = 90},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("مبلغ کل"), .width = 100},
    });
    GvAward->SetEditable(false);
    GvAward->setMaximumHeight(100);
    // Keeps room for the header and two rows. With a header of 26 pixels and rows of 24 that is 26
    // + 2 * 24 = 74, which leaves the rest of the page to the goods.
    GvAward->setMinimumHeight(GvAward->horizontalHeader()->sizeHint().height() + 2 * GvAward->verticalHeader()->defaultSectionSize());
    GvAward->SetLayoutName(kWho, QStringLiteral("GvAward"));
    GvAward->RestoreLayout();
    // The award lines with their change and delete buttons (shown while correcting); the
    // page shown when the sale has award lines.
    const TAwardPage award = NewAwardPage(goods, GvAward, [this](TAwardLineCommand c) { AwardLineCommand(c); }, true);
    AwardPanel = award.page;
    B_AwardEdit = award.edit;
    B_AwardDelete = award.remove;
    // Stays hidden until showAwardLines finds award lines in a loaded sale.
    AwardPanel->setVisible(false);
    goodsBox->addWidget(AwardPanel);
    // The grids' menu: their column layout kept.
    for (grid::GridView* g : {GvKala, GvAward})
        SetGoodsLayoutMenu(this, g);
    Pages->addTab(goods, QStringLiteral("کالاها  Ctrl+1"));

    auto* details = new QWidget(Pages);
    auto* side = new QGridLayout(details);
    // The boxes start read-only. The "…" buttons open the ones that can be changed in place, and
    // setViewing closes those again with every load.
    auto readOnlyBox = [details](const char* name) {
        auto* e = ui::Named(new QLineEdit(details), name);
        e->setReadOnly(true);
        return e;
    };
    cxTextEdit1 = readOnlyBox("cxTextEdit1");
    CX_Ranande = readOnlyBox("CX_Ranande");
    CX_Anbar = readOnlyBox("CX_Anbar");
    cx_RefNu = readOnlyBox("cx_RefNu");
    cx_RefDate = readOnlyBox("cx_RefDate");
    cx_RefNote = readOnlyBox("cx_RefNote");
    Cx_taxRef = readOnlyBox("Cx_taxRef");
    cx_MTasvie = readOnlyBox("cx_MTasvie");
    LookupMH = ui::Named(new ui::LookupBox(details), "LookupMH");
    // MsCentres is still closed here. ShowInvoiceHeader opens it with the first invoice and then
    // reloads this list.
    LookupMH->SetListSource(&MsCentres, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                            {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزینه")},
                             {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز هزینه")}});
    LookupMH->setEnabled(false);
    // Keeps the parts of a date in order inside the right-to-left form, so that 1402/05/07 reads
    // from the year on.
    for (QLineEdit* e : {cx_RefDate, cx_MTasvie})
        e->setLayoutDirection(Qt::LeftToRight);
    cxDesc = ui::Named(new QPlainTextEdit(details), "cxDesc");
    cxDesc->setReadOnly(true);
    cxDesc->setMaximumHeight(60);
    LDriver = valueLabel(details, "LDriver");
    auto toggle = [details](const char* name, const QString& tip) {
        auto* b = ui::Named(new QToolButton(details), name);
        b->setText(QStringLiteral("…"));
        b->setToolTip(tip);
        return b;
    };
    SpeedButton4 = toggle("SpeedButton4", QStringLiteral("اصلاح شرح فاکتور"));
    SpeedButton5 = toggle("SpeedButton5", QStringLiteral("اصلاح توضيحات فاکتور"));
    RzToolButton1 = toggle("RzToolButton1", QStringLiteral("اصلاح اطلاعات مرجع و تاريخ تسويه"));
    // Each group is a grid of its own, so that hiding it leaves no gap in its neighbours.
    auto boxOf = [](QWidget* g) {
        auto* l = new QGridLayout(g);
        l->setContentsMargins(0, 0, 0, 0);
        // Columns 1 and 3 hold the boxes and share the spare width; the captions and the button
        // keep the width they need.
        l->setColumnStretch(1, 1);
        l->setColumnStretch(3, 1);
        return l;
    };
    // The captions share one width, so that the boxes of the groups line up.
    auto caption = [](QWidget* g, const QString& text) {
        auto* l = new QLabel(text, g);
        l->setMinimumWidth(110);
        return l;
    };
    side->addWidget(caption(details, QStringLiteral("شرح فاکتور :")), 0, 0);
    side->addWidget(cxTextEdit1, 0, 1, 1, 3);
    side->addWidget(SpeedButton4, 0, 4);
    Tb_Desc = group(details, "Tb_Desc");
    QGridLayout* descBox = boxOf(Tb_Desc);
    descBox->addWidget(caption(Tb_Desc, QStringLiteral("توضيحات :")), 0, 0);
    descBox->addWidget(cxDesc, 0, 1, 1, 3);
    descBox->addWidget(SpeedButton5, 0, 4);
    side->addWidget(Tb_Desc, 1, 0, 1, 5);
    TB_Anbardar = group(details, "TB_Anbardar");
    QGridLayout* keepers = boxOf(TB_Anbardar);
    keepers->addWidget(caption(TB_Anbardar, QStringLiteral("نام تحويل دهنده:")), 0, 0);
    keepers->addWidget(CX_Ranande, 0, 1);
    keepers->addWidget(caption(TB_Anbardar, QStringLiteral("نام تحويل گيـرنده: ")), 0, 2);
    keepers->addWidget(CX_Anbar, 0, 3);
    side->addWidget(TB_Anbardar, 2, 0, 1, 4);
    Tb_Refrence = group(details, "Tb_Refrence");
    QGridLayout* ref = boxOf(Tb_Refrence);
    ref->addWidget(caption(Tb_Refrence, QStringLiteral("شماره مرجع :")), 0, 0);
    ref->addWidget(cx_RefNu, 0, 1);
    ref->addWidget(caption(Tb_Refrence, QStringLiteral("تاريخ مرجع :")), 0, 2);
    ref->addWidget(cx_RefDate, 0, 3);
    ref->addWidget(RzToolButton1, 0, 4);
    ref->addWidget(caption(Tb_Refrence, QStringLiteral("شرح مرجع :")), 1, 0);
    ref->addWidget(cx_RefNote, 1, 1);
    ref->addWidget(caption(Tb_Refrence, QStringLiteral("مرجع مالياتي :")), 1, 2);
    ref->addWidget(Cx_taxRef, 1, 3);
    Tb_DueDate = group(Tb_Refrence, "Tb_DueDate");
    auto* dueBox = new QHBoxLayout(Tb_DueDate);
    dueBox->setContentsMargins(0, 0, 0, 0);
    dueBox->addWidget(caption(Tb_DueDate, QStringLiteral("تاريخ تسويه:")));
    dueBox->addWidget(cx_MTasvie, 1);
    ref->addWidget(Tb_DueDate, 2, 0, 1, 2);
    side->addWidget(Tb_Refrence, 3, 0, 1, 5);
    side->addWidget(caption(details, QStringLiteral("مرکز هزينه :")), 5, 0);
    side->addWidget(LookupMH, 5, 1);
    Tb_Driver = group(details, "Tb_Driver");
    auto* driverBox = new QHBoxLayout(Tb_Driver);
    driverBox->setContentsMargins(0, 0, 0, 0);
    driverBox->addWidget(caption(Tb_Driver, QStringLiteral("راننده :")));
    driverBox->addWidget(LDriver, 1);
    side->addWidget(Tb_Driver, 5, 2, 1, 2);
    GvPorsant = ui::Named(new grid::GridView(details), "GvPorsant");
    GvPorsant->SetDataSet(&Ms_PorsanteFactor);
    GvPorsant->SetColumns({
        {.field = QStringLiteral("K_VCode"), .caption = QStringLiteral("کد بازارياب"), .width = 80},
        {.field = QStringLiteral("V_Name"), .caption = QStringLiteral("نام بازارياب"), .width = 160},
        {.field = QStringLiteral("K_Price"), .caption = QStringLiteral("مبلغ پورسانت"), .width = 100},
    });
    GvPorsant->SetEditable(false);
    GvOU = ui::Named(new grid::GridView(details), "GvOU");
    GvOU->SetDataSet(&Ms_OuFactor);
    GvOU->SetColumns({
        {.field = QStringLiteral("OU_Kind"), .caption = QStringLiteral("نوع"), .width = 60},
        {.field = QStringLiteral("OU_Desc"), .caption = QStringLiteral("شرح"), .width = 180},
        {.field = QStringLiteral("OU_Price"), .caption = QStringLiteral("مبلغ"), .width = 100},
    });
    GvOU->SetEditable(false);
    TB_Personnel = group(details, "TB_Personnel");
    auto* marketers = new QVBoxLayout(TB_Personnel);
    marketers->setContentsMargins(0, 0, 0, 0);
    marketers->addWidget(caption(TB_Personnel, QStringLiteral("پورسانت بازارياب :")));
    marketers->addWidget(GvPorsant, 1);
    side->addWidget(TB_Personnel, 7, 0, 1, 2);
    TB_Kasry_Ezafi = group(details, "TB_Kasry_Ezafi");
    auto* ou = new QVBoxLayout(TB_Kasry_Ezafi);
    ou->setContentsMargins(0, 0, 0, 0);
    ou->addWidget(caption(TB_Kasry_Ezafi, QStringLiteral("اضافات و کسورات :")));
    ou->addWidget(GvOU, 1);
    side->addWidget(TB_Kasry_Ezafi, 7, 2, 1, 3);
    // The row of the two grids takes the spare height, and the single-line rows above keep theirs.
    side->setRowStretch(7, 1);
    // The details scroll when the window is short, so that the form fits the standard size.
    auto* detailsScroll = new QScrollArea(Pages);
    // Lets the details widget grow with the window and scroll only below its minimum size. Without
    // it the widget would keep its own size and leave the rest of the page empty.
    detailsScroll->setWidgetResizable(true);
    detailsScroll->setFrameShape(QFrame::NoFrame);
    detailsScroll->setWidget(details);
    Pages->addTab(detailsScroll, QStringLiteral("جزئيات  Ctrl+2"));

    // The totals.
    auto* sums = new QGridLayout;
    root->addLayout(sums);
    cxSumPrice = valueLabel(this, "cxSumPrice");
    cxSumTakhfif = valueLabel(this, "cxSumTakhfif");
    CxTAkhfif = ui::Named(new ui::CurrencyEdit(this), "CxTAkhfif");
    CxTAkhfif->setReadOnly(true);
    B_E_AZAFE = valueLabel(this, "B_E_AZAFE");
    B_E_KASR = valueLabel(this, "B_E_KASR");
    Cx_Tax = valueLabel(this, "Cx_Tax");
    cxPayable = valueLabel(this, "cxPayable");
    sums->addWidget(label(QStringLiteral("جمع کل :")), 0, 0);
    sums->addWidget(cxSumPrice, 0, 1);
    sums->addWidget(label(QStringLiteral("جمع تخفيف :")), 0, 2);
    sums->addWidget(cxSumTakhfif, 0, 3);
    // The overall discount and the tax: groups of their own, each in its two cells.
    auto pair = [this](const char* name, const QString& text, QWidget* value) {
        QWidget* g = group(this, name);
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(text, g));
        l->addWidget(value, 1);
        return g;
    };
    TB_Takhfif = pair("TB_Takhfif", QStringLiteral("تخفيف کلي :"), CxTAkhfif);
    sums->addWidget(TB_Takhfif, 0, 4, 1, 2);
    Tb_Maliat = pair("Tb_Maliat", QStringLiteral("ماليات و عوارض :"), Cx_Tax);
    sums->addWidget(Tb_Maliat, 0, 6, 1, 2);
    sums->addWidget(label(QStringLiteral("اضافات :")), 1, 0);
    sums->addWidget(B_E_AZAFE, 1, 1);
    sums->addWidget(label(QStringLiteral("کسورات :")), 1, 2);
    sums->addWidget(B_E_KASR, 1, 3);
    sums->addWidget(label(QStringLiteral("قابل پرداخت :")), 1, 6);
    sums->addWidget(cxPayable, 1, 7);
    // The invoice expenses (a sale's and a purchase's).
    GroupExpenses = new QWidget(details);
    GroupExpenses->setObjectName(QStringLiteral("GroupExpenses"));
    auto* exp = new QHBoxLayout(GroupExpenses);
    exp->setContentsMargins(0, 0, 0, 0);
    cxHazinehHaml = ui::Named(new ui::CurrencyEdit(GroupExpenses), "cxHazinehHaml");
    cxHazinehHaml->setReadOnly(true);
    LExpenseAccount = valueLabel(GroupExpenses, "LExpenseAccount");
    AccName = ui::Named(new QToolButton(GroupExpenses), "AccName");
    AccName->setText(QStringLiteral("…"));
    AccName->setToolTip(QStringLiteral("F2"));
    AccName->setEnabled(false);
    RG_HazHaml = ui::Named(new ui::RadioGroup(QStringLiteral(" سر شکن شدن هزينه بر حسب"),
                                              {QStringLiteral("مقدار کالا"), QStringLiteral("قيمت کالا")}, GroupExpenses),
                           "RG_HazHaml");
    RG_HazHaml->setEnabled(false);
    exp->addWidget(new QLabel(QStringLiteral("جمع هزينه ها:"), GroupExpenses));
    exp->addWidget(cxHazinehHaml);
    exp->addWidget(LExpenseAccount, 1);
    exp->addWidget(AccName);
    exp->addWidget(RG_HazHaml);
    // For a kind whose hazineh flag is null, what is set here stands, because SetFactorAccess then
    // leaves the group alone. For the others the user's flag is applied later on top of it.
    GroupExpenses->setVisible(!Tables(kind).ExpenseAmountColumn.isEmpty());
    side->addWidget(GroupExpenses, 9, 0, 1, 5);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    dxButton4 = ui::Named(new QToolButton(this), "dxButton4");
    dxButton4->setText(QStringLiteral("چاپ  Ctrl+P"));
    dxButton4->setPopupMode(QToolButton::MenuButtonPopup);
    dxButton4->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* printMenu = new QMenu(dxButton4);
    // The object name is a key, not a decoration: UpdatePrintList finds the action by it to switch
    // it on or off. A name changed here and not there leaves the item enabled at all times.
    auto addItem = [&](const QString& text, const char* name, void (TFEditBill::*slot)()) {
        QAction* a = printMenu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addItem(QStringLiteral("چاپ سند حسابداري فاکتور"), "PrintSanad", &TFEditBill::PrintVoucher);
    addItem(invoice_kind::GoodsGoOut(kind) ? QStringLiteral("چاپ حواله انبار فاکتور") : QStringLiteral("چاپ رسيد انبار فاکتور"), "PrintGhabz",
            &TFEditBill::PrintStockDocument);
    addItem(QStringLiteral("Ctrl+9  ارسال فکس"), "N_Fax", &TFEditBill::FaxInvoice);
    addItem(QStringLiteral("Ctrl+4 انتقال داده هاي فاکتور به فايل Xml"), "Xml2", &TFEditBill::WriteTransferFile);
    addItem(QStringLiteral("Ctrl+5 انتقال داده هاي فاکتور به فايل Excel"), "ExportExl", &TFEditBill::ExportGoodsGrid);
    // The other kinds have no such action, so code that looks for N_Barcode must expect to find
    // none.
    if (kind == TInvoiceKind::Purchase)
        addItem(QStringLiteral("Ctrl+3  چاپ بارکد کالاهاي فاکتور خريد"), "N_Barcode", &TFEditBill::PrintBarcodes);
    dxButton4->setMenu(printMenu);
    // The items are brought up to date as the menu opens, so loading or clearing an invoice need
    // not touch them.
    connect(printMenu, &QMenu::aboutToShow, this, &TFEditBill::UpdatePrintList);
    dxButton2 = ui::Named(new QPushButton(QStringLiteral("ابطال    Del"), this), "dxButton2");
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    dxButton3 = ui::Named(new QPushButton(QStringLiteral("اصلاح   Insert"), this), "dxButton3");
    dxButton5 = ui::Named(new QPushButton(QStringLiteral("ذخيره  Ctrl+S"), this), "dxButton5");
    // There is nothing to save while an invoice is only viewed. dxButton4Click reads this state as
    // "the correction has changes".
    dxButton5->setEnabled(false);
    buttons->addWidget(dxButton5);
    buttons->addWidget(dxButton4);
    buttons->addWidget(dxButton3);
    buttons->addWidget(dxButton2);
    buttons->addStretch(1);
    buttons->addWidget(cxHeader2);
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);

    // textEdited is sent for typing only, not for setText. Code that puts a number into the box,
    // such as ViewInvoiceNumber and the browse strip, therefore calls Edit1Change itself.
    connect(Edit1, &QLineEdit::textEdited, this, &TFEditBill::Edit1Change);
    connect(cxHeader2, &TGhabzStrip::SectionClick, this, &TFEditBill::cxHeader2SectionClick);
    connect(dxButton4, &QToolButton::clicked, this, &TFEditBill::dxButton4Click);
    connect(dxButton2, &QPushButton::clicked, this, &TFEditBill::dxButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, &TFEditBill::dxButton1Click);
    connect(dxButton3, &QPushButton::clicked, this, &TFEditBill::dxButton3Click);
    connect(dxButton5, &QPushButton::clicked, this, &TFEditBill::dxButton5Click);
    // Both get layouts made above and add to them. They also run before setKeys, which ties Enter
    // to RzSpinEdit1, a widget that none of the lines above create.
    buildCorrection(goods, side);
    buildDocumentCommands(buttons);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFEditBill::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFEditBill::SpeedButton5Click);
    connect(RzToolButton1, &QToolButton::clicked, this, &TFEditBill::RzToolButton1Click);
    connect(ChangeDate_Btn, &QPushButton::clicked, this, &TFEditBill::ChangeDate_BtnClick);
    // Brings the events of these boxes to eventFilter, which checks the two dates when the user
    // leaves them.
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_MTasvie})
        e->installEventFilter(this);
    setKeys();
    // The correction's copy goes with the window.
    SetCorrection({.copy = &TmpNumber});

    // Has to come before SetFactorAccess, which reads hideDiscounts_. In the other order the
    // user's flag alone would decide and the invoice expenses could be shown again.
    if (open.UnVisibleTakhfif)
        UnVisibleTakhfif();
    Edit1Change();
    SetFactorAccess();
}

// Covers a window that goes away with a correction's copy still held; with no copy the call does
// nothing.
TFEditBill::~TFEditBill() { deleteTemporaryCopy(); }

void TFEditBill::deleteTemporaryCopy()
{
    // Zero means that there is no copy, so this can be called again at no cost.
    if (TmpNumber == 0)
        return;
    DeleteTemporaryDocument(TmpNumber, kWho, QString());
    // Zeroed after the deletion so that the destructor does not ask for the same copy a second
    // time. Label4 shows the copy's id and is emptied with it.
    TmpNumber = 0;
    Label4->clear();
}

void TFEditBill::FormShow()
{
    Pages->setCurrentIndex(0);
    Edit1->setFocus();
}

void TFEditBill::ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers shift)
{
    // Goes the way of a typed number: set the text, drop the live state of the old invoice, then
    // press Enter. The middle step is needed because setText sends no textEdited.
    Edit1->setText(QString::number(number));
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return, shift);
}

void TFEditBill::UnVisibleTakhfif()
{
    // Remembered for SetFactorAccess. The columns are only taken out of view; linesSql still reads
    // both values.
    hideDiscounts_ = true;
    GroupExpenses->setVisible(false);
    GvKala->SetColumnVisible(QStringLiteral("Takhfif"), false);
    GvKala->SetColumnVisible(QStringLiteral("DTakhfif"), false);
}

// The side groups by the user's flags of the kind and by the kind; the cancel command
// needs the delete right (the print and browse commands the view right the opening asked).
void TFEditBill::SetFactorAccess()
{
    // Two things decide here: the kind says which groups make sense at all, the user's flags which
    // of those he may see. It sets visibility only; whether a command is enabled is up to
    // setViewing.
    const TInvoiceKind kind = Kind();
    const TKindFlags& f = flagsOf(kind);
    const bool sale = kind == TInvoiceKind::Sale;
    // A sale and its return share the tax-system status and the marketers' commission. The due
    // date and the driver belong to a sale alone.
    const bool sold = sale || kind == TInvoiceKind::SaleReturn;
    Tb_Tax->setVisible(sold);
    TB_Personnel->setVisible(sold);
    Tb_DueDate->setVisible(sale);
    Tb_Driver->setVisible(sale);
    TB_Takhfif->setVisible(UserAccess.*(f.takhfif));
    TB_Anbardar->setVisible(UserAccess.*(f.anbardar));
    // The pointer is tested first, because the return rows of kFlags have none for this group or
    // the next; those groups then keep the visibility they were built with.
    if (f.hazineh)
        GroupExpenses->setVisible(UserAccess.*(f.hazineh) && !hideDiscounts_);
    if (f.ou)
        TB_Kasry_Ezafi->setVisible(UserAccess.*(f.ou));
    Tb_Desc->setVisible(UserAccess.*(f.desc));
    Tb_Refrence->setVisible(UserAccess.*(f.source));
    Tb_Maliat->setVisible(UserAccess.*(f.tax));
    // Hidden, not just disabled. dxButton2Click tests the visibility as well, so the Del key
    // offers no more than the button does.
    dxButton2->setVisible(invoice_kind::Rights(kind).Has(FA_Del));
}

// Decides in one place which commands are live. It is called with true at the end of a load and
// with false when the number is edited or the view cleared, so the commands do not act on an
// invoice that no longer matches the number in the box.
void TFEditBill::setViewing(bool shown)
{
    dxButton4->setEnabled(shown);
    // A purchase can be loaded as -1, and that one is for viewing only: it can be printed, but
    // changeable stays false. In a year that takes no changes this holds for every invoice.
    const bool changeable = shown && FID != -1 && YearTakesChanges();
    dxButton2->setEnabled(changeable);
    dxButton3->setEnabled(changeable && invoice_kind::Rights(Kind()).Has(FA_Edit));
    ChangeDate_Btn->setVisible(shown);
    ChangeDate_Btn->setEnabled(changeable);
    for (QToolButton* b : {SpeedButton4, SpeedButton5, RzToolButton1}) {
        // The handlers of these buttons take a read-only box to mean "not editing yet", so the
        // caption and the read-only state have to go back together. An edit that was open but not
        // saved ends here without being written.
        b->setEnabled(changeable);
        b->setText(QStringLiteral("…"));
    }
    cxTextEdit1->setReadOnly(true);
    cxDesc->setReadOnly(true);
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNote, cx_MTasvie})
        e->setReadOnly(true);
}

void TFEditBill::Edit1Change()
{
    // A typed change makes the shown invoice stale. Its values stay in view, but the commands are
    // off until Enter loads the new number.
    setViewing(false);
}

void TFEditBill::ClearInvoiceView()
{
    // FID at 0 is what the commands take as "no invoice", so it goes first. The ids and numbers
    // below must follow it, since the print commands test NuGhabz and SelectedFactorLinkID on
    // their own.
    FID = 0;
    FactorID = 0;
    Id_Ghabz = 0;
    NuGhabz = 0;
    SelectedFactorLinkID = 0;
    NuVajhFactoe = 0;
    AccCode.clear();
    TarafCode.clear();
    GroupId = RegionId = 0;
    for (QLabel* l : {Label11, Label12, Label14, Label19, Label27, LCredit, Label23, Label25, LPrintCount, LTaxNumber,
                      LTaxKind, LExitNumber, LDriver, LExpenseAccount})
        l->clear();
    cxHazinehHaml->clear();
    CxTAkhfif->setText(QStringLiteral("0"));
    RG_HazHaml->SetItemIndex(-1);
    LookupMH->setCurrentIndex(-1);
    // The same filler that ShowInvoiceHeader writes for an invoice without a valid date.
    Label9->setText(QStringLiteral("1300/00/00"));
    for (QLineEdit* e : {cxTextEdit1, CX_Ranande, CX_Anbar, cx_RefNu, cx_RefDate, cx_RefNote, Cx_taxRef, cx_MTasvie})
        e->clear();
    cxDesc->clear();
    for (QLabel* l : {cxSumPrice, cxSumTakhfif, B_E_AZAFE, B_E_KASR, Cx_Tax, cxPayable})
        l->setText(QStringLiteral("0"));
    MsKalaFactor.Close();
    MSAward.Close();
    // With MSAward just closed, this hides the award panel.
    showAwardLines();
    Ms_PorsanteFactor.Close();
    Ms_OuFactor.Close();
    setViewing(false);
}

void TFEditBill::Edit1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Only Enter counts, and a read-only box or a load still under way stops it. The header row is
    // read first. Only when it is there is FID set and the rest loaded; otherwise the view is
    // cleared and the number is selected, ready to be typed over.
    Q_UNUSED(shift);
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || Edit1->isReadOnly() || busy_)
        return;
    Pages->setCurrentIndex(0);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    // A text that is no whole number ("1-2") is refused as a number below zero is.
    bool ok = false;
    const int number = text.toInt(&ok);
    // A positive number passes for every kind, -1 for a purchase only. So 12 is looked up, 0 and
    // -5 are refused everywhere, and -1 is refused for a sale.
    if (!ok || !(number > 0 || (number == -1 && Kind() == TInvoiceKind::Purchase))) {
        ShowMsg(kMsgEditBillBelowZero);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    NuVajhFactoe = 0;
    const invoice_kind::TKindTables& t = Tables(Kind());
    bool found = false;
    TryDatabase(kWho, QString(), [&] {
        MsHeadFactor.Close();
        // Names of tables and columns cannot be bound as parameters, so they come from the kind's
        // table and never from the box; the number itself is bound.
        MsHeadFactor.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE %2 = :Number").arg(t.Header, t.NumberColumn));
        BindParams(MsHeadFactor, {{"Number", number}});
        MsHeadFactor.Open();
        found = !MsHeadFactor.IsEmpty();
    });
    // found is false both when there is no such invoice and when the query failed. The data set is
    // active only in the first case, so a failed query is not reported as a missing invoice.
    if (!found) {
        if (MsHeadFactor.Active())
            ShowMsg(QString::fromUtf8(texts(Ed_Bill_Kind).word) + kMsgEditBillNotFound);
        ClearInvoiceView();
        Edit1->setFocus();
        Edit1->selectAll();
        MsHeadFactor.Close();
        return;
    }
    // Set before the load, because setViewing at its end reads FID to decide whether the invoice
    // can be changed.
    FID = number;
    // Keeps a second Enter from starting another load inside this one, which would reopen
    // MsHeadFactor while the methods below still read from it.
    busy_ = true;
    TryDatabase(kWho, QString(), [&] { LoadInvoiceView(number); });
    busy_ = false;
    // The header row serves the load only. What the commands need later has been copied into FID,
    // FactorID, NuGhabz, SelectedFactorLinkID, NuVajhFactoe and the labels.
    MsHeadFactor.Close();
}

bool TFEditBill::LoadInvoiceView(int number)
{
    // MsHeadFactor must stand open on the invoice's row for the whole of this method.
    // setViewing(true) comes last, so an error thrown on the way does not reach the line that
    // turns the commands on.
    ShowTaxStatus(number);
    ShowInvoiceParty();
    ShowInvoiceHeader();
    ShowInvoiceLines();
    GvKala->setFocus();
    setViewing(true);
    return true;
}

// The latest tax-system row first.
void TFEditBill::ShowTaxStatus(int number)
{
    // Emptied first, because the ways out below (a kind without tax status, an invoice never sent)
    // leave both labels as they are.
    LTaxNumber->clear();
    LTaxKind->clear();
    if (Ed_Bill_Kind != Type_EBill::TEB_FO && Ed_Bill_Kind != Type_EBill::TEB_BFO)
        return;
    db::Query q(&FDM1->MSConnection1);
    // Every column: the tax number (InvoiceUid) is the tax subsystem's, read when it is there.
    q.SetSQL(QStringLiteral("SELECT t.* FROM dbo.LinkNumberTax t JOIN dbo.LinkNumber l "
                            "ON l.LinkId = t.LinkId WHERE l.%1 = :N ORDER BY t.rID DESC LIMIT 1")
                 .arg(Ed_Bill_Kind == Type_EBill::TEB_FO ? QStringLiteral("NuFO") : QStringLiteral("NuBFO")));
    BindParams(q, {{"N", number}});
    q.Open();
    if (q.IsEmpty())
        return;
    // P, D and E are shown as the original, the cancelling and the correcting kind; another letter
    // leaves the label empty.
    const QString k = q.FieldByName(u"InVoiceKind").AsString();
    LTaxKind->setText(k == u"P" ? QStringLiteral("اصلی") : k == u"D" ? QStringLiteral("ابطالی") : k == u"E" ? QStringLiteral("اصلاحی") : QString());
    if (const db::Field* f = q.FindField(QStringLiteral("InvoiceUid")))
        LTaxNumber->setText(f->AsString());
}

// The party: a party of the account (its name, phone and address only when the user may
// see it; a sale's one-off buyer data first), else personnel, else a shareholder, else the
// account itself with its name and L_Bedeh.
void TFEditBill::ShowInvoiceParty()
{
    // The labels are emptied before anything is looked up, since a party missing from its table
    // fills only some of them.
    GroupId = 0;
    for (QLabel* l : {Label11, Label12, Label14, Label19, Label27, LCredit})
        l->clear();
    TarafCode.clear();
    const TInvoiceKind kind = Kind();
    // The party is known to the invoice by its account code alone; the column that holds it
    // depends on the kind. ResolveCounterParty then says which sort of party stands behind the
    // account, and TarafCode stays empty when there is none.
    AccCode = MsHeadFactor.FieldByName(Tables(kind).PartyColumn).AsString().trimmed();
    Label27->setText(AccCode);
    // A column that is not in the data set gives an empty text here instead of an error.
    auto field = [](db::DataSet& ds, const char* name) {
        const db::Field* f = ds.FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    // The kind's default heading of parties: debtors or creditors.
    const db::Result heading = FDM1->MSConnection1.Execute(
        invoice_kind::PartyOwes(kind) ? QStringLiteral("SELECT Acc_Bedeh FROM dbo.AutoCode")
                                      : QStringLiteral("SELECT Acc_Bestan FROM dbo.AutoCode"));
    // Stays empty when AutoCode has no row.
    PCode_Tarafe_Hesab = heading.rows.isEmpty() ? QString() : heading.rows.first().first().toString();
    const TCounterParty party = ResolveCounterParty(AccCode);
    if (party.kind == CT_Type::Ct_GuyCode) {
        const QString& guy = party.code;
        TarafCode = guy;
        Label11->setText(guy);
        Label14->setText(FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT left(Addr, 70) FROM dbo.Guys WHERE Guy_Code = $1"), {guy})
                             .toString()
                             .trimmed());
        // TGuys is shared with the rest of the program and may have been opened long ago. The
        // refresh lets Locate find a party added since, and shows its present data.
        if (FDM1->TGuys.Active())
            FDM1->TGuys.Refresh();
        if (FDM1->TGuys.Active() && FDM1->TGuys.Locate(u"Guy_Code", guy)) {
            db::DataSet& g = FDM1->TGuys;
            QString name = field(g, "G_Name"), tel = field(g, "Tel"), addr = field(g, "Addr");
            // A sale can carry a buyer's own name, phone and address. Each replaces its field only
            // when it is filled: with just a phone given, the name and address stay those of the
            // party.
            if (kind == TInvoiceKind::Sale) {
                const QString tName = MsHeadFactor.FieldByName(u"Fo_T_Name").AsString().trimmed();
                const QString tTel = MsHeadFactor.FieldByName(u"Fo_T_Tel1").AsString().trimmed();
                const QString tAddr = MsHeadFactor.FieldByName(u"Fo_T_Addr").AsString().trimmed();
                if (!tName.isEmpty())
                    name = tName;
                if (!tTel.isEmpty())
                    tel = tTel;
                if (!tAddr.isEmpty())
                    addr = tAddr;
            }
            Label12->setText(name);
            Label19->setText(tel);
            Label14->setText(addr);
            LCredit->setText(PartyCreditText(field(g, "G_Credit")));
            GroupId = field(g, "G_Group").toInt();
            RegionId = field(g, "G_Region").toInt();
            GuyMobile = field(g, "Mobile");
            GuyPrintTitle = field(g, "Print_Title");
            // Without a print title the shown name is used, which for a sale may be the one-off
            // buyer's.
            if (GuyPrintTitle.isEmpty())
                GuyPrintTitle = name;
        }
        return;
    }
    // Personnel and shareholders go the same way: the code is shown in any case, the name, phone
    // and address only when the shared table is open and holds that code.
    if (party.kind == CT_Type::Ct_PersonnelCode) {
        const QString& person = party.code;
        TarafCode = person;
        Label11->setText(person);
        if (FDM1->TPersonnel.Active() && FDM1->TPersonnel.Locate(u"P_Code", person)) {
            Label12->setText(field(FDM1->TPersonnel, "P_Name"));
            Label19->setText(field(FDM1->TPersonnel, "P_Tel"));
            Label14->setText(field(FDM1->TPersonnel, "P_Add"));
        }
        return;
    }
    if (party.kind == CT_Type::CT_Sahamdar) {
        const QString& holder = party.code;
        TarafCode = holder;
        Label11->setText(holder);
        if (FDM1->TSahamdaran.Active() && FDM1->TSahamdaran.Locate(u"Sh_Code", holder)) {
            Label12->setText(field(FDM1->TSahamdaran, "Sh_Name"));
            Label19->setText(field(FDM1->TSahamdaran, "Sh_Tel"));
            Label14->setText(field(FDM1->TSahamdaran, "Sh_Add"));
        }
        return;
    }
    // No party stands behind the account, so Label11 and TarafCode stay empty and the account
    // speaks for itself. A code missing from Accounting_Code leaves the name and the amount empty
    // as well.
    const db::Result r = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT btrim(Acc_Name), L_Bedeh FROM dbo.Accounting_Code WHERE Acc_Code = $1"), {AccCode});
    if (!r.rows.isEmpty()) {
        Label12->setText(r.rows.first().value(0).toString());
        LCredit->setText(grouped(r.rows.first().value(1).toDouble()));
    }
}

void TFEditBill::ShowInvoiceHeader()
{
    // Fills the totals, texts and numbers from the open header row, then reads what hangs on it
    // from other tables: voucher, commissions, additions and deductions, warehouse document and
    // reference. Most of those queries use the link id taken from IdLinkNumber, not the invoice
    // number.
    const TInvoiceKind kind = Kind();
    const invoice_kind::TKindTables& t = Tables(kind);
    db::DataSet& h = MsHeadFactor;
    const double gross = h.FieldByName(u"Sum_Price").AsFloat();
    const double lineDiscount = h.FieldByName(u"Sum_Takhfif").AsFloat();
    const double overall = h.FieldByName(u"UnTakhfif").AsFloat();
    const double less = h.FieldByName(u"Tot_Ka").AsFloat();
    const double more = h.FieldByName(u"Tot_Af").AsFloat();
    const double tax = h.FieldByName(u"Sum_Tax").AsFloat();
    cxSumPrice->setText(grouped(gross));
    cxSumTakhfif->setText(grouped(overall + lineDiscount));
    CxTAkhfif->SetValue(Currency::FromDouble(overall));
    // Takes both discounts and the deductions off and adds the additions and the tax. Gross
    // 10,000, line discounts 500, overall discount 300, deductions 100, additions 200 and tax 900
    // give 10,200, while the discount box above shows 300 + 500 = 800.
    cxPayable->setText(grouped(gross - lineDiscount - overall - less + more + tax));
    B_E_AZAFE->setText(grouped(more));
    B_E_KASR->setText(grouped(less));
    Cx_Tax->setText(grouped(tax));
    // The tax total of the invoice rules both columns. They are set with every load, so an invoice
    // with tax brings back what one without it has hidden.
    GvKala->SetColumnVisible(QStringLiteral("K_Tax"), tax > 0);
    GvKala->SetColumnVisible(QStringLiteral("K_Duty"), tax > 0);
    cxTextEdit1->setText(h.FieldByName(u"Note").AsString());
    cxDesc->setPlainText(h.FieldByName(t.DescColumn).AsString());
    // The list of centres is read once, with the first invoice, and kept. It has a TryDatabase of
    // its own, apart from the one around the whole load. The key is set after it, because the box
    // can only show a centre that is in its list.
    TryDatabase(kWho, QString(), [this] {
        if (!MsCentres.Active()) {
            MsCentres.SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name FROM dbo.ExpenseCenter ORDER BY ExC_Code"));
            MsCentres.Open();
            LookupMH->Reload();
        }
    });
    LookupMH->SetKeyValue(h.FieldByName(u"ExC_Code").AsString());
    const db::Result voucher = FDM1->MSConnection1.Execute(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = $1"),
                                                           {h.FieldByName(u"S_A_Num").AsInteger()});
    // An invoice without a voucher row leaves the label empty, and PrintVoucher takes the empty
    // label to mean that there is nothing to print.
    Label23->setText(voucher.rows.isEmpty() ? QString() : voucher.rows.first().first().toString());
    SelectedFactorLinkID = h.FieldByName(u"IdLinkNumber").AsFloat();
    // The id is held as a double but bound as a whole number. A double holds whole numbers exactly
    // up to 2^53, so nothing is lost on the way.
    const qint64 link = qint64(SelectedFactorLinkID);
    NuVajhFactoe = h.FieldByName(u"Nu_Money").IsNull() ? 0 : h.FieldByName(u"Nu_Money").AsInteger();
    // isVisible is false for a grid on a page that is not in front, and a load brings the goods
    // page forward. The test of the kind makes sure that a sale and its return get their
    // commissions all the same.
    if (GvPorsant->isVisible() || kind == TInvoiceKind::Sale || kind == TInvoiceKind::SaleReturn) {
        Ms_PorsanteFactor.Close();
        Ms_PorsanteFactor.SetSQL(QStringLiteral("SELECT w.V_Code AS K_VCode, w.K_Price, v.V_Name, w.ShapeOfSabt FROM dbo.D_Wage w "
                                                "LEFT JOIN dbo.Visitor v ON v.V_Code = w.V_Code WHERE w.F_LinkID = :L "
                                                "ORDER BY w.RowID"));
        BindParams(Ms_PorsanteFactor, {{"L", link}});
        Ms_PorsanteFactor.Open();
    }
    // A line without a text of its own takes the description of its definition. OU_Kind is a flag
    // in the table and is turned into the word for addition or deduction right in the query.
    Ms_OuFactor.Close();
    Ms_OuFactor.SetSQL(QStringLiteral("SELECT coalesce(f.OU_Desc, o.OU_Def_Desc) AS OU_Desc, f.OU_Price, "
                                      "CASE WHEN f.OU_Kind THEN 'اضافه' ELSE 'کســر' END AS OU_Kind FROM dbo.D_OU_F f "
                                      "JOIN dbo.OU o ON o.OU_Id = f.OU_Id WHERE f.LinkNumber = :L ORDER BY f.RowID"));
    BindParams(Ms_OuFactor, {{"L", link}});
    Ms_OuFactor.Open();

    // Zero means that no warehouse document was made. The label is then empty, and
    // PrintStockDocument does nothing.
    NuGhabz = h.FieldByName(t.StockNumberColumn).AsInteger();
    Label25->setText(NuGhabz > 0 ? QString::number(NuGhabz) : QString());
    const QDateTime date = h.FieldByName(t.DateColumn).AsDateTime();
    Label9->setText(date.isValid() ? DateToFarsiStr(date.date()) : QStringLiteral("1300/00/00"));
    if (!t.ExpenseAmountColumn.isEmpty()) {
        cxHazinehHaml->SetValue(h.FieldByName(t.ExpenseAmountColumn).AsCurrency());
        const QString acc = h.FieldByName(t.ExpenseAccountColumn).AsString();
        LExpenseAccount->setText(acc.isEmpty() ? QString() : acc + QStringLiteral(" - ") + GetAccName(acc));
        // The order follows the captions given to RG_HazHaml: 0 spreads the expenses by quantity,
        // 1 by price.
        RG_HazHaml->SetItemIndex(h.FieldByName(u"Divided_Kind_Haz_Haml").AsBoolean() ? 1 : 0);
    }
    // Emptied before the test, because an invoice without a warehouse document, or one whose
    // document row is not found, does not fill them.
    CX_Ranande->clear();
    CX_Anbar->clear();
    LDriver->clear();
    Id_Ghabz = h.FieldByName(u"Id_Ghabz").AsInteger();
    if (Id_Ghabz > 0) {
        const db::Result g = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT g.SenderName, g.ReceiverName, g.ShiperId, p.P_Name FROM dbo.H_Ghabz g "
                           "LEFT JOIN dbo.Personnel p ON p.P_Code = g.ShiperId WHERE g.Id_Ghabz = $1"),
            {Id_Ghabz});
        if (!g.rows.isEmpty()) {
            CX_Ranande->setText(g.rows.first().value(0).toString());
            CX_Anbar->setText(g.rows.first().value(1).toString());
            if (kind == TInvoiceKind::Sale) {
                const QString code = g.rows.first().value(2).toString();
                const QString name = g.rows.first().value(3).toString();
                // A code without a name in Personnel is shown alone, otherwise as the code, a dash
                // and the name.
                LDriver->setText(name.isEmpty() ? code : code + QStringLiteral(" - ") + name);
            }
        }
    }
    cx_MTasvie->setText(h.FieldByName(u"Usance").AsString());
    LPrintCount->setText(QStringLiteral("تعداد چاپ : ") + QString::number(h.FieldByName(t.PrintCounterColumn).AsInteger()));
    const db::Result ref = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT RefNu, RefShDate, RefNote, TaxRef FROM dbo.LinkNumber WHERE LinkId = $1"), {link});
    if (!ref.rows.isEmpty()) {
        cx_RefNu->setText(ref.rows.first().value(0).toString());
        cx_RefDate->setText(ref.rows.first().value(1).toString());
        cx_RefNote->setText(ref.rows.first().value(2).toString());
        Cx_taxRef->setText(ref.rows.first().value(3).toString());
    }
    if (kind == TInvoiceKind::Sale) {
        // An invoice can have several exit rows; the one with the lowest AeD_ID gives the number
        // shown.
        const db::Result exit = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT AeD_HID FROM dbo.AnbarExit_D WHERE ID_FO = $1 ORDER BY AeD_ID LIMIT 1"),
            {h.FieldByName(u"Id_FO").AsInteger()});
        LExitNumber->setText(exit.rows.isEmpty() ? QString() : exit.rows.first().first().toString());
    }
}

void TFEditBill::ShowInvoiceLines()
{
    const TInvoiceKind kind = Kind();
    // FactorID is the key of the header row, FID the number the user knows. The lines refer to the
    // key, so the two must not be swapped when a query is changed.
    FactorID = MsHeadFactor.FieldByName(Tables(kind).IdColumn).AsInteger();
    MsKalaFactor.Close();
    MsKalaFactor.SetSQL(linesSql(kind, false));
    BindParams(MsKalaFactor, {{"Id", FactorID}});
    MsKalaFactor.Open();
    // Closed for every kind and opened again for a sale only. showAwardLines reads the closed
    // state as "no award lines", so the other kinds never show the panel.
    MSAward.Close();
    if (kind == TInvoiceKind::Sale) {
        MSAward.SetSQL(linesSql(kind, true));
        BindParams(MSAward, {{"Id", FactorID}});
        MSAward.Open();
    }
    showAwardLines();
}

void TFEditBill::showAwardLines()
{
    // The panel follows the data, its two buttons follow the correction: a viewed sale shows its
    // award lines without a way to change them. Active is tested first, as IsEmpty is of use only
    // on an open data set.
    AwardPanel->setVisible(MSAward.Active() && !MSAward.IsEmpty());
    B_AwardEdit->setVisible(Correcting());
    B_AwardDelete->setVisible(Correcting());
}

// ---------------------------------------------------------------------------------------
// Browsing, leaving

void TFEditBill::cxHeader2SectionClick(int section)
{
    // A read-only number box means that the shown invoice is being held, so the strip must not
    // move to another one.
    if (Edit1->isReadOnly())
        return;
    const invoice_kind::TKindTables& t = Tables(Kind());
    QList<int> numbers;
    if (!TryDatabase(kWho, QString(), [&] {
            // The numbers are read anew at each click, so gaps are stepped over and invoices made
            // or cancelled meanwhile are taken into account. The condition > 0 keeps the purchase
            // -1 out of the browsing.
            const db::Result r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT %1 FROM %2 WHERE %1 > 0 ORDER BY %1").arg(t.NumberColumn, t.Header));
            for (const auto& row : r.rows)
                numbers << row.first().toInt();
        }))
        return;
    if (numbers.isEmpty())
        return;
    bool ok = false;
    const int current = Edit1->text().trimmed().toInt(&ok);
    // indexOf gives -1 for a number that is not in the list, just as for a text that is no number;
    // both start from the first place. With 3, 5 and 9 in the list and 5 in the box, next gives 9
    // and previous 3. At either end the place stays where it is.
    int at = ok ? int(numbers.indexOf(current)) : -1;
    if (at < 0)
        at = 0;
    // The sections, left to right: last, next, previous, first.
    switch (section) {
    case 0: at = int(numbers.size()) - 1; break;
    case 1: at = std::min(at + 1, int(numbers.size()) - 1); break;
    case 2: at = std::max(at - 1, 0); break;
    default: at = 0; break;
    }
    Edit1->setText(QString::number(numbers[at]));
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return);
}

void TFEditBill::dxButton1Click() { CloseScreen(); }

// ---------------------------------------------------------------------------------------
// Cancellation

bool TFEditBill::readCanEdit(bool& can, int& code)
{
    // Both results are set before the call, so they hold a refusal with code 0 if it fails. The
    // returned bool says only that the server could be asked; whether the invoice may be changed
    // is in can.
    code = 0;
    can = false;
    return TryDatabase(kWho, QString(), [&] {
        const db::Result r = FDM1->MSConnection1.Execute(QStringLiteral("SELECT CanED, return_value FROM dbo.CanED_Factor($1, $2)"),
                                                         {invoice_kind::ServerKind(Kind()), FID});
        can = !r.rows.isEmpty() && r.rows.first().value(0).toBool();
        code = r.rows.isEmpty() ? 0 : r.rows.first().value(1).toInt();
    });
}

bool TFEditBill::CanEditInvoice()
{
    // Turns the server's refusal into a message: -2 for recorded commissions, -3 for a registered
    // voucher, -4 for an invoice that a branch transfer refers to. When the server could not be
    // asked the answer is no, without one of these messages.
    int code = 0;
    bool can = false;
    if (!readCanEdit(can, code))
        return false;
    if (can)
        return true;
    switch (code) {
    case -2:
        ShowMsg(QStringLiteral("پورسانتهاي مربوط به اين فاکتور ثبت شده اند\r\nابتدا بايد پورسانتهاي مربوط به فاکتور را حذف نماييد"));
        break;
    case -3:
        ShowMsg(QStringLiteral("سند حاوي اين فاکتور ثبت شده است\r\rشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"));
        break;
    case -4:
        ShowMsg(QStringLiteral("اين فاکتور بعنوان فاکتور مرجع ارسال يا برگشت کالا از شعبه مي باشد\r\nشما نميتوانيد اين فاکتور را "
                               "ابطال يا اصلاح نماييد"));
        break;
    default:
        // An unlisted refusal still says that nothing was cancelled.
        ShowMsg(kMsgEditBillCancelFailed);
        break;
    }
    return false;
}

void TFEditBill::dxButton2Click()
{
    // The Del key comes here as well as the button, so the button's state is tested first. FID <=
    // 0 covers both no invoice and the purchase -1. What follows goes from cheap to final: year,
    // right, the user's yes, the server's leave, and then the cancellation.
    if (!dxButton2->isEnabled() || !dxButton2->isVisible() || FID <= 0)
        return;
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (!invoice_kind::Rights(Kind()).Has(FA_Del)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    if (!AskYesNo(kMsgEditBillAskCancel))
        return;
    if (!CanEditInvoice())
        return;
    // With a money document the success is told by the question about it.
    const qint32 money = NuVajhFactoe;
    // A copy, so that taking the success text out below leaves the shared operation whole for the
    // next invoice.
    TOperation cancel = InvoiceCancelOperation(Kind());
    if (money > 0)
        cancel.outcomes.removeIf([](const TOutcome& o) { return o.code == 1; });
    const TOpResult r = RunOperation(cancel, TRecord{{QStringLiteral("Number"), FID}}, kWho);
    if (r.kind == TOpResult::Failed)
        return;
    if (r.Ok()) {
        // The invoice is cancelled by now. Without a money document the window closes at once;
        // with one it closes when CancelInvoiceMoney returns true.
        if (money <= 0 || CancelInvoiceMoney(money))
            CloseScreen();
        return;
    }
    if (r.code == -5) {
        CloseScreen();
        return;
    }
    // A shortage leads on to the list of what falls short. For a retail invoice (-11) or a settled
    // cash desk (-15) the focus goes to the goods, for the rest, such as a wrong number, back to
    // the number box.
    if (DeletionShortageKind(r.code))
        showShortage(r.code);
    else if (r.code == -11 || r.code == -15)
        GvKala->setFocus();
    else
        Edit1->setFocus();
}

bool TFEditBill::CancelInvoiceMoney(qint32 number)
{
    // True lets the caller close the window: the user declined, the document may not be deleted
    // and the reason was shown, or the cancellation was run. False means that the right is missing
    // or the operation failed. The invoice itself is already cancelled at this point, whatever is
    // returned.
    if (!AskYesNo(kMsgEditBillAskCancelMoney))
        return true;
    const bool pay = !invoice_kind::PartyOwes(Kind());   // a purchase and a sale return paid
    // The side of the money picks the right as well as the operation, so a user may be allowed to
    // delete receipts of money but not payments.
    if (!(pay ? UserAccess.F_ResidVajh_P : UserAccess.F_ResidVajh_D).Has(FA_Del)) {
        ShowRefusal(TRefusal::Screen);
        return false;
    }
    if (!CanDeleteInvoiceReceipt(number, true))
        return true;
    return RunOperation(VajhCancelOperation(pay), TRecord{{QStringLiteral("Nu_Vajh"), number}}, kWho).kind
        != TOpResult::Failed;
}

bool TFEditBill::CanDeleteInvoiceReceipt(qint32 number, bool messages)
{
    // messages governs the reason for a refusal only; the text for a database error is handed to
    // TryDatabase either way. A state that could not be read counts as not deletable. If the
    // voucher is fixed, that reason is told before the one about used lines.
    TVajhChangeState state;
    if (!TryDatabase(kWho, kMsgDbError, [&] { state = ReadVajhChangeState(number); }))
        return false;
    if (state.Changeable())
        return true;
    if (messages)
        ShowMsg(state.fixedVoucher ? kMsgVajhInFixedVoucher : kMsgVajhLinesUsed);
    return false;
}

void TFEditBill::showShortage(int code)
{
    GvKala->setFocus();
    const TInvoiceKind kind = Kind();
    // The other two kinds have no stored shortage list to show, so for them it ends with the focus
    // on the goods.
    if (kind != TInvoiceKind::Purchase && kind != TInvoiceKind::SaleReturn)
        return;
    if (AskMsg(kMsgEditBillAskShortage, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TLessMojodiCall c;
    // The result is dereferenced without a test, so the code has to be one that
    // DeletionShortageKind knows. dxButton2Click has made sure of that; a new caller must do the
    // same.
    c.kind = *DeletionShortageKind(code);
    c.stored = kind == TInvoiceKind::Purchase ? TStoredShortage::KH : TStoredShortage::BFO;
    c.number = FID;
    ShowLessMojodi(this, c);
    GvKala->setFocus();
}

// ---------------------------------------------------------------------------------------
// Printing

bool TFEditBill::PrintInvoice()
{
    // Copied into a local, because fill is kept in the print record and run later by the printing;
    // it should not depend on a FID that changes meanwhile.
    const int number = FID;
    const TInvoiceKind kind = Kind();
    TIssuePrint p;
    p.group = QStringLiteral("F_%1_S").arg(invoice_kind::Tag(kind));
    // Taken over and cleared at once, so the wish to fax holds for this one print even if the user
    // gives it up. Otherwise the next ordinary print would go out as a fax.
    p.fax = SendFax;
    SendFax = false;
    p.fill = [number](report::Report& r) {
        // Report layouts differ, so the number is set only where the report has a Header data set
        // with a NuFactor parameter; a layout without it is printed as it is.
        if (r.DataSetNames().contains(QStringLiteral("Header"), Qt::CaseInsensitive))
            if (db::Param* prm = r.Params(QStringLiteral("Header")).Find(u"NuFactor"))
                prm->SetAsString(QString::number(number));
        r.SetVariable(QStringLiteral("azghablvisible"), QStringLiteral("False"));
        r.SetVariable(QStringLiteral("ShowMande"), false);
    };
    // A print that was given up ends here, before the server is asked to count it, so LPrintCount
    // grows only with prints that went through.
    if (!PrintIssuedDocument(this, p))
        return false;
    int count = 0;
    TryDatabase(kWho, QString(), [&] {
        const db::Result r = FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.IncInvoicePrintNu($1, $2)"),
                                                         {invoice_kind::Tag(kind), number});
        count = r.rows.isEmpty() ? 0 : r.rows.first().first().toInt();
    });
    LPrintCount->setText(QStringLiteral("تعداد چاپ : ") + QString::number(count));
    return true;
}

void TFEditBill::dxButton4Click()
{
    if (!dxButton4->isEnabled() || FID == 0)
        return;
    // While correcting with changes: the save, then the print.
    if (Correcting()) {
        // With the save button off there are no changes, and during a correction nothing is
        // printed then. With changes, SaveInvoiceCorrection takes the print over, so that the
        // paper shows what was stored.
        if (dxButton5->isEnabled())
            SaveInvoiceCorrection(true);
        return;
    }
    PrintInvoice();
}

void TFEditBill::FaxInvoice()
{
    if (!dxButton4->isEnabled() || FID == 0 || !MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    // Set right before the print, which reads and clears it. Because of that the conditions above
    // have to come first: a wish left behind would turn a later print into a fax.
    SendFax = true;
    PrintInvoice();
}

void TFEditBill::PrintStockDocument()
{
    if (!dxButton4->isEnabled() || NuGhabz <= 0)
        return;
    // This is the number of the warehouse document, not of the invoice. The kind picks the group:
    // delivery notes where goods go out, receipts where they come in.
    const int number = NuGhabz;
    TIssuePrint p;
    p.group = invoice_kind::GoodsGoOut(Kind()) ? QStringLiteral("Havaleh_Kala_M") : QStringLiteral("Resid_Kala_M");
    p.fill = [number](report::Report& r) {
        if (r.DataSetNames().contains(QStringLiteral("Header"), Qt::CaseInsensitive))
            if (db::Param* prm = r.Params(QStringLiteral("Header")).Find(u"NuGhabz"))
                prm->SetAsString(QString::number(number));
        r.SetVariable(QStringLiteral("Basic"), 1);
    };
    PrintIssuedDocument(this, p);
}

// The invoice's voucher articles ("FactorSanad": the link, the operation's kind and number).
void TFEditBill::PrintVoucher()
{
    if (!dxButton4->isEnabled() || SelectedFactorLinkID <= 0 || Label23->text().isEmpty())
        return;
    // The values are copied now and captured by copy, so the report keeps this invoice's voucher
    // even if the window has moved on by the time fill runs.
    const double link = SelectedFactorLinkID;
    const int kind = invoice_kind::ActionKind(Kind());
    const int number = FID;
    const QString voucher = Label23->text();
    TIssuePrint p;
    p.group = QStringLiteral("FactorSanad");
    p.fill = [=](report::Report& r) {
        // Written as a whole number. QString::number on the double itself would turn 1234567 into
        // 1.23457e+06.
        r.SetVariable(QStringLiteral("LinkId"), QString::number(qint64(link)));
        r.SetVariable(QStringLiteral("ActionNu"), number);
        r.SetVariable(QStringLiteral("ActionKind"), kind);
        r.SetVariable(QStringLiteral("Num"), voucher);
    };
    PrintIssuedDocument(this, p);
}

void TFEditBill::UpdatePrintList()
{
    // These conditions repeat the ones at the head of the commands, so an item that is enabled
    // does something when chosen. ExportExl is satisfied with an open data set, as ExportGoodsGrid
    // accepts an empty grid; the fax, the transfer file and the labels need at least one line. A
    // condition changed in a command has to be changed here too.
    const bool shown = FID != 0 && MsKalaFactor.Active();
    const bool lines = shown && !MsKalaFactor.IsEmpty();
    const std::pair<const char*, bool> items[] = {
        {"PrintSanad", SelectedFactorLinkID > 0 && !Label23->text().isEmpty()},
        {"PrintGhabz", NuGhabz > 0},
        {"N_Fax", lines},
        {"Xml2", lines},
        {"ExportExl", shown},
        {"N_Barcode", lines},
    };
    // findChild gives null for an item that this kind does not have, such as N_Barcode outside a
    // purchase, and it is passed over.
    for (const auto& [name, live] : items)
        if (QAction* a = dxButton4->menu()->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(live);
}

void TFEditBill::ViewVoucher()
{
    if (SelectedFactorLinkID <= 0 || FID == 0)
        return;
    TFReviewActionSanad dlg(this);
    // Set before the dialog is shown, as the call below does the showing and takes only the
    // invoice's kind, number and link.
    dlg.CanEditSanad = CanEditVoucher();
    dlg.Show_ReViewActionSanad(invoice_kind::ActionKind(Kind()), FID, SelectedFactorLinkID);
}

void TFEditBill::PrintBarcodes()
{
    // Ctrl+3 is bound for all kinds and not only where the menu has the item, so the kind is
    // tested here. The query leaves out lines whose code is NULL or blank, as there would be
    // nothing to print on their labels.
    if (Kind() != TInvoiceKind::Purchase || FID == 0 || !MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    PrintDocumentLabels(this, FID,
                        QStringLiteral("SELECT D.K_Code, &KalaCode AS usercode, D.K_Qty1 FROM dbo.D_KH D "
                                       "JOIN dbo.H_KH H ON H.Id_KH = D.Id_KH JOIN dbo.KalaId K ON K.K_Code = D.K_Code "
                                       "WHERE H.NuKH = :NuH AND btrim(COALESCE(&KalaCode, '')) <> '' ORDER BY D.RowID"));
}

// ---------------------------------------------------------------------------------------
// Changes written in place: the note, the description, the reference with the due date,
// the date. Each needs the year open and the kind's change right, the date its date-change
// right (the server asks again).

bool TFEditBill::mayChangeInPlace(bool dateChange)
{
    // No invoice, or the purchase -1: refused without a message, since the buttons are disabled
    // then anyway. A closed year and a missing right are told to the user.
    if (FID <= 0)
        return false;
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return false;
    }
    // The two rights are separate: the general change right does not open the date, and the date
    // flag does not open the texts.
    const bool allowed = dateChange ? UserAccess.*(flagsOf(Kind()).changeDate) : invoice_kind::Rights(Kind()).Has(FA_Edit);
    if (!allowed) {
        ShowRefusal(TRefusal::Screen);
        return false;
    }
    return true;
}

bool TFEditBill::writeHeader(const QString& column, const QVariant& value)
{
    // The column name becomes part of the SQL text, so callers must pass a fixed name or one from
    // the kind's table, never something typed. The value and the number are bound, and an empty
    // QVariant writes NULL.
    const invoice_kind::TKindTables& t = Tables(Kind());
    return TryDatabase(kWho, kMsgDbError, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("UPDATE %1 SET %2 = $1 WHERE %3 = $2").arg(t.Header, column, t.NumberColumn),
                                    {value, FID});
    });
}

void TFEditBill::SpeedButton4Click()
{
    // One button does two things, told apart by the box: the first press opens it, the next one
    // writes it. If the writing fails the box stays open with its text, and the user can press
    // again.
    if (cxTextEdit1->isReadOnly()) {
        if (!mayChangeInPlace())
            return;
        cxTextEdit1->setReadOnly(false);
        cxTextEdit1->setFocus();
        SpeedButton4->setText(QStringLiteral("ذخيره"));
        return;
    }
    const QString note = cxTextEdit1->text().trimmed();
    // A note that is empty or only spaces is stored as NULL and not as an empty text.
    if (writeHeader(QStringLiteral("Note"), note.isEmpty() ? QVariant() : QVariant(note))) {
        cxTextEdit1->setReadOnly(true);
        SpeedButton4->setText(QStringLiteral("…"));
    }
}

void TFEditBill::SpeedButton5Click()
{
    // Works in the same two presses as the note, but writes into the description column, whose
    // name differs by kind.
    if (cxDesc->isReadOnly()) {
        if (!mayChangeInPlace())
            return;
        cxDesc->setReadOnly(false);
        cxDesc->setFocus();
        SpeedButton5->setText(QStringLiteral("ذخيره"));
        return;
    }
    const QString desc = cxDesc->toPlainText().trimmed();
    if (writeHeader(Tables(Kind()).DescColumn, desc.isEmpty() ? QVariant() : QVariant(desc))) {
        cxDesc->setReadOnly(true);
        SpeedButton5->setText(QStringLiteral("…"));
    }
}

void TFEditBill::RzToolButton1Click()
{
    // The state of cx_RefNu stands for all four boxes, which are opened, saved and closed
    // together. They go to the server in one operation, so a refusal changes none of them here and
    // leaves them open.
    if (cx_RefNu->isReadOnly()) {
        if (!mayChangeInPlace())
            return;
        for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNote, cx_MTasvie})
            e->setReadOnly(false);
        cx_RefNu->setFocus();
        RzToolButton1->setText(QStringLiteral("ذخيره"));
        return;
    }
    // The reference date: an empty text when it is no date; the due date: NULL then, so
    // that the invoice still counts as unsettled.
    const QString refDate = cx_RefDate->text().trimmed();
    const QString due = cx_MTasvie->text().trimmed();
    TRecord rec{{QStringLiteral("Kind"), invoice_kind::Tag(Kind())},
                {QStringLiteral("Number"), FID},
                {QStringLiteral("RefNu"), cx_RefNu->text().trimmed()},
                {QStringLiteral("RefShDate"), IsValidFarsiDate(refDate) ? refDate : QString()},
                {QStringLiteral("RefNote"), cx_RefNote->text().trimmed()},
                {QStringLiteral("Usance"), IsValidFarsiDate(due) ? due : QString()}};
    const TOpResult r = RunOperation(InvoiceReferenceOperation(), rec, kWho);
    if (!r.Ok())
        return;
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNote, cx_MTasvie})
        e->setReadOnly(true);
    // A text that is no date was sent as empty, so it is taken out of the box too and the screen
    // shows what was stored. A reference date such as 1402/13/01, with a month 13, ends up empty
    // in both places.
    if (!IsValidFarsiDate(refDate))
        cx_RefDate->clear();
    if (!IsValidFarsiDate(due))
        cx_MTasvie->clear();
    RzToolButton1->setText(QStringLiteral("…"));
}

void TFEditBill::ChangeDate_BtnClick()
{
    // The argument true asks for the date right in place of the change right; nothing is asked of
    // the user until it is there.
    if (!ChangeDate_Btn->isEnabled() || !mayChangeInPlace(true))
        return;
    if (AskMsg(kMsgEditBillAskDate, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Starts from the date shown, so the user changes it and does not type it from nothing.
    QString text = Label9->text();
    if (!InputQueryDate(Label9->font(), QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ فاکتور را وارد نماييد"), text))
        return;
    text = text.trimmed();
    if (!IsValidFarsiDate(text))
        return;
    const QDate date = FarsiStrToDate(text);
    // The answer is a ready text about a date outside the financial year. It is compared with the
    // two known texts, so that the user is told about the invoice's date in words of its own.
    const QString outside = VoucherDateRefusal(date);
    if (outside == kMsgBeforeYear) {
        ShowMsg(QStringLiteral("تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"));
        return;
    }
    if (outside == kMsgAfterYear) {
        ShowMsg(QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"));
        return;
    }
    if (date > QDate::currentDate().addDays(2) && AskMsg(kMsgEditBillAskFuture, mtConfirmation, {mbYes, mbNo}) == mrYes)
        return;
    // The day is sent with the time at midnight. The label changes only after the server has
    // accepted, and is written from the same date, so both agree.
    const TOpResult r = RunOperation(InvoiceDateOperation(),
                                     TRecord{{QStringLiteral("Kind"), invoice_kind::Tag(Kind())},
                                             {QStringLiteral("Number"), FID},
                                             {QStringLiteral("New_Date"), QDateTime(date, QTime(0, 0))}},
                                     kWho);
    if (r.Ok())
        Label9->setText(DateToFarsiStr(date));
}

// ---------------------------------------------------------------------------------------
// Transfer file and the grid's export

// The lines shown into the transfer folder, named by the kind and the number loaded (not
// the text of the number box, so that nothing typed reaches the path).
void TFEditBill::WriteTransferFile()
{
    if (FID == 0 || !MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    // Creates missing parent folders too and does no harm when the folder is there, so the first
    // transfer needs no preparation.
    QDir().mkpath(AppPaths().TransferPath);
    const QString path = QDir(AppPaths().TransferPath).filePath(TransferFileName(Kind(), FID));
    QFile file(path);
    // The order matters: open, then write, which gives -1 on an error, then flush. QFile buffers
    // what is written, so a full disk may show only at the flush; without that test the success
    // message could come for a file cut short. Truncate replaces an earlier file of the same
    // invoice.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(WriteRowsetXml(MsKalaFactor)) < 0 || !file.flush()) {
        LogText(kWho, QStringLiteral("The transfer file %1 was not written: %2").arg(path, file.errorString()));
        ShowMsg(file.errorString());
        return;
    }
    file.close();
    ShowMsg(kMsgEditBillTransferred);
}

void TFEditBill::ExportGoodsGrid()
{
    // An open data set is enough here: an invoice with no goods lines exports just its columns.
    if (FID == 0 || !MsKalaFactor.Active())
        return;
    grid::ExportGridWithDialog(*GvKala, grid::ExportFormat::Excel, this);
}

// ---------------------------------------------------------------------------------------
// Keys

// Enter: the number loads its invoice, the percent gives the discount, the reference
// boxes while edited move on (number, date, note; the due date to the note). The window's
// keys reach it after the boxes.
void TFEditBill::setKeys()
{
    // Makes the condition for a step: Enter moves on from a reference box only while that box is
    // open for editing. The box pointer is captured by value, since the condition is tested long
    // after this method has ended.
    const auto editable = [](QLineEdit* box) { return [box] { return !box->isReadOnly(); }; };
    SetEnterSteps({{Edit1, [this] { Edit1KeyDown(Qt::Key_Return, {}); }},
                   {RzSpinEdit1, [this] {
                        // Takes over the text as typed so far. Without it the handler could read
                        // the value the box had before the last keys.
                        RzSpinEdit1->interpretText();
                        SpeedButton1Click();
                    }},
                   FocusOnEnter(cx_RefNu, cx_RefDate, editable(cx_RefNu)), FocusOnEnter(cx_RefDate, cx_RefNote, editable(cx_RefDate)),
                   FocusOnEnter(cx_MTasvie, cx_RefNote, editable(cx_MTasvie))});
    // Turns the direction round: step 0 becomes section 3, the first invoice, and step 3 becomes
    // section 0, the last.
    SetBrowse(Edit1, [this](int step) { cxHeader2SectionClick(3 - step); });   // its strip counts from the last
    const auto ctrl = [](int key, std::function<void()> run) { return TDocumentKey{key, TKeyMods::OnlyCtrl, std::move(run)}; };
    const auto shift = [](int key, std::function<void()> run) { return TDocumentKey{key, TKeyMods::OnlyShift, std::move(run)}; };
    // Without a condition the key holds at all times; with one it holds only while the condition
    // is true.
    const auto plain = [](int key, std::function<void()> run, std::function<bool()> when = {}) {
        return TDocumentKey{key, TKeyMods::None, std::move(run), std::move(when)};
    };
    // Some keys stand here twice, and the order matters: the entry with a condition has to come
    // before the general one. F2 picks the expense account on the details page of a correction,
    // and is line command 7 elsewhere. Del has its condition for another reason: while the note
    // box has the focus, the key must delete text and not offer to cancel the invoice.
    QList<TDocumentKey> keys = {
        ctrl(Qt::Key_P, [this] { dxButton4Click(); }), ctrl(Qt::Key_S, [this] { dxButton5Click(); }),
        ctrl(Qt::Key_F3, [this] { ChangeParty(); }), ctrl(Qt::Key_1, [this] { Pages->setCurrentIndex(0); }),
        ctrl(Qt::Key_2, [this] { Pages->setCurrentIndex(1); }), ctrl(Qt::Key_3, [this] { PrintBarcodes(); }),
        ctrl(Qt::Key_4, [this] { WriteTransferFile(); }), ctrl(Qt::Key_5, [this] { ExportGoodsGrid(); }),
        ctrl(Qt::Key_6, [this] { N2Click(); }), ctrl(Qt::Key_7, [this] { N3Click(); }), ctrl(Qt::Key_8, [this] { N4Click(); }),
        ctrl(Qt::Key_9, [this] { FaxInvoice(); }),
        // The footer's commands by their keys (Shift+F7 stays the preview row's; its batches
        // are the button's).
        shift(Qt::Key_F4, [this] { SpRefrenceClick(); }), shift(Qt::Key_F2, [this] { LineCommandClick(6); }),
        shift(Qt::Key_F5, [this] { LineCommandClick(0); }), shift(Qt::Key_F8, [this] { LineCommandClick(1); }),
        shift(Qt::Key_F6, [this] { LineCommandClick(3); }),
        plain(Qt::Key_Insert, [this] { dxButton3Click(); }),
        plain(Qt::Key_F2, [this] { ChooseExpenseAccount(); },
              [this] { return Pages->currentIndex() == 1 && Correcting() && !cxHazinehHaml->isReadOnly(); }),
        plain(Qt::Key_F2, [this] { LineCommandClick(7); }), plain(Qt::Key_F3, [this] { LineCommandClick(5); }),
        plain(Qt::Key_F4, [this] { LineCommandClick(4); }),
        // A sales return's reason while correcting; else the find goes on.
        plain(Qt::Key_F6, [this] { ChooseReturnReason(); }, [this] { return Correcting() && Kind() == TInvoiceKind::SaleReturn; }),
        plain(Qt::Key_F6, [this] { NextNameFind(Find, MsKalaFactor, *GvKala, QStringLiteral("K_Name1")); }),
        plain(Qt::Key_Delete, [this] { dxButton2Click(); }, [this] { return focusWidget() != cxTextEdit1; }),
        {Qt::Key_Escape, TKeyMods::Any, [this] { dxButton1Click(); }},
    };
    // The goods grid's preview row: each line's description under its cells.
    const auto preview = [this] { GvKala->SetPreview(GvKala->PreviewField().isEmpty() ? QStringLiteral("K_Desc") : QString(), 2); };
    // Both keys turn the preview on and off again: when a preview field is already set, the same
    // press sets an empty one.
    keys += {plain(Qt::Key_F7, preview), shift(Qt::Key_F7, preview)};
    // Ctrl+Shift and a letter: the basket of that key.
    for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter)
        keys.append({letter, TKeyMods::Exact, [this, letter] { AddBasket(QChar(u'a' + (letter - Qt::Key_A)), 0, 1); }, {},
                     Qt::ControlModifier | Qt::ShiftModifier});
    // Handed over as one list, after the basket letters have been added. For those the letter's
    // distance from A gives the basket: Ctrl+Shift+C is A + 2 and so basket c.
    SetKeys(keys);
}

bool TFEditBill::eventFilter(QObject* o, QEvent* e)
{
    // The document window's own handling goes first, and an event it has taken is not looked at
    // again here.
    if (documentEvent(o, e))
        return true;
    if (o == Label12 && e->type() == QEvent::MouseButtonDblClick) {
        ChangeParty();
        return true;
    }
    // The reference dates while they are edited: a date box is left only with a date, or empty.
    auto* box = qobject_cast<QLineEdit*>(o);
    // Only a box open for editing is checked, and only while the window is visible, so that
    // closing the window with a half-typed date brings up no message.
    if (box && (box == cx_RefDate || box == cx_MTasvie) && !box->isReadOnly() && e->type() == QEvent::FocusOut && isVisible()) {
        // An empty box and the blank mask 0000/00/00 may be left; 1402/13/40 may not. The state is
        // read when the function is called, so the later call judges the box as it is then.
        const auto badDate = [](QLineEdit* b) {
            const QString t = b->text().trimmed();
            return !b->isReadOnly() && !t.isEmpty() && t != u"0000/00/00" && !IsValidFarsiDate(t);
        };
        // A message box that opens takes the focus away and so causes a FocusOut itself. Without
        // this test one message could bring up the next.
        QWidget* asking = ui::DialogParent();
        // The message waits until the focus change is over; setFocus from inside the event would
        // work against the move still in progress. By the time the timer runs the window may be
        // closed, the text put right or the box read-only, so it is all tested again.
        if (badDate(box) && !(asking && asking->inherits("TMsgDlgForm")))
            QTimer::singleShot(0, this, [this, box, badDate] {
                if (!isVisible() || !badDate(box))
                    return;
                ShowMsg(kMsgFactorBadDate);
                box->setFocus();
            });
    }
    return TDocumentWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------

void RegisterEditBillScreens()
{
    using T = Type_EBill;
    // Ties each opening name to the options the window is built with. The OpenInvoice_ names have
    // to match what openingName puts together, including _Full for a return with its discounts
    // shown. UnVisibleTakhfif is set for returns only; a name added for a return has to choose
    // between the two forms.
    RegisterScreen<TFEditBill, TEditBillOpen>(
        QStringLiteral("TFEditBill"),
        {// The main window: a return without its discounts.
         {"ViewF_FO", {.Ed_Bill_Kind = T::TEB_FO}},
         {"ViewF_KH", {.Ed_Bill_Kind = T::TEB_KH}},
         {"ViewF_BFO", {.Ed_Bill_Kind = T::TEB_BFO, .UnVisibleTakhfif = true}},
         {"ViewF_BKH", {.Ed_Bill_Kind = T::TEB_BKH, .UnVisibleTakhfif = true}},
         // The voucher window's drill-down, likewise.
         {"ArticleSource_NuFO", {.Ed_Bill_Kind = T::TEB_FO}},
         {"ArticleSource_NuKH", {.Ed_Bill_Kind = T::TEB_KH}},
         {"ArticleSource_NuBFO", {.Ed_Bill_Kind = T::TEB_BFO, .UnVisibleTakhfif = true}},
         {"ArticleSource_NuBKH", {.Ed_Bill_Kind = T::TEB_BKH, .UnVisibleTakhfif = true}},
         // The drill-downs of later folders.
         {"OpenInvoice_FO", {.Ed_Bill_Kind = T::TEB_FO}},
         {"OpenInvoice_KH", {.Ed_Bill_Kind = T::TEB_KH}},
         {"OpenInvoice_BFO", {.Ed_Bill_Kind = T::TEB_BFO, .UnVisibleTakhfif = true}},
         {"OpenInvoice_BKH", {.Ed_Bill_Kind = T::TEB_BKH, .UnVisibleTakhfif = true}},
         {"OpenInvoice_BFO_Full", {.Ed_Bill_Kind = T::TEB_BFO}},
         {"OpenInvoice_BKH_Full", {.Ed_Bill_Kind = T::TEB_BKH}}});
}
