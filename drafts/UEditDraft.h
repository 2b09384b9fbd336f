#pragma once
// TFEditDraft ("FEditDraft"): one stored sales order, sales proforma or purchase proforma
// viewed by its number, paged through (Home, PageDown, PageUp, End) over the kind's numbers,
// its note, description and date changed in place (Set_Draft_Header, the kind's correct
// right and a year not closed), cancelled (Del_Draft, the kind's cancel right), printed
// ("PreFactor_S") and corrected. An MDI child of the main window, one at a time; the opening
// (TEditDraftOpen, registered for EditFoSefaresh, EditPreFO, EditpreKh) gives the kind, whose
// captions, sides, lists and rights are TDraftKind's (drafts/UDraftKind.h).
//
// A correction (Insert) copies the draft into a temporary invoice (Create_View_Draft): its
// lines are then edited on the goods-line entry as the entry window's (F2, a letter, F4, F3;
// the line dialog on the kind's side over MsKalaExistsForEdit), its additions and
// deductions, its tax box (taking the draft's state silently; toggled, the lines' tax is
// computed again), its party (Ctrl+F3 or a double click, with the group's switch
// GW_CanChangeTarafFactor) and a sales order's visitor; Ctrl+S writes it back over the draft
// under its number (Correction_Draft), Ctrl+P after saving prints. Closing drops the
// temporary invoice; the number box stays read-only once a correction has started. The window
// is a document window (documents/UDocumentWindow.h) in its correction: the copy, its save
// question and its clean-up are the base's.

#include "core/DocumentKinds.h"
#include "documents/UDocumentWindow.h"
#include "drafts/UDraftWindow.h"
#include "invoices/USelectKala.h"
#include "platform/db/Query.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TGoodsLineEntry;
struct TDraftKind;
struct TLineDraft;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
}

struct TEditDraftOpen {
    Type_Draft Ed_Bill_Kind = Type_Draft::SDK_SefaresheForosh;
};

inline const QString kMsgEditDraftBadNumber = QStringLiteral("در ورود داده دقت نمایید");
inline const QString kMsgEditDraftNotPositive =
    QStringLiteral("فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
inline const QString kMsgEditDraftNotFound =
    QStringLiteral("فاکتور فروشي با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد");
inline const QString kMsgEditDraftStart = QStringLiteral(
    "هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات "
    "لحاظ نميگردد");
inline const QString kMsgEditDraftNoPartyRight = QStringLiteral("شما دسترسي براي تغيير طرف فاکتور نداريد.");
inline const QString kMsgEditDraftAskParty = QStringLiteral("آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟");
inline const QString kMsgEditDraftAskCancel = QStringLiteral("آيا مطمئن به ابطال فاکتور هستيد ؟");
inline const QString kMsgEditDraftCancelled = QStringLiteral("فاکتور مورد نظر به درستي حذف شد");
inline const QString kMsgEditDraftAskSave =
    QStringLiteral("اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟");
inline const QString kMsgEditDraftDateDone = QStringLiteral("اصلاح تاريخ فاکتور بدرستي انجام شد.");
inline const QString kMsgEditDraftNoDraft = QStringLiteral("شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد");
inline const QString kMsgEditDraftVisitorFirst = QStringLiteral("در ابتدا کالاهاي فاکتور خود را انتخاب نماييد");

class TFEditDraft : public TDraftWindow {
    Q_OBJECT
public:
    TFEditDraft(QWidget* owner, const TEditDraftOpen& open);
    ~TFEditDraft() override;

    int TmpNumber = 0;
    int FID = 0;
    bool CanSelectGuy = false;
    bool ChangeDetail = false;
    QString AccCode, TarafCode, PCode_Tarafe_Hesab;
    int GroupId = 0;

    db::Query& MsTmpHFactor = MsHeader;

    // Widgets, by their names (the draft windows' own in TDraftWindow).
    QLineEdit* EdTarikh;              // the date, shown
    QPushButton *B_Note, *B_Desc, *B_Date;
    QPlainTextEdit* cxDesc;           // "توضيحات :"
    QLabel *Label13, *Label20;        // the party panel's title, the address
    QPushButton *B_Correct, *B_Save, *B_Print, *B_Cancel;
    QAction* N_Fax;                   // "Ctrl+8 ارسال فکس"
    QLabel* L_VisitorName;            // "نام ويزيتور" of the view

    void Edit1Change();               // the empty state
    void SetFactorAccess();           // the visitor group by kind
    void LoadDraft();                 // Enter in the number box
    void Page(int step);              // 0 first, -1 previous, 1 next, 2 last
    void ChangeNote();
    void ChangeDesc();
    void ChangeDate();
    void StartCorrection();           // Insert
    void ChangeParty();               // Ctrl+F3
    void EditLine();                  // F4
    void DeleteLine();                // F3
    void OpenAdditions(bool additions);
    void ApplyTax(bool on);
    bool Save(bool print);            // Ctrl+S, Ctrl+P during a correction
    void Print();                     // Ctrl+P
    void CancelDraft();               // Delete
    void ShowLineDetail(int section); // 0 serials, 1 batches, 2 models (a correction's lines)
    void PrintStored();               // the fax item: the stored draft printed
    bool Correcting() const { return TmpNumber > 0; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool OpenLineDialog(TLineDraft& d) override;
    void LinesChanged(double rowId) override;
    void OpenGoodsList() override;

private:
    void showParty();
    void showStoredHeader(const db::Query& h);
    void readTemporary(double rowId = 0);
    void changed();
    void emptyScreen();
    int storedId_ = 0;   // the stored draft shown (H_Draft.Id)
    bool pagingOff_ = false;
};

void RegisterEditDraftScreens();
