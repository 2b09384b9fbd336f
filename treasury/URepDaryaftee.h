#pragma once
// TFRepCHaqeDaryaftee ("گزارش چکها دريافتي"): the received cheques (their current rows,
// dbo.Rep_DCHeqe) of the active or an earlier fiscal year by state (Ctrl+1 to Ctrl+8), due
// dates, amount with its comparison, payer (F2) and receiver (F3), with a tick per row, the
// footer's sum and count; the status popup's received-cheque page (F6), the due-date
// averaging of the ticked rows (F7), the search by number or back number, the search of a
// number in every fiscal year (F8, GetDataOfCheqeInOderYears), the print of group
// "D_CHeqe", the four exports under the group's export switch and the reminder SMS to the
// payers of the ticked on-hand cheques. Delete anywhere resets the filters (the rows stay
// until the next computation); a print after a change of the filters computes first.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace db {
class Connection;
}
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgRdcNoYearDb = QStringLiteral("امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد");
inline const QString kMsgRdcNoTemplate = QStringLiteral("هيچ الگويي براي ارسال پيامک تعريف نشده است.");
inline const QString kMsgRdcNoRecipient = QStringLiteral("موردي براي ارسال پيامک وجود ندارد!!");
inline const QString kMsgRdcSmsSent = QStringLiteral("پيامکهاي مورد نظر به درستي ارسال گرديد");

// The values of one reminder to a cheque's payer.
struct TChequeSmsValues {
    QString payer, due, number, bank, company, telephone;
    QString amount;   // plain digits
};
// The reminder template with its keys GName, Tarikh, NuCheqe, Price, Bank, CoName and CoTel
// (the last two after a line break) replaced; other keys dropped; an opening brace
// without its closing one dropped and the rest copied.
QString ExpandChequeSmsText(const QString& pattern, const TChequeSmsValues& v);

// The received cheques of a number in every fiscal year of the active company: each year's
// database asked through its own connection (the active year through the company's, the
// others through FDM2->TmpConnection; a year whose database is not on the server is left
// out), the rows of dbo.CheqeByNumber with the year's name in "dbyear". The spare connection
// is pointed back at `keepDatabase` afterwards when one is given.
void GetDataOfCheqeInOderYears(const QString& number, db::MemTable& into, const QString& keepDatabase = {});

class TFRepCHaqeDaryaftee : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepCHaqeDaryaftee(QWidget* owner = nullptr);
    ~TFRepCHaqeDaryaftee() override;

    QComboBox* CX_Years;   // "دوره مـــالي :"
    ui::RadioGroup *RgState, *RgCompare;
    QLabel *LPayer, *LReceiver;
    QPushButton *BPayer, *BReceiver;
    ui::SolarDateEdit *EdFrom, *EdTo;
    ui::CurrencyEdit* EdPrice;
    QComboBox* CbSearchKind;
    QLineEdit* EdSearch;
    QPushButton *BCompute, *BReset, *BStatus, *BAverage, *BAllYears, *BSms, *BBack;
    QToolButton* BPrint;
    grid::GridView* Grid;
    db::Query MsList;
    db::MemTable RepDCheqe;   // the rows shown, with the tick "Chk"
    // The search in every year.
    QFrame* PnlYears;
    QLineEdit* EdYearsNo;
    QPushButton *BYearsSearch, *BYearsBack;
    grid::GridView* GridYears;
    db::MemTable MsYearsCheqe;

    bool TEST_MOD = false;
    bool NewSearch = true;
    int SelectedYearsForReport = 0;
    QString PayerCode, ReceiverCode;

    db::Connection* ActiveYearsConnection() const;
    // The filters' values as dbo.Rep_DCHeqe takes them (NULL: its DEFAULT).
    QVariantMap Arguments() const;
    void ChoosePayer();
    void ChooseReceiver();
    void Reset();
    void ShowStatus();
    void Average();
    void Print();
    void Export(grid::ExportFormat f);
    void SendSms();
    void ShowYearsSearch();
    void HideYearsSearch();
    void SearchInYears();
    void ChooseYear(int yearId);
    QList<int> TickedRows() const;

public slots:
    // "محاسبه مقادیر  F5": the dates checked, then the report.
    void Compute();
    void Search();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString dateOf(const ui::SolarDateEdit* e) const;
    bool pick(QLabel* label, QString& code, const QString& demand);
    void fillYears();
    void stateChanged();
    db::Connection* years_ = nullptr;   // null: the company connection
    QString yearsDb_;
    bool ownsSpare_ = false;
    bool shown_ = false;
};

void RegisterRepDaryafteeScreen();
