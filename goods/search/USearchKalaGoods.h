#pragma once
// Goods maintenance from the goods choice (F4 change, F3 delete, F2 create): the goods
// editor opened by its registered name "TFKala_NE", Edit_Kala;1, Del_Kala;1 and
// New_Kala;1 with this dialog's own messages and activity texts.
//
// What the dialog gives the editor and takes from it (the editor owns its boxes):
//   property "FormKind"     "FKala_Edit" (change) or "Fkala_New" (creation)
//   property "OldBarCode"   the barcode before the change; "" for a creation
//   slot FormInit()         called after FormKind is set, before the editor is filled
//   property "KalaRecord"   in: the goods row (KalaId with U_Name1, the picture's
//                           K_Pic/ImgType from Kala_WebProp) and the locks below; out
//                           after OK: the record to save, the fields of Edit_Kala;1 or
//                           New_Kala;1 by name (AnbarList for a creation, K_Pic/ImgType)
//   property "KalaLocks"    QVariantMap: VariantsLocked (movement lines), DormancyLocked,
//                           SourceLocked, SupplierLocked, Warehouses (QStringList of the
//                           warehouses holding the goods; the list read only)
// The editor is shown modally (ui::ExecModal) and freed when the action ends.

#include "core/UMessages.h"
#include "goods/UKala.h"

#include <QString>
#include <QVariantMap>

inline const QString& kMsgSearchKalaEdited = kMsgYourEditDone;
inline const QString kMsgSearchKalaWrongCode = QStringLiteral(
    "کد کالاي انتخاب شده صحيح نيست\r لطفا\" کالاي مورد نظر  را با 2 با کليک بر روي آن انتخاب نماييد");
inline const QString& kMsgSearchKalaAskDelete = kMsgKalaAskDelete;
inline const QString& kMsgSearchKalaNothingToDelete = kMsgKalaNothingToDelete;
inline const QString& kMsgSearchKalaDeleted = kMsgKalaDeleted;
inline const QString& kMsgSearchKalaCentreGroup = kMsgKalaCentreGroup;
inline const QString kMsgSearchKalaEditUnhandled = QStringLiteral("خطای مدیریت نشده در اصلاح کالا + Return_value:");
inline const QString& kMsgSearchKalaDeleteUnhandled = kMsgKalaUnhandledDelete;

// The locks of the editor for a goods item (read from the database): see KalaLocks.
QVariantMap SearchKalaEditorLocks(const QString& kCode);
