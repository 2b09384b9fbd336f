#pragma once
// The shareholder statement TFRepSoratHesabSahamdar "نمايش صورتحساب  سهامداران", on the account
// report frame (ledger/UAccountReport), the shareholders' counterpart of the party statement:
//   - the chooser P_Sahamdar over SahamDaran (name and code searches);
//   - the options panel (the frame's PSearchOption): the period, the report mode in the
//     party statement's order (0 every voucher, 1 balanced, 2 final), the description and
//     amount searches;
//   - the four sums in one server call (dbo.SahamdarTotals: the brought-forward strictly
//     before the start day, the closing totals up to the end day, every voucher state, the
//     closing vouchers left out), the rows (dbo.rep_Bill_Sahamdar, the same accounts and
//     lines) into RepBillSahamdar with the running balance;
//   - the drill-down to the document behind a row (ledger/UStatementSource, the
//     shareholder's rule); the cheque column's message;
//   - the exports only (the print button itself does nothing), the layout "cxGrid1".
// The public routines keep the names callers use.

#include "ledger/UAccountReport.h"
#include "ledger/UStatementChooser.h"
#include "ledger/UStatementSource.h"

class TScreenOpener;

class TFRepSoratHesabSahamdar : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepSoratHesabSahamdar(QWidget* owner = nullptr);

    QLabel* Label2;              // the shareholder's code (empty: none chosen)
    QLabel* Label4;              // its name

    QFrame* P_Sahamdar;
    QLineEdit* E_Name;
    QLineEdit* E_Code;
    grid::GridView* cxGrid2;
    db::Query TSahamdar;
    QPushButton* B_Choose;       // "انتخاب"
    QPushButton* B_ChooserBack;  // "بازگشت"
    db::Query MsReport;          // dbo.rep_Bill_Sahamdar
    TScreenOpener* Dispatcher = nullptr;

    Q_INVOKABLE void SelectSahamdar();
    Q_INVOKABLE void SearchOption();
    Q_INVOKABLE void CreateRepSoratHesabSahamdar();
    Q_INVOKABLE void Compute_Mandeh_az_Ghabl();
    Q_INVOKABLE void CalcSummery();
    bool CHeck_Con();
    void ChooseSahamdar();
    void ViewCell();
    void show_Details(const TStatementDocs& docs);

    void OpenPeriod() override;
    void Compute() override;
    void Print() override {}

protected:
    void OpenStart() override;
    void OwnCommand(int id) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void hideChooser();
    void centreChooser();
    void statementCompute();
    void fitColumns();
    // The four sums (dbo.SahamdarTotals) for the labels' shareholder and period.
    void readTotals();
    Currency broughtBedeh_, broughtBestan_, endBedeh_, endBestan_;
    TStatementChooser chooser_;
};

void RegisterShareholderStatement();

inline const QString kMsgSahamdarEmptyList = QStringLiteral("هنوز هيچ سهامداري براي مشاهده صورتحسابش ساخته نشده است");
inline const QString kMsgSahamdarNone = QStringLiteral("سهامدار مورد نظر را انتخاب کنيد");
inline const QString kMsgSahamdarNoStart = QStringLiteral("تاريخ شروع گزارش راوارد کنيد");
inline const QString kMsgSahamdarChequeLater = QStringLiteral("اين منو در ورژن بعدي کامل مي شود");
