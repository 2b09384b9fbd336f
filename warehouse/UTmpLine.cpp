#include "warehouse/UTmpLine.h"

#include "core/UDM1.h"
#include "platform/db/StoredProc.h"

int WriteTmpLine(int tmpId, const QString& A_Code, const QString& K_Code, Quantity qty, Quantity qty2, Currency price,
                 qint64* rowId)
{
    db::StoredProc sp(&FDM1->MSConnection1);
    sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
    sp.ParamByName(u"Tmp_Id").SetAsInteger(tmpId);
    sp.ParamByName(u"A_Code").SetAsString(A_Code);
    sp.ParamByName(u"K_Code").SetAsString(K_Code);
    sp.ParamByName(u"K_Desc").Clear();
    sp.ParamByName(u"K_Qty").SetValue(qty.ToValue());
    sp.ParamByName(u"K_Qty2").SetValue(qty2.ToValue());
    sp.ParamByName(u"Price").SetAsCurrency(price);
    for (const char16_t* zero : {u"Takhfif", u"K_Profit", u"K_Tax", u"K_Duty", u"Hazineh", u"Id_NIR", u"K_Height",
                                 u"K_Width", u"K_Weight", u"K_Num"})
        sp.ParamByName(QStringView(zero)).SetAsInteger(0);
    sp.ParamByName(u"KAward_PId").Clear();
    sp.ExecProc();
    if (rowId)
        *rowId = sp.ParamByName(u"Id_NIR").Value().toLongLong();
    return sp.ParamByName(u"return_value").Value().toInt();
}
