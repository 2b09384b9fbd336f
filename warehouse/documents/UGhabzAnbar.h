#pragma once
// TFGhabzAnbar ("قبض انبار"): a goods receipt ("رسيد کالا") or dispatch note ("حواله کالا")
// entered without an invoice, composed in a temporary document and issued as a warehouse
// document of kind 8 (receipt) or 7 (dispatch note) through Sodore_GhabzKala. The kind is
// fixed when the screen is opened (TGhabzAnbarOpen); one screen
// at a time, of either kind, as an MDI child of the main window.
//
// The header: date (today), number (proposed from the one series of H_Ghabz), the warehouse
// of the next line, the counter-party (Ctrl+F3, the party picker on sellers for a receipt,
// buyers for a dispatch note, its account under the creditors or debtors heading), the
// sender and receiver, the description (completed from the defined values). Lines come in
// through the goods-line entry (UGoodsLineEntry.h) and the warehouse document line dialog.
// Ctrl+S issues, Ctrl+P issues and prints ("Resid_Kala_S" / "Havaleh_Kala_S"), the print
// button's menu issues and faxes; the issue runs through the document issue harness
// (core/UDocumentIssue.h). Only a result above 0 is an issue; any other unlisted result
// shows kMsgGhabzIssueFailed and keeps the note.

#include "core/UBaseForm.h"
#include "core/DocumentKinds.h"
#include "core/UDocumentIssue.h"
#include "platform/widgets/Forward.h"
#include "documents/UDocumentWindow.h"
#include "platform/db/Query.h"

#include <QPointer>

class TGoodsLineEntry;
struct TLineDraft;

struct TGhabzAnbarOpen {
    Type_GhbazAnbar Selected_GhabzKala = Type_GhbazAnbar::Resid_Kala;
};

inline const QString kMsgGhabzIssueFailed = QStringLiteral("خطا در هنگام صدور قبض انبار");
inline const QString kMsgGhabzNoNumber = QStringLiteral("لطفا\" شماره قبض انتقال کالا را وارد نماييد");
inline const QString kMsgGhabzNoParty = QStringLiteral("لطفا\" طرف حساب قبض انبار را انتخاب نماييد");
inline const QString kMsgGhabzNoSuitableParty =
    QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
inline const QString kMsgGhabzDuplicate = QStringLiteral(
    "شماره قبض انبار تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  ");
inline const QString kMsgGhabzIssued = QStringLiteral("قبض مورد نظر صادر شد\rشماره قبض = ");
inline const QString kMsgGhabzAskClose = QStringLiteral(
    "قبض انبار شما ذخيره نشده. با خارج شدن از اون مقادير موجود در قبض انبار حذف ميشن\rمي خواهيد از قبض انبار خارج شويد");
inline const QString& kMsgGhabzBadDate = kMsgDateNotRight;
inline const QString& kMsgGhabzAskDeleteLine = kMsgAskDeleteGoodsLine;
// The number proposal of receipts and dispatch notes (one series).
inline const db::SqlText kGhabzNumberProposal = "select (coalesce(Max(NuGhabz),0)+1)  As NewNum From dbo.H_Ghabz";

class TFGhabzAnbar : public TDocumentWindow {
    Q_OBJECT
public:
    TFGhabzAnbar(QWidget* owner, const TGhabzAnbarOpen& open);
    ~TFGhabzAnbar() override;

    // The state of the note.
    qint32 TmpGhabzID = 0;
    bool RepeatKala = true;
    qint32 NotFoundBarcodeCount = 0;
    bool SendFax = false;
    QString DescGuy;
    QString PCode_Tarafe_GhabzAnbar;
    bool edFromCode = false;
    QPointer<QWidget> FactorAssist;

    bool IsReceipt() const { return kind_ == Type_GhbazAnbar::Resid_Kala; }

    // The lines (with goods, unit, warehouse and shelf names; the window's MsLines).
    db::Query& MsTmpDFactor = MsLines;

    // Widgets, by their names.
    ui::SolarDateEdit* EdTarikh;
    QLineEdit* cxTextEdit4;       // number
    ui::LookupBox* cxLookupAnbar;
    QPushButton* B_Party;         // "ارسال شده از طرفِCtrl+F3" / "ارسال شده جهتِCtrl+F3"
    QLabel* Label12;              // counter-party name
    QLabel* Label27;              // counter-party account
    QLineEdit* cxTextEdit5;       // sender
    QLineEdit* cxTextEdit3;       // receiver
    QToolButton *B_Sender, *B_Receiver;
    QLineEdit* cxTextEdit2;       // description
    QLineEdit* cxTextEdit1;       // goods search
    QLabel *L_DescCaption, *L_NumberCaption;
    QWidget* HeaderBar;           // the line commands
    QPushButton *B_Add, *B_Delete, *B_Edit, *B_Models, *B_Expiry, *B_Serials;
    grid::GridView* cxGrid1;
    QLabel *L_TmpId, *L_Items, *L_NotFound;
    QPushButton *B_Sodor, *B_Back;
    QToolButton* B_SodorPrint;   // a click issues and prints, its arrow opens the fax item
    QAction* A_SodorFax;

    // The commands.
    void NewGhabz();
    void ProposeNumber();
    void SelectParty();
    void SelectPerson(QLineEdit* field);
    void Sodor(bool print);
    void DeleteLine();
    void EditLine();
    void ShowLineDetail(int which);   // 0 models, 1 expiry batches, 2 serials
    void WarehouseChanged();
    void DescriptionChanged();
    void DescriptionInsert();
    void ShowPartyNote();
    // The line dialog of a draft; tests may replace it.
    std::function<bool(TLineDraft&)> LineDialog;
    // The print of an issued note.
    void PrintGhabz(int number);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refreshLines(double rowId = 0);
    void reopenGoodsList();
    void selectWarehouse(const QString& a);
    bool lineDialog(TLineDraft& d);
    void freeAssist();
    Type_GhbazAnbar kind_;
};

void RegisterGhabzAnbarScreen();
