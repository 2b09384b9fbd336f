#pragma once
// The company's options, one object with a field named after each column. The company data
// module loads them when it connects to a fiscal-year database (TFDM1::Get*Option) and again
// when the option screens have saved; they start empty, false or 0. Everyone else reads them
// through CompanyOptions(), which gives them read only; tests set them with SetCompanyOption.

#include <QDateTime>
#include <QString>

#include <utility>

class QWidget;

namespace grid {
struct GridStyleSheet;
}

struct TCompanyOptions {
    // Printer options (Co_Options, Co_POptions).
    bool P_ShowPrintOption = false;
    quint8 P_PrinterOutPut = 0;  // 0 print directly, 1 preview first, 2 export to a file
    bool Co_HeaderV = false, Co_VoskLogoV = false;
    qint16 Co_HBandHeight = 0;
    qint16 ReportEngineKind = 0;  // always 1: the print commands print only then

    // Desktop options (Co_Options).
    bool P_WithR2 = false;
    quint8 KindOfKalaTakhfif = 0;      // "P" 0 amount, "D" 1 percentage, "PD" 2 both
    quint8 DefaultKalaTakhfif = 0;     // "P" 0, "D" 1
    quint8 KindOfSearchKala = 0;       // "G" 0 group, "N" 1 name, "C" 2 code, "F" 3 filter
    quint8 SysActionOnRepeatKala = 0;  // "A" 0 accept, "N" 1 refuse, "Q" 2 ask
    quint8 SearchKalaForm = 0;         // "O" 0 per item, "N" 1 one after another
    QString Def_G_Code, Def_A_Code, Profit_Label_Name;
    int TimeToLock = 0;
    QString PriceStatusOfP2toP1;  // "EQ"
    QString Fo_DefPriceList, Fo_DefKindKalaPrice, Fo_DefValueKalaPrice, Kh_DefKindKalaPrice, Sanad_DefSort;
    bool CalcMandeInSelectTaraf = false, ShowAutoUpdateOnStart = false;
    QString TaxSys_ActiveMemID;
    bool TaxSys_AutoSendAfterInvoice = false, TaxSys_AutoSendWithAlarm = false;

    // Version and switches (Co_Options). Accountingkind is the inventory method: true periodic
    // (also when the company leaves it unset), false perpetual.
    QString DbVersionText;
    bool Accountingkind = false, TaxIsActive = false, CalcProfitOnFO = false, SaveEachActionAtSelfSanad = false,
         DoCheckMifareDevice = false;
    // The costing options as Co_Options holds them (empty when unset): the method (A, F, L,
    // P), the average's window (FY, LZ) and the unit where there is no valued stock (LK, PL,
    // ZE). The year database's costing engine reads its copy of them (TFDM1::WriteCostingOptions).
    QString Arzesh_Kind, BaseOfCalcKalaArzesh, CalcCostOnZeroKala;
    // The date the account statements count by (Co_Options.ViewRep_Date_Kind): 0 the voucher's
    // date, otherwise the line's entry date.
    int ViewRep_Date_Kind = 0;

    // Voucher regulation: "NO", "NS" new voucher each day, "FL" fix the last one and open a new one.
    QString AutoFixSanad;

    // Backup (Co_Options); AutoBackUp and AutoBackDay are fields of TFDM1.
    QString BackupDefaultPath;
    QDateTime LastAutoBackDate;

    // SMS options (company database).
    bool F_Fo_AutoSend = false, F_Bkh_AutoSend = false, D_Vajh_AutoSend = false, P_Vajh_AutoSend = false,
         F_Ravudu_AutoSend = false, F_Store_AutoSend = false, GCard_ChargeAutoSend = false,
         GCard_FractionAutoSend = false, F_RavuduPoint_AutoSend = false, F_StorePoint_AutoSend = false;
    // The gateway's password is the server's (OpenPeerSecret, core/USecrets.h).
    QString G_UserName, G_PhoneNum, GetWayName;

    // Web-store picture size of goods (1 to 320).
    double ws_KalaHeight = 0, ws_KalaWidth = 0;

    // The company database's general options (Options, first row), read at connect.
    int FirstSanadNum = 0, LastSanadNum_P = 0, LastSanadNum_T = 0;
    bool RPBarcode_AlertOnMojodi = false, RPBarcode_AlertOnPrice = false, RP_SingleErrorOnNotFindBarcode = false,
         DoRepGActionCharge = false, DoRepGActionFraction = false;
    quint8 GActionChargeNuPrint = 0, GActionFractionNuPrint = 0;
    int F_Fo_Color = 0, F_Fo_GridColor = 0, F_Bfo_Color = 0, F_Bfo_GridColor = 0, F_Kh_Color = 0,
        F_Kh_GridColor = 0, F_Bkh_Color = 0, F_Bkh_GridColor = 0;
    QString PriceList_Def, RepAccount_BdateKind, RepFinance_BdateKind, RepInventory_BdateKind, RepBuySale_BdateKind;
    int RepAccount_DayAgo = 0, RepFinance_DayAgo = 0, RepInventory_DayAgo = 0, RepBuySale_DayAgo = 0;
    QString ActionOnIllegalCreadit;
    bool VisUserIsActive = false;
    QString VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, VSandoghDef, VHazinehDef, VDaramadDef;
    double VDefAvarez = 0, VDefTax = 0;

    // The accounting code lengths of levels 1 to 5 and the capital account.
    int LvlLen1 = 0, LvlLen2 = 0, LvlLen3 = 0, LvlLen4 = 0, LvlLen5 = 0;
    QString AccCode_Sarmayeh;

    // The Mifare card reader's settings (server INI, section [Mifare]) and whether it answered.
    QString MifareDKind, MifarePort;
    int MifareBaudRate = 0, MifareAddress = 0;
    int MifareReaderOk = 0;

    // The shared data module's options (TFDM2). Default accounts (AutoCode).
    QString Acc_Bedeh, Acc_Bestan, Acc_Hazine, Acc_Bank_Jary, Acc_Bank_Inflow, Acc_Bank_Hazineh, Acc_Sandogh,
        Acc_AsnadDaryafty, Acc_AsnadPardakhty, Acc_Daramad, Acc_HoghooghPardakti;
    // Alert options of the active company (Co_Options).
    bool AlertOnEtebar = false, AlertOnRepeririveCheqe = false, AlertOnNegativeChash = false,
         AlertOnNegativeBank = false, TaskReminderIsActive = false, CanRepeatBNCheqe = false;
    // Weighed-item barcode layout (Options_BAB): each ...Len a length, each ...SP its start.
    bool BAB_IsActive = false, BAB_HaveDiscountPrice = false, BAB_HaveTaxPrice = false,
         BAB_WeightHaveDecimalChar = false, BAB_KPriceIsRial = false, BAB_HaveSumPrice = false;
    qint16 BAB_BarLen = 0, BAB_KCodeLen = 0, BAB_KCodeSP = 0, BAB_WeightLen = 0, BAB_WeightSP = 0, BAB_IntLen = 0,
           BAB_IntSP = 0, BAB_DecLen = 0, BAB_DecSP = 0, BAB_WeightDecimalPoint = 0, BAB_KPriceLen = 0,
           BAB_KPriceSP = 0, BAB_SumPriceLen = 0, BAB_SumPriceSP = 0, BAB_DiscountPriceLen = 0,
           BAB_DiscountPriceSP = 0, BAB_TaxPriceLen = 0, BAB_TaxPriceSP = 0;
    QString BAB_ScalePerfix;
    // Aggregate receipt barcode layout (Options_TScope).
    bool BABT_IsActive = false;
    qint16 BABT_BarLen = 0, BABT_ReceiptLen = 0, BABT_NuFactorLen = 0, BABT_BoothNuLen = 0, BABT_DeviceNuLen = 0,
           BABT_ReceiptSP = 0, BABT_NuFactorSP = 0, BABT_BoothNuSP = 0, BABT_DeviceNuSP = 0;
    // Payment-link gateway (the row PGetWayActiveID of Bank_EPayment). Its password is the
    // server's: the sender opens it when it sends (OpenPayLinkPassword, core/UDM2.h).
    bool Send_PGatewayLink = false, PGetWayWithKala = false;
    int PGetWayActiveID = 0;
    QString PayLinkName, PayLinkUserName;
};

// The options in effect (read only; the reference stays valid for the program's life).
const TCompanyOptions& CompanyOptions();
// Replaces them whole: the company data modules' loading, and tests (TCompanyOptions{} empties).
void SetCompanyOptions(const TCompanyOptions& options);
// Sets one of them: SetCompanyOption(&TCompanyOptions::TaxIsActive, true).
template <class V, class A = V>
void SetCompanyOption(V TCompanyOptions::*field, A&& value)
{
    TCompanyOptions options = CompanyOptions();
    options.*field = std::forward<A>(value);
    SetCompanyOptions(options);
}

// One loading step of the company data modules: a copy of the options to fill, put in
// effect when the step ends (also when a read fails part way).
class TCompanyOptionsLoad {
public:
    TCompanyOptionsLoad() : options_(CompanyOptions()) {}
    ~TCompanyOptionsLoad() { SetCompanyOptions(options_); }
    TCompanyOptionsLoad(const TCompanyOptionsLoad&) = delete;
    TCompanyOptionsLoad& operator=(const TCompanyOptionsLoad&) = delete;
    TCompanyOptions* operator->() { return &options_; }

private:
    TCompanyOptions options_;
};

// The grid style sheet every screen gives its grids on creation; none leaves them as
// designed.
extern const grid::GridStyleSheet* DefaultGridStyleSheet;

// Applies DefaultGridStyleSheet to every grid of a form (nothing when none is set).
void ApplyGridStyleSheet(QWidget* form);
