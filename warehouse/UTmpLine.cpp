/*
 * Opens a temporary document and writes goods lines into it through two stored procedures, the
 * first one's return value being the tmpId the second needs.
 */
#include "warehouse/UTmpLine.h"

#include "core/UDM1.h"
#include "core/URecord.h"
#include "platform/db/StoredProc.h"

int NewTmpDocument()
{
    db::StoredProc sp(&FDM1->MSConnection1);
    sp.SetStoredProcName(QStringLiteral("New_TmpHFactor;1"));
    sp.ExecProc();
    return sp.ReturnValue().toInt();
}

int WriteTmpLine(int tmpId, const QString& A_Code, const QString& K_Code, Quantity qty, Quantity qty2, Currency price,
                 qint64* rowId)
{
    db::StoredProc sp(&FDM1->MSConnection1);
    sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
    BindParams(sp, {{"Tmp_Id", qint64(tmpId)},
                    {"A_Code", A_Code},
                    {"K_Code", K_Code},
                    {"K_Desc", QVariant()},
                    {"K_Qty", qty.ToValue()},
                    {"K_Qty2", qty2.ToValue()},
                    {"Price", price.ToString()}});
    // Id_NIR goes in as 0 like the amounts set beside it, but after ExecProc the same parameter
    // holds the new line's row id, so it is read only after the call.
    for (const char16_t* zero : {u"Takhfif", u"K_Profit", u"K_Tax", u"K_Duty", u"Hazineh", u"Id_NIR", u"K_Height",
                                 u"K_Width", u"K_Weight", u"K_Num"})
        sp.ParamByName(QStringView(zero)).SetAsInteger(0);
    BindParams(sp, {{"KAward_PId", QVariant()}});
    sp.ExecProc();
    if (rowId)
        *rowId = sp.ParamByName(u"Id_NIR").Value().toLongLong();
    return sp.ParamByName(u"return_value").Value().toInt();
}
