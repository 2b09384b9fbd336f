// The invoice edit form's correction: Insert copies the issued invoice into a temporary
// document (Create_View_FO;1 …) and unlocks the editors; the copy's lines change through
// the goods-line entry and the line dialog, its header through the editors of the details
// page (the overall discount with its percent, the expense with its account and basis,
// automatic tax, the visitor, the additions and deductions, the party, the cost centre, a
// return's reason); Ctrl+S (or Ctrl+P, which prints after) checks the copy, writes its
// header, the party's credit, the visitor's commission row, and runs the kind's correction
// (Correction_F_FO;1 …), whose codes each have their message, focus and shortage list.

#include "invoices/UEditBill.h"
#include "goods/search/USearchKala.h"
#include "warehouse/documents/UEditGhabzAnbar.h"

#include "invoices/UFactor.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceMoney.h"
#include "invoices/UInvoiceScale.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/UInvoiceProfit.h"
#include "invoices/UInvoicePrices.h"
#include "invoices/UOU.h"
#include "invoices/USearchBasket.h"
#include "invoices/USearchOu.h"
#include "invoices/USelectKala.h"
#include "invoices/UVisitorKarmozd.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kWho = QStringLiteral("FEditBill");

using invoice_kind::Tables;

// The kind's words of the heading refusals (-4 both places, -5 a sale's and a purchase's).
struct TCorrectionTexts {
    // Entries stand in the order of TInvoiceKind and are picked with int(kind), as kCorrection is
    // below: sale, purchase, sale return, purchase return. Reordering the enum without reordering
    // both tables would pair a kind with another kind's words or procedure.
    const char* heading1;
    const char* heading2;
    // An empty text marks a kind that carries no freight; correction() then gives code -5 an empty
    // message instead of building a heading sentence around nothing.
    const char* expense;
};
const TCorrectionTexts kCorrectionTexts[] = {
    {"فروش", "فروش", "هزينه فروش"},
    {"خريد", "خريد", "هزينه حمل خريد"},
    {"برگشت از فروش", "برگشت از فروش", ""},
    {"برگشت از خريد ", "برگشت از خريد", ""},
};

QString headingText(const QString& first, const QString& second)
{
    // Both places are filled by one arg() call, which substitutes them in a single pass, so a
    // percent sign inside the first text could not be taken for the second place.
    return QStringLiteral("سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات برنامه سرفصل %2 را "
                          "به برنامه معرفي نماييد")
        .arg(first, second);
}

// Builds the operation that RunOperation later carries out for one kind. The kind's tag names both
// the procedure and its number argument, so a tag FO gives Correction_F_FO;1 with NuFO. The second
// name in an argument pair is the record field that SaveInvoiceCorrection fills; renaming a field
// in one place means renaming it in the other.
TOperation correction(TInvoiceKind kind)
{
    const QString tag = invoice_kind::Tag(kind);
    const TCorrectionTexts& t = kCorrectionTexts[int(kind)];
    const bool sale = kind == TInvoiceKind::Sale;
    // Two separate questions shape the arguments: who owes decides between the debit and the
    // credit account, and which way the goods move decides between the dispatch note's number and
    // the receipt's.
    const bool owes = invoice_kind::PartyOwes(kind);
    const bool out = invoice_kind::GoodsGoOut(kind);
    QList<TArg> args{TArg("TmpId"), TArg(qPrintable(QStringLiteral("Nu") + tag), "Number"),
                     TArg(owes ? "Debit_Acc" : "Credit_Acc", "Party"), TArg("Nu_Sanad"),
                     TArg(out ? "Nu_Havaleh" : "Nu_Resid", "NuGhabz")};
    // These three fields exist for a sale alone, and SaveInvoiceCorrection sets them under the
    // same condition, so the record and the argument list have to change together.
    if (sale)
        args << OrNull("T_Name") << OrNull("T_Addr") << OrNull("T_Tel1");
    const QString expense = QString::fromUtf8(t.expense);
    TOperation op{
        .procedure = QStringLiteral("Correction_F_%1;1").arg(tag),
        .args = args,
        .outcomes =
            {{-1, "شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"},
             {-2, "سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد"},
             {-3, kMsgEditBillNoLines},
             {-4, headingText(QString::fromUtf8(t.heading1), QString::fromUtf8(t.heading2))},
             // A return has no freight: nothing is said.
             {-5, expense.isEmpty() ? QString() : headingText(expense, expense)},
             {-6, "حساب مقابل هزينه حمل کالا به سيستم معرفي نشده است"},
             {-7, "رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"},
             {-10, kMsgEditBillCorrectionFailed},
             {-12, "با اصلاح اين فاکتور موجودي بعضي از کالاها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-13, "با اصلاح اين فاکتور موجودي بعضي از طرح ها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-14, "با اصلاح اين فاکتور موجودي بعضي از رنگ ها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-15, "کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي "
                   "مقدار و مبلغ بزرگتر از صفر باشند"},
             {-16, "مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها وجود ندارد.بايد اين مبلغ را بصورت "
                   "رُندتري در نظر بگيريد"},
             {-17, "با اصلاح اين فاکتور موجودي بعضي از تاريخهاي انقضا منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-18, "در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد تاريخ انقضاهاي انتخاب شده برابري ندارند"},
             {-19, "در اين فاکتور براي پرسنل کارمزد تعيين شده است\rولي حساب کارمزد پرسنل در جدول کدهاي حسابداري خالي است"},
             {-20, "در اين فاکتور تخفيف کلي فاکتور تعيين شده است \rولي حساب تخفيف کلي فاکتور در جدول کدهاي حسابداري خالي است"},
             {-21, "با اصلاح اين فاکتور موجودي بعضي از سريال ها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-22, "در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد تاريخ سريال هاي انتخاب شده برابري ندارند"},
             {-40, "در ليست کالاها،کالايي وجود دارد که داراي منبع تامين خارجي مي باشد ولي قرارداد ندارد."}},
        // Only the voucher number (above 0) is a correction made; every other answer,
        // listed or not, keeps the correction open.
        .failure = kMsgEditBillCorrectionFailed,
        // The error log gets the correction's own record of the server's answer.
        .errorMessage =
            [](const db::Error& e) {
                // The log gets two entries, the full record with state, date and time and then the
                // bare server message, while the returned text is what the user is told. The time
                // is taken once, so the date and time in the record belong to the same moment.
                const QDateTime now = QDateTime::currentDateTime();
                LogText(kWho, QStringLiteral("Error In Corrction Edit Bill.\r\nSql Server Message is : %1 \r\nServer Error Code : "
                                             "%2 \r\nDate is : %3\r\nTims is : %4")
                                  .arg(e.Message(), e.SqlState(), DateToFarsiStr(now.date()), now.time().toString()));
                LogText(kWho, e.Message());
                return kMsgDbError + QStringLiteral("\r") + e.SqlState() + QStringLiteral("\r") + e.Message();
            },
        .activity = {AcKindEdit, invoice_kind::ActivityText(kind), "Number"},
    };
    return op;
}
// Built once at program start, one operation per kind, and handed out by reference through
// InvoiceCorrectionOperation, so the texts and arguments are not assembled again at each save.
const TOperation kCorrection[4] = {correction(TInvoiceKind::Sale), correction(TInvoiceKind::Purchase),
                                   correction(TInvoiceKind::SaleReturn), correction(TInvoiceKind::PurchaseReturn)};

// Maps the refusals that mean stock would go negative to the list that shows the goods at fault:
// -12 goods, -13 models, -14 colours, -17 expiry dates, -21 serials. An empty result tells
// SaveInvoiceCorrection that the code has no list, so it moves the focus to the invoice number
// instead.
std::optional<TLessMojodiKind> correctionShortage(int code)
{
    switch (code) {
    case -12: return TLessMojodiKind::LK_OnCorrection;
    case -13: return TLessMojodiKind::LM_OnCorrection;
    case -14: return TLessMojodiKind::LC_OnCorrection;
    case -17: return TLessMojodiKind::LE_OnCorrection;
    case -21: return TLessMojodiKind::LS_OnCorrection;
    default: return std::nullopt;
    }
}

// The purchase return is reached through the default branch, here and in lineModeOf. A kind added
// to the enum would therefore be treated as a purchase return without a word from the program, so
// both switches need a case for it.
TStoredShortage storedOf(TInvoiceKind k)
{
    switch (k) {
    case TInvoiceKind::Sale: return TStoredShortage::FO;
    case TInvoiceKind::Purchase: return TStoredShortage::KH;
    case TInvoiceKind::SaleReturn: return TStoredShortage::BFO;
    default: return TStoredShortage::BKH;
    }
}

SF_kind lineModeOf(TInvoiceKind k)
{
    switch (k) {
    case TInvoiceKind::Sale: return SF_kind::SF_FO;
    case TInvoiceKind::Purchase: return SF_kind::SF_KH;
    case TInvoiceKind::SaleReturn: return SF_kind::SF_BFO;
    default: return SF_kind::SF_BKH;
    }
}

// The copy's goods lines (or award lines) as the grid shows them.
QString tempLinesSql(bool awards)
{
    // The shown Sum_Price is the line's net: 200,000 gross with 18,000 tax and a discount of
    // 10,000 shows 208,000. DTakhfif is the discount as a percent of price times quantity, so
    // 10,000 on 4 pieces at 50,000 gives 5.00; a missing or zero price or a zero quantity gives 0,
    // which avoids a division by zero. The unit is joined loosely so goods without a unit still
    // appear, while a line needs its goods and its warehouse to be listed.
    return QStringLiteral(
               "SELECT d.RowID AS \"K_KalaRowId\", d.A_Code AS \"A_Code\", d.K_Code AS \"K_Code\", d.K_Desc AS \"K_Desc\", "
               "d.K_Qty1 AS \"K_Qty1\", d.K_Qty2 AS \"K_Qty2\", d.Price AS \"Price\", d.Takhfif AS \"Takhfif\", "
               "d.CtrMojodi AS \"CtrMojodi\", d.Sum_Price + d.K_Tax + d.K_Duty - d.Takhfif AS \"Sum_Price\", "
               "k.K_Name1 AS \"K_Name1\", u.Name AS \"Name\", a.A_Name AS \"A_Name\", d.K_Profit AS \"K_Profit\", "
               "d.Hazineh AS \"Hazineh\", d.K_Tax AS \"K_Tax\", d.K_Duty AS \"K_Duty\", d.K_Height AS \"K_Height\", "
               "d.K_Width AS \"K_Width\", d.K_Num AS \"K_Num\", k.K_Thickness AS \"K_Thickness\", "
               "CASE WHEN coalesce(d.Price, 0) = 0 OR d.K_Qty1 = 0 THEN 0 ELSE round(100 * d.Takhfif / (d.Price * d.K_Qty1), 2) END "
               "AS \"DTakhfif\" "
               "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
               "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :Id AND d.K_Kind = '%1' ORDER BY d.RowID")
        .arg(awards ? QStringLiteral("A") : QStringLiteral("F"));
}

double amountOf(const QLabel* l) { return LatinDigits(l->text()).remove(u',').toDouble(); }

// The copy's line discounts (the goods grid's footer sum).
double lineDiscounts(int tmpId)
{
    // Summed in the database over the goods lines, so the figure doesn't depend on the grid's
    // state and award lines stay out of it. If the query fails the sum remains 0, and callers then
    // work with the undiscounted gross.
    double sum = 0;
    TryDatabase(kWho, {}, [&] {
        sum = FDM1->MSConnection1
                  .ExecuteValue(QStringLiteral("SELECT coalesce(sum(Takhfif), 0) FROM dbo.TmpDFactor WHERE Id = $1 AND K_Kind = 'F'"),
                                {tmpId})
                  .toDouble();
    });
    return sum;
}

bool isEdition(const char* name) { return Edition().compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

} // namespace

// A hook that takes the place of the line dialog when it is set; while it is empty, OpenLineDialog
// falls back to EditInvoiceLine. It is static, so setting it affects all forms of this class at
// once.
std::function<std::optional<TSelectKalaLine>(const TSelectKalaOpen&)> TFEditBill::LineDialog;

const TOperation& InvoiceCorrectionOperation(TInvoiceKind kind) { return kCorrection[int(kind)]; }

// The correction's widgets: the goods page's entry row and footer commands, the details
// page's editors.
void TFEditBill::buildCorrection(QWidget* goods, QGridLayout* side)
{
    // The widgets are created and wired once, but most stay disabled until UnlockInvoiceEditors
    // runs. Since signals may also arrive while an issued invoice is merely being viewed, the
    // handlers test Correcting() themselves instead of trusting the enabled state.
    const TInvoiceKind kind = Kind();
    // The cast is unchecked: the goods page must already have a QVBoxLayout when it is passed in.
    // The entry row is inserted at index 0 to stand above what the page holds, and the footer is
    // appended below.
    auto* goodsBox = static_cast<QVBoxLayout*>(goods->layout());
    auto* entryRow = new QHBoxLayout;
    cxLookupAnbar = ui::Named(new ui::LookupBox(goods), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    cxTextEdit2 = ui::Named(new QLineEdit(goods), "cxTextEdit2");
    entryRow->addWidget(new QLabel(QStringLiteral("انبار :"), goods));
    entryRow->addWidget(cxLookupAnbar, 1);
    entryRow->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), goods));
    entryRow->addWidget(cxTextEdit2, 2);
    goodsBox->insertLayout(0, entryRow);
    // The footer's commands, by position.
    static const char* const captions[8] = {"Shift+F5 = جزئيات", "Shift+F8 = سريال کالا", "Shift+F7 = سري ساخت ",
                                            "Shift+F6 = طرح کالا", "F4 = اصلاح", "F3 = حذف کالا ",
                                            "Shift+F2 = اضافه کردن سبد کالا", "F2 = اضافه کردن کالا "};
    // Two rows of four, so that each caption shows whole.
    auto* footer = new QGridLayout;
    footer->setSpacing(4);
    // Counting down puts the highest position first: 7 lands in row 0, column 0, position 4 in row
    // 0, column 3, and position 0 in row 1, column 3.
    for (int i = 7; i >= 0; --i) {
        LineCommands[i] = ui::Named(new QPushButton(QString::fromUtf8(captions[i]), goods), qPrintable(QStringLiteral("cxHeader1_%1").arg(i)));
        // Without a focus policy a click leaves the focus where it was, so the grid or the search
        // box keeps the keyboard after a command.
        LineCommands[i]->setFocusPolicy(Qt::NoFocus);
        connect(LineCommands[i], &QPushButton::clicked, this, [this, i] { LineCommandClick(i); });
        footer->addWidget(LineCommands[i], (7 - i) / 4, (7 - i) % 4);
    }
    goodsBox->addLayout(footer);

    // The details page: the overall discount's percent, automatic tax, the visitor.
    auto* corr = new QWidget(side->parentWidget());
    corr->setObjectName(QStringLiteral("Tb_Correction"));
    auto* g = new QGridLayout(corr);
    g->setContentsMargins(0, 0, 0, 0);
    RzSpinEdit1 = ui::Named(new QDoubleSpinBox(corr), "RzSpinEdit1");
    RzSpinEdit1->setRange(0, 100);
    RzSpinEdit1->setDecimals(2);
    RzSpinEdit1->setSingleStep(0.5);
    RzSpinEdit1->installEventFilter(this);
    // The statement is set once and openTempHeader just binds a new copy number and opens it
    // again. The voucher is joined loosely, so a copy whose voucher isn't found still yields its
    // header, with NuSanad null.
    MsHeadTmp.SetSQL(QStringLiteral("SELECT t.*, v.M_Num AS NuSanad FROM dbo.TmpHFactor t LEFT JOIN dbo.HeadS v "
                                    "ON v.A_Num = t.S_A_Num WHERE t.Id = :Id"));
    SpeedButton1 = ui::Named(new QToolButton(corr), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("%"));
    SpeedButton1->setToolTip(QStringLiteral("محاسبه مبلغ از روي درصد"));
    Chk_AutoCalcTax = ui::Named(new QCheckBox(QStringLiteral(" محاسبه خودكار ماليات   "), corr), "Chk_AutoCalcTax");
    cxLoockUpVisitor = ui::Named(new ui::LookupBox(corr), "cxLoockUpVisitor");
    cxLoockUpVisitor->SetListSource(&MSVisitor, QStringLiteral("V_Code"), QStringLiteral("V_Name"),
                                    {{QStringLiteral("V_Name"), QStringLiteral("نام بازارياب")},
                                     {QStringLiteral("V_Code"), QStringLiteral("کد بازارياب")}});
    cxLoockUpVisitor->SetClearable(true);
    cxCheckBox1 = ui::Named(new QCheckBox(QStringLiteral("نمايش همه بازاريابان تعريف شده"), corr), "cxCheckBox1");
    cxCheckBox1->setChecked(true);
    B_Azafe = ui::Named(new QToolButton(corr), "B_Azafe");
    B_Azafe->setText(QStringLiteral("اضافات +"));
    B_Kasr = ui::Named(new QToolButton(corr), "B_Kasr");
    B_Kasr->setText(QStringLiteral("کسورات +"));
    Sp_Reason = ui::Named(new QToolButton(corr), "Sp_Reason");
    Sp_Reason->setText(QStringLiteral("علت برگشت"));
    Sp_Reason->setToolTip(QStringLiteral("F6"));
    Sp_Reason->setVisible(kind == TInvoiceKind::SaleReturn);
    g->addWidget(new QLabel(QStringLiteral("درصد :"), corr), 0, 0);
    g->addWidget(RzSpinEdit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(Chk_AutoCalcTax, 0, 3);
    g->addWidget(B_Azafe, 0, 4);
    g->addWidget(B_Kasr, 0, 5);
    g->addWidget(Sp_Reason, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("انتخاب بازارياب :"), corr), 1, 0);
    g->addWidget(cxLoockUpVisitor, 1, 1, 1, 2);
    g->addWidget(cxCheckBox1, 1, 3, 1, 3);
    g->setColumnStretch(7, 1);
    side->addWidget(corr, 6, 0, 1, 5);
    for (QWidget* w : std::initializer_list<QWidget*>{RzSpinEdit1, SpeedButton1, Chk_AutoCalcTax, cxLoockUpVisitor, cxCheckBox1,
                                                      B_Azafe, B_Kasr, Sp_Reason, cxLookupAnbar, cxTextEdit2})
        w->setEnabled(false);
    // Edit, delete and basket (4 to 6) wait for the correction. The detail commands 0 to 3 stay
    // usable because ShowLineDetail can also show an issued invoice's lines, and 7 stays enabled
    // because AddGoods checks for itself. UnlockInvoiceEditors enables the same range.
    for (int i = 4; i < 7; ++i)
        LineCommands[i]->setEnabled(false);

    // The numeric * or Shift+8 outside correction: a sale's profit (before the grids, which
    // take * for themselves; a text box keeps it).
    for (const QKeySequence& k : {QKeySequence(Qt::Key_Asterisk), QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk),
                                  QKeySequence(Qt::ShiftModifier | Qt::Key_Asterisk)}) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this] {
            if (!Correcting() && Kind() == TInvoiceKind::Sale && FID > 0)
                ShowIssuedInvoiceProfit(this, FID);
        });
    }
    // Shift+F: a goods line by its name (before the grid's own search by typing).
    auto* find = new QShortcut(QKeySequence(Qt::ShiftModifier | Qt::Key_F), this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this,
            [this] { AskNameFind(Find, MsKalaFactor, *GvKala, QStringLiteral("K_Name1"), font()); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFEditBill::SpeedButton1Click);
    // QLineEdit emits editingFinished on Enter and on losing the focus, so the discount goes to
    // the copy once the amount is complete and not at each key. The read-only test keeps merely
    // passing through a locked box from writing.
    connect(CxTAkhfif, &QLineEdit::editingFinished, this, [this] {
        if (Correcting() && !CxTAkhfif->isReadOnly())
            storeOverallDiscount();
    });
    // textEdited is raised by the user's typing and not by setText, so filling the box from the
    // copy's header doesn't count as a change.
    connect(cxHazinehHaml, &QLineEdit::textEdited, this, [this] { markChanged(); });
    // toggled fires for setChecked in code as well as for a click. UnlockInvoiceEditors relies on
    // this when it sets the tick and expects the taxes to be recomputed.
    connect(Chk_AutoCalcTax, &QCheckBox::toggled, this, [this](bool on) { ApplyAutoTax(on); });
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { ReloadVisitors(); });
    connect(cxLoockUpVisitor, &ui::LookupBox::Chosen, this, [this] { markChanged(); });
    connect(LookupMH, &ui::LookupBox::Chosen, this, [this] { markChanged(); });
    // The goods on offer belong to the chosen warehouse, so a new choice has to reopen the list
    // before the next search or default price is taken from it.
    connect(cxLookupAnbar, &ui::LookupBox::Chosen, this, [this] {
        if (Correcting())
            Entry->reopenList();
    });
    connect(AccName, &QToolButton::clicked, this, &TFEditBill::ChooseExpenseAccount);
    connect(Sp_Reason, &QToolButton::clicked, this, &TFEditBill::ChooseReturnReason);
    connect(B_Azafe, &QToolButton::clicked, this, [this] { OpenAdditions(true); });
    connect(B_Kasr, &QToolButton::clicked, this, [this] { OpenAdditions(false); });
    // Written at each keystroke because ShowTempHeader fills this box from the copy; a note kept
    // just in the box would be lost at the next refresh of the header. An emptied box is stored as
    // NULL.
    connect(cxTextEdit1, &QLineEdit::textEdited, this, [this](const QString& note) {
        // The working copy's note follows its box.
        if (Correcting())
            TryDatabase(kWho, kMsgDbError, [&] {
                FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Note = $1 WHERE Id = $2"),
                                            {note.isEmpty() ? QVariant() : QVariant(note), TmpNumber});
            });
    });
    Label12->installEventFilter(this);

    // The goods-line entry of the copy.
    UseLineEntry(cxTextEdit2, &FDM1->MsKalaExistsForEdit, cxLookupAnbar);
    Entry->amounts = true;
    Entry->grid = GvKala;
    // The correction's goods choice is the stock documents' (its prices the line dialog's).
    Entry->searchKind = F_kind::FK_GhabzAnbar;
    Entry->searchAllowed = [this] { return Correcting(); };
    Entry->missMessage = QStringLiteral("كالاي مورد نظر يافت نشد");
    // The price is worked out when it is asked for, from the party, account and group of that
    // moment, so a party changed during the correction affects the goods entered afterwards. It
    // also depends on MsKalaExistsForEdit standing on the goods in question.
    Entry->quickPrice = [this](const TLineGoods&) {
        return DefaultKalaPrice(Kind(), DefaultPriceGoodsOf(FDM1->MsKalaExistsForEdit), {TarafCode, Label27->text().trimmed(), GroupId});
    };
    // The context is gathered anew at each lookup, since the copy's number, the party, the tax
    // tick and the date are all set or changed after this form is built. Storing it once here
    // would send scanned goods to the wrong copy.
    Entry->beforeLookup = [this](const QString& text) {
        return EnterScaleBarcode({.who = kWho,
                                  .tmpId = TmpNumber,
                                  .entry = Entry,
                                  .goods = &FDM1->MsKalaExistsForEdit,
                                  .box = cxTextEdit2,
                                  .partyCode = TarafCode,
                                  .groupId = GroupId,
                                  .autoTax = Chk_AutoCalcTax->isChecked(),
                                  .date = FarsiStrToDate(Label9->text())},
                                 text);
    };
}

// Runs after a line is written to the copy. The awards are rebuilt before the lines are read
// again, so the award grid shows the new ones, and the totals come last because they depend on
// both. A row of 0 skips the rebuild and leaves the grid where it opens.
void TFEditBill::LinesChanged(double row)
{
    // A goods line written: a sale's award lines anew for its quantity.
    if (Kind() == TInvoiceKind::Sale && row > 0)
        TryDatabase(kWho, kMsgInsertFailed, [&] {
            TAwardEngine().RebuildAwardsOfRow(
                {TmpNumber, FarsiStrToDate(Label9->text()), cxLookupAnbar->HasChoice() ? cxLookupAnbar->KeyValue().toString() : QString()},
                row);
        });
    OpenTempLines(qint64(row));
    RefreshTempTotals();
    // Called even though RefreshTempTotals may already have marked the change: an edit such as a
    // new description alters no total, and would otherwise leave the save button disabled.
    markChanged();
}

// ---------------------------------------------------------------------------------------
// Entering the correction

void TFEditBill::dxButton3Click()
{
    // The guards run from cheap to costly and before the copy is made, so a refused correction
    // leaves no temporary document behind. A second start is ignored while a copy is already open.
    if (!dxButton3->isEnabled() || FID <= 0 || Correcting())
        return;
    if (!YearTakesChanges()) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (!invoice_kind::Rights(Kind()).Has(FA_Edit)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    if (!CanEditInvoice())
        return;
    // A failed load may have left the view half prepared, so it is cleared rather than left
    // showing an invoice that looks editable.
    if (!LoadInvoiceForEdit()) {
        ClearInvoiceView();
        return;
    }
    dxButton4->setText(QStringLiteral("ذخيره و چاپ"));
    RzToolButton1->setEnabled(false);
    // The header has to be shown before the editors are unlocked: UnlockInvoiceEditors reads the
    // tax label to decide on the automatic tax, and ApplyAutoTax saves and restores editor values
    // that must already be those of the copy.
    ShowTempHeader();
    OpenTempLines();
    UnlockInvoiceEditors();
}

// Has the server copy the issued invoice and keeps the copy's number. A positive answer is that
// number and zero or below is a refusal; TmpNumber is set just in the first case, so after a false
// result no copy is attached to the form.
bool TFEditBill::LoadInvoiceForEdit()
{
    const QString tag = invoice_kind::Tag(Kind());
    int code = 0;
    const bool ran = TryDatabaseTold(kWho, [&] {
        db::Transaction work(FDM1->MSConnection1);
        // The copy is made inside a transaction that is committed after the function has answered,
        // so an error on the way doesn't leave a partly filled copy committed.
        code = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.Create_View_%1($1)").arg(tag), {FID}).toInt();
        work.Commit();
    }, [](const db::Error& e) {
        ShowMsg(kMsgDbError + QStringLiteral("\r") + e.SqlState() + QStringLiteral("\r") + e.Message());
    });
    if (!ran)
        return false;
    if (code <= 0) {
        switch (code) {
        case -1: ShowMsg(QStringLiteral("شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد")); break;
        case -2: ShowMsg(QStringLiteral("فاکتور مورد نظر فاقد اطلاعات است")); break;
        case -3: ShowMsg(QStringLiteral("اين فاکتور برگشت از فروش توسط صندوق صادر شده است و نمي توان آن را اصلاح کرد")); break;
        default: ShowMsg(QStringLiteral("خطا در هنگام ايجاد نمايش فاکتور")); break;
        }
        Edit1->setFocus();
        return false;
    }
    // The hand cursor and bold type show that the party's name can be clicked. They are a hint and
    // not the check: ChangeParty tests the group's flag again.
    if (HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        Label12->setCursor(Qt::PointingHandCursor);
        QFont f = Label12->font();
        f.setBold(true);
        Label12->setFont(f);
    }
    // Opens the way for ChangeParty, which refuses as long as this flag is false.
    CanSelectGuy = true;
    TmpNumber = code;
    Label4->setText(QString::number(code));
    return true;
}

void TFEditBill::OpenTempLines(qint64 locateRow)
{
    // Gives the line data sets the copy's query and reopens them, which loses the current row;
    // callers that want to stay on a line pass its row id. With 0 the cursor stays where opening
    // puts it.
    TryDatabase(kWho, QString(), [&] {
        MsKalaFactor.Close();
        MsKalaFactor.SetSQL(tempLinesSql(false));
        BindParams(MsKalaFactor, {{"Id", TmpNumber}});
        MsKalaFactor.Open();
        if (locateRow > 0)
            MsKalaFactor.Locate(u"K_KalaRowId", locateRow);
        // The award set is closed for all kinds but reopened for a sale alone, so the award
        // commands can use its Active state to tell whether there is anything to work on.
        MSAward.Close();
        if (Kind() == TInvoiceKind::Sale) {
            MSAward.SetSQL(tempLinesSql(true));
            BindParams(MSAward, {{"Id", TmpNumber}});
            MSAward.Open();
        }
    });
    showAwardLines();
}

// The award grid's change or delete on its current line of the copy.
void TFEditBill::AwardLineCommand(TAwardLineCommand command)
{
    if (!Correcting() || !MSAward.Active() || MSAward.IsEmpty())
        return;
    // The row id is taken before the command runs, because OpenTempLines closes the set it is read
    // from. After a change the cursor returns to that row; after a delete there is no such row to
    // return to.
    const qint64 row = MSAward.FieldByName(u"K_KalaRowId").AsLargeInt();
    if (!RunAwardLineCommand(this, kWho, command, TmpNumber, row, MSAward.FieldByName(u"K_Qty1").AsCurrency()))
        return;
    OpenTempLines();
    if (command == TAwardLineCommand::Change)
        MSAward.Locate(u"K_KalaRowId", row);
    RefreshTempTotals();
    markChanged();
}

// The copy's header with its voucher's number read again; false when it is not there.
bool TFEditBill::openTempHeader()
{
    const bool ok = TryDatabase(kWho, QString(), [&] {
        MsHeadTmp.Close();
        BindParams(MsHeadTmp, {{"Id", TmpNumber}});
        MsHeadTmp.Open();
    });
    // Both conditions matter: the query may run without error and still find no header. Callers
    // stop on false, so the labels keep their last values instead of being filled from an empty
    // set.
    return ok && !MsHeadTmp.IsEmpty();
}

// The copy's header into the totals and the side groups.
void TFEditBill::ShowTempHeader()
{
    // Overwrites the editors with what the copy holds, including the expense, its account and
    // basis, the description and the hand-over names. Typed values that haven't yet been written
    // to the copy are replaced, so a caller that must keep them has to save and restore them, as
    // ApplyAutoTax does.
    if (!openTempHeader())
        return;
    db::DataSet& h = MsHeadTmp;
    const double gross = h.FieldByName(u"Sum_Price").AsFloat();
    const double lines = h.FieldByName(u"Sum_Takhfif").AsFloat();
    const double overall = h.FieldByName(u"Un_Takhfif").AsFloat();
    B_E_AZAFE->setText(CurrToGroupedStr(h.FieldByName(u"Sum_Afzayandeh").AsCurrency()));
    B_E_KASR->setText(CurrToGroupedStr(h.FieldByName(u"Sum_Kahandeh").AsCurrency()));
    cxSumPrice->setText(CurrToGroupedStr(h.FieldByName(u"Sum_Price").AsCurrency()));
    cxSumTakhfif->setText(CurrToGroupedStr(h.FieldByName(u"Tot_Takhfif").AsCurrency()));
    cxPayable->setText(CurrToGroupedStr(h.FieldByName(u"Tot_Price").AsCurrency()));
    const QDateTime date = h.FieldByName(u"Tarikh_faktor").AsDateTime();
    // A missing or invalid date leaves the label as it was; later steps parse this label for the
    // tax, award and commission dates.
    if (date.isValid())
        Label9->setText(DateToFarsiStr(date.date()));
    cxTextEdit1->setText(h.FieldByName(u"Note").AsString());
    cxDesc->setPlainText(h.FieldByName(u"TDesc").AsString());
    Label23->setText(h.FieldByName(u"NuSanad").IsNull() ? QString() : h.FieldByName(u"NuSanad").AsString());
    Label25->setText(h.FieldByName(u"NuGhabz").AsString());
    Cx_Tax->setText(CurrToGroupedStr(h.FieldByName(u"Sum_Tax").AsCurrency()));
    cxHazinehHaml->SetValue(h.FieldByName(u"Pr_Haz_Haml").AsCurrency());
    Acc_Code = h.FieldByName(u"AccCode_HazFactor").AsString().trimmed();
    LExpenseAccount->setText(Acc_Code.isEmpty() ? QString() : Acc_Code + QStringLiteral(" - ") + GetAccName(Acc_Code));
    RG_HazHaml->SetItemIndex(h.FieldByName(u"Divided_Kind_Haz_Haml").AsBoolean() ? 1 : 0);
    CxTAkhfif->SetValue(h.FieldByName(u"Un_Takhfif").AsCurrency());
    // The percent is derived from the amount just when the box stands at 0, so a percent the user
    // typed isn't replaced by a rounded one. The base is gross less line discounts: 45,000 overall
    // on 1,000,000 gross with 100,000 of line discounts gives 5. A base of 0 is skipped to avoid
    // the division.
    if (RzSpinEdit1->value() == 0 && gross - lines != 0)
        RzSpinEdit1->setValue(overall * 100 / (gross - lines));
    // The hand-over names by the side the goods go.
    const bool out = invoice_kind::GoodsGoOut(Kind());
    const QString receiver = h.FieldByName(u"Recive_Name").AsString(), deliverer = h.FieldByName(u"Trans_Name").AsString();
    // Recive_Name belongs in CX_Anbar when the goods go out and in CX_Ranande when they come in,
    // with Trans_Name in the other box. writeTempHeader applies the same crossing in reverse, so
    // both must change together. A null column leaves its box untouched.
    if (!h.FieldByName(u"Recive_Name").IsNull())
        (out ? CX_Anbar : CX_Ranande)->setText(receiver);
    if (!h.FieldByName(u"Trans_Name").IsNull())
        (out ? CX_Ranande : CX_Anbar)->setText(deliverer);
    // The visitor comes from the first commission row of the invoice, and can be selected just
    // when the visitor list is already open.
    if (Ms_PorsanteFactor.Active() && !Ms_PorsanteFactor.IsEmpty() && MSVisitor.Active()) {
        Ms_PorsanteFactor.First();
        cxLoockUpVisitor->SetKeyValue(Ms_PorsanteFactor.FieldByName(u"K_VCode").AsString());
    }
}

// The totals after a line change.
void TFEditBill::RefreshTempTotals()
{
    // The three amounts are compared as text before and after, so a refresh that changes none of
    // them doesn't by itself mark the document as changed.
    const QString before = cxSumPrice->text() + cxSumTakhfif->text() + cxPayable->text();
    // Unlike ShowTempHeader this leaves the expense, the note, the description and the hand-over
    // names alone, which lets a line be added or removed while those editors hold text that hasn't
    // been written yet.
    if (!openTempHeader())
        return;
    db::DataSet& h = MsHeadTmp;
    const double gross = h.FieldByName(u"Sum_Price").AsFloat();
    const double lines = h.FieldByName(u"Sum_Takhfif").AsFloat();
    const double overall = h.FieldByName(u"Un_Takhfif").AsFloat();
    cxSumPrice->setText(CurrToGroupedStr(h.FieldByName(u"Sum_Price").AsCurrency()));
    CxTAkhfif->SetValue(h.FieldByName(u"Un_Takhfif").AsCurrency());
    // With no overall discount the percent box keeps its value, so a percent typed but not yet
    // applied survives a change of lines. With one, the percent follows the new base: 45,000 shows
    // as 5 on 900,000 and as 4.5 on 1,000,000.
    if (overall > 0 && gross - lines != 0)
        RzSpinEdit1->setValue(overall * 100 / (gross - lines));
    cxSumTakhfif->setText(CurrToGroupedStr(h.FieldByName(u"Tot_Takhfif").AsCurrency()));
    cxPayable->setText(CurrToGroupedStr(h.FieldByName(u"Tot_Price").AsCurrency()));
    Cx_Tax->setText(CurrToGroupedStr(h.FieldByName(u"Sum_Tax").AsCurrency()));
    cx_MTasvie->setText(h.FieldByName(u"Usance").AsString());
    if (before != cxSumPrice->text() + cxSumTakhfif->text() + cxPayable->text())
        markChanged();
}

void TFEditBill::UnlockInvoiceEditors()
{
    MsHeadFactor.Close();
    dxButton2->setEnabled(YearTakesChanges() && dxButton2->isVisible());
    ShowMsg(kMsgEditBillCorrecting);
    TryDatabase(kWho, QString(), [] {
        if (FDM1->TAnbarID.Active())
            FDM1->TAnbarID.Refresh();
    });
    cxLookupAnbar->Reload();
    // The company's default warehouse is tried first, then a sole warehouse takes precedence,
    // since there is nothing to choose. With several warehouses and no default, nothing is
    // selected here.
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    }
    // The goods of the warehouse chosen, for the entry and its default prices.
    Entry->reopenList();
    for (QWidget* w : std::initializer_list<QWidget*>{cxLookupAnbar, cxTextEdit2, LookupMH, cxHazinehHaml, AccName, RG_HazHaml,
                                                      CxTAkhfif, RzSpinEdit1, SpeedButton1, Chk_AutoCalcTax, CX_Ranande, CX_Anbar,
                                                      cxLoockUpVisitor, cxCheckBox1, B_Azafe, B_Kasr, SpeedButton5})
        w->setEnabled(true);
    cxHeader2->setEnabled(false);
    Edit1->setReadOnly(true);
    for (int i = 4; i < 7; ++i)
        LineCommands[i]->setEnabled(true);
    dxButton3->setEnabled(false);
    ChangeDate_Btn->setVisible(false);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{CxTAkhfif, cxHazinehHaml, CX_Ranande, CX_Anbar, cx_RefDate, cx_RefNu, Cx_taxRef, cx_MTasvie, cxTextEdit1})
        e->setReadOnly(false);
    cxDesc->setReadOnly(false);
    // In a sale return the box stays closed to typing, and its text comes from the list of reasons
    // that ChooseReturnReason opens.
    cx_RefNote->setReadOnly(Kind() == TInvoiceKind::SaleReturn);
    Sp_Reason->setEnabled(Kind() == TInvoiceKind::SaleReturn);
    // Reloading clears the selection, so the invoice's own visitor has to be selected after it. In
    // the other order the save would find no visitor and remove the commission row.
    ReloadVisitors();
    if (Ms_PorsanteFactor.Active() && !Ms_PorsanteFactor.IsEmpty()) {
        Ms_PorsanteFactor.First();
        cxLoockUpVisitor->SetKeyValue(Ms_PorsanteFactor.FieldByName(u"K_VCode").AsString());
    }
    // Automatic tax ticked exactly when the invoice carries tax (ticking it recomputes the
    // lines at the goods' present rates; unticking zeroes them).
    const bool taxed = amountOf(Cx_Tax) > 0;
    // setChecked raises no signal when the box already has the wanted state, so in that case the
    // taxes are applied by a direct call; otherwise the toggled signal does it. Either way
    // ApplyAutoTax runs once. With a tax of 90,000 and the box already ticked, the direct call is
    // taken.
    if (Chk_AutoCalcTax->isChecked() == taxed)
        ApplyAutoTax(taxed);
    else
        Chk_AutoCalcTax->setChecked(taxed);
    // ApplyAutoTax has just marked the document as changed, though the user has done nothing yet.
    // The mark and the save button are therefore reset here, after the tax step and not before it.
    ChangeDetail = false;
    dxButton5->setEnabled(false);
    cxTextEdit1->setFocus();
}

void TFEditBill::markChanged()
{
    // Widget signals reach this while an invoice is just being viewed, so without the guard the
    // save buttons could light up with no copy to save.
    if (!Correcting())
        return;
    ChangeDetail = true;
    dxButton5->setEnabled(true);
    dxButton4->setEnabled(true);
}

// ---------------------------------------------------------------------------------------
// The details page

void TFEditBill::SpeedButton1Click()
{
    if (!Correcting())
        return;
    const double percent = RzSpinEdit1->value();
    // An empty document skips the query, since it has no line discounts to subtract.
    const double lines = MsKalaFactor.Active() && !MsKalaFactor.IsEmpty() ? lineDiscounts(TmpNumber) : 0;
    const double gross = amountOf(cxSumPrice);
    if (gross > 0 && percent > 0) {
        if (Pages->currentIndex() == 1)
            CxTAkhfif->setFocus();
        // Halves to the even rial.
        CxTAkhfif->SetValue(Currency::FromDouble(std::nearbyint((gross - lines) * percent / 100)));
        // Setting the value in code doesn't finish an edit, so the amount is stored by an explicit
        // call. A percent of 0 likewise stores 0, which removes the discount; a percent on a gross
        // of 0 changes nothing.
        storeOverallDiscount();
    } else if (percent == 0) {
        CxTAkhfif->SetValue(Currency::FromDouble(0));
        storeOverallDiscount();
    }
}

void TFEditBill::storeOverallDiscount()
{
    // An amount that can't be read is not stored, and the copy keeps its former discount. After a
    // write the header is read again, so the totals shown are those the database holds for the new
    // discount.
    const std::optional<Currency> v = CxTAkhfif->TryValue();
    if (!v)
        return;
    TryDatabase(kWho, kMsgDbError, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = $1::numeric WHERE Id = $2"),
                                    {v->ToString(), TmpNumber});
    });
    ShowTempHeader();
    markChanged();
}

// Every line's tax and duty zeroed, then (ticked) computed at the goods' present rates
// for the goods that bear tax, award lines left at 0, each truncated to a whole rial.
void TFEditBill::ApplyAutoTax(bool on)
{
    // The tax columns follow the tick even outside a correction; the amounts are touched just when
    // there is a copy to work on.
    GvKala->SetColumnVisible(QStringLiteral("K_Tax"), on);
    GvKala->SetColumnVisible(QStringLiteral("K_Duty"), on);
    if (!Correcting())
        return;
    // These editors reach the copy at the save, in writeTempHeader, and ShowTempHeader below
    // overwrites them from the copy. They are held here and put back afterwards, or ticking the
    // box would discard what the user had typed.
    const Currency expense = cxHazinehHaml->TryValue().value_or(Currency::FromDouble(0));
    const int basis = RG_HazHaml->ItemIndex();
    const QString deliverer = CX_Ranande->text(), receiver = CX_Anbar->text(), desc = cxDesc->toPlainText();
    TryDatabase(kWho, kMsgDbError, [&] {
        // Zeroing and computing are committed together, so no reader finds lines with their tax
        // removed and not yet recomputed. The first step also clears goods that no longer bear
        // tax, which the second doesn't touch.
        db::Transaction work(FDM1->MSConnection1);
        FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Tax = 0, K_Duty = 0 WHERE Id = $1"), {TmpNumber});
        if (on)
            FDM1->MSConnection1.Execute(
                QStringLiteral("UPDATE dbo.TmpDFactor d SET K_Tax = trunc((d.Sum_Price - d.Takhfif) * coalesce(k.TaxRate, 0) / 100), "
                               "K_Duty = trunc((d.Sum_Price - d.Takhfif) * coalesce(k.DutyRate, 0) / 100) FROM dbo.KalaId k "
                               "WHERE d.Id = $1 AND k.K_Code = d.K_Code AND k.HasTax AND d.K_Kind <> 'A'"),
                {TmpNumber});
        work.Commit();
    });
    OpenTempLines();
    ShowTempHeader();
    cxHazinehHaml->SetValue(expense);
    RG_HazHaml->SetItemIndex(basis);
    CX_Ranande->setText(deliverer);
    CX_Anbar->setText(receiver);
    cxDesc->setPlainText(desc);
    markChanged();
}

// The visitors with an agreement in force today: every one, or (unticked) the party's
// region's.
void TFEditBill::ReloadVisitors()
{
    const bool all = cxCheckBox1->isChecked();
    TryDatabase(kWho, QString(), [&] {
        MSVisitor.Close();
        // The three places are filled together: the region's column, its join and its condition,
        // or nothing at all. As the agreement is part of the DISTINCT row, a visitor with two
        // agreements in force is listed twice.
        MSVisitor.SetSQL(
            QStringLiteral("SELECT DISTINCT v.V_Code, v.V_Name, a.AgreeID%1 FROM dbo.Visitor v "
                           "JOIN dbo.Visitor_Agreement a ON a.V_Code = v.V_Code%2 "
                           "WHERE :Today BETWEEN a.azdate::date AND a.TaDate::date "
                           "AND ((a.CalcType = 'OT' AND a.V_KindOfWageID IS NOT NULL) OR a.CalcType = 'OC')%3 ORDER BY v.V_Name")
                .arg(all ? QString() : QStringLiteral(", r.GR_Id"),
                     all ? QString() : QStringLiteral(" JOIN dbo.Guy_Region r ON r.GR_Visitor = v.V_Code"),
                     all ? QString() : QStringLiteral(" AND r.GR_Id = :Region")));
        TRecord params{{"Today", sys::Clock::Today()}};
        // The region is bound just when the statement contains its placeholder, which is the case
        // when the box is unticked.
        if (!all)
            params.Set(QStringLiteral("Region"), RegionId);
        BindParams(MSVisitor, params);
        MSVisitor.Open();
    });
    cxLoockUpVisitor->Reload();
    // Leaves no visitor selected after a reload, so a caller that wants one has to set it again.
    cxLoockUpVisitor->setCurrentIndex(-1);
}

void TFEditBill::ChooseExpenseAccount()
{
    if (!Correcting())
        return;
    TSelectTarafHesabOpen o;
    // The choice is limited to ledger accounts: persons and staff are switched off, and the code
    // handed over comes from the AutoCode table.
    o.viewKind = THVK_AccCode;
    o.guysEnabled = false;
    o.personnelEnabled = false;
    o.demandCode = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT Acc_Bestan FROM dbo.AutoCode"), {}).toString();
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    // Closing the dialog without a choice keeps the present account, whereas the answer
    // SK_NonSelected clears both the shown text and the code. The code reaches the copy at the
    // save, and just when the expense is above 0.
    if (!th)
        return;
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"));
        LExpenseAccount->clear();
        Acc_Code.clear();
        return;
    }
    Acc_Code = th->TH_Dem_AccCode;
    LExpenseAccount->setText(Acc_Code + QStringLiteral(" - ") + th->TH_Name);
    markChanged();
}

void TFEditBill::ChooseReturnReason()
{
    if (!Correcting() || Kind() != TInvoiceKind::SaleReturn)
        return;
    TFDefined_Value f(this);
    f.Defined_Value_Type = DFT_ReasonOfReturn;
    if (f.ShowModal() != mrOk)
        return;
    QString reason;
    f.GetValue(reason);
    // The chosen reason replaces the whole text and is written to the copy at the save. The cursor
    // then goes to its end without selecting anything.
    cx_RefNote->setText(reason);
    cx_RefNote->setFocus();
    cx_RefNote->end(false);
    markChanged();
}

void TFEditBill::OpenAdditions(bool additions)
{
    if (!Correcting())
        return;
    const int useType = invoice_kind::ServerKind(Kind());
    TFSearchOu f(this);
    // The table number is composed from the kind and the direction: a server kind of 2 gives 121
    // for additions and 120 for deductions.
    f.N_JADVAL = 100 + 10 * useType + (additions ? 1 : 0);
    f.TMP_FACTOR_ID = TmpNumber;
    // The dialog gets the goods total after line discounts but before the overall discount. These
    // fields have to be set before OpenLists is called.
    f.GoodsTotal = amountOf(cxSumPrice) - lineDiscounts(TmpNumber);
    f.ChosenTotal = amountOf(additions ? B_E_AZAFE : B_E_KASR);
    f.OpenLists();
    ui::ExecModal(f);
    // The header is read again however the dialog was closed, since its result isn't examined and
    // the copy may have been changed while it was open.
    ShowTempHeader();
    markChanged();
}

// The party changed: only with the group's flag and while correcting; saved by the
// correction.
void TFEditBill::ChangeParty()
{
    if (!HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        ShowMsg(kMsgEditBillNoPartyRight);
        return;
    }
    if (!CanSelectGuy) {
        ShowMsg(kMsgEditBillCorrectFirst);
        return;
    }
    if (AskMsg(kMsgEditBillAskParty, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    GroupId = 0;
    const TInvoiceKind kind = Kind();
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = PCode_Tarafe_Hesab;
    // Opens the selection on index 1 for the two purchase kinds and on 0 for the two sale kinds.
    o.kindIndex = kind == TInvoiceKind::Purchase || kind == TInvoiceKind::PurchaseReturn ? 1 : 0;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (!th)
        return;
    // This is the box that writeTempHeader stores as Recive_Name, whichever way the goods go, so
    // the new party's name ends up in that column.
    QLineEdit* nameBox = invoice_kind::GoodsGoOut(kind) ? CX_Anbar : CX_Ranande;
    switch (th->TH_SelectedKind) {
    case SK_NonSelected:
        ShowMsg(QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"));
        CX_Anbar->clear();
        CX_Ranande->clear();
        TarafCode.clear();
        return;
    // A plain ledger account has no phone, address, party code or credit, so the former party's
    // are cleared. The empty Label11 also makes CheckCorrectionCredit pass without asking the
    // server.
    case SK_AccCode:
        Label27->setText(th->TH_Dem_AccCode);
        Label12->setText(th->TH_Name);
        TarafCode = th->TH_Code;
        nameBox->setText(th->TH_Name);
        for (QLabel* l : {Label19, Label14, Label11, LCredit})
            l->clear();
        break;
    default:
        Label27->setText(th->TH_Dem_AccCode);
        Label12->setText(th->TH_Name);
        Label11->setText(th->TH_Code);
        TarafCode = th->TH_Code;
        Label19->setText(th->TH_Tell);
        nameBox->setText(th->TH_Name);
        Label14->setText(th->TH_Addr);
        // Group, region and credit are taken over for this kind of selection alone; for the others
        // the credit text is cleared, so the former party's limit isn't applied to the new one.
        if (th->TH_SelectedKind == SK_GuyCode) {
            GroupId = th->TH_Group;
            RegionId = th->TH_Region;
            LCredit->setText(PartyCreditText(th->TH_Credit));
        } else {
            LCredit->clear();
        }
        break;
    }
    // The comparison needs the former account, so AccCode is updated after it, at the end of the
    // method.
    if (!Label27->text().trimmed().isEmpty() && Label27->text().trimmed() != AccCode)
        markChanged();
    if (cxLookupAnbar->HasChoice()) {
        Pages->setCurrentIndex(0);
        cxTextEdit2->setFocus();
    }
    AccCode = Label27->text().trimmed();
}

// ---------------------------------------------------------------------------------------
// The copy's lines

bool TFEditBill::OpenLineDialog(TLineDraft& d)
{
    // Fills the dialog's input from the draft, the form and the database, and writes the accepted
    // line back into the draft. On false, whether from a database error or a cancelled dialog, the
    // accepted line isn't written and the caller has nothing to save.
    const TInvoiceKind kind = Kind();
    TSelectKalaOpen o;
    o.Mode = lineModeOf(kind);
    o.TmpFactorId = TmpNumber;
    o.RecordId = qint64(d.RecordId);
    o.TarafeFactorAccCode = Label27->text().trimmed();
    o.TarafeFactorCode = TarafCode;
    o.GroupID = GroupId;
    o.A_Code = d.goods.A_Code;
    o.K_Code = d.goods.K_Code;
    o.A_Name = cxLookupAnbar->currentText();
    if (!TryDatabase(kWho, {}, [&] {
            FillLineFromGoods(o, TarafCode);
            // The name beside the lookup is right just when the line lies in the chosen warehouse;
            // for a line of another one it is fetched by its code.
            if (o.A_Name.isEmpty() || cxLookupAnbar->KeyValue().toString() != o.A_Code)
                o.A_Name = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT A_Name FROM dbo.AnbarID WHERE A_Code = $1"), {o.A_Code})
                               .toString();
            // A new line starts with the default price. An existing line gets its own price
            // further down, so correcting its quantity doesn't reprice it.
            if (!d.existing)
                o.UnitPrice = DefaultKalaPrice(kind, DefaultPriceGoodsOf(FDM1->MsKalaExistsForEdit), {TarafCode, o.TarafeFactorAccCode, GroupId});
            // A sale's and a purchase return's own issued quantity of the goods counts as
            // stock again.
            if (invoice_kind::GoodsGoOut(kind))
                o.Mojodi += Quantity::FromDouble(
                    FDM1->MSConnection1
                        .ExecuteValue(QStringLiteral("SELECT coalesce(sum(K_Qty1), 0) FROM dbo.%1 WHERE %2 = $1 AND A_Code = $2 "
                                                     "AND K_Code = $3 AND K_Kind = 'F'")
                                          .arg(Tables(kind).Lines.mid(4), Tables(kind).IdColumn),
                                      {FactorID, o.A_Code, o.K_Code})
                        .toDouble());
        }))
        return false;
    if (d.existing) {
        o.Qty = d.qty;
        o.UnitPrice = d.amounts.Price;
        o.Takhfif = d.amounts.Takhfif;
        o.KalaDesc = d.amounts.K_Desc;
        o.Length = d.width;
        o.Width = d.height;
        o.Count = d.num;
        o.Correct_Selected_Model = d.Correct_Selected_Model;
        o.Correct_Selected_Exp = d.Correct_Selected_Exp;
        o.Correct_Selected_Serial = d.Correct_Selected_Serial;
    }
    const bool sold = kind == TInvoiceKind::Sale || kind == TInvoiceKind::SaleReturn;
    o.History1Caption = sold ? QStringLiteral("مشاهده چند فروش آخر") : QStringLiteral("مشاهده چند خريد آخر");
    o.History2Caption = (sold ? QStringLiteral("مشاهده چند فروش آخر به ") : QStringLiteral("مشاهده چند خريد آخر از ")) + Label12->text();
    // The discount is offered for a purchase and, except in one edition, for a sale; both returns
    // go without it.
    o.ShowDiscount = (kind == TInvoiceKind::Sale && !isEdition("Vurorurid")) ||
                     kind == TInvoiceKind::Purchase;
    o.ShowCostPrice = kind == TInvoiceKind::Sale || kind == TInvoiceKind::Purchase;
    // This context is shared through FDM1 and must be set before the dialog opens, so that it
    // names this copy and not the document edited before it.
    FDM1->SelectKalaContext = {o.Mode, true, Label25->text().trimmed().toInt(), TmpNumber};
    const std::optional<TSelectKalaLine> line = LineDialog ? LineDialog(o) : EditInvoiceLine(this, o);
    if (!line)
        return false;
    // The form's date and tax tick go with the line, so the draft is filled under the same terms
    // as the rest of the copy.
    const TInvoiceLineContext c{TmpNumber, kind, QDateTime(FarsiStrToDate(Label9->text()), QTime(0, 0)),
                                Chk_AutoCalcTax->isChecked()};
    FillDraftFromLine(d, c, *line);
    return true;
}

void TFEditBill::AddGoods()
{
    // The warehouse is asked for before the correction is checked, and its list drops open just
    // when it is enabled. The search itself opens for a copy alone.
    if (!cxLookupAnbar->HasChoice()) {
        ShowMsg(QStringLiteral("لطفا\" انبار را انتخاب نماييد."));
        if (cxLookupAnbar->isEnabled()) {
            cxLookupAnbar->setFocus();
            cxLookupAnbar->DropDown();
        }
        return;
    }
    if (Correcting())
        Entry->OpenSearch();
}

void TFEditBill::EditCurrentLine()
{
    if (!Correcting() || !MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    // The line may belong to a warehouse other than the chosen one. The callback switches the
    // lookup to the line's warehouse and reopens the goods list, so the goods being edited can be
    // found in it.
    Entry->EditLine(MsKalaFactor.FieldByName(u"K_KalaRowId").AsFloat(), [this](const QString& a) {
        cxLookupAnbar->SetKeyValue(a);
        Entry->reopenList();
    });
}

void TFEditBill::DeleteCurrentLine()
{
    if (!Correcting() || !MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    if (AskMsg(kMsgEditBillAskDeleteLine, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    GvKala->setFocus();
    // The row id is read before the delete, while the cursor still stands on the line that was
    // confirmed.
    const double row = MsKalaFactor.FieldByName(u"K_KalaRowId").AsFloat();
    // The award lines go with their line (the cascade).
    TryDatabase(kWho, kMsgDeleteFailed, [&] { tmpdoc::DeleteLine(TmpNumber, row); });
    OpenTempLines();
    RefreshTempTotals();
    markChanged();
}

// A line's goods properties, or its models, batches or serials: the copy's while
// correcting, else the warehouse document's (the dispatch note's or the receipt's kinds).
void TFEditBill::ShowLineDetail(std::optional<TFSeletedKala_Detail::TSKD_FormKind> kind)
{
    if (!MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    using D = TFSeletedKala_Detail;
    if (!kind) {
        ShowTmpLineDetail(this, kWho, std::nullopt, MsKalaFactor, TmpNumber);
        return;
    }
    if (Correcting()) {
        ShowStoredLineDetail(this, kWho, *kind, MsKalaFactor, TmpNumber, u"K_KalaRowId");
        return;
    }
    const bool out = invoice_kind::GoodsGoOut(Kind());
    // The commands pass the kinds named for the copy; for an issued invoice each is translated to
    // the warehouse document's counterpart by the direction of the goods. What is neither model
    // nor expiry falls through to serials, so a further kind needs a branch of its own.
    const D::TSKD_FormKind stored = *kind == D::SKD_TmpModel ? (out ? D::SKD_PerModel_Havaleh : D::SKD_PerModel_Resid)
                                    : *kind == D::SKD_TmpExp ? (out ? D::SKD_PerExp_Havaleh : D::SKD_PerExp_Resid)
                                                             : (out ? D::SKD_PerSerial_Havaleh : D::SKD_PerSerial_Resid);
    ShowStoredLineDetail(this, kWho, stored, MsKalaFactor, Id_Ghabz, u"K_KalaRowId");
}

// Shift+F2: a basket chosen in the picker, its goods into the copy.
void TFEditBill::SelectBasket()
{
    if (!Correcting())
        return;
    // The null character tells AddBasket to go by the basket's id. Cancelling the picker adds
    // nothing.
    if (const std::optional<TBasketChoice> b = PickBasket(this, *Entry))
        AddBasket(QChar(), b->basketId, b->multiplier);
}

// A basket's goods into the copy: by its key (Ctrl+Shift and the letter) or its id.
void TFEditBill::AddBasket(QChar key, int basketId, int multiplier)
{
    if (!Correcting() || !cxLookupAnbar->HasChoice())
        return;
    bool missing = false;
    TryDatabase(kWho, kMsgInsertFailed, [&] {
        // The result tells whether goods of the basket were missing. It is reported after the grid
        // and totals are refreshed, so the user already sees the lines that did go in, and it
        // stays false if the database step fails.
        missing = AddBasketLines({TmpNumber, cxLookupAnbar->KeyValue().toString(), TarafCode, GroupId, Chk_AutoCalcTax->isChecked()},
                                 key, basketId, multiplier);
    });
    OpenTempLines();
    RefreshTempTotals();
    markChanged();
    if (missing)
        ShowMsg(kMsgBasketGoodsMissing);
}

void TFEditBill::LineCommandClick(int position)
{
    // A disabled button emits no click, so this test matters to callers other than the button
    // itself: it holds them to the same rule.
    if (!LineCommands[position]->isEnabled())
        return;
    switch (position) {
    case 4: EditCurrentLine(); break;
    case 5: DeleteCurrentLine(); break;
    case 0: ShowLineDetail(std::nullopt); break;
    case 1: ShowLineDetail(TFSeletedKala_Detail::SKD_TmpSerial); break;
    case 2: ShowLineDetail(TFSeletedKala_Detail::SKD_TmpExp); break;
    case 3: ShowLineDetail(TFSeletedKala_Detail::SKD_TmpModel); break;
    case 6: SelectBasket(); break;
    case 7: AddGoods(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------
// The save

bool TFEditBill::ValidateInvoiceCorrection()
{
    // The lines are read from the copy again before they are judged, so the test for an empty
    // invoice rests on the database and not on what the grid last showed.
    OpenTempLines();
    if (!MsKalaFactor.Active() || MsKalaFactor.IsEmpty()) {
        ShowMsg(kMsgEditBillNoLines);
        GvKala->setFocus();
        return false;
    }
    if (Label27->text().trimmed().isEmpty()) {
        ShowMsg(kMsgEditBillNoParty);
        return false;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ShowMsg(kMsgEditBillNoNumber);
        Edit1->setFocus();
        return false;
    }
    const double gross = amountOf(cxSumPrice);
    const double payable = amountOf(cxPayable);
    const double expense = cxHazinehHaml->TryValue().value_or(Currency::FromDouble(0)).ToDouble();
    auto toDetails = [this](QWidget* w) {
        Pages->setCurrentIndex(1);
        w->setFocus();
    };
    // Equality is refused too: a discount of 1,000,000 on a gross of 1,000,000 doesn't pass, and
    // neither does a gross of 0 with no discount.
    if (amountOf(cxSumTakhfif) >= gross) {
        ShowMsg(kMsgEditBillDiscountTooBig);
        toDetails(CxTAkhfif);
        return false;
    }
    // The expense may equal the payable amount but not exceed it. The next test lets 0 through as
    // no expense, refuses amounts such as 999 and accepts 1,000.
    if (expense > payable) {
        ShowMsg(kMsgEditBillExpenseTooBig);
        toDetails(cxHazinehHaml);
        return false;
    }
    if (expense != 0 && expense < 1000) {
        ShowMsg(kMsgEditBillExpenseTooSmall);
        toDetails(cxHazinehHaml);
        return false;
    }
    return true;
}

// A sale's or a purchase return's party with a credit: the increase of the payable over
// the issued invoice's is the new debt (none when it does not rise: the balance already
// holds the issued invoice).
bool TFEditBill::CheckCorrectionCredit()
{
    if (!invoice_kind::PartyOwes(Kind()))
        return true;
    const QString credit = LatinDigits(LCredit->text().trimmed()).remove(u',');
    // An empty or zero credit means there is no limit to test, and a party without a code can't be
    // asked about.
    if (credit.isEmpty() || credit.toDouble() == 0 || Label11->text().trimmed().isEmpty())
        return true;
    const invoice_kind::TKindTables& t = Tables(Kind());
    // The answer is 1 for yes, 0 for no and 2 when the server gave none, be it a null or a failed
    // query; CreditAnswerAllows decides what each means. With 1,000,000 issued and 1,200,000 in
    // the copy, 200,000 is tested; with 900,000 in the copy the rise is negative and the credit
    // function isn't called.
    int answer = 2;
    TryDatabase(kWho, {}, [&] {
        const QVariant v = FDM1->MSConnection1.ExecuteValue(
            QStringLiteral("SELECT CASE WHEN n.Rise <= 0 THEN true ELSE dbo.G_HaveCredit($1, $2::date::timestamp, "
                           "n.Rise::dbo.money4) END FROM (SELECT (SELECT Tot_Price FROM dbo.TmpHFactor WHERE Id = $3) - "
                           "(SELECT Tot_Price FROM %1 WHERE %2 = $4) AS Rise) n")
                .arg(t.Header, t.NumberColumn),
            {Label11->text().trimmed(), sys::Clock::Today().toString(Qt::ISODate), TmpNumber, FID});
        answer = v.isNull() ? 2 : v.toBool() ? 1 : 0;
    });
    return CreditAnswerAllows(answer);
}

// The header editors into the copy's header.
bool TFEditBill::writeTempHeader()
{
    // Must run before the credit check and the correction, since both work from the copy in the
    // database and not from the editors.
    const bool out = invoice_kind::GoodsGoOut(Kind());
    const QString date = Label9->text().trimmed();
    const Currency expense = cxHazinehHaml->TryValue().value_or(Currency::FromDouble(0));
    const bool hasExpense = expense.ToDouble() > 0;
    const int basis = RG_HazHaml->ItemIndex();
    const QString deliverer = CX_Ranande->text().trimmed(), receiver = CX_Anbar->text().trimmed();
    const QString trans = out ? deliverer : receiver, recive = out ? receiver : deliverer;
    const QString refNu = cx_RefNu->text().trimmed(), refNote = cx_RefNote->text().trimmed();
    const QString refDate = cx_RefDate->text().trimmed(), due = cx_MTasvie->text().trimmed();
    const QString taxRef = Cx_taxRef->text().trimmed();
    const QString prefix = isEdition("RAVUDU") ? QStringLiteral("RE;") : isEdition("QXPOS") ? QStringLiteral("POS;") : QStringLiteral("BFO;");
    const QString note = cxTextEdit1->text(), desc = cxDesc->toPlainText();
    const QString centre = LookupMH->HasChoice() ? LookupMH->KeyValue().toString().trimmed() : QString();
    auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    return TryDatabase(kWho, kMsgDbError, [&] {
        FDM1->MSConnection1.Execute(
            QStringLiteral(
                "UPDATE dbo.TmpHFactor SET Tarikh_faktor = coalesce($1::timestamp, Tarikh_faktor), Pr_Haz_Haml = $2::numeric, "
                "AccCode_HazFactor = $3, Divided_Kind_Haz_Haml = coalesce($4::boolean, Divided_Kind_Haz_Haml), Note = $5, "
                "TDesc = $6, ExC_Code = $7, Trans_Name = coalesce($8, Trans_Name), Recive_Name = coalesce($9, Recive_Name), "
                "RefNu = coalesce($10, RefNu), RefNote = coalesce($11, RefNote), RefShDate = coalesce($12, RefShDate), "
                "Usance = coalesce($13, Usance), TaxRef = $14 WHERE Id = $15"),
            {IsValidFarsiDate(date) ? QVariant(QDateTime(FarsiStrToDate(date), QTime(0, 0))) : QVariant(),
             hasExpense ? expense.ToString() : QStringLiteral("0"), hasExpense ? orNull(Acc_Code) : QVariant(),
             basis == 0 ? QVariant(false) : basis == 1 ? QVariant(true) : QVariant(), orNull(note), orNull(desc),
             orNull(centre), orNull(trans), orNull(recive), orNull(refNu), orNull(refNote),
             IsValidFarsiDate(refDate) ? QVariant(refDate) : QVariant(), IsValidFarsiDate(due) ? QVariant(due) : QVariant(),
             taxRef.isEmpty() ? QVariant() : QVariant(prefix + taxRef), TmpNumber});
    });
}

bool TFEditBill::SaveInvoiceCorrection(bool printAfterSave)
{
    if (!Correcting())
        return false;
    // The order is fixed: the checks come first, then the header is written, then the credit is
    // tested against the written copy, then the commission row, and the correction last. A false
    // result before the correction leaves the issued invoice as it was and the copy open for
    // another try.
    if (!ValidateInvoiceCorrection())
        return false;
    if (!writeTempHeader())
        return false;
    if (!CheckCorrectionCredit()) {
        CanSelectGuy = false;
        return false;
    }
    // The visitor's commission row (a refusal or a database error is shown and the save
    // goes on).
    const QString visitor = cxLoockUpVisitor->HasChoice() ? cxLoockUpVisitor->KeyValue().toString().trimmed() : QString();
    if (!visitor.isEmpty()) {
        TVisitorKarmozd k;
        k.tmpId = TmpNumber;
        k.visitor = visitor;
        k.shape = QStringLiteral("F");
        // The agreement number is known just from the visitor list, so the list must still contain
        // the visitor; otherwise the commission row goes with the structure's own default.
        if (MSVisitor.Active() && MSVisitor.Locate(u"V_Code", visitor))
            k.agreementId = MSVisitor.FieldByName(u"AgreeID").AsInteger();
        TryDatabase(kWho, {}, [&] {
            k.amount = CalcVisitorWage(TmpNumber, visitor, k.description, QDateTime(FarsiStrToDate(Label9->text()), QTime(0, 0)));
        });
        SaveVisitorKarmozd(kWho, k);
    } else {
        TryDatabase(kWho, kMsgDbError, [&] {
            // With no visitor chosen, the copy's commission is removed, so one carried over from
            // before doesn't go into the corrected invoice.
            FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Del_TmpBill_Karmozd($1)"), {TmpNumber});
        });
    }
    const TInvoiceKind kind = Kind();
    // A sale to the company's default party passes on the name, address and phone shown on the
    // form; for any other party these three go out empty. An unset default party matches nobody.
    const bool walkIn = kind == TInvoiceKind::Sale && !CompanyOptions().Def_G_Code.trimmed().isEmpty() && TarafCode.trimmed() == CompanyOptions().Def_G_Code.trimmed();
    TRecord rec{{QStringLiteral("TmpId"), TmpNumber},
                {QStringLiteral("Number"), Edit1->text().trimmed().toInt()},
                {QStringLiteral("Party"), Label27->text().trimmed()},
                {QStringLiteral("Nu_Sanad"), Label23->text().trimmed()},
                {QStringLiteral("NuGhabz"), Label25->text().trimmed().toInt()}};
    if (kind == TInvoiceKind::Sale) {
        rec.Set(QStringLiteral("T_Name"), walkIn ? Label12->text().trimmed() : QString());
        rec.Set(QStringLiteral("T_Addr"), walkIn ? Label14->text().trimmed() : QString());
        rec.Set(QStringLiteral("T_Tel1"), walkIn ? Label19->text().trimmed() : QString());
    }
    const TOpResult r = RunOperation(InvoiceCorrectionOperation(kind), rec, kWho);
    // A failed run ends here with no change of focus, whereas a refusal by the procedure goes on
    // to the code's own handling below.
    if (r.kind == TOpResult::Failed)
        return false;
    if (!r.Ok()) {
        CanSelectGuy = false;
        switch (r.code) {
        // These refusals concern the lines or the accounts behind them and return to the goods
        // grid; -16 concerns the expense and opens the details page. Of the rest, the shortage
        // codes offer their list and the others go to the invoice number.
        case -3: case -4: case -15: case -18: case -19: case -20: case -22: case -40: GvKala->setFocus(); break;
        case -16: Pages->setCurrentIndex(1); cxHazinehHaml->setFocus(); break;
        default:
            if (correctionShortage(r.code))
                showCorrectionShortage(r.code);
            else
                Edit1->setFocus();
            break;
        }
        return false;
    }
    // On success the code is the voucher's number, which is why it is shown as such.
    ShowMsg(QStringLiteral("فاکتور مورد نظر اصلاح شد\rشماره سند  = ") + QString::number(r.code) + QStringLiteral("\r") +
            QStringLiteral("شماره قبض انبار  =  ") + Label25->text().trimmed());
    // The tax-system resend of an edited sale waits for the tax subsystem's edit copy.
    TmpNumber = 0;   // the procedure spent the copy
    if (printAfterSave)
        PrintInvoice();
    // The change mark is cleared before the screen closes, so closing finds no unsaved correction
    // on record.
    ChangeDetail = false;
    dxButton5->setEnabled(false);
    Label4->clear();
    CloseScreen();
    return true;
}

void TFEditBill::showCorrectionShortage(int code)
{
    const std::optional<TLessMojodiKind> kind = correctionShortage(code);
    GvKala->setFocus();
    // The list opens just when the user agrees. The copy still exists at this point because the
    // correction was refused, so its lines can be set against the issued invoice named by FID.
    if (!kind || AskMsg(kMsgIssueAskShortage, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TLessMojodiCall c;
    c.kind = *kind;
    c.tempId = TmpNumber;
    c.stored = storedOf(Kind());
    c.number = FID;
    ShowLessMojodi(this, c);
    GvKala->setFocus();
}

void TFEditBill::dxButton5Click()
{
    // The button is enabled by markChanged, so its state doubles as the record that there is
    // something to save, and the method does nothing on an unchanged copy.
    if (dxButton5->isEnabled())
        SaveInvoiceCorrection(false);
}
