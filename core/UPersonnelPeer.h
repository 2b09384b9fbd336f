#pragma once
// The personnel dialog's openers' contract. The dialog TFPersonnel_NE and its saves live in
// payroll/, which builds after the folders that open it (the counter-party picker); they
// make it through the form registry and ask the rest of it here. payroll/ fills the peer
// when it registers its screens; tests may put a stand-in here. Each function is empty
// until then.
//
//   std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm("TFPersonnel_NE", this)));
//   PersonnelPeer().prepareNew(*d);
//   if (ui::ExecModal(*d) == QDialog::Accepted) PersonnelPeer().saveNew(*d, objectName());

#include "core/UOperation.h"

#include <functional>

class QDialog;

struct TPersonnelPeer {
    // The dialog made ready for a new member (caption "ايجاد پرسنل", page "CREATE").
    std::function<void(QDialog&)> prepareNew;
    // ... for a change of the member whose Personnel row is given ("اصلاح پرسنل", "MOD").
    std::function<void(QDialog&, const TRecord& row)> prepareEdit;
    // New_Personnel;1 with the next code and the dialog's entries; its messages shown.
    std::function<TOpResult(QDialog&, const QString& who)> saveNew;
    // The member's row rewritten from the dialog, the stored base salary kept; its
    // messages shown ("deleted meanwhile" too).
    std::function<TOpResult(QDialog&, const QString& who)> saveEdited;
    // del_personnel;1 with the member's code; its messages shown.
    std::function<TOpResult(const QString& code, const QString& who)> remove;
};
TPersonnelPeer& PersonnelPeer();
inline const QString kPersonnelDialogClass = QStringLiteral("TFPersonnel_NE");
