#pragma once
// TVoucherWindow: the voucher window over one voucher set (ledger/UVoucherStore's
// TVoucherSet: the first set on HeadS/Sanad, the second on HeadS2/Sanad2), the set a typed
// argument of its making. One voucher at a time: its header (date, number, balanced and
// final, totals, description), its lines in a grid, and the commands both sets' windows
// have: loading by number, stepping (Page Up and Down, '+' and '-' in the number box),
// F5 refresh, the searches F6 to F8, F2 and Ctrl+F2 through the voucher line dialog
// (TFNVoucher), F4 change, F3 delete, Ctrl+S finalise, Shift+S unfinalise, the date
// change, the two line orders, Ctrl+P print and the grid's exports.
//
// A set's window (TFSanad, TFSanadGrade2) lays its widgets out, adds its own commands and
// says where its set's rules differ (the guards before a line changes, the date right,
// the close question); the flows themselves are written here once. Every write goes
// through the set's declared operations; a line's change of account or side is the set's
// delete and insert in one transaction.

#include "core/UBaseForm.h"
#include "core/UFormRegistry.h"
#include "ledger/UVoucherOpen.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <functional>

class QKeyEvent;
class TFNVoucher;
namespace db {
class DataSet;
class Table;
}

class TVoucherWindow : public TQxForm, public TVoucherView {
    Q_OBJECT
public:
    ~TVoucherWindow() override;
    void LoadVoucherNumber(int number) override;
    void ViewVoucherNumber(int number) override;

    enum class TArticleOrder { Nature, Entry };

    const TVoucherSet& Set() const { return set_; }

    // The loaded voucher.
    int H_A_Num = 0;
    int H_M_Num = 0;
    bool Fixed = false;
    QString Last_Note;
    Currency Last_price;
    bool FindVlaueInRecord = false;

    // What every set's window has (its layout places them).
    QPushButton *B_Back, *B_Refresh, *B_Fix;
    QLineEdit* E_Search;
    QPushButton *B_F7, *B_F8;
    QRadioButton *Rb_FromStart, *Rb_FromHere;
    QLineEdit* E_Date;
    QPushButton* B_ChangeDate;
    ui::DigitEdit* SEdit1;
    QPushButton *B_Prev, *B_Next;
    QLineEdit* E_AccCode;
    QLabel* L_AccName;
    QPushButton* B_ChangeCode;
    QLineEdit* E_Note;
    QPushButton* B_Save;
    db::Query MsArticles;
    grid::GridView* DBGrid1;
    QLabel *L_TBed, *L_TBes, *L_MandeCaption, *L_Mande, *L_Taraz;
    QLabel *L_Groh, *L_Koll, *L_Moein, *L_Tafzil;
    QToolButton* B_Menu;
    QMenu* MenuSanad;
    QAction *A_ByNature, *A_ByEntry, *A_Print;
    QAction *A_Excel, *A_Html, *A_Text, *A_Xml;
    QWidget* KeyBar;
    QPushButton *K_Print, *K_Edit, *K_Delete, *K_Repeat, *K_New;

    // Whether this window takes changes at all (the fiscal year, branch mode).
    bool ReadOnly() const { return readOnly_; }

    Q_INVOKABLE void SEdit1KeyDown(int key);
    // Loads the voucher numbered mNum (re-reading the header table); false and the
    // not-found message when there is none.
    bool LoadVoucher(int mNum);
    void Step(int direction);   // -1 previous, +1 next
    void RefreshAll();          // F5

    void NewArticle();          // F2
    void RepeatArticle();       // Ctrl+F2
    void EditArticle();         // F4
    void DeleteArticle();       // F3
    void Finalise();            // Ctrl+S
    void Unfinalise();          // Shift+S
    void ChangeDate();
    void Search(bool wholeValue);
    void SetOrder(TArticleOrder o);
    virtual void Print();       // Ctrl+P and the key bar
    void Export(int format);    // grid::ExportFormat
    void SaveGridLayout();

    TArticleOrder Order() const { return order_; }

public slots:
    void Show_Form();

protected:
    TVoucherWindow(QWidget* owner, const TVoucherSet& set, const QString& name, const QString& caption);

    // After the set's window has laid itself out: the keys of every box, the size, the
    // read-only rule, the header table read; a set without vouchers gets its first one
    // when the window takes changes and the user may make it. True for such an empty set.
    bool startOn();

    // Where the sets' windows differ.
    // The user's change right on the set.
    bool userMayChange() const { return set_.userMayChange(); }
    // Before the line dialog (new or repeated line), silently or with the refusal.
    virtual bool mayAddArticle() = 0;
    // Before the line dialog of a change, or the delete question, of the current line.
    virtual bool mayChangeArticle(bool deleting) = 0;
    // That the voucher is still open after the dialog or the question (`asked`: after the
    // delete question).
    virtual bool stillOpen(bool asked) = 0;
    // Whether the line dialog may change the current line's amount and side.
    virtual bool lineEditable() { return true; }
    // Whether the user may change the voucher's date (the refusal shown when not).
    virtual bool mayChangeDate() = 0;
    // Whether finalising and unfinalising hold in a window that takes no changes.
    virtual bool finalisesReadOnly() const { return false; }
    // Whether the user may finalise (asked after the voucher's own checks).
    virtual bool mayFinalise() { return true; }
    // Whether the loaded voucher counts as empty for finalising.
    virtual bool emptyForFinalising();
    // Whether the grid's export takes its footer of sums.
    virtual bool exportsFooter() const { return true; }
    // The balanced state as the window keeps it, and its showing with the final one.
    virtual bool balanced() const = 0;
    virtual void showStates(bool balanced, bool fixed) = 0;
    virtual void showNote(const QString& note) = 0;
    // Whether the header's totals are the shown ones (not while a filter shows some lines).
    virtual bool showsHeaderTotals() const { return true; }
    // The lines' statement (:Num the voucher's A_Num) before its order, and its other values.
    virtual QString linesSql() const = 0;
    virtual void bindLines() {}
    // After the lines were read (totals of filtered lines, copies of the grid).
    virtual void linesOpened() {}
    // A new voucher of the set (the empty set's first, the one after the last was finalised).
    virtual void makeVoucher();
    // The window's keys wherever the focus is.
    virtual bool windowKey(QObject* o, QKeyEvent* k);
    // The menu's print item.
    virtual void menuPrint() { Print(); }
    // The keys of the set's own boxes (after the number and search boxes' keys, before the
    // window's), and the other events its boxes see.
    virtual bool panelKey(QObject*, QKeyEvent*) { return false; }
    virtual void otherEvent(QObject*, QEvent*) {}
    // Whether the window may close now (after the date box's check).
    virtual bool mayClose() { return true; }

    // Building, what the sets' windows lay out alike.
    // B_Back, B_Refresh and B_Fix made on `strip`; the search band; the voucher's grid with
    // its date row (date, its change) and its number row (number, previous, next) in the
    // first three columns. `afterStrip` makes what stands beside the three buttons (so the
    // Tab order stays the layout's).
    struct TVoucherTop {
        QGridLayout* search;
        QGridLayout* voucher;
    };
    TVoucherTop buildVoucherTop(QWidget* strip, const QString& searchCaption,
                                const std::function<void()>& afterStrip = nullptr);
    // The footer's first row: the totals, the remaining amount and the menu button;
    // `beforeMenu` makes what comes before the button in the Tab order.
    QGridLayout* buildTotalsRow(const std::function<void()>& beforeMenu);
    // The key strip; `focusGrid`: a key focuses the grid before its work.
    QWidget* buildKeyBar(bool focusGrid);
    // The menu, its order submenu and its export submenu (each format's caption followed by
    // `exportSuffix`); the set's own items before the order submenu and after the export one.
    void buildMenuParts(const QString& exportSuffix, const std::function<void()>& beforeOrder,
                        const std::function<void()>& afterExport);

    // The line panel's save: a voucher loaded in a window that takes changes, and the
    // user's yes to the question.
    bool panelAsked();
    // The lines' record of the set's insert.
    TRecord articleRecord(const QString& code, int side, Currency amount, const QVariant& comment,
                          const QVariant& costCentre, const QString& note) const;
    // The set's insert of a line; on success the line is focused and its description and
    // amount kept for the next.
    bool insertArticle(const TRecord& rec, const QString& note, Currency amount);
    void afterInsert(const QString& note, Currency amount);
    bool refreshHeads();
    db::Table& heads() const;
    int lastVoucherNumber();
    void newVoucher();
    void loadHeader(int mNum);
    void openArticles(qint64 focusId = 0);
    void showPath();
    qint64 currentId() const;
    void printVoucher();
    // The number box's and the search box's own keys.
    bool voucherKeys(QObject* o, QKeyEvent* k);

    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    const TVoucherSet& set_;
    const QString who_;
    bool readOnly_ = false;
    TArticleOrder order_ = TArticleOrder::Nature;
    db::Query MsList;

private:
    void lineDialog(bool repeat);
    void logActivity(int kind, const QString& text, const QString& ref);
};

// The registry's entries of a set's window W: its class name with its view opening, and
// the main window's action that opens it on the last voucher, shown.
template <class W>
void RegisterVoucherWindow(const QString& formClass, const QString& action)
{
    RegisterScreen<W, TVoucherOpen>(formClass, {{kViewVoucherOpening, {.view = true}}});
    RegisterOpening(action, formClass, [](QWidget* owner) -> QWidget* {
        auto* f = new W(owner);
        f->Show_Form();
        return f;
    });
}

// The drill-down to the voucher numbered mNum in W's window (component name `objectName`),
// refused when the user has no right on the set (`mayLook` false).
void ShowVoucherIn(bool mayLook, const QString& formClass, const QString& objectName, int mNum,
                   const std::function<QWidget*(QWidget* owner)>& make);
template <class W>
void ShowVoucherIn(bool mayLook, const QString& formClass, const QString& objectName, int mNum)
{
    ShowVoucherIn(mayLook, formClass, objectName, mNum, [](QWidget* owner) { return new W(owner, {.view = true}); });
}
