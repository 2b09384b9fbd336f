#pragma once
// TF_FZ ("F_FZ", the main window's actions Factor_Masraf, Factor_Zayeat, Factor_Kasry): a
// consumption, waste or shortage document, composed in a temporary document (Tmp_FzID)
// whose lines may stand in several warehouses (the warehouse list chooses the next line's)
// and issued through the kind's issue procedure (db/company/layer/069_warehouse_usage.sql),
// which takes the goods out at cost with a dispatch note and posts the voucher. The kind
// is fixed when the screen is opened (TFzOpen); one such screen at a time.
//
// The lines go through the goods-line entry over TFDM1::MsKalaExistsForFZ: Enter looks the
// code up (a code that matches nothing opens the goods choice, with or without "#"),
// "code#quantity" adds at once and leaves the text in the box, a letter opens the goods
// choice; the line dialog shows the cost of one unit, and a line is written at the cost of
// its quantity (GetKalaArzesh), which the issue freezes again at the document's date. The
// repeat rule keeps an existing line's unit value; F4 values the new quantity anew.
//
// Keys: Ctrl+S issue, Ctrl+P issue and print ("F_Fz_S"), Shift+S issue into a named
// voucher, Ctrl+F2 the warehouse list, Ctrl+F3 the expense account (a group that may
// change it), F2 the goods choice, F3 delete and F4 change the current line, Shift+F6,
// Shift+F7, Shift+F8 its models, batches and serials, F6 the recorder, Esc back.

#include "core/DocumentKinds.h"
#include "core/UDocumentIssue.h"
#include "platform/db/Query.h"
#include "documents/UDocumentWindow.h"

#include <functional>

struct TFzKind;

struct TFzOpen {
    Type_Fz S_Fz_Kind = Type_Fz::SFz_Masraf;
};

class TF_FZ : public TDocumentWindow, public TLineDialogHook<TF_FZ> {
    Q_OBJECT
public:
    TF_FZ(QWidget* owner, const TFzOpen& open);
    ~TF_FZ() override;

    const Type_Fz Kind;
    const TFzKind& KindInfo() const;

    qint32 Tmp_FzID = 0;
    QString AccCode;                // the expense account chosen with Ctrl+F3; empty: the kind's default

    db::Query MsCentres;            // the cost centres

    ui::SolarDateEdit* EdTarikh;    // "تاريخ ثبت فاکتور هزينه :"
    QLineEdit* Ed_NuFactor;         // "شماره ثبت فاکتور هزينه :"
    ui::LookupBox* cxLookupAnbar;   // "انتخاب انبار :" (Ctrl+F2)
    QLabel* LbAccount;              // the account label of the kind
    QLineEdit* cxTextEdit3;         // the expense account's name
    QToolButton* BtnAccount;        // "Ctrl+F3"
    QLabel* LbRecorder;
    QLineEdit* cxTextEdit1;         // the recorder's name (F6)
    QLabel* LbDescription;
    QLineEdit* cxTextEdit2;         // the description
    QToolButton* SpeedButton1;      // its defined values
    QLineEdit* Ed_LockUpKala;       // "جستجوي کالا :"
    ui::LookupBox* LookupMH;        // "انتخاب مرکز هزینه : "
    QLabel *LbItems, *LbTmpId, *LbSum;
    grid::GridView* TvKala;
    // The header bar, by index: serials, batches, models, change, delete, add.
    QPushButton* Sections[6];
    QPushButton* dxButton4;         // "صدور  Ctrl+S" (its menu: "صدور فاکتور در سند مورد نظر", Shift+S)
    QPushButton* dxButton3;         // " صدور و چاپ  Ctrl+P"
    QPushButton* dxButton1;         // "بازگشت   Esc"

    TDescriptionBox* Description;   // the description box with its stored values

    void StartNewDocument();
    void ProposeNumber();
    void ChangeAccount();
    void WarehouseChanged();
    void OpenGoodsSearch();
    void ChangeLine();
    void DeleteLine();
    void ShowLineDetail(int kind);
    // Issues: print after it; voucher: ask for the voucher number first. True after a success.
    bool IssueFz(bool print, bool askVoucher = false);

    // The line dialog (LineDialog()) is the warehouse documents' in its consumption mode.

protected:
    void FormShow() override;

private:
    void buildScreen();
    void setKeys();
    void setKindTexts();
    void refreshLines(qint64 locateRow = 0);
    void reopenGoodsList();
    void selectWarehouse(const QString& a);
    bool lineDialog(TLineDraft& d);
    bool editing_ = false;          // F4: the line is valued anew for its quantity
};

void RegisterFzScreen();
