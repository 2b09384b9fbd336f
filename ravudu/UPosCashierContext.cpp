/*
 * Derives what a back office user may do on a retail invoice and gathers the station's working
 * data for it. BackOfficeKind picks one of two capability layouts, FlagsFromRights turns the
 * user's rights into bits of that layout, and FillForInvoice combines both with the invoice's
 * shift, station and printers. The filled context is what Can() later tests, so the layout and the
 * bits have to come from the same kind. FillForInvoice needs the data module's connection to
 * exist.
 */
#include "ravudu/UPosCashierContext.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UServerIni.h"
#include "platform/db/Query.h"

// Starts with shift 0 and a zero-length flag array, so Can() answers false for any position until
// the context is filled.
TPosCashierContext PosCashierContext;

namespace PosContext {

namespace {

using namespace TCapability;

// Which of the user's rights grants a position: an entry of the rights record, alone (a
// flag) or with a member of its set.
struct TRightOf {
    // Positions count from 1, while bits count from 0.
    int position;
    const char16_t* entry;
    // Null marks a plain flag entry; otherwise the entry is a set and this names the member to
    // look for.
    const char16_t* member;
};

// The back office's mapping of its rights onto the two layouts.
constexpr TRightOf kPRights[] = {
    {P_SaleInvoice, u"F_RavuduAccess", u"FAR_New"},
    {P_ReturnInvoice, u"F_RavuduAccess", u"FAR_New"},
    {P_ChangePrice, u"F_EditPosPrice", nullptr},
    {P_Discount, u"F_RavuduAccess", u"FAR_Edit"},
    {P_CorrectInvoice, u"F_RavuduAccess", u"FAR_Edit"},
    {P_SeeStock, u"User_CanSeeKalaMojodi_InFo", nullptr},
    {P_ReceiveCheques, u"F_RavuduAccess", u"FAR_Vajh"},
    {P_ReceiveOther, u"F_RavuduAccess", u"FAR_Vajh"},
    {P_PayOnReturn, u"F_RavuduAccess", u"FAR_Vajh"},
    {P_Reprint, u"F_RavuduAccess", u"FAR_View"},
    {P_SeeAllInvoices, u"F_RavuduAccess", u"FAR_View"},
    {P_DeleteInvoice, u"F_RavuduAccess", u"FAR_Del"},
    {P_SeeCashierWork, u"FN_RepCashier", nullptr},
    {P_SeeStationWork, u"FN_RepCash", nullptr},
    {P_SeeDailyReport, u"FN_RepKarkerd", nullptr},
};
// Several positions may hang on one right: FAR_Vajh alone grants receiving money, receiving
// cheques and leaving an invoice unsettled.
constexpr TRightOf kRRights[] = {
    {R_NewInvoice, u"F_RavuduAccess", u"FAR_New"},
    {R_EditInvoice, u"F_RavuduAccess", u"FAR_Edit"},
    {R_LineDiscount, u"F_RavuduAccess", u"FAR_Edit"},
    {R_DeleteInvoice, u"F_RavuduAccess", u"FAR_Del"},
    {R_SeeInvoice, u"F_RavuduAccess", u"FAR_View"},
    {R_ReceiveMoney, u"F_RavuduAccess", u"FAR_Vajh"},
    {R_ReceiveCheques, u"F_RavuduAccess", u"FAR_Vajh"},
    {R_UnsettledInvoice, u"F_RavuduAccess", u"FAR_Vajh"},
    {R_SeeStock, u"User_CanSeeKalaMojodi_InFo", nullptr},
    {R_SeeBuyPrice, u"User_CanSeePriceKH_InFo", nullptr},
    {R_ChangePrice, u"F_EditRavuduPrice", nullptr},
    {R_CashierReport, u"FN_RepCashier", nullptr},
};

}  // namespace

TCapability::Kind BackOfficeKind()
{
    const QString edition = Edition();
    if (edition == u"QXPOS")
        return Kind::P;
    if (edition == u"RAVUDU")
        return Kind::R;
    // Reached when the edition names no layout itself. A setting other than exactly "Store", an
    // empty one included, gives R.
    return InstallSettings::Read().ravuduKind == u"Store" ? Kind::P : Kind::R;
}

QBitArray FlagsFromRights(TCapability::Kind kind)
{
    // A new bit array is all false, so a position absent from the table stays denied. Table
    // positions must lie within CapabilityLength(kind).
    QBitArray flags(CapabilityLength(kind));
    auto apply = [&](const auto& table) {
        for (const TRightOf& r : table) {
            const bool granted = r.member ? UserAccess.Has(r.entry, QStringView(r.member)) : UserAccess.Flag(r.entry);
            // Position 1 becomes bit 0 and position 5 bit 4, the same shift that Can() applies
            // when it reads them.
            if (granted)
                flags.setBit(r.position - 1);
        }
    };
    if (kind == Kind::P)
        apply(kPRights);
    else
        apply(kRRights);
    return flags;
}

bool FillForInvoice(TPosCashierContext& ctx, int rId)
{
    // Emptied before any test, so an early return cannot leave the previous invoice's rights
    // behind.
    ctx = TPosCashierContext{};
    if (!FDM1 || rId <= 0)
        return false;
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral(
        "SELECT r.Cash_Code, r.Cashier_Code, r.PSh_ID, h.ShiftDate::timestamp AS ShiftDate, s.PS_AzTime, s.Ps_TaTime, "
        "c.Defult_A_Code, c.Defult_G_Code, coalesce(c.P1_IsActive, false) AS P1_IsActive, c.P1_Name, "
        "coalesce(c.P1_Qty, 0) AS P1_Qty, c.P1_FileName, coalesce(c.P2_IsActive, false) AS P2_IsActive, c.P2_Name, "
        "coalesce(c.P2_Qty, 0) AS P2_Qty, c.P2_FileName, "
        "(SELECT o.SC_DefCode FROM dbo.Options_Ravudu o WHERE o.R_ID = 1) AS SC_DefCode "
        "FROM dbo.H_Ravudu r JOIN dbo.Pos_ShiftH h ON h.PSh_ID = r.PSh_ID "
        "JOIN dbo.D_Pos_Schedule s ON s.Row_Id = h.PS_DRowID "
        "LEFT JOIN dbo.Cash c ON c.Ch_Code = r.Cash_Code WHERE r.R_ID = :R"));
    q.ParamByName(u"R").SetValue(rId);
    q.Open();
    // The shift and its schedule slot are inner joins, so an invoice lacking either gives no row.
    // The station is a left join: without it the context is still filled, with its printers
    // inactive and their quantities 0.
    if (q.IsEmpty())
        return false;
    ctx.ShiftID = q.FieldByName(u"PSh_ID").AsInteger();
    ctx.ShiftDate = q.FieldByName(u"ShiftDate").AsDateTime().date();
    ctx.ShiftStartTime = q.FieldByName(u"PS_AzTime").AsString();
    ctx.ShiftEndTime = q.FieldByName(u"Ps_TaTime").AsString();
    ctx.ChCode = q.FieldByName(u"Cash_Code").AsString();
    ctx.ChrCode = q.FieldByName(u"Cashier_Code").AsString();
    ctx.Supervisor = true;
    // The kind has to be set first because the flags on the next line are laid out by it.
    ctx.CapKind = BackOfficeKind();
    ctx.Capability = FlagsFromRights(ctx.CapKind);
    ctx.DataModule = FDM1;
    ctx.DefaultAnbar = q.FieldByName(u"Defult_A_Code").AsString();
    ctx.DefaultGroup = q.FieldByName(u"Defult_G_Code").AsString();
    if (ctx.CapKind == Kind::R)
        ctx.WalkInCustomer = q.FieldByName(u"SC_DefCode").AsString();
    // The braces follow the member order of TPosPrinter: active, name, file, quantity. The SELECT
    // lists the quantity before the file, so the two orders must not be mixed up.
    ctx.Printer1 = {q.FieldByName(u"P1_IsActive").AsBoolean(), q.FieldByName(u"P1_Name").AsString(),
                    q.FieldByName(u"P1_FileName").AsString(), q.FieldByName(u"P1_Qty").AsInteger()};
    ctx.Printer2 = {q.FieldByName(u"P2_IsActive").AsBoolean(), q.FieldByName(u"P2_Name").AsString(),
                    q.FieldByName(u"P2_FileName").AsString(), q.FieldByName(u"P2_Qty").AsInteger()};
    ctx.ReportDesign = UserAccess.Flag(u"F_ReportDesign");
    ctx.WorkOnCompanyDb = true;
    ctx.PrintHeader = CompanyOptions().Co_HeaderV;
    q.Close();
    // The sale-price column the station sells at, with the rest of the store options.
    q.SetSQL(QStringLiteral("SELECT coalesce(PosFactorPrice, 'RE') AS PosFactorPrice FROM dbo.Options_Store WHERE R_ID = 1"));
    q.Open();
    // Without an options row the struct's default "RE" stays, the same value the query gives for a
    // null column.
    if (!q.IsEmpty())
        ctx.PosFactorPrice = q.FieldByName(u"PosFactorPrice").AsString();
    return true;
}

}  // namespace PosContext
