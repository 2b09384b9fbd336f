#pragma once
// Goods and warehouses: TFKala_Anbar makes and removes the stock rows of one goods item in
// one, several or all of the warehouses the user sees (AssignKalaToAnbar,
// RemoveKalaFromAnbar: db/company/layer/064_warehouse_parts.sql), and places the goods
// item on a section or shelf of a warehouse (Inventory.AP_ID, chosen in TF_AnbarPart).
// Over all goods (KA_ShowAllKala, the main window's action) the warehouse lists follow the
// goods list; over one goods item (KA_ShowOneKala, the goods screen's menu) they show
// Selected_KCode. Several warehouses at once are one unit of work, each under a savepoint
// (RunOperationBatch): a refused warehouse is told and the others are done.

#include "core/UOperation.h"
#include "goods/variants/UGoodsAssign.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TAssignPanes;

enum class TKalaAnbarOption : quint8 { KA_ShowAllKala, KA_ShowOneKala };

struct TKalaAnbarOpen {
    TKalaAnbarOption KA_FormOption = TKalaAnbarOption::KA_ShowAllKala;
    QString Selected_KCode{};
};

extern const TOperation kAssignKalaToAnbar;     // A_Code, K_Code
extern const TOperation kRemoveKalaFromAnbar;   // A_Code, K_Code

class TFKala_Anbar : public TGoodsAssignDialog {
    Q_OBJECT
    // What the goods screen sets through the registry: "KA_ShowOneKala" (or 1) and the goods
    // item; "KA_ShowAllKala" (or 0) over all goods.
    Q_PROPERTY(QString KA_FormOption READ formOptionName WRITE setFormOptionName)
    Q_PROPERTY(QString Selected_KCode MEMBER Selected_KCode)
public:
    TFKala_Anbar(QWidget* owner, const TKalaAnbarOpen& open);
    explicit TFKala_Anbar(QWidget* owner = nullptr) : TFKala_Anbar(owner, TKalaAnbarOpen{}) {}

    // MsKala: K_Code, K_Name1, Barcode of the goods the user sees (:ViKala).
    TKalaAnbarOption KA_FormOption;

    db::Query MsFree;     // A_Code, A_Name, CtrlMojodi: the warehouses without the goods item (:K_Code, :ViAnbar)
    db::Query MsLinked;   // A_Code, A_Name, Mojodi, AP_ID, AP_Name: its stock rows (:K_Code, :ViAnbar)

    // Over all goods, above G_Kala in Pn_Goods.
    QLineEdit* E_KCode;        // "کد کالا :"
    QLineEdit* E_KName;        // "نام کالا :"
    QWidget* Pn_One;           // over one goods item: L_KCode, L_KName
    // G_Free: "ليست انبار هاي تعريف شده براي سيستم".
    grid::GridView* G_Linked;  // "ليست انبار هايي که کالا در آنها ايجاد شده"
    QPushButton* B_Link;       // "ثبت کالا در انبار +"
    QPushButton* B_LinkAll;    // "Ctrl ,+"
    QPushButton* B_Unlink;     // "کسر کالا ار انبار -"
    QPushButton* B_UnlinkAll;  // "Ctrl,-"
    QPushButton* B_SetShelf;   // "ايجاد ارتباط": the shelf of the current linked row
    QPushButton* B_ClearShelf; // "حذف ارتباط"

    // The link button / keypad '+': the selected warehouses, or the current one.
    void LinkSelected();
    // "Ctrl ,+": every warehouse not linked.
    void LinkAll();
    void UnlinkSelected();
    void UnlinkAll();
    void SetShelf();
    void ClearShelf();
    void ReloadWarehouses();

protected:
    bool OverAllGoods() const override;
    void StartOverAllGoods() override;
    void Reload() override;
    bool GoodsMoved(const QString& code) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString formOptionName() const;
    void setFormOptionName(const QString& name);
    void applyMode();
    void filterGoods();
    // The warehouses' codes a move takes (TAssignPanes::Keys) of the free or the linked list.
    QStringList codesOf(bool linked, bool all) const;
    void run(const TOperation& op, const QStringList& warehouses, bool several, const QString& closing);
    TAssignPanes* panes_ = nullptr;
};

void RegisterKalaAnbarScreens();

inline const QString kMsgKalaAnbarLinkedMany = QStringLiteral("کالاي مورد نظر در انبار هاي انتخاب شده ايجاد شد.");
inline const QString kMsgKalaAnbarUnlinkedMany = QStringLiteral("کالاي مورد نظر از انبار هاي انتخاب شده حذف شد.");
inline const QString kMsgKalaAnbarShelfSet = QStringLiteral("قفسه به كالا اختصاص داده شد.");
inline const QString kMsgKalaAnbarShelfCleared = QStringLiteral("اختصاص قفسه براي كالا حذف شد.");
