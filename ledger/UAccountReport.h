#pragma once
// The account report frame: the screen every ledger of one account is (reports/accounting:
// the detail, subsidiary, general and group ledgers). A child window with
//   - the account picker P_code: the levels of the screen's chain, each a list of the
//     accounts of its level under the account chosen above (dbo.LedgerPickList: the
//     session user's account visibility applies on the server), name and code search;
//   - the period panel PSearchOption: the two Solar dates, the report mode (every voucher,
//     final ones, balanced ones) and, on the detail ledger, the description and amount
//     searches;
//   - the result: the brought-forward debit, credit and balance with its nature ("ندارد"
//     when even), the lines of the account and the accounts under it (dbo.usp_Rep…) in a
//     result table with the running balance ("بد"/"بس"/"-"), the period totals with their
//     nature (Label22), the footer strip of the screen's keys;
//   - compute F5, print Ctrl+P (its drop-down the grid's exports, under the group's export
//     switch), close Esc; a row's voucher read-only on a double click or the keypad "+".
// The brought-forward and period sums are read from the month totals (dbo.AccLedgerSums);
// the period comes from the labels AzLb/TaLb, which only the accept entry BitBtn1Click
// sets from the date edits.
//
// Other screens open a ledger on an account through LedgerOpening/OpenLedger (below).

#include "core/UMessages.h"
#include "core/UBaseForm.h"
#include "core/UScreenOpener.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QMap>
#include <functional>

// What a key or footer section of a ledger does: open the picker at a level (1 group …
// 4 detail), the period panel, or the screen's own command.
struct TLedgerKey {
    int key;          // Qt::Key
    QString caption;  // the footer section
    enum Kind { Picker, Period, Own } kind;
    int level = 0;    // for Picker: the level; for Own: the command's number
    // The modifiers the key needs (none: the key whatever the modifiers).
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// What one ledger screen is.
struct TLedgerKind {
    QString name{};          // the window's name ("FRepTafzil")
    QString caption{};       // "گزارش دفتر تفصيل"
    int level{};             // the account level it reports (1 … 4)
    QList<int> chain{};      // the picker's levels, top first
    QString function{};      // "usp_RepTafzil"
    QString resultTable{};   // "URepTafzil"
    QString emptyMessage{};  // an empty level's message
    bool ordered = true;   // the lists by code (else in the database's order)
    bool searchEdits = false, selectedSums = false, colourRows = false;
    QList<TLedgerKey> keys{};   // footer sections, section 0 first
    // Print: the report group, its query object and the names of its parameters (code,
    // mode, voucher set) and text objects (from, to, name, code).
    QString report{}, reportQuery{}, pCode{}, pMode{}, pSet{}, tFrom{}, tTo{}, tName{}, tCode{};
    QString exportWord{};    // "دفتر تفصيل " (the account's name follows)
    // The report mode's captions in the order of its values (empty: every voucher, final
    // ones, balanced ones).
    QStringList modeCaptions{};
    // The result table's debit and credit fields (the selected rows' sums).
    QString debitField = QStringLiteral("S_Bedeh"), creditField = QStringLiteral("S_Bestan");
};

class TFAccountReport : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFAccountReport(const TLedgerKind& kind, QWidget* owner);

    const TLedgerKind Kind;
    int Sanad_Kind = 1;          // 1 HeadS/Sanad, 2 HeadS2/Sanad2
    bool TEST_MOD = false;       // the picker or the panel was opened since the last accept
    QString FilterStr;           // the picker's name search
    Currency Mandeh;             // the brought-forward balance
    int M_Type = 2;              // its nature: 0 debit, 1 credit, 2 none
    int AccStatus = 0;           // the Status of the account picked here (0 debit-natured)
    Currency BedGhabl, BesGhabl, SumBedeh, SumBestan;

    // The account labels of each level of the chain and the reported level (code, name).
    QMap<int, QLabel*> LbCode, LbName;
    QLabel* AzLb;
    QLabel* TaLb;

    QFrame* P_code;              // "انتخاب حساب"
    QLineEdit* SEdit2;           // "عنوان حساب :"
    QLineEdit* SEdit3;           // "شماره حساب :"
    grid::GridView* DbGrid1;
    db::Query MsCode;
    QPushButton* dxButton2;      // "انتخاب"
    QPushButton* dxButton1;      // "بازگشت"

    QFrame* PSearchOption;
    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    ui::RadioGroup* RadioGroup1;
    QLineEdit* Edit1 = nullptr;         // "جستجو در شرح :" (detail ledger)
    ui::CurrencyEdit* SEdit1 = nullptr; // "جستجو در مبلغ :"
    QPushButton* BitBtn1;        // "قبول"
    QPushButton* BitBtn2;        // "بازگشت"

    QCheckBox* CheckBox3;        // "شرح در سند"
    QCheckBox* chkWithCloseSanad;
    QPushButton* BitBtn3;        // compute
    QToolButton* BitBtn4;        // print, the exports below
    QPushButton* BitBtn5;        // close
    grid::GridView* Grid1;
    db::MemTable Result;         // the result table (Kind.resultTable)
    QLineEdit* EdBedehAzGhabl;
    QLineEdit* EdBestanAzGhabl;
    QLineEdit* EdMandehAzGhabl;
    QLabel* LaTash;              // the brought-forward nature (Label10 on the higher ledgers)
    QLineEdit* EdBedeh;
    QLineEdit* EdBestan;
    QLineEdit* EdMandeh;
    QLabel* Label22;
    QLineEdit* SelectedBede = nullptr;
    QLineEdit* SelectedBestan = nullptr;
    QLineEdit* SelectedMande = nullptr;
    QFrame* cxHeader1;           // the footer strip

    // The accept entry: the period from the edits into the labels, then the computation.
    Q_INVOKABLE void BitBtn1Click();
    Q_INVOKABLE virtual void OpenPicker(int level);
    Q_INVOKABLE virtual void OpenPeriod();
    virtual void Compute();
    virtual void Print();
    virtual void SelectAccount();
    void OpenVoucher();
    // The statements' parts (the party's, the shareholder's): the brought-forward debit and
    // credit into BedGhabl/BesGhabl and their boxes with the balance; the start of the
    // running balance (LaTash "بد"/"بس"/empty, Mandeh, M_Type); the closing totals into
    // SumBedeh/SumBestan and their boxes with the balance and Label22's nature.
    void ShowStatementBroughtForward(Currency debit, Currency credit);
    void StartStatementBalance(Currency debit, Currency credit);
    void ShowStatementClosing(Currency debit, Currency credit);
    // The reported account's code and name (the labels of the reported level).
    QString AccountCode() const;
    QString AccountName() const;
    // What the reported level is: the screen's kind, or on a screen of every level (the
    // account book) the kind of the level chosen.
    virtual const TLedgerKind& Report() const { return Kind; }

    // The parts a screen of its own lays out anew: the account labels' box, the display
    // box, the top row holding them, the totals under the grid and the period panel's
    // column.
    QGroupBox* AccountsBox;
    QGroupBox* ShownBox;
    QHBoxLayout* TopBar;
    QWidget* TotalsPanel;
    QVBoxLayout* PeriodLayout;

protected:
    // The screen's own keys (TLedgerKey::Own, by their number): the detail ledger's party
    // statement.
    virtual void OwnCommand(int /*id*/) {}
    // What the screen opens first when it is shown without a caller's accept: the picker's
    // top level.
    virtual void OpenStart();
    // Set once the accept entry ran (a caller's drill-down): the show opens nothing.
    bool entered_ = false;
    bool opening_ = false;      // set when shown; cleared by the picker's back button
    // The detail function's tick filter ('2' every line, '1' ticked, '0' unticked).
    QString VerifyKind = QStringLiteral("2");
    bool ResultTicks = false;   // the result table keeps each line's tick and id
    // The picker over MsCode as it is set (a screen's own flat list): the searches cleared,
    // the list read anew, on `locate` when it is listed, the name search focused.
    void OpenListPicker(const QString& locate = {});
    // A panel over the window (the rest disabled), and back.
    void showPanel(QFrame* panel);
    void hidePanel(QFrame* panel, bool enable);
    void centrePanels();
    // The sums of the selected rows into SelectedBede, SelectedBestan, SelectedMande.
    void updateSelected();
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The print button's exports of the result grid (under the group's export switch).
    virtual void exportTo(grid::ExportFormat f);

private:
    void run(const TLedgerKey& k);
    void pickerBack();
    void periodBack();
    void clearBelow(int level);
    int pickerLevel_ = 0;
};

// A ledger's result table (RID, M_Num, ShDate, Acc_Code, Type, S_Bedeh, S_Bestan, NOTE,
// Tash, Mandeh; with ticks also RecVerify and SRecID, the line's tick and id), made anew
// and empty.
void CreateLedgerResult(db::MemTable& result, bool ticks = false);
// Fills the result table (made by CreateLedgerResult) with the rows of the ledger function
// `function` (dbo.usp_RepTafzil, usp_RepMoein, usp_RepKoll or usp_RepGoroh) called with
// `args` in its order (code, from, to, report mode, search text, search amount, voucher
// set, closing vouchers; the detail one also the tick filter), read as they arrive, with
// the running balance from start (the brought-forward, debit positive): its nature "بد",
// "بس" or "-" and the balance shown positive. Database errors are raised (db::Error).
void FillLedgerResult(db::MemTable& result, db::Connection& conn, const QString& function, const QVariantList& args,
                      Currency start);

// A drill-down into a ledger: the detail ("TFRepTafzil"), subsidiary ("TFRepMoein") or
// general ("TFRepKoll") ledger on an account, in the caller's voucher set, over the
// caller's period (Solar texts; empty: the screen's default), after the ledger's right for that set. An
// open ledger of that kind is brought to the front and nothing else (the trial balances),
// or, with replace, freed and opened anew (the financial statements).
struct TLedgerCall {
    int level = 4;                 // 4 detail, 3 subsidiary, 2 general
    QString code{}, name{};
    int set = 1;
    QString from{}, to{};
    bool replace = false;
};
TActionDef LedgerOpening(const TLedgerCall& call);
void OpenLedger(const TLedgerCall& call, TScreenOpener* opener = nullptr);

// The period labels AzLb/TaLb in their group "  محدوده تاريخ  " (a double click on them goes to
// the form's event filter).
QGroupBox* NewReportPeriodLabels(QWidget* form, QLabel*& from, QLabel*& to);
// The period panel PSearchOption, hidden: the dates AzEdit/TaEdit, with searches the
// description Edit1 and amount SEdit1 searches, the report mode RadioGroup1 and the accept
// and back buttons under the names given; the edits' keys go to the form's event filter.
struct TReportPeriodPanel {
    QFrame* frame = nullptr;
    ui::SolarDateEdit* from = nullptr;
    ui::SolarDateEdit* to = nullptr;
    QLineEdit* text = nullptr;
    ui::CurrencyEdit* price = nullptr;
    ui::RadioGroup* mode = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* back = nullptr;
    QVBoxLayout* layout = nullptr;   // the panel's column, for a screen's own options
};
// modes: the report mode's captions when they are not the standard three.
TReportPeriodPanel NewReportPeriodPanel(QWidget* form, bool searches, const char* acceptName, const char* backName,
                                        const QStringList& modes = {});

// The parameters of the print template's query object `query` set by name: a template
// without that object, or a parameter the object lacks, is passed over.
namespace report {
class Report;
}
std::function<void(const QString& name, const QVariant& value)> ReportQueryParams(report::Report& r, const QString& query);

// The period every account report shares: a label as the server takes it (a label that is
// no valid date gives 1970/01/01 or 2050/01/01), as a print query takes it (the date, or
// "Default"), and the period the date edits propose when a report opens.
QDate ReportPeriodBound(const QString& solar, bool start);
QVariant ReportPrintDate(const QString& solar);
void SetDefaultReportPeriod(ui::SolarDateEdit* from, ui::SolarDateEdit* to);

inline const QString kMsgLedgerBadFrom = QStringLiteral("تاريخ شروع را درست وارد کنيد");
inline const QString kMsgLedgerBadTo = QStringLiteral("تاريخ نهايي را درست وارد کنيد");
inline const QString& kMsgLedgerNothingToPrint = kMsgNoDataToPrint;
