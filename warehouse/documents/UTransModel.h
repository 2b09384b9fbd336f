#pragma once
// The transfers inside one warehouse: TFTransModel ("جابه جايي طرح و رنگ يک کالا", the main
// window's action TransModel) moves a quantity of a goods item from one model (and colour)
// to another; TFTransSerial ("جابجایی سريال هاي يک کالا", the action TransSerial) replaces
// serials, one unit a pair. Both are one screen, TFTransVariant, with what differs as data
// (TTransVariantKind).
//
// A transfer is two temporary documents built side by side: the dispatch side
// (TmpHavalehID, "خارج شونده :") and the receipt side (TmpResidID, "وارد شونده :"), paired
// line by line: the receipt line's Takhfif holds its dispatch line's RowID. A pair is added
// by Enter in the search box (the typed text exactly as the barcode, the user code, then
// the code the list shows), by a letter typed there or F2 (the goods choice over
// TFDM1::MsTrans_MC, the warehouse's goods kept by model or by serial), then the pair's
// picker (TFSelectKala_MC, TFSelectKala_S); both sides of a pair, sub-rows and lines, are
// written in one unit of work, so a side that fails leaves neither. F3 deletes, F4 edits
// the current pair (in either lines grid; on a detail row they ask for the goods line
// instead). Moving in either lines grid moves the other to the partner.
//
// The issue (Ctrl+S; Ctrl+P prints the model transfer afterwards, "Rep_Trans_Model", and
// issues the serial transfer like Ctrl+S) writes the dispatch side's date and note and
// calls Sodore_TransModel;1 or Sodore_TransSerial;1 (db/company/layer/
// 069_warehouse_variant_transfer.sql); only a result above 0 is a success, after which two
// activity rows are written and a new transfer starts. Closing deletes both temporary
// headers without a question.

#include "core/UDocumentIssue.h"
#include "platform/db/Query.h"
#include "platform/db/Quantity.h"
#include "documents/UDocumentWindow.h"

inline const QString kMsgVariantTransferFailed = QStringLiteral("خطا در هنگام صدور جابجايي کالا");
inline const QString kMsgVariantGoodsNotFound = QStringLiteral("كالاي مورد نظر يافت نشد");
inline const QString kMsgVariantChooseGoodsRow = QStringLiteral("لطفاً خود کالا را انتخاب نماييد");

// What the two transfers do differently.
struct TTransVariantKind {
    bool models = true;                 // models and colours; false: serials
    QString objectName, caption;
    int helpContext = 0;
    QString procedure;                  // the issue procedure
    QString right;                      // its right on the server (for the note of the rights)
    bool belowVirtual = false;          // only the warehouses below "900"
    bool refuseAfterYear = true;        // a date after the fiscal year's end refused before the call
    QString havalehActivity, residActivity;
    QString printGroup;                 // empty: none
    QString deleteQuestion;
    int qty2Decimals = 3;               // the second-unit quantity's decimals
};
const TTransVariantKind& ModelTransferKind();
const TTransVariantKind& SerialTransferKind();

extern const TOperation kIssueModelTransfer;
extern const TOperation kIssueSerialTransfer;

class TFTransVariant : public TDocumentWindow {
    Q_OBJECT
public:
    TFTransVariant(const TTransVariantKind& kind, QWidget* parent = nullptr);
    ~TFTransVariant() override;

    const TTransVariantKind& Kind;
    int TmpHavalehID = 0, TmpResidID = 0;
    double Inserted_Record_ID = 0;
    double ID_KOL = 0;
    int TEST_MOD = 0;

    db::Query MsAnbar;                        // the warehouses the user sees
    db::Query MsHavaleh, MsResid;             // the two sides' lines
    db::Query MsHavalehDetail, MsResidDetail; // the current line's models and colours, or serials

    ui::SolarDateEdit* EdTarikh;              // "تاريخ  :"
    QLineEdit* EdNuHavaleh;                   // "شماره حواله مبدا:"
    QLineEdit* EdNuResid;                     // "شماره رسيد مقصد:"
    ui::LookupBox* cxLookupAnbar;             // "انتخاب انبار:"
    QLineEdit* cxTextEdit2;                   // "شرح :"
    QLineEdit* cxTextEdit1;                   // "جستجوي کالا :"
    QLabel* LbItems;                          // "تعداد اقلام :"
    grid::GridView *TvHavaleh, *TvHavalehDetail, *TvResid, *TvResidDetail;
    QPushButton *SecSearch, *SecDelete, *SecEdit;
    QPushButton *dxButton4, *dxButton3, *dxButton1;

    // The steps of the screen, public for the tests.
    void StartNewTransfer();
    void ProposeNumbers();
    void WarehouseChosen();
    void OpenGoodsList();
    void SearchEnter();
    void OpenGoodsSearch(const QString& letter = {});
    // The pair's picker over the goods list's current row; true after a pair was written.
    bool AddCurrentGoods();
    void DeletePair();
    bool EditPair();
    bool IssueTransfer(bool print);
    // Both sides' grids read again, the dispatch grid on its line rowId (0: the first).
    void RefreshGrids(qint64 havalehRow = 0) { refreshAll(havalehRow); }
    int HavalehCount() const;
    int ResidCount() const;
    QString Warehouse() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Goods {
        QString A_Code, A_Name, K_Code, K_Name1;
        Quantity K_NuInBox;
    };
    void buildScreen();
    void setKeys();
    bool needWarehouse();
    void refreshAll(qint64 havalehRow = 0);
    void refreshDetail(bool havaleh);
    void showItems();
    void followPartner(bool fromHavaleh);
    bool pickAndWrite(const Goods& g, qint64 editRow);
    bool writeLine(int tmpId, const Goods& g, Quantity qty, Quantity perBox);
    QList<TIssueCheck> issueChecks();
    void deletePair(qint64 row);
    void deleteTemporaryHeaders();
};

class TFTransModel : public TFTransVariant {
    Q_OBJECT
public:
    explicit TFTransModel(QWidget* parent = nullptr);
};

void RegisterVariantTransferScreens();
