#pragma once
// Component goods: TFKalaSector lists the components of one master goods item
// (KalaSector: the component's code, name and rate) and creates a component (a goods item
// of its own in another unit, made with New_Kala and linked with AssignKalaSector in one
// unit of work, with its visibility grant), links an existing goods item (chosen in the
// goods tree picker TFtreeListOfKala, through the registry: nothing until it is
// registered), changes a link's rate (for this master only) and removes a link
// (RemoveAssignSector; the component stays). Its entry dialog TFKalaSector_NE writes
// nothing. The server side is db/company/layer/058_goods_sectors.sql.
//
// The goods tree picker's contract: it is a QDialog with the properties "Page"
// ("KALA_ONLY"), "CanSelectedType" ("Kala_Only") and "A_code" (empty) set before it is
// shown, and gives the chosen goods code in "Selected_KalaOnly" after Accepted.

#include "core/UMessages.h"
#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

extern const TOperation kAssignKalaSector;    // MasterCode, SectorCode, SectorRate
extern const TOperation kRemoveAssignSector;  // MasterCode, SectorCode
extern const TOperation kChangeSectorRate;    // MasterCode, SectorCode, SectorRate

class TFKalaSector_NE : public TEditDialog {
    Q_OBJECT
public:
    enum class TKind { KNew, KEdit, KAssign };
    explicit TFKalaSector_NE(QWidget* owner = nullptr);

    QString SelectedKalaName;     // the master's name
    TKind KindForm = TKind::KNew;

    QLabel* L_Title;              // "انتخاب واحد جز براي كالاي " and the master's name
    ui::LookupBox* LookupUnit1;   // "واحد :": the units other than the master's
    QPushButton* B_NewUnit;       // "ايجاد واحد جديد F2"
    ui::CurrencyEdit* Cx_Nerkh;   // "نرخ تبديل :", three decimals
    QLineEdit* Cx_Name;           // "نام کالاي جزء :"
    ui::CurrencyEdit* Cx_Khardi;  // "قيمت خــــريد :"
    ui::CurrencyEdit* Cx_Forosh;  // "قيمت فــروش :"
    ui::LatinEdit* E_UserCode;    // "کد کاربر :"
    ui::LatinEdit* E_FaniCode;    // "کد فني :"
    db::StoredProc MsUnit;             // U_Code, U_Name of Unit1 but the master's unit (:U_Code)

    // Prepares the dialog for its kind over the master's unit; KEdit and KAssign show the
    // component's values with only the rate open.
    void Prepare(TKind kind, int masterUnit, const QString& masterName);
    void ShowGoods(int unit, const QString& name, const QVariant& purchase, const QVariant& sale, const QString& userCode,
                   const QString& technicalCode, const QVariant& rate);
    bool Validate() override;
    void NewUnit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFKalaSector : public TQxDialog {
    Q_OBJECT
    Q_PROPERTY(QString MasterKalaCode MEMBER MasterKalaCode)
    // The goods screen's names for the same fields.
    Q_PROPERTY(QString Selected_KCode MEMBER MasterKalaCode)
    Q_PROPERTY(int MasterU_Code MEMBER MasterU_Code)
    Q_PROPERTY(QString KalaName READ kalaName WRITE setKalaName)
public:
    explicit TFKalaSector(QWidget* owner = nullptr);

    QString MasterKalaCode;
    int MasterU_Code = 0;
    QString New_Code;             // the component being created or linked

    QLineEdit* KalaName;          // the master's name, read only
    QLabel* L_UnitName;           // the master's unit
    QPushButton* H_Assign;        // " F5 = ارتباط با کالاي موجود" (clicked only)
    QPushButton* H_Edit;          // "F4 = اصــــلاح"
    QPushButton* H_Delete;        // " F3 = حذف کالا"
    QPushButton* H_New;           // " F2 = کالاي جديد"
    grid::GridView* G_Sector;     // "اسامي کالاهاي ايجاد شده:"
    QPushButton* B_Back;          // "بازگشت   Esc"
    db::Query MsSector;           // SectorCode, K_Name1, SectorRate, U_Code1, K_PrKH, K_PrFo, K_CodeUser, K_CodeFani (:MasterCode)

    void NewComponent();
    void AssignExisting();
    void EditRate();
    void RemoveLink();
    void ReloadList();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;

private:
    QString kalaName() const;
    void setKalaName(const QString& name);
    bool allowed(bool right) const;
};

void RegisterKalaSectorScreens();

inline const QString kMsgSectorAssigned = QStringLiteral("کالاي جزء مورد نظر بدرستي تخصيص داده شد");
inline const QString kMsgSectorTwice = QStringLiteral("براي اين کالا ، کالاي جزئي با اين مشخصات تعريف شده است");
inline const QString kMsgSectorSameUnit =
    QStringLiteral("واحد کالاي انتخابي با واحد کالاي اصلي برابر است . امکان انتساب وجود ندارد.");
inline const QString kMsgSectorRateChanged = QStringLiteral("اصلاح با موفقت انجام شد");
inline const QString& kMsgSectorRemoved = kMsgDeleteDone;
