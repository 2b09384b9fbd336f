#pragma once
// The create-and-edit dialog of a warehouse: its name, its keeper (an active personnel,
// with a button that creates one on the spot) and its negative-stock control. It writes
// nothing: the warehouse list fills it and calls the procedures.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TFAnbarId_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFAnbarId_NE(QWidget* owner = nullptr);

    QLineEdit* E_Name;          // A_Name
    ui::LookupBox* L_Keeper;    // M_PCode: the active personnel
    QPushButton* S_Personnel;   // creates a personnel
    ui::RadioGroup* Rg_Ctrl;    // CtrlMojodi: 0 no control, 1 control
    QLabel* L_Note;
    db::Query MsPersonnel;      // P_Code, P_Name, P_FName of the active personnel

    // The entry checks (CheckEntries).
    bool Validate() override;
    // The keeper's quick creation: the personnel dialog, then New_Personnel.
    void S_PersonnelClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void reloadPersonnel();
};

// Creates a personnel through the registered personnel dialog (TFPersonnel_NE) and
// New_Personnel;1, with their messages; `who` names the screen in the error log. True
// with the new code when the personnel was created.
bool CreatePersonnelQuick(QWidget* owner, const QString& who, QString* newCode = nullptr);

inline const QString kMsgAnbarName = QStringLiteral("نام انبار را وارد نماييد");
inline const QString kMsgAnbarCtrlKind = QStringLiteral("نوع کنترل بر روي انبار جديد را مشخص نماييد");
inline const QString kAskAnbarKeeper = QStringLiteral(
    "نام مسئول انبار انتخاب نشده است!\r\nبا انتخاب مسئول انبار امکاناتي از قبيل موارد ذيل در اختيار شما قرار مي گيرد: "
    "\r\nپايين رسيد انبارها نام مسئول انبار چاپ مي شود.\r\nدر هنگام ثبت کسري موجودي مي توانيد مبلغ کسري انبار را به حساب "
    "مسئول انبار بگذاريد.\r\n...\r\n\r\nآيا مي خواهيد مسئول انبار را مشخص نماييد؟");
inline const QString kMsgDefineKeeperFirst = QStringLiteral("در ابتدا مسئول انبار خود را تعريف نماييد");
inline const QString kMsgPersonnelCreated = QStringLiteral("پرسنل جديد به درستي ايجاد شد");
inline const QString kMsgPersonnelUnavailable =
    QStringLiteral("ايجاد پرسنل در اين نسخه از برنامه هنوز در دسترس نيست");
