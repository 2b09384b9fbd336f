#pragma once
// TFDM2: the shared data module. Users, user groups and their rights rows, the action
// catalogue, cashiers and sale-station schedules, goods property lists, payroll agents,
// payment gateways and the alert switches of the company database; the company's default
// accounts, visibility defaults, alert options, scale barcode layouts and payment-link
// gateway as program-wide values; the defined-value lookup `Search`; the local update
// file upd.db; the report templates written to an empty company report folder; the
// server clock; the application-wide exception handler; help; picture-size helpers.

#include <optional>
#include "core/UCompanyOptions.h"
#include "core/UTextUtils.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/system/Clock.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>
#include <memory>

class QSqlTableModel;
class TAssistants;

// The default accounts, the alert options, the scale barcode layouts and the payment-link
// gateway are company options (TCompanyOptions, core/UCompanyOptions.h) that this module loads.
// The active gateway's password, opened by the server (core/USecrets.h, OpenPeerSecret) for
// the sending action's right `right`, only to send it: nothing after the refusal or the
// database error was shown (the error logged under `who`).
std::optional<QString> OpenPayLinkPassword(const QString& who, const QString& right);
// The server's clock at the module's creation.
extern QString ServerSHDate;  // Solar "YYYY/MM/DD"
extern QDateTime ServerDate;  // date part only
extern QString ServerTime;    // "hh:mm:ss"
extern qint16 XmanJobCount;

// One invoice line of a payment-link request.
class FactorDetailItems {
public:
    FactorDetailItems(Currency Amnt, Currency UnDiscnt, Currency Value, const QString& PrdDesc, int KUnit)
        : _PrdDesc(PrdDesc), _KUnit(KUnit), _Value(Value), _UnDiscnt(UnDiscnt), _Amnt(Amnt) {}
    QString _PrdDesc;
    int _KUnit = 0;
    Currency _Value, _UnDiscnt, _Amnt;
};
extern QList<FactorDetailItems> FactorDetailList;

// Parameter blocks that openers fill before they create the invoice and receipt screens.
enum class AnswerCalledResidVajhFromAnotherForm { A_No, A_Yes };
enum class CalledResidVajhFormKind { CF_Factor, CF_Factor_S, CF_Another, CF_VajhFactor, CF_ReturnCheqe, CF_ChargeForm,
                                     CF_SabteVajh, CF_BRVajh };
enum class CalledResidVajhTarafKind { CRT_AccCode, CRT_GuyCode, CRT_PersonnelCode };
enum class CalledFactorFormKind { CF_GetVisitOrder, CF_SabteForosh, CF_None, CF_ListDFO, CF_ListDBFO, CF_SabteBForosh };

struct TPropertyResidVajh {
    qint32 Nu_CalledForm = -1;
    double TmpSerry_CallForm = -1;
    AnswerCalledResidVajhFromAnotherForm RV_CFAF = AnswerCalledResidVajhFromAnotherForm::A_No;
    CalledResidVajhFormKind RV_CFK = CalledResidVajhFormKind::CF_Another;
    CalledResidVajhTarafKind RV_TK = CalledResidVajhTarafKind::CRT_AccCode;
    QString TRV_GuyCode, TRV_AccCode, TRV_PerCode;
    qint32 Nu_SavedVajh = 0;
    Currency TRV_Price;
    qint32 TRV_TmpVajhId = 0;
    bool CalledFromFFo = false;
};

struct TPropertyFactor {
    AnswerCalledResidVajhFromAnotherForm Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_No;
    CalledFactorFormKind Factor_CFK = CalledFactorFormKind::CF_None;
    double VO_TmpSerry = 0;
    QString VO_VisitorCode, G_Code, G_AccCode, G_Name, G_Tel, G_Add, G_Credit, G_Desc, G_TashKhis;
    int G_Region = 0;
    Currency G_Mandeh;
    int OrderVisitNu = 0;
    bool CanChangeGuy = false;
};
extern TPropertyResidVajh PropertyResidVajh, PropertyResidVajh2;
extern TPropertyFactor PropertyFactor, PropertyPishFactor;

// Help: the program's help file, opened with the desktop's viewer when it exists.
class THelpRouter {
public:
    // The program's help file, beside the program.
    static QString ProgramHelpFile();
    void SetHelpFile(const QString& path) { file_ = path; }
    const QString& HelpFile() const { return file_; }
    bool HasHelp() const;
    // Opens the help file (the topic is the viewer's to find); false when there is none or
    // the desktop cannot open it.
    bool ShowHelp(int helpContext = 0) const;
    // Tests: what opens a file (the desktop by default).
    static std::function<bool(const QString&)>& Opener();

private:
    QString file_;
};

class TFDM2 : public QObject {
    Q_OBJECT
public:
    explicit TFDM2(QObject* parent = nullptr);
    ~TFDM2() override;

    db::Query TmpQuery;
    db::Table TUsers, TGroupWorks, TGroup_Access, TXman, TCashier, TPosShift, MSKProp1, MSKProp2, MSKProp3, MSKProp4,
        MSKProp5;
    db::Query MSCash, MsHSchadule, MsDefinedValue, TActionScript, TAgent, Ms_OptionsBAB, MS_Options_TScope, tVisOptions,
        MSPayLink;
    // A second server connection for the maintenance screens (database "postgres"): the
    // server's superuser on the server computer, unset elsewhere. The shortage list
    // (warehouse/documents/ULessMojodi) points it at another fiscal year's database while
    // it shows that year and gives it back through ResetTmpConnection.
    db::Connection TmpConnection;
    // Disconnects TmpConnection and gives it its own setting again.
    void ResetTmpConnection();
    // Connects TmpConnection to another fiscal year's database with the session's own
    // login (the company connection's, for a server login), lock time-out 6000 ms. Raises
    // db::Error when it cannot connect.
    void ConnectTmpConnection(const QString& database);
    sys::Timer ShowFWebTimer;
    THelpRouter HelpRouter1;
    // The local update file and its two tables (open only in the full accounting and
    // branch editions).
    QSqlDatabase FDConnection1;
    std::unique_ptr<QSqlTableModel> tblUpdate, TblExcelTax;

    TFormatSettings MyFormat;
    int PreKind = -1, PreType = -1;
    // (The lock flags of the main window's idle lock are LockState() of core/UBaseForm.)
    QString BuyerKind_DefShow;
    bool SodoreWithSanad = false;

    void DataModuleCreate();
    void DataModuleDestroy();
    void ConnectFDM2DataSet();
    void DisConnectFDM2DataSet();
    void RefReshSarfaslCode();
    void RefVisibilityDef();
    void GetAlertOption();
    void GetGetWayLinkOption();
    void RefreshOptionBAB();
    void RefreshOPtionBABFactor();
    // The defined value of (Kind, Typ) whose Num is SFind (Find "Num") or whose Note begins
    // with SFind (Find "Name"); empty when there is none.
    QString Search(const QString& SFind, int Kind, int Typ, const QString& Find);

    // Every exception that reaches the application: a log line and the error box.
    static void AppEventsException(const std::exception& e);

    static qint64 FileSize(const QString& fileName);
    static bool GetBitmapDimensions(const QString& FileName, int& Width, int& Height);
    static void GetGIFSize(const QString& sGIFFile, quint16& wWidth, quint16& wHeight);
    static void GetJPGSize(const QString& sFile, quint16& wWidth, quint16& wHeight);
    static void GetPNGSize(const QString& sFile, quint16& wWidth, quint16& wHeight);

    // The local update file: beside the program when that folder can be written (made
    // there from db/upd.sql when missing), else in the data folder.
    static QString UpdDbPath();
    // The alert and reminder assistants (made on first need, on the company connection).
    TAssistants& Assistants();
    void CreateXmanJoblist();
    bool CreateAssistant();
    void FindReminderJob();

private:
    std::unique_ptr<TAssistants> assistants_;
    QList<db::Table*> tables();
    void openUpdateFile();
    void writeReportTemplates();
    void readServerClock();
    void readBuyerKind();
};

extern TFDM2* FDM2;
