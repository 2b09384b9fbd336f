/*
 * Turns what is typed or picked in a screen's goods box into rows of dbo.TmpDFactor, and edits
 * those rows later. The event filter sends keys to SearchEnter or OpenSearch; both position the
 * screen's goods list, and that list's current row is then the input of AddCurrent and QuickAdd,
 * so nothing may move it in between. The tmpdoc functions do the database work, and the class
 * wraps its calls to them in TryDatabase. The tempId hook is called without a check, so the screen
 * must set it before a line is added or edited.
 */
#include "documents/UGoodsLineEntry.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "goods/search/USearchKala.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

db::Connection& conn() { return FDM1->MSConnection1; }

// Reads the fields by name from the query's current row, so the query must be open and not empty,
// and a field added here must also be added to kLineColumns.
TTmpLine lineOf(const db::Query& q)
{
    TTmpLine l;
    l.RowID = q.FieldByName(u"RowID").AsFloat();
    l.A_Code = q.FieldByName(u"A_Code").AsString();
    l.K_Code = q.FieldByName(u"K_Code").AsString();
    l.K_Qty1 = Quantity::FromValue(q.FieldByName(u"K_Qty1").Value());
    l.K_Qty2 = Quantity::FromValue(q.FieldByName(u"K_Qty2").Value());
    l.K_Height = Quantity::FromValue(q.FieldByName(u"K_Height").Value());
    l.K_Width = Quantity::FromValue(q.FieldByName(u"K_Width").Value());
    l.K_Num = Quantity::FromValue(q.FieldByName(u"K_Num").Value());
    l.amounts.Price = q.FieldByName(u"Price").AsCurrency();
    l.amounts.Takhfif = q.FieldByName(u"Takhfif").AsCurrency();
    l.amounts.K_Tax = q.FieldByName(u"K_Tax").AsCurrency();
    l.amounts.K_Duty = q.FieldByName(u"K_Duty").AsCurrency();
    l.amounts.K_Profit = q.FieldByName(u"K_Profit").AsCurrency();
    l.amounts.K_Desc = q.FieldByName(u"K_Desc").AsString();
    return l;
}

// Shared by FindLine and LineByRow, which append their own WHERE; the trailing space keeps the
// table name apart from it.
const char* const kLineColumns = "SELECT RowID, A_Code, K_Code, K_Qty1, K_Qty2, K_Height, K_Width, K_Num, Price, Takhfif, "
                                 "K_Tax, K_Duty, K_Profit, K_Desc FROM dbo.TmpDFactor ";

// A description of blanks alone counts as empty and goes in as null; any other text is passed on
// untrimmed.
QVariant descOrNull(const QString& d) { return d.trimmed().isEmpty() ? QVariant() : QVariant(d); }

// The line replaced by one of the goods its dialog chose (a sub-unit): the new row, or -1
// with the message when the write refused (nothing changed).
double replacedBy(int tmpId, double rowId, const TLineDraft& d, Quantity qty2, bool amounts)
{
    // With amounts off, a default TLineAmounts is written, so whatever the draft holds there never
    // reaches the new row.
    const double row = tmpdoc::ReplaceLine(tmpId, rowId, d.goods, d.qty, qty2, d.width, d.height, d.num,
                                           amounts ? d.amounts : TLineAmounts());
    if (row < 0)
        ShowMsg(kMsgLineEntryInsertError);
    return row;
}

} // namespace

// For example, 10 pieces at 4 per box give 2.5. The zero test comes first because a box size of 0
// means unset and would otherwise be the divisor.
Quantity SecondUnitQty(Quantity qty, Quantity perBox)
{
    if (perBox.IsZero())
        return Quantity();
    return (qty / perBox).Rounded(3);
}

// Parses the part after "#". With fractions off, "3" gives 3 while "2.5", "0" and "-1" give
// nothing.
std::optional<Quantity> QuickAddQty(const QString& text, bool fractions)
{
    const QString t = LatinDigits(text.trimmed());
    // Commas and a leading plus are turned away before parsing, so "1,5" is refused rather than
    // left to the parser's reading of it.
    if (t.isEmpty() || t.contains(u',') || t.startsWith(u'+'))
        return std::nullopt;
    const std::optional<Quantity> q = Quantity::Parse(t);
    if (!q || *q <= Quantity())
        return std::nullopt;
    // Raw is the value multiplied by Scale, so a remainder means decimals: 2.5 leaves half of
    // Scale, while "2.0" leaves none and passes as whole.
    if (!fractions && q->Raw() % Quantity::Scale != 0)
        return std::nullopt;
    return q;
}

namespace tmpdoc {

// The unit is a LEFT JOIN, so goods without a unit keep their line with null unit columns; a line
// whose goods or warehouse row is missing drops out of the result.
QString LinesFrom()
{
    return QStringLiteral("FROM dbo.TmpDFactor D\n"
                          "JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
                          "LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
                          "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n");
}

// The same goods can stand on several lines of a document, since the repeat rule may allow it; the
// lowest RowID wins, which keeps the choice the same from call to call.
std::optional<TTmpLine> FindLine(int tmpId, const QString& a, const QString& k)
{
    db::Query q(&conn());
    q.SetSQL(QString::fromLatin1(kLineColumns) + QStringLiteral("WHERE Id = :Id AND A_Code = :A AND K_Code = :K AND K_Kind = 'F' ORDER BY RowID LIMIT 1"));
    BindParams(q, {{"Id", tmpId}, {"A", a}, {"K", k}});
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return lineOf(q);
}

// Finds exactly the row asked for, where FindLine may land on another line of the same goods.
// Unlike FindLine it does not restrict K_Kind.
std::optional<TTmpLine> LineByRow(int tmpId, double rowId)
{
    db::Query q(&conn());
    q.SetSQL(QString::fromLatin1(kLineColumns) + QStringLiteral("WHERE Id = :Id AND RowID = :R"));
    // Row ids travel through this code as double and are cast to a 64-bit integer for binding, so
    // the comparison is made on a whole number.
    BindParams(q, {{"Id", tmpId}, {"R", qint64(rowId)}});
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return lineOf(q);
}

double WriteLine(int tmpId, const TLineGoods& g, Quantity qty, Quantity qty2, Quantity width, Quantity height, Quantity num,
                 const TLineAmounts& amounts, bool withAward)
{
    // Covers both the insert and the attaching of sub-rows, so that a line is not committed
    // without its models, batches or serials. The early return below leaves without committing.
    db::Transaction work(conn());
    db::StoredProc sp(&conn());
    sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
    TRecord line{{"Tmp_Id", tmpId},
                 {"A_Code", g.A_Code},
                 {"K_Code", g.K_Code},
                 {"K_Desc", descOrNull(amounts.K_Desc)},
                 {"K_Qty", qty.ToValue()},
                 {"K_Qty2", qty2.ToValue()},
                 {"Price", amounts.Price.ToString()},
                 {"Takhfif", amounts.Takhfif.ToString()},
                 {"K_Profit", amounts.K_Profit.ToString()},
                 {"K_Tax", amounts.K_Tax.ToString()},
                 {"K_Duty", amounts.K_Duty.ToString()},
                 {"Hazineh", QStringLiteral("0")},
                 {"Id_NIR", 0},
                 {"K_Width", width.ToValue()},
                 {"K_Height", height.ToValue()},
                 {"K_Num", num.ToValue()},
                 {"K_Weight", QStringLiteral("0")}};
    if (withAward)
        line.Set(QStringLiteral("KAward_PId"), QVariant());
    BindParams(sp, line);
    sp.ExecProc();
    // The procedure reports success with 1; any other return value is treated as a refusal and
    // becomes -1 for the caller.
    if (sp.ReturnValue().toInt() != 1)
        return -1;
    // Id_NIR goes in as 0 and comes back holding the new line's row id.
    const double row = sp.ParamByName(u"Id_NIR").Value().toDouble();
    // Must follow the insert, because the sub-rows need the new row id as their parent. Shipment
    // parts are asked for on every line, having no flag in the goods.
    AttachPendingRows(tmpId, g.A_Code, g.K_Code, row, {g.Model_Flag, g.Exp_Flag, g.Serial_flag, true});
    work.Commit();
    return row;
}

// Opens no transaction of its own: WriteLine calls it inside the one that holds the insert. The
// procedures share one parameter list, so another kind needs just a flag and a row in the table.
void AttachPendingRows(int tmpId, const QString& a, const QString& k, double rowId, const TPendingKinds& kinds)
{
    const struct {
        bool on;
        const char* proc;
    } attach[] = {{kinds.models, "Set_TmpModelRowId_ToParent;1"},
                  {kinds.batches, "Set_TmpExpRowId_ToParent;1"},
                  {kinds.serials, "Set_TmpSerialRowId_ToParent;1"},
                  {kinds.shipment, "Set_TmpGhabzErsalRowId_ToParent;1"}};
    for (const auto& p : attach) {
        if (!p.on)
            continue;
        db::StoredProc s(&conn());
        s.SetStoredProcName(QString::fromLatin1(p.proc));
        BindParams(s, {{"TmpHeader_id", tmpId}, {"A_Code", a}, {"K_Code", k}, {"Parent_RowId", qint64(rowId)}});
        s.ExecProc();
    }
}

// Every quantity is written as given, so a default Quantity stores 0 and does not mean "leave as
// it is". A null amounts pointer sends With_Amounts as false and leaves the amount values out of
// the call.
void UpdateLine(int tmpId, double rowId, Quantity qty, Quantity qty2, Quantity width, Quantity height, Quantity num,
                const TLineAmounts* amounts)
{
    TRecord line{{"K_Qty1", qty.ToValue()},     {"K_Qty2", qty2.ToValue()}, {"K_Width", width.ToValue()},
                 {"K_Height", height.ToValue()}, {"K_Num", num.ToValue()},   {"Id", tmpId},
                 {"RowID", qint64(rowId)},       {"With_Amounts", amounts != nullptr}};
    if (amounts) {
        line.Set(QStringLiteral("Price"), amounts->Price.ToString());
        line.Set(QStringLiteral("Takhfif"), amounts->Takhfif.ToString());
        line.Set(QStringLiteral("K_Tax"), amounts->K_Tax.ToString());
        line.Set(QStringLiteral("K_Duty"), amounts->K_Duty.ToString());
        line.Set(QStringLiteral("K_Profit"), amounts->K_Profit.ToString());
        line.Set(QStringLiteral("K_Desc"), descOrNull(amounts->K_Desc));
    }
    FunctionValues(conn(), QStringLiteral("Edit_TmpLine"), line);
}

void MoveLine(int tmpId, double rowId, const QString& a)
{
    FunctionValues(conn(), QStringLiteral("Move_TmpLine"), {{"Id", tmpId}, {"RowID", qint64(rowId)}, {"A_Code", a}});
}

void DeleteLine(int tmpId, double rowId)
{
    FunctionValues(conn(), QStringLiteral("Del_TmpLine"), {{"Id", tmpId}, {"RowID", qint64(rowId)}});
}

// The replacement is a new row with a new id, so callers must go on with the returned id and drop
// the old one.
double ReplaceLine(int tmpId, double rowId, const TLineGoods& g, Quantity qty, Quantity qty2, Quantity width,
                   Quantity height, Quantity num, const TLineAmounts& amounts)
{
    // Holds the deletion and the insert together: the commit is reached when WriteLine gives a
    // positive row id, so a refused insert does not commit the deletion.
    db::Transaction work(conn());
    DeleteLine(tmpId, rowId);
    const double row = WriteLine(tmpId, g, qty, qty2, width, height, num, amounts);
    if (row > 0)
        work.Commit();
    return row;
}

int LineCount(int tmpId)
{
    return FunctionValues(conn(), QStringLiteral("Tmp_LineCount"), {{"Id", tmpId}}).Value(u"Lines").toInt();
}

} // namespace tmpdoc

// The form becomes the QObject parent and so deletes this object. The box and the list are
// borrowed and used without null checks, so they must outlive it.
TGoodsLineEntry::TGoodsLineEntry(QWidget* form, QLineEdit* searchBox, db::Query* goodsList)
    : QObject(form), searchKind(F_kind::FK_GhabzAnbar), form_(form), box_(searchBox), list_(goodsList)
{
    box_->installEventFilter(this);
}

// A repeatPolicy of 0 or more overrides the company option, which is read at each call, so a
// changed option applies to the next line added.
int TGoodsLineEntry::policy() const { return repeatPolicy >= 0 ? repeatPolicy : int(CompanyOptions().SysActionOnRepeatKala); }

void TGoodsLineEntry::ResetNotFound()
{
    NotFoundCount = 0;
    if (notFoundChanged)
        notFoundChanged(0);
}

// An unset warehouse hook counts as no warehouse chosen. The message comes before askWarehouse, so
// the focus that hook sets is not taken away again by the message box.
bool TGoodsLineEntry::haveWarehouse()
{
    if (warehouse && !warehouse().isEmpty())
        return true;
    ShowMsg(kMsgLineEntryNoWarehouse);
    if (askWarehouse)
        askWarehouse();
    return false;
}

void TGoodsLineEntry::done()
{
    box_->clear();
    box_->setFocus();
}

// Returning true consumes the key and false lets the box handle it. Digits and "#" fall through to
// the last return and are typed as usual.
bool TGoodsLineEntry::eventFilter(QObject* o, QEvent* e)
{
    if (o != box_ || e->type() != QEvent::KeyPress)
        return QObject::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Tested before the text checks further down, because Enter carries a one-character text too.
    // With Ctrl or Alt held it is left to the box.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        SearchEnter();
        return true;
    }
    if (k->key() == Qt::Key_Up && k->modifiers() == Qt::NoModifier) {
        if (grid)
            grid->setFocus();
        return true;
    }
    const QString t = k->text();
    // Ctrl and Alt combinations are left out so that shortcuts such as Ctrl+C still reach the box.
    if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (kLineEntrySwallowed.contains(t[0]))
            return true;
        // isLetter is Unicode-aware, so Persian letters open the goods choice just as Latin ones
        // do.
        if (t[0].isLetter()) {
            OpenSearch(t);
            return true;
        }
    }
    return false;
}

// Takes the text through the warehouse check, the beforeLookup hook, the look-up and then the hit
// or miss handling. An empty box counts as a miss without "#", so a bare Enter can open the goods
// choice.
void TGoodsLineEntry::SearchEnter()
{
    if (!haveWarehouse())
        return;
    const QString text = box_->text().trimmed();
    if (beforeLookup && beforeLookup(text)) {
        done();
        return;
    }
    // For "1005#3" hash is 4, the look-up text is "1005" and the quantity text is "3". With
    // quickAdd off hash stays -1 and "#" is part of the code.
    const int hash = quickAdd ? int(text.indexOf(u'#')) : -1;
    const bool quick = hash >= 0;
    const QString lookup = quick ? text.left(hash).trimmed() : text;
    QString code;
    bool found = false;
    // The list is reopened before Locate, since a row hidden by an earlier condition could not be
    // found. A code that matches but has no row in the list is still a miss, because the later
    // steps work from the list's row.
    TryDatabase(form_->objectName(), {}, [&] {
        if (reopenList)
            reopenList();
        found = !lookup.isEmpty() && (lookUp ? lookUp(lookup, code) : LookUpKala(warehouse(), lookup, code))
            && list_->Locate(u"K_Code", code);
    });
    if (found) {
        if (quick) {
            const std::optional<TLineGoods> g = CurrentGoods();
            // Point_Flag of the located goods decides whether decimals are accepted, so the
            // quantity can be checked only after the look-up.
            const std::optional<Quantity> qty = g ? QuickAddQty(text.mid(hash + 1), g->Point_Flag) : std::nullopt;
            if (!qty) {
                box_->selectAll();
                box_->setFocus();
                return;
            }
            QuickAdd(*qty);
            if (quickKeepsText) {
                box_->setFocus();
                return;
            }
        } else {
            AddCurrent();
        }
        done();
        return;
    }
    // "#3" with nothing before the sign also ends here. With quickMissSearches set, the miss goes
    // on to missMessage or the goods choice instead.
    if (quick && !quickMissSearches) {
        ++NotFoundCount;
        done();
        if (notFoundChanged)
            notFoundChanged(NotFoundCount);
        return;
    }
    if (!missMessage.isEmpty()) {
        ShowMsg(missMessage);
        box_->selectAll();
        box_->setFocus();
        return;
    }
    if (!searchAllowed || searchAllowed())
        OpenSearch();
}

// The dialog works on the screen's own list, so the choice comes back as that list's current row.
void TGoodsLineEntry::OpenSearch(const QString& letter)
{
    if (!haveWarehouse())
        return;
    bool chosen = false;
    TryDatabase(form_->objectName(), {}, [&] {
        if (reopenList)
            reopenList();
        TFSearchKala f(form_);
        f.Factor_Kind = quint8(searchKind);
        f.ForReceipt = receipt;
        f.DsKala = list_;
        // The filter is switched off before the dialog, so it starts from all the rows, and again
        // after it, so that one set while searching does not stay on the screen's list.
        list_->SetFiltered(false);
        if (!letter.isEmpty())
            PrefillSearchKala(f, letter);
        chosen = f.ShowModal() == mrOk;
        list_->SetFiltered(false);
    });
    // Runs after the search form has gone out of scope, so the line dialog does not open on top of
    // it.
    if (chosen)
        AddCurrent();
    done();
}

// Combines the list's row, which gives the codes and name, with the goods' own database row, which
// gives box size and flags. Nothing is returned for a closed or empty list or for goods the
// database no longer has.
std::optional<TLineGoods> TGoodsLineEntry::CurrentGoods()
{
    if (!list_->Active() || list_->IsEmpty())
        return std::nullopt;
    std::optional<TLineGoods> out;
    TryDatabase(form_->objectName(), {}, [&] {
        TLineGoods g;
        // A list of one warehouse without the column (a transfer's) stands for the chosen one.
        const db::Field* a = list_->FindField(u"A_Code");
        g.A_Code = a ? a->AsString() : (warehouse ? warehouse() : QString());
        g.K_Code = list_->FieldByName(u"K_Code").AsString();
        g.K_Name1 = list_->FieldByName(u"K_Name1").AsString();
        const TRecord row = lookups::GoodsRow(conn(), g.K_Code);
        if (row.Names().isEmpty())
            return;
        g.K_NuInBox = Quantity::FromValue(row.Value(u"K_NuInBox"));
        g.Serial_flag = row.Value(u"Serial_flag").toBool();
        g.Exp_Flag = row.Value(u"Exp_Flag").toBool();
        g.Model_Flag = row.Value(u"Model_Flag").toBool();
        g.K_HasDimension = row.Value(u"K_HasDimension").toInt() != 0;
        g.Point_Flag = row.Value(u"Point_Flag").toBool();
        g.K_Thickness = row.Value(u"K_Thickness");
        // Assigned last, so a read that fails halfway yields nothing rather than half-filled
        // goods.
        out = g;
    });
    return out;
}

// False means that no dialog was accepted; true means it was and the draft was handed to
// writeFromDraft.
bool TGoodsLineEntry::AddCurrent()
{
    const std::optional<TLineGoods> g = CurrentGoods();
    if (!g || !lineDialog)
        return false;
    TLineDraft d;
    d.goods = *g;
    bool asNew = true;
    const int rule = policy();
    // Any other policy value skips the search and adds a new line.
    if (rule == 1 || rule == 2) {
        std::optional<TTmpLine> line;
        // A failed search stops here: going on as if no line existed could put the goods on the
        // document twice.
        if (!TryDatabase(form_->objectName(), {}, [&] { line = tmpdoc::FindLine(tempId(), g->A_Code, g->K_Code); }))
            return false;
        if (line) {
            d.qty = line->K_Qty1;
            d.RecordId = line->RowID;
            d.height = line->K_Height;
            d.width = line->K_Width;
            d.num = line->K_Num;
            d.existing = true;
            d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = true;
            if (amounts)
                d.amounts = line->amounts;
            if (rule == 1) {
                ShowMsg(kMsgLineEntryRepeatEdit);
                asNew = false;
            } else if (AskMsg(kMsgLineEntryRepeatAsk, mtWarning, {mbYes, mbNo}) == mrYes) {
                // Yes means a separate line, so the draft is reset to drop the old quantity, row
                // id, dimensions and amounts. Any other answer keeps the existing line, closing
                // the question included.
                d = TLineDraft();
                d.goods = *g;
            } else {
                asNew = false;
            }
        }
    }
    if (!lineDialog(d))
        return false;
    writeFromDraft(d, asNew);
    return true;
}

// Writes an accepted draft, then reports to linesChanged outside the guarded block, so the screen
// refreshes even after a database error.
void TGoodsLineEntry::writeFromDraft(const TLineDraft& d, bool asNew)
{
    // Computed after the dialog, from the draft's goods, because the dialog may have changed both
    // the quantity and the item with its box size.
    const Quantity qty2 = SecondUnitQty(d.qty, d.goods.K_NuInBox);
    double shown = 0;
    TryDatabase(form_->objectName(), kMsgInsertFailed, [&] {
        if (asNew) {
            const double row = tmpdoc::WriteLine(tempId(), d.goods, d.qty, qty2, d.width, d.height, d.num,
                                                 amounts ? d.amounts : TLineAmounts());
            if (row < 0)
                ShowMsg(kMsgLineEntryInsertError);
            shown = row;
            return;
        }
        // The line is read again because it may have gone while the dialog was open; in that case
        // nothing is written and the row reported is 0.
        const std::optional<TTmpLine> line = d.RecordId > 0 ? tmpdoc::LineByRow(tempId(), d.RecordId)
                                                            : tmpdoc::FindLine(tempId(), d.goods.A_Code, d.goods.K_Code);
        if (!line)
            return;
        // A row's goods code is not updated in place: other goods mean deleting the row and
        // writing a new one.
        if (d.goods.K_Code != line->K_Code) {
            shown = replacedBy(tempId(), line->RowID, d, qty2, amounts);
            return;
        }
        tmpdoc::UpdateLine(tempId(), line->RowID, d.qty, qty2, d.width, d.height, d.num, amounts ? &d.amounts : nullptr);
        shown = line->RowID;
    });
    if (linesChanged)
        linesChanged(shown);
}

// The repeat rule is not consulted here. A line of 5 with a quick add of 3 becomes 8, whatever the
// policy says.
bool TGoodsLineEntry::QuickAdd(Quantity qty)
{
    const std::optional<TLineGoods> g = CurrentGoods();
    if (!g || qty <= Quantity())
        return false;
    double shown = 0;
    const bool ok = TryDatabase(form_->objectName(), kMsgInsertFailed, [&] {
        if (const auto line = tmpdoc::FindLine(tempId(), g->A_Code, g->K_Code)) {
            // No amounts pointer is passed, so the price fields are left out of the update and
            // quickPriceFor and quickPrice are not asked.
            tmpdoc::UpdateLine(tempId(), line->RowID, line->K_Qty1 + qty, {}, {}, {}, {});
            shown = line->RowID;
            return;
        }
        TLineAmounts price;
        if (quickPriceFor)
            price.Price = quickPriceFor(*g, qty);
        else if (quickPrice)
            price.Price = quickPrice(*g);
        shown = tmpdoc::WriteLine(tempId(), *g, qty, {}, {}, {}, {}, price);
        if (shown < 0)
            ShowMsg(kMsgLineEntryInsertError);
    });
    if (linesChanged)
        linesChanged(shown);
    return ok && shown > 0;
}

// Reads the line, brings the list to its goods, shows the dialog and saves. The list must be
// positioned before CurrentGoods, which reads the list's current row.
bool TGoodsLineEntry::EditLine(double rowId, const std::function<void(const QString& a)>& selectWarehouse)
{
    std::optional<TTmpLine> line;
    if (!TryDatabase(form_->objectName(), {}, [&] { line = tmpdoc::LineByRow(tempId(), rowId); }) || !line)
        return false;
    bool located = false;
    TryDatabase(form_->objectName(), {}, [&] {
        // When the line lies in another warehouse, selectWarehouse takes the place of reopenList
        // and must leave the list open on that warehouse, or Locate below fails and the edit ends.
        if (warehouse && warehouse() != line->A_Code && selectWarehouse)
            selectWarehouse(line->A_Code);
        else if (reopenList)
            reopenList();
        // The same goods code can occur under several warehouses, so a list with an A_Code column
        // is searched by both.
        located = list_->FindField(u"A_Code")
            ? list_->Locate(QStringView(u"A_Code;K_Code"), QVariantList{line->A_Code, line->K_Code})
            : list_->Locate(u"K_Code", line->K_Code);
    });
    if (!located || !lineDialog)
        return false;
    const std::optional<TLineGoods> g = CurrentGoods();
    if (!g)
        return false;
    TLineDraft d;
    d.goods = *g;
    // Goods without models, batches or serials get 0 here, so the dialog cannot rely on RecordId
    // to recognise an edit; existing tells it that. Saving uses the line's own RowID.
    d.RecordId = (g->Model_Flag || g->Exp_Flag || g->Serial_flag) ? line->RowID : 0;
    d.existing = true;
    d.qty = line->K_Qty1;
    d.height = line->K_Height;
    d.width = line->K_Width;
    d.num = line->K_Num;
    d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = true;
    if (amounts)
        d.amounts = line->amounts;
    if (!lineDialog(d))
        return false;
    const Quantity qty2 = SecondUnitQty(d.qty, d.goods.K_NuInBox);
    double shown = line->RowID;
    TryDatabase(form_->objectName(), kMsgChangeFailed, [&] {
        // This branch needs no MoveLine, since the replacement row is written with the draft's
        // warehouse as well as its goods.
        if (d.goods.K_Code != line->K_Code) {
            shown = replacedBy(tempId(), line->RowID, d, qty2, amounts);
            return;
        }
        // Joins the update and the possible move, so new quantities are not committed without the
        // new warehouse. An empty A_Code in the draft means no move.
        db::Transaction work(conn());
        tmpdoc::UpdateLine(tempId(), line->RowID, d.qty, qty2, d.width, d.height, d.num, amounts ? &d.amounts : nullptr);
        // The dialog may have put the line in another warehouse.
        if (!d.goods.A_Code.isEmpty() && d.goods.A_Code != line->A_Code)
            tmpdoc::MoveLine(tempId(), line->RowID, d.goods.A_Code);
        work.Commit();
    });
    // A refused replacement leaves -1 in shown; the old row is still there then, so its id is
    // reported instead.
    if (linesChanged)
        linesChanged(shown > 0 ? shown : line->RowID);
    return true;
}
