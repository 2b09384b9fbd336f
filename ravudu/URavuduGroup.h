#pragma once
// The retail program's user groups and users (TFRavuduGroup): the kind "R" rows of
// CashierGroup and Cashier, on two pages without tabs, of which the main window's action
// shows one ("Tb_Group" the groups, "TB_User" the users) with its caption, modally. F2, F3
// and F4 are the page's create, delete and edit, Esc closes. The users' user names are
// listed masked; "دسترسی اندروید" grants the user shown access to the ordering app through
// the user editor's app page. The first group made is the store's managers', the first
// user ("100001") the store's manager, who is never deleted.

#include "platform/db/Query.h"
#include "ravudu/UMarket.h"

#include <QDialog>

class QTabWidget;

class TFRavuduGroupGroups : public TMarketPage {
    Q_OBJECT
public:
    explicit TFRavuduGroupGroups(QWidget* parent = nullptr);
    db::Query MsGroup;  // ChrG_Id, ChrG_Name, ChrG_Capability
};

class TFRavuduGroupUsers : public TMarketPage {
    Q_OBJECT
public:
    explicit TFRavuduGroupUsers(QWidget* parent = nullptr);
    db::Query MsUser;
    db::Query MsApkAppUser;  // the users' access to the ordering app
    QPushButton* B_Android;
    // The app access of the user shown (a change of the retail users).
    void Android();
};

class TFRavuduGroup : public QDialog {
    Q_OBJECT
public:
    explicit TFRavuduGroup(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* Tb_Group;
    QWidget* TB_User;
    TFRavuduGroupGroups* GroupPage;
    TFRavuduGroupUsers* UserPage;
    TListForm* CurrentPage() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void pageShown();
};

void RegisterRavuduGroupScreens();
