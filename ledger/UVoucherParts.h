#pragma once
// What the two voucher windows (TFSanad on HeadS/Sanad, TFSanadGrade2 on HeadS2/Sanad2)
// share on the screen: the remaining-to-balance display, the account's path of levels,
// stepping between vouchers, the search in the lines, the date question of the date
// change, the amount colours, the voucher print and the drill-down to a voucher.

#include "ledger/UVoucherStore.h"
#include "platform/db/Currency.h"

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
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QWidget;
namespace db {
class DataSet;
class Field;
class Query;
class Table;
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
// What both windows do alike. W is TFSanad or TFSanadGrade2: the members and commands
// named below.

// What an opener asks of the window (TVoucherView): the number into the number box, then
// loaded as Enter there does, or shown as Show_Form does.
template <class W>
void VoucherLoadNumber(W& w, int number)
{
    w.SEdit1->setText(QString::number(number));
    w.SEdit1KeyDown(Qt::Key_Return);
}
template <class W>
void VoucherViewNumber(W& w, int number)
{
    w.SEdit1->setText(QString::number(number));
    w.Show_Form();
}

// Show_Form: loads the voucher in the number box unless one is loaded, applies the default
// line order of the option (VoucherDefaultOrder), focuses the number box or the grid.
int VoucherDefaultOrder();   // 1 entry order, 2 nature order, 0 unchanged
template <class W>
void VoucherShowForm(W& w)
{
    if (!w.MsArticles.Active() && !w.SEdit1->text().trimmed().isEmpty())
        w.SEdit1KeyDown(Qt::Key_Return);
    if (const int order = VoucherDefaultOrder())
        w.SetOrder(order == 1 ? W::TArticleOrder::Entry : W::TArticleOrder::Nature);
    if (w.SEdit1->isEnabled())
        w.SEdit1->setFocus();
    else
        w.DBGrid1->setFocus();
}

// The number box's SEdit1KeyDown: Down focuses the grid, Enter loads the number (the box
// keeps the focus when there is none such).
template <class W>
void VoucherNumberKey(W& w, int key)
{
    if (key == Qt::Key_Down) {
        w.DBGrid1->setFocus();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != 13)
        return;
    bool ok = false;
    const int n = w.SEdit1->text().trimmed().toInt(&ok);
    if ((!ok || !w.LoadVoucher(n)) && w.isVisible())
        w.SEdit1->setFocus();
}

// LoadVoucher on the header table just read: the not-found message (the box back on the
// loaded voucher, shownNum), or the voucher's keys kept (aNum, shownNum) and its number in
// the box; true then.
bool VoucherLocate(db::Table& heads, int mNum, int& aNum, int& shownNum, QLineEdit& box);

// Next (+1) or previous (-1) voucher among those the list query gives (StepTarget),
// loaded.
template <class W>
void VoucherStep(W& w, db::Query& list, const QString& who, int direction)
{
    if (const int target = StepTarget(ReadVoucherNumbers(list, who), w.SEdit1->text(), direction)) {
        w.SEdit1->setText(QString::number(target));
        w.LoadVoucher(target);
    }
}

// The number box's and the search box's own keys: Enter and Down in the number box, '+'
// and '-' step (the box selected); Enter in the search box the part-value search, Up the
// grid. True when the key was theirs.
template <class W>
bool VoucherBoxKey(W& w, QObject* o, const QKeyEvent* k)
{
    const int key = k->key();
    if (o == w.SEdit1) {
        if (IsEnterKey(k) || key == Qt::Key_Down) {
            w.SEdit1KeyDown(IsEnterKey(k) ? Qt::Key_Return : Qt::Key_Down);
            return true;
        }
        if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
            w.Step(key == Qt::Key_Plus ? 1 : -1);
            w.SEdit1->selectAll();
            return true;
        }
    } else if (o == w.E_Search) {
        if (IsEnterKey(k)) {
            if (!w.E_Search->text().isEmpty())
                w.Search(false);
            return true;
        }
        if (key == Qt::Key_Up) {
            w.DBGrid1->setFocus();
            return true;
        }
    }
    return false;
}

// The window's keys wherever the focus is: Esc, Ctrl+S, Shift+S on a final voucher (not in
// a text box), Ctrl+F2, Ctrl+P, F2 to F8, Page Down and Page Up.
template <class W>
bool VoucherWindowKey(W& w, QObject* o, const QKeyEvent* k)
{
    const int key = k->key();
    const bool inText = qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o);
    if (key == Qt::Key_Escape) {
        w.CloseScreen();   // with its frame in the main window
        return true;
    }
    if ((k->modifiers() & Qt::ShiftModifier) && !(k->modifiers() & Qt::ControlModifier) && key == Qt::Key_S && w.Fixed
        && !inText) {
        w.Unfinalise();
        return true;
    }
    if (IsCtrlKey(k) && !(k->modifiers() & Qt::ShiftModifier)) {
        switch (key) {
        case Qt::Key_S: w.Finalise(); return true;
        case Qt::Key_F2: w.RepeatArticle(); return true;
        case Qt::Key_P: w.Print(); return true;
        default: return false;
        }
    }
    if (!IsPlainKey(k))
        return false;
    switch (key) {
    case Qt::Key_F2: w.NewArticle(); return true;
    case Qt::Key_F3: w.DeleteArticle(); return true;
    case Qt::Key_F4: w.EditArticle(); return true;
    case Qt::Key_F5: if (w.B_Refresh->isEnabled()) w.RefreshAll(); return true;
    case Qt::Key_F6: w.E_Search->setFocus(); return true;
    case Qt::Key_F7: if (!w.E_Search->text().isEmpty()) w.Search(true); return true;
    case Qt::Key_F8: if (!w.E_Search->text().isEmpty()) w.Search(false); return true;
    case Qt::Key_PageDown: w.Step(+1); return true;
    case Qt::Key_PageUp: w.Step(-1); return true;
    default: return false;
    }
}
