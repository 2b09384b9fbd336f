#pragma once
// TFEditResidVajh ("اصلاح رسيد وجه"): one issued receipt or payment voucher by its number,
// shown with its counter-party, lines by kind and sums, browsed (first, previous, next,
// last), cancelled (Del_D_Vajh / Del_P_Vajh) and corrected: "اصلاح" makes a temporary copy
// (Create_View_DVajh / Create_View_PVajh), the lines of the copy are changed through the
// voucher form's line dialogs in their edit modes (this form is their TVajhLineParent),
// and "ذخيره" replaces the issued voucher from the copy (Correction_vajh_*), under the same
// link and accounting voucher. Closing drops an unsaved copy. One form at a time
// (component name "FEditResidVajh"); an MDI child, a money document window
// (treasury/UVajhWindow.h) that corrects through a copy.
//
// Opening. The form is made with its typed opening (TEditResidVajhOpen: the direction);
// the main window's actions "Edit_DaryafteVajh" / "Edit_PardakhteVajh" and the voucher
// window's drill-down "ArticleSource_NuMoney_D" / "_P" have an opening each; an opener
// hands the number over through TResidVajhView (core/UResidVajhView.h).

#include "core/DocumentKinds.h"
#include "core/UAccess.h"
#include "core/UDueDateAveraging.h"
#include "core/UOperation.h"
#include "core/UResidVajhView.h"
#include "core/UVajhIssue.h"
#include "platform/db/Query.h"
#include "treasury/UVajhWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
namespace grid {
class GridView;
}
namespace ui {
class LatinEdit;
class SolarDateEdit;
}

struct TEditResidVajhOpen {
    Type_EditResidVajh Selected_Edit_ResidVajh = Type_EditResidVajh::E_R_DV;
};

inline const QString kMsgEditVajhBelowZero = QStringLiteral(
    "رسيد وجه نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
inline const QString kMsgEditVajhNotNumber = QStringLiteral("در ورود داده دقت نمایید");
inline const QString kMsgEditVajhNoReceipt =
    QStringLiteral("رسيد دريافت وجهي با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد");
inline const QString kMsgEditVajhNoPayment =
    QStringLiteral("رسيد پرداخت وجهي با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد");
inline const QString kMsgEditVajhAskSaveEarlier = QStringLiteral(
    "اصلاحات انجام گرفته بر روي رسيد وجه قبلي ذخيره نشده است\rآيا مايل هستيد ابتدا اصلاحات رسيد وجه قبلي ذخيره شوند؟");
inline const QString& kMsgEditVajhFixed = kMsgVajhInFixedVoucher;
inline const QString kMsgEditVajhBranch = QStringLiteral(
    "این رسید وجه مربوط به پرداخت وجه به مرکز می باشد\r\nو به مرکز ارسال شده است.\r\n"
    "بنابراين ، شما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد");
inline const QString& kMsgEditVajhUsed = kMsgVajhLinesUsed;
inline const QString kMsgEditVajhAskCancel = QStringLiteral("آيا مطمئن به ابطال رسيد وجه هستيد ؟");
inline const QString& kMsgEditVajhCancelFailed = kMsgVajhCancelFailed;
inline const QString kMsgEditVajhEditNow = QStringLiteral(
    "هماکنون شما ميتوانيد محتويات رسيد وجه را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد");
inline const QString kMsgEditVajhNothing = QStringLiteral(
    "هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام رسيد وجه لطفا\" از کليد ابطال استفاده نماييد");
inline const QString kMsgEditVajhNoParty = QStringLiteral("رسيد وجهي که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟");
inline const QString kMsgEditVajhNegative = QStringLiteral(
    "پس از اصلاح وجه ، برخي از حسابهايي را که انتخاب نموده ايد داراي موجودي منفي ميگردند\r\n"
    "سيستم از اصلاح رسيد فوق به شکل دلخواه شما معذور است ");
inline const QString kMsgEditVajhCorrectFailed = QStringLiteral("خطا در اصلاح رسيد وجه");
inline const QString kMsgEditVajhAskSave =
    QStringLiteral("اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟");
inline const QString kMsgEditVajhDateChanged = QStringLiteral("اصلاح تاريخ رسيد وجه بدرستي انجام شد.");
inline const QString kMsgEditVajhAskFuture =
    QStringLiteral("شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟");
inline const QString kMsgEditVajhOpenFailed = QStringLiteral("خطا در هنگام ايجاد نمايش رسيد وجه");

// The declared writes: correction of a direction (payment true) and the creation of the
// copy (the cancellation, VajhCancelOperation, is core/UVajhIssue.h's).
const TOperation& VajhCorrectionOperation(bool payment);
const TOperation& VajhCopyOperation(bool payment);
// The description and the date of an issued voucher (dbo.Edit_VajhNote, dbo.Edit_VajhDate).
const TOperation& VajhNoteOperation();
const TOperation& VajhDateOperation();

// Registers TFEditResidVajh with its openings (RegisterTreasuryScreens calls it).
void RegisterEditResidVajhScreen();

class TFEditResidVajh : public TVajhWindow, public TResidVajhView {
    Q_OBJECT
public:
    TFEditResidVajh(QWidget* owner, const TEditResidVajhOpen& open);
    ~TFEditResidVajh() override;

    qint32 FID = 0;                  // the number shown
    qint32 TmpEditVajhNumber = 0;    // the copy being corrected; 0 while viewing
    bool ChangeTempVajh = false;
    bool CanSelectGuy = false;
    bool IsResidForCnt = false;
    double SelectedRasideVajhLinkID = 0;
    QString AccCode;                 // the counter-party as loaded

    ui::LatinEdit* Edit1;            // the number
    QPushButton *NavFirst, *NavPrior, *NavNext, *NavLast;
    QLabel *Label23, *Label9;        // the accounting voucher, the date
    QLineEdit* cxTextEdit1;          // the description
    QPushButton* SpeedButton4;       // its edit toggle: the first click opens the box, the second writes it
    QPushButton* ChangeDate_Btn;     // "تعيير تاريخ رسيد"
    QLabel *LTarafTitle, *Label12, *Label19, *Label14, *Label27, *Label32;   // name, phone, address, account, credit
    QWidget* LineBar;
    QPushButton *BtnNewLine, *BtnDeleteLine, *BtnEditLine;
    QPushButton* BtnRas;             // "راس گيري =F5"
    QTabBar* Tabs;                   // cash, cheques, given back, assigned (payment) or card (receipt)
    grid::GridView* Grid;            // the lines of the tab shown (MsLines)
    QLabel *LSumNaghd, *LSumCheqe, *LSumOdat, *LSumVosol, *LSumCredit, *Label16, *Label4;
    QLineEdit* cxTakhfif;
    QLabel *Ed_TotPrice, *Ed_VajhKhales;
    QPushButton *BtnBack, *BtnEdit, *BtnCancel, *BtnSave, *BtnPrint;
    QPushButton* BtnPrintOptions;    // " چاپ با تنظيمات" (Ctrl+Shift+P; "ذخيره و چاپ با تنظيمات" while editing)
    QPushButton* BtnSanadPrint;      // beside the accounting voucher: its print (off once an edit begins)
    QPushButton* BtnSanadView;       // the accounting voucher's review
    QPushButton* BtnPrintCheqe;      // "چاپ چک": the current paid cheque (payments, cheque tab)
    QPushButton* BtnRef;             // "سند دستی" (Shift+F4, Ctrl+F6 while editing)
    // The manual-receipt panel ("مشخصات رسيد دستي"): number, note, date of the copy's header.
    QWidget* P_Refrence = nullptr;
    QLineEdit *cx_RefNu, *cx_RefNot;
    ui::SolarDateEdit* cx_RefDate;
    QPushButton *BtnRefOk, *BtnRefCancel;

    // The print settings: as ResetPrintOption gives for a shown voucher (none chosen, the
    // company's letterhead option, no averaging).
    using TPrintOption = TVajhPrintOption;
    TPrintOption PrintOption{false, true, false};

    // TResidVajhView.
    void ViewVajhNumber(qint64 number, Qt::KeyboardModifiers shift) override;
    void SetReenableOnClose(QWidget* opener) override { opener_ = opener; }

    // The copy's header and the lines of the tab shown read again.
    void RefreshVajhLines() override;

    // Whether the shown voucher may be cancelled or corrected (its voucher open, no later
    // use), with or without the refusal's text.
    bool CanChangeVoucher(int number, bool messages);

public slots:
    void Edit1Change();
    void Edit1KeyDown(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);
    void Navigate(int section);      // 0 first, 1 previous, 2 next, 3 last
    void CancelVoucher();            // "ابطال"
    void StartEdit();                // "اصلاح"
    bool SaveReceiptCorrection(bool print = false);   // "ذخيره"; "ذخيره و چاپ" prints after
    void PrintClick();               // "چاپ": the shown voucher, or save and print while a change waits
    // The voucher `number` printed on the direction's template with the letterhead as the
    // settings say and, when asked, the due-date averaging of its lines about the shown
    // voucher date (cash, cheques, given back, assigned; not card lines; of the copy while
    // correcting).
    void PrintVoucher(int number);
    void PrintWithOptions();         // the settings dialog, then the print (or save and print)
    void PrintSanad();               // the accounting voucher ("FactorSanad")
    void ViewSanad();                // the accounting voucher's review (kinds 5 and 6)
    void PrintCheque();              // the current paid cheque, from the copy while editing
    void ResetPrintOption();
    void NewLine();
    void DeleteLine();
    void EditLine();
    void Averaging();                // F5
    void SpeedButton4Click();
    // A double click on the counter-party's name while editing: another party, account or
    // employee for the copy (the group switch GW_CanChangeTarafFactor).
    void ChangeCounterParty();
    void ShowRefPanel();
    void CloseRefPanel(bool write);
    void ChangeDate_BtnClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    qint32 VajhId() const override { return TmpEditVajhNumber; }
    QString VajhParty() const override;
    void VajhLineStored(TMoneyLine kind) override;
    void TotalsShown() override;

private:
    void showIssued();
    void showCounterParty(const QString& account);
    void openLines();
    void clearVoucher();
    void deleteCopy();
    void writeDiscount();
    // The year takes voucher changes (else kMsgYearClosed) and the user has the direction's
    // right (else the refusal).
    bool mayChange(TypeAmaliat right);
    // The copy differs from the issued voucher: saving and printing with the save are on.
    void markChanged();
    int lineKind() const;
    QList<TDueAveragingRow> dueRows();

    QPointer<QWidget> opener_;
    QString partyCode_;   // the shown counter-party's own code (a party's, an employee's)
};
