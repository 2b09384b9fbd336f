#pragma once
// Access to the Android ordering app: the command that grants, changes or removes the grant
// of one holder (a user from the users list, host kind "A"; a retail cashier, "R") through
// the Android page of TFUsers_NE and the procedures New_APKAppUser and Edit_APKAppUser.

#include "core/UOperation.h"

#include <QString>

class QWidget;
namespace db {
class Query;
}

// Runs the command for the holder: grants is the owner's query of Apk_AppUser, read again
// here; caption is the page's caption line.
void EditApkAccess(QWidget* owner, db::DataSet& grants, const QString& holderCode, const QString& hostKind,
                   const QString& caption);

// The message for a result of New_APKAppUser or Edit_APKAppUser.
QString ApkAppUserResultText(int result);

// The delete button's removal of a holder's grant (field AU_UCode).
extern const TOperation kDelApkAppUser;
