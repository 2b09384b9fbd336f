#pragma once
// What the two voucher windows (TFSanad on HeadS/Sanad, TFSanadGrade2 on HeadS2/Sanad2)
// share on the screen: the remaining-to-balance display, the account's path of levels,
// stepping between vouchers, the search in the lines, the date question of the date
// change, the amount colours, the voucher print and the drill-down to a voucher.

#include "platform/db/Currency.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QFont;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
namespace db {
class DataSet;
class Field;
}
namespace grid {
class GridView;
}

// The totals, and either "balanced" or the remaining amount with the side still needed
// as its tooltip ("بستانکار +" when the debit is larger).
struct TBalanceLabels {
    QLabel *bed, *bes, *caption, *mande, *taraz;
};
void ShowVoucherBalance(const TBalanceLabels& l, Currency bed, Currency bes);

// The names of the group, general, subsidiary and detail accounts over `code` (prefixes
// by the level lengths) in the four labels; empty labels for an empty code.
void ShowAccountPath(QLabel* const (&levels)[4], const QString& code, const QString& who);

// The voucher to step to from the number in the box (-1 previous, +1 next) among the
// numbers in order: one step from a listed number (staying at either end), the last for
// an empty or unlisted box; 0 (nothing) with one voucher or none.
int StepTarget(const QList<int>& numbers, const QString& boxText, int direction);

// Searches the lines from the first, or after the current line when `fromHere` is chosen
// and the last search found one: the whole-value search a line whose code, account name,
// description, debit or credit equals the trimmed text, the part-value search one whose
// five values joined with blanks hold it. A match becomes the grid's current cell (the
// first of the five columns holding the text) and switches to "from here"; none shows the
// not-found message, selects the box and goes back to the line the search started on.
// `found` is the windows' found-flag.
void SearchArticles(db::DataSet& lines, grid::GridView& grid, QLineEdit& box, QRadioButton& fromHere, bool& found,
                    bool wholeValue);

// The date change's question: the date input, a date after today offered for correction
// (Yes abandons), a date before or after the fiscal year refused with its message. The
// date to write, or none.
std::optional<QDate> AskVoucherDate(const QFont& font);

// Debit amounts above zero in maroon, credit ones in navy; no colour elsewhere.
QColor VoucherAmountColour(const db::DataSet& ds, int row, const db::Field& f);

// Prints a voucher with a template of `group` the user chooses: the query "heads" with
// NuSanad, the memo "Name" the final state, the company letterhead as the option says.
void PrintVoucherReport(const QString& group, int nuSanad, bool fixed);

// The drill-down of the report and treasury screens to the voucher numbered mNum in the
// window of `formClass` (component name `objectName`), whose number box is "SEdit1": an open
// window is brought to the front, gets the number and SEdit1KeyDown(Enter); otherwise one
// is opened with Act_Type_Mosh "View" (through the main window's dispatcher, else made by
// `make` as a window of its own), gets the number and Show_Form. The caller tests the
// user's right first.
void ShowVoucherWindow(const QString& formClass, const QString& objectName, int mNum,
                       const std::function<QWidget*(QWidget* owner)>& make);
