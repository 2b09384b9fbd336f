#include "core/UCompanyOptions.h"

#include "platform/grid/GridStyle.h"

bool P_ShowPrintOption = false;
quint8 P_PrinterOutPut = 0;
bool Co_HeaderV = false, Co_VoskLogoV = false;
qint16 Co_HBandHeight = 0;
qint16 ReportEngineKind = 0;

bool P_WithR2 = false;
quint8 KindOfKalaTakhfif = 0, DefaultKalaTakhfif = 0, KindOfSearchKala = 0, SysActionOnRepeatKala = 0, SearchKalaForm = 0;
QString Def_G_Code, Def_A_Code, Profit_Label_Name;
int TimeToLock = 0;
QString PriceStatusOfP2toP1;
QString Fo_DefPriceList, Fo_DefKindKalaPrice, Fo_DefValueKalaPrice, Kh_DefKindKalaPrice, Sanad_DefSort;
bool CalcMandeInSelectTaraf = false, ShowAutoUpdateOnStart = false;
QString TaxSys_ActiveMemID;
bool TaxSys_AutoSendAfterInvoice = false, TaxSys_AutoSendWithAlarm = false;
const grid::GridStyleSheet* DefaultGridStyleSheet = nullptr;

QString DbVersionText;
bool Accountingkind = false, TaxIsActive = false, CalcProfitOnFO = false, SaveEachActionAtSelfSanad = false,
     DoCheckMifareDevice = false;
QString Arzesh_Kind, BaseOfCalcKalaArzesh, CalcCostOnZeroKala;
int ViewRep_Date_Kind = 0;
QString AutoFixSanad;
QString BackupDefaultPath;
QDateTime LastAutoBackDate;

bool F_Fo_AutoSend = false, F_Bkh_AutoSend = false, D_Vajh_AutoSend = false, P_Vajh_AutoSend = false,
     F_Ravudu_AutoSend = false, F_Store_AutoSend = false, GCard_ChargeAutoSend = false, GCard_FractionAutoSend = false,
     F_RavuduPoint_AutoSend = false, F_StorePoint_AutoSend = false;
QString G_UserName, G_PhoneNum, GetWayName;
double ws_KalaHeight = 0, ws_KalaWidth = 0;

int FirstSanadNum = 0, LastSanadNum_P = 0, LastSanadNum_T = 0;
bool RPBarcode_AlertOnMojodi = false, RPBarcode_AlertOnPrice = false, RP_SingleErrorOnNotFindBarcode = false,
     DoRepGActionCharge = false, DoRepGActionFraction = false;
quint8 GActionChargeNuPrint = 0, GActionFractionNuPrint = 0;
int F_Fo_Color = 0, F_Fo_GridColor = 0, F_Bfo_Color = 0, F_Bfo_GridColor = 0, F_Kh_Color = 0, F_Kh_GridColor = 0,
    F_Bkh_Color = 0, F_Bkh_GridColor = 0;
QString PriceList_Def, RepAccount_BdateKind, RepFinance_BdateKind, RepInventory_BdateKind, RepBuySale_BdateKind;
int RepAccount_DayAgo = 0, RepFinance_DayAgo = 0, RepInventory_DayAgo = 0, RepBuySale_DayAgo = 0;
QString ActionOnIllegalCreadit;
bool VisUserIsActive = false;
QString VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, VSandoghDef, VHazinehDef, VDaramadDef;
double VDefAvarez = 0, VDefTax = 0;

int LvlLen1 = 0, LvlLen2 = 0, LvlLen3 = 0, LvlLen4 = 0, LvlLen5 = 0;
QString AccCode_Sarmayeh;

QString MifareDKind, MifarePort;
int MifareBaudRate = 0, MifareAddress = 0;
int MifareReaderOk = 0;

void ApplyGridStyleSheet(QWidget* form) { grid::ApplyGridStyleSheet(form, DefaultGridStyleSheet); }
