#pragma once
// TFDM_Branch: the branch data module. In a dependent branch it reads the branch's
// settings (branch.Br_Option) into the branch link values and sets the interval of the
// automatic synchronisation timer; in every other installation the timer is off.

#include "core/UServerIni.h"
#include "ravudu/UPosCashierContext.h"
#include "platform/db/Query.h"
#include "platform/system/Clock.h"

#include <QObject>

enum class Type_BrFactors : quint8 { SendToBr = 0, GetAzBr = 1, Br_BYM = 2, Br_EYM = 3 };
enum class Type_BrDraft { BR_KHRequest, Br_BKHRequest };

// The work check's text for a station whose closing is issued (the retail deletion's -4 too).
inline const QString kMsgShiftClosingIssued =
    QStringLiteral("کاربر محترم :\r\nجهت شیفت کاری شما سند اختتام صادر شده است  و دیگر نمی توانید در این شیفت فعالیت نمایید"
                   "\r\nلطفا جهت تحویل شیفت به سوپروایزر مراجعه نمائید.");

// Values the branch screens share.
struct TBranchLinkValues {
    QString WsdlUrl;
    QString CntServerDate, CntServerTime;
    qint16 BrAutoSyncMinute = -1;
    bool BrCanTransData = true;
    QString BrLastState = QStringLiteral("N");
    QString BrLStateReason;
    quint8 TimerMinute = 0;
};
extern TBranchLinkValues BranchLinkValues;

// "http://<address>:<port>/Service.svc?wsdl" from the stored address (four groups of three
// digits) and port (blank is "80"); empty when the address is blank or malformed.
QString CentreWsdlUrl(const QString& crStaticIP, const QString& crPort);

class TFDM_Branch : public QObject {
    Q_OBJECT
public:
    explicit TFDM_Branch(QObject* parent = nullptr);

    db::Query MsBROption;
    db::Query TmpQuery;
    sys::Timer BranchTimer;
    Type_BrFactors Selected_BrFactor_Kind = Type_BrFactors::SendToBr;
    Type_BrDraft Selected_BrDraft_Kind = Type_BrDraft::BR_KHRequest;

    void DataModuleCreate();
    static TBranchInstallationKind InstallationKind();

    // Re-reads the store options row on the context's data module into its copy and, in
    // branch mode, the branch's code at the centre into CntCodeInBranch.
    void RefreshStoreOptions(TPosCashierContext& ctx);
    void RefreshStoreOptions() { RefreshStoreOptions(PosCashierContext); }
    // The work check before a retail invoice of the context is corrected or deleted: true
    // when the cashier may work on it. On false the message has been shown and Code holds
    // -1 (the station's closing is issued), -2 (the slot's hours are over; not for a
    // supervisor's context), -3 (branch mode: an earlier shift's money not declared,
    // PrevShiftID that shift) or -4 (branch mode: restricted by the centre); a context
    // that cannot be built refuses with the insert-failed text and Code 0.
    bool ChkCashierShift(TPosCashierContext& ctx, qint16& Code, int& PrevShiftID);
    bool ChkCashierShift(qint16& Code, int& PrevShiftID) { return ChkCashierShift(PosCashierContext, Code, PrevShiftID); }
};

// Whether the hours of a shift of day `shiftDate` and slot start-end ("HH:MM:SS") are over
// at the server's date and time: a slot whose end is before its start ends on the next
// day; the end moment itself is over.
bool ShiftHoursOver(const QDate& shiftDate, const QString& start, const QString& end, const QDate& nowDate,
                    const QString& nowTime);

extern TFDM_Branch* FDM_Branch;
