#pragma once
// What the two voucher windows (TFSanad on HeadS/Sanad, TFSanadGrade2 on HeadS2/Sanad2)
// share on the screen: the remaining-to-balance display, the account's path of levels,
// stepping between vouchers, the search in the lines, the date question of the date
// change, the amount colours, the voucher print and the drill-down to a voucher.

#include "ledger/UVoucherStore.h"
#include "platform/db/Currency.h"
#include "platform/widgets/Forward.h"

#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TScreenOpener;
#include <optional>

class QFont;
class QWidget;
namespace db {
class DataSet;
class Field;
class Query;
class Table;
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

// The drill-down of the report and treasury screens, and the voucher copy, to the voucher
// numbered mNum in the window of `formClass` (component name `objectName`): an open window
// is brought to the front and loads the number (TVoucherView::LoadVoucherNumber); otherwise
// one is opened with its view opening (kViewVoucherOpening, through the opener, else made by
// `make` as a window of its own) and shows it (ViewVoucherNumber). The caller tests the
// user's right first.
void ShowVoucherWindow(TScreenOpener* opener, const QString& formClass, const QString& objectName, int mNum,
                       const std::function<QWidget*(QWidget* owner)>& make);

// The last voucher's number in the header table ("dbo.HeadS", "dbo.HeadS2"), the opening
// voucher left out; 0 when there is none.
int LastVoucherNumber(const QString& headTable, const QString& who);

// After finalising: the voucher to show, the last one, or a new one made by `makeNew`
// when the last is final (the header table read again first).
int VoucherAfterFinalising(db::Table& heads, const std::function<int()>& last, const std::function<void()>& makeNew);

// The questions before unfinalising: whether the voucher's lines reconciled with the bank
// (D_VB rows Verified with `column` = `key`) may leave the list, then whether to go on.
bool AskToUnfinalise(const QString& column, int key, const QString& who);

// The flows both windows run on their set (ledger/UVoucherStore's TVoucherSet):
// A changed line `id`: on another account or side (`moved`) the set's delete and insert of
// `asNew`, both or neither, else the set's in-place change of side, amount, comment and
// description. True when written.
bool ChangeVoucherLine(const TVoucherSet& set, qint64 id, bool moved, const TRecord& asNew, int side, Currency amount,
                       const QVariant& comment, const QString& note, const QString& who);
// Unfinalising the loaded voucher (numbered mNum; `bankKey` its key as the set's bank
// operations name it): the unfinalise right, the questions, the set's call. True when it
// is open again.
bool UnfinaliseVoucher(const TVoucherSet& set, int mNum, int bankKey, const QString& who);
// The set's finalising of the voucher numbered mNum (key aNum) dated as the date box says.
TOpResult FinaliseVoucher(const TVoucherSet& set, int mNum, int aNum, const QString& dateText, const QString& who);
// The set's date of the voucher aNum.
void DateVoucher(const TVoucherSet& set, int aNum, const QDate& date, const QString& who);

// ---------------------------------------------------------------------------------------
// Building both windows

inline bool IsEnterKey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
inline bool IsPlainKey(const QKeyEvent* k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}
inline bool IsCtrlKey(const QKeyEvent* k)
{
    return (k->modifiers() & Qt::ControlModifier) && !(k->modifiers() & Qt::AltModifier);
}
// A window's button: named, never the default, reached by Tab only.
QPushButton* VoucherButton(QWidget* parent, const char* name, const QString& caption);
// The row under a voucher list that shows the current voucher's description: the caption
// "شرح سند :" and the framed, wrapping label ("L_Note") put into `note`.
QHBoxLayout* VoucherNoteRow(QWidget* parent, QLabel*& note);

// The search band: the box ("E_Search"), the whole- and part-value buttons, "from the
// start" and "from here" (checked: from the start). Editing the box clears `found`.
struct TVoucherSearchBand {
    QLineEdit* box;
    QPushButton *whole, *part;
    QRadioButton *fromStart, *fromHere;
    QGridLayout* layout;
};
TVoucherSearchBand BuildVoucherSearchBand(QWidget* parent, const QString& caption, bool& found,
                                          const std::function<void(bool wholeValue)>& search);

// The totals and the remaining-to-balance labels (the remaining ones hidden).
TBalanceLabels BuildBalanceLabels(QWidget* parent);

// The key strip under the grid, read from the right: new, repeat, delete, edit, print.
struct TVoucherKeyBar {
    QWidget* bar;
    QPushButton *add, *repeat, *del, *edit, *print;
};
TVoucherKeyBar BuildVoucherKeyBar(QWidget* parent);

// The lines' grid: debit and credit summed in the footer, the filter row, no sorting, the
// layout under the form's name and `layoutName`, exports under the group's switch named
// "سند شماره " + the number box, the amount colours, and the popup with the layout's save
// and the grid's commands.
void SetUpVoucherGrid(grid::GridView& g, db::DataSet& lines, const QString& formName, const QString& layoutName,
                      const QLineEdit* numberBox, const std::function<void()>& saveLayout);

// The voucher numbers the list query gives, in its order (M_Num).
QList<int> ReadVoucherNumbers(db::Query& list, const QString& who);

// The current line's ID; 0 without lines.
qint64 CurrentLineId(db::DataSet& lines);

// Closing refused, with its message, while the date box holds something that is no Solar
// date.
bool VoucherDateClosable(const QLineEdit& date);

// ---------------------------------------------------------------------------------------
// Loading

// The default line order of the option: 1 entry order, 2 nature order, 0 unchanged.
int VoucherDefaultOrder();

// LoadVoucher on the header table just read: the not-found message (the box back on the
// loaded voucher, shownNum), or the voucher's keys kept (aNum, shownNum) and its number in
// the box; true then.
bool VoucherLocate(db::Table& heads, int mNum, int& aNum, int& shownNum, QLineEdit& box);
