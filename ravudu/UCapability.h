#pragma once
// A cashier group's rights as stored: one character per position, "1" granted and anything
// else not. Two layouts share the table CashierGroup: kind "P" (the sale stations' groups,
// 20 capabilities and 2 accessibilities) and kind "R" (the retail program's user groups,
// 31 capabilities, no accessibilities). A string is always written at its layout's full
// length; a shorter stored one reads its missing positions as not granted, and the
// positions past the length are dropped on the next save. The retail screens ask for a
// capability by its name here, never by a bare number.

#include <QBitArray>
#include <QString>
#include <QStringList>

namespace TCapability {

enum class Kind { P, R };

// Positions, counted from 1, of the kind "P" capability string.
enum PCap : int {
    P_SaleInvoice = 1,
    P_ReturnInvoice,
    P_ChangePrice,
    P_Discount,
    P_SeeStock,
    P_ReceiveCheques,
    P_ReceiveOther,
    P_PayOnReturn,
    P_Reprint,
    P_DeleteInvoice,
    P_CorrectInvoice,
    P_SeeAllInvoices,
    P_SeeCashierWork,
    P_SeeStationWork,
    P_SeeDailyReport,
    P_SeePriceList,
    P_SeeWarehouseStock,
    P_SeeItemStock,
    P_SeeKardex,
    P_NewCustomer,
};
// Positions of the kind "P" accessibility string.
enum PAccess : int { P_WarehouseList = 1, P_CustomerList };

// Positions of the kind "R" capability string.
enum RCap : int {
    R_Parties = 1,
    R_Units,
    R_Warehouses,
    R_GoodsGroups,
    R_Goods,
    R_GoodsWarehouses,
    R_NewInvoice,
    R_EditInvoice,
    R_DeleteInvoice,
    R_SeeInvoice,
    R_ReceiveMoney,
    R_ReturnInvoice,
    R_SeeStock,
    R_SeeBuyPrice,
    R_CustomerList,
    R_WarehouseList,
    R_ChangePrice,
    R_LineDiscount,
    R_ReceiveCheques,
    R_UnsettledInvoice,
    R_DailyReport,
    R_CashierReport,
    R_PartyStatement,
    R_DebtorList,
    R_DesignReports,
    R_Backup,
    R_Makers,
    R_EditSalePrices,
    R_PayOnReturn,
    R_ExportExcel,
    R_PaymentDiscount,
};

// The layout's lengths: the capability string and the accessibility string.
int CapabilityLength(Kind k);
int AccessibilityLength(Kind k);
// The captions of the dialog's check lists, one per position, in order.
QStringList CapabilityItems(Kind k);
QStringList AccessibilityItems(Kind k);

// The string of `length` positions from the ticked items (bit i-1 for position i).
QString Encode(const QBitArray& ticked, int length);
// The ticked items of `length` positions read from a stored string.
QBitArray Decode(const QString& stored, int length);
// Whether position `pos` (from 1) of a stored string is granted.
bool Granted(const QString& stored, int pos);

}  // namespace TCapability
