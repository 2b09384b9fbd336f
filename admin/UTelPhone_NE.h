#pragma once
// TFTelPhone_NE: the phone book's contact dialog ("مشخصات اشخاص "), modal, on the dialog
// base: the personal details (name, birth date, first and second telephone, mobile, fax,
// site, e-mail), the work place (company, job group, job title, telephone, address), the
// home (telephone, address) and a note. The job group is one of the party groupings
// (Defined_Value kind 14, its Note stored), the first one chosen on opening; its button or
// F2 opens the groupings' list, whose chosen value becomes the group. Telephone boxes take
// digits and "-", the site and e-mail boxes Latin letters, "@" and "."; Enter moves through
// the boxes in their order and on to OK. OK (Ctrl+S) runs CheckContactInput; Esc cancels.
// Opened through core/UPhoneBookPeer.h (the invoice form's walk-in buyer).

#include "core/UBaseForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class SolarDateEdit;
}

class TFTelPhone_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFTelPhone_NE(QWidget* owner = nullptr);

    // The contact being changed (its AutoID); 0 for a new one.
    int GuyCode = 0;

    QLineEdit* E_Name;
    ui::SolarDateEdit* E_BirthDate;
    QLineEdit *E_Tel1, *E_Mobile, *E_Tel2, *E_Fax, *E_Site, *E_Mail;
    QLineEdit* E_Company;
    QComboBox* C_Title;          // the job group
    QPushButton* B_Title;
    QLineEdit *E_JobTitle, *E_TelCompany, *E_CompanyAdd, *E_TelHome, *E_HomeAdd, *E_Note;

    // The job groups read again, `choose` chosen when it is one of them, else the first.
    void LoadJobGroups(const QString& choose = {});
    // The groupings' list (F2 or the button): the value chosen there becomes the group.
    void SelectJobGroup();
    // The entries' checks in their order; the first that fails shows its text and focuses
    // its box (the job group's list drops down).
    bool CheckContactInput();
    bool Validate() override { return CheckContactInput(); }
    // The entries as New_Tele;1 takes them (texts trimmed, empty ones null; the birth date a
    // date or null).
    TRecord Entries() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Registers the dialog with the form registry and fills the phone book's peer.
void RegisterPhoneBookScreens();
