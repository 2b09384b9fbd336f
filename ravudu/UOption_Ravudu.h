#pragma once
// The retail options (TFOption_Ravudu): the retail invoice's default warehouse, customer,
// cash and cheque accounts and buyer list; the receipt copies, mottos, customer display and
// scale; the sale features and the three barcode switches of Options; the store's cash
// boxes (CashSandogh) with a bank account's card terminal; the two scale barcode layouts
// (Options_BAB, Options_TScope). The five settings pages are the table of UOption_Ravudu.cpp
// on the settings page class (core/USettingsPage.h): each is read again whenever it becomes
// the current page, saves by its own "اعمال تغييرات" (Ctrl+S) and cancels by "لغو تغييرات"
// (Ctrl+Z). A save reloads the session's copies (TFDM_Ravudu, TFDM2). The cash boxes' page
// is a list of its own.

#include "core/URecord.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TSettingsPage;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class RadioGroup;
}

class TFOption_Ravudu : public QDialog {
    Q_OBJECT
public:
    explicit TFOption_Ravudu(QWidget* owner = nullptr);
    ~TFOption_Ravudu() override;

    QTabWidget* PageControl1;
    QWidget *Tb_FactorOption, *Tb_PrintOption, *Tb_Emkanat, *Tb_CashSandogh, *TB_BAB_OPtions, *Tb_BABFactor;
    QPushButton* B_Close;  // "بازگشت    Esc"

    // The invoice page.
    ui::LookupBox *Lk_Anbar, *Lk_Guys, *Lk_Sandogh, *Lk_Cheqe;
    QCheckBox* Ch_CSA_SCode;  // not shown: carried unchanged
    ui::RadioGroup* Rg_BuyerKind;

    // The print page: the mottos, the three copies on their tabs, the output, the display
    // and the scale.
    QLineEdit *E_TopMotto, *E_BottomMotto;
    QTabWidget* PcCopies;
    std::array<QCheckBox*, 3> Ch_Fp;
    std::array<QLineEdit*, 3> E_FpFile;
    std::array<QPushButton*, 3> B_FpFile;
    std::array<QComboBox*, 3> Cb_FpPrinter;
    std::array<QSpinBox*, 3> Se_FpCount;
    std::array<QCheckBox*, 2> Ch_PrintTitle, Ch_MtTop, Ch_MtBottom;
    ui::RadioGroup* Rg_PrinterOutput;
    QCheckBox *Ch_Display, *Ch_Balance;
    QComboBox* Cb_DisplayPort;
    QLineEdit *E_DisplayText, *E_BalancePort;

    // The features page.
    QLineEdit* E_FirstNumber;
    QCheckBox *Ch_CalcTax, *Ch_Messenger, *Ch_MarketMan, *Ch_RepeatBarcode, *Ch_AlertMojodi, *Ch_AlertPrice;
    ui::RadioGroup *Rg_Touch, *Rg_Credit, *Rg_RndValue, *Rg_RndKind, *Rg_NotFound;

    // The store cash boxes and the selection panel.
    grid::GridView* GridCash;
    QWidget* PanelSelect;
    QTabWidget* PcSelect;
    QWidget *Tb_SelectBank, *Tb_SelectSandogh;
    grid::GridView *GridBank, *GridSandogh;
    QLineEdit *E_BankAlias, *E_SandoghAlias;
    ui::RadioGroup *Rg_BankActive, *Rg_SandoghActive;
    QCheckBox* Ch_Pos;
    QComboBox *Cb_PosKind, *Cb_PortKind;
    QLabel* L_PosAddr;
    QLineEdit* E_PosAddr;
    QPushButton *B_SelectSave, *B_SelectClose, *B_New, *B_Edit, *B_Delete;

    // The weighed-item layout (by column) and the aggregate layout.
    QCheckBox *Ch_BabActive, *Ch_BabDecimalChar, *Ch_BabPriceIsRial, *Ch_BabSumPrice, *Ch_BabDiscount, *Ch_BabTax;
    QWidget* Panel_BAB;
    QCheckBox* Ch_BabtActive;
    QComboBox* Cb_ScopKind;
    QSpinBox* Number(const QString& column) const;

    db::Query MsAnbar, MsGuys, MsSandoghAcc, MsCheqeAcc, MsCashSandogh, MsBank, MsSandogh;

    // What a person's keys and clicks run.
    void Apply();   // Ctrl+S on the current page
    void Cancel();  // Ctrl+Z on the current page
    void NewCash();
    void EditCash();
    void DeleteCash();
    void SaveSelection();
    void CloseSelection();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TSettingsPage* settingsPage(const char* name);
    void buildInvoicePage();
    void buildPrintPage();
    void buildFeaturesPage();
    QWidget* buildCashPage();
    void buildBabPages();
    void pageChanged();
    void readCash();
    void copyEnabled(int copy);
    void copyToggled(int copy);
    void displayToggled();
    void balanceToggled();
    void portKindChanged();
    bool printChecked();
    void saved();
    bool selecting() const;

    bool shown_ = false;
};

// The text of the saved message by the installation's network role.
QString RavuduOptionsSavedText(bool networkServer);

void RegisterRavuduOptionScreens();
