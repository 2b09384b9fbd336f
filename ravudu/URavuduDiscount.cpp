/*
 * Reads, applies and stores the discount rules and shows them on a screen of one or two lists. For
 * a sale, ActiveRetailRule fetches the rule in force and ApplyInvoiceRule turns an invoice rule
 * into rials. For editing, a list's command opens TFRavuduDiscount_NE, whose values go through
 * RavuduRuleRecord to the New or Edit operation; SaveRavuduRule sends a draft to the same
 * operations without a dialog. The operations declare the two rule tables as changed and the lists
 * watch those tables. RavuduKindCode picks the layout, and branch mode closes the screen's ways to
 * write.
 */
#include "ravudu/URavuduDiscount.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/URavuduDiscount_NE.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A null argument stands for the main company connection, which is why the public functions can
// default theirs to nullptr.
db::Connection* companyConnection(db::Connection* c) { return c ? c : &FDM1->MSConnection1; }

// Whole rials of num / den (den > 0), halves to the even neighbour.
qint64 roundedQuotient(__int128 num, __int128 den)
{
    // The rounding works on the magnitude and the sign is put back at the end, so -7/2 gives -4
    // just as 7/2 gives 4.
    const bool negative = num < 0;
    if (negative)
        num = -num;
    __int128 q = num / den;
    const __int128 r = num % den;
    // Doubling the remainder compares it with one half without fractions. 5/2 leaves r = 1,
    // exactly half, and q = 2 is even, so it stays 2; 7/2 leaves the same half with q = 3, which
    // is odd and goes up to 4.
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return qint64(negative ? -q : q);
}

// The operations below take this list while the file's constants are being initialised, so it has
// to stay above them. WatchTables gets the same list, which ties a write to the lists that must
// show it.
const QStringList kRuleTables{QStringLiteral("RavuduDiscount_H"), QStringLiteral("RavuduDiscount_D")};

// The arguments New and Edit have in common. They are looked up by name in the operation's record,
// so a name here must also be one that RavuduRuleRecord sets. New puts a constant 0 in front of
// them where Edit passes RD_ID.
#define QX_RULE_ARGS "Dis_FromDate", "Dis_ToDate", "Dis_FromTime", "Dis_ToTime", "Dis_Note", "Dis_KindOfKala", \
                     "Dis_FreeKind", "Dis_FreeQty", "Kind", "K_Codes", "K_Kinds", "K_Amounts"

}  // namespace

// The outcomes turn the procedure's negative codes into messages. Codes -2 and -3 also carry a
// field name, the one the editor gives to the matching date or time row, so the refusal can be
// tied to a box.
const TOperation kNewRavuduDiscount{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_RavuduDiscount;1"),
    .args = {Const("SugRD_ID", 0), QX_RULE_ARGS},
    .outcomes = {{-1, "ثبت تخفيفات كالا با مشكل مواجه شد."}, {-2, kMsgRuleDatesTaken, "Dis_FromDate"},
                 {-3, kMsgRuleHoursTaken, "Dis_FromTime"}, {-4, kMsgRuleWithoutGoods}},
    .failureCode = true,
    .errorDetail = true,
    .done = QStringLiteral("ثبت تخفيفات كالا با موفقيت انجام شد."),
    .changes = kRuleTables,
};

// Differs from the New operation in passing the rule's key, in returning to that key through
// locate, and in code -5: a stored rule can't change between invoice and goods. The editor keeps
// to the same rule by disabling its kind choice once a stored rule is loaded.
const TOperation kEditRavuduDiscount{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_RavuduDiscount;1"),
    .args = {"RD_ID", QX_RULE_ARGS},
    .outcomes = {{-1, "اصلاح تخفيفات كالا با مشكل مواجه شد."}, {-2, kMsgRuleDatesTaken, "Dis_FromDate"},
                 {-3, kMsgRuleHoursTaken, "Dis_FromTime"}, {-4, kMsgRuleWithoutGoods},
                 {-5, "نوع تخفيف (فاكتور يا كالا) پس از ثبت قابل تغيير نمي باشد."}},
    .failureCode = true,
    .errorDetail = true,
    .done = QStringLiteral("اصلاج تخفيفات كالا با موفقيت انجام شد."),
    .locate = QStringLiteral("RD_ID"),
    .changes = kRuleTables,
};
#undef QX_RULE_ARGS

const TOperation kDelRavuduDiscount{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_RavuduDiscount;1"),
    .args = {"RD_ID"},
    .outcomes = {{-1, "حذف تخفيفات كالا با مشكل مواجه شد."}},
    .failureCode = true,
    .errorDetail = true,
    .done = QStringLiteral("حذف تخفيفات كالا با موفقيت انجام شد."),
    .changes = kRuleTables,
};

// The moved rule is RD_ID1; the list comes back to it.
const TOperation kSwapRavuduDiscountPriority{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Swap_RavuduDiscountPriority;1"),
    .args = {"RD_ID1", "RD_ID2"},
    .failureCode = true,
    .errorDetail = true,
    .locate = QStringLiteral("RD_ID1"),
    .changes = kRuleTables,
};

// Takes the first row of the server function and nothing after it, so the choice between several
// rules is the server's. Nothing is cached: a later call can give another rule as time passes.
TRetailRule ActiveRetailRule(db::Connection* c)
{
    db::Query q(companyConnection(c));
    q.SetSQL(QStringLiteral("SELECT RD_ID, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty FROM dbo.RavuduDiscountInForce()"));
    q.Open();
    TRetailRule rule;
    // No row gives the default rule with rdId 0. InForce, IsInvoiceRule and IsGoodsRule are then
    // false, and ApplyInvoiceRule returns zero for it without a separate test by the caller.
    if (q.IsEmpty())
        return rule;
    rule.rdId = q.FieldByName(u"RD_ID").AsInteger();
    rule.kindOfKala = q.FieldByName(u"Dis_KindOfKala").AsString();
    rule.freeKind = q.FieldByName(u"Dis_FreeKind").AsInteger();
    rule.freeQty = q.FieldByName(u"Dis_FreeQty").AsCurrency();
    return rule;
}

Currency ApplyInvoiceRule(Currency sumPrice, Currency sumTax, const TRetailRule& rule)
{
    // The test on both sums matters for a fixed amount, which would otherwise be granted on an
    // invoice that has no value yet.
    if (!rule.IsInvoiceRule() || (sumPrice == Currency() && sumTax == Currency()))
        return {};
    // A fixed amount doesn't depend on the sums. A kind other than 0 is worked out as a percentage
    // below.
    if (rule.freeKind == 0)
        return rule.freeQty.RoundedToRial();
    // (sum × percentage) / 100 on the raw four-decimal values, rounded once.
    const __int128 total = __int128(sumPrice.Raw()) + sumTax.Raw();
    // Both factors carry the four-decimal scale, so it is divided out twice, and 100 turns the
    // percentage into a fraction. For 1000 + 90 rials at 5%: 10,900,000 × 50,000 / 10,000,000,000
    // = 54.5, which rounds to the even 54. The product needs 128 bits: 2,000,000,000 rials at 50%
    // already gives 10^19, more than a signed 64-bit integer holds.
    const __int128 den = __int128(Currency::Scale) * Currency::Scale * 100;
    return Currency::FromRials(roundedQuotient(total * rule.freeQty.Raw(), den));
}

// The comparison is exact and case-sensitive; a missing or different setting counts as "R".
QString RavuduKindCode()
{
    return InstallSettings::Read().ravuduKind == u"Store" ? QStringLiteral("S") : QStringLiteral("R");
}

// The one place where a draft becomes procedure arguments; both SaveRavuduRule and the editor's
// Store use it, so defaults and the goods arrays come out the same either way. The kind argument
// is the installation's "R" or "S", not the amount or percentage kind.
TRecord RavuduRuleRecord(const TRavuduRuleDraft& rule, const QString& kind)
{
    const bool goods = rule.kindOfKala == u"L";
    QStringList codes, amounts;
    QList<qint64> kinds;
    // The three lists are parallel: position i in each describes the same good. For one good at 10
    // percent and a second at 5000 rials, the kinds are 1, 0 and the amounts 10, 5000 in that
    // order. For an invoice rule they stay empty, even if the draft still carries goods.
    if (goods)
        for (const TRavuduRuleGood& g : rule.goods) {
            codes << g.kCode;
            kinds << g.kind;
            amounts << g.price.ToString();
        }
    TRecord r;
    r.Set(QStringLiteral("RD_ID"), rule.rdId);
    r.Set(QStringLiteral("Dis_FromDate"), rule.fromDate.startOfDay());
    r.Set(QStringLiteral("Dis_ToDate"), rule.toDate.startOfDay());
    // Blank hours become a range covering nearly the whole day, so the procedures receive hours in
    // the retail layout too, where the editor has no time rows.
    r.Set(QStringLiteral("Dis_FromTime"), rule.fromTime.trimmed().isEmpty() ? QStringLiteral("00:01:00") : rule.fromTime.trimmed());
    r.Set(QStringLiteral("Dis_ToTime"), rule.toTime.trimmed().isEmpty() ? QStringLiteral("23:59:00") : rule.toTime.trimmed());
    r.Set(QStringLiteral("Dis_Note"), rule.note.trimmed());
    r.Set(QStringLiteral("Dis_KindOfKala"), rule.kindOfKala);
    // A goods rule has its kinds and amounts on its lines. The header gets the neutral pair 2 and
    // 0, whatever the draft's own freeKind and freeQty say.
    r.Set(QStringLiteral("Dis_FreeKind"), goods ? 2 : rule.freeKind);
    r.Set(QStringLiteral("Dis_FreeQty"), QVariant::fromValue(goods ? Currency() : rule.freeQty));
    r.Set(QStringLiteral("Kind"), kind);
    r.Set(QStringLiteral("K_Codes"), db::ArrayText(codes));
    r.Set(QStringLiteral("K_Kinds"), db::ArrayText(kinds));
    // The array literal is put together by hand because the amounts travel as number text, which
    // needs no quoting inside the braces. No goods gives "{}", an empty array.
    r.Set(QStringLiteral("K_Amounts"), QStringLiteral("{%1}").arg(amounts.join(u',')));
    return r;
}

// The transaction is opened before the operation runs on the same connection, so the header and
// the goods lines succeed or fail together.
int SaveRavuduRule(const TRavuduRuleDraft& rule, const QString& kind, db::Connection* c)
{
    db::Connection& conn = *companyConnection(c);
    TRecord out;
    db::Transaction work(conn);
    // The record carries RD_ID in both cases; the New operation simply doesn't list it among its
    // arguments.
    const TOperation& op = rule.rdId == 0 ? kNewRavuduDiscount : kEditRavuduDiscount;
    const int code = ExecuteOperation(op, RavuduRuleRecord(rule, kind), conn, out);
    // Commit is reached for code 1 and no other. On a refusal, or if ExecuteOperation throws, the
    // transaction object goes out of scope without it.
    if (code == 1)
        work.Commit();
    return code;
}

// RowID order keeps the goods as they were saved. The inner join returns the lines whose code has
// a row in KalaId, because the name comes from there.
TRavuduRuleGoods LoadRavuduRuleGoods(int rdId, db::Connection* c)
{
    db::Query q(companyConnection(c));
    q.SetSQL(QStringLiteral("SELECT d.RD_KCode, k.K_Name1, d.RD_FreeKind, d.RD_FreeQty FROM dbo.RavuduDiscount_D d "
                            "JOIN dbo.KalaId k ON k.K_Code = d.RD_KCode WHERE d.RD_ID = :RD_ID ORDER BY d.RowID"));
    q.ParamByName(u"RD_ID").SetAsInteger(rdId);
    q.Open();
    TRavuduRuleGoods out;
    // The braces fill TRavuduRuleGood by position: code, name, price, kind. The price therefore
    // comes before the kind, the reverse of their order in the SELECT.
    for (q.First(); !q.Eof(); q.Next())
        out.append({q.FieldByName(u"RD_KCode").AsString(), q.FieldByName(u"K_Name1").AsString(),
                    q.FieldByName(u"RD_FreeQty").AsCurrency(), q.FieldByName(u"RD_FreeKind").AsInteger()});
    return out;
}

// ---- The rule screen ---------------------------------------------------------------------

namespace {

// Shared start of the three list queries; the trailing space matters, since WHERE or ORDER BY is
// appended directly. FreeKind and FreeQty are for display and differ from Dis_FreeKind and
// Dis_FreeQty: for a goods rule they are an empty text and NULL, so the list doesn't show the
// header's neutral 0 as a discount.
const QString kRuleColumns = QStringLiteral(
    "SELECT h.RD_ID, h.Dis_Note, h.Dis_IsActive, h.Dis_FromDate, h.Dis_ToDate, h.Dis_FromTime, h.Dis_ToTime, "
    "h.Dis_KindOfKala, h.Dis_FreeKind, h.Dis_FreeQty, h.Dis_Priority, dbo.PDate(h.Dis_FromDate) AS AzDate, "
    "dbo.PDate(h.Dis_ToDate) AS TaDate, CASE h.Dis_FreeKind WHEN 0 THEN 'مبلغ' WHEN 1 THEN 'درصد' ELSE '' END AS FreeKind, "
    "CASE WHEN h.Dis_KindOfKala = 'A' THEN h.Dis_FreeQty END AS FreeQty, "
    "CASE h.Dis_KindOfKala WHEN 'A' THEN 'فاکتور' ELSE 'کالا' END AS KindOfKala FROM dbo.RavuduDiscount_H h ");

// The installation's rights of a rule operation: the retail program's or the stations'.
bool ruleRight(bool store, TypeAmaliat a)
{
    return store ? UserAccess.F_PosTakhfif.Has(a) : UserAccess.F_RavuduTakhfif.Has(a);
}

}  // namespace

// The command mask leaves out CmdNew because the button for it belongs to the surrounding screen,
// but the command is still set up below so that TFRavuduDiscount::NewRule can run it. The data
// set, grids, signals and rights are prepared first and the list is opened last.
TRavuduRuleList::TRavuduRuleList(QWidget* parent, Which which, bool store)
    : TMarketPage(parent, false, CmdEdit | CmdDelete | CmdRefresh), which_(which), store_(store)
{
    // Indexed by Which, so the order has to follow the enum.
    static const char* const names[] = {"FRavuduRules", "FInvoiceRules", "FGoodsRules"};
    setObjectName(QLatin1String(names[which]));
    MsRules.setObjectName(QStringLiteral("MsRules"));
    MsRules.SetConnection(&FDM1->MSConnection1);
    // The goods rules are sorted with the highest priority on top, and the newer rule first among
    // equals. MovePriority relies on this: "up" is the row above, so it is also the next higher
    // priority.
    MsRules.SetSQL(kRuleColumns + (which == AllRules       ? QStringLiteral("ORDER BY h.Dis_FromDate, h.RD_ID")
                                   : which == InvoiceRules ? QStringLiteral("WHERE h.Dis_KindOfKala = 'A' ORDER BY h.Dis_FromDate, h.RD_ID")
                                                           : QStringLiteral("WHERE h.Dis_KindOfKala = 'L' ORDER BY h.Dis_Priority DESC, h.RD_ID DESC")));
    SetListDataSet(&MsRules, QStringLiteral("RD_ID"));
    const grid::GridColumn note{QStringLiteral("Dis_Note"), QStringLiteral("شرح"), 220, true, true};
    const grid::GridColumn az{QStringLiteral("AzDate"), QStringLiteral("تاريخ اعمال"), 85, true, true};
    const grid::GridColumn ta{QStringLiteral("TaDate"), QStringLiteral("تاريخ اتمام"), 85, true, true};
    const grid::GridColumn azTime{QStringLiteral("Dis_FromTime"), QStringLiteral("ساعت اعمال"), 75, true, true};
    const grid::GridColumn taTime{QStringLiteral("Dis_ToTime"), QStringLiteral("ساعت پايان"), 75, true, true};
    const grid::GridColumn kind{QStringLiteral("FreeKind"), QStringLiteral("نوع تخفيف"), 75, true, true};
    const grid::GridColumn qty{QStringLiteral("FreeQty"), QStringLiteral("مقدار تخفيف"), 100, true, true};
    // The priority column exists for the goods rules alone. Its flag follows the same BranchMode
    // test as placeArrows, so a branch doesn't get a column without arrows.
    if (which == AllRules)
        Grid->SetColumns({note, az, ta, {QStringLiteral("KindOfKala"), QStringLiteral("اعمال بر"), 70, true, true}, kind, qty});
    else if (which == InvoiceRules)
        Grid->SetColumns({note, az, ta, azTime, taTime, kind, qty});
    else
        Grid->SetColumns({note, az, ta, azTime, taTime,
                          {QStringLiteral("Dis_Priority"), QStringLiteral("تغيير اولويت"), 90, !Installation().BranchMode, true}});

    auto* list = qobject_cast<QVBoxLayout*>(Tb_List->layout());
    if (store) {
        // The header bar over the grid: delete and edit of its current rule.
        L_Caption = ui::Named(new QLabel(which == InvoiceRules ? QStringLiteral("ليست تخفيف هاي اعمال شده بر فاکتور در صندوق فروش :")
                                                               : QStringLiteral("ليست تخفيف هاي اعمال شده بر کالا در صندوق فروش :"),
                                         Tb_List),
                              "L_Caption");
        auto* bar = new QHBoxLayout;
        // The buttons already exist in the base page; adding them to this bar takes them out of
        // any layout they were in, and index 0 puts the bar above the grid.
        B_Delete->setText(QStringLiteral("F3 = حذف "));
        B_Edit->setText(QStringLiteral("F4 =  اصلاح"));
        bar->addWidget(L_Caption);
        bar->addStretch();
        bar->addWidget(B_Delete);
        bar->addWidget(B_Edit);
        list->insertLayout(0, bar);
    } else {
        B_Edit->setText(QStringLiteral("اصلاح   F4"));
        B_Delete->setText(QStringLiteral("حذف   F3"));
    }
    if (which != InvoiceRules) {
        // The detail level: the current rule's goods lines.
        MsLines.setObjectName(QStringLiteral("MsLines"));
        MsLines.SetConnection(&FDM1->MSConnection1);
        MsLines.SetSQL(QStringLiteral("SELECT d.RowID, d.RD_ID, d.RD_KCode, k.K_Name1, d.RD_FreeKind, "
                                      "CASE d.RD_FreeKind WHEN 1 THEN 'درصد' ELSE 'مبلغ' END AS FreeKind, d.RD_FreeQty "
                                      "FROM dbo.RavuduDiscount_D d JOIN dbo.KalaId k ON k.K_Code = d.RD_KCode "
                                      "WHERE d.RD_ID = :RD_ID ORDER BY d.RowID"));
        // No stored rule has the number 0, so the detail query has a valid parameter and no rows
        // until followRule supplies a rule.
        MsLines.ParamByName(u"RD_ID").SetValue(0);
        G_Lines = grid::NewBoundGrid(Tb_List, "G_Lines", &MsLines,
                                     {{QStringLiteral("RD_KCode"), QStringLiteral("کد کالا"), 100, true, true},
                                      {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 220, true, true},
                                      {QStringLiteral("FreeKind"), QStringLiteral("نوع تخفيف"), 75, true, true},
                                      {QStringLiteral("RD_FreeQty"), QStringLiteral("مقدار تخفيف"), 100, true, true}});
        list->addWidget(G_Lines, 1);
        // Two signals are needed: one for moving the cursor, the other for a reloaded list, where
        // another rule may have become current.
        connect(&MsRules, &db::DataSet::CurrentChanged, this, &TRavuduRuleList::followRule);
        connect(&MsRules, &db::DataSet::Reset, this, &TRavuduRuleList::followRule);
    }
    if (which == GoodsRules)
        connect(&MsRules, &db::DataSet::Reset, this, &TRavuduRuleList::placeArrows);

    // New and Edit share one dialog class, which tells them apart by RD_ID when it loads. The
    // layout flag is captured by value because the factory is called long after this constructor
    // has returned.
    const auto dialog = [store](QWidget* o) -> TEditDialog* { return new TFRavuduDiscount_NE(o, store); };
    SetCommand(CmdNew, {.op = &kNewRavuduDiscount, .dialog = dialog, .title = QStringLiteral("تخفيفات کالا")});
    SetCommand(CmdEdit, {.op = &kEditRavuduDiscount, .dialog = dialog, .title = QStringLiteral("تخفيفات کالا")});
    SetCommand(CmdDelete, {.op = &kDelRavuduDiscount, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    SetEmptyText(CmdEdit, QStringLiteral("داده اي براي اصلاح وجود ندارد."));
    SetEmptyText(CmdDelete, QStringLiteral("داده اي براي حذف وجود ندارد."));
    // At a branch the rules are the centre's: nothing changes here.
    const auto right = [store](TypeAmaliat a) { return [store, a] { return !Installation().BranchMode && ruleRight(store, a); }; };
    SetRight(CmdNew, right(FA_New));
    SetRight(CmdEdit, right(FA_Edit));
    SetRight(CmdDelete, right(FA_Del));
    WatchTables(kRuleTables);
    // Opening comes after the connections above, so that signals sent by the first load reach
    // followRule and placeArrows.
    OpenList();
}

// A changed parameter takes effect by closing and opening the query again. Without a current rule
// the key converts to 0, which empties the goods lines.
void TRavuduRuleList::followRule()
{
    TryDatabase(objectName(), {}, [this] {
        MsLines.ParamByName(u"RD_ID").SetValue(CurrentKey().toInt());
        MsLines.Close();
        MsLines.Open();
    });
}

// Gives each visible row a cell widget with two buttons. The buttons know their row by number, so
// they have to be built again after a reload.
void TRavuduRuleList::placeArrows()
{
    if (Installation().BranchMode || !MsRules.Active())
        return;
    const int column = Grid->ModelColumn(QStringLiteral("Dis_Priority"));
    for (int row = 0; row < MsRules.ViewRowCount(); ++row) {
        auto* cell = new QWidget;
        auto* arrows = new QHBoxLayout(cell);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(2);
        for (const bool up : {true, false}) {
            auto* b = new QPushButton(up ? QStringLiteral("▲") : QStringLiteral("▼"), cell);
            b->setObjectName(QStringLiteral("%1%2").arg(up ? u"B_Up" : u"B_Down").arg(row));
            b->setAutoDefault(false);
            // Without focus of their own the buttons leave it in the grid, where F3 and F4 work.
            b->setFocusPolicy(Qt::NoFocus);
            b->setFlat(true);
            connect(b, &QPushButton::clicked, this, [this, row, up] {
                // MovePriority acts on the current row, so the cursor must first go to the row
                // whose arrow was clicked.
                MsRules.MoveToViewRow(row);
                MovePriority(up);
            });
            arrows->addWidget(b);
        }
        // The view takes ownership of the cell and deletes the one it replaces, so repeated calls
        // don't pile up widgets.
        Grid->setIndexWidget(Grid->model()->index(row, column), cell);
    }
}

// Finds the button by the name placeArrows gave it. The result is null for a row out of range and
// where no arrows were placed, as at a branch.
QPushButton* TRavuduRuleList::ArrowButton(int viewRow, bool up) const
{
    if (!Grid->model() || viewRow < 0 || viewRow >= Grid->model()->rowCount())
        return nullptr;
    QWidget* cell = Grid->indexWidget(Grid->model()->index(viewRow, Grid->ModelColumn(QStringLiteral("Dis_Priority"))));
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("%1%2").arg(up ? u"B_Up" : u"B_Down").arg(viewRow)) : nullptr;
}

// Swaps the current rule with its neighbour in the view. For current row 2, up pairs it with row 1
// and down with row 3; the stored priorities are exchanged by the procedure, not computed here.
void TRavuduRuleList::MovePriority(bool up)
{
    if (which_ != GoodsRules || Installation().BranchMode || !MsRules.Active() || MsRules.IsEmpty())
        return;
    // placeArrows doesn't look at the user's rights, so the arrows can be clicked without the
    // right to edit and the refusal has to come here.
    if (!ruleRight(store_, FA_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    const int row = MsRules.CurrentViewRow();
    const int other = up ? row - 1 : row + 1;
    // The first row has none above it, the last none below: nothing changes.
    if (other < 0 || other >= MsRules.ViewRowCount())
        return;
    // Both keys are read before the operation runs, since it can reload the list and move the
    // cursor. The moved rule must be RD_ID1, the key the operation returns to.
    const QVariant moved = MsRules.FieldByName(u"RD_ID").Value();
    const QVariant neighbour = MsRules.ViewValue(other, MsRules.FieldByName(u"RD_ID").Index());
    Run(kSwapRavuduDiscountPriority, TRecord{{QStringLiteral("RD_ID1"), moved}, {QStringLiteral("RD_ID2"), neighbour}});
}

// The layout is decided once, in the initialiser, and stays for the life of the form. Both pages
// are created, but just the chosen one gets lists.
TFRavuduDiscount::TFRavuduDiscount(QWidget* owner) : TQxForm(owner), Store(RavuduKindCode() == u"S")
{
    setObjectName(QStringLiteral("FRavuduDiscount"));
    setWindowTitle(QStringLiteral("اعمال تخفيفات كالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    Tb_Ravudu = ui::Named(new QWidget(PageControl), "Tb_Ravudu");
    Tb_Pos = ui::Named(new QWidget(PageControl), "Tb_Pos");
    PageControl->addWidget(Tb_Ravudu);
    PageControl->addWidget(Tb_Pos);
    root->addWidget(PageControl, 1);
    // The lists of the other layout stay null, so code using them has to go by Store, as NewRule
    // and PrintedList do.
    RavuduList = InvoiceList = GoodsList = nullptr;
    if (Store) {
        auto* pos = new QVBoxLayout(Tb_Pos);
        pos->setContentsMargins(0, 0, 0, 0);
        InvoiceList = new TRavuduRuleList(Tb_Pos, TRavuduRuleList::InvoiceRules, true);
        GoodsList = new TRavuduRuleList(Tb_Pos, TRavuduRuleList::GoodsRules, true);
        pos->addWidget(InvoiceList, 2);
        pos->addWidget(GoodsList, 3);
        PageControl->setCurrentWidget(Tb_Pos);
    } else {
        auto* ravudu = new QVBoxLayout(Tb_Ravudu);
        ravudu->setContentsMargins(0, 0, 0, 0);
        RavuduList = new TRavuduRuleList(Tb_Ravudu, TRavuduRuleList::AllRules, false);
        ravudu->addWidget(RavuduList);
        PageControl->setCurrentWidget(Tb_Ravudu);
    }
    auto* buttons = new QHBoxLayout;
    B_New = ui::Named(new QPushButton(QStringLiteral("جديد    F2"), this), "B_New");
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ لیست کالاها"), this), "B_Print");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    for (QPushButton* b : {B_New, B_Print})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(B_Back);
    for (QPushButton* b : {B_New, B_Print, B_Back})
        b->setAutoDefault(false);
    root->addLayout(buttons);
    B_New->setEnabled(!Installation().BranchMode && ruleRight(Store, FA_New));
    connect(B_New, &QPushButton::clicked, this, &TFRavuduDiscount::NewRule);
    connect(B_Print, &QPushButton::clicked, this, &TFRavuduDiscount::PrintRule);
    connect(B_Back, &QPushButton::clicked, this, &TQxForm::CloseScreen);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // F2 works while the focus is inside this form, so it doesn't answer for another window.
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut isn't tied to the button; without this line F2 would call NewRule where the
    // button is disabled.
    f2->setEnabled(B_New->isEnabled());
    connect(f2, &QShortcut::activated, this, &TFRavuduDiscount::NewRule);
    resize(860, 560);
}

void TFRavuduDiscount::NewRule()
{
    if (Installation().BranchMode)
        return;
    // Both lists watch the rule tables: a new rule of either kind shows in its own.
    (Store ? InvoiceList : RavuduList)->RunCommand(TListForm::CmdNew);
}

// Printing is governed by the goods print right, not by the discount rights, and isn't closed at a
// branch. In the sale stations' layout it covers the current goods rule and not the invoice list.
void TFRavuduDiscount::PrintRule()
{
    if (!UserAccess.F_Kala.Has(K_Print)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TRavuduRuleList* list = PrintedList();
    if (!list->MsRules.Active() || list->MsRules.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("POS_Takhfif"));
    if (!FDM1->LoadReport(name))
        return;
    // The rule's number has to be set between loading the template and showing the report, since
    // it belongs to the report now loaded.
    FDM1->frxReport1.SetVariable(QStringLiteral("TCode"), list->CurrentKey());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRavuduDiscount::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRavuduDiscountScreens() { RegisterScreen<TFRavuduDiscount>(QStringLiteral("TFRavuduDiscount")); }
