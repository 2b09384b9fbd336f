#pragma once
// What the opening-stock and conversion tests share: the stock, the documents, the goods
// items' accounts and the vouchers emptied, and the posting map's headings of opening stock
// and conversion set to the standard chart's.

#include "ledger/tests/LedgerFixture.h"

namespace qxtest {

inline void EmptyStockAndVouchers(db::Connection& c)
{
    c.ExecSQL(QStringLiteral("DELETE FROM dbo.ManF_Acc; DELETE FROM dbo.ManFKala"));
    EmptyVoucherStore(c);
    c.ExecSQL(QStringLiteral(
        "DELETE FROM dbo.Stock_Move_Serial; DELETE FROM dbo.Stock_Move_Exp;"
        "DELETE FROM dbo.Stock_Move_MC WHERE MRowID IS NOT NULL; DELETE FROM dbo.Stock_Move_MC;"
        "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.TmpHFactor;"
        "DELETE FROM dbo.S_Inventory; DELETE FROM dbo.Exp_Inventory; DELETE FROM dbo.Kala_Batch;"
        "DELETE FROM dbo.Kala_Serial; DELETE FROM dbo.Color_Model_Inventory; DELETE FROM dbo.Model_Inventory;"
        "DELETE FROM dbo.Inventory; DELETE FROM dbo.Kala_Acc; DELETE FROM dbo.KalaSector;"
        "DELETE FROM dbo.Accounting_Code a WHERE a.P_Code IN ('70010001', '70010007', '70010008', '10040001');"
        "UPDATE dbo.Accounting_Code SET Has_Child = false "
        "WHERE Acc_Code IN ('70010001', '70010007', '70010008', '10040001');"
        "DELETE FROM dbo.KalaId; DELETE FROM dbo.Model; DELETE FROM dbo.Color; DELETE FROM dbo.AnbarID;"
        "DELETE FROM dbo.Sahamdaran_Acc; DELETE FROM dbo.SahamDaran;"
        "UPDATE dbo.AutoCode SET Acc_Mojodi_begin_year = '70010001', TarazeEftetahi = '90020001', "
        "Acc_InManuf_Mojodi = '10040001', Acc_ManuF_H = '70010007', Acc_ManuF_R = '70010008';"
        "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002';"));
}

} // namespace qxtest
