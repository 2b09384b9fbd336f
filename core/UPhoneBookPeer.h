#pragma once
// The phone-book contact dialog's openers' contract. The dialog TFTelPhone_NE lives in
// admin/, which builds after the folders that open it (the invoice form stores its walk-in
// buyer in the phone book); they make it through the form registry and ask the rest of it
// here. admin/ fills the peer when it registers its screens; tests may put a stand-in here.
// Each function is empty until then.
//
//   std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kPhoneBookDialogClass, this)));
//   PhoneBookPeer().prepareNew(*d, caption, {{"Name", name}, {"Mobile", mobile}, {"Company_Add", address}});
//   if (ui::ExecModal(*d) == QDialog::Accepted) AddToPhoneBook(PhoneBookPeer().entries(*d), ...);

#include "core/URecord.h"

#include <functional>

class QDialog;

struct TPhoneBookPeer {
    // The dialog made ready for a new contact: its caption, the boxes of the record's columns
    // (the names of New_Tele;1's arguments) filled in.
    std::function<void(QDialog&, const QString& caption, const TRecord& filled)> prepareNew;
    // The dialog's entries as New_Tele;1's arguments: Name, BierthDate (a date, null when
    // none), Tel_1, Tel_2, Mobile, fax, Site, Mail, Company, Title, Job_Title, Tel_Comany,
    // Company_Add, Tel_Home, Home_Add, Note.
    std::function<TRecord(QDialog&)> entries;
};
TPhoneBookPeer& PhoneBookPeer();
inline const QString kPhoneBookDialogClass = QStringLiteral("TFTelPhone_NE");
