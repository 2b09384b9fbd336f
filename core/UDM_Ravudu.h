#pragma once
// TFDM_Ravudu: the retail options of the active company (Options_Ravudu) and this
// station's device settings from the server INI ([Print], [Mahak], [IRKish]), loaded into
// the values the retail screens read. Without a company connection it loads nothing.

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>
#include <functional>

extern QString SC_DefCode, A_DefCode, S_DefCode, CH_DefCode;
extern bool ActOnRepeatBarcode, CalcTaxIsEnable, IsMessengerActiveInRavudu, IsMarketManActiveInRavudu, CSA_SCode;
extern QString PrinterOutput;
extern QString Fp1_PrinterName, Fp2_PrinterName, Fp3_PrinterName;
extern QString Fp1_FileName, Fp2_FileName, Fp3_FileName;
extern int Fp1_NuOfPrint, Fp2_NuOfPrint, Fp3_NuOfPrint;
extern bool IsVisibleTouchOnRavudu;
extern QString R_ActionOnIllegalCreadit;
// Station settings: the Mahak device's port and the Iran Kish terminal's parameters.
extern QString MahakPort;
extern QString IRKishSerialNu, IRKishAcceptorID, IRKishTerminalID;

// The retail user's right to create goods groups, sections and units from the goods editor
// (RavuduDefineRight of the retail user's capabilities). The retail users' capabilities
// belong to the retail stations, which fill the hook; while it is empty the retail edition
// tests the rights record's goods-groups and units entries, as the main edition does.
using TRavuduDefineRightFn = std::function<bool()>;
TRavuduDefineRightFn& RavuduDefineRightPeer();

class TFDM_Ravudu : public QObject {
    Q_OBJECT
public:
    explicit TFDM_Ravudu(QObject* parent = nullptr);
    ~TFDM_Ravudu() override;

    db::Table TOptionRavudu;
    db::Query Ms_OptionBAB;
    db::Query MSTemp;

    void DataModuleCreate();
    void DataModuleDestroy() { DisConnectFDM_RavuduDataSet(); }
    void ConnectFDM_RavuduDataSet();
    void DisConnectFDM_RavuduDataSet();
    // Re-reads Options_Ravudu into the retail values (the retail options screen calls it
    // after saving).
    void GetRavuduOption();
};

extern TFDM_Ravudu* FDM_Ravudu;
