#pragma once
// The pieces the cheque status screens share around their batch (TChequeBatch): the
// range's conditions (due dates, the counter-party, the amount; program text with every
// value bound), the buttons of the issue ("صدور تغييرات  Ctrl+S" with its menu item, the
// issue with the print, the back button), the entry date and note row, and the search of
// a column from the first row or onward with its not-found texts.
//
//   TChequeRange r = ChequeRange(EdFrom, EdTo, QStringLiteral("c.Ch_DtAcc"), CodeHesab, EdPrice, QStringLiteral("c."));
//   q.SetSQL(head + r.where + order);
//   r.Bind(q);
//
// TChequeListForm is the screen those pieces make: the list (MsList) with the new state and
// its target's name per cheque as calculated fields ("NewState", "NewDesc"), the batch, the
// counter-party filter, the staging of a choice through the screen's dialog, the issue's
// buttons and keys, the close question and the header dropped on close.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "treasury/UChequeBatch.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include <QHash>
#include <QKeySequence>
#include <QString>
#include <QVariantMap>
#include <functional>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace db {
class DataSet;
class Query;
}
namespace grid {
class GridView;
struct GridColumn;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

inline const QString kMsgCscNotFound = QStringLiteral("چکي با شماره مورد نظر يافت نشد");
inline const QString kMsgCscNothingToSearch = QStringLiteral(
    "هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود را انتخاب نماييد");

// The range's conditions: " AND …" pieces and their bound values.
struct TChequeRange {
    QString where;
    QVariantMap values;
    void Bind(db::Query& q) const;
};
// Each filter that holds a value adds its condition: a valid due date from / to on
// `<prefix>Ch_Date`, the account `accColumn` = `accCode` when one is chosen, the amount
// `<prefix>Ch_Price` when the box shows a value other than zero.
TChequeRange ChequeRange(const ui::SolarDateEdit* from, const ui::SolarDateEdit* to, const QString& accColumn,
                         const QString& accCode, const ui::CurrencyEdit* price, const QString& prefix);

// The issue's buttons, added to `row`: the split button and its menu item
// ("صدور تغييرات در سند مورد نظر", AIssueChosen), the issue with the print and the back.
struct TChequeIssueButtons {
    QToolButton* issue;
    QAction* chosen;
    QPushButton *print, *back;
};
TChequeIssueButtons NewChequeIssueButtons(QWidget* parent, QHBoxLayout* row);

// Looks for the first row from the top (fresh) or after the current row whose `field`
// starts with the typed text (folded for Persian); true when found (the dataset on it).
bool SeekChequePrefix(db::DataSet& ds, const QString& field, const QString& text, bool fresh);

// The search box's routine of the cheque screens: nothing to search, the prefix search,
// then the found row in the grid, or the not-found text (`first` for a fresh search, else
// `next`) with the box selected. `fresh` is the screen's NewSearch, kept up to date.
void SearchChequeList(db::DataSet& ds, grid::GridView* grid, QLineEdit* box, const QString& field, bool& fresh,
                      const QString& first, const QString& next);

// The treasury reports' date range: a field holding "0000/00/00" is an open bound; the
// from date, then the to date, must be valid Solar dates, and the to date may not sort
// before the from date. False after the failing check's text with the focus on its field.
struct TReportRangeTexts {
    QString badFrom, badTo, reversed;
};
bool CheckReportRange(ui::SolarDateEdit* from, ui::SolarDateEdit* to, const TReportRangeTexts& texts);
// A report date as the table functions take it: the day at midnight, or NULL for an open
// bound or a text that is no valid Solar date.
QVariant ReportDateArgument(const ui::SolarDateEdit* e);
// Binds each argument to the query's parameter of its name and opens the query anew.
void OpenWithArguments(db::Query& q, const QVariantMap& args);

// The keys the cheque report windows share, tried in this order: Delete resets; Ctrl+1 …
// Ctrl+`states` choose that state (or kind) and compute; F5 computes; the keypad's plus on
// the grid opens the status popup; Enter in a box runs its step (a step answering false
// leaves the key alone). True when the key was taken.
struct TChequeReportKeys {
    std::function<void()> reset, compute, status;
    std::function<void(int index)> chooseState;
    int states = 0;
    QObject* grid = nullptr;
    QList<std::pair<QObject*, std::function<bool()>>> enter;
};
bool ChequeReportKey(const TChequeReportKeys& keys, QObject* o, QKeyEvent* k);

inline const QString kCscStateField = QStringLiteral("NewState");
inline const QString kCscTargetField = QStringLiteral("NewDesc");

class TChequeListForm : public TQxForm {
    Q_OBJECT
public:
    TChequeListForm(QWidget* owner, const QString& who, int typeTemp);
    ~TChequeListForm() override;

    db::Query MsList;
    TChequeBatch Batch;
    QString CodeHesab;   // the counter-party filter
    ui::SolarDateEdit *EdFrom = nullptr, *EdTo = nullptr;   // the due-date range
    ui::CurrencyEdit* EdPrice = nullptr;                     // "مبلغ:"
    QPushButton* BRange = nullptr;                           // "اجراي محدوده  "
    ui::SolarDateEdit* EdDate = nullptr;   // "تاريخ ثبت:", today at the start
    QLineEdit* EdNote = nullptr;           // "توضيحات :"
    QToolButton* BIssue = nullptr;
    QPushButton *BIssuePrint = nullptr, *BBack = nullptr;

    // The issue: into a new voucher (the date question first), into a chosen one, or a new
    // one with the print.
    virtual void IssueChanges(TChequeBatchIssue::Voucher voucher, bool print) = 0;

    bool HasUnsavedWork() const override;
    bool AskToClose() override;

protected:
    // The range's box: the due dates, the counter-party's caption, label and button when
    // `partyCaption` is given (named `partyName` and `buttonName`), the amount and the
    // range's button.
    struct TRangeBox {
        QGroupBox* box;
        QLabel *caption = nullptr, *party = nullptr;
        QPushButton* button = nullptr;
    };
    TRangeBox AddRangeBox(QWidget* parent, const QString& title, const QString& partyCaption = {}, const char* partyName = "",
                          const char* buttonName = "");
    // The rows under the list: the entry date (not on a screen without one, `withDate`
    // false) and note, the batch's footer and the issue's buttons with their keys (Ctrl+S,
    // Ctrl+P and `chosenKey` for the chosen voucher).
    void AddBatchRows(QVBoxLayout* v, const QKeySequence& chosenKey, bool withDate = true);
    // The grid's popup item "ذخيره تنظيمات نمايش اطلاعات".
    static void AddLayoutSaving(grid::GridView* grid);
    // The row "جستجو بر حسب شماره چک :" with its box (named EdSearch), and the list's grid
    // (cxGrid1) on MsList with its columns, the new state's choices (each chosen value to
    // `chosen`), the layout saving and the width over which its columns share the window's.
    QLineEdit* AddNumberSearch(QVBoxLayout* v);
    grid::GridView* AddChequeGrid(QVBoxLayout* v, const QList<grid::GridColumn>& columns, const QList<QPair<int, QString>>& choices,
                                  std::function<void(int value)> chosen, int stretchWidth);
    // The new state chosen on the current row: 0, or the dialog's Cancel (`dialog` false),
    // drops the cheque's staged line; otherwise the dialog's value is staged (by `stage`
    // when given, else the batch's line alone); a refused staging drops the line too and
    // the row shows no change. The row is recalculated and the focus goes to `focus`.
    void StageChoice(int value, const std::function<bool(qint64 id, TCSCFormValue& v)>& dialog, QWidget* focus,
                     const std::function<bool(qint64 id, const TCSCFormValue& v)>& stage = {});
    void ClearChoices();
    // The received-cheque status dialog for the current row, opened as the received lists
    // open it: true on OK with its value.
    bool ReceivedChequeDialog(qint64 id, int value, TSelectedCheqeKind kind, TCSCFormValue& v);
    // The counter-party filter through the picker: true with CodeHesab and the label set;
    // nothing chosen shows its text; then, and on Cancel, the filter is cleared.
    bool PickCounterParty(QLabel* label, const QString& demandCode, int kindIndex);
    // After a range: the row whose number is the search box's text, the box cleared; or
    // the not-found text with the box selected.
    void LocateTypedNumber(QLineEdit* box, grid::GridView* grid);
    // The columns share the window's width only on a window wider than this.
    int stretchOver = 903;
    grid::GridView* stretchGrid = nullptr;

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    QHash<qint64, int> states_;        // the new state chosen per cheque (its current row)
    QHash<qint64, QString> targets_;   // the chosen target's name

private:
    bool closed_ = false;
};
