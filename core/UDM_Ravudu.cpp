/*
 * Loads the company's retail options row and this station's device settings into one process-wide
 * TRetailOptions object, which the rest of the program reads through RetailOptions().
 * DataModuleCreate binds the datasets to the company connection, opens them, has GetRavuduOption
 * read the row, then adds the INI values. Both loaders copy the current object, change their own
 * fields and store the copy back, so a later reload of the row leaves the station's device fields
 * as they were.
 */
#include "core/UDM_Ravudu.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UServerIni.h"

TFDM_Ravudu* FDM_Ravudu = nullptr;

// Returned by reference so that the retail side can assign the hook in place. It is an empty
// std::function until then, and calling it empty would throw, so callers test it first.
TRavuduDefineRightFn& RavuduDefineRightPeer()
{
    static TRavuduDefineRightFn peer;
    return peer;
}

namespace {
TRetailOptions& retailOptions()
{
    static TRetailOptions o;
    return o;
}
} // namespace

const TRetailOptions& RetailOptions() { return retailOptions(); }
void SetRetailOptions(const TRetailOptions& o) { retailOptions() = o; }

TFDM_Ravudu::TFDM_Ravudu(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FDM_Ravudu"));
    TOptionRavudu.setObjectName(QStringLiteral("TOptionRavudu"));
    TOptionRavudu.SetTableName(QStringLiteral("Options_Ravudu"));
    TOptionRavudu.SetOrderFields(QStringLiteral("R_ID"));
    Ms_OptionBAB.setObjectName(QStringLiteral("Ms_OptionBAB"));
    Ms_OptionBAB.SetSQL(QStringLiteral("SELECT * FROM dbo.Options_BAB"));
    MSTemp.setObjectName(QStringLiteral("MSTemp"));
}

TFDM_Ravudu::~TFDM_Ravudu()
{
    TOptionRavudu.Close();
    Ms_OptionBAB.Close();
}

void TFDM_Ravudu::DataModuleCreate()
{
    // The null test must come first, since the other two read through FDM1. Returning here leaves
    // the options at their defaults, so MahakPort stays empty rather than "COM1".
    if (!FDM1 || !FDM1->MSConnection1.Connected() || FDM1->BeforeLogin())
        return;
    TOptionRavudu.SetConnection(&FDM1->MSConnection1);
    Ms_OptionBAB.SetConnection(&FDM1->MSConnection1);
    MSTemp.SetConnection(&FDM1->MSConnection1);
    ConnectFDM_RavuduDataSet();
    GetRavuduOption();
    auto ini = OpenServerIni();
    // The copy has to be taken after GetRavuduOption has stored its values; an earlier copy would
    // put the old ones back at SetRetailOptions.
    TRetailOptions options = RetailOptions();
    options.MahakPort = ini->value(QStringLiteral("Mahak/MPort"), QStringLiteral("COM1")).toString();
    options.IRKishSerialNu = ini->value(QStringLiteral("IRKish/SerialNu")).toString();
    options.IRKishAcceptorID = ini->value(QStringLiteral("IRKish/AcceptorID")).toString();
    options.IRKishTerminalID = ini->value(QStringLiteral("IRKish/TerminalID")).toString();
    SetRetailOptions(options);
}

void TFDM_Ravudu::ConnectFDM_RavuduDataSet()
{
    OpenWithControlsDisabled(TOptionRavudu);
    Ms_OptionBAB.Open();
}

void TFDM_Ravudu::DisConnectFDM_RavuduDataSet()
{
    // With other install roles the table stays open after this call, until the destructor closes
    // it.
    if (Installation().InstallRole == TInstallRole::Standalone)
        TOptionRavudu.Close();
    Ms_OptionBAB.Close();
}

void TFDM_Ravudu::GetRavuduOption()
{
    TRetailOptions options = RetailOptions();
    db::Table& t = TOptionRavudu;
    // Closing and reopening forces a fresh read, so values just saved are seen. One row supplies
    // everything: the first in R_ID order.
    t.Close();
    t.Open();
    t.First();
    auto text = [&](const char16_t* n) { return t.FieldByName(n).AsString(); };
    auto flag = [&](const char16_t* n) { return t.FieldByName(n).AsBoolean(); };
    options.SC_DefCode = text(u"SC_DefCode");
    SetCompanyOption(&TCompanyOptions::Def_G_Code, options.SC_DefCode);  // the invoice screens' default party follows the retail default customer
    options.A_DefCode = text(u"A_DefCode");
    options.S_DefCode = text(u"S_DefCode");
    options.CH_DefCode = text(u"CH_DefCode");
    // The comparison is case-sensitive: "R" gives true, while "r" or an empty text gives false.
    options.ActOnRepeatBarcode = text(u"ActOnRepeatBarcode") == u"R";
    options.CalcTaxIsEnable = flag(u"CalcTaxIsEnable");
    options.IsMessengerActiveInRavudu = flag(u"IsMessengerActiveInRavudu");
    options.IsMarketManActiveInRavudu = flag(u"IsMarketManActiveInRavudu");
    options.CSA_SCode = flag(u"CSA_SCode");
    options.PrinterOutput = text(u"PrinterOutput");
    options.Fp1_PrinterName = text(u"Fp1_PrinterName");
    if (Installation().InstallRole == TInstallRole::NetworkClient) {
        // A client station prints its first retail printout on its own printer when it has one.
        const QString own = OpenServerIni()->value(QStringLiteral("Print/PosPrinter")).toString();
        // An empty INI entry keeps the printer name read from the row above, so this test must
        // follow that read.
        if (!own.isEmpty())
            options.Fp1_PrinterName = own;
    }
    options.Fp2_PrinterName = text(u"Fp2_PrinterName");
    options.Fp3_PrinterName = text(u"Fp3_PrinterName");
    options.Fp1_FileName = text(u"Fp1_FileName");
    options.Fp2_FileName = text(u"Fp2_FileName");
    options.Fp3_FileName = text(u"Fp3_FileName");
    options.Fp1_NuOfPrint = t.FieldByName(u"Fp1_NuOfPrint").AsInteger();
    options.Fp2_NuOfPrint = t.FieldByName(u"Fp2_NuOfPrint").AsInteger();
    options.Fp3_NuOfPrint = t.FieldByName(u"Fp3_NuOfPrint").AsInteger();
    options.IsVisibleTouchOnRavudu = flag(u"IsVisibleTouchOnRavudu");
    options.R_ActionOnIllegalCreadit = text(u"R_ActionOnIllegalCreadit");
    SetRetailOptions(options);
}
