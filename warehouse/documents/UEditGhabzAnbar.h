#pragma once
// TFEditGhabzAnbar ("اصلاح قبض انبار"): an issued warehouse receipt or dispatch note looked
// up by its number and shown with its lines; printed or faxed, given a new note, marked
// dispatched in full; and, for the documents entered by hand (GH_Kind 8 receipts, 7
// dispatch notes), corrected through a temporary copy or cancelled. One form serves both
// kinds: the kind is its opening's (TEditGhabzAnbarOpen: the actions Edit_ResidAnbar and
// Edit_HavalehAnbar) and stays while it lives; one such form exists at a time (component name
// "FEditGhabzAnbar").
//
// Opening a document from another screen (the drill-down contract; about twenty report and
// document screens use it):
//
//   OpenGhabzDocument(*ScreenOpener(), Type_EditGhbazAnbar::ED_Havaleh_Kala, number,
//                     TGhabzOpenRule::Replace);
//
// runs, as an action of the main window: (1) the view right of the kind
// (F_ResidAnbar / F_HavalehAnbar FA_View, else the screen refusal); (2) an open viewer is
// freed (Replace, the report screens), brought to the front with the one-viewer message (Front, the
// invoice and consumption editors), or brought to the front and given the number
// (FrontAndLoad, the year-closing review: it keeps its own kind); (3) the kind's opening
// chosen; (4) the form made with the main window as owner and placed
// by ManageTheDisplayOfForms; (5) the number as text into EdGhabzNu, which runs
// cxTextEdit4PropertiesChange; (6) EdGhabzNuKeyDown with Enter; (7) shown. The form then
// shows the document, or the not-found message and an empty form. ShowDocument(number) is
// steps 5 and 6 in one routine (the step CallWith("ShowDocument", {number})). A screen that
// builds the steps itself calls the same published members by name.
//
// Numbers of 0 and below open only for a user holding DeSodereSanad ("40020106"); the
// navigation strip never reaches them. While a correction is under way the number box is
// read only, so no opener can replace the document under correction.

#include "core/UAccess.h"
#include "core/DocumentKinds.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"
#include "warehouse/documents/UCorrectionWindow.h"
#include "warehouse/documents/UGhabzAnbar.h"
#include "documents/UGoodsLineEntry.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TScreenOpener;
struct TActionDef;

// What an open viewer does when a drill-down comes (step 2 of the contract).
enum class TGhabzOpenRule { Replace, Front, FrontAndLoad };

// The action of a drill-down into document `number` of the kind; its runner is
// OpenGhabzDocument. Its name is "OpenGhabz_Resid" / "OpenGhabz_Havaleh".
TActionDef GhabzDocumentAction(Type_EditGhbazAnbar kind, qint32 number, TGhabzOpenRule rule);
void OpenGhabzDocument(TScreenOpener& d, Type_EditGhbazAnbar kind, qint32 number, TGhabzOpenRule rule);

// Registers TFEditGhabzAnbar (RegisterWarehouseScreens calls it).
void RegisterGhabzEditScreens();

// A row of the strips above and below the grid: captioned sections that can be made
// clickable one by one.
class TGhabzStrip : public QWidget {
    Q_OBJECT
public:
    TGhabzStrip(const QStringList& sections, QWidget* parent = nullptr);
    void SetClickable(int section, bool on);
    bool IsClickable(int section) const;
    QPushButton* Section(int section) const { return buttons_.value(section); }
    int Count() const { return int(buttons_.size()); }
signals:
    void SectionClick(int section);

private:
    QList<QPushButton*> buttons_;
};

// The viewers' browsing strip "cxHeader2": sections 0 to 3 left to right "آخرين", "بعدي",
// "قبلي", "اولين" (the first on the right, where a Persian reader starts), each at least
// 70 pixels wide.
TGhabzStrip* NewBrowseStrip(QWidget* parent);

// The declared writes of the screen (receipt or dispatch note), for its tests and the
// documentation: the correction, the cancellation and the copy that starts a correction.
const TOperation& GhabzCorrectionOperation(bool receipt);
const TOperation& GhabzCancelOperation(bool receipt);

inline const QString& kMsgGhabzWrongNumber = kMsgViewerWrongNumber;
inline const QString kMsgGhabzBelowZero =
    QStringLiteral("قبض انبار نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
inline const QString& kMsgGhabzNotFound = kMsgViewerNotFound;
inline const QString kMsgGhabzCancelFailed = QStringLiteral("بروز خطا در هنگام حذف قبض انبار");
inline const QString kMsgGhabzCorrected = QStringLiteral("قبض انبار مورد نظر اصلاح شد\rشماره قبض اصلاحي  =  ");
inline const QString kMsgGhabzCancelled = QStringLiteral("قبض انبار مورد نظر به درستي حذف شد");
inline const QString kMsgGhabzAskShortageDel = QStringLiteral("آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟");
inline const QString kMsgGhabzEditMode =
    QStringLiteral("هماکنون شما ميتوانيد محتويات قبض انبار را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد "
                   "وگرنه تغييرات لحاظ نميگردد");
inline const QString& kMsgGhabzAskSave = kMsgCorrectionAskSave;
inline const QString& kMsgGhabzNoLines = kMsgCorrectionNoLines;
inline const QString kMsgGhabzAskCancel = QStringLiteral("آيا مطمئن به ابطال قبض انبارهستيد؟");

// The viewer's opening: the kind of document it shows.
struct TEditGhabzAnbarOpen {
    Type_EditGhbazAnbar Selected_EditGhabzKala = Type_EditGhbazAnbar::ED_Resid_Kala;
};

class TFEditGhabzAnbar : public TCorrectionWindow {
    Q_OBJECT
public:
    explicit TFEditGhabzAnbar(QWidget* owner = nullptr, const TEditGhabzAnbarOpen& open = {});
    ~TFEditGhabzAnbar() override;

    // The kind the form was made for.
    const Type_EditGhbazAnbar Kind;
    bool IsReceipt() const { return Kind != Type_EditGhbazAnbar::ED_Havaleh_Kala; }

    // Public fields.
    qint32 FID = 0;                   // the number of the shown document
    bool RepeatKala = true;           // the line dialog's result goes in as a new line
    qint32 TmpGhabzID = 0;            // the correction's temporary document; 0 while viewing
    bool ChangedTmpGhabz = false;     // the temporary document has unsaved changes
    QString PCode_Tarafe_GhabzAnbar;  // the heading the counter-party picker demands
    bool SendFax = false;             // the next print goes to the fax

    // The header.
    ui::LatinEdit* EdGhabzNu;
    QLabel* LDate;
    QLineEdit* EdSender;
    QLineEdit* EdReciver;
    QLabel* LNote;
    QLineEdit* EdNote;
    QToolButton* SpeedButton4;        // the note: first press edits, second writes
    QPushButton* dxButton6;           // the counter-party
    QLabel* LPartyCode;
    QLabel* LPartyName;
    QLabel* LItems;                   // "تعداد اقلام :"
    QLabel* LTmpId;                   // "سري فاکتور :"
    QCheckBox* cxCheckBox1;           // "ارسال کامل", dispatch notes only
    ui::LookupBox* cxLookupAnbar;     // "انتخاب انبار :"
    QLineEdit* EdSearchKala;          // "جستجوي کالا :"
    grid::GridView* TvKala;
    TGhabzStrip* cxHeader1;           // the six sections under the grid
    TGhabzStrip* cxHeader2;           // first, previous, next, last
    QPushButton* BtnEslah;
    QPushButton* BtnEbtal;
    QPushButton* BtnSave;
    QToolButton* BtnPrint;   // a click prints, its arrow opens the fax item
    QPushButton* dxButton1;           // back

    // The goods box of a correction: its keys, the goods choice, the repeat rule and the
    // lines it writes (the shared goods-line entry).
    // The line dialog the entry opens; empty: the warehouse line dialog (EditGhabzLine) in
    // the document's kind, the line's own stored quantity available to it.
    std::function<bool(TLineDraft&)> LineDialog;

    // The shown document's header and its lines (stored or temporary; the window's MsLines).
    db::Query& MsKala = MsLines;

    // Sections of cxHeader1, left to right.
    enum Section { SecSerial, SecExp, SecModel, SecEdit, SecDelete, SecSearch };

public slots:
    // The drill-down contract.
    void cxTextEdit4PropertiesChange();
    void EdGhabzNuKeyDown(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);
    // Steps 5 and 6 of the contract: the number into EdGhabzNu and Enter.
    void ShowDocument(int number);

    // Published handlers.
    void cxHeader2SectionClick(int section);
    void cxHeader1SectionClick(int section);
    void TvKala_KalaDetailPropertiesButtonClick(int button);   // 0 models, 1 batches, 2 serials
    void BtnPrintClick();
    void N2Click();
    void SpeedButton4Click();
    void cxCheckBox1Click();
    void dxButton1Click();
    void dxButton6Click();
    void BtnEslahClick();
    void BtnEbtalClick();
    void BtnSaveClick();
    void cxLookupAnbarPropertiesEditValueChanged();
    void cxLookupAnbarPropertiesCloseUp();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setKeys();
    void ClearDocument();
    void ShowLoadedDocument();
    void LoadHeader();
    void LoadPartyName();
    void LoadLines(int idGhabz);
    void PrintDocument(int number);
    void navigate(int section);
    void viewLineRows(int kind);   // 0 models, 1 batches, 2 serials
    void setBusy(bool correcting);
    void showTmpHeader();
    void refreshTmp(qint64 locateRow = 0);
    bool loadNumber();

    bool mayChange(TypeAmaliat right);
    bool TestEditableKind();
    void EnterCorrectionMode();
    bool lineDialog(TLineDraft& d);
    void changeLine();
    void deleteLine();
    bool CheckBeforeSave();
    bool SaveCorrection();
    void lineChanged();

    int idGhabz_ = 0;                 // Id_Ghabz of the shown document
    int ghKind_ = 0;                  // its GH_Kind
    bool printAfterSave_ = false;
    bool loadingHeader_ = false;      // the full-dispatch box is set without writing
    db::Query msNav_;
};
