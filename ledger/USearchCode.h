#pragma once
// TFSearchCode: the code search of the voucher line dialog ("جستجو"): the accounts of one
// level under a code prefix that the user may see, filtered as the user types in its code
// or its name box. Nothing is written; the caller checks the level of what was taken.
//
//   if (const auto r = SearchAccountCode(this, TSearchType::SMoein, E_Code->text().left(4), E_Code))
//       E_Code->setText(r->Acc_Code);

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <optional>

// Which accounts the search lists: groups; general accounts of the group SearchFilter
// (one character); subsidiary accounts of the general account SearchFilter (4 characters);
// detail accounts of the subsidiary account SearchFilter (8 characters); every account.
// The widths are fixed, whatever the level lengths.
enum class TSearchType { SGoroh, SKoll, SMoein, STafzil, AllCode };

// The row taken.
struct TSearchCodeResult {
    QString Acc_Code, Acc_Name;
    int Acc_Level = 0;
    bool Has_Child = false;
};

// Shows the search modally below the caller's field; the row taken, or nothing on cancel
// (or when the list could not be read: the error was shown and logged).
std::optional<TSearchCodeResult> SearchAccountCode(QWidget* owner, TSearchType type, const QString& filter,
                                                   QWidget* below = nullptr);

class TFSearchCode : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSearchCode(QWidget* owner = nullptr);
    ~TFSearchCode() override;

    // Set by the caller before the dialog shows.
    TSearchType SearchType = TSearchType::AllCode;
    QString SearchFilter;

    // Reads the list for SearchType and SearchFilter (done when the dialog shows).
    void OpenList();
    int ShowModal();
    // The current row of the list (after mrOk).
    TSearchCodeResult Current() const;

    db::Query MsCodes;   // Acc_Code, Acc_Name, Acc_Level, Has_Child, P_Code, P_Name
    QLineEdit* E_Code;
    QLineEdit* E_Name;
    grid::GridView* Grid;
    QPushButton* B_Ok;
    QPushButton* B_Back;

    // Ctrl+S: closes with OK unless the list is empty.
    void Confirm();

protected:
    // The first showing: the list read unless the opener read it, the typed code's filter.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void filterBy(QLineEdit* box);
    QString filterField_;
    QString pattern_;
};

inline const QString kMsgLevelHasNoAccount = QStringLiteral("سطح حسابداري مورد نظر شما حاوي هيچ حسابي نمي باشد.");
