#pragma once
// The accounting settings: the posting-account map (which heading or leaf account each
// automatic posting uses, AutoCode and AutoHesab), the headings under which the records of
// each entity get their detail accounts (Jary), and whether invoices are posted in detail
// or in summary (Options.Collaps). Only the two built-in users "5000" and "4999" change
// anything; everyone else may look. The database side is db/company/layer/035_ledger_map.sql.
//
// Three outer pages: the map's 21 pages (picked from a list at the right), the entity
// headings, the invoice posting mode with the summary accounts. The map's pages and the
// posting mode are settings pages (core/USettingsPage.h) of the table in
// UOption_Accounting.cpp: each writes its columns by its own "اعمال تغييرات" (a cleared
// lookup stores NULL; the map through dbo.Set_PostingAccounts) and reloads them from the
// database by "لغو تغييرات". A heading lookup offers the headings (rows that may have
// children, level 2 and deeper), or on six pages only those registered for the page's
// entity; an account lookup offers the postable leaves that lie under none of the set
// invoice headings, as they stood when the dialog was made.

#include "platform/db/Query.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class TSettingsPage;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class RadioGroup;
}

class TFOption_Accounting : public QDialog {
    Q_OBJECT
public:
    explicit TFOption_Accounting(QWidget* owner = nullptr);
    ~TFOption_Accounting() override;

    // Outer pages: a tab bar over the pages' bodies; no body shows until one is picked.
    QTabBar* PageControl1;
    QStackedWidget* PageBody1;
    QWidget* PG0TbAccCode;
    QWidget* PG0TbEntity;
    QWidget* PG0TbEmkanat;
    // The map's pages, picked from PageList2.
    QListWidget* PageList2;
    QTabWidget* PageControl2;
    // The invoice posting mode.
    QTabWidget* CollapsPageControl;
    QWidget* TbCollapsOption;
    QWidget* TbCollapsHesab;
    QRadioButton* RbCollapsSummary;  // "ذخيره فاکتورها در سند بصورت خلاصه"
    QRadioButton* RbCollapsDetail;   // "ذخيره فاکتورها در سند بصورت مشروح"
    QPushButton* B_CollapsApply;
    QPushButton* B_CollapsCancel;
    // The entity headings.
    ui::RadioGroup* RgEntity;
    grid::GridView* GridExist;
    grid::GridView* GridSelected;
    QLineEdit* E_SearchExist;
    QLineEdit* E_SearchSelected;
    QPushButton* B_Register;
    QPushButton* B_Unregister;
    QPushButton* B_Back;  // "بازگشت  Esc"

    // The list queries: headings, accounts, candidates and registered headings of the
    // chosen entity, the entities.
    db::Query MsCodeSarfasl, MsCodeHesab, MsExistCode, MsSelectedCode, TEntity;

    // A map page by its name ("TbFactor"), its apply and cancel buttons, the lookup of a
    // column ("Acc_KH").
    QWidget* Page(const QString& name) const;
    QPushButton* ApplyButton(const QString& page) const;
    QPushButton* CancelButton(const QString& page) const;
    ui::LookupBox* Lookup(const QString& column) const;
    // The entity code chosen on the entity page; 0 when none.
    int ChosenEntity() const { return entity_; }
    // Whether the user may change anything (the two built-in users).
    static bool UserMayChange();

    // What a person's clicks run.
    void PickOuterPage(QWidget* page);       // the outer page's tab
    void PickInnerPage(const QString& name); // a map page (or TbCollapsOption/TbCollapsHesab)
    void ApplyPage(const QString& name);
    void CancelPage(const QString& name);
    void ApplyCollaps();
    void ChooseEntity(int index);
    void B_RegisterClick();
    void B_UnregisterClick();
    void B_BackClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void reject() override;

private:
    void FormCreate();
    void FormShow();
    void PageControl1Change();
    void PageControl2Change();
    void CollapsPageControlChange();
    void loadPage(const QString& name);
    void readEntityLists();
    void refreshSharedTables();
    TSettingsPage* settingsPage(const QString& name);
    QWidget* buildEntityPage();
    QWidget* buildModePage();

    bool shown_ = false;
    bool closed_ = false;
    int entity_ = 0;
};

void RegisterAccountingOptionScreens();
