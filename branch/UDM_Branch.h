#pragma once
// TFDM_Branch: the branch data module. In a dependent branch it reads the branch's
// settings (branch.Br_Option) into the branch link values and sets the interval of the
// automatic synchronisation timer; in every other installation the timer is off.

#include "core/UServerIni.h"
#include "platform/db/Query.h"
#include "platform/system/Clock.h"

#include <QObject>

enum class Type_BrFactors : quint8 { SendToBr = 0, GetAzBr = 1, Br_BYM = 2, Br_EYM = 3 };
enum class Type_BrDraft { BR_KHRequest, Br_BKHRequest };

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
};

extern TFDM_Branch* FDM_Branch;
