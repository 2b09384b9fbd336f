#pragma once
// TFTransKala ("انتقال کالا از يک انبار به انبار ديگر", the main window's action TransKala):
// moves goods from a source warehouse to a destination warehouse. The lines are composed in
// a temporary document (TmpHavalehID, lines in the source warehouse) through the goods
// choice over TFDM1::MsqTransKala and the line dialog in its transfer mode, and issued with
// Sodore_TransKala;1, which writes a dispatch note out of the source and a receipt into the
// destination (db/company/layer/069_warehouse_transfer.sql). The screen proposes both
// numbers from the one series of warehouse documents and starts a new transfer after each
// issue.
//
// Keys: Esc back, Ctrl+S issue, Ctrl+P issue and print ("Rep_Trans_Kala"), F2 the goods
// choice (once both warehouses are chosen), F7 models, F8 batches, Ctrl+F7 serials then
// models of the current line; in the grid F3 deletes and F4 changes the line. Only a
// positive result of the issue is a success; every other answer keeps the transfer on the
// screen with its lines.

#include "core/UDocumentIssue.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "documents/UDocumentWindow.h"

#include <functional>

// The issue procedure; its results are the screen's issue's (IssueTransfer): only a result
// above 0 is a success, any unlisted one shows kMsgTransferFailed and keeps the document.
extern const TOperation kIssueTransfer;
inline const QString kMsgTransferFailed = QStringLiteral("خطا در هنگام صدور انتقال کالا");

// The numbers of a new transfer's two documents from the one series of warehouse
// documents: the dispatch note the next number, the receipt the one after it (1 and 2
// while only the opening stock's -1 exists); both boxes stay as they are when the series
// gives nothing (a database error, logged under `who` and shown).
void ProposeTransferNumbers(QLineEdit* havaleh, QLineEdit* resid, const QString& who);

// The print of a stored transfer on "Rep_Trans_Kala": the receipt's number to "Kala", the
// dispatch number to "MS_Detail" (its model, colour, batch and serial rows), the two
// numbers and the two warehouses' names. The transfer screen and the clean-up window print
// through it.
struct TIssuePrint;
TIssuePrint TransferPrint(int havaleh, int resid, const QString& source, const QString& dest);
bool PrintTransfer(QWidget* form, int havaleh, int resid, const QString& source, const QString& dest);

class TFTransKala : public TDocumentWindow, public TLineDialogHook<TFTransKala> {
    Q_OBJECT
public:
    explicit TFTransKala(QWidget* parent = nullptr);
    ~TFTransKala() override;

    int TmpHavalehID = 0;

    db::Query MsAnbarS, MsAnbarD;   // the warehouses the user sees (below "900"), each without the other side's

    ui::LookupBox* cxLookupAnbarS;  // source "از انبار :"
    ui::LookupBox* cxLookupAnbarD;  // destination "به انبار :"
    QLineEdit* EdNuHavaleh;         // "شماره حواله :"
    QLineEdit* EdNuResid;           // "شماره رسيد :"
    QLineEdit* cxTextEdit5;         // sender "نام تحويل دهنده :"
    QLineEdit* cxTextEdit6;         // receiver "نام تحويل گيرنده :"
    QLineEdit* cxTextEdit2;         // description "شرح :"
    QToolButton* SpeedButton1;      // the defined values of the description
    ui::SolarDateEdit* EdTarikh;    // "تاريخ  :"
    QLineEdit* cxTextEdit1;         // goods search "جستجوي کالا :"
    QLabel* LbTmpId;                // "سري حواله و رسيد انتقال کالا :"
    QLabel* LbItems;                // "تعداد اقلام :"
    grid::GridView* TvKala;
    // The bottom strip, right to left: F2 search, F3 delete, F4 change, F7 models, F8
    // batches, Ctrl+F7 serials.
    QPushButton *SecSearch, *SecDelete, *SecEdit, *SecModel, *SecExp, *SecSerial;
    QPushButton* dxButton4;         // "صدور   Ctrl+S"
    QPushButton* dxButton3;         // "صدور و چاپ  Ctrl+P"
    QPushButton* dxButton1;         // "بازگشت   Esc"

    // The search box, the goods choice, the line flow with the repeat rule and the line's
    // writers (the goods-line entry over TFDM1::MsqTransKala, the source warehouse's lines).
    TDescriptionBox* Description;   // the description box with its stored values

    // The steps of the screen, public for the main window's lock and the tests.
    void StartNewTransfer();
    void ProposeTransferNumbers();
    void OpenTransferGoods();
    // Both warehouses are chosen: the line commands are on.
    bool WarehousesChosen() const;
    void SourceChosen();
    void DestChosen();
    // The goods choice (F2), the line dialog over the goods list's current row, the current
    // line's change (F4) and deletion (F3).
    void OpenGoodsSearch();
    bool AddCurrentGoods();
    void ChangeLine();
    void DeleteLine();
    // The sub-rows of the current line (F7, F8, Ctrl+F7).
    void ShowLineDetail(int kind);
    bool ValidateTransfer();
    // Issues (and prints); true after a success.
    bool IssueTransfer(bool print);

    // The line dialog (LineDialog()) shows the draft and gives true on OK with its values:
    // the warehouse documents' line dialog in its transfer mode (EditGhabzLine).

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildScreen();
    void setKeys();
    QList<TIssueCheck> issueChecks();
    void openWarehouses();
    void reloadWarehouse(ui::LookupBox* box, db::Query& q, const QString& except);
    void refreshLines(qint64 locateRow = 0);
    void showItems();
    void setLineCommands(bool on);
    bool lineDialog(TLineDraft& d);
};

void RegisterTransferScreen();
