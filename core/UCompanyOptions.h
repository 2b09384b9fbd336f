#pragma once
// The company's options as program-wide values, each named after its column. The company
// data module loads them when it connects to a fiscal-year database (TFDM1::Get*Option)
// and again when the option screens have saved; they start empty, false or 0.

#include <QDateTime>
#include <QString>

class QWidget;

namespace grid {
struct GridStyleSheet;
}

// Printer options (Co_Options, Co_POptions).
extern bool P_ShowPrintOption;
extern quint8 P_PrinterOutPut;     // 0 print directly, 1 preview first, 2 export to a file
extern bool Co_HeaderV, Co_VoskLogoV;
extern qint16 Co_HBandHeight;
extern qint16 ReportEngineKind;    // always 1: the print commands print only then

// Desktop options (Co_Options).
extern bool P_WithR2;
extern quint8 KindOfKalaTakhfif;      // "P" 0 amount, "D" 1 percentage, "PD" 2 both
extern quint8 DefaultKalaTakhfif;     // "P" 0, "D" 1
extern quint8 KindOfSearchKala;       // "G" 0 group, "N" 1 name, "C" 2 code, "F" 3 filter
extern quint8 SysActionOnRepeatKala;  // "A" 0 accept, "N" 1 refuse, "Q" 2 ask
extern quint8 SearchKalaForm;         // "O" 0 per item, "N" 1 one after another
extern QString Def_G_Code, Def_A_Code, Profit_Label_Name;
extern int TimeToLock;
extern QString PriceStatusOfP2toP1;   // "EQ"
extern QString Fo_DefPriceList, Fo_DefKindKalaPrice, Fo_DefValueKalaPrice, Kh_DefKindKalaPrice, Sanad_DefSort;
extern bool CalcMandeInSelectTaraf, ShowAutoUpdateOnStart;
extern QString TaxSys_ActiveMemID;
extern bool TaxSys_AutoSendAfterInvoice, TaxSys_AutoSendWithAlarm;
// The grid style sheet every screen gives its grids on creation; none leaves them as
// designed.
extern const grid::GridStyleSheet* DefaultGridStyleSheet;

// Version and switches (Co_Options). Accountingkind is the inventory method: true periodic
// (also when the company leaves it unset), false perpetual.
extern QString DbVersionText;
extern bool Accountingkind, TaxIsActive, CalcProfitOnFO, SaveEachActionAtSelfSanad, DoCheckMifareDevice;
// The costing options as Co_Options holds them (empty when unset): the method (A, F, L,
// P), the average's window (FY, LZ) and the unit where there is no valued stock (LK, PL,
// ZE). The year database's costing engine reads its copy of them (TFDM1::WriteCostingOptions).
extern QString Arzesh_Kind, BaseOfCalcKalaArzesh, CalcCostOnZeroKala;
// The date the account statements count by (Co_Options.ViewRep_Date_Kind): 0 the voucher's
// date, otherwise the line's entry date.
extern int ViewRep_Date_Kind;

// Voucher regulation: "NO", "NS" new voucher each day, "FL" fix the last one and open a new one.
extern QString AutoFixSanad;

// Backup (Co_Options); AutoBackUp and AutoBackDay are fields of TFDM1.
extern QString BackupDefaultPath;
extern QDateTime LastAutoBackDate;

// SMS options (company database).
extern bool F_Fo_AutoSend, F_Bkh_AutoSend, D_Vajh_AutoSend, P_Vajh_AutoSend, F_Ravudu_AutoSend, F_Store_AutoSend,
    GCard_ChargeAutoSend, GCard_FractionAutoSend, F_RavuduPoint_AutoSend, F_StorePoint_AutoSend;
// The gateway's password is the server's (OpenPeerSecret, core/USecrets.h).
extern QString G_UserName, G_PhoneNum, GetWayName;

// Web-store picture size of goods (1 to 320).
extern double ws_KalaHeight, ws_KalaWidth;

// The company database's general options (Options, first row), read at connect.
extern int FirstSanadNum, LastSanadNum_P, LastSanadNum_T;
extern bool RPBarcode_AlertOnMojodi, RPBarcode_AlertOnPrice, RP_SingleErrorOnNotFindBarcode, DoRepGActionCharge,
    DoRepGActionFraction;
extern quint8 GActionChargeNuPrint, GActionFractionNuPrint;
extern int F_Fo_Color, F_Fo_GridColor, F_Bfo_Color, F_Bfo_GridColor, F_Kh_Color, F_Kh_GridColor, F_Bkh_Color,
    F_Bkh_GridColor;
extern QString PriceList_Def, RepAccount_BdateKind, RepFinance_BdateKind, RepInventory_BdateKind, RepBuySale_BdateKind;
extern int RepAccount_DayAgo, RepFinance_DayAgo, RepInventory_DayAgo, RepBuySale_DayAgo;
extern QString ActionOnIllegalCreadit;
extern bool VisUserIsActive;
extern QString VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, VSandoghDef, VHazinehDef, VDaramadDef;
extern double VDefAvarez, VDefTax;

// The accounting code lengths of levels 1 to 5 and the capital account.
extern int LvlLen1, LvlLen2, LvlLen3, LvlLen4, LvlLen5;
extern QString AccCode_Sarmayeh;

// The Mifare card reader's settings (server INI, section [Mifare]) and whether it answered.
extern QString MifareDKind, MifarePort;
extern int MifareBaudRate, MifareAddress;
extern int MifareReaderOk;

// Applies DefaultGridStyleSheet to every grid of a form (nothing when none is set).
void ApplyGridStyleSheet(QWidget* form);
