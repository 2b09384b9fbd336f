#pragma once
// The goods tree picker TFtreeListOfKala ("انتخاب"), modal: a warehouse first (page
// "ANBAR"), then in it a goods item ("KALA_ONLY"), a goods item, model or colour
// ("KALA_MODEL"), an expiry batch ("KALA_EXP") or a serial ("KALA_SERIAL"), as the caller's
// TShowFormType asks. Every goods list is one call of dbo.TreeListOfKala; the server
// applies the session user's visibility. Callers go through core/UGoodsTreePeer.h, which
// RegisterInventoryReportScreens fills.

#include "core/UGoodsTreePeer.h"
#include "platform/db/Query.h"

#include <QDialog>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace grid {
class GridBase;
}
namespace ui {
class RadioGroup;
}

class TFtreeListOfKala : public QDialog {
    Q_OBJECT
public:
    explicit TFtreeListOfKala(QWidget* owner = nullptr);

    TShowFormType ShowFormType;
    QString ACode;                        // the warehouse the goods list was last loaded for
    QString DefKalaCode, DefKalaName;     // picked at once from "ANBAR" (Kala_Only)

    // The pages by name: "ANBAR", "KALA_MODEL", "KALA_ONLY", "KALA_EXP", "KALA_SERIAL".
    QStackedWidget* Notebook1;
    bool SetActivePage(const QString& name);   // without regard to case; false: no such page
    QString ActivePage() const;

    // "ANBAR"
    QLineEdit* EdAnbarCode;               // "کد  :"
    QLineEdit* EdAnbarName;               // "نام  :"
    grid::GridBase* G_Anbar;              // "انتخاب انبار" (TFDM1.TAnbarID)
    QPushButton* B_AnbarSelect;
    QPushButton* B_AnbarBack;

    // A goods page (one per kind, in the order of TShowFormType::TCanSelectedType).
    struct TGoodsPage {
        QWidget* page = nullptr;
        QLabel* L_ACode = nullptr;        // "کد انبار :"
        QLabel* L_AName = nullptr;        // "نام انبار :"
        QLineEdit* E_Code = nullptr;
        QLineEdit* E_Name = nullptr;
        QLineEdit* E_Serial = nullptr;    // "سريال:" (the serial page)
        QPushButton* B_Search = nullptr;  // the serial search (F6)
        ui::RadioGroup* Rg_Active = nullptr;   // "کالاهاي فعال" / "همه کالاها"
        grid::GridBase* list = nullptr;
        QAbstractItemView* view = nullptr;
        QPushButton* B_Anbar = nullptr;   // "انتخاب انبار"
        QPushButton* B_Select = nullptr;  // "انتخاب"
        QPushButton* B_Back = nullptr;    // "بازگشت"
    };
    TGoodsPage Pages[4];
    const TGoodsPage& Page() const { return Pages[ShowFormType.CanSelectedType]; }

    db::Query MsTree;                     // dbo.TreeListOfKala

    SKalaOnlyValue Selected_KalaOnly() const;
    SKalaModelValue Selected_KalaModel() const;
    SKalaExpValue Selected_KalaExp() const;
    SKalaSerialValue Selected_KalaSerial() const;

    // The goods page for the focused warehouse (the warehouse grid's choice, a radio click).
    void LoadFromWarehouse();
    // The goods page from the caller's preset warehouse (opening on a goods page).
    void LoadFromPreset();
    // "انتخاب", Enter, a double click; `strict`: Enter and the double click on the batch and
    // serial trees, which do nothing on a goods node.
    void Pick(bool strict = false);
    void SerialSearch();
    void BackToAnbar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load(const QString& aCode);
    void bindKind();
    void filterBy(QLineEdit* box);
    QString parentName() const;
    QString field(const char16_t* name) const;
    bool shown_ = false;
    bool NewSearch = true;
};

void RegisterGoodsTreePicker();

inline const QString kMsgTreeNoWarehouse = QStringLiteral("هنوز هيچ انبار و کالايي براي برنامه تعريف نشده است");
inline const QString kMsgTreeNoGoods = QStringLiteral("هيچ کالايي براي اين انبار تعريف نشده است. لطفا انبار ديگري انتخاب نماييد");
inline const QString kMsgTreeExpNeeded =
    QStringLiteral("براي مشاهده کاردکس کالا در يک تاريخ انقضاي خاص ، حتماً بايد يک تاريخ خاص را انتخاب نماييد");
inline const QString kMsgTreeSerialNeeded =
    QStringLiteral("براي مشاهده کاردکس سريال يک کالا ، حتماً بايد يک سريال خاص را انتخاب نماييد");
inline const QString kMsgTreeNothingToSearch = QStringLiteral("هيچ موردي براي جستجو وجود ندارد");
inline const QString kMsgTreeNotFound = QStringLiteral("آيتم مورد نظر يافت نشد");
inline const QString kMsgTreeNoMore = QStringLiteral("آيتم مورد نظر ديگر يافت نشد");
