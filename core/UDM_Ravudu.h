#pragma once
// TFDM_Ravudu: the retail options of the active company (Options_Ravudu) and this
// station's device settings from the server INI ([Print], [Mahak], [IRKish]), loaded into
// one object the retail screens read (RetailOptions()). Without a company connection it
// loads nothing.

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

struct TRetailOptions {
    QString SC_DefCode, A_DefCode, S_DefCode, CH_DefCode;
    bool ActOnRepeatBarcode = false, CalcTaxIsEnable = false, IsMessengerActiveInRavudu = false,
         IsMarketManActiveInRavudu = false, CSA_SCode = false;
    QString PrinterOutput;
    QString Fp1_PrinterName, Fp2_PrinterName, Fp3_PrinterName;
    QString Fp1_FileName, Fp2_FileName, Fp3_FileName;
    int Fp1_NuOfPrint = 0, Fp2_NuOfPrint = 0, Fp3_NuOfPrint = 0;
    bool IsVisibleTouchOnRavudu = false;
    QString R_ActionOnIllegalCreadit;
    // Station settings: the Mahak device's port and the Iran Kish terminal's parameters.
    QString MahakPort;
    QString IRKishSerialNu, IRKishAcceptorID, IRKishTerminalID;
};
// The retail options in effect (read only); TFDM_Ravudu loads them, tests set them.
const TRetailOptions& RetailOptions();
void SetRetailOptions(const TRetailOptions& options);
template <class V, class A = V>
void SetRetailOption(V TRetailOptions::*field, A&& value)
{
    TRetailOptions options = RetailOptions();
    options.*field = std::forward<A>(value);
    SetRetailOptions(options);
}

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
