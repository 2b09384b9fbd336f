#pragma once
// TFGuyTafzil ("ايجاد ساير حسابهاي تفضيلي براي شخص مورد نظر"): a party's further detail
// accounts. The party list sets the party's code and name (L_Code, L_Name) and shows it.
// Above, the headings a new account may go under (level 2 or 3, children allowed, no
// voucher line, not yet one of this party's headings, visible to the user); below, the
// party's accounts (Guys_Acc). The upper arrow makes an account named after the party
// under the heading (dbo.Last_Code, New_Acc_Code;1) and links it; the lower arrow unlinks
// one and, when asked, deletes it from the chart: unlinking and deleting are one unit, so
// that a deletion the chart refuses leaves the account linked.

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFGuyTafzil : public QDialog {
    Q_OBJECT
public:
    explicit TFGuyTafzil(QWidget* owner = nullptr);

    QLabel* L_Code;        // "کد شرکت :"
    QLabel* L_Name;        // "نام شرکت :"
    QLineEdit* E_Search;   // "جستجو در سر گروه:"
    grid::GridView* G_Headings;
    grid::GridView* G_Accounts;
    QPushButton* B_Add;
    QPushButton* B_Remove;
    QPushButton* B_Back;

    db::StoredProc MsHeadings;  // Acc_Code, Acc_Name, Acc_Level
    db::StoredProc MsAccounts;  // Acc_Code, Acc_Name, P_Name, P_Code

    void SetParty(const QString& code, const QString& name);
    // Both lists read again for the party.
    void Reopen();
    void AddPartyAccount();
    void RemovePartyAccount();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void filterHeadings(const QString& text);
    QString code_, name_;
};
