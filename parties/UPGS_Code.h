#pragma once
// The template party picker TFPGS_Code: the existing entry (a shareholder, a party or a
// member of the personnel) whose accounting codes a new entry under another role shares.
// One grid in three levels (tabs); the opener shows the levels of the other roles. The
// dialog only picks: on OK, Picked() gives the choice (the active level's focused row).
// Openers call it through core/UTemplateParty.h
// (PickTemplateParty), whose peer RegisterTemplatePartyPicker fills.

#include "core/UBaseForm.h"
#include "core/UTemplateParty.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFPGS_Code : public TQxDialog {
    Q_OBJECT
public:
    explicit TFPGS_Code(QWidget* owner = nullptr);

    QLabel* L_Purple;     // built from the hidden level when shown
    QLabel* L_Note;
    QLineEdit* E_Search;  // "جستجوي نام:"
    QTabWidget* Levels;
    QWidget* Tb_Saham;
    QWidget* Tb_Guys;
    QWidget* Tb_Personnel;
    grid::GridView* G_Saham;
    grid::GridView* G_Guys;
    grid::GridView* G_Personnel;
    QPushButton* B_Ok;
    QPushButton* B_Cancel;
    db::StoredProc MSSaham;      // Sh_Code, Sh_Name, Sh_NCode, Sh_Desc
    db::StoredProc MSGuys;       // Guy_Code, G_Name, National_Code, Tel, mobile, Addr
    db::Query MSPersonnel;  // P_Code, P_Name, P_FName, P_NCode, P_Tel, P_Mobile, P_Add

    // The levels offered (TTemplateLevel bits); the others are hidden. Then shown: each
    // visible level's list opened, the texts built.
    void SetLevels(int levels);
    int ShownLevels() const { return levels_; }
    // The kind words of the hidden level ("شخص" and "سهامدار يا پرسنل", …); both empty with
    // all three shown.
    static std::pair<QString, QString> KindWords(int levels);
    void Confirm();
    // The active level's focused row as the contract gives it.
    TTemplateParty Picked() const;

protected:
    void FormShow() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The confirmed choice: "SAHAM", "GUYS" or "PERSONNEL", and the code; empty until OK.
    QString pickedKind_, pickedCode_;
    void search();
    int activeLevel() const;
    int levels_ = TPL_All;
};

void RegisterTemplatePartyPicker();
