#pragma once
// The two kinds of service invoice (purchase, sale), one row of data per kind: the three
// codings the screens and procedures use (Type_FS, Type_EdBillS, the stored "0"/"1"), the
// voucher viewer's action kind, the activity text, the party's heading and picker list, the
// service items offered, the default price column, the receipt or payment taken after the
// issue, the window captions, the line dialog's title, the lists of defined values, and the
// kind's rights. The screens convert at their edges through it.
//
//   const TServiceKind& k = ServiceKind(Type_FS::S_FS_FO);
//   k.fsKind ("1"), k.itemKinds ({"1", "2"}), k.canNew()

#include "core/DocumentKinds.h"
#include "core/UAccess.h"

#include <QString>
#include <QStringList>

struct TServiceKind {
    Type_FS mode = Type_FS::S_FS_FO;
    Type_EdBillS editMode = Type_EdBillS::EBS_FO;
    QString fsKind{};              // TmpH_FS.FS_Kind, H_FS.H_FS_Kind: "0" purchase, "1" sale
    bool sale = false;
    int voucherActionKind = 0;   // the voucher viewer's and its print's action kind: 9 sale, 10 purchase
    QString linkKind{};            // LinkNumber.DocKind: "FO_S" / "KH_S"
    QString activity{};            // the activity log's text of an issue
    bool debtorHeading = true;   // the party under Acc_Bedeh (buyers) or Acc_Bestan (sellers)
    int pickerList = 0;          // the party picker's list: 0 buyers, 1 sellers
    QString partyButton{};         // "انتخاب خريدار" / "انتخاب فروشنده"
    QString partyPanel{};          // "مشخصات خريدار:" / "مشخصات فروشنده:"
    QStringList itemKinds{};       // KalaS.Ks_Kind offered (NULL read as "2")
    QString priceColumn{};         // the default line price: Ks_PrFo / Ks_PrKh
    QString vajhProcedure{};       // the receipt or payment taken after the issue
    int vajhDirection = 0;       // H_Vajh.Type_Vajh: 0 receipt, 1 payment
    QString vajhActivity{};        // "دریافت وجه" / "پرداخت وجه"
    QString vajhWords{};           // the temporary receipt's note: "فروش" / "خريد"
    QString caption{};             // the entry window's caption
    QString viewCaption{};         // the view window's caption
    QString lineTitle{};           // the line dialog's title
    int noteValues = 0;          // the defined-value type of the invoice's note (23 sale, 24 purchase)
    int lineValues = 0;          // the defined-value type of a line's description (TDefined_Value_Type)
    int completionKind = 13;     // the completion's kind of defined values
    AccessToAmaliat TAccess::*rights = nullptr;
    bool TAccess::*changeDate = nullptr;
    const char* rightNew = "";
    const char* rightView = "";
    const char* rightEdit = "";
    const char* rightCancel = "";
    const char* rightChangeDate = "";

    // The party's heading: the company's debtors' or creditors' heading.
    QString partyHeading() const;
    // Whether an item of the stored kind (NULL or empty read as "2") is offered.
    bool offers(const QString& itemKind) const;
    // The user's rights of the kind.
    bool canNew() const;
    bool canView() const;
    bool canEdit() const;
    bool canCancel() const;
    bool canChangeDate() const;
};

const TServiceKind& ServiceKind(Type_FS mode);
const TServiceKind& ServiceKind(Type_EdBillS mode);
// The row of a stored kind ("0"/"1", 0/1); nullptr for anything else.
const TServiceKind* ServiceKindOfCode(const QString& fsKind);
