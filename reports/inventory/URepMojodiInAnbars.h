#pragma once
// The stock over several warehouses.
//
// TFRepMojodiInAnbars ("FRepMojodiInAnbars", action RepMojodiKalainAnbars): the warehouses
// below "900" the user sees with a tick column and "انتخاب همه موارد"; F5, its button or
// Enter in the list sums the stock of the active goods the user sees over the ticked
// warehouses (dbo.Rep_MojodiInAnbars, the codes handed in as an array, the positive-stock
// option as a boolean), nothing ticked refused with the previous rows kept (StrValue: the
// codes of the last computation). The code and name boxes filter the rows
// (ApplySearchFilter). Ctrl+P prints "RepMojodiInAnbars", the menu's "موجودي کالا به
// تفکيک   طرح کالا" prints "Mojodi" (per model and colour), both templates' queries taking
// the ticked warehouses, the option and the name search as bound parameters.
//
// TFRepCrossAnbar ("FRepCrossAnbar", action RepCrossAnbar): dbo.CrossAnbarMojodi(K_Group,
// K_Item) in its long form made into one column per warehouse (in code order, captioned by
// the warehouse's name, its code added when two names are equal), the goods code hidden,
// "کد کاریر" and "نام کالا" before them; computed on F5, a change of the group, a key in the
// closed group chooser while the section is disabled, a key in the closed section chooser
// and the two clear buttons; an empty group sends NULL for both. The saved layout is
// applied to the new columns each time. Ctrl+P previews the grid on landscape A4.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class LookupBox;
class RadioGroup;
}

class TFRepMojodiInAnbars : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepMojodiInAnbars(QWidget* owner = nullptr);

    QString StrValue;              // the ticked codes of the last computation, joined by ","
    grid::GridView* G_Anbar;       // "انتخاب", "نام انبار", "کد انبار"
    QCheckBox* ChAll;              // "انتخاب همه موارد"
    ui::RadioGroup* RgKind;        // "همه کالاها", "کالاهايي با موجودي بزرگتر از صفر"
    QLineEdit* E_Code;             // the code search (K_UserCode)
    QLineEdit* E_Name;             // the name search (K_Name1)
    grid::GridView* cxGrid1;
    QPushButton* B_Calc;
    QToolButton* B_Print;
    QPushButton* B_Back;
    db::MemTable MtAnbar;          // Sel, A_Name, A_Code
    db::Query MsKala;

    QStringList TickedCodes();
    void Compute();
    void Print();
    void PrintModels();            // "موجودي کالا به تفکيک   طرح کالا"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void FormShow() override;

private:
    bool onlyPositive() const;
};

class TFRepCrossAnbar : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepCrossAnbar(QWidget* owner = nullptr);

    ui::LookupBox* CO_Group;       // "گروه کالا :"
    ui::LookupBox* CO_Item;        // "بخش کالا :"
    QPushButton* B_ClearGroup;
    QPushButton* B_ClearItem;
    grid::GridView* cxGrid1;
    QPushButton* B_Calc;
    QToolButton* B_Print;
    QPushButton* B_Back;
    db::Query MsGroup, MsItem;
    db::MemTable MtCross;
    // The warehouse of each warehouse column (its field name "A_<code>").
    QStringList WarehouseFields;
    // The group and section of the last computation (null: none).
    QVariant LastGroup, LastItem;

    void Compute();
    void Print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void FormShow() override;

private:
    void groupChanged();
};

void RegisterStockAcrossWarehousesScreens();

inline const QString kMsgNoWarehouseTicked = QStringLiteral("هيج انباري انتخاب نشده است .");
