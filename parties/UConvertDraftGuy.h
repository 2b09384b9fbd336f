#pragma once
// TFConvertDraftGuy: the requests to be registered as a party that the Android apps, the
// web store, the branches and the program write ("لیست اشخاص پیشنهادی برای ثبت"). The
// list shows every request with its channel and state, the focused one's details below
// it; F2 converts the focused request into a party (Convert_GuyDraft: the party, its app
// details and the request's mark in one unit) and offers an app user with its mobile (one
// unit too) and the login details by SMS; F3 marks it deleted. Rights: the proposed
// parties' entry from the apps' menu or the branch centre's, bit 1 to convert, bit 8 to
// delete.

#include "core/UListForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

extern const TOperation kConvertGuyDraft;   // GD_RID, G_Code
extern const TOperation kDelGuyDraft;       // GD_RID

class TFConvertDraftGuy : public TListForm {
    Q_OBJECT
public:
    explicit TFConvertDraftGuy(QWidget* owner = nullptr);

    // GD_RID, G_Name, G_Mobile, G_Tel, G_Addr, G_Mail, G_Web, G_PostalCode, G_NCode,
    // G_SugUser, G_SugPass, Ref_IemiCode, Ref_Mail, Status, ConvertedCode, ShDate, V_Code,
    // V_Name, BrName, Kind, State
    db::Query MsDraft;

    QLabel* L_Heading;
    QPushButton* B_Refresh;
    // The details of the focused request, read only.
    QLineEdit *E_NCode, *E_Tel, *E_Mobile, *E_PostalCode, *E_Addr, *E_Web, *E_Mail, *E_SugUser, *E_SugPass,
        *E_IemiCode, *E_RefMail;

    void NewRecord() override;      // F2: convert
    void DeleteRecord() override;   // F3: mark deleted

    // The app user of the party GCode with its mobile, in one unit: a refused or failed
    // mobile leaves no app user. Then the question whether to send the login details by
    // SMS. True when both were made.
    bool CreateGuyInApkUser(const QString& GCode, const QString& MobNumber, const QString& Imei,
                            const QString& UserName, const QString& Password);

protected:
    void FormShow() override;

private:
    void showDetails();
};

// The SMS text with the login details of an app user.
QString ApkLoginSmsText(const QString& companyName, const QString& userName, const QString& password);

void RegisterDraftGuyScreens();
