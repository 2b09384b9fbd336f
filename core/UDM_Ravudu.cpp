#include "core/UDM_Ravudu.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UServerIni.h"

TFDM_Ravudu* FDM_Ravudu = nullptr;

TRavuduDefineRightFn& RavuduDefineRightPeer()
{
    static TRavuduDefineRightFn peer;
    return peer;
}

QString SC_DefCode, A_DefCode, S_DefCode, CH_DefCode;
bool ActOnRepeatBarcode = false, CalcTaxIsEnable = false, IsMessengerActiveInRavudu = false,
     IsMarketManActiveInRavudu = false, CSA_SCode = false;
QString PrinterOutput;
QString Fp1_PrinterName, Fp2_PrinterName, Fp3_PrinterName;
QString Fp1_FileName, Fp2_FileName, Fp3_FileName;
int Fp1_NuOfPrint = 0, Fp2_NuOfPrint = 0, Fp3_NuOfPrint = 0;
bool IsVisibleTouchOnRavudu = false;
QString R_ActionOnIllegalCreadit;
QString MahakPort;
QString IRKishSerialNu, IRKishAcceptorID, IRKishTerminalID;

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
    if (!FDM1 || !FDM1->MSConnection1.Connected() || FDM1->BeforeLogin())
        return;
    TOptionRavudu.SetConnection(&FDM1->MSConnection1);
    Ms_OptionBAB.SetConnection(&FDM1->MSConnection1);
    MSTemp.SetConnection(&FDM1->MSConnection1);
    ConnectFDM_RavuduDataSet();
    GetRavuduOption();
    auto ini = OpenServerIni();
    MahakPort = ini->value(QStringLiteral("Mahak/MPort"), QStringLiteral("COM1")).toString();
    IRKishSerialNu = ini->value(QStringLiteral("IRKish/SerialNu")).toString();
    IRKishAcceptorID = ini->value(QStringLiteral("IRKish/AcceptorID")).toString();
    IRKishTerminalID = ini->value(QStringLiteral("IRKish/TerminalID")).toString();
}

void TFDM_Ravudu::ConnectFDM_RavuduDataSet()
{
    OpenWithControlsDisabled(TOptionRavudu);
    Ms_OptionBAB.Open();
}

void TFDM_Ravudu::DisConnectFDM_RavuduDataSet()
{
    if (InstallRole == TInstallRole::Standalone)
        TOptionRavudu.Close();
    Ms_OptionBAB.Close();
}

void TFDM_Ravudu::GetRavuduOption()
{
    db::Table& t = TOptionRavudu;
    t.Close();
    t.Open();
    t.First();
    auto text = [&](const char16_t* n) { return t.FieldByName(n).AsString(); };
    auto flag = [&](const char16_t* n) { return t.FieldByName(n).AsBoolean(); };
    SC_DefCode = text(u"SC_DefCode");
    Def_G_Code = SC_DefCode;  // the invoice screens' default party follows the retail default customer
    A_DefCode = text(u"A_DefCode");
    S_DefCode = text(u"S_DefCode");
    CH_DefCode = text(u"CH_DefCode");
    ActOnRepeatBarcode = text(u"ActOnRepeatBarcode") == u"R";
    CalcTaxIsEnable = flag(u"CalcTaxIsEnable");
    IsMessengerActiveInRavudu = flag(u"IsMessengerActiveInRavudu");
    IsMarketManActiveInRavudu = flag(u"IsMarketManActiveInRavudu");
    CSA_SCode = flag(u"CSA_SCode");
    PrinterOutput = text(u"PrinterOutput");
    Fp1_PrinterName = text(u"Fp1_PrinterName");
    if (InstallRole == TInstallRole::NetworkClient) {
        // A client station prints its first retail printout on its own printer when it has one.
        const QString own = OpenServerIni()->value(QStringLiteral("Print/PosPrinter")).toString();
        if (!own.isEmpty())
            Fp1_PrinterName = own;
    }
    Fp2_PrinterName = text(u"Fp2_PrinterName");
    Fp3_PrinterName = text(u"Fp3_PrinterName");
    Fp1_FileName = text(u"Fp1_FileName");
    Fp2_FileName = text(u"Fp2_FileName");
    Fp3_FileName = text(u"Fp3_FileName");
    Fp1_NuOfPrint = t.FieldByName(u"Fp1_NuOfPrint").AsInteger();
    Fp2_NuOfPrint = t.FieldByName(u"Fp2_NuOfPrint").AsInteger();
    Fp3_NuOfPrint = t.FieldByName(u"Fp3_NuOfPrint").AsInteger();
    IsVisibleTouchOnRavudu = flag(u"IsVisibleTouchOnRavudu");
    R_ActionOnIllegalCreadit = text(u"R_ActionOnIllegalCreadit");
}
