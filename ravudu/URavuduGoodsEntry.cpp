/*
 * Turns what the cashier types, scans or picks into writes on the temporary lines of f_.TmpNumber,
 * and works only while f_.Correcting() holds. Text from the search box is resolved to a goods
 * code, goodsStep reads the goods row, and the goods then go to a one-unit write, a scale write or
 * the line dialog; the search window and the edit command lead to the dialog directly. The
 * selected warehouse code and the shared list FDM1->MsKalaExits belong together, so the list is
 * ensured for that code before it is searched. Database work runs in TryDatabase callbacks that
 * leave their outcome in captured variables, and a successful write ends in changed(), which shows
 * the lines again and recomputes the totals.
 */
#include "ravudu/URavuduGoodsEntry.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UScaleBarcode.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "goods/search/USearchKala.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UR_SelectKalaCall.h"
#include "ravudu/URavudu_NE.h"
#include "documents/UGoodsLineEntry.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kGoodsWho = QStringLiteral("FRavudu_NE");
db::Connection& goodsConn() { return FDM1->MSConnection1; }
// A NULL amount becomes zero, so a goods without a station price arrives as StationPrice ==
// Currency(), which is how the callers test for a missing price.
Currency goodsAmount(const QVariant& v) { return v.isNull() ? Currency() : Currency::FromString(v.toString()); }

// The quantity in the second unit: to two decimals, 0 without a pack size.
Quantity goodsPacks(Quantity qty, Quantity perBox) { return perBox.IsZero() ? Quantity() : (qty / perBox).Rounded(2); }

// Quantity is a scaled integer, so one unit is the raw value Scale; the 90000 limit in
// QuickCommand is built the same way.
const Quantity kGoodsOne = Quantity::FromRaw(Quantity::Scale);

// The characters the search box ignores.
const QString kGoodsIgnored = QStringLiteral("!#$%()@\\^|~");

}  // namespace

TRavuduGoodsEntry::TRavuduGoodsEntry(TFRavudu_NE& form) : QObject(&form), f_(form)
{
    // The filter sees each key before the box does, which lets eventFilter swallow a character
    // before it becomes text.
    f_.Ed_SearchKala->installEventFilter(this);
    // WarehouseChosen runs first because it settles SelectedAnbarCode; the focus moves to the
    // search box only when a warehouse is really chosen.
    connect(f_.cxLookupAnbar, &ui::LookupBox::Chosen, this, [this] {
        WarehouseChosen();
        if (f_.cxLookupAnbar->HasChoice())
            f_.Ed_SearchKala->setFocus();
    });
}

bool TRavuduGoodsEntry::active() const { return f_.Correcting(); }

// The first letter of repeatPolicy wins over the company option. With "q" the result is 'Q'; with
// an empty text, option 0 gives 'A', 2 gives 'Q' and any other value, such as 1, gives 'N'.
QChar TRavuduGoodsEntry::policy() const
{
    if (!repeatPolicy.isEmpty())
        return repeatPolicy.at(0).toUpper();
    return CompanyOptions().SysActionOnRepeatKala == 0 ? u'A' : CompanyOptions().SysActionOnRepeatKala == 2 ? u'Q' : u'N';
}

// The refused text stays in the box but selected, so the next scan or key replaces it without a
// separate clearing step.
void TRavuduGoodsEntry::refuseText(const QString& message, int beepMs)
{
    PlayBeep(3300, quint32(beepMs));
    ShowMsg(message);
    f_.Ed_SearchKala->setFocus();
    f_.Ed_SearchKala->selectAll();
}

// An empty choice must close the list and empty SelectedAnbarCode together, since haveWarehouse
// tests only the code. The code is set before the list is opened and stays set if opening fails;
// SearchEnter, OpenSearch and Basket call EnsureKalaList again before using the list.
void TRavuduGoodsEntry::WarehouseChosen()
{
    f_.Ed_SearchKala->clear();
    if (!f_.cxLookupAnbar->HasChoice()) {
        FDM1->MsKalaExits.Close();
        f_.SelectedAnbarCode.clear();
        return;
    }
    f_.SelectedAnbarCode = f_.cxLookupAnbar->KeyValue().toString();
    TryDatabase(kGoodsWho, kMsgDbError, [this] { FDM1->OpenKalaList(FDM1->MsKalaExits, f_.SelectedAnbarCode); });
}

bool TRavuduGoodsEntry::haveWarehouse()
{
    if (!f_.SelectedAnbarCode.isEmpty())
        return true;
    ShowMsg(kMsgLineEntryNoWarehouse);
    f_.cxLookupAnbar->setFocus();
    f_.cxLookupAnbar->DropDown();
    return false;
}

// Gives nullopt when no row passes the WHERE clause: an unknown pair, an inactive goods, or one
// hidden from invoice searches with no stock. A database error is not caught here, so callers wrap
// the call in TryDatabase.
std::optional<TRavuduGoods> TRavuduGoodsEntry::ReadGoods(const QString& a, const QString& k)
{
    const db::Result r = goodsConn().Execute(
        QStringLiteral("SELECT I.A_Code, A.A_Name, I.K_Code, K.K_Name1, I.Mojodi, COALESCE(K.K_NuInBox, 0), I.L_P_Kharid, "
                       "dbo._ScalePriceOf($3, K.K_PrRe, K.K_PrFo, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5), "
                       "coalesce(K.Point_Flag, false), coalesce(K.Serial_flag, false), coalesce(K.Exp_Flag, false), "
                       "coalesce(K.Model_Flag, false), "
                       "CASE WHEN K.K_ProviderKind = 'E' THEN false ELSE dbo.IsStockControlled(I.A_Code, I.K_Code) END "
                       "FROM dbo.Inventory I JOIN dbo.KalaId K ON K.K_Code = I.K_Code JOIN dbo.AnbarID A ON A.A_Code = I.A_Code "
                       "WHERE I.A_Code = $1 AND I.K_Code = $2 AND K.Active AND (K.VisibilityOnFactorSearch OR I.Mojodi > 0)"),
        {a, k, f_.Context.PosFactorPrice.trimmed().toUpper()});
    if (r.rows.isEmpty())
        return std::nullopt;
    // The positions 0 to 12 follow the SELECT list one by one. A column added in the middle of the
    // query shifts every later field, so add new ones at the end or renumber.
    const QVariantList& v = r.rows.first();
    TRavuduGoods g;
    g.A_Code = v.value(0).toString();
    g.A_Name = v.value(1).toString();
    g.K_Code = v.value(2).toString();
    g.K_Name1 = v.value(3).toString();
    g.Mojodi = Quantity::FromValue(v.value(4));
    g.K_NuInBox = Quantity::FromValue(v.value(5));
    g.L_P_Kharid = goodsAmount(v.value(6));
    g.StationPrice = goodsAmount(v.value(7));
    g.Point_Flag = v.value(8).toBool();
    g.Serial_flag = v.value(9).toBool();
    g.Exp_Flag = v.value(10).toBool();
    g.Model_Flag = v.value(11).toBool();
    g.Ctrl = v.value(12).toBool();
    return g;
}

// Zero means there is no party price. Callers therefore compare the result with Currency() and
// fall back to the station price instead of writing a line at zero.
Currency TRavuduGoodsEntry::partyPrice(const TRavuduGoods& g) const
{
    if (f_.GroupID == 0 || f_.GuyCodeTarafHesab.trimmed().isEmpty())
        return {};
    return GetPriceForGuy(f_.GuyCodeTarafHesab, g.K_Code);
}

// A goods rule overrides whatever discount the caller had. Without one, otherwise comes back
// unchanged: the discount already on the line, the one typed in the dialog, or zero for a new
// line.
Currency TRavuduGoodsEntry::ruleDiscount(const QString& kCode, Quantity qty, Currency price, Currency otherwise) const
{
    return f_.Rule.IsGoodsRule() ? GetRavuduTakhfif(kCode, qty, price) : otherwise;
}

// Both results are zeroed first, so a line being updated does not keep its old tax when tax is
// switched off. The discount is an input, so callers must work out ruleDiscount before calling
// this.
void TRavuduGoodsEntry::tax(const QString& kCode, Quantity qty, Currency price, Currency discount, Currency& t, Currency& d) const
{
    t = d = Currency();
    if (f_.Context.CalcTaxIsEnable)
        CalcKalaTaxDuty(kCode, qty, price, discount, t, d);
}

// Shows its own message, so callers just return on true. It is asked only where a new line would
// be written; raising or editing a line already there does not pass through it.
bool TRavuduGoodsEntry::salePlanRefuses(const QString& kCode)
{
    const bool planned = goodsConn()
                             .ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.SaleCondition_D d "
                                                          "JOIN dbo.SaleCondition_H h ON h.SCH_ID = d.HID "
                                                          "WHERE d.K_Code = $1 AND h.SCh_Active AND h.SCH_AzDate <= current_date)"),
                                           {kCode})
                             .toBool();
    if (planned)
        ShowMsg(kMsgRGESalePlan);
    return planned;
}

// Common end of a successful write. The row is the line to show; DeleteCurrentLine passes 0
// because its line is gone. It opens its own TryDatabase for the reload, and edited is only handed
// on to RecomputeTotals.
void TRavuduGoodsEntry::changed(double row, bool edited)
{
    TryDatabase(kGoodsWho, kMsgDbError, [&] { f_.ShowTempLines(qint64(row)); });
    f_.Ed_SearchKala->clear();
    f_.Ed_SearchKala->setFocus();
    f_.RecomputeTotals(edited);
}

// ---------------------------------------------------------------------------------------
// The search box

bool TRavuduGoodsEntry::eventFilter(QObject* o, QEvent* e)
{
    // Returning true swallows the key, returning false lets the box handle it as usual. Digits
    // fall through to the last return and are typed normally.
    if (o != f_.Ed_SearchKala || e->type() != QEvent::KeyPress)
        return QObject::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Shift is left out of the mask on purpose of typing: capitals and a '*' made with Shift still
    // count as plain characters, while Ctrl and Alt combinations are passed on below.
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        SearchEnter();
        return true;
    }
    if (k->key() == Qt::Key_Up) {
        f_.TvKala->setFocus();
        return true;
    }
    // Keys without exactly one character of text, such as the left arrow or a function key, are
    // not typing and go on to the box.
    const QString t = k->text();
    if (mods != Qt::NoModifier || t.size() != 1)
        return false;
    const QChar c = t.at(0);
    // Tested before active(), so these characters are swallowed even when no correction is in
    // progress.
    if (kGoodsIgnored.contains(c))
        return true;
    if (!active())
        return false;
    if (c.isLetter()) {
        OpenSearch(QString(c));
        return true;
    }
    if (c == u'*') {
        OpenSearch(f_.Ed_SearchKala->text(), true);
        return true;
    }
    return false;
}

void TRavuduGoodsEntry::SearchEnter()
{
    if (!active())
        return;
    const QString text = f_.Ed_SearchKala->text().trimmed();
    if (text.isEmpty()) {
        OpenSearch();
        return;
    }
    // Quick commands come before the warehouse check because they change the current grid line and
    // need no chosen warehouse.
    if (text.startsWith(u'+') || text.startsWith(u'-') || text.startsWith(u'/')) {
        QuickCommand(text);
        return;
    }
    if (!haveWarehouse())
        return;
    std::optional<TScaleBarcode> scale;
    QString code;
    bool found = false;
    // The returns inside this callback leave only the callback; found and code carry the outcome
    // out to the checks that follow it.
    if (!TryDatabase(kGoodsWho, kMsgDbError, [&] {
            FDM1->EnsureKalaList(FDM1->MsKalaExits, f_.SelectedAnbarCode);
            // A scale barcode whose code part is a goods' technical code.
            const TScaleBarcodeLayout layout = SessionScaleBarcodeLayout();
            if (IsScaleBarcodeCandidate(text, layout)) {
                const std::optional<TScaleBarcode> b = DecodeScaleBarcode(text, layout);
                // Locate moves the shared list to the matching row, and K_Code is then read from
                // that row. When the text looks like a scale barcode but no goods matches, it
                // falls through to the ordinary lookup.
                if (b && !b->KCode.isEmpty() && FDM1->MsKalaExits.Locate(u"K_CodeFani", b->KCode)) {
                    scale = b;
                    code = FDM1->MsKalaExits.FieldByName(u"K_Code").AsString();
                    found = true;
                    return;
                }
            }
            found = LookUpKala(f_.SelectedAnbarCode, text, code);
        }))
        return;
    if (!found || code.isEmpty()) {
        refuseText(kMsgRGENotFound);
        return;
    }
    goodsStep(code, scale);
}

// For a current line of 5, "+3" sets 3, "-2" gives 3 and "/2" gives 7. The amounts are worked out
// again for the new quantity at the line's own price.
void TRavuduGoodsEntry::QuickCommand(const QString& text)
{
    const QChar op = text.at(0);
    const std::optional<Quantity> n = Quantity::Parse(LatinDigits(text.mid(1).trimmed()));
    auto refuse = [this](const QString& message) {
        ShowMsg(message);
        f_.Ed_SearchKala->clear();
        f_.Ed_SearchKala->setFocus();
    };
    // Zero passes here; "+0" is refused later, when the resulting quantity is not above zero.
    if (!n || *n < Quantity()) {
        refuse(kMsgRGENotANumber);
        return;
    }
    // Without an open, non-empty grid there is no current line to change. Exactly 90000 is still
    // accepted.
    if (!f_.MsKala.Active() || f_.MsKala.IsEmpty() || *n > Quantity::FromRaw(qint64(90000) * Quantity::Scale)) {
        refuse(kMsgRGEBadNumber);
        return;
    }
    const double row = f_.MsKala.FieldByName(u"K_KalaRowId").AsFloat();
    TryDatabase(kGoodsWho, kMsgInsertFailed, [&] {
        // The line is read again from the temporary copy by its row id, so the calculation starts
        // from the stored quantity and amounts and not from what the grid shows.
        const std::optional<TTmpLine> line = tmpdoc::LineByRow(f_.TmpNumber, row);
        if (!line)
            return;
        const db::Result flags = goodsConn().Execute(QStringLiteral("SELECT coalesce(Serial_flag, false) OR coalesce(Exp_Flag, false) OR "
                                                               "coalesce(Model_Flag, false), coalesce(Point_Flag, false), "
                                                               "COALESCE(K_NuInBox, 0) FROM dbo.KalaId WHERE K_Code = $1"),
                                                {line->K_Code});
        if (flags.rows.isEmpty())
            return;
        if (flags.rows.first().value(0).toBool()) {
            refuse(kMsgRGESpecialGoods);
            return;
        }
        Quantity qty = op == u'+' ? *n : op == u'-' ? line->K_Qty1 - *n : line->K_Qty1 + *n;
        // Rounding comes before the test for zero. For goods without Point_Flag, "+0.4" becomes 0
        // and is refused, and "/1.5" on a line of 2 gives 3.5, which becomes 4.
        if (!flags.rows.first().value(1).toBool())
            qty = qty.Rounded(0);
        if (qty <= Quantity()) {
            refuse(kMsgRGEBadResult);
            return;
        }
        // Starting from a copy of the stored amounts keeps the fields not recalculated here, the
        // price among them.
        TLineAmounts a = line->amounts;
        a.Takhfif = ruleDiscount(line->K_Code, qty, a.Price, a.Takhfif);
        a.K_Profit = Currency();
        tax(line->K_Code, qty, a.Price, a.Takhfif, a.K_Tax, a.K_Duty);
        // The second quantity must follow the first: 7 units with a pack size of 3 are stored as
        // 2.33 packs.
        tmpdoc::UpdateLine(f_.TmpNumber, row, qty, goodsPacks(qty, Quantity::FromValue(flags.rows.first().value(2))), Quantity(),
                           Quantity(), Quantity(), &a);
        changed(row);
    });
}

// ---------------------------------------------------------------------------------------
// The goods step and its three ways of writing a line

void TRavuduGoodsEntry::goodsStep(const QString& kCode, const std::optional<TScaleBarcode>& scale)
{
    std::optional<TRavuduGoods> g;
    if (!TryDatabase(kGoodsWho, kMsgDbError, [&] { g = ReadGoods(f_.SelectedAnbarCode, kCode); }) || !g)
        return;
    // Applies to stock-controlled goods only. With 0.5 in stock, a goods with Point_Flag passes
    // because anything above zero can be sold, while one sold in whole units needs at least 1 and
    // is refused.
    if (g->Ctrl && (g->Point_Flag ? g->Mojodi <= Quantity() : g->Mojodi < kGoodsOne)) {
        refuseText(kMsgRGENoStock);
        return;
    }
    // A scale barcode goes in even without a station price, since it may carry a printed price or
    // the party may have one; addScaleLine refuses it if no price is found.
    if (g->StationPrice != Currency() || scale) {
        if (scale)
            addScaleLine(*g, *scale);
        else if (!g->Special() && !g->Point_Flag)
            addOneUnit(*g);
        else
            dialogRoute(*g);
        return;
    }
    // The warning is shown in either case. The dialog follows only with right 4, the same right
    // that makes the price typable there, as otherwise no price could be entered.
    refuseText(kMsgRGENoPrice, 100);
    if (f_.may(4))
        dialogRoute(*g);
}

// The result tells Basket whether to go on with the same goods. It is false after a sale plan
// refusal, a failed insert or a database error.
bool TRavuduGoodsEntry::addOneUnit(const TRavuduGoods& g)
{
    bool written = false;
    double row = 0;
    TryDatabase(kGoodsWho, kMsgInsertFailed, [&] {
        if (const std::optional<TTmpLine> line = tmpdoc::FindLine(f_.TmpNumber, g.A_Code, g.K_Code)) {
            // One more of the line: its price stays.
            const Quantity qty = line->K_Qty1 + kGoodsOne;
            TLineAmounts a = line->amounts;
            a.Takhfif = ruleDiscount(g.K_Code, qty, a.Price, a.Takhfif);
            a.K_Profit = Currency();
            tax(g.K_Code, qty, a.Price, a.Takhfif, a.K_Tax, a.K_Duty);
            tmpdoc::UpdateLine(f_.TmpNumber, line->RowID, qty, goodsPacks(qty, g.K_NuInBox), Quantity(), Quantity(), Quantity(), &a);
            row = line->RowID;
            written = true;
            return;
        }
        if (salePlanRefuses(g.K_Code))
            return;
        const Currency guy = partyPrice(g);
        TLineAmounts a;
        // A party price wins only when it is above zero; otherwise the station price is used.
        a.Price = guy > Currency() ? guy : g.StationPrice;
        a.Takhfif = ruleDiscount(g.K_Code, kGoodsOne, a.Price, Currency());
        tax(g.K_Code, kGoodsOne, a.Price, a.Takhfif, a.K_Tax, a.K_Duty);
        const TLineGoods lg{.A_Code = g.A_Code, .K_Code = g.K_Code, .K_Name1 = g.K_Name1, .K_NuInBox = g.K_NuInBox,
                            .Serial_flag = g.Serial_flag, .Exp_Flag = g.Exp_Flag, .Model_Flag = g.Model_Flag,
                            .Point_Flag = g.Point_Flag};
        row = tmpdoc::WriteLine(f_.TmpNumber, lg, kGoodsOne, goodsPacks(kGoodsOne, g.K_NuInBox), Quantity(), Quantity(), Quantity(), a);
        // A negative row is an insert error and gets a message. Only a positive row counts as
        // written, so changed() is never called here for a line that does not exist.
        if (row < 0)
            ShowMsg(kMsgLineEntryInsertError);
        written = row > 0;
    });
    if (written)
        changed(row);
    return written;
}

void TRavuduGoodsEntry::addScaleLine(const TRavuduGoods& g, const TScaleBarcode& b)
{
    const TScaleBarcodeLayout layout = SessionScaleBarcodeLayout();
    double row = 0;
    TryDatabase(kGoodsWho, kMsgInsertFailed, [&] {
        // The printed price, else the party's, else the station's.
        Currency price = b.UnitPrice;
        // The flag decides, not the amount: a barcode with a printed price does not consult the
        // party or station price.
        if (!b.HasUnitPrice) {
            const Currency guy = partyPrice(g);
            price = guy > Currency() ? guy : g.StationPrice;
        }
        if (price == Currency()) {
            ShowMsg(kMsgRGEScaleNoPrice);
            return;
        }
        // The weight passes as plain decimal text, so it does not pick up the rounding of a binary
        // double. A barcode without a weight counts as one unit.
        const Quantity step = b.HasWeight ? Quantity::FromString(b.Weight.ToPlainString()) : kGoodsOne;
        const bool printedDiscount = layout.DiscountPriceLen > 0;
        // The amounts come in by value: an existing line hands in its own, so fields not set here
        // survive, while a new line starts from an empty set.
        const auto amounts = [&](Quantity qty, Currency linePrice, TLineAmounts a) {
            a.Price = linePrice;
            a.Takhfif = printedDiscount ? b.Discount : ruleDiscount(g.K_Code, qty, linePrice, Currency());
            a.K_Profit = Currency();
            if (f_.Context.CalcTaxIsEnable && b.Tax != Currency()) {
                a.K_Tax = b.Tax;
                a.K_Duty = Currency();
            } else {
                tax(g.K_Code, qty, linePrice, a.Takhfif, a.K_Tax, a.K_Duty);
            }
            return a;
        };
        if (const std::optional<TTmpLine> line = tmpdoc::FindLine(f_.TmpNumber, g.A_Code, g.K_Code)) {
            const Quantity qty = line->K_Qty1 + step;
            const TLineAmounts a = amounts(qty, line->amounts.Price, line->amounts);
            tmpdoc::UpdateLine(f_.TmpNumber, line->RowID, qty, goodsPacks(qty, g.K_NuInBox), Quantity(), Quantity(), Quantity(), &a);
            row = line->RowID;
            return;
        }
        if (salePlanRefuses(g.K_Code))
            return;
        const TLineGoods lg{.A_Code = f_.SelectedAnbarCode, .K_Code = g.K_Code, .K_Name1 = g.K_Name1, .K_NuInBox = g.K_NuInBox,
                            .Serial_flag = g.Serial_flag, .Exp_Flag = g.Exp_Flag, .Model_Flag = g.Model_Flag,
                            .Point_Flag = g.Point_Flag};
        row = tmpdoc::WriteLine(f_.TmpNumber, lg, step, goodsPacks(step, g.K_NuInBox), Quantity(), Quantity(), Quantity(),
                                amounts(step, price, {}));
        if (row < 0)
            ShowMsg(kMsgLineEntryInsertError);
    });
    if (row > 0)
        changed(row);
}

// Returns the amounts and fills both quantities. With K_NuInBox 12, 3 typed as packs gives qty 36
// and qty2 3; 30 typed in the main unit gives qty 30 and qty2 2.5. K_Desc is left empty, as the
// callers differ in which description they keep.
TLineAmounts TRavuduGoodsEntry::dialogLine(const TRavuduGoods& g, const TRSelectKalaLine& l, Quantity& qty, Quantity& qty2) const
{
    // The quantities by the dialog's unit: the main unit, or packs of K_NuInBox.
    const Quantity typed = Quantity::FromDouble(l.Quantity);
    const bool pack = l.SKala_Packing == 2;
    qty = pack ? typed * g.K_NuInBox : typed;
    qty2 = pack ? (g.K_NuInBox.IsZero() ? Quantity() : typed) : goodsPacks(typed, g.K_NuInBox);
    TLineAmounts a;
    a.Price = l.UnitPrice;
    a.Takhfif = ruleDiscount(g.K_Code, qty, a.Price, l.Takhfif);
    tax(g.K_Code, qty, a.Price, a.Takhfif, a.K_Tax, a.K_Duty);
    return a;
}

void TRavuduGoodsEntry::dialogRoute(const TRavuduGoods& g)
{
    TRSelectKalaLine line;
    line.CheckStockAndPrice = true;
    line.PriceTypable = f_.may(4);
    line.MayGiveDiscount = f_.may(3);
    line.GroupID = f_.GroupID;
    line.TarafeFactorCode = f_.GuyCodeTarafHesab;
    line.DateOfFactor = f_.LDate->text().trimmed();
    line.TmpFactorId = f_.TmpNumber;
    // Zero stands for a new line; it is replaced by the row id below when the dialog is to edit a
    // line already there.
    line.RecordId = 0;
    line.S_ACode = f_.SelectedAnbarCode;
    line.S_AName = f_.cxLookupAnbar->currentText();
    line.S_KName = g.K_Name1;
    line.S_KCode = g.K_Code;
    line.S_KMojodi = g.Mojodi.ToDouble();
    line.SKala_InBox = g.K_NuInBox.ToDouble();
    line.S_K_LPKharid = g.L_P_Kharid;
    line.SKala_Have_Serial = g.Serial_flag;
    line.SKala_Have_Exp = g.Exp_Flag;
    line.SKala_Have_Model = g.Model_Flag;
    std::optional<TTmpLine> existing;
    TryDatabase(kGoodsWho, kMsgDbError, [&] {
        const Currency guy = partyPrice(g);
        line.UnitPrice = guy > Currency() ? guy : g.StationPrice > Currency() ? g.StationPrice : Currency();
        // Under 'A' the existing line is not even looked up, so the dialog always ends in a new
        // line of the same goods.
        if (policy() != u'A')
            existing = tmpdoc::FindLine(f_.TmpNumber, f_.SelectedAnbarCode, g.K_Code);
    });
    // The repeat-goods policy: 'N' edits the line already there, 'Q' asks.
    bool repeat = true;
    if (existing) {
        line.Quantity = existing->K_Qty1.ToDouble();
        line.UnitPrice = existing->amounts.Price;
        line.KalaDesc = existing->amounts.K_Desc;
        line.RecordId = int(existing->RowID);
        if (policy() == u'N') {
            ShowMsg(kMsgLineEntryRepeatEdit);
            repeat = false;
        } else if (AskMsg(kMsgLineEntryRepeatAsk, mtConfirmation, {mbYes, mbNo, mbCancel}) == mrYes) {
            // Yes asks for a separate line: quantity and record id are reset, while the price and
            // description of the existing line stay as starting values.
            line.Quantity = 0;
            line.RecordId = 0;
        } else {
            repeat = false;
        }
    }
    if (ShowRSelectKala(&f_, line) != TRSelectKalaResult::Ok) {
        f_.Ed_SearchKala->setFocus();
        return;
    }
    // Row stays 0 when the sale plan refuses or the write fails. The end of the method then only
    // returns the focus and leaves the totals alone.
    double row = 0;
    bool edited = false;
    TryDatabase(kGoodsWho, kMsgInsertFailed, [&] {
        Quantity qty, qty2;
        TLineAmounts a = dialogLine(g, line, qty, qty2);
        // A new line is written when the policy or the answer asked for one, or when there was
        // none to edit. Only this branch checks the sale plan.
        if (repeat || !existing) {
            if (salePlanRefuses(g.K_Code))
                return;
            a.K_Desc = line.KalaDesc;
            const TLineGoods lg{.A_Code = f_.SelectedAnbarCode, .K_Code = g.K_Code, .K_Name1 = g.K_Name1,
                                .K_NuInBox = g.K_NuInBox, .Serial_flag = g.Serial_flag, .Exp_Flag = g.Exp_Flag,
                                .Model_Flag = g.Model_Flag, .Point_Flag = g.Point_Flag};
            row = tmpdoc::WriteLine(f_.TmpNumber, lg, qty, qty2, Quantity(), Quantity(), Quantity(), a);
            if (row < 0)
                ShowMsg(kMsgLineEntryInsertError);
            return;
        }
        // The line already there takes the dialog's values; its description stays.
        a.K_Desc = existing->amounts.K_Desc;
        tmpdoc::UpdateLine(f_.TmpNumber, existing->RowID, qty, qty2, Quantity(), Quantity(), Quantity(), &a);
        row = existing->RowID;
        edited = true;
    });
    if (row > 0)
        changed(row, edited);
    else
        f_.Ed_SearchKala->setFocus();
}

// ---------------------------------------------------------------------------------------
// The line commands

void TRavuduGoodsEntry::OpenSearch(const QString& typed, bool asCode)
{
    if (!active() || !haveWarehouse())
        return;
    bool chosen = false;
    QString code;
    const bool ran = TryDatabase(kGoodsWho, kMsgRGESoftwareError, [&] {
        // The search window works on this same shared list, so after it closes with mrOk the
        // list's current row is the chosen goods.
        db::Query& list = FDM1->MsKalaExits;
        FDM1->EnsureKalaList(list, f_.SelectedAnbarCode);
        TFSearchKala s(&f_);
        s.Factor_Kind = quint8(F_kind::FK_Ravudu);
        s.DsKala = &list;
        // A filter left over from earlier use would hide goods from the search. It is switched off
        // again afterwards so that later Locate calls see the whole list.
        list.SetFiltered(false);
        if (asCode) {
            // The text typed so far as a code: the code box ('N') or the code filter ('F').
            if (CompanyOptions().KindOfSearchKala == 3) {
                s.ED_CodeFilter->setText(typed);
            } else if (CompanyOptions().KindOfSearchKala == 1) {
                s.Edit2->setText(typed);
                list.Locate(u"K_UserCode", typed, db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive);
            }
        } else if (!typed.isEmpty()) {
            PrefillSearchKala(s, typed);
        }
        chosen = s.ShowModal() == mrOk;
        if (chosen)
            code = list.FieldByName(u"K_Code").AsString();
        list.SetFiltered(false);
    });
    f_.Ed_SearchKala->clear();
    f_.Ed_SearchKala->setFocus();
    if (!ran || !chosen)
        return;
    // Chosen goods go straight to the dialog and bypass the stock and price refusals of goodsStep;
    // dialogRoute sets CheckStockAndPrice for the dialog instead.
    std::optional<TRavuduGoods> g;
    if (TryDatabase(kGoodsWho, kMsgDbError, [&] { g = ReadGoods(f_.SelectedAnbarCode, code); }) && g)
        dialogRoute(*g);
}

void TRavuduGoodsEntry::DeleteCurrentLine()
{
    if (!active() || !f_.MsKala.Active() || f_.MsKala.IsEmpty())
        return;
    if (!AskYesNo(kMsgRGEAskDelete))
        return;
    // The row id must be read before the delete, while the grid still stands on the line.
    const double row = f_.MsKala.FieldByName(u"K_KalaRowId").AsFloat();
    if (TryDatabase(kGoodsWho, kMsgDbError, [&] { tmpdoc::DeleteLine(f_.TmpNumber, row); }))
        changed(0);
}

void TRavuduGoodsEntry::EditCurrentLine()
{
    if (!active() || !f_.MsKala.Active() || f_.MsKala.IsEmpty())
        return;
    const double rowId = f_.MsKala.FieldByName(u"K_KalaRowId").AsFloat();
    std::optional<TTmpLine> line;
    std::optional<TRavuduGoods> g;
    // A database error or a line no longer in the temporary copy ends the command here. Goods that
    // ReadGoods no longer finds leave g empty and get their own message below.
    if (!TryDatabase(kGoodsWho, kMsgDbError, [&] {
            line = tmpdoc::LineByRow(f_.TmpNumber, rowId);
            if (!line)
                return;
            // The warehouse box follows the line.
            if (line->A_Code != f_.SelectedAnbarCode && f_.cxLookupAnbar->SetKeyValue(line->A_Code))
                f_.SelectedAnbarCode = line->A_Code;
            g = ReadGoods(line->A_Code, line->K_Code);
        })
        || !line)
        return;
    if (!g) {
        ShowMsg(kMsgRGEGoodsGone);
        return;
    }
    TRSelectKalaLine d;
    d.CheckStockAndPrice = true;
    d.PriceTypable = f_.may(4);
    d.MayGiveDiscount = f_.may(3);
    d.GroupID = f_.GroupID;
    d.TarafeFactorCode = f_.GuyCodeTarafHesab;
    d.DateOfFactor = f_.LDate->text().trimmed();
    d.S_ACode = g->A_Code;
    d.S_AName = g->A_Name;
    d.S_KCode = g->K_Code;
    d.S_KName = g->K_Name1;
    // The line's own quantity is added back to the stock for the dialog: with 2 in stock and 5 on
    // the line, it is given 7.
    d.S_KMojodi = (g->Mojodi + line->K_Qty1).ToDouble();
    d.S_K_LPKharid = g->L_P_Kharid;
    d.SKala_InBox = g->K_NuInBox.ToDouble();
    d.SKala_Have_Serial = g->Serial_flag;
    d.SKala_Have_Exp = g->Exp_Flag;
    d.SKala_Have_Model = g->Model_Flag;
    if (g->Special()) {
        d.TmpFactorId = f_.TmpNumber;
        d.RecordId = int(line->RowID);
    }
    d.Quantity = line->K_Qty1.ToDouble();
    d.UnitPrice = line->amounts.Price;
    d.Takhfif = line->amounts.Takhfif;
    d.KalaDesc = line->amounts.K_Desc;
    if (ShowRSelectKala(&f_, d) != TRSelectKalaResult::Ok)
        return;
    f_.Save->setEnabled(f_.may(0));
    // dialogLine treats any unit other than 2 as the main unit, so an unknown value is stopped
    // here before it could be written as one.
    if (d.SKala_Packing != 1 && d.SKala_Packing != 2) {
        ShowMsg(QStringLiteral("Error"));
        return;
    }
    bool written = false;
    TryDatabase(kGoodsWho, kMsgInsertFailed, [&] {
        Quantity qty, qty2;
        TLineAmounts a = dialogLine(*g, d, qty, qty2);
        // Here the description from the dialog replaces the stored one, unlike the repeat edit in
        // dialogRoute, which keeps the old text.
        a.K_Desc = d.KalaDesc;
        tmpdoc::UpdateLine(f_.TmpNumber, line->RowID, qty, qty2, Quantity(), Quantity(), Quantity(), &a);
        written = true;
    });
    if (written)
        changed(line->RowID, true);
}

void TRavuduGoodsEntry::Basket(QChar key)
{
    if (!active() || !haveWarehouse())
        return;
    bool skipped = false;
    QList<QPair<QString, int>> rows;
    // The basket rows are collected completely before the first line is written, and a failed read
    // adds nothing. Both sides of the key comparison are in lower case, so the case of the pressed
    // key does not matter.
    if (!TryDatabase(kGoodsWho, kMsgDbError, [&] {
            FDM1->EnsureKalaList(FDM1->MsKalaExits, f_.SelectedAnbarCode);
            const db::Result r = goodsConn().Execute(
                QStringLiteral("SELECT b.K_Code, b.K_Qty FROM dbo.Pos_Basket b JOIN dbo.Pos_Key_Redifinition k ON k.Row_Id = b.Pr_Row_Id "
                               "WHERE lower(k.Pos_KeyTitle) = $1 ORDER BY b.RowID"),
                {QString(key.toLower())});
            for (const QVariantList& v : r.rows)
                rows << qMakePair(v.value(0).toString(), int(v.value(1).toDouble()));
        }))
        return;
    for (const auto& [code, times] : std::as_const(rows)) {
        std::optional<TRavuduGoods> g;
        TryDatabase(kGoodsWho, kMsgDbError, [&] { g = ReadGoods(f_.SelectedAnbarCode, code); });
        // Basket goods need a station price; a party price alone is not enough. A failed read also
        // leaves g empty and counts as skipped, and one message after the loop covers them all.
        if (!g || (g->Ctrl && g->Mojodi < kGoodsOne) || g->StationPrice == Currency()) {
            skipped = true;
            continue;
        }
        // Each pass adds one unit: the first may create the line and later ones raise it. Stopping
        // at the first refusal keeps a sale plan message from appearing once per unit.
        for (int i = 0; i < times; ++i)
            if (!addOneUnit(*g))
                break;
    }
    if (skipped)
        ShowMsg(kMsgRGEBasketSkipped);
}
