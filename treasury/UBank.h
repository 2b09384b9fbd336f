#pragma once
// The bank accounts (TFBank, "تعريف و کارکرد بانک"): the treasury list screen of the kind
// Bank with five pages in order: the list of the banks the user sees, the focused bank's
// details, its statement (the treasury list's statement page: brought forward, running
// balance, reconciliation ticks behind 201106, drill-down, print of group "Rep_Bank"), its
// payment instruments declared to the tax system (Bank_Terminal) and its payment gateways
// (Bank_EPayment). New asks after the creation whether the bank is also a store cash box
// (New_CashSandogh); delete is del_Bank. The cheque menu opens the bank's cheque print
// layouts (F7, TF_PrintCheqeList) and its cheque books (F8, the screen registered as
// TFDastecheqe, given the bank's code and name). The list prints through group "Bank"
// and imports bank transactions through the spreadsheet import (TFImportExcel, page Tb_Bank).

#include "platform/db/Query.h"
#include "treasury/UTreasuryList.h"

class QAction;
class QMenu;

class TFBank : public TFTreasuryList {
    Q_OBJECT
public:
    explicit TFBank(QWidget* owner = nullptr);

    QWidget* Tb_Info;        // "جزئيات"
    QWidget* Tb_Terminal;    // "ابزارهای پرداخت در سامانه مودیان"
    QWidget* Tb_EPayment;    // "درگاه های پرداخت "
    // The details page.
    QLabel *D_Code, *D_Name, *D_Shobe, *D_Jary, *D_NuCard, *D_NuIBAN, *D_BYMojody, *D_Note, *D_Tel, *D_Fax, *D_Add;
    // The statement's heading besides code and name.
    QLabel *L_Jary, *L_Shobe;
    QToolButton* B_PrintBanks;   // "چاپ لیست بانک ها"
    QPushButton* B_Import;       // the spreadsheet import
    QPushButton* B_Cheque;       // "عمليات چک"
    QAction* A_PrintCheqe;       // "معرفي شکل چاپي چک   F7"
    QAction* A_DasteCheqe;       // "معرفي دسته چك   F8"
    // The instruments' and gateways' pages: the focused bank's rows (no password read).
    db::Query MsTerminal, MsEPayment;
    grid::GridView *G_Terminal, *G_EPayment;
    QLabel *L_TCode, *L_TName;

    void NewTerminal();
    void EditTerminal();
    void DeleteTerminal();
    void NewEPayment();
    void EditEPayment();
    void DeleteEPayment();

    void PrintCheqeLayouts();
    void OpenChequeBooks();
    void PrintBanks();
    void ImportFromExcel();

    void NewRecord() override;
    void Back() override;
    void ShowDetails() override;

protected:
    bool EditsTheItem() const override;
    QString StatementTitle() const override;
    void StatementShown() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showInfo();
    void openRows();
    QString bankCode() const;
    QString bankName() const;
    void updateChequeItems();
};

void RegisterBankScreen();
