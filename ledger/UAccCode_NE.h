#pragma once
// The account editor TFAccCode_NE: the modal dialog in which a general, subsidiary or
// detail account is entered or renamed. It collects and checks; it never writes. Its
// caller picks the page (the level) and the mode, shows it and reads the result
// (AccCode_NE_Value); the chart window renames with it, and every screen that creates an
// account runs CreateAccount, the create cycle:
//
//   TFAccCode_NE dlg(this);
//   dlg.SelectPage(TFAccCode_NE::TafzilPage);
//   dlg.FormKind = TAccFormKind::NewAccCode;
//   dlg.ACCGroup = "1"; dlg.AccKoll = "1001"; dlg.AccMoein = "10010001";   // preselected parents
//   TFormValue made;
//   if (CreateAccount(dlg, objectName(), &made)) ... made.SelectedAccCode
//
// In new mode the dialog proposes the next free code under the chosen parent (NextAccCode,
// after the parent's last child; without one 1 at the level's own width) and warns about
// a typed code that exists already (Enter in the code box). In change mode only the name
// (and whether a subsidiary account may have detail accounts) can change: EditAccount.

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QPointer>
#include <array>

enum class TAccFormKind { NewAccCode, EditAccCode };

// The editor's result, read from the page that is active.
struct TFormValue {
    QString SelectedAccCode;       // trimmed
    QString SelectedAccName;       // trimmed, without indentation
    quint16 SelectedAcc_Type = 0;  // not set by the account pages
    QString SelectedStatus;        // not set by the account pages
    bool SelectedCan_Child = false;
    Currency SelectedL_Bedeh;
    Currency SelectedL_Bestan;
    QString SelectedSanadDest;
    bool SeletedReadOnly = false;
};

class TFAccCode_NE : public TEditDialog {
    Q_OBJECT
public:
    enum Page { KollPage, MoeinPage, TafzilPage };  // general, subsidiary, detail
    explicit TFAccCode_NE(QWidget* owner = nullptr);

    // Set before showing.
    TAccFormKind FormKind = TAccFormKind::NewAccCode;
    QString ACCGroup;   // new mode: the parents to preselect
    QString AccKoll;
    QString AccMoein;

    // Chooses the page; its next showing prepares it afresh (lists, title, parents). Shown
    // again without this call, the dialog keeps what the user entered.
    void SelectPage(Page p);
    Page CurrentPage() const { return page_; }
    // The level of the page's accounts: 2, 3 or 4.
    int PageLevel() const { return int(page_) + 2; }
    // Change mode on the page of the account's level: its parents, code and name shown, all
    // locked but the name; a subsidiary account's "may have detail accounts" shows canChild
    // and stays open only while it is off and the account has no turnover.
    void EditAccount(Page p, const QString& code, const QString& name, bool canChild = false, bool hasTurnover = false);

    TFormValue AccCode_NE_Value() const;
    // A rename's record: the new name and (a subsidiary account) whether it may have detail
    // accounts; the other levels' Can_Child is left NULL. A new account gives nothing here
    // (CreateAccount reads AccCode_NE_Value).
    void Store(TRecord& r) const override;

    QLabel* L_Title;
    QStackedWidget* Pages;
    // The active page's boxes: its parent choosers (group, then general, then subsidiary
    // account: one, two or three), its code and name boxes, the last code made under the
    // chosen parent, and (subsidiary page) whether the account may have detail accounts.
    ui::LookupBox* Chooser(int depth) const;
    int ChooserCount() const;
    QLabel* ChooserCode(int depth) const;
    ui::DigitEdit* CodeBox() const;
    QLineEdit* NameBox() const;
    QLabel* LastCode() const;
    ui::RadioGroup* CanChildChoice() const;

    bool Validate() override;
    // Enter in the code box: its length, (detail page) the subsidiary account's children,
    // and whether it exists already. False when it refused.
    bool CheckCode();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct TAccPage {
        QWidget* page = nullptr;
        int level = 0;
        QList<ui::LookupBox*> choosers;
        QList<QLabel*> codes;
        QList<db::Query*> lists;       // what each chooser offers
        ui::DigitEdit* code = nullptr;
        QLineEdit* name = nullptr;
        QLabel* last = nullptr;
        ui::RadioGroup* canChild = nullptr;
        db::Query existing;            // the level's accounts the user may see
        QString within;                // the prefix the existing accounts are looked up under
    };
    void buildPage(Page p, const QString& caption, const QStringList& chooserCaptions, const QString& lastCaption);
    TAccPage& cur() { return pages_[size_t(page_)]; }
    const TAccPage& cur() const { return pages_[size_t(page_)]; }
    void prepare();
    void openList(int depth, const QString& parent);
    // A chooser took a value (as the user chose it, or preselected), or lost it.
    void chosen(int depth);
    void emptied(int depth);
    void propose(const QString& parent);
    void resetCode();
    // The subsidiary account of a detail code, when it exists and may have no children.
    bool refusesChildren(const QString& detailCode) const;
    QString levelWord() const;
    void focusCode();

    Page page_ = KollPage;
    std::array<TAccPage, 3> pages_;
    bool pending_ = true;     // the next showing prepares the page
    bool presetting_ = false; // choosers set by the program: no drop-down, no focus moves
    QPointer<QWidget> refocus_;  // the box that had the focus when the dialog closed
    struct {
        QString code, name;
        bool canChild = false, turnover = false;
    } edited_;
};

// The create cycle (see above): shows the editor, then creates the account it confirms
// through New_Acc_Code;1. A refusal (-1 to -5) or a database error shows its text and the
// same editor again with the user's entries; -2 for a detail account switches the editor to
// a new subsidiary account under the detail code's general account. After a creation the
// code goes to the users' visibility lists (GrantNewCode). True with the created account's
// value (the editor's page says its level); false when the user cancelled, or the call gave
// a status it does not know (its failure text shown). `who` names the screen in the error
// log. With closeOnDetailParentLines, -2 for a detail account closes the editor after its
// message instead (false), as the counter-party picker's creation does.
bool CreateAccount(TFAccCode_NE& editor, const QString& who, TFormValue* created = nullptr,
                   bool closeOnDetailParentLines = false);
