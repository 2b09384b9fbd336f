#pragma once
// TFR_VajhFactor ("وجه فاکتور"): the money of one retail invoice, taken before the invoice
// is issued. The invoice's additions and deductions and its discount turn the goods total
// into the payable amount; the money is split over the default cash box, the other store
// cash boxes and the bank accounts (F2 sends a bank row's amount to its card terminal),
// term cheques (TFR_VajhModati), a deduction from a club card on the card reader and a
// discount bought with loyalty points; a marketer with his commission and a courier may be
// named. The issue writes one cash line per used row into the temporary money document and
// one row per used addition or deduction into the temporary invoice, in one transaction,
// and closes with OK; Back saves the additions and deductions alone and closes with Cancel.
// The form issues nothing itself.
//
// The calling contract (the retail invoice correction is its opener):
//
//   TFR_VajhFactor f(this);
//   f.FR_TmpVajhID = tmpVajh;                 // TmpHVajh.Id_Vajh (a receipt)
//   f.FR_TmpHFID = tmpFactor;                 // TmpHFactor.Id
//   f.FR_TmpVajhDate = invoiceDate;
//   f.FR_BestanCodeTarafHesab = partyAccount; // credited by every money line
//   f.FR_GuyCode = partyCode;
//   f.Ed_TotKalaPrice->SetValue(goodsTotal);
//   f.Ed_Mandeh->SetValue(stillToPay);        // the default cash row's amount without adjustments
//   f.Ed_Takhfif->SetValue(discount);         // the caller may hide or disable it
//   f.SetMarketMan(code); f.Cx_PorsantPrice->SetValue(commission);
//   if (f.ShowModal() == mrOk) {
//       discount = f.Ed_Takhfif->Value(); marketer = f.MarketMan();
//       commission = f.Cx_PorsantPrice->Value(); courier = f.MessangerMan();
//   }   // on Cancel the caller reads its temporary documents again
//
// The installation kind (AppName) is the edition's, "RAVUDU" or "QXPOS"; the full edition
// takes "QXPOS" when the installation's RavuduKind is Store and "RAVUDU" otherwise. The
// cashier's capabilities, walk-in customer and discount limit come from PosCashierContext.

#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "treasury/UFraction_Card.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
namespace ui {
class CurrencyEdit;
class LookupBox;
}

inline const QString kMsgRVFPayableBelowZero = QStringLiteral(
    "مبالغ دریافتی بصورت وارد شده اند که مبلغ قابل دریافت کمتر از صفر می باشد\r\nلطفاً مبالغ دریافتی را اصلاح نمایید");
inline const QString kMsgRVFDiscountBelowZero = QStringLiteral(
    "در انتخاب مبلغ تخفیف دقت فرمایید\r\nمبلغ قابل دریافت کمتر نمی توان کمتر از صفر باشد");
inline const QString kMsgRVFDiscountRows =
    QStringLiteral("با توجه به لحاظ شدن مبلغ تخفیف لطفاً در ورود مبالغ دریافتی فاکتور دقت فرمایید");
inline const QString kMsgRVFBadNumber = QStringLiteral("خطا در ورود داده");
inline const QString kMsgRVFDiscountLimit = QStringLiteral("کاربر محترم،شما بيش از حد مجاز تعريف شده تخفيف وارد نموده ايد.");
inline const QString kMsgRVFUnpaidTax =
    QStringLiteral("به دلیل فعال بودن سامانه مودیان در نرم افزار ، امکان صدور فاکتور نسیه وجود ندارد ");
inline const QString kMsgRVFNoChequeAccount = QStringLiteral(
    "حساب اسناد دریافتی در تنظیمات نرم افزار انتخاب نشده است\r\nشما نمی توانید از قسمت از نرم افزار استفاده نمایید");
inline const QString kMsgRVFBadGuy = QStringLiteral("کد شخص يا شرکت مورد نظر صحيح نمي باشد");
inline const QString kMsgRVFDbError = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");
inline const QString kMsgRVFLineFailed = QStringLiteral("خطا در ثبت وجه ");
inline const QString kMsgRVFOUFailed = QStringLiteral("خطا در اضافه کردن کسري يا اضافي خواسته شده به فاکتور");
inline const QString kMsgRVFOUTwice = QStringLiteral("مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است\n");
inline const QString kMsgRVFCardOtherOwner =
    QStringLiteral("کارت انتخاب شده متعلق به اين شخص نمي باشد.\rآيا مايل به ادامه عمليات هستيد؟");
inline const QString kMsgRVFCardNoOwner = QStringLiteral("کارت بي صاحب است");
inline const QString kMsgRVFCardChanged = QStringLiteral("کارت عوض شده است.");
inline const QString kMsgRVFGiftNoAccount = QStringLiteral(
    "حساب هزينه کارتهاي هديه در سيستم ايجاد نشده است\r\nدر ابتدا اين حساب را در قسمت تنظيمات حسابداري براي سيستم خود تعيين نماييد");
inline const QString kMsgRVFPointsStep = QStringLiteral("تعداد امتیاز را بصورت صحیح انتخاب نمایید");

// The text of the goods-total refusal (a remainder above 0 where the invoice must be
// settled in full) and of the change questions.
QString RVFGoodsTotalText(const Currency& goodsTotal);
QString RVFChangeQuestion(const Currency& change);
QString RVFChangeRefusal(const Currency& change);

class TFR_VajhFactor : public QDialog {
    Q_OBJECT
public:
    explicit TFR_VajhFactor(QWidget* owner = nullptr);
    ~TFR_VajhFactor() override;

    // ---- Inputs, set before ShowModal.
    int FR_TmpVajhID = 0;
    int FR_TmpHFID = 0;
    QDateTime FR_TmpVajhDate;
    QString FR_BestanCodeTarafHesab;
    QString FR_GuyCode;
    ui::CurrencyEdit* Ed_TotKalaPrice;   // the goods total (read-only)
    ui::CurrencyEdit* Ed_Mandeh;         // in: still to pay; on screen: the remainder
    ui::CurrencyEdit* Ed_Takhfif;        // the invoice discount (in and out)
    ui::CurrencyEdit* Cx_PorsantPrice;   // the marketer's commission (in and out)
    void SetMarketMan(const QString& pCode);
    // ---- Outputs, read after OK (with Ed_Takhfif and Cx_PorsantPrice).
    QString MarketMan() const;
    QString MessangerMan() const;

    // mrOk after the issue, mrCancel after Back.
    int ShowModal();

    // ---- The form's parts, for its opener's tests.
    QString AppName;
    bool IsRavudu() const { return AppName == u"RAVUDU"; }
    QLabel *L_SH_MANDE, *Tashkhis;
    QWidget* PVisitor;
    ui::LookupBox* Co_MarketMan;
    QSpinBox* Ed_PorsantPercent;
    QToolButton* B_Porsant;
    QWidget* PCheqe;
    QPushButton* B_Cheqe;
    QLabel* L_CheqeCount;
    ui::CurrencyEdit* Ed_SumCheqe;
    ui::CurrencyEdit* Cx_Koll;
    QWidget* PTouch;                     // the touch keyboard
    QTabWidget* Pages;
    QWidget *TabMessenger, *TabCard, *TabPoints;
    ui::LookupBox* Co_MessangerMan;
    QTableWidget* EKView;                // the additions and deductions
    QTableWidget* TableView;             // the cash boxes and banks
    QLabel* L_SumOfAllPrice;
    QWidget* PTakhfif;
    QDoubleSpinBox* Ed_TakhfifPercent;
    QToolButton* B_TakhfifPercent;
    QPushButton *B_Sodor, *B_Back;
    // The card tab.
    QLineEdit *Cx_SNCard, *Cx_PassUser;
    QLabel *L_CardKind, *L_CardMande;
    QPushButton *B_Identify, *B_Deduct;
    QWidget* PDeduct;
    ui::CurrencyEdit *Cx_CValue, *Cx_SumCredit;
    QWidget* PProgress;
    QProgressBar* Progress;
    // The points tab.
    QLabel *L_PointGuy, *L_PointScore, *L_PointValue, *L_PointScheme;
    QSpinBox* Sp_Points;
    QPushButton *B_UsePoints, *B_NoPoints;
    ui::CurrencyEdit* edtSumOfPointDiscount;

    // A row of the cash grid: the cash box's or bank's name and account; marked when a
    // terminal took the amount.
    struct TCashRow {
        QString name, accCode;
        bool check = false;
    };
    // A row of the adjustments grid.
    struct TAdjRow {
        int ouId = 0;
        QString desc;
        bool addition = false;
        Currency defValue;
        QString defKind;
    };
    const QList<TCashRow>& CashRows() const { return cash_; }
    const QList<TAdjRow>& AdjRows() const { return adj_; }
    ui::CurrencyEdit* CashAmount(int row) const;
    ui::CurrencyEdit* AdjAmount(int row) const;
    static constexpr int DefaultCashRowIndex = 0;
    QString CheqeAccCode;

    // The amounts as the form holds them.
    Currency SumOfAllPrice() const;
    Currency SumOfEzafatFactor() const;
    Currency SumOfKosoratFactor() const;
    Currency Discount() const;
    Currency Payable() const { return Cx_Koll_; }
    Currency Remainder() const { return Mandeh_; }

    // ---- Commands.
    void FormShow();            // the showing steps (run by showEvent)
    bool Issue();               // F5: true when the form closed with OK
    void Back();                // Esc
    void ChequeClick();         // F7
    void DiscountChanged();     // the discount posted
    void DiscountPercentClick();
    void CalcPorsant();
    void PlusOnCashRow(int row);   // the "+" rule
    void SendRowToTerminal(int row);   // F2
    void Identify();
    void Deduct();
    void UsePoints();
    void NoPoints();
    void PointsStep(int steps);   // Up (+1) and Down (-1) in the spin box
    void ValidatePoints();
    // The points scheme in force (points a step, rials a step, its id), and what the last
    // "استفاده از امتیاز" took (or the points loaded from the invoice).
    int ScoreToDis_RequirePoint = 0;
    Currency ScoreToDis_GainedCredit;
    int ScoreToDis_NPointID = 0;
    int ScoreToDis_UsedPoints = 0;
    TCardType SCardType = SCK_None;
    QString SCardPayType, CardTAction;
    Currency MandeOFCard;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void buildCardTab();
    void buildPointsTab();
    void fillAdjustments();
    void fillCash();
    void refreshHeader();
    void previousBalance();
    void preparePoints();
    void readOptions();
    void addCashRow(const TCashRow& r);
    void addAdjRow(const TAdjRow& r, const Currency& amount);
    void recalcPayable();
    void recalcRemainder();
    void adjustmentsChanged();
    void cashChanged(ui::CurrencyEdit* e);
    bool checkBeforeIssue();
    bool saveAdjustments(bool withCash);
    bool walkIn() const;
    Currency percentOf(const Currency& base, const Currency& percent) const;
    QString chequeCount();

    QList<TCashRow> cash_;
    QList<TAdjRow> adj_;
    QList<ui::CurrencyEdit*> cashEdits_, adjEdits_;
    Currency Cx_Koll_, Mandeh_, postedDiscount_;
    bool shown_ = false, recalcQuiet_ = false;
    // The options the form reads.
    QString S_DefCode, SC_DefCode, CH_DefCode, D_Sandogh, D_Cheqe;
    bool marketManActive_ = false, messengerActive_ = false;
    db::Query MsMarketMan, MsMessanger;
    int pointsMax_ = 0;
};
