#pragma once
// The fixed assets ("دارائيها"): the register's list, an asset's details with the
// operations on it (depreciation of one asset or of all, sale, gift, putting aside,
// undoing the last operation) and its operations report (its depreciations with their
// running sums; undoing the last depreciation), with the create and edit dialog
// TFAssets_NE and the operation dialog TFAssetsAction.
//
// The database books everything (db/company/layer/03C_ledger_assets.sql): the window
// gathers the inputs, checks them, lets the user pick the voucher and calls the procedure.
// Depreciation and the disposals post into a voucher chosen with the voucher finder's
// page find_open_sanad; a purchase into a new voucher (the company's own-voucher option)
// or, when asked, into the voucher whose number the shared dialog's page
// Tb_GetSanadNumber gives.

#include "core/UListForm.h"
#include "platform/db/StoredProc.h"
#include "core/UOperation.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <optional>

class TPatternBox;

// What the asset window writes.
extern const TOperation kNewAsset;          // the arguments of New_Asset;1
extern const TOperation kDelAsset;          // A_CODE
extern const TOperation kEditAsset;         // A_Code, A_Name, A_Note, A_Label, A_User, A_Place, A_ExpenseCenter
extern const TOperation kAssetsEstehlak;    // S_A_Num, Act_Code, Assets_Code, DateOfCalc
extern const TOperation kAssetsSale;        // A_Code, A_PrForosh, AccBedeh, Sabt_Note, NuSanad
extern const TOperation kAssetsGift;        // A_Code, ArzeshMotaaref, AccHazinehGift, Sabt_Note, NuSanad
extern const TOperation kAssetsKG;          // A_Code, Sabt_Note, NuSanad
extern const TOperation kDelAssetsLastAction;     // A_Code, RowID
extern const TOperation kDelAssetsLastEstehlak;   // A_Code, RowID

// The code proposed for a new asset ("50000" first; the greatest by number plus one).
QString NextAssetCode();
// The status's name ("در حال استفاده" …) of A_Status 1 to 5.
QString AssetStatusName(int status);

class TFAssets : public TListForm {
    Q_OBJECT
public:
    explicit TFAssets(QWidget* owner = nullptr);

    db::StoredProc MsAssets;     // every column of Assets
    db::StoredProc MsDetail;     // Assets_Detail of the current asset
    db::MemTable RepAssets; // the operations report

    QWidget* Tb_Report;
    QPushButton* B_Kharid;  // the purchase button with its menu
    // The details page.
    QLabel *L_Status, *L_Kind, *L_Visibility, *L_Method, *L_PriceKH, *L_ArzeshNow, *L_Esghat, *L_Anbashte, *L_Teded,
        *L_Darsad, *L_Modat, *L_Note, *L_KhDate, *L_SabtDate;
    QPushButton *B_CalcOne, *B_CalcAll, *B_Sale, *B_Gift, *B_KG, *B_ReUse, *B_TempOff, *B_DelAction, *B_RepAction;
    // The report page.
    QLabel *L_RCode, *L_RName, *L_RArzeshNow, *L_RPriceKH, *L_ROmr, *L_RMandeh;
    QPushButton* B_DelEstehlak;  // the header "Ctrl+F3  =  حذف آخرين استهلاک"
    QPushButton* B_RepRefresh;
    QPushButton* B_RepPrint;
    grid::GridView* G_Report;

    // F2, Ctrl+F2, Ctrl+Shift+F2: kind 0 purchase, 1 an asset already owned; with
    // selectNuSanad the voucher number is asked for.
    void CreateDaraey(int kind, bool selectNuSanad);
    void NewRecord() override { CreateDaraey(1, false); }
    void EditRecord() override;
    void DeleteRecord() override;
    void PrintList() override;
    void RefreshList() override;
    void ShowDetails() override;

    void CalcEstehlakOne();
    void CalcEstehlakAll();
    // FormKind 0 sale, 1 gift, 2 put aside.
    void AssetAction(int formKind);
    void DelLastAction();
    // The operations report: read again (F5), undo its last depreciation (Ctrl+F3), print.
    void FillReport();
    void DelLastEstehlak();
    void PrintReport();
    void PrintActions();

    // The voucher an operation posts into, through the voucher finder's open vouchers.
    std::optional<std::pair<int, int>> ChooseOpenVoucher(const QString& caption);

private:
    void pageChanged(int index);
    bool current() const;
    bool allowedOrRefused(bool has) const;
    // Asks for the reference date of a depreciation and checks it against today and the
    // fiscal year; empty when the user cancelled or the date was refused.
    QDate askDepreciationDate();
    void refreshAfterOperation();
    TPatternBox* search_;
};

void RegisterAssetScreens();
