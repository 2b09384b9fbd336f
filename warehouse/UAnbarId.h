#pragma once
// The warehouses: the list TFAnbarId (the warehouses below '900' the user may see, with
// their keeper and control) and its commands: new (Create_Anbar, the offer to link every
// goods item, the grant to the visibility lists), edit (Edit_Anbar: name, keeper and the
// control, whose change a negative stock row refuses), delete (Del_AnberID, asked once more
// when the goods rows have no movements) and the sections and shelves (TF_AnbarPart,
// opened through the screen registry). In branch mode the warehouses come from the central
// office: the list only reads.

#include "core/UListForm.h"
#include "core/UWarehouseCreation.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TPatternBox;

// On the list base: new (F2), edit (F4) and delete (F3) run the shared cycles below, the
// sections and shelves (CmdPart, Ctrl+F2 and its button) want a row and their own right;
// each by its right and, in branch mode, off.
class TFAnbarId : public TListForm {
    Q_OBJECT
public:
    enum { CmdPart = CmdOwn };
    explicit TFAnbarId(QWidget* owner = nullptr);

    db::Query MsAnbar;      // A_Code, A_Name, CtrlMojodi, M_PCode, P_Name, control
    QPushButton* B_Part;    // " ايجاد  قفسه Ctrl+f2"

    void RefreshList() override;
    // The sections and shelves of the current warehouse (Ctrl+F2).
    void PartClick() { RunCommand(CmdPart); }
    // The list again with the session's warehouse visibility list.
    void OpenWithVisibility();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool mayChange() const;
    void created(const TWarehouseCreated& made);
    void openParts();
    TPatternBox* search_;
};

// Gives the new warehouse to the users' visibility lists by the company's default
// (VAnbarDef) while the lists are in force, then reads the session's list back
// (AddWarehouseToUsers).
void AddWarehouseToUsers(const QString& code, const QString& who);

// The creation cycle (the contract of core/UWarehouseCreation.h): the dialog, Create_Anbar,
// the offer to link every goods item, the activity and the grant; `who` names the screen in
// the error log.
TWarehouseCreated RunWarehouseCreation(QWidget* owner, const QString& who);

// The change cycle (ChangeWarehouse of core/UWarehouseCreation.h): the dialog filled from the
// warehouse's row, Edit_Anbar with name, keeper and control together; and the deletion
// cycle (DeleteWarehouse): the question, Del_AnberID and its second question.
TWarehouseChange RunWarehouseChange(QWidget* owner, const QString& code, const QString& who);
TWarehouseChange RunWarehouseDeletion(QWidget* owner, const QString& code, const QString& who);

// The list under "TFAnbarId" and the three cycles for the screens of earlier folders.
void RegisterWarehouseScreens();

inline const QString kMsgAnbarCreated = QStringLiteral("انبار جديد به درستي ايجاد شد");
inline const QString kMsgAnbarCodeTaken = QStringLiteral("کد انبار نمي توان تکراري باشد");
inline const QString kMsgAnbarNameTaken = QStringLiteral("نام انبار نمي توان تکراري باشد");
inline const QString kMsgAnbarNegative = QStringLiteral(
    "اين انبار حاوي کالايي با موجودي منفي مي باشد.  نمي توان در اين حالت بر روي انبار کنترل موجودي قرار داد");
inline const QString kMsgAnbarChanged = QStringLiteral("مشخصات انبار عوض شد");
inline const QString kMsgAnbarDeleted = QStringLiteral("انبار مورد نظر به درستي حذف شد");
inline const QString kMsgNoAnbar = QStringLiteral("هيج انباري وجود ندارد");
