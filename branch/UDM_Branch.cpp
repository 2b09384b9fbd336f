#include "branch/UDM_Branch.h"

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UServerIni.h"

TFDM_Branch* FDM_Branch = nullptr;
TBranchLinkValues BranchLinkValues;

QString CentreWsdlUrl(const QString& crStaticIP, const QString& crPort)
{
    const QString ip = crStaticIP.trimmed();
    if (ip.isEmpty())
        return {};
    QStringList groups;
    for (int start : {0, 4, 8, 12}) {
        bool ok = false;
        const int n = ip.mid(start, 3).trimmed().toInt(&ok);
        if (!ok)
            return {};
        groups << QString::number(n);
    }
    QString port = crPort.trimmed();
    if (port.isEmpty())
        port = QStringLiteral("80");
    return QStringLiteral("http://%1:%2/Service.svc?wsdl").arg(groups.join(u'.'), port);
}

TFDM_Branch::TFDM_Branch(QObject* parent) : QObject(parent), BranchTimer(this, 8000000)
{
    setObjectName(QStringLiteral("FDM_Branch"));
    BranchTimer.SetEnabled(false);
}

TBranchInstallationKind TFDM_Branch::InstallationKind() { return InstallSettings::Read().branchKind; }

void TFDM_Branch::DataModuleCreate()
{
    if (!FDM1 || !FDM1->MSConnection1.Connected() || FDM1->BeforeLogin())
        return;
    MsBROption.SetConnection(&FDM1->MSConnection1);
    TmpQuery.SetConnection(&FDM1->MSConnection1);
    if (InstallationKind() != TBranchInstallationKind::Dependent) {
        BranchTimer.SetEnabled(false);
        return;
    }
    FDM0->ThisYearIsFirst = false;
    // The branch's password at the centre is the server's: an exchange with the centre opens
    // it when it sends (OpenPeerSecret, with the exchange's right).
    MsBROption.SetSQL(QStringLiteral(
        "SELECT BrCode, BrName, BrUser, CrStaticIP, CrPort, Br_AnbarID, Br_CntCode, BrLStateReason, "
        "coalesce(ATrOnStart, true) AS ATrOnStart, coalesce(ATrOnFinish, true) AS ATrOnFinish, "
        "coalesce(BrLastState, 'N') AS BrLastState, coalesce(BrAutoSyncMinute, -1) AS BrAutoSyncMinute, "
        "coalesce(BrCanTransData, true) AS BrCanTransData FROM branch.Br_Option"));
    MsBROption.Open();
    if (!MsBROption.IsEmpty()) {
        BranchLinkValues.WsdlUrl = CentreWsdlUrl(MsBROption.FieldByName(u"CrStaticIP").AsString(),
                                                 MsBROption.FieldByName(u"CrPort").AsString());
        BranchLinkValues.BrAutoSyncMinute = qint16(MsBROption.FieldByName(u"BrAutoSyncMinute").AsInteger());
        BranchLinkValues.BrCanTransData = MsBROption.FieldByName(u"BrCanTransData").AsBoolean();
        BranchLinkValues.BrLastState = MsBROption.FieldByName(u"BrLastState").AsString();
        BranchLinkValues.BrLStateReason = MsBROption.FieldByName(u"BrLStateReason").AsString();
    }
    TmpQuery.SetSQL(QStringLiteral("SELECT BrAutoSyncMinute FROM branch.Br_Option"));
    TmpQuery.Open();
    if (!TmpQuery.IsEmpty()) {
        BranchLinkValues.TimerMinute = quint8(TmpQuery.FieldByName(u"BrAutoSyncMinute").AsInteger());
        BranchTimer.SetInterval(BranchLinkValues.TimerMinute * 60 * 1000);
    }
    TmpQuery.Close();
    // The tick starts the synchronisation thread, which comes with the branch link; until
    // then the timer is not started.
}
