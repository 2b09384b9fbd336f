/*
 * Turns the goods lines of a temporary invoice into award lines, and builds the page and commands
 * with which a user edits those lines. For each goods line a rule is looked up, its detail rows
 * are read, and each row that passes the warehouse, quantity, stock and cost checks is written by
 * N_TmpBill_Record. The lookup leaves the rule's target in AwardTargetQty and the insertion reads
 * it there, so FindKalaAwardRule must run on the same engine just before InsertAwardKalaToTmp.
 * Goods lines are K_Kind 'F' and award lines 'A', so an award never earns a further award.
 */
#include "invoices/UInvoiceAwards.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/db/Quantity.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Connection.h"
#include "documents/UGoodsLineEntry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

namespace {
db::Connection& conn() { return FDM1->MSConnection1; }
} // namespace

int TAwardEngine::FindKalaAwardRule(const TAwardDocument& doc, const QString& goods, double qty)
{
    // Both end dates count, compared as dates without time. A target above the line's quantity
    // rules the row out, while target 0 passes here and has its ranges tested later on the detail
    // rows. The coalesce keeps rules whose Awh_FoKind is NULL, which a bare <> would drop.
    const db::Result r = conn().Execute(
        QStringLiteral("SELECT h.Awh_RowID, h.Awh_Fo_Target FROM dbo.Kala_AwardH h "
                       "WHERE h.Awh_K_Code = $1 AND (h.Awh_Fo_Target = 0 OR h.Awh_Fo_Target <= $2::numeric) "
                       "AND h.Awh_AzDate::date <= $3::date AND $3::date <= h.Awh_TaDate::date AND h.Awh_IsActive "
                       "AND coalesce(h.Awh_FoKind, '') <> 're' "
                       "ORDER BY h.Awh_AzDate DESC, h.Awh_RowID DESC LIMIT 1"),
        {goods, qty, doc.date});
    // AwardTargetQty keeps its former value here; that does no harm because InsertAwardKalaToTmp
    // returns on rule 0 before reading it.
    if (r.rows.isEmpty())
        return 0;
    AwardTargetQty = r.rows.first().at(1).toDouble();
    return r.rows.first().at(0).toInt();
}

bool TAwardEngine::HasAwardStock(const QString& warehouse, const QString& goods, double qty)
{
    // Either flag, the warehouse's or the goods', is enough to switch the control on, but provider
    // kind 'E' switches it off whatever the flags say.
    const db::Result r = conn().Execute(
        QStringLiteral("SELECT i.Mojodi, CASE k.K_ProviderKind WHEN 'E' THEN false "
                       "ELSE coalesce(a.CtrlMojodi, false) OR coalesce(k.CtrMojodi, false) END "
                       "FROM dbo.Inventory i JOIN dbo.KalaId k ON k.K_Code = i.K_Code "
                       "LEFT JOIN dbo.AnbarID a ON a.A_Code = i.A_Code WHERE i.A_Code = $1 AND i.K_Code = $2"),
        {warehouse, goods});
    // Goods without an inventory row in this warehouse count as available.
    if (r.rows.isEmpty())
        return true;
    // With control on, stock 3 fails an award of 5 and stock 5 passes it.
    return !(r.rows.first().at(1).toBool() && r.rows.first().at(0).toDouble() < qty);
}

void TAwardEngine::InsertAwardKalaToTmp(const TAwardDocument& doc, int rule, double qty, double lineRowId)
{
    if (rule == 0)
        return;
    // With a target, all detail rows of the rule apply and their ranges are ignored; without one,
    // only rows whose range holds the line's quantity, both ends included.
    const db::Result rows = conn().Execute(
        QStringLiteral("SELECT d.Awd_K_Code, coalesce(d.Awd_A_Code, ''), d.Awd_Qty FROM dbo.Kala_AwardD d "
                       "WHERE d.Awd_HRowID = $1 AND ($2::numeric <> 0 OR d.Awh_BOFRange <= $3::numeric AND $3::numeric <= d.Awh_EOFRange) "
                       "ORDER BY d.Awd_RowID"),
        {rule, AwardTargetQty, qty});
    for (const auto& row : rows.rows) {
        const QString goods = row.at(0).toString().trimmed();
        QString warehouse = row.at(1).toString().trimmed();
        if (warehouse.isEmpty())
            warehouse = doc.warehouse;
        // With no warehouse in the row or the document, the award is passed over without a
        // message.
        if (warehouse.isEmpty())
            continue;
        // By target, the award is repeated for each full target reached: quantity 25, target 10
        // and Awd_Qty 2 give trunc(2.5) * 2 = 4. By range, Awd_Qty is given once, whatever the
        // quantity within the range.
        const double award = AwardTargetQty != 0 ? std::trunc(qty / AwardTargetQty) * row.at(2).toDouble() : row.at(2).toDouble();
        if (award <= 0)
            continue;
        if (!HasAwardStock(warehouse, goods, award)) {
            ShowMsg(kMsgAwardShortStock);
            continue;
        }
        const Currency cost = GetKalaArzesh(goods, Quantity(1));
        if (cost.ToDouble() == 0) {
            ShowMsg(kMsgAwardZeroCost);
            continue;
        }
        // The line and the sub-rows waiting for it are one unit of work.
        db::Transaction work(conn());
        db::StoredProc sp(&conn());
        sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
        sp.Prepare();
        sp.ParamByName(u"Tmp_Id").SetAsInteger(doc.tmpId);
        sp.ParamByName(u"A_Code").SetAsString(warehouse);
        sp.ParamByName(u"K_Code").SetAsString(goods);
        sp.ParamByName(u"K_Desc").SetAsString(kAwardDesc);
        sp.ParamByName(u"K_Qty").SetValue(award);
        sp.ParamByName(u"K_Qty2").SetValue(0);
        sp.ParamByName(u"Price").SetAsCurrency(cost);
        // Goes in as 0 and is read back after the call as the new line's row id.
        sp.ParamByName(u"Id_NIR").SetAsInteger(0);
        sp.ParamByName(u"K_Kind").SetAsString(QStringLiteral("A"));
        // The link to the earning line, by which DeleteAwardsOfRow later finds this award.
        sp.ParamByName(u"KAward_PId").SetValue(qint64(lineRowId));
        sp.ExecProc();
        if (sp.ReturnValue().toInt() != 1) {
            work.Commit();
            ShowMsg(kMsgLineEntryInsertError);
            continue;
        }
        // The model, batch and serial rows chosen for the award goods of that warehouse and
        // not yet given to a line go to the award line.
        const double written = sp.ParamByName(u"Id_NIR").Value().toDouble();
        if (written > 922337203685477580.0) {
            work.Commit();
            ShowMsg(kMsgLineEntryIdTooLarge);
            continue;
        }
        tmpdoc::AttachPendingRows(doc.tmpId, warehouse, goods, written, {});
        work.Commit();
    }
}

void TAwardEngine::DeleteAwardsOfRow(int tmpId, double lineRowId)
{
    conn().Execute(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = $1 AND K_Kind = 'A' AND KAward_PId = $2"),
                   {tmpId, qint64(lineRowId)});
}

void TAwardEngine::RebuildAwardsOfRow(const TAwardDocument& doc, double lineRowId)
{
    const db::Result r = conn().Execute(
        QStringLiteral("SELECT K_Code, K_Qty1 FROM dbo.TmpDFactor WHERE Id = $1 AND RowID = $2 AND K_Kind = 'F'"),
        {doc.tmpId, qint64(lineRowId)});
    // If the row is not a goods line of this invoice, the method ends before deleting anything.
    if (r.rows.isEmpty())
        return;
    // The old awards must go first, since the insertion only adds. If no rule fits the new
    // quantity, this deletion is the whole effect.
    DeleteAwardsOfRow(doc.tmpId, lineRowId);
    const double qty = r.rows.first().at(1).toDouble();
    InsertAwardKalaToTmp(doc, FindKalaAwardRule(doc, r.rows.first().at(0).toString(), qty), qty, lineRowId);
}

// Only adds award lines and removes none, unlike RebuildAwardsOfRow.
void TAwardEngine::CalcAwardKalaFromDraftFactor(const TAwardDocument& doc)
{
    const db::Result lines = conn().Execute(
        QStringLiteral("SELECT RowID, K_Code, K_Qty1 FROM dbo.TmpDFactor WHERE Id = $1 AND K_Kind = 'F' ORDER BY RowID"),
        {doc.tmpId});
    for (const auto& l : lines.rows) {
        const double qty = l.at(2).toDouble();
        InsertAwardKalaToTmp(doc, FindKalaAwardRule(doc, l.at(1).toString(), qty), qty, l.at(0).toDouble());
    }
}

bool RunAwardLineCommand(QWidget* form, const QString& who, TAwardLineCommand command, int tmpId, qint64 awardRowId,
                         const Currency& qty)
{
    if (command == TAwardLineCommand::Delete) {
        if (AskMsg(kMsgAwardAskDelete, mtConfirmation, {mbYes, mbNo}) != mrYes
            || !TryDatabase(who, kMsgDeleteFailed, [&] {
                   // The K_Kind condition keeps this command from deleting a goods line, even if
                   // given the row id of one.
                   conn().Execute(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = $1 AND RowID = $2 AND K_Kind = 'A'"),
                                  {tmpId, awardRowId});
               }))
            return false;
        ShowMsg(kMsgAwardDeleted);
        return true;
    }
    Currency changed;
    // An amount of 0 ends the command without a message. Rule and stock are not consulted for the
    // new quantity, and a later RebuildAwardsOfRow of the earning line replaces it with the
    // calculated one.
    if (!InputQueryAmount(form->font(), QStringLiteral("اصلاح جايزه"), QStringLiteral("تعداد جايزه را وارد نمائيد."), qty, Currency(),
                          Currency::FromDouble(2147483647), changed)
        || changed.ToDouble() <= 0
        || !TryDatabase(who, kMsgInsertFailed, [&] {
               conn().Execute(
                   QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = $1::numeric WHERE Id = $2 AND RowID = $3 AND K_Kind = 'A'"),
                   {changed.ToDouble(), tmpId, awardRowId});
           }))
        return false;
    ShowMsg(kMsgAwardChanged);
    return true;
}

TAwardPage NewAwardPage(QWidget* parent, grid::GridView* grid, const std::function<void(TAwardLineCommand)>& run, bool beside)
{
    TAwardPage p;
    p.page = new QWidget(parent);
    // The cast gives both branches of the conditional a common type; the two layout classes do not
    // convert to each other.
    QBoxLayout* rows = beside ? static_cast<QBoxLayout*>(new QHBoxLayout(p.page)) : new QVBoxLayout(p.page);
    rows->setContentsMargins(0, 0, 0, 0);
    grid->setParent(p.page);
    rows->addWidget(grid, 1);
    QBoxLayout* buttons = beside ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    p.edit = new QPushButton(QStringLiteral("اصلاح"), p.page);
    p.edit->setObjectName(QStringLiteral("B_AwardEdit"));
    p.remove = new QPushButton(QStringLiteral("حذف"), p.page);
    p.remove->setObjectName(QStringLiteral("B_AwardDelete"));
    for (QPushButton* b : {p.edit, p.remove}) {
        // In a dialog, push buttons are auto-default, so Enter could otherwise trigger a change or
        // delete.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    rows->addLayout(buttons);
    // The lambda copies run, because the caller's reference may be gone by the time of a click.
    // The page as context ends the connection with it.
    QObject::connect(p.edit, &QPushButton::clicked, p.page, [run] { run(TAwardLineCommand::Change); });
    QObject::connect(p.remove, &QPushButton::clicked, p.page, [run] { run(TAwardLineCommand::Delete); });
    return p;
}
