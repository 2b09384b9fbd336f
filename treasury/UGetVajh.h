#pragma once
// TFGetVajh ("ثبت دريافت وجه" / "ثبت پرداخت وجه"): the dialog an invoice form opens when the
// user issues an invoice (core/UGetVajh.h is its contract). It takes the money of the
// invoice as lines of a temporary receipt or payment (cash and bank lines through the cash
// line dialog, cheques, received cheques assigned onward for a payment, card deductions for
// a receipt; each line dialog reaches it through TVajhLineParent) and settles the invoice's
// closing details: the overall discount, the tax, additions and deductions, the marketer
// with the commission (written into the temporary invoice at once), the expense with its
// payer, the reference and settlement dates and the tax system's invoice type (handed
// back). It issues nothing: on OK the invoice form issues the invoice and then the money
// document. A money document window (treasury/UVajhWindow.h) shown as a dialog of the
// invoice form (ui::ExecScreenModal); its temporary document is the invoice form's.

#include "core/UGetVajh.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "treasury/UVajhWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgGetVajhNoCashHeading = QStringLiteral(
    "سرفصل صندوق در نرم افزار به درستي انتخاب نشده است.\r\nلطفاً در ابتدا در قسمت تنظيمات نرم افزار سرفصل صندوق را انتخاب نماييد");
inline const QString kMsgGetVajhNoNotesHeading = QStringLiteral(
    "سرفصل اسناد دريافتني و اسناد پرداختني در نرم افزار به درستي انتخاب نشده است.\r\nلطفاً در ابتدا در قسمت تنظيمات نرم افزار سرفصل صندوق را انتخاب نماييد");
inline const QString kMsgGetVajhAskDeleteCash = QStringLiteral("آيا مطمئن به حذف اين وجه از برگه هستيد؟");
inline const QString kMsgGetVajhAskDeleteOther = QStringLiteral("آيا مطمن به حذف اين وجه از برگه هستيد؟");
inline const QString kMsgGetVajhAskDeleteAll = QStringLiteral("آيا مطمئن به حذف تمام وجوه وارد شده هستيد ؟");
inline const QString kMsgGetVajhAskRefBill = QStringLiteral(
    "با توجه به نیاز به  شماره فاکتور فروش  مرجع جهت ارسال فاکتور برگشتی به سامانه مودیان ،\rآیا مایل به انتخاب شماره فاکتور فروش مرجع هستید ؟");
inline const QString kMsgGetVajhAskDiscount = QStringLiteral(
    "با توجه به فعال بودن سامانه مودیان و درج تخفیف کلی ، ممکن است در ارسال به سامانه دچار خطا شوید  \rآیا مایل به ادامه کار هستید ؟");
inline const QString kMsgGetVajhNoMarketer =
    QStringLiteral("شما براي پورسانت مقدار تعيين کرده ايد. لطفا شخص بازارياب را انتخاب نمائيد");
inline const QString kMsgGetVajhBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");
inline const QString kMsgGetVajhNoParties =
    QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
inline const QString kMsgGetVajhChequeFailed = QStringLiteral("خطا در ثبت وجه چک");

class TFGetVajh : public TVajhWindow {
    Q_OBJECT
public:
    // The opener's call: its values are read by FormInit, the hand-back written on closing.
    TFGetVajh(QWidget* owner, TGetVajhCall& call);

    // The fields the opener sets before FormInit (from the call record).
    GetVajh_CallFormKind GV_CFK;
    GetVajh_VajhKind GV_VajhKind;
    qint32 TmpVajhID = 0, TmpFactorId = 0, FactorNu = 0, RegionID = 0;
    Currency SumPrice, TakhfifKala;
    QString AccCode_TarafHesab, Tarikh;

    bool IsService() const { return GV_CFK == GetVajh_CallFormKind::CFK_Factor_S; }
    // The invoice form's sale (0), purchase (1), sale return (2), purchase return (3); the
    // service form's purchase (4) and sale (5).
    int KindRow() const;
    TGetVajhAnswer Answer() const { return answer_; }

    void FormInit();
    void SetupPanels();
    void LoadFactorHead();
    // The party's balance after the invoice and the money.
    void ShowFinalMande();
    // The discount amount from its percent; written to the invoice.
    void CalcTakhfif();
    void WriteTakhfif();
    // The tax and duty of every line by the box's state, then the header's sum.
    void ApplyTax(bool on);
    void SetTaxChecked(bool on);
    // The additions (true) or deductions picker.
    void OpenOU(bool additions);
    // The commission from its percent (fromPercent) or the percent from the commission.
    void CalcPorsant(bool fromPercent);
    void WritePorsant();
    void OpenVisitors();
    // The money lines.
    void NaghdClick();
    void ModatiClick();
    void VagozariClick();
    void CreditClick();
    void DeleteVajhLine(int page);
    void DeleteAllAndBack();
    void SelectHazinePayer();
    void ShowPage(int page);
    bool CheckBeforeIssue();
    void Confirm();
    void BackToFactor();
    void EnterKey(int step);

    // Widgets, by their names.
    QLabel *L_TarafCaption, *L_TarafHesab, *L_SH_MANDE, *L_Tashkhis, *Ed_FactorPrice, *L_TotVajhCaption, *L_TotVajh,
        *L_FinalMande, *L_FinalSide;
    QGroupBox* PTax;
    QCheckBox* Cb_Tax;
    QLabel* L_SumTax;
    QGroupBox* PTakhfif;
    ui::CurrencyEdit *Ed_TakhfifPercent, *Ed_Takhfif;
    QPushButton* B_TakhfifPercent;
    QGroupBox* POU;
    QLineEdit *Ed_Afzayandeh, *Ed_Kahandeh;
    QPushButton *B_Afzayandeh, *B_Kahandeh;
    QGroupBox* PMarketer;
    QStackedWidget* MarketerPages;   // 0 visitors, 1 personnel
    QComboBox *Cb_Visitor, *Cb_Personnel;
    QCheckBox* Chk_AllVisitors;
    ui::CurrencyEdit *Ed_PorsantPercent, *Ed_PorsantPrice;
    QPushButton* B_PorsantPercent;
    QLineEdit* Ed_PorsantDesc;
    QGroupBox* PRef;
    QLineEdit *Ed_RefNu, *Ed_RefBillNu, *Ed_RefNote;
    QLabel* L_RefBillNu;
    QToolButton* B_RefNote;
    ui::SolarDateEdit *Ed_RefDate, *Ed_TasviehDate;
    QWidget* PTasvieh;
    QComboBox* Cb_TaxInvoiceType;
    QGroupBox* PHazine;
    ui::CurrencyEdit* Ed_Hazine;
    ui::RadioGroup* Rg_HazineKind;
    QLabel* L_HazinePayer;
    QPushButton* B_HazinePayer;
    QWidget* PMoney;
    QPushButton *B_Naghd, *B_Modati, *B_Vagozari, *B_Credit;
    QLabel *L_SumNaghd, *L_SumCheqe, *L_SumVosol, *L_SumCredit;
    QTabBar* Tabs;
    QStackedWidget* LinePages;
    grid::GridView *G_Naghd, *G_Cheqe, *G_Vosol, *G_Credit;
    QPushButton *B_DelNaghd, *B_DelCheqe, *B_DelVosol;
    QLineEdit* Cx_VajhDesc;
    QPushButton *B_Back, *B_Confirm, *B_DeleteAll;

    db::Query MsNaghd, MsCheqe, MsVosol, MsCredit, MsFactor, MsVisitor, MsPersonnel;

protected:
    void FormShow() override;
    QString VajhParty() const override { return AccCode_TarafHesab; }
    void TotalsShown() override { ShowFinalMande(); }

private:
    void declareKeys();
    // The answer and the hand-back, then the window closes.
    void answer(TGetVajhAnswer a);
    void fillBack(bool ok);
    QString marketerName() const;
    QString defaultPorsantDesc() const;
    void personnelChosen();
    void focusFirst();
    bool checkDate(ui::SolarDateEdit* e);

    TGetVajhCall& call_;
    TGetVajhAnswer answer_ = TGetVajhAnswer::Back;
    bool answered_ = false;
    QString hazineAcc_;
    bool taxBusy_ = false;
    bool loading_ = false;
};

// Registers the dialog as the contract's peer (RegisterTreasuryScreens).
void RegisterGetVajh();
