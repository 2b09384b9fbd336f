#pragma once
// TFGuys ("معرفي اشخاص و شرکتها"): the party list window. The list of the parties the user
// may see (name and code searches by pattern, a filter row, the saved layout), the details
// of the current one, creation one at a time (with the phone-book and producer questions)
// or in a row, change (with the phone-book copy brought up to date), delete, the party's
// further detail accounts (TFGuyTafzil), the phone-book copy from the grid, the member
// card search (F6), the Excel import, the printed list and address, and the exports.
// The party editor TFGuys_NE is made through MakePartyEditor (parties/UParties.h).
//
// While the year takes no changes, new, edit, delete, further accounts and import are
// off; in branch mode the window ignores every key but Esc.

#include "core/UListForm.h"
#include "parties/UParties.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QList>

// The proposal of a producer code for a party: "626", zeros up to a five-digit code, the
// code; eight characters at most.
QString ProducerCodeProposal(const QString& partyCode);

class TFGuys : public TListForm {
    Q_OBJECT
public:
    explicit TFGuys(QWidget* owner = nullptr);

    db::Query MsGuys;
    QList<int> GuyGroupList;    // the advertising groups of the last entry stored

    QLineEdit* E_SearchCode;    // "جستجوي کد :" (E_Search is the name box)
    QPushButton* B_Continuous;  // "ايجاد شخص / شرکت بصورت متوالي   Ctrl+F2"
    QPushButton* B_Tafzil;      // "ايجاد تفضيل براي ساير حسابها"
    QPushButton* B_Import;      // "فراخواني ليست اشخاص از فايل اکسل"
    QPushButton* B_PrintAddr;   // "چاپ آدرس "
    QPushButton* B_Export;      // the export menu
    QMenu* ExportMenu;
    QAction* A_PhoneBook;       // the grid menu's "ارسال اطلاعات شخص به دفترچه تلفن"

    // The details page.
    QLabel *D_Code, *D_TaxCode, *D_Name, *D_Group, *D_Region, *D_Addr, *D_Tel, *D_Mobile, *D_Fax, *D_NationalCode,
        *D_PostalCode, *D_Credit, *D_ByPrice, *D_ByKind, *D_GurantName, *D_GurantTel, *D_GurantMobile, *D_GurantAddr,
        *D_GurantDesc, *D_Mail, *D_Web, *D_Note;

    void NewRecord() override;
    void NewContinuous();
    void EditRecord() override;
    void DeleteRecord() override;
    void PrintList() override;
    void PrintAddress();
    void ShowDetails() override;
    void OpenFurtherAccounts();
    void SendToPhoneBook();
    void FindPartyByCard();
    void ImportFromExcel();
    // The list and the data module's look-up read again (RefreshPartyLists); the grid on
    // `code` when given.
    void RefreshPartyLists(const QString& code = {});
    void FilterByName(const QString& text);
    void FilterByCode(const QString& text);
    // When exactly one phone-book row carries the party's code, it takes the entry.
    void UpdatePartyPhoneBookEntry(const PartyEntry& e);
    // The producer question's input and New_Sazandeh;1.
    void RegisterPartyAsProducer(const PartyEntry& e);

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void afterCreated(const PartyEntry& e);
    bool hasRow() const;
};

void RegisterPartyListScreens();
