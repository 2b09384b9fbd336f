#pragma once
// The writes of one folder that screens of folders built before it run too, declared once
// here: the producer of goods (goods/USazandeh) that the party list makes from a party
// (parties/UGuys) and the personnel member (payroll/UPersonnel_NE) that the warehouse
// dialog makes as a keeper (warehouse/UAnbarId_NE). A caller with texts of its own runs a
// copy with them (a copy is no second declaration: DeclaredOperations lists this one).

#include "core/UOperation.h"

// New_Sazandeh;1: SZ_Name, SZ_B_Name, M_Code, sz_Pic, sz_PicType.
extern const TOperation kNewSazandeh;
// The producer's unique name and code (its create and its change); defined here so that
// the declarations of other files that copy it find it made.
inline const QList<TKeyMessage> kProducerKeys = {
    {"IX_Sazandeh", QStringLiteral("نام سازنده نمي توان تکراري باشد"), "SZ_Name"},
    {"IX_MCode", QStringLiteral("کد سازنده نمي توان تکراري باشد"), "M_Code"}};

// New_Personnel;1: P_CODE and the member's entries (payroll's NewPersonnelRecord).
extern const TOperation kNewPersonnel;
inline const QString kMsgPersonnelCodeTaken = QStringLiteral("کد پرسنل نمي توان تکراري باشد");
