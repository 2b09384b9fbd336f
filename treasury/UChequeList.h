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

#include <QString>
#include <QVariantMap>

class QAction;
class QHBoxLayout;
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
