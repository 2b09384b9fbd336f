#pragma once
// The users of the company: the list TFUsers (create, edit, delete; the built-in users
// "5000" and "4999" are never listed) and the dialog TFUsers_NE with its user page and its
// Android page (access to the ordering app, see UApkAppUser.h). Login names are stored
// scrambled, passwords only as the server's hash (the procedures New_User and Edit_User
// hash them).
//
// This screen is the worked example of core/README.md ("A list screen and its
// dialog"): the dialog declares its boxes' columns, the list runs declared operations.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Forward.h"

// The first user, who is never deleted, made inactive or moved to another group.
inline const QString kFirstUser = QStringLiteral("5000");

// The code proposed for a new user (the next free one, never a used code).
QString NextUserCode();

class TFUsers_NE : public TEditDialog {
    Q_OBJECT
public:
    enum Page { UserPage, ApkPage };
    explicit TFUsers_NE(QWidget* owner = nullptr);

    void SetPage(Page p);
    Page CurrentPage() const { return page_; }

    QStackedWidget* Pages;
    // The user page.
    QWidget* Tb_User;
    QLineEdit* E_Code;
    QLineEdit* E_Famil;
    QLineEdit* E_UserName;
    QLineEdit* E_Pass;
    QLineEdit* E_Pass2;
    QCheckBox* Ch_ShowPass;
    ui::LookupBox* L_Group;     // GroupWorks by GW_Code
    ui::RadioGroup* Rg_State;   // active, inactive
    QRadioButton* R_Active;
    QRadioButton* R_DeActive;
    QLineEdit* E_Note;
    // The Android page.
    QWidget* Tb_Apk;
    QLabel* L_ApkCaption;
    QCheckBox* Ch_ApkActive;
    QLineEdit* E_BDate;
    QLineEdit* E_EDate;
    QLineEdit* E_Mobile;
    QLineEdit* E_ImeCode;
    QComboBox* L_ActionKind;    // item data "D" or "F"
    QPushButton* B_DelApk;
    QString UCode;              // the holder of the grant shown, for the delete button

    // Fills the group lookup from GroupWorks.
    void LoadGroups();
    QString GroupCode() const;
    void SetGroupCode(const QString& code);

    // The login name is shown plain and kept scrambled (User_Name).
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;

    bool ValidateUserEntries();
    bool ValidateApkEntries();
    bool Validate() override;

    void B_DelApkClick();

private:
    void buildApkPage();  // in UApkAppUser.cpp, with the access it edits
    Page page_ = UserPage;
    db::StoredProc groups_;   // the groups (GroupList)
};

class TFUsers : public TListForm {
    Q_OBJECT
public:
    explicit TFUsers(QWidget* owner = nullptr);

    db::StoredProc MsUsers;
    db::StoredProc MsApkAppUser;
    QPushButton* B_Android;

    Q_INVOKABLE void Forminit();
    void B_AndroidClick();

    // The current row's code, empty without one.
    QString CurrentCode() const { return CurrentKey(); }
};

void RegisterUserScreens();
